// CDrawObject_Basic_Ellipse (type 122) and the elliptic arc (181), an ellipse created in arc
// mode. Points 0 to 4 are the rhombus's (top, right, bottom, left, centre), 5 and 6 the arc's
// start and end, which stay on the ellipse whatever handle is dragged. Seven pages: as the
// circle's, with the rotation page in place of the radius.
#pragma once

#include "objects/shapes/arcfigure.h"
#include "objects/shapes/pureellipse.h"

enum : int { SHAPE_TYPE_ELLIPSE = 122, SHAPE_TYPE_ELLIPSE_ARC = 181 };

class CDrawObject_Basic_Ellipse : public CDrawObject_Basic_PureEllipse {
  DECLARE_DYNCREATE(CDrawObject_Basic_Ellipse)
 public:
  CDrawObject_Basic_Ellipse();  // 7 points, 40 x 25 mm
  CDrawObject_Basic_Ellipse(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // Points 0 to 4, all of kind -1.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // Five handles, seven in arc mode.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Handle 4 moves the ellipse; 0 to 3 are the rhombus's symmetric drag, 5 and 6 move their
  // end; after any of these both ends are put back on the ellipse along their directions.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  CArcFigure m_Arc;

 private:
  // Working points 5 and 6 on the working ellipse along their directions from its centre.
  void PutArcEndsOnEllipse();
};

class CDrawObject_Basic_Ellipse_Arc : public CDrawObject_Basic_Ellipse {
  DECLARE_DYNCREATE(CDrawObject_Basic_Ellipse_Arc)
 public:
  CDrawObject_Basic_Ellipse_Arc();  // as the ellipse, in arc mode

  int GetObjectType() const override;
};
