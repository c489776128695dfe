// The mechanics diagram objects: the member table (what each type id makes, its pages, and
// that saving at once and reloading gives the same body), their chunks and copies, the
// springs' measures and pictures, the floors' band and pages, the bodies' size pages and the
// cart's wheels, the instruments' scales, and a picture of every member built.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/block.h"
#include "objects/physics/dolly.h"
#include "objects/physics/floor.h"
#include "objects/physics/forcegraph.h"
#include "objects/physics/globule.h"
#include "objects/physics/hinge.h"
#include "objects/physics/instruments.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/bevelblock.h"
#include "objects/physics/pendulum.h"
#include "objects/physics/pulley.h"
#include "objects/physics/punchtape.h"
#include "objects/physics/spring.h"
#include "objects/physics/tracks.h"
#include "objects/physics/weights.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/physics/member_table.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace mechanics_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;
using testsupport::SavedBody;

struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CShadowPage : CObject, CShadowlinePageRecord {};
struct CRectPage : CObject, CRectSizePageRecord {};
struct CCirclePage : CObject, CCircleSizePageRecord {};

// 100 % at 96 pixels per inch.
constexpr double kScale100 = 96.0 / 2540.0;

std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// The device points the object's picture is drawn from (no rotation).
std::vector<POINT> DevicePoints(geomtest::CGeomTestEngine& engine, const CGeometryObject& o) {
  std::vector<POINT> d;
  for (int i = 0; i < o.GetPointCount(); ++i) {
    const CPoint c = engine.ToCanvas(o.m_x + o.m_pPoints[i].x, o.m_y + o.m_pPoints[i].y);
    d.push_back(POINT{c.x, c.y});
  }
  return d;
}

void Render(uitest::KitCanvas& canvas, CGeometryObject& o, bool bSmooth = true) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  if (bSmooth) g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  o.Render(&g);
}

