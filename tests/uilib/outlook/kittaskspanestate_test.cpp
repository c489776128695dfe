// The tasks pane's "Settings" record: metrics, active page, page names and caption come back in
// a second pane; older UI state restores only the docking part; a missing or damaged record
// keeps the docking layout and whatever was read before the damage.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../frames/bar_fixture.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "support/seedcorpus.h"
#include "support/uilib/commands/versionedworkspace.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/outlook/kittaskspane.h"
#include "uilib/outlook/kittaskspanerecord.h"

namespace kittaskspanestate_test {

using namespace bartest;
using L = CKitTasksLayout;

namespace {

constexpr UINT kPaneID = 0xE961;

class Pane : public CKitTasksPane {
 public:
  void PostNcDestroy() override {}
  CRect& RecentFloat() { return m_recentDockInfo.m_rectRecentFloatingRect; }
};

class TasksPaneStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    for (auto& p : panes)
      if (p->GetSafeHwnd() != nullptr) p->DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  // A pane as the program makes it at every start: three pages.
  Pane& NewPane() {
    panes.push_back(std::make_unique<Pane>());
    Pane& pane = *panes.back();
    EXPECT_TRUE(pane.Create("Tasks", frame, CSize(200, 300), TRUE, kPaneID, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pane.AddPage("Second");
    pane.AddPage("Third");
    return pane;
  }
  // The first run: own metrics, renamed pages, the third page shown, a caption, a floating place.
  void FirstRun() {
    Pane& pane = NewPane();
    pane.SetMetric(L::HorzMargin, 3);
    pane.SetMetric(L::TasksIconVertOffset, 7);
    pane.GetPage(0)->m_strName = "Start";
    pane.GetPage(2)->m_strName = "Last";
    pane.SetActivePage(2);
    pane.SetCaption("My tasks");
    pane.RecentFloat() = CRect(100, 120, 300, 420);
    ASSERT_TRUE(pane.SaveState());
    pane.DestroyWindow();
  }
  static CString Key() {
    return CKitTasksPaneRecord::KeyName(BuildRegistryPath(CKitTasksPaneRecord::kSection, nullptr), kPaneID, -1);
  }
  static std::vector<BYTE> ReadValue() {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!registry.Open(Key()) || !registry.ReadBinary(CKitTasksPaneRecord::kValueName, pData, nBytes)) return {};
    std::unique_ptr<BYTE[]> hold(pData);
    return std::vector<BYTE>(pData, pData + nBytes);
  }
  static void WriteValue(const std::vector<BYTE>& bytes) {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(registry.CreateKey(Key()));
    ASSERT_TRUE(registry.WriteBinary(CKitTasksPaneRecord::kValueName, bytes.data(), (UINT)bytes.size()));
  }
  static void DeleteValue() {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(registry.Open(Key()));
    ASSERT_TRUE(registry.DeleteValue(CKitTasksPaneRecord::kValueName));
  }
  struct Seen {
    bool metrics, pages, caption;
  };
  static Seen What(Pane& pane) {
    return {pane.GetMetric(L::HorzMargin) == 3 && pane.GetMetric(L::TasksIconVertOffset) == 7 &&
                pane.GetMetric(L::VertMargin) == -1,
            pane.GetActivePage() == 2 && pane.GetPage(0)->m_strName == "Start" && pane.GetPage(2)->m_strName == "Last",
            pane.GetCaption() == "My tasks"};
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  std::vector<std::unique_ptr<Pane>> panes;
};

}  // namespace

TEST_F(TasksPaneStateTest, TheRecordComesBackInTheNextRun) {
  FirstRun();
  // A seed for the fuzz harness: its first byte chooses the current data version.
  std::vector<BYTE> seed = ReadValue();
  ASSERT_FALSE(seed.empty());
  seed.insert(seed.begin(), 4);
  testsupport::KeepFuzzSeed("fuzz_tasks_pane_state_seeds", "three-pages.bin", seed.data(), seed.size());
  Pane& pane = NewPane();
  EXPECT_TRUE(pane.LoadState());
  const Seen seen = What(pane);
  EXPECT_TRUE(seen.metrics);
  EXPECT_TRUE(seen.pages);
  EXPECT_TRUE(seen.caption);
  EXPECT_EQ(pane.GetScrollPos(), 0);
  EXPECT_EQ(pane.RecentFloat(), CRect(100, 120, 300, 420));
  // With several pages the window shows the pane's caption.
  CString strText;
  pane.GetWindowText(strText);
  EXPECT_STREQ(strText, "My tasks");
}

TEST_F(TasksPaneStateTest, OlderUIStateReadsOnlyWhatItCarries) {
  FirstRun();
  struct Case {
    int nMajor, nMinor;
    bool pages, caption;
  } cases[] = {
      {6, 2, false, false},   // 0x60200: the docking part only
      {6, 21, true, false},   // 0x60210: metrics, page and names
      {6, 5, true, true},     // 0x60500: everything
      {7, 0, false, false},   // 0x70000 carries none of it
      {9, 55, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMajor << "." << c.nMinor);
    testsupport::VersionedWorkspace workspace(c.nMajor, c.nMinor);
    Pane& pane = NewPane();
    pane.LoadState();
    const Seen seen = What(pane);
    EXPECT_EQ(seen.metrics, c.pages);
    EXPECT_EQ(seen.pages, c.pages);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(pane.RecentFloat(), CRect(100, 120, 300, 420));
    pane.DestroyWindow();
  }
}

TEST_F(TasksPaneStateTest, WithoutTheValueTheDockingLayoutStillComesBack) {
  FirstRun();
  DeleteValue();
  Pane& pane = NewPane();
  EXPECT_TRUE(pane.LoadState());
  EXPECT_EQ(pane.RecentFloat(), CRect(100, 120, 300, 420));
  const Seen seen = What(pane);
  EXPECT_FALSE(seen.metrics || seen.pages || seen.caption);
}

TEST_F(TasksPaneStateTest, ADamagedRecordKeepsWhatWasReadBeforeTheDamage) {
  FirstRun();
  const std::vector<BYTE> whole = ReadValue();
  // From the end: the caption (a length byte and 8 characters), the page names (a 16-bit count
  // and "Start", "Second", "Last" with their length bytes), the active page, the nine metrics.
  const size_t nCaption = 1 + 8;
  const size_t nNames = 2 + 6 + 7 + 5;
  const size_t nMetricsAndPage = 4 * 10;
  ASSERT_GT(whole.size(), nCaption + nNames + nMetricsAndPage);
  struct Case {
    size_t nCut;
    bool metrics, pages, caption;
  } cases[] = {
      {0, true, true, true},
      {1, true, true, false},                                          // inside the caption
      {nCaption + 1, true, false, false},                              // inside the names
      {nCaption + nNames + 4 + 1, false, false, false},                // inside the metrics
      {nCaption + nNames + nMetricsAndPage + 1, false, false, false},  // inside the docking part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCut);
    std::vector<BYTE> bytes(whole.begin(), whole.end() - (long)c.nCut);
    WriteValue(bytes);
    Pane& pane = NewPane();
    pane.LoadState();
    const Seen seen = What(pane);
    EXPECT_EQ(seen.metrics, c.metrics);
    EXPECT_EQ(seen.pages, c.pages);
    EXPECT_EQ(seen.caption, c.caption);
    // The docking state has values of its own.
    EXPECT_EQ(pane.RecentFloat(), CRect(100, 120, 300, 420));
    pane.DestroyWindow();
  }
}

TEST(TasksPaneRecord, NamesWithADamagedCountEndAtTheRecordsEnd) {
  // A count far above what the record holds: reading stops with the archive's error, having
  // set aside nothing for the stored count.
  CKitTasksPaneRecord::Settings settings;
  settings.names = {"One", "Two"};
  settings.strCaption = "Caption";
  CMemFile file(256);
  {
    CArchive ar(&file, CArchive::store);
    CKitTasksPaneRecord::Write(ar, settings);
    ar.Close();
  }
  const UINT nBytes = (UINT)file.GetLength();
  BYTE* pData = file.Detach();
  std::unique_ptr<BYTE, void (*)(BYTE*)> hold(pData, [](BYTE* p) { free(p); });
  std::vector<BYTE> bytes(pData, pData + nBytes);
  // The count follows the nine metrics and the page: a 16-bit escape to a 32-bit count.
  const size_t nAt = 4 * 10;
  ASSERT_EQ(bytes[nAt], 2);
  bytes[nAt] = 0xFF;
  bytes[nAt + 1] = 0xFF;
  const BYTE huge[] = {0xFF, 0xFF, 0xFF, 0x7F};
  bytes.insert(bytes.begin() + (long)nAt + 2, huge, huge + 4);
  bool bMetrics = false, bPages = false;
  CKitTasksPaneRecord::Handlers handlers;
  handlers.onMetrics = [&](const L::Metrics&) { bMetrics = true; };
  handlers.onPages = [&](int, const std::vector<CString>&) { bPages = true; };
  bool bThrown = false;
  try {
    CMemFile in(bytes.data(), (UINT)bytes.size());
    CArchive ar(&in, CArchive::load);
    CKitTasksPaneRecord::Read(ar, 0x90550, handlers);
  } catch (CException* e) {
    e->Delete();
    bThrown = true;
  }
  EXPECT_TRUE(bThrown);
  EXPECT_TRUE(bMetrics);
  EXPECT_FALSE(bPages);
}

}  // namespace kittaskspanestate_test
