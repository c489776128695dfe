// Progress bar, trackbar, rebar and the rich edit subset.
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_bars_test {

using namespace cctest;

namespace {

// Adds nothing to the common fixture but gives these tests their own group name. They send control
// messages, check the returned value, which is often the previous setting, and read what the
// parent was told through Rec().
class BarsTest : public CommctlTest {};

TEST_F(BarsTest, ProgressRangeStepAndWrap) {
  HWND pb = Make(PROGRESS_CLASSA, 0, 900, 10, 10, 200, 20);
  // The return value is the range before the call, here the default 0 to 100.
  EXPECT_EQ(SendMessageA(pb, PBM_SETRANGE32, 0, 50), MAKELONG(0, 100));
  PBRANGE r{};
  EXPECT_EQ(SendMessageA(pb, PBM_GETRANGE, TRUE, (LPARAM)&r), 0);
  EXPECT_EQ(r.iHigh, 50);
  EXPECT_EQ(SendMessageA(pb, PBM_SETPOS, 80, 0), 0);
  EXPECT_EQ(SendMessageA(pb, PBM_GETPOS, 0, 0), 50);  // clamped
  SendMessageA(pb, PBM_SETPOS, 40, 0);
  EXPECT_EQ(SendMessageA(pb, PBM_SETSTEP, 15, 0), 10);
  // Returns the position before the step. 40 + 15 = 55 passes the top of 50, and the excess of 5
  // becomes the new position.
  EXPECT_EQ(SendMessageA(pb, PBM_STEPIT, 0, 0), 40);
  EXPECT_EQ(SendMessageA(pb, PBM_GETPOS, 0, 0), 5);  // past the end: starts over
  EXPECT_EQ(SendMessageA(pb, PBM_DELTAPOS, 10, 0), 5);
  EXPECT_EQ(SendMessageA(pb, PBM_GETPOS, 0, 0), 15);
  // The filled part is in the bar colour, the rest in the background.
  SendMessageA(pb, PBM_SETBARCOLOR, 0, RGB(0, 128, 0));
  SendMessageA(pb, PBM_SETBKCOLOR, 0, RGB(255, 255, 255));
  // A smooth bar is filled without gaps between blocks, so the sampled pixel cannot fall into one.
  SetWindowLongA(pb, GWL_STYLE, GetWindowLongA(pb, GWL_STYLE) | PBS_SMOOTH);
  SendMessageA(pb, PBM_SETPOS, 25, 0);
  HeadlessRunUntilIdle();
  // Position 25 of 50 fills about half of the 200 pixels, so x = 20 lies well inside the filled
  // part and x = 180 well outside it.
  POINT left = Screen(pb, 20, 10), right = Screen(pb, 180, 10);
  EXPECT_EQ(HeadlessScreenPixel(left.x, left.y), RGB(0, 128, 0));
  EXPECT_EQ(HeadlessScreenPixel(right.x, right.y), RGB(255, 255, 255));
}

TEST_F(BarsTest, TrackbarKeysAndMouseReportScrollCodes) {
  HWND tb = Make(TRACKBAR_CLASSA, TBS_HORZ | TBS_AUTOTICKS, 901, 10, 40, 220, 32);
  SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageA(tb, TBM_SETTICFREQ, 2, 0);
  SendMessageA(tb, TBM_SETPAGESIZE, 0, 3);
  // A tick every 2 from 0 to 10 gives 0, 2, 4, 6, 8 and 10, with both ends counted.
  EXPECT_EQ(SendMessageA(tb, TBM_GETNUMTICS, 0, 0), 6);
  SetFocus(tb);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 1);
  Key(VK_NEXT);
  // The page size of 3 is added to position 1.
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 4);
  Key(VK_END);
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 10);
  std::vector<UINT> codes = Rec().Codes(WM_HSCROLL);
  // Every key reports its own movement and then TB_ENDTRACK, so three keys give six codes.
  std::vector<UINT> want = {TB_LINEDOWN, TB_ENDTRACK, TB_PAGEDOWN, TB_ENDTRACK, TB_BOTTOM, TB_ENDTRACK};
  EXPECT_EQ(codes, want);
  // Dragging the thumb: THUMBTRACK while moving, THUMBPOSITION and ENDTRACK at release.
  Rec().Clear();
  // Setting the position by message reports nothing to the parent: the first code found after the
  // drag is TB_THUMBTRACK.
  SendMessageA(tb, TBM_SETPOS, TRUE, 0);
  RECT th{};
  SendMessageA(tb, TBM_GETTHUMBRECT, 0, (LPARAM)&th);
  RECT ch{};
  SendMessageA(tb, TBM_GETCHANNELRECT, 0, (LPARAM)&ch);
  POINT a = Screen(tb, (th.left + th.right) / 2, (th.top + th.bottom) / 2);
  // The middle of the channel stands for 5 in the range 0 to 10.
  POINT b = Screen(tb, (ch.left + ch.right) / 2 + 1, (th.top + th.bottom) / 2);
  HeadlessMouseDown(a.x, a.y);
  HeadlessMouseMove(b.x, b.y);
  HeadlessMouseUp(b.x, b.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(SendMessageA(tb, TBM_GETPOS, 0, 0), 5);
  codes = Rec().Codes(WM_HSCROLL);
  // Guards the access to the last two codes. There may be several TB_THUMBTRACK codes before them.
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes.front(), (UINT)TB_THUMBTRACK);
  EXPECT_EQ(codes[codes.size() - 2], (UINT)TB_THUMBPOSITION);
  EXPECT_EQ(codes.back(), (UINT)TB_ENDTRACK);
  // The last but one note is the TB_THUMBPOSITION, and it carries the final position.
  EXPECT_EQ(Rec().notes[Rec().notes.size() - 2].a, 5);
}

