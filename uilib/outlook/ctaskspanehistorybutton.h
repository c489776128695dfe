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
  void OnChangeParentWnd(CWnd* pWndParent) override;
  // Remembers whether the click opened the drop-down: a page picked there reaches the pane as
  // the button's command after the drop-down has closed.
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  // The last click on the button opened its drop-down (rather than going one step).
  BOOL IsDropDownPick() const { return m_bDroppedDown; }
  void CopyFrom(const CKitToolbarButton& src) override;

  CKitTasksPane* m_pPane = nullptr;

 protected:
  std::vector<CString> m_names;
  BOOL m_bDroppedDown = FALSE;
};
