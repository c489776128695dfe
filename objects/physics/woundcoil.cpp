/*
 * Draws a coil along the axis from point 0 to point 1, with point 2 giving its radius, and handles
 * its hit area, bounds, pages and chunk. Draw measures axis and radius, sets up a coordinate frame
 * with the axis as its x direction, and hands over to one of three painters chosen by the kind
 * field. Turns are painted in front and back pieces with two pens, except the half circles, which
 * have no back. The classes at the end supply only a starting size, a kind and a type id.
 */
#include "objects/physics/woundcoil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/physics/fieldmarks.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_Physics_Coil_Base, CDrawObject_Physics_LinkLine_U)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_CurveRight, CDrawObject_Physics_Coil_Base)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_CurveLeft, CDrawObject_Physics_Coil_Base)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_CircleRight, CDrawObject_Physics_Coil_Base)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_CircleLeft, CDrawObject_Physics_Coil_Base)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Coil_HalfCircle, CDrawObject_Physics_Coil_Base)

namespace {

enum : UINT { IDS_COIL_PAGE_FRONT = 9892, IDS_COIL_PAGE_BACK = 9893 };  // "正面线条", "背面线条"
enum : BYTE { kCoilTurns = 8 };

// The sine turns change between the back and the front where the sine is 0.85: at this
// fraction of a turn and at one less it.
const double kCoilSplit = std::asin(0.85) / (2 * kPi);
// The perspective turns: the small ellipses are 0.35 of a big one's width.
constexpr double kCoilSmall = 0.35;

float CoilDegrees(double a) { return (float)(a * 180.0 / kPi); }

// A spline needs two points at least. A null pen draws nothing, which is how Draw leaves out the
// back of the turns.
void CoilSpline(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const std::vector<Gdiplus::PointF>& pts) {
  if (pen != nullptr && pts.size() >= 2) g->DrawCurve(pen, pts.data(), (INT)pts.size());
}

void CoilArc(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const Gdiplus::RectF& r, double start, double sweep) {
  if (pen != nullptr) g->DrawArc(pen, r, (float)start, (float)sweep);
}

}  // namespace

CDrawObject_Physics_Coil_Base::CDrawObject_Physics_Coil_Base(int w, int h, BYTE nKind)
    : m_nKind(nKind), m_nTurns(kCoilTurns) {
  m_nWidth = w;
  m_nHeight = h;
  // Point 2 starts at the top edge, so the radius is the height of the axis: h for the half
  // circles, which stand on the lower edge, and h / 2 for turns that reach to both sides.
  const LONG yEnds = nKind == COIL_HALF_CIRCLE ? h : h / 2;
  m_pPoints[0] = POINT{0, yEnds};
  m_pPoints[1] = POINT{w, yEnds};
  m_pPoints[2] = POINT{w / 2, 0};
  // The working points start equal to the stored ones, since GetOutlineBounds reads the former and
  // GetHitTolerance the latter.
  for (int i = 0; i < 3; ++i) m_pWorkPoints[i] = m_pPoints[i];
  // The back of the turns: hidden, dashed for the perspective kinds.
  m_BackLine.m_nDash =
      nKind == COIL_WOUND_RIGHT || nKind == COIL_WOUND_LEFT ? (DWORD)COIL_BACK_DASH : (DWORD)LINE_DASH_NONE;
}

void CDrawObject_Physics_Coil_Base::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Physics_LinkLine_U::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Coil_Base*>(pSource)) {
    // The kind comes along with the copy, so the picture follows the source while GetObjectType
    // still answers for this object's class.
    m_nKind = p->m_nKind;
    m_nTurns = p->m_nTurns;
    m_BackLine = p->m_BackLine;
  }
}

BOOL CDrawObject_Physics_Coil_Base::HitTest(int x, int y) const {
  if (m_nKind == COIL_HALF_CIRCLE) return CDrawObject_Physics_LinkLine_U::HitTest(x, y);
  // Passes over the parent's bracket test and goes straight to the line's; the radius comes in
  // through GetHitTolerance.
  return CDrawObject_Basic_PureLine::HitTest(x, y);
}

