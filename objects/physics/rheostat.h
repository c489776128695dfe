// CDrawObject_Physics_Electrics_Rheostat: a rod along the top of its frame, a slider P4
// hanging from it with a filled arrowhead at its tip, and a zigzag resistor across the frame
// from the slider's tip down to the bottom, centred between the sides. Its hot points are the
// rod's ends and the two ends of the resistor's leads.
#pragma once

#include <vector>

#include "objects/shapes/purerect.h"

class CDrawObject_Physics_Electrics_Rheostat : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Rheostat)
 public:
  CDrawObject_Physics_Electrics_Rheostat();  // 18 x 6 mm, the slider at (w/2, 3h/5)

  int GetObjectType() const override;
  // P0, P1, (P0.x, m), (P1.x, m) with m halfway between the slider and the bottom.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The line page, then the rotation page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // A stored rheostat of fewer than five points is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The slider moves freely across and stays 300 inside the top and bottom; a corner moves
  // the frame and the slider keeps its relative place.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetOutlinePointCount() const override;

  // The zigzag between x0 and x1 in the band from top to bottom (device pixels) as a
  // polyline; a band less than two pixels high, or one of more than 65536 turns, is the
  // straight line between the leads.
  static std::vector<POINT> ZigzagPoints(int x0, int x1, int top, int bottom);
};
