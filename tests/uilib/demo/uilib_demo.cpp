// The UI library's test program: a library MDI frame whose dock manager lays out a dozen
// coloured test bars docked on all four sides, with a status bar at the bottom. The frame
// records every command and registered message that reaches it and prints them at the end.
// The layout of the bars is saved in the registry store when the program ends and found again
// by the next run.
//
//   uilib_demo [--scene NAME] [--seconds N] [--shot FILE.png] [--out DIR]
//
// Scenes (the built-in layout and drag scenes, and those the scene files register through
// DEMO_SCENE in scene_table.h):
//   drag     the same bars dragged by the mouse (the immediate docking of toolbars): one along
//            its row past its neighbour, one into the next row, one out of its dock bar into a
//            floating mini frame, let go there, taken again by the frame's caption and moved
//            over the left dock bar, where it docks after resting there, and one from the left
//            side over the bottom one. Headless the program drives
//            the mouse and the clock itself, checks every step and the saved layout, and saves
//            screenshots; on a desktop the drags come from outside (scripts/uilib-demo).
//   layout   (default) the bars docked in rows on every side. Headless, the program resizes the
//            frame, clicks a bar and right-clicks a dock bar through the headless driver, saves
//            screenshots under --out, builds the frame again from the saved layout and checks
//            that every bar comes back to the same place; it ends with status 1 when a check
//            fails. On a desktop (SDL2) it runs for --seconds and writes --shot.
//   buttons  a sheet of the library's buttons in every kind and state, menu buttons, hyperlinks
//            and spin buttons (button_scene.cpp); headless it saves uilib-demo-buttons.png.
//   colours  the five kinds of the colour picker control, dialog colour buttons and the font
//            combo box in own faces (colour_scene.cpp); headless it saves uilib-demo-colours.png.
//   tabs     tab windows in the eight styles at the top and the bottom, a squeezed strip and
//            one-note document tabs (tab_scene.cpp); headless it scrolls, closes and renames a tab
//            and saves uilib-demo-tabs.png and uilib-demo-tabs-vs2005.png.
//   mdi      a library MDI application: four toolbars, two documents in maximised child frames;
//            closing saves the placement and the toolbars, the next start restores them
//            (mdi_scene.cpp); headless it runs twice against one store and checks that.
//   toolbars the editor's ten toolbars and three palette toolbars loaded from the program's
//            resources and docked in rows (toolbar_scene.cpp); headless it also narrows the frame.
//   menus    a toolbar drop-down button with the editor's main menu and a palette from the
//            resources (menu_scene.cpp); headless it opens the menus by a press and keys, saves
//            uilib-demo-menus.png, chooses a command and opens the palette.
//   fullscreen a library MDI application with its workspace; F11 switches full-screen mode on
//            and off (fullscreen_scene.cpp); headless it also moves a toolbar and starts again.
#include <cairo.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "platform/core/registry.h"
#include "platform/gdi/text.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "scene_table.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitstatusbar.h"

namespace {

struct Options {
  std::string scene = "layout";
  int seconds = 4;
  std::string shot = "uilib-demo.png";
  std::string out = ".";
};
Options g_options;
const char* kProfile = "UilibDemo";
// The frame's index in the saved layout (a program passes its resource id).
constexpr UINT kDemoFrameId = 1;
int g_failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// ---- The frame ----------------------------------------------------------------------------------

class CDemoFrame : public CKitMDIFrameWnd {
 public:
  std::vector<std::string> m_log;
  // On the desktop the client sizes the frame goes through are logged too.
  bool m_bLogSizes = false;

  CKitDockManager& Manager() { return m_dockManager; }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    m_log.push_back("command " + std::to_string(LOWORD(wParam)));
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= 0xC000 && message <= 0xFFFF) {
      std::string name = message == CKitBaseControlBar::PopupMenuMessage() ? "KITTOOLBAR_POPUPMENU"
                                                                            : std::to_string(message);
      m_log.push_back("registered " + name + " x=" + std::to_string((short)LOWORD(lParam)) +
                      " y=" + std::to_string((short)HIWORD(lParam)));
      return 0;
    }
    if (message == WM_SIZE && m_bLogSizes) {
      m_log.push_back("size " + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)));
    }
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}
};

// ---- The bars -------------------------------------------------------------------------------------

