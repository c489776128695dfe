// Geometry-object hit tests: the tolerance from the line width, segments, polygons (also of a
// frame that stores its rotation), the object rectangle, the outline region, handle squares,
// the move handle, the rotation handle, the nearest edge and the handle / point index maps.
#include <gtest/gtest.h>

#include "platform/gdi/afxgdi.h"
#include "tests/support/model/geom_test_objects.h"

namespace geometry_hit_test {

namespace {

using namespace geomtest;

class GeometryHitTest : public ::testing::Test {};

TEST_F(GeometryHitTest, ToleranceFollowsHalfTheLineWidthInPixels) {
  struct Case {
    double dScale;  // pixels per 0.01 mm
    int nWidth;
    int nTolerance;
  };
  // 25 hundredths of a millimetre are 2 pixels at 0.08 and 8 pixels at 0.32.
  for (const Case& c : {Case{0.08, 50, 4}, Case{0.32, 50, 9}, Case{0.12, 50, 4}, Case{0.16, 50, 5},
                        Case{1.0, 0, 4}, Case{1.0, 1, 4}, Case{0.08, 51, 4}}) {
    CGeomTestEngine engine(c.dScale);
    CTestLine line(1000, 0);
    engine.Place(&line, 0, 0);
    line.m_LineStyle.m_nWidth = (WORD)c.nWidth;
    int tx = 0, ty = 0;
    line.GetHitTolerance(&tx, &ty);
    EXPECT_EQ(tx, c.nTolerance) << c.dScale << " " << c.nWidth;
    EXPECT_EQ(ty, c.nTolerance);
  }
}

TEST_F(GeometryHitTest, SegmentHitsWithinTheToleranceAcrossAndNothingBeyondItsEnds) {
  CGeomTestEngine engine(0.08);
  CTestLine line(1000, 0);
  engine.Place(&line, 0, 0);
  line.m_LineStyle.m_nWidth = 50;  // tolerance 4
  struct Case {
    int x, y;
    bool bHit;
  };
  for (const Case& c : {Case{50, 10, true}, Case{50, 14, true}, Case{50, 6, true}, Case{50, 15, false},
                        Case{50, 5, false}, Case{10, 10, true}, Case{110, 10, true}, Case{9, 10, false},
                        Case{111, 10, false}}) {
    EXPECT_EQ(line.HitTestSegment(c.x, c.y, 10, 10, 110, 10), c.bHit) << c.x << "," << c.y;
  }
  // A slanted segment: the distance counts across the segment, not along an axis.
  EXPECT_TRUE(line.HitTestSegment(50, 50, 0, 0, 100, 100));
  EXPECT_TRUE(line.HitTestSegment(52, 48, 0, 0, 100, 100));
  EXPECT_FALSE(line.HitTestSegment(56, 44, 0, 0, 100, 100));
  EXPECT_FALSE(line.HitTestSegment(-3, -3, 0, 0, 100, 100));
  // Drawn backwards the segment is the same.
  EXPECT_TRUE(line.HitTestSegment(50, 13, 110, 10, 10, 10));
}

TEST_F(GeometryHitTest, PolygonHitsInsideAndNearItsEdges) {
  CGeomTestEngine engine(0.08);
  CTestShape shape(CTestShape::Rect(1000, 1000));
  engine.Place(&shape, 0, 0);
  const POINT tri[3] = {{100, 100}, {200, 100}, {150, 180}};
  EXPECT_TRUE(shape.HitTestPolygon(150, 130, tri, 3));
  EXPECT_TRUE(shape.HitTestPolygon(150, 97, tri, 3));   // just outside the top edge
  EXPECT_FALSE(shape.HitTestPolygon(150, 94, tri, 3));
  EXPECT_FALSE(shape.HitTestPolygon(110, 170, tri, 3));
  // Two points make a segment, one point nothing but its degenerate edge.
  EXPECT_TRUE(shape.HitTestPolygon(150, 101, tri, 2));
  EXPECT_FALSE(shape.HitTestPolygon(150, 130, tri, 0));
}

TEST_F(GeometryHitTest, ObjectHitIsItsRectangleTurnedByAStoredRotation) {
  CGeomTestEngine engine(0.08, 20, 10);
  CTestShape shape(CTestShape::Rect(2000, 500));  // 160 x 40 pixels at (100, 90)
  engine.Place(&shape, 1000, 1000);
  EXPECT_TRUE(shape.HitTest(180, 110));
  EXPECT_TRUE(shape.HitTest(101, 91));
  EXPECT_FALSE(shape.HitTest(180, 160));
  // A quarter turn stores the frame upright about its centre (180, 110): 40 x 160.
  shape.m_bStoresRotation = TRUE;
  shape.m_nRotation = 9000;
  EXPECT_TRUE(shape.HitTest(180, 160));
  EXPECT_TRUE(shape.HitTest(180, 60));
  EXPECT_FALSE(shape.HitTest(250, 110));
}

TEST_F(GeometryHitTest, OutsideOutlineUsesTheFirstParentForObjectsWithoutPoints) {
  CGeomTestEngine engine(0.08);
  CTestShape shape({{0, 0}, {2000, 0}, {0, 2000}});  // a right triangle
  engine.Place(&shape, 1000, 1000);
  EXPECT_FALSE(shape.IsOutsideOutline(1300, 1300));
  EXPECT_TRUE(shape.IsOutsideOutline(2800, 2800));
  EXPECT_TRUE(shape.IsOutsideOutline(500, 1300));

  CTestShape label({});
  engine.Place(&label, 0, 0);
  EXPECT_TRUE(label.IsOutsideOutline(1300, 1300));  // nothing to be inside of
  label.m_links.m_arrParents.Add(&shape);
  EXPECT_FALSE(label.IsOutsideOutline(1300, 1300));
  EXPECT_TRUE(label.IsOutsideOutline(2800, 2800));
  label.m_links.m_arrParents.RemoveAll();

  CRgn rgn;
  const POINT pts[3] = {{0, 0}, {10, 0}, {0, 10}};
  EXPECT_EQ(shape.CreateFillRegion(&rgn, pts, TRUE), RGN_DIFF);
  CRgn rgn2;
  EXPECT_EQ(shape.CreateFillRegion(&rgn2, pts, FALSE), RGN_AND);
  EXPECT_TRUE(rgn2.PtInRegion(2, 2));
}

TEST_F(GeometryHitTest, HandleSquareIsEightPixelsWide) {
  CGeomTestEngine engine(0.08);
  CTestLine line(2500, 2500);  // handles at canvas (80, 80) and (280, 280)
  engine.Place(&line, 1000, 1000);
  struct Case {
    int x, y, nHandle;
  };
  for (const Case& c : {Case{80, 80, 0}, Case{83, 80, 0}, Case{84, 80, -1}, Case{76, 80, 0}, Case{75, 80, -1},
                        Case{80, 83, 0}, Case{80, 84, -1}, Case{80, 76, 0}, Case{283, 277, 1}, Case{284, 280, -1}}) {
    EXPECT_EQ(line.HitTestHandle(c.x, c.y), c.nHandle) << c.x << "," << c.y;
  }
}

TEST_F(GeometryHitTest, RoundShapesTryTheirHandlesFromTheLast) {
  CGeomTestEngine engine(0.08);
  CTestShape shape({{0, 0}, {25, 0}, {1000, 1000}});  // handles 0 and 1 share a square
  engine.Place(&shape, 1000, 1000);
  EXPECT_EQ(shape.HitTestHandle(81, 80), 0);
  shape.m_bRound = TRUE;
  EXPECT_EQ(shape.HitTestHandle(81, 80), 1);
}

TEST_F(GeometryHitTest, MoveHandleOfTheSelectedObjectAndTheMoveModes) {
  CGeomTestEngine engine(0.08);
  CTestShape shape(CTestShape::Rect(1000, 1000));  // canvas (80, 80) to (160, 160)
  engine.Place(&shape, 1000, 1000);
  CRect frame;
  shape.GetSelectionFrame(frame);
  EXPECT_EQ(frame, CRect(80 - 17 - 7, 80 - 7, 80 - 17 + 7, 80 + 7));
  // Only the selected object answers its move handle; right and bottom edges are outside.
  EXPECT_EQ(shape.HitTestHandle(63, 80), -1);
  engine.m_pSelected = &shape;
  EXPECT_EQ(shape.HitTestHandle(63, 80), DRAG_HANDLE_MOVE);
  EXPECT_EQ(shape.HitTestHandle(56, 73), DRAG_HANDLE_MOVE);
  EXPECT_EQ(shape.HitTestHandle(70, 80), -1);
  EXPECT_EQ(shape.HitTestHandle(63, 87), -1);

  // Inside the object: nothing in normal mode, the whole object in the move modes, where
  // move mode 1 also passes over the handles.
  EXPECT_EQ(shape.HitTestHandle(120, 120), -1);
  EXPECT_EQ(shape.HitTestHandle(80, 80), 0);
  for (int nMode : {MOVE_MODE_MOVE, MOVE_MODE_HORIZONTAL, MOVE_MODE_VERTICAL}) {
    g_nMoveMode = nMode;
    EXPECT_EQ(shape.HitTestHandle(120, 120), DRAG_HANDLE_MOVE) << nMode;
    EXPECT_EQ(shape.HitTestHandle(80, 80), nMode == MOVE_MODE_MOVE ? DRAG_HANDLE_MOVE : 0) << nMode;
  }
  g_nMoveMode = MOVE_MODE_PICK;
  EXPECT_EQ(shape.HitTestHandle(120, 120), -1);

  // Without handles the frame stands on the centre of the rectangle.
  CTestShape bare({});
  bare.m_nWidth = 1000;
  bare.m_nHeight = 500;
  engine.Place(&bare, 1000, 1000);
  bare.GetSelectionFrame(frame);
  EXPECT_EQ(frame, CRect(120 - 7, 100 - 7, 120 + 7, 100 + 7));
}

TEST_F(GeometryHitTest, RotationHandleIsHitFrom35To55PixelsAlongItsAxis) {
  CGeomTestEngine engine(0.08);
  CTestShape shape(CTestShape::Rect(1000, 1000));
  engine.Place(&shape, 0, 0);
  g_ptRotateCentre = POINT{1250, 1250};  // canvas (100, 100)
  struct Case {
    double dAngle;
    int dx, dy;  // from the centre, screen pixels
    bool bHit;
  };
  const double q = kPi / 2;
  for (const Case& c : {Case{0, 34, 0, false}, Case{0, 35, 0, true}, Case{0, 55, 0, true}, Case{0, 56, 0, false},
                        Case{0, 45, 5, true}, Case{0, 45, -5, true}, Case{0, 45, 6, false}, Case{0, 45, -6, false},
                        Case{0, -45, 0, false}, Case{q, 0, -45, true}, Case{q, 45, 0, false}, Case{q, 0, 45, false},
                        Case{kPi, -40, 0, true}, Case{kPi / 4, 32, -32, true}}) {
    g_dRotateAngle = c.dAngle;
    EXPECT_EQ(shape.HitTestRotateHandle(100 + c.dx, 100 + c.dy), c.bHit) << c.dAngle << " " << c.dx << "," << c.dy;
  }
  // Through HitTestHandle only in rotate mode, and before the handles.
  g_dRotateAngle = 0;
  EXPECT_EQ(shape.HitTestHandle(145, 100), -1);
  engine.m_bRotateMode = TRUE;
  EXPECT_EQ(shape.HitTestHandle(145, 100), DRAG_HANDLE_ROTATE);
  g_ptRotateCentre = POINT{-500, 0};  // axis through handle 0 at canvas (0, 0)
  EXPECT_EQ(shape.HitTestHandle(0, 0), DRAG_HANDLE_ROTATE);
}

TEST_F(GeometryHitTest, HandlesOfAStoredRotationAreHitWhereTheyAreShown) {
  CGeomTestEngine engine(0.08);
  CTestShape shape(CTestShape::Rect(2000, 1000));  // canvas (80, 80) to (240, 160), centre (160, 120)
  engine.Place(&shape, 1000, 1000);
  shape.m_bStoresRotation = TRUE;
  shape.m_nRotation = 9000;  // handle 0 appears at (120, 200)
  EXPECT_EQ(shape.HitTestHandle(80, 80), -1);
  EXPECT_EQ(shape.HitTestHandle(120, 200), 0);
  EXPECT_EQ(shape.HitTestHandle(200, 40), 2);
}

TEST_F(GeometryHitTest, NearestEdgePrefersEdgesWhoseFootLiesOnThem) {
  CGeomTestEngine engine(0.08);
  CTestShape shape(CTestShape::Rect(1000, 500));
  engine.Place(&shape, 2000, 2000);
  const int firsts[4] = {0, 1, 2, 3};
  const int seconds[4] = {1, 2, 3, 0};
  struct Case {
    int x, y;  // relative to the rectangle
    int nFirst, nSecond;
  };
  for (const Case& c : {Case{500, 100, 0, 1}, Case{500, 420, 2, 3}, Case{1500, 250, 1, 2}, Case{-80, 300, 3, 0},
                        Case{-300, -400, 3, 0}, Case{1000, 0, 0, 1}}) {
    int a = -9, b = -9;
    EXPECT_TRUE(shape.FindNearestEdgeInList(2000 + c.x, 2000 + c.y, &a, &b, firsts, seconds, 4));
    EXPECT_EQ(a, c.nFirst) << c.x << "," << c.y;
    EXPECT_EQ(b, c.nSecond) << c.x << "," << c.y;
  }
  // No pairs (or only pairs naming no point) give no edge.
  int a = 5, b = 5;
  EXPECT_TRUE(shape.FindNearestEdgeInList(2000, 2000, &a, &b, firsts, seconds, 0));
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
  const int bad[1] = {7};
  EXPECT_TRUE(shape.FindNearestEdgeInList(2000, 2000, &a, &b, bad, seconds, 1));
  EXPECT_EQ(a, -1);
}

TEST_F(GeometryHitTest, IndexMapsMatchHandlesPointsAndKeyPointsByPosition) {
  CTestLine line(1000, 400);
  EXPECT_EQ(line.HandleToPointIndex(1), 1);
  EXPECT_EQ(line.PointToHandleIndex(0), 0);
  EXPECT_EQ(line.GetHandleOfPoint(1), 1);
  EXPECT_EQ(line.GetHandleOfAnchorPoint(0), 0);
  EXPECT_EQ(line.HandleToAnchorIndex(1), 1);
  for (int bad : {-1, 2, 100}) {
    EXPECT_EQ(line.HandleToPointIndex(bad), -1);
    EXPECT_EQ(line.PointToHandleIndex(bad), -1);
    EXPECT_EQ(line.GetHandleOfPoint(bad), -1);
    EXPECT_EQ(line.HandleToAnchorIndex(bad), -1);
  }
  // Two points at one place: the first match wins.
  CTestShape shape({{0, 0}, {300, 300}, {0, 0}});
  EXPECT_EQ(shape.HandleToPointIndex(2), 0);
  EXPECT_EQ(shape.PointToHandleIndex(2), 0);
  // A shape whose points are not key points has no key-point handles.
  EXPECT_EQ(shape.HandleToAnchorIndex(1), -1);
  EXPECT_EQ(shape.GetHandleOfAnchorPoint(0), -1);
}

TEST_F(GeometryHitTest, HandlesAreThePointsAndCanMoveOneByOne) {
  CGeomTestEngine engine(0.08);
  CTestShape shape({{0, 0}, {100, 0}, {0, 100}});
  engine.Place(&shape, 1000, 1000);
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(shape.GetHandlePoints(&handles), 3);
  ASSERT_EQ(handles.GetSize(), 3);
  EXPECT_EQ(handles[1], CPoint(100, 0));
  EXPECT_EQ(shape.GetHandlePoints(nullptr), 3);
  CDragState drag;
  drag.m_nHandle = 2;
  shape.MoveHandle(drag, 5, -7);
  EXPECT_EQ(shape.m_pWorkPoints[2].x, 1005);
  EXPECT_EQ(shape.m_pWorkPoints[2].y, 1093);
  for (int h : {-1, -2, 3, 50}) {  // no point of that index: nothing moves
    drag.m_nHandle = h;
    shape.MoveVertex(drag, 1000, 1000);
  }
  EXPECT_EQ(shape.m_pWorkPoints[0].x, 1000);
  EXPECT_EQ(shape.m_pWorkPoints[1].x, 1100);
  EXPECT_EQ(shape.m_pWorkPoints[2].x, 1005);
  shape.RotatePoints(1000, 1000, kPi);
  EXPECT_EQ(shape.m_pWorkPoints[1].x, 900);
  EXPECT_EQ(shape.m_pWorkPoints[1].y, 1000);
  POINT p = {};
  shape.GetAdjustHandlePos(&p, 1, nullptr);
  EXPECT_EQ(p.x, 100);
  shape.GetAdjustHandlePos(&p, 2, shape.m_pWorkPoints);
  EXPECT_EQ(p.x, shape.m_pWorkPoints[2].x);
}

}  // namespace

}  // namespace geometry_hit_test
