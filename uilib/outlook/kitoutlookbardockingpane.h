// CKitOutlookBarDockingPane: the pane a plain window is wrapped in when it becomes a page of an
// Outlook bar. A pane docked onto it forms an Outlook bar; it deletes itself with its window.
#pragma once

#include "uilib/docking/kitdockingcbwrapper.h"

class CKitOutlookBarDockingPane : public CKitDockingCBWrapper {
  DECLARE_DYNCREATE(CKitOutlookBarDockingPane)
 public:
  CKitOutlookBarDockingPane();

 protected:
  void PostNcDestroy() override { delete this; }
};
