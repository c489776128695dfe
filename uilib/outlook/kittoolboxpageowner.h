// CKitToolBoxPageOwner: what a toolbox page asks of the toolbox that holds it. Both kinds of
// toolbox answer it: the docking toolbox, whose pages are the tabs of its Outlook bar, and the
// toolbox on a tasks pane, whose pages are the controls of its groups. A page tells its holder
// of a click on a tool and of a context menu over it, naming itself by its page number.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitToolBoxPage;

class CKitToolBoxPageOwner {
 public:
  virtual ~CKitToolBoxPageOwner() = default;
  // A tool of page nPage was clicked.
  virtual BOOL OnClickTool(int nPage, int nTool) = 0;
  // The context menu at a screen point over a page (null: the toolbox itself) and a tool of it
  // (-1: none); FALSE leaves the menu to the window's default handling.
  virtual BOOL OnShowToolboxContextMenu(CPoint point, CKitToolBoxPage* pPage, int nTool) = 0;
  // The number of a page among the toolbox's pages, -1 when it is none of them.
  virtual int GetPageNumber(const CKitToolBoxPage* pPage) const = 0;
  // A page is being deleted while the toolbox holds it: the toolbox lets go of it (its tab or
  // its group goes with it).
  virtual void OnDeletePage(CKitToolBoxPage* pPage) = 0;
};
