// CKitTabDropTarget: the tab window's drop target. A toolbar button dragged in customization goes
// to the tab window's own handlers.
#pragma once

#include "platform/win/oledrag.h"

class CKitBaseTabWnd;

// The tab window's drop target: data dragged over the strip switches to the tab under it.
class CKitTabDropTarget : public COleDropTarget {
 public:
  BOOL Register(CKitBaseTabWnd* pOwner);
  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                      CPoint point) override;
  void OnDragLeave(CWnd* pWnd) override;

 protected:
  BOOL IsToolbarButtonDrag(COleDataObject* pDataObject) const;
  CKitBaseTabWnd* m_pOwner = nullptr;
};
