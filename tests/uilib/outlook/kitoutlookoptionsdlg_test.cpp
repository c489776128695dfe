// The page window's options dialog, opened by its "Navigation Pane Options..." command: the
// move buttons by where the selection stands, the order and check marks handed back on OK,
// Reset to the bar's default order, and the Reset button hidden outside an Outlook bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../controls/tab_fixture.h"
#include "../frames/bar_fixture.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/outlook/kitoutlookbar.h"
#include "uilib/outlook/kitoutlookoptionsdlg.h"
#include "uilib/outlook/kitoutlookpagesrecord.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"

namespace kitoutlookoptionsdlg_test {

using namespace bartest;

namespace {

constexpr int kIdList = 16923;
constexpr int kIdMoveUp = 17025;
constexpr int kIdMoveDown = 17026;
constexpr int kIdReset = 16613;

class TestBar : public CKitOutlookBar {
 public:
  void PostNcDestroy() override {}
  CKitOutlookBarPane* AddPage(UINT nID, const char* label) {
    auto* pPane = new CKitOutlookBarPane;
    if (!pPane->Create(this, 0x50402808, nID, 0)) {
      delete pPane;
      return nullptr;
    }
    m_CustomPages.push_back(pPane);
    m_pTabWnd->AddTab(pPane, label, (UINT)-1, TRUE);
    return pPane;
  }
};

// What a script sees of the open dialog.
struct Dialog {
  CKitOutlookOptionsDlg& dlg;

  CKitExCheckList& List() const { return dlg.m_wndList; }
  void Command(int nID, int nCode) const {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), (LPARAM)dlg.GetDlgItem(nID)->GetSafeHwnd());
  }
  void Select(int nIndex) const {
    List().SetCurSel(nIndex);
    Command(kIdList, LBN_SELCHANGE);
  }
  // A click on a button the user can reach: a disabled or hidden one cannot be clicked.
  void Click(int nID) const {
    CWnd* pButton = dlg.GetDlgItem(nID);
    ASSERT_TRUE(pButton->IsWindowEnabled() && pButton->IsWindowVisible()) << nID;
    Command(nID, BN_CLICKED);
  }
  // Toggles an item's check mark by a double-click on it.
  void Toggle(int nIndex) const {
    Select(nIndex);
    Command(kIdList, LBN_DBLCLK);
  }
  BOOL Enabled(int nID) const { return dlg.GetDlgItem(nID)->IsWindowEnabled(); }
  BOOL Visible(int nID) const { return dlg.GetDlgItem(nID)->IsWindowVisible(); }
  // The list as "label" or "-label" (unchecked), in order.
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < List().GetCount(); ++i) {
      CString str;
      List().GetText(i, str);
      items.push_back((List().GetCheck(i) ? "" : "-") + std::string((LPCSTR)str));
    }
    return items;
  }
};

// Opens the dialog by the page window's command; the script acts on it once it waits for
// input, then it is cancelled unless the script ended it. Answers whether it was open.
bool RunOptions(CKitOutlookWnd& wnd, const std::function<void(const Dialog&)>& script) {
  bool bSeen = false;
  HeadlessOnIdle([&](int) {
    auto* pDlg = dynamic_cast<CKitOutlookOptionsDlg*>(CWnd::FromHandle(::GetActiveWindow()));
    if (pDlg == nullptr) return;
    bSeen = true;
    script(Dialog{*pDlg});
    if (pDlg->m_nFlags & WF_CONTINUEMODAL) pDlg->EndDialog(IDCANCEL);
  });
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_KIT_OUTLOOK_OPTIONS, 0), 0);
  return bSeen;
}

// The page window's pages as "label" or "-label" (hidden), in order.
std::vector<std::string> Pages(CKitOutlookWnd& wnd) {
  std::vector<std::string> pages;
  for (int i = 0; i < wnd.GetTabsNum(); ++i) {
    CString str;
    wnd.GetTabLabel(i, str);
    pages.push_back((wnd.IsTabVisible(i) ? "" : "-") + std::string((LPCSTR)str));
  }
  return pages;
}

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    for (auto& bar : bars)
      if (bar->GetSafeHwnd() != nullptr) bar->DestroyWindow();
    bars.clear();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    CKitOutlookPagesRecord::ClearPageIDs();
  }
  // A bar with these pages, its default order taken as its state is loaded.
  CKitOutlookWnd& MakeBar(const std::vector<std::string>& labels) {
    bars.push_back(std::make_unique<TestBar>());
    TestBar& bar = *bars.back();
    const UINT nBarID = 0xE930 + (UINT)bars.size();
    EXPECT_TRUE(bar.Create("Outlook", frame, CRect(0, 0, 200, 400), nBarID, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 4));
    bar.SetAutoDestroy(FALSE);
    UINT nID = 0xF100 + 0x10 * (UINT)bars.size();
    for (const std::string& label : labels) EXPECT_NE(bar.AddPage(nID++, label.c_str()), nullptr);
    bar.LoadState("Options");
    return *bar.GetOutlookWnd();
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  std::vector<std::unique_ptr<TestBar>> bars;
};

}  // namespace

