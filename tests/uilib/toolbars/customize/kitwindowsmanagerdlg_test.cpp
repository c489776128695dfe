// The MDI frame's windows dialog over four document windows: "Gamma" (saved), "Alpha" and
// "Beta" (modified) and "Delta", read-only, whose system menu has no enabled Close and which
// refuses to close. The dialog runs modally; each test's script acts on it from the modal loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/doc.h"
#include "platform/app/winapp.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/customize/kitwindowsmanagerdlg.h"

namespace kitwindowsmanagerdlg_test {

constexpr int kIdActivate = 16920;
constexpr int kIdSave = 16921;
constexpr int kIdClose = 16922;
constexpr int kIdList = 16923;
constexpr int kIdTileHorz = 16924;
constexpr int kIdMinimize = 16925;
constexpr int kIdCascade = 16926;
constexpr int kIdTileVert = 16928;
constexpr int kIdHelp = 57670;
constexpr UINT kDocumentIcon = 111;
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class TestDoc : public CDocument {
 public:
  TestDoc() { m_bAutoDelete = FALSE; }
  int nSaves = 0;
  BOOL DoSave(LPCSTR /*lpszPathName*/, BOOL /*bReplace*/ = TRUE) override {
    ++nSaves;
    SetModifiedFlag(FALSE);
    return TRUE;
  }
};

class TestChild : public CKitMDIChildWnd {
 public:
  TestDoc* pDoc = nullptr;
  BOOL bReadOnly = FALSE;
  BOOL bRefuseClose = FALSE;
  CDocument* GetActiveDocument() override { return pDoc; }
  BOOL IsReadOnly() override { return bReadOnly; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE && bRefuseClose) return 0;
    return CKitMDIChildWnd::WindowProc(message, wParam, lParam);
  }
};

// The main window hears the dialog's help requests.
class MainFrame : public CKitMDIFrameWnd {
 public:
  std::vector<LPARAM> helpRequests;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitWindowsManagerDlg::GetWindowHelpMessage()) {
      EXPECT_EQ(wParam, 0u);
      helpRequests.push_back(lParam);
      return 0;
    }
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class WindowsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new MainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    hFrame = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    previousBoxHook = AfxSetMessageBoxHook([this](HWND, LPCSTR lpText, LPCSTR, UINT) {
      prompts.emplace_back(lpText);
      return boxAnswer;
    });
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
    AfxSetMessageBoxHook(previousBoxHook);
  }

  TestChild* NewChild(const char* title, DWORD dwStyle = kChildStyle | WS_SYSMENU, BOOL bModified = FALSE) {
    docs.push_back(std::make_unique<TestDoc>());
    docs.back()->SetModifiedFlag(bModified);
    auto* pChild = new TestChild;
    pChild->pDoc = docs.back().get();
    // The documents' class carries the document icon, which the list shows (loaded for each test:
    // icons do not outlive the test that loaded them).
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1),
                                           ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kDocumentIcon)));
    if (!pChild->Create(lpszClass, title, dwStyle, CFrameWnd::rectDefault, frame)) return nullptr;
    pChild->ActivateFrame(SW_SHOWNORMAL);
    HeadlessRunUntilIdle();
    return pChild;
  }
  // The four windows, made in window order Gamma, Alpha, Delta, Beta (Beta active).
  void MakeFour() {
    gamma = NewChild("Gamma");
    alpha = NewChild("Alpha", kChildStyle | WS_SYSMENU, TRUE);
    delta = NewChild("Delta");
    beta = NewChild("Beta", kChildStyle | WS_SYSMENU, TRUE);
    ASSERT_TRUE(gamma && alpha && delta && beta);
    delta->bReadOnly = TRUE;
    delta->bRefuseClose = TRUE;
    ::EnableMenuItem(::GetSystemMenu(delta->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    hGamma = gamma->GetSafeHwnd();
    hAlpha = alpha->GetSafeHwnd();
    hDelta = delta->GetSafeHwnd();
    hBeta = beta->GetSafeHwnd();
  }

  // Runs the dialog modally; the script acts on it once it waits for input, then it is
  // cancelled unless the script ended it.
  INT_PTR RunDialog(BOOL bHelp, const std::function<void(CKitWindowsManagerDlg&)>& script) {
    CKitWindowsManagerDlg dlg(frame, bHelp);
    HeadlessOnIdle([&](int) {
      script(dlg);
      if (dlg.m_nFlags & WF_CONTINUEMODAL) dlg.EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }

  static CListBox& List(CKitWindowsManagerDlg& dlg) { return *static_cast<CListBox*>(dlg.GetDlgItem(kIdList)); }
  static std::vector<std::string> Titles(CKitWindowsManagerDlg& dlg) {
    std::vector<std::string> titles;
    for (int i = 0; i < List(dlg).GetCount(); ++i) {
      CString str;
      List(dlg).GetText(i, str);
      titles.emplace_back((LPCSTR)str);
    }
    return titles;
  }
  static std::vector<std::string> Selected(CKitWindowsManagerDlg& dlg) {
    std::vector<std::string> titles = Titles(dlg), selected;
    for (int i = 0; i < (int)titles.size(); ++i)
      if (List(dlg).GetSel(i) > 0) selected.push_back(titles[i]);
    return selected;
  }
  // Selects the entries with these titles as the user's clicks would, and tells the dialog.
  static void Select(CKitWindowsManagerDlg& dlg, const std::vector<std::string>& titles) {
    CListBox& list = List(dlg);
    list.SetSel(-1, FALSE);
    const std::vector<std::string> all = Titles(dlg);
    for (int i = 0; i < (int)all.size(); ++i)
      for (const std::string& title : titles)
        if (all[i] == title) list.SetSel(i, TRUE);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kIdList, LBN_SELCHANGE), (LPARAM)list.GetSafeHwnd());
  }
  static void Click(CKitWindowsManagerDlg& dlg, int nID) {
    CWnd* pButton = dlg.GetDlgItem(nID);
    ASSERT_NE(pButton, nullptr);
    ASSERT_TRUE(pButton->IsWindowEnabled()) << nID;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pButton->GetSafeHwnd());
  }
  static BOOL Enabled(CKitWindowsManagerDlg& dlg, int nID) { return dlg.GetDlgItem(nID)->IsWindowEnabled(); }
  static BOOL Shown(CKitWindowsManagerDlg& dlg, int nID) { return dlg.GetDlgItem(nID)->IsWindowVisible(); }
  HWND Active() { return (HWND)::SendMessage(frame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0); }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  MainFrame* frame = nullptr;
  HWND hFrame = nullptr;
  std::vector<std::unique_ptr<TestDoc>> docs;
  TestChild *gamma = nullptr, *alpha = nullptr, *delta = nullptr, *beta = nullptr;
  HWND hGamma = nullptr, hAlpha = nullptr, hDelta = nullptr, hBeta = nullptr;
  MessageBoxHook previousBoxHook;
  std::vector<std::string> prompts;
  int boxAnswer = IDNO;
};

