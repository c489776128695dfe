// The shape bases: the corner drag of four-corner frames (minimum side, axis-parallel
// neighbours, aspect cap), rotation held in the points, the polygon and disc hit tests and the
// circle's radius drag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/drawcontext.h"
#include "objects/shapes/pickline.h"
#include "objects/shapes/purecircle.h"
#include "objects/shapes/purerect.h"
#include "objects/shapes/puretriangle.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace shapebases_test {

namespace {

using geomtest::CGeomTestEngine;

// A plain rectangle: may be dragged down to one unit.
class CPlainRect : public CDrawObject_Basic_PureRect {
 public:
  CPlainRect(int w, int h) : CDrawObject_Basic_PureRect(4, w, h) { m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 100; }
  BOOL NoMinimumWidth() const override { return TRUE; }
  BOOL NoMinimumHeight() const override { return TRUE; }
};

// A framed shape with an optional aspect limit.
class CFramedShape : public CDrawObject_Basic_RectShapeObject {
 public:
  CFramedShape(int w, int h, double dAspect = 0)
      : CDrawObject_Basic_RectShapeObject(4, w, h), m_dAspect(dAspect) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
  }
  int GetObjectType() const override { return 200; }
  double GetMaxAspectRatio() const override { return m_dAspect; }
  double m_dAspect;
};

class CCircle : public CDrawObject_Basic_PureCircle {
 public:
  explicit CCircle(int d) : CDrawObject_Basic_PureCircle(2, d) { m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 108; }
};

struct DragCase {
  const char* name;
  bool bFramed;
  double dAspect;
  int w, h, handle, dx, dy;
  POINT expect[4];  // working corners after the drag (frame at the origin)
};

const DragCase kDrags[] = {
    {"framed corner 0 stops 3 mm short", true, 0, 5000, 4000, 0, 9000, 9000,
     {{4700, 3700}, {5000, 3700}, {5000, 4000}, {4700, 4000}}},
    {"framed corner 2 stops 3 mm short", true, 0, 5000, 4000, 2, -9000, -9000,
     {{0, 0}, {300, 0}, {300, 300}, {0, 300}}},
    {"plain corner 0 shrinks to 1 unit", false, 0, 5000, 4000, 0, 5000, 4000,
     {{5000, 4000}, {5001, 4000}, {5001, 4001}, {5000, 4001}}},
    {"plain corner 1 follows freely", false, 0, 5000, 4000, 1, -4990, 3000,
     {{0, 3000}, {10, 3000}, {10, 4000}, {0, 4000}}},
    {"aspect 2: corner 2 caps the right side", true, 2.0, 1000, 1000, 2, 5000, 0,
     {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}},
    {"aspect 2: corner 3 moves the left side", true, 2.0, 1000, 1000, 3, -5000, 0,
     {{-1000, 0}, {1000, 0}, {1000, 1000}, {-1000, 1000}}},
    {"unknown handle is ignored", true, 0, 5000, 4000, 7, 100, 100,
     {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}},
};

TEST(ShapeBasesTest, CornerDrags) {
  for (const DragCase& c : kDrags) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDrawObject_Basic_PureRect> p;
    if (c.bFramed) {
      p = std::make_unique<CFramedShape>(c.w, c.h, c.dAspect);
    } else {
      p = std::make_unique<CPlainRect>(c.w, c.h);
    }
    p->MakeAbsolutePoints();
    CDragState drag;
    drag.m_nHandle = c.handle;
    p->MoveHandle(drag, c.dx, c.dy);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(c.expect[i].x, p->m_pWorkPoints[i].x) << "corner " << i;
      EXPECT_EQ(c.expect[i].y, p->m_pWorkPoints[i].y) << "corner " << i;
    }
  }
}

