// What several scenes of the UI library's test program share: the library frame that lays its
// bars out with a dock manager of its own and records every command it receives (optionally
// printing it), an object of the scene, not deleted with its window; how a scene's main window
// is made; the documents' small icons; and the status bar as the editor makes it.
#pragma once

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitstatusbar.h"

class CDemoCommandFrame : public CKitMDIFrameWnd {
 public:
  CKitDockManager m_dockManager;
  std::vector<UINT> commands;
  bool printCommands = false;

  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override { return m_dockManager.AddControlBar(pBar); }
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pReplacement) override {
    m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pReplacement);
  }
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) override {
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
  }
  void AdjustDockingLayout(HDWP hdwp) override { m_dockManager.AdjustDockingLayout(hdwp); }
  CKitDockManager* GetDockManager() override { return &m_dockManager; }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back((UINT)LOWORD(wParam));
    if (printCommands) printf("frame: command %u\n", (UINT)LOWORD(wParam));
    return TRUE;
  }
  void PostNcDestroy() override {}
};

// The same frame laying its bars out with its own dock manager and giving the documents' area
// what the bars leave.
class CDemoDockingFrame : public CDemoCommandFrame {
 public:
  void RecalcLayout(BOOL bNotify = TRUE) override {
    m_dockManager.RecalcLayout(bNotify);
    if (m_hWndMDIClient) {
      CRect rect = m_dockManager.GetClientAreaBounds();
      ::MoveWindow(m_hWndMDIClient, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    }
  }
};

// Makes `pFrame` a scene's main window: an overlapped window titled `title` at `rect` (screen
// pixels) that clips its children, whose menu items stay enabled though nothing handles them.
// False when the window cannot be made.
inline bool CreateDemoFrame(CFrameWnd* pFrame, const char* title, const CRect& rect) {
  if (!pFrame->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect)) return false;
  pFrame->m_bAutoMenuEnable = FALSE;
  return true;
}

// A 16 x 16 icon: a coloured disc (0), square (1) or triangle (2) on a transparent ground.
inline HICON MakeDemoIcon(int shape, COLORREF colour) {
  CWindowDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap colours;
  colours.CreateBitmap(16, 16, 1, 32, nullptr);
  CBitmap mask;
  mask.CreateBitmap(16, 16, 1, 1, nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    // The mask is white (transparent) around a black shape; the colours black around it.
    CBitmap* pOld = dc.SelectObject(pass == 0 ? &colours : &mask);
    dc.FillSolidRect(0, 0, 16, 16, pass == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CBrush brush(pass == 0 ? colour : RGB(0, 0, 0));
    CPen pen(PS_SOLID, 1, pass == 0 ? colour : RGB(0, 0, 0));
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CPen* pOldPen = dc.SelectObject(&pen);
    if (shape == 0) {
      dc.Ellipse(2, 2, 14, 14);
    } else if (shape == 1) {
      dc.Rectangle(3, 3, 13, 13);
    } else {
      POINT tri[3] = {{8, 2}, {14, 14}, {2, 14}};
      dc.Polygon(tri, 3);
    }
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOld);
  }
  ICONINFO ii{TRUE, 0, 0, (HBITMAP)mask.GetSafeHandle(), (HBITMAP)colours.GetSafeHandle()};
  return ::CreateIconIndirect(&ii);
}

// The editor's status bar on `pFrame`: its indicators in its order, the image pane (bitmap 123)
// without border, the page, position and font panes, a progress pane at 65 %, the stretch pane
// "就绪" and the indicators with num lock off. False when the bar or its panes cannot be made.
inline bool CreateDemoStatusBar(CFrameWnd* pFrame, CKitStatusBar& status) {
  static constexpr UINT kIndicators[] = {59142, 59144, 59145, 59146, 59147, 59143, 59148, 59140, 59137, 59138};
  if (!status.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR))
    return false;
  bool ok = status.SetIndicators(kIndicators, (int)std::size(kIndicators)) != FALSE;
  CBitmap bmpPane;
  ok = bmpPane.LoadBitmap(123) != FALSE && ok;
  status.SetPaneIcon(0, (HBITMAP)bmpPane.GetSafeHandle(), RGB(255, 0, 255), FALSE);
  status.SetPaneText(0, nullptr, FALSE);
  const int widths[] = {0, 60, 160, 200, 200, 80};
  for (int i = 0; i < 6; ++i) status.SetPaneWidth(i, widths[i]);
  status.SetPaneStyle(0, SBPS_NOBORDERS);
  status.SetPaneStyle(5, SBPS_STRETCH | SBPS_NOBORDERS);
  status.SetPaneText(1, "第1页");
  status.SetPaneText(2, "第2节 第3行 第14列");
  status.SetPaneText(3, "宋体 五号");
  status.EnablePaneProgressBar(4, 100, TRUE);
  status.SetPaneProgress(4, 65);
  status.SetPaneText(5, "就绪");
  status.SetTipText(1, "当前页");
  status.SetPaneStyle(9, status.GetPaneStyle(9) | SBPS_DISABLED);  // num lock off
  return ok;
}

// The document tabs of a library MDI frame, the active document's title, and the centre of a
// tab on the screen (where a click activates its document).
inline CKitTabWnd& DemoTabs(CKitMDIFrameWnd* pFrame) { return pFrame->GetClientAreaWnd().GetMDITabs(); }
inline std::string ActiveDocumentName(CKitMDIFrameWnd* pFrame) {
  CMDIChildWnd* pActive = pFrame->MDIGetActive();
  CString strText;
  if (pActive != nullptr) pActive->GetWindowText(strText);
  return (LPCSTR)strText;
}
inline CPoint DemoTabCentre(CKitMDIFrameWnd* pFrame, int iTab) {
  CRect rect;
  DemoTabs(pFrame).GetTabRect(iTab, rect);
  DemoTabs(pFrame).ClientToScreen(&rect);
  return rect.CenterPoint();
}
