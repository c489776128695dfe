// Construction links, cascade removal, the drag protocol, hot-join following, locked joins,
// snapping and the joining and merging of figure groups; cycles of links planted on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/geomcombo.h"
#include "model/geometry.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace geomlinks_test {

namespace {

// A rectangle as text, for readable comparisons.
std::string Str(const CRect& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom);
}

using geomtest::CGeomTestEngine;
using geomtest::CTestLine;
using geomtest::CTestPoint;
using geomtest::CTestShape;

class GeomLinks : public ::testing::Test {
 protected:
  // 0.1 pixel per 0.01 mm: 5 pixels of snapping reach are 50.
  GeomLinks() : m_engine(0.1) {}

  // An object owned by the test, floating in front of the text of the engine at (x, y).
  template <class T>
  T* Add(std::unique_ptr<T> p, int x, int y) {
    T* pObject = m_engine.Place(p.get(), x, y);
    m_engine.GetFrontList()->Add(pObject);
    m_owned.push_back(std::move(p));
    return pObject;
  }
  CTestPoint* AddPoint(int x, int y) { return Add(std::make_unique<CTestPoint>(), x, y); }
  CTestLine* AddLine(int x, int y, int w, int h) { return Add(std::make_unique<CTestLine>(w, h), x, y); }
  CGeometryCombo* AddFigure(std::initializer_list<CGeometryObject*> members) {
    CGeometryCombo* pFigure = Add(std::make_unique<CGeometryCombo>(), 0, 0);
    pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
    for (CGeometryObject* m : members) pFigure->LinkDependent(m);
    return pFigure;
  }

  bool InFrontList(const CDrawObject* p) {
    CObArray* pList = m_engine.GetFrontList();
    for (int i = 0; i < pList->GetSize(); ++i)
      if (pList->GetAt(i) == p) return true;
    return false;
  }
  static CPoint Work(const CGeometryObject* p, int i) { return CPoint(p->m_pWorkPoints[i]); }
  static std::vector<CGeometryObject*> Members(const CGeometryObject* pFigure) {
    std::vector<CGeometryObject*> v;
    for (int i = 0; i < pFigure->GetDependentCount(); ++i) v.push_back(pFigure->GetDependent(i));
    return v;
  }
  static std::vector<CGeometryObject*> Parents(const CGeometryObject* p) {
    std::vector<CGeometryObject*> v;
    for (int i = 0; i < p->GetParentCount(); ++i) v.push_back(p->GetParent(i));
    return v;
  }
  static bool SameJoin(const CHotJoin& j, CGeometryObject* a, CGeometryObject* b, int ia, int ib) {
    return j.m_pFirst == a && j.m_pSecond == b && j.m_nFirstIndex == ia && j.m_nSecondIndex == ib;
  }

  CGeomTestEngine m_engine;
  std::vector<std::unique_ptr<CGeometryObject>> m_owned;
};

// ---- Membership ----

TEST_F(GeomLinks, MembershipIgnoresTheMultiSelection) {
  CTestPoint* a = AddPoint(100, 100);
  CTestPoint* b = AddPoint(200, 100);
  CGeometryCombo* pMulti = AddFigure({a});
  m_engine.m_pMulti = pMulti;
  // A member of the multi-selection is a figure member, but has no figure of its own.
  EXPECT_TRUE(a->IsComboMember());
  EXPECT_EQ(nullptr, a->GetCombo());
  EXPECT_EQ(nullptr, pMulti->GetCombo());

  CGeometryCombo* pFigure = AddFigure({a, b});
  EXPECT_EQ(pFigure, a->GetCombo());
  EXPECT_EQ(pFigure, pFigure->GetCombo());
  EXPECT_FALSE(a->CanMove());

  m_engine.m_pSelected = b;
  EXPECT_TRUE(a->IsInSelectedCombo());
  // Members of the multi-selection count as selected.
  EXPECT_TRUE(a->IsSelectedOrMember());
  m_engine.m_pMulti = nullptr;
  EXPECT_FALSE(a->IsSelectedOrMember());
  m_engine.m_pSelected = pFigure;
  EXPECT_TRUE(a->IsSelectedOrMember());
}

TEST_F(GeomLinks, TransitiveDependents) {
  CTestPoint* p = AddPoint(0, 0);
  CTestLine* s = AddLine(0, 0, 1000, 0);
  CTestPoint* m = AddPoint(500, 0);
  CTestPoint* other = AddPoint(9000, 9000);
  p->LinkDependent(s);
  s->LinkDependent(m);
  EXPECT_TRUE(p->HasDependent(s));
  EXPECT_TRUE(p->HasDependent(m));
  EXPECT_FALSE(p->HasDependent(other));
  EXPECT_FALSE(m->HasDependent(p));
  m_engine.m_pSelected = m;
  EXPECT_TRUE(p->HasSelectedDependent());
  EXPECT_FALSE(other->HasSelectedDependent());

  CArray<CGeometryObject*, CGeometryObject*> list;
  p->CollectDependents(list);
  ASSERT_EQ(2, list.GetSize());
  EXPECT_EQ(s, list[0]);
  EXPECT_EQ(m, list[1]);
}

