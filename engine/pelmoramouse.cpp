// CPelmoraMouse: the press, the moves, the cursor and the context menus (engine/pelmoramouse.h).
//
// Points: the window messages bring client pixels; adding the scroll offsets gives canvas
// pixels, which the objects' hit tests, handles and the areas' mouse handling take;
// CanvasToDoc gives document units for placing objects. The drag in progress is the
// selection's CDragState (model/dragstate.h: the dragged handle and the canvas points of the
// press and of the last event), which the objects' handle drags and drag protocol take as a
// parameter.
//
// The pending object's placement and the end of a drag are in engine/mouse_drag.cpp.
#include "engine/pelmoramouse.h"

#include "engine/contextmenu.h"
#include "engine/enginemouseservices.h"
#include "engine/enginewindowservices.h"
#include "engine/inputmodes.h"
#include "engine/mouse_internal.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraview.h"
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
BOOL IsCanvasPointOnPage(const CColumnPaibanArea& body, const CPelmoraView& view, const CPelmoraPageSetup& pageSetup,
                         CPoint p) {
  const int W = view.HimetricToPixels(pageSetup.GetPageWidth());
  const int Hp = view.HimetricToPixels(pageSetup.GetPageHeight());
  const int G = view.GetPageGap();
  const int S = view.GetPageSideGap();
  if (p.x < S || p.x >= S + W || p.y < G || Hp <= 0) return FALSE;
  const int nStride = Hp + G;
  const int nPage = (p.y - G) / nStride;
  if (nPage >= body.GetPageCount()) return FALSE;
  return (p.y - G) % nStride < Hp;
}

// Whether the canvas point lies on linked text of the body.
BOOL IsOverLinkedText(CColumnPaibanArea& body, CPoint p) {
  if (body.GetHyperLinkCount() == 0 || body.GetLineCount() <= 0) return FALSE;
  CPoint pt = p;
  int nLine = 0;
  const int nPos = body.PositionFromPoint(pt, &nLine);
  return body.FindHyperLinkAt(nPos) != nullptr;
}

