/*
 * Implements a docking pane that draws its own caption and buttons in the non-client area and can
 * hide at a frame side. WM_NCCALCSIZE reserves the caption and places the buttons, WM_NCPAINT
 * draws them, and the mouse messages keep the button under the cursor in m_nHot and the pressed
 * one in m_nHit. SetAutoHideMode undocks the pane and gives it a slider and a toolbar button;
 * Slide, SlideStep and IsSlideFinished then move it by timer, and UnSetAutoHideMode finds it a
 * place again. m_bPinState marks auto-hide mode throughout. Many calls can destroy the pane, so
 * its handle is tested again after them.
 */
#include "uilib/docking/kitdockingcontrolbar.h"

#include <algorithm>
#include <vector>

#include "platform/app/frame.h"
#include "platform/core/module.h"
#include "platform/controls/commctrl.h"
#include "platform/core/archive.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/storedgeometry.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/docking/kitautohidebutton.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kittabbedcontrolbar.h"

IMPLEMENT_DYNCREATE(CKitDockingControlBar, CKitControlBar)

int CKitDockingControlBar::m_nCaptionVertMargin = 2;
int CKitDockingControlBar::m_nCaptionHorzMargin = 2;
BOOL CKitDockingControlBar::m_bHideInapplicableButtons = TRUE;
int CKitDockingControlBar::m_nSliderWidth = CKitSlider::kDefaultThickness;
CRuntimeClass* CKitDockingControlBar::m_pSliderRTC = RUNTIME_CLASS(CKitSlider);

namespace {

// Tab windows keep a detachable flag only for docking panes, and ask whether a window is a bar.
const bool g_bDockingBarHooksInstalled = [] {
  g_KitTabWndHooks.pfnIsDockingControlBar = [](CWnd* pWnd) -> BOOL {
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar));
  };
  g_KitTabWndHooks.pfnIsBaseControlBar = [](CWnd* pWnd) -> BOOL {
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKitBaseControlBar));
  };
  return true;
}();

// Tooltip kind of the panes' caption buttons.
constexpr UINT kPaneTipKind = 16;
// Tool i + 1 belongs to button i of m_arrButtons, so the tools' texts and SetCaptionButtons must
// keep the same order: close, pin, window position.
constexpr int kPaneTipTools = 3;
constexpr UINT kTipClose = 16032;
constexpr UINT kTipAutoHide = 16033;
constexpr UINT kTipAutoHideAll = 16036;
constexpr UINT kTipWindowPosition = 17038;
// The pane's answer that the default handling should run.
constexpr int kPaneHitDefault = -2;
// The pane's window timers of auto-hide mode.
constexpr UINT_PTR kSlideHideTimer = 1;
// Each direction has its own timer id, so OnAutoHideTimer learns from the id alone whether the
// pane is coming out or going in.
constexpr UINT_PTR kSlideShowTimer = 2;
constexpr UINT_PTR kAutoHideCheckTimer = 3;

// The high bit of the key state says the key is down; the low bit is the toggle state and is
// masked off.
BOOL PaneCtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

UINT CKitDockingControlBar::MsgPressCloseButton() {
  // Windows gives the same number for the same string throughout the session, so a frame that
  // registers this name receives the pane's message. The static keeps the number after the first
  // call.
  static const UINT nMsg = ::RegisterWindowMessageA("KITM_ON_PRESS_CLOSE_BUTTON");
  return nMsg;
}

// The slide mode is copied when the pane is made, so a later change of the dock manager's default
// reaches only panes made after it.
CKitDockingControlBar::CKitDockingControlBar() : m_nSlideMode(CKitDockManager::m_nDockingBarSlideMode) {}

CKitDockingControlBar::~CKitDockingControlBar() {
  // WM_DESTROY frees the buttons and empties the array as well, so whichever of the two runs
  // second finds nothing left to delete.
  for (int i = 0; i < m_arrButtons.GetSize(); ++i) delete m_arrButtons[i];
  m_arrButtons.RemoveAll();
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
}

// ---- Creation ----

BOOL CKitDockingControlBar::CreateEx(DWORD dwStyleEx, LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                                     BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                     DWORD dwLibraryStyle, CCreateContext* pContext) {
  if (dwStyle & CBRS_FLOAT_MULTI) m_pMiniFrameRTC = RUNTIME_CLASS(CKitMultiMiniFrameWnd);
  if (dwTabbedStyle & 0x20) m_pTabbedControlBarRTC = RUNTIME_CLASS(CKitTabbedControlBar);
  if (dwTabbedStyle & 0x40) {
    // An Outlook-style tabbed bar, where the library has one; else the plain tabbed bar.
    CRuntimeClass* pOutlook = CRuntimeClass::FromName("CKitOutlookBar");
    m_pTabbedControlBarRTC = pOutlook != nullptr ? pOutlook : RUNTIME_CLASS(CKitTabbedControlBar);
  }
  m_bHasCaption = (dwStyle & WS_CAPTION) != 0 || bHasGripper;
  // WS_CAPTION only asks for the pane's own caption here. Left in the style, it would make Windows
  // reserve and draw a system caption besides the one the pane draws.
  dwStyle &= ~(DWORD)WS_CAPTION;
  // An auto-hidden pane slides out over its neighbours: none paints over another.
  dwStyle |= WS_CLIPSIBLINGS;
  if (!CKitControlBar::CreateEx(dwStyleEx, nullptr, lpszCaption, dwStyle, rect, pParentWnd, nID, dwLibraryStyle,
                                pContext))
    return FALSE;
  m_rectRestored = rect;
  SetBarAlignment(dwStyle & CBRS_ALIGN_ANY);
  UpdateCaptionHeight(m_bHasCaption);
  if (lpszCaption != nullptr) SetWindowText(lpszCaption);
  return TRUE;
}

CSize CKitDockingControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  // The pane has no preferred size: its present window size is the answer for either direction.
  CRect rect;
  GetWindowRect(&rect);
  return rect.Size();
}

CKitSlider* CKitDockingControlBar::GetDefaultSlider() const {
  // The slider is kept as a handle, not a pointer, so a slider that has been destroyed reads as
  // none instead of leaving a dangling pointer.
  if (m_hDefaultSlider == nullptr || !::IsWindow(m_hDefaultSlider)) return nullptr;
  return DYNAMIC_DOWNCAST(CKitSlider, CWnd::FromHandlePermanent(m_hDefaultSlider));
}

void CKitDockingControlBar::SetDefaultSlider(HWND hSlider) {
  if (hSlider == m_hDefaultSlider) return;
  if (CKitSlider* pOld = GetDefaultSlider()) {
    // Cleared before the old slider lets go of the pane, so that code reached from
    // RemoveControlBar finds no slider on it. A null hSlider simply detaches the pane.
    m_hDefaultSlider = nullptr;
    pOld->RemoveControlBar(this);
  }
  m_hDefaultSlider = hSlider;
}

// ---- Caption ----

int CKitDockingControlBar::GetCaptionHeight() {
  // Height 0 means the caption is switched off. The look's extra height is added only to a caption
  // that is there; otherwise a pane without one would keep an empty strip at its top.
  if (IsFloating() || IsTabbedDocument() || m_nCaptionHeight == 0) return 0;
  return m_nCaptionHeight + CKitVisualManager::GetInstance()->GetDockingBarCaptionExtraHeight();
}

