// CSolidStroker: the pens and brushes of one solid drawing and the rules every solid draws
// by. Faces are filled (nothing while drag feedback is drawn, when the brushes yield
// nothing); an edge is stroked with the line pen or, when it faces away, with the
// hidden-line pen, which is the line pen while drag feedback is drawn; an edge between two
// characteristic points that a pick line with a pen holds is left to that pick line. A style
// that yields no pen or brush skips its strokes or fills.
#pragma once

#include <memory>

#include "model/drawcontext.h"
#include "model/styles.h"
#include "platform/gdi/gdiplus.h"

class CGeometryObject;

class CSolidStroker {
 public:
  CSolidStroker(Gdiplus::Graphics* pGraphics, CGeometryObject* pObject, const tagLineStyle& hidden);
  ~CSolidStroker();
  CSolidStroker(const CSolidStroker&) = delete;
  CSolidStroker& operator=(const CSolidStroker&) = delete;

  // Whether drag feedback is drawn.
  bool IsFeedback() const;
  // Whether there is a pen for the visible, and for the hidden edges.
  bool HasLinePen() const;
  bool HasHiddenPen() const;
  // Edge (i, j) of the characteristic points from a to b, hidden or visible; skipped when a
  // pick line holds it or when its pen is missing.
  void Edge(int i, int j, POINT a, POINT b, bool bHidden);
  // The closed polygon of the points, filled with the fill style (unless drag feedback is drawn).
  void Face(const tagFillStyle& fill, const POINT* pPoints, int nCount);

  // ---- The round solids' outlines (never left to a pick line) ----

  // A silhouette line from a to b, hidden or visible.
  void Line(POINT a, POINT b, bool bHidden);
  // The arc of the ellipse in the rectangle from the start angle turning by the sweep
  // (degrees, clockwise on the screen, 0 at the right); nothing for a flat rectangle.
  void Arc(const Gdiplus::RectF& rc, float fStart, float fSweep, bool bHidden);
  void Ellipse(const Gdiplus::RectF& rc, bool bHidden);
  // The ellipse, or the path, filled with the fill style (unless drag feedback is drawn).
  void FillEllipse(const tagFillStyle& fill, const Gdiplus::RectF& rc);
  void FillPath(const tagFillStyle& fill, const Gdiplus::GraphicsPath& path);
  // The open polyline through the points, hidden or visible.
  void Polyline(const POINT* pPoints, int nCount, bool bHidden);
  // The path stroked with the line pen.
  void StrokePath(const Gdiplus::GraphicsPath& path);

 private:
  Gdiplus::Graphics* m_pGraphics;
  CGeometryObject* m_pObject;
  std::unique_ptr<CStylePen> m_pLine;
  std::unique_ptr<CStylePen> m_pHidden;  // null while drag feedback is drawn
};