bool Dark(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

// Whether a dark pixel lies within 2 pixels of (x, y).
bool DarkNear(const uitest::KitCanvas& canvas, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (Dark(canvas.At(x + dx, y + dy))) return true;
  return false;
}

// ---- The member table ----

using Member = physicstest::MemberRow;

const std::vector<Member>& Members() {
  static const std::vector<POINT> spring = {{0, 250},  {2000, 250}, {700, 250}, {1300, 250},
                                            {1000, 0}, {1000, 500}, {1000, 250}};
  static const std::vector<Member> members = {
      {3101, "CDrawObject_Physics_Mechanics_Spring_Line", 2000, 500, spring, {9801}, {2410}},
      {3102, "CDrawObject_Physics_Mechanics_Spring_Curve", 2000, 500, spring, {9801}, {2410}},
      {3103, "CDrawObject_Physics_Mechanics_Spring_Circle", 2000, 500, spring, {9801}, {2410}},
      {3104, "CDrawObject_Physics_Mechanics_Floor", 2400, 0, {{0, 0}, {2400, 0}}, {9886, 9887, 9812}, {}},
      {3113,
       "CDrawObject_Physics_Mechanics_Floor_Arc",
       1000,
       1000,
       {{0, 0}, {1000, 1000}, {293, 707}},
       {9886, 9887, 9812}, {}},
      {3105, "CDrawObject_Physics_Mechanics_Block", 1200, 1000, {}, {9810, 9811, 9808, 9812, 9803}, {}},
      {3106, "CDrawObject_Physics_Mechanics_Globule", 1000, 1000, {{500, 500}, {1000, 500}}, {9810, 9811, 9808, 9812}, {}},
      {3107,
       "CDrawObject_Physics_Mechanics_Dolly",
       1200,
       800,
       {{0, 0}, {1200, 0}, {1200, 800}, {0, 800}, {240, 1000}, {960, 1000}},
       {9891, 9888, 9890, 9889, 9803}, {}},
      {3108, "CDrawObject_Physics_Mechanics_Heavy", 1000, 1000, {}, {9810, 9811, 9808, 9803}, {}},
      {3115, "CDrawObject_Physics_Mechanics_Heavy2", 1000, 1000, {}, {9810, 9811, 9808, 9803}, {}},
      {3109, "CDrawObject_Physics_Mechanics_Weight", 800, 1200, {}, {9810, 9811, 9808, 9803}, {}},
      {3116, "CDrawObject_Physics_Mechanics_Hook", 0, 800, {{0, 0}, {0, 800}}, {9801}, {}},
      {3110, "CDrawObject_Physics_Mechanics_Ruler", 8000, 800, {}, {9801, 9802, 9803}, {}},
      {3111, "CDrawObject_Physics_Mechanics_Micrometer", 3500, 2000, {}, {9801, 9802, 9803}, {}},
      {3112, "CDrawObject_Physics_Mechanics_Caliper", 4000, 2500, {}, {9801, 9802, 9803}, {}},
      {3120,
       "CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram",
       4000,
       2500,
       {{0, 0}, {2000, 0}, {4000, 2500}, {2000, 2500}},
       {9801, 9854}, {2040}},
      {3121,
       "CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram",
       4000,
       2500,
       {{0, 0}, {2000, 0}, {4000, 2500}, {2000, 2500}},
       {9801, 9912, 9854}, {2040, 2140}},
      {3122, "CDrawObject_Physics_Mechanics_ForceGraph_AuxRect", 4000, 2500, {}, {9801, 9912, 9854}, {2040, 2140}},
      {3123,
       "CDrawObject_Physics_Mechanics_ForceGraph_Triangle",
       4000,
       2500,
       {{0, 0}, {2000, 0}, {4000, 2500}},
       {9801, 9854}, {2040}},
      {3130,
       "CDrawObject_Physics_Mechanics_BevelBlock",
       2000,
       1000,
       {{0, 1000}, {2000, 0}, {1000, 500}, {1000, 250}},
       {9801, 9802}, {}},
      {3131, "CDrawObject_Physics_Mechanics_SpringBalance", 0, 2000, {{0, 0}, {0, 2000}}, {9801, 9802}, {}},
      {3132, "CDrawObject_Physics_Mechanics_Pulley", 0, 2000, {{0, 0}, {0, 2000}}, {9801, 9802}, {2340}},
      {3133, "CDrawObject_Physics_Mechanics_GroupPulley", 0, 3000, {{0, 0}, {0, 3000}}, {9801, 9802}, {2340}},
      {3134, "CDrawObject_Physics_Mechanics_Pendulum", 0, 2000, {{0, 0}, {0, 2000}, {0, 1500}}, {9801, 9802}, {}},
      {3135,
       "CDrawObject_Physics_Mechanics_Ellipse_Flute",
       3000,
       2000,
       {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {750, 0}, {1500, 1000}},
       {9801, 9802, 9803}, {}},
      {3137,
       "CDrawObject_Physics_Mechanics_Quarter_Flute_Extra",
       3000,
       2000,
       {{0, 0}, {500, 0}, {1500, 1333}, {3000, 1666}, {3000, 2000}, {0, 2000}},
       {9801, 9802, 9803}, {}},
      {3136,
       "CDrawObject_Physics_Mechanics_Quarter_Flute",
       3000,
       2000,
       {{0, 0}, {500, 0}, {3000, 1333}, {3000, 1666}, {3000, 2000}, {0, 2000}},
       {9801, 9802, 9803}, {}},
      {3138, "CDrawObject_Physics_Mechanics_Desk", 2000, 1000, {}, {9801, 9802, 9803}, {}},
      {3139, "CDrawObject_Physics_Mechanics_HalfDesk", 2000, 1000, {}, {9801, 9802, 9803}, {}},
      {3140, "CDrawObject_Physics_Mechanics_Hinge", 300, 0, {{0, 0}, {300, 0}}, {9801, 9802}, {2345}},
      {3141, "CDrawObject_Physics_Mechanics_HingeBar", 3000, 0, {{0, 0}, {200, 0}, {3000, 0}}, {9801, 9802}, {2345}},
      {3142, "CDrawObject_Physics_Mechanics_PunchTape", 8000, 1000, {}, {9801, 9802, 9803}, {}},
  };
  return members;
}

// A default member writes no property chunk of its own but the springs' kind, the force
// graphs' arrow (and auxiliary line), the pulleys' mounts and the hinges' kinds.
TEST(MechanicsTest, EveryMemberIsMadeWithItsDefaultsAndReloadsAlike) {
  for (const Member& m : Members()) {
    std::vector<BYTE> body;
    physicstest::ExpectMemberDefaults(m, 2450, &body);
    if (body.empty()) continue;
    // A seed of fuzz_mechanics, whose first byte picks the class in its own table's order.
    std::vector<BYTE> seed{(BYTE)(&m - Members().data())};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_mechanics_seeds", std::string("member_") + std::to_string(m.nType), seed);
  }
}

TEST(MechanicsTest, ExtraStylesAreStoredOnlyWhenChangedAndTravelWithACopy) {
  // A block with its grain changed saves chunk 2700; reset to the defaults it saves none.
  CDrawObject_Physics_Mechanics_Block block;
  block.m_SecondLine.m_crColor = 0xFF8B4513;
  EXPECT_EQ(PropertyTags(block), std::vector<WORD>{2700});
  auto reloaded = Reloaded(block);
  EXPECT_EQ(reloaded->GetPropertyPages(nullptr, nullptr), 5);
  EXPECT_EQ(dynamic_cast<CDrawObject_Physics_Mechanics_Block&>(*reloaded).m_SecondLine.m_crColor, 0xFF8B4513u);
  block.m_SecondLine = tagLineStyle();
  EXPECT_TRUE(PropertyTags(block).empty());

  // A cart with only its wheel line changed writes all three styles in its chunk.
  CDrawObject_Physics_Mechanics_Dolly cart;
  cart.m_WheelLine.m_nWidth = 60;
  CMemFile f;
  cart.SaveProperties(&f);
  f.SeekToBegin();
  CChunkReader reader;
  reader.Reset();
  WORD nTag = 0;
  DWORD nLength = 0;
  ASSERT_TRUE(reader.NextChunk(&f, nTag, nLength));
  EXPECT_EQ(nTag, 2700);
  CMemFile three;
  tagLineStyle().Write(&three);
  cart.m_WheelLine.Write(&three);
  tagFillStyle().Write(&three);
  EXPECT_EQ(nLength, (DWORD)three.GetLength());

  // Copies (what the clipboard makes) keep the extra styles of every kind of member.
  CDrawObject_Physics_Mechanics_Dolly cartCopy;
  cart.m_WheelFill.m_nKind = FILL_KIND_SOLID;
  cartCopy.CopyFrom(&cart);
  EXPECT_TRUE(cartCopy.m_WheelLine.IsEqual(cart.m_WheelLine));
  EXPECT_TRUE(cartCopy.m_WheelFill.IsEqual(cart.m_WheelFill));
  CDrawObject_Physics_Mechanics_Floor floor, floorCopy;
  floor.m_Hatch.m_nDepth = 450;
  floor.m_Hatch.m_bOtherSide = 1;
  floorCopy.CopyFrom(&floor);
  EXPECT_EQ(floorCopy.m_Hatch.m_nDepth, 450);
  EXPECT_EQ(floorCopy.m_Hatch.m_bOtherSide, 1);
  CDrawObject_Physics_Mechanics_Weight weight, weightCopy;
  weight.m_SecondLine.m_nDash = 2;
  weightCopy.CopyFrom(&weight);
  EXPECT_EQ(weightCopy.m_SecondLine.m_nDash, 2u);
}

TEST(MechanicsTest, AChunkOfAnotherClassIsRefused) {
  // Chunk 2700 means the second line style to a block and nothing to a floor arc; the line
  // floor still hands other tags to the line's loader (its heads, 2040).
  CMemFile f;
  tagLineStyle().Write(&f);
  f.SeekToBegin();
  CDrawObject_Physics_Mechanics_Floor_Arc arc;
  EXPECT_EQ(arc.LoadProperty(&f, 2700, (DWORD)f.GetLength()), 0);
  CDrawObject_Physics_Mechanics_Block block;
  EXPECT_EQ(block.LoadProperty(&f, 2301, (DWORD)f.GetLength()), 0);
  CMemFile heads;
  tagLineArrowStyle().Write(&heads);
  heads.SeekToBegin();
  CDrawObject_Physics_Mechanics_Floor floor;
  EXPECT_EQ(floor.LoadProperty(&heads, 2040, (DWORD)heads.GetLength()), 1);
}

// ---- Springs ----

TEST(MechanicsTest, TheDefaultSpringHasThreeCoilsCentredBetweenEqualLeads) {
  geomtest::CGeomTestEngine engine(kScale100);
  CDrawObject_Physics_Mechanics_Spring_Line spring;
  engine.Place(&spring, 0, 0);
  const std::vector<POINT> d = DevicePoints(engine, spring);
  const SpringMeasures m = MeasureSpring(d.data());
  EXPECT_EQ(m.b, 20) << "the 22-pixel pitch is cut to a multiple of 4";
  EXPECT_EQ(m.n, 3);
  EXPECT_EQ(m.A, 9);
  const std::vector<POINT> zig = SpringZigzag(m, d[0].x, d[0].y);
  ASSERT_EQ(zig.size(), 9u);
  const int nLeadIn = zig[1].x - zig[0].x, nLeadOut = zig[8].x - zig[7].x;
  EXPECT_EQ(nLeadIn, nLeadOut);
  // Peaks one pitch apart on either side, the first on the right-hand side (below).
  EXPECT_EQ(zig[2].y, d[0].y + 9);
  EXPECT_EQ(zig[3].y, d[0].y - 9);
  EXPECT_EQ(zig[4].x - zig[2].x, 20);
}

TEST(MechanicsTest, ASpringShorterThanOnePitchIsAStraightLine) {
  struct Case {
    int L, b;
    size_t nPoints;
  } cases[] = {{15, 20, 3}, {0, 20, 3}, {40, 1, 83}};
  for (const Case& c : cases) {
    const POINT d[7] = {{0, 50}, {c.L, 50}, {0, 50}, {c.b, 50}, {0, 40}, {0, 60}, {0, 50}};
    const SpringMeasures m = MeasureSpring(d);
    const std::vector<POINT> zig = SpringZigzag(m, 0, 50);
    EXPECT_EQ(zig.size(), c.nPoints) << c.L;
    if (m.n == 0) {
      for (const POINT& p : zig) EXPECT_EQ(p.y, 50) << "on the axis";
    }
    EXPECT_EQ(zig.back().x, c.L);
  }
  // Points 2 and 3 closer than 4 pixels: the pitch is one pixel, never 0.
  const POINT close[7] = {{0, 0}, {30, 0}, {10, 0}, {13, 0}, {15, -5}, {15, 5}, {15, 0}};
  EXPECT_EQ(MeasureSpring(close).b, 1);
}

TEST(MechanicsTest, TheCentreHandleLeavesTheSpringAndTheRadiusHandleWidensIt) {
  CDrawObject_Physics_Mechanics_Spring_Circle spring;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&spring, 0, 0);
  const std::vector<POINT> before(spring.m_pWorkPoints, spring.m_pWorkPoints + 7);
  Drag(spring, 6, 300, 200);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(spring.m_pWorkPoints[i].x, before[(size_t)i].x) << i;
    EXPECT_EQ(spring.m_pWorkPoints[i].y, before[(size_t)i].y) << i;
  }
  Drag(spring, 4, 0, -200);
  EXPECT_GT(Distance(spring.m_pWorkPoints[4].x, spring.m_pWorkPoints[4].y, spring.m_pWorkPoints[6].x,
                     spring.m_pWorkPoints[6].y),
            250.0);
  EXPECT_FALSE(spring.CanRotate());
}