// A bar of one colour with its name; a click sends its id as a command to the frame.
class CDemoBar : public CKitControlBar {
 public:
  CSize m_size;
  COLORREF m_colour = 0;
  CString m_name;
  CRect m_rectPressed;
  HWND m_hWndPressedParent = nullptr;
  CDemoBar();
  CSize CalcFixedLayout(BOOL, BOOL bHorz) override {
    return bHorz ? m_size : CSize(m_size.cy + 8, m_size.cx / 2);
  }
  void PostNcDestroy() override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(m_hWnd, &ps);
      CRect rect;
      GetClientRect(&rect);
      HBRUSH brush = ::CreateSolidBrush(m_colour);
      ::FillRect(dc, &rect, brush);
      ::DeleteObject(brush);
      ::FrameRect(dc, &rect, (HBRUSH)::GetStockObject(BLACK_BRUSH));
      ::SetBkMode(dc, TRANSPARENT);
      HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
      ::TextOutA(dc, rect.left + 4, rect.top + 3, m_name, m_name.GetLength());
      ::SelectObject(dc, old);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_LBUTTONDOWN) {
      GetWindowRect(&m_rectPressed);
      m_hWndPressedParent = ::GetParent(m_hWnd);
    }
    if (message == WM_LBUTTONUP && wParam != 0xFFFF) {
      // A press and release that did not move the bar is a click: the bar's command.
      CRect rect;
      GetWindowRect(&rect);
      const bool bClick = rect == m_rectPressed && ::GetParent(m_hWnd) == m_hWndPressedParent;
      HWND hWnd = m_hWnd;
      LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      CWnd* pOwner = ::IsWindow(hWnd) ? GetOwner() : nullptr;
      if (bClick && pOwner) pOwner->SendMessage(WM_COMMAND, (WPARAM)GetDlgCtrlID(), (LPARAM)hWnd);
      m_rectPressed.SetRectEmpty();
      return lResult;
    }
    return CKitControlBar::WindowProc(message, wParam, lParam);
  }
};

// The demo's bars follow the mouse themselves, like toolbars.
CDemoBar::CDemoBar() { SetDockMode(KIT_DT_IMMEDIATE); }

// The status bar: the library's, with one text pane; it lies along the bottom, below the
// bottom dock bar.
class CDemoStatusBar : public CKitStatusBar {
 public:
  void PostNcDestroy() override {}
};

struct BarDef {
  const char* name;
  int cx, cy;
  COLORREF colour;
  UINT side;  // dock bar id
  int row;    // -1: before the previous bar of the list
};
const BarDef kBars[] = {
    {"文件", 180, 26, RGB(230, 120, 110), KIT_IDW_DOCKBAR_TOP, 0},
    {"编辑", 150, 26, RGB(240, 180, 90), KIT_IDW_DOCKBAR_TOP, -1},
    {"格式", 220, 30, RGB(240, 220, 100), KIT_IDW_DOCKBAR_TOP, 0},
    {"插入", 260, 26, RGB(150, 210, 120), KIT_IDW_DOCKBAR_TOP, 1},
    {"公式", 200, 26, RGB(110, 200, 190), KIT_IDW_DOCKBAR_TOP, 1},
    {"绘图", 160, 28, RGB(120, 160, 230), KIT_IDW_DOCKBAR_LEFT, 0},
    {"几何", 120, 28, RGB(170, 130, 220), KIT_IDW_DOCKBAR_LEFT, 0},
    {"物理", 140, 28, RGB(220, 130, 200), KIT_IDW_DOCKBAR_RIGHT, 0},
    {"化学", 130, 28, RGB(200, 200, 200), KIT_IDW_DOCKBAR_RIGHT, 1},
    {"表格", 240, 24, RGB(180, 220, 240), KIT_IDW_DOCKBAR_BOTTOM, 0},
    {"拼音", 170, 24, RGB(250, 200, 170), KIT_IDW_DOCKBAR_BOTTOM, 0},
    {"符号", 210, 24, RGB(200, 240, 180), KIT_IDW_DOCKBAR_BOTTOM, 1},
};
constexpr int kBarCount = sizeof kBars / sizeof kBars[0];
constexpr UINT kFirstBarId = 0xE900;

struct Demo {
  CDemoFrame* frame = nullptr;
  std::unique_ptr<CDemoBar> bars[kBarCount];
  CDemoStatusBar status;
};

