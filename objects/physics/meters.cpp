/*
 * Draws, stores and edits two instrument scales: a dial sector with numbered ticks, and an arc
 * through three points with an outer scale, an inner scale and a pointer. The arc's circle is
 * rebuilt from its points whenever it is drawn, hit-tested or dragged, so no radius or angle is
 * stored. Angles are held in radians with y up and become clockwise degrees, 360 minus the angle,
 * for GDI+. Chunks and pages fill the members that Draw reads. Limits on units and tick counts are
 * applied while drawing, so a loaded value outside them is saved again unchanged.
 */
#include "objects/physics/meters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/measure.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

// The second name has to be the direct base, because run-time class checks follow that chain.
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Meter_Dial, CDrawObject_Physics_Acoustics_Sound_Wave)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_ArcMeter, CDrawObject_Basic_Arc)

namespace {

// These numbers equal the positions in the arrays of GetPropertyPages. A page inserted there needs
// renumbering here, or GetPropertyData and SetPropertyData would serve the wrong page.
enum : int { DIAL_PAGE_OUTLINE = 0, DIAL_PAGE_SCALE = 1, DIAL_PAGE_FILL = 2, DIAL_PAGE_CUSTOM = 3 };
enum : int { ARC_METER_PAGE_SCALE = 0, ARC_METER_PAGE_LINE = 1, ARC_METER_PAGE_POINTER = 2, ARC_METER_PAGE_ARROW = 3 };
enum : UINT {
  IDS_METER_PAGE_OUTLINE = 9896,
  IDS_METER_PAGE_SCALE = 9841,
  IDS_METER_PAGE_FILL = 9802,
  IDS_METER_PAGE_LINE = 9801,
  IDS_METER_PAGE_POINTER = 9916,
  IDS_METER_PAGE_ARROW = 9915,
};

// More ticks than this on one scale are not drawn: a dial's smallest unit angle gives 3600.
constexpr int kMeterMaxTicks = 4000;
// Beyond these radii in pixels (metres at 100 %) a dial draws nothing and an arc scale is drawn
// as the two segments of its points: no page shows them, and the dial's thousands of dashed
// ticks or the scale's dashed arcs of that size would take seconds.
constexpr double kDialMaxRadius = 1 << 13;
constexpr double kMeterMaxRadius = 1 << 15;

// Labels of the scales: Times New Roman of a size in twips and a colour, centred on a point
// with the graphics turned by an angle (degrees, clockwise on screen) about it.
class CMeterLabels {
 public:
  // The descriptor must be complete before Init takes its address and Create makes the font. The
  // size is limited to 1 to 65535, so the cast to WORD cannot wrap.
  CMeterLabels(CDrawObject* pEngine, int nTwips, DWORD crColor) {
    SetFontTimesNewRoman(m_Descr.m_lf);
    m_Descr.m_nSize = (WORD)std::clamp(nTwips, 1, 65535);
    m_Descr.m_crColor = crColor;
    m_Font.Init(&m_Descr, pEngine);
    m_bReady = m_Font.Create();
  }
  // The text is drawn at the origin of a shifted and turned coordinate system, so centring and
  // rotation both refer to (x, y). Without a font nothing is drawn.
  void Draw(Gdiplus::Graphics* g, const char* pszText, double x, double y, double dDegrees) {
    if (!m_bReady) return;
    Gdiplus::Matrix saved;
    g->GetTransform(&saved);
    // GDI+ prepends by default, so points are turned first and shifted second. Swapping the two
    // calls would swing the label around the graphics origin.
    g->TranslateTransform((float)x, (float)y);
    g->RotateTransform((float)dDegrees);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    m_Font.DrawString(g, pszText, -1, 0.0f, 0.0f, &format);
    // Without this the ticks that follow would be drawn shifted and turned as well.
    g->SetTransform(&saved);
  }

 private:
  // Declared before m_Font, which is given its address, and therefore destroyed after it.
  CFontDescr m_Descr;
  CDescrFont m_Font;
  BOOL m_bReady = FALSE;
};

// Pixels to twips at the engine's zoom and resolution.
int MeterPixelsToTwips(CDrawObject* pEngine, double dPixels) {
  // 1440 twips are one inch, so this is the pixel count of an inch. At 96 pixels per inch, 48
  // pixels come out as 720 twips.
  const double inch = DrawTwipsToPixelsF(pEngine, 1440);
  if (!(inch > 0)) return 0;
  return (int)std::clamp(dPixels * 1440.0 / inch, 0.0, 65535.0);
}

double Degrees(double a) { return a * 180.0 / kPi; }

// The product is formed as int, so large heights do not wrap before the division. A major height
// of 150 gives 120 here and 75 in MinorOfMajor, the same values the constructor sets.
WORD MiddleOfMajor(WORD nMajor) { return (WORD)(nMajor * 4 / 5); }
WORD MinorOfMajor(WORD nMajor) { return (WORD)(nMajor / 2); }

}  // namespace

// ---- The dial ----

CDrawObject_Physics_Electrics_Meter_Dial::CDrawObject_Physics_Electrics_Meter_Dial()
    : m_bFrameLine(1), m_bNumbers(1), m_nUnit(300) {}

int CDrawObject_Physics_Electrics_Meter_Dial::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Meter_Dial;
}

