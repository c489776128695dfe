// The slots of the pinyin label: the character (9811), which a label that hides its character
// in print leaves out of printing and picture export, and the pinyin (9814), set in 宋体 so
// that the tone-marked letters show.
#pragma once

#include "model/objecttypeid.h"
#include "objects/formula/formulaslotareas.h"

enum : LONG {
  PINYIN_HANZI_AREA_TYPE_ID = ObjectTypeId::PinyinLabelHanziPaibanArea,
  PINYIN_PINYIN_AREA_TYPE_ID = ObjectTypeId::PinyinLabelPinyinPaibanArea,
};

class CPinyinLabelHanziPaibanArea : public CFormulaCharPaibanArea {
  DECLARE_DYNCREATE(CPinyinLabelHanziPaibanArea)
 public:
  explicit CPinyinLabelHanziPaibanArea(CDrawObject* pParent = nullptr);
  int GetObjectType() const override;
  // Nothing when its label hides the character in print and the page is printed or exported.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
};

class CPinyinLabelPinyinPaibanArea : public CFormulaCharPaibanArea {
  DECLARE_DYNCREATE(CPinyinLabelPinyinPaibanArea)
 public:
  explicit CPinyinLabelPinyinPaibanArea(CDrawObject* pParent = nullptr);
  int GetObjectType() const override;
  void ApplySlotFont(LOGFONTA& lf) const override;
};
