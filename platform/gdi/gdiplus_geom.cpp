// Matrices and paths of the vector graphics classes. (Regions: gdiplus_region.cpp.)
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_internal.h"
#include "platform/core/mathconst.h"

namespace Gdiplus {

using namespace gdiplus_impl;

namespace {

// Row-vector product r = a * b (a applied first).
void Mul(const double* a, const double* b, double* r) {
  // The product is built in a temporary because r may be a or b: Combine passes m_ both as operand
  // and as result.
  double t[6];
  t[0] = a[0] * b[0] + a[1] * b[2];
  t[1] = a[0] * b[1] + a[1] * b[3];
  t[2] = a[2] * b[0] + a[3] * b[2];
  t[3] = a[2] * b[1] + a[3] * b[3];
  // The offset of a passes through the linear part of b before b's offset is added: a shift by 10
  // followed by a scale of 2 gives 20.
  t[4] = a[4] * b[0] + a[5] * b[2] + b[4];
  t[5] = a[4] * b[1] + a[5] * b[3] + b[5];
  memcpy(r, t, sizeof t);
}
bool Finite(double v) { return std::isfinite(v); }
}  // namespace

// ---- Matrix ----------------------------------------------------------------------------------------
Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) { SetElements(m11, m12, m21, m22, dx, dy); }

