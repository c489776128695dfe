// Flasks and bottles on the vessel base: the conical flask and the flasks that share its
// stopper and neck ratio (round-bottom, flat-bottom and distillation flask, gas-collecting
// bottle; chunk 2730: stopper fill, stopper shown, neck ratio), the volumetric flask (chunk
// 2740: stopper fill, stopper shown) and the reagent bottle (no data of its own). Each keeps
// the vessel's liquid, level handle, pages and chunk 2710 and draws its own outline, outline
// region and highlight lines.
#pragma once

#include "objects/chemistry/beaker.h"

enum : WORD { FLASK_CHUNK = 2730, MEASURING_FLASK_CHUNK = 2740 };
// Pages after the vessel's five: the plug page, the stopper's fill, the neck ratio.
enum : int { FLASK_PAGE_PLUG = 5, FLASK_PAGE_STOPPER = 6, FLASK_PAGE_RATIO = 7 };

// The neck ratio as drawn: a stored value outside (0, 1] is brought into it (0.2 for a value
// that is no number).
double FlaskNeckRatio(double dRatio);

class CDrawObject_Chemistry_Conical_Flask : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Conical_Flask)
 public:
  CDrawObject_Chemistry_Conical_Flask();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  // The vessel's five pages, the plug page, the stopper fill and the neck ratio.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  tagFillStyle m_StopperFill;
  BYTE m_bStopper = 0;
  double m_dNeckRatio = 0.2;

 protected:
  CDrawObject_Chemistry_Conical_Flask(int nWidth, int nHeight, double dNeckRatio);
  // The stopper, filled and outlined, when it is shown.
  void DrawStopperRect(Gdiplus::Graphics* pGraphics, int x, int y, int w, int h);
};

// The round-bottom flask: a bulb under a neck of the neck ratio's width, joined by fillets.
class CDrawObject_Chemistry_Rochered_Flask : public CDrawObject_Chemistry_Conical_Flask {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Rochered_Flask)
 public:
  CDrawObject_Chemistry_Rochered_Flask();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

 protected:
  // The shape of a round flask in device units.
  struct Bulb {
    Bulb(const POINT* pPoints, double dNeckRatio, BOOL bSlopedLips);
    int L, T, R, B, W, h, v, r, n, g;
    int xl, xr;    // the neck walls
    int yLip;      // the foot of the lips
    int yj;        // where the neck walls meet the fillets
    int cx, cy;    // the bulb's centre
    double a;      // the tangent points' angle above the horizontal, radians
    POINT tr, tl;  // the tangent points on the bulb
  };
  CDrawObject_Chemistry_Rochered_Flask(int nWidth, int nHeight);
  // Mouth, lips, neck walls and fillets (the right wall down to yRightFrom only when a side
  // tube interrupts it: the caller draws the rest).
  void DrawNeck(Gdiplus::Graphics* pGraphics, const Bulb& b, Gdiplus::Pen* pPen, BOOL bRightWall);
  void DrawRoundStopper(Gdiplus::Graphics* pGraphics, const Bulb& b);
  // The 8-point polygon of mouth, lips, neck and tangent points.
  std::vector<POINT> NeckPolygon(const Bulb& b) const;
};

class CDrawObject_Chemistry_Bunsen_Flask : public CDrawObject_Chemistry_Rochered_Flask {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Bunsen_Flask)
 public:
  CDrawObject_Chemistry_Bunsen_Flask();

  int GetObjectType() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
};

class CDrawObject_Chemistry_Distillation_Flask : public CDrawObject_Chemistry_Rochered_Flask {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Distillation_Flask)
 public:
  CDrawObject_Chemistry_Distillation_Flask();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  // The side tube's four corners: upper edge at the wall, its end, lower end, lower edge at
  // the wall.
  void SideTube(const Bulb& b, POINT* pCorners) const;
};

class CDrawObject_Chemistry_Gas_Collecting_Vessel : public CDrawObject_Chemistry_Conical_Flask {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Gas_Collecting_Vessel)
 public:
  CDrawObject_Chemistry_Gas_Collecting_Vessel();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
};

class CDrawObject_Chemistry_Measuring_Flask : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Measuring_Flask)
 public:
  CDrawObject_Chemistry_Measuring_Flask();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  // The vessel's five pages, the plug page and the stopper fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  tagFillStyle m_StopperFill;
  BYTE m_bStopper = 1;
};

class CDrawObject_Chemistry_Reagent_Bottle : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Reagent_Bottle)
 public:
  CDrawObject_Chemistry_Reagent_Bottle();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
};
