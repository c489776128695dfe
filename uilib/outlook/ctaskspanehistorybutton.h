// CTasksPaneHistoryButton: Back or Forward on the tasks pane's navigation toolbar with a
// drop-down, on its own arrow, of the pages behind or ahead; a page picked there sends the
// button's command, and the pane moves to that page.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

class CKitTasksPane;

class CTasksPaneHistoryButton : public CKitToolbarMenuButton {
  DECLARE_SERIAL(CTasksPaneHistoryButton)
 public:
  CTasksPaneHistoryButton() = default;
  CTasksPaneHistoryButton(UINT uiID, int iImage, LPCSTR lpszText, CKitTasksPane* pPane);

  // The pages of the drop-down, nearest first; each item sends the button's command.
  void SetPages(const std::vector<CString>& names);
  const std::vector<CString>& GetPages() const { return m_names; }
  BOOL HasButton() const override { return TRUE; }
  // On a toolbar the button always has its separate arrow, even while its list is empty: the
  // list is filled after the button is placed, and a press on the arrow must drop it.
  void OnChangeParentWnd(CWnd* pWndParent) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  // The drop-down answers to the pane from its creation on: the menu's opening notice and the
  // first state of its items come from the pane, not from the frame that knows nothing of them.
  CKitPopupMenu* CreatePopupMenu() override;
  // Remembers whether the click dropped the list: its pick arrives as the button's command
  // after the list has closed.
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  // Whether the last click dropped the list; the record is used up by asking.
  BOOL TakeListChoice() {
    const BOOL bChoice = m_bListDropped;
    m_bListDropped = FALSE;
    return bChoice;
  }

  CKitTasksPane* m_pPane = nullptr;

 protected:
  std::vector<CString> m_names;
  BOOL m_bListDropped = FALSE;
};
