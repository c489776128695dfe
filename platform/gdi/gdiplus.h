// Vector graphics classes (namespace Gdiplus) drawn with cairo: graphics contexts on DCs and
// bitmaps, pens with dashes, caps and joins, solid/hatch/texture/gradient brushes, paths,
// regions, matrices, fonts and strings, and bitmaps loaded and saved through the picture
// codecs. The whole namespace is also visible unqualified (the system's code writes plain
// `Graphics`, `Pen`, `Color`...).
//
// Conventions kept by every class:
// - Every call answers a Status and remembers the last failure; GetLastStatus() answers it
//   and resets it to Ok.
// - Angles are degrees, clockwise on the y-down page; points are transformed as row vectors
//   (x, y, 1) * M, so "prepend" means "applied first".
// - Bitmaps hand out straight (non-premultiplied) ARGB; inside they are premultiplied cairo
//   surfaces.
// - Text: MeasureString adds one sixth of the em on the left and on the right of every line
//   (the padding the original library adds) unless the string format is GenericTypographic;
//   DrawString places the glyphs inside that padding, so the ink of a string drawn at a point
//   lies inside the box MeasureString reports for the same point.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/com.h"
#include "platform/core/types.h"

namespace gdiplus_impl {
// These types are named here but not defined, which keeps the drawing library out of this header.
// Region, Image and Graphics hold them through smart pointers. A unique_ptr needs the full type
// where it is destroyed, so ~Image and ~Graphics are declared here and must be defined where
// PixelStore and GraphicsData are complete.
struct RegionNode;
struct PixelStore;
struct GraphicsData;
struct FontData;
}  // namespace gdiplus_impl

namespace Gdiplus {

// Single precision: whole numbers are exact up to 16777216 (2 to the 24th). Beyond that the
// REAL(x) casts in the integer overloads may round a coordinate to a neighbour.
typedef float REAL;
typedef DWORD ARGB;
// A plain integer type, so format codes can be tested with bit masks. BitmapData has a field of
// the same name, which is why that field spells its type Gdiplus::PixelFormat.
typedef INT PixelFormat;
// A number that Save hands out and Restore takes back; it holds no state itself.
typedef UINT GraphicsState;
typedef UINT GraphicsContainer;
typedef ULONG PROPID;
typedef uint16_t UINT16;
typedef uint32_t UINT32;

// Ok has to stay 0 and the other values are fixed, because callers compare and pass them on as
// numbers. GdiplusBase::Set treats everything except Ok as a failure to remember.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

// ---- Start-up ----------------------------------------------------------------------------------
typedef void(WINAPI* DebugEventProc)(int level, CHAR* message);
struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
  // With no arguments this is the default constructor. It has no parameter for the version, so
  // GdiplusVersion keeps its initializer 1, the value GdiplusStartup requires; a caller must
  // assign the field to ask for another.
  GdiplusStartupInput(DebugEventProc cb = nullptr, BOOL bg = FALSE, BOOL ext = FALSE)
      : DebugEventCallback(cb), SuppressBackgroundThread(bg), SuppressExternalCodecs(ext) {}
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};
// Version must be 1 (UnsupportedGdiplusVersion otherwise); the token is non-zero.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Takes by value the token that GdiplusStartup wrote, so the caller has to keep it for as long as
// the library is in use.
void GdiplusShutdown(ULONG_PTR token);

// ---- Enumerations --------------------------------------------------------------------------------
enum Unit { UnitWorld, UnitDisplay, UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter };
// With row vectors, prepend computes new * old and append computes old * new. Starting from a
// scale by 2, a translation by 10 sends x = 1 to (1 + 10) * 2 = 22 when prepended and to 1 * 2 +
// 10 = 12 when appended.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
// Alternate counts crossings and fills where the count is odd; winding adds up directions and
// fills where the sum is not zero. Two nested rectangles drawn in the same direction give a ring
// under alternate and a solid block under winding.
enum FillMode { FillModeAlternate, FillModeWinding };
// Exclude and Complement are mirror images: exclude keeps the old area minus the new one,
// complement the new area minus the old one. For old 0..10 and new 5..15, exclude leaves 0..5 and
// complement 10..15. Replace ignores the old area.
enum CombineMode { CombineModeReplace, CombineModeIntersect, CombineModeUnion, CombineModeXor,
                   CombineModeExclude, CombineModeComplement };
enum QualityMode { QualityModeInvalid = -1, QualityModeDefault = 0, QualityModeLow = 1, QualityModeHigh = 2 };
// AntiAlias and AntiAlias8x4 are both 4, so a switch can have a case for one of them but not for
// both.
enum SmoothingMode { SmoothingModeInvalid = -1, SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1,
                     SmoothingModeHighQuality = 2, SmoothingModeNone = 3, SmoothingModeAntiAlias = 4,
                     SmoothingModeAntiAlias8x4 = 4, SmoothingModeAntiAlias8x8 = 5 };
enum PixelOffsetMode { PixelOffsetModeInvalid = -1, PixelOffsetModeDefault = 0, PixelOffsetModeHighSpeed = 1,
                       PixelOffsetModeHighQuality = 2, PixelOffsetModeNone = 3, PixelOffsetModeHalf = 4 };
enum TextRenderingHint { TextRenderingHintSystemDefault = 0, TextRenderingHintSingleBitPerPixelGridFit,
                         TextRenderingHintSingleBitPerPixel, TextRenderingHintAntiAliasGridFit,
                         TextRenderingHintAntiAlias, TextRenderingHintClearTypeGridFit };
enum InterpolationMode { InterpolationModeInvalid = -1, InterpolationModeDefault = 0, InterpolationModeLowQuality = 1,
                         InterpolationModeHighQuality = 2, InterpolationModeBilinear = 3,
                         InterpolationModeBicubic = 4, InterpolationModeNearestNeighbor = 5,
                         InterpolationModeHighQualityBilinear = 6, InterpolationModeHighQualityBicubic = 7 };
enum CompositingMode { CompositingModeSourceOver, CompositingModeSourceCopy };
enum CompositingQuality { CompositingQualityInvalid = -1, CompositingQualityDefault = 0,
                          CompositingQualityHighSpeed = 1, CompositingQualityHighQuality = 2,
                          CompositingQualityGammaCorrected = 3, CompositingQualityAssumeLinear = 4 };
enum DashStyle { DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot,
                 DashStyleCustom };
// The numbers follow LineCap (flat 0, round 2, triangle 3). Value 1 is left out because there is
// no square dash cap.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
// Anchors have their high four bits set to 1, so masking with LineCapAnchorMask tells them from
// plain caps: an arrow gives 0x14 & 0xf0 = 0x10, a round cap gives 0. LineCapCustom gives 0xf0, so
// test for it separately.
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3,
               LineCapNoAnchor = 0x10, LineCapSquareAnchor = 0x11, LineCapRoundAnchor = 0x12,
               LineCapDiamondAnchor = 0x13, LineCapArrowAnchor = 0x14, LineCapCustom = 0xff,
               LineCapAnchorMask = 0xf0 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
// Values 0 to 4 agree with BrushType, so the type of a pen's brush and the type of the pen are the
// same number. PenTypeUnknown is -1 and has no brush counterpart.
enum PenType { PenTypeSolidColor = 0, PenTypeHatchFill, PenTypeTextureFill, PenTypePathGradient,
               PenTypeLinearGradient, PenTypeUnknown = -1 };
// Keep these in step with PenType, which numbers the same five kinds of fill in the same order.
enum BrushType { BrushTypeSolidColor = 0, BrushTypeHatchFill = 1, BrushTypeTextureFill = 2,
                 BrushTypePathGradient = 3, BrushTypeLinearGradient = 4 };
enum WrapMode { WrapModeTile, WrapModeTileFlipX, WrapModeTileFlipY, WrapModeTileFlipXY, WrapModeClamp };
enum LinearGradientMode { LinearGradientModeHorizontal, LinearGradientModeVertical,
                          LinearGradientModeForwardDiagonal, LinearGradientModeBackwardDiagonal };
enum HatchStyle {
  HatchStyleHorizontal, HatchStyleVertical, HatchStyleForwardDiagonal, HatchStyleBackwardDiagonal,
  HatchStyleCross, HatchStyleDiagonalCross, HatchStyle05Percent, HatchStyle10Percent,
  HatchStyle20Percent, HatchStyle25Percent, HatchStyle30Percent, HatchStyle40Percent,
  HatchStyle50Percent, HatchStyle60Percent, HatchStyle70Percent, HatchStyle75Percent,
  HatchStyle80Percent, HatchStyle90Percent, HatchStyleLightDownwardDiagonal, HatchStyleLightUpwardDiagonal,
  HatchStyleDarkDownwardDiagonal, HatchStyleDarkUpwardDiagonal, HatchStyleWideDownwardDiagonal,
  HatchStyleWideUpwardDiagonal, HatchStyleLightVertical, HatchStyleLightHorizontal,
  HatchStyleNarrowVertical, HatchStyleNarrowHorizontal, HatchStyleDarkVertical, HatchStyleDarkHorizontal,
  HatchStyleDashedDownwardDiagonal, HatchStyleDashedUpwardDiagonal, HatchStyleDashedHorizontal,
  HatchStyleDashedVertical, HatchStyleSmallConfetti, HatchStyleLargeConfetti, HatchStyleZigZag,
  HatchStyleWave, HatchStyleDiagonalBrick, HatchStyleHorizontalBrick, HatchStyleWeave, HatchStylePlaid,
  HatchStyleDivot, HatchStyleDottedGrid, HatchStyleDottedDiamond, HatchStyleShingle, HatchStyleTrellis,
  HatchStyleSphere, HatchStyleSmallGrid, HatchStyleSmallCheckerBoard, HatchStyleLargeCheckerBoard,
  HatchStyleOutlinedDiamond, HatchStyleSolidDiamond,
  // Not a style but the count, 53, since the styles above run from 0 to 52. A new style must go
  // directly before it; inserting one higher up would renumber those that follow. The names below
  // it are aliases with explicit values and do not affect the count.
  HatchStyleTotal,
  HatchStyleLargeGrid = HatchStyleCross,
  HatchStyleMin = HatchStyleHorizontal,
  HatchStyleMax = HatchStyleTotal - 1,
};
// A set of bits: BoldItalic is 1 | 2 = 3, and bold with underline is 1 | 4 = 5. Such sums are
// often not enumerators, which is why styles are passed and kept as INT.
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3,
                 FontStyleUnderline = 4, FontStyleStrikeout = 8 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
// Independent bits to be joined with |. StringFormat stores them as one INT, and SetFormatFlags
// replaces the whole set at once.
enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x0001,
  StringFormatFlagsDirectionVertical = 0x0002,
  StringFormatFlagsNoFitBlackBox = 0x0004,
  StringFormatFlagsDisplayFormatControl = 0x0020,
  StringFormatFlagsNoFontFallback = 0x0400,
  StringFormatFlagsMeasureTrailingSpaces = 0x0800,
  StringFormatFlagsNoWrap = 0x1000,
  StringFormatFlagsLineLimit = 0x2000,
  StringFormatFlagsNoClip = 0x4000,
};
enum StringTrimming { StringTrimmingNone, StringTrimmingCharacter, StringTrimmingWord,
                      StringTrimmingEllipsisCharacter, StringTrimmingEllipsisWord, StringTrimmingEllipsisPath };
enum HotkeyPrefix { HotkeyPrefixNone, HotkeyPrefixShow, HotkeyPrefixHide };
enum StringDigitSubstitute { StringDigitSubstituteUser, StringDigitSubstituteNone,
                             StringDigitSubstituteNational, StringDigitSubstituteTraditional };
