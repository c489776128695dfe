// The region fills of a figure: by the shapes a click lies in, and by a chain of lines and arcs.
#include "objects/constructions/regionfill.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/constructionframe.h"
#include "objects/shapes/arc.h"
#include "objects/shapes/line.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

// Rebuilds a fill area from the parents' geometry whenever it is drawn or hit tested, so the two
// always agree on its shape. One fill combines GDI regions, the other joins lines and arcs into a
// GDI+ path; each has a CreateFillShape that its HitTest and DrawFill both call. The region fill
// also depends on m_arrOutside, whose entries match the non-figure parents by position. The order
// of those parents must therefore not change without the flags changing too.
IMPLEMENT_DYNAMIC(CGeometryRegionFill, CGeometryObject)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Fill_Intersect, CGeometryRegionFill)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Path_Intersect, CGeometryRegionFill)

namespace {

constexpr DWORD kRegionFillNoLine = 5;
constexpr BYTE kRegionFillHatchKind = 3;
constexpr BYTE kRegionFillBackwardDiagonal = 3;
// Flags beyond this many are not read: no figure holds more shapes.
constexpr DWORD kMostRegionFillFlags = 1u << 20;

// A document rectangle in canvas pixels, through the object's engine when it has one.
CRect CanvasRect(const CGeometryObject* pObject, CRect rc) {
  const CDrawObject* pEngine = pObject->FindHostEngine();
  (pEngine != nullptr ? pEngine : pObject)->DocRectToCanvas(rc);
  // Region and rectangle code expects left <= right and top <= bottom, which the conversion need
  // not preserve.
  rc.NormalizeRect();
  return rc;
}

Gdiplus::PointF ToPointF(const DPOINT& p) { return Gdiplus::PointF((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y); }

}  // namespace

// ---- What both fills share ----

CGeometryRegionFill::CGeometryRegionFill() : CGeometryObject(0, 0, 0) {}

BOOL CGeometryRegionFill::IsBackgroundFill() const { return TRUE; }

int CGeometryRegionFill::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->SetSize(0);
  return 0;
}

CGeometryObject* CGeometryRegionFill::GetFigure() const {
  // The search runs from the end, where the figure normally stands, and so returns the last figure
  // if there are several.
  for (int i = GetParentCount() - 1; i >= 0; --i)
    if (IsFigureGroup(GetParent(i))) return GetParent(i);
  return nullptr;
}

CRect& CGeometryRegionFill::GetOutlineBounds(CRect& rc) const {
  // With parents A, B and the figure, this gives B's bounds; with no parent but figures, the
  // rectangle is empty.
  for (int i = GetParentCount() - 1; i >= 0; --i) {
    if (!IsFigureGroup(GetParent(i))) return GetParent(i)->GetOutlineBounds(rc);
  }
  rc.SetRect(0, 0, 0, 0);
  return rc;
}

std::vector<POINT> CGeometryRegionFill::DeviceOutline(const CGeometryObject* pShape) {
  std::vector<POINT> pts;
  if (pShape != nullptr && pShape->GetPointCount() == 0 && pShape->GetParentCount() > 0) pShape = pShape->GetParent(0);
  if (pShape == nullptr || pShape->m_pPoints == nullptr) return pts;
  CRect rc;
  pShape->GetRect(rc);
  // Every point the shape has: no buffer limits an outline's length.
  pts.reserve((size_t)pShape->GetPointCount());
  for (int i = 0; i < pShape->GetPointCount(); ++i) {
    const POINT& p = pShape->m_pPoints[i];
    pts.push_back(pShape->DocToCanvasPoint(ClampGeometryCoord((long long)rc.left + p.x),
                                           ClampGeometryCoord((long long)rc.top + p.y)));
  }
  return pts;
}

void CGeometryRegionFill::TakeFigureFrame() {
  // The styles come before the figure is looked up, so a fill without a figure still gets them but
  // keeps its own rectangle.
  m_LineStyle.m_nDash = kRegionFillNoLine;
  m_FillStyle.m_nKind = kRegionFillHatchKind;
  m_FillStyle.m_nHatch = kRegionFillBackwardDiagonal;
  const CGeometryObject* pFigure = GetFigure();
  if (pFigure == nullptr) return;
  CRect rc;
  pFigure->GetRect(rc);
  AnchorInParentFrame(this, pFigure, rc.left, rc.top);
  m_nWidth = rc.Width();
  m_nHeight = rc.Height();
}

