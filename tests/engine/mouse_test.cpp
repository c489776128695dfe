// The engine's mouse input, driven through the calls that stand in for the window's
// messages: placing a pending object by a click or a drag, moving the selected object,
// cursors, context menus, the right button, select all and the rubber band.
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/contextmenu.h"
#include "engine/inputmodes.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "engine/inserttables.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"

namespace mousetest {
IMPLEMENT_DYNCREATE(CMouseTestRect, CGeometryObject)
IMPLEMENT_DYNCREATE(CMouseTestConstruction, CMouseTestRect)
}  // namespace mousetest

namespace mouse_test {

namespace {

using namespace mousetest;

// ---- Placement ----

TEST_F(MouseTest, PlacementClickKeepsTheDefaultSizeAndADragOverFourPixelsSizesToTheOutline) {
  struct Case {
    int dx, dy;     // release point minus press point, pixels
    bool bDefault;  // placed at its own size
  } cases[] = {{0, 0, true}, {3, 4, true}, {4, -4, true}, {5, 0, false}, {0, 6, false}, {120, 60, false}};
  bool bFirst = true;
  for (const Case& c : cases) {
    if (!bFirst) Fresh();
    bFirst = false;
    const CPoint press = ClientOf(CPoint(2000, 3000));
    const CPoint release(press.x + c.dx, press.y + c.dy);
    CMouseTestRect* p = MakePending();
    Drag(press, release, 2);
    const std::string where = std::to_string(c.dx) + "," + std::to_string(c.dy);
    ASSERT_TRUE(InFrontList(p)) << where;
    EXPECT_EQ(nullptr, E().GetSelection().GetPending()) << where;
    EXPECT_EQ(p, E().GetSelection().GetSelected()) << where;
    EXPECT_FALSE(E().GetSelection().GetButtonDown()) << where;
    CRect rc;
    p->GetRect(rc);
    if (c.bDefault) {
      EXPECT_EQ(1000, rc.Width()) << where;
      EXPECT_EQ(500, rc.Height()) << where;
      // At the press, moved by the few pixels the click slipped.
      const CPoint at = DocOf(release);
      EXPECT_NEAR(at.x, rc.left, 30) << where;
      EXPECT_NEAR(at.y, rc.top, 30) << where;
    } else {
      EXPECT_NEAR(E().PixelsToHimetric(std::abs(c.dx)), rc.Width(), 30) << where;
      EXPECT_NEAR(E().PixelsToHimetric(std::abs(c.dy)), rc.Height(), 30) << where;
    }
  }
}

TEST_F(MouseTest, PlacementIsOneUndoStepThatRemovesAndRestoresTheObject) {
  CMouseTestRect* p = MakePending();
  Click(ClientOf(CPoint(2000, 3000)));
  ASSERT_TRUE(InFrontList(p));
  E().UndoLastGroup();
  EXPECT_FALSE(InFrontList(p));
  EXPECT_EQ(nullptr, E().GetSelection().GetSelected());
  E().RedoNextGroup();
  EXPECT_TRUE(InFrontList(p));
  // The document owns the object again: the engine's destruction frees it exactly once
  // (the sanitizer reports a double free or a leak otherwise).
}

TEST_F(MouseTest, MovesOfAPendingObjectWithoutTheButtonPlaceNothing) {
  CMouseTestRect* p = MakePending();
  E().OnMouseMove(0, ClientOf(CPoint(2000, 3000)));
  E().OnMouseMove(0, ClientOf(CPoint(2500, 3500)));
  EXPECT_EQ(p, E().GetSelection().GetPending());
  EXPECT_FALSE(InFrontList(p));
  EXPECT_EQ(0, E().GetUndo().GetCount());
}

// A label waits to annotate the selected quadrilateral when undo takes the quadrilateral out
// (the undone insertion's record owns it then), or redo deletes it again. A click placed the
// label all the same: it took the quadrilateral out of the document as its parent, and
// recording its insertion dropped the undone record, which freed the quadrilateral under it;
// painting the label read its freed parent. The object waiting to be placed was set up
// against the document as it stood: undo and redo drop it first.
TEST_F(MouseTest, UndoAndRedoDropTheObjectWaitingToBePlacedOnTheSelection) {
  const struct Case {
    const char* what;
    std::function<void(CPelmora&, CDrawObject*)> before;  // with the quadrilateral selected
    std::function<void(CPelmora&)> replay;                // once the label waits
  } cases[] = {{"undo of the insertion", [](CPelmora&, CDrawObject*) {}, [](CPelmora& e) { e.UndoLastGroup(); }},
               {"redo of the deletion",
                [](CPelmora& e, CDrawObject* p) {
                  e.OnKeyDown(VK_DELETE, 1, 0);
                  e.UndoLastGroup();
                  e.GetSelection().SetSelected(p);
                },
                [](CPelmora& e) { e.RedoNextGroup(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    OnConstructionCommand(&E(), 40012);
    Drag(ClientOf(CPoint(2000, 3000)), ClientOf(CPoint(6000, 6000)), 2);
    CDrawObject* pShape = E().GetSelection().GetSelected();
    ASSERT_NE(pShape, nullptr);
    ASSERT_TRUE(InFrontList(pShape));
    c.before(E(), pShape);
    ASSERT_TRUE(InFrontList(pShape));
    ASSERT_EQ(E().GetSelection().GetSelected(), pShape);
    OnConstructionCommand(&E(), 40920);
    ASSERT_NE(E().GetSelection().GetPending(), nullptr);
    c.replay(E());
    EXPECT_FALSE(InFrontList(pShape));
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    // The click finds nothing waiting: it places nothing.
    Click(ClientOf(CPoint(9000, 9000)));
    EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 0);
    // Whatever the click placed is painted selected, which asks for its figure.
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i) {
      E().GetSelection().SetSelected(static_cast<CDrawObject*>(E().m_arrFrontObjects[i]));
      E().OnPaint();
    }
    E().GetSelection().SetSelected(nullptr);
    E().UpdateCaret();
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "mouse-replay-drops-pending");
  }
}

// ---- Dragging the selected object ----

class MouseDragTest : public MouseTest {
 protected:
  // A rectangle clicked once, so that it is the selected object.
  CMouseTestRect* SelectedRect() {
    CMouseTestRect* p = AddRect(CPoint(2000, 3000));
    Click(ClientOf(CPoint(2500, 3250)));
    EXPECT_EQ(p, E().GetSelection().GetSelected());
    return p;
  }
  // The client point of the selected object's move handle.
  CPoint MoveHandle(CGeometryObject* p) {
    CRect f;
    p->GetSelectionFrame(f);
    return ClientOfCanvas(f.CenterPoint());
  }
};

TEST_F(MouseDragTest, AThreePixelMoveIsCommittedAndUndone) {
  CMouseTestRect* p = SelectedRect();
  CRect before;
  p->GetRect(before);
  const CPoint h = MoveHandle(p);
  Drag(h, CPoint(h.x + 3, h.y));
  CRect after;
  p->GetRect(after);
  EXPECT_EQ(before.left + E().PixelsToHimetric(3), after.left);
  EXPECT_EQ(before.top, after.top);
  EXPECT_EQ(before.Width(), after.Width());
  EXPECT_EQ(p, E().GetSelection().GetSelected());
  E().UndoLastGroup();
  p->GetRect(after);
  EXPECT_EQ(before.left, after.left);
}

// An object that follows the dragged one (a label of its points) goes back with it on undo and
// follows again on redo.
TEST_F(MouseDragTest, UndoOfAMovePutsTheObjectsThatFollowedItBackToo) {
  CMouseTestRect* p = SelectedRect();
  CMouseTestRect* pLabel = AddRect(CPoint(5000, 3000));
  p->LinkDependent(pLabel);
  CRect before, labelBefore;
  p->GetRect(before);
  pLabel->GetRect(labelBefore);
  const CPoint h = MoveHandle(p);
  Drag(h, CPoint(h.x + 20, h.y + 10), 2);
  CRect after, labelAfter;
  p->GetRect(after);
  pLabel->GetRect(labelAfter);
  ASSERT_NE(before.TopLeft(), after.TopLeft());
  EXPECT_EQ(labelBefore.left + (after.left - before.left), labelAfter.left);
  EXPECT_EQ(labelBefore.top + (after.top - before.top), labelAfter.top);
  E().UndoLastGroup();
  CRect r;
  p->GetRect(r);
  EXPECT_EQ(before, r);
  pLabel->GetRect(r);
  EXPECT_EQ(labelBefore, r) << "the label goes back with its shape";
  E().RedoNextGroup();
  p->GetRect(r);
  EXPECT_EQ(after, r);
  pLabel->GetRect(r);
  EXPECT_EQ(labelAfter, r);
  EXPECT_MODEL_VALID(E());
}

TEST_F(MouseDragTest, MoveModesKeepOneCoordinate) {
  struct Case {
    int nMode;
    bool bKeepsX, bKeepsY;
  } cases[] = {{MOVE_MODE_NORMAL, false, false}, {MOVE_MODE_HORIZONTAL, false, true}, {MOVE_MODE_VERTICAL, true, false}};
  bool bFirst = true;
  for (const Case& c : cases) {
    if (!bFirst) Fresh();
    bFirst = false;
    CMouseTestRect* p = SelectedRect();
    CRect before;
    p->GetRect(before);
    const CPoint h = MoveHandle(p);
    g_nMoveMode = c.nMode;
    Drag(h, CPoint(h.x + 20, h.y + 20), 3);
    CRect after;
    p->GetRect(after);
    EXPECT_EQ(c.bKeepsX, before.left == after.left) << c.nMode;
    EXPECT_EQ(c.bKeepsY, before.top == after.top) << c.nMode;
    EXPECT_EQ(MOVE_MODE_NORMAL, g_nMoveMode) << "the release ends the mode";
  }
}

TEST_F(MouseDragTest, AReleaseWhereThePressWasChangesNothingAndRecordsNothing) {
  CMouseTestRect* p = SelectedRect();
  const int nRecords = E().GetUndo().GetCount();
  CRect before;
  p->GetRect(before);
  Click(MoveHandle(p));
  CRect after;
  p->GetRect(after);
  EXPECT_EQ(before, after);
  EXPECT_EQ(nRecords, E().GetUndo().GetCount());
}

// An object that animates itself every 40 ms.
class CMouseTestAnimated : public CMouseTestRect {
 public:
  int GetAnimationInterval() const override { return 40; }
};

TEST_F(MouseDragTest, ADoubleClickOnAnAnimatedObjectStartsItsAnimationInsteadOfAClick) {
  CMouseTestAnimated* p = AddRect<CMouseTestAnimated>(CPoint(2000, 3000));
  E().GetSelection().SetSelected(p);
  const LONG nCaret = E().m_nCaret;
  E().OnLButtonDblClk(MK_LBUTTON, ClientOf(CPoint(8000, 8000)));
  EXPECT_EQ(p, E().GetView().GetAnimObject());
  EXPECT_EQ((UINT)ENGINE_ANIMATION_TIMER, E().GetView().GetAnimTimer());
  EXPECT_EQ(p, E().GetSelection().GetSelected()) << "no click happened";
  EXPECT_EQ(nCaret, E().m_nCaret);
  EXPECT_FALSE(E().GetSelection().GetButtonDown());
  // A plain object: the double click is a click (here in the text: the selection ends).
  CMouseTestRect* q = AddRect(CPoint(2000, 6000));
  E().GetView().ResetAnimation();
  E().GetSelection().SetSelected(q);
  E().OnLButtonDblClk(MK_LBUTTON, ClientOf(CPoint(8000, 8000)));
  EXPECT_EQ(nullptr, E().GetView().GetAnimObject());
  EXPECT_EQ(nullptr, E().GetSelection().GetSelected());
  EXPECT_FALSE(E().GetSelection().GetDoubleClick());
  E().OnLButtonUp(0, ClientOf(CPoint(8000, 8000)));
}

// ---- Cursors ----

class MouseCursorTest : public MouseTest {
 protected:
  HCURSOR CursorAtCanvas(CPoint c) {
    const CPoint client = ClientOfCanvas(c);
    HeadlessMouseMove(client.x, client.y);  // the window stands at the screen's origin
    EXPECT_TRUE(E().UpdateCursor());
    return ::GetCursor();
  }
  static HCURSOR System(LPCSTR id) { return ::LoadCursorA(nullptr, id); }
  static HCURSOR Program(UINT id) { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }
};

TEST_F(MouseCursorTest, PagesGapsAndSideBands) {
  const int S = E().GetView().GetPageSideGap();
  const int G = E().GetView().GetPageGap();
  const int x = S + 200;
  EXPECT_EQ(System(IDC_NO), CursorAtCanvas(CPoint(x, G / 2))) << "gap above the first page";
  EXPECT_EQ(System(IDC_IBEAM), CursorAtCanvas(CPoint(x, G + 200))) << "on the page";
  EXPECT_EQ(System(IDC_NO), CursorAtCanvas(CPoint(S / 2, G + 200))) << "side band";
}

TEST_F(MouseCursorTest, TheGapBetweenTwoPagesIsNotAPage) {
  // A page break makes the second page.
  SetText("a\x0c" "b\r");
  ASSERT_EQ(2, E().GetPageCount());
  const int Hp = E().HimetricToPixels(E().GetPageSetup().GetPageHeight());
  const int G = E().GetView().GetPageGap();
  const int x = E().GetView().GetPageSideGap() + 100;
  const int nGapY = G + Hp + G / 2;
  E().GetView().SetVScroll(nGapY - 300);  // the gap in the middle of the window
  EXPECT_EQ(System(IDC_NO), CursorAtCanvas(CPoint(x, nGapY)));
  EXPECT_EQ(System(IDC_IBEAM), CursorAtCanvas(CPoint(x, nGapY + G)));
}

TEST_F(MouseCursorTest, SelectedObjectPendingObjectAndBand) {
  CMouseTestRect* p = AddRect(CPoint(2000, 3000));
  E().GetSelection().SetSelected(p);
  CRect f;
  p->GetSelectionFrame(f);
  EXPECT_EQ(Program(5902), CursorAtCanvas(f.CenterPoint())) << "the move handle";
  EXPECT_EQ(DRAG_HANDLE_MOVE, E().GetSelection().GetDragState().m_nHandle);
  EXPECT_EQ(System(IDC_ARROW), CursorAtCanvas(E().DocToCanvas(CPoint(2500, 3250)))) << "inside the object";
  EXPECT_EQ(DRAG_HANDLE_NONE, E().GetSelection().GetDragState().m_nHandle);
  const CPoint corner = E().DocToCanvas(CPoint(3000, 3500));
  EXPECT_EQ(Program(5908), CursorAtCanvas(corner)) << "a handle of a plain object";
  EXPECT_EQ(2, E().GetSelection().GetDragState().m_nHandle);
  E().GetSelection().SetSelected(nullptr);
  EXPECT_EQ(System(IDC_ARROW), CursorAtCanvas(E().DocToCanvas(CPoint(2500, 3250)))) << "the object's own cursor";
  MakePending();
  EXPECT_EQ(System(IDC_CROSS), CursorAtCanvas(E().DocToCanvas(CPoint(5000, 5000))));
  ResetPending();
  g_nMouseMode = MOUSE_MODE_RUBBER_BAND;
  EXPECT_EQ(Program(160), CursorAtCanvas(E().DocToCanvas(CPoint(5000, 5000))));
}

TEST_F(MouseCursorTest, NoCursorOutsideTheClientArea) {
  HeadlessMouseMove(kWidth + 50, 10);
  EXPECT_FALSE(E().UpdateCursor());
}

// ---- Context menus and the right button ----

struct MenuCall {
  UINT nMenu;
  CPoint pt;
};
std::vector<MenuCall> g_menus;
void RecordMenu(UINT nMenu, CPoint pt, CWnd*) { g_menus.push_back({nMenu, pt}); }

class MouseMenuTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    g_menus.clear();
    SetContextMenuProvider(&RecordMenu);
  }
};

