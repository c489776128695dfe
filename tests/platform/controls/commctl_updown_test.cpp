// Up-down control: UDN_DELTAPOS before every change (with the proposed delta, refusable),
// then WM_VSCROLL SB_THUMBPOSITION with the new position and SB_ENDSCROLL at release; the
// buddy's text; ranges, wrap, arrow keys in the buddy, auto-repeat with acceleration.
#include <string>
#include <vector>

#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_updown_test {

using namespace cctest;

namespace {

constexpr int kSpin = 500, kEdit = 501;

// Pairs an edit with an up-down control, range 0 to 10 and position 5. The default UDN_DELTAPOS
// handler logs position and proposed delta in deltas and returns 0, which allows the change; tests
// that install their own handler replace this logging.
class UpDownTest : public CommctlTest {
 protected:
  HWND edit = nullptr, spin = nullptr;
  std::vector<std::pair<int, int>> deltas;  // (iPos, iDelta)
  void SetUp() override {
    CommctlTest::SetUp();
    edit = Make("Edit", WS_BORDER | ES_AUTOHSCROLL, kEdit, 10, 10, 80, 22, "5");
    spin = Make(UPDOWN_CLASSA, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, kSpin, 0, 0, 16, 22);
    // The buddy is attached before the position is set, so that UDS_SETBUDDYINT has an edit to
    // write the number into.
    SendMessageA(spin, UDM_SETBUDDY, (WPARAM)edit, 0);
    SendMessageA(spin, UDM_SETRANGE32, 0, 10);
    SendMessageA(spin, UDM_SETPOS32, 0, 5);
    HeadlessRunUntilIdle();
    Rec().answer[UDN_DELTAPOS] = [this](NMHDR* h) {
      auto* nm = (NMUPDOWN*)h;
      deltas.push_back({nm->iPos, nm->iDelta});
      return 0;
    };
    // Drops the messages caused by the setup itself, so a test sees only what its own actions
    // produce. The handler above stays installed.
    Rec().Clear();
  }
  POINT UpArrow() {
    RECT r;
    GetClientRect(spin, &r);
    // A quarter of the height is the middle of the upper arrow and three quarters that of the
    // lower one: y = 5 and y = 16 for a height of 22.
    return Screen(spin, r.right / 2, r.bottom / 4);
  }
  POINT DownArrow() {
    RECT r;
    GetClientRect(spin, &r);
    return Screen(spin, r.right / 2, r.bottom * 3 / 4);
  }
  int Pos() { return (int)SendMessageA(spin, UDM_GETPOS32, 0, 0); }
};

TEST_F(UpDownTest, SitsAtTheRightOfItsBuddy) {
  RECT e, s;
  GetWindowRect(edit, &e);
  GetWindowRect(spin, &s);
  EXPECT_EQ(s.left, e.right);
  // The control takes its width out of the buddy's original 80 pixels instead of adding to it.
  EXPECT_EQ(e.right - e.left + s.right - s.left, 80);
  EXPECT_EQ(s.top, e.top);
  EXPECT_EQ((HWND)SendMessageA(spin, UDM_GETBUDDY, 0, 0), edit);
}

TEST_F(UpDownTest, ClickNotifiesDeltaThenScrollAndUpdatesTheBuddy) {
  POINT p = UpArrow();
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(deltas.size(), 1u);
  EXPECT_EQ(deltas[0], std::make_pair(5, 1));
  EXPECT_EQ(Pos(), 6);
  EXPECT_EQ(Text(edit), "6");
  // Order: the notification, then the scroll messages with the new position (the buddy's
  // own change notifications aside).
  std::vector<Note> n;
  // WM_COMMAND is left out because the edit reports its own text change in the middle of the
  // sequence.
  for (const Note& x : Rec().notes)
    if (x.msg != WM_COMMAND) n.push_back(x);
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[0].msg, (UINT)WM_NOTIFY);
  EXPECT_EQ(n[0].code, (UINT)UDN_DELTAPOS);
  EXPECT_EQ(n[0].id, kSpin);
  EXPECT_EQ(n[1].msg, (UINT)WM_VSCROLL);
  EXPECT_EQ(n[1].code, (UINT)SB_THUMBPOSITION);
  EXPECT_EQ(n[1].a, 6);
  EXPECT_EQ(n[1].from, spin);
  EXPECT_EQ(n[2].code, (UINT)SB_ENDSCROLL);
  p = DownArrow();
  HeadlessAdvanceClock(1000);
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(deltas.back(), std::make_pair(6, -1));
  EXPECT_EQ(Text(edit), "5");
}

TEST_F(UpDownTest, NonZeroAnswerCancelsTheChange) {
  // This handler replaces the fixture's, so it has to log the delta itself before refusing.
  Rec().answer[UDN_DELTAPOS] = [this](NMHDR* h) {
    deltas.push_back({((NMUPDOWN*)h)->iPos, ((NMUPDOWN*)h)->iDelta});
    return (LRESULT)TRUE;
  };
  POINT p = UpArrow();
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(deltas.size(), 1u);
  EXPECT_EQ(Pos(), 5);
  EXPECT_EQ(Text(edit), "5");
  // A refused step sends no scroll message at all, not even SB_ENDSCROLL.
  EXPECT_TRUE(Rec().Codes(WM_VSCROLL).empty());
}

