// The toolbox: its pages on the tabs of its Outlook bar, a click on a tool posting the
// toolbox's command to its owner, scrolling a page by rows with the bar's scroll buttons, the
// hot and selected tools, tips in icon mode and the context menu over a tool; and a picture of
// a toolbox of two pages, one in list mode and one in icon mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../controls/tab_fixture.h"
#include "../frames/bar_fixture.h"
#include "platform/controls/cmnwrap.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/outlook/kitoutlooksrcrollbutton.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/outlook/kittoolbox.h"
#include "uilib/outlook/kittoolboxbutton.h"
#include "uilib/outlook/kittoolboxpage.h"
#include "uilib/outlook/kittoolboxpageowner.h"

namespace kittoolbox_test {

using namespace bartest;

namespace {

constexpr UINT kToolBoxID = 0xE960;

// Labels of the standard toolbar's images (bitmap 110, 16 x 15).
const char* const kLabels[] = {"新建", "打开", "保存", "打印", "撤销", "重做", "剪切", "复制", "粘贴", "截图", "缩放"};

class RecordingToolBox : public CKitToolBox {
 public:
  std::vector<std::pair<CKitToolBoxPage*, int>> menus;
  BOOL bTakeMenus = TRUE;
  BOOL OnShowToolboxContextMenu(CPoint, CKitToolBoxPage* pPage, int nTool) override {
    menus.emplace_back(pPage, nTool);
    return bTakeMenus;
  }
};

class ToolBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    if (box.GetSafeHwnd() != nullptr) box.DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  // A toolbox in the frame with a list page of nListTools tools and an icon page of 20.
  void Make(const CRect& rect, int nListTools) {
    ASSERT_TRUE(box.CreateEx(0, "工具箱", frame, rect, TRUE, kToolBoxID, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, 0));
    // Over the frame's client area, which the toolbox does not dock beside here.
    box.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(list.LoadImages(110, CSize(16, 15)));
    for (int i = 0; i < nListTools; ++i) list.AddTool(kLabels[i % 11], i % 11, 100 + i);
    ASSERT_TRUE(icons.LoadImages(118, CSize(16, 15)));
    icons.SetMode(CKitToolBoxLayout::kIcons);
    for (int i = 0; i < 20; ++i) icons.AddTool(("图形 " + std::to_string(i)).c_str(), i, 200 + i);
    ASSERT_EQ(box.AddToolsPage(&list, "常用"), 0);
    ASSERT_EQ(box.AddToolsPage(&icons, "图形"), 1);
    ASSERT_TRUE(box.GetTabWnd()->SetActiveTab(0));
    box.AdjustLayout();
    HeadlessRunUntilIdle();
  }
  CKitOutlookWnd* Wnd() { return box.GetToolBoxBar().GetOutlookWnd(); }
  CPoint ScreenPoint(CKitToolBoxPage& page, CPoint pt) {
    page.ClientToScreen(&pt);
    return pt;
  }
  // Whether the up and the down scroll button of the Outlook bar are enabled ("up down").
  std::string ScrollButtons() {
    std::vector<CWnd*> buttons;
    for (HWND h = ::GetWindow(Wnd()->GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
      if (auto* p = DYNAMIC_DOWNCAST(CKitOutlookSrcrollButton, CWnd::FromHandlePermanent(h))) buttons.push_back(p);
    if (buttons.size() != 2) return "no buttons";
    // The up button was made first.
    CRect r0, r1;
    buttons[0]->GetWindowRect(&r0);
    buttons[1]->GetWindowRect(&r1);
    if (r0.top > r1.top) std::swap(buttons[0], buttons[1]);
    return std::string(buttons[0]->IsWindowEnabled() ? "up" : "-") + " " +
           (buttons[1]->IsWindowEnabled() ? "down" : "-");
  }
  std::vector<CRect> Rects(CKitToolBoxPage& page) {
    std::vector<CRect> rects;
    for (int i = 0; i < page.GetToolCount(); ++i) rects.push_back(page.GetTool(i)->m_rect);
    return rects;
  }
  int Commands() {
    int n = 0;
    for (const std::string& call : frame->calls)
      if (call == "command " + std::to_string(kToolBoxID)) ++n;
    return n;
  }

  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  RecordingToolBox box;
  CKitToolBoxPage list;
  CKitToolBoxPage icons;
};

}  // namespace

TEST_F(ToolBoxTest, AClickOnAToolSelectsItAndPostsTheToolboxCommandToItsOwner) {
  Make(CRect(10, 10, 210, 410), 4);
  ASSERT_EQ(box.GetPageNumber(&icons), 1);
  ASSERT_EQ(box.GetPage(0), &list);
  ASSERT_TRUE(list.IsWindowVisible());
  const CRect rect = list.GetTool(2)->m_rect;
  ASSERT_FALSE(rect.IsRectEmpty());
  const CPoint pt = ScreenPoint(list, rect.CenterPoint());
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetSelected(), 2);
  EXPECT_TRUE(list.GetTool(2)->m_bIsSelected);
  EXPECT_EQ(Commands(), 1) << "the frame owns the toolbox";