TEST_F(GeomLinks, RegisterWithParentsEntersAreaListAndParents) {
  CTestPoint* p = AddPoint(0, 0);
  CTestPoint* q = AddPoint(100, 0);
  auto owned = std::make_unique<CTestLine>(100, 0);
  CTestLine* s = m_engine.Place(owned.get(), 0, 0);
  m_owned.push_back(std::move(owned));
  s->AppendParent(p);
  s->AppendParent(q);
  s->RegisterWithParents();
  EXPECT_TRUE(InFrontList(s));
  ASSERT_EQ(1, p->GetDependentCount());
  EXPECT_EQ(s, p->GetDependent(0));
  ASSERT_EQ(1, q->GetDependentCount());
  EXPECT_EQ(s, q->GetDependent(0));
}

// ---- Cascade removal ----

TEST_F(GeomLinks, RemovingAPointRemovesItsConstructionsAndItsJoins) {
  CTestPoint* p = AddPoint(1000, 1000);
  CTestLine* s = AddLine(1000, 1000, 2000, 0);  // the segment built on the point
  CTestPoint* m = AddPoint(2000, 1000);         // the midpoint built on the segment
  p->LinkDependent(s);
  s->LinkDependent(m);
  CTestLine* x = AddLine(1000, 1000, 0, 3000);
  CTestLine* y = AddLine(1000, 4000, 3000, 0);
  CGeometryCombo* f = AddFigure({x, p, y});
  GetFigureServices(f)->AppendHotJoin(CHotJoin(x, p, 0, 0));
  GetFigureServices(f)->AppendHotJoin(CHotJoin(x, y, 1, 0));
  GetFigureServices(f)->AppendHotJoin(CHotJoin(p, x, 0, 0));

  EXPECT_TRUE(p->Remove());

  EXPECT_FALSE(InFrontList(p));
  EXPECT_FALSE(InFrontList(s));
  EXPECT_FALSE(InFrontList(m));
  EXPECT_TRUE(InFrontList(x));
  EXPECT_TRUE(InFrontList(f));
  EXPECT_EQ(0, p->GetDependentCount());
  EXPECT_EQ(0, s->GetDependentCount());
  EXPECT_EQ((std::vector<CGeometryObject*>{x, y}), Members(f));
  ASSERT_EQ(1, f->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(f->GetHotJoin(0), x, y, 1, 0));
  // The removed objects keep their parents, for the undo record that puts them back.
  EXPECT_EQ((std::vector<CGeometryObject*>{p}), Parents(s));
  // The figure's frame follows the remaining members.
  CRect rc;
  f->GetRect(rc);
  EXPECT_EQ(Str(CRect(1000 - 13 - 250, 1000 - 13 - 250, 4000 + 13 + 250, 4000 + 13 + 250)), Str(rc));
}

TEST_F(GeomLinks, RemovingTheFigureRemovesItsMembers) {
  CTestPoint* a = AddPoint(0, 0);
  CTestPoint* b = AddPoint(500, 0);
  CGeometryCombo* f = AddFigure({a, b});
  f->Remove();
  EXPECT_FALSE(InFrontList(f));
  EXPECT_FALSE(InFrontList(a));
  EXPECT_FALSE(InFrontList(b));
  EXPECT_EQ(0, f->GetDependentCount());
}

TEST_F(GeomLinks, RemovalEndsOnPlantedCycles) {
  // a -> b -> c -> a, and d depends on itself.
  CTestPoint* a = AddPoint(0, 0);
  CTestPoint* b = AddPoint(100, 0);
  CTestPoint* c = AddPoint(200, 0);
  CTestPoint* d = AddPoint(300, 0);
  a->LinkDependent(b);
  b->LinkDependent(c);
  c->LinkDependent(a);
  d->LinkDependent(d);
  // Lists that break the invariant (a dependent that does not list its parent) as well.
  CTestPoint* e = AddPoint(400, 0);
  CTestPoint* g = AddPoint(500, 0);
  e->AppendDependent(g);
  g->AppendDependent(e);

  a->Remove();
  d->Remove();
  e->Remove();
  for (CGeometryObject* o : std::initializer_list<CGeometryObject*>{a, b, c, d, e, g}) {
    EXPECT_FALSE(InFrontList(o));
    EXPECT_EQ(0, o->GetDependentCount());
  }
}

