/*
 * Draws, hit-tests, edits and stores a family of circuit symbols that share seven points:
 * terminals 0 and 1, body ends 2 and 3, body edges 4 and 5, and centre 6. m_nKind picks the
 * drawing; the derived classes supply a size, a layout and a starting kind, and the meters add
 * letters. SymbolBody turns the points into the corners A to D that the drawing, bounds and hit
 * test build on. Handle drags change the working points and read the stored ones for proportions
 * and direction, keeping 2 and 3, and 4 and 5, symmetrical about 6.
 */
#include "objects/physics/electricsource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/measure.h"
#include "model/objecttypeid.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Source, CDrawObject_Basic_PureLine)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Light, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Resistance, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Glide_Resistance, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Spinner_Resistance, CDrawObject_Physics_Electrics_Glide_Resistance)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Capacitance, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Variable_Capacitor, CDrawObject_Physics_Electrics_Capacitance)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Electrolytic_Capacitor, CDrawObject_Physics_Electrics_Capacitance)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Diode, CDrawObject_Physics_Electrics_Capacitance)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Switch_On, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Switch_Off, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Fuse, CDrawObject_Physics_Electrics_Source)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Meter_Ampere, CDrawObject_Physics_Electrics_Light)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Meter_MillAmpere, CDrawObject_Physics_Electrics_Meter_Ampere)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Meter_MicroAmpere, CDrawObject_Physics_Electrics_Meter_Ampere)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Meter_Volt, CDrawObject_Physics_Electrics_Meter_Ampere)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Meter_Motor, CDrawObject_Physics_Electrics_Meter_Ampere)

namespace {

// Arrowhead of the sliding resistor's wiper: at most 1.2 mm long.
constexpr int kWiperHeadMax = 120;
// Radius of a switch's contact circles: 0.75 mm.
constexpr int kSwitchContactRadius = 75;
// A body shorter than the leads by at most this much offers only the terminal handles.
constexpr double kShortLeads = 200.0;

LONG Trunc(double v) { return PhysicsCoord(v); }

// The half-height vector and the body's corners A, B, C, D of the points.
struct SymbolBody {
  // p must hold seven points. h leads from the centre to edge 4, so A and D lie on that side and B
  // and C opposite. The default 1800 by 600 layout gives h (0, -300), A (600, 0), B (600, 600), C
  // (1200, 600) and D (1200, 0).
  explicit SymbolBody(const POINT* p) {
    h = POINT{p[4].x - p[6].x, p[4].y - p[6].y};
    A = POINT{p[2].x + h.x, p[2].y + h.y};
    B = POINT{p[2].x - h.x, p[2].y - h.y};
    C = POINT{p[3].x - h.x, p[3].y - h.y};
    D = POINT{p[3].x + h.x, p[3].y + h.y};
  }
  // un/ud runs from A to D and vn/vd from A to B: in the default layout At(1, 3, 1, 4) is (800,
  // 150).
  POINT At(int un, int ud, int vn, int vd) const { return ElectricsBodyPoint(A, B, C, D, un, ud, vn, vd); }
  POINT h, A, B, C, D;
};

Gdiplus::Point GP(const POINT& p) { return Gdiplus::Point(p.x, p.y); }

// The list must not exceed the eight points of the buffer; the calls here pass four.
void Outline(Gdiplus::Graphics* g, Gdiplus::Pen* pen, std::initializer_list<POINT> pts) {
  Gdiplus::Point a[8];
  int n = 0;
  for (const POINT& p : pts) a[n++] = GP(p);
  g->DrawPolygon(pen, a, n);
}

void FillOutline(Gdiplus::Graphics* g, Gdiplus::Pen* pen, Gdiplus::Brush* brush, std::initializer_list<POINT> pts) {
  Gdiplus::Point a[8];
  int n = 0;
  for (const POINT& p : pts) a[n++] = GP(p);
  if (!g_bDragFeedback) g->FillPolygon(brush, a, n);
  g->DrawPolygon(pen, a, n);
}

// Angle of the axis from P0 to P1, y up.
double AxisAngle(const POINT* p) { return AngleOfVector((double)p[1].x - p[0].x, (double)p[0].y - p[1].y); }

}  // namespace

// The fractions may lie outside 0 to 1, which reaches beyond the body's corners; the variable
// capacitor's stroke relies on that. ud and vd must not be 0.
POINT ElectricsBodyPoint(const POINT& A, const POINT& B, const POINT& C, const POINT& D, int un, int ud, int vn,
                         int vd) {
  // Bilinear weights over the common denominator ud * vd.
  const long long wA = (long long)(ud - un) * (vd - vn), wD = (long long)un * (vd - vn), wC = (long long)un * vn,
                  wB = (long long)(ud - un) * vn, n = (long long)ud * vd;
  // The four weights add up to n. For un/ud = 3/2 and vn = 0 they are -1 for A and 3 for D, over
  // 2: between x 600 and 1200 that gives (3600 - 600) / 2 = 1500.
  return POINT{(LONG)((wA * A.x + wB * B.x + wC * C.x + wD * D.x) / n),
               (LONG)((wA * A.y + wB * B.y + wC * C.y + wD * D.y) / n)};
}

