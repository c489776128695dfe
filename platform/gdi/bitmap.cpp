// Bitmaps: device-dependent bitmaps (32-bit and monochrome), DIB sections with direct pixel
// access, and conversions between DIB formats and the 32-bit pixel words of the surfaces.
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/dc_internal.h"

namespace gdi {

namespace {

// This is 268435456 pixels, or 1 GiB at the four bytes a surface uses for each pixel.
const long long kMaxPixels = 1LL << 28;

// The sides are long long, so the product cannot overflow: 65535 * 65535 would not fit in 32 bits.
// A bitmap of 16384 by 16384 just passes, while 20000 by 20000 is refused by the pixel limit
// although both sides are in range.
bool SizeOk(long long w, long long h) { return w > 0 && h > 0 && w <= 65535 && h <= 65535 && w * h <= kMaxPixels; }

// Colour table of a DIB header as pixel words; empty for formats without one.
std::vector<uint32_t> ColorTable(const BITMAPINFO* bmi, UINT usage) {
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  std::vector<uint32_t> t;
  if (h.biBitCount > 8) return t;
  // A biClrUsed of 0 stands for a full table, so 16 entries at 4 bits per pixel. A larger count
  // than the depth allows is cut down, for example 300 to 256 at 8 bits.
  size_t n = h.biClrUsed ? std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount) : (1u << h.biBitCount);
  // The table starts after biSize bytes and not after a fixed header size, so the longer header
  // versions work too.
  const char* base = (const char*)bmi + h.biSize;
  if (usage == DIB_PAL_COLORS) {
    // Indexes into the logical palette; the default palette here.
    std::vector<PALETTEENTRY> pal(20);
    GetPaletteEntries((HPALETTE)StockObject(DEFAULT_PALETTE), 0, 20, pal.data());
    for (size_t i = 0; i < n; ++i) {
      WORD idx;
      std::memcpy(&idx, base + i * 2, 2);
      // The remainder keeps an index from the caller inside the 20 entries read above; index 25
      // takes entry 5.
      const PALETTEENTRY& e = pal[idx % 20];
      t.push_back(((uint32_t)e.peRed << 16) | ((uint32_t)e.peGreen << 8) | e.peBlue);
    }
    return t;
  }
  for (size_t i = 0; i < n; ++i) {
    RGBQUAD q;
    // Copied instead of read through a cast pointer, because the table need not be aligned. An
    // RGBQUAD stores blue first, while a pixel word is 0x00RRGGBB.
    std::memcpy(&q, base + i * 4, 4);
    t.push_back(((uint32_t)q.rgbRed << 16) | ((uint32_t)q.rgbGreen << 8) | q.rgbBlue);
  }
  return t;
}

// Position of the lowest set bit, 10 for 0x7C00. A mask of 0 has to leave early, because the loop
// waits for a set bit and would not end.
int MaskShift(DWORD m) {
  int s = 0;
  if (!m) return 0;
  while (!(m & 1)) { m >>= 1; ++s; }
  return s;
}
int MaskBits(DWORD m) {
  int n = 0;
  while (m) { n += m & 1; m >>= 1; }
  return n;
}
// Scales one channel to the range 0 to 255 with rounding, so the highest value becomes 255
// exactly. In a 5-bit channel 31 gives 255 and 16 gives (16 * 255 + 15) / 31 = 132. Channels of 8
// bits or more just lose their low bits, which also keeps the shift by the bit count below 32.
uint32_t Expand(DWORD v, DWORD mask) {
  if (!mask) return 0;
  int bits = MaskBits(mask);
  uint32_t c = (v & mask) >> MaskShift(mask);
  if (bits >= 8) return c >> (bits - 8);
  uint32_t maxv = (1u << bits) - 1;
  return (c * 255 + maxv / 2) / maxv;
}

// Nearest entry of a colour table.
int Nearest(const std::vector<uint32_t>& table, uint32_t p) {
  int best = 0;
  long bestD = -1;
  for (size_t i = 0; i < table.size(); ++i) {
    long dr = (long)((table[i] >> 16) & 0xFF) - (long)((p >> 16) & 0xFF);
    long dg = (long)((table[i] >> 8) & 0xFF) - (long)((p >> 8) & 0xFF);
    long db = (long)(table[i] & 0xFF) - (long)(p & 0xFF);
    long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index when two entries are equally near. A negative
    // bestD means that nothing has been compared yet; an empty table yields index 0.
    if (bestD < 0 || d < bestD) { bestD = d; best = (int)i; }
  }
  return best;
}

// Decodes one stored row of a DIB.
void DecodeRow(const BITMAPINFOHEADER& h, const uint8_t* src, const std::vector<uint32_t>& table, const DWORD* masks,
               uint32_t* out, int width) {
  switch (h.biBitCount) {
    case 1: case 4: case 8: {
      // The leftmost pixel sits in the high bits of a byte. At 4 bits per pixel there are 2 pixels
      // per byte and the mask is 15, so x = 0 shifts by 4 and x = 1 by 0.
      int bpp = h.biBitCount, per = 8 / bpp, m = (1 << bpp) - 1;
      for (int x = 0; x < width; ++x) {
        int idx = (src[x / per] >> ((per - 1 - x % per) * bpp)) & m;
        // A table with fewer entries than the depth allows can be exceeded by the stored index;
        // such pixels become black.
        out[x] = idx < (int)table.size() ? table[idx] : 0;
      }
      break;
    }
    case 16:
      for (int x = 0; x < width; ++x) {
        DWORD v = src[2 * x] | (src[2 * x + 1] << 8);
        out[x] = (Expand(v, masks[0]) << 16) | (Expand(v, masks[1]) << 8) | Expand(v, masks[2]);
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x)
        out[x] = ((uint32_t)src[3 * x + 2] << 16) | ((uint32_t)src[3 * x + 1] << 8) | src[3 * x];
      break;
    case 32:
      if (h.biCompression == BI_BITFIELDS) {
        for (int x = 0; x < width; ++x) {
          DWORD v;
          std::memcpy(&v, src + 4 * x, 4);
          out[x] = (Expand(v, masks[0]) << 16) | (Expand(v, masks[1]) << 8) | Expand(v, masks[2]);
        }
      } else {
        std::memcpy(out, src, (size_t)width * 4);
      }
      break;
  }
}

void EncodeRow(int bitCount, const uint32_t* in, const std::vector<uint32_t>& table, uint8_t* dst, int width,
               bool monoSource) {
  switch (bitCount) {
    case 1: case 4: case 8: {
      int per = 8 / bitCount;
      // The loop below adds the pixels with OR, so the row must start as zeros. Ten pixels of 1
      // bit take (10 + 7) / 8 = 2 bytes; padding beyond them is left untouched.
      std::memset(dst, 0, (size_t)(width * bitCount + 7) / 8);
      for (int x = 0; x < width; ++x) {
        // A monochrome source bypasses the table: black gives 0 and everything else 1. Other
        // sources take the nearest table colour, also at 1 bit.
        int idx = monoSource && bitCount == 1 ? (in[x] & 0xFFFFFF ? 1 : 0) : Nearest(table, in[x] & 0xFFFFFF);
        dst[x / per] |= (uint8_t)(idx << ((per - 1 - x % per) * bitCount));
      }
      break;
    }
    case 16:
      for (int x = 0; x < width; ++x) {
        uint32_t p = in[x];
        // Keeps the top five bits of each channel in the 5-5-5 layout. The pixel 0xFF8040 becomes
        // 31, 16 and 8, which is 0x7E08, stored low byte first.
        WORD v = (WORD)((((p >> 19) & 0x1F) << 10) | (((p >> 11) & 0x1F) << 5) | ((p >> 3) & 0x1F));
        dst[2 * x] = (uint8_t)v;
        dst[2 * x + 1] = (uint8_t)(v >> 8);
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x) {
        dst[3 * x] = (uint8_t)in[x];
        dst[3 * x + 1] = (uint8_t)(in[x] >> 8);
        dst[3 * x + 2] = (uint8_t)(in[x] >> 16);
      }
      break;
    case 32:
      std::memcpy(dst, in, (size_t)width * 4);
      break;
  }
}

// Gives the masks in the order red, green, blue, on which DecodeRow relies. With BI_BITFIELDS they
// are the three DWORDs behind the header; otherwise 16 bits means 5-5-5. DecodeRow ignores them
// for 24 bits and for table formats.
void StandardMasks(const BITMAPINFO* bmi, DWORD masks[3]) {
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biCompression == BI_BITFIELDS) {
    std::memcpy(masks, (const char*)bmi + h.biSize, 12);
  } else if (h.biBitCount == 16) {
    masks[0] = 0x7C00; masks[1] = 0x03E0; masks[2] = 0x001F;
  } else {
    masks[0] = 0xFF0000; masks[1] = 0xFF00; masks[2] = 0xFF;
  }
}

