// The triangle's derived lines: each kind's line on small exact cases and on random acute and
// obtuse triangles (the median's truncated midpoint, the altitude perpendicular to the
// opposite side and leaving it for obtuse triangles, the bisector halving the angle, the
// midline parallel to the third side), the vertex taken from where the line is placed, lines
// that follow a dragged vertex and do not move by themselves, and the vertex chunk.
#include <gtest/gtest.h>

#include <memory>

#include "model/objecttypeid.h"
#include "objects/constructions/trianglelines.h"
#include "tests/objects/constructions/triangle_fixture.h"
#include "tests/support/model/object_bytes.h"

namespace trianglelines_test {

namespace {

using trianglefixture::AbsPoint;
using trianglefixture::AngleAt;
using trianglefixture::DistanceFromLine;
using trianglefixture::RandomTriangles;
using trianglefixture::Triple;

class TriangleLinesTest : public trianglefixture::TriangleConstructionTest {};

bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

TEST(TriangleLines, EachKindsLineOnExactCases) {
  CDrawObject_Geometry_Triangle_Angle_Bisector bisector;
  CDrawObject_Geometry_Triangle_Median median;
  CDrawObject_Geometry_Triangle_High altitude;
  CDrawObject_Geometry_Triangle_Mesoposition midline;
  struct Case {
    const char* name;
    const CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line* kind;
    POINT a, b, c;
    POINT start, end;
  };
  const Case cases[] = {
      {"median, halves truncated", &median, {0, 0}, {1001, 0}, {0, 1001}, {0, 0}, {500, 500}},
      {"median, negative halves toward zero", &median, {0, 0}, {-1001, 0}, {0, -3}, {0, 0}, {-500, -1}},
      {"altitude onto a vertical side", &altitude, {100, 700}, {3000, 0}, {3000, 5000}, {100, 700}, {3000, 700}},
      {"altitude onto a horizontal side", &altitude, {100, 700}, {-2000, 3000}, {5000, 3000}, {100, 700}, {100, 3000}},
      {"altitude onto a slanted side", &altitude, {0, 0}, {0, 2000}, {2000, 0}, {0, 0}, {1000, 1000}},
      {"bisector onto a vertical side", &bisector, {0, 0}, {3000, 4000}, {3000, -4000}, {0, 0}, {3000, 0}},
      {"bisector of a right angle", &bisector, {0, 0}, {3000, 0}, {0, 3000}, {0, 0}, {1500, 1500}},
      {"bisector divides BC as AB to AC", &bisector, {0, 0}, {3000, 0}, {0, 6000}, {0, 0}, {2000, 2000}},
      {"bisector with A on B ends at A", &bisector, {500, 500}, {500, 500}, {4000, 900}, {500, 500}, {500, 500}},
      {"bisector with A on C ends at A", &bisector, {500, 500}, {4000, 900}, {500, 500}, {500, 500}, {500, 500}},
      {"bisector on one point ends at A", &bisector, {500, 500}, {500, 500}, {500, 500}, {500, 500}, {500, 500}},
      {"midline, halves truncated", &midline, {1, 1}, {1000, 0}, {0, 3000}, {500, 0}, {0, 1500}},
  };
  for (const Case& c : cases) {
    POINT s{-1, -1}, e{-1, -1};
    ASSERT_TRUE(c.kind->ComputeDerivedLine(c.a.x, c.a.y, c.b.x, c.b.y, c.c.x, c.c.y, &s, &e)) << c.name;
    EXPECT_TRUE(Same(c.start, s)) << c.name << ": start " << s.x << "," << s.y;
    EXPECT_TRUE(Same(c.end, e)) << c.name << ": end " << e.x << "," << e.y;
  }
}

// The properties each kind's line must have on the triangle A, B, C.
void CheckLine(int nType, const POINT& a, const POINT& b, const POINT& c, const POINT& s, const POINT& e) {
  const double bc = Distance(b.x, b.y, c.x, c.y);
  switch (nType) {
    case ObjectTypeId::Geometry_Triangle_Median:
      EXPECT_TRUE(Same(a, s));
      EXPECT_TRUE(Same(MidPoint(b.x, b.y, c.x, c.y), e));
      break;
    case ObjectTypeId::Geometry_Triangle_High: {
      EXPECT_TRUE(Same(a, s));
      EXPECT_LE(DistanceFromLine(e, b, c), 1.5) << "the foot lies on BC";
      // Perpendicular: the direction from A to the foot against BC, within the truncation.
      const double dot = ((double)e.x - a.x) * ((double)c.x - b.x) + ((double)e.y - a.y) * ((double)c.y - b.y);
      EXPECT_LE(std::fabs(dot) / bc, 1.5);
      // The foot leaves the segment BC exactly when an angle at B or C is obtuse.
      const bool bOutside = AngleAt(b, a, c) > trianglefixture::kPi / 2 || AngleAt(c, a, b) > trianglefixture::kPi / 2;
      const double along = (((double)e.x - b.x) * ((double)c.x - b.x) + ((double)e.y - b.y) * ((double)c.y - b.y)) / bc;
      EXPECT_EQ(bOutside, along < -1 || along > bc + 1) << "along " << along << " of " << bc;
      break;
    }
    case ObjectTypeId::Geometry_Triangle_Angle_Bisector: {
      EXPECT_TRUE(Same(a, s));
      EXPECT_LE(DistanceFromLine(e, b, c), 1.5) << "the end lies on BC";
      const double tol = 2.0 / Distance(a.x, a.y, e.x, e.y);
      EXPECT_NEAR(AngleAt(a, b, e), AngleAt(a, e, c), 2 * tol);
      EXPECT_NEAR(AngleAt(a, b, c) / 2, AngleAt(a, b, e), 2 * tol);
      break;
    }
    case ObjectTypeId::Geometry_Triangle_Mesoposition:
      EXPECT_TRUE(Same(MidPoint(a.x, a.y, b.x, b.y), s));
      EXPECT_TRUE(Same(MidPoint(a.x, a.y, c.x, c.y), e));
      // Parallel to BC and half as long.
      EXPECT_LE(std::fabs(((double)e.x - s.x) * ((double)c.y - b.y) - ((double)e.y - s.y) * ((double)c.x - b.x)) / bc,
                1.5);
      EXPECT_NEAR(bc / 2, Distance(s.x, s.y, e.x, e.y), 1.5);
      break;
    default: ADD_FAILURE() << "no kind " << nType;
  }
}

class TriangleLinesOnTriangles : public TriangleLinesTest {
 protected:
  // The four kinds from every vertex of the triangle: the vertex is the one placed at, the
  // lines are right, and dragging vertex B of the first line keeps every line right.
  void CheckTriangle(const Triple& tri) {
    CDrawObject_Basic_Triangle* t = Triangle(tri);
    std::vector<CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line*> lines;
    for (int v = 0; v < 3; ++v) {
      lines.push_back(BuildAtVertex<CDrawObject_Geometry_Triangle_Angle_Bisector>(t, v));
      lines.push_back(BuildAtVertex<CDrawObject_Geometry_Triangle_Median>(t, v));
      lines.push_back(BuildAtVertex<CDrawObject_Geometry_Triangle_High>(t, v));
      lines.push_back(BuildAtVertex<CDrawObject_Geometry_Triangle_Mesoposition>(t, v));
    }
    auto checkAll = [&](const char* when) {
      SCOPED_TRACE(when);
      for (size_t i = 0; i < lines.size(); ++i) {
        const int v = (int)i / 4;
        EXPECT_EQ(v, lines[i]->m_nVertex);
        CheckLine(lines[i]->GetObjectType(), AbsPoint(t, v), AbsPoint(t, (v + 1) % 3), AbsPoint(t, (v + 2) % 3),
                  AbsPoint(lines[i], 0), AbsPoint(lines[i], 1));
      }
    };
    checkAll("placed");
    Drag(t, 1, 730, -410);
    checkAll("after vertex B was dragged");
  }
};

TEST_F(TriangleLinesOnTriangles, AcuteTriangles) {
  for (const Triple& tri : RandomTriangles(false, 40, 7)) CheckTriangle(tri);
}

TEST_F(TriangleLinesOnTriangles, ObtuseTriangles) {
  for (const Triple& tri : RandomTriangles(true, 40, 8)) CheckTriangle(tri);
}

TEST_F(TriangleLinesTest, ADerivedLineDraggedByItselfStays) {
  CDrawObject_Basic_Triangle* t = Triangle(Triple{{{20000, 20000}, {26000, 21000}, {22000, 16000}}});
  auto* m = BuildAtVertex<CDrawObject_Geometry_Triangle_Median>(t, 2);
  const POINT s = AbsPoint(m, 0), e = AbsPoint(m, 1);
  ASSERT_TRUE(Same(POINT{22000, 16000}, s));
  EXPECT_EQ(0, m->GetHandlePoints(nullptr));
  for (int nHandle : {(int)DRAG_HANDLE_MOVE, 0, 1}) {
    Drag(m, nHandle, 500, 700);
    EXPECT_TRUE(Same(s, AbsPoint(m, 0))) << nHandle;
    EXPECT_TRUE(Same(e, AbsPoint(m, 1))) << nHandle;
  }
}

TEST_F(TriangleLinesTest, TheVertexIsSavedAfterTheLinesChunks) {
  CDrawObject_Basic_Triangle* t = Triangle(Triple{{{20000, 20000}, {26000, 21000}, {22000, 16000}}});
  auto* h = BuildAtVertex<CDrawObject_Geometry_Triangle_High>(t, 2);
  const std::vector<WORD> tags = testsupport::PropertyTags(*h);
  ASSERT_GE(tags.size(), 2u);
  EXPECT_EQ(LINE_CHUNK_ARROWS, tags[tags.size() - 2]);
  EXPECT_EQ(TRIANGLE_LINE_CHUNK_VERTEX, tags.back());
  std::unique_ptr<CDrawObject_Geometry_Triangle_High> back = testsupport::Reloaded(*h);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(2, back->m_nVertex);
}

}  // namespace

}  // namespace trianglelines_test
