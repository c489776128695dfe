// The UI library's global data: colours, brushes, fonts and metrics derived from the system,
// the optional entry points with their fallbacks, the window-class factory, the parent-frame
// search and the clean-up.
#include "uilib/base/kitglobal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/core/module.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitmenuglyphs.h"

namespace kitglobal_test {

namespace {

// Fixture for all the tests below. It resets nothing in g_KitGlobalData or the library flags
// between tests, so a test that changes a shared field, hook or entry point has to put it back
// before it ends, or a later test sees the change.
class KitGlobalTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessInit(); }
};

// Pixels of a brush painted over an 8 x 8 memory bitmap.
std::vector<COLORREF> PaintBrush(CBrush& brush) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 8;
  // A negative height makes the DIB top-down, so y = 0 is the first row in memory as well as on
  // screen.
  bmi.bmiHeader.biHeight = -8;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  CBitmap bmp;
  bmp.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
  CBitmap* old = dc.SelectObject(&bmp);
  CRect rc(0, 0, 8, 8);
  dc.FillRect(&rc, &brush);
  std::vector<COLORREF> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px.push_back(dc.GetPixel(x, y));
  // The bitmap has to leave the DC before the function returns: locals are destroyed in reverse
  // order, so bmp goes while dc still exists, and GDI does not delete a bitmap that is selected
  // into a DC.
  dc.SelectObject(old);
  return px;
}

LOGFONTA FontOf(CFont& f) {
  LOGFONTA lf{};
  f.GetLogFont(&lf);
  return lf;
}

