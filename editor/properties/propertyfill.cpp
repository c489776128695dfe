/*
 * Hosts the solid and pattern panels in a tab window and turns the active one into the page's fill
 * record. Each panel works on its own copy of the record, and saving takes back the copy of the
 * active tab, so edits on the other tab are left out.
 */
#include "editor/properties/propertyfill.h"

#include "platform/app/ddx.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyFill, CObjectPerpertySheet)

namespace {
constexpr int kTabStyle = CKitTabWnd::STYLE_3D_ONENOTE;
constexpr int kTabLocation = CKitTabWnd::LOCATION_TOP;
}  // namespace

CPropertyFill::CPropertyFill() : CObjectPerpertySheet(IDD, 0) {}

BOOL CPropertyFill::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  // The copies and the owner must be set before the panels are created, since creation runs their
  // OnInitDialog, which reads the fill style.
  m_solid.m_FillStyle = m_FillStyle;
  m_hatch.m_FillStyle = m_FillStyle;
  m_solid.m_pOwnerPage = this;
  m_hatch.m_pOwnerPage = this;
  CRect rc(0, 0, 0, 0);
  if (CWnd* pFrame = GetDlgItem(IDC_TAB_FRAME)) {
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  // The tab window must exist before the panels, which are created as its children.
  m_tabs.Create(kTabStyle, rc, this, IDC_TAB_WINDOW, kTabLocation);
  m_solid.Create((UINT)CPropertyFillSolidDialog::IDD, &m_tabs);
  m_hatch.Create((UINT)CPropertyFillHatchDialog::IDD, &m_tabs);
  // The order of adding gives the tab indices and must match TAB_SOLID and TAB_PATTERN.
  m_tabs.AddTabFromResource(&m_solid, IDS_TAB_SOLID, (UINT)-1, FALSE);
  m_tabs.AddTabFromResource(&m_hatch, IDS_TAB_PATTERN, (UINT)-1, FALSE);
  // A record without fill opens on the solid tab, which also offers no fill.
  m_nOpenTab = m_FillStyle.m_nKind == FILL_KIND_HATCH ? TAB_PATTERN : TAB_SOLID;
  m_tabs.SetActiveTab(m_nOpenTab);
  return TRUE;
}

void CPropertyFill::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // Loading does nothing: the panels were filled when the page was made.
  if (!pDX->m_bSaveAndValidate || m_tabs.GetSafeHwnd() == nullptr) return;
  const int nTab = m_tabs.GetActiveTab();
  // Choosing the other tab is a choice of the fill's kind.
  if (nTab != m_nOpenTab) SetPageChanged();
  if (nTab == TAB_SOLID) {
    // Fail throws, so a refused panel leaves the page's record as it was.
    if (!m_solid.UpdateData(TRUE)) pDX->Fail();
    m_FillStyle = m_solid.m_FillStyle;
  } else if (nTab == TAB_PATTERN) {
    if (!m_hatch.UpdateData(TRUE)) pDX->Fail();
    m_FillStyle = m_hatch.m_FillStyle;
    // The pattern panel does not set the kind itself, so a record that came in as solid must be
    // changed to hatch here.
    m_FillStyle.m_nKind = FILL_KIND_HATCH;
  }
}
