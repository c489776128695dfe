// The customization sheet: the command catalogue made from menus, the frame's windows while the
// sheet is open, and its Commands and Toolbars pages over live toolbars.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/toolbars/toolbar/toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/toolbars/customize/kitcustomizepage.h"
#include "uilib/toolbars/customize/kitmousepage.h"
#include "uilib/toolbars/customize/kitoptionspage.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/customize/kittoolbarspage.h"
#include "uilib/toolbars/customize/kittoolspage.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"

namespace kittoolbarcustomize_test {

using namespace tbtest;

namespace {

constexpr UINT kOpen = 57601;
constexpr UINT kSave = 57603;
constexpr UINT kFill = 16901;
constexpr UINT kPencil = 16902;

// "&File" (Open..., Save) and "&Edit" (Open... again, and a separator).
HMENU FileAndEditMenu() {
  HMENU hMenu = ::CreateMenu();
  HMENU hFile = ::CreatePopupMenu();
  ::AppendMenuA(hFile, MF_STRING, kOpen, "&Open...\tCtrl+O");
  ::AppendMenuA(hFile, MF_STRING, kSave, "Save &As");
  HMENU hEdit = ::CreatePopupMenu();
  ::AppendMenuA(hEdit, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(hEdit, MF_STRING, kOpen, "&Open...\tCtrl+O");
  ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hFile, "&File");
  ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hEdit, "&Edit");
  return hMenu;
}

std::vector<std::string> Texts(const CObList* pList) {
  std::vector<std::string> texts;
  if (pList == nullptr) return texts;
  for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
    texts.push_back((LPCSTR) static_cast<CKitToolbarButton*>(pList->GetNext(pos))->m_strText);
  return texts;
}

std::vector<std::string> ListTexts(CListBox& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString str;
    list.GetText(i, str);
    texts.push_back((LPCSTR)str);
  }
  return texts;
}

class SheetTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    frame->m_bAutoMenuEnable = FALSE;
  }
  void TearDown() override {
    if (CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet()) pSheet->DestroyWindow();
    CKitToolBar::SetCustomizeMode(nullptr);
    HeadlessRunUntilIdle();
    ToolbarTest::TearDown();
  }
  // An open sheet over the frame (the sheet deletes itself when its window goes).
  CKitToolbarCustomize* OpenSheet(UINT uiFlags = 0x2F) {
    auto* pSheet = new CKitToolbarCustomize(frame, FALSE, uiFlags);
    pSheet->EnableUserDefinedToolbars(TRUE);
    EXPECT_TRUE(pSheet->Create());
    HeadlessRunUntilIdle();
    return pSheet;
  }
};

}  // namespace

TEST_F(SheetTest, MenusBecomeCategoriesAndEveryCommandIsListedOnceAmongAllCommands) {
  struct Case {
    UINT uiFlags;
    std::vector<std::string> file;
    std::vector<std::string> all;
  };
  const Case cases[] = {
      // The "New Menu" button the sheet makes is a command of its own as well.
      {0, {"Open...", "Save As"}, {"New Menu", "Open...", "Save As"}},
      {KIT_CUSTOMIZE_MENUAMPERS, {"&Open...", "Save &As"}, {"New Menu", "&Open...", "Save &As"}},
  };
  HMENU hMenu = FileAndEditMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uiFlags);
    CKitToolbarCustomize sheet(frame, FALSE, c.uiFlags);
    sheet.AddMenuCommands(hMenu);
    EXPECT_EQ(Texts(sheet.GetCategoryButtons("File")), c.file);
    EXPECT_EQ(Texts(sheet.GetCategoryButtons("Edit")), std::vector<std::string>{c.file[0]});
    EXPECT_EQ(Texts(sheet.GetCategoryButtons("All Commands")), c.all);
    // The alternative name: the menu path and the item, blanks out, capitals after them.
    auto* pSave = static_cast<CKitToolbarButton*>(sheet.GetCategoryButtons("File")->GetTail());
    EXPECT_STREQ(pSave->m_strTextCustom, c.uiFlags ? "&FileSave&As" : "FileSaveAs");
    auto* pOpen = static_cast<CKitToolbarButton*>(sheet.GetCategoryButtons("File")->GetHead());
    EXPECT_STREQ(pOpen->m_strTextCustom, c.uiFlags ? "&File&Open..." : "FileOpen...");
    EXPECT_STREQ(sheet.GetCommandName(kOpen), c.file[0].c_str());
    EXPECT_EQ(sheet.GetCommandName(4711), nullptr);
  }
  ::DestroyMenu(hMenu);
}