// Each channel is worked out on its own as face + (highlight - face) / 2 in integer arithmetic. C0
// to FF gives 192 + 63 / 2 = 223 (DF), while FF to C0 gives 255 - 31 = 224 (E0), so swapping the
// two colours can change the result by one. Black with a highlight of 1 stays black because 1 / 2
// is 0.
TEST_F(KitGlobalTest, LightBrushIsTheChannelMidpointAboveEightBits) {
  struct Case {
    COLORREF face, highlight, expected;
  } cases[] = {
      {0x00C0C0C0, 0x00FFFFFF, 0x00DFDFDF},
      {0x00FFFFFF, 0x00C0C0C0, 0x00E0E0E0},  // halves toward zero: FF + (C0 - FF) / 2
      {0x00102030, 0x00405060, 0x00283848},
      {0x00000000, 0x00000001, 0x00000000},
  };
  for (const Case& c : cases) {
    CBrush brush;
    CKitGlobalData::MakeLightBrush(brush, c.face, c.highlight, 32);
    LOGBRUSH lb{};
    ASSERT_TRUE(brush.GetLogBrush(&lb));
    EXPECT_EQ(lb.lbStyle, (UINT)BS_SOLID);
    EXPECT_EQ(lb.lbColor, c.expected) << std::hex << c.face << " " << c.highlight;
  }
  // The platform's scheme (face D4D0C8, highlight FFFFFF) on a true-colour screen.
  ASSERT_GT(g_KitGlobalData.bitsPerPixel, 8);
  // The literal expected below holds only for this face colour: 212 + 43 / 2 = 233, 208 + 47 / 2 =
  // 231 and 200 + 55 / 2 = 227. A different scheme stops the test here instead of failing on the
  // brush.
  ASSERT_EQ(::GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  LOGBRUSH lb{};
  ASSERT_TRUE(g_KitGlobalData.brushLight.GetLogBrush(&lb));
  EXPECT_EQ(lb.lbColor, RGB(233, 231, 227));
}

// With a depth of 8 the brush is a pattern and not a solid colour, so GetLogBrush could not show
// its colours; the test paints it and reads the pixels back.
TEST_F(KitGlobalTest, LightBrushIsACheckerboardAtEightBits) {
  CBrush brush;
  CKitGlobalData::MakeLightBrush(brush, RGB(192, 192, 192), RGB(255, 255, 255), 8);
  ASSERT_NE(brush.GetSafeHandle(), nullptr);
  std::vector<COLORREF> px = PaintBrush(brush);
  // A one-pixel checkerboard of the two colours (the phase follows the bitmap's rows).
  const COLORREF even = px[0], odd = px[1];
  // Either colour may come first, so the two top-left pixels fix the phase and the loop then holds
  // the other pixels to it by the parity of x + y.
  EXPECT_TRUE((even == RGB(192, 192, 192) && odd == RGB(255, 255, 255)) ||
              (even == RGB(255, 255, 255) && odd == RGB(192, 192, 192)));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(px[y * 8 + x], (x + y) % 2 == 0 ? even : odd) << x << "," << y;
}

// Negative heights that do not divide evenly grow in magnitude: -11 * 2 / 3 is -7.33 and gives -8,
// -13 gives -9, and -1 stays -1 instead of vanishing to 0, which GDI would read as a request for
// the default height.
TEST_F(KitGlobalTest, SmallFontIsTwoThirdsOfTheRegularFont) {
  struct Case {
    LONG regular, small;
  } cases[] = {{-12, -8}, {-11, -8}, {12, 8}, {-13, -9}, {0, 0}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(CKitGlobalData::SmallFontHeight(c.regular), c.small) << c.regular;

  // The rule is also checked on the live fonts, so fontSmall has to be derived from the final
  // height of fontRegular, after that font's own adjustment to the menu font.
  LOGFONTA regular = FontOf(g_KitGlobalData.fontRegular);
  LOGFONTA small = FontOf(g_KitGlobalData.fontSmall);
  EXPECT_EQ(small.lfHeight, CKitGlobalData::SmallFontHeight(regular.lfHeight));
}

// 22 itself already takes the larger scale, and a height of 0 falls to 1.0. The last check ties
// the shared record to the same threshold, whichever side the current font lands on.
TEST_F(KitGlobalTest, ImageScaleSwitchesAtTextHeight22) {
  EXPECT_EQ(CKitGlobalData::ImageScaleForTextHeight(21), 1.0);
  EXPECT_EQ(CKitGlobalData::ImageScaleForTextHeight(22), 1.5);
  EXPECT_EQ(CKitGlobalData::ImageScaleForTextHeight(0), 1.0);
  EXPECT_EQ(g_KitGlobalData.imageScale, g_KitGlobalData.textHeightHorz >= 22 ? 1.5 : 1.0);
}

// The fonts are compared with the menu font read afresh from the system, so the expectations
// follow the platform's settings instead of fixed sizes.
TEST_F(KitGlobalTest, FontsFollowTheMenuFont) {
  NONCLIENTMETRICSA ncm{};
  // SystemParametersInfo checks cbSize to learn which layout of the structure the caller has, so
  // the field and the size argument must agree.
  ncm.cbSize = NONCLIENTMETRICSA_V1_SIZE;
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICSA_V1_SIZE, &ncm, 0));
  const LOGFONTA& menu = ncm.lfMenuFont;
  // The expectations for the regular font hold only on this branch, where the character set is
  // above SYMBOL_CHARSET (2); ANSI (0) and default (1) menu fonts do not meet it.
  ASSERT_GT(menu.lfCharSet, SYMBOL_CHARSET) << "the platform's menu font is a Chinese font";

  // A Chinese menu font keeps its face and becomes one unit smaller.
  LOGFONTA regular = FontOf(g_KitGlobalData.fontRegular);
  EXPECT_STREQ(regular.lfFaceName, menu.lfFaceName);
  // Smaller means closer to zero whatever the sign: -12 becomes -11 and 12 becomes 11. Adding 1 to
  // a positive height would enlarge the font.
  LONG expected = menu.lfHeight < 0 ? menu.lfHeight + 1 : menu.lfHeight - 1;
  EXPECT_EQ(regular.lfHeight, expected);

  LOGFONTA bold = FontOf(g_KitGlobalData.fontBold);
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_FALSE(bold.lfUnderline);
  EXPECT_TRUE(FontOf(g_KitGlobalData.fontUnderline).lfUnderline);

  LOGFONTA marlett = FontOf(g_KitGlobalData.fontMarlett);
  EXPECT_STREQ(marlett.lfFaceName, "Marlett");
  EXPECT_EQ(marlett.lfCharSet, SYMBOL_CHARSET);
  // The Marlett height comes from the menu check-mark metric and not from the menu font, so the
  // symbols drawn with it follow the size of check marks.
  EXPECT_EQ(marlett.lfHeight, ::GetSystemMetrics(SM_CYMENUCHECK) - 1);

  LOGFONTA vert = FontOf(g_KitGlobalData.fontVert);
  LOGFONTA vertCaption = FontOf(g_KitGlobalData.fontVertCaption);
  EXPECT_STREQ(vert.lfFaceName, "Arial");
  // Escapement is in tenths of a degree, counter-clockwise: 2700 makes text run downwards and 900
  // makes it run upwards. Both vertical fonts differ in this field, and the height is the menu
  // font's own, without the one-unit reduction of the regular font.
  EXPECT_EQ(vert.lfEscapement, 2700);
  EXPECT_EQ(vertCaption.lfEscapement, 900);
  EXPECT_EQ(vert.lfOrientation, 900);
  EXPECT_EQ(vert.lfHeight, menu.lfHeight);

  EXPECT_EQ(FontOf(g_KitGlobalData.fontDefaultGUIBold).lfWeight, FW_BOLD);
  EXPECT_TRUE(FontOf(g_KitGlobalData.fontDefaultGUIUnderline).lfUnderline);

  // Metrics: the font's height plus a margin of 2 (below 15) or 5.
  CWindowDC dc(nullptr);
  // Measuring needs the font selected into a DC. It is a shared object, so it is taken out again
  // straight after the metrics are read.
  CFont* old = dc.SelectObject(&g_KitGlobalData.fontRegular);
  TEXTMETRICA tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  // The font's height picks the margin for both values, the width included: a height of 14 gives
  // 16, while 15 gives 20.
  EXPECT_EQ(g_KitGlobalData.textHeightHorz, tm.tmHeight + (tm.tmHeight < 15 ? 2 : 5));
  EXPECT_EQ(g_KitGlobalData.textWidthHorz, tm.tmMaxCharWidth + (tm.tmHeight < 15 ? 2 : 5));
}

