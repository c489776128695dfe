// The customization sheet's Menu page over a library MDI frame with its menu bar: the frame's
// menus chosen, edited in the bar and reset, the context menus opened as popups, and the menu
// options that wait for the sheet to close.
#include "uilib/toolbars/customize/kitmenupage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "../../frames/bar_fixture.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/menuhash.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/customize/kittoolbarspage.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitmenupage_test {

namespace {

constexpr UINT kDefaultMenu = 110;   // the resource script's menu with no document open
constexpr UINT kDocumentMenu = 111;  // the document's menu (and document string)
constexpr UINT kToolbarsMenu = 113;  // a menu with one sub-menu: a context menu
constexpr int kIdMenuList = 16621;
constexpr int kIdContextMenuList = 16622;
constexpr int kIdResetContextMenu = 16623;
constexpr int kIdResetMenu = 16624;
constexpr int kIdAnimation = 16625;
constexpr int kIdShadows = 16626;
constexpr int kIdMenuDescription = 16506;

class MenuFrame : public CKitMDIFrameWnd {
 public:
  std::vector<UINT> resetMenus;
  std::vector<UINT> resetContextMenus;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    static const UINT uiResetContext = ::RegisterWindowMessageA("KITTOOLBAR_RESETCONTEXTMENU");
    if (message == CKitMenuBar::GetResetMenuMessage()) resetMenus.push_back((UINT)wParam);
    if (message == uiResetContext) resetContextMenus.push_back((UINT)wParam);
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
};

HMENU LoadMenuRes(UINT id) { return ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }

std::string Titles(const CKitToolBar& bar) {
  std::string out;
  for (int i = 0; i < bar.GetCount(); ++i) {
    if (!out.empty()) out += " ";
    out += (LPCSTR)bar.GetButton(i)->m_strText;
  }
  return out;
}

std::vector<std::string> ComboTexts(CWnd* pCombo) {
  std::vector<std::string> texts;
  auto* p = static_cast<CComboBox*>(pCombo);
  for (int i = 0; i < p->GetCount(); ++i) {
    CString str;
    p->GetLBText(i, str);
    texts.push_back((LPCSTR)str);
  }
  return texts;
}

std::string ItemText(CWnd* pPage, int nID) {
  CString str;
  pPage->GetDlgItem(nID)->GetWindowText(str);
  return (LPCSTR)str;
}

class MenuPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessSetScreenSize(1024, 768);
    CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
    savedAnimation = CKitToolBar::s_nMenuAnimation;
    savedShadows = CKitToolBar::s_bMenuShadows;
    frame = new MenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = frame;
    frame->m_bAutoMenuEnable = FALSE;
    ::SetMenu(frame->GetSafeHwnd(), LoadMenuRes(kDefaultMenu));
    frame->GetFrameImpl().m_nIDDefaultResource = kDefaultMenu;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                      CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC));
    frame->m_hMenuDefault = frame->GetFrameImpl().m_hDefaultMenu;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    if (CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet()) pSheet->DestroyWindow();
    HeadlessRunUntilIdle();
    while (CKitPopupMenu::GetActiveMenu() != nullptr) {
      CKitPopupMenu::GetActiveMenu()->DestroyWindow();
      HeadlessRunUntilIdle();
    }
    delete g_pContextMenuManager;
    if (frame->GetSafeHwnd() != nullptr) frame->DestroyWindow();
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
    g_menuHash.CloseAll();
    CKitToolBar::s_nMenuAnimation = savedAnimation;
    CKitToolBar::s_bMenuShadows = savedShadows;
    CKitPopupMenu::SetAnimationType(CKitPopupMenu::NO_ANIMATION);
  }
  CMultiDocTemplate* AddTemplate() {
    auto* pTemplate = new CMultiDocTemplate(kDocumentMenu, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CKitMDIChildWnd),
                                            RUNTIME_CLASS(CView));
    app.AddDocTemplate(pTemplate);
    return pTemplate;
  }
  // The open sheet on its Menu page.
  CKitMenuPage* OpenMenuPage(UINT uiFlags = 0x2F) {
    auto* pSheet = new CKitToolbarCustomize(frame, TRUE, uiFlags);
    EXPECT_TRUE(pSheet->Create());
    HeadlessRunUntilIdle();
    CKitMenuPage* pPage = pSheet->GetMenuPage();
    pSheet->SetActivePage(pPage);
    HeadlessRunUntilIdle();
    return pPage->GetSafeHwnd() != nullptr ? pPage : nullptr;
  }
  void Choose(CKitMenuPage* pPage, int nID, int iIndex) {
    static_cast<CComboBox*>(pPage->GetDlgItem(nID))->SetCurSel(iIndex);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELENDOK), (LPARAM)pPage->GetDlgItem(nID)->GetSafeHwnd());
    HeadlessRunUntilIdle();
  }
  void Click(CKitMenuPage* pPage, int nID) {
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pPage->GetDlgItem(nID)->GetSafeHwnd());
    HeadlessRunUntilIdle();
  }
  static void CloseSheet() {
    CKitToolbarCustomize::GetOpenSheet()->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    HeadlessRunUntilIdle();
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  MenuFrame* frame = nullptr;
  CKitMenuBar bar;
  int savedAnimation = 0;
  BOOL savedShadows = TRUE;
};

}  // namespace

