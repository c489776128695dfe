// Images and bitmaps of the vector graphics classes: loading through the picture decoders
// (metafiles through the metafile renderer), saving through the encoder list, pixel access,
// rotation, and exchange with GDI bitmaps.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/gbk.h"
#include "platform/core/winfile.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_internal.h"
#include "platform/gdi/imagecodec.h"
#include "platform/gdi/metafile.h"

namespace Gdiplus {

using namespace gdiplus_impl;

// Format identifiers {b96b3ca?-0728-11d3-9d7b-0000f81ef32e} and encoder parameter categories.
#define GP_FORMAT_GUID(last) {0xb96b3ca0u + (last), 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}
// The macro adds its argument to the last hex digit group of the first field, so 0x0b gives
// 0xb96b3cab. GetRawFormat hands these values out, and GetFlags compares against two of them.
const GUID ImageFormatUndefined = GP_FORMAT_GUID(0x09);
const GUID ImageFormatMemoryBMP = GP_FORMAT_GUID(0x0a);
const GUID ImageFormatBMP = GP_FORMAT_GUID(0x0b);
const GUID ImageFormatEMF = GP_FORMAT_GUID(0x0c);
const GUID ImageFormatWMF = GP_FORMAT_GUID(0x0d);
const GUID ImageFormatJPEG = GP_FORMAT_GUID(0x0e);
const GUID ImageFormatPNG = GP_FORMAT_GUID(0x0f);
const GUID ImageFormatGIF = GP_FORMAT_GUID(0x10);
const GUID ImageFormatTIFF = GP_FORMAT_GUID(0x11);
const GUID ImageFormatEXIF = GP_FORMAT_GUID(0x12);
const GUID ImageFormatIcon = GP_FORMAT_GUID(0x15);
#undef GP_FORMAT_GUID
const GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
const GUID EncoderCompression = {0xe09d739d, 0xccd4, 0x44ee, {0x8e, 0xba, 0x3f, 0xbf, 0x8b, 0xe4, 0xfc, 0x58}};
const GUID EncoderColorDepth = {0x66087055, 0xad66, 0x4c7c, {0x9a, 0x18, 0x38, 0xa2, 0x31, 0x0b, 0x83, 0x37}};
const GUID EncoderTransformation = {0x8d0eb2d1, 0xa58e, 0x4ea8, {0xaa, 0x14, 0x10, 0x80, 0x74, 0x0b, 0x0b, 0xb6}};

namespace {
bool SameGuid(const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) == 0; }
// The bytes are copied instead of casting the pointer, which avoids aliasing trouble. The
// assertion covers the size alone, so the two structs must also keep their fields in the same
// order.
GUID FromCodecGuid(const ImageCodecGuid& g) {
  GUID r;
  static_assert(sizeof(GUID) == sizeof(ImageCodecGuid), "GUID layout");
  memcpy(&r, &g, sizeof r);
  return r;
}
// Returns a reference to one of the constants above, so the result stays valid after the call. A
// format without a case becomes ImageFormatUndefined, and GetFlags then leaves out the flags for
// pictures with a real size and resolution.
const GUID& RawFormatOf(ImageFormat f) {
  switch (f) {
    case ImageFormat::Bmp: return ImageFormatBMP;
    case ImageFormat::Jpeg: return ImageFormatJPEG;
    case ImageFormat::Gif: return ImageFormatGIF;
    case ImageFormat::Png: return ImageFormatPNG;
    case ImageFormat::Tiff: return ImageFormatTIFF;
    case ImageFormat::Ico: return ImageFormatIcon;
    case ImageFormat::Emf: return ImageFormatEMF;
    case ImageFormat::Wmf: return ImageFormatWMF;
    default: return ImageFormatUndefined;
  }
}
// Serves both loading and saving. Several decoder failures share UnknownImageFormat, so a caller
// cannot tell a damaged picture from an unknown one. A missing encoder gives FileNotFound, the
// same answer EncodeTo gives for a CLSID it does not find.
Status FromImageStatus(ImageStatus s) {
  switch (s) {
    case ImageStatus::Ok: return Ok;
    case ImageStatus::InvalidParameter: return InvalidParameter;
    case ImageStatus::TooLarge: return OutOfMemory;
    case ImageStatus::FileError: return Win32Error;
    case ImageStatus::EncoderNotFound: return FileNotFound;
    default: return UnknownImageFormat;  // unknown, damaged or unsupported pictures
  }
}
// Goes through GBK because WinPathToHost takes the path as a byte string. The name must be
// non-null and zero-terminated; the callers test for null first.
std::string HostPath(const WCHAR* name) {
  std::u16string w;
  for (const WCHAR* p = name; *p; ++p) w.push_back(*p);
  std::string gbk = Utf16ToGbk(w);
  return WinPathToHost(gbk.c_str());
}
}  // namespace

