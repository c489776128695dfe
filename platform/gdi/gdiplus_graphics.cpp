// Graphics contexts of the vector graphics classes: drawing on a DC's surface or a bitmap
// with cairo. (Pens and brushes: gdiplus_brush.cpp.)
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_internal.h"
#include "platform/gdi/imagecodec.h"
#include "platform/gdi/metafile.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/metafile_recorder.h"

namespace Gdiplus {

using namespace gdiplus_impl;

namespace {
// Successful startups so far, which is also where the tokens come from: the count is raised before
// it is handed out, so the first token is 1.
int g_startups = 0;
}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  // Both failure returns come before anything is written, so a refused call leaves the caller's
  // token and output as they were.
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  if (output) *output = GdiplusStartupOutput();
  *token = (ULONG_PTR)++g_startups;
  return Ok;
}
// Nothing is given back here: the token is ignored and the startup count stays as it is, so later
// startups go on counting upwards.
void GdiplusShutdown(ULONG_PTR token) { (void)token; }

// ---- Stroking --------------------------------------------------------------------------------------
}  // namespace Gdiplus
namespace gdiplus_impl {
namespace { constexpr double kPiImpl = 3.14159265358979323846; }

namespace {
// The two ends of one open figure, in the coordinates of the path. The directions are unit vectors
// that lead away from the line: a line from (0,0) to (10,0) has startDir (-1,0) and endDir (1,0),
// so one cap routine serves both ends.
struct FigureEnds {
  PointF start, startDir;  // direction pointing out of the figure at its start
  PointF end, endDir;      // direction pointing out at its end
  bool closed;
};

// Open figures with the outward directions at their ends (from the flattened figure).
std::vector<FigureEnds> OpenFigureEnds(const GraphicsPath& path) {
  // Flattening turns curves into short chords, so the direction at the end of a curve is simply
  // that of its first or last chord. The work is done on a copy, so the caller's path keeps its
  // curves.
  GraphicsPath flat(path);
  flat.Flatten(nullptr, 0.1f);
  const auto& p = flat.Points();
  const auto& t = flat.Types();
  std::vector<FigureEnds> out;
  for (size_t i = 0; i < p.size();) {
    // After the scan, i up to but not including j is one figure, because each figure begins with a
    // point of the start type. The close flag, if there is one, sits on the figure's last point.
    size_t j = i + 1;
    while (j < p.size() && (t[j] & PathPointTypePathTypeMask) != PathPointTypeStart) ++j;
    bool closed = t[j - 1] & PathPointTypeCloseSubpath;
    if (!closed && j - i >= 2) {
      FigureEnds fe{};
      fe.closed = false;
      fe.start = p[i];
      // Points lying on top of the start give no direction, so k goes on to the first one that
      // differs. If k reaches j, the whole figure is a single spot.
      size_t k = i + 1;
      while (k < j && p[k].X == p[i].X && p[k].Y == p[i].Y) ++k;
      if (k < j) {
        double dx = p[i].X - p[k].X, dy = p[i].Y - p[k].Y, l = hypot(dx, dy);
        fe.startDir = PointF(REAL(dx / l), REAL(dy / l));
      }
      fe.end = p[j - 1];
      // The same search from the back. Starting at j - 2 is in range because the figure has at
      // least two points, and the scan stops at i.
      size_t m = j - 2;
      while (m > i && p[m].X == p[j - 1].X && p[m].Y == p[j - 1].Y) --m;
      double dx = p[j - 1].X - p[m].X, dy = p[j - 1].Y - p[m].Y, l = hypot(dx, dy);
      if (l > 0) fe.endDir = PointF(REAL(dx / l), REAL(dy / l));
      // A figure whose points all coincide has no direction at either end and is left out, so it
      // gets no cap shapes.
      if (k < j && l > 0) out.push_back(fe);
    }
    i = j;
  }
  return out;
}

// Adds the shape of a line cap at an end point (dir points outward) to the path.
void AddCapShape(cairo_t* cr, LineCap cap, const AdjustableArrowCap* custom, PointF p, PointF dir, double w,
                 bool& strokeOnly) {
  // (dx, dy) runs along the line outwards and (nx, ny) across it, both of unit length, so each
  // shape is built from multiples of the pen width w. The plain caps use h, half the pen width, to
  // match the edges of the stroke; the anchors are wider than the line.
  double dx = dir.X, dy = dir.Y, nx = -dy, ny = dx, h = w / 2;
  strokeOnly = false;
  switch (cap) {
    case LineCapSquare:
      cairo_move_to(cr, p.X + nx * h, p.Y + ny * h);
      cairo_line_to(cr, p.X + nx * h + dx * h, p.Y + ny * h + dy * h);
      cairo_line_to(cr, p.X - nx * h + dx * h, p.Y - ny * h + dy * h);
      cairo_line_to(cr, p.X - nx * h, p.Y - ny * h);
      cairo_close_path(cr);
      break;
    case LineCapRound:
      // A new sub-path keeps cairo from joining the start of the circle to a point drawn earlier.
      // The whole circle is added; its inner half falls on the line itself.
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.X, p.Y, h, 0, 2 * kPiImpl);
      cairo_close_path(cr);
      break;
    case LineCapTriangle:
      cairo_move_to(cr, p.X + nx * h, p.Y + ny * h);
      cairo_line_to(cr, p.X + dx * h, p.Y + dy * h);
      cairo_line_to(cr, p.X - nx * h, p.Y - ny * h);
      cairo_close_path(cr);
      break;
    case LineCapSquareAnchor: {
      // Half the side of the anchor: with a pen 4 wide s is 3, which gives a square of 6 by 6
      // centred on the end point.
      double s = w * 0.75;
      cairo_move_to(cr, p.X + (nx + dx) * s, p.Y + (ny + dy) * s);
      cairo_line_to(cr, p.X + (-nx + dx) * s, p.Y + (-ny + dy) * s);
      cairo_line_to(cr, p.X + (-nx - dx) * s, p.Y + (-ny - dy) * s);
      cairo_line_to(cr, p.X + (nx - dx) * s, p.Y + (ny - dy) * s);
      cairo_close_path(cr);
      break;
    }
    case LineCapRoundAnchor:
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.X, p.Y, w, 0, 2 * kPiImpl);
      cairo_close_path(cr);
      break;
    case LineCapDiamondAnchor:
      cairo_move_to(cr, p.X + dx * w, p.Y + dy * w);
      cairo_line_to(cr, p.X + nx * w, p.Y + ny * w);
      cairo_line_to(cr, p.X - dx * w, p.Y - dy * w);
      cairo_line_to(cr, p.X - nx * w, p.Y - ny * w);
      cairo_close_path(cr);
      break;
    case LineCapArrowAnchor:
      // The tip lies on the end point and the body reaches back over the line: two pen widths long
      // and two wide at its base.
      cairo_move_to(cr, p.X, p.Y);
      cairo_line_to(cr, p.X - dx * 2 * w + nx * w, p.Y - dy * 2 * w + ny * w);
      cairo_line_to(cr, p.X - dx * 2 * w - nx * w, p.Y - dy * 2 * w - ny * w);
      cairo_close_path(cr);
      break;
    case LineCapCustom:
      if (custom) {
        // Height and width of a custom arrow count in pen widths: height 3 and width 2 on a pen 4
        // wide make an arrow 12 long and 8 across, its tip on the end point.
        double len = custom->GetHeight() * w, half = custom->GetWidth() * w / 2;
        cairo_move_to(cr, p.X - dx * len + nx * half, p.Y - dy * len + ny * half);
        cairo_line_to(cr, p.X, p.Y);
        cairo_line_to(cr, p.X - dx * len - nx * half, p.Y - dy * len - ny * half);
        // An unfilled arrow stays an open V of two lines, and strokeOnly tells the caller to
        // stroke it, as a fill would close it into a triangle.
        if (custom->IsFilled()) cairo_close_path(cr);
        else strokeOnly = true;
      }
      break;
    default:
      break;
  }
}