// The default menu shows at opening: "Default Menu" is chosen; two templates of one resource are
// listed once. A template's menu is edited in the bar; closing the sheet puts the opening menu
// back, and the edit survives in the hash and through the bar's stored state.
TEST_F(MenuPageTest, FrameMenusAreChosenEditedInTheBarAndTheOpeningMenuComesBack) {
  CMultiDocTemplate* pTemplate = AddTemplate();
  AddTemplate();
  const HMENU hDefault = bar.GetDefaultMenu();
  ASSERT_EQ(bar.GetHMenu(), hDefault);
  const std::string defaultTitles = Titles(bar);

  CKitMenuPage* pPage = OpenMenuPage();
  ASSERT_NE(pPage, nullptr);
  CWnd* pMenus = pPage->GetDlgItem(kIdMenuList);
  EXPECT_EQ(ComboTexts(pMenus), (std::vector<std::string>{"TAVERIX", "Default Menu"}));
  EXPECT_EQ(static_cast<CComboBox*>(pMenus)->GetCurSel(), 1);
  EXPECT_EQ(ItemText(pPage, kIdMenuDescription), "Default application menu. Appears when no documents are open.");

  Choose(pPage, kIdMenuList, 0);
  EXPECT_EQ(bar.GetHMenu(), pTemplate->m_hMenuShared);
  EXPECT_EQ(pPage->GetEditedMenu(), pTemplate->m_hMenuShared);
  EXPECT_EQ(ItemText(pPage, kIdMenuDescription), "TAVERIX 文档");
  const std::string original = Titles(bar);
  ASSERT_TRUE(bar.RemoveButton(bar.GetCount() - 1));
  const std::string edited = Titles(bar);
  ASSERT_NE(edited, original);

  CloseSheet();
  EXPECT_EQ(bar.GetHMenu(), hDefault) << "the opening menu is back";
  EXPECT_EQ(Titles(bar), defaultTitles);
  EXPECT_EQ(bar.GetMenuPage(), nullptr);
  bar.CreateFromMenu(pTemplate->m_hMenuShared);
  EXPECT_EQ(Titles(bar), edited) << "the edited menu was saved";

  // Stored and loaded again, the edit stays.
  bar.CreateFromMenu(hDefault, TRUE);
  ASSERT_TRUE(bar.SaveState());
  g_menuHash.CloseAll();
  ASSERT_TRUE(bar.LoadState());
  bar.CreateFromMenu(pTemplate->m_hMenuShared);
  EXPECT_EQ(Titles(bar), edited);
}

