// CAroundBlock: wrap blocks, their objects and their free segments.
#include "model/aroundblock.h"

#include <algorithm>

#include "model/paibanarea.h"

CAroundBlock::CAroundBlock() : m_nAnchorLine(0), m_nTopOffset(0), m_nBottomOffset(0) {}

CAroundBlock::CAroundBlock(const CAroundBlock& other)
    : m_nAnchorLine(other.m_nAnchorLine), m_nTopOffset(other.m_nTopOffset), m_nBottomOffset(other.m_nBottomOffset) {
  m_arrSegments.Copy(other.m_arrSegments);
  m_arrObjects.Copy(other.m_arrObjects);
}

CAroundBlock& CAroundBlock::operator=(const CAroundBlock& other) {
  if (this == &other) return *this;
  m_nAnchorLine = other.m_nAnchorLine;
  m_nTopOffset = other.m_nTopOffset;
  m_nBottomOffset = other.m_nBottomOffset;
  m_arrSegments.Copy(other.m_arrSegments);
  m_arrObjects.Copy(other.m_arrObjects);
  return *this;
}

CAroundBlock::~CAroundBlock() = default;

CDrawObject* CAroundBlock::IndexAsObject(int nIndex) {
  return reinterpret_cast<CDrawObject*>(static_cast<INT_PTR>(nIndex));
}

int CAroundBlock::ObjectAsIndex(const CDrawObject* pObject) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(pObject));
}

int CAroundBlock::FindObject(const CDrawObject* pObject) const {
  for (int i = 0; i < m_arrObjects.GetSize(); ++i)
    if (m_arrObjects[i] == pObject) return i;
  return -1;
}

BOOL CAroundBlock::RemoveObject(CDrawObject* pObject) {
  const int i = FindObject(pObject);
  if (i < 0) return FALSE;
  m_arrObjects.RemoveAt(i);
  return TRUE;
}

void CAroundBlock::AddObject(CPaibanArea*, CDrawObject* pObject) {
  CRect rcNew;
  pObject->GetDrawBounds(rcNew);
  int i = 0;
  for (; i < m_arrObjects.GetSize(); ++i) {
    CRect rc;
    m_arrObjects[i]->GetDrawBounds(rc);
    if (rc.top > rcNew.top || (rc.top == rcNew.top && rc.left > rcNew.left)) break;
  }
  m_arrObjects.InsertAt(i, pObject);
}

void CAroundBlock::GetExtent(const CPaibanArea* pArea, int& nTop, int& nBottom) const {
  const int nLineTop = pArea->GetLineTop(m_nAnchorLine);
  nTop = nLineTop + m_nTopOffset;
  nBottom = nLineTop + m_nBottomOffset;
}

int CAroundBlock::GetSegmentTop(const CPaibanArea* pArea, int nIndex) const {
  return pArea->GetLineTop(m_nAnchorLine) + m_arrSegments[nIndex].top;
}

void CAroundBlock::ShiftBy(int nDelta) {
  m_nTopOffset += nDelta;
  m_nBottomOffset += nDelta;
  for (int i = 0; i < m_arrSegments.GetSize(); ++i) {
    m_arrSegments[i].top += nDelta;
    m_arrSegments[i].bottom += nDelta;
  }
}

namespace {

// Re-anchors a floating object on another line of its area, keeping its place (and that of
// the areas it holds).
void MoveObjectAnchor(const CPaibanArea* pArea, CDrawObject* pObject, int nLine) {
  if (pObject->m_nAnchorLine == nLine) return;
  const int nOld = pArea->GetLineTop(pObject->m_nAnchorLine);
  const int nNew = pArea->GetLineTop(nLine);
  pObject->m_nAnchorLine = nLine;
  pObject->m_y += nOld - nNew;
  // A frame's text area follows its frame's anchor.
  pObject->LayoutChildren();
}

// Unites the bounds with every column within AROUND_MIN_GAP of it horizontally, again and
// again while the united column reaches further columns; keeps the columns ordered by left.
void MergeColumn(CArray<CRect, const CRect&>& columns, CRect rc) {
  for (bool bMerged = true; bMerged;) {
    bMerged = false;
    for (int i = 0; i < columns.GetSize(); ++i) {
      const CRect& col = columns[i];
      if (rc.left < col.right + AROUND_MIN_GAP && rc.right >= col.left - AROUND_MIN_GAP) {
        rc.left = std::min(rc.left, col.left);
        rc.top = std::min(rc.top, col.top);
        rc.right = std::max(rc.right, col.right);
        rc.bottom = std::max(rc.bottom, col.bottom);
        columns.RemoveAt(i);
        bMerged = true;
        break;
      }
    }
  }
  int i = 0;
  while (i < columns.GetSize() && columns[i].left <= rc.left) ++i;
  columns.InsertAt(i, rc);
}

}  // namespace

