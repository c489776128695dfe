// The area text with a gap: edits at the gap, before and behind it and at both ends keep the
// same bytes as a plain string would; ranges read without closing the gap; the string forms
// close it; indexes outside throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "model/gaptext.h"
#include "platform/core/exceptions.h"
#include "tests/support/model/gaparray_testing.h"

namespace gaptext_test {

namespace {

std::string Bytes(const CGapText& t) {
  std::string s;
  for (int i = 0; i < t.GetLength(); ++i) s += t[i];
  return s;
}

}  // namespace

TEST(GapTextTest, EditsAnywhereMatchAPlainString) {
  // GBK pairs, NULs and plain bytes go in at the gap (typing), just before or behind it, at
  // either end and anywhere; removals cross the gap; a range read straddling the gap gives
  // the range's bytes and moves the gap only to the range's end.
  std::mt19937 rng(11);
  const std::string pieces[] = {"\xD6\xD0", "x", std::string("\0z", 2), "\xCE\xC4\xD7\xD6 ", "\r"};
  CGapText t;
  t = "\r";
  std::string ref = "\r";
  int nLast = 0;
  for (int nStep = 0; nStep < 4000; ++nStep) {
    const int nLength = static_cast<int>(ref.size());
    const int nPos = gaptest::NextEditPosition(rng, nLast, nLength);
    if (rng() % 3 != 0 || nLength < 2) {
      std::string piece = pieces[rng() % 5];
      if (rng() % 20 == 0) piece = std::string(1 + rng() % 2000, 'q');
      t.Insert(nPos, piece.data(), static_cast<int>(piece.size()));
      ref.insert(static_cast<size_t>(nPos), piece);
      nLast = nPos + static_cast<int>(piece.size());
    } else {
      const int nCount = 1 + int(rng() % 4);
      t.Delete(nPos, nCount);
      if (nPos < nLength) ref.erase(static_cast<size_t>(nPos), static_cast<size_t>(nCount));
      nLast = nPos;
    }
    if (rng() % 5 == 0 && !ref.empty()) {
      const int i = int(rng() % ref.size());
      t.SetAt(i, 'w');
      ref[static_cast<size_t>(i)] = 'w';
    }
    ASSERT_EQ(t.GetLength(), static_cast<int>(ref.size())) << "step " << nStep;
    if (rng() % 8 == 0) {
      const int nGap = t.GetGapPosition();
      const int nStart = std::max(0, nGap - int(rng() % 5));
      const int nEnd = std::min(t.GetLength(), nGap + int(rng() % 5));
      ASSERT_EQ(std::string(t.GetRange(nStart, nEnd), static_cast<size_t>(nEnd - nStart)),
                ref.substr(static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart)))
          << "step " << nStep;
      if (nStart < nGap && nGap < nEnd) {
        EXPECT_EQ(t.GetGapPosition(), nEnd);
      } else {
        EXPECT_EQ(t.GetGapPosition(), nGap);
      }
    }
    if (rng() % 8 == 0) {
      // Counting a byte over any range (ends outside the text included) reads both sides of
      // the gap and leaves it where it stands.
      const int nGap = t.GetGapPosition();
      const int nFrom = int(rng() % (ref.size() + 3)) - 2;
      const int nTo = nFrom + int(rng() % (ref.size() + 3));
      const size_t a = static_cast<size_t>(std::clamp(nFrom, 0, static_cast<int>(ref.size())));
      const size_t b = std::max(a, static_cast<size_t>(std::clamp(nTo, 0, static_cast<int>(ref.size()))));
      ASSERT_EQ(t.Count('\r', nFrom, nTo), std::count(ref.begin() + a, ref.begin() + b, '\r'))
          << "step " << nStep << " range " << nFrom << ".." << nTo;
      EXPECT_EQ(t.GetGapPosition(), nGap);
    }
    if (nStep % 300 == 0) {
      ASSERT_EQ(Bytes(t), ref) << "step " << nStep;
    }
  }
  EXPECT_EQ(Bytes(t), ref);
  // The string forms are the whole text, NULs included, and close the gap.
  t.Insert(t.GetLength() / 2, "m");
  ref.insert(ref.size() / 2, "m");
  EXPECT_EQ(t.str(), ref);
  EXPECT_EQ(t.GetGapPosition(), t.GetLength());
  const CString& s = t;
  EXPECT_EQ(s.GetLength(), static_cast<int>(ref.size()));
  EXPECT_EQ(Bytes(t), ref);
}

TEST(GapTextTest, AssignmentEndsAndBounds) {
  CGapText t;
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.str(), "");
  t = "ab\r";
  t.Insert(1, "XY");
  EXPECT_EQ(Bytes(t), "aXYb\r");
  // Positions outside the text are taken as its ends, as the string does.
  t.Insert(-3, '<');
  t.Insert(99, '>');
  EXPECT_EQ(Bytes(t), "<aXYb\r>");
  t.Delete(5, 10);
  EXPECT_EQ(Bytes(t), "<aXYb");
  t += "\r";
  EXPECT_EQ(t.str(), "<aXYb\r");
  auto expectInvalid = [](auto fn, const char* what) {
    try {
      fn();
      ADD_FAILURE() << what;
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  };
  t.Insert(2, "k");  // the gap now stands inside the text
  expectInvalid([&] { (void)t[7]; }, "read behind the end");
  expectInvalid([&] { (void)t[-1]; }, "read before the start");
  expectInvalid([&] { t.SetAt(7, 'q'); }, "write behind the end");
  expectInvalid([&] { (void)t.GetRange(2, 8); }, "range behind the end");
  expectInvalid([&] { (void)t.GetRange(3, 2); }, "range turned round");
  // A copy reads the source's bytes on both sides of its gap; assigning a string resets.
  CGapText u;
  u = t;
  EXPECT_EQ(u.str(), "<akXYb\r");
  u = CString("z\r");
  EXPECT_EQ(Bytes(u), "z\r");
  u.Empty();
  EXPECT_EQ(u.GetLength(), 0);
}

}  // namespace gaptext_test
