// The three-way switches: a lead from the middle of the left side to the pivot circle a third
// across, two contact circles two thirds across at the top and the bottom with their leads to
// the right side, and the blade from the pivot towards the contacts: between them (off,
// CDrawObject_Physics_Electrics_Switch3_Off), on the upper one (..._On1) or on the lower one
// (..._On2). The hot points on the right lie 75 inside the corners, at the contacts' centres.
#pragma once

#include "objects/physics/audion.h"

class CDrawObject_Physics_Electrics_Switch3_Off : public CDrawObject_Physics_Electrics_Audion_Outside {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Switch3_Off)
 public:
  CDrawObject_Physics_Electrics_Switch3_Off();  // 12 x 4 mm

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // 75 / the stored frame's height (0 for a frame of no height).
  double GetContactInset() const override;

  // ---- Operations the switch adds ----

  // The y of the blade's free end from the device points.
  virtual int GetBladeEndY(const POINT* pPoints) const;
};

class CDrawObject_Physics_Electrics_Switch3_On1 : public CDrawObject_Physics_Electrics_Switch3_Off {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Switch3_On1)
 public:
  int GetObjectType() const override;
  int GetBladeEndY(const POINT* pPoints) const override;
};

class CDrawObject_Physics_Electrics_Switch3_On2 : public CDrawObject_Physics_Electrics_Switch3_Off {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Switch3_On2)
 public:
  int GetObjectType() const override;
  int GetBladeEndY(const POINT* pPoints) const override;
};
