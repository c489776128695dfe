// BMP and DIB: file header, information headers of every generation (core 12 bytes,
// 40-byte info, the 52/56-byte bitfield variants, V4 108 and V5 124 bytes), 1/4/8/16/24/32
// bits per pixel, uncompressed, RLE8, RLE4, bit fields, embedded JPEG/PNG; top-down and
// bottom-up rows. Also the colour-plus-AND-mask images inside icons.
#include <cstring>

#include "platform/gdi/codec_internal.h"

namespace codec {

namespace {

enum : uint32_t {
  kBiRgb = 0,
  kBiRle8 = 1,
  kBiRle4 = 2,
  kBiBitfields = 3,
  kBiJpeg = 4,
  kBiPng = 5,
  kBiAlphaBitfields = 6,
};

// One channel of a bit-field pixel: where it sits and how to widen it to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  void Set(uint32_t m) {
    mask = m;
    shift = 0;
    bits = 0;
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    uint32_t v = m >> shift;
    while (v & 1) {
      ++bits;
      v >>= 1;
    }
  }
  uint8_t Get(uint32_t px) const {
    if (!bits) return 0;
    uint32_t v = (px & mask) >> shift;
    if (bits >= 8) return uint8_t(v >> (bits - 8));
    uint32_t maxv = (1u << bits) - 1;
    v &= maxv;
    return uint8_t((v * 255 + maxv / 2) / maxv);
  }
};

// The most pixels an RLE picture may have per byte of its data, and a size any RLE picture
// may have. Runs fill 255 pixels from two bytes and a line end finishes a row from two, so a
// real picture (even a blank page whose rows are all line ends) stays far below this; a few
// bytes that announce a huge picture are refused before it is allocated.
constexpr uint64_t kRlePixelsPerByte = 4096;
constexpr uint64_t kRleMinPixels = 65536;

// Expands RLE8/RLE4 data into one index per pixel (bottom-up row order as stored).
// Pixels the data skips keep index 0. Running off the data ends decoding (as a truncated
// file would), it does not fail: many writers omit the end-of-bitmap marker.
void DecodeRle(const uint8_t* s, size_t n, bool rle4, int w, int h, std::vector<uint8_t>& idx) {
  size_t pos = 0;
  int64_t x = 0, y = 0;
  auto put = [&](uint8_t v) {
    if (x < w && y < h) idx[size_t(y) * size_t(w) + size_t(x)] = v;
    ++x;
  };
  while (pos + 2 <= n && y < h) {
    uint8_t count = s[pos], value = s[pos + 1];
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count && x < w; ++i)
        put(rle4 ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (pos + 2 > n) break;
      x += s[pos];
      y += s[pos + 1];
      pos += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      size_t bytes = rle4 ? (size_t(value) + 1) / 2 : size_t(value);
      if (!InRange(n, pos, bytes)) break;
      for (int i = 0; i < value; ++i)
        put(rle4 ? ((i & 1) ? (s[pos + i / 2] & 0x0F) : (s[pos + i / 2] >> 4)) : s[pos + i]);
      pos += (bytes + 1) & ~size_t(1);
    }
  }
}

}  // namespace

