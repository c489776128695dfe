// Raster operations done per pixel on the 32-bit words: the binary (ROP2) and ternary (ROP3)
// operations in their generic truth-table form, brush patterns, BitBlt / StretchBlt / PatBlt /
// MaskBlt, TransparentBlt, AlphaBlend and GradientFill.
//
// Colour conversions of blits between monochrome and colour DCs:
// - monochrome source into colour: 0 bits become the destination's text colour, 1 bits its
//   background colour;
// - colour source into monochrome: pixels equal to the source DC's background colour become 1
//   (white), all others 0;
// - a monochrome destination keeps only black and white (colours map to the nearer).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/module.h"
#include "platform/gdi/dc_internal.h"

namespace gdi {

// The code rop2 - 1 is a four-bit truth table: bit 0 is the result for P=0 D=0, bit 1 for P=0 D=1,
// bit 2 for P=1 D=0, bit 3 for P=1 D=1. R2_COPYPEN is 13, so t is 12, and the last two terms join
// to p & (~d | d) = p. R2_NOT is 6, so t is 5, which leaves ~d.
uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d) {
  unsigned t = (unsigned)(rop2 - 1) & 0xF;
  uint32_t r = 0;
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r;
}

// Bit i of op is the result where P, S and D have the values of bits 2, 1 and 0 of i. For 0xB8 the
// bits 3, 4, 5 and 7 are set, and their terms add up to D where S is 1 and P where S is 0. The
// direct cases must give the same words as the loop.
uint32_t ApplyRop3(uint8_t op, uint32_t p, uint32_t s, uint32_t d) {
  switch (op) {  // the frequent ones directly
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0x55: return ~d;
    case 0x5A: return p ^ d;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    default: break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((op >> i) & 1)) continue;
    uint32_t m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= m;
  }
  return r;
}

