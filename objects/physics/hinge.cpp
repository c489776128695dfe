/*
 * Draws and hit-tests a hinge knuckle and a lever mounted on one, each worked out in a frame whose
 * x axis runs along a segment. The knuckle's frame goes from point 0 to point 1; the lever's
 * starts at the knuckle's centre and goes to point 2. The lever class reuses the knuckle's
 * drawing, hit test and handle movement and then adds its own part. LeverFrame supplies the
 * lever's measures to both Draw and HitTest, so a change there moves picture and hit area
 * together.
 */
#include "objects/physics/hinge.h"

#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Hinge, CDrawObject_LineShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_HingeBar, CDrawObject_Physics_Mechanics_Hinge)

namespace {

// These numbers, and those of the lever's ends, are written to files as they are, so existing
// values must keep their meaning.
enum : BYTE { HINGE_HALF_DISC = 0, HINGE_TAB = 1 };
enum : BYTE { LEVER_SQUARE = 0, LEVER_ROUND = 1, LEVER_HALF_ROUND = 2 };

// Beyond this length in pixels the pictures are left out.
constexpr double kHingeMaxLength = 1 << 15;

// The lever's measures: where it starts (S), the knuckle's radius r, half its width and the x of
// its root, all from the device (or canvas) points 0, 1 and 2.
struct LeverFrame {
  // A half disc is centred on point 0 with the whole segment as its radius, a tab on the segment's
  // middle with half of it. For a tab from 0 to 200 and a lever end at 3000 on the same line, S
  // lies at 100, r is 100, hw 50, x0 about 86.6 and lb 2900.
  LeverFrame(const POINT* p, BYTE nKnuckle) {
    const double l = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
    S = nKnuckle != HINGE_HALF_DISC ? MidPoint(p[0].x, p[0].y, p[1].x, p[1].y) : p[0];
    r = nKnuckle != HINGE_HALF_DISC ? l / 2 : l;
    hw = r * 0.5;
    // The factor is the cosine of 30 degrees. At half a radius from the axis the circle has
    // exactly this x, so the lever's sides start on the knuckle's rim.
    x0 = r * 0.8660254037844386;
    lb = Distance(S.x, S.y, p[2].x, p[2].y);
  }
  POINT S;
  double r, hw, x0, lb;
};

// The lever's outline in its frame: its two sides, the end as its kind says, and the root
// hugging the knuckle's circle.
void AddLever(Gdiplus::GraphicsPath* path, const LeverFrame& f, BYTE nEnd) {
  const float x0 = (float)f.x0, hw = (float)f.hw, lb = (float)f.lb, r = (float)f.r;
  path->AddLine(x0, -hw, lb, -hw);
  // The round end is a half circle reaching hw beyond point 2, the half-width one half an ellipse
  // reaching hw / 2 beyond it. Any other kind ends square at point 2.
  if (nEnd == LEVER_ROUND)
    path->AddArc(lb - hw, -hw, 2 * hw, 2 * hw, 270.0f, 180.0f);
  else if (nEnd == LEVER_HALF_ROUND)
    path->AddArc(lb - hw / 2, -hw, hw, 2 * hw, 270.0f, 180.0f);
  else
    path->AddLine(lb, -hw, lb, hw);
  path->AddLine(lb, hw, x0, hw);
  // Going back 60 degrees from 30, the arc leads from the lower side's root to the upper side's
  // and closes the outline, hollowed to fit the knuckle.
  path->AddArc(-r, -r, 2 * r, 2 * r, 30.0f, -60.0f);
}

}  // namespace

// ---- The knuckle ----

CDrawObject_Physics_Mechanics_Hinge::CDrawObject_Physics_Mechanics_Hinge()
    : CDrawObject_Physics_Mechanics_Hinge(2, 300) {}

// The lever is built through here too, so both classes start with a tab.
CDrawObject_Physics_Mechanics_Hinge::CDrawObject_Physics_Mechanics_Hinge(int nPointCount, int nWidth)
    : CDrawObject_LineShapeObject(nPointCount, nWidth, 0), m_nKnuckle(HINGE_TAB) {}

int CDrawObject_Physics_Mechanics_Hinge::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Hinge; }

BOOL CDrawObject_Physics_Mechanics_Hinge::CanRotate() const { return FALSE; }

