// The frame implementation object: the window placement round trip through the workspace,
// user-defined toolbars (the id rule, the limit, saved state only), torn-off toolbars (what is
// stored and what a damaged store brings back) and the routing of keys and clicks while a
// popup menu is open, driven by injected input through the application's pre-translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/winapp.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace kitframeimpl_test {

constexpr UINT kFirstUserId = 59432;
constexpr UINT kLastUserId = 59441;

CRect WorkArea() {
  CRect rect;
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
  return rect;
}

CRect WindowRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

std::string TextOf(CWnd* pWnd) {
  CString str;
  pWnd->GetWindowText(str);
  return (LPCSTR)str;
}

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

class FrameTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HWND h : frames_)
      if (::IsWindow(h)) ::DestroyWindow(h);
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
  }
  // A frame window (it deletes itself with its window) at the creation rectangle.
  CKitMDIFrameWnd* NewFrame(const CRect& rect = CRect(40, 30, 840, 630), DWORD dwStyle = WS_OVERLAPPEDWINDOW) {
    auto* pFrame = new CKitMDIFrameWnd;
    if (!pFrame->Create(nullptr, "Frame", dwStyle, rect)) return nullptr;
    frames_.push_back(pFrame->GetSafeHwnd());
    return pFrame;
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  CKitWorkspace workspace;
  std::vector<HWND> frames_;
};

// ---- Placement ----

