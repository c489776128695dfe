// The menu hash: contents per menu handle.
#include <gtest/gtest.h>

#include "toolbar_standins.h"
#include "uilib/base/kitglobal.h"
#include "uilib/toolbars/kittoolbarservices.h"
#include "uilib/toolbars/menuhash.h"

namespace menuhash_test {

namespace {

class MenuHashTest : public ::testing::Test {
 protected:
  void SetUp() override { standins::Install(); }
  HMENU menu = (HMENU)(UINT_PTR)0x1234;
};

TEST_F(MenuHashTest, SaveLoadAndForget) {
  CKitToolBar bar({1, 2, 3});
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  CKitToolBar empty;
  EXPECT_FALSE(g_menuHash.StoreMenuContents(menu, &empty));  // keeps the older contents
  CKitToolBar target({9});
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &target));
  EXPECT_EQ(target.buttons, (std::vector<UINT>{1, 2, 3}));
  // Overwritten so that the second restore has to do the work again; contents used up by the first
  // would leave 7 here.
  target.buttons = {7};
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &target));  // loading twice: the same
  EXPECT_EQ(target.buttons, (std::vector<UINT>{1, 2, 3}));

  CKitToolBar second({4});
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &second));  // saving again: one contents
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &target));
  EXPECT_EQ(target.buttons, (std::vector<UINT>{4}));

  EXPECT_TRUE(g_menuHash.ForgetMenu(menu));
  EXPECT_FALSE(g_menuHash.HasContents(menu));
  // An id that was not stored, so a failing restore that touched the target would show.
  target.buttons = {5};
  EXPECT_FALSE(g_menuHash.RestoreMenuContents(menu, &target));
  EXPECT_EQ(target.buttons, (std::vector<UINT>{5}));
  EXPECT_FALSE(g_menuHash.ForgetMenu(menu));
}

TEST_F(MenuHashTest, InUseOnlyWhileSerialising) {
  static BOOL s_bSeenInUse = FALSE;
  auto serialize = g_KitToolbarServices.pfnSerialize;
  // Static, because a lambda that captures does not convert to a plain function pointer.
  static decltype(serialize) s_serialize;
  s_serialize = serialize;
  g_KitToolbarServices.pfnSerialize = [](CKitToolBar* p, CArchive& ar) {
    s_bSeenInUse = g_menuHash.IsInUse();
    s_serialize(p, ar);
  };
  CKitToolBar bar({1});
  EXPECT_FALSE(g_menuHash.IsInUse());
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  EXPECT_TRUE(s_bSeenInUse);
  EXPECT_FALSE(g_menuHash.IsInUse());
  // Cleared so that the next check proves the restore alone.
  s_bSeenInUse = FALSE;
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &bar));
  EXPECT_TRUE(s_bSeenInUse);
  EXPECT_FALSE(g_menuHash.IsInUse());
}

TEST_F(MenuHashTest, FailedSaveLeavesNoContentsAndCleanUpForgetsAll) {
  CKitToolBar bar({1});
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  // The exception must end inside StoreMenuContents, which returns FALSE and also drops the
  // contents saved before.
  g_KitToolbarServices.pfnSerialize = [](CKitToolBar*, CArchive&) { AfxThrowMemoryException(); };
  EXPECT_FALSE(g_menuHash.StoreMenuContents(menu, &bar));
  EXPECT_FALSE(g_menuHash.HasContents(menu));
  EXPECT_FALSE(g_menuHash.IsInUse());
  standins::Install();
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  CleanUpUILibrary();
  EXPECT_FALSE(g_menuHash.HasContents(menu));
}

}  // namespace

}  // namespace menuhash_test
