/*
 * Draws a straight or arc-shaped wall line with a filled band along one side of it. MechanicsHatch
 * holds the band's fill, depth and side; both object classes keep one as m_Hatch and hand it their
 * chunk reading and writing and the pages for fill and depth. The line itself stays in the base
 * shape's m_LineStyle. Each Draw paints the band first and the wall line over it, and leaves the
 * band out during drag feedback.
 */
#include "objects/physics/floor.h"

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

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Floor, CDrawObject_Basic_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Floor_Arc, CDrawObject_Basic_Arc)

namespace {

enum : int { FLOOR_PAGE_LINE = 0, FLOOR_PAGE_HATCH = 1, FLOOR_PAGE_DEPTH = 2 };

// Shared by the constructor and IsDefault, which must agree: a band equal to these values is not
// written to the file, so changing them also changes how objects saved without the chunk come
// back.
tagFillStyle DefaultHatchFill() {
  tagFillStyle f;
  f.m_crColor = 0xFF000000;
  f.m_crBackColor = 0xFFFFFFFF;
  f.m_nKind = FILL_KIND_HATCH;
  f.m_nHatch = 19;
  return f;
}

}  // namespace

// ---- The band ----

MechanicsHatch::MechanicsHatch() : m_Fill(DefaultHatchFill()), m_nDepth(200), m_bOtherSide(0) {}

// The depth 200 and the side 0 repeat the constructor's values and must be changed together with
// them.
BOOL MechanicsHatch::IsDefault() const {
  return m_Fill.IsEqual(DefaultHatchFill()) && m_nDepth == 200 && m_bOtherSide == 0;
}

// The order fill, depth (two bytes), side (one byte) is the order in which Load reads them back.
void MechanicsHatch::Save(CFile* pFile) const {
  if (IsDefault()) return;
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MECHANICS_CHUNK_FLOOR, 0);
  m_Fill.Write(pFile);
  CChunkWriter::WriteU16(pFile, m_nDepth);
  CChunkWriter::WriteU8(pFile, m_bOtherSide);
  chunk.EndChunk();
}

int MechanicsHatch::Load(CFile* pFile, WORD nTag, BOOL bOld) {
  if (nTag == MECHANICS_CHUNK_FLOOR) {
    m_Fill.Read(pFile);
    m_nDepth = CChunkReader::ReadU16(pFile);
    m_bOtherSide = CChunkReader::ReadU8(pFile);
    return 1;
  }
  // Accepted only when the caller passes bOld. The fill and the side are not in this form and keep
  // the values they had; the depth can be reached only by reading past the line style first.
  if (nTag == MECHANICS_CHUNK_FLOOR_OLD && bOld) {
    // The older form kept a line style (no longer used), the depth and two spare bytes.
    tagLineStyle unused;
    unused.Read(pFile);
    m_nDepth = CChunkReader::ReadU16(pFile);
    CChunkReader::ReadU16(pFile);
    return 1;
  }
  // Zero tells the caller that nothing was read from the file, so it may offer the tag to another
  // reader.
  return 0;
}

BOOL MechanicsHatch::GetPage(int nPageType, void* pPage) const {
  if (nPageType == FLOOR_PAGE_HATCH) {
    MechanicsFillToPage(m_Fill, pPage);
    return TRUE;
  }
  if (nPageType == FLOOR_PAGE_DEPTH) {
    if (CShadowlinePageRecord* p = PropertyPageRecord<CShadowlinePageRecord>(pPage)) {
      // Stored in 0.01 mm and shown in mm: 200 appears as 2.0.
      p->m_dLength = m_nDepth / 100.0;
      // The box starts unticked: each confirmation with it ticked flips the band once.
      p->m_bFlip = 0;
    }
    return TRUE;
  }
  return FALSE;
}

