// The property sheet's Outlook look: the bar of page buttons at the sheet's left, the sheet
// widened for it, a click on a button switching pages, pages switched by keys checking their
// button, the pane scrolled to the active page's button, and a picture of the look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/dlgtemplate.h"
#include "platform/controls/commctrl.h"
#include "platform/win/headless.h"
#include "uilib/controls/kitpropertypage.h"
#include "uilib/controls/kitpropertysheet.h"
#include "uilib/outlook/kitoutlookpropsheetnav.h"
#include "uilib/outlook/kitoutlookwnd.h"

namespace kitpropsheetpane_test {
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
  CKitOutlookPropSheetNav* Nav() { return dynamic_cast<CKitOutlookPropSheetNav*>(GetOutlookNav()); }
};

class PropSheetPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    InitCommonControls();
    templates.push_back(PageTemplate("常规", 160, 90));
    templates.push_back(PageTemplate("线条", 200, 70));
    templates.push_back(PageTemplate("填充", 140, 100));
  }
  void TearDown() override {
    for (auto& s : sheets)
      if (s->GetSafeHwnd()) s->DestroyWindow();
    sheets.clear();
    pages.clear();
    HeadlessReleaseAllKeys();
    HeadlessRunUntilIdle();
  }
  // A modeless sheet of nPages pages (the templates in turn) in the look, up and idle.
  CTestSheet& Make(int nLook, int nPages = 3) {
    sheets.push_back(std::make_unique<CTestSheet>());
    CTestSheet& sheet = *sheets.back();
    for (int i = 0; i < nPages; ++i) {
      pages.push_back(std::make_unique<CTestPage>(templates[i % templates.size()]));
      sheet.AddPage(pages.back().get());
    }
    sheet.SetLook(nLook, 100);
    EXPECT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
    HeadlessRunUntilIdle();
    return sheet;
  }
  static CRect ChildRect(CWnd& parent, CWnd& child) {
    CRect r;
    child.GetWindowRect(r);
    parent.ScreenToClient(r);
    return r;
  }
  // The buttons that show checked.
  static std::vector<int> Checked(CTestSheet& sheet) {
    std::vector<int> checked;
    for (int i = 0; i < sheet.Nav()->GetButtonCount(); ++i)
      if (sheet.Nav()->IsButtonChecked(i)) checked.push_back(i);
    return checked;
  }
  static void ClickButton(CTestSheet& sheet, int i) {
    const CRect rect = sheet.GetOutlookNav()->GetButtonRect(i);
    ASSERT_FALSE(rect.IsRectEmpty());
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
    HeadlessAdvanceClock(1000);  // the next click is no double click
    HeadlessRunUntilIdle();
  }
  // Ctrl with a key, through the sheet's message filter as the modal loop runs it.
  static void CtrlKey(CTestSheet& sheet, UINT vk) {
    HeadlessKeyDown(VK_CONTROL);
    HeadlessKeyPress(vk);
    HeadlessKeyUp(VK_CONTROL);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(sheet.GetSafeHwnd(), &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    HeadlessRunUntilIdle();
  }

  std::vector<std::vector<BYTE>> templates;
  std::vector<std::unique_ptr<CTestPage>> pages;
  std::vector<std::unique_ptr<CTestSheet>> sheets;
};

TEST_F(PropSheetPaneTest, ThePagesAreLargeButtonsOnAPaneAtTheWidenedSheetsLeft) {
  CTestSheet& plain = Make(CKitPropertySheet::PropSheetLook_Tabs);
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OutlookBar);
  ASSERT_EQ(sheet.GetLook(), CKitPropertySheet::PropSheetLook_OutlookBar);
  ASSERT_NE(sheet.Nav(), nullptr);
  CKitOutlookBar& bar = sheet.Nav()->GetBar();
  CKitPropSheetPane& pane = sheet.Nav()->GetPane();
  EXPECT_EQ(bar.GetDlgCtrlID(), (int)CKitPropertySheet::kOutlookBarId);
  EXPECT_EQ(pane.GetDlgCtrlID(), (int)CKitOutlookPropSheetNav::kPaneId);

  // The sheet grows by the navigation; the bar stands at its left, inside by a pixel.
  CRect rectPlain, rectSheet, rectClient;
  plain.GetWindowRect(rectPlain);
  sheet.GetWindowRect(rectSheet);
  sheet.GetClientRect(rectClient);
  EXPECT_EQ(rectSheet.Width(), rectPlain.Width() + 100);
  const CRect rectBar = ChildRect(sheet, bar);
  EXPECT_EQ(rectBar.left, 1);
  EXPECT_EQ(rectBar.top, 1);
  EXPECT_EQ(rectBar.right, 99);
  CRect rectPage = ChildRect(sheet, *sheet.GetActivePage());
  EXPECT_GE(rectPage.left, 100);
  EXPECT_LE(rectPage.right, rectClient.right);
  EXPECT_FALSE(sheet.GetTabControl()->IsWindowVisible() && ChildRect(sheet, *sheet.GetTabControl()).top >= 0)
      << "the standard strip lies out of sight";

  // The lone pane has no page button: it fills the bar.
  CRect rectBarClient;
  bar.GetClientRect(rectBarClient);
  const CRect rectPane = ChildRect(bar, pane);
  EXPECT_EQ(rectPane.Height(), rectBarClient.Height() - 2) << "only the page window's frame";
  EXPECT_TRUE(bar.GetOutlookWnd()->GetTabInfo(0)->m_rect.IsRectEmpty());

  // One button a page, with the page's label, in page order, one under the other.
  ASSERT_EQ(pane.GetCount(), 3);
  const char* labels[] = {"常规", "线条", "填充"};
  CRect rectPrev(0, -1, 0, -1);
  for (int i = 0; i < 3; ++i) {
    CKitToolbarButton* pButton = pane.GetButton(i);
    ASSERT_NE(pButton, nullptr);
    EXPECT_STREQ(pButton->m_strText, labels[i]) << i;
    EXPECT_TRUE(pButton->m_bText) << "text labels are on";
    EXPECT_GT(pButton->Rect().top, rectPrev.top) << i;
    // Without icons each button spans the pane's column, so that the checked one shows.
    CRect rectPaneClient;
    pane.GetClientRect(rectPaneClient);
    EXPECT_EQ(pButton->Rect().Width(), rectPaneClient.Width() - 2) << i;
    rectPrev = pButton->Rect();
  }
  // The first page's button shows checked once the sheet is up.
  EXPECT_EQ(Checked(sheet), std::vector<int>{0});

  // OK, Cancel and Apply end 5 pixels from the right and bottom edges.
  int nRight = 0;
  for (int id : {IDOK, IDCANCEL, (int)ID_APPLY_NOW}) {
    CWnd* pButton = sheet.GetDlgItem(id);
    ASSERT_NE(pButton, nullptr);
    const CRect r = ChildRect(sheet, *pButton);
    EXPECT_EQ(r.bottom, rectClient.bottom - 5) << id;
    nRight = std::max<int>(nRight, r.right);
  }
  EXPECT_EQ(nRight, rectClient.right - 5);
}