// A negative kind is the cell count with its sign turned, 0 gives three cells and a positive kind
// none. Both output arrays need room for every cell: up to 128 when the kind comes from m_nKind,
// whose lowest value is -128.
int ElectricsBatteryCells(int nKind, const POINT& D2, const POINT& D3, POINT* pLong, POINT* pShort) {
  if (nKind > 0) return 0;
  const int n = nKind == 0 ? 3 : -nKind;
  // Long and short plates alternate at equal steps, n of each, which makes 2n - 1 gaps. Two cells
  // between x 600 and 1200 step by 200: long plates at 600 and 1000, short ones at 800 and 1200.
  const double sx = ((double)D3.x - D2.x) / (2 * n - 1), sy = ((double)D3.y - D2.y) / (2 * n - 1);
  for (int i = 0; i < n; ++i) {
    pLong[i] = POINT{D2.x + Trunc(2 * i * sx), D2.y + Trunc(2 * i * sy)};
    pShort[i] = POINT{pLong[i].x + Trunc(sx), pLong[i].y + Trunc(sy)};
  }
  return n;
}

void ElectricsLampCross(const POINT& A, const POINT& B, const POINT& C, const POINT& D, double* pOut) {
  // The parts of the diagonals between (2 - sqrt 2)/4 and (2 + sqrt 2)/4 of their length.
  auto near = [](double a, double g) { return (a + 0.17157287525380996 * g) / 1.17157287525381; };
  auto far = [](double a, double g) { return (a + 5.828427124746188 * g) / 6.828427124746188; };
  // The order is near and far end on A-C, then near and far end on B-D, each as x, y. On a square
  // of side 450 the ends lie about 225 from the centre, so the cross meets the lamp's circle.
  const double v[8] = {near(A.x, C.x), near(A.y, C.y), far(A.x, C.x), far(A.y, C.y),
                       near(B.x, D.x), near(B.y, D.y), far(B.x, D.x), far(B.y, D.y)};
  std::copy(v, v + 8, pOut);
}

// ---- The symbol ----

CDrawObject_Physics_Electrics_Source::CDrawObject_Physics_Electrics_Source()
    : CDrawObject_Physics_Electrics_Source(1800, 600, CONSTRUCT_SOURCE, -2) {}

// The layout is horizontal, with the axis at half height and the body over the middle third of w.
// A capacitor takes the middle quarter instead, 450 to 750 of 1200, and a lamp a square as wide as
// it is high, 675 to 1125 for 1800 by 450.
CDrawObject_Physics_Electrics_Source::CDrawObject_Physics_Electrics_Source(int w, int ht, Construction nConstruction,
                                                                           int nKind)
    : CDrawObject_Basic_PureLine(ELECTRICS_POINT_COUNT, w, ht), m_nKind((signed char)nKind) {
  POINT* p = m_pPoints;
  p[0] = POINT{0, ht / 2};
  p[1] = POINT{w, ht / 2};
  p[2] = POINT{w / 3, ht / 2};
  p[3] = POINT{(2 * w) / 3, ht / 2};
  p[4] = POINT{w / 2, 0};
  p[5] = POINT{w / 2, ht};
  p[6] = POINT{w / 2, ht / 2};
  if (nConstruction == CONSTRUCT_CAPACITOR) {
    p[2].x = (3 * w) / 8;
    p[3].x = (5 * w) / 8;
  } else if (nConstruction == CONSTRUCT_LAMP) {
    p[2].x = w / 2 - ht / 2;
    p[3].x = w / 2 + ht / 2;
  }
  // Copied last, so that the working points include the body ends set for a capacitor or lamp.
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = p[i];
}

int CDrawObject_Physics_Electrics_Source::GetObjectType() const { return ObjectTypeId::Physics_Electrics_Source; }

void CDrawObject_Physics_Electrics_Source::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureLine::CopyFrom(pSource);
  // A source from outside the family passes on what the base copies and leaves the kind alone.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Electrics_Source*>(pSource)) m_nKind = p->m_nKind;
}

BOOL CDrawObject_Physics_Electrics_Source::HitTest(int x, int y) const {
  if (CDrawObject_Basic_PureLine::HitTest(x, y)) return TRUE;
  if (!HasDefinedPoints() || m_nPointCount < ELECTRICS_POINT_COUNT) return FALSE;
  CRect rc;
  GetRect(rc);
  const SymbolBody b(m_pPoints);
  POINT pts[4];
  const POINT corners[4] = {b.A, b.B, b.C, b.D};
  // The stored points are relative to the object's rectangle, so its corner is added before the
  // change to canvas coordinates. A to D go round the body in order, which makes them a proper
  // polygon.
  for (int i = 0; i < 4; ++i) pts[i] = DocToCanvasPoint(corners[i].x + rc.left, corners[i].y + rc.top);
  return HitTestPolygon(x, y, pts, 4);
}

// Either array may be null when the caller wants only the other one or the count. The type page
// must stay first, because the meters replace entry 0.
int CDrawObject_Physics_Electrics_Source::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) {
    ppPages[0] = CRuntimeClass::FromName("CPropertyElectricsSource");
    ppPages[1] = CRuntimeClass::FromName("CPropertyLine");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[0] = IDS_PROPERTY_PAGE_TYPE;
    pCaptionIds[1] = IDS_PROPERTY_PAGE_LINE;
  }
  return 2;
}

int CDrawObject_Physics_Electrics_Source::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != ELECTRICS_CHUNK_KIND) return 0;
  // The cast brings back the sign of a battery: a stored 0xFE becomes -2, two cells.
  m_nKind = (signed char)CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Physics_Electrics_Source::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, ELECTRICS_CHUNK_KIND, 1);
  CChunkWriter::WriteU8(pFile, (BYTE)m_nKind);
}

