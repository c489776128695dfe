// GlyphCacheTable of rasterised glyph coverage: see glyphcache.h.
//
// Why a mask drawn here equals the direct fill at any whole-pixel offset: cairo turns path
// coordinates into 24.8 fixed point and rasterises in integer arithmetic, so moving a path
// by whole pixels moves its coverage by whole pixels, provided the coordinates it receives
// are the same up to that whole-pixel shift. Outline points on the 1/64 grid plus a pen on
// the 1/64 grid plus whole numbers add up exactly in doubles; the only inexact values are the
// cubic controls made from conic ones (2/3 of a 1/64 step), which sit on the 1/192 grid and
// thus at least 1/1536 pixel from any rounding tie of the fixed-point conversion, so the tiny
// error of adding a different whole number cannot change how they round. Glyphs whose
// outline is off that grid are refused and drawn directly by the caller.
#include "platform/gdi/glyphcache.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/gdi/fontengine.h"

namespace gdi::glyphcache {
namespace {

// Largest glyph kept (pixels of its box before trimming): 512 x 512.
constexpr int64_t kMaxMaskPixels = 512 * 512;

// Bookkeeping per mask besides its pixels (list and hash nodes, the entry itself).
constexpr size_t kEntryOverhead = 128;

struct Key {
  uint64_t font;
  uint32_t glyph;  // character << 9 | quarter << 7 | mono << 6 | frac64
  bool operator==(const Key& o) const { return font == o.font && glyph == o.glyph; }
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    uint64_t h = k.font * 0x9E3779B97F4A7C15ull ^ ((uint64_t)k.glyph * 0xC2B2AE3D27D4EB4Full);
    return (size_t)(h ^ (h >> 29));
  }
};

struct Entry {
  Key key;
  bool usable = true;  // false: the outline is off the grid, draw directly
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> data;
  size_t Bytes() const { return data.capacity() + kEntryOverhead; }
};

// The switch and the bound hold for the whole process; the masks belong to the thread that
// drew them (text is drawn on the UI thread; another thread drawing gets its own masks).
std::atomic<bool> g_enabled{true};
std::atomic<size_t> g_limit{4u << 20};

struct GlyphCacheTable {
  size_t bytes = 0;
  uint64_t hits = 0, misses = 0, evictions = 0;
  std::list<Entry> lru;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;

  void Trim(size_t keepFor) {
    size_t limit = g_limit.load(std::memory_order_relaxed);
    while (!lru.empty() && bytes + keepFor > limit) {
      Entry& e = lru.back();
      bytes -= e.Bytes();
      index.erase(e.key);
      lru.pop_back();
      ++evictions;
    }
  }
  void Clear() {
    lru.clear();
    index.clear();
    bytes = 0;
  }
};

GlyphCacheTable& C() {
  thread_local GlyphCacheTable cache;
  return cache;
}

const double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};

bool OnGrid(double v) {
  double s = v * 64;
  return std::fabs(v) < 32768 && s == std::floor(s);
}

// Fills the glyph as the text functions do (same matrix turn, antialiasing and fill rule)
// into a fresh A8 surface, then keeps the smallest box holding all its ink.
void Rasterise(const fontengine::Instance& inst, char32_t uni, int quarter, int frac64, bool mono, Entry& e) {
  fontengine::Outline o = inst.outline(uni);
  double f = frac64 / 64.0, cs = kCos[quarter], sn = kSin[quarter];
  double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
  for (const auto& contour : o.contours)
    for (const auto& p : contour) {
      if (!OnGrid(p.x) || !OnGrid(p.y)) {
        e.usable = false;
        return;
      }
      double x = f + p.x, y = -p.y;
      double dx = x * cs + y * sn, dy = -x * sn + y * cs;
      l = std::min(l, dx);
      r = std::max(r, dx);
      t = std::min(t, dy);
      b = std::max(b, dy);
    }
  if (l > r) return;  // no ink
  int L = (int)std::floor(l) - 1, T = (int)std::floor(t) - 1;
  int w = (int)std::ceil(r) + 1 - L, h = (int)std::ceil(b) + 1 - T;
  // Huge glyphs are mostly cut by the clip when drawn and would fill the cache alone: the
  // caller fills them directly, inside its clipped run only.
  if ((int64_t)w * h > kMaxMaskPixels) {
    e.usable = false;
    return;
  }

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_matrix_t m;
  cairo_matrix_init(&m, cs, -sn, sn, cs, -L, -T);
  cairo_set_matrix(cr, &m);
  cairo_set_antialias(cr, mono ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  inst.appendPath(cr, uni, f, 0);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const uint8_t* px = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);

  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = px + (size_t)y * stride;
    for (int x = 0; x < w; ++x)
      if (row[x]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = y;
      }
  }
  if (x1 >= 0) {
    e.left = L + x0;
    e.top = T + y0;
    e.width = x1 - x0 + 1;
    e.height = y1 - y0 + 1;
    e.data.resize((size_t)e.width * e.height);
    for (int y = 0; y < e.height; ++y)
      std::copy_n(px + (size_t)(y0 + y) * stride + x0, e.width, e.data.data() + (size_t)y * e.width);
  }
  cairo_surface_destroy(s);
}

}  // namespace

bool Find(const fontengine::Instance& inst, char32_t uni, int quarter, int frac64, bool mono, Mask& out) {
  GlyphCacheTable& c = C();
  if (!g_enabled.load(std::memory_order_relaxed) || quarter < 0 || quarter > 3 || frac64 < 0 || frac64 > 63 ||
      uni > 0x10FFFF)
    return false;
  Key key{inst.serial(), (uint32_t)uni << 9 | (uint32_t)quarter << 7 | (mono ? 1u : 0u) << 6 | (uint32_t)frac64};
  auto it = c.index.find(key);
  std::list<Entry>::iterator e;
  if (it != c.index.end()) {
    ++c.hits;
    e = it->second;
    c.lru.splice(c.lru.begin(), c.lru, e);
  } else {
    ++c.misses;
    Entry fresh;
    fresh.key = key;
    Rasterise(inst, uni, quarter, frac64, mono, fresh);
    fresh.data.shrink_to_fit();
    c.Trim(fresh.Bytes());
    c.lru.push_front(std::move(fresh));
    e = c.lru.begin();
    c.index.emplace(key, e);
    c.bytes += e->Bytes();
  }
  if (!e->usable) return false;
  out.left = e->left;
  out.top = e->top;
  out.width = e->width;
  out.height = e->height;
  out.data = e->data.data();
  return true;
}

void SetEnabled(bool on) {
  g_enabled.store(on, std::memory_order_relaxed);
  if (!on) C().Clear();
}

bool Enabled() { return g_enabled.load(std::memory_order_relaxed); }

void SetLimit(size_t bytes) {
  g_limit.store(bytes, std::memory_order_relaxed);
  C().Trim(0);
}

size_t Limit() { return g_limit.load(std::memory_order_relaxed); }

void Clear() { C().Clear(); }

Stats GetStats() {
  const GlyphCacheTable& c = C();
  return Stats{c.lru.size(), c.bytes, c.hits, c.misses, c.evictions};
}

}  // namespace gdi::glyphcache