// ---- Pixel store ---------------------------------------------------------------------------------
}  // namespace Gdiplus
namespace gdiplus_impl {

// Scales the colour channels by alpha, adding 127 before the division by 255 to round to nearest.
// With alpha 128, a channel of 100 becomes (12800 + 127) / 255 = 50. Alpha 255 returns the pixel
// unchanged, and alpha 0 drops the colour altogether.
uint32_t Premultiply(uint32_t c) {
  uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return 0;
  uint32_t r = ((c >> 16) & 0xFF) * a + 127, g = ((c >> 8) & 0xFF) * a + 127, b = (c & 0xFF) * a + 127;
  return (a << 24) | ((r / 255) << 16) | ((g / 255) << 8) | (b / 255);
}
// Reverses Premultiply as far as the rounding allows: alpha 128 and channel 50 give (12750 + 64) /
// 128 = 100. At low alpha the colour cannot be recovered: alpha 1 with channel 100 premultiplies
// to 0 and comes back as 0. The cap at 255 handles channels larger than their alpha.
uint32_t Unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

PixelStore::~PixelStore() {
  if (surf_) cairo_surface_destroy(surf_);
}
// Makes a blank, fully transparent picture and drops the old surface, whose size may no longer
// fit. The product is taken in 64 bits so that large sides cannot overflow before the limit is
// tested. On refusal w, h and the old pixels stay as they were, so constructors that fail set the
// size to 0 themselves. Resolution, format and metafile bytes are not touched.
bool PixelStore::Allocate(int width, int height) {
  deferred_ = false;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      (int64_t)width * height > kMaxImagePixels)
    return false;
  w = width;
  h = height;
  argb_.assign((size_t)w * h, 0);
  argbValid_ = true;
  surfValid_ = false;
  if (surf_) { cairo_surface_destroy(surf_); surf_ = nullptr; }
  return true;
}
// Postpones rendering until Argb or Surface is called. Both cached copies are dropped, and
// argbValid_ is set so that Argb does not try to read pixels back from a surface. While deferred_
// is set argb_ is empty, so code must reach the pixels through the accessors and not index argb_
// directly.
void PixelStore::DeferMetafilePixels() {
  argb_.clear();
  argbValid_ = true;
  surfValid_ = false;
  if (surf_) {
    cairo_surface_destroy(surf_);
    surf_ = nullptr;
  }
  deferred_ = true;
}
// Renders the kept metafile bytes at w by h. The flag is cleared first, so a failed rendering is
// not tried again on the next access. The allocation has no limit check here; LoadBytes has
// already held the size to the same limits as Allocate.
void PixelStore::DrawDeferredMetafile() {
  deferred_ = false;
  argb_.assign((size_t)w * h, 0);
  argbValid_ = true;
  surfValid_ = false;
  DecodedImage di;
  if (RenderMetafileToImage(metafile.data(), metafile.size(), w, h, di) != ImageStatus::Ok || di.width != w ||
      di.height != h)
    return;  // only out of memory: the picture stays blank
  // The decoded rows hold blue, green, red, alpha in byte order, while argb_ holds one 32-bit
  // value with alpha on top. The bytes 10 20 30 FF (hex) become 0xFF302010.
  for (int y = 0; y < h; ++y) {
    const uint8_t* r = di.Row(y);
    for (int x = 0; x < w; ++x)
      argb_[(size_t)y * w + x] =
          (uint32_t(r[4 * x + 3]) << 24) | (uint32_t(r[4 * x + 2]) << 16) | (uint32_t(r[4 * x + 1]) << 8) | r[4 * x];
  }
}
// Returns the straight-alpha copy, bringing it up to date first. The store keeps two copies, argb_
// with straight alpha and surf_ with premultiplied alpha, and the two valid flags say which is
// current. Reading back is needed only after SurfaceForWrite has cleared argbValid_.
const uint32_t* PixelStore::Argb() {
  if (deferred_) DrawDeferredMetafile();
  if (!argbValid_ && surf_) {
    // Cairo may hold back drawing, so it must be flushed before its memory is read directly. Rows
    // are stepped by cairo's own stride, which need not equal w * 4.
    cairo_surface_flush(surf_);
    const uint8_t* data = cairo_image_surface_get_data(surf_);
    int stride = cairo_image_surface_get_stride(surf_);
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
      uint32_t* out = &argb_[(size_t)y * w];
      // Pixels the drawing left alone keep their exact straight value.
      for (int x = 0; x < w; ++x)
        if (Premultiply(out[x]) != row[x]) out[x] = Unpremultiply(row[x]);
    }
    argbValid_ = true;
  }
  return argb_.data();
}
// Argb runs first so that pixels the caller does not write keep their current values, including
// ones drawn through cairo. Clearing surfValid_ makes the next Surface call upload the changes.
// The pointer stays good until argb_ is resized or replaced, as Allocate does.
uint32_t* PixelStore::ArgbForWrite() {
  Argb();
  surfValid_ = false;
  return argb_.data();
}
// Returns the premultiplied copy for cairo, creating it on first use and refilling it when argb_
// has been written since. Use SurfaceForWrite for drawing, because changes made through this
// pointer alone do not mark argb_ as stale.
cairo_surface_t* PixelStore::Surface() {
  if (deferred_) DrawDeferredMetafile();
  // An empty picture still gets a 1 by 1 surface, so callers receive something to work with; the
  // copy loop below then has no rows to visit.
  if (!surf_) surf_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
  if (!surfValid_) {
    cairo_surface_flush(surf_);
    uint8_t* data = cairo_image_surface_get_data(surf_);
    int stride = cairo_image_surface_get_stride(surf_);
    for (int y = 0; y < h; ++y) {
      uint32_t* row = (uint32_t*)(data + (size_t)y * stride);
      for (int x = 0; x < w; ++x) row[x] = Premultiply(argb_[(size_t)y * w + x]);
    }
    // Cairo must be told that its pixels were changed behind its back, or it may go on using data
    // it cached earlier. The flush before the loop is the other half of that rule.
    cairo_surface_mark_dirty(surf_);
    surfValid_ = true;
  }
  return surf_;
}
// Argb must run before the flag is cleared: it saves earlier drawing into argb_, which the next
// read-back then uses to spot untouched pixels. Ask for the surface again before drawing if Argb
// has run in between, because that call marks argb_ valid and later drawing through an old pointer
// would not be read back.
cairo_surface_t* PixelStore::SurfaceForWrite() {
  Argb();
  cairo_surface_t* s = Surface();
  argbValid_ = false;
  return s;
}
// Makes an independent store with its own pixels. The cairo surface is not shared and the lock
// state is not carried over, so a copy of a locked bitmap starts unlocked.
std::unique_ptr<PixelStore> PixelStore::Copy() {
  auto c = std::make_unique<PixelStore>();
  c->w = w;
  c->h = h;
  c->format = format;
  c->dpiX = dpiX;
  c->dpiY = dpiY;
  c->raw = raw;
  c->type = type;
  c->frames = frames;
  c->metafile = metafile;
  c->source = source;
  // A metafile not yet drawn is copied undrawn. The copy has the bytes and the size, so it can
  // render for itself when its pixels are needed.
  if (deferred_) {
    c->deferred_ = true;
    return c;
  }
  c->argb_.assign(Argb(), Argb() + (size_t)w * h);
  return c;
}

}  // namespace gdiplus_impl
namespace Gdiplus {

// ---- ImageAttributes --------------------------------------------------------------------------------
Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType) {
  low_ = low;
  high_ = high;
  hasKey_ = true;
  return Ok;
}
// The matrix is copied, so the caller's may go away afterwards. A null pointer is refused and
// leaves an earlier matrix in force.
Status ImageAttributes::SetColorMatrix(const ColorMatrix* m, ColorMatrixFlags, ColorAdjustType) {
  if (!m) return Set(InvalidParameter);
  matrix_ = *m;
  hasMatrix_ = true;
  return Ok;
}
// The colour key is tested on the original colour, before the matrix, and a match yields
// transparent black at once. With neither key nor matrix set the colour comes back unchanged.
ARGB ImageAttributes::Apply(ARGB c) const {
  Color k(c);
  if (hasKey_ && k.GetR() >= low_.GetR() && k.GetR() <= high_.GetR() && k.GetG() >= low_.GetG() &&
      k.GetG() <= high_.GetG() && k.GetB() >= low_.GetB() && k.GetB() <= high_.GetB())
    return 0;
  if (hasMatrix_) {
    double in[5] = {k.GetR() / 255.0, k.GetG() / 255.0, k.GetB() / 255.0, k.GetA() / 255.0, 1};
    double o[4];
    // The pixel is a row vector (R, G, B, A, 1) in the range 0 to 1, so row 4 of the matrix adds a
    // constant to each channel. With an identity matrix and m[4][0] = 0.2, red 51 is 0.2 + 0.2 =
    // 0.4, which becomes 102. Clamping before the conversion keeps the result within a byte.
    for (int j = 0; j < 4; ++j) {
      double v = 0;
      for (int i = 0; i < 5; ++i) v += in[i] * matrix_.m[i][j];
      o[j] = std::clamp(v, 0.0, 1.0);
    }
    auto b = [](double v) { return (BYTE)std::lround(v * 255); };
    return Color::MakeARGB(b(o[3]), b(o[0]), b(o[1]), b(o[2]));
  }
  return c;
}

