// CPaibanArea: content model, queries and edits of the content, copy and equality, the
// persistent body with its object lists, and the operations that the key and mouse handlers,
// the search, the RTF writer, the measuring and the layout carry out for the area.
#include "model/paibanarea.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/areadraw.h"
#include "model/areakeyhandler.h"
#include "model/areamousehandler.h"
#include "model/areartfwriter.h"
#include "model/areasearch.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/floatarea.h"
#include "model/geometry.h"
#include "model/layout.h"
#include "model/measure.h"
#include "model/paraarea.h"
#include "model/typetable.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/winuser.h"

// Holds a piece of typeset text as bytes with one attribute word beside each byte: a font index,
// the mark for the second byte of a character, or ATTR_OBJECT plus an index into the list of
// objects that the area owns. Edits, copying and loading have to keep text, words and list in
// step, and the text ends in "\r". Fonts are looked up in the host engine found through the
// object. Loading reads chunks, checks that the three parts agree and only then lets derived
// classes rebuild their tables. Keys, mouse, search, RTF, measuring and layout are handed to
// helpers working on the area.
IMPLEMENT_DYNAMIC(CPaibanArea, CDrawObject)

BOOL g_bShowParagraphMarks = FALSE;
BOOL g_bMathMode = FALSE;

// ---- Construction links ----

namespace {

// One table for the whole program, empty until SetObjectLinkHooks fills it. The helpers below test
// each entry before calling it, so with no hooks installed an object has no dependents and nothing
// counts as a figure.
tagObjectLinkHooks g_linkHooks = {};

// Areas nest inside objects inside areas; a file cannot nest them deeper than this, so a
// crafted file cannot exhaust the stack.
constexpr int kMaxLoadDepth = 200;
// Counted per thread, so loads running on two threads do not use up each other's depth.
thread_local int t_nLoadDepth = 0;

// Load and LoadObjectList each hold one guard, so an area nested through an object list costs two
// counts. With the limit at 200, about 100 nested areas can load before the next one throws.
struct LoadDepthGuard {
  LoadDepthGuard() {
    // The test comes before the increment: a constructor that throws never gets its destructor
    // run, so counting first would leave the depth one too high for later loads on this thread.
    if (t_nLoadDepth >= kMaxLoadDepth) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    ++t_nLoadDepth;
  }
  ~LoadDepthGuard() { --t_nLoadDepth; }
  LoadDepthGuard(const LoadDepthGuard&) = delete;
  LoadDepthGuard& operator=(const LoadDepthGuard&) = delete;
};

int DependentCount(const CDrawObject* p) {
  return g_linkHooks.pfnGetDependentCount != nullptr ? g_linkHooks.pfnGetDependentCount(p) : 0;
}

CDrawObject* DependentAt(const CDrawObject* p, int i) {
  return g_linkHooks.pfnGetDependent != nullptr ? g_linkHooks.pfnGetDependent(p, i) : nullptr;
}

bool IsFigure(const CDrawObject* p) {
  return g_linkHooks.pfnIsFigure != nullptr && g_linkHooks.pfnIsFigure(p);
}

bool IsTransientFigure(const CDrawObject* p) {
  return g_linkHooks.pfnIsTransientFigure != nullptr && g_linkHooks.pfnIsTransientFigure(p);
}

CDrawObject* AsObject(CObject* p) { return static_cast<CDrawObject*>(p); }

// The object has dependents that the links chunk of its list names (none when the caller
// writes its links itself).
bool HasListLinks(const CDrawObject* p, const std::vector<const CDrawObject*>* pLinkedElsewhere) {
  if (!p->HasDependents()) return false;
  // The binary search needs pLinkedElsewhere sorted by pointer value; in an unsorted vector an
  // object may be missed and its links written twice.
  return pLinkedElsewhere == nullptr || !std::binary_search(pLinkedElsewhere->begin(), pLinkedElsewhere->end(), p);
}

// Gives null for a null object and for one that is not a typesetting area, so callers test a
// single result. The const is cast away only because AsPaibanArea is not a const method; the
// result is const again.
const CPaibanArea* AsArea(const CDrawObject* p) {
  if (p == nullptr || !p->IsTypesettingArea()) return nullptr;
  return const_cast<CDrawObject*>(p)->AsPaibanArea();
}

}  // namespace

// The table is copied, so the caller's structure need not outlive the call. Null puts back the
// empty table.
void SetObjectLinkHooks(const tagObjectLinkHooks* pHooks) {
  if (pHooks != nullptr)
    g_linkHooks = *pHooks;
  else
    g_linkHooks = tagObjectLinkHooks{};
}

const tagObjectLinkHooks& GetObjectLinkHooks() { return g_linkHooks; }

// ---- Construction and destruction ----

CPaibanArea::CPaibanArea(CDrawObject* pParent) : CDrawObject(0, 0), m_nCaret(0) { m_pParent = pParent; }

// The list stores bare pointers and does not delete what they point to, so the area frees its
// objects itself. An object that is to live on has to leave the list first, as RemoveObject does.
CPaibanArea::~CPaibanArea() {
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) delete AsObject(m_arrObjects[i]);
  m_arrObjects.RemoveAll();
}

// ---- Engine services ----

double CPaibanArea::GetZoom() const { return 1.0; }
void CPaibanArea::SetZoom(double) {}

// With zoom 1.0, 240 twips give 16 pixels, and 100 twips give 6.67, which becomes 7.
int CPaibanArea::TwipsToPixels(int nTwips) const {
  // Rounded: add 0.5 and truncate toward zero. An area answers at 96 pixels per inch.
  return (int)((double)nTwips * GetZoom() * 96.0 / 1440.0 + 0.5);
}

CPaibanArea* CPaibanArea::GetEngineArea() const {
  CDrawObject* pEngine = FindHostEngine();
  return pEngine != nullptr ? pEngine->AsPaibanArea() : nullptr;
}

// The engine is only asked whether an index exists, so the count is searched for. With fonts 0 to
// 4, nHigh goes 1, 2, 4, 8 while nLow reaches 5; index 8 is missing, then the halving tries 6 and
// 5, finds neither and returns 5. This relies on the table having no gaps. Without an engine or a
// font 0 the count is 0.
int CPaibanArea::GetFontCount() const {
  const CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr || pEngine->GetFontDescr(0) == nullptr) return 0;
  // Entries exist for every index below the count: double, then halve the gap.
  int nLow = 1;  // known to exist below nLow
  int nHigh = 1;
  while (nHigh < 0x7FFF && pEngine->GetFontDescr(nHigh) != nullptr) {
    nLow = nHigh + 1;
    nHigh = nHigh * 2 > 0x7FFF ? 0x7FFF : nHigh * 2;
  }
  // Entries below nLow exist; nHigh does not (or is the limit).
  while (nLow < nHigh) {
    int nMid = nLow + (nHigh - nLow) / 2;
    if (pEngine->GetFontDescr(nMid) != nullptr)
      nLow = nMid + 1;
    else
      nHigh = nMid;
  }
  return nLow;
}

// ---- Operations of CDrawObject ----