BOOL MechanicsHatch::SetPage(int nPageType, void* pPage) {
  if (nPageType == FLOOR_PAGE_HATCH) {
    MechanicsFillFromPage(&m_Fill, pPage);
    return TRUE;
  }
  if (nPageType == FLOOR_PAGE_DEPTH) {
    if (CShadowlinePageRecord* p = PropertyPageRecord<CShadowlinePageRecord>(pPage)) {
      // An infinite or NaN entry leaves the old depth in place, while a flip on the same page
      // still takes effect.
      if (std::isfinite(p->m_dLength)) {
        // Rounds to the nearest 0.01 mm and clamps before the cast to WORD: 2.5 mm is stored as
        // 250, and 700 mm, which would be 70000, becomes 65535 instead of wrapping round.
        const double d = std::floor(p->m_dLength * 100.0 + 0.5);
        m_nDepth = (WORD)std::clamp(d, 0.0, 65535.0);
      }
      if (p->m_bFlip) m_bOtherSide = m_bOtherSide ? 0 : 1;
    }
    return TRUE;
  }
  return FALSE;
}

int MechanicsFloorPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The names and captions stand in the order of the FLOOR_PAGE values, by which GetPage and
  // SetPage later tell the pages apart.
  static const char* const kNames[] = {"CPropertyLine", "CPropertyFill", "CPropertyShadowline"};
  static const UINT kIds[] = {IDS_MECHANICS_PAGE_WALL, IDS_MECHANICS_PAGE_HATCH, IDS_MECHANICS_PAGE_CUSTOM};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 3);
}

// ---- The straight floor ----

CDrawObject_Physics_Mechanics_Floor::CDrawObject_Physics_Mechanics_Floor() : CDrawObject_Basic_Line(2, 2400, 0) {}

int CDrawObject_Physics_Mechanics_Floor::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Floor; }

void CDrawObject_Physics_Mechanics_Floor::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Line::CopyFrom(pSource);
  // A source of another class passes on only what the base copies; the band here stays as it was.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_Floor*>(pSource)) m_Hatch = p->m_Hatch;
}

int CDrawObject_Physics_Mechanics_Floor::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return MechanicsFloorPages(ppPages, pCaptionIds);
}

int CDrawObject_Physics_Mechanics_Floor::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // The band gets the first look at a tag, in its older form too, and whatever it declines goes to
  // the base line.
  if (m_Hatch.Load(pFile, nTag, TRUE)) return 1;
  return CDrawObject_Basic_Line::LoadProperty(pFile, nTag, nLength);
}

void CDrawObject_Physics_Mechanics_Floor::SaveProperties(CFile* pFile) const { m_Hatch.Save(pFile); }

void CDrawObject_Physics_Mechanics_Floor::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  if (!g_bDragFeedback) {
    CStyleBrush brush(m_Hatch.m_Fill);
    if (brush.Get() != nullptr) {
      const double D = ToPixelsF(m_Hatch.m_nDepth);
      // The y difference is reversed because device y grows downward while the angle is measured
      // with y upward.
      const double a = AngleOfVector((double)d[1].x - d[0].x, (double)d[0].y - d[1].y);
      // The band lies a quarter turn from the line's direction. For a line running left to right a
      // is 0, so s is -90 degrees; with D = 8, dy is -8 and the far corners get y + 8, below the
      // line. The other side puts them above, and swapping the end points swaps the sides.
      const double s = m_Hatch.m_bOtherSide ? a + kPi / 2 : a - kPi / 2;
      const LONG dx = PhysicsCoord(std::cos(s) * D), dy = PhysicsCoord(std::sin(s) * D);
      const POINT band[4] = {d[0], d[1], POINT{d[1].x + dx, d[1].y - dy}, POINT{d[0].x + dx, d[0].y - dy}};
      MechanicsFillOutline(g, nullptr, brush.Get(), band, 4);
    }
  }
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) g->DrawLine(pen.Get(), d[0].x, d[0].y, d[1].x, d[1].y);
}

void CDrawObject_Physics_Mechanics_Floor::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FLOOR_PAGE_LINE) MechanicsLineToPage(m_LineStyle, pPage);
  // GetPage ignores the line page and returns FALSE, so it can be called for every page number.
  m_Hatch.GetPage(nPageType, pPage);
}

