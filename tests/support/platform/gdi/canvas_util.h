// A top-down 32-bit memory canvas for the UI library's drawing tests, filled with a
// background colour, with the pixel queries the tests use.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/imagecodec.h"

namespace uitest {

// The largest difference between two colours in any one channel.
inline int ChannelDistance(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

// Colours differ from each other by at most tol in every channel.
inline bool Near(COLORREF a, COLORREF b, int tol = 6) { return ChannelDistance(a, b) <= tol; }

class KitCanvas {
 public:
  CDC dc;
  int cx, cy;
  COLORREF back;

  KitCanvas(int w, int h, COLORREF background) : cx(w), cy(h), back(background) {
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bmp.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_pBits = static_cast<const BYTE*>(bits);
    m_old = dc.SelectObject(&m_bmp);
    dc.FillSolidRect(0, 0, w, h, background);
  }
  ~KitCanvas() { dc.SelectObject(m_old); }
  KitCanvas(const KitCanvas&) = delete;
  KitCanvas& operator=(const KitCanvas&) = delete;

  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  // The pixels themselves, B, G, R and a fourth byte each, rows top-down (after GdiFlush), for
  // canvases too large to read pixel by pixel.
  const BYTE* Bits() const { return m_pBits; }
  // Every pixel of r has colour c.
  bool All(const CRect& r, COLORREF c) const { return Count(r, c) == r.Width() * r.Height(); }
  int Count(const CRect& r, COLORREF c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
    return n;
  }
  int Count(COLORREF c) const { return Count(CRect(0, 0, cx, cy), c); }
  bool AllBack() const { return Count(back) == cx * cy; }
  // Bounding box of the pixels that are not the background.
  CRect Ink() const {
    CRect r(cx, cy, -1, -1);
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x)
        if (At(x, y) != back) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }
  // Pixels that differ from the background outside r.
  int InkOutside(const CRect& r) const {
    int n = 0;
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x)
        if (!r.PtInRect(CPoint(x, y)) && At(x, y) != back) ++n;
    return n;
  }
  bool SameAs(const KitCanvas& o) const {
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x)
        if (At(x, y) != o.At(x, y)) return false;
    return true;
  }
  // Writes the canvas as a PNG named name into the test output folder, each pixel scaled to a
  // scale x scale block so that single pixels can be told apart.
  bool Save(const char* name, int scale = 1) const {
    if (scale < 1) scale = 1;
    DecodedImage img;
    if (!img.Allocate(cx * scale, cy * scale)) return false;
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x) {
        const COLORREF c = At(x, y);
        for (int sy = 0; sy < scale; ++sy) {
          uint8_t* p = img.Row(y * scale + sy) + x * scale * 4;
          for (int sx = 0; sx < scale; ++sx, p += 4) {
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p[3] = 255;
          }
        }
      }
    // The name may hold a subfolder of the output folder; create it whichever test runs first.
    const std::filesystem::path path = std::filesystem::path(TAVERIX_TEST_OUTPUT) / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return EncodeImageFile(img, "image/png", path.string().c_str()) == ImageStatus::Ok;
  }

 private:
  CBitmap m_bmp;
  CBitmap* m_old = nullptr;
  const BYTE* m_pBits = nullptr;
};

// A canvas whose background colour, unless given, is the test file's own Back.
template <COLORREF Back>
struct CanvasOn : KitCanvas {
  CanvasOn(int w, int h, COLORREF background = Back) : KitCanvas(w, h, background) {}
};

}  // namespace uitest
