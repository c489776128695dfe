// The apparatus' parts: graduations of the cylinder and the burettes, the switches (stoppers,
// neck ratio, side arm, desiccant, rubber pieces) as the drawings show them, and the delivery
// pipes' sizes, empty legs and the second bent pipe's handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/apparatuspagerecords.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/chemistry/burettes.h"
#include "objects/chemistry/flasks.h"
#include "objects/chemistry/funnels.h"
#include "objects/chemistry/pipes.h"
#include "objects/chemistry/tubes.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace parts_test {

namespace {

// Joins the record with CObject so that one object can be passed to both SetPropertyData and
// GetPropertyData.
struct CSideJawsPage : CObject, CSideJawsPageRecord {};

// Each call starts from a new CDragState in which just the handle is set, so no state of an
// earlier drag carries over. The moved points stay in the object.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// The frame W x H at the origin, the level point in its middle.
std::vector<POINT> Frame(int W, int H) { return {{0, 0}, {W, 0}, {W, H}, {0, H}, {W / 2, H / 2}}; }

// Fills of the colour, for finding a part among the recorded paths.
int CountFills(const gditest::RecordingGraphics& g, Gdiplus::ARGB c) {
  int n = 0;
  // Strokes of the same colour are left out. The result is a number of paths and says nothing of
  // their size, so a caller needs a colour that no other part is filled with.
  for (const gditest::DrawnPath& p : g.Paths()) n += !p.bStroke && p.color == c;
  return n;
}

TEST(PartsTest, TheCylindersGraduationStepsFromTheFootAndStopsFiveStepsBelowTheTop) {
  struct Case {
    // The step is the width divided by 21, but at least 1: 420 gives 20, while 21, 20, 5 and even
    // 0 give 1. The counts follow from the first tick at H - W / 10 and the last one at five steps
    // or more from the top.
    int W, H, nStep, nCount;
  } cases[] = {
      // 420 wide: ticks 20 apart from B - 42 = 958 while y - 0 >= 100.
      {420, 1000, 20, (958 - 100) / 20 + 1}, {21, 300, 1, (300 - 2 - 5) + 1},
      {20, 300, 1, (300 - 2 - 5) + 1},  // narrower than 21: still one unit
      {5, 100, 1, (100 - 0 - 5) + 1},        {0, 50, 1, 50 - 5 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.W);
    const auto ticks = CDrawObject_Chemistry_Measuring_Tube::Graduation(c.W, 0, c.H);
    ASSERT_EQ((int)ticks.size(), c.nCount);
    const int g = c.W / 10;
    EXPECT_EQ(ticks.front().y, c.H - g) << "the first tick on the foot's top line";
    // Ticks are numbered from 1 at the foot. A multiple of 10 is also a multiple of 5, so the
    // tenth must be tested first to get its triple length.
    for (size_t i = 0; i < ticks.size(); ++i) {
      const int n = (int)i + 1;
      EXPECT_EQ(ticks[i].y, c.H - g - (int)i * c.nStep);
      EXPECT_EQ(ticks[i].nLength, n % 10 == 0 ? 3 * g : n % 5 == 0 ? 2 * g : g) << n;
    }
    // For the width 420 the last tick is at 958 - 42 * 20 = 118; one more would be at 98, above
    // the limit of 100. The two checks together pin down the end from both sides.
    EXPECT_GE(ticks.back().y, 5 * c.nStep);
    EXPECT_LT(ticks.back().y - c.nStep, 5 * c.nStep) << "the next tick would be too high";
  }
}

TEST(PartsTest, TheCylinderDrawsItsTicksFromTheLeftWall) {
  CDrawObject_Chemistry_Measuring_Tube t;
  const std::vector<POINT> pts = Frame(420, 1000);
  gditest::RecordingGraphics g(64);
  t.DrawOutline(&g, pts.data());
  // The left wall stands a tenth of the width in, 420 / 10 = 42, which is also the length of a
  // short tick.
  const int xl = 42;
  EXPECT_TRUE(g.HasSegment({xl, 958}, {xl + 42, 958}));
  EXPECT_TRUE(g.HasSegment({xl, 958 - 4 * 20}, {xl + 84, 958 - 4 * 20})) << "the fifth tick twice as long";
  EXPECT_TRUE(g.HasSegment({xl, 958 - 9 * 20}, {xl + 126, 958 - 9 * 20})) << "the tenth three times";
}

TEST(PartsTest, TheBurettesCarryTrunc4vOver18TicksThreeUnitsApart) {
  struct Case {
    // The count is 4 * v / 18 without its remainder: 160 / 18 gives 8, 640 / 18 gives 35 and 68 /
    // 18 gives 3. For v = 4 the result is 16 / 18 = 0, so a short tube has no ticks.
    int v, nCount;
  } cases[] = {{40, 8}, {160, 35}, {17, 3}, {4, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    // The ticks start at the second argument, 100, and go downwards. The third, 40, sets the
    // lengths 10 and 20.
    const auto ticks = CDrawObject_Chemistry_Acid_Buret::Graduation(c.v, 100, 40);
    ASSERT_EQ((int)ticks.size(), c.nCount);
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i].y, 100 + 3 * (int)i);
      EXPECT_EQ(ticks[i].nLength, i % 2 == 0 ? 10 : 20) << "w / 4 first, then w / 2";
    }
  }
  struct Tip {
    // The pairs sit on both sides of each step: the result rises between 6 and 7, 12 and 13, and
    // 22 and 23. The steps are unevenly spaced, so one fixed divisor would not reproduce them.
    int s, c;
  } tips[] = {{6, 0}, {7, 1}, {12, 1}, {13, 2}, {22, 2}, {23, 3}, {0, 0}};
  for (const Tip& t : tips) EXPECT_EQ(CDrawObject_Chemistry_Acid_Buret::TipConvergence(t.s), t.c) << t.s;
}

