// Toolbars in customization, driven with the mouse through the in-process drag loop: buttons
// moved, copied, deleted and kept, grouping by short moves, drops before the customize button,
// locked bars, the drop target's answers, widening, the mode's effect on control windows, Alt
// presses, the button context menu's commands and the reset prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

namespace kittoolbar_customize_test {

using namespace tbtest;

namespace {

// The text after the newline is what the "show text" commands take as a label when a button has
// none: kPencil ends up with "Pencil".
constexpr UINT kFill = 16901;    // "Fill Tool\nFill"
constexpr UINT kPencil = 16902;  // "Pencil Tool\nPencil"
constexpr UINT kColor = 16903;
constexpr UINT kLine = 16904;    // "Line Tool\nLine"
constexpr UINT kRect = 16905;
// With no label and no string there is nothing to show as text, so the text command has to leave
// such a button with its image.
constexpr UINT kNoString = 0x7123;  // a command without string resource
constexpr UINT kRecentFile = 0xE110;  // the recent-file list: not editable

// Presses at the first point, moves through the others and releases at the last one (with
// extra steps just before the release: Escape, say).
void DragAlong(std::vector<CPoint> path, std::function<void()> beforeRelease = nullptr) {
  // The whole gesture is collected first and handed to HeadlessRunSteps in one go, so that later
  // moves and the release can still arrive while the drag begun by an earlier step is running its
  // own loop.
  std::vector<std::function<void()>> steps;
  // The path needs at least one point, since front() and back() of an empty vector are undefined.
  // With exactly one point it becomes a press and a release in the same place.
  const CPoint first = path.front(), last = path.back();
  steps.push_back([first] { HeadlessMouseDown(first.x, first.y); });
  for (size_t i = 1; i < path.size(); ++i) {
    const CPoint p = path[i];
    // The point is captured by value: the step runs after this loop has ended, when the loop's own
    // variable is gone.
    steps.push_back([p] { HeadlessMouseMove(p.x, p.y); });
  }
  // An empty function is skipped. Otherwise it runs after the last move, with the pointer already
  // over the drop point, and before the release that would complete the drop.
  if (beforeRelease) steps.push_back(beforeRelease);
  steps.push_back([last] { HeadlessMouseUp(last.x, last.y); });
  HeadlessRunSteps(steps);
}

// Holds what the customization tests share: bars built from lists of command IDs, the switch into
// the mode, and screen points for the mouse. The mode and the key state outlive a single bar, so
// both are reset around each test.
class CustomizeTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    // The frame has no handlers for the test commands, and automatic enabling would grey the
    // buttons for lack of one.
    frame->m_bAutoMenuEnable = FALSE;
    // A Ctrl or Alt left down by an earlier test would turn a move into a copy or start an Alt
    // drag.
    HeadlessReleaseAllKeys();
  }
  void TearDown() override {
    // The mode is static and was given the frame as its window, so it has to end before the base
    // class takes the frame apart, also when a test stopped halfway.
    CKitToolBar::SetCustomizeMode(nullptr);
    HeadlessReleaseAllKeys();
    HeadlessRunUntilIdle();
    ToolbarTest::TearDown();
  }
  // Builds a bar from command IDs, where 0 stands for a separator and takes an index of its own:
  // {kFill, 0, kPencil} puts kPencil at index 2. Buttons get image 0.
  TestToolBar& BarWith(const std::vector<UINT>& ids, BOOL bCustomizeButton = FALSE) {
    TestToolBar& bar = NewBar();
    for (UINT id : ids) {
      if (id == 0)
        bar.InsertSeparator();
      else
        bar.InsertButton(Button(id, 0));
    }
    // Added after the listed buttons, so it is the last one on the bar; Ids reports it as -1.
    if (bCustomizeButton) bar.EnableCustomizeButton(TRUE, 0xE300, "Options");
    // The button rectangles are read by At right after this returns, so the bar's layout, the
    // frame's layout and the pending messages must be finished, in that order.
    bar.AdjustLayout();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    return bar;
  }
  void Customize() {
    // The layout is run again after the switch, so points taken after this call match what the
    // bars look like in the mode.
    CKitToolBar::SetCustomizeMode(frame);
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  // A point of the button in screen coordinates: its centre moved by dx.
  static CPoint At(CKitToolBar& bar, int i, int dx = 0) {
    // The index counts separators. The sign of dx picks the half of the button that is hit, which
    // decides whether a drop lands before it (negative) or after it (positive). Points are worked
    // out before the drag begins, so a whole path refers to the starting layout.
    CPoint pt = bar.GetButton(i)->Rect().CenterPoint();
    pt.x += dx;
    bar.ClientToScreen(&pt);
    return pt;
  }
  static CPoint RightEnd(CKitToolBar& bar) {
    CRect rect;
    bar.GetClientRect(&rect);
    // Two pixels inside the edge, the point still belongs to the bar but lies beyond its last
    // button.
    CPoint pt(rect.right - 2, rect.CenterPoint().y);
    bar.ClientToScreen(&pt);
    return pt;
  }
  // A point of the frame that lies on no bar.
  CPoint OffTheBars() {
    CRect rect;
    frame->GetWindowRect(&rect);
    // The bars are docked along the top, so a point 20 pixels above the bottom edge of the frame
    // is clear of them.
    return CPoint(rect.CenterPoint().x, rect.bottom - 20);
  }
};

}  // namespace

