// CDrawObject_Geometry_Pick_Point (type 992): marks one outline point (vertex) of its first
// construction parent, so that joins and constructions can refer to it. Placing it picks the
// vertex nearest to where it was put, within 4 pixels, or leaves the pick pending (index -1),
// which discards it. It follows the vertex, is never hit by a click, and shows a square mark
// only while it is selected.
#pragma once

#include "objects/shapes/point.h"

// The pick point's chunk: i16 picked vertex index.
enum : WORD { PICK_POINT_CHUNK = 1910 };

// Pixels a click may stand from the vertex or edge it picks.
constexpr double PICK_TOLERANCE_PIXELS = 4.0;

// The document position of outline point nIndex of the object: its rectangle's top-left plus
// GetAdjustHandlePos of its points, or of the given absolute points (its working points)
// as they are. False when the object has no such outline point.
BOOL GetOutlinePointPosition(CGeometryObject* pObject, int nIndex, POINT& pt, const POINT* pAbsolutePoints = nullptr);

class CDrawObject_Geometry_Pick_Point : public CDrawObject_Basic_Point, public CPickPointServices {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Pick_Point)
 public:
  CDrawObject_Geometry_Pick_Point();  // a point 1 mm wide, nothing picked

  int GetObjectType() const override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // Picks the parent's outline point nearest to the top-left of the pick's rectangle (the
  // lower index on a tie) and centres the pick on it; farther than 4 pixels the pick stays
  // pending.
  void Recompute() override;
  // Following its parent: centred on the picked vertex. Dragged itself: stays.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  BOOL IsPickPending() const override;
  BOOL IsSamePick(const CGeometryObject* pOther) const override;
  BOOL CanRotateInCombo() const override;
  // Chunk 1910 only.
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // A square 2 mm wide around the point while the pick is selected or in the selected
  // figure; nothing when printed or rendered into a picture.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPickedVertex() const override { return m_nVertex; }

  SHORT m_nVertex = -1;
};