void CDrawObject_Physics_Coil_Base::GetHitTolerance(int* pTolX, int* pTolY) const {
  CDrawObject_Physics_LinkLine_U::GetHitTolerance(pTolX, pTolY);
  // The half-circle coil is hit on its bracket alone.
  if (pTolY == nullptr || m_pPoints == nullptr || m_nPointCount < 3 || m_nKind == COIL_HALF_CIRCLE) return;
  const POINT* s = m_pPoints;
  // The distance from the axis midpoint to point 2, summed in double so that large coordinates
  // can't overflow. For ends (0, 400) and (2500, 400) and point 2 at (1250, 0) it is 400. The cap
  // of 1 << 30 below keeps the conversion to int in range.
  const double R = std::hypot(((double)s[0].x + s[1].x) / 2 - s[2].x, ((double)s[0].y + s[1].y) / 2 - s[2].y);
  *pTolY += ToPixels((int)std::min<double>(R, 1 << 30));
}

int CDrawObject_Physics_Coil_Base::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[3] = {"CPropertyElectricsCoil", "CPropertyLine", "CPropertyLine"};
  static const UINT kCaptions[3] = {IDS_PROPERTY_PAGE_KIND, IDS_COIL_PAGE_FRONT, IDS_COIL_PAGE_BACK};
  // Either array may be null, so a caller can ask for the count alone. The order of the tables
  // must match COIL_PAGE_*.
  for (int i = 0; i < 3; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 3;
}

int CDrawObject_Physics_Coil_Base::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != COIL_CHUNK) return 0;
  // Reads in the order SaveProperties writes. The values are kept as read, without the range tests
  // of SetPropertyData; Draw shows nothing for a kind it doesn't know.
  m_nKind = CChunkReader::ReadU8(pFile);
  m_nTurns = CChunkReader::ReadU8(pFile);
  m_BackLine.Read(pFile);
  return 1;
}

void CDrawObject_Physics_Coil_Base::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, COIL_CHUNK, 0);
  CChunkWriter::WriteU8(pFile, m_nKind);
  CChunkWriter::WriteU8(pFile, m_nTurns);
  m_BackLine.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Physics_Coil_Base::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case COIL_PAGE_TYPE:
      if (auto* p = PropertyPageRecord<CElectricsCoilPageRecord>(pPage)) {
        p->m_nStyle = m_nKind;
        p->m_nTurns = m_nTurns;
      }
      break;
    // The front line is the object's ordinary line style, so the base class serves it under its
    // own page id.
    case COIL_PAGE_FRONT: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case COIL_PAGE_BACK:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_BackLine;
      break;
    default: break;
  }
}

int CDrawObject_Physics_Coil_Base::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case COIL_PAGE_TYPE:
      // What the page leaves out of its ranges keeps the coil's own.
      if (auto* p = PropertyPageRecord<CElectricsCoilPageRecord>(pPage)) {
        // Kind and turns are judged apart, so a bad count doesn't hold back a good kind. A new
        // kind leaves the points and the back line alone: a sine coil turned into a perspective
        // one keeps its hidden back until the back page sets a dash.
        if (p->m_nStyle >= COIL_CURVE_RIGHT && p->m_nStyle <= COIL_HALF_CIRCLE) m_nKind = (BYTE)p->m_nStyle;
        if (p->m_nTurns >= COIL_MIN_TURNS && p->m_nTurns <= COIL_MAX_TURNS) m_nTurns = (BYTE)p->m_nTurns;
      }
      break;
    case COIL_PAGE_FRONT: CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case COIL_PAGE_BACK:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_BackLine = p->m_LineStyle;
      break;
    default: break;
  }
  return 1;
}

