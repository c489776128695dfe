// The figure group as one object: its hit band, drawing bounds, rotation and proportion
// answers from the members, and its drag (whole figure, frame handle, rotation) with members
// built on outside objects left to their parents; random figures keep the drag's invariants.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/geomcombo.h"
#include "model/geometry.h"
#include "tests/support/model/geom_test_objects.h"

namespace geomcombo_test {

namespace {

using geomtest::CGeomTestEngine;
using geomtest::CTestLine;
using geomtest::CTestPoint;
using geomtest::CTestShape;

std::string Str(const CRect& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom);
}

// A shape that says whether it may be turned inside a figure.
class CTurnableShape : public CTestShape {
 public:
  CTurnableShape(int w, int h, BOOL bTurnable) : CTestShape(Rect(w, h)), m_bTurnable(bTurnable) {}
  BOOL CanRotateInCombo() const override { return m_bTurnable; }
  BOOL m_bTurnable;
};

class FigureTest : public ::testing::Test {
 protected:
  // 0.1 pixel per 0.01 mm.
  FigureTest() : m_engine(0.1) {}
  void SetUp() override {
    InstallGeometryLinkHooks();
    m_bSavedHotJoin = g_bHotJoin;
    g_bHotJoin = 1;
  }
  void TearDown() override {
    g_bHotJoin = m_bSavedHotJoin;
    g_dRotateAngle = 0.0;
  }

  template <class T>
  T* Add(std::unique_ptr<T> p, int x, int y) {
    T* pObject = m_engine.Place(p.get(), x, y);
    m_engine.GetFrontList()->Add(pObject);
    m_owned.push_back(std::move(p));
    return pObject;
  }
  CTestLine* AddLine(int x, int y, int w, int h) {
    CTestLine* p = Add(std::make_unique<CTestLine>(w, h), x, y);
    p->m_LineStyle.m_nWidth = 0;
    return p;
  }
  CTestShape* AddRect(int x, int y, int w, int h) {
    CTestShape* p = Add(std::make_unique<CTestShape>(CTestShape::Rect(w, h)), x, y);
    p->m_LineStyle.m_nWidth = 0;
    return p;
  }
  CGeometryCombo* AddFigure(std::initializer_list<CGeometryObject*> members) {
    CGeometryCombo* f = Add(std::make_unique<CGeometryCombo>(), 0, 0);
    f->SetLayoutMode(LAYOUT_IN_FRONT);
    for (CGeometryObject* m : members) f->LinkDependent(m);
    f->UpdateBounds();
    return f;
  }
  // The drag the engine makes: from canvas (100, 100) by (dx, dy) pixels.
  void Drag(CGeometryObject* p, int nHandle, int dx, int dy) {
    m_engine.m_pSelected = p;
    m_engine.m_drag.m_nHandle = nHandle;
    m_engine.m_drag.m_ptStart = POINT{100, 100};
    m_engine.m_drag.m_ptLast = POINT{100 + dx, 100 + dy};
    p->ApplyDrag(m_engine.m_drag);
  }
  static CPoint Work(const CGeometryObject* p, int i) { return CPoint(p->m_pWorkPoints[i]); }

