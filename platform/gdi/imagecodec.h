// Picture decoders and encoders: BMP/DIB, JPEG, GIF, PNG, TIFF and ICO in, BMP, JPEG, GIF,
// TIFF and PNG out. Pictures come from users' files and from other programs, so every
// decoder treats its input as untrusted: each length and offset is checked, the picture
// size is capped, and a damaged file gives an error status, never a crash.
//
// A decoded picture is 32-bit BGRA (bytes B, G, R, A in memory), rows top-down with a
// stride of width * 4, and STRAIGHT (not premultiplied) alpha, as the picture classes of
// the graphics layer hand out ARGB pixels. Code that hands pixels to cairo premultiplies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/types.h"

// File format of a picture, found from the first bytes, never from a file name.
enum class ImageFormat { Unknown, Bmp, Jpeg, Gif, Png, Tiff, Ico, Emf, Wmf };

// The pixel layout the source file used. The numeric values are the pixel-format codes the
// picture classes report, so that layer can hand them out unchanged.
enum class ImagePixelFormat : uint32_t {
  Undefined = 0,
  Indexed1 = 0x00030101,
  Indexed4 = 0x00030402,
  Indexed8 = 0x00030803,
  Gray16 = 0x00101004,
  Rgb555 = 0x00021005,
  Rgb565 = 0x00021006,
  Rgb24 = 0x00021808,
  Rgb32 = 0x00022009,
  Argb32 = 0x0026200A,
  Rgb48 = 0x0010300C,
  Argb64 = 0x0034400D,
  Cmyk32 = 0x0000200F,
};

enum class ImageStatus {
  Ok,
  InvalidParameter,  // null data, zero size, bad encoder parameter
  UnknownFormat,     // no decoder recognises the signature
  Corrupt,           // the file is damaged or truncated
  TooLarge,          // the picture is larger than the limits below
  NotSupported,      // a valid file using a variant that is not decoded
  FileError,         // the file cannot be opened, read or written
  EncoderNotFound,   // no encoder for the MIME type
};

// Limits on a decoded picture, the same for every reader of pictures in the program (the
// decoders, the picture objects of the graphics layer, metafile pictures and loaded images):
// no side longer than kMaxImageSide and no more than kMaxImagePixels pixels, 134 million
// (512 MB of BGRA), whatever the file claims. The largest camera sensors give about 100
// million; a picture beyond the cap is refused with the decoder's TooLarge status. Below the
// cap, a decoder allocates a picture only when its input holds the data to fill it.
constexpr int kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = int64_t(1) << 27;

struct DecodedImage {
  int width = 0;
  int height = 0;
  double dpiX = 96.0;  // resolution stored in the file, 96 when it has none
  double dpiY = 96.0;
  ImageFormat format = ImageFormat::Unknown;
  ImagePixelFormat pixelFormat = ImagePixelFormat::Undefined;
  int frameCount = 1;  // frames of an animated GIF, pages of a TIFF; only the first is decoded
  std::vector<uint8_t> pixels;  // BGRA, top-down, straight alpha, width * 4 bytes a row

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // Sets the size and fills with transparent black; false (and empty) beyond the limits.
  bool Allocate(int w, int h);
  uint8_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width) * 4; }
  const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width) * 4; }
  // True when some pixel is not fully opaque.
  bool HasTransparency() const;
};

// Format by signature; Unknown when nothing matches.
ImageFormat DetectImageFormat(const void* data, size_t size);

// Decodes a BMP, DIB with file header, JPEG, GIF, PNG, TIFF or ICO picture from memory.
// preferredIconSize picks the icon image whose width is nearest to it (0: the largest).
ImageStatus DecodeImage(const void* data, size_t size, DecodedImage& out, int preferredIconSize = 0);
// A bare device-independent bitmap (information header, colour table, bits) as the
// clipboard's CF_DIB holds it.
ImageStatus DecodeDib(const void* data, size_t size, DecodedImage& out);
// Reads the whole file and decodes it.
ImageStatus DecodeImageFile(const char* path, DecodedImage& out, int preferredIconSize = 0);

// Reads a whole file; false when it cannot be opened or read, or is larger than maxBytes.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t maxBytes = size_t(1) << 30);
bool WriteWholeFile(const char* path, const void* data, size_t size);

// Turns JPEG data by quarter turns clockwise (1, 2 or 3) in the compressed domain: the
// coded blocks are moved and their coefficients transposed or negated, so no pixel is
// decoded and coded again and four turns give back the same pixels. Only a picture whose
// width and height are whole coding units can be turned so (edge blocks would otherwise
// land inside the picture): NotSupported for others, which must be re-encoded.
ImageStatus TurnJpegLosslessly(const void* data, size_t size, int quarterTurns, std::vector<uint8_t>& out);

// ---- Encoders ---------------------------------------------------------------------------

// A 16-byte class identifier laid out as the picture layer's CLSID.
struct ImageCodecGuid {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};

struct ImageEncoderInfo {
  ImageCodecGuid clsid;      // identifies the encoder
  ImageCodecGuid formatId;   // identifies the file format
  const char* codecName;     // "Built-in BMP Codec"
  const char* formatDescription;  // "BMP"
  const char* filenameExtension;  // "*.BMP;*.DIB;*.RLE"
  const char* mimeType;      // "image/bmp"
  ImageFormat format;
};

// Exactly the five encoders: image/bmp, image/jpeg, image/gif, image/tiff, image/png.
const ImageEncoderInfo* GetImageEncoderList(int* count);
// The encoder for a MIME type (compared without regard to case); nullptr when none.
const ImageEncoderInfo* FindImageEncoder(const char* mimeType);

enum class TiffCompression { None, Lzw };

struct ImageEncodeOptions {
  int jpegQuality = 75;  // 0..100
  TiffCompression tiffCompression = TiffCompression::Lzw;
};

// Encodes a picture. BMP is 24-bit, or 32-bit with an alpha mask when some pixel is not
// opaque; PNG is RGB or RGBA likewise; TIFF is RGB or RGBA (unassociated alpha); JPEG drops
// alpha; GIF quantises to at most 256 colours (exact when the picture has no more) and makes
// pixels with alpha below 128 transparent. The picture's resolution is written where the
// format has a place for it.
ImageStatus EncodeImage(const DecodedImage& img, const char* mimeType, std::vector<uint8_t>& out,
                        const ImageEncodeOptions& options = ImageEncodeOptions());
ImageStatus EncodeImageFile(const DecodedImage& img, const char* mimeType, const char* path,
                            const ImageEncodeOptions& options = ImageEncodeOptions());
