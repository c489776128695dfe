// The point, band and path-frame bases and the shared drawing helpers: the point's hit ellipse
// and whole drag, the band's axis and edge drags, hit and bounds, the path frame hit in its
// unturned frame, the line shape's pages, the part of a rectangle on one side of a line, and
// the device rectangle helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "objects/shapes/lineshape.h"
#include "objects/shapes/pathrect.h"
#include "objects/shapes/purepoint.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace moreshapebases_test {

namespace {

template <class Base, class... Args>
class CShape : public Base {
 public:
  explicit CShape(Args... args) : Base(args...) { this->m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 120; }
};

using CPoint_ = CShape<CDrawObject_Basic_PurePoint, int, int>;
using CBand = CShape<CDrawObject_LineShapeRectObject, int, int, int>;
using CPathFrame = CShape<CDrawObject_Abstract_LinePathRect, int, int, int>;

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

TEST(MoreShapeBasesTest, PointIsAFilledMarkHitNearItAndDraggedWhole) {
  geomtest::CGeomTestEngine engine(0.1);
  CPoint_ point(2, 100);  // 2 x 2 mm, centre at its middle
  CPoint_* p = engine.Place(&point, 1000, 1000);
  EXPECT_EQ(p->m_FillStyle.m_nKind, FILL_KIND_SOLID);
  EXPECT_EQ(p->m_FillStyle.m_crColor, 0xFF000000u);
  EXPECT_EQ(p->m_pPoints[0].x, 100);
  EXPECT_EQ(p->m_pPoints[1].x, 200);
  // Centre at canvas (110, 110), radius 10 pixels, grown by 4 (5 to the right and bottom) and
  // half the line width.
  EXPECT_TRUE(p->HitTest(110, 110));
  EXPECT_TRUE(p->HitTest(110 + 13, 110));
  EXPECT_TRUE(p->HitTest(110, 110 - 13));
  EXPECT_FALSE(p->HitTest(110 + 17, 110));
  EXPECT_FALSE(p->HitTest(110 + 12, 110 + 12));  // outside the ellipse, inside its box
  // Either handle moves both points.
  Drag(*p, 1, 30, -40);
  EXPECT_EQ(p->m_pWorkPoints[0].x, 1100 + 30);
  EXPECT_EQ(p->m_pWorkPoints[1].y, 1100 - 40);
  EXPECT_NEAR(p->GetHalfSize(TRUE), 100.0, 1e-9);
  CRect rc;
  p->GetOutlineBounds(rc);
  EXPECT_EQ(rc, CRect(1000, 1000, 1200, 1200));
  POINT pt;
  int nKind = 9;
  EXPECT_EQ(p->GetAnchorPoint(&pt, 0, &nKind, nullptr), 1);
  EXPECT_EQ(nKind, 0);
  EXPECT_EQ(p->GetAnchorPoint(&pt, 1, &nKind, nullptr), 1);
  EXPECT_EQ(nKind, -1);
  EXPECT_EQ(p->GetPlacementPointIndex(), 0);
  EXPECT_TRUE(p->IsFixedSize());
  EXPECT_FALSE(p->CanRotate());
}

// A point of absurd size from a damaged file is hit-tested by its ellipse's equation at once
// (an elliptic region of it took seconds for every test).
TEST(MoreShapeBasesTest, AHugePointIsHitTestedAtOnce) {
  geomtest::CGeomTestEngine engine(0.02);
  CPoint_ point(2, 100);
  CPoint_* p = engine.Place(&point, 0, 0);
  p->m_pPoints[0] = POINT{50000000, 50000000};
  p->m_pPoints[1] = POINT{100000000, 50000000};
  // Centre at canvas (1000000, 1000000), radius 1000000 pixels.
  EXPECT_TRUE(p->HitTest(1000000, 1000000));
  EXPECT_TRUE(p->HitTest(300000, 1000000));
  EXPECT_FALSE(p->HitTest(100000, 100000));
}

TEST(MoreShapeBasesTest, BandFollowsItsAxisAndKeepsItsEdgesOnTheBisector) {
  CBand band(4, 4000, 1000);  // axis (0, 500)-(4000, 500), edges (2000, 0) and (2000, 1000)
  band.MakeAbsolutePoints();
  // Axis end 1 straight up: the band turns with the axis at its width, centred on it.
  Drag(band, 1, -4000, -4000);
  const POINT* p = band.m_pWorkPoints;
  EXPECT_EQ(p[1].x, 0);
  EXPECT_EQ(p[1].y, -3500);
  EXPECT_NEAR(Distance(p[2].x, p[2].y, p[3].x, p[3].y), 1000.0, 2.0);
  EXPECT_NEAR((p[2].x + p[3].x) / 2.0, 0.0, 1.0);
  EXPECT_NEAR((p[2].y + p[3].y) / 2.0, -1500.0, 1.0);

  // Edge 2 dragged sideways and below the axis stays on the bisector, on its own side; edge 3
  // mirrors it.
  CBand flat(4, 4000, 1000);
  flat.MakeAbsolutePoints();
  Drag(flat, 2, 700, -300);
  const POINT* q = flat.m_pWorkPoints;
  EXPECT_EQ(q[2].x, 2000);
  EXPECT_EQ(q[2].y, -300);
  EXPECT_EQ(q[3].x, 2000);
  EXPECT_EQ(q[3].y, 1300);
  Drag(flat, 2, 0, 5000);  // below the axis: held on it
  EXPECT_EQ(q[2].y, 500);
  EXPECT_EQ(q[3].y, 500);
}

TEST(MoreShapeBasesTest, BandIsHitInsideItsOutlineAndBoundedByIt) {
  geomtest::CGeomTestEngine engine(0.1);
  CBand band(4, 4000, 1000);
  CBand* p = engine.Place(&band, 1000, 1000);
  // The band covers canvas (100, 100) to (500, 200).
  EXPECT_TRUE(p->HitTest(300, 150));
  EXPECT_TRUE(p->HitTest(110, 110));
  EXPECT_FALSE(p->HitTest(300, 215));
  EXPECT_FALSE(p->HitTest(520, 150));
  // A narrowed band: its bounds grow to the outline of all its points.
  p->m_pPoints[2].y = 300;
  p->m_pPoints[3].y = 700;
  CRect rc;
  p->GetOutlineBounds(rc);
  EXPECT_EQ(rc, CRect(1000, 1300, 5000, 1700));
  EXPECT_FALSE(p->HitTest(300, 120));
  // Line and fill pages, the line shape's own.
  UINT captions[3] = {};
  CRuntimeClass* pages[3] = {};
  EXPECT_EQ(p->GetPropertyPages(pages, captions), 2);
  EXPECT_EQ(captions[1], 9802u);

  uitest::KitCanvas canvas(600, 300, RGB(255, 255, 255));
  p->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  p->m_FillStyle.m_crColor = 0xFF00FF00;
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    p->Render(&g);
  }
  EXPECT_EQ(canvas.At(300, 150), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(300, 125), RGB(255, 255, 255));
}

