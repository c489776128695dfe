// Vector output of DCs with a vector target (see vectordc.h): the drawing calls the recorder
// is told of, as paths and pictures. Text is in vectortext.cpp.
#include "platform/gdi/vectordc.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/gdi/sysmetrics.h"
#include "platform/core/mathconst.h"

namespace gdi {

namespace {

// Distance between the lines of a hatch brush in logical pixels, as the screen shows them.
constexpr double kHatchStep = 8.0;

// Cairo takes each channel as a fraction from 0 to 1, so the byte values are divided by 255: a
// channel of 51 becomes 0.2.
void SetVectorColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A context on the DC's vector surface in device space, clipped to the DC's clip; null when
// the DC has no vector target or builds a path (shapes then only add to the path).
cairo_t* Begin(DcRecord* dc) {
  // The caller owns the returned context and must destroy it on every way out, even when its
  // arguments turn out to give nothing to draw. The path methods FillPath, StrokePath and
  // StrokeAndFillPath don't come through here, because they test pathDone instead.
  if (!dc || !dc->vector || dc->pathOpen) return nullptr;
  return DcCreateCairo(dc);
}

// The colour a binary raster operation gives a pen or brush colour on paper; false when the
// operation depends on what is already there (or draws nothing).
bool RopColor(int rop2, COLORREF in, COLORREF& out) {
  // Callers pass one variable as both input and output. That works because the input is taken by
  // value, and on false the output is left as it was. R2_NOTCOPYPEN masks the inverted value to 24
  // bits, so 0x0000FF becomes 0xFFFF00.
  switch (rop2) {
    case R2_COPYPEN: out = in; return true;
    case R2_BLACK: out = 0; return true;
    case R2_WHITE: out = 0xFFFFFF; return true;
    case R2_NOTCOPYPEN: out = (~in) & 0xFFFFFF; return true;
    default: return false;
  }
}

// Maps a logical point to device space with no half-pixel shift. Used for the edges of filled
// areas and for the radial points of arcs, while outlines go through DevCentre.
void Dev(const DcRecord* dc, double x, double y, double& dx, double& dy) { dc->ToDeviceF(x, y, dx, dy); }

// The centre of a logical pixel in device space (lines of the screen run through pixel centres).
void DevCentre(const DcRecord* dc, double x, double y, double& dx, double& dy) { dc->ToDeviceF(x + 0.5, y + 0.5, dx, dy); }

// Strokes the current path with the DC's pen; false when the pen draws nothing.
bool SetPen(cairo_t* cr, DcRecord* dc) {
  // This only prepares colour, width, dashes, caps and joins on the context; StrokeWithPen does
  // the stroke itself, and only when this returns true.
  const PenObj* p = CurrentPen(dc);
  if (!p || p->DashStyle() == PS_NULL) return false;
  // The stock DC pen has no fixed colour of its own here; its colour is part of the DC state.
  COLORREF c = p == StockObject(DC_PEN) ? dc->st.dcPenColor : p->color;
  if (!RopColor(dc->st.rop2, c, c)) return false;
  SetVectorColor(cr, c);
  // The lower bound keeps the width and dash factors above zero. At a scale of 4, a pen of width 1
  // strokes 4 device units wide and a pen of width 3 strokes 12; at a scale of 0.5, a pen of width
  // 1 still gets 1 unit.
  const double scale = std::max(dc->ScaleX(), 1e-6);
  // A pen of one logical pixel (or none: the thinnest) prints as wide as the screen shows it.
  double w = p->width <= 1 ? std::max(1.0, scale) : p->width * scale;
  cairo_set_line_width(cr, w);
  cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
  cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
  // Any cap value other than flat or square falls back to round. The same mapping serves the pen's
  // own style and the cap that GeometricPenDashes hands back.
  auto capOf = [](DWORD caps) {
    return caps == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
           : caps == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                      : CAIRO_LINE_CAP_ROUND;
  };
  // Only an extended geometric pen carries its own cap and join bits. A plain pen wider than one
  // pixel keeps the round defaults set above.
  if (p->extended && p->Geometric()) {
    DWORD joins = p->style & PS_JOIN_MASK;
    cap = capOf(p->style & PS_ENDCAP_MASK);
    join = joins == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL : joins == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER : join;
  } else if (p->width <= 1 || p->extended) {  // cosmetic lines have no end shapes
    cap = CAIRO_LINE_CAP_BUTT;
    join = CAIRO_LINE_JOIN_MITER;
  }
  if (p->Geometric()) {
    // As the screen strokes them (scaled with the width, ends inside the dashes).
    const GeometricDashes d = GeometricPenDashes(p, w, scale);
    // An empty list means a solid line. When there are dashes, their cap replaces the one chosen
    // from the pen style, so this must run before the cap is set on the context.
    if (!d.lengths.empty()) {
      cairo_set_dash(cr, d.lengths.data(), (int)d.lengths.size(), d.offset);
      cap = capOf(d.caps);
    }
  } else if (p->width <= 1 || p->extended) {
    // Cosmetic patterns count pixels of the screen; a wider cosmetic pen strokes solid there.
    std::vector<double> dashes;
    // A style without an entry leaves the list empty, which strokes solid. PS_USERSTYLE copies the
    // lengths stored in the pen.
    switch (p->DashStyle()) {
      case PS_DASH: dashes = {18, 6}; break;
      case PS_DOT: dashes = {3, 3}; break;
      case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
      case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
      case PS_ALTERNATE: dashes = {1, 1}; break;
      case PS_USERSTYLE:
        for (DWORD d : p->userStyle) dashes.push_back((double)d);
        break;
      default: break;
    }
    // The lengths are scaled in place while they are summed: PS_DASH at a scale of 4 becomes 72
    // on, 24 off. The sum must be positive because cairo puts the context into an error state when
    // all the dash lengths are zero, and nothing more would be drawn with it.
    double total = 0;
    for (double& d : dashes) total += (d *= scale);
    if (total > 0) cairo_set_dash(cr, dashes.data(), (int)dashes.size(), 0);
  }
  cairo_set_line_cap(cr, cap);
  cairo_set_line_join(cr, join);
  return true;
}

// The stroke leaves the path on the context, so the caller has to clear it or destroy the context
// before starting another shape.
void StrokeWithPen(cairo_t* cr, DcRecord* dc) {
  if (SetPen(cr, dc)) cairo_stroke_preserve(cr);
}

// Fills the current path with a brush (the path is kept).
void FillWithBrush(cairo_t* cr, DcRecord* dc, HBRUSH hbr) {
  // A brush argument may be a system colour index plus one.
  BrushObj sys;
  // Handle values 1 to 31 are read as a system colour index plus one, so 6 means index 5. A
  // temporary solid brush stands in for them, and every other value is looked up as a real brush.
  const auto v = (uintptr_t)hbr;
  if (v > 0 && v <= 31) sys = SolidBrush(GetSysColor((int)v - 1));
  const BrushObj* br = v > 0 && v <= 31 ? &sys : LookupBrush(hbr);
  if (!br || br->style == BS_NULL) return;
  COLORREF color = hbr == (HBRUSH)StockObject(DC_BRUSH) ? dc->st.dcBrushColor : br->color;
  const double scale = std::max(dc->ScaleX(), 1e-6);
  // A solid brush has a single colour, so the raster operation can be worked into it before
  // filling. An operation that needs the existing picture makes the fill draw nothing.
  if (br->style == BS_SOLID) {
    if (!RopColor(dc->st.rop2, color, color)) return;
    SetVectorColor(cr, color);
    cairo_fill_preserve(cr);
    return;
  }
  // Hatches and patterns have more than one colour and are drawn only under plain copy; any other
  // mix leaves the area untouched.
  if (dc->st.rop2 != R2_COPYPEN) return;
  if (br->style == BS_HATCHED) {
    // With the clip narrowed to the shape, the hatch lines can simply run from side to side of its
    // bounding box. The restore at the end takes this clip off again.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // In opaque mode the gaps between the lines get the background colour, which has to be painted
    // before the lines. In transparent mode the gaps show what was there.
    if (dc->st.bkMode == OPAQUE) {
      SetVectorColor(cr, dc->st.bkColor);
      cairo_paint(cr);
    }
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    const double step = kHatchStep * scale;
    const int hatch = (int)br->hatch;
    const double ox = dc->st.brushOrg.x, oy = dc->st.brushOrg.y;
    // Width plus height of the box is the full range that y - x or y + x can take inside it, which
    // the diagonal loops below rely on.
    const double span = (x1 - x0) + (y1 - y0);
    // Lines sit on a grid counted from the brush origin, so neighbouring shapes with the same
    // brush line up. With origin 0, step 8 and a box top of 13, ceil(13 / 8) = 2 puts the first
    // line at 16. The half-pixel shift centres each line in its logical pixel.
    if (hatch == HS_HORIZONTAL || hatch == HS_CROSS)
      for (double y = oy + std::ceil((y0 - oy) / step) * step; y <= y1; y += step) {
        cairo_move_to(cr, x0, y + 0.5 * scale);
        cairo_line_to(cr, x1, y + 0.5 * scale);
      }
    if (hatch == HS_VERTICAL || hatch == HS_CROSS)
      for (double x = ox + std::ceil((x0 - ox) / step) * step; x <= x1; x += step) {
        cairo_move_to(cr, x + 0.5 * scale, y0);
        cairo_line_to(cr, x + 0.5 * scale, y1);
      }
    if (hatch == HS_FDIAGONAL || hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS) {
      // Lines of slope +1 (y - x constant) and -1 (y + x constant) through the box.
      for (int dir = 0; dir < 2; ++dir) {
        bool down = dir == 0;  // "\": y grows with x
        if (hatch == HS_FDIAGONAL && !down) continue;
        if (hatch == HS_BDIAGONAL && down) continue;
        // The lowest line constant belongs to one corner of the box. For x from 0 to 20 and y from
        // 0 to 10, falling lines run from k = -20 to 10 and rising lines from 0 to 30, a span of
        // 30 both times.
        double lo = down ? (y0 - x1) : (y0 + x0), hi = lo + span;
        // Rounding down starts at or just before the corner, and the loop runs up to one step past
        // the far one, so no line that touches a corner is missed. The clip cuts off the excess.
        double k0 = std::floor((lo - (down ? oy - ox : oy + ox)) / step);
        for (double k = (down ? oy - ox : oy + ox) + k0 * step; k <= hi + step; k += step) {
          if (down) {
            cairo_move_to(cr, x0, x0 + k);
            cairo_line_to(cr, x1, x1 + k);
          } else {
            cairo_move_to(cr, x0, k - x0);
            cairo_line_to(cr, x1, k - x1);
          }
        }
      }
    }
    SetVectorColor(cr, color);
    cairo_set_line_width(cr, scale);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    cairo_restore(cr);
    return;
  }
  // The stored pixels must cover the full width times height, since the copy loop reads them all
  // without further checks; otherwise nothing is filled.
  if ((br->style == BS_PATTERN || br->style == BS_DIBPATTERN || br->style == BS_DIBPATTERNPT) && br->patW > 0 &&
      br->patH > 0 && br->pattern.size() >= (size_t)br->patW * br->patH) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, br->patW, br->patH);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(img);
      return;
    }
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < br->patH; ++y) {
      auto* row = (uint32_t*)(data + (size_t)y * stride);
      for (int x = 0; x < br->patW; ++x) {
        // In a monochrome pattern a nonzero entry takes the DC's background colour and zero takes
        // its text colour. They are resolved at each fill, so later colour changes on the DC take
        // effect.
        uint32_t v = br->pattern[(size_t)y * br->patW + x];
        if (br->patMono) v = ColorToPixel(v ? dc->st.bkColor : dc->st.textColor);
        row[x] = v & 0x00FFFFFF;
      }
    }
    cairo_surface_mark_dirty(img);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
    // The pattern holds its own reference to the surface, so this one can be dropped now; the
    // surface goes away with the pattern.
    cairo_surface_destroy(img);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    // A cairo pattern matrix maps from the page to the picture, hence the inverse scale and the
    // negative origin. With origin 10 and scale 4, device x 18 reads pattern column (18 - 10) / 4
    // = 2.
    cairo_matrix_init_scale(&m, 1 / scale, 1 / scale);
    cairo_matrix_translate(&m, -dc->st.brushOrg.x, -dc->st.brushOrg.y);
    cairo_pattern_set_matrix(pat, &m);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
  }
}

