// CTasksPaneToolBar: the navigation toolbar of a tasks pane (Back, Forward, Home, the pages menu
// button and Close), shown at the pane's top when the caption cannot carry the navigation. Its
// buttons are updated against the pane; the pages menu button fills the row to its right end.
#pragma once

#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitTasksPane;
class CTasksPaneHistoryButton;
class CTasksPaneMenuButton;

class CTasksPaneToolBar : public CKitToolBar {
  DECLARE_DYNAMIC(CTasksPaneToolBar)
 public:
  // Its commands and updates go to the pane that owns it, not to the frame.
  CTasksPaneToolBar() {
    m_bLocked = TRUE;
    m_bFrameTarget = FALSE;
  }

  void AdjustLocations() override;
  void AdjustLayout() override;
  BOOL OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const override;
  BOOL LoadState(LPCSTR, int, UINT) override { return TRUE; }
  BOOL SaveState(LPCSTR, int, UINT) override { return TRUE; }

  // The history button of Back or Forward, the pages menu button; null when absent.
  CTasksPaneHistoryButton* GetHistoryButton(UINT uiCmd) const;
  CTasksPaneMenuButton* GetMenuButton() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CKitTasksPane* ParentPane() const;
};
