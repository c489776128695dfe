// Bars hand registration, docking and layout requests to their frame; a bar that lives in a
// dialog or an application bar has no frame and those requests do nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/dialog.h"
#include "platform/app/dlgtemplate.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "tests/uilib/frames/dock_fixture.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/frames/kitappbarwnd.h"
#include "uilib/frames/kitframewnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitolecntrframewnd.h"
#include "uilib/frames/kitoledocipframewnd.h"
#include "uilib/frames/kitoleipframewnd.h"

namespace framedispatch_test {

using namespace bartest;

namespace {

using Calls = std::vector<std::string>;

// Every dispatched operation once; the answers of the ones that answer.
struct Answers {
  // The first two and the near flag are return values; the alignment is what the call left in its
  // reference argument.
  BOOL added, inserted, near;
  DWORD alignment;
  CKitBaseControlBar* fromPoint;
};

// The order of the calls is the order the recording frame's list is compared with. Removing,
// docking and laying out give no answer here, so that list is the only trace of them. The second
// bar is merely handed over and needs no window.
Answers CallAll(CKitBaseControlBar& bar, CKitBaseControlBar& other) {
  Answers a{};
  a.added = bar.AddToFrameDockManager(&other);
  bar.RemoveFromFrameDockManager(&other, FALSE, TRUE, FALSE, nullptr);
  BOOL outer = FALSE;
  // Starts from zero, so a nonzero alignment afterwards was written by the call.
  a.alignment = 0;
  a.near = bar.IsPointNearFrameDockBar(CPoint(5, 5), a.alignment, outer);
  a.fromPoint = bar.FrameControlBarFromPoint(CPoint(5, 5), 15, TRUE, nullptr);
  a.inserted = bar.InsertIntoFrameDockManager(&other, &bar, TRUE);
  bar.DockToFrame(TRUE);
  bar.AdjustDockingLayout();
  return a;
}

// No frame is made here, because the tests differ in what hosts the bar: a recording frame, a
// dialog, an application bar or nothing.
class FrameDispatchTest : public ::testing::Test {
 protected:
  TempStore store;
};

TEST_F(FrameDispatchTest, CallsReachTheRecordingFrame) {
  // Allocated with new and not deleted by the test, since the frame deletes itself when its window
  // is destroyed.
  auto* frame = new RecordingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  // The frame lays itself out as it is sized; only the bar's requests count here.
  frame->calls.clear();
  TestBar bar, other;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame,
                           0xE880, KIT_CBRS_FLOAT));
  EXPECT_FALSE(bar.IsDialogControlBar());
  EXPECT_EQ(bar.GetDockSiteFrameWnd(), frame);
  EXPECT_EQ(bar.GetOwner(), frame);
  Answers a = CallAll(bar, other);
  // The whole list is compared, so a request that is missing, repeated or out of order fails.
  EXPECT_EQ(frame->calls, (Calls{"add", "remove", "near", "frompoint", "insert", "dock", "layout"}));
  EXPECT_TRUE(a.added);
  EXPECT_TRUE(a.inserted);
  // The recording frame answers FALSE, while a bar without a frame gets TRUE in the next test; the
  // two outcomes cannot be mistaken for each other.
  EXPECT_FALSE(a.near);
  EXPECT_EQ(a.alignment, (DWORD)CBRS_ALIGN_TOP);
  EXPECT_FALSE(g_KitGlobalUtils.m_bDialogApp);

  // Showing and hiding a bar that is neither docked in a dock bar nor floating lays the frame
  // out again unless delayed.
  frame->calls.clear();
  // The second argument is the delay. This hide is not delayed and lays the frame out; the show
  // that follows is delayed and adds nothing, so two calls leave a single "layout".
  bar.ShowControlBar(FALSE, FALSE, FALSE);
  EXPECT_FALSE(bar.IsVisible());
  bar.ShowControlBar(TRUE, TRUE, FALSE);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(frame->calls, (Calls{"layout"}));
  bar.DestroyWindow();
  frame->DestroyWindow();
}

