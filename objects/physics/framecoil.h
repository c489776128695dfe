// The frame coils: a row of half loops along one side of the frame (top, bottom, left or
// right, bulging outwards) with two leads from the loops to the opposite corners. The loops
// are 3 mm high at any zoom, so their number follows the frame's length in device pixels; a
// frame too short for one loop is drawn open (three of its sides). No data of their own.
#pragma once

#include "objects/shapes/rectshapeobject.h"

// Page indexes of the frame coil's sheet: the line page, the rotation page.
enum : int { FRAME_COIL_PAGE_LINE = 0, FRAME_COIL_PAGE_ROTATE = 1 };

class CDrawObject_Physics_Coil_Up : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Coil_Up)
 public:
  CDrawObject_Physics_Coil_Up();  // 25 x 10 mm, loops along the top

  int GetObjectType() const override;
  // The ends of the two leads, neither a hot point (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The line page, then the rotation page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // A stored coil with fewer than four corners is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  enum Side { SIDE_TOP, SIDE_BOTTOM, SIDE_LEFT, SIDE_RIGHT };
  CDrawObject_Physics_Coil_Up(Side nSide, int nWidth, int nHeight);

 private:
  Side m_nSide;
};

class CDrawObject_Physics_Coil_Down : public CDrawObject_Physics_Coil_Up {
  DECLARE_DYNCREATE(CDrawObject_Physics_Coil_Down)
 public:
  CDrawObject_Physics_Coil_Down();  // 25 x 10 mm, loops along the bottom

  int GetObjectType() const override;
};

class CDrawObject_Physics_Coil_Left : public CDrawObject_Physics_Coil_Up {
  DECLARE_DYNCREATE(CDrawObject_Physics_Coil_Left)
 public:
  CDrawObject_Physics_Coil_Left();  // 10 x 25 mm, loops along the left side

  int GetObjectType() const override;

 protected:
  using CDrawObject_Physics_Coil_Up::CDrawObject_Physics_Coil_Up;
};

class CDrawObject_Physics_Coil_Right : public CDrawObject_Physics_Coil_Left {
  DECLARE_DYNCREATE(CDrawObject_Physics_Coil_Right)
 public:
  CDrawObject_Physics_Coil_Right();  // 10 x 25 mm, loops along the right side

  int GetObjectType() const override;
};
