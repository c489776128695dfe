// Copies bound to their source: congruent and similar copies of quadrilaterals and triangles
// (where they stand, following the source's drags and moves, a similar copy resized by its
// corner, a source of no width), and mirror images of points, lines and polygons in a line,
// checked as reflections over random inputs and after the axis is dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "model/geomath.h"
#include "model/geomcombo.h"
#include "objects/constructions/congruencepolygon.h"
#include "objects/constructions/symmetry.h"
#include "objects/shapes/constructiontable.h"
#include "objects/shapes/line.h"
#include "objects/shapes/parallelogram.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rect.h"
#include "objects/shapes/triangle.h"
#include "tests/support/objects/constructions/construction_testbed.h"

namespace copies_test {

namespace {

class CopiesTest : public geomtest::ConstructionTestBed {
 protected:
  // Sets the object's points to the absolute points, its rectangle their bounding box.
  template <class T>
  T* Shape(T* p, const std::vector<POINT>& pts) {
    Own(p);
    if ((int)p->GetPointCount() != (int)pts.size()) p->SetPointCount((int)pts.size());
    LONG l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (const POINT& q : pts) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      r = std::max(r, q.x);
      b = std::max(b, q.y);
    }
    for (size_t i = 0; i < pts.size(); ++i) p->m_pPoints[i] = POINT{pts[i].x - l, pts[i].y - t};
    p->m_nWidth = r - l;
    p->m_nHeight = b - t;
    return m_engine.Place(p, l, t);
  }
  CDrawObject_Basic_Point* Point(POINT c) {
    auto* p = Own(new CDrawObject_Basic_Point);
    return m_engine.Place(p, c.x - p->m_pPoints[0].x, c.y - p->m_pPoints[0].y);
  }
  template <class T>
  T* Build(std::vector<CGeometryObject*> parents) {
    return ConstructionTestBed::Build<T>(parents, 0, 0);
  }
  // The reflection of p in the line through a and b, exactly.
  static DPOINT Reflected(POINT p, POINT a, POINT b) {
    DPOINT f;
    FootOfPerpendicularD(&f, p.x, p.y, a.x, a.y, b.x, b.y);
    return DPOINT{2 * f.x - p.x, 2 * f.y - p.y};
  }
};

// ---- Congruent and similar copies ----

TEST_F(CopiesTest, CopiesOfARectangleStandBelowRightOfIt) {
  auto* r = m_engine.Place(Own(new CDrawObject_Basic_Rect), 0, 0);  // 4000 x 2000 at (0, 0)
  auto* c = Build<CDrawObject_Geometry_Congruence_Polygon>({r});
  auto* s = Build<CDrawObject_Geometry_Similitude_Polygon>({r});
  CRect rc;
  EXPECT_EQ(CRect(5000, 3000, 9000, 5000), c->GetRect(rc));
  EXPECT_EQ(CRect(5000, 3000, 7666, 4333), s->GetRect(rc));
  EXPECT_EQ(4, c->GetPointCount());
  EXPECT_EQ(4, c->GetOutlinePointCount());
  EXPECT_TRUE(c->CanMove());
  EXPECT_FALSE(c->CanRotate());
  EXPECT_EQ(0, c->GetHandlePoints(nullptr));
  EXPECT_EQ(4, s->GetHandlePoints(nullptr));
  // The copies take the default pen of new objects, not the source's.
  EXPECT_EQ(g_DefaultObjectPen.m_crColor, c->m_LineStyle.m_crColor);
}

TEST_F(CopiesTest, CopiesOfATriangleFollowItsVertexDragsAndMoves) {
  auto* t = Shape(new CDrawObject_Basic_Triangle, {{3000, 1000}, {1000, 5000}, {7000, 4000}});
  auto* c = Build<CDrawObject_Geometry_Congruence_Triangle>({t});
  auto* s = Build<CDrawObject_Geometry_Similitude_Triangle>({t});
  const POINT c0 = At(c, 0);
  EXPECT_EQ(2000 + 7000 + 1000, c0.x);  // s[0].x + source right + 10 mm
  EXPECT_EQ(0 + 5000 + 1000, c0.y);
  auto offsets = [&] {
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(At(c, i).x - At(t, i).x, At(c, 0).x - At(t, 0).x) << i;
      EXPECT_EQ(At(c, i).y - At(t, i).y, At(c, 0).y - At(t, 0).y) << i;
    }
  };
  offsets();
  const POINT before = At(c, 2);
  Drag(t, 2, 600, -900);
  offsets();
  EXPECT_EQ(before.x + 600, At(c, 2).x);
  EXPECT_EQ(before.y - 900, At(c, 2).y);
  // The similar copy takes the new shape at its ratios: its sides stay two thirds long.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const double a = std::hypot(At(t, i).x - At(t, j).x, At(t, i).y - At(t, j).y);
    const double b = std::hypot(At(s, i).x - At(s, j).x, At(s, i).y - At(s, j).y);
    EXPECT_NEAR(a * 2 / 3, b, 60.0) << i;
  }
  // The source's figure moved as a whole: the copies move along, at their offsets.
  const POINT tBefore = At(t, 0), cBefore = At(c, 0), sBefore = At(s, 0);
  Drag(t->GetComboObject(), DRAG_HANDLE_MOVE, -1500, 800);
  EXPECT_EQ(tBefore.x - 1500, At(t, 0).x);
  EXPECT_EQ(cBefore.x - 1500, At(c, 0).x);
  EXPECT_EQ(sBefore.y + 800, At(s, 0).y);
  offsets();
}