TEST(PartsTest, StoppersShowAndHideAsTheirSwitchesSay) {
  // Each apparatus with a stopper fill of a colour of its own: the stopper's fill is drawn
  // while its switch is on, and only then.
  struct Case {
    int nType;
    bool bDefault;
  } cases[] = {{4002, false}, {4003, false}, {4004, false}, {4005, false}, {4006, false}, {4007, true},
               {4101, false}, {4113, false}, {4203, true},  {4204, true},  {4106, true},  {4108, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> o(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(c.nType)));
    tagFillStyle* pFill = nullptr;
    BYTE* pShown = nullptr;
    // The casts find the class that holds the stopper's fill and switch, and the two pointers let
    // the rest of the loop treat every apparatus alike. The comma keeps both assignments under the
    // one if.
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Conical_Flask*>(o.get()))
      pFill = &p->m_StopperFill, pShown = &p->m_bStopper;
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Measuring_Flask*>(o.get()))
      pFill = &p->m_StopperFill, pShown = &p->m_bStopper;
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Test_Tube*>(o.get()))
      pFill = &p->m_StopperFill, pShown = &p->m_bStopper;
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Tundish_Division*>(o.get()))
      pFill = &p->m_StopperFill, pShown = &p->m_bStopper;
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Drying_Tube*>(o.get()))
      pFill = &p->m_StopperFill, pShown = &p->m_bStopper;
    if (auto* p = dynamic_cast<CDrawObject_Chemistry_Acuti_Tube2*>(o.get()))
      pFill = &p->m_StopperFill, pShown = &p->m_bStopper;
    // A type that none of the casts fits would leave both pointers null, so the test has to stop
    // here before they are used.
    ASSERT_NE(pFill, nullptr);
    // The default is checked before the loop below overwrites the switch.
    EXPECT_EQ(*pShown != 0, c.bDefault);
    *pFill = ApparatusSolidFill(0xFF12AB34);
    // One frame serves all types; its fifth point is the level.
    std::vector<POINT> pts = Frame(300, 1200);
    for (BYTE b : {0, 1}) {
      *pShown = b;
      gditest::RecordingGraphics g(64);
      o->Draw(&g, pts.data());
      EXPECT_EQ(CountFills(g, 0xFF12AB34) > 0, b != 0) << (int)b;
    }
  }
}

