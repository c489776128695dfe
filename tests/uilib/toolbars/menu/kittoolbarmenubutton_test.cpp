// The toolbar menu button: its menu built from a menu handle and back, copies, comparisons and
// archives, and clicks on a split button.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "tests/support/seedcorpus.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/toolbars/menu/kitshowallbutton.h"
#include "uilib/toolbars/menu/kittoolbarsystemmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace kittoolbarmenubutton_test {

using namespace menutest;

namespace {

class VersionedWorkspace : public CKitWorkspace {
 public:
  void SetVersion(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

std::vector<BYTE> Store(CKitToolbarMenuButton& button) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<CObject*>(&button);
    ar.Close();
  }
  const UINT n = (UINT)file.GetLength();
  std::vector<BYTE> bytes(n);
  file.SeekToBegin();
  file.Read(bytes.data(), n);
  return bytes;
}

CKitToolbarMenuButton* Load(const std::vector<BYTE>& bytes) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  CObject* pObject = nullptr;
  ar >> pObject;
  return dynamic_cast<CKitToolbarMenuButton*>(pObject);
}

}  // namespace

TEST(ToolbarMenuButton, MenuRoundTripKeepsItsShape) {
  struct Case {
    const char* name;
    std::vector<Item> items;
    const char* expected;
  } cases[] = {
      {"flat", {{101, "&Open"}, {0, ""}, {102, "&Save\tCtrl+S"}}, "101:&Open - 102:&Save\tCtrl+S"},
      {"states", {{101, "A", MF_GRAYED}, {102, "B", MF_CHECKED}, {103, "C", MF_DEFAULT}}, "101:A! 102:B* 103:C#"},
      {"columns", {{101, "A"}, {102, "B", MF_MENUBREAK}}, "101:A |102:B"},
      {"nested", {{101, "A"}, {(UINT)-1, "&More", 0, {{201, "X"}, {(UINT)-1, "Deep", 0, {{301, "Y", MF_CHECKED}}}}}},
       "101:A [&More 201:X [Deep 301:Y*]]"},
      {"empty sub-menu", {{(UINT)-1, "None"}}, "[None]"},
  };
  for (const Case& c : cases) {
    HMENU hMenu = BuildMenu(c.items);
    ASSERT_EQ(DescribeMenu(hMenu), c.expected) << c.name << " (the fixture's own menu)";
    CKitToolbarMenuButton button(0, hMenu, -1, "T");
    ::DestroyMenu(hMenu);
    HMENU hBack = button.CreateMenu();
    ASSERT_NE(hBack, nullptr) << c.name;
    EXPECT_EQ(DescribeMenu(hBack), c.expected) << c.name;
    ::DestroyMenu(hBack);
  }
}

TEST(ToolbarMenuButton, CreateMenuOfACommandWithoutItems) {
  CKitToolbarMenuButton button(150, nullptr, -1, "Cmd");
  EXPECT_EQ(button.CreateMenu(), nullptr);
  button.SetMenuOnly(TRUE);
  HMENU hMenu = button.CreateMenu();
  ASSERT_NE(hMenu, nullptr);
  EXPECT_EQ(::GetMenuItemCount(hMenu), 0);
  ::DestroyMenu(hMenu);
  // An invalid handle gives an empty list.
  button.CreateFromMenu((HMENU)(UINT_PTR)0x7777);
  EXPECT_TRUE(button.GetCommands().IsEmpty());
}

TEST(ToolbarMenuButton, CopiesAndComparesItsWholeMenu) {
  HMENU hMenu = BuildMenu({{101, "A"}, {(UINT)-1, "Sub", 0, {{201, "X"}}}});
  CKitToolbarMenuButton button(7, hMenu, 3, "&Palette");
  ::DestroyMenu(hMenu);
  button.SetMenuPaletteMode(TRUE, 4);
  button.SetTearOff(33);
  button.SetRadio();
  CKitToolbarMenuButton copy;
  copy.CopyFrom(button);
  EXPECT_TRUE(copy.CompareWith(button));
  EXPECT_TRUE(copy.IsMenuPaletteMode());
  EXPECT_EQ(copy.GetPaletteRows(), 4);
  EXPECT_EQ(copy.GetTearOffBarID(), 33u);
  EXPECT_TRUE(copy.IsRadio());
  // A deep copy: changing the copy's sub-menu leaves the original alone.
  auto* pSub = static_cast<CKitToolbarMenuButton*>(copy.GetCommands().GetTail());
  static_cast<CKitToolbarButton*>(pSub->GetCommands().GetHead())->m_nID = 999;
  EXPECT_FALSE(copy.CompareWith(button));
}