  CGeomTestEngine m_engine;
  std::vector<std::unique_ptr<CGeometryObject>> m_owned;
  BYTE m_bSavedHotJoin = 0;
};

TEST_F(FigureTest, UnselectedFigureIsHitOnlyInItsBand) {
  CTestShape* s = AddRect(1250, 1250, 3500, 1500);
  CGeometryCombo* f = AddFigure({s});
  CRect rc;
  // The frame (1000, 1000)-(5000, 3000) is (100, 100)-(500, 300) on the canvas.
  ASSERT_EQ("1000,1000,5000,3000", Str(f->GetRect(rc)));
  struct Case {
    int x, y;
    bool bUnselected, bSelected;
  } cases[] = {
      {300, 200, false, true},                           // inside, far from the sides
      {104, 200, false, true},                           // just inside the left band
      {103, 200, true, true},   {96, 200, true, true},   // the band's outer edge
      {95, 200, false, false},  {300, 96, true, true},   // top band
      {300, 95, false, false},  {300, 303, true, true},  // bottom band
      {300, 304, false, false}, {503, 200, true, true},  // right band
      {504, 200, false, false}, {503, 303, true, true},  // the corner
  };
  for (const Case& c : cases) {
    m_engine.m_pSelected = nullptr;
    EXPECT_EQ(c.bUnselected, !!f->HitTest(c.x, c.y)) << c.x << "," << c.y;
    m_engine.m_pSelected = f;
    EXPECT_EQ(c.bSelected, !!f->HitTest(c.x, c.y)) << c.x << "," << c.y << " selected";
  }
}

TEST_F(FigureTest, DrawBoundsAreTheMembersUnionWithoutMargin) {
  CGeometryCombo* empty = AddFigure({});
  CRect rc;
  // Without members the geometry rule: the rectangle grown by half the line width.
  empty->m_LineStyle.m_nWidth = 20;
  EXPECT_EQ("-10,-10,4010,2010", Str(empty->GetDrawBounds(rc)));

  CTestShape* s1 = AddRect(1000, 2000, 1000, 500);
  CTestLine* s2 = AddLine(4000, 2500, 1000, 500);
  s2->m_LineStyle.m_nWidth = 40;
  CGeometryCombo* f = AddFigure({s1, s2});
  EXPECT_EQ("1000,2000,5020,3020", Str(f->GetDrawBounds(rc)));
  EXPECT_EQ("750,1750,5270,3270", Str(f->GetRect(rc)));
}

TEST_F(FigureTest, RotationAndProportionsComeFromTheMembers) {
  struct Case {
    std::vector<BOOL> turnable;
    std::vector<BOOL> keeps;
    bool bCanRotate, bKeeps;
  } cases[] = {
      {{}, {}, true, false},
      {{TRUE, TRUE}, {FALSE, FALSE}, true, false},
      {{TRUE, FALSE}, {FALSE, TRUE}, false, true},
      {{FALSE}, {TRUE}, false, true},
  };
  for (const Case& c : cases) {
    CGeometryCombo* f = AddFigure({});
    for (size_t i = 0; i < c.turnable.size(); ++i) {
      auto* s = Add(std::make_unique<CTurnableShape>(1000, 1000, c.turnable[i]), 0, 0);
      s->m_bKeepProportions = c.keeps[i];
      f->LinkDependent(s);
    }
    EXPECT_EQ(c.bCanRotate, !!f->CanRotate()) << c.turnable.size();
    EXPECT_EQ(c.bKeeps, !!f->KeepsProportions()) << c.turnable.size();
  }
}

TEST_F(FigureTest, ConstructionParentIsAQueryOfItsOwn) {
  CTestPoint* outside = Add(std::make_unique<CTestPoint>(), 0, 0);
  CTestLine* free = AddLine(0, 0, 100, 0);
  CTestLine* built = AddLine(0, 0, 100, 0);
  CTestLine* lone = AddLine(0, 0, 100, 0);
  CGeometryCombo* f = AddFigure({free, built});
  outside->LinkDependent(built);
  EXPECT_FALSE(lone->HasConstructionParent());
  EXPECT_FALSE(lone->IsComboMember());
  // A figure is no construction parent, but makes a member.
  EXPECT_FALSE(free->HasConstructionParent());
  EXPECT_TRUE(free->IsComboMember());
  EXPECT_TRUE(built->HasConstructionParent());
  EXPECT_TRUE(built->IsComboMember());
  EXPECT_FALSE(f->HasConstructionParent());
  EXPECT_FALSE(static_cast<CDrawObject*>(&m_engine)->HasConstructionParent());
}

TEST_F(FigureTest, WholeFigureDragLeavesMembersBuiltOutsideWithTheirParent) {
  CTestPoint* outside = Add(std::make_unique<CTestPoint>(), 9000, 9000);
  CTestLine* a = AddLine(1000, 1000, 1000, 0);
  CTestShape* b = AddRect(3000, 1000, 500, 500);
  CTestLine* onA = AddLine(1000, 1000, 0, 800);        // built on a member
  CTestLine* onOutside = AddLine(9000, 9000, 0, 800);  // built on an object outside
  CGeometryCombo* f = AddFigure({a, b, onA, onOutside});
  a->LinkDependent(onA);
  outside->LinkDependent(onOutside);
  CRect rcBefore;
  f->GetRect(rcBefore);

  Drag(f, DRAG_HANDLE_MOVE, 30, -20);  // 300 and -200
  EXPECT_EQ(CPoint(1300, 800), Work(a, 0));
  EXPECT_EQ(CPoint(2300, 800), Work(a, 1));
  EXPECT_EQ(CPoint(3300, 800), Work(b, 0));
  EXPECT_EQ(CPoint(1300, 1600), Work(onA, 1));
  EXPECT_EQ(CPoint(9000, 9000), Work(onOutside, 0));
  EXPECT_EQ(CPoint(9000, 9800), Work(onOutside, 1));
  EXPECT_EQ(CPoint(9000, 9000), Work(outside, 0));

  f->CommitDrag(m_engine.m_drag);
  EXPECT_EQ(1300, a->m_x);
  EXPECT_EQ(800, a->m_y);
  EXPECT_EQ(9000, onOutside->m_x);
  CRect rc;
  // The frame holds the members where they are now: the moved ones and the one left behind.
  EXPECT_EQ("1050,550,9250,10050", Str(f->GetRect(rc)));
}

TEST_F(FigureTest, FrameHandleScalesFreeMembersOnly) {
  CTestPoint* outside = Add(std::make_unique<CTestPoint>(), 1500, 2000);
  CTestShape* s1 = AddRect(1250, 1250, 1000, 1000);
  CTestLine* s2 = AddLine(3250, 2250, 1000, 1000);
  CTestLine* onOutside = AddLine(1500, 2000, 500, 0);
  CGeometryCombo* f = AddFigure({s1, s2, onOutside});
  outside->LinkDependent(onOutside);
  CRect rc;
  ASSERT_EQ("1000,1000,4500,3500", Str(f->GetRect(rc)));

  // The bottom-right corner out by 350 pixels: the frame doubles about its top-left corner.
  Drag(f, 2, 350, 250);
  EXPECT_EQ(CPoint(8000, 6000), Work(f, 2));
  EXPECT_EQ(CPoint(1500, 1500), Work(s1, 0));
  EXPECT_EQ(CPoint(3500, 3500), Work(s1, 2));
  EXPECT_EQ(CPoint(5500, 3500), Work(s2, 0));
  EXPECT_EQ(CPoint(7500, 5500), Work(s2, 1));
  EXPECT_EQ(CPoint(1500, 2000), Work(onOutside, 0));
  EXPECT_EQ(CPoint(2000, 2000), Work(onOutside, 1));

  f->CommitDrag(m_engine.m_drag);
  EXPECT_EQ(2000, s1->m_nWidth);
  EXPECT_EQ(2000, s2->m_nHeight);
  EXPECT_EQ(500, onOutside->m_nWidth);
  EXPECT_EQ("1250,1250,7750,5750", Str(f->GetRect(rc)));
}

TEST_F(FigureTest, RotationTurnsEveryMemberAboutTheCentre) {
  CTestLine* a = AddLine(1000, 1000, 1000, 0);
  auto* s = Add(std::make_unique<CTurnableShape>(1000, 1000, TRUE), 2000, 2000);
  CGeometryCombo* f = AddFigure({a, s});
  f->MakeAbsolutePoints();
  a->MakeAbsolutePoints();
  s->MakeAbsolutePoints();
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_ROTATE;
  g_ptRotateCentre = POINT{1000, 1000};
  g_dRotateAngle = geomtest::kPi / 2;
  f->DragBy(m_engine.m_drag, 0, 0);
  EXPECT_EQ(CPoint(1000, 1000), Work(a, 0));
  EXPECT_EQ(CPoint(1000, 0), Work(a, 1));
  // Turned by the trigonometry of the rotation, truncated: within a unit.
  EXPECT_NEAR(2000, Work(s, 0).x, 1);
  EXPECT_NEAR(0, Work(s, 0).y, 1);
  EXPECT_NEAR(3000, Work(s, 2).x, 1);
  EXPECT_NEAR(-1000, Work(s, 2).y, 1);
}

TEST_F(FigureTest, PlainMemberCannotBeMovedAloneAsAWhole) {
  CTestLine* a = AddLine(1000, 1000, 1000, 0);
  CTestLine* b = AddLine(1000, 3000, 1000, 0);
  CGeometryCombo* f = AddFigure({a, b});
  EXPECT_FALSE(a->CanMove());
  Drag(a, DRAG_HANDLE_MOVE, 30, 30);
  EXPECT_EQ(CPoint(1000, 1000), Work(a, 0));
  EXPECT_EQ(CPoint(2000, 1000), Work(a, 1));
  // Its end still moves.
  Drag(a, 1, 30, 30);
  EXPECT_EQ(CPoint(2300, 1300), Work(a, 1));
  EXPECT_EQ(CPoint(1000, 1000), Work(a, 0));
  (void)f;
}

TEST_F(FigureTest, FrameOfMembersSpanningMoreThan32BitsStaysInRange) {
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(0, 0, 1000, 0);
  CGeometryCombo* f = AddFigure({a, b});
  a->m_pWorkPoints[0] = POINT{-2000000000, -2000000000};
  b->m_pWorkPoints[1] = POINT{2000000000, 2000000000};
  f->ApplyAbsolutePoints();
  CRect rc;
  f->GetRect(rc);
  EXPECT_EQ(-(LONG)GEOMETRY_COORD_LIMIT, rc.left);
  EXPECT_EQ(-(LONG)GEOMETRY_COORD_LIMIT, rc.top);
  EXPECT_EQ(2 * (LONG)GEOMETRY_COORD_LIMIT, f->m_nWidth);
  EXPECT_EQ(2 * (LONG)GEOMETRY_COORD_LIMIT, f->m_nHeight);
  EXPECT_EQ(CPoint(2 * GEOMETRY_COORD_LIMIT, 2 * GEOMETRY_COORD_LIMIT), CPoint(f->m_pPoints[2]));
}

// Random figures of free lines and rectangles: a whole drag moves every member by the drag
// and the frame with it; a corner drag that doubles the frame doubles every distance between
// member points (within a unit of truncation) and keeps each member inside the new frame.
TEST_F(FigureTest, RandomFiguresKeepTheDragInvariants) {
  std::mt19937 rng(20261214);
  // Positions and sizes in whole pixels, so that a drag can double the frame exactly.
  std::uniform_int_distribution<int> pos(0, 2000), size(30, 400), count(1, 6);
  for (int round = 0; round < 40; ++round) {
    std::vector<CGeometryObject*> members;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
      if (rng() % 2)
        members.push_back(AddLine(10 * pos(rng), 10 * pos(rng), 10 * size(rng), 10 * size(rng)));
      else
        members.push_back(AddRect(10 * pos(rng), 10 * pos(rng), 10 * size(rng), 10 * size(rng)));
    }
    CGeometryCombo* f = AddFigure({});
    for (CGeometryObject* m : members) f->LinkDependent(m);
    f->UpdateBounds();
    std::vector<std::vector<CPoint>> before;
    for (CGeometryObject* m : members) {
      m->MakeAbsolutePoints();
      std::vector<CPoint> pts;
      for (int k = 0; k < m->m_nPointCount; ++k) pts.push_back(Work(m, k));
      before.push_back(pts);
    }
    CRect rcFrame;
    f->GetRect(rcFrame);

    const int dx = (int)(rng() % 200) - 100, dy = (int)(rng() % 200) - 100;
    Drag(f, DRAG_HANDLE_MOVE, dx, dy);
    for (size_t i = 0; i < members.size(); ++i)
      for (int k = 0; k < members[i]->m_nPointCount; ++k)
        ASSERT_EQ(before[i][k] + CPoint(dx * 10, dy * 10), Work(members[i], k)) << round;
    f->CommitDrag(m_engine.m_drag);
    CRect rcMoved;
    f->GetRect(rcMoved);
    rcFrame.OffsetRect(dx * 10, dy * 10);
    ASSERT_EQ(Str(rcFrame), Str(rcMoved)) << round;

    // The bottom-right corner by the frame's width: the frame doubles.
    ASSERT_EQ(0, rcMoved.Width() % 10) << round;
    Drag(f, 2, rcMoved.Width() / 10, rcMoved.Height() / 10);
    CRect rcNew;
    f->GetOutlineBounds(rcNew);
    ASSERT_EQ(rcMoved.Width() * 2, rcNew.Width()) << round;
    for (size_t i = 0; i < members.size(); ++i) {
      const CPoint p0 = before[i][0] + CPoint(dx * 10, dy * 10);
      for (int k = 0; k < members[i]->m_nPointCount; ++k) {
        const CPoint pk = before[i][k] + CPoint(dx * 10, dy * 10);
        const CPoint w = Work(members[i], k);
        EXPECT_NEAR(2 * (pk.x - p0.x), w.x - Work(members[i], 0).x, 1) << round;
        EXPECT_NEAR(2 * (pk.y - p0.y), w.y - Work(members[i], 0).y, 1) << round;
        EXPECT_TRUE(rcNew.left <= w.x && w.x <= rcNew.right && rcNew.top <= w.y && w.y <= rcNew.bottom) << round;
      }
    }
    f->CommitDrag(m_engine.m_drag);
    m_engine.m_pSelected = nullptr;
  }
}

}  // namespace

}  // namespace geomcombo_test