void VectorFillAndStroke(DcRecord* dc, cairo_t* cr, bool fill) {
  // The brush goes first so that the pen's outline lies on top of it. Open shapes such as lines
  // and arcs pass false for fill and get only the pen.
  cairo_set_fill_rule(cr, dc->st.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  if (fill) FillWithBrush(cr, dc, dc->st.brush);
  StrokeWithPen(cr, dc);
  cairo_new_path(cr);
}

void AddPoly(const DcRecord* dc, cairo_t* cr, const POINT* pts, int n, bool close, bool startFromCurrent) {
  // With startFromCurrent the first point is joined by a line too, so the caller must have placed
  // the start with MoveToCurrent. Otherwise the first point begins a new figure.
  for (int i = 0; i < n; ++i) {
    double x, y;
    DevCentre(dc, pts[i].x, pts[i].y, x, y);
    if (i == 0 && !startFromCurrent) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  if (close) cairo_close_path(cr);
}

void MoveToCurrent(const DcRecord* dc, cairo_t* cr) {
  // Reads the position from the DC, so it must still be the one from before the drawing call. The
  // recorder methods here leave it unchanged.
  double x, y;
  DevCentre(dc, dc->st.curPos.x, dc->st.curPos.y, x, y);
  cairo_move_to(cr, x, y);
}

void AddBeziers(const DcRecord* dc, cairo_t* cr, const POINT* pts, DWORD n) {
  // Each curve starts where the last one ended and uses three more points: two controls and an
  // end. A remainder of one or two points is ignored, and the caller must have set the starting
  // point.
  for (DWORD i = 0; i + 2 < n; i += 3) {
    double x1, y1, x2, y2, x3, y3;
    DevCentre(dc, pts[i].x, pts[i].y, x1, y1);
    DevCentre(dc, pts[i + 1].x, pts[i + 1].y, x2, y2);
    DevCentre(dc, pts[i + 2].x, pts[i + 2].y, x3, y3);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
  }
}

// An ellipse arc inside a logical box from the radial through (xs, ys) to the radial through
// (xe, ye), in the DC's arc direction. kind: 0 arc, 1 pie, 2 chord, 3 arc from the current
// position.
void ArcPath(const DcRecord* dc, cairo_t* cr, int l, int t, int r, int b, int xs, int ys, int xe, int ye, int kind) {
  // The corners are put in order first, and the right and bottom edges are exclusive. A box from 0
  // to 11 at scale 1 has outer pixel centres at 0.5 and 10.5, which gives centre 5.5 and radius 5.
  double ax, ay, bx, by;
  DevCentre(dc, std::min(l, r), std::min(t, b), ax, ay);
  DevCentre(dc, std::max(l, r) - 1, std::max(t, b) - 1, bx, by);
  double cx = (ax + bx) / 2, cy = (ay + by) / 2;
  // The minimum radius keeps the divisions below finite and the scale invertible for a box that is
  // only one pixel wide or high.
  double rx = std::max(std::fabs(bx - ax) / 2, 1e-3), ry = std::max(std::fabs(by - ay) / 2, 1e-3);
  double sx, sy, ex, ey;
  Dev(dc, xs, ys, sx, sy);
  Dev(dc, xe, ye, ex, ey);
  // Dividing by the radii turns the ellipse into a unit circle, so these angles fit the arc drawn
  // under the matching scale below.
  double a0 = std::atan2((sy - cy) / ry, (sx - cx) / rx);
  double a1 = std::atan2((ey - cy) / ry, (ex - cx) / rx);
  bool ccw = dc->st.arcDirection == AD_COUNTERCLOCKWISE;
  // If exactly one of the two vertical extents is negative, the picture is mirrored top to bottom
  // and the turning direction flips with it.
  if ((dc->st.viewportExt.cy < 0) != (dc->st.windowExt.cy < 0)) ccw = !ccw;
  // Equal start and end angles mean the whole ellipse. Without the full turn added here, the arc
  // would have no length.
  if (std::fabs(a1 - a0) < 1e-12) a1 = a0 + (ccw ? -2 * kPi : 2 * kPi);
  // With a current point already set, cairo joins it to the start of the arc by a straight line.
  // That gives ArcTo its leading line and the pie its first radius.
  if (kind == 3) MoveToCurrent(dc, cr);
  if (kind == 1) cairo_move_to(cr, cx, cy);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Counter-clockwise on the page is a decreasing angle in device space (y down).
  if (ccw) cairo_arc_negative(cr, 0, 0, 1, a0, a1);
  else cairo_arc(cr, 0, 0, 1, a0, a1);
  // The scale is undone before anything is stroked; otherwise the pen width would be stretched by
  // the radii. The path itself keeps its device positions.
  cairo_restore(cr);
  // Closing draws the second radius of a pie, or the straight edge of a chord.
  if (kind == 1 || kind == 2) cairo_close_path(cr);
}

// The kind is 0 for a rectangle, 1 for an ellipse and 2 for a rounded rectangle; only the last
// uses the corner width and height.
void BoxPath(const DcRecord* dc, cairo_t* cr, int l, int t, int r, int b, int kind, int cw, int ch) {
  const bool pen = CurrentPen(dc) && CurrentPen(dc)->DashStyle() != PS_NULL;
  // With a pen the outline runs through the centres of the box's outer pixels; without, the
  // fill covers the box less its last row and column, as the screen draws it.
  double ax, ay, bx, by;
  // For a box from 0 to 10 at scale 1, the outline runs from 0.5 to 9.5 with a pen, and the fill
  // covers 0 to 9 without one.
  if (pen) {
    DevCentre(dc, std::min(l, r), std::min(t, b), ax, ay);
    DevCentre(dc, std::max(l, r) - 1, std::max(t, b) - 1, bx, by);
  } else {
    Dev(dc, std::min(l, r), std::min(t, b), ax, ay);
    Dev(dc, std::max(l, r) - 1, std::max(t, b) - 1, bx, by);
  }
  // A mirrored mapping can swap the two corners, so the smaller coordinate is taken as the origin
  // and the size is made positive.
  double x0 = std::min(ax, bx), y0 = std::min(ay, by), w = std::fabs(bx - ax), h = std::fabs(by - ay);
  if (kind == 0) {
    cairo_rectangle(cr, x0, y0, w, h);
    return;
  }
  // The corner arguments are full ellipse sizes, so they are halved, and they may not exceed half
  // the box: a corner width of 40 on a box 20 wide gives a radius of 10.
  double rx = kind == 1 ? w / 2 : std::min(w / 2, std::fabs(cw * dc->ScaleX()) / 2);
  double ry = kind == 1 ? h / 2 : std::min(h / 2, std::fabs(ch * dc->ScaleY()) / 2);
  // A zero radius would make the scale in the corner helper singular and put the context into an
  // error state, so such a box becomes a plain rectangle.
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, x0, y0, w, h);
    return;
  }
  auto corner = [&](double cx, double cy, double a0, double a1) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
  };
  // Starts a figure without a current point, so the first arc isn't joined to anything drawn
  // earlier.
  cairo_new_sub_path(cr);
  if (kind == 1) {
    corner(x0 + w / 2, y0 + h / 2, 0, 2 * kPi);
  } else {
    // The corners go clockwise from the top right. Cairo links the end of each arc to the start of
    // the next, which makes the straight sides, and closing the path adds the top edge.
    corner(x0 + w - rx, y0 + ry, -kPi / 2, 0);
    corner(x0 + w - rx, y0 + h - ry, 0, kPi / 2);
    corner(x0 + rx, y0 + h - ry, kPi / 2, kPi);
    corner(x0 + rx, y0 + ry, kPi, 3 * kPi / 2);
  }
  cairo_close_path(cr);
}

