// Figures whose points are taken over from their parents: the arc through a triangle's
// vertices (411), passing the vertex nearest to where it was placed and ending at the other
// two; the arc through three point objects (412), from the first to the third through the
// second; and the triangle on three point objects (316). None has handles; they follow their
// parents.
#pragma once

#include "objects/shapes/arc.h"
#include "objects/shapes/triangle.h"

class CDrawObject_Geometry_Arc_Triangle : public CDrawObject_Basic_Arc {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Arc_Triangle)
 public:
  int GetObjectType() const override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;

 protected:
  // The arc's points 0, 1 and 2 (end, end, passed) from the parents (working or stored);
  // nPassed is the triangle's vertex the arc passes.
  virtual bool GetArcPoints(bool bWorking, int nPassed, POINT* pPoints) const;
  // The triangle's vertex the arc passes: at placement the one nearest to the rectangle's
  // top-left, later the one the arc passed at the last commit.
  virtual int FindPassedVertex(bool bPlacing) const;
};

class CDrawObject_Geometry_Arc_Point3 : public CDrawObject_Geometry_Arc_Triangle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Arc_Point3)
 public:
  int GetObjectType() const override;

 protected:
  // Ends on the first and third points, through the second.
  bool GetArcPoints(bool bWorking, int nPassed, POINT* pPoints) const override;
  int FindPassedVertex(bool bPlacing) const override;
};

class CDrawObject_Geometry_Point3_Triangle : public CDrawObject_Basic_Triangle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point3_Triangle)
 public:
  int GetObjectType() const override;
  // Vertex i on parent i's point.
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
};
