// Stand-in for the UI library's tab window (see README.md in this folder): a tab control
// along the top and one panel window per tab below it, the active tab's panel shown. The
// panels are children of the tab window.
#pragma once

#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"

class CStandInTabWnd : public CWnd {
  DECLARE_DYNAMIC(CStandInTabWnd)
 public:
  CStandInTabWnd() = default;

  // nStyle and nLocation choose the library's look and where its tabs go; the stand-in shows
  // the tabs on top either way.
  BOOL Create(int nStyle, const RECT& rect, CWnd* pParent, UINT nID, int nLocation, BOOL bCloseButton = FALSE);
  // Adds pPanel (a child of this window) as a tab labelled with the string nLabelId.
  void AddTabFromResource(CWnd* pPanel, UINT nLabelId, int nImage = -1, BOOL bDetachable = FALSE);
  int GetActiveTab() const;
  BOOL SetActiveTab(int nTab);
  int GetTabsNum() const { return (int)m_panels.size(); }
  // The area panels take, in this window's client coordinates.
  CRect GetPanelRect() const;
  CTabCtrl& GetTabControl() { return m_tabs; }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CTabCtrl m_tabs;
  std::vector<CWnd*> m_panels;
  void ShowActivePanel();
};
