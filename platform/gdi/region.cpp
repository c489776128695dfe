// Banded pixel regions and the HRGN functions over them.
#include "platform/gdi/region.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/gdi/dc_internal.h"

namespace gdi {

namespace {

// Ceiling of the exact quotient n / d (d > 0).
long long CeilDiv(long long n, long long d) {
  // Division truncates towards zero, which is already the ceiling for a negative quotient: -7 / 2
  // gives -3. Only a positive quotient with a remainder needs one more: 7 / 2 gives 3, then 4.
  long long q = n / d;
  if (n % d != 0 && ((n > 0) == (d > 0))) ++q;
  return q;
}

// Sorted, merged spans.
void NormaliseSpans(std::vector<Span>& v) {
  // Sorting by the left edge lets one pass merge everything, as a span can then only touch or
  // overlap the last one written. Touching spans are joined too: [5, 8), [1, 3) and [3, 5) become
  // [1, 8).
  std::sort(v.begin(), v.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<Span> out;
  for (const Span& s : v) {
    if (s.right <= s.left) continue;
    if (!out.empty() && s.left <= out.back().right)
      out.back().right = std::max(out.back().right, s.right);
    else
      out.push_back(s);
  }
  v.swap(out);
}

// 1-D boolean operation on two normalised span lists.
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode) {
  // Membership in a and b can change only at a span's end, so all ends are collected and each
  // interval between two neighbours is decided once. XOR of [0, 10) and [4, 6) has the ends 0, 4,
  // 6, 10 and gives [0, 4) and [6, 10).
  std::vector<int> xs;
  for (const Span& s : a) { xs.push_back(s.left); xs.push_back(s.right); }
  for (const Span& s : b) { xs.push_back(s.left); xs.push_back(s.right); }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Span> out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    int x = xs[i];
    while (ia < a.size() && a[ia].right <= x) ++ia;
    while (ib < b.size() && b[ib].right <= x) ++ib;
    // The cursor has passed the spans that end at or before x, so the current one covers the
    // interval if it has started.
    bool inA = ia < a.size() && a[ia].left <= x;
    bool inB = ib < b.size() && b[ib].left <= x;
    bool in = false;
    switch (mode) {
      case RGN_AND: in = inA && inB; break;
      case RGN_OR: in = inA || inB; break;
      case RGN_XOR: in = inA != inB; break;
      case RGN_DIFF: in = inA && !inB; break;
      default: in = inA; break;
    }
    if (!in) continue;
    // Joining neighbouring intervals keeps the result normalised, which the comparison of spans in
    // Region::Normalise relies on.
    if (!out.empty() && out.back().right == x)
      out.back().right = xs[i + 1];
    else
      out.push_back({x, xs[i + 1]});
  }
  return out;
}

// Shape coordinates are clamped to +-2^29 so that their arithmetic cannot overflow.
LONG C29(LONG v) { return std::clamp<LONG>(v, -(1 << 29), 1 << 29); }

// Bounds the shapes built without a limit. One list is allocated per row, so this keeps a huge
// polygon or ellipse to at most 524288 rows.
const RECT kDefaultLimit = {-(1 << 18), -(1 << 18), 1 << 18, 1 << 18};

// Null means that y lies above, below or between the bands.
const std::vector<Span>* SpansAt(const std::vector<Band>& bands, int y) {
  for (const Band& b : bands)
    if (y >= b.top && y < b.bottom) return &b.spans;
  return nullptr;
}

}  // namespace

// Brings the bands to one form: none empty, and no two that touch with the same spans. The bands
// must already be in order from top to bottom, as each is compared with the last one kept only.
// Kind and Box depend on this form.
void Region::Normalise() {
  std::vector<Band> out;
  for (Band& b : bands_) {
    if (b.spans.empty() || b.bottom <= b.top) continue;
    if (!out.empty() && out.back().bottom == b.top && out.back().spans == b.spans)
      out.back().bottom = b.bottom;
    else
      out.push_back(std::move(b));
  }
  bands_.swap(out);
}

