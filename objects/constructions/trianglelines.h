// The characteristic lines of a triangle, each built on one triangle (its only construction
// parent) and one of its vertices, A, chosen by where the line is placed; B and C are the
// vertices after it. The common base CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line
// keeps the vertex index and has no type of its own; its kinds are the angle bisector at A
// (402), the median from A (403), the altitude from A (404) and the midline between AB and AC
// (405). The lines have no handles and are not dragged by themselves: they follow the
// triangle. They save the line's chunks and then chunk 1930, the vertex index.
#pragma once

#include "objects/shapes/linenohotactor.h"

// The derived line's chunk: u8 vertex index.
enum : WORD { TRIANGLE_LINE_CHUNK_VERTEX = 1930 };

class CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNAMIC(CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line)
 public:
  CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line();  // a line 40 mm long, vertex 0

  void CopyFrom(const CDrawObject* pSource) override;
  // Picks the triangle's vertex nearest to the top-left of the line's rectangle (where it was
  // placed) and puts the line in the triangle's frame.
  void Recompute() override;
  // Following the triangle: the line again from its working points. Dragged itself: nothing.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;

  // The kind's line from the vertices A, B and C into its start and end; false when it has
  // none (a value beyond the coordinate range).
  virtual bool ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy, POINT* pStart, POINT* pEnd) const = 0;

  BYTE m_nVertex = 0;  // A; B is the next vertex and C the one after

 private:
  // The line from the triangle's vertices (working or stored) into pStartEnd[0..1].
  bool ComputeFromParent(bool bWorking, POINT* pStartEnd) const;
};

class CDrawObject_Geometry_Triangle_Angle_Bisector : public CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Angle_Bisector)
 public:
  int GetObjectType() const override;
  // From A to the point of BC that divides it as AB to AC; with A on B or on C it ends at A.
  bool ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy, POINT* pStart, POINT* pEnd) const override;
};

class CDrawObject_Geometry_Triangle_Median : public CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Median)
 public:
  int GetObjectType() const override;
  // From A to the midpoint of BC (halves truncated).
  bool ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy, POINT* pStart, POINT* pEnd) const override;
};

class CDrawObject_Geometry_Triangle_High : public CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_High)
 public:
  int GetObjectType() const override;
  // From A to the foot of its perpendicular on the line BC, which may lie beyond B or C.
  bool ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy, POINT* pStart, POINT* pEnd) const override;
};

class CDrawObject_Geometry_Triangle_Mesoposition : public CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Mesoposition)
 public:
  int GetObjectType() const override;
  // From the midpoint of AB to the midpoint of AC (halves truncated).
  bool ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy, POINT* pStart, POINT* pEnd) const override;
};
