// CKitToolbarDropTarget and CKitToolbarDropSource: the two adapters between the toolbars and
// the in-process drag and drop that carries buttons (as archives in the toolbar-button clipboard
// format) between bars, menus and the customization sheet while the toolbars are customized.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/win/oledrag.h"

class CKitToolBar;

// The toolbar's drop target: passes drags that carry a toolbar button, while the toolbars are
// customized, on to the bar under the cursor.
class CKitToolbarDropTarget : public COleDropTarget {
 public:
  BOOL Register(CKitToolBar* pOwner);
  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
  void OnDragLeave(CWnd* pWnd) override;

 private:
  BOOL Accepts(COleDataObject* pDataObject) const;
  CKitToolBar* m_pOwner = nullptr;
};

// The drop source every button drag of the library uses: the library's remove, move and copy
// cursors, and what the dragging bar reads after the drag (left every bar, Escape pressed, the
// drag began at all).
class CKitToolbarDropSource : public COleDropSource {
 public:
  ~CKitToolbarDropSource() override;
  SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
  SCODE GiveFeedback(DROPEFFECT dropEffect) override;
  BOOL OnBeginDrag(CWnd* pWnd) override;

  BOOL m_bDeleteOnDrop = TRUE;    // the remove cursor shows on every query
  BOOL m_bEscapePressed = FALSE;  // Escape was down at the last query
  BOOL m_bDragBegun = FALSE;      // the drag loop asked to begin

 private:
  HCURSOR m_hcurDelete = nullptr;
  HCURSOR m_hcurMove = nullptr;
  HCURSOR m_hcurCopy = nullptr;
};
// The one drop source of the library.
CKitToolbarDropSource& KitToolbarDropSource();
