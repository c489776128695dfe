// The pinyin conversions of a text run (model/pinyinhooks.h), which the pinyin commands of
// the Chinese menu run: automatic pinyin puts a pinyin label (the reading above its
// character) in place of every hanzi of the selection; hanzi to pinyin turns the selected run
// into one pinyin frame holding a pinyin word per hanzi.
#include <algorithm>
#include <string>
#include <vector>

#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/pinyinhooks.h"
#include "objects/formula/pinyin.h"
#include "objects/formula/pinyinlookup.h"

namespace {

// The area's text is laid out again until it is stable from the line on.
constexpr int PINYIN_LAYOUT_UNTIL_STABLE = -1;

BYTE ByteAt(const CPaibanArea* pArea, int nPos) {
  return static_cast<BYTE>(pArea->m_strText.str()[static_cast<size_t>(nPos)]);
}

// Whether a hanzi starts at the position (an object placeholder never does).
BOOL IsHanziAt(const CPaibanArea* pArea, int nPos, int nEnd) {
  if (nPos + 1 >= nEnd || pArea->m_arrAttr[nPos] >= ATTR_TRAIL_BYTE) return FALSE;
  return ByteAt(pArea, nPos) >= 0xB0 && ByteAt(pArea, nPos + 1) >= 0xA0;
}

// A double-byte symbol (both bytes 0xA0 or more) other than a hanzi.
BOOL IsSymbolAt(const CPaibanArea* pArea, int nPos, int nEnd) {
  if (nPos + 1 >= nEnd || pArea->m_arrAttr[nPos] >= ATTR_TRAIL_BYTE) return FALSE;
  return ByteAt(pArea, nPos) >= 0xA0 && ByteAt(pArea, nPos + 1) >= 0xA0;
}

// The font of the character at the position (its word, or the font in effect there).
WORD FontAt(const CPaibanArea* pArea, int nPos) {
  const WORD w = pArea->m_arrAttr[nPos];
  return w < ATTR_TRAIL_BYTE ? w : static_cast<WORD>(pArea->GetFontIndexAt(nPos));
}

// The size of the document's font (the engine's font table), 240 twips when it has none.
int FontSize(const CPaibanArea* pArea, WORD nFont) {
  const CDrawObject* pEngine = pArea->FindHostEngine();
  const CFontDescr* pFont = pEngine != nullptr ? pEngine->GetFontDescr(nFont) : nullptr;
  return pFont != nullptr ? pFont->m_nSize : 240;
}

// Puts the bytes into the area at the position, every byte with the word, the second bytes of
// double-byte characters marked; the area's positions move with them.
void InsertText(CPaibanArea* pArea, int nPos, const std::string& bytes, WORD nWord) {
  if (bytes.empty()) return;
  AreaInsertBytes(pArea, nPos, bytes, std::vector<WORD>(bytes.size(), nWord));
  const int nCount = static_cast<int>(bytes.size());
  pArea->MarkTrailBytes(nPos, nPos + nCount);
  pArea->ShiftPositions(nCount, nPos);
}

// Text put into an empty slot (or at the end of a slot, before its final mark).
void AppendToSlot(CPaibanArea* pSlot, const std::string& bytes, WORD nWord) {
  InsertText(pSlot, std::max(0, pSlot->GetTextLength() - 1), bytes, nWord);
}

// The object's placeholder at the position of the area, the object appended to its list.
void InsertPlaceholderAt(CPaibanArea* pArea, int nPos, CDrawObject* pObject) {
  const WORD nWord = static_cast<WORD>(ATTR_OBJECT + pArea->m_arrObjects.GetSize());
  AreaInsertBytes(pArea, nPos, std::string(1, ' '), std::vector<WORD>(1, nWord));
  pArea->m_arrObjects.Add(pObject);
  pArea->ShiftPositions(1, nPos);
}

// At most 4 bytes of the option, never half a double-byte character.
std::string Affix(const CString& str) {
  const std::string& s = str.str();
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const size_t n = static_cast<BYTE>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
    if (out.size() + n > 4) break;
    out.append(s, i, n);
    i += n;
  }
  return out;
}

