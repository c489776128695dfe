// CKitToolBox: a docking pane of tool pages. An Outlook bar (CKitToolBoxBar) fills the pane and
// shows the pages (CKitToolBoxPage) as its tabs, one page at a time, with scroll buttons beside
// the active page's button while the page holds more rows than it shows. A click on a tool
// posts the toolbox's command to its owner, which asks the toolbox which page and tool it was.
#pragma once

#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/outlook/kittoolboxbar.h"
#include "uilib/outlook/kittoolboxpageowner.h"

class CKitBaseTabWnd;
class CKitToolBoxPage;

class CKitToolBox : public CKitDockingControlBar, public CKitToolBoxPageOwner {
  DECLARE_DYNCREATE(CKitToolBox)
 public:
  CKitToolBox();
  ~CKitToolBox() override;

  // ---- Pages ----
  // Adds a page as the last tab under a label: the page's window is made as a child of the
  // tab window when it has none. The caller keeps the page object; deleting it takes its tab
  // away. The page's index, -1 when it cannot be added.
  int AddToolsPage(CKitToolBoxPage* pPage, LPCSTR lpszLabel);
  // The Outlook bar's tab window, null before the window exists.
  CKitBaseTabWnd* GetTabWnd() const;
  // The page on show, -1 for none.
  int GetActivePage() const;
  int GetPageNumber(const CKitToolBoxPage* pPage) const override;
  // The page's tab goes; another page shows when it was the one on show.
  void OnDeletePage(CKitToolBoxPage* pPage) override;
  CKitToolBoxPage* GetPage(int nPage) const;
  CKitToolBoxBar& GetToolBoxBar() { return m_wndOutlook; }

  // ---- What the pages and the bar report ----
  // Posts the toolbox's command (its control id, from its window) to the owner; FALSE
  // without an owner.
  BOOL OnClickTool(int nPage, int nTool) override;
  // The page's scroll state shows on the scroll buttons.
  virtual void OnActivatePage(int nPage);
  BOOL OnShowToolboxContextMenu(CPoint /*point*/, CKitToolBoxPage* /*pPage*/, int /*nTool*/) override { return FALSE; }
  // Scrolls the page on show one row down or up.
  virtual void OnScroll(BOOL bDown);

  // The Outlook bar fills the pane.
  void AdjustLayout() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ReleasePages();

  CKitToolBoxBar m_wndOutlook;
};