// Dashes with triangle caps, which cairo cannot draw: the flattened path is cut into dashes
// here; each dash's straight part is one pen width shorter and its ends get triangles half a
// pen width high, so a dash keeps its length and a dot becomes a diamond.
void StrokeTriangleDashes(cairo_t* cr, const GraphicsPath& path, const Pen& pen, double w) {
  // The walk below follows each figure by length, switching between dash and gap at the pattern's
  // boundaries. It collects the points of the current dash in cur and hands them to emit when the
  // dash ends. The brush must already be the source of cr, as emit strokes and fills with it.
  GraphicsPath flat(path);
  flat.Flatten(nullptr, 0.1f);
  const auto& p = flat.Points();
  const auto& t = flat.Types();
  std::vector<double> pat;
  // Pen dashes count in pen widths, so they are scaled to user units here. Entries at even indices
  // are dashes and those at odd indices are gaps.
  for (REAL d : pen.Dashes()) pat.push_back(d * w);
  double period = 0;
  for (double d : pat) period += d;
  // A pattern without length would never move the walk forward, so nothing is drawn for it.
  if (pat.empty() || period <= 0) return;
  // The dashes are cut by hand, so cairo must neither dash the pieces again nor lengthen them with
  // caps.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // One dash: a polyline of points, drawn with its caps.
  auto emit = [&](const std::vector<PointF>& pts) {
    // A single point is a dash that never got any length, and it has no direction for its
    // triangles.
    if (pts.size() < 2) return;
    double len = 0;
    for (size_t i = 1; i < pts.size(); ++i) len += hypot(pts[i].X - pts[i - 1].X, pts[i].Y - pts[i - 1].Y);
    // The height of each end triangle. A dash 12 long with a pen 4 wide has h = 2, a body from 2
    // to 10 and tips at 0 and 12. A dash shorter than the pen width gives each triangle half its
    // length, so the tips still fall on its ends.
    double h = std::min(w / 2, len / 2);
    auto dirAt = [&](bool start) {
      // The outward direction at one end is taken from that end's own chord, so a dash that bends
      // round a corner gets each triangle turned to its own side. A chord without length falls
      // back to pointing right.
      size_t a = start ? 0 : pts.size() - 1, b = start ? 1 : pts.size() - 2;
      double dx = pts[a].X - pts[b].X, dy = pts[a].Y - pts[b].Y, l = hypot(dx, dy);
      return l > 0 ? PointF(REAL(dx / l), REAL(dy / l)) : PointF(1, 0);
    };
    // Body: the polyline without h at each end.
    std::vector<PointF> body;
    // acc is the length from the dash's start to pts[i - 1]. The body starts where the length
    // reaches h and ends where it reaches len - h, and both points are interpolated on the segment
    // that holds them.
    double acc = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
      double sl = hypot(pts[i].X - pts[i - 1].X, pts[i].Y - pts[i - 1].Y);
      for (double at : {h, len - h}) {
        if (at >= acc && at <= acc + sl && sl > 0) {
          double f = (at - acc) / sl;
          PointF q(REAL(pts[i - 1].X + (pts[i].X - pts[i - 1].X) * f), REAL(pts[i - 1].Y + (pts[i].Y - pts[i - 1].Y) * f));
          // For a dot, h and len - h are the same number. The first pass then starts the body and
          // the second ends it at the same point, so no straight part shows and the two triangles
          // meet as a diamond.
          if (at == h && body.empty()) body.push_back(q);
          else if (at == len - h && !body.empty()) { body.push_back(q); }
        }
      }
      // Corners between the two cuts belong to the body, so that it follows the path round a bend.
      if (!body.empty() && acc + sl < len - h) body.push_back(pts[i]);
      acc += sl;
    }
    if (body.size() >= 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, body[0].X, body[0].Y);
      for (size_t i = 1; i < body.size(); ++i) cairo_line_to(cr, body[i].X, body[i].Y);
      cairo_stroke(cr);
    }
    // The triangles sit on the ends of the body with their bases as wide as the pen. If no body
    // was found, both are put at the dash's first point.
    PointF a = body.empty() ? pts[0] : body.front(), b = body.empty() ? pts[0] : body.back();
    PointF da = dirAt(true), db = dirAt(false);
    for (auto [q, d] : {std::pair{a, da}, std::pair{b, db}}) {
      double nx = -d.Y, ny = d.X;
      cairo_new_path(cr);
      cairo_move_to(cr, q.X + nx * w / 2, q.Y + ny * w / 2);
      cairo_line_to(cr, q.X + d.X * h, q.Y + d.Y * h);
      cairo_line_to(cr, q.X - nx * w / 2, q.Y - ny * w / 2);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  };
  // The part of the user space that can show, grown by the pen and its caps: whole periods of
  // the pattern outside it are stepped over at once (the pattern is in the same state after
  // a whole period), so that a line far longer than the surface costs no more than its part
  // that shows.
  double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  // Cairo gives the clip in user space, the same space as the flattened points, so the two can be
  // compared without a transform.
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  // The period is part of the margin because a dash under way may be dropped when the walk skips:
  // a dash is no longer than one period, so one that reaches outside the grown box has no part in
  // the visible area.
  const double margin = 2 * w + period + 2;
  cx1 -= margin, cy1 -= margin, cx2 += margin, cy2 += margin;
  // The stretch [enter, exit] of the segment a->b (lengths from a) inside that box; enter > exit
  // when none of it is.
  auto visibleStretch = [&](PointF a, PointF b, double sl, double* enter, double* exit) {
    // t0 and t1 are fractions of the segment, narrowed by one axis after the other. With a box
    // from 0 to 100 and a segment running from x = -50 to x = 150, the fractions are 0.25 and
    // 0.75, so a length of 200 gives enter = 50 and exit = 150.
    double t0 = 0, t1 = 1;
    const double d[2] = {double(b.X) - a.X, double(b.Y) - a.Y};
    const double from[2] = {a.X, a.Y}, lo[2] = {cx1, cy1}, hi[2] = {cx2, cy2};
    for (int axis = 0; axis < 2 && t0 <= t1; ++axis) {
      // A segment parallel to the axis cannot be divided by its extent. It is either between the
      // two edges for its whole length, or outside, which is marked by setting t0 above t1.
      if (d[axis] == 0) {
        if (from[axis] < lo[axis] || from[axis] > hi[axis]) t0 = 2, t1 = -1;
        continue;
      }
      double ta = (lo[axis] - from[axis]) / d[axis], tb = (hi[axis] - from[axis]) / d[axis];
      // A segment running towards smaller coordinates meets the far edge first, so the two
      // crossings are put in order.
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
    }
    *enter = t0 * sl;
    *exit = t1 * sl;
  };
  // Each figure is walked on its own and starts the pattern afresh at the dash offset.
  for (size_t i = 0; i < p.size();) {
    size_t j = i + 1;
    while (j < p.size() && (t[j] & PathPointTypePathTypeMask) != PathPointTypeStart) ++j;
    std::vector<PointF> fig(p.begin() + i, p.begin() + j);
    // A closed figure has no point for its last side, so its first point is repeated to make the
    // walk cover that side too.
    if (t[j - 1] & PathPointTypeCloseSubpath) fig.push_back(p[i]);
    // Walk the figure, cutting it at the pattern's boundaries.
    double phase = fmod(pen.GetDashOffset() * w, period);
    // fmod keeps the sign of the offset, so a negative phase is moved up by one period to lie
    // within the pattern.
    if (phase < 0) phase += period;
    // k is the pattern entry the walk is in and left is what remains of it. With a dash of 6, a
    // gap of 2 and a phase of 7, the loop uses up the dash and one unit of the gap, so the figure
    // starts in the gap with 1 left.
    size_t k = 0;
    double left = pat[0];
    while (phase > 0) {
      double take = std::min(phase, left);
      phase -= take;
      left -= take;
      if (left <= 0) { k = (k + 1) % pat.size(); left = pat[k]; }
    }
    // cur holds the points of the dash being collected and stays empty until a gap ends. A figure
    // that starts within a dash opens it with its first point.
    std::vector<PointF> cur;
    if (k % 2 == 0) cur.push_back(fig[0]);
    for (size_t s = 1; s < fig.size(); ++s) {
      PointF a = fig[s - 1], b = fig[s];
      double sl = hypot(b.X - a.X, b.Y - a.Y), pos = 0;
      double enter = 0, exit = 0;
      visibleStretch(a, b, sl, &enter, &exit);
      // Runs as long as the current entry ends before the segment does. With a dash of 6 and a gap
      // of 2 on a segment of 20, it makes cuts at 6, 8, 14 and 16, and the last 4 units are left
      // for the code after the loop.
      while (sl - pos > left) {
        if (pos + period < enter || pos > exit) {
          // Outside the box: on to the last whole period before it (or before the segment's end).
          const double target = pos < enter && enter <= exit ? enter - period : sl;
          // With a period of 10, pos = 0 and enter = 1000, the target is 990 and 99 periods are
          // skipped, leaving one period before the box to be walked normally. When less than a
          // period can be skipped, n is 0 and the ordinary step below moves on.
          const double n = std::floor((target - pos) / period);
          if (n >= 1) {
            // k and left stay as they are, because a whole number of periods leads back to the
            // same place in the pattern. Only the dash under way has to be begun again at the new
            // position.
            pos += n * period;
            PointF q(REAL(a.X + (b.X - a.X) * pos / sl), REAL(a.Y + (b.Y - a.Y) * pos / sl));
            if (k % 2 == 0)
              cur.assign(1, q);
            else
              cur.clear();
            continue;
          }
        }
        pos += left;
        PointF q(REAL(a.X + (b.X - a.X) * pos / sl), REAL(a.Y + (b.Y - a.Y) * pos / sl));
        // The end of a dash draws it at once; the end of a gap opens the next dash at the same
        // point.
        if (k % 2 == 0) { cur.push_back(q); emit(cur); cur.clear(); }
        else cur.assign(1, q);
        k = (k + 1) % pat.size();
        left = pat[k];
      }
      // The entry goes on into the next segment with what is left of it, and the corner b is kept
      // if a dash is running, so that dashes bend round corners.
      left -= sl - pos;
      if (k % 2 == 0) cur.push_back(b);
    }
    // The figure may end within a dash, which is then drawn with the length it has reached.
    if (k % 2 == 0) emit(cur);
    i = j;
  }
}

// The caps that cairo can draw itself. For the others CairoCap gives a butt end, and StrokePathIn
// adds the shapes with AddCapShape.
bool SimpleCap(LineCap c) { return c == LineCapFlat || c == LineCapSquare || c == LineCapRound; }
cairo_line_cap_t CairoCap(LineCap c) {
  return c == LineCapSquare ? CAIRO_LINE_CAP_SQUARE : c == LineCapRound ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
}
}  // namespace