void CKitDockingControlBar::UpdateCaptionHeight(BOOL bShowCaption) {
  // With a text height of 13 and a margin of 2 this gives 13 + 4 + 1 = 18. A pane created without
  // a caption stays at 0 even when bShowCaption is TRUE.
  m_nCaptionHeight = bShowCaption && m_bHasCaption ? g_KitGlobalData.textHeightHorz + 2 * m_nCaptionVertMargin + 1 : 0;
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although nothing moves; only then do the
  // client area and the buttons follow the new height.
  if (GetSafeHwnd())
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

CString CKitDockingControlBar::GetGripperText() {
  CString str;
  if (GetSafeHwnd()) GetWindowText(str);
  return str;
}

void CKitDockingControlBar::SetCaptionButtons() {
  for (int i = 0; i < m_arrButtons.GetSize(); ++i) delete m_arrButtons[i];
  m_arrButtons.RemoveAll();
  // The order matters: OnNcCalcSize gives right-aligned buttons their places from the right edge
  // inwards in array order.
  for (UINT nHit : {KIT_HT_PANE_CLOSE, KIT_HT_PIN, KIT_HT_WINDOW_MENU}) m_arrButtons.Add(new CKitCaptionButton(nHit));
}

CKitCaptionButton* CKitDockingControlBar::FindButtonByHit(UINT nHit) const {
  for (int i = 0; i < m_arrButtons.GetSize(); ++i)
    if (m_arrButtons[i]->GetHitCode() == nHit) return m_arrButtons[i];
  return nullptr;
}

LRESULT CKitDockingControlBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = CKitControlBar::WindowProc(WM_NCCALCSIZE, wParam, lParam);
  // One cast serves both forms of the message: for a nonzero wParam, lParam points to an
  // NCCALCSIZE_PARAMS, whose first member is the proposed rectangle.
  RECT* pRect = reinterpret_cast<RECT*>(lParam);
  if (pRect == nullptr) return lResult;
  const CRect rectProposed = *pRect;
  if (IsFloating()) {
    // The mini frame draws the caption of a floating pane.
    for (int i = 0; i < m_arrButtons.GetSize(); ++i) m_arrButtons[i]->m_bHidden = TRUE;
    return lResult;
  }
  const int h = GetCaptionHeight();
  CRect rectClient = rectProposed;
  rectClient.top += h;

  const CSize sizeButton = GetCaptionButtonSize();
  const int m = m_nCaptionHorzMargin;
  int xNextLeft = rectProposed.left + m;
  int xNextRight = rectProposed.right - m - sizeButton.cx;
  const int yButton = rectProposed.top + (h - sizeButton.cy) / 2 - m_nBorderSize;
  for (int i = 0; i < m_arrButtons.GetSize(); ++i) {
    CKitCaptionButton* pButton = m_arrButtons[i];
    BOOL bHide = h <= 0;
    // These tests run only while the caption is laid out, so a button appears or disappears at the
    // next WM_NCCALCSIZE. Code that changes whether the pane may hide or close must force one with
    // SWP_FRAMECHANGED.
    if (!bHide && m_bHideInapplicableButtons) {
      if (pButton->GetHitCode() == KIT_HT_PIN && !CanAutoHide()) bHide = TRUE;
      if (pButton->GetHitCode() == KIT_HT_PANE_CLOSE && !CanBeClosed()) bHide = TRUE;
    }
    if (pButton->GetHitCode() == KIT_HT_WINDOW_MENU && !g_bKitDockingCaptionButtonsSwitch) bHide = TRUE;
    pButton->m_bPushed = FALSE;
    pButton->m_bFocused = FALSE;
    // Places are stored relative to the rectangle's top left corner, and a hidden button uses none
    // up. In a width of 200 with margin 2 and buttons 16 wide, the right-aligned ones start at
    // 182, 164 and 146.
    if (pButton->m_bLeftAlign) {
      pButton->Move(CPoint(xNextLeft, yButton) - rectProposed.TopLeft(), bHide);
      if (!bHide) xNextLeft += sizeButton.cx + 2;
    } else {
      pButton->Move(CPoint(xNextRight, yButton) - rectProposed.TopLeft(), bHide);
      if (!bHide) xNextRight -= sizeButton.cx + 2;
    }
  }
  // Left buttons that reach the right ones give way.
  for (int i = 0; i < m_arrButtons.GetSize(); ++i) {
    CKitCaptionButton* pButton = m_arrButtons[i];
    if (pButton->m_bLeftAlign && pButton->GetRect().left + rectProposed.left >= xNextRight) pButton->m_bHidden = TRUE;
  }
  // A pane squeezed thinner than its caption, as happens during a mode 2 slide, would otherwise
  // report a client rectangle whose top lies below its bottom.
  rectClient.NormalizeRect();
  *pRect = rectClient;
  UpdateTooltips();
  return lResult;
}

void CKitDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption) {
  // Starts as an empty rectangle at the right end, so the title runs to that end when no
  // right-aligned button shows. The loop leaves the last visible one in it, which is the leftmost
  // because of the layout order. With buttons at 182 and 164 and a margin of 2, the title ends at
  // 164 - 4 = 160.
  CRect rectButtons(rectCaption.BottomRight(), CSize(0, 0));
  int xTextLeft = rectCaption.left;
  for (int i = 0; i < m_arrButtons.GetSize(); ++i) {
    CKitCaptionButton* pButton = m_arrButtons[i];
    if (pButton->m_bHidden) continue;
    if (pButton->m_bLeftAlign)
      xTextLeft = pButton->GetRect().right;
    else
      rectButtons = pButton->GetRect();
  }
  const COLORREF clrText =
      CKitVisualManager::GetInstance()->OnDrawDockingBarCaption(pDC, this, m_bActive, rectCaption, rectButtons);
  // The caption's text colour is lent to the buttons for this paint; OnNcPaint sets it back to -1
  // once each button is drawn.
  for (int i = 0; i < m_arrButtons.GetSize(); ++i) m_arrButtons[i]->m_clrForeground = clrText;

  CString strTitle;
  GetWindowText(strTitle);
  CRect rectText(xTextLeft, rectCaption.top + 1, rectButtons.left, rectCaption.bottom);
  rectText.DeflateRect(2 * m_nCaptionHorzMargin, 0);
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontRegular);
  pDC->DrawText(strTitle, &rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  pDC->SelectObject(pOldFont);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrOld);
}

void CKitDockingControlBar::OnNcPaint() {
  // A look made since the caption was laid out may show the window-position button where the
  // last one did not (or the other way): the caption is laid out again first.
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  // Hidden and switched on, or shown and switched off, is the mismatch looked for. The height test
  // matters: without a caption the buttons stay hidden, and the pane would be laid out again at
  // every paint.
  if (CKitCaptionButton* pMenuButton = FindButtonByHit(KIT_HT_WINDOW_MENU);
      pMenuButton != nullptr && GetCaptionHeight() > 0 &&
      (pMenuButton->m_bHidden != FALSE) == (g_bKitDockingCaptionButtonsSwitch != FALSE)) {
    // SWP_NOREDRAW keeps the frame change from asking for another paint; the one under way draws
    // the new layout.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_FRAMECHANGED);
  }
  CWindowDC dcWindow(this);
  CRect rectWindow, rectClient;
  GetWindowRect(&rectWindow);
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  rectClient.OffsetRect(-rectWindow.TopLeft());
  rectWindow.OffsetRect(-rectWindow.TopLeft());

  CDC dcMem;
  CBitmap bmp;
  // When the memory bitmap cannot be made, everything is drawn straight to the window.
  const BOOL bMem = dcMem.CreateCompatibleDC(&dcWindow) &&
                    bmp.CreateCompatibleBitmap(&dcWindow, rectWindow.Width(), rectWindow.Height());
  CDC* pDC = bMem ? &dcMem : &dcWindow;
  CBitmap* pOldBmp = bMem ? dcMem.SelectObject(&bmp) : nullptr;
  // The clipping is set on the window's DC, so it takes effect when the finished bitmap is copied:
  // the copy spans the whole window but must not cover the client area, which the content paints.
  // A non-empty m_rectRedraw narrows it further to one button.
  dcWindow.ExcludeClipRect(&rectClient);
  if (!m_rectRedraw.IsRectEmpty()) dcWindow.IntersectClipRect(&m_rectRedraw);

  pLook->OnFillBarBackground(pDC, this, rectWindow, rectWindow, TRUE);
  const int h = GetCaptionHeight();
  if (h > 0) {
    const CRect rectCaption(rectClient.left, 0, rectWindow.Width(), h - 2);
    DrawCaption(pDC, rectCaption);
    for (int i = 0; i < m_arrButtons.GetSize(); ++i) {
      CKitCaptionButton* pButton = m_arrButtons[i];
      const UINT nHit = pButton->GetHitCode();
      const BOOL bMaximized = nHit == KIT_HT_WINDOW_MENU ? TRUE : nHit == KIT_HT_PIN ? IsInAutoHideMode() : FALSE;
      pButton->OnDraw(pDC, m_bActive, IsHorizontal(), bMaximized, FALSE);
      pButton->m_clrForeground = (COLORREF)-1;
    }
  }
  if (bMem) {
    dcWindow.BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOldBmp);
  }
}

int CKitDockingControlBar::HitTest(CPoint point, BOOL bDetectCaption) {
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  if (!rectWindow.PtInRect(point)) return HTNOWHERE;
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd());
  // Without a dock manager, or while its updates are locked, the buttons cannot be hit.
  if (pDockManager != nullptr && !pDockManager->m_bLockUpdate) {
    for (int i = 0; i < m_arrButtons.GetSize(); ++i) {
      CRect rect = m_arrButtons[i]->GetRect();
      rect.OffsetRect(rectWindow.TopLeft());
      if (rect.PtInRect(point)) return (int)m_arrButtons[i]->GetHitCode();
    }
  }
  CRect rectClient;
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  if (rectClient.PtInRect(point)) return HTCLIENT;
  if (!IsDocked()) return kPaneHitDefault;
  const CRect rectCaption(rectWindow.left, rectWindow.top + 1, rectWindow.right,
                          rectWindow.top + 1 + GetCaptionHeight());
  // WM_NCHITTEST asks with bDetectCaption FALSE. The caption then counts as client area, so a
  // press on it arrives as WM_LBUTTONDOWN, where the pane prepares its own drag, and Windows does
  // not start its own move.
  if (rectCaption.PtInRect(point)) return bDetectCaption ? HTCAPTION : HTCLIENT;
  return kPaneHitDefault;
}

// ---- Caption buttons ----

void CKitDockingControlBar::RedrawButton(CKitCaptionButton* pButton) {
  if (pButton == nullptr || GetSafeHwnd() == nullptr) return;
  // Limits OnNcPaint to this button. SendMessage returns only after the painting is done, so the
  // rectangle can be emptied right after it; left set, it would clip every later caption paint.
  m_rectRedraw = pButton->GetRect();
  SendMessage(WM_NCPAINT);
  m_rectRedraw.SetRectEmpty();
  UpdateWindow();
}

