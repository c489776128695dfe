// The workspace: managers it owns, the UI layout key, the order of saving and loading, the
// version stamp, the main window's placement and the routing of a view's double click.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/app/ctrlbar.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/core/registry.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitframeservices.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/controls/kitshellmanager.h"
#include "uilib/frames/bar_fixture.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/toolbar_fixture.h"

namespace kitworkspace_test {

namespace {

constexpr const char* kLayoutKey = "SOFTWARE\\Sorvanta\\TAVERIX\\Settings_d\\";
constexpr UINT kIdMainFrame = 110;  // accelerator resource of the main frame
constexpr int kViewId = 111;

// What the toolbars, the frame and the context-menu manager were asked, in order.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}
std::string Name(CKitToolBar* p);

}  // namespace

// A user tool that records instead of starting a program.
class CRecordingTool : public CKitUserTool {
  DECLARE_SERIAL(CRecordingTool)
 public:
  BOOL Launch() override {
    Log().push_back("tool " + std::to_string(GetCommandId()));
    return TRUE;
  }
};
IMPLEMENT_SERIAL(CRecordingTool, CKitUserTool, VERSIONABLE_SCHEMA | 1)

namespace {

// The toolbars of the test, named by their place in the list in the log.
struct ToolbarList {
  std::vector<CKitToolBar*> order;
};
ToolbarList& Bars() {
  static ToolbarList f;
  return f;
}
std::string Name(CKitToolBar* p) {
  for (size_t i = 0; i < Bars().order.size(); i++)
    if (Bars().order[i] == p) return std::to_string(i);
  return "?";
}

// A library frame that records the commands it gets.
class CRecordingFrame : public CKitMDIFrameWnd {
 public:
  ~CRecordingFrame() override {
    if (m_hAccelTable != nullptr) ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    if (GetSafeHwnd() != nullptr) DestroyWindow();
  }
  void PostNcDestroy() override {}  // lives on the stack
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    (void)lParam;
    return TRUE;
  }
};

// What the load log adds while toolbar buttons do not record their images.
std::string NotRecording() { return g_bKitRecordButtonImages ? "" : ", images not recorded"; }

// The hooks as the toolbars and frames installed them; the recorders below log each call and
// then call through.
KitToolbarServices g_realBars;
KitFrameServices g_realFrames;

void InstallRecorders() {
  Log().clear();
  g_realBars = g_KitToolbarServices;
  g_realFrames = g_KitFrameServices;
  KitToolbarServices& t = g_KitToolbarServices;
  t.pfnLoadParameters = [](LPCSTR p) {
    Log().push_back(std::string("params load ") + p);
    g_realBars.pfnLoadParameters(p);
  };
  t.pfnSaveParameters = [](LPCSTR p) {
    Log().push_back(std::string("params save ") + p);
    g_realBars.pfnSaveParameters(p);
  };
  t.pfnSaveUserImages = []() {
    Log().push_back("user images");
    if (g_realBars.pfnSaveUserImages != nullptr) g_realBars.pfnSaveUserImages();
  };
  t.pfnSaveToolbarState = [](CKitToolBar* p, LPCSTR path, int nID, int nIndex) -> BOOL {
    Log().push_back("bar save " + Name(p));
    return g_realBars.pfnSaveToolbarState(p, path, nID, nIndex);
  };
  t.pfnLoadToolbarState = [](CKitToolBar* p, LPCSTR path, int nID, int nIndex) -> BOOL {
    Log().push_back("bar load " + Name(p) + NotRecording());
    return g_realBars.pfnLoadToolbarState(p, path, nID, nIndex);
  };
  t.pfnResetAllImages = [](CKitToolBar* p) {
    Log().push_back("reset " + Name(p));
    g_realBars.pfnResetAllImages(p);
  };
  t.pfnCreateContextMenuManager = []() {
    Log().push_back("menus create");
    return g_realBars.pfnCreateContextMenuManager();
  };
  t.pfnDeleteContextMenuManager = [](CKitContextMenuManager* p) {
    Log().push_back("menus delete");
    g_realBars.pfnDeleteContextMenuManager(p);
  };
  t.pfnSaveContextMenus = [](CKitContextMenuManager* p, LPCSTR path) -> BOOL {
    Log().push_back("menus save");
    return g_realBars.pfnSaveContextMenus(p, path);
  };
  t.pfnLoadContextMenus = [](CKitContextMenuManager* p, LPCSTR path) -> BOOL {
    Log().push_back("menus load" + NotRecording());
    return g_realBars.pfnLoadContextMenus(p, path);
  };
  t.pfnShowPopupMenu = [](CKitContextMenuManager* p, UINT id, int x, int y, CWnd* pOwner, BOOL bOwnMessage,
                          BOOL bRightAlign) -> BOOL {
    Log().push_back("popup " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) +
                    (bOwnMessage ? " own" : "") + (bRightAlign ? " right" : ""));
    return g_realBars.pfnShowPopupMenu(p, id, x, y, pOwner, bOwnMessage, bRightAlign);
  };

