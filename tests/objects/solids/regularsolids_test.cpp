// The regular pyramid, prism and frustum pyramid: the side count asked at insertion, the
// regular base over every side count (checked in the plan), the handles' minimums, the
// frustum's mirrored bottom handle, the edges each drawing hides, the inverted pyramid, and a
// hidden line without a pen that still shows as feedback while dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "model/geomath.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/solids/regularprism.h"
#include "objects/solids/solidprojection.h"
#include "platform/core/mathconst.h"
#include "tests/objects/solids/solid_fixture.h"

namespace regularsolids_test {

namespace {

using Pyramid = CDrawObject_Geometry_Solid_Regular_Pyramid;
using Prism = CDrawObject_Geometry_Solid_Regular_Prism;
using Frustum = CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid;

// Answers the side-count dialog from a script.
class SideCountAnswer : public CShapeDialogs {
 public:
  // Installs itself as the shape dialogs for its lifetime and puts the former ones back at the
  // end, so two of these must be nested or follow one another.
  explicit SideCountAnswer(int n) : m_n(n), m_pOld(SetShapeDialogs(this)) {}
  ~SideCountAnswer() override { SetShapeDialogs(m_pOld); }
  BOOL AskSideCount(CWnd*, int& nSides) override {
    ++nAsked;
    // A negative number plays the user's Cancel and leaves nSides as it was.
    if (m_n < 0) return FALSE;
    nSides = m_n;
    return TRUE;
  }
  int nAsked = 0;

 private:
  int m_n;
  CShapeDialogs* m_pOld;
};

// nKind indexes kKindNames. The side count goes in before the work points are reset, so a drag
// begins from the n-sided solid.
std::unique_ptr<Pyramid> Make(int nKind, int n) {
  std::unique_ptr<Pyramid> p(nKind == 0 ? new Pyramid : nKind == 1 ? new Prism : new Frustum);
  p->SetSideCount(n);
  solidtest::ResetWorkPoints(*p);
  return p;
}

const char* const kKindNames[3] = {"pyramid", "prism", "frustum pyramid"};

// The plan of the base: each vertex relative to P0, unprojected.
std::vector<POINT> Plan(const Pyramid& s, const std::vector<POINT>& v) {
  // Offsets from v[0] are unprojected, so P0 is the origin of the plan, the front edge lies along
  // y = 0 and the base extends towards negative y.
  std::vector<POINT> out;
  for (int i = 0; i < s.GetSideCount(); ++i) out.push_back(ObliqueUnproject(v[i].x - v[0].x, v[i].y - v[0].y));
  return out;
}

// The drawing of the solid as it stands (no engine: document units are canvas units), and
// its outline points where the drawing puts them.
struct Drawing {
  gditest::RecordingGraphics g{256};
  std::vector<POINT> v;
  explicit Drawing(Pyramid& s) {
    s.ComputeOutline(s.m_pPoints, v);
    POINT c;
    s.GetRotationCentre(&c);
    // The recorded drawing is relative to the rotation centre, so the outline points are shifted
    // by it as well; otherwise no segment would match them.
    for (POINT& p : v) p = POINT{p.x - c.x, p.y - c.y};
    s.Draw(&g, s.m_pPoints);
  }
  // The edges stroked with the pen, as pairs of outline indexes.
  std::set<std::pair<int, int>> Edges(DWORD crColor, int nOutline) const {
    // A segment matches in either direction and is filed with the smaller index first. The set
    // swallows repeated strokes, and segments that join no two outline points are dropped, so a
    // test that must exclude these has to compare the stroke total too.
    std::set<std::pair<int, int>> out;
    for (const auto& seg : solidtest::Segments(g, crColor))
      for (int i = 0; i < nOutline; ++i)
        for (int j = i + 1; j < nOutline; ++j)
          if ((solidtest::Same(seg.first, v[i]) && solidtest::Same(seg.second, v[j])) ||
              (solidtest::Same(seg.first, v[j]) && solidtest::Same(seg.second, v[i])))
            out.insert({i, j});
    return out;
  }
};

}  // namespace

TEST(RegularSolidsTest, SideCountComesFromTheDialogAndCancelRefuses) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    SCOPED_TRACE(kKindNames[nKind]);
    {
      SideCountAnswer cancel(-1);
      std::unique_ptr<Pyramid> p = Make(nKind, 6);
      EXPECT_FALSE(p->InitAfterInsert(nullptr));
      EXPECT_EQ(1, cancel.nAsked);
    }
    {
      SideCountAnswer five(5);
      // The count starts at 6, so the 5 expected below can only come from the dialog.
      std::unique_ptr<Pyramid> p = Make(nKind, 6);
      ASSERT_TRUE(p->InitAfterInsert(nullptr));
      EXPECT_EQ(5, p->GetSideCount());
      // Five sides give the pyramid 5 base points and the apex, the other two solids two rings of
      // 5. The pyramid alone offers one point more in GetPoints than its outline has.
      EXPECT_EQ(nKind == 0 ? 6 : 10, p->GetOutlinePointCount());
      EXPECT_EQ(nKind == 0 ? 7 : 10, p->GetPoints(nullptr, -1, nullptr, nullptr));
      EXPECT_EQ(2, p->GetHandlePoints(nullptr));
      EXPECT_EQ(nKind == 0, p->CanRotate() != 0);
    }
  }
}