void CKitDockingControlBar::TrackCaptionButtons(CPoint ptScreen) {
  const UINT nHotOld = m_nHot;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  CKitCaptionButton* pFound = nullptr;
  for (int i = 0; i < m_arrButtons.GetSize() && pFound == nullptr; ++i) {
    CRect rect = m_arrButtons[i]->GetRect();
    rect.OffsetRect(rectWindow.TopLeft());
    if (rect.PtInRect(ptScreen)) pFound = m_arrButtons[i];
  }
  m_nHot = pFound != nullptr ? pFound->GetHitCode() : 0;
  // While a button is held down, only that button lights up when the cursor passes over it.
  if (pFound != nullptr) pFound->m_bFocused = m_nHit == 0 || m_nHit == m_nHot;
  if (m_nHot != nHotOld) {
    RedrawButton(pFound);
    if (CKitCaptionButton* pOld = FindButtonByHit(nHotOld)) {
      pOld->m_bFocused = FALSE;
      RedrawButton(pOld);
    }
  }
  // The capture is taken as soon as the cursor is over a button, before any press. Without it the
  // pane would get no message once the cursor had left the window, and the button would stay lit.
  // While a button is pressed the capture is left alone until StopCaptionButtonsTracking releases
  // it.
  if (m_nHit == 0) {
    if (m_nHot != 0 && !m_bCaptionButtonsCaptured) {
      SetCapture();
      m_bCaptionButtonsCaptured = TRUE;
    } else if (m_nHot == 0 && m_bCaptionButtonsCaptured) {
      m_bCaptionButtonsCaptured = FALSE;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }
  }
}

void CKitDockingControlBar::StopCaptionButtonsTracking() {
  if (m_nHit != 0) {
    CKitCaptionButton* pButton = FindButtonByHit(m_nHit);
    // Cleared before the capture is released, so that messages sent by the release already find no
    // button pressed. Callers that need m_nHit or m_nHot must read them before calling this
    // method.
    m_nHit = 0;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (pButton != nullptr) {
      pButton->m_bPushed = FALSE;
      RedrawButton(pButton);
    }
  }
  if (m_nHot != 0) {
    CKitCaptionButton* pButton = FindButtonByHit(m_nHot);
    m_nHot = 0;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (pButton != nullptr) {
      pButton->m_bFocused = FALSE;
      RedrawButton(pButton);
    }
  }
  m_bCaptionButtonsCaptured = FALSE;
}

void CKitDockingControlBar::OnCaptionButtonUp(UINT nHit) {
  // The handle is kept in a local because a command run below may destroy the pane, after which
  // its members must not be read. A handle can also be reused, so the menu case checks that it
  // still belongs to this object.
  const HWND hWnd = m_hWnd;
  switch (nHit) {
    case KIT_HT_WINDOW_MENU: {
      if (!g_bKitDockingCaptionButtonsSwitch) break;
      CKitCaptionButton* pButton = FindButtonByHit(nHit);
      if (pButton == nullptr) break;
      pButton->m_bDroppedDown = TRUE;
      CRect rect = pButton->GetRect();
      CRect rectWindow;
      GetWindowRect(&rectWindow);
      rect.OffsetRect(rectWindow.TopLeft());
      const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
      OnShowControlBarMenu(CPoint(bRTL ? rect.right : rect.left, rect.bottom + 1));
      // The menu's command may have destroyed the pane.
      if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this) return;
      pButton->m_bDroppedDown = FALSE;
      RedrawButton(pButton);
      break;
    }
    // Returns without touching the pane again, since switching the mode redocks it and rebuilds
    // its surroundings.
    case KIT_HT_PIN: OnPinButton(PaneCtrlDown()); return;
    case KIT_HT_PANE_CLOSE: {
      CFrameWnd* pTop =
          CKitFrameDocking::CurrentInPlaceFrame != nullptr ? CKitFrameDocking::CurrentInPlaceFrame : GetTopLevelFrame();
      // The frame may refuse here by answering FALSE. If it agrees, ExecuteCloseCommand still asks
      // through the registered message, which can stop the closing as well.
      if (CKitFrameDocking* pDocking = FrameDocking(pTop); pDocking != nullptr && !pDocking->OnCloseDockingBar(this))
        break;
      if (!::IsWindow(hWnd)) return;
      ExecuteCloseCommand();
      break;
    }
    default: OnPressButtons(nHit); break;
  }
}

// ---- Showing, closing ----

BOOL CKitDockingControlBar::AskFrameToClose(CWnd* pWnd) {
  CWnd* pParentFrame = GetParentFrame();
  if (pParentFrame == nullptr) pParentFrame = GetDockSiteFrameWnd();
  // A nonzero answer means the frame has dealt with the closing itself and the pane must not hide.
  // With no frame to ask, the closing goes ahead.
  return pParentFrame != nullptr && pParentFrame->SendMessage(MsgPressCloseButton(), 0, (LPARAM)pWnd) != 0;
}

void CKitDockingControlBar::HideOnClose() {
  const HWND hWnd = m_hWnd;
  // Auto-hide mode must end first: in that mode ShowControlBar only passes the call to the toolbar
  // button and returns, so the pane would not be hidden. Leaving the mode brings back the panes
  // that share its toolbar as well.
  if (IsInAutoHideMode()) SetAutoHideMode(FALSE, GetCurrentAlignment());
  if (!::IsWindow(hWnd)) return;
  ShowControlBar(FALSE, FALSE, FALSE);
  if (::IsWindow(hWnd)) AdjustDockingLayout();
}

void CKitDockingControlBar::ExecuteCloseCommand() {
  const HWND hWnd = m_hWnd;
  if (AskFrameToClose(this)) return;
  if (!::IsWindow(hWnd)) return;
  HideOnClose();
}

void CKitDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (GetSafeHwnd() == nullptr) return;
  if (IsInAutoHideMode()) {
    // The button stands for the pane; showing it activated brings the pane out.
    if (m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr)
      m_pAutoHideBar->ShowAutoHideWindow(this, g_bKitRestoringDockState ? bShow : TRUE, bDelay);
    // Setting the focus is what brings the pane out: the WM_SETFOCUS handling in WindowProc starts
    // the slide for a pane that is not visible.
    if (bShow && bActivate && !g_bKitRestoringDockState) {
      SetFocus();
      m_bActive = TRUE;
    }
    return;
  }
  if (IsTabbedDocument()) {
    if (bShow) {
      ConvertToTabbedDocument(TRUE);
      ShowWindow(SW_SHOW);
    } else if (CWnd* pChild = GetParent()) {
      pChild->SendMessage(WM_CLOSE);
    }
    return;
  }
  CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
  if (pMiniFrame != nullptr || IsTabbed()) {
    CKitControlBar::ShowControlBar(bShow, bDelay, bActivate);
    // A frame of several panes lays its panes out again, and hides when none is left shown.
    if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr) pMiniFrame->ShowPane(this, bShow);
    return;
  }
  ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (CKitSlider* pSlider = GetDefaultSlider()) {
    // Each showing raises the value by one up to a ceiling of 50: 30 becomes 31, 49 becomes 50,
    // and 80 drops to 50.
    if (bShow) m_nLastPercent = m_nLastPercent >= 50 ? 50 : m_nLastPercent + 1;
    pSlider->OnShowControlBar(this, bShow);
    // With bDelay the slider already knows of the change but the layout is still the old one; the
    // caller has to adjust it afterwards.
    if (!bDelay) AdjustDockingLayout();
  }
  if (bShow && bActivate) SetFocus();
}

BOOL CKitDockingControlBar::IsVisible() {
  if (IsInAutoHideMode()) {
    // An auto-hidden pane counts as not visible even while it is slid out. Only while a docking
    // state is being restored does the visibility of its toolbar stand for it.
    if (!g_bKitRestoringDockState) return FALSE;
    return m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr && m_pAutoHideBar->IsVisible();
  }
  return CKitControlBar::IsVisible();
}

void CKitDockingControlBar::ConvertToTabbedDocument(BOOL bActiveTabOnly) {
  if (IsInAutoHideMode()) return;
  // A tab's tabbed bar converts it.
  if (CKitBaseTabbedBar* pTabbed = GetParentTabbedBar()) {
    pTabbed->ConvertToTabbedDocument(bActiveTabOnly);
    return;
  }
  // Documents are made by the library MDI frame; another frame makes none.
  if (CKitFrameDocking* pSite = FrameDocking(GetDockSiteFrameWnd())) pSite->CreateTabbedDocumentFromPane(this);
}

void CKitDockingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CKitControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  const HWND hFocus = ::GetFocus();
  // The focus in any window inside the pane makes it active. This is checked at each command
  // update, and the caption is repainted only when the answer changes.
  const BOOL bActive = hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
  if (bActive != m_bActive) {
    m_bActive = bActive;
    SendMessage(WM_NCPAINT);
  }
}

// ---- Tooltips ----

CString CKitDockingControlBar::GetCaptionButtonTipText(UINT nTool) const {
  UINT nID = 0;
  switch (nTool) {
    case 1: nID = kTipClose; break;
    // The tools are added with a text callback, so this runs when a tip is about to show and can
    // follow the Ctrl key, just as OnPinButton does for the click.
    case 2: nID = PaneCtrlDown() && CanAutoHideAll() ? kTipAutoHideAll : kTipAutoHide; break;
    case 3: nID = kTipWindowPosition; break;
    default: return CString();
  }
  CString str;
  str.LoadString(nID);
  return str;
}

