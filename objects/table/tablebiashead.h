// The bias heads of table cells (tablebiashead.cpp): a cell's diagonal lines and the labels
// written along them, unit by unit. The row (CTable) hands its bias head operations of the same
// names to it. Each operation is described where the row declares it.
#pragma once

#include "objects/table/table.h"

class CTableBiasHead {
 public:
  static void DrawLabelUnits(HDC hdc, double x1, double y1, double x2, double y2, LPCSTR pszText, double e, int n);
  static void DrawLabelAboveDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e);
  static void DrawLabelBelowDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e);
  static void DrawLabelUnderRightLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e,
                                      double f);
  static void DrawLabelBesideBottomLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e,
                                        double f);
  static void DrawBiasHead(CTable& row, Gdiplus::Graphics* pGraphics, int nIndex, int nLeft, int nTop, int nRight,
                           int nSpanBottom, int nRowBottom, POINT origin);
};
