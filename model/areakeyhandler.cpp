// CAreaKeyHandler (see model/areakeyhandler.h): caret keys of typesetting areas: moving the caret
// by characters, lines and window heights, extending the selection with Shift, and moving the
// caret into and out of the areas of embedded objects (formula slots, table cells).
#include "model/areakeyhandler.h"

#include <algorithm>

#include "model/areaedit.h"
#include "model/chararea.h"
#include "model/objecttypeid.h"
#include "model/paraarea.h"
#include "platform/win/winuser.h"

namespace {

// The eight caret keys split into backward and forward with none in both, so a key within
// OnKeyDown's range that fails one test passes the other.
BOOL IsBackwardKey(UINT nKey) { return nKey == VK_PRIOR || nKey == VK_HOME || nKey == VK_LEFT || nKey == VK_UP; }
BOOL IsForwardKey(UINT nKey) { return nKey == VK_NEXT || nKey == VK_END || nKey == VK_RIGHT || nKey == VK_DOWN; }
BOOL IsVerticalKey(UINT nKey) { return nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_UP || nKey == VK_DOWN; }
// GetKeyState sets the high bit while a key is held; the low bit is only the toggle state and is
// masked out.
BOOL KeyDown(int nKey) { return (GetKeyState(nKey) & 0x8000) != 0; }

// A table's cells are the areas its rows own.
BOOL IsTableCellArea(const CPaibanArea* pArea) {
  // A top-level area has no parent object, so the null test must come first.
  return pArea->m_pParent != nullptr && pArea->m_pParent->GetObjectType() == ObjectTypeId::Table;
}

BOOL IsTableRowAt(const CPaibanArea* pArea, int nPos) {
  CDrawObject* pObject = pArea->GetObjectAt(nPos);
  return pObject != nullptr && AsTableRow(pObject) != nullptr;
}

// The remembered caret x as a canvas x.
int RememberedCanvasX(const CPaibanArea* pArea) {
  // Without editing services the remembered x counts as 0, so a vertical move then aims at
  // document x 0.
  const tagAreaEditServices s = GetAreaEditServices(pArea->FindHostEngine());
  const int x = s ? s.pCaret->GetRememberedCaretPoint().x : 0;
  return AreaDocToCanvasX(pArea, x);
}

}  // namespace

// DocRectToCanvas converts a rectangle in place, so x travels as the left edge of an empty one. An
// area without a host engine falls back on the default himetric scale.
int AreaDocToCanvasX(const CPaibanArea* pArea, int x) {
  const CDrawObject* pEngine = pArea->FindHostEngine();
  if (pEngine == nullptr) return CDrawObject::DefaultHimetricToPixels(x);
  CRect rc(x, 0, x, 0);
  pEngine->DocRectToCanvas(rc);
  return rc.left;
}

// An anchor of -1 means no selection. With the anchor at 3 and the caret at 8, a negative
// direction leaves the caret at 3 and a positive one at 8; 0 drops the selection and keeps the
// caret where it is.
void CAreaKeyHandler::CollapseSelection(int nDirection) {
  const LONG nAnchor = AreaGetAnchor(&m_area);
  if (nAnchor < 0) return;
  if (nDirection < 0)
    m_area.m_nCaret = std::min<LONG>(nAnchor, m_area.m_nCaret);
  else if (nDirection > 0)
    m_area.m_nCaret = std::max<LONG>(nAnchor, m_area.m_nCaret);
  AreaSetAnchor(&m_area, -1);
  AreaInvalidate(&m_area);
}

