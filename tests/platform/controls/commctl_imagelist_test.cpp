// Image lists: masked drawing pixel by pixel for every drawing style, masks from a colour or a
// mask bitmap, overlays, alpha, editing the list, icons in and out, the archive form and the
// drag image on the screen.
#include <cstring>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_imagelist_test {

using namespace cctest;

namespace {

const COLORREF kKey = RGB(255, 0, 255);   // transparent colour of the strips
const COLORREF kBack = RGB(0, 0, 200);    // destination background
const COLORREF kRed = RGB(200, 10, 10);
const COLORREF kGreen = RGB(10, 180, 20);

// A memory surface to draw on and read back.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  DWORD* bits = nullptr;
  int w, h;
  Surface(int cx, int cy, COLORREF fill) : w(cx), h(cy) {
    bmp = MakeDib32(cx, cy, &bits);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    for (int i = 0; i < cx * cy; ++i) bits[i] = ((DWORD)GetRValue(fill) << 16) | ((DWORD)GetGValue(fill) << 8) | GetBValue(fill);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  COLORREF At(int x, int y) const {
    GdiFlush();
    DWORD p = bits[y * w + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
};

// A strip of two 4x4 images: image 0 is red with a transparent (key-coloured) left column and
// top-left... pattern below; image 1 is green with a transparent right half.
//   image 0 rows: "K R R R" / "K R R R" / "R R K R" / "R R R R"
//   image 1 rows: "G G K K" x4
HBITMAP MakeStrip() {
  std::vector<DWORD> px(8 * 4);
  auto put = [&](int x, int y, COLORREF c) {
    px[(size_t)y * 8 + x] = ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
  };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) put(x, y, ((x == 0 && y < 2) || (x == 2 && y == 2)) ? kKey : kRed);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) put(4 + x, y, x < 2 ? kGreen : kKey);
  DWORD* bits = nullptr;
  HBITMAP b = MakeDib32(8, 4, &bits);
  memcpy(bits, px.data(), px.size() * 4);
  return b;
}

bool Transparent0(int x, int y) { return (x == 0 && y < 2) || (x == 2 && y == 2); }

class ImageListTest : public CommctlTest {
 protected:
  HIMAGELIST list = nullptr;
  void SetUp() override {
    CommctlTest::SetUp();
    list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2);
    HBITMAP strip = MakeStrip();
    ASSERT_EQ(ImageList_AddMasked(list, strip, kKey), 0);
    DeleteObject(strip);
  }
  void TearDown() override {
    ImageList_Destroy(list);
    CommctlTest::TearDown();
  }
};

TEST_F(ImageListTest, AddMaskedCutsTheStripIntoImages) {
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 4);
  IMAGEINFO ii{};
  ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &ii));
  EXPECT_EQ(ii.rcImage.left, 4);
  EXPECT_EQ(ii.rcImage.right, 8);
  EXPECT_NE(ii.hbmImage, nullptr);
  EXPECT_NE(ii.hbmMask, nullptr);
  EXPECT_FALSE(ImageList_GetImageInfo(list, 2, &ii));
}

// Expected pixel of image 0 drawn at (0,0) with each style over the blue background.
struct StyleCase {
  const char* name;
  UINT style;
  COLORREF listBk;  // ImageList_SetBkColor
  COLORREF fg;      // rgbFg of DrawEx (CLR_DEFAULT: highlight)
  COLORREF opaque;  // expected colour of an opaque pixel
  COLORREF clear;   // expected colour of a transparent pixel
};

COLORREF Mix(COLORREF a, COLORREF b, int percent) {
  auto ch = [&](int x, int y) { return (x * (100 - percent) + y * percent + 50) / 100; };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

TEST_F(ImageListTest, MaskedDrawingIsPixelExactForEachStyle) {
  const StyleCase cases[] = {
      {"normal without background", ILD_NORMAL, CLR_NONE, CLR_NONE, kRed, kBack},
      {"normal with background", ILD_NORMAL, kGreen, CLR_NONE, kRed, kGreen},
      {"transparent ignores background", ILD_TRANSPARENT, kGreen, CLR_NONE, kRed, kBack},
      {"mask", ILD_MASK, CLR_NONE, CLR_NONE, RGB(0, 0, 0), RGB(255, 255, 255)},
      {"image ignores the mask", ILD_IMAGE, CLR_NONE, CLR_NONE, kRed, RGB(0, 0, 0)},
      {"blend 50 with a colour", ILD_TRANSPARENT | ILD_BLEND50, CLR_NONE, RGB(0, 0, 0), Mix(kRed, RGB(0, 0, 0), 50), kBack},
      {"blend 25 with a colour", ILD_TRANSPARENT | ILD_BLEND25, CLR_NONE, RGB(255, 255, 255),
       Mix(kRed, RGB(255, 255, 255), 25), kBack},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageList_SetBkColor(list, c.listBk);
    Surface s(6, 6, kBack);
    ASSERT_TRUE(ImageList_DrawEx(list, 0, s.dc, 1, 1, 0, 0, CLR_DEFAULT, c.fg, c.style));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x + 1, y + 1), Transparent0(x, y) ? c.clear : c.opaque) << x << "," << y;
    // Nothing outside the image is touched.
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(s.At(k, 0), kBack);
      EXPECT_EQ(s.At(5, k), kBack);
    }
  }
}

