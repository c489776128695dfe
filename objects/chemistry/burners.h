// The spirit lamp and the spirit blowtorch on the vessel base, and the three flames. The lamp
// adds a wick line and a wick fill (chunk 2830 after the vessel's 2710); the blowtorch keeps
// the vessel's records only. The flames hold their zone fills (chunk 2900 for three zones,
// 2910 for five, outermost first) and a red outline; the blowtorch flame has none of its own.
// Every length of the pictures is an integer fraction of the device frame. The flames draw
// beyond their frames (their outer curves and outlines bulge out), so their drawing bounds
// reach that far.
#pragma once

#include "objects/chemistry/apparatusframe.h"

class CDrawObject_Chemistry_Alcohol_Burner : public CDrawObject_Chemistry_Beaker {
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
  // The body from the shoulder down to the foot: where the fuel shows.
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  // The body filled with the background, the wick, and the outline of foot, body, collar,
  // neck, wick tube, holder plate and dome.
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // One curve on the body's upper right.
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;

  tagLineStyle m_WickLine;
  tagFillStyle m_WickFill;
};

class CDrawObject_Chemistry_Alcohol_Blowtorch : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Alcohol_Blowtorch)
 public:
  CDrawObject_Chemistry_Alcohol_Blowtorch();
  int GetObjectType() const override;
  // The base dome only: the fuel fills the base.
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  // The tube with its valve knob, the block, the collar with its tab, the base dome, the curl.
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // Lines in the tube and the block, a curve on the dome and a line along the foot.
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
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
  // Each zone filled, outermost first, then every zone outlined.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  CRect& GetDrawBounds(CRect& rc) const override;

  // Zone i as a closed path in the device frame.
  virtual void AddZone(Gdiplus::GraphicsPath& path, int i, const POINT* pPoints) const = 0;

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
  void AddZone(Gdiplus::GraphicsPath& path, int i, const POINT* pPoints) const override;
};

class CDrawObject_Chemistry_Blaze2 : public CApparatusBlaze {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Blaze2)
 public:
  CDrawObject_Chemistry_Blaze2();
  int GetObjectType() const override;
  void AddZone(Gdiplus::GraphicsPath& path, int i, const POINT* pPoints) const override;
};

class CDrawObject_Chemistry_Blowtorch_Blaze : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Blowtorch_Blaze)
 public:
  CDrawObject_Chemistry_Blowtorch_Blaze();
  int GetObjectType() const override;
  // The flame's quadrilateral filled, then nine rays.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  CRect& GetDrawBounds(CRect& rc) const override;
};