TEST_F(GeomLinks, LinkWalksEndOnPlantedCycles) {
  CTestPoint* a = AddPoint(0, 0);
  CTestPoint* b = AddPoint(100, 0);
  CTestPoint* c = AddPoint(9000, 0);
  a->LinkDependent(b);
  b->LinkDependent(a);
  EXPECT_TRUE(a->HasDependent(a));
  EXPECT_FALSE(a->HasDependent(c));
  CArray<CGeometryObject*, CGeometryObject*> list;
  a->CollectLinked(list);
  EXPECT_EQ(2, list.GetSize());
  list.RemoveAll();
  a->CollectDependents(list);
  EXPECT_EQ(2, list.GetSize());
}

// ---- Dragging ----

TEST_F(GeomLinks, MovingTheSelectedObjectCarriesItsConstructions) {
  CTestPoint* p = AddPoint(1000, 1000);
  CTestPoint* q = AddPoint(3000, 1000);
  CTestLine* single = AddLine(1000, 1000, 500, 500);  // built on p alone
  CTestLine* both = AddLine(1000, 1000, 2000, 0);     // built on p and q
  p->LinkDependent(single);
  p->LinkDependent(both);
  q->LinkDependent(both);
  m_engine.m_pSelected = p;
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_MOVE;
  m_engine.m_drag.m_ptStart = POINT{50, 50};
  m_engine.m_drag.m_ptLast = POINT{60, 45};  // 10 and -5 pixels: 100 and -50

  p->ApplyDrag(m_engine.m_drag);
  EXPECT_EQ(CPoint(1100, 950), Work(p, 0));
  EXPECT_EQ(CPoint(1100, 950), Work(single, 0));
  EXPECT_EQ(CPoint(1600, 1450), Work(single, 1));
  // A construction on two objects is left to its own rule (the base moves nothing).
  EXPECT_EQ(CPoint(1000, 1000), Work(both, 0));
  EXPECT_EQ(CPoint(3000, 1000), Work(both, 1));
  EXPECT_EQ(p, m_engine.m_pSelected);

  // Applying again starts from the points, not from the moved working points.
  p->ApplyDrag(m_engine.m_drag);
  EXPECT_EQ(CPoint(1100, 950), Work(p, 0));

  p->CommitDrag(m_engine.m_drag);
  EXPECT_EQ(1100, p->m_x);
  EXPECT_EQ(950, p->m_y);
  EXPECT_EQ(1100, single->m_x);
  EXPECT_EQ(950, single->m_y);
  EXPECT_EQ(500, single->m_nWidth);
}

TEST_F(GeomLinks, NoDragWithoutMovement) {
  CTestPoint* p = AddPoint(1000, 1000);
  m_engine.m_pSelected = p;
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_MOVE;
  m_engine.m_drag.m_ptStart = m_engine.m_drag.m_ptLast = POINT{30, 30};
  p->m_pWorkPoints[0] = POINT{7, 7};  // left alone when nothing moved
  p->ApplyDrag(m_engine.m_drag);
  EXPECT_EQ(CPoint(7, 7), Work(p, 0));
}

TEST_F(GeomLinks, ASelectedObjectThatCannotMoveStaysPut) {
  CTestPoint* a = AddPoint(1000, 1000);
  CTestPoint* dep = AddPoint(1000, 1000);
  a->LinkDependent(dep);
  AddFigure({a});  // a member cannot move alone
  m_engine.m_pSelected = a;
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_MOVE;
  a->DragBy(m_engine.m_drag, 100, 100);
  EXPECT_EQ(CPoint(1000, 1000), Work(a, 0));
  EXPECT_EQ(CPoint(1000, 1000), Work(dep, 0));
}

TEST_F(GeomLinks, DraggingAJoinedPointDragsThePartnerPoint) {
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(1000, 0, 0, 1000);
  CGeometryCombo* f = AddFigure({a, b});
  GetFigureServices(f)->AppendHotJoin(CHotJoin(a, b, 1, 0));  // a's end on b's start
  m_engine.m_pSelected = a;
  m_engine.m_drag.m_nHandle = 1;
  a->DragBy(m_engine.m_drag, 100, 40);
  EXPECT_EQ(CPoint(1100, 40), Work(a, 1));
  EXPECT_EQ(CPoint(1100, 40), Work(b, 0));
  EXPECT_EQ(CPoint(1000, 1000), Work(b, 1));
  EXPECT_EQ(CPoint(0, 0), Work(a, 0));
  EXPECT_EQ(1, m_engine.m_drag.m_nHandle);

  // The figure itself being the selected object: its members are moved by the figure.
  a->MakeAbsolutePoints();
  b->MakeAbsolutePoints();
  m_engine.m_pSelected = f;
  a->DragBy(m_engine.m_drag, 100, 40);
  EXPECT_EQ(CPoint(1000, 0), Work(b, 0));

  // Hot joins switched off: nothing follows.
  a->MakeAbsolutePoints();
  m_engine.m_pSelected = a;
  g_bHotJoin = 0;
  a->DragBy(m_engine.m_drag, 100, 40);
  EXPECT_EQ(CPoint(1000, 0), Work(b, 0));
}

