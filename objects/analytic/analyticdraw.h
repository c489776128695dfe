// Objects drawn freely with the mouse on a selected coordinate system, its first construction
// parent: a point (771), a line (772) and an ellipse (773), the shapes they are with a page in
// front of their own that shows and takes their position in values of the system (coordinates,
// a general line equation, centre and semi-axes), and parabolas opening up or down (774) or
// sideways (775) and hyperbolas opening up and down (776) or sideways (777), drawn from their
// handle points. None stores more than its shape.
//
// A position typed on a page that lies outside the ticked area asks whether to set it again:
// OK shows the sheet again, Cancel takes the page and leaves the object as it was.
//
// While the coordinate system is changed (its origin dragged) every one of them keeps its place
// relative to the origin; moved as a whole, the system carries them along as any dependent.
//
// Points of the curves (object units, w and h the size): parabola up or down: vertex (w/2, h),
// a point of the curve (w, 0); sideways: vertex (0, h/2), a point (w, h). Hyperbola sideways:
// centre (w/2, h/2), vertex (5w/8, h/2), a point of the curve (w, 0); up and down: centre,
// vertex (w/2, 3h/8), a point (w, 0).
#pragma once

#include <vector>

#include "model/geometry.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"

class CDrawObject_Geometry_Analytic_Coordinate;

// What the free objects share: their system, values of document points and the reverse, and
// keeping their place when the system's origin moves.
class CAnalyticFreeDrawing {
 public:
  explicit CAnalyticFreeDrawing(CGeometryObject* pObject) : m_pObject(pObject) {}

  CDrawObject_Geometry_Analytic_Coordinate* GetSystem() const;
  // The origin's document position (the system's stored points); FALSE without a system that
  // maps values.
  BOOL GetOrigin(POINT* pOrigin) const;
  // The values of a document point.
  BOOL ValuesOf(POINT p, double* pX, double* pY) const;
  // The offsets from the origin (document units, y up) of values, truncated.
  BOOL OffsetsOf(double x, double y, LONG* pX, LONG* pY) const;
  // Whether offsets from the origin lie in the ticked area.
  BOOL InTickedArea(LONG ox, LONG oy) const;
  // The object's working points: its stored points shifted by the displacement of the system's
  // origin between the system's stored and working points.
  void FollowOrigin() const;
  // The question with OK and Cancel: 0 (refuse the page, show it again) on OK, 1 on Cancel.
  static int AskAgain(LPCSTR pszQuestion);

 private:
  CGeometryObject* m_pObject;
};

class CDrawObject_Geometry_Analytic_Draw_Point : public CDrawObject_Basic_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_Point)
 public:
  CDrawObject_Geometry_Analytic_Draw_Point();

  int GetObjectType() const override;
  // "坐标", then the point's pages.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetPlacementPointIndex() const override;
};

class CDrawObject_Geometry_Analytic_Draw_Line : public CDrawObject_Basic_Line {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_Line)
 public:
  CDrawObject_Geometry_Analytic_Draw_Line();

  int GetObjectType() const override;
  // "方程", then the line's pages.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Page 0: the general equation through the two ends, limited on the steeper axis.
  void GetPropertyData(int nPageType, void* pPage) override;
  // Page 0: the line between the ends of its part in the plotting area.
  int SetPropertyData(int nPageType, void* pPage) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetPlacementPointIndex() const override;
};

class CDrawObject_Geometry_Analytic_Draw_Ellipse : public CDrawObject_Basic_Ellipse {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_Ellipse)
 public:
  CDrawObject_Geometry_Analytic_Draw_Ellipse();

  int GetObjectType() const override;
  // "方程", then the ellipse's pages.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Page 0: the centre (point 4) and the semi-axes in values.
  void GetPropertyData(int nPageType, void* pPage) override;
  // Page 0: the ellipse of that centre and those semi-axes when it lies in the ticked area; its
  // centre point and arc ends follow the new frame.
  int SetPropertyData(int nPageType, void* pPage) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

// The parabolas and hyperbolas: a shape of handle points whose curve is computed as it draws.
class CAnalyticFreeCurve : public CGeometryObject {
  DECLARE_DYNAMIC(CAnalyticFreeCurve)
 public:
  CAnalyticFreeCurve(int nPointCount, int nWidth, int nHeight);

  // The handle points.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Dragged itself: the handle's rule (LimitHandle); else it follows the system's origin.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The rectangle about the centre point (the vertex of a parabola) that reaches the last
  // point in both directions.
  BOOL HitTest(int x, int y) const override;

 protected:
  // The working point nHandle moved by (dx, dy) under the class's rule.
  virtual void LimitHandle(int nHandle, int dx, int dy) = 0;
  // Adds the polyline to the graphics with the object's pen.
  static void DrawPolyline(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const std::vector<Gdiplus::PointF>& pts);
};

class CDrawObject_Geometry_Analytic_Draw_ParabolaV : public CAnalyticFreeCurve {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_ParabolaV)
 public:
  CDrawObject_Geometry_Analytic_Draw_ParabolaV();
  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The dragged point moves freely; onto the other one it is put one unit right of and below it.
  void LimitHandle(int nHandle, int dx, int dy) override;
  // Sideways: x and y exchanged.
  virtual bool IsSideways() const { return false; }
};

class CDrawObject_Geometry_Analytic_Draw_ParabolaH : public CDrawObject_Geometry_Analytic_Draw_ParabolaV {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_ParabolaH)
 public:
  CDrawObject_Geometry_Analytic_Draw_ParabolaH();
  int GetObjectType() const override;

 protected:
  bool IsSideways() const override { return true; }
};

class CDrawObject_Geometry_Analytic_Draw_HyperbolaH : public CAnalyticFreeCurve {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_HyperbolaH)
 public:
  CDrawObject_Geometry_Analytic_Draw_HyperbolaH();
  int GetObjectType() const override;
  // Both branches out from their vertices to the height of point 2; nothing for points that
  // give no hyperbola.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The centre and the vertex move along the axis, 3 mm apart at least, the vertex 3 mm short of
  // point 2; point 2 stays 3 mm right of and above the vertex.
  void LimitHandle(int nHandle, int dx, int dy) override;
};

class CDrawObject_Geometry_Analytic_Draw_HyperbolaV : public CAnalyticFreeCurve {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Draw_HyperbolaV)
 public:
  CDrawObject_Geometry_Analytic_Draw_HyperbolaV();
  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  void LimitHandle(int nHandle, int dx, int dy) override;
};