// From a source of another class only the base part is taken; the dial's own members keep their
// values.
void CDrawObject_Physics_Electrics_Meter_Dial::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Physics_Acoustics_Sound_Wave::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Electrics_Meter_Dial*>(pSource)) {
    m_ScaleLine = p->m_ScaleLine;
    m_bFrameLine = p->m_bFrameLine;
    m_bNumbers = p->m_bNumbers;
    m_nUnit = p->m_nUnit;
  }
}

int CDrawObject_Physics_Electrics_Meter_Dial::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyLine", "CPropertyFill", "CPropertyMeterDial"};
  static const UINT kIds[] = {IDS_METER_PAGE_OUTLINE, IDS_METER_PAGE_SCALE, IDS_METER_PAGE_FILL,
                              IDS_MECHANICS_PAGE_CUSTOM};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 4);
}

// The reads must keep the order and widths of SaveProperties, since the fields carry no marks of
// their own. A foreign tag answers 0 before anything is read.
int CDrawObject_Physics_Electrics_Meter_Dial::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != METER_DIAL_CHUNK) return 0;
  m_ScaleLine.Read(pFile);
  m_bFrameLine = CChunkReader::ReadU8(pFile);
  m_bNumbers = CChunkReader::ReadU8(pFile);
  // Hundredths of a degree: the default 300 means 3 degrees. The value is kept as read, and Draw
  // limits it.
  m_nUnit = CChunkReader::ReadU16(pFile);
  return 1;
}

// Unlike the second line style of the mechanics objects, this chunk is written even when its
// values are the defaults.
void CDrawObject_Physics_Electrics_Meter_Dial::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, METER_DIAL_CHUNK, 0);
  m_ScaleLine.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bFrameLine);
  CChunkWriter::WriteU8(pFile, m_bNumbers);
  CChunkWriter::WriteU16(pFile, m_nUnit);
  chunk.EndChunk();
}

// Point 0 is the centre. The radius comes from point 1 alone, and point 2 gives the arc only a
// direction. The sector is filled and outlined first, so that ticks and numbers lie on top.
void CDrawObject_Physics_Electrics_Meter_Dial::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 3) return;
  // The scale runs clockwise on screen from the end of radius 1 (S1) to that of radius 2.
  const float S1 = (float)(360.0 - Degrees(AngleOfLine(d[0].x, d[0].y, d[1].x, d[1].y)));
  const float S2 = (float)(360.0 - Degrees(AngleOfLine(d[0].x, d[0].y, d[2].x, d[2].y)));
  const float m = AngleDeltaF(S1, S2, 1);
  const double F = std::trunc(Distance(d[0].x, d[0].y, d[1].x, d[1].y));
  if (F > kDialMaxRadius) return;
  const float f = (float)F;
  Gdiplus::GraphicsPath path;
  // The arc runs backwards from S2 to S1 so that it ends at point 1, where the first line begins.
  // The second line leads back to the arc's start, which closes the sector.
  path.AddArc((float)d[0].x - f, (float)d[0].y - f, 2 * f, 2 * f, S2, -m);
  path.AddLine(d[1].x, d[1].y, d[0].x, d[0].y);
  path.AddLine(d[0].x, d[0].y, d[2].x, d[2].y);
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  CStylePen outline(m_LineStyle, FindHostEngine());
  if (outline.Get() != nullptr) {
    // Without the frame line only the curved edge is stroked, although the fill still covers the
    // whole sector.
    if (m_bFrameLine)
      g->DrawPath(outline.Get(), &path);
    else
      g->DrawArc(outline.Get(), (float)d[0].x - f, (float)d[0].y - f, 2 * f, 2 * f, S1, m);
  }
  // A drag shows just the sector; the ticks, which can run into thousands, and the numbers are
  // left out.
  if (g_bDragFeedback) return;
  CStylePen pen(m_ScaleLine, FindHostEngine());
  CMeterLabels labels(FindHostEngine(), MeterPixelsToTwips(FindHostEngine(), F / 10),
                      GetDisplayColor(m_ScaleLine.m_crColor));
  // A unit angle read from a file is drawn within the page's 0.1 to 30 degrees.
  const double u = std::clamp<int>(m_nUnit, 10, 3000) / 100.0;
  const POINT c = d[0];
  // Tick k = 0 stands one unit after the start and carries the number 0. With 3-degree units over
  // a 180-degree sweep the loop ends at k = 59, because 180 is not below 179.999, so 59 ticks are
  // drawn.
  for (int k = 0; k < kMeterMaxTicks; ++k) {
    const double a = S1 + (k + 1) * u;
    // No tick on the end (a whole turn's last one falls on its start).
    if (!(a < S1 + m - 1e-3)) break;
    // Back from clockwise degrees to radians with y up, which is why the y offset below is
    // subtracted.
    const double t = (360.0 - a) * kPi / 180.0;
    // Truncating the offset and not the sum cuts towards the centre on both sides, so opposite
    // ticks get the same length.
    const POINT O{PhysicsCoord(c.x + std::trunc(F * std::cos(t))), PhysicsCoord(c.y - std::trunc(F * std::sin(t)))};
    POINT I;
    if (k % 10 == 0) {
      // Tick lengths are shares of the radius: a fifth for every tenth tick, two fifteenths for
      // the other fifth ones, a tenth for the rest. The sums are 64-bit because a multiplied
      // coordinate could pass the 32-bit range.
      I = POINT{(LONG)(((long long)c.x + 4LL * O.x) / 5), (LONG)(((long long)c.y + 4LL * O.y) / 5)};
      if (m_bNumbers) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", k);
        // The number sits at seven tenths of the radius, inside the tick's inner end at eight
        // tenths. Adding 90 turns its top outwards: at the top of the dial a is 270, the sum is
        // 360 and the text stands upright.
        labels.Draw(g, text, (3.0 * c.x + 7.0 * O.x) / 10, (3.0 * c.y + 7.0 * O.y) / 10, a + 90);
      }
    } else if (k % 5 == 0) {
      I = POINT{(LONG)((13LL * O.x + 2LL * c.x) / 15), (LONG)((13LL * O.y + 2LL * c.y) / 15)};
    } else {
      I = POINT{(LONG)((9LL * O.x + c.x) / 10), (LONG)((9LL * O.y + c.y) / 10)};
    }
    if (pen.Get() != nullptr) g->DrawLine(pen.Get(), O.x, O.y, I.x, I.y);
  }
}