TEST_F(MouseMenuTest, TheMenuOfEachPlaceOpensAtTheClickedScreenPoint) {
  const CPoint pt(321, 234);
  E().OnContextMenu(m_wnd.get(), pt);
  CMouseTestRect* p = AddRect(CPoint(2000, 3000));
  E().GetSelection().SetSelected(p);
  E().OnContextMenu(m_wnd.get(), pt);
  E().GetSelection().SetSelected(nullptr);
  CTable* pRow = AsTable(E().InsertTableRows(0, 1, 1, TRUE));
  ASSERT_NE(nullptr, pRow);
  E().LayoutLines(-1000000, 0);
  E().GetCaret().SetCurArea(pRow->GetCell(0));
  E().OnContextMenu(m_wnd.get(), pt);
  E().GetCaret().SetCurArea(&E());
  ASSERT_EQ(3u, g_menus.size());
  EXPECT_EQ(112u, g_menus[0].nMenu);
  EXPECT_EQ(532u, g_menus[1].nMenu);
  EXPECT_EQ(907u, g_menus[2].nMenu);
  for (const MenuCall& call : g_menus) EXPECT_EQ(pt, call.pt) << "no ruler offset";
}

TEST_F(MouseMenuTest, NoMenuWhileTheButtonIsHeldAndAPendingObjectIsDropped) {
  E().OnLButtonDown(MK_LBUTTON, ClientOf(CPoint(1000, 500)));
  E().OnContextMenu(m_wnd.get(), CPoint(10, 10));
  EXPECT_TRUE(g_menus.empty());
  E().OnLButtonUp(0, ClientOf(CPoint(1000, 500)));
  MakePending();
  E().OnContextMenu(m_wnd.get(), CPoint(10, 10));
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  ASSERT_EQ(1u, g_menus.size());
  EXPECT_EQ(112u, g_menus[0].nMenu);
}

