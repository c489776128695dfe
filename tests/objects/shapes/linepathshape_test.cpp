// The T, L, U and cross shapes and the rounded rectangles: what the type table makes, their
// outlines for a new frame and after a corner drag, the inner-corner, side and radius handles,
// the vertices and edges they offer to picking, their paths, and save -> load -> save.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/shapes/linepathshape.h"
#include "objects/shapes/roundrect.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/seedcorpus.h"

namespace linepathshape_test {

namespace {

using Bytes = std::vector<BYTE>;
using Points = std::vector<POINT>;

// Save leaves the file position behind the last byte written, so the file is rewound before it is
// read back. An empty body skips the read and comes back as an empty vector.
Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// The caller owns the shape. A type number that gives no CGeometryObject yields a null pointer,
// and only TheTypeTableCreatesEveryShape checks for that; the other tests use the result directly.
std::unique_ptr<CGeometryObject> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  CGeometryObject* g = dynamic_cast<CGeometryObject*>(p);
  // After a failed cast nothing else holds the object, so it is deleted here; if p is null as
  // well, the delete does nothing.
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<CGeometryObject>(g);
}

// MoveHandle gets a fresh drag state with only the handle number set and changes m_pWorkPoints.
// These must be filled first, through StartDrag, MakeAbsolutePoints or the engine's Place, and
// results are read from them and not from m_pPoints.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// The points are copied as they stand, so after a drag the work points are still measured from the
// new shape's top left corner at (0, 0), as the expected values in the tables are.
void StartDrag(CGeometryObject& o) {
  for (int i = 0; i < o.GetPointCount(); ++i) o.m_pWorkPoints[i] = o.m_pPoints[i];
}

// The point array is a parameter so that the same call gives the outline of the stored points or
// of the work points during a drag. The buffer has room for the largest outline and is then cut to
// the count returned, a negative count giving an empty outline. The cast is to a reference, so a
// shape that is not a CDrawObject_Abstract_LinePathRect throws std::bad_cast.
Points Outline(CGeometryObject& o, const POINT* pPoints) {
  Points v(PATH_SHAPE_MAX_OUTLINE);
  const int n = dynamic_cast<CDrawObject_Abstract_LinePathRect&>(o).GetOutlinePolygon(pPoints, v.data());
  v.resize((size_t)std::max(n, 0));
  return v;
}

// The vertices the shape offers to point picking.
Points PickVertices(CGeometryObject& o) {
  Points v((size_t)o.GetOutlinePointCount());
  for (size_t i = 0; i < v.size(); ++i) o.GetAdjustHandlePos(&v[i], (int)i, nullptr);
  return v;
}

// POINT has no comparison of its own, hence the lambda. The sizes are compared first because
// std::equal is given no end for b and would read past a shorter one.
bool Same(const Points& a, const Points& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

std::string Text(const Points& v) {
  std::string s;
  for (const POINT& p : v) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return s;
}

TEST(LinePathShapeTest, TheTypeTableCreatesEveryShape) {
  struct Case {
    int nType;
    const char* pszClass;
    const char* pszBase;
    int nPoints, nPickVertices;
  };
  // nPoints counts the stored points: four corners, then the inner corners, then the four side
  // handles. The T has 4 + 2 + 4 = 10, the L 4 + 1 + 4 = 9 and the cross 4 + 4 + 4 = 12. The
  // rounded rectangles have the four corners and the radius handle. The vertices offered to
  // picking are counted separately.
  const Case kCases[] = {
      {2801, "CDrawObject_Basic_TShape", "CDrawObject_Abstract_LinePathShape", 10, 8},
      {2802, "CDrawObject_Basic_LShape", "CDrawObject_Abstract_LinePathShape", 9, 6},
      {2803, "CDrawObject_Basic_UShape", "CDrawObject_Abstract_LinePathShape", 10, 8},
      {2804, "CDrawObject_Basic_CrossShape", "CDrawObject_Abstract_LinePathShape", 12, 12},
      {2805, "CDrawObject_Basic_RoundRect", "CDrawObject_Abstract_PathRect", 5, 8},
      {2806, "CDrawObject_Basic_AntiRoundRect", "CDrawObject_Basic_RoundRect", 5, 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_STREQ(p->GetRuntimeClass()->m_pBaseClass->m_lpszClassName, c.pszBase);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    EXPECT_EQ(p->GetPointCount(), c.nPoints);
    EXPECT_EQ(p->GetOutlinePointCount(), c.nPickVertices);
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc, CRect(0, 0, 3000, 2000));
    CRuntimeClass* pages[8] = {};
    UINT captions[8] = {};
    ASSERT_EQ(p->GetPropertyPages(pages, captions), 3);
    EXPECT_EQ(captions[2], IDS_PROPERTY_PAGE_ROTATE);
  }
}

// Both outlines end by repeating their first point. Corner 2 is the bottom right one, so the drag
// turns 3000 x 2000 into 3600 x 3000 and the inner corners keep their fraction of the frame: x
// 1000 becomes 1000 * 3600 / 3000 = 1200, and y 1333 becomes 1999.5, cut to 1999.
struct OutlineCase {
  int nType;
  Points fresh;    // the outline of a new shape
  Points dragged;  // after corner 2 is dragged by (600, 1000)
};

// clang-format off
const OutlineCase kOutlines[] = {
    {2801,
     {{0, 0}, {1000, 0}, {1000, 666}, {3000, 666}, {3000, 1333}, {1000, 1333}, {1000, 2000}, {0, 2000}, {0, 0}},
     {{0, 0}, {1200, 0}, {1200, 999}, {3600, 999}, {3600, 1999}, {1200, 1999}, {1200, 3000}, {0, 3000}, {0, 0}}},
    {2802,
     {{0, 0}, {1000, 0}, {1000, 1333}, {3000, 1333}, {3000, 2000}, {0, 2000}, {0, 0}},
     {{0, 0}, {1200, 0}, {1200, 1999}, {3600, 1999}, {3600, 3000}, {0, 3000}, {0, 0}}},
    {2803,
     {{0, 0}, {1000, 0}, {1000, 1333}, {2000, 1333}, {2000, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}},
     {{0, 0}, {1200, 0}, {1200, 1999}, {2400, 1999}, {2400, 0}, {3600, 0}, {3600, 3000}, {0, 3000}, {0, 0}}},
    {2804,
     {{1000, 0}, {2000, 0}, {2000, 666}, {3000, 666}, {3000, 1333}, {2000, 1333}, {2000, 2000}, {1000, 2000}, {1000, 1333}, {0, 1333}, {0, 666}, {1000, 666}, {1000, 0}},
     {{1200, 0}, {2400, 0}, {2400, 999}, {3600, 999}, {3600, 1999}, {2400, 1999}, {2400, 3000}, {1200, 3000}, {1200, 1999}, {0, 1999}, {0, 999}, {1200, 999}, {1200, 0}}},
};
// clang-format on

TEST(LinePathShapeTest, OutlinesOfANewShapeAndAfterACornerDrag) {
  for (const OutlineCase& c : kOutlines) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    const Points fresh = Outline(*p, p->m_pPoints);
    EXPECT_TRUE(Same(fresh, c.fresh)) << Text(fresh);
    // Point picking is offered the outline's vertices without the closing one.
    const Points pick = PickVertices(*p);
    EXPECT_TRUE(Same(pick, Points(c.fresh.begin(), c.fresh.end() - 1))) << Text(pick);
    // The drag changes only the work points, so the outline after it is taken from m_pWorkPoints,
    // while the checks above read the stored ones.
    StartDrag(*p);
    Drag(*p, 2, 600, 1000);
    const Points dragged = Outline(*p, p->m_pWorkPoints);
    EXPECT_TRUE(Same(dragged, c.dragged)) << Text(dragged);
  }
}

// indexes and expect run in parallel: expect[k] is the place of point indexes[k] after the drag,
// so both need the same length. Points not listed are not checked.
struct HandleCase {
  const char* name;
  int nType, nHandle, dx, dy;
  std::vector<int> indexes;  // points checked
  Points expect;
};

// Side handles sit midway along their side and are recomputed after a drag, fractions cut off. In
// the cross, corner 4 goes from (1000, 666) by (5000, 200) to (2000, 866), x being held at corner
// 5; the right handle's y is then (866 + 1333) / 2 = 1099. For a rounded rectangle narrowed to
// 1000 x 2000 the shorter side halves, and the radius goes from 375 to 187.
const HandleCase kHandles[] = {
    {"T: inner corner past the right side, x4 = x5 = R and y not held in that step",
     2801,
     4,
     5000,
     1000,
     {4, 5, 6, 7, 8, 9},
     {{3000, 1666}, {3000, 1333}, {1500, 0}, {3000, 1499}, {1500, 2000}, {0, 1000}}},
    {"T: inner corner 4 held below the top", 2801, 4, 100, -5000, {4, 5}, {{1100, 0}, {1100, 1333}}},
    {"T: inner corner 5 held above the bottom, corner 4 follows in x",
     2801,
     5,
     -200,
     5000,
     {4, 5},
     {{800, 666}, {800, 2000}}},
    {"T: right side stops at the inner corner", 2801, 7, -5000, 0, {1, 2, 7}, {{1000, 0}, {1000, 2000}, {1000, 999}}},
    {"L: top side stops at the inner corner",
     2802,
     5,
     0,
     5000,
     {0, 1, 5, 6, 7, 8},
     {{0, 1333}, {3000, 1333}, {500, 1333}, {3000, 1666}, {1500, 2000}, {0, 1666}}},
    {"L: bottom side stops at the inner corner", 2802, 7, 0, -5000, {2, 3}, {{3000, 1333}, {0, 1333}}},
    {"L: inner corner held inside the frame", 2802, 4, 5000, -5000, {4}, {{3000, -3667}}},
    {"U: inner corner 4 not right of corner 5", 2803, 4, 5000, 0, {4, 5}, {{2000, 1333}, {2000, 1333}}},
    {"U: inner corner 5 held below the top, 4 follows", 2803, 5, 0, -5000, {4, 5}, {{1000, 0}, {2000, 0}}},
    {"U: right side stops at corner 5, the handles recentred",
     2803,
     7,
     -5000,
     0,
     {1, 6, 7, 8, 9},
     {{2000, 0}, {1000, 0}, {2000, 1000}, {1000, 2000}, {0, 1000}}},
    {"cross: bottom side stops at y6", 2804, 10, 0, -5000, {2, 3, 10}, {{3000, 1333}, {0, 1333}, {1500, 1333}}},
    {"cross: left side stops at x4", 2804, 11, 5000, 0, {0, 3, 11}, {{1000, 0}, {1000, 2000}, {1000, 1000}}},
    {"cross: corner 4 held left of corner 5, its neighbours follow",
     2804,
     4,
     5000,
     200,
     {4, 5, 7, 8, 9, 10, 11},
     {{2000, 866}, {2000, 866}, {2000, 1333}, {2000, 0}, {3000, 1099}, {2000, 2000}, {0, 1099}}},
    {"cross: corner 6 held above the bottom", 2804, 6, 0, 5000, {5, 6, 7}, {{2000, 666}, {2000, 2000}, {1000, 2000}}},
    {"rounded: radius at most half the shorter side", 2805, 4, 5000, 0, {4}, {{1000, 1000}}},
    {"rounded: radius at least 1 mm", 2805, 4, -5000, 0, {4}, {{100, 100}}},
    {"rounded: the handle slides on the diagonal by the x movement", 2805, 4, 200, -300, {4}, {{575, 575}}},
    {"rounded: the radius keeps its fraction of the shorter side", 2805, 2, -2000, 0, {4}, {{187, 187}}},
    {"concave corners: the same handle", 2806, 4, 5000, 5000, {4}, {{1000, 1000}}},
};

TEST(LinePathShapeTest, InnerCornerSideAndRadiusHandles) {
  for (const HandleCase& c : kHandles) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    StartDrag(*p);
    Drag(*p, c.nHandle, c.dx, c.dy);
    for (size_t k = 0; k < c.indexes.size(); ++k) {
      EXPECT_EQ(p->m_pWorkPoints[c.indexes[k]].x, c.expect[k].x) << "point " << c.indexes[k];
      EXPECT_EQ(p->m_pWorkPoints[c.indexes[k]].y, c.expect[k].y) << "point " << c.indexes[k];
    }
  }
}

