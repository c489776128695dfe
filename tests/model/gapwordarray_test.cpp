// The word array with a gap: edits at the gap, before and behind it and at both ends keep the
// same words as a plain array would; indexes outside throw; the block form closes the gap.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/gapwordarray.h"
#include "platform/core/coll_array.h"
#include "platform/core/exceptions.h"
#include "tests/support/model/gaparray_testing.h"

namespace gapwordarray_test {

using gaptest::ExpectInvalid;

std::vector<WORD> Contents(const CGapWordArray& a) { return gaptest::Contents<WORD>(a); }

TEST(GapWordArrayTest, EditsAnywhereMatchAPlainArray) {
  // Runs of edits that stay at the gap (typing), step just before or behind it, jump to
  // either end and back, remove across the gap and grow past the gap's room.
  std::mt19937 rng(7);
  CGapWordArray a;
  std::vector<WORD> ref;
  int nLast = 0;
  for (int nStep = 0; nStep < 6000; ++nStep) {
    const int nSize = static_cast<int>(ref.size());
    int nPos = gaptest::NextEditPosition(rng, nLast, nSize);
    const WORD w = static_cast<WORD>(rng());
    if (rng() % 3 != 0 || nSize == 0) {
      const int nCount = rng() % 10 == 0 ? 1 + int(rng() % 400) : 1 + int(rng() % 3);
      if (rng() % 2) {
        a.InsertAt(nPos, w, nCount);
        ref.insert(ref.begin() + nPos, nCount, w);
      } else {
        std::vector<WORD> block(nCount);
        for (WORD& x : block) x = static_cast<WORD>(rng());
        a.InsertWords(nPos, block.data(), nCount);
        ref.insert(ref.begin() + nPos, block.begin(), block.end());
      }
      nLast = nPos + nCount;
    } else {
      if (nPos == nSize) --nPos;
      const int nCount = std::min(nSize - nPos, 1 + int(rng() % 4));
      a.RemoveAt(nPos, nCount);
      ref.erase(ref.begin() + nPos, ref.begin() + nPos + nCount);
      nLast = nPos;
    }
    if (!ref.empty() && rng() % 4 == 0) {
      // A write through the index lands on the word read back, wherever the gap stands.
      const int i = int(rng() % ref.size());
      a[i] = w;
      ref[(size_t)i] = w;
    }
    ASSERT_EQ(a.GetSize(), static_cast<int>(ref.size())) << "step " << nStep;
    if (nStep % 300 == 0) {
      ASSERT_EQ(Contents(a), ref) << "step " << nStep;
    }
  }
  EXPECT_EQ(Contents(a), ref);
  // The block form is the same words in order; afterwards indexes still read them.
  const int nGap = a.GetGapPosition();
  a.InsertAt(nGap / 2, 9);
  ref.insert(ref.begin() + nGap / 2, 9);
  const WORD* p = a.GetData();
  EXPECT_EQ(std::vector<WORD>(p, p + a.GetSize()), ref);
  EXPECT_EQ(a.GetGapPosition(), a.GetSize());
  EXPECT_EQ(Contents(a), ref);
}

TEST(GapWordArrayTest, SizeChangesCopiesAndBounds) {
  CGapWordArray a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
  ExpectInvalid([&] { (void)a[0]; }, "read of an empty array");
  EXPECT_EQ(a.Add(1), 0);
  EXPECT_EQ(a.Add(2), 1);
  a.InsertAt(4, 5, 2);  // past the end: padded with zeros first
  EXPECT_EQ(Contents(a), (std::vector<WORD>{1, 2, 0, 0, 5, 5}));
  a.InsertAt(1, 7);  // the gap now stands after the 7, in the middle
  ExpectInvalid([&] { (void)a[6 + 1]; }, "read behind the end");
  ExpectInvalid([&] { (void)a[-1]; }, "read before the start");
  ExpectInvalid([&] { a.RemoveAt(5, 3); }, "removal past the end");
  ExpectInvalid([&] { a.InsertAt(-1, 0); }, "insertion before the start");
  ExpectInvalid([&] { a.InsertAt(0, 0, 0); }, "insertion of nothing");
  ExpectInvalid([&] { a.InsertWords(8, nullptr, 0); }, "block insertion behind the end");
  ExpectInvalid([&] { a.SetSize(-1); }, "negative size");
  EXPECT_EQ(Contents(a), (std::vector<WORD>{1, 7, 2, 0, 0, 5, 5}));
  a.SetSize(3);
  EXPECT_EQ(Contents(a), (std::vector<WORD>{1, 7, 2}));
  a.SetSize(5);
  EXPECT_EQ(Contents(a), (std::vector<WORD>{1, 7, 2, 0, 0}));

  // Copies between gap arrays and plain arrays, with the source's gap in its middle.
  a.InsertAt(2, 8);
  CGapWordArray b;
  b.Add(99);
  b.Copy(a);
  EXPECT_EQ(Contents(b), Contents(a));
  CWordArray plain;
  a.CopyTo(plain);
  CGapWordArray c;
  c.Copy(plain);
  EXPECT_EQ(Contents(c), Contents(a));
  c.RemoveAll();
  EXPECT_EQ(c.GetSize(), 0);
  c.Copy(plain);
  c.RemoveAt(0, c.GetSize());
  EXPECT_TRUE(c.IsEmpty());
}

}  // namespace gapwordarray_test
