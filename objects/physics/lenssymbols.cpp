/*
 * Draws two kinds of schematic arrow symbols: a plain two-point line with a head at each end, and
 * a framed one whose point 4 sets where the symbol and a separately styled axis cross. In each
 * pair the second class derives from the first and passes the other flag to the shared DrawSymbol,
 * which turns the heads round. The framed pair's extra style, m_AxisLine, has to go through
 * CopyFrom, the property pages and chunk 2320 alike. Point 4 is set by the constructor and
 * demanded by Load, so drawing and dragging can index it.
 */
#include "objects/physics/lenssymbols.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Convex_Notation, CDrawObject_Basic_PureLine_NoHotJoin)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Concave_Notation, CDrawObject_Physics_Optics_Convex_Notation)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Convex_Mirror_Notation, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Optics_Concave_Mirror_Notation,
                    CDrawObject_Physics_Optics_Convex_Mirror_Notation)

namespace {

// These are positions in the arrays of GetPropertyPages, where CPropertyLine stands twice, so the
// position alone tells the two line styles apart. Reorder the arrays and these values together.
enum : int { AXIS_PAGE_LINE = 0, AXIS_PAGE_AXIS = 1, AXIS_PAGE_ROTATE = 2 };
enum : UINT { IDS_LENS_PAGE_WALL = 9886, IDS_LENS_PAGE_AXIS = 9900, IDS_LENS_PAGE_ROTATE = 9803 };
// The axis point keeps this far (0.01 mm) inside the frame.
constexpr int kLensAxisInset = 120;
// The custom dash of the axis.
constexpr DWORD kLensAxisDash = 0x32000000;

tagLineStyle DefaultAxisLine() {
  tagLineStyle s;
  s.m_nDash = kLensAxisDash;
  return s;
}

// The middle point is the tip. One DrawLines call lets the pen join both strokes there, where two
// separate lines would end in caps.
void Polyline3(Gdiplus::Graphics* g, Gdiplus::Pen* pen, float x1, float y1, float x2, float y2, float x3, float y3) {
  const Gdiplus::PointF p[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  g->DrawLines(pen, p, 3);
}

}  // namespace

// ---- The schematic symbols ----

CDrawObject_Physics_Optics_Convex_Notation::CDrawObject_Physics_Optics_Convex_Notation()
    : CDrawObject_Basic_PureLine_NoHotJoin(2, 0, 3000) {}

int CDrawObject_Physics_Optics_Convex_Notation::GetObjectType() const {
  return ObjectTypeId::Physics_Optics_Convex_Notation;
}

void CDrawObject_Physics_Optics_Convex_Notation::Draw(Gdiplus::Graphics* g, const POINT* d) { DrawSymbol(g, d, FALSE); }

void CDrawObject_Physics_Optics_Convex_Notation::DrawSymbol(Gdiplus::Graphics* g, const POINT* d, BOOL bInwards) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  g->DrawLine(pen.Get(), d[0].x, d[0].y, d[1].x, d[1].y);
  const float a = (float)ToPixels(150), L = (float)Distance(d[0].x, d[0].y, d[1].x, d[1].y);
  // From here x runs along the line, from d[0] at 0 to d[1] at L, so the heads need no angle
  // arithmetic. The shaft uses canvas coordinates and has to be drawn before this.
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  // Outward heads lie back over the line, from x = a to the tip at 0. Inward heads start beyond
  // the ends, at -a and L + a, so that symbol reaches past both end points.
  if (!bInwards) {
    Polyline3(g, pen.Get(), a, a, 0, 0, a, -a);
    Polyline3(g, pen.Get(), L - a, a, L, 0, L - a, -a);
  } else {
    Polyline3(g, pen.Get(), -a, -a, 0, 0, -a, a);
    Polyline3(g, pen.Get(), L + a, -a, L, 0, L + a, a);
  }
}

CDrawObject_Physics_Optics_Concave_Notation::CDrawObject_Physics_Optics_Concave_Notation() = default;

int CDrawObject_Physics_Optics_Concave_Notation::GetObjectType() const {
  return ObjectTypeId::Physics_Optics_Concave_Notation;
}

void CDrawObject_Physics_Optics_Concave_Notation::Draw(Gdiplus::Graphics* g, const POINT* d) { DrawSymbol(g, d, TRUE); }

// ---- The symbols with an axis ----

CDrawObject_Physics_Optics_Convex_Mirror_Notation::CDrawObject_Physics_Optics_Convex_Mirror_Notation()
    : CDrawObject_Basic_RectShapeObject(5, 500, 1500), m_AxisLine(DefaultAxisLine()) {
  m_pPoints[4] = m_pWorkPoints[4] = POINT{250, 750};
}

int CDrawObject_Physics_Optics_Convex_Mirror_Notation::GetObjectType() const {
  return ObjectTypeId::Physics_Optics_Convex_Mirror_Notation;
}

void CDrawObject_Physics_Optics_Convex_Mirror_Notation::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  // A source of another class leaves the axis style unchanged. The concave symbol passes this cast
  // too, being derived from this class.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Optics_Convex_Mirror_Notation*>(pSource))
    m_AxisLine = p->m_AxisLine;
}

int CDrawObject_Physics_Optics_Convex_Mirror_Notation::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyLine", "CPropertyRotate"};
  static const UINT kIds[] = {IDS_LENS_PAGE_WALL, IDS_LENS_PAGE_AXIS, IDS_LENS_PAGE_ROTATE};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 3);
}

