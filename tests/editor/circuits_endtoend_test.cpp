// A circuit in the editor end to end, headless, through the electrics palette's commands, the
// view's mouse messages and the object property sheet: a battery, a switch, a lamp and an
// ammeter placed by mouse, a wire snapped onto the battery, a branched wire whose
// branch count is asked (and one cancelled, which inserts nothing), the lamp turned into a
// resistor on its type page, undone and redone; saved, started again on the file and found
// unchanged.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertyphysics.h"
#include "model/geometry.h"
#include "objects/physics/electricsource.h"
#include "objects/physics/linkline.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace circuits_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;
using testsupport::SavedBody;

constexpr UINT ID_INSERT_SOURCE = 41501;
constexpr UINT ID_INSERT_LAMP = 41502;
constexpr UINT ID_INSERT_SWITCH = 41513;
constexpr UINT ID_INSERT_AMMETER = 41601;
constexpr UINT ID_INSERT_HVH = 41001;
constexpr UINT ID_INSERT_UM = 41013;

// Answers the branch-count question from a script: the count, or Cancel.
class CBranchAnswers : public CShapeDialogs {
 public:
  BOOL AskBranchCount(CWnd*, int& nCount) override {
    ++nAsked;
    if (nAnswer < 0) return FALSE;
    nCount = nAnswer;
    return TRUE;
  }
  int nAnswer = 3;
  int nAsked = 0;
};

class CircuitsEndToEndTest : public DrawingEndToEndTest {
 protected:
  CGeometryObject* Place(UINT nCommand, int x, int y, int w, int h) {
    Command(nCommand);
    if (Engine()->GetSelection().GetPending() == nullptr) return nullptr;
    DragOut(ClientOf(x, y), ClientOf(x + w, y + h));
    return Newest();
  }
  // A terminal (hot point) of a symbol in document coordinates.
  static CPoint Terminal(CGeometryObject* p, int i) {
    CRect rc;
    p->GetRect(rc);
    return CPoint(rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y);
  }
};

