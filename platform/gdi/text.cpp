// GDI text functions on the DC records of the graphics layer, built on the font engine.
//
// Drawing: glyph outlines (and decoration lines) are rendered into an 8-bit coverage mask
// with cairo and then blended into the DC's pixel words by hand, so that the alpha byte of
// touched pixels becomes 0 as GDI leaves it, the clip region is honoured pixel for pixel,
// and monochrome DCs get hard-edged text. Text ignores the DC's ROP2, as on the original.
// Glyph coverage is taken from the glyph cache (glyphcache.h) wherever that gives the very
// pixels the direct fill gives, which makes drawing many times faster.
// On DCs whose pixels are the result (screen, window and memory DCs; not printer or metafile
// DCs, which keep outlines), unturned glyphs at whole-pixel pens take their screen form from
// the font engine: sharp embedded bitmaps or hinted outlines at small sizes.
#include "platform/gdi/text.h"
#include "platform/gdi/fontnames.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/fontengine.h"
#include "platform/gdi/glyphcache.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/vectordc.h"

using fontengine::Instance;
using fontengine::TextChar;

namespace {

// ---- Font of a DC ----------------------------------------------------------------------------
struct FontCtx {
  gdi::DcRecord* dc = nullptr;
  LOGFONTA lf{};  // as selected (logical units)
  std::shared_ptr<const Instance> inst;
  double sx = 1, sy = 1;  // logical -> device scale
  bool unit = true;

  int ToLogX(double v) const { return unit ? (int)std::lround(v) : (int)std::lround(v / sx); }
  int ToLogY(double v) const { return unit ? (int)std::lround(v) : (int)std::lround(v / sy); }
  const fontengine::Metrics& M() const { return inst->metrics(); }
  int CharExtraDevice() const { return unit ? dc->st.charExtra : (int)std::lround(dc->st.charExtra * sx); }
};

LONG ScaleKeepSign(LONG v, double s) {
  if (v == 0) return 0;
  double r = std::round(std::fabs((double)v) * s);
  r = std::clamp(r, 1.0, 1e6);
  return v < 0 ? -(LONG)r : (LONG)r;
}

bool GetFontCtx(HDC hdc, FontCtx& c, gdi::DcRecord* dc = nullptr) {
  if (!dc) dc = gdi::LookupDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  c.dc = dc;
  gdi::FontObj* f = gdi::LookupFont(dc->st.font);
  if (!f) f = gdi::LookupFont(GetStockObject(SYSTEM_FONT));
  if (f) {
    c.lf = f->lf;
  } else {
    std::memset(&c.lf, 0, sizeof c.lf);
    c.lf.lfHeight = 16;
    c.lf.lfCharSet = GB2312_CHARSET;
  }
  c.sx = dc->ScaleX();
  c.sy = dc->ScaleY();
  if (!(c.sx > 0) || !(c.sy > 0)) c.sx = c.sy = 1;
  c.unit = std::fabs(c.sx - 1) < 1e-9 && std::fabs(c.sy - 1) < 1e-9;
  LOGFONTA dev = c.lf;
  if (!c.unit) {
    dev.lfHeight = ScaleKeepSign(c.lf.lfHeight, c.sy);
    dev.lfWidth = ScaleKeepSign(c.lf.lfWidth, c.sx);
  }
  // Text is drawn one character per call with the same font for long stretches: remember the
  // last font resolved on this thread instead of building the engine's lookup key each time.
  struct LastFont {
    LOGFONTA dev;
    std::shared_ptr<const Instance> inst;
  };
  // A few of them: measuring and drawing DCs take turns with their own fonts (a printed line
  // measures and draws its Chinese and its Latin text, and measures its labels). The one found
  // last is asked first.
  constexpr unsigned kLastFonts = 8;
  thread_local LastFont last[kLastFonts]{};
  thread_local unsigned found = 0, next = 0;
  for (unsigned k = 0; k < kLastFonts; ++k) {
    const LastFont& l = last[(found + k) % kLastFonts];
    if (l.inst && std::memcmp(&l.dev, &dev, sizeof dev) == 0) {
      found = (found + k) % kLastFonts;
      c.inst = l.inst;
      return true;
    }
  }
  found = next++ % kLastFonts;
  last[found].dev = dev;
  last[found].inst = fontengine::Resolve(dev, 96);
  c.inst = last[found].inst;
  return true;
}

// ---- Pixel compositing -----------------------------------------------------------------------
// q[a][k] = (k * a + 127) / 255: the step of a channel k apart from the text colour under
// coverage a.
struct BlendTable {
  unsigned char q[256][256];
  BlendTable() {
    for (int a = 0; a < 256; ++a)
      for (int k = 0; k < 256; ++k) q[a][k] = (unsigned char)((k * a + 127) / 255);
  }
};
const BlendTable kBlend;

// Blends `color` into the DC through 8-bit coverage (rows of `stride` bytes, w x h) whose pixel
// (0, 0) is device (bx, by), inside the clip region.
void Composite(gdi::DcRecord* dc, const gdi::Region& clip, const unsigned char* data, int stride, int w, int h,
               int bx, int by, COLORREF color) {
  uint32_t src = gdi::ColorToPixel(color) & 0xFFFFFF;
  bool mono = dc->Mono();
  if (mono) src = gdi::MonoPixel(src) & 0xFFFFFF;
  for (const RECT& r : clip.Rects()) {
    int x0 = std::max<int>(r.left, bx), x1 = std::min<int>(r.right, bx + w);
    int y0 = std::max<int>(r.top, by), y1 = std::min<int>(r.bottom, by + h);
    for (int y = y0; y < y1; ++y) {
      const unsigned char* row = data + (size_t)(y - by) * stride;
      uint32_t* line = dc->Pixel(0, y);
      for (int x = x0; x < x1; ++x) {
        unsigned a = row[x - bx];
        if (!a) continue;
        uint32_t* p = line + x;
        if (mono) {
          if (a >= 128) *p = src;
          continue;
        }
        if (a == 255) {
          *p = src;
          continue;
        }
        // Each channel moves from d towards s by |s - d| * a / 255, rounded as
        // (|s - d| * a + 127) / 255 (a table of those quotients).
        const unsigned char* q = kBlend.q[a];
        uint32_t d = *p, out = 0;
        for (int sh = 0; sh <= 16; sh += 8) {
          unsigned dc8 = (d >> sh) & 0xFF, sc8 = (src >> sh) & 0xFF;
          unsigned v = sc8 >= dc8 ? dc8 + q[sc8 - dc8] : dc8 - q[dc8 - sc8];
          out |= v << sh;
        }
        *p = out;
      }
    }
  }
}

void Composite(gdi::DcRecord* dc, const gdi::Region& clip, cairo_surface_t* mask, int bx, int by, COLORREF color) {
  cairo_surface_flush(mask);
  Composite(dc, clip, cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask),
            cairo_image_surface_get_width(mask), cairo_image_surface_get_height(mask), bx, by, color);
}

// Sets every pixel of `area` (inside the clip region) to `color`: what compositing a fully
// covering mask gives, without building one.
void FillSolid(gdi::DcRecord* dc, const gdi::Region& clip, const RECT& area, COLORREF color) {
  uint32_t src = gdi::ColorToPixel(color) & 0xFFFFFF;
  if (dc->Mono()) src = gdi::MonoPixel(src) & 0xFFFFFF;
  for (const RECT& r : clip.Rects()) {
    int x0 = std::max<int>(r.left, area.left), x1 = std::min<int>(r.right, area.right);
    int y0 = std::max<int>(r.top, area.top), y1 = std::min<int>(r.bottom, area.bottom);
    for (int y = y0; y < y1; ++y) std::fill(dc->Pixel(x0, y), dc->Pixel(x0, y) + std::max(0, x1 - x0), src);
  }
}

