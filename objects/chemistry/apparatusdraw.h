// Drawing and region helpers shared by the laboratory apparatus. Every apparatus computes its
// outline in device units from the frame handed to Draw; these helpers stroke and fill those
// integer shapes and build their GDI regions. An arc or ellipse whose box has no extent (an
// apparatus shrunk to a few pixels) is skipped instead of drawn, and a null pen or brush draws
// nothing.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

// Strokes integer shapes with one pen; every call does nothing without a graphics or a pen.
class CApparatusPen {
 public:
  CApparatusPen(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen) : m_pGraphics(pGraphics), m_pPen(pPen) {}
  bool IsValid() const { return m_pGraphics != nullptr && m_pPen != nullptr; }
  void Line(int x1, int y1, int x2, int y2) const;
  // An open polyline through the points.
  void Lines(std::initializer_list<POINT> points) const;
  void Lines(const std::vector<POINT>& points) const;
  void Polygon(const std::vector<POINT>& points) const;
  // A GDI+ arc: box, start and sweep in degrees clockwise from the x axis.
  void Arc(int x, int y, int w, int h, float fStart, float fSweep) const;
  void Ellipse(int x, int y, int w, int h) const;
  void Bezier(POINT a, POINT b, POINT c, POINT d) const;
  void Path(const Gdiplus::GraphicsPath& path) const;
  Gdiplus::Pen* Get() const { return m_pPen; }

 private:
  Gdiplus::Graphics* m_pGraphics;
  Gdiplus::Pen* m_pPen;
};

// Fills with a brush (nothing without one) and outlines with a pen (nothing without one).
void ApparatusFillPolygon(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, const std::vector<POINT>& points);
void ApparatusFillPath(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, const Gdiplus::GraphicsPath& path);
void ApparatusFillEllipse(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, int x, int y, int w, int h);
// The polygon filled and then outlined.
void ApparatusPolygon(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, Gdiplus::Pen* pPen,
                      const std::vector<POINT>& points);
// The rectangle (x, y, w, h) filled and outlined; nothing when it has no extent.
void ApparatusRect(Gdiplus::Graphics* pGraphics, Gdiplus::Brush* pBrush, Gdiplus::Pen* pPen, int x, int y, int w,
                   int h);
// Appends a cubic Bezier, or a line from a to d when all four points are one.
void ApparatusAddBezier(Gdiplus::GraphicsPath& path, POINT a, POINT b, POINT c, POINT d);
// Appends the cubic Beziers through the points: the start, then three points per segment
// (two controls and the end), as one open figure.
void ApparatusAddBeziers(Gdiplus::GraphicsPath& path, std::initializer_list<POINT> points);
// v x n / d in 64 bits, truncated toward zero: a fraction of a device length.
inline int ApparatusPart(long long v, long long n, long long d) { return d == 0 ? 0 : (int)(v * n / d); }
// Appends an arc; nothing when its box has no extent.
void ApparatusAddArc(Gdiplus::GraphicsPath& path, int x, int y, int w, int h, float fStart, float fSweep);

// ---- Regions (device units, winding fill) ----

// pRgn becomes the polygon; an empty region for fewer than three points.
void ApparatusPolygonRgn(CRgn* pRgn, const std::vector<POINT>& points);
// Combines the polygon, the ellipse (GDI box, right and bottom exclusive), the rectangle or
// the path's region into pRgn with the mode (RGN_OR, RGN_AND, RGN_DIFF). A pRgn not yet made
// is taken as empty.
void ApparatusCombinePolygon(CRgn* pRgn, const std::vector<POINT>& points, int nMode);
void ApparatusCombineEllipse(CRgn* pRgn, int l, int t, int r, int b, int nMode);
void ApparatusCombineRect(CRgn* pRgn, int l, int t, int r, int b, int nMode);
void ApparatusCombinePath(CRgn* pRgn, const Gdiplus::GraphicsPath& path, int nMode);
// The rectangle minus the ellipse, taken out of pRgn: a rounded corner of an outline.
void ApparatusCutCorner(CRgn* pRgn, int l, int t, int r, int b, int el, int et, int er, int eb);