TEST_F(SheetTest, TheNewMenuCategoryIsListedOnlyWhenEmptyCategoriesAreAsked) {
  CKitToolbarCustomize sheet(frame, FALSE, 0);
  HMENU hMenu = FileAndEditMenu();
  sheet.AddMenuCommands(hMenu);
  ::DestroyMenu(hMenu);
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), frame, 1));
  sheet.FillCategoriesListBox(list, FALSE);
  EXPECT_EQ(ListTexts(list), (std::vector<std::string>{"File", "Edit", "All Commands"}));
  list.ResetContent();
  sheet.FillCategoriesListBox(list, TRUE);
  EXPECT_EQ(ListTexts(list), (std::vector<std::string>{"New Menu", "File", "Edit", "All Commands"}));
  const CObList* pNewMenu = sheet.GetCategoryButtons("New Menu");
  ASSERT_NE(pNewMenu, nullptr);
  ASSERT_EQ(pNewMenu->GetCount(), 1);
  EXPECT_EQ(static_cast<CKitToolbarButton*>(pNewMenu->GetHead())->m_nID, 0u);
  list.DestroyWindow();
}

TEST_F(SheetTest, WhileTheSheetIsOpenOnlyTheBarsTakeInput) {
  TestToolBar& bar = NewBar();
  bar.InsertButton(Button(kFill, 0));
  CWnd view;
  ASSERT_TRUE(view.CreateEx(0, KitGlobalData().RegisterWindowClass("KitTestView"), "", WS_CHILD | WS_VISIBLE,
                            CRect(0, 60, 100, 100), frame, 0xE900 + 77));
  CKitToolbarCustomize* pSheet = OpenSheet();
  ASSERT_EQ(CKitToolbarCustomize::GetOpenSheet(), pSheet);
  EXPECT_TRUE(g_bKitToolbarCustomizeMode);
  EXPECT_FALSE(view.IsWindowEnabled());
  EXPECT_TRUE(bar.IsWindowEnabled());
  EXPECT_TRUE(CKitToolBar::IsCustomizeMode());
  // Close: the sheet goes and everything takes input again.
  pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitToolbarCustomize::GetOpenSheet(), nullptr);
  EXPECT_FALSE(g_bKitToolbarCustomizeMode);
  EXPECT_TRUE(view.IsWindowEnabled());
  view.DestroyWindow();
}

