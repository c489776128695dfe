/*
 * Fills a history button's drop-down with page names and points its messages at the tasks pane.
 * SetPages rebuilds the menu from the names, while OnClick records whether a press left a popup
 * open, for TakeListChoice to hand out once.
 */
#include "uilib/outlook/ctaskspanehistorybutton.h"

#include "platform/app/menu.h"
#include "uilib/outlook/kittaskspane.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_SERIAL(CTasksPaneHistoryButton, CKitToolbarMenuButton, 1)

CTasksPaneHistoryButton::CTasksPaneHistoryButton(UINT uiID, int iImage, LPCSTR lpszText, CKitTasksPane* pPane)
    : CKitToolbarMenuButton(uiID, nullptr, iImage, lpszText), m_pPane(pPane) {
  m_bLocked = TRUE;
  SetMessageWnd(pPane);
}

void CTasksPaneHistoryButton::SetPages(const std::vector<CString>& names) {
  m_names = names;
  CMenu menu;
  menu.CreatePopupMenu();
  // The items share one command id, so the id alone cannot tell which page was picked.
  for (const CString& name : names) menu.AppendMenu(MF_STRING, m_nID, name);
  CreateFromMenu(menu.GetSafeHmenu());
  menu.DestroyMenu();
}

void CTasksPaneHistoryButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
  if (!IsMenuMode()) m_bDrawDownArrow = TRUE;
}

BOOL CTasksPaneHistoryButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  const BOOL bResult = CKitToolbarMenuButton::OnClick(pWnd, bDelay);
  // Set afresh on each click, so one that opens no popup clears an earlier TRUE.
  m_bListDropped = bResult && GetPopupMenu() != nullptr;
  return bResult;
}

void CTasksPaneHistoryButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  // A source of another class leaves the pane and names unchanged.
  if (const auto* p = dynamic_cast<const CTasksPaneHistoryButton*>(&src)) {
    m_pPane = p->m_pPane;
    m_names = p->m_names;
  }
}

CKitPopupMenu* CTasksPaneHistoryButton::CreatePopupMenu() {
  CKitPopupMenu* pPopup = CKitToolbarMenuButton::CreatePopupMenu();
  if (pPopup != nullptr && m_pPane != nullptr) pPopup->SetMessageWnd(m_pPane);
  return pPopup;
}
