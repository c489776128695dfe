// The region fills of a figure: CDrawObject_Geometry_Fill_Intersect (900) shades the cell of a
// diagram of overlapping shapes in which the user clicked, inside some shapes and outside the
// others; CDrawObject_Geometry_Path_Intersect (902) shades the area enclosed by a chain of
// lines and arcs. Their parents are the figure's members, the figure last.
//
// Neither keeps a region: both rebuild it from their parents' current geometry (900 also from
// the figure's current rectangle) at every drawing and hit test, so they change with the
// shapes at once. Both have no points and no handles, are drawn beneath the other objects of
// their layer, and take at their first computation no line, a hatch fill and the backward
// diagonal hatch; their rectangle is the figure's until a committed drag of their parents makes
// it the outline bounds of their last shape.
//
// 900 keeps one flag per shape parent, fixed at placement: 0 the region lies inside that shape,
// nonzero outside. Property chunk 2050: u32 count, then count bytes (a reader appends them).
#pragma once

#include <vector>

#include "model/geometry.h"

namespace Gdiplus {
class GraphicsPath;
}

enum : WORD { FILL_INTERSECT_CHUNK = 2050 };

// What the two fills share.
class CGeometryRegionFill : public CGeometryObject {
  DECLARE_DYNAMIC(CGeometryRegionFill)
 public:
  CGeometryRegionFill();

  BOOL IsBackgroundFill() const override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The outline bounds of the last parent that is not a figure.
  CRect& GetOutlineBounds(CRect& rc) const override;
  // The fill in canvas pixels (it has no points to turn).
  void Render(Gdiplus::Graphics* pGraphics) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The figure among the parents (the last), null when there is none.
  CGeometryObject* GetFigure() const;
  // The parent's outline in canvas pixels: its rectangle's corner plus each point; a parent
  // without points of its own is represented by its first parent.
  static std::vector<POINT> DeviceOutline(const CGeometryObject* pShape);

 protected:
  // The styles of a new fill and the figure's frame.
  void TakeFigureFrame();
  virtual void DrawFill(Gdiplus::Graphics* pGraphics) = 0;
};

class CDrawObject_Geometry_Fill_Intersect : public CGeometryRegionFill {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Fill_Intersect)
 public:
  CDrawObject_Geometry_Fill_Intersect();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The shape parents in drawing order, one flag for each from the click (the rectangle's
  // top-left corner now), then the figure's frame.
  void Recompute() override;
  BOOL HitTest(int x, int y) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // The figure's rectangle, intersected with the fill region of each shape whose flag is 0
  // and less that of each other shape, in parent order; it stops where it becomes empty.
  // Canvas pixels. FALSE when there is no region.
  virtual BOOL CreateFillShape(CRgn& rgn) const;

  std::vector<BYTE> m_arrOutside;

 protected:
  void DrawFill(Gdiplus::Graphics* pGraphics) override;

 private:
  // The shape parents in the order of their layer's list (the behind list when the first lies
  // behind the text); the others follow as they were.
  void SortParentsIntoDrawingOrder();
};

class CDrawObject_Geometry_Path_Intersect : public CGeometryRegionFill {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Path_Intersect)
 public:
  CDrawObject_Geometry_Path_Intersect();

  int GetObjectType() const override;
  void Recompute() override;
  BOOL HitTest(int x, int y) const override;

  // One closed path through the line and arc parents in parent order, each turned so that the
  // chain runs on from the previous one's last end (the first runs towards the second), closed
  // back to the first end. Canvas pixels. FALSE when no parent is a line or an arc.
  virtual BOOL CreateFillShape(Gdiplus::GraphicsPath& path) const;

 protected:
  void DrawFill(Gdiplus::Graphics* pGraphics) override;
};