TEST_F(SheetTest, TheToolbarsPageListsTheBarsWithLockedChecksForBarsThatCannotClose) {
  TestToolBar& untitled = NewBar();
  untitled.InsertButton(Button(kFill, 0));
  TestToolBar& named = NewBar();
  named.InsertButton(Button(kPencil, 0));
  named.SetWindowText("Drawing");
  named.m_bPermament = TRUE;
  // A bar that keeps out of toolbar lists (a popup menu's item bar, say) and one hidden from it.
  class CUnlistedBar : public TestToolBar {
   public:
    BOOL AllowShowOnList() override { return FALSE; }
  } unlisted;
  ASSERT_TRUE(unlisted.Create(frame, WS_CHILD | CBRS_TOP, 0xE9F0));
  TestToolBar& hidden = NewBar();
  hidden.m_bHideFromList = TRUE;
  // A drop-down toolbar of the frame is never listed either.
  CKitDropDownToolBar dropDown;
  ASSERT_TRUE(dropDown.Create(frame, WS_CHILD | CBRS_TOP, 0xE9F1));
  dropDown.SetWindowText("Drop-down");
  // Nor is a toolbar of another frame: it belongs to that frame's customisation.
  auto* other = new bartest::DockingFrame;  // deleted with its window
  ASSERT_TRUE(other->CreateForTest());
  TestToolBar otherBar;
  ASSERT_TRUE(otherBar.Create(other, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE9F2));
  otherBar.SetWindowText("Other frame");
  CKitToolbarCustomize* pSheet = OpenSheet();
  pSheet->SetActivePage(1);
  HeadlessRunUntilIdle();
  CKitToolbarsPage* pPage = pSheet->GetToolbarsPage();
  CKitExCheckList& list = pPage->m_wndToolbarList;
  ASSERT_EQ(ListTexts(list), (std::vector<std::string>{"<Untitled>", "Drawing"}));
  EXPECT_EQ(list.GetCheck(0), 1);
  EXPECT_TRUE(list.IsCheckEnabled(0));
  EXPECT_FALSE(list.IsCheckEnabled(1)) << "a bar that cannot be closed";
  // Both checks are set; the locked one is drawn greyed (no black in its box), the other black.
  list.UpdateWindow();
  auto blackInCheckBox = [&](int iItem) {
    CRect rectItem;
    list.GetItemRect(iItem, &rectItem);
    list.ClientToScreen(&rectItem);
    const int top = rectItem.top + (rectItem.Height() - 13) / 2;
    int n = 0;
    for (int y = top + 2; y < top + 11; ++y)
      for (int x = rectItem.left + 4; x < rectItem.left + 13; ++x) n += HeadlessScreenPixel(x, y) == RGB(0, 0, 0);
    return n;
  };
  EXPECT_GT(blackInCheckBox(0), 0);
  EXPECT_EQ(blackInCheckBox(1), 0);
  EXPECT_EQ(list.GetCheck(1), 1);

  // A click on the locked check changes nothing; on the other one it hides the bar.
  CRect rect;
  list.GetItemRect(1, &rect);
  CPoint pt(rect.left + 4, rect.CenterPoint().y);
  list.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetCheck(1), 1);
  EXPECT_TRUE(named.IsWindowVisible());
  list.GetItemRect(0, &rect);
  pt = CPoint(rect.left + 4, rect.CenterPoint().y);
  list.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetCheck(0), 0);
  EXPECT_FALSE(untitled.IsWindowVisible());
  // Showing the bar again from elsewhere checks it in the list.
  untitled.ShowControlBar(TRUE, FALSE, FALSE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetCheck(0), 1);
  pSheet->DestroyWindow();
  HeadlessRunUntilIdle();
  unlisted.DestroyWindow();
  dropDown.DestroyWindow();
  otherBar.DestroyWindow();
  other->DestroyWindow();
  HeadlessRunUntilIdle();
}

// Two commands of a category with one text show their custom texts there; a command alone with
// its text keeps it, except among all commands, where a custom text always wins.
TEST_F(SheetTest, CommandsSharingATextInACategoryShowTheirCustomTexts) {
  CKitToolbarCustomize* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x2F);
  CKitToolbarButton first(kFill, -1, "Same");
  first.m_strTextCustom = "Same (fill)";
  CKitToolbarButton second(kPencil, -1, "Same");
  second.m_strTextCustom = "Same (pencil)";
  CKitToolbarButton single(kSave, -1, "Save");
  single.m_strTextCustom = "Save it";
  for (CKitToolbarButton* pButton : {&first, &second, &single}) pSheet->AddButton("Tools", *pButton);
  ASSERT_TRUE(pSheet->Create());
  HeadlessRunUntilIdle();
  CKitCustomizePage* pPage = pSheet->GetCommandsPage();
  ASSERT_EQ(ListTexts(pPage->m_wndCategory), (std::vector<std::string>{"New Menu", "Tools", "All Commands"}));
  pPage->m_wndCategory.SetCurSel(1);
  pPage->OnSelchangeCategory();
  EXPECT_EQ(ListTexts(pPage->m_wndTools), (std::vector<std::string>{"Same (fill)", "Same (pencil)", "Save"}));
  pPage->m_wndCategory.SetCurSel(2);
  pPage->OnSelchangeCategory();
  EXPECT_EQ(ListTexts(pPage->m_wndTools),
            (std::vector<std::string>{"New Menu", "Same (fill)", "Same (pencil)", "Save it"}));
}

