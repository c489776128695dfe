/*
 * Sizes and places the script templates, whose slots are either stacked or set beside a base. Each
 * family has one set of measuring code, and the kinds differ only in what small virtual methods
 * answer: the stack order and slot count, or four yes/no traits. Remeasure computes the size from
 * the slots, LayoutChildren places them, and GetBaseline repeats the same sums, so a change to one
 * must be carried into the others. A side script without a base slot takes its base height and
 * ascent from its neighbour in the text on each call, so its size can change without any edit to
 * its own slots.
 */
#include "objects/formula/scripts.h"

#include <algorithm>

#include "model/descriptors.h"
#include "model/paibanarea.h"
#include "objects/formula/formulaslotareas.h"

// The two abstract bases use IMPLEMENT_DYNAMIC because they cannot be created by class; they still
// need runtime class data for the IsKindOf test in MeasureNeighbour.
IMPLEMENT_DYNAMIC(CDrawObject_Formula_Label, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Label_Up, CDrawObject_Formula_Label)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Label_Dn, CDrawObject_Formula_Label_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Label_UpDn, CDrawObject_Formula_Label_Up)
IMPLEMENT_DYNAMIC(CDrawObject_Formula_Label_LR, CDrawObject_Formula_Label)

namespace {

int ScriptSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }
// A null slot counts as 0 here and in ScriptAreaWidth, so sums and maxima may include a second
// script that does not exist.
int ScriptAreaHeight(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nHeight) : 0; }
int ScriptAreaWidth(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nWidth) : 0; }

// Only enlarges, and skips null, so it can be called for a missing second script.
void RaiseSize(CPaibanArea* p, int nWidth, int nHeight) {
  if (p == nullptr) return;
  if (p->m_nWidth < nWidth) p->m_nWidth = nWidth;
  if (p->m_nHeight < nHeight) p->m_nHeight = nHeight;
}

}  // namespace

BOOL CDrawObject_Formula_Label::HasValidSlots() const {
  if (GetSlotCount() != GetExpectedSlotCount()) return FALSE;
  for (int i = 0; i < GetSlotCount(); ++i)
    if (!IsCharSlot(i)) return FALSE;
  return TRUE;
}

BOOL CDrawObject_Formula_Label::KeepsTypedSigns() const { return TRUE; }

// ---- Labels above and below ----

int CDrawObject_Formula_Label_Up::GetObjectType() const { return 1301; }
int CDrawObject_Formula_Label_Up::GetExpectedSlotCount() const { return 2; }

// Fills the array from top to bottom. The caller provides room for three entries, the largest
// count an override writes.
void CDrawObject_Formula_Label_Up::GetStackOrder(CPaibanArea** ppSlots, int& nCount) const {
  ppSlots[0] = GetSlot(1);
  ppSlots[1] = GetSlot(0);
  nCount = 2;
}

BOOL CDrawObject_Formula_Label_Up::InitAfterInsert(const int* pFontSize) {
  const int nSize = ScriptSizeOf(pFontSize);
  m_nHeight = 0;
  for (int i = 0; i < GetExpectedSlotCount(); ++i) {
    // The base must be created first, because slot 0 is taken as the base everywhere else. A size
    // of 240 gives labels of 144.
    CPaibanArea* p = AddSlot(TRUE, i == 0 ? nSize : nSize * 3 / 5);
    m_nHeight += p->m_nHeight;
  }
  m_nWidth = ScriptAreaWidth(GetSlot(0));
  return TRUE;
}

// The widest slot and the total height do not depend on the order, so the labels below and on both
// sides inherit this unchanged.
int CDrawObject_Formula_Label_Up::Remeasure() {
  LONG nWidth = 0;
  LONG nHeight = 0;
  for (int i = 0; i < GetSlotCount(); ++i) {
    nWidth = std::max<LONG>(nWidth, ScriptAreaWidth(GetSlot(i)));
    nHeight += ScriptAreaHeight(GetSlot(i));
  }
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Label_Up::LayoutChildren() {
  if (!HasValidSlots()) return;
  CPaibanArea* slots[3] = {};
  int nCount = 0;
  GetStackOrder(slots, nCount);
  int nWidest = 0;
  for (int i = 0; i < nCount; ++i) nWidest = std::max(nWidest, ScriptAreaWidth(slots[i]));
  int y = 0;
  for (int i = 0; i < nCount; ++i) {
    // Centres in the widest slot: with widths of 300 and 100 the narrower one starts at 100.
    PlaceSlot(slots[i], (nWidest - ScriptAreaWidth(slots[i])) / 2, y);
    y += ScriptAreaHeight(slots[i]);
  }
}

int CDrawObject_Formula_Label_Up::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  CPaibanArea* slots[3] = {};
  int nCount = 0;
  GetStackOrder(slots, nCount);
  const CPaibanArea* pBase = GetSlot(0);
  int nAbove = 0;
  // Adds up what stands above the base. A label 150 high over a base with an ascent of 200 gives
  // 350; with the label below, the loop ends at once and 200 remains.
  for (int i = 0; i < nCount && slots[i] != pBase; ++i) nAbove += ScriptAreaHeight(slots[i]);
  return (pBase != nullptr ? pBase->GetLineAscent(0) : 0) + nAbove;
}

