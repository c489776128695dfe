// The hot point, the pick point and the pick line on a triangle: picking within 4 pixels and
// no farther, ties, equal picks, following the parent's moves and resizes (a pick line at
// least 1.5 mm long), the stored chunks, and what each draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "objects/shapes/hotpoint.h"
#include "objects/shapes/pickline.h"
#include "objects/shapes/pickpoint.h"
#include "objects/shapes/triangle.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace picks_test {

namespace {

using geomtest::CGeomTestEngine;

// Canvas pixels per 0.01 mm at 96 dots per inch and 100 %.
constexpr double k96Dpi = 96.0 / 2540.0;
// A scale at which 4 pixels are exactly 128 hundredths of a millimetre, in binary too.
constexpr double kExactScale = 1.0 / 32.0;

// Shared ground for the tests: one engine that the shapes are placed on and one list that owns
// each shape. A pick is linked to its parent as a dependent, so dragging the parent through
// DragSelected is enough to move the pick as well. Positions are in hundredths of a millimetre on
// the document, while the Draw tests pass their points in canvas pixels.
class PicksTest : public ::testing::Test {
 protected:
  // A triangle with the vertices a, b, c (document points), in front of the text.
  CDrawObject_Basic_Triangle* Triangle(POINT a, POINT b, POINT c) {
    auto* t = Own(new CDrawObject_Basic_Triangle);
    // The frame's corner is the smallest x and the smallest y, and the points are stored relative
    // to it. For kA, kB, kC the frame is at (20000, 17000), 4000 by 3000, and A is stored as (0,
    // 3000).
    const LONG l = std::min({a.x, b.x, c.x}), tp = std::min({a.y, b.y, c.y});
    t->m_nWidth = std::max({a.x, b.x, c.x}) - l;
    t->m_nHeight = std::max({a.y, b.y, c.y}) - tp;
    t->m_pPoints[0] = POINT{a.x - l, a.y - tp};
    t->m_pPoints[1] = POINT{b.x - l, b.y - tp};
    t->m_pPoints[2] = POINT{c.x - l, c.y - tp};
    return m_engine.Place(t, l, tp);
  }
  // A pick object of the class with its top-left at (x, y), on the parent, recomputed.
  template <class T>
  T* Pick(CGeometryObject* pParent, int x, int y) {
    // The order matters: the pick needs its position and its parent before Recompute can look for
    // a vertex or edge near (x, y). When one is found the pick moves onto it, so (x, y) is only
    // where the search starts.
    T* p = Own(new T);
    m_engine.Place(p, x, y);
    pParent->LinkDependent(p);
    p->Recompute();
    p->MakeAbsolutePoints();
    return p;
  }
  // Takes ownership and hands the same pointer back with its type kept. The caller must not delete
  // it.
  template <class T>
  T* Own(T* p) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    m_objects.emplace_back(p);
    return p;
  }
  // Drags handle nHandle of the selected object by (dx, dy) and commits, as the engine does.
  void DragSelected(CGeometryObject* pObject, int nHandle, int dx, int dy) {
    m_engine.m_pSelected = pObject;
    m_engine.m_drag.m_nHandle = nHandle;
    pObject->MakeAbsolutePoints();
    // The dependents' working points are brought up to date as well, so that they start the drag
    // from the same state as the parent.
    for (int i = 0; i < pObject->GetDependentCount(); ++i) pObject->GetDependent(i)->MakeAbsolutePoints();
    pObject->DragBy(m_engine.m_drag, dx, dy);
    pObject->CommitDrag(m_engine.m_drag);
  }
  // Document position of stored point i, which is the frame's top-left plus the frame-relative
  // point. It reads the stored points, so a drag shows here only once it has been committed.
  static POINT At(const CGeometryObject* p, int i) {
    CRect rc;
    p->GetRect(rc);
    return POINT{rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y};
  }

  CGeomTestEngine m_engine{k96Dpi};
  // Declared after m_engine and therefore destroyed before it, so the engine still exists while
  // the shapes are deleted.
  std::vector<std::unique_ptr<CGeometryObject>> m_objects;
};

bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The vertices A (20000, 20000), B (24000, 20000) and C (22000, 17000).
constexpr POINT kA{20000, 20000}, kB{24000, 20000}, kC{22000, 17000};