ImageStatus DecodeDibImpl(const uint8_t* p, size_t n, size_t bitsOffset, bool iconMask,
                          DecodedImage& out) {
  if (n < 4) return ImageStatus::Corrupt;
  const uint32_t hs = RdU32(p);
  int64_t w, hRaw;
  int bpp;
  uint32_t compression = kBiRgb, clrUsed = 0;
  bool core = false;
  double dpiX = 96, dpiY = 96;
  if (hs == 12) {
    if (n < 12) return ImageStatus::Corrupt;
    core = true;
    w = RdU16(p + 4);
    hRaw = RdU16(p + 6);
    bpp = RdU16(p + 10);
  } else if (hs >= 40 && hs <= 1024) {
    if (n < hs) return ImageStatus::Corrupt;
    w = RdI32(p + 4);
    hRaw = RdI32(p + 8);
    bpp = RdU16(p + 14);
    compression = RdU32(p + 16);
    dpiX = DpiFromPpm(RdI32(p + 24));
    dpiY = DpiFromPpm(RdI32(p + 28));
    clrUsed = RdU32(p + 32);
  } else {
    return hs > 1024 || hs < 12 ? ImageStatus::Corrupt : ImageStatus::NotSupported;
  }
  const bool topDown = hRaw < 0;
  int64_t h = topDown ? -hRaw : hRaw;
  if (iconMask) h /= 2;
  if (w <= 0 || h <= 0) return ImageStatus::Corrupt;
  if (!SizeAllowed(w, h)) return ImageStatus::TooLarge;

  // Embedded JPEG or PNG: the bits are a whole file of that format.
  if (!core && (compression == kBiJpeg || compression == kBiPng)) {
    size_t off = bitsOffset ? bitsOffset : hs;
    if (off >= n) return ImageStatus::Corrupt;
    ImageStatus st = compression == kBiJpeg ? DecodeJpeg(p + off, n - off, out) : DecodePng(p + off, n - off, out);
    if (st == ImageStatus::Ok) {
      out.dpiX = dpiX;
      out.dpiY = dpiY;
    }
    return st;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return ImageStatus::NotSupported;
  switch (compression) {
    case kBiRgb: break;
    case kBiRle8: if (bpp != 8 || topDown) return ImageStatus::Corrupt; break;
    case kBiRle4: if (bpp != 4 || topDown) return ImageStatus::Corrupt; break;
    case kBiBitfields:
    case kBiAlphaBitfields: if (bpp != 16 && bpp != 32) return ImageStatus::Corrupt; break;
    default: return ImageStatus::NotSupported;
  }

  // Channel masks: in the header from 52 bytes on, else after a 40-byte header.
  Channel rc, gc, bc, ac;
  size_t tableOff = core ? 12 : hs;
  bool bitfields = compression == kBiBitfields || compression == kBiAlphaBitfields;
  if (bitfields) {
    uint32_t m[4] = {0, 0, 0, 0};
    if (hs >= 52) {
      for (int i = 0; i < 3; ++i) m[i] = RdU32(p + 40 + 4 * i);
      if (hs >= 56) m[3] = RdU32(p + 52);
    } else {
      int count = compression == kBiAlphaBitfields ? 4 : 3;
      if (!InRange(n, tableOff, size_t(count) * 4)) return ImageStatus::Corrupt;
      for (int i = 0; i < count; ++i) m[i] = RdU32(p + tableOff + 4 * i);
      tableOff += size_t(count) * 4;
    }
    rc.Set(m[0]);
    gc.Set(m[1]);
    bc.Set(m[2]);
    ac.Set(m[3]);
  } else if (bpp == 16) {
    rc.Set(0x7C00);
    gc.Set(0x03E0);
    bc.Set(0x001F);
  } else if (bpp == 32) {
    rc.Set(0x00FF0000);
    gc.Set(0x0000FF00);
    bc.Set(0x000000FF);
  }

  // Colour table.
  const size_t entrySize = core ? 3 : 4;
  uint64_t tableEntries = 0;
  if (bpp <= 8) tableEntries = clrUsed ? clrUsed : (1u << bpp);
  else if (!core) tableEntries = clrUsed;  // an optional table that the pixels do not use
  if (tableEntries > 65536) return ImageStatus::Corrupt;
  size_t tableBytes = size_t(tableEntries) * entrySize;
  uint32_t palette[256];
  int paletteCount = 0;
  if (bpp <= 8) {
    if (!InRange(n, tableOff, tableBytes)) {
      // A table cut short by the bits offset or the end of data: use what is there.
      if (tableOff >= n) return ImageStatus::Corrupt;
      tableEntries = (n - tableOff) / entrySize;
    }
    uint64_t usable = tableEntries < (1u << bpp) ? tableEntries : (1u << bpp);
    for (uint64_t i = 0; i < usable; ++i) {
      const uint8_t* e = p + tableOff + i * entrySize;
      palette[i] = 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
    paletteCount = int(usable);
  }
  size_t bits = bitsOffset ? bitsOffset : tableOff + tableBytes;
  if (bits > n) return ImageStatus::Corrupt;
  const uint8_t* src = p + bits;
  const size_t avail = n - bits;

  const uint64_t stride = ((uint64_t(w) * bpp + 31) / 32) * 4;
  const bool rle = compression == kBiRle8 || compression == kBiRle4;
  // The data must be there before the picture is allocated: every row's bits (the last may
  // lack its padding), or for RLE as many bytes as the picture needs at the most a run of
  // runs, line ends and skips fills from so few.
  const uint64_t lastRow = (uint64_t(w) * bpp + 7) / 8;
  if (!rle && uint64_t(avail) < stride * uint64_t(h - 1) + lastRow) return ImageStatus::Corrupt;
  if (rle && uint64_t(w) * uint64_t(h) > kRleMinPixels &&
      uint64_t(w) * uint64_t(h) > uint64_t(avail) * kRlePixelsPerByte)
    return ImageStatus::Corrupt;
  if (!out.Allocate(int(w), int(h))) return ImageStatus::TooLarge;
  out.dpiX = dpiX;
  out.dpiY = dpiY;
  auto lookup = [&](unsigned i) -> uint32_t { return int(i) < paletteCount ? palette[i] : 0xFF000000u; };
  auto store = [](uint8_t* d, uint32_t argb) {
    d[0] = uint8_t(argb);
    d[1] = uint8_t(argb >> 8);
    d[2] = uint8_t(argb >> 16);
    d[3] = uint8_t(argb >> 24);
  };
  auto destRow = [&](int64_t fileRow) { return out.Row(int(topDown ? fileRow : h - 1 - fileRow)); };

  if (rle) {
    std::vector<uint8_t> idx(size_t(w) * size_t(h), 0);
    DecodeRle(src, avail, compression == kBiRle4, int(w), int(h), idx);
    for (int64_t y = 0; y < h; ++y) {
      uint8_t* d = destRow(y);
      const uint8_t* s = idx.data() + size_t(y) * size_t(w);
      for (int64_t x = 0; x < w; ++x) store(d + 4 * x, lookup(s[x]));
    }
    out.pixelFormat = bpp == 8 ? ImagePixelFormat::Indexed8 : ImagePixelFormat::Indexed4;
    return ImageStatus::Ok;
  }

  bool anyAlpha = false;
  for (int64_t y = 0; y < h; ++y) {
    const uint8_t* s = src + stride * uint64_t(y);
    uint8_t* d = destRow(y);
    for (int64_t x = 0; x < w; ++x) {
      uint32_t argb;
      switch (bpp) {
        case 1: argb = lookup((s[x >> 3] >> (7 - (x & 7))) & 1); break;
        case 4: argb = lookup((x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4)); break;
        case 8: argb = lookup(s[x]); break;
        case 24: argb = 0xFF000000u | (uint32_t(s[3 * x + 2]) << 16) | (uint32_t(s[3 * x + 1]) << 8) | s[3 * x]; break;
        default: {
          uint32_t px = bpp == 16 ? RdU16(s + 2 * x) : RdU32(s + 4 * x);
          uint8_t a = 0xFF;
          if (ac.bits) {
            a = ac.Get(px);
          } else if (bpp == 32 && !bitfields) {
            a = uint8_t(px >> 24);  // kept only when some pixel has a non-zero value
            if (a) anyAlpha = true;
          }
          argb = (uint32_t(a) << 24) | (uint32_t(rc.Get(px)) << 16) | (uint32_t(gc.Get(px)) << 8) | bc.Get(px);
        }
      }
      store(d + 4 * x, argb);
    }
  }
  // A 32-bit picture without alpha mask stores zero in the fourth byte: opaque. When some
  // byte is non-zero the writer meant alpha (as 32-bit pictures with transparency do).
  const bool plain32 = bpp == 32 && !bitfields;
  if (plain32 && !anyAlpha)
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 0xFF;

  switch (bpp) {
    case 1: out.pixelFormat = ImagePixelFormat::Indexed1; break;
    case 4: out.pixelFormat = ImagePixelFormat::Indexed4; break;
    case 8: out.pixelFormat = ImagePixelFormat::Indexed8; break;
    case 16:
      out.pixelFormat = ac.bits ? ImagePixelFormat::Argb32
                                : (gc.bits == 6 ? ImagePixelFormat::Rgb565 : ImagePixelFormat::Rgb555);
      break;
    case 24: out.pixelFormat = ImagePixelFormat::Rgb24; break;
    default:
      out.pixelFormat = (ac.bits || (plain32 && anyAlpha)) ? ImagePixelFormat::Argb32 : ImagePixelFormat::Rgb32;
  }

  if (iconMask) {
    // The AND mask (1 bit a pixel, bottom-up) follows the colour bits; a set bit is a
    // transparent pixel. Pictures with real alpha ignore it; a missing mask means opaque.
    bool hasAlpha = bpp == 32 && (ac.bits || anyAlpha);
    uint64_t maskStride = ((uint64_t(w) + 31) / 32) * 4;
    uint64_t maskOff = stride * uint64_t(h);
    if (!hasAlpha && maskOff <= avail && maskStride * uint64_t(h) <= avail - maskOff) {
      const uint8_t* m = src + maskOff;
      for (int64_t y = 0; y < h; ++y) {
        uint8_t* d = destRow(y);
        const uint8_t* mr = m + maskStride * uint64_t(y);
        for (int64_t x = 0; x < w; ++x)
          if ((mr[x >> 3] >> (7 - (x & 7))) & 1) d[4 * x + 3] = 0;
      }
    }
    if (!hasAlpha) out.pixelFormat = ImagePixelFormat::Argb32;
  }
  return ImageStatus::Ok;
}

ImageStatus DecodeBmp(const uint8_t* p, size_t n, DecodedImage& out) {
  if (n < 14 + 12) return ImageStatus::Corrupt;
  uint32_t offBits = RdU32(p + 10);
  uint32_t hs = RdU32(p + 14);
  // Trust the stored bits offset when it points past the header and inside the file.
  size_t bitsOffset = 0;
  if (offBits >= 14 + hs && offBits < n) bitsOffset = offBits - 14;
  return DecodeDibImpl(p + 14, n - 14, bitsOffset, false, out);
}

ImageStatus EncodeBmp(const DecodedImage& img, std::vector<uint8_t>& out) {
  const bool alpha = img.HasTransparency();
  const uint32_t w = uint32_t(img.width), h = uint32_t(img.height);
  const uint32_t hs = alpha ? 124 : 40;
  const uint64_t stride = alpha ? uint64_t(w) * 4 : ((uint64_t(w) * 24 + 31) / 32) * 4;
  const uint64_t imageSize = stride * h;
  const uint64_t total = 14 + hs + imageSize;
  if (total > 0xFFFFFFFFu) return ImageStatus::TooLarge;
  out.reserve(size_t(total));
  // File header.
  PutU8(out, 'B');
  PutU8(out, 'M');
  PutU32(out, uint32_t(total));
  PutU32(out, 0);
  PutU32(out, 14 + hs);
  // Information header.
  PutU32(out, hs);
  PutI32(out, int32_t(w));
  PutI32(out, int32_t(h));  // bottom-up
  PutU16(out, 1);
  PutU16(out, alpha ? 32 : 24);
  PutU32(out, alpha ? kBiBitfields : kBiRgb);
  PutU32(out, uint32_t(imageSize));
  PutU32(out, PpmFromDpi(img.dpiX));
  PutU32(out, PpmFromDpi(img.dpiY));
  PutU32(out, 0);
  PutU32(out, 0);
  if (alpha) {
    PutU32(out, 0x00FF0000);
    PutU32(out, 0x0000FF00);
    PutU32(out, 0x000000FF);
    PutU32(out, 0xFF000000);
    PutU32(out, 0x73524742);  // colour space 'sRGB'
    for (int i = 0; i < 9 + 3; ++i) PutU32(out, 0);  // end points, gamma
    PutU32(out, 4);  // rendering intent: pictures
    PutU32(out, 0);  // profile data
    PutU32(out, 0);  // profile size
    PutU32(out, 0);  // reserved
  }
  for (int64_t y = int64_t(h) - 1; y >= 0; --y) {
    const uint8_t* s = img.Row(int(y));
    size_t start = out.size();
    if (alpha) {
      out.insert(out.end(), s, s + size_t(w) * 4);
    } else {
      for (uint32_t x = 0; x < w; ++x) {
        out.push_back(s[4 * x]);
        out.push_back(s[4 * x + 1]);
        out.push_back(s[4 * x + 2]);
      }
    }
    out.resize(start + size_t(stride), 0);
  }
  return ImageStatus::Ok;
}

}  // namespace codec
