// The link lines: what the type-id table makes, their bodies through save and reload, their
// routes as hit and drawn, the Curve's quarter arcs, every re-routing rule of a dragged
// handle, the T's three hot points and the U family's insertion through the branch-count
// question and its branch spacing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/typetable.h"
#include "objects/physics/linkline.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace linkline_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;
using testsupport::SavedBody;

using Line = CDrawObject_Physics_LinkLine_Line;

// The cast gives null for an object that is not a link line, which is why the tests that first
// meet a type assert the pointer before they use it.
std::unique_ptr<Line> Make(int nType) {
  return std::unique_ptr<Line>(dynamic_cast<Line*>(CreateObjectByTypeId(nType)));
}

// One call is one whole drag by (dx, dy) with a fresh drag state. The moved points are read from
// m_pWorkPoints, and a second call goes on from them: two drags of a handle by (200, 0) and (0,
// 300) add up unless MakeAbsolutePoints comes between.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// Answers the branch-count question from a script: the count to enter, or Cancel.
class CScriptedBranchCount : public CShapeDialogs {
 public:
  // Installs itself and keeps the hook it replaced. The destructor puts that one back, also when a
  // failing ASSERT leaves the test early, so no script outlives its scope or loop pass.
  explicit CScriptedBranchCount(int nAnswer) : m_nAnswer(nAnswer) { m_pOld = SetShapeDialogs(this); }
  ~CScriptedBranchCount() override { SetShapeDialogs(m_pOld); }
  BOOL AskBranchCount(CWnd*, int& nCount) override {
    // nCount goes both ways: it arrives holding the dialog's proposal, which must be recorded
    // before the answer overwrites it. A negative answer cancels and leaves nCount as it came.
    ++nAsked;
    nOffered = nCount;
    if (m_nAnswer < 0) return FALSE;
    nCount = m_nAnswer;
    return TRUE;
  }
  // Zero after an insertion proves that the type never put the question, which the returned BOOL
  // alone cannot tell.
  int nAsked = 0;
  int nOffered = 0;

 private:
  int m_nAnswer;
  CShapeDialogs* m_pOld;
};

TEST(LinkLineTest, TheTypeTableMakesEveryLineWithItsConstruction) {
  struct Case {
    int nType;
    const char* pszClass;
    int nPoints, w, h;
    // p2 is only a filler for the two-point types: the comparison below stops at nPoints, so its
    // {0, 0} is never checked there.
    POINT p0, p1, p2;
    int nResize;
  } cases[] = {
      {3005, "CDrawObject_Physics_LinkLine_Line", 2, 1800, 1200, {0, 0}, {1800, 1200}, {0, 0}, 1},
      {3001, "CDrawObject_Physics_LinkLine_HVH", 3, 1800, 1200, {0, 0}, {1800, 1200}, {900, 600}, -4},
      {3002, "CDrawObject_Physics_LinkLine_VHV", 3, 1800, 1200, {0, 0}, {1800, 1200}, {900, 600}, -4},
      {3003, "CDrawObject_Physics_LinkLine_HV", 2, 1800, 1200, {0, 0}, {1800, 1200}, {0, 0}, 1},
      {3004, "CDrawObject_Physics_LinkLine_VH", 2, 1800, 1200, {0, 0}, {1800, 1200}, {0, 0}, 1},
      {3006, "CDrawObject_Physics_LinkLine_Curve", 3, 1800, 1200, {0, 0}, {1800, 1200}, {900, 600}, -4},
      {3010, "CDrawObject_Physics_LinkLine_T", 3, 1800, 1200, {0, 0}, {1800, 0}, {900, 1200}, 1},
      {3011, "CDrawObject_Physics_LinkLine_U", 3, 900, 2400, {900, 0}, {900, 2400}, {0, 1200}, 1},
      {3012, "CDrawObject_Physics_LinkLine_U2", 3, 900, 2400, {0, 0}, {0, 2400}, {900, 1200}, 1},
      {3013, "CDrawObject_Physics_LinkLine_UM", 3, 900, 2400, {900, 0}, {900, 2400}, {0, 1200}, 1},
      {3014, "CDrawObject_Physics_LinkLine_UM2", 3, 900, 2400, {0, 0}, {0, 2400}, {900, 1200}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszClass);
    auto p = Make(c.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    ASSERT_EQ(p->GetPointCount(), c.nPoints);
    EXPECT_EQ(p->m_nWidth, c.w);
    EXPECT_EQ(p->m_nHeight, c.h);
    const POINT want[3] = {c.p0, c.p1, c.p2};
    for (int i = 0; i < c.nPoints; ++i) {
      EXPECT_EQ(p->m_pPoints[i].x, want[i].x) << "P" << i;
      EXPECT_EQ(p->m_pPoints[i].y, want[i].y) << "P" << i;
    }
    EXPECT_EQ(p->GetResizeHandle(), c.nResize);
    EXPECT_TRUE(PropertyTags(*p).empty()) << "no chunk of its own";
    CRuntimeClass* pages[4] = {};
    UINT captions[4] = {};
    EXPECT_EQ(p->GetPropertyPages(pages, captions), 1);
    EXPECT_EQ(captions[0], 9801u);
    // The reload is checked by point count here. A three-point type must come back with its
    // control point, not just its two ends.
    auto q = Reloaded(*p);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetPointCount(), c.nPoints);
  }
}

