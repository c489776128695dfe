// The single-document frame beside the MDI frame: the same bar layout around the client window
// (the first pane here, the MDI client there), the same key routing while a popup menu is open,
// the frame minimised or the toolbars customised, and what only the single-document frame
// does: closing it while another frame shows a preview on its behalf ends only the preview,
// and Ctrl+C typed into a toolbar's combo box copies its text instead of running the frame's
// accelerator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/afxids.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "uilib/frames/kitframewnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

namespace kitframewnd_test {

constexpr UINT kCopyCommand = 40005;

// Every message ready in the queue goes through the application's pre-translation first, as
// in the program's message loop.
void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    if (AfxGetApp() != nullptr && AfxGetApp()->PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

CRect RectInFrame(CWnd* pFrame, HWND hWnd) {
  CRect rect;
  ::GetWindowRect(hWnd, &rect);
  pFrame->ScreenToClient(&rect);
  return rect;
}

// A frame of either kind that records the commands 40000 to 40009 reaching it.
template <class Base>
class RecordingFrame : public Base {
 public:
  std::vector<std::string> commands;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && pExtra == nullptr && pHandlerInfo == nullptr && nID >= 40000 && nID < 40010) {
      commands.push_back("command " + std::to_string(nID));
      return TRUE;
    }
    return Base::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

// The popup menus as the frame's routing sees them: one popup that is open or not.
class MenuLink : public CKitFrameMenuLink {
 public:
  std::vector<std::string> calls;
  bool open = false;
  BOOL IsPopupOpen() override { return open; }
  CWnd* GetPopupWnd() override { return &popupWnd; }
  void ClosePopup() override {
    calls.push_back("close");
    open = false;
  }
  class PopupWnd : public CWnd {
   public:
    MenuLink* link = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      // The popup takes Esc as its close key; Ctrl alone does nothing there.
      if (message == WM_KEYDOWN && wParam != VK_CONTROL) {
        link->calls.push_back("key " + std::to_string(wParam));
        if (wParam == VK_ESCAPE) link->ClosePopup();
      }
      if (message == WM_CLOSE) {
        link->ClosePopup();
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } popupWnd;
};

// One frame of the kind under test with what the tests need of it, whichever its class.
struct FrameKind {
  const char* name;
  bool bSDI;
};
const FrameKind kKinds[] = {{"MDI frame", false}, {"SDI frame", true}};

class FrameUnderTest {
 public:
  explicit FrameUnderTest(bool bSDI) : bSDI_(bSDI) {}

  BOOL Create(const CRect& rect) {
    if (bSDI_) {
      sdi = new RecordingFrame<CKitFrameWnd>;
      if (!sdi->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect)) return FALSE;
      // The view's place: the first pane.
      auto* pPane = new CWnd;
      panes_.reset(pPane);
      if (!pPane->Create(nullptr, "Pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), sdi, AFX_IDW_PANE_FIRST))
        return FALSE;
      sdi->RecalcLayout();
    } else {
      mdi = new RecordingFrame<CKitMDIFrameWnd>;
      if (!mdi->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect)) return FALSE;
    }
    hWnd = Wnd()->GetSafeHwnd();
    return TRUE;
  }
  ~FrameUnderTest() {
    if (::IsWindow(hWnd)) ::DestroyWindow(hWnd);
  }
  CFrameWnd* Wnd() { return bSDI_ ? static_cast<CFrameWnd*>(sdi) : static_cast<CFrameWnd*>(mdi); }
  CKitFrameImpl& Impl() { return bSDI_ ? sdi->GetFrameImpl() : mdi->GetFrameImpl(); }
  CKitDockManager& DockManager() { return bSDI_ ? *sdi->GetDockManager() : *mdi->GetDockManager(); }
  std::vector<std::string>& Commands() { return bSDI_ ? sdi->commands : mdi->commands; }
  // The window the frame lays out inside its bars: the first pane or the MDI client.
  HWND ClientWnd() { return bSDI_ ? ::GetDlgItem(hWnd, AFX_IDW_PANE_FIRST) : mdi->m_hWndMDIClient; }
  void EnableDocking(DWORD dwStyle) { bSDI_ ? (void)sdi->EnableDocking(dwStyle) : (void)mdi->EnableDocking(dwStyle); }
  void Dock(CKitBaseControlBar* pBar, UINT nDockBarID) {
    bSDI_ ? sdi->DockControlBar(pBar, nDockBarID) : mdi->DockControlBar(pBar, nDockBarID);
  }

  RecordingFrame<CKitFrameWnd>* sdi = nullptr;
  RecordingFrame<CKitMDIFrameWnd>* mdi = nullptr;
  HWND hWnd = nullptr;

 private:
  bool bSDI_;
  std::unique_ptr<CWnd> panes_;
};

class FrameWndTest : public ::testing::Test {
 protected:
  void TearDown() override {
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
  }
  std::unique_ptr<FrameUnderTest> NewFrame(bool bSDI) {
    auto frame = std::make_unique<FrameUnderTest>(bSDI);
    EXPECT_TRUE(frame->Create(CRect(0, 0, 800, 600)));
    app.m_pMainWnd = frame->Wnd();
    return frame;
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
};

// The client window takes exactly what the docked bars leave, through resizing and a bar
// hidden by its toggle command.
TEST_F(FrameWndTest, TheClientWindowTakesWhatTheDockedBarsLeave) {
  for (const FrameKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    auto frame = NewFrame(kind.bSDI);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    bartest::TestBar top;
    bartest::TestBar left;
    ASSERT_TRUE(top.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 200, 24), frame->Wnd(),
                           ID_VIEW_TOOLBAR));
    ASSERT_TRUE(left.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 30, 200), frame->Wnd(), 0xE901));
    left.fullSize = CSize(30, 200);
    for (bartest::TestBar* pBar : {&top, &left}) pBar->EnableDocking(CBRS_ALIGN_ANY);
    frame->Dock(&top, AFX_IDW_DOCKBAR_TOP);
    frame->Dock(&left, AFX_IDW_DOCKBAR_LEFT);
    HeadlessRunUntilIdle();

    struct Step {
      const char* name;
      std::function<void()> act;
      bool bTopShown;
    };
    const Step steps[] = {
        {"docked", [] {}, true},
        {"narrowed", [&] { frame->Wnd()->MoveWindow(0, 0, 520, 430); }, true},
        {"widened", [&] { frame->Wnd()->MoveWindow(0, 0, 900, 650); }, true},
        {"toolbar hidden", [&] { frame->Wnd()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); }, false},
        {"toolbar shown", [&] { frame->Wnd()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); }, true},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      step.act();
      HeadlessRunUntilIdle();
      EXPECT_EQ(top.IsWindowVisible() != FALSE, step.bTopShown);
      const CRect rectClient = RectInFrame(frame->Wnd(), frame->ClientWnd());
      EXPECT_EQ(rectClient, frame->DockManager().GetClientAreaBounds());
      CRect rectFrame;
      frame->Wnd()->GetClientRect(&rectFrame);
      const CRect rectLeft = RectInFrame(frame->Wnd(), left.GetSafeHwnd());
      EXPECT_EQ(rectClient.left, rectLeft.right);
      EXPECT_EQ(rectClient.right, rectFrame.right);
      EXPECT_EQ(rectClient.bottom, rectFrame.bottom);
      if (step.bTopShown)
        EXPECT_EQ(rectClient.top, RectInFrame(frame->Wnd(), top.GetSafeHwnd()).bottom);
      else
        EXPECT_EQ(rectClient.top, rectFrame.top);
    }
    top.DestroyWindow();
    left.DestroyWindow();
  }
}