TEST_F(FrameTest, StoredPlacementPlacesTheNewFrame) {
  const CRect creation(40, 30, 840, 630);
  const CRect work = WorkArea();
  struct Case {
    const char* name;
    CRect stored;
    int nShowCmd;
    int nAppShow;
    CRect expected;
    int nExpectedAppShow;
  };
  const Case cases[] = {
      {"normal", CRect(100, 80, 700, 580), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(100, 80, 700, 580), SW_SHOWNORMAL},
      {"maximised", CRect(100, 80, 700, 580), SW_SHOWMAXIMIZED, SW_SHOWNORMAL, work, SW_SHOWMAXIMIZED},
      {"off every monitor", CRect(5000, 5000, 5600, 5500), SW_SHOWNORMAL, SW_SHOWNORMAL, creation, SW_SHOWNORMAL},
      {"inverted", CRect(700, 580, 100, 80), SW_SHOWNORMAL, SW_SHOWNORMAL, creation, SW_SHOWNORMAL},
      {"empty", CRect(300, 300, 300, 300), SW_SHOWNORMAL, SW_SHOWNORMAL, creation, SW_SHOWNORMAL},
      {"started minimised", CRect(100, 80, 700, 580), SW_SHOWNORMAL, SW_SHOWMINIMIZED, CRect(100, 80, 700, 580),
       SW_SHOWMINIMIZED},
      {"started maximised", CRect(100, 80, 700, 580), SW_SHOWNORMAL, SW_SHOWMAXIMIZED, CRect(100, 80, 700, 580),
       SW_SHOWMAXIMIZED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(workspace.StoreWindowPlacement(c.stored, 0, c.nShowCmd));
    app.m_nCmdShow = c.nAppShow;
    CKitMDIFrameWnd* pFrame = NewFrame(creation);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(WindowRect(pFrame), c.expected);
    EXPECT_EQ(app.m_nCmdShow, c.nExpectedAppShow);
  }
}

TEST_F(FrameTest, CloseStoresThePlacementTheNextFrameComesBackTo) {
  struct Case {
    const char* name;
    int nShow;      // how the frame is shown when it closes
    bool bMaximise; // the next frame comes back maximised
  };
  // A minimised frame stores its normal place: the next start is not minimised.
  for (const Case& c : {Case{"normal", SW_SHOWNORMAL, false}, Case{"maximised", SW_SHOWMAXIMIZED, true},
                        Case{"minimised", SW_MINIMIZE, false}}) {
    SCOPED_TRACE(c.name);
    app.m_nCmdShow = SW_SHOWNORMAL;
    CKitMDIFrameWnd* pFrame = NewFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->MoveWindow(120, 90, 640, 480);
    pFrame->ShowWindow(c.nShow);
    HWND hFrame = pFrame->GetSafeHwnd();
    pFrame->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    EXPECT_FALSE(::IsWindow(hFrame));

    // The program starts again with a normal show request.
    app.m_nCmdShow = SW_SHOWNORMAL;
    CKitMDIFrameWnd* pNext = NewFrame();
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(WindowRect(pNext), c.bMaximise ? WorkArea() : CRect(120, 90, 760, 570));
    EXPECT_EQ(app.m_nCmdShow, c.bMaximise ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    pNext->DestroyWindow();
  }
}

// ---- User-defined toolbars ----

class UserToolbarTest : public FrameTest {
 protected:
  CKitMDIFrameWnd* NewDockingFrame() {
    CKitMDIFrameWnd* pFrame = NewFrame();
    if (pFrame == nullptr) return nullptr;
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->GetFrameImpl().SetUserToolbarIdRange(nullptr, kFirstUserId, kLastUserId);
    return pFrame;
  }
  static CKitToolBar* AsToolBar(CKitControlBar* pBar) { return DYNAMIC_DOWNCAST(CKitToolBar, pBar); }
  static std::vector<UINT> ButtonIds(CKitToolBar* pBar) {
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetCount(); ++i) ids.push_back(pBar->GetItemID(i));
    return ids;
  }
  static std::vector<UINT> Ids(const CObList& bars) {
    std::vector<UINT> ids;
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
      ids.push_back((UINT) static_cast<CKitControlBar*>(bars.GetNext(pos))->GetDlgCtrlID());
    return ids;
  }
};

TEST_F(UserToolbarTest, IdsComeFromTheRangeAndTheEleventhIsRefused) {
  CKitMDIFrameWnd* pFrame = NewDockingFrame();
  ASSERT_NE(pFrame, nullptr);
  CKitFrameImpl& impl = pFrame->GetFrameImpl();
  for (int i = 0; i < 10; ++i) {
    CString strName;
    strName.Format("Custom %d", i + 1);
    auto* pBar = reinterpret_cast<CKitControlBar*>(pFrame->SendMessage(CKitMDIFrameWnd::CreateToolbarMessage(), 0,
                                                                        (LPARAM)(LPCSTR)strName));
    ASSERT_NE(pBar, nullptr) << i;
    EXPECT_EQ((UINT)pBar->GetDlgCtrlID(), kFirstUserId + i);
    EXPECT_EQ(TextOf(pBar), std::string(strName));
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(impl.IsUserDefinedToolbar(pBar));
  }
  {
    CMessageBoxRecorder boxes;
    EXPECT_EQ(impl.CreateNewToolBar("Eleventh"), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "You can't create more than 10 user-defined toolbars!");
    EXPECT_TRUE(boxes.Last().type & MB_ICONINFORMATION);
  }
  EXPECT_EQ(impl.GetUserToolbars().GetCount(), 10);

  // The smallest free id is taken again after a deletion.
  CKitControlBar* pSecond = impl.GetUserToolbarByIndex(1);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_TRUE(pFrame->SendMessage(CKitMDIFrameWnd::DeleteToolbarMessage(), 0, (LPARAM)pSecond));
  EXPECT_EQ(impl.GetUserToolbars().GetCount(), 9);
  CKitControlBar* pAgain = impl.CreateNewToolBar("Again");
  ASSERT_NE(pAgain, nullptr);
  EXPECT_EQ((UINT)pAgain->GetDlgCtrlID(), kFirstUserId + 1);
  // A bar that is not user-defined is not deleted.
  EXPECT_FALSE(impl.DeleteToolBar(nullptr));
}

TEST_F(UserToolbarTest, RestartBringsBackOnlyTheSavedToolbarsWithNamesAndButtons) {
  CKitMDIFrameWnd* pFrame = NewDockingFrame();
  ASSERT_NE(pFrame, nullptr);
  CKitFrameImpl& impl = pFrame->GetFrameImpl();
  CKitToolBar* pFirst = AsToolBar(impl.CreateNewToolBar("First"));
  CKitToolBar* pGone = AsToolBar(impl.CreateNewToolBar("Gone"));
  CKitToolBar* pThird = AsToolBar(impl.CreateNewToolBar("Third"));
  ASSERT_TRUE(pFirst && pGone && pThird);
  pFirst->InsertButton(CKitToolbarButton(57600, -1, "New"));
  pFirst->InsertButton(CKitToolbarButton(57601, -1, "Open"));
  pThird->InsertButton(CKitToolbarButton(57603, -1, "Save"));
  pThird->SetWindowText("Renamed");
  ASSERT_TRUE(impl.DeleteToolBar(pGone));
  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();

  CKitMDIFrameWnd* pNext = NewDockingFrame();
  ASSERT_NE(pNext, nullptr);
  pNext->GetFrameImpl().OnLoadFrame();
  const CObList& bars = pNext->GetFrameImpl().GetUserToolbars();
  ASSERT_EQ(Ids(bars), (std::vector<UINT>{kFirstUserId, kFirstUserId + 2}));
  CKitToolBar* pFirstBack = AsToolBar(pNext->GetFrameImpl().GetUserToolbarByIndex(0));
  CKitToolBar* pThirdBack = AsToolBar(pNext->GetFrameImpl().GetUserToolbarByIndex(1));
  ASSERT_TRUE(pFirstBack && pThirdBack);
  EXPECT_EQ(TextOf(pFirstBack), "First");
  EXPECT_EQ(TextOf(pThirdBack), "Renamed");
  EXPECT_EQ(ButtonIds(pFirstBack), (std::vector<UINT>{57600, 57601}));
  EXPECT_EQ(ButtonIds(pThirdBack), (std::vector<UINT>{57603}));
  // No window is left for the ids without saved state.
  for (UINT nID = kFirstUserId; nID <= kLastUserId; ++nID) {
    if (nID == kFirstUserId || nID == kFirstUserId + 2) continue;
    EXPECT_EQ(::GetDlgItem(pNext->GetSafeHwnd(), (int)nID), nullptr) << nID;
  }
}

TEST_F(UserToolbarTest, TheToolbarListMenuNamesTheUserToolbarsAndDropsTheRest) {
  CKitMDIFrameWnd* pFrame = NewDockingFrame();
  ASSERT_NE(pFrame, nullptr);
  CKitFrameImpl& impl = pFrame->GetFrameImpl();
  ASSERT_NE(impl.CreateNewToolBar("Mine"), nullptr);
  ASSERT_NE(impl.CreateNewToolBar("Yours"), nullptr);
  HMENU hMenu = ::CreatePopupMenu();
  ::AppendMenuA(hMenu, MF_STRING, 59392, "Standard");
  for (UINT i = 0; i < 10; ++i) ::AppendMenuA(hMenu, MF_STRING, 14901 + i, "<User Toolbar>");
  ::AppendMenuA(hMenu, MF_STRING, 11000, "Customize...");
  EXPECT_EQ(impl.UpdateToolbarsMenu(hMenu, 14901, 14910), 4);
  std::vector<std::string> items;
  for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
    char text[64] = "";
    ::GetMenuStringA(hMenu, (UINT)i, text, (int)sizeof(text), MF_BYPOSITION);
    items.push_back(std::to_string(::GetMenuItemID(hMenu, i)) + " " + text);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"59392 Standard", "14901 Mine", "14902 Yours", "11000 Customize..."}));
  ::DestroyMenu(hMenu);
}

