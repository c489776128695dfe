// CKitToolBoxBar: the Outlook bar inside a toolbox (CKitToolBox), whose pages are the toolbox's
// pages. It hands the toolbox the page switches, the clicks of its scroll buttons and the
// context menu over it; inside any other window it is a plain Outlook bar.
#pragma once

#include "uilib/outlook/kitoutlookbar.h"

class CKitToolBox;

class CKitToolBoxBar : public CKitOutlookBar {
  DECLARE_DYNCREATE(CKitToolBoxBar)
 public:
  CKitToolBoxBar() = default;

  void OnActivateTab(int iTabNum) override;
  void OnScroll(BOOL bDown) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CKitToolBox* GetParentToolBox() const;
};
