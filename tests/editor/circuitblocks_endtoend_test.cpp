// Junction blocks and frame symbols in the editor end to end, headless: the electrics
// palette's junction block through the editor's terminal-count dialog (a total below three
// refused with its message, then Cancel, which inserts nothing; then counts 1 and 2), a
// rheostat, a transistor and an earth placed by mouse, the transistor turned on its rotation
// page; saved, started again on the file and found unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "drawing_fixture.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertyrotate.h"
#include "editor/dialogs/countdialogs.h"
#include "model/geometry.h"
#include "objects/physics/circuitblock.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"

namespace circuitblocks_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

constexpr UINT ID_INSERT_CIRCUIT1 = 41030;
constexpr UINT ID_INSERT_RHEOSTAT = 41506;
constexpr UINT ID_INSERT_TRANSISTOR = 41511;
constexpr UINT ID_INSERT_EARTH = 41521;

class CircuitBlocksEndToEndTest : public DrawingEndToEndTest {
 protected:
  CGeometryObject* Place(UINT nCommand, int x, int y, int w, int h) {
    Command(nCommand);
    if (Engine()->GetSelection().GetPending() == nullptr) return nullptr;
    DragOut(ClientOf(x, y), ClientOf(x + w, y + h));
    return Newest();
  }
};

TEST_F(CircuitBlocksEndToEndTest, BlocksAndFrameSymbolsArePlacedTurnedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  const int nObjects = Engine()->m_arrFrontObjects.GetSize();

  // 1. Counts 1 and 1 are refused with the message; then Cancel inserts nothing.
  apptest::MessageBoxes().Clear();
  std::string left, right;
  dlgtest::Script({[&](HWND d) {
    left = dlgui::Text(d, IDC_COUNT_FIRST);
    right = dlgui::Text(d, IDC_COUNT_SECOND);
    dlgui::Type(d, IDC_COUNT_FIRST, "1");
    dlgui::Type(d, IDC_COUNT_SECOND, "1");
    dlgui::Click(d, IDOK);
    dlgui::Click(d, IDCANCEL);
  }});
  Command(ID_INSERT_CIRCUIT1);
  dlgtest::DrainIdleSteps();
  EXPECT_EQ(left, "2");
  EXPECT_EQ(right, "3");
  ASSERT_EQ(apptest::MessageBoxes().Count(), 1u);
  EXPECT_EQ(apptest::MessageBoxes().Last().text, "左、右个数总和不能小于3");
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr) << "the cancelled block waits for nothing";
  EXPECT_EQ(Engine()->m_arrFrontObjects.GetSize(), nObjects);

  // 2. Counts 1 and 2: the block placed by mouse has seven points, its terminals 300 inside
  //    (within the rounding of the frame drawn out in pixels).
  dlgtest::Script({[&](HWND d) {
    dlgui::Type(d, IDC_COUNT_FIRST, "1");
    dlgui::Type(d, IDC_COUNT_SECOND, "2");
    dlgui::Click(d, IDOK);
  }});
  auto* pBlock =
      dynamic_cast<CDrawObject_Physics_Electrics_Circuit1*>(Place(ID_INSERT_CIRCUIT1, 3000, 3000, 2000, 3000));
  ASSERT_NE(pBlock, nullptr);
  EXPECT_EQ(pBlock->GetObjectType(), 3030);
  ASSERT_EQ(pBlock->GetPointCount(), 7);
  EXPECT_EQ(pBlock->m_nLeftCount, 1);
  EXPECT_EQ(pBlock->m_nRightCount, 2);
  const int w = pBlock->m_pPoints[1].x - pBlock->m_pPoints[0].x;
  const int h = pBlock->m_pPoints[3].y - pBlock->m_pPoints[0].y;
  EXPECT_NEAR(pBlock->m_pPoints[4].x - pBlock->m_pPoints[0].x, 300, 10);
  EXPECT_NEAR(pBlock->m_pPoints[4].y - pBlock->m_pPoints[0].y, h / 2, 10);
  EXPECT_NEAR(pBlock->m_pPoints[5].x - pBlock->m_pPoints[0].x, w - 300, 10);
  EXPECT_NEAR(pBlock->m_pPoints[6].y - pBlock->m_pPoints[0].y, h - 300, 10);

  // 3. A rheostat, a transistor and an earth by mouse.
  CGeometryObject* pRheostat = Place(ID_INSERT_RHEOSTAT, 7000, 3000, 1800, 600);
  ASSERT_NE(pRheostat, nullptr);
  EXPECT_EQ(pRheostat->GetObjectType(), 3506);
  CGeometryObject* pTransistor = Place(ID_INSERT_TRANSISTOR, 7000, 6000, 1000, 600);
  ASSERT_NE(pTransistor, nullptr);
  EXPECT_EQ(pTransistor->GetObjectType(), 3511);
  CGeometryObject* pEarth = Place(ID_INSERT_EARTH, 11000, 3000, 0, 800);
  ASSERT_NE(pEarth, nullptr);
  EXPECT_EQ(pEarth->GetObjectType(), 3521);
  for (CGeometryObject* p : {(CGeometryObject*)pBlock, pRheostat, pTransistor, pEarth})
    EXPECT_TRUE(p->IsInFrontOfText());

  // 4. The transistor turned by 30 degrees on its rotation page.
  Engine()->GetSelection().SetSelected(pTransistor);
  dlgtest::Script({[](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     pSheet->SetActivePage(1);
                   },
                   [](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     dlgui::Type(pSheet->GetPage(1)->GetSafeHwnd(), CPropertyRotate::IDC_ANGLE, "30");
                   },
                   [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
  Command(ID_OBJECT_PROPERTIES);
  dlgtest::DrainIdleSteps();
  pTransistor = FrontOfType(*Engine(), 3511);
  ASSERT_NE(pTransistor, nullptr);
  // Read back from the turned corners of a small frame: within a tenth of a degree.
  EXPECT_NEAR(pTransistor->GetRotation(), 3000, 10);
  EXPECT_MODEL_VALID(*Engine());

  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_circuitblocks.png").c_str());

  // Saved, and the editor started again on the file: every kind as it was.
  ASSERT_NO_FATAL_FAILURE(ExpectKindsSurviveRestart({3030, 3506, 3511, 3521}, "circuitblocks.svf"));
  if (HasFatalFailure()) return;
  CPelmora& e = *Engine();
  auto* pBlock2 = dynamic_cast<CDrawObject_Physics_Electrics_Circuit1*>(FrontOfType(e, 3030));
  ASSERT_NE(pBlock2, nullptr);
  EXPECT_EQ(pBlock2->m_nRightCount, 2);
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "circuitblocks");
}

}  // namespace

}  // namespace circuitblocks_endtoend_test
