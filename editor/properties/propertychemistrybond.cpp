/*
 * Edits a chemical bond whose fields change their meaning with the chosen kind. The table kLayouts
 * tells ApplyKind which rows to show, how to label them and which default texts to put in. Opening
 * the page applies the layout first and then loads the bond's own values over the defaults, while
 * a later change of kind keeps the defaults. The exchange always covers all four values, shown or
 * hidden, and the colour is stored separately by its click handler.
 */
#include "editor/properties/propertychemistrybond.h"

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyChemistryBond, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyChemistryBond, CObjectPerpertySheet)
  ON_CBN_SELCHANGE(CPropertyChemistryBond::IDC_KIND, &CPropertyChemistryBond::OnKindChanged)
  ON_BN_CLICKED(CPropertyChemistryBond::IDC_COLOR, &CPropertyChemistryBond::OnColorChanged)
END_MESSAGE_MAP()

namespace {

// A row of the page for one kind: label and unit; a null label hides the row.
struct tagBondRow {
  const char* pszLabel;
  const char* pszUnit;
};

// What choosing a kind does to the page: whether the reverse box is enabled, the first row's
// label, rows 2 to 4, and the texts for rows 1 to 4 (a null first text keeps the first row).
struct tagBondKindLayout {
  bool bReversible;
  const char* pszLabel1;
  tagBondRow rows[3];
  const char* pszDefaults[4];
};

constexpr const char* kMm = "毫米";
constexpr const char* kWidths = "倍线宽";
constexpr tagBondRow kNone = {nullptr, nullptr};

// Indexed by kind, so the entries must stand in the order of the combo's items. Too few entries
// would still compile and leave the last kinds with null texts. Kind 4, for example, shows three
// rows with 0.88, 0.25 and 2 and hides the fourth, which gets 0. The last four kinds have a null
// first text: going from kind 3 to kind 14 keeps the 0.88 in the first edit and sets the others to
// 5, 2 and 0.
const tagBondKindLayout kLayouts[BOND_KIND_COUNT] = {
    {false, "线宽(&W)", {kNone, kNone, kNone}, {"0.25", "0", "0", "0"}},
    {true, "线宽(&W)", {{"间隔(&D)", kWidths}, kNone, kNone}, {"0.25", "0", "0", "0"}},
    {false, "线宽(&W)", {{"间隔(&D)", kWidths}, kNone, kNone}, {"0.25", "2", "0", "0"}},
    {false, "线宽(&W)", {kNone, kNone, kNone}, {"0.88", "2", "0", "0"}},
    {true, "线宽1(&W)", {{"线宽2(&I)", kMm}, {"间隔(&D)", "倍线宽2"}, kNone}, {"0.88", "0.25", "2", "0"}},
    {true, "线宽(&W)", {{"箭头高度(&H)", kMm}, {"箭头长度(&L)", kMm}, kNone}, {"0.25", "0.75", "1.5", "0"}},
    {true, "宽度(&W)", {kNone, kNone, kNone}, {"2", "0", "0", "0"}},
    {true, "线宽(&W)", {{"宽度(&I)", kMm}, kNone, kNone}, {"0.25", "2", "0", "0"}},
    {false, "圆点半径(&A)", {{"圆点间隔(&D)", kMm}, kNone, kNone}, {"0.5", "2", "0", "0"}},
    {false, "线宽(&W)", {kNone, kNone, kNone}, {"0.25", "0", "0", "0"}},
    {true, "线宽(&W)", {{"间隔(&D)", kMm}, kNone, kNone}, {"0.25", "2", "0", "0"}},
    {true, "线宽(&W)", {{"间隔(&D)", kMm}, kNone, kNone}, {"0.25", "2", "0", "0"}},
    {false, "线宽(&W)", {{"宽度(&I)", kMm}, {"间隔(&D)", kWidths}, kNone}, {"0.25", "2", "5", "0"}},
    {true, "线宽(&W)", {{"宽度(&I)", kMm}, {"间隔(&D)", kWidths}, kNone}, {"0.25", "2", "5", "0"}},
    {false, "线宽(&W)", {{"波长(&L)", kMm}, {"波幅(&F)", kMm}, kNone}, {nullptr, "5", "2", "0"}},
    {false, "线宽(&W)", {{"宽度(&I)", kMm}, kNone, kNone}, {nullptr, "2", "0", "0"}},
    {false,
     "线宽(&W)",
     {{"括号上半高度(&H)", kMm}, {"括号下半高度(&E)", kMm}, {"括号头长度(&L)", kMm}},
     {nullptr, "2", "2", "1"}},
    {false,
     "线宽(&W)",
     {{"括号上半高度(&H)", kMm}, {"括号下半高度(&E)", kMm}, {"括号头长度(&L)", kMm}},
     {nullptr, "2", "2", "1"}},
};

}  // namespace

