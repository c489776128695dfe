// Drawing with pens and brushes: lines, curves, closed shapes, pixels, rectangle and region
// fills, paths, flood fill, the user-interface drawing helpers (edges, frame controls, focus
// rectangles), icons and DrawState.
//
// Rasterisation rules (device pixels):
// - Cosmetic lines (pens one device pixel wide): pixel (x, y) for every step along the major
//   axis, the minor coordinate rounded to the nearest pixel with halves rounded away from
//   the start point; the last point is not drawn. So (0,0)-(5,2) sets (0,0) (1,0) (2,1) (3,1)
//   (4,2). Styled cosmetic pens (PS_DASH ...) count their pattern in pixels along the line
//   and continue it across the segments of one call; gaps take the background colour when
//   the background mode is OPAQUE.
// - Wide pens are centred on the line through the pixel centres and rasterised without
//   anti-aliasing (a pixel belongs to the stroke when its centre does); PS_INSIDEFRAME keeps the
//   stroke of closed figures inside their bounding rectangle.
// - Rectangle, Ellipse and RoundRect cover the pixels of the rectangle without its right and
//   bottom edges; with the null pen they are one pixel smaller in width and height. The outline
//   (one pixel pen) is the boundary of that pixel set, the interior the rest. Polygons fill by
//   the region rule of region.h and the outline is drawn over the boundary lines.
// - Every pixel of one figure is written once (the fill excludes the outline), so XOR drawing
//   is undone by drawing the same figure again.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/core/mathconst.h"

