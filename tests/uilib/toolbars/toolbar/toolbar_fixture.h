// What the toolbar tests share: a registry store in a temporary folder, a docking frame with
// its four dock bars, toolbars made on demand as the frame's children, and the library-wide
// toolbar state (sizes, large icons, strips, image map, options) put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../frames/bar_fixture.h"
#include "uilib/toolbars/menu/kitcustomizebutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace tbtest {

// A toolbar whose window object is not deleted with its window (the test owns it), which
// counts the resets it saw and keeps the area of every paint it got.
class TestToolBar : public CKitToolBar {
 public:
  int resets = 0;
  std::vector<CRect> paints;
  void OnReset() override { ++resets; }
  void PostNcDestroy() override {}
  void DoPaint(CDC* pDC) override {
    CRect rect;
    pDC->GetClipBox(&rect);
    paints.push_back(rect);
    CKitToolBar::DoPaint(pDC);
  }
};

class ToolbarTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A visible toolbar docked at the top of the frame (no window with bWindow false).
  TestToolBar& NewBar(UINT nID = 0, BOOL bWindow = TRUE);
  // Commands of the bar in order, separators as 0 and the customize button as -1.
  static std::vector<int> Ids(const CKitToolBar& bar);
  // The buttons' fields that a stored state keeps, one line per button.
  static std::string Describe(const CKitToolBar& bar);
  // Puts the library-wide toolbar state back to its defaults.
  static void ResetLibraryState();

  bartest::TempStore store;
  bartest::DockingFrame* frame = nullptr;
  std::vector<std::unique_ptr<TestToolBar>> bars;
  UINT nextID = 0xE900;
};

// The bar's chevron, or null.
inline CCustomizeButton* ChevronOf(const CKitToolBar& bar) {
  return dynamic_cast<CCustomizeButton*>(bar.GetCustomizeButton());
}

// A plain button with a command and an image.
inline CKitToolbarButton Button(UINT id, int image = -1) { return CKitToolbarButton(id, image); }

// A window that records the commands it gets (a toolbar's owner in the tests).
class CommandRecorder : public CWnd {
 public:
  std::vector<WPARAM> commands;
  BOOL CreateForTest();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The buttons a bar stored under its index, kept as a seed of the toolbar-state fuzz harness
// (first byte: unlocked bar, no workspace).
void KeepStoredButtonsSeed(int nIndex, const char* lpszSeedName);

}  // namespace tbtest