TEST(LinePathShapeTest, RoundedRectanglesOfferTheirTangentPoints) {
  for (int nType : {SHAPE_TYPE_ROUNDRECT, SHAPE_TYPE_ANTIROUNDRECT}) {
    SCOPED_TRACE(nType);
    std::unique_ptr<CGeometryObject> p = Create(nType);
    // A new one has a radius of 3.75 mm.
    EXPECT_EQ(p->m_pPoints[4].x, 375);
    EXPECT_EQ(p->m_pPoints[4].y, 375);
    const Points pick = PickVertices(*p);
    // The points run clockwise from the left end of the top side, each one radius away from a
    // corner: 3000 - 375 = 2625 and 2000 - 375 = 1625. The concave kind offers the same eight.
    const Points expect = {{375, 0},     {2625, 0},   {3000, 375}, {3000, 1625},
                           {2625, 2000}, {375, 2000}, {0, 1625},   {0, 375}};
    EXPECT_TRUE(Same(pick, expect)) << Text(pick);
  }
}

// The nearest edge of a point beside the middle of each edge is that edge: all twelve of the
// cross, the four straight sides of a rounded rectangle.
TEST(LinePathShapeTest, NearestEdges) {
  geomtest::CGeomTestEngine engine(0.1);
  struct Case {
    int nType;
    std::vector<std::vector<int>> edges;
  };
  // The numbers are indexes into PickVertices, and the last edge of a closed outline leads back to
  // 0. In the rounded rectangle the pairs left out, such as 1 and 2, are joined by a corner arc
  // and not by a straight side.
  const Case kCases[] = {
      {SHAPE_TYPE_CROSSSHAPE,
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 0}}},
      {SHAPE_TYPE_TSHAPE, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 0}}},
      {SHAPE_TYPE_ROUNDRECT, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    engine.Place(p.get(), 1000, 1000);
    const Points v = PickVertices(*p);
    for (const auto& e : c.edges) {
      const POINT a = v[e[0]], b = v[e[1]];
      // A little off the middle, to the outside of a clockwise outline.
      const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      // y grows downwards, so an edge running right has its outside above and one running down has
      // it to the right. The cross's first edge, (1000, 0) to (2000, 0), is probed at (1500, -20).
      // The edges are all level or upright, so just one of the two offsets is not zero.
      const int ox = b.y > a.y ? 20 : b.y < a.y ? -20 : 0, oy = b.x > a.x ? -20 : b.x < a.x ? 20 : 0;
      int found[2] = {-1, -1};
      // The position is given in 0.01 mm like the placement, without ToCanvas, unlike the pixels
      // HitTest takes below. The -1 values make an index that was not filled in fail the checks.
      EXPECT_TRUE(p->FindNearestEdge(1000 + mx + ox, 1000 + my + oy, found));
      EXPECT_EQ(found[0], e[0]);
      EXPECT_EQ(found[1], e[1]);
    }
  }
}

