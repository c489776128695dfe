// The water drop, the deflagrating and medicine spoons, the pneumatic trough and the
// evaporating and watch glasses: framed apparatus. The drop (blue outline and 3-D line) and the
// trough keep a 3-D line (chunk 2700); the spoons and glasses keep only the geometry's records.
// Every length is an integer fraction of the device frame. The watch glass' outer face
// bulges below its frame, so its drawing bounds reach that far.
#pragma once

#include "objects/chemistry/apparatusframe.h"

class CDrawObject_Chemistry_Water_Drop : public CApparatusShadedFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Water_Drop)
 public:
  CDrawObject_Chemistry_Water_Drop();
  int GetObjectType() const override;
  // A drop pointed at the top, filled and outlined, with a highlight curve.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
};

class CDrawObject_Chemistry_Flume : public CApparatusShadedFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Flume)
 public:
  CDrawObject_Chemistry_Flume();
  int GetObjectType() const override;
  // The rim and bottom ellipses, the walls, and four highlight lines.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
};

class CDrawObject_Chemistry_Burning_Spoon : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Burning_Spoon)
 public:
  CDrawObject_Chemistry_Burning_Spoon();
  int GetObjectType() const override;
  // The handle down the right side and the bowl at the foot.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // The bowl's curves meet at the sides at a sharp angle, whose mitred corner reaches a few
  // pen widths past the frame.
  CRect& GetDrawBounds(CRect& rc) const override;
};

class CDrawObject_Chemistry_Drug_Spoon : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Drug_Spoon)
 public:
  CDrawObject_Chemistry_Drug_Spoon();
  int GetObjectType() const override;
  // The handle and scoop as one outline, and the scoop's hollow.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
};

class CDrawObject_Chemistry_Evaporation_Dish : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Evaporation_Dish)
 public:
  CDrawObject_Chemistry_Evaporation_Dish();
  int GetObjectType() const override;
  // The body, the rim with its spout and the inner rim.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
};

class CDrawObject_Chemistry_Surface_Dish : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Surface_Dish)
 public:
  CDrawObject_Chemistry_Surface_Dish();
  int GetObjectType() const override;
  // The rim arch, the inner face and the outer face below it.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  CRect& GetDrawBounds(CRect& rc) const override;
};