// Swapped edges are put in order; a rectangle without area gives the empty region.
void Region::SetRect(const RECT& rc) {
  bands_.clear();
  int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
  int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  if (l < r && t < b) bands_.push_back({t, b, {{l, r}}});
}

// Row i of the list is the pixel row y0 + i. The lists are sorted and merged in place, so the
// caller's rows change. Each row becomes a band one pixel high, and Normalise joins equal
// neighbours into taller ones.
void Region::SetRows(int y0, std::vector<std::vector<Span>>& rows) {
  bands_.clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    NormaliseSpans(rows[i]);
    if (rows[i].empty()) continue;
    int y = y0 + (int)i;
    bands_.push_back({y, y + 1, rows[i]});
  }
  Normalise();
}

// The rectangles may overlap and come in any order. Their tops and bottoms cut the plane into
// strips, and a strip takes the rectangles that cover its full height. {0,0,10,10} with
// {5,5,15,15} gives [0, 10) for rows 0 to 4, [0, 15) for 5 to 9 and [5, 15) for 10 to 14.
void Region::SetRects(const std::vector<RECT>& rects) {
  std::vector<int> ys;
  for (const RECT& r : rects)
    if (r.left < r.right && r.top < r.bottom) { ys.push_back(r.top); ys.push_back(r.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  bands_.clear();
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    Band band{ys[i], ys[i + 1], {}};
    for (const RECT& r : rects)
      if (r.left < r.right && r.top <= ys[i] && r.bottom >= ys[i + 1]) band.spans.push_back({r.left, r.right});
    NormaliseSpans(band.spans);
    bands_.push_back(std::move(band));
  }
  Normalise();
}

// Fills one or more closed polygons whose points lie one after another in pts, counts[k] points
// each. Rows and columns outside the limit are cut off.
void Region::SetPolyPolygon(const POINT* pts, const int* counts, int nPolys, int mode, const RECT* limit) {
  bands_.clear();
  const RECT& lim = limit ? *limit : kDefaultLimit;
  struct Edge { long long xa, ya, xb, yb; int dir; };
  std::vector<Edge> edges;
  long long ymin = LLONG_MAX, ymax = LLONG_MIN;
  const POINT* p = pts;
  for (int k = 0; k < nPolys; ++k) {
    int n = counts[k];
    for (int i = 0; i < n; ++i) {
      POINT a{C29(p[i].x), C29(p[i].y)}, b{C29(p[(i + 1) % n].x), C29(p[(i + 1) % n].y)};
      // A horizontal edge never crosses a row under the rule that an edge includes its top and
      // excludes its bottom; it would also make the division below one by zero.
      if (a.y == b.y) continue;
      Edge e;
      // Edges are stored pointing down, and dir keeps the original direction for the winding
      // count.
      if (a.y < b.y) e = {a.x, a.y, b.x, b.y, 1};
      else e = {b.x, b.y, a.x, a.y, -1};
      edges.push_back(e);
      ymin = std::min(ymin, e.ya);
      ymax = std::max(ymax, e.yb);
    }
    p += n;
  }
  ymin = std::max<long long>(ymin, lim.top);
  ymax = std::min<long long>(ymax, lim.bottom);
  if (edges.empty() || ymin >= ymax) return;
  // Scan lines over the edges that cross them: the edges sorted by their top, and a list of the
  // active ones, so that a path of many edges costs its edges and its rows, not their product.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.ya < b.ya; });
  // These point into edges, so edges must not grow or be sorted again from here on.
  std::vector<const Edge*> active;
  size_t next = 0;
  std::vector<std::vector<Span>> rows((size_t)(ymax - ymin));
  std::vector<std::pair<long long, int>> xs;
  for (long long y = ymin; y < ymax; ++y) {
    // An edge that ended above the first visible row is passed over here without becoming active.
    for (; next < edges.size() && edges[next].ya <= y; ++next)
      if (edges[next].yb > y) active.push_back(&edges[next]);
    // Top end included, bottom end excluded.
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->yb <= y; }), active.end());
    xs.clear();
    for (const Edge* e : active) {
      // First pixel column at or right of the crossing x = xa + (y - ya)(xb - xa)/(yb - ya).
      long long num = e->xa * (e->yb - e->ya) + (y - e->ya) * (e->xb - e->xa);
      xs.push_back({CeilDiv(num, e->yb - e->ya), e->dir});
    }
    std::sort(xs.begin(), xs.end());
    std::vector<Span>& row = rows[(size_t)(y - ymin)];
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += xs[i].second;
      // WINDING fills where the directions crossed so far do not cancel, ALTERNATE fills every
      // second gap. For two nested squares drawn the same way round the count goes 1, 2, 1:
      // WINDING fills the inner one and ALTERNATE leaves a hole.
      bool in = mode == WINDING ? wind != 0 : (i % 2) == 0;
      long long l = std::max<long long>(xs[i].first, lim.left), r = std::min<long long>(xs[i + 1].first, lim.right);
      if (in && l < r) row.push_back({(int)l, (int)r});
    }
  }
  SetRows((int)ymin, rows);
}