TEST_F(GeomLinks, ACycleOfJoinsIsFollowedOnce) {
  // Three lines whose ends meet at (1000, 0), each joined to the next and the last to the first.
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(1000, 0, 0, 1000);
  CTestLine* c = AddLine(1000, 0, 1000, 1000);
  CGeometryCombo* f = AddFigure({a, b, c});
  GetFigureServices(f)->AppendHotJoin(CHotJoin(a, b, 1, 0));
  GetFigureServices(f)->AppendHotJoin(CHotJoin(b, c, 0, 0));
  GetFigureServices(f)->AppendHotJoin(CHotJoin(c, a, 0, 1));
  m_engine.m_pSelected = a;
  m_engine.m_drag.m_nHandle = 1;
  a->DragBy(m_engine.m_drag, -200, 300);
  EXPECT_EQ(CPoint(800, 300), Work(a, 1));
  EXPECT_EQ(CPoint(800, 300), Work(b, 0));
  EXPECT_EQ(CPoint(800, 300), Work(c, 0));
  EXPECT_EQ(CPoint(1000, 1000), Work(b, 1));
  EXPECT_EQ(CPoint(2000, 1000), Work(c, 1));
}

TEST_F(GeomLinks, CyclesOfDependenciesAndJoinsEndWhileDragging) {
  // a and b depend on each other and are also joined.
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(1000, 0, 1000, 0);
  a->LinkDependent(b);
  b->LinkDependent(a);
  CGeometryCombo* f = AddFigure({a, b});
  GetFigureServices(f)->AppendHotJoin(CHotJoin(a, b, 1, 0));
  m_engine.m_pSelected = a;
  m_engine.m_drag.m_nHandle = 1;
  a->DragBy(m_engine.m_drag, 100, 0);
  EXPECT_EQ(CPoint(1100, 0), Work(a, 1));
  EXPECT_EQ(CPoint(1100, 0), Work(b, 0));

  // Moving whole objects around a dependency cycle moves each once.
  CTestPoint* p = AddPoint(0, 5000);
  CTestPoint* q = AddPoint(0, 6000);
  p->LinkDependent(q);
  q->LinkDependent(p);
  m_engine.m_pSelected = p;
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_MOVE;
  p->DragBy(m_engine.m_drag, 10, 20);
  EXPECT_EQ(CPoint(10, 5020), Work(p, 0));
  EXPECT_EQ(CPoint(10, 6020), Work(q, 0));

  // Collecting and committing the linked objects end too.
  CArray<CGeometryObject*, CGeometryObject*> list;
  a->CollectLinked(list);
  EXPECT_EQ(2, list.GetSize());
  a->CommitDrag(m_engine.m_drag);
  EXPECT_EQ(1100, a->m_nWidth);
}

TEST_F(GeomLinks, UpdateDependentsRecomputesFromThePoints) {
  CTestPoint* p = AddPoint(1000, 1000);
  CTestLine* s = AddLine(1000, 1000, 500, 0);
  p->LinkDependent(s);
  s->m_pWorkPoints[0] = POINT{-5, -5};  // stale
  m_engine.m_drag.m_nHandle = 2;
  p->UpdateDependents(m_engine.m_drag);
  EXPECT_EQ(DRAG_HANDLE_NONE, m_engine.m_drag.m_nHandle);
  EXPECT_EQ(CPoint(1000, 1000), Work(s, 0));
  EXPECT_EQ(1000, s->m_x);
}

TEST_F(GeomLinks, RotationCommitKeepsTheAngleWithinOneTurn) {
  struct Case {
    double dAngle;
    WORD nStored;
  } cases[] = {
      {geomtest::kPi / 2, 9000},
      {-geomtest::kPi / 6, 33000},
      {2 * geomtest::kPi + geomtest::kPi / 180, 100},
  };
  for (const Case& c : cases) {
    auto* s = Add(std::make_unique<CTestShape>(CTestShape::Rect(1000, 1000)), 0, 0);
    s->m_bStoresRotation = TRUE;
    m_engine.m_drag.m_nHandle = DRAG_HANDLE_ROTATE;
    g_dRotateAngle = c.dAngle;
    s->CommitDrag(m_engine.m_drag);
    EXPECT_NEAR(c.nStored, s->m_nRotation, 1) << c.dAngle;
  }
}

