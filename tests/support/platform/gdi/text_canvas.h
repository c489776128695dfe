// The text tests' canvas: a white 32-bit DIB in a memory DC with a font, its pixels and
// their ink, written as PNG to the test output folder.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace textcanvas {

// A white 32-bit top-down DIB selected into a memory DC, with the font last chosen by Use.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ oldBmp = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
  uint32_t* bits = nullptr;
  int w, h;

  Canvas(int w_, int h_) : w(w_), h(h_) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    void* p = nullptr;
    bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = (uint32_t*)p;
    oldBmp = SelectObject(dc, bmp);
    Clear();
    SetBkMode(dc, TRANSPARENT);
  }
  ~Canvas() {
    if (oldFont) SelectObject(dc, oldFont);
    if (font) DeleteObject(font);
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  void Clear() {
    for (int i = 0; i < w * h; ++i) bits[i] = 0x00FFFFFF;
  }
  void Use(const char* face, LONG height, LONG escapement = 0, LONG weight = FW_NORMAL, BYTE italic = 0) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfEscapement = lf.lfOrientation = escapement;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HFONT f = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    if (!oldFont) oldFont = old;
    if (font) DeleteObject(font);
    font = f;
  }
  uint32_t Px(int x, int y) const { return bits[y * w + x]; }
  // Darkest channel of a pixel (0 = black).
  int Dark(int x, int y) const {
    const uint32_t p = Px(x, y);
    return std::max({(int)(p & 0xFF), (int)((p >> 8) & 0xFF), (int)((p >> 16) & 0xFF)});
  }
  bool Inked(int x, int y) const { return (Px(x, y) & 0xFFFFFF) != 0xFFFFFF; }
  // Bounding box of non-white pixels; right and bottom exclusive. Empty: left >= right.
  RECT Ink() const {
    RECT r{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Inked(x, y)) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }
  std::vector<uint32_t> Pixels() const { return std::vector<uint32_t>(bits, bits + w * h); }
  void Save(const char* name) const {
    std::filesystem::create_directories(TAVERIX_TEST_OUTPUT);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    uint32_t* d = (uint32_t*)cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) d[y * stride + x] = Px(x, y) | 0xFF000000u;
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, (std::string(TAVERIX_TEST_OUTPUT) + "/" + name).c_str());
    cairo_surface_destroy(s);
  }
};

}  // namespace textcanvas
