// The diameter and radius marks, built on a circle and placed by a click on the side of the
// circle they are drawn on.
//
//   CDrawObject_Geometry_Dimension_Diameter   324   a diameter through the centre with a head at
//                                                   each end; the text "f" (φ in the Symbol face)
//                                                   and the diameter in millimetres
//   CDrawObject_Geometry_Dimension_Radius     325   a radius with one head at the circle; "r" and
//                                                   the radius
//
// Six points: P0..P3 the text box, P4 and P5 the segment (the diameter's left and right ends;
// the radius's centre and end on the circle). The rectangle is the bounding box of P4 and P5;
// the text box stands over the segment's midpoint and is drawn turned along the segment.
// Chunk 2040: the arrow style.
#pragma once

#include "model/styles.h"
#include "objects/geometry/floattext.h"

class CDrawObject_Geometry_Dimension_Diameter : public CDrawObject_Geometry_Label {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Dimension_Diameter)
 public:
  CDrawObject_Geometry_Dimension_Diameter();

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
  double GetRotationCentre(POINT* pCentre) const override;
  int GetTextRotation(POINT* pOrigin) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Geometry_Label::Draw;
  int GetFramePointCount() const override { return 6; }

  // The value text of the segment of the stored points.
  CString CurrentValueText() const;

  tagArrowStyle m_ArrowStyle;

 protected:
  // "f" for the diameter, "r" for the radius.
  virtual LPCSTR ValuePrefix() const { return "f"; }
  // The index of the character drawn in the Symbol face (-1 none).
  virtual int SymbolIndex() const { return 0; }
  // The value text of a segment's length.
  CString ValueText(double dLength) const;
  // The circle measured (the first parent), null without one.
  CGeometryObject* GetCircle() const;
  // The circle's working centre and radius for a drag step; without a circle the mark's points
  // move by (dx, dy) and FALSE is returned.
  BOOL FollowCircle(int dx, int dy, POINT* pCentre, LONG* pRadius);
  // The text box over the midpoint of P4 and P5 of the points.
  void PlaceTextOverMidpoint(POINT* pPoints) const;
  // Rebases the stored points on the working points' bounds, in the circle's frame.
  void RebaseOnCircle(const CGeometryObject* pCircle, const POINT* pAbsolute);
  void WriteValueText();
  // The first computation's start: the frame's own, the click (the mark's rectangle), the
  // circle's rectangle and its centre; null without a circle.
  CGeometryObject* BeginFirstComputation(CRect* pClick, CRect* pCircleRect, POINT* pCentre);
  // Its end from the segment's absolute points P4 and P5: the text box over the midpoint, the
  // points in the circle's frame, the value text, the area placed, the line drawn.
  void FinishFirstComputation(const CGeometryObject* pCircle, POINT* pAbsolute);
  // The frame, unoutlined, turned along the segment (nothing in drag feedback).
  void DrawTurnedText(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
};

class CDrawObject_Geometry_Dimension_Radius : public CDrawObject_Geometry_Dimension_Diameter {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Dimension_Radius)
 public:
  CDrawObject_Geometry_Dimension_Radius();
  int GetObjectType() const override;
  void Recompute() override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetTextRotation(POINT* pOrigin) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Geometry_Dimension_Diameter::Draw;

 protected:
  LPCSTR ValuePrefix() const override { return "r"; }
  int SymbolIndex() const override { return -1; }
};