// The low three bits give the kind of point and the higher bits are flags, so mask with
// PathPointTypePathTypeMask before comparing. A byte 0x83 is a curve point (0x83 & 7 = 3) that
// also closes its figure (0x80).
enum PathPointType { PathPointTypeStart = 0, PathPointTypeLine = 1, PathPointTypeBezier = 3,
                     PathPointTypePathTypeMask = 7, PathPointTypeDashMode = 0x10,
                     PathPointTypePathMarker = 0x20, PathPointTypeCloseSubpath = 0x80,
                     PathPointTypeBezier3 = 3 };
enum ImageType { ImageTypeUnknown, ImageTypeBitmap, ImageTypeMetafile };
// There are eight distinct results, 0 to 7; the names with a Y flip are aliases of them. Turning
// by 180 degrees and then mirroring left to right is the same as mirroring top to bottom, hence
// RotateNoneFlipY = Rotate180FlipX. Because of the aliases a switch can list each value just once.
enum RotateFlipType {
  RotateNoneFlipNone = 0, Rotate90FlipNone = 1, Rotate180FlipNone = 2, Rotate270FlipNone = 3,
  RotateNoneFlipX = 4, Rotate90FlipX = 5, Rotate180FlipX = 6, Rotate270FlipX = 7,
  RotateNoneFlipY = Rotate180FlipX, Rotate90FlipY = Rotate270FlipX, Rotate180FlipY = RotateNoneFlipX,
  Rotate270FlipY = Rotate90FlipX, RotateNoneFlipXY = Rotate180FlipNone, Rotate90FlipXY = Rotate270FlipNone,
  Rotate180FlipXY = RotateNoneFlipNone, Rotate270FlipXY = Rotate90FlipNone,
};
// Bits, so reading and writing together is 1 | 2 = 3. LockBits takes them as UINT for that reason.
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };
// Bits joined with | in the answer of GetFlags: an RGB picture with alpha has 0x10 | 2 = 0x12
// among its flags.
enum ImageFlags { ImageFlagsNone = 0, ImageFlagsScalable = 1, ImageFlagsHasAlpha = 2,
                  ImageFlagsHasTranslucent = 4, ImageFlagsColorSpaceRGB = 0x10, ImageFlagsColorSpaceGRAY = 0x40,
                  ImageFlagsHasRealDPI = 0x1000, ImageFlagsHasRealPixelSize = 0x2000, ImageFlagsReadOnly = 0x10000 };
enum ColorAdjustType { ColorAdjustTypeDefault, ColorAdjustTypeBitmap, ColorAdjustTypeBrush, ColorAdjustTypePen,
                       ColorAdjustTypeText };
enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0, ColorMatrixFlagsSkipGrays = 1, ColorMatrixFlagsAltGray = 2 };
// Goes into EncoderParameter::Type and says how the memory behind its Value pointer is to be read,
// so it has to match what the pointer really points to.
enum EncoderParameterValueType { EncoderParameterValueTypeByte = 1, EncoderParameterValueTypeASCII = 2,
                                 EncoderParameterValueTypeShort = 3, EncoderParameterValueTypeLong = 4,
                                 EncoderParameterValueTypeRational = 5, EncoderParameterValueTypeLongRange = 6,
                                 EncoderParameterValueTypeUndefined = 7, EncoderParameterValueTypeRationalRange = 8 };
enum EncoderValue { EncoderValueCompressionLZW = 2, EncoderValueCompressionNone = 6 };

// Pixel formats (the numeric codes of the original library).
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
// The Indexed, GDI, Alpha and PAlpha constants are single flag bits above the low 16 bits. In the
// full codes below, bits 8 to 15 hold the bits per pixel and the flags are added on top.
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
// Undefined and DontCare are the same value 0. GetPixelFormatSize answers 0 for it, so check for
// it before dividing by or allocating with the size.
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormatDontCare = 0;
// For example, 0x00030101 is the Indexed flag 0x00010000 plus the GDI flag 0x00020000, with 1 bit
// per pixel in bits 8 to 15.
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr PixelFormat PixelFormat16bppGrayScale = 0x00101004;
constexpr PixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
// Carries PAlpha, Alpha and GDI together (0x8 + 0x4 + 0x2 = 0xE in the flag digit), so
// IsAlphaPixelFormat is true for premultiplied pixels as well.
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr PixelFormat PixelFormat48bppRGB = 0x0010300C;
constexpr PixelFormat PixelFormat64bppARGB = 0x0034400D;
constexpr PixelFormat PixelFormat32bppCMYK = 0x0000200F;
// Cuts out bits 8 to 15. For 24bppRGB, 0x00021808 >> 8 is 0x218, and & 0xff leaves 0x18 = 24. The
// answer is storage in bits, not bytes: RGB555 gives 16, and the 1-bit format gives 1.
inline UINT GetPixelFormatSize(PixelFormat f) { return (f >> 8) & 0xff; }
inline BOOL IsIndexedPixelFormat(PixelFormat f) { return (f & PixelFormatIndexed) != 0; }
// Tests the Alpha bit alone. 32bppRGB (0x00022009) lacks it and answers FALSE although its pixels
// also take 32 bits.
inline BOOL IsAlphaPixelFormat(PixelFormat f) { return (f & PixelFormatAlpha) != 0; }

// Image file formats and encoder parameter categories.
extern const GUID ImageFormatUndefined, ImageFormatMemoryBMP, ImageFormatBMP, ImageFormatEMF, ImageFormatWMF,
    ImageFormatJPEG, ImageFormatPNG, ImageFormatGIF, ImageFormatTIFF, ImageFormatEXIF, ImageFormatIcon;
// These identify an encoder setting in EncoderParameter::Guid. They are declared here and need
// exactly one definition in a source file.
extern const GUID EncoderQuality, EncoderCompression, EncoderColorDepth, EncoderTransformation;

// ---- Colours ----------------------------------------------------------------------------------
class Color {
 public:
  // The unscoped enum with ARGB as its base type lets Color::Red be used both as a plain ARGB
  // number and, through the one-argument constructor, as a Color. Transparent is white with alpha
  // 0, not zero.
  enum : ARGB {
    AliceBlue = 0xFFF0F8FF, Black = 0xFF000000, Blue = 0xFF0000FF, Cyan = 0xFF00FFFF,
    DarkBlue = 0xFF00008B, DarkGray = 0xFFA9A9A9, DarkGreen = 0xFF006400, DarkRed = 0xFF8B0000,
    Gray = 0xFF808080, Green = 0xFF008000, LightGray = 0xFFD3D3D3, Lime = 0xFF00FF00,
    Magenta = 0xFFFF00FF, Navy = 0xFF000080, Orange = 0xFFFFA500, Purple = 0xFF800080,
    Red = 0xFFFF0000, Silver = 0xFFC0C0C0, Transparent = 0x00FFFFFF, White = 0xFFFFFFFF,
    Yellow = 0xFFFFFF00,
  };
  // The bit positions of the channels in an ARGB value, the same ones MakeARGB and the Get methods
  // use.
  enum { AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0 };
  // A default colour is opaque black, not transparent. Default arguments written as Color()
  // inherit that.
  Color() : argb_(Black) {}
  // Implicit, so any 32-bit number is taken as alpha, red, green, blue from the top byte down. A
  // COLORREF has the other byte order and no alpha: red, 0x000000FF, would be read here as fully
  // transparent blue. Convert those with FromCOLORREF.
  Color(ARGB argb) : argb_(argb) {}
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  // With four arguments alpha comes first; with three it is taken as 255. Adding an argument
  // therefore shifts the meaning of the first one.
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  // Each byte is widened to ARGB before the shift, because a BYTE would be promoted to signed int
  // and an alpha of 128 or more would not fit after << 24. MakeARGB(255, 128, 0, 16) gives
  // 0xFF800010.
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
  }
  // The shift brings the channel to the lowest byte and the BYTE cast drops whatever is above it,
  // so no mask is needed.
  BYTE GetA() const { return BYTE(argb_ >> 24); }
  BYTE GetR() const { return BYTE(argb_ >> 16); }
  BYTE GetG() const { return BYTE(argb_ >> 8); }
  BYTE GetB() const { return BYTE(argb_); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return argb_; }
  void SetValue(ARGB v) { argb_ = v; }
  // An opaque colour from a COLORREF (0x00BBGGRR).
  void SetFromCOLORREF(COLORREF c) { argb_ = MakeARGB(255, BYTE(c), BYTE(c >> 8), BYTE(c >> 16)); }
  // Red sits in the low byte of a COLORREF, so the outer channels change places and alpha becomes
  // 255: 0x00102030 gives 0xFF302010.
  static Color FromCOLORREF(COLORREF c) { Color k; k.SetFromCOLORREF(c); return k; }
  // Alpha is lost: half-transparent red 0x80FF0000 becomes 0x000000FF, and FromCOLORREF turns that
  // into opaque red.
  COLORREF ToCOLORREF() const { return COLORREF(GetR()) | (COLORREF(GetG()) << 8) | (COLORREF(GetB()) << 16); }
  // Compares the alpha too, so two fully transparent colours differ if their hidden red, green or
  // blue differ.
  bool operator==(const Color& o) const { return argb_ == o.argb_; }

 private:
  // Straight colour, not multiplied by alpha. The constructors and SetValue accept any bit
  // pattern, so there is no invalid value.
  ARGB argb_;
};

// ---- Points, sizes, rectangles ----------------------------------------------------------------------
class SizeF {
 public:
  SizeF() : Width(0), Height(0) {}
  SizeF(REAL w, REAL h) : Width(w), Height(h) {}
  SizeF operator+(const SizeF& o) const { return SizeF(Width + o.Width, Height + o.Height); }
  SizeF operator-(const SizeF& o) const { return SizeF(Width - o.Width, Height - o.Height); }
  // Exact comparison without a tolerance; sizes that went through different arithmetic can differ
  // in the last bit and compare unequal.
  BOOL Equals(const SizeF& o) const { return Width == o.Width && Height == o.Height; }
  // Both sides must be 0: a size of 0 by 10 is not empty here, while RectT::IsEmptyArea calls a
  // rectangle of that size empty.
  BOOL Empty() const { return Width == 0 && Height == 0; }
  REAL Width, Height;
};
// The integer twin of SizeF. The field names have to stay the same in both because RectT reads
// Width and Height from whichever it is given.
class Size {
 public:
  Size() : Width(0), Height(0) {}
  Size(INT w, INT h) : Width(w), Height(h) {}
  Size operator+(const Size& o) const { return Size(Width + o.Width, Height + o.Height); }
  Size operator-(const Size& o) const { return Size(Width - o.Width, Height - o.Height); }
  BOOL Equals(const Size& o) const { return Width == o.Width && Height == o.Height; }
  BOOL Empty() const { return Width == 0 && Height == 0; }
  INT Width, Height;
};
class PointF {
 public:
  PointF() : X(0), Y(0) {}
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  // Explicit, so that a size is not silently accepted where a point is expected.
  explicit PointF(const SizeF& s) : X(s.Width), Y(s.Height) {}
  PointF operator+(const PointF& o) const { return PointF(X + o.X, Y + o.Y); }
  PointF operator-(const PointF& o) const { return PointF(X - o.X, Y - o.Y); }
  BOOL Equals(const PointF& o) const { return X == o.X && Y == o.Y; }
  REAL X, Y;
};
// There is no conversion between Point and PointF in either direction. This is why methods taking
// points come in pairs, and the integer one casts the coordinates itself.
class Point {
 public:
  Point() : X(0), Y(0) {}
  Point(INT x, INT y) : X(x), Y(y) {}
  explicit Point(const Size& s) : X(s.Width), Y(s.Height) {}
  Point operator+(const Point& o) const { return Point(X + o.X, Y + o.Y); }
  Point operator-(const Point& o) const { return Point(X - o.X, Y - o.Y); }
  BOOL Equals(const Point& o) const { return X == o.X && Y == o.Y; }
  INT X, Y;
};

