// Lever apparatus of mechanics diagrams, drawn along their segment from point 0: the hinge
// knuckle CDrawObject_Physics_Mechanics_Hinge (3140; the segment is the knuckle's width; kind 1
// a D-shaped tab with the pin in its middle, 0 a half disc about the pin at point 0) and the
// lever on a hinge CDrawObject_Physics_Mechanics_HingeBar (3141; point 2 the lever's end, which
// follows the knuckle when it is turned or stretched; end kind 0 square, 1 round, 2 half-width
// round). They show the line and fill pages and do not rotate.
//
// Chunk 2345, written on every save with a literal length: the knuckle kind (the lever: then
// its end kind).
#pragma once

#include "objects/shapes/lineshape.h"

class CDrawObject_Physics_Mechanics_Hinge : public CDrawObject_LineShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Hinge)
 public:
  CDrawObject_Physics_Mechanics_Hinge();  // 3 mm wide

  int GetObjectType() const override;
  // The tab or the half disc; a knuckle of an unknown kind is never hit.
  BOOL HitTest(int x, int y) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  BOOL CanRotate() const override;

  BYTE m_nKnuckle;

 protected:
  CDrawObject_Physics_Mechanics_Hinge(int nPointCount, int nWidth);
  // The knuckle's picture and hit test from device point 0 and point 1.
  void DrawKnuckle(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
  BOOL HitsKnuckle(int x, int y) const;
};

class CDrawObject_Physics_Mechanics_HingeBar : public CDrawObject_Physics_Mechanics_Hinge {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_HingeBar)
 public:
  CDrawObject_Physics_Mechanics_HingeBar();  // a 2 mm knuckle and a lever to 30 mm

  int GetObjectType() const override;
  // No characteristic points: the lever offers nothing to snap or join to.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Handle 2 moves the lever's end freely; the knuckle's ends turn and scale the lever with it
  // (a knuckle of no width leaves the lever where it is).
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // Drawn out by the lever's end (handle 2): the lever runs from the knuckle to the pointer and
  // the knuckle keeps its width. Drawn out by the knuckle's end, the lever would follow it at
  // fifteen times its length.
  int GetResizeHandle() const override;

  BYTE m_nEnd;
};
