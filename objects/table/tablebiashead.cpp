// Bias heads: the lines that divide a header cell and its labels, written unit by unit along
// lines computed from the cell's rectangle and the labels' font size.
#include "objects/table/tablebiashead.h"

#include <algorithm>
#include <cstring>

#include "model/areadraw.h"
#include "model/drawcontext.h"
#include "model/paraarea.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/text.h"

namespace {

// Zero is left out so that loops skipping blanks stop at the terminator.
bool IsBlankOrControl(BYTE c) { return c >= 1 && c <= 32; }

// The unit at p (bytes to write) and the bytes to step over to the next unit.
int UnitAt(const char* p, int* pStep) {
  const BYTE c = (BYTE)p[0];
  int nUnit = 0;
  int nStep = 0;
  if (c == 0) {
    nUnit = nStep = 0;
  } else if (IsGbkLeadByte(c) && IsGbkTrailByte((BYTE)p[1])) {
    // Blanks after the pair add to the step but not to the unit, so they are neither drawn nor
    // counted. A text of "A1", one GBK character, a blank and "B" gives three units, the middle
    // one with 2 bytes to write and 3 to step over.
    nUnit = 2;
    nStep = 2;
    while (IsBlankOrControl((BYTE)p[nStep])) ++nStep;
  } else if (c >= 0x80) {
    nUnit = nStep = 1;
  } else {
    while (p[nUnit] != 0 && (BYTE)p[nUnit] < 0x80) ++nUnit;
    // The run keeps its inner blanks and digits, so "No 12" is written whole as one unit.
    nStep = nUnit;
  }
  if (pStep != nullptr) *pStep = nStep;
  return nUnit;
}

}  // namespace

int CountLabelUnits(LPCSTR pszText) {
  // A count of 0 makes DrawLabelUnits return at once, so a null text needs no check in the label
  // methods.
  if (pszText == nullptr) return 0;
  int n = 0;
  for (const char* p = pszText; *p != 0;) {
    int nStep = 0;
    if (UnitAt(p, &nStep) > 0) ++n;
    // The walk must step exactly as the one in DrawLabelUnits does, or the count n would not match
    // the units placed there.
    p += std::max(nStep, 1);
  }
  return n;
}

int LabelUnitLength(LPCSTR pszText) { return pszText != nullptr ? UnitAt(pszText, nullptr) : 0; }

void CTableBiasHead::DrawLabelUnits(HDC hdc, double x1, double y1, double x2, double y2, LPCSTR pszText, double e,
                                    int n) {
  if (hdc == nullptr || pszText == nullptr || n < 1) return;
  const char* p = pszText;
  for (int k = 0; k < n && *p != 0; ++k) {
    int nStep = 0;
    const int nUnit = UnitAt(p, &nStep);
    double x = 0.0;
    double y = 0.0;
    if (n == 1) {
      x = (x1 + x2) / 2;
      y = (y1 + y2) / 2;
    } else if (e * n >= x2 - x1) {
      // Too wide to stand side by side: the first unit at the start, the last at the end.
      x = x1 + k * (x2 - x1) / (n - 1);
      y = y1 + k * (y2 - y1) / (n - 1);
    } else {
      const int m = k + 1;
      // Both ends stay free: three units with e = 10 on a line from 0 to 100 land at 25, 50 and
      // 75.
      x = (x1 * (n + 1 - m) + x2 * m) / (n + 1);
      y = (y1 * (n + 1 - m) + y2 * m) / (n + 1);
    }
    if (nUnit > 0) TextOutA(hdc, (int)x, (int)y, p, nUnit);
    p += std::max(nStep, 1);
  }
}

void CTableBiasHead::DrawLabelAboveDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e) {
  const double W = c - a;
  const double H = d - b;
  if (W <= 0 || H <= 0) return;
  // The start is where a unit at the top side touches the diagonal with its bottom-left corner;
  // the end is flush with the right side and centred in its height. With W = 200, H = 100 and e =
  // 10 the line runs from (a + 20, b) to (a + 190, b + 45).
  DrawLabelUnits(hdc, a + W * e / H, b, c - e, b + (H - e) / 2, pszText, e, CountLabelUnits(pszText));
}

void CTableBiasHead::DrawLabelBelowDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e) {
  const double W = c - a;
  const double H = d - b;
  if (W <= 0 || H <= 0) return;
  // Mirror of the label above: the first unit touches the diagonal with its top-right corner, and
  // the last stands on the bottom side, centred in the width.
  DrawLabelUnits(hdc, a, b + H * e / W, a + (W - e) / 2, d - e, pszText, e, CountLabelUnits(pszText));
}

