#include "objects/chemistry/chemistryareas.h"

#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/measure.h"
#include "model/pagearea.h"
#include "platform/core/module.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CChemistryEquationPaibanArea, CFormulaCharPaibanArea)
IMPLEMENT_DYNCREATE(CChemistryMoleculaFloatPaibanArea, CChemistryEquationPaibanArea)

namespace {

BOOL IsAsciiLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
BOOL IsDigitByte(UINT c) { return c >= '0' && c <= '9'; }

// The character in front of nPos: its first byte and whether it is a double-byte character.
// The text is walked from the start, so a trail byte is never read as a character of its own.
BOOL CharBefore(const CPaibanArea* pArea, int nPos, BYTE* pFirst) {
  int nStart = -1;
  BOOL bDouble = FALSE;
  for (int i = 0; i < nPos && i < pArea->GetTextLength();) {
    const BOOL bPair = i + 1 < pArea->GetTextLength() && pArea->m_arrAttr[i + 1] == ATTR_TRAIL_BYTE;
    nStart = i;
    bDouble = bPair;
    i += bPair ? 2 : 1;
  }
  if (nStart < 0) return FALSE;
  *pFirst = (BYTE)pArea->m_strText[nStart];
  return bDouble ? FALSE : TRUE;
}

// An entry of the document's font table, null outside it or without a document.
const CFontDescr* DocumentFont(const CDrawObject* pArea, int nIndex) {
  const CDrawObject* pEngine = pArea->FindHostEngine();
  return pEngine != nullptr && nIndex >= 0 && nIndex < ATTR_TRAIL_BYTE ? pEngine->GetFontDescr(nIndex) : nullptr;
}

}  // namespace

// ---- Equation area ----

CChemistryEquationPaibanArea::CChemistryEquationPaibanArea(CDrawObject* pParent) : CFormulaCharPaibanArea(pParent) {}

int CChemistryEquationPaibanArea::GetObjectType() const { return CHEMISTRY_AREA_TYPE_ID; }

BYTE CChemistryEquationPaibanArea::GetLayoutMode() const {
  return m_pParent != nullptr && !m_pParent->IsTypesettingArea() ? m_pParent->GetLayoutMode()
                                                                 : CFormulaCharPaibanArea::GetLayoutMode();
}

BOOL CChemistryEquationPaibanArea::InitAfterInsert(const int*) {
  // The size asked for plays no part: the end mark takes the first font's size.
  if (!CCharPaibanArea::InitAfterInsert(nullptr)) return FALSE;
  CDrawObject* pEngine = FindHostEngine();
  const int nLast = m_arrAttr.GetSize() - 1;
  const CFontDescr* pFirst = pEngine != nullptr ? pEngine->GetFontDescr(0) : nullptr;
  if (pFirst != nullptr && nLast >= 0) {
    CFontDescr face(*pFirst);
    SetFontTimesNewRoman(face.m_lf);
    const int nIndex = pEngine->FindOrAddFont(face, TRUE);
    if (nIndex >= 0 && nIndex < ATTR_TRAIL_BYTE) m_arrAttr[nLast] = (WORD)nIndex;
  }
  m_nWidth = GetContextFontHeight() / 2;
  const int nHeight = MeasureLine(0);
  m_nHeight = nHeight;
  m_nLineHeight = nHeight;
  // The ascent a layout gives the empty line (the end mark's font at the zoom in effect): the
  // template's baseline hangs on it, and one taken from the face's cell proportions would
  // stand the template, and its line, apart from where a layout of the same slot puts them.
  if (pEngine != nullptr) {
    CSize size;
    int nAscent = 0;
    MeasureRange(size, 0, 0, &nAscent, nullptr, TRUE);
    if (nAscent > 0) m_nLineAscent = nAscent;
  }
  return TRUE;
}

