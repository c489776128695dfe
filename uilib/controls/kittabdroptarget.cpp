// CKitTabDropTarget: switching tabs under a drag, and the toolbar-button drag of customization.
#include "uilib/controls/kittabdroptarget.h"

#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbasetabwnd.h"

BOOL CKitTabDropTarget::Register(CKitBaseTabWnd* pOwner) {
  // Until this is set, the drag and drop handlers answer DROPEFFECT_NONE.
  m_pOwner = pOwner;
  return COleDropTarget::Register(pOwner);
}

BOOL CKitTabDropTarget::IsToolbarButtonDrag(COleDataObject* pDataObject) const {
  // Outside customization, or with no hook installed, a drag is treated as ordinary data.
  return g_bKitToolbarCustomizeMode && g_KitTabWndHooks.pfnHasToolbarButton &&
         g_KitTabWndHooks.pfnHasToolbarButton(pDataObject);
}

DROPEFFECT CKitTabDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (m_pOwner == nullptr) return DROPEFFECT_NONE;
  if (IsToolbarButtonDrag(pDataObject)) return m_pOwner->OnTabDragEnter(pDataObject, dwKeyState, point);
  // Ordinary data takes the same path as a move, so the tab under the entry point is activated at
  // once.
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CKitTabDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (m_pOwner == nullptr) return DROPEFFECT_NONE;
  if (IsToolbarButtonDrag(pDataObject)) return m_pOwner->OnTabDragOver(pDataObject, dwKeyState, point);
  // Anything else dragged over a tab switches to it; nothing is dropped on the strip.
  const int iTab = m_pOwner->GetTabFromPoint(point);
  // Repeated moves over the tab already active do nothing, and the owner's notice goes out only
  // after SetActiveTab has succeeded.
  if (iTab != -1 && iTab != m_pOwner->GetActiveTabIndex()) {
    if (m_pOwner->SetActiveTab(iTab)) m_pOwner->NotifyActiveTabChanged(iTab);
  }
  return DROPEFFECT_NONE;
}

DROPEFFECT CKitTabDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                       CPoint point) {
  if (m_pOwner == nullptr || !IsToolbarButtonDrag(pDataObject)) return DROPEFFECT_NONE;
  // The proposed effect is reported back only if the owner took the button.
  return m_pOwner->OnTabDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CKitTabDropTarget::OnDragLeave(CWnd*) {
  // A leave brings no data object to examine, so the mode alone decides: in customization the
  // owner is told about other drags as well.
  if (m_pOwner && g_bKitToolbarCustomizeMode) m_pOwner->OnTabDragLeave();
}
