// The editor's main frame started headless with the application: its bars, their rows and
// toggles, the toolbars submenu, the zoom box, the palettes after a reset and the drawing
// toolbar's construction buttons following the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "editor/childfrm.h"
#include "editor/drawingtoolbar.h"
#include "editor/hanzisizecombo.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/toolbarlookup.h"
#include "engine/inserttables.h"
#include "engine/uihooks.h"
#include "objects/shapes/rect.h"
#include "objects/shapes/triangle.h"
#include "platform/app/menu.h"
#include "platform/core/msgbox.h"
#include "platform/core/registry.h"
#include "platform/gdi/text.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/platform/app/harness.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitkeyhelper.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/customize/kitkeyboardpage.h"
#include "uilib/toolbars/customize/kitmenupage.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/customize/kittoolbarspage.h"
#include "uilib/toolbars/customize/kitwindowsmanagerdlg.h"
#include "uilib/toolbars/menu/kitcolormenubutton.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbarfontcombo.h"

namespace mainfrm_test {

namespace {

using editortest::AppTest;

// Records what an update handler says.
class CRecordingCmdUI : public CCmdUI {
 public:
  explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }
  void Enable(BOOL bOn) override {
    bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { nChecked = nCheck; }
  BOOL bEnabled = TRUE;
  int nChecked = -1;
};

class MainFrameTest : public AppTest {
 protected:
  CMainFrame* Frame() { return DYNAMIC_DOWNCAST(CMainFrame, app->m_pMainWnd); }
  CRecordingCmdUI Update(UINT nID) {
    CRecordingCmdUI ui(nID);
    ui.DoUpdate(Frame(), FALSE);
    return ui;
  }
  void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID, 0); }
  CPelmora* ActiveEngine() {
    CMDIChildWnd* pChild = Frame()->MDIGetActive();
    auto* pView = pChild != nullptr ? DYNAMIC_DOWNCAST(CPelmoraProgView, pChild->GetActiveView()) : nullptr;
    return pView != nullptr ? pView->GetEngine() : nullptr;
  }
  // The bars of each row of the top dock bar, by window title.
  std::vector<std::vector<std::string>> TopRows() {
    std::vector<std::vector<std::string>> rows;
    CKitDockBar* pDockBar = Frame()->GetStandardBar().GetParentDockBar();
    if (pDockBar == nullptr) return rows;
    for (POSITION pos = pDockBar->GetRows().GetHeadPosition(); pos != nullptr;) {
      auto* pRow = static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetNext(pos));
      std::vector<std::string> names;
      for (POSITION p = pRow->GetControlBarList().GetHeadPosition(); p != nullptr;) {
        CWnd* pBar = static_cast<CWnd*>(pRow->GetControlBarList().GetNext(p));
        CString strTitle;
        pBar->GetWindowText(strTitle);
        names.push_back(std::string(strTitle));
      }
      rows.push_back(names);
    }
    return rows;
  }
  // Drops the palette of button nButton of a toolbar by a click on its arrow; its popup menu,
  // or nullptr.
  CKitPopupMenu* DropPalette(UINT nToolbar, int nButton) {
    CKitToolBar* pBar = Frame()->GetToolBar(nToolbar);
    auto* pPalette = pBar != nullptr ? DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pBar->GetButton(nButton)) : nullptr;
    if (pPalette == nullptr) return nullptr;
    const CRect rect = pPalette->Rect();
    CPoint pt(rect.right - 4, rect.CenterPoint().y);
    pBar->ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    apptest::RunIdle();
    HeadlessClick(pt.x, pt.y);
    apptest::RunIdle();
    return pPalette->GetPopupMenu();
  }
  // Every message goes through the application's pre-translation first, as in the program's
  // message loop (the frame routes the keys to an open menu and to the menu bar there).
  static void Pump() {
    for (int n = 0; n < 4; ++n) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        if (AfxGetApp()->PreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      apptest::RunIdle();
    }
  }
  // The index of the menu bar's title, or -1.
  int MenuTitle(const char* lpszTitle) {
    CKitMenuBar& bar = Frame()->GetMenuBar();
    for (int i = 0; i < bar.GetCount(); ++i)
      if (bar.GetButton(i)->m_strText == lpszTitle) return i;
    return -1;
  }
};

TEST_F(MainFrameTest, FirstStartDocksTheTenToolbarsInRowsAndKeepsThePalettesHidden) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  ASSERT_NE(pFrame, nullptr);
  CString strTitle;
  pFrame->GetWindowText(strTitle);
  EXPECT_NE(std::string(strTitle).find("TAVERIX试卷、教案、论文编排系统"), std::string::npos);

  // The menu bar in a row of its own above the toolbars.
  const std::vector<std::vector<std::string>> kRows = {
      {"Menu Bar"},
      {"标准", "格式"}, {"公式", "符号", "文科"}, {"几何", "物理", "化学"}, {"绘图", "表格"}};
  EXPECT_EQ(TopRows(), kRows);

  int nPalettes = 0;
  for (int i = TOOLBAR_FIGURE_ARRAY; i < TOOLBAR_ARRAY_SIZE; ++i) {
    CKitToolBar* pBar = pFrame->GetToolBar(i);
    if (pBar == nullptr) continue;
    ++nPalettes;
    EXPECT_FALSE(pBar->IsWindowVisible()) << i;
  }
  EXPECT_EQ(nPalettes, 39);  // the figure-array palette and the 38 others
  for (int i : {8, 10, 11}) EXPECT_EQ(pFrame->GetToolBar(i), nullptr) << i;

  // Each subject toolbar carries its palettes in place of the placeholders.
  const struct {
    int nIndex;
    int nPalettes;
    UINT nFirstTearOff;
  } kSubjects[] = {{TOOLBAR_FORMULA, 11, 118}, {TOOLBAR_SYMBOL, 6, 149},    {TOOLBAR_LIBERAL_ARTS, 2, 20008},
                   {TOOLBAR_GEOMETRY, 11, 189}, {TOOLBAR_PHYSICS, 5, 164}, {TOOLBAR_CHEMISTRY, 4, 173}};
  for (const auto& subject : kSubjects) {
    CKitToolBar* pBar = pFrame->GetToolBar(subject.nIndex);
    ASSERT_NE(pBar, nullptr);
    std::vector<CKitToolbarMenuButton*> palettes;
    for (int i = 0; i < pBar->GetCount(); ++i)
      if (auto* p = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pBar->GetButton(i))) palettes.push_back(p);
    ASSERT_EQ((int)palettes.size(), subject.nPalettes) << subject.nIndex;
    EXPECT_TRUE(palettes[0]->IsMenuPaletteMode()) << subject.nIndex;
    EXPECT_EQ(palettes[0]->GetTearOffBarID(), subject.nFirstTearOff) << subject.nIndex;
  }
  // The drawing toolbar has its 25 fixed buttons and is the one the tail is built on.
  EXPECT_EQ(pFrame->GetToolBar(TOOLBAR_DRAWING)->GetCount(), DRAWING_TOOLBAR_FIXED_BUTTONS);
  EXPECT_EQ(g_pDrawingToolBar, pFrame->GetToolBar(TOOLBAR_DRAWING));
}

// The start draws the command images of the buttons it shows, not those of the hidden palettes:
// the toolbars' shared strip keeps the others waiting until they are asked for.
TEST_F(MainFrameTest, TheStartDrawsTheCommandImagesOfTheShownButtonsOnly) {
  ASSERT_TRUE(Start());
  Frame()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  apptest::RunIdle();
  int nShown = 0;
  for (int i = 0; i < TOOLBAR_ARRAY_SIZE; ++i) {
    CKitToolBar* pBar = Frame()->GetToolBar(i);
    if (pBar == nullptr || !pBar->IsWindowVisible()) continue;
    for (int n = 0; n < pBar->GetCount(); ++n) nShown += (pBar->GetButton(n)->m_nStyle & KIT_TBBS_SEPARATOR) == 0;
  }
  CKitToolBarImages* pImages = CKitToolBar::GetImages();
  const int nDrawn = pImages->GetCount() - pImages->GetPendingCommandImageCount();
  EXPECT_GT(nDrawn, 0);
  EXPECT_LE(nDrawn, nShown) << "of " << pImages->GetCount() << " images";
  // Asked for, every image is there.
  pImages->GetImageWell();
  EXPECT_EQ(pImages->GetPendingCommandImageCount(), 0);
}

