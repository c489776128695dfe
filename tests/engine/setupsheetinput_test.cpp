// Input that reaches the document while the set-up sheet of an object waiting for the mouse is
// open (the sheet of a curve defined by a formula, opened on the selected coordinate system):
// a click places the waiting object, the property sheet of the selection opens on it, and the
// set-up sheet is then cancelled. The object the click placed belongs to the document from then
// on; the cancelled command must not free it, and the status bar written afterwards reads the
// selection that holds it.
#include <string>
#include <vector>

#include "engine/contextmenu.h"
#include "engine/dialoghooks.h"
#include "engine/inserttables.h"
#include "engine/uihooks.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/physics/linkline.h"
#include "objects/shapes/tianziframe.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/recording_uihooks.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/model_invariants.h"

namespace setupsheetinput_test {

namespace {

using namespace mousetest;

constexpr UINT ID_INSERT_COORDINATE = 40501;
constexpr UINT ID_DEFINE_FORMULA_CURVE = 40511;
constexpr UINT ID_INSERT_PRACTICE_GRID = 45500;
constexpr UINT ID_INSERT_UM_LINK_LINE = 41013;
constexpr UINT ID_INSERT_CURVE_SPRING = 41102;

// The set-up sheet: runs the test's input on the document while it is open, then answers.
class CSheetWithInput : public CShapeDialogs {
 public:
  CSheetWithInput(std::function<void(CDrawObject*)> input, int nAnswer)
      : m_input(std::move(input)), m_nAnswer(nAnswer), m_pPrevious(SetShapeDialogs(this)) {}
  ~CSheetWithInput() override { SetShapeDialogs(m_pPrevious); }
  int RunPropertySheet(CDrawObject* pObject) override {
    ++nRuns;
    if (m_input) m_input(pObject);
    return m_nAnswer;
  }
  int nRuns = 0;

 private:
  std::function<void(CDrawObject*)> m_input;
  int m_nAnswer;
  CShapeDialogs* m_pPrevious;
};

// The branch-count dialog of a multi-branch link line: runs the test's input on the document
// while it is open, then answers OK with the count.
class CBranchCountWithInput : public CShapeDialogs {
 public:
  CBranchCountWithInput(std::function<void(CDrawObject*)> input, int nCount)
      : m_input(std::move(input)), m_nCount(nCount), m_pPrevious(SetShapeDialogs(this)) {}
  ~CBranchCountWithInput() override { SetShapeDialogs(m_pPrevious); }
  BOOL AskBranchCount(CWnd*, int& nCount) override {
    ++nRuns;
    if (m_input) m_input(nullptr);
    nCount = m_nCount;
    return TRUE;
  }
  int nRuns = 0;

 private:
  std::function<void(CDrawObject*)> m_input;
  int m_nCount;
  CShapeDialogs* m_pPrevious;
};

class SetupSheetInputTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    m_pOldHooks = SetEngineUiHooks(&m_hooks);
    m_hooks.pStatusBar = &m_bar;
  }
  void TearDown() override {
    SetEngineUiHooks(m_pOldHooks);
    MouseTest::TearDown();
  }

  // A coordinate system dragged out on the page, selected.
  CDrawObject* PlaceSystem() {
    OnConstructionCommand(&E(), ID_INSERT_COORDINATE);
    if (E().GetSelection().GetPending() == nullptr) return nullptr;
    Drag(ClientOf(CPoint(3000, 4000)), ClientOf(CPoint(10000, 9000)), 2);
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i) {
      auto* p = static_cast<CDrawObject*>(E().m_arrFrontObjects[i]);
      if (p->GetObjectType() == ANALYTIC_TYPE_COORDINATE) {
        E().GetSelection().SetSelected(p);
        return p;
      }
    }
    return nullptr;
  }

  int CountOfType(int nType) {
    int n = 0;
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      if (static_cast<CDrawObject*>(E().m_arrFrontObjects[i])->GetObjectType() == nType) ++n;
    return n;
  }

  CRecordingUiHooks m_hooks;
  CRecordingStatusBar m_bar;
  CEngineUiHooks* m_pOldHooks = nullptr;
};

}  // namespace

