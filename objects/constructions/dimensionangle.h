// CDrawObject_Geometry_Dimension_Angle (323): the angle between two crossing lines, built on a
// figure of the two lines and placed by a click inside one of the four angles they make. An
// arc about the crossing with a head at each end, and the angle in whole degrees with a degree
// sign (in the Symbol face) beyond the arc's middle.
//
// Eight points: P0..P3 the text box, P4 the vertex, P5 the point of the bisector whose distance
// from the vertex is the arc's radius, P6 and P7 the arc's ends on the two sides. The rectangle
// is the bounding box of P4 to P7.
//
// While the two lines are parallel the mark has no vertex: it keeps its points, draws nothing
// and comes back as soon as the lines cross again. Chunk 2040: the arrow style.
#pragma once

#include "model/styles.h"
#include "objects/geometry/floattext.h"

class CDrawObject_Geometry_Dimension_Angle : public CDrawObject_Geometry_Label {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Dimension_Angle)
 public:
  CDrawObject_Geometry_Dimension_Angle();

  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  void Materialize() override;
  void CopyFrom(const CDrawObject* pSource) override;
  void Recompute() override;
  int Remeasure() override;
  void LayoutChildren() override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetDrawBounds(CRect& rc) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void ApplyAbsolutePoints() override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Geometry_Label::Draw;
  int GetFramePointCount() const override { return 8; }

  // Places the text box next to P5, on the side that continues the direction from P4.
  void PlaceAngleText(POINT* pPoints) const;
  // Whether the two lines cross (from their working points while drag feedback is drawn); a
  // mark without its two lines counts as crossing.
  BOOL HasVertex() const;
  // The value text of the angle the points mark.
  static CString ValueTextOf(const POINT* pPoints);

  tagArrowStyle m_ArrowStyle;

 private:
  // The four end points of the two lines (working points or stored points plus rectangles).
  BOOL ReadLines(BOOL bWork, POINT* pEnds) const;
  // P5, P6 and P7 from the vertex P4, the radius and the angle that holds P5's direction r.
  void SetArcPoints(POINT* pPoints, const POINT* pEnds, double dRadius, double r) const;
};