// ---- Image ---------------------------------------------------------------------------------------
Image::Image() : d_(std::make_unique<PixelStore>()) {}
// Defaulted here, where PixelStore is a complete type, as unique_ptr needs that to delete it.
Image::~Image() = default;

// Starts again with a fresh store, then fills it from a metafile or from a bitmap picture. Failure
// is reported through the image status, not by a return value or exception, so callers must ask
// for the status.
void Image::LoadBytes(const std::vector<uint8_t>& bytes) {
  d_ = std::make_unique<PixelStore>();
  ImageFormat mf = DetectMetafile(bytes.data(), bytes.size());
  if (mf == ImageFormat::Emf || mf == ImageFormat::Wmf) {
    SIZE sz{0, 0};
    if (!GetMetafileNaturalSize(bytes.data(), bytes.size(), sz) || sz.cx <= 0 || sz.cy <= 0) {
      d_->w = d_->h = 0;
      Set(UnknownImageFormat);
      return;
    }
    // The bytes are checked as the renderer would check them (size limits, records that
    // read); the pixels are drawn when first asked for.
    ImageStatus s = ImageStatus::Ok;
    // These are the limits Allocate applies. They are tested here because a deferred metafile does
    // not go through Allocate, and a later rendering could not report the error to the caller.
    if ((int64_t)sz.cx * sz.cy > kMaxImagePixels || sz.cx > kMaxImageSide || sz.cy > kMaxImageSide) {
      s = ImageStatus::TooLarge;
    } else if (mf == ImageFormat::Emf) {
      // The handle is made just to learn whether the records can be read, and is deleted at once.
      // The size is capped because the call takes a 32-bit count.
      HENHMETAFILE emf = SetEnhMetaFileBits(UINT(std::min<size_t>(bytes.size(), 0xFFFFFFFFu)), bytes.data());
      if (emf == nullptr)
        s = ImageStatus::Corrupt;
      else
        DeleteEnhMetaFile(emf);
    } else {
      HMETAFILE wmf = SetMetaFileBitsEx(UINT(std::min<size_t>(bytes.size(), 0xFFFFFFFFu)), bytes.data());
      if (wmf == nullptr)
        s = ImageStatus::Corrupt;
      else
        DeleteMetaFile(wmf);
    }
    if (s != ImageStatus::Ok) {
      d_->w = d_->h = 0;
      Set(FromImageStatus(s));
      return;
    }
    d_->w = sz.cx;
    d_->h = sz.cy;
    d_->DeferMetafilePixels();
    d_->type = ImageTypeMetafile;
    d_->metafile = bytes;
    d_->raw = RawFormatOf(mf);
    // A metafile is reported without alpha, so EncodeTo writes it fully opaque.
    d_->format = PixelFormat32bppRGB;
    return;
  }
  DecodedImage di;
  ImageStatus s = DecodeImage(bytes.data(), bytes.size(), di);
  // A decoder that reports success but delivers no pixels counts as an unknown format, so an empty
  // picture does not pass as loaded.
  if (s != ImageStatus::Ok || di.IsEmpty()) {
    Set(s == ImageStatus::Ok ? UnknownImageFormat : FromImageStatus(s));
    return;
  }
  if (!d_->Allocate(di.width, di.height)) { Set(OutOfMemory); return; }
  uint32_t* px = d_->ArgbForWrite();
  for (int y = 0; y < di.height; ++y) {
    const uint8_t* r = di.Row(y);
    for (int x = 0; x < di.width; ++x)
      px[(size_t)y * di.width + x] = (uint32_t(r[4 * x + 3]) << 24) | (uint32_t(r[4 * x + 2]) << 16) |
                                     (uint32_t(r[4 * x + 1]) << 8) | r[4 * x];
  }
  // Pictures that state no usable resolution are taken as 96 dpi.
  d_->dpiX = di.dpiX > 0 ? di.dpiX : 96;
  d_->dpiY = di.dpiY > 0 ? di.dpiY : 96;
  d_->raw = RawFormatOf(di.format);
  d_->format = di.pixelFormat == ImagePixelFormat::Undefined ? PixelFormat32bppARGB : (PixelFormat)di.pixelFormat;
  d_->frames = di.frameCount > 0 ? di.frameCount : 1;
  // The encoded bytes are kept for pictures with several frames, since the pixels hold just the
  // first one. Single-frame pictures do not pay for a second copy.
  if (d_->frames > 1) d_->source = bytes;
}