TEST_F(FrameWndTest, KeysAndAcceleratorsWhileAPopupIsOpenTheFrameIsMinimisedOrTheToolbarsAreCustomised) {
  struct Case {
    const char* name;
    bool bPopupOpen;
    std::function<void(FrameUnderTest&)> act;
    std::vector<std::string> linkCalls;
    std::vector<std::string> commands;
  };
  auto ctrlK = [](FrameUnderTest&) {
    HeadlessKeyDown(VK_CONTROL);
    HeadlessKeyPress('K');
    HeadlessKeyUp(VK_CONTROL);
    Pump();
  };
  const Case cases[] = {
      {"no popup: the accelerator runs", false, ctrlK, {}, {"command 40001"}},
      {"a key goes to the popup, not to the accelerators", true, ctrlK, {"key 75"}, {}},
      {"an accelerator command only closes the popup", true,
       [](FrameUnderTest& f) { f.Wnd()->SendMessage(WM_COMMAND, MAKEWPARAM(40001, 1), 0); }, {"key 27", "close"}, {}},
      {"a minimised frame swallows the accelerator", false,
       [&](FrameUnderTest& f) {
         f.Wnd()->ShowWindow(SW_MINIMIZE);
         Pump();
         ctrlK(f);
         f.Wnd()->ShowWindow(SW_RESTORE);
         Pump();
       },
       {}, {}},
      {"customisation refuses commands", false,
       [](FrameUnderTest& f) {
         g_bKitToolbarCustomizeMode = TRUE;
         EXPECT_FALSE(f.Wnd()->SendMessage(WM_COMMAND, MAKEWPARAM(40002, 0), 0));
         g_bKitToolbarCustomizeMode = FALSE;
       },
       {}, {}},
  };
  for (const FrameKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    auto frame = NewFrame(kind.bSDI);
    MenuLink link;
    link.popupWnd.link = &link;
    ASSERT_TRUE(link.popupWnd.CreateEx(0, "STATIC", "Popup", WS_POPUP, CRect(300, 200, 400, 300), nullptr, 0));
    frame->Impl().SetMenuLink(&link);
    ACCEL accel{FCONTROL | FVIRTKEY, 'K', 40001};
    frame->Wnd()->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
    frame->Wnd()->m_bOwnAccelTable = TRUE;
    frame->Wnd()->SetActiveWindow();
    frame->Wnd()->SetFocus();
    Pump();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      link.calls.clear();
      frame->Commands().clear();
      link.open = c.bPopupOpen;
      c.act(*frame);
      EXPECT_EQ(link.calls, c.linkCalls);
      EXPECT_EQ(frame->Commands(), c.commands);
    }
    frame->Impl().SetMenuLink(nullptr);
    link.popupWnd.DestroyWindow();
  }
}