  KitFrameServices& f = g_KitFrameServices;
  f.pfnLoadUserToolbars = [](CKitFrameImpl* p) {
    Log().push_back("user bars load");
    g_realFrames.pfnLoadUserToolbars(p);
  };
  f.pfnLoadTearOffBars = [](CKitFrameImpl* p) {
    Log().push_back("tear-off load");
    g_realFrames.pfnLoadTearOffBars(p);
  };
  f.pfnSaveUserToolbars = [](CKitFrameImpl* p, BOOL b) {
    Log().push_back("user bars save");
    g_realFrames.pfnSaveUserToolbars(p, b);
  };
  f.pfnSaveTearOffBars = [](CKitFrameImpl* p, BOOL b) {
    Log().push_back("tear-off save");
    g_realFrames.pfnSaveTearOffBars(p, b);
  };
  f.pfnLoadDockState = [](CKitFrameImpl* p, LPCSTR path) {
    Log().push_back("dock load");
    g_realFrames.pfnLoadDockState(p, path);
  };
  f.pfnSaveDockState = [](CKitFrameImpl* p, LPCSTR path) {
    Log().push_back("dock save");
    g_realFrames.pfnSaveDockState(p, path);
  };
  // The frame hands the workspace no framework dock state of its own; the test's has a screen size.
  f.pfnGetDockState = [](CKitFrameImpl*, CDockState& s) { s.m_sizeScreen = CSize(1024, 768); };
  f.pfnSetDockState = [](CKitFrameImpl* p, CDockState& s) {
    Log().push_back("dock apply " + std::to_string(s.m_sizeScreen.cx));
    g_realFrames.pfnSetDockState(p, s);
  };
  f.pfnStoreWindowPlacement = [](CKitFrameImpl* p) {
    Log().push_back("placement");
    g_realFrames.pfnStoreWindowPlacement(p);
  };
  f.pfnSetDeferredLayout = [](BOOL b) -> BOOL {
    Log().push_back(b ? "defer on" : "defer off");
    return g_realFrames.pfnSetDeferredLayout(b);
  };
  // Rebars keep no state here: only the calls are seen.
  f.pfnLoadRebarState = [](LPCSTR, CFrameWnd*) { Log().push_back("rebar load" + NotRecording()); };
  f.pfnSaveRebarState = [](LPCSTR, CFrameWnd*) { Log().push_back("rebar save"); };
}

void RestoreHooks() {
  g_KitToolbarServices = g_realBars;
  g_KitFrameServices = g_realFrames;
}

// A toolbar of the frame with buttons for the commands; floating when asked.
class TestBar : public CKitToolBar {
 public:
  ~TestBar() override {
    if (GetSafeHwnd() != nullptr) DestroyWindow();
  }
  void PostNcDestroy() override {}
};
std::unique_ptr<TestBar> MakeBar(CFrameWnd& frame, UINT nID, std::initializer_list<UINT> ids, BOOL bFloating = FALSE) {
  auto bar = std::make_unique<TestBar>();
  EXPECT_TRUE(bar->Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID));
  for (UINT id : ids) bar->InsertButton(tbtest::Button(id));
  bar->m_bFloating = bFloating;
  return bar;
}
std::vector<int> Commands(const CKitToolBar& bar) { return tbtest::ToolbarTest::Ids(bar); }

constexpr UINT kContextMenu = 112;  // the document's "Context Menu"

// The item ids of the context menu as its next popup shows them: the customised items the menu
// hash holds, else the menu's own.
std::vector<int> ContextMenuItems() {
  HMENU hShown = ::GetSubMenu(g_pContextMenuManager->GetMenuByName("Context Menu"), 0);
  CKitPopupMenuBar bar;
  EXPECT_TRUE(bar.Create(CWnd::GetDesktopWindow(), WS_CHILD, AFX_IDW_TOOLBAR));
  if (!g_menuHash.HasContents(hShown) || !g_menuHash.RestoreMenuContents(hShown, &bar))
    bar.ImportFromMenu(hShown, TRUE);
  std::vector<int> ids = Commands(bar);
  bar.DestroyWindow();
  return ids;
}

