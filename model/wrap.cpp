// Text wrap of paragraph areas: the wrap blocks of the objects that text flows around, the
// anchoring of floating objects at a point, the placement of pasted objects and the hit test
// of floating objects.
#include <algorithm>
#include <cstring>

#include "model/aroundblock.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "model/layout.h"
#include "model/objecttypeid.h"
#include "model/paraarea.h"

namespace {

CDrawObject* AsDrawObject(CObject* p) { return static_cast<CDrawObject*>(p); }

bool BandsOverlap(int nTop1, int nBottom1, int nTop2, int nBottom2) { return nTop1 < nBottom2 && nTop2 < nBottom1; }

}  // namespace

// ---- Wrap blocks ----

void CParaPaibanArea::UpdateAroundBlocks(CDrawObject* pObject, int nOperation) {
  if (pObject == nullptr) return;
  if (nOperation != 0) {
    // Removing: the block loses the object; the rest splits where it no longer touches.
    for (int b = 0; b < m_arrAroundBlocks.GetSize(); ++b) {
      CAroundBlock& block = m_arrAroundBlocks[b];
      if (!block.RemoveObject(pObject)) continue;
      if (block.GetObjectCount() == 0) {
        m_arrAroundBlocks.RemoveAt(b);
        break;
      }
      // Objects are ordered by their tops: a new group starts at an object whose top lies at
      // or below the bottom of every object before it.
      CArray<int, int> splits;
      CRect rc;
      block.m_arrObjects[0]->GetDrawBounds(rc);
      int nBottom = rc.bottom;
      for (int i = 1; i < block.GetObjectCount(); ++i) {
        block.m_arrObjects[i]->GetDrawBounds(rc);
        if (rc.top >= nBottom) splits.Add(i);
        nBottom = std::max<int>(nBottom, rc.bottom);
      }
      for (int k = splits.GetSize() - 1; k >= 0; --k) {
        CAroundBlock tail;
        CAroundBlock& head = m_arrAroundBlocks[b];
        const int nFrom = splits[k];
        for (int i = nFrom; i < head.GetObjectCount(); ++i) tail.m_arrObjects.Add(head.m_arrObjects[i]);
        head.m_arrObjects.RemoveAt(nFrom, head.GetObjectCount() - nFrom);
        tail.m_nAnchorLine = tail.m_arrObjects[0]->m_nAnchorLine;
        tail.RebuildSegments(this);
        m_arrAroundBlocks.InsertAt(b + 1, tail);
      }
      m_arrAroundBlocks[b].RebuildSegments(this);
      break;
    }
    if (nOperation == 1) return;
  }
  // Only an object the text flows around shapes the bands: one behind or in front of the
  // text (or standing in it) joins no block, else the lines laid out after it would make
  // room for it where a whole layout, which builds the blocks from the wrapped objects
  // alone, does not.
  if (!pObject->IsTextWrapped()) return;
  // Adding: into the first block whose band the object overlaps, merging the blocks that the
  // grown band reaches; otherwise a block of its own in top-to-bottom order.
  CRect rcObject;
  GetObjectBoundsInArea(this, pObject, rcObject);
  for (int b = 0; b < m_arrAroundBlocks.GetSize(); ++b) {
    int nTop = 0;
    int nBottom = 0;
    m_arrAroundBlocks[b].GetExtent(this, nTop, nBottom);
    if (BandsOverlap(rcObject.top, rcObject.bottom, nTop, nBottom)) {
      m_arrAroundBlocks[b].AddObject(this, pObject);
      m_arrAroundBlocks[b].RebuildSegments(this);
      while (b + 1 < m_arrAroundBlocks.GetSize()) {
        m_arrAroundBlocks[b].GetExtent(this, nTop, nBottom);
        int nNextTop = 0;
        int nNextBottom = 0;
        m_arrAroundBlocks[b + 1].GetExtent(this, nNextTop, nNextBottom);
        if (!BandsOverlap(nTop, nBottom, nNextTop, nNextBottom)) break;
        const CAroundBlock next(m_arrAroundBlocks[b + 1]);
        m_arrAroundBlocks.RemoveAt(b + 1);
        for (int i = 0; i < next.GetObjectCount(); ++i) m_arrAroundBlocks[b].AddObject(this, next.m_arrObjects[i]);
        m_arrAroundBlocks[b].RebuildSegments(this);
      }
      return;
    }
    if (rcObject.bottom <= nTop) {
      CAroundBlock block;
      block.m_nAnchorLine = pObject->m_nAnchorLine;
      block.AddObject(this, pObject);
      block.RebuildSegments(this);
      m_arrAroundBlocks.InsertAt(b, block);
      return;
    }
  }
  CAroundBlock block;
  block.m_nAnchorLine = pObject->m_nAnchorLine;
  block.AddObject(this, pObject);
  block.RebuildSegments(this);
  m_arrAroundBlocks.Add(block);
}