  // Below the last tool nothing is chosen and nothing posted.
  CRect rectClient;
  list.GetClientRect(&rectClient);
  const CPoint ptEmpty = ScreenPoint(list, CPoint(rectClient.CenterPoint().x, rectClient.bottom - 3));
  ASSERT_EQ(list.HitTest(CPoint(rectClient.CenterPoint().x, rectClient.bottom - 3)), -1);
  HeadlessClick(ptEmpty.x, ptEmpty.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetSelected(), 2);
  EXPECT_EQ(Commands(), 1);

  // Another tool takes the selection from the first.
  const CPoint pt0 = ScreenPoint(list, list.GetTool(0)->m_rect.CenterPoint());
  HeadlessClick(pt0.x, pt0.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetSelected(), 0);
  EXPECT_FALSE(list.GetTool(2)->m_bIsSelected);
  EXPECT_EQ(Commands(), 2);
}

// A page deleted while the toolbox is open takes its tab with it, behind or on show: the toolbox
// goes on showing, laying out and reporting the pages left.
TEST_F(ToolBoxTest, APageDeletedWhileTheToolboxIsOpenTakesItsTabWithIt) {
  Make(CRect(10, 10, 210, 410), 4);
  CKitToolBoxPage* pBehind = new CKitToolBoxPage;
  CKitToolBoxPage* pShown = new CKitToolBoxPage;
  for (CKitToolBoxPage* pPage : {pBehind, pShown}) {
    ASSERT_TRUE(pPage->LoadImages(110, CSize(16, 15)));
    pPage->AddTool("新建", 0, 300);
  }
  ASSERT_EQ(box.AddToolsPage(pBehind, "更多"), 2);
  ASSERT_EQ(box.AddToolsPage(pShown, "其他"), 3);
  ASSERT_TRUE(box.GetTabWnd()->SetActiveTab(3));
  HeadlessRunUntilIdle();

  auto remove = [&](CKitToolBoxPage* pPage) {
    const HWND hwndPage = pPage->GetSafeHwnd();
    delete pPage;
    EXPECT_FALSE(::IsWindow(hwndPage));
    box.AdjustLayout();
    box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HeadlessRunUntilIdle();
  };
  remove(pBehind);
  ASSERT_EQ(box.GetTabWnd()->GetTabsNum(), 3);
  EXPECT_EQ(box.GetPage(1), &icons);
  EXPECT_EQ(box.GetPageNumber(pShown), 2);
  EXPECT_EQ(box.GetActivePage(), 2);

  remove(pShown);
  ASSERT_EQ(box.GetTabWnd()->GetTabsNum(), 2);
  EXPECT_EQ(box.GetPage(0), &list);
  EXPECT_EQ(box.GetPage(1), &icons);
  EXPECT_EQ(box.GetPage(2), nullptr);
  const int nActive = box.GetActivePage();
  ASSERT_TRUE(nActive == 0 || nActive == 1) << nActive;
  EXPECT_TRUE(box.GetPage(nActive)->IsWindowVisible());

  // The pages left answer as before.
  ASSERT_TRUE(box.GetTabWnd()->SetActiveTab(0));
  box.AdjustLayout();
  HeadlessRunUntilIdle();
  const CPoint pt = ScreenPoint(list, list.GetTool(1)->m_rect.CenterPoint());
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetSelected(), 1);
  EXPECT_EQ(Commands(), 1);