// Builds the matrix that takes the rectangle's top left, top right and bottom left corners to
// p[0], p[1] and p[2]. The fourth corner follows from these, so p needs three points.
Matrix::Matrix(const RectF& r, const PointF* p) {
  if (!p || r.Width == 0 || r.Height == 0) { Set(InvalidParameter); return; }
  // Unit square -> parallelogram, preceded by rectangle -> unit square.
  double sx = 1.0 / r.Width, sy = 1.0 / r.Height;
  // For a rectangle at (10, 20) of size 100x50, the corner (110, 20) becomes (1.1 - 0.1, 0.4 -
  // 0.4) = (1, 0), which toPlg then sends to p[1].
  double toUnit[6] = {sx, 0, 0, sy, -r.X * sx, -r.Y * sy};
  double toPlg[6] = {p[1].X - p[0].X, p[1].Y - p[0].Y, p[2].X - p[0].X, p[2].Y - p[0].Y, p[0].X, p[0].Y};
  Mul(toUnit, toPlg, m_);
}
Matrix::Matrix(const Rect& r, const Point* p) {
  if (!p) { Set(InvalidParameter); return; }
  PointF f[3] = {PointF(REAL(p[0].X), REAL(p[0].Y)), PointF(REAL(p[1].X), REAL(p[1].Y)),
                 PointF(REAL(p[2].X), REAL(p[2].Y))};
  Matrix m(RectF(REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)), f);
  memcpy(m_, m.m_, sizeof m_);
  // The work is done in a temporary matrix, so its status has to be carried over or an empty
  // rectangle would go unreported.
  lastStatus_ = m.lastStatus_;
}
// Copies the six elements but not the status; the caller owns the result.
Matrix* Matrix::Clone() const { Matrix* m = new Matrix(); memcpy(m->m_, m_, sizeof m_); return m; }
Status Matrix::GetElements(REAL* m) const {
  if (!m) return Set(InvalidParameter);
  // Elements are held in double, so reading them as REAL may lose precision. Internal code passes
  // the doubles through SetData instead.
  for (int i = 0; i < 6; ++i) m[i] = (REAL)m_[i];
  return Ok;
}
Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  m_[0] = m11; m_[1] = m12; m_[2] = m21; m_[3] = m22; m_[4] = dx; m_[5] = dy;
  return Ok;
}
// d must point to six doubles in the order m11, m12, m21, m22, dx, dy.
void Matrix::SetData(const double* d) { memcpy(m_, d, sizeof m_); }
Status Matrix::Reset() { double id[6] = {1, 0, 0, 1, 0, 0}; memcpy(m_, id, sizeof m_); return Ok; }
// Append applies o after the current matrix, otherwise o is applied first. With a current scale of
// 2 and a shift of 10, x = 1 becomes 12 when appended and 22 when prepended.
void Matrix::Combine(const double* o, MatrixOrder order) {
  if (order == MatrixOrderAppend) Mul(m_, o, m_);
  else Mul(o, m_, m_);
}
Status Matrix::Multiply(const Matrix* m, MatrixOrder order) {
  if (!m) return Set(InvalidParameter);
  Combine(m->m_, order);
  return Ok;
}
Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order) {
  double t[6] = {1, 0, 0, 1, dx, dy};
  Combine(t, order);
  return Ok;
}
Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order) {
  double t[6] = {sx, 0, 0, sy, 0, 0};
  Combine(t, order);
  return Ok;
}
Status Matrix::Rotate(REAL angle, MatrixOrder order) {
  double a = angle * kPi / 180.0, c = cos(a), s = sin(a);
  // Exact values for the right angles, so that quarter turns keep integers integral.
  double q = fmod(angle, 90.0f);
  // Without this, cos of 90 degrees would be a tiny nonzero number, and IsIdentity, which compares
  // exactly, would fail after four quarter turns.
  if (q == 0) { c = std::round(c); s = std::round(s); }
  // In the row-vector layout a positive angle turns the x axis towards the y axis: 90 degrees
  // takes (1, 0) to (0, 1), which looks clockwise when y points down.
  double t[6] = {c, s, -s, c, 0, 0};
  Combine(t, order);
  return Ok;
}
// Moves the centre to the origin, rotates and moves back in a local matrix, so the caller's order
// applies to the whole turn and not to its steps. With centre (10, 10) and 90 degrees, (20, 10)
// goes through (10, 0) and (0, 10) to (10, 20).
Status Matrix::RotateAt(REAL angle, const PointF& c, MatrixOrder order) {
  Matrix r;
  r.Translate(-c.X, -c.Y, MatrixOrderAppend);
  r.Rotate(angle, MatrixOrderAppend);
  r.Translate(c.X, c.Y, MatrixOrderAppend);
  Combine(r.m_, order);
  return Ok;
}
Status Matrix::Shear(REAL sx, REAL sy, MatrixOrder order) {
  // Gives x' = x + sx * y and y' = y + sy * x, so sx belongs in the m21 place.
  double t[6] = {1, sy, sx, 1, 0, 0};
  Combine(t, order);
  return Ok;
}
Status Matrix::Invert() {
  double det = m_[0] * m_[3] - m_[1] * m_[2];
  // Nearly singular matrices are refused and left unchanged: a uniform scale of 1e-7 has
  // determinant 1e-14. IsInvertible uses the same limit and has to be changed together with this
  // one.
  if (det == 0 || !Finite(det) || fabs(det) < 1e-12) return Set(InvalidParameter);
  double r[6];
  r[0] = m_[3] / det;
  r[1] = -m_[1] / det;
  r[2] = -m_[2] / det;
  r[3] = m_[0] / det;
  // The new offset is the old one sent through the inverted linear part and negated, so r[0] to
  // r[3] must be ready first. A scale of 2 with offset 10 inverts to scale 0.5 and offset -5.
  r[4] = -(m_[4] * r[0] + m_[5] * r[2]);
  r[5] = -(m_[4] * r[1] + m_[5] * r[3]);
  memcpy(m_, r, sizeof r);
  return Ok;
}
Status Matrix::TransformPoints(PointF* p, INT n) const {
  if (!p || n <= 0) return Set(InvalidParameter);
  for (INT i = 0; i < n; ++i) {
    // Both coordinates are read before either is written, because the new Y still needs the old X.
    double x = p[i].X, y = p[i].Y;
    p[i].X = REAL(x * m_[0] + y * m_[2] + m_[4]);
    p[i].Y = REAL(x * m_[1] + y * m_[3] + m_[5]);
  }
  return Ok;
}
Status Matrix::TransformPoints(Point* p, INT n) const {
  if (!p || n <= 0) return Set(InvalidParameter);
  for (INT i = 0; i < n; ++i) {
    double x = p[i].X, y = p[i].Y;
    // Rounds to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    p[i].X = (INT)std::lround(x * m_[0] + y * m_[2] + m_[4]);
    p[i].Y = (INT)std::lround(x * m_[1] + y * m_[3] + m_[5]);
  }
  return Ok;
}
// Vectors are directions or distances, so the offset is left out and a pure translation does not
// change them.
Status Matrix::TransformVectors(PointF* p, INT n) const {
  if (!p || n <= 0) return Set(InvalidParameter);
  for (INT i = 0; i < n; ++i) {
    double x = p[i].X, y = p[i].Y;
    p[i].X = REAL(x * m_[0] + y * m_[2]);
    p[i].Y = REAL(x * m_[1] + y * m_[3]);
  }
  return Ok;
}
Status Matrix::TransformVectors(Point* p, INT n) const {
  if (!p || n <= 0) return Set(InvalidParameter);
  for (INT i = 0; i < n; ++i) {
    double x = p[i].X, y = p[i].Y;
    p[i].X = (INT)std::lround(x * m_[0] + y * m_[2]);
    p[i].Y = (INT)std::lround(x * m_[1] + y * m_[3]);
  }
  return Ok;
}
BOOL Matrix::IsInvertible() const {
  double det = m_[0] * m_[3] - m_[1] * m_[2];
  return det != 0 && Finite(det) && fabs(det) >= 1e-12;
}
// Compares exactly, unlike Equals, so a matrix that differs from identity by a rounding error
// returns false.
BOOL Matrix::IsIdentity() const {
  return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}