// The hatch patterns in an 8x8 cell: horizontal line on row 3, vertical line on column 4,
// "\" where x == y, "/" where x + y == 7, and the crossings of those.
bool HatchBit(int hatch, int x, int y) {
  // Masking with 7 wraps negative offsets correctly too: -1 becomes 7, so the pattern continues
  // left of and above the brush origin.
  x &= 7;
  y &= 7;
  switch (hatch) {
    case HS_HORIZONTAL: return y == 3;
    case HS_VERTICAL: return x == 4;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return y == 3 || x == 4;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

// The remainder in C++ takes the sign of a, which would give a negative pattern index left of the
// brush origin. For a = -3 and m = 8, r is -3 and the result 5. m must be positive.
static int Mod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

// Gives the brush's pixel word at device position x, y. False means that the brush leaves the
// pixel alone (no brush, an unhandled style, an empty pattern, or a hatch gap with a transparent
// background), and out is then not written, so callers must test the result before they use it.
bool BrushPixel(const DcRecord* dc, const BrushObj* br, int x, int y, bool transparentBk, uint32_t& out) {
  if (!br) return false;
  uint32_t px;
  switch (br->style) {
    case BS_SOLID:
      // The stock DC_BRUSH is recognised by its address, because its colour lives in the DC's
      // state and not in the shared brush object.
      px = ColorToPixel(br == StockObject(DC_BRUSH) ? dc->st.dcBrushColor : br->color);
      break;
    case BS_HATCHED:
      if (HatchBit((int)br->hatch, x - dc->st.brushOrg.x, y - dc->st.brushOrg.y)) {
        px = ColorToPixel(br->color);
      } else {
        if (transparentBk) return false;
        px = ColorToPixel(dc->st.bkColor);
      }
      break;
    case BS_PATTERN: case BS_DIBPATTERN: case BS_DIBPATTERNPT: case BS_PATTERN8X8: case BS_DIBPATTERN8X8: {
      if (br->patW <= 0 || br->patH <= 0) return false;
      uint32_t v = br->pattern[(size_t)Mod(y - dc->st.brushOrg.y, br->patH) * br->patW +
                               Mod(x - dc->st.brushOrg.x, br->patW)];
      // A monochrome pattern has no colours of its own in a colour DC: non-zero entries take the
      // background colour and zero entries the text colour, read at drawing time. In a monochrome
      // DC the same entries become plain white and black.
      if (br->patMono && !dc->Mono())
        px = ColorToPixel(v ? dc->st.bkColor : dc->st.textColor);
      else if (br->patMono)
        px = v ? 0xFFFFFFu : 0u;
      else
        px = v;
      break;
    }
    default:
      return false;
  }
  // The top byte is cleared for colour DCs, so raster operations start from a brush word with zero
  // in that byte.
  out = dc->Mono() ? MonoPixel(px) : (px & 0x00FFFFFF);
  return true;
}

// Writes the brush over [x0, x1) of one row without a raster operation. row is indexed by the
// absolute x, so it must point at column 0 and not at x0. Hatch gaps are painted with the
// background colour, since BrushPixel is asked for an opaque background.
void BrushSpan(const DcRecord* dc, const BrushObj* br, int y, int x0, int x1, uint32_t* row) {
  if (!br || x0 >= x1) return;
  switch (br->style) {
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
    case BS_PATTERN8X8:
    case BS_DIBPATTERN8X8: {
      // The pattern's row, converted once, laid along the span.
      if (br->patW <= 0 || br->patH <= 0) return;
      const uint32_t* src = &br->pattern[(size_t)Mod(y - dc->st.brushOrg.y, br->patH) * br->patW];
      std::vector<uint32_t> line((size_t)br->patW);
      for (int i = 0; i < br->patW; ++i) {
        uint32_t px;
        if (br->patMono && !dc->Mono())
          px = ColorToPixel(src[i] ? dc->st.bkColor : dc->st.textColor);
        else if (br->patMono)
          px = src[i] ? 0xFFFFFFu : 0u;
        else
          px = src[i];
        line[(size_t)i] = dc->Mono() ? MonoPixel(px) : (px & 0x00FFFFFF);
      }
      // The phase is worked out once and then stepped, which saves a division per pixel. With the
      // origin at 0, a width of 8 and x0 = -3, the span reads entries 5, 6, 7, 0, 1 and so on.
      int i = Mod(x0 - dc->st.brushOrg.x, br->patW);
      for (int x = x0; x < x1; ++x) {
        row[x] = line[(size_t)i];
        if (++i == br->patW) i = 0;
      }
      return;
    }
    default:
      for (int x = x0; x < x1; ++x) {
        uint32_t p;
        if (BrushPixel(dc, br, x, y, false, p)) row[x] = p;
      }
  }
}

// Draws one pixel through the DC's ROP2. The clip is passed in, so that a caller plotting many
// pixels can work it out once; it must be in device pixels, and the DC must have a surface by the
// time a pixel passes the clip.
void PlotPixel(DcRecord* dc, const Region& clip, int x, int y, uint32_t color) {
  if (!clip.Contains(x, y)) return;
  uint32_t* d = dc->Pixel(x, y);
  uint32_t p = dc->Mono() ? MonoPixel(color) : (color & 0x00FFFFFF);
  // Operations that invert also set bits in the top byte. A monochrome pixel has that byte
  // stripped again before it is stored, so that white stays 0x00FFFFFF.
  uint32_t r = ApplyRop2(dc->st.rop2, p, *d);
  *d = dc->Mono() ? (r & 0x00FFFFFF) : r;
}

// Fills a device-space region, cut to the DC's effective clip, with the brush and the current
// ROP2. A missing DC, surface or brush, or a null brush, draws nothing.
void PaintRegion(DcRecord* dc, const Region& rgn, const BrushObj* br, bool shapeFill) {
  if (!dc || !dc->surface || !br || br->style == BS_NULL) return;
  Region area = Region::Combine(rgn, dc->EffectiveClip(), RGN_AND);
  // The background mode matters for shape fills alone; other callers get hatch gaps painted even
  // when the mode is TRANSPARENT.
  bool transparentBk = shapeFill && dc->st.bkMode == TRANSPARENT;
  int rop2 = dc->st.rop2;
  uint32_t solid;
  // A solid brush gives the same word at any position, so a single lookup at 0, 0 serves the whole
  // area.
  if (br->style == BS_SOLID && BrushPixel(dc, br, 0, 0, false, solid)) {
    // One colour: no per-pixel brush lookup.
    for (const RECT& r : area.Rects())
      for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = dc->Pixel(0, y);
        // R2_COPYPEN yields the brush word whatever the destination holds, so the row can be
        // filled without reading it.
        if (rop2 == R2_COPYPEN) {
          FillPixels(row + r.left, (size_t)(r.right - r.left), solid);
          continue;
        }
        for (int x = r.left; x < r.right; ++x) {
          uint32_t v = ApplyRop2(rop2, solid, row[x]);
          row[x] = dc->Mono() ? (v & 0x00FFFFFF) : v;
        }
      }
    return;
  }
  for (const RECT& r : area.Rects())
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = dc->Pixel(0, y);
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p;
        // Pixels that the brush leaves out keep their old value; the raster operation is not
        // applied to them either.
        if (!BrushPixel(dc, br, x, y, transparentBk, p)) continue;
        uint32_t v = rop2 == R2_COPYPEN ? p : ApplyRop2(rop2, p, row[x]);
        row[x] = dc->Mono() ? (v & 0x00FFFFFF) : v;
      }
    }
}

