// Cache of rasterised glyph coverage for the text functions.
//
// Drawing a glyph means building its outline as a cairo path and filling it, which costs far
// more than blending the resulting coverage into the DC. Text is mostly drawn unrotated or
// turned by quarter turns at whole-pixel (or simple fractional) pen positions, so the same few
// thousand coverage masks come back again and again. A mask is kept per font instance,
// character, quarter turn, fractional pen offset (1/64 pixel) and antialiasing mode: those
// decide every pixel of it, and the text functions draw a glyph from the cache only where the
// result is the very mask the direct fill would produce at that spot (see text.cpp).
//
// The cache is bounded (least recently used masks go first). Text is drawn on the UI thread;
// the masks are kept per thread all the same, so that a thread drawing into its own DC never
// shares them. The switch and the bound below hold for the whole process; clearing, the
// statistics and trimming at once concern the calling thread's masks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fontengine {
class Instance;
}

namespace gdi::glyphcache {

// Coverage of one glyph, 8 bits a pixel, rows of `width` bytes. Pixel (0, 0) lies at
// (left, top) from the glyph's whole-pixel origin. Valid until the next Find().
struct Mask {
  int left = 0, top = 0;
  int width = 0, height = 0;
  const uint8_t* data = nullptr;
};

// The coverage of `uni` in `inst` with its origin `frac64` / 64 pixel along the baseline from
// a whole pixel, the baseline turned by `quarter` quarter turns counter-clockwise (0..3),
// filled without antialiasing when `mono`. Returns false when the glyph cannot be drawn from
// a mask (its outline is not on the 1/64-pixel grid, so its pixels could depend on where it
// is drawn, or it is larger than 512 x 512 pixels): the caller fills it directly. A glyph
// without ink gives an empty mask.
bool Find(const fontengine::Instance& inst, char32_t uni, int quarter, int frac64, bool mono, Mask& out);

// Process-wide switch (on by default); switching off also empties the cache.
void SetEnabled(bool on);
bool Enabled();

// Upper bound of the memory the masks take, in bytes (default 4 MB); excess masks are
// dropped at once, least recently used first.
void SetLimit(size_t bytes);
size_t Limit();
void Clear();

struct Stats {
  size_t entries = 0, bytes = 0;
  uint64_t hits = 0, misses = 0, evictions = 0;
};
Stats GetStats();

}  // namespace gdi::glyphcache
