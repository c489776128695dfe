/*
 * Limits the work of drawing a field of marks and draws what remains. Clamps bring stored values
 * into a drawable range, the visible box and the step in pixels give the index range, and a stride
 * thins the indexes further. CFieldMarkPath collects the chosen marks through Add, and Draw then
 * paints them in one call. The free functions keep no state between calls.
 */
#include "objects/physics/fieldmarks.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdiplus.h"

int FieldSpacingToDraw(WORD nSpacing) { return std::clamp<int>(nSpacing, FIELD_MIN_SPACING, FIELD_MAX_SPACING); }

int FieldMarkSizeToDraw(WORD nSize) { return std::clamp<int>(nSize, FIELD_MIN_SIZE, FIELD_MAX_SIZE); }

int CoilTurnsToDraw(BYTE nTurns) { return std::clamp<int>(nTurns, COIL_MIN_TURNS, COIL_MAX_TURNS); }

int FieldMarkHalfSize(int nSizePixels) { return std::max(1, nSizePixels / 2); }

void CFieldMarkPath::Add(int x, int y) {
  const int a = m_a;
  if (m_nKind == 1) {
    m_path.AddEllipse(x - a, y - a, 2 * a, 2 * a);
  } else if (m_nKind == 0) {
    m_path.StartFigure();
    m_path.AddLine(x - a, y - a, x + a, y + a);
    // A new figure keeps the strokes apart; without it GDI+ would join the end of the first to the
    // start of the second.
    m_path.StartFigure();
    m_path.AddLine(x - a, y + a, x + a, y - a);
  } else {
    return;
  }
  m_bEmpty = false;
}

void CFieldMarkPath::Draw(Gdiplus::Graphics* g, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush) {
  if (m_bEmpty) return;
  if (m_nKind == 1 && pBrush != nullptr) g->FillPath(pBrush, &m_path);
  if (m_nKind == 0 && pPen != nullptr) g->DrawPath(pPen, &m_path);
}

FieldIndexRange FieldVisibleRange(long long iMin, long long iMax, double dOrigin, double dStep, double dOffset,
                                  double dLo, double dHi) {
  if (iMin > iMax || !(dStep > 0)) return {1, 0};
  // A whole step of slack on each side covers the rounding of each mark's own position.
  const double a = (dLo - dOrigin) / dStep - dOffset - 1, b = (dHi - dOrigin) / dStep - dOffset + 1;
  // The negated test also turns a NaN bound into the empty range.
  if (!(a <= b)) return {1, 0};
  const double lo = std::max((double)iMin, std::floor(a)), hi = std::min((double)iMax, std::ceil(b));
  if (lo > hi) return {1, 0};
  return {(long long)lo, (long long)hi};
}

bool FieldVisibleBox(Gdiplus::Graphics* g, double* pLeft, double* pTop, double* pRight, double* pBottom) {
  Gdiplus::RectF box;
  if (g->GetVisibleClipBounds(&box) != Gdiplus::Ok || !(box.Width > 0) || !(box.Height > 0)) return false;
  *pLeft = box.X;
  *pTop = box.Y;
  *pRight = (double)box.X + box.Width;
  *pBottom = (double)box.Y + box.Height;
  return true;
}

long long FieldMarkStride(double dStepPixels) {
  constexpr double kMinStep = 2.0;
  if (!(dStepPixels > 0)) return 1;
  // A step of 0.5 pixels gives a stride of 4.
  return dStepPixels >= kMinStep ? 1 : (long long)std::ceil(kMinStep / dStepPixels);
}

long long FieldFirstOfStride(long long nFirst, long long k) {
  long long q = nFirst / k;
  // Division truncates toward zero, so only a positive remainder needs this step: with k = 3, 7
  // gives 9 and -7 gives -6.
  if (q * k < nFirst) ++q;
  return q * k;
}

tagLineStyle FieldMarkLine(const tagLineStyle& style, int nMarkSize) {
  tagLineStyle line = style;
  if (line.m_nWidth > nMarkSize) line.m_nWidth = (WORD)nMarkSize;
  return line;
}

long long FieldStrideWithinBudget(long long k, const FieldIndexRange& rows, const FieldIndexRange& cols) {
  if (rows.first > rows.last || cols.first > cols.last) return k;
  // Two ranges of 1000 indexes take k from 1 to 4, leaving 250 x 250 = 62500 marks. k must be at
  // least 1.
  auto count = [&](const FieldIndexRange& r) { return (double)((r.last - r.first) / k + 1); };
  while (count(rows) * count(cols) > (double)FIELD_MAX_MARKS) k *= 2;
  return k;
}