namespace {

// An operand matters if flipping its bit in the truth-table index can change the result. This
// compares the four entries with S=1 against the four with S=0. For 0xCC the sides are 0x33 and
// 0x00, so the source is read; for 0xF0 both are 0x30, so it is not.
bool UsesSource(uint8_t op) { return ((op >> 2) & 0x33) != (op & 0x33); }
// The same test for P, whose entries are the high and low nibbles: 0x5A has 5 against A and needs
// a brush, while 0xCC has C against C and does not.
bool UsesPattern(uint8_t op) { return ((op >> 4) & 0x0F) != (op & 0x0F); }

// A logical rectangle of a DC in device pixels; the width and height keep their signs
// (negative extents mirror).
struct DevRect {
  int x, y, w, h;
};
// Both corners are converted and then subtracted, so that neighbouring logical rectangles share
// their device edge. Under a mapping that doubles coordinates, x = 3 and w = 5 give 6 and 16, a
// width of 10. The sum is taken in double because x + w could overflow an int.
DevRect ToDev(const DcRecord* dc, int x, int y, int w, int h) {
  POINT a = dc->ToDevice(x, y), b = dc->ToDevice((double)x + w, (double)y + h);
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Source pixels copied out first (the source may be the destination).
struct SourceCopy {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<uint32_t> px;
  // Holds 1 where px has a real source pixel and 0 where the rectangle reaches outside the
  // source's visible area. Readers must check it, because px is 0 there, which is also a valid
  // black.
  std::vector<uint8_t> valid;
  bool mono = false;
  // Copies the rectangle into row-major arrays of w * h entries. The extents must already be
  // non-negative, since they are cast to size_t for the allocation.
  void Take(DcRecord* src, int sx, int sy, int sw, int sh) {
    x0 = sx; y0 = sy; w = sw; h = sh;
    mono = src->Mono();
    px.assign((size_t)w * h, 0);
    valid.assign((size_t)w * h, 0);
    // Row by row: the visible part of a source row is one run of the surface's pixels.
    const RECT& v = src->visible;
    // With sx = -2, a width of 5 and a visible area starting at 0, i0 is 2 and i1 is 5: three
    // pixels are copied and the first two columns stay invalid.
    int i0 = std::max(0, v.left - sx), i1 = std::min(w, v.right - sx);
    if (i0 >= i1) return;
    for (int j = 0; j < h; ++j) {
      int y = sy + j;
      if (y < v.top || y >= v.bottom) continue;
      size_t at = (size_t)j * w + i0;
      std::memcpy(&px[at], src->Pixel(sx + i0, y), sizeof(uint32_t) * (i1 - i0));
      std::memset(&valid[at], 1, i1 - i0);
    }
  }
};

// Index range of source pixels that dest index i covers when n source pixels map onto m.
void MapRange(int i, int m, int n, int mode, int& a, int& b) {
  // Gives the half-open range [a, b). Equal sizes map one to one in any mode.
  if (m == n) { a = i; b = i + 1; return; }
  // Takes the one source pixel under the centre of the destination pixel. Three pixels onto six
  // give the indices 0, 0, 1, 1, 2, 2; four onto two with COLORONCOLOR give 1 and 3. Enlarging
  // uses this whatever the mode, as there is nothing to combine.
  if (mode == COLORONCOLOR || n < m) {
    a = (int)(((2LL * i + 1) * n) / (2LL * m));
    b = a + 1;
    return;
  }
  // When shrinking, the ranges meet without gaps, so no source pixel is lost to the combining
  // modes: five pixels onto two give [0, 2) and [2, 5). The products are 64-bit so that large
  // extents do not overflow.
  a = (int)((long long)i * n / m);
  b = std::max(a + 1, (int)((long long)(i + 1) * n / m));
}

// Combined source word for a destination pixel; false when no source pixel is there.
bool SampleSource(const SourceCopy& s, int i0, int i1, int j0, int j1, int mode, uint32_t& out) {
  // The start value is the neutral one of the operation: 0 for the OR of WHITEONBLACK, all ones
  // for the AND used otherwise.
  uint32_t acc = mode == WHITEONBLACK ? 0u : 0xFFFFFFFFu;
  unsigned long long sum[4] = {0, 0, 0, 0};
  int count = 0;
  for (int j = j0; j < j1; ++j)
    for (int i = i0; i < i1; ++i) {
      size_t k = (size_t)j * s.w + i;
      if (!s.valid[k]) continue;
      uint32_t p = s.px[k];
      // COLORONCOLOR drops the other pixels, so the first valid one ends the search.
      if (count == 0 && (mode == COLORONCOLOR)) { out = p; return true; }
      if (mode == WHITEONBLACK) acc |= p; else acc &= p;
      for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
      ++count;
    }
  // The range lay wholly outside the visible source. out is unset here and the caller must skip
  // the pixel.
  if (count == 0) return false;
  if (mode == HALFTONE) {
    out = 0;
    // Mean of each byte, rounded to nearest: values 10 and 13 give (23 + 1) / 2 = 12. Invalid
    // pixels are not in count, so the source's border does not darken the result.
    for (int c = 0; c < 4; ++c) out |= (uint32_t)((sum[c] + count / 2) / count) << (8 * c);
  } else {
    out = acc;
  }
  return true;
}

// Whether two DCs draw on the same pixels (a blit within one surface reads a copy).
bool SharePixels(const DcRecord* a, const DcRecord* b) {
  // The memory ranges are compared and not just the surface pointers, because two surfaces can be
  // laid over the same buffer. Where cairo gives no data pointer, surface identity has to do.
  uintptr_t da = (uintptr_t)cairo_image_surface_get_data(a->surface);
  uintptr_t db = (uintptr_t)cairo_image_surface_get_data(b->surface);
  if (!da || !db) return a->surface == b->surface;
  size_t la = (size_t)cairo_image_surface_get_stride(a->surface) * cairo_image_surface_get_height(a->surface);
  size_t lb = (size_t)cairo_image_surface_get_stride(b->surface) * cairo_image_surface_get_height(b->surface);
  // Half-open ranges overlap when each starts before the other ends; buffers that merely touch,
  // such as 1000 to 1400 and 1400 to 1800, do not share pixels.
  return da < db + lb && db < da + la;
}

// The text and background colours come from the destination for a monochrome source, but the
// colour that turns white comes from the source DC. Between DCs of the same kind the word passes
// unchanged, top byte included.
uint32_t ConvertSource(const DcRecord* dst, const DcRecord* src, bool srcMono, uint32_t s) {
  if (srcMono && !dst->Mono())
    return ColorToPixel((s & 0x00FFFFFF) ? dst->st.bkColor : dst->st.textColor);
  if (!srcMono && dst->Mono())
    return (s & 0x00FFFFFF) == ColorToPixel(src->st.bkColor) ? 0x00FFFFFFu : 0u;
  return s;
}

// The common blit: dest and source in device pixels (source may be null when the ROP does not
// read it), optional monochrome mask selecting the foreground (1) or background (0) ROP.
bool DoBlt(DcRecord* dst, DevRect d, DcRecord* src, DevRect s, DWORD rop, BitmapObj* mask, int mx, int my) {
  // The operation's truth table is in bits 16 to 23 of the ROP: SRCCOPY, 0x00CC0020, gives 0xCC.
  // Bits 24 to 31 hold the background operation and count only when there is a mask.
  uint8_t fore = (uint8_t)((rop >> 16) & 0xFF);
  uint8_t back = mask ? (uint8_t)((rop >> 24) & 0xFF) : fore;
  bool needS = UsesSource(fore) || UsesSource(back);
  bool needP = UsesPattern(fore) || UsesPattern(back);
  if (needS && !src) return false;
  // An empty destination is a success with nothing drawn, and this is decided before an empty
  // source is treated as an error.
  if (d.w == 0 || d.h == 0) return true;
  bool mirrorX = false, mirrorY = false;
  if (!needS) {
    // Gives the unused source rectangle the destination's size, so the steps below need no special
    // case for it.
    s = d;
  } else if (s.w == 0 || s.h == 0) {
    return false;
  }
  // Negative extents are turned into positive ones by moving the origin: x = 10 with w = -4
  // becomes x = 6 with w = 4. Each turn toggles the mirror flag, so a destination and a source
  // that are both negative cancel out.
  if (d.w < 0) { d.x += d.w; d.w = -d.w; mirrorX = !mirrorX; }
  if (d.h < 0) { d.y += d.h; d.h = -d.h; mirrorY = !mirrorY; }
  if (s.w < 0) { s.x += s.w; s.w = -s.w; mirrorX = !mirrorX; }
  if (s.h < 0) { s.y += s.h; s.h = -s.h; mirrorY = !mirrorY; }
  if (!needS) mirrorX = mirrorY = false;
  if (!dst->surface) return false;
  BrushObj* br = CurrentBrush(dst);
  if (needP && (!br || br->style == BS_NULL)) return TRUE;  // nothing to draw with
  // Unstretched, each destination pixel takes the one source pixel under it (whatever the
  // stretch mode, one sample is that sample). A source in other pixels than the destination's
  // is then read in place; otherwise its pixels are copied out first.
  bool unstretched = needS && d.w == s.w && d.h == s.h;
  // Reading in place saves the copy, but is correct only if writing the destination cannot change
  // source pixels still to be read.
  bool inPlace = unstretched && !SharePixels(src, dst);
  SourceCopy sc;
  if (needS) {
    // A DIB section's bits are brought into the bitmap before the pixels are read or copied; done
    // after Take, the copy would hold the old contents. The flush then lets cairo finish pending
    // drawing before its memory is accessed directly.
    if (BitmapObj* sb = LookupBitmap(src->st.bitmap))
      if (src->kind == DcKind::Memory && sb->dibSync) sb->ImportDibBits();
    cairo_surface_flush(src->surface);
    if (!inPlace) sc.Take(src, s.x, s.y, s.w, s.h);
  }
  if (mask) cairo_surface_flush(mask->surface);
  const std::vector<RECT> clip = dst->ClipRects(RECT{d.x, d.y, d.x + d.w, d.y + d.h});
  int mode = dst->st.stretchMode;
  const RECT srcVisible = src ? src->visible : RECT{};
  const bool srcMono = src && src->Mono();
  // Each excluded case needs work per pixel: a choice of operation, a reversed order, or a
  // conversion of colours.
  if (unstretched && !mask && fore == 0xCC && !mirrorX && !mirrorY && !srcMono && !dst->Mono()) {
    // A plain copy between colour pixels (the back buffer onto the window, mostly): each
    // destination row takes the visible run of its source row as it stands.
    for (const RECT& r : clip)
      for (int y = r.top; y < r.bottom; ++y) {
        const int j = y - d.y, sy = s.y + j;
        if (sy < srcVisible.top || sy >= srcVisible.bottom) continue;
        // Cuts the run to the columns that have a visible source pixel. With d.x = 100, s.x = -5
        // and the source visible from 0, xa is at least 105, and the first five destination pixels
        // keep their value.
        const int xa = std::max(r.left, srcVisible.left - s.x + d.x);
        const int xb = std::min(r.right, srcVisible.right - s.x + d.x);
        if (xa >= xb) continue;
        const int i = xa - d.x;
        const uint32_t* from = inPlace ? src->Pixel(s.x + i, sy) : &sc.px[(size_t)j * sc.w + i];
        std::memcpy(dst->Pixel(xa, y), from, sizeof(uint32_t) * (xb - xa));
      }
    // The pixels were changed behind cairo's back, so it must be told before it draws on the
    // surface again.
    cairo_surface_mark_dirty(dst->surface);
    return true;
  }
  for (const RECT& r : clip)
    for (int y = r.top; y < r.bottom; ++y) {
      int j = y - d.y;
      int j0 = 0, j1 = 1;
      if (needS) {
        MapRange(j, d.h, s.h, mode, j0, j1);
        // Mirroring turns the range [j0, j1) into [s.h - j1, s.h - j0): with 10 rows, [2, 4)
        // becomes [6, 8).
        if (mirrorY) { int t = s.h - j1; j1 = s.h - j0; j0 = t; }
      }
      // This row matters only to the in-place path, where the sizes are equal and j0 is the exact
      // source row.
      const int sy = s.y + j0;
      const bool srcRowVisible = sy >= srcVisible.top && sy < srcVisible.bottom;
      uint32_t* row = dst->Pixel(0, y);
      for (int x = r.left; x < r.right; ++x) {
        int i = x - d.x;
        // The zeros stay for an operand that neither operation reads, and so have no effect on the
        // result.
        uint32_t S = 0, P = 0;
        if (inPlace) {
          int sx = s.x + (mirrorX ? s.w - 1 - i : i);
          // A destination pixel with no source pixel behind it is left untouched, as in the paths
          // that use the copy.
          if (!srcRowVisible || sx < srcVisible.left || sx >= srcVisible.right) continue;
          S = ConvertSource(dst, src, srcMono, *src->Pixel(sx, sy));
        } else if (unstretched) {
          size_t k = (size_t)j0 * sc.w + (mirrorX ? s.w - 1 - i : i);
          if (!sc.valid[k]) continue;
          S = ConvertSource(dst, src, sc.mono, sc.px[k]);
        } else if (needS) {
          int i0, i1;
          MapRange(i, d.w, s.w, mode, i0, i1);
          if (mirrorX) { int t = s.w - i1; i1 = s.w - i0; i0 = t; }
          if (!SampleSource(sc, i0, i1, j0, j1, mode, S)) continue;
          // Colours are converted after the samples are combined, so a monochrome source is
          // averaged or joined as black and white first, and a result other than zero then takes
          // the background colour.
          S = ConvertSource(dst, src, sc.mono, S);
        }
        if (needP && !BrushPixel(dst, br, x, y, false, P)) continue;
        uint8_t op = fore;
        if (mask) {
          // The mask is neither stretched nor mirrored: it advances one pixel per destination
          // device pixel from mx, my. Positions outside it count as 0 and get the background
          // operation; with 0xAA there, those pixels keep their value.
          int mxp = mx + i, myp = my + j;
          bool bit = mxp >= 0 && myp >= 0 && mxp < mask->width && myp < mask->height &&
                     (mask->Row(myp)[mxp] & 0x00FFFFFF);
          op = bit ? fore : back;
        }
        uint32_t v = ApplyRop3(op, P, S, row[x]);
        row[x] = dst->Mono() ? MonoPixel(v) : v;
      }
    }
  cairo_surface_mark_dirty(dst->surface);
  return true;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

namespace {

// Shared by the four blit functions below. A null source handle is allowed and fails later, in
// DoBlt, if the operation reads a source; a handle that cannot be resolved fails here.
BOOL Blit(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs, DWORD rop, HBITMAP hmask,
          int mx, int my) {
  DcRecord* dst = DcBeginDraw(hdst);
  if (!dst) return FALSE;
  DcRecord* src = hsrc ? DcBeginRead(hsrc) : nullptr;
  if (hsrc && !src) return FALSE;
  BitmapObj* mask = nullptr;
  if (hmask) {
    mask = LookupBitmap(hmask);
    // The mask must be monochrome, because DoBlt takes any non-zero pixel in it as a 1.
    if (!mask || !mask->Mono()) return FALSE;
  }
  DevRect d = ToDev(dst, x, y, w, h);
  DevRect s = src ? ToDev(src, xs, ys, ws, hs) : DevRect{0, 0, 0, 0};
  bool ok = DoBlt(dst, d, src, s, rop, mask, mx, my);
  DcEndDraw(dst);
  return ok;
}

}  // namespace

// A recording DC gets the call as well as the drawing, with the logical coordinates as passed. The
// source has the same logical size as the destination, but if the two DCs map differently the
// device sizes differ and the blit stretches.
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, DWORD rop) {
  if (DcRecorder* r = RecorderOf(LookupDC(dst))) r->BitBlt(x, y, w, h, src, xSrc, ySrc, rop);
  return Blit(dst, x, y, w, h, src, xSrc, ySrc, w, h, rop, nullptr, 0, 0);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
  if (DcRecorder* r = RecorderOf(LookupDC(dst))) r->StretchBlt(x, y, w, h, src, xSrc, ySrc, wSrc, hSrc, rop);
  return Blit(dst, x, y, w, h, src, xSrc, ySrc, wSrc, hSrc, rop, nullptr, 0, 0);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  uint8_t op = (uint8_t)((rop >> 16) & 0xFF);
  // The test of UsesSource, made before recording, so that a rejected call leaves no record.
  // PATCOPY has 0xF0 and passes, SRCCOPY has 0xCC and fails.
  if (((op >> 2) & 0x33) != (op & 0x33)) return FALSE;  // a source is not allowed here
  if (DcRecorder* r = RecorderOf(LookupDC(hdc))) r->PatBlt(x, y, w, h, rop);
  return Blit(hdc, x, y, w, h, nullptr, 0, 0, 0, 0, rop, nullptr, 0, 0);
}

BOOL MaskBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, HBITMAP mask, int xMask, int yMask,
             DWORD rop4) {
  // Without a mask the foreground operation applies everywhere, and the background byte is
  // dropped.
  if (!mask) return Blit(dst, x, y, w, h, src, xSrc, ySrc, w, h, rop4 & 0x00FFFFFF, nullptr, 0, 0);
  return Blit(dst, x, y, w, h, src, xSrc, ySrc, w, h, rop4, mask, xMask, yMask);
}

namespace {

// Source pixels and destination mapping of the stretch copies below (nearest pixel).
template <class F>
BOOL ForEachStretched(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs, bool strict,
                      F&& f) {
  // Calls f with the destination word to change, the raw source word and the source word converted
  // for the destination. f decides whether to write, so a pixel it ignores keeps its colour.
  DcRecord* dst = DcBeginDraw(hdst);
  DcRecord* src = DcBeginRead(hsrc);
  if (!dst || !src || !dst->surface || !src->surface) return FALSE;
  if (w < 0 || h < 0 || ws < 0 || hs < 0) return FALSE;
  DevRect d = ToDev(dst, x, y, w, h);
  DevRect s = ToDev(src, xs, ys, ws, hs);
  // An extent that vanishes in the destination is a success without drawing; an empty source, or
  // an axis that the mapping flips, is a failure.
  if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return d.w == 0 || d.h == 0 ? TRUE : FALSE;
  const RECT& v = src->visible;
  // In strict mode a source rectangle that leaves the visible area fails as a whole; otherwise the
  // missing pixels are skipped one by one below.
  if (strict && (s.x < v.left || s.y < v.top || s.x + s.w > v.right || s.y + s.h > v.bottom)) return FALSE;
  if (BitmapObj* sb = LookupBitmap(src->st.bitmap))
    if (src->kind == DcKind::Memory && sb->dibSync) sb->ImportDibBits();
  cairo_surface_flush(src->surface);
  SourceCopy sc;
  sc.Take(src, s.x, s.y, s.w, s.h);
  for (const RECT& r : dst->ClipRects(RECT{d.x, d.y, d.x + d.w, d.y + d.h}))
    for (int yy = r.top; yy < r.bottom; ++yy) {
      // The centre of the destination row picks the source row: two rows onto five give 0, 0, 1,
      // 1, 1. The result stays below s.h, so the index k is in range.
      int j = (int)(((2LL * (yy - d.y) + 1) * s.h) / (2LL * d.h));
      uint32_t* row = dst->Pixel(0, yy);
      for (int xx = r.left; xx < r.right; ++xx) {
        int i = (int)(((2LL * (xx - d.x) + 1) * s.w) / (2LL * d.w));
        size_t k = (size_t)j * s.w + i;
        if (!sc.valid[k]) continue;
        uint32_t sp = ConvertSource(dst, src, sc.mono, sc.px[k]);
        f(row[xx], sc.px[k], sp);
        // f works on full colour words, so a monochrome destination is brought back to black or
        // white after it.
        if (dst->Mono()) row[xx] = MonoPixel(row[xx]);
      }
    }
  DcEndDraw(dst);
  return TRUE;
}

// Rounds v / 255 to the nearest integer: 100 * 150 = 15000 is 58.8 parts and gives 59.
inline uint32_t Div255(uint32_t v) { return (v + 127) / 255; }

}  // namespace

BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                    UINT transparent) {
  // The key is compared with the raw source word, before any monochrome conversion, and without
  // the top byte, so a pixel's alpha cannot stop it from matching.
  uint32_t key = ColorToPixel(transparent);
  return ForEachStretched(dst, x, y, w, h, src, xSrc, ySrc, wSrc, hSrc, false,
                          [key](uint32_t& d, uint32_t raw, uint32_t s) {
                            if ((raw & 0x00FFFFFF) != key) d = s;
                          });
}

