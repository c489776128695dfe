// CAreaMouseHandler (see model/areamousehandler.h): mouse handling of typesetting areas: a canvas
// point becomes a text position through the pages, column sections, columns and lines of the
// area; clicks place the caret, select objects or enter the areas of embedded objects; drags
// extend the selection.
#include "model/areamousehandler.h"

#include <algorithm>
#include <cmath>

#include "model/areaedit.h"
#include "model/columnarea.h"
#include "model/geomath.h"
#include "model/geometry.h"
#include "model/pagearea.h"
#include "model/paraarea.h"
#include "platform/win/winuser.h"

namespace {

tagAreaEditServices MouseEditServices(const CPaibanArea* pArea) { return GetAreaEditServices(pArea->FindHostEngine()); }

int CanvasToDocY(const CPaibanArea* pArea, int y) {
  if (const tagAreaEditServices s = MouseEditServices(pArea)) return s.pView->CanvasToDocY(y);
  return CDrawObject::DefaultPixelsToHimetric(y);
}

int DocToCanvasY(const CPaibanArea* pArea, int y) {
  if (const tagAreaEditServices s = MouseEditServices(pArea)) return s.pView->DocToCanvasY(y);
  return CDrawObject::DefaultHimetricToPixels(y);
}

int ToPixels(const CPaibanArea* pArea, int n) {
  const CDrawObject* pEngine = pArea->FindHostEngine();
  return pEngine != nullptr ? pEngine->HimetricToPixels(n) : CDrawObject::DefaultHimetricToPixels(n);
}

// Areas inside a rotated frame take the point back into the frame's own axes.
CPoint UnrotatePoint(const CPaibanArea* pArea, int x, int y) {
  CPoint centre;
  const int nRotation = pArea->GetFrameRotation(&centre);
  if (nRotation == 0) return CPoint(x, y);
  const int cx = AreaDocToCanvasX(pArea, centre.x);
  const int cy = DocToCanvasY(pArea, centre.y);
  const POINT pt = RotatePoint(x, y, cx, cy, -nRotation * M_PI / 18000.0);
  return CPoint(pt.x, pt.y);
}

}  // namespace

int CAreaMouseHandler::PositionFromPoint(CPoint& pt, int* pLine) {
  const int nLines = m_area.GetLineCount();
  if (nLines <= 0) AfxThrowInvalidArgException();
  CRect rcArea;
  m_area.GetRect(rcArea);
  const int nDocY = CanvasToDocY(&m_area, pt.y);
  const int y = nDocY - rcArea.top;

  // Candidate lines: those of the page, of the column section and of the column.
  int nFirst = 0;
  int nEnd = nLines;
  if (const CPagePaibanArea* pPage = dynamic_cast<const CPagePaibanArea*>(&m_area)) {
    if (pPage->GetPageCount() > 1) {
      pPage->GetPageLineRange(pPage->GetPageOfY(nDocY), nFirst, nEnd);
      nEnd = std::min(nEnd, nLines);
      nFirst = std::min(nFirst, nEnd - 1);
    }
  }
  int nColumn = -1;
  if (const CColumnPaibanArea* pColumns = dynamic_cast<const CColumnPaibanArea*>(&m_area)) {
    int nSectionLine = nFirst;
    for (int l = nFirst; l < nEnd; ++l)
      if (m_area.GetLineTop(l) <= y && pColumns->GetColumnSection(l) != pColumns->GetColumnSection(nSectionLine))
        nSectionLine = l;
    const int nSection = pColumns->GetColumnSection(nSectionLine);
    nFirst = std::max(nFirst, pColumns->GetSectionStart(nSection));
    nEnd = std::min(nEnd, pColumns->GetSectionEnd(nSection));
    if (nEnd <= nFirst) nEnd = nFirst + 1;
    const CColumnAreaInfo* pInfo = pColumns->GetSectionLayout(nSection);
    if (pInfo != nullptr && pInfo->GetColumnCount() > 1) {
      int nRight = AreaDocToCanvasX(&m_area, rcArea.left);
      nColumn = pInfo->GetColumnCount() - 1;
      for (int c = 0; c < pInfo->GetColumnCount(); ++c) {
        nRight += ToPixels(&m_area, pInfo->m_arrGaps[c]) + ToPixels(&m_area, pInfo->m_arrWidths[c]);
        if (pt.x < nRight) {
          nColumn = c;
          break;
        }
      }
    }
  }

  // The first line reaching down to the point; a later line beside it (text wrapped around
  // an object) takes over when the point lies right of its left edge.
  int nChosen = -1;
  int nLastCandidate = -1;
  for (int l = nFirst; l < nEnd; ++l) {
    if (nColumn >= 0) {
      const int c = m_area.GetLineColumn(l);
      if (c < nColumn) continue;
      if (c > nColumn) break;
    }
    nLastCandidate = l;
    const int nTop = m_area.GetLineTop(l);
    if (nChosen < 0) {
      if (nTop + m_area.GetLineHeight(l) >= y) nChosen = l;
      continue;
    }
    CRect rc;
    m_area.GetLineRect(l, rc);
    if (pt.x >= AreaDocToCanvasX(&m_area, rc.left) && y >= nTop) nChosen = l;
  }
  if (nChosen < 0) nChosen = nLastCandidate >= 0 ? nLastCandidate : nEnd - 1;
  if (pLine != nullptr) *pLine = nChosen;
  CPoint caret;
  const int nPos = m_area.PositionFromX(nChosen, pt.x, &caret);
  pt = caret;
  return nPos;
}

