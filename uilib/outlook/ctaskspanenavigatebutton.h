// CTasksPaneNavigateButton: a locked button of the tasks pane's navigation toolbar (Back, Forward,
// Home, Close) with its command, image and label.
#pragma once

#include "uilib/commands/kittoolbarbutton.h"

class CTasksPaneNavigateButton : public CKitToolbarButton {
  DECLARE_SERIAL(CTasksPaneNavigateButton)
 public:
  CTasksPaneNavigateButton() = default;
  CTasksPaneNavigateButton(UINT uiID, int iImage, LPCSTR lpszText)
      : CKitToolbarButton(uiID, iImage, lpszText, FALSE, TRUE) {}
};
