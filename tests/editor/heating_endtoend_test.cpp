// A heating set-up in the editor end to end, headless: an iron stand, clamp and ring, a
// thermometer, a stirring rod, a spirit lamp with a flame, a trough and an evaporating dish
// placed by mouse from their palette commands; the stand's base level, the clamp's arm and the
// rod's width dragged by their handles; the ring's gauze width typed on its page; saved, the
// editor started again on the file and every object found as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "drawing_fixture.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertychemistry.h"
#include "model/geometry.h"
#include "objects/chemistry/ironstand.h"
#include "objects/chemistry/rods.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace heating_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;
using testsupport::SavedBody;

// The set-up's members and where each is drawn out (document units).
struct Member {
  int nType;
  int x1, y1, x2, y2;
};
constexpr Member kSetup[] = {
    {4301, 3000, 3000, 7000, 10000},     // iron stand
    {4307, 9000, 3000, 13000, 4000},     // iron clamp
    {4308, 9000, 6000, 15000, 7000},     // iron ring
    {4306, 17000, 3000, 17000, 9000},    // thermometer
    {4311, 19000, 3000, 19000, 9000},    // stirring rod
    {4302, 3000, 12000, 6000, 15000},    // spirit lamp
    {4312, 8000, 12000, 9000, 14000},    // flame
    {4403, 11000, 12000, 16000, 15000},  // trough
    {4404, 11000, 17000, 15000, 18500},  // evaporating dish
};

class HeatingEndToEndTest : public DrawingEndToEndTest {
 protected:
  // The selected object's handle nHandle dragged by (dx, dy) document units.
  void DragHandle(CGeometryObject* p, int nHandle, int dx, int dy) {
    Engine()->GetSelection().SetSelected(p);
    apptest::RunIdle();
    const POINT at = PointOf(p, nHandle);
    DragOut(ClientOf(at), ClientOf(at.x + dx, at.y + dy));
  }
};

TEST_F(HeatingEndToEndTest, AHeatingSetUpIsPlacedItsHandlesDraggedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  for (const Member& m : kSetup) {
    SCOPED_TRACE(m.nType);
    Command((UINT)(39000 + m.nType));
    ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
    DragOut(ClientOf(m.x1, m.y1), ClientOf(m.x2, m.y2));
    CGeometryObject* p = Newest();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), m.nType);
  }
  CPelmora& e = *Engine();

  // The stand's base level dragged up: it stops at the frame's middle.
  CGeometryObject* pStand = FrontOfType(e, 4301);
  ASSERT_NE(pStand, nullptr);
  DragHandle(pStand, 4, 0, -6000);
  EXPECT_NEAR(PointOf(pStand, 4).y, (PointOf(pStand, 0).y + PointOf(pStand, 3).y) / 2, 40);

  // The clamp's arm end dragged far past its jaw: it stops short of the jaw's centre.
  CGeometryObject* pClamp = FrontOfType(e, 4307);
  ASSERT_NE(pClamp, nullptr);
  const int nArm = PointOf(pClamp, 4).x;
  DragHandle(pClamp, 4, -6000, 0);
  EXPECT_LT(PointOf(pClamp, 4).x, nArm - 200);
  EXPECT_GE(PointOf(pClamp, 4).x, PointOf(pClamp, 5).x);

  // The rod's width handle dragged out sideways: the rod is as wide as the handle is far.
  auto* pRod = dynamic_cast<CDrawObject_Chemistry_Stirring_Rod*>(FrontOfType(e, 4311));
  ASSERT_NE(pRod, nullptr);
  const POINT w = PointOf(pRod, 2);
  const bool bLeft = w.x < PointOf(pRod, 0).x;
  DragHandle(pRod, 2, bLeft ? -500 : 500, 0);
  const double r = std::hypot((double)pRod->m_pPoints[2].x - pRod->m_pPoints[3].x,
                              (double)pRod->m_pPoints[2].y - pRod->m_pPoints[3].y) /
                   2;
  EXPECT_NEAR(r, std::abs(w.x - PointOf(pRod, 0).x) + 500, 60);

  // The ring's gauze 3 mm wide on its page.
  auto* pRing = dynamic_cast<CDrawObject_Chemistry_Iron_Ring_Asbestine_Net*>(FrontOfType(e, 4308));
  ASSERT_NE(pRing, nullptr);
  e.GetSelection().SetSelected(pRing);
  dlgtest::Script({[](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     pSheet->SetActivePage(5);
                   },
                   [](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     dlgui::Type(pSheet->GetPage(5)->GetSafeHwnd(), CPropertyAsbestineNet::IDC_GAUZE_SIZE, "3");
                   },
                   [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
  Command(ID_OBJECT_PROPERTIES);
  dlgtest::DrainIdleSteps();
  EXPECT_DOUBLE_EQ(pRing->m_dMeshWidth, 3.0);
  e.GetSelection().SetSelected(nullptr);
  EXPECT_MODEL_VALID(e);

  // Saved, and the editor started again on the file: every member as it was.
  std::vector<std::vector<BYTE>> bodies;
  for (const Member& m : kSetup) bodies.push_back(SavedBody(*FrontOfType(e, m.nType)));
  const std::string path = Path("heating.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& again = *Engine();
  for (size_t i = 0; i < bodies.size(); ++i) {
    CGeometryObject* p = FrontOfType(again, kSetup[i].nType);
    ASSERT_NE(p, nullptr) << kSetup[i].nType;
    EXPECT_EQ(SavedBody(*p), bodies[i]) << kSetup[i].nType;
  }
  auto* pReopened = dynamic_cast<CDrawObject_Chemistry_Iron_Ring_Asbestine_Net*>(FrontOfType(again, 4308));
  ASSERT_NE(pReopened, nullptr);
  EXPECT_DOUBLE_EQ(pReopened->m_dMeshWidth, 3.0);
  EXPECT_MODEL_VALID(again);
  ExpectRoundTrip(&again, "heating");
}

}  // namespace

}  // namespace heating_endtoend_test