// Each case builds two fresh bars, drags one button along a path and compares the command IDs left
// on both. The same press can end as a move, a copy, a deletion or nothing, depending on where it
// is released and which keys are down.
TEST_F(CustomizeTest, DraggingButtonsMovesCopiesDeletesAndKeepsThem) {
  struct Case {
    const char* name;
    // Builds the path from the two bars; ctrl and escape as the user gives them.
    std::function<std::vector<CPoint>(CustomizeTest&, CKitToolBar&, CKitToolBar&)> path;
    BOOL bCtrl;
    BOOL bEscape;
    // The IDs expected on the first and the second bar once the drag is over, in button order.
    std::vector<int> first;
    std::vector<int> second;
  };
  const std::vector<Case> cases = {
      {"move within the bar", [](CustomizeTest&, CKitToolBar& a, CKitToolBar&) {
         // Fill is released 8 pixels right of the centre of Line, the last button, so it goes in
         // behind it: Pencil, Line, Fill.
         return std::vector<CPoint>{At(a, 0), At(a, 1), At(a, 2, 8)};
       }, FALSE, FALSE, {(int)kPencil, (int)kLine, (int)kFill}, {(int)kColor, (int)kRect}},
      {"move to the other bar", [](CustomizeTest&, CKitToolBar& a, CKitToolBar& b) {
         // Six pixels left of the centre of the other bar's first button means its left half, so
         // Pencil goes in at index 0 there and leaves the first bar.
         return std::vector<CPoint>{At(a, 1), At(a, 2), At(b, 0, -6)};
       }, FALSE, FALSE, {(int)kFill, (int)kLine}, {(int)kPencil, (int)kColor, (int)kRect}},
      {"copy with Ctrl", [](CustomizeTest&, CKitToolBar& a, CKitToolBar& b) {
         // The right half of the second button gives the position after it. With Ctrl the original
         // stays where it was, so Pencil is on both bars afterwards.
         return std::vector<CPoint>{At(a, 1), At(a, 2), At(b, 1, 6)};
       }, TRUE, FALSE, {(int)kFill, (int)kPencil, (int)kLine}, {(int)kColor, (int)kRect, (int)kPencil}},
      {"dropped off every bar", [](CustomizeTest& t, CKitToolBar& a, CKitToolBar&) {
         // A release where no bar takes the button removes it from its own bar: this is how a user
         // deletes one.
         return std::vector<CPoint>{At(a, 0), At(a, 1), t.OffTheBars()};
       }, FALSE, FALSE, {(int)kPencil, (int)kLine}, {(int)kColor, (int)kRect}},
      {"Escape keeps it", [](CustomizeTest& t, CKitToolBar& a, CKitToolBar&) {
         // The path is that of the deletion above; the Escape sent before the release is the sole
         // difference, and it must cancel the removal.
         return std::vector<CPoint>{At(a, 0), At(a, 1), t.OffTheBars()};
       }, FALSE, TRUE, {(int)kFill, (int)kPencil, (int)kLine}, {(int)kColor, (int)kRect}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestToolBar& a = BarWith({kFill, kPencil, kLine});
    TestToolBar& b = BarWith({kColor, kRect});
    Customize();
    // Ctrl goes down before the press and stays down until the drag has returned, so it is in
    // force at the drop.
    if (c.bCtrl) HeadlessKeyDown(VK_CONTROL);
    std::function<void()> escape = nullptr;
    if (c.bEscape) escape = [] { HeadlessKeyDown(VK_ESCAPE); };
    DragAlong(c.path(*this, a, b), escape);
    HeadlessReleaseAllKeys();
    EXPECT_EQ(Ids(a), c.first);
    EXPECT_EQ(Ids(b), c.second);
    // The mode ends while the bars still have their windows, and the bars go before the next case,
    // whose two new bars then take their place in the frame.
    CKitToolBar::SetCustomizeMode(nullptr);
    a.DestroyWindow();
    b.DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

// The three drags build on one another, so the index of Pencil changes with the separator: 2 at
// the start, 1 once the separator is gone, 2 again when it is back.
TEST_F(CustomizeTest, ADropNextToItselfOnlyChangesTheGrouping) {
  TestToolBar& bar = BarWith({kFill, 0, kPencil, kLine});
  Customize();
  // Out to the neighbour and back, released in its own left half: nothing moves, but the move
  // of 8 pixels towards the start takes the separator before it away.
  DragAlong({At(bar, 2), At(bar, 3), At(bar, 2, -8)});
  EXPECT_EQ(Ids(bar), (std::vector<int>{(int)kFill, (int)kPencil, (int)kLine}));
  // Towards the end by 8 pixels, released in its own right half: a separator before it.
  DragAlong({At(bar, 1), At(bar, 2), At(bar, 1, 8)});
  EXPECT_EQ(Ids(bar), (std::vector<int>{(int)kFill, 0, (int)kPencil, (int)kLine}));
  // A short move (3 pixels) changes nothing.
  DragAlong({At(bar, 2), At(bar, 3), At(bar, 2, 3)});
  EXPECT_EQ(Ids(bar), (std::vector<int>{(int)kFill, 0, (int)kPencil, (int)kLine}));
}

TEST_F(CustomizeTest, ADropPastTheEndLandsBeforeTheCustomizeButton) {
  TestToolBar& a = BarWith({kFill, kPencil});
  // The second bar holds Color at 0, Rect at 1 and the customize button at 2.
  TestToolBar& b = BarWith({kColor, kRect}, TRUE);
  Customize();
  // The release lies beyond the last button, yet Fill goes in at index 2 and pushes the customize
  // button to 3, because that one must stay last.
  DragAlong({At(a, 0), At(a, 1), RightEnd(b)});
  EXPECT_EQ(Ids(a), (std::vector<int>{(int)kPencil}));
  EXPECT_EQ(Ids(b), (std::vector<int>{(int)kColor, (int)kRect, (int)kFill, -1}));
}

// A locked bar is not the same as empty space: a release there neither inserts the button nor
// deletes it from the bar it came from.
TEST_F(CustomizeTest, ALockedBarRefusesAndTheDraggedButtonStays) {
  TestToolBar& a = BarWith({kFill, kPencil});
  TestToolBar& locked = BarWith({kColor, kRect});
  locked.m_bLocked = TRUE;
  Customize();
  DragAlong({At(a, 0), At(a, 1), At(locked, 0)});
  EXPECT_EQ(Ids(a), (std::vector<int>{(int)kFill, (int)kPencil}));
  EXPECT_EQ(Ids(locked), (std::vector<int>{(int)kColor, (int)kRect}));
}

// Calls the drop target directly, without a mouse drag, so that the answer to each single step can
// be checked along with the marker the bar shows for it.
TEST_F(CustomizeTest, TheDropTargetAnswersAtOnceAndOnlyForButtonsInCustomization) {
  TestToolBar& bar = BarWith({kFill, kPencil, kLine});
  // This button sits on no bar. It exists just to be written into the data source, from which a
  // drop builds the button that is inserted.
  CKitToolbarButton dragged(kColor, 0);
  COleDataSource source;
  ASSERT_TRUE(dragged.PrepareDrag(source));
  COleDataObject data;
  // FALSE keeps the data object from releasing the interface, which still belongs to the source;
  // the source therefore has to outlive it.
  data.Attach(source.GetDataObject(), FALSE);
  COleDataSource other;
  // The four bytes are never filled in, because it is the foreign format that must lead to the
  // refusal.
  other.CacheGlobalData((CLIPFORMAT)RegisterClipboardFormatA("KitPlannerManagerClpFmt"), GlobalAlloc(GMEM_MOVEABLE, 4));
  COleDataObject otherData;
  otherData.Attach(other.GetDataObject(), FALSE);

  CKitToolbarDropTarget target;
  target.Register(&bar);  // the bar's own target holds the window: this one only answers
  // Four pixels left of the centre is the left half of button 1, so the drop position is before
  // it, at index 1.
  const CPoint pt = bar.GetButton(1)->Rect().CenterPoint() + CPoint(-4, 0);
  EXPECT_EQ(target.OnDragEnter(&bar, &data, 0, pt), DROPEFFECT_NONE) << "outside customization";
  Customize();
  EXPECT_EQ(target.OnDragEnter(&bar, &otherData, 0, pt), DROPEFFECT_NONE) << "not a button";
  // Entering shows the marker at once and answers move, or copy with Ctrl.
  EXPECT_EQ(target.OnDragEnter(&bar, &data, 0, pt), DROPEFFECT_MOVE);
  EXPECT_EQ(bar.GetDropIndex(), 1);
  EXPECT_FALSE(bar.GetDragMarkerRect().IsRectEmpty());
  EXPECT_EQ(bar.GetDragMarkerRect().Width(), 6);
  // The I-shaped marker's stem, in the button-text colour, is painted at once and goes with
  // the leave.
  const CRect rectMarker = bar.GetDragMarkerRect();
  // With the marker 6 pixels wide this is left + 6 / 2 - 1 = left + 2, a column within the stem.
  CPoint ptStem(rectMarker.left + rectMarker.Width() / 2 - 1, rectMarker.CenterPoint().y);
  bar.ClientToScreen(&ptStem);
  // The screen is read next, so the repaint the marker asked for has to be carried out first.
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessScreenPixel(ptStem.x, ptStem.y), KitGlobalData().colorBtnText);
  target.OnDragLeave(&bar);
  HeadlessRunUntilIdle();
  EXPECT_NE(HeadlessScreenPixel(ptStem.x, ptStem.y), KitGlobalData().colorBtnText);
  // -1 stands for no drop position. Index and marker rectangle are cleared together, so no stale
  // position is left for a later drop.
  EXPECT_EQ(bar.GetDropIndex(), -1);
  EXPECT_TRUE(bar.GetDragMarkerRect().IsRectEmpty());
  // The leave has reset the bar, so the target must be entered again before the drop. Ctrl comes
  // from the key-state argument here, not from the keyboard.
  EXPECT_EQ(target.OnDragEnter(&bar, &data, MK_CONTROL, pt), DROPEFFECT_COPY);
  // The result is the drop effect itself carried in a BOOL, so it is compared with DROPEFFECT_COPY
  // and not with TRUE.
  EXPECT_EQ(target.OnDrop(&bar, &data, DROPEFFECT_COPY, pt), (BOOL)DROPEFFECT_COPY);
  EXPECT_EQ(Ids(bar), (std::vector<int>{(int)kFill, (int)kColor, (int)kPencil, (int)kLine}));
  target.Revoke();
}

// Having the right clipboard format is not enough: the target must also read the contents and find
// a button in them, or refuse.
TEST_F(CustomizeTest, DataThatIsNoButtonChangesNothingOnTheBar) {
  TestToolBar& bar = BarWith({kFill, kPencil});
  Customize();
  const CLIPFORMAT cf = CKitToolbarButton::GetClipboardFormat();
  // The button format holding bytes that are no archive, and an archive of another class.
  COleDataSource garbage;
  HGLOBAL hGarbage = GlobalAlloc(GMEM_MOVEABLE, 8);
  // Moveable memory has no address until it is locked, and it is unlocked again before it is
  // handed to the source.
  memset(GlobalLock(hGarbage), 0x5A, 8);
  GlobalUnlock(hGarbage);
  garbage.CacheGlobalData(cf, hGarbage);
  COleDataSource other;
  {
    // The inner scope ends the archive before Detach is called: its destructor flushes what is
    // still buffered into the file, and without that the memory could be incomplete.
    CSharedFile file(0x2002, 256);
    {
      CArchive ar(&file, CArchive::store);
      CStringList strings;
      strings.AddTail("甲");
      // Writing the class first makes this a well-formed archive, so reading succeeds and it is
      // the class of the object that has to be rejected.
      ar.WriteClass(RUNTIME_CLASS(CStringList));
      strings.Serialize(ar);
    }
    other.CacheGlobalData(cf, file.Detach());
  }
  CKitToolbarDropTarget target;
  target.Register(&bar);
  const CPoint pt = bar.GetButton(1)->Rect().CenterPoint();
  for (COleDataSource* pSource : {&garbage, &other}) {
    COleDataObject data;
    data.Attach(pSource->GetDataObject(), FALSE);
    EXPECT_EQ(target.OnDragEnter(&bar, &data, 0, pt), DROPEFFECT_NONE);
    // The drop is tried even though entering was refused, to show that OnDrop checks the data for
    // itself and does not rely on the earlier answer.
    EXPECT_EQ(target.OnDrop(&bar, &data, DROPEFFECT_MOVE, pt), (BOOL)DROPEFFECT_NONE);
    target.OnDragLeave(&bar);
    EXPECT_EQ(Ids(bar), (std::vector<int>{(int)kFill, (int)kPencil}));
  }
  target.Revoke();
}

// Pressing close to a combo's right edge in the mode resizes it instead of dragging it. Each case
// releases at another distance from the old edge and compares the change in width.
TEST_F(CustomizeTest, APressNearTheRightEdgeOfAComboWidensIt) {
  struct Case {
    const char* name;
    int dxRelease;  // from the combo's old right edge
    int expectedGrowth;
  };
  const Case cases[] = {
      {"wider", 30, 30},
      {"within 6 pixels of the old edge", 5, 0},
      {"narrower", -40, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestToolBar& bar = NewBar();
    auto* pCombo = new CKitToolbarComboBoxButton(kFill, -1, CBS_DROPDOWNLIST, 120);
    bar.InsertButtonObject(pCombo, -1);
    bar.InsertButton(Button(kPencil, 0));
    bar.AdjustLayout();
    frame->RecalcLayout();
    Customize();
    // Copied, not referenced, since the combo's own rectangle changes with the release and the old
    // width is needed for the comparison.
    const CRect before = pCombo->Rect();
    // The press is 3 pixels inside the edge, but growth counts from the old edge: releasing 30
    // beyond it moves the mouse 33 pixels and widens the combo by 30.
    CPoint press(before.right - 3, before.CenterPoint().y), release(before.right + c.dxRelease, press.y);
    bar.ClientToScreen(&press);
    bar.ClientToScreen(&release);
    HeadlessMouseDown(press.x, press.y);
    HeadlessRunUntilIdle();
    HeadlessMouseMove(release.x, release.y);
    HeadlessRunUntilIdle();
    HeadlessMouseUp(release.x, release.y);
    HeadlessRunUntilIdle();
    EXPECT_EQ(pCombo->Rect().Width() - before.Width(), c.expectedGrowth);
    // Resizing holds the mouse capture, and it has to be given up on release or later clicks would
    // still go to the bar.
    EXPECT_EQ(GetCapture(), nullptr);
    CKitToolBar::SetCustomizeMode(nullptr);
    bar.DestroyWindow();
  }
  // A release less than 5 pixels right of the left edge keeps the width.
  TestToolBar& bar = NewBar();
  auto* pCombo = new CKitToolbarComboBoxButton(kFill, -1, CBS_DROPDOWNLIST, 120);
  bar.InsertButtonObject(pCombo, -1);
  bar.AdjustLayout();
  frame->RecalcLayout();
  Customize();
  const CRect before = pCombo->Rect();
  // Four pixels from the left edge would leave a combo too narrow to use, so the release counts
  // for nothing.
  CPoint press(before.right - 2, before.CenterPoint().y), release(before.left + 4, press.y);
  bar.ClientToScreen(&press);
  bar.ClientToScreen(&release);
  HeadlessMouseDown(press.x, press.y);
  HeadlessMouseUp(release.x, release.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pCombo->Rect().Width(), before.Width());
}

TEST_F(CustomizeTest, TheModeDisablesControlWindowsUntilItEnds) {
  TestToolBar& bar = NewBar();
  auto* pCombo = new CKitToolbarComboBoxButton(kFill, -1, CBS_DROPDOWNLIST, 120);
  bar.InsertButtonObject(pCombo, -1);
  bar.AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  ASSERT_NE(pCombo->GetHwnd(), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(pCombo->GetHwnd()));
  // The return value tells whether the mode changed: asking again with the same window gives
  // FALSE, which is not a failure.
  EXPECT_TRUE(CKitToolBar::SetCustomizeMode(frame));
  EXPECT_FALSE(CKitToolBar::SetCustomizeMode(frame)) << "the same window again";
  EXPECT_TRUE(g_bKitToolbarCustomizeMode);
  EXPECT_FALSE(::IsWindowEnabled(pCombo->GetHwnd()));
  EXPECT_TRUE(CKitToolBar::SetCustomizeMode(nullptr));
  EXPECT_FALSE(g_bKitToolbarCustomizeMode);
  EXPECT_TRUE(::IsWindowEnabled(pCombo->GetHwnd()));
}

// With Alt held, a press switches the mode on for the length of one drag, so Customize is not
// called here.
TEST_F(CustomizeTest, AltDragMovesButtonsOutsideTheModeButNotNonEditableOnes) {
  TestToolBar& a = BarWith({kRecentFile, kFill, kPencil});
  TestToolBar& b = BarWith({kColor});
  // This switch is static and holds for every toolbar, so the test turns it off again at its end.
  CKitToolBar::EnableCustomizeWithAlt(TRUE);
  HeadlessKeyDown(VK_MENU);
  DragAlong({At(a, 0), At(a, 1), At(b, 0, 8)});
  EXPECT_EQ(Ids(a), (std::vector<int>{(int)kRecentFile, (int)kFill, (int)kPencil})) << "not editable";
  EXPECT_EQ(a.GetSelectedIndex(), -1);
  // Alt is still down from the first attempt. Fill is released right of the centre of Color and so
  // lands behind it.
  DragAlong({At(a, 1), At(a, 2), At(b, 0, 8)});
  HeadlessReleaseAllKeys();
  EXPECT_EQ(Ids(a), (std::vector<int>{(int)kRecentFile, (int)kPencil}));
  EXPECT_EQ(Ids(b), (std::vector<int>{(int)kColor, (int)kFill}));
  EXPECT_FALSE(g_bKitToolbarCustomizeMode) << "the drag ended the mode it had switched on";
  EXPECT_FALSE(CKitToolBar::IsAltCustomizeMode());
  CKitToolBar::EnableCustomizeWithAlt(FALSE);
}

// Each case sends one context menu command to a bar and checks the button's text and image flags,
// its label and the bar's IDs.
TEST_F(CustomizeTest, TheContextMenuCommandsChangeTheSelectedButton) {
  struct Case {
    const char* name;
    UINT nID;        // the button's command
    BOOL bSeparatorBefore;
    UINT nCommand;   // the context menu's command
    BOOL bText;      // expected afterwards
    BOOL bImage;
    const char* text;
    std::vector<int> ids;  // the bar afterwards (Fill first, the button second)
  };
  const std::vector<Case> cases = {
      {"image only", kPencil, FALSE, 16914, FALSE, TRUE, "", {(int)kFill, (int)kPencil}},
      {"text only", kPencil, FALSE, 16915, TRUE, FALSE, "Pencil", {(int)kFill, (int)kPencil}},
      {"image and text", kPencil, FALSE, 16916, TRUE, TRUE, "Pencil", {(int)kFill, (int)kPencil}},
      {"text without label or command string", kNoString, FALSE, 16915, FALSE, TRUE, "", {(int)kFill, (int)kNoString}},
      {"start group", kPencil, FALSE, 16917, FALSE, TRUE, "", {(int)kFill, 0, (int)kPencil}},
      {"start group after a separator", kPencil, TRUE, 16917, FALSE, TRUE, "", {(int)kFill, (int)kPencil}},
      {"delete", kPencil, FALSE, 16912, FALSE, TRUE, "", {(int)kFill}},
  };
  // One switch serves all cases: the mode stays on while their bars come and go.
  Customize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestToolBar& bar = c.bSeparatorBefore ? BarWith({kFill, 0, c.nID}) : BarWith({kFill, c.nID});
    // A separator in front moves the button from index 1 to 2.
    const int iButton = c.bSeparatorBefore ? 2 : 1;
    CKitToolbarButton* pButton = bar.GetButton(iButton);
    // The commands act on the selected button, so setting the index stands in for the click that
    // would select it.
    bar.m_iSelected = iButton;
    bar.SendMessage(WM_COMMAND, c.nCommand);
    EXPECT_EQ(Ids(bar), c.ids);
    // After the delete command pButton is no longer on the bar and must not be read, so that case
    // is judged by the IDs alone.
    if (c.nCommand != 16912) {
      EXPECT_EQ(pButton->m_bText, c.bText);
      EXPECT_EQ(pButton->m_bImage, c.bImage);
      EXPECT_STREQ(pButton->m_strText, c.text);
    }
    bar.DestroyWindow();
  }
}

// A floating bar that gets a button in customization grows, and its floating frame with it.
TEST_F(CustomizeTest, AFloatingBarsFrameGrowsWithADroppedButton) {
  TestToolBar& bar = BarWith({kFill});
  ASSERT_TRUE(bar.FloatControlBar(CRect(300, 300, 360, 340), KIT_DM_UNKNOWN, true));
  HeadlessRunUntilIdle();
  // Once floating, the bar is a child of its own small frame, and the cast fails if it is still
  // docked.
  auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, bar.GetParent());
  ASSERT_NE(pMiniFrame, nullptr);
  Customize();
  CRect rectBefore, rectBarBefore;
  pMiniFrame->GetWindowRect(&rectBefore);
  bar.GetWindowRect(&rectBarBefore);
  bar.InsertButton(Button(kPencil, 1));
  // The bar's own layout has to carry the frame along; no layout of the main frame is run here.
  bar.AdjustLayout();
  CRect rectAfter, rectBar, rectClient;
  pMiniFrame->GetWindowRect(&rectAfter);
  bar.GetWindowRect(&rectBar);
  // Areas are compared because the new button may make the bar wider or put it on a second row.
  EXPECT_GT(rectBar.Width() * rectBar.Height(), rectBarBefore.Width() * rectBarBefore.Height());
  EXPECT_GT(rectAfter.Width() * rectAfter.Height(), rectBefore.Width() * rectBefore.Height());
  EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft());
  // The bar fills the frame's client area and both buttons lie inside it.
  pMiniFrame->GetClientRect(&rectClient);
  // The frame's borders and caption do not change, so bar and frame must grow by the same amounts.
  EXPECT_EQ(rectAfter.Size() - rectBefore.Size(), CRect(rectBar).Size() - rectBarBefore.Size());
  bar.GetWindowRect(&rectBar);
  EXPECT_EQ(rectBar.Size(), rectClient.Size());
  // Button rectangles are in client coordinates, so the bar's screen rectangle is replaced by its
  // client one before they are compared.
  bar.GetClientRect(&rectBar);
  for (int i = 0; i < 2; ++i) {
    const CRect rectButton = bar.GetButton(i)->Rect();
    EXPECT_LE(rectButton.right, rectBar.right) << i;
    EXPECT_LE(rectButton.bottom, rectBar.bottom) << i;
  }
}

