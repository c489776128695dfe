// A frame with a small caption (floating tool windows).
#include "platform/app/frame.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

// ===================================================================================================================
// CMiniFrameWnd
// ===================================================================================================================

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
  ON_MESSAGE(WM_FLOATSTATUS, &CMiniFrameWnd::OnFloatStatus)
  ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
  // Named through a member pointer: the framework's eight-argument CreateEx with its default
  // parameter would make a plain call ambiguous.
  BOOL (CMiniFrameWnd::*pfnCreateEx)(DWORD, LPCSTR, LPCSTR, DWORD, const RECT&, CWnd*, UINT) = &CMiniFrameWnd::CreateEx;
  return (this->*pfnCreateEx)(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID) {
  m_strTitle = lpWindowName;
  // A small caption; the MFS_ bits are the frame's own and not window styles.
  DWORD style = dwStyle & ~(DWORD)(MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME | MFS_BLOCKSYSMENU);
  if (dwStyle & MFS_THICKFRAME) style |= WS_THICKFRAME;
  DWORD exStyle = dwExStyle | ((style & WS_CAPTION) ? WS_EX_TOOLWINDOW : 0);
  if (!lpClassName) {
    AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
    lpClassName = AFX_WNDFRAMEORVIEW;
  }
  m_dwMiniStyle = dwStyle;
  HMENU hMenuOrId = (style & WS_CHILD) ? (HMENU)(UINT_PTR)nID : nullptr;
  return CWnd::CreateEx(exStyle, lpClassName, lpWindowName, style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenuOrId, nullptr);
}

void CMiniFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  // Synchronised activation: the caption follows the owner's.
  if ((m_dwMiniStyle & MFS_SYNCACTIVE) && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)))
    SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) ? TRUE : FALSE, 0);
  if (wParam & FS_SYNCACTIVE) return (m_dwMiniStyle & MFS_SYNCACTIVE) ? 1 : 0;
  return 0;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive) { return (BOOL)DefWindowProc(WM_NCACTIVATE, (WPARAM)bActive, 0); }