TEST(ToolbarMenuButton, ArchiveKeepsPaletteFieldsExceptForVersion70000) {
  bartest::TempStore store;
  HMENU hMenu = BuildMenu({{101, "A"}, {(UINT)-1, "Sub", 0, {{201, "X"}}}});
  CKitToolbarMenuButton button(7, hMenu, -1, "&Palette");
  ::DestroyMenu(hMenu);
  button.SetMenuPaletteMode(TRUE, 3);
  button.SetTearOff(44);

  // Data versions (major, minor in decimal: 6.51 is 0x60510; -1 none read yet) of the state that
  // was stored and of the one being read.
  struct Case {
    int storeMajor, storeMinor, loadMajor, loadMinor;
    BOOL palette;  // the fields come back
  } cases[] = {{-1, -1, -1, -1, TRUE}, {6, 51, 6, 51, FALSE}, {6, 52, 6, 52, TRUE},
               {7, 1, 7, 1, TRUE},     {6, 51, 7, 0, FALSE}};
  for (const Case& c : cases) {
    std::vector<BYTE> bytes;
    {
      VersionedWorkspace workspace;
      if (c.storeMajor >= 0) workspace.SetVersion(c.storeMajor, c.storeMinor);
      bytes = Store(button);
    }
    VersionedWorkspace workspace;
    if (c.loadMajor >= 0) workspace.SetVersion(c.loadMajor, c.loadMinor);
    CKitToolbarMenuButton* pBack = Load(bytes);
    ASSERT_NE(pBack, nullptr) << c.loadMajor << "." << c.loadMinor;
    EXPECT_TRUE(pBack->CompareWith(button)) << c.loadMajor << "." << c.loadMinor;
    EXPECT_EQ(pBack->GetTearOffBarID(), 44u);
    EXPECT_EQ(pBack->IsMenuPaletteMode(), c.palette) << c.loadMajor << "." << c.loadMinor;
    EXPECT_EQ(pBack->GetPaletteRows(), c.palette ? 3 : 1);
    delete pBack;
  }

  // The menu button harness's seeds: its first byte picks the workspace version (0 none read,
  // 1 6.51, 3 7.1), then the button's own fields.
  for (BYTE version : {0, 1, 3}) {
    VersionedWorkspace workspace;
    if (version == 1) workspace.SetVersion(6, 51);
    if (version == 3) workspace.SetVersion(7, 1);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      button.Serialize(ar);
      ar.Close();
    }
    std::vector<BYTE> seed(1 + (size_t)file.GetLength());
    seed[0] = version;
    file.SeekToBegin();
    file.Read(seed.data() + 1, (UINT)file.GetLength());
    testsupport::KeepFuzzSeed("fuzz_menu_button_seeds", "palette-" + std::to_string(version), seed);
  }
}