void CKitDockingControlBar::CreateTooltips() {
  if (!CKitToolTipManager::CreateToolTip(m_pToolTip, this, kPaneTipKind) || m_pToolTip == nullptr) return;
  for (int i = 1; i <= kPaneTipTools; ++i) {
    // The tools start with empty rectangles and cover nothing until UpdateTooltips gives them the
    // places of the buttons.
    const CRect rectEmpty;
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rectEmpty, (UINT_PTR)i);
  }
}

void CKitDockingControlBar::UpdateTooltips() {
  if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr) return;
  const int nCount = (int)std::min<INT_PTR>(m_arrButtons.GetSize(), m_pToolTip->GetToolCount());
  CRect rectWindow, rectClient;
  GetWindowRect(&rectWindow);
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  for (int i = 0; i < nCount; ++i) {
    CRect rect = m_arrButtons[i]->GetRect();
    // Button places count from the window's corner, tool rectangles from the client area's. With
    // the client area 18 below the window's top, a button at 2 gets a tool at 2 - 18 = -16, above
    // the client area.
    rect.OffsetRect(rectWindow.TopLeft() - rectClient.TopLeft());
    m_pToolTip->SetToolRect(this, (UINT_PTR)(i + 1), &rect);
  }
}

// ---- Messages ----

BOOL CKitDockingControlBar::PreTranslateMessage(MSG* pMsg) {
  CKitToolTipManager::RelayCaptionEvent(m_pToolTip, pMsg);
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    // The cancel message is posted, so the key press is finished before WM_CANCELMODE clears
    // m_bPrepareToFloat and stops the button tracking.
    if ((GetDockMode() & KIT_DT_IMMEDIATE) && m_bPrepareToFloat) {
      PostMessage(WM_CANCELMODE);
      return TRUE;
    }
    // A tab's Esc cancels the drag of its tabbed bar, or the move of the frame it floats in.
    if (CKitBaseTabbedBar* pTabbed = GetParentTabbedBar()) {
      CKitMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE);
      if (pTabbed->m_bPrepareToFloat || pTabbed->IsCaptured() ||
          (pMiniFrame != nullptr && pMiniFrame->IsCapturing())) {
        if (pMiniFrame != nullptr)
          pMiniFrame->PostMessage(WM_CANCELMODE);
        else
          pTabbed->PostMessage(WM_CANCELMODE);
        return TRUE;
      }
    }
    // With smart docking, the mini frame holding the mouse capture is the sign that it is being
    // moved. Without that, Esc goes on to the normal handling.
    if ((GetDockMode() & KIT_DT_SMART)) {
      CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
      if (pMiniFrame != nullptr && ::GetCapture() == pMiniFrame->GetSafeHwnd()) {
        pMiniFrame->PostMessage(WM_CANCELMODE);
        return TRUE;
      }
    }
  }
  return CKitControlBar::PreTranslateMessage(pMsg);
}

LRESULT CKitDockingControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A registered message gets its number at run time, so it cannot be a case label below. Its
  // wParam is a mask of tooltip kinds, and the pane acts only on its own.
  if (message == CKitToolTipManager::GetUpdateMessage()) {
    if (wParam & kPaneTipKind) {
      CreateTooltips();
      UpdateTooltips();
    }
    return 0;
  }
  switch (message) {
    case WM_CREATE: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      if (lResult == -1) return -1;
      // The first WM_NCCALCSIZE comes before WM_CREATE and finds no buttons; the frame change at
      // the end of CreateEx gives them their places.
      SetCaptionButtons();
      CreateTooltips();
      return lResult;
    }
    case WM_NCCALCSIZE: return OnNcCalcSize(wParam, lParam);
    case WM_NCPAINT: OnNcPaint(); return 0;
    case WM_NCHITTEST: {
      const int nHit = HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)), FALSE);
      if (nHit != kPaneHitDefault) return nHit;
      break;
    }
    case WM_NCMOUSEMOVE:
      // While a drag is being prepared the buttons neither light up nor take the capture away from
      // it.
      if (!m_bPrepareToFloat) TrackCaptionButtons(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      break;
    case WM_MOUSEMOVE:
      // With the capture held, moves arrive here in client coordinates even over the caption, so
      // the point is turned back into screen coordinates for the tracking.
      if (m_bCaptionButtonsCaptured || m_nHit != 0) {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        ClientToScreen(&pt);
        TrackCaptionButtons(pt);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      // The tracking took the capture when the cursor reached a button, so the press arrives as a
      // client message with m_nHot already set. Nothing happens yet except the pushed look; the
      // release decides.
      if (m_nHot != 0) {
        SetFocus();
        m_nHit = m_nHot;
        if (CKitCaptionButton* pButton = FindButtonByHit(m_nHit)) {
          pButton->m_bPushed = TRUE;
          RedrawButton(pButton);
        }
        return 0;
      }
      if (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr && pChild->GetWindow(GW_HWNDNEXT) == nullptr)
        pChild->SetFocus();
      if (!IsInAutoHideMode() && !IsTabbed()) {
        // Set before the base class sees the press. A release, a double click or WM_CANCELMODE
        // clears it, and until then button tracking and the context menu are off.
        if (CanFloat()) m_bPrepareToFloat = TRUE;
        const HWND hWnd = m_hWnd;
        CKitControlBar::WindowProc(message, wParam, lParam);
        if (!::IsWindow(hWnd)) return 0;
      }
      SetFocus();
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK: {
      CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      // The non-client form of the message already carries screen coordinates; only the client
      // form needs converting.
      if (message == WM_LBUTTONDBLCLK) ClientToScreen(&pt);
      m_bPrepareToFloat = FALSE;
      OnCaptionDoubleClick(pt);
      return 0;
    }
    case WM_LBUTTONUP: {
      m_bPrepareToFloat = FALSE;
      if (m_nHit == 0) break;
      // Both codes are saved first because StopCaptionButtonsTracking sets them to 0.
      const UINT nPressed = m_nHit;
      const UINT nReleasedOver = m_nHot;
      StopCaptionButtonsTracking();
      // Only a release over the button pressed acts.
      if (nReleasedOver == nPressed) OnCaptionButtonUp(nPressed);
      return 0;
    }
    case WM_CANCELMODE:
      StopCaptionButtonsTracking();
      m_bPrepareToFloat = FALSE;
      break;
    case WM_CONTEXTMENU:
      if (m_bPrepareToFloat) return 0;
      StopCaptionButtonsTracking();
      break;
    case WM_RBUTTONDOWN: SetFocus(); break;
    case WM_SETTINGCHANGE: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      // The text height behind the caption may have changed with the settings. A height of 0 is
      // left alone, so that a caption switched off does not come back.
      if (m_nCaptionHeight != 0) UpdateCaptionHeight(TRUE);
      return lResult;
    }
    case WM_SETTEXT: {
      // The new text has to reach whatever shows the title at present: the tab label, the
      // auto-hide button, the mini frame's caption or the pane's own. The tab is tried first,
      // since a tabbed bar may itself be floating.
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      HWND hWndTab = nullptr;
      CKitBaseTabWnd* pTabWnd = lResult ? GetParentTabWnd(hWndTab) : nullptr;
      if (pTabWnd != nullptr) {
        // A tab's text is its tab's label.
        const int iTab = pTabWnd->GetTabFromHwnd(hWndTab);
        CString strText, strLabel;
        GetWindowText(strText);
        if (pTabWnd->GetTabLabel(iTab, strLabel) && strLabel != strText) pTabWnd->SetTabLabel(iTab, strText);
      } else if (lResult && m_bPinState && m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr) {
        // The button shows the new text.
        m_pAutoHideBar->Invalidate();
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        AdjustDockingLayout();
      } else if (lResult) {
        if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
          pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        else
          SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      }
      return lResult;
    }
    case WM_NOTIFY: {
      auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
      if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTA && m_pToolTip != nullptr &&
          pHdr->hwndFrom == m_pToolTip->GetSafeHwnd()) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const CString str = GetCaptionButtonTipText((UINT)pHdr->idFrom);
        // The notification's own buffer has a fixed size; a longer text is cut to fit and still
        // ends with a null.
        lstrcpynA(pInfo->szText, str, (int)sizeof(pInfo->szText));
        pInfo->lpszText = pInfo->szText;
        return TRUE;
      }
      break;
    }
    // CPaintDC is needed even though nothing is drawn: it validates the update region, and without
    // that Windows would keep sending WM_PAINT.
    case WM_PAINT: {
      // The client area belongs to the pane's content, which paints itself.
      CPaintDC dc(this);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_TIMER:
      if (wParam == kSlideHideTimer || wParam == kSlideShowTimer || wParam == kAutoHideCheckTimer) {
        OnAutoHideTimer(wParam);
        return 0;
      }
      break;
    case WM_DESTROY: {
      // Auto-hide mode is left first, while the window can still stop its timers. That also clears
      // the slider handle, so the slider step below concerns only a pane that was not auto-hidden.
      if (m_bPinState) LeaveAutoHideForGood();
      for (int i = 0; i < m_arrButtons.GetSize(); ++i) delete m_arrButtons[i];
      m_arrButtons.RemoveAll();
      m_nHot = m_nHit = 0;
      if (CKitSlider* pSlider = GetDefaultSlider()) {
        m_hDefaultSlider = nullptr;
        pSlider->RemoveControlBar(this);
      }
      // The frame forgets a pane it keeps for a document to come; the document window of a
      // pane that is one closes with it.
      if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd()))
        pDockManager->RemoveHiddenMDITabbedBar(this);
      if (IsTabbedDocument()) {
        SetTabbedDocument(FALSE);
        // Posted rather than sent, so that the document window closes after the destruction of
        // this pane has run its course.
        if (CWnd* pChild = GetParent()) pChild->PostMessage(WM_CLOSE);
      }
      CKitToolTipManager::DeleteToolTip(m_pToolTip);
      break;
    }
    default: break;
  }
  const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
  // A click on its button gives an auto-hidden pane the focus: it slides in.
  if (message == WM_SETFOCUS && m_hWnd != nullptr && m_bPinState && !IsWindowVisible()) Slide(TRUE, TRUE);
  if (message == WM_SETFOCUS && m_hWnd != nullptr) {
    CKitMiniFrameWnd* pFrame = GetParentMiniFrame(TRUE);
    if (auto* pMulti = pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr)
      pMulti->SetLastFocusedPane(m_hWnd);
  }
  return lResult;
}

