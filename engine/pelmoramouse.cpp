// Mouse input of the engine: what a press, a drag and a release mean (placing the pending
// object, dragging, resizing or rotating the selected object, the rubber band and the
// screenshot band, following an object's hyperlink, or a click in the text that the area
// under it handles), the cursor for every situation and the context menus.
//
// Points: the window messages bring client pixels; adding the scroll offsets gives canvas
// pixels, which the objects' hit tests, handles and the areas' mouse handling take;
// CanvasToDoc gives document units for placing objects. The drag in progress is the
// selection's CDragState (model/dragstate.h: the dragged handle and the canvas points of the
// press and of the last event), which the objects' handle drags and drag protocol take as a
// parameter.
//
// The pending object's placement and the end of a drag are in engine/mouse_drag.cpp.
#include "engine/contextmenu.h"
#include "engine/inputmodes.h"
#include "engine/mouse_internal.h"

#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "model/areaedit.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "platform/app/menu.h"
#include "platform/app/wnd.h"
#include "platform/core/module.h"
#include "platform/win/winuser.h"

using namespace mouse_detail;

namespace {

PFN_SHOW_CONTEXT_MENU g_pfnShowContextMenu = nullptr;

// Cursor resources of the program.
enum : UINT {
  CURSOR_ROTATE = 146,
  CURSOR_BAND = 160,
  CURSOR_NWSE_HELD = 293,
  CURSOR_NESW_HELD = 295,
  CURSOR_NS_HELD = 297,
  CURSOR_WE_HELD = 291,
  CURSOR_HANDLE_HELD = 1040,
  CURSOR_LINK = 5900,
  CURSOR_MOVE = 5902,
  CURSOR_HANDLE = 5908,
  CURSOR_NS = 20221,
  CURSOR_NESW = 20222,
  CURSOR_NWSE = 20223,
  CURSOR_WE = 20224,
};

// The cursor of a handle of a figure whose handles resize it in pairs.
UINT ResizeCursor(int nHandle, BOOL bHeld) {
  switch (nHandle) {
    case 0:
    case 2: return bHeld ? CURSOR_NWSE_HELD : CURSOR_NWSE;
    case 1:
    case 3: return bHeld ? CURSOR_NESW_HELD : CURSOR_NESW;
    case 4:
    case 6: return bHeld ? CURSOR_NS_HELD : CURSOR_NS;
    case 5:
    case 7: return bHeld ? CURSOR_WE_HELD : CURSOR_WE;
    default: return bHeld ? CURSOR_HANDLE_HELD : CURSOR_HANDLE;
  }
}

BOOL HasObjectLink(const CDrawObject* pObject) {
  const CGeometryObject* p = dynamic_cast<const CGeometryObject*>(pObject);
  return p != nullptr && p->m_pHyperLink != nullptr && p->m_pHyperLink->m_nType != HYPERLINK_NONE;
}

// Whether the canvas point lies on a page (not in the side bands or the gaps).
BOOL IsCanvasPointOnPage(const CPelmora* pEngine, CPoint p) {
  const int W = pEngine->HimetricToPixels(pEngine->GetPageSetup().GetPageWidth());
  const int Hp = pEngine->HimetricToPixels(pEngine->GetPageSetup().GetPageHeight());
  const int G = pEngine->GetView().GetPageGap();
  const int S = pEngine->GetView().GetPageSideGap();
  if (p.x < S || p.x >= S + W || p.y < G || Hp <= 0) return FALSE;
  const int nStride = Hp + G;
  const int nPage = (p.y - G) / nStride;
  if (nPage >= pEngine->GetPageCount()) return FALSE;
  return (p.y - G) % nStride < Hp;
}

// Whether the canvas point lies on linked text of the body.
BOOL IsOverLinkedText(CPelmora* pEngine, CPoint p) {
  if (pEngine->GetHyperLinkCount() == 0 || pEngine->GetLineCount() <= 0) return FALSE;
  CPoint pt = p;
  int nLine = 0;
  const int nPos = pEngine->PositionFromPoint(pt, &nLine);
  return pEngine->FindHyperLinkAt(nPos) != nullptr;
}

// Deletes a pending object that is not in the document yet; one already placed in an area
// stays there.
void DropPendingObject(CPelmora* pEngine) {
  CDrawObject* pPending = pEngine->GetSelection().GetPending();
  // The object whose set-up dialog is up is its command's until the set-up returns.
  if (pPending == nullptr || pEngine->GetSelection().IsPendingSettingUp()) return;
  pEngine->GetSelection().SetPending(nullptr);
  if (pEngine->GetSelection().GetSelected() == pPending) pEngine->GetSelection().SetSelected(nullptr);
  CDrawObject* pArea = pPending->m_pParent;
  const CObArray* pList = pArea != nullptr ? pPending->GetLayoutList() : nullptr;
  BOOL bInList = FALSE;
  for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
    if (pList->GetAt(i) == pPending) bInList = TRUE;
  if (!bInList) delete pPending;
  InvalidateOwner(pEngine, TRUE);
}

// The menu resource's first popup, tracked at the screen point for the owner.
void TrackMenuResource(UINT nMenuId, CPoint ptScreen, CWnd* pOwner) {
  if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr) return;
  CMenu menu;
  if (!menu.LoadMenu(nMenuId)) return;
  if (CMenu* pPopup = menu.GetSubMenu(0))
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner);
}

}  // namespace

