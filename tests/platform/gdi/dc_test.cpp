// Device contexts: saved states, mapping modes, clipping, objects and handles, bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"

namespace dc_test {

namespace {

// Gives a test a memory DC with a w by h colour bitmap selected, and frees both at scope end. The
// bitmap is made from the screen DC because a new memory DC holds a 1 by 1 monochrome bitmap, and
// one compatible with that would be monochrome too. The destructor puts the first bitmap back
// before deleting, since a selected bitmap cannot be deleted.
struct MemDC {
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
  MemDC(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    HDC screen = GdiGetScreenDC();
    bmp = CreateCompatibleBitmap(screen, w, h);
    GdiReleaseDC(screen);
    old = SelectObject(dc, bmp);
  }
  ~MemDC() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

}  // namespace

// Two saves are stacked with different state on top of each, so each restore must bring back its
// own colour, mode, pen, origin and clip. SaveDC returns the level it made, counting from 1.
TEST(GdiDc, SaveAndRestoreStates) {
  MemDC m(8, 8);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SetTextColor(m.dc, RGB(1, 2, 3));
  int s1 = SaveDC(m.dc);
  EXPECT_EQ(s1, 1);
  SelectObject(m.dc, red);
  SetTextColor(m.dc, RGB(4, 5, 6));
  SetMapMode(m.dc, MM_LOMETRIC);
  // MM_LOMETRIC has y pointing up, so the bottom of a rectangle that reaches down the bitmap is
  // negative.
  IntersectClipRect(m.dc, 0, 0, 2, -2);
  int s2 = SaveDC(m.dc);
  EXPECT_EQ(s2, 2);
  SetTextColor(m.dc, RGB(7, 8, 9));
  SetViewportOrgEx(m.dc, 3, 3, nullptr);
  // -1 is the latest save.
  ASSERT_TRUE(RestoreDC(m.dc, -1));
  // The second save was taken after the red pen, the metric mode and the second colour were set,
  // so those survive. What came after it, the third colour and the origin 3,3, is undone.
  EXPECT_EQ(GetTextColor(m.dc), RGB(4, 5, 6));
  EXPECT_EQ(GetMapMode(m.dc), MM_LOMETRIC);
  POINT org;
  GetViewportOrgEx(m.dc, &org);
  EXPECT_EQ(org.x, 0);
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_PEN), red);
  // The red pen is held by the current state; it cannot be deleted yet.
  EXPECT_FALSE(DeleteObject(red));
  // Restoring level 1 drops everything after it; the level is then gone.
  ASSERT_TRUE(RestoreDC(m.dc, 1));
  EXPECT_EQ(GetTextColor(m.dc), RGB(1, 2, 3));
  EXPECT_EQ(GetMapMode(m.dc), MM_TEXT);
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  RECT box;
  EXPECT_EQ(GetClipBox(m.dc, &box), SIMPLEREGION);
  // The clip was narrowed after the first save, so restoring level 1 gives back the full 8 pixel
  // width.
  EXPECT_EQ(box.right, 8);
  // The stack is now empty, so neither an absolute level nor a relative one finds a state. Level 0
  // is not valid, as levels start at 1.
  EXPECT_FALSE(RestoreDC(m.dc, 1));
  EXPECT_FALSE(RestoreDC(m.dc, -1));
  EXPECT_FALSE(RestoreDC(m.dc, 0));
  // Neither the current state nor a saved one refers to the pen any longer, so the delete that
  // failed above now succeeds.
  EXPECT_TRUE(DeleteObject(red));
}

// A saved state holds its bitmap as firmly as a current selection does. While b is selected, a
// cannot be deleted, because RestoreDC must be able to select it again with its pixels intact.
TEST(GdiDc, RestoreDcReselectsTheSavedBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP a = CreateBitmap(2, 2, 1, 32, nullptr), b = CreateBitmap(3, 3, 1, 32, nullptr);
  HGDIOBJ def = SelectObject(dc, a);
  SetPixel(dc, 0, 0, RGB(9, 9, 9));
  SaveDC(dc);
  EXPECT_EQ(SelectObject(dc, b), a);
  EXPECT_FALSE(DeleteObject(a)) << "still held by the saved state";
  RestoreDC(dc, -1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), a);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(9, 9, 9));
  // The restore put a back in the DC, which released b.
  EXPECT_TRUE(DeleteObject(b));
  SelectObject(dc, def);
  EXPECT_TRUE(DeleteObject(a));
  DeleteDC(dc);
}