CAroundBlock* CParaPaibanArea::FindAroundBlock(int y, int y2) const {
  for (int b = 0; b < m_arrAroundBlocks.GetSize(); ++b) {
    int nTop = 0;
    int nBottom = 0;
    m_arrAroundBlocks[b].GetExtent(this, nTop, nBottom);
    if ((nTop < y && y < nBottom) || (y2 >= 0 && nTop < y2 && y2 < nBottom))
      return const_cast<CAroundBlock*>(&m_arrAroundBlocks[b]);
  }
  return nullptr;
}

CAroundBlock* CParaPaibanArea::FindObjectAroundBlock(CDrawObject* pObject) const {
  for (int b = 0; b < m_arrAroundBlocks.GetSize(); ++b)
    if (m_arrAroundBlocks[b].FindObject(pObject) >= 0) return const_cast<CAroundBlock*>(&m_arrAroundBlocks[b]);
  return nullptr;
}

CAroundBlock* CParaPaibanArea::GetLineAroundBlock(int nLine) const {
  const int nLineTop = GetLineTop(nLine);
  const int nLineBottom = nLineTop + GetLineHeight(nLine);
  const WORD nWord = GetLineWrapWord(nLine);
  // Blocks stand top to bottom without overlapping: those that end at or above the line's top
  // come first (found by halving), and only the blocks after them that start above the
  // line's bottom can hold its top or bottom.
  const int nBlocks = m_arrAroundBlocks.GetSize();
  int nLow = 0;
  int nHigh = nBlocks;
  while (nLow < nHigh) {
    const int nMid = nLow + (nHigh - nLow) / 2;
    int nTop = 0;
    int nBottom = 0;
    m_arrAroundBlocks[nMid].GetExtent(this, nTop, nBottom);
    if (nBottom <= nLineTop)
      nLow = nMid + 1;
    else
      nHigh = nMid;
  }
  for (int b = nLow; b < nBlocks; ++b) {
    int nTop = 0;
    int nBottom = 0;
    m_arrAroundBlocks[b].GetExtent(this, nTop, nBottom);
    if (nTop >= nLineBottom) break;
    if ((nTop < nLineTop && nLineTop < nBottom) || (nTop < nLineBottom && nLineBottom < nBottom))
      return const_cast<CAroundBlock*>(&m_arrAroundBlocks[b]);
  }
  // A line in a segment that runs on below its band (the text beside the block is longer
  // than the band) belongs to the nearest block above it, not to any block below it.
  if (nWord != 0 && nLow > 0) return const_cast<CAroundBlock*>(&m_arrAroundBlocks[nLow - 1]);
  return nullptr;
}

// ---- Placing floating objects ----

