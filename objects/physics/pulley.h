// Pulleys of mechanics diagrams, drawn along their segment from point 0 (the top) to point 1
// (the bottom): the single pulley CDrawObject_Physics_Mechanics_Pulley (3132) and the block of
// two pulleys CDrawObject_Physics_Mechanics_GroupPulley (3133). Each ends in a mount at either
// end: 0 nothing, 1 a straight rod, 2 a hook. They keep the line shapes' handles and show the
// line and fill pages; they do not rotate.
//
// Chunk 2340 (two bytes, the top and bottom mounts) is written on every save.
#pragma once

#include "objects/shapes/lineshape.h"

enum : BYTE { PULLEY_MOUNT_NONE = 0, PULLEY_MOUNT_ROD = 1, PULLEY_MOUNT_HOOK = 2 };

class CDrawObject_Physics_Mechanics_Pulley : public CDrawObject_LineShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Pulley)
 public:
  CDrawObject_Physics_Mechanics_Pulley();  // 20 mm, hooks at both ends

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The segment, else the strap, the wheel or a hook, at any direction of the segment.
  BOOL HitTest(int x, int y) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  BOOL CanRotate() const override;

  BYTE m_nTopMount;
  BYTE m_nBottomMount;

 protected:
  CDrawObject_Physics_Mechanics_Pulley(int nLength);
  // The mounts in the segment frame, for a body from g to a of a segment l long.
  void DrawMounts(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, double l, int g, double a) const;
  // Whether the local point is in a hook's region.
  BOOL HitsMounts(double x, double y, double l, int g, double m) const;
  // The segment's length over the strap's half width: 16 for one wheel.
  virtual int WheelDivisions() const;
  // The strap, the wheels and the axles in the segment frame, between the mounts (g to a) of a
  // segment l long whose strap is 2e wide.
  virtual void DrawWheels(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, double l, int e,
                          int g, double a);
};

class CDrawObject_Physics_Mechanics_GroupPulley : public CDrawObject_Physics_Mechanics_Pulley {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_GroupPulley)
 public:
  CDrawObject_Physics_Mechanics_GroupPulley();  // 30 mm

  int GetObjectType() const override;
  BOOL HitTest(int x, int y) const override;

 protected:
  // 24: the strap is narrower; the two wheels split the length at 13/24.
  int WheelDivisions() const override;
  void DrawWheels(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, double l, int e, int g,
                  double a) override;
};