int CDrawObject_Formula_Label_Dn::GetObjectType() const { return 1302; }

void CDrawObject_Formula_Label_Dn::GetStackOrder(CPaibanArea** ppSlots, int& nCount) const {
  ppSlots[0] = GetSlot(0);
  ppSlots[1] = GetSlot(1);
  nCount = 2;
}

int CDrawObject_Formula_Label_UpDn::GetObjectType() const { return 1303; }
int CDrawObject_Formula_Label_UpDn::GetExpectedSlotCount() const { return 3; }

void CDrawObject_Formula_Label_UpDn::GetStackOrder(CPaibanArea** ppSlots, int& nCount) const {
  ppSlots[0] = GetSlot(1);
  ppSlots[1] = GetSlot(0);
  ppSlots[2] = GetSlot(2);
  nCount = 3;
}

// ---- Side scripts ----

int CDrawObject_Formula_Label_LR::GetExpectedSlotCount() const {
  // Three slots for a base with both scripts, two for the same kind attached to its neighbour, one
  // for an attached single script.
  return (IsAttached() ? 0 : 1) + (HasUpperScript() ? 1 : 0) + (HasLowerScript() ? 1 : 0);
}

CPaibanArea* CDrawObject_Formula_Label_LR::GetBaseSlot() const { return IsAttached() ? nullptr : GetSlot(0); }
// Without a superscript this is the subscript, so callers ask HasUpperScript before they position
// it. An attached kind has no base slot, which moves the script indexes down by one.
CPaibanArea* CDrawObject_Formula_Label_LR::GetFirstScript() const { return GetSlot(IsAttached() ? 0 : 1); }
CPaibanArea* CDrawObject_Formula_Label_LR::GetSecondScript() const {
  return HasUpperScript() && HasLowerScript() ? GetSlot(IsAttached() ? 1 : 2) : nullptr;
}

// The two shares add up to the base height, so paired scripts meet without overlapping. For h =
// 400 they are 160 and 240: the superscript ends 160 below the base's top, and the subscript
// starts there.
int CDrawObject_Formula_Label_LR::GetUpperOverlap(int h) const { return HasUpperScript() ? h * 40 / 100 : 0; }
int CDrawObject_Formula_Label_LR::GetLowerOverlap(int h) const { return HasLowerScript() ? h * 60 / 100 : 0; }

int CDrawObject_Formula_Label_LR::GetBaseHeight(int* pAscent) const {
  int nHeight = 0;
  int nAscent = 0;
  if (const CPaibanArea* pBase = GetBaseSlot()) {
    nHeight = pBase->m_nHeight;
    nAscent = pBase->GetLineAscent(0);
  } else {
    MeasureNeighbour(nHeight, nAscent);
  }
  if (pAscent != nullptr) *pAscent = nAscent;
  return nHeight;
}

