// CKitToolBoxEx: a toolbox on a tasks pane: every group of the pane holds one toolbox page as its
// embedded window, under the group's caption, which folds the page away. A click on a tool
// posts the toolbox's command to its owner and clears the choice on every other page. The pane
// draws as a bar, scrolls by its scroll bar and sizes each page to the height its tools need.
#pragma once

#include "uilib/outlook/kittaskspane.h"
#include "uilib/outlook/kittoolboxpageowner.h"

class CKitToolBoxPage;

class CKitToolBoxEx : public CKitTasksPane, public CKitToolBoxPageOwner {
  DECLARE_DYNCREATE(CKitToolBoxEx)
 public:
  CKitToolBoxEx();

  // ---- Pages ----
  // Adds a page in a group of its own under a caption: the page's window is made as a child of
  // the pane when it has none. The caller keeps the page object; deleting it takes its group
  // away. The page's number, -1 when it cannot be added.
  int AddToolsPage(CKitToolBoxPage* pPage, LPCSTR lpszLabel);
  // The pages are the groups' windows, one a group.
  int GetPageCount() const { return GetGroupCount(); }
  CKitToolBoxPage* GetPage(int nPage) const;
  int GetPageNumber(const CKitToolBoxPage* pPage) const override;
  // The page's group goes and the pane is laid out again.
  void OnDeletePage(CKitToolBoxPage* pPage) override;

  // ---- What the pages report ----
  // Posts the toolbox's command (its control id, from its window) to the owner and clears the
  // choice on every other page; the number of pages.
  BOOL OnClickTool(int nPage, int nTool) override;
  BOOL OnShowToolboxContextMenu(CPoint /*point*/, CKitToolBoxPage* /*pPage*/, int /*nTool*/) override { return FALSE; }

  // ---- The tasks pane's, for a toolbox ----
  int GetDockMode() override { return CKitBaseControlBar::GetDockMode(); }
  // Every page as high as its tools need, then the pane laid out again.
  void AdjustLayout() override;
  BOOL IsToolBox() const override { return TRUE; }
  void OnFillBackground(CDC* pDC, CRect rectFill) override;
  // A page partly above the task area scrolls by the rows hidden there.
  void OnSetTaskWindowHeight(HWND hwndTask, int nHiddenAbove) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CKitToolBoxPage* PageOfGroup(int nGroup) const;
  // Pages that outlive the pane's window no longer name it.
  void ReleasePages();
};
