// The circular magnetic fields: a disc filled with crosses (into the page) or dots (out of
// it) on a square grid centred on the disc's centre, with a mark on the centre itself, cut by
// the circle. The object's line style outlines the circle and its fill style fills it; the
// marks have a line style of their own.
//
// Property chunk 2450: the kind (u8), the mark size and the spacing (u16, 0.01 mm) and the
// marks' line style as tagLineStyle writes it.
#pragma once

#include "objects/shapes/purecircle.h"

// Page indexes of the circular field's sheet.
enum : int {
  CIRCLE_FIELD_PAGE_TYPE = 0,
  CIRCLE_FIELD_PAGE_MARKS = 1,
  CIRCLE_FIELD_PAGE_CIRCLE = 2,
  CIRCLE_FIELD_PAGE_FILL = 3
};

class CDrawObject_Physics_MagneticCircleField_In : public CDrawObject_Basic_PureCircle {
  DECLARE_DYNCREATE(CDrawObject_Physics_MagneticCircleField_In)
 public:
  CDrawObject_Physics_MagneticCircleField_In();  // 30 mm across, crosses 1.5 mm across, 4 mm apart

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The type page, the marks' line page, the circle's line page and the fill page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2450 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored field without its centre and radius point is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Page 0: CMagneticFieldPageRecord; 1: the marks' line style; 2: the circle's; 3: the fill.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  BYTE m_nKind;             // MAGNETIC_IN or MAGNETIC_OUT; others draw no marks
  WORD m_nMarkSize;         // 0.01 mm
  WORD m_nSpacing;          // 0.01 mm
  tagLineStyle m_MarkLine;  // the crosses' pen and the dots' colour
};

class CDrawObject_Physics_MagneticCircleField_Out : public CDrawObject_Physics_MagneticCircleField_In {
  DECLARE_DYNCREATE(CDrawObject_Physics_MagneticCircleField_Out)
 public:
  CDrawObject_Physics_MagneticCircleField_Out();  // dots 0.25 mm across

  int GetObjectType() const override;
};