// ---- Shared with the drag and placement code ----

namespace mouse_detail {

CPoint ClientToCanvas(const CPelmora* pEngine, CPoint point) {
  return CPoint(point.x + pEngine->GetView().GetHScroll(), point.y + pEngine->GetView().GetVScroll());
}

BOOL IsKeyHeld(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

HCURSOR ProgramCursor(UINT nId) {
  HCURSOR h = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(nId));
  return h != nullptr ? h : ::LoadCursorA(nullptr, IDC_ARROW);
}

BOOL IsObjectOfClass(const CObject* pObject, LPCSTR pszClassName) {
  if (pObject == nullptr) return FALSE;
  CRuntimeClass* pClass = CRuntimeClass::FromName(pszClassName);
  return pClass != nullptr && pObject->IsKindOf(pClass);
}

BOOL IsTextBox(const CDrawObject* pObject) {
  return IsObjectOfClass(pObject, "CDrawObject_Geometry_Textbox") ||
         IsObjectOfClass(pObject, "CDrawObject_Geometry_Graphbox");
}

}  // namespace mouse_detail

PFN_SHOW_CONTEXT_MENU SetContextMenuProvider(PFN_SHOW_CONTEXT_MENU pfn) {
  PFN_SHOW_CONTEXT_MENU pOld = g_pfnShowContextMenu;
  g_pfnShowContextMenu = pfn;
  return pOld;
}

// ---- Press ----

void CPelmora::OnLButtonDown(UINT, CPoint point) {
  CDragState& drag = GetSelection().GetDragState();
  const CPoint c = ClientToCanvas(this, point);
  const BOOL bDuringDrag = GetSelection().GetButtonDown();
  drag.m_ptLast = POINT{c.x, c.y};
  drag.m_ptStart = POINT{c.x, c.y};
  GetSelection().SetButtonDown(1);
  // Until the release, the press counts as the second of a double click or as a new click.
  if (!bDuringDrag) GetSelection().SetDoubleClickHeld(GetSelection().GetDoubleClick());
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(GetSelection().GetSelected());
  // The handle under the press (the cursor shows it already; the press confirms it). A
  // press replayed during a drag (the right button, Tab) keeps the dragged handle.
  if (GetSelection().GetPending() == nullptr && GetSelection().GetSelected() != nullptr && !bDuringDrag)
    drag.m_nHandle = GetSelection().GetSelected()->HitTestHandle(c.x, c.y);
  if (GetSelection().GetRotateMode() && !(pSelected != nullptr && pSelected->HitTestRotateHandle(c.x, c.y))) {
    GetSelection().SetRotateMode(0);
    InvalidateOwner(this, TRUE);
  }
  if (CWnd* pWnd = LiveOwner(this)) pWnd->SetCapture();

  if (GetSelection().GetPending() != nullptr) {
    PlacePendingAtPress(this, c);
  } else if (!bDuringDrag && PickOnSelectedObject(this, c)) {
    // A vertex or an edge of the selected object was picked.
  } else if (GetSelection().GetSelected() != nullptr &&
             (drag.m_nHandle >= 0 || drag.m_nHandle == DRAG_HANDLE_ROTATE || drag.m_nHandle == DRAG_HANDLE_MOVE)) {
    // A handle of the selected object: the drag starts with the next moves, from the
    // object's points as they stand. The move handle lies outside the object, where the
    // text under it would otherwise take the press and drop the selection.
    if (pSelected != nullptr) {
      pSelected->MakeAbsolutePoints();
      if (drag.m_nHandle == DRAG_HANDLE_ROTATE) g_dRotateAngle = pSelected->GetRotationCentre(&g_ptRotateCentre);
    }
  } else {
    // A text selection and a table's cell selection end with any other press.
    if (GetTyping().GetEditAnchor() >= 0) {
      GetTyping().SetEditAnchor(-1);
      InvalidateOwner(this, FALSE);
    }
    ClearTableSelection();
    if (g_nMouseMode != MOUSE_MODE_NORMAL) {
      // The band starts at the press; without Shift or a multi-selection mode the object
      // selection ends first.
      if (!IsKeyHeld(VK_SHIFT) && g_nMultiSelectMode == MULTI_SELECT_NONE) {
        GetSelection().SetSelected(nullptr);
        ClearMultiSelection();
      }
      drag.m_nHandle = DRAG_HANDLE_NONE;
      InvalidateOwner(this, TRUE);
      UpdateOwner(this);
    } else if (GetSelection().GetDoubleClick() && pSelected != nullptr && HasObjectLink(pSelected) &&
               pSelected->HitTest(c.x, c.y) && !IsKeyHeld(VK_CONTROL)) {
      // A double click on a linked object follows the link.
      ::ReleaseCapture();
      GetSelection().SetButtonDown(0);
      OpenLinkTarget(pSelected->m_pHyperLink);
    } else if (GetSelection().GetSelected() == nullptr && GetTables().BeginDrag(c)) {
      // A press on a table's boundary, edge or selection zone: the table runs the drag.
    } else {
      CPaibanArea* pArea = nullptr;
      if (GetSelection().GetSelected() != nullptr && GetSelection().GetSelected()->m_pParent != nullptr)
        pArea = GetSelection().GetSelected()->m_pParent->AsPaibanArea();
      if (pArea == nullptr) pArea = m_caret.GetCaretArea();
      pArea->OnLButtonDown(c.x, c.y);
      if (CFigureGroupServices* pFigure = GetFigureServices(GetSelection().GetSelected())) pFigure->UpdateBounds();
    }
  }
  UpdateOwner(this);
  UpdateCursor();
}