void CPaibanArea::CopyFrom(const CDrawObject* pSource) {
  const CPaibanArea* pSrc = AsArea(pSource);
  // Copying an area onto itself has to stop here, since the steps below delete the target's
  // objects before cloning the source's.
  if (pSrc == nullptr || pSrc == this) return;
  CDrawObject::CopyFrom(pSource);
  m_pParent = pSrc->m_pParent;
  m_strText = pSrc->m_strText;
  m_arrAttr.Copy(pSrc->m_arrAttr);
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) delete AsObject(m_arrObjects[i]);
  m_arrObjects.RemoveAll();

  // Each object is cloned through the type-id table. An object that cannot be cloned
  // leaves a plain blank in the copy and the later placeholders move down, so that every
  // placeholder of the copy still names its own object.
  std::vector<int> newIndex((size_t)pSrc->m_arrObjects.GetSize(), -1);
  // newIndex maps old list indexes to new ones. If the second of three objects cannot be cloned it
  // holds 0, -1, 1, and the word ATTR_OBJECT + 2 becomes ATTR_OBJECT + 1 in the copy.
  for (int i = 0; i < pSrc->m_arrObjects.GetSize(); ++i) {
    const CDrawObject* pObject = AsObject(pSrc->m_arrObjects[i]);
    CDrawObject* pCopy = CreateObjectCopy(pObject);
    if (pCopy == nullptr) continue;
    // Runs before the parent is set: an area's CopyFrom takes over the parent of its source, which
    // would leave the clone pointing at the old area.
    pCopy->CopyFrom(pObject);
    // The copy's objects belong to the copy.
    pCopy->m_pParent = this;
    newIndex[(size_t)i] = m_arrObjects.Add(pCopy);
  }
  for (int i = 0; i < m_arrAttr.GetSize(); ++i) {
    WORD w = m_arrAttr[i];
    if (w < ATTR_OBJECT) continue;
    int nOld = w - ATTR_OBJECT;
    int nNew = nOld < (int)newIndex.size() ? newIndex[(size_t)nOld] : -1;
    if (nNew >= 0) {
      m_arrAttr[i] = (WORD)(ATTR_OBJECT + nNew);
    } else {
      // A placeholder without an object takes the nearest font word before it, passing over trail
      // marks and other placeholders, or font 0 when there is none. Leaving the old word would
      // make it name some other object or none.
      WORD nFont = 0;
      for (int k = i - 1; k >= 0; --k) {
        if (m_arrAttr[k] < ATTR_TRAIL_BYTE) {
          nFont = m_arrAttr[k];
          break;
        }
      }
      m_arrAttr[i] = nFont;
    }
  }
  const int nLength = m_strText.GetLength();
  // The caret may stand at most before the last byte, the final "\r": in a text of 5 bytes that is
  // position 4.
  if (m_nCaret > nLength - 1) m_nCaret = nLength > 0 ? nLength - 1 : 0;
  if (m_nCaret < 0) m_nCaret = 0;
}

// Leaves an area with a single "\r", its smallest valid content. The font of the old last
// character is read before the table is emptied, so text typed next goes on in that font; a
// placeholder or trail mark there gives font 0.
void CPaibanArea::ClearContent() {
  WORD nFont = 0;
  if (m_arrAttr.GetSize() > 0) {
    WORD w = m_arrAttr[m_arrAttr.GetSize() - 1];
    if (w < ATTR_TRAIL_BYTE) nFont = w;
  }
  m_strText = "\r";
  m_arrAttr.RemoveAll();
  m_arrAttr.Add(nFont);
  m_nCaret = 0;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) delete AsObject(m_arrObjects[i]);
  m_arrObjects.RemoveAll();
}

// Compares the text, then the objects pairwise by position. Font words are not compared, so the
// same words in two fonts are equal, but an object opposite a plain character is not.
BOOL CPaibanArea::IsEqual(const CDrawObject* pOther) const {
  const CPaibanArea* pArea = AsArea(pOther);
  if (pArea == nullptr || pArea->GetObjectType() != GetObjectType()) return FALSE;
  if (pArea == this) return TRUE;
  if (m_strText.str() != pArea->m_strText.str()) return FALSE;
  const int n = m_arrAttr.GetSize() < pArea->m_arrAttr.GetSize() ? m_arrAttr.GetSize() : pArea->m_arrAttr.GetSize();
  for (int i = 0; i < n; ++i) {
    const bool bMine = m_arrAttr[i] >= ATTR_OBJECT;
    const bool bTheirs = pArea->m_arrAttr[i] >= ATTR_OBJECT;
    if (bMine != bTheirs) return FALSE;
    if (!bMine) continue;
    const CDrawObject* a = GetObjectAt(i);
    const CDrawObject* b = pArea->GetObjectAt(i);
    if (a == nullptr || b == nullptr) {
      // With at least one pointer null, the two are equal only when both are, that is when neither
      // placeholder names an object.
      if (a != b) return FALSE;
      continue;
    }
    if (!a->IsEqual(b)) return FALSE;
  }
  return TRUE;
}

// Resets the area to one "\r" and picks its font. Font 0 stands when no size is given, when it
// already has that size, or when no engine or usable index is found; otherwise a copy of font 0 in
// the new size is looked up or added. The result is TRUE in each of these cases.
BOOL CPaibanArea::InitAfterInsert(const int* pFontSize) {
  if (m_pParent != nullptr) m_nAnchorLine = m_pParent->m_nAnchorLine;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) delete AsObject(m_arrObjects[i]);
  m_arrObjects.RemoveAll();
  m_strText = "\r";
  m_arrAttr.RemoveAll();
  m_nCaret = 0;
  WORD nFont = 0;
  const int nSize = pFontSize != nullptr ? *pFontSize : 0;
  CDrawObject* pEngine = FindHostEngine();
  if (nSize > 0 && pEngine != nullptr) {
    const CFontDescr* pFirst = pEngine->GetFontDescr(0);
    if (pFirst != nullptr && pFirst->m_nSize != nSize) {
      CFontDescr font(*pFirst);
      font.m_nSize = (WORD)nSize;
      const CPaibanArea* pEngineArea = pEngine->AsPaibanArea();
      // The engine's own conversion is preferred because it knows the document's zoom; the base's
      // works with a zoom of 1.0.
      const int nPixels = pEngineArea != nullptr ? pEngineArea->TwipsToPixels(nSize) : TwipsToPixels(nSize);
      // In a LOGFONT a negative height means the height of the characters and a positive one that
      // of the cell. A size of 240 twips at zoom 1.0 gives -16.
      font.m_lf.lfHeight = -nPixels;
      const int nIndex = pEngine->FindOrAddFont(font, TRUE);
      if (nIndex >= 0 && nIndex < ATTR_TRAIL_BYTE) nFont = (WORD)nIndex;
    }
  }
  m_arrAttr.Add(nFont);
  return TRUE;
}

void CPaibanArea::Refresh() {
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) AsObject(m_arrObjects[i])->Refresh();
}

void CPaibanArea::BroadcastUpdate() {
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) AsObject(m_arrObjects[i])->BroadcastUpdate();
}

CPaibanArea* CPaibanArea::GetFirstChildArea() const { return const_cast<CPaibanArea*>(this); }

// Takes the font of the last character, normally the final "\r", and turns its size from twips
// into 0.01 mm. The default height answers when there is no text, no engine or no such font, or
// when the last word is not a font index.
int CPaibanArea::GetContextFontHeight() const {
  const int n = m_arrAttr.GetSize();
  if (n == 0) return DEFAULT_CONTEXT_FONT_HEIGHT;
  const WORD w = m_arrAttr[n - 1];
  const CDrawObject* pEngine = FindHostEngine();
  if (w >= ATTR_TRAIL_BYTE || pEngine == nullptr) return DEFAULT_CONTEXT_FONT_HEIGHT;
  const CFontDescr* pFont = pEngine->GetFontDescr(w);
  if (pFont == nullptr) return DEFAULT_CONTEXT_FONT_HEIGHT;
  return TwipsToHimetric(pFont->m_nSize);
}

