/*
 * Draws a single pulley or a block of two wheels along the segment from point 0 to point 1, with
 * an optional hook or rod at each end. Draw splits the length into equal units, reserves three at
 * each mounted end, then calls DrawWheels and DrawMounts; the block replaces only the number of
 * units and the wheels. The hit tests work out the same layout on their own, so a change of
 * proportions must be made in both places. Both types keep their mounts in the same chunk.
 */
#include "objects/physics/pulley.h"

#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Pulley, CDrawObject_LineShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_GroupPulley, CDrawObject_Physics_Mechanics_Pulley)

namespace {

// Beyond this length in pixels the picture is left out (the segment is still hit).
constexpr double kPulleyMaxLength = 1 << 15;

// Here x and y are the top left of the circle's box and d its diameter. A null brush or pen skips
// that half, so callers can finish the fills before the outlines.
void PulleyDisc(Gdiplus::Graphics* g, Gdiplus::Pen* pen, Gdiplus::Brush* brush, double x, double y, double d) {
  if (brush != nullptr) g->FillEllipse(brush, (float)x, (float)y, (float)d, (float)d);
  if (pen != nullptr) g->DrawEllipse(pen, (float)x, (float)y, (float)d, (float)d);
}

}  // namespace

// ---- The single pulley ----

CDrawObject_Physics_Mechanics_Pulley::CDrawObject_Physics_Mechanics_Pulley()
    : CDrawObject_Physics_Mechanics_Pulley(2000) {}

CDrawObject_Physics_Mechanics_Pulley::CDrawObject_Physics_Mechanics_Pulley(int nLength)
    : CDrawObject_LineShapeObject(2, 0, nLength), m_nTopMount(PULLEY_MOUNT_HOOK), m_nBottomMount(PULLEY_MOUNT_HOOK) {}

int CDrawObject_Physics_Mechanics_Pulley::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Pulley; }

void CDrawObject_Physics_Mechanics_Pulley::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_LineShapeObject::CopyFrom(pSource);
  // The block derives from this class, so mounts carry over between the two types in either
  // direction; any other source leaves them as they are.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_Pulley*>(pSource)) {
    m_nTopMount = p->m_nTopMount;
    m_nBottomMount = p->m_nBottomMount;
  }
}

int CDrawObject_Physics_Mechanics_Pulley::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != MECHANICS_CHUNK_MOUNTS) return 0;
  // The top mount comes first, in the order SaveProperties writes.
  m_nTopMount = CChunkReader::ReadU8(pFile);
  m_nBottomMount = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Physics_Mechanics_Pulley::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MECHANICS_CHUNK_MOUNTS, 2);
  CChunkWriter::WriteU8(pFile, m_nTopMount);
  CChunkWriter::WriteU8(pFile, m_nBottomMount);
}

BOOL CDrawObject_Physics_Mechanics_Pulley::CanRotate() const { return FALSE; }

void CDrawObject_Physics_Mechanics_Pulley::DrawMounts(Gdiplus::Graphics* g, Gdiplus::Pen* pen, double l, int gTop,
                                                      double a) const {
  if (pen == nullptr) return;
  const float gf = (float)gTop;
  if (m_nTopMount == PULLEY_MOUNT_ROD) {
    g->DrawLine(pen, 0.0f, 0.0f, gf, 0.0f);
  } else if (m_nTopMount == PULLEY_MOUNT_HOOK) {
    // Both hooks are three-quarter arcs that meet their stems: with l = 160, gTop = 30 and a = 130
    // the top one spans 0 to 15, where its stem starts, and the bottom one starts at 145, where
    // its stem ends.
    g->DrawArc(pen, 0.0f, -gf / 4, gf / 2, gf / 2, 90.0f, 270.0f);
    g->DrawLine(pen, gf / 2, 0.0f, gf, 0.0f);
  }
  if (m_nBottomMount == PULLEY_MOUNT_ROD) {
    g->DrawLine(pen, gf, 0.0f, (float)l, 0.0f);
  } else if (m_nBottomMount == PULLEY_MOUNT_HOOK) {
    const float k = (float)(l - a);
    g->DrawArc(pen, (float)((a + l) / 2), -k / 4, k / 2, k / 2, 180.0f, 270.0f);
    g->DrawLine(pen, (float)a, 0.0f, (float)(a + k / 2), 0.0f);
  }
}