TEST_F(PicksTest, APickPointTakesTheVertexWithinFourPixelsAndNoFarther) {
  struct Case {
    const char* name;
    double dScale;
    int dx, dy;
    int nVertex;
  };
  // At 96 dpi 4 pixels are 105.83 units, so the whole units 105 and 106 lie on either side of the
  // limit. The limit itself still picks, which needs a scale without rounding: 128 / 32 is 4
  // exactly and 129 / 32 is 4.03.
  for (const Case& c : {Case{"96 dpi, 3.97 pixels right of A", k96Dpi, 105, 0, 0},
                        Case{"96 dpi, 4.01 pixels right of A", k96Dpi, 106, 0, -1},
                        Case{"96 dpi, 3.97 pixels above C", k96Dpi, 0, -105, 2},
                        Case{"exactly 4 pixels left of B", kExactScale, -128, 0, 1},
                        Case{"exactly 4 pixels below C", kExactScale, 0, 128, 2},
                        Case{"4.03 pixels left of B", kExactScale, -129, 0, -1}}) {
    SCOPED_TRACE(c.name);
    // Set before the pick is made, because the search turns its pixel limit into a document
    // distance with the scale of that moment.
    m_engine.m_dScale = c.dScale;
    CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);
    const POINT v = At(t, c.nVertex >= 0 ? c.nVertex : 0);
    const POINT from = c.nVertex == 1 ? kB : c.nVertex == 2 ? kC : kA;
    auto* p = Pick<CDrawObject_Geometry_Pick_Point>(t, from.x + c.dx, from.y + c.dy);
    EXPECT_EQ(c.nVertex, p->m_nVertex);
    // A pick is pending exactly when it has no vertex, that is when m_nVertex is -1.
    EXPECT_EQ(c.nVertex < 0, p->IsPickPending() != FALSE);
    if (c.nVertex >= 0) {
      EXPECT_TRUE(Same(v, At(p, 0))) << "the pick's centre on the vertex";
    }
  }
}

TEST_F(PicksTest, APickPointOnATieTakesTheLowerIndex) {
  // A and B 100 apart: halfway between them both are 50 away.
  CDrawObject_Basic_Triangle* t = Triangle(POINT{20000, 20000}, POINT{20100, 20000}, POINT{20050, 22000});
  EXPECT_EQ(0, Pick<CDrawObject_Geometry_Pick_Point>(t, 20050, 20000)->m_nVertex);
  // One unit further on, A is 51 away and B 49. Both are within 4 pixels, so the nearer vertex
  // wins over the lower index.
  EXPECT_EQ(1, Pick<CDrawObject_Geometry_Pick_Point>(t, 20051, 20000)->m_nVertex);
  // Without outline points there is nothing to pick.
  auto* plain = Own(new geomtest::CTestLine(1000, 0));
  m_engine.Place(plain, 30000, 30000);
  EXPECT_TRUE(Pick<CDrawObject_Geometry_Pick_Point>(plain, 30000, 30000)->IsPickPending());
}

TEST_F(PicksTest, APickLineTakesTheEdgeWithinFourPixelsOfItsLine) {
  CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);
  struct Case {
    const char* name;
    POINT at;
    int nFirst, nSecond;
  };
  // The x of 22000 is the middle of AB, 2000 from either end, so the distance to the line decides
  // here and not the distance to a vertex.
  for (const Case& c :
       {Case{"on AB", POINT{22000, 20000}, 0, 1}, Case{"3.97 pixels below AB", POINT{22000, 20105}, 0, 1},
        Case{"4.01 pixels below AB", POINT{22000, 20106}, -1, -1}}) {
    SCOPED_TRACE(c.name);
    auto* p = Pick<CDrawObject_Geometry_Pick_Line>(t, c.at.x, c.at.y);
    // -2 is neither a vertex index nor the -1 of a pending pick, so a call that left the variables
    // untouched would fail the checks.
    int a = -2, b = -2;
    p->GetPickedEdge(a, b);
    EXPECT_EQ(c.nFirst, a);
    EXPECT_EQ(c.nSecond, b);
    if (a < 0) continue;
    // The pick line spans the whole edge from its first vertex to its second, wherever along the
    // edge it was placed.
    EXPECT_TRUE(Same(kA, At(p, 0)));
    EXPECT_TRUE(Same(kB, At(p, 1)));
  }
}