TEST(MechanicsTest, AReversedSpringIsTurnedHalfRound) {
  // The first zigzag peak lies on the right-hand side of the direction point 0 -> point 1:
  // below the axis for a spring drawn to the right, above it for one drawn to the left.
  geomtest::CGeomTestEngine engine(0.1);
  for (bool bReversed : {false, true}) {
    CDrawObject_Physics_Mechanics_Spring_Line spring;
    spring.m_LineStyle.m_nWidth = 10;
    if (bReversed) std::swap(spring.m_pPoints[0], spring.m_pPoints[1]);
    engine.Place(&spring, 0, 0);
    uitest::KitCanvas canvas(220, 60, RGB(255, 255, 255));
    Render(canvas, spring, false);
    const std::vector<POINT> d = DevicePoints(engine, spring);
    const SpringMeasures m = MeasureSpring(d.data());
    // The first peak, a quarter pitch past the lead-in from point 0.
    const int dir = bReversed ? -1 : 1;
    const int x = d[0].x + dir * (m.c + m.b / 4), yBelow = d[0].y + m.A, yAbove = d[0].y - m.A;
    EXPECT_TRUE(DarkNear(canvas, x, bReversed ? yAbove : yBelow)) << bReversed;
    EXPECT_FALSE(DarkNear(canvas, x, bReversed ? yBelow : yAbove)) << bReversed;
  }
}

// ---- Floors ----

TEST(MechanicsTest, TheFlipBoxMovesTheBandOncePerSheet) {
  CDrawObject_Physics_Mechanics_Floor floor;
  for (int nSheet = 1; nSheet <= 2; ++nSheet) {
    CShadowPage page;
    floor.GetPropertyData(2, &page);
    EXPECT_EQ(page.m_bFlip, 0) << "the box opens unticked";
    EXPECT_DOUBLE_EQ(page.m_dLength, nSheet == 1 ? 2.0 : 3.5);
    page.m_bFlip = 1;
    page.m_dLength = 3.5;
    EXPECT_EQ(floor.SetPropertyData(2, &page), 1);
    EXPECT_EQ(floor.m_Hatch.m_bOtherSide, nSheet == 1 ? 1 : 0);
  }
  EXPECT_EQ(floor.m_Hatch.m_nDepth, 350);
  // The band now differs from its defaults in depth only: the whole chunk is written.
  EXPECT_EQ(PropertyTags(floor), std::vector<WORD>{2301});
  EXPECT_EQ(dynamic_cast<CDrawObject_Physics_Mechanics_Floor&>(*Reloaded(floor)).m_Hatch.m_nDepth, 350);
  // A fill of no kind draws no band but is still stored.
  floor.m_Hatch.m_nDepth = 200;
  floor.m_Hatch.m_Fill.m_nKind = FILL_KIND_NONE;
  EXPECT_EQ(PropertyTags(floor), std::vector<WORD>{2301});
}