// Rods need no test here: they lie on the segment, which the callers have already tried through
// the line's own test.
BOOL CDrawObject_Physics_Mechanics_Pulley::HitsMounts(double x, double y, double l, int gTop, double m) const {
  if (m_nTopMount == PULLEY_MOUNT_HOOK && MechanicsInEllipse(x, y, 0, -gTop / 4.0, gTop / 2.0, gTop / 4.0)) return TRUE;
  return m_nBottomMount == PULLEY_MOUNT_HOOK &&
         MechanicsInEllipse(x, y, (m + l) / 2, -(l - m) / 4, std::trunc(l), (l - m) / 4);
}

BOOL CDrawObject_Physics_Mechanics_Pulley::HitTest(int x, int y) const {
  if (CDrawObject_LineShapeObject::HitTest(x, y)) return TRUE;
  double lx = 0, ly = 0, l = 0;
  if (!MechanicsSegmentFrame(this, x, y, &lx, &ly, &l) || l > kPulleyMaxLength) return FALSE;
  const int h = (int)l, f = h / 16, gTop = m_nTopMount != 0 ? 3 * f : 0;
  // With l = 160 and both mounts, f is 10, the strap runs from 30 to 130 and the wheel, of radius
  // o = 40, from 40 to 120.
  const double m = m_nBottomMount != 0 ? std::trunc(l - 3 * f) : h;
  const double o = std::trunc((m - 2 * f - gTop) / 2);
  if (lx >= gTop && lx < m && ly >= -f && ly < f) return TRUE;
  if (MechanicsInEllipse(lx, ly, f + gTop, -o, f + gTop + 2 * o, o)) return TRUE;
  return HitsMounts(lx, ly, l, gTop, m);
}

void CDrawObject_Physics_Mechanics_Pulley::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  const double l = Distance(d[0].x, d[0].y, d[1].x, d[1].y);
  if (l > kPulleyMaxLength) return;
  CStylePen stylePen(m_LineStyle, FindHostEngine());
  CStyleBrush styleBrush(m_FillStyle);
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  // Any non-zero mount takes three units, even one that DrawMounts does not know and so leaves
  // blank.
  const int e = (int)(l / WheelDivisions()), gTop = m_nTopMount != 0 ? 3 * e : 0;
  const double a = m_nBottomMount != 0 ? std::trunc(l - 3 * e) : l;
  DrawWheels(g, stylePen.Get(), styleBrush.Get(), l, e, gTop, a);
  DrawMounts(g, stylePen.Get(), l, gTop, a);
}

// The 16 units are 3 for a mount, 1 of strap, 8 for the wheel, 1 of strap and 3 for the other
// mount. HitTest divides by the same number.
int CDrawObject_Physics_Mechanics_Pulley::WheelDivisions() const { return 16; }

void CDrawObject_Physics_Mechanics_Pulley::DrawWheels(Gdiplus::Graphics* g, Gdiplus::Pen* pen, Gdiplus::Brush* brush,
                                                      double /*l*/, int e, int gTop, double a) {
  const double h = (a - 2 * e - gTop) / 2;
  const Gdiplus::RectF strap((float)gTop, (float)-e, (float)(a - gTop), (float)(2 * e));
  // Both fills come before the outlines, so that the wheel's fill cannot cover the strap's edges.
  if (brush != nullptr) g->FillRectangle(brush, strap);
  PulleyDisc(g, nullptr, brush, e + gTop, -h, 2 * h);
  if (pen != nullptr) g->DrawRectangle(pen, strap);
  PulleyDisc(g, pen, nullptr, e + gTop, -h, 2 * h);
  // Left edge of the axle, half a unit across and centred on the wheel: gTop = 30, a = 130 and e =
  // 10 give 80 - 2.5 = 77.5.
  const double axle = (gTop + a) / 2 - e / 4.0;
  PulleyDisc(g, pen, nullptr, axle, -e / 4.0, e / 2.0);
  if (!g_bDragFeedback) {
    Gdiplus::SolidBrush dot{Gdiplus::Color(GetDisplayLineColor())};
    PulleyDisc(g, nullptr, &dot, axle, -e / 4.0, e / 2.0);
  }
}

