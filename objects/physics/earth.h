// CDrawObject_Physics_Electrics_Earth: the earth symbol on a stem from its connection end P0
// (its one hot point) to its free end P1: three bars square to the stem, as long as the
// symbol, half and a quarter of it, at two thirds, five sixths and the end of the stem.
// Dragging the free end turns and stretches it; any other grip carries it whole. It is hit
// within half its length of the stem.
#pragma once

#include "objects/shapes/pureline.h"

class CDrawObject_Physics_Electrics_Earth : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Earth)
 public:
  CDrawObject_Physics_Electrics_Earth();  // P0 (400, 0), P1 (400, 800)

  int GetObjectType() const override;
  // The connection end alone (GetAnchorPoint).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // P0, kind 0; answers 1.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // A stored stem of fewer than two points is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // The bounds of the square that has the stem as a diagonal.
  CRect& GetOutlineBounds(CRect& rc) const override;
  // Half the stem's length in pixels across the stem.
  void GetHitTolerance(int* pTolX, int* pTolY) const override;
  // Handle 1 moves the free end; any other handle moves the symbol.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // It turns by its free end, not by a rotation.
  BOOL CanRotate() const override;

 protected:
  CDrawObject_Physics_Electrics_Earth(const POINT& p0, const POINT& p1);
  // The stem's length in pixels divided by nParts (0 without two points).
  int StemTolerance(int nParts) const;
};