TEST(LinePathShapeTest, PathsAreHitInsideOnly) {
  geomtest::CGeomTestEngine engine(0.1);
  struct Case {
    int nType;
    POINT inside, outside;
  };
  // Positions are measured from the shape's top left corner. With a radius of 375, (30, 30) lies
  // about 488 from the arc's centre at (375, 375) and so outside the rounded corner; (150, 150)
  // lies about 212 from the frame's corner and so within the concave cut.
  const Case kCases[] = {
      {SHAPE_TYPE_TSHAPE, {2000, 1000}, {2000, 300}},
      {SHAPE_TYPE_USHAPE, {500, 500}, {1500, 500}},  // in the opening
      {SHAPE_TYPE_CROSSSHAPE, {1500, 1000}, {300, 300}},
      {SHAPE_TYPE_ROUNDRECT, {1500, 1000}, {30, 30}},        // the rounded-off corner
      {SHAPE_TYPE_ANTIROUNDRECT, {1500, 1000}, {150, 150}},  // the cut-in corner
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    engine.Place(p.get(), 1000, 1000);
    const CPoint in = engine.ToCanvas(1000 + c.inside.x, 1000 + c.inside.y);
    const CPoint out = engine.ToCanvas(1000 + c.outside.x, 1000 + c.outside.y);
    EXPECT_TRUE(p->HitTest(in.x, in.y));
    EXPECT_FALSE(p->HitTest(out.x, out.y));
  }
}