// Sets width, joins, caps and dashes for the pen and appends the path. minWidthUser is the
// width one device pixel has in user space (pens are never thinner).
void PrepareStroke(cairo_t* cr, const GraphicsPath& p, const Pen* pen, double minWidthUser) {
  // The width is settled first, because the dash lengths and the dash offset below are multiples
  // of it.
  double w = pen->GetWidth();
  if (w < minWidthUser) w = minWidthUser;
  cairo_set_line_width(cr, w);
  switch (pen->GetLineJoin()) {
    case LineJoinBevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    case LineJoinRound: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
  }
  cairo_set_miter_limit(cr, pen->GetMiterLimit());
  const auto& d = pen->Dashes();
  if (pen->GetDashStyle() != DashStyleSolid && !d.empty()) {
    std::vector<double> dd(d.size());
    // Triangle caps count as round here. For them StrokePathIn throws the path away and calls
    // StrokeTriangleDashes, which sets the dashes and caps anew.
    bool round = pen->GetDashCap() != DashCapFlat;
    for (size_t i = 0; i < d.size(); ++i) {
      // For a pen 2 wide and a pattern of 3 and 1 the lengths are 6 and 2. Round caps make them 4
      // and 4, and as cairo adds a half circle of radius 1 at each end, 6 and 2 are what shows.
      dd[i] = d[i] * w;
      // Round and triangle dash caps lie inside the dash: the straight part is one pen
      // width shorter and the gap one pen width longer.
      if (round) dd[i] += (i % 2 == 0) ? -w : w;
      if (dd[i] < 0) dd[i] = 0;
      // A dot keeps a sliver of length: a dash of none would be left out, ends and all.
      if (round && i % 2 == 0) dd[i] = std::max(dd[i], 1.0 / 64);
    }
    // The shift by half a pen width starts the straight part later, which leaves room for the cap
    // before it: the rounded dash then begins where a flat one would.
    cairo_set_dash(cr, dd.data(), (int)dd.size(), pen->GetDashOffset() * w + (round ? -w / 2 : 0));
    cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
    LineCap s = pen->GetStartCap(), e = pen->GetEndCap();
    // Cairo has one cap setting for both ends, so it can be used only when the two caps are equal
    // and simple. In the other cases the line ends flat and the caps are added afterwards.
    cairo_set_line_cap(cr, (s == e && SimpleCap(s)) ? CairoCap(s) : CAIRO_LINE_CAP_BUTT);
  }
  // The path left in the context is what the caller strokes, so anything built there before is
  // dropped first.
  cairo_new_path(cr);
  AppendPath(cr, p);
}

}  // namespace gdiplus_impl
namespace Gdiplus {

// ---- Graphics data and sessions ---------------------------------------------------------------------
}  // namespace Gdiplus
namespace gdiplus_impl {

// On a DC, pixels are the DC's logical units: the resolution is the device's divided by the
// scale of the DC's mapping, so that physical units keep their size on the device.
double GraphicsData::DpiX() const {
  // A bitmap answers with its own resolution. For a DC at 600 dots per inch whose mapping puts 2
  // device pixels on a logical unit, the result is 300. Without a DC, or with a reading that is
  // not positive, 96 is used.
  if (image) return image->GetHorizontalResolution();
  int v = hdc ? GetDeviceCaps(hdc, LOGPIXELSX) : 96;
  double dpi = v > 0 ? v : 96;
  if (const gdi::DcRecord* dc = hdc ? gdi::LookupDC(hdc) : nullptr)
    if (dc->ScaleX() > 0) dpi /= dc->ScaleX();
  return dpi;
}
double GraphicsData::DpiY() const {
  if (image) return image->GetVerticalResolution();
  int v = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
  double dpi = v > 0 ? v : 96;
  if (const gdi::DcRecord* dc = hdc ? gdi::LookupDC(hdc) : nullptr)
    if (dc->ScaleY() > 0) dpi /= dc->ScaleY();
  return dpi;
}
namespace {
// Pixels per unit at the given resolution: at 96 dpi a point is 96 / 72 = 1.33 pixels and an inch
// is 96. Units not listed, such as pixels, count one to one.
double UnitFactor(Unit u, double dpi) {
  switch (u) {
    case UnitPoint: return dpi / 72.0;
    case UnitInch: return dpi;
    case UnitDocument: return dpi / 300.0;
    case UnitMillimeter: return dpi / 25.4;
    default: return 1.0;
  }
}
}  // namespace
double GraphicsData::PageFactorX() const { return UnitFactor(pageUnit, DpiX()) * pageScale; }
double GraphicsData::PageFactorY() const { return UnitFactor(pageUnit, DpiY()) * pageScale; }

void GraphicsData::DeviceMatrix(cairo_matrix_t& m) const {
  // Cairo's multiply applies its first matrix first, so a point passes through the world
  // transform, then the page unit and scale, and last the DC's mapping. Neither the session base
  // nor the half-pixel shift is included; SetDeviceSpace adds those.
  const double* w = world.Data();
  cairo_matrix_t wm, pm;
  cairo_matrix_init(&wm, w[0], w[1], w[2], w[3], w[4], w[5]);
  cairo_matrix_init_scale(&pm, PageFactorX(), PageFactorY());
  cairo_matrix_multiply(&m, &wm, &pm);
  if (hdc) {
    // The DC's mapping (origins, extents and its world transform) takes the drawing from the
    // DC's logical units to its device.
    gdi::DcRecord* dc = gdi::LookupDC(hdc);
    if (dc) {
      // The images of (0,0), (1,0) and (0,1) are enough to rebuild the mapping as a matrix: the
      // first is its translation, and the differences from it are where one logical unit along x
      // and along y leads.
      double ox, oy, xx, xy, yx, yy;
      dc->ToDeviceF(0, 0, ox, oy);
      dc->ToDeviceF(1, 0, xx, xy);
      dc->ToDeviceF(0, 1, yx, yy);
      cairo_matrix_t dm;
      cairo_matrix_init(&dm, xx - ox, xy - oy, yx - ox, yy - oy, ox, oy);
      cairo_matrix_t r;
      cairo_matrix_multiply(&r, &m, &dm);
      m = r;
    }
  }
}

// User space = world space on the target; shapes are moved by half a pixel unless the pixel
// offset mode says pixel centres lie on half coordinates, so that a one-pixel line on an
// integer coordinate covers exactly one row of pixels, as the original library draws.
void SetDeviceSpace(const GraphicsData& g, cairo_t* cr, bool shapeOffset) {
  cairo_matrix_t m;
  g.DeviceMatrix(m);
  if (shapeOffset && g.pixelOffset != PixelOffsetModeHalf && g.pixelOffset != PixelOffsetModeHighQuality) {
    m.x0 += 0.5;
    m.y0 += 0.5;
  }
  // The base is where the session's context has its device origin. It is added last, in device
  // pixels, so the world transform does not scale it.
  m.x0 += g.baseX;
  m.y0 += g.baseY;
  // The matrix is set from scratch, so the call can be repeated within a session without adding up
  // transforms.
  cairo_identity_matrix(cr);
  cairo_transform(cr, &m);
}

// User space becomes the plain device pixels of the graphics, with only the session base added.
// Clips and masks are kept in these coordinates and have to be applied under this matrix.
void DeviceIdentity(const GraphicsData& g, cairo_t* cr) {
  cairo_identity_matrix(cr);
  cairo_translate(cr, g.baseX, g.baseY);
}

namespace {

// The device extent a metafile session's clip masks cover.
constexpr int kMetafileSessionSize = 4096;
// At most this many pixels keep one session's drawing in a metafile.
constexpr double kMaxMetafilePicturePixels = 16.0 * 1024 * 1024;

// Keeps what a session drew on a metafile DC: the ink of the recording (reference-device
// pixels) is rendered at the resolution of the DC's logical units and recorded as a picture
// blended over the logical rectangle it covers, so that playback composes it exactly over
// what was drawn before.
void RecordSessionPicture(HDC hdc, cairo_surface_t* rec) {
  EmfRecorder* recorder = EmfRecorderOf(hdc);
  if (!recorder) return;
  // The ink is the area that was really drawn on. A session that drew nothing has none and leaves
  // no record in the metafile.
  double ix = 0, iy = 0, iw = 0, ih = 0;
  cairo_recording_surface_ink_extents(rec, &ix, &iy, &iw, &ih);
  if (!(iw > 0) || !(ih > 0)) return;
  // The box is widened to whole pixels, so that ink covering part of an edge pixel is kept.
  const double dx0 = std::floor(ix), dy0 = std::floor(iy);
  const double dx1 = std::ceil(ix + iw), dy1 = std::ceil(iy + ih);
  // The device box in logical units.
  POINT pts[2] = {{LONG(dx0), LONG(dy0)}, {LONG(dx1), LONG(dy1)}};
  if (!DPtoLP(hdc, pts, 2)) return;
  // A mirrored mapping swaps the corners, so the smaller value is taken as the origin and the size
  // is made positive. The order in pts is kept, as it decides on the flips further down.
  const int lx = std::min(pts[0].x, pts[1].x), ly = std::min(pts[0].y, pts[1].y);
  const int lw = std::abs(pts[1].x - pts[0].x), lh = std::abs(pts[1].y - pts[0].y);
  if (lw <= 0 || lh <= 0) return;
  // One pixel per logical unit, unless that is coarser than the device or too large.
  double bw = std::max<double>(lw, dx1 - dx0), bh = std::max<double>(lh, dy1 - dy0);
  if (bw * bh > kMaxMetafilePicturePixels) {
    // Both sides shrink by the square root of the excess, which keeps their ratio: a picture with
    // four times the allowed pixels is halved in width and in height.
    const double f = std::sqrt(kMaxMetafilePicturePixels / (bw * bh));
    bw *= f;
    bh *= f;
  }
  const int nw = std::max(1, int(std::ceil(bw))), nh = std::max(1, int(std::ceil(bh)));
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nw, nh);
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return;
  }
  cairo_t* cr = cairo_create(img);
  // The scale uses the rounded size nw by nh and not bw by bh, so the device box fills the picture
  // exactly to its edges.
  cairo_scale(cr, nw / (dx1 - dx0), nh / (dy1 - dy0));
  cairo_translate(cr, -dx0, -dy0);
  cairo_set_source_surface(cr, rec, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(img);
  const int stride = cairo_image_surface_get_stride(img);
  const unsigned char* data = cairo_image_surface_get_data(img);
  // The rows are copied one by one because cairo may pad them, while the recorder gets them
  // closely packed.
  std::vector<uint32_t> pixels(size_t(nw) * size_t(nh));
  for (int y = 0; y < nh; ++y)
    std::memcpy(&pixels[size_t(y) * size_t(nw)], data + size_t(y) * size_t(stride), size_t(nw) * 4);
  cairo_surface_destroy(img);
  // A picture turned by a mirrored mapping is stored the right way round.
  if (pts[1].x < pts[0].x)
    for (int y = 0; y < nh; ++y) std::reverse(pixels.begin() + size_t(y) * nw, pixels.begin() + size_t(y + 1) * nw);
  if (pts[1].y < pts[0].y)
    for (int y = 0; y < nh / 2; ++y)
      std::swap_ranges(pixels.begin() + size_t(y) * nw, pixels.begin() + size_t(y + 1) * nw,
                       pixels.begin() + size_t(nh - 1 - y) * nw);
  recorder->AlphaBlendPixels(lx, ly, lw, lh, pixels.data(), nw, nh);
}

}  // namespace

