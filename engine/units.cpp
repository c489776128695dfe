// Unit and coordinate conversions of the engine, and the page helpers built on them.
//
// Every conversion multiplies before it divides, in double precision, and rounds by adding
// 0.5 and truncating toward zero. Results beyond the 32-bit range are held at its ends.
#include <climits>
#include <cmath>

#include "engine/pelmora.h"
#include "engine/units.h"
#include "platform/gdi/printer.h"

int RoundHalfUp(double d) {
  const double r = std::trunc(d + 0.5);
  if (!(r >= (double)INT_MIN)) return d != d ? 0 : INT_MIN;  // NaN gives 0
  if (r > (double)INT_MAX) return INT_MAX;
  return (int)r;
}

int TwipsToHimetric(int nTwips) { return RoundHalfUp((double)nTwips * 2540.0 / 1440.0); }

double TwipsToHimetricF(double dTwips) { return dTwips * 2540.0 / 1440.0; }

int HimetricToTwips(int nHimetric) { return RoundHalfUp((double)nHimetric * 1440.0 / 2540.0); }

// ---- At the engine's zoom and resolution ----

double CPelmora::GetZoom() const { return m_view.GetZoom(); }

void CPelmora::SetZoom(double dZoom) { m_view.SetZoom(dZoom); }

int CPelmora::TwipsToPixels(int nTwips) const { return m_view.TwipsToPixels(nTwips); }

double CPelmora::TwipsToPixelsF(double dTwips) const { return m_view.TwipsToPixelsF(dTwips); }

int CPelmora::HimetricToPixels(int n) const { return m_view.HimetricToPixels(n); }

double CPelmora::HimetricToPixelsF(double dHimetric) const { return m_view.HimetricToPixelsF(dHimetric); }

CSize CPelmora::HimetricSizeToPixels(int dx, int dy) const { return m_view.HimetricSizeToPixels(dx, dy); }

int CPelmora::PixelsToHimetric(int n) const { return m_view.PixelsToHimetric(n); }

int CPelmora::PixelsToTwips(int nPixels) const { return m_view.PixelsToTwips(nPixels); }

// ---- Document <-> canvas ----

int CPelmora::DocToCanvasX(int x) const {
  return RoundHalfUp((double)HimetricToPixels(m_pageSetup.GetLeftMargin()) + HimetricToPixels(x) +
                     m_view.GetPageSideGap());
}

int CPelmora::CanvasToDocX(int x) const {
  return PixelsToHimetric(
      RoundHalfUp((double)x - m_view.GetPageSideGap() - HimetricToPixels(m_pageSetup.GetLeftMargin())));
}

int CPelmora::DocToCanvasY(int y) const {
  const int nHeight = m_pageSetup.GetPageHeight();
  const int nPage = nHeight > 0 ? y / nHeight : 0;
  const int nRest = nHeight > 0 ? y % nHeight : y;
  const int r = RoundHalfUp((double)nRest * m_view.GetZoom() * m_view.GetDpiY() / 2540.0);
  if (IsPageLocalDrawing()) return r;
  return RoundHalfUp((double)m_view.GetPageGap() +
                     (double)nPage * ((double)m_view.GetPageGap() + HimetricToPixels(nHeight)) + r);
}

int CPelmora::CanvasToDocY(int y) const {
  const int nStride = HimetricToPixels(m_pageSetup.GetPageHeight()) + m_view.GetPageGap();
  const int nPage = nStride > 0 ? y / nStride : 0;
  const int nRest = nStride > 0 ? y % nStride : y;
  return RoundHalfUp((double)PixelsToHimetric(nRest - m_view.GetPageGap()) +
                     (double)nPage * m_pageSetup.GetPageHeight());
}

CPoint CPelmora::DocToCanvas(CPoint pt) const { return CPoint(DocToCanvasX(pt.x), DocToCanvasY(pt.y)); }

CPoint CPelmora::CanvasToDoc(CPoint pt) const { return CPoint(CanvasToDocX(pt.x), CanvasToDocY(pt.y)); }

CRect& CPelmora::DocRectToCanvas(CRect& rc) const {
  const CPoint tl = DocToCanvas(CPoint(rc.left, rc.top));
  const CPoint br = DocToCanvas(CPoint(rc.right, rc.bottom));
  rc.SetRect(tl.x, tl.y, br.x, br.y);
  return rc;
}

CRect& CPelmora::CanvasRectToDoc(CRect& rc) const {
  const CPoint tl = CanvasToDoc(CPoint(rc.left, rc.top));
  const CPoint br = CanvasToDoc(CPoint(rc.right, rc.bottom));
  rc.SetRect(tl.x, tl.y, br.x, br.y);
  return rc;
}

// ---- Pages ----

BOOL CPelmora::IsPointOnPage(int x, int y, int nPage) const { return m_pageSetup.IsPointOnPage(x, y, nPage); }

BOOL CPelmora::IsPointOnPageOfY(int x, int y, int nRefY) const { return m_pageSetup.IsPointOnPageOfY(x, y, nRefY); }
