// Pages of one number each that serve one object kind: the conical flask's ratio (dialog 265),
// the scale of a solid's net (20321), the floor's shadow line (341, with a check box that
// moves the shadow to the other side) and the gap between a sound wave's waves (342). Each
// exchanges its member with one edit and checks the range its object can take.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

class CPropertyRatio : public CObjectPerpertySheet, public CRatioPageRecord {
  DECLARE_DYNCREATE(CPropertyRatio)
 public:
  enum : UINT { IDD = 265, IDC_RATIO = 1271 };
  CPropertyRatio();
  // Any number, zero and negative ones included.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertySolidSpreadScale : public CObjectPerpertySheet, public CScalePageRecord {
  DECLARE_DYNCREATE(CPropertySolidSpreadScale)
 public:
  enum : UINT { IDD = 20321, IDC_SCALE = 1580 };
  CPropertySolidSpreadScale();
  // A whole percentage, 10 to 100.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyShadowline : public CObjectPerpertySheet, public CShadowlinePageRecord {
  DECLARE_DYNCREATE(CPropertyShadowline)
 public:
  enum : UINT { IDD = 341, IDC_LENGTH = 1113, IDC_FLIP = 1584 };
  CPropertyShadowline();
  // Millimetres, 0 to 10; the check box as it is.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyWaveGap : public CObjectPerpertySheet, public CWaveGapPageRecord {
  DECLARE_DYNCREATE(CPropertyWaveGap)
 public:
  enum : UINT { IDD = 342, IDC_GAP = 1486 };
  CPropertyWaveGap();
  // Millimetres, 0.5 to 10.
  void DoDataExchange(CDataExchange* pDX) override;
};