TEST_F(SheetTest, TheCommandsPageSortsAllCommandsAndKeepsEachCategorysOrder) {
  CKitToolbarCustomize* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x2F);
  CKitToolbarButton zeta(kFill, -1, "Zeta");
  CKitToolbarButton alpha(kPencil, -1, "alpha");
  CKitToolbarButton beta(kSave, -1, "Beta");
  pSheet->AddButton("Tools", zeta);
  pSheet->AddButton("Tools", alpha);
  pSheet->AddButton("Tools", beta);
  ASSERT_TRUE(pSheet->Create());
  HeadlessRunUntilIdle();
  CKitCustomizePage* pPage = pSheet->GetCommandsPage();
  // Categories in their own order, all commands last.
  EXPECT_EQ(ListTexts(pPage->m_wndCategory), (std::vector<std::string>{"New Menu", "Tools", "All Commands"}));
  pPage->m_wndCategory.SetCurSel(1);
  pPage->OnSelchangeCategory();
  EXPECT_EQ(ListTexts(pPage->m_wndTools), (std::vector<std::string>{"Zeta", "alpha", "Beta"}));
  pPage->m_wndCategory.SetCurSel(2);
  pPage->OnSelchangeCategory();
  EXPECT_EQ(ListTexts(pPage->m_wndTools), (std::vector<std::string>{"Beta", "New Menu", "Zeta", "alpha"}));
  // A press below the last item starts no drag: the sheet stays as it was.
  CRect rectClient;
  pPage->m_wndTools.GetClientRect(&rectClient);
  CPoint pt(10, rectClient.bottom - 2);
  pPage->m_wndTools.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitToolbarCustomize::GetOpenSheet(), pSheet);
}

TEST_F(SheetTest, ACommandDraggedFromTheCommandsPageLandsOnTheToolbar) {
  TestToolBar& bar = NewBar();
  bar.InsertButton(Button(kFill, 0));
  bar.AdjustLayout();
  frame->RecalcLayout();
  auto* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x2F);
  pSheet->AddButton("Tools", CKitToolbarButton(kPencil, -1, "Pencil"));
  ASSERT_TRUE(pSheet->Create());
  // Away from the bar, as a user moves it to see the bars.
  CRect rectFrame;
  frame->GetWindowRect(&rectFrame);
  pSheet->SetWindowPos(nullptr, rectFrame.left + 20, rectFrame.top + 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  HeadlessRunUntilIdle();
  CKitCustomizePage* pPage = pSheet->GetCommandsPage();
  pPage->m_wndCategory.SetCurSel(1);
  pPage->OnSelchangeCategory();
  ASSERT_EQ(ListTexts(pPage->m_wndTools), std::vector<std::string>{"Pencil"});
  CRect rectItem;
  pPage->m_wndTools.GetItemRect(0, &rectItem);
  CPoint from = rectItem.CenterPoint();
  pPage->m_wndTools.ClientToScreen(&from);
  CRect rectBar;
  bar.GetClientRect(&rectBar);
  CPoint to(rectBar.right - 2, rectBar.CenterPoint().y);
  bar.ClientToScreen(&to);
  const CPoint via(from.x, from.y + 40);
  std::vector<std::function<void()>> steps{[from] { HeadlessMouseDown(from.x, from.y); },
                                           [via] { HeadlessMouseMove(via.x, via.y); }};
  for (int i = 1; i <= 4; ++i) {
    const CPoint p(via.x + (to.x - via.x) * i / 4, via.y + (to.y - via.y) * i / 4);
    steps.push_back([p] { HeadlessMouseMove(p.x, p.y); });
  }
  steps.push_back([to] { HeadlessMouseUp(to.x, to.y); });
  HeadlessRunSteps(steps);
  ASSERT_EQ(Ids(bar), (std::vector<int>{(int)kFill, (int)kPencil}));
  // Without an image the new button shows its name.
  EXPECT_TRUE(bar.GetButton(1)->m_bText);
  EXPECT_STREQ(bar.GetButton(1)->m_strText, "Pencil");
  EXPECT_EQ(ListTexts(pPage->m_wndTools), std::vector<std::string>{"Pencil"}) << "the command stays in the list";
}