// Accepts uncompressed layouts alone, so run-length encoded DIBs are refused before a row size is
// computed for them. Longer headers pass because the code finds the table through biSize.
bool FormatOk(const BITMAPINFOHEADER& h) {
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 24: return h.biCompression == BI_RGB;
    case 16: case 32: return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default: return false;
  }
}

// The handle is the object pointer itself. After this call the bitmap belongs to the object
// registry and is released with DeleteObject, not with delete.
HBITMAP Register(BitmapObj* bm) {
  RegisterObject(bm);
  return (HBITMAP)bm;
}

}  // namespace

BitmapObj::~BitmapObj() {
  // The surface goes first: for a directly mapped DIB section its pixels are dibBits, and cairo
  // may still touch them until it is destroyed. Cairo does not own that memory, hence the separate
  // free.
  if (surface) cairo_surface_destroy(surface);
  if (dib) std::free(dibBits);
}

// The surface has 32-bit pixels whatever depth is asked for; bitCount merely records how the
// bitmap presents itself. The result is not registered yet, so the caller must either register it
// or delete it.
BitmapObj* NewBitmap(int width, int height, int bitCount) {
  if (!SizeOk(width, height)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // On failure cairo returns an error surface rather than null, and it is released like a normal
    // one.
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto* bm = new BitmapObj;
  bm->width = width;
  bm->height = height;
  bm->bitCount = bitCount;
  bm->surface = s;
  cairo_surface_flush(s);
  bm->data = cairo_image_surface_get_data(s);
  bm->stride = cairo_image_surface_get_stride(s);
  // A new image surface starts with every pixel 0 (black).
  return bm;
}

// A program can write to the memory of a DIB section at any time without a call, so the surface is
// refreshed from it before the pixels are used. Sections whose memory is the surface itself have
// no dibSync and return at once.
void BitmapObj::ImportDibBits() {
  if (!dibSync || !dibBits) return;
  // Room for the largest table of 256 entries, zeroed, so that a shorter table still leaves
  // defined memory behind it.
  BITMAPINFO* bmi = (BITMAPINFO*)std::calloc(1, sizeof(BITMAPINFOHEADER) + 256 * 4);
  bmi->bmiHeader = dibHeader;
  if (!dibColors.empty()) std::memcpy(bmi->bmiColors, dibColors.data(), dibColors.size() * sizeof(RGBQUAD));
  // The stored colours were resolved to RGB when the section was created, so this holds even if it
  // was made with palette indexes.
  std::vector<uint32_t> table = ColorTable(bmi, DIB_RGB_COLORS);
  DWORD masks[3];
  StandardMasks(bmi, masks);
  if (dibHeader.biCompression == BI_BITFIELDS) std::memcpy(masks, dibColors.data(), 12);
  int rb = DibRowBytes(width, bitCount);
  cairo_surface_flush(surface);
  for (int y = 0; y < height; ++y) {
    // Surface rows run from the top. In a bottom-up section of 10 rows, y = 0 is stored row 9.
    int r = topDown ? y : height - 1 - y;
    DecodeRow(dibHeader, (const uint8_t*)dibBits + (size_t)r * rb, table, masks, Row(y), width);
  }
  // Tells cairo that the pixels changed behind its back, so that it drops what it may have cached
  // of them.
  cairo_surface_mark_dirty(surface);
  std::free(bmi);
}

// The reverse of ImportDibBits, and it rewrites the whole section. Import before changing the
// surface and export afterwards, or direct writes by the program are lost.
void BitmapObj::ExportDibBits() {
  if (!dibSync || !dibBits) return;
  std::vector<uint32_t> table;
  for (const RGBQUAD& q : dibColors) table.push_back(((uint32_t)q.rgbRed << 16) | ((uint32_t)q.rgbGreen << 8) | q.rgbBlue);
  int rb = DibRowBytes(width, bitCount);
  cairo_surface_flush(surface);
  for (int y = 0; y < height; ++y) {
    int r = topDown ? y : height - 1 - y;
    // The source does not count as monochrome even at 1 bit, because the two table colours of a
    // section need not be black and white; the nearest one is chosen.
    EncodeRow(bitCount, Row(y), table, (uint8_t*)dibBits + (size_t)r * rb, width, false);
  }
}

HBITMAP DefaultBitmap() {
  // The initialiser runs once, on the first call, which C++ guarantees with several threads as
  // well. Later calls return the same handle.
  static HBITMAP def = [] {
    BitmapObj* bm = NewBitmap(1, 1, 1);
    bm->stock = true;
    return Register(bm);
  }();
  return def;
}

// Delivers the picture from the top row down, whichever way the DIB is stored, so out[0] is the
// top left pixel. A negative biHeight marks a top-down DIB and height receives its positive value.
bool DecodeDib(const BITMAPINFO* bmi, const void* bits, UINT usage, std::vector<uint32_t>& out, int& width,
               int& height) {
  if (!bmi || !bits) return false;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (!FormatOk(h)) return false;
  width = h.biWidth;
  height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (!SizeOk(width, height)) return false;
  std::vector<uint32_t> table = ColorTable(bmi, usage);
  DWORD masks[3];
  StandardMasks(bmi, masks);
  int rb = DibRowBytes(width, h.biBitCount);
  out.assign((size_t)width * height, 0);
  for (int y = 0; y < height; ++y) {
    int r = h.biHeight < 0 ? y : height - 1 - y;
    DecodeRow(h, (const uint8_t*)bits + (size_t)r * rb, table, masks, &out[(size_t)y * width], width);
  }
  return true;
}

}  // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  if (planes != 1 || (bitCount != 1 && bitCount != 24 && bitCount != 32)) {
    if (!(planes == 1 && (bitCount == 8 || bitCount == 16))) return nullptr;
    bitCount = 32;  // other depths are kept as 32-bit colour
  }
  // A size of 0 is not an error here: it gives a monochrome bitmap of one pixel. Negative sizes
  // reach NewBitmap, which refuses them.
  if (width == 0 || height == 0) width = height = 1, bitCount = 1;
  BitmapObj* bm = NewBitmap(width, height, (int)bitCount);
  if (!bm) return nullptr;
  HBITMAP h = Register(bm);
  // Rows of these raw bits are padded to 16 bits, not to 32 as in a DIB. Ten pixels of 1 bit take
  // 2 bytes, so four such rows make 8.
  if (bits) SetBitmapBits(h, (DWORD)(((width * bitCount + 15) / 16) * 2 * height), bits);
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* b) {
  if (!b) return nullptr;
  return CreateBitmap(b->bmWidth, b->bmHeight, b->bmPlanes, b->bmBitsPixel, b->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || width < 0 || height < 0) return nullptr;
  // An empty size gives a single monochrome pixel, as in CreateBitmap, whatever the DC holds.
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  // Compatible with what the DC holds: a memory DC holding a monochrome bitmap gives monochrome.
  BitmapObj* bm = NewBitmap(width, height, dc->Mono() ? 1 : 32);
  return bm ? Register(bm) : nullptr;
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height) { return CreateCompatibleBitmap(hdc, width, height); }