TEST_F(PicksTest, EqualPicksAreTheSameVertexOrEdgeOfTheSameParent) {
  CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);
  CDrawObject_Basic_Triangle* other = Triangle(POINT{40000, 20000}, POINT{44000, 20000}, POINT{42000, 17000});
  auto* onA = Pick<CDrawObject_Geometry_Pick_Point>(t, kA.x, kA.y);
  auto* onAAgain = Pick<CDrawObject_Geometry_Pick_Point>(t, kA.x + 30, kA.y);
  auto* onB = Pick<CDrawObject_Geometry_Pick_Point>(t, kB.x, kB.y);
  auto* onOtherA = Pick<CDrawObject_Geometry_Pick_Point>(other, 40000, 20000);
  auto* ab = Pick<CDrawObject_Geometry_Pick_Line>(t, 22000, 20000);
  auto* ba = Pick<CDrawObject_Geometry_Pick_Line>(t, 22000, 20000);
  // Names the same edge from B to A. The swap comes after the pick, since the pick itself stores
  // the lower index first for this edge.
  std::swap(ba->m_nFirst, ba->m_nSecond);
  // (23000, 18500) is the midpoint of B and C, so it lies on that edge.
  auto* bc = Pick<CDrawObject_Geometry_Pick_Line>(t, 23000, 18500);
  struct Case {
    const char* name;
    const CGeometryObject* a;
    const CGeometryObject* b;
    bool bSame;
  };
  for (const Case& c :
       {Case{"one vertex picked twice", onA, onAAgain, true}, Case{"two vertices", onA, onB, false},
        Case{"the same vertex of another triangle", onA, onOtherA, false}, Case{"a point and a line", onA, ab, false},
        Case{"an edge named either way", ab, ba, true}, Case{"two edges", ab, bc, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.bSame, c.a->IsSamePick(c.b) != FALSE);
    // Asked the other way round too, because the comparison must not depend on which of the two is
    // asked.
    EXPECT_EQ(c.bSame, c.b->IsSamePick(c.a) != FALSE);
  }
  // The area finds the pick made first for the one made again.
  m_engine.m_arrFrontObjects.Add(onA);
  m_engine.m_arrFrontObjects.Add(onB);
  m_engine.m_arrFrontObjects.Add(onAAgain);
  // onAAgain is in the list itself, yet the earlier equal pick must be returned and not the object
  // that was passed in.
  EXPECT_EQ(onA, m_engine.FindMatchingFloatingObject(onAAgain));
  // The entries belong to m_objects, so the engine's list is emptied before they are destroyed.
  m_engine.m_arrFrontObjects.RemoveAll();
}

TEST_F(PicksTest, PicksFollowTheirVertexAndEdgeWhenTheParentChanges) {
  CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);
  auto* onC = Pick<CDrawObject_Geometry_Pick_Point>(t, kC.x, kC.y);
  auto* ab = Pick<CDrawObject_Geometry_Pick_Line>(t, 22000, 20000);
  DragSelected(t, 2, 300, -200);  // C
  EXPECT_TRUE(Same(POINT{22300, 16800}, At(onC, 0)));
  DragSelected(t, 1, 1000, 500);  // B
  EXPECT_TRUE(Same(kA, At(ab, 0)));
  EXPECT_TRUE(Same(POINT{25000, 20500}, At(ab, 1)));
  // The expected points add up all three drags: C went to (22300, 16800) first and is now shifted
  // by (-2000, 100).
  DragSelected(t, DRAG_HANDLE_MOVE, -2000, 100);
  EXPECT_TRUE(Same(POINT{20300, 16900}, At(onC, 0)));
  EXPECT_TRUE(Same(POINT{18000, 20100}, At(ab, 0)));
  EXPECT_TRUE(Same(POINT{23000, 20600}, At(ab, 1)));
}

TEST_F(PicksTest, APickLineOnAShortEdgeIsOneAndAHalfMillimetresLong) {
  // AB is 50 long.
  CDrawObject_Basic_Triangle* t = Triangle(POINT{20000, 20000}, POINT{20050, 20000}, POINT{20025, 22000});
  auto* ab = Pick<CDrawObject_Geometry_Pick_Line>(t, 20025, 20000);
  ASSERT_FALSE(ab->IsPickPending());
  struct Case {
    const char* name;
    int dx, dy;  // B dragged by
    POINT end;
  };
  // Each case drags B from where the case before left it.
  for (const Case& c : {Case{"50 long, to the right", 30, 0, POINT{20150, 20000}},
                        Case{"80 long, upwards", -80, -80, POINT{20000, 19850}},
                        Case{"no length: straight down", 0, 80, POINT{20000, 20150}},
                        Case{"200 long: the edge itself", 200, 0, POINT{20200, 20000}}}) {
    SCOPED_TRACE(c.name);
    DragSelected(t, 1, c.dx, c.dy);
    // Only the second end is pushed out; the first stays on its vertex.
    EXPECT_TRUE(Same(POINT{20000, 20000}, At(ab, 0)));
    const POINT end = At(ab, 1);
    EXPECT_EQ(c.end.x, end.x);
    EXPECT_EQ(c.end.y, end.y);
  }
}

