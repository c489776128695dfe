/*
 * Stores a cone as four points and draws, hit-tests and edits it: P0 is the apex, P1 and P2 end
 * the base line, and P3 ends the vertical half axis of the ellipse that shows the base. The
 * geometry helpers expect upright points with a horizontal base line; HitTest gets such points
 * from CUprightCanvas, and MoveHandle edits them inside DragUpright. SilhouettePoints works out
 * where the slants touch the ellipse, for both Draw and HitTest. Style lists built on demand serve
 * the file chunk and the property pages.
 */
#include "objects/solids/cone.h"

#include <algorithm>
#include <cmath>

#include "model/geomath.h"
#include "objects/solids/roundsolid.h"
#include "objects/solids/solidprojection.h"
#include "objects/solids/solidstroker.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Solid_Cone, CDrawObject_Basic_PureTriangle)

namespace {

constexpr int kConeWidth = 3000;
constexpr int kConeHeight = 4000;

}  // namespace

CDrawObject_Geometry_Solid_Cone::CDrawObject_Geometry_Solid_Cone()
    : CDrawObject_Basic_PureTriangle(CONE_POINT_COUNT, kConeWidth, kConeHeight + kConeWidth / 4),
      m_HiddenLine(MakeHiddenLineStyle()) {
  // The ellipse reaches w / 4 below the base line, so the height passed to the base class is 4750
  // and P3 is (1500, 4750).
  const int w = kConeWidth, h = kConeHeight;
  const POINT pts[CONE_POINT_COUNT] = {{w / 2, 0}, {0, h}, {w, h}, {w / 2, h + w / 4}};
  for (int i = 0; i < CONE_POINT_COUNT; ++i) m_pPoints[i] = m_pWorkPoints[i] = pts[i];
}

int CDrawObject_Geometry_Solid_Cone::GetObjectType() const { return SOLID_TYPE_CONE; }
BOOL CDrawObject_Geometry_Solid_Cone::StoresRotation() const { return FALSE; }
BOOL CDrawObject_Geometry_Solid_Cone::IsClosedShape() const { return TRUE; }
int CDrawObject_Geometry_Solid_Cone::GetOutlinePointCount() const { return 1; }

void CDrawObject_Geometry_Solid_Cone::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureTriangle::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Cone*>(pSource);
  if (p == nullptr) return;
  m_HiddenLine = p->m_HiddenLine;
  m_BottomFill = p->m_BottomFill;
}

// ---- Geometry ----

POINT CDrawObject_Geometry_Solid_Cone::BaseCentre(const POINT* p) {
  return POINT{(LONG)(((long long)p[1].x + p[2].x) / 2), p[1].y};
}
double CDrawObject_Geometry_Solid_Cone::BaseRadius(const POINT* p) { return std::fabs((double)p[2].x - p[1].x) / 2; }
LONG CDrawObject_Geometry_Solid_Cone::EllipseHeight(const POINT* p) {
  return ClampGeometryCoord((long long)p[3].y - p[1].y);
}
LONG CDrawObject_Geometry_Solid_Cone::Height(const POINT* p) { return ClampGeometryCoord((long long)p[1].y - p[0].y); }

BOOL CDrawObject_Geometry_Solid_Cone::SilhouettePoints(const POINT* p, POINT* pLeft, POINT* pRight) {
  // Tangents from the apex touch the ellipse b * b / |h| away from the base line: with a = 1500, b
  // = 750 and h = -4000 that is about 140 above it. An apex no farther from the base line than b
  // has no such pair, so FALSE is returned and both outputs stay as they were.
  const double a = BaseRadius(p), b = std::fabs((double)p[1].y - p[3].y), h = (double)p[0].y - p[1].y;
  POINT t;
  if (b == 0 || !(b < std::fabs(h)) || !EllipseTangentPoint(a, b, h, &t)) return FALSE;
  // The touching points lie on the apex's side of the base line; an apex below the base
  // swaps left and right.
  const LONG x = p[1].y < p[0].y ? -std::abs(t.x) : std::abs(t.x);
  if (pLeft != nullptr)
    *pLeft = POINT{ClampGeometryCoord((long long)p[3].x - x), ClampGeometryCoord((long long)p[1].y + t.y)};
  if (pRight != nullptr)
    *pRight = POINT{ClampGeometryCoord((long long)p[3].x + x), ClampGeometryCoord((long long)p[1].y + t.y)};
  return TRUE;
}

