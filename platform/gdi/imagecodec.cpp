// Format detection, dispatch to the per-format codecs, the encoder list and file helpers.
#include "platform/gdi/imagecodec.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/gdi/codec_internal.h"

using namespace codec;

// The old contents go first and the size is set only once the buffer exists, so both failures, a
// refused size and exhausted memory, leave a picture for which IsEmpty() is true.
bool DecodedImage::Allocate(int w, int h) {
  pixels.clear();
  width = height = 0;
  if (!SizeAllowed(w, h)) return false;
  try {
    pixels.assign(size_t(w) * size_t(h) * 4, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

// Alpha is the fourth byte of each pixel: a 2 x 1 picture has n = 8 and the loop looks at bytes 3
// and 7. A buffer shorter than the size claims counts as opaque, which keeps the loop inside the
// vector.
bool DecodedImage::HasTransparency() const {
  size_t n = size_t(width) * size_t(height) * 4;
  if (pixels.size() < n) return false;
  for (size_t i = 3; i < n; i += 4)
    if (pixels[i] != 0xFF) return true;
  return false;
}

// Each test checks the size before it touches a byte, so short input falls through to Unknown. The
// first match wins.
ImageFormat DetectImageFormat(const void* data, size_t size) {
  if (!data) return ImageFormat::Unknown;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  if (size >= 8 && memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0) return ImageFormat::Png;
  if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return ImageFormat::Jpeg;
  if (size >= 6 && (memcmp(p, "GIF87a", 6) == 0 || memcmp(p, "GIF89a", 6) == 0)) return ImageFormat::Gif;
  // "II" marks little-endian and "MM" big-endian files, so the version number's two bytes swap
  // places. 42 is classic TIFF, 43 BigTIFF.
  if (size >= 4 && ((p[0] == 'I' && p[1] == 'I' && (p[2] == 42 || p[2] == 43) && p[3] == 0) ||
                    (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && (p[3] == 42 || p[3] == 43))))
    return ImageFormat::Tiff;
  if (size >= 2 && p[0] == 'B' && p[1] == 'M') return ImageFormat::Bmp;
  // Enhanced metafile: the first record is the header (type 1) with " EMF" at offset 40.
  if (size >= 44 && RdU32(p) == 1 && RdU32(p + 40) == 0x464D4520) return ImageFormat::Emf;
  // Windows metafile: the placeable key, or a standard header (type 1 or 2, 9 words).
  if (size >= 4 && RdU32(p) == 0x9AC6CDD7u) return ImageFormat::Wmf;
  if (size >= 18 && (RdU16(p) == 1 || RdU16(p) == 2) && RdU16(p + 2) == 9 &&
      (RdU16(p + 4) == 0x0300 || RdU16(p + 4) == 0x0100))
    return ImageFormat::Wmf;
  // Type 1 is an icon and 2 a cursor; both are reported as Ico. The image count must not be zero,
  // so a bare six-byte prefix without images does not match.
  if (size >= 6 && p[0] == 0 && p[1] == 0 && (p[2] == 1 || p[2] == 2) && p[3] == 0 && RdU16(p + 4) > 0)
    return ImageFormat::Ico;
  return ImageFormat::Unknown;
}

ImageStatus DecodeImage(const void* data, size_t size, DecodedImage& out, int preferredIconSize) {
  // This releases the old pixel buffer before the input is read, so data must not point into
  // out.pixels.
  out = DecodedImage();
  if (!data || size == 0) return ImageStatus::InvalidParameter;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  ImageStatus st;
  ImageFormat fmt = DetectImageFormat(data, size);
  try {
    switch (fmt) {
      case ImageFormat::Bmp: st = DecodeBmp(p, size, out); break;
      case ImageFormat::Jpeg: st = DecodeJpeg(p, size, out); break;
      case ImageFormat::Gif: st = DecodeGif(p, size, out); break;
      case ImageFormat::Png: st = DecodePng(p, size, out); break;
      case ImageFormat::Tiff: st = DecodeTiff(p, size, out); break;
      case ImageFormat::Ico: st = DecodeIco(p, size, preferredIconSize, out); break;
      case ImageFormat::Emf:
      case ImageFormat::Wmf: st = ImageStatus::NotSupported; break;  // see metafile.h
      default: st = ImageStatus::UnknownFormat; break;
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes a status here, so TooLarge can also mean that a picture within
    // the limits found no memory.
    st = ImageStatus::TooLarge;
  }
  if (st != ImageStatus::Ok) {
    // A decoder may fail after filling part of the picture; the reset keeps callers from seeing
    // that part.
    out = DecodedImage();
    return st;
  }
  out.format = fmt;
  return st;
}

// A bare bitmap has no file signature, so format detection is skipped and the format is set to Bmp
// by hand. Failures empty the result as in DecodeImage.
ImageStatus DecodeDib(const void* data, size_t size, DecodedImage& out) {
  out = DecodedImage();
  if (!data || size == 0) return ImageStatus::InvalidParameter;
  ImageStatus st;
  try {
    st = DecodeDibImpl(static_cast<const uint8_t*>(data), size, 0, false, out);
  } catch (const std::bad_alloc&) {
    st = ImageStatus::TooLarge;
  }
  if (st != ImageStatus::Ok) out = DecodedImage();
  else out.format = ImageFormat::Bmp;
  return st;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t maxBytes) {
  out.clear();
  if (!path) return false;
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  bool ok = false;
  if (fseek(f, 0, SEEK_END) == 0) {
    // ftell gives -1 on failure, hence the sign test before the conversion to size_t.
    long len = ftell(f);
    if (len >= 0 && size_t(len) <= maxBytes && fseek(f, 0, SEEK_SET) == 0) {
      try {
        out.resize(size_t(len));
        // An empty file is a success with an empty vector; a short read is a failure.
        ok = len == 0 || fread(out.data(), 1, size_t(len), f) == size_t(len);
      } catch (const std::bad_alloc&) {
        ok = false;
      }
    }
  }
  fclose(f);
  if (!ok) out.clear();
  return ok;
}

// Opening with "wb" empties an existing file at once, so after a failed write neither its old
// contents nor a partial file is left.
bool WriteWholeFile(const char* path, const void* data, size_t size) {
  if (!path) return false;
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  bool ok = size == 0 || fwrite(data, 1, size, f) == size;
  // Buffered bytes may reach the disk only at closing, so an error there counts as a failed write.
  if (fclose(f) != 0) ok = false;
  if (!ok) remove(path);
  return ok;
}

ImageStatus DecodeImageFile(const char* path, DecodedImage& out, int preferredIconSize) {
  out = DecodedImage();
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return ImageStatus::FileError;
  // DecodeImage would answer InvalidParameter for zero bytes; an empty file is reported as damaged
  // instead.
  if (bytes.empty()) return ImageStatus::Corrupt;
  return DecodeImage(bytes.data(), bytes.size(), out, preferredIconSize);
}

// ---- Encoders ---------------------------------------------------------------------------

namespace {

// The identifiers differ only in the low byte of the first field: last = 5 gives 0x557CF405.
constexpr ImageCodecGuid EncoderClsid(BYTE last) {
  return {0x557CF400u | last, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
constexpr ImageCodecGuid FormatGuid(DWORD first) {
  return {first, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}

// EncodeImage finds a row by its MIME type and switches on its format, so a new row also needs a
// case there, or it ends in EncoderNotFound.
const ImageEncoderInfo kEncoders[] = {
    {EncoderClsid(0), FormatGuid(0xB96B3CAB), "Built-in BMP Codec", "BMP", "*.BMP;*.DIB;*.RLE",
     "image/bmp", ImageFormat::Bmp},
    {EncoderClsid(1), FormatGuid(0xB96B3CAE), "Built-in JPEG Codec", "JPEG",
     "*.JPG;*.JPEG;*.JPE;*.JFIF", "image/jpeg", ImageFormat::Jpeg},
    {EncoderClsid(2), FormatGuid(0xB96B3CB0), "Built-in GIF Codec", "GIF", "*.GIF", "image/gif",
     ImageFormat::Gif},
    {EncoderClsid(5), FormatGuid(0xB96B3CB1), "Built-in TIFF Codec", "TIFF", "*.TIF;*.TIFF",
     "image/tiff", ImageFormat::Tiff},
    {EncoderClsid(6), FormatGuid(0xB96B3CAF), "Built-in PNG Codec", "PNG", "*.PNG", "image/png",
     ImageFormat::Png},
};

bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  // Equal only if both strings end together: "image/png" against "image/pngx" stops at the
  // terminator and compares it with 'x'.
  return *a == *b;
}

}  // namespace

const ImageEncoderInfo* GetImageEncoderList(int* count) {
  if (count) *count = int(sizeof(kEncoders) / sizeof(kEncoders[0]));
  return kEncoders;
}

const ImageEncoderInfo* FindImageEncoder(const char* mimeType) {
  if (!mimeType) return nullptr;
  for (const ImageEncoderInfo& e : kEncoders)
    if (EqualNoCase(e.mimeType, mimeType)) return &e;
  return nullptr;
}

ImageStatus EncodeImage(const DecodedImage& img, const char* mimeType, std::vector<uint8_t>& out,
                        const ImageEncodeOptions& options) {
  out.clear();
  const ImageEncoderInfo* enc = FindImageEncoder(mimeType);
  if (!enc) return ImageStatus::EncoderNotFound;
  // The fields are public and can disagree, so the buffer is measured against the claimed size
  // before an encoder gets the picture.
  if (img.IsEmpty() || !SizeAllowed(img.width, img.height) ||
      img.pixels.size() < size_t(img.width) * size_t(img.height) * 4)
    return ImageStatus::InvalidParameter;
  ImageStatus st;
  try {
    switch (enc->format) {
      case ImageFormat::Bmp: st = EncodeBmp(img, out); break;
      case ImageFormat::Jpeg:
        // The quality matters to JPEG alone, so a bad value does not stop other formats. Returning
        // here is fine for the caller's buffer, which was cleared on entry.
        if (options.jpegQuality < 0 || options.jpegQuality > 100) return ImageStatus::InvalidParameter;
        st = EncodeJpeg(img, options.jpegQuality, out);
        break;
      case ImageFormat::Gif: st = EncodeGif(img, out); break;
      case ImageFormat::Tiff: st = EncodeTiff(img, options.tiffCompression, out); break;
      case ImageFormat::Png: st = EncodePng(img, out); break;
      default: st = ImageStatus::EncoderNotFound; break;
    }
  } catch (const std::bad_alloc&) {
    st = ImageStatus::TooLarge;
  }
  if (st != ImageStatus::Ok) out.clear();
  return st;
}

// The picture is encoded in memory before the file is opened, so an encoding error leaves an
// existing file untouched.
ImageStatus EncodeImageFile(const DecodedImage& img, const char* mimeType, const char* path,
                            const ImageEncodeOptions& options) {
  std::vector<uint8_t> bytes;
  ImageStatus st = EncodeImage(img, mimeType, bytes, options);
  if (st != ImageStatus::Ok) return st;
  return WriteWholeFile(path, bytes.data(), bytes.size()) ? ImageStatus::Ok : ImageStatus::FileError;
}