TEST_F(KitGlobalTest, ColoursMirrorTheSystemAndGetColorUsesTheBarWindowCopy) {
  CKitGlobalData& d = g_KitGlobalData;
  EXPECT_EQ(d.colorBtnFace, ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(d.colorBarFace, d.colorBtnFace);
  EXPECT_EQ(d.colorBarDkShadow, ::GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(d.colorLinkText, ::GetSysColor(COLOR_HOTLIGHT));
  EXPECT_EQ(d.colorLinkTextHot, RGB(0, 0, 255));
  EXPECT_FALSE(d.IsHighContrastMode());

  // Normally the member and the system colour may be equal, which would hide where GetColor reads
  // from. An odd value in the member shows that COLOR_WINDOW is answered from colorBarWindow; the
  // saved colour then goes back because the record is shared.
  const COLORREF saved = d.colorBarWindow;
  d.colorBarWindow = RGB(1, 2, 3);
  EXPECT_EQ(d.GetColor(COLOR_WINDOW), RGB(1, 2, 3));
  d.colorBarWindow = saved;
  for (int index : {COLOR_MENU, COLOR_APPWORKSPACE, COLOR_HOTLIGHT, 0, 23})
    EXPECT_EQ(d.GetColor(index), ::GetSysColor(index)) << index;
  EXPECT_EQ(d.GetColor(COLOR_3DLIGHT), d.colorBtnLight);
  EXPECT_EQ(d.GetColor(COLOR_HIGHLIGHT), d.colorHighlight);
}

TEST_F(KitGlobalTest, SysColorRefreshEmptiesTheGlyphsAndRaisesTheDockingFlag) {
  // The glyphs are loaded and the flag lowered first, since the later checks would otherwise pass
  // even if the refresh did nothing.
  ASSERT_TRUE(CKitMenuGlyphs::Initialize());
  g_bRecreateSmartDocking = FALSE;
  g_KitGlobalData.colorBarFace = RGB(9, 9, 9);  // a look's bar colour goes back to the system's
  g_KitGlobalData.UpdateSysColors();
  EXPECT_FALSE(CKitMenuGlyphs::IsLoaded());
  EXPECT_TRUE(g_bRecreateSmartDocking);
  EXPECT_EQ(g_KitGlobalData.colorBarFace, ::GetSysColor(COLOR_BTNFACE));
  LOGBRUSH lb{};
  // The brush is checked apart from the colour: a refresh that reset colorBarFace but kept the old
  // brush would go on painting with the stale colour.
  ASSERT_TRUE(g_KitGlobalData.brushBarFace.GetLogBrush(&lb));
  EXPECT_EQ(lb.lbColor, ::GetSysColor(COLOR_BTNFACE));
}

// Each wrapper has its own answer when its entry point is null: -1 for the DWM window procedure, 0
// for the accessibility hook and FALSE for the rest. The test relies on other tests setting the
// pointers they fake back to null.
TEST_F(KitGlobalTest, MissingEntryPointsFallBack) {
  CKitGlobalData& d = g_KitGlobalData;
  EXPECT_EQ(d.hUxTheme, nullptr);
  EXPECT_EQ(d.hDwmApi, nullptr);
  EXPECT_EQ(d.pfnBeginBufferedPaint, nullptr);
  EXPECT_EQ(d.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0), -1);
  EXPECT_FALSE(d.IsDwmCompositionEnabled());
  EXPECT_EQ(d.CallAccessibilityHook(1, 2), 0);
  EXPECT_FALSE(d.NotifyWinEvent(0x8005, nullptr, -4, 1));
}

BOOL WINAPI FakeComposition(BOOL* on) {
  *on = TRUE;
  // DwmIsCompositionEnabled reports success as an HRESULT, where 0 is S_OK; the answer itself
  // travels through the out parameter.
  return 0;
}
BOOL WINAPI FakeDwmDefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT* result) {
  *result = 42;
  return FALSE;  // the call's own answer is not what the caller gets
}

