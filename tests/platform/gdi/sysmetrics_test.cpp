// System colours, brushes, metrics, parameters, version and stock fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

namespace sysmetrics_test {

namespace {

// Checks the fixed values that the GDI layer reports for colours, metrics, settings, version and
// stock fonts. The tests call the system functions directly and compare against literals, or
// against gdi::ScreenSize() where a value follows the screen. Most cases only read, but the work
// area is shared state: the test that changes it resets it before ending. Functions that fill a
// record choose its form by the size field, so the tests set that field before each call and also
// try a size that must be refused.
TEST(SysColors, FixedSchemeAndRange) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
  EXPECT_EQ(GetSysColor(COLOR_HOTLIGHT), RGB(0, 0, 128));
  // An index outside the table gives 0, the same value as black, so the result alone cannot tell a
  // bad index from COLOR_WINDOWTEXT. GetSysColorBrush can, since it returns null for 31.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(31), 0u);
  // No high-contrast scheme: the UI library's two tests are false.
  EXPECT_FALSE(GetSysColor(COLOR_3DLIGHT) == 0xFFFFFF && GetSysColor(COLOR_BTNFACE) == 0);
  EXPECT_FALSE(GetSysColor(COLOR_3DDKSHADOW) == 0 && GetSysColor(COLOR_BTNFACE) == 0xFFFFFF);
}

TEST(SysColors, BrushesAreSharedAndSurviveDeleteObject) {
  HBRUSH b = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), b);
  EXPECT_NE(GetSysColorBrush(COLOR_WINDOW), b);
  EXPECT_EQ(GetSysColorBrush(31), nullptr);
  // The result is not checked; what matters is that the handle still describes the same solid
  // brush afterwards, because other callers hold it too.
  DeleteObject(b);
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectA(b, sizeof lb, &lb), (int)sizeof lb);
  EXPECT_EQ(lb.lbStyle, (UINT)BS_SOLID);
  EXPECT_EQ(lb.lbColor, RGB(212, 208, 200));
}

TEST(SysMetrics, ValuesTheSystemReads) {
  SIZE screen = gdi::ScreenSize();
  const struct {
    int index;
    int value;
  } cases[] = {
      {SM_CXSCREEN, screen.cx}, {SM_CYSCREEN, screen.cy}, {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17},
      {SM_CXHSCROLL, 17},       {SM_CYVSCROLL, 17},       {SM_CXEDGE, 2},     {SM_CXBORDER, 1},
      {SM_CXFRAME, 4},          {SM_CYFRAME, 4},          {SM_CXSMICON, 16},  {SM_CYSMICON, 16},
      {SM_CXICON, 32},          {SM_CXCURSOR, 32},        {SM_CXDRAG, 4},     {SM_CYDRAG, 4},
      {SM_CYMENUCHECK, 13},     {SM_CXMENUSIZE, 18},      {SM_DBCSENABLED, 1}, {SM_CMONITORS, 1},
      {SM_SWAPBUTTON, 0},       {SM_REMOTESESSION, 0},    {SM_CYSMCAPTION, 16}, {SM_CYCAPTION, 19},
      {12345, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(SysParams, NonClientMetricsHonoursTheRecordSize) {
  // The 340-byte form (without the padded border width) must not be written past its end.
  std::vector<BYTE> buf(sizeof(NONCLIENTMETRICSA) + 8, 0xCD);
  auto* m = (NONCLIENTMETRICSA*)buf.data();
  m->cbSize = NONCLIENTMETRICSA_V1_SIZE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICSA_V1_SIZE, m, 0));
  for (size_t i = NONCLIENTMETRICSA_V1_SIZE; i < buf.size(); ++i) EXPECT_EQ(buf[i], 0xCD) << i;
  EXPECT_EQ(m->cbSize, (UINT)NONCLIENTMETRICSA_V1_SIZE);
  // A negative height is the character height without internal leading: 12 pixels is 9 points at
  // 96 DPI.
  EXPECT_EQ(m->lfMenuFont.lfHeight, -12);
  EXPECT_EQ(m->lfMenuFont.lfCharSet, GB2312_CHARSET);
  EXPECT_STREQ(m->lfMenuFont.lfFaceName, "MS Shell Dlg");  // the interface face
  EXPECT_EQ(m->lfStatusFont.lfWeight, FW_NORMAL);
  EXPECT_EQ(m->iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
  NONCLIENTMETRICSA full{};
  full.cbSize = sizeof full;
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof full, &full, 0));
  EXPECT_EQ(full.iPaddedBorderWidth, 0);
  NONCLIENTMETRICSA bad{};
  bad.cbSize = 100;
  // Clearing the last error first proves that the code read below was set by this call.
  SetLastError(0);
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 100, &bad, 0));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
}