// ---- Docking ----

int CKitDockingControlBar::GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) {
  // Cleared first, so the caller never reads an old target when there is no dock manager and the
  // answer is 0.
  pTarget = nullptr;
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd());
  if (!pDockManager) return 0;
  return pDockManager->CalcDockTarget(pt, nSensitivity, GetEnabledAlignment(), pTarget, this, this);
}

int CKitDockingControlBar::GetDockStatusAt(CPoint pt, int nSensitivity) {
  return GetDockTargetKind(pt, nSensitivity);
}

BOOL CKitDockingControlBar::CanAcceptBar(const CKitBaseControlBar* pBar) {
  if (pBar == nullptr || pBar == this ||
      !const_cast<CKitBaseControlBar*>(pBar)->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar)))
    return FALSE;
  // Only a docked pane, or one in a frame made for several panes, accepts a neighbour; one
  // floating alone in a plain mini frame does not.
  return IsDocked() || IsInMultiBarMiniFrame();
}

BOOL CKitDockingControlBar::IsInMultiBarMiniFrame() {
  CKitMiniFrameWnd* pFrame = GetParentMiniFrame(TRUE);
  return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CKitMultiMiniFrameWnd));
}

CKitMiniFrameWnd* CKitDockingControlBar::CreateMiniFrame(CRect rectScreen) {
  if (m_pMiniFrameRTC == nullptr && (GetBarStyle() & CBRS_FLOAT_MULTI)) {
    // The class is set for this one call only. A class chosen earlier, as CreateEx does, is left
    // untouched, and clearing it again lets the bar style decide afresh next time.
    m_pMiniFrameRTC = RUNTIME_CLASS(CKitMultiMiniFrameWnd);
    CKitMiniFrameWnd* pFrame = CKitControlBar::CreateMiniFrame(rectScreen);
    m_pMiniFrameRTC = nullptr;
    return pFrame;
  }
  return CKitControlBar::CreateMiniFrame(rectScreen);
}

BOOL CKitDockingControlBar::CanAutoHide() {
  if ((GetLibraryStyle() & KIT_CBRS_AUTOHIDE) == 0) return FALSE;
  return CanAutoHideOnSliderSide();
}

BOOL CKitDockingControlBar::CanAutoHideOnSliderSide() {
  CKitSlider* pSlider = GetDefaultSlider();
  CWnd* pParent = GetParent();
  // A floating pane's parent is inside the mini frame, so the search for the dock manager starts
  // from the mini frame's own parent.
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) pParent = pMiniFrame->GetParent();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pParent);
  if (pDockManager == nullptr || pSlider == nullptr) return FALSE;
  // The side allows auto-hide where the frame has an auto-hide dock bar for it.
  const CObList& lstBars = pDockManager->GetBarList();
  for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
    auto* pDockBar = DYNAMIC_DOWNCAST(CKitAutoHideDockBar, lstBars.GetNext(pos));
    if (pDockBar != nullptr && (pDockBar->GetCurrentAlignment() & pSlider->GetCurrentAlignment()) != 0) return TRUE;
  }
  return FALSE;
}

// ---- State ----