// The new-menu command offers a labelled menu button to the appearance dialog; accepted, it goes
// in at the selection and becomes the selection; cancelled, the bar stays as it was.
TEST_F(CustomizeTest, TheNewMenuCommandInsertsAMenuButtonTheAppearanceDialogAccepts) {
  // The hook is a plain function pointer, so its lambda can capture nothing; what it records and
  // what it answers have to be static.
  static std::vector<std::string> offered;
  static BOOL bAccept = FALSE;
  // The hooks are shared by all toolbars, so the old set is kept and put back after the loop.
  const KitToolbarCustomizeHooks saved = CKitToolBar::s_CustomizeHooks;
  CKitToolBar::s_CustomizeHooks.pfnEditAppearance = [](CKitToolbarButton* pButton, CKitToolBarImages*, CWnd*,
                                                       BOOL bMenuMode) -> BOOL {
    // The label and two flags go into one string: "New Menu text" means a button showing text
    // without an image, offered with the menu mode off.
    offered.push_back(std::string(pButton->m_strText) + (pButton->m_bText && !pButton->m_bImage ? " text" : "") +
                      (bMenuMode ? " menu" : ""));
    if (bAccept) pButton->m_strText = "Extras";
    return bAccept;
  };
  Customize();
  for (BOOL bOk : {FALSE, TRUE}) {
    SCOPED_TRACE(bOk);
    offered.clear();
    bAccept = bOk;
    TestToolBar& bar = BarWith({kFill, kPencil});
    bar.m_iSelected = 1;
    bar.SendMessage(WM_COMMAND, 16918);
    EXPECT_EQ(offered, std::vector<std::string>{"New Menu text"});
    if (bOk) {
      // The 0 is the command ID of the new menu button and not a separator, as the cast on the
      // next line proves. It went in before Pencil, at the selected index 1.
      EXPECT_EQ(Ids(bar), (std::vector<int>{(int)kFill, 0, (int)kPencil}));
      auto* pMenu = dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(1));
      ASSERT_NE(pMenu, nullptr);
      EXPECT_STREQ(pMenu->m_strText, "Extras");
      EXPECT_TRUE(pMenu->m_bText);
      EXPECT_FALSE(pMenu->m_bImage);
      EXPECT_EQ(bar.GetSelectedIndex(), 1);
      // Inserting the button may have opened its menu, which is closed before the bar goes away.
      if (pMenu->GetPopupMenu() != nullptr) ::SendMessage(pMenu->GetPopupMenu()->GetSafeHwnd(), WM_CLOSE, 0, 0);
      HeadlessRunUntilIdle();
    } else {
      EXPECT_EQ(Ids(bar), (std::vector<int>{(int)kFill, (int)kPencil}));
      EXPECT_EQ(bar.GetSelectedIndex(), 1);
    }
    bar.DestroyWindow();
  }
  CKitToolBar::s_CustomizeHooks = saved;
}