// Each case maps a point to device units as (logical - window origin) * viewport extent / window
// extent + viewport origin, then maps it back. In the second case x is 200 * 100 / 1000 = 20 and y
// is 400 * -50 / 1000 + 50 = 30, so a negative extent flips the axis.
TEST(GdiDc, MappingModeConversions) {
  MemDC m(100, 100);
  struct Case {
    int mode;
    SIZE wext, vext;
    POINT worg, vorg;
    POINT logical, device;
  } cases[] = {
      {MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {10, 20}, {5, 5}, {15, 25}},
      {MM_ANISOTROPIC, {1000, 1000}, {100, -50}, {0, 0}, {0, 50}, {200, 400}, {20, 30}},
      {MM_ANISOTROPIC, {10, 10}, {20, 30}, {5, 5}, {1, 1}, {6, 6}, {3, 4}},
      {MM_ISOTROPIC, {100, 100}, {200, 50}, {0, 0}, {0, 0}, {100, 100}, {50, 50}},  // x shrinks to match y
  };
  for (const Case& k : cases) {
    // The mode goes first because fixed modes ignore extents. The window extent comes before the
    // viewport extent because MM_ISOTROPIC shrinks the viewport to fit the window's proportions.
    // In the last case the scales 200/100 and 50/100 both become 0.5, so 100 maps to 50 on both
    // axes.
    SetMapMode(m.dc, k.mode);
    SetWindowExtEx(m.dc, k.wext.cx, k.wext.cy, nullptr);
    SetViewportExtEx(m.dc, k.vext.cx, k.vext.cy, nullptr);
    SetWindowOrgEx(m.dc, k.worg.x, k.worg.y, nullptr);
    SetViewportOrgEx(m.dc, k.vorg.x, k.vorg.y, nullptr);
    POINT p = k.logical;
    LPtoDP(m.dc, &p, 1);
    EXPECT_EQ(p.x, k.device.x) << "mode " << k.mode;
    EXPECT_EQ(p.y, k.device.y) << "mode " << k.mode;
    // p still holds the device point, so this checks the inverse and must give back the logical
    // point exactly.
    DPtoLP(m.dc, &p, 1);
    EXPECT_EQ(p.x, k.logical.x) << "mode " << k.mode;
    EXPECT_EQ(p.y, k.logical.y) << "mode " << k.mode;
  }
  // Fixed modes: 0.1 mm with y up at 96 dpi.
  SetMapMode(m.dc, MM_LOMETRIC);
  SetViewportOrgEx(m.dc, 0, 0, nullptr);
  SetWindowOrgEx(m.dc, 0, 0, nullptr);
  POINT p{254, -254};
  LPtoDP(m.dc, &p, 1);
  // 254 units of 0.1 mm are 25.4 mm, one inch, hence 96 pixels. The y of -254 comes out positive
  // because device y points down. The tolerance of one pixel allows for rounding in the extents.
  EXPECT_NEAR(p.x, 96, 1);
  EXPECT_NEAR(p.y, 96, 1);
  SIZE ext;
  SetWindowExtEx(m.dc, 5, 5, nullptr);  // ignored in fixed modes
  GetWindowExtEx(m.dc, &ext);
  EXPECT_NE(ext.cx, 5);
  // An unknown mode is refused with 0, where a successful call returns the previous mode.
  EXPECT_EQ(SetMapMode(m.dc, 99), 0);
}