TEST_F(GeomLinks, RotationDragTurnsByTheMouseAngle) {
  CTestLine* line = AddLine(1000, 1000, 1000, 0);
  m_engine.m_pSelected = line;
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_ROTATE;
  g_ptRotateCentre = POINT{1000, 1000};  // canvas (100, 100)
  m_engine.m_drag.m_ptStart = POINT{150, 100};  // right of the centre
  m_engine.m_drag.m_ptLast = POINT{100, 40};    // straight above it: a quarter turn
  line->ApplyDrag(m_engine.m_drag);
  EXPECT_NEAR(geomtest::kPi / 2, g_dRotateAngle, 1e-9);
  EXPECT_EQ(CPoint(1000, 1000), Work(line, 0));
  EXPECT_EQ(CPoint(1000, 0), Work(line, 1));

  // A shape that stores its rotation keeps its points; the angle adds to its own.
  auto* shape = Add(std::make_unique<CTestShape>(CTestShape::Rect(1000, 1000)), 500, 500);
  shape->m_bStoresRotation = TRUE;
  shape->m_nRotation = 3000;
  m_engine.m_pSelected = shape;
  shape->ApplyDrag(m_engine.m_drag);
  EXPECT_NEAR(geomtest::kPi / 2 + geomtest::kPi / 6, g_dRotateAngle, 1e-9);
  EXPECT_EQ(CPoint(1500, 1500), Work(shape, 2));
  shape->CommitDrag(m_engine.m_drag);
  EXPECT_NEAR(12000, shape->m_nRotation, 1);
}

// ---- Locked joins ----

// A join read from a file with a negative point on its first object's side has no partner
// point: it locks the point it holds on its second object, and nothing follows through it.
TEST_F(GeomLinks, AJoinReadWithoutAPartnerPointLocksThePointItHolds) {
  CTestLine* line = AddLine(0, 0, 1000, 0);
  CTestLine* other = AddLine(0, 0, 1000, 1000);
  CGeometryCombo* f = AddFigure({line, other});
  const std::vector<BYTE> stored = {0, 0, 1, 0, 0xFF, 0xFF, 1, 0, 0xFF, 0xFF};  // (line -1) - (other 1)
  CMemFile in;
  in.Write(stored.data(), (UINT)stored.size());
  in.SeekToBegin();
  EXPECT_EQ(1, f->LoadProperty(&in, FIGURE_CHUNK_JOINS, (DWORD)stored.size()));
  ASSERT_EQ(1, f->GetHotJoinCount());
  GetObjectLinkHooks().pfnSetJoinMembers(f, 0, line, other);
  EXPECT_TRUE(other->IsHotJoinLocked(1));
  EXPECT_TRUE(other->IsHotJoinLocked(-1));
  EXPECT_FALSE(other->IsHotJoinLocked(0));
  EXPECT_FALSE(line->IsHotJoinLocked(-1));
  int nCount = 0;
  EXPECT_TRUE(other->GetLockedHandles(nullptr, &nCount));
  EXPECT_EQ(1, nCount);
  // Dragging the first line's end moves nothing else through the join.
  const CPoint before = Work(other, 1);
  m_engine.m_pSelected = line;
  m_engine.m_drag.m_nHandle = 1;
  line->DragBy(m_engine.m_drag, 300, 200);
  EXPECT_EQ(CPoint(1300, 200), Work(line, 1));
  EXPECT_EQ(before, Work(other, 1));
  EXPECT_EQ(1, f->GetHotJoinCount()) << "kept, not removed";
}

TEST_F(GeomLinks, AJoinToAPointThatCannotBeJoinedLocksThePoint) {
  // The shape's points are of kind -1: a join onto them fails its check.
  auto* shape = Add(std::make_unique<CTestShape>(CTestShape::Rect(1000, 1000)), 0, 0);
  CTestLine* line = AddLine(0, 0, 1000, 1000);
  CGeometryCombo* f = AddFigure({shape, line});
  GetFigureServices(f)->AppendHotJoin(CHotJoin(shape, line, 2, 1));
  EXPECT_TRUE(line->IsHotJoinLocked(1));
  EXPECT_TRUE(line->IsHotJoinLocked(-1));
  EXPECT_FALSE(line->IsHotJoinLocked(0));
  BYTE flags[2] = {9, 9};
  int nCount = -1;
  EXPECT_TRUE(line->GetLockedHandles(flags, &nCount));
  EXPECT_EQ(1, nCount);
  EXPECT_EQ(0, flags[0]);
  EXPECT_EQ(1, flags[1]);
  EXPECT_TRUE(line->GetLockedHandles(nullptr, nullptr));

  // A sound join locks nothing; neither does a switched-off hot join.
  CTestLine* other = AddLine(0, 0, 1000, 0);
  f->LinkDependent(other);
  GetFigureServices(f)->AppendHotJoin(CHotJoin(line, other, 0, 0));
  EXPECT_FALSE(other->IsHotJoinLocked(-1));
  g_bHotJoin = 0;
  EXPECT_FALSE(line->IsHotJoinLocked(-1));
  EXPECT_FALSE(line->GetLockedHandles(flags, &nCount));
  EXPECT_EQ(0, nCount);
  EXPECT_EQ(0, flags[1]);
}

