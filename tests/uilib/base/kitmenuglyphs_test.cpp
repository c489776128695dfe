// Menu glyph strips (loading, colour variants, centring, mirroring, reload after clean-up, a
// picture of every variant) and mouse-leave tracking on the virtual clock.
#include "uilib/base/kitmenuglyphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/resource.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/imagecodec.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "uilib/base/kitglobal.h"

namespace kitmenuglyphs_test {

namespace {

// Tests read a pixel of this colour as untouched, so it has to differ from magenta and from every
// colour the glyphs use; a glyph pixel in this colour would count as a gap.
const COLORREF kBack = RGB(160, 208, 240);

using Canvas = uitest::CanvasOn<kBack>;

class MenuGlyphsTest : public ::testing::Test {
 protected:
  // The strips are static and outlive a test, so each test starts with them emptied. The next
  // Initialize then loads again and takes up the colour and mirror settings in force at that
  // moment.
  void SetUp() override {
    HeadlessInit();
    CKitMenuGlyphs::CleanUp();
  }
};

TEST_F(MenuGlyphsTest, LoadsThirtySixGlyphsOfNineByNine) {
  ASSERT_TRUE(g_KitGlobalData.CanUseHighColorImages());
  ASSERT_TRUE(CKitMenuGlyphs::Initialize());
  EXPECT_TRUE(CKitMenuGlyphs::Initialize());  // once loaded, at once
  CKitToolBarImages& main = CKitMenuGlyphs::GetStrip(0);
  EXPECT_EQ(main.GetImageSize(), CSize(9, 9));
  EXPECT_EQ(main.GetCount(), 36);
  EXPECT_EQ(main.GetTransparentColor(), RGB(255, 0, 255));
  CSize size;
  GetMenuGlyphSize(size);
  EXPECT_EQ(size, CSize(9, 9));
  // Which pixels are transparent is copied out row by row, with (x, y) at y * 324 + x and 324 = 36
  // glyphs x 9 pixels. The copy is needed because the clean-up below empties the strip before the
  // second one is loaded.
  std::vector<bool> mask;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 324; ++x) mask.push_back(main.GetPixel(x, y) == RGB(255, 0, 255));

  // Without high-colour images the 16-colour strip holds the same glyphs.
  CKitMenuGlyphs::CleanUp();
  g_KitGlobalData.highColorImages = FALSE;
  // The result is kept and the flag put back before anything is asserted. A failing ASSERT leaves
  // the function at once and would otherwise leave high-colour images off for the tests that
  // follow.
  const BOOL loaded = CKitMenuGlyphs::Initialize();
  g_KitGlobalData.highColorImages = TRUE;
  ASSERT_TRUE(loaded);
  CKitToolBarImages& strip16 = CKitMenuGlyphs::GetStrip(0);
  EXPECT_EQ(strip16.GetCount(), 36);
  // Only the transparent mask is compared, since the inks of the two bitmaps may differ in shade.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 324; ++x)
      ASSERT_EQ(strip16.GetPixel(x, y) == RGB(255, 0, 255), mask[y * 324 + x]) << x << "," << y;
}

TEST_F(MenuGlyphsTest, ColourVariantsReplaceOnlyBlack) {
  ASSERT_TRUE(CKitMenuGlyphs::Initialize());
  CKitToolBarImages& main = CKitMenuGlyphs::GetStrip(0);
  // State 5 is black itself, so its strip equals the main one. The states -1 and 99 lie outside
  // the range and are expected to give black glyphs as well, not an empty strip.
  struct Case {
    int state;
    COLORREF colour;
  } cases[] = {{1, RGB(128, 128, 128)}, {2, RGB(192, 192, 192)}, {3, RGB(255, 255, 255)},
               {4, RGB(72, 72, 72)},    {5, RGB(0, 0, 0)},       {-1, RGB(0, 0, 0)}, {99, RGB(0, 0, 0)}};
  int black = 0;
  for (const Case& c : cases) {
    CKitToolBarImages& v = CKitMenuGlyphs::GetStrip(c.state);
    ASSERT_EQ(v.GetCount(), main.GetCount()) << c.state;
    // Reset for each case, so that after the loop the count covers one strip and not the sum of
    // all seven cases.
    black = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 324; ++x) {
        COLORREF m = main.GetPixel(x, y);
        if (m == 0) ++black;
        // Only pure black takes the variant's colour. Magenta and any other ink have to come
        // through unchanged, or the transparent background would be lost.
        ASSERT_EQ(v.GetPixel(x, y), m == 0 ? c.colour : m) << c.state << " at " << x << "," << y;
      }
  }
  EXPECT_GT(black, 36 * 5);  // every glyph has black pixels to recolour
}