// The fourth point handed out is the middle of the base, not P3. A negative nIndex copies the
// whole set, so pDest needs room for it; an index past the end copies nothing.
int CDrawObject_Geometry_Solid_Cone::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pKind != nullptr) *pKind = -1;
  if (m_nPointCount < CONE_POINT_COUNT) return CDrawObject_Basic_PureTriangle::GetPoints(pDest, nIndex, pKind, pSource);
  if (pDest != nullptr && pFrom != nullptr) {
    const POINT v[CONE_POINT_COUNT] = {pFrom[0], pFrom[1], pFrom[2], BaseCentre(pFrom)};
    if (nIndex < 0)
      std::copy(v, v + CONE_POINT_COUNT, pDest);
    else if (nIndex < CONE_POINT_COUNT)
      *pDest = v[nIndex];
  }
  return CONE_POINT_COUNT;
}

// Unlike GetPoints this gives the stored P3, since handle 3 drags the height of the ellipse.
int CDrawObject_Geometry_Solid_Cone::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = m_pPoints != nullptr ? std::min<int>(m_nPointCount, CONE_POINT_COUNT) : 0;
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

void CDrawObject_Geometry_Solid_Cone::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < CONE_POINT_COUNT) return;
  const int h = drag.m_nHandle;
  if (h < 0 || h > 3) return;
  POINT* w = m_pWorkPoints;
  const double a = AngleOfLine(w[1].x, w[1].y, w[2].x, w[2].y);
  // The rules below treat P1P2 as horizontal; the angle of the base is passed along so that a
  // turned cone can use them too.
  DragUpright(w, CONE_POINT_COUNT, a, dx, dy, [h](POINT* q, int sx, int sy) {
    const POINT old1 = q[1], old2 = q[2], old3 = q[3];
    auto add = [](LONG v, long long d) { return ClampGeometryCoord((long long)v + d); };
    if (h == 0) {
      q[0].y = add(q[0].y, sy);
      return;
    }
    if (h == 3) {
      const LONG half = (LONG)(((long long)q[2].x - q[1].x) / 2);
      // Keeps the ellipse no taller than a circle: a base from 0 to 3000 at y = 4000 holds P3.y
      // within 2500 to 5500. The absolute values keep lo <= hi, which std::clamp requires.
      const LONG lo = add(q[1].y, -(long long)std::abs(half)), hi = add(q[1].y, std::abs(half));
      q[3].y = std::clamp(add(q[3].y, sy), lo, hi);
      return;
    }
    if (h == 1) {
      q[1].x = add(q[1].x, sx);
      // P2 mirrors the move of P1, so the middle of the base does not shift. When P1 comes too
      // close to the apex's x, both ends snap to the least half width beside it and cannot cross.
      if (q[1].x > q[0].x - CONE_MIN_HALF_BASE) {
        q[1].x = add(q[0].x, -CONE_MIN_HALF_BASE);
        q[2].x = add(q[0].x, CONE_MIN_HALF_BASE);
      } else {
        q[2].x = add(q[2].x, -(long long)sx);
      }
    } else {
      q[2].x = add(q[2].x, sx);
      if (q[2].x < q[0].x + CONE_MIN_HALF_BASE) {
        q[2].x = add(q[0].x, CONE_MIN_HALF_BASE);
        q[1].x = add(q[0].x, -CONE_MIN_HALF_BASE);
      } else {
        q[1].x = add(q[1].x, -(long long)sx);
      }
    }
    // The ellipse keeps its proportion to the base; a base that had no width keeps its tilt.
    q[3].x = (LONG)(((long long)q[1].x + q[2].x) / 2);
    const double w0 = (double)old2.x - old1.x;
    // A base widened from 3000 to 4500 takes P3 from 750 to 1125 below the base line.
    if (w0 != 0) q[3].y = TruncCoord(q[1].y + std::trunc(((double)q[2].x - q[1].x) / w0 * ((double)old3.y - old1.y)));
  });
}