void CDrawObject_Physics_Electrics_Source::Load(CFile* pFile) {
  CDrawObject_Basic_PureLine::Load(pFile);
  // Drawing, hit tests and handles read all seven points.
  if (m_nPointCount < ELECTRICS_POINT_COUNT) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Electrics_Source::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == ELECTRICS_PAGE_TYPE) {
    if (auto* p = PropertyPageRecord<CElectricsSourcePageRecord>(pPage)) ElectricsSourceToPage(m_nKind, *p);
  } else if (nPageType == ELECTRICS_PAGE_LINE) {
    CDrawObject_Basic_PureLine::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  }
}

int CDrawObject_Physics_Electrics_Source::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == ELECTRICS_PAGE_TYPE) {
    if (auto* p = PropertyPageRecord<CElectricsSourcePageRecord>(pPage)) m_nKind = ElectricsSourceFromPage(*p, m_nKind);
    return 1;
  }
  if (nPageType == ELECTRICS_PAGE_LINE) return CDrawObject_Basic_PureLine::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  return 0;
}

int CDrawObject_Physics_Electrics_Source::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < ELECTRICS_POINT_COUNT)
    return CDrawObject_Basic_PureLine::GetHandlePoints(pHandles);
  const POINT* p = m_pPoints;
  // The default body is 600 long between terminals 1800 apart; 800 is less than 1800, so the base
  // supplies the handles. With a body of 1700 the test fails and just the terminals remain, still
  // numbered 0 and 1 as MoveHandle expects.
  if (Distance(p[2].x, p[2].y, p[3].x, p[3].y) + kShortLeads < Distance(p[0].x, p[0].y, p[1].x, p[1].y))
    return CDrawObject_Basic_PureLine::GetHandlePoints(pHandles);
  if (pHandles != nullptr) {
    pHandles->SetSize(2);
    (*pHandles)[0] = CPoint(p[0]);
    (*pHandles)[1] = CPoint(p[1]);
  }
  return 2;
}

CRect& CDrawObject_Physics_Electrics_Source::GetOutlineBounds(CRect& rc) const {
  CDrawObject_Basic_PureLine::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < ELECTRICS_POINT_COUNT) return rc;
  // On a slanted axis the corners reach beyond the bounds of the points, which mark just the
  // middles of the body's sides.
  const SymbolBody b(m_pWorkPoints);
  for (const POINT& c : {b.A, b.B, b.C, b.D}) {
    rc.left = std::min(rc.left, c.x);
    rc.top = std::min(rc.top, c.y);
    rc.right = std::max(rc.right, c.x);
    rc.bottom = std::max(rc.bottom, c.y);
  }
  return rc;
}

// ---- Drawing ----