TEST_F(BarsTest, RebarBandsCanBeReadChangedAndMoved) {
  HWND rb = Make(REBARCLASSNAMEA, RBS_BANDBORDERS, 902, 0, 0, 480, 30);
  HWND c1 = Make("Static", 0, 910, 0, 0, 10, 10, "一");
  HWND c2 = Make("Static", 0, 911, 0, 0, 10, 10, "二");
  for (HWND c : {c1, c2}) {
    REBARBANDINFOA bi{};
    bi.cbSize = REBARBANDINFOA_STORED_SIZE;
    bi.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_STYLE | RBBIM_IDEALSIZE;
    // Only the second band has a fixed size, so the style read back later tells the two bands
    // apart.
    bi.fStyle = RBBS_CHILDEDGE | (c == c2 ? RBBS_FIXEDSIZE : 0);
    bi.hwndChild = c;
    bi.cxMinChild = 50;
    bi.cyMinChild = 22;
    bi.cx = 150;
    bi.cxIdeal = 120;
    bi.wID = (UINT)GetDlgCtrlID(c);
    // An index of -1 appends, so c1 becomes band 0 and c2 band 1. Inserting also makes the rebar
    // the parent of the child window.
    EXPECT_TRUE(SendMessageA(rb, RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&bi));
  }
  EXPECT_EQ(SendMessageA(rb, RB_GETBANDCOUNT, 0, 0), 2);
  EXPECT_EQ(GetParent(c1), rb);
  // Query with the stored size and the program's mask.
  REBARBANDINFOA q{};
  q.cbSize = REBARBANDINFOA_STORED_SIZE;
  q.fMask = 0xB71;
  ASSERT_TRUE(SendMessageA(rb, RB_GETBANDINFOA, 1, (LPARAM)&q));
  EXPECT_EQ(q.hwndChild, c2);
  EXPECT_EQ(q.cxMinChild, 50u);
  EXPECT_EQ(q.cxIdeal, 120u);
  EXPECT_EQ(q.wID, 911u);
  EXPECT_TRUE(q.fStyle & RBBS_FIXEDSIZE);
  // Stored form round trip: 80 bytes, little-endian, pointer fields zero.
  BYTE raw[REBARBANDINFOA_STORED_SIZE];
  RebarBandInfoToStored(q, raw);
  EXPECT_EQ(raw[0], 80);
  EXPECT_EQ(raw[36], 50);       // cxMinChild
  // The four bytes are combined with OR, so the result is 0 only if each of them is 0.
  EXPECT_EQ(raw[32] | raw[33] | raw[34] | raw[35], 0);  // hwndChild not stored
  REBARBANDINFOA back{};
  RebarBandInfoFromStored(raw, &back);
  EXPECT_EQ(back.cxIdeal, 120u);
  EXPECT_EQ(back.hwndChild, nullptr);
  // Moving and applying a stored record.
  EXPECT_TRUE(SendMessageA(rb, RB_MOVEBAND, 1, 0));
  REBARBANDINFOA first{};
  first.cbSize = sizeof first;
  first.fMask = RBBIM_CHILD;
  SendMessageA(rb, RB_GETBANDINFOA, 0, (LPARAM)&first);
  EXPECT_EQ(first.hwndChild, c2);
  // The mask is narrowed to size and style because the record still holds c2's id and a null child
  // window, neither of which may be applied to c1's band.
  back.fMask = RBBIM_SIZE | RBBIM_STYLE;
  back.cx = 200;
  back.fStyle = RBBS_BREAK;
  // RBBS_BREAK makes band 1 start a new row, hence two rows.
  EXPECT_TRUE(SendMessageA(rb, RB_SETBANDINFOA, 1, (LPARAM)&back));
  EXPECT_EQ(SendMessageA(rb, RB_GETROWCOUNT, 0, 0), 2);
  // With two bands the valid indexes are 0 and 1, so a target of 5 is refused.
  EXPECT_FALSE(SendMessageA(rb, RB_MOVEBAND, 0, 5));
  // Id 910 is still found at index 1, so the record applied above did not bring its own id 911
  // with it.
  EXPECT_EQ(SendMessageA(rb, RB_IDTOINDEX, 910, 0), 1);
  REBARBANDINFOA tooSmall{};
  tooSmall.cbSize = 8;
  EXPECT_FALSE(SendMessageA(rb, RB_GETBANDINFOA, 0, (LPARAM)&tooSmall));
}

