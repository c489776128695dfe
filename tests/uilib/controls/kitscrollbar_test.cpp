// The library's scroll bar: with a look that owner-draws scroll bars, its thumb geometry, its
// painting through the look or the owner, held arrows repeating on the virtual clock, the thumb
// dragged with snap-back and the notifications the parent sees; with the looks of this system,
// exactly the system scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitscrollbar.h"

namespace kitscrollbar_test {
namespace {

struct DrawCall {
  int nElement;  // 0 background, 1 button, 2 thumb
  CRect rect;
  BOOL bHighlighted, bPressed, bFirst, bDisabled;
};

// A look that owner-draws scroll bars and records what it is asked to draw.
class CScrollBarLook : public CKitVisualManager {
  DECLARE_DYNCREATE(CScrollBarLook)
 public:
  static inline std::vector<DrawCall> calls;
  BOOL IsOwnerDrawScrollBar() const override { return TRUE; }
  void OnScrollBarDrawThumb(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL bHighlighted, BOOL bPressed,
                            BOOL bDisabled) override {
    calls.push_back({2, rect, bHighlighted, bPressed, FALSE, bDisabled});
    pDC->FillSolidRect(rect, RGB(0, 0, 200));
  }
  void OnScrollBarDrawButton(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                             BOOL bDisabled) override {
    calls.push_back({1, rect, bHighlighted, bPressed, bFirst, bDisabled});
    pDC->FillSolidRect(rect, RGB(0, 200, 0));
  }
  void OnScrollBarFillBackground(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                 BOOL bDisabled) override {
    calls.push_back({0, rect, bHighlighted, bPressed, bFirst, bDisabled});
    pDC->FillSolidRect(rect, RGB(200, 200, 200));
  }
};
IMPLEMENT_DYNCREATE(CScrollBarLook, CKitVisualManager)

// A parent that keeps the scroll notifications it gets (code, position) and the owner-draw
// records.
class CScrollParent : public CWnd {
 public:
  std::vector<std::pair<int, int>> notes;
  std::vector<int> ownerElements;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
      notes.push_back({LOWORD(wParam), (short)HIWORD(wParam)});
      return 0;
    }
    if (message == CKitScrollBar::WM_ON_DRAW_SCROLLBAR) {
      const auto* pInfo = reinterpret_cast<const CKitScrollBarDrawInfo*>(lParam);
      ownerElements.push_back(pInfo->m_nElement);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    CScrollBarLook::calls.clear();
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CScrollBarLook));
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 100, 100, 500, 500, nullptr,
                                nullptr));
    nArrow = ::GetSystemMetrics(SM_CYVSCROLL);
  }
  void TearDown() override {
    HeadlessMouseUp(0, 0);
    if (bar.GetSafeHwnd() != nullptr) bar.DestroyWindow();
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
    CKitVisualManager::SetDefaultManager(nullptr);
  }
  // A vertical bar at (10, 10) in the parent whose track (between the arrows) is nTrack long.
  void MakeBar(int nTrack, int nMin, int nMax, UINT nPage, int nPos, DWORD dwStyle = SBS_VERT) {
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 10 + 20, 10 + nTrack + 2 * nArrow), &parent,
                           1234));
    SCROLLINFO si{sizeof si, SIF_ALL, nMin, nMax, nPage, nPos, 0};
    bar.SetScrollInfo(&si, TRUE);
    HeadlessRunUntilIdle();
  }
  CRect Thumb() {
    CRect rect;
    bar.GetClientRect(rect);
    return bar.GetThumbRect(rect);
  }
  CPoint Screen(int x, int y) {
    CPoint pt(x, y);
    bar.ClientToScreen(&pt);
    return pt;
  }
  CScrollParent parent;
  CKitScrollBar bar;
  int nArrow = 0;
};