// Counts the sheet's help requests that reach the frame while it lives.
class FrameHelpCounter {
 public:
  explicit FrameHelpCounter(CWnd* pFrame) : m_hWnd(pFrame->GetSafeHwnd()) {
    s_nRequests = 0;
    s_pfnOld = (WNDPROC)::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)&Proc);
  }
  ~FrameHelpCounter() { ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)s_pfnOld); }
  static inline int s_nRequests = 0;

 private:
  static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CKitToolbarCustomize::GetCustomizeHelpMessage()) ++s_nRequests;
    return ::CallWindowProc(s_pfnOld, hWnd, message, wParam, lParam);
  }
  static inline WNDPROC s_pfnOld = nullptr;
  HWND m_hWnd;
};

// Records the calls of the application's help.
class HelpApp : public CWinApp {
 public:
  HelpApp() : CWinApp("TAVERIX") {}
  void WinHelp(DWORD_PTR dwData, UINT nCmd) override { calls.emplace_back(dwData, nCmd); }
  std::vector<std::pair<DWORD_PTR, UINT>> calls;
};

// Records the workspace's context help.
class HelpWorkspace : public CKitWorkspace {
 public:
  void OnWinHelp(CWnd* pWnd, DWORD_PTR dwData) override {
    hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    pIds = (const DWORD*)dwData;
  }
  HWND hWnd = nullptr;
  const DWORD* pIds = nullptr;
};

// With context help, F1 on a control opens that control's popup help; without, the frame hears
// a help request as for the Help button. A right click on a control asks the workspace's context
// help with the pages' table of help ids.
TEST_F(SheetTest, ContextHelpOpensTheControlsPopupHelp) {
  HelpApp app;
  for (UINT uiFlags : {0x2Fu, 0x0Fu}) {
    SCOPED_TRACE(uiFlags);
    app.calls.clear();
    CKitToolbarCustomize* pSheet = OpenSheet(uiFlags);
    EXPECT_EQ((pSheet->GetExStyle() & WS_EX_CONTEXTHELP) != 0, (uiFlags & KIT_CUSTOMIZE_CONTEXT_HELP) != 0);
    CWnd* pCategories = pSheet->GetCommandsPage()->GetDlgItem(16601);
    ASSERT_NE(pCategories, nullptr);
    pCategories->SetFocus();
    FrameHelpCounter counter(frame);
    HeadlessKeyPress(VK_F1);
    HeadlessRunUntilIdle();
    if (uiFlags & KIT_CUSTOMIZE_CONTEXT_HELP) {
      EXPECT_EQ(app.calls, (std::vector<std::pair<DWORD_PTR, UINT>>{{16601 + 0x41000, 8}}));
      EXPECT_EQ(FrameHelpCounter::s_nRequests, 0);
    } else {
      EXPECT_TRUE(app.calls.empty());
      EXPECT_EQ(FrameHelpCounter::s_nRequests, 1);
    }
    pSheet->DestroyWindow();
    HeadlessRunUntilIdle();
  }

  HelpWorkspace workspace;
  CKitToolbarCustomize* pSheet = OpenSheet(0x2F);
  CWnd* pCommands = pSheet->GetCommandsPage()->GetDlgItem(16602);
  ASSERT_NE(pCommands, nullptr);
  pSheet->SendMessage(WM_CONTEXTMENU, (WPARAM)pCommands->GetSafeHwnd(), MAKELPARAM(100, 100));
  EXPECT_EQ(workspace.hWnd, pCommands->GetSafeHwnd());
  ASSERT_NE(workspace.pIds, nullptr);
  std::vector<std::pair<DWORD, DWORD>> pairs;
  for (const DWORD* p = workspace.pIds; p[0] != 0; p += 2) pairs.emplace_back(p[0], p[1]);
  ASSERT_EQ(pairs.size(), 35u);
  for (const auto& pair : pairs) EXPECT_EQ(pair.second, pair.first + 0x41000);
  EXPECT_EQ(pairs.front().first, 16601u);
  EXPECT_EQ(pairs.back().first, 16657u);
}

