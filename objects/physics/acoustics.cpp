/*
 * Draws and edits two acoustics figures: arcs spreading from a source dot, and a tuning fork built
 * as one closed curve. The wave rests on three points, the source and two arc ends equally far
 * from it. The constructor sets up that equality, MoveHandle restores it at each drag step, and
 * Draw, HitTest and GetOutlineBounds rely on it by measuring the radius to point 1 alone. Dragging
 * and bounds use the working points, while hit testing and the handles read the stored ones. The
 * fork has no state of its own and takes its whole outline from its frame.
 */
#include "objects/physics/acoustics.h"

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
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Acoustics_Sound_Wave, CDrawObject_Basic_PureTriangle)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Acoustics_Tuning_Fork, CDrawObject_Basic_RectShapeObject)

namespace {

// These numbers are positions in the arrays GetPropertyPages hands over, and GetPropertyData and
// SetPropertyData compare nPageType with them, so the pages and these values must be reordered
// together.
enum : int { WAVE_PAGE_LINE = 0, WAVE_PAGE_GAP = 1 };

// A stored spacing below half a millimetre is drawn at half a millimetre.
constexpr int kWaveMinSpacing = 50;
// At most this many arcs are drawn, the outermost ones, and no more than keep their radii
// together within the ink budget (pixels): a spacing of one pixel on a far radius would
// otherwise cost a stroke per pixel of it.
constexpr int kWaveMaxArcs = 4096;
// The budget of 1048576 pixels allows 1048 arcs at a radius of 1000 and 32 at the largest drawn
// radius, 32768.
constexpr double kWaveInkBudget = 1 << 20;
// A sound wave of a larger radius in pixels (several metres at 100 %) draws only its dot: no page
// shows its arcs, and dashed arcs of that size would take seconds.
constexpr double kWaveMaxRadius = 1 << 15;

}  // namespace

// ---- The sound wave ----

CDrawObject_Physics_Acoustics_Sound_Wave::CDrawObject_Physics_Acoustics_Sound_Wave()
    : CDrawObject_Basic_PureTriangle(3, 4000, 1000), m_nSpacing(SOUND_WAVE_SPACING), m_nDotRadius(SOUND_WAVE_DOT) {
  const int w = 4000, h = 1000;
  // The radius sqrt(2000 * 2000 + 1000 * 1000) = 2236.07 is cut to 2236 and raised by one, so the
  // frame is not lower than the arc's top. With d = 2237 the source lands at (2000, 2237) and the
  // ends at (0, 1237) and (4000, 1237).
  const int d = (int)std::sqrt((double)(w / 2) * (w / 2) + (double)h * h) + 1;
  m_pPoints[0] = POINT{w / 2, d};
  m_pPoints[1] = POINT{0, d - h};
  m_pPoints[2] = POINT{w, d - h};
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
  m_nHeight = d;
}

int CDrawObject_Physics_Acoustics_Sound_Wave::GetObjectType() const {
  return ObjectTypeId::Physics_Acoustics_Sound_Wave;
}

void CDrawObject_Physics_Acoustics_Sound_Wave::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureTriangle::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Acoustics_Sound_Wave*>(pSource)) {
    m_nSpacing = p->m_nSpacing;
    m_nDotRadius = p->m_nDotRadius;
  }
}

int CDrawObject_Physics_Acoustics_Sound_Wave::GetPoints(POINT*, int, int* pKind, const POINT*) {
  if (pKind != nullptr) *pKind = -1;
  return 0;
}

BOOL CDrawObject_Physics_Acoustics_Sound_Wave::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 3) return FALSE;
  CRect rc;
  GetRect(rc);
  const POINT* p = m_pPoints;
  const double r = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  // The stored points are relative to the object's rectangle, so its corner is added before the
  // conversion to canvas pixels, the space x and y are compared in.
  const CPoint c = DocToCanvasPoint(rc.left + p[0].x, rc.top + p[0].y);
  const double w = ToPixelsF(m_LineStyle.m_nWidth + r / 10);
  return DistanceF(c.x, c.y, x, y) <= ToPixelsF(r) + w / 2 + 2;
}