TEST_F(ScrollBarTest, TheThumbTakesItsShareOfTheTrackAndNeverLessThanEightPixels) {
  struct Case {
    int nTrack, nMin, nMax;
    UINT nPage;
    int nPos;
    int nThumb;   // expected length, 0 for none
    int nOffset;  // from the bar's top
  };
  const int a = ::GetSystemMetrics(SM_CYVSCROLL);
  const std::vector<Case> cases = {
      {200, 0, 999, 1, 0, 8, a},             // a page of 1 in 1000: the smallest thumb
      {200, 0, 99, 50, 0, 100, a},           // half the range: half the track
      {200, 0, 99, 50, 50, 100, a + 100},    // at the end
      {200, 0, 99, 50, 25, 100, a + 50},     // half way
      {200, 0, 99, 0, 0, a, a},              // no page: the arrow's length
      {4, 0, 99, 10, 0, 0, 0},               // a track under 5 pixels shows no thumb
      {6, 0, 999, 1, 0, 0, 0},               // a track shorter than the smallest thumb: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nTrack << " " << c.nMax << " " << c.nPage << " " << c.nPos);
    MakeBar(c.nTrack, c.nMin, c.nMax, c.nPage, c.nPos);
    const CRect thumb = Thumb();
    if (c.nThumb == 0) {
      EXPECT_TRUE(thumb.IsRectEmpty());
    } else {
      EXPECT_EQ(thumb.Height(), c.nThumb);
      EXPECT_EQ(thumb.top, c.nOffset);
      EXPECT_EQ(thumb.Width(), 20);
    }
    bar.DestroyWindow();
  }
}

TEST_F(ScrollBarTest, ANothingToScrollBarPaintsBothArrowsDisabledAndAnEmptyTrack) {
  for (auto [nMax, nPage] : std::vector<std::pair<int, UINT>>{{0, 10}, {100, 0}}) {
    SCOPED_TRACE(nMax);
    MakeBar(200, 0, nMax, nPage, 0);
    CScrollBarLook::calls.clear();
    bar.RedrawWindow();
    ASSERT_EQ(CScrollBarLook::calls.size(), 3u);
    EXPECT_EQ(CScrollBarLook::calls[0].nElement, 1);
    EXPECT_TRUE(CScrollBarLook::calls[0].bFirst);
    EXPECT_TRUE(CScrollBarLook::calls[0].bDisabled);
    EXPECT_EQ(CScrollBarLook::calls[1].nElement, 1);
    EXPECT_TRUE(CScrollBarLook::calls[1].bDisabled);
    EXPECT_EQ(CScrollBarLook::calls[2].nElement, 0);
    EXPECT_EQ(CScrollBarLook::calls[2].rect.Height(), 200) << "the whole track";
    EXPECT_TRUE(CScrollBarLook::calls[2].bDisabled);
    bar.DestroyWindow();
  }
  // The picture is the look's: the arrows green, the track grey, no thumb.
  MakeBar(200, 0, 99, 50, 0);
  bar.RedrawWindow();
  const CPoint ptThumb = Screen(10, nArrow + 10);
  EXPECT_EQ(HeadlessScreenPixel(ptThumb.x, ptThumb.y), RGB(0, 0, 200));
  const CPoint ptArrow = Screen(10, nArrow / 2);
  EXPECT_EQ(HeadlessScreenPixel(ptArrow.x, ptArrow.y), RGB(0, 200, 0));
}