// The composition answer needs both the entry point and a lowered g_bDisableDwmComposition: with
// the fake still installed, raising the flag alone turns TRUE into FALSE.
TEST_F(KitGlobalTest, CompositionQueriesUseTheEntryPointsUnlessDisabled) {
  CKitGlobalData& d = g_KitGlobalData;
  d.pfnDwmIsCompositionEnabled = reinterpret_cast<KIT_DWMISCOMPOSITIONENABLED>(FakeComposition);
  d.pfnDwmDefWindowProc = FakeDwmDefWindowProc;
  EXPECT_TRUE(d.IsDwmCompositionEnabled());
  EXPECT_EQ(d.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0), 42);
  g_bDisableDwmComposition = TRUE;
  EXPECT_FALSE(d.IsDwmCompositionEnabled());
  g_bDisableDwmComposition = FALSE;
  d.pfnDwmIsCompositionEnabled = nullptr;
  d.pfnDwmDefWindowProc = nullptr;
}

// Holds the arguments of the latest call to the fake below and a running count. Assigning
// GlassCall{} clears it before a new round of checks.
struct GlassCall {
  int calls = 0;
  std::u16string text;
  DTTOPTS opts{};
  DWORD flags = 0;
} g_glass;

HRESULT WINAPI FakeDrawThemeTextEx(HTHEME, HDC, int, int, const WCHAR* text, int, DWORD flags, LPRECT,
                                   const DTTOPTS* opts) {
  ++g_glass.calls;
  // The text is copied up to its terminating zero and the length argument is ignored. Text and
  // options are stored by value, so the checks can read them after the call has returned.
  g_glass.text = text;
  g_glass.opts = *opts;
  g_glass.flags = flags;
  return S_OK;
}

