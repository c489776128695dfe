// CPoint, CSize and CRect: value classes over POINT, SIZE and RECT with the usual
// operations. A CRect is "normal" when left <= right and top <= bottom; the right and
// bottom edges are exclusive.
#pragma once

#include "platform/core/types.h"

// CPoint's operators name both classes as return types, so they are declared first; those
// operators are defined further down, where the classes are complete.
class CSize;
class CRect;

// Adds no data to POINT. CRect::TopLeft and BottomRight view two edges of a rectangle as a CPoint,
// which works only while this class stays a bare x, y pair.
class CPoint : public tagPOINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int ix, int iy) { x = ix; y = iy; }
  CPoint(POINT pt) { x = pt.x; y = pt.y; }
  CPoint(SIZE s) { x = s.cx; y = s.cy; }
  // The casts to short restore the sign of packed coordinates: a low word of 0xFFFF is x = -1, not
  // 65535.
  explicit CPoint(LPARAM lp) { x = (short)LOWORD(lp); y = (short)HIWORD(lp); }
  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(POINT p) { x += p.x; y += p.y; }
  void Offset(SIZE s) { x += s.cx; y += s.cy; }
  void SetPoint(int ix, int iy) { x = ix; y = iy; }
  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  // Two points compare through one operator (without it C++20 also finds the reversed call).
  bool operator==(const CPoint& p) const { return x == p.x && y == p.y; }
  bool operator!=(const CPoint& p) const { return !(*this == p); }
  void operator+=(SIZE s) { x += s.cx; y += s.cy; }
  void operator-=(SIZE s) { x -= s.cx; y -= s.cy; }
  void operator+=(POINT p) { x += p.x; y += p.y; }
  void operator-=(POINT p) { x -= p.x; y -= p.y; }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  inline CSize operator-(POINT p) const;
  inline CRect operator+(const RECT* r) const;
  inline CRect operator-(const RECT* r) const;
};

class CSize : public tagSIZE {
 public:
  CSize() { cx = cy = 0; }
  CSize(int x, int y) { cx = x; cy = y; }
  CSize(SIZE s) { cx = s.cx; cy = s.cy; }
  CSize(POINT p) { cx = p.x; cy = p.y; }
  explicit CSize(DWORD dw) { cx = (short)LOWORD(dw); cy = (short)HIWORD(dw); }
  void SetSize(int x, int y) { cx = x; cy = y; }
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  bool operator==(const CSize& s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(const CSize& s) const { return !(*this == s); }
  void operator+=(SIZE s) { cx += s.cx; cy += s.cy; }
  void operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  CPoint operator+(POINT p) const { return CPoint(cx + p.x, cy + p.y); }
  CPoint operator-(POINT p) const { return CPoint(cx - p.x, cy - p.y); }
};

inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }

class CRect : public tagRECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
  // Reads through the pointer without a check, so r must not be null.
  CRect(const RECT* r) { *this = *r; }
  CRect(POINT pt, SIZE sz) { left = pt.x; top = pt.y; right = pt.x + sz.cx; bottom = pt.y + sz.cy; }
  CRect(POINT tl, POINT br) { left = tl.x; top = tl.y; right = br.x; bottom = br.y; }
  CRect& operator=(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; return *this; }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // The reference points into the rectangle itself, so TopLeft().x = 5 sets left and leaves right
  // alone, which changes the width. It relies on left and top lying side by side in RECT as x and
  // y do in POINT.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // The division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // The pointer is to this object, so a function that takes an LPRECT writes straight into the
  // rectangle.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // A rectangle with swapped edges counts as empty too; where corners may come in either order,
  // call NormalizeRect first.
  bool IsRectEmpty() const { return left >= right || top >= bottom; }
  // Narrower than IsRectEmpty: (5,5,5,5) is empty but not null.
  bool IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // With the right and bottom edges left out, neighbours share no point: (10,0) lies in
  // (10,0,20,5) but not in (0,0,10,5).
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRect(POINT tl, POINT br) { SetRect(tl.x, tl.y, br.x, br.y); }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  void CopyRect(LPCRECT r) { *this = *r; }
  bool EqualRect(LPCRECT r) const { return left == r->left && top == r->top && right == r->right && bottom == r->bottom; }

  // Each side moves, so the size grows by twice the amount: (10,10,20,20) inflated by 3, 3 is
  // (7,7,23,23), 6 wider and 6 higher. Negative amounts shrink it.
  void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // The members of r are amounts for the four sides, not a position: (1,2,3,4) adds 4 to the width
  // and 6 to the height.
  void InflateRect(LPCRECT r) { left -= r->left; top -= r->top; right += r->right; bottom += r->bottom; }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  // There is no lower limit: a width of 10 deflated by 6 becomes -2, which IsRectEmpty reports as
  // empty.
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(LPCRECT r) { left += r->left; top += r->top; right -= r->right; bottom -= r->bottom; }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // The right edge is set first because Width() still needs the old left. With left 10, right 30
  // and x 5, right becomes 25 and then left 5; the other order would lose the width.
  void MoveToX(int x) { right = Width() + x; left = x; }
  void MoveToY(int y) { bottom = Height() + y; top = y; }
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  // Swaps edges that are the wrong way round, as after a drag up or to the left. PtInRect finds no
  // point in a rectangle until this is done.
  void NormalizeRect() {
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
  }
  CRect NormalizedRect() const { CRect r(*this); r.NormalizeRect(); return r; }

  // Intersection and union follow the platform rules: an empty result is (0,0,0,0).
  bool IntersectRect(LPCRECT a, LPCRECT b) {
    // Worked out in a local, so this object may itself be a or b, as in operator&=. (0,0,10,10)
    // and (5,5,20,20) give (5,5,10,10); rectangles that only touch give left == right, which is
    // empty.
    CRect r(max(a->left, b->left), max(a->top, b->top), min(a->right, b->right), min(a->bottom, b->bottom));
    if (r.IsRectEmpty() || CRect(*a).IsRectEmpty() || CRect(*b).IsRectEmpty()) { SetRectEmpty(); return false; }
    *this = r;
    return true;
  }
  bool UnionRect(LPCRECT a, LPCRECT b) {
    // An empty rectangle takes no part, since its position would stretch the result: (0,0,0,0)
    // with (50,50,60,60) gives the second one unchanged, not one reaching to the origin.
    bool ea = CRect(*a).IsRectEmpty(), eb = CRect(*b).IsRectEmpty();
    if (ea && eb) { SetRectEmpty(); return false; }
    if (ea) { *this = *b; return true; }
    if (eb) { *this = *a; return true; }
    // The four arguments are computed before SetRect stores anything, so this object may be a or b
    // here too.
    SetRect(min(a->left, b->left), min(a->top, b->top), max(a->right, b->right), max(a->bottom, b->bottom));
    return true;
  }
  bool SubtractRect(LPCRECT a, LPCRECT b);

  bool operator==(const RECT& r) const { return EqualRect(&r); }
  bool operator!=(const RECT& r) const { return !EqualRect(&r); }
  bool operator==(const CRect& r) const { return EqualRect(&r); }
  bool operator!=(const CRect& r) const { return !EqualRect(&r); }
  void operator+=(POINT p) { OffsetRect(p); }
  void operator+=(SIZE s) { OffsetRect(s); }
  // The pointer forms of += and -= resize the rectangle side by side, while the POINT and SIZE
  // forms move it.
  void operator+=(LPCRECT r) { InflateRect(r); }
  void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
  void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
  void operator-=(LPCRECT r) { DeflateRect(r); }
  void operator&=(const RECT& r) { IntersectRect(this, &r); }
  void operator|=(const RECT& r) { UnionRect(this, &r); }
  CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
  CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
  CRect operator+(SIZE s) const { CRect r(*this); r.OffsetRect(s); return r; }
  CRect operator-(SIZE s) const { CRect r(*this); r.OffsetRect(-s.cx, -s.cy); return r; }
  CRect operator+(LPCRECT x) const { CRect r(*this); r.InflateRect(x); return r; }
  CRect operator-(LPCRECT x) const { CRect r(*this); r.DeflateRect(x); return r; }
  CRect operator&(const RECT& x) const { CRect r; r.IntersectRect(this, &x); return r; }
  CRect operator|(const RECT& x) const { CRect r; r.UnionRect(this, &x); return r; }
};

inline CRect CPoint::operator+(const RECT* r) const { CRect c(*r); c.OffsetRect(x, y); return c; }
// Moves a copy of the rectangle by the negated point: the point (10,10) minus (15,15,20,20) gives
// (5,5,10,10), and *r stays as it was.
inline CRect CPoint::operator-(const RECT* r) const { CRect c(*r); c.OffsetRect(-x, -y); return c; }

// Plain-record forms used by code written against the C interface.
BOOL SetRect(LPRECT r, int l, int t, int rt, int b);
BOOL SetRectEmpty(LPRECT r);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL InflateRect(LPRECT r, int dx, int dy);
BOOL OffsetRect(LPRECT r, int dx, int dy);
BOOL IsRectEmpty(const RECT* r);
BOOL PtInRect(const RECT* r, POINT p);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b);