TEST(SysParams, WorkAreaAndSettings) {
  SIZE screen = gdi::ScreenSize();
  RECT r{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0));
  EXPECT_EQ(r.right, screen.cx);
  EXPECT_EQ(r.bottom, screen.cy);
  RECT set{0, 0, 800, 570};
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &set, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0));
  EXPECT_EQ(r.bottom, 570);
  // The maximized width follows the work area just set: 800 plus a 4-pixel frame on each side
  // gives 808.
  EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 808);
  RECT inverted{10, 10, 0, 0};
  EXPECT_FALSE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &inverted, 0));
  // A null rectangle restores the full screen. Without this step the 570-pixel height would stay
  // in force for whatever runs later in the process.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0));
  EXPECT_EQ(r.bottom, screen.cy);

  UINT lines = 0;
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
  // Starts as the opposite of the expected answer, so a call that succeeds without writing is
  // noticed. The FALSE it leaves does the same for the next query.
  BOOL flag = TRUE;
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &flag, 0));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &flag, 0));
  EXPECT_TRUE(flag);
  HIGHCONTRASTA hc{};
  hc.cbSize = sizeof hc;
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0));
  EXPECT_FALSE(hc.dwFlags & HCF_HIGHCONTRASTON);
  LOGFONTA icon{};
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0));
  EXPECT_EQ(icon.lfHeight, -12);
  EXPECT_FALSE(SystemParametersInfoA(0xBEEF, 0, &flag, 0));
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETMENUFADE, 0, nullptr, 0));
}

TEST(SysVersion, ReportsAnNtSystemLateEnoughForVistaPaths) {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  ASSERT_TRUE(GetVersionExA(&v));
  EXPECT_EQ(v.dwPlatformId, (DWORD)VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(v.dwMajorVersion, 6u);
  EXPECT_EQ(v.dwMinorVersion, 1u);
  EXPECT_EQ(v.dwBuildNumber, 7601u);
  OSVERSIONINFOEXA ex{};
  ex.dwOSVersionInfoSize = sizeof ex;
  // The extended record begins with the fields of the plain one, so the cast is valid, and its
  // larger size asks for the service pack fields as well.
  ASSERT_TRUE(GetVersionExA((LPOSVERSIONINFOA)&ex));
  EXPECT_EQ(ex.wServicePackMajor, 1);
  OSVERSIONINFOA bad{};
  bad.dwOSVersionInfoSize = 100;
  EXPECT_FALSE(GetVersionExA(&bad));
  EXPECT_FALSE(GetVersionExA(nullptr));
  // The major version is in the lowest byte and the minor in the next, so 6.1 reads as 0x0106 in
  // the low word.
  EXPECT_EQ(GetVersion() & 0xFF, 6u);
  EXPECT_EQ((GetVersion() >> 8) & 0xFF, 1u);
}

TEST(SysFonts, StockFontsAreTheChineseSystemFonts) {
  LOGFONTA lf{};
  ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), (int)sizeof lf);
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
  ASSERT_EQ(GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), (int)sizeof lf);
  // Positive here, so it is the height of the whole cell, unlike the -12 above; the measured
  // tmHeight below must agree with it.
  EXPECT_EQ(lf.lfHeight, 16);
  EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
  // The system font measures with a 16-pixel cell.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmCharSet, GB2312_CHARSET);
  // The font selected at creation goes back before the DC is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  // WHITE_BRUSH is a stock object but not a font, so there is no LOGFONT to return.
  EXPECT_FALSE(GetStockFontLogFont(WHITE_BRUSH, &lf));
}

}  // namespace

}  // namespace sysmetrics_test