int CDrawObject_Physics_Mechanics_Hinge::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != MECHANICS_CHUNK_ENDS) return 0;
  m_nKnuckle = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Physics_Mechanics_Hinge::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  // The length must equal the bytes written after it: one here, two in the lever's override.
  chunk.BeginChunk(pFile, MECHANICS_CHUNK_ENDS, 1);
  CChunkWriter::WriteU8(pFile, m_nKnuckle);
}

BOOL CDrawObject_Physics_Mechanics_Hinge::HitsKnuckle(int x, int y) const {
  double lx = 0, ly = 0, len = 0;
  if (!MechanicsSegmentFrame(this, x, y, &lx, &ly, &len) || len > kHingeMaxLength) return FALSE;
  // The length is cut to whole pixels before halving: 61.8 gives l = 61 and m = 30.
  const int l = (int)len, m = l / 2;
  if (m_nKnuckle == HINGE_TAB) return (lx >= 0 && lx < m && ly >= -m && ly < l) || DistanceF(lx, ly, m, 0) < m;
  if (m_nKnuckle == HINGE_HALF_DISC)
    return lx >= 0 && lx < 2 * l && ly >= -l && ly < 2 * l && DistanceF(lx, ly, 0, 0) < l;
  return FALSE;
}

BOOL CDrawObject_Physics_Mechanics_Hinge::HitTest(int x, int y) const { return HitsKnuckle(x, y); }

void CDrawObject_Physics_Mechanics_Hinge::DrawKnuckle(Gdiplus::Graphics* g, const POINT* d) {
  const float l = (float)Distance(d[0].x, d[0].y, d[1].x, d[1].y), m = l / 2;
  if (l > kHingeMaxLength) return;
  CStylePen stylePen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  Gdiplus::Pen* pen = stylePen.Get();
  CSavedTransform frame(g, d[0].x, d[0].y, d[1].x, d[1].y);
  Gdiplus::GraphicsPath path;
  const bool bTab = m_nKnuckle == HINGE_TAB;
  if (bTab) {
    // The flat side stands on point 0, the straight edges run to the segment's middle, and a half
    // circle of radius m carries on to point 1.
    path.AddLine(0.0f, -m, m, -m);
    path.AddArc(0.0f, -m, l, l, 270.0f, 180.0f);
    path.AddLine(m, m, 0.0f, m);
    path.AddLine(0.0f, m, 0.0f, -m);
  } else {
    // The arc is the rim on point 1's side, and filling closes the path along x = 0. The flat side
    // gets no line, as the outline below draws the arc alone.
    path.AddArc(-l, -l, 2 * l, 2 * l, 270.0f, 180.0f);
    path.AddLine(0.0f, -m, 0.0f, m);
  }
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  // The pin: in the tab's middle, or on point 0.
  const float px = bTab ? m - m / 8 : -m / 8;
  // The offset of m / 8 centres a pin m / 4 across: in a tab with l = 40 it spans 17.5 to 22.5,
  // around x = 20.
  if (!g_bDragFeedback) {
    Gdiplus::SolidBrush dot{Gdiplus::Color(GetDisplayLineColor())};
    g->FillEllipse(&dot, px, -m / 8, m / 4, m / 4);
  }
  // Without a pen the outlines are dropped, but the fill and the pin's dot are already drawn.
  if (pen == nullptr) return;
  if (bTab)
    g->DrawPath(pen, &path);
  else
    g->DrawArc(pen, -l, -l, 2 * l, 2 * l, 270.0f, 180.0f);
  g->DrawEllipse(pen, px, -m / 8, m / 4, m / 4);
}

void CDrawObject_Physics_Mechanics_Hinge::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  DrawKnuckle(g, d);
}

// ---- The lever ----

CDrawObject_Physics_Mechanics_HingeBar::CDrawObject_Physics_Mechanics_HingeBar()
    : CDrawObject_Physics_Mechanics_Hinge(3, 3000), m_nEnd(LEVER_ROUND) {
  // The 3000 passed to the base is the lever's whole reach, so the knuckle's end is set back to
  // 200 here. Stored and working points are set alike to keep them in step.
  m_pPoints[1] = m_pWorkPoints[1] = POINT{200, 0};
  m_pPoints[2] = m_pWorkPoints[2] = POINT{3000, 0};
}

int CDrawObject_Physics_Mechanics_HingeBar::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_HingeBar; }

int CDrawObject_Physics_Mechanics_HingeBar::GetPoints(POINT*, int, int*, const POINT*) { return 0; }

