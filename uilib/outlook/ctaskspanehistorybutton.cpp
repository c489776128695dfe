#include "uilib/outlook/ctaskspanehistorybutton.h"

#include "platform/app/menu.h"
#include "uilib/outlook/kittaskspane.h"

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