TEST(MoreShapeBasesTest, PathFrameIsHitInItsUnturnedFrame) {
  geomtest::CGeomTestEngine engine(0.1);
  CPathFrame frame(4, 4000, 1000);
  CPathFrame* p = engine.Place(&frame, 1000, 1000);
  EXPECT_TRUE(p->HitTest(300, 150));
  EXPECT_FALSE(p->HitTest(300, 90));
  // Turned by 90 degrees about its centre, canvas (300, 150): now x 250 to 350, y -50 to 350.
  p->SetRotation(9000);
  EXPECT_TRUE(p->HitTest(300, 300));
  EXPECT_TRUE(p->HitTest(300, 0));
  EXPECT_TRUE(p->HitTest(260, 150));
  EXPECT_FALSE(p->HitTest(450, 150));
  EXPECT_FALSE(p->HitTest(370, 150));
}

TEST(MoreShapeBasesTest, SideOfALineInARectangle) {
  struct Case {
    const char* name;
    POINT a, b;
    int nSide;
    POINT inside, outside;
  };
  const Case kCases[] = {
      {"horizontal, above", {0, 50}, {100, 50}, 0, {50, 20}, {50, 80}},
      {"horizontal, below", {100, 50}, {0, 50}, 1, {50, 80}, {50, 20}},
      {"vertical, left", {30, 0}, {30, 100}, 0, {10, 50}, {60, 50}},
      {"vertical, right", {30, 100}, {30, 0}, 1, {60, 50}, {10, 50}},
      {"sloped, above", {0, 0}, {100, 100}, 0, {80, 20}, {20, 80}},
      {"sloped, below", {0, 0}, {100, 100}, 1, {20, 80}, {80, 20}},
      // Falling steeply to the right: above it is its upper right side.
      {"steep beyond the rectangle", {40, -500}, {60, 600}, 0, {95, 5}, {5, 95}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const POINT ends[2] = {c.a, c.b};
    CRgn rgn;
    ASSERT_TRUE(CDrawObject_Basic_PureLine::CreateSideRegion(&rgn, ends, 0, 0, 100, 100, c.nSide));
    EXPECT_TRUE(rgn.PtInRegion(c.inside.x, c.inside.y));
    EXPECT_FALSE(rgn.PtInRegion(c.outside.x, c.outside.y));
  }
  const POINT same[2] = {{5, 5}, {5, 5}};
  CRgn none;
  EXPECT_FALSE(CDrawObject_Basic_PureLine::CreateSideRegion(&none, same, 0, 0, 100, 100, 0));
  const POINT high[2] = {{0, 200}, {100, 200}};  // the whole rectangle lies above
  CRgn empty;
  EXPECT_FALSE(CDrawObject_Basic_PureLine::CreateSideRegion(&empty, high, 0, 0, 100, 100, 1));
}

TEST(MoreShapeBasesTest, DeviceRectangleHelpers) {
  CPathFrame frame(4, 100, 100);
  frame.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  frame.m_FillStyle.m_crColor = 0xFFFF0000;
  frame.m_LineStyle.m_crColor = 0xFF0000FF;
  const POINT corners[4] = {{10, 20}, {70, 20}, {70, 50}, {10, 50}};
  uitest::KitCanvas canvas(100, 100, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    frame.FillDeviceRect(&g, corners);
    frame.DrawDeviceRect(&g, corners);
  }
  EXPECT_EQ(canvas.At(40, 35), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(40, 20), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(70, 35), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(80, 35), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(40, 60), RGB(255, 255, 255));
}

}  // namespace

}  // namespace moreshapebases_test
