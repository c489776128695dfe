// Caret keys of typesetting areas: moving the caret by characters, lines and window heights,
// extending the selection with Shift, and moving the caret into and out of the areas of
// embedded objects (formula slots, table cells).
#include <algorithm>

#include "model/areaedit.h"
#include "model/chararea.h"
#include "model/objecttypeid.h"
#include "model/paraarea.h"
#include "platform/win/winuser.h"

namespace {

BOOL IsBackwardKey(UINT nKey) { return nKey == VK_PRIOR || nKey == VK_HOME || nKey == VK_LEFT || nKey == VK_UP; }
BOOL IsForwardKey(UINT nKey) { return nKey == VK_NEXT || nKey == VK_END || nKey == VK_RIGHT || nKey == VK_DOWN; }
BOOL IsVerticalKey(UINT nKey) { return nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_UP || nKey == VK_DOWN; }
BOOL KeyDown(int nKey) { return (GetKeyState(nKey) & 0x8000) != 0; }

// A table's cells are the areas its rows own.
BOOL IsTableCellArea(const CPaibanArea* pArea) {
  return pArea->m_pParent != nullptr && pArea->m_pParent->GetObjectType() == ObjectTypeId::Table;
}

BOOL IsTableRowAt(const CPaibanArea* pArea, int nPos) {
  CDrawObject* pObject = pArea->GetObjectAt(nPos);
  return pObject != nullptr && AsTableRow(pObject) != nullptr;
}

// The remembered caret x as a canvas x.
int RememberedCanvasX(const CPaibanArea* pArea) {
  const tagAreaEditServices s = GetAreaEditServices(pArea->FindHostEngine());
  const int x = s ? s.pCaret->GetRememberedCaretPoint().x : 0;
  return AreaDocToCanvasX(pArea, x);
}

}  // namespace

int AreaDocToCanvasX(const CPaibanArea* pArea, int x) {
  const CDrawObject* pEngine = pArea->FindHostEngine();
  if (pEngine == nullptr) return CDrawObject::DefaultHimetricToPixels(x);
  CRect rc(x, 0, x, 0);
  pEngine->DocRectToCanvas(rc);
  return rc.left;
}

void CPaibanArea::CollapseSelection(int nDirection) {
  const LONG nAnchor = AreaGetAnchor(this);
  if (nAnchor < 0) return;
  if (nDirection < 0)
    m_nCaret = std::min<LONG>(nAnchor, m_nCaret);
  else if (nDirection > 0)
    m_nCaret = std::max<LONG>(nAnchor, m_nCaret);
  AreaSetAnchor(this, -1);
  AreaInvalidate(this);
}

void CPaibanArea::ScrollToLine(int nLine, BOOL bFlag) {
  const tagAreaEditServices s = GetAreaEditServices(FindHostEngine());
  if (!s) return;
  if (nLine < 0 || nLine >= GetLineCount()) AfxThrowInvalidArgException();
  CRect rc;
  GetLineRect(nLine, rc);
  const int nTop = s.pView->DocToCanvasY(rc.top);
  const int nBottom = s.pView->DocToCanvasY(rc.bottom);
  const int nScroll = s.pView->GetScrollY();
  const int nClient = s.pView->GetClientHeight();
  const int nMin = -s.pView->GetHorzRulerHeight();
  BOOL bMoved = FALSE;
  if (m_pParent == nullptr && nLine == 0 && !bFlag) {
    bMoved = s.pView->ScrollViewTo(nMin);
  } else if (nTop < nScroll || nBottom > nScroll + nClient) {
    // The caret keeps its row on the screen: the view moves by the distance between the
    // line and the remembered caret row.
    const int nCaretRow = s.pView->DocToCanvasY(s.pCaret->GetRememberedCaretPoint().y);
    bMoved = s.pView->ScrollViewTo(std::max(nMin, nScroll + (nTop - nCaretRow)));
  }
  s.pCaret->ScrollToCaret();
  if (bMoved) s.pView->InvalidateView();
}

BOOL CPaibanArea::EnterChildArea(UINT nKey, BOOL bShift, BOOL bFromCaret) {
  const tagAreaEditServices s = GetAreaEditServices(FindHostEngine());
  CPaibanArea* pTarget = this;
  if (bFromCaret) {
    if (m_nCaret < 0 || m_nCaret >= GetTextLength() || m_arrAttr[m_nCaret] < ATTR_OBJECT) return FALSE;
    CDrawObject* pObject = GetObjectAt(m_nCaret);
    if (pObject == nullptr || bShift) return FALSE;
    if (IsVerticalKey(nKey) && s) {
      CRect rc;
      pObject->GetRect(rc);
      if (rc.left >= s.pCaret->GetRememberedCaretPoint().x) return FALSE;
    }
    pTarget = pObject->GetCaretTargetArea(nKey, TRUE);
    if (pTarget == nullptr || pTarget == this) return FALSE;
    if (CDrawObject* pEngine = FindHostEngine()) pEngine->SetCurrentArea(pTarget);
  }
  const int nLast = std::max(0, pTarget->GetTextLength() - 1);
  if (nKey == VK_RIGHT) {
    pTarget->m_nCaret = 0;
  } else if (nKey == VK_LEFT) {
    pTarget->m_nCaret = nLast;
  } else {
    const int nLine = IsForwardKey(nKey) ? 0 : pTarget->GetLineCount() - 1;
    pTarget->m_nCaret = pTarget->PositionFromX(nLine, RememberedCanvasX(pTarget), nullptr);
  }
  if (bShift && AreaGetAnchor(pTarget) < 0) AreaSetAnchor(pTarget, IsForwardKey(nKey) ? 0 : nLast);
  return TRUE;
}