TEST_F(PicksTest, AHotPointKeepsItsOffsetFromTheCentreOfItsShape) {
  CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);  // frame centre (22000, 18500)
  auto* hot = Own(new CDrawObject_Geometry_Hot_Point);
  m_engine.Place(hot, 22450, 18750);  // centre (22500, 18800)
  t->LinkDependent(hot);
  // Reads the frame anew on each call, so the same expression serves before and after a drag.
  auto offset = [&] {
    CRect rc;
    t->GetRect(rc);
    const POINT c = At(hot, 0);
    return POINT{c.x - (rc.left + rc.right) / 2, c.y - (rc.top + rc.bottom) / 2};
  };
  ASSERT_TRUE(Same(POINT{500, 300}, offset()));
  struct Case {
    const char* name;
    int nHandle, dx, dy;
  };
  // The cases build on each other. The last one makes the frame 5001 high, from 14432 to 19433, so
  // its centre falls on a half unit: 33865 / 2 is cut to 16932, and the hot point must round the
  // same way to stay 300 below.
  for (const Case& c : {Case{"moved", DRAG_HANDLE_MOVE, 1234, -567}, Case{"B dragged out", 1, 3000, 0},
                        Case{"C dragged up", 2, 0, -2001}}) {
    SCOPED_TRACE(c.name);
    DragSelected(t, c.nHandle, c.dx, c.dy);
    EXPECT_TRUE(Same(POINT{500, 300}, offset())) << offset().x << ", " << offset().y;
  }
  // Dragged itself, it moves as a point.
  DragSelected(hot, 0, 100, 100);
  EXPECT_TRUE(Same(POINT{600, 400}, offset()));
}

TEST_F(PicksTest, PicksStoreTheirIndexesInTheirOwnChunks) {
  CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);
  auto* onB = Pick<CDrawObject_Geometry_Pick_Point>(t, kB.x, kB.y);
  auto* bc = Pick<CDrawObject_Geometry_Pick_Line>(t, 23000, 18500);
  ASSERT_EQ(1, onB->m_nVertex);
  std::vector<WORD> tags = testsupport::PropertyTags(*onB);
  ASSERT_FALSE(tags.empty());
  EXPECT_EQ(PICK_POINT_CHUNK, tags.back());
  // The pick replaces the plain point's kind chunk with its own.
  EXPECT_EQ(tags.end(), std::find(tags.begin(), tags.end(), (WORD)POINT_CHUNK_KIND));
  EXPECT_EQ(1, testsupport::Reloaded(*onB)->m_nVertex);

  // A pick line with the default arrows keeps its indexes alone; with arrows, those too.
  tags = testsupport::PropertyTags(*bc);
  ASSERT_FALSE(tags.empty());
  EXPECT_EQ(PICK_LINE_CHUNK, tags.back());
  EXPECT_EQ(tags.end(), std::find(tags.begin(), tags.end(), (WORD)LINE_CHUNK_ARROWS));
  // One value off the default is enough to have the arrow chunk written, and it goes before the
  // pick's own chunk.
  bc->m_Arrows.m_nEndShape = ARROW_TRIANGLE;
  tags = testsupport::PropertyTags(*bc);
  ASSERT_GE(tags.size(), 2u);
  EXPECT_EQ(LINE_CHUNK_ARROWS, tags[tags.size() - 2]);
  EXPECT_EQ(PICK_LINE_CHUNK, tags.back());
  std::unique_ptr<CDrawObject_Geometry_Pick_Line> back = testsupport::Reloaded(*bc);
  ASSERT_NE(back, nullptr);
  int a = -2, b = -2;
  back->GetPickedEdge(a, b);
  EXPECT_EQ(bc->m_nFirst, a);
  EXPECT_EQ(bc->m_nSecond, b);
  EXPECT_TRUE(back->m_Arrows.IsEqual(bc->m_Arrows));
  EXPECT_EQ(LINE_DASH_NONE, CDrawObject_Geometry_Pick_Line().m_LineStyle.m_nDash) << "no line by default";
}