TEST(MechanicsTest, TheOlderFloorChunkGivesItsDepth) {
  CMemFile f;
  tagLineStyle().Write(&f);
  CChunkWriter::WriteU16(&f, 550);
  CChunkWriter::WriteU16(&f, 0x1234);
  const DWORD nLength = (DWORD)f.GetLength();
  f.SeekToBegin();
  CDrawObject_Physics_Mechanics_Floor floor;
  ASSERT_EQ(floor.LoadProperty(&f, 2300, nLength), 1);
  EXPECT_EQ(f.GetPosition(), (ULONGLONG)nLength) << "the whole chunk is read";
  EXPECT_EQ(floor.m_Hatch.m_nDepth, 550);
  EXPECT_EQ(floor.m_Hatch.m_Fill.m_nHatch, 19);
  EXPECT_EQ(floor.m_Hatch.m_bOtherSide, 0);
  f.SeekToBegin();
  CDrawObject_Physics_Mechanics_Floor_Arc arc;
  EXPECT_EQ(arc.LoadProperty(&f, 2300, nLength), 0) << "only the straight floor knew that form";
}

TEST(MechanicsTest, TheFloorBandLiesOnTheChosenSide) {
  geomtest::CGeomTestEngine engine(kScale100);
  for (BYTE bOther : {0, 1}) {
    CDrawObject_Physics_Mechanics_Floor floor;
    floor.m_Hatch.m_Fill.m_nKind = FILL_KIND_SOLID;
    floor.m_Hatch.m_bOtherSide = bOther;
    engine.Place(&floor, 400, 1000);
    uitest::KitCanvas canvas(120, 80, RGB(255, 255, 255));
    Render(canvas, floor, false);
    const std::vector<POINT> d = DevicePoints(engine, floor);
    const int x = (d[0].x + d[1].x) / 2;
    EXPECT_EQ(Dark(canvas.At(x, d[0].y + 4)), bOther == 0) << "below a floor drawn to the right";
    EXPECT_EQ(Dark(canvas.At(x, d[0].y - 4)), bOther == 1);
  }
}

TEST(MechanicsTest, AnInwardArcBandDeeperThanTheRadiusEndsNextToTheCentre) {
  geomtest::CGeomTestEngine engine(kScale100);
  CDrawObject_Physics_Mechanics_Floor_Arc arc;
  arc.m_Hatch.m_Fill.m_nKind = FILL_KIND_SOLID;
  arc.m_Hatch.m_bOtherSide = 1;
  arc.m_Hatch.m_nDepth = 2000;
  engine.Place(&arc, 500, 500);
  uitest::KitCanvas canvas(120, 120, RGB(255, 255, 255));
  Render(canvas, arc, false);
  // The arc from (0, 0) to (10, 10) mm through (2.93, 7.07) mm turns about (10, 0) mm; the band
  // fills the quarter disc up to a pixel from the centre.
  const CPoint c = engine.ToCanvas(500 + 1000, 500);
  EXPECT_TRUE(Dark(canvas.At(c.x - 4, c.y + 4)));
  EXPECT_TRUE(Dark(canvas.At(c.x - 20, c.y + 20)));
  EXPECT_FALSE(Dark(canvas.At(c.x + 6, c.y - 6))) << "nothing on the far side of the centre";
}

// ---- Bodies ----

TEST(MechanicsTest, TheBlockSizePageKeepsTheTopLeftCorner) {
  geomtest::CGeomTestEngine engine(kScale100);
  CDrawObject_Physics_Mechanics_Block block;
  engine.Place(&block, 3000, 2000);
  block.ApplyAbsolutePoints();
  CRectPage page;
  block.GetPropertyData(3, &page);
  EXPECT_DOUBLE_EQ(page.m_dLength, 12.0);
  EXPECT_DOUBLE_EQ(page.m_dHeight, 10.0);
  page.m_dLength = 50.0;
  page.m_dHeight = 7.5;
  EXPECT_EQ(block.SetPropertyData(3, &page), 1);
  EXPECT_EQ(block.m_nWidth, 5000);
  EXPECT_EQ(block.m_nHeight, 750);
  EXPECT_EQ(block.m_x, 3000);
  EXPECT_EQ(block.m_y, 2000);
  EXPECT_EQ(block.m_pPoints[2].x, 5000);
  EXPECT_EQ(block.m_pPoints[2].y, 750);
}

TEST(MechanicsTest, TheBallRadiusPageKeepsItsCentre) {
  geomtest::CGeomTestEngine engine(kScale100);
  CDrawObject_Physics_Mechanics_Globule ball;
  engine.Place(&ball, 3000, 2000);
  CCirclePage page;
  ball.GetPropertyData(3, &page);
  EXPECT_DOUBLE_EQ(page.m_dRadius, 5.0);
  page.m_dRadius = 8.0;
  ball.SetPropertyData(3, &page);
  EXPECT_EQ(ball.m_x + ball.m_pPoints[0].x, 3500);
  EXPECT_EQ(ball.m_y + ball.m_pPoints[0].y, 2500);
  EXPECT_EQ(ball.m_pPoints[1].x - ball.m_pPoints[0].x, 800);
  EXPECT_EQ(ball.m_nWidth, 1600);
}