// Opens a context on the graphics' target, stores the session base in g and puts the clip in
// place. s.cr is set only once a context exists, so after a failure there is nothing to end. After
// Ok, EndSession has to follow: it releases the DC, keeps the metafile picture and applies the
// mask.
Status BeginSession(GraphicsData& g, Session& s) {
  // While a DC from GetHDC is out, drawing is refused until ReleaseHDC takes it back.
  if (g.outDC) return ObjectBusy;
  cairo_t* cr = nullptr;
  if (g.hdc && EmfRecorderOf(g.hdc) != nullptr) {
    // A metafile DC has no pixels of its own: the drawing goes to a recording surface in the
    // reference device's pixels and is kept in the metafile when the session ends.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cr = cairo_create(rec);
    // The context holds its own reference to the surface, so it lives on until EndSession destroys
    // the context.
    cairo_surface_destroy(rec);
    s.metaDC = g.hdc;
    s.width = kMetafileSessionSize;
    s.height = kMetafileSessionSize;
    g.baseX = g.baseY = 0;
  } else if (g.hdc) {
    gdi::DcRecord* dc = gdi::DcBeginDraw(g.hdc);
    if (!dc) return InvalidParameter;
    cr = gdi::DcCreateCairo(dc);
    // The DC's drawing has already begun at this point, so it must be ended again before the
    // failure is returned.
    if (!cr) { gdi::DcEndDraw(dc); return InvalidParameter; }
    s.dc = dc;
    s.width = dc->DrawArea().right;
    s.height = dc->DrawArea().bottom;
    // DcCreateCairo left user space = device space: remember that translation.
    cairo_matrix_t base;
    cairo_get_matrix(cr, &base);
    g.baseX = base.x0;
    g.baseY = base.y0;
  } else if (g.image && g.image->Data()) {
    PixelStore* bd = g.image->Data();
    // Another graphics object on the same bitmap may have handed out a DC. That DC draws on a
    // copy, whose changes are written back on release, so direct drawing has to wait.
    if (bd->busyDC) return ObjectBusy;
    cr = cairo_create(bd->SurfaceForWrite());
    g.baseX = g.baseY = 0;
    s.width = bd->w;
    s.height = bd->h;
  } else {
    return InvalidParameter;
  }
  s.cr = cr;
  cairo_set_antialias(cr, (g.smoothing == SmoothingModeAntiAlias || g.smoothing == SmoothingModeHighQuality ||
                           g.smoothing == SmoothingModeAntiAlias8x8)
                              ? CAIRO_ANTIALIAS_DEFAULT
                              : CAIRO_ANTIALIAS_NONE);
  if (g.compMode == CompositingModeSourceCopy) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // A null clip means no limit. Otherwise the clip is a tree of shapes in device pixels, and the
  // branches below choose the cheapest form that can show it. Cairo fixes a clip in device space
  // when it is set, so the changes of matrix made later for drawing do not move it.
  if (g.clip) {
    std::vector<RECT> rects;
    if (NodeIsSimple(*g.clip)) {
      DeviceIdentity(g, cr);
      ClipToNode(cr, *g.clip);
      cairo_new_path(cr);
    } else if (!s.metaDC && cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE &&
               NodeClipsAsPaths(*g.clip)) {
      // On paper (a vector surface) a clip with shapes cut out of it stays a vector clip: a mask
      // would put a picture of the whole page into the document for every stroke drawn.
      DeviceIdentity(g, cr);
      ClipToNode(cr, *g.clip);
      cairo_new_path(cr);
    } else if (!s.metaDC && g.compMode != CompositingModeSourceCopy &&
               NodeToPixelRects(*g.clip, std::max(s.width, 1), std::max(s.height, 1), rects)) {
      // Whole-pixel pieces: the same pixels as the mask, clipped by cairo at the cost of what
      // is drawn.
      DeviceIdentity(g, cr);
      cairo_new_path(cr);
      for (const RECT& r : rects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      // An empty list means that nothing may show, and a rectangle without area clips everything
      // away.
      if (rects.empty()) cairo_rectangle(cr, 0, 0, 0, 0);
      cairo_clip(cr);
      cairo_new_path(cr);
    } else {
      s.masked = true;
      // The last resort: the drawing is collected in a group, and EndSession paints that group
      // through the mask. The sides are at least 1 so that a mask surface can be made for an empty
      // target as well.
      s.mask = RenderNodeMask(*g.clip, 0, 0, std::max(s.width, 1), std::max(s.height, 1), false);
      cairo_push_group(cr);
    }
  }
  return Ok;
}

void EndSession(GraphicsData& g, Session& s) {
  cairo_t* cr = s.cr;
  if (s.masked) {
    // This must come before the target is touched below: popping the group makes it the source on
    // the real target. The mask is in device pixels and so needs the plain device matrix.
    cairo_pop_group_to_source(cr);
    DeviceIdentity(g, cr);
    cairo_mask_surface(cr, s.mask, 0, 0);
    cairo_surface_destroy(s.mask);
  }
  if (s.metaDC) {
    // The extra reference keeps the recording alive after its context is destroyed, since
    // RecordSessionPicture still has to read it.
    cairo_surface_t* rec = cairo_surface_reference(cairo_get_target(cr));
    cairo_destroy(cr);
    RecordSessionPicture(s.metaDC, rec);
    cairo_surface_destroy(rec);
  } else if (s.dc) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_destroy(cr);
    // The drawing reaches the surface before DcEndDraw hands it back to the DC. No reference is
    // taken here, so the DC itself must be holding the surface.
    cairo_surface_flush(target);
    gdi::DcEndDraw((gdi::DcRecord*)s.dc);
  } else {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
  }
  (void)g;
  // Clearing the session sets its context back to none, so a second look at s.cr finds nothing
  // left to end.
  s = Session();
}

namespace {
void SetColor(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}
// Maps the pattern through the inverse of a brush's transform; a transform without an
// inverse leaves the pattern as it is.
void SetInverseMatrix(cairo_pattern_t* p, Matrix& inv) {
  // Cairo's pattern matrix leads from user space to the pattern, the opposite way to a brush's
  // transform, which is why the inverse is needed. The matrix passed in is inverted in place, so
  // callers give a copy.
  if (inv.Invert() != Ok) return;
  const double* d = inv.Data();
  cairo_matrix_t pm;
  cairo_matrix_init(&pm, d[0], d[1], d[2], d[3], d[4], d[5]);
  cairo_pattern_set_matrix(p, &pm);
}

void AddStop(cairo_pattern_t* p, double off, const Color& a, const Color& b, double f) {
  // f = 0 gives the first colour and f = 1 the second. From 200 to 100 with f = 0.25 the result is
  // 175: the bytes are widened to int before the subtraction, so a falling channel works as well.
  auto mix = [&](BYTE x, BYTE y) { return (x + (y - x) * f) / 255.0; };
  cairo_pattern_add_color_stop_rgba(p, off, mix(a.GetR(), b.GetR()), mix(a.GetG(), b.GetG()),
                                    mix(a.GetB(), b.GetB()), mix(a.GetA(), b.GetA()));
}
cairo_extend_t Extend(WrapMode m) {
  switch (m) {
    case WrapModeTile: return CAIRO_EXTEND_REPEAT;
    case WrapModeClamp: return CAIRO_EXTEND_NONE;
    // The remaining wrap modes all become cairo's reflection, which mirrors every second tile.
    default: return CAIRO_EXTEND_REFLECT;
  }
}
}  // namespace

// Cairo ties a source to the matrix in force when it is set, so the caller has to call
// SetDeviceSpace first. On any result but Ok the source is unchanged and the caller must not paint
// with it.
Status SetBrushSource(const GraphicsData& g, cairo_t* cr, const Brush* b) {
  if (!b) return InvalidParameter;
  switch (b->GetType()) {
    case BrushTypeSolidColor: {
      Color c;
      static_cast<const SolidBrush*>(b)->GetColor(&c);
      SetColor(cr, c);
      return Ok;
    }
    case BrushTypeHatchFill: {
      auto* hb = static_cast<const HatchBrush*>(b);
      if (hb->GetHatchStyle() < HatchStyleMin || hb->GetHatchStyle() > HatchStyleMax) return InvalidParameter;
      Color fore, back;
      hb->GetForegroundColor(&fore);
      hb->GetBackgroundColor(&back);
      cairo_surface_t* s = nullptr;
      // Pixels (a bitmap, or a metafile's session kept as pixels) take the tile as an image.
      if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_PDF) {
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        // Pixels of a cairo surface may be written directly only between a flush and a mark_dirty.
        // The tile holds premultiplied colours, as cairo's ARGB32 format demands.
        cairo_surface_flush(s);
        uint8_t* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        uint32_t pf = Premultiply(fore.GetValue()), pb = Premultiply(back.GetValue());
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            ((uint32_t*)(data + y * stride))[x] = HatchBrush::PatternBit(hb->GetHatchStyle(), x, y) ? pf : pb;
        cairo_surface_mark_dirty(s);
      } else {
        // On paper the tile is drawn: each row's runs of set and clear pixels as squares of
        // the two colours, so that the printer gets a pattern of paths, not a picture.
        const cairo_rectangle_t tile = {0, 0, 8, 8};
        s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &tile);
        cairo_t* t = cairo_create(s);
        cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
        // One pass for each colour, with all its runs gathered into a single fill. For a row
        // 11000011 the pass for set bits adds a run of 2 at x = 0 and another at x = 6.
        for (bool bSet : {false, true}) {
          for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8;) {
              int x1 = x;
              while (x1 < 8 && HatchBrush::PatternBit(hb->GetHatchStyle(), x1, y) == bSet) ++x1;
              if (x1 > x) cairo_rectangle(t, x, y, x1 - x, 1);
              // When no run starts at x, the pixel belongs to the other colour and is stepped
              // over, which keeps the loop moving.
              x = x1 > x ? x1 : x + 1;
            }
          SetColor(t, bSet ? fore : back);
          cairo_fill(t);
        }
        cairo_destroy(t);
      }
      cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
      // The pattern holds its own reference to the tile, so this one can be given up. In the same
      // way the context keeps the pattern after it is destroyed here.
      cairo_surface_destroy(s);
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
      // The pattern is anchored to the device origin (plus the rendering origin), whatever
      // the world transform.
      cairo_matrix_t pm;
      cairo_matrix_init_translate(&pm, -g.renderOrigin.x, -g.renderOrigin.y);
      cairo_pattern_set_matrix(p, &pm);
      // Pattern space = device space: user -> device is the CTM without the session base.
      cairo_matrix_t ctm;
      cairo_get_matrix(cr, &ctm);
      ctm.x0 -= g.baseX;
      ctm.y0 -= g.baseY;
      cairo_matrix_t combined;
      // A user point goes to the device and from there to the tile, so shapes under different
      // transforms share one hatch grid. With a rendering origin of 3, device column 3 takes tile
      // column 0 and so does column 11, eight pixels on.
      cairo_matrix_multiply(&combined, &ctm, &pm);
      cairo_pattern_set_matrix(p, &combined);
      cairo_set_source(cr, p);
      cairo_pattern_destroy(p);
      return Ok;
    }
    case BrushTypeTextureFill: {
      auto* tb = static_cast<const TextureBrush*>(b);
      if (!tb->Texture() || !tb->Texture()->Data()) return InvalidParameter;
      cairo_surface_t* s = tb->Texture()->Data()->Surface();
      cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
      cairo_pattern_set_extend(p, Extend(tb->GetWrapMode()));
      cairo_pattern_set_filter(p, g.interp == InterpolationModeNearestNeighbor ? CAIRO_FILTER_NEAREST
                                                                                : CAIRO_FILTER_GOOD);
      Matrix inv;
      tb->GetTransform(&inv);
      SetInverseMatrix(p, inv);
      cairo_set_source(cr, p);
      cairo_pattern_destroy(p);
      return Ok;
    }
    case BrushTypeLinearGradient: {
      auto* lb = static_cast<const LinearGradientBrush*>(b);
      PointF a = lb->Start(), e = lb->End();
      cairo_pattern_t* p = cairo_pattern_create_linear(a.X, a.Y, e.X, e.Y);
      const auto& f = lb->BlendFactors();
      const auto& pos = lb->BlendPositions();
      // Without blend factors the gradient runs straight from the first colour to the second.
      // Otherwise each factor gives the share of the second colour at its position, the two lists
      // being read in step.
      if (f.empty()) {
        AddStop(p, 0, lb->Color1(), lb->Color2(), 0);
        AddStop(p, 1, lb->Color1(), lb->Color2(), 1);
      } else {
        for (size_t i = 0; i < f.size(); ++i) AddStop(p, pos[i], lb->Color1(), lb->Color2(), f[i]);
      }
      // Clamp holds the end colours beyond the gradient's line. Extend would turn it into no
      // extension at all, which leaves the area past the ends unpainted.
      cairo_pattern_set_extend(p, lb->GetWrapMode() == WrapModeClamp ? CAIRO_EXTEND_PAD : Extend(lb->GetWrapMode()));
      Matrix inv;
      inv.SetData(lb->BrushTransform().Data());
      SetInverseMatrix(p, inv);
      cairo_set_source(cr, p);
      cairo_pattern_destroy(p);
      return Ok;
    }
    default:
      // A brush of any other type is refused, and the callers return this status without having
      // drawn.
      return NotImplemented;
  }
}

