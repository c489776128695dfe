// The UI library's draw manager: pixel operations on a 32-bit work bitmap and colour maths.
#include "uilib/base/kitdrawmanager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "uilib/base/kitglobal.h"

// While this is null, BlitWithAlpha copies pixels without blending, and the shape drawing reads
// the background in first.
KIT_ALPHABLEND g_pfnKitAlphaBlend = nullptr;
// When set, FillGradient goes through a work bitmap so that its pixels end up with alpha 255.
BOOL g_bKitAlphaDrawing = FALSE;

namespace {

// Has a non-zero high byte, so it differs from every colour RGB() can make, white included.
constexpr COLORREF kNoColor = (COLORREF)-1;
constexpr double kLookPi = 3.1415926;  // the value the angles of the looks were tuned with

// COLORREF 0x00BBGGRR <-> pixel 0x00RRGGBB (the alpha byte is left 0).
inline DWORD DrawToPixel(COLORREF c) {
  // The high byte of the colour is dropped, so kNoColor comes out as white; test for kNoColor
  // before converting.
  return (DWORD)GetBValue(c) | ((DWORD)GetGValue(c) << 8) | ((DWORD)GetRValue(c) << 16);
}
inline COLORREF FromPixel(DWORD p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
inline int PixR(DWORD p) { return (int)((p >> 16) & 0xFF); }
inline int PixG(DWORD p) { return (int)((p >> 8) & 0xFF); }
inline int PixB(DWORD p) { return (int)(p & 0xFF); }
// Channels are masked, not clamped: 256 would wrap to 0, so callers bring them into 0..255 first.
inline DWORD MakePixel(int r, int g, int b, int a = 255) {
  return ((DWORD)(a & 0xFF) << 24) | ((DWORD)(r & 0xFF) << 16) | ((DWORD)(g & 0xFF) << 8) | (DWORD)(b & 0xFF);
}
inline int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Alpha-composited drawing reads the background first only where it cannot be blended later.
bool NeedsBackgroundCopy() { return g_pfnKitAlphaBlend == nullptr || g_KitGlobalData.isWin9x; }

// Fills with the library's dithered (light) brush, the low-colour stand-in for pixel effects.
void FillDitheredRect(CDC& dc, const CRect& rect) { dc.FillRect(rect, &g_KitGlobalData.brushLight); }

// The work bitmap of one operation: a memory DC compatible with the target holding a 32-bit
// DIB section of the rectangle's size, released (old bitmap selected back) on destruction.
class CWorkBitmap {
 public:
  CWorkBitmap() = default;
  CWorkBitmap(const CWorkBitmap&) = delete;
  CWorkBitmap& operator=(const CWorkBitmap&) = delete;
  // The DIB must leave the DC before it is deleted, as GDI does not delete a bitmap that is still
  // selected. This also holds after a Create that failed halfway, since both handles are tested.
  ~CWorkBitmap() {
    if (m_hOld) ::SelectObject(m_dc.m_hDC, m_hOld);
    if (m_hDib) ::DeleteObject(m_hDib);
  }

  // Call once per object, and use the pixels only if it answers true. The rows and columns are set
  // last, so Count() is 0 after a failure.
  bool Create(CDC& target, int cx, int cy) {
    if (!m_dc.CreateCompatibleDC(&target)) return false;
    if (!m_compat.CreateCompatibleBitmap(&target, cx, cy)) return false;
    // The DC's first bitmap is remembered here; the DIB selected next pushes out m_compat, whose
    // handle needs no keeping because the member owns it.
    m_hOld = ::SelectObject(m_dc.m_hDC, m_compat.m_hObject);
    m_hDib = CKitDrawManager::CreateDIB32(CSize(cx, cy), &m_bits);
    if (!m_hDib || !m_bits) return false;
    ::SelectObject(m_dc.m_hDC, m_hDib);
    m_cx = cx;
    m_cy = cy;
    return true;
  }
  // Image row r counted from the top (the DIB is bottom-up).
  DWORD* Row(int r) { return reinterpret_cast<DWORD*>(m_bits) + (size_t)(m_cy - 1 - r) * (size_t)m_cx; }
  DWORD* Bits() { return reinterpret_cast<DWORD*>(m_bits); }
  size_t Count() const { return (size_t)m_cx * (size_t)m_cy; }

  CDC m_dc;
  COLORREF* m_bits = nullptr;
  int m_cx = 0;
  int m_cy = 0;

 private:
  CBitmap m_compat;
  HBITMAP m_hDib = nullptr;
  HGDIOBJ m_hOld = nullptr;
};

// Band i of 64 between two colours.
COLORREF BandColor(COLORREF s, COLORREF f, int i) {
  // Band 0 is exactly the start colour, while band 63 stops one step short of the finish: from 0
  // to 255 it gives 255 * 63 / 64 = 251.
  int r = ((int)GetRValue(s) * (64 - i) + (int)GetRValue(f) * i) >> 6;
  int g = ((int)GetGValue(s) * (64 - i) + (int)GetGValue(f) * i) >> 6;
  int b = ((int)GetBValue(s) * (64 - i) + (int)GetBValue(f) * i) >> 6;
  return RGB(r, g, b);
}

void FillSolid(CDC& dc, const CRect& rect, COLORREF color) {
  CBrush brush(color);
  dc.FillRect(rect, &brush);
}

}  // namespace

CKitDrawManager::CKitDrawManager(CDC& dc) : m_dc(dc) {}
CKitDrawManager::~CKitDrawManager() = default;

// ---- Colour functions -------------------------------------------------------------------------

COLORREF CKitDrawManager::ColorPercent(COLORREF color, int nPercent) {
  // Percentages above 100 lighten and stop at 255: 200 at 150 percent would be 300.
  int r = Clamp255((int)GetRValue(color) * nPercent / 100);
  int g = Clamp255((int)GetGValue(color) * nPercent / 100);
  int b = Clamp255((int)GetBValue(color) * nPercent / 100);
  return RGB(r, g, b);
}

// Scales a channel and rounds it. A zero channel cannot grow by multiplication, so above ratio 1
// it takes the excess as a share of 255: at 1.2, 0 becomes 51 while 100 becomes 120. This is what
// lets black be lightened.
BYTE CKitDrawManager::ChannelByRatio(int nValue, double dblRatio) {
  double v = (nValue == 0 && dblRatio > 1.0) ? (dblRatio - 1.0) * 255.0 + 0.5 : nValue * dblRatio + 0.5;
  if (!(v > 0.0)) return 0;  // negative ratios (and NaN) give 0 rather than a wrapped byte
  if (v >= 255.0) return 255;
  return (BYTE)(int)v;
}

COLORREF CKitDrawManager::ColorByRatio(COLORREF color, double dblRed, double dblGreen, double dblBlue) {
  return RGB(ChannelByRatio(GetRValue(color), dblRed), ChannelByRatio(GetGValue(color), dblGreen),
             ChannelByRatio(GetBValue(color), dblBlue));
}

// nPercent is the weight of clr1: 100 gives clr1 and 0 gives clr2. At 30 percent, channels 200 and
// 100 mix to (6000 + 7000) / 100 = 130.
COLORREF CKitDrawManager::BlendColors(COLORREF clr1, COLORREF clr2, int nPercent) {
  // Within 0..100 percent the channels stay within 0..255; outside it they are clamped rather
  // than wrapped into an unrelated colour.
  auto mix = [nPercent](int a, int b) { return Clamp255((a * nPercent + b * (100 - nPercent)) / 100); };
  return RGB(mix(GetRValue(clr1), GetRValue(clr2)), mix(GetGValue(clr1), GetGValue(clr2)),
             mix(GetBValue(clr1), GetBValue(clr2)));
}

// Rows are counted from 1 at the top to nHeight at the bottom, matching the bottom-up storage: y
// equal to nHeight is the first row in memory. Positions outside are ignored, so callers may plot
// past the edges. The alpha byte is written as 0.
void CKitDrawManager::SetDIBPixel(COLORREF* pBits, int nWidth, int nHeight, int x, int y, COLORREF color) {
  if (!pBits || x < 0 || x >= nWidth || y < 1 || y > nHeight) return;
  pBits[(size_t)(nHeight - y) * (size_t)nWidth + (size_t)x] = DrawToPixel(color);
}

// Darkens or lightens one pixel of DrawShadow's work bitmap, which is nDepth larger than rect both
// ways; rows count from 1 as in SetDIBPixel. When mirrored, x is measured from the right edge, so
// one set of loops serves shadows on either side.
void CKitDrawManager::ShadePixel(COLORREF* pBits, const CRect& rect, int x, int y, int nPercent, int nDepth,
                                 COLORREF clrBase, BOOL bMirrored) {
  const int w = rect.Width() + nDepth;
  const int h = rect.Height() + nDepth;
  const int col = bMirrored ? w - x : x;
  // Small rectangles make the fade loops reach past the bitmap; such positions are skipped.
  if (!pBits || col < 0 || col >= w || y < 1 || y > h) return;
  DWORD& px = reinterpret_cast<DWORD*>(pBits)[(size_t)(h - y) * (size_t)w + (size_t)col];
  COLORREF c = ColorPercent(FromPixel(px), nPercent);
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  // The base colour tints the result by a quarter: a channel of 200 at 50 percent is 100, and with
  // a base of 40 it becomes (300 + 40) / 4 = 85.
  if (clrBase != kNoColor) {
    r = std::min(255, (3 * r + GetRValue(clrBase)) / 4);
    g = std::min(255, (3 * g + GetGValue(clrBase)) / 4);
    b = std::min(255, (3 * b + GetBValue(clrBase)) / 4);
  }
  // The pixel's own alpha byte is kept; only the colour changes.
  px = (px & 0xFF000000u) | MakePixel(r, g, b, 0);
}

// The caller owns the bitmap and must delete it; the pixel pointer lives only as long as the
// bitmap. A positive height stores rows bottom-up, the layout Row() and SetDIBPixel count on, and
// a negative one top-down. An empty size gives null, with *ppBits already cleared.
HBITMAP CKitDrawManager::CreateDIB32(CSize size, COLORREF** ppBits) {
  if (ppBits) *ppBits = nullptr;
  if (size.cx < 1 || size.cy == 0) return nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = size.cx;
  bi.bmiHeader.biHeight = size.cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  bi.bmiHeader.biSizeImage = (DWORD)size.cx * (DWORD)std::abs(size.cy);
  void* bits = nullptr;
  HBITMAP hbm = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (hbm && ppBits) *ppBits = static_cast<COLORREF*>(bits);
  return hbm;
}

// One channel's curve over the hue, given as a fraction of a turn: rising from m1 to m2 in the
// first sixth, m2 up to a half, falling back by two thirds, then m1. The callers shift the hue by
// at most a third, so a single wrap is enough for hues in 0..1.
double CKitDrawManager::HueToComponent(double m1, double m2, double h) {
  if (h < 0)
    h += 1.0;
  else if (h > 1)
    h -= 1.0;
  if (6.0 * h < 1) return m1 + (m2 - m1) * h * 6.0;
  if (2.0 * h < 1) return m2;
  if (3.0 * h < 2.0) return m1 + (m2 - m1) * ((2.0 / 3.0) - h) * 6.0;
  return m1;
}

// Takes hue, luminance, saturation in that order, whereas RGBtoHSL hands out saturation before
// luminance. All three are expected in 0..1, as nothing is clamped here. H 0, L 0.5, S 1 gives m2
// = 1 and m1 = 0, so red is 255 and green 0.
COLORREF CKitDrawManager::HLStoRGB(double H, double L, double S) {
  if (S == 0.0) {
    BYTE v = (BYTE)(int)(L * 255.0);
    return RGB(v, v, v);
  }
  double m2 = L <= 0.5 ? L * (1.0 + S) : L + S - L * S;
  double m1 = 2.0 * L - m2;
  BYTE r = (BYTE)(int)(HueToComponent(m1, m2, H + 1.0 / 3.0) * 255.0);
  BYTE g = (BYTE)(int)(HueToComponent(m1, m2, H) * 255.0);
  BYTE b = (BYTE)(int)(HueToComponent(m1, m2, H - 1.0 / 3.0) * 255.0);
  return RGB(r, g, b);
}

// Gives all three values in 0..1; an output pointer may be null. Grey has neither hue nor
// saturation and yields 0 for both.
void CKitDrawManager::RGBtoHSL(COLORREF color, double* H, double* S, double* L) {
  double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
  double mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  double l = (mx + mn) / 2.0, s = 0.0, h = 0.0;
  if (mx != mn) {
    double d = mx - mn;
    s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    if (r == mx)
      h = (g - b) / d;
    else if (g == mx)
      h = 2.0 + (b - r) / d;
    else
      h = 4.0 + (r - g) / d;
    // The hue so far is in sixths of a turn, centred on red, green or blue: pure blue gives 4 / 6.
    // Only reds leaning to blue come out negative and need the added turn.
    h /= 6.0;
    if (h < 0.0) h += 1.0;
  }
  if (H) *H = h;
  if (S) *S = s;
  if (L) *L = l;
}

// The same curve as HueToComponent with its corners at 60, 180 and 240 degrees. It wraps once,
// which covers the shifts of 120 that HLStoRGBDegrees makes from a hue in 0..360.
BYTE CKitDrawManager::HueToComponentDegrees(float m1, float m2, float h) {
  if (h > 360.0f)
    h -= 360.0f;
  else if (h < 0.0f)
    h += 360.0f;
  float v;
  if (h < 60.0f)
    v = m1 + (m2 - m1) * h / 60.0f;
  else if (h < 180.0f)
    v = m2;
  else if (h < 240.0f)
    v = m1 + (m2 - m1) * (240.0f - h) / 60.0f;
  else
    v = m1;
  return (BYTE)(int)(v * 255.0f);
}

// HLStoRGB with the hue in degrees; luminance and saturation stay in 0..1. It calculates in float,
// so its results need not match the other function to the last unit.
COLORREF CKitDrawManager::HLStoRGBDegrees(double H, double L, double S) {
  if (S == 0.0) {
    BYTE v = (BYTE)(int)(L * 255.0);
    return RGB(v, v, v);
  }
  float l = (float)L, s = (float)S, hue = (float)H;
  float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  float m1 = 2.0f * l - m2;
  return RGB(HueToComponentDegrees(m1, m2, hue + 120.0f), HueToComponentDegrees(m1, m2, hue),
             HueToComponentDegrees(m1, m2, hue - 120.0f));
}

// Hue in degrees, saturation and value in 0..1; an output pointer may be null. Black reports hue
// -1 and other greys 60, both with saturation 0, for which HSVtoRGB ignores the hue.
void CKitDrawManager::RGBtoHSV(COLORREF color, double* H, double* S, double* V) {
  double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
  double mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  double h, s;
  if (mx == 0.0) {
    s = 0.0;
    h = -1.0;
  } else {
    double d = mx - mn;
    s = d / mx;
    if (d == 0.0)
      h = 1.0;
    else if (r == mx)
      h = (g - b) / d;
    else if (g == mx)
      h = 2.0 + (b - r) / d;
    else
      h = 4.0 + (r - g) / d;
    h *= 60.0;
    if (h < 0.0) h += 360.0;
  }
  if (H) *H = h;
  if (S) *S = s;
  if (V) *V = mx;
}

// Inverse of RGBtoHSV. Within a sextant one channel stays at V, one at the floor p, and the third
// moves along q (falling) or t (rising). H 90 with S and V at 1 is the middle of sextant 1: q =
// 0.5, which gives RGB(128, 255, 0).
COLORREF CKitDrawManager::HSVtoRGB(double H, double S, double V) {
  double r, g, b;
  if (S == 0.0) {
    r = g = b = V;
  } else {
    double h = H / 60.0;
    double fi = std::floor(h);
    double f = h - fi;
    double p = V * (1.0 - S), q = V * (1.0 - S * f), t = V * (1.0 - S * (1.0 - f));
    // The sextant wraps around, so a hue of 360 (or more) is red again, not magenta.
    int i = (int)std::fmod(fi, 6.0);
    // fmod keeps the sign, so hue -30 yields sextant -1, moved here to 5. Its fraction is 0.5
    // through floor, so it gives the same colour as 330.
    if (i < 0) i += 6;
    switch (i) {
      case 0:
        r = V;
        g = t;
        b = p;
        break;
      case 1:
        r = q;
        g = V;
        b = p;
        break;
      case 2:
        r = p;
        g = V;
        b = t;
        break;
      case 3:
        r = p;
        g = q;
        b = V;
        break;
      case 4:
        r = t;
        g = p;
        b = V;
        break;
      default:
        r = V;
        g = p;
        b = q;
        break;
    }
  }
  auto ch = [](double x) { return Clamp255((int)(x * 255.0 + 0.5)); };
  return RGB(ch(r), ch(g), ch(b));
}

// Takes the hue from the weighted mix of both colours, the saturation as the weighted mean of
// theirs, and the brightness from color2 alone, so exchanging the colours together with their
// weights changes the result.
COLORREF CKitDrawManager::SmartMixColors(COLORREF color1, COLORREF color2, double dblLumRatio, int k1, int k2) {
  const int k = k1 + k2;
  if (k == 0) return RGB(0, 0, 0);
  auto mix = [k1, k2, k](int a, int b) { return Clamp255((a * k1 + b * k2) / k); };
  COLORREF mixed = RGB(mix(GetRValue(color1), GetRValue(color2)), mix(GetGValue(color1), GetGValue(color2)),
                       mix(GetBValue(color1), GetBValue(color2)));
  double h1, s1, v1, h2, s2, v2;
  RGBtoHSV(mixed, &h1, &s1, &v1);
  RGBtoHSV(color2, &h2, &s2, &v2);
  COLORREF result = HSVtoRGB(h1, (k1 * s1 + k2 * s2) / k, v2);
  // The luminance is scaled in HSL and capped at 1.0, since HLStoRGB does not clamp; a ratio of
  // 1.0 skips the round trip and its truncation.
  if (dblLumRatio != 1.0) {
    double h, s, l;
    RGBtoHSL(result, &h, &s, &l);
    result = HLStoRGB(h, std::min(1.0, l * dblLumRatio), s);
  }
  return result;
}

// ---- Pixel operations -------------------------------------------------------------------------

BOOL CKitDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent, int nTolerance,
                                    COLORREF clrBlend) {
  // nPercentage chooses the effect: 100 leaves the rectangle alone and -1 moves it a third of the
  // way to the button highlight colour. Another value scales the channels when clrBlend is absent,
  // or moves them that far towards clrBlend.
  if (nPercentage == 100) return TRUE;
  if (rect.Height() <= 0 || rect.Width() <= 0) return TRUE;
  if (g_KitGlobalData.bitsPerPixel <= 8) {
    FillDitheredRect(m_dc, rect);
    return TRUE;
  }
  // More than the full way to the blend colour is refused rather than overshot.
  if (clrBlend != kNoColor && nPercentage > 100) return FALSE;

  const int cx = rect.Width(), cy = rect.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  // The effect works on what is already on the target, so those pixels are fetched first.
  wb.m_dc.BitBlt(0, 0, cx, cy, &m_dc, rect.left, rect.top, SRCCOPY);

  const bool hasTransparent = clrTransparent != kNoColor;
  const DWORD transparent = hasTransparent ? DrawToPixel(clrTransparent) : 0x00FFFFFFu;  // -1 stands for white
  const COLORREF hl = g_KitGlobalData.colorBtnHighlight;
  const DWORD blend = DrawToPixel(clrBlend);

  DWORD* px = wb.Bits();
  for (size_t n = 0; n < wb.Count(); ++n) {
    DWORD p = px[n];
    // Below tolerance 1 the whole pixel is compared, alpha byte included, and only when a
    // transparent colour was given. From 1 up the channels are compared with a strict limit, and
    // without a transparent colour near-white pixels are skipped: at tolerance 10, a grey of 246
    // is left and 245 is changed.
    if (nTolerance < 1) {
      if (hasTransparent && p == transparent) continue;
    } else if (std::abs(PixR(p) - PixR(transparent)) < nTolerance &&
               std::abs(PixG(p) - PixG(transparent)) < nTolerance &&
               std::abs(PixB(p) - PixB(transparent)) < nTolerance) {
      continue;
    }
    int r = PixR(p), g = PixG(p), b = PixB(p);
    if (nPercentage == -1) {
      // Two parts pixel to one part highlight: 100 with a highlight of 255 gives 455 / 3 = 151.
      r = std::min(255, (2 * r + GetRValue(hl)) / 3);
      g = std::min(255, (2 * g + GetGValue(hl)) / 3);
      b = std::min(255, (2 * b + GetBValue(hl)) / 3);
    } else if (clrBlend == kNoColor) {
      double ratio = nPercentage / 100.0;
      r = ChannelByRatio(r, ratio);
      g = ChannelByRatio(g, ratio);
      b = ChannelByRatio(b, ratio);
    } else {
      // At 30 percent, 200 moves towards 100 by 30 and becomes 170.
      r = Clamp255(r + MulDiv(PixR(blend) - r, nPercentage, 100));
      g = Clamp255(g + MulDiv(PixG(blend) - g, nPercentage, 100));
      b = Clamp255(b + MulDiv(PixB(blend) - b, nPercentage, 100));
    }
    px[n] = MakePixel(r, g, b);
  }

  m_dc.BitBlt(rect.left, rect.top, cx, cy, &wb.m_dc, 0, 0, SRCCOPY);
  return TRUE;
}