TEST_F(MenuGlyphsTest, DrawLeavesTheTransparentColourOut) {
  Canvas canvas(9 * 36, 9);
  // Glyph i goes to x = 9 * i, so canvas pixel (x, y) lines up with strip pixel (x, y) and the two
  // can be compared without any conversion.
  for (int i = 0; i < 36; ++i) ASSERT_TRUE(CKitMenuGlyphs::Draw(&canvas.dc, i, CPoint(i * 9, 0), 0));
  int ink = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 324; ++x) {
      COLORREF c = canvas.At(x, y);
      EXPECT_NE(c, RGB(255, 0, 255));
      // This checks both directions: a magenta strip pixel leaves the background alone, and every
      // other strip pixel changes it.
      EXPECT_EQ(c == kBack, CKitMenuGlyphs::GetStrip(0).GetPixel(x, y) == RGB(255, 0, 255)) << x << "," << y;
      ink += c != kBack;
    }
  EXPECT_GT(ink, 36 * 5);

  // Valid indexes run from 0 to 35, so the count itself and -1 are the nearest values on either
  // side that must be refused.
  EXPECT_FALSE(CKitMenuGlyphs::Draw(&canvas.dc, 36, CPoint(0, 0)));
  EXPECT_FALSE(CKitMenuGlyphs::Draw(&canvas.dc, -1, CPoint(0, 0)));
}

TEST_F(MenuGlyphsTest, DrawCenteredPutsAnOddRemainderRightAndDown) {
  // The offset is half the spare space rounded up. For 12 pixels that is (12 - 9 + 1) / 2 = 2, so
  // left 10 becomes 12; for 10 pixels it is (1 + 1) / 2 = 1; for 13 it is (4 + 1) / 2 = 2 in whole
  // numbers.
  struct Case {
    CRect rect;
    CPoint topLeft;
  } cases[] = {
      {CRect(10, 20, 22, 32), CPoint(12, 22)},  // 12 x 12: 3 spare, 1 + 1
      {CRect(10, 20, 19, 29), CPoint(10, 20)},  // exactly 9 x 9
      {CRect(10, 20, 20, 30), CPoint(11, 21)},  // 10 x 10: 1 spare goes right and down
      {CRect(0, 0, 13, 11), CPoint(2, 1)},      // 4 and 2 spare: halves
  };
  for (const Case& c : cases) {
    // The centred glyph is compared with one drawn directly at the expected corner. Comparing
    // whole canvases also catches stray pixels elsewhere.
    Canvas centred(40, 40), direct(40, 40);
    CKitMenuGlyphs::DrawCentered(&centred.dc, CKitMenuGlyphs::IdClose, c.rect, 0);
    ASSERT_TRUE(CKitMenuGlyphs::Draw(&direct.dc, CKitMenuGlyphs::IdClose, c.topLeft, 0));
    EXPECT_TRUE(centred.SameAs(direct)) << c.rect.left << "," << c.rect.top << " " << c.rect.Width();
  }
}