int CDrawObject_Physics_Acoustics_Sound_Wave::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyWaveGap"};
  static const UINT kIds[] = {9801, IDS_MECHANICS_PAGE_CUSTOM};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 2);
}

int CDrawObject_Physics_Acoustics_Sound_Wave::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // Returning before any read leaves the file position alone for a foreign tag. The two words have
  // to be read in the order SaveProperties writes them, spacing first.
  if (nTag != SOUND_WAVE_CHUNK) return 0;
  m_nSpacing = CChunkReader::ReadU16(pFile);
  m_nDotRadius = CChunkReader::ReadU16(pFile);
  return 1;
}

void CDrawObject_Physics_Acoustics_Sound_Wave::SaveProperties(CFile* pFile) const {
  // A wave loaded without the chunk keeps the constructor's values, so changing either default
  // also changes how files lacking the chunk are drawn.
  if (m_nSpacing == SOUND_WAVE_SPACING && m_nDotRadius == SOUND_WAVE_DOT) return;
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, SOUND_WAVE_CHUNK, 0);
  CChunkWriter::WriteU16(pFile, m_nSpacing);
  CChunkWriter::WriteU16(pFile, m_nDotRadius);
  chunk.EndChunk();
}

void CDrawObject_Physics_Acoustics_Sound_Wave::Load(CFile* pFile) {
  CDrawObject_Basic_PureTriangle::Load(pFile);
  // The drawing, the handles and the bounds all read the source and both ends.
  if (m_nPointCount < 3) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Acoustics_Sound_Wave::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 3) return;
  // A spacing under one pixel (a small zoom) is drawn one pixel apart.
  const int s = std::max(1, ToPixels(std::max<int>(m_nSpacing, kWaveMinSpacing)));
  const int r = ToPixels(m_nDotRadius);
  const double D = std::trunc(Distance(d[0].x, d[0].y, d[1].x, d[1].y));
  // AngleOfLine counts counter-clockwise with y up and GDI+ clockwise with y down, hence 360 minus
  // the angle. In the default sector the ends lie at 153.43 and 26.57 degrees, so a1 = 206.57 and
  // a2 = 333.43, and the arc runs clockwise from point 1 over the top to point 2.
  const float a1 = (float)(360.0 - AngleOfLine(d[0].x, d[0].y, d[1].x, d[1].y) * 180.0 / kPi);
  const float a2 = (float)(360.0 - AngleOfLine(d[0].x, d[0].y, d[2].x, d[2].y) * 180.0 / kPi);
  float sweep = a2 - a1;
  // An arc that passes the zero direction gives a negative difference: a1 = 300 and a2 = 20 make
  // -280, corrected to 80. Ends in the same direction give a whole circle.
  if (sweep <= 0) sweep += 360.0f;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr && D <= kWaveMaxRadius) {
    // The radii count up from the remainder r0, so that the last one is D itself and passes
    // through the ends: D = 100 and s = 30 give n = 3 and r0 = 10, hence 10, 40, 70 and 100.
    const double n = std::floor(D / s);  // arcs beyond the innermost
    const double most = std::min<double>(kWaveMaxArcs, std::max(1.0, std::floor(kWaveInkBudget / std::max(D, 1.0))));
    // Over the limit, the inner arcs are dropped. D = 5000 with s = 1 gives n = 5000 and most =
    // 209, so k runs from 4792 to 5000.
    const double first = std::max(0.0, n - (most - 1));
    const double r0 = std::fmod(D, (double)s);
    for (double k = first; k <= n; ++k) {
      const float q = (float)(r0 + k * s);
      g->DrawArc(pen.Get(), (float)d[0].x - q, (float)d[0].y - q, 2 * q, 2 * q, a1, sweep);
    }
  }
  // The dot stands outside the pen test, so it is still drawn when the line style yields no pen or
  // the radius is over the limit.
  Gdiplus::SolidBrush dot{Gdiplus::Color(GetDisplayLineColor())};
  g->FillEllipse(&dot, d[0].x - r, d[0].y - r, 2 * r, 2 * r);
}

