// The slots of formula templates: CFormulaCharPaibanArea (9820), one line, and
// CFormulaLinePaibanArea (9821), several lines. Editing, measuring, line breaking, drawing and
// persistence are their base areas'; a slot adds the formula face of its end mark, the
// template's parent area as its own (so that relayout and the caret pass over the template),
// formula typing conversions, and (several lines) line spacing of half the template gap
// without paragraph marks.
#pragma once

#include "model/chararea.h"
#include "model/linearea.h"
#include "model/objecttypeid.h"
#include "platform/core/types.h"

enum : LONG {
  FORMULA_CHAR_AREA_TYPE_ID = ObjectTypeId::FormulaCharPaibanArea,
  FORMULA_LINE_AREA_TYPE_ID = ObjectTypeId::FormulaLinePaibanArea,
};

class CFormulaCharPaibanArea : public CCharPaibanArea {
  DECLARE_DYNCREATE(CFormulaCharPaibanArea)
 public:
  explicit CFormulaCharPaibanArea(CDrawObject* pParent = nullptr);

  int GetObjectType() const override;
  // The one-line set-up at the size (twips), the end mark in the slot face, width half the
  // font height, height and ascent from the real font.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Placed by its template: see SlotRect.
  CRect& GetRect(CRect& rc) const override;
  CPaibanArea* GetParentArea() const override;
  // False in the slots of label templates.
  BOOL IsMathInput() const override;

  // Gives the logical font the slot face (the first standard font).
  virtual void ApplySlotFont(LOGFONTA& lf) const;
};

class CFormulaLinePaibanArea : public CLinePaibanArea {
  DECLARE_DYNCREATE(CFormulaLinePaibanArea)
 public:
  explicit CFormulaLinePaibanArea(CDrawObject* pParent = nullptr);

  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;
  CRect& GetRect(CRect& rc) const override;
  CPaibanArea* GetParentArea() const override;
  BOOL ShowsParagraphMark(int nLine) const override;
  // Half the template gap above every line but the first and below every line but the last.
  int GetLineSpacing(int nLine, int* pAbove, int* pPrevBelow, int* pBelow) const override;
  BOOL IsMathInput() const override;
};