// An archive may name an object it read before again. A menu whose items name one button twice,
// the menu itself, or a menu around it loads with each button held once (and so deleted once).
TEST(ToolbarMenuButton, ItemsNamedTwiceInAnArchiveAreHeldOnce) {
  HMENU hMenu = BuildMenu({{101, "A"}, {(UINT)-1, "Sub", 0, {{201, "X"}}}});
  CKitToolbarMenuButton button(7, hMenu, -1, "&Menu");
  ::DestroyMenu(hMenu);
  CObList& items = button.GetCommands();
  ASSERT_EQ(items.GetCount(), 2);
  auto* pFirst = static_cast<CKitToolbarMenuButton*>(items.GetHead());
  auto* pSub = static_cast<CKitToolbarMenuButton*>(items.GetTail());
  items.AddTail(pFirst);    // the first item again
  items.AddTail(&button);   // the menu itself
  pSub->GetCommands().AddTail(&button);  // the menu around the sub-menu
  pSub->GetCommands().AddTail(pFirst);   // an item of the outer menu
  const std::vector<BYTE> bytes = Store(button);
  items.RemoveTail();
  items.RemoveTail();
  pSub->GetCommands().RemoveTail();
  pSub->GetCommands().RemoveTail();

  CKitToolbarMenuButton* pBack = Load(bytes);
  ASSERT_NE(pBack, nullptr);
  EXPECT_TRUE(pBack->CompareWith(button));
  delete pBack;  // under the address checker: each button deleted once

  // The same archive cut short inside the sub-menu's last item: the archive deletes the
  // sub-menu it could not finish, and the first item it named again stays the outer menu's.
  const std::vector<BYTE> cut(bytes.begin(), bytes.end() - 2);
  bool bFailed = false;
  try {
    delete Load(cut);
  } catch (CArchiveException* e) {
    bFailed = true;
    e->Delete();
  }
  EXPECT_TRUE(bFailed);
}

// A toolbar's stored buttons where a menu names a button of the bar read before it, or an item
// of a menu read before it: every button stays with the place that read it first, and each is
// deleted once (found by the toolbar state fuzz harness reading the menu bar's titles).
TEST(ToolbarMenuButton, ToolbarButtonsNamedAgainByLaterMenusAreHeldOnce) {
  HMENU hMenu = BuildMenu({{101, "A"}, {(UINT)-1, "Sub", 0, {{201, "X"}}}});
  CKitToolBar bar;
  bar.InsertButton(CKitToolbarButton(301, -1, "P"));
  bar.InsertButton(CKitToolbarMenuButton(0, hMenu, -1, "&First"));
  bar.InsertButton(CKitToolbarMenuButton(0, hMenu, -1, "&Second"));
  ::DestroyMenu(hMenu);
  ASSERT_EQ(bar.GetCount(), 3);
  auto* pFirst = dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(1));
  auto* pSecond = dynamic_cast<CKitToolbarMenuButton*>(bar.GetButton(2));
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  pFirst->GetCommands().AddTail(bar.GetButton(0));                  // the bar's own button
  pSecond->GetCommands().AddTail(pFirst->GetCommands().GetHead());  // an item of the first menu
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    bar.Serialize(ar);
    ar.Close();
  }
  pFirst->GetCommands().RemoveTail();
  pSecond->GetCommands().RemoveTail();

  file.SeekToBegin();
  CKitToolBar back;
  {
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_EQ(back.GetCount(), 3);
  for (int i = 1; i <= 2; ++i) {
    auto* pMenu = dynamic_cast<CKitToolbarMenuButton*>(back.GetButton(i));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetCommands().GetCount(), 2) << i;
  }
  // Under the address checker: each button deleted once with the bars.
}

TEST(ToolbarMenuButton, SpecialButtonsAreNeverStored) {
  EXPECT_FALSE(CKitShowAllButton().CanBeStored());
  EXPECT_FALSE(CKitToolbarSystemMenuButton().CanBeStored());
  CKitToolbarMenuButtonsButton close(0xF060);
  EXPECT_FALSE(close.CanBeStored());
  CKitToolbarMenuButtonsButton copy;
  copy.CopyFrom(close);
  EXPECT_EQ(copy.GetSystemCommand(), 0xF060u);
}

// ---- On a toolbar --------------------------------------------------------------------------------

using MenuButtonOnBar = MenuTest;