void CKitDockingControlBar::Serialize(CArchive& ar) {
  CKitControlBar::Serialize(ar);
  CKitRecentDockInfo& info = GetRecentDockInfo();
  if (ar.IsStoring()) {
    // Only the rectangle for the present state is refreshed: the frame's screen rectangle for a
    // floating pane, the pane's rectangle in frame client coordinates otherwise. The other is
    // written as last remembered.
    if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
      pMiniFrame->GetWindowRect(&info.m_rectRecentFloatingRect);
    } else if (GetSafeHwnd() != nullptr) {
      CRect rect;
      GetWindowRect(&rect);
      if (CFrameWnd* pSite = GetDockSiteFrameWnd(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->ScreenToClient(&rect);
      info.GetRecentDockedRect(TRUE) = rect;
    }
    // After the base class data come nine integers: left, top, right and bottom of the floating
    // rectangle, the same for the docked one, then the floating flag. Loading reads them in this
    // order, so a change on one side alone makes saved states unreadable.
    for (const CRect& rect : {info.m_rectRecentFloatingRect, info.GetRecentDockedRect(TRUE)})
      ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
    ar << (int)GetSavedFloatingState();
    return;
  }
  auto readRect = [&ar] {
    int l = 0, t = 0, r = 0, b = 0;
    ar >> l >> t >> r >> b;
    return CRect(ClampStoredRect(CRect(l, t, r, b)));
  };
  info.m_rectRecentFloatingRect = readRect();
  const CRect rectDocked = readRect();
  info.GetRecentDockedRect(TRUE) = rectDocked;
  m_rectSavedDockedRect = rectDocked;
  int nFloating = 0;
  ar >> nFloating;
  m_bWasFloatingBeforeMove = nFloating != 0;
}

void CKitDockingControlBar::CopyDockingState(CKitDockingControlBar* pOrgBar) {
  if (pOrgBar == nullptr) return;
  CopyState(pOrgBar);
  m_rectRestored = pOrgBar->m_rectRestored;
  m_nSlideMode = pOrgBar->m_nSlideMode;
  m_nLastPercent = pOrgBar->m_nLastPercent;
  m_bEnableAutoHideAll = pOrgBar->m_bEnableAutoHideAll;
}

// ---- Auto-hide ----

UINT CKitDockingControlBar::m_nTimeOutBeforeAutoHide = 700;
// In milliseconds. SetTimer raises so small a value to its own minimum, so the steps follow one
// another about as fast as window timers allow.
UINT CKitDockingControlBar::m_nSlideDefaultTimeOut = 1;
int CKitDockingControlBar::m_nSlideSteps = 12;
BOOL CKitDockingControlBar::m_bDisableAnimation = FALSE;

namespace {

BOOL IsHorzAlignment(DWORD dwAlignment) { return (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

// The frame's side the pane hides at, with left and right exchanged in a right-to-left frame.
DWORD EffectiveSide(DWORD dwAlignment, CWnd* pSite) {
  dwAlignment &= CBRS_ALIGN_ANY;
  // The slide works in the frame's client coordinates, which a right-to-left frame counts from its
  // right edge. The side has to be exchanged with them; top and bottom stay as they are.
  if (pSite == nullptr || (pSite->GetExStyle() & WS_EX_LAYOUTRTL) == 0) return dwAlignment;
  if (dwAlignment & CBRS_ALIGN_LEFT) return CBRS_ALIGN_RIGHT;
  if (dwAlignment & CBRS_ALIGN_RIGHT) return CBRS_ALIGN_LEFT;
  return dwAlignment;
}

}  // namespace

CRect CKitDockingControlBar::RectInDockSite(CWnd* pWnd) const {
  CRect rect;
  // A missing window gives an empty rectangle. SlideStep relies on this: with no edge bar it tests
  // for the empty rectangle and moves the pane without a limit.
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return rect;
  pWnd->GetWindowRect(&rect);
  if (CFrameWnd* pSite = const_cast<CKitDockingControlBar*>(this)->GetDockSiteFrameWnd()) pSite->ScreenToClient(&rect);
  return rect;
}

CKitAutoHideDockBar* CKitDockingControlBar::GetAutoHideDockBar() const {
  if (m_pAutoHideBar == nullptr || m_pAutoHideBar->GetSafeHwnd() == nullptr) return nullptr;
  return DYNAMIC_DOWNCAST(CKitAutoHideDockBar, m_pAutoHideBar->GetParentDockBar());
}

CKitAutoHideToolBar* CKitDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                            CKitAutoHideToolBar* pCurrAutoHideToolBar, BOOL bUseTimer) {
  // Asking for the mode the pane is already in changes nothing and hands back the toolbar passed
  // in. When switching on, null means that the pane could not be auto-hidden.
  if ((bMode != FALSE) == (m_bPinState != FALSE)) return pCurrAutoHideToolBar;
  if (!bMode) {
    // The toolbar's whole group comes back together.
    if (CKitAutoHideDockBar* pDockBar = GetAutoHideDockBar())
      pDockBar->UnSetAutoHideMode(m_pAutoHideBar);
    else
      UnSetAutoHideMode(nullptr);
    return pCurrAutoHideToolBar;
  }

  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  if (pSite == nullptr || pDockManager == nullptr || GetSafeHwnd() == nullptr) return nullptr;
  dwAlignment &= CBRS_ALIGN_ANY;
  m_bPinState = TRUE;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  pSite->ScreenToClient(&rectWnd);
  // The position must be stored before undocking, since DockToRecentPos uses it when a later step
  // fails or when the pane leaves auto-hide mode. The window rectangle was read earlier for the
  // same reason: the vacated area is redrawn further down.
  StoreRecentDockInfo();
  UndockControlBar(FALSE);

  // A slider of the pane's own along the side; it drags the pane's width when it is out.
  auto* pSlider = static_cast<CKitSlider*>(m_pSliderRTC->CreateObject());
  BOOL bSlider = pSlider != nullptr;
  if (bSlider) {
    pSlider->Init(TRUE, pSite);
    bSlider = pSlider->CreateEx(
        0,
        ((dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CKitSlider::SS_VERT : CKitSlider::SS_HORZ) | WS_VISIBLE,
        CRect(0, 0, m_nSliderWidth, m_nSliderWidth), pSite, (UINT)-1);
    if (!bSlider) delete pSlider;
  }
  if (!bSlider) {
    m_bPinState = FALSE;
    DockToRecentPos();
    return nullptr;
  }
  pSlider->SetBarAlignment(dwAlignment);
  pSlider->SetAutoHideMode(TRUE);
  m_hDefaultSlider = pSlider->GetSafeHwnd();
  pSlider->AddControlBar(this);
  // Slide and SlideStep take the side to hide at from this alignment.
  SetBarAlignment(dwAlignment);

  CKitAutoHideToolBar* pToolBar = pDockManager->AutoHideBar(this, pCurrAutoHideToolBar);
  if (pToolBar == nullptr) {
    // No auto-hide dock bar on that side: the pane goes back where it was.
    m_bPinState = FALSE;
    // Flag and slider handle are cleared before the pane docks again, so that it returns as an
    // ordinary pane with no tie to the slider being destroyed.
    m_hDefaultSlider = nullptr;
    pDockManager->RemoveControlBar(pSlider, FALSE, FALSE, TRUE);
    pSlider->DestroyWindow();
    DockToRecentPos();
    return nullptr;
  }

  if (IsWindowVisible()) {
    pSlider->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pSite->RedrawWindow(&rectWnd, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  } else {
    ShowWindow(SW_SHOWNOACTIVATE);
  }
  if (bUseTimer) {
    m_nAutoHideConditionTimerID = SetTimer(kAutoHideCheckTimer, m_nTimeOutBeforeAutoHide, nullptr);
    Slide(FALSE, TRUE);
    // The focus leaves a pane that is about to be hidden. CheckAutoHideCondition would also keep a
    // pane that has the focus from sliding away.
    pSite->SetFocus();
  } else {
    Slide(FALSE, FALSE);
  }
  // The pane's mode has changed, so the frame change has its caption and buttons laid out again.
  if (GetSafeHwnd() != nullptr)
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return pToolBar;
}

// Finds the pane a place outside auto-hide mode: as a tab of the group's first pane, at its last
// docked position, or floating, tried in that order. TRUE comes back only when it is docked again;
// a pane that ended up floating, or stayed auto-hidden for want of a place, gives FALSE.
BOOL CKitDockingControlBar::UnSetAutoHideMode(CKitDockingControlBar* pFirstBarInGroup) {
  if (!m_bPinState || GetSafeHwnd() == nullptr) return FALSE;
  const HWND hWnd = m_hWnd;
  if (m_nAutoHideConditionTimerID != 0) KillTimer(m_nAutoHideConditionTimerID);
  if (m_nSlideTimer != 0) KillTimer(m_nSlideTimer);
  m_nAutoHideConditionTimerID = m_nSlideTimer = 0;
  m_bIsSliding = FALSE;
  m_nSlideStepCount = 0;

  // Toolbar, slider and side are read now because docking changes them. The handles are kept
  // beside the pointers, so that IsWindow can tell later whether the windows behind them still
  // exist.
  CKitAutoHideToolBar* pToolBar = m_pAutoHideBar;
  const HWND hToolBar = pToolBar != nullptr ? pToolBar->GetSafeHwnd() : nullptr;
  const BOOL bActive = pToolBar != nullptr && pToolBar->m_bRecentState;
  CKitSlider* pAutoHideSlider = GetDefaultSlider();
  const HWND hAutoHideSlider = pAutoHideSlider != nullptr ? pAutoHideSlider->GetSafeHwnd() : nullptr;
  const DWORD dwAlignment = GetCurrentAlignment();
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);

  // The pane leaves its auto-hide slider; slider and button stay until it has a place again.
  m_bPinState = FALSE;
  m_hDefaultSlider = nullptr;
  if (pAutoHideSlider != nullptr && pAutoHideSlider->GetContainerManager() != nullptr)
    pAutoHideSlider->GetContainerManager()->RemoveControlBar(this);

  BOOL bDocked = FALSE;
  if (pFirstBarInGroup != nullptr && pFirstBarInGroup != this && pFirstBarInGroup->GetSafeHwnd() != nullptr) {
    // Back as a tab of the group's first pane, where that pane is a tab or a tabbed bar.
    auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pFirstBarInGroup);
    // A tab's parent is the tab window of its tabbed bar.
    CWnd* pTabWnd = pFirstBarInGroup->GetParent();
    if (pTabbed == nullptr && pTabWnd != nullptr) pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTabWnd->GetParent());
    if (pTabbed != nullptr) {
      // The pane becomes the active tab if its toolbar was marked active, so a group returns with
      // the right tab in front.
      bDocked = pTabbed->AddTab(this, TRUE, bActive, TRUE);
    } else {
      // A first pane docked on its own: a new tabbed pane takes its place, the first pane its
      // first tab and this one the next.
      if (GetParent() != pSite && pSite != nullptr) SetParent(pSite);
      bDocked = AttachToTabWnd(pFirstBarInGroup, KIT_DM_SHOW, bActive) != nullptr;
    }
  }
  if (!bDocked && ::IsWindow(hWnd)) bDocked = DockToRecentPos();
  if (!::IsWindow(hWnd)) return FALSE;
  // A pane that floats counts as placed but not as docked: its slider and button are removed, yet
  // the method still answers FALSE.
  BOOL bPlaced = bDocked;
  if (!bPlaced && GetDefaultSlider() == nullptr && GetParentMiniFrame(TRUE) == nullptr && CanFloat() &&
      !m_recentDockInfo.m_rectRecentFloatingRect.IsRectEmpty()) {
    // It cannot dock back: it floats where it last floated.
    FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, KIT_DM_SHOW, true);
    if (!::IsWindow(hWnd)) return FALSE;
    bPlaced = GetParentMiniFrame(TRUE) != nullptr;
  }
  if (!bPlaced) {
    // Nowhere to go: the pane stays in auto-hide mode, reachable by its button.
    if (hAutoHideSlider != nullptr && ::IsWindow(hAutoHideSlider)) {
      // Everything taken apart above is put together again: parent, mode flag, slider and side.
      // Pane and slider are then hidden, as they are at rest in this mode.
      if (GetParent() != pSite) SetParent(pSite);
      m_bPinState = TRUE;
      m_hDefaultSlider = hAutoHideSlider;
      pAutoHideSlider->AddControlBar(this);
      SetBarAlignment(dwAlignment);
      ShowWindow(SW_HIDE);
      pAutoHideSlider->ShowWindow(SW_HIDE);
    }
    return FALSE;
  }

  // The slider and the button go only now, once the pane has a place; until then they were its way
  // back into auto-hide mode.
  if (hAutoHideSlider != nullptr && ::IsWindow(hAutoHideSlider)) {
    if (pDockManager != nullptr) pDockManager->RemoveControlBar(pAutoHideSlider, FALSE, FALSE, TRUE);
    pAutoHideSlider->DestroyWindow();
  }
  if (hToolBar != nullptr && ::IsWindow(hToolBar)) pToolBar->RemoveAutoHideWindow(this);
  m_pAutoHideButton = nullptr;
  m_pAutoHideBar = nullptr;
  if (!::IsWindow(hWnd)) return FALSE;
  if (!bDocked) return FALSE;
  // Back as a tab, its tab shows the tabbed pane again (hidden while all its tabs were out).
  if (CKitBaseTabbedBar* pTabbed = GetParentTabbedBar())
    pTabbed->ShowTab(this, TRUE, FALSE, bActive);
  else
    ShowControlBar(TRUE, FALSE, bActive);
  if (::IsWindow(hWnd)) AdjustDockingLayout();
  return TRUE;
}