TEST_F(MenuGlyphsTest, SizeStretchesTheGlyph) {
  Canvas small(40, 40), large(40, 40);
  ASSERT_TRUE(CKitMenuGlyphs::Draw(&small.dc, CKitMenuGlyphs::IdArowDownLarge, CPoint(0, 0), 0));
  ASSERT_TRUE(CKitMenuGlyphs::Draw(&large.dc, CKitMenuGlyphs::IdArowDownLarge, CPoint(0, 0), 0, CSize(18, 18)));
  // The inked bounds are compared rather than the 9 and 18 pixel cells, because a glyph need not
  // fill its cell.
  CRect a = small.Ink(), b = large.Ink();
  EXPECT_EQ(b.Width(), a.Width() * 2);
  EXPECT_EQ(b.Height(), a.Height() * 2);
  // A doubled glyph centred in a 24 x 24 rectangle starts at (3, 3).
  Canvas centred(40, 40), direct(40, 40);
  // The spare space has to come from the size passed in: (24 - 18) / 2 = 3. Reckoned from the
  // natural 9 pixels, the glyph would start at 8.
  CKitMenuGlyphs::DrawCentered(&centred.dc, 0, CRect(0, 0, 24, 24), 0, CSize(18, 18));
  CKitMenuGlyphs::Draw(&direct.dc, 0, CPoint(3, 3), 0, CSize(18, 18));
  EXPECT_TRUE(centred.SameAs(direct));
}

TEST_F(MenuGlyphsTest, CleanUpEmptiesAndTheNextDrawReloads) {
  ASSERT_TRUE(CKitMenuGlyphs::Initialize());
  CKitMenuGlyphs::CleanUp();
  EXPECT_FALSE(CKitMenuGlyphs::IsLoaded());
  // GetStrip does not load anything by itself: after a clean-up it hands back a strip without a
  // bitmap. Loading is left to Initialize and the drawing calls.
  EXPECT_FALSE(CKitMenuGlyphs::GetStrip(3).IsValid());
  CKitMenuGlyphs::CleanUp();  // twice is harmless
  Canvas canvas(20, 20);
  // No Initialize comes first, so this passes only if Draw loads the strips on demand, the colour
  // variant for state 3 included.
  EXPECT_TRUE(CKitMenuGlyphs::Draw(&canvas.dc, 2, CPoint(0, 0), 3));
  EXPECT_TRUE(CKitMenuGlyphs::IsLoaded());
  EXPECT_TRUE(CKitMenuGlyphs::GetStrip(3).IsValid());
}

TEST_F(MenuGlyphsTest, DamagedResourceMeansNoGlyphs) {
  // Both glyph bitmaps laid over by resources too short to be a bitmap.
  static const BYTE kDamaged[12] = {40};
  // Both ids are covered because the high-colour setting decides which bitmap is loaded. The data
  // announces a 40-byte header but holds only 12 bytes.
  static const ResourceEntry kTable[] = {
      {2, nullptr, IDB_KIT_MENU_IMAGES, nullptr, kDamaged, sizeof(kDamaged)},
      {2, nullptr, IDB_KIT_MENU_IMAGES24, nullptr, kDamaged, sizeof(kDamaged)},
  };
  // Nothing is loaded at this point, as SetUp cleaned up. With strips already in memory,
  // Initialize would succeed without looking at the damaged data.
  AfxRegisterResources(kTable, 2);
  Canvas canvas(20, 20);
  EXPECT_FALSE(CKitMenuGlyphs::Initialize());
  EXPECT_FALSE(CKitMenuGlyphs::Draw(&canvas.dc, 0, CPoint(0, 0)));
  CKitMenuGlyphs::DrawCentered(&canvas.dc, 0, CRect(0, 0, 20, 20));
  EXPECT_EQ(canvas.Ink().right, -1);  // nothing drawn
  // The checks above are EXPECTs, so a failure there still reaches this line and the damaged data
  // does not stay registered for later tests. The load that follows shows that a failed attempt is
  // not remembered.
  AfxUnregisterResources(kTable);
  EXPECT_TRUE(CKitMenuGlyphs::Initialize());
}

