// CBlockAnchorIndex: an area's wrap blocks by anchor line, so that the layout finds the blocks
// anchored on the lines it placed without reading every block (a long document has thousands).
//
// The index is brought up to date whenever it is asked: the blocks whose anchor line changed
// since are read from the anchor lines' log (CBlockAnchorLine) and moved within it; a block
// list that was reallocated or changed its length, or more changes than the log keeps, make it
// read every block again. Lines inserted or removed move the anchors below them through
// ShiftAnchors, which moves the index's entries with them.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/coll_array.h"
#include "platform/core/types.h"

class CAroundBlock;

class CBlockAnchorIndex {
 public:
  using BlockArray = CArray<CAroundBlock, const CAroundBlock&>;

  CBlockAnchorIndex() = default;
  // A copy indexes nothing yet: it belongs to another area, whose blocks it reads when asked.
  CBlockAnchorIndex(const CBlockAnchorIndex&) {}
  CBlockAnchorIndex& operator=(const CBlockAnchorIndex&) {
    Forget();
    return *this;
  }

  // The indexes of the blocks anchored on the lines nFirst to nLast, in block order.
  void Find(const BlockArray& blocks, int nFirst, int nLast, std::vector<int>& found);
  // Moves the anchor line of every block anchored on nLine or below by nDelta, to no line
  // above nClamp (lines were inserted or removed at nLine).
  void ShiftAnchors(BlockArray& blocks, int nLine, int nDelta, int nClamp);
  void Forget();

 private:
  void Update(const BlockArray& blocks);
  void Rebuild(const BlockArray& blocks);
  // Moves block b's entry to its anchor line nLine; false when the entry was not where the
  // index had it (the index is then read again).
  bool Move(int b, LONG nLine);

  const CAroundBlock* m_pData = nullptr;  // the block list indexed, and its length
  int m_nSize = -1;
  unsigned long long m_nNotedSeen = 0;         // the anchor lines' log read up to here
  std::vector<std::pair<LONG, int>> m_byLine;  // (anchor line, block), rising by line
  std::vector<LONG> m_lineOf;                  // the anchor line each block is indexed at
};
