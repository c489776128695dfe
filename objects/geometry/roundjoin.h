// CDrawObject_Geometry_Line2_Round_Join (type 334): rounds the corner of two selected lines
// with an arc of a radius asked for at set-up (millimetres, through the shapes' dialogs). The
// click picks which of the four corners at the lines' crossing X is rounded; placed, the arc
// touches both lines, each line's end on that corner moves to its touch point, and the hot
// join that held the two lines together at the corner is taken out of their figure. The
// radius travels in the relative points until the placement (point 1 x - point 0 x). The arc
// is not scaled with its figure and stays where it is when the lines change afterwards.
#pragma once

#include "model/placementedit.h"
#include "objects/shapes/arc.h"

class CDrawObject_Geometry_Line2_Round_Join : public CDrawObject_Basic_Arc, public CPlacementEdit {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Round_Join)
 public:
  CDrawObject_Geometry_Line2_Round_Join();  // 3 points, 10 mm

  int GetObjectType() const override;
  BOOL IsFixedSize() const override;
  // Two lines selected whose crossing lies on the page of one of their ends, and a radius.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The corner at the click rounded (once).
  void Recompute() override;
  // Nothing follows the lines once the corner is rounded.
  void MoveHandle(int dx, int dy) override;
  // A commit that moved no point keeps the frame (the square of the arc's circle).
  void ApplyAbsolutePoints() override;

  BOOL IsOneShotEdit() const override;
  CDrawObject* GetEditSelection() const override;
  LPCSTR GetEditMessage() const override;
  BOOL GetRemovedHotJoin(CGeometryObject** ppFigure, CHotJoin* pJoin) const override;

 private:
  CGeometryObject* m_pLines[2] = {nullptr, nullptr};
  bool m_bJoined = false;
  CGeometryObject* m_pJoinFigure = nullptr;
  CHotJoin m_RemovedJoin;
};

// The rounded corner of the lines a1-b1 and a2-b2 of radius r at the corner holding the
// click c: the arc's centre and touch points and, for each line, which of its ends (0 or 1)
// moves to its touch point (pMoved[0] the first line's touch point pTouch[0]). False when the
// lines do not cross.
bool RoundCorner(const POINT* pLines, LONG r, POINT c, POINT* pCentre, POINT* pTouch, POINT* pMiddle, int* pMovedEnd);