void CPelmora::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A double click in a cell that holds a formula opens the cell's formula editor.
  if (GetTables().EditCaretCellFormula()) return;
  CDrawObject* pSelected = GetSelection().GetSelected();
  if (pSelected != nullptr && pSelected->GetAnimationInterval() > 0 && m_view.GetAnimTimer() == 0) {
    StartObjectAnimation(this, pSelected);
    return;
  }
  GetSelection().SetDoubleClick(1);
  OnLButtonDown(nFlags, point);
  GetSelection().SetDoubleClick(0);
}

void CPelmora::OnRButtonDown(UINT nFlags, CPoint point) {
  // A right press counts only while the left button is held (a point placed during a drag).
  if (!GetSelection().GetButtonDown()) return;
  GetSelection().SetRightClick(1);
  OnLButtonDown(nFlags, point);
  GetSelection().SetRightClick(0);
}

void CPelmora::OnRButtonDblClk(UINT nFlags, CPoint point) { OnRButtonDown(nFlags, point); }

// ---- Move ----

void CPelmora::OnMouseMove(UINT, CPoint point) {
  CDragState& drag = GetSelection().GetDragState();
  if (!GetSelection().GetButtonDown()) {
    FollowPendingObject(this, ClientToCanvas(this, point));
    return;
  }
  // Auto-scroll while the pointer is outside the document's part of the window.
  if (!IsSlidePaper()) {
    BOOL bScrolled = FALSE;
    const LONG nH = m_view.GetHScroll();
    const LONG nV = m_view.GetVScroll();
    if (point.y < GetHorzRulerHeight())
      OnVScroll(SB_LINEUP, 0);
    else if (point.y > m_view.GetClientRect().Height())
      OnVScroll(SB_LINEDOWN, 0);
    if (point.x > m_view.GetClientRect().Width())
      OnHScroll(SB_LINERIGHT, 0);
    else if (point.x < GetVertRulerWidth())
      OnHScroll(SB_LINELEFT, 0);
    bScrolled = nH != m_view.GetHScroll() || nV != m_view.GetVScroll();
    if (bScrolled) {
      InvalidateOwner(this, FALSE);
      UpdateOwner(this);
    }
  }
  const CPoint c = ClientToCanvas(this, point);

  if (drag.m_nHandle == DRAG_HANDLE_CURVE_ERASER) {
    drag.m_ptLast = POINT{c.x, c.y};
    if (TrackCurveEraser(this, c)) InvalidateOwner(this, FALSE);
    return;
  }
  if (g_nMouseMode != MOUSE_MODE_NORMAL && drag.m_nHandle < 0 && GetSelection().GetPending() == nullptr) {
    if (c.x != drag.m_ptLast.x || c.y != drag.m_ptLast.y) {
      RestoreFromBackBuffer();
      DrawBandFeedback(this, CPoint(drag.m_ptStart), c);
      drag.m_ptLast = POINT{c.x, c.y};
    }
    return;
  }
  if (GetTables().GetDragRow() != nullptr) {
    // The table follows its own drags.
    GetTables().TrackDrag(c);
    return;
  }
  if (GetSelection().GetSelected() == nullptr) {
    CPaibanArea* pArea = m_caret.GetCaretArea();
    pArea->OnMouseMove(c.x, c.y);
    return;
  }
  DragSelectedObject(this, c);
}

