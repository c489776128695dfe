// The physics diagrams (sound wave and tuning fork, meter faces, optics symbols, heat tubes):
// what each type id makes, its default points and pages, the chunks a new one writes, that
// saving at once and reloading gives the same body, the seeds of fuzz_physics, bodies with
// too few points, and a picture of every class at 100 % and 25 %.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/physicspagerecords.h"
#include "model/typetable.h"
#include "objects/physics/acoustics.h"
#include "objects/physics/calorifics.h"
#include "objects/physics/lenssymbols.h"
#include "objects/physics/meters.h"
#include "objects/physics/optics.h"
#include "objects/physics/utube.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/physics/member_table.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"
#include "tests/support/seedcorpus.h"

namespace physicsdiagrams_test {

namespace {

using testsupport::Reloaded;
using testsupport::SavedBody;

constexpr double kScale100 = 96.0 / 2540.0;

struct CTubePage : CObject, CCalorificsUTubePageRecord {};

std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

using Diagram = physicstest::MemberRow;

// In the order of fuzz_physics's table.
const std::vector<Diagram>& Diagrams() {
  static const std::vector<UINT> kTube = {9846, 9801, 9802, 9905, 9906, 9907, 9908, 9803};
  static const std::vector<POINT> kUTube = {{0, 0},     {2400, 0},   {2400, 2500}, {0, 2500},   {400, 0},
                                            {100, 433}, {300, 1137}, {1200, 2300}, {2300, 1040}};
  static const std::vector<Diagram> diagrams = {
      {3401,
       "CDrawObject_Physics_Acoustics_Sound_Wave",
       4000,
       2237,
       {{2000, 2237}, {0, 1237}, {4000, 1237}},
       {9801, 9812},
       {}},
      {3402,
       "CDrawObject_Physics_Acoustics_Tuning_Fork",
       4000,
       2000,
       {{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}},
       {9801, 9802, 9803},
       {}},
      {3596,
       "CDrawObject_Physics_Electrics_Meter_Dial",
       4000,
       2237,
       {{2000, 2237}, {0, 1237}, {4000, 1237}},
       {9896, 9841, 9802, 9812},
       {2460}},
      {3597,
       "CDrawObject_Physics_Electrics_ArcMeter",
       3000,
       1350,
       {{0, 401}, {3000, 401}, {1500, 0}, {723, 102}, {1111, 1350}},
       {9841, 9801, 9916, 9915},
       {2470}},
      {3301, "CDrawObject_Physics_Optics_Sun", 1500, 1500, {{750, 750}, {1500, 750}}, {9801, 9802}, {}},
      {3302,
       "CDrawObject_Physics_Optics_Convex_Mirror",
       500,
       1500,
       {{0, 0}, {500, 0}, {500, 1500}, {0, 1500}},
       {9801, 9802, 9803},
       {}},
      {3303,
       "CDrawObject_Physics_Optics_Concave_Mirror",
       500,
       1500,
       {{0, 0}, {500, 0}, {500, 1500}, {0, 1500}},
       {9801, 9802, 9803},
       {}},
      {3304,
       "CDrawObject_Physics_Optics_Convex_Mirror_Notation",
       500,
       1500,
       {{0, 0}, {500, 0}, {500, 1500}, {0, 1500}, {250, 750}},
       {9886, 9900, 9803},
       {2320}},
      {3305,
       "CDrawObject_Physics_Optics_Concave_Mirror_Notation",
       500,
       1500,
       {{0, 0}, {500, 0}, {500, 1500}, {0, 1500}, {250, 750}},
       {9886, 9900, 9803},
       {2320}},
      {3306,
       "CDrawObject_Physics_Optics_Convex_Face",
       500,
       1500,
       {{0, 0}, {500, 0}, {500, 1500}, {0, 1500}},
       {9801, 9802, 9803},
       {}},
      {3307,
       "CDrawObject_Physics_Optics_Concave_Face",
       500,
       1500,
       {{0, 0}, {500, 0}, {500, 1500}, {0, 1500}},
       {9801, 9802, 9803},
       {}},
      {3308, "CDrawObject_Physics_Optics_Convex_Notation", 0, 3000, {{0, 0}, {0, 3000}}, {9801}, {}},
      {3309, "CDrawObject_Physics_Optics_Concave_Notation", 0, 3000, {{0, 0}, {0, 3000}}, {9801}, {}},
      {3201,
       "CDrawObject_Physics_Calorifics_Tube",
       500,
       2500,
       {{0, 0}, {500, 0}, {500, 2500}, {0, 2500}, {150, 833}, {350, 1875}},
       kTube,
       {2330}},
      {3202, "CDrawObject_Physics_Calorifics_U_Tube1", 2400, 2500, kUTube, kTube, {2330}},
      {3203, "CDrawObject_Physics_Calorifics_U_Tube2", 2400, 2500, kUTube, kTube, {2330}},
      {3204, "CDrawObject_Physics_Calorifics_U_Tube3", 2400, 2500, kUTube, kTube, {2330}},
  };
  return diagrams;
}

// The seed of fuzz_physics for a body of the type: its first byte picks the class in the
// table's order.
void KeepSeed(int nType, const std::string& name, const std::vector<BYTE>& body) {
  std::vector<BYTE> seed{0};
  for (size_t i = 0; i < Diagrams().size(); ++i)
    if (Diagrams()[i].nType == nType) seed[0] = (BYTE)i;
  seed.insert(seed.end(), body.begin(), body.end());
  testsupport::KeepFuzzSeed("fuzz_physics_seeds", name, seed);
}

TEST(PhysicsDiagramsTest, EveryClassIsMadeWithItsDefaultsAndReloadsAlike) {
  for (const Diagram& m : Diagrams()) {
    std::vector<BYTE> body;
    physicstest::ExpectMemberDefaults(m, 2410, &body);
    if (!body.empty()) KeepSeed(m.nType, std::string("diagram_") + std::to_string(m.nType), body);
  }
}

TEST(PhysicsDiagramsTest, StoredBodiesWithTooFewPointsOrTubesWithOddCountsAreDamaged) {
  struct Case {
    int nType, nPoints;
  } cases[] = {{3401, 2},  {3596, 2}, {3597, 3}, {3304, 4}, {3201, 7},
               {3201, 12}, {3201, 4}, {3202, 8}, {3203, 6}, {3204, 13}};
  for (const Case& c : cases) {
    std::vector<BYTE> body;
    EXPECT_EQ(physicstest::DamagedLoadCause(c.nType, c.nPoints, &body), FILE_ERROR_DAMAGED)
        << c.nType << " with " << c.nPoints;
    KeepSeed(c.nType, "damaged_" + std::to_string(c.nType) + "_" + std::to_string(c.nPoints), body);
  }
}

// Zero counts, spacing, unit and meniscus depth, as a file may hold them: they load, save
// alike and draw.
TEST(PhysicsDiagramsTest, ZeroCountsSpacingAndDepthOpenAndDraw) {
  CDrawObject_Physics_Acoustics_Sound_Wave wave;
  wave.m_nSpacing = 0;
  CDrawObject_Physics_Electrics_Meter_Dial dial;
  dial.m_nUnit = 0;
  CDrawObject_Physics_Electrics_ArcMeter arc;
  for (tagMeterScale& s : arc.m_Meter.scales) s.nMajorCount = s.nMiddleCount = s.nMinorCount = 0;
  arc.m_Meter.scales[METER_INNER].bOn = 1;
  CDrawObject_Physics_Calorifics_Tube tube;
  tube.m_Liquid.m_nMeniscus = 0;
  CDrawObject_Physics_Calorifics_U_Tube1 utube;
  utube.m_Liquid.m_nMeniscus = 0;
  utube.m_Liquid.m_nSurface = SURFACE_CONCAVE;
  geomtest::CGeomTestEngine engine(kScale100 / 4);
  uitest::KitCanvas canvas(200, 200, RGB(255, 255, 255));
  CGeometryObject* objects[] = {&wave, &dial, &arc, &tube, &utube};
  for (CGeometryObject* o : objects) {
    auto again = Reloaded(*o);
    engine.Place(again.get(), 0, 0);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    again->Render(&g);
    KeepSeed(o->GetObjectType(), "zero_" + std::to_string(o->GetObjectType()), SavedBody(*o));
  }
}

// Pictures metres across, as a stored body may place their points, with a dashed line: the
// dial and sound wave leave their arcs and ticks out, the arc scale draws its two segments,
// the lens, mirror and tube nothing; each at once rather than in thousands of dashes.
TEST(PhysicsDiagramsTest, FarFlungPointsDrawNoHugeDashedPictures) {
  tagLineStyle dashed;
  dashed.m_nDash = LINE_DASH_DOT;
  const POINT far[5] = {{0, 0}, {-2000000, 0}, {2000000, 0}, {0, -2000000}, {0, 1000}};
  const POINT frame[6] = {{0, 0}, {3000000, 0}, {3000000, 3000000}, {0, 3000000}, {100, 100}, {200, 200}};
  struct Case {
    int nType;
    const POINT* points;
    size_t nMaxStrokes;
  } cases[] = {{3596, far, 0}, {3401, far, 0}, {3597, far, 2}, {3302, frame, 0}, {3306, frame, 0}, {3201, frame, 0}};
  for (const Case& c : cases) {
    auto p = Make(c.nType);
    p->m_LineStyle = dashed;
    if (auto* dial = dynamic_cast<CDrawObject_Physics_Electrics_Meter_Dial*>(p.get())) dial->m_ScaleLine = dashed;
    gditest::RecordingGraphics g(64);
    p->Draw(&g, c.points);
    EXPECT_LE(g.Strokes().size(), c.nMaxStrokes) << c.nType;
  }
  // A sound wave 30000 pixels in radius with its arcs 2 pixels apart draws only its outermost
  // arcs, their radii adding up to about a million pixels.
  CDrawObject_Physics_Acoustics_Sound_Wave wave;
  wave.m_LineStyle = dashed;
  wave.m_nSpacing = 0;
  const POINT wide[3] = {{0, 0}, {-30000, 0}, {30000, 0}};
  gditest::RecordingGraphics g(64);
  wave.Draw(&g, wide);
  EXPECT_GE(g.Strokes().size(), 30u);
  EXPECT_LE(g.Strokes().size(), 35u);
}

// ---- A picture of every class ----

TEST(PhysicsDiagramsTest, EveryClassDrawsItsPicture) {
  geomtest::CGeomTestEngine engine(kScale100);
  geomtest::CGeomTestEngine quarter(kScale100 / 4, 0, 420);
  uitest::KitCanvas canvas(880, 460, RGB(255, 255, 255));
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  auto put = [&](std::unique_ptr<CGeometryObject> o, int x, int y) {
    o->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(o.get(), x, y);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    o->Render(&g);
    objects.push_back(std::move(o));
  };
  int x = 300, y = 600, nRow = 0, qx = 300;
  for (const Diagram& m : Diagrams()) {
    put(Make(m.nType), x, y);
    auto q = Make(m.nType);
    q->m_nLayoutMode = LAYOUT_IN_FRONT;
    quarter.Place(q.get(), qx, 300);
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      q->Render(&g);
    }
    objects.push_back(std::move(q));
    qx += std::max(m.w, 500) + 600;
    x += std::max(m.w, 500) + 700;
    nRow = std::max(nRow, m.h + 700);
    if (x > 22000) {
      x = 300;
      y += nRow;
      nRow = 0;
    }
  }
  // With labels on both scales, a solid lens, a three-section tube with concave surfaces and
  // a U-tube with round and open ends.
  auto meter = std::make_unique<CDrawObject_Physics_Electrics_ArcMeter>();
  meter->m_Meter.scales[METER_INNER].bOn = 1;
  meter->m_Meter.scales[METER_INNER].nMajorCount = 5;
  meter->m_Meter.nGap = 300;
  meter->m_Meter.nLinesBetween = METER_LINES_MAJOR;
  y += nRow + 300;
  put(std::move(meter), 300, y);
  auto lens = std::make_unique<CDrawObject_Physics_Optics_Convex_Mirror>();
  lens->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  lens->m_FillStyle.m_crColor = 0xFFB0D8F0;
  put(std::move(lens), 4500, y);
  auto tube = std::make_unique<CDrawObject_Physics_Calorifics_Tube>();
  CTubePage page;
  page.m_nSurface = SURFACE_CONCAVE;
  page.m_nSections = 2;
  EXPECT_TRUE(tube->SetPropertyData(TUBE_PAGE_TYPE, &page));
  put(std::move(tube), 6000, y);
  auto utube = std::make_unique<CDrawObject_Physics_Calorifics_U_Tube1>();
  page.m_nSurface = SURFACE_CONVEX;
  page.m_nLeftEnd = TUBE_END_ROUND;
  page.m_nRightEnd = TUBE_END_OPEN;
  EXPECT_TRUE(utube->SetPropertyData(TUBE_PAGE_TYPE, &page));
  put(std::move(utube), 7500, y);
  canvas.Save("physics_diagrams.png");
}

}  // namespace

}  // namespace physicsdiagrams_test