// ---- Torn-off toolbars ----

TEST_F(UserToolbarTest, VisibleTornOffBarsAreStoredWithoutGapsAndComeBack) {
  CKitMDIFrameWnd* pFrame = NewDockingFrame();
  ASSERT_NE(pFrame, nullptr);
  CKitFrameImpl& impl = pFrame->GetFrameImpl();
  const char* names[] = {"Hidden", "Colours", "Shapes"};
  for (int i = 0; i < 3; ++i) {
    auto* pBar = new CKitToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | (i == 0 ? 0 : WS_VISIBLE) | CBRS_TOP, 0xE820 + i));
    pBar->SetWindowText(names[i]);
    pBar->InsertButton(CKitToolbarButton(33000 + i, -1, "Item"));
    impl.AddTearOffToolbar(pBar);
  }
  // A stale key from an earlier save must not survive.
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    CString strKey;
    strKey.Format("%s-%d", (LPCSTR)CKitFrameImpl::TearOffPath(), 2);
    ASSERT_TRUE(registry.CreateKey(strKey));
    registry.WriteInt("ID", 1);
  }
  impl.SaveTearOffBars();
  impl.LoadTearOffBars();

  const CObList& bars = impl.GetTearOffBars();
  ASSERT_EQ(Ids(bars), (std::vector<UINT>{0xE821, 0xE822}));
  auto* pColours = AsToolBar(static_cast<CKitControlBar*>(bars.GetHead()));
  auto* pShapes = AsToolBar(static_cast<CKitControlBar*>(bars.GetTail()));
  ASSERT_TRUE(pColours && pShapes);
  EXPECT_EQ(TextOf(pColours), "Colours");
  EXPECT_EQ(TextOf(pShapes), "Shapes");
  EXPECT_EQ(ButtonIds(pColours), (std::vector<UINT>{33001}));
  EXPECT_EQ(ButtonIds(pShapes), (std::vector<UINT>{33002}));
}