// Seeds of fuzz_circuits: its first byte picks the link lines from 17 on, in this order.
TEST(LinkLineTest, SeedsOfTheLoaderHarness) {
  // The position in this array becomes the seed's first byte, 17 for 3001 up to 27 for 3014, so
  // reordering it would hand bodies to the wrong loader.
  const int kTypes[] = {3001, 3002, 3003, 3004, 3005, 3006, 3010, 3011, 3012, 3013, 3014};
  // Only the UM types ask. The answer 6 gives them 7 points, so their seeds carry branch points as
  // well as the ends and the control point.
  CScriptedBranchCount script(6);
  for (int i = 0; i < 11; ++i) {
    auto p = Make(kTypes[i]);
    ASSERT_NE(p, nullptr);
    geomtest::CGeomTestEngine engine;
    engine.Place(p.get(), 0, 0);
    EXPECT_TRUE(p->InitAfterInsert(nullptr));
    // A seed is the selecting byte followed by the body exactly as saved, with nothing between
    // them.
    std::vector<BYTE> seed{(BYTE)(17 + i)};
    const std::vector<BYTE> body = SavedBody(*p);
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_circuits_seeds", "link_" + std::to_string(kTypes[i]), seed);
  }
}

TEST(LinkLineTest, AStoredLineWithoutItsControlPointIsDamaged) {
  struct Case {
    // The least count depends on the type: two points for the plain Line and the HV, three for
    // those with a control point. More than three is valid for a UM, whose further points are
    // branches, so 3013 with 5 loads.
    int nType, nPoints;
    bool bDamaged;
  } cases[] = {{3001, 2, true},  {3006, 2, true},  {3010, 2, true}, {3013, 2, true},
               {3005, 2, false}, {3003, 2, false}, {3005, 1, true}, {3013, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nType << " with " << c.nPoints << " points");
    auto p = Make(c.nType);
    p->SetPointCount(c.nPoints);
    // Both arrays are filled, so the saved body does not depend on which of them is written out.
    for (int i = 0; i < c.nPoints; ++i) p->m_pPoints[i] = p->m_pWorkPoints[i] = POINT{i * 100, 50};
    const std::vector<BYTE> b = SavedBody(*p);
    auto q = Make(c.nType);
    CMemFile f;
    f.Write(b.data(), (UINT)b.size());
    // Writing leaves the file position at the end, so without the rewind Load would find no bytes
    // and every case would fail for the wrong reason.
    f.SeekToBegin();
    // Stays 0 when Load returns normally, which is what the undamaged cases expect.
    int nCause = 0;
    try {
      q->Load(&f);
    } catch (CFileException* e) {
      nCause = e->m_cause;
      // MFC throws this exception by pointer, so whoever catches it must delete it.
      e->Delete();
    }
    EXPECT_EQ(nCause, c.bDamaged ? FILE_ERROR_DAMAGED : 0);
  }
}