namespace gdi {

namespace {

// One device pixel to write and the word to put there. A stroke is gathered as a list of these
// before anything is drawn, so that FillAndStroke can take its pixels out of the fill first.
struct Plot {
  int x, y;
  uint32_t color;
};

// How the current pen strokes in device pixels.
struct PenInfo {
  // True until a drawable pen is found, so a PenInfo returned early by GetPenInfo strokes nothing.
  bool none = true;
  bool wide = false;      // rasterised through a mask
  int width = 1;          // device pixels
  uint32_t color = 0;
  int style = PS_SOLID;
  bool insideFrame = false;
  DWORD caps = PS_ENDCAP_ROUND, joins = PS_JOIN_ROUND;
  // For cosmetic pens these are the lengths that are stepped along the line. For geometric pens
  // the stroking code tests just whether the list is empty and takes the real lengths from
  // GeometricPenDashes.
  std::vector<int> dashes;  // on/off lengths in pixels; empty = solid
  const PenObj* obj = nullptr;
};

// Turns the selected pen into what the stroking code needs: colour word, width in device pixels,
// and the choice between line stepping (thin pens) and a cairo mask (wide ones). The result keeps
// a pointer to the pen object, so it must not outlive the pen's selection during the call.
PenInfo GetPenInfo(const DcRecord* dc) {
  PenInfo pi;
  const PenObj* p = CurrentPen(dc);
  if (!p || p->DashStyle() == PS_NULL) return pi;
  pi.none = false;
  pi.obj = p;
  pi.style = p->DashStyle();
  // The stock DC_PEN has no colour of its own; it takes the one kept in the DC state, so two DCs
  // holding this same object can stroke in different colours.
  pi.color = ColorToPixel(p == StockObject(DC_PEN) ? dc->st.dcPenColor : p->color);
  // The logical width is scaled horizontally, rounded and kept at one pixel or more: width 3 at a
  // scale of 1.5 gives 4.5 and so 5 pixels, while at a scale of 0.1 it gives 0 and is raised to 1.
  double w = p->width * dc->ScaleX();
  pi.width = std::max(1, (int)std::lround(w));
  // Width 0 means one device pixel whatever the mapping, and a cosmetic pen from ExtCreatePen is
  // one pixel wide too. A plain CreatePen pen also counts as non-geometric but is not extended, so
  // it keeps its scaled width.
  if (p->width == 0 || (!p->Geometric() && p->extended)) pi.width = 1;
  // Geometric pens go through the mask even at one pixel, because their caps, joins and hatch are
  // handled there; StrokePlots makes an exception for dashed ones of width 1.
  pi.wide = pi.width > 1 || p->Geometric();
  pi.insideFrame = pi.style == PS_INSIDEFRAME;
  if (p->extended) {
    pi.caps = p->style & PS_ENDCAP_MASK;
    pi.joins = p->style & PS_JOIN_MASK;
  }
  switch (pi.style) {
    case PS_DASH: pi.dashes = {18, 6}; break;
    case PS_DOT: pi.dashes = {3, 3}; break;
    case PS_DASHDOT: pi.dashes = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: pi.dashes = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: pi.dashes = {1, 1}; break;
    case PS_USERSTYLE:
      // User style entries are logical lengths for a geometric pen and are scaled; for a cosmetic
      // pen they are taken as pixel counts unchanged.
      for (DWORD d : p->userStyle) pi.dashes.push_back((int)std::max<long>(0, std::lround(d * (p->Geometric() ? dc->ScaleX() : 1))));
      break;
    default: break;
  }
  if (pi.wide && !p->Geometric() && pi.style != PS_INSIDEFRAME) pi.dashes.clear();  // wide cosmetic: solid
  return pi;
}

// Style position of a cosmetic pen along one call.
struct StyleCursor {
  // Points at the caller's vector and does not copy it, so the dash list given to Start must stay
  // alive and unchanged while the cursor is in use.
  const std::vector<int>* dashes = nullptr;
  int index = 0, left = 0;
  // Even entries of the pattern are dashes, odd ones gaps. With no pattern the pen is down
  // everywhere, which is how solid lines pass through the same code.
  bool On() const { return !dashes || dashes->empty() || index % 2 == 0; }
  // Moves on by one pixel. `left` counts the pixels remaining in the current entry; when it runs
  // out the next entry is loaded, wrapping from the last to the first.
  void Step() {
    if (!dashes || dashes->empty()) return;
    if (--left <= 0) {
      index = (index + 1) % (int)dashes->size();
      left = (*dashes)[(size_t)index];
    }
  }
  // Moves on by n pixels that were not plotted. Whole repeats of the pattern leave the position
  // unchanged, so only the remainder is stepped: with {18, 6} the total is 24, and skipping 50
  // pixels costs 2 steps. This keeps very long clipped lines cheap.
  void Advance(long long n) {
    if (!dashes || dashes->empty()) return;
    long long total = 0;
    for (int d : *dashes) total += d;
    if (total <= 0) return;
    for (n %= total; n > 0; --n) Step();
  }
  void Start(const std::vector<int>& d) {
    dashes = &d;
    index = 0;
    left = d.empty() ? 0 : d[0];
  }
};

// Cosmetic line pixels from a to b, last point excluded. With `bounds`, only the steps whose
// major coordinate lies inside are plotted; `skip(n)` is told how many steps were left out so
// that a style pattern stays in phase.
template <class F, class G>
void LinePixels(POINT a, POINT b, const RECT* bounds, F&& plot, G&& skip) {
  // The differences are taken in 64 bits because the distance between two LONG coordinates, and
  // the products formed from it below, may not fit in 32.
  long long dx = std::llabs((long long)b.x - a.x), dy = std::llabs((long long)b.y - a.y);
  int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
  // The axis with the larger distance gets one pixel per step. A tie counts as x-major, so dx is 0
  // here only when both distances are 0; n is then 0, the loop does not run, and the division by
  // the major distance is never by zero.
  bool xMajor = dx >= dy;
  long long n = xMajor ? dx : dy;
  long long i0 = 0, i1 = n;
  if (bounds && n > 0) {
    // Steps i with lo <= start + s * i < hi along the major axis.
    long long start = xMajor ? a.x : a.y, s = xMajor ? sx : sy;
    // The bounds are widened by one pixel on both sides. This trims along the major axis alone;
    // the minor coordinate can still fall outside, so the caller has to test the pixels it is
    // given.
    long long lo = (xMajor ? bounds->left : bounds->top) - 1, hi = (xMajor ? bounds->right : bounds->bottom) + 1;
    // Solves the range for i. Going up, the coordinate is start + i, so i runs from lo - start up
    // to hi - start. Going down it is start - i, which turns the limits round; the + 1 keeps the
    // lower limit inclusive and the upper one exclusive. Start 10, lo 0, hi 6 going down gives i
    // from 5 to 10, that is coordinates 5 to 0.
    long long first = s > 0 ? lo - start : start - hi + 1, last = s > 0 ? hi - start : start - lo + 1;
    i0 = std::clamp<long long>(first, 0, n);
    i1 = std::clamp<long long>(last, 0, n);
    // A line wholly outside the bounds leaves an empty range. The two skip calls then still add up
    // to n steps, so the style phase after the line is the same as if it had been plotted.
    if (i1 < i0) i1 = i0;
  }
  if (i0 > 0) skip(i0);
  for (long long i = i0; i < i1; ++i) {
    // Integer rounding of i * dy / dx to the nearest pixel, with the offset taken from the start
    // point and the sign applied afterwards. For (0,0)-(5,2) step 2 gives (8 + 5) / 10 = 1 and
    // step 4 gives (16 + 5) / 10 = 2. Because the sign is outside the division, halves move away
    // from the start in both directions.
    if (xMajor) plot(a.x + sx * (int)i, a.y + sy * (int)((2 * i * dy + dx) / (2 * dx)));
    else plot(a.x + sx * (int)((2 * i * dx + dy) / (2 * dy)), a.y + sy * (int)i);
  }
  if (n > i1) skip(n - i1);
}

// The plain form for callers without a style pattern: no bounds, so every step is plotted and
// there is nothing to skip.
template <class F>
void LinePixels(POINT a, POINT b, F&& plot) {
  LinePixels(a, b, nullptr, plot, [](long long) {});
}

// Stroke pixels of a wide or geometric pen for device polylines (through pixel centres).
void WidePlots(const DcRecord* dc, const PenInfo& pen, const std::vector<std::vector<POINT>>& figs,
               const std::vector<bool>& closed, std::vector<Plot>& out) {
  // The bounding box of the points decides how large a mask is needed. When the figures hold no
  // points at all, the minimum stays above the maximum and the function leaves before making a
  // surface.
  long minx = LONG_MAX, miny = LONG_MAX, maxx = LONG_MIN, maxy = LONG_MIN;
  for (const auto& f : figs)
    for (const POINT& p : f) {
      minx = std::min<long>(minx, p.x); miny = std::min<long>(miny, p.y);
      maxx = std::max<long>(maxx, p.x); maxy = std::max<long>(maxy, p.y);
    }
  if (minx > maxx) return;
  // Room around the points for the width of the stroke; the same margin later widens the area to
  // which segments are clipped. Width 5 gives 12, so points from x 10 to 60 ask for a mask from -2
  // to 73, before it is cut to the visible rectangle.
  long m = pen.width * 2 + 2;
  // Only the part that can be seen matters.
  RECT vis = dc->visible;
  long x0 = std::max<long>(minx - m, vis.left), y0 = std::max<long>(miny - m, vis.top);
  long x1 = std::min<long>(maxx + m + 1, vis.right), y1 = std::min<long>(maxy + m + 1, vis.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, (int)(x1 - x0), (int)(y1 - y0));
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_t* cr = cairo_create(mask);
  // Without anti-aliasing a mask byte is either zero or full, so the test for non-zero below
  // decides cleanly whether a pixel belongs to the stroke.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, pen.width);
  DWORD caps = pen.caps;
  // The pattern lengths in PenInfo are not used here. GeometricPenDashes supplies lengths scaled
  // to the pen's width, and also the cap style to stroke them with, which replaces the pen's own.
  if (!pen.dashes.empty() && pen.obj) {
    const GeometricDashes d = GeometricPenDashes(pen.obj, pen.width, dc->ScaleX());
    if (!d.lengths.empty()) cairo_set_dash(cr, d.lengths.data(), (int)d.lengths.size(), d.offset);
    caps = d.caps;
  }
  cairo_set_line_cap(cr, caps == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                         : caps == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, pen.joins == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                          : pen.joins == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                       : CAIRO_LINE_JOIN_ROUND);
  // Segments are clipped to the mask's area widened by the margin (cairo's coordinates are
  // limited); a figure that leaves that area is continued as a new sub-path.
  double cx0 = -m, cy0 = -m, cx1 = (double)(x1 - x0) + m, cy1 = (double)(y1 - y0) + m;
  // Decides once for the whole call whether the points can be given to cairo as they are. That
  // path is preferred because it lets cairo close figures and join their last corner itself.
  bool inside = [&] {
    for (const auto& f : figs)
      for (const POINT& p : f)
        if (p.x - x0 < cx0 || p.x - x0 > cx1 || p.y - y0 < cy0 || p.y - y0 > cy1) return false;
    return true;
  }();
  for (size_t k = 0; k < figs.size(); ++k) {
    const auto& f = figs[k];
    if (f.empty()) continue;
    if (inside) {
      // The half pixel moves the integer point to the centre of its pixel. A line of odd width
      // then covers whole pixels evenly: width 3 at y = 4 spans 3.0 to 6.0, the rows 3, 4 and 5.
      cairo_move_to(cr, f[0].x - x0 + 0.5, f[0].y - y0 + 0.5);
      for (size_t i = 1; i < f.size(); ++i) cairo_line_to(cr, f[i].x - x0 + 0.5, f[i].y - y0 + 0.5);
      // A lone point gets a line of zero length, which cairo draws as a dot when the cap is round;
      // a move alone would leave no trace.
      if (f.size() == 1) cairo_line_to(cr, f[0].x - x0 + 0.5, f[0].y - y0 + 0.5);
      if (closed[k]) cairo_close_path(cr);
      continue;
    }
    // A closed figure has one segment more than an open one: the index wraps from the last point
    // back to the first. Three points give three segments when closed and two when open.
    size_t segs = closed[k] ? f.size() : f.size() - 1;
    bool open = false;
    double lx = 0, ly = 0;
    for (size_t i = 0; i < segs; ++i) {
      double ax = f[i].x - x0 + 0.5, ay = f[i].y - y0 + 0.5;
      double bx = f[(i + 1) % f.size()].x - x0 + 0.5, by = f[(i + 1) % f.size()].y - y0 + 0.5;
      // Liang-Barsky clipping of the segment to the widened area.
      double t0 = 0, t1 = 1, ddx = bx - ax, ddy = by - ay;
      bool keep = true;
      // Narrows the kept part t0..t1 of the segment by one border, the condition being p * t <= q.
      // Negative p means the line is entering and may raise t0, positive p that it is leaving and
      // may lower t1; p = 0 is a parallel line, kept or dropped by q alone. With ax 0, bx 100 and
      // the right border at 50, p is 100, q is 50 and t1 becomes 0.5.
      auto edge = [&](double p, double q) {
        if (p == 0) { if (q < 0) keep = false; return; }
        double r = q / p;
        if (p < 0) { if (r > t1) keep = false; else if (r > t0) t0 = r; }
        else { if (r < t0) keep = false; else if (r < t1) t1 = r; }
      };
      edge(-ddx, ax - cx0);
      edge(ddx, cx1 - ax);
      edge(-ddy, ay - cy0);
      edge(ddy, cy1 - ay);
      // A segment wholly outside breaks the chain, so the next visible piece begins with its own
      // move and is not joined to the last one across the gap.
      if (!keep) { open = false; continue; }
      double sx = ax + t0 * ddx, sy = ay + t0 * ddy, ex = ax + t1 * ddx, ey = ay + t1 * ddy;
      if (!open || sx != lx || sy != ly) cairo_move_to(cr, sx, sy);
      cairo_line_to(cr, ex, ey);
      // The sub-path may go on only when the segment reached its true end. If it was cut at the
      // border, the next piece starts somewhere else and needs a new move.
      open = t1 == 1;
      lx = ex;
      ly = ey;
    }
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  // cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
  cairo_surface_flush(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  BrushObj penBrush;
  // A hatched pen is drawn as a hatched brush seen through the stroke's mask. BrushPixel then
  // gives the colour of each pixel and says which ones to leave alone when the background is
  // transparent.
  bool patterned = pen.obj && pen.obj->brushStyle == BS_HATCHED;
  if (patterned) {
    penBrush.style = BS_HATCHED;
    penBrush.hatch = pen.obj->hatch;
    penBrush.color = pen.obj->color;
  }
  // Reading the finished mask yields a pixel once, even where segments of the stroke overlap or
  // cross. This is what lets XOR drawing with a wide pen be undone by repeating it.
  for (long y = y0; y < y1; ++y)
    for (long x = x0; x < x1; ++x)
      if (data[(y - y0) * stride + (x - x0)]) {
        uint32_t c = pen.color;
        if (patterned && !BrushPixel(dc, &penBrush, (int)x, (int)y, dc->st.bkMode == TRANSPARENT, c)) continue;
        out.push_back({(int)x, (int)y, c});
      }
  cairo_surface_destroy(mask);
}

// Stroke pixels of polylines (device points) with the current pen.
std::vector<Plot> StrokePlots(const DcRecord* dc, const PenInfo& pen, const std::vector<std::vector<POINT>>& figs,
                              const std::vector<bool>& closed) {
  std::vector<Plot> out;
  if (pen.none) return out;
  // A dashed geometric pen one pixel wide covers the pixels of a cosmetic line: its pattern
  // is stepped along the line pixel by pixel, so that one-pixel dots and gaps stay apart.
  std::vector<int> thinDashes;
  // Hatched pens are left out because stepping writes a plain colour. Lengths are rounded to whole
  // pixels; if they all come to zero the list is emptied again and the stroke goes through the
  // mask after all.
  if (pen.wide && pen.width == 1 && !pen.dashes.empty() && pen.obj && pen.obj->brushStyle != BS_HATCHED) {
    long total = 0;
    for (double v : GeometricPenDashes(pen.obj, 1, dc->ScaleX()).lengths) {
      thinDashes.push_back((int)std::lround(v));
      total += thinDashes.back();
    }
    if (total <= 0) thinDashes.clear();
  }
  if (pen.wide && thinDashes.empty()) {
    WidePlots(dc, pen, figs, closed, out);
    return out;
  }
  // One cursor serves all figures of the call and is not restarted between them, so the pattern
  // runs on from one polyline to the next. A new call begins at the start of the pattern.
  StyleCursor sc;
  sc.Start(pen.wide ? thinDashes : pen.dashes);
  // Gaps are coloured only for cosmetic pens. The gaps of a one-pixel geometric pen stay
  // untouched, as they do when it is stroked through the mask.
  bool opaque = dc->st.bkMode == OPAQUE && !pen.wide;
  uint32_t bk = ColorToPixel(dc->st.bkColor);
  // Only pixels that can be seen are kept: a line along the visible area's width may lie far
  // above or below it, and the pixels are later gathered into rows.
  const RECT& vis = dc->visible;
  for (size_t k = 0; k < figs.size(); ++k) {
    const auto& f = figs[k];
    size_t n = f.size();
    size_t segs = closed[k] ? n : (n ? n - 1 : 0);
    for (size_t i = 0; i < segs; ++i)
      LinePixels(
          f[i], f[(i + 1) % n], &dc->visible,
          [&](int x, int y) {
            const bool seen = x >= vis.left && x < vis.right && y >= vis.top && y < vis.bottom;
            if (seen && sc.On())
              out.push_back({x, y, pen.color});
            else if (seen && opaque)
              out.push_back({x, y, bk});
            sc.Step();
          },
          [&](long long k) { sc.Advance(k); });
  }
  return out;
}

// Turns a stroke into a region so it can be subtracted from a fill. It makes one row list per scan
// line between the lowest and highest y, so its memory grows with the vertical spread of the
// plots; StrokePlots and WidePlots keep that small by dropping pixels outside the visible
// rectangle.
Region PlotsRegion(const std::vector<Plot>& plots) {
  Region r;
  if (plots.empty()) return r;
  int y0 = plots[0].y, y1 = plots[0].y;
  for (const Plot& p : plots) { y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
  std::vector<std::vector<Span>> rows((size_t)(y1 - y0 + 1));
  for (const Plot& p : plots) rows[(size_t)(p.y - y0)].push_back({p.x, p.x + 1});
  r.SetRows(y0, rows);
  return r;
}

// Writes the plots through the DC's ROP2. The clip is worked out once for the whole list, since
// building it for each pixel would be far more costly than the pixel itself.
void ApplyPlots(DcRecord* dc, const std::vector<Plot>& plots) {
  if (plots.empty()) return;
  Region clip = dc->EffectiveClip();
  for (const Plot& p : plots) PlotPixel(dc, clip, p.x, p.y, p.color);
}

// Pixels of a region that touch the outside (4-neighbourhood): its one-pixel outline.
Region Boundary(const Region& r) {
  // Intersecting the region with copies of itself moved by one pixel in four directions leaves the
  // pixels whose four neighbours are all inside. What is left over is the outline: a 3 x 3 square
  // keeps its centre as the inner part and returns the other 8 pixels.
  Region inner = r;
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    Region s = r;
    s.Offset(dx, dy);
    inner = Region::Combine(inner, s, RGN_AND);
  }
  return Region::Combine(r, inner, RGN_DIFF);
}

// Lists the pixels of a region row by row in one colour. Since it makes an entry per pixel, it
// suits thin regions such as outlines, or shapes already limited to the visible area.
std::vector<Plot> RegionPlots(const Region& r, uint32_t color) {
  std::vector<Plot> out;
  for (const RECT& rc : r.Rects())
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) out.push_back({x, y, color});
  return out;
}

// Fills (without the outline pixels), then strokes.
void FillAndStroke(DcRecord* dc, const Region& fill, const std::vector<Plot>& stroke, bool doFill) {
  const BrushObj* br = CurrentBrush(dc);
  // A hollow brush fills nothing: the area inside the outline is not worked out.
  if (doFill && br && br->style != BS_NULL) {
    // The stroke's pixels are taken out of the fill before either is drawn. With a ROP2 such as
    // R2_XORPEN, a pixel that was both filled and stroked would be combined twice and end up with
    // neither result.
    Region f = stroke.empty() ? fill : Region::Combine(fill, PlotsRegion(stroke), RGN_DIFF);
    PaintRegion(dc, f, br, true);
  }
  ApplyPlots(dc, stroke);
}

// Points of an elliptic arc through the pixel centres of the box's boundary, from angle a0
// sweeping `sweep` radians (y up, counter-clockwise positive).
std::vector<POINT> ArcPoints(const RECT& box, double a0, double sweep) {
  // The box excludes its right and bottom edges, hence the - 1. A box from 0 to 21 has its centre
  // at 10 and a radius of 10, so the arc's points run from 0 to 20, the box's first and last
  // pixels.
  double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
  double a = (box.right - box.left - 1) / 2.0, b = (box.bottom - box.top - 1) / 2.0;
  // About one segment for two pixels of arc length, judged by the larger radius. A full turn at
  // radius 10 gives ceil(62.8 / 2) + 1 = 33 segments. The limits keep tiny arcs at two segments
  // and huge ones at 8192.
  int n = (int)std::min(8192.0, std::max(2.0, std::ceil(std::fabs(sweep) * std::max(a, b) / 2.0) + 1));
  std::vector<POINT> pts;
  for (int i = 0; i <= n; ++i) {
    double t = a0 + sweep * i / n;
    POINT p{(LONG)std::lround(cx + a * std::cos(t)), (LONG)std::lround(cy - b * std::sin(t))};
    // Neighbouring steps often round to the same pixel on small arcs. Dropping the repeats avoids
    // segments of zero length, which would have no direction for a join.
    if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
  }
  return pts;
}

// Maps two logical corners and puts them in order, so callers get left <= right and top <= bottom
// even when the mapping mirrors an axis or the corners were given the other way round.
RECT DevBox(const DcRecord* dc, int l, int t, int r, int b) {
  POINT p1 = dc->ToDevice(l, t), p2 = dc->ToDevice(r, b);
  return {std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
}

// Angles (y up) of the radial points of Arc / Pie / Chord, and the sweep in the DC's direction.
void ArcAngles(const DcRecord* dc, const RECT& box, POINT s, POINT e, double& a0, double& sweep) {
  double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
  // The radii are kept at half a pixel or more because the angles below divide by them, and a box
  // one pixel wide or high has a radius of 0.
  double ra = std::max(0.5, (box.right - box.left - 1) / 2.0), rb = std::max(0.5, (box.bottom - box.top - 1) / 2.0);
  // Dividing by the radii first turns the ellipse into a unit circle, so the result is the
  // parameter ArcPoints expects and not the geometric angle. For a box of 21 x 11 pixels at the
  // origin the centre is (10, 5) and the radii are 10 and 5; the point (20, 0) gives atan2(1, 1),
  // 45 degrees.
  a0 = std::atan2(-(s.y - cy) / rb, (s.x - cx) / ra);
  double a1 = std::atan2(-(e.y - cy) / rb, (e.x - cx) / ra);
  bool ccw = dc->st.arcDirection == AD_COUNTERCLOCKWISE;
  // A mapping that flips y turns the visual direction round.
  if ((dc->st.viewportExt.cy < 0) != (dc->st.windowExt.cy < 0)) ccw = !ccw;
  // The difference is moved by full turns until its sign fits the direction. From 90 degrees to 0
  // counter-clockwise, -90 becomes 270. Equal start and end angles become a whole turn, which
  // AngleArc relies on for full circles; the small tolerance stops rounding noise from giving an
  // arc of almost no length.
  sweep = a1 - a0;
  if (ccw) {
    while (sweep <= 1e-12) sweep += 2 * kPi;
  } else {
    while (sweep >= -1e-12) sweep -= 2 * kPi;
  }
}

// ---- Path recording ------------------------------------------------------------------------------
void PathMoveTo(DcRecord* dc, POINT p) { dc->path.push_back({{p}, false}); }
// Extends the figure being built. After a closed figure, or with no figure yet, a new one has to
// start at the current position, so a caller that wants the line to begin at the old position must
// update curPos after this call.
void PathLineTo(DcRecord* dc, POINT p) {
  if (dc->path.empty() || dc->path.back().closed) {
    POINT start = dc->ToDevice(dc->st.curPos.x, dc->st.curPos.y);
    dc->path.push_back({{start}, false});
  }
  dc->path.back().pts.push_back(p);
}
// Adds a complete figure of its own and does not connect it to the one before, as needed for
// closed shapes and for polylines that ignore the current position.
void PathAddFigure(DcRecord* dc, const std::vector<POINT>& pts, bool closed) {
  dc->path.push_back({pts, closed});
}

// Flattened cubic Bézier from p0 with control points p1, p2 to p3 (device doubles): a segment
// for every two pixels of the control polygon, at most kMaxBezierSegments (a curve that long
// is far larger than any device, and a few bytes of a metafile must not make millions of edges).
constexpr double kMaxBezierSegments = 1024;
void Bezier(std::vector<POINT>& out, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
            double y3) {
  // The control polygon is at least as long as the curve, so it is a cheap upper bound for
  // choosing the step. A polygon 10 pixels long gives 5 segments, and one of length 0 still gives
  // 1.
  double len = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x1, y2 - y1) + std::hypot(x3 - x2, y3 - y2);
  int n = (int)std::min(kMaxBezierSegments, std::max(1.0, std::ceil(len / 2)));
  // Starts at 1, so the curve's first point is not added here. The caller puts it into `out`
  // beforehand; for chained curves it is already there as the end of the one before.
  for (int i = 1; i <= n; ++i) {
    double t = (double)i / n, u = 1 - t;
    double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
    POINT p{(LONG)std::lround(x), (LONG)std::lround(y)};
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  }
}

// Maps the points one by one to rounded device pixels. n must not be negative, since it becomes
// the size of the vector; the public functions check their counts first.
std::vector<POINT> DevPoints(const DcRecord* dc, const POINT* pts, int n) {
  std::vector<POINT> v((size_t)n);
  for (int i = 0; i < n; ++i) v[(size_t)i] = dc->ToDevice(pts[i].x, pts[i].y);
  return v;
}

void StrokeFigures(DcRecord* dc, const std::vector<std::vector<POINT>>& figs, const std::vector<bool>& closed) {
  PenInfo pen = GetPenInfo(dc);
  ApplyPlots(dc, StrokePlots(dc, pen, figs, closed));
}

// Closed shape: Rectangle / Ellipse / RoundRect by kind 0 / 1 / 2.
BOOL BoxShape(HDC hdc, int l, int t, int r, int b, int kind, int cw, int ch) {
  // The common path of the three box shapes: report the call, map the box, then either add the
  // outline to an open path or work out fill and stroke and hand both to FillAndStroke. The three
  // kinds differ in how the pixel set and the outline are made.
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc) return FALSE;
  if (DcRecorder* rec = RecorderOf(dc)) {
    if (kind == 0) rec->Rectangle(l, t, r, b);
    else if (kind == 1) rec->Ellipse(l, t, r, b);
    else rec->RoundRect(l, t, r, b, cw, ch);
  }
  RECT box = DevBox(dc, l, t, r, b);
  if (dc->pathOpen) {
    std::vector<POINT> pts;
    if (kind == 0) pts = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}};
    else pts = ArcPoints(box, 0, 2 * kPi);
    PathAddFigure(dc, pts, true);
    return TRUE;
  }
  if (!dc->surface) return FALSE;
  PenInfo pen = GetPenInfo(dc);
  int sx = (int)std::lround(cw * dc->ScaleX()), sy = (int)std::lround(ch * dc->ScaleY());
  // Only the visible part (and a margin for the outline) is computed.
  int margin = pen.width + 2;
  RECT lim{dc->visible.left - margin, dc->visible.top - margin, dc->visible.right + margin, dc->visible.bottom + margin};
  auto shape = [&](const RECT& rc) {
    Region g;
    if (kind == 0) g.SetRect(rc);
    else if (kind == 1) g.SetEllipse(rc, &lim);
    else g.SetRoundRect(rc, sx, sy, &lim);
    if (kind == 0) g.IntersectWith(Region(lim));
    return g;
  };
  // Without an outline the shape loses its last column and row, so a null pen and the box 0, 0,
  // 10, 10 fill 9 x 9 pixels.
  if (pen.none) {
    PaintRegion(dc, shape({box.left, box.top, box.right - 1, box.bottom - 1}), CurrentBrush(dc), true);
    DcEndDraw(dc);
    return TRUE;
  }
  std::vector<Plot> stroke;
  Region fill;
  if (!pen.wide) {
    fill = shape(box);
    if (kind == 0) {
      std::vector<std::vector<POINT>> f = {{{box.left, box.top}, {box.right - 1, box.top},
                                            {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}}};
      // A box one pixel wide or high would be traced there and back, plotting its inner pixels
      // twice, and with an XOR pen they would vanish. Taking the plots from the region writes them
      // once.
      if (box.right - box.left == 1 || box.bottom - box.top == 1) stroke = RegionPlots(fill, pen.color);
      else stroke = StrokePlots(dc, pen, f, {true});
    } else {
      stroke = RegionPlots(Boundary(fill), pen.color);
    }
  } else {
    RECT sb = box;
    if (pen.insideFrame) {
      // Moving the centre line in by half the width keeps the stroke inside the box. Width 5 and a
      // box from 0 to 20 give corner points at 2 and 17, and the stroke covers pixels 0 to 4 and
      // 15 to 19.
      int in = pen.width / 2;
      sb = {box.left + in, box.top + in, box.right - in, box.bottom - in};
      // When the pen is too wide for the box to be shrunk, the original box is used, since an
      // empty or inverted one would give no usable outline.
      if (sb.right - sb.left < 1 || sb.bottom - sb.top < 1) sb = box;
    }
    std::vector<POINT> outline;
    if (kind == 0) {
      outline = {{sb.left, sb.top}, {sb.right - 1, sb.top}, {sb.right - 1, sb.bottom - 1}, {sb.left, sb.bottom - 1}};
    } else if (kind == 1) {
      outline = ArcPoints(sb, 0, 2 * kPi);
    } else {
      // Round rectangle outline: the four quarter arcs joined.
      int w2 = std::min(sx, (int)(sb.right - sb.left)), h2 = std::min(sy, (int)(sb.bottom - sb.top));
      RECT c[4] = {{sb.right - w2, sb.top, sb.right, sb.top + h2}, {sb.left, sb.top, sb.left + w2, sb.top + h2},
                   {sb.left, sb.bottom - h2, sb.left + w2, sb.bottom}, {sb.right - w2, sb.bottom - h2, sb.right, sb.bottom}};
      for (int q = 0; q < 4; ++q) {
        std::vector<POINT> a = ArcPoints(c[q], q * kPi / 2, kPi / 2);
        outline.insert(outline.end(), a.begin(), a.end());
      }
    }
    stroke = StrokePlots(dc, pen, {outline}, {true});
    // The fill reaches to the centre line of the stroke. FillAndStroke then removes the part the
    // stroke covers, so no gap shows between the two.
    fill = shape(sb);
  }
  FillAndStroke(dc, fill, stroke, true);
  DcEndDraw(dc);
  return TRUE;
}