// Source-over blending. With AC_SRC_ALPHA the source is premultiplied by its alpha byte:
// D = S * c + D * (1 - Sa * c) with c = SourceConstantAlpha / 255; without it D = S * c + D * (1 - c).
BOOL AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                BLENDFUNCTION blend) {
  if (blend.BlendOp != AC_SRC_OVER) return FALSE;
  uint32_t sca = blend.SourceConstantAlpha;
  bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  return ForEachStretched(dst, x, y, w, h, src, xSrc, ySrc, wSrc, hSrc, true,
                          [sca, perPixel](uint32_t& d, uint32_t raw, uint32_t) {
                            // The weight taken from the destination. With pixel alpha 128 and a
                            // constant of 255, sa is 128; a premultiplied channel of 100 over 200
                            // gives 100 + Div255(200 * 127) = 100 + 100 = 200.
                            uint32_t sa = perPixel ? Div255((raw >> 24) * sca) : sca;
                            uint32_t out = 0;
                            for (int c = 0; c < 4; ++c) {
                              uint32_t sv = (raw >> (8 * c)) & 0xFF, dv = (d >> (8 * c)) & 0xFF;
                              // Without per-pixel alpha the source's top byte carries no meaning
                              // and counts as opaque, so a destination alpha of 255 stays 255.
                              if (c == 3 && !perPixel) sv = 255;
                              uint32_t v = Div255(sv * sca) + Div255(dv * (255 - sa));
                              // A source channel larger than its own alpha can push the sum past
                              // 255; without the limit it would carry into the next channel.
                              out |= std::min<uint32_t>(v, 255) << (8 * c);
                            }
                            d = out;
                          });
}