void CGeometryRegionFill::Render(Gdiplus::Graphics* pGraphics) {
  // Nothing is filled while g_bDragFeedback is set.
  if (pGraphics != nullptr && !g_bDragFeedback) DrawFill(pGraphics);
}

void CGeometryRegionFill::Draw(Gdiplus::Graphics* pGraphics, const POINT*) { Render(pGraphics); }

// ---- By the shapes a click lies in ----

CDrawObject_Geometry_Fill_Intersect::CDrawObject_Geometry_Fill_Intersect() = default;

int CDrawObject_Geometry_Fill_Intersect::GetObjectType() const { return ObjectTypeId::Geometry_Fill_Intersect; }

void CDrawObject_Geometry_Fill_Intersect::CopyFrom(const CDrawObject* pSource) {
  CGeometryObject::CopyFrom(pSource);
  // The flags are copied only from a fill of the same kind; another source leaves them unchanged.
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Fill_Intersect*>(pSource)) m_arrOutside = p->m_arrOutside;
}

void CDrawObject_Geometry_Fill_Intersect::SortParentsIntoDrawingOrder() {
  // The parents are copied out first, because the list is emptied and refilled below. With parents
  // C, A and the figure, and a layer list of A, B, C, the new order is A, C, figure.
  std::vector<CGeometryObject*> shapes, others;
  for (int i = 0; i < GetParentCount(); ++i) (IsFigureGroup(GetParent(i)) ? others : shapes).push_back(GetParent(i));
  if (shapes.empty()) return;
  CDrawObject* pArea = shapes.front()->FindHostArea();
  CObArray* pList = nullptr;
  if (pArea != nullptr)
    pList = shapes.front()->GetLayoutMode() == LAYOUT_BEHIND ? pArea->GetBehindList() : pArea->GetFrontList();
  std::vector<CGeometryObject*> sorted;
  if (pList != nullptr) {
    for (int i = 0; i < pList->GetSize(); ++i) {
      auto it = std::find(shapes.begin(), shapes.end(), static_cast<CDrawObject*>(pList->GetAt(i)));
      if (it == shapes.end()) continue;
      sorted.push_back(*it);
      // A placed shape leaves the list, so what remains in shapes is what the layer list did not
      // hold; those follow in their former order.
      shapes.erase(it);
    }
  }
  sorted.insert(sorted.end(), shapes.begin(), shapes.end());
  sorted.insert(sorted.end(), others.begin(), others.end());
  while (GetParentCount() > 0) RemoveParent(GetParent(0));
  for (CGeometryObject* p : sorted) AppendParent(p);
}

void CDrawObject_Geometry_Fill_Intersect::Recompute() {
  // Sorting must come first, because the flags below are stored by position among the shapes.
  SortParentsIntoDrawingOrder();
  CRect rc;
  // The rectangle's corner still marks the click here; TakeFigureFrame replaces it with the
  // figure's, so the flags must be worked out before that call.
  GetRect(rc);
  m_arrOutside.clear();
  for (int i = 0; i < GetParentCount(); ++i) {
    CGeometryObject* p = GetParent(i);
    if (!IsFigureGroup(p)) m_arrOutside.push_back(p->IsOutsideOutline(rc.left, rc.top) ? 1 : 0);
  }
  TakeFigureFrame();
}

BOOL CDrawObject_Geometry_Fill_Intersect::CreateFillShape(CRgn& rgn) const {
  const CGeometryObject* pFigure = GetFigure();
  if (pFigure == nullptr) return FALSE;
  CRect rcFigure;
  pFigure->GetRect(rcFigure);
  const CRect rc = CanvasRect(pFigure, rcFigure);
  // A CRgn must hold no handle when a new region is created in it, so one left by the caller is
  // released first.
  rgn.DeleteObject();
  rgn.CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
  size_t k = 0;
  for (int i = 0; i < GetParentCount(); ++i) {
    CGeometryObject* p = GetParent(i);
    if (IsFigureGroup(p)) continue;
    // A shape with no stored flag counts as one the region lies inside. With flags 0 and 1 for A
    // and B, the result is the figure's rectangle within A and less B. The index k moves on only
    // for shapes, in step with how Recompute stored the flags.
    const BOOL bOutside = k < m_arrOutside.size() && m_arrOutside[k] != 0;
    ++k;
    const std::vector<POINT> pts = DeviceOutline(p);
    CRgn shape;
    const int nMode = p->CreateFillRegion(&shape, pts.empty() ? nullptr : pts.data(), bOutside);
    // A shape that gives no region has no inside.
    if (shape.GetSafeHandle() == nullptr) shape.CreateRectRgn(0, 0, 0, 0);
    // CreateFillRegion supplies the combine mode as well as the shape. Intersecting or subtracting
    // cannot bring back an empty region, so the loop can stop there.
    const int nResult = rgn.CombineRgn(&rgn, &shape, nMode);
    if (nResult == ERROR || nResult == NULLREGION) break;
  }
  return TRUE;
}