TEST_F(UserToolbarTest, AStoredObjectOfAnotherClassOrDamagedDataEndsTheLoading) {
  CKitMDIFrameWnd* pFrame = NewDockingFrame();
  ASSERT_NE(pFrame, nullptr);
  CKitFrameImpl& impl = pFrame->GetFrameImpl();
  auto* pBar = new CKitToolBar;
  ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE830));
  pBar->SetWindowText("Kept");
  impl.AddTearOffToolbar(pBar);
  impl.SaveTearOffBars();

  struct Case {
    const char* name;
    std::function<void(CKitRegistry&)> damage;
  };
  const Case cases[] = {
      {"another class",
       [](CKitRegistry& r) {
         CStringList other;
         other.AddTail("not a toolbar");
         r.WriteObjectPtr("State", &other);
       }},
      {"damaged bytes",
       [](CKitRegistry& r) {
         const BYTE bytes[] = {0xFF, 0xFF, 0x01, 0x00, 0x30};
         r.WriteBinary("State", bytes, sizeof(bytes));
       }},
      {"missing", [](CKitRegistry& r) { r.DeleteValue("State"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    impl.SaveTearOffBars();
    impl.LoadTearOffBars();
    ASSERT_EQ(impl.GetTearOffBars().GetCount(), 1);
    impl.SaveTearOffBars();
    {
      CKitRegistryPtr reg;
      CKitRegistry& registry = reg.Create(FALSE, FALSE);
      ASSERT_TRUE(registry.Open(CKitFrameImpl::TearOffPath() + "-0"));
      c.damage(registry);
    }
    impl.LoadTearOffBars();
    EXPECT_EQ(impl.GetTearOffBars().GetCount(), 0);
    EXPECT_EQ(::GetDlgItem(pFrame->GetSafeHwnd(), 0xE830), nullptr);
    // Put the bar back for the next case.
    pBar = new CKitToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE830));
    pBar->SetWindowText("Kept");
    impl.AddTearOffToolbar(pBar);
  }
}

// ---- Routing ----