void CDrawObject_Physics_Acoustics_Sound_Wave::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == WAVE_PAGE_LINE) MechanicsLineToPage(m_LineStyle, pPage);
  if (nPageType == WAVE_PAGE_GAP)
    if (CWaveGapPageRecord* p = PropertyPageRecord<CWaveGapPageRecord>(pPage)) p->m_dGap = m_nSpacing / 100.0;
}

int CDrawObject_Physics_Acoustics_Sound_Wave::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == WAVE_PAGE_LINE) MechanicsLineFromPage(&m_LineStyle, pPage);
  // A gap of 3 mm is stored as 300, and 700 mm stops at 65535. The finite test is needed because
  // clamp lets a NaN through, whose conversion to WORD is undefined; such input leaves the old
  // spacing.
  if (nPageType == WAVE_PAGE_GAP)
    if (CWaveGapPageRecord* p = PropertyPageRecord<CWaveGapPageRecord>(pPage))
      if (std::isfinite(p->m_dGap)) m_nSpacing = (WORD)std::clamp(std::round(p->m_dGap * 100.0), 0.0, 65535.0);
  return 1;
}

int CDrawObject_Physics_Acoustics_Sound_Wave::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < 3) return CDrawObject_Basic_PureTriangle::GetHandlePoints(pHandles);
  // A null pHandles still gets the count. Entry k must stay point k + 1, the mapping MoveHandle
  // applies to the handle number.
  if (pHandles != nullptr) {
    pHandles->SetSize(2);
    (*pHandles)[0] = CPoint(m_pPoints[1]);
    (*pHandles)[1] = CPoint(m_pPoints[2]);
  }
  return 2;
}

CRect& CDrawObject_Physics_Acoustics_Sound_Wave::GetOutlineBounds(CRect& rc) const {
  CGeometryObject::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return rc;
  const POINT* p = m_pWorkPoints;
  const LONG h = PhysicsCoord(std::trunc(Distance(p[0].x, p[0].y, p[1].x, p[1].y)) + 1);
  rc.SetRect(PhysicsCoord((double)p[0].x - h), PhysicsCoord((double)p[0].y - h), PhysicsCoord((double)p[0].x + h),
             PhysicsCoord((double)p[0].y + h));
  // The sector turns counter-clockwise (y up) from the direction of point 2 to that of point 1.
  const double from = AngleOfLine(p[0].x, p[0].y, p[2].x, p[2].y);
  // For the default wave, from is 26.57 and span 126.87 degrees. Up lies 63.43 past from, within
  // the span, so the top stays on the circle. Left lies 153.43 past it, outside, so that side
  // moves from -237 in to 0. Right and down are outside too, which leaves a rectangle from (0, 0)
  // to (4000, 2237).
  const double span = NormalizeAngle(AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y) - from, 1);
  auto reaches = [&](double dir) { return NormalizeAngle(dir - from, 1) <= span; };
  const LONG minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  const LONG minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  if (!reaches(kPi / 2)) rc.top = minY;
  if (!reaches(kPi)) rc.left = minX;
  if (!reaches(3 * kPi / 2)) rc.bottom = maxY;
  if (!reaches(0)) rc.right = maxX;
  return rc;
}