void CPaibanArea::Draw(Gdiplus::Graphics* pGraphics, UINT) {
  const int nLines = GetLineCount();
  for (int i = 0; i < nLines; ++i) DrawLine(pGraphics, i);
}

CDrawObject* CPaibanArea::ObjectFromPoint(int x, int y, int nExtra) {
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) {
    CDrawObject* pObject = AsObject(m_arrObjects[i]);
    if (!pObject->HitTest(x, y)) continue;
    // An object that is hit but names no target does not end the search; a later one in the list
    // may still answer. Where objects overlap, the first in list order wins.
    if (CDrawObject* pHit = pObject->ObjectFromPoint(x, y, nExtra)) return pHit;
  }
  return nullptr;
}

CPaibanArea* CPaibanArea::GetCaretTargetArea(UINT, BOOL bEntering) { return bEntering ? nullptr : this; }

void CPaibanArea::RemapFontIndexes(const CWordArray& oldToNew) {
  // A font index the map does not hold (a pasted or read block whose text names more fonts
  // than its table has) takes the first font rather than stopping halfway.
  const int nMapped = oldToNew.GetSize();
  for (int i = 0; i < m_arrAttr.GetSize(); ++i) {
    const WORD w = m_arrAttr[i];
    if (w < ATTR_TRAIL_BYTE) m_arrAttr[i] = w < nMapped ? oldToNew[w] : 0;
  }
  // Objects may hold areas of their own with indexes into the same font table, so the map has to
  // reach them too. It must be applied just once, as a second pass would map indexes that are
  // already new.
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) AsObject(m_arrObjects[i])->RemapFontIndexes(oldToNew);
}

HCURSOR CPaibanArea::GetCursor(int, int) { return LoadCursorA(nullptr, IDC_IBEAM); }

// ---- Services of typesetting areas ----

BOOL CPaibanArea::IsTypesettingArea() const { return TRUE; }
CPaibanArea* CPaibanArea::AsPaibanArea() { return this; }

// Finds the object's list index first, then the character whose word names it. The anchor line is
// only a hint that saves a full scan: when it is out of date or out of range, the whole table is
// searched. The result is -1 for an object that is not in the list or has no placeholder.
int CPaibanArea::FindObjectPosition(const CDrawObject* pObject) const {
  int nIndex = -1;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) {
    if (m_arrObjects[i] == pObject) {
      nIndex = i;
      break;
    }
  }
  if (nIndex < 0) return -1;
  const WORD nWord = (WORD)(ATTR_OBJECT + nIndex);
  const int nLength = m_arrAttr.GetSize();
  const int nLine = pObject->m_nAnchorLine;
  if (nLine >= 0 && nLine < GetLineCount()) {
    int nStart = GetLineStart(nLine);
    int nEnd = GetLineEnd(nLine);
    if (nStart < 0) nStart = 0;
    if (nEnd > nLength) nEnd = nLength;
    for (int i = nStart; i < nEnd; ++i)
      if (m_arrAttr[i] == nWord) return i;
  }
  for (int i = 0; i < nLength; ++i)
    if (m_arrAttr[i] == nWord) return i;
  return -1;
}

int CPaibanArea::GetTextLength() const { return m_strText.GetLength(); }

WORD CPaibanArea::GetCharAttribute(int nPos) const { return m_arrAttr[nPos]; }

int CPaibanArea::GetLineContentWidth(int nLine) const { return GetLineWidth(nLine); }

BOOL CPaibanArea::LimitsObjectSize() const { return FALSE; }

// Takes an inline object out of the list without deleting it, so the caller owns it afterwards.
// Its character stays in the text: removing that, with its word, belongs to the same edit, because
// the word now names whichever object moved into the freed index.
BOOL CPaibanArea::RemoveObject(CDrawObject* pObject) {
  if (pObject == nullptr || !pObject->IsInline()) return FALSE;
  int nIndex = -1;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) {
    if (m_arrObjects[i] == pObject) {
      nIndex = i;
      break;
    }
  }
  if (nIndex < 0) return FALSE;
  m_arrObjects.RemoveAt(nIndex);
  const WORD nWord = (WORD)(ATTR_OBJECT + nIndex);
  // Later objects moved down one place, and their words follow. After removing index 1, the word
  // ATTR_OBJECT + 3 becomes ATTR_OBJECT + 2. Font words and trail marks lie below ATTR_OBJECT and
  // are never touched.
  for (int i = 0; i < m_arrAttr.GetSize(); ++i)
    if (m_arrAttr[i] > nWord) m_arrAttr[i] = (WORD)(m_arrAttr[i] - 1);
  return TRUE;
}

CObArray* CPaibanArea::GetObjectList() { return &m_arrObjects; }

// ---- Operations the area adds: the base's answers ----

BOOL CPaibanArea::IsDocumentFlow() const { return m_pParent == nullptr; }
BOOL CPaibanArea::WantsCaret() const { return TRUE; }
BOOL CPaibanArea::IsLabelTextArea() const { return FALSE; }
BOOL CPaibanArea::KeepsCaretInside() const { return FALSE; }
// The base keeps no tables of lines or paragraphs, so here and below the getters give neutral
// values and the setters drop what they are given. Classes that have such tables override both
// sides together.
WORD CPaibanArea::GetLineWrapWord(int) const { return 0; }
WORD CPaibanArea::GetLineColumn(int) const { return 0; }
void CPaibanArea::SetLineWrapWord(int, WORD) {}
void CPaibanArea::SetLineColumn(int, WORD) {}
BOOL CPaibanArea::LineEndsParagraph(int) const { return TRUE; }

BOOL CPaibanArea::ShowsParagraphMark(int nLine) const {
  if (!g_bShowParagraphMarks) return FALSE;
  int nStart = 0;
  int nEnd = 0;
  return GetLineTextRange(nLine, nStart, nEnd);
}

int CPaibanArea::LineFromPosition(int) const { return 0; }

int CPaibanArea::GetLineWidth(int nLine) const {
  CRect rc;
  GetLineRect(nLine, rc);
  return rc.right - rc.left;
}

// The base's drawing is in areadraw.cpp. (Editing: areaedit.cpp; keys, mouse, search, RTF,
// measuring and layout: the classes and functions the forwarding operations at the end name.)

int CPaibanArea::GetPageOfLine(int) const {
  // The line is ignored: the area as a whole lies on the page of the line it is anchored on, so
  // the question passes to the enclosing area. A page area answers from its page table, which ends
  // the climb; an area without a parent area is on page 0.
  CPaibanArea* pParent = GetParentArea();
  if (pParent == nullptr || pParent == this) return 0;
  return pParent->GetPageOfLine(m_nAnchorLine);
}

void CPaibanArea::DrawLine(Gdiplus::Graphics* pGraphics, int nLine) { DrawAreaLine(this, pGraphics, nLine); }
void CPaibanArea::InsertLine(int, int, int, int) {}
BOOL CPaibanArea::RemoveLines(int, int) { return FALSE; }

void CPaibanArea::ShiftAnchoredObjects(int nLine, int nDelta) {
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) {
    CDrawObject* pObject = AsObject(m_arrObjects[i]);
    if (pObject->m_nAnchorLine < nLine) continue;
    pObject->m_nAnchorLine += nDelta;
    if (pObject->m_nAnchorLine < nLine)
      pObject->m_nAnchorLine = nLine;
    else
      pObject->LayoutChildren();
  }
}

void CPaibanArea::ShiftPositions(int, int) {}

