// What the magnetic fields, the charge marks and the wound coils share: their property chunk
// tags, the ranges their pages allow (used when drawing whatever a file stored) and the marks
// of a field drawn into or out of the page.
#pragma once

#include "model/styles.h"
#include "platform/core/types.h"
#include "platform/gdi/gdiplus.h"

enum : WORD { COIL_CHUNK = 2430, CHARGE_CHUNK = 2440, FIELD_CHUNK = 2450 };

// Ranges of the pages, 0.01 mm: field mark size 0.1 to 10 mm, spacing 0.5 to 50 mm; coil
// turns 1 to 100.
enum : int {
  FIELD_MIN_SIZE = 10,
  FIELD_MAX_SIZE = 1000,
  FIELD_MIN_SPACING = 50,
  FIELD_MAX_SPACING = 5000,
  COIL_MIN_TURNS = 1,
  COIL_MAX_TURNS = 100,
};

// A stored value brought into its page's range for drawing: a 0 from a file never divides and
// a tiny spacing never asks for millions of marks. The stored field keeps what was read.
int FieldSpacingToDraw(WORD nSpacing);
int FieldMarkSizeToDraw(WORD nSize);
int CoilTurnsToDraw(BYTE nTurns);

// The marks of one field gathered into one path and drawn at once (a page of them in one
// stroke, not thousands): for kind 0 a cross of two lines stroked with the pen, for kind 1 a
// dot filled with the brush, each centred on (x, y) with half-size a (pixels). Other kinds
// draw nothing, as do crosses without a pen and dots without a brush.
class CFieldMarkPath {
 public:
  CFieldMarkPath(int nKind, int a) : m_nKind(nKind), m_a(a) {}
  void Add(int x, int y);
  void Draw(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush);

 private:
  Gdiplus::GraphicsPath m_path;
  int m_nKind;
  int m_a;
  bool m_bEmpty = true;
};

// The half-size in pixels of a mark of the size: half its pixels, at least 1.
int FieldMarkHalfSize(int nSizePixels);

// The indexes i of iMin .. iMax whose mark centre, origin + (i + offset) x step pixels, lies
// within [lo, hi] (the caller widens these by a mark's size): the marks outside the visible
// part of a large field are skipped instead of drawn. Empty (first > last) when none.
struct FieldIndexRange {
  long long first;
  long long last;
};
FieldIndexRange FieldVisibleRange(long long iMin, long long iMax, double dOrigin, double dStep, double dOffset,
                                  double dLo, double dHi);

// Marks closer together than 2 pixels (a fine spacing at a small zoom) are drawn every k-th
// only, k the stride for the step in pixels, so that a view never holds more of them than it
// has pixels to show; the first index of a stride at or after nFirst (multiples of k).
long long FieldMarkStride(double dStepPixels);
long long FieldFirstOfStride(long long nFirst, long long k);
// The stride k made larger (doubled) until the rows x columns it leaves of the ranges are at
// most FIELD_MAX_MARKS: whatever the view (or none) and the field's size, a drawing strokes a
// bounded number of marks.
enum : long long { FIELD_MAX_MARKS = 1 << 16 };
long long FieldStrideWithinBudget(long long k, const FieldIndexRange& rows, const FieldIndexRange& cols);
// The marks' line style: no wider than the marks (nMarkSize, 0.01 mm), so that a stored width
// never turns each cross into a blob many times its size that takes ages to stroke.
tagLineStyle FieldMarkLine(const tagLineStyle& style, int nMarkSize);

// The visible part of the graphics in its world coordinates, false when it tells none (every
// mark is drawn then).
bool FieldVisibleBox(Gdiplus::Graphics* pGraphics, double* pLeft, double* pTop, double* pRight, double* pBottom);

// Coils longer than this many pixels (metres at any zoom) are drawn as their plain frame or
// axis: no page shows them, and their loops would take seconds.
enum : int { COIL_MAX_PIXELS = 1 << 15 };