void CDrawObject_Physics_Acoustics_Sound_Wave::MoveHandle(CDragState& drag, int dx, int dy) {
  const int nHandle = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 3 || (nHandle != 0 && nHandle != 1)) return;
  POINT* w = m_pWorkPoints;
  POINT& moved = w[nHandle + 1];
  POINT& other = w[nHandle == 0 ? 2 : 1];
  moved = PhysicsPoint((double)moved.x + dx, (double)moved.y + dy);
  // The new radius is measured after the dragged end has moved, and the other end's direction is
  // read before that end is overwritten. With a new radius of 2000, an end straight to the right
  // of the source lands 2000 to its right.
  const double f = Distance(w[0].x, w[0].y, moved.x, moved.y);
  const double b = AngleOfLine(w[0].x, w[0].y, other.x, other.y);
  other = PhysicsPoint(w[0].x + std::trunc(std::cos(b) * f), w[0].y - std::trunc(std::sin(b) * f));
}

// ---- The tuning fork ----

CDrawObject_Physics_Acoustics_Tuning_Fork::CDrawObject_Physics_Acoustics_Tuning_Fork()
    : CDrawObject_Basic_RectShapeObject(4, 4000, 2000) {}

int CDrawObject_Physics_Acoustics_Tuning_Fork::GetObjectType() const {
  return ObjectTypeId::Physics_Acoustics_Tuning_Fork;
}

void CDrawObject_Physics_Acoustics_Tuning_Fork::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  const int x = d[0].x, y = d[0].y, W = d[1].x - d[0].x, H = d[3].y - d[0].y;
  if (W < 0 || H < 0) return;
  // In a frame 400 wide and 700 high at the origin, the prongs run straight from l = 28 to o =
  // 400, t = 435 pulls the gap's bottom into a curve, and the shoulders meet the stem at gy = 500.
  const int l = y + H / 25, o = y + (4 * H) / 7, t = o + H / 20, e = H / 7, v = o + (2 * e) / 3, gy = o + e;
  const int e2 = o + (3 * e) / 2, B = H / 20, a = y + H - (3 * B) / 2, bottom = y + H;
  // n is measured back from the right edge so that integer division keeps both prongs equally
  // wide: W = 402 gives 0 to 100 and 302 to 402. For W = 400, f = 152 and s = 135, so the stem
  // widens from 96 below the shoulders to 130 at the foot.
  const int m = x + W / 4, n = x + W - W / 4, f = (((2 * W) / 5) * 19) / 20, s = (((3 * W) / 8) * 9) / 10;
  const int right = x + W;
  // Twelve cubic curves take 1 + 12 * 3 = 37 points, as each starts where the last one ended. A
  // curve whose control points repeat its ends is a straight side. Points can be added or removed
  // only in threes, and the count passed to AddBeziers must follow.
  const Gdiplus::Point pts[37] = {
      {x, l},
      {x, y},
      {m, y},
      {m, l},  // left prong top
      {m, l},
      {m, o},
      {m, o},  // left prong inner side
      {m, t},
      {n, t},
      {n, o},  // bottom of the gap
      {n, o},
      {n, l},
      {n, l},  // right prong inner side
      {n, y},
      {right, y},
      {right, l},  // right prong top
      {right, l},
      {right, o},
      {right, o},  // right prong outer side
      {right, v},
      {right - f, v},
      {right - f, gy},  // right shoulder
      {right - f, e2},
      {right - s, a},
      {right - s, bottom - B},  // stem right side
      {right - s, bottom},
      {x + s, bottom},
      {x + s, bottom - B},  // stem foot
      {x + s, a},
      {x + f, e2},
      {x + f, gy},  // stem left side
      {x + f, v},
      {x, v},
      {x, o},  // left shoulder
      {x, o},
      {x, l},
      {x, l},  // left prong outer side
  };
  Gdiplus::GraphicsPath path;
  path.AddBeziers(pts, 37);
  path.CloseFigure();
  CStyleBrush brush(m_FillStyle);
  // The fill goes first, since it would otherwise cover the inner half of the outline.
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) g->DrawPath(pen.Get(), &path);
}