// Walks through the three conditions for glass text: a theme handle, the drawing entry point and
// active composition. Lacking one, the method draws with DrawText and returns FALSE, so the text
// appears either way and the result tells which path drew it.
TEST_F(KitGlobalTest, TextOnGlassNeedsThemeEntryPointAndComposition) {
  CKitGlobalData& d = g_KitGlobalData;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateBitmap(60, 20, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 60, 20, RGB(255, 255, 255));

  // Without composition: plain DrawText, FALSE.
  HTHEME theme = reinterpret_cast<HTHEME>(1);
  EXPECT_FALSE(d.DrawTextOnGlass(theme, &dc, 1, 1, "WW", CRect(0, 0, 60, 20), DT_LEFT | DT_TOP));
  // Looks for one pixel that is no longer white, which proves that the fallback drew something
  // without depending on the exact shapes of the font.
  bool inked = false;
  for (int x = 0; x < 30 && !inked; ++x)
    for (int y = 0; y < 20 && !inked; ++y) inked = dc.GetPixel(x, y) != RGB(255, 255, 255);
  EXPECT_TRUE(inked);

  d.pfnDrawThemeTextEx = FakeDrawThemeTextEx;
  d.pfnDwmIsCompositionEnabled = reinterpret_cast<KIT_DWMISCOMPOSITIONENABLED>(FakeComposition);
  g_glass = GlassCall{};
  // The narrow string has to reach the theme function as UTF-16, hence the comparison with a u""
  // literal. A glow size and a colour each add their own flag to DTT_COMPOSITED.
  EXPECT_TRUE(d.DrawTextOnGlass(theme, &dc, 1, 1, "中文", CRect(0, 0, 60, 20), DT_CENTER, 10, RGB(1, 2, 3)));
  EXPECT_EQ(g_glass.calls, 1);
  EXPECT_EQ(g_glass.text, u"中文");
  EXPECT_EQ(g_glass.opts.dwFlags, (DWORD)(DTT_COMPOSITED | DTT_GLOWSIZE | DTT_TEXTCOLOR));
  EXPECT_EQ(g_glass.opts.iGlowSize, 10);
  EXPECT_EQ(g_glass.opts.crText, RGB(1, 2, 3));
  EXPECT_EQ(g_glass.flags, (DWORD)DT_CENTER);

  // No glow, no colour: only the composited flag. No theme: DrawText again.
  EXPECT_TRUE(d.DrawTextOnGlass(theme, &dc, 1, 1, "a", CRect(0, 0, 60, 20), 0));
  EXPECT_EQ(g_glass.opts.dwFlags, (DWORD)DTT_COMPOSITED);
  EXPECT_FALSE(d.DrawTextOnGlass(nullptr, &dc, 1, 1, "a", CRect(0, 0, 60, 20), 0));
  // The count stays at 2, one call with glow and one without, so the call with a null theme never
  // reached the entry point.
  EXPECT_EQ(g_glass.calls, 2);

  d.pfnDrawThemeTextEx = nullptr;
  d.pfnDwmIsCompositionEnabled = nullptr;
  dc.SelectObject(old);
}

