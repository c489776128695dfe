#include "objects/formula/formulaslotareas.h"

#include "model/descriptors.h"
#include "model/measure.h"
#include "objects/formula/formula.h"

IMPLEMENT_DYNCREATE(CFormulaCharPaibanArea, CCharPaibanArea)
IMPLEMENT_DYNCREATE(CFormulaLinePaibanArea, CLinePaibanArea)

namespace {

// Puts the end mark of a freshly set-up slot in the slot face (a copy of its font at the same
// size, found or added in the document's font table) and answers the ascent of the empty line
// in 0.01 mm, measured as a layout measures an empty line (the end mark's font at the zoom in
// effect), or -1 when it cannot be measured (no document, no font). The template's baseline
// hangs on this ascent: one taken otherwise would place the template, and its line, apart
// from where a layout of the same slot puts them.
template <class Apply>
int SetSlotFace(CPaibanArea* pSlot, Apply apply) {
  const int nLast = pSlot->m_arrAttr.GetSize() - 1;
  CDrawObject* pEngine = pSlot->FindHostEngine();
  if (nLast < 0 || pEngine == nullptr) return -1;
  const WORD nIndex = pSlot->m_arrAttr[nLast];
  const CFontDescr* pFont = nIndex < ATTR_TRAIL_BYTE ? pEngine->GetFontDescr(nIndex) : nullptr;
  if (pFont == nullptr) return -1;
  CFontDescr face(*pFont);
  apply(face.m_lf);
  const int nNew = pEngine->FindOrAddFont(face, TRUE);
  if (nNew >= 0 && nNew < ATTR_TRAIL_BYTE) pSlot->m_arrAttr[nLast] = static_cast<WORD>(nNew);
  CSize size;
  int nAscent = -1;
  pSlot->MeasureRange(size, 0, 0, &nAscent, nullptr, TRUE);
  return nAscent;
}

CPaibanArea* TemplateParentArea(const CDrawObject* pTemplate) {
  return pTemplate != nullptr ? pTemplate->GetParentArea() : nullptr;
}

// A slot's x and y are measured like its template's, from the template's anchor line in the
// template's own parent area, so the slot sits at its offset inside the template's rectangle.
// The base rule would take the template as the area holding the anchor line, counting the
// template's own place twice.
CRect& SlotRect(const CPaibanArea* pSlot, CRect& rc) {
  const CDrawObject* pTemplate = pSlot->m_pParent;
  if (pTemplate == nullptr) return pSlot->CDrawObject::GetRect(rc);
  pTemplate->GetRect(rc);
  const LONG left = rc.left + pSlot->m_x - pTemplate->m_x;
  const LONG top = rc.top + pSlot->m_y - pTemplate->m_y;
  rc.SetRect(left, top, left + pSlot->m_nWidth, top + pSlot->m_nHeight);
  return rc;
}

BOOL IsInLabelTemplate(const CDrawObject* pTemplate) {
  return IsClassNamed(pTemplate, "CDrawObject_Formula_Label");
}

}  // namespace

// ---- One-line slot ----

CFormulaCharPaibanArea::CFormulaCharPaibanArea(CDrawObject* pParent) : CCharPaibanArea(pParent) {}

int CFormulaCharPaibanArea::GetObjectType() const { return FORMULA_CHAR_AREA_TYPE_ID; }

BOOL CFormulaCharPaibanArea::InitAfterInsert(const int* pFontSize) {
  if (!CCharPaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  const int nAscent = SetSlotFace(this, [this](LOGFONTA& lf) { ApplySlotFont(lf); });
  m_nWidth = GetContextFontHeight() / 2;
  const int nHeight = MeasureLine(0);
  m_nHeight = nHeight;
  m_nLineHeight = nHeight;
  if (nAscent >= 0) m_nLineAscent = nAscent;
  return TRUE;
}

CRect& CFormulaCharPaibanArea::GetRect(CRect& rc) const { return SlotRect(this, rc); }

CPaibanArea* CFormulaCharPaibanArea::GetParentArea() const { return TemplateParentArea(m_pParent); }

BOOL CFormulaCharPaibanArea::IsMathInput() const { return !IsInLabelTemplate(m_pParent); }

void CFormulaCharPaibanArea::ApplySlotFont(LOGFONTA& lf) const { ApplyStandardFont(lf, &g_StandardFonts[0]); }

// ---- Multi-line slot ----

CFormulaLinePaibanArea::CFormulaLinePaibanArea(CDrawObject* pParent) : CLinePaibanArea(pParent) {}

int CFormulaLinePaibanArea::GetObjectType() const { return FORMULA_LINE_AREA_TYPE_ID; }

BOOL CFormulaLinePaibanArea::InitAfterInsert(const int* pFontSize) {
  if (!CLinePaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  SetLineTop(0, 0);
  const int nAscent = SetSlotFace(this, [](LOGFONTA& lf) { ApplyStandardFont(lf, &g_StandardFonts[0]); });
  const int nHeight = MeasureLine(0);
  SetLineHeight(0, nHeight);
  m_nHeight = nHeight;
  if (nAscent >= 0) SetLineAscent(0, nAscent);
  if (m_nWidth < GetContextFontHeight() / 2) m_nWidth = GetContextFontHeight() / 2;
  return TRUE;
}

CRect& CFormulaLinePaibanArea::GetRect(CRect& rc) const { return SlotRect(this, rc); }

CPaibanArea* CFormulaLinePaibanArea::GetParentArea() const { return TemplateParentArea(m_pParent); }

BOOL CFormulaLinePaibanArea::ShowsParagraphMark(int) const { return FALSE; }

int CFormulaLinePaibanArea::GetLineSpacing(int nLine, int* pAbove, int* pPrevBelow, int* pBelow) const {
  const CDrawObject_Formula* pTemplate = dynamic_cast<const CDrawObject_Formula*>(m_pParent);
  const int nHalf = pTemplate != nullptr ? pTemplate->GetTemplateGap() / 2 : 150;
  const int nAbove = nLine > 0 ? nHalf : 0;
  const int nBelow = nLine < GetLineCount() - 1 ? nHalf : 0;
  if (pAbove != nullptr) *pAbove = nAbove;
  if (pPrevBelow != nullptr) *pPrevBelow = nAbove;
  if (pBelow != nullptr) *pBelow = nBelow;
  return nAbove + nBelow;
}

BOOL CFormulaLinePaibanArea::IsMathInput() const { return TRUE; }