void CDrawObject_Physics_Electrics_Meter_Dial::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case DIAL_PAGE_OUTLINE: MechanicsLineToPage(m_LineStyle, pPage); break;
    case DIAL_PAGE_SCALE: MechanicsLineToPage(m_ScaleLine, pPage); break;
    case DIAL_PAGE_FILL: MechanicsFillToPage(m_FillStyle, pPage); break;
    case DIAL_PAGE_CUSTOM:
      if (m_nPointCount < 3) break;
      if (CMeterDialPageRecord* p = PropertyPageRecord<CMeterDialPageRecord>(pPage))
        p->FillFromDial(m_bFrameLine, m_bNumbers, m_nUnit, m_pPoints[0], m_pPoints[1], m_pPoints[2]);
      break;
    default: break;
  }
}

// The answer is 1 even for an unknown page or a record of another kind, so it does not tell
// whether anything changed.
int CDrawObject_Physics_Electrics_Meter_Dial::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case DIAL_PAGE_OUTLINE: MechanicsLineFromPage(&m_LineStyle, pPage); break;
    case DIAL_PAGE_SCALE: MechanicsLineFromPage(&m_ScaleLine, pPage); break;
    case DIAL_PAGE_FILL: MechanicsFillFromPage(&m_FillStyle, pPage); break;
    case DIAL_PAGE_CUSTOM:
      if (m_nPointCount < 3) break;
      if (CMeterDialPageRecord* p = PropertyPageRecord<CMeterDialPageRecord>(pPage)) {
        // The names read counter-clockwise: point 1, called end here, is where Draw's clockwise
        // scale starts. Both points are copied because TakeToDial can change them in place.
        const POINT end = m_pPoints[1], start = m_pPoints[2];
        p->TakeToDial(m_bFrameLine, m_bNumbers, m_nUnit, m_pPoints[0], m_pPoints[1], m_pPoints[2]);
        // Directions the page changed move their points and the bounds follow.
        if (end.x != m_pPoints[1].x || end.y != m_pPoints[1].y || start.x != m_pPoints[2].x ||
            start.y != m_pPoints[2].y) {
          MakeAbsolutePoints();
          ApplyAbsolutePoints();
        }
      }
      break;
    default: break;
  }
  return 1;
}

// ---- The arc scale ----

ArcMeterCircle::ArcMeterCircle(const POINT* p) {
  DPOINT centre{0, 0};
  // Points 0 and 1 are the ends of the arc, and point 2 lies on it between them.
  CalcArcThroughPoints(DPOINT{(double)p[0].x, (double)p[0].y}, DPOINT{(double)p[1].x, (double)p[1].y},
                       DPOINT{(double)p[2].x, (double)p[2].y}, &centre, &R);
  // R = 0 marks points that have no usable circle. Draw, HitTest and MoveHandle ask IsArc before
  // they rely on the centre or the angles. The negated test catches NaN too.
  if (!(R > 0) || !std::isfinite(R)) {
    R = 0;
    return;
  }
  cx = centre.x;
  cy = centre.y;
  DPOINT first{(double)p[0].x, (double)p[0].y}, second{(double)p[1].x, (double)p[1].y};
  // The angles below count on the way from first to second being counter-clockwise through point
  // 2, whichever end was placed first.
  OrderArcEndpoints(centre, DPOINT{(double)p[2].x, (double)p[2].y}, &first, &second);
  raw0 = a0 = AngleOfLineF(cx, cy, first.x, first.y);
  raw1 = a1 = AngleOfLineF(cx, cy, second.x, second.y);
  // An arc across angle zero would otherwise get a negative width: 350 and 10 degrees become -10
  // and 10, so w is 20 degrees. raw0 and raw1 keep the unshifted angles for Draw's sweep and the
  // limits in MoveHandle.
  if (a1 < a0) a0 -= 2 * kPi;
  w = a1 - a0;
}

