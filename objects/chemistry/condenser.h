// CDrawObject_Chemistry_Prolong: the condenser, a horizontal tube inside a water jacket with a
// nozzle rising from each end of the jacket, in a four-corner frame. The background fill is
// the jacket's water (hatched at first); its own records (chunk 2850): the steam pipe's fill,
// the stoppers' fill and whether the stoppers in the tube's mouth are drawn. Every length is an
// integer fraction of the device width or height.
#pragma once

#include "objects/chemistry/apparatusframe.h"

enum : int {
  PROLONG_PAGE_OUTLINE,
  PROLONG_PAGE_BACKGROUND,
  PROLONG_PAGE_STEAM_PIPE,
  PROLONG_PAGE_STOPPER,
  PROLONG_PAGE_PLUG,
  PROLONG_PAGE_ROTATE,
};

class CDrawObject_Chemistry_Prolong : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Prolong)
 public:
  // 25 x 10 mm.
  CDrawObject_Chemistry_Prolong();

  int GetObjectType() const override;
  // Outline, background, steam pipe, stopper fill, stopper switch, rotation.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The inner tube, the stoppers, the jacket and the two nozzles.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagFillStyle m_SteamPipeFill;
  tagFillStyle m_StopperFill;
  BYTE m_bStoppers = 1;
};