void CDrawObject_Physics_Electrics_Source::Draw(Gdiplus::Graphics* pGraphics, const POINT* d) {
  if (pGraphics == nullptr || d == nullptr || m_nPointCount < ELECTRICS_POINT_COUNT) return;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen stylePen(m_LineStyle, pEngine);
  Gdiplus::Pen* pen = stylePen.Get();
  if (pen == nullptr) return;
  Gdiplus::Graphics* g = pGraphics;

  // Leads: from D0 to the nearer body end (D2 on a tie), from D1 to the other.
  const bool bSwap = Distance(d[0].x, d[0].y, d[3].x, d[3].y) < Distance(d[0].x, d[0].y, d[2].x, d[2].y);
  // A body end dragged past the centre leaves 2 and 3 in swapped order; choosing by distance keeps
  // the leads from running across the body.
  const POINT& n0 = bSwap ? d[3] : d[2];
  const POINT& n1 = bSwap ? d[2] : d[3];
  g->DrawLine(pen, d[0].x, d[0].y, n0.x, n0.y);
  g->DrawLine(pen, d[1].x, d[1].y, n1.x, n1.y);

  const SymbolBody b(d);
  Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayLineColor())};
  switch (m_nKind) {
    case ELECTRICS_RESISTOR: Outline(g, pen, {b.A, b.B, b.C, b.D}); break;
    case ELECTRICS_SLIDING_RESISTOR: {
      Outline(g, pen, {b.At(1, 3, 1, 4), b.At(1, 3, 3, 4), b.At(1, 1, 3, 4), b.At(1, 1, 1, 4)});
      const POINT top = b.At(2, 3, 0, 1), T = b.At(2, 3, 1, 4);
      // In the default layout the wiper's wire leaves the track's left side at (800, 300), goes
      // out to body end 2 at (600, 300), up to A (600, 0), across to (1000, 0) and down to T
      // (1000, 150) on the track.
      const Gdiplus::Point wiper[5] = {GP(b.At(1, 3, 1, 2)), GP(d[2]), GP(b.A), GP(top), GP(T)};
      g->DrawLines(pen, wiper, 5);
      // The head is L long and L wide, filled even in drag feedback.
      const double L = std::min(0.75 * Distance(top.x, top.y, T.x, T.y), (double)ToPixels(kWiperHeadMax));
      // f is half the angle at the tip of a triangle L long and L wide, and s its slanting side,
      // sqrt(L * L + L * L / 4). The rear corners lie s from T at a + f and a - f; the sine is
      // negated because a counts y upward.
      const double a = AngleOfLine(T.x, T.y, top.x, top.y), f = std::atan(0.5), s = std::sqrt(5.0 * L * L / 4.0);
      const Gdiplus::Point head[3] = {
          GP(T), Gdiplus::Point(T.x + Trunc(s * std::cos(a + f)), T.y + Trunc(-s * std::sin(a + f))),
          Gdiplus::Point(T.x + Trunc(s * std::cos(a - f)), T.y + Trunc(-s * std::sin(a - f)))};
      g->FillPolygon(&brush, head, 3);
      break;
    }
    case ELECTRICS_TRIMMER_RESISTOR:
      g->DrawLine(pen, GP(b.A), GP(b.C));
      Outline(g, pen, {b.At(0, 1, 1, 4), b.At(0, 1, 3, 4), b.At(1, 1, 3, 4), b.At(1, 1, 1, 4)});
      break;
    case ELECTRICS_CAPACITOR:
    case ELECTRICS_VARIABLE_CAPACITOR:
    case ELECTRICS_ELECTROLYTIC_CAPACITOR: {
      // The plates take the outer thirds and leave the middle one as the gap: with a body from x
      // 450 to 750 they span 450 to 550 and 650 to 750.
      const POINT t1 = b.At(1, 3, 0, 1), b1 = b.At(1, 3, 1, 1);
      POINT t2 = b.At(2, 3, 0, 1), b2 = b.At(2, 3, 1, 1);
      FillOutline(g, pen, &brush, {b.A, b.B, b1, t1});
      if (m_nKind == ELECTRICS_ELECTROLYTIC_CAPACITOR) {
        Outline(g, pen, {b.D, b.C, b2, t2});
        break;
      }
      // The second plate as thick as the first.
      const LONG t = t1.x - b.A.x;
      // Whole-number division can make the plates differ: from 0 to 10 the thirds fall at 3 and 6,
      // plates 3 and 4 thick, so t2.x moves to 7. b2.x keeps its distance from t2.x so that the
      // inner edge keeps its slant.
      if (b.D.x - t != t2.x) {
        const LONG nSlant = b2.x - t2.x;
        t2.x = b.D.x - t;
        b2.x = b.D.x - t + nSlant;
      }
      FillOutline(g, pen, &brush, {b.D, b.C, b2, t2});
      if (m_nKind == ELECTRICS_VARIABLE_CAPACITOR) g->DrawLine(pen, GP(b.At(3, 2, 0, 1)), GP(b.At(-1, 2, 1, 1)));
      break;
    }
    case ELECTRICS_DIODE:
      FillOutline(g, pen, &brush, {b.A, b.B, d[3]});
      g->DrawLine(pen, GP(b.D), GP(b.C));
      break;
    case ELECTRICS_SWITCH_OPEN:
    case ELECTRICS_SWITCH_CLOSED: {
      const double r = ToPixels(kSwitchContactRadius);
      // A to B is the axis turned by a quarter, so exchanging its x and y gives the axis angle
      // without the terminals. (ex, ey) is then the unit step along the axis with y down.
      const double gAngle = AngleOfVector((double)b.B.y - b.A.y, (double)b.B.x - b.A.x);
      const double ex = std::cos(gAngle), ey = -std::sin(gAngle);
      const double hl = std::hypot((double)b.h.x, (double)b.h.y);
      // A body of zero height has no direction across; the lever then starts at the contact's
      // centre, and the division by zero is avoided.
      const double nx = hl > 0 ? b.h.x / hl : 0.0, ny = hl > 0 ? b.h.y / hl : 0.0;
      const POINT K1{d[2].x + Trunc(r * ex), d[2].y + Trunc(r * ey)};
      const POINT K2{d[3].x - Trunc(r * ex), d[3].y - Trunc(r * ey)};
      for (const POINT& K : {K1, K2})
        g->DrawEllipse(pen, (Gdiplus::REAL)(K.x - r), (Gdiplus::REAL)(K.y - r), (Gdiplus::REAL)(2 * r),
                       (Gdiplus::REAL)(2 * r));
      // The lever starts on the contact's rim, on the side of edge 4. In a 1200 by 500 switch with
      // r 75, K1 is (475, 250) and the start (475, 175); open it ends at D (800, 0), closed at
      // (725, 175).
      const Gdiplus::PointF from((Gdiplus::REAL)(K1.x + r * nx), (Gdiplus::REAL)(K1.y + r * ny));
      if (m_nKind == ELECTRICS_SWITCH_OPEN)
        g->DrawLine(pen, from, Gdiplus::PointF((Gdiplus::REAL)b.D.x, (Gdiplus::REAL)b.D.y));
      else
        g->DrawLine(pen, from, Gdiplus::PointF((Gdiplus::REAL)(K2.x + r * nx), (Gdiplus::REAL)(K2.y + r * ny)));
      break;
    }
    case ELECTRICS_LAMP: {
      const int cx = (b.A.x + b.C.x) / 2, cy = (b.A.y + b.C.y) / 2;
      // The diagonal times the root of one half is the square's side, and half of that the radius
      // of the circle inside it.
      const int R = (int)std::trunc(Distance(b.A.x, b.A.y, b.C.x, b.C.y) * 0.7071067811865476 * 0.5);
      g->DrawEllipse(pen, cx - R, cy - R, 2 * R, 2 * R);
      const POINT corners[4] = {b.A, b.B, b.D, b.C};
      DrawInnerMark(g, corners);
      break;
    }
    case ELECTRICS_FUSE: {
      // Feedback shows the half-filled body by its dividing line B-D and the outline.
      if (g_bDragFeedback) {
        g->DrawLine(pen, GP(b.B), GP(b.D));
      } else {
        const Gdiplus::Point tri[3] = {GP(b.A), GP(b.B), GP(b.D)};
        g->FillPolygon(&brush, tri, 3);
      }
      Outline(g, pen, {b.A, b.B, b.C, b.D});
      break;
    }
    default:
      // Zero and negative kinds are batteries; a positive kind without a case above shows its
      // leads alone.
      if (m_nKind <= 0) DrawBattery(g, pen, d, b.h);
      break;
  }
}

