// A mechanics diagram in the editor end to end, headless, through the "力学/热学" palette's
// commands, the view's mouse messages and the object property sheet: a wall, a spring from it,
// a block at the spring's end, a ruler, an incline, a pulley with a weight and a punched tape
// (after its hole count; one more cancelled there, which inserts nothing) placed by mouse; the
// wall's band deepened and moved to its other side, the block made 50 mm long and the ruler
// turned on their pages; saved, started again on the file and found unchanged.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertyrotate.h"
#include "editor/properties/propertysinglevalue.h"
#include "editor/properties/propertyuserdefine.h"
#include "model/geometry.h"
#include "objects/physics/block.h"
#include "objects/physics/floor.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace mechanics_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;
using testsupport::SavedBody;

constexpr UINT ID_INSERT_SPRING = 41101;
constexpr UINT ID_INSERT_FLOOR = 41104;
constexpr UINT ID_INSERT_BLOCK = 41105;
constexpr UINT ID_INSERT_RULER = 41110;
constexpr UINT ID_INSERT_WEIGHT = 41108;
constexpr UINT ID_INSERT_INCLINE = 41130;
constexpr UINT ID_INSERT_PULLEY = 41132;
constexpr UINT ID_INSERT_TAPE = 41142;

// Answers the tape's hole count from a script: the count, or Cancel (-1).
class CHoleAnswers : public CShapeDialogs {
 public:
  int AskCountByStringId(CWnd*, UINT, UINT, int, int, int) override {
    ++nAsked;
    return nAnswer;
  }
  int nAnswer = 5;
  int nAsked = 0;
};

