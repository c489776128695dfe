// Picking a vertex or an edge of the selected triangle with the mouse: Ctrl+click and the
// vertex-or-edge pick mode make a pick point on a vertex, else a pick line on an edge, built on
// the triangle and in its figure; a pick made again selects the first one; a click with
// nothing in reach, or a pick command placed away from every vertex, leaves the document as
// it was; the hot point command places a hot point on the selected shape.
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/tolvex.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/hotpoint.h"
#include "objects/shapes/pickline.h"
#include "objects/shapes/pickpoint.h"
#include "objects/shapes/triangle.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/recording_uihooks.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/seedcorpus.h"

namespace picksmouse_test {

namespace {

using namespace mousetest;

class PicksMouseTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    g_nMoveMode = MOVE_MODE_NORMAL;
    // A (2000, 5000), B (6000, 5000), C (4000, 3000), selected.
    m_pTriangle = new CDrawObject_Basic_Triangle;
    m_pTriangle->m_nLayoutMode = LAYOUT_IN_FRONT;
    m_pTriangle->m_nWidth = 4000;
    m_pTriangle->m_nHeight = 2000;
    m_pTriangle->m_pPoints[0] = POINT{0, 2000};
    m_pTriangle->m_pPoints[1] = POINT{4000, 2000};
    m_pTriangle->m_pPoints[2] = POINT{2000, 0};
    m_pTriangle->m_pParent = &E();
    E().AddFloatingObject(m_pTriangle);
    E().AnchorObjectAt(2000, 3000, m_pTriangle);
    m_pTriangle->MakeAbsolutePoints();
    E().GetSelection().SetSelected(m_pTriangle);
  }
  void TearDown() override {
    g_nMoveMode = MOVE_MODE_NORMAL;
    MouseTest::TearDown();
  }
  // A Ctrl+click (or a plain click in the pick mode) at the document point.
  void PickAt(CPoint doc, bool bCtrl = true) {
    if (bCtrl) HoldKey(VK_CONTROL);
    Click(ClientOf(doc));
    ReleaseKeys();
  }
  int FrontCount() { return E().m_arrFrontObjects.GetSize(); }

  CDrawObject_Basic_Triangle* m_pTriangle = nullptr;
};

TEST_F(PicksMouseTest, CtrlClickPicksAVertexThenAnEdgeAndAPickMadeAgainIsTheFirst) {
  const int nBefore = FrontCount();
  PickAt(CPoint(6000, 5000));  // B
  auto* pPoint = dynamic_cast<CDrawObject_Geometry_Pick_Point*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pPoint);
  EXPECT_EQ(1, pPoint->m_nVertex);
  ASSERT_GE(pPoint->GetParentCount(), 1);
  EXPECT_EQ(m_pTriangle, pPoint->GetParent(0));
  EXPECT_NE(nullptr, m_pTriangle->GetComboObject()) << "the triangle and its pick form a figure";
  EXPECT_EQ(m_pTriangle->GetComboObject(), pPoint->GetComboObject());
  EXPECT_TRUE(InFrontList(pPoint));
  const int nWithPick = FrontCount();
  EXPECT_GT(nWithPick, nBefore);

  // B again: the pick made first is selected, nothing is added.
  E().GetSelection().SetSelected(m_pTriangle);
  PickAt(CPoint(6000, 5000));
  EXPECT_EQ(pPoint, E().GetSelection().GetSelected());
  EXPECT_EQ(nWithPick, FrontCount());

  // Halfway along AB no vertex is in reach: a pick line on AB, in the same figure.
  E().GetSelection().SetSelected(m_pTriangle);
  PickAt(CPoint(4000, 5000));
  auto* pLine = dynamic_cast<CDrawObject_Geometry_Pick_Line*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pLine);
  int a = -1, b = -1;
  pLine->GetPickedEdge(a, b);
  EXPECT_EQ(0, a);
  EXPECT_EQ(1, b);
  EXPECT_EQ(m_pTriangle, pLine->GetParent(0));
  EXPECT_EQ(m_pTriangle->GetComboObject(), pLine->GetComboObject());
  EXPECT_MODEL_VALID(E());

  // Undo takes the pick line out again.
  E().UndoLastGroup();
  EXPECT_FALSE(InFrontList(pLine));
  EXPECT_TRUE(InFrontList(pPoint));
}

