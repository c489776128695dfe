/*
 * Builds an MDI application with dockable toolbars and checks that a layout saved on closing
 * returns at the next start. Start makes the frame for both ways of running. The headless way runs
 * it twice over one temporary store: it changes the layout, takes a text snapshot with Describe,
 * closes, starts again and compares. The desktop way runs it once in a real message loop until a
 * timer calls FinishDesktop. Check counts failures in g_failures, which decides the exit code, and
 * the workspace object has to outlive the frames because closing a frame saves through it.
 */
#include "mdi_scene.h"
#include "scene_table.h"
#include "demo_desktop.h"

#include <cairo.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/core/module.h"
#include "platform/core/registry.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

// Parallel to kToolbarNames: index i gives the resource, the name, the id kFirstToolbarId + i and
// the place in m_bars. Resource 117 sits at index 2, so its bar is m_bars[2] with id 0xE902;
// TearOffPalette relies on that index, so a change of order has to be carried over there.
constexpr UINT kToolbarResources[] = {110, 115, 117, 140};
constexpr const char* kToolbarNames[] = {"标准", "格式", "绘图", "公式"};
constexpr UINT kFirstToolbarId = 0xE900;
// Ids for toolbars the user makes, kept apart from the fixed ones that start at 0xE900 (59648).
// The headless run expects them to be handed out in order: 59432, 59433, 59434.
constexpr UINT kFirstUserId = 59432;
constexpr UINT kLastUserId = 59441;
// The documents' frames: caption, sizing border, minimise and maximise boxes, no system menu.
constexpr DWORD kDocumentStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
const char* kUserToolbarName = "我的工具";
// The user's toolbars of the first run: one kept as made, one deleted, one renamed.
const char* kDroppedToolbarName = "临时";
const char* kDraftToolbarName = "草稿";
const char* kRenamedToolbarName = "公式集";
// The palette on the drawing toolbar: the menu resource it shows, its rows and its tear-off id.
constexpr UINT kPaletteMenu = 130;
constexpr int kPaletteRows = 3;

int g_failures = 0;
// Reports a failure and carries on, so code that goes on to use a checked pointer has to test it
// again itself.
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

class CMdiDemoFrame : public CKitMDIFrameWnd {
 public:
  // In the order of kToolbarResources. The frame owns these bars, and the palette's image bar
  // stays out of the list, so Describe and CheckDocuments pass over it.
  std::vector<CKitToolBar*> m_bars;
  // A hidden toolbar that only brings the palette's images.
  CKitToolBar* m_pPaletteImages = nullptr;
  ~CMdiDemoFrame() override {
    for (CKitToolBar* pBar : m_bars) delete pBar;
    delete m_pPaletteImages;
  }
  // The toolbars are plain objects of the frame: their windows go with the frame's.
};

class CDemoToolBar : public CKitToolBar {
 public:
  // Empty so that the object outlives its window: the frame's destructor deletes the bars, and a
  // bar that deleted itself here would be deleted twice.
  void PostNcDestroy() override {}
};

// The drawing toolbar's palette: a menu button in palette mode with the menu's title and first
// image and no command of its own, which can be torn off into a floating toolbar (as the
// editor's palettes).
void AddPalette(CKitToolBar* pBar) {
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(kPaletteMenu));
  HMENU hPalette = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
  Check(hPalette != nullptr, "palette menu 130 loads");
  if (hPalette != nullptr) {
    char szTitle[64] = {0};
    ::GetMenuStringA(hMenu, 0, szTitle, sizeof(szTitle) - 1, MF_BYPOSITION);
    // The first command of the palette lends the button its picture. Its image must already be
    // loaded, which is why Start fills m_pPaletteImages before it makes the toolbars.
    const UINT uiFirst = ::GetMenuItemID(hPalette, 0);
    CKitToolbarMenuButton palette((UINT)-1, hPalette, CKitToolBar::GetDefaultImage(uiFirst), szTitle);
    palette.SetMenuPaletteMode(TRUE, kPaletteRows);
    palette.SetTearOff(kPaletteMenu);
    pBar->InsertButton(palette, 0);
  }
  // Destroying the menu also destroys its submenu hPalette, so this waits until the button has
  // been made and inserted.
  if (hMenu != nullptr) ::DestroyMenu(hMenu);
}

// Recognises the palette by its tear-off id, as its command id is only the -1 that stands for no
// command. Returns null when the menu did not load and no palette was inserted.
CKitToolbarMenuButton* FindPalette(CKitToolBar* pBar) {
  for (int i = 0; i < pBar->GetCount(); ++i) {
    auto* pButton = dynamic_cast<CKitToolbarMenuButton*>(pBar->GetButton(i));
    if (pButton != nullptr && pButton->GetTearOffBarID() == kPaletteMenu) return pButton;
  }
  return nullptr;
}

