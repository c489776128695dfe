// The library property sheet over a test sheet of three pages in each navigation look: where
// the navigation goes and what it does to the sheet's size and buttons, the navigation
// following the pages, a page that refuses to be left, pages added later, the list look's hot
// item; pictures of the one-note look in the VS2005 look and of the list look.
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/dlgtemplate.h"
#include "platform/controls/commctrl.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/dlg_test_controls.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/controls/kitpropertypage.h"
#include "uilib/controls/kitpropertysheet.h"

namespace kitpropertysheet_test {
namespace {

std::vector<BYTE> PageTemplate(const char* caption, short cx, short cy) {
  CDialogTemplateWriter w(true);
  w.SetDialog(WS_CHILD | WS_CAPTION | DS_3DLOOK, 0, 0, 0, cx, cy, caption, "MS Shell Dlg", 8);
  w.AddItem("Edit", 300, "", WS_TABSTOP | WS_VISIBLE | WS_BORDER, 7, 7, 80, 14);
  return w.Build();
}

class CTestPage : public CKitPropertyPage {
 public:
  explicit CTestPage(const std::vector<BYTE>& tmpl) {
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = (LPCDLGTEMPLATE)tmpl.data();
  }
  BOOL m_bRefuseLeave = FALSE;
  BOOL OnKillActive() override { return m_bRefuseLeave ? FALSE : CKitPropertyPage::OnKillActive(); }
};

class CTestSheet : public CKitPropertySheet {
 public:
  CTestSheet() : CKitPropertySheet("对象属性") {}
  void PostNcDestroy() override {}
};

class KitPropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    InitCommonControls();
    t1 = PageTemplate("常规", 160, 90);
    t2 = PageTemplate("线条", 200, 70);
    t3 = PageTemplate("填充", 140, 100);
    t4 = PageTemplate("阴影", 140, 100);
  }
  void TearDown() override {
    for (auto& s : sheets)
      if (s->GetSafeHwnd()) s->DestroyWindow();
    sheets.clear();
    pages.clear();
    HeadlessRunUntilIdle();
    CKitVisualManager::SetDefaultManager(nullptr);
  }
  // A modeless sheet of the three pages in the look, up and idle.
  CTestSheet& Make(int nLook) {
    sheets.push_back(std::make_unique<CTestSheet>());
    CTestSheet& sheet = *sheets.back();
    for (auto* t : {&t1, &t2, &t3}) {
      pages.push_back(std::make_unique<CTestPage>(*t));
      sheet.AddPage(pages.back().get());
    }
    if (nLook >= 0) sheet.SetLook(nLook, 100);
    EXPECT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
    HeadlessRunUntilIdle();
    return sheet;
  }
  CTestPage* Page(CTestSheet& sheet, int i) { return static_cast<CTestPage*>(sheet.GetPage(i)); }
  static CRect ChildRect(CWnd& parent, int nID) {
    CRect r;
    if (CWnd* p = parent.GetDlgItem(nID)) {
      p->GetWindowRect(r);
      parent.ScreenToClient(r);
    }
    return r;
  }
  // The navigation's idea of the active page.
  static int NavigationPage(CTestSheet& sheet) {
    switch (sheet.GetLook()) {
      case CKitPropertySheet::PropSheetLook_OneNoteTabs: return sheet.GetTab().GetActiveTab();
      case CKitPropertySheet::PropSheetLook_Tree: {
        HTREEITEM h = sheet.GetPageTree().GetSelectedItem();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
          if (static_cast<CKitPropertyPage*>(sheet.GetPage(i))->GetTreeItem() == h) return i;
        return -1;
      }
      case CKitPropertySheet::PropSheetLook_List: return sheet.GetPageList().GetCurSel();
      default: return sheet.GetActiveIndex();
    }
  }
  // Asks the navigation for page i as a user's click does.
  static void ClickNavigation(CTestSheet& sheet, int i) {
    switch (sheet.GetLook()) {
      case CKitPropertySheet::PropSheetLook_OneNoteTabs: {
        // A click on the tab itself.
        CRect rect;
        ASSERT_TRUE(sheet.GetTab().GetTabRect(i, rect));
        sheet.GetTab().ClientToScreen(rect);
        HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
        HeadlessAdvanceClock(1000);  // the next click is no double click
        break;
      }
      case CKitPropertySheet::PropSheetLook_Tree: {
        CRect rect;
        ASSERT_TRUE(sheet.GetPageTree().GetItemRect(static_cast<CKitPropertyPage*>(sheet.GetPage(i))->GetTreeItem(),
                                                    rect, TRUE));
        sheet.GetPageTree().ClientToScreen(rect);
        HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
        HeadlessAdvanceClock(1000);
        break;
      }
      case CKitPropertySheet::PropSheetLook_List: {
        CRect rect;
        ASSERT_NE(sheet.GetPageList().GetItemRect(i, rect), LB_ERR);
        sheet.GetPageList().ClientToScreen(rect);
        HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
        HeadlessAdvanceClock(1000);
        break;
      }
      default: break;
    }
    HeadlessRunUntilIdle();
  }
  static int NavigationCount(CTestSheet& sheet) {
    switch (sheet.GetLook()) {
      case CKitPropertySheet::PropSheetLook_OneNoteTabs: return sheet.GetTab().GetTabsNum();
      case CKitPropertySheet::PropSheetLook_Tree: return (int)sheet.GetPageTree().GetCount();
      case CKitPropertySheet::PropSheetLook_List: return sheet.GetPageList().GetCount();
      default: return 0;
    }
  }

