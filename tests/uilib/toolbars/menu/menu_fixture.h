// What the menu tests share: a registry store of their own, a docking frame with a toolbar at
// its top, a window that records the commands a menu posts to it, menus built from a compact
// description, and the library-wide menu state put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../frames/bar_fixture.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace menutest {

// One menu entry: a command (id, text, MF_ flags), a separator (id 0, no text) or a sub-menu
// (sub-items given).
struct Item {
  Item(UINT id_, std::string text_, UINT flags_ = 0, std::vector<Item> sub_ = {})
      : id(id_), text(std::move(text_)), flags(flags_), sub(std::move(sub_)) {}
  UINT id = 0;
  std::string text;
  UINT flags = 0;
  std::vector<Item> sub;
};
HMENU BuildMenu(const std::vector<Item>& items);
// "id:text" per item, "-" for a separator, "[text ...]" around a sub-menu, "!" after a
// disabled, "*" after a checked, "|" before a column-break and "#" after the default item.
std::string DescribeMenu(HMENU hMenu);

// A window that records the commands posted to it as (message, id) pairs.
class CommandSink : public CWnd {
 public:
  std::vector<std::pair<UINT, UINT>> received;
  BOOL CreateSink();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {}
};

class TestToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

class MenuTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A menu button for the menu on the toolbar (a copy the bar owns), commands to the sink.
  CKitToolbarMenuButton* AddMenuButton(const std::vector<Item>& items, UINT id = 0, LPCSTR text = "&Menu");
  // Opens the button's popup from the toolbar and runs the queue; null when it did not open.
  CKitPopupMenu* Open(CKitToolbarMenuButton* pButton);
  // Sends a key to the active popup as the frame's key routing does, then runs the queue.
  void Key(UINT vk);
  // Runs the queue while the virtual clock moves on by ms.
  static void Wait(DWORD ms);
  // Every open popup menu window, the active one first.
  static int OpenPopupCount();
  static void ResetLibraryState();

  bartest::TempStore store;
  bartest::DockingFrame* frame = nullptr;
  TestToolBar* bar = nullptr;
  CommandSink sink;
};

}  // namespace menutest
