// Electromagnetism in the editor end to end, headless, through the palettes' commands, the
// view's mouse messages and the object property sheet: a solenoid (a perspective coil whose
// two ends are wired to a battery), a field into the page with a positive charge moving in it
// and a frame coil, placed by mouse; the coil given twelve turns on its coil page, the field
// turned out of the page and the charge made negative on their type pages; saved, started
// again on the file and found unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/oneradiogroup.h"
#include "editor/properties/propertymagneticfield.h"
#include "editor/properties/propertyphysics.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/measurepagerecords.h"
#include "objects/physics/chargemark.h"
#include "objects/physics/magneticfield.h"
#include "objects/physics/woundcoil.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace electromagnetism_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;
using testsupport::SavedBody;

constexpr UINT ID_INSERT_SOURCE = 41501;
constexpr UINT ID_INSERT_HVH = 41001;
constexpr UINT ID_INSERT_COIL = 41722;
constexpr UINT ID_INSERT_FIELD_IN = 41701;
constexpr UINT ID_INSERT_POSITIVE = 41711;
constexpr UINT ID_INSERT_FRAME_COIL = 41707;

class ElectromagnetismEndToEndTest : public DrawingEndToEndTest {
 protected:
  CGeometryObject* Place(UINT nCommand, int x, int y, int w, int h) {
    Command(nCommand);
    if (Engine()->GetSelection().GetPending() == nullptr) return nullptr;
    DragOut(ClientOf(x, y), ClientOf(x + w, y + h));
    return Newest();
  }
  // A point of an object in document coordinates.
  static CPoint At(CGeometryObject* p, int i) {
    CRect rc;
    p->GetRect(rc);
    return CPoint(rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y);
  }
  // A wire dragged out from near the point `from` (where its start snaps) to `to`.
  CGeometryObject* Wire(CPoint from, CPoint to) {
    Command(ID_INSERT_HVH);
    auto* pWire = dynamic_cast<CGeometryObject*>(Engine()->GetSelection().GetPending());
    if (pWire == nullptr) return nullptr;
    DragOut(ClientOf(from.x + 30, from.y + 20), ClientOf(to.x, to.y));
    return pWire;
  }
  // Whether a hot join of the object's figure holds point ia of a with point ib of b.
  static bool Joined(CGeometryObject* a, int ia, CGeometryObject* b, int ib) {
    CFigureGroupServices* pFigure = GetFigureServices(a->GetCombo());
    if (pFigure == nullptr) return false;
    for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
      const CHotJoin& h = pFigure->GetHotJoin(j);
      if ((h.m_pFirst == a && h.m_nFirstIndex == ia && h.m_pSecond == b && h.m_nSecondIndex == ib) ||
          (h.m_pFirst == b && h.m_nFirstIndex == ib && h.m_pSecond == a && h.m_nSecondIndex == ia))
        return true;
    }
    return false;
  }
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

TEST_F(ElectromagnetismEndToEndTest, ASolenoidAndAFieldWithAChargeArePlacedEditedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);

  // 1. The solenoid: a battery, a coil above it, and a wire from each end of the coil to the
  //    battery's terminals; each wire's start snaps onto the coil's end.
  CGeometryObject* pBattery = Place(ID_INSERT_SOURCE, 3000, 9000, 2400, 0);
  ASSERT_NE(pBattery, nullptr);
  ASSERT_EQ(pBattery->GetObjectType(), 3501);
  auto* pCoil = dynamic_cast<CDrawObject_Physics_Coil_Base*>(Place(ID_INSERT_COIL, 3000, 4000, 2500, 800));
  ASSERT_NE(pCoil, nullptr);
  ASSERT_EQ(pCoil->GetObjectType(), 3622);
  EXPECT_EQ(pCoil->GetPointCount(), 3);
  EXPECT_EQ(pCoil->m_nKind, COIL_WOUND_RIGHT);
  for (int i : {0, 1}) {
    const CPoint end = At(pCoil, i), terminal = At(pBattery, i);
    CGeometryObject* pWire = Wire(end, terminal);
    ASSERT_NE(pWire, nullptr) << i;
    ASSERT_EQ(pWire->GetObjectType(), 3001);
    EXPECT_EQ(At(pWire, 0), end) << "wire " << i << " starts on the coil's end";
    EXPECT_EQ(At(pWire, 1), terminal) << "wire " << i << " ends on the battery's terminal";
    EXPECT_NE(pWire->GetCombo(), nullptr);
    EXPECT_EQ(pWire->GetCombo(), pCoil->GetCombo());
    EXPECT_EQ(pBattery->GetCombo(), pCoil->GetCombo());
  }
  // Each wire joined at both ends.
  ASSERT_NE(pCoil->GetCombo(), nullptr);
  EXPECT_EQ(pCoil->GetCombo()->GetHotJoinCount(), 4);

  // 2. A field into the page with a positive charge in it, and a frame coil.
  auto* pField = dynamic_cast<CDrawObject_Physics_MagneticField_In*>(Place(ID_INSERT_FIELD_IN, 9000, 3000, 4000, 4000));
  ASSERT_NE(pField, nullptr);
  ASSERT_EQ(pField->GetObjectType(), 3601);
  auto* pCharge =
      dynamic_cast<CDrawObject_Physics_Electron_Positive*>(Place(ID_INSERT_POSITIVE, 10500, 4500, 500, 500));
  ASSERT_NE(pCharge, nullptr);
  ASSERT_EQ(pCharge->GetObjectType(), 3611);
  CGeometryObject* pFrameCoil = Place(ID_INSERT_FRAME_COIL, 9000, 9000, 2500, 1000);
  ASSERT_NE(pFrameCoil, nullptr);
  ASSERT_EQ(pFrameCoil->GetObjectType(), 3607);

  // 3. On their pages: twelve turns, a field out of the page 5 mm apart, a negative charge.
  OnPage(pCoil, COIL_PAGE_TYPE, [](HWND page) {
    EXPECT_TRUE(dlgui::Checked(page, CPropertyElectricsCoil::IDC_STYLE + 2));
    EXPECT_EQ(dlgui::Text(page, CPropertyElectricsCoil::IDC_TURNS), "8");
    dlgui::Type(page, CPropertyElectricsCoil::IDC_TURNS, "12");
  });
  EXPECT_EQ(pCoil->m_nTurns, 12);
  OnPage(pField, FIELD_PAGE_TYPE, [](HWND page) {
    dlgui::Click(page, CPropertyMegneticField::IDC_KIND_OUT);
    dlgui::Type(page, CPropertyMegneticField::IDC_SPACING, "5");
  });
  EXPECT_EQ(pField->m_nKind, MAGNETIC_OUT);
  EXPECT_EQ(pField->m_nMarkSize, 25);
  EXPECT_EQ(pField->m_nSpacing, 500);
  EXPECT_EQ(pField->GetObjectType(), 3601) << "the class stays";
  OnPage(pCharge, CHARGE_PAGE_TYPE, [](HWND page) { dlgui::Click(page, IDC_ONE_RADIO_GROUP + 1); });
  EXPECT_EQ(pCharge->m_nKind, CHARGE_NEGATIVE);
  EXPECT_MODEL_VALID(*Engine());

  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_electromagnetism.png").c_str());

  // 4. Saved, and the editor started again on the file: every kind as it was.
  const int types[] = {3501, 3622, 3601, 3611, 3607};
  ASSERT_NO_FATAL_FAILURE(ExpectKindsSurviveRestart({std::begin(types), std::end(types)}, "electromagnetism.svf"));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  auto* pCoilAgain = dynamic_cast<CDrawObject_Physics_Coil_Base*>(FrontOfType(e, 3622));
  ASSERT_NE(pCoilAgain, nullptr);
  EXPECT_EQ(pCoilAgain->m_nTurns, 12);
  EXPECT_NE(pCoilAgain->GetCombo(), nullptr) << "still wired";
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "electromagnetism");
}