BOOL Matrix::Equals(const Matrix* m) const {
  if (!m) return FALSE;
  // The tolerance is absolute and applies to each element, offsets included.
  for (int i = 0; i < 6; ++i)
    if (fabs(m_[i] - m->m_[i]) > 1e-5) return FALSE;
  return TRUE;
}

// ---- Paths -----------------------------------------------------------------------------------------
GraphicsPath::GraphicsPath(const PointF* pts, const BYTE* types, INT count, FillMode fillMode)
    : fillMode_(fillMode) {
  if (!pts || !types || count < 0) { Set(InvalidParameter); return; }
  pts_.assign(pts, pts + count);
  types_.assign(types, types + count);
  // newFigure_ tells the next BeginSegment to start a figure instead of connecting to the last
  // point. That holds for an empty path and for one whose last point closes its figure.
  newFigure_ = count == 0 || (types[count - 1] & PathPointTypeCloseSubpath);
}
GraphicsPath* GraphicsPath::Clone() const { return new GraphicsPath(*this); }
// Besides dropping the points, this puts the fill mode back to alternate, whatever the constructor
// was given.
Status GraphicsPath::Reset() {
  pts_.clear();
  types_.clear();
  newFigure_ = true;
  fillMode_ = FillModeAlternate;
  return Ok;
}
// Adds no point and leaves the current figure open; the flag takes effect with the next segment.
Status GraphicsPath::StartFigure() { newFigure_ = true; return Ok; }
Status GraphicsPath::CloseFigure() {
  // Closing is a flag on the figure's last point. The closing edge back to the start is implied,
  // and no point is added for it.
  if (!types_.empty()) types_.back() |= PathPointTypeCloseSubpath;
  newFigure_ = true;
  return Ok;
}
Status GraphicsPath::CloseAllFigures() {
  // A figure ends where the next point is a start or where the list ends; those points receive the
  // flag.
  for (size_t i = 0; i < types_.size(); ++i)
    if (i + 1 == types_.size() || (types_[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart)
      types_[i] |= PathPointTypeCloseSubpath;
  newFigure_ = true;
  return Ok;
}
// Appends to both lists together; they must stay the same length, since index i in one describes
// index i in the other.
void GraphicsPath::AddPoint(REAL x, REAL y, BYTE type) {
  pts_.push_back(PointF(x, y));
  types_.push_back(type);
}
// Supplies the starting point of a segment. It opens a figure if none is open, adds nothing if the
// path already ends there, and otherwise draws a connecting line. After a line to (10, 0), a
// segment from (10, 0) adds no extra point, while one from (20, 0) first adds a line to (20, 0).
void GraphicsPath::BeginSegment(REAL x, REAL y) {
  if (newFigure_ || pts_.empty()) {
    AddPoint(x, y, PathPointTypeStart);
    newFigure_ = false;
  } else if (!(pts_.back().X == x && pts_.back().Y == y)) {
    AddPoint(x, y, PathPointTypeLine);
  }
}
Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  BeginSegment(x1, y1);
  AddPoint(x2, y2, PathPointTypeLine);
  return Ok;
}
Status GraphicsPath::AddLines(const PointF* p, INT n) {
  if (!p || n <= 0) return Set(InvalidParameter);
  BeginSegment(p[0].X, p[0].Y);
  for (INT i = 1; i < n; ++i) AddPoint(p[i].X, p[i].Y, PathPointTypeLine);
  return Ok;
}
Status GraphicsPath::AddLines(const Point* p, INT n) {
  if (!p || n <= 0) return Set(InvalidParameter);
  std::vector<PointF> f(n);
  for (INT i = 0; i < n; ++i) f[i] = PointF(REAL(p[i].X), REAL(p[i].Y));
  return AddLines(f.data(), n);
}
// Points come in groups of three, two controls and an end point; the start is the point already
// last in the path.
void GraphicsPath::AddBezierPoints(const PointF* c, INT n) {
  for (INT i = 0; i < n; ++i) AddPoint(c[i].X, c[i].Y, PathPointTypeBezier);
}
Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
  BeginSegment(p1.X, p1.Y);
  PointF c[3] = {p2, p3, p4};
  AddBezierPoints(c, 3);
  return Ok;
}
Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
}
Status GraphicsPath::AddBeziers(const PointF* p, INT n) {
  // One start point plus three for each segment, so 4, 7 or 10 points are valid and 5 or 6 are
  // not.
  if (!p || n < 4 || (n - 1) % 3 != 0) return Set(InvalidParameter);
  BeginSegment(p[0].X, p[0].Y);
  AddBezierPoints(p + 1, n - 1);
  return Ok;
}
Status GraphicsPath::AddBeziers(const Point* p, INT n) {
  if (!p) return Set(InvalidParameter);
  // A negative count gives an empty list here, and the float overload then rejects it.
  std::vector<PointF> f(std::max(n, 0));
  for (INT i = 0; i < n; ++i) f[i] = PointF(REAL(p[i].X), REAL(p[i].Y));
  return AddBeziers(f.data(), n);
}

}  // namespace Gdiplus
namespace gdiplus_impl {
// Finds where the ray at a geometric angle from the centre meets the ellipse. The angle is first
// converted to the ellipse's own parameter: in a 200x100 box at the origin, 45 degrees becomes
// about 63.4, giving roughly (144.7, 94.7), which is equally far from the centre in x and y.
void ArcPoint(double x, double y, double w, double h, double angleDeg, double& px, double& py) {
  double a = w / 2, b = h / 2, cx = x + a, cy = y + b;
  double t = angleDeg * kPi / 180.0;
  double phi = atan2(a * sin(t), b * cos(t));
  px = cx + a * cos(phi);
  py = cy + b * sin(phi);
}
}  // namespace gdiplus_impl
namespace Gdiplus {

namespace {
// Parametric angle of the geometric angle t (radians), continuous in t.
double ParamAngle(double a, double b, double t) {
  double phi = atan2(a * sin(t), b * cos(t));
  // atan2 returns values within half a turn of zero, so whole turns are added to stay close to t.
  // On a circle, 270 degrees comes back as -90, n is 1 and the result is 270 again.
  double n = std::round((t - phi) / (2 * kPi));
  return phi + n * 2 * kPi;
}
}  // namespace

// Appends an elliptical arc as Bezier segments of at most about a quarter turn. Angles are in
// degrees, and a sweep beyond a full turn is cut to one. With connect the arc continues an open
// figure, otherwise it begins its own.
void GraphicsPath::AddArcPoints(double x, double y, double w, double h, double start, double sweep, bool connect) {
  if (sweep > 360) sweep = 360;
  if (sweep < -360) sweep = -360;
  double a = w / 2, b = h / 2, cx = x + a, cy = y + b;
  double t0 = start * kPi / 180.0, t1 = (start + sweep) * kPi / 180.0;
  double p0 = ParamAngle(a, b, t0), p1 = ParamAngle(a, b, t1);
  // Sets a full turn directly, so that rounding in the two converted angles cannot alter its
  // length.
  if (fabs(sweep) >= 360) p1 = p0 + (sweep > 0 ? 2 * kPi : -2 * kPi);
  double total = p1 - p0;
  // The small subtraction keeps a quarter turn that rounds slightly high from being split in two.
  // The minimum of 1 covers a zero sweep, which would otherwise divide by zero in the next step.
  int segs = std::max(1, (int)ceil(fabs(total) / (kPi / 2) - 1e-9));
  double d = total / segs;
  double sx = cx + a * cos(p0), sy = cy + b * sin(p0);
  if (connect) BeginSegment(REAL(sx), REAL(sy));
  else AddPoint(REAL(sx), REAL(sy), PathPointTypeStart);
  // Length of the control arms relative to the radii, about 0.5523 for a quarter turn. It takes
  // the sign of d, so arcs in the negative direction get their control points on the correct side.
  double k = 4.0 / 3.0 * tan(d / 4);
  for (int i = 0; i < segs; ++i) {
    double f0 = p0 + d * i, f1 = p0 + d * (i + 1);
    double x0 = cx + a * cos(f0), y0 = cy + b * sin(f0);
    double x3 = cx + a * cos(f1), y3 = cy + b * sin(f1);
    if (i == segs - 1 && fabs(sweep) < 360) {
      // End exactly on the geometric ray.
      double ex, ey;
      ArcPoint(x, y, w, h, start + sweep, ex, ey);
      x3 = ex;
      y3 = ey;
    }
    // The controls lie on the tangents at both ends, forward from the start and backward from the
    // end, so neighbouring segments join smoothly.
    PointF c[3] = {PointF(REAL(x0 - k * a * sin(f0)), REAL(y0 + k * b * cos(f0))),
                   PointF(REAL(x3 + k * a * sin(f1)), REAL(y3 - k * b * cos(f1))), PointF(REAL(x3), REAL(y3))};
    AddBezierPoints(c, 3);
  }
}

// The arc is connected: if a figure is open, a line leads from its last point to the start of the
// arc.
Status GraphicsPath::AddArc(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  if (w <= 0 || h <= 0) return Set(InvalidParameter);
  AddArcPoints(x, y, w, h, start, sweep, true);
  return Ok;
}
Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL w, REAL h) {
  newFigure_ = true;
  // A full turn from angle 0 in four segments, which makes 13 points: the start and three for each
  // segment.
  AddArcPoints(x, y, w, h, 0, 360, false);
  newFigure_ = false;
  return CloseFigure();
}
Status GraphicsPath::AddPie(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  if (w <= 0 || h <= 0) return Set(InvalidParameter);
  AddPoint(x + w / 2, y + h / 2, PathPointTypeStart);
  // Marks the figure that begins at the centre as open, so the arc's BeginSegment draws the first
  // radius instead of starting another figure. CloseFigure supplies the second radius.
  newFigure_ = false;
  if (sweep != 0) AddArcPoints(x, y, w, h, start, sweep, true);
  return CloseFigure();
}
Status GraphicsPath::AddRectangle(const RectF& r) {
  if (r.Width < 0 || r.Height < 0) return Set(InvalidParameter);
  // An empty rectangle counts as success but adds nothing, and an open figure stays open.
  if (r.Width == 0 || r.Height == 0) return Ok;
  // Writes a start point directly instead of using BeginSegment, so the rectangle never connects
  // to an open figure. The fourth side comes from the close flag.
  AddPoint(r.X, r.Y, PathPointTypeStart);
  AddPoint(r.X + r.Width, r.Y, PathPointTypeLine);
  AddPoint(r.X + r.Width, r.Y + r.Height, PathPointTypeLine);
  AddPoint(r.X, r.Y + r.Height, PathPointTypeLine);
  return CloseFigure();
}
Status GraphicsPath::AddRectangles(const RectF* r, INT n) {
  if (!r || n <= 0) return Set(InvalidParameter);
  for (INT i = 0; i < n; ++i) AddRectangle(r[i]);
  return Ok;
}
Status GraphicsPath::AddRectangles(const Rect* r, INT n) {
  if (!r || n <= 0) return Set(InvalidParameter);
  for (INT i = 0; i < n; ++i) AddRectangle(r[i]);
  return Ok;
}
Status GraphicsPath::AddPolygon(const PointF* p, INT n) {
  if (!p || n < 3) return Set(InvalidParameter);
  // A polygon is a figure of its own, in contrast to AddLines, which continues an open one.
  AddPoint(p[0].X, p[0].Y, PathPointTypeStart);
  for (INT i = 1; i < n; ++i) AddPoint(p[i].X, p[i].Y, PathPointTypeLine);
  return CloseFigure();
}
Status GraphicsPath::AddPolygon(const Point* p, INT n) {
  if (!p || n < 3) return Set(InvalidParameter);
  std::vector<PointF> f(n);
  for (INT i = 0; i < n; ++i) f[i] = PointF(REAL(p[i].X), REAL(p[i].Y));
  return AddPolygon(f.data(), n);
}

