/*
 * Edits one line style through a colour button, two lists and a check box. OnInitDialog turns the
 * stored dash and width into list positions, and OnOK turns the positions back into values through
 * the shared tables. The colour goes into m_LineStyle as soon as the button reports a change,
 * while the other settings wait for OK.
 */
#include "editor/dialogs/linedialog.h"

#include "editor/properties/objectperpertysheet.h"
#include "editor/properties/propertyline.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

namespace {
// Taken from the table itself, so the number of list lines and the bounds check in OnOK follow
// when an entry is added.
constexpr int kTypeCount = (int)(sizeof g_LineDashCodes / sizeof g_LineDashCodes[0]);
constexpr int kWidthCount = (int)(sizeof g_LineWidths / sizeof g_LineWidths[0]);
}  // namespace

BEGIN_MESSAGE_MAP(CLineDialog, CDialog)
  ON_BN_CLICKED(IDC_LINE_DLG_COLOR, &CLineDialog::OnColorChanged)
END_MESSAGE_MAP()

CLineDialog::CLineDialog(CWnd* pParent) : CDialog(IDD_LINE, pParent) {}

void CLineDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINE_DLG_COLOR, m_btnColor);
  DDX_Control(pDX, IDC_LINE_DLG_TYPE, m_cbType);
  DDX_Control(pDX, IDC_LINE_DLG_WIDTH, m_cbWidth);
}

BOOL CLineDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CObjectPerpertySheet::SetupColorButton(m_btnColor, TRUE, m_LineStyle.m_crColor);
  m_cbType.FillItems(kTypeCount);
  m_cbWidth.FillItems(kWidthCount);
  // The lists must be filled first; a selection cannot be set in an empty list.
  m_cbType.SetCurSel(CPropertyLine::LineTypeIndexOf(m_LineStyle.m_nDash));
  m_cbWidth.SetCurSel(CPropertyLine::LineWidthIndexOf(m_LineStyle.m_nWidth));
  // Only join value 1 ticks the box; any other value shows unticked and is stored as 0 on OK.
  CheckDlgButton(IDC_LINE_DLG_ROUND, m_LineStyle.m_nJoin == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CLineDialog::OnColorChanged() {
  m_LineStyle.m_crColor = CObjectPerpertySheet::OpaqueArgbFromColorRef(m_btnColor.GetColor());
}

void CLineDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int nType = m_cbType.GetCurSel();
  // Without a selection GetCurSel gives -1, and the style keeps the dash it came with. The width
  // below works the same way.
  if (nType >= 0 && nType < kTypeCount) m_LineStyle.m_nDash = g_LineDashCodes[nType];
  const int nWidth = m_cbWidth.GetCurSel();
  if (nWidth >= 0 && nWidth < kWidthCount) m_LineStyle.m_nWidth = g_LineWidths[nWidth];
  m_LineStyle.m_nJoin = IsDlgButtonChecked(IDC_LINE_DLG_ROUND) ? 1 : 0;
  EndDialog(IDOK);
}
