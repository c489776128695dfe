// The iron stand, the iron clamp, the iron ring with its gauze, the test-tube clamp and the
// rubber-tube clamp: framed apparatus with records of their own. Their pictures and their
// adjust handles are not drawn or moved yet: each shows its frame, filled with the background
// and outlined, and its handles beyond the corners stay where they were made.
//
// Iron stand: points 4 (top of the base plate), 5 (top of the rod), 6 (rod thickness), 7 (rod
// mover); chunk 2820 holds the outline once more, the rod fill and the base fill.
// Iron clamp and ring: point 4 the end of the boss block (of the gauze on the ring), 5 the
// centre of the jaw ring; chunk 2870 the clamp fill; the ring adds chunk 2880, the gauze line
// and the mesh width in millimetres.
#pragma once

#include "objects/chemistry/apparatusframe.h"

class CDrawObject_Chemistry_Hob_Desk : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Hob_Desk)
 public:
  CDrawObject_Chemistry_Hob_Desk();

  int GetObjectType() const override;
  // Outline, rod fill, base fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagFillStyle m_RodFill;
  tagFillStyle m_BaseFill;
};

class CDrawObject_Chemistry_Iron_Clamp : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Iron_Clamp)
 public:
  CDrawObject_Chemistry_Iron_Clamp();

  int GetObjectType() const override;
  // Outline, background, rotation, clamp fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagFillStyle m_ClampFill;

 protected:
  // The frame nWidth x nHeight, point 5 at (w/3, h/2) and point 4 at (w - w/3, nArmY).
  CDrawObject_Chemistry_Iron_Clamp(int nWidth, int nHeight, int nArmY);
};

class CDrawObject_Chemistry_Iron_Ring_Asbestine_Net : public CDrawObject_Chemistry_Iron_Clamp {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Iron_Ring_Asbestine_Net)
 public:
  CDrawObject_Chemistry_Iron_Ring_Asbestine_Net();

  int GetObjectType() const override;
  // The clamp's four pages, the gauze line and the mesh width.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  tagLineStyle m_GauzeLine;
  double m_dMeshWidth = 1.6;  // millimetres
};

class CDrawObject_Chemistry_Test_Tube_Clamp : public CApparatusShadedFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Test_Tube_Clamp)
 public:
  CDrawObject_Chemistry_Test_Tube_Clamp();
  int GetObjectType() const override;

 protected:
  CDrawObject_Chemistry_Test_Tube_Clamp(int nWidth, int nHeight);
};

class CDrawObject_Chemistry_Rubber_Tube_Clamp : public CDrawObject_Chemistry_Test_Tube_Clamp {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Rubber_Tube_Clamp)
 public:
  CDrawObject_Chemistry_Rubber_Tube_Clamp();
  int GetObjectType() const override;
};