BOOL CKitDrawManager::GrayRect(CRect rect, int nPercentage, COLORREF clrTransparent, COLORREF clrDisabled) {
  if (rect.Height() <= 0 || rect.Width() <= 0) return TRUE;
  if (g_KitGlobalData.bitsPerPixel <= 8) {
    FillDitheredRect(m_dc, rect);
    return TRUE;
  }
  const int cx = rect.Width(), cy = rect.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  wb.m_dc.BitBlt(0, 0, cx, cy, &m_dc, rect.left, rect.top, SRCCOPY);

  const bool hasTransparent = clrTransparent != kNoColor;
  const DWORD transparent = DrawToPixel(clrTransparent);
  // Used only when nPercentage is -1; without a colour of its own, the button highlight stands in.
  const COLORREF disabled = clrDisabled == kNoColor ? g_KitGlobalData.colorBtnHighlight : clrDisabled;

  DWORD* px = wb.Bits();
  for (size_t n = 0; n < wb.Count(); ++n) {
    DWORD p = px[n];
    // An exact match on the whole pixel, so a pixel of the key colour with a non-zero alpha byte
    // is still greyed.
    if (hasTransparent && p == transparent) continue;
    double h, s, l;
    RGBtoHSL(FromPixel(p), &h, &s, &l);
    // Lightness is the mean of the strongest and weakest channel, not a weighted brightness: pure
    // red gives 127, as do pure green and pure blue.
    int gray = (int)(l * 255.0);
    if (nPercentage != -1) {
      COLORREF c = ColorByRatio(RGB(gray, gray, gray), nPercentage / 100.0);
      px[n] = MakePixel(GetRValue(c), GetGValue(c), GetBValue(c));
    } else {
      // Half the way to the disabled colour: grey 127 with 255 gives 127 + 64 = 191.
      px[n] = MakePixel(std::min(255, gray + (GetRValue(disabled) - gray) / 2),
                        std::min(255, gray + (GetGValue(disabled) - gray) / 2),
                        std::min(255, gray + (GetBValue(disabled) - gray) / 2));
    }
  }

  m_dc.BitBlt(rect.left, rect.top, cx, cy, &wb.m_dc, 0, 0, SRCCOPY);
  return TRUE;
}