int CPaibanArea::ComputeLineAlignment(int, int* pTextOffset, int* pLabelOffset, int* pLabelX, double* pGapExtra,
                                      CString* pLabel) const {
  // Each output that is asked for gets a value, so callers may pass uninitialised variables, or
  // null for what they do not need.
  if (pTextOffset != nullptr) *pTextOffset = 0;
  if (pLabelOffset != nullptr) *pLabelOffset = 0;
  if (pLabelX != nullptr) *pLabelX = -1;
  if (pGapExtra != nullptr) *pGapExtra = 0.0;
  if (pLabel != nullptr) pLabel->Empty();
  return 0;
}

int CPaibanArea::GetNumberingWidth(int, int* pWidth, int* pLabelOffset, BOOL) const {
  if (pWidth != nullptr) *pWidth = 0;
  if (pLabelOffset != nullptr) *pLabelOffset = 0;
  return 0;
}

int CPaibanArea::ParagraphFromPosition(int) const { return 0; }

// Tells whether a paragraph's text begins at the position. In "a\r\fb\r" both 2 and 3 qualify: 2
// follows the "\r", and 3 follows a page break that itself follows one. In "a\fb\r" position 2
// does not, since that break stands inside a paragraph.
BOOL CPaibanArea::StartsParagraphText(int nPos) const {
  if (nPos <= 0) return TRUE;
  if (nPos > m_strText.GetLength()) return FALSE;
  const char b = m_strText[nPos - 1];
  if (b == '\r') return TRUE;
  // A page break typed at a paragraph's start is the paragraph's first byte, but the layout
  // keeps it on the line of the paragraph end before it: the text begins on the next line.
  return b == '\f' && nPos >= 2 && m_strText[nPos - 2] == '\r';
}
WORD CPaibanArea::GetParaFormatWord(int) const { return 0; }

int CPaibanArea::GetParaFormat(WORD, CItemDescr** ppItem, CParaDescr** ppPara) const {
  if (ppItem != nullptr) *ppItem = nullptr;
  if (ppPara != nullptr) *ppPara = nullptr;
  return -1;
}

BOOL CPaibanArea::IsMathInput() const { return g_bMathMode; }
BOOL CPaibanArea::IsChemistryInput() const { return FALSE; }

// Only the inline list is known here, so a floating object or any other list gives -1. Null for
// the list means the area's own.
int CPaibanArea::FindObjectIndex(const CDrawObject* pObject, const CObArray* pList) const {
  if (pObject == nullptr || !pObject->IsInline()) return -1;
  if (pList != nullptr && pList != &m_arrObjects) return -1;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i)
    if (m_arrObjects[i] == pObject) return i;
  return -1;
}

void CPaibanArea::RebuildAfterLoad() {}
void CPaibanArea::SaveRangeFormats(CFile*, int, int) const {}
int CPaibanArea::GetColumnSection(int) const { return 0; }
CColumnAreaInfo* CPaibanArea::GetColumnInfo(int) const { return nullptr; }
CAroundBlock* CPaibanArea::FindAroundBlock(int, int) const { return nullptr; }
CAroundBlock* CPaibanArea::GetLineAroundBlock(int) const { return nullptr; }

CDrawObject* CPaibanArea::InsertPictureData(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, BYTE nMode,
                                            int nPos, int nLeft, int nTop, int nRight, int nBottom) {
  return InsertPicture(pData, nSize, pszExtension, nMode, nPos, nLeft, nTop, nRight, nBottom);
}

// ---- Content queries ----

BOOL CPaibanArea::IsTrailByte(int nPos) const {
  if (nPos < 0 || nPos >= m_arrAttr.GetSize()) return FALSE;
  return m_arrAttr[nPos] == ATTR_TRAIL_BYTE;
}

// A lead byte has no mark of its own; it is recognised by the trail mark on the byte after it.
BOOL CPaibanArea::IsLeadByteAt(int nPos) const { return nPos >= 0 && IsTrailByte(nPos + 1); }

// Gives the font that applies at a position: the nearest font word at or before it, else the first
// one after it, else 0. Trail marks and placeholders are passed over because they are not below
// the font count. For the words 2, trail mark, placeholder, position 2 gives font 2. A negative
// position counts as 0, but one beyond the text throws.
int CPaibanArea::GetFontIndexAt(int nPos) const {
  const int nLength = m_strText.GetLength();
  if (nPos < 0) nPos = 0;
  if (nPos > nLength) AfxThrowInvalidArgException();
  const int nWords = m_arrAttr.GetSize();
  if (nWords == 0) return 0;
  // A paragraph end takes the font of the character before it, so the caret at the end of a
  // paragraph reports the font of the text it follows.
  if (nPos < nLength && m_strText.str()[(size_t)nPos] == '\r' && nPos > 0) --nPos;
  if (nPos >= nWords) nPos = nWords - 1;
  const int nFonts = GetFontCount();
  for (int i = nPos; i >= 0; --i)
    if (m_arrAttr[i] < nFonts) return m_arrAttr[i];
  for (int i = 1; i < nWords; ++i)
    if (m_arrAttr[i] < nFonts) return m_arrAttr[i];
  return 0;
}

// Looks for a font fit for ordinary text, starting with the character before the position, then
// going on from the position itself. Symbol fonts are skipped because letters set in them would
// show as signs. Unlike GetFontIndexAt, a position beyond the end is pulled back instead of
// throwing.
int CPaibanArea::GetTextFontIndexAt(int nPos) const {
  const int nWords = m_arrAttr.GetSize();
  if (nWords == 0) return 0;
  if (nPos > nWords - 1) nPos = nWords - 1;
  if (nPos < 0) nPos = 0;
  const CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return 0;
  auto usable = [&](WORD w) {
    if (w >= ATTR_TRAIL_BYTE) return false;
    const CFontDescr* pFont = pEngine->GetFontDescr(w);
    return pFont != nullptr && pFont->m_lf.lfCharSet != 2;  // not SYMBOL_CHARSET
  };
  for (int i = nPos - 1; i >= 0; --i)
    if (usable(m_arrAttr[i])) return m_arrAttr[i];
  for (int i = nPos; i < nWords; ++i)
    if (usable(m_arrAttr[i])) return m_arrAttr[i];
  return 0;
}

CDrawObject* CPaibanArea::GetObjectAt(int nPos) const {
  if (nPos < 0 || nPos >= m_arrAttr.GetSize()) return nullptr;
  const WORD w = m_arrAttr[nPos];
  if (w < ATTR_OBJECT) return nullptr;
  const int nIndex = w - ATTR_OBJECT;
  if (nIndex >= m_arrObjects.GetSize()) return nullptr;
  return AsObject(m_arrObjects[nIndex]);
}

CDrawObject* CPaibanArea::GetObjectOfClassAt(int nPos, CRuntimeClass* pClass) const {
  CDrawObject* pObject = GetObjectAt(nPos);
  if (pObject == nullptr || pClass == nullptr || !pObject->IsKindOf(pClass)) return nullptr;
  return pObject;
}

CDrawObject* CPaibanArea::GetTableAtLine(int nLine) const {
  // Without objects in the text no line holds a table row (the spacing of every line asks).
  if (m_arrObjects.GetSize() == 0 || nLine < 0 || nLine >= GetLineCount()) return nullptr;
  // A row is recognised by the object at the line's first position, so a table object further
  // along a line is not reported.
  CDrawObject* pObject = GetObjectAt(GetLineStart(nLine));
  if (pObject == nullptr || pObject->GetObjectType() != ObjectTypeId::Table) return nullptr;
  return AsTableRow(pObject) != nullptr ? pObject : nullptr;
}

