/*
 * Supplies the thread's last-error slot, MulDiv and the plain rectangle functions over RECT. The
 * combining functions (IntersectRect, UnionRect, SubtractRect) let CRect do the work in a local
 * and then copy it out, while the editing ones refuse null and change the record in place. Edge
 * moves go through SaturatingAdd.
 */
#include "platform/core/coordrange.h"
#include "platform/core/geometry.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD e) { t_lastError = e; }

// Divides magnitudes, so adding half the divisor rounds away from zero for either sign: MulDiv(-7,
// 1, 2) gives (7 + 1) / 2 = 4, then -4.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = (long long)a * b;
  bool neg = (p < 0) != (c < 0);
  unsigned long long up = p < 0 ? (unsigned long long)(-p) : (unsigned long long)p;
  unsigned long long uc = c < 0 ? (unsigned long long)(-(long long)c) : (unsigned long long)c;
  unsigned long long q = (up + uc / 2) / uc;
  // A negative result may reach 2^31, one more than a positive one.
  if (q > 0x7FFFFFFFull + (neg ? 1 : 0)) return -1;
  return neg ? (int)(-(long long)q) : (int)q;
}

bool CRect::SubtractRect(LPCRECT a, LPCRECT b) {
  // The result is a only shrunk when b covers a whole side of it.
  CRect r(*a);
  // With a = (0,0,10,10) and b = (0,0,4,10), left moves to 4; a strip across the middle of a
  // changes nothing.
  CRect i;
  if (!i.IntersectRect(a, b)) {
    *this = r;
    return !r.IsRectEmpty();
  }
  if (i.top == r.top && i.bottom == r.bottom) {
    if (i.left == r.left) r.left = i.right;
    else if (i.right == r.right) r.right = i.left;
  } else if (i.left == r.left && i.right == r.right) {
    if (i.top == r.top) r.top = i.bottom;
    else if (i.bottom == r.bottom) r.bottom = i.top;
  }
  if (r.IsRectEmpty()) { SetRectEmpty(); return false; }
  *this = r;
  return true;
}

BOOL SetRect(LPRECT r, int l, int t, int rt, int b) {
  if (!r) return FALSE;
  r->left = l; r->top = t; r->right = rt; r->bottom = b;
  return TRUE;
}
BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(LPRECT d, const RECT* s) {
  if (!d || !s) return FALSE;
  *d = *s;
  return TRUE;
}
// The plain forms take any values: an edge moved past the end of the int range stays there.
BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  // Widened before negating, because -dx overflows for the smallest int.
  r->left = SaturatingAdd(r->left, -(long long)dx);
  r->right = SaturatingAdd(r->right, dx);
  r->top = SaturatingAdd(r->top, -(long long)dy);
  r->bottom = SaturatingAdd(r->bottom, dy);
  return TRUE;
}
BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left = SaturatingAdd(r->left, dx);
  r->right = SaturatingAdd(r->right, dx);
  r->top = SaturatingAdd(r->top, dy);
  r->bottom = SaturatingAdd(r->bottom, dy);
  return TRUE;
}
BOOL IsRectEmpty(const RECT* r) { return !r || r->left >= r->right || r->top >= r->bottom; }
BOOL PtInRect(const RECT* r, POINT p) { return r && CRect(*r).PtInRect(p); }
BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && CRect(*a) == *b; }
BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b) {
  // The local result lets d be the same record as a or b; d is written even when the answer is
  // FALSE.
  CRect r;
  BOOL ok = r.IntersectRect(a, b);
  *d = r;
  return ok;
}
BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b) {
  CRect r;
  BOOL ok = r.UnionRect(a, b);
  *d = r;
  return ok;
}
BOOL SubtractRect(LPRECT d, const RECT* a, const RECT* b) {
  CRect r;
  BOOL ok = r.SubtractRect(a, b);
  *d = r;
  return ok;
}