void CAreaKeyHandler::ScrollToLine(int nLine, BOOL bFlag) {
  const tagAreaEditServices s = GetAreaEditServices(m_area.FindHostEngine());
  if (!s) return;
  // An invalid line throws rather than being clamped, so callers must pass a line from the area's
  // current line table.
  if (nLine < 0 || nLine >= m_area.GetLineCount()) AfxThrowInvalidArgException();
  CRect rc;
  m_area.GetLineRect(nLine, rc);
  const int nTop = s.pView->DocToCanvasY(rc.top);
  const int nBottom = s.pView->DocToCanvasY(rc.bottom);
  const int nScroll = s.pView->GetScrollY();
  const int nClient = s.pView->GetClientHeight();
  // The smallest scroll position is negative by the ruler's height, which leaves room for the
  // ruler above the document's top.
  const int nMin = -s.pView->GetHorzRulerHeight();
  BOOL bMoved = FALSE;
  // The first line of a top-level area brings the view right to its top even when that line is
  // already visible, unless bFlag is set.
  if (m_area.m_pParent == nullptr && nLine == 0 && !bFlag) {
    bMoved = s.pView->ScrollViewTo(nMin);
  } else if (nTop < nScroll || nBottom > nScroll + nClient) {
    // The caret keeps its row on the screen: the view moves by the distance between the
    // line and the remembered caret row.
    const int nCaretRow = s.pView->DocToCanvasY(s.pCaret->GetRememberedCaretPoint().y);
    // With the view at 1000, 600 high, a line from 1620 to 1640 lies below it. If the remembered
    // row is 1500, the view moves by 120 to 1120, and the line appears 500 below the window's top,
    // just where the caret was.
    bMoved = s.pView->ScrollViewTo(std::max(nMin, nScroll + (nTop - nCaretRow)));
  }
  s.pCaret->ScrollToCaret();
  if (bMoved) s.pView->InvalidateView();
}

// Works in two modes. With bFromCaret this area holds the object: the object at the caret chooses
// the target area, which becomes the current one. Without it this area is itself the target and
// only its caret is placed. FALSE means nothing was entered, and neither caret nor current area
// has changed.
BOOL CAreaKeyHandler::EnterChildArea(UINT nKey, BOOL bShift, BOOL bFromCaret) {
  const tagAreaEditServices s = GetAreaEditServices(m_area.FindHostEngine());
  CPaibanArea* pTarget = &m_area;
  if (bFromCaret) {
    // The range test guards the attribute lookup: a caret at the text length has no attribute
    // word.
    if (m_area.m_nCaret < 0 || m_area.m_nCaret >= m_area.GetTextLength() ||
        m_area.m_arrAttr[m_area.m_nCaret] < ATTR_OBJECT)
      return FALSE;
    CDrawObject* pObject = m_area.GetObjectAt(m_area.m_nCaret);
    if (pObject == nullptr || bShift) return FALSE;
    // A vertical key enters the object only when its left edge lies left of the remembered caret
    // x; otherwise the caret stays in front of it.
    if (IsVerticalKey(nKey) && s) {
      CRect rc;
      pObject->GetRect(rc);
      if (rc.left >= s.pCaret->GetRememberedCaretPoint().x) return FALSE;
    }
    pTarget = pObject->GetCaretTargetArea(nKey, TRUE);
    if (pTarget == nullptr || pTarget == &m_area) return FALSE;
    if (CDrawObject* pEngine = m_area.FindHostEngine()) pEngine->SetCurrentArea(pTarget);
  }
  // The last caret position is in front of the final paragraph mark: in a text of 5 bytes it is 4.
  const int nLast = std::max(0, pTarget->GetTextLength() - 1);
  if (nKey == VK_RIGHT) {
    pTarget->m_nCaret = 0;
  } else if (nKey == VK_LEFT) {
    pTarget->m_nCaret = nLast;
  } else {
    // Moving down enters at the first line and moving up at the last, at the place nearest the
    // remembered x.
    const int nLine = IsForwardKey(nKey) ? 0 : pTarget->GetLineCount() - 1;
    pTarget->m_nCaret = pTarget->PositionFromX(nLine, RememberedCanvasX(pTarget), nullptr);
  }
  if (bShift && AreaGetAnchor(pTarget) < 0) AreaSetAnchor(pTarget, IsForwardKey(nKey) ? 0 : nLast);
  return TRUE;
}