// Blends an 8-bit coverage mask into another with cairo's OVER rule for an opaque source, to
// the byte what filling the same coverage with cairo gives:
// d = s + d * (255 - s) / 255, the product rounded as cairo rounds it.
void BlendOver(unsigned char* dst, int dstStride, int dw, int dh, const unsigned char* src, int srcStride, int sw,
               int sh, int ox, int oy) {
  int x0 = std::max(0, ox), x1 = std::min(dw, ox + sw);
  int y0 = std::max(0, oy), y1 = std::min(dh, oy + sh);
  for (int y = y0; y < y1; ++y) {
    unsigned char* d = dst + (size_t)y * dstStride;
    const unsigned char* s = src + (size_t)(y - oy) * srcStride - ox;
    for (int x = x0; x < x1; ++x) {
      unsigned a = s[x];
      if (!a) continue;
      unsigned t = d[x] * (255 - a) + 0x7F;
      d[x] = (unsigned char)(a + (((t >> 8) + t) >> 8));
    }
  }
}

struct Box {
  double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
  void Add(double x, double y) {
    l = std::min(l, x);
    r = std::max(r, x);
    t = std::min(t, y);
    b = std::max(b, y);
  }
  bool Empty() const { return l > r; }
};

RECT DeviceRect(const gdi::DcRecord* dc, const RECT& lr) {
  POINT a = dc->ToDevice(lr.left, lr.top), b = dc->ToDevice(lr.right, lr.bottom);
  RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return r;
}

// One line of text to draw.
struct Run {
  std::vector<TextChar> chars;
  std::vector<double> adv;                          // device advance of each character
  std::vector<std::pair<double, double>> prefixes;  // extra underlines (x from, x to), run-local
  bool drawGlyphs = true;
};

// Where a glyph of a run lies when it can come from the glyph cache: quarter turns only (their
// origins are on whole pixels), a pen on the 1/64-pixel grid.
struct CachedSpot {
  int gx = 0, gy = 0;  // device whole-pixel origin
  int frac64 = 0;      // pen fraction along the baseline
};

bool CacheSpot(double pen, double base, double rx, double ry, double cs, double sn, CachedSpot& s) {
  if (!(std::fabs(pen) < (1 << 20)) || pen * 64 != std::floor(pen * 64)) return false;
  double whole = std::floor(pen);
  s.frac64 = (int)((pen - whole) * 64);
  s.gx = (int)std::lround(rx + whole * cs + base * sn);
  s.gy = (int)std::lround(ry - whole * sn + base * cs);
  return true;
}

// True when a DC's pixels are what the text is drawn for: a recording DC (printer, metafile)
// stands for a device of another resolution and keeps outlines.
bool ScreenPixels(const gdi::DcRecord* dc) { return !dc->recorder && dc->kind != gdi::DcKind::Info; }

// Scratch memory for a run's coverage mask, kept between calls (one per drawing thread).
std::vector<unsigned char>& ScratchMask() {
  thread_local std::vector<unsigned char> buf;
  return buf;
}

