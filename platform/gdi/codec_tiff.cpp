// TIFF through libtiff, read from and written to memory by client procedures. 8-bit RGB and
// RGBA strips (what this system and most programs write) are read row by row so alpha
// stays exact; every other layout goes through libtiff's RGBA reader (palette, grey,
// CMYK, YCbCr, tiles, 16-bit ...). Only the first page is decoded; pages are counted.
#include <tiffio.h>

#include <cstring>
#include <mutex>

#include "platform/gdi/codec_internal.h"

namespace codec {

namespace {

struct TiffMemory {
  const uint8_t* p;             // reading
  size_t n;
  std::vector<uint8_t>* out;    // writing
  uint64_t pos;
};

tmsize_t TiffRead(thandle_t h, void* buf, tmsize_t len) {
  auto* m = static_cast<TiffMemory*>(h);
  if (len <= 0 || m->pos >= m->n) return 0;
  size_t take = size_t(len) < m->n - size_t(m->pos) ? size_t(len) : m->n - size_t(m->pos);
  memcpy(buf, m->p + m->pos, take);
  m->pos += take;
  return tmsize_t(take);
}

tmsize_t TiffWrite(thandle_t h, void* buf, tmsize_t len) {
  auto* m = static_cast<TiffMemory*>(h);
  if (!m->out || len < 0) return -1;
  try {
    uint64_t end = m->pos + uint64_t(len);
    if (end > (uint64_t(1) << 32)) return -1;
    if (m->out->size() < end) m->out->resize(size_t(end));
    memcpy(m->out->data() + m->pos, buf, size_t(len));
  } catch (...) {
    return -1;
  }
  m->pos += uint64_t(len);
  return len;
}

uint64_t CurrentSize(const TiffMemory* m) { return m->out ? m->out->size() : m->n; }

toff_t TiffSeek(thandle_t h, toff_t off, int whence) {
  auto* m = static_cast<TiffMemory*>(h);
  uint64_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? CurrentSize(m) : 0;
  uint64_t np = base + off;  // offsets are unsigned; a wrap makes a huge value, refused below
  if (np > (uint64_t(1) << 40)) return toff_t(-1);
  m->pos = np;
  return np;
}

int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) { return CurrentSize(static_cast<TiffMemory*>(h)); }
int TiffMap(thandle_t h, void** base, toff_t* size) {
  auto* m = static_cast<TiffMemory*>(h);
  if (m->out) return 0;
  *base = const_cast<uint8_t*>(m->p);
  *size = m->n;
  return 1;
}
void TiffUnmap(thandle_t, void*, toff_t) {}

int TiffQuiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* OpenTiff(TiffMemory& mem, const char* mode) {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  if (!opts) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, tmsize_t(kMaxImagePixels * 4 + 4096));
  TIFFOpenOptionsSetErrorHandlerExtR(opts, TiffQuiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, TiffQuiet, nullptr);
  TIFF* tif = TIFFClientOpenExt("memory", mode, &mem, TiffRead, TiffWrite, TiffSeek, TiffClose,
                                TiffSize, TiffMap, TiffUnmap, opts);
  TIFFOpenOptionsFree(opts);
  return tif;
}

ImagePixelFormat TiffPixelFormat(uint16_t photometric, uint16_t bps, bool alpha) {
  switch (photometric) {
    case PHOTOMETRIC_PALETTE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
      if (alpha) return ImagePixelFormat::Argb32;
      if (bps == 1) return ImagePixelFormat::Indexed1;
      if (bps <= 4) return ImagePixelFormat::Indexed4;
      if (bps == 16 && photometric != PHOTOMETRIC_PALETTE) return ImagePixelFormat::Gray16;
      return ImagePixelFormat::Indexed8;
    case PHOTOMETRIC_SEPARATED: return ImagePixelFormat::Cmyk32;
    default:
      if (bps == 16) return alpha ? ImagePixelFormat::Argb64 : ImagePixelFormat::Rgb48;
      return alpha ? ImagePixelFormat::Argb32 : ImagePixelFormat::Rgb24;
  }
}

// Whether `packed` bytes of strip or tile data in the given compression can unpack to h rows of
// rowBytes: uncompressed data is itself, a PackBits run of two bytes gives 128, the dictionary
// and transform codings (LZW, deflate, JPEG ...) stay within 4096 bytes a byte, and the fax
// codings spend a bit a row at least.
bool UnpacksToRows(uint16_t compression, uint64_t packed, uint64_t rowBytes, uint64_t h) {
  switch (compression) {
    case COMPRESSION_NONE: return rowBytes * h <= packed;
    case COMPRESSION_PACKBITS: return rowBytes * h <= packed * 64;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: return h <= packed * 8;
    default: return rowBytes * h <= packed * 4096;
  }
}

// Whether the strips or tiles that the input holds can fill a picture of w x h: their bytes
// (those inside the input, all of them together at most the input's length) must unpack to the
// picture's samples. A header announcing more rows, strips or tiles than the input has data
// for is refused before the picture is allocated.
bool StripsFillPicture(TIFF* tif, size_t n, uint32_t w, uint32_t h, uint16_t bps, uint16_t spp) {
  // Every strip has its position written in the input, in two bytes at least: more strips than
  // that are refused before libtiff is asked for a position (it allocates the table of them).
  const uint32_t strips = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  if (strips > n / 2 + 1) return false;
  uint64_t present = 0;
  for (uint32_t i = 0; i < strips && present < n; ++i) {
    int err = 0;
    const uint64_t off = TIFFGetStrileOffsetWithErr(tif, i, &err);
    const uint64_t count = err ? 0 : TIFFGetStrileByteCountWithErr(tif, i, &err);
    if (!err && off < n) present += count < n - off ? count : n - off;
  }
  if (present > n) present = n;
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  // (w, h within the picture limits, 16-bit bps and spp: no product overflows.)
  return UnpacksToRows(compression, present, (uint64_t(w) * bps * spp + 7) / 8, h);
}

