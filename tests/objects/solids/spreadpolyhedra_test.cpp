// The nets of the prism, pyramid and frustum pyramid: made at their solid, n strips with n - 1
// folds whatever the percentage, a fan of n congruent triangles, the frustum with equal ends
// as a rectangle at its solid; following the solid's drags with the offset a dragged net
// keeps, standing still while the solid turns and level again when it is reshaped; the
// percentage page with its range, and chunk 2130.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/solids/regularprism.h"
#include "objects/solids/spreadpolyhedra.h"
#include "tests/objects/solids/spread_fixture.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/seedcorpus.h"

namespace spreadpolyhedra_test {

namespace {

using Pyramid = CDrawObject_Geometry_Solid_Regular_Pyramid;
using Prism = CDrawObject_Geometry_Solid_Regular_Prism;
using Frustum = CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid;
using Spread = CDrawObject_Geometry_Solid_Spread;
using PrismNet = CDrawObject_Geometry_Solid_Spread_Regular_Prism;
using PyramidNet = CDrawObject_Geometry_Solid_Spread_Regular_Pyramid;
using FrustumNet = CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid;

// Joins the record to a CObject, so that one object can be handed to the net's page calls and its
// fields read or set directly.
struct ScalePage : CObject, CScalePageRecord {};

// The solid with the side count, and its net.
struct NetOnSolid : solidtest::NetOnSolid {
  // WithSides runs while the arguments for the base constructor are made, so the side count is in
  // place before that constructor puts the solid into the engine and recomputes the net. Set any
  // later, the net would still be that of the old side count. The base takes ownership of both
  // pointers.
  NetOnSolid(Pyramid* s, Spread* n, int nSides, int nPercent = 100)
      : solidtest::NetOnSolid(WithSides(s, nSides), n, nPercent) {}
  static Pyramid* WithSides(Pyramid* s, int nSides) {
    s->SetSideCount(nSides);
    return s;
  }
};

double Len(POINT a, POINT b) { return Distance(a.x, a.y, b.x, b.y); }

}  // namespace

TEST(SpreadPolyhedraTest, PrismNetIsNStripsWithNMinusOneFoldsWhateverThePercentage) {
  for (int nSides : {3, 6, 11}) {
    for (int nPercent : {100, 50, 10}) {
      SCOPED_TRACE(testing::Message() << nSides << " sides at " << nPercent << "%");
      NetOnSolid t(new Prism, new PrismNet, nSides);
      // At 100 the net keeps the percentage its constructor was given. The other values go in
      // through the property page, so the widths below also show that setting the page makes the
      // net again.
      if (nPercent != 100) {
        ScalePage page;
        page.m_nScale = nPercent;
        EXPECT_EQ(1, t.net->SetPropertyData(SOLID_SPREAD_PAGE_SCALE, &page));
      }
      const POINT n0 = t.Net(0), n1 = t.Net(1), n2 = t.Net(2), n3 = t.Net(3);
      EXPECT_TRUE(solidtest::Same(t.Solid(2), n0)) << "made at the back top vertex";
      const double edge = Len(t.Solid(0), t.Solid(1)), side = Len(t.Solid(1), t.Solid(3));
      // The product is truncated once, for the whole width and not strip by strip: an edge of
      // 1000.5 with 3 sides at 10% gives 300.15, so 300.
      EXPECT_EQ((LONG)std::trunc(edge * nSides * nPercent / 100.0), n1.x - n0.x);
      EXPECT_EQ(n0.y, n1.y);
      EXPECT_EQ((LONG)std::trunc(side), n3.y - n0.y) << "the height is never scaled";
      EXPECT_TRUE(solidtest::Same(POINT{n1.x, n3.y}, n2));
      EXPECT_EQ(n1.x - n0.x, t.net->m_nWidth) << "the frame is the rectangle";
      EXPECT_EQ(n3.y - n0.y, t.net->m_nHeight);

      t.net->m_LineStyle.m_crColor = solidtest::kLineColor;
      gditest::RecordingGraphics g(256);
      // The corners run from the top left to the top right, bottom right and bottom left, moved so
      // that the first lies at the origin.
      const POINT pts[4] = {{0, 0}, {n1.x - n0.x, 0}, {n1.x - n0.x, n3.y - n0.y}, {0, n3.y - n0.y}};
      t.net->Draw(&g, pts);
      const auto folds = solidtest::Segments(g, solidtest::kLineColor);
      // The count is exact, so the outline must not turn up among the segments of the line colour.
      ASSERT_EQ((size_t)nSides - 1, folds.size());
      for (size_t i = 0; i < folds.size(); ++i) {
        EXPECT_EQ(folds[i].first.x, folds[i].second.x) << "upright";
        // Segments are compared by index and so must be drawn from left to right. A net 300 wide
        // with 3 sides has its folds at 100 and 200.
        EXPECT_NEAR((double)(i + 1) * pts[1].x / nSides, folds[i].first.x, 1.0) << "equal strips";
      }
    }
  }
}

TEST(SpreadPolyhedraTest, PyramidNetFansNCongruentTrianglesAboutTheApex) {
  for (int nSides : {3, 4, 6, 9}) {
    double dFirstAngle = 0;
    for (int nPercent : {100, 60}) {
      SCOPED_TRACE(testing::Message() << nSides << " sides at " << nPercent << "%");
      NetOnSolid t(new Pyramid, new PyramidNet, nSides, nPercent);
      EXPECT_TRUE(solidtest::Same(t.Solid(3), t.Net(0))) << "the apex";
      const auto faces = t.Faces();
      ASSERT_EQ((size_t)nSides, faces.size());
      const double slant = Len(faces[0][0], faces[0][1]), base = Len(faces[0][1], faces[0][2]);
      // Triangles shrunk to almost nothing would meet the tolerances of a few units below without
      // proving anything.
      ASSERT_GT(base, 100);
      for (size_t i = 0; i < faces.size(); ++i) {
        ASSERT_EQ(3u, faces[i].size());
        EXPECT_TRUE(solidtest::Same(t.Net(0), faces[i][0]));
        EXPECT_NEAR(slant, Len(faces[i][0], faces[i][2]), 2.0) << i;
        EXPECT_NEAR(base, Len(faces[i][1], faces[i][2]), 3.0) << i;
        if (i > 0) {
          EXPECT_TRUE(solidtest::Same(faces[i - 1][2], faces[i][1])) << "faces " << i - 1 << " and " << i;
        }
      }
      // The percentage scales the unrolled angle.
      const double a = 2 * std::asin(base / 2 / slant);
      // The angle at the apex follows from the isosceles triangle, half the base over the slant
      // being the sine of half the angle. The 100% pass has to come first in the list, as it
      // stores the angle the next pass compares with.
      if (nPercent == 100) {
        dFirstAngle = a;
      } else {
        // The angle is compared and not the base, because a chord does not shrink in proportion.
        // With a slant of 2000 and a base of 1000, the angle falls from 0.505 to 0.303 but the
        // base to about 604, not 600.
        EXPECT_NEAR(dFirstAngle * 0.6, a, 0.01);
      }
      // Inside the middle face it hits, beyond the apex it does not.
      const auto& mid = faces[nSides / 2];
      const POINT centroid = {(mid[0].x + mid[1].x + mid[2].x) / 3, (mid[0].y + mid[1].y + mid[2].y) / 3};
      // HitTest takes canvas pixels, and the engine draws 10 document units a pixel.
      EXPECT_TRUE(t.net->HitTest(centroid.x / 10, centroid.y / 10));
      const POINT far = {2 * t.Net(0).x - centroid.x, 2 * t.Net(0).y - centroid.y};
      // The far point is the centroid mirrored through the apex. Only when the whole fan spans
      // less than a half turn can it not hold two opposite directions; 3.0 stays a little below
      // pi. A wider fan may cover the far point, so nothing is asked of it.
      if (nSides * a < 3.0) {
        EXPECT_FALSE(t.net->HitTest(far.x / 10, far.y / 10));
      }
    }
  }
}

TEST(SpreadPolyhedraTest, FrustumWithEqualEndsUnrollsToStripsAtItsSolid) {
  NetOnSolid t(new Frustum, new FrustumNet, 5);
  // The bottom vertex straight below P1 makes the bottom as large as the top.
  t.solid->m_pPoints[3] = POINT{t.solid->m_pPoints[1].x, t.solid->m_pPoints[1].y + 2500};
  // The stored point was written directly, so the absolute points have to be rebuilt before the
  // net is made again, the same order Reshape keeps.
  t.solid->MakeAbsolutePoints();
  t.net->Recompute();
  const POINT n0 = t.Net(0), n1 = t.Net(1), n2 = t.Net(2), n3 = t.Net(3);
  EXPECT_TRUE(solidtest::Same(t.Solid(2), n0)) << "at the solid's top vertex";
  // Point 4 holds the whole pyramid's apex when the net is a fan. With equal ends the side edges
  // are parallel and meet nowhere, so it repeats the first corner.
  EXPECT_TRUE(solidtest::Same(n0, t.Net(4)));
  const double a = Len(t.Solid(0), t.Solid(1));
  EXPECT_NEAR(5 * a, n1.x - n0.x, 5.0);
  EXPECT_EQ(2500, n3.y - n0.y) << "as high as between the rims";
  EXPECT_TRUE(solidtest::Same(POINT{n1.x, n3.y}, n2));
  ASSERT_EQ(1u, t.Faces().size());
  // Dividing the sum by 20 halves it to the rectangle's centre and turns units into pixels in one
  // step.
  EXPECT_TRUE(t.net->HitTest((n0.x + n2.x) / 20, (n0.y + n2.y) / 20));
  EXPECT_FALSE(t.net->HitTest(n2.x / 10 + 20, n2.y / 10 + 20));

  t.net->m_LineStyle.m_crColor = solidtest::kLineColor;
  gditest::RecordingGraphics g(256);
  const POINT pts[5] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}};
  t.net->Draw(&g, pts);
  EXPECT_EQ(4u, solidtest::Segments(g, solidtest::kLineColor).size()) << "four folds between five strips";
}