// ---- Snapping ----

TEST_F(GeomLinks, SnappingSquareHoldsItsLeftAndTopEdgesOnly) {
  CTestPoint* target = AddPoint(10000, 10000);
  CTestLine* line = AddLine(0, 0, 3000, 3000);
  m_engine.m_drag.m_nHandle = 1;  // the line's end point
  struct Case {
    POINT pt;
    bool bSnaps;
  } cases[] = {
      {{10000, 10000}, true}, {{9950, 10000}, true},  {{10050, 10000}, false}, {{10000, 9950}, true},
      {{10000, 10050}, false}, {{10049, 10049}, true}, {{9949, 10000}, false},  {{9950, 9950}, true},
  };
  for (const Case& c : cases) {
    line->MakeAbsolutePoints();
    line->m_pWorkPoints[1] = c.pt;
    int nIndex = -1;
    POINT pt = {0, 0};
    CGeometryObject* pFound = line->FindSnapPoint(m_engine.m_drag, &nIndex, &pt);
    EXPECT_EQ(c.bSnaps ? target : nullptr, pFound) << c.pt.x << "," << c.pt.y;
    if (pFound != nullptr) {
      EXPECT_EQ(0, nIndex);
      EXPECT_EQ(CPoint(10000, 10000), CPoint(pt));
    }
  }
}

TEST_F(GeomLinks, SnappingSkipsLinkedObjectsAndExistingJoins) {
  CTestPoint* target = AddPoint(10000, 10000);
  CTestLine* line = AddLine(7000, 7000, 3000, 3000);  // its end lies on the target
  m_engine.m_drag.m_nHandle = 1;
  int nIndex = -1;
  POINT pt;
  EXPECT_EQ(target, line->FindSnapPoint(m_engine.m_drag, &nIndex, &pt));
  // A negative handle snaps only for the pending object.
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_MOVE;
  EXPECT_EQ(nullptr, line->FindSnapPoint(m_engine.m_drag, &nIndex, &pt));
  m_engine.m_drag.m_nHandle = 1;
  // Already joined at these two points.
  CGeometryCombo* f = AddFigure({target, line});
  GetFigureServices(f)->AppendHotJoin(CHotJoin(target, line, 0, 1));
  EXPECT_EQ(nullptr, line->FindSnapPoint(m_engine.m_drag, &nIndex, &pt));
  GetFigureServices(f)->RemoveHotJoin(0);
  EXPECT_EQ(target, line->FindSnapPoint(m_engine.m_drag, &nIndex, &pt));
  // A construction on the dragged object is no candidate.
  line->LinkDependent(target);
  EXPECT_EQ(nullptr, line->FindSnapPoint(m_engine.m_drag, &nIndex, &pt));
}

TEST_F(GeomLinks, ReleasingOnAKeyPointJoinsAndMovesThePoint) {
  CTestPoint* target = AddPoint(10000, 10000);
  CTestLine* line = AddLine(7000, 7000, 3000, 3000);
  m_engine.m_pSelected = line;
  m_engine.m_drag.m_nHandle = 1;
  // The end was dragged 2 pixels (20) short of the target.
  m_engine.m_drag.m_ptStart = POINT{1000, 1000};
  m_engine.m_drag.m_ptLast = POINT{998, 999};
  line->ApplyDrag(m_engine.m_drag);
  EXPECT_EQ(CPoint(9980, 9990), Work(line, 1));
  line->SnapToKeyPoint(m_engine.m_drag);
  EXPECT_EQ(CPoint(10000, 10000), Work(line, 1));
  CGeometryCombo* f = line->GetCombo();
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(f, target->GetCombo());
  ASSERT_EQ(1, f->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(f->GetHotJoin(0), target, line, 0, 1));
}

TEST_F(GeomLinks, ReleasingWithHotJoinsOffDeletesThePointsJoins) {
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(1000, 0, 0, 1000);
  CTestLine* c = AddLine(0, 0, 0, 1000);
  CGeometryCombo* f = AddFigure({a, b, c});
  CFigureGroupServices* pJoins = GetFigureServices(f);
  pJoins->AppendHotJoin(CHotJoin(a, c, 0, 0));
  pJoins->AppendHotJoin(CHotJoin(a, b, 1, 0));
  pJoins->AppendHotJoin(CHotJoin(b, a, 1, 1));
  g_bHotJoin = 0;
  g_bKeyPointJoin = 0;
  m_engine.m_drag.m_nHandle = 1;
  a->SnapToKeyPoint(m_engine.m_drag);
  ASSERT_EQ(1, f->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(f->GetHotJoin(0), a, c, 0, 0));
  // A whole-object drag releases every join of the object.
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_MOVE;
  c->SnapToKeyPoint(m_engine.m_drag);
  EXPECT_EQ(0, f->GetHotJoinCount());
}