void CDrawObject_Formula_Label_LR::MeasureNeighbour(int& nHeight, int& nAscent) const {
  const CPaibanArea* pArea = GetParentArea();
  CDrawObject* pEngine = FindHostEngine();
  // The size and ascent of a font of the document (the first one when the template stands
  // in no text yet, or finds nothing beside it).
  auto fromFont = [&](int nFont) {
    // With no engine or no such font, height and ascent both fall back to the default, so the
    // results are always set.
    const CFontDescr* pFont = pEngine != nullptr ? pEngine->GetFontDescr(nFont) : nullptr;
    if (pFont == nullptr) {
      nHeight = DEFAULT_CONTEXT_FONT_HEIGHT;
      nAscent = DEFAULT_CONTEXT_FONT_HEIGHT;
      return;
    }
    nHeight = TwipsToHimetric(pFont->m_nSize);
    const int nPixels = pEngine->GetFontAscentPixels(*pFont);
    // A negative pixel count means no usable ascent; the full height then serves as the ascent.
    nAscent = nPixels >= 0 ? pEngine->PixelsToHimetric(nPixels) : nHeight;
  };
  const int nPos = pArea != nullptr ? pArea->FindObjectPosition(this) : -1;
  if (nPos < 0) {
    fromFont(0);
    return;
  }
  const int nLength = pArea->GetTextLength();
  // Left scripts and a script at the area's start hang on the next character, the others on
  // the one before.
  bool bForward = IsLeftScript() || nPos == 0;
  int i = nPos;
  for (;;) {
    i += bForward ? 1 : -1;
    if (i < 0 || i >= nLength) break;
    // Values from ATTR_OBJECT up mark an embedded object; lower ones are used as a font index,
    // except the trail byte mark.
    const WORD w = pArea->GetCharAttribute(i);
    if (w >= ATTR_OBJECT) {
      const CDrawObject* pObject = pArea->GetObjectAt(i);
      if (pObject == nullptr) continue;
      if (pObject->IsKindOf(RUNTIME_CLASS(CDrawObject_Formula_Label))) {
        // Scripts in a row share one base; a row that starts the area hangs on what follows.
        if (!bForward && i == 0) {
          // Starts again from the template itself, now forwards. With labels at 0 and 1, the one
          // at 1 steps back to 0, turns, and measures what stands at 2. The turn happens once at
          // most, so the walk ends.
          bForward = true;
          i = nPos;
        }
        continue;
      }
      nHeight = pObject->m_nHeight;
      nAscent = pObject->GetBaselineOffset(pArea->GetFontIndexAt(i));
      return;
    }
    // Walking backwards meets a two-byte character at its trail byte; the font index is then read
    // from the byte before.
    fromFont(w == ATTR_TRAIL_BYTE && i > 0 ? pArea->GetCharAttribute(i - 1) : w);
    return;
  }
  fromFont(0);
}

// Grows slots that are too small, before anything reads their sizes. For a context font height of
// 400 the base gets at least 200 by 400 and each script 100 by 200.
void CDrawObject_Formula_Label_LR::RaiseSlotMinimums() {
  CPaibanArea* pBase = GetBaseSlot();
  int c = GetContextFontHeight();
  if (pBase != nullptr) {
    c = pBase->GetContextFontHeight();
    RaiseSize(pBase, c / 2, c);
  }
  RaiseSize(GetFirstScript(), c / 4, c / 2);
  RaiseSize(GetSecondScript(), c / 4, c / 2);
}

BOOL CDrawObject_Formula_Label_LR::InitAfterInsert(const int* pFontSize) {
  const int nSize = ScriptSizeOf(pFontSize);
  int h = 0;
  LONG nWidth = 0;
  if (!IsAttached()) {
    CPaibanArea* pBase = AddSlot(TRUE, nSize);
    h = pBase->m_nHeight;
    nWidth = pBase->m_nWidth;
  } else {
    // The height a base at this size would have: a one-line slot measured and dropped.
    CFormulaCharPaibanArea* pProbe = new CFormulaCharPaibanArea(this);
    int nProbeSize = nSize;
    pProbe->InitAfterInsert(&nProbeSize);
    h = pProbe->m_nHeight;
    delete pProbe;
  }
  CPaibanArea* p1 = AddSlot(TRUE, nSize * 3 / 5);
  CPaibanArea* p2 = HasUpperScript() && HasLowerScript() ? AddSlot(TRUE, nSize * 3 / 5) : nullptr;
  // Both scripts share one column, as wide as the wider of them. An attached kind adds no base
  // width.
  m_nWidth = nWidth + std::max(ScriptAreaWidth(p1), ScriptAreaWidth(p2));
  m_nHeight = h + ScriptAreaHeight(p1);
  if (p2 != nullptr)
    m_nHeight += ScriptAreaHeight(p2) - GetUpperOverlap(h) - GetLowerOverlap(h);
  else
    m_nHeight -= HasUpperScript() ? GetUpperOverlap(h) : GetLowerOverlap(h);
  return TRUE;
}

