// Geometry-object scaling: ResizeTo with the base handle (closed shapes' minimum, the aspect
// limit, proportions by real division, degenerate objects) and with an object's own handle;
// ResizeRectHandle for every handle, its minimum extent, its aspect limit and degenerate
// frames.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/model/geom_test_objects.h"

namespace geometry_resize_test {

namespace {

using namespace geomtest;

class GeometryResizeTest : public ::testing::Test {
 protected:

  // Scales as the engine does while an object is drawn out, then ends the drag.
  static CRect ScaleTo(CGeometryObject& o, int w, int h) {
    CDragState drag;
    drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
    o.ResizeTo(drag, w, h);
    CRect rc;
    o.GetOutlineBounds(rc);
    return rc;
  }

  CGeomTestEngine m_engine{0.08};
};

TEST_F(GeometryResizeTest, ClosedShapeIsScaledToAtLeast300) {
  CTestShape shape(CTestShape::Rect(1000, 2000));
  m_engine.Place(&shape, 500, 700);
  EXPECT_EQ(ScaleTo(shape, 100, 50), CRect(500, 700, 800, 1000));
  EXPECT_EQ(shape.m_nScaledW, 300);
  EXPECT_EQ(shape.m_nScaledH, 300);
  shape.ApplyAbsolutePoints();
  EXPECT_EQ(shape.m_nWidth, 300);
  EXPECT_EQ(shape.m_nHeight, 300);

  CTestShape open(CTestShape::Rect(1000, 2000));
  open.m_bClosed = FALSE;
  m_engine.Place(&open, 0, 0);
  EXPECT_EQ(ScaleTo(open, 100, 50), CRect(0, 0, 100, 50));
  EXPECT_EQ(ScaleTo(open, 4000, 3000), CRect(0, 0, 4000, 3000));
  // Scaling is from the points, not from the last working points.
  EXPECT_EQ(ScaleTo(open, 500, 1000), CRect(0, 0, 500, 1000));
}

TEST_F(GeometryResizeTest, AspectLimitNarrowsTheWidth) {
  CTestShape shape(CTestShape::Rect(1000, 1000));
  shape.m_bClosed = FALSE;
  m_engine.Place(&shape, 0, 0);
  shape.m_dMaxAspect = 2.0;
  EXPECT_EQ(ScaleTo(shape, 1000, 200), CRect(0, 0, 400, 200));
  EXPECT_EQ(ScaleTo(shape, 1000, 500), CRect(0, 0, 1000, 500));  // exactly the limit
  EXPECT_EQ(ScaleTo(shape, 900, 1000), CRect(0, 0, 900, 1000));
  shape.m_dMaxAspect = 1.5;
  EXPECT_EQ(ScaleTo(shape, 1000, 100), CRect(0, 0, 150, 100));
}

TEST_F(GeometryResizeTest, ProportionsAreComparedAsARealRatio) {
  // Height / width is 1.5; integer division would make it 1 and keep the old height.
  CTestShape shape(CTestShape::Rect(1000, 1500));
  shape.m_bClosed = FALSE;
  shape.m_bKeepProportions = TRUE;
  m_engine.Place(&shape, 0, 0);
  EXPECT_EQ(ScaleTo(shape, 1000, 1200), CRect(0, 0, 800, 1200));
  // Taller than the proportion: the width decides.
  EXPECT_EQ(ScaleTo(shape, 2000, 3200), CRect(0, 0, 2000, 3000));
}

TEST_F(GeometryResizeTest, ObjectsWithoutWidthOrHeightScaleWithoutDividingByZero) {
  struct Case {
    int dx, dy;  // the line's extent
    int w, h;    // requested size
    CRect expected;
  };
  for (const Case& c : {Case{0, 1000, 0, 2000, CRect(0, 0, 0, 2000)}, Case{0, 1000, 300, 500, CRect(0, 0, 0, 500)},
                        Case{1000, 0, 500, 0, CRect(0, 0, 500, 0)}, Case{1000, 0, 2500, 77, CRect(0, 0, 2500, 0)},
                        Case{0, 0, 400, 400, CRect(0, 0, 0, 0)}}) {
    CTestLine line(c.dx, c.dy);
    m_engine.Place(&line, 0, 0);
    EXPECT_EQ(ScaleTo(line, c.w, c.h), c.expected) << c.dx << "x" << c.dy;
  }
  CTestShape flat({{0, 0}, {1000, 0}});
  flat.m_bClosed = FALSE;
  flat.m_bKeepProportions = TRUE;
  flat.m_dMaxAspect = 3.0;
  m_engine.Place(&flat, 0, 0);
  const CRect rc = ScaleTo(flat, 0, 0);
  EXPECT_EQ(rc, CRect(0, 0, 0, 0));
  CTestShape upright({{0, 0}, {0, 1000}});
  upright.m_bClosed = FALSE;
  upright.m_bKeepProportions = TRUE;
  m_engine.Place(&upright, 0, 0);
  EXPECT_EQ(ScaleTo(upright, 50, 2000), CRect(0, 0, 0, 2000));
}

TEST_F(GeometryResizeTest, OwnResizeHandleLandsAtTheRequestedSize) {
  CTestShape shape({{0, 0}, {1000, 600}, {200, 300}});
  shape.m_bClosed = FALSE;
  shape.m_nResizeHandle = 1;
  m_engine.Place(&shape, 2000, 1000);
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
  shape.ResizeTo(m_engine.m_drag, 1500, 100);
  EXPECT_EQ(m_engine.m_drag.m_nHandle, DRAG_HANDLE_SCALE_ALL);
  EXPECT_EQ(shape.m_pWorkPoints[1].x, 3500);
  EXPECT_EQ(shape.m_pWorkPoints[1].y, 1100);
  EXPECT_EQ(shape.m_pWorkPoints[0].x, 2000);
  EXPECT_EQ(shape.m_pWorkPoints[2].y, 1300);
  EXPECT_EQ(shape.m_nScaledW, -1);  // OnScaled belongs to the base handle only
}

// ResizeRectHandle of a 2000 x 1000 frame at (1000, 1000).
class RectHandleTest : public GeometryResizeTest {
 protected:
  CRect Drag(CTestShape& shape, int nHandle, int dx, int dy) {
    m_engine.Place(&shape, 1000, 1000);
    m_engine.m_drag.m_nHandle = nHandle;
    shape.ResizeRectHandle(m_engine.m_drag, dx, dy);
    CRect rc;
    shape.GetOutlineBounds(rc);
    return rc;
  }
};

TEST_F(RectHandleTest, EveryHandleMovesItsEdges) {
  struct Case {
    int nHandle, dx, dy;
    CRect expected;
  };
  for (const Case& c : {
           Case{0, 200, 100, CRect(1200, 1100, 3000, 2000)},   // corners scale both ways by x
           Case{1, 400, 0, CRect(1000, 800, 3400, 2000)},      // 1.2: the bottom stays
           Case{2, 500, 300, CRect(1000, 1000, 3500, 2250)},   // 1.25
           Case{3, -1000, 0, CRect(0, 1000, 3000, 2500)},      // 1.5
           Case{4, 0, 400, CRect(1000, 1400, 3000, 2000)},     // edges scale their own axis
           Case{5, -500, 0, CRect(1000, 1000, 2500, 2000)},
           Case{6, 0, -900, CRect(1000, 1000, 3000, 1300)},    // no less than 300
           Case{7, 500, 0, CRect(1500, 1000, 3000, 2000)},
           Case{0, 1900, 0, CRect(2700, 1850, 3000, 2000)},    // 300 wide, 0.15
           Case{4, 0, 5000, CRect(1000, 1700, 3000, 2000)},
           Case{7, 5000, 0, CRect(2700, 1000, 3000, 2000)},
       }) {
    CTestShape shape(CTestShape::Rect(2000, 1000));
    EXPECT_EQ(Drag(shape, c.nHandle, c.dx, c.dy), c.expected) << "handle " << c.nHandle << " " << c.dx << "," << c.dy;
  }
}

TEST_F(RectHandleTest, OtherHandlesChangeNothing) {
  for (int h : {-4, -2, -1, 8, 20}) {
    CTestShape shape(CTestShape::Rect(2000, 1000));
    EXPECT_EQ(Drag(shape, h, 300, 300), CRect(1000, 1000, 3000, 2000)) << h;
  }
}

TEST_F(RectHandleTest, AspectLimitIsNeverExceeded) {
  for (int nHandle : {4, 5, 6, 7}) {
    for (int d : {-3000, -900, -300, 0, 250, 800, 1500, 6000}) {
      CTestShape shape(CTestShape::Rect(2000, 1000));
      shape.m_dMaxAspect = 2.0;
      const bool bVertical = nHandle == 4 || nHandle == 6;
      const CRect rc = Drag(shape, nHandle, bVertical ? 0 : d, bVertical ? d : 0);
      EXPECT_LE(rc.Width(), 2 * rc.Height()) << "handle " << nHandle << " by " << d;
    }
  }
  // Right edge with a limit of 2 on a 1000-high frame: never wider than 2000.
  CTestShape shape(CTestShape::Rect(1200, 1000));
  shape.m_dMaxAspect = 2.0;
  EXPECT_EQ(Drag(shape, 5, 5000, 0), CRect(1000, 1000, 3000, 2000));
}

TEST_F(RectHandleTest, ProportionalFramesFollowTheLargerMove) {
  CTestShape shape(CTestShape::Rect(2000, 1000));
  shape.m_bKeepProportions = TRUE;
  // d = 200 with the sign of dx; the top-right corner moves up by as much.
  EXPECT_EQ(Drag(shape, 1, 200, 50), CRect(1000, 900, 3200, 2000));
  CTestShape other(CTestShape::Rect(2000, 1000));
  other.m_bKeepProportions = TRUE;
  EXPECT_EQ(Drag(other, 2, -50, 400), CRect(1000, 1000, 2600, 1800));  // d = -400: 0.8
}

TEST_F(RectHandleTest, DegenerateFramesDoNotDivideByZero) {
  struct Case {
    int w, h, nHandle, dx, dy;
    BOOL bKeep;
  };
  for (const Case& c : {Case{0, 1000, 5, 500, 0, FALSE}, Case{0, 1000, 2, 500, 500, FALSE},
                        Case{2000, 0, 6, 0, 500, FALSE}, Case{2000, 0, 1, 100, 100, TRUE},
                        Case{0, 1000, 3, 100, 100, TRUE}, Case{0, 0, 0, 100, 100, TRUE}}) {
    CTestShape shape({{0, 0}, {c.w, c.h}});
    shape.m_bKeepProportions = c.bKeep;
    shape.m_dMaxAspect = 2.0;
    const CRect rc = Drag(shape, c.nHandle, c.dx, c.dy);
    // Sides of length 0 stay 0; whatever moves stays finite and near the frame.
    if (c.w == 0) {
      EXPECT_EQ(rc.Width(), 0) << c.nHandle;
    }
    if (c.h == 0) {
      EXPECT_EQ(rc.Height(), 0) << c.nHandle;
    }
    EXPECT_LT(std::abs(rc.left - 1000), 5000);
    EXPECT_LT(std::abs(rc.top - 1000), 5000);
  }
}

}  // namespace

}  // namespace geometry_resize_test
