/*
 * Forwards tab switches, scroll clicks and context menus to the toolbox it sits in. The parent is
 * looked up and its class checked on each event, so no stored pointer has to be kept in step.
 */
#include "uilib/outlook/kittoolboxbar.h"

#include "uilib/outlook/kittoolbox.h"

IMPLEMENT_DYNCREATE(CKitToolBoxBar, CKitOutlookBar)

CKitToolBox* CKitToolBoxBar::GetParentToolBox() const {
  if (GetSafeHwnd() == nullptr) return nullptr;
  return DYNAMIC_DOWNCAST(CKitToolBox, GetParent());
}

void CKitToolBoxBar::OnActivateTab(int iTabNum) {
  if (CKitToolBox* pToolBox = GetParentToolBox()) pToolBox->OnActivatePage(iTabNum);
}

void CKitToolBoxBar::OnScroll(BOOL bDown) {
  if (CKitToolBox* pToolBox = GetParentToolBox()) pToolBox->OnScroll(bDown);
}

LRESULT CKitToolBoxBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    // The casts keep the sign: screen coordinates left of or above the primary monitor are
    // negative, 0xFFF6 being -10.
    const CPoint ptScreen((short)LOWORD(lParam), (short)HIWORD(lParam));
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    CRect rectClient;
    GetClientRect(&rectClient);
    // A TRUE answer ends the message; otherwise the base class handles it.
    if (CKitToolBox* pToolBox = GetParentToolBox(); pToolBox != nullptr && rectClient.PtInRect(ptClient) &&
                                                    pToolBox->OnShowToolboxContextMenu(ptScreen, nullptr, -1))
      return 0;
  }
  return CKitOutlookBar::WindowProc(message, wParam, lParam);
}