BOOL CKitDrawManager::FlipRect(CRect rect, BOOL bHorz) {
  if (rect.IsRectEmpty()) return TRUE;
  CRect clip;
  m_dc.GetClipBox(clip);
  CRect all;
  // The union equals the clip box only when the rectangle lies wholly inside it. A partly clipped
  // rectangle is refused, since the hidden part could not be carried over to the other side.
  all.UnionRect(rect, clip);
  if (!(all == clip)) return FALSE;

  const int cx = rect.Width(), cy = rect.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  wb.m_dc.BitBlt(0, 0, cx, cy, &m_dc, rect.left, rect.top, SRCCOPY);

  if (bHorz) {
    for (int r = 0; r < cy; ++r) {
      DWORD* row = wb.Row(r);
      // Stopping at half the width leaves the middle column of an odd width in place; going
      // further would swap the pixels back.
      for (int i = 0; i < cx / 2; ++i) std::swap(row[i], row[cx - 1 - i]);
    }
  } else {
    for (int r = 0; r < cy / 2; ++r) std::swap_ranges(wb.Row(r), wb.Row(r) + cx, wb.Row(cy - 1 - r));
  }

  m_dc.BitBlt(rect.left, rect.top, cx, cy, &wb.m_dc, 0, 0, SRCCOPY);
  return TRUE;
}