// The common path of the four arc functions. The arc's points are computed once; Pie adds the
// centre, Chord joins the ends, and both are filled, while Arc and ArcTo are stroked as open
// lines. Both radial points are mapped to device pixels first, as the angles are measured there.
BOOL ArcShape(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, int kind /*0 arc 1 pie 2 chord 3 arcto*/) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc) return FALSE;
  if (DcRecorder* rec = RecorderOf(dc)) {
    switch (kind) {
      case 0: rec->Arc(l, t, r, b, xs, ys, xe, ye); break;
      case 1: rec->Pie(l, t, r, b, xs, ys, xe, ye); break;
      case 2: rec->Chord(l, t, r, b, xs, ys, xe, ye); break;
      default: rec->ArcTo(l, t, r, b, xs, ys, xe, ye); break;
    }
  }
  RECT box = DevBox(dc, l, t, r, b);
  POINT s = dc->ToDevice(xs, ys), e = dc->ToDevice(xe, ye);
  double a0, sweep;
  ArcAngles(dc, box, s, e, a0, sweep);
  std::vector<POINT> arc = ArcPoints(box, a0, sweep);
  POINT centre{(box.left + box.right - 1) / 2, (box.top + box.bottom - 1) / 2};
  if (kind == 3) {
    // ArcTo: a line from the current position to the arc's start, the arc, and the current
    // position moves to the arc's end.
    POINT cur = dc->ToDevice(dc->st.curPos.x, dc->st.curPos.y);
    arc.insert(arc.begin(), cur);
    // Converted back from the device point actually reached, so the new current position is the
    // rounded end of the arc and not the radial point the caller passed.
    dc->st.curPos = dc->ToLogical(arc.back().x, arc.back().y);
  }
  if (dc->pathOpen) {
    if (kind == 1) arc.insert(arc.begin(), centre);
    PathAddFigure(dc, arc, kind == 1 || kind == 2);
    return TRUE;
  }
  if (!dc->surface) return FALSE;
  PenInfo pen = GetPenInfo(dc);
  if (kind == 0 || kind == 3) {
    std::vector<Plot> stroke = StrokePlots(dc, pen, {arc}, {false});
    ApplyPlots(dc, stroke);
    DcEndDraw(dc);
    return TRUE;
  }
  std::vector<POINT> poly = arc;
  // With the centre as the first point, closing the polygon draws the two straight sides of the
  // slice: centre to arc start, and arc end back to the centre.
  if (kind == 1) poly.insert(poly.begin(), centre);
  int n = (int)poly.size();
  Region fill;
  RECT lim = dc->visible;
  // Fewer than three points enclose no area, which happens with very small arcs; the outline is
  // still stroked.
  if (n >= 3) fill.SetPolyPolygon(poly.data(), &n, 1, ALTERNATE, &lim);
  std::vector<Plot> stroke = StrokePlots(dc, pen, {poly}, {true});
  FillAndStroke(dc, fill, stroke, true);
  DcEndDraw(dc);
  return TRUE;
}

uint32_t SysPixel(int index) { return ColorToPixel(GetSysColor(index)); }

// Solid copy fill of a device rectangle (clipped), ignoring the ROP2 like FillRect.
void SolidRect(DcRecord* dc, const Region& clip, RECT r, uint32_t px) {
  // The top byte is cleared, since GDI drawing leaves no alpha behind, and on a monochrome DC the
  // colour becomes plain black or white.
  uint32_t v = dc->Mono() ? MonoPixel(px) : (px & 0x00FFFFFF);
  auto fill = [&](const RECT& rc) {
    for (int y = rc.top; y < rc.bottom; ++y) FillPixels(dc->Pixel(rc.left, y), (size_t)(rc.right - rc.left), v);
  };
  // Region arithmetic is needed only for a clip made of several rectangles. For a simple clip the
  // two rectangles are intersected by hand, which matters because glyphs and radio rings call this
  // once per small square or even per pixel.
  if (clip.Kind() == COMPLEXREGION) {
    for (const RECT& rc : Region::Combine(clip, Region(r), RGN_AND).Rects()) fill(rc);
    return;
  }
  if (clip.IsEmpty()) return;
  // A one-rectangle clip: the rectangles meet directly.
  RECT c = clip.Box();
  RECT a{std::max(std::min(r.left, r.right), c.left), std::max(std::min(r.top, r.bottom), c.top),
         std::min(std::max(r.left, r.right), c.right), std::min(std::max(r.top, r.bottom), c.bottom)};
  if (a.left < a.right && a.top < a.bottom) fill(a);
}