TEST(GdiDc, DrawingFollowsTheMapping) {
  BITMAPINFO bi{};
  // The negative height makes the DIB top-down, so pixel x,y is px[y * 10 + x] with no row flip.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 10, -10, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bmp);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, 2, 2, nullptr);
  SetViewportOrgEx(dc, 1, 1, nullptr);
  RECT r{0, 0, 2, 1};
  FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
  auto* px = (uint32_t*)bits;
  // Scaled by 2 and moved by 1, the rectangle 0,0,2,1 becomes 1,1,5,3 in device units. Right and
  // bottom are exclusive, so columns 1 to 4 of rows 1 and 2 are white, while row 3 and column 5
  // stay black. The mask drops the top byte, which holds no colour.
  EXPECT_EQ(px[1 * 10 + 1] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(px[2 * 10 + 4] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(px[3 * 10 + 4] & 0xFFFFFF, 0u);
  EXPECT_EQ(px[1 * 10 + 5] & 0xFFFFFF, 0u);
  DeleteDC(dc);
  DeleteObject(bmp);
}

// A DC starts in the compatible graphics mode, where setting a world transform fails. In advanced
// mode this matrix doubles both axes and adds 1 to x, so 3,4 becomes 3 * 2 + 1 = 7 and 4 * 2 = 8.
TEST(GdiDc, WorldTransformNeedsTheAdvancedMode) {
  MemDC m(10, 10);
  XFORM xf{2, 0, 0, 2, 1, 0};
  EXPECT_FALSE(SetWorldTransform(m.dc, &xf));
  SetGraphicsMode(m.dc, GM_ADVANCED);
  EXPECT_TRUE(SetWorldTransform(m.dc, &xf));
  POINT p{3, 4};
  LPtoDP(m.dc, &p, 1);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 8);
  // MWT_IDENTITY resets the transform and ignores the matrix argument, so null is allowed here.
  ModifyWorldTransform(m.dc, nullptr, MWT_IDENTITY);
  p = {3, 4};
  LPtoDP(m.dc, &p, 1);
  EXPECT_EQ(p.x, 3);
}

TEST(GdiDc, ClippingCallsAndQueries) {
  MemDC m(20, 20);
  RECT box;
  EXPECT_EQ(GetClipBox(m.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(IntersectClipRect(m.dc, 2, 2, 10, 10), SIMPLEREGION);
  // Cutting a hole out of the middle leaves a region that is no longer one rectangle, hence
  // COMPLEXREGION.
  EXPECT_EQ(ExcludeClipRect(m.dc, 4, 4, 6, 6), COMPLEXREGION);
  EXPECT_TRUE(PtVisible(m.dc, 3, 3));
  EXPECT_FALSE(PtVisible(m.dc, 5, 5));
  EXPECT_FALSE(PtVisible(m.dc, 12, 3));
  // The first rectangle is exactly the hole, so nothing of it shows. The second starts in the hole
  // and runs past the clip's edge, but a part such as 7,7 is inside the clip, and partial overlap
  // is enough for RectVisible.
  RECT in{4, 4, 6, 6}, part{5, 5, 12, 12};
  EXPECT_FALSE(RectVisible(m.dc, &in));
  EXPECT_TRUE(RectVisible(m.dc, &part));
  GetClipBox(m.dc, &box);
  // The box bounds the whole region, so a hole in its interior leaves the edges at 2 and 10.
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 10);
  // GetClipRgn copies into an existing region, so an empty one is made first to receive the
  // result. It returns 1 when a clip is set and 0 when there is none.
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(m.dc, r), 1);
  EXPECT_FALSE(PtInRegion(r, 5, 5));
  EXPECT_EQ(SelectClipRgn(m.dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(m.dc, r), 0);
  // The clip region is in device coordinates: a moved viewport does not move it.
  SetRectRgn(r, 0, 0, 5, 5);
  SelectClipRgn(m.dc, r);
  SetViewportOrgEx(m.dc, 10, 10, nullptr);
  // PtVisible takes logical points. With the origin at 10,10 the point -7,-7 is device 3,3, inside
  // the 5 by 5 clip, while 0,0 is device 10,10, outside it.
  EXPECT_TRUE(PtVisible(m.dc, -7, -7));
  EXPECT_FALSE(PtVisible(m.dc, 0, 0));
  // The empty clip.
  SetRectRgn(r, 0, 0, 0, 0);
  EXPECT_EQ(SelectClipRgn(m.dc, r), NULLREGION);
  EXPECT_EQ(GetClipBox(m.dc, &box), NULLREGION);
  DeleteObject(r);
}

TEST(GdiDc, DeviceCapsOfTheScreen) {
  HDC s = GdiGetScreenDC();
  EXPECT_EQ(GetDeviceCaps(s, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(s, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(s, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(s, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(s, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(s, HORZRES), gdi::ScreenSize().cx);
  EXPECT_EQ(GetDeviceCaps(s, PHYSICALOFFSETX), 0);
  EXPECT_EQ(GetDeviceCaps(s, NUMCOLORS), -1);
  EXPECT_TRUE(GetDeviceCaps(s, RASTERCAPS) & RC_STRETCHBLT);
  // The physical width in millimetres follows from the pixel width at 96 dpi, with 25.4 mm to the
  // inch. The tolerance allows for rounding to whole millimetres.
  EXPECT_NEAR(GetDeviceCaps(s, HORZSIZE), gdi::ScreenSize().cx * 25.4 / 96, 1);
  EXPECT_EQ(GetObjectType(s), (DWORD)OBJ_DC);
  GdiReleaseDC(s);
  EXPECT_EQ(GetDeviceCaps(s, LOGPIXELSX), 0) << "a released DC is no longer valid";
}

// Handles that were never issued, and ones already deleted, must be reported through each call's
// failure value: null, FALSE or 0.
TEST(GdiDc, BadHandlesFailInsteadOfCrashing) {
  HDC bogus = (HDC)(uintptr_t)0x1234;
  EXPECT_EQ(SelectObject(bogus, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(Rectangle(bogus, 0, 0, 5, 5));
  EXPECT_FALSE(BitBlt(bogus, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
  EXPECT_FALSE(DeleteDC(bogus));
  EXPECT_FALSE(DeleteObject((HGDIOBJ)(uintptr_t)0x5678));
  EXPECT_EQ(GetObjectType((HGDIOBJ)(uintptr_t)0x5678), 0u);
  // This reads the error left by the GetObjectType call just above. Keep the two together, since
  // another call in between could replace the value.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetObject((HGDIOBJ)(uintptr_t)0x5678, 0, nullptr), 0);
  HPEN p = CreatePen(PS_SOLID, 1, 0);
  EXPECT_TRUE(DeleteObject(p));
  EXPECT_FALSE(DeleteObject(p)) << "deleted twice";
  MemDC m(2, 2);
  EXPECT_EQ(SelectObject(m.dc, p), nullptr) << "a deleted handle";
  EXPECT_EQ(GetPixel(m.dc, 0, 0), RGB(0, 0, 0));
  // Out-of-range hatch and pen styles give no object, so nothing needs deleting here.
  EXPECT_EQ(CreateHatchBrush(17, 0), nullptr);
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
}

TEST(GdiDc, StockObjectsAndSelection) {
  // Stock objects are shared, so deleting one reports success yet leaves it usable, as the next
  // check shows.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "deleting a stock object does nothing";
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), (DWORD)OBJ_BRUSH);
  LOGBRUSH lb;
  ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), (int)sizeof lb);
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  EXPECT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), (int)sizeof lb);
  EXPECT_EQ(lb.lbStyle, (UINT)BS_NULL);
  LOGFONTA lf;
  ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), (int)sizeof lf);
  // A negative lfHeight gives the character height; a positive one would give the cell height.
  EXPECT_LT(lf.lfHeight, 0);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), (DWORD)OBJ_PAL);
  EXPECT_EQ(GetStockObject(99), nullptr);
  MemDC m(4, 4);
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  // SelectObject returns the object it replaces, and a new DC starts with the white stock brush.
  // Putting that brush back is what later allows b to be deleted.
  EXPECT_EQ(SelectObject(m.dc, b), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(m.dc, OBJ_BRUSH), b);
  EXPECT_FALSE(DeleteObject(b)) << "selected";
  EXPECT_EQ(SelectObject(m.dc, GetStockObject(WHITE_BRUSH)), b);
  EXPECT_TRUE(DeleteObject(b));
  // Extended pens report an EXTLOGPEN with their dash entries.
  LOGBRUSH pb{BS_SOLID, RGB(9, 8, 7), 0};
  DWORD dashes[3] = {4, 2, 1};
  HPEN ep = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &pb, 3, dashes);
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(GetObjectType(ep), (DWORD)OBJ_EXTPEN);
  // An EXTLOGPEN varies in length with its dash entries, so a first call with a null buffer asks
  // for the size and the second fills a buffer that large.
  std::vector<char> buf(GetObject(ep, 0, nullptr));
  ASSERT_GE(buf.size(), sizeof(EXTLOGPEN));
  GetObject(ep, (int)buf.size(), buf.data());
  auto* e = (EXTLOGPEN*)buf.data();
  EXPECT_EQ(e->elpWidth, 3u);
  EXPECT_EQ(e->elpNumEntries, 3u);
  EXPECT_EQ(e->elpColor, RGB(9, 8, 7));
  DeleteObject(ep);
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 2, &pb, 0, nullptr), nullptr) << "cosmetic pens are 1 wide";
}

