// The sections of the round solids: CDrawObject_Geometry_Solid_Cylinder_Section (type 833) on
// a cylinder or frustum cone, and CDrawObject_Geometry_Solid_Cone_Section (834) on a cone.
//
// Two stored points, the ends of the section, and one construction parent, the solid (the
// first parent). The cylinder section's ends slide along the solid's left and right sides
// (P0P3 and P1P2), the cone section's along its slants (apex to the base's left and right
// ends), each between the ends of its side; they follow the solid keeping where they lie
// along its height. The cylinder section is the cut ellipse through its ends, its near half
// drawn with the line style and its far half with the section's second line style; the cone
// section is the straight line between its ends. A section cannot be moved by itself.
//
// A section belongs to its solid: one without a parent of its kind (a damaged file, the
// command sent without a solid) is refused, when loaded as damage and when inserted by
// dropping it. Its frame is its solid's. Chunk 2020 holds the second line style.
#pragma once

#include "model/geometry.h"
#include "objects/solids/solidstyles.h"

enum : int { SOLID_SECTION_POINT_COUNT = 2 };

class CDrawObject_Geometry_Solid_Cylinder_Section : public CGeometryObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Cylinder_Section)
 public:
  CDrawObject_Geometry_Solid_Cylinder_Section();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // Refused without a solid of its kind.
  BOOL InitAfterInsert(const int* pFontSize) override;
  BOOL HasRequiredLinks() const override;
  // The solid's frame; the ends half-way down its sides.
  void Recompute() override;
  // The dragged end slides along its side while the section is the one dragged; otherwise
  // both ends follow the solid.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  BOOL CanMove() const override;
  BOOL StoresRotation() const override;
  BOOL IsClosedShape() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // The solid the section lies on, null when it has none of its kind.
  CGeometryObject* GetSolid() const;
  // The solid's two sides for the section's ends, in the solid's points p: side k runs
  // from pSides[2k] (its top) to pSides[2k + 1].
  virtual void GetSides(const POINT* p, POINT* pSides) const;

  tagLineStyle m_SecondLine;

 protected:
  virtual BOOL IsSolidOfKind(const CGeometryObject* pSolid) const;
  // The solid's reference edge, whose normal measures the height along the sides.
  virtual void GetReferenceEdge(const POINT* p, POINT* pFrom, POINT* pTo) const;
  // The signed vertical semi-axis (0.01 mm) of the cut ellipse with its ends at the given
  // fractions of the sides' heights, in the solid's points p.
  double EllipseHeightAt(const POINT* p, double f) const;

 private:
  // The solid's points in document coordinates: stored (with the frame's origin) or working.
  bool GetSolidPoints(bool bWorking, POINT* pOut, int* pCount) const;
  CSolidStyleList ChunkRecords();
  CSolidStyleList Pages();
};

class CDrawObject_Geometry_Solid_Cone_Section : public CDrawObject_Geometry_Solid_Cylinder_Section {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Cone_Section)
 public:
  CDrawObject_Geometry_Solid_Cone_Section();

  int GetObjectType() const override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetSides(const POINT* p, POINT* pSides) const override;

 protected:
  BOOL IsSolidOfKind(const CGeometryObject* pSolid) const override;
  void GetReferenceEdge(const POINT* p, POINT* pFrom, POINT* pTo) const override;
};