TEST(RegularSolidsTest, BaseIsARegularPolygonInThePlanForEverySideCount) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    for (int n = 3; n <= 64; ++n) {
      SCOPED_TRACE(::testing::Message() << kKindNames[nKind] << " n=" << n);
      std::unique_ptr<Pyramid> p = Make(nKind, n);
      // Once as first built and once with a front edge grown by a drag.
      for (int nPass = 0; nPass < 2; ++nPass) {
        const POINT* w = p->m_pWorkPoints;
        std::vector<POINT> v;
        p->ComputeBaseVertices(w[0], w[1], w[2], v);
        ASSERT_EQ(n, (int)v.size());
        const std::vector<POINT> plan = Plan(*p, v);
        const double s = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
        double cx = 0, cy = 0;
        for (const POINT& q : plan) {
          cx += q.x / (double)n;
          cy += q.y / (double)n;
        }
        // Radius of the circle through the corners of a regular polygon with side s; for n = 6 the
        // sine is 0.5 and r equals s. Equal sides alone would let a rhombus pass for a square, so
        // each vertex's distance from the centre is checked too.
        const double r = s / (2 * std::sin(kPi / n));
        // The points are whole numbers, so the slack has a fixed part for rounding and one that
        // grows with the side: 12 in all for a side of 3000.
        const double tol = 6 + s * 0.002;
        for (int i = 0; i < n; ++i) {
          const POINT a = plan[i], b = plan[(i + 1) % n];
          ASSERT_NEAR(s, Distance(a.x, a.y, b.x, b.y), tol) << "side " << i;
          ASSERT_NEAR(r, DistanceF(a.x, a.y, cx, cy), tol) << "vertex " << i;
          ASSERT_LE(a.y, 3) << "the base lies on the far side of the front edge";
        }
        // The projected centre is the plan centre projected.
        const POINT c = p->ProjectedBaseCentre(w[0].x, w[0].y, w[1].x, w[1].y);
        const POINT cPlan = ObliqueUnproject(c.x - w[0].x, c.y - w[0].y);
        EXPECT_NEAR(cx, cPlan.x, tol);
        EXPECT_NEAR(cy, cPlan.y, tol);
        solidtest::DragState drag(0);
        // Grows the front edge for the second pass; the result of the last drag is not looked at.
        p->MoveHandle(drag, 2500, 0);
      }
    }
  }
}

TEST(RegularSolidsTest, PyramidApexStartsAtTheFrameMiddleAndStandsOverTheCentreAfterAFrontDrag) {
  for (int n : {3, 4, 5, 6}) {
    SCOPED_TRACE(n);
    std::unique_ptr<Pyramid> p = Make(0, n);
    const POINT* w = p->m_pWorkPoints;
    EXPECT_EQ(p->m_nWidth / 2, w[3].x);
    EXPECT_EQ(0, w[3].y);
    const POINT c = p->ProjectedBaseCentre(w[0].x, w[0].y, w[1].x, w[1].y);
    if (n == 4) {
      EXPECT_NEAR(c.x, w[3].x, 1);
    }
    const LONG nHeight = c.y - w[3].y;
    solidtest::DragState drag(0);
    // Even a drag by nothing places the apex anew: it moves sideways over the base centre and
    // keeps its height, measured before as c.y - w[3].y because y runs downwards.
    p->MoveHandle(drag, 0, 0);
    const POINT c1 = p->ProjectedBaseCentre(w[0].x, w[0].y, w[1].x, w[1].y);
    EXPECT_EQ(c1.x, w[3].x);
    EXPECT_NEAR(nHeight, c1.y - w[3].y, 1) << "the apex keeps its height";
  }
}

