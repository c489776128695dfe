// The magnetic fields, charge marks and coils as a family: what each type id makes, its
// default points, pages and chunks, that a new one saved and reloaded gives the same body,
// stored bodies with too few points, the seeds of fuzz_circuits, and a picture of every class
// at 100 % and 25 %, one turned and one as a drag outline.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/physics/magneticcirclefield.h"
#include "objects/physics/magneticfield.h"
#include "objects/physics/woundcoil.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/objects/physics/member_table.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace electromagnetism_test {

namespace {

using testsupport::Reloaded;
using testsupport::SavedBody;

constexpr double kScale100 = 96.0 / 2540.0;

std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

using Member = physicstest::MemberRow;

// In the order of fuzz_circuits's second table (its first byte 0xE0 + the index).
const std::vector<Member>& Members() {
  static const std::vector<POINT> kSquare = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
  static const std::vector<POINT> kWide = {{0, 0}, {2500, 0}, {2500, 1000}, {0, 1000}};
  static const std::vector<POINT> kTall = {{0, 0}, {1000, 0}, {1000, 2500}, {0, 2500}};
  static const std::vector<POINT> kCoil = {{0, 400}, {2500, 400}, {1250, 0}};
  static const std::vector<UINT> kField = {9846, 9801, 9854, 9803}, kCircle = {9846, 9910, 9911, 9802},
                                 kCharge = {9846, 9894, 9895, 9802}, kFrame = {9801, 9803}, kWound = {9846, 9892, 9893};
  static const std::vector<Member> members = {
      {3601, "CDrawObject_Physics_MagneticField_In", 3000, 3000, kSquare, kField, {2450}},
      {3602, "CDrawObject_Physics_MagneticField_Out", 3000, 3000, kSquare, kField, {2450}},
      {3603, "CDrawObject_Physics_MagneticField_Up", 3000, 3000, kSquare, kField, {2450}},
      {3604, "CDrawObject_Physics_MagneticField_Down", 3000, 3000, kSquare, kField, {2450}},
      {3605, "CDrawObject_Physics_MagneticField_Left", 3000, 3000, kSquare, kField, {2450}},
      {3606, "CDrawObject_Physics_MagneticField_Right", 3000, 3000, kSquare, kField, {2450}},
      {3631, "CDrawObject_Physics_MagneticCircleField_In", 3000, 3000, {{1500, 1500}, {3000, 1500}}, kCircle, {2450}},
      {3632, "CDrawObject_Physics_MagneticCircleField_Out", 3000, 3000, {{1500, 1500}, {3000, 1500}}, kCircle, {2450}},
      {3611, "CDrawObject_Physics_Electron_Positive", 500, 500, {{250, 250}, {500, 250}}, kCharge, {2440}},
      {3612, "CDrawObject_Physics_Electron_Negative", 500, 500, {{250, 250}, {500, 250}}, kCharge, {2440}},
      {3613, "CDrawObject_Physics_Electric_Current_In", 500, 500, {{250, 250}, {500, 250}}, kCharge, {2440}},
      {3607, "CDrawObject_Physics_Coil_Up", 2500, 1000, kWide, kFrame, {}},
      {3608, "CDrawObject_Physics_Coil_Down", 2500, 1000, kWide, kFrame, {}},
      {3609, "CDrawObject_Physics_Coil_Left", 1000, 2500, kTall, kFrame, {}},
      {3610, "CDrawObject_Physics_Coil_Right", 1000, 2500, kTall, kFrame, {}},
      {3620, "CDrawObject_Physics_Coil_CurveRight", 2500, 800, kCoil, kWound, {2430}},
      {3621, "CDrawObject_Physics_Coil_CurveLeft", 2500, 800, kCoil, kWound, {2430}},
      {3622, "CDrawObject_Physics_Coil_CircleRight", 2500, 800, kCoil, kWound, {2430}},
      {3623, "CDrawObject_Physics_Coil_CircleLeft", 2500, 800, kCoil, kWound, {2430}},
      {3624, "CDrawObject_Physics_Coil_HalfCircle", 2500, 400, kCoil, kWound, {2430}},
  };
  return members;
}

void KeepSeed(int nType, const std::string& name, const std::vector<BYTE>& body) {
  std::vector<BYTE> seed{0xE0};
  for (size_t i = 0; i < Members().size(); ++i)
    if (Members()[i].nType == nType) seed[0] = (BYTE)(0xE0 + i);
  seed.insert(seed.end(), body.begin(), body.end());
  testsupport::KeepFuzzSeed("fuzz_circuits_seeds", name, seed);
}

TEST(ElectromagnetismTest, EveryClassIsMadeWithItsDefaultsAndReloadsAlike) {
  for (const Member& m : Members()) {
    std::vector<BYTE> body;
    physicstest::ExpectMemberDefaults(m, 2410, &body);
    if (!body.empty()) KeepSeed(m.nType, "em_" + std::to_string(m.nType), body);
  }
}

TEST(ElectromagnetismTest, StoredBodiesWithTooFewPointsAreDamaged) {
  struct Case {
    int nType, nPoints;
  } cases[] = {{3601, 3}, {3606, 2}, {3631, 1}, {3611, 1}, {3607, 3}, {3610, 2}, {3620, 2}, {3624, 2}};
  for (const Case& c : cases) {
    std::vector<BYTE> body;
    EXPECT_EQ(physicstest::DamagedLoadCause(c.nType, c.nPoints, &body), FILE_ERROR_DAMAGED)
        << c.nType << " with " << c.nPoints;
    KeepSeed(c.nType, "em_few_" + std::to_string(c.nType), body);
  }
}

// Fields of spacing 0 and mark size 0 and coils of 0 turns, as a file may hold them: they
// load, save the bytes as read and draw at the pages' smallest values.
TEST(ElectromagnetismTest, ZeroSpacingSizeAndTurnsOpenDrawAndKeepTheirBytes) {
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  for (int nType : {3601, 3602, 3603, 3605, 3631, 3632}) {
    objects.push_back(Make(nType));
    if (auto* f = dynamic_cast<CDrawObject_Physics_MagneticField_In*>(objects.back().get()))
      f->m_nSpacing = f->m_nMarkSize = 0;
    if (auto* c = dynamic_cast<CDrawObject_Physics_MagneticCircleField_In*>(objects.back().get()))
      c->m_nSpacing = c->m_nMarkSize = 0;
  }
  for (int nType : {3620, 3622, 3624}) {
    objects.push_back(Make(nType));
    dynamic_cast<CDrawObject_Physics_Coil_Base*>(objects.back().get())->m_nTurns = 0;
  }
  geomtest::CGeomTestEngine engine(kScale100);
  uitest::KitCanvas canvas(200, 200, RGB(255, 255, 255));
  for (auto& o : objects) {
    auto again = Reloaded(*o);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SavedBody(*again), SavedBody(*o));
    engine.Place(again.get(), 0, 0);
    again->m_nLayoutMode = LAYOUT_IN_FRONT;
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    again->Render(&g);
    KeepSeed(o->GetObjectType(), "em_zero_" + std::to_string(o->GetObjectType()), SavedBody(*o));
  }
  // Something was drawn: the marks at 0.5 mm, the coils with one turn.
  EXPECT_LT(canvas.Count(CRect(0, 0, 200, 200), RGB(255, 255, 255)), 200 * 200);
}

