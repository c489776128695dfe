// The value array with a gap and a shift behind it: edits and shifts at the gap, just before
// and behind it and at both ends keep the same values as a plain array would; halving finds
// the same index on either side of the gap; the block form closes the gap; indexes outside
// throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/gaplongarray.h"
#include "platform/core/coll_array.h"
#include "platform/core/exceptions.h"
#include "tests/support/model/gaparray_testing.h"

namespace gaplongarray_test {

using gaptest::ExpectInvalid;

std::vector<LONG> Contents(const CGapLongArray& a) { return gaptest::Contents<LONG>(a); }

TEST(GapLongArrayTest, EditsAndShiftsAnywhereMatchAPlainArray) {
  // Runs of edits and shifts that stay at the gap (typing), step just before or behind it,
  // jump to either end and back, remove across the gap and grow past the gap's room; writes
  // and read-modify-writes through the index land wherever the gap stands.
  std::mt19937 rng(11);
  CGapLongArray a;
  std::vector<LONG> ref;
  int nLast = 0;
  for (int nStep = 0; nStep < 20000; ++nStep) {
    const int nSize = static_cast<int>(ref.size());
    int nPos = gaptest::NextEditPosition(rng, nLast, nSize);
    const LONG v = static_cast<LONG>(rng());
    switch (rng() % 4) {
      case 0: {
        const int nCount = rng() % 10 == 0 ? 1 + int(rng() % 400) : 1;
        a.InsertAt(nPos, v, nCount);
        ref.insert(ref.begin() + nPos, nCount, v);
        nLast = nPos + nCount;
        break;
      }
      case 1: {
        if (nSize == 0) break;
        if (nPos == nSize) --nPos;
        const int nCount = std::min(nSize - nPos, 1 + int(rng() % 4));
        a.RemoveAt(nPos, nCount);
        ref.erase(ref.begin() + nPos, ref.begin() + nPos + nCount);
        nLast = nPos;
        break;
      }
      default: {
        // Mostly small shifts as typing gives; now and then one that wraps past the range of
        // the values, which must still come back exactly.
        const LONG nDelta = rng() % 50 == 0 ? static_cast<LONG>(rng()) : static_cast<LONG>(rng() % 7) - 3;
        a.ShiftFrom(nPos, nDelta);
        for (int i = nPos; i < nSize; ++i)
          ref[(size_t)i] = static_cast<LONG>(static_cast<ULONG>(ref[(size_t)i]) + static_cast<ULONG>(nDelta));
        nLast = nPos;
        break;
      }
    }
    if (!ref.empty() && rng() % 3 == 0) {
      const int i = int(rng() % ref.size());
      if (rng() % 2) {
        a[i] = v;
        ref[(size_t)i] = v;
      } else {
        a[i] += 5;
        a[i] -= 2;
        ref[(size_t)i] = static_cast<LONG>(static_cast<ULONG>(ref[(size_t)i]) + 3u);
      }
    }
    ASSERT_EQ(a.GetSize(), static_cast<int>(ref.size())) << "step " << nStep;
    if (nStep % 500 == 0) {
      ASSERT_EQ(Contents(a), ref) << "step " << nStep;
    }
  }
  EXPECT_EQ(Contents(a), ref);
  // The block form is the same values in order; afterwards indexes still read them and
  // shifts still apply.
  const int nGap = a.GetGapPosition();
  a.ShiftFrom(nGap / 2, 9);
  for (size_t i = (size_t)nGap / 2; i < ref.size(); ++i) ref[i] += 9;
  const LONG* p = a.GetData();
  EXPECT_EQ(std::vector<LONG>(p, p + a.GetSize()), ref);
  EXPECT_EQ(a.GetGapPosition(), a.GetSize());
  a.ShiftFrom(0, -1);
  for (LONG& x : ref) x -= 1;
  EXPECT_EQ(Contents(a), ref);
}

TEST(GapLongArrayTest, HalvingFindsTheFirstGreaterValueOnEitherSideOfTheGap) {
  // Rising ends as a line table holds them, the gap put before, inside and after the values
  // sought, with a shift pending behind it.
  struct Case {
    int nGap;     // where a shift of +10 starts (moving the gap there)
    LONG nValue;  // the value sought
  };
  const Case cases[] = {{0, 5},  {0, 14}, {3, 5},  {3, 25}, {3, 45}, {3, 46},
                        {5, 20}, {5, 70}, {5, 71}, {2, 20}, {2, 31}};
  for (const Case& c : cases) {
    CGapLongArray a;
    std::vector<LONG> ref;
    for (LONG v : {5, 10, 20, 30, 40, 60}) {
      a.Add(v);
      ref.push_back(v);
    }
    a.ShiftFrom(c.nGap, 10);
    for (size_t i = (size_t)c.nGap; i < ref.size(); ++i) ref[i] += 10;
    const int nExpected = static_cast<int>(std::upper_bound(ref.begin(), ref.end(), c.nValue) - ref.begin());
    EXPECT_EQ(a.UpperBound(c.nValue), nExpected) << "gap " << c.nGap << " value " << c.nValue;
    EXPECT_EQ(a.GetGapPosition(), c.nGap) << "halving leaves the gap where it is";
  }
  CGapLongArray empty;
  EXPECT_EQ(empty.UpperBound(0), 0);
}

TEST(GapLongArrayTest, SizeChangesCopiesAndBounds) {
  CGapLongArray a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
  ExpectInvalid([&] { (void)a.GetAt(0); }, "read of an empty array");
  EXPECT_EQ(a.Add(1), 0);
  EXPECT_EQ(a.Add(2), 1);
  a.InsertAt(4, 5, 2);  // past the end: padded with zeros first
  EXPECT_EQ(Contents(a), (std::vector<LONG>{1, 2, 0, 0, 5, 5}));
  a.ShiftFrom(1, 100);  // the gap now stands before the 102, a shift behind it
  a.ShiftFrom(6, 7);    // past the end: nothing
  EXPECT_EQ(Contents(a), (std::vector<LONG>{1, 102, 100, 100, 105, 105}));
  ExpectInvalid([&] { (void)a.GetAt(6); }, "read behind the end");
  ExpectInvalid([&] { (void)a.GetAt(-1); }, "read before the start");
  ExpectInvalid([&] { a.SetAt(6, 0); }, "write behind the end");
  ExpectInvalid([&] { a.RemoveAt(5, 3); }, "removal past the end");
  ExpectInvalid([&] { a.InsertAt(-1, 0); }, "insertion before the start");
  ExpectInvalid([&] { a.InsertAt(0, 0, 0); }, "insertion of nothing");
  ExpectInvalid([&] { a.ShiftFrom(-1, 1); }, "shift from before the start");
  ExpectInvalid([&] { a.SetSize(-1); }, "negative size");
  a.SetAtGrow(7, 8);
  EXPECT_EQ(Contents(a), (std::vector<LONG>{1, 102, 100, 100, 105, 105, 0, 8}));
  a.SetSize(3);
  EXPECT_EQ(Contents(a), (std::vector<LONG>{1, 102, 100}));
  a.SetSize(5);
  EXPECT_EQ(Contents(a), (std::vector<LONG>{1, 102, 100, 0, 0}));

  // Copies between gap arrays and plain arrays, with the source's gap and shift in its middle.
  a.ShiftFrom(2, -50);
  CGapLongArray b;
  b.Add(99);
  b.Copy(a);
  EXPECT_EQ(Contents(b), (std::vector<LONG>{1, 102, 50, -50, -50}));
  CArray<LONG, LONG> plain;
  a.CopyTo(plain);
  ASSERT_EQ(plain.GetSize(), 5);
  EXPECT_EQ(plain[2], 50);
  CGapLongArray c;
  c.Copy(plain);
  EXPECT_EQ(Contents(c), Contents(a));
  c.RemoveAll();
  EXPECT_EQ(c.GetSize(), 0);
  c.Copy(plain);
  c.ShiftFrom(0, 1);
  c.RemoveAt(0, c.GetSize());
  EXPECT_TRUE(c.IsEmpty());
  c.Add(INT32_MAX);  // a shift left from before does not touch what is added later
  EXPECT_EQ(c[0], INT32_MAX);
}

}  // namespace gaplongarray_test
