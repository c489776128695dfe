// The bipolar transistors in a frame (never drawn): the base lead from the middle of the
// left side to the base bar in the middle, the collector from a quarter down the bar to the
// top right corner and the emitter from three quarters down to the bottom right corner, with
// a filled arrowhead on the emitter that points out of the transistor at the corner
// (CDrawObject_Physics_Electrics_Audion_Outside) or into it at the bar (..._Inside). Their
// three hot points are the base lead's end and the two right corners, moved inwards by the
// contact inset (none for a transistor; the three-way switches derive from them).
#pragma once

#include "objects/shapes/purerect.h"

class CDrawObject_Physics_Electrics_Audion_Outside : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Audion_Outside)
 public:
  CDrawObject_Physics_Electrics_Audion_Outside();  // 10 x 6 mm

  int GetObjectType() const override;
  // (P0.x, middle of the left side), (P1.x, P1.y + c), (P2.x, P2.y - c) with c the contact
  // inset times the frame's height; kind 0 when only the first is asked, else -1.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The line page, then the rotation page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // A stored frame of fewer than four points is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int GetOutlinePointCount() const override;

  // ---- Operations the transistor adds ----

  // The three corners of the emitter's arrowhead of side L from the device points.
  virtual void GetArrowHead(const POINT* pPoints, int nLength, POINT* pHead);
  // The hot points' inset from the top and bottom as a fraction of the frame's height.
  virtual double GetContactInset() const;

 protected:
  CDrawObject_Physics_Electrics_Audion_Outside(int nWidth, int nHeight);
  // The end of the emitter on the base bar, in the points the arrowhead's angle is taken
  // from: the working points while a drag outline is drawn, else the stored ones.
  const POINT* ArrowAnglePoints(POINT* pEmitterEnd) const;
};

class CDrawObject_Physics_Electrics_Audion_Inside : public CDrawObject_Physics_Electrics_Audion_Outside {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Audion_Inside)
 public:
  CDrawObject_Physics_Electrics_Audion_Inside();

  int GetObjectType() const override;
  void GetArrowHead(const POINT* pPoints, int nLength, POINT* pHead) override;
};