BOOL CPaibanArea::PassKeyToParent(UINT nKey, BOOL bShift) {
  CDrawObject* pOwner = m_pParent;
  if (pOwner == nullptr) return FALSE;
  CDrawObject* pEngine = FindHostEngine();
  CPaibanArea* pNext = pOwner->GetCaretTargetArea(nKey, FALSE);
  if (pNext == this) pNext = nullptr;
  if (pNext == nullptr) {
    // The caret leaves the object into the area that holds it.
    CDrawObject* pHost = pOwner->FindHostArea();
    CPaibanArea* pParentArea = pHost != nullptr ? pHost->AsPaibanArea() : nullptr;
    if (pParentArea == nullptr) return FALSE;
    if (pEngine != nullptr) pEngine->SetCurrentArea(pParentArea);
    const int nPlace = pParentArea->FindObjectPosition(pOwner);
    if (nPlace >= 0) pParentArea->m_nCaret = nPlace;
    if (bShift)
      AreaSetAnchor(pParentArea, pParentArea->m_nCaret + (IsBackwardKey(nKey) ? 1 : 0));
    else
      AreaSetAnchor(pParentArea, -1);
    if (nKey != VK_LEFT || AsTableRow(pOwner) != nullptr) pParentArea->OnKeyDown(nKey, TRUE);
    return TRUE;
  }
  if (!bShift) {
    if (pEngine != nullptr) pEngine->SetCurrentArea(pNext);
    AreaSetAnchor(pNext, -1);
    pNext->EnterChildArea(nKey, FALSE, FALSE);
  }
  return TRUE;
}