// A brush argument that may be a system colour index plus one.
const BrushObj* ResolveBrush(HBRUSH br, BrushObj& tmp) {
  // Small handle values stand for system colours: 6 means index 5, COLOR_WINDOW. The brush is then
  // built in the caller's `tmp`, and the returned pointer is valid only as long as that variable.
  // Larger values are looked up as real handles, and 0 goes the same way.
  auto v = (uintptr_t)br;
  if (v > 0 && v <= 31) {
    tmp = SolidBrush(GetSysColor((int)v - 1));
    return &tmp;
  }
  return LookupBrush(br);
}

// Fills device rectangles (inside the clip) with a brush as PatBlt(PATCOPY) does.
void CopyFillRects(DcRecord* dc, const std::vector<RECT>& rects, const BrushObj* br) {
  // Writes straight into the surface without any bounds test and without the ROP2, so the
  // rectangles must already lie inside the clip, and the brush must be neither null nor hollow. A
  // solid colour is fetched once and copied along the rows; other brushes are worked out for each
  // row.
  uint32_t solid;
  bool isSolid = br->style == BS_SOLID && BrushPixel(dc, br, 0, 0, false, solid);
  for (const RECT& rc : rects)
    for (int y = rc.top; y < rc.bottom; ++y) {
      uint32_t* row = dc->Pixel(0, y);
      if (isSolid) {
        FillPixels(row + rc.left, (size_t)(rc.right - rc.left), solid);
        continue;
      }
      BrushSpan(dc, br, y, rc.left, rc.right, row);
    }
}

// Fills a device region with a brush as PatBlt(PATCOPY) does.
void CopyFill(DcRecord* dc, const Region& rgn, const BrushObj* br) {
  if (!br || br->style == BS_NULL) return;
  // Intersecting with the clip here is what makes the unchecked writes of CopyFillRects stay
  // within the drawable area.
  CopyFillRects(dc, Region::Combine(rgn, dc->EffectiveClip(), RGN_AND).Rects(), br);
}

Region DevRegion(const DcRecord* dc, const Region& logical) {
  POINT o = dc->ToDevice(0, 0);
  POINT one = dc->ToDevice(1, 1);
  // When one logical unit is one pixel on both axes, moving the region is enough. In GM_ADVANCED
  // this test of a single point cannot rule out a rotation or shear, so the rectangles are mapped
  // one by one there, as they are for scaled mappings.
  if (one.x - o.x == 1 && one.y - o.y == 1 && dc->st.graphicsMode != GM_ADVANCED) {
    Region r = logical;
    r.Offset(o.x, o.y);
    return r;
  }
  std::vector<RECT> rects;
  for (const RECT& rc : logical.Rects()) rects.push_back(DevBox(dc, rc.left, rc.top, rc.right, rc.bottom));
  Region r;
  r.SetRects(rects);
  return r;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

// ---- Lines and curves -------------------------------------------------------------------------------
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->MoveToEx(x, y);
  // The old position is handed out before it is replaced, so a caller may pass it back later to
  // restore it.
  if (old) *old = dc->st.curPos;
  dc->st.curPos = {x, y};
  if (dc->pathOpen) PathMoveTo(dc, dc->ToDevice(x, y));
  return TRUE;
}

// Draws from the current position up to but not including the end point. A following LineTo plots
// that pixel as its first, so connected lines touch the shared point once. The mapping of the old
// position has to come before curPos is changed.
BOOL LineTo(HDC hdc, int x, int y) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->LineTo(x, y);
  POINT a = dc->ToDevice(dc->st.curPos.x, dc->st.curPos.y), b = dc->ToDevice(x, y);
  if (dc->pathOpen) {
    PathLineTo(dc, b);
  } else if (dc->surface) {
    StrokeFigures(dc, {{a, b}}, {false});
  }
  dc->st.curPos = {x, y};
  DcEndDraw(dc);
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int n) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !pts || n < 2) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->Polyline(pts, n);
  std::vector<POINT> v = DevPoints(dc, pts, n);
  if (dc->pathOpen) PathAddFigure(dc, v, false);
  else if (dc->surface) StrokeFigures(dc, {v}, {false});
  DcEndDraw(dc);
  return TRUE;
}

// Like Polyline but starting at the current position, which is put in front of the mapped points,
// and moving it to the last point given. With an open path the points extend the current figure
// instead of forming a new one.
BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD n) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !pts || n == 0) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->PolylineTo(pts, n);
  std::vector<POINT> v = DevPoints(dc, pts, (int)n);
  if (dc->pathOpen) {
    for (const POINT& p : v) PathLineTo(dc, p);
  } else if (dc->surface) {
    v.insert(v.begin(), dc->ToDevice(dc->st.curPos.x, dc->st.curPos.y));
    StrokeFigures(dc, {v}, {false});
  }
  dc->st.curPos = pts[n - 1];
  DcEndDraw(dc);
  return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD n) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !pts || !counts) return FALSE;
  // All counts are checked before the call is reported or drawn, so a bad one in the middle leaves
  // neither a metafile record nor half a picture.
  for (DWORD i = 0; i < n; ++i)
    if (counts[i] < 2) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->PolyPolyline(pts, counts, n);
  std::vector<std::vector<POINT>> figs;
  const POINT* p = pts;
  for (DWORD i = 0; i < n; ++i) {
    figs.push_back(DevPoints(dc, p, (int)counts[i]));
    p += counts[i];
  }
  if (dc->pathOpen) {
    for (auto& f : figs) PathAddFigure(dc, f, false);
  } else if (dc->surface) {
    StrokeFigures(dc, figs, std::vector<bool>(figs.size(), false));
  }
  DcEndDraw(dc);
  return TRUE;
}

// The mapped points are needed in two forms: one flat list with counts for the region, so that
// overlapping polygons are combined by the fill mode, and separate lists for stroking each outline
// as a closed figure.
BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int n) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !pts || !counts || n <= 0) return FALSE;
  for (int i = 0; i < n; ++i)
    if (counts[i] < 2) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->PolyPolygon(pts, counts, n);
  std::vector<std::vector<POINT>> figs;
  std::vector<POINT> all;
  const POINT* p = pts;
  for (int i = 0; i < n; ++i) {
    figs.push_back(DevPoints(dc, p, counts[i]));
    all.insert(all.end(), figs.back().begin(), figs.back().end());
    p += counts[i];
  }
  if (dc->pathOpen) {
    for (auto& f : figs) PathAddFigure(dc, f, true);
    return TRUE;
  }
  if (!dc->surface) return FALSE;
  gdi::Region fill;
  RECT lim = dc->visible;
  fill.SetPolyPolygon(all.data(), counts, n, dc->st.polyFillMode, &lim);
  PenInfo pen = GetPenInfo(dc);
  FillAndStroke(dc, fill, StrokePlots(dc, pen, figs, std::vector<bool>(figs.size(), true)), true);
  DcEndDraw(dc);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int n) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !pts || n < 2) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->Polygon(pts, n);
  // The call was reported as Polygon above. The guard stops PolyPolygon from reporting the same
  // drawing again, and it lasts until this function returns.
  NoRecord quiet;
  return PolyPolygon(hdc, pts, &n, 1);
}

// Both Bézier calls in one: the curves are flattened to device points and then treated as a
// polyline. For the To form the current position is used as the first point, so that the loop over
// the curves is the same for both.
static BOOL BezierImpl(HDC hdc, const POINT* pts, DWORD n, bool to) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !pts) return FALSE;
  // A curve takes three new points after its start. Without the current position the count is
  // therefore 3k + 1, so 7 points make two curves; with it the count is a multiple of 3 and not 0.
  if (to ? (n % 3 != 0 || n == 0) : (n < 4 || (n - 1) % 3 != 0)) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) {
    if (to) r->PolyBezierTo(pts, n);
    else r->PolyBezier(pts, n);
  }
  std::vector<POINT> in;
  if (to) in.push_back(dc->st.curPos);
  in.insert(in.end(), pts, pts + n);
  // The control points are mapped without rounding. Rounding them first would shift the whole
  // curve, while rounding the finished points moves each by half a pixel at most.
  std::vector<double> dx(in.size()), dy(in.size());
  for (size_t i = 0; i < in.size(); ++i) dc->ToDeviceF(in[i].x, in[i].y, dx[i], dy[i]);
  std::vector<POINT> out{dc->ToDevice(in[0].x, in[0].y)};
  for (size_t i = 0; i + 3 < in.size(); i += 3)
    Bezier(out, dx[i], dy[i], dx[i + 1], dy[i + 1], dx[i + 2], dy[i + 2], dx[i + 3], dy[i + 3]);
  if (to) dc->st.curPos = in.back();
  if (dc->pathOpen) {
    if (to) {
      for (size_t i = 1; i < out.size(); ++i) PathLineTo(dc, out[i]);
    } else {
      PathAddFigure(dc, out, false);
    }
  } else if (dc->surface) {
    StrokeFigures(dc, {out}, {false});
  }
  DcEndDraw(dc);
  return TRUE;
}

BOOL PolyBezier(HDC hdc, const POINT* pts, DWORD n) { return BezierImpl(hdc, pts, n, false); }
BOOL PolyBezierTo(HDC hdc, const POINT* pts, DWORD n) { return BezierImpl(hdc, pts, n, true); }

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) { return BoxShape(hdc, l, t, r, b, 0, 0, 0); }
BOOL Ellipse(HDC hdc, int l, int t, int r, int b) { return BoxShape(hdc, l, t, r, b, 1, 0, 0); }
BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) { return BoxShape(hdc, l, t, r, b, 2, w, h); }
BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, l, t, r, b, xs, ys, xe, ye, 0);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, l, t, r, b, xs, ys, xe, ye, 1);
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, l, t, r, b, xs, ys, xe, ye, 2);
}
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(hdc, l, t, r, b, xs, ys, xe, ye, 3);
}

// Draws a line to the start of a circular arc and then the arc, by way of LineTo, Arc and ArcTo.
// Those take the direction from the DC state, so it is set from the sign of the sweep and put back
// before returning.
BOOL AngleArc(HDC hdc, int x, int y, DWORD r, FLOAT start, FLOAT sweep) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  double a0 = start * kPi / 180, a1 = (start + sweep) * kPi / 180;
  int sx = x + (int)std::lround(r * std::cos(a0)), sy = y - (int)std::lround(r * std::sin(a0));
  int ex = x + (int)std::lround(r * std::cos(a1)), ey = y - (int)std::lround(r * std::sin(a1));
  int dir = dc->st.arcDirection;
  dc->st.arcDirection = sweep >= 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE;
  BOOL ok;
  if (std::fabs(sweep) >= 360) {
    // A full turn passes the same start and end point, which ArcAngles turns into a whole ellipse.
    // The + 1 makes up for the excluded right and bottom edges: x 50 and r 10 give a box from 40
    // to 61, whose centre is 50 and radius 10 when a unit is a pixel.
    ok = LineTo(hdc, sx, sy) && Arc(hdc, x - (int)r, y - (int)r, x + (int)r + 1, y + (int)r + 1, sx, sy, sx, sy);
    // Arc leaves the current position alone. It is set to the arc's start, which is also its end
    // after a full turn.
    dc->st.curPos = {sx, sy};
  } else {
    ok = ArcTo(hdc, x - (int)r, y - (int)r, x + (int)r + 1, y + (int)r + 1, sx, sy, ex, ey);
  }
  dc->st.arcDirection = dir;
  return ok;
}

// ---- Pixels ---------------------------------------------------------------------------------------------
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !dc->surface) return CLR_INVALID;
  if (DcRecorder* r = RecorderOf(dc)) r->SetPixelV(x, y, color);
  POINT p = dc->ToDevice(x, y);
  // The clip lies within the visible rectangle, so a point that passes this test may be written
  // without a further check.
  if (!dc->EffectiveClip().Contains(p.x, p.y)) return CLR_INVALID;
  uint32_t v = ColorToPixel(color);
  if (dc->Mono()) v = MonoPixel(v);
  *dc->Pixel(p.x, p.y) = v;
  DcEndDraw(dc);
  // Returns the colour as stored, which on a monochrome DC is black or white and may differ from
  // the one asked for.
  return PixelToColor(v);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !dc->surface) return CLR_INVALID;
  POINT p = dc->ToDevice(x, y);
  if (!dc->EffectiveClip().Contains(p.x, p.y)) return CLR_INVALID;
  // The top byte of a pixel may hold alpha, which has no place in a COLORREF, and is removed.
  // Points outside the clip were answered with CLR_INVALID, so the read stays within the surface.
  return PixelToColor(*dc->Pixel(p.x, p.y)) & 0x00FFFFFF;
}

