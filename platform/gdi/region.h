// Regions as y-banded rectangle lists of whole pixels. A region is a list of bands; each band
// covers the rows [top, bottom) and holds sorted, disjoint, non-touching spans [left, right).
// Adjacent bands with identical spans are merged, so two equal pixel sets always have the
// same representation (EqualRgn compares lists). Hit tests and fills read the same list, so
// they agree pixel for pixel.
//
// Rasterisation rules of the shapes (all in device pixels, pixel (x, y) is the unit square
// whose centre is (x + 0.5, y + 0.5)):
// - rectangle (l, t, r, b): pixels l <= x < r, t <= y < b (right and bottom excluded).
// - polygon: the pixel (x, y) is inside when the lattice point (x, y) lies inside the polygon
//   under the fill rule (ALTERNATE: odd crossing count; WINDING: non-zero winding number).
//   An edge counts on the row y when top <= y < bottom (the top end is included, the bottom
//   end excluded), and a span starts at the first x >= the left crossing and ends before the
//   first x >= the right crossing, so points on left and top edges are inside and points on
//   right and bottom edges are outside: two polygons sharing an edge never share a pixel.
// - ellipse in (l, t, r, b): the pixel whose centre (x + 0.5, y + 0.5) satisfies
//   ((x + 0.5 - cx) / a)^2 + ((y + 0.5 - cy) / b)^2 <= 1 with cx = (l + r) / 2,
//   a = (r - l) / 2 (likewise vertically).
// - round rectangle: the rectangle with its corners replaced by the quarter ellipses of size
//   w x h (the same centre rule).
#pragma once

#include <vector>

#include "platform/core/types.h"

namespace gdi {

struct Span {
  int left;
  int right;
  bool operator==(const Span&) const = default;
};

struct Band {
  int top;
  int bottom;
  std::vector<Span> spans;
  bool operator==(const Band&) const = default;
};

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rc) { SetRect(rc); }

  void SetEmpty() { bands_.clear(); }
  void SetRect(const RECT& rc);
  // Shapes are only computed inside `limit` (rows and columns; by default +-2^18 pixels round
  // the origin), so that huge coordinates cost no more than the area that can be seen.
  // Polygons (a list of closed polygons with their point counts); mode ALTERNATE or WINDING.
  void SetPolyPolygon(const POINT* pts, const int* counts, int nPolys, int mode, const RECT* limit = nullptr);
  void SetEllipse(const RECT& rc, const RECT* limit = nullptr);
  void SetRoundRect(const RECT& rc, int w, int h, const RECT* limit = nullptr);
  // Builds the region from one row of spans per y (rows from y0); spans may be unsorted.
  void SetRows(int y0, std::vector<std::vector<Span>>& rows);

  bool IsEmpty() const { return bands_.empty(); }
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int Kind() const;
  RECT Box() const;
  bool Contains(int x, int y) const;
  bool IntersectsRect(const RECT& rc) const;
  void Offset(int dx, int dy);
  std::vector<RECT> Rects() const;
  void SetRects(const std::vector<RECT>& rects);  // union of any rectangles

  // Boolean operations; RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF.
  static Region Combine(const Region& a, const Region& b, int mode);
  Region& IntersectWith(const Region& o) { *this = Combine(*this, o, 1); return *this; }

  const std::vector<Band>& Bands() const { return bands_; }
  bool operator==(const Region& o) const { return bands_ == o.bands_; }

 private:
  void Normalise();  // drops empty bands and merges equal neighbours
  std::vector<Band> bands_;
};

}  // namespace gdi
