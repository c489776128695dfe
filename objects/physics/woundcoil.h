// The wound coils: a coil along the axis P0 -> P1 of a U link line, whose control point P2
// gives the coil's radius (its distance from the axis midpoint) and the side its turns bulge
// to. The turns are drawn as sine waves (kinds 0 and 1), as overlapping ellipses seen in
// perspective (2 and 3), or as half circles standing on the axis (4); the parts of a turn
// behind the coil use a second ("back") line style. The kind field, not the class, decides
// the picture: the five classes differ only in their type id and construction.
//
// Property chunk 2430: the kind (u8), the turns (u8) and the back line style as tagLineStyle
// writes it.
#pragma once

#include "objects/physics/linkline.h"

enum : int {
  COIL_CURVE_RIGHT = 0,
  COIL_CURVE_LEFT = 1,
  COIL_WOUND_RIGHT = 2,
  COIL_WOUND_LEFT = 3,
  COIL_HALF_CIRCLE = 4,
};
// Page indexes of the coil's sheet: the coil page, the front and the back line pages.
enum : int { COIL_PAGE_TYPE = 0, COIL_PAGE_FRONT = 1, COIL_PAGE_BACK = 2 };
// The dashed back line of the perspective kinds.
enum : DWORD { COIL_BACK_DASH = 0x32000000 };

class CDrawObject_Physics_Coil_Base : public CDrawObject_Physics_LinkLine_U {
  DECLARE_DYNAMIC(CDrawObject_Physics_Coil_Base)
 public:
  int GetObjectType() const override = 0;
  void CopyFrom(const CDrawObject* pSource) override;
  // The half-circle coil: the bracket's quadrilateral; the others: the axis, within the coil's
  // radius of it (GetHitTolerance).
  BOOL HitTest(int x, int y) const override;
  // The coil page, the front line page and the back line page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2430 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Page 0: CElectricsCoilPageRecord (kind and turns); 1: the front line style; 2: the back.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The working points; for the kinds whose turns reach to both sides of the axis, also P2
  // mirrored through the axis midpoint.
  CRect& GetOutlineBounds(CRect& rc) const override;
  // Widened across the axis by the coil's radius, but for the half-circle coil.
  void GetHitTolerance(int* pTolX, int* pTolY) const override;

  BYTE m_nKind;             // COIL_*; others draw nothing
  BYTE m_nTurns;            // 1 to 100 on the page
  tagLineStyle m_BackLine;  // the hidden parts of the turns

 protected:
  // P0 = (0, h/2), P1 = (w, h/2), P2 = (w/2, 0); the half-circle coil's ends at y = h.
  CDrawObject_Physics_Coil_Base(int nWidth, int nHeight, BYTE nKind);

 private:
  void DrawCurveTurns(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pFront, Gdiplus::Pen* pBack, const POINT* pPoints,
                      double L, double R, int n);
  void DrawWoundTurns(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pFront, Gdiplus::Pen* pBack, const POINT* pPoints,
                      double L, double R, int n);
  void DrawHalfCircles(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pFront, const POINT* pPoints, double L, double R,
                       int n);
};

#define DECLARE_WOUND_COIL(Name)                      \
  class Name : public CDrawObject_Physics_Coil_Base { \
    DECLARE_DYNCREATE(Name)                           \
   public:                                            \
    Name();                                           \
    int GetObjectType() const override;               \
  };

DECLARE_WOUND_COIL(CDrawObject_Physics_Coil_CurveRight)
DECLARE_WOUND_COIL(CDrawObject_Physics_Coil_CurveLeft)
DECLARE_WOUND_COIL(CDrawObject_Physics_Coil_CircleRight)
DECLARE_WOUND_COIL(CDrawObject_Physics_Coil_CircleLeft)
DECLARE_WOUND_COIL(CDrawObject_Physics_Coil_HalfCircle)

#undef DECLARE_WOUND_COIL