TEST(PartsTest, TheSeparatoryFunnelsStopperSwitchLeavesItsTap) {
  CDrawObject_Chemistry_Tundish_Division f;
  // The tap and the stopper get different colours, so that each can be counted without the other.
  f.m_TapFill = ApparatusSolidFill(0xFF0000AA);
  f.m_StopperFill = ApparatusSolidFill(0xFF00AA00);
  const std::vector<POINT> pts = Frame(400, 1200);
  f.m_bStopper = 0;
  gditest::RecordingGraphics g(64);
  f.Draw(&g, pts.data());
  EXPECT_GT(CountFills(g, 0xFF0000AA), 0) << "the tap stays";
  EXPECT_EQ(CountFills(g, 0xFF00AA00), 0) << "the stopper goes";
}

TEST(PartsTest, TheNeckRatioSetsTheStoppersWidthAndIsClampedWhenDrawn) {
  struct Case {
    int nType;
    double dRatio;
    // The ratio times 400: 0.6 gives 240. Ratios above 1 count as 1 and give 400, negative ones
    // count as 0, and NaN is drawn like 0.2, which gives 80.
    int nWidth;  // of the stopper rectangle, device units, frame 400 wide
  } cases[] = {
      {4002, 0.5, 200}, {4002, 0.2, 80}, {4006, 0.6, 240},         {4003, 0.5, 200},
      {4002, 7.0, 400}, {4002, -1.0, 0}, {4002, std::nan(""), 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nType << " " << c.dRatio);
    std::unique_ptr<CGeometryObject> o(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(c.nType)));
    auto* flask = dynamic_cast<CDrawObject_Chemistry_Conical_Flask*>(o.get());
    // The member is set directly and not through a property page, so an out-of-range value reaches
    // Draw and has to be limited there.
    flask->m_dNeckRatio = c.dRatio;
    flask->m_bStopper = 1;
    flask->m_StopperFill = ApparatusSolidFill(0xFF12AB34);
    const std::vector<POINT> pts = Frame(400, 600);
    gditest::RecordingGraphics g(64);
    o->Draw(&g, pts.data());
    // -1 means that no stopper fill was found, which differs from a path of width 0. The ratio
    // -1.0 must end here.
    int nWidth = -1;
    for (const gditest::DrawnPath& p : g.Paths())
      if (!p.bStroke && p.color == 0xFF12AB34) {
        int l = p.points[0].x, r = l;
        // The coordinates of a POINT are LONG while l and r are int, so the template argument has
        // to be given; std::min cannot deduce one type from two.
        for (const POINT& q : p.points) l = std::min<int>(l, q.x), r = std::max<int>(r, q.x);
        nWidth = r - l;
      }
    if (c.nWidth == 0)
      EXPECT_EQ(nWidth, -1) << "a stopper of no width is not drawn";
    else
      EXPECT_EQ(nWidth, c.nWidth);
  }
  // The gas-collecting bottle's stopper is 4 x W / 20 high.
  CDrawObject_Chemistry_Gas_Collecting_Vessel bottle;
  bottle.m_bStopper = 1;
  bottle.m_StopperFill = ApparatusSolidFill(0xFF12AB34);
  const std::vector<POINT> pts = Frame(400, 600);
  gditest::RecordingGraphics g(64);
  bottle.Draw(&g, pts.data());
  // Without this flag the test would pass when no stopper is drawn, since the checks inside the
  // loop would not run.
  bool bFound = false;
  for (const gditest::DrawnPath& p : g.Paths())
    if (!p.bStroke && p.color == 0xFF12AB34) {
      int t = p.points[0].y, b = t;
      for (const POINT& q : p.points) t = std::min<int>(t, q.y), b = std::max<int>(b, q.y);
      EXPECT_EQ(t, 0);
      EXPECT_EQ(b, 80);
      bFound = true;
    }
  EXPECT_TRUE(bFound);
}