// ---- Rectangle and region fills ------------------------------------------------------------------------
int FillRect(HDC hdc, const RECT* rc, HBRUSH br) {
  DcRecord* dc = DcBeginDraw(hdc);
  BrushObj tmp;
  const BrushObj* b = ResolveBrush(br, tmp);
  if (!dc || !rc || !b || !dc->surface) return 0;
  if (DcRecorder* r = RecorderOf(dc)) r->FillRect(rc, br);
  POINT p1 = dc->ToDevice(rc->left, rc->top), p2 = dc->ToDevice(rc->right, rc->bottom);
  // A hollow brush draws nothing yet the call still succeeds. The corners may come in any order
  // here, because ClipRects accepts them so; the fill ignores the ROP2.
  if (b->style != BS_NULL) CopyFillRects(dc, dc->ClipRects(RECT{p1.x, p1.y, p2.x, p2.y}), b);
  DcEndDraw(dc);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH br) {
  DcRecord* dc = DcBeginDraw(hdc);
  BrushObj tmp;
  const BrushObj* b = ResolveBrush(br, tmp);
  if (!dc || !rc || !b || !dc->surface) return 0;
  POINT p1 = dc->ToDevice(rc->left, rc->top), p2 = dc->ToDevice(rc->right, rc->bottom);
  // Unlike FillRect, corners in the wrong order or an empty rectangle are refused, so a mapping
  // that flips an axis makes the call return 0 when the logical corners are in normal order.
  if (p2.x <= p1.x || p2.y <= p1.y) return 0;
  gdi::Region outer(RECT{p1.x, p1.y, p2.x, p2.y});
  gdi::Region inner(RECT{p1.x + 1, p1.y + 1, p2.x - 1, p2.y - 1});
  CopyFill(dc, gdi::Region::Combine(outer, inner, RGN_DIFF), b);
  DcEndDraw(dc);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
  if (!rc) return FALSE;
  return PatBlt(hdc, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, DSTINVERT);
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH br) {
  DcRecord* dc = DcBeginDraw(hdc);
  RegionObj* r = LookupRegion(rgn);
  BrushObj tmp;
  const BrushObj* b = ResolveBrush(br, tmp);
  if (!dc || !r || !b || !dc->surface) return FALSE;
  if (DcRecorder* rec = RecorderOf(dc)) rec->FillRgn(rgn, br);
  // The last argument selects a PatBlt-like fill, in which the background of a hatched brush is
  // drawn whatever the background mode. The fill still goes through the ROP2, unlike FillRect.
  PaintRegion(dc, DevRegion(dc, r->rgn), b, false);
  DcEndDraw(dc);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !LookupRegion(rgn)) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->PaintRgn(rgn);
  // PaintRgn has been reported under its own name; the FillRgn used to carry it out must not add a
  // second record.
  NoRecord quiet;
  return FillRgn(hdc, rgn, dc->st.brush);
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH br, int w, int h) {
  DcRecord* dc = DcBeginDraw(hdc);
  RegionObj* r = LookupRegion(rgn);
  BrushObj tmp;
  const BrushObj* b = ResolveBrush(br, tmp);
  if (!dc || !r || !b || !dc->surface || w < 0 || h < 0) return FALSE;
  gdi::Region dev = DevRegion(dc, r->rgn);
  // A pixel stays in the inner part only if all pixels up to w to its left and right and up to h
  // above and below are in the region too. What is removed is the frame. With w = 0 or h = 0 that
  // direction adds no border, and with both 0 nothing is painted.
  gdi::Region inner = dev;
  for (int i = 1; i <= w; ++i)
    for (int s : {-i, i}) {
      gdi::Region t = dev;
      t.Offset(s, 0);
      inner = gdi::Region::Combine(inner, t, RGN_AND);
    }
  for (int i = 1; i <= h; ++i)
    for (int s : {-i, i}) {
      gdi::Region t = dev;
      t.Offset(0, s);
      inner = gdi::Region::Combine(inner, t, RGN_AND);
    }
  PaintRegion(dc, gdi::Region::Combine(dev, inner, RGN_DIFF), b, false);
  DcEndDraw(dc);
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
  DcRecord* dc = DcBeginDraw(hdc);
  RegionObj* r = LookupRegion(rgn);
  if (!dc || !r || !dc->surface) return FALSE;
  // The region is intersected with the clip beforehand, so the loops can reach the pixels
  // directly. Its rectangles do not overlap, and each pixel is inverted once.
  gdi::Region a = gdi::Region::Combine(DevRegion(dc, r->rgn), dc->EffectiveClip(), RGN_AND);
  for (const RECT& rc : a.Rects())
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) {
        uint32_t* p = dc->Pixel(x, y);
        *p = dc->Mono() ? (~*p & 0x00FFFFFF) : ~*p;
      }
  DcEndDraw(dc);
  return TRUE;
}

// The focus rectangle: every other pixel of the frame inverted (by the parity of x + y), so
// drawing it twice removes it.
BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !rc || !dc->surface) return FALSE;
  POINT p1 = dc->ToDevice(rc->left, rc->top), p2 = dc->ToDevice(rc->right, rc->bottom);
  int l = std::min(p1.x, p2.x), r = std::max(p1.x, p2.x), t = std::min(p1.y, p2.y), b = std::max(p1.y, p2.y);
  if (l >= r || t >= b) return TRUE;
  gdi::Region clip = dc->EffectiveClip();
  auto inv = [&](int x, int y) {
    if (((x + y) & 1) == 0 && clip.Contains(x, y)) {
      uint32_t* p = dc->Pixel(x, y);
      *p = dc->Mono() ? (~*p & 0x00FFFFFF) : (*p ^ 0x00FFFFFF);
    }
  };
  for (int x = l; x < r; ++x) inv(x, t);
  // The rows and columns are split so that no pixel of the frame is visited twice, since a second
  // inversion would undo the first. A frame one pixel high skips its bottom row, the columns leave
  // out the corners, and one that is a single pixel wide skips its right side.
  if (b - 1 > t)
    for (int x = l; x < r; ++x) inv(x, b - 1);
  for (int y = t + 1; y < b - 1; ++y) {
    inv(l, y);
    if (r - 1 > l) inv(r - 1, y);
  }
  DcEndDraw(dc);
  return TRUE;
}