TEST_F(PicksMouseTest, ThePickModePicksWithoutCtrlAndAClickWithNothingInReachPicksNothing) {
  const int nBefore = FrontCount();
  // Inside the triangle, far from every vertex and edge: no pick, the triangle stays selected.
  PickAt(CPoint(4000, 4500));
  EXPECT_EQ(m_pTriangle, E().GetSelection().GetSelected());
  EXPECT_EQ(nBefore, FrontCount());
  EXPECT_EQ(nullptr, m_pTriangle->GetComboObject()) << "no figure is left behind";

  g_nMoveMode = MOVE_MODE_PICK;
  PickAt(CPoint(4000, 3000), false);  // C
  auto* pPoint = dynamic_cast<CDrawObject_Geometry_Pick_Point*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pPoint);
  EXPECT_EQ(2, pPoint->m_nVertex);
  EXPECT_MODEL_VALID(E());
}

TEST_F(PicksMouseTest, APickCommandPlacedAwayFromEveryVertexLeavesTheSelectionAsItWas) {
  const int nBefore = FrontCount();
  OnConstructionCommand(&E(), 40922);
  ASSERT_NE(nullptr, E().GetSelection().GetPending());
  Click(ClientOf(CPoint(4000, 4500)));
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  EXPECT_EQ(m_pTriangle, E().GetSelection().GetSelected());
  for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
    EXPECT_EQ(nullptr, dynamic_cast<CDrawObject_Geometry_Pick_Point*>(E().m_arrFrontObjects[i]))
        << "the pick with nothing to pick is gone";
  EXPECT_EQ(nBefore, FrontCount()) << "nor is a figure made for it left";
  EXPECT_EQ(nullptr, m_pTriangle->GetComboObject());
  EXPECT_EQ(0, m_pTriangle->GetDependentCount());
  EXPECT_MODEL_VALID(E());

  // Placed on a vertex, it picks it.
  E().GetSelection().SetSelected(m_pTriangle);
  OnConstructionCommand(&E(), 40922);
  Click(ClientOf(CPoint(2000, 5000)));  // A
  auto* pPoint = dynamic_cast<CDrawObject_Geometry_Pick_Point*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pPoint);
  EXPECT_EQ(0, pPoint->m_nVertex);
}

TEST_F(PicksMouseTest, TheHotPointCommandPlacesAHotPointThatFollowsTheShape) {
  OnConstructionCommand(&E(), 40921);
  ASSERT_NE(nullptr, dynamic_cast<CDrawObject_Geometry_Hot_Point*>(E().GetSelection().GetPending()));
  Click(ClientOf(CPoint(4500, 4500)));
  auto* pHot = dynamic_cast<CDrawObject_Geometry_Hot_Point*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pHot);
  ASSERT_GE(pHot->GetParentCount(), 1);
  EXPECT_EQ(m_pTriangle, pHot->GetParent(0));
  EXPECT_TRUE(InFrontList(pHot));
  EXPECT_MODEL_VALID(E());
}

// While a construction waits for its click the status bar says what to click, in the
// command's own words; the prompt goes when the object is placed or dropped.
TEST_F(PicksMouseTest, TheStatusBarSaysWhatAWaitingConstructionIsToBeClickedOn) {
  CRecordingHooksScope scope;
  struct Case {
    UINT nCommand;
    const char* pszPrompt;
  };
  const Case cases[] = {
      {40204, "作三角形一边的高：单击三角形的一个顶点"},
      {40201, "标注角度弧度：单击三角形的一个顶点"},
      {40922, "选取几何图形的端点：单击图形的一个顶点"},
  };
  for (const Case& c : cases) {
    for (const bool bDropped : {false, true}) {
      E().GetSelection().SetSelected(m_pTriangle);
      OnConstructionCommand(&E(), c.nCommand);
      ASSERT_NE(nullptr, E().GetSelection().GetPending()) << c.nCommand;
      EXPECT_EQ(c.pszPrompt, scope.bar.Pane(STATUS_PANE_PROMPT)) << c.nCommand;
      if (bDropped)
        E().OnKeyDown(VK_ESCAPE, 1, 0);
      else
        Click(ClientOf(CPoint(2000, 5000)));  // A
      EXPECT_EQ(nullptr, E().GetSelection().GetPending()) << c.nCommand;
      EXPECT_EQ("", scope.bar.Pane(STATUS_PANE_PROMPT)) << c.nCommand << (bDropped ? " dropped" : " placed");
    }
  }
  // On a circle: the diameter mark in its own status words, and a tangent.
  auto* pCircle = new CDrawObject_Basic_Circle;
  pCircle->m_nLayoutMode = LAYOUT_IN_FRONT;
  pCircle->m_pParent = &E();
  E().AddFloatingObject(pCircle);
  E().AnchorObjectAt(9000, 3000, pCircle);
  pCircle->MakeAbsolutePoints();
  for (const Case& c : {Case{40127, "标注直径：单击直径的方向"}, Case{40312, "作圆的切线：单击切点附近的圆周"}}) {
    E().GetSelection().SetSelected(pCircle);
    OnConstructionCommand(&E(), c.nCommand);
    ASSERT_NE(nullptr, E().GetSelection().GetPending()) << c.nCommand;
    EXPECT_EQ(c.pszPrompt, scope.bar.Pane(STATUS_PANE_PROMPT)) << c.nCommand;
    E().OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ("", scope.bar.Pane(STATUS_PANE_PROMPT)) << c.nCommand;
  }
  // Placed at once: nothing to click, nothing said.
  const size_t nCalls = scope.bar.calls.size();
  E().GetSelection().SetSelected(m_pTriangle);
  OnConstructionCommand(&E(), 40207);
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  for (size_t i = nCalls; i < scope.bar.calls.size(); ++i) EXPECT_NE(STATUS_PANE_PROMPT, scope.bar.calls[i].nPane);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "pickprompt");
}