// A bar in a dialog or in a desktop application bar reaches no frame: the first question for
// its dock site marks the bars as hosted outside a frame.
TEST_F(FrameDispatchTest, BarInADialogOrAnApplicationBarReachesNoFrame) {
  // The dialog template is built in memory, so the test needs no dialog resource.
  CDialogTemplateWriter w;
  w.SetDialog(WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 150, "Bars", "MS Shell Dlg", 8);
  std::vector<BYTE> tmpl = w.Build();
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect((LPCDLGTEMPLATE)tmpl.data(), nullptr));
  CKitAppBarWnd appBar;
  ASSERT_TRUE(appBar.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "Bar", WS_POPUP | WS_VISIBLE,
                              CRect(300, 200, 500, 400), nullptr, 0));
  // The two hosts differ in whether the bar counts as a dialog's control. An application bar is no
  // dialog, yet a bar in it has no dock site either.
  struct Host {
    const char* name;
    CWnd* pWnd;
    BOOL bDialog;
  } hosts[] = {{"dialog", &dlg, TRUE}, {"application bar", &appBar, FALSE}};
  for (const Host& h : hosts) {
    SCOPED_TRACE(h.name);
    // Cleared for each host, as the flag is global: left set by the dialog, it would make the
    // check for the application bar pass without being raised again.
    g_KitGlobalUtils.m_bDialogApp = FALSE;
    TestBar bar, other;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), h.pWnd,
                             0xE880, KIT_CBRS_FLOAT));
    EXPECT_EQ(bar.IsDialogControlBar(), h.bDialog);
    EXPECT_EQ(bar.IsDialogControl(), h.bDialog);
    EXPECT_EQ(bar.GetDockSiteFrameWnd(), nullptr);
    EXPECT_TRUE(g_KitGlobalUtils.m_bDialogApp);
    // With no frame to ask, adding and inserting fail and no bar is found at the point, but the
    // point counts as near.
    Answers a = CallAll(bar, other);
    EXPECT_FALSE(a.added);
    EXPECT_FALSE(a.inserted);
    EXPECT_TRUE(a.near);
    EXPECT_EQ(a.fromPoint, nullptr);
    bar.DestroyWindow();
  }
  appBar.DestroyWindow();
  dlg.DestroyWindow();
}

// The objects are made through their runtime classes and get no windows, so the answer depends on
// the type of the frame alone. Without a window, the smart pointer can delete them.
TEST_F(FrameDispatchTest, EveryLibraryFrameKindTakesTheCalls) {
  struct Kind {
    const char* name;
    CRuntimeClass* rtc;
  };
  const Kind kinds[] = {
      {"SDI frame", RUNTIME_CLASS(CKitFrameWnd)},
      {"MDI frame", RUNTIME_CLASS(CKitMDIFrameWnd)},
      {"OLE in-place frame", RUNTIME_CLASS(CKitOleIPFrameWnd)},
      {"OLE document in-place frame", RUNTIME_CLASS(CKitOleDocIPFrameWnd)},
      {"MDI child", RUNTIME_CLASS(CKitMDIChildWnd)},
      {"OLE container frame", RUNTIME_CLASS(CKitOleCntrFrameWnd)},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<CObject> obj(k.rtc->CreateObject());
    ASSERT_TRUE(obj);
    EXPECT_NE(CKitBaseControlBar::FrameDocking(static_cast<CWnd*>(obj.get())), nullptr);
  }
  // The stock frame class offers no docking interface, so the lookup gives null, as it does for a
  // null window. That null is what separates such frames from the library's own.
  CFrameWnd plain;
  EXPECT_EQ(CKitBaseControlBar::FrameDocking(&plain), nullptr);
  EXPECT_EQ(CKitBaseControlBar::FrameDocking(nullptr), nullptr);
}

TEST_F(FrameDispatchTest, BarMenuRequestAsksTheTarget) {
  // Stands in for the window that is asked for a menu. It keeps the parameters of the request and
  // returns a preset answer; other messages must go on to CWnd, as the window's creation depends
  // on them.
  struct Target : CWnd {
    LRESULT answer = 0;
    WPARAM gotW = 0;
    LPARAM gotL = 0;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg == CKitBaseControlBar::PopupMenuMessage()) {
        gotW = w;
        gotL = l;
        return answer;
      }
      return CWnd::WindowProc(msg, w, l);
    }
  };
  auto* frame = new RecordingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  Target target;
  ASSERT_TRUE(target.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame, 5));
  TestBar bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame, 0xE880,
                           KIT_CBRS_FLOAT));
  // An answer of zero means the request was not taken, and nonzero, set further down, that it was.
  EXPECT_FALSE(bar.RequestBarMenu(&target, 30, 40));
  EXPECT_EQ(target.gotW, (WPARAM)bar.GetSafeHwnd());
  // The position travels in one value, x in the low word and y in the high word: 30 and 40 give 40
  // * 65536 + 30 = 2621470.
  EXPECT_EQ(target.gotL, MAKELPARAM(30, 40));
  target.answer = 1;
  EXPECT_TRUE(bar.RequestBarMenu(&target, 1, 2));
  bar.DestroyWindow();
  target.DestroyWindow();
  frame->DestroyWindow();
}

