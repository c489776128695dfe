// Funnels on the vessel base: the plain funnel, the long-neck funnel, and the separatory
// funnel and conical separatory funnel with their tap, the stopper in the mouth and its switch
// (chunk 2810: tap fill, stopper fill, stopper shown; eight pages). A funnel's level point
// starts a fifth of the way down, in its cone.
#pragma once

#include "objects/chemistry/beaker.h"

enum : WORD { SEPARATORY_CHUNK = 2810 };
enum : int { SEPARATORY_PAGE_PLUG = 5, SEPARATORY_PAGE_TAP = 6, SEPARATORY_PAGE_STOPPER = 7 };

class CDrawObject_Chemistry_Tundish : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Tundish)
 public:
  CDrawObject_Chemistry_Tundish();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

 protected:
  // The frame and the level point at (nWidth / 2, nHeight / 5).
  CDrawObject_Chemistry_Tundish(int nWidth, int nHeight);
};

class CDrawObject_Chemistry_Tundish_Matrass : public CDrawObject_Chemistry_Tundish {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Tundish_Matrass)
 public:
  CDrawObject_Chemistry_Tundish_Matrass();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

 private:
  void AddOutline(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
};

class CDrawObject_Chemistry_Tundish_Division : public CDrawObject_Chemistry_Tundish {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Tundish_Division)
 public:
  CDrawObject_Chemistry_Tundish_Division();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  // The vessel's five pages, the plug page, the tap fill and the stopper fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  tagFillStyle m_TapFill;
  tagFillStyle m_StopperFill;
  BYTE m_bStopper = 1;

 protected:
  CDrawObject_Chemistry_Tundish_Division(int nWidth, int nHeight);
  // The body between the neck's foot g and the stem's top: the upper and lower curves of one
  // side (p[0] .. p[3] and p[3] .. p[6]); the other side is its mirror.
  virtual void BodyCurves(const POINT* pPoints, POINT* pLeft) const;

 private:
  // Neck, body, stem and tip as one closed outline (the tap and stopper apart).
  void AddGlass(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
};

class CDrawObject_Chemistry_Tundish_Cone : public CDrawObject_Chemistry_Tundish_Division {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Tundish_Cone)
 public:
  CDrawObject_Chemistry_Tundish_Cone();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;

 protected:
  void BodyCurves(const POINT* pPoints, POINT* pLeft) const override;
};