// Docks a bar into a row of its dock bar (a new last row when the row does not exist yet) at
// its place along the row.
void DockIntoRow(CDemoFrame* frame, CDemoBar* pBar, UINT nDockBarID, int nRow, int nAlong) {
  CKitDockManager& manager = frame->Manager();
  CKitDockBar* pDockBar = nullptr;
  for (POSITION pos = manager.GetBarList().GetHeadPosition(); pos;) {
    auto* p = DYNAMIC_DOWNCAST(CKitDockBar, manager.GetBarList().GetNext(pos));
    if (p && p->GetDockBarID() == nDockBarID) pDockBar = p;
  }
  if (!pDockBar) return;
  POSITION posRow = pDockBar->GetRows().FindIndex(nRow);
  CRect rect;
  CRect rectWnd;
  pDockBar->GetWindowRect(&rectWnd);
  const BOOL bHorz = pDockBar->IsHorizontal();
  int nAcross = bHorz ? rectWnd.Height() : rectWnd.Width();
  if (posRow) nAcross = static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetAt(posRow))->GetRowOffset();
  rect = bHorz ? CRect(nAcross ? nAlong : nAlong, nAcross, nAlong + 10, nAcross + 10)
               : CRect(nAcross, nAlong, nAcross + 10, nAlong + 10);
  pDockBar->ClientToScreen(&rect);
  manager.DockControlBar(pBar, nDockBarID, &rect);
}

BOOL BuildFrame(Demo& demo, BOOL bRestore) {
  demo.frame = new CDemoFrame;
  if (!demo.frame->Create(nullptr, "TAVERIX 界面库演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 660))) {
    return FALSE;
  }
  CDemoFrame* frame = demo.frame;
  frame->Manager().Create(frame);
  // The status bar registers with the frame's dock manager itself; made before the dock bars,
  // it is laid out first and lies along the frame's bottom edge, below the bottom dock bar.
  static const UINT kIndicators[] = {0};
  if (!demo.status.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !demo.status.SetIndicators(kIndicators, 1)) {
    return FALSE;
  }
  demo.status.SetPaneText(0, "就绪");
  if (!frame->Manager().EnableDocking(CBRS_ALIGN_ANY)) return FALSE;

  int nAlong[4][4] = {};
  for (int i = 0; i < kBarCount; ++i) {
    const BarDef& def = kBars[i];
    demo.bars[i] = std::make_unique<CDemoBar>();
    CDemoBar* pBar = demo.bars[i].get();
    pBar->m_size = CSize(def.cx, def.cy);
    pBar->m_colour = def.colour;
    pBar->m_name = def.name;
    pBar->SetMinSize(CSize(def.cx / 2, def.cy));
    if (!pBar->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, def.cx, def.cy), frame,
                        kFirstBarId + i, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE)) {
      return FALSE;
    }
    pBar->SetWindowText(def.name);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
  }
  for (int i = 0; i < kBarCount; ++i) {
    const BarDef& def = kBars[i];
    CDemoBar* pBar = demo.bars[i].get();
    if (def.row < 0) {
      frame->Manager().DockControlBarLeftOf(pBar, demo.bars[i - 1].get());
      continue;
    }
    int& along = nAlong[def.side - KIT_IDW_DOCKBAR_TOP][def.row];
    DockIntoRow(frame, pBar, def.side, def.row, along);
    along += (def.side == KIT_IDW_DOCKBAR_LEFT || def.side == KIT_IDW_DOCKBAR_RIGHT ? def.cx / 2 : def.cx) + 24;
  }
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  if (bRestore) {
    // As a program starts: every bar reads its own state, the dock manager its layout, which
    // then puts the bars back (docked in their rows, floating in their frames, shown or not).
    for (auto& pBar : demo.bars) pBar->LoadState(kProfile);
    frame->Manager().LoadState(kProfile, kDemoFrameId);
    frame->Manager().SetDockState();
  }
  frame->UpdateWindow();
  return TRUE;
}

void SaveLayout(Demo& demo) {
  for (auto& pBar : demo.bars) pBar->SaveState(kProfile);
  demo.frame->Manager().SaveState(kProfile, kDemoFrameId);
}

