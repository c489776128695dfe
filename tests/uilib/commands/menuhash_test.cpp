// The menu hash: contents per menu handle, kept as the toolbar's own stored form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <unistd.h>
#include <vector>

#include "uilib/base/kitglobal.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/menuhash.h"
#include "uilib/toolbars/toolbar/toolbar_fixture.h"

namespace menuhash_test {

namespace {

class MenuHashTest : public tbtest::ToolbarTest {
 protected:
  // A docked toolbar holding buttons with these commands.
  CKitToolBar& Bar(std::initializer_list<UINT> ids) {
    CKitToolBar& bar = NewBar();
    for (UINT id : ids) bar.InsertButton(tbtest::Button(id));
    return bar;
  }
  HMENU menu = (HMENU)(UINT_PTR)0x1234;
};

// A static object made before every ordinary one, so destroyed after them all, as the
// application object is: at exit it forgets a menu, as the context-menu manager it deletes does.
struct ForgetAtExit {
  HMENU hMenu = nullptr;
  ~ForgetAtExit() {
    if (hMenu == nullptr) return;
    // Ends the process here, before the sanitizers' own exit checks, with what it found.
    const bool bFound = g_menuHash.HasContents(hMenu) && g_menuHash.ForgetMenu(hMenu) && !g_menuHash.HasContents(hMenu);
    std::fflush(nullptr);
    ::_exit(bFound ? 0 : 3);
  }
};
__attribute__((init_priority(101))) ForgetAtExit g_forgetAtExit;

// The toolbar's serialisation, wrapped to see whether the hash is in use while it runs.
KitToolbarServices g_real;
BOOL g_bSeenInUse = FALSE;

TEST_F(MenuHashTest, SaveLoadAndForget) {
  CKitToolBar& bar = Bar({1, 2, 3});
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  CKitToolBar& empty = Bar({});
  EXPECT_FALSE(g_menuHash.StoreMenuContents(menu, &empty));  // keeps the older contents
  CKitToolBar& target = Bar({9});
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &target));
  EXPECT_EQ(Ids(target), (std::vector<int>{1, 2, 3}));
  target.RemoveAllButtons();
  target.InsertButton(tbtest::Button(7));
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &target));  // loading twice: the same
  EXPECT_EQ(Ids(target), (std::vector<int>{1, 2, 3}));

  CKitToolBar& second = Bar({4});
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &second));  // saving again: one contents
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &target));
  EXPECT_EQ(Ids(target), (std::vector<int>{4}));

  EXPECT_TRUE(g_menuHash.ForgetMenu(menu));
  EXPECT_FALSE(g_menuHash.HasContents(menu));
  target.RemoveAllButtons();
  target.InsertButton(tbtest::Button(5));
  EXPECT_FALSE(g_menuHash.RestoreMenuContents(menu, &target));
  EXPECT_EQ(Ids(target), (std::vector<int>{5}));
  EXPECT_FALSE(g_menuHash.ForgetMenu(menu));
}

TEST_F(MenuHashTest, InUseOnlyWhileSerialising) {
  g_real = g_KitToolbarServices;
  g_bSeenInUse = FALSE;
  g_KitToolbarServices.pfnSerialize = [](CKitToolBar* p, CArchive& ar) {
    g_bSeenInUse = g_menuHash.IsInUse();
    g_real.pfnSerialize(p, ar);
  };
  CKitToolBar& bar = Bar({1});
  EXPECT_FALSE(g_menuHash.IsInUse());
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  EXPECT_TRUE(g_bSeenInUse);
  EXPECT_FALSE(g_menuHash.IsInUse());
  g_bSeenInUse = FALSE;
  ASSERT_TRUE(g_menuHash.RestoreMenuContents(menu, &bar));
  EXPECT_TRUE(g_bSeenInUse);
  EXPECT_FALSE(g_menuHash.IsInUse());
  g_KitToolbarServices = g_real;
}

TEST_F(MenuHashTest, FailedSaveLeavesNoContentsAndCleanUpForgetsAll) {
  CKitToolBar& bar = Bar({1});
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  g_real = g_KitToolbarServices;
  g_KitToolbarServices.pfnSerialize = [](CKitToolBar*, CArchive&) { AfxThrowMemoryException(); };
  EXPECT_FALSE(g_menuHash.StoreMenuContents(menu, &bar));
  EXPECT_FALSE(g_menuHash.HasContents(menu));
  EXPECT_FALSE(g_menuHash.IsInUse());
  g_KitToolbarServices = g_real;
  ASSERT_TRUE(g_menuHash.StoreMenuContents(menu, &bar));
  CleanUpUILibrary();
  EXPECT_FALSE(g_menuHash.HasContents(menu));
}

// A program that ends from inside the display connection runs exit() with its menus still
// stored: the application object's managers forget them among the static objects.
TEST_F(MenuHashTest, OutlivesTheStaticObjectsAtExit) {
  EXPECT_EXIT(
      {
        CKitToolBar& bar = Bar({1, 2});
        if (!g_menuHash.StoreMenuContents(menu, &bar)) ::_exit(2);
        g_forgetAtExit.hMenu = menu;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace menuhash_test