// Rectangles hold a corner and a size; Right and Bottom are X + Width and Y + Height.
// Contains includes the left/top edges and excludes the right/bottom ones.
template <class T, class P, class S, class Self>
class RectT {
 public:
  RectT() : X(0), Y(0), Width(0), Height(0) {}
  // The size is stored as given, without reordering the corners; a negative width or height stays
  // negative and makes IsEmptyArea true.
  RectT(T x, T y, T w, T h) : X(x), Y(y), Width(w), Height(h) {}
  RectT(const P& p, const S& s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
  // Self is the derived class, so the copy is a Rect or RectF and not the bare base. It is made
  // with new and the caller deletes it.
  Self* Clone() const { return new Self(X, Y, Width, Height); }
  void GetLocation(P* p) const { p->X = X; p->Y = Y; }
  void GetSize(S* s) const { s->Width = Width; s->Height = Height; }
  void GetBounds(Self* r) const { r->X = X; r->Y = Y; r->Width = Width; r->Height = Height; }
  T GetLeft() const { return X; }
  T GetTop() const { return Y; }
  T GetRight() const { return X + Width; }
  T GetBottom() const { return Y + Height; }
  // Negative sizes count as empty too. Intersect and Union rely on this to turn their result into
  // a yes or no.
  BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  BOOL Equals(const Self& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
  // With X = 0 and Width = 10, 0 and 9 are inside and 10 is not, so rectangles that share an edge
  // never both contain a point on it. An empty rectangle contains no point.
  BOOL Contains(T x, T y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
  BOOL Contains(const P& p) const { return Contains(p.X, p.Y); }
  // Here the right and bottom edges may coincide, unlike in the test for a point, so a rectangle
  // contains itself.
  BOOL Contains(const Self& r) const {
    return X <= r.X && r.X + r.Width <= X + Width && Y <= r.Y && r.Y + r.Height <= Y + Height;
  }
  // The corner moves by dx and the width grows by twice that, so the centre stays put: (10, 10,
  // 20, 20) inflated by (5, 5) is (5, 5, 30, 30). Negative amounts shrink, and may go past zero:
  // width 4 with dx = -3 becomes -2, which counts as empty.
  void Inflate(T dx, T dy) { X -= dx; Y -= dy; Width += 2 * dx; Height += 2 * dy; }
  void Inflate(const P& p) { Inflate(p.X, p.Y); }
  void Offset(T dx, T dy) { X += dx; Y += dy; }
  void Offset(const P& p) { Offset(p.X, p.Y); }
  // Intersection; an empty result leaves an empty rectangle and answers FALSE.
  BOOL Intersect(const Self& r) { return Intersect(*static_cast<Self*>(this), *static_cast<Self*>(this), r); }
  // The edges are worked out in locals before c is written, because the member version passes the
  // same object as both c and a. (0, 0, 10, 10) and (5, 5, 10, 10) give (5, 5, 5, 5). For
  // rectangles that lie apart the size comes out negative and the fields are left like that, so
  // look at the answer before using c.
  static BOOL Intersect(Self& c, const Self& a, const Self& b) {
    T l = a.X > b.X ? a.X : b.X, t = a.Y > b.Y ? a.Y : b.Y;
    T r = a.GetRight() < b.GetRight() ? a.GetRight() : b.GetRight();
    T btm = a.GetBottom() < b.GetBottom() ? a.GetBottom() : b.GetBottom();
    c = Self(l, t, r - l, btm - t);
    return !c.IsEmptyArea();
  }
  // The comparisons are strict, so rectangles that merely touch along an edge or at a corner do
  // not intersect: 0..10 and 10..20 answer FALSE.
  BOOL IntersectsWith(const Self& r) const {
    return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() &&
           GetBottom() > r.GetTop();
  }
  // The smallest rectangle around both. Empty operands are not skipped: joining a default (0, 0,
  // 0, 0) with (10, 10, 5, 5) gives (0, 0, 15, 15). To collect bounds, start from the first real
  // rectangle instead of a default one.
  static BOOL Union(Self& c, const Self& a, const Self& b) {
    T l = a.X < b.X ? a.X : b.X, t = a.Y < b.Y ? a.Y : b.Y;
    T r = a.GetRight() > b.GetRight() ? a.GetRight() : b.GetRight();
    T btm = a.GetBottom() > b.GetBottom() ? a.GetBottom() : b.GetBottom();
    c = Self(l, t, r - l, btm - t);
    return !c.IsEmptyArea();
  }
  // A corner and a size, never right and bottom. Code that moves X alone therefore moves the whole
  // rectangle instead of stretching it.
  T X, Y, Width, Height;
};
// The class passes itself as Self so that the base can build and return the right type. The
// inherited constructors are needed for that: Clone, Intersect and Union call the one with four
// arguments.
class RectF : public RectT<REAL, PointF, SizeF, RectF> {
 public:
  using RectT::RectT;
};
// Integer rectangles do not convert to RectF by themselves; the overloads taking a Rect cast each
// field to REAL.
class Rect : public RectT<INT, Point, Size, Rect> {
 public:
  using RectT::RectT;
};

struct CharacterRange {
  INT First = 0, Length = 0;
  CharacterRange() = default;
  CharacterRange(INT f, INT l) : First(f), Length(l) {}
};

// ---- Base of every object: the last status -------------------------------------------------
class GdiplusBase {
 public:
  // Answers the last failure and resets it.
  Status GetLastStatus() const { Status s = lastStatus_; lastStatus_ = Ok; return s; }

 protected:
  // Only failures are stored, so a later success does not wipe out an earlier error. After
  // GetColor(nullptr) and a good SetColor, GetLastStatus still answers InvalidParameter once, then
  // Ok. The status is passed through so that a method can write return Set(...).
  Status Set(Status s) const { if (s != Ok) lastStatus_ = s; return s; }
  // Mutable because const getters report failures too, and GetLastStatus itself is const yet
  // resets it. It belongs to the object, and a defaulted copy constructor copies a pending failure
  // along with the rest.
  mutable Status lastStatus_ = Ok;
};

// ---- Matrix -----------------------------------------------------------------------------------
class Matrix : public GdiplusBase {
 public:
  // Uses the initializers of m_, which are the identity.
  Matrix() = default;
  // The arguments are in storage order. A point maps to x' = x * m11 + y * m21 + dx and y' = x *
  // m12 + y * m22 + dy.
  Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
  // The matrix mapping the rectangle to the parallelogram of three points (top-left,
  // top-right, bottom-left).
  Matrix(const RectF& rect, const PointF* dstplg);
  Matrix(const Rect& rect, const Point* dstplg);
  Matrix* Clone() const;
  // Writes six values, so m must have room for six, in the order SetElements takes them. They are
  // narrowed to REAL; Data gives the full precision.
  Status GetElements(REAL* m) const;
  Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
  REAL OffsetX() const { return (REAL)m_[4]; }
  REAL OffsetY() const { return (REAL)m_[5]; }
  Status Reset();
  // The order matters because matrix products do not commute; the default prepends, so m acts on
  // points before the existing matrix does.
  Status Multiply(const Matrix* m, MatrixOrder order = MatrixOrderPrepend);
  Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
  // Equal to moving the centre to the origin, rotating, and moving it back. A turn by 90 degrees
  // about (10, 0) takes (11, 0) to (10, 1), which is clockwise as y points down.
  Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
  // Adds sx * y to x and sy * x to y, both from the old coordinates.
  Status Shear(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  // Fails with InvalidParameter (and stays unchanged) when the matrix is singular.
  Status Invert();
  // Works in place on an array of count points; copy them first if the originals are still needed.
  Status TransformPoints(PointF* pts, INT count = 1) const;
  Status TransformPoints(Point* pts, INT count = 1) const;  // rounded to the nearest integer
  // Vectors are directions, so dx and dy are left out. Under a translation by (10, 0) the vector
  // (1, 0) stays (1, 0), while the point (1, 0) becomes (11, 0).
  Status TransformVectors(PointF* pts, INT count = 1) const;
  Status TransformVectors(Point* pts, INT count = 1) const;
  // A matrix can be inverted when m11 * m22 - m12 * m21 is not 0. Scaling by 0 along either axis
  // makes it singular, for example.
  BOOL IsInvertible() const;
  BOOL IsIdentity() const;
  BOOL Equals(const Matrix* m) const;
  // Elements as doubles (m11, m12, m21, m22, dx, dy), for the other classes of this layer.
  const double* Data() const { return m_; }
  // The counterpart of Data: takes six doubles in the same order, so a matrix can be passed
  // between classes without rounding to REAL as SetElements would.
  void SetData(const double* d);

 private:
  // o holds six elements laid out like m_. Prepend must give o * m_ and append m_ * o; swapping
  // them changes the result of every chain of transforms that mixes scaling or rotation with
  // movement.
  void Combine(const double* o, MatrixOrder order);
  // Kept as doubles so that rounding errors grow slowly over a long chain of operations; the REAL
  // interface rounds on the way out. Indices 4 and 5 are the translation read by OffsetX and
  // OffsetY.
  double m_[6] = {1, 0, 0, 1, 0, 0};
};

// ---- Paths ------------------------------------------------------------------------------------
class Pen;
class Graphics;
class FontFamily;
class StringFormat;
class Font;

// Owns both arrays and frees them with delete[], so whoever fills it must allocate them with
// new[]. Copying is disabled because two objects would free the same arrays.
class PathData {
 public:
  PathData() = default;
  ~PathData() { delete[] Points; delete[] Types; }
  PathData(const PathData&) = delete;
  PathData& operator=(const PathData&) = delete;
  // The number of entries in Points and also in Types; entry i of one belongs to entry i of the
  // other. Both pointers are null until filled, which the destructor accepts.
  INT Count = 0;
  PointF* Points = nullptr;
  BYTE* Types = nullptr;
};

// A path is a list of points with a type byte for each, plus a flag saying whether the next
// segment opens a new figure. The Add methods extend that list, and drawing, clipping and hit
// tests read it. It has no owning raw pointers, so the default copy is a full one.
class GraphicsPath : public GdiplusBase {
 public:
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : fillMode_(fillMode) {}
  // Both arrays must have count entries; types uses the PathPointType encoding, including the
  // close flag in the high bit.
  GraphicsPath(const PointF* pts, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
  GraphicsPath* Clone() const;
  Status Reset();
  FillMode GetFillMode() const { return fillMode_; }
  // Changes how the inside is decided later, not the points, so it can be set before or after the
  // figures are added.
  Status SetFillMode(FillMode m) { fillMode_ = m; return Ok; }
  // Ends the current figure without closing it; the next segment then starts on its own instead of
  // being joined with a line.
  Status StartFigure();
  // Closes the current figure back to its start point. A closed figure gets a join there when
  // stroked; a figure that merely returns to its start gets two caps.
  Status CloseFigure();
  Status CloseAllFigures();
  Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
  Status AddLine(const Point& a, const Point& b) { return AddLine(REAL(a.X), REAL(a.Y), REAL(b.X), REAL(b.Y)); }
  // If a figure is open, a line first connects its last point to (x1, y1). Call StartFigure before
  // it to keep the two apart.
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLines(const PointF* pts, INT count);
  Status AddLines(const Point* pts, INT count);
  Status AddArc(const RectF& r, REAL start, REAL sweep) { return AddArc(r.X, r.Y, r.Width, r.Height, start, sweep); }
  Status AddArc(const Rect& r, REAL start, REAL sweep) {
    return AddArc(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height), start, sweep);
  }
  // x, y, w and h describe the box of the whole ellipse, not of the arc. In the box (0, 0, 100,
  // 100), start 0 and sweep 90 run from (100, 50) clockwise to (50, 100).
  Status AddArc(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep);
  Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
  Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
  // The points are a start followed by three for each curve (two controls and an end), so count is
  // 3n + 1: 7 points make 2 curves, each starting where the last one ended.
  Status AddBeziers(const PointF* pts, INT count);
  Status AddBeziers(const Point* pts, INT count);
  // A smooth curve through the given points, not one that uses them as controls. Tension 0 gives
  // straight segments, and larger values bend more.
  Status AddCurve(const PointF* pts, INT count, REAL tension = 0.5f);
  Status AddCurve(const Point* pts, INT count, REAL tension = 0.5f);
  // Like AddCurve, but the curve also runs from the last point back to the first, so the first
  // point should not be repeated at the end.
  Status AddClosedCurve(const PointF* pts, INT count, REAL tension = 0.5f);
  Status AddClosedCurve(const Point* pts, INT count, REAL tension = 0.5f);
  Status AddRectangle(const RectF& r);
  Status AddRectangle(const Rect& r) { return AddRectangle(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height))); }
  Status AddRectangles(const RectF* r, INT count);
  Status AddRectangles(const Rect* r, INT count);
  Status AddEllipse(const RectF& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }
  Status AddEllipse(const Rect& r) { return AddEllipse(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)); }
  Status AddEllipse(REAL x, REAL y, REAL w, REAL h);
  Status AddPie(const RectF& r, REAL start, REAL sweep) { return AddPie(r.X, r.Y, r.Width, r.Height, start, sweep); }
  // The arc is joined to the centre of the ellipse by two straight sides and the figure is closed,
  // which makes it a wedge and not just an arc.
  Status AddPie(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep);
  // Always a figure of its own that closes itself; the first point need not be repeated.
  Status AddPolygon(const PointF* pts, INT count);
  Status AddPolygon(const Point* pts, INT count);
  // With connect set, the first figure of the added path continues the open figure of this one
  // instead of starting separately.
  Status AddPath(const GraphicsPath* path, BOOL connect);
  // Glyph outlines of a string; emSize in the units of the path.
  Status AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                   const PointF& origin, const StringFormat* format);
  Status AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                   const RectF& layout, const StringFormat* format);
  Status Transform(const Matrix* m);
  // Replaces curves by line segments (flatness: the largest distance of a segment from the curve).
  Status Flatten(const Matrix* m = nullptr, REAL flatness = 0.25f);
  // Replaces the path by the outline of its stroke with the pen.
  Status Widen(const Pen* pen, const Matrix* m = nullptr, REAL flatness = 0.25f);
  Status Reverse();
  Status GetBounds(RectF* bounds, const Matrix* m = nullptr, const Pen* pen = nullptr) const;
  Status GetBounds(Rect* bounds, const Matrix* m = nullptr, const Pen* pen = nullptr) const;
  // The size to allocate for GetPathPoints and GetPathTypes; ask again after any call that adds,
  // flattens or widens.
  INT GetPointCount() const { return (INT)pts_.size(); }
  // count is the capacity of the caller's array. Use the same count for GetPathTypes so that the
  // two arrays can be read side by side.
  Status GetPathPoints(PointF* pts, INT count) const;
  Status GetPathPoints(Point* pts, INT count) const;
  Status GetPathTypes(BYTE* types, INT count) const;
  // The arrays end up owned by data, whose destructor frees them, so the caller must not delete
  // them.
  Status GetPathData(PathData* data) const;
  Status GetLastPoint(PointF* p) const;
  // Point inside the fill (under the fill mode); g gives the world transform's device space
  // when not null (only its presence matters for the test's precision).
  BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
  BOOL IsVisible(const PointF& p, const Graphics* g = nullptr) const { return IsVisible(p.X, p.Y, g); }
  // The casts to REAL matter: without them the call would match this integer overload again and
  // never end. The same holds for the other integer forwards in these classes.
  BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const { return IsVisible(REAL(x), REAL(y), g); }
  BOOL IsVisible(const Point& p, const Graphics* g = nullptr) const { return IsVisible(REAL(p.X), REAL(p.Y), g); }
  // Point on the stroke the pen would draw.
  BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g = nullptr) const;
  BOOL IsOutlineVisible(const PointF& p, const Pen* pen, const Graphics* g = nullptr) const {
    return IsOutlineVisible(p.X, p.Y, pen, g);
  }
  BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g = nullptr) const {
    return IsOutlineVisible(REAL(x), REAL(y), pen, g);
  }
  BOOL IsOutlineVisible(const Point& p, const Pen* pen, const Graphics* g = nullptr) const {
    return IsOutlineVisible(REAL(p.X), REAL(p.Y), pen, g);
  }

  // Raw access for the other classes of this layer.
  const std::vector<PointF>& Points() const { return pts_; }
  // Has the same length as Points, index by index. Like any reference into a vector, it is not to
  // be held across calls that add points.
  const std::vector<BYTE>& Types() const { return types_; }

 private:
  friend class Graphics;
  // A point and its type go in together, so that the two vectors keep the same length.
  void AddPoint(REAL x, REAL y, BYTE type);
  // The shared first step for segments that have a start point of their own; it is what makes
  // consecutive segments form one connected figure.
  void BeginSegment(REAL x, REAL y);  // starts a figure or joins the current one with a line
  // The start of the first curve is already in the path and is not passed: 6 entries add two
  // curves.
  void AddBezierPoints(const PointF* ctrl, INT count);  // count = 3n, after the current point
  void AddArcPoints(double x, double y, double w, double h, double start, double sweep, bool connect);
  // Runs in parallel with types_. Anything that inserts, removes or reverses entries has to do it
  // to both.
  std::vector<PointF> pts_;
  std::vector<BYTE> types_;
  FillMode fillMode_;
  // True at first, since an empty path has no point to connect to.
  bool newFigure_ = true;
};