std::string Layout(Demo& demo) {
  std::string text;
  for (int i = 0; i < kBarCount; ++i) {
    CDemoBar* pBar = demo.bars[i].get();
    CKitDockBar* pDockBar = pBar->GetParentDockBar();
    CRect rect;
    pBar->GetWindowRect(&rect);
    if (pDockBar) pDockBar->ScreenToClient(&rect);
    char line[160];
    snprintf(line, sizeof line, "bar %d: dock bar %u row %d at %d,%d %dx%d%s\n", i + 1,
             pDockBar ? pDockBar->GetDockBarID() : 0, pDockBar ? pDockBar->GetRowIndex(pBar->GetDockBarRow()) : -1,
             rect.left, rect.top, rect.Width(), rect.Height(), (pBar->GetStyle() & WS_VISIBLE) ? "" : " hidden");
    text += line;
  }
  return text;
}

// Every bar lies in a row of its dock bar, inside the dock bar, without overlapping its
// neighbours; the client area is what the dock bars and the status bar leave.
void CheckLayout(Demo& demo, const char* when) {
  CKitDockManager& manager = demo.frame->Manager();
  for (POSITION pos = manager.GetBarList().GetHeadPosition(); pos;) {
    auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, manager.GetBarList().GetNext(pos));
    if (!pDockBar) continue;
    CRect rectDock;
    pDockBar->GetClientRect(&rectDock);
    int nThickness = 0;
    for (POSITION posRow = pDockBar->GetRows().GetHeadPosition(); posRow;) {
      auto* pRow = static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetNext(posRow));
      if (!pRow->IsVisible()) continue;
      nThickness += pRow->GetRowHeight();
      CRect rectPrev;
      const CObList& list = pRow->GetControlBarList();
      for (POSITION posBar = list.GetHeadPosition(); posBar;) {
        auto* pBar = static_cast<CKitControlBar*>(list.GetNext(posBar));
        CRect rect;
        pBar->GetWindowRect(&rect);
        pDockBar->ScreenToClient(&rect);
        std::string name = std::string(when) + ": bar " + (LPCSTR)pBar->GetBarName();
        Check(rect.left >= 0 && rect.top >= 0 && rect.right <= rectDock.right && rect.bottom <= rectDock.bottom,
              name + " inside its dock bar");
        Check(pDockBar->IsHorizontal() ? rect.left >= rectPrev.right : rect.top >= rectPrev.bottom,
              name + " after its neighbour");
        rectPrev = rect;
      }
    }
    Check((pDockBar->IsHorizontal() ? rectDock.Height() : rectDock.Width()) == nThickness,
          std::string(when) + ": dock bar as thick as its rows");
  }
  // The status bar is the outermost bar along the bottom: the whole width at the very bottom.
  CRect rectClient, rectStatus;
  demo.frame->GetClientRect(&rectClient);
  demo.status.GetWindowRect(&rectStatus);
  demo.frame->ScreenToClient(&rectStatus);
  Check(rectStatus.left == 0 && rectStatus.right == rectClient.right && rectStatus.bottom == rectClient.bottom,
        std::string(when) + ": the status bar along the frame's bottom edge");
}

std::string OutPath(const char* file) { return g_options.out + "/" + file; }