TEST_F(MenuButtonOnBar, SplitButtonFaceRunsTheCommandAndArrowDropsTheMenu) {
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "A"}, {102, "B"}}, 500, "Split");
  ASSERT_NE(pButton, nullptr);
  ASSERT_TRUE(pButton->IsDrawDownArrow());
  // Draw once so that the arrow part is known.
  bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const CRect rectArrow = pButton->GetArrowRect();
  ASSERT_FALSE(rectArrow.IsRectEmpty());
  const CRect rect = pButton->Rect();

  CPoint ptFace(rect.left + 3, rect.CenterPoint().y);
  bar->ClientToScreen(&ptFace);
  HeadlessMouseMove(ptFace.x, ptFace.y);
  EXPECT_FALSE(pButton->OnClick(bar, FALSE));
  EXPECT_EQ(pButton->GetPopupMenu(), nullptr);

  CPoint ptArrow = rectArrow.CenterPoint();
  bar->ClientToScreen(&ptArrow);
  HeadlessMouseMove(ptArrow.x, ptArrow.y);
  EXPECT_TRUE(pButton->OnClick(bar, FALSE));
  HeadlessRunUntilIdle();
  ASSERT_NE(pButton->GetPopupMenu(), nullptr);
  EXPECT_TRUE(pButton->IsClickedOnMenu());
  EXPECT_EQ(pButton->GetPopupMenu()->GetMenuItemCount(), 2);
  // Clicked again, the menu closes.
  EXPECT_TRUE(pButton->OnClick(bar, FALSE));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(MenuButtonOnBar, APressOnTheBarDropsTheMenu) {
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "A"}, {102, "B"}}, 0, "&File");
  CPoint pt = pButton->Rect().CenterPoint();
  bar->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_NE(pButton->GetPopupMenu(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), pButton->GetPopupMenu());
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
  ASSERT_EQ(sink.received.size(), 1u);
  EXPECT_EQ(sink.received[0], std::make_pair((UINT)WM_COMMAND, 101u));
}

TEST_F(MenuButtonOnBar, APaletteButtonNeverLooksChecked) {
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "A"}}, 0, "P");
  pButton->SetMenuPaletteMode(TRUE, 2);
  pButton->m_nStyle |= KIT_TBBS_CHECKED;
  CKitToolbarMenuButton plain;
  plain.CopyFrom(*pButton);
  plain.SetMenuPaletteMode(FALSE);

  // Both drawn into a bitmap: the palette one matches an unchecked draw.
  auto draw = [&](CKitToolbarMenuButton& b, UINT nStyle) {
    CClientDC dcBar(bar);
    CDC dc;
    dc.CreateCompatibleDC(&dcBar);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcBar, 60, 30);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 60, 30, RGB(255, 255, 255));
    const UINT saved = b.m_nStyle;
    b.m_nStyle = nStyle;
    b.OnDraw(&dc, CRect(0, 0, 60, 30), nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    b.m_nStyle = saved;
    std::vector<COLORREF> px;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x) px.push_back(dc.GetPixel(x, y));
    dc.SelectObject(pOld);
    return px;
  };
  const auto paletteChecked = draw(*pButton, pButton->m_nStyle);
  const auto paletteUnchecked = draw(*pButton, pButton->m_nStyle & ~KIT_TBBS_CHECKED);
  const auto plainChecked = draw(plain, pButton->m_nStyle);
  EXPECT_EQ(paletteChecked, paletteUnchecked);
  EXPECT_NE(plainChecked, paletteUnchecked);
  EXPECT_NE(pButton->m_nStyle & KIT_TBBS_CHECKED, 0u);  // the style itself is kept
}

TEST_F(MenuButtonOnBar, WhileItsMenuIsOpenTheButtonShowsNoTooltipOverTheMenu) {
  CKitToolbarMenuButton* pButton = AddMenuButton({{101, "A"}, {102, "B"}}, 0, "&Shapes");
  CToolTipCtrl* pTip = bar->GetToolTip();
  ASSERT_NE(pTip, nullptr);
  CPoint pt = pButton->Rect().CenterPoint();
  bar->ClientToScreen(&pt);
  auto restOnTheButton = [&] {
    HeadlessMouseMove(pt.x - 1, pt.y);
    HeadlessRunUntilIdle();
    HeadlessMouseMove(pt.x, pt.y);
    Wait(1500);
  };
  // With the menu closed the button has its tooltip, with it open none.
  restOnTheButton();
  EXPECT_TRUE(pTip->IsWindowVisible());
  HeadlessMouseMove(pt.x, pt.y + 300);
  Wait(200);
  ASSERT_NE(Open(pButton), nullptr);
  restOnTheButton();
  EXPECT_FALSE(pTip->IsWindowVisible());
}

}  // namespace kittoolbarmenubutton_test