BOOL CDrawObject_Geometry_Fill_Intersect::HitTest(int x, int y) const {
  CRgn rgn;
  return CreateFillShape(rgn) && rgn.PtInRegion(x, y);
}

void CDrawObject_Geometry_Fill_Intersect::DrawFill(Gdiplus::Graphics* pGraphics) {
  CRgn rgn;
  if (!CreateFillShape(rgn) || rgn.GetSafeHandle() == nullptr) return;
  const HRGN hRgn = (HRGN)rgn.GetSafeHandle();
  CStyleBrush brush(m_FillStyle);
  // The GDI+ fill comes before GetHDC, because the Graphics object must not be used again until
  // ReleaseHDC.
  if (brush.Get() != nullptr) FillRegion(pGraphics, brush.Get(), hRgn);
  // The frame, one pixel wide, whatever the line style says.
  const DWORD c = GetDisplayLineColor();
  if (HDC hdc = pGraphics->GetHDC()) {
    // The colour keeps red in its high byte, whereas a COLORREF keeps it in the low one, so the
    // bytes are reordered: 0xFF8000 becomes RGB(255, 128, 0).
    HBRUSH hFrame = CreateSolidBrush(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    FrameRgn(hdc, hRgn, hFrame, 1, 1);
    DeleteObject(hFrame);
    pGraphics->ReleaseHDC(hdc);
  }
}

int CDrawObject_Geometry_Fill_Intersect::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != FILL_INTERSECT_CHUNK) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  const DWORD n = CChunkReader::ReadU32(pFile);
  // The count is checked against the chunk before anything is made for it.
  if (n > kMostRegionFillFlags || n > CChunkReader::GetRemaining(pFile)) {
    // A count that fails the check leaves the flags as they were and marks the document as holding
    // unknown content; returning 1 still reports the chunk as handled.
    g_bUnknownContent = 1;
    return 1;
  }
  const size_t nOld = m_arrOutside.size();
  m_arrOutside.resize(nOld + n);
  if (n > 0) CChunkReader::ReadBytes(pFile, m_arrOutside.data() + nOld, (UINT)n);
  return 1;
}

void CDrawObject_Geometry_Fill_Intersect::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  CChunkWriter chunk;
  // The length must equal what is written below: 4 bytes for the count and one per flag, so 7 for
  // three shapes.
  chunk.BeginChunk(pFile, FILL_INTERSECT_CHUNK, 4 + (DWORD)m_arrOutside.size());
  CChunkWriter::WriteU32(pFile, (DWORD)m_arrOutside.size());
  if (!m_arrOutside.empty()) CChunkWriter::WriteBytes(pFile, m_arrOutside.data(), (UINT)m_arrOutside.size());
}

// ---- By a chain of lines and arcs ----

CDrawObject_Geometry_Path_Intersect::CDrawObject_Geometry_Path_Intersect() = default;

int CDrawObject_Geometry_Path_Intersect::GetObjectType() const { return ObjectTypeId::Geometry_Path_Intersect; }

void CDrawObject_Geometry_Path_Intersect::Recompute() { TakeFigureFrame(); }