// The objects of the class in the document's front list.
template <class T>
std::vector<T*> FrontObjects(CPelmora& doc) {
  std::vector<T*> out;
  for (int i = 0; i < doc.m_arrFrontObjects.GetSize(); ++i)
    if (T* p = dynamic_cast<T*>(doc.m_arrFrontObjects[i])) out.push_back(p);
  return out;
}

TEST_F(PicksMouseTest, ADocumentKeepsItsPicksAndJoinedLines) {
  PickAt(CPoint(6000, 5000));  // B
  E().GetSelection().SetSelected(m_pTriangle);
  PickAt(CPoint(4000, 5000));  // AB
  // Two lines, the second's start joined to the first's end.
  auto* first = new CDrawObject_Basic_Line;
  auto* second = new CDrawObject_Basic_Line;
  int x = 9000;
  for (CDrawObject_Basic_Line* p : {first, second}) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_pParent = &E();
    E().AddFloatingObject(p);
    E().AnchorObjectAt(x, 3000, p);
    p->MakeAbsolutePoints();
    x += 4000;
  }
  // Joined as a drag of the second line joins it: the selected object.
  E().GetSelection().SetSelected(second);
  second->HotJoinWith(first, 1, 0);
  ASSERT_NE(nullptr, first->GetComboObject());
  E().GetSelection().SetSelected(nullptr);

  const std::string path = "/tmp/picksmouse_" + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(E(), path.c_str()));
  CMemFile saved;
  WriteDocument(E(), &saved);
  const std::vector<BYTE> bytes(saved.GetData(), saved.GetData() + saved.GetLength());
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "picks_and_joins.svf", bytes);
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  unlink(path.c_str());
  CMemFile resaved;
  WriteDocument(again, &resaved);
  EXPECT_EQ(bytes, std::vector<BYTE>(resaved.GetData(), resaved.GetData() + resaved.GetLength()));

  const auto points = FrontObjects<CDrawObject_Geometry_Pick_Point>(again);
  ASSERT_EQ(1u, points.size());
  EXPECT_EQ(1, points[0]->m_nVertex);
  ASSERT_GE(points[0]->GetParentCount(), 1);
  auto* tri = dynamic_cast<CDrawObject_Basic_Triangle*>(points[0]->GetParent(0));
  ASSERT_NE(nullptr, tri);
  const auto lines = FrontObjects<CDrawObject_Geometry_Pick_Line>(again);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(tri, lines[0]->GetParent(0));
  EXPECT_EQ(0, lines[0]->m_nFirst);
  EXPECT_EQ(1, lines[0]->m_nSecond);
  // The joined lines come back in one figure with their join.
  int nJoins = 0;
  for (CGeometryCombo* f : FrontObjects<CGeometryCombo>(again)) nJoins += f->GetHotJoinCount();
  EXPECT_EQ(1, nJoins);
  EXPECT_MODEL_VALID(again);
}

}  // namespace

}  // namespace picksmouse_test