  // A toolbox gone before its page: the page deleted later has no toolbox left to tell.
  auto* pBox = new RecordingToolBox;
  ASSERT_TRUE(pBox->CreateEx(0, "工具箱", frame, CRect(0, 0, 200, 300), TRUE, kToolBoxID + 1,
                             WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, 0));
  auto* pLast = new CKitToolBoxPage;
  pLast->AddTool("新建", 0, 300);
  ASSERT_EQ(pBox->AddToolsPage(pLast, "更多"), 0);
  pBox->DestroyWindow();
  delete pBox;
  EXPECT_EQ(pLast->GetToolBox(), nullptr);
  delete pLast;
}

TEST_F(ToolBoxTest, AScrollDownMovesEveryToolUpOneRowAndACutToolCannotBeHit) {
  // Eleven list rows in a page a few rows high.
  Make(CRect(10, 10, 210, 220), 11);
  const std::vector<CRect> before = Rects(list);
  const int nRow = list.GetLayout().GetRowHeight();
  ASSERT_GT(list.GetRowsBelow(), 0);
  ASSERT_TRUE(Wnd()->HasScrollButtons());
  EXPECT_EQ(list.GetScrollRows(), 0);
  EXPECT_EQ(ScrollButtons(), "- down");

  // The down scroll button of the Outlook bar.
  box.GetToolBoxBar().OnScroll(TRUE);
  EXPECT_EQ(list.GetScrollRows(), 1);
  EXPECT_EQ(ScrollButtons(), "up down");
  const std::vector<CRect> after = Rects(list);
  CRect rectClient;
  list.GetClientRect(&rectClient);
  int nCut = -1;
  for (int i = 0; i < list.GetToolCount(); ++i) {
    SCOPED_TRACE(i);
    // Where the tool stands now, in sight or not.
    const CRect cell(0, 4 + (i - 1) * nRow, rectClient.right, 4 + i * nRow);
    if (cell.top >= rectClient.top && cell.bottom <= rectClient.bottom) {
      EXPECT_EQ(after[i], cell);
      if (!before[i].IsRectEmpty()) {
        CRect moved = before[i];
        moved.OffsetRect(0, -nRow);
        EXPECT_EQ(after[i], moved);
      }
    } else {
      EXPECT_TRUE(after[i].IsRectEmpty());
      if (cell.top < rectClient.bottom && cell.bottom > rectClient.bottom) nCut = i;
    }
  }
  EXPECT_TRUE(after[0].IsRectEmpty()) << "the first row scrolled away";
  ASSERT_GE(nCut, 0) << "the page height must cut a tool";
  // The part of the cut tool in sight takes no click.
  const CPoint ptCut(rectClient.CenterPoint().x, (4 + (nCut - 1) * nRow + rectClient.bottom) / 2);
  ASSERT_LT(ptCut.y, rectClient.bottom);
  EXPECT_EQ(list.HitTest(ptCut), -1);
  const CPoint ptScreen = ScreenPoint(list, ptCut);
  HeadlessClick(ptScreen.x, ptScreen.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetSelected(), -1);
  EXPECT_EQ(Commands(), 0);

  // Up again: the first layout back.
  box.GetToolBoxBar().OnScroll(FALSE);
  EXPECT_EQ(Rects(list), before);
  box.GetToolBoxBar().OnScroll(FALSE);
  EXPECT_EQ(list.GetScrollRows(), 0) << "never above the first row";
  EXPECT_EQ(ScrollButtons(), "- down");

  // To the last row and past it: the down button goes off there.
  while (list.GetRowsBelow() > 0) box.GetToolBoxBar().OnScroll(TRUE);
  const int nLast = list.GetScrollRows();
  EXPECT_EQ(ScrollButtons(), "up -");
  box.GetToolBoxBar().OnScroll(TRUE);
  EXPECT_EQ(list.GetScrollRows(), nLast);
  // A new size lays the page out from its first row again.
  box.SetWindowPos(nullptr, 0, 0, 200, 230, SWP_NOMOVE | SWP_NOZORDER);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetScrollRows(), 0);
  EXPECT_EQ(ScrollButtons(), "- down");
}