// ---- Regions ----------------------------------------------------------------------------------
class Region : public GdiplusBase {
 public:
  // An infinite start means that intersecting narrows it to the operand and excluding cuts a hole
  // in it, while a union leaves it infinite. Call MakeEmpty first to build an area up by unions.
  Region();  // infinite
  explicit Region(const RectF& r);
  explicit Region(const Rect& r);
  explicit Region(const GraphicsPath* path);
  explicit Region(HRGN hrgn);
  // Copying is disabled; use Clone for an independent region.
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  ~Region();
  static Region* FromHRGN(HRGN hrgn);
  Region* Clone() const;
  Status MakeInfinite();
  // The opposite starting point to MakeInfinite: nothing is inside, so a union gives exactly the
  // operand.
  Status MakeEmpty();
  Status Intersect(const RectF& r);
  Status Intersect(const Rect& r);
  Status Intersect(const GraphicsPath* p);
  Status Intersect(const Region* r);
  Status Union(const RectF& r);
  Status Union(const Rect& r);
  Status Union(const GraphicsPath* p);
  Status Union(const Region* r);
  // Keeps what lies in exactly one of the two areas; applying the same operand twice brings the
  // old area back.
  Status Xor(const RectF& r);
  Status Xor(const Rect& r);
  Status Xor(const GraphicsPath* p);
  Status Xor(const Region* r);
  // Takes the operand away from this region. The region 0..10 excluding 5..15 leaves 0..5.
  Status Exclude(const RectF& r);
  Status Exclude(const Rect& r);
  Status Exclude(const GraphicsPath* p);
  Status Exclude(const Region* r);
  // The reverse of Exclude: keeps the part of the operand that lies outside this region. The
  // region 0..10 complemented with 5..15 becomes 10..15.
  Status Complement(const RectF& r);
  Status Complement(const Rect& r);
  Status Complement(const GraphicsPath* p);
  Status Complement(const Region* r);
  Status Translate(REAL dx, REAL dy);
  // Casts to REAL to reach the floating overload; integer arguments would otherwise select this
  // one again.
  Status Translate(INT dx, INT dy) { return Translate(REAL(dx), REAL(dy)); }
  Status Transform(const Matrix* m);
  // Bounds; an infinite region answers a huge rectangle (-4194304, 8388608 wide) as the
  // original library does.
  Status GetBounds(RectF* r, const Graphics* g) const;
  Status GetBounds(Rect* r, const Graphics* g) const;
  // A GDI region of the pixels whose centres lie inside; null for an infinite region.
  HRGN GetHRGN(const Graphics* g) const;
  BOOL IsEmpty(const Graphics* g) const;
  BOOL IsInfinite(const Graphics* g) const;
  BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
  BOOL IsVisible(const PointF& p, const Graphics* g = nullptr) const { return IsVisible(p.X, p.Y, g); }
  BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const { return IsVisible(REAL(x), REAL(y), g); }
  BOOL IsVisible(const Point& p, const Graphics* g = nullptr) const { return IsVisible(REAL(p.X), REAL(p.Y), g); }
  BOOL IsVisible(const RectF& r, const Graphics* g = nullptr) const;
  BOOL Equals(const Region* r, const Graphics* g) const;

  // Copying the returned pointer shares the node and does not duplicate it.
  const std::shared_ptr<gdiplus_impl::RegionNode>& Node() const { return node_; }
  // Takes the pointer by value and moves it in, so the caller decides whether to share its node or
  // hand it over.
  void SetNode(std::shared_ptr<gdiplus_impl::RegionNode> n) { node_ = std::move(n); }

 private:
  // The operand arrives as a node whatever it was made from (rectangle, path or region), and mode
  // picks the set operation. Operand order matters for CombineModeExclude and
  // CombineModeComplement.
  Status CombineNode(std::shared_ptr<gdiplus_impl::RegionNode> other, CombineMode mode);
  // Held through shared ownership, so several holders can refer to one node. A change made inside
  // a shared node would show in each of them; replace the pointer instead.
  std::shared_ptr<gdiplus_impl::RegionNode> node_;
};

// ---- Brushes ----------------------------------------------------------------------------------
class Image;

// The common base of the fills. Drawing code gets a const Brush pointer and can use GetType to
// find which derived class it really is, so the tag passed to the constructor has to match the
// class.
class Brush : public GdiplusBase {
 public:
  // Virtual because copies such as the one from Pen::GetBrush are deleted through a Brush pointer.
  virtual ~Brush() = default;
  // Lets a holder copy a brush without knowing its class; the result is a new object that the
  // caller deletes.
  virtual Brush* Clone() const = 0;
  BrushType GetType() const { return type_; }

 protected:
  // Protected, so the tag is set once by a derived class and cannot be chosen by users of the
  // brush.
  explicit Brush(BrushType t) : type_(t) {}
  BrushType type_;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& c) : Brush(BrushTypeSolidColor), color_(c) {}
  // Builds a new brush from the colour, so a failure still waiting in lastStatus_ is not carried
  // over.
  Brush* Clone() const override { return new SolidBrush(color_); }
  // A null pointer is refused and remembered for GetLastStatus; nothing is written.
  Status GetColor(Color* c) const { if (!c) return Set(InvalidParameter); *c = color_; return Ok; }
  Status SetColor(const Color& c) { color_ = c; return Ok; }

 private:
  Color color_;
};

