// CGeometryObject: rendering with rotation, the base polygon drawing, the drag outline, the
// selection marks (move arrow, handle squares, hot-join crosses, rotation handle) and arrow tips.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/geomath.h"
#include "model/geometry.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

namespace {

// The angles in this code are radians, while RotateTransform takes degrees: kPi / 2 gives 90.
double ToDegrees(double a) { return a * 180.0 / kPi; }

std::vector<Gdiplus::Point> ToGdiPoints(const POINT* pPoints, int n) {
  std::vector<Gdiplus::Point> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = Gdiplus::Point(pPoints[i].x, pPoints[i].y);
  return pts;
}

// Restores the graphics' world transform when it goes out of scope.
class CTransformKeeper {
 public:
  // Saves the transform at construction, so a keeper must be declared before the first
  // TranslateTransform or RotateTransform it is to undo. It holds a plain pointer, so the graphics
  // must outlive it.
  explicit CTransformKeeper(Gdiplus::Graphics* pGraphics) : m_pGraphics(pGraphics) { pGraphics->GetTransform(&m_saved); }
  ~CTransformKeeper() { m_pGraphics->SetTransform(&m_saved); }
  // A copy would put the saved transform back a second time, at a moment of its own, so copying is
  // ruled out.
  CTransformKeeper(const CTransformKeeper&) = delete;
  CTransformKeeper& operator=(const CTransformKeeper&) = delete;

 private:
  Gdiplus::Graphics* m_pGraphics;
  Gdiplus::Matrix m_saved;
};

}  // namespace

// ---- Drawing ----

void CGeometryObject::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  // Fewer than three points make no polygon, so nothing is drawn. pPoints must hold as many
  // entries as the point count, up to GEOMETRY_MAX_POINTS.
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 3) return;
  const int n = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
  const std::vector<Gdiplus::Point> pts = ToGdiPoints(pPoints, n);
  CStyleBrush brush(m_FillStyle);
  // The fill comes first so that the outline lies on top of it. A style that yields no brush or no
  // pen skips just that half.
  if (brush.Get() != nullptr) pGraphics->FillPolygon(brush.Get(), pts.data(), n, Gdiplus::FillModeAlternate);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawPolygon(pen.Get(), pts.data(), n);
}

// Sets no world transform: the stored points, which are relative to the object's rectangle, are
// shifted to document positions and go out as they are.
void CGeometryObject::Draw(Gdiplus::Graphics* pGraphics, UINT) {
  if (pGraphics == nullptr || !HasDefinedPoints()) return;
  CRect rc;
  GetRect(rc);
  const int n = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
  std::vector<POINT> pts(n);
  for (int i = 0; i < n; ++i) {
    const int x = m_pPoints[i].x + rc.left, y = m_pPoints[i].y + rc.top;
    pts[i] = DrawsInDocumentUnits() ? POINT{x, y} : (POINT)DocToCanvasPoint(x, y);
  }
  Draw(pGraphics, pts.data());
}

// Brings the points to their unturned position and lets the world transform do the turning, so
// that a Draw override can work with upright shapes. With bWorkPoints the unfinished positions of
// a drag are drawn, otherwise the stored points.
void CGeometryObject::DrawRotated(Gdiplus::Graphics* pGraphics, BOOL bWorkPoints) {
  if (pGraphics == nullptr || m_nPointCount == 0) return;
  POINT centre;
  const double a = GetRotationCentre(&centre);
  // An object that stores its rotation keeps unturned points, which need no turn back. The others
  // hold points already turned by a and are turned back by it here.
  const double dTurn = StoresRotation() ? 0.0 : -a;
  const CPoint c = DocToCanvasPoint(centre.x, centre.y);
  CRect rc;
  // Working points are already absolute; only the stored ones need the rectangle's corner added.
  if (!bWorkPoints) GetRect(rc);
  const BOOL bDocUnits = DrawsInDocumentUnits();
  const int n = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
  std::vector<POINT> pts(n);
  for (int i = 0; i < n; ++i) {
    POINT p = bWorkPoints ? m_pWorkPoints[i] : POINT{m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top};
    p = RotatePoint(p.x, p.y, centre.x, centre.y, dTurn);
    // Canvas points are made relative to the centre because the transform below moves the origin
    // there. Points in document units stay absolute, so the Draw of such an object has to allow
    // for that transform itself.
    if (!bDocUnits) {
      const CPoint d = DocToCanvasPoint(p.x, p.y);
      p.x = d.x - c.x;
      p.y = d.y - c.y;
    }
    pts[i] = p;
  }
  CTransformKeeper keep(pGraphics);
  // GDI+ puts each new transform in front of the earlier ones, so points are first turned about
  // the origin and then moved to c. With a = kPi / 2, a point at (10, 0) turns to (0, -10) and
  // lands 10 pixels above the centre.
  pGraphics->TranslateTransform((Gdiplus::REAL)c.x, (Gdiplus::REAL)c.y);
  // The world transform turns counter-clockwise on the screen by a, which undoes the
  // clockwise turn given to the points.
  pGraphics->RotateTransform((Gdiplus::REAL)-ToDegrees(a));
  Draw(pGraphics, pts.data());
}