TEST(PartsTest, TheSideArmsRatiosRoundIntoBytesAndTheArmReachesBeyondTheFrame) {
  CDrawObject_Chemistry_Test_Tube_SideJaws t;
  CSideJawsPage page;
  page.m_bStopper = 1;
  // The ratios are kept as whole hundredths: 0.123 becomes 12 and 0.255 becomes 26. Reading the
  // page back gives 0.12, so the third decimal is lost.
  page.m_dLengthRatio = 0.123;
  page.m_dRadiusRatio = 0.255;
  t.SetPropertyData(TEST_TUBE_PAGE_PLUG, &page);
  EXPECT_EQ(t.m_nArmLength, 12);
  EXPECT_EQ(t.m_nArmRadius, 26);
  EXPECT_EQ(t.m_bStopper, 1);
  CSideJawsPage shown;
  t.GetPropertyData(TEST_TUBE_PAGE_PLUG, &shown);
  EXPECT_DOUBLE_EQ(shown.m_dLengthRatio, 0.12);
  // Length 100, radius 10 on a tube 200 wide: the arm 200 beyond the right side, 40 high,
  // centred a quarter of the way down.
  t.m_nArmLength = 100;
  // Both numbers are percentages of the tube's width of 200: the length 100 adds 200 and puts the
  // arm's end at x = 400, and the radius 10 puts its edges 20 above and below the middle line, at
  // 230 and 270.
  t.m_nArmRadius = 10;
  const std::vector<POINT> pts = Frame(200, 1000);
  gditest::RecordingGraphics g(64);
  t.DrawOutline(&g, pts.data());
  const int yc = 1000 / 4;
  EXPECT_TRUE(g.Describe().find("(400,") != std::string::npos) << g.Describe();
  bool bArm = false;
  for (const gditest::DrawnPath& p : g.Strokes())
    for (size_t i = 0; i + 1 < p.points.size(); ++i)
      if (p.points[i].x == 400 && p.points[i].y == yc - 20 && p.points[i + 1].x == 400 && p.points[i + 1].y == yc + 20)
        bArm = true;
  EXPECT_TRUE(bArm) << g.Describe();
  // No liquid in the arm: its region is the tube's.
  CRgn region;
  t.CreateOutlineRegion(&region, pts.data());
  // (300, 250) lies inside the arm and (100, 250) inside the tube at the same height, so the two
  // checks differ only in the part they hit.
  EXPECT_FALSE(region.PtInRegion(300, yc));
  EXPECT_TRUE(region.PtInRegion(100, yc));
}

TEST(PartsTest, TheDryingTubesDesiccantFillsTheBulbWhileItIsShown) {
  CDrawObject_Chemistry_Drying_Tube d;
  EXPECT_EQ(d.m_DesiccantFill.m_nHatch, 47);
  EXPECT_EQ(d.m_DesiccantFill.m_nKind, FILL_KIND_HATCH);
  // A solid fill replaces the default hatch, so that the bulb's filling is recorded in one colour
  // that can be counted.
  d.m_DesiccantFill = ApparatusSolidFill(0xFF654321);
  const std::vector<POINT> pts = Frame(245, 735);
  for (BYTE b : {0, 1}) {
    d.m_bDesiccant = b;
    gditest::RecordingGraphics g(64);
    d.Draw(&g, pts.data());
    EXPECT_EQ(CountFills(g, 0xFF654321), b != 0 ? 1 : 0);
  }
}

// ---- Delivery pipes ----