TEST(MechanicsTest, CartWheelsHangBelowTheBodyAndFollowIt) {
  geomtest::CGeomTestEngine engine(kScale100);
  CDrawObject_Physics_Mechanics_Dolly cart;
  engine.Place(&cart, 0, 0);
  POINT* p = cart.m_pWorkPoints;
  // Dragging the left wheel's bottom 500 up (above the bottom edge, 300 over it) hangs both
  // wheels 300 below the edge.
  Drag(cart, 4, 0, -500);
  EXPECT_EQ(p[4].x, 240);
  EXPECT_EQ(p[4].y, 800 + 300);
  EXPECT_EQ(p[5].y, 800 + 300);
  // Widening the body by its bottom-right corner moves the right wheel's anchor with it.
  Drag(cart, 2, 500, 0);
  EXPECT_EQ(p[5].x, (0 + 4 * 1700) / 5);
  EXPECT_EQ(p[4].x, (1700 + 0) / 5);
  CRect rc;
  cart.GetOutlineBounds(rc);
  EXPECT_EQ(rc.bottom, 1100);
}

// ---- Instruments ----

// The columns of the dark runs that cross row y.
std::vector<int> RunsAcross(const uitest::KitCanvas& canvas, int y, int x1, int x2) {
  std::vector<int> runs;
  bool bIn = false;
  for (int x = x1; x < x2; ++x) {
    const bool bDark = Dark(canvas.At(x, y));
    if (bDark && !bIn) runs.push_back(x);
    bIn = bDark;
  }
  return runs;
}

TEST(MechanicsTest, ARulerHasMillimetreTicksFromFiveToSeventyFive) {
  for (double dScale : {0.2, 0.4}) {
    geomtest::CGeomTestEngine engine(dScale);
    CDrawObject_Physics_Mechanics_Ruler ruler;
    ruler.m_LineStyle.m_nWidth = 1;
    engine.Place(&ruler, 0, 0);
    uitest::KitCanvas canvas((int)(8200 * dScale), (int)(900 * dScale), RGB(255, 255, 255));
    Render(canvas, ruler, false);
    // Just under the top edge every tick crosses; the frame's sides are left out.
    const std::vector<int> runs = RunsAcross(canvas, 3, engine.HimetricToPixels(250), engine.HimetricToPixels(7750));
    ASSERT_EQ(runs.size(), 71u) << dScale;
    EXPECT_NEAR(runs.front(), engine.HimetricToPixels(500), 1);
    EXPECT_NEAR(runs.back(), engine.HimetricToPixels(7500), 1);
  }
  // A ruler narrower than 10 mm has no ticks.
  geomtest::CGeomTestEngine engine(0.2);
  CDrawObject_Physics_Mechanics_Ruler narrow;
  narrow.m_pPoints[1].x = narrow.m_pPoints[2].x = 900;
  engine.Place(&narrow, 0, 0);
  uitest::KitCanvas canvas(200, 200, RGB(255, 255, 255));
  Render(canvas, narrow, false);
  EXPECT_TRUE(RunsAcross(canvas, 3, 10, 170).empty());
}

TEST(MechanicsTest, TheMicrometerStepsTenPixelsAtEveryZoom) {
  std::vector<size_t> counts;
  for (double dScale : {0.1, 0.2}) {
    geomtest::CGeomTestEngine engine(dScale);
    CDrawObject_Physics_Mechanics_Micrometer gauge;
    gauge.m_LineStyle.m_nWidth = 1;
    engine.Place(&gauge, 0, 0);
    uitest::KitCanvas canvas((int)(3600 * dScale), (int)(2100 * dScale), RGB(255, 255, 255));
    Render(canvas, gauge, false);
    const std::vector<POINT> d = DevicePoints(engine, gauge);
    const int W = d[1].x - d[0].x, H = d[3].y - d[0].y, dd = W / 7, s = 3 * W / 7 + W / 14;
    const int ym = d[0].y + (H - 8 * H / 12) / 2 + (8 * H / 12) / 2;
    // Just under the sleeve's middle line the lower ticks cross, 10 pixels apart.
    const std::vector<int> runs = RunsAcross(canvas, ym + H / 40, d[0].x + dd + 1, d[0].x + dd + s);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[1] - runs[0], 10);
    counts.push_back(runs.size());
  }
  EXPECT_GT(counts[1], counts[0]) << "twice the zoom, about twice the ticks";
}

// ---- Force graphs ----

TEST(MechanicsTest, WithoutArrowShapeEverySideIsPlainInTheBaseStyle) {
  // The auxiliary sides red: with heads they are drawn red, without heads (as a drag outline
  // draws too) all five sides take the base pen.
  geomtest::CGeomTestEngine engine(0.05);
  for (BYTE nShape : {ARROW_TRIANGLE, ARROW_NONE}) {
    for (int nType : {3121, 3122}) {
      auto p = Make(nType);
      auto& graph = dynamic_cast<CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram&>(*p);
      graph.m_AuxLine.m_crColor = 0xFFFF0000;
      graph.m_AuxLine.m_nDash = LINE_DASH_SOLID;
      struct CArrowPage : CObject, CArrowPageRecord {
      } page;
      graph.GetPropertyData(2, &page);
      EXPECT_EQ(page.m_Arrow.m_nShape, ARROW_TRIANGLE);
      page.m_Arrow.m_nShape = nShape;
      EXPECT_EQ(graph.SetPropertyData(2, &page), 1);
      engine.Place(&graph, 200, 200);
      uitest::KitCanvas canvas(240, 160, RGB(255, 255, 255));
      Render(canvas, graph, false);
      const std::vector<POINT> d = DevicePoints(engine, graph);
      // The middle of the closing side 1-2.
      const COLORREF c = canvas.At((d[1].x + d[2].x) / 2, (d[1].y + d[2].y) / 2);
      EXPECT_EQ(c == RGB(255, 0, 0), nShape != ARROW_NONE) << nType;
      EXPECT_EQ(Dark(c), nShape == ARROW_NONE) << nType;
    }
  }
}