BOOL GradientFill(HDC hdc, PTRIVERTEX v, ULONG nv, void* mesh, ULONG nm, ULONG mode) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !v || !mesh || !dc->surface) return FALSE;
  gdi::Region clip = dc->EffectiveClip();
  // The pixel word of a colour given in the vertices' 16-bit channels.
  auto word = [&](double r, double g, double b) {
    uint32_t p = ((uint32_t)std::lround(r / 256) << 16) | ((uint32_t)std::lround(g / 256) << 8) |
                 (uint32_t)std::lround(b / 256);
    return dc->Mono() ? MonoPixel(p) : p;
  };
  auto put = [&](int x, int y, double r, double g, double b) {
    if (clip.Contains(x, y)) *dc->Pixel(x, y) = word(r, g, b);
  };
  if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
    auto* rects = (GRADIENT_RECT*)mesh;
    for (ULONG k = 0; k < nm; ++k) {
      // The mesh comes from the caller, so its indices are checked before a vertex is read.
      if (rects[k].UpperLeft >= nv || rects[k].LowerRight >= nv) return FALSE;
      const TRIVERTEX& a = v[rects[k].UpperLeft];
      const TRIVERTEX& b = v[rects[k].LowerRight];
      POINT pa = dc->ToDevice(a.x, a.y), pb = dc->ToDevice(b.x, b.y);
      int x0 = std::min(pa.x, pb.x), x1 = std::max(pa.x, pb.x), y0 = std::min(pa.y, pb.y), y1 = std::max(pa.y, pb.y);
      bool horz = mode == GRADIENT_FILL_RECT_H;
      int n = horz ? x1 - x0 : y1 - y0;
      // The colour changes along one axis only: one pixel word per column (or row), laid on the
      // visible part of the rectangle.
      bool fromA = horz ? pa.x <= pb.x : pa.y <= pb.y;
      const TRIVERTEX& s = fromA ? a : b;
      const TRIVERTEX& e = fromA ? b : a;
      std::vector<uint32_t> line(n > 0 ? (size_t)n : 0);
      for (int i = 0; i < n; ++i) {
        // The first pixel gets the start colour and the last one the end colour: n = 5 gives 0,
        // 0.25, 0.5, 0.75 and 1. A single pixel takes the start colour, which avoids dividing by
        // zero.
        double t = n > 1 ? (double)i / (n - 1) : 0;
        line[(size_t)i] =
            word(s.Red + (e.Red - s.Red) * t, s.Green + (e.Green - s.Green) * t, s.Blue + (e.Blue - s.Blue) * t);
      }
      for (const RECT& r : dc->ClipRects(RECT{x0, y0, x1, y1}))
        for (int y = r.top; y < r.bottom; ++y) {
          uint32_t* row = dc->Pixel(0, y);
          if (horz)
            std::memcpy(row + r.left, &line[(size_t)(r.left - x0)], sizeof(uint32_t) * (r.right - r.left));
          else
            FillPixels(row + r.left, (size_t)(r.right - r.left), line[(size_t)(y - y0)]);
        }
    }
  } else if (mode == GRADIENT_FILL_TRIANGLE) {
    auto* tris = (GRADIENT_TRIANGLE*)mesh;
    for (ULONG k = 0; k < nm; ++k) {
      ULONG idx[3] = {tris[k].Vertex1, tris[k].Vertex2, tris[k].Vertex3};
      POINT p[3];
      for (int i = 0; i < 3; ++i) {
        if (idx[i] >= nv) return FALSE;
        p[i] = dc->ToDevice(v[idx[i]].x, v[idx[i]].y);
      }
      gdi::Region tri;
      int cnt = 3;
      // The polygon fill decides which pixels belong to the triangle. Its half-open edges keep two
      // triangles with a common edge from both painting the pixels along it.
      tri.SetPolyPolygon(p, &cnt, 1, ALTERNATE);
      // Twice the signed area. It is zero when the corners lie on one line, and the weights below
      // could not be divided by it.
      double det = (double)(p[1].y - p[2].y) * (p[0].x - p[2].x) + (double)(p[2].x - p[1].x) * (p[0].y - p[2].y);
      if (det == 0) continue;
      for (const RECT& r : tri.Rects())
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x) {
            // The weights of the three corners at x, y add up to 1. At p[0] the numerator of l0
            // equals det and that of l1 is zero, so the pixel has exactly the first vertex's
            // colour.
            double l0 = ((p[1].y - p[2].y) * (x - p[2].x) + (p[2].x - p[1].x) * (y - p[2].y)) / det;
            double l1 = ((p[2].y - p[0].y) * (x - p[2].x) + (p[0].x - p[2].x) * (y - p[2].y)) / det;
            double l2 = 1 - l0 - l1;
            const TRIVERTEX &a = v[idx[0]], &b = v[idx[1]], &c = v[idx[2]];
            put(x, y, a.Red * l0 + b.Red * l1 + c.Red * l2, a.Green * l0 + b.Green * l1 + c.Green * l2,
                a.Blue * l0 + b.Blue * l1 + c.Blue * l2);
          }
    }
  } else {
    return FALSE;
  }
  DcEndDraw(dc);
  return TRUE;
}

// The entry points the system's code looks up in "msimg32.dll" at run time.
namespace {
// The global object below runs this constructor during static initialisation. Lookups made by
// static initialisers in other source files may come earlier, as the order between files is not
// fixed.
struct RegisterMsimg32 {
  RegisterMsimg32() {
    AfxRegisterProcAddress("msimg32.dll", "AlphaBlend", (FARPROC)(void*)&AlphaBlend);
    AfxRegisterProcAddress("msimg32.dll", "TransparentBlt", (FARPROC)(void*)&TransparentBlt);
    AfxRegisterProcAddress("msimg32.dll", "GradientFill", (FARPROC)(void*)&GradientFill);
  }
} g_registerMsimg32;
}  // namespace
