// The plane and the intersecting planes: the plane offers no characteristic points; the
// common line of the intersecting planes snaps to the Shift step with both planes staying
// parallelograms, a far corner shifts its whole edge, the second plane is filled after the
// first and the common line takes its own pen, either plane hits, and the chunk holds the
// second fill before the intersection line.
#include <gtest/gtest.h>

#include <cmath>

#include "model/geomath.h"
#include "objects/solids/solidplanes.h"
#include "platform/core/mathconst.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"

namespace solidplanes_test {

namespace {

using Planes = CDrawObject_Geometry_Solid_Intersect_Plane;

POINT Sub(POINT a, POINT b) { return POINT{a.x - b.x, a.y - b.y}; }

// Both planes are parallelograms on the common line.
void ExpectParallelograms(const POINT* p) {
  const POINT u = Sub(p[1], p[0]);
  EXPECT_TRUE(solidtest::Same(u, Sub(p[2], p[3]))) << "first plane";
  EXPECT_TRUE(solidtest::Same(u, Sub(p[5], p[4]))) << "second plane";
}

struct PlaneFills : CObject, CFillPageRecord {};

}  // namespace

TEST(SolidPlaneTest, PlaneIsAParallelogramWithoutCharacteristicPoints) {
  CDrawObject_Geometry_Solid_Plane plane;
  EXPECT_EQ(851, plane.GetObjectType());
  const POINT corners[4] = {{1000, 0}, {4000, 0}, {3000, 2000}, {0, 2000}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(solidtest::Same(corners[i], plane.m_pPoints[i])) << i;
  POINT pts[8];
  EXPECT_EQ(0, plane.GetPoints(pts, -1, nullptr, nullptr));
  EXPECT_EQ(4, plane.GetOutlinePointCount()) << "its corners still serve pick points";
}

TEST(SolidPlaneTest, CommonLineSnapsToTheStepAndThePlanesFollow) {
  struct Case {
    int nHandle;
    int dx, dy;
    BYTE nStep;
  };
  const Case cases[] = {{1, 300, -900, 45},   {1, -200, 700, 15}, {0, 500, 1300, 45},
                        {0, -1700, -400, 30}, {1, 0, 0, 60},      {0, 2000, -50, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "handle " << c.nHandle << " by " << c.dx << "," << c.dy << " step "
                                    << (int)c.nStep);
    Planes o;
    solidtest::DragState drag(c.nHandle, false, true, c.nStep);
    const POINT other = o.m_pWorkPoints[1 - c.nHandle];
    const POINT moved = {o.m_pWorkPoints[c.nHandle].x + c.dx, o.m_pWorkPoints[c.nHandle].y + c.dy};
    o.MoveHandle(drag, c.dx, c.dy);
    const POINT* p = o.m_pWorkPoints;
    EXPECT_TRUE(solidtest::Same(other, p[1 - c.nHandle])) << "the other end stays";
    const double deg = AngleOfLine(other.x, other.y, p[c.nHandle].x, p[c.nHandle].y) * 180 / kPi;
    const double off = std::fmod(deg + 0.25, (double)c.nStep);
    EXPECT_LT(off, 0.5) << deg << " degrees";
    EXPECT_NEAR(Distance(other.x, other.y, moved.x, moved.y),
                Distance(other.x, other.y, p[c.nHandle].x, p[c.nHandle].y), 1.5);
    ExpectParallelograms(p);
  }
}

TEST(SolidPlaneTest, WithoutShiftTheEndGoesWhereDraggedAndFarCornersShiftTheirEdge) {
  for (int h = 0; h < 6; ++h) {
    SCOPED_TRACE(h);
    Planes o;
    POINT before[6];
    for (int i = 0; i < 6; ++i) before[i] = o.m_pWorkPoints[i];
    solidtest::DragState drag(h);
    o.MoveHandle(drag, 130, -270);
    const POINT* p = o.m_pWorkPoints;
    EXPECT_TRUE(solidtest::Same(POINT{before[h].x + 130, before[h].y - 270}, p[h]));
    if (h >= 2) {
      // The partner on the same far edge moves alike; the common line and the other plane stay.
      const int partner = h ^ 1;
      EXPECT_TRUE(solidtest::Same(POINT{before[partner].x + 130, before[partner].y - 270}, p[partner]));
      for (int i = 0; i < 6; ++i)
        if (i != h && i != partner) {
          EXPECT_TRUE(solidtest::Same(before[i], p[i])) << i;
        }
    } else {
      ExpectParallelograms(p);
    }
  }
}

TEST(SolidPlaneTest, SecondPlaneIsFilledOverTheFirstAndTheCommonLineHasItsPen) {
  Planes o;
  o.m_LineStyle.m_crColor = solidtest::kLineColor;
  o.m_IntersectLine.m_crColor = solidtest::kHiddenColor;
  o.m_FillStyle = solidtest::SolidFill(0xFF00A000);
  o.m_SecondFill = solidtest::SolidFill(0xFFA0A000);
  const POINT* p = o.m_pPoints;
  {
    gditest::RecordingGraphics g(256);
    o.Draw(&g, p);
    EXPECT_EQ((std::vector<DWORD>{0xFF00A000, 0xFFA0A000}), solidtest::FillColors(g));
    const int edges[6][2] = {{0, 3}, {3, 2}, {2, 1}, {1, 5}, {5, 4}, {4, 0}};
    for (const auto& e : edges)
      EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kLineColor, p[e[0]], p[e[1]])) << e[0] << "-" << e[1];
    EXPECT_EQ(1, solidtest::CountSegment(g, solidtest::kHiddenColor, p[0], p[1]));
    EXPECT_EQ(0, solidtest::CountSegment(g, solidtest::kLineColor, p[0], p[1]));
  }
  {
    // Dragged: no fills; the common line is drawn as feedback like the edges.
    solidtest::DragState drag(-1, true);
    gditest::RecordingGraphics g(256);
    o.Draw(&g, p);
    EXPECT_TRUE(solidtest::FillColors(g).empty());
    EXPECT_TRUE(g.HasSegment(p[0], p[1]));
    EXPECT_TRUE(g.HasSegment(p[3], p[2]));
  }
}