  std::vector<BYTE> t1, t2, t3, t4;
  std::vector<std::unique_ptr<CTestPage>> pages;
  std::vector<std::unique_ptr<CTestSheet>> sheets;
};

TEST_F(KitPropertySheetTest, TheOneNoteLookTakesTheStripsPlaceAndKeepsTheSheet) {
  CTestSheet& plain = Make(CKitPropertySheet::PropSheetLook_Tabs);
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OneNoteTabs);
  CKitPropSheetTab& tab = sheet.GetTab();
  ASSERT_NE(tab.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(tab.IsDialogControl());
  ASSERT_EQ(tab.GetTabsNum(), 3);
  const char* labels[] = {"常规", "线条", "填充"};
  for (int i = 0; i < 3; ++i) {
    CString label;
    tab.GetTabLabel(i, label);
    EXPECT_STREQ(label, labels[i]) << i;
  }
  EXPECT_FALSE(sheet.GetTabControl()->IsWindowVisible());
  // The tab window lies where the strip was, two pixels wider on each side.
  CRect rectStrip, rectTab;
  sheet.GetTabControl()->GetWindowRect(rectStrip);
  tab.GetWindowRect(rectTab);
  EXPECT_EQ(rectTab, CRect(rectStrip.left - 2, rectStrip.top, rectStrip.right + 2, rectStrip.bottom));
  // Neither the sheet's size nor its buttons move.
  CRect a, b;
  plain.GetWindowRect(a);
  sheet.GetWindowRect(b);
  EXPECT_EQ(a.Size(), b.Size());
  for (int id : {IDOK, IDCANCEL, (int)ID_APPLY_NOW}) EXPECT_EQ(ChildRect(plain, id), ChildRect(sheet, id)) << id;
  // The active page covers the tab window's window area.
  CRect rectArea, rectPage;
  tab.GetWndArea(rectArea);
  tab.MapWindowPoints(&sheet, rectArea);
  sheet.GetActivePage()->GetWindowRect(rectPage);
  sheet.ScreenToClient(rectPage);
  EXPECT_EQ(rectPage, rectArea);
}

TEST_F(KitPropertySheetTest, TheTreeAndListLooksWidenTheSheetAndRightAlignTheButtons) {
  CTestSheet& plain = Make(CKitPropertySheet::PropSheetLook_Tabs);
  CRect rectPlain;
  plain.GetWindowRect(rectPlain);
  for (int nLook : {CKitPropertySheet::PropSheetLook_Tree, CKitPropertySheet::PropSheetLook_List}) {
    CTestSheet& sheet = Make(nLook);
    CRect rectSheet, rectClient;
    sheet.GetWindowRect(rectSheet);
    sheet.GetClientRect(rectClient);
    EXPECT_EQ(rectSheet.Width(), rectPlain.Width() + 100) << nLook;
    int nRight = 0;
    for (int id : {IDOK, IDCANCEL, (int)ID_APPLY_NOW}) {
      const CRect r = ChildRect(sheet, id);
      EXPECT_EQ(r.bottom, rectClient.bottom - 5) << nLook << " " << id;
      nRight = std::max<int>(nRight, r.right);
    }
    EXPECT_EQ(nRight, rectClient.right - 5) << nLook;
    // The navigation at the left, the page right of it and inside the sheet.
    CWnd* pNavigation = sheet.GetDlgItem(nLook == CKitPropertySheet::PropSheetLook_Tree ? 101 : 103);
    ASSERT_NE(pNavigation, nullptr);
    const CRect rectNav = ChildRect(sheet, pNavigation->GetDlgCtrlID());
    EXPECT_EQ(rectNav.left, 1) << nLook;
    EXPECT_EQ(rectNav.right, 99) << nLook;
    CRect rectPage;
    sheet.GetActivePage()->GetWindowRect(rectPage);
    sheet.ScreenToClient(rectPage);
    EXPECT_GE(rectPage.left, 100) << nLook;
    EXPECT_LE(rectPage.right, rectClient.right) << nLook;
    EXPECT_EQ(NavigationCount(sheet), 3) << nLook;
  }
}

