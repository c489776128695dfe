#include "uilib/outlook/ctaskspanehistorybutton.h"

#include "platform/app/menu.h"
#include "uilib/outlook/kittaskspane.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

IMPLEMENT_SERIAL(CTasksPaneHistoryButton, CKitToolbarMenuButton, 1)

CTasksPaneHistoryButton::CTasksPaneHistoryButton(UINT uiID, int iImage, LPCSTR lpszText, CKitTasksPane* pPane)
    : CKitToolbarMenuButton(uiID, nullptr, iImage, lpszText), m_pPane(pPane) {
  m_bLocked = TRUE;
  SetMessageWnd(pPane);
}

void CTasksPaneHistoryButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
  // On the toolbar the drop-down arrow stands beside the button whether or not there are pages
  // to list yet: the list fills as the pages change.
  if (dynamic_cast<CKitPopupMenuBar*>(pWndParent) == nullptr && dynamic_cast<CKitMenuBar*>(pWndParent) == nullptr)
    m_bDrawDownArrow = TRUE;
}

BOOL CTasksPaneHistoryButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  const BOOL bHandled = CKitToolbarMenuButton::OnClick(pWnd, bDelay);
  // The drop-down's closing clears the arrow mark before its pick reaches the pane.
  m_bDroppedDown = bHandled && IsClickedOnMenu();
  return bHandled;
}

void CTasksPaneHistoryButton::SetPages(const std::vector<CString>& names) {
  m_names = names;
  CMenu menu;
  menu.CreatePopupMenu();
  for (const CString& name : names) menu.AppendMenu(MF_STRING, m_nID, name);
  CreateFromMenu(menu.GetSafeHmenu());
  menu.DestroyMenu();
}

void CTasksPaneHistoryButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  if (const auto* p = dynamic_cast<const CTasksPaneHistoryButton*>(&src)) {
    m_pPane = p->m_pPane;
    m_names = p->m_names;
  }
}