TEST_F(MouseTest, ARightPressWithoutTheLeftButtonDoesNothing) {
  SetText("abcdefghij\r");
  CRect rc;
  E().GetLineRect(0, rc);
  const CPoint right = ClientOf(CPoint(rc.left + 1500, rc.top + 100));
  E().OnRButtonDown(MK_RBUTTON, right);
  EXPECT_EQ(0, E().m_nCaret);
  EXPECT_FALSE(E().GetSelection().GetButtonDown());
  EXPECT_EQ(nullptr, ::GetCapture());
  // With the left button held the right press is a press at its point.
  E().OnLButtonDown(MK_LBUTTON, ClientOf(CPoint(rc.left + 10, rc.top + 100)));
  const LONG nFirst = E().m_nCaret;
  E().OnRButtonDown(MK_LBUTTON | MK_RBUTTON, right);
  EXPECT_GT(E().m_nCaret, nFirst);
  EXPECT_FALSE(E().GetSelection().GetRightClick());
  E().OnLButtonUp(0, right);
}

TEST_F(MouseTest, ADoubleClickOrACtrlClickOnLinkedTextFollowsTheLinkAtTheRelease) {
  SetText("abcdefghij\r");
  E().recordLinks = true;
  auto* pLink = new tagHyperLink;
  pLink->m_nType = HYPERLINK_PATH;
  pLink->m_nStart = 0;
  pLink->m_nEnd = 10;
  E().AddHyperLink(pLink);
  CRect rc;
  E().GetLineRect(0, rc);
  const CPoint at = ClientOf(CPoint(rc.left + 600, rc.top + 100));
  // The messages of each gesture as the window delivers them.
  const auto click = [&] {
    E().OnLButtonDown(MK_LBUTTON, at);
    E().OnLButtonUp(0, at);
  };
  const auto doubleClick = [&] {
    click();
    E().OnLButtonDblClk(MK_LBUTTON, at);
    E().OnLButtonUp(0, at);
  };
  const auto ctrlClick = [&] {
    HoldKey(VK_CONTROL);
    click();
    ReleaseKeys();
  };
  const auto clickAfterDoubleClick = [&] {
    doubleClick();
    E().followed.clear();
    click();
  };
  struct Case {
    const char* what;
    std::function<void()> gesture;
    size_t followed;
  } cases[] = {
      {"a click", click, 0},
      {"a Ctrl+click", ctrlClick, 1},
      {"a double click", doubleClick, 1},
      {"a click after a double click", clickAfterDoubleClick, 0},
  };
  for (const Case& c : cases) {
    E().followed.clear();
    c.gesture();
    ASSERT_EQ(c.followed, E().followed.size()) << c.what;
    if (c.followed > 0) {
      EXPECT_EQ(pLink, E().followed.back()) << c.what;
    }
    EXPECT_FALSE(E().GetSelection().GetButtonDown()) << c.what;
  }
}