// ---- The block of two pulleys ----

CDrawObject_Physics_Mechanics_GroupPulley::CDrawObject_Physics_Mechanics_GroupPulley()
    : CDrawObject_Physics_Mechanics_Pulley(3000) {}

int CDrawObject_Physics_Mechanics_GroupPulley::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_GroupPulley;
}

BOOL CDrawObject_Physics_Mechanics_GroupPulley::HitTest(int x, int y) const {
  // The line's test is called directly, since the single pulley's HitTest would look for one large
  // wheel laid out in sixteenths.
  if (CDrawObject_LineShapeObject::HitTest(x, y)) return TRUE;
  double lx = 0, ly = 0, l = 0;
  if (!MechanicsSegmentFrame(this, x, y, &lx, &ly, &l) || l > kPulleyMaxLength) return FALSE;
  const int h = (int)l, e = h / 24, gTop = m_nTopMount != 0 ? 3 * e : 0;
  const double m = m_nBottomMount != 0 ? std::trunc(l - 3 * e) : h;
  // S is the border between the wheels, 13 of 24 units along: 3 for the mount, 1 of strap, 8 for
  // the first wheel and 1 of strap. With l = 240 and both mounts the wheels span 40 to 120 and 140
  // to 200.
  const int S = (int)(13 * l / 24);
  const double r1 = std::trunc((S - 2 * e - gTop) / 2.0), r2 = std::trunc((m - 2 * e - S) / 2);
  if (lx >= gTop && lx < m && ly >= -e && ly < e) return TRUE;
  if (DistanceF(lx, ly, gTop + e + r1, 0) <= r1 || DistanceF(lx, ly, S + e + r2, 0) <= r2) return TRUE;
  return HitsMounts(lx, ly, l, gTop, m);
}

int CDrawObject_Physics_Mechanics_GroupPulley::WheelDivisions() const { return 24; }

void CDrawObject_Physics_Mechanics_GroupPulley::DrawWheels(Gdiplus::Graphics* g, Gdiplus::Pen* pen,
                                                           Gdiplus::Brush* brush, double l, int e, int gTop, double a) {
  // S depends on the whole length and not on the mounts, so a wheel grows into the space of a
  // missing mount: with l = 240, r1 is 40 with the top mount and 55 without it.
  const int S = (int)(13 * l / 24);
  const double r1 = (S - 2 * e - gTop) / 2.0, r2 = (a - 2 * e - S) / 2;
  const Gdiplus::RectF strap((float)gTop, (float)-e, (float)(a - gTop), (float)(2 * e));
  if (brush != nullptr) g->FillRectangle(brush, strap);
  PulleyDisc(g, nullptr, brush, e + gTop, -r1, 2 * r1);
  PulleyDisc(g, nullptr, brush, e + S, -r2, 2 * r2);
  if (pen != nullptr) g->DrawRectangle(pen, strap);
  PulleyDisc(g, pen, nullptr, e + gTop, -r1, 2 * r1);
  PulleyDisc(g, pen, nullptr, e + S, -r2, 2 * r2);
  if (!g_bDragFeedback) {
    Gdiplus::SolidBrush dot{Gdiplus::Color(GetDisplayLineColor())};
    PulleyDisc(g, nullptr, &dot, (gTop + S) / 2 - e / 4.0, -e / 4.0, e / 2.0);
    PulleyDisc(g, nullptr, &dot, (a + S) / 2 - e / 4.0, -e / 4.0, e / 2.0);
  }
}
