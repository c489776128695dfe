// The charge marks: a small circle with a sign in it, plus for a positive charge, minus for a
// negative one, a cross for a current into the page. One class draws the three from its kind
// byte; the subclasses fix the type id and the first kind. The sign's arms are half the
// radius, so resizing the circle scales the sign. A charge offers no points to snap or join
// to.
//
// Property chunk 2440: the kind (u8) and the sign's line style as tagLineStyle writes it.
#pragma once

#include "objects/shapes/purecircle.h"

enum : int { CHARGE_POSITIVE = 0, CHARGE_NEGATIVE = 1, CHARGE_CURRENT_IN = 2 };
// Page indexes of the charge's sheet.
enum : int { CHARGE_PAGE_TYPE = 0, CHARGE_PAGE_CIRCLE = 1, CHARGE_PAGE_SIGN = 2, CHARGE_PAGE_FILL = 3 };

class CDrawObject_Physics_Electron_Positive : public CDrawObject_Basic_CircleShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electron_Positive)
 public:
  CDrawObject_Physics_Electron_Positive();  // 5 mm across

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // None: nothing snaps or joins to a charge.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // The type page, the circle's line page, the sign's line page and the fill page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2440 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored charge without its centre and radius point is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Page 0: CElectricsElectronPageRecord; 1: the circle's line style; 2: the sign's; 3: the fill.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  BYTE m_nKind;             // CHARGE_*; others draw no sign
  tagLineStyle m_SignLine;  // the sign's pen
};

class CDrawObject_Physics_Electron_Negative : public CDrawObject_Physics_Electron_Positive {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electron_Negative)
 public:
  CDrawObject_Physics_Electron_Negative();

  int GetObjectType() const override;
};

class CDrawObject_Physics_Electric_Current_In : public CDrawObject_Physics_Electron_Positive {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electric_Current_In)
 public:
  CDrawObject_Physics_Electric_Current_In();

  int GetObjectType() const override;
};