// A second DC is refused with null while the first holds the bitmap. Selecting the old bitmap back
// into the first DC frees it for the second.
TEST(GdiDc, ABitmapIsSelectedIntoOneDcAtATime) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ oa = SelectObject(a, bm);
  ASSERT_NE(oa, nullptr);
  EXPECT_EQ(SelectObject(b, bm), nullptr);
  EXPECT_FALSE(DeleteObject(bm));
  SelectObject(a, oa);
  EXPECT_NE(SelectObject(b, bm), nullptr);
  DeleteDC(b);  // deleting the DC releases the bitmap
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(a);
}

TEST(GdiDc, DibSectionsTopDownAndBottomUp) {
  for (LONG height : {3, -3}) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bm);
    // The same logical pixel is drawn in both layouts, and the test then looks for it at the
    // storage row that the sign of the height implies.
    SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));  // top row
    auto* px = (uint32_t*)bits;
    int storedRow = height > 0 ? 2 : 0;  // bottom-up DIBs store the top row last
    // The memory holds 0x00RRGGBB, whereas a COLORREF has red in its low byte, so RGB(0x11, 0x22,
    // 0x33) reads as 0x112233. Its index is 2 * 2 + 1 = 5 for height 3 and 1 for height -3.
    EXPECT_EQ(px[storedRow * 2 + 1] & 0xFFFFFF, 0x112233u) << height;
    px[(height > 0 ? 0 : 2) * 2] = 0x00445566;  // bottom-left pixel, written directly
    // The bitmap stays selected during the direct write, so GetPixel must see changes made behind
    // GDI's back.
    EXPECT_EQ(GetPixel(dc, 0, 2), RGB(0x44, 0x55, 0x66)) << height;
    BITMAP info;
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmBits, bits);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidthBytes, 8);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