TEST_F(MenuGlyphsTest, RightToLeftStripsAreMirroredGlyphByGlyph) {
  ASSERT_TRUE(CKitMenuGlyphs::Initialize());
  std::vector<COLORREF> plain;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 324; ++x) plain.push_back(CKitMenuGlyphs::GetStrip(0).GetPixel(x, y));
  CKitMenuGlyphs::CleanUp();
  // The strips are loaded afresh with the switch on, then it is turned off before the ASSERT,
  // since it is static and would mirror the strips of other tests.
  CKitToolBarImages::SetMirrorImages(TRUE);
  const BOOL loaded = CKitMenuGlyphs::Initialize();
  CKitToolBarImages::SetMirrorImages(FALSE);
  ASSERT_TRUE(loaded);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 324; ++x) {
      // Mirroring stays within a glyph, so the order of the glyphs is kept. For x = 10 the cell is
      // 1 and the column 1, and the expected pixel is the plain one at 9 + 7 = 16.
      int cell = x / 9, col = x % 9;
      ASSERT_EQ(CKitMenuGlyphs::GetStrip(0).GetPixel(x, y), plain[y * 324 + cell * 9 + (8 - col)]) << x << "," << y;
    }
}

TEST_F(MenuGlyphsTest, PictureOfEveryColourVariant) {
  // Six rows (colour states 0 to 5), 36 glyphs each, drawn at twice their size.
  const int cell = 22;
  Canvas canvas(36 * cell + 4, 6 * cell + 4);
  for (int state = 0; state < 6; ++state)
    for (int i = 0; i < 36; ++i) {
      // A 22-pixel cell around an 18-pixel glyph leaves 2 pixels on each side, and the canvas adds
      // a margin of 2 all round.
      CRect rc(2 + i * cell, 2 + state * cell, 2 + (i + 1) * cell, 2 + (state + 1) * cell);
      CKitMenuGlyphs::DrawCentered(&canvas.dc, i, rc, state, CSize(18, 18));
    }
  DecodedImage img;
  ASSERT_TRUE(img.Allocate(canvas.cx, canvas.cy));
  for (int y = 0; y < canvas.cy; ++y)
    for (int x = 0; x < canvas.cx; ++x) {
      COLORREF c = canvas.At(x, y);
      // The image rows take four bytes a pixel with blue first, while a COLORREF keeps red in its
      // lowest byte, so the channels are placed one by one. Alpha is 255 throughout to make the
      // picture opaque.
      uint8_t* p = img.Row(y) + x * 4;
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
      p[3] = 255;
    }
  std::string dir = TAVERIX_TEST_OUTPUT;
  // With -p an existing folder is no error, so the test can be run again over its earlier output.
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  EXPECT_EQ(EncodeImageFile(img, "image/png", (dir + "/menu_glyphs.png").c_str()), ImageStatus::Ok);
}

// ---- Mouse-leave tracking ------------------------------------------------------------------------

int g_leaves = 0;
// The window of the latest leave message. It and the counter are globals because a window
// procedure is a plain callback that has no access to the fixture.
HWND g_leaveWnd = nullptr;