void CTableBiasHead::DrawLabelUnderRightLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e,
                                             double f) {
  const double W = c - a;
  const double H = d - b;
  // At H = f the upper line is the diagonal itself, no wedge remains and the division below would
  // be by zero.
  if (W <= 0 || H <= 0 || H - f == 0) return;
  // Solves for the leftmost e by e square in the wedge: top-right corner on the upper line,
  // bottom-left corner on the diagonal. With W = 200, H = 100, f = 50 and e = 10, m is 50 and the
  // top lies at 15; the square's bottom, 25, is the diagonal's depth at x = 50.
  const double m = e * (f + W) / (H - f);
  DrawLabelUnits(hdc, a + m, b + f * (e + m) / W, c - e, b + (H + f - e) / 2, pszText, e, CountLabelUnits(pszText));
}

void CTableBiasHead::DrawLabelBesideBottomLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText,
                                               double e, double f) {
  const double W = c - a;
  const double H = d - b;
  if (W <= 0 || H <= 0 || W - f == 0) return;
  // The same square with the axes swapped, so m is a depth here: bottom-left corner on the steep
  // line, top-right corner on the diagonal.
  const double m = e * (f + H) / (W - f);
  DrawLabelUnits(hdc, a + f * (e + m) / H, b + m, a + (W + f - e) / 2, d - e, pszText, e, CountLabelUnits(pszText));
}

