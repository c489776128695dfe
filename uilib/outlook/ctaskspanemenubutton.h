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
  // A click anywhere on the button drops the pages menu: the button has no command of its own
  // to run (its command is a page picked in the menu).
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;

  CKitTasksPane* m_pPane = nullptr;
};