// The user takes the context menu's first item out, as the customization sheet leaves it.
void CustomiseContextMenu() {
  HMENU hShown = ::GetSubMenu(g_pContextMenuManager->GetMenuByName("Context Menu"), 0);
  CKitPopupMenuBar bar;
  ASSERT_TRUE(bar.Create(CWnd::GetDesktopWindow(), WS_CHILD, AFX_IDW_TOOLBAR));
  ASSERT_TRUE(bar.ImportFromMenu(hShown, TRUE));
  bar.RemoveItemOnly(0);
  ASSERT_TRUE(g_menuHash.StoreMenuContents(hShown, &bar));
  bar.DestroyWindow();
}

// The application's start-up: section, managers in their order, user tools.
void StartUp(CKitWorkspace& ws) {
  ws.SetRegistryBase("Settings_d");
  ASSERT_TRUE(ws.InitMouseManager());
  ASSERT_TRUE(ws.InitContextMenuManager());
  ASSERT_TRUE(ws.InitKeyboardManager());
  ASSERT_TRUE(ws.InitShellManager());
  ASSERT_TRUE(ws.EnableUserTools(20200, 14911, 14920, RUNTIME_CLASS(CRecordingTool)));
}

class KitWorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    InstallRecorders();
    app.SetRegistryKey("Sorvanta");
    RECT work = {0, 40, 1200, 860};
    ASSERT_TRUE(::SystemParametersInfo(SPI_SETWORKAREA, 0, &work, 0));
  }
  void TearDown() override {
    CKitKeyboardManager::FreeAcceleratorCaches();
    RestoreHooks();
    g_menuHash.CloseAll();
    RECT work = {0, 0, 0, 0};
    ::SystemParametersInfo(SPI_SETWORKAREA, 0, &work, 0);
  }
  // A main frame with the program's accelerators.
  void MakeFrame(CRecordingFrame& frame, const CRect& rect) {
    ASSERT_TRUE(frame.Create(nullptr, "主窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
    frame.m_hAccelTable = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(kIdMainFrame));
    frame.m_bOwnAccelTable = TRUE;
    frame.GetFrameImpl().m_nIDDefaultResource = kIdMainFrame;
    app.m_pMainWnd = &frame;
  }
  static bool KeyExists(const CString& path) {
    CKitRegistryPtr reg;
    return reg.Create(FALSE, TRUE).VerifyKey(path);
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
};

TEST_F(KitWorkspaceTest, OwnsItsManagersAndDeletesThem) {
  EXPECT_EQ(TheWorkspace(), nullptr);
  {
    CKitWorkspace ws(TRUE);
    EXPECT_EQ(TheWorkspace(), &ws);
    EXPECT_EQ(ws.GetRegistryBase(), CString("ZADWorkspace"));
    StartUp(ws);
    EXPECT_NE(g_pMouseManager, nullptr);
    EXPECT_NE(g_pContextMenuManager, nullptr);
    EXPECT_NE(g_pKeyboardManager, nullptr);
    EXPECT_NE(g_pShellManager, nullptr);
    ASSERT_NE(g_pUserToolsManager, nullptr);
    EXPECT_EQ(g_pUserToolsManager->GetToolsCommand(), 20200u);
    // A second of each is refused.
    EXPECT_FALSE(ws.InitMouseManager());
    EXPECT_FALSE(ws.InitContextMenuManager());
    EXPECT_FALSE(ws.InitKeyboardManager());
    EXPECT_FALSE(ws.InitShellManager());
    EXPECT_FALSE(ws.EnableUserTools(1, 2, 3));
    EXPECT_EQ(ws.GetRegSectionPath(), CString(kLayoutKey));
    EXPECT_EQ(ws.GetRegSectionPath("WindowPlacement"), CString(kLayoutKey) + "WindowPlacement\\");
  }
  EXPECT_EQ(TheWorkspace(), nullptr);
  EXPECT_EQ(g_pMouseManager, nullptr);
  EXPECT_EQ(g_pContextMenuManager, nullptr);
  EXPECT_EQ(g_pKeyboardManager, nullptr);
  EXPECT_EQ(g_pShellManager, nullptr);
  EXPECT_EQ(g_pUserToolsManager, nullptr);
  EXPECT_EQ(Log().back(), "menus delete");

  // A manager the application made itself is not the workspace's to delete.
  CKitMouseManager own;
  {
    CKitWorkspace ws;
    EXPECT_FALSE(ws.InitMouseManager());
    EXPECT_EQ(ws.GetMouseManager(), &own);
  }
  EXPECT_EQ(g_pMouseManager, &own);
}

TEST_F(KitWorkspaceTest, DataVersionFromTheStamp) {
  CKitWorkspace ws;
  struct Case {
    int major, minor, version;
  };
  const Case cases[] = {{9, 55, 0x90550}, {9, 5, 0x90500}, {6, 10, 0x60100}, {8, 0, 0x80000}, {10, 99, 0xA0990}};
  for (const Case& c : cases) {
    ws.CleanState("Probe");
    {
      CKitRegistryPtr reg;
      ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(ws.GetRegSectionPath("MarvolinVersion")));
      reg->WriteDword("Major", (DWORD)c.major);
      reg->WriteDword("Minor", (DWORD)c.minor);
    }
    // Read the stamp without loading (the load ends with the current version).
    struct Peek : CKitWorkspace {
      int seen = 0;
      void OnAfterLoadState() override { seen = GetDataVersion(); }
    } peek;
    peek.SetRegistryBase("Probe");
    EXPECT_EQ(peek.GetDataVersion(), -1);
    EXPECT_TRUE(peek.LoadState());
    EXPECT_EQ(peek.seen, c.version) << c.major << "." << c.minor;
    EXPECT_EQ(peek.GetDataVersion(), 0x90550);
  }
}