Status FillPathIn(GraphicsData& g, Session& s, const GraphicsPath& p, const Brush* b) {
  cairo_t* cr = s.cr;
  // The matrix comes first, because both the brush source and the path's points are taken in the
  // user space in force when they are set.
  SetDeviceSpace(g, cr, true);
  Status st = SetBrushSource(g, cr, b);
  if (st != Ok) return st;
  cairo_new_path(cr);
  AppendPath(cr, p);
  cairo_set_fill_rule(cr, p.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  return Ok;
}

Status StrokePathIn(GraphicsData& g, Session& s, const GraphicsPath& p, const Pen* pen) {
  cairo_t* cr = s.cr;
  // An empty path counts as drawn; there is nothing to set up for it.
  if (p.GetPointCount() == 0) return Ok;
  SetDeviceSpace(g, cr, true);
  // Width of one device pixel in user space (the smaller of the two axes' scale).
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The lengths on the device of one user unit along x and along y. They hold for rotated
  // transforms too, where the diagonal entries alone would be too small.
  double sx = hypot(m.xx, m.yx), sy = hypot(m.xy, m.yy);
  double scale = std::min(sx, sy);
  double devW = pen->GetWidth() * scale;
  bool thin = devW <= 1.0 || scale <= 0;
  Pen work(*pen);
  if (thin) {
    // Thin pens: one device pixel wide, dashes counted in device pixels.
    work.SetWidth(scale > 0 ? REAL(1.0 / scale) : 1.0f);
  }
  // A round or pointed dash end needs room to show: on pens under two device pixels it would
  // only close the gaps (a dotted line would print as a solid one), so their dashes stay flat.
  bool dashed = pen->GetDashStyle() != DashStyleSolid && !pen->Dashes().empty();
  if (dashed && devW < 2) work.SetDashCap(DashCapFlat);
  // The save covers the source, the inset clip, the width and the dashes, so later drawing in the
  // same session starts unaffected. The failure return below has to restore as well.
  cairo_save(cr);
  Status st = SetBrushSource(g, cr, pen->FillBrush());
  if (st != Ok) { cairo_restore(cr); return st; }
  double w = work.GetWidth();
  bool inset = pen->GetAlignment() == PenAlignmentInset && !thin;
  if (inset) {
    // Inset pens draw inside closed figures: clip to the fill and stroke twice as wide.
    cairo_new_path(cr);
    AppendPath(cr, p);
    cairo_set_fill_rule(cr, p.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // Half of a centred stroke lies outside the figure and is clipped away, so twice the width
    // leaves the wanted width inside. w keeps the single width for the cap shapes below.
    work.SetWidth(REAL(w * 2));
  }
  // The minimum width is passed as 0 because thin pens have already been widened above.
  PrepareStroke(cr, p, &work, 0);
  LineCap sc = pen->GetStartCap(), ec = pen->GetEndCap();
  // Cap shapes are needed unless cairo has drawn the caps itself or both are flat. Dashed lines
  // count as not done, since cairo's cap setting then belongs to the dashes: a solid line with two
  // round caps needs no shapes, a dashed one does.
  bool extraCaps = !(sc == ec && SimpleCap(sc) && !dashed) && !(sc == LineCapFlat && ec == LineCapFlat);
  if (dashed && work.GetDashCap() == DashCapTriangle) {
    // PrepareStroke has left the whole path in the context. It is dropped here because the dashes
    // are built one by one from p.
    cairo_new_path(cr);
    StrokeTriangleDashes(cr, p, work, work.GetWidth());
  } else {
    cairo_stroke(cr);
  }
  if (extraCaps) {
    for (const auto& fe : OpenFigureEnds(p)) {
      bool strokeOnly = false;
      cairo_new_path(cr);
      AddCapShape(cr, sc, pen->CustomStart(), fe.start, fe.startDir, w, strokeOnly);
      // The dashes are switched off so that an open arrow is drawn with whole lines. Filling and
      // stroking both clear the path, so the second cap starts from an empty one; a flat cap adds
      // no shape and paints nothing.
      if (strokeOnly) { cairo_set_dash(cr, nullptr, 0, 0); cairo_stroke(cr); } else cairo_fill(cr);
      AddCapShape(cr, ec, pen->CustomEnd(), fe.end, fe.endDir, w, strokeOnly);
      if (strokeOnly) { cairo_set_dash(cr, nullptr, 0, 0); cairo_stroke(cr); } else cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  return Ok;
}

}  // namespace gdiplus_impl
namespace Gdiplus {

// ---- Graphics ---------------------------------------------------------------------------------------
Graphics::Graphics(HDC hdc) : d_(new GraphicsData) {
  // On failure the DC is not stored, so the object exists without a target and the status tells
  // the caller.
  if (!gdi::LookupDC(hdc)) { Set(InvalidParameter); return; }
  d_->hdc = hdc;
}
Graphics::Graphics(Image* image) : d_(new GraphicsData) {
  if (!image || !image->Data() || image->GetWidth() == 0) { Set(InvalidParameter); return; }
  // Indexed bitmaps hold palette numbers and not colours, so they are refused as drawing targets.
  if (IsIndexedPixelFormat(image->GetPixelFormat())) { Set(OutOfMemory); return; }
  d_->image = image;
}
Graphics::~Graphics() {
  // A DC still out at the end is taken back, so that what was drawn through it is written to the
  // bitmap and the bitmap is no longer marked busy.
  if (d_->outDC) ReleaseHDC(d_->outDC);
}

// Lends a DC for GDI drawing. Until ReleaseHDC gets the same handle back, a second request and the
// drawing methods of this object report ObjectBusy.
HDC Graphics::GetHDC() {
  GraphicsData& g = *d_;
  if (g.outDC) { Set(ObjectBusy); return nullptr; }
  if (g.hdc) {
    // A graphics on a DC lends that very DC and only notes that it is out, so there is nothing to
    // copy back.
    g.outDC = g.hdc;
    return g.hdc;
  }
  if (!g.image || !g.image->Data()) { Set(InvalidParameter); return nullptr; }
  PixelStore* bd = g.image->Data();
  // GDI draws on opaque RGB words: give it a copy and take back what changes.
  const uint32_t* src = bd->Argb();
  g.outSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bd->w, bd->h);
  cairo_surface_flush(g.outSurface);
  uint8_t* data = cairo_image_surface_get_data(g.outSurface);
  int stride = cairo_image_surface_get_stride(g.outSurface);
  // outCopy remembers each pixel as it was handed out. ReleaseHDC compares with it to find what
  // GDI has changed, as the surface itself has no alpha to tell by.
  g.outCopy.resize((size_t)bd->w * bd->h);
  for (int y = 0; y < bd->h; ++y) {
    uint32_t* row = (uint32_t*)(data + (size_t)y * stride);
    for (int x = 0; x < bd->w; ++x) {
      uint32_t p = Premultiply(src[(size_t)y * bd->w + x]);
      row[x] = p & 0x00FFFFFF;  // shown over black
      g.outCopy[(size_t)y * bd->w + x] = row[x];
    }
  }
  cairo_surface_mark_dirty(g.outSurface);
  RECT clip{0, 0, bd->w, bd->h};
  g.outDC = gdi::GdiCreateDCForSurface(g.outSurface, POINT{0, 0}, clip);
  // The mark is on the bitmap and not only on this object, so other graphics on the same bitmap
  // see it in BeginSession.
  bd->busyDC = g.outDC;
  return g.outDC;
}

void Graphics::ReleaseHDC(HDC hdc) {
  GraphicsData& g = *d_;
  // Only the handle now out is accepted; any other is refused and the loan goes on.
  if (!g.outDC || hdc != g.outDC) { Set(InvalidParameter); return; }
  if (g.hdc) { g.outDC = nullptr; return; }
  PixelStore* bd = g.image->Data();
  cairo_surface_flush(g.outSurface);
  const uint8_t* data = cairo_image_surface_get_data(g.outSurface);
  int stride = cairo_image_surface_get_stride(g.outSurface);
  uint32_t* dst = bd->ArgbForWrite();
  for (int y = 0; y < bd->h; ++y) {
    const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
    for (int x = 0; x < bd->w; ++x) {
      uint32_t v = row[x] & 0x00FFFFFF;
      // A changed pixel becomes opaque, and one that looks the same keeps its old value and alpha.
      // Half-transparent red 0x80FF0000 is lent as 0x800000: left alone it stays 0x80FF0000,
      // painted green it becomes 0xFF00FF00.
      if (v != g.outCopy[(size_t)y * bd->w + x]) dst[(size_t)y * bd->w + x] = 0xFF000000u | v;
    }
  }
  // The DC goes first because it draws on the surface destroyed next. Clearing outDC and busyDC
  // afterwards lets drawing begin again.
  DeleteDC(g.outDC);
  cairo_surface_destroy(g.outSurface);
  g.outSurface = nullptr;
  g.outCopy.clear();
  g.outDC = nullptr;
  bd->busyDC = nullptr;
}

Status Graphics::SetSmoothingMode(SmoothingMode m) {
  if (m == SmoothingModeInvalid) return Set(InvalidParameter);
  // The default mode is stored as none, so GetSmoothingMode reports none after it has been set.
  d_->smoothing = m == SmoothingModeDefault ? SmoothingModeNone : m;
  return Ok;
}
SmoothingMode Graphics::GetSmoothingMode() const { return d_->smoothing; }
Status Graphics::SetPixelOffsetMode(PixelOffsetMode m) {
  if (m == PixelOffsetModeInvalid) return Set(InvalidParameter);
  d_->pixelOffset = m;
  return Ok;
}
PixelOffsetMode Graphics::GetPixelOffsetMode() const { return d_->pixelOffset; }
Status Graphics::SetTextRenderingHint(TextRenderingHint h) { d_->textHint = h; return Ok; }
TextRenderingHint Graphics::GetTextRenderingHint() const { return d_->textHint; }
Status Graphics::SetInterpolationMode(InterpolationMode m) {
  if (m == InterpolationModeInvalid) return Set(InvalidParameter);
  d_->interp = m;
  return Ok;
}
InterpolationMode Graphics::GetInterpolationMode() const { return d_->interp; }
Status Graphics::SetCompositingMode(CompositingMode m) { d_->compMode = m; return Ok; }
CompositingMode Graphics::GetCompositingMode() const { return d_->compMode; }
Status Graphics::SetCompositingQuality(CompositingQuality q) {
  if (q == CompositingQualityInvalid) return Set(InvalidParameter);
  d_->compQuality = q;
  return Ok;
}
CompositingQuality Graphics::GetCompositingQuality() const { return d_->compQuality; }
Status Graphics::SetRenderingOrigin(INT x, INT y) { d_->renderOrigin = POINT{x, y}; return Ok; }
Status Graphics::SetPageUnit(Unit u) {
  // World units are not allowed for the page, since the page unit is what world units are turned
  // into. Values outside the enumeration are refused too.
  if (u == UnitWorld || u < UnitWorld || u > UnitMillimeter) return Set(InvalidParameter);
  d_->pageUnit = u;
  return Ok;
}
Unit Graphics::GetPageUnit() const { return d_->pageUnit; }
Status Graphics::SetPageScale(REAL s) {
  // Written as a negated comparison so that a NaN is refused together with zero and negative
  // scales.
  if (!(s > 0) || s > 1e9f) return Set(InvalidParameter);
  d_->pageScale = s;
  return Ok;
}
REAL Graphics::GetPageScale() const { return d_->pageScale; }
REAL Graphics::GetDpiX() const { return REAL(d_->DpiX()); }
REAL Graphics::GetDpiY() const { return REAL(d_->DpiY()); }

Status Graphics::SetTransform(const Matrix* m) {
  if (!m) return Set(InvalidParameter);
  d_->world.SetData(m->Data());
  return Ok;
}
Status Graphics::GetTransform(Matrix* m) const {
  if (!m) return Set(InvalidParameter);
  m->SetData(d_->world.Data());
  return Ok;
}
Status Graphics::ResetTransform() { return d_->world.Reset(); }
Status Graphics::MultiplyTransform(const Matrix* m, MatrixOrder o) {
  if (!m) return Set(InvalidParameter);
  return d_->world.Multiply(m, o);
}
Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder o) { return d_->world.Translate(dx, dy, o); }
Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder o) { return d_->world.Scale(sx, sy, o); }
Status Graphics::RotateTransform(REAL a, MatrixOrder o) { return d_->world.Rotate(a, o); }
Status Graphics::TransformPoints(PointF* pts, INT count, bool toDevice) const {
  if (!pts || count <= 0) return Set(InvalidParameter);
  cairo_matrix_t m;
  // Works without the half-pixel shift and the session base, so the results are device pixels as
  // the clip uses them. The opposite direction needs the inverse; a transform that flattens the
  // plane has none, and the points are then left unchanged.
  d_->DeviceMatrix(m);
  if (!toDevice && cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return Set(GenericError);
  for (INT i = 0; i < count; ++i) {
    double x = pts[i].X, y = pts[i].Y;
    cairo_matrix_transform_point(&m, &x, &y);
    pts[i] = PointF(REAL(x), REAL(y));
  }
  return Ok;
}

GraphicsState Graphics::Save() {
  GraphicsData& g = *d_;
  // The values must follow the order of SavedState's members. The matrix is filled in separately
  // just after. The clip is shared by pointer, so code that changes the clip has to put a new tree
  // in place and not edit the one a saved state may hold.
  SavedState s{g.nextState++, Matrix(), g.clip, g.smoothing, g.pixelOffset, g.textHint, g.interp,
               g.compMode, g.compQuality, g.pageUnit, g.pageScale, g.renderOrigin};
  s.world.SetData(g.world.Data());
  g.states.push_back(s);
  return s.id;
}
Status Graphics::Restore(GraphicsState id) {
  GraphicsData& g = *d_;
  // The search runs from the newest state back to the oldest.
  for (size_t i = g.states.size(); i-- > 0;) {
    if (g.states[i].id != id) continue;
    const SavedState& s = g.states[i];
    g.world.SetData(s.world.Data());
    g.clip = s.clip;
    g.smoothing = s.smoothing;
    g.pixelOffset = s.pixelOffset;
    g.textHint = s.textHint;
    g.interp = s.interp;
    g.compMode = s.compMode;
    g.compQuality = s.compQuality;
    g.pageUnit = s.pageUnit;
    g.pageScale = s.pageScale;
    g.renderOrigin = s.renderOrigin;
    // This comes last because s refers into the list. With states 1, 2 and 3 saved, restoring 2
    // leaves only 1, so a state can be restored just once.
    g.states.resize(i);  // later states are dropped with it
    return Ok;
  }
  return Ok;  // an unknown state is ignored, as the original library does
}
// A container is a saved state under another name, with ids from the same counter. Beginning one
// leaves the transform and the clip as they are.
GraphicsContainer Graphics::BeginContainer() { return Save(); }
Status Graphics::EndContainer(GraphicsContainer c) { return Restore(c); }

// ---- Clip ---------------------------------------------------------------------------------------------
namespace {
std::shared_ptr<RegionNode> ToDevice(const GraphicsData& g, std::shared_ptr<RegionNode> n) {
  // Clips are turned into device pixels when they are set, so a later change of the world
  // transform does not move them.
  cairo_matrix_t m;
  g.DeviceMatrix(m);
  double d[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  return TransformNode(n, d);
}
Status ApplyClip(GraphicsData& g, std::shared_ptr<RegionNode> dev, CombineMode mode) {
  if (mode < CombineModeReplace || mode > CombineModeComplement) return InvalidParameter;
  // A missing clip stands for the infinite region and is written out as one for combining. An
  // infinite result goes back to null, which lets BeginSession and the queries skip the clip
  // altogether.
  auto cur = g.clip ? g.clip : MakeKindNode(RegionNode::Infinite);
  auto r = CombineNodes(cur, dev, mode);
  g.clip = NodeIsInfinite(*r) ? nullptr : r;
  return Ok;
}
}  // namespace

Status Graphics::SetClip(const Graphics* other, CombineMode mode) {
  if (!other) return Set(InvalidParameter);
  // The other graphics' clip is already in device pixels, so it is taken over without a transform.
  auto n = other->d_->clip ? other->d_->clip : MakeKindNode(RegionNode::Infinite);
  return Set(ApplyClip(*d_, n, mode));
}
Status Graphics::SetClip(const RectF& r, CombineMode mode) { return Set(ApplyClip(*d_, ToDevice(*d_, MakeRectNode(r)), mode)); }
Status Graphics::SetClip(const Rect& r, CombineMode mode) {
  return SetClip(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)), mode);
}
Status Graphics::SetClip(const GraphicsPath* p, CombineMode mode) {
  if (!p) return Set(InvalidParameter);
  return Set(ApplyClip(*d_, ToDevice(*d_, MakePathNode(*p)), mode));
}
Status Graphics::SetClip(const Region* r, CombineMode mode) {
  if (!r) return Set(InvalidParameter);
  return Set(ApplyClip(*d_, ToDevice(*d_, r->Node()), mode));
}
Status Graphics::SetClip(HRGN hrgn, CombineMode mode) {
  Region r(hrgn);
  if (r.GetLastStatus() != Ok) return Set(InvalidParameter);
  // A GDI region is in device units, so unlike the other shapes it does not pass through the world
  // transform.
  return Set(ApplyClip(*d_, r.Node(), mode));
}
Status Graphics::ResetClip() { d_->clip = nullptr; return Ok; }
Status Graphics::TranslateClip(REAL dx, REAL dy) {
  if (!d_->clip) return Ok;
  cairo_matrix_t m;
  d_->DeviceMatrix(m);
  // A shift is a direction and not a place, so only the linear part of the matrix applies. With a
  // world scale of 2, moving by 5 shifts the stored clip by 10 pixels.
  double tx = dx * m.xx + dy * m.xy, ty = dx * m.yx + dy * m.yy;
  double d[6] = {1, 0, 0, 1, tx, ty};
  d_->clip = TransformNode(d_->clip, d);
  return Ok;
}
Status Graphics::GetClip(Region* r) const {
  if (!r) return Set(InvalidParameter);
  if (!d_->clip) { r->MakeInfinite(); return Ok; }
  cairo_matrix_t m;
  d_->DeviceMatrix(m);
  // The clip is stored in device pixels and is given back in world units through the inverse
  // matrix.
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return Set(GenericError);
  double d[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  r->SetNode(TransformNode(d_->clip, d));
  return Ok;
}
Status Graphics::GetClipBounds(RectF* r) const {
  if (!r) return Set(InvalidParameter);
  Region reg;
  GetClip(&reg);
  return reg.GetBounds(r, this);
}
Status Graphics::GetClipBounds(Rect* r) const {
  if (!r) return Set(InvalidParameter);
  RectF f;
  GetClipBounds(&f);
  *r = Rect((INT)floor(f.X), (INT)floor(f.Y), (INT)ceil(f.Width), (INT)ceil(f.Height));
  return Ok;
}
Status Graphics::GetVisibleClipBounds(RectF* r) const {
  if (!r) return Set(InvalidParameter);
  int w = 0, h = 0;
  if (d_->image) { w = (int)d_->image->GetWidth(); h = (int)d_->image->GetHeight(); }
  else if (gdi::DcRecord* dc = gdi::LookupDC(d_->hdc)) { w = dc->DrawArea().right; h = dc->DrawArea().bottom; }
  // The target's own area is a limit even without a clip. The two are intersected in device
  // pixels, and only the result is taken back to world units.
  auto dev = MakeRectNode(RectF(0, 0, REAL(w), REAL(h)));
  if (d_->clip) dev = CombineNodes(dev, d_->clip, CombineModeIntersect);
  cairo_matrix_t m;
  d_->DeviceMatrix(m);
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return Set(GenericError);
  double d[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  Region reg;
  reg.SetNode(TransformNode(dev, d));
  return reg.GetBounds(r, this);
}
BOOL Graphics::IsClipEmpty() const {
  if (!d_->clip) return FALSE;
  Region r;
  r.SetNode(d_->clip);
  return r.IsEmpty(this);
}
BOOL Graphics::IsVisible(REAL x, REAL y) const {
  PointF p(x, y);
  // The point is compared in device pixels, where both the target's bounds and the clip are kept.
  // The right and bottom edges are outside: on a bitmap 100 wide, x = 99.5 is visible and x = 100
  // is not.
  TransformPoints(&p, 1);
  if (d_->image) {
    if (p.X < 0 || p.Y < 0 || p.X >= d_->image->GetWidth() || p.Y >= d_->image->GetHeight()) return FALSE;
  } else if (gdi::DcRecord* dc = gdi::LookupDC(d_->hdc)) {
    if (!dc->DrawClip().Contains((int)floor(p.X), (int)floor(p.Y))) return FALSE;
  }
  return !d_->clip || NodeContains(*d_->clip, p.X, p.Y);
}
BOOL Graphics::IsVisible(const RectF& r) const {
  // The visible bounds come back in world units, the same as r, so the two rectangles can be
  // compared directly. The answer goes by bounding boxes and may be true where a shaped clip hides
  // the rectangle.
  RectF vb;
  GetVisibleClipBounds(&vb);
  RectF x;
  return RectF::Intersect(x, vb, r);
}

// ---- Drawing -------------------------------------------------------------------------------------------
namespace {
// Holds a session for the length of one drawing call: the constructor begins it and the destructor
// ends it on each way out. Callers must check st before using s, as the context exists only when
// st is Ok.
struct Drawer {
  Graphics* self;
  GraphicsData& g;
  Session s;
  Status st = Ok;
  Drawer(Graphics* gr, GraphicsData& d) : self(gr), g(d) { st = BeginSession(g, s); }
  ~Drawer() {
    if (s.cr) EndSession(g, s);
  }
};
std::vector<PointF> ToPointsF(const Point* p, INT n) {
  // A negative count gives an empty list, and the overload called next refuses the count itself.
  // The pointer is read here, though, so callers test it before converting.
  std::vector<PointF> f(std::max(n, 0));
  for (INT i = 0; i < n; ++i) f[i] = PointF(REAL(p[i].X), REAL(p[i].Y));
  return f;
}
}  // namespace

void Graphics::SetDrawObserver(GraphicsDrawObserver* observer) { d_->observer = observer; }

namespace {
// Hands the observer of the graphics the path in device pixels.
void TellDrawObserver(const GraphicsData& g, const Pen* pen, const Brush* brush, const GraphicsPath& path) {
  if (!g.observer) return;
  cairo_matrix_t m;
  g.DeviceMatrix(m);
  // The path is passed on unflattened, so for curves the points are control points and the types
  // tell which. The arrays are local and last only for the length of the call. Of pen and brush,
  // the one not in use is null.
  std::vector<PointF> pts(path.Points());
  for (PointF& p : pts) {
    double x = p.X, y = p.Y;
    cairo_matrix_transform_point(&m, &x, &y);
    p = PointF(REAL(x), REAL(y));
  }
  g.observer->OnDrawPath(pen, brush, pts.data(), path.Types().data(), INT(pts.size()));
}
}  // namespace

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!pen || !path) return Set(InvalidParameter);
  // The observer is told before the session is opened, so it also hears of a path whose drawing
  // then fails.
  TellDrawObserver(*d_, pen, nullptr, *path);
  Drawer dr(this, *d_);
  if (dr.st != Ok) return Set(dr.st);
  return Set(StrokePathIn(*d_, dr.s, *path, pen));
}
Status Graphics::FillPath(const Brush* b, const GraphicsPath* path) {
  if (!b || !path) return Set(InvalidParameter);
  TellDrawObserver(*d_, nullptr, b, *path);
  Drawer dr(this, *d_);
  if (dr.st != Ok) return Set(dr.st);
  return Set(FillPathIn(*d_, dr.s, *path, b));
}

Status Graphics::Clear(const Color& c) {
  Drawer dr(this, *d_);
  if (dr.st != Ok) return Set(dr.st);
  cairo_t* cr = dr.s.cr;
  cairo_save(cr);
  DeviceIdentity(*d_, cr);
  // The source operator replaces pixels together with their alpha, so clearing to a transparent
  // colour really empties them. The clip of the session still limits the area.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetColor(cr, c);
  cairo_paint(cr);
  cairo_restore(cr);
  return Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  GraphicsPath p;
  p.AddLine(x1, y1, x2, y2);
  return DrawPath(pen, &p);
}
Status Graphics::DrawLines(const Pen* pen, const PointF* pts, INT n) {
  if (!pts || n < 2) return Set(InvalidParameter);
  GraphicsPath p;
  p.AddLines(pts, n);
  return DrawPath(pen, &p);
}
Status Graphics::DrawLines(const Pen* pen, const Point* pts, INT n) {
  if (!pts) return Set(InvalidParameter);
  auto f = ToPointsF(pts, n);
  return DrawLines(pen, f.data(), n);
}
Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  if (w < 0 || h < 0) return Set(InvalidParameter);
  GraphicsPath p;
  p.AddRectangle(RectF(x, y, w, h));
  return DrawPath(pen, &p);
}
Status Graphics::DrawRectangles(const Pen* pen, const RectF* r, INT n) {
  if (!r || n <= 0) return Set(InvalidParameter);
  GraphicsPath p;
  p.AddRectangles(r, n);
  return DrawPath(pen, &p);
}
Status Graphics::DrawRectangles(const Pen* pen, const Rect* r, INT n) {
  if (!r || n <= 0) return Set(InvalidParameter);
  GraphicsPath p;
  p.AddRectangles(r, n);
  return DrawPath(pen, &p);
}
Status Graphics::DrawPolygon(const Pen* pen, const PointF* pts, INT n) {
  if (!pts || n < 2) return Set(InvalidParameter);
  GraphicsPath p;
  // Two points make a line and its way back, closed into a figure, so the ends get joins and no
  // caps.
  if (n == 2) { p.AddLines(pts, 2); p.CloseFigure(); }
  else p.AddPolygon(pts, n);
  return DrawPath(pen, &p);
}
Status Graphics::DrawPolygon(const Pen* pen, const Point* pts, INT n) {
  if (!pts) return Set(InvalidParameter);
  auto f = ToPointsF(pts, n);
  return DrawPolygon(pen, f.data(), n);
}
Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  GraphicsPath p;
  p.AddEllipse(x, y, w, h);
  return DrawPath(pen, &p);
}
Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  GraphicsPath p;
  // The path decides whether the arc is valid, and its refusal is reported as a bad parameter
  // before any session is opened.
  if (p.AddArc(x, y, w, h, start, sweep) != Ok) return Set(InvalidParameter);
  return DrawPath(pen, &p);
}
Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  GraphicsPath p;
  if (p.AddPie(x, y, w, h, start, sweep) != Ok) return Set(InvalidParameter);
  return DrawPath(pen, &p);
}
Status Graphics::DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  GraphicsPath p;
  p.AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
  return DrawPath(pen, &p);
}
Status Graphics::DrawBeziers(const Pen* pen, const PointF* pts, INT n) {
  GraphicsPath p;
  // Pointer and count are left to AddBeziers to judge.
  if (p.AddBeziers(pts, n) != Ok) return Set(InvalidParameter);
  return DrawPath(pen, &p);
}
Status Graphics::DrawBeziers(const Pen* pen, const Point* pts, INT n) {
  if (!pts) return Set(InvalidParameter);
  auto f = ToPointsF(pts, n);
  return DrawBeziers(pen, f.data(), n);
}
Status Graphics::DrawCurve(const Pen* pen, const PointF* pts, INT n, REAL tension) {
  GraphicsPath p;
  if (p.AddCurve(pts, n, tension) != Ok) return Set(InvalidParameter);
  return DrawPath(pen, &p);
}
Status Graphics::DrawCurve(const Pen* pen, const Point* pts, INT n, REAL tension) {
  if (!pts) return Set(InvalidParameter);
  auto f = ToPointsF(pts, n);
  return DrawCurve(pen, f.data(), n, tension);
}
Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* pts, INT n, REAL tension) {
  GraphicsPath p;
  if (p.AddClosedCurve(pts, n, tension) != Ok) return Set(InvalidParameter);
  return DrawPath(pen, &p);
}
Status Graphics::DrawClosedCurve(const Pen* pen, const Point* pts, INT n, REAL tension) {
  if (!pts) return Set(InvalidParameter);
  auto f = ToPointsF(pts, n);
  return DrawClosedCurve(pen, f.data(), n, tension);
}