void CGeometryObject::DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics) {
  if (pGraphics == nullptr) return;
  // While this flag is set, GetRotationCentre answers with the drag's centre, arrow tips stay
  // unfilled and pick lines take over no edges. The former value is put back because the flag is
  // process-wide.
  const BYTE bSaved = g_bDragFeedback;
  g_bDragFeedback = 1;
  if (HasDefinedPoints()) DrawRotated(pGraphics, TRUE);
  if (drag.m_nHandle == DRAG_HANDLE_ROTATE) DrawRotateHandle(pGraphics);
  g_bDragFeedback = bSaved;
  // GDI+ accepts no drawing on the graphics between GetHDC and ReleaseHDC, so the snap mark, drawn
  // through GDI, comes after the outline.
  HDC hDC = pGraphics->GetHDC();
  if (hDC != nullptr) {
    if (CDC* pDC = CDC::FromHandle(hDC)) DrawSnapMark(drag, pDC);
    pGraphics->ReleaseHDC(hDC);
  }
}

void CGeometryObject::Render(Gdiplus::Graphics* pGraphics) {
  if (pGraphics == nullptr || !HasDefinedPoints()) return;
  CDrawEngineServices* pServices = GetEngineServices();
  CGeometryEngineServices* pGeo = GetGeometryServices();
  CDrawObject* pSelected = pServices != nullptr ? pServices->GetSelectedObject() : nullptr;
  CDrawObject* pPending = pGeo != nullptr ? pGeo->GetPendingObject() : nullptr;
  CGeometryObject* pMulti = pGeo != nullptr ? pGeo->GetMultiSelection() : nullptr;
  const BOOL bPageLocal = IsPageLocalDrawing();

  // The pending object's shape and move arrow are left out here, but it can still receive the
  // handle marks further down.
  if (pPending != this) {
    BOOL bSelected = FALSE;
    if (!bPageLocal && pSelected != nullptr) {
      CGeometryObject* pCombo = GetComboObject();
      // A member also counts as selected when its whole figure is.
      bSelected = pSelected == this || (pCombo != nullptr && pCombo == pSelected);
    }
    if (!bPageLocal && !bSelected && pMulti != nullptr) {
      for (int i = 0; i < pMulti->GetDependentCount() && !bSelected; ++i)
        bSelected = pMulti->GetDependent(i) == this;
    }
    // GetDisplayLineColor reads this flag during Draw. It is cleared right afterwards, or the next
    // objects would take the selection colour too.
    g_bDrawingSelected = bSelected ? 1 : 0;

    if (CCurvePointCache* pCurve = dynamic_cast<CCurvePointCache*>(this)) {
      // The pixel points are computed only when there is no cache, so a change of points, position
      // or zoom shows only after the cache has been dropped.
      if (pCurve->GetDevicePointCache() == nullptr) {
        CRect rc;
        GetRect(rc);
        POINT* pCache = new POINT[m_nPointCount];
        const CPoint first = DocToCanvasPoint(m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top);
        pCache[0] = first;
        for (int i = 1; i < m_nPointCount; ++i) {
          // Distances from the first point are converted, not absolute positions, so rounding does
          // not alter the curve's shape when it moves. Stored x values 100 and 350 put the second
          // point ToPixels(250) right of the first.
          pCache[i].x = first.x + ToPixels(m_pPoints[i].x - m_pPoints[0].x);
          pCache[i].y = first.y + ToPixels(m_pPoints[i].y - m_pPoints[0].y);
        }
        pCurve->SetDevicePointCache(pCache);
      }
      Draw(pGraphics, pCurve->GetDevicePointCache());
    } else {
      DrawRotated(pGraphics, FALSE);
    }
    g_bDrawingSelected = 0;

    if (pSelected == this && !bPageLocal && CanMove()) {
      // The move handle: a four-way arrow in the selection frame.
      CRect f;
      GetSelectionFrame(f);
      const int l = f.left, t = f.top, r = f.right, b = f.bottom;
      const int h = (t + b) / 2, m = (l + r) / 2;
      Gdiplus::Pen pen(Gdiplus::Color(HANDLE_MARK_COLOR), 1.0f);
      pGraphics->DrawLine(&pen, l, h, r, h);
      // Bars of growing length form each arrowhead: 1 pixel in from the end the bar reaches 1
      // pixel to either side, 2 pixels in it reaches 2.
      pGraphics->DrawLine(&pen, l + 1, h - 1, l + 1, h + 1);
      pGraphics->DrawLine(&pen, l + 2, h - 2, l + 2, h + 2);
      pGraphics->DrawLine(&pen, r - 1, h - 1, r - 1, h + 1);
      pGraphics->DrawLine(&pen, r - 2, h - 2, r - 2, h + 2);
      pGraphics->DrawLine(&pen, m, t, m, b);
      pGraphics->DrawLine(&pen, m - 1, t + 1, m + 1, t + 1);
      pGraphics->DrawLine(&pen, m - 2, t + 2, m + 2, t + 2);
      pGraphics->DrawLine(&pen, m - 1, b - 1, m + 1, b - 1);
      pGraphics->DrawLine(&pen, m - 2, b - 2, m + 2, b - 2);
    }
  }

  // Handle marks: never on paper, only for a selected geometry object and not while a whole
  // object is being scaled.
  if (bPageLocal || dynamic_cast<CGeometryObject*>(pSelected) == nullptr ||
      GetDrawnDragState(FindHostEngine()).m_nHandle == DRAG_HANDLE_SCALE_ALL)
    return;
  // One object at a time carries the marks: the selected one, unless a pending geometry object is
  // having a point placed.
  CDrawObject* pMarked = pSelected;
  if (CGeometryObject* pPendingGeo = dynamic_cast<CGeometryObject*>(pPending)) {
    if (pPendingGeo->GetPlacementPointIndex() >= 0) pMarked = pPendingGeo;
  }
  if (pMarked != this) return;

  if (pGeo != nullptr && pGeo->IsRotateMode() && CanRotate()) DrawRotateHandle(pGraphics);

  CArray<CPoint, CPoint> handles;
  const int nReported = GetHandlePoints(&handles);
  // An override may report a count that differs from the array it filled; the smaller one keeps
  // the loop inside the array.
  const int nHandles = std::min(nReported, (int)handles.GetSize());
  if (nHandles > 0) {
    std::vector<BYTE> locked(nHandles, 0);
    GetLockedHandles(locked.data(), nullptr);
    POINT centre;
    const double a = GetRotationCentre(&centre);
    // The reverse case of DrawRotated: no transform is active here, so only objects with a stored
    // rotation still need their handles turned.
    const double dTurn = StoresRotation() ? a : 0.0;
    CRect rc;
    GetRect(rc);
    Gdiplus::SolidBrush brush{Gdiplus::Color(HANDLE_MARK_COLOR)};
    for (int i = 0; i < nHandles; ++i) {
      if (locked[i]) continue;
      const POINT p = RotatePoint(handles[i].x + rc.left, handles[i].y + rc.top, centre.x, centre.y, dTurn);
      const CPoint d = DocToCanvasPoint(p.x, p.y);
      // The square keeps its pixel size at every zoom: a handle at (100, 60) fills 96 to 104
      // across and 56 to 64 down.
      pGraphics->FillRectangle(&brush, d.x - 4, d.y - 4, 8, 8);
    }
  }

  if (g_bHotJoin && pMulti == nullptr && pSelected == this) {
    CFigureGroupServices* pFigure = GetFigureServices(GetComboObject());
    if (pFigure != nullptr && pFigure->GetHotJoinCount() > 0) {
      std::vector<POINT> keys(GEOMETRY_MAX_POINTS);
      std::vector<int> kinds(GEOMETRY_MAX_POINTS, -1);
      // Index -1 asks for all key points at once, hence the full-size buffers.
      const int nKeys = std::min(GetAnchorPoint(keys.data(), -1, kinds.data(), nullptr), (int)GEOMETRY_MAX_POINTS);
      CRect rc;
      GetRect(rc);
      Gdiplus::Pen pen(Gdiplus::Color(HOT_JOIN_MARK_COLOR), 3.0f);
      for (int k = 0; k < nKeys; ++k) {
        bool bJoined = false;
        // A join read from a file that still lacks its members has null objects and so matches
        // nothing.
        for (int j = 0; j < pFigure->GetHotJoinCount() && !bJoined; ++j) {
          const CHotJoin& join = pFigure->GetHotJoin(j);
          bJoined = (join.m_pFirst == this && join.m_nFirstIndex == k) ||
                    (join.m_pSecond == this && join.m_nSecondIndex == k);
        }
        if (!bJoined) continue;
        const CPoint d = DocToCanvasPoint(keys[k].x + rc.left, keys[k].y + rc.top);
        pGraphics->DrawLine(&pen, d.x - 4, d.y - 4, d.x + 4, d.y + 4);
        pGraphics->DrawLine(&pen, d.x + 4, d.y - 4, d.x - 4, d.y + 4);
      }
    }
  }
}