TEST_F(BarsTest, RichEditReportsChangesOnlyWhenAsked) {
  HWND re = Make(RICHEDIT_CLASSA, ES_AUTOHSCROLL | WS_BORDER, 903, 10, 80, 200, 24);
  ASSERT_NE(re, nullptr);
  // Zero means success for this message. The mode is set while the control is still empty, which
  // it requires.
  EXPECT_EQ(SendMessageA(re, EM_SETTEXTMODE, TM_PLAINTEXT, 0), 0);
  EXPECT_EQ(SendMessageA(re, EM_GETTEXTMODE, 0, 0), TM_PLAINTEXT);
  SetFocus(re);
  HeadlessRunUntilIdle();
  // No EN_CHANGE without ENM_CHANGE.
  HeadlessType("中");
  HeadlessRunUntilIdle();
  EXPECT_EQ(Text(re), "中");
  EXPECT_EQ(Rec().CommandCount(re, EN_CHANGE), 0);
  // Returns the previous event mask, which shows that nothing was asked for until now.
  EXPECT_EQ(SendMessageA(re, EM_SETEVENTMASK, 0, ENM_CHANGE), (LRESULT)ENM_NONE);
  HeadlessType("a");
  HeadlessRunUntilIdle();
  EXPECT_EQ(Text(re), "中a");
  EXPECT_EQ(Rec().CommandCount(re, EN_CHANGE), 1);
  // EN_UPDATE has a mask flag of its own, so asking for ENM_CHANGE does not turn it on.
  EXPECT_EQ(Rec().CommandCount(re, EN_UPDATE), 0);
  // Text mode only changes while empty.
  EXPECT_NE(SendMessageA(re, EM_SETTEXTMODE, TM_RICHTEXT, 0), 0);
  // 中 takes up two positions in this text, so 0 to 2 selects it alone and "a" begins at 2.
  CHARRANGE cr{0, 2};
  SendMessageA(re, EM_EXSETSEL, 0, (LPARAM)&cr);
  CHARRANGE got{};
  SendMessageA(re, EM_EXGETSEL, 0, (LPARAM)&got);
  EXPECT_EQ(got.cpMin, 0);
  EXPECT_EQ(got.cpMax, 2);
  char buf[8] = {};
  // An end of -1 means up to the end of the text, so only "a" is copied and the count is 1.
  TEXTRANGEA tr{{2, -1}, buf};
  EXPECT_EQ(SendMessageA(re, EM_GETTEXTRANGE, 0, (LPARAM)&tr), 1);
  EXPECT_STREQ(buf, "a");
  // Starts at -1 so that a positive x proves the message filled the point in. Here wParam points
  // to the result and lParam is the character index.
  POINTL pt{-1, -1};
  SendMessageA(re, EM_POSFROMCHAR, (WPARAM)&pt, 2);
  EXPECT_GT(pt.x, 0);
}

}  // namespace

}  // namespace commctl_bars_test