// In a narrow restored frame the rows shrink their toolbars, never below a bar's own minimum
// size (room for its gripper and a button); widened again, every button is back in its bar.
TEST_F(MainFrameTest, ANarrowFrameShrinksTheToolbarsNoFurtherThanTheirMinimumSize) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  std::vector<CKitToolBar*> bars = {&pFrame->GetStandardBar(), &pFrame->GetFormatBar()};
  for (int i = 0; i < TOOLBAR_FIGURE_ARRAY; ++i)
    if (CKitToolBar* pBar = pFrame->GetToolBar(i); pBar != nullptr && pBar->IsWindowVisible() && pBar != bars[1])
      bars.push_back(pBar);
  ASSERT_EQ(bars.size(), 10u);
  // The buttons each bar hides; every bar at its minimum size at least.
  auto hiddenCounts = [&] {
    std::vector<int> counts;
    for (CKitToolBar* pBar : bars) {
      CString strTitle;
      pBar->GetWindowText(strTitle);
      CRect rectBar;
      pBar->GetWindowRect(&rectBar);
      CSize sizeMin;
      pBar->GetMinSize(sizeMin);
      EXPECT_GE(rectBar.Width(), sizeMin.cx) << std::string(strTitle);
      int n = 0;
      for (int i = 0; i < pBar->GetCount(); ++i) n += pBar->GetButton(i)->IsHidden() ? 1 : 0;
      counts.push_back(n);
    }
    return counts;
  };
  auto sizeTo = [&](int cx) {
    pFrame->ShowWindow(SW_RESTORE);
    pFrame->SetWindowPos(nullptr, 0, 0, cx, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->RecalcLayout();
    apptest::RunIdle();
  };
  sizeTo(1200);
  const std::vector<int> wide = hiddenCounts();
  sizeTo(420);
  hiddenCounts();
  sizeTo(1200);
  EXPECT_EQ(hiddenCounts(), wide) << "wide again, every button is back";
}

// Closing the editor saves the layout; the next start finds a toolbar where the user moved it.
TEST_F(MainFrameTest, AToolbarMovedToAnotherRowIsThereAfterTheRestart) {
  ASSERT_TRUE(Start());
  CKitToolBar* pTable = nullptr;
  for (int i = 0; i < TOOLBAR_FIGURE_ARRAY && pTable == nullptr; ++i) {
    CKitToolBar* pBar = Frame()->GetToolBar(i);
    CString strTitle;
    if (pBar != nullptr) pBar->GetWindowText(strTitle);
    if (strTitle == "表格") pTable = pBar;
  }
  ASSERT_NE(pTable, nullptr);
  const std::vector<std::vector<std::string>> rowsBefore = TopRows();

  // "表格" goes to the end of the second row.
  CKitDockBar* pDockBar = Frame()->GetStandardBar().GetParentDockBar();
  ASSERT_NE(pDockBar, nullptr);
  POSITION posRow = pDockBar->GetRows().FindIndex(1);
  ASSERT_NE(posRow, nullptr);
  CRect rect = static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetAt(posRow))->ScreenToRowClient();
  CRect rectBar;
  pTable->GetWindowRect(&rectBar);
  CRect rectDock;
  pDockBar->GetClientRect(&rectDock);
  rect.right = rectDock.right;
  rect.left = rect.right - rectBar.Width();
  pDockBar->ClientToScreen(&rect);
  Frame()->DockControlBar(pTable, pDockBar->GetDockBarID(), &rect);
  Frame()->RecalcLayout();
  apptest::RunIdle();
  const std::vector<std::vector<std::string>> rowsMoved = TopRows();
  ASSERT_NE(rowsMoved, rowsBefore);
  ASSERT_GE(rowsMoved.size(), 2u);
  EXPECT_EQ(rowsMoved[1].back(), "表格");

  // Close as the user does, then start again on the same store.
  for (CPelmoraProgDoc* pDoc : Documents()) pDoc->SetModifiedFlag(FALSE);
  Frame()->SendMessage(WM_CLOSE);
  apptest::RunIdle();
  Stop();
  delete app;
  app = new CPelmoraProgApp;
  RegReloadStoreForTesting();
  ASSERT_TRUE(Start());
  EXPECT_EQ(TopRows(), rowsMoved);
}

// The user drags "公式" by its gripper from its row to the free end of the row above: it lies
// there in sight, and the next start finds it there.
TEST_F(MainFrameTest, AToolbarDraggedByItsGripperToAnotherRowStaysThere) {
  ASSERT_TRUE(Start());
  CKitToolBar* pFormula = Frame()->GetToolBar(TOOLBAR_FORMULA);
  ASSERT_NE(pFormula, nullptr);
  CKitDockBar* pDockBar = pFormula->GetParentDockBar();
  ASSERT_NE(pDockBar, nullptr);
  CRect rectStandard;
  Frame()->GetStandardBar().GetWindowRect(&rectStandard);
  CRect rectDock;
  pDockBar->GetWindowRect(&rectDock);
  CRect rectBar;
  pFormula->GetWindowRect(&rectBar);
  CPoint ptMouse = rectBar.TopLeft() + CPoint(4, 10);
  HeadlessMouseMove(ptMouse.x, ptMouse.y);
  HeadlessMouseDown(ptMouse.x, ptMouse.y);
  apptest::RunIdle();
  const CPoint ptEnd(rectDock.right - 20, rectStandard.CenterPoint().y);
  while (ptMouse != ptEnd) {
    const int dx = ptEnd.x - ptMouse.x, dy = ptEnd.y - ptMouse.y;
    ptMouse.x += dx > 8 ? 8 : dx < -8 ? -8 : dx;
    ptMouse.y += dy > 8 ? 8 : dy < -8 ? -8 : dy;
    HeadlessMouseMove(ptMouse.x, ptMouse.y);
    HeadlessRunUntilIdle();
  }
  HeadlessMouseUp(ptMouse.x, ptMouse.y);
  apptest::RunIdle();
  const std::vector<std::vector<std::string>> rowsMoved = TopRows();
  ASSERT_GE(rowsMoved.size(), 3u);
  std::vector<std::string> row = rowsMoved[1];
  std::sort(row.begin(), row.end());
  EXPECT_EQ(row, (std::vector<std::string>{"标准", "格式", "公式"}));  // in GBK order
  // Every bar of the row in sight: inside the dock bar, none under another.
  std::vector<CRect> rects;
  for (CKitToolBar* pBar : {static_cast<CKitToolBar*>(&Frame()->GetStandardBar()),
                            static_cast<CKitToolBar*>(&Frame()->GetFormatBar()), pFormula}) {
    EXPECT_TRUE(pBar->IsWindowVisible());
    pBar->GetWindowRect(&rectBar);
    EXPECT_GE(rectBar.left, rectDock.left);
    EXPECT_LE(rectBar.right, rectDock.right);
    EXPECT_EQ(rectBar.top, rectStandard.top);
    EXPECT_GT(rectBar.Width(), 100);
    rects.push_back(rectBar);
  }
  std::sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
  for (size_t i = 1; i < rects.size(); ++i) EXPECT_GE(rects[i].left, rects[i - 1].right) << i;
  // Its gripper is drawn: the strip growing by a row did not leave the moved bar's frame blank.
  pFormula->GetWindowRect(&rectBar);
  CRect rectFrame;
  Frame()->GetWindowRect(&rectFrame);
  int nInked = 0;
  for (int y = rectBar.top; y < rectBar.bottom; ++y)
    for (int x = rectBar.left; x < rectBar.left + 8; ++x)
      nInked += HeadlessWindowPixel(Frame()->GetSafeHwnd(), x - rectFrame.left, y - rectFrame.top) != RGB(255, 255, 255);
  EXPECT_GT(nInked, 8 * rectBar.Height() / 2);
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_toolbar_dragged.png").c_str());

  for (CPelmoraProgDoc* pDoc : Documents()) pDoc->SetModifiedFlag(FALSE);
  Frame()->SendMessage(WM_CLOSE);
  apptest::RunIdle();
  Stop();
  delete app;
  app = new CPelmoraProgApp;
  RegReloadStoreForTesting();
  ASSERT_TRUE(Start());
  EXPECT_EQ(TopRows(), rowsMoved);
}

TEST_F(MainFrameTest, StatusBarPanesCaptionBarMenuBarAndFullScreen) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  // The status bar's ten panes, in order, with their widths and styles.
  CKitStatusBar* pStatus = pFrame->GetStatusBar();
  ASSERT_NE(pStatus->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(pStatus->IsWindowVisible());
  const UINT kIds[] = {59142, 59144, 59145, 59146, 59147, 59143, 59148, 59140, 59137, 59138};
  ASSERT_EQ(pStatus->GetCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pStatus->GetItemID(i), kIds[i]) << i;
  const int kWidths[] = {60, 160, 200, 200};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pStatus->GetPaneWidth(i + 1), kWidths[i]) << i + 1;
  EXPECT_EQ(pStatus->GetPaneStyle(5) & 0x08000100u, 0x08000100u);
  // The engine writes its panes through the hooks: the page pane has text after a keystroke.
  ASSERT_NE(GetEngineUiHooks()->GetStatusBar(), nullptr);
  ActiveEngine()->UpdateCaret();
  EXPECT_FALSE(pStatus->GetPaneText(1).IsEmpty());

  // The caption bar starts hidden; its command shows it with the product's name on the right.
  CKitCaptionBar& caption = pFrame->GetCaptionBar();
  EXPECT_FALSE(caption.IsWindowVisible());
  EXPECT_EQ(Update(11002).nChecked, 0);
  Command(11002);
  EXPECT_TRUE(caption.IsWindowVisible());
  EXPECT_EQ(Update(11002).nChecked, 1);
  EXPECT_EQ(std::string(caption.GetText()), "Sorvanta Tolvex");

  // The menu bar shows the document's menu.
  EXPECT_EQ(pFrame->GetMenuBar().GetDlgCtrlID(), 59398);
  EXPECT_GT(pFrame->GetMenuBar().GetCount(), 5);

  // Full screen and back.
  Command(51022);
  EXPECT_TRUE(pFrame->GetFrameImpl().IsFullScreen());
  Command(51022);
  EXPECT_FALSE(pFrame->GetFrameImpl().IsFullScreen());
}

