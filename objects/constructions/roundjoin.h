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

// What a round join does with the lines it is built on, whatever arc it is: the set-up keeps
// the two selected lines and asks for the radius; the first computation rounds their corner
// once (the arc's points, the lines' ends, the hot join taken out of their figure). The
// engine records the changed lines and the removed join in the arc's undo group.
class CRoundJoinEdit : public CPlacementEdit {
 public:
  BOOL IsOneShotEdit() const override;
  CDrawObject* GetEditSelection() const override;
  LPCSTR GetEditMessage() const override;
  BOOL GetRemovedHotJoin(CGeometryObject** ppFigure, CHotJoin* pJoin) const override;

 protected:
  // Two lines selected whose crossing lies on the page of one of their ends, and a radius
  // carried in pArc's relative points; FALSE (after the message) drops the arc.
  BOOL SetUpRoundJoin(CGeometryObject* pArc);
  // The corner at the click (the rectangle's top-left corner) rounded, once.
  void RoundTheCorner(CGeometryObject* pArc);
  // Whether a commit of pArc moved none of its points (it then keeps its frame).
  static bool KeepsFrame(const CGeometryObject* pArc);

 private:
  CGeometryObject* m_pLines[2] = {nullptr, nullptr};
  bool m_bJoined = false;
  CGeometryObject* m_pJoinFigure = nullptr;
  CHotJoin m_RemovedJoin;
};

// A round join made of the arc class Base.
template <class Base>
class TRoundJoin : public Base, public CRoundJoinEdit {
 public:
  BOOL IsFixedSize() const override { return TRUE; }
  BOOL InitAfterInsert(const int*) override { return SetUpRoundJoin(this); }
  void Recompute() override { RoundTheCorner(this); }
  // Nothing follows the lines once the corner is rounded.
  void MoveHandle(CDragState& drag, int dx, int dy) override {
    if (this->GetDragSubject() == this) Base::MoveHandle(drag, dx, dy);
  }
  // A commit that moved no point keeps the frame (the square of the arc's circle).
  void ApplyAbsolutePoints() override {
    if (!KeepsFrame(this)) Base::ApplyAbsolutePoints();
  }
};

class CDrawObject_Geometry_Line2_Round_Join : public TRoundJoin<CDrawObject_Basic_Arc> {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Round_Join)
 public:
  CDrawObject_Geometry_Line2_Round_Join();  // 3 points, 10 mm

  int GetObjectType() const override;
};

// The rounded corner of the lines a1-b1 and a2-b2 of radius r at the corner holding the
// click c: the arc's centre and touch points and, for each line, which of its ends (0 or 1)
// moves to its touch point (pMoved[0] the first line's touch point pTouch[0]). False when the
// lines do not cross.
bool RoundCorner(const POINT* pLines, LONG r, POINT c, POINT* pCentre, POINT* pTouch, POINT* pMiddle, int* pMovedEnd);