// The whole layout: saved with a frame, loaded in a second "process" (a new store reader,
// new workspace, managers and frame) that gets the placement and every manager's state back.
TEST_F(KitWorkspaceTest, SaveAndLoadRoundTripInItsOrder) {
  for (bool bMaximised : {false, true}) {
    SCOPED_TRACE(bMaximised ? "maximised" : "normal");
    {
      CKitRegistryPtr reg;
      reg.Create(FALSE, FALSE).DeleteKey("SOFTWARE\\Sorvanta");
    }
    const CRect rectNormal(100, 80, 700, 520);
    std::vector<int> customised;
    {
      CKitWorkspace ws(TRUE);
      StartUp(ws);
      g_pMouseManager->SetDoubleClickCommand(kViewId, 14912);
      ASSERT_TRUE(g_pContextMenuManager->AddMenu("Context Menu", kContextMenu));
      const std::vector<int> original = ContextMenuItems();
      CustomiseContextMenu();
      customised = ContextMenuItems();
      ASSERT_EQ(customised.size() + 1, original.size());
      GetCommandManager()->EnableMenuItemImage(32772, FALSE);
      CKitUserTool* pTool = g_pUserToolsManager->AddNewTool();
      pTool->m_strLabel = "记事本";
      ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'J', 32999}};
      CRecordingFrame frame;
      MakeFrame(frame, rectNormal);
      auto standard = MakeBar(frame, 0xE900, {32771, 32772, 32773});
      auto floating = MakeBar(frame, 0xE901, {1, 57600}, TRUE);
      Bars().order = {standard.get(), floating.get()};
      ASSERT_TRUE(g_pKeyboardManager->ReplaceAccelTable(nullptr, entries, 1, &frame));
      if (bMaximised) frame.ShowWindow(SW_SHOWMAXIMIZED);
      CKitFrameImpl& impl = frame.GetFrameImpl();

      Log().clear();
      ASSERT_TRUE(ws.SaveState(nullptr, &impl));
      const std::vector<std::string> saveOrder = {"params save " + std::string(kLayoutKey),
                                                  "dock save",
                                                  "bar save 0",
                                                  "bar save 1",  // floating toolbars are saved
                                                  "user bars save",
                                                  "tear-off save",
                                                  "rebar save",
                                                  "placement",
                                                  "user images",
                                                  "menus save"};
      EXPECT_EQ(Log(), saveOrder);
      app.m_pMainWnd = nullptr;
      Bars().order.clear();
    }

    // What the key holds.
    RegReloadStoreForTesting();
    {
      CKitRegistryPtr reg;
      CKitRegistry& r = reg.Create(FALSE, TRUE);
      ASSERT_TRUE(r.Open(CString(kLayoutKey) + "MarvolinVersion"));
      DWORD dw = 0;
      EXPECT_TRUE(r.Read("Major", dw));
      EXPECT_EQ(dw, 9u);
      EXPECT_TRUE(r.Read("Minor", dw));
      EXPECT_EQ(dw, 55u);
    }
    {
      CKitRegistryPtr reg;
      CKitRegistry& r = reg.Create(FALSE, TRUE);
      ASSERT_TRUE(r.Open(CString(kLayoutKey) + "WindowPlacement"));
      BYTE* p = nullptr;
      UINT n = 0;
      ASSERT_TRUE(r.ReadBinary("MainWindowRect", p, n));
      ASSERT_EQ(n, 16u);
      // Left, top, right, bottom, little-endian, moved by the work area's top-left (0, 40).
      const int expected[4] = {100, 120, 700, 560};
      for (int i = 0; i < 4; i++) {
        int v = p[i * 4] | p[i * 4 + 1] << 8 | p[i * 4 + 2] << 16 | p[i * 4 + 3] << 24;
        EXPECT_EQ(v, expected[i]) << i;
      }
      delete[] p;
      DWORD dw = 0;
      EXPECT_TRUE(r.Read("ShowCmd", dw));
      EXPECT_EQ(dw, bMaximised ? 3u : 1u);
      EXPECT_TRUE(r.Read("Flags", dw));
    }
    // The toolbars' keys are named after their control ids, 0xE900 and 0xE901; the context menu's
    // after its item bar's (0xE800) and its resource id (0x70).
    for (const char* key :
         {"ZADKeyboard-0", "ZADToolBar-59648", "ZADToolBar-59649", "ZADCommandManager", "ZADToolBar-5939270"})
      EXPECT_TRUE(KeyExists(CString(kLayoutKey) + key)) << key;
    {
      CKitRegistryPtr reg;
      CKitRegistry& r = reg.Create(FALSE, TRUE);
      ASSERT_TRUE(r.Open(kLayoutKey));
      EXPECT_TRUE(r.VerifyValue("Mouse"));
      EXPECT_TRUE(r.VerifyValue("Tools"));
    }
    EXPECT_EQ((int)app.GetProfileInt("Settings_d\\ControlBars\\Summary", "ScreenCX", 0), 1024);

    // The second process.
    {
      CKitWorkspace ws(TRUE);
      StartUp(ws);
      ASSERT_TRUE(g_pContextMenuManager->AddMenu("Context Menu", kContextMenu));
      CRecordingFrame frame;
      MakeFrame(frame, CRect(10, 10, 300, 200));
      auto standard = MakeBar(frame, 0xE900, {32771});
      auto floating = MakeBar(frame, 0xE901, {1, 9}, TRUE);
      Bars().order = {standard.get(), floating.get()};
      CKitFrameImpl& impl = frame.GetFrameImpl();
      EXPECT_EQ(ws.GetDataVersion(), -1);

      Log().clear();
      ASSERT_TRUE(ws.LoadState(nullptr, &impl));
      const std::vector<std::string> loadOrder = {"params load " + std::string(kLayoutKey),
                                                  "rebar load, images not recorded",
                                                  "defer on",
                                                  "bar load 0, images not recorded",  // the floating one is not reloaded
                                                  "user bars load",
                                                  "tear-off load",
                                                  "defer off",
                                                  "dock load",
                                                  "dock apply 1024",
                                                  "menus load, images not recorded"};
      EXPECT_EQ(Log(), loadOrder);
      EXPECT_TRUE(g_bKitRecordButtonImages);  // recording again afterwards
      EXPECT_EQ(ws.GetDataVersion(), 0x90550);
      EXPECT_EQ(Commands(*standard), (std::vector<int>{32771, 32772, 32773}));
      EXPECT_EQ(Commands(*floating), (std::vector<int>{1, 9}));
      EXPECT_EQ(g_pMouseManager->FindDoubleClickCommand(kViewId), 14912u);
      EXPECT_EQ(ContextMenuItems(), customised);
      EXPECT_TRUE(GetCommandManager()->IsMenuItemWithoutImage(32772));
      ASSERT_EQ(g_pUserToolsManager->GetUserTools().GetCount(), 1);
      EXPECT_EQ(static_cast<CKitUserTool*>(g_pUserToolsManager->GetUserTools().GetHead())->m_strLabel,
                CString("记事本"));
      CString strKey;
      EXPECT_TRUE(CKitKeyboardManager::FindDefaultAccelerator(32999, strKey, &frame, TRUE));
      EXPECT_EQ(strKey, CString("Ctrl+J"));

      EXPECT_EQ(frame.IsZoomed() != FALSE, bMaximised);
      WINDOWPLACEMENT wp{};
      wp.length = sizeof(wp);
      ASSERT_TRUE(frame.GetWindowPlacement(&wp));
      EXPECT_EQ(CRect(wp.rcNormalPosition), rectNormal);
      app.m_pMainWnd = nullptr;
      Bars().order.clear();
    }
  }
}