// No help file ships: F1 in the document and the help commands tell the user that help cannot
// start. Context help shows the help pointer and prompt with the toolbars in help mode; a click
// on the page (which has no help) asks again, a click on a toolbar button asks help for the
// button instead of running it.
TEST_F(MainFrameTest, HelpAndContextHelpSayThatHelpCannotStart) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  CWnd* pView = pFrame->MDIGetActive()->GetActiveView();
  ASSERT_NE(pView, nullptr);
  struct Case {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"F1 in the document",
       [&] {
         pView->SetFocus();
         HeadlessKeyPress(VK_F1);
       }},
      {"help topics", [&] { Command(57667); }},
      {"help", [&] { Command(57670); }},
      {"default help", [&] { Command(57671); }},
  };
  for (const Case& c : cases) {
    apptest::MessageBoxes().Clear();
    c.ask();
    apptest::RunIdle();
    ASSERT_EQ(apptest::MessageBoxes().Count(), 1u) << c.what;
    EXPECT_EQ(apptest::MessageBoxes().Last().text, "无法启动帮助。") << c.what;
  }

  CStandardBar& bar = pFrame->GetStandardBar();
  const int iNew = bar.CommandToIndex(ID_FILE_NEW);
  ASSERT_GE(iNew, 0);
  CRect rectButton;
  bar.GetItemRect(iNew, &rectButton);
  bar.ClientToScreen(&rectButton);
  CRect rectView;
  pView->GetWindowRect(&rectView);
  const size_t nDocuments = Documents().size();
  apptest::MessageBoxes().Clear();
  UINT nPrompt = 0;
  HCURSOR hcurShown = nullptr;
  std::vector<BOOL> states;  // toolbars in help mode, frame in help mode
  HeadlessRunSteps({
      [&] { pFrame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP); },
      [&] {
        // The prompt asked of the frame (the editor's status bar has no plain text pane to show it).
        nPrompt = pFrame->m_nIDLastMessage;
        HeadlessMouseMove(rectView.CenterPoint().x, rectView.CenterPoint().y);
      },
      [&] {
        hcurShown = HeadlessShownCursor();
        states.push_back(CKitToolBar::IsHelpMode());
        HeadlessClick(rectView.CenterPoint().x, rectView.CenterPoint().y);
      },
      [&] {
        states.push_back(pFrame->m_bHelpMode);
        HeadlessClick(rectButton.CenterPoint().x, rectButton.CenterPoint().y);
      },
      [&] { HeadlessKeyPress(VK_ESCAPE); },
  });
  EXPECT_EQ(nPrompt, (UINT)AFX_IDS_HELPMODEMESSAGE);
  EXPECT_EQ(hcurShown, ::LoadCursorA(nullptr, IDC_HELP));
  EXPECT_EQ(states, (std::vector<BOOL>{TRUE, TRUE}));
  ASSERT_EQ(apptest::MessageBoxes().Count(), 1u) << "the button's help";
  EXPECT_EQ(apptest::MessageBoxes().Last().text, "无法启动帮助。");
  EXPECT_EQ(Documents().size(), nDocuments) << "the button's command did not run";
  EXPECT_FALSE(pFrame->m_bHelpMode);
  EXPECT_FALSE(CKitToolBar::IsHelpMode());
}

// Leaving full screen reads the command line again: a start on a document keeps its arguments
// for the program's whole run.
TEST_F(MainFrameTest, FullScreenIsLeftAfterAStartOnADocument) {
  ASSERT_TRUE(Start({WriteDocument("start.svf", "text")}));
  Command(51022);
  EXPECT_TRUE(Frame()->GetFrameImpl().IsFullScreen());
  Command(51022);
  EXPECT_FALSE(Frame()->GetFrameImpl().IsFullScreen());
  EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(MainFrameTest, TheDocumentsContextMenuOpensAsALibraryPopup) {
  ASSERT_TRUE(Start());
  CMDIChildWnd* pChild = Frame()->MDIGetActive();
  ASSERT_NE(pChild, nullptr);
  CWnd* pView = pChild->GetActiveView();
  ASSERT_NE(pView, nullptr);
  pView->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 200));
  pView->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(200, 200));
  apptest::RunIdle();
  CKitPopupMenu* pPopup = CKitPopupMenu::GetActiveMenu();
  ASSERT_NE(pPopup, nullptr);
  EXPECT_GT(pPopup->GetMenuBar()->GetCount(), 3);
  pPopup->SendMessage(WM_CLOSE);
  apptest::RunIdle();
}

TEST_F(MainFrameTest, FormatAndStandardBarsCarryTheirBoxesAndTheColourButton) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  TEXTMETRICA metrics{};
  HDC hdc = ::GetDC(nullptr);
  HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
  ::GetTextMetricsA(hdc, &metrics);
  ::SelectObject(hdc, hOld);
  ::ReleaseDC(nullptr, hdc);
  const int w = metrics.tmAveCharWidth;

  CFormatBar& format = pFrame->GetFormatBar();
  auto* pFont = DYNAMIC_DOWNCAST(CKitToolbarFontCombo, format.GetButton(format.CommandToIndex(5903)));
  auto* pSize = DYNAMIC_DOWNCAST(CKitToolbarHanziFontSizeCombo, format.GetButton(format.CommandToIndex(5904)));
  auto* pStyle = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, format.GetButton(format.CommandToIndex(5905)));
  auto* pColor = DYNAMIC_DOWNCAST(CKitColorMenuButton, format.GetButton(format.CommandToIndex(20132)));
  ASSERT_NE(pFont, nullptr);
  ASSERT_NE(pSize, nullptr);
  ASSERT_NE(pStyle, nullptr);
  ASSERT_NE(pColor, nullptr);
  EXPECT_EQ(pFont->GetWidth(), w * 352 / 10);
  EXPECT_EQ(pSize->GetWidth(), (20 * w + 30) / 3);
  EXPECT_EQ(pStyle->GetWidth(), 20 * w + 10);
  EXPECT_EQ(pColor->GetColors().GetSize(), 40);
  EXPECT_EQ(pColor->GetAutomaticColor(), RGB(0, 0, 0));

  CStandardBar& standard = pFrame->GetStandardBar();
  auto* pZoom = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, standard.GetButton(standard.CommandToIndex(51270)));
  ASSERT_NE(pZoom, nullptr);
  EXPECT_EQ(pZoom->GetWidth(), 80);
}

TEST_F(MainFrameTest, TheEngineShowsTheCaretFormatInTheFormatBarsBoxes) {
  ASSERT_TRUE(Start());
  CPelmora* pEngine = ActiveEngine();
  ASSERT_NE(pEngine, nullptr);
  pEngine->UpdateCaret();
  CFormatBar& format = Frame()->GetFormatBar();
  auto* pSize = DYNAMIC_DOWNCAST(CKitToolbarHanziFontSizeCombo, format.GetButton(format.CommandToIndex(5904)));
  auto* pStyle = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, format.GetButton(format.CommandToIndex(5905)));
  ASSERT_NE(pSize, nullptr);
  ASSERT_NE(pStyle, nullptr);
  // The size list for 宋体 (points, then the Chinese names) and the caret's size shown.
  EXPECT_EQ(pSize->GetCount(), 32);
  EXPECT_GT(pSize->GetTwipSize(), 0);
  // The paragraph styles of the caret's paragraph, one of them chosen.
  EXPECT_GT(pStyle->GetCount(), 0);
  EXPECT_GE(pStyle->GetCurSel(), 0);
  // What the view reads back through the toolbar lookup.
  ASSERT_NE(GetEditorToolbarLookup(), nullptr);
  int nTwips = 0;
  ASSERT_TRUE(GetEditorToolbarLookup()->GetComboTwipSize(5904, nTwips));
  EXPECT_EQ(nTwips, pSize->GetTwipSize());
}

TEST_F(MainFrameTest, TextColourPopupShowsTheEnginesFortyColoursAutomaticAndMore) {
  ASSERT_TRUE(Start());
  CFormatBar& format = Frame()->GetFormatBar();
  auto* pColor = DYNAMIC_DOWNCAST(CKitColorMenuButton, format.GetButton(format.CommandToIndex(20132)));
  ASSERT_NE(pColor, nullptr);
  ASSERT_TRUE(format.DropDownMenu(pColor));
  apptest::RunIdle();
  CKitPopupMenu* pPopup = CKitPopupMenu::GetActiveMenu();
  ASSERT_NE(pPopup, nullptr);
  pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  apptest::RunIdle();
  EXPECT_TRUE(HeadlessSaveWindowPng(pPopup->GetSafeHwnd(),
                                    (std::string(TAVERIX_TEST_OUTPUT) + "/editor_text_colour_popup.png").c_str()));
  pPopup->SendMessage(WM_CLOSE);
  apptest::RunIdle();
}