// ---- A picture of every class ----

void RenderOn(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  o.Render(&g);
}

TEST(ElectromagnetismTest, EveryClassDrawsItsPicture) {
  geomtest::CGeomTestEngine engine(kScale100);
  geomtest::CGeomTestEngine quarter(kScale100 / 4, 0, 500);
  uitest::KitCanvas canvas(760, 600, RGB(255, 255, 255));
  std::vector<std::unique_ptr<CGeometryObject>> objects;
  auto put = [&](geomtest::CGeomTestEngine& e, int nType, int x, int y) -> CGeometryObject& {
    objects.push_back(Make(nType));
    CGeometryObject& o = *objects.back();
    o.m_nLayoutMode = LAYOUT_IN_FRONT;
    e.Place(&o, x, y);
    return o;
  };
  // Six in a row, 33 mm apart, at 100 %; the same row at 25 % below.
  int i = 0;
  for (const Member& m : Members()) {
    const int x = 300 + (i % 6) * 3300, y = 300 + (i / 6) * 3300;
    RenderOn(canvas, put(engine, m.nType, x, y));
    RenderOn(canvas, put(quarter, m.nType, 300 + i * 3400, 0));
    ++i;
  }
  // A field turned by 30 degrees, a wound coil with its back drawn solid grey, and a circular
  // field and a frame coil as drag outlines.
  const int x = 300 + (i % 6) * 3300, y = 300 + (i / 6) * 3300;
  CGeometryObject& turned = put(engine, 3603, x, y);
  turned.SetRotation(3000);
  RenderOn(canvas, turned);
  auto& coil = dynamic_cast<CDrawObject_Physics_Coil_Base&>(put(engine, 3620, x + 3300, y + 800));
  coil.m_BackLine.m_nDash = LINE_DASH_SOLID;
  coil.m_BackLine.m_crColor = 0xFFA0A0A0;
  RenderOn(canvas, coil);
  for (int nType : {3631, 3608}) {
    CGeometryObject& o = put(engine, nType, x + 6600 + (nType == 3608 ? 3300 : 0), y);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g_bDragFeedback = 1;
    o.DrawRotated(&g, TRUE);
    g_bDragFeedback = 0;
  }
  canvas.Save("electromagnetism.png");
}

}  // namespace

}  // namespace electromagnetism_test