int CDrawObject_Formula_Label_LR::Remeasure() {
  if (!HasValidSlots()) return 0;
  RaiseSlotMinimums();
  const CPaibanArea* pBase = GetBaseSlot();
  const CPaibanArea* p1 = GetFirstScript();
  const CPaibanArea* p2 = GetSecondScript();
  LONG nWidth = pBase != nullptr ? std::max(ScriptAreaWidth(pBase), pBase->GetContextFontHeight() / 2) : 0;
  // Read after the minimums are raised, since they can make the base taller. With h = 400 and a
  // script 240 high, a superscript gives 400 + 240 - 160 = 480 and a subscript 400.
  const int h = GetBaseHeight(nullptr);
  LONG nHeight = h + ScriptAreaHeight(p1);
  if (p2 != nullptr) {
    nWidth += std::max(ScriptAreaWidth(p1), ScriptAreaWidth(p2));
    nHeight += ScriptAreaHeight(p2) - GetUpperOverlap(h) - GetLowerOverlap(h);
  } else {
    nWidth += ScriptAreaWidth(p1);
    nHeight -= HasUpperScript() ? GetUpperOverlap(h) : GetLowerOverlap(h);
  }
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Label_LR::LayoutChildren() {
  if (!HasValidSlots()) return;
  RaiseSlotMinimums();
  CPaibanArea* pBase = GetBaseSlot();
  CPaibanArea* p1 = GetFirstScript();
  CPaibanArea* p2 = GetSecondScript();
  int a = 0;
  const int h = GetBaseHeight(&a);
  // The script column of left scripts stands before the base.
  const int k = IsLeftScript() ? std::max(ScriptAreaWidth(p1), ScriptAreaWidth(p2)) : 0;
  // Heights measured down from the text baseline; the template's top is the superscript's.
  const int nTop = HasUpperScript() ? GetUpperOverlap(h) - ScriptAreaHeight(p1) - a : -a;
  // Subtracting nTop turns baseline distances into offsets from the template's top. With h = 400,
  // a = 320 and a superscript 240 high, nTop is -400, the base lands at 80 and the subscript at
  // 240, right below the superscript.
  const int nLowY = h - a - GetLowerOverlap(h) - nTop;
  auto scriptX = [&](const CPaibanArea* p) {
    // Left scripts are aligned right, against the base: in a column of 200, a script 120 wide
    // starts at 80. Right scripts start at the base's right edge, or at 0 when attached.
    if (IsLeftScript()) return k - ScriptAreaWidth(p);
    return pBase != nullptr ? ScriptAreaWidth(pBase) : 0;
  };
  if (pBase != nullptr) PlaceSlot(pBase, k, -a - nTop);
  PlaceSlot(p1, scriptX(p1), HasUpperScript() ? 0 : nLowY);
  if (p2 != nullptr) PlaceSlot(p2, scriptX(p2), nLowY);
}

// An unchanged size ends here, without laying out the line. A template that is not found in its
// area keeps the new size, but there is no line to lay out.
void CDrawObject_Formula_Label_LR::Recompute() {
  if (Remeasure() == 0) return;
  CPaibanArea* pArea = GetParentArea();
  const int nPos = pArea != nullptr ? pArea->FindObjectPosition(this) : -1;
  if (nPos >= 0) pArea->LayoutLines(pArea->LineFromPosition(nPos), -1);
}

// Must equal -nTop in LayoutChildren, or the base would leave the text's baseline: 240 + 320 - 160
// = 400 in the example there. With only a subscript the base is at the top, and its ascent is
// enough.
int CDrawObject_Formula_Label_LR::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  int a = 0;
  const int h = GetBaseHeight(&a);
  if (HasUpperScript()) return ScriptAreaHeight(GetFirstScript()) + a - GetUpperOverlap(h);
  return a;
}

// The four flags carry the whole difference in slots, size and placement between these kinds.
// Their order is attached, left, upper, lower; swapping two still compiles.
#define FORMULA_SCRIPT_IMPL(Name, Id, Attached, Left, Upper, Lower) \
  IMPLEMENT_DYNCREATE(Name, CDrawObject_Formula_Label_LR)           \
  int Name::GetObjectType() const { return Id; }                    \
  BOOL Name::IsAttached() const { return Attached; }                \
  BOOL Name::IsLeftScript() const { return Left; }                  \
  BOOL Name::HasUpperScript() const { return Upper; }               \
  BOOL Name::HasLowerScript() const { return Lower; }

// At least one of the last two flags must be TRUE, because the layout code uses the first script
// without a null check.
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label_LeftUp, 1304, FALSE, TRUE, TRUE, FALSE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label_LeftDn, 1305, FALSE, TRUE, FALSE, TRUE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label_LeftUpDn, 1306, FALSE, TRUE, TRUE, TRUE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label_RightUp, 1307, FALSE, FALSE, TRUE, FALSE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label_RightDn, 1308, FALSE, FALSE, FALSE, TRUE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label_RightUpDn, 1309, FALSE, FALSE, TRUE, TRUE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label0_LeftUp, 1311, TRUE, TRUE, TRUE, FALSE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label0_LeftDn, 1312, TRUE, TRUE, FALSE, TRUE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label0_LeftUpDn, 1313, TRUE, TRUE, TRUE, TRUE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label0_RightUp, 1314, TRUE, FALSE, TRUE, FALSE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label0_RightDn, 1315, TRUE, FALSE, FALSE, TRUE)
FORMULA_SCRIPT_IMPL(CDrawObject_Formula_Label0_RightUpDn, 1316, TRUE, FALSE, TRUE, TRUE)
#undef FORMULA_SCRIPT_IMPL