void CTableBiasHead::DrawBiasHead(CTable& row, Gdiplus::Graphics* pGraphics, int nIndex, int nLeft, int nTop,
                                  int nRight, int nSpanBottom, int nRowBottom, POINT origin) {
  CTablePaibanArea* pCell = row.GetCell(nIndex);
  if (pGraphics == nullptr || pCell == nullptr || pCell->m_pBiasHead == nullptr) return;
  const tagBiasHead& head = *pCell->m_pBiasHead;
  CDrawObject* pEngineObject = row.FindHostEngine();
  CPaibanArea* pEngine = pEngineObject != nullptr ? pEngineObject->AsPaibanArea() : nullptr;
  const int L = nLeft;
  const int T = nTop;
  const int R = nRight;
  const int B = nSpanBottom;

  // 1. Where the lines of kinds 3 and 4 meet the bottom side: the right edge of the column
  // below that starts at the cell's left boundary, or the middle.
  int X = (L + R) / 2;
  // The span counts the rows covered below the cell's own, so the row wanted is span + 1 lines
  // down.
  const SHORT nSpan = std::max<SHORT>(pCell->m_nRowSpan, 0);
  if (CTable* pBelow = row.GetRowAtLine(row.m_nAnchorLine + nSpan + 1)) {
    if (nIndex < pBelow->m_nCellCount) {
      CRect rcBelow;
      pBelow->GetRect(rcBelow);
      // One unit right of the lower row's boundary, so that the point falls inside a column and
      // not on its edge.
      const int k = pBelow->ColumnAtX(rcBelow.left + pBelow->m_pBoundaries[nIndex] + 1, FALSE);
      // Zero-width rectangle that only carries the x position through the conversion.
      CRect rc(rcBelow.left + pBelow->m_pBoundaries[k + 1], 0, rcBelow.left + pBelow->m_pBoundaries[k + 1], 0);
      if (pEngineObject != nullptr)
        pEngineObject->DocRectToCanvas(rc);
      else
        rc.left = row.DefaultHimetricToPixels(rc.left);
      // Back from canvas pixels to the area's frame, in which L and R are given.
      X = rc.left - origin.x;
    }
    // When the lower column ends at or beyond the right side, the line would fall on the diagonal
    // or leave the cell.
    if (X >= R) X = (L + R) / 2;
  }
  // 2. Where the lines of kinds 2 and 4 meet the right side.
  const int j = B > nRowBottom ? nRowBottom - T : (B - T) / 2;

  // 3. The lines.
  {
    CStylePen pen(head.m_line, pEngineObject);
    if (pen.Get() != nullptr) {
      if (head.m_nKind == 1) {
        // Both lines of kind 1 end in the bottom-right corner and leave three regions, the third
        // label's between them.
        pGraphics->DrawLine(pen.Get(), L, (T + B) / 2, R, B);
        pGraphics->DrawLine(pen.Get(), R, B, (L + R) / 2, T);
      } else {
        pGraphics->DrawLine(pen.Get(), L, T, R, B);
        // The depth j is the bottom of the cell's own row when the cell spans further down, else
        // half its height.
        if (head.m_nKind == 2 || head.m_nKind == 4) pGraphics->DrawLine(pen.Get(), L, T, R, T + j);
        if (head.m_nKind == 3 || head.m_nKind == 4) pGraphics->DrawLine(pen.Get(), L, T, X, B);
      }
    }
  }

  // 4. The labels, in canvas pixels.
  HDC hdc = pGraphics->GetHDC();
  // GDI+ refuses other calls on the graphics until ReleaseHDC, so the lines have to be drawn
  // before this point.
  if (hdc == nullptr) return;
  {
    CDC* pDC = CDC::FromHandle(hdc);
    const int nSaved = pDC->SaveDC();
    CFont font;
    CFont* pOld = SelectDescrFont(pDC, &font, head.m_font, TA_TOP | TA_LEFT, 0, pEngine);
    const double e = pEngine != nullptr ? pEngine->TwipsToPixels(head.m_font.m_nSize)
                                        : row.DefaultHimetricToPixels(row.TwipsToHimetric(head.m_font.m_nSize));
    const double dx = origin.x;
    const double dy = origin.y;
    // GDI text does not go through the graphics' frame, hence the origin is added to the
    // coordinates here.
    const double l = L + dx, t = T + dy, r = R + dx, b = B + dy, x = X + dx;
    const char* s1 = head.m_strText[0];
    const char* s2 = head.m_strText[1];
    const char* s3 = head.m_strText[2];
    const char* s4 = head.m_strText[3];
    switch (head.m_nKind) {
      case 0:
        row.DrawLabelAboveDiagonal(hdc, l, t, r, b, s1, e);
        row.DrawLabelBelowDiagonal(hdc, l, t, r, b, s2, e);
        break;
      case 1: {
        // Each outer region is treated as half of a smaller rectangle whose diagonal is one of the
        // two lines.
        row.DrawLabelAboveDiagonal(hdc, (l + r) / 2, t, r, b, s1, e);
        row.DrawLabelBelowDiagonal(hdc, l, (t + b) / 2, r, b, s2, e);
        const double W = R - L;
        const double H = B - T;
        const int n = CountLabelUnits(s3);
        if (W > 0 && H > 0 && n > 0) {
          // Distance from the right side to the right edge of the last unit that fits between the
          // two lines. With W = 200, H = 100 and e = 12, g is 20: the unit spans x 168 to 180 with
          // its top at 80, touching the lower line at (168, 92) and the upper one at (180, 80).
          const double g = e * (H + 2 * W) / (3 * H);
          const double sx = (W - g) / n;
          const double sy = (H - H * (e + g) / (2 * W) - e) / n;
          const char* p = s3;
          for (int k = 0; k < n && *p != 0; ++k) {
            int nStep = 0;
            const int nUnit = UnitAt(p, &nStep);
            // Each unit takes the middle of its step, moved left by half the font size. In the
            // example above two units have steps of 90 and 40 and land at (39, 20) and (129, 60)
            // from the cell's corner.
            const int ux = L + origin.x + (int)(k * sx + sx / 2 - ((int)e / 2));
            const int uy = T + origin.y + (int)(k * sy + sy / 2);
            if (nUnit > 0) TextOutA(hdc, ux, uy, p, nUnit);
            p += std::max(nStep, 1);
          }
        }
        break;
      }
      case 2:
        // The upper line is the diagonal of the rectangle cut off at depth j, so the plain
        // diagonal method serves for the label above it.
        row.DrawLabelAboveDiagonal(hdc, l, t, r, t + j, s1, e);
        row.DrawLabelUnderRightLine(hdc, l, t, r, b, s2, e, j);
        row.DrawLabelBelowDiagonal(hdc, l, t, r, b, s3, e);
        break;
      case 3:
        row.DrawLabelAboveDiagonal(hdc, l, t, r, b, s1, e);
        row.DrawLabelBelowDiagonal(hdc, l, t, x, b, s2, e);
        row.DrawLabelBesideBottomLine(hdc, l, t, r, b, s3, e, X - L);
        // The method expects the offset from the cell's left side, not the canvas position x.
        break;
      case 4:
        row.DrawLabelAboveDiagonal(hdc, l, t, r, t + j, s1, e);
        row.DrawLabelUnderRightLine(hdc, l, t, r, b, s2, e, j);
        row.DrawLabelBelowDiagonal(hdc, l, t, x, b, s3, e);
        row.DrawLabelBesideBottomLine(hdc, l, t, r, b, s4, e, X - L);
        break;
      default:
        break;
    }
    // The font is a local object and must be out of the device context before the block ends and
    // destroys it.
    pDC->SelectObject(pOld);
    pDC->RestoreDC(nSaved);
  }
  pGraphics->ReleaseHDC(hdc);
}