class HatchBrush : public Brush {
 public:
  // Styles outside 0..52 make the brush fail with InvalidParameter (GetLastStatus).
  HatchBrush(HatchStyle style, const Color& fore, const Color& back = Color());
  // Goes through the public constructor, so the range check on the style is repeated and the clone
  // of a brush with a bad style reports the failure too.
  Brush* Clone() const override { return new HatchBrush(style_, fore_, back_); }
  HatchStyle GetHatchStyle() const { return style_; }
  Status GetForegroundColor(Color* c) const { if (!c) return Set(InvalidParameter); *c = fore_; return Ok; }
  Status GetBackgroundColor(Color* c) const { if (!c) return Set(InvalidParameter); *c = back_; return Ok; }
  // The 8x8 pattern: true where the foreground colour is drawn (x, y taken modulo 8).
  static bool PatternBit(HatchStyle style, int x, int y);

 private:
  HatchStyle style_;
  // The background defaults to Color(), which is opaque black. A hatch given just a foreground
  // therefore covers what lies beneath the gaps; pass a colour with alpha 0 to let it show.
  Color fore_, back_;
};

class TextureBrush : public Brush {
 public:
  TextureBrush(Image* image, WrapMode wrap = WrapModeTile);
  // src selects the part of the picture that is repeated as the tile.
  TextureBrush(Image* image, WrapMode wrap, const RectF& src);
  TextureBrush(Image* image, WrapMode wrap, REAL x, REAL y, REAL w, REAL h)
      : TextureBrush(image, wrap, RectF(x, y, w, h)) {}
  ~TextureBrush() override;
  // The picture is owned through a raw pointer, so a clone needs its own copy of it; sharing the
  // pointer would delete it twice.
  Brush* Clone() const override;
  Image* GetImage() const;  // a copy; the caller deletes it
  Status SetWrapMode(WrapMode m) { wrap_ = m; return Ok; }
  WrapMode GetWrapMode() const { return wrap_; }
  Status SetTransform(const Matrix* m);
  Status GetTransform(Matrix* m) const;
  // Back to the identity: the texture is then placed without any scaling, turning or shift of its
  // own.
  Status ResetTransform() { xf_.Reset(); return Ok; }
  // Changes the brush's own matrix, which places the texture, and leaves the transform of the
  // graphics alone. By default the new step is applied before the earlier ones.
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder o = MatrixOrderPrepend) { return xf_.Translate(dx, dy, o); }
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder o = MatrixOrderPrepend) { return xf_.Scale(sx, sy, o); }
  Status RotateTransform(REAL a, MatrixOrder o = MatrixOrderPrepend) { return xf_.Rotate(a, o); }
  // The brush's own picture, lent and not copied: do not delete it or use it after the brush is
  // gone. GetImage is the one that gives a copy.
  Image* Texture() const { return image_; }

 private:
  Image* image_ = nullptr;  // owned copy
  WrapMode wrap_;
  Matrix xf_;
};

// A run of colour between two points, with an optional blend curve and a transform of its own.
// Everything is held by value, so the default copy is complete.
class LinearGradientBrush : public Brush {
 public:
  // c1 is reached at p1 and c2 at p2; the colour is constant along lines at right angles to the
  // run when the brush transform is the identity.
  LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
  LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2)
      : LinearGradientBrush(PointF(REAL(p1.X), REAL(p1.Y)), PointF(REAL(p2.X), REAL(p2.Y)), c1, c2) {}
  // Chosen when the last argument is a LinearGradientMode. A plain number such as 90 does not
  // convert to the enum, so it selects the overload with the angle.
  LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2, LinearGradientMode mode);
  LinearGradientBrush(const Rect& r, const Color& c1, const Color& c2, LinearGradientMode mode)
      : LinearGradientBrush(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)), c1, c2, mode) {}
  // Angle in degrees clockwise from the x axis; the gradient spans the rectangle.
  LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2, REAL angle, BOOL scalable = FALSE);
  LinearGradientBrush(const Rect& r, const Color& c1, const Color& c2, REAL angle, BOOL scalable = FALSE)
      : LinearGradientBrush(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)), c1, c2, angle, scalable) {}
  Brush* Clone() const override { return new LinearGradientBrush(*this); }
  Status SetLinearColors(const Color& c1, const Color& c2) { c1_ = c1; c2_ = c2; return Ok; }
  // Writes two colours, start then end, so c must point to an array of at least two.
  Status GetLinearColors(Color* c) const { if (!c) return Set(InvalidParameter); c[0] = c1_; c[1] = c2_; return Ok; }
  Status GetRectangle(RectF* r) const;
  Status SetWrapMode(WrapMode m) { wrap_ = m; return Ok; }
  WrapMode GetWrapMode() const { return wrap_; }
  Status SetGammaCorrection(BOOL g) { gamma_ = g; return Ok; }
  BOOL GetGammaCorrection() const { return gamma_; }
  // Blend: factors (0..1 of the second colour) at positions (0..1 along the gradient).
  Status SetBlend(const REAL* factors, const REAL* positions, INT count);
  // The share of the second colour rises in a bell curve to its peak at focus (0..1 along the run)
  // and falls again; scale is the share reached at the peak.
  Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
  // The same with straight slopes. Focus 0.5 with scale 1 means factors 0, 1, 0 at positions 0,
  // 0.5, 1, so the second colour lies in the middle and the first at both ends.
  Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
  Status SetTransform(const Matrix* m);
  Status GetTransform(Matrix* m) const;
  Status ResetTransform() { xf_.Reset(); return Ok; }

  // Start and end of the colour run in brush space, the blend and the transform.
  PointF Start() const { return p1_; }
  PointF End() const { return p2_; }
  Color Color1() const { return c1_; }
  Color Color2() const { return c2_; }
  // Read together with BlendPositions, index by index. A factor f mixes (1 - f) of the first
  // colour with f of the second: from 0 to 200, a factor of 0.25 gives 50.
  const std::vector<REAL>& BlendFactors() const { return blendF_; }
  const std::vector<REAL>& BlendPositions() const { return blendP_; }
  const Matrix& BrushTransform() const { return xf_; }

 private:
  PointF p1_, p2_;
  RectF rect_;
  Color c1_, c2_;
  // By default the run repeats outside its two ends, so a shape larger than the gradient shows it
  // again instead of a flat end colour.
  WrapMode wrap_ = WrapModeTile;
  BOOL gamma_ = FALSE;
  // Two parallel lists; they must always be replaced together and have the same length.
  std::vector<REAL> blendF_, blendP_;
  Matrix xf_;
};

// ---- Pens -------------------------------------------------------------------------------------
class CustomLineCap : public GdiplusBase {
 public:
  virtual ~CustomLineCap() = default;
  // Copies the cap with its real class, which a copy through a CustomLineCap reference would cut
  // down to the base. Each derived cap has to override it.
  virtual CustomLineCap* Clone() const { return new CustomLineCap(*this); }
};
class AdjustableArrowCap : public CustomLineCap {
 public:
  // The height comes before the width, the opposite of the usual order for sizes.
  AdjustableArrowCap(REAL height, REAL width, BOOL filled = TRUE) : h_(height), w_(width), filled_(filled) {}
  CustomLineCap* Clone() const override { return new AdjustableArrowCap(*this); }
  Status SetHeight(REAL h) { h_ = h; return Ok; }
  REAL GetHeight() const { return h_; }
  Status SetWidth(REAL w) { w_ = w; return Ok; }
  REAL GetWidth() const { return w_; }
  Status SetFillState(BOOL f) { filled_ = f; return Ok; }
  BOOL IsFilled() const { return filled_; }

 private:
  REAL h_, w_;
  BOOL filled_;
};

// Holds a brush and up to two custom caps through raw pointers, plus plain values for dashes,
// joins and caps. Because of the pointers it has its own copy constructor and destructor, and
// assignment is disabled.
class Pen : public GdiplusBase {
 public:
  Pen(const Color& c, REAL width = 1.0f);
  Pen(const Brush* brush, REAL width = 1.0f);
  // Written by hand because copying the pointers as they are would leave two pens holding the same
  // brush and caps.
  Pen(const Pen& o);
  Pen& operator=(const Pen&) = delete;
  ~Pen();
  Pen* Clone() const { return new Pen(*this); }
  Status SetWidth(REAL w) { width_ = w; return Ok; }
  REAL GetWidth() const { return width_; }
  Status SetColor(const Color& c);
  Status GetColor(Color* c) const;
  Status SetBrush(const Brush* b);
  // Contrast with FillBrush, which lends the pen's own brush without a copy.
  Brush* GetBrush() const;  // a copy; the caller deletes it
  PenType GetPenType() const;
  Status SetDashStyle(DashStyle s);
  DashStyle GetDashStyle() const { return dashStyle_; }
  // Lengths of dashes and gaps in pen widths; the style becomes DashStyleCustom.
  Status SetDashPattern(const REAL* pattern, INT count);
  // The length of the stored pattern, and the array size to pass to GetDashPattern.
  INT GetDashPatternCount() const { return (INT)dashes_.size(); }
  Status GetDashPattern(REAL* pattern, INT count) const;
  // How far into the pattern the line starts, in pen widths like the pattern itself.
  Status SetDashOffset(REAL o) { dashOffset_ = o; return Ok; }
  REAL GetDashOffset() const { return dashOffset_; }
  Status SetDashCap(DashCap c);
  DashCap GetDashCap() const { return dashCap_; }
  Status SetStartCap(LineCap c) { startCap_ = c; return Ok; }
  Status SetEndCap(LineCap c) { endCap_ = c; return Ok; }
  // The start and end caps are stored first and remain set whatever SetDashCap answers; the
  // returned status speaks for the dash cap alone.
  Status SetLineCap(LineCap start, LineCap end, DashCap dash) {
    startCap_ = start; endCap_ = end; return SetDashCap(dash);
  }
  LineCap GetStartCap() const { return startCap_; }
  LineCap GetEndCap() const { return endCap_; }
  Status SetCustomStartCap(const CustomLineCap* c);
  Status SetCustomEndCap(const CustomLineCap* c);
  Status SetLineJoin(LineJoin j) { join_ = j; return Ok; }
  LineJoin GetLineJoin() const { return join_; }
  // The limit is the ratio of the miter's length to the pen width, which is never below 1, so
  // smaller values are raised to 1 and not refused: 0.5 is stored as 1.
  Status SetMiterLimit(REAL m) { miter_ = m < 1 ? 1 : m; return Ok; }
  REAL GetMiterLimit() const { return miter_; }
  // Centre puts half of the width on each side of the path; inset is meant for closed figures and
  // draws inside the outline.
  Status SetAlignment(PenAlignment a) { align_ = a; return Ok; }
  PenAlignment GetAlignment() const { return align_; }
  Status SetTransform(const Matrix* m);
  Status GetTransform(Matrix* m) const;
  Status ResetTransform() { xf_.Reset(); return Ok; }

  // Lent, not copied: the pen still owns it, and the pointer should be fetched again after
  // SetBrush or SetColor.
  const Brush* FillBrush() const { return brush_; }
  // Alternating dash and gap lengths in multiples of the pen width: {3, 1} with a pen 2 wide means
  // dashes of 6 and gaps of 2.
  const std::vector<REAL>& Dashes() const { return dashes_; }
  // Null when no custom cap is set, so test it before use. The pen keeps ownership.
  const AdjustableArrowCap* CustomStart() const { return customStart_; }
  const AdjustableArrowCap* CustomEnd() const { return customEnd_; }
  const Matrix& PenTransform() const { return xf_; }

