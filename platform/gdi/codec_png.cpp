// PNG through libpng: every colour type and bit depth, interlaced pictures and tRNS
// transparency in; RGB or RGBA out. libpng reports errors by longjmp back to the setjmp in
// the function that owns the libpng structures; no object with a destructor is created
// between the setjmp and a possible jump.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/gdi/codec_internal.h"

namespace codec {

namespace {

struct PngSource {
  const uint8_t* p;
  size_t n;
  size_t pos;
};

void PngRead(png_structp png, png_bytep data, png_size_t len) {
  auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
  if (!InRange(s->n, s->pos, len)) png_error(png, "truncated");
  memcpy(data, s->p + s->pos, len);
  s->pos += len;
}

void PngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

struct PngSink {
  std::vector<uint8_t>* out;
  bool failed;
};

void PngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* s = static_cast<PngSink*>(png_get_io_ptr(png));
  try {
    s->out->insert(s->out->end(), data, data + len);
  } catch (...) {
    s->failed = true;
    png_error(png, "out of memory");
  }
}
void PngFlush(png_structp) {}

ImagePixelFormat PngPixelFormat(int colorType, int depth, bool trns) {
  if (trns || (colorType & PNG_COLOR_MASK_ALPHA))
    return depth == 16 ? ImagePixelFormat::Argb64 : ImagePixelFormat::Argb32;
  switch (colorType) {
    case PNG_COLOR_TYPE_PALETTE:
      return depth == 1 ? ImagePixelFormat::Indexed1
                        : depth <= 4 ? ImagePixelFormat::Indexed4 : ImagePixelFormat::Indexed8;
    case PNG_COLOR_TYPE_GRAY:
      return depth == 16 ? ImagePixelFormat::Gray16
                         : depth == 1 ? ImagePixelFormat::Indexed1 : ImagePixelFormat::Indexed8;
    default: return depth == 16 ? ImagePixelFormat::Rgb48 : ImagePixelFormat::Rgb24;
  }
}

uint32_t RdU32Be(const uint8_t* q) {
  return (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | uint32_t(q[3]);
}

// The most bytes one byte of deflate data inflates to, and a slack for the smallest pictures.
constexpr uint64_t kDeflateMaxRatio = 1032;
constexpr uint64_t kDeflateSlack = 4096;

// Walks the chunks before libpng sees them. An ancillary chunk whose declared length runs past
// the end of the input is refused here, whatever libpng's own chunk limit would do with it, and
// so is a picture whose image data, all of it present, could not inflate to its pixels: the
// picture is never allocated for data that is not there.
ImageStatus CheckPngChunks(const uint8_t* p, size_t n) {
  size_t pos = 8;
  uint64_t width = 0, height = 0, bitsPerPixel = 0, idat = 0;
  while (InRange(n, pos, 8)) {
    const uint32_t len = RdU32Be(p + pos);
    const uint8_t* type = p + pos + 4;
    const bool overruns = len > 0x7FFFFFFFu || !InRange(n, pos + 8, size_t(len) + 4);
    if (overruns) {
      if (type[0] & 0x20) return ImageStatus::Corrupt;  // ancillary: its data is not there
      if (memcmp(type, "IDAT", 4) == 0 && pos + 8 < n) idat += n - (pos + 8);
      break;  // a critical chunk cut short: libpng reports it
    }
    if (memcmp(type, "IHDR", 4) == 0 && len >= 13) {
      width = RdU32Be(p + pos + 8);
      height = RdU32Be(p + pos + 12);
      static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
      const uint8_t depth = p[pos + 16], colorType = p[pos + 17];
      bitsPerPixel = colorType < 7 ? uint64_t(channels[colorType]) * depth : 0;
    } else if (memcmp(type, "IDAT", 4) == 0) {
      idat += len;
    } else if (memcmp(type, "IEND", 4) == 0) {
      break;
    }
    pos += 12 + size_t(len);
  }
  // (A picture over the size limits is refused as too large by the decoder itself.)
  if (bitsPerPixel > 0 && SizeAllowed(int64_t(width), int64_t(height)) &&
      width * height * bitsPerPixel / 8 > idat * kDeflateMaxRatio + kDeflateSlack)
    return ImageStatus::Corrupt;
  return ImageStatus::Ok;
}

}  // namespace

ImageStatus DecodePng(const uint8_t* p, size_t n, DecodedImage& out) {
  if (const ImageStatus checked = CheckPngChunks(p, n); checked != ImageStatus::Ok) return checked;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return ImageStatus::TooLarge;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return ImageStatus::TooLarge;
  }
  PngSource src{p, n, 0};
  std::vector<png_bytep> rows;
  volatile ImageStatus status = ImageStatus::Corrupt;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return status;
  }
  png_set_read_fn(png, &src, PngRead);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, 16u << 20);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
  if (!SizeAllowed(w, h)) {
    status = ImageStatus::TooLarge;
    png_error(png, "too large");
  }
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  ImagePixelFormat fmt = PngPixelFormat(colorType, depth, trns);

  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row size");

  if (!out.Allocate(int(w), int(h))) {
    status = ImageStatus::TooLarge;
    png_error(png, "too large");
  }
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.Row(int(y));
  png_read_image(png, rows.data());

  png_uint_32 rx = 0, ry = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &rx, &ry, &unit) && unit == PNG_RESOLUTION_METER) {
    out.dpiX = DpiFromPpm(rx);
    out.dpiY = DpiFromPpm(ry);
  }
  out.pixelFormat = fmt;
  png_destroy_read_struct(&png, &info, nullptr);
  return ImageStatus::Ok;
}

ImageStatus EncodePng(const DecodedImage& img, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return ImageStatus::TooLarge;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return ImageStatus::TooLarge;
  }
  PngSink sink{&out, false};
  std::vector<png_bytep> rows;
  const bool alpha = img.HasTransparency();
  try {
    rows.resize(size_t(img.height));
  } catch (...) {
    png_destroy_write_struct(&png, &info);
    return ImageStatus::TooLarge;
  }
  for (int y = 0; y < img.height; ++y) rows[size_t(y)] = const_cast<png_bytep>(img.Row(y));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return sink.failed ? ImageStatus::TooLarge : ImageStatus::FileError;
  }
  png_set_write_fn(png, &sink, PngWrite, PngFlush);
  png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, PpmFromDpi(img.dpiX), PpmFromDpi(img.dpiY), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_set_bgr(png);
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the fourth byte
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return ImageStatus::Ok;
}

}  // namespace codec