// A popup menu as the routing sees them: the popup covers a rectangle with a shadow strip on
// its right, it was opened by a button at a known place, it closes on Esc, and every call and
// key it gets is recorded.
class RecordingMenuLink;
class PopupWnd : public CWnd {
 public:
  RecordingMenuLink* link = nullptr;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class RecordingMenuLink : public CKitFrameMenuLink {
 public:
  std::vector<std::string> calls;
  bool open = false;
  CRect popup{300, 200, 400, 300};  // the menu; the shadow is the 4 pixels right of it
  CRect button{300, 180, 340, 200};
  PopupWnd popupWnd;
  CWnd* menuBar = nullptr;        // the menu bar's window, when the frame has one
  std::string mnemonics;          // the characters the menu bar answers
  HMENU builtFrom = nullptr;      // the menu the bar was built from

  CWnd* GetMenuBarWnd() override { return menuBar; }
  BOOL MenuBarTranslateChar(UINT nChar) override {
    calls.push_back(std::string("char ") + (char)nChar);
    return mnemonics.find((char)nChar) != std::string::npos;
  }
  void MenuBarCreateFromMenu(HMENU hMenu, UINT) override { builtFrom = hMenu; }
  void MenuBarDeactivate() override { calls.push_back("deactivate"); }
  BOOL IsPopupOpen() override { return open; }
  CWnd* GetPopupWnd() override { return &popupWnd; }
  int PopupHitTest(CPoint pt) override {
    if (popup.PtInRect(pt)) return 0;
    if (pt.x >= popup.right && pt.x < popup.right + 4 && pt.y >= popup.top && pt.y < popup.bottom) return 1;
    return 4;
  }
  BOOL GetPopupParentButtonRect(CRect& rect, BOOL& bOnPopupBar) override {
    rect = button;
    bOnPopupBar = FALSE;
    return TRUE;
  }
  void ClosePopup() override {
    calls.push_back("close");
    open = false;
  }
};

LRESULT PopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam != VK_CONTROL) {
    link->calls.push_back("key " + std::to_string(wParam));
    if (wParam == VK_ESCAPE) link->ClosePopup();
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// A frame that records what reaches it and a document window that records the mouse.
class RoutingFrame : public CKitMDIFrameWnd {
 public:
  std::vector<std::string> commands;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && pExtra == nullptr && pHandlerInfo == nullptr && nID >= 40000 && nID < 40010) {
      commands.push_back("command " + std::to_string(nID));
      return TRUE;
    }
    return CKitMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

class DocumentWnd : public CWnd {
 public:
  std::vector<std::string> seen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEMOVE) seen.push_back("move");
    if (message == WM_LBUTTONDOWN) seen.push_back("click");
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class RoutingTest : public FrameTest {
 public:
  void SetUp() override {
    frame = new RoutingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    frames_.push_back(frame->GetSafeHwnd());
    app.m_pMainWnd = frame;
    frame->GetFrameImpl().SetMenuLink(&link);
    link.popupWnd.link = &link;
    ASSERT_TRUE(link.popupWnd.CreateEx(0, "STATIC", "Popup", WS_POPUP, link.popup, nullptr, 0));
    ASSERT_TRUE(document.Create(nullptr, "Document", WS_CHILD | WS_VISIBLE, CRect(0, 100, 800, 500), frame, 0xE900));
    // The document lies above the MDI client, where the mouse finds it.
    document.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(::WindowFromPoint(CPoint(100, 400)), document.GetSafeHwnd());
    // An accelerator table: Ctrl+K runs command 40001.
    ACCEL accel{FCONTROL | FVIRTKEY, 'K', 40001};
    frame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
    frame->m_bOwnAccelTable = TRUE;
    frame->SetActiveWindow();
    frame->SetFocus();
    Pump();
  }
  void TearDown() override {
    frame->GetFrameImpl().SetMenuLink(nullptr);
    link.popupWnd.DestroyWindow();
    FrameTest::TearDown();
  }
  void CtrlK() {
    HeadlessKeyDown(VK_CONTROL);
    HeadlessKeyPress('K');
    HeadlessKeyUp(VK_CONTROL);
    Pump();
  }

  RecordingMenuLink link;
  RoutingFrame* frame = nullptr;
  DocumentWnd document;
};

TEST_F(RoutingTest, InputWhileAPopupIsOpenOrTheFrameIsMinimised) {
  struct Case {
    const char* name;
    bool popupOpen;
    std::function<void(RoutingTest&)> act;
    std::vector<std::string> linkCalls;
    std::vector<std::string> commands;
    std::vector<std::string> documentSaw;
    bool popupStillOpen;
  };
  const Case cases[] = {
      {"no popup: the accelerator runs", false, [](RoutingTest& t) { t.CtrlK(); }, {}, {"command 40001"}, {}, false},
      {"a key goes to the popup, not to the accelerators", true, [](RoutingTest& t) { t.CtrlK(); },
       {"key 75"}, {}, {}, true},
      {"an accelerator command only closes the popup", true,
       [](RoutingTest& t) { t.frame->SendMessage(WM_COMMAND, MAKEWPARAM(40001, 1), 0); }, {"key 27", "close"}, {}, {},
       false},
      {"a click on the shadow closes the popup and focuses the frame", true,
       [](RoutingTest& t) {
         t.document.SetFocus();
         HeadlessClick(401, 250);
         Pump();
         // The frame passes the focus on to its MDI client.
         const HWND hFocus = ::GetFocus();
         EXPECT_TRUE(hFocus == t.frame->GetSafeHwnd() || hFocus == t.frame->m_hWndMDIClient);
       },
       {"close"}, {}, {}, false},
      {"a click on the opening button closes it and is consumed", true,
       [](RoutingTest&) {
         HeadlessClick(310, 190);
         Pump();
       },
       {"close"}, {}, {}, false},
      {"a click elsewhere closes it and reaches the window", true,
       [](RoutingTest&) {
         HeadlessClick(100, 400);
         Pump();
       },
       {"close"}, {}, {"click"}, false},
      {"mouse moves over the document do not reach it", true,
       [](RoutingTest&) {
         HeadlessMouseMove(100, 300);
         HeadlessMouseMove(120, 310);
         Pump();
       },
       {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link.calls.clear();
    frame->commands.clear();
    document.seen.clear();
    link.open = c.popupOpen;
    c.act(*this);
    EXPECT_EQ(link.calls, c.linkCalls);
    EXPECT_EQ(frame->commands, c.commands);
    EXPECT_EQ(document.seen, c.documentSaw);
    EXPECT_EQ(link.open, c.popupStillOpen);
  }
}

TEST_F(RoutingTest, AMinimisedFrameSwallowsKeysAndCustomisationStopsCommands) {
  link.open = false;
  frame->ShowWindow(SW_MINIMIZE);
  Pump();
  EXPECT_TRUE(frame->GetFrameImpl().ProcessKeyboard('K'));
  CtrlK();
  EXPECT_TRUE(frame->commands.empty());

  frame->ShowWindow(SW_RESTORE);
  Pump();
  EXPECT_FALSE(frame->GetFrameImpl().ProcessKeyboard('K'));
  g_bKitToolbarCustomizeMode = TRUE;
  EXPECT_FALSE(frame->SendMessage(WM_COMMAND, MAKEWPARAM(40002, 0), 0));
  CtrlK();
  g_bKitToolbarCustomizeMode = FALSE;
  EXPECT_TRUE(frame->commands.empty());
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(40002, 0), 0);
  EXPECT_EQ(frame->commands, (std::vector<std::string>{"command 40002"}));
  // A command from an accelerator counts one use.
  const UINT nBefore = g_CmdUsageCount.GetCount(40001);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(40001, 1), 0);
  EXPECT_EQ(g_CmdUsageCount.GetCount(40001), nBefore + 1);
  EXPECT_EQ(frame->commands.back(), "command 40001");
}

// Alt with a key of the frame's accelerator table runs the accelerator even where a menu of
// the bar has that mnemonic; Alt with any other mnemonic still asks the menu bar. Both hold
// also when the program comes to the key only after Alt was let go (a busy program finds the
// whole chord queued): what counts is the keyboard as it was when the key was pressed.
TEST_F(RoutingTest, AnAltAcceleratorRunsBeforeTheMenuMnemonic) {
  ACCEL accels[] = {{FCONTROL | FVIRTKEY, 'K', 40001}, {FALT | FVIRTKEY, 'F', 40002}};
  ::DestroyAcceleratorTable(frame->m_hAccelTable);
  frame->m_hAccelTable = ::CreateAcceleratorTable(accels, 2);
  CWnd menuBar;
  ASSERT_TRUE(menuBar.Create(nullptr, "Menu bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 20), frame, 0xE810));
  link.menuBar = &menuBar;
  link.open = false;
  link.mnemonics = "FE";
  // The keys are taken while Alt is still down, as a person types them, or all at once after
  // Alt was let go.
  auto altWith = [](UINT vk, bool bTakenLate) {
    HeadlessKeyDown(VK_MENU);
    HeadlessKeyPress(vk);
    if (!bTakenLate) Pump();
    HeadlessKeyUp(VK_MENU);
    Pump();
  };
  struct Case {
    UINT key;
    bool bTakenLate;
    bool barAsked;  // the menu bar was asked for the key's mnemonic
    std::vector<std::string> commands;
  } cases[] = {
      {'F', false, false, {"command 40002"}},
      {'E', false, true, {}},
      {'F', true, false, {"command 40002"}},
      {'E', true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, (char)c.key) + (c.bTakenLate ? ", taken after Alt was let go" : ""));
    link.calls.clear();
    frame->commands.clear();
    frame->SetFocus();
    Pump();
    altWith(c.key, c.bTakenLate);
    const std::string asked = std::string("char ") + (char)c.key;
    EXPECT_EQ(std::count(link.calls.begin(), link.calls.end(), asked), c.barAsked ? 1 : 0);
    EXPECT_EQ(frame->commands, c.commands);
  }
  link.menuBar = nullptr;
  menuBar.DestroyWindow();
}

// The menu bar rows of the table: Alt and F10 move the focus to the menu bar and back, Alt with
// a mnemonic asks the bar, and the bar built from the frame's menu replaces the system one.
TEST_F(RoutingTest, AltAndF10GoToTheMenuBarAndBack) {
  CWnd menuBar;
  ASSERT_TRUE(menuBar.Create(nullptr, "Menu bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 20), frame, 0xE810));
  HMENU hMenu = ::CreateMenu();
  ::AppendMenuA(hMenu, MF_STRING, 100, "&File");
  ::SetMenu(frame->GetSafeHwnd(), hMenu);
  frame->GetFrameImpl().m_nIDDefaultResource = 128;
  frame->GetFrameImpl().SetMenuBar(&link);
  link.menuBar = &menuBar;
  EXPECT_EQ(link.builtFrom, hMenu);
  EXPECT_EQ(frame->GetFrameImpl().m_hDefaultMenu, hMenu);
  EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr);

  // Focus given back to the frame goes on where the frame sends it (its MDI client).
  frame->SetFocus();
  const HWND hBack = ::GetFocus();
  ASSERT_TRUE(hBack == frame->GetSafeHwnd() || ::IsChild(frame->GetSafeHwnd(), hBack));
  ASSERT_NE(hBack, menuBar.GetSafeHwnd());
  struct Step {
    const char* name;
    std::function<void()> keys;
    HWND focus;
  };
  const Step steps[] = {
      {"Alt released alone", [] { HeadlessKeyPress(VK_MENU); }, menuBar.GetSafeHwnd()},
      {"Alt again", [] { HeadlessKeyPress(VK_MENU); }, hBack},
      {"F10 with Shift held",
       [] {
         HeadlessKeyDown(VK_SHIFT);
         HeadlessKeyPress(VK_F10);
         HeadlessKeyUp(VK_SHIFT);
       },
       hBack},
      {"F10", [] { HeadlessKeyPress(VK_F10); }, menuBar.GetSafeHwnd()},
      {"F10 again", [] { HeadlessKeyPress(VK_F10); }, hBack},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.keys();
    Pump();
    EXPECT_EQ(::GetFocus(), step.focus);
  }

  // Alt + a character: the menu bar's mnemonic is consumed (and WM_MENUCHAR answers "done"),
  // any other goes on.
  link.mnemonics = "F";
  link.calls.clear();
  EXPECT_EQ(frame->SendMessage(WM_MENUCHAR, 'F', 0), (LRESULT)0xFFFF0002u);
  EXPECT_NE(frame->SendMessage(WM_MENUCHAR, 'Q', 0), (LRESULT)0xFFFF0002u);
  EXPECT_EQ(link.calls, (std::vector<std::string>{"char F", "char Q"}));

  // Deactivating the frame with a popup open deactivates the menu bar.
  link.calls.clear();
  link.open = true;
  frame->GetFrameImpl().DeactivateMenu();
  link.open = false;
  frame->GetFrameImpl().DeactivateMenu();
  EXPECT_EQ(link.calls, (std::vector<std::string>{"deactivate"}));
  link.menuBar = nullptr;
  menuBar.DestroyWindow();
  ::DestroyMenu(hMenu);
}

}  // namespace kitframeimpl_test