TEST_F(ScrollBarTest, AHeldArrowStepsAtOnceThenRepeatsAfterHalfASecondUntilTheMouseLeavesIt) {
  MakeBar(200, 0, 99, 10, 50);
  const CPoint pt = Screen(10, nArrow / 2);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(bar.GetHotPart(), CKitScrollBar::PART_FIRST_ARROW);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  auto lineUps = [&] {
    int n = 0;
    for (auto [nCode, nPos] : parent.notes) n += nCode == SB_LINEUP;
    return n;
  };
  EXPECT_EQ(lineUps(), 1);
  HeadlessAdvanceAndRun(490);
  EXPECT_EQ(lineUps(), 1) << "nothing more before half a second";
  HeadlessAdvanceAndRun(60);  // 550 ms: the first repeat
  EXPECT_EQ(lineUps(), 2);
  HeadlessAdvanceAndRun(100);
  EXPECT_EQ(lineUps(), 4);
  // Off the arrow (still held): no more steps.
  const CPoint ptOff = Screen(10, nArrow + 100);
  HeadlessMouseMove(ptOff.x, ptOff.y);
  HeadlessAdvanceAndRun(200);
  EXPECT_EQ(lineUps(), 4);
  HeadlessMouseUp(ptOff.x, ptOff.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(bar.GetPressedPart(), CKitScrollBar::PART_NONE);
  HeadlessAdvanceAndRun(200);
  EXPECT_EQ(lineUps(), 4) << "the timers stopped";
}

TEST_F(ScrollBarTest, TheDraggedThumbTracksSnapsBackFarAcrossAndEndsWithItsPosition) {
  MakeBar(200, 0, 99, 50, 0);  // thumb 100 pixels, 100 free pixels for positions 0 to 50
  const CPoint start = Screen(10, nArrow + 10);
  HeadlessMouseMove(start.x, start.y);
  HeadlessMouseDown(start.x, start.y);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(bar.IsDraggingThumb());
  ASSERT_FALSE(parent.notes.empty());
  EXPECT_EQ(parent.notes.back(), std::make_pair((int)SB_THUMBTRACK, 0));
  // 40 pixels down: position 20.
  HeadlessMouseMove(start.x, start.y + 40);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.notes.back(), std::make_pair((int)SB_THUMBTRACK, 20));
  EXPECT_EQ(Thumb().top, nArrow + 40);
  SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  bar.GetScrollInfo(&si, SIF_TRACKPOS);
  EXPECT_EQ(si.nTrackPos, 20) << "the dragged position";
  // Past the end: kept between the arrows.
  HeadlessMouseMove(start.x, start.y + 400);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.notes.back(), std::make_pair((int)SB_THUMBTRACK, 50));
  EXPECT_EQ(Thumb().bottom, nArrow + 200);
  // 150 pixels across the bar: the thumb goes back to where the drag began.
  HeadlessMouseMove(start.x + 150, start.y + 40);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.notes.back(), std::make_pair((int)SB_THUMBTRACK, 0));
  EXPECT_EQ(Thumb().top, nArrow);
  // Back near the bar and released at 30 pixels: the final position, then the end.
  HeadlessMouseMove(start.x, start.y + 30);
  HeadlessMouseUp(start.x, start.y + 30);
  HeadlessRunUntilIdle();
  ASSERT_GE(parent.notes.size(), 2u);
  EXPECT_EQ(parent.notes[parent.notes.size() - 2], std::make_pair((int)SB_THUMBPOSITION, 15));
  EXPECT_EQ(parent.notes.back().first, (int)SB_ENDSCROLL);
  EXPECT_FALSE(bar.IsDraggingThumb());
  EXPECT_NE(::GetCapture(), bar.GetSafeHwnd());
}

TEST_F(ScrollBarTest, InTheOwnerDrawModeTheOwnerDrawsEveryElement) {
  MakeBar(200, 0, 99, 50, 0);
  bar.m_nDrawMode = CKitScrollBar::DRAW_OWNER;
  CScrollBarLook::calls.clear();
  bar.RedrawWindow();
  EXPECT_TRUE(CScrollBarLook::calls.empty());
  // Two arrows, the thumb, the track after it (none before a thumb at the top).
  EXPECT_EQ(parent.ownerElements, (std::vector<int>{1, 1, 2, 0}));
}

// With the looks of this system the bar is the system's: the same pixels, the same notes.
TEST_F(ScrollBarTest, WithALookThatDoesNotOwnerDrawItIsTheSystemScrollBar) {
  CKitVisualManager::SetDefaultManager(nullptr);
  MakeBar(200, 0, 99, 50, 20);
  CScrollBar plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(100, 10, 120, 10 + 200 + 2 * nArrow), &parent, 1235));
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 50, 20, 0};
  plain.SetScrollInfo(&si, TRUE);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(CScrollBarLook::calls.empty());
  for (int y = 0; y < 200 + 2 * nArrow; y += 3)
    for (int x = 0; x < 20; x += 3) {
      const CPoint a = Screen(x, y);
      ASSERT_EQ(HeadlessScreenPixel(a.x, a.y), HeadlessScreenPixel(a.x + 90, a.y)) << x << "," << y;
    }
  // A click on the second arrow: the parent hears what the system bar says.
  const CPoint pt = Screen(10, 200 + 2 * nArrow - nArrow / 2);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  const auto barNotes = parent.notes;
  parent.notes.clear();
  HeadlessClick(pt.x + 90, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_FALSE(barNotes.empty());
  EXPECT_EQ(barNotes, parent.notes);
  plain.DestroyWindow();
}

}  // namespace
}  // namespace kitscrollbar_test
