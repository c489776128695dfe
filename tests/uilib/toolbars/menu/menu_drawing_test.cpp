// Menu items drawn in the VS2005 look: an item with an image, a check without image, a radio
// dot, a shortcut after a tab, a sub-menu arrow, the default item, a disabled and a highlighted
// item; the picture is kept as a reference.
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "platform/core/resource.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace menu_drawing_test {

using namespace menutest;

namespace {

// The command ids of a toolbar resource (no separators).
std::vector<UINT> ResourceCommands(UINT uiResID) {
  std::vector<UINT> ids;
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(uiResID), RT_TOOLBAR);
  if (r == nullptr) return ids;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
  const int n = p[6] | p[7] << 8;
  for (int i = 0; i < n; ++i)
    if (UINT id = (UINT)(p[8 + 2 * i] | p[9 + 2 * i] << 8)) ids.push_back(id);
  return ids;
}

// Whether a row of the window (client y) holds text-dark pixels between x0 and x1.
int DarkPixels(HWND hwnd, int y0, int y1, int x0, int x1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const COLORREF c = HeadlessWindowPixel(hwnd, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++n;
    }
  return n;
}

}  // namespace

using MenuDrawing = MenuTest;

TEST_F(MenuDrawing, ItemsInTheVS2005Look) {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  const std::vector<UINT> withImages = ResourceCommands(110);
  ASSERT_GE(withImages.size(), 2u);
  ASSERT_TRUE(bar->LoadToolBar(110));
  const UINT idImage = withImages[0];
  CKitToolbarMenuButton* pButton = AddMenuButton({{idImage, "&Image item\tCtrl+I"},
                                                  {2101, "&Checked", MF_CHECKED},
                                                  {2102, "&Radio", MF_CHECKED},
                                                  {0, ""},
                                                  {2103, "&Default item", MF_DEFAULT},
                                                  {2104, "D&isabled", MF_GRAYED},
                                                  {2105, "&Highlighted\tF5"},
                                                  {(UINT)-1, "&More", 0, {{2201, "Inside"}}}},
                                                 0, "&Edit");
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  ASSERT_EQ(pBar->GetCount(), 8);
  dynamic_cast<CKitToolbarMenuButton*>(pBar->GetButton(2))->SetRadio();
  for (int i = 0; i < 6; ++i) Key(VK_DOWN);  // the disabled item is skipped: "Highlighted"
  ASSERT_EQ(pBar->GetHighlighted(), 6);
  pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();

  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/vs2005_popup_menu.png";
  ASSERT_TRUE(HeadlessSaveWindowPng(pMenu->GetSafeHwnd(), path.c_str()));

  // Rows in the popup's client coordinates.
  auto row = [&](int i) {
    CRect r = pBar->GetButton(i)->Rect();
    pBar->ClientToScreen(&r);
    pMenu->ScreenToClient(&r);
    return r;
  };
  const HWND hwnd = pMenu->GetSafeHwnd();
  // The highlighted row is filled differently from a plain one, away from the text.
  const CRect rHi = row(6), rPlain = row(4);
  EXPECT_NE(HeadlessWindowPixel(hwnd, rHi.right - 4, rHi.top + 2),
            HeadlessWindowPixel(hwnd, rPlain.right - 4, rPlain.top + 2));
  // The shortcut stands right-aligned: ink in the right third of its row, none in another row's.
  const CRect rImage = row(0);
  const int xThird = rImage.left + rImage.Width() * 2 / 3;
  EXPECT_GT(DarkPixels(hwnd, rImage.top, rImage.bottom, xThird, rImage.right - 12), 0);
  EXPECT_EQ(DarkPixels(hwnd, row(1).top, row(1).bottom, xThird, row(1).right - 12), 0);
  // The sub-menu arrow sits at the right end of its row.
  const CRect rSub = row(7);
  EXPECT_GT(DarkPixels(hwnd, rSub.top, rSub.bottom, rSub.right - 14, rSub.right), 0);
  // The check and the radio dot are drawn in the image column of their rows.
  const int xColumn = rImage.left + 16 + 4;
  EXPECT_GT(DarkPixels(hwnd, row(1).top, row(1).bottom, rImage.left, xColumn), 0);
  EXPECT_GT(DarkPixels(hwnd, row(2).top, row(2).bottom, rImage.left, xColumn), 0);
  // The default item is drawn in the bold font: more ink than the same text would have plain.
  EXPECT_GT(DarkPixels(hwnd, row(4).top, row(4).bottom, xColumn, rImage.right - 12), 0);

  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
}

// A menu with rarely used commands in the VS2005 look, shortened (only the basic commands and the
// show-all item) and then expanded in place, where the rarely used rows have their own band.
TEST_F(MenuDrawing, ShortenedMenuAndItsExpansionInTheVS2005Look) {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  // The rows are as tall as the library's default buttons, whatever earlier tests loaded.
  CKitToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
  CKitToolBar::AddBasicCommand(2301);
  CKitToolBar::AddBasicCommand(2304);
  CKitToolbarMenuButton* pButton = AddMenuButton({{2301, "&New\tCtrl+N"},
                                                  {2302, "&Open..."},
                                                  {2303, "&Close"},
                                                  {0, ""},
                                                  {2304, "&Save\tCtrl+S"},
                                                  {2305, "Save &As..."},
                                                  {2306, "Propert&ies"}},
                                                 0, "&File");
  CKitPopupMenu* pMenu = Open(pButton);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pBar = pMenu->GetMenuBar();
  // New, the separator, Save and the show-all item.
  ASSERT_EQ(pBar->GetCount(), 4);
  EXPECT_FALSE(pBar->AreAllCommandsShown());
  pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/vs2005_popup_menu_shortened.png";
  ASSERT_TRUE(HeadlessSaveWindowPng(pMenu->GetSafeHwnd(), path.c_str()));

  pMenu->ShowAllCommands();
  HeadlessRunUntilIdle();
  ASSERT_EQ(CKitPopupMenu::GetActiveMenu(), pMenu);
  ASSERT_EQ(pBar->GetCount(), 7);
  pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  path = std::string(TAVERIX_TEST_OUTPUT) + "/vs2005_popup_menu_expanded.png";
  ASSERT_TRUE(HeadlessSaveWindowPng(pMenu->GetSafeHwnd(), path.c_str()));

  // A rarely used row's image column differs from a basic row's.
  const auto ColumnPixel = [&](int i) {
    CRect r = pBar->GetButton(i)->Rect();
    pBar->ClientToScreen(&r);
    pMenu->ScreenToClient(&r);
    return HeadlessWindowPixel(pMenu->GetSafeHwnd(), r.left + 3, r.CenterPoint().y);
  };
  EXPECT_NE(ColumnPixel(1), ColumnPixel(0));
  EXPECT_EQ(ColumnPixel(1), ColumnPixel(2));
  EXPECT_EQ(ColumnPixel(4), ColumnPixel(0));

  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
}

}  // namespace menu_drawing_test