 private:
  Brush* brush_ = nullptr;
  // Has no initializer, so each constructor that does not copy another pen must set it.
  REAL width_;
  DashStyle dashStyle_ = DashStyleSolid;
  std::vector<REAL> dashes_;
  REAL dashOffset_ = 0;
  DashCap dashCap_ = DashCapFlat;
  LineCap startCap_ = LineCapFlat, endCap_ = LineCapFlat;
  AdjustableArrowCap* customStart_ = nullptr;
  AdjustableArrowCap* customEnd_ = nullptr;
  LineJoin join_ = LineJoinMiter;
  // At 10 a miter is allowed down to corners of about 11.5 degrees, because its length ratio is 1
  // / sin(angle / 2). Sharper corners would give spikes longer than that.
  REAL miter_ = 10.0f;
  PenAlignment align_ = PenAlignmentCenter;
  Matrix xf_;
};

// ---- Fonts and string formats --------------------------------------------------------------------
constexpr INT LF_FACESIZE_W = 32;

class FontCollection;

// Keeps the name in two encodings, UTF-16 for the wide calls and GBK for LOGFONTA, and a flag for
// whether the family was found. It consists of values, so copies are independent. A constructor
// cannot return a status, so check IsAvailable or GetLastStatus after making one.
class FontFamily : public GdiplusBase {
 public:
  FontFamily();
  // Face names are wide (UTF-16) as the original library takes them; the GBK overload is for
  // names kept as narrow text. Unknown names give FontFamilyNotFound.
  FontFamily(const WCHAR* name, const FontCollection* collection = nullptr);
  FontFamily(const char* gbkName, const FontCollection* collection = nullptr);
  FontFamily(const FontFamily& o) = default;
  FontFamily& operator=(const FontFamily& o) = default;
  FontFamily* Clone() const { return new FontFamily(*this); }
  static const FontFamily* GenericSansSerif();
  static const FontFamily* GenericSerif();
  static const FontFamily* GenericMonospace();
  BOOL IsAvailable() const { return valid_; }
  // The buffer has a fixed size of 32 units, so a name can have 31 units and the closing 0.
  Status GetFamilyName(WCHAR* name, LANGID language = 0) const;  // name holds LF_FACESIZE_W units
  // The style is not looked at: a family that was found answers yes for each style.
  BOOL IsStyleAvailable(INT) const { return valid_; }
  // Design metrics (font units of an em of GetEmHeight units).
  UINT16 GetEmHeight(INT style) const;
  UINT16 GetCellAscent(INT style) const;
  UINT16 GetCellDescent(INT style) const;
  UINT16 GetLineSpacing(INT style) const;

  // The face name as GBK (for LOGFONTA) and whether the family was found.
  const std::string& GbkName() const { return gbkName_; }
  const std::u16string& Name() const { return name_; }

 private:
  // Takes the name as UTF-16, so a GBK name has to be converted before it gets here.
  void Init(const std::u16string& name);
  std::u16string name_;
  std::string gbkName_;
  // False until a family is found; IsAvailable and IsStyleAvailable answer it directly.
  bool valid_ = false;
};

// Neither collection holds anything beyond the status, so passing one to FontFamily or Font cannot
// carry a list of private fonts.
class FontCollection : public GdiplusBase {};
class InstalledFontCollection : public FontCollection {};

// A description of a font by value: family, size, unit and style. The size in pixels depends on a
// resolution, so methods that need it take a Graphics, a DC or a dpi value.
class Font : public GdiplusBase {
 public:
  // emSize counts in unit, points by default: 12 points are 12 / 72 inch, which is 16 pixels at 96
  // dpi. With UnitPixel the number is the pixel size itself.
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
       const FontCollection* collection = nullptr);
  Font(const char* gbkFamilyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(HDC hdc);                        // the DC's selected font
  Font(HDC hdc, const LOGFONTA* lf);
  Font(HDC hdc, HFONT hfont);
  Font(const Font& o) = default;
  Font& operator=(const Font& o) = default;
  Font* Clone() const { return new Font(*this); }
  BOOL IsAvailable() const { return valid_; }
  REAL GetSize() const { return size_; }
  INT GetStyle() const { return style_; }
  Unit GetUnit() const { return unit_; }
  Status GetFamily(FontFamily* family) const;
  // Line spacing in the graphics' page unit, or in pixels at the given resolution.
  REAL GetHeight(const Graphics* g) const;
  REAL GetHeight(REAL dpi) const;
  // The face name of a LOGFONTA is narrow text, which is what FontFamily keeps its GBK name for.
  Status GetLogFontA(const Graphics* g, LOGFONTA* lf) const;

  const FontFamily& Family() const { return family_; }
  // The em size in pixels at a resolution.
  double EmPixels(double dpi) const;

 private:
  void FromLogFont(HDC hdc, const LOGFONTA& lf);
  FontFamily family_;
  // Meaningless without unit_; never compare or copy one without the other.
  REAL size_ = 0;
  INT style_ = 0;
  Unit unit_ = UnitPoint;
  // Starts false, so a font stays unavailable until a constructor has resolved its family.
  bool valid_ = false;
};

// A set of layout options, copied by value. It starts with near alignment both ways, trimming at
// characters, no hotkey handling and the usual padding around lines.
class StringFormat : public GdiplusBase {
 public:
  StringFormat(INT flags = 0, LANGID language = 0) : flags_(flags) { (void)language; }
  // A null pointer is allowed and leaves the defaults. Otherwise everything is copied, including
  // the typographic mark that has no setter.
  StringFormat(const StringFormat* o) { if (o) *this = *o; }
  StringFormat(const StringFormat&) = default;
  StringFormat& operator=(const StringFormat&) = default;
  StringFormat* Clone() const { return new StringFormat(*this); }
  static const StringFormat* GenericDefault();
  static const StringFormat* GenericTypographic();
  // Replaces the whole set. To add one flag to those of an existing format, pass GetFormatFlags()
  // | flag; otherwise the others are lost.
  Status SetFormatFlags(INT f) { flags_ = f; return Ok; }
  INT GetFormatFlags() const { return flags_; }
  // Placement along the line. Near and far follow the reading direction, so near is the left side
  // for left-to-right text and the right side with StringFormatFlagsDirectionRightToLeft.
  Status SetAlignment(StringAlignment a) { align_ = a; return Ok; }
  StringAlignment GetAlignment() const { return align_; }
  // Placement of the block of lines across the reading direction: for horizontal text near is the
  // top of the layout box and far the bottom.
  Status SetLineAlignment(StringAlignment a) { lineAlign_ = a; return Ok; }
  StringAlignment GetLineAlignment() const { return lineAlign_; }
  Status SetTrimming(StringTrimming t) { trimming_ = t; return Ok; }
  StringTrimming GetTrimming() const { return trimming_; }
  Status SetHotkeyPrefix(HotkeyPrefix p) { hotkey_ = p; return Ok; }
  HotkeyPrefix GetHotkeyPrefix() const { return (HotkeyPrefix)hotkey_; }
  Status SetTabStops(REAL first, INT count, const REAL* stops);
  Status SetDigitSubstitution(LANGID, StringDigitSubstitute) { return Ok; }
  Status SetMeasurableCharacterRanges(INT, const CharacterRange*) { return Ok; }
  // True for GenericTypographic and its copies: no padding around the lines.
  bool Typographic() const { return typographic_; }
  const std::vector<REAL>& TabStops() const { return tabs_; }
  REAL FirstTab() const { return firstTab_; }

 private:
  INT flags_ = 0;
  StringAlignment align_ = StringAlignmentNear;
  StringAlignment lineAlign_ = StringAlignmentNear;
  StringTrimming trimming_ = StringTrimmingCharacter;
  int hotkey_ = HotkeyPrefixNone;
  // There is no setter for this, so copying a typographic format is how callers get one they can
  // change. A format built from flags alone has the padding.
  bool typographic_ = false;
  std::vector<REAL> tabs_;
  REAL firstTab_ = 0;
};

// ---- Images --------------------------------------------------------------------------------------
struct ImageCodecInfo {
  // The value that Image::Save wants, as opposed to FormatID, which names the file format. Find
  // the record by its MimeType and pass its Clsid.
  CLSID Clsid;
  GUID FormatID;
  // The strings are kept in the same buffer as the records, behind them. They are valid as long as
  // that buffer is, and are not freed on their own.
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  // SigCount signatures of SigSize bytes each lie one after another in SigPattern. SigMask has the
  // same layout and tells which bits of a file's first bytes to compare.
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};
// The encoder list: five encoders (image/bmp, image/jpeg, image/gif, image/tiff, image/png).
// size is the bytes GetImageEncoders needs (the records and their strings).
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// Call GetImageEncodersSize first and pass its two numbers unchanged. Allocate size bytes, not
// numEncoders * sizeof(ImageCodecInfo), since the strings need room too.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
// Works with GetImageDecoders in the same two steps as the pair for encoders.
Status GetImageDecodersSize(UINT* numDecoders, UINT* size);
Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders);

// Value points to NumberOfValues items of the kind given by Type, and Guid says which setting they
// are for. A JPEG quality is EncoderQuality with one value of EncoderParameterValueTypeLong and a
// pointer to a ULONG.
struct EncoderParameter {
  GUID Guid;
  ULONG NumberOfValues;
  ULONG Type;
  void* Value;
};
// The array is declared with one entry but stands for Count entries in memory. For n of them
// allocate sizeof(EncoderParameters) + (n - 1) * sizeof(EncoderParameter) bytes.
struct EncoderParameters {
  UINT Count;
  EncoderParameter Parameter[1];
};

// Describes the pixels that LockBits makes reachable, and is handed back to UnlockBits, so keep it
// unchanged between the two calls.
struct BitmapData {
  UINT Width;
  UINT Height;
  // Bytes from one row to the next, so row y starts at Scan0 + y * Stride. Do not compute it from
  // the width: 5 pixels of 24 bits fill 15 bytes, and rows are usually padded to a multiple of 4.
  // It is signed because rows can be stored bottom up.
  INT Stride;
  Gdiplus::PixelFormat PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

// m[i][j] is how much input i adds to output j, in the order red, green, blue, alpha, constant.
// m[3][3] = 0.5 halves the alpha, and m[4][0] = 0.2 adds 0.2 * 255 = 51 to red. An unchanged
// picture needs ones on the diagonal, not zeros.
struct ColorMatrix {
  REAL m[5][5];
};
struct ColorMap {
  Color oldColor;
  Color newColor;
};

class ImageAttributes : public GdiplusBase {
 public:
  ImageAttributes() = default;
  ImageAttributes* Clone() const { return new ImageAttributes(*this); }
  // Pixels whose R, G and B each lie between those of low and high become transparent.
  Status SetColorKey(const Color& low, const Color& high, ColorAdjustType = ColorAdjustTypeDefault);
  // Turns the key off by its flag; the old bounds stay in low_ and high_ but no longer count.
  Status ClearColorKey(ColorAdjustType = ColorAdjustTypeDefault) { hasKey_ = false; return Ok; }
  // Colours as row vectors (r, g, b, a, 1) times the matrix, components 0..1.
  Status SetColorMatrix(const ColorMatrix* m, ColorMatrixFlags = ColorMatrixFlagsDefault,
                        ColorAdjustType = ColorAdjustTypeDefault);
  Status ClearColorMatrix(ColorAdjustType = ColorAdjustTypeDefault) { hasMatrix_ = false; return Ok; }
  Status SetWrapMode(WrapMode m, const Color& = Color(), BOOL = FALSE) { wrap_ = m; return Ok; }
  // Switches off the key and the matrix together. The wrap mode keeps its value.
  Status Reset(ColorAdjustType = ColorAdjustTypeDefault) { hasKey_ = hasMatrix_ = false; return Ok; }
  // Applies key and matrix to one straight ARGB pixel.
  ARGB Apply(ARGB c) const;
  // True when Apply would have nothing to do, so the work for each pixel can be skipped. The wrap
  // mode is not considered.
  bool Empty() const { return !hasKey_ && !hasMatrix_; }

