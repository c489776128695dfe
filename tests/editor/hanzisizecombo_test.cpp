// The format toolbar's font-size box: size texts both ways, and the list for a font copied to
// every size box of the command.
#include <gtest/gtest.h>

#include <string>

#include "editor/hanzisizecombo.h"
#include "platform/app/frame.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace hanzisizecombo_test {

namespace {

TEST(HanziFontSizeCombo, FormatSizeWritesHalfPointsNamesAndNumbers) {
  const struct {
    int nTwips;
    const char* pszText;
  } kCases[] = {
      {210, "10.5"}, {240, "小四"}, {100, "七号"},  // 七号 and 八号 share 5 points: the first name
      {260, "13"},   {-1, ""},      {0, "0"},       {840, "初号"}, {1440, "72"},
      {214, "10.5"}, {215, "11"},  // rounded to half points
  };
  for (const auto& c : kCases) EXPECT_EQ(std::string(CKitToolbarHanziFontSizeCombo::FormatSize(c.nTwips)), c.pszText) << c.nTwips;
}

TEST(HanziFontSizeCombo, ParseTwipSizeReadsNumbersAndNames) {
  const struct {
    const char* pszText;
    int nTwips;
  } kCases[] = {
      {"小四", 240}, {"10.5", 210}, {" 12 ", 240}, {"\t12\t", 240}, {"12pt", -2}, {"", -1},  {"   ", -1},
      {"-3", 0},     {"0", 0},      {"小四 ", -2}, {"初号", 840},   {"八号", 100}, {"大号", -2}, {"abc", -2},
      // Numbers no int of twips holds, and the words the number reader also takes, are no sizes.
      {"1e300", -2}, {"nan", -2},   {"inf", -2},   {"-inf", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParseTwipSize(c.pszText), c.nTwips) << c.pszText;
}

TEST(HanziFontSizeCombo, GetTwipSizeTakesTheSelectedItemOrTheEditText) {
  CKitToolbarHanziFontSizeCombo combo(5904, -1, 0x10210002, 80);
  EXPECT_EQ(combo.GetTwipSize(), -1);  // nothing selected, nothing typed
  combo.AddSize(240);
  combo.AddSize(210);
  combo.SetTwipSize(210);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(combo.GetTwipSize(), 210);
  combo.SetTwipSize(260);  // not in the list: the text goes into the edit part
  EXPECT_EQ(std::string(combo.GetText()), "13");
  EXPECT_EQ(combo.GetTwipSize(), 260);
  combo.SetText("abc");
  EXPECT_EQ(combo.GetTwipSize(), -2);
}

TEST(HanziFontSizeCombo, RebuildSizesListsPointsThenNamesOnEveryBoxOfTheCommand) {
  // Only toolbars with windows are searched for the command's boxes.
  auto* pFrame = new CFrameWnd;  // deletes itself with its window
  ASSERT_TRUE(pFrame->Create(nullptr, "sizes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  CKitToolBar bar1, bar2;
  ASSERT_TRUE(bar1.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900));
  ASSERT_TRUE(bar2.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE901));
  bar1.InsertButton(CKitToolbarHanziFontSizeCombo(5904, -1, 0x10210002, 80));
  bar2.InsertButton(CKitToolbarHanziFontSizeCombo(5904, -1, 0x10210002, 80));
  auto* pFirst = DYNAMIC_DOWNCAST(CKitToolbarHanziFontSizeCombo, bar1.GetButton(0));
  auto* pSecond = DYNAMIC_DOWNCAST(CKitToolbarHanziFontSizeCombo, bar2.GetButton(0));
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  pFirst->SetText("小四");
  pFirst->RebuildSizes("宋体");

  const char* kTexts[] = {"8",  "9",  "10", "11", "12", "14", "16", "18", "20", "22", "24",
                          "26", "28", "36", "48", "72", "初号", "小初", "一号", "小一", "二号", "小二",
                          "三号", "小三", "四号", "小四", "五号", "小五", "六号", "小六", "七号", "八号"};
  for (CKitToolbarHanziFontSizeCombo* pCombo : {pFirst, pSecond}) {
    ASSERT_EQ(pCombo->GetCount(), 32);
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(std::string(pCombo->GetItem(i)), kTexts[i]) << i;
      EXPECT_EQ(pCombo->GetItemData(i), 0u) << i;
    }
  }
  EXPECT_GT(pFirst->m_nLogPixelsY, 0);
  // The text shown before is an item now: it is selected.
  EXPECT_EQ(pFirst->GetCurSel(), 25);
  pFirst->RebuildSizes("");  // an empty face changes nothing
  EXPECT_EQ(pFirst->GetCount(), 32);
  bar1.DestroyWindow();
  bar2.DestroyWindow();
  pFrame->DestroyWindow();
}

}  // namespace

}  // namespace hanzisizecombo_test
