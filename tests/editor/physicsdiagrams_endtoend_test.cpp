// Physics diagrams in the editor end to end, headless, through the palettes' commands, the
// view's mouse messages and the object property sheet: an arc scale and a dial from the
// electrics palette, a convex lens, a sun and a sound wave from the optics palette and a U-tube
// from the mechanics and heat palette, placed by mouse; the U-tube switched to three sections,
// the arc scale given its inner scale and the dial's numbers turned off on their pages; saved,
// started again on the file and found unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertymeter.h"
#include "editor/properties/propertyphysics.h"
#include "model/geometry.h"
#include "objects/physics/meters.h"
#include "objects/physics/utube.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace physicsdiagrams_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;
using testsupport::SavedBody;

constexpr UINT ID_INSERT_ARC_SCALE = 41607;
constexpr UINT ID_INSERT_DIAL = 41606;
constexpr UINT ID_INSERT_CONVEX_LENS = 41302;
constexpr UINT ID_INSERT_SUN = 41301;
constexpr UINT ID_INSERT_SOUND_WAVE = 41401;
constexpr UINT ID_INSERT_U_TUBE = 41202;

class PhysicsDiagramsEndToEndTest : public DrawingEndToEndTest {
 protected:
  CGeometryObject* Place(UINT nCommand, int x, int y, int w, int h) {
    Command(nCommand);
    if (Engine()->GetSelection().GetPending() == nullptr) return nullptr;
    DragOut(ClientOf(x, y), ClientOf(x + w, y + h));
    return Newest();
  }
  // Opens the selected object's property sheet on the page, lets the step work its controls
  // and confirms.
  void OnPage(CGeometryObject* p, int nPage, std::function<void(HWND)> step) {
    Engine()->GetSelection().SetSelected(p);
    dlgtest::Script({[=](HWND d) {
                       auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                       ASSERT_NE(pSheet, nullptr);
                       pSheet->SetActivePage(nPage);
                       HeadlessRunUntilIdle();
                       step(pSheet->GetPage(nPage)->GetSafeHwnd());
                     },
                     [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
    Command(ID_OBJECT_PROPERTIES);
    dlgtest::DrainIdleSteps();
  }
};

TEST_F(PhysicsDiagramsEndToEndTest, DiagramsArePlacedEditedOnTheirPagesSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  struct Step {
    UINT nCommand;
    int nType, x, y, w, h;
  };
  const Step steps[] = {
      {ID_INSERT_ARC_SCALE, 3597, 3000, 3000, 3000, 1350},   {ID_INSERT_DIAL, 3596, 8000, 3000, 4000, 2237},
      {ID_INSERT_CONVEX_LENS, 3302, 14000, 3000, 500, 1500}, {ID_INSERT_SUN, 3301, 3000, 8000, 1500, 1500},
      {ID_INSERT_SOUND_WAVE, 3401, 7000, 8000, 4000, 2237},  {ID_INSERT_U_TUBE, 3202, 13000, 8000, 2400, 2500},
  };
  std::vector<CGeometryObject*> placed;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.nType);
    CGeometryObject* p = Place(s.nCommand, s.x, s.y, s.w, s.h);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetObjectType(), s.nType);
    placed.push_back(p);
  }

  // The U-tube: three sections on its type page.
  OnPage(placed[5], 0, [](HWND page) {
    EXPECT_TRUE(dlgui::Checked(page, CPropertyCalorificsUTube::IDC_SECTIONS + 1));
    dlgui::Click(page, CPropertyCalorificsUTube::IDC_SECTIONS + 2);
  });
  EXPECT_EQ(FrontOfType(*Engine(), 3202)->GetPointCount(), 11);
  // The arc scale: its inner scale on.
  OnPage(placed[0], 0, [](HWND page) { dlgui::Click(page, CPropertyMeterArc::IDC_INNER_ON); });
  auto* pArc = dynamic_cast<CDrawObject_Physics_Electrics_ArcMeter*>(FrontOfType(*Engine(), 3597));
  ASSERT_NE(pArc, nullptr);
  EXPECT_EQ(pArc->m_Meter.scales[METER_INNER].bOn, 1);
  // The dial: no numbers.
  OnPage(placed[1], 3, [](HWND page) { dlgui::Click(page, CPropertyMeterDial::IDC_NUMBERS); });
  auto* pDial = dynamic_cast<CDrawObject_Physics_Electrics_Meter_Dial*>(FrontOfType(*Engine(), 3596));
  ASSERT_NE(pDial, nullptr);
  EXPECT_EQ(pDial->m_bNumbers, 0);
  EXPECT_MODEL_VALID(*Engine());

  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_physics.png").c_str());

  // Saved, and the editor started again on the file: every kind as it was.
  std::vector<std::vector<BYTE>> bodies;
  for (const Step& s : steps) {
    CGeometryObject* p = FrontOfType(*Engine(), s.nType);
    ASSERT_NE(p, nullptr) << s.nType;
    bodies.push_back(SavedBody(*p));
  }
  const std::string path = Path("physics.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  for (size_t i = 0; i < bodies.size(); ++i) {
    CGeometryObject* p = FrontOfType(e, steps[i].nType);
    ASSERT_NE(p, nullptr) << steps[i].nType;
    EXPECT_EQ(SavedBody(*p), bodies[i]) << steps[i].nType;
  }
  EXPECT_EQ(FrontOfType(e, 3202)->GetPointCount(), 11);
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "physics");
}

}  // namespace

}  // namespace physicsdiagrams_endtoend_test