TEST(ShapeBasesTest, FramedShapesReportNoPointsOrEdges) {
  CFramedShape framed(3000, 2000);
  POINT pts[4];
  EXPECT_EQ(0, framed.GetPoints(pts, -1, nullptr, nullptr));
  int ij[2] = {-1, -1};
  EXPECT_FALSE(framed.FindNearestEdge(10, 10, ij));
  CPlainRect plain(3000, 2000);
  EXPECT_EQ(4, plain.GetPoints(pts, -1, nullptr, nullptr));
  // The bottom edge (2, 3) is the nearest to a point just above it.
  EXPECT_TRUE(plain.FindNearestEdge(1500, 1900, ij));
  EXPECT_EQ(2, ij[0]);
  EXPECT_EQ(3, ij[1]);
}

TEST(ShapeBasesTest, RotationIsHeldInThePoints) {
  CGeomTestEngine engine;
  CPlainRect rect(4000, 2000);
  CPlainRect* p = engine.Place(&rect, 10000, 10000);
  POINT c;
  EXPECT_NEAR(0.0, p->GetRotationCentre(&c), 1e-9);
  EXPECT_EQ(12000, c.x);
  EXPECT_EQ(11000, c.y);
  // Corners turned by 30 degrees (counter-clockwise on screen) about corner 0.
  const double a = geomtest::kPi / 6;
  const POINT turned[4] = {{0, 2000},
                           {(LONG)std::lround(4000 * std::cos(a)), (LONG)std::lround(2000 - 4000 * std::sin(a))},
                           {0, 0},
                           {0, 0}};
  p->m_pPoints[0] = turned[0];
  p->m_pPoints[1] = turned[1];
  EXPECT_NEAR(a, p->GetRotationCentre(nullptr), 1e-3);
}

TEST(ShapeBasesTest, PolygonHitFollowsThePoints) {
  CGeomTestEngine engine(0.1);
  CPlainRect rect(4000, 2000);
  CPlainRect* p = engine.Place(&rect, 1000, 1000);
  // The rectangle covers canvas (100, 100) to (500, 300).
  EXPECT_TRUE(p->HitTest(300, 200));
  EXPECT_FALSE(p->HitTest(600, 200));
  // A diamond in the same frame: its corner areas are no longer hit.
  p->m_pPoints[0] = POINT{2000, 0};
  p->m_pPoints[1] = POINT{4000, 1000};
  p->m_pPoints[2] = POINT{2000, 2000};
  p->m_pPoints[3] = POINT{0, 1000};
  EXPECT_TRUE(p->HitTest(300, 200));
  EXPECT_FALSE(p->HitTest(110, 110));
}

TEST(ShapeBasesTest, CircleIsHitInTheWholeDisc) {
  for (BYTE nFill : {BYTE(0), BYTE(1)}) {
    SCOPED_TRACE(nFill);
    CGeomTestEngine engine(0.1);
    CCircle circle(4000);
    CCircle* p = engine.Place(&circle, 1000, 1000);
    p->m_FillStyle.m_nKind = nFill;
    // Centre at canvas (300, 300), radius 200 pixels.
    EXPECT_TRUE(p->HitTest(300, 300));
    EXPECT_TRUE(p->HitTest(300 + 150, 300 + 100));
    EXPECT_TRUE(p->HitTest(300 + 203, 300));  // within the 4-pixel margin
    EXPECT_FALSE(p->HitTest(300 + 150, 300 + 150));
    EXPECT_FALSE(p->HitTest(300 + 210, 300));
  }
}

TEST(ShapeBasesTest, CircleStatusShowsCentreAndRadiusInMillimetres) {
  geomtest::CGeomTestEngine engine(0.1);
  CCircle circle(2468);
  CCircle* p = engine.Place(&circle, 1000, 2000);
  CString str;
  p->GetStatusText(str);
  // "圆心：22.3,32.3　半径：12.3" in the resource table's encoding.
  CString expected;
  ASSERT_TRUE(expected.LoadString(IDS_CIRCLE_STATUS));
  expected.Format(expected, 22.34, 32.34, 12.34);
  EXPECT_STREQ((LPCSTR)str, (LPCSTR)expected);
  EXPECT_NE(str.Find("22.3,32.3"), -1);
  // While a handle is dragged the working points speak.
  p->MakeAbsolutePoints();
  CDragState drag;
  drag.m_nHandle = 1;
  p->MoveHandle(drag, 1000, 0);
  const BYTE bSaved = g_bDragFeedback;
  g_bDragFeedback = 1;
  p->GetStatusText(str);
  g_bDragFeedback = bSaved;
  CString dragged;
  dragged.LoadString(IDS_CIRCLE_STATUS);
  dragged.Format(dragged, 22.34, 32.34, 22.34);  // the radius grew by 10 mm
  EXPECT_STREQ((LPCSTR)str, (LPCSTR)dragged);
}