// Draws a run with its reference point at device (rx, ry) under the DC's font, colours and
// background mode. `align` is the TA_ word; `clipRect` (device) limits everything when set;
// `opaqueRect` (device) is filled with the background colour first when set. Returns the
// run's width in device pixels.
//
// With the glyph cache on, glyphs are taken as ready coverage masks where that gives the same
// pixels (quarter turns, pens on the 1/64 grid), and solid rectangles are set directly;
// everything else is filled with cairo into the run's mask as with the cache off.
double DrawRun(FontCtx& c, double rx, double ry, UINT align, const RECT* clipRect, const RECT* opaqueRect,
               const Run& run) {
  gdi::DcRecord* dc = c.dc;
  if (dc->vector) {
    // Pages that keep text as text (printing).
    gdi::VectorTextRun v;
    v.inst = c.inst;
    v.lf = c.lf;
    v.chars = &run.chars;
    v.adv = &run.adv;
    v.prefixes = &run.prefixes;
    v.drawGlyphs = run.drawGlyphs;
    return gdi::VectorDrawText(dc, v, rx, ry, align, clipRect, opaqueRect);
  }
  const fontengine::Metrics& m = c.M();
  const bool fast = gdi::glyphcache::Enabled();
  double W = 0;
  for (double a : run.adv) W += a;

  gdi::Region clip = dc->EffectiveClip();
  if (clipRect) clip.IntersectWith(gdi::Region(*clipRect));

  if (opaqueRect) {
    int w = opaqueRect->right - opaqueRect->left, h = opaqueRect->bottom - opaqueRect->top;
    if (fast) {
      if (w > 0 && h > 0) FillSolid(dc, clip, *opaqueRect, dc->st.bkColor);
    } else {
      gdi::Region fill(*opaqueRect);
      fill.IntersectWith(dc->EffectiveClip());
      if (clipRect) fill.IntersectWith(gdi::Region(*clipRect));
      if (w > 0 && h > 0 && !fill.IsEmpty()) {
        RECT fb = fill.Box();
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, fb.right - fb.left, fb.bottom - fb.top);
        cairo_t* cr = cairo_create(mask);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        Composite(dc, fill, mask, fb.left, fb.top, dc->st.bkColor);
        cairo_surface_destroy(mask);
      }
    }
  }

  // The escapement turns the baseline and the glyphs alike (the orientation is not used,
  // as in GDI's compatible graphics mode). Quarter turns are exact so that their glyph
  // origins stay on whole pixels.
  double angle = c.lf.lfEscapement / 10.0 * M_PI / 180.0;
  double cs = std::cos(angle), sn = std::sin(angle);
  const bool quarterTurn = c.lf.lfEscapement % 900 == 0;
  int quarter = -1;
  if (quarterTurn) {
    static const double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    quarter = (int)(((c.lf.lfEscapement / 900) % 4 + 4) % 4);
    cs = kCos[quarter];
    sn = kSin[quarter];
  }
  // Local frame: x along the baseline, y down; device = ref + x * (cs, -sn) + y * (sn, cs).
  double x0 = 0;
  UINT h = align & TA_CENTER;
  if (h == TA_RIGHT)
    x0 = -W;
  else if (h == TA_CENTER)
    x0 = -std::floor(W / 2);
  double base = m.ascent;  // TA_TOP
  UINT v = align & TA_BASELINE;
  if (v == TA_BASELINE)
    base = 0;
  else if (v == TA_BOTTOM)
    base = -m.descent;
  if (quarterTurn) {  // keep glyph origins on whole pixels
    rx = std::round(rx);
    ry = std::round(ry);
  }
  auto toDev = [&](double x, double y, double& dx, double& dy) {
    dx = rx + x * cs + y * sn;
    dy = ry - x * sn + y * cs;
  };

  // Screen forms of the glyphs: unturned text with whole-pixel pens on a DC drawn for its
  // own pixels (null where a glyph is drawn from its outline).
  std::vector<const fontengine::ScreenGlyph*> screen(run.chars.size(), nullptr);
  if (run.drawGlyphs && quarter == 0 && ScreenPixels(dc) && rx == std::floor(rx) && ry == std::floor(ry) &&
      base == std::floor(base)) {
    double pen = x0;
    for (size_t i = 0; i < run.chars.size(); ++i) {
      if (pen == std::floor(pen) && std::fabs(pen) < (1 << 24)) screen[i] = c.inst->screenGlyph(run.chars[i].uni);
      pen += run.adv[i];
    }
  }

  Box local;
  local.Add(x0, base - m.ascent);
  local.Add(x0 + W, base + m.descent);
  {
    double pen = x0;
    for (size_t i = 0; i < run.chars.size(); ++i) {
      const fontengine::GlyphMetrics& g = c.inst->glyph(run.chars[i].uni);
      if (g.hasInk) {
        local.Add(pen + g.inkLeft, base - g.inkTop);
        local.Add(pen + g.inkRight, base - g.inkBottom);
      }
      if (const fontengine::ScreenGlyph* sg = screen[i]) {
        local.Add(pen + sg->left, base + sg->top);
        local.Add(pen + sg->left + sg->width, base + sg->top + sg->height);
      }
      pen += run.adv[i];
    }
  }
  Box dev;
  for (double lx : {local.l, local.r})
    for (double ly : {local.t, local.b}) {
      double dx, dy;
      toDev(lx, ly, dx, dy);
      dev.Add(dx, dy);
    }
  int bx = (int)std::floor(dev.l) - 2, by = (int)std::floor(dev.t) - 2;
  int bw = (int)std::ceil(dev.r) + 2 - bx, bh = (int)std::ceil(dev.b) + 2 - by;
  RECT cb = clip.Box();
  int cx0 = std::max<int>(bx, cb.left), cy0 = std::max<int>(by, cb.top);
  int cx1 = std::min<int>(bx + bw, cb.right), cy1 = std::min<int>(by + bh, cb.bottom);
  if (clip.IsEmpty() || cx1 <= cx0 || cy1 <= cy0) return W;
  bx = cx0;
  by = cy0;
  bw = cx1 - cx0;
  bh = cy1 - cy0;

  cairo_matrix_t mtx;
  cairo_matrix_init(&mtx, cs, -sn, sn, cs, rx - bx, ry - by);
  bool mono = dc->Mono() || c.lf.lfQuality == NONANTIALIASED_QUALITY;

  // Background of the text cell in OPAQUE mode. Without a turn of a fraction of a quarter
  // and with whole-pixel ends the cell is a whole-pixel rectangle: set it directly.
  if (dc->st.bkMode == OPAQUE) {
    if (fast && quarterTurn && std::fabs(W) < 1e9 && W == std::floor(W)) {
      double ax, ay, zx, zy;
      toDev(x0, base - m.ascent, ax, ay);
      toDev(x0 + W, base + m.descent, zx, zy);
      RECT cell{(LONG)std::lround(std::min(ax, zx)), (LONG)std::lround(std::min(ay, zy)),
                (LONG)std::lround(std::max(ax, zx)), (LONG)std::lround(std::max(ay, zy))};
      FillSolid(dc, clip, cell, dc->st.bkColor);
    } else {
      cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
      cairo_t* cr = cairo_create(mask);
      cairo_set_matrix(cr, &mtx);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_rectangle(cr, x0, base - m.ascent, W, m.ascent + m.descent);
      cairo_fill(cr);
      cairo_destroy(cr);
      Composite(dc, clip, mask, bx, by, dc->st.bkColor);
      cairo_surface_destroy(mask);
    }
  }

  bool decorated = false;
  if (W > 0) decorated = c.lf.lfUnderline || c.lf.lfStrikeOut;
  for (auto& p : run.prefixes) decorated = decorated || p.second > p.first;
  const bool cached = fast && quarterTurn;

  // One glyph and nothing else (the document engine draws text so): its cached mask is the
  // run's mask, blend it straight into the DC.
  bool firstRefused = false;  // the cache refused the first glyph already
  if (!decorated && run.drawGlyphs && run.chars.size() == 1 && screen[0]) {
    const fontengine::ScreenGlyph* sg = screen[0];
    if (sg->width > 0)
      Composite(dc, clip, sg->data.data(), sg->width, sg->width, sg->height, (int)(rx + x0) + sg->left,
                (int)(ry + base) + sg->top, dc->st.textColor);
    return W;
  }
  if (cached && !decorated && run.drawGlyphs && run.chars.size() == 1) {
    CachedSpot spot;
    gdi::glyphcache::Mask gm;
    if (CacheSpot(x0, base, rx, ry, cs, sn, spot)) {
      if (gdi::glyphcache::Find(*c.inst, run.chars[0].uni, quarter, spot.frac64, mono, gm)) {
        if (gm.width > 0)
          Composite(dc, clip, gm.data, gm.width, gm.width, gm.height, spot.gx + gm.left, spot.gy + gm.top,
                    dc->st.textColor);
        return W;
      }
      firstRefused = true;
    }
  }

  // The run's mask: with the cache on, scratch memory reused between calls (a one-off
  // buffer for huge runs); with it off, a new surface as ever.
  cairo_surface_t* mask;
  std::vector<unsigned char> oneOff;
  if (fast) {
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, bw);
    size_t need = (size_t)stride * bh;
    std::vector<unsigned char>& buf = need <= (1u << 22) ? ScratchMask() : oneOff;
    if (buf.size() < need) buf.resize(need);
    std::fill_n(buf.data(), need, 0);
    mask = cairo_image_surface_create_for_data(buf.data(), CAIRO_FORMAT_A8, bw, bh, stride);
  } else {
    mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
  }
  cairo_t* cr = cairo_create(mask);
  cairo_set_matrix(cr, &mtx);
  cairo_set_antialias(cr, mono ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (run.drawGlyphs) {
    // Each glyph is filled on its own so that its pixels do not depend on its neighbours:
    // a string drawn at once equals its characters drawn one by one at the measured steps.
    double pen = x0;
    for (size_t i = 0; i < run.chars.size(); ++i) {
      CachedSpot spot;
      gdi::glyphcache::Mask gm;
      if (const fontengine::ScreenGlyph* sg = screen[i]) {
        if (sg->width > 0) {
          cairo_surface_flush(mask);
          BlendOver(cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), bw, bh,
                    sg->data.data(), sg->width, sg->width, sg->height,
                    (int)(rx + pen) + sg->left - bx, (int)(ry + base) + sg->top - by);
          cairo_surface_mark_dirty(mask);
        }
      } else if (cached && !(i == 0 && firstRefused) && CacheSpot(pen, base, rx, ry, cs, sn, spot) &&
          gdi::glyphcache::Find(*c.inst, run.chars[i].uni, quarter, spot.frac64, mono, gm)) {
        if (gm.width > 0) {
          cairo_surface_flush(mask);
          BlendOver(cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), bw, bh, gm.data,
                    gm.width, gm.width, gm.height, spot.gx + gm.left - bx, spot.gy + gm.top - by);
          cairo_surface_mark_dirty(mask);
        }
      } else {
        c.inst->appendPath(cr, run.chars[i].uni, pen, base);
        cairo_fill(cr);
      }
      pen += run.adv[i];
    }
  }
  if (W > 0) {
    if (c.lf.lfUnderline) cairo_rectangle(cr, x0, base + m.underlinePos, W, m.underlineSize);
    if (c.lf.lfStrikeOut) cairo_rectangle(cr, x0, base - m.strikeoutPos, W, m.strikeoutSize);
  }
  for (auto& p : run.prefixes)
    if (p.second > p.first) cairo_rectangle(cr, x0 + p.first, base + m.underlinePos, p.second - p.first, m.underlineSize);
  cairo_fill(cr);
  cairo_destroy(cr);
  Composite(dc, clip, mask, bx, by, dc->st.textColor);
  cairo_surface_destroy(mask);
  return W;
}

// Device advances of the characters (glyph advance plus the DC's character extra).
std::vector<double> Advances(const FontCtx& c, const std::vector<TextChar>& chars) {
  std::vector<double> adv;
  adv.reserve(chars.size());
  int extra = c.CharExtraDevice();
  for (const TextChar& ch : chars) adv.push_back(c.inst->glyph(ch.uni).advance + extra);
  return adv;
}

