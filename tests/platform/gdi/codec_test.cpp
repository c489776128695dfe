// Picture codecs: round trips through every encoder, the variants of each decoder built with
// the format libraries themselves (or byte by byte for BMP/ICO), and damaged input.
#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <cstring>
#include <random>
#include <set>
#include <string>

#include "platform/gdi/imagecodec.h"
#include "tests/support/seedcorpus.h"

namespace codec_test {

namespace {

// BGRA pixel as a 32-bit value 0xAARRGGBB for readable expectations.
uint32_t Px(const DecodedImage& img, int x, int y) {
  // Rows hold four bytes per pixel in the order blue, green, red, alpha. The bytes 01 02 03 FF
  // therefore read as 0xFF030201. Coordinates are not checked, so callers must stay inside the
  // image.
  const uint8_t* p = img.Row(y) + 4 * x;
  return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

// Inverse of Px: the cast to uint8_t keeps the low byte of each shift, so 0x80FF0000 is stored as
// 00 00 FF 80.
void SetPx(DecodedImage& img, int x, int y, uint32_t argb) {
  uint8_t* p = img.Row(y) + 4 * x;
  p[0] = uint8_t(argb);
  p[1] = uint8_t(argb >> 8);
  p[2] = uint8_t(argb >> 16);
  p[3] = uint8_t(argb >> 24);
}

// A picture with smooth gradients and sharp edges; with `alpha`, a band of partial alpha
// and some fully transparent pixels.
DecodedImage Sample(int w, int h, bool alpha) {
  // Both sides must be at least 2, because the gradients divide by w - 1 and h - 1.
  DecodedImage img;
  EXPECT_TRUE(img.Allocate(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red runs from 0 at the left edge to 255 at the right, green does the same from top to
      // bottom, and blue switches between 30 and 200 on an 8-pixel checkerboard, which supplies
      // the sharp edges.
      uint32_t r = uint32_t(x * 255 / (w - 1)), g = uint32_t(y * 255 / (h - 1)), b = (x / 8 + y / 8) % 2 ? 200 : 30;
      uint32_t a = 255;
      // With h = 31, rows 0 to 6 are fully transparent, rows 7 to 14 ramp alpha from left to
      // right, and the rest is opaque. The transparent rows keep their colour values, so a codec
      // that drops those differs from the source there.
      if (alpha) a = y < h / 4 ? 0 : (y < h / 2 ? uint32_t(x * 255 / (w - 1)) : 255);
      SetPx(img, x, y, (a << 24) | (r << 16) | (g << 8) | b);
    }
  return img;
}

// A picture of few colours (fits a GIF palette exactly).
DecodedImage FewColours(int w, int h, bool transparent) {
  DecodedImage img;
  EXPECT_TRUE(img.Allocate(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The factor is 0 to 199, giving at most 200 opaque colours plus one transparent entry,
      // which fits a 256-entry palette. The largest product, 199 * 0x010203, stays below 0x1000000
      // and so cannot carry into the alpha byte.
      uint32_t c = 0xFF000000u | uint32_t(((x / 3) * 37 + (y / 5) * 91) % 200) * 0x010203u;
      if (transparent && (x + y) % 7 == 0) c = 0;
      SetPx(img, x, y, c);
    }
  return img;
}

// Averages over every byte, alpha included. For two opaque pictures the alpha bytes add nothing to
// the sum but still count in the divisor, so the result is three quarters of the mean colour
// error. Image a must not be empty, and b must have at least as many bytes.
double MeanAbsError(const DecodedImage& a, const DecodedImage& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
  return sum / double(a.pixels.size());
}

// Straight-alpha comparison that ignores the colour of fully transparent pixels.
void ExpectSamePixels(const DecodedImage& want, const DecodedImage& got) {
  // A size mismatch ends this helper before the loops index rows and columns the other image may
  // not have. ASSERT returns from the helper only, so the calling test carries on.
  ASSERT_EQ(want.width, got.width);
  ASSERT_EQ(want.height, got.height);
  int bad = 0;
  // Both loops stop after five differences, so a broken codec does not fill the log with one
  // failure per pixel.
  for (int y = 0; y < want.height && bad < 5; ++y)
    for (int x = 0; x < want.width && bad < 5; ++x) {
      uint32_t a = Px(want, x, y), b = Px(got, x, y);
      // A format with a single transparent palette entry cannot keep the colour under it, so two
      // pixels with alpha 0 count as equal whatever their colour.
      if ((a >> 24) == 0 && (b >> 24) == 0) continue;
      if (a != b) {
        ADD_FAILURE() << "pixel " << x << "," << y << " want " << std::hex << a << " got " << b;
        ++bad;
      }
    }
}

// A failed encode is recorded with EXPECT and the vector is still returned, so the test goes on
// and may report follow-up failures from the decode.
std::vector<uint8_t> Encode(const DecodedImage& img, const char* mime, ImageEncodeOptions o = {}) {
  std::vector<uint8_t> out;
  EXPECT_EQ(EncodeImage(img, mime, out, o), ImageStatus::Ok) << mime;
  return out;
}

// Tests of damaged input pass the status they expect as want; the image comes back in either case
// so the caller can look at it.
DecodedImage Decode(const std::vector<uint8_t>& bytes, ImageStatus want = ImageStatus::Ok) {
  DecodedImage img;
  EXPECT_EQ(DecodeImage(bytes.data(), bytes.size(), img), want);
  return img;
}

// ---- Round trips ------------------------------------------------------------------------------

struct LosslessCase {
  const char* mime;
  ImageFormat format;
  // Copied into the encode options for every row of the table, but of interest only to the TIFF
  // rows; the others carry Lzw as a filler.
  TiffCompression tiff;
  bool alpha;
  // The format the decoder must report for the file. The decoded pixels are read as four bytes
  // each whatever this says.
  ImagePixelFormat pixelFormat;
};

class LosslessRoundTrip : public ::testing::TestWithParam<LosslessCase> {};

// Each parameter row is encoded, recognised again from the bytes alone, decoded and compared. Both
// sides are odd on purpose: a 24-bit BMP row of 53 pixels takes 159 bytes and needs one byte of
// padding, so errors in row padding show up.
TEST_P(LosslessRoundTrip, PixelsSizeAndResolutionSurvive) {
  const LosslessCase& c = GetParam();
  const bool gif = c.format == ImageFormat::Gif;
  // GIF gets the picture with few colours, since Sample has more than a palette can hold and would
  // not come back exactly.
  DecodedImage src = gif ? FewColours(53, 31, c.alpha) : Sample(53, 31, c.alpha);
  // Different values for the two axes expose an encoder or decoder that swaps them.
  src.dpiX = 150;
  src.dpiY = 72;
  ImageEncodeOptions o;
  o.tiffCompression = c.tiff;
  std::vector<uint8_t> bytes = Encode(src, c.mime, o);
  EXPECT_EQ(DetectImageFormat(bytes.data(), bytes.size()), c.format);
  DecodedImage got = Decode(bytes);
  EXPECT_EQ(got.format, c.format);
  EXPECT_EQ(got.pixelFormat, c.pixelFormat);
  ExpectSamePixels(src, got);
  if (!gif) {  // GIF keeps no resolution
    // BMP and PNG store whole pixels per metre, so the value is rounded: 150 dpi is 5905.5 per
    // metre, and 5906 reads back as about 150.01. The tolerance covers that.
    EXPECT_NEAR(got.dpiX, 150, 0.05);
    EXPECT_NEAR(got.dpiY, 72, 0.05);
  } else {
    // With nothing stored in the file, the decoder reports its default of 96 and not the 150 set
    // on the source.
    EXPECT_EQ(got.dpiX, 96);
  }
}

// The first GIF row spells its type in capitals, so the encoder lookup has to ignore case. Both
// GIF rows expect Indexed8, as transparency there is one palette entry and not an alpha channel.
INSTANTIATE_TEST_SUITE_P(
    Codecs, LosslessRoundTrip,
    ::testing::Values(
        LosslessCase{"image/bmp", ImageFormat::Bmp, TiffCompression::Lzw, false, ImagePixelFormat::Rgb24},
        LosslessCase{"image/bmp", ImageFormat::Bmp, TiffCompression::Lzw, true, ImagePixelFormat::Argb32},
        LosslessCase{"image/png", ImageFormat::Png, TiffCompression::Lzw, false, ImagePixelFormat::Rgb24},
        LosslessCase{"image/png", ImageFormat::Png, TiffCompression::Lzw, true, ImagePixelFormat::Argb32},
        LosslessCase{"image/tiff", ImageFormat::Tiff, TiffCompression::Lzw, false, ImagePixelFormat::Rgb24},
        LosslessCase{"image/tiff", ImageFormat::Tiff, TiffCompression::Lzw, true, ImagePixelFormat::Argb32},
        LosslessCase{"image/tiff", ImageFormat::Tiff, TiffCompression::None, true, ImagePixelFormat::Argb32},
        LosslessCase{"IMAGE/GIF", ImageFormat::Gif, TiffCompression::Lzw, false, ImagePixelFormat::Indexed8},
        LosslessCase{"image/gif", ImageFormat::Gif, TiffCompression::Lzw, true, ImagePixelFormat::Indexed8}));

TEST(CodecJpeg, RoundTripIsCloseAndQualityMatters) {
  DecodedImage src = Sample(64, 48, false);
  src.dpiX = src.dpiY = 96;
  std::vector<uint8_t> def = Encode(src, "image/jpeg");
  DecodedImage got = Decode(def);
  ASSERT_EQ(got.width, 64);
  ASSERT_EQ(got.height, 48);
  EXPECT_EQ(got.pixelFormat, ImagePixelFormat::Rgb24);
  EXPECT_EQ(got.dpiX, 96);
  // JPEG is lossy and the checkerboard edges in blue suffer most, so only the average error is
  // bounded.
  EXPECT_LT(MeanAbsError(src, got), 10.0);
  // Offset 3 with a step of 4 visits the alpha bytes: JPEG has no alpha, and the decoder must fill
  // in 255.
  for (size_t i = 3; i < got.pixels.size(); i += 4) ASSERT_EQ(got.pixels[i], 255);

  ImageEncodeOptions lo, hi;
  lo.jpegQuality = 5;
  hi.jpegQuality = 100;
  std::vector<uint8_t> small = Encode(src, "image/jpeg", lo), big = Encode(src, "image/jpeg", hi);
  // The two size checks place the default quality between 5 and 100 in effect, and the error check
  // below confirms that the larger file is also the closer picture.
  EXPECT_LT(small.size(), def.size());
  EXPECT_LT(def.size(), big.size());
  EXPECT_LT(MeanAbsError(src, Decode(big)), MeanAbsError(src, Decode(small)));

  std::vector<uint8_t> out;
  ImageEncodeOptions bad;
  // One above the largest accepted value, which is the 100 used for hi. The encoder must refuse it
  // and leave the output vector empty.
  bad.jpegQuality = 101;
  EXPECT_EQ(EncodeImage(src, "image/jpeg", out, bad), ImageStatus::InvalidParameter);
  EXPECT_TRUE(out.empty());
}

TEST(CodecGif, ManyColoursAreQuantisedToAPaletteCloseToTheSource) {
  DecodedImage src = Sample(120, 90, false);  // thousands of colours
  DecodedImage got = Decode(Encode(src, "image/gif"));
  ASSERT_EQ(got.width, 120);
  // The set removes duplicates, so its size is the number of distinct colours in the decoded
  // picture.
  std::set<uint32_t> colours;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) colours.insert(Px(got, x, y));
  EXPECT_LE(colours.size(), 256u);
  // The upper bound is the palette limit of GIF. The lower bound catches a quantiser that
  // collapses the gradients into a handful of entries, which a mean error alone might let through.
  EXPECT_GT(colours.size(), 64u);
  EXPECT_LT(MeanAbsError(src, got), 8.0);
}

// Table order matters here: the expected types and extensions are matched by index, and the class
// id checks use positions 0 and 4.
TEST(CodecEncoders, ListHoldsExactlyTheFiveEncoders) {
  int n = 0;
  const ImageEncoderInfo* list = GetImageEncoderList(&n);
  ASSERT_EQ(n, 5);
  const char* mimes[] = {"image/bmp", "image/jpeg", "image/gif", "image/tiff", "image/png"};
  const char* ext[] = {"*.BMP;*.DIB;*.RLE", "*.JPG;*.JPEG;*.JPE;*.JFIF", "*.GIF", "*.TIF;*.TIFF", "*.PNG"};
  for (int i = 0; i < n; ++i) {
    EXPECT_STREQ(list[i].mimeType, mimes[i]);
    EXPECT_STREQ(list[i].filenameExtension, ext[i]);
    // Compares addresses, so the lookup must return the entry inside the list itself and not a
    // copy.
    EXPECT_EQ(FindImageEncoder(mimes[i]), &list[i]);
  }
  EXPECT_EQ(list[0].clsid.Data1, 0x557CF400u);
  EXPECT_EQ(list[4].clsid.Data1, 0x557CF406u);
  EXPECT_STREQ(list[1].formatDescription, "JPEG");
  // The strings "image/" and "image/pngx" are a shorter and a longer relative of a real type, so a
  // lookup that compares prefixes fails here.
  for (const char* other : {"image/x-emf", "image/x-icon", "image/", "", "image/pngx"})
    EXPECT_EQ(FindImageEncoder(other), nullptr) << other;
  EXPECT_EQ(FindImageEncoder(nullptr), nullptr);
  std::vector<uint8_t> out;
  // Icons can be decoded but not encoded, so this type is reported as an encoder not found.
  EXPECT_EQ(EncodeImage(Sample(4, 4, false), "image/x-icon", out), ImageStatus::EncoderNotFound);
  // An image that was never allocated has no pixels to write and is refused even though the
  // encoder exists.
  DecodedImage empty;
  EXPECT_EQ(EncodeImage(empty, "image/png", out), ImageStatus::InvalidParameter);
}

TEST(CodecFiles, SaveAndLoadThroughFiles) {
  std::string dir = TAVERIX_TEST_OUTPUT;
  // With -p the command also succeeds when the directory is already there, so the test can be
  // repeated.
  std::string cmd = "mkdir -p '" + dir + "'";
  ASSERT_EQ(system(cmd.c_str()), 0);
  std::string path = dir + "/codec_roundtrip.png";
  DecodedImage src = Sample(20, 10, true);
  ASSERT_EQ(EncodeImageFile(src, "image/png", path.c_str()), ImageStatus::Ok);
  DecodedImage got;
  ASSERT_EQ(DecodeImageFile(path.c_str(), got), ImageStatus::Ok);
  ExpectSamePixels(src, got);
  // Here got still holds the picture loaded above, so the emptiness check below proves that a
  // failed load clears the old contents.
  EXPECT_EQ(DecodeImageFile((dir + "/no-such-picture.png").c_str(), got), ImageStatus::FileError);
  EXPECT_TRUE(got.IsEmpty());
  EXPECT_EQ(EncodeImageFile(src, "image/png", "/no-such-dir/x.png"), ImageStatus::FileError);
}

// ---- BMP / DIB variants, written byte by byte ------------------------------------------------------

struct Bytes {
  // Builds little-endian binary data. Each method appends and returns the object itself, so a
  // header can be written as one chain in field order.
  std::vector<uint8_t> v;
  Bytes& u8(uint8_t x) { v.push_back(x); return *this; }
  // Low byte first: 0x1234 is appended as 34 12. The 32-bit version sends its low half through
  // here before its high half.
  Bytes& u16(uint16_t x) { u8(uint8_t(x)); return u8(uint8_t(x >> 8)); }
  Bytes& u32(uint32_t x) { u16(uint16_t(x)); return u16(uint16_t(x >> 16)); }
  Bytes& raw(std::initializer_list<uint8_t> l) { v.insert(v.end(), l); return *this; }
};

// Information header of 40 bytes.
Bytes InfoHeader(int32_t w, int32_t h, uint16_t bpp, uint32_t compression, uint32_t clrUsed = 0) {
  Bytes b;
  // A negative height keeps its two's complement bits through the cast, which is how a top-down
  // picture is marked. The image size field stays 0, and 2835 pixels per metre is about 72 dpi.
  b.u32(40).u32(uint32_t(w)).u32(uint32_t(h)).u16(1).u16(bpp).u32(compression).u32(0).u32(2835).u32(2835).u32(clrUsed).u32(0);
  return b;
}

std::vector<uint8_t> WithFileHeader(const std::vector<uint8_t>& dib, uint32_t bitsOffsetInDib) {
  Bytes f;
  // The offset stored in the file counts from the start of the file, so the 14 bytes of this
  // header are added to the offset the caller gives within the DIB.
  f.raw({'B', 'M'}).u32(uint32_t(14 + dib.size())).u32(0).u32(14 + bitsOffsetInDib);
  f.v.insert(f.v.end(), dib.begin(), dib.end());
  return f.v;
}

TEST(CodecBmp, OneBitBottomUpWithPalette) {
  // Two palette entries of 4 bytes follow the 40-byte header, so the pixel bits start at 48. Each
  // row is padded to 4 bytes, and the leftmost pixel is the highest bit.
  Bytes d = InfoHeader(3, 2, 1, 0);
  d.u32(0x00FF0000).u32(0x000000FF);  // index 0 red, 1 blue
  d.raw({0b10100000, 0, 0, 0});       // bottom row: 1 0 1
  d.raw({0b01000000, 0, 0, 0});       // top row: 0 1 0
  DecodedImage img = Decode(WithFileHeader(d.v, 48));
  ASSERT_EQ(img.width, 3);
  EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Indexed1);
  // Rows are stored from the bottom up, so image row 0 comes from the second row written: indexes
  // 0 1 0, or red, blue, red.
  EXPECT_EQ(Px(img, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Px(img, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(Px(img, 0, 1), 0xFF0000FFu);
  EXPECT_EQ(Px(img, 1, 1), 0xFFFF0000u);
  EXPECT_NEAR(img.dpiX, 72.0, 0.01);
}

TEST(CodecBmp, Rle8WithDeltaAbsoluteRunAndEndMarkers) {
  // Three palette entries put the compressed data at 40 + 12 = 52. The indexes 0, 1 and 2 stand
  // for black, red and green.
  Bytes d = InfoHeader(6, 3, 8, 1, 3);
  d.u32(0x000000).u32(0xFF0000).u32(0x00FF00);
  // Bottom row: 3 x index 1, absolute run (2 2 1), end of line.
  d.raw({3, 1, 0, 3, 2, 2, 1, 0, 0, 0});
  // Middle row: delta (2, 1) jumps to the top row at x 2; then 2 x index 2; end of bitmap.
  d.raw({0, 2, 2, 1, 2, 2, 0, 1});
  DecodedImage img = Decode(WithFileHeader(d.v, 52));
  ASSERT_EQ(img.height, 3);
  EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Indexed8);
  const uint32_t k = 0xFF000000, r = 0xFFFF0000, g = 0xFF00FF00;
  // Listed from the top row down. The delta leaves the whole middle row and the first two pixels
  // of the top row unwritten; these come out as palette entry 0, which is black here.
  uint32_t want[3][6] = {{k, k, g, g, k, k}, {k, k, k, k, k, k}, {r, r, r, g, g, r}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Px(img, x, y), want[y][x]) << x << "," << y;
}

TEST(CodecBmp, Rle4RunsAlternateNibbles) {
  Bytes d = InfoHeader(5, 1, 4, 2, 2);
  d.u32(0x0000FF).u32(0xFFFFFF);
  // A 4-bit run repeats the two nibbles of its value byte in turn, high nibble first. Five pixels
  // of 0x01 give 0 1 0 1 0, that is blue, white, blue, white, blue.
  d.raw({5, 0x01, 0, 1});  // 0 1 0 1 0, end of bitmap
  DecodedImage img = Decode(WithFileHeader(d.v, 48));
  ASSERT_EQ(img.width, 5);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Px(img, x, 0), x % 2 ? 0xFFFFFFFFu : 0xFF0000FFu);
}

TEST(CodecBmp, BitfieldsTopDownCoreAndAlphaVariants) {
  {  // 16-bit 5-6-5 bit fields, top-down
    // The negative height makes the first stored row the top one. Compression 3 places three
    // 4-byte channel masks after the header, so the pixels start at 40 + 12 = 52.
    Bytes d = InfoHeader(2, -2, 16, 3);
    d.u32(0xF800).u32(0x07E0).u32(0x001F);
    // Each value fills one channel completely, and the last fills all three. Full 5-bit and 6-bit
    // channels must widen to 255, not to 248 or 252.
    d.u16(0xF800).u16(0x07E0).u16(0x001F).u16(0xFFFF);
    DecodedImage img = Decode(WithFileHeader(d.v, 52));
    EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Rgb565);
    EXPECT_EQ(Px(img, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Px(img, 1, 0), 0xFF00FF00u);
    EXPECT_EQ(Px(img, 0, 1), 0xFF0000FFu);
    EXPECT_EQ(Px(img, 1, 1), 0xFFFFFFFFu);
  }
  {  // core header (12 bytes) with a 3-byte palette entry
    Bytes d;
    // The core header has 16-bit width and height fields, and its palette entries take 3 bytes
    // with no filler. The pixel data follows 256 * 3 = 768 bytes of palette.
    d.u32(12).u16(1).u16(1).u16(1).u16(8);
    for (int i = 0; i < 256; ++i) d.raw({uint8_t(i), 0, uint8_t(255 - i)});
    d.raw({7, 0, 0, 0});
    DecodedImage img = Decode(WithFileHeader(d.v, 12 + 768));
    // Pixel index 7 selects the entry with blue 7, green 0 and red 255 - 7 = 248, which is 0xF8.
    EXPECT_EQ(Px(img, 0, 0), 0xFFF80007u);
  }
  {  // 32-bit without alpha: the zero fourth byte means opaque
    Bytes d = InfoHeader(1, 1, 32, 0);
    d.raw({1, 2, 3, 0});
    DecodedImage img = Decode(WithFileHeader(d.v, 40));
    EXPECT_EQ(Px(img, 0, 0), 0xFF030201u);
    EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Rgb32);
  }
  {  // a bare DIB as the clipboard holds it
    Bytes d = InfoHeader(1, 1, 24, 0);
    d.raw({9, 8, 7, 0});
    DecodedImage img;
    // DecodeDib starts at the information header, with no file header to give a bits offset, so
    // the pixels are taken from right behind the 40 bytes.
    ASSERT_EQ(DecodeDib(d.v.data(), d.v.size(), img), ImageStatus::Ok);
    EXPECT_EQ(Px(img, 0, 0), 0xFF070809u);
  }
}

// The statuses tell the reasons apart: TooLarge for dimensions over the limit, NotSupported for an
// unknown depth, Corrupt for fields that contradict each other or the data.
TEST(CodecBmp, DamagedHeadersAreRefused) {
  struct Case {
    const char* what;
    Bytes dib;
    ImageStatus want;
  };
  // A valid header with no pixel rows after it; it becomes the "bits missing" case.
  Bytes rows24 = InfoHeader(4, 4, 24, 0);
  // The INT32_MIN height is included because its negation does not fit in 32 bits, so a plain sign
  // flip cannot turn it into a row count.
  std::vector<Case> cases = {
      {"huge", InfoHeader(100000, 100000, 24, 0), ImageStatus::TooLarge},
      {"huge-negative", InfoHeader(40000, -40000, 24, 0), ImageStatus::TooLarge},
      {"zero width", InfoHeader(0, 4, 24, 0), ImageStatus::Corrupt},
      {"int-min height", InfoHeader(4, INT32_MIN, 24, 0), ImageStatus::TooLarge},
      {"bad depth", InfoHeader(4, 4, 7, 0), ImageStatus::NotSupported},
      {"rle with 24 bits", InfoHeader(4, 4, 24, 1), ImageStatus::Corrupt},
      {"bits missing", rows24, ImageStatus::Corrupt},
  };
  Bytes badSize;
  // The size field claims nearly 4 GB while only 12 bytes exist.
  badSize.u32(0xFFFFFFF0u).u32(1).u32(1);
  cases.push_back({"header size", badSize, ImageStatus::Corrupt});
  for (Case& c : cases) {
    // The bits offset points at the very end of the data, so any case that gets past the header
    // checks finds no pixels.
    std::vector<uint8_t> file = WithFileHeader(c.dib.v, uint32_t(c.dib.v.size()));
    DecodedImage img;
    EXPECT_EQ(DecodeImage(file.data(), file.size(), img), c.want) << c.what;
    EXPECT_TRUE(img.IsEmpty()) << c.what;
  }
}

// ---- ICO ----------------------------------------------------------------------------------------

TEST(CodecIco, PicksLargestOrRequestedImageAndAppliesTheMask) {
  // Image A: 2x2, 8 bits with an AND mask making the top-left pixel transparent.
  Bytes a = InfoHeader(2, 4, 8, 0, 2);
  // Image A states a height of 4 for 2 visible rows, because the height in an icon's DIB covers
  // the colour rows and the mask rows together.
  a.u32(0x00FF00).u32(0x0000FF);
  a.raw({0, 1, 0, 0});   // bottom row: green blue
  a.raw({1, 0, 0, 0});   // top row: blue green
  a.raw({0x00, 0, 0, 0});   // mask bottom row: opaque
  a.raw({0x80, 0, 0, 0});   // mask top row: first pixel transparent
  // Image B: a 4x4 PNG.
  std::vector<uint8_t> b = Encode(FewColours(4, 4, false), "image/png");
  Bytes ico;
  ico.u16(0).u16(1).u16(2);
  // The directory is a 6-byte header and two entries of 16 bytes, so the first image starts at 38
  // and the second directly behind it.
  uint32_t offA = 6 + 32, offB = offA + uint32_t(a.v.size());
  // An entry holds width, height, colour count and a reserved byte, then planes, bit depth, data
  // size and data offset.
  ico.raw({2, 2, 2, 0}).u16(1).u16(8).u32(uint32_t(a.v.size())).u32(offA);
  ico.raw({4, 4, 0, 0}).u16(1).u16(32).u32(uint32_t(b.size())).u32(offB);
  ico.v.insert(ico.v.end(), a.v.begin(), a.v.end());
  ico.v.insert(ico.v.end(), b.begin(), b.end());
  EXPECT_EQ(DetectImageFormat(ico.v.data(), ico.v.size()), ImageFormat::Ico);

  // Without a requested size the 4x4 image wins. The reported format stays Ico although the chosen
  // image is a PNG inside, and the frame count covers both entries.
  DecodedImage largest = Decode(ico.v);
  EXPECT_EQ(largest.width, 4);
  EXPECT_EQ(largest.format, ImageFormat::Ico);
  EXPECT_EQ(largest.frameCount, 2);

  DecodedImage small;
  // The last argument asks for an image of size 2, which selects the DIB instead of the larger
  // PNG.
  ASSERT_EQ(DecodeImage(ico.v.data(), ico.v.size(), small, 2), ImageStatus::Ok);
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 2);
  // Only alpha is checked, as the colour under a masked pixel carries no meaning.
  EXPECT_EQ(Px(small, 0, 0) >> 24, 0u);
  EXPECT_EQ(Px(small, 1, 0), 0xFF00FF00u);
  EXPECT_EQ(Px(small, 0, 1), 0xFF00FF00u);
  EXPECT_EQ(Px(small, 1, 1), 0xFF0000FFu);

  // An entry pointing outside the file is ignored; with none left the icon is corrupt.
  std::vector<uint8_t> bad = ico.v;
  // The data offset sits at byte 12 of each 16-byte entry, low byte first. The first entry now
  // points to 0xFFFF and the second to 0x7F0000FF, both far beyond the end of this small file.
  bad[6 + 12] = 0xFF;
  bad[6 + 13] = 0xFF;
  bad[6 + 16 + 12] = 0xFF;
  bad[6 + 16 + 15] = 0x7F;
  Decode(bad, ImageStatus::Corrupt);
}

// ---- PNG variants made with libpng -----------------------------------------------------------------

std::vector<uint8_t> MakePng(int w, int h, int colorType, int depth, bool interlace,
                             const std::vector<uint8_t>& rawRows, const std::vector<png_color>& palette = {},
                             const std::vector<png_byte>& trns = {}) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep d, png_size_t n) {
        // The output vector travels through libpng as its I/O pointer, and each write call appends
        // a piece to it.
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), d, d + n);
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, colorType,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, 0, 0);
  // Palette and transparency have to be set before png_write_info, which writes those chunks ahead
  // of the picture data.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  // A transparency list shorter than the palette is valid: the entries it does not cover stay
  // opaque.
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
  png_write_info(png, info);
  // The row length is derived from the data, so rawRows must hold exactly h rows already packed at
  // the chosen depth, without padding between them.
  size_t rowBytes = rawRows.size() / size_t(h);
  std::vector<png_bytep> rows;
  for (int y = 0; y < h; ++y) rows.push_back(const_cast<png_bytep>(rawRows.data() + size_t(y) * rowBytes));
  // Interlaced pictures need several passes over the rows. Given all row pointers at once,
  // png_write_image does those passes itself.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(CodecPng, ColourTypesDepthsInterlaceAndTransparency) {
  {  // 1-bit grey
    // The highest bit is the leftmost pixel, and a 1-bit grey sample of 1 means white.
    DecodedImage img = Decode(MakePng(3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0b10100000}));
    EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Indexed1);
    EXPECT_EQ(Px(img, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Px(img, 1, 0), 0xFF000000u);
  }
  {  // 4-bit palette with tRNS
    std::vector<png_color> pal = {{255, 0, 0}, {0, 0, 255}};
    // The byte 0x01 holds index 0 and then index 1. The one transparency value gives index 0 an
    // alpha of 128, and its presence turns the reported format from indexed into Argb32.
    DecodedImage img = Decode(MakePng(2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {0x01}, pal, {128}));
    EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Argb32);
    EXPECT_EQ(Px(img, 0, 0), 0x80FF0000u);
    EXPECT_EQ(Px(img, 1, 0), 0xFF0000FFu);
  }
  {  // 16-bit RGBA, big-endian samples
    DecodedImage img = Decode(MakePng(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x40, 0x00}));
    EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Argb64);
    // Each 16-bit sample is reduced to 8 bits: red FFFF to FF, green 8000 to 80, blue 0000 to 00
    // and alpha 4000 to 40.
    EXPECT_EQ(Px(img, 0, 0), 0x40FF8000u);
  }
  {  // grey + alpha, interlaced 9x9 with a diagonal
    std::vector<uint8_t> rows;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        // Diagonal pixels are opaque grey 200 (0xC8) and the others are grey 10 with alpha 0. The
        // exact comparison below also demands the colour of the transparent ones, so a decoder
        // that premultiplies alpha fails.
        rows.push_back(x == y ? 200 : 10);
        rows.push_back(x == y ? 255 : 0);
      }
    DecodedImage img = Decode(MakePng(9, 9, PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, rows));
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) ASSERT_EQ(Px(img, x, y), x == y ? 0xFFC8C8C8u : 0x000A0A0Au) << x << "," << y;
  }
}