TEST_F(MenuPageTest, TheTemplateWhoseMenuShowsAtOpeningIsChosen) {
  CMultiDocTemplate* pTemplate = AddTemplate();
  bar.CreateFromMenu(pTemplate->m_hMenuShared);
  CKitMenuPage* pPage = OpenMenuPage();
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(static_cast<CComboBox*>(pPage->GetDlgItem(kIdMenuList))->GetCurSel(), 0);
  EXPECT_EQ(pPage->GetOpeningMenu(), pTemplate->m_hMenuShared);
  Choose(pPage, kIdMenuList, 1);
  EXPECT_EQ(bar.GetHMenu(), bar.GetDefaultMenu());
  CloseSheet();
  EXPECT_EQ(bar.GetHMenu(), pTemplate->m_hMenuShared);
}

// Reset reloads the chosen menu after Yes: the edit is gone, the old handle is forgotten and
// destroyed, the frame hears of it and keeps the new menu; No changes nothing.
TEST_F(MenuPageTest, ResetReloadsTheChosenFrameMenuAfterYes) {
  struct Case {
    int iEntry;  // 0: the template's menu, 1: the default menu
    UINT uiResId;
  };
  for (const Case& c : {Case{0, kDocumentMenu}, Case{1, kDefaultMenu}}) {
    SCOPED_TRACE(c.iEntry);
    CMultiDocTemplate* pTemplate = app.GetFirstDocTemplatePosition() == nullptr ? AddTemplate() : nullptr;
    if (pTemplate == nullptr) {
      POSITION pos = app.GetFirstDocTemplatePosition();
      pTemplate = static_cast<CMultiDocTemplate*>(app.GetNextDocTemplate(pos));
    }
    CKitMenuPage* pPage = OpenMenuPage();
    ASSERT_NE(pPage, nullptr);
    Choose(pPage, kIdMenuList, c.iEntry);
    const HMENU hOld = bar.GetHMenu();
    ASSERT_EQ(hOld, c.iEntry == 0 ? pTemplate->m_hMenuShared : bar.GetDefaultMenu());
    const std::string original = Titles(bar);
    ASSERT_TRUE(bar.RemoveButton(bar.GetCount() - 1));
    const std::string edited = Titles(bar);

    CMessageBoxRecorder boxes;
    boxes.QueueAnswer(IDNO);
    Click(pPage, kIdResetMenu);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("reset the menu '"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(bar.GetHMenu(), hOld);
    EXPECT_EQ(Titles(bar), edited);

    frame->resetMenus.clear();
    boxes.QueueAnswer(IDYES);
    Click(pPage, kIdResetMenu);
    const HMENU hNew = bar.GetHMenu();
    EXPECT_NE(hNew, hOld);
    EXPECT_FALSE(::IsMenu(hOld));
    EXPECT_FALSE(g_menuHash.HasContents(hOld));
    EXPECT_EQ(Titles(bar), original);
    EXPECT_EQ(frame->resetMenus, std::vector<UINT>{c.uiResId});
    EXPECT_EQ(pPage->GetEditedMenu(), hNew);
    if (c.iEntry == 0) {
      EXPECT_EQ(pTemplate->m_hMenuShared, hNew);
    } else {
      EXPECT_EQ(bar.GetDefaultMenu(), hNew);
      EXPECT_EQ(frame->m_hMenuDefault, hNew);
      EXPECT_EQ(pPage->GetOpeningMenu(), hNew) << "the default menu showed at opening";
    }
    // Switching away keeps the reloaded menu's own items.
    Choose(pPage, kIdMenuList, 1 - c.iEntry);
    Choose(pPage, kIdMenuList, c.iEntry);
    EXPECT_EQ(bar.GetHMenu(), hNew);
    EXPECT_EQ(Titles(bar), original);
    CloseSheet();
    EXPECT_TRUE(::IsMenu(bar.GetHMenu()));
  }
}

// The Toolbars page's Reset of the menu bar reloads every menu: the page follows with the new
// default menu, and closing the sheet shows that one, not the destroyed handle.
TEST_F(MenuPageTest, ResettingTheMenuBarFromTheToolbarsPageLeavesThePageOnTheNewMenus) {
  AddTemplate();
  CKitMenuPage* pPage = OpenMenuPage();
  ASSERT_NE(pPage, nullptr);
  const HMENU hOld = bar.GetDefaultMenu();
  ASSERT_TRUE(bar.RestoreOriginalState());
  const HMENU hNew = bar.GetDefaultMenu();
  ASSERT_NE(hNew, hOld);
  EXPECT_FALSE(::IsMenu(hOld));
  EXPECT_EQ(pPage->GetOpeningMenu(), hNew);
  EXPECT_EQ(pPage->GetEditedMenu(), hNew);
  EXPECT_EQ(static_cast<CComboBox*>(pPage->GetDlgItem(kIdMenuList))->GetCurSel(), 1);
  CloseSheet();
  EXPECT_EQ(bar.GetHMenu(), hNew);
}

// A menu resource that cannot be loaded again keeps the old menu: the bar never loses its menu.
TEST_F(MenuPageTest, ResetOfAMenuWhoseResourceIsGoneKeepsTheMenuAndBeeps) {
  bar.SetDefaultMenuResId(4711);
  CKitMenuPage* pPage = OpenMenuPage();
  ASSERT_NE(pPage, nullptr);
  const HMENU hOld = bar.GetHMenu();
  const std::string titles = Titles(bar);
  const int nBeeps = HeadlessBeepCount();
  CMessageBoxRecorder boxes;
  boxes.QueueAnswer(IDYES);
  Click(pPage, kIdResetMenu);
  EXPECT_EQ(HeadlessBeepCount(), nBeeps + 1);
  EXPECT_EQ(bar.GetHMenu(), hOld);
  EXPECT_TRUE(::IsMenu(hOld));
  EXPECT_EQ(Titles(bar), titles);
}

// "[Default]" stores the system default, any other entry its index; the shadows follow the check;
// both only when the sheet closes.
TEST_F(MenuPageTest, AnimationAndShadowsApplyWhenTheSheetCloses) {
  struct Case {
    int iEntry;
    int nStored;
    BOOL bShadows;
  };
  for (const Case& c : {Case{4, 999, FALSE}, Case{2, 2, TRUE}, Case{0, 0, FALSE}}) {
    SCOPED_TRACE(c.iEntry);
    CKitToolBar::s_nMenuAnimation = 3;
    CKitToolBar::s_bMenuShadows = !c.bShadows;
    CKitMenuPage* pPage = OpenMenuPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(ComboTexts(pPage->GetDlgItem(kIdAnimation)),
              (std::vector<std::string>{"None", "Unfold", "Slide", "Fade", "[Default]"}));
    Choose(pPage, kIdAnimation, c.iEntry);
    static_cast<CButton*>(pPage->GetDlgItem(kIdShadows))->SetCheck(c.bShadows ? BST_CHECKED : BST_UNCHECKED);
    Click(pPage, kIdShadows);
    EXPECT_EQ(CKitToolBar::s_nMenuAnimation, 3) << "not before the sheet closes";
    EXPECT_EQ(CKitToolBar::s_bMenuShadows, !c.bShadows);
    CloseSheet();
    EXPECT_EQ(CKitToolBar::s_nMenuAnimation, c.nStored);
    EXPECT_EQ(CKitPopupMenu::GetAnimationType(TRUE) == c.nStored || c.nStored == 999, true);
    EXPECT_EQ(CKitToolBar::s_bMenuShadows, c.bShadows);
  }
  // The system default shows as the last entry.
  CKitToolBar::s_nMenuAnimation = 999;
  CKitMenuPage* pPage = OpenMenuPage();
  ASSERT_NE(pPage, nullptr);
  EXPECT_EQ(static_cast<CComboBox*>(pPage->GetDlgItem(kIdAnimation))->GetCurSel(), 4);
}

TEST_F(MenuPageTest, TheOptionsHideByTheSheetsFlags) {
  CKitMenuPage* pPage = OpenMenuPage(0x2F & ~(KIT_CUSTOMIZE_MENU_SHADOWS | KIT_CUSTOMIZE_MENU_ANIMATIONS));
  ASSERT_NE(pPage, nullptr);
  EXPECT_FALSE(pPage->GetDlgItem(kIdShadows)->IsWindowVisible());
  EXPECT_FALSE(pPage->GetDlgItem(kIdAnimation)->IsWindowVisible());
  EXPECT_FALSE(pPage->GetDlgItem(kIdContextMenuList)->IsWindowVisible()) << "no context-menu manager";
}

// The context menus are listed sorted under the line; one chosen opens as a popup at the
// remembered place, its edits are kept, Reset reloads it, and a popup the user closes puts the
// combo back on the line.
TEST_F(MenuPageTest, AContextMenuOpensAsAPopupAndItsResetReloadsIt) {
  new CKitContextMenuManager;
  ASSERT_TRUE(g_pContextMenuManager->AddMenu("Toolbars", kToolbarsMenu));
  ASSERT_TRUE(g_pContextMenuManager->AddMenu("Document", kDocumentMenu));
  CKitMenuPage* pPage = OpenMenuPage();
  ASSERT_NE(pPage, nullptr);
  CWnd* pCombo = pPage->GetDlgItem(kIdContextMenuList);
  const std::vector<std::string> texts = ComboTexts(pCombo);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], std::string(91, '-'));
  EXPECT_EQ(texts[1], "Document");
  EXPECT_EQ(texts[2], "Toolbars");
  EXPECT_FALSE(pPage->GetDlgItem(kIdResetContextMenu)->IsWindowEnabled());

  CKitMenuPage::s_ptContextMenuPos = CPoint(100, 100);
  Choose(pPage, kIdContextMenuList, 2);
  CKitPopupMenu* pPopup = pPage->GetContextPopup();
  ASSERT_NE(pPopup, nullptr);
  EXPECT_TRUE(pPage->GetDlgItem(kIdResetContextMenu)->IsWindowEnabled());
  CRect rect;
  pPopup->GetWindowRect(&rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(100, 100));
  const int nItems = pPopup->GetMenuItemCount();
  ASSERT_GT(nItems, 2);
  // A floating window captioned with the menu's name, its items below the caption.
  CString strCaption;
  pPopup->GetWindowText(strCaption);
  EXPECT_EQ(std::string(strCaption), "Toolbars");
  EXPECT_NE(pPopup->GetStyle() & WS_CAPTION, 0u);
  CRect rectItems;
  pPopup->GetMenuBar()->GetWindowRect(&rectItems);
  EXPECT_GT(rectItems.top, rect.top + 8);
  EXPECT_LE(rectItems.bottom, rect.bottom);
  {
    const std::string folder = std::string(TAVERIX_TEST_OUTPUT) + "/uilib";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/customize_context_popup.png";
    pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    HeadlessRunUntilIdle();
    EXPECT_TRUE(HeadlessSaveWindowPng(pPopup->GetSafeHwnd(), path.c_str())) << path;
  }

  // Edited, switched away and back: the edit stays; the handle is still the manager's.
  ASSERT_TRUE(pPopup->RemoveItem(0));
  Choose(pPage, kIdContextMenuList, 0);
  EXPECT_EQ(pPage->GetContextPopup(), nullptr);
  HMENU hMenu = g_pContextMenuManager->GetMenuByName("Toolbars");
  EXPECT_TRUE(::IsMenu(hMenu));
  Choose(pPage, kIdContextMenuList, 2);
  ASSERT_NE(pPage->GetContextPopup(), nullptr);
  EXPECT_EQ(pPage->GetContextPopup()->GetMenuItemCount(), nItems - 1);

  // Reset after Yes: the popup opens again with every item.
  CMessageBoxRecorder boxes;
  boxes.QueueAnswer(IDYES);
  frame->resetContextMenus.clear();
  Click(pPage, kIdResetContextMenu);
  ASSERT_NE(pPage->GetContextPopup(), nullptr);
  EXPECT_EQ(pPage->GetContextPopup()->GetMenuItemCount(), nItems);
  EXPECT_EQ(frame->resetContextMenus, std::vector<UINT>{kToolbarsMenu});

  // The user closes the popup: the combo goes back to the line.
  pPage->GetContextPopup()->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pPage->GetContextPopup(), nullptr);
  EXPECT_EQ(static_cast<CComboBox*>(pCombo)->GetCurSel(), 0);
  EXPECT_FALSE(pPage->GetDlgItem(kIdResetContextMenu)->IsWindowEnabled());
}

