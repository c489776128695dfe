#include "uilib/outlook/ctaskspanetoolbar.h"

#include <algorithm>

#include "platform/app/afxids.h"
#include "uilib/outlook/ctaskspanehistorybutton.h"
#include "uilib/outlook/ctaskspanemenubutton.h"
#include "uilib/outlook/ctaskspanenavigatebutton.h"
#include "uilib/outlook/kittaskspane.h"

IMPLEMENT_DYNAMIC(CTasksPaneToolBar, CKitToolBar)

CKitTasksPane* CTasksPaneToolBar::ParentPane() const { return dynamic_cast<CKitTasksPane*>(GetParent()); }

CTasksPaneHistoryButton* CTasksPaneToolBar::GetHistoryButton(UINT uiCmd) const {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* p = dynamic_cast<CTasksPaneHistoryButton*>(GetButton(i)); p != nullptr && p->m_nID == uiCmd) return p;
  return nullptr;
}

CTasksPaneMenuButton* CTasksPaneToolBar::GetMenuButton() const {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* p = dynamic_cast<CTasksPaneMenuButton*>(GetButton(i))) return p;
  return nullptr;
}

void CTasksPaneToolBar::AdjustLocations() {
  CKitToolBar::AdjustLocations();
  if (GetSafeHwnd() == nullptr) return;
  CTasksPaneMenuButton* pMenuButton = GetMenuButton();
  if (pMenuButton == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  // The pages button reaches the right end, at least three buttons wide; Close makes room.
  CRect rect = pMenuButton->Rect();
  rect.right = std::max<LONG>(rectClient.right - 1, rect.left + 3 * rect.Height());
  pMenuButton->SetRect(rect);
  const int iClose = CommandToIndex(ID_KIT_TASKS_PANE_CLOSE);
  if (CKitToolbarButton* pClose = GetButton(iClose); pClose != nullptr && pClose->IsVisible())
    pClose->SetVisible(FALSE);
}

void CTasksPaneToolBar::AdjustLayout() {
  CKitToolBar::AdjustLayout();
  if (CKitTasksPane* pPane = ParentPane()) pPane->RecalcLayout(TRUE);
}

BOOL CTasksPaneToolBar::OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const {
  if (dynamic_cast<CTasksPaneMenuButton*>(pButton) != nullptr) {
    strTTText.LoadString(ID_KIT_TASKS_PANE_OTHER);
    return TRUE;
  }
  if (dynamic_cast<CTasksPaneNavigateButton*>(pButton) != nullptr ||
      dynamic_cast<CTasksPaneHistoryButton*>(pButton) != nullptr) {
    strTTText = pButton->m_strText;
    return TRUE;
  }
  return CKitToolBar::OnUserToolTip(pButton, strTTText);
}

LRESULT CTasksPaneToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_IDLEUPDATECMDUI) {
    // A pick from a history list is posted and handled before the queue runs idle: a list
    // that is closed by now was left without a pick, and a later Back or Forward is one page.
    for (int i = 0; i < GetCount(); ++i)
      if (auto* p = dynamic_cast<CTasksPaneHistoryButton*>(GetButton(i)); p != nullptr && p->GetPopupMenu() == nullptr)
        p->TakeListChoice();
    // The buttons are the pane's commands: they are updated against it.
    if (IsWindowVisible())
      for (int i = 0; i < GetCount(); ++i) UpdateButtonCmdUI(i);
    return 0;
  }
  return CKitToolBar::WindowProc(message, wParam, lParam);
}