TEST(CodecPng, HugeDimensionsAreRefusedBeforeAllocating) {
  // In a PNG the signature takes 8 bytes and the IHDR length 4, so the chunk type is at 12, the
  // width at 16, the height at 20 and the checksum at 29. All of them are big-endian, and 0x7530
  // is 30000.
  std::vector<uint8_t> png = Encode(Sample(4, 4, false), "image/png");
  // IHDR width at offset 16: 30000 x 30000 exceeds the pixel budget (CRC fixed up).
  png[16] = 0; png[17] = 0; png[18] = 0x75; png[19] = 0x30;
  png[20] = 0; png[21] = 0; png[22] = 0x75; png[23] = 0x30;
  uint32_t crc = 0xFFFFFFFFu;
  // The checksum covers the chunk type and its 13 data bytes, offsets 12 to 28. Without
  // recomputing it the header would fail for its checksum and the size limit would not be what is
  // tested.
  for (int i = 12; i < 29; ++i) {
    crc ^= png[size_t(i)];
    // One step of the bitwise CRC-32: 0u - (crc & 1) is all ones when the low bit is set and zero
    // otherwise, so the polynomial is applied only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  crc ^= 0xFFFFFFFFu;
  png[29] = uint8_t(crc >> 24); png[30] = uint8_t(crc >> 16); png[31] = uint8_t(crc >> 8); png[32] = uint8_t(crc);
  Decode(png, ImageStatus::TooLarge);
}

// ---- JPEG variants made with libjpeg ------------------------------------------------------------

std::vector<uint8_t> MakeJpeg(int w, int h, J_COLOR_SPACE space, int comps, const std::vector<uint8_t>& px,
                              bool progressive) {
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  // The error manager must be in place before jpeg_create_compress, which already reports its
  // failures through it.
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  // libjpeg allocates this buffer and may replace it while writing, so buf and size are final only
  // after jpeg_finish_compress.
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = comps;
  c.in_color_space = space;
  // Reads in_color_space to choose the colour space of the file, so that field has to be set
  // first. Quality and progression come after it, since it would overwrite them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // Rows are tightly packed at w * comps bytes, so px must hold h times that. The library
    // advances next_scanline itself, which is what ends the loop.
    JSAMPROW r = const_cast<JSAMPROW>(px.data() + size_t(c.next_scanline) * size_t(w * comps));
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // Destroying the compressor does not release the memory destination, so the bytes are copied out
  // and the buffer is then freed here with free.
  std::vector<uint8_t> out(buf, buf + size);
  free(buf);
  return out;
}

TEST(CodecJpeg, GreyscaleProgressiveAndAdobeCmyk) {
  {
    // A flat picture leaves almost nothing for the compression to lose, so a tolerance of 2 is
    // enough.
    std::vector<uint8_t> grey(16 * 16, 90);
    DecodedImage img = Decode(MakeJpeg(16, 16, JCS_GRAYSCALE, 1, grey, true));
    EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Indexed8);
    uint32_t p = Px(img, 5, 5);
    EXPECT_NEAR(int(p & 0xFF), 90, 2);
    EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
  }
  {
    // libjpeg writes CMYK with the Adobe marker, whose convention is inverted values:
    // stored C=255 M=0 Y=255 K=255 means no cyan, full magenta, no yellow, no black.
    std::vector<uint8_t> cmyk;
    // Sixty-four pixels of four components, exactly one 8x8 block. After inversion this is pure
    // magenta, so red and blue should come out near 255 and green near 0.
    for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {255, 0, 255, 255});
    DecodedImage img = Decode(MakeJpeg(8, 8, JCS_CMYK, 4, cmyk, false));
    EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Cmyk32);
    uint32_t p = Px(img, 3, 3);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 255, 3);  // red
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0, 3);     // green
    EXPECT_NEAR(int(p & 0xFF), 255, 3);          // blue
  }
}

