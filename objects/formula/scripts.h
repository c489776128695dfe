// The script templates: small texts above or below a base (the vertical labels 1301-1303) or
// beside it as superscript and subscript (1304-1309 with a base slot of their own, 1311-1316
// attached to the character or object next to them in the text). Every slot is a one-line
// slot; the base is at full size, the scripts at three fifths. They draw no glyph of their
// own, and their slots take typing as typed (the slot areas ask for the class name
// CDrawObject_Formula_Label).
//
// Slot order: the base (when the kind has one), then the upper and the lower script.
#pragma once

#include "objects/formula/formula.h"

class CDrawObject_Formula_Label : public CDrawObject_Formula {
  DECLARE_DYNAMIC(CDrawObject_Formula_Label)
 public:
  BOOL HasValidSlots() const override;
  // A label's slots hold charges, indices and exponents: plus and minus stay as typed.
  BOOL KeepsTypedSigns() const override;

 protected:
  // How many slots the kind makes.
  virtual int GetExpectedSlotCount() const = 0;
};

// A label above the base: slot 0 the base, slot 1 the label; every slot centred in the
// widest.
class CDrawObject_Formula_Label_Up : public CDrawObject_Formula_Label {
  DECLARE_DYNCREATE(CDrawObject_Formula_Label_Up)
 public:
  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  // Kind 3: the base's baseline.
  int GetBaseline(int* pKind) const override;

 protected:
  int GetExpectedSlotCount() const override;
  // The slots from top to bottom.
  virtual void GetStackOrder(CPaibanArea** ppSlots, int& nCount) const;
};

// A label below the base.
class CDrawObject_Formula_Label_Dn : public CDrawObject_Formula_Label_Up {
  DECLARE_DYNCREATE(CDrawObject_Formula_Label_Dn)
 public:
  int GetObjectType() const override;

 protected:
  void GetStackOrder(CPaibanArea** ppSlots, int& nCount) const override;
};

// Labels above and below: slot 0 the base, slot 1 the upper, slot 2 the lower label.
class CDrawObject_Formula_Label_UpDn : public CDrawObject_Formula_Label_Up {
  DECLARE_DYNCREATE(CDrawObject_Formula_Label_UpDn)
 public:
  int GetObjectType() const override;

 protected:
  int GetExpectedSlotCount() const override;
  void GetStackOrder(CPaibanArea** ppSlots, int& nCount) const override;
};

// Superscripts and subscripts on the left or right of a base. The superscript overlaps the
// top of the base by 40 % of the base height, the subscript its bottom by 60 %.
class CDrawObject_Formula_Label_LR : public CDrawObject_Formula_Label {
  DECLARE_DYNAMIC(CDrawObject_Formula_Label_LR)
 public:
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  // Measures again (an attached template takes its neighbour's size once it stands in the
  // text) and lays its line out again when the size changed.
  void Recompute() override;
  // Kind 3: the base's baseline.
  int GetBaseline(int* pKind) const override;

  // No base slot: the template sizes itself to the character or object beside it.
  virtual BOOL IsAttached() const = 0;
  // The scripts stand on the left of the base.
  virtual BOOL IsLeftScript() const = 0;
  virtual BOOL HasUpperScript() const = 0;
  virtual BOOL HasLowerScript() const = 0;

  // The height of the base and its ascent (0.01 mm): the base slot's, or for an attached
  // template those of the neighbouring character's font or of the neighbouring object.
  int GetBaseHeight(int* pAscent) const;
  // The overlaps for a base h high: 40 % and 60 % of h, 0 without that script.
  int GetUpperOverlap(int h) const;
  int GetLowerOverlap(int h) const;

  CPaibanArea* GetBaseSlot() const;
  // The first script (the superscript when there is one) and the subscript when both exist.
  CPaibanArea* GetFirstScript() const;
  CPaibanArea* GetSecondScript() const;

 protected:
  int GetExpectedSlotCount() const override;

 private:
  // The minimum slot sizes of the layout.
  void RaiseSlotMinimums();
  // Base height and ascent of an attached template from its neighbour in the text.
  void MeasureNeighbour(int& nHeight, int& nAscent) const;
};

#define FORMULA_SCRIPT_CLASS(Name)                   \
  class Name : public CDrawObject_Formula_Label_LR { \
    DECLARE_DYNCREATE(Name)                          \
   public:                                           \
    int GetObjectType() const override;              \
    BOOL IsAttached() const override;                \
    BOOL IsLeftScript() const override;              \
    BOOL HasUpperScript() const override;            \
    BOOL HasLowerScript() const override;            \
  };

FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label_LeftUp)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label_LeftDn)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label_LeftUpDn)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label_RightUp)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label_RightDn)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label_RightUpDn)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label0_LeftUp)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label0_LeftDn)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label0_LeftUpDn)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label0_RightUp)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label0_RightDn)
FORMULA_SCRIPT_CLASS(CDrawObject_Formula_Label0_RightUpDn)
#undef FORMULA_SCRIPT_CLASS
