/*
 * Maps a small coordinate system, measured in hundredths of a millimetre, onto page pixels and
 * draws its axes and curves. Fit sets the scale and position first; Draw and Plot then send their
 * points through ToPixel. Evaluate uses none of this state and turns one argument into one value
 * of compiled code.
 */
#include "editor/properties/standins/standinanalyticpreview.h"

#include <cmath>

#include "objects/table/exprcode.h"

CStandInAnalyticPreview::CStandInAnalyticPreview(int nPointCount, int nWidth, int nHeight)
    : m_nPointCount(nPointCount), m_nWidth(nWidth), m_nHeight(nHeight) {}

void CStandInAnalyticPreview::Fit(const RECT& rcPreview, double dDocPerPixel) {
  m_dDocPerPixel = dDocPerPixel > 0 ? dDocPerPixel : 2540.0 / 96.0;
  // One factor for all lengths keeps the units square: 7000 wide into 264 pixels at 2540/96 gives
  // s = 0.9979, and a unit of 1000 becomes 997. The members are overwritten, so another call
  // starts from the cut values.
  const double s = (rcPreview.right - rcPreview.left) * m_dDocPerPixel / m_nWidth;
  m_nWidth = (int)(m_nWidth * s);
  m_nHeight = (int)(m_nHeight * s);
  m_nUnitX = (int)(m_nUnitX * s);
  m_nUnitY = (int)(m_nUnitY * s);
  m_ptPosition = POINT{rcPreview.left, rcPreview.top};
}

Gdiplus::PointF CStandInAnalyticPreview::ToPixel(double x, double y) const {
  const double dx = m_nWidth / 2.0 + x * m_nUnitX;
  // The minus turns the axis round, as pixels count downwards.
  const double dy = m_nHeight / 2.0 - y * m_nUnitY;
  return Gdiplus::PointF((float)(dx / m_dDocPerPixel + m_ptPosition.x), (float)(dy / m_dDocPerPixel + m_ptPosition.y));
}

void CStandInAnalyticPreview::Draw(Gdiplus::Graphics& g) const {
  // Fitting into a very small rectangle can cut a unit to 0, which is a divisor below.
  if (m_nUnitX <= 0 || m_nUnitY <= 0) return;
  Gdiplus::Pen axis(Gdiplus::Color(255, 0, 0, 0), 1.0f);
  const double dHalfX = m_nWidth / 2.0 / m_nUnitX, dHalfY = m_nHeight / 2.0 / m_nUnitY;
  g.DrawLine(&axis, ToPixel(-dHalfX, 0), ToPixel(dHalfX, 0));
  g.DrawLine(&axis, ToPixel(0, -dHalfY), ToPixel(0, dHalfY));
  // The casts cut towards zero, so 3.5 units a side give ticks from -3 to 3.
  for (int i = (int)-dHalfX; i <= (int)dHalfX; ++i) {
    const Gdiplus::PointF p = ToPixel(i, 0);
    g.DrawLine(&axis, p.X, p.Y - 2, p.X, p.Y);
  }
  for (int i = (int)-dHalfY; i <= (int)dHalfY; ++i) {
    const Gdiplus::PointF p = ToPixel(0, i);
    g.DrawLine(&axis, p.X, p.Y, p.X + 2, p.Y);
  }
}

void CStandInAnalyticPreview::Plot(Gdiplus::Graphics& g,
                                   const std::function<bool(double t, double& x, double& y)>& curve, double dFrom,
                                   double dTo) const {
  if (!(dTo > dFrom) || !std::isfinite(dFrom) || !std::isfinite(dTo) || m_nUnitX <= 0 || m_nUnitY <= 0) return;
  Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 255), 1.0f);
  const double dHalfX = m_nWidth / 2.0 / m_nUnitX, dHalfY = m_nHeight / 2.0 / m_nUnitY;
  const int nSteps = 600;
  bool bHavePrevious = false;
  Gdiplus::PointF previous;
  for (int i = 0; i <= nSteps; ++i) {
    // Taken from i each time, so rounding errors do not add up over the 600 steps.
    const double t = dFrom + (dTo - dFrom) * i / nSteps;
    double x = 0, y = 0;
    // Points far outside the system break the line rather than draw across it.
    const bool bOk = curve(t, x, y) && std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= 2 * dHalfX &&
                     std::fabs(y) <= 2 * dHalfY;
    if (!bOk) {
      // The next good point starts a new piece; one good point between two bad ones draws nothing.
      bHavePrevious = false;
      continue;
    }
    const Gdiplus::PointF p = ToPixel(x, y);
    if (bHavePrevious) g.DrawLine(&pen, previous, p);
    previous = p;
    bHavePrevious = true;
  }
}

bool CStandInAnalyticPreview::Evaluate(const BYTE* pCode, LPCSTR pszVariable, double dArgument, double& dResult) {
  CVariableArray variables;
  CVariable v(pszVariable, CVariable::typeNumber);
  v.m_value.dNumber = dArgument;
  variables.Add(v);
  tagExprEnv env;
  env.Clear();
  env.pVariables = &variables;
  tagVariableValue value = {};
  const WORD nResult = RunExpressionCode(&env, pCode, &value);
  // Zeroed first, so a failed run leaves 0 in the caller's variable.
  dResult = 0;
  if (nResult == EXPR_RESULT_NUMBER || nResult == EXPR_RESULT_LOGICAL) {
    dResult = value.dNumber;
    return true;
  }
  // A text result goes no further than here, so it is released before reporting failure.
  if (nResult == EXPR_RESULT_TEXT) ExprFreeText(value.pszText);
  return false;
}
