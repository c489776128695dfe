// Rebar bands kept in the registry: the order and sizes of the bands of every rebar of a frame
// come back after a save, fixed-size bands keep their minimum through any number of rounds, and
// a store that does not fit the rebar leaves it as it is.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/registry.h"
#include "tests/support/seedcorpus.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/commands/kitframeservices.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/docking/kitrebar.h"
#include "uilib/docking/kitrebarstate.h"

namespace kitrebarstate_test {

using namespace bartest;

namespace {

constexpr const char* kProfile = "Software\\TaverixTest\\Rebars\\";
constexpr UINT kFirstRebar = 0xE811, kSecondRebar = 0xE812;

struct Band {
  long childId;
  UINT cxMinChild;
  UINT cx;
};

class RebarStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override { frame->DestroyWindow(); }

  // A rebar with three bands whose children have the ids base, base + 1 and base + 2; the second
  // band has a fixed size.
  void MakeRebar(CKitReBar& rebar, UINT nID, int y, long base) {
    ASSERT_TRUE(rebar.Create(frame, WS_VISIBLE, CRect(0, y, 600, y + 30), nID));
    for (int i = 0; i < 3; ++i) {
      auto child = std::make_unique<CStatic>();
      ASSERT_TRUE(child->Create("band", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 22), &rebar, (UINT)(base + i)));
      ASSERT_TRUE(rebar.AddBar(child.get(), i == 1 ? RBBS_FIXEDSIZE : 0, CSize(40 + 10 * i, 22), 120 + 20 * i));
      children.push_back(std::move(child));
    }
  }
  static std::vector<Band> Bands(CKitReBar& rebar) {
    std::vector<Band> bands;
    for (int i = 0; i < rebar.GetBandCount(); ++i) {
      REBARBANDINFOA band{};
      band.cbSize = sizeof(band);
      band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
      EXPECT_TRUE(rebar.SendMessage(RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&band));
      bands.push_back({(long)::GetWindowLongA(band.hwndChild, GWL_ID), band.cxMinChild, band.cx});
    }
    return bands;
  }
  static std::vector<long> Order(CKitReBar& rebar) {
    std::vector<long> ids;
    for (const Band& b : Bands(rebar)) ids.push_back(b.childId);
    return ids;
  }
  // The user's changes: the first band moves to the end and gets narrower minimum sizes.
  static void Rearrange(CKitReBar& rebar) {
    ASSERT_TRUE(rebar.SendMessage(RB_MOVEBAND, 0, 2));
    REBARBANDINFOA band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILDSIZE;
    band.cxMinChild = 7;
    band.cyMinChild = 22;
    ASSERT_TRUE(rebar.SendMessage(RB_SETBANDINFOA, 0, (LPARAM)&band));
  }
  static std::vector<BYTE> Value(UINT nRebarID, const char* value) {
    CKitRegistryPtr reg;
    CString key;
    key.Format("%sZADRebar-%u", kProfile, nRebarID);
    BYTE* p = nullptr;
    UINT n = 0;
    if (!reg.Create(FALSE, TRUE).Open(key) || !reg->ReadBinary(value, p, n)) return {};
    std::vector<BYTE> bytes(p, p + n);
    delete[] p;
    return bytes;
  }
  static void SetValue(UINT nRebarID, const char* value, const std::vector<BYTE>& bytes) {
    CKitRegistryPtr reg;
    CString key;
    key.Format("%sZADRebar-%u", kProfile, nRebarID);
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(key));
    ASSERT_TRUE(reg->WriteBinary(value, bytes.data(), (UINT)bytes.size()));
  }

  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
  std::vector<std::unique_ptr<CStatic>> children;
  CKitReBar first, second;
};

bool operator==(const Band& a, const Band& b) {
  return a.childId == b.childId && a.cxMinChild == b.cxMinChild && a.cx == b.cx;
}

TEST_F(RebarStateTest, SavedOrderAndSizesComeBackThroughTheWorkspaceHooks) {
  MakeRebar(first, kFirstRebar, 0, 100);
  MakeRebar(second, kSecondRebar, 40, 200);
  ASSERT_TRUE(second.SendMessage(RB_MOVEBAND, 2, 0));
  const std::vector<Band> firstSaved = Bands(first), secondSaved = Bands(second);
  ASSERT_NE(g_KitFrameServices.pfnSaveRebarState, nullptr);
  ASSERT_NE(g_KitFrameServices.pfnLoadRebarState, nullptr);
  g_KitFrameServices.pfnSaveRebarState(kProfile, frame);
  RegReloadStoreForTesting();

  // The stored form: 80 bytes per band with the stored mask and no child window, and the ids
  // of the children in band order.
  const std::vector<BYTE> records = Value(kSecondRebar, "RBI"), ids = Value(kSecondRebar, "IDs");
  ASSERT_EQ(records.size(), 3u * 80);
  ASSERT_EQ(ids.size(), 3u * 4);
  const BYTE firstId[4] = {202, 0, 0, 0};
  EXPECT_TRUE(std::equal(firstId, firstId + 4, ids.begin()));
  for (int i = 0; i < 3; ++i) {
    REBARBANDINFOA band{};
    RebarBandInfoFromStored(&records[(size_t)i * 80], &band);
    EXPECT_EQ(band.cbSize, 80u);
    EXPECT_EQ(band.fMask, 0xB61u);
    EXPECT_EQ(records[(size_t)i * 80 + 32], 0);  // no child window
  }

  Rearrange(first);
  Rearrange(second);
  ASSERT_NE(Order(first), std::vector<long>({100, 101, 102}));
  g_KitFrameServices.pfnLoadRebarState(kProfile, frame);
  EXPECT_EQ(Bands(first), firstSaved);
  EXPECT_EQ(Bands(second), secondSaved);
  EXPECT_EQ(Order(second), std::vector<long>({202, 200, 201}));
}