BOOL CKitDrawManager::FillGradientBands(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz, int nStartFlat,
                                        int nEndFlat) {
  // Paints up to 64 solid bands. bHorz means horizontal stripes, with the start colour at the
  // bottom and the finish at the top; otherwise the colours run from left to right.
  if (clrStart == clrFinish) {
    FillSolid(m_dc, rect, clrStart);
    return TRUE;
  }
  // The flat parts belong to places: nStartFlat is the top or left share and nEndFlat the bottom
  // or right one. In the horizontal case the top therefore takes the finish colour.
  if (nStartFlat > 0) {
    if (bHorz) {
      CRect part = rect;
      part.bottom = part.top + rect.Height() * nStartFlat / 100;
      FillSolid(m_dc, part, clrFinish);
      rect.top = part.bottom;
    } else {
      CRect part = rect;
      part.right = part.left + rect.Width() * nStartFlat / 100;
      FillSolid(m_dc, part, clrStart);
      rect.left = part.right;
    }
  }
  // This share is taken of what the first flat part left: for a height of 100 with 20 and 50, the
  // flats are 20 and 40 and the bands get 40.
  if (nEndFlat > 0) {
    if (bHorz) {
      CRect part = rect;
      part.top = part.bottom - rect.Height() * nEndFlat / 100;
      FillSolid(m_dc, part, clrStart);
      rect.bottom = part.top;
    } else {
      CRect part = rect;
      part.left = part.right - rect.Width() * nEndFlat / 100;
      FillSolid(m_dc, part, clrFinish);
      rect.right = part.left;
    }
  }
  if (nStartFlat + nEndFlat > 100) return TRUE;

  const int w = rect.Width(), h = rect.Height();
  // Each edge is worked out from the full size, so neighbours share it and no gap or rounding
  // error builds up: at height 100 the first band is 1 pixel and the second 2. Sizes below 64 make
  // some bands empty, and these are skipped.
  for (int i = 0; i < 64; ++i) {
    CRect band;
    if (bHorz)
      band.SetRect(rect.left, rect.bottom - ((h * (i + 1)) >> 6), rect.right, rect.bottom - ((h * i) >> 6));
    else
      band.SetRect(rect.left + ((w * i) >> 6), rect.top, rect.left + ((w * (i + 1)) >> 6), rect.bottom);
    if (band.Width() == 0 || band.Height() == 0) continue;
    FillSolid(m_dc, band, BandColor(clrStart, clrFinish, i));
  }
  return TRUE;
}