namespace {
// Cardinal spline control points: for the segment p[i] -> p[i+1], c1 = p[i] + t/3 (p[i+1] - p[i-1])
// and c2 = p[i+1] - t/3 (p[i+2] - p[i]); the ends repeat the first and last point (open
// curves) or wrap around (closed curves).
std::vector<PointF> CurveBeziers(const PointF* p, int n, double tension, bool closed) {
  // The result is one start point followed by three points a segment: three input points give 7
  // for an open curve and 10 for a closed one. For (0, 0), (10, 0), (20, 10) and tension 0.5, k is
  // 1/6 and the first open segment has controls near (1.67, 0) and (6.67, -1.67).
  std::vector<PointF> out;
  out.push_back(p[0]);
  int segs = closed ? n : n - 1;
  double k = tension / 3.0;
  auto at = [&](int i) -> const PointF& {
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: index -1 becomes n - 1.
    if (closed) return p[((i % n) + n) % n];
    return p[std::clamp(i, 0, n - 1)];
  };
  for (int i = 0; i < segs; ++i) {
    const PointF &pm = at(i - 1), &p0 = at(i), &p1 = at(i + 1), &p2 = at(i + 2);
    out.push_back(PointF(REAL(p0.X + k * (p1.X - pm.X)), REAL(p0.Y + k * (p1.Y - pm.Y))));
    out.push_back(PointF(REAL(p1.X - k * (p2.X - p0.X)), REAL(p1.Y - k * (p2.Y - p0.Y))));
    out.push_back(p1);
  }
  return out;
}
std::vector<PointF> ToF(const Point* p, INT n) {
  // A negative count becomes an empty list, which lets the float overloads do the range check.
  std::vector<PointF> f(std::max(n, 0));
  for (INT i = 0; i < n; ++i) f[i] = PointF(REAL(p[i].X), REAL(p[i].Y));
  return f;
}
}  // namespace