// The top window and its child share this procedure, so the recorded handle is what tells whose
// leave arrived.
LRESULT CALLBACK LeaveProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MOUSELEAVE) {
    ++g_leaves;
    g_leaveWnd = hwnd;
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

class TrackMouseLeaveTest : public ::testing::Test {
 protected:
  HWND top = nullptr, child = nullptr;
  void SetUp() override {
    HeadlessInit();
    WNDCLASSA wc{};
    wc.lpfnWndProc = LeaveProc;
    wc.hInstance = ::AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // The registration below is repeated for each test and its result is not checked, so a class
    // left by an earlier test does not stop the set-up.
    wc.lpszClassName = "KitLeaveTest";
    ::RegisterClassA(&wc);
    top = ::CreateWindowExA(0, "KitLeaveTest", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr,
                            nullptr, nullptr);
    // On the screen the child covers (110, 110) to (160, 160), as the popup starts at (100, 100)
    // and has no border. The mouse positions in the tests depend on this.
    child = ::CreateWindowExA(0, "KitLeaveTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, nullptr, nullptr,
                              nullptr);
    HeadlessMouseMove(250, 200);  // inside top, away from the child
    HeadlessRunUntilIdle();
    // Cleared only after the queue has run dry, so messages caused by creating the windows and
    // placing the cursor are not counted.
    g_leaves = 0;
    g_leaveWnd = nullptr;
  }
  void TearDown() override {
    ::DestroyWindow(top);
    // Destroying the top window takes the child with it. Moving the cursor away and emptying the
    // queue keeps leftovers out of the next test.
    HeadlessMouseMove(5, 5);
    HeadlessRunUntilIdle();
  }
  // The defaults make a valid leave request; the other arguments let BadRecordsStartNothing spoil
  // one field at a time.
  TRACKMOUSEEVENT Record(HWND h, DWORD flags = TME_LEAVE, DWORD size = sizeof(TRACKMOUSEEVENT)) {
    TRACKMOUSEEVENT t{};
    t.cbSize = size;
    t.dwFlags = flags;
    t.hwndTrack = h;
    t.dwHoverTime = (DWORD)-1;
    return t;
  }
};

TEST_F(TrackMouseLeaveTest, PostsOneLeaveOnceTheCursorIsOutside) {
  TRACKMOUSEEVENT t = Record(top);
  ASSERT_TRUE(TrackMouseLeave(&t));
  HeadlessAdvanceAndRun(500);
  EXPECT_EQ(g_leaves, 0);  // still inside

  HeadlessMouseMove(20, 20);
  HeadlessRunUntilIdle();
  EXPECT_EQ(g_leaves, 0);  // not before the timer looks
  HeadlessAdvanceAndRun(110);
  EXPECT_EQ(g_leaves, 1);
  EXPECT_EQ(g_leaveWnd, top);
  // A request is used up by its one message: the cursor stays outside for another 500 and the
  // count does not grow.
  HeadlessAdvanceAndRun(500);
  EXPECT_EQ(g_leaves, 1);  // the timer is gone
}

TEST_F(TrackMouseLeaveTest, MovingOntoAChildCountsAsLeaving) {
  TRACKMOUSEEVENT t = Record(top);
  ASSERT_TRUE(TrackMouseLeave(&t));
  // The point lies inside the top window's rectangle, so a test of the rectangle alone would miss
  // this leave. What counts is which window is under the cursor.
  HeadlessMouseMove(130, 130);  // over the child, inside top's client area
  HeadlessAdvanceAndRun(110);
  EXPECT_EQ(g_leaves, 1);
  EXPECT_EQ(g_leaveWnd, top);
}

TEST_F(TrackMouseLeaveTest, TracksAChildWindowToo) {
  HeadlessMouseMove(130, 130);
  HeadlessRunUntilIdle();
  TRACKMOUSEEVENT t = Record(child);
  ASSERT_TRUE(TrackMouseLeave(&t));
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(g_leaves, 0);
  HeadlessMouseMove(250, 200);  // back on the parent
  HeadlessAdvanceAndRun(110);
  EXPECT_EQ(g_leaves, 1);
  EXPECT_EQ(g_leaveWnd, child);
}

TEST_F(TrackMouseLeaveTest, ASecondRequestRestartsTheSameTimer) {
  TRACKMOUSEEVENT t = Record(top);
  ASSERT_TRUE(TrackMouseLeave(&t));
  HeadlessAdvanceAndRun(50);
  // The second request comes before the first has found anything. Two separate timers would each
  // post a leave, giving 2 below instead of 1.
  ASSERT_TRUE(TrackMouseLeave(&t));
  HeadlessMouseMove(20, 20);
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(g_leaves, 1);
}

TEST_F(TrackMouseLeaveTest, BadRecordsStartNothing) {
  // Created and destroyed at once to get a handle value that no longer names a window.
  HWND dead = ::CreateWindowExA(0, "KitLeaveTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ::DestroyWindow(dead);
  struct Case {
    TRACKMOUSEEVENT t;
    const char* what;
  } cases[] = {
      {Record(top, TME_LEAVE, 15), "record too small"},
      {Record(dead), "dead window"},
      {Record(nullptr), "no window"},
      {Record(top, 0), "no leave request"},
      {Record(top, 1), "hover only"},
  };
  for (Case& c : cases) EXPECT_FALSE(TrackMouseLeave(&c.t)) << c.what;
  EXPECT_FALSE(TrackMouseLeave(nullptr));
  // The cursor leaves the top window, so a refused record that had started tracking it after all
  // would show up as a leave.
  HeadlessMouseMove(20, 20);
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(g_leaves, 0);
}

}  // namespace

}  // namespace kitmenuglyphs_test