Status Graphics::FillRectangle(const Brush* b, REAL x, REAL y, REAL w, REAL h) {
  if (w < 0 || h < 0) return Set(InvalidParameter);
  GraphicsPath p;
  p.AddRectangle(RectF(x, y, w, h));
  return FillPath(b, &p);
}
Status Graphics::FillRectangles(const Brush* b, const RectF* r, INT n) {
  if (!r || n <= 0) return Set(InvalidParameter);
  // With the winding rule, the area where rectangles overlap stays filled. An even-odd fill would
  // leave a hole where two of them cross.
  GraphicsPath p(FillModeWinding);
  p.AddRectangles(r, n);
  return FillPath(b, &p);
}
Status Graphics::FillRectangles(const Brush* b, const Rect* r, INT n) {
  if (!r || n <= 0) return Set(InvalidParameter);
  GraphicsPath p(FillModeWinding);
  p.AddRectangles(r, n);
  return FillPath(b, &p);
}
Status Graphics::FillPolygon(const Brush* b, const PointF* pts, INT n, FillMode mode) {
  if (!pts || n < 3) return Set(InvalidParameter);
  GraphicsPath p(mode);
  p.AddPolygon(pts, n);
  return FillPath(b, &p);
}
Status Graphics::FillPolygon(const Brush* b, const Point* pts, INT n, FillMode mode) {
  if (!pts) return Set(InvalidParameter);
  auto f = ToPointsF(pts, n);
  return FillPolygon(b, f.data(), n, mode);
}
Status Graphics::FillEllipse(const Brush* b, REAL x, REAL y, REAL w, REAL h) {
  GraphicsPath p;
  p.AddEllipse(x, y, w, h);
  return FillPath(b, &p);
}
Status Graphics::FillPie(const Brush* b, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  GraphicsPath p;
  if (p.AddPie(x, y, w, h, start, sweep) != Ok) return Set(InvalidParameter);
  return FillPath(b, &p);
}
Status Graphics::FillClosedCurve(const Brush* b, const PointF* pts, INT n, FillMode mode, REAL tension) {
  GraphicsPath p(mode);
  if (p.AddClosedCurve(pts, n, tension) != Ok) return Set(InvalidParameter);
  return FillPath(b, &p);
}
Status Graphics::FillClosedCurve(const Brush* b, const Point* pts, INT n, FillMode mode, REAL tension) {
  if (!pts) return Set(InvalidParameter);
  auto f = ToPointsF(pts, n);
  return FillClosedCurve(b, f.data(), n, mode, tension);
}
Status Graphics::FillRegion(const Brush* b, const Region* region) {
  if (!b || !region) return Set(InvalidParameter);
  const RegionNode& n = *region->Node();
  // An empty region is done without opening a session.
  if (n.kind == RegionNode::Empty) return Ok;
  Drawer dr(this, *d_);
  if (dr.st != Ok) return Set(dr.st);
  cairo_t* cr = dr.s.cr;
  // A region of one rectangle or one path is filled like any other path, without the cost of a
  // mask.
  if (n.kind == RegionNode::RectLeaf || n.kind == RegionNode::PathLeaf) {
    GraphicsPath p;
    if (n.kind == RegionNode::RectLeaf) p.AddRectangle(n.rect);
    else p = *n.path;
    return Set(FillPathIn(*d_, dr.s, p, b));
  }
  // Combined regions: their mask in device space, painted with the brush.
  auto dev = ToDevice(*d_, region->Node());
  cairo_surface_t* mask = RenderNodeMask(*dev, 0, 0, dr.s.width, dr.s.height,
                                         cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE);
  // The mask is already in place in device pixels, so the brush is set without the half-pixel
  // shift.
  SetDeviceSpace(*d_, cr, false);
  Status st = SetBrushSource(*d_, cr, b);
  if (st == Ok) {
    cairo_save(cr);
    cairo_pattern_t* src = cairo_get_source(cr);
    // cairo_get_source only lends the pattern. The reference keeps it alive while it is changed
    // and set again.
    cairo_pattern_reference(src);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    DeviceIdentity(*d_, cr);
    cairo_matrix_t dev;
    cairo_get_matrix(cr, &dev);
    // Keep the brush where it was set: pattern space from the new user space is
    // new user -> device -> old user -> pattern.
    cairo_matrix_t pm;
    cairo_pattern_get_matrix(src, &pm);
    cairo_matrix_t inv = ctm;
    cairo_matrix_invert(&inv);
    cairo_matrix_t toOld;
    // At a world scale of 2, mask pixel 10 leads back to user coordinate 5, and the brush gives
    // the colour it has there. Without this, a texture or gradient would be read in device pixels
    // and lose the world transform.
    cairo_matrix_multiply(&toOld, &dev, &inv);
    cairo_matrix_t combined;
    cairo_matrix_multiply(&combined, &toOld, &pm);
    cairo_pattern_set_matrix(src, &combined);
    cairo_set_source(cr, src);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_pattern_destroy(src);
    cairo_restore(cr);
  }
  cairo_surface_destroy(mask);
  return Set(st);
}