Image::Image(const WCHAR* filename, BOOL) : d_(std::make_unique<PixelStore>()) {
  if (!filename) { Set(InvalidParameter); return; }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(HostPath(filename).c_str(), bytes)) {
    d_->w = d_->h = 0;
    Set(FileNotFound);
    return;
  }
  LoadBytes(bytes);
}

Image::Image(IStream* stream, BOOL) : d_(std::make_unique<PixelStore>()) {
  if (!stream) { Set(InvalidParameter); return; }
  std::vector<uint8_t> bytes;
  // Bytes are appended before the result is examined, because a stream may deliver its last part
  // together with a status other than S_OK. Reading stops once more than 1 GiB has been collected,
  // which bounds the memory a stream can take.
  auto readAll = [&] {
    uint8_t buf[65536];
    for (;;) {
      ULONG got = 0;
      HRESULT hr = stream->Read(buf, sizeof buf, &got);
      if (got) bytes.insert(bytes.end(), buf, buf + got);
      if (hr != S_OK || got == 0) break;
      if (bytes.size() > (size_t(1) << 30)) break;
    }
  };
  readAll();
  if (bytes.empty()) {
    // A stream left at its end after being written: read it from the start.
    LARGE_INTEGER zero{};
    if (stream->Seek(zero, STREAM_SEEK_SET, nullptr) == S_OK) readAll();
  }
  if (bytes.empty()) { Set(InvalidParameter); return; }
  LoadBytes(bytes);
}

// The result is an object even when loading fails, so test its status and not the pointer. The
// caller owns it and must delete it; the same holds for FromStream.
Image* Image::FromFile(const WCHAR* filename, BOOL icm) { return new Image(filename, icm); }
Image* Image::FromStream(IStream* stream, BOOL icm) { return new Image(stream, icm); }
// The pixels are copied, so changing the clone leaves this image alone.
Image* Image::Clone() const {
  Image* c = new Image();
  c->d_ = d_->Copy();
  return c;
}
UINT Image::GetWidth() const { return (UINT)d_->w; }
UINT Image::GetHeight() const { return (UINT)d_->h; }
PixelFormat Image::GetPixelFormat() const { return d_->format; }
REAL Image::GetHorizontalResolution() const { return REAL(d_->dpiX); }
REAL Image::GetVerticalResolution() const { return REAL(d_->dpiY); }
Status Image::GetRawFormat(GUID* f) const {
  if (!f) return Set(InvalidParameter);
  *f = d_->raw;
  return Ok;
}
ImageType Image::GetType() const { return d_->w > 0 ? d_->type : ImageTypeUnknown; }
// The raw format tells a picture that was loaded from one built in memory: a new Bitmap carries
// ImageFormatMemoryBMP and so gets no read-only or real-size flags.
UINT Image::GetFlags() const {
  UINT f = ImageFlagsColorSpaceRGB;
  if (IsAlphaPixelFormat(d_->format)) f |= ImageFlagsHasAlpha;
  if (d_->type == ImageTypeMetafile) f |= ImageFlagsScalable;
  if (!SameGuid(d_->raw, ImageFormatMemoryBMP) && !SameGuid(d_->raw, ImageFormatUndefined))
    f |= ImageFlagsHasRealPixelSize | ImageFlagsHasRealDPI | ImageFlagsReadOnly;
  return f;
}
// The answer is in pixels for metafiles as well as bitmaps.
Status Image::GetPhysicalDimension(SizeF* s) const {
  if (!s) return Set(InvalidParameter);
  *s = SizeF(REAL(d_->w), REAL(d_->h));
  return Ok;
}
Status Image::GetBounds(RectF* r, Unit* u) const {
  if (!r || !u) return Set(InvalidParameter);
  *r = RectF(0, 0, REAL(d_->w), REAL(d_->h));
  *u = UnitPixel;
  return Ok;
}

// The low two bits of the type count clockwise quarter turns and bit 2 asks for a horizontal flip
// after the turn. Rotate90FlipX is 5: one quarter turn, then the flip. Vertical flips need no case
// of their own, since they equal a half turn with a horizontal flip.
Status Image::RotateFlip(RotateFlipType type) {
  if (type < RotateNoneFlipNone || type > Rotate270FlipX) return Set(InvalidParameter);
  if (d_->w <= 0) return Set(WrongState);
  if (d_->locked) return Set(WrongState);
  int w = d_->w, h = d_->h;
  int quarter = type & 3;
  bool flipX = type & 4;
  // An odd number of quarter turns swaps the sides. In a 3 by 2 picture turned once, the top right
  // pixel (2,0) goes to nx = 2 - 1 - 0 = 1, ny = 2, the bottom right of the 2 by 3 result.
  int nw = (quarter & 1) ? h : w, nh = (quarter & 1) ? w : h;
  const uint32_t* src = d_->Argb();
  std::vector<uint32_t> out((size_t)nw * nh);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int nx, ny;
      switch (quarter) {  // clockwise
        case 1: nx = h - 1 - y; ny = x; break;
        case 2: nx = w - 1 - x; ny = h - 1 - y; break;
        case 3: nx = y; ny = w - 1 - x; break;
        default: nx = x; ny = y; break;
      }
      if (flipX) nx = nw - 1 - nx;
      out[(size_t)ny * nw + nx] = src[(size_t)y * w + x];
    }
  double dx = d_->dpiX, dy = d_->dpiY;
  // The result is built in a separate buffer because src points into the store, which Allocate
  // clears. The size cannot be refused here: the pixel count is unchanged and both sides share one
  // limit.
  d_->Allocate(nw, nh);
  std::copy(out.begin(), out.end(), d_->ArgbForWrite());
  // The resolutions follow their axes, so a picture of 200 by 100 dpi becomes 100 by 200 after a
  // quarter turn.
  if (quarter & 1) { d_->dpiX = dy; d_->dpiY = dx; }
  return Ok;
}