CDrawObject_Physics_Electrics_ArcMeter::CDrawObject_Physics_Electrics_ArcMeter() {
  SetPointCount(5);
  const int c = 3000;
  // The height of an equilateral triangle of side c, about 2598. It makes the default a 60-degree
  // arc of radius 3000 about (1500, 3000), with its ends at y = 401 and its top at y = 0.
  const double h = 0.8660254037844386 * c;
  m_pPoints[0] = POINT{0, (LONG)(c - h)};
  m_pPoints[1] = POINT{c, (LONG)(c - h)};
  m_pPoints[2] = POINT{c / 2, 0};
  // The pointer's outer point lies on the arc 15 degrees left of the top, at (723, 102). The inner
  // one is midway between it and (1500, h), at (1111, 1350).
  m_pPoints[3] = POINT{(LONG)((0.5 - std::sin(kPi / 12)) * c), (LONG)(c - std::cos(kPi / 12) * c)};
  m_pPoints[4] = POINT{(m_pPoints[3].x + c / 2) / 2, (LONG)((m_pPoints[3].y + h) * 0.5)};
  // MoveHandle edits the work points, so they have to start out equal to the stored ones.
  for (int i = 0; i < 5; ++i) m_pWorkPoints[i] = m_pPoints[i];
  m_nWidth = c;
  // The smallest y is 0 and point 4 is the lowest of the five, so its y, 1350, is the height of
  // the bounds.
  m_nHeight = m_pPoints[4].y;
  tagMeterScale& outer = m_Meter.scales[METER_OUTER];
  tagMeterScale& inner = m_Meter.scales[METER_INNER];
  outer.bOn = 1;
  inner.bOn = 0;
  outer.fStart = inner.fStart = 0.0f;
  // With three major divisions the outer scale reads 0, 1, 2, 3, and the inner one, once switched
  // on, 0.0, 0.2, 0.4, 0.6.
  outer.fIncrement = 1.0f;
  inner.fIncrement = 0.2f;
  for (int i = 0; i < 2; ++i) {
    tagMeterScale& s = m_Meter.scales[i];
    s.nMajorCount = 3;
    s.nMajorHeight = 150;
    m_nMiddleHeight[i] = 120;
    m_nMinorHeight[i] = 75;
    // Counts are divisions, not ticks: 2 puts one middle tick into a major division, 10 puts nine
    // minor ones.
    s.nMiddleCount = 2;
    s.nMinorCount = 10;
    // Drawing multiplies this by 10 to get twips, so 14 is 140 twips, or 7 points.
    s.nLabelSize = 14;
  }
  outer.nDecimals = 0;
  inner.nDecimals = 1;
  m_Meter.nGap = 100;
  m_Meter.nLinesBetween = METER_LINES_NONE;
  m_Meter.bPointer = 1;
  m_PointerArrow.m_nShape = 3;
  m_PointerArrow.m_nLength = 300;
  m_PointerArrow.m_nWidth = 200;
}

int CDrawObject_Physics_Electrics_ArcMeter::GetObjectType() const { return ObjectTypeId::Physics_Electrics_ArcMeter; }

void CDrawObject_Physics_Electrics_ArcMeter::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Arc::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Electrics_ArcMeter*>(pSource)) {
    m_Meter = p->m_Meter;
    // The middle and minor heights live outside m_Meter, so copying that structure does not bring
    // them along.
    std::copy(p->m_nMiddleHeight, p->m_nMiddleHeight + 2, m_nMiddleHeight);
    std::copy(p->m_nMinorHeight, p->m_nMinorHeight + 2, m_nMinorHeight);
    m_PointerArrow = p->m_PointerArrow;
    m_PointerLine = p->m_PointerLine;
  }
}

int CDrawObject_Physics_Electrics_ArcMeter::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyMeterArc", "CPropertyLine", "CPropertyLine", "CPropertyArrow"};
  static const UINT kIds[] = {IDS_METER_PAGE_SCALE, IDS_METER_PAGE_LINE, IDS_METER_PAGE_POINTER, IDS_METER_PAGE_ARROW};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 4);
}

// The sequence is uneven: flags, starts, increments and major counts alternate between outer and
// inner, then the heights come as three outer and three inner values, and the smaller counts as
// two pairs. SaveProperties writes the same sequence; changing only one of them would shift the
// fields that follow.
int CDrawObject_Physics_Electrics_ArcMeter::LoadProperty(CFile* f, WORD nTag, DWORD /*nLength*/) {
  if (nTag != ARC_METER_CHUNK) return 0;
  tagMeterScale& o = m_Meter.scales[METER_OUTER];
  tagMeterScale& i = m_Meter.scales[METER_INNER];
  o.bOn = CChunkReader::ReadU8(f);
  i.bOn = CChunkReader::ReadU8(f);
  o.fStart = CChunkReader::ReadF32(f);
  i.fStart = CChunkReader::ReadF32(f);
  o.fIncrement = CChunkReader::ReadF32(f);
  i.fIncrement = CChunkReader::ReadF32(f);
  o.nMajorCount = CChunkReader::ReadU16(f);
  i.nMajorCount = CChunkReader::ReadU16(f);
  o.nMajorHeight = CChunkReader::ReadU16(f);
  m_nMiddleHeight[METER_OUTER] = CChunkReader::ReadU16(f);
  m_nMinorHeight[METER_OUTER] = CChunkReader::ReadU16(f);
  i.nMajorHeight = CChunkReader::ReadU16(f);
  m_nMiddleHeight[METER_INNER] = CChunkReader::ReadU16(f);
  m_nMinorHeight[METER_INNER] = CChunkReader::ReadU16(f);
  o.nMiddleCount = CChunkReader::ReadU8(f);
  o.nMinorCount = CChunkReader::ReadU8(f);
  i.nMiddleCount = CChunkReader::ReadU8(f);
  i.nMinorCount = CChunkReader::ReadU8(f);
  m_Meter.nGap = CChunkReader::ReadU16(f);
  m_Meter.nLinesBetween = CChunkReader::ReadU8(f);
  o.nLabelSize = CChunkReader::ReadU8(f);
  i.nLabelSize = CChunkReader::ReadU8(f);
  o.nDecimals = CChunkReader::ReadU8(f);
  i.nDecimals = CChunkReader::ReadU8(f);
  m_Meter.bPointer = CChunkReader::ReadU8(f);
  m_PointerArrow.Read(f);
  m_PointerLine.Read(f);
  return 1;
}