// Counts rows from 0 over the whole area, not within one table. Each call walks the lines from the
// top, so asking for every row in turn gets slow in a long text.
CDrawObject* CPaibanArea::GetTableRow(int n) const {
  if (n < 0) return nullptr;
  const int nLines = GetLineCount();
  for (int nLine = 0; nLine < nLines; ++nLine) {
    CDrawObject* pRow = GetTableAtLine(nLine);
    if (pRow == nullptr) continue;
    if (n-- == 0) return pRow;
  }
  return nullptr;
}

// Adds the bytes after the current end, a final "\r" included, so the caller has to see that the
// text ends in "\r" again. The new bytes get font 0 and no trail marks; double-byte text needs
// MarkTrailBytes afterwards.
int CPaibanArea::AppendText(LPCSTR pszText) {
  if (pszText == nullptr || *pszText == '\0') return 0;
  const int nOld = m_strText.GetLength();
  const int n = (int)std::strlen(pszText);
  m_strText += pszText;
  for (int i = 0; i < n; ++i) m_arrAttr.Add(0);
  // The arguments are count first, then position, the reverse of ShiftTextRange. Text and words
  // have already grown when derived classes move their tables.
  ShiftPositions(n, nOld);
  return n;
}

int CPaibanArea::GetFrameRotation(CPoint* pCentre) const {
  // The floating text frame that owns the area answers for its text; every other area stands
  // upright.
  if (const CFloatFrameServices* pFrame = dynamic_cast<const CFloatFrameServices*>(m_pParent)) {
    POINT origin{0, 0};
    const int nRotation = pFrame->GetTextRotation(&origin);
    if (pCentre != nullptr) *pCentre = CPoint(origin.x, origin.y);
    return nRotation;
  }
  if (pCentre != nullptr) *pCentre = CPoint(0, 0);
  return 0;
}

// ---- Content changes ----

int CPaibanArea::MarkTrailBytes(int nStart, int nEnd) {
  const int nLength = m_strText.GetLength() < m_arrAttr.GetSize() ? m_strText.GetLength() : m_arrAttr.GetSize();
  // An end below 1 stands for the whole text. The end is returned as resolved here, not cut to the
  // number of words.
  if (nEnd < 1) nEnd = m_strText.GetLength();
  if (nStart < 0) nStart = 0;
  const int nStop = nEnd < nLength ? nEnd : nLength;
  const CGapText& s = m_strText;  // by index: typing calls this on every keystroke
  for (int i = nStart; i < nStop; ++i) {
    if (i + 1 >= nLength) break;
    // nStart has to be at the start of a character: begun on a trail byte that is also in the lead
    // range, the scan would pair the bytes wrongly. For the four bytes B0 A1 B0 A1 it marks
    // positions 1 and 3. Bytes that already carry a trail mark or an object are not taken as
    // leads.
    if (IsGbkLeadByte((BYTE)s[i]) && IsGbkTrailByte((BYTE)s[i + 1]) && m_arrAttr[i] < ATTR_TRAIL_BYTE) {
      m_arrAttr[i + 1] = ATTR_TRAIL_BYTE;
      // Steps over the trail byte, which may itself look like a lead byte and would then claim the
      // byte after it.
      ++i;
    }
  }
  return nEnd;
}

BOOL CPaibanArea::SetRangeFont(int nStart, int nEnd, const CFontDescr& font) {
  if (nStart >= nEnd || nStart < 0 || nEnd > m_strText.GetLength() || nEnd > m_arrAttr.GetSize()) return FALSE;
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return FALSE;
  const int nIndex = pEngine->FindOrAddFont(font, TRUE);
  if (nIndex < 0 || nIndex >= ATTR_TRAIL_BYTE) return FALSE;
  // Only font words take the new font: trail marks and placeholders keep their meaning, or
  // characters would fall apart and objects lose their place in the text.
  for (int i = nStart; i < nEnd; ++i)
    if (m_arrAttr[i] < ATTR_TRAIL_BYTE) m_arrAttr[i] = (WORD)nIndex;
  return TRUE;
}

void CPaibanArea::ShiftFloatingAnchors(int nLine, int nDelta) {
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) {
    CDrawObject* pObject = AsObject(m_arrObjects[i]);
    if (pObject->IsInline()) continue;
    if (pObject->IsPageDecoration()) continue;
    if (pObject->m_nAnchorLine < nLine) continue;
    pObject->m_nAnchorLine += nDelta;
    pObject->LayoutChildren();
  }
}

// Adjusts the range nStart to nEnd (exclusive) to nDelta bytes put in at nPos, or taken out there
// when negative. Text put in exactly at either edge stays outside: for 5 to 10, three bytes at 5
// give 8 to 13, at 10 they change nothing, and at 7 they give 5 to 13.
void CPaibanArea::ShiftTextRange(int nPos, int nDelta, int& nStart, int& nEnd) {
  if (nDelta >= 0) {
    if (nStart >= nPos) nStart += nDelta;
    if (nEnd > nPos) nEnd += nDelta;
    return;
  }
  const int n = -nDelta;
  // The removed bytes lie wholly before the range, so both ends move: taking 3 bytes out at 2
  // turns 5 to 10 into 2 to 7.
  if (nPos + n <= nStart) {
    nStart -= n;
    nEnd -= n;
  } else if (nStart <= nPos) {
    if (nEnd <= nPos) {
    } else if (nEnd <= nPos + n) {
      // The removal reaches the end of the range or goes past it, which leaves the part before
      // nPos: taking out 8 to 13 turns 5 to 10 into 5 to 8. A removal of exactly 5 to 10 leaves
      // the empty range 5 to 5.
      nEnd = nPos;
    } else {
      nEnd -= n;
    }
  } else {  // nPos < nStart < nPos + n
    if (nEnd <= nPos + n) {
      // The removal began before the range and swallowed it whole; -1 for both ends tells the
      // caller that the range is gone.
      nStart = -1;
      nEnd = -1;
    } else {
      // Only the front of the range was removed; what is left starts where the removal did. Taking
      // out 3 to 7 turns 5 to 10 into 3 to 6.
      nStart = nPos;
      nEnd -= n;
    }
  }
}

// Makes an object of the given type, anchors it and puts it in the list of its layout mode. The
// result is null when this is not a paragraph area or the type is unknown. pPoints has to hold at
// least as many points as the new shape has, since that many are copied without a check.
CDrawObject* CPaibanArea::CreateFloatingObject(LONG nTypeId, BYTE nMode, int, int nLeft, int nTop, int nRight,
                                               int nBottom, const POINT* pPoints) {
  // Only the paragraph area holds floating objects.
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(this);
  if (pPara == nullptr) return nullptr;
  CDrawObject* pObject = CreateObjectByTypeId(nTypeId);
  if (pObject == nullptr) return nullptr;
  // Nothing made here stands in the text (that needs a placeholder character): an inline
  // mode floats in front of it.
  if ((nMode & LAYOUT_INLINE) != 0) nMode = LAYOUT_IN_FRONT;
  if (nMode == LAYOUT_WRAP_BOTH && !pObject->SupportsTextWrap()) nMode = LAYOUT_IN_FRONT;
  // Parent, mode and size are set before AnchorObjectAt, so that the anchoring meets an object
  // that already knows its area and extent.
  pObject->m_pParent = this;
  pObject->SetLayoutMode(nMode);
  pObject->m_nWidth = nRight - nLeft;
  pObject->m_nHeight = nBottom - nTop;
  // The shape's own points, as many as it has, from the x, y pairs given.
  CGeometryObject* pShape = dynamic_cast<CGeometryObject*>(pObject);
  if (pShape != nullptr && pPoints != nullptr && pShape->m_pPoints != nullptr)
    std::copy(pPoints, pPoints + pShape->m_nPointCount, pShape->m_pPoints);
  pPara->AnchorObjectAt(nLeft, nTop, pObject);
  if (pShape != nullptr) pShape->MakeAbsolutePoints();
  // The list the area looks objects of the mode up in (a mode outside the known ones goes
  // behind the text there, where the area finds it again).
  pPara->GetListForMode(nMode)->Add(pObject);
  if (nMode == LAYOUT_WRAP_LEFT || nMode == LAYOUT_WRAP_RIGHT || nMode == LAYOUT_WRAP_BOTH)
    pPara->UpdateAroundBlocks(pObject, 0);
  return pObject;
}