// Works in two ways. A 32-bit section with the usual masks lends its memory to cairo, so drawing
// and direct access meet in the same bytes. Other formats get a separate surface, and
// ImportDibBits and ExportDibBits carry the pixels across.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before the first check, so that a failed call leaves the caller with a null pointer
  // rather than an old one.
  if (bits) *bits = nullptr;
  if (!bmi || section || (hdc && !LookupDC(hdc))) return nullptr;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (!FormatOk(h)) return nullptr;
  int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (!SizeOk(width, height)) return nullptr;
  size_t rb = (size_t)DibRowBytes(width, h.biBitCount);
  void* mem = std::calloc(rb * height, 1);
  if (!mem) return nullptr;
  DWORD masks[3];
  StandardMasks(bmi, masks);
  bool direct = h.biBitCount == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
  BitmapObj* bm;
  if (direct) {
    // The caller's bits are the surface: bottom-up rows through a negative stride.
    bool topDown = h.biHeight < 0;
    // Cairo starts at the top row, which is the last one in bottom-up memory. With 50 rows of 400
    // bytes that is offset 19600, and the negative stride then steps back towards the start.
    unsigned char* first = (unsigned char*)mem + (topDown ? 0 : rb * (height - 1));
    cairo_surface_t* s = cairo_image_surface_create_for_data(first, CAIRO_FORMAT_RGB24, width, height,
                                                             topDown ? (int)rb : -(int)rb);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      // The surface did not take over the memory, so destroying it is not enough.
      std::free(mem);
      return nullptr;
    }
    bm = new BitmapObj;
    bm->width = width;
    bm->height = height;
    bm->surface = s;
    bm->data = first;
    bm->stride = topDown ? (int)rb : -(int)rb;
  } else {
    bm = NewBitmap(width, height, h.biBitCount);
    if (!bm) {
      std::free(mem);
      return nullptr;
    }
    // Marks the section as one with two copies of its pixels, which the access functions must
    // bring into step.
    bm->dibSync = true;
  }
  bm->bitCount = h.biBitCount;
  bm->dib = true;
  bm->topDown = h.biHeight < 0;
  bm->dibBits = mem;
  bm->dibHeader = h;
  // Just the basic header was copied, so its size is corrected. ImportDibBits rebuilds the header
  // and looks for the table or masks biSize bytes in; the size of a longer header would lead it
  // past them.
  bm->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
  if (h.biBitCount <= 8) {
    std::vector<uint32_t> t = ColorTable(bmi, usage);
    // RGBQUAD order is blue, green, red, so the word 0xFF8000 is stored as 0, 0x80, 0xFF.
    for (uint32_t c : t) bm->dibColors.push_back({(BYTE)c, (BYTE)(c >> 8), (BYTE)(c >> 16), 0});
  } else if (h.biCompression == BI_BITFIELDS) {
    // Three masks of 4 bytes fill exactly three RGBQUAD entries, so the table field can hold them
    // and ImportDibBits can copy them back behind the header.
    bm->dibColors.resize(3);
    std::memcpy(bm->dibColors.data(), masks, 12);
  }
  if (bm->dibSync && h.biBitCount <= 8 && !bm->dibColors.empty()) {
    // The new bits are all 0: every pixel is colour 0 of the table (bits of more than 8 bits
    // per pixel that are 0 are black, as the new surface already is).
    const RGBQUAD& q = bm->dibColors[0];
    const uint32_t pixel = (uint32_t)q.rgbRed << 16 | (uint32_t)q.rgbGreen << 8 | q.rgbBlue;
    if (pixel != 0) {
      cairo_surface_flush(bm->surface);
      for (int y = 0; y < height; ++y) std::fill_n(bm->Row(y), width, pixel);
      cairo_surface_mark_dirty(bm->surface);
    }
  }
  if (bits) *bits = mem;
  return Register(bm);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* bih, DWORD init, const void* bits, const BITMAPINFO* bmi,
                       UINT usage) {
  if (!bih) return nullptr;
  DcRecord* dc = LookupDC(hdc);
  int width = bih->biWidth, height = bih->biHeight < 0 ? -bih->biHeight : bih->biHeight;
  // The first header gives the size, while bmi describes the supplied bits and may differ from it.
  // A null DC gives a 32-bit bitmap.
  BitmapObj* bm = NewBitmap(width, height, dc && dc->Mono() ? 1 : 32);
  if (!bm) return nullptr;
  HBITMAP h = Register(bm);
  if ((init & CBM_INIT) && bits && bmi) SetDIBits(hdc, h, 0, (UINT)height, bits, bmi, usage);
  return h;
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage) {
  BitmapObj* bm = LookupBitmap(hbm);
  if (!bm || !bmi || (hdc && !LookupDC(hdc))) return 0;
  BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  // A bit count of 0 asks for a description. Depths other than monochrome and 24 are reported as
  // 32, so an 8-bit section answers 32 too.
  if (h.biBitCount == 0) {
    // Query: describe the bitmap.
    h.biWidth = bm->width;
    h.biHeight = bm->height;
    h.biPlanes = 1;
    h.biBitCount = (WORD)(bm->Mono() ? 1 : (bm->bitCount == 24 ? 24 : 32));
    h.biCompression = BI_RGB;
    h.biSizeImage = (DWORD)(DibRowBytes(bm->width, h.biBitCount) * bm->height);
    h.biXPelsPerMeter = h.biYPelsPerMeter = 0;
    h.biClrUsed = h.biClrImportant = 0;
    return bm->height;
  }
  if (h.biBitCount != 1 && h.biBitCount != 16 && h.biBitCount != 24 && h.biBitCount != 32) return 0;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && h.biBitCount == 32)) return 0;
  bool topDown = h.biHeight < 0;
  h.biWidth = bm->width;
  h.biHeight = topDown ? -bm->height : bm->height;
  h.biPlanes = 1;
  h.biSizeImage = (DWORD)(DibRowBytes(bm->width, h.biBitCount) * bm->height);
  std::vector<uint32_t> table;
  if (h.biBitCount == 1) {
    table = {0x000000, 0xFFFFFF};
    if (usage == DIB_RGB_COLORS) {
      bmi->bmiColors[0] = {0, 0, 0, 0};
      RGBQUAD white{255, 255, 255, 0};
      // Written at an offset from biSize, since bmiColors is declared with a single element and
      // fits the basic header size. Four bytes further is the second entry.
      std::memcpy((char*)bmi + h.biSize + 4, &white, 4);
    }
  } else if (h.biCompression == BI_BITFIELDS) {
    DWORD masks[3] = {0xFF0000, 0xFF00, 0xFF};
    std::memcpy((char*)bmi + h.biSize, masks, 12);
  }
  // Without a buffer the call ends here, with the header and the 1-bit table or masks already
  // filled in.
  if (!bits) return bm->height;
  if (start >= (UINT)bm->height) return 0;
  // Cuts the request at the end of the bitmap: with 100 rows and a start of 90, asking for 20
  // lines yields 10.
  lines = std::min<UINT>(lines, (UINT)bm->height - start);
  if (bm->dibSync) bm->ImportDibBits();
  cairo_surface_flush(bm->surface);
  int rb = DibRowBytes(bm->width, h.biBitCount);
  for (UINT i = 0; i < lines; ++i) {
    int r = (int)(start + i);
    int y = topDown ? r : bm->height - 1 - r;
    EncodeRow(h.biBitCount, bm->Row(y), table, (uint8_t*)bits + (size_t)i * rb, bm->width, bm->Mono());
  }
  return (int)lines;
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  BitmapObj* bm = LookupBitmap(hbm);
  if (!bm || !bits || !bmi || (hdc && !LookupDC(hdc))) return 0;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (!FormatOk(h)) return 0;
  int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (!SizeOk(width, height) || start >= (UINT)height) return 0;
  lines = std::min<UINT>(lines, (UINT)height - start);
  std::vector<uint32_t> table = ColorTable(bmi, usage);
  DWORD masks[3];
  StandardMasks(bmi, masks);
  int rb = DibRowBytes(width, h.biBitCount);
  std::vector<uint32_t> row((size_t)width);
  int w = std::min(width, bm->width);
  // Needed although the surface is about to change: the export at the end rewrites the whole
  // section, so pixels the program wrote directly outside these lines must be on the surface
  // first.
  if (bm->dibSync) bm->ImportDibBits();
  cairo_surface_flush(bm->surface);
  for (UINT i = 0; i < lines; ++i) {
    int r = (int)(start + i);  // stored row index of the DIB
    // Uses the height of the DIB, not of the bitmap, so both are aligned at their top edges. Rows
    // below the bitmap are skipped but still count in the result.
    int y = h.biHeight < 0 ? r : height - 1 - r;
    if (y < 0 || y >= bm->height) continue;
    DecodeRow(h, (const uint8_t*)bits + (size_t)i * rb, table, masks, row.data(), width);
    uint32_t* dst = bm->Row(y);
    for (int x = 0; x < w; ++x) dst[x] = bm->Mono() ? MonoPixel(row[x]) : row[x];
  }
  cairo_surface_mark_dirty(bm->surface);
  if (bm->dibSync) bm->ExportDibBits();
  return (int)lines;
}