// Deletes a pending object that is not in the document yet; one already placed in an area
// stays there.
void DropPendingObject(CPelmoraSelection& selection, const CPelmoraView& view) {
  CDrawObject* pPending = selection.GetPending();
  // The object whose set-up dialog is up is its command's until the set-up returns.
  if (pPending == nullptr || selection.IsPendingSettingUp()) return;
  selection.SetPending(nullptr);
  if (selection.GetSelected() == pPending) selection.SetSelected(nullptr);
  CDrawObject* pArea = pPending->m_pParent;
  const CObArray* pList = pArea != nullptr ? pPending->GetLayoutList() : nullptr;
  BOOL bInList = FALSE;
  for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
    if (pList->GetAt(i) == pPending) bInList = TRUE;
  if (!bInList) delete pPending;
  InvalidateOwner(view, TRUE);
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

CPoint ClientToCanvas(const CPelmoraView& view, CPoint point) {
  return CPoint(point.x + view.GetHScroll(), point.y + view.GetVScroll());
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

void CPelmoraMouse::OnLButtonDown(UINT, CPoint point) {
  CDragState& drag = m_selection.GetDragState();
  const CPoint c = ClientToCanvas(m_view, point);
  const BOOL bDuringDrag = m_selection.GetButtonDown();
  drag.m_ptLast = POINT{c.x, c.y};
  drag.m_ptStart = POINT{c.x, c.y};
  m_selection.SetButtonDown(1);
  // Until the release, the press counts as the second of a double click or as a new click.
  if (!bDuringDrag) m_selection.SetDoubleClickHeld(m_selection.GetDoubleClick());
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(m_selection.GetSelected());
  // The handle under the press (the cursor shows it already; the press confirms it). A
  // press replayed during a drag (the right button, Tab) keeps the dragged handle.
  if (m_selection.GetPending() == nullptr && m_selection.GetSelected() != nullptr && !bDuringDrag)
    drag.m_nHandle = m_selection.GetSelected()->HitTestHandle(c.x, c.y);
  if (m_selection.GetRotateMode() && !(pSelected != nullptr && pSelected->HitTestRotateHandle(c.x, c.y))) {
    m_selection.SetRotateMode(0);
    InvalidateOwner(m_view, TRUE);
  }
  if (CWnd* pWnd = LiveOwner(m_view)) pWnd->SetCapture();

  if (m_selection.GetPending() != nullptr) {
    PlacePendingAtPress(c);
  } else if (!bDuringDrag && PickOnSelectedObject(c)) {
    // A vertex or an edge of the selected object was picked.
  } else if (m_selection.GetSelected() != nullptr &&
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
    if (m_typing.GetEditAnchor() >= 0) {
      m_typing.SetEditAnchor(-1);
      InvalidateOwner(m_view, FALSE);
    }
    m_tables.ClearTableSelection();
    if (g_nMouseMode != MOUSE_MODE_NORMAL) {
      // The band starts at the press; without Shift or a multi-selection mode the object
      // selection ends first.
      if (!IsKeyHeld(VK_SHIFT) && g_nMultiSelectMode == MULTI_SELECT_NONE) {
        m_selection.SetSelected(nullptr);
        m_selection.ClearMultiSelection();
      }
      drag.m_nHandle = DRAG_HANDLE_NONE;
      InvalidateOwner(m_view, TRUE);
      UpdateOwner(m_view);
    } else if (m_selection.GetDoubleClick() && pSelected != nullptr && HasObjectLink(pSelected) &&
               pSelected->HitTest(c.x, c.y) && !IsKeyHeld(VK_CONTROL)) {
      // A double click on a linked object follows the link.
      ::ReleaseCapture();
      m_selection.SetButtonDown(0);
      m_services.OpenLinkTarget(pSelected->m_pHyperLink);
    } else if (m_selection.GetSelected() == nullptr && m_tables.BeginDrag(c)) {
      // A press on a table's boundary, edge or selection zone: the table runs the drag.
    } else {
      CPaibanArea* pArea = nullptr;
      if (m_selection.GetSelected() != nullptr && m_selection.GetSelected()->m_pParent != nullptr)
        pArea = m_selection.GetSelected()->m_pParent->AsPaibanArea();
      if (pArea == nullptr) pArea = m_caret.GetCaretArea();
      pArea->OnLButtonDown(c.x, c.y);
      if (CFigureGroupServices* pFigure = GetFigureServices(m_selection.GetSelected())) pFigure->UpdateBounds();
    }
  }
  UpdateOwner(m_view);
  m_window.UpdateCursor();
}

void CPelmoraMouse::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A double click in a cell that holds a formula opens the cell's formula editor.
  if (m_tables.EditCaretCellFormula()) return;
  CDrawObject* pSelected = m_selection.GetSelected();
  if (pSelected != nullptr && pSelected->GetAnimationInterval() > 0 && m_view.GetAnimTimer() == 0) {
    m_view.StartAnimation(pSelected);
    return;
  }
  m_selection.SetDoubleClick(1);
  OnLButtonDown(nFlags, point);
  m_selection.SetDoubleClick(0);
}

void CPelmoraMouse::OnRButtonDown(UINT nFlags, CPoint point) {
  // A right press counts only while the left button is held (a point placed during a drag).
  if (!m_selection.GetButtonDown()) return;
  m_selection.SetRightClick(1);
  OnLButtonDown(nFlags, point);
  m_selection.SetRightClick(0);
}

void CPelmoraMouse::OnRButtonDblClk(UINT nFlags, CPoint point) { OnRButtonDown(nFlags, point); }

// ---- Mouse state the paragraph areas read ----

// The press of a double click, and its release: a double click on linked text follows the
// link when the button comes up.
BOOL CPelmoraMouse::IsReplayingDoubleClick() const {
  return m_selection.GetDoubleClick() != 0 || m_selection.GetDoubleClickHeld() != 0;
}

void CPelmoraMouse::EndButtonDown() { m_selection.SetButtonDown(0); }

// ---- Move ----

void CPelmoraMouse::OnMouseMove(UINT, CPoint point) {
  CDragState& drag = m_selection.GetDragState();
  if (!m_selection.GetButtonDown()) {
    FollowPendingObject(ClientToCanvas(m_view, point));
    return;
  }
  // Auto-scroll while the pointer is outside the document's part of the window.
  if (!m_pageSetup.IsSlidePaper()) {
    BOOL bScrolled = FALSE;
    const LONG nH = m_view.GetHScroll();
    const LONG nV = m_view.GetVScroll();
    if (point.y < m_window.GetHorzRulerHeight())
      m_window.OnVScroll(SB_LINEUP, 0);
    else if (point.y > m_view.GetClientRect().Height())
      m_window.OnVScroll(SB_LINEDOWN, 0);
    if (point.x > m_view.GetClientRect().Width())
      m_services.OnHScroll(SB_LINERIGHT, 0);
    else if (point.x < m_window.GetVertRulerWidth())
      m_services.OnHScroll(SB_LINELEFT, 0);
    bScrolled = nH != m_view.GetHScroll() || nV != m_view.GetVScroll();
    if (bScrolled) {
      InvalidateOwner(m_view, FALSE);
      UpdateOwner(m_view);
    }
  }
  const CPoint c = ClientToCanvas(m_view, point);

  if (drag.m_nHandle == DRAG_HANDLE_CURVE_ERASER) {
    drag.m_ptLast = POINT{c.x, c.y};
    if (TrackCurveEraser(m_body, c)) InvalidateOwner(m_view, FALSE);
    return;
  }
  if (g_nMouseMode != MOUSE_MODE_NORMAL && drag.m_nHandle < 0 && m_selection.GetPending() == nullptr) {
    if (c.x != drag.m_ptLast.x || c.y != drag.m_ptLast.y) {
      m_view.RestoreFromBackBuffer();
      DrawBandFeedback(CPoint(drag.m_ptStart), c);
      drag.m_ptLast = POINT{c.x, c.y};
    }
    return;
  }
  if (m_tables.GetDragRow() != nullptr) {
    // The table follows its own drags.
    m_tables.TrackDrag(c);
    return;
  }
  if (m_selection.GetSelected() == nullptr) {
    CPaibanArea* pArea = m_caret.GetCaretArea();
    pArea->OnMouseMove(c.x, c.y);
    return;
  }
  DragSelectedObject(c);
}

// ---- Cursor ----

BOOL CPelmoraMouse::UpdateCursor() {
  CDragState& drag = m_selection.GetDragState();
  CWnd* pWnd = LiveOwner(m_view);
  if (pWnd == nullptr) return FALSE;
  POINT pt = {0, 0};
  ::GetCursorPos(&pt);
  pWnd->ScreenToClient(&pt);
  CRect rcClient;
  pWnd->GetClientRect(&rcClient);
  if (!rcClient.PtInRect(pt)) return FALSE;
  const CPoint p = ClientToCanvas(m_view, CPoint(pt));
  const BOOL bHeld = m_selection.GetButtonDown() != 0;

  HCURSOR hCursor = nullptr;
  if (m_selection.GetPending() != nullptr) {
    hCursor = ::LoadCursorA(nullptr, IDC_CROSS);
  } else if (m_selection.GetSelected() != nullptr) {
    // While the button is held the drag keeps its handle.
    if (!bHeld) drag.m_nHandle = m_selection.GetSelected()->HitTestHandle(p.x, p.y);
    const int h = drag.m_nHandle;
    if (h >= 0)
      hCursor =
          ProgramCursor(m_selection.GetSelected()->IsCompositeFigure() ? ResizeCursor(h, bHeld)
                                                                       : (bHeld ? CURSOR_HANDLE_HELD : CURSOR_HANDLE));
    else if (h == DRAG_HANDLE_ROTATE)
      hCursor = ProgramCursor(CURSOR_ROTATE);
    else if (h == DRAG_HANDLE_MOVE)
      hCursor = ProgramCursor(CURSOR_MOVE);
    else if (m_selection.GetSelected()->HitTest(p.x, p.y))
      hCursor =
          HasObjectLink(m_selection.GetSelected()) ? ProgramCursor(CURSOR_LINK) : ::LoadCursorA(nullptr, IDC_ARROW);
  }
  if (hCursor == nullptr && g_nMouseMode != MOUSE_MODE_NORMAL) hCursor = ProgramCursor(CURSOR_BAND);
  if (hCursor == nullptr && m_tables.GetDragRow() != nullptr) {
    // A table drag keeps the cursor of its zone.
    hCursor = m_tables.GetDragCursor();
  } else if (hCursor == nullptr) {
    CDrawObject* pHit = m_body.ObjectFromPoint(p.x, p.y, 0);
    if (m_selection.GetSelected() == nullptr && m_tables.GetCellCursor(pHit, p, &hCursor)) {
      // The zones of a table cell: its cursor sets the drag a press there starts.
    } else if (pHit != nullptr && pHit != &m_body && pHit != m_selection.GetSelected() && !pHit->IsTypesettingArea()) {
      hCursor = pHit->GetCursor(p.x, p.y);
    }
  }
  if (hCursor == nullptr) {
    if (!IsCanvasPointOnPage(m_body, m_view, m_pageSetup, p))
      hCursor = ::LoadCursorA(nullptr, IDC_NO);
    else if (IsOverLinkedText(m_body, p))
      hCursor = ProgramCursor(CURSOR_LINK);
    else
      hCursor = ::LoadCursorA(nullptr, IDC_IBEAM);
  }
  ::SetCursor(hCursor);
  return TRUE;
}

// ---- Context menu ----

void CPelmoraMouse::OnContextMenu(CWnd* pWnd, CPoint ptScreen) {
  if (m_selection.GetButtonDown()) return;
  if (m_selection.GetPending() != nullptr) DropPendingObject(m_selection, m_view);
  UINT nMenu = ENGINE_MENU_TEXT;
  if (m_selection.GetSelected() != nullptr)
    nMenu = ENGINE_MENU_OBJECT;
  else if (m_tables.GetSelectedTableRow() != nullptr ||
           (m_caret.GetCurArea() != nullptr && AsTableRow(m_caret.GetCurArea()->m_pParent) != nullptr))
    nMenu = ENGINE_MENU_TABLE;
  CWnd* pOwner = m_view.GetOwner() != nullptr ? m_view.GetOwner() : pWnd;
  if (g_pfnShowContextMenu != nullptr)
    g_pfnShowContextMenu(nMenu, ptScreen, pOwner);
  else
    TrackMenuResource(nMenu, ptScreen, pOwner);
}