TEST(PartsTest, APipeWithAnEmptyLegDrawsNothing) {
  struct Case {
    int nType;
    // The rows cover the straight pipe with both ends in one place, the single bend with its first
    // or second leg empty, and the double bend with its middle or last leg empty. A leg of no
    // length has no direction to set the pipe's walls off from.
    std::vector<POINT> pts;
  } cases[] = {
      {4110, {{10, 10}, {10, 10}}},
      {4111, {{0, 0}, {0, 0}, {100, 100}}},
      {4111, {{0, 0}, {100, 0}, {100, 0}}},
      {4112, {{0, 100}, {0, 0}, {0, 0}, {100, 100}, {0, 0}}},
      {4112, {{0, 100}, {0, 0}, {100, 0}, {100, 0}, {50, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> o(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(c.nType)));
    // The bent pipes derive from the straight one, so this cast reaches the rubber switches of all
    // three types. All are turned on to show that no rubber piece is drawn either.
    auto* pipe = dynamic_cast<CDrawObject_Chemistry_Straight_Pipe*>(o.get());
    pipe->m_bRubberStart = pipe->m_bRubberEnd = pipe->m_bRubberMiddle = 1;
    gditest::RecordingGraphics g(64);
    o->Draw(&g, c.pts.data());
    EXPECT_TRUE(g.Paths().empty()) << g.Describe();
  }
}

TEST(PartsTest, RubberPiecesSitAtTheChosenEndsWithTheirSizesAtAnyZoom) {
  for (double dScale : {0.05, 0.2}) {
    SCOPED_TRACE(dScale);
    geomtest::CGeomTestEngine engine(dScale);
    CDrawObject_Chemistry_Straight_Pipe pipe;
    engine.Place(&pipe, 0, 0);
    pipe.m_bRubberStart = 1;
    pipe.m_RubberFill = ApparatusSolidFill(0xFF000000);
    pipe.m_FillStyle = ApparatusSolidFill(0xFFCCCCCC);
    const POINT pts[2] = {{0, 0}, {1000, 0}};
    gditest::RecordingGraphics g(64);
    pipe.Draw(&g, pts);
    // The rubber piece: 5 mm long and 1.2 mm on either side, at the start only.
    const double lr = 500 * dScale, rr = 120 * dScale, rp = 50 * dScale;
    int nRubber = 0;
    for (const gditest::DrawnPath& p : g.Paths()) {
      if (p.bStroke || p.color != 0xFF000000) continue;
      ++nRubber;
      int l = p.points[0].x, r = l, t = p.points[0].y, b = t;
      for (const POINT& q : p.points)
        l = std::min<int>(l, q.x), r = std::max<int>(r, q.x), t = std::min<int>(t, q.y), b = std::max<int>(b, q.y);
      // The piece begins at the pipe's end point and reaches inwards along the pipe, not beyond
      // it.
      EXPECT_EQ(l, 0);
      EXPECT_NEAR(r, lr, 1);
      EXPECT_NEAR(b - t, 2 * rr, 1);
    }
    // One piece is expected because the start alone is switched on; the other two switches are off
    // by default.
    EXPECT_EQ(nRubber, 1);
    for (const gditest::DrawnPath& p : g.Paths())
      if (!p.bStroke && p.color == 0xFFCCCCCC) {
        int t = p.points[0].y, b = t;
        for (const POINT& q : p.points) t = std::min<int>(t, q.y), b = std::max<int>(b, q.y);
        EXPECT_NEAR(b - t, 2 * rp, 1) << "the pipe 0.5 mm on either side";
      }
  }
}

TEST(PartsTest, ABentPipeWhoseLegsLieInOneLineStillDrawsAClosedBend) {
  CDrawObject_Chemistry_Curved_Pipe1 pipe;
  pipe.m_FillStyle = ApparatusSolidFill(0xFFCCCCCC);
  // The side lines of two legs in one line are parallel and do not cross at a single point, so the
  // bend cannot be built from their crossing here.
  const POINT pts[3] = {{0, 100}, {200, 100}, {400, 100}};
  gditest::RecordingGraphics g(64);
  pipe.Draw(&g, pts);
  ASSERT_EQ(CountFills(g, 0xFFCCCCCC), 1);
  for (const gditest::DrawnPath& p : g.Paths())
    if (!p.bStroke) {
      EXPECT_TRUE(p.bClosed);
      int t = p.points[0].y, b = t;
      for (const POINT& q : p.points) t = std::min<int>(t, q.y), b = std::max<int>(b, q.y);
      // The limit is 0.8 mm on either side of the middle line, rounded up to whole pixels, with
      // one more pixel for rounding.
      EXPECT_LE(b - t, 2 * (int)std::ceil(pipe.SizeToDevice(0.8)) + 1) << "no bulge at the straight bend";
    }
}

TEST(PartsTest, MovingACornerOfTheSecondBentPipeMovesOnlyThatPointAndCentresTheMiddle) {
  CDrawObject_Chemistry_Curved_Pipe2 pipe;
  CArray<CPoint, CPoint> handles;
  // The object has five points but four handles: the middle point is derived from its neighbours
  // and cannot be dragged by itself.
  EXPECT_EQ(pipe.GetHandlePoints(&handles), 4);
  EXPECT_EQ(pipe.m_pPoints[4].x, 1000);
  EXPECT_EQ(pipe.m_pPoints[4].y, 80);
  pipe.MakeAbsolutePoints();
  std::vector<POINT> before(pipe.m_pWorkPoints, pipe.m_pWorkPoints + 5);
  for (int h = 0; h < 4; ++h) {
    SCOPED_TRACE(h);
    // The drags build on each other, which is why the points are recorded again at the end of each
    // round. An offset of 301 can make the sum of two corners odd, so the middle must be halved in
    // whole numbers just as the checks do it.
    Drag(pipe, h, 301, -57);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pipe.m_pWorkPoints[i].x, before[i].x + (i == h ? 301 : 0));
      EXPECT_EQ(pipe.m_pWorkPoints[i].y, before[i].y + (i == h ? -57 : 0));
    }
    const POINT* p = pipe.m_pWorkPoints;
    // Point 4 lies halfway between points 1 and 2, the ends of the middle leg. Moving point 0 or 3
    // must leave it where it is.
    EXPECT_EQ(p[4].x, (p[1].x + p[2].x) / 2);
    EXPECT_EQ(p[4].y, (p[1].y + p[2].y) / 2);
    before.assign(pipe.m_pWorkPoints, pipe.m_pWorkPoints + 5);
  }
  // A middle rubber piece is centred on point 4.
  pipe.m_bRubberMiddle = 1;
  pipe.m_RubberFill = ApparatusSolidFill(0xFF000000);
  // The middle leg runs from x = 0 to 400 and point 4 is at 200, where the centre of the rubber
  // piece is expected.
  const POINT pts[5] = {{0, 300}, {0, 0}, {400, 0}, {400, 300}, {200, 0}};
  gditest::RecordingGraphics g(64);
  pipe.Draw(&g, pts);
  ASSERT_EQ(CountFills(g, 0xFF000000), 1);
  for (const gditest::DrawnPath& p : g.Paths())
    if (!p.bStroke && p.color == 0xFF000000) {
      int l = p.points[0].x, r = l;
      for (const POINT& q : p.points) l = std::min<int>(l, q.x), r = std::max<int>(r, q.x);
      EXPECT_NEAR((l + r) / 2.0, 200, 1);
    }
}