// A zero in either side selects 120 by 120 for both. The picture is stretched to the asked size
// without keeping its proportions. The caller owns the returned bitmap.
Image* Image::GetThumbnailImage(UINT w, UINT h, void*, void*) {
  if (d_->w <= 0) { Set(WrongState); return nullptr; }
  if (w == 0 || h == 0) { w = 120; h = 120; }
  Bitmap* b = new Bitmap((INT)w, (INT)h, PixelFormat32bppARGB);
  Graphics g(b);
  g.SetInterpolationMode(InterpolationModeHighQualityBilinear);
  g.DrawImage(this, 0.0f, 0.0f, REAL(w), REAL(h));
  return b;
}
UINT Image::GetFrameCount(const GUID*) const { return (UINT)std::max(d_->frames, 1); }
Status Image::SelectActiveFrame(const GUID*, UINT index) {
  if (index >= (UINT)std::max(d_->frames, 1)) return Set(InvalidParameter);
  return index == 0 ? Ok : Set(NotImplemented);  // only the first frame is decoded
}

namespace {
// Shared by both Save methods: finds the encoder by CLSID, reads the options, converts the pixels
// to the codec's layout and encodes into memory. It returns a status without setting it on the
// image, which the callers do.
Status EncodeTo(PixelStore* d, const CLSID* clsid, const EncoderParameters* params, std::vector<uint8_t>& out) {
  if (!clsid) return InvalidParameter;
  if (d->w <= 0) return WrongState;
  int n = 0;
  const ImageEncoderInfo* list = GetImageEncoderList(&n);
  const ImageEncoderInfo* enc = nullptr;
  for (int i = 0; i < n; ++i)
    if (SameGuid(FromCodecGuid(list[i].clsid), *clsid)) enc = &list[i];
  if (!enc) return FileNotFound;
  ImageEncodeOptions opt;
  if (params) {
    for (UINT i = 0; i < params->Count; ++i) {
      const EncoderParameter& p = params->Parameter[i];
      // Quality must be a single long from 0 to 100, and anything else fails the save. Parameters
      // of categories not handled here are skipped without an error.
      if (SameGuid(p.Guid, EncoderQuality)) {
        if (p.NumberOfValues != 1 || p.Type != EncoderParameterValueTypeLong || !p.Value) return InvalidParameter;
        ULONG q = *(const ULONG*)p.Value;
        if (q > 100) return InvalidParameter;
        opt.jpegQuality = (int)q;
      } else if (SameGuid(p.Guid, EncoderCompression) && p.Value && p.NumberOfValues >= 1) {
        ULONG v = *(const ULONG*)p.Value;
        opt.tiffCompression = v == EncoderValueCompressionNone ? TiffCompression::None : TiffCompression::Lzw;
      }
    }
  }
  DecodedImage di;
  if (!di.Allocate(d->w, d->h)) return OutOfMemory;
  di.dpiX = d->dpiX;
  di.dpiY = d->dpiY;
  const uint32_t* px = d->Argb();
  // Formats without alpha are written with alpha 255 whatever the store holds, because drawing may
  // have left other values in the top byte.
  bool opaque = !IsAlphaPixelFormat(d->format);
  for (int y = 0; y < d->h; ++y) {
    uint8_t* r = di.Row(y);
    for (int x = 0; x < d->w; ++x) {
      uint32_t c = px[(size_t)y * d->w + x];
      r[4 * x] = BYTE(c);
      r[4 * x + 1] = BYTE(c >> 8);
      r[4 * x + 2] = BYTE(c >> 16);
      r[4 * x + 3] = opaque ? 255 : BYTE(c >> 24);
    }
  }
  return FromImageStatus(EncodeImage(di, enc->mimeType, out, opt));
}
}  // namespace

// Encoding finishes in memory before the file is written, so a bad CLSID, bad parameters or a
// failed encoding leave an existing file untouched.
Status Image::Save(const WCHAR* filename, const CLSID* clsid, const EncoderParameters* params) {
  if (!filename) return Set(InvalidParameter);
  std::vector<uint8_t> out;
  Status s = EncodeTo(d_.get(), clsid, params, out);
  if (s != Ok) return Set(s);
  if (!WriteWholeFile(HostPath(filename).c_str(), out.data(), out.size())) return Set(Win32Error);
  return Ok;
}
Status Image::Save(IStream* stream, const CLSID* clsid, const EncoderParameters* params) {
  if (!stream) return Set(InvalidParameter);
  std::vector<uint8_t> out;
  Status s = EncodeTo(d_.get(), clsid, params, out);
  if (s != Ok) return Set(s);
  ULONG written = 0;
  // A short write counts as failure even if the stream returns S_OK. Bytes it has already taken
  // stay in the stream.
  if (stream->Write(out.data(), (ULONG)out.size(), &written) != S_OK || written != out.size()) return Set(Win32Error);
  return Ok;
}