// Checks both directions for a 24-bit section: drawing must reach the caller's memory, and writes
// to that memory must show in the DC. Pixels are stored blue, green, red, so RGB(0x10, 0x20, 0x30)
// appears as 0x30, 0x20, 0x10.
TEST(GdiDc, TwentyFourBitDibSectionKeepsItsBitsInStep) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bm, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bm);
  RECT r{0, 0, 1, 1};
  HBRUSH b = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
  FillRect(dc, &r, b);
  auto* p = (uint8_t*)bits;
  // Rows are 12 bytes (9 padded to 4); the top row is stored second.
  EXPECT_EQ(p[12], 0x30);
  EXPECT_EQ(p[13], 0x20);
  EXPECT_EQ(p[14], 0x10);
  p[3] = 0xFF;  // bottom row, second pixel, blue
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0xFF));
  DeleteDC(dc);
  DeleteObject(b);
  DeleteObject(bm);
}

TEST(GdiDc, GetDibitsAndSetDibitsRoundTrip) {
  HBITMAP bm = CreateBitmap(3, 2, 1, 32, nullptr);
  uint32_t in[6] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};  // bottom-up rows
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(SetDIBits(nullptr, bm, 0, 2, in, &bi, DIB_RGB_COLORS), 2);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bm);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x01, 0x02, 0x03)) << "the first stored row is the bottom";
  DeleteDC(dc);
  // 24-bit top-down read back.
  BITMAPINFO q{};
  q.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and a zero bit count, GetDIBits fills in the header from the bitmap, which then
  // serves as the base for the 24-bit request.
  EXPECT_EQ(GetDIBits(nullptr, bm, 0, 0, nullptr, &q, DIB_RGB_COLORS), 2);
  EXPECT_EQ(q.bmiHeader.biWidth, 3);
  EXPECT_EQ(q.bmiHeader.biBitCount, 32);
  q.bmiHeader.biBitCount = 24;
  q.bmiHeader.biHeight = -2;
  std::vector<uint8_t> out(2 * 12, 0xEE);
  EXPECT_EQ(GetDIBits(nullptr, bm, 0, 2, out.data(), &q, DIB_RGB_COLORS), 2);
  // Top-down output starts with the top row, which was stored second in the input. Its first pixel
  // 0x0A0B0C gives bytes 0C, 0B, 0A. The next row starts at byte 12, since 9 bytes are padded to
  // 12, and begins with the blue of 0x010203.
  EXPECT_EQ(out[0], 0x0C);
  EXPECT_EQ(out[2], 0x0A);
  EXPECT_EQ(out[12], 0x03);
  EXPECT_EQ(q.bmiHeader.biSizeImage, 24u);
  // Palette DIBs decode through their colour table.
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD c[2];
  } pal{{sizeof(BITMAPINFOHEADER), 3, -1, 1, 1, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 255, 0}, {0, 255, 0, 0}}};
  // The highest bit is the leftmost pixel, so 0x40 gives indexes 0, 1, 0. RGBQUAD lists blue
  // first, which makes entry 0 red and entry 1 green.
  uint8_t row[4] = {0x40, 0, 0, 0};  // 0 1 0
  EXPECT_EQ(SetDIBits(nullptr, bm, 0, 1, row, (BITMAPINFO*)&pal, DIB_RGB_COLORS), 1);
  dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bm);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  DeleteDC(dc);
  // Unsupported formats fail.
  BITMAPINFO rle{};
  rle.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 8, BI_RLE8, 0, 0, 0, 0, 0};
  // Run-length data is refused with a count of 0 scan lines.
  EXPECT_EQ(SetDIBits(nullptr, bm, 0, 2, in, &rle, DIB_RGB_COLORS), 0);
  DeleteObject(bm);
}