TEST(SpreadPolyhedraTest, FrustumNetFansTrapeziaAboutTheWholePyramidsApex) {
  for (int nSides : {3, 4, 7}) {
    SCOPED_TRACE(nSides);
    NetOnSolid t(new Frustum, new FrustumNet, nSides);
    const auto faces = t.Faces();
    ASSERT_EQ((size_t)nSides, faces.size());
    const POINT apex = t.Net(4);
    // Corners 0 and 1 of a face lie on the top rim, 2 and 3 on the bottom one, with 3 on the same
    // side edge as 0.
    const double r0 = Len(apex, faces[0][0]), r3 = Len(apex, faces[0][3]);
    EXPECT_GT(r3, r0) << "the bottom rim lies beyond the top";
    for (size_t i = 0; i < faces.size(); ++i) {
      EXPECT_NEAR(r0, Len(apex, faces[i][1]), 2.0) << i;
      EXPECT_NEAR(r3, Len(apex, faces[i][2]), 2.0) << i;
      if (i > 0) {
        EXPECT_TRUE(solidtest::Same(faces[i - 1][1], faces[i][0]));
      }
    }
  }
}

TEST(SpreadPolyhedraTest, NetFollowsItsSolidKeepsItsOffsetAndStaysLevel) {
  NetOnSolid t(new Pyramid, new PyramidNet, 5);
  const auto faces0 = t.Faces();
  // The apex handle drags the solid taller: the net stays on it and grows.
  t.Drag(t.solid.get(), 1, 0, -60);
  EXPECT_TRUE(solidtest::Same(t.Solid(3), t.Net(0)));
  // The drag of 60 pixels raises the apex by 600 units. A slanted edge lengthens by less than the
  // height does, so only 300 is asked for.
  EXPECT_GT(Len(t.Net(0), t.Net(1)), Len(faces0[0][0], faces0[0][1]) + 300);

  // Dragged away by itself, the net keeps its distance when the solid changes again.
  t.Drag(t.net.get(), DRAG_HANDLE_MOVE, 150, 40);
  const POINT apex = t.Solid(3);
  // The drag of 150 by 40 pixels is 1500 by 400 units, measured from the solid's apex, where the
  // net's first point lay until then.
  EXPECT_TRUE(solidtest::Same(POINT{apex.x + 1500, apex.y + 400}, t.Net(0)));
  t.Drag(t.solid.get(), 1, 0, 30);
  EXPECT_TRUE(solidtest::Same(POINT{t.Solid(3).x + 1500, t.Solid(3).y + 400}, t.Net(0)));
  t.Drag(t.solid.get(), DRAG_HANDLE_MOVE, -70, 20);
  EXPECT_TRUE(solidtest::Same(POINT{t.Solid(3).x + 1500, t.Solid(3).y + 400}, t.Net(0)));

  // Turning the solid leaves the net; reshaping it next puts the net back, level.
  const auto before = t.Faces();
  std::vector<POINT> n(3);
  for (int i = 0; i < 3; ++i) n[i] = t.Net(i);
  t.Turn();
  EXPECT_NEAR(t.Solid(0).x, t.Solid(1).x, 2) << "the solid turned: its front edge stands upright";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(solidtest::Same(n[i], t.Net(i))) << i;
  // One pixel is enough to have the net made again, and changes the pyramid by just 10 units. The
  // tolerance of 15 below leaves room for that, while a net turned by a quarter would miss it
  // widely.
  t.Drag(t.solid.get(), 1, 0, 1);
  const auto after = t.Faces();
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i)
    for (int j = 1; j < 3; ++j) {
      // The same shape, not turned: each corner the same way from the apex as before.
      EXPECT_NEAR(before[i][j].x - before[i][0].x, after[i][j].x - after[i][0].x, 15.0) << i << "," << j;
      EXPECT_NEAR(before[i][j].y - before[i][0].y, after[i][j].y - after[i][0].y, 15.0) << i << "," << j;
    }
}