BOOL CKitDrawManager::FillGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz, int nStartFlat,
                                   int nEndFlat) {
  if (!g_bKitAlphaDrawing) return FillGradientBands(rect, clrStart, clrFinish, bHorz, nStartFlat, nEndFlat);

  rect.NormalizeRect();
  if (rect.IsRectEmpty()) return TRUE;
  const int cx = rect.Width(), cy = rect.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  {
    // A second manager paints in the bitmap's own coordinates. It must call FillGradientBands: the
    // alpha flag is still set, so FillGradient would call itself without end.
    CKitDrawManager dm(wb.m_dc);
    dm.FillGradientBands(CRect(0, 0, cx, cy), clrStart, clrFinish, bHorz, nStartFlat, nEndFlat);
  }
  DWORD* px = wb.Bits();
  // Solid GDI fills do not supply an opaque alpha, so it is set here for all pixels.
  for (size_t n = 0; n < wb.Count(); ++n) px[n] |= 0xFF000000u;
  m_dc.BitBlt(rect.left, rect.top, cx, cy, &wb.m_dc, 0, 0, SRCCOPY);
  return TRUE;
}

BOOL CKitDrawManager::FillAngledGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, int nAngle) {
  if (clrStart == clrFinish) {
    FillSolid(m_dc, rect, clrStart);
    return TRUE;
  }
  // Right angles become straight gradients: 0 runs left to right, 90 bottom to top, and 180 and
  // 270 are the same with the colours exchanged. Angles are not reduced to one turn, so 450 takes
  // the slanted path below.
  switch (nAngle) {
    case 0:
    case 360:
      return FillGradient(rect, clrStart, clrFinish, FALSE);
    case 90:
      return FillGradient(rect, clrStart, clrFinish, TRUE);
    case 180:
      return FillGradient(rect, clrFinish, clrStart, FALSE);
    case 270:
      return FillGradient(rect, clrFinish, clrStart, TRUE);
    default:
      break;
  }
  const int cx = rect.Width(), cy = rect.Height();
  if (cx <= 0 || cy <= 0) return TRUE;

  CDC dcMem;
  if (!dcMem.CreateCompatibleDC(&m_dc)) return FALSE;
  CBitmap bmp;
  if (!bmp.CreateCompatibleBitmap(&m_dc, cx, cy)) return FALSE;
  CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
  // Without a pen the polygons get no outline, which would otherwise show as a line between bands.
  CGdiObject* pOldPen = dcMem.SelectStockObject(NULL_PEN);

  // The bands are parallelograms leaning by l pixels over the height.
  const int l = (int)(std::cos((nAngle + 180) * kLookPi / 180.0) * cy);
  // The bands must cover the width plus the lean so that both far corners are painted. At 45
  // degrees and a height of 100, l is -70; for a width of 200 the sweep is 270, from 0 to 270
  // along the top and from -70 to 200 along the bottom.
  const int sweep = std::abs(l) + cx;
  const int x0 = l > 0 ? -l : 0;
  for (int i = 0; i < 64; ++i) {
    const int a = x0 + ((i * sweep) >> 6);
    const int b = x0 + (((i + 1) * sweep) >> 6);
    if (a == b) continue;
    CBrush brush(BandColor(clrStart, clrFinish, i));
    CBrush* pOldBrush = dcMem.SelectObject(&brush);
    POINT pts[4] = {{a, 0}, {b, 0}, {b + l, cy}, {a + l, cy}};
    dcMem.Polygon(pts, 4);
    // The brush is destroyed at the end of each round, so it has to leave the DC first.
    dcMem.SelectObject(pOldBrush);
  }

  m_dc.BitBlt(rect.left, rect.top, cx, cy, &dcMem, 0, 0, SRCCOPY);
  if (pOldPen) dcMem.SelectObject(pOldPen);
  dcMem.SelectObject(pOldBmp);
  return TRUE;
}