TEST(MechanicsTest, TheRightAngledForceGraphKeepsItsCornersSquare) {
  CDrawObject_Physics_Mechanics_ForceGraph_AuxRect rect;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&rect, 0, 0);
  for (int h : {2, 1, 0, 3}) {
    Drag(rect, h, 700, -400);
    const POINT* p = rect.m_pWorkPoints;
    for (int i = 0; i < 4; ++i) {
      const POINT a = p[(i + 3) % 4], b = p[i], c = p[(i + 1) % 4];
      const double dot = (double)(a.x - b.x) * (c.x - b.x) + (double)(a.y - b.y) * (c.y - b.y);
      const double la = Distance(a.x, a.y, b.x, b.y), lc = Distance(c.x, c.y, b.x, b.y);
      EXPECT_NEAR(dot / (la * lc), 0.0, 0.002) << "handle " << h << ", corner " << i;
    }
  }
  // The parallelogram stays a parallelogram.
  CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram slanted;
  engine.Place(&slanted, 0, 0);
  Drag(slanted, 2, 500, 300);
  const POINT* q = slanted.m_pWorkPoints;
  EXPECT_EQ(q[0].x + q[2].x, q[1].x + q[3].x);
  EXPECT_EQ(q[0].y + q[2].y, q[1].y + q[3].y);
  EXPECT_FALSE(slanted.CanRotate());
}

// ---- Apparatus along a line ----

TEST(MechanicsTest, APulleyIsHitOnItsStrapWheelAndHookAtEveryTurn) {
  geomtest::CGeomTestEngine engine(0.05);
  for (int nType : {3132, 3133}) {
    for (int nDegrees = 0; nDegrees < 360; nDegrees += 30) {
      SCOPED_TRACE(testing::Message() << nType << " at " << nDegrees << " degrees");
      auto p = Make(nType);
      const double a = nDegrees * 3.14159265358979 / 180;
      // A 40 mm segment from (5000, 5000), 200 pixels long.
      p->m_pPoints[0] = POINT{0, 0};
      p->m_pPoints[1] = POINT{(LONG)std::lround(4000 * std::cos(a)), (LONG)std::lround(-4000 * std::sin(a))};
      engine.Place(p.get(), 5000, 5000);
      const CPoint o = engine.ToCanvas(5000, 5000);
      // A point of the segment frame (along, across) on the canvas.
      auto at = [&](double u, double v) {
        return CPoint((int)std::lround(o.x + u * std::cos(a) + v * std::sin(a)),
                      (int)std::lround(o.y - u * std::sin(a) + v * std::cos(a)));
      };
      const bool bGroup = nType == 3133;
      const int e = bGroup ? 200 / 24 : 200 / 16, g = 3 * e;
      const CPoint wheel = at(bGroup ? g + e + 30 : 100, bGroup ? 25 : 40);  // off the axis, on a wheel
      const CPoint strap = at(g + 5, e - 2);                                 // the strap's edge
      const double m = 200 - 3 * e;                                          // where the hook starts
      const CPoint hook = at(((m + 200) / 2 + 200) / 2, (200 - m) / 8);      // inside the hook's curl
      const CPoint away = at(100, bGroup ? 90 : 80);
      EXPECT_TRUE(p->HitTest(wheel.x, wheel.y));
      EXPECT_TRUE(p->HitTest(strap.x, strap.y));
      EXPECT_TRUE(p->HitTest(hook.x, hook.y));
      EXPECT_FALSE(p->HitTest(away.x, away.y));
    }
  }
}

TEST(MechanicsTest, ThePendulumBobStaysInTheOuterHalf) {
  CDrawObject_Physics_Mechanics_Pendulum pendulum;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&pendulum, 0, 0);
  POINT* p = pendulum.m_pWorkPoints;
  Drag(pendulum, 2, 300, -1200);  // towards the pivot and off the string
  EXPECT_EQ(p[2].x, 0);
  EXPECT_EQ(p[2].y, 1000) << "stopped at the middle";
  Drag(pendulum, 2, 0, 1800);  // beyond point 1
  EXPECT_EQ(p[2].y, 2000) << "on point 1: the bob has no radius";
  // The end dragged: the bob keeps its share of the length.
  Drag(pendulum, 2, 0, -400);
  Drag(pendulum, 1, 2000, 0);
  EXPECT_EQ(p[2].x, 1600);
  EXPECT_EQ(p[2].y, 1600);
  // A string of no length gives no share: the bob stays where it is.
  p[1] = p[0];
  const POINT bob = p[2];
  Drag(pendulum, 1, 500, 500);
  EXPECT_EQ(p[2].x, bob.x);
  EXPECT_EQ(p[2].y, bob.y);
  p[1] = p[0];
  Drag(pendulum, 2, 50, 50);
  EXPECT_EQ(p[2].x, bob.x);
  EXPECT_EQ(p[2].y, bob.y);
}

TEST(MechanicsTest, TheInclineBlockStaysOnTheSlope) {
  CDrawObject_Physics_Mechanics_BevelBlock incline;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&incline, 0, 0);
  POINT* p = incline.m_pWorkPoints;
  // The block (its base 2 x 1 wide along the slope) dragged far past the lower end stops with
  // its base's end on it.
  Drag(incline, 2, -3000, 1500);
  POINT c[4];
  CDrawObject_Physics_Mechanics_BevelBlock::Block(p, c);
  const POINT lowEnd = c[1].x < c[2].x ? c[1] : c[2];
  EXPECT_NEAR(lowEnd.x, 0, 2);
  EXPECT_NEAR(lowEnd.y, 1000, 2);
  EXPECT_LT(p[3].y, p[2].y) << "still standing on the slope";
  // Past the upper end likewise.
  Drag(incline, 2, 5000, -2500);
  CDrawObject_Physics_Mechanics_BevelBlock::Block(p, c);
  const POINT highEnd = c[1].x > c[2].x ? c[1] : c[2];
  EXPECT_NEAR(highEnd.x, 2000, 2);
  EXPECT_NEAR(highEnd.y, 0, 2);
  // The slope flipped (point 1 dragged below point 0): the right angle moves under the other
  // end, and the block stays above the slope.
  EXPECT_EQ(CDrawObject_Physics_Mechanics_BevelBlock::SlopeCorner(p).x, 2000);
  Drag(incline, 1, 0, 2000);
  const POINT q = CDrawObject_Physics_Mechanics_BevelBlock::SlopeCorner(p);
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, 2000);
  POINT f;
  FootOfPerpendicular(&f, p[3].x, p[3].y, p[0].x, p[0].y, p[1].x, p[1].y);
  EXPECT_LT(p[3].y, f.y);
  // The block's corner dragged under the slope is put back on it.
  Drag(incline, 3, 0, 5000);
  FootOfPerpendicular(&f, p[3].x, p[3].y, p[0].x, p[0].y, p[1].x, p[1].y);
  EXPECT_LE(std::abs(p[3].y - f.y), 1);
}