CPropertyChemistryBond::CPropertyChemistryBond() : CObjectPerpertySheet(IDD, 0) {}

BOOL CPropertyChemistryBond::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  SetupColorButton(m_btnColor, TRUE, m_crColor);
  // The items must exist before one can be selected.
  m_cbKind.FillItems();
  m_cbKind.SetCurSel(m_nKind);
  ApplyKind(m_nKind);
  // The object's own values replace the kind's defaults.
  UpdateData(FALSE);
  return TRUE;
}

void CPropertyChemistryBond::ApplyKind(int nKind) {
  // Also catches the -1 of a combo without a selection; the page then stays as it is.
  if (nKind < 0 || nKind >= BOND_KIND_COUNT) return;
  const tagBondKindLayout& k = kLayouts[nKind];
  const HWND hPage = GetSafeHwnd();
  ::EnableWindow(::GetDlgItem(hPage, IDC_REVERSED), k.bReversible);
  ::SetDlgItemTextA(hPage, IDC_LABEL1, k.pszLabel1);
  static const UINT kLabels[3] = {IDC_LABEL2, IDC_LABEL3, IDC_LABEL4};
  static const UINT kUnits[3] = {IDC_UNIT2, IDC_UNIT3, IDC_UNIT4};
  static const UINT kEdits[4] = {IDC_VALUE1, IDC_VALUE2, IDC_VALUE3, IDC_VALUE4};
  // Entry i of rows describes row i + 2 of the page, so its edit is kEdits[i + 1]. For kind 1 only
  // rows[0] has a label: the second row appears, and the third and fourth are hidden with their
  // labels, units and edits.
  for (int i = 0; i < 3; ++i) {
    const BOOL bShown = k.rows[i].pszLabel != nullptr;
    ::SetDlgItemTextA(hPage, kLabels[i], bShown ? k.rows[i].pszLabel : "");
    ::SetDlgItemTextA(hPage, kUnits[i], bShown ? k.rows[i].pszUnit : "");
    for (UINT nId : {kLabels[i], kUnits[i], kEdits[i + 1]})
      ::ShowWindow(::GetDlgItem(hPage, nId), bShown ? SW_SHOW : SW_HIDE);
  }
  // Hidden rows get their texts too, so that they pass the range checks.
  for (int i = 0; i < 4; ++i)
    if (k.pszDefaults[i] != nullptr) ::SetDlgItemTextA(hPage, kEdits[i], k.pszDefaults[i]);
}

void CPropertyChemistryBond::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // Only these two calls attach the members to their controls, so an exchange must have run before
  // OnInitDialog can fill the combo or set up the colour button.
  DDX_Control(pDX, IDC_KIND, m_cbKind);
  DDX_Control(pDX, IDC_COLOR, m_btnColor);
  // The bond keeps its lengths as unsigned hundredths: a negative length is refused.
  DDX_Text(pDX, IDC_VALUE1, m_dValue1);
  // Each check directly follows its own edit, so that a refused number puts the focus there. Zero
  // is accepted, which lets the "0" of a hidden row pass.
  DDV_MinMaxDouble(pDX, m_dValue1, 0, kBondMaxLength);
  DDX_Check(pDX, IDC_ROUNDED, m_bRounded);
  // The stored kind is the combo position, the same number that indexes kLayouts.
  DDX_CBIndex(pDX, IDC_KIND, m_nKind);
  DDX_Check(pDX, IDC_REVERSED, m_bReversed);
  DDX_Text(pDX, IDC_VALUE2, m_dValue2);
  DDV_MinMaxDouble(pDX, m_dValue2, 0, kBondMaxLength);
  DDX_Text(pDX, IDC_VALUE3, m_dValue3);
  DDV_MinMaxDouble(pDX, m_dValue3, 0, kBondMaxLength);
  DDX_Text(pDX, IDC_VALUE4, m_dValue4);
  DDV_MinMaxDouble(pDX, m_dValue4, 0, kBondMaxLength);
}

// Replaces what was typed with the new kind's defaults, except for a first value that the kind
// leaves alone.
void CPropertyChemistryBond::OnKindChanged() { ApplyKind(m_cbKind.GetCurSel()); }

// Written at once, as DoDataExchange attaches the button but does not transfer its colour.
void CPropertyChemistryBond::OnColorChanged() { m_crColor = OpaqueArgbFromColorRef(m_btnColor.GetColor()); }
