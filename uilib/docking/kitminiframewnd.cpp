#include "uilib/docking/kitminiframewnd.h"

#include "uilib/base/kitglobal.h"
#include "uilib/frames/kitbasecontrolbar.h"
#include "uilib/frames/kitdockmanager.h"

IMPLEMENT_DYNCREATE(CKitMiniFrameWnd, CWnd)

BOOL CKitMiniFrameWnd::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd) {
  CString strClass = g_KitGlobalData.RegisterWindowClass("KitMiniFrame");
  return CWnd::CreateEx(WS_EX_TOOLWINDOW, strClass, lpszWindowName, (dwStyle & ~WS_CHILD) | WS_POPUP, rect,
                        pParentWnd, 0);
}

void CKitMiniFrameWnd::AddControlBar(CKitBaseControlBar* pBar) { m_pHostedBar = pBar; }

void CKitMiniFrameWnd::RemoveControlBar(CKitBaseControlBar* pBar, BOOL /*bDestroy*/, BOOL /*bNoDelayedDestroy*/) {
  if (pBar == m_pHostedBar) m_pHostedBar = nullptr;
}

LRESULT CKitMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CKitBaseControlBar::CheckEmptyMiniFrameMessage()) {
    // A frame left without a bar closes.
    if (!m_pHostedBar) DestroyWindow();
    return 0;
  }
  if (message == WM_DESTROY) {
    KillDockTimer();
    if (m_pDockManager) m_pDockManager->RemoveMiniFrame(this);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CKitMiniFrameWnd::PostNcDestroy() { delete this; }