TEST(SpreadPolyhedraTest, PercentagePageKeepsItsRangeAndChunk2130RoundTrips) {
  NetOnSolid t(new Prism, new PrismNet, 4);
  ScalePage page;
  UINT captions[4] = {};
  ASSERT_EQ(3, t.net->GetPropertyPages(nullptr, captions));
  EXPECT_EQ((std::vector<UINT>{9801, 9802, 9909}), std::vector<UINT>(captions, captions + 3));
  t.net->GetPropertyData(SOLID_SPREAD_PAGE_SCALE, &page);
  EXPECT_EQ(100, page.m_nScale);
  const LONG nWidth = t.net->m_nWidth;
  // The first two lie just outside the range at either end. A bad value is refused and not moved
  // to the nearest limit: 9 leaves the percentage at 100 and does not make it 10.
  for (int nBad : {9, 101, 0, -5}) {
    page.m_nScale = nBad;
    t.net->SetPropertyData(SOLID_SPREAD_PAGE_SCALE, &page);
    EXPECT_EQ(100, t.net->m_nPercentage) << nBad;
    EXPECT_EQ(nWidth, t.net->m_nWidth) << nBad;
  }
  page.m_nScale = 55;
  t.net->SetPropertyData(SOLID_SPREAD_PAGE_SCALE, &page);
  EXPECT_NEAR(nWidth * 0.55, t.net->m_nWidth, 1.0);

  EXPECT_EQ(std::vector<WORD>{SOLID_SPREAD_CHUNK}, testsupport::PropertyTags(*t.net));
  std::vector<BYTE> body = testsupport::SavedBody(*t.net);
  // The first two bytes are 2130, or 0x0852, with the low byte first; the last is the percentage
  // set above.
  const BYTE chunk[7] = {0x52, 0x08, 1, 0, 0, 0, 55};
  auto it = std::search(body.begin(), body.end(), chunk, chunk + 7);
  // This has to stop the test on failure, since the iterator is written through below.
  ASSERT_NE(body.end(), it);
  std::unique_ptr<Spread> back = testsupport::Reloaded(*t.net);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(55, back->m_nPercentage);
  // A stored percentage the page could not give is held within its range.
  it[6] = 0;
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  // Writing leaves the position at the end of the file, where Load would find nothing to read.
  f.SeekToBegin();
  PrismNet damaged;
  damaged.Load(&f);
  // Loading raises the stored 0 to the minimum, unlike the page, which ignores a value out of
  // range and keeps the old one.
  EXPECT_EQ(SOLID_SPREAD_MIN_PERCENT, damaged.m_nPercentage);
}

}  // namespace spreadpolyhedra_test