BOOL CDrawObject_Geometry_Path_Intersect::CreateFillShape(Gdiplus::GraphicsPath& path) const {
  // Reset also returns the path to the alternate fill mode, so a chain that crosses itself can
  // leave unfilled parts.
  path.Reset();
  // The lines and arcs in parent order: two ends and, for an arc, the point it passes.
  struct Piece {
    DPOINT a, b, m;
    bool bArc;
  };
  std::vector<Piece> pieces;
  for (int i = 0; i < GetParentCount(); ++i) {
    const CGeometryObject* p = GetParent(i);
    const bool bArc = dynamic_cast<const CDrawObject_Basic_Arc*>(p) != nullptr;
    if (!bArc && dynamic_cast<const CDrawObject_Basic_Line*>(p) == nullptr) continue;
    const std::vector<POINT> pts = DeviceOutline(p);
    // A piece with too few points is left out, and the chain joins its neighbours directly. An arc
    // needs its third point to tell which way it bends.
    if (pts.size() < (bArc ? 3u : 2u)) continue;
    auto d = [&](size_t k) { return DPOINT{(double)pts[k].x, (double)pts[k].y}; };
    // For a line, m merely repeats the first end and is not used.
    pieces.push_back(Piece{d(0), d(1), bArc ? d(2) : d(0), bArc});
  }
  if (pieces.empty()) return FALSE;
  auto dist = [](const DPOINT& p, const DPOINT& q) { return DistanceF(p.x, p.y, q.x, q.y); };
  // The first piece runs towards the second: its end nearer to the second's ends comes last.
  if (pieces.size() > 1) {
    // If the first piece runs from (0,0) to (10,0) and the next from (0,0) to (0,10), da is 0 and
    // db is 10, so the first is reversed and ends at (0,0).
    const Piece& next = pieces[1];
    const double da = std::min(dist(pieces[0].a, next.a), dist(pieces[0].a, next.b));
    const double db = std::min(dist(pieces[0].b, next.a), dist(pieces[0].b, next.b));
    if (da < db) std::swap(pieces[0].a, pieces[0].b);
  }
  // Taken after the possible swap, since the closing line returns to this end.
  const DPOINT start = pieces[0].a;
  DPOINT last = start;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Piece& piece = pieces[i];
    // The chain runs on: the end nearer to where the previous piece stopped comes first.
    if (i > 0 && dist(piece.b, last) < dist(piece.a, last)) std::swap(piece.a, piece.b);
    const DPOINT &a = piece.a, &b = piece.b, &m = piece.m;
    // A straight line bridges any gap between two pieces, so ends that do not quite meet still
    // give one outline.
    if (i > 0) path.AddLine(ToPointF(last), ToPointF(a));
    DPOINT c{0, 0};
    double r = 0;
    if (piece.bArc) CalcArcThroughPoints(a, b, m, &c, &r);
    if (!piece.bArc) {
      path.AddLine(ToPointF(a), ToPointF(b));
    } else if (!(r > 0) || !std::isfinite(r)) {
      // Three points in a line: the two segments through the middle point.
      path.AddLine(ToPointF(a), ToPointF(m));
      path.AddLine(ToPointF(m), ToPointF(b));
    } else {
      // Angles as the drawing library counts them (clockwise on screen, degrees); of the two
      // ways from a to b the one that passes the third point.
      auto angle = [&](const DPOINT& q) { return std::atan2(q.y - c.y, q.x - c.x) * 180.0 / kPi; };
      // Brings an angle into 0 to 360; the second fmod is needed because the first keeps the sign:
      // -90 becomes 270.
      auto turn = [](double d) { return std::fmod(std::fmod(d, 360.0) + 360.0, 360.0); };
      const double a0 = angle(a);
      const double dToEnd = turn(angle(b) - a0), dToMiddle = turn(angle(m) - a0);
      // With a at 0 degrees and b at 90, a third point at 45 gives a sweep of 90; one at 180 lies
      // beyond b, so the sweep is 90 - 360 = -270, the other way round.
      const double dSweep = dToMiddle <= dToEnd ? dToEnd : dToEnd - 360.0;
      path.AddArc((Gdiplus::REAL)(c.x - r), (Gdiplus::REAL)(c.y - r), (Gdiplus::REAL)(2 * r), (Gdiplus::REAL)(2 * r),
                  (Gdiplus::REAL)a0, (Gdiplus::REAL)dSweep);
    }
    last = b;
  }
  path.AddLine(ToPointF(last), ToPointF(start));
  path.CloseFigure();
  return TRUE;
}

BOOL CDrawObject_Geometry_Path_Intersect::HitTest(int x, int y) const {
  Gdiplus::GraphicsPath path;
  // The path is in canvas pixels, so x and y must be too.
  return CreateFillShape(path) && path.IsVisible(x, y);
}

void CDrawObject_Geometry_Path_Intersect::DrawFill(Gdiplus::Graphics* pGraphics) {
  Gdiplus::GraphicsPath path;
  if (!CreateFillShape(path)) return;
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) pGraphics->FillPath(brush.Get(), &path);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawPath(pen.Get(), &path);
}