TEST_F(PicksTest, TheMarksDrawOnlyWhereTheyBelong) {
  CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);
  auto* hot = Own(new CDrawObject_Geometry_Hot_Point);
  m_engine.Place(hot, 22000, 18000);
  t->LinkDependent(hot);
  auto* onA = Pick<CDrawObject_Geometry_Pick_Point>(t, kA.x, kA.y);
  const POINT at[2] = {{100, 100}, {102, 100}};
  gditest::RecordingGraphics g;
  // The hot point: an X 4 pixels to each side (its half width, 2 pixels, is less).
  hot->Draw(&g, at);
  // Each arm starts 4 pixels before the centre and ends at 105, one pixel past the matching 104.
  EXPECT_TRUE(g.HasSegment(POINT{96, 96}, POINT{105, 105})) << g.Describe();
  EXPECT_TRUE(g.HasSegment(POINT{105, 96}, POINT{96, 105})) << g.Describe();
  EXPECT_EQ(2u, g.Paths().size());
  g.Clear();
  m_engine.m_bPageLocal = TRUE;  // printing
  hot->Draw(&g, at);
  m_engine.m_bPageLocal = FALSE;
  EXPECT_TRUE(g.Paths().empty()) << g.Describe();
  // The pick point: a 2 mm square, only while selected.
  onA->Draw(&g, at);
  EXPECT_TRUE(g.Paths().empty()) << g.Describe();
  m_engine.m_pSelected = onA;
  onA->Draw(&g, at);
  ASSERT_EQ(1u, g.Paths().size()) << g.Describe();
  // 200 units at 96 dpi are 7.56 pixels; half of that, 3.78, rounds to 4 on each side of (100,
  // 100).
  const std::vector<POINT> square = {{96, 96}, {104, 96}, {104, 104}, {96, 104}};
  EXPECT_TRUE(g.Paths()[0].bStroke);
  EXPECT_TRUE(g.Paths()[0].bClosed);
  // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
  ASSERT_EQ(square.size(), g.Paths()[0].points.size()) << g.Describe();
  for (size_t i = 0; i < square.size(); ++i) EXPECT_TRUE(Same(square[i], g.Paths()[0].points[i])) << g.Describe();
  m_engine.m_pSelected = nullptr;
}

// Whether a stroke runs from a to b (either way), alone or as an edge of a polygon.
bool EdgeStroked(const gditest::RecordingGraphics& g, POINT a, POINT b) {
  for (const gditest::DrawnPath& p : g.Strokes()) {
    const size_t n = p.points.size();
    for (size_t i = 0; i < n; ++i) {
      // An open path has no edge from its last point back to its first; a closed one gets it
      // through the modulo below.
      if (i + 1 == n && !p.bClosed) break;
      const POINT u = p.points[i], v = p.points[(i + 1) % n];
      if ((Same(u, a) && Same(v, b)) || (Same(u, b) && Same(v, a))) return true;
    }
  }
  return false;
}

TEST_F(PicksTest, APickLineWithAPenTakesOverItsEdgeUnlessTheTriangleIsSelected) {
  CDrawObject_Basic_Triangle* t = Triangle(kA, kB, kC);
  auto* ab = Pick<CDrawObject_Geometry_Pick_Line>(t, 22000, 20000);
  ASSERT_FALSE(ab->IsPickPending());
  const POINT tri[3] = {{10, 100}, {90, 100}, {50, 40}};
  const POINT line[2] = {{10, 100}, {90, 100}};
  struct Case {
    const char* name;
    bool bPen;
    CDrawObject* pSelected;
    bool bTriangleStrokesAB, bLineDrawn;
  };
  // In each case exactly one of the two strokes AB, so the edge is neither drawn twice nor lost.
  for (const Case& c :
       {Case{"a pick line without a pen", false, nullptr, true, false},
        Case{"a pick line with a pen", true, nullptr, false, true}, Case{"the triangle selected", true, t, true, false},
        Case{"the pick line selected", true, ab, false, true}}) {
    SCOPED_TRACE(c.name);
    // The dash style decides whether there is a pen at all; the colour set next has no effect
    // without one.
    ab->m_LineStyle.m_nDash = c.bPen ? LINE_DASH_SOLID : LINE_DASH_NONE;
    ab->m_LineStyle.m_crColor = 0xFFFF0000;
    m_engine.m_pSelected = c.pSelected;
    gditest::RecordingGraphics g;
    t->Draw(&g, tri);
    EXPECT_EQ(c.bTriangleStrokesAB, EdgeStroked(g, tri[0], tri[1])) << g.Describe();
    EXPECT_TRUE(EdgeStroked(g, tri[1], tri[2])) << g.Describe();
    // Cleared so that the segment looked for next can only come from the pick line.
    g.Clear();
    ab->Draw(&g, line);
    EXPECT_EQ(c.bLineDrawn, g.HasSegment(line[0], line[1])) << g.Describe();
  }
  m_engine.m_pSelected = nullptr;
}

}  // namespace

}  // namespace picks_test