TEST_F(KitWorkspaceTest, FirstLoadWithoutStampKeepsTheDockingLayout) {
  // Manager and toolbar state written by an earlier version that left no stamp.
  {
    CKitWorkspace ws;
    StartUp(ws);
    g_pMouseManager->SetDoubleClickCommand(kViewId, 32800);
    CRecordingFrame frame;
    MakeFrame(frame, CRect(0, 0, 200, 100));
    auto bar = MakeBar(frame, 0xE900, {5, 6});
    Bars().order = {bar.get()};
    CKitFrameImpl& impl = frame.GetFrameImpl();
    ASSERT_TRUE(ws.SaveState(nullptr, &impl));
    app.m_pMainWnd = nullptr;
  }
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).DeleteKey(CString(kLayoutKey) + "MarvolinVersion"));
  }
  CKitWorkspace ws;
  StartUp(ws);
  CRecordingFrame frame;
  MakeFrame(frame, CRect(0, 0, 200, 100));
  auto bar = MakeBar(frame, 0xE900, {7});
  Bars().order = {bar.get()};
  CKitFrameImpl& impl = frame.GetFrameImpl();
  Log().clear();
  ASSERT_TRUE(ws.LoadState(nullptr, &impl));
  EXPECT_EQ(Commands(*bar), (std::vector<int>{5, 6}));
  EXPECT_EQ(g_pMouseManager->FindDoubleClickCommand(kViewId), 32800u);
  for (const std::string& s : Log()) EXPECT_EQ(s.rfind("dock", 0), std::string::npos) << s;
  EXPECT_EQ(ws.GetDataVersion(), 0x90550);
  // Later loads of the process apply it: the fields hold the current version.
  Log().clear();
  ASSERT_TRUE(ws.LoadState(nullptr, &impl));
  EXPECT_NE(std::find(Log().begin(), Log().end(), "dock load"), Log().end());
  app.m_pMainWnd = nullptr;
}