namespace {

// Puts a decoded DIB into a temporary memory DC, for the device calls.
struct TempDib {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  int width = 0, height = 0;
  // May fail before dc and bmp are set; the destructor tests both, so a half-made object can
  // simply go out of scope.
  bool Make(const void* bits, const BITMAPINFO* bmi, UINT usage) {
    std::vector<uint32_t> px;
    if (!DecodeDib(bmi, bits, usage, px, width, height)) return false;
    BitmapObj* bm = NewBitmap(width, height, 32);
    if (!bm) return false;
    // Copied row by row, because cairo chooses the stride and it may exceed width * 4.
    for (int y = 0; y < height; ++y) std::memcpy(bm->Row(y), &px[(size_t)y * width], (size_t)width * 4);
    cairo_surface_mark_dirty(bm->surface);
    bmp = Register(bm);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    return true;
  }
  ~TempDib() {
    if (dc) {
      // Puts the old bitmap back first, because a bitmap must not be deleted while a DC holds it.
      SelectObject(dc, old);
      DeleteDC(dc);
    }
    if (bmp) DeleteObject(bmp);
  }
};

}  // namespace

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  if (!LookupDC(hdc) || !bmi) return 0;
  // The recorder receives the call with its original arguments, before the lines are clamped or
  // the source is rebuilt.
  if (DcRecorder* r = RecorderOf(LookupDC(hdc)))
    r->SetDIBitsToDevice(xDest, yDest, w, h, xSrc, ySrc, startScan, lines, bits, bmi, usage);
  NoRecord quiet;
  // The bits hold `lines` scan lines starting at `startScan` (counted from the bottom of a
  // bottom-up DIB); build the part as a DIB of its own.
  const BITMAPINFOHEADER& hd = bmi->bmiHeader;
  int fullH = hd.biHeight < 0 ? -hd.biHeight : hd.biHeight;
  if (startScan >= (UINT)fullH || lines == 0) return 0;
  lines = std::min<UINT>(lines, (UINT)fullH - startScan);
  size_t hdrSize = hd.biSize + (hd.biBitCount <= 8 ? (size_t)(hd.biClrUsed ? hd.biClrUsed : 1u << hd.biBitCount) * 4
                                                    : (hd.biCompression == BI_BITFIELDS ? 12 : 0));
  std::vector<char> part(hdrSize);
  std::memcpy(part.data(), bmi, hdrSize);
  auto* pbmi = (BITMAPINFO*)part.data();
  // The part keeps the sign, and so the row order, of the full DIB. The header is a copy, so the
  // caller's stays as it was.
  pbmi->bmiHeader.biHeight = hd.biHeight < 0 ? -(LONG)lines : (LONG)lines;
  TempDib t;
  if (!t.Make(bits, pbmi, usage)) return 0;
  // Source y of the full DIB (top-down coordinates) -> row of the part.
  int partTop = hd.biHeight < 0 ? (int)startScan : fullH - (int)startScan - (int)lines;
  // For a bottom-up DIB of 100 rows with startScan 20 and 30 lines, partTop is 50. A ySrc of 60 in
  // the full picture is then row 10 of the part.
  BitBlt(hdc, xDest, yDest, (int)w, (int)h, t.dc, xSrc, ySrc - partTop, SRCCOPY);
  return (int)lines;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  if (!LookupDC(hdc)) return 0;
  if (DcRecorder* r = RecorderOf(LookupDC(hdc)))
    r->StretchDIBits(xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, bits, bmi, usage, rop);
  NoRecord quiet;
  TempDib t;
  if (!t.Make(bits, bmi, usage)) return 0;
  // Source coordinates of StretchDIBits count from the bottom of a bottom-up DIB.
  int sy = bmi->bmiHeader.biHeight > 0 ? t.height - ySrc - hSrc : ySrc;
  // With a bottom-up DIB of 100 rows, ySrc 10 and hSrc 20 give sy = 70, because the memory DC
  // counts from the top.
  if (!StretchBlt(hdc, xDest, yDest, wDest, hDest, t.dc, xSrc, sy, wSrc, hSrc, rop)) return 0;
  return t.height;
}

LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID bits) {
  BitmapObj* bm = LookupBitmap(hbm);
  if (!bm) return 0;
  int wb = ((bm->width * bm->bitCount + 15) / 16) * 2;
  LONG total = (LONG)wb * bm->height;
  // A null buffer asks for the size of the whole bitmap in bytes.
  if (!bits) return total;
  if (bm->dibSync) bm->ImportDibBits();
  cairo_surface_flush(bm->surface);
  std::vector<uint8_t> row((size_t)wb);
  LONG done = 0;
  std::vector<uint32_t> none;
  for (int y = 0; y < bm->height && done < cb; ++y) {
    std::fill(row.begin(), row.end(), 0);
    if (bm->bitCount == 1 || bm->bitCount == 24 || bm->bitCount == 32)
      EncodeRow(bm->bitCount, bm->Row(y), {0x000000, 0xFFFFFF}, row.data(), bm->width, true);
    else
      EncodeRow(32, bm->Row(y), none, row.data(), bm->width, false);
    // The last row may be cut short: with rows of 4 bytes and a cb of 10, the copies are 4, 4 and
    // 2 bytes. SetBitmapBits differs, as it takes complete rows.
    LONG n = std::min<LONG>(wb, cb - done);
    std::memcpy((uint8_t*)bits + done, row.data(), (size_t)n);
    done += n;
  }
  return done;
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* bits) {
  BitmapObj* bm = LookupBitmap(hbm);
  if (!bm || !bits) return 0;
  int wb = ((bm->width * bm->bitCount + 15) / 16) * 2;
  // The import keeps rows that this call does not reach, since the export below rewrites the
  // entire section.
  if (bm->dibSync) bm->ImportDibBits();
  cairo_surface_flush(bm->surface);
  DWORD done = 0;
  const auto* src = (const uint8_t*)bits;
  // Stops before a row that the buffer does not fully contain. With rows of 4 bytes and a cb of
  // 10, two rows are set and 8 is returned.
  for (int y = 0; y < bm->height && done + (DWORD)wb <= cb; ++y, done += (DWORD)wb) {
    uint32_t* dst = bm->Row(y);
    const uint8_t* r = src + done;
    for (int x = 0; x < bm->width; ++x) {
      switch (bm->bitCount) {
        case 1: dst[x] = (r[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFu : 0u; break;
        case 24: dst[x] = ((uint32_t)r[3 * x + 2] << 16) | ((uint32_t)r[3 * x + 1] << 8) | r[3 * x]; break;
        default: std::memcpy(&dst[x], r + 4 * x, 4); break;
      }
    }
  }
  cairo_surface_mark_dirty(bm->surface);
  if (bm->dibSync) bm->ExportDibBits();
  return (LONG)done;
}

BOOL GetBitmapDimensionEx(HBITMAP hbm, LPSIZE sz) {
  BitmapObj* bm = LookupBitmap(hbm);
  if (!bm || !sz) return FALSE;
  *sz = bm->dimension;
  return TRUE;
}

BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE old) {
  BitmapObj* bm = LookupBitmap(hbm);
  if (!bm) return FALSE;
  // Saved before the new value is stored. The dimension does not influence the pixels or their
  // count.
  if (old) *old = bm->dimension;
  bm->dimension = {w, h};
  return TRUE;
}