 private:
  bool hasKey_ = false;
  Color low_, high_;
  bool hasMatrix_ = false;
  // Starts as all zeros, which would turn each pixel into transparent black, so it means something
  // only while hasMatrix_ is true.
  ColorMatrix matrix_{};
  WrapMode wrap_ = WrapModeClamp;
};

// Owns its pixels and details through one PixelStore and adds a status, as a constructor cannot
// return one. After loading, look at GetLastStatus before using the picture. Bitmap adds access to
// single pixels on top of the same store.
class Image : public GdiplusBase {
 public:
  // Loads a picture file (path as UTF-16, the system's way); EMF and WMF pictures too.
  Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  // Virtual so that a Bitmap can be deleted as an Image, and defined elsewhere because destroying
  // d_ needs the full PixelStore type.
  virtual ~Image();
  // Copying is disabled because d_ has a single owner; Clone makes a second picture.
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  // Virtual, so cloning through an Image pointer keeps a Bitmap a Bitmap. The caller deletes the
  // result.
  virtual Image* Clone() const;
  UINT GetWidth() const;
  UINT GetHeight() const;
  PixelFormat GetPixelFormat() const;
  REAL GetHorizontalResolution() const;
  REAL GetVerticalResolution() const;
  Status GetRawFormat(GUID* format) const;
  ImageType GetType() const;
  UINT GetFlags() const;
  Status GetPhysicalDimension(SizeF* size) const;  // 0.01 mm for metafiles, pixels for bitmaps
  Status GetBounds(RectF* rect, Unit* unit) const;
  // Changes this picture itself. A quarter turn swaps width and height, so read GetWidth and
  // GetHeight again afterwards.
  Status RotateFlip(RotateFlipType type);
  Image* GetThumbnailImage(UINT w, UINT h, void* callback = nullptr, void* data = nullptr);
  UINT GetFrameCount(const GUID* dimension) const;
  Status SelectActiveFrame(const GUID* dimension, UINT index);
  // clsid is the Clsid of an encoder record from GetImageEncoders, not one of the ImageFormat
  // constants. The encoder decides the file type; the extension of the filename does not.
  Status Save(const WCHAR* filename, const CLSID* clsid, const EncoderParameters* params = nullptr);
  Status Save(IStream* stream, const CLSID* clsid, const EncoderParameters* params = nullptr);

  // Lent for use inside this layer; the image still owns the store.
  gdiplus_impl::PixelStore* Data() const { return d_.get(); }

 protected:
  Image();
  // Takes the complete contents of a picture file in memory, so sources of different kinds can use
  // the same decoding once they have been read.
  void LoadBytes(const std::vector<uint8_t>& bytes);
  std::unique_ptr<gdiplus_impl::PixelStore> d_;
};

// Gives an image that can be made from a size, from raw pixels or from a GDI bitmap, and whose
// pixels can be read, written and locked. The data itself lives in the base class.
class Bitmap : public Image {
 public:
  Bitmap(const WCHAR* filename, BOOL useIcm = FALSE) : Image(filename, useIcm) {}
  Bitmap(IStream* stream, BOOL useIcm = FALSE) : Image(stream, useIcm) {}
  // The default format has alpha, so the picture can hold transparent areas.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  // Wraps caller pixels by copying them (stride bytes between rows, format 32bppARGB,
  // 32bppPARGB, 32bppRGB or 24bppRGB).
  Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
  Bitmap(INT width, INT height, Graphics* target);
  Bitmap(HBITMAP hbm, HPALETTE hpal);
  // Hides the function of the same name in Image so that the result is typed as a Bitmap and needs
  // no cast.
  static Bitmap* FromFile(const WCHAR* filename, BOOL useIcm = FALSE);
  static Bitmap* FromStream(IStream* stream, BOOL useIcm = FALSE);
  static Bitmap* FromHBITMAP(HBITMAP hbm, HPALETTE hpal);
  // Resources come from the hook the resource layer sets (null hook or no resource: a bitmap
  // whose status is InvalidParameter).
  static Bitmap* FromResource(HINSTANCE inst, const WCHAR* name);
  typedef bool (*ResourceLoader)(HINSTANCE inst, const WCHAR* name, std::vector<uint8_t>& bytes);
  // Static, so there is one hook for the whole program. Set it before the first call of
  // FromResource.
  static void SetResourceLoader(ResourceLoader loader);
  Image* Clone() const override;
  // Copies the part inside r into a new bitmap of the given format, which the caller deletes.
  Bitmap* Clone(const Rect& r, PixelFormat format) const;
  Bitmap* Clone(const RectF& r, PixelFormat format) const;
  Bitmap* Clone(INT x, INT y, INT w, INT h, PixelFormat format) const { return Clone(Rect(x, y, w, h), format); }
  Status GetPixel(INT x, INT y, Color* c) const;
  // Pixels are stored multiplied by alpha, so a faint colour may read back changed: red 100 at
  // alpha 1 becomes 100 / 255 = 0.39, too little for an 8-bit channel to keep.
  Status SetPixel(INT x, INT y, const Color& c);
  Status SetResolution(REAL dpiX, REAL dpiY);
  // Pairs with UnlockBits. The rows are delivered in the requested format, which may differ from
  // the bitmap's own, so changes are certain to be in the picture only after UnlockBits.
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
  Status UnlockBits(BitmapData* data);
  // A new 32-bit DIB section holding the picture drawn over the background colour.
  Status GetHBITMAP(const Color& background, HBITMAP* out) const;

 private:
  // Private: makes a bitmap without pixels, which the class's own functions must fill before
  // handing it out.
  Bitmap() = default;
};

class CachedBitmap : public GdiplusBase {
 public:
  CachedBitmap(Bitmap* bitmap, Graphics* g);
  ~CachedBitmap();
  Bitmap* Source() const { return bmp_; }

 private:
  // Since this is a copy, later changes to the source bitmap do not show when the cached one is
  // drawn.
  Bitmap* bmp_ = nullptr;  // owned copy
};

// ---- Graphics -------------------------------------------------------------------------------------
// Told of every path a graphics strokes or fills, before it is drawn: the pen of a stroke or
// the brush of a fill (the other one null), and the path's points in device pixels with the
// path's point types.
class GraphicsDrawObserver {
 public:
  virtual ~GraphicsDrawObserver() = default;
  // Entry i of points belongs to entry i of types, with the encoding of PathPointType. Mask the
  // low three bits for the kind and test 0x80 for a closed figure.
  virtual void OnDrawPath(const Pen* pen, const Brush* brush, const PointF* points, const BYTE* types, INT count) = 0;
  // A string drawn with DrawString: its text and the box its layout takes, in device pixels.
  virtual void OnDrawString(const WCHAR* text, INT length, const RectF& box) {
    (void)text;
    (void)length;
    (void)box;
  }
};

// The drawing surface for a DC or an image. Shapes go from world coordinates through the world
// transform, then the page unit and scale, to device pixels, where the clip applies. The modes,
// transforms and clip are state of this object and affect the calls that come after they are set.
class Graphics : public GdiplusBase {
 public:
  // The observer of this graphics' strokes and fills (not owned; null: none).
  void SetDrawObserver(GraphicsDrawObserver* observer);

  explicit Graphics(HDC hdc);
  explicit Graphics(Image* image);
  // Copying is disabled because d_ has a single owner, and a target should not be reached through
  // two copies of the same state.
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  ~Graphics();
  // Created with new: the caller deletes the graphics when done, while the DC remains the caller's
  // to release.
  static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
  static Graphics* FromImage(Image* image) { return new Graphics(image); }

  // A DC on the same pixels for GDI calls. For a graphics on a DC this is that DC; for one on
  // a bitmap a DC is made on a copy of its pixels and ReleaseHDC writes the changes back.
  // Drawing through the graphics while the DC is out fails with ObjectBusy.
  HDC GetHDC();
  // Every GetHDC needs its matching call here, before the next drawing call on this graphics.
  void ReleaseHDC(HDC hdc);
  void Flush(INT intention = 0) { (void)intention; }

  Status SetSmoothingMode(SmoothingMode m);
  SmoothingMode GetSmoothingMode() const;
  Status SetPixelOffsetMode(PixelOffsetMode m);
  PixelOffsetMode GetPixelOffsetMode() const;
  Status SetTextRenderingHint(TextRenderingHint h);
  TextRenderingHint GetTextRenderingHint() const;
  Status SetInterpolationMode(InterpolationMode m);
  InterpolationMode GetInterpolationMode() const;
  Status SetCompositingMode(CompositingMode m);
  CompositingMode GetCompositingMode() const;
  Status SetCompositingQuality(CompositingQuality q);
  CompositingQuality GetCompositingQuality() const;
  Status SetTextContrast(UINT c) { (void)c; return Ok; }
  // Sets the pixel from which hatch patterns are counted, so that hatches drawn in separate pieces
  // line up.
  Status SetRenderingOrigin(INT x, INT y);
  // Page unit: UnitWorld is refused (InvalidParameter).
  Status SetPageUnit(Unit u);
  Unit GetPageUnit() const;
  // Multiplies the page unit. With UnitInch at 96 dpi, one unit is 96 pixels at scale 1 and 48 at
  // scale 0.5.
  Status SetPageScale(REAL s);
  REAL GetPageScale() const;
  REAL GetDpiX() const;
  REAL GetDpiY() const;

  // Replaces the world transform as a whole. The page unit and scale are separate and stay in
  // force.
  Status SetTransform(const Matrix* m);
  Status GetTransform(Matrix* m) const;
  Status ResetTransform();
  Status MultiplyTransform(const Matrix* m, MatrixOrder order = MatrixOrderPrepend);
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  // By default the new step acts on coordinates first. After TranslateTransform(100, 0), a
  // prepended scale by 2 sends x = 10 to 10 * 2 + 100 = 120; an appended one gives (10 + 100) * 2
  // = 220.
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
  // World points to device pixels of the target (page unit and scale applied).
  Status TransformPoints(PointF* pts, INT count, bool toDevice = true) const;

  // The returned number has to be kept for Restore. Saves nest, and restoring an outer one drops
  // the inner ones made after it.
  GraphicsState Save();
  Status Restore(GraphicsState state);
  // Works as a nested pair with EndContainer, which needs the number returned here to go back to
  // the state before it.
  GraphicsContainer BeginContainer();
  Status EndContainer(GraphicsContainer c);