int RunHeadless() {
  char tmpl[] = "/tmp/uilib_demo_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);

  Demo demo;
  if (!BuildFrame(demo, FALSE)) {
    printf("FAILED: the frame could not be made\n");
    return 1;
  }
  HeadlessRunUntilIdle();
  CheckLayout(demo, "start");
  HeadlessSaveScreenPng(OutPath("uilib-demo-layout.png").c_str());
  printf("%s", Layout(demo).c_str());

  // Narrower: the top rows shrink their bars from the end; wider again: they grow back.
  const std::string before = Layout(demo);
  demo.frame->SetWindowPos(nullptr, 0, 0, 460, 640, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  CheckLayout(demo, "narrow");
  HeadlessSaveScreenPng(OutPath("uilib-demo-narrow.png").c_str());
  demo.frame->SetWindowPos(nullptr, 0, 0, 900, 640, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  Check(Layout(demo) == before, "the bars grow back when the frame is wide again");

  // A click on a bar is a command; a right click on a dock bar asks the frame for its menu of
  // bars.
  CRect rect;
  demo.bars[3]->GetWindowRect(&rect);
  HeadlessClick(rect.left + 20, rect.top + 8);
  CKitDockBar* pTop = demo.frame->Manager().FindDockBar(CBRS_ALIGN_TOP, TRUE);
  pTop->GetWindowRect(&rect);
  HeadlessClick(rect.right - 5, rect.top + 5, 1);
  HeadlessAdvanceAndRun(100);
  for (const std::string& entry : demo.frame->m_log) printf("frame received: %s\n", entry.c_str());
  Check(demo.frame->m_log.size() >= 2 && demo.frame->m_log[0] == "command " + std::to_string(kFirstBarId + 3),
        "the click on a bar reaches the frame as its command");
  Check(demo.frame->m_log.size() >= 2 && demo.frame->m_log[1].rfind("registered KITTOOLBAR_POPUPMENU", 0) == 0,
        "the right click on a dock bar asks the frame for the bars menu");

  // The layout saved at the end, with one bar floating and one hidden, is found again by the
  // next frame.
  demo.bars[5]->FloatControlBar(CRect(520, 420, 660, 450), KIT_DM_UNKNOWN, true);
  demo.bars[8]->ShowControlBar(FALSE, FALSE, FALSE);
  HeadlessRunUntilIdle();
  const std::string saved = Layout(demo);
  Check(saved.find("bar 6: dock bar 0 row -1") != std::string::npos && saved.find(" hidden") != std::string::npos,
        "one bar floats and one is hidden before the layout is saved");
  SaveLayout(demo);
  demo.frame->DestroyWindow();
  delete demo.frame;
  Demo again;
  if (!BuildFrame(again, TRUE)) return 1;
  again.frame->SetWindowPos(nullptr, 0, 0, 900, 640, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HeadlessRunUntilIdle();
  CheckLayout(again, "restored");
  HeadlessSaveScreenPng(OutPath("uilib-demo-restored.png").c_str());
  Check(Layout(again) == saved, "the restored layout is the saved one");
  if (Layout(again) != saved) printf("saved:\n%srestored:\n%s", saved.c_str(), Layout(again).c_str());
  again.frame->DestroyWindow();
  delete again.frame;
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_failures ? "uilib demo: FAILED" : "uilib demo: all checks passed");
  return g_failures ? 1 : 0;
}

// ---- The drag scene --------------------------------------------------------------------------------

CRect ScreenRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

// The mouse moves in steps of at most 8 pixels, as a hand would.
void MouseTo(CPoint& ptMouse, CPoint pt) {
  while (ptMouse != pt) {
    const int dx = pt.x - ptMouse.x, dy = pt.y - ptMouse.y;
    ptMouse.x += dx > 8 ? 8 : dx < -8 ? -8 : dx;
    ptMouse.y += dy > 8 ? 8 : dy < -8 ? -8 : dy;
    HeadlessMouseMove(ptMouse.x, ptMouse.y);
    HeadlessRunUntilIdle();
  }
}

// The mouse goes to a point and presses the left button there.
void PressAt(CPoint pt) {
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
}

CKitDockBar* DockBarOf(Demo& demo, DWORD dwAlignment) { return demo.frame->Manager().FindDockBar(dwAlignment, TRUE); }

int RunHeadlessDrag() {
  char tmpl[] = "/tmp/uilib_demo_XXXXXX";
  const char* folder = mkdtemp(tmpl);
  if (folder) RegSetStoreFolderForTesting(folder);
  HeadlessSetScreenSize(1024, 768);
  Demo demo;
  if (!BuildFrame(demo, FALSE)) {
    printf("FAILED: the frame could not be made\n");
    return 1;
  }
  HeadlessRunUntilIdle();
  CDemoBar* pEdit = demo.bars[1].get();
  CDemoBar* pFile = demo.bars[0].get();
  CDemoBar* pInsert = demo.bars[3].get();
  CDemoBar* pFormula = demo.bars[4].get();
  CDemoBar* pChemistry = demo.bars[8].get();

  // Along its row past the middle of its neighbour: the two change places.
  CPoint ptMouse = ScreenRect(pEdit).TopLeft() + CPoint(4, 10);
  PressAt(ptMouse);
  MouseTo(ptMouse, ptMouse + CPoint(130, 0));
  HeadlessMouseUp(ptMouse.x, ptMouse.y);
  HeadlessRunUntilIdle();
  Check(ScreenRect(pEdit).left > ScreenRect(pFile).left, "a bar dragged past its neighbour takes its place");
  CheckLayout(demo, "swapped");

  // Across its row by more than two thirds of its thickness: into another row.
  CKitDockBarRow* pOldRow = pFormula->GetDockBarRow();
  ptMouse = ScreenRect(pFormula).TopLeft() + CPoint(4, 10);
  PressAt(ptMouse);
  MouseTo(ptMouse, ptMouse + CPoint(0, -24));
  HeadlessMouseUp(ptMouse.x, ptMouse.y);
  HeadlessRunUntilIdle();
  Check(pFormula->GetDockBarRow() != pOldRow || pOldRow->GetBarCount() == 1, "a bar dragged across changes rows");
  CheckLayout(demo, "rows changed");
  HeadlessSaveScreenPng(OutPath("uilib-demo-rows.png").c_str());

  // Out of its dock bar: it floats with the grip under the cursor and the drag goes on; held
  // over the left dock bar it docks there after 200 ms.
  ptMouse = ScreenRect(pInsert).TopLeft() + CPoint(4, 10);
  PressAt(ptMouse);
  MouseTo(ptMouse, CPoint(480, 380));
  CKitMiniFrameWnd* pMiniFrame = pInsert->GetParentMiniFrame();
  Check(pMiniFrame != nullptr, "a bar dragged out of its dock bar floats");
  Check(pMiniFrame && ScreenRect(pInsert).TopLeft() + pInsert->GetClientHotSpot() == ptMouse,
        "the floating bar keeps its grip under the cursor");
  // Let go, the bar stays in its mini frame; taken again by the frame's caption, the frame
  // follows the mouse.
  HeadlessMouseUp(ptMouse.x, ptMouse.y);
  HeadlessRunUntilIdle();
  Check(pInsert->GetParentMiniFrame() == pMiniFrame, "a bar let go in empty space stays floating");
  if (!pMiniFrame) return 1;
  CRect rectCaption;
  pMiniFrame->GetCaptionRect(rectCaption);
  rectCaption.OffsetRect(ScreenRect(pMiniFrame).TopLeft());
  Check(pMiniFrame->GetCaptionText() == pInsert->m_name, "the mini frame's caption is the bar's name");
  ptMouse = CPoint(rectCaption.left + 20, rectCaption.CenterPoint().y);
  PressAt(ptMouse);
  const CRect rectFrameBefore = ScreenRect(pMiniFrame);
  MouseTo(ptMouse, ptMouse + CPoint(-120, 60));
  Check(ScreenRect(pMiniFrame).TopLeft() == rectFrameBefore.TopLeft() + CPoint(-120, 60),
        "the mini frame follows the mouse by its caption");
  HeadlessSaveScreenPng(OutPath("uilib-demo-floating.png").c_str());
  CRect rectLeft = ScreenRect(DockBarOf(demo, CBRS_ALIGN_LEFT));
  MouseTo(ptMouse, CPoint(rectLeft.CenterPoint().x, rectLeft.bottom - 60));
  HeadlessAdvanceAndRun(100);
  Check(pInsert->GetParentDockBar() == nullptr, "the bar does not dock before the delay");
  HeadlessAdvanceAndRun(150);
  HeadlessMouseUp(ptMouse.x, ptMouse.y);
  HeadlessRunUntilIdle();
  Check(pInsert->GetParentDockBar() == DockBarOf(demo, CBRS_ALIGN_LEFT), "the floating bar docks at the left side");
  Check(demo.frame->Manager().GetMiniFrames().IsEmpty(), "the mini frame left behind is gone");
  CheckLayout(demo, "docked left");

  // From the right side over the bottom one.
  ptMouse = ScreenRect(pChemistry).TopLeft() + CPoint(10, 4);
  PressAt(ptMouse);
  MouseTo(ptMouse, CPoint(450, 300));
  Check(pChemistry->GetParentMiniFrame() != nullptr, "the right-hand bar floats");
  CRect rectBottom = ScreenRect(DockBarOf(demo, CBRS_ALIGN_BOTTOM));
  MouseTo(ptMouse, CPoint(rectBottom.right - 120, rectBottom.CenterPoint().y));
  HeadlessAdvanceAndRun(250);
  HeadlessMouseUp(ptMouse.x, ptMouse.y);
  HeadlessRunUntilIdle();
  Check(pChemistry->GetParentDockBar() == DockBarOf(demo, CBRS_ALIGN_BOTTOM), "the bar docks at the bottom");
  CheckLayout(demo, "docked bottom");
  HeadlessSaveScreenPng(OutPath("uilib-demo-dragged.png").c_str());
  printf("%s", Layout(demo).c_str());

  // The new layout is saved and found again.
  const std::string after = Layout(demo);
  SaveLayout(demo);
  demo.frame->DestroyWindow();
  delete demo.frame;
  Demo again;
  if (!BuildFrame(again, TRUE)) return 1;
  HeadlessRunUntilIdle();
  CheckLayout(again, "restored");
  Check(Layout(again) == after, "the restored layout is the dragged one");
  if (Layout(again) != after) printf("restored:\n%s", Layout(again).c_str());
  again.frame->DestroyWindow();
  delete again.frame;
  RegSetStoreFolderForTesting(nullptr);
  printf("%s\n", g_failures ? "uilib demo: FAILED" : "uilib demo: all checks passed");
  return g_failures ? 1 : 0;
}

Demo* g_desktopDemo = nullptr;

void CALLBACK FinishDesktop(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  CheckLayout(*g_desktopDemo, "desktop");
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen && cairo_surface_write_to_png(screen, g_options.shot.c_str()) == CAIRO_STATUS_SUCCESS) {
    printf("screenshot: %s\n", g_options.shot.c_str());
  }
  printf("%s", Layout(*g_desktopDemo).c_str());
  for (const std::string& entry : g_desktopDemo->frame->m_log) printf("frame received: %s\n", entry.c_str());
  fflush(stdout);
  ::PostQuitMessage(0);
}

// Every 50 ms on the desktop: prints where each bar is when that changes ("now bar 4: dock bar
// 59420", "now bar 4: floating"), so that the script dragging the bars lets go once the bar is
// where the drag takes it: the bars dock after resting over a dock bar, and on a busy machine
// the program comes to that rest later than any fixed pause.
void CALLBACK WatchBarPlaces(HWND, UINT, UINT_PTR, DWORD) {
  static std::string s_places[kBarCount];
  if (g_desktopDemo == nullptr) return;
  for (int i = 0; i < kBarCount; ++i) {
    CDemoBar* pBar = g_desktopDemo->bars[i].get();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) continue;
    std::string place;
    if (CKitDockBar* pDockBar = pBar->GetParentDockBar())
      place = "dock bar " + std::to_string(pDockBar->GetDockBarID());
    else if (pBar->GetParentMiniFrame() != nullptr)
      place = "floating";
    else
      place = "nowhere";
    if (place == s_places[i]) continue;
    s_places[i] = place;
    printf("now bar %d: %s\n", i + 1, place.c_str());
  }
  fflush(stdout);
}

