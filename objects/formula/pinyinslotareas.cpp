/*
 * Gives the two slots of the pinyin label their type ids and the one behaviour in which each
 * differs from an ordinary character slot: when it draws, and which font it sets.
 */
#include "objects/formula/pinyinslotareas.h"

#include "model/measure.h"
#include "objects/formula/pinyin.h"

IMPLEMENT_DYNCREATE(CPinyinLabelHanziPaibanArea, CFormulaCharPaibanArea)
IMPLEMENT_DYNCREATE(CPinyinLabelPinyinPaibanArea, CFormulaCharPaibanArea)

CPinyinLabelHanziPaibanArea::CPinyinLabelHanziPaibanArea(CDrawObject* pParent) : CFormulaCharPaibanArea(pParent) {}

int CPinyinLabelHanziPaibanArea::GetObjectType() const { return PINYIN_HANZI_AREA_TYPE_ID; }

void CPinyinLabelHanziPaibanArea::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  // The cast gives null for a missing parent or one of another class; the slot then draws like any
  // character slot.
  const auto* pLabel = dynamic_cast<const CDrawObject_Formula_Label_Up_Pinyin*>(m_pParent);
  if (pLabel != nullptr && pLabel->m_bHideWhenPrinting != 0 && pLabel->IsPageLocalDrawing()) return;
  CFormulaCharPaibanArea::Draw(pGraphics, nFlags);
}

CPinyinLabelPinyinPaibanArea::CPinyinLabelPinyinPaibanArea(CDrawObject* pParent) : CFormulaCharPaibanArea(pParent) {}

int CPinyinLabelPinyinPaibanArea::GetObjectType() const { return PINYIN_PINYIN_AREA_TYPE_ID; }

void CPinyinLabelPinyinPaibanArea::ApplySlotFont(LOGFONTA& lf) const { SetFontSongTi(lf); }