// A frame inside the main frame showing a preview for it, as a document frame does.
class PreviewFrame : public CKitFrameWnd {
 public:
  std::vector<UINT> commands;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && pExtra == nullptr && pHandlerInfo == nullptr && nID == AFX_ID_PREVIEW_CLOSE) {
      commands.push_back(nID);
      return TRUE;
    }
    return CKitFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

TEST_F(FrameWndTest, ClosingDuringAPreviewShownOnItsBehalfEndsOnlyThePreview) {
  auto frame = NewFrame(true);
  auto* pPreview = new PreviewFrame;
  ASSERT_TRUE(pPreview->Create(nullptr, "Preview", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 200), frame->sdi));
  ASSERT_EQ(pPreview->GetTopLevelFrame(), frame->sdi);

  CPrintPreviewState state;
  pPreview->OnSetPreviewMode(TRUE, &state);
  EXPECT_EQ(frame->sdi->GetPrintPreviewFrame(), pPreview);
  frame->sdi->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(::IsWindow(frame->hWnd)) << "the program keeps running";
  EXPECT_FALSE(HeadlessQuitPending());
  EXPECT_EQ(pPreview->commands, (std::vector<UINT>{AFX_ID_PREVIEW_CLOSE}));
  EXPECT_EQ(frame->sdi->GetPrintPreviewFrame(), nullptr);

  // The preview ended and a second preview came and went: closing now closes the frame.
  pPreview->OnSetPreviewMode(FALSE, &state);
  pPreview->OnSetPreviewMode(TRUE, &state);
  pPreview->OnSetPreviewMode(FALSE, &state);
  EXPECT_EQ(frame->sdi->GetPrintPreviewFrame(), nullptr);
  // The preview frame goes with the main frame.
  const HWND hPreview = pPreview->GetSafeHwnd();
  frame->sdi->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(frame->hWnd));
  EXPECT_FALSE(::IsWindow(hPreview));
  HeadlessClearQueue();
}

std::string ClipboardText() {
  std::string text;
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(::GlobalLock(h));
    ::GlobalUnlock(h);
  }
  ::CloseClipboard();
  return text;
}

class ComboBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

TEST_F(FrameWndTest, CtrlCReachesAFocusedComboButtonAndNotTheFramesAccelerator) {
  auto frame = NewFrame(true);
  frame->EnableDocking(CBRS_ALIGN_ANY);
  ComboBar bar;
  ASSERT_TRUE(bar.Create(frame->Wnd(), WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE901));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->Dock(&bar, AFX_IDW_DOCKBAR_TOP);
  auto* pCombo = new CKitToolbarComboBoxButton(51270, -1, CBS_DROPDOWN, 120);
  pCombo->AddItem("137%", 1);
  bar.InsertButtonObject(pCombo, -1);
  bar.AdjustLayout();
  frame->Wnd()->RecalcLayout();
  HeadlessRunUntilIdle();
  ACCEL accel{FCONTROL | FVIRTKEY, 'C', (WORD)kCopyCommand};
  frame->Wnd()->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
  frame->Wnd()->m_bOwnAccelTable = TRUE;
  auto ctrlC = [] {
    HeadlessKeyDown(VK_CONTROL);
    HeadlessKeyPress('C');
    HeadlessKeyUp(VK_CONTROL);
    Pump();
  };

  CEdit* pEdit = pCombo->GetEditCtrl();
  ASSERT_NE(pEdit, nullptr);
  pEdit->SetWindowText("137%");
  pEdit->SetFocus();
  pEdit->SetSel(0, -1);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  ctrlC();
  EXPECT_TRUE(frame->Commands().empty());
  EXPECT_EQ(ClipboardText(), "137%");

  // With the focus elsewhere Ctrl+C is the frame's accelerator again.
  frame->Wnd()->SetFocus();
  ctrlC();
  EXPECT_EQ(frame->Commands(), (std::vector<std::string>{"command 40005"}));
  bar.DestroyWindow();
}

}  // namespace kitframewnd_test
