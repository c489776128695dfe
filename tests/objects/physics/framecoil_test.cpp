// The frame coils: the number of loops taken in device pixels (so it changes with the zoom),
// the open frame when the loops do not fit or are under a pixel high, each side's leads and
// loops, the lead ends as points, and the line and rotation pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/framecoil.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace framecoil_test {

namespace {

constexpr double kScale100 = 96.0 / 2540.0;

struct CLinePage : CObject, CLinePageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};

std::unique_ptr<CGeometryObject> MakeCoil(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

// The coil's corners in device pixels of the engine, its top-left corner at (10, 10).
void DeviceCorners(const CGeometryObject& o, const geomtest::CGeomTestEngine& e, POINT* d) {
  for (int i = 0; i < 4; ++i)
    d[i] = POINT{10 + e.HimetricToPixels(o.m_pPoints[i].x), 10 + e.HimetricToPixels(o.m_pPoints[i].y)};
}

TEST(FrameCoilTest, TheLoopCountFollowsTheZoomAndAShortFrameIsDrawnOpen) {
  struct Case {
    double dZoom;
    int nWidth;     // 0.01 mm
    size_t nLoops;  // 0: the open frame
  } cases[] = {
      // (L - 2b) div 2a in device pixels: 50 % (47 - 2) / 6, 100 % (94 - 4) / 10,
      // 200 % (189 - 8) / 22, 25 % 24 / 2.
      {0.5, 2500, 7},   {1, 2500, 9}, {2, 2500, 8},
      {0.25, 2500, 12}, {1, 1000, 3}, {1, 300, 0},  // too short for one loop
      {0.05, 2500, 0},                              // loops under a pixel high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dZoom * 100 << " % " << c.nWidth);
    geomtest::CGeomTestEngine engine(kScale100 * c.dZoom);
    CDrawObject_Physics_Coil_Up coil;
    coil.m_pPoints[1].x = coil.m_pPoints[2].x = c.nWidth;
    engine.Place(&coil, 0, 0);
    POINT d[4];
    DeviceCorners(coil, engine, d);
    gditest::RecordingGraphics g(256);
    coil.Draw(&g, d);
    if (c.nLoops == 0) {
      // Three sides of the frame: P3, P0, P1, P2.
      ASSERT_EQ(g.Strokes().size(), 1u) << g.Describe();
      EXPECT_TRUE(g.HasPath({d[3], d[0], d[1], d[2]})) << g.Describe();
    } else {
      EXPECT_EQ(g.Strokes().size(), c.nLoops + 2) << g.Describe();  // the loops and two leads
    }
  }
}

TEST(FrameCoilTest, EachSideHasItsLoopsOutsideAndItsLeadsFromTheOppositeCorners) {
  geomtest::CGeomTestEngine engine(kScale100);
  const int a = engine.HimetricToPixels(300) / 2, b = engine.HimetricToPixels(50);
  struct Case {
    int nType;
    int q0, q1;     // the leads' corners
    int nLoopSide;  // 0 top, 1 bottom, 2 left, 3 right
  } cases[] = {{3607, 3, 2, 0}, {3608, 0, 1, 1}, {3609, 1, 2, 2}, {3610, 0, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    auto coil = MakeCoil(c.nType);
    engine.Place(coil.get(), 0, 0);
    POINT d[4];
    DeviceCorners(*coil, engine, d);
    gditest::RecordingGraphics g(256);
    coil->Draw(&g, d);
    // The leads: from the corner to the loops' middle line, then b along it.
    const bool bVertical = c.nLoopSide >= 2;
    const bool bFar = c.nLoopSide == 1 || c.nLoopSide == 3;
    const LONG line = bVertical ? (bFar ? d[1].x - a : d[0].x + a) : (bFar ? d[3].y - a : d[0].y + a);
    for (int k : {0, 1}) {
      const POINT q = d[k == 0 ? c.q0 : c.q1];
      const LONG step = k == 0 ? b : -b;
      const POINT bendPoint = bVertical ? POINT{line, q.y} : POINT{q.x, line};
      const POINT end = bVertical ? POINT{line, q.y + step} : POINT{q.x + step, line};
      EXPECT_TRUE(g.HasPath({q, bendPoint, end})) << k << g.Describe();
    }
    // The loops lie between the side and the middle line.
    for (const auto& s : g.Strokes()) {
      if (s.points.size() <= 3) continue;
      for (const POINT& p : s.points) {
        const LONG v = bVertical ? p.x : p.y;
        const LONG side = bVertical ? (bFar ? d[1].x : d[0].x) : (bFar ? d[3].y : d[0].y);
        EXPECT_LE(std::abs(v - side), a + 1) << s.Describe();
        EXPECT_LE(std::abs(v - line), a + 1) << s.Describe();
      }
    }
  }
}

TEST(FrameCoilTest, TheLeadEndsAreItsPointsAndItsPagesAreLineAndRotation) {
  struct Case {
    int nType;
    int first, second;
  } cases[] = {{3607, 2, 3}, {3608, 0, 1}, {3609, 1, 2}, {3610, 0, 3}};
  for (const Case& c : cases) {
    auto coil = MakeCoil(c.nType);
    POINT pts[4];
    int kinds[4] = {7, 7, 7, 7};
    ASSERT_EQ(coil->GetPoints(pts, -1, kinds, nullptr), 2) << c.nType;
    EXPECT_EQ(pts[0].x, coil->m_pPoints[c.first].x);
    EXPECT_EQ(pts[0].y, coil->m_pPoints[c.first].y);
    EXPECT_EQ(pts[1].x, coil->m_pPoints[c.second].x);
    EXPECT_EQ(pts[1].y, coil->m_pPoints[c.second].y);
    EXPECT_EQ(kinds[0], -1);
    EXPECT_EQ(kinds[1], -1);
    POINT one;
    coil->GetPoints(&one, 1, nullptr, nullptr);
    EXPECT_EQ(one.x, coil->m_pPoints[c.second].x) << c.nType;
  }
  CDrawObject_Physics_Coil_Left coil;
  CLinePage line;
  line.m_LineStyle.m_crColor = 0xFF123456;
  coil.SetPropertyData(FRAME_COIL_PAGE_LINE, static_cast<CObject*>(&line));
  CAnglePage angle;
  angle.m_dDegrees = 90;
  coil.SetPropertyData(FRAME_COIL_PAGE_ROTATE, static_cast<CObject*>(&angle));
  CLinePage lineBack;
  CAnglePage angleBack;
  coil.GetPropertyData(FRAME_COIL_PAGE_LINE, static_cast<CObject*>(&lineBack));
  coil.GetPropertyData(FRAME_COIL_PAGE_ROTATE, static_cast<CObject*>(&angleBack));
  EXPECT_EQ(lineBack.m_LineStyle.m_crColor, 0xFF123456u);
  EXPECT_NEAR(angleBack.m_dDegrees, 90, 0.05);
}

}  // namespace

}  // namespace framecoil_test
