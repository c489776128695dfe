// The Chinese font-size names and the font page's size list.
#include <gtest/gtest.h>

#include "editor/properties/hanzifontsizecombo.h"

namespace fontsizenames_test {

TEST(FontSizeNames, EveryNameAndNumberConvertsBothWays) {
  // A name gives its points; points give the first name that has them (七号, never 八号).
  for (const tagHanziFontSize& s : g_HanziFontSizes) {
    EXPECT_EQ(FontSizeFromName(s.szName), s.nPoints) << s.nPoints;
    const CString strName = FontSizeToName(s.nPoints);
    EXPECT_EQ(FontSizeFromName(strName), s.nPoints);
  }
  EXPECT_STREQ(FontSizeToName(5), "七号");
  EXPECT_STREQ(FontSizeToName(12), "小四");
  // Numbers of the list that no name has are written as numbers.
  for (int nPoints : g_StandardFontPoints) {
    const CString str = FontSizeToName(nPoints);
    EXPECT_EQ(FontSizeFromName(str), nPoints) << nPoints;
  }
  struct Case {
    const char* pszText;
    int nPoints;
  };
  // Sizes in neither list, leading digits, texts without a number.
  for (const Case& c : {Case{"13", 13}, Case{"10.5", 10}, Case{"72pt", 72}, Case{"abc", 0}, Case{"", 0},
                        Case{"五号", 10}, Case{"小五", 9}, Case{"大号", 0}}) {
    EXPECT_EQ(FontSizeFromName(c.pszText), c.nPoints) << c.pszText;
  }
  EXPECT_STREQ(FontSizeToName(13), "13");
  EXPECT_STREQ(FontSizeToName(0), "0");
}

}  // namespace fontsizenames_test