// ---- GIF variants made with giflib --------------------------------------------------------------

TEST(CodecGif, InterlacedFirstFrameWithLocalMapTransparencyAndFrameCount) {
  std::vector<uint8_t> out;
  int err = 0;
  // The vector is passed as user data, and the callback returns the number of bytes taken, which
  // giflib compares with what it asked to write.
  GifFileType* g = EGifOpen(&out, [](GifFileType* f, const GifByteType* d, int n) {
    auto* v = static_cast<std::vector<uint8_t>*>(f->UserData);
    v->insert(v->end(), d, d + n);
    return n;
  }, &err);
  ASSERT_NE(g, nullptr);
  GifColorType global[2] = {{0, 0, 0}, {255, 255, 255}};
  GifColorType local[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  ColorMapObject* gm = GifMakeMapObject(2, global);
  ColorMapObject* lm = GifMakeMapObject(4, local);
  // The graphics control extension belongs to GIF89a, so the version is set before the screen
  // descriptor is written.
  EGifSetGifVersion(g, true);
  EGifPutScreenDesc(g, 6, 10, 1, 0, gm);
  // No disposal, no user input, no delay, and index 3 as the transparent one. The block applies to
  // the image that follows it.
  GraphicsControlBlock gcb{0, false, 0, 3};
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext);
  // Frame 1 at (1, 2), 4 x 8, interlaced: row y holds index y % 4 (3 = transparent).
  EGifPutImageDesc(g, 1, 2, 4, 8, true, lm);
  // Interlaced rows are stored in four passes: every eighth from 0, every eighth from 4, every
  // fourth from 2, then the odd rows. giflib writes lines as they arrive, so the reordering is
  // done here.
  const int order[8] = {0, 4, 2, 6, 1, 3, 5, 7};
  for (int y : order) {
    GifPixelType line[4];
    memset(line, y % 4, 4);
    EGifPutLine(g, line, 4);
  }
  EGifPutImageDesc(g, 0, 0, 2, 2, false, lm);  // (a frame without map makes giflib leak the last one)
  // The second frame paints green over the top-left corner, so the check that pixel 0,0 is
  // transparent also proves that only the first frame was drawn.
  GifPixelType l2[2] = {1, 1};
  EGifPutLine(g, l2, 2);
  EGifPutLine(g, l2, 2);
  // Closing writes the trailer and releases g, so out is complete only from here on. The two
  // colour maps made above are still owned by the test.
  EGifCloseFile(g, &err);
  GifFreeMapObject(gm);
  GifFreeMapObject(lm);

  DecodedImage img = Decode(out);
  ASSERT_EQ(img.width, 6);
  ASSERT_EQ(img.height, 10);
  EXPECT_EQ(img.frameCount, 2);
  EXPECT_EQ(Px(img, 0, 0) >> 24, 0u);              // outside the frame
  // Screen position x, y is frame position x - 1, y - 2. Frame row 4 therefore shows index 0 again
  // at screen row 6, which holds only if the interlaced rows were put back in order.
  EXPECT_EQ(Px(img, 1, 2), 0xFFFF0000u);           // frame row 0
  EXPECT_EQ(Px(img, 2, 3), 0xFF00FF00u);           // frame row 1
  EXPECT_EQ(Px(img, 4, 4), 0xFF0000FFu);           // frame row 2
  EXPECT_EQ(Px(img, 3, 5) >> 24, 0u);              // frame row 3: transparent index
  EXPECT_EQ(Px(img, 1, 6), 0xFFFF0000u);           // frame row 4
  EXPECT_EQ(Px(img, 1, 9) >> 24, 0u);              // frame row 7: transparent index
}