void RectPath(const DcRecord* dc, cairo_t* cr, int l, int t, int r, int b) {
  // Here right and bottom are taken as the outer edges with nothing subtracted, so adjoining
  // rectangles meet without a gap.
  double ax, ay, bx, by;
  Dev(dc, l, t, ax, ay);
  Dev(dc, r, b, bx, by);
  cairo_rectangle(cr, std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay));
}

void RegionPath(const DcRecord* dc, cairo_t* cr, HRGN rgn) {
  const RegionObj* r = LookupRegion(rgn);
  // An unknown region adds nothing to the path, so the fill that follows paints nothing.
  if (!r) return;
  for (const RECT& rc : r->rgn.Rects()) RectPath(dc, cr, rc.left, rc.top, rc.right, rc.bottom);
}

// A picture of 32-bit words (0x00RRGGBB, top-down) painted into a device rectangle.
void PaintWords(cairo_t* cr, const uint32_t* words, int stride, int w, int h, double dx, double dy, double dw,
                double dh) {
  // Destination width and height may be negative, which mirrors the picture; only zero is refused,
  // as it can't be scaled to.
  if (w <= 0 || h <= 0 || dw == 0 || dh == 0) return;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return;
  }
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  int dstStride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < h; ++y) {
    auto* row = (uint32_t*)(data + (size_t)y * dstStride);
    // The stride counts 32-bit words, not bytes, and may be larger than the width. StretchDIBits
    // uses this to paint part of a wider picture without copying it first.
    const uint32_t* src = words + (size_t)y * stride;
    for (int x = 0; x < w; ++x) row[x] = src[x] & 0x00FFFFFF;
  }
  cairo_surface_mark_dirty(img);
  cairo_save(cr);
  // The paint below would otherwise cover the whole clip, since the padded source extends without
  // end.
  cairo_rectangle(cr, std::min(dx, dx + dw), std::min(dy, dy + dh), std::fabs(dw), std::fabs(dh));
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / w, dh / h);
  cairo_set_source_surface(cr, img, 0, 0);
  // Padding repeats the border pixels outwards, so a scaled picture doesn't fade into transparency
  // along its edges.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

