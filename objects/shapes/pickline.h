// CDrawObject_Geometry_Pick_Line (type 991): marks one edge (two outline points) of its first
// construction parent. Placing it picks the parent's edge nearest to where it was put, within
// 4 pixels, or leaves the pick pending (indexes -1), which discards it. It follows the edge,
// at least 1.5 mm long, and is never hit by a click. Without a line (its default) it draws
// nothing; given a pen it draws the edge over the parent, which then leaves that edge to it.
#pragma once

#include "objects/shapes/linenohotactor.h"

// The pick line's chunk: i16 first vertex index, i16 second vertex index.
enum : WORD { PICK_LINE_CHUNK = 1920 };

class CDrawObject_Geometry_Pick_Line : public CDrawObject_Basic_Line_NoHotActor, public CPickLineServices {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Pick_Line)
 public:
  CDrawObject_Geometry_Pick_Line();  // 40 mm, no line, nothing picked

  int GetObjectType() const override;
  BOOL HitTest(int x, int y) const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // Picks the parent's edge nearest to the top-left of the pick's rectangle and lays the line
  // on it; farther than 4 pixels from the edge's line the pick stays pending.
  void Recompute() override;
  // Following its parent: from the first picked vertex towards the second, its further
  // points at their distances scaled to the edge, each at least 1.5 mm beyond the one before
  // (straight down on an edge of no length). Dragged itself: stays.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The points after the first two: none for a line of two points.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  BOOL IsPickPending() const override;
  BOOL IsSamePick(const CGeometryObject* pOther) const override;
  // Chunk 1920, after the arrow chunk when the arrows are not the default ones.
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // The line, except while its parent is selected (alone or in the selected figure) and the
  // pick line is not.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  void GetPickedEdge(int& nFirst, int& nSecond) const override {
    nFirst = m_nFirst;
    nSecond = m_nSecond;
  }
  const tagLineStyle& GetPickLineStyle() const override { return m_LineStyle; }

  SHORT m_nFirst = -1;
  SHORT m_nSecond = -1;
};