int CDrawObject_Physics_Optics_Convex_Mirror_Notation::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != LENS_AXIS_CHUNK) return 0;
  m_AxisLine.Read(pFile);
  return 1;
}

void CDrawObject_Physics_Optics_Convex_Mirror_Notation::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, LENS_AXIS_CHUNK, 0);
  m_AxisLine.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Physics_Optics_Convex_Mirror_Notation::Load(CFile* pFile) {
  CDrawObject_Basic_RectShapeObject::Load(pFile);
  // Index 4 is used without a further look at the file, so a body with just the four corners is
  // refused here.
  if (m_nPointCount < 5) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Optics_Convex_Mirror_Notation::Draw(Gdiplus::Graphics* g, const POINT* d) {
  DrawSymbol(g, d, FALSE);
}

void CDrawObject_Physics_Optics_Convex_Mirror_Notation::DrawSymbol(Gdiplus::Graphics* g, const POINT* d,
                                                                   BOOL bConcave) {
  if (g == nullptr || d == nullptr || m_nPointCount < 5) return;
  // The head spreads as far to each side as the inset MoveHandle keeps: with the axis point 120
  // inside the frame, the head just reaches the frame's side.
  const float a = (float)ToPixels(kLensAxisInset);
  const float x = (float)d[4].x, top = (float)d[0].y, bottom = (float)d[3].y;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) {
    // Both forms stay between top and bottom. Outward tips sit on the frame's edges; for inward
    // heads the shaft is cut by a at each end and the tips sit on the cuts.
    if (!bConcave) {
      g->DrawLine(pen.Get(), x, top, x, bottom);
      Polyline3(g, pen.Get(), x - a, top + a, x, top, x + a, top + a);
      Polyline3(g, pen.Get(), x - a, bottom - a, x, bottom, x + a, bottom - a);
    } else {
      g->DrawLine(pen.Get(), x, top + a, x, bottom - a);
      Polyline3(g, pen.Get(), x - a, top, x, top + a, x + a, top);
      Polyline3(g, pen.Get(), x - a, bottom, x, bottom - a, x + a, bottom);
    }
  }
  CStylePen axis(m_AxisLine, FindHostEngine());
  if (axis.Get() != nullptr) g->DrawLine(axis.Get(), d[0].x, d[4].y, d[1].x, d[4].y);
}

void CDrawObject_Physics_Optics_Convex_Mirror_Notation::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == AXIS_PAGE_LINE) MechanicsLineToPage(m_LineStyle, pPage);
  if (nPageType == AXIS_PAGE_AXIS) MechanicsLineToPage(m_AxisLine, pPage);
  // The base class knows this page as PROPERTY_PAGE_ROTATE, not by its position here.
  if (nPageType == AXIS_PAGE_ROTATE) CDrawObject_Basic_RectShapeObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
}

int CDrawObject_Physics_Optics_Convex_Mirror_Notation::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == AXIS_PAGE_LINE) MechanicsLineFromPage(&m_LineStyle, pPage);
  if (nPageType == AXIS_PAGE_AXIS) MechanicsLineFromPage(&m_AxisLine, pPage);
  if (nPageType == AXIS_PAGE_ROTATE) CDrawObject_Basic_RectShapeObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  return 1;
}

void CDrawObject_Physics_Optics_Convex_Mirror_Notation::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 5) return;
  POINT* w = m_pWorkPoints;
  if (drag.m_nHandle == 4) {
    LONG x = PhysicsCoord((double)w[4].x + dx), y = PhysicsCoord((double)w[4].y + dy);
    // The right and lower limits are applied last and win in a small frame: at width 200 the
    // limits are 120 and 80, and x becomes 80.
    x = std::max<LONG>(x, w[0].x + kLensAxisInset);
    y = std::max<LONG>(y, w[0].y + kLensAxisInset);
    x = std::min<LONG>(x, w[1].x - kLensAxisInset);
    y = std::min<LONG>(y, w[3].y - kLensAxisInset);
    w[4] = POINT{x, y};
    return;
  }
  const POINT old0 = w[0];
  const double width = (double)w[1].x - w[0].x, height = (double)w[3].y - w[0].y;
  // The fractions are taken before the base class moves the corners. A point 250 into a width of
  // 500 gives fx = 0.5, and a frame stretched to 800 puts it at 400. A frame without width or
  // height has no fraction, so the middle is used.
  const double fx = width != 0 ? (w[4].x - old0.x) / width : 0.5, fy = height != 0 ? (w[4].y - old0.y) / height : 0.5;
  CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
  w[4] = PhysicsPoint(w[0].x + fx * ((double)w[1].x - w[0].x), w[0].y + fy * ((double)w[3].y - w[0].y));
}

CDrawObject_Physics_Optics_Concave_Mirror_Notation::CDrawObject_Physics_Optics_Concave_Mirror_Notation() = default;

int CDrawObject_Physics_Optics_Concave_Mirror_Notation::GetObjectType() const {
  return ObjectTypeId::Physics_Optics_Concave_Mirror_Notation;
}

void CDrawObject_Physics_Optics_Concave_Mirror_Notation::Draw(Gdiplus::Graphics* g, const POINT* d) {
  DrawSymbol(g, d, TRUE);
}