void CAroundBlock::RebuildSegments(CPaibanArea* pArea) {
  m_arrSegments.RemoveAll();
  if (m_arrObjects.GetSize() == 0) return;
  CRect rcArea;
  pArea->GetRect(rcArea);
  const int nLines = pArea->GetLineCount();
  // The block hangs on the highest anchor line of its objects; the others move onto it.
  int nAnchor = m_arrObjects[0]->m_nAnchorLine;
  for (int i = 1; i < m_arrObjects.GetSize(); ++i) nAnchor = std::min<int>(nAnchor, m_arrObjects[i]->m_nAnchorLine);
  nAnchor = std::max(0, std::min(nAnchor, nLines - 1));
  m_nAnchorLine = nAnchor;
  CArray<CRect, const CRect&> columns;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) {
    CDrawObject* pObject = m_arrObjects[i];
    if (pObject->m_nAnchorLine != nAnchor) MoveObjectAnchor(pArea, pObject, nAnchor);
    CRect rc;
    GetObjectBoundsInArea(pArea, pObject, rc);
    MergeColumn(columns, rc);
  }
  const int nTop = pArea->GetLineTop(nAnchor);
  int nBandTop = columns[0].top - nTop;
  int nBandBottom = columns[0].bottom - nTop;
  int nRight = columns[0].right;
  for (int i = 0; i < columns.GetSize(); ++i) {
    columns[i].top -= nTop;
    columns[i].bottom -= nTop;
    nBandTop = std::min<int>(nBandTop, columns[i].top);
    nBandBottom = std::max<int>(nBandBottom, columns[i].bottom);
    nRight = std::max<int>(nRight, columns[i].right);
  }
  m_nTopOffset = nBandTop;
  m_nBottomOffset = nBandBottom;
  int nPrevRight = 0;
  for (int i = 0; i < columns.GetSize(); ++i) {
    const CRect& col = columns[i];
    if (col.left - nPrevRight >= AROUND_MIN_GAP) m_arrSegments.Add(CRect(nPrevRight, nBandTop, col.left, nBandBottom));
    if (col.Width() >= AROUND_MIN_GAP) {
      if (col.top - nBandTop >= AROUND_MIN_GAP) m_arrSegments.Add(CRect(col.left, nBandTop, col.right, col.top));
      if (nBandBottom - col.bottom >= AROUND_MIN_GAP)
        m_arrSegments.Add(CRect(col.left, col.bottom, col.right, nBandBottom));
    }
    nPrevRight = std::max<int>(nPrevRight, col.right);
  }
  if (rcArea.Width() - nRight >= AROUND_MIN_GAP) m_arrSegments.Add(CRect(nRight, nBandTop, rcArea.Width(), nBandBottom));
  Reanchor(pArea);
}

void CAroundBlock::Reanchor(CPaibanArea* pArea) {
  const int nLines = pArea->GetLineCount();
  if (nLines == 0 || m_nAnchorLine < 0 || m_nAnchorLine >= nLines) return;
  const int nTop = pArea->GetLineTop(m_nAnchorLine);
  const int nBand = nTop + m_nTopOffset;
  int nNew = m_nAnchorLine;
  // Tops rise line by line only within one column: the walk stops at a column change.
  const WORD nColumn0 = pArea->GetLineColumn(m_nAnchorLine);
  if (m_nTopOffset < 0) {
    // Up to the first line that reaches down into the band.
    auto risesTo = [pArea, nColumn0](int nLine) {
      return nLine > 0 && pArea->GetLineColumn(nLine - 1) == nColumn0 &&
             pArea->GetLineTop(nLine - 1) <= pArea->GetLineTop(nLine);
    };
    while (risesTo(nNew) && pArea->GetLineTop(nNew - 1) + pArea->GetLineHeight(nNew - 1) >= nBand) --nNew;
    // The band starting higher above that line than its spacing reaches (the line was put
    // below the block): the block hangs on the line above the band, whose place does not
    // depend on the block. Left on a line below it, the block would move with that line's
    // first place in the next layout, and creep up the page layout after layout.
    if (risesTo(nNew) && pArea->GetLineTop(nNew) - nBand > pArea->GetLineSpacing(nNew, nullptr, nullptr, nullptr))
      --nNew;
  } else if (m_nTopOffset > 0) {
    const WORD nWord = pArea->GetLineWrapWord(m_nAnchorLine);
    const WORD nColumn = pArea->GetLineColumn(m_nAnchorLine);
    while (nNew + 1 < nLines && pArea->GetLineWrapWord(nNew + 1) == nWord && pArea->GetLineColumn(nNew + 1) == nColumn &&
           pArea->GetLineTop(nNew + 1) <= nBand)
      ++nNew;
  }
  AnchorOn(pArea, nNew);
}

void CAroundBlock::AnchorOn(CPaibanArea* pArea, int nLine) {
  if (nLine == m_nAnchorLine || nLine < 0 || nLine >= pArea->GetLineCount()) return;
  ShiftBy(pArea->GetLineTop(m_nAnchorLine) - pArea->GetLineTop(nLine));
  m_nAnchorLine = nLine;
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) MoveObjectAnchor(pArea, m_arrObjects[i], nLine);
}

CRect& GetObjectBoundsInArea(const CPaibanArea* pArea, const CDrawObject* pObject, CRect& rc) {
  pObject->GetDrawBounds(rc);
  CRect rcArea;
  pArea->GetRect(rcArea);
  rc.OffsetRect(-rcArea.left, -rcArea.top);
  return rc;
}