// Fills a logical rectangle for the block transfers that need no source.
bool FillForRop(DcRecord* dc, cairo_t* cr, int x, int y, int w, int h, DWORD rop) {
  // False tells the caller that nothing was drawn and that the operation may need a source
  // picture.
  if (rop != BLACKNESS && rop != WHITENESS && rop != PATCOPY) return false;
  RectPath(dc, cr, x, y, x + w, y + h);
  if (rop == PATCOPY) {
    // FillWithBrush reads the mix from the DC, so it is switched to plain copy for this call and
    // put back afterwards.
    const int saved = dc->st.rop2;
    dc->st.rop2 = R2_COPYPEN;
    FillWithBrush(cr, dc, dc->st.brush);
    dc->st.rop2 = saved;
  } else {
    SetVectorColor(cr, rop == BLACKNESS ? 0 : 0xFFFFFF);
    cairo_fill_preserve(cr);
  }
  cairo_new_path(cr);
  return true;
}

}  // namespace

// ---- The recorder ----

void VectorRecorder::LineTo(int x, int y) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  MoveToCurrent(dc, cr);
  POINT p{x, y};
  AddPoly(dc, cr, &p, 1, false, true);
  VectorFillAndStroke(dc, cr, false);
  cairo_destroy(cr);
}

void VectorRecorder::Polyline(const POINT* pts, int n) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  if (pts && n >= 2) {
    AddPoly(dc, cr, pts, n, false, false);
    VectorFillAndStroke(dc, cr, false);
  }
  cairo_destroy(cr);
}

