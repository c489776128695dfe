// The documents menu's entries without a window: visible tabs by label, letter case aside and
// equal labels in tab order, ampersands doubled, and the tab each command names.
#include "uilib/controls/kittabdocumentsmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kittabdocumentsmenu_test {
namespace {

using Menu = CKitTabDocumentsMenu;

TEST(KitTabDocumentsMenu, VisibleTabsAreListedByLabelEachWithItsTabsCommand) {
  // The hidden tab is left out but keeps its index, so the tabs after it are still 3, 4 and 5 and
  // no entry uses the command of tab 2.
  const std::vector<CString> labels = {"beta", "Alpha", "hidden", "BETA", "alpha", "R&D"};
  const std::vector<BOOL> visible = {TRUE, TRUE, FALSE, TRUE, TRUE, TRUE};
  const std::vector<Menu::Entry> entries = Menu::Entries(labels, visible);
  struct Expected {
    std::string text;
    int iTab;
  };
  const Expected expected[] = {{"Alpha", 1}, {"alpha", 4}, {"beta", 0}, {"BETA", 3}, {"R&&D", 5}};
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(entries[i].strText), expected[i].text);
    EXPECT_EQ(entries[i].iTab, expected[i].iTab);
    // Commands count down from kFirstCmd, which is -100, so tab 5 gets -105. They are stored
    // unsigned and must be cast back to int before TabOfCommand can read them.
    EXPECT_EQ(entries[i].uiCmd, (UINT)(Menu::kFirstCmd - expected[i].iTab));
    EXPECT_EQ(Menu::TabOfCommand((int)entries[i].uiCmd, (int)labels.size()), expected[i].iTab);
  }
}

TEST(KitTabDocumentsMenu, AmpersandsAreDoubledAndCommandsOutsideTheTabsNameNone) {
  EXPECT_EQ(std::string(Menu::EntryText("A&B")), "A&&B");
  // A pair that is already doubled stays as it is, so escaping a label twice does no harm.
  EXPECT_EQ(std::string(Menu::EntryText("A&&B")), "A&&B");
  EXPECT_EQ(std::string(Menu::EntryText("&")), "&&");
  EXPECT_EQ(std::string(Menu::EntryText("Plain")), "Plain");

  EXPECT_EQ(Menu::TabOfCommand(0, 3), -1);  // the menu was cancelled
  // With three tabs the valid commands run from -100 to -102, and -99 and -103 lie just outside on
  // either side.
  EXPECT_EQ(Menu::TabOfCommand(-99, 3), -1);
  EXPECT_EQ(Menu::TabOfCommand(-100, 3), 0);
  EXPECT_EQ(Menu::TabOfCommand(-102, 3), 2);
  EXPECT_EQ(Menu::TabOfCommand(-103, 3), -1);
}

TEST(KitTabDocumentsMenu, IconsAreKeptByCommandUntilCleared) {
  // An invented handle is enough, because it is only stored and compared here.
  HICON hIcon = reinterpret_cast<HICON>(0x1234);
  Menu::SetIcon((UINT)-101, hIcon);
  EXPECT_EQ(Menu::GetIcon((UINT)-101), hIcon);
  EXPECT_EQ(Menu::GetIcon((UINT)-100), nullptr);
  // The icons belong to the class and not to a menu object, so they would stay for later tests if
  // not cleared.
  Menu::ClearIcons();
  EXPECT_EQ(Menu::GetIcon((UINT)-101), nullptr);
}

}  // namespace
}  // namespace kittabdocumentsmenu_test