// ---- Tracks and desks ----

TEST(MechanicsTest, TheGrooveStaysWithinItsBlock) {
  CDrawObject_Physics_Mechanics_Ellipse_Flute block;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&block, 0, 0);
  POINT* p = block.m_pWorkPoints;
  Drag(block, 4, 2000, 300);  // the rim past the middle: it stops there, on the top edge
  EXPECT_EQ(p[4].x, 1500);
  EXPECT_EQ(p[4].y, 0);
  Drag(block, 4, -3000, 0);
  EXPECT_EQ(p[4].x, 150);
  Drag(block, 5, 0, 5000);  // the groove's bottom 1.5 mm from the bottom and from the top
  EXPECT_EQ(p[5].y, 1850);
  Drag(block, 5, 0, -5000);
  EXPECT_EQ(p[5].y, 150);
  // A corner dragged: rim and bottom keep their fractions of the frame.
  Drag(block, 5, 0, 850);  // half way down
  Drag(block, 4, 600, 0);  // a quarter across
  Drag(block, 2, 3000, 2000);
  EXPECT_EQ(p[4].x, 1500);
  EXPECT_EQ(p[5].y, 2000);
}

TEST(MechanicsTest, TheQuarterTrackCurveEndsOnItsRightEdge) {
  for (int nHandle : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(nHandle);
    CDrawObject_Physics_Mechanics_Quarter_Flute track;
    geomtest::CGeomTestEngine engine(kScale100);
    engine.Place(&track, 1000, 1000);
    POINT* p = track.m_pWorkPoints;
    Drag(track, nHandle, 700, 333);
    Drag(track, nHandle, -2100, -95);
    EXPECT_EQ(p[2].x, p[4].x);
    EXPECT_EQ(p[3].x, p[4].x);
    EXPECT_EQ(p[3].y, (p[4].y + p[2].y) / 2);
  }
  // The track with its run-out keeps the curve's start and end at their fractions when its
  // bottom-right corner doubles the frame.
  CDrawObject_Physics_Mechanics_Quarter_Flute_Extra extra;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&extra, 0, 0);
  Drag(extra, 4, 3000, 2000);
  const POINT* q = extra.m_pWorkPoints;
  EXPECT_EQ(q[1].x, 1000);
  EXPECT_EQ(q[2].x, 3000);
  EXPECT_EQ(q[2].y, 2666);
  EXPECT_EQ(q[3].y, (4000 + 2666) / 2);
}

TEST(MechanicsTest, TheHalfDeskLeavesItsWallSideOpen) {
  geomtest::CGeomTestEngine engine(0.1);
  for (int nType : {3139, 3138}) {
    auto desk = Make(nType);
    desk->m_LineStyle.m_nWidth = 10;
    engine.Place(desk.get(), 500, 500);
    uitest::KitCanvas canvas(300, 160, RGB(255, 255, 255));
    Render(canvas, *desk, false);
    // The board's left end, 5 pixels under its top: stroked on the desk only.
    EXPECT_EQ(DarkNear(canvas, 50, 55), nType == 3138) << nType;
    // The board's top is drawn on both.
    EXPECT_TRUE(DarkNear(canvas, 150, 50)) << nType;
  }
}

// ---- Hinges and the punched tape ----

TEST(MechanicsTest, HingeKindsAreStoredWithALiteralLength) {
  CDrawObject_Physics_Mechanics_Hinge hinge;
  hinge.m_nKnuckle = 0;
  CDrawObject_Physics_Mechanics_HingeBar lever;
  lever.m_nEnd = 2;
  struct Case {
    CDrawObject* p;
    std::vector<BYTE> bytes;
  } cases[] = {{&hinge, {0x29, 0x09, 1, 0, 0, 0, 0}}, {&lever, {0x29, 0x09, 2, 0, 0, 0, 1, 2}}};
  for (const Case& c : cases) {
    CMemFile f;
    c.p->SaveProperties(&f);
    std::vector<BYTE> got((size_t)f.GetLength());
    f.SeekToBegin();
    f.Read(got.data(), (UINT)got.size());
    EXPECT_EQ(got, c.bytes);
  }
  EXPECT_EQ(dynamic_cast<CDrawObject_Physics_Mechanics_HingeBar&>(*Reloaded(lever)).m_nEnd, 2);
  EXPECT_EQ(dynamic_cast<CDrawObject_Physics_Mechanics_Hinge&>(*Reloaded(hinge)).m_nKnuckle, 0);
  // The lever offers no point to snap or join to.
  POINT pts[4];
  int kinds[4];
  EXPECT_EQ(lever.GetPoints(pts, -1, kinds, nullptr), 0);
  EXPECT_EQ(lever.GetAnchorPoint(pts, -1, kinds, nullptr), 0);
}

