// The container tree's record: a tabbed pane that has lost its tabs is written as an empty part,
// so that the rest of the tree and the manager's pane list still read back in step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kittabbedcontrolbar.h"

namespace kitbarcontainer_test {

using namespace bartest;

namespace {

class Pane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override {}
};

class BarContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    for (auto& pane : panes)
      if (pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    if (frame->GetSafeHwnd() != nullptr) frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  Pane& NewPane(UINT nID) {
    panes.push_back(std::make_unique<Pane>());
    Pane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, nID,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&pane);
    return pane;
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  std::vector<std::unique_ptr<Pane>> panes;
};

TEST_F(BarContainerTest, TablessTabbedPaneIsWrittenAsAnEmptyPart) {
  Pane& one = NewPane(0xE960);
  Pane& two = NewPane(0xE961);
  auto* pTabbed = new CKitTabbedControlBar(TRUE);  // deletes itself with its window
  ASSERT_TRUE(pTabbed->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, (UINT)-1,
                                KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
  ASSERT_EQ(pTabbed->GetTabsNum(), 0);

  CKitBarContainerManager manager;
  manager.Create(frame, &frame->dockManager);
  ASSERT_TRUE(manager.AddControlBar(&one));
  ASSERT_TRUE(manager.InsertControlBar(pTabbed, &one, CBRS_ALIGN_RIGHT));
  ASSERT_TRUE(manager.InsertControlBar(&two, pTabbed, CBRS_ALIGN_BOTTOM));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    manager.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes((size_t)file.GetLength());
  file.SeekToBegin();
  file.Read(bytes.data(), (UINT)bytes.size());

  CKitBarContainerManager loaded;
  loaded.Create(frame, &frame->dockManager);
  CMemFile in(bytes.data(), (UINT)bytes.size());
  bool bRead = true;
  {
    CArchive ar(&in, CArchive::load);
    try {
      loaded.Serialize(ar);
    } catch (CException* e) {
      e->Delete();
      bRead = false;
    }
  }
  ASSERT_TRUE(bRead);
  EXPECT_EQ(in.GetPosition(), in.GetLength()) << "the whole record read";
  ASSERT_EQ(loaded.GetBarCount(), 2);
  EXPECT_TRUE(loaded.HasBar(&one));
  EXPECT_TRUE(loaded.HasBar(&two));
  BOOL bFirst = FALSE;
  EXPECT_NE(loaded.FindContainer(&two, bFirst), nullptr);
  EXPECT_FALSE(bFirst);
  manager.RemoveAll();
  loaded.RemoveAll();
  pTabbed->DestroyWindow();
}

}  // namespace

}  // namespace kitbarcontainer_test