// ---- Encoder list -----------------------------------------------------------------------------------
namespace {
struct CodecStrings {
  std::u16string name, dll, desc, ext, mime;
};
// Must count exactly what FillCodecs stores for an entry: the struct and five zero-terminated
// strings, the empty DLL name included. A MIME type of "image/png" takes 10 WCHARs. Change both
// functions together, or the strings could run past the caller's buffer.
size_t CodecBytes(const ImageEncoderInfo& e) {
  auto len = [](const char* s) { return (strlen(s ? s : "") + 1) * sizeof(WCHAR); };
  return sizeof(ImageCodecInfo) + len(e.codecName) + len("") + len(e.formatDescription) +
         len(e.filenameExtension) + len(e.mimeType);
}
// Fills one block holding the array of num structs followed by their strings. The pointers in the
// structs lead into that same block, so the caller must keep it for as long as it uses them. The
// count must match exactly, while the size may be larger than needed.
Status FillCodecs(UINT num, UINT size, ImageCodecInfo* out, bool decoders) {
  (void)decoders;
  int n = 0;
  const ImageEncoderInfo* list = GetImageEncoderList(&n);
  size_t need = 0;
  for (int i = 0; i < n; ++i) need += CodecBytes(list[i]);
  if (!out) return InvalidParameter;
  if (num != (UINT)n || size < need) return GenericError;
  WCHAR* strings = (WCHAR*)(out + n);
  auto put = [&](const char* s) -> const WCHAR* {
    const WCHAR* start = strings;
    // The cast through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9 and not
    // 0xFFE9. A null string is stored as an empty one, as CodecBytes counts it.
    for (const char* p = s ? s : ""; *p; ++p) *strings++ = (WCHAR)(unsigned char)*p;
    *strings++ = 0;
    return start;
  };
  for (int i = 0; i < n; ++i) {
    ImageCodecInfo& c = out[i];
    memset(&c, 0, sizeof c);
    c.Clsid = FromCodecGuid(list[i].clsid);
    c.FormatID = FromCodecGuid(list[i].formatId);
    c.CodecName = put(list[i].codecName);
    c.DllName = put("");
    c.FormatDescription = put(list[i].formatDescription);
    c.FilenameExtension = put(list[i].filenameExtension);
    c.MimeType = put(list[i].mimeType);
    c.Flags = 0x00010007;  // encoder, decoder, supports bitmaps, built in
    c.Version = 1;
  }
  return Ok;
}
// Call this first and pass both results on: FillCodecs compares num with the list and rejects a
// size smaller than the one computed here.
Status CodecsSize(UINT* num, UINT* size) {
  if (!num || !size) return InvalidParameter;
  int n = 0;
  const ImageEncoderInfo* list = GetImageEncoderList(&n);
  size_t need = 0;
  for (int i = 0; i < n; ++i) need += CodecBytes(list[i]);
  *num = (UINT)n;
  *size = (UINT)need;
  return Ok;
}
}  // namespace

Status GetImageEncodersSize(UINT* num, UINT* size) { return CodecsSize(num, size); }
Status GetImageEncoders(UINT num, UINT size, ImageCodecInfo* enc) { return FillCodecs(num, size, enc, false); }
// Answers from the encoder list, as GetImageDecoders does, so the two agree on count and size.
Status GetImageDecodersSize(UINT* num, UINT* size) { return CodecsSize(num, size); }
Status GetImageDecoders(UINT num, UINT size, ImageCodecInfo* dec) { return FillCodecs(num, size, dec, true); }