TEST_F(CustomizeTest, TheContextMenuItemsFollowTheButton) {
  TestToolBar& bar = BarWith({kFill, 0, kPencil, kLine});
  // Image index -1 gives a button without a picture at index 4, the case in which copying the
  // image must be greyed.
  bar.InsertButton(CKitToolbarButton(kNoString, -1));
  bar.GetButton(3)->m_bText = TRUE;
  bar.GetButton(3)->m_strText = "Line";
  // The menu is loaded anew on each call, so marks set for one button cannot show up in the answer
  // for the next.
  auto state = [&](int iButton, UINT nItem) {
    CMenu menu;
    EXPECT_TRUE(menu.LoadMenu(16102));
    CMenu* pPopup = menu.GetSubMenu(0);
    bar.EnableContextMenuItems(bar.GetButton(iButton), pPopup);
    // Just the greyed and checked bits are compared; the other state bits of the item play no
    // part.
    return pPopup->GetMenuState(nItem, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
  };
  EXPECT_EQ(state(0, 16917), (UINT)MF_GRAYED) << "the first button starts no group";
  EXPECT_EQ(state(2, 16917), (UINT)MF_CHECKED) << "after a separator";
  EXPECT_EQ(state(3, 16917), 0u);
  EXPECT_EQ(state(0, 16914), (UINT)MF_CHECKED) << "image only";
  EXPECT_EQ(state(3, 16916), (UINT)MF_CHECKED) << "image and text";
  EXPECT_EQ(state(0, 16911), 0u);
  EXPECT_EQ(state(4, 16911), (UINT)MF_GRAYED) << "no current image: nothing to copy";
}

TEST_F(CustomizeTest, TheResetPromptNamesTheToolbarAndResetRestoresItsResource) {
  TestToolBar& bar = NewBar();
  ASSERT_TRUE(bar.LoadToolBar(16138));
  const std::vector<int> original = Ids(bar);
  bar.RemoveButton(0);
  // The bar keeps its number of buttons but starts with another command, so comparing the IDs is
  // enough to see whether the reset took place.
  bar.InsertButton(Button(kRect, 0), 0);
  ASSERT_NE(Ids(bar), original);
  CMessageBoxRecorder boxes;
  // The answer must be queued before the message is sent, because the prompt opens and closes
  // within SendMessage.
  boxes.QueueAnswer(IDCANCEL);
  bar.SendMessage(CKitToolBar::GetResetPromptMessage());
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "All your changes will be lost! Do you really want to reset the toolbar '<Untitled>'?");
  EXPECT_NE(Ids(bar), original) << "cancelled";
  // The spaces around the title must not appear in the prompt; a bar without a title is called
  // <Untitled>, as above.
  bar.SetWindowText("  Image  ");
  boxes.QueueAnswer(IDOK);
  bar.SendMessage(CKitToolBar::GetResetPromptMessage());
  EXPECT_EQ(boxes.Last().text, "All your changes will be lost! Do you really want to reset the toolbar 'Image'?");
  EXPECT_EQ(Ids(bar), original);
}

}  // namespace kittoolbar_customize_test