// A pixel belongs to the ellipse if its centre lies inside. The edges may be swapped; a rectangle
// without area gives the empty region.
void Region::SetEllipse(const RECT& rc, const RECT* limit) {
  bands_.clear();
  const RECT& lim = limit ? *limit : kDefaultLimit;
  int l = std::min(C29(rc.left), C29(rc.right)), r = std::max(C29(rc.left), C29(rc.right));
  int t = std::min(C29(rc.top), C29(rc.bottom)), b = std::max(C29(rc.top), C29(rc.bottom));
  if (r - l < 1 || b - t < 1) return;
  double cx = ((double)l + r) / 2.0, cy = ((double)t + b) / 2.0, a = ((double)r - l) / 2.0, bb = ((double)b - t) / 2.0;
  int y0 = std::max<int>(t, lim.top), y1 = std::min<int>(b, lim.bottom);
  if (y0 >= y1) return;
  std::vector<std::vector<Span>> rows((size_t)(y1 - y0));
  for (int y = y0; y < y1; ++y) {
    // The vertical distance of the row's centre from the middle, as a fraction of the half height.
    // For a 4 by 4 circle at 0, row 0 gives -0.75, a half width of 1.32 and the span [1, 3); row 1
    // gives -0.25, 1.94 and [0, 4).
    double dy = (y + 0.5 - cy) / bb;
    double q = 1.0 - dy * dy;
    if (q < 0) continue;
    double half = a * std::sqrt(q);
    // The small tolerance keeps a centre that lies exactly on the outline inside on both sides,
    // whatever the rounding of the square root.
    double x0 = std::max<double>(std::ceil(cx - half - 0.5 - 1e-9), lim.left);
    double x1 = std::min<double>(std::floor(cx + half - 0.5 + 1e-9) + 1, lim.right);
    if (x0 < x1) rows[(size_t)(y - y0)].push_back({(int)x0, (int)x1});
  }
  SetRows(y0, rows);
}

void Region::SetRoundRect(const RECT& rc, int w, int h, const RECT* limit) {
  int l = std::min(C29(rc.left), C29(rc.right)), r = std::max(C29(rc.left), C29(rc.right));
  int t = std::min(C29(rc.top), C29(rc.bottom)), b = std::max(C29(rc.top), C29(rc.bottom));
  // Clamped before the absolute value is taken, because the smallest int has no positive
  // counterpart.
  w = (int)std::clamp<long>(w, -(1L << 29), 1L << 29);
  h = (int)std::clamp<long>(h, -(1L << 29), 1L << 29);
  // w and h are the full size of the corner ellipses, not their radii, and cannot exceed the
  // rectangle.
  w = std::min(std::abs(w), r - l);
  h = std::min(std::abs(h), b - t);
  const RECT& lim = limit ? *limit : kDefaultLimit;
  if (w < 2 || h < 2) {
    SetRect({std::max(l, lim.left), std::max(t, lim.top), std::min(r, lim.right), std::min(b, lim.bottom)});
    return;
  }
  Region acc;
  // Two crossing bars cover all but the corners. For {0,0,20,10} with w = 6 and h = 4 they are
  // {0,2,20,8} and {3,0,17,10}; a whole 6 by 4 ellipse is then added in each corner, and its inner
  // part falls on the bars.
  acc.SetRects({{l, t + h / 2, r, b - h / 2}, {l + w / 2, t, r - w / 2, b}});
  acc.IntersectWith(Region(lim));
  const RECT corners[4] = {{l, t, l + w, t + h}, {r - w, t, r, t + h}, {l, b - h, l + w, b}, {r - w, b - h, r, b}};
  for (const RECT& c : corners) {
    Region e;
    e.SetEllipse(c, &lim);
    acc = Combine(acc, e, RGN_OR);
  }
  *this = acc;
}