double CDrawObject_Geometry_Solid_Cone::GetRotationCentre(POINT* pCentre) const {
  if (m_nPointCount < CONE_POINT_COUNT) return CGeometryObject::GetRotationCentre(pCentre);
  const POINT* p = g_bDragFeedback ? m_pWorkPoints : m_pPoints;
  if (pCentre != nullptr) {
    // During drag feedback the centre is the shared g_ptRotateCentre, not one worked out from the
    // moving points.
    if (g_bDragFeedback || m_pPoints == nullptr) {
      *pCentre = g_ptRotateCentre;
    } else {
      CRect rc;
      GetRect(rc);
      // P3 is left out, so the height of the ellipse has no effect on the centre; the default cone
      // gives (1500, 2666) from the corner.
      const long long sx = (long long)m_pPoints[0].x + m_pPoints[1].x + m_pPoints[2].x;
      const long long sy = (long long)m_pPoints[0].y + m_pPoints[1].y + m_pPoints[2].y;
      *pCentre = POINT{ClampGeometryCoord(rc.left + sx / 3), ClampGeometryCoord(rc.top + sy / 3)};
    }
  }
  if (p == nullptr) return 0.0;
  return AngleOfLine(p[1].x, p[1].y, p[2].x, p[2].y);
}

BOOL CDrawObject_Geometry_Solid_Cone::FindNearestEdge(int x, int y, int* pIndexes) {
  if (pIndexes == nullptr) return TRUE;
  if (m_pPoints == nullptr || m_nPointCount < CONE_POINT_COUNT) return FALSE;
  CRect rc;
  GetRect(rc);
  const int px = x - rc.left, py = y - rc.top;
  const POINT* p = m_pPoints;
  const double d1 = DistanceToLine(px, py, p[0].x, p[0].y, p[1].x, p[1].y);
  const double d2 = DistanceToLine(px, py, p[0].x, p[0].y, p[2].x, p[2].y);
  pIndexes[0] = 0;
  // Only the two slants compete, not the base; equal distances pick the slant to P1.
  pIndexes[1] = d2 >= d1 ? 1 : 2;
  return TRUE;
}

CRect& CDrawObject_Geometry_Solid_Cone::GetOutlineBounds(CRect& rc) const {
  CDrawObject_Basic_PureTriangle::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < CONE_POINT_COUNT) return rc;
  const POINT* w = m_pWorkPoints;
  // The far end of the base ellipse's vertical axis: P3 mirrored through the base centre.
  const LONG fx = ClampGeometryCoord((long long)w[1].x + w[2].x - w[3].x);
  const LONG fy = ClampGeometryCoord((long long)w[1].y + w[2].y - w[3].y);
  for (const POINT& q : {w[0], w[1], w[2], w[3], POINT{fx, fy}}) WidenSolidBounds(rc, q);
  return rc;
}

BOOL CDrawObject_Geometry_Solid_Cone::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < CONE_POINT_COUNT) return FALSE;
  const CUprightCanvas u(*this, x, y);
  const POINT p[CONE_POINT_COUNT] = {u.At(0), u.At(1), u.At(2), u.At(3)};
  const double a = BaseRadius(p);
  const LONG b = std::abs(p[1].y - p[3].y);
  // The shape is the base ellipse plus the triangle from the apex to the touching points. Without
  // touching points the ellipse counts as the whole shape, so a miss there is final. A flat
  // ellipse or a base of no width leaves the plain triangle.
  if (a != 0 && b != 0) {
    if (u.InEllipse(SolidEllipseRect(((double)p[1].x + p[2].x) / 2, p[1].y, a, b))) return TRUE;
    POINT tl, tr;
    if (!SilhouettePoints(p, &tl, &tr)) return FALSE;
    const POINT tri[3] = {tl, p[0], tr};
    return u.InPolygon(tri, 3);
  }
  return u.InPolygon(p, 3);
}

