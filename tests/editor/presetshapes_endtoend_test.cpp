// Preset shapes in the editor end to end, headless, through the main frame's palette commands
// and the view's mouse messages: a block arrow, a rounded rectangle, two flow-chart symbols
// joined by a line whose ends snap to their connection points, and a practice grid whose
// characters are typed on its first page; saved, started again on the file and saved alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "drawing_fixture.h"
#include "dialog_test_util.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertytianziframe.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "objects/shapes/flowchart.h"
#include "objects/shapes/tianziframe.h"
#include "platform/win/headless.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"

namespace presetshapes_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

// The plain line arrow, the connector the drawing palette offers among the block arrows.
constexpr UINT ID_INSERT_LINE = 42135;
constexpr UINT ID_INSERT_RIGHT_ARROW = 42100;
constexpr UINT ID_INSERT_ROUND_RECT = 42005;
constexpr UINT ID_INSERT_PROCESS = 42201;
constexpr UINT ID_INSERT_DECISION = 42203;
constexpr UINT ID_INSERT_PRACTICE_GRID = 45500;

class PresetShapesEndToEndTest : public DrawingEndToEndTest {
 protected:
  void Place(UINT nCommand, int x, int y, int w, int h) {
    Command(nCommand);
    ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr) << nCommand;
    DragOut(ClientOf(x, y), ClientOf(x + w, y + h));
  }
  // A connection point of a symbol in document coordinates.
  static CPoint Connection(CGeometryObject* pSymbol, int nIndex) {
    POINT pt;
    int nKind;
    pSymbol->GetPoints(&pt, nIndex, &nKind, nullptr);
    CRect rc;
    pSymbol->GetRect(rc);
    return CPoint(rc.left + pt.x, rc.top + pt.y);
  }
  // The line's start joined to the process's bottom point and its end to the decision's top
  // point, in the figure they make.
  static void ExpectJoinedAtTheConnectionPoints(CGeometryObject* pLine) {
    CFigureGroupServices* pFigure = GetFigureServices(pLine->GetCombo());
    ASSERT_NE(pFigure, nullptr);
    bool bStart = false, bEnd = false;
    for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
      const CHotJoin& h = pFigure->GetHotJoin(j);
      if (h.m_pSecond != pLine) continue;
      bStart |=
          h.m_pFirst->GetObjectType() == 2601 && h.m_nFirstIndex == FLOWCHART_POINT_BOTTOM && h.m_nSecondIndex == 0;
      bEnd |= h.m_pFirst->GetObjectType() == 2603 && h.m_nFirstIndex == FLOWCHART_POINT_TOP && h.m_nSecondIndex == 1;
    }
    EXPECT_TRUE(bStart);
    EXPECT_TRUE(bEnd);
  }
  static CPoint LineEnd(CGeometryObject* pLine, int i) {
    CRect rc;
    pLine->GetRect(rc);
    return CPoint(rc.left + pLine->m_pPoints[i].x, rc.top + pLine->m_pPoints[i].y);
  }
};

TEST_F(PresetShapesEndToEndTest, ShapesAFlowChartAndAPracticeGridAreMadeSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("流程图");
  Engine()->GetView().SetVScroll(0);
  const int nTop = 2000;

  Place(ID_INSERT_RIGHT_ARROW, 1000, nTop, 3000, 2000);
  ASSERT_NE(Newest(), nullptr);
  EXPECT_EQ(Newest()->GetObjectType(), 2700);
  Place(ID_INSERT_ROUND_RECT, 5000, nTop, 3000, 2000);
  EXPECT_EQ(Newest()->GetObjectType(), 2805);

  // The flow chart: a process above a decision, a line from the one's bottom point to the
  // other's top point, each end dropped a little beside the point.
  Place(ID_INSERT_PROCESS, 1000, nTop + 3000, 3000, 2000);
  CGeometryObject* pProcess = Newest();
  ASSERT_EQ(pProcess->GetObjectType(), 2601);
  Place(ID_INSERT_DECISION, 1000, nTop + 7000, 3000, 2000);
  CGeometryObject* pDecision = Newest();
  ASSERT_EQ(pDecision->GetObjectType(), 2603);
  const CPoint from = Connection(pProcess, FLOWCHART_POINT_BOTTOM);
  const CPoint to = Connection(pDecision, FLOWCHART_POINT_TOP);
  Command(ID_INSERT_LINE);
  auto* pLine = dynamic_cast<CGeometryObject*>(Engine()->GetSelection().GetPending());
  ASSERT_NE(pLine, nullptr);
  ASSERT_EQ(pLine->GetObjectType(), 2735);
  DragOut(ClientOf(from.x + 30, from.y + 20), ClientOf(to.x - 30, to.y - 20));
  // Joined at both ends, the line and the two symbols make one figure.
  ASSERT_TRUE(IsFigureGroup(Newest()));
  EXPECT_EQ(pLine->GetCombo(), pProcess->GetCombo());
  EXPECT_EQ(pLine->GetCombo(), pDecision->GetCombo());
  ExpectJoinedAtTheConnectionPoints(pLine);
  EXPECT_EQ(LineEnd(pLine, 0), from) << "the start snapped to the process's bottom point";
  EXPECT_EQ(LineEnd(pLine, 1), to) << "the end snapped to the decision's top point";

  // The practice grid: its sheet comes up at once; the characters are typed on its first page.
  bool bAsked = false;
  dlgtest::Script({[&](HWND d) {
    auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandle(d));
    if (pSheet == nullptr) return;
    bAsked = true;
    dlgui::Type(pSheet->GetPage(0)->GetSafeHwnd(), CPropertyTianZiFrame::IDC_TEXT, "永字八法");
    dlgui::Click(d, IDOK);
  }});
  Command(ID_INSERT_PRACTICE_GRID);
  EXPECT_TRUE(bAsked);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(5000, nTop + 4000), ClientOf(13000, nTop + 6000));
  auto* pGrid = dynamic_cast<CDrawObject_Art_TianZiFrame*>(Newest());
  ASSERT_NE(pGrid, nullptr);
  EXPECT_EQ(pGrid->m_strText, CString("永字八法"));
  EXPECT_MODEL_VALID(*Engine());

  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_presetshapes.png").c_str());

  // Saved, and the editor started again on the file.
  const std::string path = Path("presetshapes.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  for (int nType : {2700, 2805, 2601, 2603, 2735, 5600}) EXPECT_NE(FrontOfType(e, nType), nullptr) << nType;
  auto* pGrid2 = dynamic_cast<CDrawObject_Art_TianZiFrame*>(FrontOfType(e, 5600));
  ASSERT_NE(pGrid2, nullptr);
  EXPECT_EQ(pGrid2->m_strText, CString("永字八法"));
  CGeometryObject* pLine2 = FrontOfType(e, 2735);
  ASSERT_NE(pLine2, nullptr);
  ExpectJoinedAtTheConnectionPoints(pLine2);
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "presetshapes");
}

}  // namespace

}  // namespace presetshapes_endtoend_test