// Takes centre and angle from the process-wide drag state, not from the object, so both must be
// set beforehand. At angle 0 the arm points right, at kPi / 2 straight up.
void CGeometryObject::DrawRotateHandle(Gdiplus::Graphics* pGraphics) {
  if (pGraphics == nullptr) return;
  const CPoint c = DocToCanvasPoint(g_ptRotateCentre.x, g_ptRotateCentre.y);
  CTransformKeeper keep(pGraphics);
  pGraphics->TranslateTransform((Gdiplus::REAL)c.x, (Gdiplus::REAL)c.y);
  pGraphics->RotateTransform((Gdiplus::REAL)-ToDegrees(g_dRotateAngle));
  Gdiplus::Pen pen(Gdiplus::Color(ROTATE_HANDLE_COLOR), 1.0f);
  pGraphics->DrawEllipse(&pen, -5, -5, 10, 10);
  pGraphics->DrawLine(&pen, 5, 0, 50, 0);
  const Gdiplus::Point tip[3] = {Gdiplus::Point(50, 0), Gdiplus::Point(40, 2), Gdiplus::Point(40, -2)};
  Gdiplus::SolidBrush brush{Gdiplus::Color(ROTATE_HANDLE_COLOR)};
  pGraphics->FillPolygon(&brush, tip, 3);
}

