// CDrawObject_Basic_Angle (type 131): two rays from a vertex, point 0 the vertex, 1 the end of
// the first ray and 2 the end of the second. It is hit inside the triangle of its points,
// draws the two rays only (angle marks are constructions of their own), does not turn, and
// shows and takes its opening on the angle page.
#pragma once

#include "objects/shapes/polygonbase.h"

// "角度：%.1f°": the opening.
enum : UINT { IDS_ANGLE_OPENING_STATUS = 59157 };

// Page indexes of the angle: line, opening.
enum : int { ANGLE_PAGE_LINE = 0, ANGLE_PAGE_OPENING = 1 };

class CDrawObject_Basic_Angle : public CDrawObject_Basic_Polygon_Base {
  DECLARE_DYNCREATE(CDrawObject_Basic_Angle)
 public:
  CDrawObject_Basic_Angle();  // 40 x 20 mm
  CDrawObject_Basic_Angle(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // The vertex alone (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  BOOL IsClosedShape() const override;
  BOOL CanRotate() const override;
  // The nearer of the two rays (0-1 and 0-2).
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  // Line (9801) and the opening page (9880).
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // The opening to 0.01 degree; given back, the second ray turns about the vertex so that it
  // lies that many degrees counter-clockwise from the first.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void GetStatusText(CString& str) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The opening in degrees, 0 to 180.
  double GetOpening() const;
};