TEST(PartsTest, ThePipesSizePageIsTakenByMeaningAndConvertedWhenDrawn) {
  geomtest::CGeomTestEngine engine(0.1);
  CDrawObject_Chemistry_Straight_Pipe pipe;
  engine.Place(&pipe, 0, 0);
  struct CSizePage : CObject, CPipeSizePageRecord {
  } page;
  // Three different values, so that a mix-up between the radii and the length would show.
  page.m_dPipeRadius = 2;
  page.m_dRubberRadius = 3;
  page.m_dRubberLength = 4;
  pipe.SetPropertyData(PIPE_PAGE_SIZES, &page);
  EXPECT_DOUBLE_EQ(pipe.m_dPipeRadius, 2);
  EXPECT_DOUBLE_EQ(pipe.m_dRubberRadius, 3);
  EXPECT_DOUBLE_EQ(pipe.m_dRubberLength, 4);
  EXPECT_NEAR(pipe.SizeToDevice(2), 20, 0.5) << "2 mm at 0.1 pixels per 0.01 mm";
  // NaN and negative sizes come out as 0, so they cannot carry over into the drawn coordinates.
  EXPECT_EQ(pipe.SizeToDevice(std::nan("")), 0);
  EXPECT_EQ(pipe.SizeToDevice(-3), 0);
}

}  // namespace

}  // namespace parts_test