TEST(LinePathShapeTest, FramesWithoutAreaAndRoundTrips) {
  geomtest::CGeomTestEngine engine(0.1);
  for (int nType = 2801; nType <= 2806; ++nType) {
    SCOPED_TRACE(nType);
    // A flat frame: no outline, no hit, no division by zero when resized.
    std::unique_ptr<CGeometryObject> flat = Create(nType);
    // Points 2 and 3 are the bottom corners; moving them to y 0 leaves a frame 3000 wide and 0
    // high.
    flat->m_pPoints[2].y = flat->m_pPoints[3].y = 0;
    engine.Place(flat.get(), 1000, 1000);
    const CPoint c = engine.ToCanvas(1000, 1000);
    EXPECT_FALSE(flat->HitTest(c.x, c.y));
    // Neither drag has its result checked; they only have to return. Handle 4 is an inner corner
    // or the radius handle, so it exists in all six types.
    Drag(*flat, 2, 100, 100);
    Drag(*flat, 4, 100, 100);
    // Saved and loaded: the same bytes.
    std::unique_ptr<CGeometryObject> p = Create(nType);
    // The drags work on the absolute points, and ApplyAbsolutePoints has to put them back before
    // Save, or the body would hold the undragged shape. Dragging corner 0 also moves the frame's
    // origin away from (0, 0).
    p->MakeAbsolutePoints();
    Drag(*p, 4, 130, 170);
    Drag(*p, 0, -300, -200);
    p->ApplyAbsolutePoints();
    const Bytes body = SavedBody(*p);
    // The second shape starts with the default points, so its bytes can match only if Load takes
    // over what the drags changed.
    std::unique_ptr<CGeometryObject> q = Create(nType);
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    f.SeekToBegin();
    q->Load(&f);
    EXPECT_EQ(SavedBody(*q), body);
    // The seed is one byte for the type, 32 for 2801 up to 37 for 2806, followed by the saved
    // body.
    Bytes seed{(BYTE)(32 + nType - 2801)};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_preset_shapes_seeds", "shape_" + std::to_string(nType), seed);
  }
}

}  // namespace

}  // namespace linepathshape_test