// Tries the owner's next area first, such as another slot of the same object, and otherwise moves
// into the area that holds the owner. FALSE means there is nowhere to go and the caret has not
// moved.
BOOL CAreaKeyHandler::PassKeyToParent(UINT nKey, BOOL bShift) {
  CDrawObject* pOwner = m_area.m_pParent;
  if (pOwner == nullptr) return FALSE;
  CDrawObject* pEngine = m_area.FindHostEngine();
  CPaibanArea* pNext = pOwner->GetCaretTargetArea(nKey, FALSE);
  // An owner that answers with this same area offers no neighbour, so the caret leaves the object.
  if (pNext == &m_area) pNext = nullptr;
  if (pNext == nullptr) {
    // The caret leaves the object into the area that holds it.
    CDrawObject* pHost = pOwner->FindHostArea();
    CPaibanArea* pParentArea = pHost != nullptr ? pHost->AsPaibanArea() : nullptr;
    if (pParentArea == nullptr) return FALSE;
    if (pEngine != nullptr) pEngine->SetCurrentArea(pParentArea);
    const int nPlace = pParentArea->FindObjectPosition(pOwner);
    if (nPlace >= 0) pParentArea->m_nCaret = nPlace;
    // Leaving backwards selects the object's placeholder; a floating object has none, and the
    // caret, which stays where it was, may stand on the final paragraph mark or before a
    // double-byte character: the selection then starts at the caret.
    if (bShift)
      AreaSetAnchor(pParentArea, pParentArea->m_nCaret + (nPlace >= 0 && IsBackwardKey(nKey) ? 1 : 0));
    else
      AreaSetAnchor(pParentArea, -1);
    // Replaying the key with bNoEnter keeps the caret from falling straight back into the object.
    // With the placeholder at 12, Right goes on to 13, while Left is finished at 12, already in
    // front of the object. A table row gets the replay for Left too.
    if (nKey != VK_LEFT || AsTableRow(pOwner) != nullptr) pParentArea->OnKeyDown(nKey, TRUE);
    return TRUE;
  }
  // With Shift held the key is taken but the caret stays, so the selection does not cross into the
  // neighbouring area.
  if (!bShift) {
    if (pEngine != nullptr) pEngine->SetCurrentArea(pNext);
    AreaSetAnchor(pNext, -1);
    pNext->EnterChildArea(nKey, FALSE, FALSE);
  }
  return TRUE;
}