// The class name is built from the prefix and the class's attributes, so asking twice with the
// same prefix yields the same name and registers nothing new, while another prefix yields a
// separate class.
TEST_F(KitGlobalTest, WindowClassIsRegisteredOnce) {
  CString a = g_KitGlobalData.RegisterWindowClass("KitToolBar");
  CString b = g_KitGlobalData.RegisterWindowClass("KitToolBar");
  EXPECT_EQ(a, b);
  // Eleven characters cover the ten of the prefix and the colon after it.
  EXPECT_EQ(std::strncmp(a, "KitToolBar:", 11), 0);
  EXPECT_NE(a, g_KitGlobalData.RegisterWindowClass("KitDockBar"));
  WNDCLASSA wc{};
  ASSERT_TRUE(::GetClassInfoA(::AfxGetInstanceHandle(), a, &wc));
  EXPECT_EQ(wc.style, (UINT)CS_DBLCLKS);
  EXPECT_EQ(wc.hCursor, ::LoadCursorA(nullptr, IDC_ARROW));
  // The name ends in ":8:<arrow cursor>:10" (style and COLOR_BTNFACE + 1 in hex).
  CString tail;
  // CS_DBLCLKS is 8, and COLOR_BTNFACE is 15, so the brush value 16 prints as 10 in hex. Only the
  // tail is compared; the part between prefix and tail is left open.
  tail.Format(":8:%x:10", (unsigned)(uintptr_t)::LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(a.Right(tail.GetLength()), tail);

  // A window of that class can be created.
  HWND h = ::CreateWindowExA(0, a, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  if (h) ::DestroyWindow(h);
}

TEST_F(KitGlobalTest, HandCursorIsLoadedOnce) {
  HCURSOR h = g_KitGlobalData.GetHandCursor();
  EXPECT_NE(h, nullptr);
  // System cursors are shared, so loading IDC_HAND again gives the same handle, and it must not be
  // destroyed by whoever asks for it.
  EXPECT_EQ(h, ::LoadCursorA(nullptr, IDC_HAND));
  EXPECT_EQ(g_KitGlobalData.GetHandCursor(), h);
}

// ---- Parent background ----------------------------------------------------------------------

// A parent that erases its left half red and its right half blue (client 100 x 40).
LRESULT CALLBACK TwoToneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) {
    HDC hdc = reinterpret_cast<HDC>(wParam);
    RECT l{0, 0, 50, 40}, r{50, 0, 100, 40};
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(hdc, &l, red);
    ::FillRect(hdc, &r, blue);
    ::DeleteObject(red);
    ::DeleteObject(blue);
    // A value that is neither 0 nor TRUE lets the test see that the result of the erase message is
    // passed through, and tell this path from the themed one, which returns TRUE.
    return 7;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

HRESULT WINAPI FakeThemeParentBackground(HWND, HDC, const RECT*) { return S_OK; }

// The child has no background of its own to show, so its parent is asked to erase into the child's
// DC with the origin shifted by the child's position.
TEST_F(KitGlobalTest, ParentBackgroundIsPaintedAtTheChildsOffset) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TwoToneProc;
  wc.hInstance = ::AfxGetInstanceHandle();
  wc.lpszClassName = "KitTwoTone";
  ::RegisterClassA(&wc);
  HWND parent = ::CreateWindowExA(0, "KitTwoTone", "", WS_POPUP, 0, 0, 100, 40, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(40, 10, 60, 30),
                             CWnd::FromHandle(parent), 1));

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateBitmap(20, 20, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bmp);
  // Green occurs in neither half of the parent, so a pixel that is still green was not painted.
  dc.FillSolidRect(0, 0, 20, 20, RGB(0, 255, 0));

  EXPECT_EQ(g_KitGlobalData.DrawParentBackground(&child, &dc), 7);
  // The child sits at x 40 in the parent, so child x 5 is parent x 45, left of the border at 50.
  // The colour change falls at child x 10.
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));    // parent x 45
  EXPECT_EQ(dc.GetPixel(15, 5), RGB(0, 0, 255));   // parent x 55
  EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));       // origin put back

  // Clipped to a rectangle: the rest stays.
  dc.FillSolidRect(0, 0, 20, 20, RGB(0, 255, 0));
  CRect clip(0, 0, 5, 20);
  g_KitGlobalData.DrawParentBackground(&child, &dc, &clip);
  EXPECT_EQ(dc.GetPixel(2, 5), RGB(255, 0, 0));
  // The right edge of the rectangle is exclusive, so painting covers x 0 to 4; x 2 is inside and x
  // 8 is outside.
  EXPECT_EQ(dc.GetPixel(8, 5), RGB(0, 255, 0));
  // The clipping is removed afterwards.
  dc.FillSolidRect(0, 0, 20, 20, RGB(1, 1, 1));
  // This pixel lies outside the earlier clip rectangle and would still be green if the clipping
  // had stayed on the DC.
  EXPECT_EQ(dc.GetPixel(15, 15), RGB(1, 1, 1));

  // The themed entry point, when it succeeds, does it instead (TRUE, nothing erased here).
  g_KitGlobalData.pfnDrawThemeParentBackground = FakeThemeParentBackground;
  EXPECT_EQ(g_KitGlobalData.DrawParentBackground(&child, &dc), TRUE);
  // The fake succeeds without drawing, so the fill from before has to survive: a successful themed
  // call must not be followed by the erase message.
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(1, 1, 1));
  g_KitGlobalData.pfnDrawThemeParentBackground = nullptr;

  dc.SelectObject(old);
  child.DestroyWindow();
  ::DestroyWindow(parent);
}