void CPaibanArea::PlaceHostedWindows() {
  // No object kind of the program hosts a window; nothing to place.
}

// ---- Persistence ----

void CPaibanArea::Save(CFile* pFile) const {
  CDrawObject::Save(pFile);
  const int nLength = m_strText.GetLength();
  {
    CChunkWriter text;
    // The length counts the terminating NUL, which Load expects and strips: a text of 5 bytes
    // makes a chunk of 6.
    text.BeginChunk(pFile, AREA_CHUNK_TEXT, (DWORD)nLength + 1);
    CChunkWriter::WriteBytes(pFile, m_strText.GetString(), (UINT)nLength + 1);
    text.EndChunk();
  }
  {
    const int nWords = m_arrAttr.GetSize();
    CChunkWriter words;
    if (nWords > 0) {
      words.BeginChunk(pFile, AREA_CHUNK_ATTRIBUTES, (DWORD)nWords * 2);
      std::vector<BYTE> bytes((size_t)nWords * 2);
      for (int i = 0; i < nWords; ++i) {
        // Words are written low byte first whatever the machine's byte order; 0x1234 becomes 34
        // 12. Load puts them together the same way.
        bytes[(size_t)i * 2] = (BYTE)(m_arrAttr[i] & 0xFF);
        bytes[(size_t)i * 2 + 1] = (BYTE)(m_arrAttr[i] >> 8);
      }
      CChunkWriter::WriteBytes(pFile, bytes.data(), (UINT)bytes.size());
    } else {
      // An empty chunk: its length placeholder is filled in as 0.
      words.BeginChunk(pFile, AREA_CHUNK_ATTRIBUTES, 0);
    }
    words.EndChunk();
  }
  if (m_arrObjects.GetSize() > 0) SaveObjectList(pFile, m_arrObjects, AREA_CHUNK_OBJECTS, TRUE);
  CChunkWriter::WriteEndTag(pFile);
}

void CPaibanArea::Load(CFile* pFile) {
  // Taken before the old content is deleted, so a load refused for its depth leaves the area as it
  // was. A failure further on does not: the old content is gone by then.
  LoadDepthGuard guard;
  // Whatever the area held is replaced by what the stream holds.
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) delete AsObject(m_arrObjects[i]);
  m_arrObjects.RemoveAll();
  m_arrAttr.RemoveAll();
  m_strText.Empty();
  m_nCaret = 0;

  CDrawObject::Load(pFile);
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    switch (nTag) {
      case AREA_CHUNK_TEXT: {
        // The text and its terminating NUL; a NUL anywhere else is damage.
        if (nLength == 0) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        std::string bytes((size_t)nLength, '\0');
        CChunkReader::ReadBytes(pFile, bytes.data(), (UINT)nLength);
        if (bytes.back() != '\0' || std::memchr(bytes.data(), 0, bytes.size() - 1) != nullptr)
          ThrowChunkFileError(FILE_ERROR_DAMAGED);
        bytes.pop_back();
        m_strText = CString(std::move(bytes));
        break;
      }
      case AREA_CHUNK_ATTRIBUTES: {
        if (nLength % 2 != 0) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        std::vector<BYTE> bytes((size_t)nLength);
        if (nLength > 0) CChunkReader::ReadBytes(pFile, bytes.data(), (UINT)nLength);
        // The words are appended to those already read, so a table split over several chunks comes
        // out whole, whereas a second text chunk replaces the first.
        const int nFirst = m_arrAttr.GetSize();
        const int nWords = (int)(nLength / 2);
        m_arrAttr.SetSize(nFirst + nWords);
        for (int i = 0; i < nWords; ++i)
          m_arrAttr[nFirst + i] = (WORD)(bytes[(size_t)i * 2] | (bytes[(size_t)i * 2 + 1] << 8));
        break;
      }
      case AREA_CHUNK_OBJECTS:
        LoadObjectList(pFile, m_arrObjects);
        break;
      default:
        // An unknown tag does not stop the load; the flag only records that the stream held
        // something this code does not keep.
        g_bUnknownContent = 1;
        break;
    }
  }
  // The check has to come before the rebuild, which in derived classes works from text and words
  // and may count on their agreeing.
  CheckLoadedContent();
  RebuildAfterLoad();
}

// Throws unless the text is non-empty, ends in "\r", contains no NUL and has exactly one word per
// byte. Each placeholder must name an object in the list, and no two the same one, as two
// characters sharing an object would both lay claim to it. An object that no placeholder names is
// accepted.
void CPaibanArea::CheckLoadedContent() const {
  const int nLength = m_strText.GetLength();
  if (nLength < 1 || m_arrAttr.GetSize() != nLength) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  const std::string& s = m_strText.str();
  if (s[(size_t)nLength - 1] != '\r' || std::memchr(s.data(), 0, s.size()) != nullptr)
    ThrowChunkFileError(FILE_ERROR_DAMAGED);
  // Font indexes are checked against the document's table when the area already belongs
  // to a document; an area read on its own is checked again where it is placed.
  const bool bCheckFonts = FindHostEngine() != nullptr;
  const int nFonts = bCheckFonts ? GetFontCount() : 0;
  std::vector<bool> named((size_t)m_arrObjects.GetSize(), false);
  for (int i = 0; i < nLength; ++i) {
    const WORD w = m_arrAttr[i];
    if (w >= ATTR_OBJECT) {
      const int nIndex = w - ATTR_OBJECT;
      if (nIndex >= m_arrObjects.GetSize() || named[(size_t)nIndex]) ThrowChunkFileError(FILE_ERROR_DAMAGED);
      named[(size_t)nIndex] = true;
    } else if (w == ATTR_TRAIL_BYTE) {
      // The second byte of a character: it follows a character byte, and the final "\r" is
      // never one.
      if (i == 0 || i == nLength - 1 || m_arrAttr[i - 1] >= ATTR_TRAIL_BYTE) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    } else if (bCheckFonts && w >= nFonts) {
      ThrowChunkFileError(FILE_ERROR_DAMAGED);
    }
  }
}