TEST(SolidPlaneTest, EitherPlaneHitsAndNothingBeyond) {
  geomtest::CGeomTestEngine engine(0.1);
  Planes o;
  o.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&o, 0, 0);
  // Canvas = document / 10: the first plane's middle, the second's, and the empty corner.
  EXPECT_TRUE(o.HitTest(230, 300));
  EXPECT_TRUE(o.HitTest(200, 100));
  EXPECT_FALSE(o.HitTest(395, 390));
  EXPECT_FALSE(o.HitTest(5, 100));
}

TEST(SolidPlaneTest, ChunkHoldsTheSecondFillThenTheLineAndPagesEndAtFour) {
  Planes o;
  o.m_SecondFill = solidtest::SolidFill(0xFF123456);
  o.m_IntersectLine.m_crColor = 0xFF654321;
  o.m_IntersectLine.m_nWidth = 75;
  EXPECT_EQ(std::vector<WORD>{SOLID_CHUNK}, testsupport::PropertyTags(o));
  const std::vector<BYTE> body = testsupport::SavedBody(o);
  const BYTE head[6] = {0xE4, 0x07, 36, 0, 0, 0};
  const auto it = std::search(body.begin(), body.end(), head, head + 6);
  ASSERT_NE(body.end(), it) << "a chunk 2020 of 36 bytes";
  std::unique_ptr<Planes> back = testsupport::Reloaded(o);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(0xFF123456u, back->m_SecondFill.m_crColor);
  EXPECT_EQ(0xFF654321u, back->m_IntersectLine.m_crColor);
  EXPECT_EQ(75, back->m_IntersectLine.m_nWidth);

  UINT captions[8] = {};
  ASSERT_EQ(4, o.GetPropertyPages(nullptr, captions));
  EXPECT_EQ((std::vector<UINT>{9801, 9872, 9873, 9874}), std::vector<UINT>(captions, captions + 4));
  PlaneFills page;
  page.m_FillStyle = solidtest::SolidFill(0xFF0000FF);
  EXPECT_EQ(1, o.SetPropertyData(3, &page));
  EXPECT_EQ(0xFF0000FFu, o.m_SecondFill.m_crColor);
  EXPECT_EQ(0, o.SetPropertyData(4, &page));
  EXPECT_FALSE(o.CanRotate());
}

}  // namespace solidplanes_test
