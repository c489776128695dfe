// The punched timer tape of mechanics diagrams, CDrawObject_Physics_Mechanics_PunchTape (3142):
// a strip of the framed shapes with torn ends and one extra point per hole. The hole count is
// asked when the tape is inserted (cancelled: no tape); the holes keep apart from each other
// and from the tape's right end, and keep their places in the frame when a corner is dragged.
// The hole radius and fill are fixed and not stored.
#pragma once

#include "objects/shapes/rectshapeobject.h"

enum : UINT {
  IDS_PUNCHTAPE_TITLE = 6152,   // "穿孔纸带"
  IDS_PUNCHTAPE_PROMPT = 6153,  // "请输入纸带内小孔的个数："
};

class CDrawObject_Physics_Mechanics_PunchTape : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_PunchTape)
 public:
  CDrawObject_Physics_Mechanics_PunchTape();  // 80 x 10 mm, no holes yet

  int GetObjectType() const override;
  // Asks for 0 to 20 holes (5 offered) and spaces them evenly on the middle line; FALSE when
  // cancelled.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // A stored tape without its four corners is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  DWORD m_nHoleRadius;      // 0.01 mm
  tagFillStyle m_HoleFill;  // solid black
};