BOOL CKitDrawManager::DrawShadow(CRect rect, int nDepth, int nLightestPercent, int nDarkestPercent,
                                 CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, COLORREF clrBase, BOOL bRightHand) {
  if (nDepth <= 0 || rect.IsRectEmpty()) return TRUE;
  const int cx = rect.Width(), cy = rect.Height();
  const int w = cx + nDepth, h = cy + nDepth;
  // The work area covers the rectangle and the strip below and beside it. For a rectangle from 10
  // to 110 with depth 5, a right-hand shadow has x0 = 10 and xSide = 110; a left-hand one has both
  // at 5.
  const int x0 = bRightHand ? rect.left : rect.left - nDepth;
  const int xSide = bRightHand ? rect.right : rect.left - nDepth;

  // Replay of the strips saved by an earlier call.
  if (pBmpSaveBottom && pBmpSaveRight && pBmpSaveBottom->GetSafeHandle() && pBmpSaveRight->GetSafeHandle()) {
    // The saved strips hold the background as well as the shadow, and their size is not compared
    // with the rectangle. The caller must drop them when the size, the depth or what lies behind
    // changes.
    m_dc.DrawState(CPoint(xSide, rect.top), CSize(nDepth, h), pBmpSaveRight, DSS_NORMAL);
    m_dc.DrawState(CPoint(x0, rect.bottom), CSize(w, nDepth), pBmpSaveBottom, DSS_NORMAL);
    return TRUE;
  }

  CWorkBitmap wb;
  if (!wb.Create(m_dc, w, h)) return FALSE;
  wb.m_dc.BitBlt(0, 0, w, h, &m_dc, x0, rect.top, SRCCOPY);

  const bool mirrored = !bRightHand;
  // Lower percentages are darker. With lightest 90, darkest 60 and depth 5 the step is -6: the
  // edge goes from 60 beside the rectangle to 84 outermost, and the ends of the strips go from 90
  // inwards to 66.
  const int step = (nDarkestPercent - nLightestPercent) / nDepth;
  COLORREF* bits = wb.m_bits;
  for (int k = 0; k < nDepth; ++k) {
    const int edge = nDarkestPercent - k * step;
    const int corner = nDarkestPercent - (nDepth - k) * step;
    // The first and last loops fade the two ends of the shadow, the middle two draw its long
    // sides. Their ranges meet along diagonals: ShadePixel works on the pixel's present colour, so
    // a pixel visited twice would be shaded twice.
    for (int y = cy; y < cy + nDepth - k; ++y) ShadePixel(bits, rect, nDepth + k, y, corner, nDepth, clrBase, mirrored);
    for (int x = 2 * nDepth - k; x < cx + k; ++x) ShadePixel(bits, rect, x, cy + k, edge, nDepth, clrBase, mirrored);
    for (int y = 2 * nDepth - k; y <= cy + k; ++y) ShadePixel(bits, rect, cx + k, y, edge, nDepth, clrBase, mirrored);
    for (int x = cx; x < cx + nDepth - k; ++x) ShadePixel(bits, rect, x, nDepth + k, corner, nDepth, clrBase, mirrored);
  }

  m_dc.BitBlt(x0, rect.top, w, h, &wb.m_dc, 0, 0, SRCCOPY);

  // Keep what was drawn so the caller can replay it after a move.
  auto save = [this](CBitmap* pBmp, int bw, int bh, int x, int y, int cw, int ch) {
    // Frees the strip of an earlier call. If the new bitmap cannot be made, the object stays empty
    // and the next call draws the shadow afresh instead of replaying it.
    pBmp->DeleteObject();
    if (!pBmp->CreateCompatibleBitmap(&m_dc, bw, bh)) return;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&m_dc)) return;
    CBitmap* pOld = dcMem.SelectObject(pBmp);
    dcMem.BitBlt(0, 0, cw, ch, &m_dc, x, y, SRCCOPY);
    dcMem.SelectObject(pOld);
  };
  // Runs after the result is on the target, because the strips are read back from there.
  if (pBmpSaveRight) save(pBmpSaveRight, nDepth + 1, h, xSide, rect.top, nDepth, h);
  if (pBmpSaveBottom) save(pBmpSaveBottom, w, nDepth + 1, x0, rect.bottom, w, nDepth);
  return TRUE;
}

BOOL CKitDrawManager::DrawShadedRing(CRect rect, COLORREF clrStart, COLORREF clrFinish, COLORREF clrBorder,
                                     int nStartAngle, int nRingWidth, COLORREF clrFace) {
  if (rect.Width() < 5 || rect.Height() < 5) return FALSE;
  const int cx = rect.Width(), cy = rect.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  wb.m_dc.BitBlt(0, 0, cx, cy, &m_dc, rect.left, rect.top, SRCCOPY);

  CRect r(0, 0, cx, cy);
  const int xc = (r.left + r.right) / 2;
  const int yc = (r.top + r.bottom) / 2;

  // Screen y grows downward, so angles advance clockwise, starting from the right-hand side.
  const double theta0 = nStartAngle * kLookPi / 180.0;
  const double delta = 0.017453292222222222;  // one degree
  const double middle = theta0 + kLookPi;
  auto channel = [](int s, int f, int index) {
    // index runs from 0 at the start angle to 180 opposite it: from 0 to 100, index 90 gives 50.
    // The clamp keeps the rounding terms within a byte.
    double v = s + index * (f + 0.5 - s) / 180.0 + 0.5;
    return (int)std::clamp(v, 0.0, 255.0);
  };

  for (int ring = 0; ring < nRingWidth; ++ring) {
    if (ring > 0) r.DeflateRect(1, 1);
    if (r.Width() <= 0 || r.Height() <= 0) break;
    const int radius = std::min(r.Width(), r.Height()) / 2;
    // The excess of width over height. The ring is a circle on the shorter side, its halves pushed
    // apart by this much: 40 x 20 gives radius 10 and two halves each moved 10 outwards.
    const int e = r.Width() - r.Height();

    // The face is filled once, before any ring pixel is set, so that the rings lie on top of it. A
    // capsule is made of two circles and a rectangle between their centres.
    if (ring == 0 && clrFace != kNoColor) {
      CBrush brush(clrFace);
      CBrush* pOldBrush = wb.m_dc.SelectObject(&brush);
      CGdiObject* pOldPen = wb.m_dc.SelectStockObject(NULL_PEN);
      const int width = r.Width(), height = r.Height();
      if (e == 0) {
        wb.m_dc.Ellipse(r);
      } else if (e < 0) {
        wb.m_dc.Ellipse(r.left, r.top, r.right, r.top + width);
        wb.m_dc.Ellipse(r.left, r.bottom - width, r.right, r.bottom);
        wb.m_dc.Rectangle(r.left, r.top + width / 2, r.right, r.bottom - width / 2);
      } else {
        wb.m_dc.Ellipse(r.left, r.top, r.left + height, r.bottom);
        wb.m_dc.Ellipse(r.right - height, r.top, r.right, r.bottom);
        wb.m_dc.Rectangle(r.left + height / 2, r.top, r.right - height / 2, r.bottom);
      }
      if (pOldPen) wb.m_dc.SelectObject(pOldPen);
      wb.m_dc.SelectObject(pOldBrush);
    }

    // Keeps the first point from being joined to 0, 0 by a straight edge.
    bool havePrev = false;
    int xPrev = 0, yPrev = 0;
    for (int k = 0; k <= 360; ++k) {
      const double theta = theta0 + k * delta;
      // Past the half turn the index counts back, so the colours return the way they came and meet
      // without a jump at the start angle.
      const int index = theta <= middle ? k : 360 - k;
      COLORREF color;
      if (ring == 0 && clrBorder != kNoColor) {
        color = clrBorder;
      } else {
        color = RGB(channel(GetRValue(clrStart), GetRValue(clrFinish), index),
                    channel(GetGValue(clrStart), GetGValue(clrFinish), index),
                    channel(GetBValue(clrStart), GetBValue(clrFinish), index));
      }
      int x = xc + (int)(std::cos(theta) * radius);
      int y = yc + (int)(std::sin(theta) * radius);
      if (e > 0) {
        x += (x <= xc) ? -(e / 2) : e / 2;
        // Crossing the vertical centre line: the straight top or bottom edge of the capsule.
        if (havePrev && ((xPrev <= xc) != (x <= xc)))
          for (int xx = std::min(xPrev, x); xx < std::max(xPrev, x); ++xx) SetDIBPixel(wb.m_bits, cx, cy, xx, y, color);
      } else if (e < 0) {
        const int half = (-e) / 2;
        y += (y <= yc) ? -half : half;
        if (havePrev && ((yPrev <= yc) != (y <= yc)))
          for (int yy = std::min(yPrev, y); yy < std::max(yPrev, y); ++yy) SetDIBPixel(wb.m_bits, cx, cy, x, yy, color);
      }
      SetDIBPixel(wb.m_bits, cx, cy, x, y, color);
      xPrev = x;
      yPrev = y;
      havePrev = true;
    }
  }

  m_dc.BitBlt(rect.left, rect.top, cx, cy, &wb.m_dc, 0, 0, SRCCOPY);
  return TRUE;
}