int Region::Kind() const {
  if (bands_.empty()) return NULLREGION;
  // This counts on normalised bands: a rectangle split into two touching bands would be reported
  // as complex.
  if (bands_.size() == 1 && bands_[0].spans.size() == 1) return SIMPLEREGION;
  return COMPLEXREGION;
}

RECT Region::Box() const {
  if (bands_.empty()) return {0, 0, 0, 0};
  // The bands are in order, so the first and last give the height. The spans within a band are
  // sorted and not empty, so their outer ones give its width.
  RECT r{INT_MAX, bands_.front().top, INT_MIN, bands_.back().bottom};
  for (const Band& b : bands_) {
    r.left = std::min<LONG>(r.left, b.spans.front().left);
    r.right = std::max<LONG>(r.right, b.spans.back().right);
  }
  return r;
}

bool Region::Contains(int x, int y) const {
  const std::vector<Span>* s = SpansAt(bands_, y);
  if (!s) return false;
  for (const Span& sp : *s)
    if (x >= sp.left && x < sp.right) return true;
  return false;
}

// Edges are half-open, so a rectangle that only touches the region does not intersect it, and an
// empty or inverted one never does.
bool Region::IntersectsRect(const RECT& rc) const {
  if (rc.left >= rc.right || rc.top >= rc.bottom) return false;
  for (const Band& b : bands_) {
    if (b.bottom <= rc.top || b.top >= rc.bottom) continue;
    for (const Span& s : b.spans)
      if (s.right > rc.left && s.left < rc.right) return true;
  }
  return false;
}

// Moving all bands and spans by the same amount keeps their order and gaps, so no new normalising
// is needed.
void Region::Offset(int dx, int dy) {
  for (Band& b : bands_) {
    b.top += dy;
    b.bottom += dy;
    for (Span& s : b.spans) { s.left += dx; s.right += dx; }
  }
}