TEST_F(SheetTest, TheSheetShowsCloseAndHelpByItsOptions) {
  struct Case {
    UINT uiFlags;
    BOOL bHelp;
  };
  for (const Case& c : {Case{0x2F, TRUE}, Case{0x2F | KIT_CUSTOMIZE_NOHELP, FALSE}}) {
    SCOPED_TRACE(c.uiFlags);
    CKitToolbarCustomize* pSheet = OpenSheet(c.uiFlags);
    CWnd* pClose = pSheet->GetDlgItem(IDCANCEL);
    ASSERT_NE(pClose, nullptr);
    CString strClose;
    pClose->GetWindowText(strClose);
    EXPECT_STREQ(strClose, "Close");
    EXPECT_TRUE(pClose->IsWindowVisible());
    EXPECT_FALSE(pSheet->GetDlgItem(IDOK)->IsWindowVisible()) << "every change is live: no OK";
    CWnd* pHelp = pSheet->GetDlgItem(IDHELP);
    EXPECT_EQ(pHelp != nullptr && pHelp->IsWindowVisible(), c.bHelp);
    if (c.bHelp) {
      // The help image without a text, sized to it, at the left edge.
      ASSERT_NE(dynamic_cast<CKitButton*>(CWnd::FromHandlePermanent(pHelp->GetSafeHwnd())), nullptr);
      CString strHelp;
      pHelp->GetWindowText(strHelp);
      EXPECT_STREQ(strHelp, "");
      CRect rectHelp, rectClose;
      pHelp->GetWindowRect(&rectHelp);
      pClose->GetWindowRect(&rectClose);
      pSheet->ScreenToClient(&rectHelp);
      pSheet->ScreenToClient(&rectClose);
      EXPECT_EQ(rectHelp.left, 8);
      EXPECT_LT(rectHelp.Width(), rectClose.Width());
      EXPECT_GE(rectHelp.Width(), 16);
      // Its click still asks the frame for help.
      FrameHelpCounter counter(frame);
      pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), (LPARAM)pHelp->GetSafeHwnd());
      EXPECT_EQ(FrameHelpCounter::s_nRequests, 1);
    }
    CString strTitle;
    pSheet->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "Customize");
    pSheet->DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

// A sheet whose program finds its user tools invalid.
class CStrictSheet : public CKitToolbarCustomize {
 public:
  explicit CStrictSheet(CFrameWnd* pFrame) : CKitToolbarCustomize(pFrame, FALSE, 0x2F) {}
  BOOL CheckToolsValidity(const CObList& /*lstTools*/) override { return bValid; }
  BOOL bValid = FALSE;
};

TEST_F(SheetTest, CloseWithInvalidToolsKeepsTheSheetOpen) {
  CKitUserToolsManager tools(0x8100, 0x8101, 0x810A, RUNTIME_CLASS(CKitUserTool));
  auto* pSheet = new CStrictSheet(frame);
  ASSERT_TRUE(pSheet->Create());
  HeadlessRunUntilIdle();
  pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  HeadlessRunUntilIdle();
  ASSERT_EQ(CKitToolbarCustomize::GetOpenSheet(), pSheet);
  EXPECT_TRUE(g_bKitToolbarCustomizeMode);
  EXPECT_EQ(pSheet->GetActivePage(), (CPropertyPage*)pSheet->GetToolsPage()) << "the Tools page shows";
  pSheet->bValid = TRUE;
  pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitToolbarCustomize::GetOpenSheet(), nullptr);
}