int LabelHanzi(CPaibanArea* pArea, int s, int* pEnd, const CString& strPrefix, const CString& strSuffix, int nMode) {
  const std::string prefix = Affix(strPrefix);
  const std::string suffix = Affix(strSuffix);
  int e = *pEnd;
  int nConverted = 0;
  for (int p = s; p < e;) {
    if (pArea->m_arrAttr[p] >= ATTR_TRAIL_BYTE) {
      ++p;
      continue;
    }
    if (!IsHanziAt(pArea, p, e)) {
      p += IsSymbolAt(pArea, p, e) ? 2 : 1;
      continue;
    }
    const std::string hanzi = pArea->m_strText.str().substr(static_cast<size_t>(p), 2);
    const CString strReading = LookupPinyin(CString(hanzi.c_str()), 1);
    if (strReading.IsEmpty()) break;

    // The label: the character below (left empty when it is neither shown nor printed), the
    // reading above.
    const WORD nFont = FontAt(pArea, p);
    const int nSize = FontSize(pArea, nFont);
    auto* pLabel = new CDrawObject_Formula_Label_Up_Pinyin;
    pLabel->m_pParent = pArea;
    pLabel->m_nAnchorLine = pArea->LineFromPosition(p);
    pLabel->m_bHideWhenPrinting = nMode == 2 ? 1 : 0;
    pLabel->InitAfterInsert(&nSize);
    CPaibanArea* pBase = pLabel->GetSlot(0);
    CPaibanArea* pReading = pLabel->GetSlot(1);
    if (nMode != 1) AppendToSlot(pBase, hanzi, nFont);
    AppendToSlot(pReading, strReading.str(), pReading->m_arrAttr[0]);

    // In the text the character becomes the label's placeholder.
    AreaRemoveBytes(pArea, p + 1, 1);
    pArea->ShiftPositions(-1, p + 1);
    pArea->m_strText.SetAt(p, ' ');
    pArea->m_arrAttr[p] = static_cast<WORD>(ATTR_OBJECT + pArea->m_arrObjects.GetSize());
    pArea->m_arrObjects.Add(pLabel);
    InsertText(pArea, p + 1, suffix, nFont);
    InsertText(pArea, p, prefix, nFont);
    const int nDelta = static_cast<int>(prefix.size() + suffix.size()) - 1;

    pBase->LayoutLines(0, PINYIN_LAYOUT_UNTIL_STABLE);
    pReading->LayoutLines(0, PINYIN_LAYOUT_UNTIL_STABLE);
    pLabel->LayoutChildren();
    pLabel->Remeasure();
    e += nDelta;
    pArea->LayoutLines(pArea->LineFromPosition(p), PINYIN_LAYOUT_UNTIL_STABLE);
    ++nConverted;
    p += static_cast<int>(prefix.size() + 1 + suffix.size());
  }

  *pEnd = e;
  return nConverted;
}

int FindPinyinRun(const CPaibanArea* pArea, int s, int e) {
  // The run ends at the first embedded object, and at a paragraph end (or any other control
  // byte): the frame holds one line of text.
  for (int p = s; p < e; ++p)
    if (pArea->m_arrAttr[p] >= ATTR_OBJECT || (pArea->m_arrAttr[p] < ATTR_TRAIL_BYTE && ByteAt(pArea, p) < 32)) e = p;
  BOOL bHanzi = FALSE;
  for (int p = s; p < e && !bHanzi; ++p) bHanzi = IsHanziAt(pArea, p, e);
  return bHanzi ? e : -1;
}

CDrawObject* MakePinyinFrame(CPaibanArea* pArea, int s, int e) {
  const WORD f = FontAt(pArea, s);
  const int nSize = FontSize(pArea, f);
  auto* pFrame = new CDrawObject_Formula_Pinyin_Frame;
  pFrame->m_pParent = pArea;
  pFrame->m_nAnchorLine = pArea->LineFromPosition(s);
  if (!pFrame->InitAfterInsert(&nSize)) {
    delete pFrame;
    return nullptr;
  }
  CPaibanArea* pRun = pFrame->GetSlot(0);
  int nWords = 0;
  BOOL bAfterWord = FALSE;
  for (int p = s; p < e;) {
    const int nLength = (p + 1 < e && pArea->m_arrAttr[p + 1] == ATTR_TRAIL_BYTE) ? 2 : 1;
    const std::string ch = pArea->m_strText.str().substr(static_cast<size_t>(p), static_cast<size_t>(nLength));
    p += nLength;
    const CString strReading =
        nLength == 2 && IsHanziAt(pArea, p - 2, e) ? LookupPinyin(CString(ch.c_str()), 1) : CString();
    if (strReading.IsEmpty()) {
      AppendToSlot(pRun, ch, f);
      bAfterWord = FALSE;
      continue;
    }
    auto* pWord = new CDrawObject_Formula_Pinyin_Word;
    pWord->m_pParent = pRun;
    pWord->m_nAnchorLine = 0;
    pWord->InitAfterInsert(&nSize);
    pWord->m_szChar[0] = static_cast<BYTE>(ch[0]);
    pWord->m_szChar[1] = static_cast<BYTE>(ch[1]);
    CPaibanArea* pSlot = pWord->GetSlot(0);
    if (pSlot != nullptr) {
      AppendToSlot(pSlot, strReading.str(), f);
      pSlot->LayoutLines(0, PINYIN_LAYOUT_UNTIL_STABLE);
    }
    pWord->LayoutChildren();
    pWord->Remeasure();
    if (bAfterWord) AppendToSlot(pRun, " ", f);
    InsertPlaceholderAt(pRun, std::max(0, pRun->GetTextLength() - 1), pWord);
    bAfterWord = TRUE;
    ++nWords;
  }
  if (nWords == 0) {
    delete pFrame;
    return nullptr;
  }
  pRun->LayoutLines(0, PINYIN_LAYOUT_UNTIL_STABLE);
  pFrame->LayoutChildren();
  pFrame->Remeasure();
  return pFrame;
}

const tagPinyinHooks kPinyinHooks = {&LabelHanzi, &FindPinyinRun, &MakePinyinFrame};
const bool g_bPinyinHooksInstalled = (SetPinyinHooks(&kPinyinHooks), true);

}  // namespace