CRect& CDrawObject_Physics_Coil_Base::GetOutlineBounds(CRect& rc) const {
  CGeometryObject::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < 3 || m_nKind > COIL_WOUND_LEFT) return rc;
  // The turns reach the radius to both sides of the axis.
  const POINT* w = m_pWorkPoints;
  // Point 2 mirrored through the axis midpoint is P0 + P1 - P2, with no halving to round. Ends (0,
  // 400) and (2500, 400) with point 2 at (1250, 0) give (1250, 800). The wide type keeps the sum
  // from overflowing.
  const long long x = (long long)w[0].x + w[1].x - w[2].x, y = (long long)w[0].y + w[1].y - w[2].y;
  rc.left = (LONG)std::min<long long>(rc.left, x);
  rc.top = (LONG)std::min<long long>(rc.top, y);
  rc.right = (LONG)std::max<long long>(rc.right, x);
  rc.bottom = (LONG)std::max<long long>(rc.bottom, y);
  return rc;
}

void CDrawObject_Physics_Coil_Base::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 3) return;
  CStylePen frontPen(m_LineStyle, FindHostEngine());
  CStylePen backPen(m_BackLine, FindHostEngine());
  Gdiplus::Pen* pFront = frontPen.Get();
  // The back is left out of drag outlines, and of a selected coil whose back has no line.
  Gdiplus::Pen* pBack =
      g_bDragFeedback || (g_bDrawingSelected && m_BackLine.m_nDash == LINE_DASH_NONE) ? nullptr : backPen.Get();
  const double mx = ((double)d[0].x + d[1].x) / 2, my = ((double)d[0].y + d[1].y) / 2;
  const double R = std::hypot(d[2].x - mx, d[2].y - my);
  const double L = std::hypot((double)d[1].x - d[0].x, (double)d[1].y - d[0].y);
  const int n = CoilTurnsToDraw(m_nTurns);
  // Comes before the straight-wire case, so that an unknown kind doesn't show even its axis.
  if (m_nKind > COIL_HALF_CIRCLE) return;
  // Turns under a pixel long or thick are a straight wire, and a coil metres across at the
  // drawing's zoom is its axis.
  if (L / n < 1 || R < 1 || L > (double)COIL_MAX_PIXELS || R > (double)COIL_MAX_PIXELS) {
    // Drawn before the frame is set up, hence in the caller's coordinates.
    if (pFront != nullptr) g->DrawLine(pFront, d[0].x, d[0].y, d[1].x, d[1].y);
    return;
  }
  // From here on point 0 is the origin and the axis runs along x up to L. The object has to
  // outlive the painters' calls. Coinciding ends have already left above, as L / n is below 1
  // then, so the painters can divide by L and by the turn length.
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  // The comparisons rely on the order of the COIL_* values: two sine kinds, two perspective kinds,
  // then the half circles.
  if (m_nKind <= COIL_CURVE_LEFT)
    DrawCurveTurns(g, pFront, pBack, d, L, R, n);
  else if (m_nKind <= COIL_WOUND_LEFT)
    DrawWoundTurns(g, pFront, pBack, d, L, R, n);
  else
    DrawHalfCircles(g, pFront, d, L, R, n);
}

