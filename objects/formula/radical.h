// The radical templates: a root sign of four strokes over the radicand, whose width follows
// the template's height (RadicalSignWidth). CDrawObject_Formula_Genshi (1100) has a small
// index slot above the sign's left part; CDrawObject_Formula_Genshi2 (1101) is the square
// root without one. Slot 0 is the radicand, slot 1 the index.
#pragma once

#include "objects/formula/formula.h"

// Width of the root sign of a template h high (0.01 mm): 0.7 h up to 300, then narrowing in
// proportion up to 800, 375 from there on.
int RadicalSignWidth(int h);

enum : int {
  RADICAL_TOP_SPACE = 80,    // above the radicand, room for the overbar
  RADICAL_RIGHT_SPACE = 10,  // after the overbar
};

class CDrawObject_Formula_Genshi : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_Genshi)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Also reports a change of height alone: a radicand that grows taller must relayout its
  // line.
  int Remeasure() override;
  void LayoutChildren() override;
  // Kind 3: the radicand's baseline.
  int GetBaseline(int* pKind) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;

  CPaibanArea* GetRadicand() const { return GetSlot(0); }
  CPaibanArea* GetIndex() const { return GetSlot(1); }
};

class CDrawObject_Formula_Genshi2 : public CDrawObject_Formula_Genshi {
  DECLARE_DYNCREATE(CDrawObject_Formula_Genshi2)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  BOOL HasValidSlots() const override;
};