int CDrawObject_Physics_Mechanics_HingeBar::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

int CDrawObject_Physics_Mechanics_HingeBar::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != MECHANICS_CHUNK_ENDS) return 0;
  m_nKnuckle = CChunkReader::ReadU8(pFile);
  m_nEnd = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Physics_Mechanics_HingeBar::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MECHANICS_CHUNK_ENDS, 2);
  CChunkWriter::WriteU8(pFile, m_nKnuckle);
  CChunkWriter::WriteU8(pFile, m_nEnd);
}

BOOL CDrawObject_Physics_Mechanics_HingeBar::HitTest(int x, int y) const {
  if (HitsKnuckle(x, y)) return TRUE;
  if (!HasDefinedPoints() || m_nPointCount < 3) return FALSE;
  CRect rc;
  GetRect(rc);
  POINT c[3];
  for (int i = 0; i < 3; ++i) {
    // Stored points are relative to the frame's top left corner, which must be added before the
    // conversion to canvas pixels.
    const CPoint q = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
    c[i] = POINT{q.x, q.y};
  }
  const LeverFrame f(c, m_nKnuckle);
  if (f.lb > kHingeMaxLength) return FALSE;
  // Turning the pointer back about S by the lever's angle puts it into LeverFrame's axes, where
  // the shaft is a plain box.
  const POINT q = RotatePoint(x, y, f.S.x, f.S.y, -AngleOfLine(f.S.x, f.S.y, c[2].x, c[2].y));
  const double lx = (double)q.x - f.S.x, ly = (double)q.y - f.S.y;
  if (lx >= f.x0 && lx < f.lb && ly >= -f.hw && ly < f.hw) return TRUE;
  // The box stops at lb. What juts past it is tested against the circle or ellipse from which
  // AddLever takes its arc.
  if (m_nEnd == LEVER_ROUND) return DistanceF(lx, ly, f.lb, 0) < f.hw;
  if (m_nEnd == LEVER_HALF_ROUND) return MechanicsInEllipse(lx, ly, f.lb - f.hw / 2, -f.hw, f.lb + f.hw / 2, f.hw);
  return FALSE;
}

void CDrawObject_Physics_Mechanics_HingeBar::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 3) return;
  DrawKnuckle(g, d);
  const LeverFrame f(d, m_nKnuckle);
  if (f.lb > kHingeMaxLength || f.r > kHingeMaxLength) return;
  CStylePen stylePen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  // DrawKnuckle's frame ended with that call, so this one is again set up from plain device
  // points.
  CSavedTransform frame(g, f.S.x, f.S.y, d[2].x, d[2].y);
  Gdiplus::GraphicsPath path;
  AddLever(&path, f, m_nEnd);
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  if (Gdiplus::Pen* pen = stylePen.Get()) g->DrawPath(pen, &path);
}

int CDrawObject_Physics_Mechanics_HingeBar::GetResizeHandle() const { return 2; }

void CDrawObject_Physics_Mechanics_HingeBar::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 3) return;
  POINT* p = m_pWorkPoints;
  if (drag.m_nHandle == 2) {
    // The sum is formed in long long, so that a large movement cannot overflow before it is
    // clamped.
    p[2] = POINT{ClampGeometryCoord((long long)p[2].x + dx), ClampGeometryCoord((long long)p[2].y + dy)};
    return;
  }
  // The old lengths and the angle between knuckle and lever must be taken before the base call
  // moves the knuckle's points.
  const double d1 = Distance(p[0].x, p[0].y, p[1].x, p[1].y), d2 = Distance(p[0].x, p[0].y, p[2].x, p[2].y);
  const double rel = AngleOfLine(p[0].x, p[0].y, p[2].x, p[2].y) - AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y);
  CDrawObject_Physics_Mechanics_Hinge::MoveHandle(drag, dx, dy);
  if (!(d1 > 0) || (drag.m_nHandle != 0 && drag.m_nHandle != 1)) return;
  const double n1 = Distance(p[0].x, p[0].y, p[1].x, p[1].y), a = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y) + rel;
  // The lever grows by the knuckle's factor: stretching the knuckle from 200 to 300 takes a lever
  // of 3000 to 4500.
  const double r = d2 * n1 / d1;
  p[2] = POINT{PhysicsCoord(p[0].x + r * std::cos(a)), PhysicsCoord(p[0].y - r * std::sin(a))};
}
