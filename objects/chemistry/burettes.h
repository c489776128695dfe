// Pipettes and burettes on the vessel base. The dropping pipette and the reagent dropper add
// the fill of their rubber bulb (chunk 2750), the acid and base burettes the fill of their tap
// (the glass stopcock, or the rubber tube with its bead; chunk 2760). Each has a sixth page for
// that fill. The burettes draw a graduation on their tube.
#pragma once

#include <vector>

#include "objects/chemistry/beaker.h"
#include "objects/chemistry/tubes.h"

enum : WORD { PIPETTE_CHUNK = 2750, BURETTE_CHUNK = 2760 };
enum : int { APPARATUS_PAGE_OWN_FILL = 5 };

// A vessel with one fill of its own on a sixth page, saved in a chunk of its own.
class CDrawObject_Chemistry_OwnFillVessel : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNAMIC(CDrawObject_Chemistry_OwnFillVessel)
 public:
  CDrawObject_Chemistry_OwnFillVessel(int nWidth, int nHeight, DWORD crFill, WORD nChunk, UINT nCaption);

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  tagFillStyle m_OwnFill;

 private:
  WORD m_nChunk;
  UINT m_nCaption;
};

class CDrawObject_Chemistry_Pipette : public CDrawObject_Chemistry_OwnFillVessel {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Pipette)
 public:
  CDrawObject_Chemistry_Pipette();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

 protected:
  // The bulb's closed outline and the glass tube's points, down to the tip and back up.
  void AddBulb(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
  std::vector<POINT> TubePoints(const POINT* pPoints) const;
};

class CDrawObject_Chemistry_Reagent_Burette : public CDrawObject_Chemistry_Pipette {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Reagent_Burette)
 public:
  CDrawObject_Chemistry_Reagent_Burette();

  int GetObjectType() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

 private:
  void AddRubberBulb(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
  // The neck, the cap and the tube below the bulb as one closed outline.
  void AddBody(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
};

class CDrawObject_Chemistry_Acid_Buret : public CDrawObject_Chemistry_OwnFillVessel {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Acid_Buret)
 public:
  CDrawObject_Chemistry_Acid_Buret();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  // The graduation of a tube whose graduated length is v device units, starting at y0 at the
  // wall x0, its tube w wide: trunc(4v / 18) ticks 3 units apart, w / 4 and w / 2 long in turn.
  static std::vector<ApparatusTick> Graduation(int v, int y0, int w);
  // How far the tip's sides converge for a stem s wide.
  static int TipConvergence(int s);

 protected:
  // The acid burette's units in device pixels.
  struct Units {
    explicit Units(const POINT* p);
    int L, T, R, B, W, H;
    int d, w, s, taper, stem, tap, tip, v;
    int yTaper, yStem, yTap, yTip;
  };
};

class CDrawObject_Chemistry_Base_Buret : public CDrawObject_Chemistry_Acid_Buret {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Base_Buret)
 public:
  CDrawObject_Chemistry_Base_Buret();

  int GetObjectType() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

 private:
  struct BaseUnits;
};