TEST_F(WindowsDialogTest, ListsTheWindowsByTitleWithTheActiveOneSelected) {
  MakeFour();
  RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
    EXPECT_EQ(Titles(dlg), (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
    EXPECT_EQ(List(dlg).GetItemData(0), (DWORD_PTR)hAlpha);
    EXPECT_EQ(List(dlg).GetItemData(3), (DWORD_PTR)hGamma);
    EXPECT_EQ(Selected(dlg), (std::vector<std::string>{"Beta"}));
    EXPECT_FALSE(Shown(dlg, kIdHelp));
    for (int nID : {kIdTileHorz, kIdTileVert, kIdCascade, kIdMinimize}) EXPECT_TRUE(Shown(dlg, nID)) << nID;
    // Wide enough for the longest title and the scroll arrow.
    EXPECT_GT(List(dlg).GetHorizontalExtent(), 30);
  });
}

// Which buttons a selection enables. Delta refuses closing and saving: alone it disables both;
// with Gamma the selection can still be saved, though Delta, listed before Gamma, stops Close.
TEST_F(WindowsDialogTest, TheSelectionDecidesWhichButtonsAreEnabled) {
  MakeFour();
  const struct {
    std::vector<std::string> selection;
    BOOL bActivate, bMinimize, bArrange, bSave, bClose;
  } kCases[] = {
      {{}, FALSE, FALSE, FALSE, FALSE, FALSE},
      {{"Alpha"}, TRUE, TRUE, FALSE, TRUE, TRUE},
      {{"Alpha", "Gamma"}, FALSE, TRUE, TRUE, TRUE, TRUE},
      {{"Delta"}, TRUE, TRUE, FALSE, FALSE, FALSE},
      {{"Delta", "Gamma"}, FALSE, TRUE, TRUE, TRUE, FALSE},
      {{"Alpha", "Beta", "Delta", "Gamma"}, FALSE, TRUE, TRUE, TRUE, FALSE},
  };
  RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
    for (const auto& c : kCases) {
      Select(dlg, c.selection);
      const std::string label = ::testing::PrintToString(c.selection);
      EXPECT_EQ(Enabled(dlg, kIdActivate), c.bActivate) << label;
      EXPECT_EQ(Enabled(dlg, kIdMinimize), c.bMinimize) << label;
      for (int nID : {kIdTileHorz, kIdTileVert, kIdCascade}) EXPECT_EQ(Enabled(dlg, nID), c.bArrange) << label;
      EXPECT_EQ(Enabled(dlg, kIdSave), c.bSave) << label;
      EXPECT_EQ(Enabled(dlg, kIdClose), c.bClose) << label;
      EXPECT_TRUE(Enabled(dlg, IDOK)) << label;
    }
  });
}