void VectorRecorder::PolylineTo(const POINT* pts, DWORD n) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  if (pts && n >= 1) {
    MoveToCurrent(dc, cr);
    AddPoly(dc, cr, pts, (int)n, false, true);
    VectorFillAndStroke(dc, cr, false);
  }
  cairo_destroy(cr);
}

void VectorRecorder::Polygon(const POINT* pts, int n) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  // Two points are enough here: the closed figure has no area but still gets its outline.
  if (pts && n >= 2) {
    AddPoly(dc, cr, pts, n, true, false);
    VectorFillAndStroke(dc, cr, true);
  }
  cairo_destroy(cr);
}

void VectorRecorder::PolyPolygon(const POINT* pts, const INT* counts, int n) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  if (pts && counts) {
    const POINT* p = pts;
    for (int i = 0; i < n; ++i) {
      // All figures share one path, so the DC's fill mode decides whether overlaps become holes.
      // Skipped figures still move the pointer on: with counts 4, 1, 3 the third figure starts at
      // point 5.
      if (counts[i] >= 2) AddPoly(dc, cr, p, counts[i], true, false);
      p += std::max(counts[i], 0);
    }
    VectorFillAndStroke(dc, cr, true);
  }
  cairo_destroy(cr);
}

void VectorRecorder::PolyPolyline(const POINT* pts, const DWORD* counts, DWORD n) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  if (pts && counts) {
    const POINT* p = pts;
    for (DWORD i = 0; i < n; ++i) {
      if (counts[i] >= 2) AddPoly(dc, cr, p, (int)counts[i], false, false);
      p += counts[i];
    }
    VectorFillAndStroke(dc, cr, false);
  }
  cairo_destroy(cr);
}