// One rectangle per span, from top to bottom and from left to right within a band. They do not
// overlap.
std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : bands_)
    for (const Span& s : b.spans) out.push_back({s.left, b.top, s.right, b.bottom});
  return out;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  // The frequent cases without the band walk: a clip met with a rectangle, an empty operand.
  if (mode == RGN_AND || mode == RGN_OR || mode == RGN_XOR || mode == RGN_DIFF) {
    const bool aEmpty = a.bands_.empty(), bEmpty = b.bands_.empty();
    if (aEmpty || bEmpty) {
      // With an empty operand the result is empty for AND, for two empty operands, and for DIFF
      // with nothing to subtract from. In the cases left over it is simply the operand that is not
      // empty.
      if (mode == RGN_AND || aEmpty == bEmpty || (mode == RGN_DIFF && aEmpty)) return Region();
      Region out = aEmpty ? b : a;
      out.Normalise();
      return out;
    }
    if (mode == RGN_AND && a.Kind() == SIMPLEREGION && b.Kind() == SIMPLEREGION) {
      const Span& sa = a.bands_[0].spans[0];
      const Span& sb = b.bands_[0].spans[0];
      RECT r{std::max(sa.left, sb.left), std::max(a.bands_[0].top, b.bands_[0].top), std::min(sa.right, sb.right),
             std::min(a.bands_[0].bottom, b.bands_[0].bottom)};
      Region out;
      // The test must come before SetRect, which swaps inverted edges: [0, 10) and [20, 30) would
      // otherwise yield the gap between them as the intersection.
      if (r.left < r.right && r.top < r.bottom) out.SetRect(r);
      return out;
    }
  }
  // Between two neighbouring band edges both operands have constant spans, so one CombineSpans
  // call settles each strip.
  std::vector<int> ys;
  ys.reserve(2 * (a.bands_.size() + b.bands_.size()));
  for (const Band& x : a.bands_) { ys.push_back(x.top); ys.push_back(x.bottom); }
  for (const Band& x : b.bands_) { ys.push_back(x.top); ys.push_back(x.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  static const std::vector<Span> kNone;
  // The bands of each operand lie in order, top to bottom: one cursor each finds the band that
  // holds a row as the rows go down.
  size_t ia = 0, ib = 0;
  // The cursor moves forward only, so the rows must be asked for in increasing order. Null means
  // that the operand has nothing in the strip, and the empty list stands in for it.
  auto spansAt = [](const std::vector<Band>& bands, size_t& i, int y) -> const std::vector<Span>* {
    while (i < bands.size() && bands[i].bottom <= y) ++i;
    return i < bands.size() && bands[i].top <= y ? &bands[i].spans : nullptr;
  };
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const std::vector<Span>* sa = spansAt(a.bands_, ia, ys[i]);
    const std::vector<Span>* sb = spansAt(b.bands_, ib, ys[i]);
    std::vector<Span> s = CombineSpans(sa ? *sa : kNone, sb ? *sb : kNone, mode);
    if (!s.empty()) out.bands_.push_back({ys[i], ys[i + 1], std::move(s)});
  }
  out.Normalise();
  return out;
}

}  // namespace gdi

using namespace gdi;

namespace {

// The object holds its own copy of the region and is registered before its handle is given out, so
// that LookupRegion can find it.
HRGN NewRegion(const gdi::Region& r) {
  auto* o = new RegionObj;
  o->rgn = r;
  RegisterObject(o);
  return (HRGN)o;
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return NewRegion(gdi::Region(RECT{l, t, r, b})); }

HRGN CreateRectRgnIndirect(const RECT* rc) {
  if (!rc) return nullptr;
  return CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom);
}

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
  gdi::Region g;
  g.SetEllipse({l, t, r, b});
  return NewRegion(g);
}

HRGN CreateEllipticRgnIndirect(const RECT* rc) {
  if (!rc) return nullptr;
  return CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom);
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  gdi::Region g;
  g.SetRoundRect({l, t, r, b}, w, h);
  return NewRegion(g);
}

// Fails on missing arrays, an unknown fill mode or a polygon with fewer than two points. Two
// points are accepted but enclose nothing, so they add no pixels.
HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int n, int mode) {
  if (!pts || !counts || n <= 0 || (mode != ALTERNATE && mode != WINDING)) return nullptr;
  for (int i = 0; i < n; ++i)
    if (counts[i] < 2) return nullptr;
  gdi::Region g;
  g.SetPolyPolygon(pts, counts, n, mode);
  return NewRegion(g);
}

HRGN CreatePolygonRgn(const POINT* pts, int n, int mode) { return CreatePolyPolygonRgn(pts, &n, 1, mode); }

