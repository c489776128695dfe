// The construction layer on a construction of its own: the crossing of two lines. Its sources
// leave the figure out, its first computation lands in the first line's frame, it follows the
// lines while they are dragged, and parallel lines put it in the no-result state, which it
// leaves again when the lines cross once more.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/geomcombo.h"
#include "objects/constructions/construction.h"
#include "model/geomath.h"
#include "tests/support/model/geom_test_objects.h"

namespace construction_test {

namespace {

using geomtest::CGeomTestEngine;
using geomtest::CTestLine;

// The crossing of its first two sources, both lines.
class CTestCrossing : public CGeometryConstruction {
 public:
  CTestCrossing() : CGeometryConstruction(1, 0, 0) { m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 777; }

 protected:
  bool ComputeResult(POINT* pPoints) override {
    POINT a0, a1, b0, b1;
    if (!GetSourcePoint(0, 0, &a0) || !GetSourcePoint(0, 1, &a1) || !GetSourcePoint(1, 0, &b0) ||
        !GetSourcePoint(1, 1, &b1))
      return false;
    return IntersectLines(pPoints, a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y);
  }
};

class ConstructionTest : public ::testing::Test {
 protected:
  ConstructionTest() : m_engine(0.1) {}
  void SetUp() override { InstallGeometryLinkHooks(); }

  template <class T>
  T* Add(std::unique_ptr<T> p, int x, int y) {
    T* pObject = m_engine.Place(p.get(), x, y);
    m_engine.GetFrontList()->Add(pObject);
    m_owned.push_back(std::move(p));
    return pObject;
  }
  // The drag the engine makes from canvas (100, 100) by (dx, dy) pixels, committed.
  void Drag(CGeometryObject* p, int nHandle, int dx, int dy) {
    m_engine.m_pSelected = p;
    m_engine.m_drag.m_nHandle = nHandle;
    m_engine.m_drag.m_ptStart = POINT{100, 100};
    m_engine.m_drag.m_ptLast = POINT{100 + dx, 100 + dy};
    p->ApplyDrag(m_engine.m_drag);
    p->CommitDrag(m_engine.m_drag);
  }
  static CPoint At(const CGeometryObject* p) {
    CRect rc;
    p->GetRect(rc);
    return CPoint(rc.left + p->m_pPoints[0].x, rc.top + p->m_pPoints[0].y);
  }

  CGeomTestEngine m_engine;
  std::vector<std::unique_ptr<CGeometryObject>> m_owned;
};

TEST_F(ConstructionTest, FirstComputationFollowingAndTheNoResultState) {
  CTestLine* a = Add(std::make_unique<CTestLine>(4000, 0), 1000, 1000);
  CTestLine* b = Add(std::make_unique<CTestLine>(0, 4000), 3000, 0);
  CTestCrossing* c = Add(std::make_unique<CTestCrossing>(), 0, 0);
  CGeometryCombo* f = Add(std::make_unique<CGeometryCombo>(), 0, 0);
  // Built on the two lines, then a figure, which takes it as a member.
  a->LinkDependent(c);
  b->LinkDependent(c);
  f->LinkDependent(c);
  EXPECT_EQ(2, c->GetSourceCount());
  EXPECT_EQ(a, c->GetSource(0));
  EXPECT_EQ(b, c->GetSource(1));
  EXPECT_EQ(nullptr, c->GetSource(2));

  c->Recompute();
  EXPECT_TRUE(c->HasResult());
  EXPECT_EQ(CPoint(3000, 1000), At(c));
  EXPECT_EQ(a->m_nAnchorLine, c->m_nAnchorLine);
  EXPECT_EQ(a->m_x + 2000, c->m_x);
  EXPECT_EQ(a->m_y, c->m_y);
  EXPECT_EQ(0, c->m_nWidth);

  // The vertical line moved as a whole by 20 pixels (200): the crossing follows.
  Drag(b, DRAG_HANDLE_MOVE, 20, 5);
  EXPECT_EQ(CPoint(3200, 1000), At(c));

  // The vertical line's lower end dragged level with its upper end: parallel lines, no
  // crossing. The construction keeps its last place and takes no offsets.
  CRect rcBefore;
  c->GetRect(rcBefore);
  Drag(b, 1, 400, -400);
  EXPECT_FALSE(c->HasResult());
  CRect rc;
  EXPECT_EQ(rcBefore, c->GetRect(rc));
  c->OffsetPoints(500, 500);
  c->ApplyAbsolutePoints();
  EXPECT_EQ(rcBefore, c->GetRect(rc));

  // The end back down to (7200, 1100): the line from (3200, 50) crosses y = 1000 at
  // x = 6819.05, truncated.
  Drag(b, 1, 0, 105);
  EXPECT_TRUE(c->HasResult());
  EXPECT_EQ(CPoint(6819, 1000), At(c));
}

}  // namespace

}  // namespace construction_test