TEST(GdiDc, PaletteDibSectionsShowTheirColourZeroThenTheirBits) {
  // A palette DIB section of an odd width: its pixels are colour 0 of the table until the bits
  // are written, then the colour of each index (black for an index past the table's end).
  struct Case {
    WORD bpp;
    std::vector<uint8_t> bits;  // two rows of five pixels, bottom row first, rows padded to 4
    // For 4 bits, the stored bytes 32 10 70 are the top row 3, 2, 1, 0, 7, high half first. Index
    // 7 lies past the five colours and must read as black. For 1 bit, 0x50 is 01010 followed by
    // padding.
    int index[2][5];            // the indexes, top row first
  } cases[] = {
      {1, {0xA8, 0, 0, 0, 0x50, 0, 0, 0}, {{0, 1, 0, 1, 0}, {1, 0, 1, 0, 1}}},
      {4, {0x01, 0x23, 0x40, 0, 0x32, 0x10, 0x70, 0}, {{3, 2, 1, 0, 7}, {0, 1, 2, 3, 4}}},
      {8, {0, 1, 2, 3, 4, 0, 0, 0, 3, 2, 1, 0, 200, 0, 0, 0}, {{3, 2, 1, 0, 200}, {0, 1, 2, 3, 4}}},
  };
  const COLORREF colors[] = {RGB(200, 10, 20), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 8, 7), RGB(60, 70, 80)};
  for (const Case& c : cases) {
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD q[5];
    } bi{};
    // One bit can address two entries, so that case declares two colours; the others declare five.
    // The count goes into biClrUsed and decides which indexes are past the end.
    const int nColors = c.bpp == 1 ? 2 : 5;
    bi.h = {sizeof(BITMAPINFOHEADER), 5, 2, 1, c.bpp, BI_RGB, 0, 0, 0, DWORD(nColors), 0};
    for (int i = 0; i < nColors; ++i)
      bi.q[i] = {GetBValue(colors[i]), GetGValue(colors[i]), GetRValue(colors[i]), 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, (BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr) << c.bpp;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    // New bits are zero, so all pixels show entry 0. That entry is not black, so a bitmap that was
    // merely cleared to black would fail here.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(GetPixel(dc, x, y), colors[0]) << c.bpp << " " << x << "," << y;
    // The bits are written while the bitmap is out of the DC, and it is selected again before the
    // pixels are read.
    SelectObject(dc, old);
    std::memcpy(bits, c.bits.data(), c.bits.size());
    SelectObject(dc, bm);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 5; ++x) {
        const int i = c.index[y][x];
        EXPECT_EQ(GetPixel(dc, x, y), i < nColors ? colors[i] : RGB(0, 0, 0)) << c.bpp << " " << x << "," << y;
      }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

TEST(GdiDc, MonochromeBitmapBitsAndObject) {
  BYTE rows[4] = {0xA0, 0x00, 0x50, 0x00};  // 16-bit rows, most significant bit first
  // Rows are given top first and padded to 2 bytes. 0xA0 is 1010, so the top row reads white,
  // black, white, black, a set bit being white.
  HBITMAP bm = CreateBitmap(4, 2, 1, 1, rows);
  BITMAP info;
  ASSERT_EQ(GetObject(bm, sizeof info, &info), (int)sizeof info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(info.bmWidthBytes, 2);
  // bmBits is null because this is not a DIB section; its pixels are read through GetBitmapBits
  // instead.
  EXPECT_EQ(info.bmBits, nullptr);
  BYTE out[4] = {};
  EXPECT_EQ(GetBitmapBits(bm, sizeof out, out), 4);
  EXPECT_EQ(out[0], 0xA0);
  EXPECT_EQ(out[2], 0x50);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bm);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
  DeleteDC(dc);
  DeleteObject(bm);
  // This size would need 100000 * 100000 * 4 bytes, about 40 GB.
  EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr) << "too large";
  // Two colour planes are refused as well.
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
}