// ---- Edges ------------------------------------------------------------------------------------------------
// Classic 3-D edges: each border (outer, inner) is a top-left and a bottom-right colour pair;
// the top-left lines stop one pixel short so that the bottom-right colour owns the top-right
// and bottom-left corners.
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !rc) return FALSE;
  RECT r = *rc;
  POINT p1 = dc->ToDevice(r.left, r.top), p2 = dc->ToDevice(r.right, r.bottom);
  RECT d{p1.x, p1.y, p2.x, p2.y};
  gdi::Region clip = dc->EffectiveClip();
  // A DC without a surface still goes through the whole calculation, so that BF_ADJUST gives the
  // inner rectangle even when nothing can be drawn.
  bool draw = dc->surface != nullptr;
  // A value of -1 marks a border that was not asked for. It is skipped later and takes no room, so
  // an edge with one border shrinks the rectangle by one pixel and one with two borders by two.
  int outerTL = -1, outerBR = -1, innerTL = -1, innerBR = -1;
  if (edge & BDR_RAISEDOUTER) { outerTL = COLOR_3DLIGHT; outerBR = COLOR_3DDKSHADOW; }
  else if (edge & BDR_SUNKENOUTER) { outerTL = COLOR_3DSHADOW; outerBR = COLOR_3DHILIGHT; }
  if (edge & BDR_RAISEDINNER) { innerTL = COLOR_3DHILIGHT; innerBR = COLOR_3DSHADOW; }
  else if (edge & BDR_SUNKENINNER) { innerTL = COLOR_3DDKSHADOW; innerBR = COLOR_3DLIGHT; }
  if (flags & BF_SOFT) {
    if (edge & BDR_RAISEDOUTER) outerTL = COLOR_3DHILIGHT;
    if (edge & BDR_RAISEDINNER) innerTL = COLOR_3DLIGHT;
  }
  // Flat and mono edges give both sides of a border the same colour. BF_MONO wins when both flags
  // are set, as it is tested first for the outer and the inner colour.
  if (flags & (BF_FLAT | BF_MONO)) {
    int o = (flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW;
    int i = (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE;
    if (outerTL >= 0) outerTL = outerBR = o;
    if (innerTL >= 0) innerTL = innerBR = i;
  }
  int borders[2][2] = {{outerTL, outerBR}, {innerTL, innerBR}};
  if (flags & BF_DIAGONAL) {
    // A diagonal edge: one line per border from corner to corner.
    for (auto& bd : borders) {
      if (bd[0] < 0) continue;
      uint32_t c = SysPixel((flags & BF_BOTTOM) ? bd[1] : bd[0]);
      POINT a, b;
      // LinePixels leaves out the last point, so the end is given one step beyond the corner. The
      // flag groups share the bits of the sides, hence the comparison with the complete mask and
      // not just a test for non-zero.
      if ((flags & BF_DIAGONAL_ENDTOPRIGHT) == BF_DIAGONAL_ENDTOPRIGHT) { a = {d.left, d.bottom - 1}; b = {d.right, d.top - 1}; }
      else if ((flags & BF_DIAGONAL_ENDBOTTOMRIGHT) == BF_DIAGONAL_ENDBOTTOMRIGHT) { a = {d.left, d.top}; b = {d.right, d.bottom}; }
      else if ((flags & BF_DIAGONAL_ENDTOPLEFT) == BF_DIAGONAL_ENDTOPLEFT) { a = {d.right - 1, d.bottom - 1}; b = {d.left - 1, d.top - 1}; }
      else { a = {d.right - 1, d.top}; b = {d.left - 1, d.bottom}; }
      if (draw) LinePixels(a, b, [&](int x, int y) { SolidRect(dc, clip, {x, y, x + 1, y + 1}, c); });
      // The second border is drawn one pixel further in, on a rectangle made smaller on all four
      // sides.
      d.left++; d.top++; d.right--; d.bottom--;
    }
    DcEndDraw(dc);
    return TRUE;
  }
  for (auto& bd : borders) {
    if (bd[0] < 0 || d.right <= d.left || d.bottom <= d.top) continue;
    uint32_t tl = SysPixel(bd[0]), br = SysPixel(bd[1]);
    if (draw) {
      if (flags & BF_LEFT) SolidRect(dc, clip, {d.left, d.top, d.left + 1, d.bottom - 1}, tl);
      if (flags & BF_TOP) SolidRect(dc, clip, {d.left, d.top, d.right - 1, d.top + 1}, tl);
      if (flags & BF_RIGHT) SolidRect(dc, clip, {d.right - 1, d.top, d.right, d.bottom}, br);
      if (flags & BF_BOTTOM) SolidRect(dc, clip, {d.left, d.bottom - 1, d.right, d.bottom}, br);
    }
    // Only the sides that were asked for move inwards. A rectangle 0, 0, 100, 20 with EDGE_RAISED
    // and BF_RECT ends as 2, 2, 98, 18 after both borders; with BF_BOTTOM alone it would end as 0,
    // 0, 100, 18. BF_MIDDLE fills what remains and BF_ADJUST returns it.
    if (flags & BF_LEFT) d.left++;
    if (flags & BF_TOP) d.top++;
    if (flags & BF_RIGHT) d.right--;
    if (flags & BF_BOTTOM) d.bottom--;
  }
  if ((flags & BF_MIDDLE) && draw && d.right > d.left && d.bottom > d.top)
    SolidRect(dc, clip, d, SysPixel((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
  if (flags & BF_ADJUST) {
    POINT a = dc->ToLogical(d.left, d.top), b = dc->ToLogical(d.right, d.bottom);
    *rc = {a.x, a.y, b.x, b.y};
  }
  DcEndDraw(dc);
  return TRUE;
}

// ---- Frame controls -----------------------------------------------------------------------------------------
namespace {

// Draws a glyph given as rows of '#' centred in the device rectangle, scaled by whole pixels.
void Glyph(DcRecord* dc, const gdi::Region& clip, const RECT& d, const char* const* rows, int n, uint32_t c) {
  // The width comes from the first row, so all rows of a glyph must have the same length, and n
  // must not exceed the number of rows.
  int w = (int)std::strlen(rows[0]);
  // The scale leaves about three glyph cells free on each side and is at least 1. A 7 x 7 glyph in
  // a 40 x 40 rectangle gets 40 / 13 = 3, is 21 pixels wide and starts 9 pixels in. In a very
  // small rectangle the glyph can stick out, and the clip alone limits it.
  int s = std::max(1, std::min((int)(d.right - d.left) / (w + 6), (int)(d.bottom - d.top) / (n + 6)));
  int x0 = (d.left + d.right - w * s) / 2, y0 = (d.top + d.bottom - n * s) / 2;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < w; ++i)
      if (rows[j][i] == '#') SolidRect(dc, clip, {x0 + i * s, y0 + j * s, x0 + (i + 1) * s, y0 + (j + 1) * s}, c);
}

// The number of rows is passed separately where a glyph is drawn, so changing the height of one of
// these tables means changing the count at its uses as well.
const char* const kCheck[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
const char* const kClose[] = {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
const char* const kMin[] = {"......", "......", "......", "......", "......", "######", "######"};
const char* const kMax[] = {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                            "#.......#", "#########"};
const char* const kRestore[] = {"...######", "...######", "...#....#", "######..#", "######..#", "#....####",
                                "#....#...", "#....#...", "######..."};
const char* const kHelp[] = {"..####..", ".##..##.", ".....##.", "....##..", "...##...", "...##...", "........",
                             "...##..."};
const char* const kBullet[] = {"..##..", ".####.", "######", "######", ".####.", "..##.."};
const char* const kUp[] = {"...#...", "..###..", ".#####.", "#######"};
const char* const kDown[] = {"#######", ".#####.", "..###..", "...#..."};
const char* const kLeft[] = {"...#", "..##", ".###", "####", ".###", "..##", "...#"};
const char* const kRight[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};

}  // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !rc || !dc->surface) return FALSE;
  POINT p1 = dc->ToDevice(rc->left, rc->top), p2 = dc->ToDevice(rc->right, rc->bottom);
  RECT d{p1.x, p1.y, p2.x, p2.y};
  gdi::Region clip = dc->EffectiveClip();
  // The low byte says which control of the type is meant; the flags for pushed, inactive, checked
  // and the like lie above it and are tested on `state` itself.
  UINT kind = state & 0xFF;
  bool pushed = (state & DFCS_PUSHED) != 0, inactive = (state & DFCS_INACTIVE) != 0;
  bool flat = (state & (DFCS_FLAT | DFCS_MONO)) != 0;
  uint32_t ink = SysPixel(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  // Draws a push button's edge and face and changes r to the area inside. DrawEdge takes logical
  // coordinates, so the device rectangle is converted there and back. For a pushed button the area
  // is moved by one pixel down and right, which moves the glyph centred in it.
  auto button = [&](RECT& r) {
    RECT lr = {dc->ToLogical(r.left, r.top).x, dc->ToLogical(r.left, r.top).y, dc->ToLogical(r.right, r.bottom).x,
               dc->ToLogical(r.right, r.bottom).y};
    UINT edge = flat ? BDR_SUNKENOUTER : (pushed || (state & DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
    DrawEdge(hdc, &lr, edge, BF_RECT | BF_MIDDLE | BF_ADJUST | (flat ? BF_FLAT : 0));
    POINT a = dc->ToDevice(lr.left, lr.top), b = dc->ToDevice(lr.right, lr.bottom);
    r = {a.x, a.y, b.x, b.y};
    if (pushed) { r.left++; r.top++; r.right++; r.bottom++; }
  };
  switch (type) {
    case DFC_BUTTON: {
      if (kind & DFCS_BUTTONPUSH) {
        button(d);
        break;
      }
      // Check boxes and radio buttons are square, at the left of the rectangle and centred
      // vertically: an area 10 wide and 20 high gives a box of 10 starting 5 pixels down.
      int s = std::min(d.right - d.left, d.bottom - d.top);
      RECT box{d.left, d.top + (d.bottom - d.top - s) / 2, d.left + s, d.top + (d.bottom - d.top - s) / 2 + s};
      uint32_t face = SysPixel(pushed || inactive ? COLOR_3DFACE : COLOR_WINDOW);
      if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        gdi::Region disc;
        disc.SetEllipse(box);
        // The mask variant is black where the button is and white around it, for a caller that
        // combines it with an image, so no colours of the scheme are used.
        if (kind & DFCS_BUTTONRADIOMASK) {
          SolidRect(dc, clip, box, 0xFFFFFF);
          for (const RECT& r : disc.Rects()) SolidRect(dc, clip, r, 0);
          break;
        }
        // Two rings: shadow over the upper left, highlight over the lower right.
        gdi::Region ring = Boundary(disc);
        gdi::Region inner = gdi::Region::Combine(disc, ring, RGN_DIFF);
        gdi::Region ring2 = Boundary(inner);
        gdi::Region inside = gdi::Region::Combine(inner, ring2, RGN_DIFF);
        int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        // The sign of (x - cx) + (y - cy) splits the ring along the diagonal from bottom left to
        // top right; pixels above it are in shadow, the others light. The second ring is treated
        // the same with the darker and the softer colour.
        for (const RECT& r : ring.Rects())
          for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
              SolidRect(dc, clip, {x, y, x + 1, y + 1}, SysPixel((x - cx) + (y - cy) < 0 ? COLOR_3DSHADOW : COLOR_3DHILIGHT));
        for (const RECT& r : ring2.Rects())
          for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
              SolidRect(dc, clip, {x, y, x + 1, y + 1}, SysPixel((x - cx) + (y - cy) < 0 ? COLOR_3DDKSHADOW : COLOR_3DLIGHT));
        for (const RECT& r : inside.Rects()) SolidRect(dc, clip, r, face);
        if (state & DFCS_CHECKED) {
          // The dot is about a third of the button, at least 2 pixels: a button of 13 gets a dot
          // of 4.
          int q = std::max(2, s / 3);
          gdi::Region dot;
          dot.SetEllipse({cx - q / 2, cy - q / 2, cx - q / 2 + q, cy - q / 2 + q});
          for (const RECT& r : dot.Rects()) SolidRect(dc, clip, r, ink);
        }
      } else {
        RECT lb = {dc->ToLogical(box.left, box.top).x, dc->ToLogical(box.left, box.top).y,
                   dc->ToLogical(box.right, box.bottom).x, dc->ToLogical(box.right, box.bottom).y};
        DrawEdge(hdc, &lb, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST | (flat ? BF_MONO : 0));
        POINT a = dc->ToDevice(lb.left, lb.top), b = dc->ToDevice(lb.right, lb.bottom);
        RECT in{a.x, a.y, b.x, b.y};
        // A checked three-state box shows the undecided state: a grey field with the mark in the
        // shadow colour instead of the text colour.
        bool third = (kind & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
        SolidRect(dc, clip, in, third ? SysPixel(COLOR_3DFACE) : face);
        if (state & DFCS_CHECKED) Glyph(dc, clip, in, kCheck, 7, third ? SysPixel(COLOR_3DSHADOW) : ink);
      }
      break;
    }
    case DFC_SCROLL: {
      if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        SolidRect(dc, clip, d, SysPixel(COLOR_3DFACE));
        int s = std::min(d.right - d.left, d.bottom - d.top);
        // Draws diagonals at distance k from the bottom right corner, each running from the bottom
        // edge up to the right edge. They repeat in groups of four: one light, two dark and one
        // left as background, which gives the look of ridges.
        for (int k = 0; k < s; ++k) {
          int phase = k % 4;
          if (phase == 3) continue;
          uint32_t c = SysPixel(phase == 0 ? COLOR_3DHILIGHT : COLOR_3DSHADOW);
          for (int i = 0; i <= k; ++i) SolidRect(dc, clip, {d.right - 1 - k + i, d.bottom - 1 - i, d.right - k + i, d.bottom - i}, c);
        }
        break;
      }
      button(d);
      const char* const* g = kUp;
      int n = 4;
      switch (kind) {
        case DFCS_SCROLLDOWN: case DFCS_SCROLLCOMBOBOX: g = kDown; break;
        case DFCS_SCROLLLEFT: g = kLeft; n = 7; break;
        case DFCS_SCROLLRIGHT: g = kRight; n = 7; break;
        default: break;
      }
      // An inactive glyph is embossed. The light copy, one pixel down and right, has to come
      // first, so that the dark one covers it where they overlap.
      if (inactive) {
        RECT off{d.left + 1, d.top + 1, d.right + 1, d.bottom + 1};
        Glyph(dc, clip, off, g, n, SysPixel(COLOR_3DHILIGHT));
        Glyph(dc, clip, d, g, n, SysPixel(COLOR_3DSHADOW));
      } else {
        Glyph(dc, clip, d, g, n, ink);
      }
      break;
    }
    case DFC_CAPTION: {
      button(d);
      const char* const* g = kClose;
      int n = 7;
      switch (kind) {
        case DFCS_CAPTIONMIN: g = kMin; break;
        case DFCS_CAPTIONMAX: g = kMax; n = 9; break;
        case DFCS_CAPTIONRESTORE: g = kRestore; n = 9; break;
        case DFCS_CAPTIONHELP: g = kHelp; n = 8; break;
        default: break;
      }
      if (inactive) {
        RECT off{d.left + 1, d.top + 1, d.right + 1, d.bottom + 1};
        Glyph(dc, clip, off, g, n, SysPixel(COLOR_3DHILIGHT));
        Glyph(dc, clip, d, g, n, SysPixel(COLOR_3DSHADOW));
      } else {
        Glyph(dc, clip, d, g, n, ink);
      }
      if (state & DFCS_ADJUSTRECT) {
        POINT a = dc->ToLogical(d.left, d.top), b = dc->ToLogical(d.right, d.bottom);
        *rc = {a.x, a.y, b.x, b.y};
      }
      break;
    }
    case DFC_MENU: case DFC_POPUPMENU: {
      // Menu glyphs are masks: black on white, for the caller to blit in its colours.
      SolidRect(dc, clip, d, 0xFFFFFF);
      switch (kind) {
        case DFCS_MENUCHECK: Glyph(dc, clip, d, kCheck, 7, 0); break;
        case DFCS_MENUBULLET: Glyph(dc, clip, d, kBullet, 6, 0); break;
        default: Glyph(dc, clip, d, kRight, 7, 0); break;
      }
      break;
    }
    default:
      return FALSE;
  }
  DcEndDraw(dc);
  return TRUE;
}

// ---- Flood fill -----------------------------------------------------------------------------------------
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type) {
  DcRecord* dc = DcBeginDraw(hdc);
  if (!dc || !dc->surface) return FALSE;
  POINT s = dc->ToDevice(x, y);
  gdi::Region clip = dc->EffectiveClip();
  if (!clip.Contains(s.x, s.y)) return FALSE;
  RECT box = clip.Box();
  int w = box.right - box.left, h = box.bottom - box.top;
  // The key is brought to the form the pixels have, without the top byte and as black or white on
  // a monochrome DC; otherwise the comparison could never match there.
  uint32_t key = ColorToPixel(color) & 0x00FFFFFF;
  if (dc->Mono()) key = MonoPixel(key);
  // For a surface fill the area consists of pixels of the given colour; for a border fill, of
  // pixels that do not have it. If the starting pixel itself fails this test, nothing is filled
  // and the call reports failure.
  auto match = [&](int px, int py) {
    uint32_t v = *dc->Pixel(px, py) & 0x00FFFFFF;
    return type == FLOODFILLSURFACE ? v == key : v != key;
  };
  if (!match(s.x, s.y)) return FALSE;
  // One byte for each pixel of the clip's bounding box. A pixel is marked when it is first looked
  // at, not when it is taken from the queue, so it cannot be queued by two neighbours and is
  // tested once.
  std::vector<uint8_t> seen((size_t)w * h, 0);
  std::vector<std::vector<Span>> rows((size_t)h);
  std::deque<POINT> q{s};
  seen[(size_t)(s.y - box.top) * w + (s.x - box.left)] = 1;
  while (!q.empty()) {
    POINT p = q.front();
    q.pop_front();
    rows[(size_t)(p.y - box.top)].push_back({p.x, p.x + 1});
    const POINT nb[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (const POINT& n : nb) {
      if (n.x < box.left || n.y < box.top || n.x >= box.right || n.y >= box.bottom) continue;
      uint8_t& sflag = seen[(size_t)(n.y - box.top) * w + (n.x - box.left)];
      if (sflag) continue;
      sflag = 1;
      // The bounding box may contain areas outside a complex clip, so the clip is asked as well
      // before the pixel is read.
      if (clip.Contains(n.x, n.y) && match(n.x, n.y)) q.push_back(n);
    }
  }
  gdi::Region area;
  area.SetRows(box.top, rows);
  // Painting starts after the search is complete. If pixels were changed during it, the new colour
  // could alter what the search finds.
  PaintRegion(dc, area, CurrentBrush(dc), false);
  DcEndDraw(dc);
  return TRUE;
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF color) { return ExtFloodFill(hdc, x, y, color, FLOODFILLBORDER); }

// ---- Paths -----------------------------------------------------------------------------------------------
BOOL BeginPath(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->BeginPath();
  dc->path.clear();
  dc->pathOpen = true;
  dc->pathDone = false;
  // The path begins with a figure holding just the current position, so that a LineTo has
  // something to extend. If nothing follows, the figure keeps a single point and TakePathRegion
  // drops it.
  dc->path.push_back({{dc->ToDevice(dc->st.curPos.x, dc->st.curPos.y)}, false});
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !dc->pathOpen) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->EndPath();
  dc->pathOpen = false;
  dc->pathDone = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->AbortPath();
  dc->path.clear();
  dc->pathOpen = dc->pathDone = false;
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !dc->pathOpen || dc->path.empty()) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->CloseFigure();
  // Only marks the figure. The current position is not changed, and the next PathLineTo sees the
  // mark and starts a new figure.
  dc->path.back().closed = true;
  return TRUE;
}

BOOL FlattenPath(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  return dc && dc->pathDone;  // paths are kept flattened
}

namespace {

// The finished path as a region (device coordinates), and the path is used up. A region that is
// only painted is made within the device's drawable rectangle (a raster target's), so a path
// reaching far beyond it costs no rows outside.
bool TakePathRegion(DcRecord* dc, gdi::Region& out, std::vector<std::vector<POINT>>* figs, std::vector<bool>* closed,
                    bool bForPainting = false) {
  if (!dc->pathDone) return false;
  std::vector<POINT> all;
  std::vector<int> counts;
  for (const PathFigure& f : dc->path) {
    // Figures of a single point, left by moves without a line, have neither outline nor area and
    // are passed over.
    if (f.pts.size() < 2) continue;
    all.insert(all.end(), f.pts.begin(), f.pts.end());
    counts.push_back((int)f.pts.size());
    if (figs) {
      figs->push_back(f.pts);
      closed->push_back(f.closed);
    }
  }
  const RECT* limit = bForPainting && dc->vector == nullptr ? &dc->visible : nullptr;
  if (!counts.empty()) out.SetPolyPolygon(all.data(), counts.data(), (int)counts.size(), dc->st.polyFillMode, limit);
  // The path can be used once. After this, the functions that need a finished path fail until a
  // new one has been built and ended.
  dc->path.clear();
  dc->pathDone = false;
  return true;
}

}  // namespace

HRGN PathToRegion(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  gdi::Region r;
  if (!dc || !TakePathRegion(dc, r, nullptr, nullptr)) return nullptr;
  // The region is in device coordinates.
  std::vector<RECT> rects = r.Rects();
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  if (RegionObj* o = LookupRegion(h)) o->rgn = r;
  return h;
}

BOOL FillPath(HDC hdc) {
  DcRecord* dc = DcBeginDraw(hdc);
  gdi::Region r;
  if (!dc || !dc->pathDone) return FALSE;
  if (DcRecorder* rec = RecorderOf(dc)) rec->FillPath();
  TakePathRegion(dc, r, nullptr, nullptr, true);
  if (dc->surface) PaintRegion(dc, r, CurrentBrush(dc), true);
  DcEndDraw(dc);
  return TRUE;
}

BOOL StrokePath(HDC hdc) {
  DcRecord* dc = DcBeginDraw(hdc);
  gdi::Region r;
  std::vector<std::vector<POINT>> figs;
  std::vector<bool> closed;
  if (!dc || !dc->pathDone) return FALSE;
  if (DcRecorder* rec = RecorderOf(dc)) rec->StrokePath();
  TakePathRegion(dc, r, &figs, &closed);
  if (dc->surface) StrokeFigures(dc, figs, closed);
  DcEndDraw(dc);
  return TRUE;
}

BOOL StrokeAndFillPath(HDC hdc) {
  DcRecord* dc = DcBeginDraw(hdc);
  gdi::Region r;
  std::vector<std::vector<POINT>> figs;
  std::vector<bool> closed;
  if (!dc || !dc->pathDone) return FALSE;
  if (DcRecorder* rec = RecorderOf(dc)) rec->StrokeAndFillPath();
  TakePathRegion(dc, r, &figs, &closed, true);
  if (dc->surface) {
    PenInfo pen = GetPenInfo(dc);
    // All figures are stroked as closed, whatever their own flag says, so that the outline matches
    // the area, which the region fill closes as well. The fill then leaves out the pixels of the
    // stroke.
    FillAndStroke(dc, r, StrokePlots(dc, pen, figs, std::vector<bool>(figs.size(), true)), true);
  }
  DcEndDraw(dc);
  return TRUE;
}

int SelectClipPath(HDC hdc, int mode) {
  DcRecord* dc = LookupDC(hdc);
  gdi::Region r;
  if (!dc || !TakePathRegion(dc, r, nullptr, nullptr)) return FALSE;
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  LookupRegion(h)->rgn = r;
  // A temporary region object carries the path's area, so the combining modes are handled by
  // ExtSelectClipRgn and not repeated here. The clip takes a copy, and the object is deleted
  // afterwards.
  int k = ExtSelectClipRgn(hdc, h, mode);  // reported as the clip region it sets
  DeleteObject(h);
  return k != ERROR;
}

// ---- Icons ------------------------------------------------------------------------------------------------
namespace {

// Makes an independent copy, scaled when cx or cy is positive, and returns a handle the caller has
// to delete, or null on failure. The copy is a 32-bit DIB section on request, else an ordinary
// bitmap; a monochrome source stays monochrome in both cases.
HBITMAP CopyBitmap(HBITMAP src, int cx = 0, int cy = 0, bool dibSection = false) {
  BitmapObj* s = LookupBitmap(src);
  if (!s) return nullptr;
  int w = cx > 0 ? cx : s->width, h = cy > 0 ? cy : s->height;
  // The surface of a 24-bit DIB section is a working copy, so changes the program made to its bits
  // are brought in before the pixels are read.
  if (s->dibSync) s->ImportDibBits();
  cairo_surface_flush(s->surface);
  HBITMAP out;
  BitmapObj* d;
  if (dibSection && !s->Mono()) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits;
    out = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    d = LookupBitmap(out);
  } else {
    d = NewBitmap(w, h, s->Mono() ? 1 : (s->bitCount == 24 ? 24 : 32));
    if (!d) return nullptr;
    RegisterObject(d);
    out = (HBITMAP)d;
  }
  if (!d) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Picks the source pixel under the centre of the target pixel. Shrinking 32 to 16, x = 3
      // gives 7 * 32 / 32 = 7; at equal sizes the result is x itself. The 64-bit products avoid
      // overflow with large bitmaps, and the index stays below the source size.
      int sx = (int)(((2LL * x + 1) * s->width) / (2LL * w)), sy = (int)(((2LL * y + 1) * s->height) / (2LL * h));
      d->Row(y)[x] = s->Row(sy)[sx];
    }
  cairo_surface_mark_dirty(d->surface);
  return out;
}

// A 32-bit bitmap whose top bytes are all zero is taken to have no alpha. Drawn as alpha it would
// be invisible, so DrawIconEx falls back to the mask for it.
bool HasAlpha(BitmapObj* c) {
  if (!c || c->bitCount != 32) return false;
  for (int y = 0; y < c->height; ++y)
    for (int x = 0; x < c->width; ++x)
      if (c->Row(y)[x] >> 24) return true;
  return false;
}

}  // namespace

HICON CreateIconIndirect(PICONINFO info) {
  if (!info || !LookupBitmap(info->hbmMask)) return nullptr;
  if (info->hbmColor && !LookupBitmap(info->hbmColor)) return nullptr;
  auto* ic = new IconObj;
  ic->fIcon = info->fIcon;
  ic->xHotspot = info->xHotspot;
  ic->yHotspot = info->yHotspot;
  // The icon gets copies of both bitmaps, so the caller goes on owning the ones it passed and may
  // delete them.
  ic->mask = CopyBitmap(info->hbmMask);
  ic->color = info->hbmColor ? CopyBitmap(info->hbmColor) : nullptr;
  BitmapObj* m = LookupBitmap(ic->mask);
  if (ic->color) {
    BitmapObj* c = LookupBitmap(ic->color);
    ic->width = c->width;
    ic->height = c->height;
  } else {
    ic->width = m->width;
    // Without a colour bitmap the mask holds two images, the AND part above the XOR part, so the
    // icon is half as high as the bitmap.
    ic->height = m->height / 2;
  }
  // An icon's hotspot is its centre whatever the caller gave; a cursor keeps the values passed in.
  if (ic->fIcon) {
    ic->xHotspot = (DWORD)ic->width / 2;
    ic->yHotspot = (DWORD)ic->height / 2;
  }
  return RegisterIcon(ic);
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
  IconObj* ic = LookupIcon(icon);
  if (!ic || !info) return FALSE;
  info->fIcon = ic->fIcon;
  info->xHotspot = ic->xHotspot;
  info->yHotspot = ic->yHotspot;
  info->hbmMask = CopyBitmap(ic->mask);  // the caller owns (and deletes) the copies
  info->hbmColor = ic->color ? CopyBitmap(ic->color) : nullptr;
  return TRUE;
}

HICON CopyIcon(HICON icon) {
  IconObj* ic = LookupIcon(icon);
  if (!ic) return nullptr;
  ICONINFO ii{ic->fIcon, ic->xHotspot, ic->yHotspot, ic->mask, ic->color};
  // CreateIconIndirect copies the bitmaps, so the two icons share nothing and can be destroyed in
  // either order.
  HICON h = CreateIconIndirect(&ii);
  if (IconObj* n = LookupIcon(h)) {
    n->xHotspot = ic->xHotspot;
    n->yHotspot = ic->yHotspot;
  }
  return h;
}

BOOL DestroyIcon(HICON icon) {
  IconObj* ic = LookupIcon(icon);
  // The handle is taken out of the table first, so it no longer resolves when the bitmaps and the
  // record are freed. If that fails, nothing is released.
  if (!ic || !UnregisterIcon(ic)) return FALSE;
  DeleteObject(ic->mask);
  if (ic->color) DeleteObject(ic->color);
  delete ic;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flicker, UINT flags) {
  DcRecord* dc = DcBeginDraw(hdc);
  IconObj* ic = LookupIcon(icon);
  if (!dc || !ic || !dc->surface) return FALSE;
  if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
  // A size of 0 means the icon's own size, or 32 when DI_DEFAULTSIZE is given, and this is decided
  // for width and height separately.
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? 32 : ic->width;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? 32 : ic->height;
  POINT p1 = dc->ToDevice(x, y), p2 = dc->ToDevice(x + cx, y + cy);
  RECT d{p1.x, p1.y, p2.x, p2.y};
  if (d.right <= d.left || d.bottom <= d.top) return TRUE;
  BitmapObj* mask = LookupBitmap(ic->mask);
  BitmapObj* color = LookupBitmap(ic->color);
  if (!mask) return FALSE;
  if (color && color->dibSync) color->ImportDibBits();
  cairo_surface_flush(mask->surface);
  if (color) cairo_surface_flush(color->surface);
  // The clip is limited to the icon's rectangle. The source coordinates computed in the loop are
  // therefore never negative and stay below the icon's size.
  gdi::Region clip = gdi::Region::Combine(dc->EffectiveClip(), gdi::Region(d), RGN_AND);
  if (flicker) {
    BrushObj tmp;
    if (const BrushObj* b = ResolveBrush(flicker, tmp)) CopyFill(dc, gdi::Region(d), b);
  }
  // Alpha blending needs both image and mask to be asked for. A call for the mask or the image
  // alone gets the classic AND and XOR steps even if the colours carry alpha.
  bool alpha = color && (flags & DI_NORMAL) == DI_NORMAL && HasAlpha(color);
  int W = d.right - d.left, H = d.bottom - d.top;
  for (const RECT& r : clip.Rects())
    for (int yy = r.top; yy < r.bottom; ++yy)
      for (int xx = r.left; xx < r.right; ++xx) {
        int sx = (int)(((2LL * (xx - d.left) + 1) * ic->width) / (2LL * W));
        int sy = (int)(((2LL * (yy - d.top) + 1) * ic->height) / (2LL * H));
        uint32_t* px = dc->Pixel(xx, yy);
        if (alpha) {
          uint32_t s = color->Row(sy)[sx], a = s >> 24;
          uint32_t out = 0;
          for (int c = 0; c < 3; ++c) {
            uint32_t sv = (s >> (8 * c)) & 0xFF, dv = (*px >> (8 * c)) & 0xFF;
            // Blends one channel with rounding; the colour is not multiplied by alpha beforehand.
            // Alpha 128 with source 255 on a target of 0 gives (32640 + 127) / 255 = 128.
            out |= ((sv * a + dv * (255 - a) + 127) / 255) << (8 * c);
          }
          // The target keeps the blend's coverage: a bitmap an icon was drawn into has the
          // icon's alpha where it had none.
          const uint32_t da = *px >> 24;
          // Coverage adds up: alpha 128 on an empty target leaves 128, and on an opaque one 128 +
          // (255 * 127 + 127) / 255 = 255, so an opaque target stays opaque.
          out |= (a + (da * (255 - a) + 127) / 255) << 24;
          *px = dc->Mono() ? MonoPixel(out) : out;
          continue;
        }
        uint32_t v = *px;
        // A white mask pixel keeps the target, a black one clears its colour but not its top byte.
        // The image is then combined by XOR, so white mask with black image is transparent, black
        // mask shows the image's colour, and white mask with white image inverts the target.
        if (flags & DI_MASK) v &= (mask->Row(sy)[sx] & 0x00FFFFFF) ? 0xFFFFFFFFu : 0xFF000000u;
        if (flags & DI_IMAGE) {
          // Icons without colour take the image from the lower half of the mask bitmap, one icon
          // height further down.
          uint32_t s = color ? color->Row(sy)[sx] : mask->Row(sy + ic->height)[sx];
          v ^= s & 0x00FFFFFF;
        }
        *px = dc->Mono() ? MonoPixel(v) : v;
      }
  DcEndDraw(dc);
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HANDLE CopyImage(HANDLE h, UINT type, int cx, int cy, UINT flags) {
  HANDLE out = nullptr;
  if (type == IMAGE_BITMAP) {
    BitmapObj* b = LookupBitmap((HBITMAP)h);
    if (!b) return nullptr;
    // If the size already fits, the caller gets its own handle back and not a copy, so it must not
    // delete both. This is decided before the other flags are looked at.
    if ((flags & LR_COPYRETURNORG) && (cx == 0 || cx == b->width) && (cy == 0 || cy == b->height)) return h;
    out = CopyBitmap((HBITMAP)h, cx, cy, (flags & LR_CREATEDIBSECTION) != 0);
    if (out && (flags & LR_MONOCHROME)) {
      BitmapObj* m = LookupBitmap((HBITMAP)out);
      for (int y = 0; y < m->height; ++y)
        for (int x = 0; x < m->width; ++x) m->Row(y)[x] = MonoPixel(m->Row(y)[x]);
      // A DIB section keeps its bit depth, since its header describes the bits the program sees;
      // its pixels have still been turned black or white.
      if (!m->dib) m->bitCount = 1;
    }
    if (out && (flags & LR_COPYDELETEORG)) DeleteObject(h);
  } else if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    IconObj* ic = LookupIcon((HICON)h);
    if (!ic) return nullptr;
    if ((flags & LR_COPYRETURNORG) && (cx == 0 || cx == ic->width) && (cy == 0 || cy == ic->height)) return h;
    int w = cx > 0 ? cx : ic->width, hh = cy > 0 ? cy : ic->height;
    HBITMAP mask = nullptr;
    if (ic->color) {
      mask = CopyBitmap(ic->mask, w, hh);
    } else {
      // The AND and XOR halves lie one above the other, so the height is doubled to keep both at
      // the requested size.
      mask = CopyBitmap(ic->mask, w, hh * 2);
    }
    HBITMAP color = ic->color ? CopyBitmap(ic->color, w, hh) : nullptr;
    ICONINFO ii{ic->fIcon, ic->xHotspot, ic->yHotspot, mask, color};
    out = CreateIconIndirect(&ii);
    // The scaled bitmaps were only input for CreateIconIndirect, which made its own copies, and
    // are deleted here. The original goes last and only if the new icon exists.
    DeleteObject(mask);
    if (color) DeleteObject(color);
    if (out && (flags & LR_COPYDELETEORG)) DestroyIcon((HICON)h);
  }
  return out;
}

// ---- DrawState --------------------------------------------------------------------------------------------
// The item is drawn as is (DSS_NORMAL), or as its shape: the pixels that are not the white
// background of the item (for icons: the opaque pixels that are not white) painted with the
// given brush (DSS_MONO), or embossed (DSS_DISABLED): the shape in the highlight colour one
// pixel down and right, then in the shadow colour in place.
BOOL DrawStateA(HDC hdc, HBRUSH br, DRAWSTATEPROC proc, LPARAM data, WPARAM wdata, int x, int y, int cx, int cy,
                UINT flags) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  UINT type = flags & 0x000F;
  UINT effect = flags & (DSS_DISABLED | DSS_MONO | DSS_UNION);
  // Natural size.
  if (cx == 0 || cy == 0) {
    SIZE sz{0, 0};
    if (type == DST_ICON) {
      if (IconObj* ic = LookupIcon((HICON)data)) sz = {ic->width, ic->height};
    } else if (type == DST_BITMAP) {
      if (BitmapObj* b = LookupBitmap((HBITMAP)data)) sz = {b->width, b->height};
    } else if (type == DST_TEXT || type == DST_PREFIXTEXT) {
      const char* s = (const char*)data;
      // A length of 0 means the text ends at its null byte; the same rule is used again when the
      // text is drawn.
      int n = wdata ? (int)wdata : (s ? (int)std::strlen(s) : 0);
      GetTextExtentPoint32A(hdc, s, n, &sz);
    }
    if (cx == 0) cx = sz.cx;
    if (cy == 0) cy = sz.cy;
  }
  if (cx <= 0 || cy <= 0) return TRUE;
  // Render the item into a white 32-bit work image.
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP bmp = CreateCompatibleBitmap(hdc, cx, cy);
  if (!mem || !bmp) {
    DeleteDC(mem);
    DeleteObject(bmp);
    return FALSE;
  }
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  RECT all{0, 0, cx, cy};
  FillRect(mem, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  BOOL ok = TRUE;
  // One byte for each pixel of the item, row by row, set where the item has something to paint.
  // The effects below work from this and not from the item's type.
  std::vector<uint8_t> shape((size_t)cx * cy, 0);
  switch (type) {
    case DST_ICON: {
      IconObj* ic = LookupIcon((HICON)data);
      if (!ic) { ok = FALSE; break; }
      DrawIconEx(mem, 0, 0, (HICON)data, cx, cy, 0, nullptr, DI_NORMAL);
      // Shape: opaque pixels by the mask.
      HDC mdc = CreateCompatibleDC(hdc);
      HBITMAP mb = CreateCompatibleBitmap(hdc, cx, cy);
      HGDIOBJ o2 = SelectObject(mdc, mb);
      FillRect(mdc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
      DrawIconEx(mdc, 0, 0, (HICON)data, cx, cy, 0, nullptr, DI_MASK);
      for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
          // Drawing the mask alone on white leaves black where the icon is opaque, so black pixels
          // in this second image mark the shape.
          bool opaque = (GetPixel(mdc, i, j) & 0xFFFFFF) == 0;
          bool white = (GetPixel(mem, i, j) & 0xFFFFFF) == 0xFFFFFF;
          shape[(size_t)j * cx + i] = opaque && !white;
        }
      SelectObject(mdc, o2);
      DeleteObject(mb);
      DeleteDC(mdc);
      break;
    }
    case DST_BITMAP: {
      HDC src = CreateCompatibleDC(hdc);
      HGDIOBJ o2 = SelectObject(src, (HGDIOBJ)data);
      // SelectObject returns null when the data is not a bitmap it can select; the helper DC is
      // then removed before the call fails.
      if (!o2) { DeleteDC(src); ok = FALSE; break; }
      BitBlt(mem, 0, 0, cx, cy, src, 0, 0, SRCCOPY);
      SelectObject(src, o2);
      DeleteDC(src);
      break;
    }
    case DST_TEXT: case DST_PREFIXTEXT: {
      const char* s = (const char*)data;
      int n = wdata ? (int)wdata : (s ? (int)std::strlen(s) : 0);
      HGDIOBJ of = SelectObject(mem, dc->st.font);
      SetBkMode(mem, TRANSPARENT);
      // For the effects only the shape of the text counts, so it is drawn in black, which differs
      // from the white background whatever the DC's text colour is.
      SetTextColor(mem, (effect & (DSS_DISABLED | DSS_MONO)) ? 0 : dc->st.textColor);
      if (type == DST_PREFIXTEXT) {
        RECT tr = all;
        DrawTextA(mem, s, n, &tr, DT_LEFT | DT_TOP | DT_SINGLELINE | ((flags & DSS_HIDEPREFIX) ? DT_HIDEPREFIX : 0));
      } else {
        TextOutA(mem, 0, 0, s, n);
      }
      SelectObject(mem, of);
      break;
    }
    case DST_COMPLEX:
      if (proc) ok = proc(mem, data, wdata, cx, cy);
      break;
    default:
      ok = FALSE;
  }
  if (ok) {
    DcRecord* m = LookupDC(mem);
    if (type != DST_ICON)
      for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) shape[(size_t)j * cx + i] = (*m->Pixel(i, j) & 0xFFFFFF) != 0xFFFFFF;
    DcRecord* d = DcBeginDraw(hdc);
    POINT o = d->ToDevice(x, y);
    gdi::Region clip = d->EffectiveClip();
    // Paints the shape at a device position in the colour that `colorAt` gives; when that returns
    // false the pixel is left alone, as with brushes that do not cover it. The clip is tested for
    // each pixel, and the ROP2 is not applied.
    auto paintShape = [&](int ox, int oy, auto colorAt) {
      for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
          if (shape[(size_t)j * cx + i] && clip.Contains(ox + i, oy + j)) {
            uint32_t c;
            if (!colorAt(ox + i, oy + j, c)) continue;
            *d->Pixel(ox + i, oy + j) = d->Mono() ? MonoPixel(c) : c;
          }
    };
    if (effect & DSS_DISABLED) {
      uint32_t hi = SysPixel(COLOR_3DHILIGHT), sh = SysPixel(COLOR_3DSHADOW);
      // The highlight has to be painted before the shadow, which then covers it where the two
      // shapes overlap; in the other order the item itself would look washed out.
      paintShape(o.x + 1, o.y + 1, [&](int, int, uint32_t& c) { c = hi; return true; });
      paintShape(o.x, o.y, [&](int, int, uint32_t& c) { c = sh; return true; });
    } else if (effect & DSS_MONO) {
      BrushObj tmp;
      const BrushObj* b = br ? ResolveBrush(br, tmp) : nullptr;
      // Without a usable brush the shape takes the DC's text colour.
      if (!b) { tmp = SolidBrush(d->st.textColor); b = &tmp; }
      paintShape(o.x, o.y, [&](int px, int py, uint32_t& c) { return BrushPixel(d, b, px, py, false, c); });
    } else if (type == DST_ICON) {
      // A plain icon is drawn again straight onto the target, because the work image has a white
      // background in place of what should show through. The work objects are released first, as
      // this branch returns on its own.
      DcEndDraw(d);
      SelectObject(mem, oldBmp);
      DeleteObject(bmp);
      DeleteDC(mem);
      return DrawIconEx(hdc, x, y, (HICON)data, cx, cy, 0, nullptr, DI_NORMAL);
    } else if (type == DST_TEXT || type == DST_PREFIXTEXT) {
      DcRecord* m = LookupDC(mem);
      // Text takes its colours from the work image, but only at the pixels of its shape, so the
      // target's background shows between the letters.
      paintShape(o.x, o.y, [&](int px, int py, uint32_t& c) { c = *m->Pixel(px - o.x, py - o.y); return true; });
    } else {
      DcEndDraw(d);
      BitBlt(hdc, x, y, cx, cy, mem, 0, 0, SRCCOPY);
      // The access was ended before BitBlt, which does its own; clearing the pointer stops the
      // common code below from ending it a second time.
      d = nullptr;
    }
    if (d) DcEndDraw(d);
  }
  SelectObject(mem, oldBmp);
  DeleteObject(bmp);
  DeleteDC(mem);
  return ok;
}