void CParaPaibanArea::AnchorObjectAt(int x, int y, CDrawObject* pObject) {
  if (pObject == nullptr) return;
  const int nLines = GetLineCount();
  if (nLines == 0) return;
  CRect rcArea;
  GetRect(rcArea);
  int nLine = -1;
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  if (hooks.pfnGetParentCount != nullptr && hooks.pfnGetParent != nullptr && hooks.pfnGetParentCount(pObject) > 0) {
    if (CDrawObject* pParent = hooks.pfnGetParent(pObject, 0)) nLine = pParent->m_nAnchorLine;
  }
  if (nLine < 0 || nLine >= nLines) {
    nLine = nLines - 1;
    for (int i = 0; i < nLines; ++i) {
      if (GetLineTop(i) + GetLineHeight(i) > y - rcArea.top) {
        nLine = i;
        break;
      }
    }
  }
  CRect rcLine;
  GetLineRect(nLine, rcLine);
  pObject->m_nAnchorLine = nLine;
  pObject->m_x = x - (pObject->IsInline() ? rcLine.left : rcArea.left);
  pObject->m_y = y - rcLine.top;
  pObject->LayoutChildren();
}

void CParaPaibanArea::PlacePastedObjects(CObArray& objects) {
  const int nCount = objects.GetSize();
  if (nCount == 0) return;
  CDrawObject* pLast = AsDrawObject(objects[nCount - 1]);
  CRect rcOrigin;
  pLast->GetRect(rcOrigin);
  CRect rcArea;
  GetRect(rcArea);
  CLayoutEngineServices* pServices = GetLayoutEngineServices(FindHostEngine());
  // 10 pixels inside the window's top-left corner.
  CPoint target(0, 0);
  if (pServices != nullptr) target = pServices->WindowToDocument(CPoint(10, 10));
  const bool bBody = IsDocumentFlow() != FALSE;
  const int nAreaWidth = bBody ? GetLayoutPageGeometry(this).TextWidth() : rcArea.Width();
  if (target.x + rcOrigin.Width() > nAreaWidth) target.x = nAreaWidth - rcOrigin.Width();
  target.x = std::max<int>(target.x, 0);
  target.y = std::max<int>(target.y, 0);
  if (bBody) {
    const tagLayoutPageGeometry page = GetLayoutPageGeometry(this);
    if (page.nHeight > 0) {
      const int nPage = target.y / page.nHeight;
      const int nPageTop = nPage * page.nHeight;
      const int nLastPage = std::max(GetPageCountForLayout(this) - 1, 0);
      if (target.y + rcOrigin.Height() > nPageTop + page.nHeight - page.nBottomMargin) {
        if (nPage < nLastPage)
          target.y = nPageTop + page.nHeight + page.nTopMargin;
        else
          target.y = std::max(nPageTop + page.nTopMargin, nPageTop + page.nHeight - page.nBottomMargin - static_cast<int>(rcOrigin.Height()));
      } else if (target.y < nPageTop + page.nTopMargin) {
        target.y = nPageTop + page.nTopMargin;
      }
    }
  }
  for (int i = 0; i < nCount; ++i) {
    CDrawObject* pObject = AsDrawObject(objects[i]);
    CRect rc;
    pObject->GetRect(rc);
    pObject->m_pParent = this;
    if (pObject->IsInline()) continue;  // inline objects are placed by the text paste
    AddFloatingObject(pObject);
    AnchorObjectAt(target.x + (rc.left - rcOrigin.left), target.y + (rc.top - rcOrigin.top), pObject);
  }
  if (pServices != nullptr) pServices->SetSelectedObject(pLast);
  if (pLast->IsTextWrapped()) {
    UpdateAroundBlocks(pLast, 0);
    CRect rc;
    GetObjectBoundsInArea(this, pLast, rc);
    LayoutLines(pLast->m_nAnchorLine, rc.bottom);
  } else if (pLast->IsInline()) {
    LayoutLines(pLast->m_nAnchorLine, -1);
  }
  if (pServices != nullptr) pServices->InvalidateView();
}

// ---- Floating objects placed by the layout (CParagraphAnchorQueue) ----

void CParaPaibanArea::QueueParagraphAnchor(CDrawObject* pObject, int nPos, int x, int nOffset) {
  m_anchorQueue.Queue(pObject, nPos, x, nOffset);
}
BOOL CParaPaibanArea::PlaceQueuedAnchors(int nLine, int nLineStart, int nTop) {
  return m_anchorQueue.PlaceOnLine(*this, nLine, nLineStart, nTop);
}
void CParaPaibanArea::PlaceRemainingAnchors() { m_anchorQueue.PlaceRemaining(*this); }

