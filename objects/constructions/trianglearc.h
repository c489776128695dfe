// Arcs of the circle through three points, kept as circles (points 0 the centre, 1 the
// radius point, 2 and 3 the arc ends; the arc runs counter-clockwise on the screen from 2 to
// 3): through the vertices of a triangle (406), passing the vertex nearest to where it was
// placed and ending at the other two, and through three point objects (306), from the first
// to the third through the second. Neither has a command: they come from files and are the
// bases of the angle marks. They have no handles, offer the line page only and draw the arc
// alone; three points in a line draw nothing.
#pragma once

#include "objects/constructions/trianglecircle.h"

class CDrawObject_Geometry_Triangle_Arc : public CDrawObject_Geometry_Triangle_Circum_Circle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Arc)
 public:
  CDrawObject_Geometry_Triangle_Arc();  // as the circumscribed circle

  int GetObjectType() const override;
  void Recompute() override;
  // Following the parents: the circle again, its ends on the two points the arc does not pass.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The arc from point 2 counter-clockwise to point 3 with the object's pen.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The three points the arc is built on (working or stored): the triangle's vertices.
  virtual bool GetDefiningPoints(bool bWorking, POINT* pPoints) const;
  // Which of them the arc passes at its first computation: the vertex nearest to the
  // rectangle's top-left.
  virtual int GetFirstPassedIndex(const POINT* pPoints) const;
  // Whether the circle is computed from the passed point and the two after it (else from the
  // points in their order).
  virtual bool CirclesFromPassedPoint() const { return true; }

 private:
  void ComputeArcCircle(const POINT* pPoints, int nPassed, DPOINT* pCentre, double* pRadius) const;
  // The defining point (stored) that lies farthest from both stored arc ends.
  int FindPassedIndex() const;
};

class CDrawObject_Geometry_Point3_Arc : public CDrawObject_Geometry_Triangle_Arc {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point3_Arc)
 public:
  int GetObjectType() const override;

 protected:
  // Point 0 of each of the three parents, in their order.
  bool GetDefiningPoints(bool bWorking, POINT* pPoints) const override;
  int GetFirstPassedIndex(const POINT* pPoints) const override;
  bool CirclesFromPassedPoint() const override { return false; }
};

// Point 0 of each of the object's first three construction parents (working or stored).
bool GetThreeParentPoints(const CGeometryObject* pObject, bool bWorking, POINT* pPoints);
