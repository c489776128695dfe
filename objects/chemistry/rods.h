// The glass stirring rod and the thermometer: apparatus lying along a line from point 0 to
// point 1, with points 2 and 3 the width handles on the perpendicular through the middle
// (made at a thirtieth of the length on either side). The rod keeps a 3-D line (chunk 2700);
// the thermometer adds its liquid fill and scale line (chunk 2860).
//
// The rod's class record names the vessel base as its base, so that a kind test for a vessel
// answers true for the rod and the thermometer as for the apparatus of that family. Code that
// reads an object as a vessel therefore checks its C++ type, never the kind test alone.
//
// Their pictures and their width handles are not drawn or moved yet: they draw their axis.
#pragma once

#include "objects/chemistry/apparatusframe.h"
#include "objects/shapes/pureline.h"

class CDrawObject_Chemistry_Stirring_Rod : public CDrawObject_Basic_PureLine_NoHotJoin {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Stirring_Rod)
 public:
  // From (0, 0) to (500, 3000).
  CDrawObject_Chemistry_Stirring_Rod();

  int GetObjectType() const override;
  // Outline, 3-D line, background.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // Points 2 and 3 a thirtieth of the length off the middle of the axis, on either side.
  static void ComputeWidthPoints(POINT* pPoints);

  tagLineStyle m_ShadingStyle;

 protected:
  CDrawObject_Chemistry_Stirring_Rod(int nWidth, int nHeight);
};

class CDrawObject_Chemistry_Thermometer : public CDrawObject_Chemistry_Stirring_Rod {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Thermometer)
 public:
  // From (0, 0) to (0, 2000).
  CDrawObject_Chemistry_Thermometer();

  int GetObjectType() const override;
  // Outline, background, liquid, scale.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  tagFillStyle m_LiquidFill;
  tagLineStyle m_ScaleLine;
};