void CDrawObject_Geometry_Solid_Cone::Draw(Gdiplus::Graphics* pGraphics, const POINT* p) {
  if (pGraphics == nullptr || p == nullptr || m_nPointCount < CONE_POINT_COUNT) return;
  CSolidStroker s(pGraphics, this, m_HiddenLine);
  const double a = BaseRadius(p);
  const LONG b = std::abs(p[1].y - p[3].y);
  if (a == 0) {
    s.Line(p[0], p[1], false);
    s.Line(p[1], p[3], false);
    return;
  }
  if (b == 0) {
    // The base seen edge-on: a triangle.
    s.Face(m_FillStyle, p, 3);
    s.Edge(0, 1, p[0], p[1], false);
    s.Edge(0, 2, p[0], p[2], false);
    s.Line(p[1], p[2], false);
    return;
  }
  const POINT c = {p[3].x, p[1].y};
  const Gdiplus::RectF e = SolidEllipseRect(((double)p[1].x + p[2].x) / 2, p[1].y, a, b);
  POINT tl, tr;
  if (!SilhouettePoints(p, &tl, &tr)) {
    // The apex within the ellipse's height: the ellipse and the two slants.
    s.FillEllipse(p[1].y < p[3].y ? m_FillStyle : m_BottomFill, e);
    s.Ellipse(e, false);
    // With P3 above the base line the base lies in front of the slants, so they are drawn as
    // hidden; feedback keeps them solid.
    const bool bHidden = !s.IsFeedback() && p[3].y < p[1].y;
    s.Edge(0, 1, p[0], p[1], bHidden);
    s.Edge(0, 2, p[0], p[2], bHidden);
    return;
  }
  // The base is filled first because the side path is painted over it and covers the part the side
  // hides.
  s.FillEllipse(m_BottomFill, e);
  const float alpha = SolidArcAngle(c, tl), beta = SolidArcAngle(c, tr);
  // The base faces the reader when the apex and P3 lie on the same side of the base line.
  const bool bSameSide = (p[0].y < p[1].y && p[3].y < p[1].y) || (p[1].y < p[0].y && p[1].y < p[3].y);
  // The arc runs from the right touching point to the left one, and the sign picks the way round.
  // With alpha = 185 and beta = 355, opposite sides give a sweep of 190 here and 170 for the other
  // arc; the same side gives -170 and -190. Either pair closes the ellipse.
  const float fFront = bSameSide ? alpha - beta : alpha - beta + 360.0f;
  Gdiplus::GraphicsPath path;
  path.AddLine((Gdiplus::REAL)tl.x, (Gdiplus::REAL)tl.y, (Gdiplus::REAL)p[0].x, (Gdiplus::REAL)p[0].y);
  path.AddLine((Gdiplus::REAL)p[0].x, (Gdiplus::REAL)p[0].y, (Gdiplus::REAL)tr.x, (Gdiplus::REAL)tr.y);
  AddSolidArc(path, e, beta, fFront);
  path.CloseFigure();
  s.FillPath(m_FillStyle, path);
  // The indexes name the edge from the apex to P1, though the line ends at the touching point.
  s.Edge(0, 1, tl, p[0], false);
  s.Edge(0, 2, p[0], tr, false);
  s.Arc(e, beta, fFront, false);
  s.Arc(e, alpha, bSameSide ? beta - alpha - 360.0f : beta - alpha, !bSameSide);
}

// ---- Styles ----

CSolidStyleList CDrawObject_Geometry_Solid_Cone::ChunkRecords() {
  // Saving and loading both go through this list, so its order is the order in the file; changing
  // it would misread existing documents.
  CSolidStyleList list;
  list.Line(&m_HiddenLine).Fill(&m_BottomFill);
  return list;
}

// Built anew for each request, with pointers to this object's own styles. The inherited
// m_FillStyle serves the sides.
CSolidStyleList CDrawObject_Geometry_Solid_Cone::Pages() {
  CSolidStyleList list;
  list.LinePage(IDS_PROPERTY_PAGE_LINE, &m_LineStyle)
      .LinePage(IDS_SOLID_PAGE_HIDDEN, &m_HiddenLine)
      .FillPage(IDS_SOLID_PAGE_SIDES, &m_FillStyle)
      .FillPage(IDS_SOLID_PAGE_BOTTOM, &m_BottomFill)
      .RotationPage();
  return list;
}

int CDrawObject_Geometry_Solid_Cone::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return Pages().GetPages(ppPages, pCaptionIds);
}
void CDrawObject_Geometry_Solid_Cone::GetPropertyData(int nPageType, void* pPage) {
  Pages().GetPageData(this, nPageType, pPage);
}
int CDrawObject_Geometry_Solid_Cone::SetPropertyData(int nPageType, void* pPage) {
  return Pages().SetPageData(this, nPageType, pPage);
}

void CDrawObject_Geometry_Solid_Cone::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureTriangle::SaveProperties(pFile);
  const_cast<CDrawObject_Geometry_Solid_Cone*>(this)->ChunkRecords().Save(pFile);
}

int CDrawObject_Geometry_Solid_Cone::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // Just the SOLID_CHUNK tag is read here; other tags go to the base class.
  if (nTag != SOLID_CHUNK) return CDrawObject_Basic_PureTriangle::LoadProperty(pFile, nTag, nLength);
  ChunkRecords().Load(pFile);
  return 1;
}