void CDrawObject_Physics_Electrics_Source::DrawBattery(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* d,
                                                       const POINT& h) {
  POINT L[128], S[128];
  const int n = ElectricsBatteryCells(m_nKind, d[2], d[3], L, S);
  tagLineStyle thick = m_LineStyle;
  // Doubled as an int and capped, so that a width above 32767 does not wrap in the WORD: 40000
  // becomes 65535.
  thick.m_nWidth = (WORD)std::min(2 * (int)thick.m_nWidth, 0xFFFF);
  CStylePen thickPen(thick, FindHostEngine());
  const POINT hh{Trunc(h.x / 2.0), Trunc(h.y / 2.0)};
  for (int i = 0; i < n; ++i) {
    if (m_nKind == ELECTRICS_BATTERY_PACK && i == 1) {
      // The pack's middle cell is three dots.
      const int r = std::max(1, ToPixels(m_LineStyle.m_nWidth));
      Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayLineColor())};
      // The dots sit where this cell's two plates would stand and midway between them.
      const POINT dots[3] = {L[1], S[1], POINT{(L[1].x + S[1].x) / 2, (L[1].y + S[1].y) / 2}};
      for (const POINT& c : dots) g->FillEllipse(&brush, c.x - r, c.y - r, 2 * r, 2 * r);
      continue;
    }
    g->DrawLine(pen, L[i].x + h.x, L[i].y + h.y, L[i].x - h.x, L[i].y - h.y);
    if (thickPen.Get() != nullptr)
      g->DrawLine(thickPen.Get(), S[i].x + hh.x, S[i].y + hh.y, S[i].x - hh.x, S[i].y - hh.y);
  }
}

void CDrawObject_Physics_Electrics_Source::DrawInnerMark(Gdiplus::Graphics* pGraphics, const POINT* c) {
  if (m_nKind != ELECTRICS_LAMP || pGraphics == nullptr || c == nullptr) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // The corners come as A, B, D, C.
  double v[8];
  // The last two entries change places on the way, since ElectricsLampCross takes C before D.
  ElectricsLampCross(c[0], c[1], c[3], c[2], v);
  pGraphics->DrawLine(pen.Get(), (Gdiplus::REAL)v[0], (Gdiplus::REAL)v[1], (Gdiplus::REAL)v[2], (Gdiplus::REAL)v[3]);
  pGraphics->DrawLine(pen.Get(), (Gdiplus::REAL)v[4], (Gdiplus::REAL)v[5], (Gdiplus::REAL)v[6], (Gdiplus::REAL)v[7]);
}

// ---- Handle drags ----

void CDrawObject_Physics_Electrics_Source::MoveHandle(CDragState& drag, int dx, int dy) {
  const int nHandle = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_pPoints == nullptr || m_nPointCount < ELECTRICS_POINT_COUNT) return;
  POINT* w = m_pWorkPoints;
  if (m_nKind == ELECTRICS_LAMP && nHandle >= 2 && nHandle <= 5) {
    // A lamp's body is a square about its centre, aligned with the axis.
    const double d = Distance(w[nHandle].x + dx, w[nHandle].y + dy, w[6].x, w[6].y), q = AxisAngle(w);
    // The pulled handle's distance from the centre becomes half the side for all four handles.
    // Pulling handle 3 of a lamp centred at (900, 225) from (1125, 225) by 75 gives d 300: the
    // ends go to x 600 and 1200, the edges to y -75 and 525.
    const double c = Trunc(d * std::cos(q)), s = Trunc(d * std::sin(q)), ox = w[6].x, oy = w[6].y;
    w[2] = PhysicsPoint(ox - c, oy + s);
    w[3] = PhysicsPoint(ox + c, oy - s);
    w[4] = PhysicsPoint(ox - s, oy - c);
    w[5] = PhysicsPoint(ox + s, oy + c);
    return;
  }
  switch (nHandle) {
    case 0:
    case 1: MoveTerminal(drag, nHandle, dx, dy); break;
    case 2:
    case 3: MoveBodyEnd(nHandle, dx, dy); break;
    case 4:
    case 5: MoveBodyEdge(nHandle, dx, dy); break;
    case 6: MoveCentre(dx, dy); break;
    default: break;
  }
}