// Expects an upright rectangle with its corners in order from the top left clockwise; point 2 is
// not read. Corners (10, 20), (110, 20), (110, 70), (10, 70) give 100 by 50.
void CGeometryObject::FillDeviceRect(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() == nullptr) return;
  pGraphics->FillRectangle(brush.Get(), (INT)pPoints[0].x, (INT)pPoints[0].y, (INT)(pPoints[1].x - pPoints[0].x),
                           (INT)(pPoints[3].y - pPoints[0].y));
}

void CGeometryObject::DrawDeviceRect(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  pGraphics->DrawRectangle(pen.Get(), (INT)pPoints[0].x, (INT)pPoints[0].y, (INT)(pPoints[1].x - pPoints[0].x),
                           (INT)(pPoints[3].y - pPoints[0].y));
}

// The tip lies at (x, y) and points up, down, left or right for directions 1 to 4; other values
// draw nothing. nSize is in 0.01 mm.
void CGeometryObject::DrawArrowTip(Gdiplus::Graphics* pGraphics, int x, int y, int nDirection, int nSize) {
  if (pGraphics == nullptr) return;
  const int s = ToPixels(nSize);
  // Half the base width, rounded down: a size of 7 pixels gives a base 6 pixels wide.
  const int e = s / 2;
  Gdiplus::Point pts[3];
  pts[0] = Gdiplus::Point(x, y);
  switch (nDirection) {
    case 1: pts[1] = Gdiplus::Point(x - e, y + s); pts[2] = Gdiplus::Point(x + e, y + s); break;
    case 2: pts[1] = Gdiplus::Point(x - e, y - s); pts[2] = Gdiplus::Point(x + e, y - s); break;
    case 3: pts[1] = Gdiplus::Point(x + s, y - e); pts[2] = Gdiplus::Point(x + s, y + e); break;
    case 4: pts[1] = Gdiplus::Point(x - s, y - e); pts[2] = Gdiplus::Point(x - s, y + e); break;
    default: return;
  }
  // The drag outline shows the bare contour only. Otherwise the tip is filled with the line
  // colour, not with the object's fill style.
  if (!g_bDragFeedback) {
    Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayLineColor())};
    pGraphics->FillPolygon(&brush, pts, 3);
  }
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawPolygon(pen.Get(), pts, 3);
}

// Tells whether a dependent pick line lies on edge i-j and has a pen to draw it. During a drag, or
// when the object or its figure is selected, the answer is FALSE, so the object keeps its whole
// outline.
BOOL CGeometryObject::IsEdgeDrawnByPickLine(int i, int j) const {
  if (g_bDragFeedback || IsSelectedOrMember()) return FALSE;
  for (int k = 0; k < m_links.m_arrDependents.GetSize(); ++k) {
    const CPickLineServices* pPick = dynamic_cast<const CPickLineServices*>(m_links.m_arrDependents[k]);
    if (pPick == nullptr) continue;
    int a = -1, b = -1;
    pPick->GetPickedEdge(a, b);
    // An edge has no direction: a pick of (3, 2) matches edge (2, 3).
    if (!((a == i && b == j) || (a == j && b == i))) continue;
    CStylePen pen(pPick->GetPickLineStyle(), FindHostEngine());
    // A pick line whose style yields no pen does not cover the edge; the search goes on with the
    // other dependents.
    if (pen.Get() != nullptr) return TRUE;
  }
  return FALSE;
}
