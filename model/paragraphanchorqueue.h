// CParagraphAnchorQueue: floating objects a layout places as it reaches their paragraph, so
// that a text read with its objects (an import) is laid out once, the objects standing where
// their paragraphs finally are. Each paragraph area keeps one (see
// CParaPaibanArea::QueueParagraphAnchor); the objects are not owned and the queue is not
// stored.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/types.h"

class CDrawObject;
class CParaPaibanArea;

class CParagraphAnchorQueue {
 public:
  // Queues the object at the position, after the others queued at or before it.
  void Queue(CDrawObject* pObject, int nPos, int x, int nOffset);
  bool HasQueued() const { return m_nFirst < m_anchors.size(); }
  // The positions of the objects still waiting follow a text edit of nDelta bytes at nPos
  // (bytes inserted at a paragraph's start stay in that paragraph).
  void ShiftPositions(int nDelta, int nPos);
  // See CParaPaibanArea::PlaceQueuedAnchors and PlaceRemainingAnchors: the objects are placed
  // in the area that keeps the queue.
  BOOL PlaceOnLine(CParaPaibanArea& area, int nLine, int nLineStart, int nTop);
  void PlaceRemaining(CParaPaibanArea& area);

 private:
  // By rising position; those before m_nFirst are placed.
  struct tagQueuedAnchor {
    CDrawObject* pObject;
    int nPos;
    int x;
    int nOffset;
  };
  std::vector<tagQueuedAnchor> m_anchors;
  size_t m_nFirst = 0;
};