TEST_F(KitPropertySheetTest, TheNavigationFollowsThePagesAndARefusingPageKeepsIt) {
  for (int nLook : {CKitPropertySheet::PropSheetLook_OneNoteTabs, CKitPropertySheet::PropSheetLook_Tree,
                    CKitPropertySheet::PropSheetLook_List}) {
    CTestSheet& sheet = Make(nLook);
    EXPECT_EQ(NavigationPage(sheet), 0) << nLook;
    // The sheet changes pages: the navigation follows.
    ASSERT_TRUE(sheet.SetActivePage(2));
    HeadlessRunUntilIdle();
    EXPECT_EQ(NavigationPage(sheet), 2) << nLook;
    // The navigation changes pages.
    ClickNavigation(sheet, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << nLook;
    EXPECT_EQ(NavigationPage(sheet), 1) << nLook;
    // A page that refuses to be left keeps the sheet and the navigation.
    Page(sheet, 1)->m_bRefuseLeave = TRUE;
    ClickNavigation(sheet, 0);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << nLook;
    EXPECT_EQ(NavigationPage(sheet), 1) << nLook;
    Page(sheet, 1)->m_bRefuseLeave = FALSE;
    // A page added to the running sheet gets its item at the end.
    pages.push_back(std::make_unique<CTestPage>(t4));
    sheet.AddPage(pages.back().get());
    EXPECT_EQ(NavigationCount(sheet), 4) << nLook;
    ClickNavigation(sheet, 3);
    EXPECT_EQ(sheet.GetActiveIndex(), 3) << nLook;
    EXPECT_EQ(NavigationPage(sheet), 3) << nLook;
  }
}

TEST_F(KitPropertySheetTest, ASheetShownAgainBuildsItsNavigationAfresh) {
  for (int nLook : {CKitPropertySheet::PropSheetLook_OneNoteTabs, CKitPropertySheet::PropSheetLook_Tree,
                    CKitPropertySheet::PropSheetLook_List}) {
    CTestSheet& sheet = Make(nLook);
    ASSERT_TRUE(sheet.SetActivePage(2));
    sheet.DestroyWindow();
    HeadlessRunUntilIdle();
    // The pages outlive the sheet's window; the next run starts on the page left.
    for (int i = 0; i < 3; ++i) EXPECT_NE(sheet.GetPage(i), nullptr);
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE));
    HeadlessRunUntilIdle();
    EXPECT_EQ(NavigationCount(sheet), 3) << nLook;
    EXPECT_EQ(NavigationPage(sheet), sheet.GetActiveIndex()) << nLook;
    ClickNavigation(sheet, 0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0) << nLook;
  }
}

// This program does not link the library that has the Outlook bar: the look falls back to the
// standard strip, and the sheet works as one.
TEST_F(KitPropertySheetTest, WithoutTheOutlookBarTheOutlookLookIsTheStandardStrip) {
  ASSERT_EQ(CKitPropSheetOutlookNav::s_pfnMake, nullptr);
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OutlookBar);
  EXPECT_EQ(sheet.GetLook(), CKitPropertySheet::PropSheetLook_Tabs);
  EXPECT_TRUE(sheet.GetTabControl()->IsWindowVisible());
  EXPECT_EQ(sheet.GetTab().GetSafeHwnd(), nullptr);
  ASSERT_TRUE(sheet.SetActivePage(2));
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
}

TEST_F(KitPropertySheetTest, TheListsHotItemFollowsTheMouseAndClearsWhenItLeaves) {
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_List);
  CKitPropSheetList& list = sheet.GetPageList();
  CRect rectItem;
  list.GetItemRect(2, rectItem);
  EXPECT_EQ(rectItem.Height(), g_KitGlobalData.textHeightHorz + 12);
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rectItem.left + 5, rectItem.top + 3));
  EXPECT_EQ(list.GetHotItem(), 2);
  list.GetItemRect(1, rectItem);
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rectItem.left + 5, rectItem.top + 3));
  EXPECT_EQ(list.GetHotItem(), 1);
  list.SetFocus();  // no caret in the page's edit
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/uilib/propsheet_list_hot.png";
  std::filesystem::create_directories(std::string(TAVERIX_TEST_OUTPUT) + "/uilib");
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), path.c_str())) << path;
  list.SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(list.GetHotItem(), -1);
}

TEST_F(KitPropertySheetTest, PictureOfTheOneNoteLookInTheVS2005Look) {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OneNoteTabs);
  ASSERT_TRUE(sheet.SetActivePage(1));
  HeadlessRunUntilIdle();
  sheet.GetTab().SetFocus();  // no caret in the page's edit
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/uilib/propsheet_onenote_vs2005.png";
  std::filesystem::create_directories(std::string(TAVERIX_TEST_OUTPUT) + "/uilib");
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), path.c_str())) << path;
}

}  // namespace
}  // namespace kitpropertysheet_test