// ---- Joining ----

TEST_F(GeomLinks, JoiningTwoGroupsMergesMembersAndJoins) {
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(0, 0, 0, 1000);
  CTestLine* c = AddLine(5000, 0, 1000, 0);
  CTestLine* d = AddLine(5000, 0, 0, 1000);
  CGeometryCombo* g1 = AddFigure({a, b});
  CGeometryCombo* g2 = AddFigure({c, d});
  GetFigureServices(g1)->AppendHotJoin(CHotJoin(a, b, 0, 0));
  GetFigureServices(g2)->AppendHotJoin(CHotJoin(c, d, 0, 0));

  CGeometryObject* pMerged = nullptr;
  d->HotJoinWith(a, 1, 1, &pMerged);  // d's end onto a's end: d's group goes into a's

  EXPECT_EQ((std::vector<CGeometryObject*>{a, b, c, d}), Members(g1));
  EXPECT_EQ((std::vector<CGeometryObject*>{g1}), Parents(c));
  EXPECT_EQ((std::vector<CGeometryObject*>{g1}), Parents(d));
  EXPECT_EQ(g1, c->GetCombo());
  // The emptied group left the document and was handed over.
  EXPECT_EQ(g2, pMerged);
  EXPECT_FALSE(InFrontList(g2));
  EXPECT_EQ(0, g2->GetDependentCount());
  EXPECT_TRUE(m_engine.m_disposed.empty());
  ASSERT_EQ(3, g1->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(g1->GetHotJoin(0), a, b, 0, 0));
  EXPECT_TRUE(SameJoin(g1->GetHotJoin(1), c, d, 0, 0));
  EXPECT_TRUE(SameJoin(g1->GetHotJoin(2), a, d, 1, 1));
  CRect rc;
  g1->GetRect(rc);
  EXPECT_EQ(Str(CRect(-263, -263, 6263, 1263)), Str(rc));
}

// A group merged away without a taker goes to the engine to be disposed of.
TEST_F(GeomLinks, AGroupMergedAwayIsDisposedOf) {
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(0, 0, 0, 1000);
  CTestLine* c = AddLine(5000, 0, 1000, 0);
  CTestLine* d = AddLine(5000, 0, 0, 1000);
  CGeometryCombo* g1 = AddFigure({a, b});
  CGeometryCombo* g2 = AddFigure({c, d});
  d->HotJoinWith(a, 1, 1);
  EXPECT_EQ((std::vector<CGeometryObject*>{a, b, c, d}), Members(g1));
  EXPECT_FALSE(InFrontList(g2));
  EXPECT_EQ(g1, d->GetCombo());
  EXPECT_EQ((std::vector<CGeometryObject*>{g2}), m_engine.m_disposed);
}

TEST_F(GeomLinks, JoiningCarriesEarlierJoinsOfEitherPoint) {
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(1000, 0, 1000, 0);
  CTestLine* c = AddLine(1000, 0, 0, 1000);
  CTestLine* d = AddLine(0, 0, 0, 1000);
  CGeometryCombo* f = AddFigure({a, b});
  GetFigureServices(f)->AppendHotJoin(CHotJoin(b, a, 0, 1));  // a's end on b's start
  GetFigureServices(f)->AppendHotJoin(CHotJoin(a, b, 0, 1));  // a's start on b's end

  c->HotJoinWith(a, 1, 0);  // c's start onto a's end: c also joins b's start
  EXPECT_EQ((std::vector<CGeometryObject*>{a, b, c}), Members(f));
  ASSERT_EQ(4, f->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(f->GetHotJoin(2), a, c, 1, 0));
  EXPECT_TRUE(SameJoin(f->GetHotJoin(3), b, c, 0, 0));

  // The same join again changes nothing.
  c->HotJoinWith(a, 1, 0);
  EXPECT_EQ(4, f->GetHotJoinCount());

  // A group joining an object without one takes it in; joins at this object's point are
  // carried to the other object's point.
  c->HotJoinWith(d, 1, 1);
  EXPECT_EQ((std::vector<CGeometryObject*>{a, b, c, d}), Members(f));
  ASSERT_EQ(5, f->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(f->GetHotJoin(4), d, c, 1, 1));
  d->HotJoinWith(c, 0, 0);
  // d's start onto c's start: a's end and b's start, which are joined there, come along.
  ASSERT_EQ(8, f->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(f->GetHotJoin(5), c, d, 0, 0));
  EXPECT_TRUE(SameJoin(f->GetHotJoin(6), b, d, 0, 0));
  EXPECT_TRUE(SameJoin(f->GetHotJoin(7), a, d, 1, 0));
}