WORD CChemistryEquationPaibanArea::ChemistryTypingFont(UINT nChar, WORD nTyping) {
  if (nChar < 32) return nTyping;
  const CFontDescr* pTyping = DocumentFont(this, nTyping);
  if (!IsDigitByte(nChar)) {
    // Anything but a digit leaves a shifted font: the nearest real font in front of the
    // character before the caret, else the end mark's.
    if (pTyping == nullptr || pTyping->m_nShift == 0) return nTyping;
    const int nFonts = GetFontCount();
    for (int i = m_nCaret - 2; i >= 0 && i < m_arrAttr.GetSize(); --i) {
      const WORD w = m_arrAttr[i];
      if (w != nTyping && w < nFonts) return w;
    }
    const int nLast = m_arrAttr.GetSize() - 1;
    return nLast >= 0 ? m_arrAttr[nLast] : nTyping;
  }
  // A digit after a letter or ")" is a subscript; after anything else it keeps the font.
  BYTE cBefore = 0;
  if (m_nCaret < 1 || !CharBefore(this, m_nCaret, &cBefore)) return nTyping;
  if (!IsAsciiLetter(cBefore) && cBefore != ')') return nTyping;
  CDrawObject* pEngine = FindHostEngine();
  if (pTyping == nullptr || pEngine == nullptr) return nTyping;
  CFontDescr sub(*pTyping);
  sub.m_nSize = (WORD)(pTyping->m_nSize * 3 / 5);
  sub.m_nShift = CHEMISTRY_SUBSCRIPT_SHIFT;
  const int nIndex = pEngine->FindOrAddFont(sub, TRUE);
  return nIndex >= 0 && nIndex < ATTR_TRAIL_BYTE ? (WORD)nIndex : nTyping;
}

BOOL CChemistryEquationPaibanArea::OnChar(UINT nChar) {
  const tagAreaEditServices s = GetAreaEditServices(FindHostEngine());
  // The rules look at single bytes: the trail byte of a character waits with its lead.
  const BOOL bTrail = s && s.pTyping->GetPendingLeadByte() >= 2;
  if (s && !bTrail) {
    const WORD nTyping = s.pTyping->GetTypingFont();
    const WORD nNew = ChemistryTypingFont(nChar, nTyping);
    if (nNew != nTyping) s.pTyping->SetTypingFont(nNew);
  }
  return CFormulaCharPaibanArea::OnChar(nChar);
}

int CChemistryEquationPaibanArea::GetLineContentWidth(int) const {
  int nPageWidth = PAGE_DEFAULT_WIDTH;
  int nPageHeight = PAGE_DEFAULT_HEIGHT;
  CRect rcMargins(PAGE_DEFAULT_SIDE_MARGIN, PAGE_DEFAULT_TOP_MARGIN, PAGE_DEFAULT_SIDE_MARGIN,
                  PAGE_DEFAULT_BOTTOM_MARGIN);
  if (const auto* pPages = dynamic_cast<const CPagePaibanArea*>(FindHostEngine()))
    pPages->GetPageGeometry(nPageWidth, nPageHeight, rcMargins);
  CRect rc;
  GetRect(rc);
  return nPageWidth - rcMargins.left - rc.left;
}

BOOL CChemistryEquationPaibanArea::IsMathInput() const { return FALSE; }
BOOL CChemistryEquationPaibanArea::IsChemistryInput() const { return TRUE; }

// ---- Atom label ----

BOOL IsAtomLabelByte(UINT nChar) {
  return IsDigitByte(nChar) || (nChar < 0x80 && IsAsciiLetter((BYTE)nChar)) || nChar == '+' || nChar == '-' ||
         nChar == CHAR_BACKSPACE || nChar == CHAR_DELETE;
}

CChemistryMoleculaFloatPaibanArea::CChemistryMoleculaFloatPaibanArea(CDrawObject* pParent)
    : CChemistryEquationPaibanArea(pParent) {}

int CChemistryMoleculaFloatPaibanArea::GetObjectType() const { return CHEMISTRY_LABEL_AREA_TYPE_ID; }

HCURSOR CChemistryMoleculaFloatPaibanArea::GetCursor(int x, int y) {
  CDrawObject* pEngine = FindHostEngine();
  const tagAreaEditServices s = GetAreaEditServices(pEngine);
  const CDrawObject* pInner = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
  if (CDrawObject* pSelected = s ? s.pSelection->GetSelectedObject() : nullptr) pInner = pSelected->GetParentArea();
  for (int nDepth = 0; pInner != nullptr && nDepth < 64; ++nDepth) {
    if (pInner == this) return CChemistryEquationPaibanArea::GetCursor(x, y);
    const CPaibanArea* pUp = pInner->GetParentArea();
    if (pUp == pInner) break;
    pInner = pUp;
  }
  if (HCURSOR h = LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(CHEMISTRY_OBJECT_CURSOR))) return h;
  return LoadCursorA(nullptr, IDC_ARROW);
}

BOOL CChemistryMoleculaFloatPaibanArea::IsLabelTextArea() const { return TRUE; }

BOOL CChemistryMoleculaFloatPaibanArea::OnChar(UINT nChar) {
  if (!IsAtomLabelByte(nChar)) return FALSE;
  return CChemistryEquationPaibanArea::OnChar(nChar);
}