// With only a context-menu manager and no menu bar the page still comes, its frame menus off.
TEST_F(MenuPageTest, WithoutAMenuBarTheFrameMenusCannotBeCustomized) {
  bar.DestroyWindow();
  HeadlessRunUntilIdle();
  {
    auto* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x2F);
    EXPECT_EQ(pSheet->GetPageIndex(pSheet->GetMenuPage()), -1) << "no menu bar, no context menus: no page";
    delete pSheet;
  }
  new CKitContextMenuManager;
  ASSERT_TRUE(g_pContextMenuManager->AddMenu("Toolbars", kToolbarsMenu));
  CKitMenuPage* pPage = OpenMenuPage();
  ASSERT_NE(pPage, nullptr);
  EXPECT_FALSE(pPage->GetDlgItem(kIdMenuList)->IsWindowEnabled());
  EXPECT_FALSE(pPage->GetDlgItem(kIdResetMenu)->IsWindowEnabled());
  EXPECT_EQ(ItemText(pPage, kIdMenuDescription), "Can't customize menues!");
  EXPECT_TRUE(pPage->GetDlgItem(kIdContextMenuList)->IsWindowEnabled());
}

// The menu bar cannot be closed: its check on the Toolbars page is locked.
TEST_F(MenuPageTest, TheMenuBarsCheckOnTheToolbarsPageIsLocked) {
  EXPECT_FALSE(bar.CanBeClosed());
  auto* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x2F);
  ASSERT_TRUE(pSheet->Create());
  pSheet->SetActivePage(1);
  HeadlessRunUntilIdle();
  CKitExCheckList& list = pSheet->GetToolbarsPage()->m_wndToolbarList;
  int iBar = -1;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetItemData(i) == (DWORD_PTR)&bar) iBar = i;
  ASSERT_GE(iBar, 0);
  EXPECT_FALSE(list.IsCheckEnabled(iBar));
  // Selected: it can be reset, but not renamed, deleted or given text labels.
  CKitToolbarsPage* pPage = pSheet->GetToolbarsPage();
  list.SetCurSel(iBar);
  pPage->OnSelchangeToolbarList();
  EXPECT_TRUE(pPage->m_bntResetToolbar.IsWindowEnabled());
  EXPECT_FALSE(pPage->m_btnRename.IsWindowEnabled());
  EXPECT_FALSE(pPage->m_btnDelete.IsWindowEnabled());
  EXPECT_FALSE(pPage->m_wndTextLabels.IsWindowEnabled());
  // A click on its check, a double click on its text and Space each beep and change nothing.
  CRect rect;
  list.GetItemRect(iBar, &rect);
  CPoint ptCheck(rect.left + 4, rect.CenterPoint().y), ptText(rect.left + 40, rect.CenterPoint().y);
  list.ClientToScreen(&ptCheck);
  list.ClientToScreen(&ptText);
  const int nBeeps = HeadlessBeepCount();
  HeadlessClick(ptCheck.x, ptCheck.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessBeepCount(), nBeeps + 1);
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.left + 40, rect.CenterPoint().y));
  HeadlessRunUntilIdle();
  EXPECT_GT(HeadlessBeepCount(), nBeeps + 1);
  const int nBeforeSpace = HeadlessBeepCount();
  list.SetFocus();
  list.SetCaretIndex(iBar);
  list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  HeadlessRunUntilIdle();
  EXPECT_EQ(HeadlessBeepCount(), nBeforeSpace + 1);
  EXPECT_EQ(list.GetCheck(iBar), 1);
  EXPECT_TRUE(bar.IsWindowVisible());
}

}  // namespace kitmenupage_test