// Writes the objects one chunk each, then one chunk with the links between them. With bDocument
// TRUE transient figures are left out; with FALSE they are kept and the anchors are moved to the
// first line. Link indexes count only what was written, not places in the list.
void CPaibanArea::SaveObjectList(CFile* pFile, const CObArray& list, WORD nListTag, BOOL bDocument,
                                 const std::vector<const CDrawObject*>* pLinkedElsewhere) const {
  CChunkWriter listChunk;
  listChunk.BeginChunk(pFile, nListTag, 0);

  // The objects written, in order; their indexes are the ones the links refer to.
  std::vector<CDrawObject*> written;
  for (int i = 0; i < list.GetSize(); ++i) {
    CDrawObject* pObject = AsObject(list[i]);
    if (bDocument && IsTransientFigure(pObject)) continue;
    written.push_back(pObject);
  }
  int nWithDependents = 0;
  for (CDrawObject* pObject : written) {
    CChunkWriter objectChunk;
    objectChunk.BeginChunk(pFile, AREA_CHUNK_OBJECT, 0);
    CChunkWriter::WriteU32(pFile, (DWORD)pObject->GetObjectType());
    if (!bDocument && pObject->m_nAnchorLine >= 1) {
      // A single object leaves its area: it is written as if anchored on the first line.
      const LONG nLine = pObject->m_nAnchorLine;
      const LONG y = pObject->m_y;
      // The vertical position is relative to the anchor line, so the distance between the two
      // lines is added to keep the object in place. With y 100, its line at 2000 and the first
      // line at 0, it is saved as 2100. The object is changed only while it is saved; a failed
      // write restores it too.
      pObject->m_y = y + GetLineTop(nLine) - GetLineTop(0);
      pObject->m_nAnchorLine = 0;
      try {
        pObject->Save(pFile);
      } catch (...) {
        pObject->m_y = y;
        pObject->m_nAnchorLine = nLine;
        throw;
      }
      pObject->m_y = y;
      pObject->m_nAnchorLine = nLine;
    } else {
      pObject->Save(pFile);
    }
    objectChunk.EndChunk();
    if (HasListLinks(pObject, pLinkedElsewhere)) ++nWithDependents;
  }

  if (nWithDependents > 0) {
    CChunkWriter links;
    links.BeginChunk(pFile, AREA_CHUNK_LINKS, 0);
    // The count was taken with the same HasListLinks test as the loop below uses. The two must
    // stay alike, or the reader would run past the entries or stop short of them.
    CChunkWriter::WriteU32(pFile, (DWORD)nWithDependents);
    const DWORD nOutside = (DWORD)written.size();
    for (size_t i = 0; i < written.size(); ++i) {
      CDrawObject* pObject = written[i];
      if (!HasListLinks(pObject, pLinkedElsewhere)) continue;
      CChunkWriter::WriteU32(pFile, (DWORD)i);
      int nCount = DependentCount(pObject);
      if (nCount < 0) nCount = 0;
      // The count is stored in 16 bits, so at most 65535 dependents are written; the loop below
      // uses the same capped number.
      if (nCount > 0xFFFF) nCount = 0xFFFF;
      CChunkWriter::WriteU16(pFile, (WORD)nCount);
      for (int d = 0; d < nCount; ++d) {
        CDrawObject* pDependent = DependentAt(pObject, d);
        // A dependent that was not written gets the number of written objects as its index. With
        // three objects that is 3, one past the last, which LoadObjectList takes as nothing to
        // link.
        DWORD nIndex = nOutside;
        for (size_t k = 0; k < written.size(); ++k) {
          if (written[k] == pDependent) {
            nIndex = (DWORD)k;
            break;
          }
        }
        CChunkWriter::WriteU32(pFile, nIndex);
      }
    }
    links.EndChunk();
  }
  CChunkWriter::WriteEndTag(pFile);
  listChunk.EndChunk();
}

void CPaibanArea::LoadObjectList(CFile* pFile, CObArray& list, BOOL bFinish) {
  LoadDepthGuard guard;
  // The list may already hold objects. Indexes in the links chunk count from the first object read
  // here, so nFirst is added to each.
  const int nFirst = list.GetSize();
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag == AREA_CHUNK_OBJECT) {
      const LONG nTypeId = (LONG)CChunkReader::ReadU32(pFile);
      CDrawObject* pObject = CreateObjectByTypeId(nTypeId);
      if (pObject == nullptr) ThrowUnknownTypeError();
      // The parent is set before Load, because a nested area checks its font indexes while loading
      // only if it can find its document's engine.
      pObject->m_pParent = this;
      try {
        pObject->Load(pFile);
      } catch (...) {
        // Until it is added to the list the object has no owner, so a failed load has to delete it
        // here.
        delete pObject;
        throw;
      }
      list.Add(pObject);
    } else if (nTag == AREA_CHUNK_LINKS) {
      const DWORD nCount = CChunkReader::ReadU32(pFile);
      // Only objects read so far are counted, so the links chunk has to follow the objects it
      // names, as SaveObjectList writes it.
      const int nInList = list.GetSize() - nFirst;
      for (DWORD e = 0; e < nCount; ++e) {
        const DWORD nObject = CChunkReader::ReadU32(pFile);
        const WORD nDependents = CChunkReader::ReadU16(pFile);
        // A bad index for the object that owns the entry is damage, while a bad dependent index
        // below is the writer's normal sign for an object left out.
        if (nObject >= (DWORD)nInList) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        CDrawObject* pObject = AsObject(list[nFirst + (int)nObject]);
        for (WORD d = 0; d < nDependents; ++d) {
          const DWORD nDependent = CChunkReader::ReadU32(pFile);
          if (nDependent >= (DWORD)nInList) continue;  // not in the list: nothing to link
          CDrawObject* pDependent = AsObject(list[nFirst + (int)nDependent]);
          if (g_linkHooks.pfnAppendDependent == nullptr || g_linkHooks.pfnInsertParent == nullptr) continue;
          g_linkHooks.pfnAppendDependent(pObject, pDependent);
          // A figure stays the last construction parent of its members.
          int nParents = g_linkHooks.pfnGetParentCount != nullptr ? g_linkHooks.pfnGetParentCount(pDependent) : 0;
          // New parents go to the end, or just before a figure that stands last: with parents P
          // and a figure, adding Q gives P, Q, figure.
          int nAt = nParents;
          if (nParents > 0 && g_linkHooks.pfnGetParent != nullptr &&
              IsFigure(g_linkHooks.pfnGetParent(pDependent, nParents - 1)))
            nAt = nParents - 1;
          g_linkHooks.pfnInsertParent(pDependent, nAt, pObject);
        }
      }
    } else {
      g_bUnknownContent = 1;
    }
  }

  // A caller that passes FALSE has to call FinishLoadedLinks itself once the remaining links are
  // in place, as the required-links check would fail on objects still waiting for theirs.
  if (bFinish) FinishLoadedLinks(list, nFirst);
}

void CPaibanArea::FinishLoadedLinks(CObArray& list, int nFirst) {
  // An object that cannot exist without the objects it is built on came without them.
  for (int i = nFirst; i < list.GetSize(); ++i)
    if (!AsObject(list[i])->HasRequiredLinks()) ThrowChunkFileError(FILE_ERROR_DAMAGED);

  // Figure joins name their members by index in the file; they now get the members. A join
  // naming a member the figure does not have is dropped.
  if (g_linkHooks.pfnGetJoinCount == nullptr || g_linkHooks.pfnGetJoinIndexes == nullptr ||
      g_linkHooks.pfnSetJoinMembers == nullptr)
    return;
  for (int i = nFirst; i < list.GetSize(); ++i) {
    CDrawObject* pFigure = AsObject(list[i]);
    if (!IsFigure(pFigure)) continue;
    const int nMembers = DependentCount(pFigure);
    // Runs from the last join to the first, so that removing one does not shift those still to be
    // visited.
    for (int j = g_linkHooks.pfnGetJoinCount(pFigure) - 1; j >= 0; --j) {
      int a = -1;
      int b = -1;
      g_linkHooks.pfnGetJoinIndexes(pFigure, j, &a, &b);
      CDrawObject* pA = a >= 0 && a < nMembers ? DependentAt(pFigure, a) : nullptr;
      CDrawObject* pB = b >= 0 && b < nMembers ? DependentAt(pFigure, b) : nullptr;
      if (pA == nullptr || pB == nullptr) {
        if (g_linkHooks.pfnRemoveJoin != nullptr) g_linkHooks.pfnRemoveJoin(pFigure, j);
        continue;
      }
      g_linkHooks.pfnSetJoinMembers(pFigure, j, pA, pB);
    }
  }
}

