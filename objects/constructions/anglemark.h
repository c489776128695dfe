// Angle marks: a small arc about the vertex of an angle, on a triangle's vertex nearest to
// where it was placed (401) or on an angle object (313). Points: 0 the vertex, 1 the mid-arc
// point on the bisector of the marked angle, 2 and 3 on its sides; the arc runs from 2 to 3
// and its radius, 3 mm at first, is the distance from 0 to 1. Its one handle, the mid-arc
// point, sets the radius; following its parent it keeps the radius. It offers no points to
// snap or join to.
#pragma once

#include "objects/constructions/trianglearc.h"

class CDrawObject_Geometry_Triangle_Angle_Radian : public CDrawObject_Geometry_Triangle_Arc {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Angle_Radian)
 public:
  int GetObjectType() const override;
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // Centred on the vertex, 6 mm across, the mark at radius 3 mm.
  void Recompute() override;
  // Dragged itself (the mid-arc handle): the radius becomes the handle's distance from the
  // vertex. Following the parent: on the vertex again, at the same radius.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The mid-arc point.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;

 protected:
  // The vertex and the two points of the marked angle's sides (working or stored); near is
  // where the mark stands (its rectangle's top-left at placement, its vertex later), which
  // picks the triangle's vertex.
  virtual bool GetMarkedAngle(bool bWorking, const POINT& near, POINT* pVertexBC) const;

 private:
  // Working points 0 to 3 of the mark on the angle at that radius.
  void SetMarkPoints(const POINT* pVertexBC, double dRadius);
  // The radius the mark follows its parent with: the one it was given last, while its stored
  // points still agree with it, else the distance of its stored mid-arc point. The stored
  // points are truncated towards the vertex, so their distance alone would make the mark a
  // little smaller at every drag of its parent.
  double GetFollowRadius() const;

  double m_dRadius = 0;  // the radius last given, 0 when none
};

class CDrawObject_Geometry_Angle_Radian : public CDrawObject_Geometry_Triangle_Angle_Radian {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Angle_Radian)
 public:
  int GetObjectType() const override;

 protected:
  // The angle object's vertex (point 0) and the ends of its rays (points 1 and 2).
  bool GetMarkedAngle(bool bWorking, const POINT& near, POINT* pVertexBC) const override;
};
