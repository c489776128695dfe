// Reading the picture of a cursor for the SDL2 backend's desktop cursor.
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/win/sdl_backend.h"

namespace win {

namespace {

// Pixels of a bitmap as 32-bit BGRX words, rows top-down; false when it cannot be read.
bool ReadBitmap(HDC dc, HBITMAP bm, int width, int height, std::vector<DWORD>* px) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  px->assign(static_cast<size_t>(width) * height, 0);
  return GetDIBits(dc, bm, 0, height, px->data(), &bi, DIB_RGB_COLORS) == height;
}

}  // namespace

bool SdlCursorPixels(HCURSOR cursor, SdlCursorImage* out) {
  if (!cursor || !out) return false;
  ICONINFO ii{};
  if (!GetIconInfo(cursor, &ii)) return false;
  bool ok = false;
  BITMAP mask{};
  if (ii.hbmMask && GetObjectA(ii.hbmMask, sizeof(mask), &mask) && mask.bmWidth > 0 && mask.bmHeight > 0 &&
      mask.bmWidth <= 1024 && mask.bmHeight <= 2048) {
    const int w = mask.bmWidth;
    // A monochrome cursor holds the AND mask over the XOR mask in one bitmap twice as high.
    const int h = ii.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<DWORD> andBits, xorBits;
    bool read = h > 0 && ReadBitmap(dc, ii.hbmMask, w, ii.hbmColor ? h : h * 2, &andBits);
    if (read && ii.hbmColor) {
      BITMAP color{};
      read = GetObjectA(ii.hbmColor, sizeof(color), &color) && color.bmWidth == w && color.bmHeight >= h &&
             ReadBitmap(dc, ii.hbmColor, w, h, &xorBits);
    }
    if (dc) DeleteDC(dc);
    if (read) {
      const size_t n = static_cast<size_t>(w) * h;
      bool colorHasAlpha = false;
      for (size_t i = 0; ii.hbmColor && i < n; ++i) colorHasAlpha |= (xorBits[i] >> 24) != 0;
      out->width = w;
      out->height = h;
      out->hotX = static_cast<int>(ii.xHotspot);
      out->hotY = static_cast<int>(ii.yHotspot);
      out->argb.assign(n, 0);
      for (size_t i = 0; i < n; ++i) {
        const bool andSet = (andBits[i] & 0xFFFFFF) != 0;
        if (ii.hbmColor) {
          const DWORD c = xorBits[i];
          if (colorHasAlpha) {
            out->argb[i] = c;  // the colour image's own alpha decides
          } else if (!andSet) {
            out->argb[i] = 0xFF000000u | (c & 0xFFFFFF);
          }
        } else {
          const bool xorSet = (andBits[n + i] & 0xFFFFFF) != 0;
          if (!andSet) {
            out->argb[i] = xorSet ? 0xFFFFFFFFu : 0xFF000000u;
          } else if (xorSet) {
            out->argb[i] = 0xFF000000u;  // inverting pixel: the desktop cannot invert, show it black
          }
        }
      }
      ok = true;
    }
  }
  if (ii.hbmMask) DeleteObject(ii.hbmMask);
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  return ok;
}

}  // namespace win