// ---- Images ----------------------------------------------------------------------------------------------
namespace {
// Source surface of an image for drawing into a device rectangle of the given size
// (metafiles are rendered at that size); attributes applied. The caller destroys it.
cairo_surface_t* SourceSurface(Image* image, const ImageAttributes* attr, int devW, int devH, double& sx,
                               double& sy) {
  PixelStore* bd = image->Data();
  // sx and sy are surface pixels per image pixel, and the caller scales its pattern by them. They
  // stay 1 unless a metafile is rendered anew.
  sx = sy = 1;
  if (bd->type == ImageTypeMetafile && !bd->metafile.empty() && devW > 0 && devH > 0 && devW <= 8192 &&
      devH <= 8192 && (devW != bd->w || devH != bd->h)) {
    Bitmap* tmp = nullptr;
    (void)tmp;
    DecodedImage di;
    if (RenderMetafileToImage(bd->metafile.data(), bd->metafile.size(), devW, devH, di) == ImageStatus::Ok) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, di.width, di.height);
      cairo_surface_flush(s);
      uint8_t* data = cairo_image_surface_get_data(s);
      int stride = cairo_image_surface_get_stride(s);
      for (int y = 0; y < di.height; ++y) {
        const uint8_t* r = di.Row(y);
        uint32_t* o = (uint32_t*)(data + (size_t)y * stride);
        for (int x = 0; x < di.width; ++x) {
          // The decoded bytes are in the order blue, green, red, alpha and not premultiplied. The
          // attributes work on such plain colours, so they are applied before premultiplying.
          uint32_t argb = (uint32_t(r[4 * x + 3]) << 24) | (uint32_t(r[4 * x + 2]) << 16) |
                          (uint32_t(r[4 * x + 1]) << 8) | r[4 * x];
          if (attr) argb = attr->Apply(argb);
          o[x] = Premultiply(argb);
        }
      }
      cairo_surface_mark_dirty(s);
      // A metafile 100 wide rendered at 250 gives sx = 2.5. If the rendering fails, the code goes
      // on below with the stored pixels at scale 1.
      sx = double(di.width) / bd->w;
      sy = double(di.height) / bd->h;
      return s;
    }
  }
  // The bitmap's own surface is returned with an added reference, so the caller can destroy the
  // result in each case without taking the surface from the bitmap.
  if (!attr || attr->Empty()) return cairo_surface_reference(bd->Surface());
  const uint32_t* px = bd->Argb();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bd->w, bd->h);
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < bd->h; ++y)
    for (int x = 0; x < bd->w; ++x)
      ((uint32_t*)(data + (size_t)y * stride))[x] = Premultiply(attr->Apply(px[(size_t)y * bd->w + x]));
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

