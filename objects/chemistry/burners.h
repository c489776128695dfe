// The spirit lamp and the spirit blowtorch on the vessel base, and the three flames. The lamp
// adds a wick line and a wick fill (chunk 2830 after the vessel's 2710); the blowtorch keeps
// the vessel's records only. The flames hold their zone fills (chunk 2900 for three zones,
// 2910 for five, outermost first) and a red outline; the blowtorch flame has none of its own.
// Their pictures are not drawn yet: the lamps show the liquid in their frame and the frame,
// the flames their frame.
#pragma once

#include "objects/chemistry/apparatusframe.h"

class CDrawObject_Chemistry_Alcohol_Burner : public CApparatusFramedVessel {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Alcohol_Burner)
 public:
  CDrawObject_Chemistry_Alcohol_Burner();

  int GetObjectType() const override;
  // The vessel's five pages, the wick line and the wick fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  tagLineStyle m_WickLine;
  tagFillStyle m_WickFill;
};

class CDrawObject_Chemistry_Alcohol_Blowtorch : public CApparatusFramedVessel {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Alcohol_Blowtorch)
 public:
  CDrawObject_Chemistry_Alcohol_Blowtorch();
  int GetObjectType() const override;
};

// A flame of nZones fills, each white at first; outline red.
class CApparatusBlaze : public CDrawObject_Basic_RectShapeObject {
 public:
  CApparatusBlaze(int nZones, WORD nChunk, std::initializer_list<UINT> captions);

  // Outline, one page per zone, rotation.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  enum : int { MAX_ZONES = 5 };
  tagFillStyle m_ZoneFills[MAX_ZONES];

 private:
  int m_nZones;
  WORD m_nChunk;
  UINT m_arrCaptions[MAX_ZONES] = {};
};

class CDrawObject_Chemistry_Blaze1 : public CApparatusBlaze {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Blaze1)
 public:
  CDrawObject_Chemistry_Blaze1();
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Blaze2 : public CApparatusBlaze {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Blaze2)
 public:
  CDrawObject_Chemistry_Blaze2();
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Blowtorch_Blaze : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Blowtorch_Blaze)
 public:
  CDrawObject_Chemistry_Blowtorch_Blaze();
  int GetObjectType() const override;
};