int CDrawObject_Physics_Mechanics_Floor::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FLOOR_PAGE_LINE) MechanicsLineFromPage(&m_LineStyle, pPage);
  m_Hatch.SetPage(nPageType, pPage);
  return 1;
}

// ---- The arc floor ----

CDrawObject_Physics_Mechanics_Floor_Arc::CDrawObject_Physics_Mechanics_Floor_Arc() = default;

int CDrawObject_Physics_Mechanics_Floor_Arc::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Floor_Arc; }

void CDrawObject_Physics_Mechanics_Floor_Arc::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Arc::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_Floor_Arc*>(pSource)) m_Hatch = p->m_Hatch;
}

int CDrawObject_Physics_Mechanics_Floor_Arc::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return MechanicsFloorPages(ppPages, pCaptionIds);
}

int CDrawObject_Physics_Mechanics_Floor_Arc::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // Unlike the straight floor, the arc declines the older chunk form, and tags the band does not
  // take are not passed to the base arc.
  return m_Hatch.Load(pFile, nTag, FALSE);
}

void CDrawObject_Physics_Mechanics_Floor_Arc::SaveProperties(CFile* pFile) const { m_Hatch.Save(pFile); }

void CDrawObject_Physics_Mechanics_Floor_Arc::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 3) return;
  double cx = 0, cy = 0, R = 0;
  POINT first, second;
  if (!ArcThrough(d, &cx, &cy, &R, &first, &second)) {
    // Three points in a line: the arc shape's two segments, no band.
    CDrawObject_Basic_Arc::Draw(g, d);
    return;
  }
  // Converts radians measured counterclockwise to the clockwise degrees GDI+ expects: a point
  // straight above the centre, at pi / 2, becomes 270.
  auto degrees = [&](const POINT& p) { return (float)(360.0 - AngleOfLineF(cx, cy, p.x, p.y) * 180.0 / kPi); };
  const float start = degrees(first), end = degrees(second), sweep = AngleDeltaF(start, end, -1);
  if (!g_bDragFeedback) {
    CStyleBrush brush(m_Hatch.m_Fill);
    if (brush.Get() != nullptr) {
      const int D = ToPixels(m_Hatch.m_nDepth), Ri = PhysicsCoord(R);
      // The band's far edge lies outside the arc by default and inside it when flipped. With Ri =
      // 50 and D = 8 its radius is 58 or 42; a flipped depth that reaches the centre, such as 60,
      // gives 1, so the radius never becomes zero or negative.
      const int R2 = !m_Hatch.m_bOtherSide ? Ri + D : D >= Ri ? 1 : Ri - D;
      Gdiplus::GraphicsPath path;
      path.AddArc((float)(cx - R), (float)(cy - R), (float)(2 * R), (float)(2 * R), start, sweep);
      // The far edge runs backwards, from the end angle to the start, so that the line GDI+ adds
      // between the arcs is the band's short end. FillPath closes the other end. Run forwards, the
      // joining lines would cut across the band.
      path.AddArc((float)(cx - R2), (float)(cy - R2), (float)(2.0 * R2), (float)(2.0 * R2), end, -sweep);
      g->FillPath(brush.Get(), &path);
    }
  }
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr)
    g->DrawArc(pen.Get(), (float)(cx - R), (float)(cy - R), (float)(2 * R), (float)(2 * R), start, sweep);
}

void CDrawObject_Physics_Mechanics_Floor_Arc::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FLOOR_PAGE_LINE) MechanicsLineToPage(m_LineStyle, pPage);
  m_Hatch.GetPage(nPageType, pPage);
}

int CDrawObject_Physics_Mechanics_Floor_Arc::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == FLOOR_PAGE_LINE) MechanicsLineFromPage(&m_LineStyle, pPage);
  // Like GetPage, SetPage leaves the line page alone, so the line style and the band never both
  // take the same record.
  m_Hatch.SetPage(nPageType, pPage);
  return 1;
}