void CDrawObject_Physics_Electrics_ArcMeter::SaveProperties(CFile* f) const {
  const tagMeterScale& o = m_Meter.scales[METER_OUTER];
  const tagMeterScale& i = m_Meter.scales[METER_INNER];
  CChunkWriter chunk;
  chunk.BeginChunk(f, ARC_METER_CHUNK, 0);
  CChunkWriter::WriteU8(f, o.bOn);
  CChunkWriter::WriteU8(f, i.bOn);
  CChunkWriter::WriteF32(f, o.fStart);
  CChunkWriter::WriteF32(f, i.fStart);
  CChunkWriter::WriteF32(f, o.fIncrement);
  CChunkWriter::WriteF32(f, i.fIncrement);
  CChunkWriter::WriteU16(f, o.nMajorCount);
  CChunkWriter::WriteU16(f, i.nMajorCount);
  CChunkWriter::WriteU16(f, o.nMajorHeight);
  CChunkWriter::WriteU16(f, m_nMiddleHeight[METER_OUTER]);
  CChunkWriter::WriteU16(f, m_nMinorHeight[METER_OUTER]);
  CChunkWriter::WriteU16(f, i.nMajorHeight);
  CChunkWriter::WriteU16(f, m_nMiddleHeight[METER_INNER]);
  CChunkWriter::WriteU16(f, m_nMinorHeight[METER_INNER]);
  CChunkWriter::WriteU8(f, o.nMiddleCount);
  CChunkWriter::WriteU8(f, o.nMinorCount);
  CChunkWriter::WriteU8(f, i.nMiddleCount);
  CChunkWriter::WriteU8(f, i.nMinorCount);
  CChunkWriter::WriteU16(f, m_Meter.nGap);
  CChunkWriter::WriteU8(f, m_Meter.nLinesBetween);
  CChunkWriter::WriteU8(f, o.nLabelSize);
  CChunkWriter::WriteU8(f, i.nLabelSize);
  CChunkWriter::WriteU8(f, o.nDecimals);
  CChunkWriter::WriteU8(f, i.nDecimals);
  CChunkWriter::WriteU8(f, m_Meter.bPointer);
  m_PointerArrow.Write(f);
  m_PointerLine.Write(f);
  chunk.EndChunk();
}

