// The command manager: the two image maps and their rule, menu image exceptions and menu user
// images, and the registry state of the menu collections.
#include "uilib/commands/kitcommandmanager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/registry.h"
#include "tests/support/seedcorpus.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/frames/bar_fixture.h"

namespace kitcommandmanager_test {

namespace {

constexpr const char* kProfile = "Software\\TaverixTest\\Layout\\";
const CString kKey = CString(kProfile) + "ZADCommandManager";

std::vector<UINT> WithoutImages(const CKitCommandManager& m) {
  std::vector<UINT> v;
  for (POSITION pos = m.GetCommandsWithoutImages().GetHeadPosition(); pos != nullptr;)
    v.push_back(m.GetCommandsWithoutImages().GetNext(pos));
  return v;
}

class KitCommandManagerTest : public ::testing::Test {
 protected:
  void WriteValue(LPCSTR lpszValue, const std::vector<BYTE>& bytes) {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(kKey));
    ASSERT_TRUE(reg->WriteBinary(lpszValue, bytes.data(), (UINT)bytes.size()));
  }
  bartest::TempStore store;
  CKitCommandManager manager;
};

TEST_F(KitCommandManagerTest, ACommandIsInOneImageMapAtMost) {
  EXPECT_EQ(GetCmdImage(32771, FALSE), -1);  // no bar has loaded it
  EXPECT_EQ(GetCmdImage(32771, TRUE), -1);
  struct Step {
    UINT cmd;
    int image;
    BOOL user;
    int standard, userImage;  // the maps afterwards
  } steps[] = {
      {100, 3, FALSE, 3, -1},
      {100, 5, FALSE, 5, -1},  // overwritten in the same map
      {100, 9, TRUE, 5, -1},   // a standard image keeps the user map out
      {200, 2, TRUE, -1, 2},
      {200, 7, FALSE, -1, 2},  // a user image keeps the standard map out
      {0, 1, FALSE, -1, -1},   // command 0 is never entered
      {(UINT)-1, 1, TRUE, -1, -1},
  };
  for (const Step& s : steps) {
    manager.SetCmdImage(s.cmd, s.image, s.user);
    EXPECT_EQ(manager.GetCmdImage(s.cmd, FALSE), s.standard) << s.cmd << " " << s.image;
    EXPECT_EQ(manager.GetCmdImage(s.cmd, TRUE), s.userImage) << s.cmd << " " << s.image;
  }
  manager.ClearCmdImage(100);
  EXPECT_EQ(manager.GetCmdImage(100, FALSE), -1);
  manager.SetCmdImage(100, 4, TRUE);  // now the user map may take it
  EXPECT_EQ(manager.GetCmdImage(100, TRUE), 4);

  // The process's manager is emptied by the library's clean-up.
  GetCommandManager()->SetCmdImage(300, 1, FALSE);
  GetCommandManager()->EnableMenuItemImage(300, FALSE);
  EXPECT_EQ(GetCmdImage(300, FALSE), 1);
  ASSERT_NE(g_KitLibraryHooks.pfnCleanUpCommandManager, nullptr);
  g_KitLibraryHooks.pfnCleanUpCommandManager();
  EXPECT_EQ(GetCmdImage(300, FALSE), -1);
  EXPECT_FALSE(GetCommandManager()->IsMenuItemWithoutImage(300));
}

TEST_F(KitCommandManagerTest, MenuImageExceptions) {
  manager.EnableMenuItemImage(10, FALSE);
  manager.EnableMenuItemImage(10, FALSE);  // listed once
  manager.EnableMenuItemImage(11, FALSE);
  EXPECT_EQ(WithoutImages(manager), (std::vector<UINT>{10, 11}));
  manager.EnableMenuItemImage(10, TRUE, 6);
  EXPECT_EQ(WithoutImages(manager), (std::vector<UINT>{11}));
  EXPECT_EQ(manager.GetMenuUserImage(10), 6);
  manager.EnableMenuItemImage(10, TRUE);  // no user image: removed
  EXPECT_EQ(manager.GetMenuUserImage(10), -1);
  manager.EnableMenuItemImage(12, TRUE, 2);
  manager.EnableMenuItemImage(12, FALSE);  // disabling drops the menu user image
  EXPECT_EQ(manager.GetMenuUserImage(12), -1);
  EXPECT_TRUE(manager.IsMenuItemWithoutImage(12));
}

TEST_F(KitCommandManagerTest, StateRoundTripsThroughTheRegistry) {
  manager.EnableMenuItemImage(32771, FALSE);
  manager.EnableMenuItemImage(40000, FALSE);
  manager.EnableMenuItemImage(32775, TRUE, 3);
  manager.EnableMenuItemImage(32776, TRUE, 0);
  manager.SetCmdImage(32771, 8, FALSE);  // never saved
  ASSERT_TRUE(manager.SaveState(kProfile));

  // The stored forms: a 16-bit count and u32 ids; a count and u32 id, i32 image pairs.
  CKitRegistryPtr reg;
  ASSERT_TRUE(reg.Create(FALSE, TRUE).Open(kKey));
  BYTE* p = nullptr;
  UINT n = 0;
  ASSERT_TRUE(reg->ReadBinary("CommandsWithoutImages", p, n));
  std::vector<BYTE> seed{BYTE(n)};
  seed.insert(seed.end(), p, p + n);
  EXPECT_EQ(std::vector<BYTE>(p, p + n), (std::vector<BYTE>{2, 0, 0x03, 0x80, 0, 0, 0x40, 0x9C, 0, 0}));
  delete[] p;
  ASSERT_TRUE(reg->ReadBinary("MenuUserImages", p, n));
  EXPECT_EQ(n, 2u + 2 * 8);
  seed.insert(seed.end(), p, p + n);
  delete[] p;
  // The fuzz harness's input: the length of the first value, then both values.
  testsupport::KeepFuzzSeed("fuzz_command_manager_seeds", "both_values", seed);

  RegReloadStoreForTesting();
  CKitCommandManager loaded;
  loaded.EnableMenuItemImage(5, TRUE, 1);  // menu user images are added to
  loaded.EnableMenuItemImage(6, FALSE);    // the list is replaced
  ASSERT_TRUE(loaded.LoadState(kProfile));
  EXPECT_EQ(WithoutImages(loaded), (std::vector<UINT>{32771, 40000}));
  EXPECT_EQ(loaded.GetMenuUserImage(32775), 3);
  EXPECT_EQ(loaded.GetMenuUserImage(32776), 0);
  EXPECT_EQ(loaded.GetMenuUserImage(5), 1);
  EXPECT_EQ(loaded.GetCmdImage(32771, FALSE), -1);
}

TEST_F(KitCommandManagerTest, MissingOrDamagedValues) {
  manager.EnableMenuItemImage(7, FALSE);
  manager.EnableMenuItemImage(8, TRUE, 4);
  // No key: nothing changes.
  EXPECT_FALSE(manager.LoadState("Software\\TaverixTest\\Missing\\"));
  EXPECT_EQ(WithoutImages(manager), (std::vector<UINT>{7}));

  // A key without "CommandsWithoutImages": the list is emptied and the menu user images are not
  // read.
  WriteValue("MenuUserImages", {1, 0, 9, 0, 0, 0, 5, 0, 0, 0});
  EXPECT_FALSE(manager.LoadState(kProfile));
  EXPECT_TRUE(WithoutImages(manager).empty());
  EXPECT_EQ(manager.GetMenuUserImage(9), -1);
  EXPECT_EQ(manager.GetMenuUserImage(8), 4);

  // Damaged lists change nothing they would have read.
  const std::vector<BYTE> damaged[] = {
      {3, 0, 1, 0, 0, 0},        // three ids announced, one there
      {0xFF, 0xFF, 0xFF, 0xFF},  // a 32-bit count of billions and nothing after it
      {1},                       // not even the count
  };
  for (const auto& bytes : damaged) {
    WriteValue("CommandsWithoutImages", {1, 0, 7, 0, 0, 0});
    WriteValue("MenuUserImages", bytes);
    EXPECT_FALSE(manager.LoadState(kProfile));
    EXPECT_EQ(WithoutImages(manager), (std::vector<UINT>{7}));
    EXPECT_EQ(manager.GetMenuUserImage(1), -1);
    EXPECT_EQ(manager.GetMenuUserImage(8), 4);
    WriteValue("CommandsWithoutImages", bytes);
    EXPECT_FALSE(manager.LoadState(kProfile));
    EXPECT_TRUE(WithoutImages(manager).empty());
  }
}

}  // namespace

}  // namespace kitcommandmanager_test