TEST_F(SheetTest, TheOptionsPageSwitchesTheLibrarysOptionsAtOnce) {
  TestToolBar& bar = NewBar();
  bar.InsertButton(Button(kFill, 0));
  CList<UINT, UINT> basic;
  basic.AddTail(kFill);
  CKitToolBar::SetBasicCommands(basic);  // but the frame has no menu bar
  g_CmdUsageCount.CountUse(kPencil);
  ASSERT_EQ(g_CmdUsageCount.GetCount(kPencil), 1u);
  CKitToolbarCustomize* pSheet = OpenSheet(0x2F);
  ASSERT_TRUE(pSheet->SetActivePage(2));
  HeadlessRunUntilIdle();
  CKitOptionsPage* pPage = pSheet->GetOptionsPage();
  auto click = [pPage](int nID, BOOL bCheck) {
    pPage->CheckDlgButton(nID, bCheck);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pPage->GetDlgItem(nID)->GetSafeHwnd());
    HeadlessRunUntilIdle();
  };
  // Screen tips off: the shortcut-keys box is disabled and keeps its value.
  ASSERT_TRUE(pPage->IsDlgButtonChecked(16652));
  click(16651, FALSE);
  EXPECT_FALSE(CKitToolBar::s_bShowTooltips);
  EXPECT_FALSE(pPage->GetDlgItem(16652)->IsWindowEnabled());
  EXPECT_TRUE(pPage->IsDlgButtonChecked(16652));
  EXPECT_TRUE(CKitToolBar::s_bShowShortcutKeys);
  click(16651, TRUE);
  EXPECT_TRUE(pPage->GetDlgItem(16652)->IsWindowEnabled());
  // Large icons switch every toolbar at once.
  const CSize sizeBefore = bar.GetButtonSize();
  click(16653, TRUE);
  EXPECT_TRUE(CKitToolBar::IsLargeIcons());
  EXPECT_GT(bar.GetButtonSize().cx, sizeBefore.cx);
  click(16653, FALSE);
  // Personalised menus need a menu bar: none of their controls shows.
  for (int nID : {16655, 16656, 16657, 16538, 16539}) EXPECT_FALSE(pPage->GetDlgItem(nID)->IsWindowVisible()) << nID;
  // Reset my usage data, after Yes.
  CMessageBoxRecorder boxes;
  boxes.QueueAnswer(IDNO);
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16657, BN_CLICKED), 0);
  EXPECT_EQ(g_CmdUsageCount.GetCount(kPencil), 1u);
  boxes.QueueAnswer(IDYES);
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16657, BN_CLICKED), 0);
  EXPECT_EQ(g_CmdUsageCount.GetCount(kPencil), 0u);
  EXPECT_EQ(boxes.Count(), 2u);
}

TEST_F(SheetTest, TheMousePageBindsDoubleClicksPerViewInTheManager) {
  CKitMouseManager mouse;
  ASSERT_TRUE(mouse.AddView(2, "Outline"));
  ASSERT_TRUE(mouse.AddView(1, "Document", 111));
  mouse.SetDoubleClickCommand(1, kSave);
  auto* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x2F);
  pSheet->AddButton("File", CKitToolbarButton(kOpen, -1, "Open"));
  pSheet->AddButton("File", CKitToolbarButton(kSave, -1, "Save"));
  ASSERT_TRUE(pSheet->Create());
  ASSERT_TRUE(pSheet->SetActivePage(2));  // Commands, Toolbars, Mouse, Options
  HeadlessRunUntilIdle();
  CKitMousePage* pPage = pSheet->GetMousePage();
  CListCtrl& views = pPage->m_wndListOfViews;
  // In name order; the view without an icon shows none.
  ASSERT_EQ(views.GetItemCount(), 2);
  EXPECT_STREQ(views.GetItemText(0, 0), "Document");
  EXPECT_STREQ(views.GetItemText(1, 0), "Outline");
  LVITEMA item{};
  item.mask = LVIF_IMAGE;
  item.iItem = 1;
  views.GetItem(&item);
  EXPECT_EQ(item.iImage, -1);
  item.iItem = 0;
  views.GetItem(&item);
  EXPECT_GE(item.iImage, 0);

  // The first view is selected: its binding shows.
  EXPECT_TRUE(pPage->IsDlgButtonChecked(16633));
  CString strSel;
  pPage->m_wndListOfCommands.GetText(pPage->m_wndListOfCommands.GetCurSel(), strSel);
  EXPECT_STREQ(strSel, "Save");
  auto selectView = [&](int i) {
    views.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    HeadlessRunUntilIdle();
  };
  // The second view: no binding; "associate" alone binds nothing; a chosen command binds it.
  selectView(1);
  EXPECT_TRUE(pPage->IsDlgButtonChecked(16632));
  EXPECT_FALSE(pPage->m_wndListOfCommands.IsWindowEnabled());
  pPage->OnAssociateDoubleClick();
  EXPECT_EQ(mouse.FindDoubleClickCommand(2), 0u);
  pPage->m_wndListOfCommands.SetCurSel(pPage->m_wndListOfCommands.FindStringExact(-1, "Open"));
  pPage->OnSelchangeCommand();
  EXPECT_EQ(mouse.FindDoubleClickCommand(2), kOpen);
  // Back to the first view and again to the second: each shows its own binding.
  selectView(0);
  pPage->m_wndListOfCommands.GetText(pPage->m_wndListOfCommands.GetCurSel(), strSel);
  EXPECT_STREQ(strSel, "Save");
  selectView(1);
  pPage->m_wndListOfCommands.GetText(pPage->m_wndListOfCommands.GetCurSel(), strSel);
  EXPECT_STREQ(strSel, "Open");
  // "No double-click event" removes the binding.
  pPage->OnNoDoubleClick();
  EXPECT_EQ(mouse.FindDoubleClickCommand(2), 0u);
  pSheet->DestroyWindow();
  HeadlessRunUntilIdle();
}

