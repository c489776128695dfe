#include "uilib/outlook/ctaskspanemenubutton.h"

#include "uilib/outlook/kittaskspane.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_SERIAL(CTasksPaneMenuButton, CKitToolbarMenuButton, 1)

CTasksPaneMenuButton::CTasksPaneMenuButton(UINT uiID, HMENU hMenu, LPCSTR lpszText, CKitTasksPane* pPane)
    : CKitToolbarMenuButton(uiID, hMenu, -1, lpszText), m_pPane(pPane) {
  m_bLocked = TRUE;
  m_bText = TRUE;
  m_bImage = FALSE;
  m_bRightAlignPopup = TRUE;
  m_bMenuOnly = TRUE;
  SetMessageWnd(pPane);
}

void CTasksPaneMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
  if (auto* pPane = dynamic_cast<CKitTasksPane*>(pWndParent)) {
    m_pPane = pPane;
    SetMessageWnd(pPane);
    CreateFromMenu(pPane->GetPagesMenu().GetSafeHmenu());
  }
  m_bText = TRUE;
  m_bImage = FALSE;
  m_bDrawDownArrow = TRUE;
}

void CTasksPaneMenuButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  if (const auto* p = dynamic_cast<const CTasksPaneMenuButton*>(&src)) m_pPane = p->m_pPane;
}

CKitPopupMenu* CTasksPaneMenuButton::CreatePopupMenu() {
  CKitPopupMenu* pPopup = CKitToolbarMenuButton::CreatePopupMenu();
  if (pPopup != nullptr && m_pPane != nullptr) pPopup->SetMessageWnd(m_pPane);
  return pPopup;
}

BOOL CTasksPaneMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  // The arrow shows that the button drops a menu, but the click is not split between the face
  // and the arrow: the button runs no command of its own, so a press anywhere drops the menu.
  const BOOL bDrawDownArrow = m_bDrawDownArrow;
  m_bDrawDownArrow = FALSE;
  const BOOL bHandled = CKitToolbarMenuButton::OnClick(pWnd, IsMenuMode() ? bDelay : TRUE);
  m_bDrawDownArrow = bDrawDownArrow;
  return bHandled;
}