TEST_F(ToolBoxTest, TheScrollButtonsFollowThePageOnShow) {
  Make(CRect(10, 10, 210, 220), 11);
  EXPECT_EQ(ScrollButtons(), "- down");
  // A click on the icon page's button: its tools fit.
  CKitBaseTabWnd* pTabs = box.GetTabWnd();
  CRect rectButton = pTabs->GetTabInfo(1)->m_rect;
  pTabs->ClientToScreen(&rectButton);
  HeadlessClick(rectButton.left + 20, rectButton.CenterPoint().y);
  HeadlessRunUntilIdle();
  ASSERT_EQ(box.GetActivePage(), 1);
  EXPECT_EQ(icons.GetRowsBelow(), 0);
  EXPECT_EQ(ScrollButtons(), "- -");
  // Back to the list, scrolled once: the buttons show where it stands.
  pTabs->SetActiveTab(0);
  box.GetToolBoxBar().OnScroll(TRUE);
  EXPECT_EQ(ScrollButtons(), "up down");
}

TEST_F(ToolBoxTest, TheToolUnderTheMouseIsHotUntilTheMouseLeavesIt) {
  Make(CRect(10, 10, 210, 410), 4);
  const CPoint pt1 = ScreenPoint(list, list.GetTool(1)->m_rect.CenterPoint());
  HeadlessMouseMove(pt1.x, pt1.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetHotTool(), 1);
  EXPECT_TRUE(list.GetTool(1)->m_bIsHot);
  EXPECT_EQ(::GetCapture(), list.GetSafeHwnd()) << "to see the mouse leave";
  const CPoint pt3 = ScreenPoint(list, list.GetTool(3)->m_rect.CenterPoint());
  HeadlessMouseMove(pt3.x, pt3.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetHotTool(), 3);
  EXPECT_FALSE(list.GetTool(1)->m_bIsHot);
  EXPECT_TRUE(list.GetTool(3)->m_bIsHot);
  // Out of the toolbox altogether.
  HeadlessMouseMove(600, 500);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetHotTool(), -1);
  EXPECT_FALSE(list.GetTool(3)->m_bIsHot);
  EXPECT_NE(::GetCapture(), list.GetSafeHwnd());

  // A selection past the tools changes nothing; clearing drops the selection and the mark.
  ASSERT_TRUE(list.SetSelected(2));
  EXPECT_FALSE(list.SetSelected(4));
  EXPECT_EQ(list.GetSelected(), 2);
  HeadlessMouseMove(pt1.x, pt1.y);
  HeadlessRunUntilIdle();
  list.ClearSelection();
  EXPECT_EQ(list.GetSelected(), -1);
  EXPECT_EQ(list.GetHotTool(), -1);
  for (int i = 0; i < list.GetToolCount(); ++i) {
    EXPECT_FALSE(list.GetTool(i)->m_bIsHot);
    EXPECT_FALSE(list.GetTool(i)->m_bIsSelected);
  }
}

TEST_F(ToolBoxTest, IconsGiveTheirLabelsAsTipsAndListRowsNone) {
  Make(CRect(10, 10, 210, 410), 4);
  struct Case {
    CKitToolBoxPage* pPage;
    UINT nToolID;
    const char* text;
  } cases[] = {{&icons, 203, "图形 3"}, {&icons, 999, nullptr}, {&list, 101, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nToolID);
    ASSERT_NE(c.pPage->GetToolTip(), nullptr);
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = c.pPage->GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = c.nToolID;
    info.hdr.code = TTN_NEEDTEXTA;
    const LRESULT lResult = c.pPage->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    EXPECT_EQ(lResult != 0, c.text != nullptr);
    if (c.text != nullptr) {
      EXPECT_STREQ(info.lpszText, c.text);
    }
  }
  // Tips of another kind leave the page's alone; the page's own kind makes them again.
  CToolTipCtrl* pOld = icons.GetToolTip();
  icons.SendMessage(CKitToolTipManager::GetUpdateMessage(), 0x10);
  EXPECT_EQ(icons.GetToolTip(), pOld);
  icons.SendMessage(CKitToolTipManager::GetUpdateMessage(), CKitToolBoxPage::kToolTipKind);
  ASSERT_NE(icons.GetToolTip(), nullptr);
  EXPECT_EQ(icons.GetToolTip()->GetToolCount(), 20);
}