TEST_F(MainFrameTest, ZoomBoxIsFilledOnceWhileADocumentIsOpen) {
  ASSERT_TRUE(Start());
  CStandardBar& standard = Frame()->GetStandardBar();
  auto* pZoom = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, standard.GetButton(standard.CommandToIndex(51270)));
  ASSERT_NE(pZoom, nullptr);
  CRecordingCmdUI first = Update(51270);
  EXPECT_TRUE(first.bEnabled);
  const char* kItems[] = {"1200%", "600%", "300%", "200%", "150%", "100%", "75%",
                          "50%",   "25%",  "10%",  "文字宽度", "页面宽度", "整页"};
  ASSERT_EQ(pZoom->GetCount(), 13);
  for (int i = 0; i < 13; ++i) EXPECT_STREQ(pZoom->GetItem(i), kItems[i]) << i;
  Update(51270);
  EXPECT_EQ(pZoom->GetCount(), 13);

  // Without a document the box is disabled.
  Frame()->MDIGetActive()->SendMessage(WM_CLOSE);
  EXPECT_FALSE(Update(51270).bEnabled);
}

TEST_F(MainFrameTest, ToggleCommandsShowAndHideTheirBarsAndCheckFollows) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  const struct {
    UINT nID;
    CKitToolBar* pBar;
  } kToggles[] = {
      {59392, &pFrame->GetStandardBar()},       {11003, &pFrame->GetFormatBar()},
      {11100, pFrame->GetToolBar(TOOLBAR_FORMULA)},
      {11200, pFrame->GetToolBar(TOOLBAR_SYMBOL)}, {11300, pFrame->GetToolBar(TOOLBAR_GEOMETRY)},
      {11400, pFrame->GetToolBar(TOOLBAR_PHYSICS)}, {11500, pFrame->GetToolBar(TOOLBAR_CHEMISTRY)},
      {11600, pFrame->GetToolBar(TOOLBAR_LIBERAL_ARTS)}, {11005, pFrame->GetToolBar(TOOLBAR_DRAWING)},
      {11004, pFrame->GetToolBar(TOOLBAR_TABLE)},
  };
  for (const auto& toggle : kToggles) {
    ASSERT_TRUE(toggle.pBar->IsWindowVisible()) << toggle.nID;
    EXPECT_EQ(Update(toggle.nID).nChecked, 1) << toggle.nID;
    Command(toggle.nID);
    EXPECT_FALSE(toggle.pBar->IsWindowVisible()) << toggle.nID;
    EXPECT_EQ(Update(toggle.nID).nChecked, 0) << toggle.nID;
    Command(toggle.nID);
    EXPECT_TRUE(toggle.pBar->IsWindowVisible()) << toggle.nID;
  }
  // The customisation sheet and the windows dialog can be opened.
  EXPECT_TRUE(Update(11000).bEnabled);
  EXPECT_TRUE(Update(20201).bEnabled);
  // User toolbar items: disabled while the toolbar does not exist.
  EXPECT_FALSE(Update(14901).bEnabled);
}

// A floating toolbar hidden from the view menu takes its floating frame along; closed with the
// frame's close button, the view menu brings both back and checks its item again. A minimised
// main frame hides the frame and shows it again when restored.
TEST_F(MainFrameTest, AFloatingToolbarGoesAndComesBackWithItsFrame) {
  ASSERT_TRUE(Start());
  CKitToolBar* pBar = Frame()->GetToolBar(TOOLBAR_SYMBOL);
  ASSERT_NE(pBar, nullptr);
  ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 300, 500, 340), KIT_DM_UNKNOWN, true));
  apptest::RunIdle();
  CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  ASSERT_TRUE(pMiniFrame->IsWindowVisible());
  auto expectShown = [&](bool bShown) {
    EXPECT_EQ(pMiniFrame->IsWindowVisible() != FALSE, bShown);
    EXPECT_EQ(pBar->IsWindowVisible() != FALSE, bShown);
    EXPECT_EQ(Update(ID_VIEW_SYMBOL_BAR).nChecked, bShown ? 1 : 0);
  };
  {
    SCOPED_TRACE("hidden from the view menu");
    Command(ID_VIEW_SYMBOL_BAR);
    apptest::RunIdle();
    expectShown(false);
    Command(ID_VIEW_SYMBOL_BAR);
    apptest::RunIdle();
    expectShown(true);
  }
  {
    SCOPED_TRACE("closed with the frame's close button");
    pMiniFrame->SendMessage(WM_CLOSE);
    apptest::RunIdle();
    expectShown(false);
    Command(ID_VIEW_SYMBOL_BAR);
    apptest::RunIdle();
    expectShown(true);
  }
  {
    SCOPED_TRACE("the main frame minimised and restored");
    Frame()->ShowWindow(SW_MINIMIZE);
    apptest::RunIdle();
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    Frame()->ShowWindow(SW_RESTORE);
    apptest::RunIdle();
    expectShown(true);
  }
}

TEST_F(MainFrameTest, ToolbarsSubmenuListsTheBarsTheUserToolbarsAndCustomize) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  ASSERT_NE(pFrame->GetFrameImpl().CreateNewToolBar("我的工具栏"), nullptr);
  ASSERT_NE(pFrame->GetFrameImpl().CreateNewToolBar("第二个"), nullptr);

  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 11001, "工具栏(&T)");
  auto* pPopup = new CKitPopupMenu;
  pPopup->SetAutoDestroy(FALSE);
  ASSERT_TRUE(pPopup->Create(pFrame, 100, 100, menu.GetSafeHmenu(), FALSE, TRUE));
  // The popup asked the frame while it was created: the placeholder became the bars' list.
  CKitPopupMenuBar* pItems = pPopup->GetMenuBar();
  std::vector<UINT> ids;
  std::vector<std::string> texts;
  for (int i = 0; i < pItems->GetCount(); ++i) {
    ids.push_back(pItems->GetItemID(i));
    texts.push_back(std::string(pItems->GetButtonText(i)));
  }
  const std::vector<UINT> kIds = {59392, 11003, 11005, 11004, 11100, 11200, 11300, 11400,
                                  11500, 11600, 14901, 14902, 0,     11000};
  EXPECT_EQ(ids, kIds);
  ASSERT_EQ(texts.size(), kIds.size());
  EXPECT_EQ(texts[10], "我的工具栏");
  EXPECT_EQ(texts[11], "第二个");
  EXPECT_EQ(texts[13], "自定义(&C)...");
  pPopup->SendMessage(WM_CLOSE);

  // With the customisation sheet open the submenu is not rebuilt.
  Command(11000);
  CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet();
  ASSERT_NE(pSheet, nullptr);
  // The documents take no input while the sheet is open; the bars do.
  EXPECT_FALSE(::IsWindowEnabled(pFrame->m_hWndMDIClient));
  EXPECT_TRUE(pFrame->GetToolBar(TOOLBAR_DRAWING)->IsWindowEnabled());
  EXPECT_TRUE(pFrame->GetMenuBar().IsWindowEnabled());
  EXPECT_FALSE(Update(11000).bEnabled) << "one sheet at a time";
  auto* pSecond = new CKitPopupMenu;
  pSecond->SetAutoDestroy(FALSE);
  EXPECT_FALSE(pSecond->Create(pFrame, 100, 100, menu.GetSafeHmenu(), FALSE, TRUE));
  pSheet->SendMessage(WM_COMMAND, IDCANCEL);
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitToolbarCustomize::GetOpenSheet(), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(pFrame->m_hWndMDIClient));

  // The user toolbars' items toggle them.
  EXPECT_TRUE(Update(14901).bEnabled);
  EXPECT_FALSE(Update(14903).bEnabled);
}

