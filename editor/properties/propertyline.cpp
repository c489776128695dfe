/*
 * Edits one line style through a colour button and four lists. OnInitDialog fills the dash and
 * width lists, selects the items matching the record and remembers those selections. On saving,
 * DoDataExchange writes back only lists whose selection has moved since then, while the colour
 * goes into the record as soon as the button reports a change.
 */
#include "editor/properties/propertyline.h"

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyLine, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyLine, CObjectPerpertySheet)
ON_BN_CLICKED(CPropertyLine::IDC_LINE_COLOR, &CPropertyLine::OnLineColorChanged)
END_MESSAGE_MAP()

namespace {
// List positions are indexes into these tables, so the table sizes serve both to fill the lists
// and to bound the selections.
constexpr int kTypeCount = (int)(sizeof g_LineDashCodes / sizeof g_LineDashCodes[0]);
constexpr int kWidthCount = (int)(sizeof g_LineWidths / sizeof g_LineWidths[0]);
}  // namespace

CPropertyLine::CPropertyLine() : CObjectPerpertySheet(IDD, 0) {}

int CPropertyLine::LineTypeIndexOf(DWORD nDash) {
  for (int i = kTypeCount - 1; i >= 0; --i)
    if (g_LineDashCodes[i] == nDash) return i;
  return 0;
}

int CPropertyLine::LineWidthIndexOf(int nWidth) {
  for (int i = kWidthCount - 1; i >= 0; --i)
    if (g_LineWidths[i] == nWidth) return i;
  return 0;
}

BOOL CPropertyLine::OnInitDialog() {
  // The base call comes first because its first exchange attaches the list controls used below.
  CObjectPerpertySheet::OnInitDialog();
  SetupColorButton(m_btnColor, TRUE, m_LineStyle.m_crColor);
  m_cbType.FillItems(kTypeCount);
  m_cbWidth.FillItems(kWidthCount);
  m_nOpenType = LineTypeIndexOf(m_LineStyle.m_nDash);
  m_nOpenWidth = LineWidthIndexOf(m_LineStyle.m_nWidth);
  // Join and cap have no table: the record's byte is the list position itself. A byte beyond the
  // list selects nothing, GetCurSel then gives -1, and saving leaves the byte alone.
  m_nOpenJoin = m_LineStyle.m_nJoin;
  m_nOpenCap = m_LineStyle.m_nCap;
  m_cbType.SetCurSel(m_nOpenType);
  m_cbWidth.SetCurSel(m_nOpenWidth);
  m_cbJoin.SetCurSel(m_nOpenJoin);
  m_cbCap.SetCurSel(m_nOpenCap);
  return TRUE;
}

void CPropertyLine::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINE_COLOR, m_btnColor);
  DDX_Control(pDX, IDC_LINE_TYPE, m_cbType);
  DDX_Control(pDX, IDC_LINE_WIDTH, m_cbWidth);
  DDX_Control(pDX, IDC_LINE_JOIN, m_cbJoin);
  DDX_Control(pDX, IDC_LINE_CAP, m_cbCap);
  if (!pDX->m_bSaveAndValidate) return;
  // Lists left where they opened keep the record's value, also one the lists do not have.
  const int nType = m_cbType.GetCurSel();
  if (nType >= 0 && nType < kTypeCount && nType != m_nOpenType) m_LineStyle.m_nDash = g_LineDashCodes[nType];
  const int nWidth = m_cbWidth.GetCurSel();
  if (nWidth >= 0 && nWidth < kWidthCount && nWidth != m_nOpenWidth) m_LineStyle.m_nWidth = g_LineWidths[nWidth];
  const int nJoin = m_cbJoin.GetCurSel();
  if (nJoin >= 0 && nJoin != m_nOpenJoin) m_LineStyle.m_nJoin = (BYTE)nJoin;
  const int nCap = m_cbCap.GetCurSel();
  if (nCap >= 0 && nCap != m_nOpenCap) m_LineStyle.m_nCap = (BYTE)nCap;
  // What was taken is where the lists now open (the page may be left and shown again).
  m_nOpenType = nType;
  // Without this update, a list opened on 2, saved on 5 and later set back to 2 would count as
  // unmoved, and the value of 5 would stay.
  m_nOpenWidth = nWidth;
  m_nOpenJoin = nJoin;
  m_nOpenCap = nCap;
}

void CPropertyLine::OnLineColorChanged() {
  m_LineStyle.m_crColor = OpaqueArgbFromColorRef(m_btnColor.GetColor());
}