BOOL CAreaKeyHandler::OnKeyDown(UINT nKey, BOOL bNoEnter) {
  // The virtual key codes from VK_PRIOR to VK_DOWN are consecutive and cover exactly the eight
  // caret keys.
  if (nKey < VK_PRIOR || nKey > VK_DOWN) return FALSE;
  const tagAreaEditServices s = GetAreaEditServices(m_area.FindHostEngine());
  const BOOL bShift = KeyDown(VK_SHIFT);
  const BOOL bCtrl = KeyDown(VK_CONTROL);
  const BOOL bNested = m_area.m_pParent != nullptr;
  const int nLength = m_area.GetTextLength();
  const int nLast = std::max(0, nLength - 1);

  // 1. The caret's line; a caret shown at the end of the previous line belongs to that line.
  int nLine = m_area.LineFromPosition(m_area.m_nCaret);
  if (AreaGetAtLineEnd(&m_area) == 0) {
    AreaSetAtLineEnd(&m_area, 1);
    if (nLine > 0 && m_area.m_nCaret == m_area.GetLineStart(nLine)) --nLine;
  }

  // 2. / 3. Selection.
  if (bShift) {
    if (s && s.pTables->HasTableCellSelection() && IsTableCellArea(&m_area)) return m_area.PassKeyToParent(nKey, TRUE);
    // The anchor must be set before the caret moves. It is left out at the outer edges of a
    // top-level area, where the key has nothing to extend.
    if (AreaGetAnchor(&m_area) < 0) {
      const BOOL bAtEdge = !bNested && ((IsBackwardKey(nKey) && m_area.m_nCaret == 0) ||
                                        (IsForwardKey(nKey) && m_area.m_nCaret >= nLast));
      if (!bAtEdge) AreaSetAnchor(&m_area, m_area.m_nCaret);
    }
  } else {
    if (s && s.pTables->HasTableCellSelection()) s.pTables->ClearTableCellSelection();
    const LONG nAnchor = AreaGetAnchor(&m_area);
    if (nAnchor >= 0 && nAnchor != m_area.m_nCaret) {
      m_area.CollapseSelection(IsBackwardKey(nKey) ? -1 : 1);
      // Left and Right only collapse a selection, without a further step; the other keys go on
      // from the collapsed caret, whose line must be looked up again.
      if (nKey == VK_LEFT || nKey == VK_RIGHT) {
        m_area.ScrollToLine(m_area.LineFromPosition(m_area.m_nCaret), FALSE);
        return TRUE;
      }
      nLine = m_area.LineFromPosition(m_area.m_nCaret);
    } else if (nAnchor >= 0) {
      AreaSetAnchor(&m_area, -1);
    }
  }

  // 4. The move.
  int nTargetLine = -1;
  const int nLines = m_area.GetLineCount();
  switch (nKey) {
    case VK_PRIOR:
    case VK_NEXT: {
      const BOOL bDown = nKey == VK_NEXT;
      if (bNested && ((!bDown && nLine == 0) || (bDown && nLine == nLines - 1)))
        return m_area.PassKeyToParent(nKey, bShift);
      int nStep = 0;
      int y = 0;
      if (s) {
        y = s.pCaret->GetRememberedCaretPoint().y;
        // A page step is two thirds of the window height, converted to document units because the
        // line rectangles are compared in them.
        const int nPixels = s.pView->GetClientHeight() * 2 / 3;
        CDrawObject* pEngine = m_area.FindHostEngine();
        nStep = pEngine != nullptr ? pEngine->PixelsToHimetric(nPixels) : CDrawObject::DefaultPixelsToHimetric(nPixels);
      }
      CRect rc;
      if (bDown) {
        if (nLine >= nLines - 1) {
          m_area.m_nCaret = nLast;
          break;
        }
        y += nStep;
        // The search starts at the neighbouring line, so a page key moves at least one line. It
        // stops at the first line whose top reaches y: for y 5000 and tops 4800 and 5200 it takes
        // the second.
        int l = nLine + 1;
        while (l < nLines - 1 && m_area.GetLineRect(l, rc).top < y) ++l;
        nTargetLine = l;
      } else {
        if (nLine == 0) {
          m_area.m_nCaret = 0;
          break;
        }
        y -= nStep;
        int l = nLine - 1;
        while (l > 0 && m_area.GetLineRect(l, rc).top > y) --l;
        nTargetLine = l;
      }
      m_area.m_nCaret = m_area.PositionFromX(nTargetLine, RememberedCanvasX(&m_area), nullptr);
      break;
    }
    case VK_HOME:
    case VK_END:
      if (bCtrl) {
        // Ctrl+Home and Ctrl+End stay inside a paragraph area; from other nested areas the key is
        // replayed in the document, which must be made current first.
        if (!bNested || dynamic_cast<CParaPaibanArea*>(&m_area) != nullptr) {
          m_area.m_nCaret = nKey == VK_HOME ? 0 : nLast;
        } else {
          CDrawObject* pEngine = m_area.FindHostEngine();
          CPaibanArea* pDocument = pEngine != nullptr ? pEngine->AsPaibanArea() : nullptr;
          if (pDocument == nullptr || pDocument == &m_area) return FALSE;
          pEngine->SetCurrentArea(pDocument);
          AreaSetAnchor(pDocument, -1);
          return pDocument->OnKeyDown(nKey, bNoEnter);
        }
      } else {
        int nStart = 0;
        int nEnd = 0;
        const BOOL bParagraphEnd = m_area.GetLineTextRange(nLine, nStart, nEnd);
        const int nTarget = nKey == VK_HOME ? nStart : nEnd;
        // A caret already at the target of Home or End in a nested character area has no further
        // to go there, so the key leaves the area.
        if (m_area.m_nCaret == nTarget && dynamic_cast<CCharPaibanArea*>(&m_area) != nullptr && bNested)
          return m_area.PassKeyToParent(nKey, bShift);
        m_area.m_nCaret = nTarget;
        // At a soft wrap the line's end is also the start of the next line, so the position alone
        // would show the caret one line too low. Lines ended by a paragraph mark or a form feed
        // (byte 12) do not have this ambiguity.
        if (nKey == VK_END && !bParagraphEnd && !(nEnd < nLength && (BYTE)m_area.m_strText[nEnd] == 12) &&
            nEnd == m_area.GetLineEnd(nLine) && nLine < nLines - 1)
          AreaSetAtLineEnd(&m_area, 0);
      }
      break;
    case VK_LEFT:
      if (m_area.m_nCaret <= 0) {
        if (bNested) return m_area.PassKeyToParent(nKey, bShift);
        break;
      }
      // Steps over a double-byte character whole: with its bytes at 4 and 5, the caret goes from 6
      // to 4.
      m_area.m_nCaret -= (m_area.m_nCaret >= 2 && m_area.IsTrailByte(m_area.m_nCaret - 1)) ? 2 : 1;
      break;
    case VK_UP:
    case VK_DOWN: {
      const BOOL bDown = nKey == VK_DOWN;
      const BOOL bEdge = bDown ? nLine >= nLines - 1 : nLine == 0;
      if (bEdge) {
        if (bNested && !m_area.KeepsCaretInside()) return m_area.PassKeyToParent(nKey, bShift);
        // On the first or last line a vertical key has no line to go to; with Shift it extends the
        // selection to the start or end of the text instead.
        if (bShift) m_area.m_nCaret = bDown ? nLast : 0;
        break;
      }
      nTargetLine = bDown ? nLine + 1 : nLine - 1;
      m_area.m_nCaret = m_area.PositionFromX(nTargetLine, RememberedCanvasX(&m_area), nullptr);
      break;
    }
    case VK_RIGHT:
      if (m_area.m_nCaret >= nLast) {
        if (bNested) return m_area.PassKeyToParent(nKey, bShift);
        break;
      }
      // Right looks for an object before moving, because the placeholder it would cross stands at
      // the caret itself.
      if (!bNoEnter && m_area.EnterChildArea(nKey, bShift, TRUE)) {
        CDrawObject* pEngine = m_area.FindHostEngine();
        CDrawObject* pCurrent = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
        if (bShift && pCurrent != nullptr && pCurrent != &m_area) pCurrent->AsPaibanArea()->OnKeyDown(VK_RIGHT, TRUE);
        AreaInvalidate(&m_area);
        return TRUE;
      }
      m_area.m_nCaret += m_area.IsLeadByteAt(m_area.m_nCaret) ? 2 : 1;
      break;
    default: return FALSE;
  }

  // 5. A caret at the end of a line that does not end its paragraph is shown there.
  if (nTargetLine >= 0 && !m_area.LineEndsParagraph(nTargetLine) && m_area.m_nCaret == m_area.GetLineEnd(nTargetLine) &&
      nTargetLine < nLines - 1)
    AreaSetAtLineEnd(&m_area, 0);
  m_area.ScrollToLine(m_area.LineFromPosition(std::min(m_area.m_nCaret, (LONG)nLast)), FALSE);
  // A selection that has shrunk to nothing is dropped, so an anchor equal to the caret does not
  // remain.
  if (bShift && AreaGetAnchor(&m_area) == m_area.m_nCaret) AreaSetAnchor(&m_area, -1);
  AreaInvalidate(&m_area);

  // 6. Entering objects after the move; table rows are stepped over.
  BOOL bEntered = FALSE;
  // Left and the vertical keys enter only after the move, once the caret has landed on a
  // placeholder: Left from 13 steps to 12 and then enters the object there at its end.
  if (!bNoEnter && nKey != VK_END && nKey != VK_HOME && nKey != VK_RIGHT)
    bEntered = m_area.EnterChildArea(nKey, bShift, TRUE);
  // A table row that was not entered is passed by one position, but not beyond the final paragraph
  // mark.
  if (!bEntered && IsTableRowAt(&m_area, m_area.m_nCaret) &&
      (nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_RIGHT || nKey == VK_DOWN) && m_area.m_nCaret < nLast)
    ++m_area.m_nCaret;
  return TRUE;
}