// ---- TIFF variants made with libtiff -------------------------------------------------------------

TEST(CodecTiff, PaletteMultiPageAndCentimetreResolution) {
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/codec_palette.tif";
  ASSERT_EQ(system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()), 0);
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  // TIFFWriteDirectory closes a page and starts an empty one, so all tags are set again for each
  // of the three.
  for (int page = 0; page < 3; ++page) {
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Per centimetre, 100 and 50 become 254 and 127 dpi after multiplying by 2.54; a decoder that
    // ignores the unit would report 100 and 50.
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 100.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 50.0f);
    // TIFF colour maps hold 16-bit values, one array per channel with 2 to the power of the bit
    // depth entries. Index 0 stays black, 1 is red and 2 is blue.
    std::vector<uint16_t> r(256, 0), g(256, 0), b(256, 0);
    r[1] = 0xFFFF;
    b[2] = 0xFFFF;
    TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    uint8_t row0[4] = {0, 1, 2, 1}, row1[4] = {2, 2, 1, 0};
    TIFFWriteScanline(t, row0, 0, 0);
    TIFFWriteScanline(t, row1, 1, 0);
    TIFFWriteDirectory(t);
  }
  TIFFClose(t);
  DecodedImage img;
  ASSERT_EQ(DecodeImageFile(path.c_str(), img), ImageStatus::Ok);
  EXPECT_EQ(img.frameCount, 3);
  EXPECT_EQ(img.pixelFormat, ImagePixelFormat::Indexed8);
  EXPECT_NEAR(img.dpiX, 254.0, 0.01);
  EXPECT_NEAR(img.dpiY, 127.0, 0.01);
  EXPECT_EQ(Px(img, 0, 0), 0xFF000000u);
  EXPECT_EQ(Px(img, 1, 0), 0xFFFF0000u);
  EXPECT_EQ(Px(img, 2, 0), 0xFF0000FFu);
  EXPECT_EQ(Px(img, 2, 1), 0xFFFF0000u);
}

