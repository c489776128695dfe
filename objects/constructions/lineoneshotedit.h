// The one-shot edits of two lines, placed by a click C and gone again once their edit is done
// (CPlacementEdit): what remains is the changed lines, and one undo takes the edit back.
// - CDrawObject_Geometry_Line_Extend_Line (type 330): one line is extended to the crossing X
//   of the two lines, or, when X lies inside both, cut back to it on the clicked side; the line
//   whose box X lies outside of is the one changed.
// - CDrawObject_Geometry_Line2_Extend (332): both lines are extended to X; X must not lie
//   inside both.
// - CDrawObject_Geometry_Line2_Cut (333): both lines lose their part on the clicked side of X;
//   X must lie inside both.
// The lines are the first two sources, lines of any kind (their points 0 and 1 the ends); a
// failure leaves them as they were and names its message.
#pragma once

#include <string>

#include "model/placementedit.h"
#include "objects/shapes/linenohotactor.h"

class CLineOneShotEdit : public CDrawObject_Basic_Line_NoHotActor, public CPlacementEdit {
  DECLARE_DYNAMIC(CLineOneShotEdit)
 public:
  CLineOneShotEdit();  // 2 points, 40 mm to the right

  // Runs the edit once.
  void Materialize() override;
  BOOL IsOneShotEdit() const override;
  CDrawObject* GetEditSelection() const override;
  LPCSTR GetEditMessage() const override;

 protected:
  // The edit: true when it changed the lines, with the object to select set; false with the
  // lines untouched.
  virtual bool ApplyEdit() = 0;
  // The failure's message.
  virtual LPCSTR GetFailureMessage() const = 0;

  CGeometryObject* m_pEditSelection = nullptr;

 private:
  bool m_bDone = false;
  bool m_bFailed = false;
};

class CDrawObject_Geometry_Line_Extend_Line : public CLineOneShotEdit {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Extend_Line)
 public:
  int GetObjectType() const override;

 protected:
  bool ApplyEdit() override;
  LPCSTR GetFailureMessage() const override;
};

class CDrawObject_Geometry_Line2_Extend : public CLineOneShotEdit {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Extend)
 public:
  int GetObjectType() const override;

 protected:
  bool ApplyEdit() override;
  LPCSTR GetFailureMessage() const override;
};

class CDrawObject_Geometry_Line2_Cut : public CLineOneShotEdit {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Cut)
 public:
  int GetObjectType() const override;

 protected:
  bool ApplyEdit() override;
  LPCSTR GetFailureMessage() const override;
};

// ---- Shared by the edits of lines ----

// The line's two ends (points 0 and 1) in document coordinates; false for no line.
bool GetLineEnds(const CGeometryObject* pLine, POINT* pA, POINT* pB);
// The line takes the ends a (point 0) and b (point 1); its other points stay where they are.
// Its box, size and relative points are made anew and its x and y moved by the box's corner in
// its own frame.
void SetLineEnds(CGeometryObject* pLine, POINT a, POINT b);