void VectorRecorder::PolyBezier(const POINT* pts, DWORD n) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  // One start point plus three per curve: 7 points give two curves, while 5 points draw nothing at
  // all.
  if (pts && n >= 4 && (n - 1) % 3 == 0) {
    AddPoly(dc, cr, pts, 1, false, false);
    AddBeziers(dc, cr, pts + 1, n - 1);
    VectorFillAndStroke(dc, cr, false);
  }
  cairo_destroy(cr);
}

void VectorRecorder::PolyBezierTo(const POINT* pts, DWORD n) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  // The start comes from the DC's position, so the count must be a plain multiple of three.
  if (pts && n >= 3 && n % 3 == 0) {
    MoveToCurrent(dc, cr);
    AddBeziers(dc, cr, pts, n);
    VectorFillAndStroke(dc, cr, false);
  }
  cairo_destroy(cr);
}

void VectorRecorder::Rectangle(int l, int t, int r, int b) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  BoxPath(dc, cr, l, t, r, b, 0, 0, 0);
  VectorFillAndStroke(dc, cr, true);
  cairo_destroy(cr);
}

void VectorRecorder::Ellipse(int l, int t, int r, int b) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  BoxPath(dc, cr, l, t, r, b, 1, 0, 0);
  VectorFillAndStroke(dc, cr, true);
  cairo_destroy(cr);
}

void VectorRecorder::RoundRect(int l, int t, int r, int b, int w, int h) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  BoxPath(dc, cr, l, t, r, b, 2, w, h);
  VectorFillAndStroke(dc, cr, true);
  cairo_destroy(cr);
}

void VectorRecorder::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  ArcPath(dc, cr, l, t, r, b, xs, ys, xe, ye, 0);
  VectorFillAndStroke(dc, cr, false);
  cairo_destroy(cr);
}

void VectorRecorder::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  ArcPath(dc, cr, l, t, r, b, xs, ys, xe, ye, 3);
  VectorFillAndStroke(dc, cr, false);
  cairo_destroy(cr);
}