TEST_F(WindowsDialogTest, ArrangingRestoresTheSelectedAndMinimisesTheOthers) {
  MakeFour();
  ::ShowWindow(hGamma, SW_MINIMIZE);
  const struct {
    int nButton;
    BOOL bSideBySide;  // tiled: the two windows do not overlap
  } kCases[] = {{kIdTileHorz, TRUE}, {kIdTileVert, TRUE}, {kIdCascade, FALSE}};
  for (const auto& c : kCases) {
    ::ShowWindow(hBeta, SW_SHOWNORMAL);
    RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
      Select(dlg, {"Beta", "Gamma"});
      Click(dlg, c.nButton);
      // The dialog stays open with its list as it was.
      EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
      EXPECT_EQ(Selected(dlg), (std::vector<std::string>{"Beta", "Gamma"}));
    });
    EXPECT_TRUE(::IsIconic(hAlpha)) << c.nButton;
    EXPECT_TRUE(::IsIconic(hDelta)) << c.nButton;
    EXPECT_FALSE(::IsIconic(hBeta)) << c.nButton;
    EXPECT_FALSE(::IsIconic(hGamma)) << c.nButton;
    CRect rectBeta, rectGamma, rectBoth;
    ::GetWindowRect(hBeta, &rectBeta);
    ::GetWindowRect(hGamma, &rectGamma);
    EXPECT_EQ(!rectBoth.IntersectRect(rectBeta, rectGamma), c.bSideBySide) << c.nButton;
  }
}

TEST_F(WindowsDialogTest, MinimizeShrinksTheSelectedWindowsAndActivateRestoresOne) {
  MakeFour();
  RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
    Select(dlg, {"Alpha", "Gamma"});
    Click(dlg, kIdMinimize);
    EXPECT_EQ(Titles(dlg).size(), 4u);
  });
  EXPECT_TRUE(::IsIconic(hAlpha));
  EXPECT_TRUE(::IsIconic(hGamma));
  EXPECT_FALSE(::IsIconic(hBeta));

  // Activate (and a double click) on a minimised window restores it, activates it and ends the
  // dialog with OK.
  for (const char* how : {"button", "double click"}) {
    ::ShowWindow(hAlpha, SW_MINIMIZE);
    ::SendMessage(frame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hBeta, 0);
    const INT_PTR nResult = RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
      Select(dlg, {"Alpha"});
      if (std::string(how) == "button") {
        Click(dlg, kIdActivate);
      } else {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kIdList, LBN_DBLCLK), (LPARAM)List(dlg).GetSafeHwnd());
      }
      EXPECT_FALSE(dlg.m_nFlags & WF_CONTINUEMODAL) << how;
    });
    EXPECT_EQ(nResult, IDOK) << how;
    EXPECT_FALSE(::IsIconic(hAlpha)) << how;
    EXPECT_EQ(Active(), hAlpha) << how;
  }
}

TEST_F(WindowsDialogTest, CloseStopsAtTheWindowThatStays) {
  MakeFour();
  boxAnswer = IDCANCEL;
  RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
    // From the last entry up: Gamma (saved) closes, Beta's save prompt is cancelled, so Beta
    // stays and Alpha is never asked.
    Select(dlg, {"Alpha", "Beta", "Gamma"});
    Click(dlg, kIdClose);
    EXPECT_EQ(Titles(dlg), (std::vector<std::string>{"Alpha", "Beta", "Delta"}));
    EXPECT_EQ(prompts.size(), 1u);
    // A window whose Close is disabled keeps the button off.
    Select(dlg, {"Beta", "Delta"});
    EXPECT_FALSE(Enabled(dlg, kIdClose));
    // Answered No, both modified windows close.
    boxAnswer = IDNO;
    Select(dlg, {"Alpha", "Beta"});
    Click(dlg, kIdClose);
    EXPECT_EQ(Titles(dlg), (std::vector<std::string>{"Delta"}));
    EXPECT_EQ(Selected(dlg), (std::vector<std::string>{"Delta"}));
  });
  EXPECT_EQ(prompts.size(), 3u);
  EXPECT_FALSE(::IsWindow(hGamma));
  EXPECT_FALSE(::IsWindow(hAlpha));
  EXPECT_FALSE(::IsWindow(hBeta));
  EXPECT_TRUE(::IsWindow(hDelta));
}