TEST_F(GeomLinks, JoiningTwoFreeObjectsMakesAFigureThroughTheEngine) {
  CTestLine* a = AddLine(0, 0, 1000, 0);
  CTestLine* b = AddLine(1000, 0, 1000, 0);
  m_engine.m_pSelected = b;
  b->HotJoinWith(a, 1, 0);
  CGeometryCombo* f = b->GetCombo();
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(f, a->GetCombo());
  EXPECT_EQ(nullptr, m_engine.m_pMulti);
  EXPECT_EQ((std::vector<CGeometryObject*>{b, a}), Members(f));
  ASSERT_EQ(1, f->GetHotJoinCount());
  EXPECT_TRUE(SameJoin(f->GetHotJoin(0), a, b, 1, 0));

  // Hot joins switched off: no join is made.
  CTestLine* c = AddLine(0, 0, 10, 10);
  g_bHotJoin = 0;
  c->HotJoinWith(a, 0, 0);
  EXPECT_EQ(nullptr, c->GetCombo());
  EXPECT_EQ(1, f->GetHotJoinCount());
}

// ---- Marks and outlines ----

TEST_F(GeomLinks, SnapMarkIsACrossThatASecondDrawingErases) {
  AddPoint(1000, 1000);  // canvas (100, 100)
  CTestLine* line = AddLine(500, 500, 490, 495);
  m_engine.m_pSelected = line;
  m_engine.m_drag.m_nHandle = 1;
  uitest::KitCanvas canvas(200, 200, RGB(255, 255, 255));
  // Only while the button is held (or for the pending object).
  EXPECT_FALSE(line->DrawSnapMark(m_engine.m_drag, &canvas.dc));
  EXPECT_TRUE(canvas.AllBack());
  m_engine.m_bButtonDown = TRUE;
  EXPECT_TRUE(line->DrawSnapMark(m_engine.m_drag, &canvas.dc));
  // White combined with yellow by exclusive or is blue (where the arms cross, the two
  // strokes cancel).
  EXPECT_EQ(RGB(0, 0, 255), canvas.At(106, 106));
  EXPECT_EQ(RGB(0, 0, 255), canvas.At(106, 94));
  EXPECT_EQ(RGB(0, 0, 255), canvas.At(94, 106));
  EXPECT_TRUE(canvas.Ink().left >= 91 && canvas.Ink().right <= 110) << Str(canvas.Ink());
  EXPECT_TRUE(line->DrawSnapMark(m_engine.m_drag, &canvas.dc));
  EXPECT_TRUE(canvas.AllBack());
  // Key points without hot joins: a hollow square.
  g_bHotJoin = 0;
  EXPECT_TRUE(line->DrawSnapMark(m_engine.m_drag, &canvas.dc));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(100, 100));
  EXPECT_EQ(RGB(0, 0, 255), canvas.At(94, 100));
  EXPECT_EQ(1, m_engine.m_drag.m_nHandle);
  // Far from any point: nothing.
  line->m_pWorkPoints[1] = POINT{1500, 1500};
  g_bHotJoin = 1;
  EXPECT_FALSE(line->DrawSnapMark(m_engine.m_drag, &canvas.dc));
}

TEST_F(GeomLinks, NoDragOutlineWithTheMouseBackAtThePress) {
  CTestPoint* p = AddPoint(500, 500);
  CTestLine* line = AddLine(500, 500, 1000, 500);
  p->LinkDependent(line);
  m_engine.m_pSelected = p;
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_MOVE;
  m_engine.m_drag.m_ptStart = m_engine.m_drag.m_ptLast = POINT{50, 50};
  uitest::KitCanvas canvas(200, 200, RGB(255, 255, 255));
  p->DrawLinkedDragOutlines(m_engine.m_drag, &canvas.dc);
  EXPECT_TRUE(canvas.AllBack());
  // Moved: the linked line's outline shows where it is being dragged to.
  m_engine.m_drag.m_ptLast = POINT{50, 70};
  p->ApplyDrag(m_engine.m_drag);
  p->DrawLinkedDragOutlines(m_engine.m_drag, &canvas.dc);
  EXPECT_FALSE(canvas.AllBack());
  const CRect ink = canvas.Ink();
  EXPECT_TRUE(ink.top >= 65 && ink.bottom <= 125 && ink.left >= 45 && ink.right <= 155) << Str(ink);
}

}  // namespace

}  // namespace geomlinks_test