// What the user could do in the document while the set-up sheet stood open (a message box of
// the sheet had gone behind it and left the main window taking input): click on the page, and
// also open the property sheet of what the click selected (Alt+Enter) and accept it. The
// cancelled set-up freed the curve the click had placed, which the selection still held: the
// status bar's position pane read it at the end of the command. A practice grid is placed by a
// drag: a press alone, the button still down when its sheet is cancelled, has put it into the
// list in front of the text without placing it, and the cancelled command takes it out of the
// list before freeing it. The curve the click placed is built on the system (the sheet's loan of
// the system does not take that away), and undo leaves the system as it was, alone.
TEST_F(SetupSheetInputTest, ObjectPlacedWhileItsSetUpSheetIsOpenOutlivesTheCancelledSheet) {
  enum Input { CLICK, CLICK_AND_PROPERTIES, PRESS };
  struct Case {
    const char* what;
    UINT nCommand;
    int nType;
    Input input;
    int nPlaced;  // objects of the type in the document after the command
  } cases[] = {{"a click on the page", ID_DEFINE_FORMULA_CURVE, ANALYTIC_TYPE_DIGITAL_CURVE, CLICK, 1},
               {"a click, then the selection's property sheet", ID_DEFINE_FORMULA_CURVE, ANALYTIC_TYPE_DIGITAL_CURVE,
                CLICK_AND_PROPERTIES, 1},
               {"a press on the page", ID_INSERT_PRACTICE_GRID, SHAPE_TYPE_TIANZIFRAME, PRESS, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    auto* pSystem = dynamic_cast<CGeometryObject*>(PlaceSystem());
    ASSERT_NE(pSystem, nullptr);
    const LONG nUndoBefore = E().GetUndo().GetCount();
    const CPoint at = ClientOf(CPoint(6000, 6000));

    enginetest::ScriptedDialogs dialogs;
    dialogs.propertySheet = [](CDrawObject*, CWnd*, CWnd**) { return IDOK; };
    CSheetWithInput sheet(
        [&](CDrawObject*) {
          if (c.input == PRESS) {
            E().OnLButtonDown(MK_LBUTTON, at);
            return;
          }
          Click(at);
          if (c.input == CLICK_AND_PROPERTIES) E().OnObjectProperties();
        },
        IDCANCEL);
    m_bar.calls.clear();
    OnConstructionCommand(&E(), c.nCommand);
    if (c.input == PRESS) E().OnLButtonUp(0, at);
    EXPECT_EQ(sheet.nRuns, 1);
    EXPECT_EQ(dialogs.nRuns, c.input == CLICK_AND_PROPERTIES ? 1 : 0);
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    EXPECT_EQ(CountOfType(c.nType), c.nPlaced);
    // The placed curve stays built on the system the click placed it on.
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i) {
      auto* pCurve =
          dynamic_cast<CDrawObject_Geometry_Analytic_Define*>(static_cast<CDrawObject*>(E().m_arrFrontObjects[i]));
      if (pCurve != nullptr) {
        EXPECT_EQ(pCurve->GetCoordinateSystem(), pSystem);
      }
    }
    EXPECT_FALSE(m_bar.calls.empty());
    E().UpdateCaret();
    EXPECT_MODEL_VALID(E());
    // Undo takes back what the input did, redo does it again.
    const std::vector<BYTE> after = enginetest::DocumentBytes(E());
    auto undoneToCommand = [&] {
      const LONG nPos = E().GetUndo().GetPosition();
      return E().GetUndo().GetCount() <= nUndoBefore || (nPos >= 0 && nPos <= nUndoBefore);
    };
    for (int n = 0; n < 16 && !undoneToCommand(); ++n) E().UndoLastGroup();
    EXPECT_EQ(CountOfType(c.nType), 0);
    EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 1) << "the system alone, no figure left of the placement";
    EXPECT_FALSE(pSystem->HasDependents());
    EXPECT_MODEL_VALID(E());
    for (int n = 0; n < 16 && E().GetUndo().GetPosition() != -1; ++n) E().RedoNextGroup();
    EXPECT_EQ(CountOfType(c.nType), c.nPlaced);
    EXPECT_EQ(enginetest::DocumentBytes(E()), after);
    enginetest::ExpectReopensIdentical(E(), "setupsheetinput");
  }
}

// What reached the document while the branch-count dialog of a link line waiting for the mouse
// stood open (a floating palette of the main window still took clicks): Delete, Backspace and
// Esc, the context menu and another insertion command. Each would drop the waiting object and
// free it, and the line's set-up then went on writing its branch points into the freed object.
// The object is its command's until the set-up returns: it still waits afterwards, with the
// points the dialog asked for, and a drag places it.
TEST_F(SetupSheetInputTest, ObjectInItsSetUpDialogIsNotDroppedByInputToTheDocument) {
  const struct Case {
    const char* what;
    std::function<void(CPelmora&)> input;
  } cases[] = {
      {"Delete (the palette's delete command)", [](CPelmora& e) { e.DeleteSelection(); }},
      {"Backspace", [](CPelmora& e) { e.OnKeyDown(VK_BACK, 1, 0); }},
      {"Esc", [](CPelmora& e) { e.OnKeyDown(VK_ESCAPE, 1, 0); }},
      {"the context menu", [](CPelmora& e) { e.OnContextMenu(nullptr, CPoint(10, 10)); }},
      {"another insertion", [](CPelmora& e) { OnConstructionCommand(&e, ID_INSERT_CURVE_SPRING); }},
  };
  const PFN_SHOW_CONTEXT_MENU pOldMenu = SetContextMenuProvider([](UINT, CPoint, CWnd*) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    CDrawObject* pWaiting = nullptr;
    CBranchCountWithInput dialog(
        [&](CDrawObject*) {
          pWaiting = E().GetSelection().GetPending();
          c.input(E());
          // Still the one waiting, and nothing else was started.
          EXPECT_EQ(E().GetSelection().GetPending(), pWaiting);
        },
        4);
    OnConstructionCommand(&E(), ID_INSERT_UM_LINK_LINE);
    EXPECT_EQ(dialog.nRuns, 1);
    ASSERT_NE(pWaiting, nullptr);
    ASSERT_EQ(E().GetSelection().GetPending(), pWaiting);
    // Four lines led out: both ends, the stem's point and the two branch points between.
    EXPECT_EQ(static_cast<CGeometryObject*>(pWaiting)->m_nPointCount, 5);
    Drag(ClientOf(CPoint(3000, 4000)), ClientOf(CPoint(9000, 8000)), 2);
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    EXPECT_EQ(CountOfType(LINK_TYPE_UM), 1);
    EXPECT_EQ(CountOfType(static_cast<int>(ObjectTypeId::Physics_Mechanics_Spring_Curve)), 0);
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "setupsheetinput-branches");
  }
  SetContextMenuProvider(pOldMenu);
}

}  // namespace setupsheetinput_test