void CDrawObject_Physics_Electrics_ArcMeter::Load(CFile* pFile) {
  // The base has to read the points first, since only then is their count known.
  CDrawObject_Basic_Arc::Load(pFile);
  // The pointer's tip and inner end are points 3 and 4.
  if (m_nPointCount < 5) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

namespace {

// Unit vector of direction t (y up) on screen.
struct MeterDir {
  // Screen y grows downwards, hence the minus: 90 degrees gives (0, -1), straight up.
  explicit MeterDir(double t) : x(std::cos(t)), y(-std::sin(t)) {}
  double x, y;
};

// What one scale draws, in device pixels: ticks from radius `base` outwards (dir 1) or inwards
// (dir -1), labels at radius `label`.
void DrawMeterScale(Gdiplus::Graphics* g, Gdiplus::Pen* pen, CMeterLabels* pLabels, const ArcMeterCircle& a,
                    const tagMeterScale& s, double base, int dir, double hM, double hm, double hn, double label) {
  // Counts arrive as stored. A zero would make the step infinite, so it is raised to 1, which for
  // middle and minor ticks means no subdivision.
  const int count = std::clamp<int>(s.nMajorCount, 1, 50);
  const int middle = std::clamp<int>(s.nMiddleCount, 1, 5), minor = std::clamp<int>(s.nMinorCount, 1, 10);
  char format[16];
  // Builds the number format once for the scale: two decimals give "%.2f".
  std::snprintf(format, sizeof format, "%%.%df", std::min<int>(s.nDecimals, 6));
  const double step = a.w / count;
  auto tick = [&](double t, double h) {
    const MeterDir u(t);
    if (pen != nullptr)
      g->DrawLine(pen, (float)(a.cx + base * u.x), (float)(a.cy + base * u.y), (float)(a.cx + (base + dir * h) * u.x),
                  (float)(a.cy + (base + dir * h) * u.y));
  };
  // The ticks run from a1 down to a0, clockwise on screen, so values grow from left to right on an
  // upright arc. An arc of 60 degrees with 3 divisions has them 20 degrees apart.
  for (int k = 0; k <= count; ++k) {
    const double t = a.a1 - k * step;
    tick(t, hM);
    if (s.nLabelSize >= 1 && pLabels != nullptr) {
      char text[64];
      // Each value is worked out from the start and not added up, so rounding errors do not pile
      // up. Start 0, increment 0.2 and k = 3 print as 0.6 with one decimal.
      std::snprintf(text, sizeof text, format, (double)s.fStart + (double)s.fIncrement * k);
      const MeterDir u(t);
      pLabels->Draw(g, text, a.cx + label * u.x, a.cy + label * u.y, (360.0 - Degrees(t)) + 90.0);
    }
    // The last major tick ends the scale; subdivisions after it would fall outside the arc.
    if (k == count) break;
    if (middle >= 2)
      for (int j = 1; j < middle; ++j) tick(t - step * j / middle, hm);
    if (minor >= 2)
      for (int j = 1; j < minor; ++j) tick(t - step * j / minor, hn);
  }
}

}  // namespace

// The order is arcs, pointer, scales, then the radial lines between the arcs. The outer arc
// appears even when the outer scale is off, while the inner arc depends on its flag. Without a pen
// for the main line nothing is drawn, the pointer included.
void CDrawObject_Physics_Electrics_ArcMeter::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 5) return;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  if (pen.Get() == nullptr) return;
  const ArcMeterCircle a(d);
  if (!a.IsArc() || a.R > kMeterMaxRadius) {
    g->DrawLine(pen.Get(), d[0].x, d[0].y, d[2].x, d[2].y);
    g->DrawLine(pen.Get(), d[2].x, d[2].y, d[1].x, d[1].y);
    return;
  }
  const tagMeterScale& outer = m_Meter.scales[METER_OUTER];
  const tagMeterScale& inner = m_Meter.scales[METER_INNER];
  const double gap = ToPixelsF(m_Meter.nGap);
  // The object's points lie on the middle circle, and the gap is split evenly to both sides of it.
  const double Ro = a.R + gap / 2, Ri = a.R - gap / 2;
  const float s0 = (float)(360.0 - Degrees(a.raw0)), s1 = (float)(360.0 - Degrees(a.raw1));
  // Direction -1 asks for a counter-clockwise sweep on screen, which matches the way from raw0 to
  // raw1 with y up.
  const float sweep = AngleDeltaF(s0, s1, -1);
  g->DrawArc(pen.Get(), (float)(a.cx - Ro), (float)(a.cy - Ro), (float)(2 * Ro), (float)(2 * Ro), s0, sweep);
  if (inner.bOn)
    g->DrawArc(pen.Get(), (float)(a.cx - Ri), (float)(a.cy - Ri), (float)(2 * Ri), (float)(2 * Ri), s0, sweep);
  if (m_Meter.bPointer) {
    CStylePen pointer(m_PointerLine, pEngine);
    tagLineArrowStyle heads;
    heads.m_nStartShape = 0;
    heads.m_nEndShape = m_PointerArrow.m_nShape;
    heads.m_nEndLength = m_PointerArrow.m_nLength;
    heads.m_nEndWidth = m_PointerArrow.m_nWidth;
    heads.m_crEndColor = m_PointerArrow.m_crColor;
    heads.m_nEndDash = m_PointerArrow.m_nDash;
    // Point 3 gives only the direction. The drawn tip lies at radius l, so it follows the gap and
    // the inner scale without the point being moved.
    const double p = AngleOfLineF(a.cx, a.cy, d[3].x, d[3].y);
    double l = Ri;
    // With the inner scale on, the tip stops short by the major tick height and one label size,
    // which leaves that ring to the ticks and numbers.
    if (inner.bOn) l = Ri - (ToPixelsF(inner.nMajorHeight) + DrawTwipsToPixelsF(pEngine, inner.nLabelSize * 10));
    const MeterDir u(p);
    heads.DrawLine(g, pointer.Get(), d[4].x, d[4].y, PhysicsCoord(a.cx + l * u.x), PhysicsCoord(a.cy + l * u.y),
                   pEngine);
  }
  const DWORD crLabels = GetDisplayColor(m_LineStyle.m_crColor);
  if (outer.bOn) {
    CMeterLabels labels(pEngine, outer.nLabelSize * 10, crLabels);
    const double hM = ToPixelsF(outer.nMajorHeight);
    // Labels are centred on this radius, so half a label size is added beyond the tick ends to
    // keep the text off them. The inner scale does the same towards the centre.
    const double q = Ro + hM + DrawTwipsToPixelsF(pEngine, outer.nLabelSize * 10) / 2;
    // During a drag the null pointer drops the numbers, but the ticks are still drawn.
    DrawMeterScale(g, pen.Get(), g_bDragFeedback ? nullptr : &labels, a, outer, Ro, 1, hM,
                   ToPixelsF(m_nMiddleHeight[METER_OUTER]), ToPixelsF(m_nMinorHeight[METER_OUTER]), q);
  }
  if (inner.bOn) {
    CMeterLabels labels(pEngine, inner.nLabelSize * 10, crLabels);
    const double hM = ToPixelsF(inner.nMajorHeight);
    const double q = Ri - hM - DrawTwipsToPixelsF(pEngine, inner.nLabelSize * 10) / 2;
    DrawMeterScale(g, pen.Get(), g_bDragFeedback ? nullptr : &labels, a, inner, Ri, -1, hM,
                   ToPixelsF(m_nMiddleHeight[METER_INNER]), ToPixelsF(m_nMinorHeight[METER_INNER]), q);
  }
  // With no gap the two arcs coincide and the lines between them would have no length.
  if (Ri == Ro || m_Meter.nLinesBetween == METER_LINES_NONE) return;
  auto radial = [&](double t) {
    const MeterDir u(t);
    g->DrawLine(pen.Get(), (float)(a.cx + Ri * u.x), (float)(a.cy + Ri * u.y), (float)(a.cx + Ro * u.x),
                (float)(a.cy + Ro * u.y));
  };
  if (m_Meter.nLinesBetween == METER_LINES_CLOSED_ENDS) {
    radial(a.a0);
    radial(a.a1);
    return;
  }
  // With both scales on, the outer one decides the spacing of the radial lines.
  const tagMeterScale& s = outer.bOn ? outer : inner;
  double z = a.w / std::clamp<int>(s.nMajorCount, 1, 50);
  const int middle = std::clamp<int>(s.nMiddleCount, 1, 5), minor = std::clamp<int>(s.nMinorCount, 1, 10);
  if (m_Meter.nLinesBetween == METER_LINES_MIDDLE && middle >= 2) z /= middle;
  // An arc of 60 degrees with 3 major and 10 minor divisions gets a line every 2 degrees, 31 in
  // all. A minor count of 1 leaves the major spacing.
  if (m_Meter.nLinesBetween == METER_LINES_MINOR && minor >= 2) z /= minor;
  if (m_Meter.nLinesBetween > METER_LINES_MINOR || !(z > 0)) return;
  for (int k = 0; k <= kMeterMaxTicks; ++k) {
    const double t = a.a1 - k * z;
    // The small margin keeps the last line, on a0, from being lost to rounding in k * z.
    if (t < a.a0 - 1e-9) break;
    radial(t);
  }
}