TEST_F(UpDownTest, ParentMayChangeTheDelta) {
  // The control reads iDelta back after the handler returns, so 5 + 3 gives 8 instead of 6.
  Rec().answer[UDN_DELTAPOS] = [](NMHDR* h) {
    ((NMUPDOWN*)h)->iDelta = 3;
    return (LRESULT)0;
  };
  POINT p = UpArrow();
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Pos(), 8);
}

TEST_F(UpDownTest, LimitsClampOrWrap) {
  SendMessageA(spin, UDM_SETPOS32, 0, 10);
  POINT p = UpArrow();
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  // At the top: still asked (with +1), but the position stays.
  EXPECT_EQ(deltas.back(), std::make_pair(10, 1));
  EXPECT_EQ(Pos(), 10);
  SetWindowLongA(spin, GWL_STYLE, GetWindowLongA(spin, GWL_STYLE) | UDS_WRAP);
  HeadlessAdvanceClock(1000);
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  // With UDS_WRAP a step from 10 passes the upper limit and continues at the lower one, 0.
  EXPECT_EQ(Pos(), 0);
}

TEST_F(UpDownTest, DefaultRangeRunsDownwards) {
  HWND plain = Make(UPDOWN_CLASSA, 0, 502, 200, 10, 16, 30);
  int lo = 0, hi = 0;
  SendMessageA(plain, UDM_GETRANGE32, (WPARAM)&lo, (LPARAM)&hi);
  EXPECT_EQ(lo, 100);
  EXPECT_EQ(hi, 0);
  RECT r;
  GetClientRect(plain, &r);
  POINT p = Screen(plain, r.right / 2, 2);
  HeadlessClick(p.x, p.y);
  HeadlessRunUntilIdle();
  // The up arrow moves towards the upper end, 0: a negative delta.
  ASSERT_FALSE(deltas.empty());
  // The fixture's handler is keyed by notification code and so logs this second control too.
  EXPECT_EQ(deltas.back().second, -1);
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyStep) {
  SetFocus(edit);
  Key(VK_UP);
  Key(VK_UP);
  Key(VK_DOWN);
  // Two steps up and one down from 5 give 6, with one notification for each key.
  EXPECT_EQ(Pos(), 6);
  EXPECT_EQ(Text(edit), "6");
  EXPECT_EQ(deltas.size(), 3u);
}

TEST_F(UpDownTest, TypedBuddyTextIsReadBack) {
  SetWindowTextA(edit, "7");
  // Nothing told the control about the new text, so the position must come from the buddy at the
  // time of the query.
  EXPECT_EQ(Pos(), 7);
  SetWindowTextA(edit, "abc");
  BOOL err = FALSE;
  // Text that is no number is reported in two ways: UDM_GETPOS32 sets the BOOL behind lParam, and
  // UDM_GETPOS returns a nonzero high word.
  SendMessageA(spin, UDM_GETPOS32, 0, (LPARAM)&err);
  EXPECT_TRUE(err);
  LRESULT packed = SendMessageA(spin, UDM_GETPOS, 0, 0);
  EXPECT_NE(HIWORD(packed), 0);
}

TEST_F(UpDownTest, HoldingRepeatsAndAccelerates) {
  SendMessageA(spin, UDM_SETRANGE32, 0, 1000);
  SendMessageA(spin, UDM_SETPOS32, 0, 0);
  // Each entry is seconds held and step size: steps of 1 from the start, steps of 10 once the
  // button has been down for a second.
  UDACCEL acc[2] = {{0, 1}, {1, 10}};
  EXPECT_TRUE(SendMessageA(spin, UDM_SETACCEL, 2, (LPARAM)acc));
  POINT p = UpArrow();
  HeadlessMouseDown(p.x, p.y);
  HeadlessRunUntilIdle();
  // The press itself makes the first step, before any repeat and before the release.
  EXPECT_EQ(Pos(), 1);
  // Repeats at 500, 600, 700, 800 and 900 ms add at most five steps of 1, so the position ends
  // between 2 and 9.
  HeadlessAdvanceAndRun(900);  // first repeat after 500 ms, then every 100 ms
  int early = Pos();
  EXPECT_GT(early, 1);
  EXPECT_LT(early, 10);
  HeadlessAdvanceAndRun(500);  // past one second: steps of 10
  HeadlessMouseUp(p.x, p.y);
  HeadlessRunUntilIdle();
  // Three steps of 10 are enough to pass, which leaves room for the exact tick at which the faster
  // rate begins.
  EXPECT_GE(Pos() - early, 30);
  EXPECT_EQ(deltas.back().second, 10);
  EXPECT_EQ(Rec().Codes(WM_VSCROLL).back(), (UINT)SB_ENDSCROLL);
}

TEST_F(UpDownTest, ThousandsSeparatorAndHexBase) {
  SetWindowLongA(spin, GWL_STYLE, GetWindowLongA(spin, GWL_STYLE) & ~UDS_NOTHOUSANDS);
  // The range is widened first, because 12345 lies outside the fixture's 0 to 10.
  SendMessageA(spin, UDM_SETRANGE32, 0, 100000);
  SendMessageA(spin, UDM_SETPOS32, 0, 12345);
  EXPECT_EQ(Text(edit), "12,345");
  // Reading back has to cope with the separator the control wrote into the edit.
  EXPECT_EQ(Pos(), 12345);
  SendMessageA(spin, UDM_SETBASE, 16, 0);
  SendMessageA(spin, UDM_SETPOS32, 0, 255);
  // Base 16 writes a prefix and pads to four digits, so 255 becomes 0x00FF.
  EXPECT_EQ(Text(edit), "0x00FF");
}

}  // namespace

}  // namespace commctl_updown_test