// A coil dragged out aslant runs from the press to the release, not level at the drag's middle
// height. Wires pressed where it really ends and released on the battery's terminals (or drawn
// the other way, from the terminals to the coil's ends), on whole pixels as the mouse gives
// them, are joined at both ends: the coil's ends lie 15 pixels above and below the drag's
// middle, beyond the reach a pressed point snaps within.
TEST_F(ElectromagnetismEndToEndTest, WiresPressedWhereAnAslantCoilWasDrawnJoinAtBothEnds) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  const struct Case {
    const char* pszName;
    int nRise;  // pixels from the press to the release, down
    bool bFromCoil;
  } cases[] = {{"drawn down, wired from the coil", 30, true},
               {"drawn up, wired from the coil", -30, true},
               {"drawn down, wired from the battery", 30, false},
               {"drawn up, wired from the battery", -30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const int k = (int)(&c - cases);
    const CPoint origin(2000 + (k % 2) * 9000, 3000 + (k / 2) * 6000);
    CGeometryObject* pBattery = Place(ID_INSERT_SOURCE, origin.x + 2600, origin.y + 4000, 3200, 0);
    ASSERT_NE(pBattery, nullptr);
    // The coil dragged 120 pixels across and 30 down or up, as the mouse does.
    Command(ID_INSERT_COIL);
    ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
    const CPoint press = ClientOf(origin);
    DragOut(press, press + CSize(120, c.nRise));
    auto* pCoil = dynamic_cast<CDrawObject_Physics_Coil_Base*>(Newest());
    ASSERT_NE(pCoil, nullptr);
    ASSERT_EQ(pCoil->GetObjectType(), 3622);
    EXPECT_EQ(ClientOf(At(pCoil, 0)), press);
    EXPECT_EQ(ClientOf(At(pCoil, 1)), press + CSize(120, c.nRise));
    for (int i : {0, 1}) {
      const CPoint end = ClientOf(At(pCoil, i)), terminal = ClientOf(At(pBattery, i));
      Command(ID_INSERT_HVH);
      auto* pWire = dynamic_cast<CGeometryObject*>(Engine()->GetSelection().GetPending());
      ASSERT_NE(pWire, nullptr) << i;
      if (c.bFromCoil)
        DragOut(end, terminal);
      else
        DragOut(terminal, end);
      const int nAtCoil = c.bFromCoil ? 0 : 1;
      EXPECT_EQ(At(pWire, nAtCoil), At(pCoil, i)) << "wire " << i;
      EXPECT_EQ(At(pWire, 1 - nAtCoil), At(pBattery, i)) << "wire " << i;
      EXPECT_TRUE(Joined(pWire, nAtCoil, pCoil, i)) << "wire " << i << " joined to the coil's end";
      EXPECT_TRUE(Joined(pWire, 1 - nAtCoil, pBattery, i)) << "wire " << i << " joined to the battery's terminal";
    }
    ASSERT_NE(pCoil->GetCombo(), nullptr);
    EXPECT_EQ(pCoil->GetCombo(), pBattery->GetCombo());
    EXPECT_EQ(GetFigureServices(pCoil->GetCombo())->GetHotJoinCount(), 4);
  }
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "aslant_coil");
}

}  // namespace

}  // namespace electromagnetism_endtoend_test
