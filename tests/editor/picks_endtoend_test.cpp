// Hot points and picks in the editor end to end, headless, through the main frame's commands
// and the view's mouse messages: a right triangle dragged out, a hot point placed on it by its
// command keeps its offset from the triangle's centre when the triangle is reshaped, and the
// vertex pick command picks the vertex it is placed on.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "objects/shapes/hotpoint.h"
#include "objects/shapes/pickpoint.h"
#include "objects/shapes/triangle.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"

namespace picks_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

constexpr UINT ID_INSERT_RIGHT_TRIANGLE = 40009;
constexpr UINT ID_INSERT_HOT_POINT = 40921;
constexpr UINT ID_PICK_VERTEX = 40922;

class PicksEndToEndTest : public DrawingEndToEndTest {
 protected:
  static POINT CentreOf(const CGeometryObject* p) {
    CRect rc;
    p->GetRect(rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
};

TEST_F(PicksEndToEndTest, AHotPointFollowsItsTriangleAndAVertexPickTakesItsVertex) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  Command(ID_INSERT_RIGHT_TRIANGLE);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(POINT{3000, 4000}), ClientOf(POINT{7000, 8000}));
  auto* pTriangle = dynamic_cast<CDrawObject_Basic_Triangle*>(Engine()->GetSelection().GetSelected());
  ASSERT_NE(pTriangle, nullptr);

  // The hot point placed inside the triangle, off its centre.
  Command(ID_INSERT_HOT_POINT);
  ASSERT_NE(nullptr, dynamic_cast<CDrawObject_Geometry_Hot_Point*>(Engine()->GetSelection().GetPending()));
  const POINT c = CentreOf(pTriangle);
  Click(ClientOf(POINT{c.x + 600, c.y + 900}));
  auto* pHot = dynamic_cast<CDrawObject_Geometry_Hot_Point*>(Engine()->GetSelection().GetSelected());
  ASSERT_NE(pHot, nullptr);
  ASSERT_GE(pHot->GetParentCount(), 1);
  EXPECT_EQ(pTriangle, pHot->GetParent(0));
  const POINT before = PointOf(pHot, 0);
  const POINT offset{before.x - c.x, before.y - c.y};

  // The triangle reshaped by a vertex: the hot point keeps its offset from its centre.
  Engine()->GetSelection().SetSelected(pTriangle);
  const CPoint from = ClientOf(PointOf(pTriangle, 1));
  DragOut(from, CPoint(from.x + 60, from.y + 30));
  const POINT moved = CentreOf(pTriangle);
  ASSERT_TRUE(c.x != moved.x || c.y != moved.y) << "the triangle changed";
  const POINT after = PointOf(pHot, 0);
  EXPECT_NEAR(offset.x, after.x - moved.x, 1);
  EXPECT_NEAR(offset.y, after.y - moved.y, 1);

  // The vertex pick command placed on vertex 1.
  Engine()->GetSelection().SetSelected(pTriangle);
  Command(ID_PICK_VERTEX);
  Click(ClientOf(PointOf(pTriangle, 1)));
  auto* pPick = dynamic_cast<CDrawObject_Geometry_Pick_Point*>(Engine()->GetSelection().GetSelected());
  ASSERT_NE(pPick, nullptr);
  EXPECT_EQ(1, pPick->m_nVertex);
  EXPECT_EQ(pTriangle, pPick->GetParent(0));
}

}  // namespace

}  // namespace picks_endtoend_test
