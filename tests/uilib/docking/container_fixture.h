// What the container tree and manager tests share: a frame with a container manager made for
// it and small docking panes placed by hand in the frame's client area.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitslider.h"

namespace containertest {

class SmallPane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override {}
};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
    manager = std::make_unique<CKitBarContainerManager>();
    manager->Create(frame, &frame->dockManager);
  }
  void TearDown() override {
    manager.reset();
    for (auto& pane : panes)
      if (pane != nullptr && pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  // A pane with a caption when bCaption.
  template <class Pane = SmallPane>
  Pane& NewPane(UINT nID, CRect rect = CRect(0, 0, 100, 100), BOOL bCaption = FALSE) {
    panes.push_back(std::make_unique<Pane>());
    Pane& pane = static_cast<Pane&>(*panes.back());
    if (bCaption)
      EXPECT_TRUE(pane.CreateEx(0, "", frame, rect, TRUE, nID, WS_CHILD | WS_VISIBLE, 0x20, KIT_CBRS_FLOAT));
    else
      EXPECT_TRUE(pane.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, rect, frame, nID, KIT_CBRS_FLOAT));
    return pane;
  }
  // The object's record as its Serialize writes it, and the record read back into an object.
  static std::vector<BYTE> Record(CObject& object) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      object.Serialize(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
  }
  static void Read(CObject& object, std::vector<BYTE>& bytes) {
    CMemFile in(bytes.data(), (UINT)bytes.size());
    CArchive ar(&in, CArchive::load);
    object.Serialize(ar);
  }
  // A window's rectangle in its parent's client coordinates.
  static CRect Place(CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    wnd.GetParent()->ScreenToClient(&rect);
    return rect;
  }
  static void Put(CWnd& wnd, CRect rect) {
    wnd.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }

  bartest::TempStore store;
  bartest::DockingFrame* frame = new bartest::DockingFrame;  // deletes itself with its window
  std::unique_ptr<CKitBarContainerManager> manager;
  std::vector<std::unique_ptr<SmallPane>> panes;
};

}  // namespace containertest