// Logical width of characters [from, to) of a list.
int LogicalWidth(const FontCtx& c, const std::vector<TextChar>& chars, size_t from, size_t to) {
  double w = 0;
  for (size_t i = from; i < to && i < chars.size(); ++i) w += c.inst->glyph(chars[i].uni).advance;
  return c.ToLogX(w) + c.dc->st.charExtra * (int)(std::min(to, chars.size()) - std::min(from, to));
}

}  // namespace

// ---- Measuring -------------------------------------------------------------------------------
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  if (!size || count < 0 || (!text && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontCtx c;
  if (!GetFontCtx(hdc, c)) return FALSE;
  std::vector<TextChar> chars = c.inst->split(text, count);
  size->cx = LogicalWidth(c, chars, 0, chars.size());
  size->cy = c.ToLogY(c.M().height);
  return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  if (!tm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontCtx c;
  if (!GetFontCtx(hdc, c)) return FALSE;
  const fontengine::Metrics& m = c.M();
  std::memset(tm, 0, sizeof *tm);
  tm->tmAscent = c.ToLogY(m.ascent);
  tm->tmDescent = c.ToLogY(m.descent);
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  tm->tmInternalLeading = tm->tmHeight - c.ToLogY(m.em);
  tm->tmExternalLeading = c.ToLogY(m.externalLeading);
  tm->tmAveCharWidth = c.ToLogX(m.aveCharWidth);
  tm->tmMaxCharWidth = c.ToLogX(m.maxCharWidth);
  tm->tmWeight = m.weight;
  tm->tmOverhang = m.overhang;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = m.firstChar;
  tm->tmLastChar = m.lastChar;
  tm->tmDefaultChar = m.defaultChar;
  tm->tmBreakChar = m.breakChar;
  tm->tmItalic = m.italic;
  tm->tmUnderlined = m.underlined;
  tm->tmStruckOut = m.struckOut;
  tm->tmPitchAndFamily = m.pitchAndFamily;
  tm->tmCharSet = m.charSet;
  return TRUE;
}

BOOL GetCharABCWidthsA(HDC hdc, UINT first, UINT last, LPABC abc) {
  if (!abc || last < first) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontCtx c;
  if (!GetFontCtx(hdc, c)) return FALSE;
  for (UINT code = first;; ++code) {
    const fontengine::GlyphMetrics& g = c.inst->glyph(c.inst->charFromCode(code).uni);
    ABC& o = abc[code - first];
    if (c.unit) {
      o.abcA = g.abcA;
      o.abcB = (UINT)g.abcB;
      o.abcC = g.abcC;
    } else {
      int adv = c.ToLogX(g.advance);
      o.abcA = c.ToLogX(g.abcA);
      o.abcB = (UINT)c.ToLogX(g.abcB);
      o.abcC = adv - o.abcA - (int)o.abcB;
    }
    if (code == last) break;
  }
  return TRUE;
}

BOOL GetCharABCWidthsFloatA(HDC hdc, UINT first, UINT last, LPABCFLOAT abc) {
  if (!abc || last < first) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontCtx c;
  if (!GetFontCtx(hdc, c)) return FALSE;
  for (UINT code = first;; ++code) {
    const fontengine::GlyphMetrics& g = c.inst->glyph(c.inst->charFromCode(code).uni);
    ABCFLOAT& o = abc[code - first];
    double k = c.unit ? 1.0 : 1.0 / c.sx;
    if (g.hasInk) {
      o.abcfA = (FLOAT)(g.inkLeft * k);
      o.abcfB = (FLOAT)((g.inkRight - g.inkLeft) * k);
    } else {
      o.abcfA = 0;
      o.abcfB = 0;
    }
    o.abcfC = (FLOAT)(g.advance * k - o.abcfA - o.abcfB);
    if (code == last) break;
  }
  return TRUE;
}

BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths) {
  if (!widths || last < first) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontCtx c;
  if (!GetFontCtx(hdc, c)) return FALSE;
  for (UINT code = first;; ++code) {
    widths[code - first] = c.ToLogX(c.inst->glyph(c.inst->charFromCode(code).uni).advance);
    if (code == last) break;
  }
  return TRUE;
}

int GetTextFaceA(HDC hdc, int count, LPSTR face) {
  FontCtx c;
  if (!GetFontCtx(hdc, c)) return 0;
  const std::string& name = c.inst->faceName();
  if (!face) return (int)name.size() + 1;
  if (count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int n = std::min<int>((int)name.size(), count - 1);
  // Never cut a double-byte character in half.
  if (n < (int)name.size() && n > 0) {
    int i = 0;
    while (i < n) i += ((BYTE)name[i] >= 0x81 && i + 1 < (int)name.size()) ? 2 : 1;
    if (i > n) n -= 1;
  }
  std::memcpy(face, name.data(), n);
  face[n] = 0;
  return n + 1;
}

int GetTextCharsetInfo(HDC hdc, LPFONTSIGNATURE sig, DWORD flags) {
  (void)flags;
  FontCtx c;
  if (sig) std::memset(sig, 0, sizeof *sig);
  if (!GetFontCtx(hdc, c)) return DEFAULT_CHARSET;
  BYTE cs = c.M().charSet;
  if (sig) {
    switch (cs) {
      case ANSI_CHARSET: sig->fsCsb[0] = 0x00000001; break;
      case GB2312_CHARSET: sig->fsCsb[0] = 0x00040000; break;
      case SYMBOL_CHARSET: sig->fsCsb[0] = 0x80000000u; break;
      default: break;
    }
  }
  return cs;
}

int GetTextCharset(HDC hdc) { return GetTextCharsetInfo(hdc, nullptr, 0); }

// ---- Drawing ---------------------------------------------------------------------------------
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  if (!text && count > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
  // A metafile DC records the call as given, then draws as any DC.
  if (EmfRecorder* rec = EmfRecorderOf(hdc)) rec->ExtTextOutA(x, y, options, rect, text, count, dx);
  gdi::DcRecord* dc = gdi::DcBeginDraw(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  FontCtx c;
  GetFontCtx(hdc, c, dc);
  Run run;
  run.chars = c.inst->split(text, (int)count);
  if (dx) {
    size_t byte = 0;
    for (const TextChar& ch : run.chars) {
      double a = dx[byte] + (ch.bytes == 2 ? dx[byte + 1] : 0);
      run.adv.push_back(c.unit ? a : a * c.sx);
      byte += ch.bytes;
    }
  } else {
    run.adv = Advances(c, run.chars);
  }
  UINT align = dc->st.textAlign;
  POINT ref{x, y};
  if (align & TA_UPDATECP) ref = dc->st.curPos;
  double rx, ry;
  dc->ToDeviceF(ref.x, ref.y, rx, ry);
  RECT devRect{};
  bool haveRect = rect && (options & (ETO_OPAQUE | ETO_CLIPPED));
  if (haveRect) devRect = DeviceRect(dc, *rect);
  double W = DrawRun(c, rx, ry, align, haveRect && (options & ETO_CLIPPED) ? &devRect : nullptr,
                     haveRect && (options & ETO_OPAQUE) ? &devRect : nullptr, run);
  if (align & TA_UPDATECP) {
    double angle = c.lf.lfEscapement / 10.0 * M_PI / 180.0;
    double lw = c.unit ? W : W / c.sx;
    UINT h = align & TA_CENTER;
    double sign = h == TA_RIGHT ? -1 : (h == TA_CENTER ? 0 : 1);
    dc->st.curPos.x = ref.x + (LONG)std::lround(sign * lw * std::cos(angle));
    dc->st.curPos.y = ref.y - (LONG)std::lround(sign * lw * std::sin(angle));
  }
  gdi::DcEndDraw(dc);
  return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ExtTextOutA(hdc, x, y, 0, nullptr, text, (UINT)count, nullptr);
}

// ---- DrawText --------------------------------------------------------------------------------
namespace {

struct Para {
  std::string text;
  std::vector<size_t> prefixBytes;  // byte offsets of characters to underline
};

// Removes '&' prefixes: "&x" underlines x, "&&" shows one '&', a final lone '&' vanishes.
Para StripPrefixes(const std::string& s, bool process) {
  Para p;
  if (!process) {
    p.text = s;
    return p;
  }
  for (size_t i = 0; i < s.size();) {
    BYTE b = (BYTE)s[i];
    size_t len = (b >= 0x81 && b <= 0xFE && i + 1 < s.size()) ? 2 : 1;
    if (b == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        p.text += '&';
        i += 2;
        continue;
      }
      if (i + 1 < s.size()) p.prefixBytes.push_back(p.text.size());
      ++i;
      continue;
    }
    p.text.append(s, i, len);
    i += len;
  }
  return p;
}

struct Line {
  std::vector<TextChar> chars;
  std::vector<size_t> prefixChars;  // indexes into chars
};

bool IsBlank(const TextChar& c) { return c.bytes == 1 && (c.code == ' ' || c.code == '\t'); }

struct Layout {
  const FontCtx& c;
  UINT fmt;
  int tabW;
  // Logical x of each character start and the line width, tabs expanded from x = 0.
  int Positions(const std::vector<TextChar>& chars, size_t from, size_t to, std::vector<int>* xs) const {
    int x = 0;
    for (size_t i = from; i < to; ++i) {
      if (xs) xs->push_back(x);
      if (chars[i].bytes == 1 && chars[i].code == '\t' && (fmt & DT_EXPANDTABS))
        x = (x / tabW + 1) * tabW;
      else
        x += LogicalWidth(c, chars, i, i + 1);
    }
    return x;
  }
  int Width(const std::vector<TextChar>& chars) const { return Positions(chars, 0, chars.size(), nullptr); }
};

// Splits a paragraph into lines no wider than `width` where it can: between words (blanks are
// dropped at a break), before and after double-byte characters. A Latin word wider than the
// line stays whole unless DT_EDITCONTROL asks for it to be broken between characters.
std::vector<std::pair<size_t, size_t>> WrapLines(const Layout& L, const std::vector<TextChar>& chars, int width) {
  std::vector<std::pair<size_t, size_t>> lines;
  size_t n = chars.size();
  size_t i = 0;
  if (n == 0) {
    lines.push_back({0, 0});
    return lines;
  }
  while (i < n) {
    size_t start = i;
    int x = 0;
    bool haveBreak = false;
    size_t breakEnd = start, breakNext = start;
    size_t j = start;
    bool ended = false;
    while (j < n) {
      const TextChar& ch = chars[j];
      if (IsBlank(ch)) {
        size_t k = j;
        while (k < n && IsBlank(chars[k])) {
          if (chars[k].code == '\t' && (L.fmt & DT_EXPANDTABS))
            x = (x / L.tabW + 1) * L.tabW;
          else
            x += LogicalWidth(L.c, chars, k, k + 1);
          ++k;
        }
        haveBreak = true;
        breakEnd = j;
        breakNext = k;
        j = k;
        continue;
      }
      int w = LogicalWidth(L.c, chars, j, j + 1);
      if (x + w > width && j > start) {
        if (ch.bytes == 2 || chars[j - 1].bytes == 2) {
          // Break right before this character (after any blank run already passed).
          if (haveBreak && breakNext == j)
            lines.push_back({start, breakEnd});
          else
            lines.push_back({start, j});
          i = j;
        } else if (haveBreak && breakNext > start) {
          lines.push_back({start, breakEnd});
          i = breakNext;
        } else if (L.fmt & DT_EDITCONTROL) {
          lines.push_back({start, j});
          i = j;
        } else {
          // The word overflows: keep it whole and break after it.
          size_t e = j;
          while (e < n && !IsBlank(chars[e]) && chars[e].bytes == 1) ++e;
          size_t next = e;
          while (next < n && IsBlank(chars[next])) ++next;
          lines.push_back({start, e});
          i = next;
        }
        ended = true;
        break;
      }
      x += w;
      if (ch.bytes == 2) {
        haveBreak = true;
        breakEnd = breakNext = j + 1;
      }
      ++j;
    }
    if (!ended) {
      lines.push_back({start, n});
      i = n;
    }
  }
  return lines;
}

std::vector<TextChar> Slice(const std::vector<TextChar>& v, size_t a, size_t b) {
  return std::vector<TextChar>(v.begin() + std::min(a, v.size()), v.begin() + std::min(b, v.size()));
}

// Shortens a line that is wider than `width` with "..." as the ellipsis flags ask.
void ApplyEllipsis(const Layout& L, const Instance& inst, Line& line, int width, UINT fmt) {
  if (L.Width(line.chars) <= width) return;
  std::vector<TextChar> dots = inst.split("...", 3);
  int dotsW = L.Width(dots);
  auto fits = [&](const std::vector<TextChar>& v) { return L.Width(v) + dotsW <= width; };
  std::vector<TextChar>& cs = line.chars;
  if (fmt & DT_PATH_ELLIPSIS) {
    size_t sep = cs.size();
    for (size_t i = 0; i < cs.size(); ++i)
      if (cs[i].bytes == 1 && (cs[i].code == '\\' || cs[i].code == '/')) sep = i;
    if (sep < cs.size() && sep > 0) {
      std::vector<TextChar> tail = Slice(cs, sep, cs.size());
      int tailW = L.Width(tail);
      size_t keep = sep;
      while (keep > 0 && L.Width(Slice(cs, 0, keep)) + dotsW + tailW > width) --keep;
      if (L.Width(Slice(cs, 0, keep)) + dotsW + tailW <= width) {
        std::vector<TextChar> out = Slice(cs, 0, keep);
        out.insert(out.end(), dots.begin(), dots.end());
        out.insert(out.end(), tail.begin(), tail.end());
        std::vector<size_t> pf;
        for (size_t p : line.prefixChars)
          if (p < keep) pf.push_back(p);
        cs = out;
        line.prefixChars = pf;
        return;
      }
    }
  }
  size_t keep = cs.size();
  if (fmt & DT_WORD_ELLIPSIS) {
    // Drop whole words from the end while they do not fit.
    while (keep > 0 && !fits(Slice(cs, 0, keep))) {
      size_t k = keep;
      while (k > 0 && IsBlank(cs[k - 1])) --k;
      while (k > 0 && !IsBlank(cs[k - 1]) && cs[k - 1].bytes == 1 && !(k < keep && cs[k].bytes == 2)) --k;
      if (k > 0 && k == keep) --k;  // a double-byte character is a word by itself
      if (k == 0) break;
      keep = k;
      while (keep > 0 && IsBlank(cs[keep - 1])) --keep;
    }
  }
  while (keep > 0 && !fits(Slice(cs, 0, keep))) --keep;
  std::vector<TextChar> out = Slice(cs, 0, keep);
  out.insert(out.end(), dots.begin(), dots.end());
  std::vector<size_t> pf;
  for (size_t p : line.prefixChars)
    if (p < keep) pf.push_back(p);
  cs = out;
  line.prefixChars = pf;
}

// The frame DrawText lays its lines out in, and where a point of it lies on the device.
struct TurnedFrame {
  bool turned = false;
  RECT frame{};  // the layout rectangle, logical units
  const gdi::DcRecord* dc = nullptr;
  double cx = 0, cy = 0;        // device centre of the caller's rectangle
  double halfW = 0, halfH = 0;  // device half extents along the baseline and across the lines
  double su = 1, sv = 1;        // logical -> device scale along the baseline and across
  double cs = 1, sn = 0;        // the escapement's cosine and sine

  static TurnedFrame Of(const FontCtx& c, const gdi::DcRecord* dc, const RECT& r, bool follow) {
    TurnedFrame t;
    t.dc = dc;
    t.frame = r;
    const int esc = (int)(((long long)c.lf.lfEscapement % 3600 + 3600) % 3600);
    if (!follow || esc == 0) return t;
    t.turned = true;
    const bool across = ((esc + 450) / 900) % 2 == 1;  // nearest quarter turn is upright
    const LONG w = std::labs(r.right - r.left), h = std::labs(r.bottom - r.top);
    t.frame = RECT{0, 0, across ? h : w, across ? w : h};
    RECT d = DeviceRect(dc, r);
    t.cx = (d.left + d.right) / 2.0;
    t.cy = (d.top + d.bottom) / 2.0;
    t.halfW = (across ? d.bottom - d.top : d.right - d.left) / 2.0;
    t.halfH = (across ? d.right - d.left : d.bottom - d.top) / 2.0;
    t.su = c.unit ? 1 : (across ? c.sy : c.sx);
    t.sv = c.unit ? 1 : (across ? c.sx : c.sy);
    if (esc % 900 == 0) {  // exact, as the text itself is drawn
      static const double kQuarterCos[4] = {1, 0, -1, 0}, kQuarterSin[4] = {0, 1, 0, -1};
      t.cs = kQuarterCos[esc / 900];
      t.sn = kQuarterSin[esc / 900];
    } else {
      const double a = esc / 10.0 * M_PI / 180.0;
      t.cs = std::cos(a);
      t.sn = std::sin(a);
    }
    return t;
  }
  // Device point of frame point (x, y): the frame turns about the rectangle's centre.
  void ToDevice(int x, int y, double& dx, double& dy) const {
    if (!turned) {
      dc->ToDeviceF(x, y, dx, dy);
      return;
    }
    const double u = x * su - halfW, v = y * sv - halfH;
    dx = cx + u * cs + v * sn;
    dy = cy - u * sn + v * cs;
  }
};

std::string JoinBytes(const std::vector<TextChar>& chars) {
  std::string s;
  for (const TextChar& ch : chars) {
    if (ch.bytes == 2) s += (char)(ch.code >> 8);
    s += (char)(ch.code & 0xFF);
  }
  return s;
}

}  // namespace

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!rect || (!text && count != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string s;
  if (text) s = count < 0 ? std::string(text) : std::string(text, (size_t)count);
  UINT fmt = format;
  int tabChars = 8;
  if (fmt & DT_TABSTOP) {
    tabChars = (int)((fmt >> 8) & 0xFF);
    fmt &= ~0xFF00u;  // those bits are the tab size, not flags
  }
  bool calc = fmt & DT_CALCRECT;
  gdi::DcRecord* dc = calc ? gdi::LookupDC(hdc) : gdi::DcBeginDraw(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  FontCtx c;
  GetFontCtx(hdc, c, dc);
  const fontengine::Metrics& m = c.M();
  int lineH = c.ToLogY(m.height) + ((fmt & DT_EXTERNALLEADING) ? c.ToLogY(m.externalLeading) : 0);
  Layout L{c, fmt, std::max(1, tabChars * std::max(1, c.ToLogX(m.aveCharWidth)))};
  bool single = fmt & DT_SINGLELINE;
  // A turned font lays the text out in the rectangle turned with it: lines run along the
  // escapement and follow one another across it, so that the rectangle's extent along the
  // escapement (the nearest quarter turn) is the line width. `frame` is the rectangle in the
  // text's own frame (x along the baseline, y towards the following lines). Measuring
  // (DT_CALCRECT) stays in the text's own frame too: its rectangle is the text's length by
  // the height of its lines.
  const TurnedFrame turn = TurnedFrame::Of(c, dc, *rect, !calc);
  const RECT& frame = turn.frame;
  int width = frame.right - frame.left;

  // Paragraphs.
  std::vector<std::string> paras;
  if (single) {
    paras.push_back(s);
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
      if (i == s.size()) {
        paras.push_back(s.substr(start));
        break;
      }
      if (s[i] == '\r' || s[i] == '\n') {
        paras.push_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
    // A final line break does not open an empty last line.
    if (paras.size() > 1 && paras.back().empty()) paras.pop_back();
  }

  std::vector<Line> lines;
  for (const std::string& ps : paras) {
    Para p = StripPrefixes(ps, !(fmt & DT_NOPREFIX));
    std::vector<TextChar> chars = c.inst->split(p.text.data(), (int)p.text.size());
    // Map prefix byte offsets to character indexes.
    std::vector<size_t> prefixChars;
    {
      size_t byte = 0;
      for (size_t i = 0; i < chars.size(); ++i) {
        for (size_t pb : p.prefixBytes)
          if (pb == byte) prefixChars.push_back(i);
        byte += chars[i].bytes;
      }
    }
    std::vector<std::pair<size_t, size_t>> ranges;
    if ((fmt & DT_WORDBREAK) && !single)
      ranges = WrapLines(L, chars, width);
    else
      ranges.push_back({0, chars.size()});
    for (auto& r : ranges) {
      Line line;
      line.chars = Slice(chars, r.first, r.second);
      for (size_t pc : prefixChars)
        if (pc >= r.first && pc < r.second) line.prefixChars.push_back(pc - r.first);
      lines.push_back(std::move(line));
    }
  }
  if (lines.empty()) lines.push_back(Line{});

  bool ellipsis = fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
  if (ellipsis)
    for (Line& line : lines) ApplyEllipsis(L, *c.inst, line, width, fmt);
  if ((fmt & DT_MODIFYSTRING) && ellipsis && text && lines.size() == 1) {
    // Write the shown text back, never past the caller's original byte count.
    std::string shown = JoinBytes(lines[0].chars);
    size_t limit = s.size();
    size_t n = std::min(shown.size(), limit);
    std::memcpy(const_cast<char*>(text), shown.data(), n);
    if (n < limit) const_cast<char*>(text)[n] = 0;
  }

  int total = lineH * (int)lines.size();
  if (calc) {
    int maxW = 0;
    for (const Line& line : lines) maxW = std::max(maxW, L.Width(line.chars));
    rect->right = rect->left + maxW;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = frame.top;
  int result = total;
  if (single) {
    if (fmt & DT_VCENTER) {
      y = (frame.top + frame.bottom - lineH) / 2;
      result = y - frame.top + lineH;
    } else if (fmt & DT_BOTTOM) {
      y = frame.bottom - lineH;
      result = y - frame.top + lineH;
    }
  }
  RECT devClip = DeviceRect(dc, *rect);
  bool clip = !(fmt & DT_NOCLIP);
  UINT savedAlign = dc->st.textAlign;
  // A metafile DC records each line as a text-out at its top-left corner.
  EmfRecorder* rec = EmfRecorderOf(hdc);
  if (rec && (savedAlign & ~TA_RTLREADING) != (TA_LEFT | TA_TOP)) rec->SetTextAlign(TA_LEFT | TA_TOP);
  for (size_t li = 0; li < lines.size(); ++li, y += lineH) {
    const Line& line = lines[li];
    if ((fmt & DT_EDITCONTROL) && li > 0 && y + lineH > frame.bottom) break;
    std::vector<int> xs;
    int w = L.Positions(line.chars, 0, line.chars.size(), &xs);
    int x = frame.left;
    if (fmt & DT_RIGHT)
      x = frame.right - w;
    else if (fmt & DT_CENTER)
      x = (frame.left + frame.right - w) / 2;
    Run run;
    run.chars = line.chars;
    for (size_t i = 0; i < xs.size(); ++i) {
      int next = i + 1 < xs.size() ? xs[i + 1] : w;
      run.adv.push_back(c.unit ? next - xs[i] : (next - xs[i]) * c.sx);
    }
    if (!(fmt & DT_HIDEPREFIX))
      for (size_t pc : line.prefixChars) {
        double a = 0;
        for (size_t i = 0; i < pc; ++i) a += run.adv[i];
        run.prefixes.push_back({a, a + run.adv[pc]});
      }
    run.drawGlyphs = !(fmt & DT_PREFIXONLY);
    double rx, ry;
    turn.ToDevice(x, y, rx, ry);
    if (rec && run.drawGlyphs) {
      std::string bytes = JoinBytes(line.chars);
      std::vector<INT> dx;
      for (size_t i = 0; i < line.chars.size(); ++i) {
        int next = i + 1 < xs.size() ? xs[i + 1] : w;
        dx.push_back(next - xs[i]);
        if (line.chars[i].bytes == 2) dx.push_back(0);
      }
      POINT at{x, y};
      if (turn.turned) at = dc->ToLogical((int)std::lround(rx), (int)std::lround(ry));
      rec->ExtTextOutA(at.x, at.y, clip ? ETO_CLIPPED : 0, rect, bytes.data(), (UINT)bytes.size(), dx.data());
    }
    DrawRun(c, rx, ry, TA_LEFT | TA_TOP, clip ? &devClip : nullptr, nullptr, run);
  }
  if (rec && (savedAlign & ~TA_RTLREADING) != (TA_LEFT | TA_TOP)) rec->SetTextAlign(savedAlign);
  dc->st.textAlign = savedAlign;
  gdi::DcEndDraw(dc);
  return result;
}

// ---- Outlines --------------------------------------------------------------------------------
namespace {

FIXED ToFixed(double v) {
  int32_t f = (int32_t)std::lround(v * 65536.0);
  FIXED r;
  r.value = (short)(f >> 16);
  r.fract = (WORD)(f & 0xFFFF);
  return r;
}

double FromFixed(FIXED f) { return f.value + f.fract / 65536.0; }

struct OutlineWriter {
  // The records written are the first `len` bytes of `buf`, which grows by doubling.
  std::vector<BYTE> buf;
  size_t len = 0;
  size_t headerAt = 0;
  size_t curveAt = 0;
  bool inCurve = false;
  WORD curveType = 0;

  void Put(const void* p, size_t n) {
    if (len + n > buf.size()) buf.resize(std::max(2 * buf.size(), len + n + 256));
    std::memcpy(buf.data() + len, p, n);
    len += n;
  }
  void StartContour(double x, double y) {
    inCurve = false;
    headerAt = len;
    TTPOLYGONHEADER h{};
    h.dwType = TT_POLYGON_TYPE;
    h.pfxStart.x = ToFixed(x);
    h.pfxStart.y = ToFixed(y);
    Put(&h, sizeof h);
  }
  void NewRecord(WORD type) {
    curveAt = len;
    WORD hdr[2] = {type, 0};
    Put(hdr, sizeof hdr);
    inCurve = true;
    curveType = type;
  }
  // Adds a point to the open record of that type, or to a new record.
  void Point(WORD type, double x, double y) {
    if (!inCurve || curveType != type) NewRecord(type);
    POINTFX p{ToFixed(x), ToFixed(y)};
    Put(&p, sizeof p);
    WORD n;
    std::memcpy(&n, buf.data() + curveAt + 2, sizeof n);
    ++n;
    std::memcpy(buf.data() + curveAt + 2, &n, sizeof n);
  }
  void EndContour() {
    inCurve = false;
    DWORD cb = (DWORD)(len - headerAt);
    std::memcpy(buf.data() + headerAt, &cb, sizeof cb);
  }
};

}  // namespace

DWORD GetGlyphOutlineA(HDC hdc, UINT ch, UINT format, LPGLYPHMETRICS gm, DWORD cb, LPVOID buffer, const MAT2* mat) {
  if (!mat || !gm || (format & GGO_GLYPH_INDEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return GDI_ERROR;
  }
  UINT kind = format & ~(UINT)(GGO_UNHINTED);
  if (kind != GGO_METRICS && kind != GGO_NATIVE && kind != GGO_BEZIER) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return GDI_ERROR;
  }
  FontCtx c;
  if (!GetFontCtx(hdc, c)) return GDI_ERROR;
  TextChar tc = c.inst->charFromCode(ch);
  const fontengine::GlyphMetrics& g = c.inst->glyph(tc.uni);
  fontengine::Outline o = c.inst->outline(tc.uni);
  double m11 = FromFixed(mat->eM11), m12 = FromFixed(mat->eM12), m21 = FromFixed(mat->eM21),
         m22 = FromFixed(mat->eM22);
  auto xf = [&](double x, double y, double& ox, double& oy) {
    ox = x * m11 + y * m21;
    oy = x * m12 + y * m22;
  };
  Box box;
  for (auto& contour : o.contours)
    for (auto& p : contour) {
      double X, Y;
      xf(p.x, p.y, X, Y);
      p.x = X;
      p.y = Y;
      box.Add(X, Y);
    }
  std::memset(gm, 0, sizeof *gm);
  if (!box.Empty() && g.hasInk) {
    int l = (int)std::floor(box.l), r = (int)std::ceil(box.r);
    int b = (int)std::floor(box.t), t = (int)std::ceil(box.b);  // box.t/b hold min/max y
    gm->gmBlackBoxX = (UINT)std::max(1, r - l);
    gm->gmBlackBoxY = (UINT)std::max(1, t - b);
    gm->gmptGlyphOrigin.x = l;
    gm->gmptGlyphOrigin.y = t;
  } else {
    gm->gmBlackBoxX = gm->gmBlackBoxY = 1;
  }
  double ix, iy;
  xf(g.advance, 0, ix, iy);
  gm->gmCellIncX = (short)std::lround(ix);
  gm->gmCellIncY = (short)std::lround(iy);
  if (kind == GGO_METRICS) return 0;

  OutlineWriter w;
  if (kind == GGO_NATIVE) {
    for (const auto& contour : o.contours) {
      size_t n = contour.size();
      if (n == 0) continue;
      // Start at an on-curve point (or midway between two conic controls).
      size_t first = n;
      for (size_t i = 0; i < n; ++i)
        if (contour[i].tag == 'o') {
          first = i;
          break;
        }
      std::vector<fontengine::Outline::Point> pts;
      if (first == n) {
        const auto& a = contour[n - 1];
        const auto& b = contour[0];
        pts.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2, 'o'});
        pts.insert(pts.end(), contour.begin(), contour.end());
      } else {
        for (size_t k = 0; k < n; ++k) pts.push_back(contour[(first + k) % n]);
      }
      pts.push_back(pts[0]);  // close back to the start
      w.StartContour(pts[0].x, pts[0].y);
      size_t i = 1;
      while (i < pts.size()) {
        if (pts[i].tag == 'o') {
          // A run of straight lines.
          w.NewRecord(TT_PRIM_LINE);
          while (i < pts.size() && pts[i].tag == 'o') {
            w.Point(TT_PRIM_LINE, pts[i].x, pts[i].y);
            ++i;
          }
        } else {
          // A spline: its control points and the on-curve point that ends it.
          WORD type = pts[i].tag == 'q' ? TT_PRIM_QSPLINE : TT_PRIM_CSPLINE;
          w.NewRecord(type);
          while (i < pts.size() && pts[i].tag != 'o') {
            w.Point(type, pts[i].x, pts[i].y);
            ++i;
          }
          if (i < pts.size()) {
            w.Point(type, pts[i].x, pts[i].y);
            ++i;
          }
        }
      }
      w.EndContour();
    }
  } else {
    struct Sink : fontengine::PathSink {
      OutlineWriter* w;
      double cx = 0, cy = 0;
      bool open = false;
      void moveTo(double x, double y) override {
        if (open) w->EndContour();
        w->StartContour(x, y);
        open = true;
        cx = x;
        cy = y;
      }
      void lineTo(double x, double y) override {
        w->Point(TT_PRIM_LINE, x, y);
        cx = x;
        cy = y;
      }
      void quadTo(double qx, double qy, double x, double y) override {
        cubicTo(cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y), x,
                y);
      }
      void cubicTo(double ax, double ay, double bx, double by, double x, double y) override {
        w->Point(TT_PRIM_CSPLINE, ax, ay);
        w->Point(TT_PRIM_CSPLINE, bx, by);
        w->Point(TT_PRIM_CSPLINE, x, y);
        cx = x;
        cy = y;
      }
      void closePath() override {}
    } sink;
    sink.w = &w;
    fontengine::Decompose(o, sink);
    if (sink.open) w.EndContour();
  }
  DWORD need = (DWORD)w.len;
  if (!buffer || cb == 0) return need;
  if (cb < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return GDI_ERROR;
  }
  std::memcpy(buffer, w.buf.data(), need);
  return need;
}

// ---- Enumeration -----------------------------------------------------------------------------
namespace {

struct FamilyEntry {
  std::string gbkName;
  std::vector<BYTE> charsets;
  BYTE pitchAndFamily;
};

// Every face name and installed family with the character sets it is reported with. Nothing
// here opens a face: an installed family is reported with the Western set only (the set a
// face of it resolved without one reports) and with its pitch as fontconfig knows it.
std::vector<FamilyEntry> AllFamilies() {
  std::vector<FamilyEntry> v;
  auto has = [&](const std::string& n) {
    for (auto& e : v)
      if (e.gbkName == n) return true;
    return false;
  };
  for (const fontengine::Alias& a : fontengine::AllAliases()) {
    FamilyEntry e{fontengine::Utf8ToGbkName(a.name), {}, a.pitchAndFamily};
    if (a.charSet == GB2312_CHARSET)
      e.charsets = {GB2312_CHARSET, ANSI_CHARSET};
    else
      e.charsets = {a.charSet};
    if (!has(e.gbkName)) v.push_back(e);
  }
  for (const fontengine::InstalledFamily& fam : fontengine::InstalledFamilyPitches()) {
    std::string g = fontengine::Utf8ToGbkName(fam.name);
    if (g.empty() || g.size() >= LF_FACESIZE || has(g)) continue;
    v.push_back(FamilyEntry{g, {ANSI_CHARSET}, (BYTE)(fam.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH)});
  }
  return v;
}

const char* ScriptName(BYTE cs) {
  switch (cs) {
    case GB2312_CHARSET: return "CHINESE_GB2312";
    case SYMBOL_CHARSET: return "Symbol";
    default: return "Western";
  }
}

// With `metrics` false the callback gets the names, sets and pitches only (its text metrics and
// the cell sizes of its LOGFONTA are 0), and no face is opened.
int Enumerate(const char* family, BYTE charset, bool ex, bool metrics, FONTENUMPROCA proc, LPARAM lParam) {
  if (!proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int result = 1;
  for (const FamilyEntry& e : AllFamilies()) {
    if (family && *family && lstrcmpiA(family, e.gbkName.c_str()) != 0) continue;
    for (BYTE cs : e.charsets) {
      if (charset != DEFAULT_CHARSET && cs != charset) continue;
      ENUMLOGFONTEXA elf{};
      elf.elfLogFont.lfWeight = FW_NORMAL;
      elf.elfLogFont.lfCharSet = cs;
      elf.elfLogFont.lfOutPrecision = OUT_STROKE_PRECIS;
      elf.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
      elf.elfLogFont.lfQuality = DRAFT_QUALITY;
      elf.elfLogFont.lfPitchAndFamily = e.pitchAndFamily;
      std::strncpy(elf.elfLogFont.lfFaceName, e.gbkName.c_str(), LF_FACESIZE - 1);
      std::strncpy((char*)elf.elfFullName, e.gbkName.c_str(), LF_FULLFACESIZE - 1);
      std::strncpy((char*)elf.elfStyle, "Regular", LF_FACESIZE - 1);
      std::strncpy((char*)elf.elfScript, ScriptName(cs), LF_FACESIZE - 1);
      NEWTEXTMETRICEXA ntm{};
      if (metrics) {
        LOGFONTA req{};
        req.lfHeight = -16;
        req.lfCharSet = cs;
        std::strncpy(req.lfFaceName, e.gbkName.c_str(), LF_FACESIZE - 1);
        auto inst = fontengine::Resolve(req);
        const fontengine::Metrics& m = inst->metrics();
        elf.elfLogFont.lfHeight = m.height;
        elf.elfLogFont.lfWidth = m.aveCharWidth;
        NEWTEXTMETRICA& t = ntm.ntmTm;
        t.tmHeight = m.height;
        t.tmAscent = m.ascent;
        t.tmDescent = m.descent;
        t.tmInternalLeading = m.internalLeading;
        t.tmExternalLeading = m.externalLeading;
        t.tmAveCharWidth = m.aveCharWidth;
        t.tmMaxCharWidth = m.maxCharWidth;
        t.tmWeight = FW_NORMAL;
        t.tmDigitizedAspectX = t.tmDigitizedAspectY = 96;
        t.tmFirstChar = m.firstChar;
        t.tmLastChar = m.lastChar;
        t.tmDefaultChar = m.defaultChar;
        t.tmBreakChar = m.breakChar;
        t.tmPitchAndFamily = m.pitchAndFamily;
        t.tmCharSet = cs;
        t.ntmFlags = NTM_REGULAR;
        t.ntmSizeEM = 2048;
        t.ntmCellHeight = (UINT)std::lround(2048.0 * m.height / std::max(1, m.em));
        t.ntmAvgWidth = (UINT)std::lround(2048.0 * m.aveCharWidth / std::max(1, m.em));
        ntm.ntmFontSig.fsCsb[0] = cs == GB2312_CHARSET ? 0x00040000 : cs == SYMBOL_CHARSET ? 0x80000000u : 1;
      }
      result = ex ? proc((const LOGFONTA*)&elf, (const TEXTMETRICA*)&ntm, TRUETYPE_FONTTYPE, lParam)
                  : proc((const LOGFONTA*)&elf, (const TEXTMETRICA*)&ntm.ntmTm, TRUETYPE_FONTTYPE, lParam);
      if (result == 0) return 0;
      if (!ex) break;  // EnumFontFamilies reports each family once
    }
  }
  return result;
}

}  // namespace

int EnumFontFamiliesA(HDC hdc, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam) {
  (void)hdc;
  return Enumerate(family, DEFAULT_CHARSET, false, true, proc, lParam);
}

namespace {
// The Ex enumeration of the face and character set a LOGFONTA names.
int EnumerateNamed(const LOGFONTA* lf, bool metrics, FONTENUMPROCA proc, LPARAM lParam) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  char face[LF_FACESIZE + 1];
  std::memcpy(face, lf->lfFaceName, LF_FACESIZE);
  face[LF_FACESIZE] = 0;
  return Enumerate(face, lf->lfCharSet, true, metrics, proc, lParam);
}
}  // namespace

int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lf, FONTENUMPROCA proc, LPARAM lParam, DWORD flags) {
  (void)hdc;
  (void)flags;
  return EnumerateNamed(lf, true, proc, lParam);
}

int EnumFontFamilyNamesA(LPLOGFONTA lf, FONTENUMPROCA proc, LPARAM lParam) {
  return EnumerateNamed(lf, false, proc, lParam);
}

int AddFontResourceA(LPCSTR file) {
  (void)file;
  return 0;
}

BOOL RemoveFontResourceA(LPCSTR file) {
  (void)file;
  return FALSE;
}