// ---- Parent frame ---------------------------------------------------------------------------

CWnd* g_miniFrame = nullptr;
CWnd* g_miniOwner = nullptr;
// Stands in for the library's hook: it knows one mini frame and answers null for any other window,
// so the search has to cope with frames that have no such owner.
CWnd* MiniOwner(CWnd* w) { return w == g_miniFrame ? g_miniOwner : nullptr; }

// The search starts at the parent and goes up through plain windows until it meets a frame. Null
// and a CWnd without a window give null, and so does a top-level frame, as it has no parent to
// start from.
TEST_F(KitGlobalTest, FindParentFrameClimbsToTheFrameAndLeavesMiniFramesForTheirOwner) {
  EXPECT_EQ(FindParentFrame(nullptr), nullptr);
  CWnd unattached;
  EXPECT_EQ(FindParentFrame(&unattached), nullptr);

  // Frames are made with new and have no matching delete: MFC frame windows delete themselves once
  // their window is destroyed. One on the stack would be deleted wrongly.
  CFrameWnd* main = new CFrameWnd;
  ASSERT_TRUE(main->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  CWnd bar, inner;
  ASSERT_TRUE(bar.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 50, 20), main, 1));
  ASSERT_TRUE(inner.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), &bar, 2));
  EXPECT_EQ(FindParentFrame(&inner), main);
  EXPECT_EQ(FindParentFrame(&bar), main);
  EXPECT_EQ(FindParentFrame(main), nullptr);  // never the window itself

  // A bar floating in a mini frame: the frame that owns the mini frame.
  CMiniFrameWnd* mini = new CMiniFrameWnd;
  ASSERT_TRUE(mini->Create(nullptr, "float", WS_POPUP | WS_CAPTION, CRect(10, 10, 100, 60), main));
  CWnd floating;
  ASSERT_TRUE(floating.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 50, 20), mini, 3));
  g_miniFrame = mini;
  g_miniOwner = main;
  // The same floating bar is looked up with and without the hook. With it the search goes on from
  // the mini frame to its owner; without it the mini frame is itself the nearest frame and is
  // returned.
  g_KitLibraryHooks.pfnMiniFrameOwner = MiniOwner;
  EXPECT_EQ(FindParentFrame(&floating), main);
  g_KitLibraryHooks.pfnMiniFrameOwner = nullptr;
  EXPECT_EQ(FindParentFrame(&floating), mini);

  // Children go before their parents and the mini frame before its owner, because destroying a
  // window also destroys the windows it contains or owns.
  floating.DestroyWindow();
  inner.DestroyWindow();
  bar.DestroyWindow();
  mini->DestroyWindow();
  main->DestroyWindow();
}

// ---- Release and clean-up -------------------------------------------------------------------

std::vector<int> g_cleanOrder;

// Works on a record of its own, so releasing it leaves the shared fonts and brushes alone.
TEST_F(KitGlobalTest, ReleasingTwiceIsHarmlessAndDropsTheEntryPoints) {
  CKitGlobalData own;
  // LoadLibrary adds a reference to the module, so freeing it through hUxTheme drops only that
  // reference. The pointer set next is a mere non-null marker and is never called.
  own.hUxTheme = ::LoadLibraryA("user32.dll");  // any loaded module stands in
  own.pfnBeginBufferedPaint = reinterpret_cast<KIT_BEGINBUFFEREDPAINT>(1);
  ASSERT_NE(own.fontRegular.GetSafeHandle(), nullptr);
  own.ReleaseResources();
  own.ReleaseResources();
  EXPECT_EQ(own.fontRegular.GetSafeHandle(), nullptr);
  EXPECT_EQ(own.brushLight.GetSafeHandle(), nullptr);
  EXPECT_EQ(own.hUxTheme, nullptr);
  EXPECT_EQ(own.hUser32, nullptr);
  EXPECT_EQ(own.pfnBeginBufferedPaint, nullptr);  // its module is gone
  EXPECT_EQ(own.pfnSetLayeredWindowAttributes, nullptr);
  EXPECT_NE(own.brushBtnFace.GetSafeHandle(), nullptr);  // goes with the record
}