TEST_F(KitWorkspaceTest, SectionsCleaningAndDisabledSaving) {
  CKitWorkspace ws;
  StartUp(ws);
  g_pMouseManager->SetDoubleClickCommand(kViewId, 5);
  ASSERT_TRUE(ws.SaveState());
  // A section given to LoadState stays for later calls.
  ASSERT_TRUE(ws.LoadState("FullScreeenState"));
  EXPECT_EQ(ws.GetRegistryBase(), CString("FullScreeenState"));
  ASSERT_TRUE(ws.SaveState());
  const CString full = "SOFTWARE\\Sorvanta\\TAVERIX\\FullScreeenState\\";
  EXPECT_TRUE(KeyExists(full + "MarvolinVersion"));
  // CleanState deletes the section it names and makes it current.
  EXPECT_TRUE(ws.CleanState("Settings_d"));
  EXPECT_EQ(ws.GetRegistryBase(), CString("Settings_d"));
  EXPECT_FALSE(KeyExists(kLayoutKey));
  EXPECT_TRUE(KeyExists(full));
  EXPECT_FALSE(ws.CleanState());  // nothing left to delete

  // A missing layout loads nothing and leaves the readers as they are.
  EXPECT_TRUE(ws.LoadState());
  EXPECT_EQ(g_pMouseManager->FindDoubleClickCommand(kViewId), 5u);

  ws.EnableSaveState(FALSE);
  Log().clear();
  EXPECT_FALSE(ws.SaveState("Other"));
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(ws.GetRegistryBase(), CString("Settings_d"));
  EXPECT_FALSE(KeyExists(kLayoutKey));
}

