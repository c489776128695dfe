// The axis-framed quadrilaterals: CDrawObject_Basic_Rect (type 100), the square (101) that
// keeps equal sides when a corner is dragged, and the tilted rectangle (115) whose corners
// slide on the circle over its diagonal. All three may be dragged down to one unit, show a
// size page and exchange their length and height (side) with it.
#pragma once

#include "objects/shapes/purerect.h"

// Type ids of the quadrilaterals.
enum : int {
  SHAPE_TYPE_RECT = 100,
  SHAPE_TYPE_SQUARE = 101,
  SHAPE_TYPE_PARALLELOGRAM = 102,
  SHAPE_TYPE_RHOMB = 103,
  SHAPE_TYPE_LADDERTYPE = 104,
  SHAPE_TYPE_LADDERTYPE_ISOCELES = 105,
  SHAPE_TYPE_LADDERTYPE_RIGHTANGLED = 106,
  SHAPE_TYPE_LADDERTYPE_RIGHTANGLED2 = 107,
  SHAPE_TYPE_BIASRECT = 115,
  SHAPE_TYPE_BIASPARALLELOGRAM = 116,
};

// Caption string id of the size pages.
enum : UINT { IDS_PROPERTY_PAGE_USER_DEFINE = 9880 };  // "自定义"

// Page indexes of the rectangle's list: line, fill, size, rotation.
enum : int { RECT_PAGE_SIZE = 2, RECT_PAGE_ROTATE = 3 };

class CDrawObject_Basic_Rect : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Basic_Rect)
 public:
  CDrawObject_Basic_Rect();  // 4 points, 40 x 20 mm
  CDrawObject_Basic_Rect(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  BOOL NoMinimumWidth() const override;
  BOOL NoMinimumHeight() const override;
  // Line, fill, the size page (string 9880) and, when the shape can turn, rotation.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

 protected:
  // The size page's class name (a square shows its own).
  virtual LPCSTR GetSizePageName() const;
};

class CDrawObject_Basic_Square : public CDrawObject_Basic_Rect {
  DECLARE_DYNCREATE(CDrawObject_Basic_Square)
 public:
  CDrawObject_Basic_Square();  // 4 points, 30 x 30 mm
  CDrawObject_Basic_Square(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  BOOL KeepsProportions() const override;
  // Each corner moves diagonally by one amount taken from the mouse movement, so the sides
  // stay equal; its neighbours follow as in the corner drag.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

 protected:
  LPCSTR GetSizePageName() const override;
};

// The slanted rectangle's corner rule on four points: corner h (0 to 3) dragged by (dx, dy);
// any other h changes nothing.
void MoveRightAngledCorner(POINT* pCorners, int h, int dx, int dy);

// A rectangle drawn at any slant: dragging a corner of its diagonal 0-2 turns and scales it,
// dragging corner 1 or 3 slides that corner on the circle over the diagonal. It shows no
// rotation page.
class CDrawObject_Basic_BiasRect : public CDrawObject_Basic_Rect {
  DECLARE_DYNCREATE(CDrawObject_Basic_BiasRect)
 public:
  CDrawObject_Basic_BiasRect();  // 4 points, 30 x 20 mm
  CDrawObject_Basic_BiasRect(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  BOOL CanRotate() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The base's centre, with angle 0.
  double GetRotationCentre(POINT* pCentre) const override;
};