// ---- Bitmap --------------------------------------------------------------------------------------------
namespace {
// Shared by the whole process and set through SetResourceLoader. While it is null, FromResource
// yields a bitmap with status InvalidParameter.
Bitmap::ResourceLoader g_resourceLoader = nullptr;
bool SupportedNewFormat(PixelFormat f) {
  switch (f) {
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case PixelFormat32bppRGB:
    case PixelFormat24bppRGB:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Whatever the format, pixels are stored as 32-bit ARGB; the format is a label that decides how
// alpha is treated and whether SetPixel is allowed. Formats without alpha start as opaque black,
// the others as transparent. On failure the size is 0, which other methods take as the sign of an
// unusable image.
Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  if (!SupportedNewFormat(format) || !d_->Allocate(width, height)) {
    d_->w = d_->h = 0;
    Set(InvalidParameter);
    return;
  }
  d_->format = format;
  d_->raw = ImageFormatMemoryBMP;
  if (!IsAlphaPixelFormat(format)) std::fill(d_->ArgbForWrite(), d_->ArgbForWrite() + (size_t)width * height, 0xFF000000u);
}
// Copies the caller's pixels, so scan0 need not outlive the call and later changes to it do not
// show. With a null scan0 the bitmap stays blank.
Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) : Bitmap(width, height, format) {
  if (GetLastStatus() != Ok) { Set(InvalidParameter); return; }
  if (!scan0) return;
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB && format != PixelFormat32bppRGB &&
      format != PixelFormat24bppRGB) {
    Set(InvalidParameter);
    return;
  }
  uint32_t* px = d_->ArgbForWrite();
  for (int y = 0; y < height; ++y) {
    // The signed offset lets stride be negative: scan0 then points at the top row and later rows
    // lie at lower addresses.
    const BYTE* r = scan0 + (ptrdiff_t)y * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t v;
      if (format == PixelFormat24bppRGB) v = 0xFF000000u | (r[3 * x + 2] << 16) | (r[3 * x + 1] << 8) | r[3 * x];
      else memcpy(&v, r + 4 * x, 4);
      if (format == PixelFormat32bppRGB) v |= 0xFF000000u;
      if (format == PixelFormat32bppPARGB) v = Unpremultiply(v);
      px[(size_t)y * width + x] = v;
    }
  }
}
// Takes just the resolution from the target; the format is 32-bit ARGB whatever the target uses.
Bitmap::Bitmap(INT width, INT height, Graphics* target) : Bitmap(width, height, PixelFormat32bppARGB) {
  if (target) {
    d_->dpiX = target->GetDpiX();
    d_->dpiY = target->GetDpiY();
  }
}
// Copies the picture through GetDIBits, which converts other colour depths to 32 bits. The handle
// is not kept and remains the caller's to delete.
Bitmap::Bitmap(HBITMAP hbm, HPALETTE) {
  BITMAP bm{};
  if (!hbm || !GetObjectA(hbm, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
      !d_->Allocate(bm.bmWidth, bm.bmHeight)) {
    d_->w = d_->h = 0;
    Set(InvalidParameter);
    return;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = bm.bmWidth;
  // A negative height asks for rows from the top down, the order the store uses, so the copy below
  // can run straight through both buffers.
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> buf((size_t)bm.bmWidth * bm.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  int lines = GetDIBits(dc, hbm, 0, (UINT)bm.bmHeight, buf.data(), &bi, DIB_RGB_COLORS);
  DeleteDC(dc);
  // Fewer lines than asked for means part of the buffer was not filled, so the whole bitmap is
  // rejected.
  if (lines != bm.bmHeight) {
    d_->w = d_->h = 0;
    Set(InvalidParameter);
    return;
  }
  uint32_t* px = d_->ArgbForWrite();
  // GDI bitmaps carry no alpha: the picture is opaque.
  for (size_t i = 0; i < buf.size(); ++i) px[i] = 0xFF000000u | (buf[i] & 0x00FFFFFF);
  d_->format = bm.bmBitsPixel == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB;
  d_->raw = ImageFormatMemoryBMP;
}
Bitmap* Bitmap::FromFile(const WCHAR* f, BOOL icm) { return new Bitmap(f, icm); }
Bitmap* Bitmap::FromStream(IStream* s, BOOL icm) { return new Bitmap(s, icm); }
Bitmap* Bitmap::FromHBITMAP(HBITMAP hbm, HPALETTE pal) { return new Bitmap(hbm, pal); }
void Bitmap::SetResourceLoader(ResourceLoader loader) { g_resourceLoader = loader; }
// Returns an object even when the loader is not set, fails or delivers nothing; the status tells.
// The caller owns the result.
Bitmap* Bitmap::FromResource(HINSTANCE inst, const WCHAR* name) {
  Bitmap* b = new Bitmap();
  std::vector<uint8_t> bytes;
  if (!g_resourceLoader || !g_resourceLoader(inst, name, bytes) || bytes.empty()) {
    b->d_->w = b->d_->h = 0;
    b->Set(InvalidParameter);
    return b;
  }
  b->LoadBytes(bytes);
  return b;
}
// Builds a Bitmap and not a plain Image, so the copy can still be used for pixel access and
// locking.
Image* Bitmap::Clone() const {
  Bitmap* b = new Bitmap();
  b->d_ = d_->Copy();
  return b;
}
// The area must lie wholly within the picture; it is not clipped. A failure is recorded on the
// returned bitmap, not on this one.
Bitmap* Bitmap::Clone(const Rect& r, PixelFormat format) const {
  Bitmap* b = new Bitmap();
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X + r.Width > d_->w || r.Y + r.Height > d_->h ||
      !b->d_->Allocate(r.Width, r.Height)) {
    b->d_->w = b->d_->h = 0;
    b->Set(InvalidParameter);
    return b;
  }
  const uint32_t* src = d_->Argb();
  uint32_t* dst = b->d_->ArgbForWrite();
  bool opaque = !IsAlphaPixelFormat(format) && format != PixelFormatDontCare;
  for (int y = 0; y < r.Height; ++y)
    for (int x = 0; x < r.Width; ++x) {
      uint32_t v = src[(size_t)(r.Y + y) * d_->w + r.X + x];
      // Forcing alpha to 255 keeps the hidden colour: 0x00123456 becomes 0xFF123456 and is not
      // blended with anything. PixelFormatDontCare leaves alpha alone and takes over the source
      // format.
      dst[(size_t)y * r.Width + x] = opaque ? (0xFF000000u | v) : v;
    }
  b->d_->format = format == PixelFormatDontCare ? d_->format : format;
  b->d_->dpiX = d_->dpiX;
  b->d_->dpiY = d_->dpiY;
  b->d_->raw = ImageFormatMemoryBMP;
  return b;
}
// The four values are rounded separately, halves away from zero. X 10.5 with width 20.5 becomes 11
// and 21, a right edge of 32, and it is this rounded rectangle that the integer version checks
// against the picture.
Bitmap* Bitmap::Clone(const RectF& r, PixelFormat format) const {
  return Clone(Rect((INT)std::lround(r.X), (INT)std::lround(r.Y), (INT)std::lround(r.Width),
                    (INT)std::lround(r.Height)),
               format);
}
// Reading may be costly the first time, since Argb draws a deferred metafile or reads the whole
// surface back.
Status Bitmap::GetPixel(INT x, INT y, Color* c) const {
  if (!c || x < 0 || y < 0 || x >= d_->w || y >= d_->h) return Set(InvalidParameter);
  if (d_->locked) return Set(WrongState);
  *c = Color(d_->Argb()[(size_t)y * d_->w + x]);
  return Ok;
}
// Writing marks the whole surface as stale. Mixing single pixels with drawing therefore converts
// the full picture at each change between the two, so group the calls.
Status Bitmap::SetPixel(INT x, INT y, const Color& c) {
  if (x < 0 || y < 0 || x >= d_->w || y >= d_->h) return Set(InvalidParameter);
  if (d_->locked) return Set(WrongState);
  if (IsIndexedPixelFormat(d_->format)) return Set(InvalidParameter);
  ARGB v = c.GetValue();
  if (!IsAlphaPixelFormat(d_->format)) v |= 0xFF000000u;
  d_->ArgbForWrite()[(size_t)y * d_->w + x] = v;
  return Ok;
}
Status Bitmap::SetResolution(REAL dx, REAL dy) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(dx > 0) || !(dy > 0)) return Set(InvalidParameter);
  d_->dpiX = dx;
  d_->dpiY = dy;
  return Ok;
}