// Draws the source rectangle of the image onto the parallelogram (p0 top-left, p1 top-right,
// p2 bottom-left) in world space.
static Status DrawImagePlg(Graphics* self, GraphicsData& g, Image* image, const PointF* p, double sx, double sy,
                           double sw, double sh, const ImageAttributes* attr) {
  if (!image || !image->Data() || image->GetWidth() == 0) return InvalidParameter;
  // Both sizes are divisors below.
  if (sw == 0 || sh == 0) return InvalidParameter;
  Drawer dr(self, g);
  if (dr.st != Ok) return dr.st;
  cairo_t* cr = dr.s.cr;
  SetDeviceSpace(g, cr, false);
  // Image space -> world: the source rectangle onto the parallelogram.
  cairo_matrix_t m;
  cairo_matrix_init(&m, (p[1].X - p[0].X) / sw, (p[1].Y - p[0].Y) / sw, (p[2].X - p[0].X) / sh,
                    (p[2].Y - p[0].Y) / sh, 0, 0);
  // The translation puts the source corner on p[0]. Drawing a part 100 wide from sx = 20 onto x
  // from 10 to 210 gives xx = 2 and, without skew, x0 = 10 - 40 = -30, so source x 20 lands on 10
  // and 120 on 210.
  m.x0 = p[0].X - (m.xx * sx + m.xy * sy);
  m.y0 = p[0].Y - (m.yx * sx + m.yy * sy);
  cairo_transform(cr, &m);
  // Device size of the destination, for metafile pictures.
  cairo_matrix_t full;
  cairo_get_matrix(cr, &full);
  // The size of the whole image and not just of the source rectangle, because SourceSurface
  // renders the complete metafile.
  int devW = (int)std::lround(fabs(full.xx * image->GetWidth()));
  int devH = (int)std::lround(fabs(full.yy * image->GetHeight()));
  double ssx, ssy;
  cairo_surface_t* src = SourceSurface(image, attr, devW, devH, ssx, ssy);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(src);
  cairo_matrix_t pm;
  // The path below is in image pixels, so this leads from them to the pixels of a surface that may
  // be finer.
  cairo_matrix_init_scale(&pm, ssx, ssy);
  cairo_pattern_set_matrix(pat, &pm);
  // Smoothing at the rim mixes in neighbours from beyond the image. Padding repeats the edge
  // pixels there, so the border does not fade into transparency.
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  bool nearest = g.interp == InterpolationModeNearestNeighbor || g.interp == InterpolationModeLowQuality;
  cairo_pattern_set_filter(pat, nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_set_source(cr, pat);
  cairo_rectangle(cr, sx, sy, sw, sh);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  cairo_surface_destroy(src);
  return Ok;
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  if (!image || !image->Data()) return Set(InvalidParameter);
  // Natural size: pixels at the image's resolution shown at the target's resolution.
  REAL w = REAL(image->GetWidth() * d_->DpiX() / image->GetHorizontalResolution() / d_->PageFactorX());
  // An image 200 high at 192 dpi on a target of 96 dpi comes out 100 pixels high. Dividing by the
  // page factor cancels the one that DeviceMatrix applies again.
  REAL h = REAL(image->GetHeight() * d_->DpiY() / image->GetVerticalResolution() / d_->PageFactorY());
  return DrawImage(image, x, y, w, h);
}
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h) {
  if (!image || !image->Data()) return Set(InvalidParameter);
  // An upright rectangle is passed as three corners: top left, top right and bottom left. A fourth
  // is not needed, as a parallelogram follows from three.
  PointF p[3] = {PointF(x, y), PointF(x + w, y), PointF(x, y + h)};
  return Set(DrawImagePlg(this, *d_, image, p, 0, 0, image->GetWidth(), image->GetHeight(), nullptr));
}
Status Graphics::DrawImage(Image* image, const PointF* pts, INT count) {
  if (!image || !image->Data() || !pts || count != 3) return Set(InvalidParameter);
  return Set(DrawImagePlg(this, *d_, image, pts, 0, 0, image->GetWidth(), image->GetHeight(), nullptr));
}
Status Graphics::DrawImage(Image* image, const Point* pts, INT count) {
  if (!pts || count != 3) return Set(InvalidParameter);
  auto f = ToPointsF(pts, count);
  return DrawImage(image, f.data(), count);
}
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcw, REAL srch, Unit srcUnit) {
  if (!image || !image->Data()) return Set(InvalidParameter);
  double f = UnitFactor(srcUnit, image->GetHorizontalResolution());
  RectF dst(x, y, REAL(srcw * f), REAL(srch * f));
  return DrawImage(image, dst, srcx, srcy, srcw, srch, srcUnit, nullptr);
}
Status Graphics::DrawImage(Image* image, const RectF& dst, REAL srcx, REAL srcy, REAL srcw, REAL srch, Unit srcUnit,
                           const ImageAttributes* attr, void*, void*) {
  if (!image || !image->Data()) return Set(InvalidParameter);
  // The source rectangle is turned into image pixels at the image's own resolution: one inch of a
  // 96 dpi image is 96 pixels. The destination stays in world units.
  double fx = UnitFactor(srcUnit, image->GetHorizontalResolution());
  double fy = UnitFactor(srcUnit, image->GetVerticalResolution());
  PointF p[3] = {PointF(dst.X, dst.Y), PointF(dst.X + dst.Width, dst.Y), PointF(dst.X, dst.Y + dst.Height)};
  return Set(DrawImagePlg(this, *d_, image, p, srcx * fx, srcy * fy, srcw * fx, srch * fy, attr));
}
Status Graphics::DrawImage(Image* image, const PointF* pts, INT count, REAL srcx, REAL srcy, REAL srcw, REAL srch,
                           Unit srcUnit, const ImageAttributes* attr, void*, void*) {
  if (!image || !image->Data() || !pts || count != 3) return Set(InvalidParameter);
  double fx = UnitFactor(srcUnit, image->GetHorizontalResolution());
  double fy = UnitFactor(srcUnit, image->GetVerticalResolution());
  return Set(DrawImagePlg(this, *d_, image, pts, srcx * fx, srcy * fy, srcw * fx, srch * fy, attr));
}
Status Graphics::DrawCachedBitmap(CachedBitmap* cb, INT x, INT y) {
  if (!cb || !cb->Source()) return Set(InvalidParameter);
  // Cached bitmaps are drawn 1:1 in device pixels, ignoring the world transform.
  Matrix saved;
  saved.SetData(d_->world.Data());
  Unit u = d_->pageUnit;
  REAL sc = d_->pageScale;
  // Only the transform and the page settings are set aside. The clip is stored in device pixels
  // and goes on applying unchanged.
  d_->world.Reset();
  d_->pageUnit = UnitPixel;
  d_->pageScale = 1;
  Status s = DrawImage(cb->Source(), REAL(x), REAL(y), REAL(cb->Source()->GetWidth()),
                       REAL(cb->Source()->GetHeight()));
  // The result is kept in s until the settings are back, so they are restored after a failed
  // drawing as well.
  d_->world.SetData(saved.Data());
  d_->pageUnit = u;
  d_->pageScale = sc;
  return s;
}

CachedBitmap::CachedBitmap(Bitmap* bitmap, Graphics* g) {
  (void)g;
  if (!bitmap || !bitmap->Data()) { Set(InvalidParameter); return; }
  // The object works on its own clone, which its destructor deletes, so the bitmap passed in
  // remains the caller's.
  bmp_ = static_cast<Bitmap*>(bitmap->Clone());
}
CachedBitmap::~CachedBitmap() { delete bmp_; }

}  // namespace Gdiplus
