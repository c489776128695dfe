// Find, find next and replace. The search pattern is the small document g_FindPattern that
// the find dialog edits: drawing objects in front of its text are object patterns, otherwise
// its text (with any embedded objects) is the text pattern. The text search starts in the
// current area and goes on through the following child areas of the same object, then out
// to the parent areas, up to the body. Replace works on plain text with its own options: it
// replaces every occurrence in the current area from the caret on in its direction.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/dialoghooks.h"
#include "engine/dialogpelmora.h"
#include "engine/findcommands.h"
#include "engine/findpattern.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pelmoraundo.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

namespace {

CPaibanArea* CurrentArea(CPelmora* pEngine) {
  return pEngine->GetCaret().GetCurArea() != nullptr ? pEngine->GetCaret().GetCurArea() : pEngine;
}

// The next child area of the object after pArea in the search direction, or null. The
// objects answer for the current area, so pArea is made current for the question.
CPaibanArea* NextChildArea(CPelmora* pEngine, CDrawObject* pOwner, CPaibanArea* pArea, BOOL bUpward) {
  if (pOwner == nullptr) return nullptr;
  CPaibanArea* pSaved = pEngine->GetCaret().GetCurArea();
  pEngine->SetCurrentArea(pArea);
  CPaibanArea* pNext = pOwner->GetCaretTargetArea(bUpward ? VK_LEFT : VK_RIGHT, FALSE);
  pEngine->GetCaret().SetCurArea(pSaved);
  return pNext != pArea ? pNext : nullptr;
}

// Brings the caret line of the current area into the window: a line that lies inside it only
// redraws; otherwise the line goes to the window's top, or to its middle when it is lower
// than the window.
void ShowFindHit(CPelmora* pEngine) {
  CPaibanArea* pArea = CurrentArea(pEngine);
  const int nLine = pArea->LineFromPosition(pArea->m_nCaret);
  CRect rcLine;
  pArea->GetLineRect(nLine, rcLine);
  const int nClient = pEngine->GetView().GetClientRect().Height();
  const int nTop = pEngine->CanvasToDocY(pEngine->GetView().GetVScroll());
  const int nBottom = pEngine->CanvasToDocY(pEngine->GetView().GetVScroll() + nClient);
  const int H = pEngine->PixelsToHimetric(nClient);
  if (rcLine.top > nTop && rcLine.bottom < nBottom) {
    RedrawOwner(pEngine, FALSE);
  } else {
    int nTarget = rcLine.top;
    if (rcLine.Height() < H) nTarget = rcLine.top - (H - rcLine.Height()) / 2;
    pEngine->OnVScroll(-1, pEngine->DocToCanvasY(nTarget));
    RedrawOwner(pEngine, FALSE);
  }
  pEngine->UpdateCaret();
}

void ShowNotFound() { AfxMessageBox(IDS_FIND_NOT_FOUND, MB_OK | MB_ICONINFORMATION); }

// ---- Plain-text matching of the replace command ----

// One character of an area or of the find text: its bytes and where it starts.
struct tagChar {
  int nPos;
  int nLength;     // 1 or 2 bytes; 0 for an embedded object (never matches)
  unsigned nCode;  // the character as compared
};

BOOL IsWordCode(unsigned c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The character code as the options compare it: ASCII letters fold to lower case unless the
// case must match; full-width ASCII forms (and the full-width space) read as their half-width
// forms unless the width must match.
unsigned Normalize(BYTE b0, BYTE b1, int nLength, const tagReplaceValues& v) {
  unsigned c = nLength == 2 ? (unsigned(b0) << 8) | b1 : b0;
  if (!v.bMatchWidth) {
    if (nLength == 2 && b0 == 0xA3 && b1 >= 0xA1 && b1 <= 0xFE) c = b1 - 0x80;
    if (nLength == 2 && b0 == 0xA1 && b1 == 0xA1) c = ' ';
  }
  if (!v.bMatchCase && c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return c;
}

// The characters of an area's text (up to its final paragraph mark).
std::vector<tagChar> AreaChars(const CPaibanArea* pArea, const tagReplaceValues& v) {
  std::vector<tagChar> chars;
  const std::string& t = pArea->m_strText.str();
  const int n = std::min<int>(static_cast<int>(t.size()), pArea->m_arrAttr.GetSize());
  for (int i = 0; i < n;) {
    const WORD w = pArea->m_arrAttr[i];
    if (w >= ATTR_OBJECT) {
      chars.push_back({i, 0, 0xFFFFFFFFu});
      ++i;
      continue;
    }
    const BYTE b0 = static_cast<BYTE>(t[static_cast<size_t>(i)]);
    const BOOL bDouble = i + 1 < n && pArea->m_arrAttr[i + 1] == ATTR_TRAIL_BYTE;
    const BYTE b1 = bDouble ? static_cast<BYTE>(t[static_cast<size_t>(i + 1)]) : 0;
    const int nLength = bDouble ? 2 : 1;
    chars.push_back({i, nLength, Normalize(b0, b1, nLength, v)});
    i += nLength;
  }
  return chars;
}

// The characters of the find text (GBK: a byte of 0x81 or more leads a pair).
std::vector<unsigned> TextCodes(const CString& str, const tagReplaceValues& v) {
  std::vector<unsigned> codes;
  const std::string& s = str.str();
  for (size_t i = 0; i < s.size();) {
    const BYTE b0 = static_cast<BYTE>(s[i]);
    if (b0 >= 0x81 && i + 1 < s.size()) {
      codes.push_back(Normalize(b0, static_cast<BYTE>(s[i + 1]), 2, v));
      i += 2;
    } else {
      codes.push_back(Normalize(b0, 0, 1, v));
      ++i;
    }
  }
  return codes;
}

// Whether the find text stands at character k of the area (whole word: not between word
// characters).
BOOL MatchesAtChar(const std::vector<tagChar>& chars, size_t k, const std::vector<unsigned>& pattern,
                   const tagReplaceValues& v) {
  if (pattern.empty() || k + pattern.size() > chars.size()) return FALSE;
  for (size_t j = 0; j < pattern.size(); ++j)
    if (chars[k + j].nLength == 0 || chars[k + j].nCode != pattern[j]) return FALSE;
  if (v.bWholeWord) {
    if (k > 0 && IsWordCode(chars[k - 1].nCode) && IsWordCode(pattern.front())) return FALSE;
    const size_t e = k + pattern.size();
    if (e < chars.size() && IsWordCode(chars[e].nCode) && IsWordCode(pattern.back())) return FALSE;
  }
  return TRUE;
}

// Whether [nStart, nEnd) of the area touches the body's protected range.
BOOL InProtectedRange(const CPelmora* pEngine, const CPaibanArea* pArea, LONG nStart, LONG nEnd) {
  if (pArea != pEngine || pEngine->GetTyping().GetProtectStart() < 0) return FALSE;
  return nStart < pEngine->GetTyping().GetProtectEnd() && nEnd > pEngine->GetTyping().GetProtectStart();
}

// Replaces the selected occurrence [nStart, nEnd) by the replacement text in the font of the
// occurrence's first character. The deletion and the insertion join one undo group, which
// they start when bGroupStart is set and otherwise continue.
void ReplaceOccurrence(CPelmora* pEngine, CPaibanArea* pArea, LONG nStart, const tagReplaceValues& v,
                       BOOL bGroupStart) {
  WORD nFont = pArea->m_arrAttr[nStart];
  if (nFont >= ATTR_TRAIL_BYTE) nFont = static_cast<WORD>(pArea->GetFontIndexAt(nStart));
  CPelmoraUndo& undo = pEngine->GetUndo();
  CMacroBase* pLast = undo.GetCount() > 0 ? undo.GetRecord(undo.GetCount() - 1) : nullptr;
  pArea->DeleteSelection();
  CMacroBase* pDeletion = undo.GetCount() > 0 ? undo.GetRecord(undo.GetCount() - 1) : nullptr;
  if (!bGroupStart && pDeletion != nullptr && pDeletion != pLast) pDeletion->m_bGroupStart = 0;
  // One line of text: control characters do not go in.
  std::string bytes;
  for (char c : v.strReplace.str())
    if (static_cast<BYTE>(c) >= 32) bytes.push_back(c);
  pArea->m_nCaret = nStart;
  if (!bytes.empty()) {
    std::vector<WORD> words(bytes.size(), nFont);
    AreaInsertBytes(pArea, nStart, bytes, words);
    const int nCount = static_cast<int>(bytes.size());
    pArea->MarkTrailBytes(nStart, nStart + nCount);
    pArea->ShiftPositions(nCount, nStart);
    pEngine->GetUndo().RecordRangeEdit(pArea, nStart, nStart + nCount, FALSE, FALSE);
    pArea->m_nCaret = nStart + nCount;
  }
  pEngine->GetTyping().SetEditAnchor(-1);
  pArea->LayoutLines(pArea->LineFromPosition(nStart), -1);
  pEngine->SetModifiedFlag(1);
}

// Replaces every occurrence of the find text in the current area that lies in the direction
// from the selection (or the caret) on: downward those that begin at its start or after it,
// upward those that end at its end or before it. Occurrences touching the protected range
// stay. All of them are one undo step; afterwards the caret stands behind the last one
// replaced downward, before the first one upward. FALSE, with the message shown, when there
// was none.
BOOL ReplaceAllOccurrences(CPelmora* pEngine, const tagReplaceValues& v) {
  CPaibanArea* pArea = CurrentArea(pEngine);
  // The body of a slide-paper document takes no text, as for typing.
  const BOOL bTakesText = !(pArea == pEngine && pEngine->IsSlidePaper());
  const std::vector<tagChar> chars = AreaChars(pArea, v);
  const std::vector<unsigned> pattern = TextCodes(v.strFind, v);
  const LONG nAnchor = pEngine->GetTyping().GetEditAnchor();
  const LONG nFrom = nAnchor >= 0 ? std::min<LONG>(nAnchor, pArea->m_nCaret) : pArea->m_nCaret;
  const LONG nTo = nAnchor >= 0 ? std::max<LONG>(nAnchor, pArea->m_nCaret) : pArea->m_nCaret;
  std::vector<std::pair<LONG, LONG>> found;  // [start, end), in text order, not overlapping
  for (size_t k = 0; bTakesText && !pattern.empty() && k < chars.size();) {
    if (!MatchesAtChar(chars, k, pattern, v)) {
      ++k;
      continue;
    }
    const tagChar& last = chars[k + pattern.size() - 1];
    const LONG nStart = chars[k].nPos;
    const LONG nEnd = last.nPos + last.nLength;
    const BOOL bInDirection = v.nDirection == 1 ? nEnd <= nTo : nStart >= nFrom;
    if (!bInDirection || InProtectedRange(pEngine, pArea, nStart, nEnd)) {
      ++k;
      continue;
    }
    found.emplace_back(nStart, nEnd);
    k += pattern.size();
  }
  if (found.empty()) {
    ShowNotFound();
    return FALSE;
  }
  // From the last occurrence back, so that the positions of the earlier ones stay.
  LONG nShift = 0;
  for (size_t i = found.size(); i-- > 0;) {
    pEngine->GetTyping().SetEditAnchor(found[i].first);
    pArea->m_nCaret = found[i].second;
    ReplaceOccurrence(pEngine, pArea, found[i].first, v, i + 1 == found.size());
    nShift += pArea->m_nCaret - found[i].second;
  }
  pEngine->SetCurrentArea(pArea);
  pArea->m_nCaret = v.nDirection == 1 ? found.front().first : found.back().second + nShift;
  pEngine->GetTyping().SetEditAnchor(-1);
  pEngine->GetSelection().SetSelected(nullptr);
  ShowFindHit(pEngine);
  return TRUE;
}

}  // namespace

void FindWithDialog(CPelmora& engine) {
  int nDirection = g_nFindScope;
  if (!GetEngineDialogs()->RunFindDialog(engine.GetView().GetOwner(), nDirection)) return;
  g_bHasFindPattern = 1;
  g_nFindScope = static_cast<BYTE>(nDirection);
  engine.FindNext(1);
}

void FindNextHit(CPelmora& engine, BOOL bFirst) {
  if (g_bHasFindPattern == 0) return;
  CDialogPelmora& pattern = g_FindPattern;

  // Object patterns: the first one found ends the search (the area's search selects the
  // object and brings it into the window).
  if (pattern.m_arrFrontObjects.GetSize() > 0) {
    for (int i = 0; i < pattern.m_arrFrontObjects.GetSize(); ++i)
      if (engine.FindObject(static_cast<CDrawObject*>(pattern.m_arrFrontObjects[i]), bFirst)) return;
    ShowNotFound();
    return;
  }

  // The text pattern.
  CPaibanArea* const pStartArea = CurrentArea(&engine);
  const LONG nStartCaret = pStartArea->m_nCaret;
  const LONG nStartAnchor = engine.GetTyping().GetEditAnchor();
  const BOOL bUpward = g_nFindScope == FIND_SCOPE_UP;
  CPaibanArea* pArea = pStartArea;
  LONG nStart = 0;
  if (!(bFirst && g_nFindScope == FIND_SCOPE_FROM_START)) {
    // Upward the search starts before the selection, so that the hit just shown is not found
    // again.
    nStart = pArea->m_nCaret;
    if (bUpward)
      nStart =
          (engine.GetTyping().GetEditAnchor() >= 0 ? std::min<LONG>(engine.GetTyping().GetEditAnchor(), pArea->m_nCaret)
                                                   : pArea->m_nCaret) -
          1;
  }
  std::set<CPaibanArea*> visited;
  for (;;) {
    visited.insert(pArea);
    const BOOL bSearch = !(bUpward && nStart < 0);
    if (bSearch && pArea->FindText(&pattern, nStart)) {
      engine.GetSelection().SetSelected(nullptr);
      ShowFindHit(&engine);
      return;
    }
    if (pArea == &engine) break;
    CDrawObject* pOwner = pArea->m_pParent;
    CPaibanArea* pNext = NextChildArea(&engine, pOwner, pArea, bUpward);
    if (pNext != nullptr && visited.count(pNext) == 0) {
      // A following child area of the same object: searched as a whole, from its start (from
      // its end upward).
      pArea = pNext;
      nStart = bUpward ? pNext->GetTextLength() - 1 : 0;
      continue;
    }
    // Out to the area that holds the object, after (or before) the object.
    CPaibanArea* pParent = pOwner != nullptr ? pOwner->GetParentArea() : nullptr;
    if (pParent == nullptr || visited.count(pParent) != 0) break;
    const int nPlace = pParent->FindObjectPosition(pOwner);
    const LONG nFrom = nPlace >= 0 ? nPlace : pParent->m_nCaret;
    nStart = bUpward ? nFrom - 1 : nFrom + 1;
    pArea = pParent;
  }
  // Nothing found: the caret stays where it was.
  engine.SetCurrentArea(pStartArea);
  pStartArea->m_nCaret = nStartCaret;
  engine.GetTyping().SetEditAnchor(nStartAnchor);
  ShowNotFound();
}

void ReplaceWithDialog(CPelmora& engine) {
  tagReplaceValues values = g_ReplaceValues;
  values.fnApply = [&engine](const tagReplaceValues& v) {
    g_ReplaceValues = v;
    g_ReplaceValues.fnApply = nullptr;
    return ReplaceAllOccurrences(&engine, v);
  };
  if (!GetEngineDialogs()->RunReplaceDialog(engine.GetView().GetOwner(), values)) {
    g_bHasFindPattern = 2;
    engine.FindNext(1);
  }
}