Status GraphicsPath::AddCurve(const PointF* p, INT n, REAL tension) {
  if (!p || n < 2) return Set(InvalidParameter);
  auto bz = CurveBeziers(p, n, tension, false);
  // An open curve connects to the current figure like a line does; AddClosedCurve writes its own
  // start point.
  BeginSegment(bz[0].X, bz[0].Y);
  AddBezierPoints(bz.data() + 1, (INT)bz.size() - 1);
  return Ok;
}
Status GraphicsPath::AddCurve(const Point* p, INT n, REAL tension) {
  if (!p) return Set(InvalidParameter);
  auto f = ToF(p, n);
  return AddCurve(f.data(), n, tension);
}
Status GraphicsPath::AddClosedCurve(const PointF* p, INT n, REAL tension) {
  if (!p || n < 3) return Set(InvalidParameter);
  // The last segment already returns to p[0], so closing adds just the flag and an edge of no
  // length.
  auto bz = CurveBeziers(p, n, tension, true);
  AddPoint(bz[0].X, bz[0].Y, PathPointTypeStart);
  AddBezierPoints(bz.data() + 1, (INT)bz.size() - 1);
  return CloseFigure();
}
Status GraphicsPath::AddClosedCurve(const Point* p, INT n, REAL tension) {
  if (!p) return Set(InvalidParameter);
  auto f = ToF(p, n);
  return AddClosedCurve(f.data(), n, tension);
}
Status GraphicsPath::AddPath(const GraphicsPath* path, BOOL connect) {
  if (!path) return Set(InvalidParameter);
  if (path->pts_.empty()) return Ok;
  size_t start = pts_.size();
  // Joining needs an open figure in this path; otherwise the appended points keep their own start.
  bool join = connect && !newFigure_ && !pts_.empty();
  for (size_t i = 0; i < path->pts_.size(); ++i) AddPoint(path->pts_[i].X, path->pts_[i].Y, path->types_[i]);
  // Turns the first appended point from a start into a line end, keeping its other flag bits.
  // Later figures in the appended path remain separate.
  if (join) types_[start] = (types_[start] & ~PathPointTypePathTypeMask) | PathPointTypeLine;
  newFigure_ = path->newFigure_;
  return Ok;
}
Status GraphicsPath::Transform(const Matrix* m) {
  // A null matrix stands for no transformation here and is not an error.
  if (!m) return Ok;
  if (!pts_.empty()) m->TransformPoints(pts_.data(), (INT)pts_.size());
  return Ok;
}

}  // namespace Gdiplus
namespace gdiplus_impl {
void AppendPath(cairo_t* cr, const GraphicsPath& p) {
  const auto& pts = p.Points();
  const auto& ty = p.Types();
  size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    BYTE t = ty[i] & PathPointTypePathTypeMask;
    if (t == PathPointTypeStart) {
      cairo_move_to(cr, pts[i].X, pts[i].Y);
    } else if (t == PathPointTypeBezier && i + 2 < n) {
      // A Bezier segment takes three consecutive points. If fewer remain, the points are drawn as
      // lines, so the lists are not read past their end.
      cairo_curve_to(cr, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, pts[i + 2].X, pts[i + 2].Y);
      // Moves i to the segment's end point, because the close flag tested below is stored there
      // and not on the first control point.
      i += 2;
    } else {
      cairo_line_to(cr, pts[i].X, pts[i].Y);
    }
    if (ty[i] & PathPointTypeCloseSubpath) cairo_close_path(cr);
  }
}
}  // namespace gdiplus_impl
namespace Gdiplus {

}  // namespace Gdiplus
namespace gdiplus_impl {
cairo_t* ScratchContext() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  // The context holds its own reference to the surface, so this one can go at once. The caller has
  // to call cairo_destroy, which then releases both.
  cairo_surface_destroy(s);
  return cr;
}
}  // namespace gdiplus_impl
namespace Gdiplus {

// Replaces curves by line segments. The path, transformed if m is given, is loaded into a cairo
// context, read back flattened and rebuilt point by point.
Status GraphicsPath::Flatten(const Matrix* m, REAL flatness) {
  if (pts_.empty()) return Ok;
  cairo_t* cr = ScratchContext();
  // The tolerance must be set before the flat copy is taken, since cairo uses it to decide how
  // finely to split curves. Zero or negative values fall back to 0.25.
  cairo_set_tolerance(cr, flatness > 0 ? flatness : 0.25);
  GraphicsPath tmp(*this);
  if (m) tmp.Transform(m);
  AppendPath(cr, tmp);
  cairo_path_t* path = cairo_copy_path_flat(cr);
  // The old points can go now, as cairo holds its own copy of the geometry.
  pts_.clear();
  types_.clear();
  // Each element is a header followed by its points, and header.length counts both, so it is the
  // step to the next header.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        AddPoint(REAL(d[1].point.x), REAL(d[1].point.y), PathPointTypeStart);
        break;
      case CAIRO_PATH_LINE_TO:
        AddPoint(REAL(d[1].point.x), REAL(d[1].point.y), PathPointTypeLine);
        break;
      case CAIRO_PATH_CLOSE_PATH:
        if (!types_.empty()) {
          // cairo repeats the figure's start point after a close; drop a duplicate end point.
          types_.back() |= PathPointTypeCloseSubpath;
        }
        break;
      default:
        break;
    }
  }
  // Remove the move_to cairo adds after each close_path when nothing follows it.
  for (size_t i = 0; i + 1 < types_.size();) {
    if ((types_[i] & PathPointTypePathTypeMask) == PathPointTypeStart &&
        (types_[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart) {
      pts_.erase(pts_.begin() + i);
      types_.erase(types_.begin() + i);
    } else {
      ++i;
    }
  }
  // A start at the very end has no segment, but it is kept when it is the sole point left.
  if (!types_.empty() && (types_.back() & PathPointTypePathTypeMask) == PathPointTypeStart && types_.size() > 1 &&
      !(types_.back() & PathPointTypeCloseSubpath)) {
    pts_.pop_back();
    types_.pop_back();
  }
  cairo_path_destroy(path);
  cairo_destroy(cr);
  return Ok;
}

Status GraphicsPath::Widen(const Pen* pen, const Matrix* m, REAL flatness) {
  (void)pen; (void)m; (void)flatness;
  // Always fails and leaves the path as it was.
  return Set(NotImplemented);
}

Status GraphicsPath::Reverse() {
  // Figures in reverse order, each with its points reversed; the type of a point describes
  // the segment that ends at it, so segment types move with the segments.
  std::vector<std::pair<size_t, size_t>> figs;
  // Collects each figure as a half-open range [i, j). The search begins at i + 1, so every range
  // has at least one point.
  for (size_t i = 0; i < pts_.size();) {
    size_t j = i + 1;
    while (j < pts_.size() && (types_[j] & PathPointTypePathTypeMask) != PathPointTypeStart) ++j;
    figs.push_back({i, j});
    i = j;
  }
  std::vector<PointF> np;
  std::vector<BYTE> nt;
  for (auto it = figs.rbegin(); it != figs.rend(); ++it) {
    size_t a = it->first, b = it->second, n = b - a;
    bool closed = types_[b - 1] & PathPointTypeCloseSubpath;
    for (size_t k = 0; k < n; ++k) {
      size_t src = b - 1 - k;
      np.push_back(pts_[src]);
      // Walking backwards, the segment arriving at src is the one that used to end at src + 1, so
      // its type is taken from there. Start, line and three Bezier points become start, three
      // Bezier points and line.
      if (k == 0) nt.push_back(PathPointTypeStart);
      else nt.push_back(types_[src + 1] & PathPointTypePathTypeMask);
    }
    // The close flag belongs on the last point of a figure, so it moves to the point that is last
    // after reversing.
    if (closed) nt.back() |= PathPointTypeCloseSubpath;
  }
  pts_ = np;
  types_ = nt;
  return Ok;
}

// Measures the path with cairo on a transformed copy; this path is not changed. With a pen the
// extents are those of the stroke, otherwise those of the bare outline.
Status GraphicsPath::GetBounds(RectF* r, const Matrix* m, const Pen* pen) const {
  if (!r) return Set(InvalidParameter);
  if (pts_.empty()) { *r = RectF(); return Ok; }
  GraphicsPath tmp(*this);
  if (m) tmp.Transform(m);
  cairo_t* cr = ScratchContext();
  double x1, y1, x2, y2;
  if (pen) {
    PrepareStroke(cr, tmp, pen, 1.0);
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
  } else {
    AppendPath(cr, tmp);
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // Cairo reports four zeros for a path without extents. If the path really lies at the origin,
    // the replacement gives the same zeros.
    if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
      // A path of one point has no extents in cairo.
      x1 = x2 = tmp.pts_[0].X;
      y1 = y2 = tmp.pts_[0].Y;
    }
  }
  cairo_destroy(cr);
  *r = RectF(REAL(x1), REAL(y1), REAL(x2 - x1), REAL(y2 - y1));
  return Ok;
}
Status GraphicsPath::GetBounds(Rect* r, const Matrix* m, const Pen* pen) const {
  if (!r) return Set(InvalidParameter);
  RectF f;
  Status s = GetBounds(&f, m, pen);
  if (s != Ok) return s;
  // Rounds outwards so that the integer rectangle contains the exact one: X = 0.5 and width 10.2
  // end at 10.7, which gives left 0 and width 11.
  int l = (int)floor(f.X), t = (int)floor(f.Y);
  *r = Rect(l, t, (int)ceil(f.X + f.Width) - l, (int)ceil(f.Y + f.Height) - t);
  return Ok;
}
Status GraphicsPath::GetPathPoints(PointF* p, INT n) const {
  // n is the capacity of the buffer. A null buffer reports InsufficientBuffer too, not
  // InvalidParameter.
  if (!p || n < (INT)pts_.size()) return Set(InsufficientBuffer);
  std::copy(pts_.begin(), pts_.end(), p);
  return Ok;
}
Status GraphicsPath::GetPathPoints(Point* p, INT n) const {
  if (!p || n < (INT)pts_.size()) return Set(InsufficientBuffer);
  for (size_t i = 0; i < pts_.size(); ++i) p[i] = Point((INT)std::lround(pts_[i].X), (INT)std::lround(pts_[i].Y));
  return Ok;
}
Status GraphicsPath::GetPathTypes(BYTE* t, INT n) const {
  if (!t || n < (INT)types_.size()) return Set(InsufficientBuffer);
  std::copy(types_.begin(), types_.end(), t);
  return Ok;
}
Status GraphicsPath::GetPathData(PathData* d) const {
  if (!d) return Set(InvalidParameter);
  // The arrays already in d are released first, so they must be null or allocated with new[]. The
  // new ones pass to d.
  delete[] d->Points;
  delete[] d->Types;
  d->Count = (INT)pts_.size();
  d->Points = new PointF[pts_.size()];
  d->Types = new BYTE[types_.size()];
  std::copy(pts_.begin(), pts_.end(), d->Points);
  std::copy(types_.begin(), types_.end(), d->Types);
  return Ok;
}
Status GraphicsPath::GetLastPoint(PointF* p) const {
  if (!p || pts_.empty()) return Set(InvalidParameter);
  *p = pts_.back();
  return Ok;
}
BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics* g) const {
  (void)g;
  if (pts_.empty()) return FALSE;
  cairo_t* cr = ScratchContext();
  AppendPath(cr, *this);
  // Whether overlapping figures leave holes depends on the fill mode, so it has to be set before
  // the test.
  cairo_set_fill_rule(cr, fillMode_ == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  // The test is purely geometric and ignores the surface size, so the one-pixel scratch surface is
  // enough.
  BOOL in = cairo_in_fill(cr, x, y);
  cairo_destroy(cr);
  return in;
}
BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g) const {
  (void)g;
  // FALSE alone could also mean a miss, so the status tells a missing pen or an empty path apart.
  if (!pen || pts_.empty()) { Set(InvalidParameter); return FALSE; }
  cairo_t* cr = ScratchContext();
  // The stroke settings must be in the context before cairo_in_stroke, which tests against the
  // outline they produce.
  PrepareStroke(cr, *this, pen, 1.0);
  BOOL in = cairo_in_stroke(cr, x, y);
  cairo_destroy(cr);
  return in;
}

}  // namespace Gdiplus