TEST(ShapeBasesTest, CircleHandlesMoveOrResize) {
  CCircle c(2000);
  c.MakeAbsolutePoints();
  CDragState drag;
  drag.m_nHandle = 1;
  c.MoveHandle(drag, 500, 0);
  EXPECT_EQ(2500, c.m_pWorkPoints[1].x);
  EXPECT_EQ(1000, c.m_pWorkPoints[1].y);  // stays level with the centre
  drag.m_nHandle = 0;
  c.MoveHandle(drag, 100, 200);
  EXPECT_EQ(1100, c.m_pWorkPoints[0].x);
  EXPECT_EQ(1200, c.m_pWorkPoints[0].y);
  EXPECT_FALSE(c.CanRotate());
}

class CTriangle : public CDrawObject_Basic_PureTriangle {
 public:
  CTriangle(int w, int h) : CDrawObject_Basic_PureTriangle(3, w, h) { m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 109; }
};

// Line-coloured pixels in the 7 x 7 square around (x, y).
int LineInkAround(const uitest::KitCanvas& canvas, int x, int y, COLORREF c) {
  return canvas.Count(CRect(x - 3, y - 3, x + 4, y + 4), c);
}

TEST(ShapeBasesTest, TriangleLeavesTheEdgeOfAVisiblePickLineUnlessSelected) {
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  constexpr COLORREF kLine = RGB(0x20, 0x40, 0xC0);
  // Apex at canvas (150, 100), bottom-left (100, 300), bottom-right (300, 300).
  CGeomTestEngine engine(0.08, 20, 20);
  CTriangle tri(2500, 2500);
  engine.Place(&tri, 1000, 1000);
  tri.m_LineStyle.m_crColor = 0xFF2040C0;
  tri.m_LineStyle.m_nWidth = 60;
  CDrawObject_Geometry_Pick_Line pick;
  pick.m_nFirst = 1;  // the left side, named in reverse order
  pick.m_nSecond = 0;
  engine.Place(&pick, 0, 0);
  tri.m_links.m_arrDependents.Add(&pick);
  struct Case {
    const char* name;
    bool bPickVisible, bPickSelected, bTriangleSelected, bLeftDrawn;
  };
  for (const Case& c : {Case{"invisible pick line", false, false, false, true},
                        Case{"visible pick line", true, false, false, false},
                        Case{"selected pick line", false, true, false, false},
                        Case{"selected triangle", true, false, true, true}}) {
    SCOPED_TRACE(c.name);
    pick.m_LineStyle.m_nDash = c.bPickVisible ? LINE_DASH_SOLID : LINE_DASH_NONE;
    engine.m_pSelected = c.bPickSelected ? static_cast<CDrawObject*>(&pick)
                                         : c.bTriangleSelected ? static_cast<CDrawObject*>(&tri) : nullptr;
    uitest::KitCanvas canvas(400, 400, kWhite);
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      tri.Draw(&g, 0u);
    }
    // (Drawn without the selection colours, which the rendering around Draw sets.)
    EXPECT_EQ(c.bLeftDrawn, LineInkAround(canvas, 125, 200, kLine) > 0);
    EXPECT_GT(LineInkAround(canvas, 200, 300, kLine), 0);  // the bottom side is always drawn
  }
  engine.m_pSelected = nullptr;
  tri.m_links.m_arrDependents.RemoveAll();
}

}  // namespace

}  // namespace shapebases_test