TEST_F(WindowsDialogTest, SaveSavesTheSelectedDocumentsThatMayBeSaved) {
  MakeFour();
  RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
    Select(dlg, {"Alpha", "Delta"});
    Click(dlg, kIdSave);
    // The list is rebuilt with the active window selected.
    EXPECT_EQ(Titles(dlg).size(), 4u);
    EXPECT_EQ(Selected(dlg), (std::vector<std::string>{"Beta"}));
  });
  EXPECT_EQ(alpha->pDoc->nSaves, 1);
  EXPECT_FALSE(alpha->pDoc->IsModified());
  EXPECT_EQ(delta->pDoc->nSaves, 0);
  EXPECT_EQ(beta->pDoc->nSaves, 0);
  EXPECT_TRUE(beta->pDoc->IsModified());
}

// The editor's documents have no system menu: they cannot be arranged, so the buttons that
// would do it are hidden.
TEST_F(WindowsDialogTest, WindowsWithoutSystemMenuHideTheArrangingButtons) {
  ASSERT_NE(NewChild("Gamma"), nullptr);
  ASSERT_NE(NewChild("Alpha", kChildStyle), nullptr);
  RunDialog(FALSE, [&](CKitWindowsManagerDlg& dlg) {
    for (int nID : {kIdTileHorz, kIdTileVert, kIdCascade, kIdMinimize}) EXPECT_FALSE(Shown(dlg, nID)) << nID;
    Select(dlg, {"Alpha", "Gamma"});
    for (int nID : {kIdTileHorz, kIdTileVert, kIdCascade, kIdMinimize}) EXPECT_FALSE(Enabled(dlg, nID)) << nID;
    EXPECT_TRUE(Enabled(dlg, kIdClose));
    EXPECT_TRUE(Enabled(dlg, kIdSave));
  });
}

TEST_F(WindowsDialogTest, HelpButtonAndHelpKeyAskTheMainWindow) {
  MakeFour();
  CWnd* pDialog = nullptr;
  RunDialog(TRUE, [&](CKitWindowsManagerDlg& dlg) {
    pDialog = &dlg;
    EXPECT_TRUE(Shown(dlg, kIdHelp));
    Click(dlg, kIdHelp);
    dlg.SendMessage(WM_HELP, 0, 0);
  });
  ASSERT_EQ(frame->helpRequests.size(), 2u);
  for (LPARAM lParam : frame->helpRequests) EXPECT_EQ((CWnd*)lParam, pDialog);
}

// The frame's windows dialog command shows this dialog with the frame's help setting.
TEST_F(WindowsDialogTest, TheFrameShowsTheDialog) {
  MakeFour();
  frame->EnableWindowsDialog(20201, "&Windows...", TRUE, TRUE);
  std::vector<std::string> titles;
  BOOL bHelp = FALSE;
  HeadlessOnIdle([&](int) {
    auto* pDlg = dynamic_cast<CKitWindowsManagerDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    ASSERT_NE(pDlg, nullptr);
    titles = Titles(*pDlg);
    bHelp = Shown(*pDlg, kIdHelp);
    pDlg->EndDialog(IDOK);
  });
  frame->ShowWindowsDialog();
  EXPECT_EQ(titles, (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
  EXPECT_TRUE(bHelp);
}

TEST_F(WindowsDialogTest, Picture) {
  MakeFour();
  RunDialog(TRUE, [&](CKitWindowsManagerDlg& dlg) {
    Select(dlg, {"Alpha", "Delta"});
    dlg.UpdateWindow();
    HeadlessRunUntilIdle();
    const std::string folder = std::string(TAVERIX_TEST_OUTPUT) + "/uilib";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/windows_dialog.png";
    EXPECT_TRUE(HeadlessSaveWindowPng(dlg.GetSafeHwnd(), path.c_str())) << path;
  });
}

}  // namespace kitwindowsmanagerdlg_test