TEST_F(CopiesTest, ASimilarCopyResizedByACornerKeepsItsProportions) {
  auto* r = m_engine.Place(Own(new CDrawObject_Basic_Rect), 0, 0);
  auto* s = Build<CDrawObject_Geometry_Similitude_Polygon>({r});
  struct Case {
    int h, dx, dy;
  };
  for (const Case& k : {Case{2, 900, 100}, Case{0, 300, 400}, Case{1, -500, 200}, Case{3, 250, -30}}) {
    SCOPED_TRACE(k.h);
    CRect before;
    s->GetRect(before);
    Drag(s, k.h, k.dx, k.dy);
    CRect rc;
    s->GetRect(rc);
    EXPECT_NEAR((double)before.Width() / before.Height(), (double)rc.Width() / rc.Height(), 0.01);
    EXPECT_NE(before.Width(), rc.Width());
    // The corner opposite the dragged one stays.
    const POINT fixed[4] = {{before.right, before.bottom},
                            {before.left, before.bottom},
                            {before.left, before.top},
                            {before.right, before.top}};
    const POINT now[4] = {{rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}, {rc.right, rc.top}};
    EXPECT_NEAR(fixed[k.h].x, now[k.h].x, 1);
    EXPECT_NEAR(fixed[k.h].y, now[k.h].y, 1);
  }
}

TEST_F(CopiesTest, ASimilarCopyOfASourceOfNoWidthStaysAsItIs) {
  // A triangle flat on a vertical line: no width to take a ratio from.
  auto* t = Shape(new CDrawObject_Basic_Triangle, {{2000, 1000}, {2000, 3000}, {2000, 5000}});
  auto* s = Build<CDrawObject_Geometry_Similitude_Triangle>({t});
  CRect before;
  s->GetRect(before);
  Drag(t, 2, 700, 300);
  CRect rc;
  EXPECT_EQ(before, s->GetRect(rc));
  for (int i = 0; i < 3; ++i) EXPECT_LT(std::abs(s->m_pPoints[i].y), 100000) << i;
}