BOOL CKitDrawManager::BlitWithAlpha(CDC& dcDest, const CRect& rectDest, CDC& dcSrc, const CRect& rectSrc) {
  // The exact opposite of NeedsBackgroundCopy; the two tests must change together. If a shape
  // skipped reading the background and this then copied plainly, its untouched pixels would
  // overwrite the target.
  if (g_pfnKitAlphaBlend && !g_KitGlobalData.isWin9x) {
    BLENDFUNCTION bf;
    bf.BlendOp = AC_SRC_OVER;
    bf.BlendFlags = 0;
    bf.SourceConstantAlpha = 255;
    // Per-pixel alpha is in force, so the source colours must already be multiplied by their
    // alpha.
    bf.AlphaFormat = AC_SRC_ALPHA;
    return g_pfnKitAlphaBlend(dcDest.m_hDC, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(),
                              dcSrc.m_hDC, rectSrc.left, rectSrc.top, rectSrc.Width(), rectSrc.Height(), bf);
  }
  if (rectDest.Width() == rectSrc.Width() && rectDest.Height() == rectSrc.Height())
    return dcDest.BitBlt(rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), &dcSrc, rectSrc.left,
                         rectSrc.top, SRCCOPY);
  return dcDest.StretchBlt(rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), &dcSrc, rectSrc.left,
                           rectSrc.top, rectSrc.Width(), rectSrc.Height(), SRCCOPY);
}

BOOL CKitDrawManager::DrawLine(int x1, int y1, int x2, int y2, COLORREF clrLine) {
  if (clrLine == kNoColor) return FALSE;
  // A line whose ends coincide draws nothing, yet counts as success.
  if (x1 == x2 && y1 == y2) return TRUE;

  // Both end points belong to the line, hence the added 1; it also keeps a level or upright line
  // from having an empty bitmap.
  const CRect bounds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
  const int cx = bounds.Width(), cy = bounds.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  if (NeedsBackgroundCopy()) wb.m_dc.BitBlt(0, 0, cx, cy, &m_dc, bounds.left, bounds.top, SRCCOPY);

  const DWORD pixel = DrawToPixel(clrLine) | 0xFF000000u;
  auto plot = [&](int x, int y) { wb.Row(y - bounds.top)[x - bounds.left] = pixel; };

  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  int x = x1, y = y1;
  // Integer line stepping: err tells when the short axis is due a step. From 0,0 to 4,2 it plots
  // 0,0, 1,1, 2,1 and 3,2.
  int err = 2 * minor - major;
  for (int i = 0; i < major; ++i) {
    plot(x, y);
    while (err >= 0) {
      if (xMajor)
        y += sy;
      else
        x += sx;
      err -= 2 * major;
    }
    if (xMajor)
      x += sx;
    else
      y += sy;
    err += 2 * minor;
  }
  // The loop stops one short of the end, so the last point is set here.
  plot(x2, y2);

  return BlitWithAlpha(m_dc, bounds, wb.m_dc, CRect(0, 0, cx, cy));
}