// The document's three context menus are registered by these names under their menus, and the
// Menu page of Customize lists them so (after its separator line, sorted).
TEST_F(MainFrameTest, CustomizeListsTheContextMenusByTheirNames) {
  ASSERT_TRUE(Start());
  ASSERT_NE(g_pContextMenuManager, nullptr);
  const std::pair<const char*, UINT> kMenus[] = {
      {"Context Menu", 112}, {"Table Context Menu", 907}, {"Object Context Menu", 532}};
  for (const auto& [name, id] : kMenus) {
    UINT uiId = 0;
    EXPECT_NE(g_pContextMenuManager->GetMenuByName(name, &uiId), nullptr) << name;
    EXPECT_EQ(uiId, id) << name;
  }
  Command(11000);
  CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet();
  ASSERT_NE(pSheet, nullptr);
  ASSERT_NE(pSheet->GetMenuPage(), nullptr);
  pSheet->SetActivePage(pSheet->GetMenuPage());
  HeadlessRunUntilIdle();
  auto* pList = static_cast<CComboBox*>(pSheet->GetMenuPage()->GetDlgItem(16622));
  ASSERT_NE(pList, nullptr);
  std::vector<std::string> names;
  for (int i = 1; i < pList->GetCount(); ++i) {
    CString str;
    pList->GetLBText(i, str);
    names.emplace_back(str);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Context Menu", "Object Context Menu", "Table Context Menu"}));
  pSheet->SendMessage(WM_COMMAND, IDCANCEL);
  HeadlessRunUntilIdle();
}

TEST_F(MainFrameTest, TheToolbarsPageMakesRenamesAndDeletesUserToolbars) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  Command(11000);
  CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet();
  ASSERT_NE(pSheet, nullptr);
  pSheet->SetActivePage(1);
  HeadlessRunUntilIdle();
  CKitToolbarsPage* pPage = pSheet->GetToolbarsPage();
  CKitExCheckList& list = pPage->m_wndToolbarList;
  // The name dialog answers with the name as a user types it and presses OK.
  auto answerName = [](const char* lpszName) {
    HeadlessOnIdle([lpszName](int) {
      HWND hDlg = ::GetActiveWindow();
      ::SetDlgItemTextA(hDlg, 16516, lpszName);
      ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(16516, EN_UPDATE), (LPARAM)::GetDlgItem(hDlg, 16516));
      ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
    });
  };
  auto indexOf = [&](const char* lpszName) {
    for (int i = 0; i < list.GetCount(); ++i) {
      CString str;
      list.GetText(i, str);
      if (str == lpszName) return i;
    }
    return -1;
  };

  answerName("Zeta");
  pPage->OnNewToolbar();
  CKitControlBar* pUser = pFrame->GetFrameImpl().GetUserToolbarByIndex(0);
  ASSERT_NE(pUser, nullptr);
  const int iNew = indexOf("Zeta");
  ASSERT_GE(iNew, 0);
  EXPECT_EQ(list.GetCurSel(), iNew);
  EXPECT_EQ(list.GetCheck(iNew), 1);
  EXPECT_EQ(pPage->GetSelectedToolbar(), pUser);
  EXPECT_TRUE(pPage->m_btnRename.IsWindowEnabled());
  EXPECT_TRUE(pPage->m_btnDelete.IsWindowEnabled());

  // Renamed: sorted anew, still checked, the bar's own name changed.
  answerName("Alpha");
  pPage->OnRenameToolbar();
  EXPECT_EQ(indexOf("Zeta"), -1);
  const int iRenamed = indexOf("Alpha");
  ASSERT_GE(iRenamed, 0);
  EXPECT_EQ(list.GetCurSel(), iRenamed);
  EXPECT_EQ(list.GetCheck(iRenamed), 1);
  CString strName;
  pUser->GetWindowText(strName);
  EXPECT_STREQ(strName, "Alpha");

  // Deleted after the question.
  CMessageBoxRecorder boxes;
  boxes.QueueAnswer(IDYES);
  pPage->OnDeleteToolbar();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "Do you really want to delete the toolbar 'Alpha'?");
  EXPECT_EQ(indexOf("Alpha"), -1);
  EXPECT_EQ(pFrame->GetFrameImpl().GetUserToolbarByIndex(0), nullptr);
  pSheet->SendMessage(WM_COMMAND, IDCANCEL);
  HeadlessRunUntilIdle();
}

// Reset All on the Toolbars page leaves only the images the toolbars' resources gave the
// commands: a user image bound to a command and a changed image are gone.
TEST_F(MainFrameTest, ResetAllLeavesOnlyTheToolbarsDefaultCommandImages) {
  ASSERT_TRUE(Start());
  const std::map<UINT, int>& defaults = CKitToolBar::GetDefaultImages();
  ASSERT_NE(defaults.find(57601), defaults.end()) << "打开 on the standard toolbar";
  const int iOpen = defaults.at(57601);
  CKitCommandManager* pCommands = GetCommandManager();
  pCommands->SetCmdImage(57601, iOpen + 1, FALSE);
  pCommands->SetCmdImage(57603, 0, TRUE);
  Command(11000);
  CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet();
  ASSERT_NE(pSheet, nullptr);
  pSheet->SetActivePage(1);
  HeadlessRunUntilIdle();
  {
    CMessageBoxRecorder boxes;
    boxes.QueueAnswer(IDNO);
    pSheet->GetToolbarsPage()->OnResetAllToolbars();
    EXPECT_EQ(pCommands->GetCmdImage(57601, FALSE), iOpen + 1) << "No changes nothing";
    boxes.QueueAnswer(IDYES);
    pSheet->GetToolbarsPage()->OnResetAllToolbars();
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().text, "All your changes will be lost! Do you really want to reset all toolbars and menus?");
  }
  EXPECT_EQ(pCommands->GetCmdImage(57601, FALSE), iOpen);
  EXPECT_EQ(pCommands->GetCmdImage(57603, TRUE), -1);
  for (const auto& [uiCmd, iImage] : defaults) EXPECT_EQ(pCommands->GetCmdImage(uiCmd, FALSE), iImage) << uiCmd;
  pSheet->SendMessage(WM_COMMAND, IDCANCEL);
  HeadlessRunUntilIdle();
}

TEST_F(MainFrameTest, TheKeyboardPageAssignsAndRemovesShortcutsInTheLiveTable) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  Command(11000);
  CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet();
  ASSERT_NE(pSheet, nullptr);
  ASSERT_TRUE(pSheet->SetActivePage(pSheet->GetKeyboardPage()));
  HeadlessRunUntilIdle();
  CKitKeyboardPage* pPage = pSheet->GetKeyboardPage();
  // All commands (the last category), the frame's default table.
  pPage->m_wndCategoryList.SetCurSel(pPage->m_wndCategoryList.GetCount() - 1);
  pPage->OnSelchangeCategory();
  CString strTarget;
  pPage->m_wndViewTypeList.GetLBText(pPage->m_wndViewTypeList.GetCurSel(), strTarget);
  EXPECT_STREQ(strTarget, "Default");
  // New (57600), which Ctrl+N runs.
  int iNew = -1;
  for (int i = 0; i < pPage->m_wndCommandsList.GetCount() && iNew < 0; ++i)
    if (reinterpret_cast<CKitToolbarButton*>(pPage->m_wndCommandsList.GetItemData(i))->m_nID == 57600) iNew = i;
  ASSERT_GE(iNew, 0);
  pPage->m_wndCommandsList.SetCurSel(iNew);
  pPage->OnSelchangeCommandsList();
  ASSERT_GE(pPage->m_wndCurrentKeysList.GetCount(), 1) << "Ctrl+N";
  auto key = [&](UINT message, UINT vk) {
    MSG msg{pPage->m_wndNewKey.GetSafeHwnd(), message, vk, 0, 0, {0, 0}};
    pPage->m_wndNewKey.PreTranslateMessage(&msg);
    HeadlessRunUntilIdle();
  };
  auto typeKey = [&](UINT vk) {
    key(WM_LBUTTONDOWN, 0);  // a click in the box first: the next key counts
    key(WM_KEYDOWN, VK_CONTROL);
    EXPECT_FALSE(pPage->m_wndNewKey.IsKeyDefined()) << "Ctrl alone completes no key";
    key(WM_KEYDOWN, vk);
    key(WM_KEYUP, vk);
    key(WM_KEYUP, VK_CONTROL);
  };
  // A key in use names its holder and cannot be assigned (the table's Ctrl+O carries FNOINVERT,
  // the typed one does not: they are the same key).
  typeKey('O');
  EXPECT_TRUE(pPage->m_wndNewKey.IsKeyDefined());
  EXPECT_STRNE(pPage->m_strAssignedTo, "[Unassigned]");
  EXPECT_FALSE(pPage->m_wndAssignButton.IsWindowEnabled());
  // A free key: "[Unassigned]", assigned into the live table at once.
  typeKey(VK_F12);
  EXPECT_STREQ(pPage->m_strAssignedTo, "[Unassigned]");
  ASSERT_TRUE(pPage->m_wndAssignButton.IsWindowEnabled());
  const int nKeysBefore = pPage->m_wndCurrentKeysList.GetCount();
  pPage->OnAssign();
  EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), nKeysBefore + 1);
  auto tableHas = [&](WORD key, WORD cmd) {
    HACCEL hAccel = pFrame->GetDefaultAccelerator();
    const int n = ::CopyAcceleratorTableA(hAccel, nullptr, 0);
    std::vector<ACCEL> entries((size_t)n);
    ::CopyAcceleratorTableA(hAccel, entries.data(), n);
    for (const ACCEL& a : entries)
      if (a.key == key && a.cmd == cmd && (a.fVirt & FCONTROL)) return true;
    return false;
  };
  const WORD wNew = (WORD)reinterpret_cast<CKitToolbarButton*>(pPage->m_wndCommandsList.GetItemData(iNew))->m_nID;
  EXPECT_TRUE(tableHas(VK_F12, wNew));
  // Removed again: gone from the live table.
  for (int i = 0; i < pPage->m_wndCurrentKeysList.GetCount(); ++i) {
    CString strKey;
    pPage->m_wndCurrentKeysList.GetText(i, strKey);
    if (strKey.Find("F12") >= 0) pPage->m_wndCurrentKeysList.SetCurSel(i);
  }
  pPage->OnSelchangeCurrentKeysList();
  ASSERT_TRUE(pPage->m_wndRemoveButton.IsWindowEnabled());
  pPage->OnRemove();
  EXPECT_FALSE(tableHas(VK_F12, wNew));
  EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), nKeysBefore);
  // Assigned again, and Reset All after Yes: the tables are the resources' again.
  typeKey(VK_F12);
  pPage->OnAssign();
  ASSERT_TRUE(tableHas(VK_F12, wNew));
  {
    CMessageBoxRecorder boxes;
    boxes.QueueAnswer(IDYES);
    pPage->OnResetAll();
    EXPECT_EQ(boxes.Count(), 1u);
  }
  EXPECT_FALSE(tableHas(VK_F12, wNew));
  EXPECT_TRUE(tableHas('N', wNew)) << "Ctrl+N is back";
  EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), nKeysBefore);
  pSheet->SendMessage(WM_COMMAND, IDCANCEL);
  HeadlessRunUntilIdle();
}

