// Searching inside areas: the text search (with embedded objects compared by IsEqual and
// asked to search their own text) and the search for an equal object in a list.
#include "model/areasearch.h"

#include <algorithm>
#include <string>

#include "model/areaedit.h"
#include "model/geometry.h"
#include "model/paraarea.h"

namespace {

// Whether the pattern (bytes and words, placeholders naming the pattern's objects) stands
// at nPos of the area.
BOOL MatchesAt(const CPaibanArea& area, const CPaibanArea& pattern, int nPatternLength, int nPos) {
  const std::string& t = area.m_strText.str();
  const std::string& p = pattern.m_strText.str();
  // The area's last byte never takes part in a match: with 10 bytes of text and a pattern of 3,
  // position 6 is the last that can match, covering bytes 6 to 8.
  if (nPos < 0 || nPos + nPatternLength > static_cast<int>(t.size()) - 1) return FALSE;
  // A match may not begin in the middle of a double-byte character, whose second byte can equal an
  // ordinary pattern byte.
  if (area.IsTrailByte(nPos)) return FALSE;
  for (int k = 0; k < nPatternLength; ++k) {
    if (t[static_cast<size_t>(nPos + k)] != p[static_cast<size_t>(k)]) return FALSE;
    // Equal bytes are not enough: a placeholder matches only another placeholder, and then the two
    // objects must be equal as well.
    const BOOL bObjectHere = area.m_arrAttr[nPos + k] >= ATTR_OBJECT;
    const BOOL bObjectThere = pattern.m_arrAttr[k] >= ATTR_OBJECT;
    if (bObjectHere != bObjectThere) return FALSE;
    if (bObjectHere) {
      CDrawObject* pMine = area.GetObjectAt(nPos + k);
      CDrawObject* pTheirs = pattern.GetObjectAt(k);
      if (pMine == nullptr || pTheirs == nullptr || !pMine->IsEqual(pTheirs)) return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

BOOL FindAreaText(CPaibanArea& area, CPaibanArea* pPattern, int nStart) {
  if (pPattern == nullptr) return FALSE;
  const std::string& p = pPattern->m_strText.str();
  int nPatternLength = 0;
  // The pattern ends before its first control byte, so a paragraph end (13) and what follows it
  // are not searched for. The cast keeps bytes from 128 up from counting as negative and ending
  // the pattern early.
  while (nPatternLength < static_cast<int>(p.size()) && static_cast<BYTE>(p[static_cast<size_t>(nPatternLength)]) >= 32)
    ++nPatternLength;
  nPatternLength = std::min(nPatternLength, static_cast<int>(pPattern->m_arrAttr.GetSize()));
  if (nPatternLength == 0) return FALSE;

  CDrawObject* pEngine = area.FindHostEngine();
  const tagAreaEditServices s = GetAreaEditServices(pEngine);
  const BOOL bUpward = s && s.pTyping->GetFindScope() == FIND_SCOPE_UP;
  const int nLength = area.GetTextLength();
  // Embedded objects are asked only for the pattern of a whole document.
  const BOOL bAskObjects = pPattern->AsEngine() != nullptr;
  // A start past the end is pulled back to the last position, and an empty area skips the loop.
  // The start itself is tried first in both directions.
  for (int i = std::max(0, std::min(nStart, nLength - 1)); i >= 0 && i < nLength; i += bUpward ? -1 : 1) {
    if (MatchesAt(area, *pPattern, nPatternLength, i)) {
      if (pEngine != nullptr) pEngine->SetCurrentArea(&area);
      // The caret ends on the side the search is heading for: a hit at 5 of length 3 gives anchor
      // 5 and caret 8 downward, anchor 8 and caret 5 upward.
      AreaSetAnchor(&area, bUpward ? i + nPatternLength : i);
      area.m_nCaret = bUpward ? i : i + nPatternLength;
      return TRUE;
    }
    // An embedded object searches its own text.
    if (area.m_arrAttr[i] >= ATTR_OBJECT && bAskObjects) {
      CDrawObject* pObject = area.GetObjectAt(i);
      // The nested search begins at 0 even when this one runs upward.
      if (pObject != nullptr && pObject->HasChildAreas() && pObject->FindText(pPattern, 0) != 0) {
        area.m_nCaret = i;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL FindObjectInAreaList(CPaibanArea& area, CObArray* pList, CDrawObject* pPattern, BOOL bFromStart) {
  if (pList == nullptr || pPattern == nullptr) return FALSE;
  CDrawObject* pEngine = area.FindHostEngine();
  const tagAreaEditServices s = GetAreaEditServices(pEngine);
  CDrawObject* pSelected = s ? s.pSelection->GetSelectedObject() : nullptr;
  const BOOL bUpward = s && s.pTyping->GetFindScope() == FIND_SCOPE_UP;
  CRect rc;
  int nRef = 0;
  if (bFromStart && s && s.pTyping->GetFindScope() == FIND_SCOPE_FROM_START)
    nRef = 0;
  else if (pSelected != nullptr)
    nRef = pSelected->GetRect(rc).top;
  else
    nRef =
        area.GetLineRect(area.LineFromPosition(std::min<int>(area.m_nCaret, std::max(0, area.GetTextLength() - 1))), rc)
            .top;

  CDrawObject* pFound = nullptr;
  int nFoundTop = 0;
  for (int i = 0; i < pList->GetSize(); ++i) {
    CDrawObject* pObject = static_cast<CDrawObject*>(pList->GetAt(i));
    // The selected object is passed over, since its own top is the reference and it would
    // otherwise be found again.
    if (pObject == pSelected || !pObject->IsEqual(pPattern)) continue;
    const int nTop = pObject->GetRect(rc).top;
    if (bUpward) {
      // With the reference at 500 and equal objects at 300, 700 and 900, upward takes 300 and
      // downward 700. Of several at the same height the first in the list stays.
      if (nTop <= nRef && (pFound == nullptr || nTop > nFoundTop)) pFound = pObject, nFoundTop = nTop;
    } else {
      if (nTop >= nRef && (pFound == nullptr || nTop < nFoundTop)) pFound = pObject, nFoundTop = nTop;
    }
  }
  if (pFound == nullptr) return FALSE;
  if (s) {
    if (pFound->IsKindOf(RUNTIME_CLASS(CGeometryObject))) s.pSelection->SelectObject(pFound);
    // The object is brought into the window: an object lower than the window is centred by
    // half the free height.
    pFound->GetRect(rc);
    const int nTop = s.pView->DocToCanvasY(rc.top);
    const int nBottom = s.pView->DocToCanvasY(rc.bottom);
    const int nScroll = s.pView->GetScrollY();
    const int nClient = s.pView->GetClientHeight();
    if (nTop < nScroll || nBottom > nScroll + nClient) {
      const int nFree = nClient - (nBottom - nTop);
      // In a window 600 high, an object 100 high at 1000 leaves 500 free, so the view scrolls to
      // 750 and the object stands 250 below its top. One that fills the window or exceeds it is
      // aligned by its top.
      s.pView->ScrollViewTo(std::max(-s.pView->GetHorzRulerHeight(), nFree > 0 ? nTop - nFree / 2 : nTop));
    }
    s.pView->InvalidateView();
  }
  return TRUE;
}
