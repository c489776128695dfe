// The rectangular magnetic fields: an area of the frame filled with crosses (a field into the
// page), dots (out of it) or parallel field lines with one arrowhead each (up, down, left,
// right). One class draws all six pictures from its kind byte; the subclasses fix the type id
// and the first kind. The frame itself shows only while the field is dragged.
//
// Property chunk 2450: the kind (u8), the mark size and the spacing (u16, 0.01 mm) and the
// field lines' arrowhead as tagArrowStyle writes it.
#pragma once

#include "objects/shapes/purerect.h"

// Page indexes of the field's sheet.
enum : int { FIELD_PAGE_TYPE = 0, FIELD_PAGE_LINE = 1, FIELD_PAGE_ARROW = 2, FIELD_PAGE_ROTATE = 3 };

class CDrawObject_Physics_MagneticField_In : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_MagneticField_In)
 public:
  CDrawObject_Physics_MagneticField_In();  // 30 x 30 mm of crosses 1.5 mm across, 4 mm apart

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The type page, the line page, the arrowhead page and the rotation page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2450 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored field with fewer than four corners is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Page 0: CMagneticFieldPageRecord; 1: the line style; 2: the arrowhead; 3: the rotation.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  BYTE m_nKind;           // MAGNETIC_IN ... MAGNETIC_RIGHT; others draw nothing
  WORD m_nMarkSize;       // 0.01 mm
  WORD m_nSpacing;        // 0.01 mm
  tagArrowStyle m_Arrow;  // the heads of the field lines

 private:
  void DrawMarks(Gdiplus::Graphics* pGraphics, const POINT* pPoints, int nSpacing);
  void DrawFieldLines(Gdiplus::Graphics* pGraphics, const POINT* pPoints, int nSpacing);
};

#define DECLARE_MAGNETIC_FIELD(Name, Base) \
  class Name : public Base {               \
    DECLARE_DYNCREATE(Name)                \
   public:                                 \
    Name();                                \
    int GetObjectType() const override;    \
  };

DECLARE_MAGNETIC_FIELD(CDrawObject_Physics_MagneticField_Out, CDrawObject_Physics_MagneticField_In)
DECLARE_MAGNETIC_FIELD(CDrawObject_Physics_MagneticField_Up, CDrawObject_Physics_MagneticField_In)
DECLARE_MAGNETIC_FIELD(CDrawObject_Physics_MagneticField_Down, CDrawObject_Physics_MagneticField_Up)
DECLARE_MAGNETIC_FIELD(CDrawObject_Physics_MagneticField_Left, CDrawObject_Physics_MagneticField_Up)
DECLARE_MAGNETIC_FIELD(CDrawObject_Physics_MagneticField_Right, CDrawObject_Physics_MagneticField_Up)

#undef DECLARE_MAGNETIC_FIELD