// ---- Text selection and the band ----

TEST_F(MouseTest, SelectAllSelectsTheBodyUpToItsFinalMark) {
  SetText("abc\rdef\r");
  E().m_nCaret = 5;
  E().SelectAll();
  EXPECT_EQ(&E(), E().GetCaret().GetCurArea());
  EXPECT_EQ(0, E().m_nCaret);
  EXPECT_EQ(7, E().GetTyping().GetEditAnchor());
}

// A drawing far below the text, the view scrolled down to it: a click on the blank paper beside
// it gives up the selection where the view stands (the caret goes to the text, which is out of
// view), so that the next drawing lands where it is dragged.
TEST_F(MouseTest, AClickOnBlankPaperDeselectsWithoutMovingTheView) {
  SetText("abc\r");
  const int nDocY = 20000;
  E().GetView().SetVScroll(E().DocToCanvas(CPoint(0, nDocY)).y - kHeight / 2);
  const LONG nScroll = E().GetView().GetVScroll();
  OnConstructionCommand(&E(), 40012);
  CDrawObject* pFirst = E().GetSelection().GetPending();
  ASSERT_NE(pFirst, nullptr);
  const CPoint at = ClientOf(CPoint(3000, nDocY));
  Drag(at, CPoint(at.x + 80, at.y + 60), 3);
  ASSERT_EQ(pFirst, E().GetSelection().GetSelected());
  ASSERT_EQ(nScroll, E().GetView().GetVScroll());

  Click(ClientOf(CPoint(12000, nDocY + 2000)));
  EXPECT_EQ(nullptr, E().GetSelection().GetSelected());
  EXPECT_EQ(nScroll, E().GetView().GetVScroll()) << "the view stays where it was";

  OnConstructionCommand(&E(), 40012);
  CDrawObject* pNext = E().GetSelection().GetPending();
  ASSERT_NE(pNext, nullptr);
  const CPoint press(400, 300);
  Drag(press, CPoint(press.x + 80, press.y + 60), 3);
  CRect rc;
  pNext->GetRect(rc);
  EXPECT_NEAR(rc.left, DocOf(press).x, 30);
  EXPECT_NEAR(rc.top, DocOf(press).y, 30);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "deselect_click");
}

