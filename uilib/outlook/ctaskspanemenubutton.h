// CTasksPaneMenuButton: the button of the tasks pane's navigation toolbar that drops the pages
// menu, labelled with the shown page's name and stretched to the toolbar's right edge.
#pragma once

#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

class CKitTasksPane;

class CTasksPaneMenuButton : public CKitToolbarMenuButton {
  DECLARE_SERIAL(CTasksPaneMenuButton)
 public:
  CTasksPaneMenuButton() = default;
  CTasksPaneMenuButton(UINT uiID, HMENU hMenu, LPCSTR lpszText, CKitTasksPane* pPane);

  // Given the pane as its parent, the button is linked to it and drops its pages menu.
  void OnChangeParentWnd(CWnd* pWndParent) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  // The drop-down answers to the pane from its creation on: the menu's opening notice and the
  // first state of its items come from the pane, not from the frame that knows nothing of them.
  CKitPopupMenu* CreatePopupMenu() override;
  // The button runs no command of its own: a press anywhere on it, not only on its arrow,
  // drops the pages menu.
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;

  CKitTasksPane* m_pPane = nullptr;
};