class MechanicsEndToEndTest : public DrawingEndToEndTest {
 protected:
  CGeometryObject* Place(UINT nCommand, int x, int y, int w, int h) {
    Command(nCommand);
    if (Engine()->GetSelection().GetPending() == nullptr) return nullptr;
    DragOut(ClientOf(x, y), ClientOf(x + w, y + h));
    return Newest();
  }
  // Opens the selected object's sheet on page nPage, types the text into the control and, with
  // nClick, clicks that button too; then confirms the sheet.
  void EditPage(CGeometryObject* p, int nPage, int nEdit, const char* pszText, int nClick = 0) {
    Engine()->GetSelection().SetSelected(p);
    dlgtest::Script({[=](HWND d) {
                       auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                       ASSERT_NE(pSheet, nullptr);
                       pSheet->SetActivePage(nPage);
                       HeadlessRunUntilIdle();
                       HWND page = pSheet->GetPage(nPage)->GetSafeHwnd();
                       SetWindowTextA(GetDlgItem(page, nEdit), pszText);
                       if (nClick != 0) dlgtest::ClickButton(page, nClick);
                     },
                     [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
    Command(ID_OBJECT_PROPERTIES);
    dlgtest::DrainIdleSteps();
  }
};

TEST_F(MechanicsEndToEndTest, ASpringOnAWallWithABlockAndARulerIsEditedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);

  // 1. A wall drawn upwards (its band on the right-hand side of that direction), a spring
  //    drawn from it to the right, a block dragged out at the spring's end, a ruler under them.
  CGeometryObject* pWall = Place(ID_INSERT_FLOOR, 3000, 9000, 0, -6000);
  ASSERT_NE(pWall, nullptr);
  ASSERT_EQ(pWall->GetObjectType(), 3104);
  // The spring's first end, dropped on the wall, joins it: the two make one figure.
  ASSERT_NE(Place(ID_INSERT_SPRING, 3000, 6000, 4000, 0), nullptr);
  CGeometryObject* pSpring = FrontOfType(*Engine(), 3101);
  ASSERT_NE(pSpring, nullptr);
  EXPECT_EQ(pSpring->GetPointCount(), 7);
  pWall = FrontOfType(*Engine(), 3104);
  ASSERT_NE(pWall, nullptr);
  EXPECT_NE(pSpring->GetCombo(), nullptr);
  EXPECT_EQ(pSpring->GetCombo(), pWall->GetCombo());
  CGeometryObject* pBlock = Place(ID_INSERT_BLOCK, 7000, 5000, 2400, 2000);
  ASSERT_NE(pBlock, nullptr);
  ASSERT_EQ(pBlock->GetObjectType(), 3105);
  CGeometryObject* pRuler = Place(ID_INSERT_RULER, 3000, 10000, 8000, 800);
  ASSERT_NE(pRuler, nullptr);
  ASSERT_EQ(pRuler->GetObjectType(), 3110);
  for (CGeometryObject* p : {pBlock, pRuler}) EXPECT_TRUE(p->IsInFrontOfText());

  // An incline drawn up its slope, a pulley hung down and a weight under it; a tape after its
  // hole count, and one cancelled there, which inserts nothing.
  CGeometryObject* pIncline = Place(ID_INSERT_INCLINE, 12000, 9000, 5000, -2500);
  ASSERT_NE(pIncline, nullptr);
  ASSERT_EQ(pIncline->GetObjectType(), 3130);
  CGeometryObject* pPulley = Place(ID_INSERT_PULLEY, 14000, 2000, 0, 2400);
  ASSERT_NE(pPulley, nullptr);
  ASSERT_EQ(pPulley->GetObjectType(), 3132);
  CGeometryObject* pWeight = Place(ID_INSERT_WEIGHT, 13600, 4500, 800, 1000);
  ASSERT_NE(pWeight, nullptr);
  ASSERT_EQ(pWeight->GetObjectType(), 3108);
  CHoleAnswers answers;
  CShapeDialogs* pOldDialogs = SetShapeDialogs(&answers);
  CGeometryObject* pTape = Place(ID_INSERT_TAPE, 3000, 12000, 8000, 1000);
  ASSERT_NE(pTape, nullptr);
  ASSERT_EQ(pTape->GetObjectType(), 3142);
  EXPECT_EQ(answers.nAsked, 1);
  EXPECT_EQ(pTape->GetPointCount(), 9) << "four corners and five holes";
  const int nObjects = Engine()->m_arrFrontObjects.GetSize();
  answers.nAnswer = -1;
  Command(ID_INSERT_TAPE);
  EXPECT_EQ(answers.nAsked, 2);
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr) << "the cancelled tape waits for nothing";
  EXPECT_EQ(Engine()->m_arrFrontObjects.GetSize(), nObjects);
  SetShapeDialogs(pOldDialogs);

  // 2. The wall's band 4 mm deep and on its other side; the block 50 mm long; the ruler turned
  //    by 30 degrees.
  EditPage(pWall, 2, CPropertyShadowline::IDC_LENGTH, "4", CPropertyShadowline::IDC_FLIP);
  auto* pFloor = dynamic_cast<CDrawObject_Physics_Mechanics_Floor*>(FrontOfType(*Engine(), 3104));
  ASSERT_NE(pFloor, nullptr);
  EXPECT_EQ(pFloor->m_Hatch.m_nDepth, 400);
  EXPECT_EQ(pFloor->m_Hatch.m_bOtherSide, 1);
  const CRect rcBlock = [&] {
    CRect rc;
    pBlock->GetRect(rc);
    return rc;
  }();
  EditPage(pBlock, 3, IDC_USER_DEFINE_LENGTH, "50");
  pBlock = FrontOfType(*Engine(), 3105);
  ASSERT_NE(pBlock, nullptr);
  EXPECT_EQ(pBlock->m_pPoints[1].x - pBlock->m_pPoints[0].x, 5000);
  CRect rc;
  pBlock->GetRect(rc);
  EXPECT_EQ(rc.left, rcBlock.left) << "the top-left corner kept";
  EXPECT_EQ(rc.top, rcBlock.top);
  EditPage(pRuler, 2, CPropertyRotate::IDC_ANGLE, "30");
  pRuler = FrontOfType(*Engine(), 3110);
  ASSERT_NE(pRuler, nullptr);
  EXPECT_GT(pRuler->m_pPoints[0].y, pRuler->m_pPoints[1].y) << "turned upwards to the right";
  EXPECT_MODEL_VALID(*Engine());

  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_mechanics.png").c_str());

  // 3. Saved, and the editor started again on the file: every object as it was.
  const int kTypes[] = {3104, 3101, 3105, 3110, 3130, 3132, 3108, 3142};
  ASSERT_NO_FATAL_FAILURE(ExpectKindsSurviveRestart({std::begin(kTypes), std::end(kTypes)}, "mechanics.svf"));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  auto* pFloor2 = dynamic_cast<CDrawObject_Physics_Mechanics_Floor*>(FrontOfType(e, 3104));
  ASSERT_NE(pFloor2, nullptr);
  EXPECT_EQ(pFloor2->m_Hatch.m_nDepth, 400);
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "mechanics");
}

}  // namespace

}  // namespace mechanics_endtoend_test