BOOL CAreaMouseHandler::OnLButtonDown(int x0, int y0) {
  const tagAreaEditServices s = MouseEditServices(&m_area);
  CDrawObject* pEngine = m_area.FindHostEngine();
  const CPoint ptClick = UnrotatePoint(&m_area, x0, y0);
  const int x = ptClick.x;
  const int y = ptClick.y;

  // 1. The object under the point.
  CDrawObject* pHit = nullptr;
  CDrawObject* pSelected = s ? s.pSelection->GetSelectedObject() : nullptr;
  if (s && s.pSelection->IsLabelEditing() && pSelected != nullptr && pSelected->GetEditArea() != nullptr)
    pHit = pSelected->GetEditArea();
  else
    pHit = m_area.ObjectFromPoint(x, y, 0);

  // 2. The area of an embedded object.
  if (pHit != nullptr && pHit != &m_area && pHit->IsTypesettingArea()) {
    CPaibanArea* pArea = pHit->AsPaibanArea();
    if (pArea->IsLabelTextArea() && (!s || !s.pSelection->IsLabelEditing())) {
      if (s && pArea->m_pParent != nullptr) s.pSelection->SelectObject(pArea->m_pParent);
      return TRUE;
    }
    if (s) s.pSelection->DeselectObject();
    if (pEngine != nullptr) pEngine->SetCurrentArea(pArea);
    // Every enclosing inline object gets its parent area's caret on its placeholder.
    for (CDrawObject* pOwner = pArea->m_pParent; pOwner != nullptr;) {
      CDrawObject* pHost = pOwner->FindHostArea();
      if (pHost == nullptr) break;
      CPaibanArea* pHostArea = pHost->AsPaibanArea();
      if (pHostArea != nullptr && pOwner->IsInline()) {
        const int nPos = pHostArea->FindObjectPosition(pOwner);
        if (nPos >= 0) pHostArea->m_nCaret = nPos;
      }
      pOwner = pHost->m_pParent;
    }
    return pArea->OnLButtonDown(x0, y0);
  }

  // 3. A drawing.
  if (pHit != nullptr && pHit != &m_area && pHit->IsKindOf(RUNTIME_CLASS(CGeometryObject))) {
    const BOOL bShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const int nMode = s ? s.pSelection->GetMultiSelectMode() : MULTI_SELECT_NONE;
    if (s) {
      // A member the click takes out of the multi-selection is remembered: selection cycling
      // in remove mode puts it back.
      const BOOL bMember = IsMultiSelectionMember(pEngine, pHit);
      if (nMode == MULTI_SELECT_REMOVE)
        s.pSelection->PickForMultiSelection(pHit, MULTI_SELECT_REMOVE);
      else if (bShift || nMode == MULTI_SELECT_ADD)
        s.pSelection->PickForMultiSelection(pHit, MULTI_SELECT_ADD);
      else
        s.pSelection->SelectObject(pHit);
      if (bMember && !IsMultiSelectionMember(pEngine, pHit)) CParaPaibanArea::NoteRemovedFromGroup(pHit);
      s.pView->InvalidateView();
    }
    // The drag of the engine; an area without one drags with a state of its own.
    CDragState own;
    CDragState* pEngineDrag = GetEngineDragState(pEngine);
    CDragState& drag = pEngineDrag != nullptr ? *pEngineDrag : own;
    static_cast<CGeometryObject*>(pHit)->ApplyDrag(drag);
    drag.m_ptLast.x = drag.m_ptStart.x = x;
    drag.m_ptLast.y = drag.m_ptStart.y = y;
    drag.m_nHandle = s && s.pSelection->GetSelectedObject() != nullptr ? pHit->HitTestHandle(x, y) : DRAG_HANDLE_NONE;
    return TRUE;
  }

  // 4. Text: modes and the object selection end; a click outside a nested area goes to the
  // area that holds it.
  if (s) {
    s.pSelection->ClearSelectionModes();
    s.pSelection->DeselectObject();
  }
  if (m_area.m_pParent != nullptr && !m_area.HitTest(x, y)) {
    CDrawObject* pHost = m_area.m_pParent->FindHostArea();
    CPaibanArea* pHostArea = pHost != nullptr ? pHost->AsPaibanArea() : nullptr;
    if (pHostArea != nullptr && pHostArea->ObjectFromPoint(x, y, 0) != &m_area) {
      if (pEngine != nullptr) pEngine->SetCurrentArea(pHostArea);
      return pHostArea->OnLButtonDown(x0, y0);
    }
  }

  // 5. A header or footer is drawn on every page: the caret goes to the clicked page's copy.
  if (s && m_area.m_pParent != nullptr && m_area.m_pParent->IsPageDecoration()) {
    CRect rc;
    m_area.GetRect(rc);
    const int nClicked = s.pView->GetPageOfDocY(s.pView->CanvasToDocY(y));
    const int nOwn = s.pView->GetPageOfDocY(rc.top);
    if (nClicked != nOwn) m_area.m_y += (nClicked - nOwn) * s.pView->GetPageHeight();
  }

  // 6. Slides take no caret in the body.
  if (m_area.m_pParent == nullptr && s && s.pView->IsSlidePaper()) return TRUE;

  // 7. The caret. The view stays where it is: the click was on it, and on blank paper (below
  // the text, beside a drawing) the caret goes to the nearest text, which may be out of view;
  // scrolling there would move the paper under the pointer, and the next drawing with it.
  CPoint pt(x, y);
  int nLine = 0;
  m_area.m_nCaret = m_area.PositionFromPoint(pt, &nLine);
  AreaSetAtLineEnd(&m_area, !m_area.LineEndsParagraph(nLine) && m_area.m_nCaret == m_area.GetLineEnd(nLine) ? 0 : 1);
  AreaSetAnchor(&m_area, m_area.m_nCaret);
  if (pEngine != nullptr) pEngine->SetCurrentArea(&m_area);
  return TRUE;
}

BOOL CAreaMouseHandler::OnMouseMove(int x, int y) {
  const tagAreaEditServices s = MouseEditServices(&m_area);
  if (!s || !s.pSelection->IsLeftButtonDown() || s.pTyping->GetEditAnchor() < 0) return FALSE;
  CPoint pt = UnrotatePoint(&m_area, x, y);
  int nLine = 0;
  const int nPos = m_area.PositionFromPoint(pt, &nLine);
  if (nPos != m_area.m_nCaret) {
    m_area.m_nCaret = nPos;
    s.pView->InvalidateView();
  }
  return TRUE;
}

BOOL CAreaMouseHandler::OnLButtonUp(int, int) {
  if (AreaGetAnchor(&m_area) == m_area.m_nCaret) AreaSetAnchor(&m_area, -1);
  if (const tagAreaEditServices s = MouseEditServices(&m_area)) s.pCaret->MoveCaretOffTable();
  return TRUE;
}
