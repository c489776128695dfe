/*
 * Edits a page-number field through a reference to the caller's values: the constructor copies
 * them into members for the controls, and a saving data exchange writes them back. The level list
 * offers only heading levels of the symbol or number kind, so a list entry is not a level number.
 * ListedLevel turns an entry into a level, and OnInitDialog does the reverse. The chosen mode
 * decides whether the start number or the level list can be edited.
 */
#include "editor/dialogs/expressionpagenodialog.h"

#include <climits>

#include "editor/dialogs/numberingfields.h"
#include "engine/pelmora.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "resources/resource.h"

namespace {
const int kMaxWidth = 32000;  // 320 mm

bool IsListedKind(BYTE nKind) { return nKind == ITEM_KIND_SYMBOL || nKind == ITEM_KIND_NUMBER; }
}  // namespace

BEGIN_MESSAGE_MAP(CExpressionPagenoDialog, CDialog)
  ON_BN_CLICKED(IDC_PAGENO_FROM_START, &CExpressionPagenoDialog::OnModeChanged)
  ON_BN_CLICKED(IDC_PAGENO_IN_CHAPTER, &CExpressionPagenoDialog::OnModeChanged)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGENO_START_SPIN, &CExpressionPagenoDialog::OnSpinStart)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGENO_WIDTH_SPIN, &CExpressionPagenoDialog::OnSpinWidth)
END_MESSAGE_MAP()

CExpressionPagenoDialog::CExpressionPagenoDialog(CPelmora* pEngine, tagPagenoFieldValues& field, CWnd* pParent)
    : CDialog(IDD_PAGENO_FORMAT, pParent),
      m_pEngine(pEngine),
      m_Field(field),
      m_nLevelIndex(-1),
      m_nMode(field.nLevel >= 0 ? 1 : 0),
      m_nStart(field.nStart),
      m_nAlign(field.nAlign),
      m_nStyle(field.nStyle),
      m_nWidth(field.nNumberWidth) {}

// With only levels 0, 2 and 3 listed, entry 1 gives level 2. The && keeps nCount from advancing on
// a level that is not listed. An entry of -1 or one past the end gives -1.
int CExpressionPagenoDialog::ListedLevel(int nEntry) const {
  int nCount = 0;
  for (int k = 0; k < ENGINE_LEVEL_COUNT; ++k)
    if (IsListedKind(m_pEngine->GetStyles().LevelItems()[k].m_nKind) && nCount++ == nEntry) return k;
  return -1;
}

int CExpressionPagenoDialog::ListedLevelCount() const {
  int nCount = 0;
  for (int k = 0; k < ENGINE_LEVEL_COUNT; ++k)
    if (IsListedKind(m_pEngine->GetStyles().LevelItems()[k].m_nKind)) ++nCount;
  return nCount;
}

BOOL CExpressionPagenoDialog::OnInitDialog() {
  CString strFormat;
  if (!strFormat.LoadString(IDS_HEADING_LEVEL)) strFormat = "第%d级标题";
  // The list starts on the field's own level when it offers it, so that OK keeps the level of
  // a field opened again; else on its first entry.
  int nOwnEntry = 0;
  for (int k = 0, n = 0; k < ENGINE_LEVEL_COUNT; ++k) {
    if (!IsListedKind(m_pEngine->GetStyles().LevelItems()[k].m_nKind)) continue;
    if (k == m_Field.nLevel) nOwnEntry = n;
    ++n;
  }
  const int nListed = ListedLevelCount();
  m_nLevelIndex = nListed > 0 ? nOwnEntry : -1;
  // Without a numbered heading level there is no chapter to count in.
  if (nListed == 0) m_nMode = 0;
  // The base call loads the members into the controls, so the mode and the entry had to be settled
  // before it. The level names are added only afterwards, hence the explicit selection below.
  CDialog::OnInitDialog();
  for (int k = 0; k < ENGINE_LEVEL_COUNT; ++k) {
    if (!IsListedKind(m_pEngine->GetStyles().LevelItems()[k].m_nKind)) continue;
    CString str;
    str.Format(strFormat, k + 1);
    SendDlgItemMessage(IDC_PAGENO_LEVEL, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)str);
  }
  SendDlgItemMessage(IDC_PAGENO_LEVEL, CB_SETCURSEL, (WPARAM)m_nLevelIndex, 0);
  EnableDlgControls(this, {IDC_PAGENO_IN_CHAPTER}, nListed > 0);
  OnModeChanged();
  return TRUE;
}

void CExpressionPagenoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_PAGENO_LEVEL, m_nLevelIndex);
  DDX_Radio(pDX, IDC_PAGENO_FROM_START, m_nMode);
  DDX_Text(pDX, IDC_PAGENO_START, m_nStart);
  DDX_CBIndex(pDX, IDC_PAGENO_ALIGN, m_nAlign);
  DDX_CBIndex(pDX, IDC_PAGENO_STYLE, m_nStyle);
  DDX_Millimetres(pDX, IDC_PAGENO_WIDTH, m_nWidth, 0, kMaxWidth);
  // Loading ends here. On a save, a start number that does not parse throws out of the exchange
  // above, so the caller's field is still untouched.
  if (!pDX->m_bSaveAndValidate) return;
  // A list without a selection gives -1, which is stored as 0.
  m_Field.nStyle = (BYTE)(m_nStyle < 0 ? 0 : m_nStyle);
  m_Field.nAlign = (BYTE)(m_nAlign < 0 ? 0 : m_nAlign);
  m_Field.nStart = m_nStart;
  m_Field.nNumberWidth = (WORD)m_nWidth;
  m_Field.nObjectWidth = m_nWidth;
  // The start number is stored in both modes; the level alone tells them apart.
  const int nLevel = m_nMode == 1 ? ListedLevel(m_nLevelIndex) : -1;
  m_Field.nLevel = (signed char)nLevel;
}

void CExpressionPagenoDialog::OnModeChanged() {
  // The buttons are asked directly because m_nMode follows them only at the next data exchange.
  const BOOL bStart = IsDlgButtonChecked(IDC_PAGENO_FROM_START) != 0;
  const BOOL bChapter = IsDlgButtonChecked(IDC_PAGENO_IN_CHAPTER) != 0;
  EnableDlgControls(this, {IDC_PAGENO_START_LABEL, IDC_PAGENO_START, IDC_PAGENO_START_SPIN}, bStart);
  EnableDlgControls(this, {IDC_PAGENO_LEVEL, IDC_PAGENO_LEVEL_LABEL}, bChapter);
}

void CExpressionPagenoDialog::OnSpinStart(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditInt(this, IDC_PAGENO_START, pNMHDR, pResult, INT_MIN, INT_MAX, 1);
}

void CExpressionPagenoDialog::OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The limits are in millimetres: 320 here is the same bound as kMaxWidth, 32000 hundredths.
  SpinDlgEditDouble(this, IDC_PAGENO_WIDTH, pNMHDR, pResult, 0, 320, 1);
}