void CDrawObject_Physics_Coil_Base::DrawCurveTurns(Gdiplus::Graphics* g, Gdiplus::Pen* pFront, Gdiplus::Pen* pBack,
                                                   const POINT* d, double L, double R, int n) {
  const double my = ((double)d[0].y + d[1].y) / 2;
  const bool bDown = d[2].y >= my;
  // Chooses which half of the wave comes first. Swapping the kind or moving point 2 to the other
  // side of the midpoint's height flips the sign, and with it the whole wave.
  const double sign = (m_nKind == COIL_CURVE_RIGHT) == bDown ? 1.0 : -1.0;
  const double s = L / n;
  // The last step before the first change of pen and the step of the second. The split is about
  // 0.162 of a turn, so with s = 100 k is 16 and e is 83: back up to 17, front from 17 to 83, back
  // again to 100.
  const long long k = (long long)std::trunc(kCoilSplit * s), e = (long long)std::trunc(s - kCoilSplit * s);
  const long long nWhole = (long long)std::trunc(s);
  auto y = [&](long long j) { return (float)(sign * R * std::sin(2 * kPi * (double)j / s)); };
  const float yTurn = (float)(0.85 * sign * R);
  // Holds about one point per unit of length, so the limit on L in Draw also bounds its size. It
  // is reused to spare allocations.
  std::vector<Gdiplus::PointF> piece;
  for (int t = 0; t < n; ++t) {
    const double x0 = t * s;
    piece.clear();
    for (long long j = 0; j <= k; ++j) piece.emplace_back((float)(x0 + j), y(j));
    // Ends the back piece on the very point where the front piece starts, so no gap shows between
    // the two pens.
    piece.emplace_back((float)(x0 + k + 1), yTurn);
    CoilSpline(g, pBack, piece);
    piece.clear();
    piece.emplace_back((float)(x0 + k + 1), yTurn);
    for (long long j = k + 1; j <= e - 1; ++j) piece.emplace_back((float)(x0 + j), y(j));
    piece.emplace_back((float)(x0 + e), -yTurn);
    CoilSpline(g, pFront, piece);
    piece.clear();
    for (long long j = e; j <= nWhole - 1; ++j) piece.emplace_back((float)(x0 + j), y(j));
    // Ends at the exact, possibly fractional, turn length on the axis, where the next turn begins.
    piece.emplace_back((float)(x0 + s), 0.0f);
    CoilSpline(g, pBack, piece);
  }
}

void CDrawObject_Physics_Coil_Base::DrawWoundTurns(Gdiplus::Graphics* g, Gdiplus::Pen* pFront, Gdiplus::Pen* pBack,
                                                   const POINT* d, double L, double R, int n) {
  const double sign = d[2].y <= ((double)d[0].y + d[1].y) / 2 ? 1.0 : -1.0;
  // n + 1 big ellipses overlapping n small ones: each big one's right end is the next small
  // one's right end.
  const double W = L / ((n + 1) - kCoilSmall * n), o = kCoilSmall * W, p = W - o;
  // The height at which neighbouring big ellipses cross, half a step from each centre: about 0.76
  // R.
  const double h = R * std::sqrt(1 - 0.65 * 0.65);
  // The angles, seen from the centres of a small and a big ellipse, of their points at height h;
  // there the pen changes. For the numbers above and R = 100 they are about 81.5 and 66.8 degrees.
  const double alpha = CoilDegrees(std::atan(h / (0.65 * o / 2))), beta = CoilDegrees(std::atan(2 * h / p));
  auto big = [&](int j) { return Gdiplus::RectF((float)(j * p), (float)-R, (float)W, (float)(2 * R)); };
  auto small = [&](int j) { return Gdiplus::RectF((float)(j * p), (float)-R, (float)o, (float)(2 * R)); };
  // Negates starts and sweeps alike, which mirrors the whole coil across the axis.
  const double g1 = sign;
  if (m_nKind == COIL_WOUND_RIGHT) {
    // The first half ellipse has no turn before it and is all front. Each round then goes back
    // along a small ellipse to its left end, which is also the left end of the next big one, and
    // forward along that.
    CoilArc(g, pFront, big(0), 180, 180 * g1);
    for (int j = 1; j <= n; ++j) {
      CoilArc(g, pFront, small(j), 0, (180 - alpha) * g1);
      CoilArc(g, pBack, small(j), (180 - alpha) * g1, alpha * g1);
      CoilArc(g, pBack, big(j), 180, beta * g1);
      CoilArc(g, pFront, big(j), 180 + beta * g1, (180 - beta) * g1);
    }
  } else {
    // The other winding hides the falling end of each big ellipse and the start of the small one
    // after it, so the last big ellipse is the one left wholly in front.
    for (int j = 0; j < n; ++j) {
      CoilArc(g, pFront, big(j), 180, (180 - beta) * g1);
      CoilArc(g, pBack, big(j), -beta * g1, beta * g1);
      CoilArc(g, pBack, small(j + 1), 0, alpha * g1);
      CoilArc(g, pFront, small(j + 1), alpha * g1, (180 - alpha) * g1);
    }
    CoilArc(g, pFront, big(n), 180, 180 * g1);
  }
}