  // Clip: kept in device space, so later transforms do not move it.
  Status SetClip(const Graphics* g, CombineMode mode = CombineModeReplace);
  // The rectangle is in world coordinates at the time of the call. Under a rotation it becomes a
  // turned shape and not a larger upright box.
  Status SetClip(const RectF& r, CombineMode mode = CombineModeReplace);
  Status SetClip(const Rect& r, CombineMode mode = CombineModeReplace);
  Status SetClip(const GraphicsPath* p, CombineMode mode = CombineModeReplace);
  Status SetClip(const Region* r, CombineMode mode = CombineModeReplace);
  // Unlike the other overloads this one is not affected by the world transform or the page unit.
  Status SetClip(HRGN hrgn, CombineMode mode = CombineModeReplace);  // device pixels
  Status IntersectClip(const RectF& r) { return SetClip(r, CombineModeIntersect); }
  Status IntersectClip(const Rect& r) { return SetClip(r, CombineModeIntersect); }
  Status IntersectClip(const Region* r) { return SetClip(r, CombineModeIntersect); }
  // Shorthand for SetClip with the exclude mode: removes r from the present clip, while
  // IntersectClip keeps just what both share.
  Status ExcludeClip(const RectF& r) { return SetClip(r, CombineModeExclude); }
  Status ExcludeClip(const Rect& r) { return SetClip(r, CombineModeExclude); }
  Status ExcludeClip(const Region* r) { return SetClip(r, CombineModeExclude); }
  // Makes the clip infinite again, which leaves the edges of the target as the limit.
  Status ResetClip();
  Status TranslateClip(REAL dx, REAL dy);
  // Converted back from device space, so the result depends on the current transform; setting it
  // again under another transform gives a different area.
  Status GetClip(Region* r) const;  // in world coordinates
  Status GetClipBounds(RectF* r) const;
  Status GetClipBounds(Rect* r) const;
  // Also limited by the visible area of the target, so it stays finite when the clip is infinite,
  // while GetClipBounds then answers a huge rectangle.
  Status GetVisibleClipBounds(RectF* r) const;
  BOOL IsClipEmpty() const;
  BOOL IsVisible(REAL x, REAL y) const;
  BOOL IsVisible(INT x, INT y) const { return IsVisible(REAL(x), REAL(y)); }
  BOOL IsVisible(const PointF& p) const { return IsVisible(p.X, p.Y); }
  BOOL IsVisible(const Point& p) const { return IsVisible(REAL(p.X), REAL(p.Y)); }
  BOOL IsVisible(const RectF& r) const;
  BOOL IsVisible(const Rect& r) const {
    return IsVisible(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)));
  }

  Status Clear(const Color& c);

  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  // The casts to REAL select the floating overload; without them this function would call itself.
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
  }
  Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  // Passes integers on, so it first reaches the INT overload, which then converts them.
  Status DrawLine(const Pen* pen, const Point& a, const Point& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  Status DrawLines(const Pen* pen, const PointF* pts, INT count);
  Status DrawLines(const Pen* pen, const Point* pts, INT count);
  // Strokes along the edges, so a pen of width 1 with centre alignment on (0, 0, 10, 10) reaches
  // from -0.5 to 10.5. FillRectangle with the same numbers covers 0 to 10.
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT w, INT h) {
    return DrawRectangle(pen, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawRectangles(const Pen* pen, const RectF* r, INT count);
  Status DrawRectangles(const Pen* pen, const Rect* r, INT count);
  Status DrawPolygon(const Pen* pen, const PointF* pts, INT count);
  Status DrawPolygon(const Pen* pen, const Point* pts, INT count);
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h);
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT w, INT h) {
    return DrawEllipse(pen, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawEllipse(const Pen* pen, const Rect& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
  // The box is that of the full ellipse, with angles in degrees clockwise from the positive x
  // axis, as in GraphicsPath::AddArc.
  Status DrawArc(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep);
  Status DrawArc(const Pen* pen, INT x, INT y, INT w, INT h, REAL start, REAL sweep) {
    return DrawArc(pen, REAL(x), REAL(y), REAL(w), REAL(h), start, sweep);
  }
  Status DrawArc(const Pen* pen, const RectF& r, REAL start, REAL sweep) {
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, start, sweep);
  }
  Status DrawArc(const Pen* pen, const Rect& r, REAL start, REAL sweep) {
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, start, sweep);
  }
  Status DrawPie(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep);
  Status DrawPie(const Pen* pen, const RectF& r, REAL start, REAL sweep) {
    return DrawPie(pen, r.X, r.Y, r.Width, r.Height, start, sweep);
  }
  // Casts straight to REAL because DrawPie has no overload with separate integer coordinates,
  // unlike DrawArc.
  Status DrawPie(const Pen* pen, const Rect& r, REAL start, REAL sweep) {
    return DrawPie(pen, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height), start, sweep);
  }
  Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
  Status DrawBezier(const Pen* pen, const PointF& a, const PointF& b, const PointF& c, const PointF& d) {
    return DrawBezier(pen, a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y);
  }
  Status DrawBezier(const Pen* pen, const Point& a, const Point& b, const Point& c, const Point& d) {
    return DrawBezier(pen, REAL(a.X), REAL(a.Y), REAL(b.X), REAL(b.Y), REAL(c.X), REAL(c.Y), REAL(d.X), REAL(d.Y));
  }
  // Needs 3n + 1 points, as GraphicsPath::AddBeziers does: 4 for one curve, 7 for two.
  Status DrawBeziers(const Pen* pen, const PointF* pts, INT count);
  Status DrawBeziers(const Pen* pen, const Point* pts, INT count);
  Status DrawCurve(const Pen* pen, const PointF* pts, INT count, REAL tension = 0.5f);
  Status DrawCurve(const Pen* pen, const Point* pts, INT count, REAL tension = 0.5f);
  Status DrawClosedCurve(const Pen* pen, const PointF* pts, INT count, REAL tension = 0.5f);
  Status DrawClosedCurve(const Pen* pen, const Point* pts, INT count, REAL tension = 0.5f);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);

  Status FillRectangle(const Brush* b, REAL x, REAL y, REAL w, REAL h);
  Status FillRectangle(const Brush* b, INT x, INT y, INT w, INT h) {
    return FillRectangle(b, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status FillRectangle(const Brush* b, const RectF& r) { return FillRectangle(b, r.X, r.Y, r.Width, r.Height); }
  Status FillRectangle(const Brush* b, const Rect& r) { return FillRectangle(b, r.X, r.Y, r.Width, r.Height); }
  Status FillRectangles(const Brush* b, const RectF* r, INT count);
  Status FillRectangles(const Brush* b, const Rect* r, INT count);
  // The fill mode matters when the outline crosses itself: a five-pointed star drawn in one stroke
  // has an empty middle under the default mode and a filled one under FillModeWinding.
  Status FillPolygon(const Brush* b, const PointF* pts, INT count, FillMode mode = FillModeAlternate);
  Status FillPolygon(const Brush* b, const Point* pts, INT count, FillMode mode = FillModeAlternate);
  Status FillEllipse(const Brush* b, REAL x, REAL y, REAL w, REAL h);
  Status FillEllipse(const Brush* b, INT x, INT y, INT w, INT h) {
    return FillEllipse(b, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status FillEllipse(const Brush* b, const RectF& r) { return FillEllipse(b, r.X, r.Y, r.Width, r.Height); }
  Status FillEllipse(const Brush* b, const Rect& r) { return FillEllipse(b, r.X, r.Y, r.Width, r.Height); }
  Status FillPie(const Brush* b, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep);
  Status FillPie(const Brush* b, const RectF& r, REAL start, REAL sweep) {
    return FillPie(b, r.X, r.Y, r.Width, r.Height, start, sweep);
  }
  Status FillPie(const Brush* b, const Rect& r, REAL start, REAL sweep) {
    return FillPie(b, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height), start, sweep);
  }
  // The fill mode comes before the tension, so a tension cannot be given without also naming the
  // mode.
  Status FillClosedCurve(const Brush* b, const PointF* pts, INT count, FillMode mode = FillModeAlternate,
                         REAL tension = 0.5f);
  Status FillClosedCurve(const Brush* b, const Point* pts, INT count, FillMode mode = FillModeAlternate,
                         REAL tension = 0.5f);
  // Takes no fill mode, as the path carries its own; set it with GraphicsPath::SetFillMode.
  Status FillPath(const Brush* b, const GraphicsPath* path);
  Status FillRegion(const Brush* b, const Region* region);

  // Text: the string's UTF-16 units (length -1: up to the terminating 0).
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
  // With a point there is no box to wrap in; the alignments of the format then place the text
  // relative to the origin.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush);
  // The layout rectangle limits the text: lines wrap at its width unless the format says NoWrap,
  // and the alignments work inside it.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                    const StringFormat* format, const Brush* brush);
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                       RectF* bounds) const;
  // The format should be the one used for drawing, since it decides the padding. With an em of 24
  // pixels the default adds 4 on each side of a line, 8 in all, and a typographic format adds
  // none.
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                       const StringFormat* format, RectF* bounds) const;
  // The two counters may be left null. They tell how much of the string found room in the layout
  // box, which is useful for continuing the rest elsewhere.
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                       const StringFormat* format, RectF* bounds, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const SizeF& layout,
                       const StringFormat* format, SizeF* size, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const;

  // Images: at a point (natural size at the image's resolution), into a rectangle (a negative
  // width or height mirrors), a part of the image into a rectangle, onto a parallelogram of
  // three points (top-left, top-right, bottom-left).
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, INT x, INT y) { return DrawImage(image, REAL(x), REAL(y)); }
  Status DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }
  Status DrawImage(Image* image, const Point& p) { return DrawImage(image, REAL(p.X), REAL(p.Y)); }
  // Scales the picture to w by h units whatever its own size or resolution, unlike the overload
  // with just a point.
  Status DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h);
  Status DrawImage(Image* image, INT x, INT y, INT w, INT h) {
    return DrawImage(image, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status DrawImage(Image* image, const RectF& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }
  Status DrawImage(Image* image, const Rect& r) { return DrawImage(image, r.X, r.Y, r.Width, r.Height); }
  // The three points fix the fourth corner, so the picture can be turned, sheared or mirrored but
  // not given perspective; count is 3.
  Status DrawImage(Image* image, const PointF* dstPoints, INT count);
  Status DrawImage(Image* image, const Point* dstPoints, INT count);
  // Draws the chosen part at its natural size. The source numbers are in srcUnit, while x and y
  // are in world units.
  Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcw, REAL srch, Unit srcUnit);
  // The source part is stretched to fill dst. attr may be null; otherwise its colour key and
  // matrix are applied to the drawn pixels and the image itself is unchanged.
  Status DrawImage(Image* image, const RectF& dst, REAL srcx, REAL srcy, REAL srcw, REAL srch, Unit srcUnit,
                   const ImageAttributes* attr = nullptr, void* callback = nullptr, void* data = nullptr);
  // Converts to the RectF overload explicitly, because a Rect does not become a RectF by itself.
  Status DrawImage(Image* image, const Rect& dst, INT srcx, INT srcy, INT srcw, INT srch, Unit srcUnit,
                   const ImageAttributes* attr = nullptr, void* callback = nullptr, void* data = nullptr) {
    return DrawImage(image, RectF(REAL(dst.X), REAL(dst.Y), REAL(dst.Width), REAL(dst.Height)), REAL(srcx),
                     REAL(srcy), REAL(srcw), REAL(srch), srcUnit, attr, callback, data);
  }
  Status DrawImage(Image* image, const PointF* dstPoints, INT count, REAL srcx, REAL srcy, REAL srcw, REAL srch,
                   Unit srcUnit, const ImageAttributes* attr = nullptr, void* callback = nullptr,
                   void* data = nullptr);
  Status DrawCachedBitmap(CachedBitmap* cb, INT x, INT y);

  // Lent to the other classes of this layer; the graphics keeps ownership.
  gdiplus_impl::GraphicsData* Data() const { return d_.get(); }

 private:
  // The full type is needed where this is destroyed, which is why the destructor is only declared
  // in the class.
  std::unique_ptr<gdiplus_impl::GraphicsData> d_;
};

}  // namespace Gdiplus

using namespace Gdiplus;