// Each hook appends its step number, so the vector shows both that it ran and when. The lambdas
// capture nothing, as they must convert to plain function pointers, and therefore write to a
// global.
TEST_F(KitGlobalTest, CleanUpRunsTheLibraryStepsInOrder) {
  ASSERT_TRUE(CKitMenuGlyphs::Initialize());
  g_cleanOrder.clear();
  KitLibraryHooks saved = g_KitLibraryHooks;
  g_KitLibraryHooks.pfnCleanUpMenuBarCache = [] { g_cleanOrder.push_back(2); };
  g_KitLibraryHooks.pfnCleanUpToolBarImages = [] {
    // The sign records a second fact: 3 means that the glyphs were still loaded at the tool-bar
    // step, and 5 in the command-manager hook means that they were gone by then. The glyphs must
    // be released between the two, and a wrong order shows up as a negative number.
    g_cleanOrder.push_back(CKitMenuGlyphs::IsLoaded() ? 3 : -3);  // glyphs still there
  };
  g_KitLibraryHooks.pfnCleanUpCommandManager = [] { g_cleanOrder.push_back(CKitMenuGlyphs::IsLoaded() ? -5 : 5); };
  g_KitLibraryHooks.pfnCleanUpKeyboardManager = [] { g_cleanOrder.push_back(6); };
  g_KitLibraryHooks.pfnCleanUpVisualManager = [] { g_cleanOrder.push_back(7); };

  CleanUpUILibrary();
  EXPECT_EQ(g_cleanOrder, (std::vector<int>{2, 3, 5, 6, 7}));
  EXPECT_EQ(g_KitGlobalData.fontRegular.GetSafeHandle(), nullptr);
  EXPECT_EQ(g_KitGlobalData.hUser32, nullptr);
  EXPECT_FALSE(CKitMenuGlyphs::IsLoaded());
  g_KitLibraryHooks = saved;

  // Put the shared record back for the tests that follow.
  g_KitGlobalData.UpdateSysColors();
  g_KitGlobalData.UpdateFonts();
  // The module is loaded before the lookup because GetProcAddress needs its handle, and the
  // pointer stays usable only while the record holds that module.
  g_KitGlobalData.hUser32 = ::LoadLibraryA("USER32.DLL");
  g_KitGlobalData.pfnSetLayeredWindowAttributes = reinterpret_cast<KIT_SETLAYEREDWINDOWATTRIBUTES>(
      reinterpret_cast<void (*)()>(::GetProcAddress(g_KitGlobalData.hUser32, "SetLayeredWindowAttributes")));
  EXPECT_NE(g_KitGlobalData.fontRegular.GetSafeHandle(), nullptr);
}

TEST_F(KitGlobalTest, LayeredAttributesGoThroughTheEntryPoint) {
  CKitGlobalData& d = g_KitGlobalData;
  HWND h = ::CreateWindowExA(WS_EX_LAYERED, g_KitGlobalData.RegisterWindowClass("KitMiniFrame"), "", WS_POPUP, 0, 0,
                             10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  // The success check applies only where the system offers the function. The fallback check below
  // runs in either case, with the pointer cleared for it and then put back.
  if (d.pfnSetLayeredWindowAttributes) {
    EXPECT_TRUE(d.SetLayeredAttrib(h, 0, 128, LWA_ALPHA));
  }
  KIT_SETLAYEREDWINDOWATTRIBUTES saved = d.pfnSetLayeredWindowAttributes;
  d.pfnSetLayeredWindowAttributes = nullptr;
  EXPECT_FALSE(d.SetLayeredAttrib(h, 0, 128, LWA_ALPHA));
  d.pfnSetLayeredWindowAttributes = saved;
  ::DestroyWindow(h);
}

}  // namespace

}  // namespace kitglobal_test