void CDrawObject_Physics_Coil_Base::DrawHalfCircles(Gdiplus::Graphics* g, Gdiplus::Pen* pFront, const POINT* d,
                                                    double L, double R, int n) {
  if (pFront == nullptr) return;
  // P2's side in the axis frame: its offset from the midpoint across the axis (the frame's y
  // points to the right of P0 -> P1 on screen).
  const double ux = (d[1].x - d[0].x) / L, uy = (d[1].y - d[0].y) / L;
  // Negative when point 2 lies on the frame's negative y side. For ends (0, 400) and (2500, 400)
  // and point 2 at (1250, 0) it is -400, and the sweep of 180 from the left end passes through
  // negative y, towards point 2.
  const double across = (d[2].x - ((double)d[0].x + d[1].x) / 2) * -uy + (d[2].y - ((double)d[0].y + d[1].y) / 2) * ux;
  const float sweep = across < 0 ? 180.0f : -180.0f;
  // Each arc is half of an ellipse s wide and 2R high, so it reaches R from the axis however many
  // turns share the length.
  const double s = L / n;
  for (int j = 0; j < n; ++j)
    g->DrawArc(pFront, Gdiplus::RectF((float)(j * s), (float)-R, (float)s, (float)(2 * R)), 180.0f, sweep);
}

// ---- The five kinds ----

CDrawObject_Physics_Coil_CurveRight::CDrawObject_Physics_Coil_CurveRight()
    : CDrawObject_Physics_Coil_Base(2500, 800, COIL_CURVE_RIGHT) {}
// The type id belongs to the class and doesn't follow m_nKind when the coil page changes it.
int CDrawObject_Physics_Coil_CurveRight::GetObjectType() const { return ObjectTypeId::Physics_Coil_CurveRight; }

CDrawObject_Physics_Coil_CurveLeft::CDrawObject_Physics_Coil_CurveLeft()
    : CDrawObject_Physics_Coil_Base(2500, 800, COIL_CURVE_LEFT) {}
int CDrawObject_Physics_Coil_CurveLeft::GetObjectType() const { return ObjectTypeId::Physics_Coil_CurveLeft; }

CDrawObject_Physics_Coil_CircleRight::CDrawObject_Physics_Coil_CircleRight()
    : CDrawObject_Physics_Coil_Base(2500, 800, COIL_WOUND_RIGHT) {}
int CDrawObject_Physics_Coil_CircleRight::GetObjectType() const { return ObjectTypeId::Physics_Coil_CircleRight; }

CDrawObject_Physics_Coil_CircleLeft::CDrawObject_Physics_Coil_CircleLeft()
    : CDrawObject_Physics_Coil_Base(2500, 800, COIL_WOUND_LEFT) {}
int CDrawObject_Physics_Coil_CircleLeft::GetObjectType() const { return ObjectTypeId::Physics_Coil_CircleLeft; }

// Half the height of the other kinds gives the same starting radius of 400, because the ends stand
// at y = h here.
CDrawObject_Physics_Coil_HalfCircle::CDrawObject_Physics_Coil_HalfCircle()
    : CDrawObject_Physics_Coil_Base(2500, 400, COIL_HALF_CIRCLE) {}
int CDrawObject_Physics_Coil_HalfCircle::GetObjectType() const { return ObjectTypeId::Physics_Coil_HalfCircle; }