HRGN ExtCreateRegion(const XFORM* xf, DWORD size, const RGNDATA* data) {
  if (!data || size < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES) return nullptr;
  // The rectangles start after the header size that the data states; a stated size smaller than
  // the structure is replaced by the structure's own.
  DWORD hdr = data->rdh.dwSize >= sizeof(RGNDATAHEADER) ? data->rdh.dwSize : (DWORD)sizeof(RGNDATAHEADER);
  // The subtraction is unsigned and wraps if the header is larger than the data; the second test
  // catches that case. Dividing by the rectangle size, instead of multiplying the count, keeps a
  // huge count from overflowing.
  if (data->rdh.nCount > (size - hdr) / sizeof(RECT) || hdr > size) return nullptr;
  std::vector<RECT> rects(data->rdh.nCount);
  if (!rects.empty()) std::memcpy(rects.data(), (const char*)data + hdr, rects.size() * sizeof(RECT));
  if (xf) {
    // Only translations and axis-aligned scales keep rectangles rectangles.
    if (xf->eM12 != 0 || xf->eM21 != 0) return nullptr;
    for (RECT& r : rects) {
      // A negative scale swaps the edges, so they are put in order again: left 2 and right 5 with
      // a factor of -1 become -5 and -2. Without this, SetRects would drop the rectangle as empty.
      double l = r.left * xf->eM11 + xf->eDx, rr = r.right * xf->eM11 + xf->eDx;
      double t = r.top * xf->eM22 + xf->eDy, b = r.bottom * xf->eM22 + xf->eDy;
      r = {(LONG)std::lround(std::min(l, rr)), (LONG)std::lround(std::min(t, b)), (LONG)std::lround(std::max(l, rr)),
           (LONG)std::lround(std::max(t, b))};
    }
  }
  gdi::Region g;
  g.SetRects(rects);
  return NewRegion(g);
}

// dst must already be a valid region. RGN_COPY ignores b, which may then be null.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  RegionObj* d = LookupRegion(dst);
  RegionObj* ra = LookupRegion(a);
  if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    d->rgn = ra->rgn;
    return d->rgn.Kind();
  }
  RegionObj* rb = LookupRegion(b);
  if (!rb) return ERROR;
  // The result is built as a separate region and then assigned, so dst may be the same handle as a
  // or b.
  d->rgn = gdi::Region::Combine(ra->rgn, rb->rgn, mode);
  return d->rgn.Kind();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  RegionObj* r = LookupRegion(rgn);
  if (!r) return ERROR;
  r->rgn.Offset(dx, dy);
  return r->rgn.Kind();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  RegionObj* r = LookupRegion(rgn);
  return r && r->rgn.Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rc) {
  RegionObj* r = LookupRegion(rgn);
  if (!r || !rc) return FALSE;
  // IntersectsRect treats an inverted rectangle as empty, so the edges are put in order first.
  RECT n{std::min(rc->left, rc->right), std::min(rc->top, rc->bottom), std::max(rc->left, rc->right),
         std::max(rc->top, rc->bottom)};
  return r->rgn.IntersectsRect(n);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObj* ra = LookupRegion(a);
  RegionObj* rb = LookupRegion(b);
  // ERROR is 0 and so reads as FALSE here: an invalid handle is equal to nothing, not even to
  // itself.
  if (!ra || !rb) return ERROR;
  return ra->rgn == rb->rgn;
}

int GetRgnBox(HRGN rgn, LPRECT rc) {
  RegionObj* r = LookupRegion(rgn);
  if (!r || !rc) return ERROR;
  *rc = r->rgn.Box();
  return r->rgn.Kind();
}

// Used in two steps: a call without a buffer returns the bytes needed, a second one fills the
// buffer. Three rectangles need the header plus three RECTs. A buffer that is too small gives 0
// and is not written to.
DWORD GetRegionData(HRGN rgn, DWORD size, LPRGNDATA data) {
  RegionObj* r = LookupRegion(rgn);
  if (!r) return 0;
  std::vector<RECT> rects = r->rgn.Rects();
  DWORD need = (DWORD)(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  if (!data) return need;
  if (size < need) return 0;
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = (DWORD)rects.size();
  data->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
  data->rdh.rcBound = r->rgn.Box();
  if (!rects.empty()) std::memcpy((char*)data + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
  return need;
}

// Replaces the contents of an existing region, so the handle stays the same.
BOOL SetRectRgn(HRGN rgn, int l, int t, int r, int b) {
  RegionObj* o = LookupRegion(rgn);
  if (!o) return FALSE;
  o->rgn.SetRect({l, t, r, b});
  return TRUE;
}