BOOL CKitDrawManager::DrawEllipse(const CRect& rectIn, COLORREF clrFill, COLORREF clrLine) {
  if (clrFill == kNoColor && clrLine == kNoColor) return FALSE;
  // Without a line colour the outline is still drawn, in the fill colour, which smooths the edge
  // of the filled shape.
  if (clrLine == kNoColor) clrLine = clrFill;
  CRect rect = rectIn;
  rect.NormalizeRect();
  if (rect.IsRectEmpty()) return TRUE;

  const int cx = rect.Width(), cy = rect.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  const bool background = NeedsBackgroundCopy();
  if (background) wb.m_dc.BitBlt(0, 0, cx, cy, &m_dc, rect.left, rect.top, SRCCOPY);

  const bool hasFill = clrFill != kNoColor;
  const int lr = GetRValue(clrLine), lg = GetGValue(clrLine), lb = GetBValue(clrLine);
  const int fr = GetRValue(clrFill), fg = GetGValue(clrFill), fb = GetBValue(clrFill);

  // The shorter side is the scan axis a, the longer one b; (i, j) are pixel indexes along them.
  const bool aIsX = cx <= cy;
  // Extents run between the centres of the outermost pixels, so they are one less than the size:
  // 11 pixels give an extent of 10 and a radius of 5 around pixel 5.
  const int extentA = (aIsX ? cx : cy) - 1, extentB = (aIsX ? cy : cx) - 1;
  auto pixelAt = [&](int i, int j) -> DWORD* {
    int x = aIsX ? i : j, y = aIsX ? j : i;
    // The outline passes also touch the neighbour outside the curve, which may lie beyond the
    // bitmap.
    if (x < 0 || x >= cx || y < 0 || y >= cy) return nullptr;
    return &wb.Row(y)[x];
  };
  // A line pixel covering `cov` of the pixel; `inside` pixels lie within the filled interior.
  auto put = [&](int i, int j, double cov, bool inside) {
    DWORD* p = pixelAt(i, j);
    if (!p || cov <= 0.0) return;
    cov = std::min(cov, 1.0);
    // The inner side of the line blends into the fill and stays opaque. The outer side blends into
    // the background, here if it was read in, or later through the pixel's alpha.
    if (hasFill && inside) {
      *p = MakePixel((int)((1 - cov) * fr + cov * lr + 0.5), (int)((1 - cov) * fg + cov * lg + 0.5),
                     (int)((1 - cov) * fb + cov * lb + 0.5));
    } else if (background) {
      // No per-pixel alpha: blend over the background read in first.
      DWORD bg = *p;
      *p = MakePixel((int)((1 - cov) * PixR(bg) + cov * lr + 0.5), (int)((1 - cov) * PixG(bg) + cov * lg + 0.5),
                     (int)((1 - cov) * PixB(bg) + cov * lb + 0.5));
    } else {
      // Premultiplied, as AlphaBlend expects.
      *p = MakePixel((int)(cov * lr + 0.5), (int)(cov * lg + 0.5), (int)(cov * lb + 0.5), (int)(cov * 255 + 0.5));
    }
  };

  // Must come before the curve, which divides by both radii; here one of them would be 0.
  if (extentA == 0 || extentB == 0) {
    // One pixel thin: the ellipse is its own outline.
    for (int j = 0; j <= extentB; ++j)
      for (int i = 0; i <= extentA; ++i) put(i, j, 1.0, true);
    return BlitWithAlpha(m_dc, rect, wb.m_dc, CRect(0, 0, cx, cy));
  }

  const double ra = extentA / 2.0, rb = extentB / 2.0, ca = ra, cb = rb;
  if (hasFill) {
    const DWORD fill = DrawToPixel(clrFill) | 0xFF000000u;
    for (int i = (int)std::ceil(ca - ra); i <= (int)std::floor(ca + ra); ++i) {
      // u is the distance from the centre as a share of the radius, and s half the length of the
      // filled run at this position.
      double u = (i - ca) / ra, t = 1.0 - u * u;
      if (t < 0) continue;
      double s = rb * std::sqrt(t);
      for (int j = (int)std::ceil(cb - s); j <= (int)std::floor(cb + s); ++j)
        if (DWORD* p = pixelAt(i, j)) *p = fill;
    }
  }

  // Outline, split where the slope is +-1: first stepping along a (b = f(a)), then along b.
  const double diag = std::sqrt(ra * ra + rb * rb);
  // Both spans end at the same points of the curve: for radii 3 and 4 they are 1.8 and 3.2.
  // Stepping along the flatter axis in each part moves the curve by at most about a pixel a step,
  // so no gaps appear.
  const double spanA = ra * ra / diag, spanB = rb * rb / diag;
  for (int i = (int)std::floor(ca - spanA); i <= (int)std::ceil(ca + spanA); ++i) {
    double u = (i - ca) / ra, t = 1.0 - u * u;
    if (t < 0) continue;
    double pos = cb + rb * std::sqrt(t);
    int j0 = (int)std::floor(pos);
    // The line's one pixel of weight is shared by two neighbours: at position 7.3, pixel 8 gets
    // 0.3 and pixel 7 gets 0.7. The last two calls mirror the pair to the opposite side.
    double X = pos - j0;
    put(i, j0 + 1, X, false);
    put(i, j0, 1.0 - X, true);
    put(i, extentB - j0 - 1, X, false);
    put(i, extentB - j0, 1.0 - X, true);
  }
  for (int j = (int)std::floor(cb - spanB); j <= (int)std::ceil(cb + spanB); ++j) {
    double v = (j - cb) / rb, t = 1.0 - v * v;
    if (t < 0) continue;
    double pos = ca + ra * std::sqrt(t);
    int i0 = (int)std::floor(pos);
    double X = pos - i0;
    put(i0 + 1, j, X, false);
    put(i0, j, 1.0 - X, true);
    put(extentA - i0 - 1, j, X, false);
    put(extentA - i0, j, 1.0 - X, true);
  }

  return BlitWithAlpha(m_dc, rect, wb.m_dc, CRect(0, 0, cx, cy));
}

BOOL CKitDrawManager::DrawRect(const CRect& rectIn, COLORREF clrFill, COLORREF clrLine) {
  if (clrFill == kNoColor && clrLine == kNoColor) return FALSE;
  CRect rect = rectIn;
  rect.NormalizeRect();
  if (rect.IsRectEmpty()) return TRUE;

  const int cx = rect.Width(), cy = rect.Height();
  CWorkBitmap wb;
  if (!wb.Create(m_dc, cx, cy)) return FALSE;
  // Needed for the case without a fill, where the interior is not written and must keep showing
  // what was there.
  if (NeedsBackgroundCopy()) wb.m_dc.BitBlt(0, 0, cx, cy, &m_dc, rect.left, rect.top, SRCCOPY);

  const bool hasLine = clrLine != kNoColor;
  const DWORD line = DrawToPixel(clrLine) | 0xFF000000u;
  const DWORD fill = DrawToPixel(clrFill) | 0xFF000000u;
  for (int y = 0; y < cy; ++y) {
    DWORD* row = wb.Row(y);
    for (int x = 0; x < cx; ++x) {
      // The frame is one pixel wide and lies inside the rectangle; a rectangle one or two pixels
      // thick is all frame.
      const bool frame = hasLine && (y == 0 || y == cy - 1 || x == 0 || x == cx - 1);
      if (frame)
        row[x] = line;
      else if (clrFill != kNoColor)
        row[x] = fill;
    }
  }

  // With no fill, the interior has to come through by blending or from the background read in.
  // With a fill every pixel has been written opaque, so a plain copy is enough.
  if (clrFill == kNoColor) return BlitWithAlpha(m_dc, rect, wb.m_dc, CRect(0, 0, cx, cy));
  return m_dc.BitBlt(rect.left, rect.top, cx, cy, &wb.m_dc, 0, 0, SRCCOPY);
}