ImageStatus ReadTiff(TIFF* tif, size_t n, DecodedImage& out) {
  uint32_t w = 0, h = 0;
  if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h))
    return ImageStatus::Corrupt;
  if (w == 0 || h == 0) return ImageStatus::Corrupt;
  if (!SizeAllowed(w, h)) return ImageStatus::TooLarge;
  uint16_t bps = 1, spp = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
    photometric = spp >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
  uint16_t extraCount = 0;
  uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  const bool alpha = extraCount > 0;
  const bool straightAlpha = alpha && extra && (extra[0] == EXTRASAMPLE_UNASSALPHA || extra[0] == EXTRASAMPLE_UNSPECIFIED);

  if (!StripsFillPicture(tif, n, w, h, bps, spp)) return ImageStatus::Corrupt;
  if (!out.Allocate(int(w), int(h))) return ImageStatus::TooLarge;
  const bool direct = photometric == PHOTOMETRIC_RGB && bps == 8 && planar == PLANARCONFIG_CONTIG &&
                      !TIFFIsTiled(tif) && (spp == 3 || (spp == 4 && straightAlpha));
  if (direct && TIFFScanlineSize64(tif) == uint64_t(w) * spp) {
    std::vector<uint8_t> line(size_t(w) * spp);
    for (uint32_t y = 0; y < h; ++y) {
      if (TIFFReadScanline(tif, line.data(), y, 0) < 0) return ImageStatus::Corrupt;
      uint8_t* d = out.Row(int(y));
      const uint8_t* s = line.data();
      for (uint32_t x = 0; x < w; ++x, d += 4, s += spp) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = spp == 4 ? s[3] : 0xFF;
      }
    }
  } else {
    char emsg[1024];
    if (!TIFFRGBAImageOK(tif, emsg)) return ImageStatus::NotSupported;
    if (!TIFFReadRGBAImageOriented(tif, w, h, reinterpret_cast<uint32_t*>(out.pixels.data()),
                                   ORIENTATION_TOPLEFT, 0))
      return ImageStatus::Corrupt;
    // The reader packs R, G, B, A (red in the low byte) with alpha premultiplied.
    uint8_t* d = out.pixels.data();
    for (size_t i = 0, n = size_t(w) * h; i < n; ++i, d += 4) {
      uint8_t r = d[0], b = d[2], a = d[3];
      d[0] = b;
      d[2] = r;
      if (a != 0xFF && a != 0) {
        for (int c = 0; c < 3; ++c) {
          unsigned v = (unsigned(d[c]) * 255 + a / 2) / a;
          d[c] = uint8_t(v > 255 ? 255 : v);
        }
      }
    }
  }
  float rx = 0, ry = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &rx) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &ry) &&
      rx > 0 && ry > 0 && rx < 1e6 && ry < 1e6 && unit != RESUNIT_NONE) {
    double f = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    out.dpiX = rx * f;
    out.dpiY = ry * f;
  }
  out.pixelFormat = TiffPixelFormat(photometric, bps, alpha);
  return ImageStatus::Ok;
}

}  // namespace

ImageStatus DecodeTiff(const uint8_t* p, size_t n, DecodedImage& out) {
  TiffMemory mem{p, n, nullptr, 0};
  // "m": read through the procedures, not a mapping; "O": strip and tile positions are read
  // when asked for, not loaded whole (and padded to the count the header announces) on opening.
  TIFF* tif = OpenTiff(mem, "rmO");
  if (!tif) return ImageStatus::Corrupt;
  ImageStatus st = ReadTiff(tif, n, out);
  if (st == ImageStatus::Ok) {
    tdir_t pages = TIFFNumberOfDirectories(tif);
    out.frameCount = pages > 0 ? int(pages) : 1;
  }
  TIFFClose(tif);
  return st;
}

ImageStatus EncodeTiff(const DecodedImage& img, TiffCompression compression, std::vector<uint8_t>& out) {
  TiffMemory mem{nullptr, 0, &out, 0};
  TIFF* tif = OpenTiff(mem, "w");
  if (!tif) return ImageStatus::FileError;
  const bool alpha = img.HasTransparency();
  const uint16_t spp = alpha ? 4 : 3;
  const uint32_t w = uint32_t(img.width), h = uint32_t(img.height);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, compression == TiffCompression::Lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
  if (compression == TiffCompression::Lzw) TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  if (alpha) {
    uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(img.dpiX > 0 ? img.dpiX : 96));
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(img.dpiY > 0 ? img.dpiY : 96));
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  std::vector<uint8_t> line(size_t(w) * spp);
  bool ok = true;
  for (uint32_t y = 0; ok && y < h; ++y) {
    const uint8_t* s = img.Row(int(y));
    uint8_t* d = line.data();
    for (uint32_t x = 0; x < w; ++x, s += 4, d += spp) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      if (alpha) d[3] = s[3];
    }
    ok = TIFFWriteScanline(tif, line.data(), y, 0) >= 0;
  }
  if (ok && !TIFFWriteDirectory(tif)) ok = false;
  TIFFClose(tif);
  return ok ? ImageStatus::Ok : ImageStatus::FileError;
}

}  // namespace codec