int RunDesktop() {
  Demo demo;
  g_desktopDemo = &demo;
  if (!BuildFrame(demo, TRUE)) return 1;
  demo.frame->m_bLogSizes = true;
  SetFinishTimer(g_options.seconds, &FinishDesktop);
  if (g_options.scene == "drag") ::SetTimer(nullptr, 0, 50, &WatchBarPlaces);
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    PostponeFinishOnInput(msg);
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  SaveLayout(demo);
  demo.frame->DestroyWindow();
  delete demo.frame;
  return g_failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--scene" && i + 1 < argc) g_options.scene = argv[++i];
    else if (arg == "--seconds" && i + 1 < argc) g_options.seconds = atoi(argv[++i]);
    else if (arg == "--shot" && i + 1 < argc) g_options.shot = argv[++i];
    else if (arg == "--out" && i + 1 < argc) g_options.out = argv[++i];
  }
  const DemoScene* scene = DemoScene::Find(g_options.scene);
  if (!scene && g_options.scene != "layout" && g_options.scene != "drag") {
    std::string names = "layout, drag";
    for (const DemoScene* each = DemoScene::First(); each; each = each->next) names += std::string(", ") + each->name;
    printf("unknown scene: %s (scenes: %s)\n", g_options.scene.c_str(), names.c_str());
    return 2;
  }
  AfxInitWindowSystem();
  g_KitGlobalData.UpdateSysColors();
  const bool bHeadless = strcmp(win::CurrentBackend()->Name(), "headless") == 0;
  if (scene) return bHeadless ? scene->headless(g_options.out) : scene->desktop(g_options.seconds, g_options.shot);
  if (!bHeadless) return RunDesktop();
  return g_options.scene == "drag" ? RunHeadlessDrag() : RunHeadless();
}