TEST_F(ToolBoxTest, AnIconUnderTheMouseShowsItsLabelAsATipAndAListRowNone) {
  Make(CRect(10, 10, 210, 410), 4);
  struct Case {
    int nPage;
    CKitToolBoxPage* pPage;
    const char* tip;  // null: none shows
  } cases[] = {{1, &icons, "图形 5"}, {0, &list, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPage);
    ASSERT_TRUE(box.GetTabWnd()->SetActiveTab(c.nPage));
    HeadlessMouseMove(600, 500);
    HeadlessAdvanceAndRun(1500);
    const CPoint pt = ScreenPoint(*c.pPage, c.pPage->GetTool(c.nPage == 1 ? 5 : 2)->m_rect.CenterPoint());
    HeadlessMouseMove(pt.x - 1, pt.y);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessAdvanceAndRun(1500);
    CToolTipCtrl* pTip = c.pPage->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(pTip->IsWindowVisible() != FALSE, c.tip != nullptr);
    if (c.tip != nullptr) {
      CString strText;
      pTip->GetWindowText(strText);
      EXPECT_STREQ(strText, c.tip);
    }
  }
}

TEST_F(ToolBoxTest, TheContextMenuOverAToolSelectsItAndAsksTheToolbox) {
  Make(CRect(10, 10, 210, 410), 4);
  const CPoint pt = ScreenPoint(list, list.GetTool(3)->m_rect.CenterPoint());
  list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
  ASSERT_EQ(box.menus.size(), 1u);
  EXPECT_EQ(box.menus[0], std::make_pair(&list, 3));
  EXPECT_EQ(list.GetSelected(), 3);
  // Over no tool the selection goes.
  CRect rectClient;
  list.GetClientRect(&rectClient);
  const CPoint ptEmpty = ScreenPoint(list, CPoint(20, rectClient.bottom - 3));
  list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.GetSafeHwnd(), MAKELPARAM(ptEmpty.x, ptEmpty.y));
  ASSERT_EQ(box.menus.size(), 2u);
  EXPECT_EQ(box.menus[1], std::make_pair(&list, -1));
  EXPECT_EQ(list.GetSelected(), -1);
}

TEST_F(ToolBoxTest, TheContextMenuOverTheBarAsksTheToolboxWithoutAPage) {
  Make(CRect(10, 10, 210, 410), 4);
  CRect rectBar;
  box.GetToolBoxBar().GetWindowRect(&rectBar);
  const CPoint pt(rectBar.CenterPoint().x, rectBar.bottom - 4);
  box.GetToolBoxBar().SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(pt.x, pt.y));
  ASSERT_EQ(box.menus.size(), 1u);
  EXPECT_EQ(box.menus[0], std::make_pair((CKitToolBoxPage*)nullptr, -1));
}

namespace {

// A toolbox of the tasks pane as its pages see it: it records what they report.
class RecordingOwner : public CKitToolBoxPageOwner {
 public:
  std::vector<CKitToolBoxPage*> pages;
  std::vector<std::pair<int, int>> clicks;
  std::vector<std::pair<int, int>> menus;
  BOOL OnClickTool(int nPage, int nTool) override {
    clicks.emplace_back(nPage, nTool);
    return TRUE;
  }
  BOOL OnShowToolboxContextMenu(CPoint, CKitToolBoxPage* pPage, int nTool) override {
    menus.emplace_back(GetPageNumber(pPage), nTool);
    return TRUE;
  }
  int GetPageNumber(const CKitToolBoxPage* pPage) const override {
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i] == pPage) return (int)i;
    return -1;
  }
  void OnDeletePage(CKitToolBoxPage* pPage) override { std::erase(pages, pPage); }
};

}  // namespace