TEST_F(MainFrameTest, ChildFrameShowsMaximisedWithoutSystemMenu) {
  ASSERT_TRUE(Start());
  auto* pChild = DYNAMIC_DOWNCAST(CChildFrame, Frame()->MDIGetActive());
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetStyle() & WS_SYSMENU, 0u);
  for (int nShow : {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_RESTORE}) {
    pChild->ActivateFrame(nShow);
    EXPECT_TRUE(pChild->IsZoomed()) << nShow;
  }
}

// A shortcut assigned in the frame's table is there again after the editor is started anew.
TEST_F(MainFrameTest, AnAssignedShortcutSurvivesTheRestart) {
  auto tableHas = [&](WORD key, WORD cmd) {
    HACCEL hAccel = Frame()->GetDefaultAccelerator();
    const int n = ::CopyAcceleratorTableA(hAccel, nullptr, 0);
    std::vector<ACCEL> entries((size_t)std::max(n, 0));
    ::CopyAcceleratorTableA(hAccel, entries.data(), n);
    for (const ACCEL& a : entries)
      if (a.key == key && a.cmd == cmd && (a.fVirt & FCONTROL) && (a.fVirt & FSHIFT)) return true;
    return false;
  };
  ASSERT_TRUE(Start());
  Command(11000);
  CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet();
  ASSERT_NE(pSheet, nullptr);
  ASSERT_TRUE(pSheet->SetActivePage(pSheet->GetKeyboardPage()));
  HeadlessRunUntilIdle();
  CKitKeyboardPage* pPage = pSheet->GetKeyboardPage();
  pPage->m_wndCategoryList.SetCurSel(pPage->m_wndCategoryList.GetCount() - 1);
  pPage->OnSelchangeCategory();
  int iOpen = -1;
  for (int i = 0; i < pPage->m_wndCommandsList.GetCount() && iOpen < 0; ++i)
    if (reinterpret_cast<CKitToolbarButton*>(pPage->m_wndCommandsList.GetItemData(i))->m_nID == 57601) iOpen = i;
  ASSERT_GE(iOpen, 0);
  pPage->m_wndCommandsList.SetCurSel(iOpen);
  pPage->OnSelchangeCommandsList();
  auto key = [&](UINT message, UINT vk) {
    MSG msg{pPage->m_wndNewKey.GetSafeHwnd(), message, vk, 0, 0, {0, 0}};
    pPage->m_wndNewKey.PreTranslateMessage(&msg);
    HeadlessRunUntilIdle();
  };
  key(WM_LBUTTONDOWN, 0);
  key(WM_KEYDOWN, VK_CONTROL);
  key(WM_KEYDOWN, VK_SHIFT);
  key(WM_KEYDOWN, VK_F7);
  key(WM_KEYUP, VK_F7);
  key(WM_KEYUP, VK_SHIFT);
  key(WM_KEYUP, VK_CONTROL);
  ASSERT_TRUE(pPage->m_wndAssignButton.IsWindowEnabled());
  pPage->OnAssign();
  EXPECT_TRUE(tableHas(VK_F7, 57601));
  // The other pages looked at before the sheet closes.
  for (int i = 0; i < pSheet->GetPageCount(); ++i) {
    pSheet->SetActivePage(i);
    HeadlessRunUntilIdle();
  }
  EXPECT_TRUE(tableHas(VK_F7, 57601));
  pSheet->SendMessage(WM_COMMAND, IDCANCEL);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(tableHas(VK_F7, 57601));
  HeadlessRunUntilIdle();
  // Closed as the user does, then started again on the same store.
  Frame()->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  Stop();
  ASSERT_TRUE(Start());
  EXPECT_TRUE(tableHas(VK_F7, 57601));
}

// 视图(V) ▸ 工具栏(T) opens the toolbars as a submenu whose items answer to the frame, as the
// menu's own items do: the bars' checks, and 自定义(&C)... enabled and opening the sheet.
TEST_F(MainFrameTest, TheToolbarsSubmenuOfTheViewMenuOpensTheCustomizationSheet) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  auto clickAt = [](CWnd* pWnd, CRect rect) {
    pWnd->ClientToScreen(&rect);
    HeadlessMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
    apptest::RunIdle();
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
    apptest::RunIdle();
  };
  CKitMenuBar& menuBar = pFrame->GetMenuBar();
  int iViewMenu = -1;
  for (int i = 0; i < menuBar.GetCount(); ++i)
    if (std::string(menuBar.GetButtonText(i)) == "视图(&V)") iViewMenu = i;
  ASSERT_GE(iViewMenu, 0);
  clickAt(&menuBar, menuBar.GetButton(iViewMenu)->Rect());
  CKitPopupMenu* pView = CKitPopupMenu::GetActiveMenu();
  ASSERT_NE(pView, nullptr);
  ASSERT_EQ(std::string(pView->GetMenuBar()->GetButtonText(0)), "工具栏(&T)");
  clickAt(pView->GetMenuBar(), pView->GetMenuBar()->GetButton(0)->Rect());
  CKitPopupMenu* pToolbars = CKitPopupMenu::GetActiveMenu();
  ASSERT_TRUE(pToolbars != nullptr && pToolbars != pView);
  CKitPopupMenuBar* pItems = pToolbars->GetMenuBar();
  const int iLast = pItems->GetCount() - 1;
  ASSERT_EQ(pItems->GetItemID(iLast), 11000u);
  for (int i = 0; i <= iLast; ++i) {
    if (pItems->GetItemID(i) == 0) continue;
    EXPECT_EQ(pItems->GetButton(i)->m_nStyle & KIT_TBBS_DISABLED, 0u) << pItems->GetItemID(i);
  }
  EXPECT_NE(pItems->GetButton(1)->m_nStyle & KIT_TBBS_CHECKED, 0u) << "the format bar shows";
  clickAt(pItems, pItems->GetButton(iLast)->Rect());
  CKitToolbarCustomize* pSheet = CKitToolbarCustomize::GetOpenSheet();
  ASSERT_NE(pSheet, nullptr);
  pSheet->SendMessage(WM_COMMAND, IDCANCEL);
  apptest::RunIdle();
}

// The Window menu ends with "&Windows..."; chosen with the mouse it shows the library's windows
// dialog over the documents. The editor's documents have no system menu, so the dialog offers no
// arranging; its Activate brings the chosen document to the front.
TEST_F(MainFrameTest, TheWindowMenuOpensTheWindowsDialog) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  CMDIChildWnd* pFirst = pFrame->MDIGetActive();
  ASSERT_NE(pFirst, nullptr);
  Command(ID_FILE_NEW);
  CMDIChildWnd* pSecond = pFrame->MDIGetActive();
  ASSERT_TRUE(pSecond != nullptr && pSecond != pFirst);
  CString strFirst, strSecond;
  pFirst->GetWindowText(strFirst);
  pSecond->GetWindowText(strSecond);

  auto clickAt = [](CWnd* pWnd, CRect rect) {
    pWnd->ClientToScreen(&rect);
    HeadlessMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
    apptest::RunIdle();
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
    apptest::RunIdle();
  };
  CKitMenuBar& menuBar = pFrame->GetMenuBar();
  int iWindowMenu = -1;
  for (int i = 0; i < menuBar.GetCount(); ++i)
    if (std::string(menuBar.GetButtonText(i)) == "窗口(&W)") iWindowMenu = i;
  ASSERT_GE(iWindowMenu, 0);
  clickAt(&menuBar, menuBar.GetButton(iWindowMenu)->Rect());
  CKitPopupMenu* pPopup = CKitPopupMenu::GetActiveMenu();
  ASSERT_NE(pPopup, nullptr);
  CKitPopupMenuBar* pItems = pPopup->GetMenuBar();
  ASSERT_GT(pItems->GetCount(), 0);
  const int iLast = pItems->GetCount() - 1;
  ASSERT_EQ(pItems->GetItemID(iLast), 20201u);
  EXPECT_EQ(std::string(pItems->GetButtonText(iLast)), "&Windows...");

  std::vector<std::string> titles, selected;
  std::vector<BOOL> arrangingShown;
  int nWaits = 0;
  std::function<void(int)> script = [&](int) {
    auto* pDlg = dynamic_cast<CKitWindowsManagerDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    if (pDlg == nullptr) {
      // Not shown yet: wait for the next idle moment.
      if (++nWaits < 20) HeadlessOnIdle(script);
      return;
    }
    auto* pList = static_cast<CListBox*>(pDlg->GetDlgItem(16923));
    for (int i = 0; i < pList->GetCount(); ++i) {
      CString str;
      pList->GetText(i, str);
      titles.emplace_back((LPCSTR)str);
      if (pList->GetSel(i) > 0) selected.emplace_back((LPCSTR)str);
    }
    for (int nID : {16924, 16925, 16926, 16928}) arrangingShown.push_back(pDlg->GetDlgItem(nID)->IsWindowVisible());
    // The first document chosen and activated.
    pList->SetSel(-1, FALSE);
    for (int i = 0; i < pList->GetCount(); ++i)
      if ((HWND)pList->GetItemData(i) == pFirst->GetSafeHwnd()) pList->SetSel(i, TRUE);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(16923, LBN_SELCHANGE), (LPARAM)pList->GetSafeHwnd());
    CWnd* pActivate = pDlg->GetDlgItem(16920);
    CRect rect;
    pActivate->GetClientRect(&rect);
    pActivate->ClientToScreen(&rect);
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
  };
  HeadlessOnIdle(script);
  clickAt(pItems, pItems->GetButton(iLast)->Rect());

  std::vector<std::string> expected = {(LPCSTR)strFirst, (LPCSTR)strSecond};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(titles, expected);
  EXPECT_EQ(selected, std::vector<std::string>{(LPCSTR)strSecond});
  EXPECT_EQ(arrangingShown, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
  EXPECT_EQ(pFrame->MDIGetActive(), pFirst);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
}

