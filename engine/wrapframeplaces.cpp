/*
 * Snapshots the position and anchor line of an area's wrapped objects, then matches them by
 * address to move back those that differ.
 */
#include "engine/wrapframeplaces.h"

#include <algorithm>

#include "model/drawobject.h"
#include "model/paraarea.h"

void CWrapFramePlaces::Take(const CParaPaibanArea& area) {
  m_places.clear();
  for (int i = 0; i < area.m_arrWrapObjects.GetSize(); ++i) {
    const CDrawObject* p = static_cast<const CDrawObject*>(area.m_arrWrapObjects[i]);
    m_places.push_back(CPlace{p, p->m_x, p->m_y, p->m_nAnchorLine});
  }
}

int CWrapFramePlaces::PutBack(CParaPaibanArea& area) const {
  int nFirstLine = -1;
  const int nLines = area.GetLineCount();
  for (int i = 0; i < area.m_arrWrapObjects.GetSize(); ++i) {
    CDrawObject* p = static_cast<CDrawObject*>(area.m_arrWrapObjects[i]);
    const auto it = std::find_if(m_places.begin(), m_places.end(), [p](const CPlace& c) { return c.pObject == p; });
    // Checked against the current line count: an anchor the text no longer reaches leaves the
    // object where it stands.
    if (it == m_places.end() || it->nAnchorLine < 0 || it->nAnchorLine >= nLines) continue;
    if (p->m_x == it->x && p->m_y == it->y && p->m_nAnchorLine == it->nAnchorLine) continue;
    const LONG nLine = std::min(p->m_nAnchorLine, it->nAnchorLine);
    p->m_x = it->x;
    p->m_y = it->y;
    p->m_nAnchorLine = it->nAnchorLine;
    if (p->IsTextWrapped()) area.UpdateAroundBlocks(p, 2);
    // -1 would win every minimum, so the first moved object sets the value.
    nFirstLine = nFirstLine < 0 ? (int)nLine : std::min<int>(nFirstLine, nLine);
  }
  return nFirstLine;
}