// ---- Damaged input -------------------------------------------------------------------------------

TEST(CodecDamaged, TruncatedFilesGiveAnErrorStatus) {
  DecodedImage src = Sample(40, 40, true);
  for (const char* mime : {"image/bmp", "image/png", "image/jpeg", "image/gif", "image/tiff"}) {
    std::vector<uint8_t> full = Encode(src, mime);
    for (double frac : {0.1, 0.3, 0.6, 0.8}) {
      // Each cut keeps the beginning of the file, so the signature survives and the failure comes
      // from the missing rest.
      std::vector<uint8_t> cut(full.begin(), full.begin() + long(double(full.size()) * frac));
      DecodedImage img;
      ImageStatus st = DecodeImage(cut.data(), cut.size(), img);
      // Which error is reported depends on the format and the cut; the test demands only that it
      // is not Ok and that no partial picture is left behind.
      EXPECT_NE(st, ImageStatus::Ok) << mime << " cut at " << frac;
      EXPECT_TRUE(img.IsEmpty());
    }
  }
}

TEST(CodecDamaged, HugeGifScreenIsRefusedBeforeAllocating) {
  // Bytes 6 to 9 are the width and height of the logical screen, here 65535 each, while the frame
  // inside is only 1 x 1.
  std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                            0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0, 0x3B};
  Decode(g, ImageStatus::TooLarge);
  // Both bytes of each side become 1, and 0x0101 is 257. The decoded size follows the screen, not
  // the 1 x 1 frame.
  g[6] = g[7] = g[8] = g[9] = 1;  // a 257 x 257 screen is fine
  DecodedImage img = Decode(g);
  EXPECT_EQ(img.width, 257);
}