TEST(GdiDc, ExternalSurfaceDcDrawsOnlyInsideItsClip) {
  cairo_surface_t* s = nullptr;
  {
    // The window layer hands over a surface; a 32-bit DIB section provides one here.
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits;
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    s = gdi::LookupBitmap(bm)->surface;
    // The surface is borrowed from the bitmap, so the DC is deleted before the bitmap below. The
    // point places logical 0,0 at surface pixel 4,4, and the clip rectangle is relative to that
    // origin.
    HDC dc = gdi::GdiCreateDCForSurface(s, POINT{4, 4}, RECT{0, 0, 8, 8});
    ASSERT_NE(dc, nullptr);
    RECT all{-10, -10, 100, 100};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    auto* px = (uint32_t*)bits;
    // The fill reaches far outside the clip, yet only surface pixels 4 to 11 on each axis may
    // change: 4 + 0 up to, but not including, 4 + 8. GetClipBox answers in logical units, so its
    // right edge is 8, not 12.
    EXPECT_EQ(px[4 * 16 + 4] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[11 * 16 + 11] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[12 * 16 + 12] & 0xFFFFFF, 0u);
    EXPECT_EQ(px[3 * 16 + 3] & 0xFFFFFF, 0u);
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 8);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

TEST(GdiDc, CdcAttributeDcAnswersQueries) {
  MemDC out(4, 4), attrib(4, 4);
  CDC d;
  d.m_hDC = out.dc;
  d.SetAttribDC(attrib.dc);
  d.SetTextColor(RGB(1, 1, 1));
  // A setter on the CDC goes to both DCs, so later queries on the attribute DC agree with what is
  // drawn.
  EXPECT_EQ(GetTextColor(out.dc), RGB(1, 1, 1));
  EXPECT_EQ(GetTextColor(attrib.dc), RGB(1, 1, 1));
  SetMapMode(attrib.dc, MM_ANISOTROPIC);
  SetViewportExtEx(attrib.dc, 2, 2, nullptr);
  CPoint p(3, 3);
  d.LPtoDP(&p);
  // Only the attribute DC was given the doubled viewport, so 3 becoming 6 proves which DC was
  // asked; the output DC would have left it at 3.
  EXPECT_EQ(p.x, 6) << "conversions use the attribute DC";
  // The CDC destructor would delete a handle still stored here, and the MemDC objects delete the
  // same handles themselves.
  d.m_hDC = nullptr;
  d.m_hAttribDC = nullptr;  // not owned: nothing to delete
}

TEST(GdiDc, CdcObjectWrappers) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
  CBitmap bm;
  ASSERT_TRUE(bm.CreateBitmap(4, 4, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bm);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(dc.GetCurrentBitmap(), &bm) << "the permanent wrapper is found";
  CFont f;
  ASSERT_TRUE(f.CreatePointFont(90, "Arial"));
  LOGFONTA lf;
  f.GetLogFont(&lf);
  // CreatePointFont takes tenths of a point, so 90 is 9 points, and 9 * 96 / 72 = 12 pixels. The
  // sign marks it as character height.
  EXPECT_EQ(lf.lfHeight, -12) << "9 points at 96 dpi";
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  CRgn r;
  ASSERT_TRUE(r.CreateRectRgn(0, 0, 2, 2));
  EXPECT_EQ(dc.SelectClipRgn(&r), SIMPLEREGION);
  CGdiObject* stock = dc.SelectStockObject(BLACK_BRUSH);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->m_hObject, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(dc.GetCurrentBrush()->IsKindOf(RUNTIME_CLASS(CBrush)));
  // The bitmap has to leave the DC before its handle can be deleted below.
  dc.SelectObject(old);
  // Detach hands the handle to the caller and clears the wrapper, whose destructor then has
  // nothing to delete, so the handle is deleted by hand.
  HBITMAP h = (HBITMAP)bm.Detach();
  EXPECT_EQ(bm.m_hObject, nullptr);
  EXPECT_TRUE(DeleteObject(h));
  // This discards temporary wrappers, so pointers obtained from selections, such as old and stock,
  // must not be used after it.
  CGdiObject::DeleteTempMap();
  // CBitmap::LoadBitmap fails until a resource loader is installed.
  CBitmap res;
  EXPECT_FALSE(res.LoadBitmap(100));
}

namespace {

// Notes the calls reported to a recording DC.
struct CallLog : gdi::DcRecorder {
  std::vector<std::string> calls;
  void Polygon(const POINT*, int n) override { calls.push_back("Polygon " + std::to_string(n)); }
  void PolyPolygon(const POINT*, const INT*, int) override { calls.push_back("PolyPolygon"); }
  void Rectangle(int l, int, int r, int) override { calls.push_back("Rectangle " + std::to_string(r - l)); }
  void SelectObject(HGDIOBJ) override { calls.push_back("SelectObject"); }
  void DeleteObject(HGDIOBJ) override { calls.push_back("DeleteObject"); }
  void SetViewportOrgEx(int x, int y) override {
    calls.push_back("SetViewportOrgEx " + std::to_string(x) + "," + std::to_string(y));
  }
  void StretchDIBits(int, int, int, int, int, int, int, int, const void*, const BITMAPINFO*, UINT, DWORD) override {
    calls.push_back("StretchDIBits");
  }
  void StretchBlt(int, int, int, int, HDC, int, int, int, int, DWORD) override { calls.push_back("StretchBlt"); }
  void PaintRgn(HRGN) override { calls.push_back("PaintRgn"); }
  void FillRgn(HRGN, HBRUSH) override { calls.push_back("FillRgn"); }
  void SaveDC() override { calls.push_back("SaveDC"); }
  void RestoreDC(int n) override { calls.push_back("RestoreDC " + std::to_string(n)); }
};

}  // namespace

TEST(GdiDc, RecordingDcsHearEachCallOnce) {
  MemDC m(8, 8);
  auto log = std::make_unique<CallLog>();
  // Ownership of the log moves to the DC on the next line, so this plain pointer is kept for
  // reading it and is valid only while the DC keeps the recorder. Installing it after MemDC is
  // built leaves that bitmap selection out of the log.
  CallLog* calls = log.get();
  gdi::LookupDC(m.dc)->recorder = std::move(log);
  POINT tri[3] = {{0, 0}, {4, 0}, {0, 4}};
  Polygon(m.dc, tri, 3);
  Rectangle(m.dc, 1, 1, 6, 6);
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  SelectObject(m.dc, b);
  SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
  // DeleteObject names no DC, yet the recorder is expected to hear it, for this brush and also for
  // the region below, which was never selected.
  DeleteObject(b);
  SetViewportOrgEx(m.dc, 2, 3, nullptr);
  OffsetViewportOrgEx(m.dc, 1, 1, nullptr);  // reported as the resulting origin
  uint32_t px = 0x00FF0000;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  StretchDIBits(m.dc, 2, 2, 2, 2, 0, 0, 1, 1, &px, &bi, DIB_RGB_COLORS, SRCCOPY);
  HRGN r = CreateRectRgn(0, 0, 2, 2);
  PaintRgn(m.dc, r);
  DeleteObject(r);
  EXPECT_EQ(SaveDC(m.dc), 1);
  EXPECT_FALSE(RestoreDC(m.dc, 5));  // a failing call is not reported
  RestoreDC(m.dc, -1);
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Polygon 3", "Rectangle 5", "SelectObject", "SelectObject",
                                                    "DeleteObject", "SetViewportOrgEx 2,3", "SetViewportOrgEx 3,4",
                                                    "StretchDIBits", "PaintRgn", "DeleteObject", "SaveDC",
                                                    "RestoreDC -1"}));
  // Logical points are read through the origin 3,4. The painted region covers logical 0 to 1 on
  // both axes, and the stretched pixel covers 2 to 3. The source value 0x00FF0000 is red in DIB
  // order.
  EXPECT_EQ(GetPixel(m.dc, 0, 0), RGB(255, 255, 255)) << "the DC still draws (PaintRgn's white brush)";
  EXPECT_EQ(GetPixel(m.dc, 3, 3), RGB(255, 0, 0)) << "and StretchDIBits' red beside it";
}