// Every shortcut a menu item of the document window names after its tab is a key of the
// document window's accelerator table bound to that item's command (Del excepted: the view
// takes that key itself).
TEST_F(MainFrameTest, EveryShortcutTheMenusShowIsAKeyOfTheDocumentWindow) {
  ASSERT_TRUE(Start());
  HACCEL hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCE(111));
  ASSERT_NE(hAccel, nullptr);
  std::vector<ACCEL> entries((size_t)::CopyAcceleratorTableA(hAccel, nullptr, 0));
  ::CopyAcceleratorTableA(hAccel, entries.data(), (int)entries.size());
  std::set<std::pair<std::string, UINT>> keys;
  for (const ACCEL& a : entries) {
    CString strKey;
    CKitKeyHelper(&a).ToText(strKey);
    keys.insert({std::string((LPCSTR)strKey), (UINT)a.cmd});
  }
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(111));
  int nShown = 0;
  std::vector<std::string> missing;
  auto walk = [&](auto&& self, HMENU hMenu) -> void {
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
      if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
        self(self, hSub);
        continue;
      }
      char szText[256] = {};
      ::GetMenuStringA(hMenu, (UINT)i, szText, sizeof szText, MF_BYPOSITION);
      const char* pTab = std::strchr(szText, '\t');
      if (pTab == nullptr || std::strcmp(pTab + 1, "Del") == 0) continue;
      ++nShown;
      const UINT nID = ::GetMenuItemID(hMenu, i);
      if (keys.count({pTab + 1, nID}) == 0) missing.push_back(std::string(pTab + 1) + " " + std::to_string(nID));
    }
  };
  walk(walk, menu.GetSafeHmenu());
  EXPECT_GE(nShown, 10);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// A palette dropped from a subject toolbar shows its items' pictures (toolbar buttons drawn
// from a strip the palette prepares).
TEST_F(MainFrameTest, APaletteDroppedFromAToolbarShowsItsItems) {
  ASSERT_TRUE(Start());
  CKitPopupMenu* pMenu = DropPalette(TOOLBAR_GEOMETRY, 3);
  ASSERT_NE(pMenu, nullptr);
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  ASSERT_GT(pItems->GetCount(), 4);
  // Every one of the first items has ink of its own on the palette's ground.
  for (int i = 0; i < 4; ++i) {
    CRect rectItem = pItems->GetButton(i)->Rect();
    pItems->ClientToScreen(&rectItem);
    const COLORREF clrGround = HeadlessScreenPixel(rectItem.left + 1, rectItem.top + 1);
    int nInk = 0;
    for (int y = rectItem.top + 2; y < rectItem.bottom - 2; ++y)
      for (int x = rectItem.left + 2; x < rectItem.right - 2; ++x) nInk += HeadlessScreenPixel(x, y) != clrGround;
    EXPECT_GT(nInk, 10) << "item " << i;
  }
  HeadlessKeyPress(VK_ESCAPE);
  apptest::RunIdle();
}

// Escape closing a palette gives the keyboard back to the document; a click into the document
// keeps it there, and what is typed then goes into the text.
TEST_F(MainFrameTest, AClickIntoTheDocumentAfterAPaletteClosedByEscapeTakesTheKeys) {
  ASSERT_TRUE(Start());
  CPelmora* pEngine = ActiveEngine();
  ASSERT_NE(pEngine, nullptr);
  CWnd* pView = Frame()->MDIGetActive()->GetActiveView();
  CKitPopupMenu* pMenu = DropPalette(TOOLBAR_FORMULA, 1);
  ASSERT_NE(pMenu, nullptr);
  const HWND hMenu = pMenu->GetSafeHwnd();
  pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  apptest::RunIdle();
  EXPECT_FALSE(::IsWindow(hMenu));
  EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
  CRect rectView;
  pView->GetWindowRect(&rectView);
  HeadlessClick(rectView.CenterPoint().x, rectView.CenterPoint().y);
  apptest::RunIdle();
  EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
  HeadlessType("xy");
  apptest::RunIdle();
  const std::string strText((LPCSTR)pEngine->m_strText, pEngine->m_strText.GetLength());
  EXPECT_NE(strText.find("xy"), std::string::npos) << strText;
}

// A palette closed without a choice, by Escape or by a second click on its button, gives the
// keyboard back to the document: Enter and letters typed then go into the text.
TEST_F(MainFrameTest, APaletteClosedWithoutAChoiceGivesTheKeysBackToTheDocument) {
  ASSERT_TRUE(Start());
  CPelmora* pEngine = ActiveEngine();
  ASSERT_NE(pEngine, nullptr);
  CWnd* pView = Frame()->MDIGetActive()->GetActiveView();
  const struct {
    const char* what;
    UINT nToolbar;
    int nButton;
    bool bSecondClick;
  } cases[] = {
      {"Escape on the formula palette", TOOLBAR_FORMULA, 1, false},
      {"a second click on the formula palette", TOOLBAR_FORMULA, 1, true},
      {"Escape on the geometry palette", TOOLBAR_GEOMETRY, 3, false},
      {"a second click on the geometry palette", TOOLBAR_GEOMETRY, 3, true},
  };
  std::string strTyped;
  for (const auto& c : cases) {
    pView->SetFocus();
    Pump();
    CKitPopupMenu* pMenu = DropPalette(c.nToolbar, c.nButton);
    ASSERT_NE(pMenu, nullptr) << c.what;
    const HWND hMenu = pMenu->GetSafeHwnd();
    if (c.bSecondClick) {
      DropPalette(c.nToolbar, c.nButton);
    } else {
      HeadlessKeyPress(VK_ESCAPE);
    }
    Pump();
    EXPECT_FALSE(::IsWindow(hMenu)) << c.what;
    EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd()) << c.what;
    HeadlessKeyPress(VK_RETURN);
    HeadlessKeyPress('K');
    HeadlessType("x");
    Pump();
    strTyped += "\rkx";
    const std::string strText((LPCSTR)pEngine->m_strText, pEngine->m_strText.GetLength());
    EXPECT_NE(strText.find(strTyped), std::string::npos) << c.what << ": " << strText;
  }
  ExpectRoundTrip(pEngine, "palette_closed_keys.svf");
}

// Esc closing a menu opened by a click leaves the keyboard with the menu bar, its title
// highlighted; a second Esc gives it back to the document, and what is typed then is text.
TEST_F(MainFrameTest, EscAfterAClickedMenuKeepsItsTitleHighlightedAndASecondEscGivesTheKeysBack) {
  ASSERT_TRUE(Start());
  CPelmora* pEngine = ActiveEngine();
  ASSERT_NE(pEngine, nullptr);
  CWnd* pView = Frame()->MDIGetActive()->GetActiveView();
  CKitMenuBar& bar = Frame()->GetMenuBar();
  int iFormat = -1;
  for (int i = 0; i < bar.GetCount(); ++i)
    if (bar.GetButton(i)->m_strText == "格式(&O)") iFormat = i;
  ASSERT_GE(iFormat, 0);
  // Every message goes through the application's pre-translation first, as in the program's
  // message loop (the frame routes the keys to an open menu and to the menu bar there).
  auto pump = [] {
    for (int n = 0; n < 4; ++n) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        if (AfxGetApp()->PreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      apptest::RunIdle();
    }
  };
  pView->SetFocus();
  pump();
  CPoint pt = bar.GetButton(iFormat)->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  pump();
  HeadlessClick(pt.x, pt.y);
  pump();
  int iOpen = -1;
  ASSERT_NE(bar.GetDroppedDownMenu(&iOpen), nullptr);
  ASSERT_EQ(iOpen, iFormat);
  HeadlessKeyPress(VK_ESCAPE);
  pump();
  EXPECT_EQ(bar.GetDroppedDownMenu(), nullptr);
  EXPECT_EQ(::GetFocus(), bar.GetSafeHwnd());
  EXPECT_EQ(bar.GetHighlightedIndex(), iFormat);
  HeadlessKeyPress(VK_ESCAPE);
  pump();
  EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
  EXPECT_EQ(bar.GetHighlightedIndex(), -1);
  HeadlessType("A. 3.14");
  pump();
  const std::string strText((LPCSTR)pEngine->m_strText, pEngine->m_strText.GetLength());
  EXPECT_NE(strText.find("A. 3.14"), std::string::npos) << strText;
  ExpectRoundTrip(pEngine, "menu_escape_typed.svf");
}

