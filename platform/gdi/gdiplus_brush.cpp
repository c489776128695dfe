// Brushes (solid, hatch, texture and gradient) and pens of the vector graphics classes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_internal.h"
#include "platform/core/mathconst.h"

namespace Gdiplus {

using namespace gdiplus_impl;

namespace {}  // namespace

// ---- Hatch patterns ----------------------------------------------------------------------------------
namespace {
// 8x8 patterns, one byte a row, the most significant bit is the leftmost pixel.
struct HatchRows {
  // Indexed by y; the pixel at column x is bit 7 - x, so a row of 0xF0 sets columns 0 to 3.
  BYTE r[8];
};
// PatternBit indexes this table by the style's distance from HatchStyleDashedDownwardDiagonal, so
// the order must follow the enumeration without gaps up to HatchStyleSolidDiamond.
const HatchRows kHatchTables[] = {
    /* 30 DashedDownwardDiagonal */ {{0x00, 0x00, 0x88, 0x44, 0x22, 0x11, 0x00, 0x00}},
    /* 31 DashedUpwardDiagonal */ {{0x00, 0x00, 0x11, 0x22, 0x44, 0x88, 0x00, 0x00}},
    /* 32 DashedHorizontal */ {{0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00}},
    /* 33 DashedVertical */ {{0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}},
    /* 34 SmallConfetti */ {{0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04}},
    /* 35 LargeConfetti */ {{0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D}},
    /* 36 ZigZag */ {{0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18}},
    /* 37 Wave */ {{0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03}},
    /* 38 DiagonalBrick */ {{0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}},
    /* 39 HorizontalBrick */ {{0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
    /* 40 Weave */ {{0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}},
    /* 41 Plaid */ {{0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}},
    /* 42 Divot */ {{0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01}},
    /* 43 DottedGrid */ {{0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}},
    /* 44 DottedDiamond */ {{0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00}},
    /* 45 Shingle */ {{0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01}},
    /* 46 Trellis */ {{0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99}},
    /* 47 Sphere */ {{0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8}},
    /* 48 SmallGrid */ {{0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
    /* 49 SmallCheckerBoard */ {{0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33}},
    /* 50 LargeCheckerBoard */ {{0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
    /* 51 OutlinedDiamond */ {{0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41, 0x80}},
    /* 52 SolidDiamond */ {{0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00}},
};
// Ordered-dither thresholds: the n-percent patterns set the pixels whose threshold is below
// n percent of 64, so each density contains the lighter ones.
const BYTE kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
// Indexed by the style's distance from HatchStyle05Percent, so the entries must stay in
// enumeration order.
const int kPercent[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
}  // namespace

// Tells whether pixel (x, y) takes the foreground of the pattern. Line styles are computed from
// the coordinates, percent styles come from the dither thresholds and the remaining ones from the
// bitmap table. Masking with 7 repeats the 8x8 tile and also works for negative coordinates: -1
// becomes 7.
bool HatchBrush::PatternBit(HatchStyle style, int x, int y) {
  x &= 7;
  y &= 7;
  // d is constant along diagonals that fall to the right and u along those that rise to the right.
  // The 8 keeps the difference positive before masking: x = 0, y = 7 gives d = 1.
  int d = (x - y + 8) & 7, u = (x + y) & 7;
  switch (style) {
    case HatchStyleHorizontal: return y == 0;
    case HatchStyleVertical: return x == 0;
    case HatchStyleForwardDiagonal: return d == 0;
    case HatchStyleBackwardDiagonal: return u == 7;
    case HatchStyleCross: return x == 0 || y == 0;
    case HatchStyleDiagonalCross: return d == 0 || u == 7;
    // Masking with 3 halves the period, so d = 0 and d = 4 both match and the tile holds two thin
    // lines.
    case HatchStyleLightDownwardDiagonal: return (d & 3) == 0;
    case HatchStyleLightUpwardDiagonal: return (u & 3) == 3;
    case HatchStyleDarkDownwardDiagonal: return (d & 3) <= 1;
    case HatchStyleDarkUpwardDiagonal: return (u & 3) >= 2;
    // Three of the eight diagonals are set, d = 0 to 2; the upward counterpart takes u = 5 to 7.
    case HatchStyleWideDownwardDiagonal: return d <= 2;
    case HatchStyleWideUpwardDiagonal: return u >= 5;
    case HatchStyleLightVertical: return (x & 3) == 0;
    case HatchStyleLightHorizontal: return (y & 3) == 0;
    case HatchStyleNarrowVertical: return (x & 1) == 0;
    case HatchStyleNarrowHorizontal: return (y & 1) == 0;
    case HatchStyleDarkVertical: return (x & 3) <= 1;
    case HatchStyleDarkHorizontal: return (y & 3) <= 1;
    default: break;
  }
  if (style >= HatchStyle05Percent && style <= HatchStyle90Percent) {
    // Turns the percentage into a pixel count out of 64, rounded to nearest: 5 percent gives 370 /
    // 100 = 3 and 50 percent gives 3250 / 100 = 32.
    int n = (kPercent[style - HatchStyle05Percent] * 64 + 50) / 100;
    // The matrix holds each value from 0 to 63 once, so exactly n pixels of the tile are set.
    return kBayer[y][x] < n;
  }
  if (style >= HatchStyleDashedDownwardDiagonal && style <= HatchStyleSolidDiamond)
    return (kHatchTables[style - HatchStyleDashedDownwardDiagonal].r[y] >> (7 - x)) & 1;
  // A style outside the handled ranges yields an unset bit at all positions.
  return false;
}

HatchBrush::HatchBrush(HatchStyle style, const Color& fore, const Color& back)
    : Brush(BrushTypeHatchFill), style_(style), fore_(fore), back_(back) {
  // A constructor has no return value, so a style out of range is reported through the object's
  // status.
  if (style < HatchStyleMin || style > HatchStyleMax) Set(InvalidParameter);
}

// ---- Texture and gradient brushes ---------------------------------------------------------------------
TextureBrush::TextureBrush(Image* image, WrapMode wrap) : Brush(BrushTypeTextureFill), wrap_(wrap) {
  // The brush is left without an image copy here, and the failure shows in its status.
  if (!image || !image->Data() || image->GetWidth() == 0) { Set(InvalidParameter); return; }
  image_ = image->Clone();
}
// Cropping needs a Bitmap. The cast yields null for other image kinds and for a null pointer, so
// one test rejects both.
TextureBrush::TextureBrush(Image* image, WrapMode wrap, const RectF& src) : Brush(BrushTypeTextureFill), wrap_(wrap) {
  Bitmap* bmp = dynamic_cast<Bitmap*>(image);
  if (!bmp || src.Width <= 0 || src.Height <= 0) { Set(InvalidParameter); return; }
  image_ = bmp->Clone(src, PixelFormat32bppARGB);
}
// The brush owns image_, which both constructors fill with a clone and never with the caller's
// pointer.
TextureBrush::~TextureBrush() { delete image_; }
// The constructor clones image_ again, so the two brushes can be destroyed in either order. The
// transform is not a constructor argument and has to be copied separately.
Brush* TextureBrush::Clone() const {
  TextureBrush* b = new TextureBrush(image_, wrap_);
  b->xf_.SetData(xf_.Data());
  return b;
}
// Hands out a new clone that the caller must delete, or null when the brush has no image.
Image* TextureBrush::GetImage() const { return image_ ? image_->Clone() : nullptr; }
Status TextureBrush::SetTransform(const Matrix* m) {
  if (!m) return Set(InvalidParameter);
  xf_.SetData(m->Data());
  return Ok;
}
Status TextureBrush::GetTransform(Matrix* m) const {
  if (!m) return Set(InvalidParameter);
  m->SetData(xf_.Data());
  return Ok;
}

// The colour run goes straight from p1 to p2. rect_ is their bounding box and has zero width or
// height when the line is vertical or horizontal.
LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
    : Brush(BrushTypeLinearGradient), p1_(p1), p2_(p2), c1_(c1), c2_(c2) {
  rect_ = RectF(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), fabsf(p2.X - p1.X), fabsf(p2.Y - p1.Y));
  // Coinciding points give the gradient no direction; this case is reported as OutOfMemory, not
  // InvalidParameter.
  if (p1.X == p2.X && p1.Y == p2.Y) Set(OutOfMemory);
}
// Maps the mode to an angle and delegates. A value other than the three tested ones is treated as
// the 135 degree diagonal.
LinearGradientBrush::LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2, LinearGradientMode mode)
    : LinearGradientBrush(r, c1, c2,
                          mode == LinearGradientModeHorizontal        ? 0.0f
                          : mode == LinearGradientModeVertical        ? 90.0f
                          : mode == LinearGradientModeForwardDiagonal ? 45.0f
                                                                      : 135.0f) {}
LinearGradientBrush::LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2, REAL angle, BOOL scalable)
    : Brush(BrushTypeLinearGradient), rect_(r), c1_(c1), c2_(c2) {
  (void)scalable;
  // Leaves before the end points are computed, so p1_ and p2_ are not derived from an empty
  // rectangle.
  if (r.Width <= 0 || r.Height <= 0) { Set(InvalidParameter); return; }
  // The colour run goes along the angle through the centre and covers the rectangle: its
  // ends are the projections of the corners farthest back and forward.
  double a = angle * kPi / 180.0, dx = cos(a), dy = sin(a);
  double cx = r.X + r.Width / 2.0, cy = r.Y + r.Height / 2.0;
  // Half the length of the rectangle's projection on the direction. For a 100x50 rectangle at the
  // origin, 0 degrees gives 50 and the run (0, 25) to (100, 25); 45 degrees gives about 53 and the
  // run (12.5, -12.5) to (87.5, 62.5).
  double half = (fabs(dx) * r.Width + fabs(dy) * r.Height) / 2.0;
  p1_ = PointF(REAL(cx - dx * half), REAL(cy - dy * half));
  p2_ = PointF(REAL(cx + dx * half), REAL(cy + dy * half));
}
Status LinearGradientBrush::GetRectangle(RectF* r) const {
  if (!r) return Set(InvalidParameter);
  *r = rect_;
  return Ok;
}
// Stores factors and positions as parallel lists, so both arrays must hold n entries. They are
// copied and the caller may release them afterwards.
Status LinearGradientBrush::SetBlend(const REAL* f, const REAL* p, INT n) {
  if (!f || !p || n < 1) return Set(InvalidParameter);
  blendF_.assign(f, f + n);
  blendP_.assign(p, p + n);
  return Ok;
}
// Replaces the blend with 17 evenly spaced samples of a cosine curve. With focus 0.5 and scale 1,
// position 0.25 gives t = 0.5 and factor 0.5, and position 0.5 gives the peak of 1.
Status LinearGradientBrush::SetBlendBellShape(REAL focus, REAL scale) {
  if (focus < 0 || focus > 1 || scale < 0 || scale > 1) return Set(InvalidParameter);
  blendF_.clear();
  blendP_.clear();
  const int n = 17;
  for (int i = 0; i < n; ++i) {
    double pos = i / double(n - 1);
    // t runs from 0 at the ends to 1 at the focus. The inner tests avoid a division by zero when
    // the focus lies on an end: focus 0 gives t = 1 at position 0.
    double t = pos <= focus ? (focus > 0 ? pos / focus : 1) : (focus < 1 ? (1 - pos) / (1 - focus) : 1);
    double v = 0.5 - 0.5 * cos(kPi * t);  // smooth rise to the focus and fall after it
    blendP_.push_back(REAL(pos));
    blendF_.push_back(REAL(v * scale));
  }
  return Ok;
}
// Three points are enough for straight ramps: focus 0.25 and scale 0.8 give factor 0 at 0, 0.8 at
// 0.25 and 0 again at 1.
Status LinearGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale) {
  if (focus < 0 || focus > 1 || scale < 0 || scale > 1) return Set(InvalidParameter);
  blendP_ = {0, focus, 1};
  blendF_ = {0, scale, 0};
  return Ok;
}
Status LinearGradientBrush::SetTransform(const Matrix* m) {
  if (!m) return Set(InvalidParameter);
  xf_.SetData(m->Data());
  return Ok;
}
Status LinearGradientBrush::GetTransform(Matrix* m) const {
  if (!m) return Set(InvalidParameter);
  m->SetData(xf_.Data());
  return Ok;
}

// ---- Pens --------------------------------------------------------------------------------------------
Pen::Pen(const Color& c, REAL width) : brush_(new SolidBrush(c)), width_(width) {}
Pen::Pen(const Brush* b, REAL width) : width_(width) {
  // A substitute brush is installed even though the call failed, so brush_ is not null after this
  // constructor.
  if (!b) { brush_ = new SolidBrush(Color()); Set(InvalidParameter); return; }
  brush_ = b->Clone();
}
// Makes a deep copy. The destructor deletes the brush and both caps, so sharing those pointers
// between two pens would free them twice.
Pen::Pen(const Pen& o)
    : GdiplusBase(o), brush_(o.brush_ ? o.brush_->Clone() : nullptr), width_(o.width_), dashStyle_(o.dashStyle_),
      dashes_(o.dashes_), dashOffset_(o.dashOffset_), dashCap_(o.dashCap_), startCap_(o.startCap_),
      endCap_(o.endCap_), join_(o.join_), miter_(o.miter_), align_(o.align_) {
  if (o.customStart_) customStart_ = new AdjustableArrowCap(*o.customStart_);
  if (o.customEnd_) customEnd_ = new AdjustableArrowCap(*o.customEnd_);
  xf_.SetData(o.xf_.Data());
}
Pen::~Pen() {
  delete brush_;
  delete customStart_;
  delete customEnd_;
}
// Replaces a brush of whatever kind with a solid one; the pen's other settings stay.
Status Pen::SetColor(const Color& c) {
  delete brush_;
  brush_ = new SolidBrush(c);
  return Ok;
}
// A colour exists only while the pen has a solid brush; with another kind, or none, the cast gives
// null and the result is WrongState.
Status Pen::GetColor(Color* c) const {
  if (!c) return Set(InvalidParameter);
  auto* sb = dynamic_cast<const SolidBrush*>(brush_);
  if (!sb) return Set(WrongState);
  return sb->GetColor(c);
}
Status Pen::SetBrush(const Brush* b) {
  if (!b) return Set(InvalidParameter);
  // Cloned before the old brush is deleted, so the old one is still in place while b is being
  // read.
  Brush* nb = b->Clone();
  delete brush_;
  brush_ = nb;
  return Ok;
}
// The caller owns the returned clone, and changing it does not affect the pen.
Brush* Pen::GetBrush() const { return brush_ ? brush_->Clone() : nullptr; }
// A pen without a brush counts as solid, and brush types not listed are reported as path
// gradients.
PenType Pen::GetPenType() const {
  switch (brush_ ? brush_->GetType() : BrushTypeSolidColor) {
    case BrushTypeSolidColor: return PenTypeSolidColor;
    case BrushTypeHatchFill: return PenTypeHatchFill;
    case BrushTypeTextureFill: return PenTypeTextureFill;
    case BrushTypeLinearGradient: return PenTypeLinearGradient;
    default: return PenTypePathGradient;
  }
}
// Keeps dashes_ in step with the style, as alternating dash and gap lengths. A solid pen has an
// empty list.
Status Pen::SetDashStyle(DashStyle s) {
  switch (s) {
    case DashStyleSolid: dashes_.clear(); break;
    case DashStyleDash: dashes_ = {3, 1}; break;
    case DashStyleDot: dashes_ = {1, 1}; break;
    case DashStyleDashDot: dashes_ = {3, 1, 1, 1}; break;
    case DashStyleDashDotDot: dashes_ = {3, 1, 1, 1, 1, 1}; break;
    case DashStyleCustom:
      // Custom keeps the lengths already set, so switching from DashStyleDash leaves {3, 1}; the
      // default is needed only after a solid style.
      if (dashes_.empty()) dashes_ = {1, 1};
      break;
    // Returns before dashStyle_ is assigned, so an unknown style leaves the pen unchanged.
    default: return Set(InvalidParameter);
  }
  dashStyle_ = s;
  return Ok;
}
Status Pen::SetDashPattern(const REAL* p, INT n) {
  if (!p || n <= 0) return Set(InvalidParameter);
  for (INT i = 0; i < n; ++i)
    if (!(p[i] > 0)) return Set(InvalidParameter);
  dashes_.assign(p, p + n);
  // For example {2, 1, 3} becomes {2, 1, 3, 2, 1, 3}, with the second half starting on a gap.
  if (dashes_.size() % 2) {
    // An odd list repeats once more so that dashes and gaps alternate.
    std::vector<REAL> d = dashes_;
    // Inserts from a copy because a vector must not insert a range of its own elements.
    dashes_.insert(dashes_.end(), d.begin(), d.end());
  }
  dashStyle_ = DashStyleCustom;
  return Ok;
}
// n is the capacity of p and may exceed the pattern length. For a solid pen the call succeeds and
// writes nothing.
Status Pen::GetDashPattern(REAL* p, INT n) const {
  if (!p || n < (INT)dashes_.size()) return Set(InvalidParameter);
  std::copy(dashes_.begin(), dashes_.end(), p);
  return Ok;
}
Status Pen::SetDashCap(DashCap c) {
  if (c != DashCapFlat && c != DashCapRound && c != DashCapTriangle) return Set(InvalidParameter);
  dashCap_ = c;
  return Ok;
}
// Accepts adjustable arrow caps alone; another cap type or null gives a null cast and
// InvalidParameter. The pen stores its own copy and switches startCap_ to LineCapCustom.
Status Pen::SetCustomStartCap(const CustomLineCap* c) {
  auto* a = dynamic_cast<const AdjustableArrowCap*>(c);
  if (!a) return Set(InvalidParameter);
  delete customStart_;
  customStart_ = new AdjustableArrowCap(*a);
  startCap_ = LineCapCustom;
  return Ok;
}
Status Pen::SetCustomEndCap(const CustomLineCap* c) {
  auto* a = dynamic_cast<const AdjustableArrowCap*>(c);
  if (!a) return Set(InvalidParameter);
  delete customEnd_;
  customEnd_ = new AdjustableArrowCap(*a);
  endCap_ = LineCapCustom;
  return Ok;
}
Status Pen::SetTransform(const Matrix* m) {
  if (!m) return Set(InvalidParameter);
  xf_.SetData(m->Data());
  return Ok;
}
Status Pen::GetTransform(Matrix* m) const {
  if (!m) return Set(InvalidParameter);
  m->SetData(xf_.Data());
  return Ok;
}

}  // namespace Gdiplus
