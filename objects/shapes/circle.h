// CDrawObject_Basic_Circle (type 121) and the sector (180), a circle created as an arc closed
// by both radii. Points: 0 the centre, 1 the radius point level with it, 2 and 3 the arc's
// start and end; the arc runs counter-clockwise on screen from 2 to 3. Seven pages: line,
// fill, arc, end lines, outer arc, second fill and the radius.
#pragma once

#include "objects/shapes/arcfigure.h"
#include "objects/shapes/purecircle.h"

enum : int { SHAPE_TYPE_CIRCLE = 121, SHAPE_TYPE_SECTOR = 180 };

class CDrawObject_Basic_Circle : public CDrawObject_Basic_PureCircle {
  DECLARE_DYNCREATE(CDrawObject_Basic_Circle)
 public:
  CDrawObject_Basic_Circle();  // 4 points, 30 mm across, the arc the right quarter
  CDrawObject_Basic_Circle(int nPointCount, int nDiameter);

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // The centre and the radius point, and the arc ends in arc mode.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Handle 0 moves the circle; handle 1 sets the radius and carries the arc ends along their
  // directions; handles 2 and 3 turn their end, which stays on the circle.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The working arc ends at the working radius along their stored directions.
  void SyncAuxiliaryPoints(int n1, int n2, int n3, int n4, int n5, int n6, int n7) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  CArcFigure m_Arc;

 private:
  // Working points 2 and 3 at the working radius along the given directions.
  void PlaceArcEnds(double dStart, double dEnd);
};

class CDrawObject_Basic_Sector : public CDrawObject_Basic_Circle {
  DECLARE_DYNCREATE(CDrawObject_Basic_Sector)
 public:
  CDrawObject_Basic_Sector();  // as the circle, in arc mode with solid end lines

  int GetObjectType() const override;
};
