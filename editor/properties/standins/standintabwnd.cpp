/*
 * Shows one of several panel windows inside a tab control that fills the client area. A tab's
 * index is also its panel's position in m_panels, so tabs are added at the end only.
 * ShowActivePanel shows the current panel and hides the others after a tab is added, chosen by
 * code or chosen by the user. The panels are held as plain pointers and are not deleted here.
 */
#include "editor/properties/standins/standintabwnd.h"

#include "platform/app/afxmsg.h"
#include "platform/controls/commctrl.h"
#include "platform/core/cstring.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CStandInTabWnd, CWnd)

namespace {
constexpr UINT kTabControlId = 1;
}

BOOL CStandInTabWnd::Create(int, const RECT& rect, CWnd* pParent, UINT nID, int, BOOL) {
  LPCSTR pszClass = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
  // WS_EX_CONTROLPARENT lets the Tab key of a surrounding dialog move into the panels' controls.
  if (!CWnd::CreateEx(WS_EX_CONTROLPARENT, pszClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nID))
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, rc, this, kTabControlId)) return FALSE;
  if (pParent != nullptr) m_tabs.SetFont(pParent->GetFont());
  return TRUE;
}

CRect CStandInTabWnd::GetPanelRect() const {
  CRect rc;
  GetClientRect(&rc);
  // AdjustRect with FALSE turns the control's window rectangle into the area left below its tabs.
  // Before the control exists the whole client area is returned.
  if (m_tabs.GetSafeHwnd() != nullptr) const_cast<CTabCtrl&>(m_tabs).AdjustRect(FALSE, &rc);
  return rc;
}

void CStandInTabWnd::AddTabFromResource(CWnd* pPanel, UINT nLabelId, int, BOOL) {
  CString strLabel;
  strLabel.LoadString(nLabelId);
  // The size before push_back is the new tab's index, 0 for the first; pushing the panel first
  // would put the two out of step.
  m_tabs.InsertItem((int)m_panels.size(), strLabel);
  m_panels.push_back(pPanel);
  if (pPanel != nullptr && pPanel->GetSafeHwnd() != nullptr) {
    CRect rc = GetPanelRect();
    // The panel and the tab control are siblings that overlap, so the panel goes to the top of the
    // order to lie above the control.
    pPanel->SetWindowPos(&CWnd::wndTop, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
  }
  ShowActivePanel();
}

int CStandInTabWnd::GetActiveTab() const {
  if (m_panels.empty()) return -1;
  return m_tabs.GetCurSel();
}

BOOL CStandInTabWnd::SetActiveTab(int nTab) {
  if (nTab < 0 || nTab >= (int)m_panels.size()) return FALSE;
  m_tabs.SetCurSel(nTab);
  // Setting the selection by code sends no TCN_SELCHANGE, so the panels must be switched here.
  ShowActivePanel();
  return TRUE;
}

void CStandInTabWnd::ShowActivePanel() {
  const int nActive = GetActiveTab();
  for (int i = 0; i < (int)m_panels.size(); ++i)
    if (m_panels[i] != nullptr && m_panels[i]->GetSafeHwnd() != nullptr)
      m_panels[i]->ShowWindow(i == nActive ? SW_SHOW : SW_HIDE);
}

BOOL CStandInTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr != nullptr && pHdr->idFrom == kTabControlId && pHdr->code == TCN_SELCHANGE) {
    // TCN_SELCHANGE arrives after the selection has moved, so GetCurSel already gives the new tab.
    ShowActivePanel();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}