void CDrawObject_Physics_Electrics_ArcMeter::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ARC_METER_PAGE_SCALE:
      if (CMeterArcPageRecord* p = PropertyPageRecord<CMeterArcPageRecord>(pPage)) p->FillFromMeter(m_Meter);
      break;
    case ARC_METER_PAGE_LINE: MechanicsLineToPage(m_LineStyle, pPage); break;
    case ARC_METER_PAGE_POINTER: MechanicsLineToPage(m_PointerLine, pPage); break;
    case ARC_METER_PAGE_ARROW:
      if (CArrowPageRecord* p = PropertyPageRecord<CArrowPageRecord>(pPage)) p->m_Arrow = m_PointerArrow;
      break;
    default: break;
  }
}

int CDrawObject_Physics_Electrics_ArcMeter::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ARC_METER_PAGE_SCALE:
      if (CMeterArcPageRecord* p = PropertyPageRecord<CMeterArcPageRecord>(pPage)) {
        // Taken before TakeToMeter overwrites them, or no change could be seen below. Going from
        // 150 to 200 sets the middle height to 160 and the minor one to 100.
        const WORD nOldMajor[2] = {m_Meter.scales[0].nMajorHeight, m_Meter.scales[1].nMajorHeight};
        p->TakeToMeter(m_Meter);
        // A new major height sets the middle and minor heights; heights the page left alone
        // stay as stored.
        for (int i = 0; i < 2; ++i) {
          if (m_Meter.scales[i].nMajorHeight == nOldMajor[i]) continue;
          m_nMiddleHeight[i] = MiddleOfMajor(m_Meter.scales[i].nMajorHeight);
          m_nMinorHeight[i] = MinorOfMajor(m_Meter.scales[i].nMajorHeight);
        }
      }
      break;
    case ARC_METER_PAGE_LINE: MechanicsLineFromPage(&m_LineStyle, pPage); break;
    case ARC_METER_PAGE_POINTER: MechanicsLineFromPage(&m_PointerLine, pPage); break;
    case ARC_METER_PAGE_ARROW:
      if (CArrowPageRecord* p = PropertyPageRecord<CArrowPageRecord>(pPage)) m_PointerArrow = p->m_Arrow;
      break;
    default: break;
  }
  return 1;
}

// With the pointer hidden, its handles 3 and 4 are not offered. A null array asks only for the
// count.
int CDrawObject_Physics_Electrics_ArcMeter::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < 5) return CDrawObject_Basic_Arc::GetHandlePoints(pHandles);
  const int n = m_Meter.bPointer ? 5 : 3;
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

BOOL CDrawObject_Physics_Electrics_ArcMeter::CanSnapToKeyPoints() const { return FALSE; }

BOOL CDrawObject_Physics_Electrics_ArcMeter::IsRoundShape() const { return TRUE; }

