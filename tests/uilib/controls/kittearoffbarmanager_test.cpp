// The tear-off id range and the tear-off item texts.
#include <gtest/gtest.h>

#include "platform/win/menu.h"
#include "uilib/controls/kittearoffbarmanager.h"

namespace kittearoffbarmanager_test {

TEST(TearOffBarManager, HandsOutIdsInOrderAndReusesReleasedOnes) {
  CKitTearOffBarManager manager;
  ASSERT_EQ(g_pTearOffMenuManager, &manager);
  // Both ends belong to the range: 100 to 102 gives three ids, and the fourth request gets 0, the
  // value for none free.
  ASSERT_TRUE(manager.Initialize(100, 102));
  EXPECT_EQ(manager.TakeFreeTearOffId(), 100u);
  EXPECT_EQ(manager.TakeFreeTearOffId(), 101u);
  EXPECT_EQ(manager.TakeFreeTearOffId(), 102u);
  EXPECT_EQ(manager.TakeFreeTearOffId(), 0u);
  // 101 is released while 100 and 102 stay held, so the next id taken below can only be 101.
  manager.SetInUse(101, FALSE);
  manager.SetInUse(101, FALSE);  // never below 0
  EXPECT_EQ(manager.GetUseCount(101), 0);
  manager.SetInUse(500, TRUE);  // outside the range: ignored
  EXPECT_EQ(manager.TakeFreeTearOffId(), 101u);
  // An end below the start is refused. 100 to 102 are all held again by now, so the 0 that follows
  // holds for the old range as well.
  EXPECT_FALSE(manager.Initialize(5, 4));
  EXPECT_EQ(manager.TakeFreeTearOffId(), 0u);
}

TEST(TearOffBarManager, TextsParseAndBuildBothWays) {
  struct Case {
    const char* text;
    UINT id;
    // What stays in the string after the call, since ParseTearOffText edits its argument. The
    // literals are split after \x01 because a hex escape swallows every hex digit behind it,
    // including the C of Colours.
    const char* rest;
  } cases[] = {
      {"\x01" "105\x01" "Colours", 105, "Colours"},
      {"Colours", 0, "Colours"},
      {"", 0, ""},
      {"\x01" "7", 7, "7"},  // no closing mark: only the mark itself goes
      {"\x01" "99999999999999999999\x01X", 0, "X"},  // a number past 32 bits counts as none
  };
  for (const Case& c : cases) {
    CString str = c.text;
    EXPECT_EQ(CKitTearOffBarManager::ParseTearOffText(str), c.id) << c.rest;
    EXPECT_STREQ((LPCSTR)str, c.rest);
  }
  CString str = "&Shapes";
  CKitTearOffBarManager::BuildTearOffText(321, str);
  EXPECT_STREQ((LPCSTR)str, "\x01" "321\x01&Shapes");
  EXPECT_EQ(CKitTearOffBarManager::ParseTearOffText(str), 321u);
  EXPECT_STREQ((LPCSTR)str, "&Shapes");
}

TEST(TearOffBarManager, SetsUpMarkedPopupsAtEveryDepthAndFreesTheirIds) {
  CKitTearOffBarManager manager;
  ASSERT_TRUE(manager.Initialize(200, 201));
  HMENU hMenu = ::CreatePopupMenu();
  HMENU hSub = ::CreatePopupMenu();
  HMENU hSubSub = ::CreatePopupMenu();
  ::AppendMenuA(hSubSub, MF_STRING, 1, "Item");
  ::AppendMenuA(hSub, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hSubSub, "Deep");
  ::AppendMenuA(hMenu, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hSub, "Top");
  ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)::CreatePopupMenu(), "Plain");
  manager.SetupTearOffMenus(hMenu);
  char sz[64];
  ::GetMenuStringA(hMenu, 0, sz, sizeof(sz), MF_BYPOSITION);
  // The outer popup takes its id before the nested one: Top gets 200, Deep gets 201.
  EXPECT_STREQ(sz, "\x01" "200\x01Top");
  ::GetMenuStringA(hMenu, 1, sz, sizeof(sz), MF_BYPOSITION);
  EXPECT_STREQ(sz, "Plain");
  ::GetMenuStringA(hSub, 0, sz, sizeof(sz), MF_BYPOSITION);
  EXPECT_STREQ(sz, "\x01" "201\x01" "Deep");
  // The item's text was rewritten, but its popup must stay attached under the same handle.
  EXPECT_EQ(::GetSubMenu(hMenu, 0), hSub);
  // Done twice, nothing changes; freed, both ids are free again.
  manager.SetupTearOffMenus(hMenu);
  EXPECT_EQ(manager.TakeFreeTearOffId(), 0u);
  manager.ResetMenuIds(hMenu);
  // One reset brings both counts to 0, so the second setup added no further use.
  EXPECT_EQ(manager.GetUseCount(200), 0);
  EXPECT_EQ(manager.GetUseCount(201), 0);
  ::DestroyMenu(hMenu);
}

}  // namespace kittearoffbarmanager_test
