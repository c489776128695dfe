// The index of wrap blocks by anchor line: after any way a block's anchor line or the block list
// can change (an anchor set directly, by a block's assignment or through the lines' shift, blocks
// inserted, removed, appended past the list's room, the list copied over or emptied and filled
// again, more changes at once than the log keeps, changes to another area's blocks), the blocks
// it finds on a range of lines are those a look at every block finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/aroundblock.h"
#include "model/blockanchorindex.h"

namespace blockanchorindex_test {

using Blocks = CArray<CAroundBlock, const CAroundBlock&>;

std::vector<int> AnchoredOn(const Blocks& blocks, int nFirst, int nLast) {
  std::vector<int> found;
  for (int b = 0; b < blocks.GetSize(); ++b)
    if (blocks[b].m_nAnchorLine >= nFirst && blocks[b].m_nAnchorLine <= nLast) found.push_back(b);
  return found;
}

CAroundBlock BlockOn(LONG nLine) {
  CAroundBlock block;
  block.m_nAnchorLine = nLine;
  return block;
}

TEST(BlockAnchorIndexTest, FindsWhatEveryBlockSaysAfterEveryKindOfChange) {
  std::mt19937 rng(7);
  Blocks blocks;
  Blocks other;  // another area's blocks, changed beside them
  CBlockAnchorIndex index;
  auto line = [&](int nRange) { return static_cast<LONG>(rng() % static_cast<unsigned>(nRange)); };
  for (int b = 0; b < 300; ++b) blocks.Add(BlockOn(b * 3 + line(3)));
  for (int b = 0; b < 20; ++b) other.Add(BlockOn(line(900)));
  for (int nStep = 0; nStep < 3000; ++nStep) {
    const int nSize = blocks.GetSize();
    const int b = nSize > 0 ? static_cast<int>(rng() % static_cast<unsigned>(nSize)) : 0;
    switch (rng() % 12) {
      case 0:  // re-anchored a line or two away, as the layout does
        if (nSize > 0) blocks[b].m_nAnchorLine = std::max<LONG>(blocks[b].m_nAnchorLine + line(5) - 2, 0);
        break;
      case 1:  // set anywhere (a file read, a test)
        if (nSize > 0) blocks[b].m_nAnchorLine = line(1000) - 10;
        break;
      case 2:  // one block assigned another's place (the merge's copies, the list's moves)
        if (nSize > 1) blocks[b] = blocks[(b + 1) % nSize];
        break;
      case 3: blocks.InsertAt(b, BlockOn(line(1000))); break;
      case 4:
        if (nSize > 0) blocks.RemoveAt(b, 1 + static_cast<int>(rng() % std::min(3u, static_cast<unsigned>(nSize - b))));
        break;
      case 5:  // appended, often past the list's room (the list moves)
        for (int k = static_cast<int>(rng() % 40); k >= 0; --k) blocks.Add(BlockOn(line(1000)));
        break;
      case 6: {  // lines inserted or removed, through the index
        const int nLine = static_cast<int>(line(1000));
        const int nDelta = static_cast<int>(line(7)) - 3;
        const int nClamp = rng() % 4 == 0 ? std::max(nLine - static_cast<int>(line(20)), 0) : nLine;
        std::vector<LONG> expected;
        for (int k = 0; k < nSize; ++k) {
          const LONG n = blocks[k].m_nAnchorLine;
          expected.push_back(n < nLine ? n : std::max<LONG>(n + nDelta, nClamp));
        }
        index.ShiftAnchors(blocks, nLine, nDelta, nClamp);
        for (int k = 0; k < nSize; ++k) ASSERT_EQ(blocks[k].m_nAnchorLine, expected[static_cast<size_t>(k)]) << k;
        break;
      }
      case 7:  // more changes at once than the log keeps
        if (rng() % 8 == 0)
          for (int k = 0; k < nSize; ++k) blocks[k].m_nAnchorLine = blocks[k].m_nAnchorLine + 1;
        break;
      case 8:  // the list copied over from another of the same length, or emptied and filled again
        if (rng() % 4 == 0) {
          Blocks copy;
          copy.Copy(blocks);
          for (int k = 0; k < copy.GetSize(); ++k)
            if (rng() % 3 == 0) copy[k].m_nAnchorLine = line(1000);
          if (rng() % 2 == 0) {
            blocks.Copy(copy);
          } else {
            blocks.RemoveAll();
            for (int k = 0; k < copy.GetSize(); ++k) blocks.Add(copy[k]);
          }
        }
        break;
      case 9:  // another area's blocks change
        other[static_cast<int>(rng() % 20u)].m_nAnchorLine = line(1000);
        break;
      default: break;
    }
    for (int nQuery = 0; nQuery < 3; ++nQuery) {
      const int nFirst = static_cast<int>(line(1020)) - 15;
      const int nLast = nFirst + static_cast<int>(line(nQuery == 0 ? 1 : 12));
      std::vector<int> found;
      index.Find(blocks, nFirst, nLast, found);
      ASSERT_EQ(found, AnchoredOn(blocks, nFirst, nLast)) << "step " << nStep << ", lines " << nFirst << ".." << nLast;
    }
  }
}

TEST(BlockAnchorIndexTest, ACopyIndexesItsOwnBlocks) {
  Blocks a;
  for (int b = 0; b < 10; ++b) a.Add(BlockOn(b * 2));
  CBlockAnchorIndex index;
  std::vector<int> found;
  index.Find(a, 4, 4, found);
  ASSERT_EQ(found, std::vector<int>{2});
  Blocks b;
  b.Copy(a);
  b[2].m_nAnchorLine = 7;
  CBlockAnchorIndex copied(index);
  found.clear();
  copied.Find(b, 4, 7, found);
  EXPECT_EQ(found, AnchoredOn(b, 4, 7));
  found.clear();
  index.Find(a, 4, 7, found);
  EXPECT_EQ(found, AnchoredOn(a, 4, 7));
}

}  // namespace blockanchorindex_test
