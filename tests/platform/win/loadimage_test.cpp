// LoadImage over resources and files, icon and cursor images, and the resource hooks.
#include "platform/win/loadimage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/resource.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"

namespace loadimage_test {

namespace {

using Bytes = std::vector<BYTE>;

// Appends the low 16 bits in little-endian order and drops the rest: 9101 = 0x238D becomes 8D 23.
void W16(Bytes& v, uint32_t x) {
  v.push_back(BYTE(x));
  v.push_back(BYTE(x >> 8));
}
void W32(Bytes& v, uint32_t x) {
  W16(v, x & 0xFFFF);
  W16(v, x >> 16);
}

// Writes the 40 bytes of a BITMAPINFOHEADER in field order. The height is positive, so rows follow
// bottom up; compression 0 means plain RGB, for which the image size may stay 0.
void InfoHeader(Bytes& v, int w, int h, int bpp, int colors) {
  W32(v, 40);
  W32(v, uint32_t(w));
  W32(v, uint32_t(h));
  W16(v, 1);
  W16(v, uint32_t(bpp));
  W32(v, 0);
  W32(v, 0);
  W32(v, 0);
  W32(v, 0);
  W32(v, uint32_t(colors));
  W32(v, 0);
}

// A 4-bit DIB of 4 x 2 pixels. Bottom row (stored first): colours 0 1 2 3; top row 3 2 1 0.
// Table: 0 = 192 grey, 1 = 128 grey, 2 = 223 grey, 3 = red.
Bytes FourBitDib() {
  Bytes v;
  InfoHeader(v, 4, 2, 4, 4);
  const COLORREF table[] = {RGB(192, 192, 192), RGB(128, 128, 128), RGB(223, 223, 223), RGB(255, 0, 0)};
  // Table entries are stored as blue, green, red and a reserved byte, the reverse of the order in
  // a COLORREF.
  for (COLORREF c : table) {
    v.push_back(GetBValue(c));
    v.push_back(GetGValue(c));
    v.push_back(GetRValue(c));
    v.push_back(0);
  }
  // Four pixels of 4 bits need two bytes, and each row is padded to a multiple of four. The high
  // half of a byte is the left pixel, so 0x01 0x23 reads 0 1 2 3. The whole DIB has 40 + 16 + 8 =
  // 64 bytes.
  const BYTE rows[2][4] = {{0x01, 0x23, 0, 0}, {0x32, 0x10, 0, 0}};
  for (auto& r : rows) v.insert(v.end(), r, r + 4);
  return v;
}

// One icon image of size s: a DIB with double height, 32-bit colour, then the AND mask. The
// picture is opaque blue except the top-left pixel, which is transparent.
Bytes IconImage(int s, COLORREF color = RGB(0, 0, 255)) {
  Bytes v;
  InfoHeader(v, s, s * 2, 32, 0);
  // y counts from the top of the picture but runs downward, since the bottom row is stored first;
  // the transparent pixel at y = 0 is thus in the last row written.
  for (int y = s - 1; y >= 0; --y)
    for (int x = 0; x < s; ++x) {
      bool clear = x == 0 && y == 0;
      v.push_back(clear ? 0 : GetBValue(color));
      v.push_back(clear ? 0 : GetGValue(color));
      v.push_back(clear ? 0 : GetRValue(color));
      v.push_back(clear ? 0 : 255);
    }
  // One bit per pixel, rounded up to whole 32-bit units: both 16 and 32 pixels take 4 bytes per
  // row.
  size_t andStride = ((size_t(s) + 31) / 32) * 4;
  for (int y = s - 1; y >= 0; --y) {
    Bytes row(andStride, 0);
    // The top bit of the first byte is the leftmost pixel, and a set mask bit means transparent.
    if (y == 0) row[0] = 0x80;
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

// Resource tables of the test, laid over (searched before) any others.
struct TestResources {
  // The entries point into these vectors, so they must not change or go away while the tables are
  // registered.
  Bytes dib = FourBitDib();
  Bytes icon16 = IconImage(16, RGB(0, 0, 255)), icon32 = IconImage(32, RGB(0, 255, 0));
  Bytes cursor32, iconGroup, cursorGroup;
  std::vector<ResourceEntry> entries;
  TestResources() {
    // A cursor resource starts with its hotspot as two words, followed by an image laid out like
    // that of an icon.
    W16(cursor32, 5);  // hotspot 5, 7
    W16(cursor32, 7);
    Bytes img = IconImage(32);
    cursor32.insert(cursor32.end(), img.begin(), img.end());
    W16(iconGroup, 0);
    W16(iconGroup, 1);
    W16(iconGroup, 2);
    // Each entry takes 14 bytes: width, height, colour count, reserved, planes, bit depth, data
    // size and the id of the image resource. An .ico file ends its entry with a 32-bit offset in
    // place of the id.
    for (auto [size, id, bytes] : {std::tuple{16, 9101, icon16.size()}, std::tuple{32, 9102, icon32.size()}}) {
      iconGroup.push_back(BYTE(size));
      iconGroup.push_back(BYTE(size));
      iconGroup.push_back(0);
      iconGroup.push_back(0);
      W16(iconGroup, 1);
      W16(iconGroup, 32);
      W32(iconGroup, uint32_t(bytes));
      W16(iconGroup, uint32_t(id));
    }
    W16(cursorGroup, 0);
    W16(cursorGroup, 2);
    W16(cursorGroup, 1);
    // Cursor groups store width and height as words, and the height is doubled as in the image
    // header, hence 64 for a cursor of 32.
    W16(cursorGroup, 32);
    W16(cursorGroup, 64);
    W16(cursorGroup, 1);
    W16(cursorGroup, 32);
    // The size includes the four hotspot bytes in front of the image.
    W32(cursorGroup, uint32_t(cursor32.size()));
    W16(cursorGroup, 9103);
    // The first number is the standard resource type: 1 cursor, 2 bitmap, 3 icon, 12 cursor group,
    // 14 icon group. The same bitmap is listed by id and by name.
    entries = {
        {2, nullptr, 9001, nullptr, dib.data(), DWORD(dib.size())},
        {2, nullptr, 0, "GREYS", dib.data(), DWORD(dib.size())},
        {3, nullptr, 9101, nullptr, icon16.data(), DWORD(icon16.size())},
        {3, nullptr, 9102, nullptr, icon32.data(), DWORD(icon32.size())},
        {14, nullptr, 9100, nullptr, iconGroup.data(), DWORD(iconGroup.size())},
        {1, nullptr, 9103, nullptr, cursor32.data(), DWORD(cursor32.size())},
        {12, nullptr, 9104, nullptr, cursorGroup.data(), DWORD(cursorGroup.size())},
    };
    AfxRegisterResources(entries.data(), entries.size());
  }
  // Unregisters by the same pointer that was registered, and does so before the members holding
  // the data are destroyed.
  ~TestResources() { AfxUnregisterResources(entries.data()); }
};

// Only has to be non-null: a null module asks for the system's own images or, with
// LR_LOADFROMFILE, goes with a path.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x400000);

// The old bitmap is selected back before the DC goes, because a bitmap that is still selected
// can't be deleted by the caller.
COLORREF PixelOf(HBITMAP bmp, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

// The directory carries the process id, so test runs side by side do not overwrite each other's
// files. From the second call on, mkdir fails because it exists, which does no harm.
std::string TempFile(const char* name, const Bytes& bytes) {
  std::string dir = std::string("/tmp/loadimage_test_") + std::to_string(getpid());
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

TEST(LoadImage, Map3DColorsReplacesTheGreysOfTheColourTable) {
  TestResources res;
  HBITMAP plain = (HBITMAP)LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  HBITMAP mapped = (HBITMAP)LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0,
                                       LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
  ASSERT_TRUE(plain && mapped);
  // Top row (y = 0) holds colours 3 2 1 0.
  struct Case {
    int x;
    COLORREF original, mapped;
  } cases[] = {
      {0, RGB(255, 0, 0), RGB(255, 0, 0)},
      {1, RGB(223, 223, 223), GetSysColor(COLOR_3DLIGHT)},
      {2, RGB(128, 128, 128), GetSysColor(COLOR_3DSHADOW)},
      {3, RGB(192, 192, 192), GetSysColor(COLOR_3DFACE)},
  };
  // The unmapped bitmap serves as control: it shows that the greys really are in the data and
  // change only through the flag. Red is not one of the mapped greys and stays in both.
  for (const Case& c : cases) {
    EXPECT_EQ(PixelOf(plain, c.x, 0), c.original) << c.x;
    EXPECT_EQ(PixelOf(mapped, c.x, 0), c.mapped) << c.x;
  }
  ASSERT_NE(GetSysColor(COLOR_3DFACE), RGB(192, 192, 192));  // else the case above proves nothing
  DeleteObject(plain);
  DeleteObject(mapped);
}

TEST(LoadImage, LoadTransparentTakesTheFirstPixelsColour) {
  TestResources res;
  // The first pixel of the bits (bottom-left) has colour 0, the 192 grey.
  HBITMAP win = (HBITMAP)LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0, LR_LOADTRANSPARENT);
  HBITMAP face = (HBITMAP)LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0,
                                     LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS);
  ASSERT_TRUE(win && face);
  // The top right pixel also has colour 0. It changes along with the bottom-left one because the
  // table entry is replaced, not a single pixel.
  EXPECT_EQ(PixelOf(win, 3, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(PixelOf(face, 3, 0), GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(PixelOf(win, 0, 0), RGB(255, 0, 0));
  DeleteObject(win);
  DeleteObject(face);
}

TEST(LoadImage, DibSectionKeepsTheDepthAndNamesAreCaseBlind) {
  TestResources res;
  HBITMAP dib = (HBITMAP)LoadImageA(kModule, "greys", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  HBITMAP ddb = LoadBitmapA(kModule, MAKEINTRESOURCE(9001));
  ASSERT_TRUE(dib && ddb);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectA(dib, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 2);
  // The DIB section keeps the 4 bits of the resource, while the plain bitmap below is converted to
  // 32.
  EXPECT_EQ(bm.bmBitsPixel, 4);
  ASSERT_TRUE(GetObjectA(ddb, sizeof bm, &bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // Row 1 is the bottom row, whose first pixel has colour 0.
  EXPECT_EQ(PixelOf(ddb, 0, 1), RGB(192, 192, 192));
  DeleteObject(dib);
  DeleteObject(ddb);
  // Stretched on request.
  HBITMAP big = (HBITMAP)LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 8, 4, 0);
  ASSERT_TRUE(GetObjectA(big, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 4);
  // At double width each source pixel covers two columns, so x = 1 still shows the red pixel from
  // x = 0.
  EXPECT_EQ(PixelOf(big, 1, 0), RGB(255, 0, 0));
  DeleteObject(big);
}

TEST(LoadImage, SharedHandlesAreReturnedAgain) {
  TestResources res;
  HANDLE a = LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0, LR_SHARED);
  HANDLE b = LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0, LR_SHARED);
  // Without LR_SHARED the caller gets a bitmap of its own and deletes it below; the shared ones
  // are left alone.
  HANDLE c = LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Other flags make another request.
  HANDLE d = LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_BITMAP, 0, 0, LR_SHARED | LR_LOADMAP3DCOLORS);
  EXPECT_NE(a, d);
  DeleteObject(c);
  // LoadIcon and LoadCursor answer shared handles too; a shared icon destroyed by mistake
  // is loaded again on the next request.
  HICON i1 = LoadIconA(kModule, MAKEINTRESOURCE(9100));
  ASSERT_NE(i1, nullptr);
  EXPECT_EQ(LoadIconA(kModule, MAKEINTRESOURCE(9100)), i1);
  DestroyIcon(i1);
  HICON i2 = LoadIconA(kModule, MAKEINTRESOURCE(9100));
  ASSERT_NE(i2, nullptr);
  ICONINFO ii{};
  // Proves that the handle is alive. Comparing it with i1 would not, since a handle value may be
  // used again.
  ASSERT_TRUE(GetIconInfo(i2, &ii));
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
}

TEST(LoadImage, IconGroupPicksTheImageOfTheRequestedSize) {
  TestResources res;
  // cx is the requested size and size the expected one; the colour tells which image was taken,
  // blue for 16 and green for 32.
  struct Case {
    int cx;
    UINT flags;
    int size;
    COLORREF color;
  } cases[] = {
      {16, 0, 16, RGB(0, 0, 255)},             // exact
      {32, 0, 32, RGB(0, 255, 0)},             // exact
      {0, LR_DEFAULTSIZE, 32, RGB(0, 255, 0)},  // the system's icon size
      {20, 0, 20, RGB(0, 0, 255)},             // nearest (16), stretched to 20
      {24, 0, 24, RGB(0, 255, 0)},             // tie 16/32: the larger
  };
  for (const Case& c : cases) {
    HICON h = (HICON)LoadImageA(kModule, MAKEINTRESOURCE(9100), IMAGE_ICON, c.cx, c.cx, c.flags);
    ASSERT_NE(h, nullptr) << c.cx;
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(h, &ii));
    BITMAP bm{};
    GetObjectA(ii.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, c.size) << c.cx;
    // The bottom right pixel is opaque in both images, so it shows the picture's colour. The mask
    // drops the top byte, leaving only red, green and blue.
    EXPECT_EQ(PixelOf(ii.hbmColor, c.size - 1, c.size - 1) & 0xFFFFFF, c.color) << c.cx;
    // White in the mask is a set bit, meaning transparent; the top right pixel checked next is
    // opaque and thus black.
    EXPECT_EQ(PixelOf(ii.hbmMask, 0, 0) & 0xFFFFFF, RGB(255, 255, 255)) << "transparent corner " << c.cx;
    EXPECT_EQ(PixelOf(ii.hbmMask, c.size - 1, 0) & 0xFFFFFF, RGB(0, 0, 0)) << c.cx;
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    DestroyIcon(h);
  }
  // The directory itself.
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(9100), RT_GROUP_ICON);
  PBYTE dir = (PBYTE)LockResource(LoadResource(nullptr, r));
  EXPECT_EQ(LookupIconIdFromDirectoryEx(dir, TRUE, 16, 16, 0), 9101);
  // No image of 48 exists, so the nearest one, 32, wins.
  EXPECT_EQ(LookupIconIdFromDirectoryEx(dir, TRUE, 48, 48, 0), 9102);
  EXPECT_EQ(LookupIconIdFromDirectory(dir, TRUE), 9102);
  EXPECT_EQ(LookupIconIdFromDirectoryEx(dir, FALSE, 16, 16, 0), 0);  // not a cursor group
}

TEST(LoadImage, CursorResourceKeepsItsHotspot) {
  TestResources res;
  HCURSOR c = LoadCursorA(kModule, MAKEINTRESOURCE(9104));
  ASSERT_NE(c, nullptr);
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(c, &ii));
  EXPECT_FALSE(ii.fIcon);
  EXPECT_EQ(ii.xHotspot, 5u);
  EXPECT_EQ(ii.yHotspot, 7u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  // Straight from the image, at half size: the hotspot scales with it.
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(9103), RT_CURSOR);
  PBYTE bits = (PBYTE)LockResource(LoadResource(nullptr, r));
  // FALSE says cursor, so the data is read with the hotspot words in front. Scaling from 32 to 16
  // rounds down: 5 becomes 2 and 7 becomes 3.
  HCURSOR half = CreateIconFromResourceEx(bits, SizeofResource(nullptr, r), FALSE, 0x00030000, 16, 16, 0);
  ASSERT_NE(half, nullptr);
  ASSERT_TRUE(GetIconInfo(half, &ii));
  EXPECT_EQ(ii.xHotspot, 2u);
  EXPECT_EQ(ii.yHotspot, 3u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  DestroyCursor(half);
  // The same data with another format version is refused.
  EXPECT_EQ(CreateIconFromResourceEx(bits, SizeofResource(nullptr, r), FALSE, 0x00020000, 0, 0, 0), nullptr);
}

TEST(LoadImage, FromFiles) {
  // .bmp: file header then the 4-bit DIB.
  Bytes dib = FourBitDib(), bmp{'B', 'M'};
  W32(bmp, uint32_t(14 + dib.size()));
  W32(bmp, 0);
  // Offset of the pixels: 14 bytes of file header, 40 of info header and four table entries of 4
  // bytes, 70 in all.
  W32(bmp, 14 + 40 + 16);
  bmp.insert(bmp.end(), dib.begin(), dib.end());
  std::string bmpPath = TempFile("greys.bmp", bmp);
  HBITMAP b = (HBITMAP)LoadImageA(nullptr, bmpPath.c_str(), IMAGE_BITMAP, 0, 0,
                                  LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(PixelOf(b, 3, 0), GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(PixelOf(b, 0, 0), RGB(255, 0, 0));
  DeleteObject(b);

  // .ico with a 16 and a 32 image; .cur with its hotspot in the directory entry.
  auto file = [](int type, const std::vector<std::pair<int, Bytes>>& images, int hx, int hy) {
    Bytes f;
    W16(f, 0);
    W16(f, uint32_t(type));
    W16(f, uint32_t(images.size()));
    // The first image follows the 6-byte header and 16 bytes per entry, so with two images it
    // starts at 38.
    uint32_t off = uint32_t(6 + 16 * images.size());
    for (auto& [size, img] : images) {
      f.push_back(BYTE(size));
      f.push_back(BYTE(size));
      f.push_back(0);
      f.push_back(0);
      // A .cur entry keeps the hotspot in the two words where an .ico entry has planes and bit
      // depth.
      W16(f, type == 2 ? uint32_t(hx) : 1);
      W16(f, type == 2 ? uint32_t(hy) : 32);
      W32(f, uint32_t(img.size()));
      W32(f, off);
      off += uint32_t(img.size());
    }
    // Images must follow in the order of the entries, as the offsets were added up that way.
    for (auto& [size, img] : images) f.insert(f.end(), img.begin(), img.end());
    return f;
  };
  std::string ico = TempFile("two.ico", file(1, {{16, IconImage(16, RGB(0, 0, 255))}, {32, IconImage(32, RGB(0, 255, 0))}}, 0, 0));
  std::string cur = TempFile("pen.cur", file(2, {{32, IconImage(32)}}, 3, 30));
  HICON small = (HICON)LoadImageA(nullptr, ico.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE);
  ASSERT_NE(small, nullptr);
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(small, &ii));
  EXPECT_EQ(PixelOf(ii.hbmColor, 8, 8) & 0xFFFFFF, RGB(0, 0, 255));
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  DestroyIcon(small);
  HCURSOR c = (HCURSOR)LoadImageA(nullptr, cur.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(GetIconInfo(c, &ii));
  EXPECT_EQ(ii.xHotspot, 3u);
  EXPECT_EQ(ii.yHotspot, 30u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  DestroyCursor(c);
  // Shared by path.
  HANDLE s1 = LoadImageA(nullptr, cur.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_SHARED);
  EXPECT_NE(s1, nullptr);
  EXPECT_EQ(LoadImageA(nullptr, cur.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_SHARED), s1);
}

TEST(LoadImage, FailuresSayWhy) {
  TestResources res;
  // load is a plain function pointer, so the lambdas below can't capture anything and name their
  // resources directly.
  struct Case {
    const char* what;
    DWORD error;
    HANDLE (*load)();
  } cases[] = {
      {"missing resource", ERROR_RESOURCE_NAME_NOT_FOUND,
       [] { return LoadImageA(kModule, MAKEINTRESOURCE(9999), IMAGE_BITMAP, 0, 0, 0); }},
      {"missing icon", ERROR_RESOURCE_NAME_NOT_FOUND,
       [] { return LoadImageA(kModule, MAKEINTRESOURCE(9001), IMAGE_ICON, 0, 0, 0); }},
      {"missing file", ERROR_FILE_NOT_FOUND,
       [] { return LoadImageA(nullptr, "/no/such/file.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE); }},
      {"unknown type", ERROR_INVALID_PARAMETER,
       [] { return LoadImageA(kModule, MAKEINTRESOURCE(9001), 7, 0, 0, 0); }},
      {"not a bmp", ERROR_INVALID_DATA,
       [] { return LoadImageA(nullptr, TempFile("text.bmp", Bytes(100, 'x')).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE); }},
  };
  for (const Case& c : cases) {
    // Clears the error left by the previous case, which could otherwise pass for the one expected
    // here.
    SetLastError(0);
    EXPECT_EQ(c.load(), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // Damaged data: a truncated bitmap file and an icon directory pointing past its end.
  Bytes dib = FourBitDib(), bmp{'B', 'M'};
  W32(bmp, 0);
  W32(bmp, 0);
  W32(bmp, 14 + 40 + 16);
  // 50 bytes cover the info header and only 10 of the 16 table bytes. The file ends at 64, before
  // the pixel offset of 70.
  bmp.insert(bmp.end(), dib.begin(), dib.begin() + 50);
  EXPECT_EQ(LoadImageA(nullptr, TempFile("short.bmp", bmp).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  Bytes ico;
  W16(ico, 0);
  W16(ico, 1);
  W16(ico, 1);
  // Claims 0x1000 bytes of image at offset 22, which is exactly where this file ends: 6 bytes of
  // header plus one entry of 16.
  Bytes entry{16, 16, 0, 0, 1, 0, 32, 0, 0, 0x10, 0, 0, 22, 0, 0, 0};
  ico.insert(ico.end(), entry.begin(), entry.end());
  EXPECT_EQ(LoadImageA(nullptr, TempFile("short.ico", ico).c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  // A bitmap claiming a huge size is refused before any allocation.
  Bytes huge;
  // 2^20 by 2^20 pixels of 4 bytes make 2^42 bytes, a product that would wrap to 0 in 32 bits.
  InfoHeader(huge, 1 << 20, 1 << 20, 32, 0);
  ResourceEntry e{2, nullptr, 9002, nullptr, huge.data(), DWORD(huge.size())};
  AfxRegisterResources(&e, 1);
  EXPECT_EQ(LoadImageA(kModule, MAKEINTRESOURCE(9002), IMAGE_BITMAP, 0, 0, 0), nullptr);
  // Must come before e and huge go out of scope, since the registered table points to both.
  AfxUnregisterResources(&e);
}

TEST(LoadImage, SystemCursorsWithoutAModule) {
  // Equal handles show that both calls share one system object, so nothing is deleted here.
  EXPECT_EQ(LoadImageA(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED), (HANDLE)LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED), (HANDLE)LoadIconA(nullptr, IDI_APPLICATION));
}

TEST(LoadImage, HooksOfTheLowerLayers) {
  TestResources res;
  CBitmap bmp;
  ASSERT_TRUE(bmp.LoadBitmap(9001));
  BITMAP bm{};
  bmp.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 4);
  // The picture classes get the bitmap as a .bmp file.
  std::unique_ptr<Gdiplus::Bitmap> pic(Gdiplus::Bitmap::FromResource(kModule, reinterpret_cast<const WCHAR*>(MAKEINTRESOURCE(9001))));
  ASSERT_EQ(pic->GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(pic->GetWidth(), 4u);
  Gdiplus::Color c;
  pic->GetPixel(0, 0, &c);
  // The top left pixel is the red one, which also shows that the rows were not turned upside down
  // on the way.
  EXPECT_EQ(c.GetR(), 255);
  EXPECT_EQ(c.GetB(), 0);
  std::unique_ptr<Gdiplus::Bitmap> named(Gdiplus::Bitmap::FromResource(kModule, u"Greys"));
  EXPECT_EQ(named->GetLastStatus(), Gdiplus::Ok);
  // A failed load still returns an object, and the failure is read from its status.
  std::unique_ptr<Gdiplus::Bitmap> none(Gdiplus::Bitmap::FromResource(kModule, u"NONE"));
  EXPECT_NE(none->GetLastStatus(), Gdiplus::Ok);
}

}  // namespace

}  // namespace loadimage_test