void CKitDockingControlBar::OnPinButton(BOOL bCtrl) {
  CKitSlider* pSlider = GetDefaultSlider();
  // A pane whose style or side allows no auto-hide keeps still (its pin is normally hidden).
  if (!bCtrl || !CanAutoHideAll()) {
    // A plain click switches this pane on, but switching off through SetAutoHideMode brings back
    // its toolbar's whole group.
    if (pSlider != nullptr && CanAutoHide())
      SetAutoHideMode(!IsInAutoHideMode(), pSlider->GetCurrentAlignment(), nullptr, TRUE);
    return;
  }
  if (!IsInAutoHideMode() && !CanAutoHide()) return;
  // The whole group goes to its side at once, the frame drawn once at the end.
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  const HWND hSite = pSite != nullptr ? pSite->GetSafeHwnd() : nullptr;
  if (hSite != nullptr) pSite->SetRedraw(FALSE);
  if (IsInAutoHideMode()) {
    // Every pane of the auto-hide dock bar comes back.
    if (CKitAutoHideDockBar* pDockBar = GetAutoHideDockBar())
      pDockBar->UnSetAutoHideMode(nullptr);
    else
      UnSetAutoHideMode(nullptr);
  } else if (pSlider != nullptr && pSlider->GetContainerManager() != nullptr) {
    // Read before the loop, since the slider may not outlive the departure of its panes.
    const DWORD dwAlignment = pSlider->GetCurrentAlignment();
    // Each pane's switch may change the group: the panes are taken by their windows first.
    std::vector<HWND> panes;
    const CObList& lstBars = pSlider->GetContainerManager()->GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
      panes.push_back(static_cast<CKitDockingControlBar*>(lstBars.GetNext(pos))->GetSafeHwnd());
    for (HWND hPane : panes) {
      // Each handle is looked up again, because switching an earlier pane may have destroyed this
      // one. The panes go without animation, as the frame is not drawing at this point.
      auto* pPane =
          ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hPane)) : nullptr;
      if (pPane != nullptr && pPane->CanAutoHideAll() && pPane->CanAutoHide() && !pPane->IsInAutoHideMode())
        pPane->SetAutoHideMode(TRUE, dwAlignment, nullptr, FALSE);
    }
  }
  // Every path after SetRedraw(FALSE) must come through here, or the frame would stay frozen on
  // the screen. Turning redraw on paints nothing by itself, hence the layout and the full redraw.
  if (hSite != nullptr && ::IsWindow(hSite)) {
    pSite->SetRedraw(TRUE);
    pSite->RecalcLayout();
    pSite->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

void CKitDockingControlBar::ToggleAutoHide() {
  CKitSlider* pSlider = GetDefaultSlider();
  if (pSlider != nullptr && CanAutoHide())
    SetAutoHideMode(!IsInAutoHideMode(), pSlider->GetCurrentAlignment(), nullptr, TRUE);
}

// Starts a slide into view (bSlideOut TRUE) or out of it. With bUseTimer the method returns at
// once and OnAutoHideTimer does the moving; without it the whole change is made before returning.
void CKitDockingControlBar::Slide(BOOL bSlideOut, BOOL bUseTimer) {
  if (!m_bPinState || GetSafeHwnd() == nullptr) return;
  const BOOL bShow = bSlideOut;
  // Both timers stop first, so a new slide replaces one still running the other way and the hide
  // check cannot fire in the middle of it.
  if (m_nSlideTimer != 0) KillTimer(m_nSlideTimer);
  if (m_nAutoHideConditionTimerID != 0) KillTimer(m_nAutoHideConditionTimerID);
  m_nSlideTimer = m_nAutoHideConditionTimerID = 0;
  CKitSlider* pSlider = GetDefaultSlider();
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  const DWORD dwAlignment = GetCurrentAlignment();
  const BOOL bHorz = IsHorzAlignment(dwAlignment);

  CRect rectWnd;
  GetWindowRect(&rectWnd);
  const BOOL bAnimationOn = !m_bDisableAnimation && !g_KitGlobalData.isRemoteSession;
  // One step then spans the pane's present extent. In mode 1, a pane 200 wide at 24 to 224 beside
  // a left bar ending at 24 moves to -176 to 24 in one go. Remote sessions are treated as if
  // animation were switched off.
  if (!bUseTimer || !bAnimationOn) m_nSlideStep = bHorz ? rectWnd.Height() : rectWnd.Width();
  m_bIsHiding = !bShow;

  if (!bUseTimer && !bShow) {
    // The slide code uses only the width and height of this rectangle, as the full extent in mode
    // 2, so it does not matter that it is in screen coordinates here.
    m_rectRestored = rectWnd;
    SlideStep(FALSE);
    ShowWindow(SW_HIDE);
    if (pSlider != nullptr) pSlider->ShowWindow(SW_HIDE);
    m_bIsSliding = FALSE;
    return;
  }
  if (bShow) {
    if (pDockManager != nullptr) {
      pDockManager->HideAutoHideBars(this, TRUE);
      if (pSlider != nullptr) pDockManager->AlignAutoHideBar(pSlider, FALSE);
    }
    ShowWindow(SW_SHOWNOACTIVATE);
    if (pSlider != nullptr) pSlider->ShowWindow(SW_SHOWNOACTIVATE);
  }
  // Each call puts its window at the top, so the last one raised lies highest: the slider above
  // the pane and, in mode 1, the dock bars of that side above both.
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (pSlider != nullptr) pSlider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The pane comes out from behind the edge bar: the dock bars of its side go above it (and
  // only they: the panes docked on that side stay below it).
  if (GetSlideMode() == 1 && pDockManager != nullptr) {
    for (BOOL bOuter : {FALSE, TRUE}) {
      CKitDockBar* pDockBar = pDockManager->FindDockBar(dwAlignment & CBRS_ALIGN_ANY, bOuter);
      if (pDockBar != nullptr && pDockBar->GetSafeHwnd() != nullptr)
        pDockBar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }

  if (bAnimationOn && bUseTimer) {
    if (GetSlideMode() == 1) {
      const CRect rectClient = RectInDockSite(this);
      // A pane 200 wide moves 200 / 12 = 16 pixels a step and needs 13 steps. The lower limit of 1
      // matters for a pane thinner than 12, whose step would be 0 and whose slide would not end.
      m_nSlideStep = std::max(1, (bHorz ? rectClient.Height() : rectClient.Width()) / m_nSlideSteps);
    } else if (GetSlideMode() == 2) {
      // The full extent is taken only from a pane at rest. A hide that interrupts a slide would
      // otherwise record a half-open pane as the full size.
      if (!bShow && !m_bIsSliding) m_rectRestored = RectInDockSite(this);
      m_nSlideStep = std::max(1, (bHorz ? m_rectRestored.Height() : m_rectRestored.Width()) / m_nSlideSteps);
    }
  }
  m_bIsSliding = TRUE;
  m_nSlideStepCount = 0;
  if (!bUseTimer) {
    // Shown at once: the whole way in one step.
    SlideStep(TRUE);
    // Called directly to run the finishing part that a timed slide reaches on its last tick: it
    // redraws the pane and starts the hide check.
    OnAutoHideTimer(kSlideShowTimer);
    return;
  }
  m_nSlideTimer = SetTimer(bShow ? kSlideShowTimer : kSlideHideTimer, m_nSlideDefaultTimeOut, nullptr);
}

// Moves pane and slider one step and answers FALSE when the pane is not auto-hidden or has no
// slider. Places are read from the windows each time, so a slide that changes direction goes on
// from where the pane stands.
BOOL CKitDockingControlBar::SlideStep(BOOL bSlideOut) {
  CKitSlider* pSlider = GetDefaultSlider();
  if (!m_bPinState || pSlider == nullptr) return FALSE;
  const BOOL bShow = bSlideOut;
  ++m_nSlideStepCount;
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CRect rectPane = RectInDockSite(this);
  CRect rectSlider = RectInDockSite(pSlider);
  const DWORD dwSide = EffectiveSide(GetCurrentAlignment(), pSite);
  CKitAutoHideDockBar* pDockBar = GetAutoHideDockBar();
  const CRect rectDock = RectInDockSite(pDockBar);
  const int s = m_nSlideStep;

  // Mode 2 changes the pane's size while the edge at the frame side stays put; the other mode
  // moves the pane at full size.
  if (GetSlideMode() == 2) {
    const int nFull = IsHorzAlignment(dwSide) ? m_rectRestored.Height() : m_rectRestored.Width();
    const int d = bShow ? s : -s;
    const int w = rectSlider.Width(), h = rectSlider.Height();
    if (dwSide & CBRS_ALIGN_LEFT) {
      // With left 24, a full width of 200 and steps of 16, the right edge goes 40, 56 and so on to
      // 216, then is held at 224 instead of reaching 232. Going in, it stops at 24. The slider
      // keeps its width and stays against the moving edge.
      rectPane.right = std::clamp<LONG>(rectPane.right + d, rectPane.left, rectPane.left + nFull);
      rectSlider.left = rectPane.right;
      rectSlider.right = rectSlider.left + w;
    } else if (dwSide & CBRS_ALIGN_RIGHT) {
      rectPane.left = std::clamp<LONG>(rectPane.left - d, rectPane.right - nFull, rectPane.right);
      rectSlider.right = rectPane.left;
      rectSlider.left = rectSlider.right - w;
    } else if (dwSide & CBRS_ALIGN_TOP) {
      rectPane.bottom = std::clamp<LONG>(rectPane.bottom + d, rectPane.top, rectPane.top + nFull);
      rectSlider.top = rectPane.bottom;
      rectSlider.bottom = rectSlider.top + h;
    } else {
      rectPane.top = std::clamp<LONG>(rectPane.top - d, rectPane.bottom - nFull, rectPane.bottom);
      rectSlider.bottom = rectPane.top;
      rectSlider.top = rectSlider.bottom - h;
    }
  } else {
    CSize offset(0, 0);
    if (dwSide & CBRS_ALIGN_LEFT) {
      // With the edge bar ending at 24, a pane starting at -176 reaches 16 after 12 steps of 16;
      // the 13th is cut to 8, so it ends exactly at 24. Going in needs no such limit, as the pane
      // is hidden once it has passed the edge.
      offset.cx = bShow ? s : -s;
      // Out no further than to the edge bar.
      if (bShow && !rectDock.IsRectEmpty() && rectPane.left + offset.cx > rectDock.right)
        offset.cx = rectDock.right - rectPane.left;
    } else if (dwSide & CBRS_ALIGN_RIGHT) {
      offset.cx = bShow ? -s : s;
      if (bShow && !rectDock.IsRectEmpty() && rectPane.right + offset.cx < rectDock.left)
        offset.cx = rectDock.left - rectPane.right;
    } else if (dwSide & CBRS_ALIGN_TOP) {
      offset.cy = bShow ? s : -s;
      if (bShow && !rectDock.IsRectEmpty() && rectPane.top + offset.cy > rectDock.bottom)
        offset.cy = rectDock.bottom - rectPane.top;
    } else {
      offset.cy = bShow ? -s : s;
      if (bShow && !rectDock.IsRectEmpty() && rectPane.bottom + offset.cy < rectDock.top)
        offset.cy = rectDock.top - rectPane.bottom;
    }
    rectPane.OffsetRect(offset);
    // The slider gets the same, possibly shortened, offset and so stays against the pane.
    rectSlider.OffsetRect(offset);
  }
  SetWindowPos(nullptr, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CKitDockingControlBar::IsSlideFinished(BOOL bSlideOut) {
  // Answering TRUE makes a timer that is still running stop.
  if (!m_bPinState) return TRUE;
  const BOOL bShow = bSlideOut;
  const CRect p = RectInDockSite(this);
  const DWORD dwSide = EffectiveSide(GetCurrentAlignment(), GetDockSiteFrameWnd());
  if (GetSlideMode() == 2) {
    const BOOL bHorz = IsHorzAlignment(dwSide);
    const int nNow = bHorz ? p.Height() : p.Width();
    const int nFull = bHorz ? m_rectRestored.Height() : m_rectRestored.Width();
    // SlideStep holds the extent between 0 and the full size, so both ends are reached exactly.
    return bShow ? nNow >= nFull : nNow <= 0;
  }
  CKitAutoHideDockBar* pDockBar = GetAutoHideDockBar();
  // Without its edge bar the pane has no end to slide to: the slide ends.
  if (pDockBar == nullptr) return TRUE;
  const CRect d = RectInDockSite(pDockBar);
  // The tests match the limits in SlideStep. With the bar's right edge at 24, a pane 200 wide is
  // out at 24 to 224 and in once its right edge is at 24 or less.
  if (dwSide & CBRS_ALIGN_LEFT) return bShow ? p.left >= d.right : p.right <= d.right;
  if (dwSide & CBRS_ALIGN_TOP) return bShow ? p.top >= d.bottom : p.bottom <= d.bottom;
  if (dwSide & CBRS_ALIGN_RIGHT) return bShow ? p.right <= d.left : p.left >= d.left;
  if (dwSide & CBRS_ALIGN_BOTTOM) return bShow ? p.bottom <= d.top : p.top >= d.top;
  return FALSE;
}

void CKitDockingControlBar::OnAutoHideTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kAutoHideCheckTimer) {
    // The check timer goes on ticking until the pane may slide away or has left auto-hide mode, so
    // each FALSE from CheckAutoHideCondition only puts the hiding off until the next tick.
    if (!m_bPinState || CheckAutoHideCondition()) {
      KillTimer(kAutoHideCheckTimer);
      m_nAutoHideConditionTimerID = 0;
    }
    return;
  }
  const BOOL bShow = nIDEvent == kSlideShowTimer;
  m_bIsHiding = !bShow;
  CKitSlider* pSlider = GetDefaultSlider();
  // A timer of a pane that left auto-hide mode only stops.
  if (!m_bPinState || pSlider == nullptr) {
    KillTimer(nIDEvent);
    m_nSlideTimer = 0;
    m_bIsSliding = FALSE;
    m_nSlideStepCount = 0;
    return;
  }
  SlideStep(bShow);
  // Until the end is reached the timer keeps running, and each tick makes one more step.
  if (!IsSlideFinished(bShow)) return;
  KillTimer(nIDEvent);
  m_bIsSliding = FALSE;
  m_nSlideTimer = 0;
  m_nSlideStepCount = 0;
  if (bShow) {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pSlider->Invalidate();
    // The check starts only when the pane is fully out, which leaves the user at least one
    // interval, 700 milliseconds by default, to move the cursor onto it.
    m_nAutoHideConditionTimerID = SetTimer(kAutoHideCheckTimer, m_nTimeOutBeforeAutoHide, nullptr);
  } else {
    // Hidden only after the last step, so the pane stays visible during the whole slide.
    ShowWindow(SW_HIDE);
    pSlider->ShowWindow(SW_HIDE);
  }
}

BOOL CKitDockingControlBar::CheckAutoHideCondition() {
  const HWND hFocus = ::GetFocus();
  // A pane that holds the focus, itself or in a window inside it, stays out wherever the cursor
  // is.
  if (hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus))) return FALSE;
  if (m_bAutoHideSuspended || !m_bPinState) return FALSE;
  // The menu service is optional. Where it is installed, an open menu keeps the pane out, since
  // the cursor is often outside the pane then.
  if (g_KitDialogMenuServices.pfnGetActiveMenu != nullptr && g_KitDialogMenuServices.pfnGetActiveMenu() != nullptr)
    return FALSE;
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && m_pToolTip->IsWindowVisible()) return FALSE;

  CPoint pt;
  ::GetCursorPos(&pt);
  CKitSlider* pSlider = GetDefaultSlider();
  const HWND hSlider = pSlider != nullptr ? pSlider->GetSafeHwnd() : nullptr;
  static CRuntimeClass* const pInplaceTipClass = CRuntimeClass::FromName("CKitInplaceToolTipCtrl");
  // Climbs from the window under the cursor towards the top. GetParent gives the owner of a popup
  // window, so a popup owned by something inside the pane counts as part of it even when it
  // reaches beyond the pane's edges.
  for (HWND hUnder = ::WindowFromPoint(pt); hUnder != nullptr; hUnder = ::GetParent(hUnder)) {
    if (hUnder == m_hWnd || (hSlider != nullptr && hUnder == hSlider)) return FALSE;
    CWnd* pUnder = CWnd::FromHandlePermanent(hUnder);
    if (pInplaceTipClass != nullptr && pUnder != nullptr && pUnder->IsKindOf(pInplaceTipClass)) return FALSE;
  }
  CRect rectPane, rectSlider;
  GetWindowRect(&rectPane);
  if (pSlider != nullptr) pSlider->GetWindowRect(&rectSlider);
  CRect rectBoth;
  // Catches a cursor that is within the pane's or slider's area but over some other window lying
  // on top. UnionRect ignores an empty rectangle, so a missing slider does no harm.
  rectBoth.UnionRect(&rectPane, &rectSlider);
  if (rectBoth.PtInRect(pt)) return FALSE;
  if (m_pAutoHideButton != nullptr && m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr) {
    // Resting on the pane's own button keeps it out as well. The button's rectangle is in toolbar
    // client coordinates and must be converted before it is compared with the cursor.
    CRect rectButton = m_pAutoHideButton->GetRect();
    m_pAutoHideBar->ClientToScreen(&rectButton);
    if (rectButton.PtInRect(pt)) return FALSE;
  }
  Slide(FALSE, TRUE);
  return TRUE;
}