TEST_F(RebarStateTest, FixedSizeBandKeepsItsMinimumThroughRounds) {
  MakeRebar(first, kFirstRebar, 0, 100);
  const std::vector<Band> before = Bands(first);
  ASSERT_EQ(before[1].cxMinChild, 50u);
  std::vector<BYTE> firstRecords;
  for (int round = 0; round < 3; ++round) {
    SaveRebarsState(frame, kProfile);
    RegReloadStoreForTesting();
    const std::vector<BYTE> records = Value(kFirstRebar, "RBI");
    ASSERT_EQ(records.size(), 3u * 80);
    REBARBANDINFOA fixed{};
    RebarBandInfoFromStored(&records[80], &fixed);
    // The stored minimum of a fixed-size band is 4 pixels wider than the band's.
    EXPECT_EQ(fixed.cxMinChild, 54u) << "round " << round;
    if (round == 0) firstRecords = records;
    EXPECT_EQ(records, firstRecords) << "round " << round;
    LoadRebarsState(frame, kProfile);
    EXPECT_EQ(Bands(first), before) << "round " << round;
  }
  // The stored values, as made and with the bands rearranged, seed fuzz_rebar_state (whose rebar
  // has bands of the same child ids): the records' length in two bytes, the records, the ids.
  for (const char* name : {"three-bands", "first-band-moved-to-the-end"}) {
    if (std::string(name) != "three-bands") {
      Rearrange(first);
      SaveRebarsState(frame, kProfile);
      RegReloadStoreForTesting();
    }
    const std::vector<BYTE> records = Value(kFirstRebar, "RBI"), ids = Value(kFirstRebar, "IDs");
    std::vector<BYTE> seed = {(BYTE)(records.size() & 0xFF), (BYTE)(records.size() >> 8)};
    seed.insert(seed.end(), records.begin(), records.end());
    seed.insert(seed.end(), ids.begin(), ids.end());
    testsupport::KeepFuzzSeed("fuzz_rebar_state_seeds", name, seed);
  }
}

// Stores that do not fit the rebar: each leaves the rebar as the user left it.
TEST_F(RebarStateTest, StoreThatDoesNotFitLeavesTheRebarAsItIs) {
  MakeRebar(first, kFirstRebar, 0, 100);
  SaveRebarsState(frame, kProfile);
  RegReloadStoreForTesting();
  const std::vector<BYTE> records = Value(kFirstRebar, "RBI"), ids = Value(kFirstRebar, "IDs");
  ASSERT_EQ(records.size(), 3u * 80);
  struct Case {
    const char* what;
    std::vector<BYTE> records, ids;
  };
  const Case cases[] = {
      {"two ids for three bands", records, std::vector<BYTE>(ids.begin(), ids.begin() + 8)},
      {"a record short of its ids", std::vector<BYTE>(records.begin(), records.end() - 1), ids},
      {"one record for three ids", std::vector<BYTE>(records.begin(), records.begin() + 80), ids},
      {"ids not a whole number", records, std::vector<BYTE>(ids.begin(), ids.end() - 1)},
      {"no records at all", {}, ids},
  };
  for (const Case& c : cases) {
    Rearrange(first);
    const std::vector<Band> arranged = Bands(first);
    SetValue(kFirstRebar, "RBI", c.records);
    SetValue(kFirstRebar, "IDs", c.ids);
    RegReloadStoreForTesting();
    LoadRebarsState(frame, kProfile);
    EXPECT_EQ(Bands(first), arranged) << c.what;
  }
}

TEST_F(RebarStateTest, RebarWithoutKeyDoesNotStopTheNextOne) {
  MakeRebar(first, kFirstRebar, 0, 100);
  MakeRebar(second, kSecondRebar, 40, 200);
  const std::vector<Band> secondSaved = Bands(second);
  SaveRebarsState(frame, kProfile);
  CString key;
  key.Format("%sZADRebar-%u", kProfile, kFirstRebar);
  CKitRegistryPtr reg;
  ASSERT_TRUE(reg.Create(FALSE, FALSE).DeleteKey(key));
  RegReloadStoreForTesting();
  Rearrange(first);
  Rearrange(second);
  const std::vector<Band> firstArranged = Bands(first);
  LoadRebarsState(frame, kProfile);
  EXPECT_EQ(Bands(first), firstArranged);
  EXPECT_EQ(Bands(second), secondSaved);
}

}  // namespace

}  // namespace kitrebarstate_test
