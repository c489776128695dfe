// The measuring instruments of mechanics diagrams, rectangles of the framed shapes (corner
// handles, rotation, the base line, fill and rotation pages) that store nothing beyond the
// base body: the ruler CDrawObject_Physics_Mechanics_Ruler (3110), the micrometer screw gauge
// CDrawObject_Physics_Mechanics_Micrometer (3111) and the vernier caliper
// CDrawObject_Physics_Mechanics_Caliper (3112). Their scales are pictures, not readings: the
// ruler's ticks stand every millimetre of the document, the micrometer's every 10 device
// pixels (so their number follows the zoom), the caliper's at fractions of the frame. Scales
// and numbers are left out of drag outlines.
#pragma once

#include "objects/shapes/rectshapeobject.h"

class CDrawObject_Physics_Mechanics_Ruler : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Ruler)
 public:
  CDrawObject_Physics_Mechanics_Ruler();  // 80 x 8 mm

  int GetObjectType() const override;
  // Ticks hang from the top edge every millimetre from 5 mm in to 5 mm before the right end,
  // longer every 5 and 10; the centimetre numbers stand under the long ones.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};

class CDrawObject_Physics_Mechanics_Micrometer : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Micrometer)
 public:
  CDrawObject_Physics_Mechanics_Micrometer();  // 35 x 20 mm

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};

class CDrawObject_Physics_Mechanics_Caliper : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Caliper)
 public:
  CDrawObject_Physics_Mechanics_Caliper();  // 40 x 25 mm, light grey

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagFillStyle m_BeamFill;  // the beam's fill, neither shown on a page nor stored
};