TEST_F(CircuitsEndToEndTest, ACircuitIsPlacedWiredRetypedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CBranchAnswers answers;
  CShapeDialogs* pOldDialogs = SetShapeDialogs(&answers);
  Engine()->GetView().SetVScroll(0);
  const int nTop = 3000;

  // 1. The four symbols, each dragged out from its first terminal to its second.
  CGeometryObject* pSource = Place(ID_INSERT_SOURCE, 3000, nTop, 2400, 0);
  ASSERT_NE(pSource, nullptr);
  ASSERT_EQ(pSource->GetObjectType(), 3501);
  CGeometryObject* pSwitch = Place(ID_INSERT_SWITCH, 9000, nTop, 2400, 0);
  ASSERT_NE(pSwitch, nullptr);
  ASSERT_EQ(pSwitch->GetObjectType(), 3513);
  CGeometryObject* pLamp = Place(ID_INSERT_LAMP, 9000, nTop + 5000, 2400, 0);
  ASSERT_NE(pLamp, nullptr);
  ASSERT_EQ(pLamp->GetObjectType(), 3502);
  CGeometryObject* pMeter = Place(ID_INSERT_AMMETER, 3000, nTop + 5000, 2400, 0);
  ASSERT_NE(pMeter, nullptr);
  ASSERT_EQ(pMeter->GetObjectType(), 3591);
  for (CGeometryObject* p : {pSource, pSwitch, pLamp, pMeter}) {
    EXPECT_EQ(p->GetPointCount(), 7);
    EXPECT_TRUE(p->IsInFrontOfText());
  }

  // 2. A wire from the battery's second terminal towards the switch's first: its start snaps
  //    onto the battery and the two make one figure; its end lies where it was dropped.
  const CPoint from = Terminal(pSource, 1), to = Terminal(pSwitch, 0);
  Command(ID_INSERT_HVH);
  auto* pWire = dynamic_cast<CGeometryObject*>(Engine()->GetSelection().GetPending());
  ASSERT_NE(pWire, nullptr);
  ASSERT_EQ(pWire->GetObjectType(), 3001);
  DragOut(ClientOf(from.x + 30, from.y + 20), ClientOf(to.x - 30, to.y - 20));
  EXPECT_EQ(Terminal(pWire, 0), from) << "the start snapped to the battery";
  EXPECT_NEAR(Terminal(pWire, 1).x, to.x - 30, 60);
  EXPECT_NEAR(Terminal(pWire, 1).y, to.y - 20, 60);
  EXPECT_NE(pWire->GetCombo(), nullptr);
  EXPECT_EQ(pWire->GetCombo(), pSource->GetCombo());
  // Its vertical run halfway between its ends as they were dropped: the snap that puts the
  // start on the battery's terminal moves that end alone, by less than the snap distance.
  EXPECT_NEAR(pWire->m_pPoints[2].x, (pWire->m_pPoints[0].x + pWire->m_pPoints[1].x) / 2, 60);

  // 3. A branched wire: three lines led out. Then one cancelled, which inserts nothing.
  const int nObjects = Engine()->m_arrFrontObjects.GetSize();
  answers.nAnswer = 3;
  CGeometryObject* pBranched = Place(ID_INSERT_UM, 14000, nTop, 900, 2400);
  EXPECT_EQ(answers.nAsked, 1);
  ASSERT_NE(pBranched, nullptr);
  ASSERT_EQ(pBranched->GetObjectType(), 3013);
  EXPECT_EQ(pBranched->GetPointCount(), 4) << "one branch between the ends";
  answers.nAnswer = -1;
  Command(ID_INSERT_UM);
  EXPECT_EQ(answers.nAsked, 2);
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr) << "the cancelled line waits for nothing";
  EXPECT_EQ(Engine()->m_arrFrontObjects.GetSize(), nObjects + 1);

  // 4. The lamp turned into a resistor on its type page; it stays a lamp object.
  Engine()->GetSelection().SetSelected(pLamp);
  dlgtest::Script({[](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     dlgtest::ClickButton(pSheet->GetPage(0)->GetSafeHwnd(), CPropertyElectricsSource::IDC_PART);
                   },
                   [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
  Command(ID_OBJECT_PROPERTIES);
  dlgtest::DrainIdleSteps();
  auto* pLampSymbol = dynamic_cast<CDrawObject_Physics_Electrics_Source*>(pLamp);
  ASSERT_NE(pLampSymbol, nullptr);
  EXPECT_EQ(pLampSymbol->m_nKind, ELECTRICS_RESISTOR);
  EXPECT_EQ(pLamp->GetObjectType(), 3502);
  Command(ID_EDIT_UNDO);
  pLampSymbol = dynamic_cast<CDrawObject_Physics_Electrics_Source*>(FrontOfType(*Engine(), 3502));
  ASSERT_NE(pLampSymbol, nullptr);
  EXPECT_EQ(pLampSymbol->m_nKind, ELECTRICS_LAMP) << "undone";
  Command(ID_EDIT_REDO);
  pLampSymbol = dynamic_cast<CDrawObject_Physics_Electrics_Source*>(FrontOfType(*Engine(), 3502));
  ASSERT_NE(pLampSymbol, nullptr);
  EXPECT_EQ(pLampSymbol->m_nKind, ELECTRICS_RESISTOR) << "redone";
  EXPECT_MODEL_VALID(*Engine());

  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_circuits.png").c_str());
  SetShapeDialogs(pOldDialogs);

  // Saved, and the editor started again on the file: every kind as it was.
  const int kTypes[] = {3501, 3513, 3502, 3591, 3001, 3013};
  ASSERT_NO_FATAL_FAILURE(ExpectKindsSurviveRestart({std::begin(kTypes), std::end(kTypes)}, "circuit.svf"));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  auto* pLamp2 = dynamic_cast<CDrawObject_Physics_Electrics_Source*>(FrontOfType(e, 3502));
  ASSERT_NE(pLamp2, nullptr);
  EXPECT_EQ(pLamp2->m_nKind, ELECTRICS_RESISTOR);
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "circuit");
}

// A symbol is drawn out from its first terminal to its second: a level drag gives a level
// symbol and an upright drag an upright one, whatever the height of the symbol's body (the
// press holds the first terminal, half that height below the top of the symbol's frame).
TEST_F(CircuitsEndToEndTest, ASymbolDrawnOutLiesAlongTheDrag) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  // Within the window: a drag past its edge would scroll the view.
  struct Case {
    UINT nCommand;
    int x, y, w, h;
  };
  const Case cases[] = {
      {ID_INSERT_SOURCE, 4000, 3000, 2400, 0},  {ID_INSERT_LAMP, 4000, 5000, 3000, 0},
      {ID_INSERT_SWITCH, 4000, 7000, 1800, 0},  {ID_INSERT_AMMETER, 4000, 9000, 2400, 0},
      {ID_INSERT_SOURCE, 10000, 3000, 0, 2400}, {ID_INSERT_LAMP, 13000, 9000, 0, -3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nCommand << " dragged by " << c.w << ", " << c.h);
    const CPoint from = ClientOf(c.x, c.y), to = ClientOf(c.x + c.w, c.y + c.h);
    Command(c.nCommand);
    ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
    DragOut(from, to);
    CGeometryObject* p = Newest();
    ASSERT_NE(p, nullptr);
    const CPoint p0 = Terminal(p, 0), p1 = Terminal(p, 1);
    EXPECT_EQ(p0, Engine()->GetLayoutHost().WindowToDocument(from)) << "the first terminal on the press";
    EXPECT_EQ(p1, Engine()->GetLayoutHost().WindowToDocument(to)) << "the second terminal on the release";
    // The body turns with the terminals: its edge points straight across the axis.
    if (c.h == 0) {
      EXPECT_EQ(p0.y, p1.y);
      EXPECT_EQ(p->m_pPoints[2].y, p->m_pPoints[3].y);
      EXPECT_EQ(p->m_pPoints[4].x, p->m_pPoints[5].x);
    } else {
      EXPECT_EQ(p0.x, p1.x);
      EXPECT_EQ(p->m_pPoints[2].x, p->m_pPoints[3].x);
      EXPECT_EQ(p->m_pPoints[4].y, p->m_pPoints[5].y);
    }
  }
  EXPECT_MODEL_VALID(*Engine());
}

}  // namespace

}  // namespace circuits_endtoend_test
