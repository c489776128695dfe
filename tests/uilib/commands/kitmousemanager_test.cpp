// Double-click bindings of the mouse manager and their "Mouse" value.
#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/frames/bar_fixture.h"

namespace kitmousemanager_test {

namespace {

// Checks the mouse manager's two tables: views registered by name with an id and an icon, and
// double-click commands bound to view ids. Only the bindings are followed through the registry,
// where they form a single "Mouse" value in the section key. The tests save from one manager and
// load into a second one, or write raw bytes to see that a bad value leaves the existing bindings
// alone.
constexpr const char* kSection = "Software\\TaverixTest\\Layout\\";

class KitMouseTest : public ::testing::Test {
 protected:
  void WriteMouseValue(const std::vector<BYTE>& bytes) {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(kSection));
    ASSERT_TRUE(reg->WriteBinary("Mouse", bytes.data(), (UINT)bytes.size()));
  }
  bartest::TempStore store;
  CKitMouseManager manager;
};

TEST_F(KitMouseTest, ViewsAreRegisteredOnceByName) {
  EXPECT_EQ(g_pMouseManager, &manager);
  EXPECT_TRUE(manager.AddView(111, "My view", 111));
  EXPECT_TRUE(manager.AddView(112, "Outline"));
  EXPECT_FALSE(manager.AddView(113, "My view", 7));
  EXPECT_EQ(manager.FindViewId("My view"), 111);
  EXPECT_EQ(manager.FindViewId("Nothing"), -1);
  EXPECT_EQ(manager.FindViewIcon(111), 111u);
  EXPECT_EQ(manager.FindViewIcon(112), 0u);
  // The name decides, not the id: 113 was refused because "My view" was taken, so it has no icon.
  EXPECT_EQ(manager.FindViewIcon(113), 0u);
  CStringList names;
  names.AddTail("old");
  manager.ListViewNames(names);
  // The list is emptied before it is filled; with "old" kept the count would be 3.
  EXPECT_EQ(names.GetCount(), 2);
  EXPECT_NE(names.Find("Outline"), nullptr);
}

TEST_F(KitMouseTest, BindingsRoundTripAndZeroRemoves) {
  manager.SetDoubleClickCommand(111, 32771);
  manager.SetDoubleClickCommand(112, 14911);
  manager.SetDoubleClickCommand(112, 14912);  // replaces
  manager.SetDoubleClickCommand(113, 5);
  manager.SetDoubleClickCommand(113, 0);  // removes
  EXPECT_EQ(manager.FindDoubleClickCommand(113), 0u);
  ASSERT_TRUE(manager.SaveState(kSection));
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, TRUE).Open(kSection));
    BYTE* p = nullptr;
    UINT n = 0;
    ASSERT_TRUE(reg->ReadBinary("Mouse", p, n));
    // A 32-bit count, then eight bytes per binding. Views 111 and 112 remain, which gives 4 + 2 *
    // 8 = 20 bytes; the removed view 113 takes no space.
    EXPECT_EQ(n, 4u + 2 * 8);
    EXPECT_EQ(p[0], 2);
    delete[] p;
  }
  RegReloadStoreForTesting();
  CKitMouseManager loaded;
  loaded.SetDoubleClickCommand(200, 1);  // replaced by what is stored
  ASSERT_TRUE(loaded.LoadState(kSection));
  EXPECT_EQ(loaded.FindDoubleClickCommand(111), 32771u);
  EXPECT_EQ(loaded.FindDoubleClickCommand(112), 14912u);
  EXPECT_EQ(loaded.FindDoubleClickCommand(113), 0u);
  EXPECT_EQ(loaded.FindDoubleClickCommand(200), 0u);
}

TEST_F(KitMouseTest, EmptyMapIsACountOfZero) {
  ASSERT_TRUE(manager.SaveState(kSection));
  CKitRegistryPtr reg;
  ASSERT_TRUE(reg.Create(FALSE, TRUE).Open(kSection));
  BYTE* p = nullptr;
  UINT n = 0;
  ASSERT_TRUE(reg->ReadBinary("Mouse", p, n));
  ASSERT_EQ(n, 4u);
  EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0);
  delete[] p;
  CKitMouseManager loaded;
  loaded.SetDoubleClickCommand(1, 2);
  // A stored count of zero is a valid value, so loading succeeds and clears the binding. Damaged
  // values, by contrast, leave the bindings in place.
  EXPECT_TRUE(loaded.LoadState(kSection));
  EXPECT_EQ(loaded.FindDoubleClickCommand(1), 0u);
}

TEST_F(KitMouseTest, DamagedValuesLeaveTheBindings) {
  manager.SetDoubleClickCommand(7, 70);
  const std::vector<BYTE> cases[] = {
      {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},  // three bindings announced, one there
      {0xFF, 0xFF, 0xFF, 0xFF},              // a huge count and nothing after it
      {1, 0},                                 // not even the count
  };
  for (const auto& bytes : cases) {
    WriteMouseValue(bytes);
    EXPECT_FALSE(manager.LoadState(kSection));
    EXPECT_EQ(manager.FindDoubleClickCommand(7), 70u);
    // The first case contains one complete pair, view 1 with command 2. It must not be kept when
    // the rest of the list is cut off.
    EXPECT_EQ(manager.FindDoubleClickCommand(1), 0u);
  }
  CKitMouseManager fresh;
  EXPECT_FALSE(fresh.LoadState("Software\\TaverixTest\\Missing\\"));
}

}  // namespace

}  // namespace kitmousemanager_test