void CDrawObject_Physics_Electrics_Source::MoveTerminal(CDragState& drag, int nHandle, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  const POINT* s = m_pPoints;
  // The ratio in which the body's centre divides the terminal segment, along the dominant
  // axis of the stored points.
  const double qs = AxisAngle(s);
  const bool bVertical = (qs > kPi / 4 && qs < 3 * kPi / 4) || (qs > 5 * kPi / 4 && qs < 7 * kPi / 4);
  const LONG m = bVertical ? (s[2].y + s[3].y) / 2 : (s[2].x + s[3].x) / 2;
  // num to den is the way from P0 to the centre against that from the centre to P1. Both are
  // differences of stored points, so the rectangle's offset cancels and the steps of a drag feed
  // no rounding back into the ratio.
  const double num = bVertical ? (double)m - s[0].y : (double)m - s[0].x;
  const double den = bVertical ? (double)s[1].y - m : (double)s[1].x - m;
  w[nHandle].x += dx;
  w[nHandle].y += dy;
  // This comes before the centre is worked out, so the body follows wherever the call leaves the
  // terminal.
  SnapDraggedEndpoint(drag, nHandle);
  // den is 0 with the centre on P1, and a ratio of -1, which arises when both terminals share this
  // coordinate, would make 1 + t zero. A centred body has t 1: with P0 at 0 and P1 pulled from
  // 1800 to 2400, the centre goes from 900 to 1200.
  if (den != 0 && num / den != -1.0) {
    const double t = num / den;
    w[6] = PhysicsPoint((w[0].x + t * w[1].x) / (1 + t), (w[0].y + t * w[1].y) / (1 + t));
  } else {
    // The centre lies on the terminal: no ratio; the body keeps its centre and only turns.
    CRect rc;
    GetRect(rc);
    w[6] = PhysicsPoint((double)s[6].x + rc.left, (double)s[6].y + rc.top);
  }
  const double q = AxisAngle(w);
  // Half length and half height are measured on the stored points, so pulling a terminal turns and
  // shifts the body without resizing it.
  const double l = Distance(s[2].x, s[2].y, s[3].x, s[3].y) / 2, g = Distance(s[4].x, s[4].y, s[6].x, s[6].y);
  const double lc = Trunc(l * std::cos(q)), ls = Trunc(l * std::sin(q));
  const double gc = Trunc(g * std::cos(q)), gs = Trunc(g * std::sin(q));
  const double ox = w[6].x, oy = w[6].y;
  w[2] = PhysicsPoint(ox - lc, oy + ls);
  w[3] = PhysicsPoint(ox + lc, oy - ls);
  w[4] = PhysicsPoint(ox - gs, oy - gc);
  w[5] = PhysicsPoint(ox + gs, oy + gc);
}

void CDrawObject_Physics_Electrics_Source::MoveBodyEnd(int nHandle, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  const POINT* s = m_pPoints;
  POINT& e = w[nHandle];
  // A symbol parallel to an axis takes just the matching part of the drag. Catching both cases
  // here also keeps k and -1 / k below from dividing by zero.
  if (s[0].y == s[1].y) {
    e.x += dx;
  } else if (s[0].x == s[1].x) {
    e.y += dy;
  } else {
    const double qx = (double)e.x + dx, qy = (double)e.y + dy;
    const double k = ((double)s[1].y - s[0].y) / ((double)s[1].x - s[0].x), m = -1.0 / k;
    const POINT o = w[6];
    // m is the slope square to the axis, so the distance to the line of that slope through the
    // centre is the moved point's reach along the axis. With k 0.75 and a point (200, 100) from
    // the centre, r is 220 and the end lands about (176, 132) from it.
    const double r = std::fabs(m * qx - qy + (o.y - m * o.x)) / std::sqrt(m * m + 1);
    const double q = AxisAngle(w);
    double a = AngleOfVector(qx - o.x, o.y - qy) - q;
    while (a < 0) a += 2 * kPi;
    while (a >= 2 * kPi) a -= 2 * kPi;
    // r has no sign; an angle between a quarter and three quarters of a turn from the axis puts
    // the end on the side facing P0.
    const bool bBack = nHandle == 2 ? (a >= kPi / 2 && a <= 3 * kPi / 2) : (a > kPi / 2 && a < 3 * kPi / 2);
    const double sign = bBack ? -1.0 : 1.0;
    e = PhysicsPoint((double)o.x + Trunc(sign * r * std::cos(q)), (double)o.y + Trunc(-sign * r * std::sin(q)));
  }
  // The other end mirrored through the centre.
  w[5 - nHandle] = PhysicsPoint(2.0 * w[6].x - e.x, 2.0 * w[6].y - e.y);
}

void CDrawObject_Physics_Electrics_Source::MoveBodyEdge(int nHandle, int dx, int dy) {
  POINT* w = m_pWorkPoints;
  const POINT o = w[6];
  const double a = AngleOfLine(o.x, o.y, w[1].x, w[1].y);
  // Turning by -a lays the axis level, so that pinning x to the centre keeps only the pull across
  // the axis; turning by a restores the slant. With a level axis and centre (900, 300), moving
  // edge 4 from (900, 0) by (50, -100) gives (900, -100), and edge 5 lands at (900, 700).
  POINT p = RotatePoint(w[nHandle].x + dx, w[nHandle].y + dy, o.x, o.y, -a);
  p.x = o.x;
  w[nHandle] = RotatePoint(p.x, p.y, o.x, o.y, a);
  w[9 - nHandle] = PhysicsPoint(2.0 * o.x - w[nHandle].x, 2.0 * o.y - w[nHandle].y);
}