TEST(CodecDamaged, FlippedAndRandomBytesNeverCrash) {
  // A fixed seed makes each run produce the same inputs, so a failure can be reproduced.
  std::mt19937 rng(12345);
  DecodedImage src = Sample(24, 20, true);
  std::vector<std::vector<uint8_t>> seeds;
  for (const char* mime : {"image/bmp", "image/png", "image/jpeg", "image/gif", "image/tiff"}) {
    seeds.push_back(Encode(src, mime));
    // Valid pictures of every format start the picture harnesses' corpora.
    const std::string name = std::string("sample.") + (mime + 6);
    testsupport::KeepFuzzSeed("fuzz_decode_image_seeds", name, seeds.back());
    if (std::string(mime) == "image/png") testsupport::KeepFuzzSeed("fuzz_png_image_seeds", name, seeds.back());
    // Dropping the 14-byte file header from the BMP leaves a bare DIB for the harness that expects
    // one.
    if (std::string(mime) == "image/bmp")
      testsupport::KeepFuzzSeed("fuzz_decode_dib_seeds", "sample.dib",
                                std::vector<uint8_t>(seeds.back().begin() + 14, seeds.back().end()));
  }
  for (const auto& seed : seeds) {
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> v = seed;
      int flips = 1 + int(rng() % 8);
      for (int i = 0; i < flips; ++i) v[rng() % v.size()] = uint8_t(rng());
      DecodedImage img;
      ImageStatus st = DecodeImage(v.data(), v.size(), img);
      // A changed byte may still give a valid picture, so either outcome is accepted. What must
      // hold is the contract: Ok comes with exactly width * height * 4 bytes, and an error comes
      // with an empty image.
      if (st == ImageStatus::Ok) {
        ASSERT_EQ(img.pixels.size(), size_t(img.width) * size_t(img.height) * 4);
      } else {
        ASSERT_TRUE(img.IsEmpty());
      }
    }
  }
  // Signatures followed by noise, and noise alone.
  const std::vector<std::vector<uint8_t>> prefixes = {
      {'B', 'M'}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, {0xFF, 0xD8, 0xFF}, {'G', 'I', 'F', '8', '9', 'a'},
      {'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {0, 0, 1, 0, 1, 0}, {}};
  for (const auto& pre : prefixes)
    for (int round = 0; round < 200; ++round) {
      std::vector<uint8_t> v = pre;
      size_t n = rng() % 300;
      for (size_t i = 0; i < n; ++i) v.push_back(uint8_t(rng()));
      DecodedImage img;
      // Reached only when the empty prefix meets a random length of 0; no bytes at all is a wrong
      // argument and not an unknown format.
      if (v.empty()) {
        EXPECT_EQ(DecodeImage(v.data(), 0, img), ImageStatus::InvalidParameter);
        continue;
      }
      if (DecodeImage(v.data(), v.size(), img) != ImageStatus::Ok) {
        ASSERT_TRUE(img.IsEmpty());
      }
    }
  DecodedImage img;
  EXPECT_EQ(DecodeImage(nullptr, 10, img), ImageStatus::InvalidParameter);
  const char text[] = "just some text, not a picture";
  EXPECT_EQ(DecodeImage(text, sizeof(text), img), ImageStatus::UnknownFormat);
}

// ---- Tiny headers announcing huge pictures --------------------------------------------------------

// The largest single allocation of the watched code, through an operator new of this program.
std::atomic<size_t> g_nLargestAllocation{0};
// Restricts the measurement to the decode call, so the set-up and reporting of the test do not
// count. Both variables are atomic because operator new may run on any thread.
std::atomic<bool> g_bWatchAllocations{false};

}  // namespace

}  // namespace codec_test