// ---- Cursor ----

BOOL CPelmora::UpdateCursor() {
  CDragState& drag = GetSelection().GetDragState();
  CWnd* pWnd = LiveOwner(this);
  if (pWnd == nullptr) return FALSE;
  POINT pt = {0, 0};
  ::GetCursorPos(&pt);
  pWnd->ScreenToClient(&pt);
  CRect rcClient;
  pWnd->GetClientRect(&rcClient);
  if (!rcClient.PtInRect(pt)) return FALSE;
  const CPoint p = ClientToCanvas(this, CPoint(pt));
  const BOOL bHeld = GetSelection().GetButtonDown() != 0;

  HCURSOR hCursor = nullptr;
  if (GetSelection().GetPending() != nullptr) {
    hCursor = ::LoadCursorA(nullptr, IDC_CROSS);
  } else if (GetSelection().GetSelected() != nullptr) {
    // While the button is held the drag keeps its handle.
    if (!bHeld) drag.m_nHandle = GetSelection().GetSelected()->HitTestHandle(p.x, p.y);
    const int h = drag.m_nHandle;
    if (h >= 0)
      hCursor = ProgramCursor(GetSelection().GetSelected()->IsCompositeFigure()
                                  ? ResizeCursor(h, bHeld)
                                  : (bHeld ? CURSOR_HANDLE_HELD : CURSOR_HANDLE));
    else if (h == DRAG_HANDLE_ROTATE)
      hCursor = ProgramCursor(CURSOR_ROTATE);
    else if (h == DRAG_HANDLE_MOVE)
      hCursor = ProgramCursor(CURSOR_MOVE);
    else if (GetSelection().GetSelected()->HitTest(p.x, p.y))
      hCursor =
          HasObjectLink(GetSelection().GetSelected()) ? ProgramCursor(CURSOR_LINK) : ::LoadCursorA(nullptr, IDC_ARROW);
  }
  if (hCursor == nullptr && g_nMouseMode != MOUSE_MODE_NORMAL) hCursor = ProgramCursor(CURSOR_BAND);
  if (hCursor == nullptr && GetTables().GetDragRow() != nullptr) {
    // A table drag keeps the cursor of its zone.
    hCursor = GetTables().GetDragCursor();
  } else if (hCursor == nullptr) {
    CDrawObject* pHit = ObjectFromPoint(p.x, p.y, 0);
    if (GetSelection().GetSelected() == nullptr && GetTables().GetCellCursor(pHit, p, &hCursor)) {
      // The zones of a table cell: its cursor sets the drag a press there starts.
    } else if (pHit != nullptr && pHit != this && pHit != GetSelection().GetSelected() && !pHit->IsTypesettingArea()) {
      hCursor = pHit->GetCursor(p.x, p.y);
    }
  }
  if (hCursor == nullptr) {
    if (!IsCanvasPointOnPage(this, p))
      hCursor = ::LoadCursorA(nullptr, IDC_NO);
    else if (IsOverLinkedText(this, p))
      hCursor = ProgramCursor(CURSOR_LINK);
    else
      hCursor = ::LoadCursorA(nullptr, IDC_IBEAM);
  }
  ::SetCursor(hCursor);
  return TRUE;
}

// ---- Context menu ----

void CPelmora::OnContextMenu(CWnd* pWnd, CPoint ptScreen) {
  if (GetSelection().GetButtonDown()) return;
  if (GetSelection().GetPending() != nullptr) DropPendingObject(this);
  UINT nMenu = ENGINE_MENU_TEXT;
  if (GetSelection().GetSelected() != nullptr)
    nMenu = ENGINE_MENU_OBJECT;
  else if (GetTables().GetSelectedTableRow() != nullptr ||
           (m_caret.GetCurArea() != nullptr && AsTableRow(m_caret.GetCurArea()->m_pParent) != nullptr))
    nMenu = ENGINE_MENU_TABLE;
  CWnd* pOwner = m_view.GetOwner() != nullptr ? m_view.GetOwner() : pWnd;
  if (g_pfnShowContextMenu != nullptr)
    g_pfnShowContextMenu(nMenu, ptScreen, pOwner);
  else
    TrackMenuResource(nMenu, ptScreen, pOwner);
}
