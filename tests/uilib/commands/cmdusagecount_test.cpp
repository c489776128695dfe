// The command usage counter: the frequent-command rule, what is never counted, and its
// archive form.
#include <gtest/gtest.h>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace cmdusagecount_test {

namespace {

class CmdUsageTest : public ::testing::Test {
 protected:
  void TearDown() override { CKitToolBar::SetBasicCommands(CList<UINT, UINT>()); }
};

TEST_F(CmdUsageTest, FrequentRuleInIntegerPercent) {
  struct Case {
    UINT total, count;
    bool frequent;
  };
  const Case cases[] = {
      {0, 0, false},   {100, 5, false}, {100, 6, true}, {21, 2, true},
      {21, 1, false},  {100, 100, true},
  };
  for (const Case& c : cases) {
    CCmdUsageCount counter;
    for (UINT i = 0; i < c.count; i++) counter.CountUse(1000);
    for (UINT i = c.count; i < c.total; i++) counter.CountUse(2000);
    EXPECT_EQ(counter.GetTotal(), c.total);
    EXPECT_EQ(counter.IsFrequentCommand(1000) != FALSE, c.frequent) << c.count << " of " << c.total;
  }
  CCmdUsageCount empty;
  EXPECT_FALSE(empty.IsFrequentCommand(0));
  EXPECT_TRUE(empty.HasEnoughStatistics());
}

TEST_F(CmdUsageTest, SomeCommandsNeverCount) {
  CKitToolBar::AddBasicCommand(10);
  CCmdUsageCount counter;
  // 0xE110 is the first recent file: a standard command.
  for (UINT cmd : {0u, (UINT)-1, 10u, 0xE110u}) counter.CountUse(cmd);
  g_bKitToolbarCustomizeMode = TRUE;
  counter.CountUse(55);
  EXPECT_EQ(counter.GetTotal(), 0u);
  EXPECT_EQ(counter.GetCount(55), 0u);
  g_bKitToolbarCustomizeMode = FALSE;
  counter.CountUse(55);
  counter.CountUse(55);
  EXPECT_EQ(counter.GetCount(55), 2u);
  EXPECT_EQ(counter.GetTotal(), 2u);
  counter.Reset();
  EXPECT_EQ(counter.GetTotal(), 0u);
  EXPECT_EQ(counter.GetCount(55), 0u);
}

std::vector<BYTE> Store(CCmdUsageCount& counter) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    counter.Serialize(ar);
    ar.Close();
  }
  return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

void Load(CCmdUsageCount& counter, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  counter.Serialize(ar);
}

TEST_F(CmdUsageTest, ArchiveRoundTripsSmallAndLargeMaps) {
  // A map of more than 0xFFFF commands needs ids that the toolbars count as standard (every id
  // from 0xFF00 on): here no command is standard.
  const KitToolbarServices real = g_KitToolbarServices;
  g_KitToolbarServices.pfnIsStandardCommand = nullptr;
  for (UINT nCommands : {3u, 0x10005u}) {
    CCmdUsageCount counter;
    for (UINT i = 1; i <= nCommands; i++) counter.CountUse(i);
    counter.CountUse(2);
    std::vector<BYTE> bytes = Store(counter);
    // Total, then the map's count: 16 bits, or 0xFFFF and 32 bits.
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, (int)nCommands + 1);
    if (nCommands < 0xFFFF) {
      EXPECT_EQ(bytes.size(), 4u + 2 + nCommands * 8);
      EXPECT_EQ(bytes[4], nCommands);
    } else {
      EXPECT_EQ(bytes.size(), 4u + 6 + nCommands * 8);
      EXPECT_EQ(bytes[4], 0xFF);
      EXPECT_EQ(bytes[5], 0xFF);
      EXPECT_EQ(bytes[6] | bytes[7] << 8 | bytes[8] << 16, (int)nCommands);
    }
    CCmdUsageCount loaded;
    loaded.CountUse(2);           // replaced by the stored count
    loaded.CountUse(0x7FFFFFF0);  // kept: loading adds to the map
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetTotal(), nCommands + 1);
    EXPECT_EQ(loaded.GetCount(2), 2u);
    EXPECT_EQ(loaded.GetCount(nCommands), 1u);
    EXPECT_EQ(loaded.GetCount(0x7FFFFFF0), 1u);
  }
  g_KitToolbarServices = real;
}

TEST_F(CmdUsageTest, DamagedArchiveChangesNothing) {
  CCmdUsageCount counter;
  counter.CountUse(9);
  std::vector<BYTE> bytes = {50, 0, 0, 0, 3, 0, 9, 0, 0, 0, 40, 0, 0, 0};  // three pairs announced, one there
  EXPECT_THROW(
      {
        try {
          Load(counter, bytes);
        } catch (CException* e) {
          e->Delete();
          throw 1;
        }
      },
      int);
  EXPECT_EQ(counter.GetTotal(), 1u);
  EXPECT_EQ(counter.GetCount(9), 1u);
}

}  // namespace

}  // namespace cmdusagecount_test
