// CBlockAnchorIndex: the wrap blocks of an area by anchor line, kept up to date from the anchor
// lines' log.
#include "model/blockanchorindex.h"

#include <algorithm>
#include <cstdint>

#include "model/aroundblock.h"

namespace {

bool AnchorEntryBelow(const std::pair<LONG, int>& entry, LONG nLine) { return entry.first < nLine; }
bool AnchorLineBelowEntry(LONG nLine, const std::pair<LONG, int>& entry) { return nLine < entry.first; }
bool AnchorEntriesRise(const std::pair<LONG, int>& a, const std::pair<LONG, int>& b) { return a.first < b.first; }

}  // namespace

void CBlockAnchorIndex::Forget() {
  m_pData = nullptr;
  m_nSize = -1;
  m_byLine.clear();
  m_lineOf.clear();
}

void CBlockAnchorIndex::Rebuild(const BlockArray& blocks) {
  m_pData = blocks.GetData();
  m_nSize = blocks.GetSize();
  m_nNotedSeen = CBlockAnchorLine::NotedCount();
  m_byLine.resize(static_cast<size_t>(m_nSize));
  m_lineOf.resize(static_cast<size_t>(m_nSize));
  for (int b = 0; b < m_nSize; ++b) {
    const LONG nLine = blocks[b].m_nAnchorLine;
    m_byLine[static_cast<size_t>(b)] = {nLine, b};
    m_lineOf[static_cast<size_t>(b)] = nLine;
  }
  // Blocks stand top to bottom, so their anchor lines mostly rise already.
  if (!std::is_sorted(m_byLine.begin(), m_byLine.end(), AnchorEntriesRise))
    std::stable_sort(m_byLine.begin(), m_byLine.end(), AnchorEntriesRise);
}

void CBlockAnchorIndex::Update(const BlockArray& blocks) {
  const unsigned long long nNoted = CBlockAnchorLine::NotedCount();
  const CAroundBlock* pData = blocks.GetData();
  const int nSize = blocks.GetSize();
  if (pData != m_pData || nSize != m_nSize || nNoted - m_nNotedSeen > CBlockAnchorLine::LOG_SIZE) {
    Rebuild(blocks);
    return;
  }
  if (nSize > 0) {
    // A noted field that lies in this list at a block's anchor line names that block; the
    // others belong to other lists or to blocks made and gone since.
    const uintptr_t nFirst = reinterpret_cast<uintptr_t>(&pData[0].m_nAnchorLine);
    const uintptr_t nSpan = static_cast<uintptr_t>(nSize) * sizeof(CAroundBlock);
    for (unsigned long long k = m_nNotedSeen; k < nNoted; ++k) {
      const uintptr_t nOffset = reinterpret_cast<uintptr_t>(CBlockAnchorLine::NotedAt(k)) - nFirst;
      if (nOffset >= nSpan || nOffset % sizeof(CAroundBlock) != 0) continue;
      const int b = static_cast<int>(nOffset / sizeof(CAroundBlock));
      if (!Move(b, pData[b].m_nAnchorLine)) {
        Rebuild(blocks);
        return;
      }
    }
  }
  m_nNotedSeen = nNoted;
}

bool CBlockAnchorIndex::Move(int b, LONG nLine) {
  const LONG nOld = m_lineOf[static_cast<size_t>(b)];
  if (nOld == nLine) return true;
  auto it = std::lower_bound(m_byLine.begin(), m_byLine.end(), nOld, AnchorEntryBelow);
  while (it != m_byLine.end() && it->first == nOld && it->second != b) ++it;
  if (it == m_byLine.end() || it->first != nOld) return false;
  // The entry moves past the entries between its old line and its new one: a block re-anchored
  // a few lines away passes a few entries.
  if (nLine > nOld) {
    auto to = std::upper_bound(it + 1, m_byLine.end(), nLine, AnchorLineBelowEntry);
    std::rotate(it, it + 1, to);
    (to - 1)->first = nLine;
  } else {
    auto to = std::lower_bound(m_byLine.begin(), it, nLine, AnchorEntryBelow);
    std::rotate(to, it, it + 1);
    to->first = nLine;
  }
  m_lineOf[static_cast<size_t>(b)] = nLine;
  return true;
}

void CBlockAnchorIndex::Find(const BlockArray& blocks, int nFirst, int nLast, std::vector<int>& found) {
  Update(blocks);
  for (auto it = std::lower_bound(m_byLine.begin(), m_byLine.end(), static_cast<LONG>(nFirst), AnchorEntryBelow);
       it != m_byLine.end() && it->first <= nLast; ++it)
    found.push_back(it->second);
  std::sort(found.begin(), found.end());
}

void CBlockAnchorIndex::ShiftAnchors(BlockArray& blocks, int nLine, int nDelta, int nClamp) {
  Update(blocks);
  // The anchors move in place without being noted: the index moves its entries the same way.
  const auto first = std::lower_bound(m_byLine.begin(), m_byLine.end(), static_cast<LONG>(nLine), AnchorEntryBelow);
  for (auto it = first; it != m_byLine.end(); ++it) {
    const LONG nNew = std::max<LONG>(it->first + nDelta, nClamp);
    it->first = nNew;
    m_lineOf[static_cast<size_t>(it->second)] = nNew;
    blocks[it->second].m_nAnchorLine.m_nLine = nNew;
  }
  // The moved entries keep their order; a clamp below the unmoved ones (lines removed at the
  // end of the area, from blocks anchored past it) mixes them.
  if (first != m_byLine.begin() && first != m_byLine.end() && (first - 1)->first > first->first)
    std::stable_sort(m_byLine.begin(), m_byLine.end(), AnchorEntriesRise);
}