TEST_F(MouseTest, RubberBandSelectsTheObjectsInsideItOnly) {
  CMouseTestRect* pIn = AddRect(CPoint(2000, 3000));
  CMouseTestRect* pOut = AddRect(CPoint(9000, 3000));
  g_nMouseMode = MOUSE_MODE_RUBBER_BAND;
  Drag(ClientOf(CPoint(1500, 2500)), ClientOf(CPoint(4000, 4500)), 3);
  EXPECT_EQ(pIn, E().GetSelection().GetSelected());
  EXPECT_NE(pOut, E().GetSelection().GetSelected());
  EXPECT_EQ(MOUSE_MODE_NORMAL, g_nMouseMode);
  // A band over nothing ends every mode and selection.
  g_nMouseMode = MOUSE_MODE_RUBBER_BAND;
  Drag(ClientOf(CPoint(12000, 12000)), ClientOf(CPoint(13000, 13000)), 2);
  EXPECT_EQ(nullptr, E().GetSelection().GetSelected());
  EXPECT_EQ(MOUSE_MODE_NORMAL, g_nMouseMode);
}

// A press began placing a curve spring (it stands in the list in front of the text, the button
// still down) and select all collected it with the two springs already placed; then Esc, or an
// insertion at the caret (a 1x2 matrix), which drops the waiting object first. The object was
// freed while still in the list and in the multi-selection: the cursor's hit test and the
// dissolved multi-selection read it. It leaves both before it is freed.
TEST_F(MouseTest, PendingObjectAPressPutIntoItsListIsTakenOutBeforeItIsDropped) {
  const struct Case {
    const char* what;
    std::function<void(CPelmora&)> drop;
  } cases[] = {{"Esc", [](CPelmora& e) { e.OnKeyDown(VK_ESCAPE, 1, 0); }},
               {"a matrix inserted at the caret", [](CPelmora& e) { BeginInsertObject(&e, 1701, LAYOUT_INLINE); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // Two springs in the document, a third waiting.
    for (const CPoint at : {CPoint(3000, 3000), CPoint(8000, 3000)}) {
      OnConstructionCommand(&E(), 41102);
      Drag(ClientOf(at), ClientOf(at + CSize(3000, 0)), 2);
    }
    ASSERT_EQ(E().m_arrFrontObjects.GetSize(), 2);
    OnConstructionCommand(&E(), 41102);
    CDrawObject* pSpring = E().GetSelection().GetPending();
    ASSERT_NE(pSpring, nullptr);
    E().OnLButtonDown(MK_LBUTTON, ClientOf(CPoint(6000, 7000)));
    ASSERT_TRUE(InFrontList(pSpring));
    E().SelectAll();
    c.drop(E());
    E().OnLButtonUp(0, ClientOf(CPoint(6000, 7000)));
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 2);
    E().UpdateCaret();
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "mouse-dropped-pending");
  }
}

}  // namespace

}  // namespace mouse_test