TEST_F(ImageListTest, DrawExClipsToTheGivenSize) {
  Surface s(6, 6, kBack);
  ASSERT_TRUE(ImageList_DrawEx(list, 1, s.dc, 0, 0, 1, 2, CLR_NONE, CLR_NONE, ILD_NORMAL));
  EXPECT_EQ(s.At(0, 0), kGreen);
  EXPECT_EQ(s.At(0, 1), kGreen);
  EXPECT_EQ(s.At(1, 0), kBack);
  EXPECT_EQ(s.At(0, 2), kBack);
}

TEST_F(ImageListTest, SeparateMaskBitmapGivesTransparency) {
  HIMAGELIST l = ImageList_Create(2, 1, ILC_COLOR24 | ILC_MASK, 1, 1);
  // Colour: two red pixels; mask: white (transparent) on the right.
  DWORD* cb = nullptr;
  HBITMAP color = MakeDib32(2, 1, &cb);
  cb[0] = cb[1] = 0x00C80A0A;
  DWORD* mb = nullptr;
  HBITMAP mask = MakeDib32(2, 1, &mb);
  mb[0] = 0;
  mb[1] = 0x00FFFFFF;
  ASSERT_EQ(ImageList_Add(l, color, mask), 0);
  Surface s(2, 1, kBack);
  ImageList_Draw(l, 0, s.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(s.At(0, 0), kRed);
  EXPECT_EQ(s.At(1, 0), kBack);
  DeleteObject(color);
  DeleteObject(mask);
  ImageList_Destroy(l);
}

TEST_F(ImageListTest, OverlayIsDrawnOverTheImage) {
  ASSERT_TRUE(ImageList_SetOverlayImage(list, 1, 1));
  EXPECT_FALSE(ImageList_SetOverlayImage(list, 1, 16));
  Surface s(4, 4, kBack);
  ImageList_Draw(list, 0, s.dc, 0, 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
  // Left half: the green overlay; right half: image 0 (red), its hole at (2,2) shows through.
  EXPECT_EQ(s.At(0, 0), kGreen);
  EXPECT_EQ(s.At(1, 3), kGreen);
  EXPECT_EQ(s.At(3, 0), kRed);
  EXPECT_EQ(s.At(2, 2), kBack);
}

TEST_F(ImageListTest, RopDrawsTheColourImageThroughTheOperation) {
  Surface s(4, 4, RGB(255, 255, 255));
  IMAGELISTDRAWPARAMS p{};
  p.cbSize = sizeof p;
  p.himl = list;
  p.i = 0;
  p.hdcDst = s.dc;
  p.fStyle = ILD_ROP | ILD_IMAGE;
  p.dwRop = SRCINVERT;
  p.rgbBk = CLR_NONE;
  p.rgbFg = CLR_NONE;
  ASSERT_TRUE(ImageList_DrawIndirect(&p));
  EXPECT_EQ(s.At(1, 0), RGB(255 ^ 200, 255 ^ 10, 255 ^ 10));
  EXPECT_EQ(s.At(0, 0), RGB(255, 255, 255));  // transparent pixels are black: XOR keeps white
}

TEST_F(ImageListTest, AlphaImagesOfThirtyTwoBitListsBlend) {
  HIMAGELIST l = ImageList_Create(2, 1, ILC_COLOR32, 1, 1);
  DWORD* cb = nullptr;
  HBITMAP color = MakeDib32(2, 1, &cb);
  cb[0] = 0xFFFF0000;  // opaque red
  cb[1] = 0x00000000;  // fully transparent
  ASSERT_EQ(ImageList_Add(l, color, nullptr), 0);
  Surface s(2, 1, kBack);
  ImageList_Draw(l, 0, s.dc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(s.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(s.At(1, 0), kBack);
  DeleteObject(color);
  ImageList_Destroy(l);
}

TEST_F(ImageListTest, RemoveReplaceCopyAndDuplicate) {
  HIMAGELIST dup = ImageList_Duplicate(list);
  ASSERT_NE(dup, nullptr);
  EXPECT_TRUE(ImageList_Copy(list, 0, list, 1, ILCF_SWAP));
  Surface s(4, 4, kBack);
  ImageList_Draw(list, 0, s.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(s.At(0, 0), kGreen);  // image 1 is now first
  EXPECT_EQ(s.At(3, 0), kBack);
  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 1);
  EXPECT_FALSE(ImageList_Remove(list, 5));
  // The duplicate kept the old order.
  Surface d(4, 4, kBack);
  ImageList_Draw(dup, 0, d.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(d.At(1, 0), kRed);
  EXPECT_TRUE(ImageList_RemoveAll(dup));
  EXPECT_EQ(ImageList_GetImageCount(dup), 0);
  ImageList_Destroy(dup);
  EXPECT_FALSE(ImageList_Destroy(dup));  // a destroyed handle is refused
}

TEST_F(ImageListTest, IconRoundTripKeepsPixelsAndTransparency) {
  HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
  ASSERT_NE(icon, nullptr);
  HIMAGELIST other = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1);
  EXPECT_EQ(ImageList_AddIcon(other, icon), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(other, 0, icon), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(other, 3, icon), -1);
  Surface s(4, 4, kBack);
  ImageList_Draw(other, 0, s.dc, 0, 0, ILD_TRANSPARENT);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, y), Transparent0(x, y) ? kBack : kRed) << x << "," << y;
  DestroyIcon(icon);
  ImageList_Destroy(other);
}

TEST_F(ImageListTest, MergeLaysTheSecondImageOverTheFirst) {
  HIMAGELIST m = ImageList_Merge(list, 0, list, 1, 2, 0);
  ASSERT_NE(m, nullptr);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(m, &cx, &cy);
  EXPECT_EQ(cx, 6);
  EXPECT_EQ(cy, 4);
  Surface s(6, 4, kBack);
  ImageList_Draw(m, 0, s.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(s.At(0, 0), kBack);   // hole of image 0
  EXPECT_EQ(s.At(1, 0), kRed);
  EXPECT_EQ(s.At(2, 2), kGreen);  // image 1 covers image 0's hole at (2,2)
  EXPECT_EQ(s.At(4, 0), kBack);   // transparent half of image 1
  ImageList_Destroy(m);
}

TEST_F(ImageListTest, ArchiveRoundTripAndTruncatedStream) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ASSERT_TRUE(ImageList_Write(list, ar));
    ar.Close();
  }
  file.SeekToBegin();
  HIMAGELIST back = nullptr;
  {
    CArchive ar(&file, CArchive::load);
    back = ImageList_Read(ar);
  }
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(back), 2);
  Surface s(4, 4, kBack);
  ImageList_Draw(back, 0, s.dc, 0, 0, ILD_TRANSPARENT);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, y), Transparent0(x, y) ? kBack : kRed);
  ImageList_Destroy(back);
  // A stream that is not an image list is refused.
  CMemFile junk;
  {
    CArchive ar(&junk, CArchive::store);
    ar << (DWORD)1234;
    ar.Close();
  }
  junk.SeekToBegin();
  CArchive ar(&junk, CArchive::load);
  EXPECT_EQ(ImageList_Read(ar), nullptr);
}