TEST_F(KitWorkspaceTest, WindowPlacementNeedsAllThreeValues) {
  CKitWorkspace ws;
  ws.SetRegistryBase("Settings_d");
  CRect rect;
  int nFlags = 0, nShow = 0;
  EXPECT_FALSE(ws.LoadWindowPlacement(rect, nFlags, nShow));
  ASSERT_TRUE(ws.StoreWindowPlacement(CRect(1, 2, 3, 4), 2, 3));
  ASSERT_TRUE(ws.LoadWindowPlacement(rect, nFlags, nShow));
  EXPECT_EQ(rect, CRect(1, 2, 3, 4));
  EXPECT_EQ(nFlags, 2);
  EXPECT_EQ(nShow, 3);
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).Open(CString(kLayoutKey) + "WindowPlacement"));
    reg->DeleteValue("Flags");
  }
  EXPECT_FALSE(ws.LoadWindowPlacement(rect, nFlags, nShow));

  // An embedded start leaves the frame where it is.
  ASSERT_TRUE(ws.StoreWindowPlacement(CRect(50, 90, 250, 290), 0, 1));
  CRecordingFrame frame;
  MakeFrame(frame, CRect(0, 0, 100, 100));
  char arg0[] = "taverix", arg1[] = "/Embedding";
  char* argv[] = {arg0, arg1};
  app.m_argc = 2;
  app.m_argv = argv;
  EXPECT_FALSE(ws.ReloadWindowPlacement(&frame));
  app.m_argc = 0;
  app.m_argv = nullptr;
  EXPECT_TRUE(ws.ReloadWindowPlacement(&frame));
  CRect now;
  frame.GetWindowRect(&now);
  EXPECT_EQ(now, CRect(50, 50, 250, 250));  // stored relative to the work area at (0, 40)
  app.m_pMainWnd = nullptr;
}

TEST_F(KitWorkspaceTest, ADamagedPlacementIsCutToTheWorkArea) {
  CKitWorkspace ws;
  ws.SetRegistryBase("Settings_d");
  // Stored in screen coordinates; the work area is (0, 40)-(1200, 860), the frame's placement is
  // relative to its top-left corner.
  struct Case {
    CRect stored;
    int nShowCmd;
    CRect expected;  // the frame's window rectangle afterwards
    bool bMaximised;
  };
  const Case cases[] = {
      {CRect(-2000000000, -2000000000, 2000000000, 2000000000), SW_SHOWNORMAL, CRect(0, 0, 1200, 820), false},
      {CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), SW_SHOWNORMAL, CRect(0, 0, 1200, 820), false},
      {CRect(100, 120, 2000000000, 500), SW_SHOWNORMAL, CRect(0, 80, 1200, 460), false},
      {CRect(900, 700, 1300, 1000), SW_SHOWNORMAL, CRect(800, 520, 1200, 820), false},
      {CRect(-300, 20, 100, 220), 0x7FFFFFFF, CRect(0, 0, 400, 200), false},
      {CRect(50, 90, 250, 290), SW_SHOWMAXIMIZED, CRect(50, 50, 250, 250), true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ws.StoreWindowPlacement(c.stored, 0, c.nShowCmd));
    CRecordingFrame frame;
    MakeFrame(frame, CRect(10, 10, 110, 110));
    EXPECT_TRUE(ws.ReloadWindowPlacement(&frame));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ASSERT_TRUE(frame.GetWindowPlacement(&wp));
    EXPECT_EQ(CRect(wp.rcNormalPosition), c.expected) << c.stored.left << "," << c.stored.top;
    EXPECT_EQ(frame.IsZoomed() != FALSE, c.bMaximised) << c.stored.left << "," << c.stored.top;
    app.m_pMainWnd = nullptr;
  }
}