// As a user does: the palette opened by a click and its tear-off caption dragged away; the
// palette becomes a floating toolbar where the mouse is released.
void TearOffPalette(CMdiDemoFrame* pFrame) {
  CKitToolBar* pBar = pFrame->m_bars[2];
  CKitToolbarMenuButton* pPalette = FindPalette(pBar);
  Check(pPalette != nullptr, "the drawing toolbar has the palette");
  if (pPalette == nullptr) return;
  // Button rectangles are in the bar's client coordinates while the headless mouse takes screen
  // coordinates, hence the conversion here and again for the caption.
  CPoint ptArrow = pPalette->Rect().CenterPoint();
  pBar->ClientToScreen(&ptArrow);
  HeadlessMouseMove(ptArrow.x, ptArrow.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(ptArrow.x, ptArrow.y);
  HeadlessMouseUp(ptArrow.x, ptArrow.y);
  HeadlessRunUntilIdle();
  CKitPopupMenu* pMenu = pPalette->GetPopupMenu();
  Check(pMenu != nullptr && pMenu->IsTearOffCaptionShown(), "the palette opens with its tear-off caption");
  if (pMenu == nullptr) return;
  CPoint pt = pMenu->GetTearOffCaptionRect().CenterPoint();
  pMenu->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  // The floating frame follows the mouse until the button is released.
  HeadlessOnIdle([pt](int) {
    // The release is queued before the move that starts the drag, so that it can arrive while that
    // move is still being handled. With the caption's centre at 400,300 the drag passes 460,360
    // and ends at 700,560.
    HeadlessMouseMove(pt.x + 300, pt.y + 260);
    HeadlessMouseUp(pt.x + 300, pt.y + 260);
  });
  HeadlessMouseMove(pt.x + 60, pt.y + 60);
  HeadlessRunUntilIdle();
  while (HeadlessPendingIdleCallbacks()) HeadlessRunUntilIdle();
  HeadlessRunUntilIdle();
}

// The program's start: the workspace, the frame at its stored place, its toolbars docked in
// rows, the saved layout loaded and two documents opened maximised.
CMdiDemoFrame* Start() {
  auto* pFrame = new CMdiDemoFrame;
  // The default place, 900 by 680 at 30,20. It holds on a first run; a stored placement replaces
  // it later.
  if (!pFrame->Create(nullptr, "TAVERIX 文档框架演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 700)))
    return nullptr;
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  pFrame->m_pPaletteImages = new CDemoToolBar;
  if (!pFrame->m_pPaletteImages->Create(pFrame, WS_CHILD | CBRS_TOP, kFirstToolbarId + 0x10)) return nullptr;
  Check(pFrame->m_pPaletteImages->LoadToolBar(kPaletteMenu), "the palette's images load");
  CKitToolBar* pPrevious = nullptr;
  for (size_t i = 0; i < std::size(kToolbarResources); ++i) {
    auto* pBar = new CDemoToolBar;
    // Handed to the frame before Create, so the bar has an owner even when Create fails.
    pFrame->m_bars.push_back(pBar);
    if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kFirstToolbarId + (UINT)i)) return nullptr;
    pBar->SetWindowText(kToolbarNames[i]);
    pBar->EnableCustomizeButton(TRUE, 0, "");
    Check(pBar->LoadToolBar(kToolbarResources[i]), "toolbar " + std::to_string(kToolbarResources[i]) + " loads");
    if (kToolbarResources[i] == 117) AddPalette(pBar);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    // Two toolbars to a row.
    if (i % 2 == 1 && pPrevious != nullptr)
      pFrame->DockControlBarLeftOf(pBar, pPrevious);
    else
      pFrame->DockControlBar(pBar);
    // Gives the next odd index its neighbour: bars 0 and 2 each open a row, bar 1 joins bar 0 and
    // bar 3 joins bar 2.
    pPrevious = pBar;
  }
  // The id range has to be known before OnLoadFrame, which brings back the user's own toolbars
  // with ids from it.
  pFrame->GetFrameImpl().SetUserToolbarIdRange(nullptr, kFirstUserId, kLastUserId);
  // Comes after the fixed toolbars are made and docked, so that the saved state finds them in
  // place. With an empty store the defaults set above remain.
  pFrame->GetFrameImpl().OnLoadFrame();
  pFrame->ShowWindow(SW_SHOW);
  // The documents are not part of the saved layout: both runs open the same two afresh, and the
  // last one activated ends up in front.
  for (const char* title : {"讲义1", "讲义2"}) {
    auto* pChild = new CKitMDIChildWnd;
    if (!pChild->Create(nullptr, title, kDocumentStyle, CFrameWnd::rectDefault, pFrame)) return nullptr;
    pChild->ActivateFrame();
  }
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

CKitToolBar* UserToolbar(CMdiDemoFrame* pFrame) {
  // The first toolbar in the list of the user's own, or null when there is none or it is of
  // another class.
  return DYNAMIC_DOWNCAST(CKitToolBar, pFrame->GetFrameImpl().GetUserToolbarByIndex(0));
}

// Puts the layout into text that the headless run compares character by character between its two
// runs. Only values that must survive a restart belong here; a handle or pointer would make the
// texts differ. The positions of the toolbars are not included, so a shift in their place goes
// unnoticed.
std::string Describe(CMdiDemoFrame* pFrame) {
  std::string text;
  CRect rect;
  pFrame->GetWindowRect(&rect);
  char line[240];
  snprintf(line, sizeof line, "frame at %d,%d %dx%d\n", rect.left, rect.top, rect.Width(), rect.Height());
  text += line;
  for (CKitToolBar* pBar : pFrame->m_bars) {
    CKitDockBar* pDockBar = pBar->GetParentDockBar();
    snprintf(line, sizeof line, "toolbar %u: %d buttons, %s\n", pBar->GetDlgCtrlID(), pBar->GetCount(),
             pDockBar ? "docked" : "not docked");
    text += line;
  }
  // Written in list order, so the comparison also demands that the user's toolbars return in the
  // same order.
  const CObList& users = pFrame->GetFrameImpl().GetUserToolbars();
  for (POSITION pos = users.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitToolBar*>(users.GetNext(pos));
    CString strName;
    pBar->GetWindowText(strName);
    snprintf(line, sizeof line, "user toolbar %u \"%s\": %d buttons\n", pBar->GetDlgCtrlID(), (LPCSTR)strName,
             pBar->GetCount());
    text += line;
  }
  const CObList& torn = pFrame->GetFrameImpl().GetTearOffBars();
  for (POSITION pos = torn.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitToolBar*>(torn.GetNext(pos));
    CString strName;
    pBar->GetWindowText(strName);
    snprintf(line, sizeof line, "torn-off palette %u \"%s\": %d buttons\n", pBar->GetDlgCtrlID(), (LPCSTR)strName,
             pBar->GetCount());
    text += line;
  }
  BOOL bMaximised = FALSE;
  CMDIChildWnd* pActive = pFrame->MDIGetActive(&bMaximised);
  snprintf(line, sizeof line, "active document %s, %s\n", pActive ? "present" : "none",
           bMaximised ? "maximised" : "not maximised");
  text += line;
  return text;
}

void CheckDocuments(CMdiDemoFrame* pFrame, const char* when) {
  BOOL bMaximised = FALSE;
  CMDIChildWnd* pActive = pFrame->MDIGetActive(&bMaximised);
  Check(pActive != nullptr && bMaximised, std::string(when) + ": the documents are open maximised");
  for (CKitToolBar* pBar : pFrame->m_bars)
    Check(pBar->GetParentDockBar() != nullptr, std::string(when) + ": toolbar " +
                                                   std::to_string(pBar->GetDlgCtrlID()) + " is docked");
}

void Close(CMdiDemoFrame* pFrame) {
  // Closing writes the layout to the store, so this must come before the next Start. Callers do
  // not use the frame afterwards.
  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
}

}  // namespace

int RunMdiSceneHeadless(const std::string& outDir) {
  // mkdtemp writes the unique name into this array, so it cannot be a string literal. The new,
  // empty folder makes the first run start without a saved layout.
  char tmpl[] = "/tmp/uilib_mdi_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);
  {
    // One workspace serves both runs. The enclosing block ends its life before the store folder is
    // reset below.
    CKitWorkspace workspace;
    workspace.SetRegistryBase("UilibDemoMDI");

    // First run: as a user would, move the frame, take a button off the first toolbar, make a
    // toolbar of one's own with three buttons, make two more and delete the first of them again
    // and rename the other, and tear the drawing palette off into a floating toolbar.
    CMdiDemoFrame* pFrame = Start();
    if (pFrame == nullptr) {
      printf("FAILED: the frame could not be made\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    CheckDocuments(pFrame, "first run");
    pFrame->MoveWindow(60, 40, 860, 640);
    CKitToolBar* pFirst = pFrame->m_bars[0];
    const int nFirstButtons = pFirst->GetCount();
    Check(pFirst->RemoveButton(nFirstButtons - 2), "a button is taken off");  // the last before the customize button
    pFirst->AdjustLayout();
    const int nFirstLeft = pFirst->GetCount();
    Check(nFirstLeft < nFirstButtons, "the first toolbar has fewer buttons");
    // The message carries the name in LPARAM and returns the new toolbar's pointer as its result,
    // zero meaning failure.
    auto* pUser = reinterpret_cast<CKitToolBar*>(
        pFrame->SendMessage(CKitMDIFrameWnd::CreateToolbarMessage(), 0, (LPARAM)kUserToolbarName));
    Check(pUser != nullptr, "a user-defined toolbar is made");
    if (pUser != nullptr) {
      for (int i = 0; i < 3; ++i) {
        UINT nCmd = pFirst->GetItemID(i);
        pUser->InsertButton(CKitToolbarButton(nCmd, CKitToolBar::GetDefaultImage(nCmd), nullptr));
      }
      pUser->AdjustLayout();
      pFrame->DockControlBar(pUser);
    }
    auto* pDropped = reinterpret_cast<CKitToolBar*>(
        pFrame->SendMessage(CKitMDIFrameWnd::CreateToolbarMessage(), 0, (LPARAM)kDroppedToolbarName));
    auto* pDraft = reinterpret_cast<CKitToolBar*>(
        pFrame->SendMessage(CKitMDIFrameWnd::CreateToolbarMessage(), 0, (LPARAM)kDraftToolbarName));
    Check(pDropped != nullptr && (UINT)pDropped->GetDlgCtrlID() == kFirstUserId + 1 && pDraft != nullptr &&
              (UINT)pDraft->GetDlgCtrlID() == kFirstUserId + 2,
          "two more toolbars of one's own are made with the next ids");
    if (pDraft != nullptr) {
      // The next two commands of the first toolbar after those on the first one's own toolbar.
      for (int i = 3, nTaken = 0; i < pFirst->GetCount() && nTaken < 2; ++i) {
        UINT nCmd = pFirst->GetItemID(i);
        // Skips separators, whose id is 0, and commands without an image. If item 3 is a separator
        // and the two after it have images, items 4 and 5 are taken.
        if (nCmd == 0 || CKitToolBar::GetDefaultImage(nCmd) < 0) continue;
        pDraft->InsertButton(CKitToolbarButton(nCmd, CKitToolBar::GetDefaultImage(nCmd), nullptr));
        ++nTaken;
      }
      pDraft->AdjustLayout();
      // Renamed before closing, so the new name is the one that gets saved.
      pDraft->SetWindowText(kRenamedToolbarName);
      pFrame->DockControlBar(pDraft);
    }
    if (pDropped != nullptr)
      Check(pFrame->SendMessage(CKitMDIFrameWnd::DeleteToolbarMessage(), 0, (LPARAM)pDropped) != 0,
            "a toolbar of one's own is deleted");
    TearOffPalette(pFrame);
    const CObList& torn = pFrame->GetFrameImpl().GetTearOffBars();
    Check(torn.GetCount() == 1, "the palette is torn off into one floating toolbar");
    // Name and count are copied into locals because the torn-off bar belongs to the first frame,
    // while the second run still needs them for comparison.
    CString strPaletteName;
    int nPaletteButtons = 0;
    if (torn.GetCount() == 1) {
      auto* pTorn = static_cast<CKitToolBar*>(torn.GetHead());
      pTorn->GetWindowText(strPaletteName);
      nPaletteButtons = pTorn->GetCount();
      Check((UINT)pTorn->GetDlgCtrlID() == kPaletteMenu && pTorn->IsFloating() && nPaletteButtons == 14,
            "the torn-off palette floats with the palette's id and its 14 commands");
    }
    pFrame->RecalcLayout();
    HeadlessRunUntilIdle();
    // Taken after the layout has settled and before Close, while the frame and its bars still
    // exist.
    const std::string before = Describe(pFrame);
    printf("first run:\n%s", before.c_str());
    HeadlessSaveScreenPng((outDir + "/uilib-demo-mdi.png").c_str());
    Close(pFrame);

    // Second run with the same store.
    CMdiDemoFrame* pNext = Start();
    if (pNext == nullptr) {
      printf("FAILED: the frame could not be made again\n");
      return 1;
    }
    HeadlessRunUntilIdle();
    CheckDocuments(pNext, "second run");
    CRect rect;
    pNext->GetWindowRect(&rect);
    // MoveWindow took a width and height: 60 + 860 = 920 and 40 + 640 = 680. Start creates the
    // frame at 30,20,930,700, so this holds only if the stored placement was applied.
    Check(rect == CRect(60, 40, 920, 680), "the frame is back at its place");
    Check(pNext->m_bars[0]->GetCount() == nFirstLeft, "the first toolbar keeps the button taken off");
    CKitToolBar* pUserBack = UserToolbar(pNext);
    Check(pUserBack != nullptr, "the user-defined toolbar is back");
    if (pUserBack != nullptr) {
      CString strName;
      pUserBack->GetWindowText(strName);
      Check(strName == kUserToolbarName, "with its name");
      Check((UINT)pUserBack->GetDlgCtrlID() == kFirstUserId, "with its id");
      Check(pUserBack->GetCount() == 3, "with its three buttons");
    }
    // The deleted toolbar stays away; the renamed one comes back under its new name.
    const CObList& users = pNext->GetFrameImpl().GetUserToolbars();
    Check(users.GetCount() == 2, "two toolbars of one's own are back");
    // Index 1, yet id kFirstUserId + 2: deleting 59433 left a gap, and the remaining toolbars keep
    // their ids 59432 and 59434.
    CKitToolBar* pRenamed = DYNAMIC_DOWNCAST(CKitToolBar, pNext->GetFrameImpl().GetUserToolbarByIndex(1));
    if (pRenamed != nullptr) {
      CString strName;
      pRenamed->GetWindowText(strName);
      Check(strName == kRenamedToolbarName && (UINT)pRenamed->GetDlgCtrlID() == kFirstUserId + 2 &&
                pRenamed->GetCount() == 2,
            "the renamed toolbar is back with its new name, its id and its two buttons");
    }
    const CObList& tornBack = pNext->GetFrameImpl().GetTearOffBars();
    Check(tornBack.GetCount() == 1, "the torn-off palette is back");
    if (tornBack.GetCount() == 1) {
      auto* pTorn = static_cast<CKitToolBar*>(tornBack.GetHead());
      CString strName;
      pTorn->GetWindowText(strName);
      Check(strName == strPaletteName && (UINT)pTorn->GetDlgCtrlID() == kPaletteMenu &&
                pTorn->GetCount() == nPaletteButtons,
            "with its name, its id and its buttons");
    }
    HeadlessRunUntilIdle();
    const std::string after = Describe(pNext);
    printf("second run:\n%s", after.c_str());
    // Catches differences the single checks above do not name, such as the button counts of the
    // other toolbars.
    Check(after == before, "the second run shows what the first one left");
    HeadlessSaveScreenPng((outDir + "/uilib-demo-mdi-restored.png").c_str());
    Close(pNext);
  }
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_failures ? "uilib demo mdi: FAILED" : "uilib demo mdi: all checks passed");
  return g_failures ? 1 : 0;
}

namespace {
// A timer callback has no parameter for the caller's data, so the frame and the picture's path
// reach FinishDesktop through these globals.
CMdiDemoFrame* g_desktopFrame = nullptr;
std::string g_shot;

// Kills its timer first so that it runs once. The picture and the description come before
// WM_CLOSE, since the frame is not to be used after it; the quit message then ends the loop in
// RunMdiSceneDesktop.
void CALLBACK FinishDesktop(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen && cairo_surface_write_to_png(screen, g_shot.c_str()) == CAIRO_STATUS_SUCCESS)
    printf("screenshot: %s\n", g_shot.c_str());
  printf("%s", Describe(g_desktopFrame).c_str());
  fflush(stdout);
  // Closing the frame saves the layout for the next run.
  g_desktopFrame->SendMessage(WM_CLOSE);
  ::PostQuitMessage(0);
}
}  // namespace

int RunMdiSceneDesktop(int seconds, const std::string& shot) {
  // Lives until the function returns, so it is still there when FinishDesktop closes the frame
  // from inside the message loop.
  CKitWorkspace workspace;
  workspace.SetRegistryBase("UilibDemoMDI");
  g_shot = shot;
  g_desktopFrame = Start();
  if (g_desktopFrame == nullptr) return 1;
  CheckDocuments(g_desktopFrame, "desktop");
  SetFinishTimer(seconds, &FinishDesktop);
  MSG msg;
  // GetMessageA returns 0 for the quit message and -1 on an error; both end the loop.
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return g_failures ? 1 : 0;
}

DEMO_SCENE(mdi, RunMdiSceneHeadless, RunMdiSceneDesktop);
