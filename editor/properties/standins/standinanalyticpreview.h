// Stand-in for the preview coordinate system of analytic geometry and its curve plotter (see
// README.md in this folder): a coordinate system of seven units across and five up, origin in
// the middle, fitted into a rectangle of the page; it draws its axes with a tick at every unit
// and plots a curve given point by point. The curve points come from compiled formulas run
// outside any table, so the formula functions that act on the program (message box, quit,
// bell) are refused while the preview paints.
#pragma once

#include <functional>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdi/gdiplus.h"

class CStandInAnalyticPreview {
 public:
  // Points, width and height in 0.01 mm; ten millimetres a unit.
  CStandInAnalyticPreview(int nPointCount, int nWidth, int nHeight);

  // Fits the system into the rectangle (page pixels): its width becomes the rectangle's in
  // document units, every length is scaled alike (cut to whole units), and its position is the
  // rectangle's top-left corner.
  void Fit(const RECT& rcPreview, double dDocPerPixel);
  // The pixel of a curve point (x, y in units, y upwards).
  Gdiplus::PointF ToPixel(double x, double y) const;
  // The axes through the origin, a tick at every unit.
  void Draw(Gdiplus::Graphics& g) const;
  // Plots the points curve(t) for t from dFrom to dTo (in steps small enough for a smooth
  // line); a point the curve cannot give breaks the line.
  void Plot(Gdiplus::Graphics& g, const std::function<bool(double t, double& x, double& y)>& curve, double dFrom,
            double dTo) const;

  // The value of compiled code for one number variable named pszVariable holding dArgument;
  // false when the code gives no number.
  static bool Evaluate(const BYTE* pCode, LPCSTR pszVariable, double dArgument, double& dResult);

  int m_nPointCount;
  int m_nWidth;
  int m_nHeight;
  int m_nUnitX = 1000;
  int m_nUnitY = 1000;
  int m_nTicksPerUnit[2] = {1, 1};
  CString m_strAxisName[2] = {"x", "y"};
  DWORD m_nLineDash[4] = {0, 0, 0, 0};  // the two grids and the two axes
  POINT m_ptPosition = {0, 0};
  double m_dDocPerPixel = 2540.0 / 96.0;
};