TEST_F(KitWorkspaceTest, ViewDoubleClickRouting) {
  CKitWorkspace ws;
  EXPECT_FALSE(ws.OnViewDoubleClick(nullptr, kViewId));  // no mouse manager
  StartUp(ws);
  CRecordingFrame frame;
  MakeFrame(frame, CRect(0, 0, 100, 100));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame, 1));

  int nBeeps = HeadlessBeepCount();
  EXPECT_FALSE(ws.OnViewDoubleClick(&child, kViewId));
  EXPECT_EQ(HeadlessBeepCount(), nBeeps + 1);

  g_pUserToolsManager->AddNewTool();  // command 14911
  g_pMouseManager->SetDoubleClickCommand(kViewId, 14911);
  EXPECT_TRUE(ws.OnViewDoubleClick(&child, kViewId));
  EXPECT_EQ(Log().back(), "tool 14911");
  EXPECT_TRUE(frame.commands.empty());

  g_pMouseManager->SetDoubleClickCommand(kViewId, 32771);
  EXPECT_TRUE(ws.OnViewDoubleClick(&child, kViewId));  // the window's top-level frame
  EXPECT_TRUE(ws.OnViewDoubleClick(nullptr, kViewId));  // the main window
  CRecordingFrame other;
  ASSERT_TRUE(other.Create(nullptr, "其他", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50)));
  static CFrameWnd* s_pCurrent = nullptr;
  s_pCurrent = &other;
  g_KitFrameServices.pfnGetCurrentTopLevelFrame = []() { return s_pCurrent; };
  EXPECT_TRUE(ws.OnViewDoubleClick(&child, kViewId));  // the current top-level frame
  EXPECT_EQ(frame.commands, (std::vector<UINT>{32771, 32771}));
  EXPECT_EQ(other.commands, (std::vector<UINT>{32771}));
  EXPECT_EQ(HeadlessBeepCount(), nBeeps + 1);

  // A view's context menu: shown by the context-menu manager for the view's top-level frame.
  EXPECT_FALSE(ws.ShowPopupMenu(kContextMenu, CPoint(15, 65), &child));  // not registered
  ASSERT_TRUE(g_pContextMenuManager->AddMenu("Context Menu", kContextMenu));
  EXPECT_TRUE(ws.ShowPopupMenu(kContextMenu, CPoint(15, 65), &child));
  EXPECT_EQ(Log().back(), "popup 112 15,65");
  CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
  ASSERT_NE(pMenu, nullptr);
  CRect rectMenu;
  pMenu->GetWindowRect(&rectMenu);
  EXPECT_EQ(rectMenu.TopLeft(), CPoint(15, 65));  // inside the work area (its top is 40)
  EXPECT_EQ(pMenu->GetTopLevelFrame(), &frame);
  pMenu->DestroyWindow();
  HeadlessRunUntilIdle();
  {
    // No help file ships: the help the workspace asks for says that it cannot start.
    CMessageBoxRecorder boxes;
    ws.OnWinHelp(&frame, 5);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "无法启动帮助。");
  }
  app.m_pMainWnd = nullptr;
}

// A menu button's popup was open when the workspace loaded the bars (the full-screen switch
// loads the layout again): loading the button's bar replaced its buttons, which closed the
// popup, and the popup's menu bar, a toolbar the walk had listed before, was freed before the
// walk came to it. The walk leaves out the bars that went meanwhile.
TEST_F(KitWorkspaceTest, ABarClosedByLoadingAnotherIsLeftOut) {
  {
    CKitRegistryPtr reg;
    reg.Create(FALSE, FALSE).DeleteKey("SOFTWARE\\Sorvanta");
  }
  CKitWorkspace ws(TRUE);
  StartUp(ws);
  CRecordingFrame frame;
  MakeFrame(frame, CRect(0, 0, 400, 300));
  auto bar = MakeBar(frame, 0xE900, {32771});
  HMENU hMenu = ::CreatePopupMenu();
  ::AppendMenuA(hMenu, MF_STRING, 32772, "打开");
  ::AppendMenuA(hMenu, MF_STRING, 32773, "关闭");
  bar->InsertButton(CKitToolbarMenuButton(32774, hMenu, -1, "文件"));
  ::DestroyMenu(hMenu);
  Bars().order = {bar.get()};
  CKitFrameImpl& impl = frame.GetFrameImpl();
  ASSERT_TRUE(ws.SaveState(nullptr, &impl));

  auto* pButton = dynamic_cast<CKitToolbarMenuButton*>(bar->GetButton(1));
  ASSERT_NE(pButton, nullptr);
  ASSERT_TRUE(pButton->OpenPopupMenu(bar.get()));
  ASSERT_NE(pButton->GetPopupMenu(), nullptr);
  const INT_PTR nBars = CKitToolBar::GetAllToolbars().GetCount();
  Log().clear();
  ASSERT_TRUE(ws.LoadState(nullptr, &impl));
  // The bar was loaded, the popup closed with its menu bar, and nothing else was loaded.
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "bar load 0, images not recorded"), 1);
  EXPECT_EQ(std::count_if(Log().begin(), Log().end(), [](const std::string& s) { return s.rfind("bar load", 0) == 0; }),
            1);
  EXPECT_EQ(CKitToolBar::GetAllToolbars().GetCount(), nBars - 1);
  EXPECT_EQ(Commands(*bar), (std::vector<int>{32771, 32774}));
  app.m_pMainWnd = nullptr;
  Bars().order.clear();
}

}  // namespace

}  // namespace kitworkspace_test