void VectorRecorder::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  ArcPath(dc, cr, l, t, r, b, xs, ys, xe, ye, 1);
  VectorFillAndStroke(dc, cr, true);
  cairo_destroy(cr);
}

void VectorRecorder::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  ArcPath(dc, cr, l, t, r, b, xs, ys, xe, ye, 2);
  VectorFillAndStroke(dc, cr, true);
  cairo_destroy(cr);
}

void VectorRecorder::SetPixelV(int x, int y, COLORREF c) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  // Covers one whole logical pixel, so it grows with the scale of the target. The DC's raster
  // operation plays no part.
  RectPath(dc, cr, x, y, x + 1, y + 1);
  SetVectorColor(cr, c);
  cairo_fill(cr);
  cairo_destroy(cr);
}

// The DC's finished path (device points); the DC takes it away after the call.
void PathFigures(const DcRecord* dc, cairo_t* cr) {
  for (const PathFigure& f : dc->path) {
    // The stored points are already in device space, so they get only the half-pixel shift and no
    // mapping. Each figure is a chain of straight segments.
    if (f.pts.empty()) continue;
    cairo_move_to(cr, f.pts[0].x + 0.5, f.pts[0].y + 0.5);
    for (size_t i = 1; i < f.pts.size(); ++i) cairo_line_to(cr, f.pts[i].x + 0.5, f.pts[i].y + 0.5);
    if (f.closed) cairo_close_path(cr);
  }
}

void VectorRecorder::FillPath() {
  // Needs a finished path rather than an open one, which is why it makes its own context instead
  // of calling Begin.
  if (!dc || !dc->pathDone) return;
  cairo_t* cr = DcCreateCairo(dc);
  if (!cr || !dc->vector) {
    if (cr) cairo_destroy(cr);
    return;
  }
  PathFigures(dc, cr);
  cairo_set_fill_rule(cr, dc->st.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  FillWithBrush(cr, dc, dc->st.brush);
  cairo_destroy(cr);
}

void VectorRecorder::StrokePath() {
  if (!dc || !dc->pathDone || !dc->vector) return;
  cairo_t* cr = DcCreateCairo(dc);
  if (!cr) return;
  PathFigures(dc, cr);
  StrokeWithPen(cr, dc);
  cairo_destroy(cr);
}

void VectorRecorder::StrokeAndFillPath() {
  if (!dc || !dc->pathDone || !dc->vector) return;
  cairo_t* cr = DcCreateCairo(dc);
  if (!cr) return;
  PathFigures(dc, cr);
  VectorFillAndStroke(dc, cr, true);
  cairo_destroy(cr);
}

void VectorRecorder::BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

void VectorRecorder::StretchBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  // Operations without a source are tried first, so they work whatever the source handle is. Of
  // the rest only SRCCOPY is drawn.
  if (!FillForRop(dc, cr, x, y, w, h, rop) && rop == SRCCOPY) {
    DcRecord* s = DcBeginRead(src);
    // Pixels can be read only from an image surface; a source that is itself a vector target is
    // passed over.
    if (s && s->surface && !s->vector && cairo_surface_get_type(s->surface) == CAIRO_SURFACE_TYPE_IMAGE) {
      // The source rectangle in the source's device pixels, kept inside what it shows.
      POINT a = s->ToDevice(sx, sy), b = s->ToDevice(sx + sw, sy + sh);
      // Ordering the corners allows for negative sizes or a mirrored source mapping. The wanted
      // rectangle is then cut to the visible one, so the loop below never reads outside it.
      RECT want{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      RECT have = s->visible;
      RECT r{std::max(want.left, have.left), std::max(want.top, have.top), std::min(want.right, have.right),
             std::min(want.bottom, have.bottom)};
      if (r.right > r.left && r.bottom > r.top && want.right > want.left && want.bottom > want.top) {
        cairo_surface_flush(s->surface);
        const int rw = r.right - r.left, rh = r.bottom - r.top;
        std::vector<uint32_t> words((size_t)rw * rh);
        for (int yy = 0; yy < rh; ++yy) {
          const uint32_t* row = s->Pixel(r.left, r.top + yy);
          for (int xx = 0; xx < rw; ++xx) {
            uint32_t v = row[xx];
            // A monochrome source shows the destination's text colour for 0 and its
            // background colour for 1.
            if (s->Mono()) v = ColorToPixel((v & 0xFFFFFF) ? dc->st.bkColor : dc->st.textColor);
            words[(size_t)yy * rw + xx] = v;
          }
        }
        double dx0, dy0, dx1, dy1;
        Dev(dc, x, y, dx0, dy0);
        Dev(dc, x + w, y + h, dx1, dy1);
        // The part of the wanted source that exists, placed where it falls in the destination.
        const double kx = (dx1 - dx0) / (want.right - want.left), ky = (dy1 - dy0) / (want.bottom - want.top);
        // Suppose 100 source pixels are wanted for a destination 200 wide, and the first 10 don't
        // exist. The factor is 2, so the remaining 90 are placed 20 units in and painted 180 wide,
        // not stretched over the whole area.
        PaintWords(cr, words.data(), rw, rw, rh, dx0 + (r.left - want.left) * kx, dy0 + (r.top - want.top) * ky,
                   rw * kx, rh * ky);
      }
    }
  }
  cairo_destroy(cr);
}

void VectorRecorder::PatBlt(int x, int y, int w, int h, DWORD rop) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  // The result is ignored: an operation other than the three handled there draws nothing.
  FillForRop(dc, cr, x, y, w, h, rop);
  cairo_destroy(cr);
}