TEST(MechanicsTest, TheLeverTurnsAndScalesWithItsKnuckle) {
  CDrawObject_Physics_Mechanics_HingeBar lever;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&lever, 0, 0);
  POINT* p = lever.m_pWorkPoints;
  Drag(lever, 1, 200, 0);  // the knuckle twice as wide: the lever twice as long
  EXPECT_EQ(p[2].x, 6000);
  EXPECT_EQ(p[2].y, 0);
  Drag(lever, 1, -400, 400);  // turned to point down, as wide: so does the lever
  EXPECT_NEAR(p[2].x, 0, 1);
  EXPECT_NEAR(p[2].y, 6000, 1);
  Drag(lever, 2, 500, -700);  // its end moves alone
  EXPECT_NEAR(p[2].x, 500, 1);
  EXPECT_NEAR(p[2].y, 5300, 1);
  // A knuckle of no width leaves the lever where it is.
  p[1] = p[0];
  const POINT end = p[2];
  Drag(lever, 1, 300, 0);
  EXPECT_EQ(p[2].x, end.x);
  EXPECT_EQ(p[2].y, end.y);
}

// Answers the count question from a script.
class CCountAnswers : public CShapeDialogs {
 public:
  int AskCountByStringId(CWnd*, UINT nTitleId, UINT nPromptId, int nMin, int nMax, int nStart) override {
    EXPECT_EQ(nTitleId, 6152u);
    EXPECT_EQ(nPromptId, 6153u);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 20);
    EXPECT_EQ(nStart, 5);
    return nAnswer;
  }
  int nAnswer = 5;
};

TEST(MechanicsTest, TheTapeAsksForItsHolesAndSpacesThem) {
  // Without an answering dialog the question is cancelled: the tape is not inserted.
  CDrawObject_Physics_Mechanics_PunchTape cancelled;
  EXPECT_FALSE(cancelled.InitAfterInsert(nullptr));
  CCountAnswers answers;
  CShapeDialogs* pOld = SetShapeDialogs(&answers);
  answers.nAnswer = 0;
  CDrawObject_Physics_Mechanics_PunchTape bare;
  EXPECT_TRUE(bare.InitAfterInsert(nullptr));
  EXPECT_EQ(bare.GetPointCount(), 4);
  answers.nAnswer = 5;
  CDrawObject_Physics_Mechanics_PunchTape tape;
  geomtest::CGeomTestEngine engine(kScale100);
  engine.Place(&tape, 1000, 1000);
  EXPECT_TRUE(tape.InitAfterInsert(nullptr));
  SetShapeDialogs(pOld);
  ASSERT_EQ(tape.GetPointCount(), 9);
  const LONG want[5] = {1333, 2666, 4000, 5333, 6666};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tape.m_pPoints[4 + i].x, want[i]) << i;
    EXPECT_EQ(tape.m_pPoints[4 + i].y, 500) << i;
    EXPECT_EQ(tape.m_pWorkPoints[4 + i].x, 1000 + want[i]) << i;
  }
  POINT* p = tape.m_pWorkPoints;
  Drag(tape, 4, -5000, 300);  // the first hole: 1 mm from the left end at least, only x moves
  EXPECT_EQ(p[4].x, 1000 + 100);
  EXPECT_EQ(p[4].y, 1500);
  Drag(tape, 5, 3000, 0);  // 1 mm before its neighbour at most
  EXPECT_EQ(p[5].x, p[6].x - 100);
  Drag(tape, 8, 5000, 0);  // the last: 1.5 mm from the right end
  EXPECT_EQ(p[8].x, 1000 + 8000 - 150);
  // A corner doubling the tape's length takes the holes along.
  const LONG x6 = p[6].x;
  Drag(tape, 2, 8000, 0);
  EXPECT_EQ(p[6].x, 1000 + (x6 - 1000) * 2);
  EXPECT_EQ(p[6].y, 1500);
  // Saved and read back with its holes.
  tape.ApplyAbsolutePoints();
  EXPECT_EQ(Reloaded(tape)->GetPointCount(), 9);
}

TEST(MechanicsTest, AStoredBodyWithTooFewPointsIsDamaged) {
  // A tape needs its four corners, a spring the seven points of its picture and handles.
  struct Case {
    int nType, nPoints;
  } cases[] = {{3142, 3}, {3101, 6}, {3103, 2}};
  for (const Case& c : cases) {
    std::vector<BYTE> body;
    EXPECT_EQ(physicstest::DamagedLoadCause(c.nType, c.nPoints, &body), FILE_ERROR_DAMAGED) << c.nType;
  }
}

// ---- A picture of every member built ----

TEST(MechanicsTest, EveryMemberDrawsItsPicture) {
  geomtest::CGeomTestEngine engine(kScale100);
  geomtest::CGeomTestEngine half(kScale100 / 2, 0, 600);
  uitest::KitCanvas canvas(1000, 920, RGB(255, 255, 255));
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  int x = 800, y = 300, nRow = 0;
  for (const Member& m : Members()) {
    for (geomtest::CGeomTestEngine* e : {&engine, &half}) {
      objects.push_back(Make(m.nType));
      CGeometryObject& o = *objects.back();
      o.m_nLayoutMode = LAYOUT_IN_FRONT;
      e->Place(&o, x, y);
      Render(canvas, o);
    }
    x += std::max(m.w, 1000) + 600;
    nRow = std::max(nRow, m.h + 700);
    if (x > 21000) {
      x = 800;
      y += nRow;
      nRow = 0;
    }
  }
  // A turned block and a block in drag feedback.
  CDrawObject_Physics_Mechanics_Block turned, dragged;
  for (CDrawObject_Physics_Mechanics_Block* p : {&turned, &dragged}) p->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&turned, 1500, 14300);
  turned.RotatePoints(2100, 14800, 0.5);
  turned.ApplyAbsolutePoints();
  Render(canvas, turned);
  engine.Place(&dragged, 5000, 14300);
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g_bDragFeedback = 1;
    dragged.DrawRotated(&g, TRUE);
    g_bDragFeedback = 0;
  }
  // A tape with five holes.
  CCountAnswers answers;
  CShapeDialogs* pOld = SetShapeDialogs(&answers);
  CDrawObject_Physics_Mechanics_PunchTape tape;
  tape.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&tape, 9000, 14300);
  EXPECT_TRUE(tape.InitAfterInsert(nullptr));
  SetShapeDialogs(pOld);
  Render(canvas, tape);
  canvas.Save("mechanics_objects.png");
}

}  // namespace

}  // namespace mechanics_test