// Keeps the largest request while a test watches.
void* operator new(size_t n) {
  // This replaces the allocation function of the entire program, so it does nothing more than
  // compare and store while watching.
  if (codec_test::g_bWatchAllocations && n > codec_test::g_nLargestAllocation) codec_test::g_nLargestAllocation = n;
  // malloc(0) may return null, which would look like a failure, whereas operator new must return a
  // valid pointer for size 0.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// Memory now comes from malloc, so each matching form of delete has to be replaced as well and
// give it back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
// Goes through the single-object form, so array requests are measured by the same code.
void* operator new[](size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

// The format libraries (libjpeg, libtiff) allocate with malloc: under AddressSanitizer its
// allocator reports those requests to a hook too.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace codec_test {

namespace {

// Runs inside the allocator, so it must not allocate. A request through operator new may be seen
// here a second time, which does not change a maximum.
void WatchMalloc(const volatile void*, size_t n) {
  if (g_bWatchAllocations && n > g_nLargestAllocation) g_nLargestAllocation = n;
}
// The hooks are installed as a pair, and releasing memory does not affect the largest request.
void IgnoreFree(const volatile void*) {}

uint32_t PngCrc(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// A PNG chunk whose length field says `declared` while `data` is what follows (CRC over both).
void PutPngChunk(std::vector<uint8_t>& v, const char* type, const std::vector<uint8_t>& data, uint32_t declared) {
  // The length is big-endian and is not part of the checksum, so start is taken after it.
  // Declaring more than data holds produces a chunk that runs past the end of the file.
  for (int i = 3; i >= 0; --i) v.push_back(uint8_t(declared >> (8 * i)));
  const size_t start = v.size();
  v.insert(v.end(), type, type + 4);
  v.insert(v.end(), data.begin(), data.end());
  const uint32_t crc = PngCrc(v.data() + start, v.size() - start);
  for (int i = 3; i >= 0; --i) v.push_back(uint8_t(crc >> (8 * i)));
}

// A PNG signature and IHDR of w x h, 8-bit RGB.
std::vector<uint8_t> PngHead(uint32_t w, uint32_t h) {
  std::vector<uint8_t> v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  for (uint32_t x : {w, h})
    for (int i = 3; i >= 0; --i) ihdr.push_back(uint8_t(x >> (8 * i)));
  // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace 0. With the two
  // 4-byte sides that makes the 13 bytes declared for the chunk.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  PutPngChunk(v, "IHDR", ihdr, 13);
  return v;
}

// A small JPEG made by libjpeg whose frame header then announces w x h.
std::vector<uint8_t> JpegAnnouncing(uint16_t w, uint16_t h, bool progressive) {
  std::vector<uint8_t> v = MakeJpeg(16, 16, JCS_GRAYSCALE, 1, std::vector<uint8_t>(16 * 16, 90), progressive);
  // Starts behind the two-byte start marker and looks for a baseline (C0) or progressive (C2)
  // frame header. The bound keeps the last patched byte, i + 8, inside the vector.
  for (size_t i = 2; i + 8 < v.size(); ++i)
    if (v[i] == 0xFF && (v[i + 1] == 0xC0 || v[i + 1] == 0xC2)) {
      // After the marker come two length bytes and one precision byte, then the height and then
      // the width, both big-endian. The scan data is left alone and still describes only 16 x 16
      // pixels.
      v[i + 5] = uint8_t(h >> 8);
      v[i + 6] = uint8_t(h);
      v[i + 7] = uint8_t(w >> 8);
      v[i + 8] = uint8_t(w);
      return v;
    }
  ADD_FAILURE() << "no frame header";
  return v;
}

// A little-endian TIFF of w x h, 8-bit RGB, whose one directory says where its strips (or
// tiles, with tileSide) are: `positions` offsets and as many byte counts of `stripBytes`, each
// announced as a single value held in the entry, followed by `data` bytes of picture data.
std::vector<uint8_t> TiffAnnouncing(uint32_t w, uint32_t h, uint16_t compression, uint32_t rowsPerStrip,
                                    uint32_t tileSide, uint32_t stripBytes, size_t data) {
  struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  std::vector<Entry> entries = {
      {256, 4, 1, w}, {257, 4, 1, h}, {258, 3, 1, 8}, {259, 3, 1, compression}, {262, 3, 1, 2}};
  // Five common entries, then three for strips or four for tiles, then two more. The total is
  // needed in advance because the data offset depends on it.
  const int nEntries = 5 + (tileSide ? 4 : 3) + 2;
  // File header 8, entry count 2, 12 bytes per entry and 4 for the next directory: 134 with the
  // ten strip entries, 146 with the eleven tile entries.
  const uint32_t dataOffset = 8 + 2 + 12 * uint32_t(nEntries) + 4;
  // TIFF wants the tags in ascending order, so the strip entries are pushed one by one between the
  // common ones instead of as a group.
  if (!tileSide) entries.push_back({273, 4, 1, dataOffset});
  entries.push_back({277, 3, 1, 3});
  if (!tileSide) entries.push_back({278, 4, 1, rowsPerStrip});
  if (!tileSide) entries.push_back({279, 4, 1, stripBytes});
  entries.push_back({284, 3, 1, 1});
  if (tileSide) {
    entries.insert(entries.end(),
                   {{322, 4, 1, tileSide}, {323, 4, 1, tileSide}, {324, 4, 1, dataOffset}, {325, 4, 1, stripBytes}});
  }
  // If an entry is added without changing nEntries, the strip or tile offset no longer points at
  // the data; this check catches it.
  EXPECT_EQ(int(entries.size()), nEntries);
  Bytes b;
  b.raw({'I', 'I', 42, 0}).u32(8).u16(uint16_t(entries.size()));
  for (const Entry& e : entries) {
    b.u16(e.tag).u16(e.type).u32(e.count);
    // Type 3 is a 16-bit value. It fills the first half of the 4-byte field in a little-endian
    // file and the other half is zero.
    if (e.type == 3)
      b.u16(uint16_t(e.value)).u16(0);
    else
      b.u32(e.value);
  }
  // A next-directory offset of 0 marks the last one, so the file has a single picture.
  b.u32(0);
  for (size_t i = 0; i < data; ++i) b.u8(uint8_t(i * 7));
  return b.v;
}

// Each file is a few dozen bytes whose header announces a picture of hundreds of megabytes (or
// a gigabyte of text): each is refused with the ordinary failure before anything near that size
// is allocated. The files are kept as seeds of the picture harnesses.
TEST(CodecDamaged, TinyHeadersAnnouncingHugePicturesAreRefusedWithoutAllocating) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool bDib;  // a bare DIB, as the clipboard holds it
    // Most cases pass the size limit and fail for lack of data; the two over the cap state
    // TooLarge instead.
    ImageStatus expected = ImageStatus::Corrupt;
  };
  std::vector<Case> cases;
  {
    // The header calls for 8000 rows of 24000 bytes, 192 MB, and only 4 bytes follow.
    Bytes d = InfoHeader(8000, 8000, 24, 0);
    d.raw({1, 2, 3, 4});
    cases.push_back({"bmp-24bit-bits-missing", WithFileHeader(d.v, 40), false});
    cases.push_back({"dib-24bit-bits-missing", d.v, true});
    // RLE data may legally be much shorter than the picture, so the missing size cannot be found
    // by comparing byte counts with rows as for plain bits.
    Bytes r = InfoHeader(8000, 8000, 8, 1, 2);
    r.u32(0).u32(0xFFFFFF).raw({0, 0, 0, 1});  // a line end and the end of the bitmap
    cases.push_back({"bmp-rle8-of-a-few-bytes", WithFileHeader(r.v, 48), false});
    Bytes r4 = InfoHeader(12000, 8000, 4, 2, 2);
    r4.u32(0).u32(0xFFFFFF).raw({0, 0, 0, 1});
    cases.push_back({"dib-rle4-of-a-few-bytes", r4.v, true});
  }
  // A GIF whose 8000 x 8000 logical screen holds a 1 x 1 frame, and one whose frame is that size.
  cases.push_back({"gif-huge-screen",
                   {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x1F, 0x40, 0x1F, 0,    0,    0, 0x2C, 0,
                    0,   0,   0,   1,   0,   1,   0,    0,    2,    2,    0x4C, 0x01, 0, 0x3B},
                   false});
  // The roles are swapped here: the screen is 1 x 1 and the image descriptor claims 0x1F40, that
  // is 8000, for each side.
  cases.push_back({"gif-huge-frame",
                   {'G', 'I', 'F', '8',  '9',  'a',  1,    0, 1, 0, 0,    0,    0, 0x2C, 0,
                    0,   0,   0,   0x40, 0x1F, 0x40, 0x1F, 0, 2, 2, 0x4C, 0x01, 0, 0x3B},
                   false});
  {
    // The picture itself is only 4 x 4, so the declared length of the text chunk is the one thing
    // that could trigger a big allocation.
    std::vector<uint8_t> v = PngHead(4, 4);
    PutPngChunk(v, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}, 0x3FFFFFF0u);
    cases.push_back({"png-text-chunk-of-a-gigabyte", v, false});
    v = PngHead(4, 4);
    PutPngChunk(v, "zTXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0, 0x78, 0x9C}, 0x3FFFFFF0u);
    cases.push_back({"png-ztxt-chunk-of-a-gigabyte", v, false});
    v = PngHead(10000, 10000);
    PutPngChunk(v, "IDAT", {0x78, 0x9C, 0x63, 0, 0, 0, 1, 0, 1}, 9);
    PutPngChunk(v, "IEND", {}, 0);
    cases.push_back({"png-huge-picture-of-a-few-bytes", v, false});
  }
  // JPEG frames of 11000 x 11000 whose scan holds the blocks of 16 x 16, and one over the cap.
  cases.push_back({"jpeg-huge-picture-of-a-few-blocks", JpegAnnouncing(11000, 11000, false), false});
  // A progressive decoder has to keep the coefficients of the whole picture between scans, so this
  // allocates in a different place from the baseline case.
  cases.push_back({"jpeg-progressive-huge-picture-of-a-few-blocks", JpegAnnouncing(11000, 11000, true), false});
  // The sizes lie on either side of the limit: 11000 x 11000 is 121 million pixels and gets as far
  // as the data checks, while 12000 x 12000 is 144 million and is refused by size.
  cases.push_back({"jpeg-over-the-cap", JpegAnnouncing(12000, 12000, false), false, ImageStatus::TooLarge});
  // TIFFs of 10000 x 10000 RGB with 64 bytes of data: one uncompressed strip claiming 300 MB,
  // LZW strips of a row each (10000 of them) where one is written, 16 x 16 tiles where one is
  // written; and a picture over the cap.
  cases.push_back({"tiff-strip-cut-short", TiffAnnouncing(10000, 10000, 1, 10000, 0, 300000000, 64), false});
  cases.push_back({"tiff-more-strips-than-bytes", TiffAnnouncing(10000, 10000, 5, 1, 0, 64, 64), false});
  // At 16 x 16 the picture would need 625 * 625 = 390625 tiles, but the directory lists one.
  cases.push_back({"tiff-more-tiles-than-bytes", TiffAnnouncing(10000, 10000, 5, 0, 16, 64, 64), false});
  cases.push_back({"tiff-over-the-cap", TiffAnnouncing(12000, 12000, 5, 1, 0, 64, 64), false, ImageStatus::TooLarge});
  // The hook function is a weak symbol and its address is null without the sanitizer, so it is
  // tested before the call. The static variable makes the installation happen once even if the
  // test is repeated.
  static const bool bMallocWatched = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                     __sanitizer_install_malloc_and_free_hooks(WatchMalloc, IgnoreFree) != 0;
  (void)bMallocWatched;
  for (const Case& c : cases) {
    DecodedImage img;
    // Reset for each case, then watched around the decode call alone, since the checks and the
    // seed writing below allocate memory of their own.
    g_nLargestAllocation = 0;
    g_bWatchAllocations = true;
    const ImageStatus st =
        c.bDib ? DecodeDib(c.bytes.data(), c.bytes.size(), img) : DecodeImage(c.bytes.data(), c.bytes.size(), img);
    g_bWatchAllocations = false;
    EXPECT_EQ(st, c.expected) << c.name;
    EXPECT_TRUE(img.IsEmpty()) << c.name;
    // The limit is 1 MiB, far above what parsing these small files takes and far below the
    // hundreds of megabytes they announce.
    EXPECT_LT(g_nLargestAllocation.load(), size_t(1) << 20) << c.name;
    testsupport::KeepFuzzSeed(c.bDib ? "fuzz_decode_dib_seeds" : "fuzz_decode_image_seeds", c.name, c.bytes);
  }
}

// Below the checks, real pictures of the same kinds still decode: an RLE picture whose rows are
// all line ends, and blank pictures packed tightly (PNG, LZW TIFF, JPEG).
TEST(CodecDamaged, SparseButRealPicturesStillDecode) {
  // The data is 600 empty lines and an end marker, 1202 bytes for 600000 pixels. This guards the
  // check on sparse RLE data against being made too strict.
  Bytes r = InfoHeader(1000, 600, 8, 1, 2);
  r.u32(0x00FFFFFF).u32(0);
  for (int y = 0; y < 600; ++y) r.raw({0, 0});
  r.raw({0, 1});
  DecodedImage img = Decode(WithFileHeader(r.v, 48));
  ASSERT_EQ(img.width, 1000);
  // No pixel was ever written, so the whole picture shows palette entry 0, which is white here.
  EXPECT_EQ(Px(img, 500, 300), 0xFFFFFFFFu);
  DecodedImage blank;
  ASSERT_TRUE(blank.Allocate(3000, 2000));
  std::vector<uint8_t> png = Encode(blank, "image/png");
  EXPECT_EQ(Decode(png).width, 3000);
  // A blank LZW TIFF and a blank JPEG, baseline and progressive (opaque black, as encoded).
  EXPECT_EQ(Decode(Encode(blank, "image/tiff")).width, 3000);
  DecodedImage black;
  ASSERT_TRUE(black.Allocate(3000, 2000));
  // Sets the alpha bytes to 255, as JPEG cannot store transparency and the source should be
  // opaque.
  for (size_t i = 3; i < black.pixels.size(); i += 4) black.pixels[i] = 0xFF;
  EXPECT_EQ(Decode(Encode(black, "image/jpeg")).width, 3000);
  // Six million zero samples compress to very little, so a decoder that judges the announced size
  // against the file size must still accept this progressive file.
  const std::vector<uint8_t> grey(size_t(3000) * 2000, 0);
  EXPECT_EQ(Decode(MakeJpeg(3000, 2000, JCS_GRAYSCALE, 1, grey, true)).width, 3000);
}

}  // namespace

}  // namespace codec_test