TEST(LinkLineTest, EachRouteIsHitAlongItsSegmentsOnly) {
  // Placed at the origin at 1/10 scale: P0 (0, 0), P1 (180, 120), P2 (90, 60) in pixels.
  struct Case {
    int nType;
    // The misses lie on the routes of the other types. The HVH runs along y = 0 to x = 90, down to
    // y = 120 and on to x = 180, so (45, 60), on the middle run of the VHV, must not hit. For the
    // HV and VH, (90, 60) is the middle of the straight diagonal.
    std::vector<CPoint> hits, misses;
  } cases[] = {
      {3001, {{45, 0}, {90, 60}, {135, 120}}, {{45, 60}, {0, 60}, {180, 0}}},
      {3002, {{0, 30}, {90, 60}, {180, 90}}, {{90, 0}, {45, 30}, {90, 120}}},
      {3003, {{90, 0}, {180, 60}}, {{0, 60}, {90, 120}, {90, 60}}},
      {3004, {{0, 60}, {90, 120}}, {{90, 0}, {180, 60}, {90, 60}}},
      {3005, {{90, 60}}, {{90, 0}, {0, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    geomtest::CGeomTestEngine engine(0.1);
    auto p = Make(c.nType);
    engine.Place(p.get(), 0, 0);
    for (const CPoint& pt : c.hits) EXPECT_TRUE(p->HitTest(pt.x, pt.y)) << pt.x << "," << pt.y;
    for (const CPoint& pt : c.misses) EXPECT_FALSE(p->HitTest(pt.x, pt.y)) << pt.x << "," << pt.y;
  }
}

TEST(LinkLineTest, TheTStemStandsSquareOnTheLineOfItsEnds) {
  struct Case {
    // The foot is the perpendicular projection of P2 on the endless line through P0 and P1. In the
    // last case the projection is 1000 * 1000 / (1000² + 1000²) = 0.5 of the way, giving (500,
    // 500).
    POINT p[3], foot;
  } cases[] = {
      {{{0, 0}, {1800, 0}, {900, 1200}}, {900, 0}},
      {{{0, 0}, {1800, 0}, {2500, -300}}, {2500, 0}},  // beyond the segment
      {{{0, 0}, {0, 1000}, {300, -400}}, {0, -400}},
      {{{0, 0}, {1000, 1000}, {1000, 0}}, {500, 500}},
  };
  for (const Case& c : cases) {
    const POINT f = LinkStemFoot(c.p);
    EXPECT_EQ(f.x, c.foot.x);
    EXPECT_EQ(f.y, c.foot.y);
  }
  CDrawObject_Physics_LinkLine_T t;
  POINT pts[3];
  int kinds[3];
  // A count of -1 asks for all the points and the return value says how many were written, so the
  // arrays must hold three.
  ASSERT_EQ(t.GetPoints(pts, -1, kinds, nullptr), 3);
  EXPECT_EQ(kinds[2], 2) << "the stem's end is a hot point";
  ASSERT_EQ(t.GetAnchorPoint(pts, 2, kinds, nullptr), 3);
  EXPECT_EQ(pts[0].y, 1200);
  geomtest::CGeomTestEngine engine(0.1);
  engine.Place(&t, 0, 0);
  EXPECT_TRUE(t.HitTest(90, 60)) << "on the stem";
  EXPECT_TRUE(t.HitTest(30, 0)) << "on the bar";
  EXPECT_FALSE(t.HitTest(30, 60));
  // The stem's end starts at (900, 1200) and moves freely both ways. The foot is not a point of
  // its own but follows from the three points, so the ends need no adjusting.
  Drag(t, 2, 500, -100);
  EXPECT_EQ(t.m_pWorkPoints[2].x, 1400);
  EXPECT_EQ(t.m_pWorkPoints[2].y, 1100);
  EXPECT_EQ(t.m_pWorkPoints[0].x, 0) << "nothing else moves";
  EXPECT_EQ(t.m_pWorkPoints[1].x, 1800);
}

// The point of the piece's ellipse at the angle (degrees clockwise on screen).
Gdiplus::PointF ArcPoint(const CDrawObject_Physics_LinkLine_Curve::Piece& c, double dDegrees) {
  // With y growing downwards a rising angle turns clockwise, the same sense as GDI+ sweeps, so
  // fStart and fStart + fSweep can be passed in unchanged.
  const double a = dDegrees * kPi / 180.0;
  return Gdiplus::PointF((float)(c.cx + c.rx * std::cos(a)), (float)(c.cy + c.ry * std::sin(a)));
}

TEST(LinkLineTest, TheCurveIsTwoQuarterArcsMeetingAtItsControlPoint) {
  using Curve = CDrawObject_Physics_LinkLine_Curve;
  struct Case {
    const char* pszName;
    POINT p[3];
    int nPieces;
    // Whether a piece is straight because its arc has no width or no height. bLine1 is not looked
    // at when there is one piece, as the loop moves on before it.
    bool bLine0, bLine1;
  } cases[] = {
      {"flat, down right", {{0, 0}, {1800, 1200}, {900, 600}}, 2, false, false},
      {"flat, up right", {{0, 1200}, {1800, 0}, {900, 600}}, 2, false, false},
      {"flat, down left", {{1800, 0}, {0, 1200}, {900, 600}}, 2, false, false},
      {"flat, up left", {{1800, 1200}, {0, 0}, {700, 600}}, 2, false, false},
      {"steep, down right", {{0, 0}, {1000, 2000}, {500, 800}}, 2, false, false},
      {"steep, up right", {{0, 2000}, {1000, 0}, {500, 800}}, 2, false, false},
      {"steep, down left", {{1000, 0}, {0, 2000}, {500, 800}}, 2, false, false},
      {"steep, up left", {{1000, 2000}, {0, 0}, {500, 1200}}, 2, false, false},
      {"flat with equal end y", {{0, 500}, {1800, 500}, {900, 100}}, 1, true, true},
      {"steep with equal end x", {{300, 0}, {300, 1800}, {900, 900}}, 1, true, true},
      {"steep with P2 level with P0", {{0, 0}, {1000, 2000}, {500, 0}}, 2, true, false},
      {"flat with P2 above P1", {{0, 0}, {1800, 1200}, {1800, 600}}, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    Curve::Piece pieces[2];
    ASSERT_EQ(Curve::GetPieces(c.p, pieces), c.nPieces);
    EXPECT_EQ(pieces[0].bLine, c.bLine0);
    // With the ends level along the route's direction there are no arcs to join: one straight
    // piece runs from P0 to P1 and P2, though far off it, is ignored.
    if (c.nPieces == 1) {
      EXPECT_EQ(pieces[0].a.x, c.p[0].x);
      EXPECT_EQ(pieces[0].b.x, c.p[1].x);
      EXPECT_EQ(pieces[0].b.y, c.p[1].y);
      continue;
    }
    EXPECT_EQ(pieces[1].bLine, c.bLine1);
    // The first arc runs from P0 to P2, the second from P1 back to P2: they meet at P2.
    const POINT ends[2][2] = {{c.p[0], c.p[2]}, {c.p[1], c.p[2]}};
    for (int i = 0; i < 2; ++i) {
      const Curve::Piece& k = pieces[i];
      // A straight second piece is stored the other way round from an arc: a lies at P2 and b at
      // P1. In "flat with P2 above P1" a.y is therefore 600, the height of P2, and not 1200.
      if (k.bLine) {
        EXPECT_EQ(i == 0 ? k.a.x : k.b.x, ends[i][0].x);
        EXPECT_EQ(i == 0 ? k.b.y : k.a.y, ends[i][1].y);
        continue;
      }
      // The sign of the sweep changes with the direction of the route, so only its size is fixed.
      // The end points below prove that the sign is right.
      EXPECT_EQ(std::fabs(k.fSweep), 90.0f);
      const Gdiplus::PointF s = ArcPoint(k, k.fStart), e = ArcPoint(k, k.fStart + k.fSweep);
      EXPECT_NEAR(s.X, ends[i][0].x, 0.01) << "piece " << i << " starts at its end";
      EXPECT_NEAR(s.Y, ends[i][0].y, 0.01) << "piece " << i;
      EXPECT_NEAR(e.X, ends[i][1].x, 0.01) << "piece " << i << " ends at P2";
      EXPECT_NEAR(e.Y, ends[i][1].y, 0.01) << "piece " << i;
    }
  }
}

TEST(LinkLineTest, AnHVHEndKeepsTheVerticalRunAtItsFraction) {
  struct Case {
    const char* pszName;
    POINT p[3];
    int nHandle, dx, dy;
    // P2.x keeps its share of the width and P2.y goes halfway. In the first case 450 / 1800 is a
    // quarter, and a quarter of the new 2400 is 600. Ends sharing one x have no share to keep, so
    // the third case takes the middle, 500 of 1000.
    POINT want2;
  } cases[] = {
      {"a quarter of the way", {{0, 0}, {1800, 1200}, {450, 600}}, 1, 600, 400, {600, 800}},
      {"from the first end", {{0, 0}, {1800, 1200}, {450, 600}}, 0, -600, 0, {0, 600}},
      {"ends with one x before", {{0, 0}, {0, 1200}, {300, 600}}, 1, 1000, 0, {500, 600}},
      {"ends brought to one x", {{0, 0}, {1800, 1200}, {450, 600}}, 1, -1800, 0, {0, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    geomtest::CGeomTestEngine engine;
    CDrawObject_Physics_LinkLine_HVH l;
    // The case's points go in before Place, and the result of the drag is read from the working
    // points.
    for (int i = 0; i < 3; ++i) l.m_pPoints[i] = c.p[i];
    engine.Place(&l, 0, 0);
    Drag(l, c.nHandle, c.dx, c.dy);
    EXPECT_EQ(l.m_pWorkPoints[2].x, c.want2.x);
    EXPECT_EQ(l.m_pWorkPoints[2].y, c.want2.y);
  }
  // The middle handle moves the vertical run only.
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_LinkLine_HVH l;
  engine.Place(&l, 0, 0);
  Drag(l, 2, 200, 0);
  // Carries on from the drag before it, so x is still 900 + 200 = 1100 while the 300 downwards is
  // dropped.
  Drag(l, 2, 0, 300);
  EXPECT_EQ(l.m_pWorkPoints[2].x, 1100);
  EXPECT_EQ(l.m_pWorkPoints[2].y, 600) << "up or down changes nothing";
  EXPECT_EQ(l.m_pWorkPoints[0].x, 0);
  EXPECT_EQ(l.m_pWorkPoints[1].x, 1800);
  // The VHV likewise with x and y exchanged.
  CDrawObject_Physics_LinkLine_VHV v;
  // A quarter of the 1200 height, so that keeping the fraction differs from centring: with the end
  // at 2400 the run must lie at 600, not at 1200.
  v.m_pPoints[2] = POINT{900, 300};
  engine.Place(&v, 0, 0);
  Drag(v, 1, 0, 1200);
  EXPECT_EQ(v.m_pWorkPoints[2].y, 600);
  EXPECT_EQ(v.m_pWorkPoints[2].x, 900);
  Drag(v, 2, 500, 70);
  EXPECT_EQ(v.m_pWorkPoints[2].x, 900);
  EXPECT_EQ(v.m_pWorkPoints[2].y, 670);
}

TEST(LinkLineTest, TheCurvesControlPointFollowsTheRoutesDirection) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_LinkLine_Curve c;  // flat: (0, 0) to (1800, 1200)
  engine.Place(&c, 0, 0);
  // The flat route is free across only: 900 + 300 gives 1200, and the 250 downwards is dropped.
  Drag(c, 2, 300, 250);
  EXPECT_EQ(c.m_pWorkPoints[2].x, 1200);
  EXPECT_EQ(c.m_pWorkPoints[2].y, 600) << "a flat route keeps P2 halfway down";
  // The end dragged down makes the route steep: P2 halfway across, its y at its fraction.
  Drag(c, 1, 0, 2800);  // (1800, 4000): P2.y was half of 1200, now half of 4000
  EXPECT_EQ(c.m_pWorkPoints[2].x, 900);
  EXPECT_EQ(c.m_pWorkPoints[2].y, 2000);
  Drag(c, 2, 500, -400);
  EXPECT_EQ(c.m_pWorkPoints[2].x, 900);
  EXPECT_EQ(c.m_pWorkPoints[2].y, 1600);
}

TEST(LinkLineTest, TheUBracketKeepsItsDepthAndAngleWhenAnEndMoves) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_LinkLine_U u;  // ends (900, 0) and (900, 2400), P2 (0, 1200)
  engine.Place(&u, 0, 0);
  // The ends lie on a vertical line, so only the 300 across changes the depth, from 900 to 600.
  // The 500 runs along the wire and is dropped.
  Drag(u, 2, 300, 500);
  EXPECT_EQ(u.m_pWorkPoints[2].y, 1200) << "the depth handle stays on the perpendicular";
  EXPECT_EQ(u.m_pWorkPoints[2].x, 300);
  // Goes back to the stored points, where the bracket is 900 deep. Without it the next drag would
  // start from the depth of 600 left by the last one.
  u.MakeAbsolutePoints();
  // The far end swung to the right of the first: the bracket turns with the line of the ends.
  Drag(u, 1, 2400, -2400);  // ends (900, 0) and (3300, 0)
  const POINT* w = u.m_pWorkPoints;
  // The middle of the ends is (900 + 3300) / 2 = 2100. The turned point is calculated and rounded,
  // hence the tolerance of 1.
  EXPECT_NEAR(w[2].x, 2100, 1);
  EXPECT_NEAR(w[2].y, 900, 1) << "900 deep, below the ends as it was to their left";
}

TEST(LinkLineTest, TheBranchCountQuestionDecidesTheInsertion) {
  struct Case {
    int nType, nAnswer;
    BOOL bInserted;
    // An answer of n gives n + 1 points: the two ends, P2 and n - 2 branch points. The answer 2
    // thus adds none, and 32 makes 33. Types 3011 and 3012 do not ask, so even -1 leaves them
    // inserted.
    int nPoints, nAsked;
  } cases[] = {
      {3013, 2, TRUE, 3, 1},   {3013, 32, TRUE, 33, 1}, {3014, 4, TRUE, 5, 1},
      {3013, -1, FALSE, 3, 1}, {3011, -1, TRUE, 3, 0},  {3012, 5, TRUE, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nType << " answered " << c.nAnswer);
    CScriptedBranchCount script(c.nAnswer);
    geomtest::CGeomTestEngine engine;
    auto p = Make(c.nType);
    engine.Place(p.get(), 0, 0);
    EXPECT_EQ(p->InitAfterInsert(nullptr), c.bInserted);
    EXPECT_EQ(script.nAsked, c.nAsked);
    if (c.nAsked > 0) {
      EXPECT_EQ(script.nOffered, 3) << "the dialog opens at 3";
    }
    ASSERT_EQ(p->GetPointCount(), c.nPoints);
    // The branches spread evenly between the ends, on their line.
    const POINT p0 = p->m_pPoints[0], p1 = p->m_pPoints[1];
    // Branch points start at index 3, and k counts them from 1. For the answer 4 there are 5
    // points and three equal gaps, so y is 2400 / 3 = 800 and 1600. The integer division cuts off
    // fractions, and the expected values rely on the same rounding.
    for (int k = 1; k <= c.nPoints - 3; ++k) {
      EXPECT_EQ(p->m_pPoints[k + 2].x, p0.x);
      EXPECT_EQ(p->m_pPoints[k + 2].y, (k * p1.y + (c.nPoints - 2 - k) * p0.y) / (c.nPoints - 2));
    }
    int kinds[40];
    // The point array may be null when only the kinds are wanted. The ends report their own index
    // as kind, and the control point and branches report -1.
    ASSERT_EQ(p->GetPoints(nullptr, -1, kinds, nullptr), c.nPoints);
    for (int i = 0; i < c.nPoints; ++i) EXPECT_EQ(kinds[i], i <= 1 ? i : -1);
    if (c.bInserted) Reloaded(*p);
  }
  // No hook installed: the question is cancelled and nothing is inserted.
  CDrawObject_Physics_LinkLine_UM um;
  // Each script above was removed at the end of its loop pass, so none is left to answer here.
  EXPECT_FALSE(um.InitAfterInsert(nullptr));
}

TEST(LinkLineTest, BranchPointsKeepTheirSpacing) {
  CScriptedBranchCount script(4);  // two branches, at 800 and 1600 down the 2400 wire
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_LinkLine_UM um;
  engine.Place(&um, 0, 0);
  ASSERT_TRUE(um.InitAfterInsert(nullptr));
  ASSERT_EQ(um.GetPointCount(), 5);
  EXPECT_EQ(um.m_pPoints[3].y, 800);
  EXPECT_EQ(um.m_pPoints[4].y, 1600);
  // The insertion added points to m_pPoints, and the drags below work on m_pWorkPoints, so those
  // are taken afresh first.
  um.MakeAbsolutePoints();
  // A branch dragged past its neighbour stops 150 short of it, on the line of the ends.
  Drag(um, 3, 400, 2000);
  EXPECT_EQ(um.m_pWorkPoints[3].x, 900);
  EXPECT_EQ(um.m_pWorkPoints[3].y, 1450);
  // The lower limit comes from where the last drag left the other branch: 1450 + 150 = 1600, not
  // from its stored 800.
  Drag(um, 4, 0, -1500);  // 100 down the wire
  EXPECT_EQ(um.m_pWorkPoints[4].y, 1600) << "150 beyond the branch before it";
  um.MakeAbsolutePoints();
  // The far end dragged up to 100 from the first: the branches keep 150 apart and push it out.
  Drag(um, 1, 0, -2300);
  const POINT* w = um.m_pWorkPoints;
  EXPECT_NEAR(w[3].y, 150, 1);
  EXPECT_NEAR(w[4].y, 300, 1);
  EXPECT_NEAR(w[1].y, 450, 1);
  EXPECT_EQ(w[1].x, 900);
  // Stretched to twice the length, they keep their relative places.
  um.MakeAbsolutePoints();
  // Starts from the stored 800, 1600 and 2400 again. The wire grows to 4800, twice its length, and
  // the gaps are wide enough for plain scaling.
  Drag(um, 1, 0, 2400);
  w = um.m_pWorkPoints;
  EXPECT_EQ(w[3].y, 1600);
  EXPECT_EQ(w[4].y, 3200);
  EXPECT_EQ(w[1].y, 4800);
}

TEST(LinkLineTest, BranchesFarOffTheirWireKeepTheirPointsInRange) {
  // A stored wire 1 long with a branch point far off it: stretched, the branch's distance
  // scales beyond any coordinate.
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_LinkLine_UM um;
  um.SetPointCount(4);
  um.m_pPoints[0] = POINT{0, 0};
  um.m_pPoints[1] = POINT{1, 0};
  um.m_pPoints[2] = POINT{0, 500};
  // Half the limit is itself a valid coordinate. Only the stretch from a length of 1 to 3001 would
  // carry the branch out of range, about 1500 times the limit.
  um.m_pPoints[3] = POINT{0, GEOMETRY_COORD_LIMIT / 2};
  engine.Place(&um, 0, 0);
  Drag(um, 1, 3000, 0);
  for (int i = 0; i < 4; ++i) {
    // Widened before abs, since the most negative LONG has no positive counterpart in its own
    // type.
    EXPECT_LE(std::abs((long long)um.m_pWorkPoints[i].x), (long long)GEOMETRY_COORD_LIMIT) << "P" << i;
    EXPECT_LE(std::abs((long long)um.m_pWorkPoints[i].y), (long long)GEOMETRY_COORD_LIMIT) << "P" << i;
  }
}

TEST(LinkLineTest, EveryRouteDraws) {
  geomtest::CGeomTestEngine engine(0.1);
  uitest::KitCanvas canvas(1120, 860, RGB(255, 255, 255));
  // Gives the two UM types three branch points each, so their pictures show more than the bare
  // bracket.
  CScriptedBranchCount script(5);
  std::vector<std::unique_ptr<Line>> lines;
  int n = 0;
  for (int nType : {3005, 3001, 3002, 3003, 3004, 3006, 3010, 3011, 3012, 3013, 3014}) {
    lines.push_back(Make(nType));
    Line& l = *lines.back();
    l.m_nLayoutMode = LAYOUT_IN_FRONT;
    // Four cells to a row: 2800 units at a scale of 0.1 are 280 pixels, which fills the 1120 of
    // the canvas, and the first cell starts at 20.
    engine.Place(&l, 200 + (n % 4) * 2800, 200 + (n / 4) * 2800);
    l.InitAfterInsert(nullptr);
    l.MakeAbsolutePoints();
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    l.Render(&g);
    ++n;
  }
  // A steep curve beside them.
  CDrawObject_Physics_LinkLine_Curve steep;
  steep.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&steep, 200 + (n % 4) * 2800, 200 + (n / 4) * 2800);
  // Moves P1 from (1800, 1200) to (800, 2200), which makes the route higher than it is wide.
  Drag(steep, 1, -1000, 1000);
  // Takes the dragged working points over into the object, so that the picture shows the steep
  // route and not the default one.
  steep.ApplyAbsolutePoints();
  {
    // The block ends the Graphics, and with it any drawing still pending, before the canvas is
    // saved and its pixels are read.
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    steep.Render(&g);
  }
  canvas.Save("link_lines.png");
  // The HVH's vertical run at 90 pixels across its cell, nothing on its diagonal.
  EXPECT_LT(GetRValue(canvas.At(300 + 90, 20 + 60)), 128);
  EXPECT_GT(GetRValue(canvas.At(300 + 45, 20 + 30)), 200);
}

}  // namespace

}  // namespace linkline_test