void CDrawObject_Physics_Electrics_Source::MoveCentre(int dx, int dy) {
  POINT* w = m_pWorkPoints;
  const POINT* s = m_pPoints;
  const POINT old = w[6];
  if (s[0].y == s[1].y) {
    w[6].x += dx;
  } else if (s[0].x == s[1].x) {
    w[6].y += dy;
  } else {
    // Slid along the axis: the foot of the moved centre on the line through P0.
    const double k = ((double)s[1].y - s[0].y) / ((double)s[1].x - s[0].x), m = -1.0 / k;
    const double px = (double)w[6].x + dx, py = (double)w[6].y + dy;
    // This is where the line of slope m through the moved centre meets the axis. With P0 at the
    // origin, k 0.75 and the centre moved to (500, 300), x is 464 and y 348.
    const double x = (px * m - py - w[0].x * k + w[0].y) / (m - k);
    w[6] = PhysicsPoint(x, k * (x - w[0].x) + w[0].y);
  }
  // The shift is the one the centre really made after projection and conversion, so the body keeps
  // its size and symmetry; the terminals stay.
  for (int i = 2; i <= 5; ++i)
    w[i] = PhysicsPoint((double)w[i].x + w[6].x - old.x, (double)w[i].y + w[6].y - old.y);
}

// ---- The members ----

#define IMPLEMENT_ELECTRICS_SYMBOL(Name, Base, nType, w, ht, nConstruction, nKind) \
  Name::Name() : Base(w, ht, nConstruction, nKind) {}                              \
  int Name::GetObjectType() const { return nType; }

// The class fixes the object type, the size and the starting kind. The type page or a loaded chunk
// can change the kind later, while GetObjectType keeps its answer.
IMPLEMENT_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Light, CDrawObject_Physics_Electrics_Source,
                           ObjectTypeId::Physics_Electrics_Light, 1800, 450, CONSTRUCT_LAMP, ELECTRICS_LAMP)
IMPLEMENT_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Resistance, CDrawObject_Physics_Electrics_Source,
                           ObjectTypeId::Physics_Electrics_Resistance, 1800, 300, CONSTRUCT_SOURCE, ELECTRICS_RESISTOR)
IMPLEMENT_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Glide_Resistance, CDrawObject_Physics_Electrics_Source,
                           ObjectTypeId::Physics_Electrics_Glide_Resistance, 1800, 600, CONSTRUCT_SOURCE,
                           ELECTRICS_SLIDING_RESISTOR)
IMPLEMENT_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Capacitance, CDrawObject_Physics_Electrics_Source,
                           ObjectTypeId::Physics_Electrics_Capacitance, 1200, 500, CONSTRUCT_CAPACITOR,
                           ELECTRICS_CAPACITOR)
IMPLEMENT_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Switch_On, CDrawObject_Physics_Electrics_Source,
                           ObjectTypeId::Physics_Electrics_Switch_On, 1200, 500, CONSTRUCT_SOURCE,
                           ELECTRICS_SWITCH_OPEN)
IMPLEMENT_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Switch_Off, CDrawObject_Physics_Electrics_Source,
                           ObjectTypeId::Physics_Electrics_Switch_Off, 1200, 500, CONSTRUCT_SOURCE,
                           ELECTRICS_SWITCH_CLOSED)
IMPLEMENT_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Fuse, CDrawObject_Physics_Electrics_Source,
                           ObjectTypeId::Physics_Electrics_Fuse, 1800, 450, CONSTRUCT_SOURCE, ELECTRICS_FUSE)
#undef IMPLEMENT_ELECTRICS_SYMBOL

// The members derived from other members are built by their base's default and then set.
#define IMPLEMENT_ELECTRICS_VARIANT(Name, Base, nType, nKind) \
  Name::Name() { m_nKind = nKind; }                           \
  int Name::GetObjectType() const { return nType; }

IMPLEMENT_ELECTRICS_VARIANT(CDrawObject_Physics_Electrics_Spinner_Resistance,
                            CDrawObject_Physics_Electrics_Glide_Resistance,
                            ObjectTypeId::Physics_Electrics_Spinner_Resistance, ELECTRICS_TRIMMER_RESISTOR)
IMPLEMENT_ELECTRICS_VARIANT(CDrawObject_Physics_Electrics_Variable_Capacitor, CDrawObject_Physics_Electrics_Capacitance,
                            ObjectTypeId::Physics_Electrics_Variable_Capacitor, ELECTRICS_VARIABLE_CAPACITOR)
IMPLEMENT_ELECTRICS_VARIANT(CDrawObject_Physics_Electrics_Electrolytic_Capacitor,
                            CDrawObject_Physics_Electrics_Capacitance,
                            ObjectTypeId::Physics_Electrics_Electrolytic_Capacitor, ELECTRICS_ELECTROLYTIC_CAPACITOR)
IMPLEMENT_ELECTRICS_VARIANT(CDrawObject_Physics_Electrics_Diode, CDrawObject_Physics_Electrics_Capacitance,
                            ObjectTypeId::Physics_Electrics_Diode, ELECTRICS_DIODE)
#undef IMPLEMENT_ELECTRICS_VARIANT

// ---- Letter meters ----

CDrawObject_Physics_Electrics_Meter_Ampere::CDrawObject_Physics_Electrics_Meter_Ampere()
    : CDrawObject_Physics_Electrics_Meter_Ampere("A") {}

// The base constructor run here is the lamp's default, so a meter has the lamp's circle and square
// body. The two bytes need no terminator: "mA" fills both, "A" leaves the second 0, and an empty
// text is not read past its end.
CDrawObject_Physics_Electrics_Meter_Ampere::CDrawObject_Physics_Electrics_Meter_Ampere(const char* pszLetters) {
  m_szLetters[0] = pszLetters[0];
  m_szLetters[1] = pszLetters[0] != 0 ? pszLetters[1] : 0;
}

