// The glass stirring rod and the thermometer: apparatus lying along a line from point 0 to
// point 1, with points 2 and 3 the width handles on the perpendicular through the middle
// (made at a thirtieth of the length on either side). The rod keeps a 3-D line (chunk 2700);
// the thermometer adds its liquid fill and scale line (chunk 2860).
//
// The rod's class record names the vessel base as its base, so that a kind test for a vessel
// answers true for the rod and the thermometer as for the apparatus of that family. Code that
// reads an object as a vessel therefore checks its C++ type, never the kind test alone.
//
// Both are drawn in a frame turned along the axis from point 0 to point 1. Dragging a width
// handle sets the half-width to its distance from the axis, whatever the rod's slant;
// dragging an end keeps the width; a proportional resize resets the width to a fifteenth of
// the length.
//
// The first jet tube is a rod that narrows over its last stretch to a tip.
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
  // The line's tolerance along the axis; across it, that plus half the rod's width.
  void GetHitTolerance(int* pTolX, int* pTolY) const override;
  // The width handles put back at a thirtieth of the new length.
  void OnScaled(int nWidth, int nHeight) override;
  // Handles 0 and 1 move their end (keeping the width), 2 and 3 set the half-width to the
  // dragged point's distance from the axis; both width handles are then put back on the
  // perpendicular through the axis' middle.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // A glass rod with rounded ends and a highlight line along it.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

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
  // The hanging ring and the glass body, the liquid up from the bulb, and the scale's ticks 4
  // device pixels apart.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;

  tagFillStyle m_LiquidFill;
  tagLineStyle m_ScaleLine;
};

// The first jet tube: the rod's points, records, pages and chunk; a straight tube narrowing
// over its last stretch (twice its width, or its whole length when shorter) to a tip a fifth
// of its width wide.
class CDrawObject_Chemistry_Acuti_Tube1 : public CDrawObject_Chemistry_Stirring_Rod {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Acuti_Tube1)
 public:
  // From (0, 0) to (1500, 1000).
  CDrawObject_Chemistry_Acuti_Tube1();

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
};