// The idle update of command state skips a docked bar whose dock bar is hidden, as it skips a
// hidden bar.
class DockedIdleTest : public DockTest {};

TEST_F(DockedIdleTest, TheIdleUpdateSkipsABarInAHiddenDockBar) {
  TestBar& bar = NewBar(120, 24);
  DockAt(bar, top, 0, 10);
  // Checked before the cases, because they mean nothing unless the bar really is a child of this
  // dock bar.
  ASSERT_EQ(bar.GetParentDockBar(), top);
  struct Case {
    // The middle case is the telling one: the bar's own visible style stays set while its parent
    // is hidden, so looking at that style alone would wrongly update it.
    bool dockBarShown, barShown, updated;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dockBarShown ? "dock bar shown" : "dock bar hidden") +
                 (c.barShown ? ", bar shown" : ", bar hidden"));
    top->ShowWindow(c.dockBarShown ? SW_SHOWNA : SW_HIDE);
    bar.ShowWindow(c.barShown ? SW_SHOWNA : SW_HIDE);
    // The counter keeps running over the cases, so the difference is compared, not the total.
    const int nBefore = bar.cmdUIUpdates;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar.cmdUIUpdates - nBefore, c.updated ? 1 : 0);
  }
  // The last case leaves the bar hidden; both windows are shown again before the docking
  // invariants are checked.
  top->ShowWindow(SW_SHOWNA);
  bar.ShowWindow(SW_SHOWNA);
  CheckInvariants();
}

TEST_F(FrameDispatchTest, MessagesOfTheBar) {
  auto* frame = new RecordingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  TestBar bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame,
                           0xE880, KIT_CBRS_FLOAT));
  // Command state is updated on idle for visible bars only.
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(bar.cmdUIUpdates, 1);
  // The count must stay at 1, the update from the visible bar.
  bar.ShowWindow(SW_HIDE);
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(bar.cmdUIUpdates, 1);
  // Commands of the bar's controls go to its owner, the frame.
  frame->calls.clear();
  // The command id is in the low word, and the zero high word and lParam name no control; the bar
  // passes the command on to the frame, its owner.
  bar.SendMessage(WM_COMMAND, 32771);
  EXPECT_EQ(frame->calls, (Calls{"command 32771"}));
  // Help: the bar's own id when no tool is hit.
  EXPECT_EQ(bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)), 0x50000 + 0xE880);
  bar.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(FrameDispatchTest, BaseAnswersOfTheBar) {
  // No window is created, so these answers come from the object's fields alone.
  TestBar bar;
  EXPECT_EQ(bar.GetDockMode(), KIT_DT_STANDARD);
  bar.SetDockMode(KIT_DT_IMMEDIATE);
  EXPECT_EQ(bar.GetDockMode(), KIT_DT_IMMEDIATE);
  bar.SetBarStyle(CBRS_ALIGN_LEFT | CBRS_GRIPPER);
  EXPECT_FALSE(bar.IsHorizontal());
  // Only the alignment bits are replaced: left gives way to bottom, the gripper stays, and
  // CBRS_FLOATING is dropped because it is not an alignment bit.
  bar.SetBarAlignment(CBRS_ALIGN_BOTTOM | CBRS_FLOATING);
  EXPECT_EQ(bar.GetBarStyle(), (DWORD)(CBRS_ALIGN_BOTTOM | CBRS_GRIPPER));
  EXPECT_TRUE(bar.IsHorizontal());
  // Two capabilities are granted and three left out, so both the set and the unset bits are
  // tested.
  bar.SetLibraryStyle(KIT_CBRS_CLOSE | KIT_CBRS_RESIZE);
  EXPECT_TRUE(bar.CanBeClosed());
  EXPECT_TRUE(bar.CanBeResized());
  EXPECT_FALSE(bar.CanFloat());
  EXPECT_FALSE(bar.CanAutoHide());
  EXPECT_FALSE(bar.CanBeAttached());
  // The qualified calls below bypass overrides in the test bar and reach the base class's own
  // layout. Stretching gives 32767 along the bar's direction and 0 across it; without stretching
  // both are 0.
  CKitBaseControlBar& base = bar;
  EXPECT_EQ(base.CKitBaseControlBar::CalcFixedLayout(TRUE, TRUE), CSize(32767, 0));
  EXPECT_EQ(base.CKitBaseControlBar::CalcFixedLayout(TRUE, FALSE), CSize(0, 32767));
  EXPECT_EQ(base.CKitBaseControlBar::CalcFixedLayout(FALSE, TRUE), CSize(0, 0));
}

}  // namespace

}  // namespace framedispatch_test