TEST_F(PropSheetPaneTest, AClickSwitchesThePageAndKeysCheckTheirPagesButton) {
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OutlookBar);
  ASSERT_NE(sheet.Nav(), nullptr);
  ClickButton(sheet, 2);
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_EQ(Checked(sheet), std::vector<int>{2});

  // Ctrl+Tab wraps to the first page, Ctrl+PgUp back to the last, Ctrl+PgDn on to the first.
  sheet.GetActivePage()->GetDlgItem(300)->SetFocus();
  const struct {
    UINT vk;
    int nPage;
  } keys[] = {{VK_TAB, 0}, {VK_PRIOR, 2}, {VK_NEXT, 0}, {VK_NEXT, 1}};
  for (const auto& key : keys) {
    CtrlKey(sheet, key.vk);
    EXPECT_EQ(sheet.GetActiveIndex(), key.nPage) << key.vk;
    EXPECT_EQ(Checked(sheet), std::vector<int>{key.nPage}) << key.vk;
  }

  // A page that refuses to be left keeps the sheet and its button.
  static_cast<CTestPage*>(sheet.GetPage(1))->m_bRefuseLeave = TRUE;
  ClickButton(sheet, 0);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(Checked(sheet), std::vector<int>{1});
  static_cast<CTestPage*>(sheet.GetPage(1))->m_bRefuseLeave = FALSE;

  // A page added to the running sheet gets its button at the end.
  pages.push_back(std::make_unique<CTestPage>(templates[0]));
  sheet.AddPage(pages.back().get());
  ASSERT_EQ(sheet.Nav()->GetButtonCount(), 4);
  ClickButton(sheet, 3);
  EXPECT_EQ(sheet.GetActiveIndex(), 3);
  EXPECT_EQ(Checked(sheet), std::vector<int>{3});
}

TEST_F(PropSheetPaneTest, ThePaneScrollsToTheActivePagesButton) {
  // More pages than buttons fit beside the page.
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OutlookBar, 14);
  ASSERT_NE(sheet.Nav(), nullptr);
  CKitPropSheetPane& pane = sheet.Nav()->GetPane();
  CRect rectClient;
  pane.GetClientRect(rectClient);
  CRect rectLast;
  pane.GetItemRect(13, rectLast);
  ASSERT_GT(rectLast.bottom, rectClient.bottom) << "the column must overflow for this test";
  EXPECT_TRUE(pane.GetDownButton().IsWindowVisible());

  ASSERT_TRUE(sheet.SetActivePage(13));
  HeadlessRunUntilIdle();
  pane.GetItemRect(13, rectLast);
  EXPECT_LE(rectLast.bottom, rectClient.bottom);
  EXPECT_GE(rectLast.top, rectClient.top);
  EXPECT_GT(pane.GetScrollOffset(), 0);
  EXPECT_EQ(Checked(sheet), std::vector<int>{13});

  ASSERT_TRUE(sheet.SetActivePage(0));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pane.GetScrollOffset(), 0);
  EXPECT_EQ(Checked(sheet), std::vector<int>{0});
}

TEST_F(PropSheetPaneTest, ASheetShownAgainMakesANewBar) {
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OutlookBar);
  ASSERT_TRUE(sheet.SetActivePage(2));
  sheet.DestroyWindow();
  HeadlessRunUntilIdle();
  ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE));
  HeadlessRunUntilIdle();
  ASSERT_NE(sheet.Nav(), nullptr);
  EXPECT_EQ(sheet.Nav()->GetButtonCount(), 3);
  EXPECT_EQ(Checked(sheet), std::vector<int>{sheet.GetActiveIndex()});
  ClickButton(sheet, 0);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

TEST_F(PropSheetPaneTest, PictureOfTheOutlookLook) {
  CTestSheet& sheet = Make(CKitPropertySheet::PropSheetLook_OutlookBar);
  ClickButton(sheet, 1);
  sheet.Nav()->GetPane().SetFocus();  // no caret in the page's edit
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/uilib/propsheet_outlook.png";
  std::filesystem::create_directories(std::string(TAVERIX_TEST_OUTPUT) + "/uilib");
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), path.c_str())) << path;
}

}  // namespace
}  // namespace kitpropsheetpane_test