TEST_F(ImageListTest, DragImageFollowsTheCursorOnTheScreen) {
  HIMAGELIST big = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
  DWORD* bits = nullptr;
  HBITMAP b = MakeDib32(16, 16, &bits);
  for (int i = 0; i < 256; ++i) bits[i] = (i % 16) < 8 ? 0x00C80A0A : 0x00FF00FF;
  ASSERT_EQ(ImageList_AddMasked(big, b, kKey), 0);
  DeleteObject(b);
  COLORREF under = HeadlessScreenPixel(410, 250);
  ASSERT_TRUE(ImageList_BeginDrag(big, 0, 2, 2));
  ASSERT_TRUE(ImageList_DragEnter(nullptr, 300, 200));
  HeadlessRunUntilIdle();
  HWND w = ImageList_DragWindow();
  ASSERT_NE(w, nullptr);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 298);
  EXPECT_EQ(r.top, 198);
  EXPECT_EQ(HeadlessScreenPixel(300, 200), kRed);
  ASSERT_TRUE(ImageList_DragMove(400, 250));
  HeadlessRunUntilIdle();
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 398);
  EXPECT_EQ(HeadlessScreenPixel(400, 250), kRed);
  EXPECT_EQ(HeadlessScreenPixel(410, 250), under);  // the transparent half shows what is below
  EXPECT_NE(GetActiveWindow(), w);
  ImageList_DragLeave(nullptr);
  EXPECT_EQ(ImageList_DragWindow(), nullptr);
  ImageList_EndDrag();
  EXPECT_FALSE(ImageList_DragMove(1, 1));
  ImageList_Destroy(big);
}

}  // namespace

}  // namespace commctl_imagelist_test