TEST(RegularSolidsTest, HandlesKeepTheirMinimumsAndTheFrustumHandleStaysRightOfTheAxis) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    SCOPED_TRACE(kKindNames[nKind]);
    std::unique_ptr<Pyramid> p = Make(nKind, 5);
    const POINT* w = p->m_pWorkPoints;
    {
      solidtest::DragState drag(0);
      p->MoveHandle(drag, -100000, 3000);
    }
    EXPECT_EQ(300, w[1].x - w[0].x);
    EXPECT_EQ(w[0].y, w[1].y);
    // The pyramid's second handle is its apex, which may even go below the base, so no least
    // height is expected.
    if (nKind == 0) continue;
    solidtest::DragState drag(1);
    p->MoveHandle(drag, 0, -100000);
    EXPECT_GE(w[3].y - w[1].y, 300);
    if (nKind == 1) {
      EXPECT_EQ(300, w[3].y - w[1].y);
    }
  }
  // The frustum's bottom handle dragged across the axis comes back mirrored on its right.
  std::unique_ptr<Pyramid> f = Make(2, 6);
  POINT* w = f->m_pWorkPoints;
  solidtest::DragState drag(1);
  POINT cb;
  ASSERT_TRUE(f->ProjectedAxisPoint(w[0], w[1], w[3], &cb));
  const POINT before = w[3];
  // The shift takes the handle across the axis, 400 further from it than before. With the axis at
  // 1000 and the handle at 1600 it is -1600 and leads to 0; mirrored that is 2000, or 1600 + 400.
  f->MoveHandle(drag, -2 * (before.x - cb.x) - 400, 0);
  ASSERT_TRUE(f->ProjectedAxisPoint(w[0], w[1], w[3], &cb));
  EXPECT_GE(w[3].x, cb.x);
  EXPECT_NEAR(before.x + 400, w[3].x, 3) << "mirrored through the axis";
}

// A decagon's front edge of 0.2 mm puts the projected centre straight above P1: the axis
// point has no slope to follow. A file can hold such a frustum; the handles never make one.
TEST(RegularSolidsTest, FrustumWithoutAnAxisSlopeKeepsItsShapeAndItsLastState) {
  std::unique_ptr<Pyramid> f = Make(2, 10);
  POINT* w = f->m_pWorkPoints;
  // The front edge runs from 1000 to 1020 with its middle at 1010. The oblique shift towards the
  // back adds the other 10, which the assert below confirms before the rest relies on it.
  const POINT pts[4] = {{1000, 1000}, {1020, 1000}, {1030, 995}, {1500, 1400}};
  std::copy(pts, pts + 4, w);
  // Drags work on the work points and Drawing reads the stored ones, so both get this shape.
  std::copy(pts, pts + 4, f->m_pPoints);
  const POINT c = f->ProjectedBaseCentre(w[0].x, w[0].y, w[1].x, w[1].y);
  ASSERT_EQ(w[1].x, c.x);
  POINT cb = {-1, -1};
  EXPECT_FALSE(f->ProjectedAxisPoint(w[0], w[1], w[3], &cb));
  EXPECT_EQ(-1, cb.x) << "no point is made up";
  std::vector<POINT> bottom;
  f->ComputeFrustumBottom(w[0], w[1], w[2], w[3], bottom);
  ASSERT_EQ(10u, bottom.size());
  // A division by a vanishing slope would throw the ring far away; the bound of 100000 is wide
  // against input points between 995 and 1500.
  for (const POINT& p : bottom) {
    EXPECT_LT(std::abs(p.x), 100000);
    EXPECT_LT(std::abs(p.y), 100000);
  }
  for (int h = 0; h < 2; ++h) {
    SCOPED_TRACE(h);
    solidtest::DragState drag(h);
    f->MoveHandle(drag, 40, 700);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(solidtest::Same(pts[i], w[i])) << "the step is refused";
  }
  Drawing d(*f);
  EXPECT_FALSE(d.g.Strokes().empty());
}