TEST(KitToolBoxPage, APageOfATasksPaneToolboxReportsItsClicksAndMenusWithItsNumber) {
  tabtest::CTabParent host;
  ASSERT_TRUE(host.CreateHost(200, 300));
  RecordingOwner owner;
  CKitToolBoxPage pages[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(pages[i].Create(&host, 10 + i));
    pages[i].SetTasksToolBox(&owner);
    owner.pages.push_back(&pages[i]);
    ASSERT_TRUE(pages[i].LoadImages(110, CSize(16, 15)));
    for (int t = 0; t < 3; ++t) pages[i].AddTool(kLabels[t], t, 100 + t);
  }
  pages[1].SetWindowPos(nullptr, 0, 100, 200, pages[1].GetRequiredHeight(), SWP_NOZORDER | SWP_SHOWWINDOW);
  HeadlessRunUntilIdle();
  ASSERT_FALSE(pages[1].GetTool(2)->m_rect.IsRectEmpty()) << "the height asked for shows every tool";
  CPoint pt = pages[1].GetTool(2)->m_rect.CenterPoint();
  pages[1].ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(owner.clicks, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(pages[1].GetSelected(), 2);
  pages[1].SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(owner.menus, (std::vector<std::pair<int, int>>{{1, 2}}));
  for (CKitToolBoxPage& page : pages) page.DestroyWindow();
  host.DestroyWindow();
  HeadlessRunUntilIdle();
}

TEST(KitToolBoxPicture, ATwoPageToolboxInListAndInIconMode) {
  // Two toolboxes with the same two pages side by side: the left one shows its list page, the
  // right one its icon page, each with a chosen tool and one under the mouse.
  tabtest::CTabParent host;
  ASSERT_TRUE(host.CreateHost(2 * 180 + 10, 260));
  struct Box {
    CKitToolBox box;
    CKitToolBoxPage list;
    CKitToolBoxPage icons;
  };
  std::vector<std::unique_ptr<Box>> boxes;
  for (int i = 0; i < 2; ++i) {
    boxes.push_back(std::make_unique<Box>());
    Box& b = *boxes.back();
    const CRect rect(i * 190, 0, i * 190 + 180, 260);
    ASSERT_TRUE(
        b.box.CreateEx(0, "工具箱", &host, rect, TRUE, kToolBoxID + i, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, 0));
    ASSERT_TRUE(b.list.LoadImages(110, CSize(16, 15)));
    for (int t = 0; t < 11; ++t) b.list.AddTool(kLabels[t], t, 100 + t);
    ASSERT_TRUE(b.icons.LoadImages(118, CSize(16, 15)));
    b.icons.SetMode(CKitToolBoxLayout::kIcons);
    for (int t = 0; t < 24; ++t) b.icons.AddTool(("图形 " + std::to_string(t)).c_str(), t, 200 + t);
    ASSERT_EQ(b.box.AddToolsPage(&b.list, "常用"), 0);
    ASSERT_EQ(b.box.AddToolsPage(&b.icons, "图形"), 1);
    CKitToolBoxPage& shown = i == 0 ? b.list : b.icons;
    ASSERT_TRUE(b.box.GetTabWnd()->SetActiveTab(i));
    b.box.AdjustLayout();
    shown.SetSelected(1);
    shown.HighlightTool(3);
  }
  HeadlessRunUntilIdle();
  host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HeadlessRunUntilIdle();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/toolbox_list_and_icons.png";
  ASSERT_TRUE(HeadlessSaveWindowPng(host.GetSafeHwnd(), path.c_str()));

  // The list page shows a row for every tool that fits, the icon page a grid of six columns.
  const CKitToolBoxPage& list = boxes[0]->list;
  EXPECT_EQ(list.GetTool(1)->m_rect.top, list.GetTool(0)->m_rect.bottom);
  const CKitToolBoxPage& icons = boxes[1]->icons;
  EXPECT_EQ(icons.GetTool(1)->m_rect.left, icons.GetTool(0)->m_rect.right);
  for (auto& b : boxes) b->box.DestroyWindow();
  host.DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace kittoolbox_test