TEST_F(SheetTest, TheToolsPageEditsTheUserToolsInTheManager) {
  CKitUserToolsManager tools(0x8100, 0x8101, 0x8103, RUNTIME_CLASS(CKitUserTool));  // three at most
  CKitUserTool* pNotes = tools.AddNewTool();
  pNotes->m_strLabel = "Notes";
  CKitUserTool* pShell = tools.AddNewTool();
  pShell->m_strLabel = "Shell";
  TestToolBar& bar = NewBar();
  bar.InsertButton(Button(kFill, 0));
  bar.InsertButton(CKitToolbarButton(pShell->GetCommandId(), -1, "Shell"));
  auto* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x2F);
  ASSERT_TRUE(pSheet->Create());
  ASSERT_NE(pSheet->GetToolsPage(), nullptr);
  ASSERT_TRUE(pSheet->SetActivePage(pSheet->GetToolsPage()));
  HeadlessRunUntilIdle();
  CKitToolsPage* pPage = pSheet->GetToolsPage();
  CToolsList& list = pPage->m_wndToolsList;
  auto entries = [&] {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetEntryCount(); ++i) texts.push_back((LPCSTR)list.GetEntryText(i));
    return texts;
  };
  auto labels = [&] {
    std::vector<std::string> texts;
    for (POSITION pos = tools.GetUserTools().GetHeadPosition(); pos != nullptr;)
      texts.push_back((LPCSTR) static_cast<CKitUserTool*>(tools.GetUserTools().GetNext(pos))->m_strLabel);
    return texts;
  };
  EXPECT_EQ(entries(), (std::vector<std::string>{"Notes", "Shell"}));

  // A new entry typed in as a user does: the list's new button, the name, Return.
  auto addEntry = [&](const char* lpszName) {
    list.AppendNewEntry();
    HeadlessRunUntilIdle();
    HeadlessType(lpszName);
    HeadlessKeyPress(VK_RETURN);
    HeadlessRunUntilIdle();
  };
  // A third tool is made; the fourth is refused with the limit and its entry goes.
  addEntry("Calc");
  EXPECT_EQ(labels(), (std::vector<std::string>{"Notes", "Shell", "Calc"}));
  CMessageBoxRecorder boxes;
  addEntry("More");
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "You may define up to 3 tools.");
  EXPECT_EQ(entries(), (std::vector<std::string>{"Notes", "Shell", "Calc"}));
  EXPECT_EQ(tools.GetUserTools().GetCount(), 3);

  // The edits change the selected tool at once.
  list.SelectEntry(0);
  pPage->OnUpdateTool();  // what the selection shows
  ASSERT_EQ(pPage->GetSelectedTool(), pNotes);
  pPage->SetDlgItemText(16924, "--new-window");
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16924, EN_UPDATE), (LPARAM)pPage->GetDlgItem(16924)->GetSafeHwnd());
  EXPECT_STREQ(pNotes->m_strArguments, "--new-window");
  pPage->SetDlgItemText(16925, "/tmp");
  pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16925, EN_UPDATE), (LPARAM)pPage->GetDlgItem(16925)->GetSafeHwnd());
  EXPECT_STREQ(pNotes->m_strInitialDirectory, "/tmp");

  // Moving the entry down moves the tool.
  list.RunButtonCommand(3);
  EXPECT_EQ(entries(), (std::vector<std::string>{"Shell", "Notes", "Calc"}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"Shell", "Notes", "Calc"}));
  // Deleting a tool takes its buttons off every toolbar.
  list.SelectEntry(0);
  list.RunButtonCommand(1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Notes", "Calc"}));
  EXPECT_EQ(Ids(bar), std::vector<int>{(int)kFill});
  pSheet->DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace kittoolbarcustomize_test
