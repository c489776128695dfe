// Floating objects of a paragraph area that a layout places as it reaches their paragraph.
#include <algorithm>

#include "model/geometry.h"
#include "model/paraarea.h"

void CParaPaibanArea::QueueParagraphAnchor(CDrawObject* pObject, int nPos, int x, int nOffset) {
  if (pObject == nullptr) return;
  // After the last one at or before the position: objects of one paragraph keep their order.
  auto it = std::upper_bound(m_queuedAnchors.begin() + static_cast<std::ptrdiff_t>(m_nFirstQueuedAnchor),
                             m_queuedAnchors.end(), nPos, [](int n, const tagQueuedAnchor& a) { return n < a.nPos; });
  m_queuedAnchors.insert(it, tagQueuedAnchor{pObject, nPos, x, nOffset});
}

BOOL CParaPaibanArea::PlaceQueuedAnchors(int nLine, int nLineStart, int nTop) {
  if (!HasQueuedAnchors() || m_queuedAnchors[m_nFirstQueuedAnchor].nPos > nLineStart) return FALSE;
  const int nLines = GetLineCount();
  if (nLine < 0 || nLine >= nLines) return FALSE;
  int nAbove = 0;
  GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
  SetLineTop(nLine, nTop);
  // The line below may still stand where it stood before the layout: kept out of the way
  // while the bands are added, so that no block is anchored on it (it has no place yet).
  const bool bHideNext = nLine + 1 < nLines;
  const int nNextTop = bHideNext ? GetLineTop(nLine + 1) : 0;
  if (bHideNext) SetLineTop(nLine + 1, 0x3FFFFFFF);
  while (HasQueuedAnchors() && m_queuedAnchors[m_nFirstQueuedAnchor].nPos <= nLineStart) {
    const tagQueuedAnchor a = m_queuedAnchors[m_nFirstQueuedAnchor++];
    CDrawObject* pObject = a.pObject;
    pObject->m_nAnchorLine = nLine;
    pObject->m_x = a.x;
    pObject->m_y = a.nOffset - nAbove;
    if (auto* pGeometry = dynamic_cast<CGeometryObject*>(pObject)) pGeometry->MakeAbsolutePoints();
    if (pObject->IsTextWrapped()) UpdateAroundBlocks(pObject, 0);
    pObject->LayoutChildren();
  }
  if (bHideNext) SetLineTop(nLine + 1, nNextTop);
  if (!HasQueuedAnchors()) {
    m_queuedAnchors.clear();
    m_nFirstQueuedAnchor = 0;
  }
  return TRUE;
}

void CParaPaibanArea::PlaceRemainingAnchors() {
  while (HasQueuedAnchors()) {
    const int nPos = m_queuedAnchors[m_nFirstQueuedAnchor].nPos;
    const int nLine = std::max(LineFromPosition(std::max(0, std::min(nPos, GetTextLength() - 1))), 0);
    if (!PlaceQueuedAnchors(nLine, std::max(nPos, GetLineStart(nLine)), GetLineTop(nLine))) break;
  }
  m_queuedAnchors.clear();
  m_nFirstQueuedAnchor = 0;
}
