// CKitMenuButton: a push button that drops down a menu.
#include "uilib/controls/kitmenubutton.h"

#include "platform/app/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/controls/kitdlgimpl.h"

IMPLEMENT_DYNCREATE(CKitMenuButton, CKitButton)

BEGIN_MESSAGE_MAP(CKitMenuButton, CKitButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {
constexpr int kDownArrowGlyph = 13;
constexpr int kRightArrowGlyph = 14;

// The context-menu manager's tracking while it lives.
UINT (*g_pfnTrackMenuButtonMenu)(HMENU, int, int, CWnd*) = nullptr;

// Initialize comes before the read, so sizing and hit tests can ask for the width before a glyph
// has been drawn.
int GlyphWidth() {
  CKitMenuGlyphs::Initialize();
  return CKitMenuGlyphs::m_nGlyphWidth;
}
}  // namespace

CKitMenuButton::CKitMenuButton() = default;

// Drawing and the split button's hit test both use this rectangle. With a 9 pixel glyph the arrow
// part is 19 wide, so a client area from 0 to 100 has it from 81 to 100.
CRect CKitMenuButton::GetArrowRect(const CRect& rectClient) const {
  CRect rectArrow = rectClient;
  rectArrow.left = rectArrow.right - (GlyphWidth() + 10);
  return rectArrow;
}

CSize CKitMenuButton::SizeToContent(BOOL bCalcOnly) {
  // The base only calculates here, so the window is resized once, with the arrow's width already
  // added.
  CSize size = CKitButton::SizeToContent(TRUE);
  size.cx += GlyphWidth();
  if (!bCalcOnly && GetSafeHwnd())
    SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return size;
}

void CKitMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
  const CRect rectArrow = GetArrowRect(rect);
  CRect rectContent = rect;
  // The base gets the rectangle without the arrow part, which leaves that strip to the glyph drawn
  // afterwards.
  rectContent.right = rectArrow.left;
  CKitButton::OnDraw(pDC, rectContent, uiState);
  const int nState = (uiState & ODS_DISABLED) ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack;
  CKitMenuGlyphs::DrawCentered(pDC, m_bRightArrow ? kRightArrowGlyph : kDownArrowGlyph, rectArrow, nState);
  if (m_bDefaultClick) {
    CRect rectSeparator = rectArrow;
    rectSeparator.right = rectSeparator.left + 2;
    rectSeparator.DeflateRect(0, 2);
    if (!IsThemed() && IsPressed()) rectSeparator.OffsetRect(m_sizePushOffset.cx, m_sizePushOffset.cy);
    pDC->Draw3dRect(rectSeparator, g_KitGlobalData.colorBtnDkShadow, g_KitGlobalData.colorBtnHighlight);
  }
}

void CKitMenuButton::SetContextMenuTracker(UINT (*pfnTrack)(HMENU hMenu, int x, int y, CWnd* pOwner)) {
  g_pfnTrackMenuButtonMenu = pfnTrack;
}

// Returns after the menu has closed. The active flag stays set until the parent has been notified,
// so a nested call from the parent's click handler returns at once.
void CKitMenuButton::TrackMenu(BOOL) {
  if (!m_hMenu || m_bMenuIsActive) return;
  CRect rectWindow;
  GetWindowRect(rectWindow);
  const CPoint point = m_bRightArrow ? CPoint(rectWindow.right, rectWindow.top)
                                     : CPoint(rectWindow.left, rectWindow.bottom);
  if (m_bStayPressed) {
    m_bPushed = TRUE;
    m_bHighlighted = TRUE;
  }
  m_bMenuIsActive = TRUE;
  Invalidate();
  // The handle is copied because the button may be destroyed while the menu is open or in the
  // parent's handler; IsWindow tests the copy after both before the work goes on.
  const HWND hwnd = m_hWnd;
  // The library's context-menu manager tracks the menu unless the system menu is asked for.
  if (m_bOSMenu || g_pfnTrackMenuButtonMenu == nullptr) {
    m_nMenuResult = (int)::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0,
                                          hwnd, nullptr);
  } else {
    m_nMenuResult = (int)g_pfnTrackMenuButtonMenu(m_hMenu, point.x, point.y, this);
    if (::IsWindow(hwnd)) SetFocus();
  }
  if (!::IsWindow(hwnd)) return;
  // The result is stored before the notification, so the parent can read the chosen id from
  // m_nMenuResult. A result of 0 means nothing was chosen and sends no click.
  if (m_nMenuResult != 0) NotifyParentClicked();
  if (!::IsWindow(hwnd)) return;
  m_bPushed = FALSE;
  m_bHighlighted = FALSE;
  m_bMenuIsActive = FALSE;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (::GetCapture() == hwnd || m_bCaptured) {
    ::ReleaseCapture();
    m_bCaptured = FALSE;
  }
}

void CKitMenuButton::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_bMenuIsActive) {
    Default();
    return;
  }
  m_bClickOnMenu = TRUE;
  if (m_bDefaultClick) {
    CRect rectClient;
    GetClientRect(rectClient);
    if (!GetArrowRect(rectClient).PtInRect(point)) {
      m_bClickOnMenu = FALSE;
      // A press on the face clears the last menu choice, so the parent can tell the plain click
      // from a menu command.
      m_nMenuResult = 0;
      CKitButton::OnLButtonDown(nFlags, point);
      return;
    }
  }
  SetFocus();
  TrackMenu();
}

void CKitMenuButton::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bStayPressed && m_bMenuIsActive && m_bPushed) {
    m_bClickedInside = FALSE;
    Default();
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bCaptured = FALSE;
    return;
  }
  // TrackMenu does the reporting for a press that opened the menu, so the release of such a press
  // is kept from the base.
  if (!m_bClickOnMenu) CKitButton::OnLButtonUp(nFlags, point);
}

void CKitMenuButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!m_bMenuIsActive) CKitButton::OnLButtonDblClk(nFlags, point);
}

void CKitMenuButton::OnKillFocus(CWnd* pNewWnd) {
  // While the menu of a button that stays pressed is open, the loss of focus bypasses the base
  // handler; the pushed state is left for TrackMenu to clear once the menu closes.
  if (m_bStayPressed && m_bMenuIsActive) {
    Default();
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bCaptured = FALSE;
    m_bClickedInside = FALSE;
    m_bHover = FALSE;
    return;
  }
  CKitButton::OnKillFocus(pNewWnd);
}

BOOL CKitMenuButton::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && !CKitDlgImpl::IsDialogMenuActive()) {
    switch (pMsg->wParam) {
      // These keys open the menu even on a split button, and returning TRUE keeps them from the
      // dialog, where Enter would press the default button.
      case VK_SPACE:
      case VK_DOWN:
      case VK_RETURN:
        m_bClickOnMenu = TRUE;
        TrackMenu(TRUE);
        return TRUE;
      default: break;
    }
  }
  return CKitButton::PreTranslateMessage(pMsg);
}