void CKitDockingControlBar::LeaveAutoHideForGood() {
  // The pane goes: its timers, its slider and its button go with it, so that nothing later
  // reaches for it.
  m_bPinState = FALSE;
  // The timers belong to the pane's window, so they have to be stopped while its handle is valid;
  // WM_DESTROY calls this method before anything else is taken down.
  if (m_nAutoHideConditionTimerID != 0) KillTimer(m_nAutoHideConditionTimerID);
  if (m_nSlideTimer != 0) KillTimer(m_nSlideTimer);
  m_nAutoHideConditionTimerID = m_nSlideTimer = 0;
  m_bIsSliding = FALSE;
  if (CKitSlider* pSlider = GetDefaultSlider()) {
    m_hDefaultSlider = nullptr;
    if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSlider->GetParent()))
      pDockManager->RemoveControlBar(pSlider, FALSE, FALSE, TRUE);
    // The pane leaves the container before the slider's window is destroyed, so the slider no
    // longer refers to it while going down.
    if (pSlider->GetContainerManager() != nullptr) pSlider->GetContainerManager()->RemoveControlBar(this);
    pSlider->DestroyWindow();
  }
  // Unlike UnSetAutoHideMode, no new place is sought: the button is simply removed, and both
  // pointers are cleared so that no later call follows them.
  if (m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr) m_pAutoHideBar->RemoveAutoHideWindow(this);
  m_pAutoHideButton = nullptr;
  m_pAutoHideBar = nullptr;
}