TEST_F(CopiesTest, TheSlantedShapesAreNotOfferedForCopies) {
  auto* biasRect = m_engine.Place(Own(new CDrawObject_Basic_BiasRect), 0, 0);
  auto* biasParallelogram = m_engine.Place(Own(new CDrawObject_Basic_BiasParallelogram), 0, 0);
  auto* rect = m_engine.Place(Own(new CDrawObject_Basic_Rect), 0, 0);
  signed char nMode = 0;
  for (LONG nType : {605L, 606L}) {
    EXPECT_EQ(0, CheckConstructionSelection(nType, biasRect, &nMode)) << nType;
    EXPECT_EQ(0, CheckConstructionSelection(nType, biasParallelogram, &nMode)) << nType;
    EXPECT_NE(0, CheckConstructionSelection(nType, rect, &nMode)) << nType;
  }
}

// ---- Mirror images ----

TEST_F(CopiesTest, APointMirroredInTheXAxis) {
  auto* axis = Shape(new CDrawObject_Basic_Line, {{0, 0}, {10000, 0}});
  auto* p = Point(POINT{1000, 500});
  p->m_nKind = POINT_KIND_DIAMOND;
  auto* m = Build<CDrawObject_Geometry_Symmetry_Line_Point>({p, axis});
  EXPECT_EQ(1000, At(m, 0).x);
  EXPECT_EQ(-500, At(m, 0).y);
  EXPECT_EQ(POINT_KIND_DIAMOND, m->m_nKind);
  EXPECT_EQ(p->m_nWidth, m->m_nWidth);
  EXPECT_FALSE(m->CanMove());
}

TEST_F(CopiesTest, MirrorImagesAreReflectionsInTheAxisAndFollowIt) {
  std::mt19937 rng(6101);
  std::uniform_int_distribution<int> pos(2000, 40000), off(-3000, 3000);
  auto rp = [&] { return POINT{pos(rng), pos(rng)}; };
  for (int k = 0; k < 40; ++k) {
    SCOPED_TRACE(k);
    POINT a = rp(), b = rp();
    if (a.x == b.x && a.y == b.y) b.x += 500;
    auto* axis = Shape(new CDrawObject_Basic_Line, {a, b});
    auto* p = Point(rp());
    auto* l = Shape(new CDrawObject_Basic_Line, {rp(), rp()});
    std::vector<POINT> poly;
    for (int i = 0; i < 3 + k % 5; ++i) poly.push_back(rp());
    auto* g = Shape(new CDrawObject_Basic_Polygon, poly);
    auto* mp = Build<CDrawObject_Geometry_Symmetry_Line_Point>({p, axis});
    auto* ml = Build<CDrawObject_Geometry_Symmetry_Line_Line>({l, axis});
    auto* mg = Build<CDrawObject_Geometry_Symmetry_Line_Polygon>({g, axis});
    auto reflected = [&](const CGeometryObject* src, const CGeometryObject* img, int n) {
      const POINT a0 = At(axis, 0), a1 = At(axis, 1);
      for (int i = 0; i < n; ++i) {
        const DPOINT e = Reflected(At(src, i), a0, a1);
        EXPECT_NEAR(e.x, At(img, i).x, 2.5) << i;
        EXPECT_NEAR(e.y, At(img, i).y, 2.5) << i;
      }
    };
    reflected(p, mp, 1);
    reflected(l, ml, 2);
    reflected(g, mg, (int)poly.size());
    EXPECT_EQ((int)poly.size(), mg->GetOutlinePointCount());
    // The axis turned by an end, the point and a vertex dragged: reflections again.
    Drag(axis, 1, off(rng), off(rng));
    Drag(p, 0, off(rng), off(rng));
    Drag(g, 1, off(rng), off(rng));
    reflected(p, mp, 1);
    reflected(l, ml, 2);
    reflected(g, mg, (int)poly.size());
    // Dragged itself, a mirror image stays.
    const POINT before = At(mg, 0);
    Drag(mg, 0, 400, 400);
    EXPECT_EQ(before.x, At(mg, 0).x);
    EXPECT_EQ(before.y, At(mg, 0).y);
  }
}

}  // namespace

}  // namespace copies_test