// Gives the caller a converted copy of the area, not the store's own memory, so changes reach the
// picture when UnlockBits runs. One lock may be held at a time, and the area must lie wholly
// inside the picture.
Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (!data) return Set(InvalidParameter);
  if (d_->locked) return Set(WrongState);
  Rect r = rect ? *rect : Rect(0, 0, d_->w, d_->h);
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X + r.Width > d_->w || r.Y + r.Height > d_->h)
    return Set(InvalidParameter);
  int bpp;
  switch (format) {
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case PixelFormat32bppRGB: bpp = 4; break;
    case PixelFormat24bppRGB: bpp = 3; break;
    default: return Set(InvalidParameter);
  }
  // Rounds a row up to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, so (15 + 3) & ~3
  // = 16.
  int stride = (r.Width * bpp + 3) & ~3;
  bool user = flags & ImageLockModeUserInputBuf;
  BYTE* base;
  if (user) {
    // The caller's stride may be negative for rows stored upwards, so its magnitude is what must
    // hold a row.
    if (!data->Scan0 || std::abs(data->Stride) < r.Width * bpp) return Set(InvalidParameter);
    stride = data->Stride;
    base = (BYTE*)data->Scan0;
  } else {
    d_->lockBuf.assign((size_t)stride * r.Height, 0);
    base = d_->lockBuf.data();
  }
  // The area is filled unless the lock is for writing alone. A write-only lock leaves zeros in our
  // buffer, or the caller's bytes in theirs, and UnlockBits copies the full area back, so the
  // caller must write every pixel of it.
  if (flags & ImageLockModeRead || !(flags & ImageLockModeWrite)) {
    const uint32_t* px = d_->Argb();
    for (int y = 0; y < r.Height; ++y) {
      BYTE* row = base + (ptrdiff_t)y * stride;
      for (int x = 0; x < r.Width; ++x) {
        uint32_t v = px[(size_t)(r.Y + y) * d_->w + r.X + x];
        if (format == PixelFormat24bppRGB) {
          row[3 * x] = BYTE(v);
          row[3 * x + 1] = BYTE(v >> 8);
          row[3 * x + 2] = BYTE(v >> 16);
        } else {
          if (format == PixelFormat32bppPARGB) v = Premultiply(v);
          if (format == PixelFormat32bppRGB) v |= 0xFF000000u;
          memcpy(row + 4 * x, &v, 4);
        }
      }
    }
  }
  data->Width = (UINT)r.Width;
  data->Height = (UINT)r.Height;
  data->Stride = stride;
  data->PixelFormat = format;
  data->Scan0 = base;
  data->Reserved = 0;
  d_->locked = true;
  // UnlockBits takes the area, mode and format from these fields, not from the caller's
  // BitmapData.
  d_->lockRect = r;
  d_->lockFlags = flags;
  d_->lockFormat = format;
  return Ok;
}

// Copies the area back if the lock allowed writing; after a read-only lock, changes to the buffer
// are dropped. Scan0 and Stride are read from data, so it must be the structure LockBits filled,
// with those fields unchanged.
Status Bitmap::UnlockBits(BitmapData* data) {
  if (!data || !d_->locked) return Set(WrongState);
  if (d_->lockFlags & ImageLockModeWrite) {
    const Rect& r = d_->lockRect;
    uint32_t* px = d_->ArgbForWrite();
    bool keepAlpha = IsAlphaPixelFormat(d_->format);
    for (int y = 0; y < r.Height; ++y) {
      const BYTE* row = (const BYTE*)data->Scan0 + (ptrdiff_t)y * data->Stride;
      for (int x = 0; x < r.Width; ++x) {
        uint32_t v;
        if (d_->lockFormat == PixelFormat24bppRGB) {
          v = 0xFF000000u | (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
        } else {
          memcpy(&v, row + 4 * x, 4);
          if (d_->lockFormat == PixelFormat32bppPARGB) v = Unpremultiply(v);
          if (d_->lockFormat == PixelFormat32bppRGB) v |= 0xFF000000u;
        }
        // Keeps stored pixels opaque in a bitmap without alpha, even if the caller locked it in a
        // format with alpha and wrote lower values.
        if (!keepAlpha) v |= 0xFF000000u;
        px[(size_t)(r.Y + y) * d_->w + r.X + x] = v;
      }
    }
  }
  d_->locked = false;
  // Scan0 pointed into this buffer unless the caller supplied their own, so it must not be used
  // after this.
  d_->lockBuf.clear();
  d_->lockBuf.shrink_to_fit();
  return Ok;
}

// Blends the picture over bg into a new 32-bit DIB section, which the caller owns and must release
// with DeleteObject. The output is set to null first, so it is null after a later failure.
Status Bitmap::GetHBITMAP(const Color& bg, HBITMAP* out) const {
  if (!out) return Set(InvalidParameter);
  *out = nullptr;
  if (d_->w <= 0) return Set(WrongState);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = d_->w;
  // The negative height makes the DIB top-down, so one index serves both pixel arrays.
  bi.bmiHeader.biHeight = -d_->h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!h || !bits) return Set(OutOfMemory);
  const uint32_t* px = d_->Argb();
  uint32_t* dst = (uint32_t*)bits;
  uint32_t pb = Premultiply(bg.GetValue());
  for (size_t i = 0; i < (size_t)d_->w * d_->h; ++i) {
    // The picture over the background, premultiplied as 32-bit DIBs with alpha keep it.
    uint32_t s = Premultiply(px[i]);
    uint32_t sa = s >> 24, inv = 255 - sa;
    // Adds the background in the share the picture leaves free. Pixel 0x80FFFFFF premultiplies to
    // 0x80808080; over opaque black, alpha is 128 + 127 = 255 and the colours stay 128, giving
    // 0xFF808080. Over a fully transparent background the premultiplied pixel comes out unchanged.
    auto ch = [&](int shift) {
      uint32_t v = ((s >> shift) & 0xFF) + (((pb >> shift) & 0xFF) * inv + 127) / 255;
      return std::min<uint32_t>(v, 255) << shift;
    };
    dst[i] = ch(24) | ch(16) | ch(8) | ch(0);
  }
  GdiFlush();
  *out = h;
  return Ok;
}

}  // namespace Gdiplus