TEST(GdiDc, CopyImageResizesAndMakesDibSections) {
  HBITMAP src = CreateBitmap(2, 2, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, src);
  SetPixel(dc, 1, 0, RGB(10, 20, 30));
  SelectObject(dc, old);
  // Doubling the size turns each source pixel into a 2 by 2 block. Source pixel 1,0 covers columns
  // 2 and 3 of rows 0 and 1, so 3,1 has its colour, while 1,1 comes from the black pixel 0,0.
  HBITMAP big = (HBITMAP)CopyImage(src, IMAGE_BITMAP, 4, 4, LR_CREATEDIBSECTION);
  ASSERT_NE(big, nullptr);
  BITMAP bm;
  GetObject(big, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_NE(bm.bmBits, nullptr) << "a DIB section";
  SelectObject(dc, big);
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
  SelectObject(dc, old);
  // Zero sizes keep the source's own size, so no change is needed and LR_COPYRETURNORG hands back
  // the same handle. It is therefore deleted once, as src.
  EXPECT_EQ(CopyImage(src, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG), (HANDLE)src);
  EXPECT_EQ(CopyImage(nullptr, IMAGE_BITMAP, 0, 0, 0), nullptr);
  DeleteDC(dc);
  DeleteObject(big);
  DeleteObject(src);
}

}  // namespace dc_test