int CDrawObject_Physics_Electrics_Meter_Ampere::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Meter_Ampere;
}

void CDrawObject_Physics_Electrics_Meter_Ampere::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Physics_Electrics_Light::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Electrics_Meter_Ampere*>(pSource))
    std::memcpy(m_szLetters, p->m_szLetters, sizeof m_szLetters);
}

int CDrawObject_Physics_Electrics_Meter_Ampere::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Physics_Electrics_Light::GetPropertyPages(ppPages, pCaptionIds);
  // Must follow the base call, which fills entry 0 with its own page.
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyElectricsMeter");
  return n;
}

int CDrawObject_Physics_Electrics_Meter_Ampere::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // A meter neither reads nor writes the kind, since its constructor already sets the lamp kind.
  // The letters take two bytes in the file even when the second is 0.
  if (nTag != ELECTRICS_CHUNK_LETTERS) return 0;
  CChunkReader::ReadBytes(pFile, m_szLetters, sizeof m_szLetters);
  return 1;
}

void CDrawObject_Physics_Electrics_Meter_Ampere::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, ELECTRICS_CHUNK_LETTERS, sizeof m_szLetters);
  CChunkWriter::WriteBytes(pFile, m_szLetters, sizeof m_szLetters);
}

void CDrawObject_Physics_Electrics_Meter_Ampere::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == ELECTRICS_PAGE_TYPE) {
    if (auto* p = PropertyPageRecord<CElectricsMeterPageRecord>(pPage)) ElectricsMeterToPage(m_szLetters, *p);
    return;
  }
  CDrawObject_Physics_Electrics_Light::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Physics_Electrics_Meter_Ampere::SetPropertyData(int nPageType, void* pPage) {
  // Caught before the base, which would treat the type page as a kind record and set m_nKind from
  // it.
  if (nPageType == ELECTRICS_PAGE_TYPE) {
    if (auto* p = PropertyPageRecord<CElectricsMeterPageRecord>(pPage)) ElectricsMeterFromPage(*p, m_szLetters);
    return 1;
  }
  return CDrawObject_Physics_Electrics_Light::SetPropertyData(nPageType, pPage);
}

int CDrawObject_Physics_Electrics_Meter_Ampere::LetterHeight(const char (&letters)[2], double dDiagonal) {
  // A diagonal of 636 gives 318 for a single letter, 222 for two, and 286 when the first of two
  // bytes is 0x80 or more. That test needs the BYTE cast because char may be signed.
  const int q = (int)std::trunc(dDiagonal) / 2;
  if (letters[0] == 0 || letters[1] == 0) return q;
  return (BYTE)letters[0] >= 0x80 ? q * 9 / 10 : q * 7 / 10;
}

void CDrawObject_Physics_Electrics_Meter_Ampere::DrawInnerMark(Gdiplus::Graphics* pGraphics, const POINT* c) {
  // Drag feedback shows the empty circle, and so does a meter whose first letter is 0.
  if (g_bDragFeedback || pGraphics == nullptr || c == nullptr || m_szLetters[0] == 0) return;
  const int nBytes = m_szLetters[1] == 0 ? 1 : 2;
  // The corners come as A, B, D, C.
  const POINT& A = c[0];
  const POINT& C = c[3];
  const int nHeight = LetterHeight(m_szLetters, Distance(A.x, A.y, C.x, C.y));
  if (nHeight <= 0) return;
  CDrawObject* pEngine = FindHostEngine();
  CFontDescr font;
  SetFontTimesNewRoman(font.m_lf);
  // Pixels to twips at the engine's zoom.
  const double dPixelsPerInch = DrawTwipsToPixelsF(pEngine, 1440);
  // Written as a negation so that NaN is refused along with zero and negative values, ahead of the
  // division below.
  if (!(dPixelsPerInch > 0)) return;
  // An inch is 1440 twips: 32 pixels at 96 per inch make 480. The cap keeps the result within the
  // WORD.
  font.m_nSize = (WORD)std::min(std::lround(nHeight * 1440.0 / dPixelsPerInch), 0xFFFFL);
  font.m_crColor = GetDisplayLineColor();
  CDescrFont descrFont(&font, pEngine);
  if (descrFont.GetFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  // The byte count is passed because m_szLetters may have no terminator; the centred format puts
  // the text's middle halfway between A and C.
  descrFont.DrawString(pGraphics, m_szLetters, nBytes, (float)((A.x + C.x) / 2.0), (float)((A.y + C.y) / 2.0), &format);
}

#define IMPLEMENT_ELECTRICS_METER(Name, nType, pszLetters)                 \
  Name::Name() : CDrawObject_Physics_Electrics_Meter_Ampere(pszLetters) {} \
  int Name::GetObjectType() const { return nType; }

// These differ from the ampere meter by letters and object type alone; size, drawing and storage
// come from it.
IMPLEMENT_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_MillAmpere,
                          ObjectTypeId::Physics_Electrics_Meter_MillAmpere, "mA")
IMPLEMENT_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_MicroAmpere,
                          ObjectTypeId::Physics_Electrics_Meter_MicroAmpere, "uA")
IMPLEMENT_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_Volt, ObjectTypeId::Physics_Electrics_Meter_Volt, "V")
IMPLEMENT_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_Motor, ObjectTypeId::Physics_Electrics_Meter_Motor, "M")
#undef IMPLEMENT_ELECTRICS_METER
