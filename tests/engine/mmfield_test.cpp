// Millimetre fields: typed millimetres lose the fraction of a hundredth (or round, for the
// fields that round), the range holds for what was typed, stored lengths show exactly and read
// back unchanged.
#include "engine/mmfield.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace mmfield_test {

namespace {

// Binary doubles fall just short of some typed decimals: 0.29 * 100 gives 28.999999999999996, so a
// bare cast to int would yield 28 where 29 is expected.
TEST(MillimetreFieldTest, TextToHundredths) {
  struct Case {
    const char* pszText;
    bool bOk;
    int nValue;
  } cases[] = {
      {"4.1", true, 410},    {"13", true, 1300},     {"0.005", true, 0},  {"0.004", true, 0},     {"2.675", true, 267},
      {" 7.25 ", true, 725}, {"-1.5", true, -150},   {"1e1", true, 1000}, {"12.349", true, 1234}, {"2.345", true, 234},
      {"0.29", true, 29},    {"-2.345", true, -234}, {"", false, 0},      {"abc", false, 0},      {"4.1mm", false, 0},
      {"nan", false, 0},     {"inf", false, 0},      {"1e400", false, 0}, {"1000", false, 0},  // above the maximum
  };
  for (const Case& c : cases) {
    // The sentinel lies within the range and equals no expected value, so a refused text that
    // still wrote to n would show.
    int n = -12345;
    EXPECT_EQ(MillimetreTextToHundredths(c.pszText, -50000, 50000, &n) != FALSE, c.bOk) << c.pszText;
    EXPECT_EQ(n, c.bOk ? c.nValue : -12345) << c.pszText;
  }
  int n = 0;
  EXPECT_TRUE(MillimetreTextToHundredths("12.349", 0, 50000, &n, TRUE));
  EXPECT_EQ(n, 1235) << "a field that rounds";
  // The lower limit is inclusive, and a result one hundredth short would be refused here.
  EXPECT_TRUE(MillimetreTextToHundredths("0.29", 29, 32000, &n));
  EXPECT_EQ(n, 29);
  // Cut to hundredths this would be 32000, exactly the maximum, so the range check has to come
  // before the fraction is dropped.
  EXPECT_FALSE(MillimetreTextToHundredths("320.004", 0, 32000, &n)) << "above 320 mm as typed";
  EXPECT_FALSE(MillimetreTextToHundredths("999", 0, 65535, &n)) << "99900 does not fit a stored WORD";
  EXPECT_FALSE(MillimetreTextToHundredths(nullptr, 0, 100, &n));
}

TEST(MillimetreFieldTest, StoredLengthsShowExactlyAndReadBack) {
  struct Case {
    int nValue;
    const char* pszText;
  } cases[] = {{410, "4.1"}, {1300, "13"}, {0, "0"}, {5, "0.05"}, {-5, "-0.05"}, {12345, "123.45"}, {-250, "-2.5"}};
  // For -5 the whole part is zero, so the sign cannot come from it.
  for (const Case& c : cases) EXPECT_EQ(HundredthsToMillimetreText(c.nValue).str(), c.pszText);
  // INT_MIN + 1 is the lowest int whose negation still fits an int.
  for (int v : {0, 1, 99, 409, 410, 411, 65535, -65535, INT_MIN + 1, INT_MAX}) {
    int n = 0;
    ASSERT_TRUE(MillimetreTextToHundredths(HundredthsToMillimetreText(v), INT_MIN, INT_MAX, &n)) << v;
    EXPECT_EQ(n, v);
  }
}

}  // namespace

}  // namespace mmfield_test