void VectorRecorder::FillRect(const RECT* rc, HBRUSH br) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  if (rc) {
    RectPath(dc, cr, rc->left, rc->top, rc->right, rc->bottom);
    const int saved = dc->st.rop2;
    dc->st.rop2 = R2_COPYPEN;  // FillRect copies whatever the DC's mix
    FillWithBrush(cr, dc, br);
    dc->st.rop2 = saved;
  }
  cairo_destroy(cr);
}

void VectorRecorder::StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                                   const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  if (!FillForRop(dc, cr, x, y, w, h, rop) && rop == SRCCOPY && bmi && bits) {
    std::vector<uint32_t> words;
    int dw = 0, dh = 0;
    if (DecodeDib(bmi, bits, usage, words, dw, dh) && dw > 0 && dh > 0 && sw != 0 && sh != 0) {
      // Source coordinates count from the bottom of a bottom-up DIB.
      int top = bmi->bmiHeader.biHeight > 0 ? dh - sy - sh : sy;
      // The source rectangle is ordered and cut to the decoded picture. For a bottom-up DIB 100
      // rows high, a source y of 10 and a height of 30 give top = 60, so rows 60 to 89 are used.
      int l = std::clamp(std::min(sx, sx + sw), 0, dw), r = std::clamp(std::max(sx, sx + sw), 0, dw);
      int t = std::clamp(std::min(top, top + sh), 0, dh), b = std::clamp(std::max(top, top + sh), 0, dh);
      if (r > l && b > t) {
        double dx0, dy0, dx1, dy1;
        Dev(dc, x, y, dx0, dy0);
        Dev(dc, x + w, y + h, dx1, dy1);
        const double kx = (dx1 - dx0) / std::abs(sw), ky = (dy1 - dy0) / std::abs(sh);
        // Points at the first used pixel but keeps the full picture width as the stride, so no
        // second copy is needed. The offsets move the picture by whatever was cut off at the left
        // and top.
        PaintWords(cr, words.data() + (size_t)t * dw + l, dw, r - l, b - t, dx0 + (l - std::min(sx, sx + sw)) * kx,
                   dy0 + (t - std::min(top, top + sh)) * ky, (r - l) * kx, (b - t) * ky);
      }
    }
  }
  cairo_destroy(cr);
}

void VectorRecorder::SetDIBitsToDevice(int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start, UINT lines,
                                       const void* bits, const BITMAPINFO* bmi, UINT usage) {
  if (!bmi || !bits) return;
  // The height is negative for a top-down DIB, so its absolute value gives the number of rows.
  const int full = std::abs((int)bmi->bmiHeader.biHeight);
  // Bands of a DIB are drawn by the pixel code only; a whole DIB is one picture.
  if (start != 0 || (int)lines < full) return;
  // Its source y counts from the top; StretchDIBits counts from the bottom of a bottom-up DIB.
  const int sySource = bmi->bmiHeader.biHeight > 0 ? full - sy - (int)h : sy;
  StretchDIBits(x, y, (int)w, (int)h, sx, sySource, (int)w, (int)h, bits, bmi, usage, SRCCOPY);
}

void VectorRecorder::FillRgn(HRGN rgn, HBRUSH br) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  RegionPath(dc, cr, rgn);
  // Unlike FillRect, this follows the DC's current mix, so a solid brush may be changed by it or
  // not drawn.
  FillWithBrush(cr, dc, br);
  cairo_destroy(cr);
}

void VectorRecorder::PaintRgn(HRGN rgn) {
  cairo_t* cr = Begin(dc);
  if (!cr) return;
  RegionPath(dc, cr, rgn);
  FillWithBrush(cr, dc, dc->st.brush);
  cairo_destroy(cr);
}

}  // namespace gdi