// ---- Hit test of floating objects ----

CDrawObject* CParaPaibanArea::ObjectFromPoint(int x, int y, int nExtra) {
  CDrawObject* pSelected = GetSelectedObject();
  CLayoutEngineServices* pServices = GetLayoutEngineServices(FindHostEngine());
  if (pServices != nullptr && pServices->IsTextOnlyHitTest()) return CPaibanArea::ObjectFromPoint(x, y, nExtra);
  // Candidates: in front, wrapped, behind; each list from its last object to its first. An
  // object whose rectangle holds another's comes after it; points before everything, lines
  // before everything but points, so that the smallest target wins.
  CArray<CDrawObject*, CDrawObject*> candidates;
  const CObArray* lists[3] = {&m_arrFrontObjects, &m_arrWrapObjects, &m_arrBehindObjects};
  for (const CObArray* pList : lists) {
    for (int i = pList->GetSize() - 1; i >= 0; --i) {
      CDrawObject* pObject = AsDrawObject(pList->GetAt(i));
      if (IsFigureGroup(pObject) && pObject != pSelected &&
          (pSelected == nullptr ||
           static_cast<CDrawObject*>(reinterpret_cast<CObject*>(pSelected->GetCombo())) != pObject))
        continue;
      if (!pObject->HitTest(x, y)) continue;
      const int nPriority = pObject->GetHitPriority();
      CRect rcNew;
      pObject->GetRect(rcNew);
      int nAt = candidates.GetSize();
      for (int k = 0; k < candidates.GetSize(); ++k) {
        CDrawObject* pOther = candidates[k];
        CRect rcOther;
        pOther->GetRect(rcOther);
        const bool bContains = rcOther.left <= rcNew.left && rcOther.top <= rcNew.top && rcOther.right >= rcNew.right &&
                               rcOther.bottom >= rcNew.bottom;
        if (bContains || nPriority > pOther->GetHitPriority()) {
          nAt = k;
          break;
        }
      }
      candidates.InsertAt(nAt, pObject);
    }
  }
  if (candidates.GetSize() == 0) return CPaibanArea::ObjectFromPoint(x, y, nExtra);
  // With nExtra set, repeated clicks cycle: the walk starts after the selected object and
  // wraps around to the first candidate.
  CDrawObject* pCurrent = nExtra != 0 ? pSelected : nullptr;
  int nStart = 0;
  if (pCurrent != nullptr) {
    for (int k = 0; k < candidates.GetSize(); ++k)
      if (candidates[k] == pCurrent) {
        nStart = k + 1;
        break;
      }
    if (nStart >= candidates.GetSize()) nStart = 0;
  }
  for (int k = nStart; k < candidates.GetSize(); ++k) {
    CDrawObject* pCandidate = candidates[k];
    CDrawObject* pInner = pCandidate->ObjectFromPoint(x, y, 0);
    if (pInner != nullptr) pCandidate = pInner;
    const int nType = pCandidate->GetObjectType();
    if (nType != ObjectTypeId::Geometry_Pick_Point && nType != ObjectTypeId::Geometry_Pick_Line) return pCandidate;
  }
  return candidates[0];
}

void ReflowAroundObject(CDrawObject* pObject, const CRect& rcOld, BOOL bWasWrapped) {
  if (pObject == nullptr || (pObject->IsFloating() && !bWasWrapped)) return;
  CPaibanArea* pArea = pObject->GetParentArea();
  if (pArea == nullptr) return;
  const BOOL bWrapped = pObject->IsTextWrapped();
  if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea); pPara != nullptr && (bWasWrapped || bWrapped))
    pPara->UpdateAroundBlocks(pObject, bWrapped ? 2 : 1);
  CRect rcNew;
  pObject->GetRect(rcNew);
  const int nLine = std::max(0, std::min<int>(pObject->m_nAnchorLine, pArea->GetLineCount() - 1));
  pArea->LayoutLines(nLine, std::max(rcOld.bottom, rcNew.bottom));
}