TEST(RegularSolidsTest, EachDrawingHidesTheBackEdgesOfItsView) {
  struct Case {
    int nKind;
    std::set<std::pair<int, int>> hidden;  // for n = 4
  };
  // The back-left vertex (3) is the hidden one: its lateral edge and the two base or bottom
  // edges that meet there.
  const Case kCases[] = {
      {0, {{3, 4}, {2, 3}, {0, 3}}},
      {1, {{3, 7}, {6, 7}, {4, 7}}},
      {2, {{3, 7}, {6, 7}, {4, 7}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(kKindNames[c.nKind]);
    std::unique_ptr<Pyramid> p = Make(c.nKind, 4);
    solidtest::SetPens(*p);
    Drawing d(*p);
    const int nOutline = p->GetOutlinePointCount();
    EXPECT_EQ(c.hidden, d.Edges(solidtest::kHiddenColor, nOutline)) << d.g.Describe();
    const std::set<std::pair<int, int>> visible = d.Edges(solidtest::kLineColor, nOutline);
    // The pyramid has 4 base and 4 lateral edges, the other two solids 4 more in their second
    // ring. Together with the check that no edge is in both sets, the sum gives each edge one pen.
    EXPECT_EQ((size_t)(c.nKind == 0 ? 8 : 12), visible.size() + c.hidden.size()) << d.g.Describe();
    for (const auto& e : c.hidden) EXPECT_EQ(0u, visible.count(e));
  }
}

TEST(RegularSolidsTest, EveryEdgeGetsOnePenOverSideCounts) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    for (int n : {3, 5, 6, 7, 8, 12, 64}) {
      SCOPED_TRACE(::testing::Message() << kKindNames[nKind] << " n=" << n);
      std::unique_ptr<Pyramid> p = Make(nKind, n);
      solidtest::SetPens(*p);
      Drawing d(*p);
      const size_t nStrokes = d.g.Strokes().size();
      // Raw strokes also reveal an edge stroked twice, which the sets from Edges would hide. One
      // ring and the lateral edges make 2n, a second ring 3n: 192 for a prism with 64 sides.
      EXPECT_EQ((size_t)(nKind == 0 ? 2 * n : 3 * n), nStrokes) << d.g.Describe();
      EXPECT_FALSE(solidtest::Segments(d.g, solidtest::kHiddenColor).empty()) << "some edges face away";
    }
  }
}

TEST(RegularSolidsTest, InvertedPyramidShowsItsWholeBaseAndFillsItLast) {
  std::unique_ptr<Pyramid> p = Make(0, 6);
  solidtest::SetPens(*p);
  p->m_FillStyle = solidtest::SolidFill(0xFF000030);
  p->m_BottomFill = solidtest::SolidFill(0xFF000040);
  {
    Drawing upright(*p);
    const std::vector<DWORD> fills = solidtest::FillColors(upright.g);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(0xFF000040u, fills.front()) << "the base first while the apex is above it";
  }
  // The apex dragged far below the base.
  {
    solidtest::DragState drag(1);
    p->MoveHandle(drag, 0, 12000);
  }
  // The drag leaves its result in the work points, but Drawing reads m_pPoints, so the points are
  // carried over first.
  for (int i = 0; i < 4; ++i) p->m_pPoints[i] = p->m_pWorkPoints[i];
  Drawing d(*p);
  const std::set<std::pair<int, int>> visible = d.Edges(solidtest::kLineColor, 7);
  // Edges files the smaller index first, so the closing edge from 5 back to 0 is looked up as {0,
  // 5}.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(1u, visible.count({std::min(i, (i + 1) % 6), std::max(i, (i + 1) % 6)})) << i;
  const std::vector<DWORD> fills = solidtest::FillColors(d.g);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(0xFF000040u, fills.back()) << "the base after the sides";
  EXPECT_EQ(1, std::count(fills.begin(), fills.end(), 0xFF000040u));
}

TEST(RegularSolidsTest, HiddenLineWithoutPenStillShowsAsDragFeedback) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    SCOPED_TRACE(kKindNames[nKind]);
    std::unique_ptr<Pyramid> p = Make(nKind, 6);
    solidtest::SetPens(*p);
    size_t nAll;
    {
      Drawing d(*p);
      nAll = d.g.Strokes().size();
    }
    p->m_HiddenLine.m_nDash = LINE_DASH_NONE;
    size_t nHidden;
    {
      Drawing d(*p);
      nHidden = nAll - d.g.Strokes().size();
      EXPECT_TRUE(solidtest::Segments(d.g, solidtest::kHiddenColor).empty());
      EXPECT_GT(nHidden, 0u);
      EXPECT_EQ((size_t)0, nAll - d.g.Strokes().size() - nHidden);
    }
    solidtest::DragState feedback(DRAG_HANDLE_NONE, true);
    // The rotation centre is a global. It is set to the solid's own for this drawing and put back
    // before the checks, so no later test inherits it; Drawing records in its constructor, so the
    // strokes are complete by then.
    const POINT saved = g_ptRotateCentre;
    p->GetRotationCentre(&g_ptRotateCentre);
    Drawing d(*p);
    g_ptRotateCentre = saved;
    EXPECT_EQ(nAll, d.g.Strokes().size()) << "every edge as a feedback line";
    EXPECT_TRUE(solidtest::FillColors(d.g).empty());
  }
}

}  // namespace regularsolids_test