// While a menu is open or the menu bar holds the keyboard, keys go to the menu and never to
// the input method: it composes only for the document (or a box) again.
TEST_F(MainFrameTest, TheInputMethodIsOffWhileAMenuHasTheKeys) {
  ASSERT_TRUE(Start());
  CWnd* pView = Frame()->MDIGetActive()->GetActiveView();
  CKitMenuBar& bar = Frame()->GetMenuBar();
  const int iView = MenuTitle("视图(&V)");
  ASSERT_GE(iView, 0);
  pView->SetFocus();
  Pump();
  EXPECT_TRUE(win::FocusTakesText()) << "the document";
  CPoint pt = bar.GetButton(iView)->Rect().CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  Pump();
  HeadlessClick(pt.x, pt.y);
  Pump();
  ASSERT_NE(bar.GetDroppedDownMenu(), nullptr);
  EXPECT_FALSE(win::FocusTakesText()) << "a menu open";
  // J is the menu's: it opens 学科工具栏(&J).
  auto* pTitle = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, bar.GetButton(iView));
  ASSERT_NE(pTitle, nullptr);
  CKitPopupMenu* pMenu = pTitle->GetPopupMenu();
  ASSERT_NE(pMenu, nullptr);
  HeadlessKeyPress('J');
  Pump();
  auto* pSelected = pMenu->GetSelectedMenuButton();
  ASSERT_NE(pSelected, nullptr);
  EXPECT_EQ(std::string(pSelected->m_strText), "学科工具栏(&J)");
  EXPECT_NE(pSelected->GetPopupMenu(), nullptr);
  EXPECT_FALSE(win::FocusTakesText()) << "a submenu open";
  HeadlessKeyPress(VK_ESCAPE);
  HeadlessKeyPress(VK_ESCAPE);
  Pump();
  ASSERT_EQ(bar.GetDroppedDownMenu(), nullptr);
  ASSERT_EQ(::GetFocus(), bar.GetSafeHwnd());
  EXPECT_FALSE(win::FocusTakesText()) << "the menu bar after Escape";
  HeadlessKeyPress(VK_ESCAPE);
  Pump();
  ASSERT_EQ(::GetFocus(), pView->GetSafeHwnd());
  EXPECT_TRUE(win::FocusTakesText()) << "the document again";
}

// A construction that waits for a click says in the stretch pane what to click, in the text
// colour; the prompt goes when Escape drops the construction.
TEST_F(MainFrameTest, TheStatusBarSaysWhatAConstructionWaitsToBeClickedOn) {
  ASSERT_TRUE(Start());
  CPelmora* pEngine = ActiveEngine();
  ASSERT_NE(pEngine, nullptr);
  auto* pTriangle = new CDrawObject_Basic_Triangle;
  pTriangle->m_nLayoutMode = LAYOUT_IN_FRONT;
  pTriangle->m_pParent = pEngine;
  pEngine->AddFloatingObject(pTriangle);
  pEngine->AnchorObjectAt(2000, 3000, pTriangle);
  pTriangle->MakeAbsolutePoints();
  pEngine->GetSelection().SetSelected(pTriangle);
  Command(40204);  // 作三角形一边的高
  apptest::RunIdle();
  ASSERT_NE(pEngine->GetSelection().GetPending(), nullptr);
  CKitStatusBar* pStatus = Frame()->GetStatusBar();
  EXPECT_EQ(std::string(pStatus->GetPaneText(5)), "作三角形一边的高：单击三角形的一个顶点");
  EXPECT_EQ(pStatus->GetPaneStyle(5) & 0x4000000u, 0u) << "not the grey of a disabled pane";
  pEngine->OnKeyDown(VK_ESCAPE, 1, 0);
  apptest::RunIdle();
  EXPECT_EQ(pEngine->GetSelection().GetPending(), nullptr);
  EXPECT_EQ(std::string(pStatus->GetPaneText(5)), "");
}

// After a palette closed with Escape the wheel still scrolls the document, a notch three lines.
TEST_F(MainFrameTest, TheWheelScrollsTheDocumentAfterAPaletteClosedByEscape) {
  ASSERT_TRUE(Start());
  CPelmora* pEngine = ActiveEngine();
  ASSERT_NE(pEngine, nullptr);
  CWnd* pView = Frame()->MDIGetActive()->GetActiveView();
  CRect rectView;
  pView->GetWindowRect(&rectView);
  const CPoint ptCentre = rectView.CenterPoint();
  const LONG nTop = pEngine->GetView().GetVScroll();
  HeadlessWheel(ptCentre.x, ptCentre.y, -120);
  apptest::RunIdle();
  EXPECT_EQ(nTop + 48, pEngine->GetView().GetVScroll()) << "the view has the keyboard";

  CKitPopupMenu* pMenu = DropPalette(TOOLBAR_FORMULA, 1);
  ASSERT_NE(pMenu, nullptr);
  pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  apptest::RunIdle();
  HeadlessWheel(ptCentre.x, ptCentre.y, -120);
  apptest::RunIdle();
  EXPECT_EQ(nTop + 96, pEngine->GetView().GetVScroll());
  HeadlessWheel(ptCentre.x, ptCentre.y, 120);
  apptest::RunIdle();
  EXPECT_EQ(nTop + 48, pEngine->GetView().GetVScroll());
}

TEST_F(MainFrameTest, ResetsAddPalettesExceptDuringPrintPreview) {
  ASSERT_TRUE(Start());
  CKitToolBar* pFormula = Frame()->GetToolBar(TOOLBAR_FORMULA);
  auto palettes = [&] {
    int n = 0;
    for (int i = 0; i < pFormula->GetCount(); ++i)
      if (DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pFormula->GetButton(i)) != nullptr) ++n;
    return n;
  };
  g_bInPrintPreview = 1;
  pFormula->RestoreOriginalState();
  g_bInPrintPreview = 0;
  EXPECT_EQ(palettes(), 0);
  pFormula->RestoreOriginalState();
  EXPECT_EQ(palettes(), 11);
  // The table toolbar's reset adds nothing.
  CKitToolBar* pTable = Frame()->GetToolBar(TOOLBAR_TABLE);
  const int nTable = pTable->GetCount();
  pTable->RestoreOriginalState();
  EXPECT_EQ(pTable->GetCount(), nTable);
}

TEST_F(MainFrameTest, DrawingToolbarTailFollowsTheSelectionByIdentity) {
  ASSERT_TRUE(Start());
  CPelmora* pEngine = ActiveEngine();
  ASSERT_NE(pEngine, nullptr);
  CKitToolBar* pDrawing = Frame()->GetToolBar(TOOLBAR_DRAWING);
  auto tail = [&] {
    std::vector<UINT> ids;
    for (int i = DRAWING_TOOLBAR_FIXED_BUTTONS; i < pDrawing->GetCount(); ++i) ids.push_back(pDrawing->GetItemID(i));
    return ids;
  };
  // A rectangle suits the congruent and the similar polygon: a separator, then their buttons.
  const std::vector<UINT> kTail = {0, 40403, 40404};

  CDrawObject_Basic_Rect first, second;
  pEngine->GetSelection().SetSelectedObject(&first);
  Update(51221);
  EXPECT_EQ(tail(), kTail);
  Update(51221);  // the same selection changes nothing
  EXPECT_EQ(tail(), kTail);

  // Another object: one update removes the tail, the next builds the new one.
  pEngine->GetSelection().SetSelectedObject(&second);
  Update(11100);
  EXPECT_TRUE(tail().empty());
  Update(11100);
  EXPECT_EQ(tail(), kTail);

  // The same address selected anew (as an object made where a deleted one lived) is a new
  // selection: its tail is built again, not taken for the old one.
  pEngine->GetSelection().SetSelectedObject(nullptr);
  pEngine->GetSelection().SetSelectedObject(&second);
  Update(51221);
  EXPECT_TRUE(tail().empty());
  Update(51221);
  EXPECT_EQ(tail(), kTail);

  // Nothing selected: no tail; closing with a tail saves only the fixed buttons.
  pEngine->GetSelection().SetSelectedObject(nullptr);
  Update(51221);
  EXPECT_TRUE(tail().empty());
  pEngine->GetSelection().SetSelectedObject(&first);
  Update(51221);
  Update(51221);
  EXPECT_EQ(tail(), kTail);
  TrimDrawingToolBar();
  EXPECT_EQ(pDrawing->GetCount(), DRAWING_TOOLBAR_FIXED_BUTTONS);
  pEngine->GetSelection().SetSelectedObject(nullptr);
  Update(51221);
}

}  // namespace

}  // namespace mainfrm_test