// Writes one object on its own, outside a document. Null gives just the end tag, which reads back
// as an empty stream of chunks. A figure is written as a list so that the links to its members go
// along; any other object is written alone, without links.
void CPaibanArea::SaveObjectChunk(CFile* pFile, CDrawObject* pObject) const {
  if (pObject == nullptr) {
    CChunkWriter::WriteEndTag(pFile);
    return;
  }
  if (IsFigure(pObject)) {
    // A figure travels with its members: its members in order, then the figure itself.
    CObArray members;
    const int nMembers = DependentCount(pObject);
    for (int i = 0; i < nMembers; ++i)
      if (CDrawObject* pMember = DependentAt(pObject, i)) members.Add(pMember);
    // The figure comes last, so its members exist when it is read, and member indexes count from 0
    // in the figure's own order.
    members.Add(pObject);
    SaveObjectList(pFile, members, AREA_CHUNK_FRONT_OBJECTS, FALSE);
  } else {
    CChunkWriter objectChunk;
    objectChunk.BeginChunk(pFile, AREA_CHUNK_OBJECT, 0);
    CChunkWriter::WriteU32(pFile, (DWORD)pObject->GetObjectType());
    const LONG nLine = pObject->m_nAnchorLine;
    const LONG y = pObject->m_y;
    // The same move to the first line as in SaveObjectList, undone after the save and also when it
    // throws.
    if (nLine >= 1) {
      pObject->m_y = y + GetLineTop(nLine) - GetLineTop(0);
      pObject->m_nAnchorLine = 0;
    }
    try {
      pObject->Save(pFile);
    } catch (...) {
      pObject->m_y = y;
      pObject->m_nAnchorLine = nLine;
      throw;
    }
    pObject->m_y = y;
    pObject->m_nAnchorLine = nLine;
    objectChunk.EndChunk();
  }
  CChunkWriter::WriteEndTag(pFile);
}

// ---- Operations that classes of their own carry out for the area ----
//
// The caret keys (CAreaKeyHandler), the mouse (CAreaMouseHandler), the search (areasearch.h),
// the RTF writer (CAreaRtfWriter), the measuring (measure.h) and the line layout (layout.h) work
// on the area they are given; the area's operations of the same names hand over to them.

BOOL CPaibanArea::OnKeyDown(UINT nKey, BOOL bNoEnter) { return CAreaKeyHandler(*this).OnKeyDown(nKey, bNoEnter); }
BOOL CPaibanArea::PassKeyToParent(UINT nKey, BOOL bShift) {
  return CAreaKeyHandler(*this).PassKeyToParent(nKey, bShift);
}
BOOL CPaibanArea::EnterChildArea(UINT nKey, BOOL bShift, BOOL bFromCaret) {
  return CAreaKeyHandler(*this).EnterChildArea(nKey, bShift, bFromCaret);
}
void CPaibanArea::CollapseSelection(int nDirection) { CAreaKeyHandler(*this).CollapseSelection(nDirection); }
void CPaibanArea::ScrollToLine(int nLine, BOOL bFlag) { CAreaKeyHandler(*this).ScrollToLine(nLine, bFlag); }

int CPaibanArea::PositionFromPoint(CPoint& pt, int* pLine) {
  return CAreaMouseHandler(*this).PositionFromPoint(pt, pLine);
}
// A handler lives for one call only, so what has to last from button down through the moves to
// button up cannot be kept in its fields.
BOOL CPaibanArea::OnLButtonDown(int x, int y) { return CAreaMouseHandler(*this).OnLButtonDown(x, y); }
BOOL CPaibanArea::OnMouseMove(int x, int y) { return CAreaMouseHandler(*this).OnMouseMove(x, y); }
BOOL CPaibanArea::OnLButtonUp(int x, int y) { return CAreaMouseHandler(*this).OnLButtonUp(x, y); }

// Searches the inline objects only; objects in other lists are reached by passing those lists to
// FindObjectInList.
BOOL CPaibanArea::FindObject(CDrawObject* pPattern, BOOL bFromStart) {
  return FindObjectInList(&m_arrObjects, pPattern, bFromStart);
}

BOOL CPaibanArea::FindText(CPaibanArea* pPattern, int nStart) { return FindAreaText(*this, pPattern, nStart); }
BOOL CPaibanArea::FindObjectInList(CObArray* pList, CDrawObject* pPattern, BOOL bFromStart) {
  return FindObjectInAreaList(*this, pList, pPattern, bFromStart);
}

void CPaibanArea::WriteRtf(CString& strOut, const CWordArray* pFontMap, CDWordArray& colors) const {
  CAreaRtfWriter(*this).WriteRtf(strOut, pFontMap, colors);
}
void CPaibanArea::WriteRtfParagraphEnd(int nPos, CString& strOut) const {
  CAreaRtfWriter(*this).WriteRtfParagraphEnd(nPos, strOut);
}
void CPaibanArea::WriteRtfParagraphFormat(int nPos, CString& strOut) const {
  CAreaRtfWriter(*this).WriteRtfParagraphFormat(nPos, strOut);
}
void CPaibanArea::WriteRtfParagraphShapes(int nPos, CString& strOut) const {
  CAreaRtfWriter(*this).WriteRtfParagraphShapes(nPos, strOut);
}
void CPaibanArea::WriteRtfObject(CDrawObject* pObject, CString& strOut, int nYOffset) const {
  CAreaRtfWriter(*this).WriteRtfObject(pObject, strOut, nYOffset);
}
void CPaibanArea::WriteRtfPictureData(CString& strOut, const BYTE* pData, DWORD nSize, LPCSTR pszExtension) {
  CAreaRtfWriter::WriteRtfPictureData(strOut, pData, nSize, pszExtension);
}

CSize& CPaibanArea::MeasureRange(CSize& size, int nStart, int nLength, int* pAscent, CDrawObject** ppObject,
                                 BOOL bHimetric) const {
  return MeasureAreaRange(*this, size, nStart, nLength, pAscent, ppObject, bHimetric);
}
int CPaibanArea::FitRange(int nStart, int nEnd, int nWidth, CSize& size) const {
  return FitAreaRange(*this, nStart, nEnd, nWidth, size);
}
int CPaibanArea::GetBreakUnitLength(int nPos, int nMaxLength) const {
  return AreaBreakUnitLength(*this, nPos, nMaxLength);
}
int CPaibanArea::GetJoinedUnitLength(int nPos, int nMaxLength) const {
  return AreaJoinedUnitLength(*this, nPos, nMaxLength);
}
int CPaibanArea::MeasureLine(int nLine) const { return MeasureAreaLine(*this, nLine); }
CPoint& CPaibanArea::PositionToPoint(CPoint& pt, int nPos, int* pLine, BOOL bAtLineEnd) const {
  return AreaPositionToPoint(*this, pt, nPos, pLine, bAtLineEnd);
}
int CPaibanArea::PositionFromX(int nLine, int x, CPoint* pPoint) const {
  return AreaPositionFromX(*this, nLine, x, pPoint);
}

int CPaibanArea::LayoutLines(int nStartLine, int nStopY) { return LayoutAreaLines(*this, nStartLine, nStopY); }