BOOL CPaibanArea::OnKeyDown(UINT nKey, BOOL bNoEnter) {
  if (nKey < VK_PRIOR || nKey > VK_DOWN) return FALSE;
  const tagAreaEditServices s = GetAreaEditServices(FindHostEngine());
  const BOOL bShift = KeyDown(VK_SHIFT);
  const BOOL bCtrl = KeyDown(VK_CONTROL);
  const BOOL bNested = m_pParent != nullptr;
  const int nLength = GetTextLength();
  const int nLast = std::max(0, nLength - 1);

  // 1. The caret's line; a caret shown at the end of the previous line belongs to that line.
  int nLine = LineFromPosition(m_nCaret);
  if (AreaGetAtLineEnd(this) == 0) {
    AreaSetAtLineEnd(this, 1);
    if (nLine > 0 && m_nCaret == GetLineStart(nLine)) --nLine;
  }

  // 2. / 3. Selection.
  if (bShift) {
    if (s && s.pTables->HasTableCellSelection() && IsTableCellArea(this)) return PassKeyToParent(nKey, TRUE);
    if (AreaGetAnchor(this) < 0) {
      const BOOL bAtEdge = !bNested && ((IsBackwardKey(nKey) && m_nCaret == 0) || (IsForwardKey(nKey) && m_nCaret >= nLast));
      if (!bAtEdge) AreaSetAnchor(this, m_nCaret);
    }
  } else {
    if (s && s.pTables->HasTableCellSelection()) s.pTables->ClearTableCellSelection();
    const LONG nAnchor = AreaGetAnchor(this);
    if (nAnchor >= 0 && nAnchor != m_nCaret) {
      CollapseSelection(IsBackwardKey(nKey) ? -1 : 1);
      if (nKey == VK_LEFT || nKey == VK_RIGHT) {
        ScrollToLine(LineFromPosition(m_nCaret), FALSE);
        return TRUE;
      }
      nLine = LineFromPosition(m_nCaret);
    } else if (nAnchor >= 0) {
      AreaSetAnchor(this, -1);
    }
  }

  // 4. The move.
  int nTargetLine = -1;
  const int nLines = GetLineCount();
  switch (nKey) {
    case VK_PRIOR:
    case VK_NEXT: {
      const BOOL bDown = nKey == VK_NEXT;
      if (bNested && ((!bDown && nLine == 0) || (bDown && nLine == nLines - 1))) return PassKeyToParent(nKey, bShift);
      int nStep = 0;
      int y = 0;
      if (s) {
        y = s.pCaret->GetRememberedCaretPoint().y;
        const int nPixels = s.pView->GetClientHeight() * 2 / 3;
        CDrawObject* pEngine = FindHostEngine();
        nStep = pEngine != nullptr ? pEngine->PixelsToHimetric(nPixels) : CDrawObject::DefaultPixelsToHimetric(nPixels);
      }
      CRect rc;
      if (bDown) {
        if (nLine >= nLines - 1) {
          m_nCaret = nLast;
          break;
        }
        y += nStep;
        int l = nLine + 1;
        while (l < nLines - 1 && GetLineRect(l, rc).top < y) ++l;
        nTargetLine = l;
      } else {
        if (nLine == 0) {
          m_nCaret = 0;
          break;
        }
        y -= nStep;
        int l = nLine - 1;
        while (l > 0 && GetLineRect(l, rc).top > y) --l;
        nTargetLine = l;
      }
      m_nCaret = PositionFromX(nTargetLine, RememberedCanvasX(this), nullptr);
      break;
    }
    case VK_HOME:
    case VK_END:
      if (bCtrl) {
        if (!bNested || dynamic_cast<CParaPaibanArea*>(this) != nullptr) {
          m_nCaret = nKey == VK_HOME ? 0 : nLast;
        } else {
          CDrawObject* pEngine = FindHostEngine();
          CPaibanArea* pDocument = pEngine != nullptr ? pEngine->AsPaibanArea() : nullptr;
          if (pDocument == nullptr || pDocument == this) return FALSE;
          pEngine->SetCurrentArea(pDocument);
          AreaSetAnchor(pDocument, -1);
          return pDocument->OnKeyDown(nKey, bNoEnter);
        }
      } else {
        int nStart = 0;
        int nEnd = 0;
        const BOOL bParagraphEnd = GetLineTextRange(nLine, nStart, nEnd);
        const int nTarget = nKey == VK_HOME ? nStart : nEnd;
        if (m_nCaret == nTarget && dynamic_cast<CCharPaibanArea*>(this) != nullptr && bNested)
          return PassKeyToParent(nKey, bShift);
        m_nCaret = nTarget;
        if (nKey == VK_END && !bParagraphEnd && !(nEnd < nLength && (BYTE)m_strText[nEnd] == 12) &&
            nEnd == GetLineEnd(nLine) && nLine < nLines - 1)
          AreaSetAtLineEnd(this, 0);
      }
      break;
    case VK_LEFT:
      if (m_nCaret <= 0) {
        if (bNested) return PassKeyToParent(nKey, bShift);
        break;
      }
      m_nCaret -= (m_nCaret >= 2 && IsTrailByte(m_nCaret - 1)) ? 2 : 1;
      break;
    case VK_UP:
    case VK_DOWN: {
      const BOOL bDown = nKey == VK_DOWN;
      const BOOL bEdge = bDown ? nLine >= nLines - 1 : nLine == 0;
      if (bEdge) {
        if (bNested && !KeepsCaretInside()) return PassKeyToParent(nKey, bShift);
        if (bShift) m_nCaret = bDown ? nLast : 0;
        break;
      }
      nTargetLine = bDown ? nLine + 1 : nLine - 1;
      m_nCaret = PositionFromX(nTargetLine, RememberedCanvasX(this), nullptr);
      break;
    }
    case VK_RIGHT:
      if (m_nCaret >= nLast) {
        if (bNested) return PassKeyToParent(nKey, bShift);
        break;
      }
      if (!bNoEnter && EnterChildArea(nKey, bShift, TRUE)) {
        CDrawObject* pEngine = FindHostEngine();
        CDrawObject* pCurrent = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
        if (bShift && pCurrent != nullptr && pCurrent != this) pCurrent->AsPaibanArea()->OnKeyDown(VK_RIGHT, TRUE);
        AreaInvalidate(this);
        return TRUE;
      }
      m_nCaret += IsLeadByteAt(m_nCaret) ? 2 : 1;
      break;
    default:
      return FALSE;
  }

  // 5. A caret at the end of a line that does not end its paragraph is shown there.
  if (nTargetLine >= 0 && !LineEndsParagraph(nTargetLine) && m_nCaret == GetLineEnd(nTargetLine) &&
      nTargetLine < nLines - 1)
    AreaSetAtLineEnd(this, 0);
  ScrollToLine(LineFromPosition(std::min(m_nCaret, (LONG)nLast)), FALSE);
  if (bShift && AreaGetAnchor(this) == m_nCaret) AreaSetAnchor(this, -1);
  AreaInvalidate(this);

  // 6. Entering objects after the move; table rows are stepped over.
  BOOL bEntered = FALSE;
  if (!bNoEnter && nKey != VK_END && nKey != VK_HOME && nKey != VK_RIGHT) bEntered = EnterChildArea(nKey, bShift, TRUE);
  if (!bEntered && IsTableRowAt(this, m_nCaret) &&
      (nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_RIGHT || nKey == VK_DOWN) && m_nCaret < nLast)
    ++m_nCaret;
  return TRUE;
}