BOOL CDrawObject_Physics_Electrics_ArcMeter::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 5) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT d[5];
  for (int i = 0; i < 5; ++i) {
    // The stored points are relative to the bounds, so the corner is added before converting to
    // the pixels in which x and y are given.
    const CPoint c = DocToCanvasPoint(rc.left + m_pPoints[i].x, rc.top + m_pPoints[i].y);
    d[i] = POINT{c.x, c.y};
  }
  const ArcMeterCircle a(d);
  if (!a.IsArc())
    return HitTestSegment(x, y, d[0].x, d[0].y, d[1].x, d[1].y) ||
           HitTestSegment(x, y, d[0].x, d[0].y, d[2].x, d[2].y) || HitTestSegment(x, y, d[1].x, d[1].y, d[2].x, d[2].y);
  CDrawObject* pEngine = FindHostEngine();
  const tagMeterScale& outer = m_Meter.scales[METER_OUTER];
  const tagMeterScale& inner = m_Meter.scales[METER_INNER];
  int tx = 4, ty = 4;
  GetHitTolerance(&tx, &ty);
  const double g = ToPixelsF(m_Meter.nGap);
  // The hit area is a ring section from lo to hi, widened by the tolerance and by the ticks and
  // labels of the scales that are on. The space between the arcs counts as a hit too.
  double hi = a.R + g / 2 + tx, lo = a.R - g / 2 - tx;
  if (outer.bOn) hi += DrawTwipsToPixelsF(pEngine, outer.nLabelSize * 10) + ToPixelsF(outer.nMajorHeight);
  if (inner.bOn) lo -= ToPixelsF(inner.nMajorHeight) + DrawTwipsToPixelsF(pEngine, inner.nLabelSize * 10);
  const double dist = DistanceF(a.cx, a.cy, x, y);
  // The angle is measured from a0 and brought to a positive turn, so an arc across zero needs no
  // special case: with a0 at -10 degrees, a point at 5 gives 15, within a width of 20.
  const double at = NormalizeAngle(AngleOfLineF(a.cx, a.cy, x, y) - a.a0, 1);
  if (at <= a.w && dist >= lo && dist <= hi) return TRUE;
  if (!m_Meter.bPointer) return FALSE;
  DPOINT foot{0, 0};
  // The perpendicular measures the distance to the pointer's endless line; the two radius tests
  // below cut it to the stretch between its ends.
  FootOfPerpendicularD(&foot, x, y, d[3].x, d[3].y, d[4].x, d[4].y);
  const double tol = std::max(4, ToPixels(m_PointerLine.m_nWidth / 2) + 1);
  const double r = dist;
  return DistanceF(x, y, foot.x, foot.y) <= tol && r >= DistanceF(d[4].x, d[4].y, a.cx, a.cy) &&
         r <= DistanceF(d[3].x, d[3].y, a.cx, a.cy);
}

// Changes the work points only. Handles 0 to 2 reshape the arc and carry the pointer along, 3
// turns the pointer, and 4 changes its length.
void CDrawObject_Physics_Electrics_ArcMeter::MoveHandle(CDragState& drag, int dx, int dy) {
  const int nHandle = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 5 || nHandle < 0 || nHandle > 4) return;
  POINT* p = m_pWorkPoints;
  const ArcMeterCircle a(p);
  if (nHandle <= 2 || !a.IsArc()) {
    // Length and relative position are taken before the base moves anything, because p is changed
    // in place. On an arc from 60 to 120 degrees a tip at 105 gives f = 0.75, and it stays at
    // three quarters of the new arc.
    const double L = Distance(p[3].x, p[3].y, p[4].x, p[4].y);
    const double f =
        a.IsArc() && a.w > 0 ? NormalizeAngle(AngleOfLineF(a.cx, a.cy, p[3].x, p[3].y) - a.a0, 1) / a.w : 0;
    if (nHandle <= 2)
      CDrawObject_Basic_Arc::MoveHandle(drag, dx, dy);
    else
      CGeometryObject::MoveHandle(drag, dx, dy);
    const ArcMeterCircle b(p);
    // A pointer of a degenerate arc (before or after) stays where it is.
    if (nHandle > 2 || !a.IsArc() || !b.IsArc()) return;
    const MeterDir u(f * b.w + b.a0);
    p[3] = PhysicsPoint(b.cx + b.R * u.x, b.cy + b.R * u.y);
    // A pointer longer than the new radius is cut to end at the centre instead of passing it.
    const double r = b.R - std::min(L, b.R);
    p[4] = PhysicsPoint(b.cx + r * u.x, b.cy + r * u.y);
    return;
  }
  if (nHandle == 3) {
    const double L = Distance(p[3].x, p[3].y, p[4].x, p[4].y);
    double t = AngleOfLineF(a.cx, a.cy, (double)p[3].x + dx, (double)p[3].y + dy);
    // The tip stays on the arc. When the arc crosses zero, the forbidden angles lie between raw1
    // and raw0, and the nearer end wins: with 350 and 10 degrees, 100 goes to 10 and 300 goes to
    // 350.
    if (a.raw0 <= a.raw1)
      t = std::clamp(t, a.raw0, a.raw1);
    else if (t > a.raw1 && t < a.raw0)
      t = t - a.raw1 > a.raw0 - t ? a.raw0 : a.raw1;
    const MeterDir u(t);
    p[3] = PhysicsPoint(a.cx + a.R * u.x, a.cy + a.R * u.y);
    p[4] = PhysicsPoint(a.cx + (a.R - L) * u.x, a.cy + (a.R - L) * u.y);
    return;
  }
  // Handle 4: along the pointer, never past the centre.
  DPOINT foot{0, 0};
  FootOfPerpendicularD(&foot, (double)p[4].x + dx, (double)p[4].y + dy, p[3].x, p[3].y, a.cx, a.cy);
  // A foot on or beyond the circle gives a pointer of 100 units. Otherwise the length is the
  // distance to the tip: with R = 3000, a foot 1000 from the centre on the tip's side gives 2000.
  const double length =
      DistanceF(foot.x, foot.y, a.cx, a.cy) >= a.R ? 100.0 : DistanceF(foot.x, foot.y, p[3].x, p[3].y);
  const double r = a.R - length;
  // A foot on the far side of the centre makes the length exceed R, and the inner end then rests
  // on the centre.
  if (r <= 0) {
    p[4] = PhysicsPoint(a.cx, a.cy);
    return;
  }
  const MeterDir u(AngleOfLineF(a.cx, a.cy, p[3].x, p[3].y));
  p[4] = PhysicsPoint(a.cx + r * u.x, a.cy + r * u.y);
}