TEST_F(OptionsTest, TheMoveButtonsFollowTheSelection) {
  struct Case {
    int nPages;
    int nSelected;
    BOOL bUp;
    BOOL bDown;
  } cases[] = {{1, 0, FALSE, FALSE}, {3, 0, FALSE, TRUE}, {3, 1, TRUE, TRUE}, {3, 2, TRUE, FALSE}};
  const std::vector<std::string> all = {"Mail", "Notes", "Tasks"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nPages) + " pages, item " + std::to_string(c.nSelected));
    CKitOutlookWnd& wnd = MakeBar(std::vector<std::string>(all.begin(), all.begin() + c.nPages));
    EXPECT_TRUE(RunOptions(wnd, [&](const Dialog& d) {
      EXPECT_EQ(d.List().GetCurSel(), 0) << "the first page is selected on opening";
      d.Select(c.nSelected);
      EXPECT_EQ(d.Enabled(kIdMoveUp), c.bUp);
      EXPECT_EQ(d.Enabled(kIdMoveDown), c.bDown);
    }));
  }
}

TEST_F(OptionsTest, OkHandsTheOrderAndTheChecksToThePageWindowAndCancelChangesNothing) {
  CKitOutlookWnd& wnd = MakeBar({"Mail", "Notes", "Tasks"});
  ASSERT_TRUE(wnd.SetActiveTab(0));
  CWnd* pMail = wnd.GetTabWnd(0);
  EXPECT_TRUE(RunOptions(wnd, [](const Dialog& d) {
    d.Select(0);
    d.Click(kIdMoveDown);
    d.Click(kIdMoveDown);
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"Notes", "Tasks", "Mail"}));
    EXPECT_EQ(d.List().GetCurSel(), 2) << "the moved page stays selected";
    EXPECT_FALSE(d.Enabled(kIdMoveDown));
    d.Click(kIdMoveUp);
    d.Toggle(0);
  }));
  EXPECT_EQ(Pages(wnd), (std::vector<std::string>{"Mail", "Notes", "Tasks"})) << "cancelled";

  EXPECT_TRUE(RunOptions(wnd, [](const Dialog& d) {
    d.Select(0);
    d.Click(kIdMoveDown);
    d.Click(kIdMoveDown);
    d.Click(kIdMoveUp);
    d.Toggle(0);
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"-Notes", "Mail", "Tasks"}));
    d.Command(IDOK, BN_CLICKED);
  }));
  EXPECT_EQ(Pages(wnd), (std::vector<std::string>{"-Notes", "Mail", "Tasks"}));
  EXPECT_EQ(wnd.GetTabWnd(wnd.GetActiveTab()), pMail) << "the active page follows its tab";
  // The stack is laid out again in the new order: no button for Notes, Mail's above its page
  // and Tasks' below it.
  const CRect area = wnd.GetPageArea();
  EXPECT_TRUE(wnd.GetTabInfo(0)->m_rect.IsRectEmpty());
  EXPECT_EQ(wnd.GetTabInfo(1)->m_rect.bottom, area.top);
  EXPECT_GE(wnd.GetTabInfo(2)->m_rect.top, area.bottom);
}

TEST_F(OptionsTest, UncheckingEveryPageHidesThemAllAndLaysOutNoButton) {
  CKitOutlookWnd& wnd = MakeBar({"Mail", "Notes", "Tasks"});
  EXPECT_TRUE(RunOptions(wnd, [](const Dialog& d) {
    for (int i = 0; i < d.List().GetCount(); ++i) d.Toggle(i);
    d.Command(IDOK, BN_CLICKED);
  }));
  EXPECT_EQ(Pages(wnd), (std::vector<std::string>{"-Mail", "-Notes", "-Tasks"}));
  EXPECT_EQ(wnd.GetVisibleTabsNum(), 0);
  for (int i = 0; i < wnd.GetTabsNum(); ++i) EXPECT_TRUE(wnd.GetTabInfo(i)->m_rect.IsRectEmpty()) << i;
}

