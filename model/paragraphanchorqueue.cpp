// CParagraphAnchorQueue (see paragraphanchorqueue.h).
#include "model/paragraphanchorqueue.h"

#include <algorithm>

#include "model/geometry.h"
#include "model/paraarea.h"

void CParagraphAnchorQueue::Queue(CDrawObject* pObject, int nPos, int x, int nOffset) {
  if (pObject == nullptr) return;
  // After the last one at or before the position: objects of one paragraph keep their order.
  auto it = std::upper_bound(m_anchors.begin() + static_cast<std::ptrdiff_t>(m_nFirst), m_anchors.end(), nPos,
                             [](int n, const tagQueuedAnchor& a) { return n < a.nPos; });
  m_anchors.insert(it, tagQueuedAnchor{pObject, nPos, x, nOffset});
}

void CParagraphAnchorQueue::ShiftPositions(int nDelta, int nPos) {
  for (size_t i = m_nFirst; i < m_anchors.size(); ++i) {
    int& nAt = m_anchors[i].nPos;
    if (nDelta >= 0 && nAt > nPos)
      nAt += nDelta;
    else if (nDelta < 0 && nAt > nPos)
      nAt = std::max(nPos, nAt + nDelta);
  }
}

BOOL CParagraphAnchorQueue::PlaceOnLine(CParaPaibanArea& area, int nLine, int nLineStart, int nTop) {
  if (!HasQueued() || m_anchors[m_nFirst].nPos > nLineStart) return FALSE;
  const int nLines = area.GetLineCount();
  if (nLine < 0 || nLine >= nLines) return FALSE;
  int nAbove = 0;
  area.GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
  area.SetLineTop(nLine, nTop);
  // The line below may still stand where it stood before the layout: kept out of the way
  // while the bands are added, so that no block is anchored on it (it has no place yet).
  const bool bHideNext = nLine + 1 < nLines;
  const int nNextTop = bHideNext ? area.GetLineTop(nLine + 1) : 0;
  if (bHideNext) area.SetLineTop(nLine + 1, 0x3FFFFFFF);
  while (HasQueued() && m_anchors[m_nFirst].nPos <= nLineStart) {
    const tagQueuedAnchor a = m_anchors[m_nFirst++];
    CDrawObject* pObject = a.pObject;
    pObject->m_nAnchorLine = nLine;
    pObject->m_x = a.x;
    pObject->m_y = a.nOffset - nAbove;
    if (auto* pGeometry = dynamic_cast<CGeometryObject*>(pObject)) pGeometry->MakeAbsolutePoints();
    if (pObject->IsTextWrapped()) area.UpdateAroundBlocks(pObject, 0);
    pObject->LayoutChildren();
  }
  if (bHideNext) area.SetLineTop(nLine + 1, nNextTop);
  if (!HasQueued()) {
    m_anchors.clear();
    m_nFirst = 0;
  }
  return TRUE;
}

void CParagraphAnchorQueue::PlaceRemaining(CParaPaibanArea& area) {
  while (HasQueued()) {
    const int nPos = m_anchors[m_nFirst].nPos;
    const int nLine = std::max(area.LineFromPosition(std::max(0, std::min(nPos, area.GetTextLength() - 1))), 0);
    if (!PlaceOnLine(area, nLine, std::max(nPos, area.GetLineStart(nLine)), area.GetLineTop(nLine))) break;
  }
  m_anchors.clear();
  m_nFirst = 0;
}