TEST_F(OptionsTest, ResetBringsBackTheDefaultOrderWithEveryPageChecked) {
  CKitOutlookWnd& wnd = MakeBar({"Mail", "Notes", "Tasks"});
  EXPECT_TRUE(RunOptions(wnd, [](const Dialog& d) {
    d.Select(0);
    d.Click(kIdMoveDown);
    d.Toggle(2);
    d.Command(IDOK, BN_CLICKED);
  }));
  ASSERT_EQ(Pages(wnd), (std::vector<std::string>{"Notes", "Mail", "-Tasks"}));
  EXPECT_TRUE(RunOptions(wnd, [](const Dialog& d) {
    EXPECT_TRUE(d.Enabled(kIdReset));
    d.Select(2);
    d.Click(kIdReset);
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"Mail", "Notes", "Tasks"}));
    EXPECT_EQ(d.List().GetCurSel(), 0);
    EXPECT_FALSE(d.Enabled(kIdMoveUp));
    d.Command(IDOK, BN_CLICKED);
  }));
  EXPECT_EQ(Pages(wnd), (std::vector<std::string>{"Mail", "Notes", "Tasks"}));
}

// The default order no longer names the bar's pages: Reset leaves the list as it stands rather
// than drop a page from it or bring back one that is gone.
TEST_F(OptionsTest, ResetChangesNothingOnceThePagesDifferFromTheDefaultOrder) {
  struct Case {
    const char* name;
    BOOL bRemove;
    BOOL bAdd;
    std::vector<std::string> items;
  } cases[] = {{"a page removed", TRUE, FALSE, {"Tasks", "-Notes"}},
               {"one removed, another added", TRUE, TRUE, {"Tasks", "-Notes", "Diary"}},
               {"a page added", FALSE, TRUE, {"Tasks", "-Mail", "Notes", "Diary"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitOutlookWnd& wnd = MakeBar({"Mail", "Notes", "Tasks"});
    EXPECT_TRUE(RunOptions(wnd, [](const Dialog& d) {
      d.Select(2);
      d.Click(kIdMoveUp);
      d.Click(kIdMoveUp);
      d.Command(IDOK, BN_CLICKED);
    }));
    ASSERT_EQ(Pages(wnd), (std::vector<std::string>{"Tasks", "Mail", "Notes"}));
    if (c.bRemove) {
      ASSERT_TRUE(wnd.RemoveTab(1));  // Mail
    }
    if (c.bAdd) {
      ASSERT_NE(bars.back()->AddPage(0xF1F0 + (UINT)bars.size(), "Diary"), nullptr);
    }
    EXPECT_TRUE(RunOptions(wnd, [&](const Dialog& d) {
      d.Toggle(1);
      d.Click(kIdReset);
      EXPECT_EQ(d.Items(), c.items);
    }));
  }
}

TEST(KitOutlookOptionsDlg, ResetIsHiddenWhenThePagesAreNotOnAnOutlookBar) {
  tabtest::CTabParent parent;
  ASSERT_TRUE(parent.CreateHost(200, 400));
  CKitOutlookWnd wnd;
  ASSERT_TRUE(wnd.Create(CRect(0, 0, 200, 400), &parent, 1));
  std::vector<std::unique_ptr<tabtest::CTabPage>> pages;
  for (const char* label : {"Mail", "Notes"}) {
    pages.push_back(std::make_unique<tabtest::CTabPage>());
    ASSERT_TRUE(pages.back()->CreatePage(&wnd, 10 + (UINT)pages.size(), RGB(255, 255, 255)));
    wnd.AddTab(pages.back().get(), label, (UINT)-1, FALSE);
  }
  EXPECT_TRUE(RunOptions(wnd, [](const Dialog& d) {
    EXPECT_FALSE(d.Visible(kIdReset));
    EXPECT_FALSE(d.Enabled(kIdReset));
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"Mail", "Notes"}));
    d.Toggle(0);
    d.Command(IDOK, BN_CLICKED);
  }));
  EXPECT_EQ(Pages(wnd), (std::vector<std::string>{"-Mail", "Notes"}));
  wnd.DestroyWindow();
  parent.DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace kitoutlookoptionsdlg_test
