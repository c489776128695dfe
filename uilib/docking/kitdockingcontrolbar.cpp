#include "uilib/docking/kitdockingcontrolbar.h"

#include <algorithm>
#include <vector>

#include "platform/app/frame.h"
#include "platform/core/module.h"
#include "platform/controls/commctrl.h"
#include "platform/core/archive.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/docking/kitautohidedockbar.h"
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
constexpr int kPaneTipTools = 3;
constexpr UINT kTipClose = 16032;
constexpr UINT kTipAutoHide = 16033;
constexpr UINT kTipAutoHideAll = 16036;
constexpr UINT kTipWindowPosition = 17038;
// The pane's answer that the default handling should run.
constexpr int kPaneHitDefault = -2;

BOOL PaneCtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

UINT CKitDockingControlBar::MsgPressCloseButton() {
  static const UINT nMsg = ::RegisterWindowMessageA("KITM_ON_PRESS_CLOSE_BUTTON");
  return nMsg;
}

CKitDockingControlBar::~CKitDockingControlBar() {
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
  dwStyle &= ~(DWORD)WS_CAPTION;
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
  CRect rect;
  GetWindowRect(&rect);
  return rect.Size();
}

CKitSlider* CKitDockingControlBar::GetDefaultSlider() const {
  if (m_hDefaultSlider == nullptr || !::IsWindow(m_hDefaultSlider)) return nullptr;
  return DYNAMIC_DOWNCAST(CKitSlider, CWnd::FromHandlePermanent(m_hDefaultSlider));
}

void CKitDockingControlBar::SetDefaultSlider(HWND hSlider) {
  if (hSlider == m_hDefaultSlider) return;
  if (CKitSlider* pOld = GetDefaultSlider()) {
    m_hDefaultSlider = nullptr;
    pOld->RemoveControlBar(this);
  }
  m_hDefaultSlider = hSlider;
}

// ---- Caption ----

int CKitDockingControlBar::GetCaptionHeight() {
  if (IsFloating() || IsTabbedDocument() || m_nCaptionHeight == 0) return 0;
  return m_nCaptionHeight + CKitVisualManager::GetInstance()->GetDockingBarCaptionExtraHeight();
}

void CKitDockingControlBar::UpdateCaptionHeight(BOOL bShowCaption) {
  m_nCaptionHeight = bShowCaption && m_bHasCaption ? g_KitGlobalData.textHeightHorz + 2 * m_nCaptionVertMargin + 1 : 0;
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
  for (UINT nHit : {KIT_HT_PANE_CLOSE, KIT_HT_PIN, KIT_HT_WINDOW_MENU}) m_arrButtons.Add(new CKitCaptionButton(nHit));
}

CKitCaptionButton* CKitDockingControlBar::FindButtonByHit(UINT nHit) const {
  for (int i = 0; i < m_arrButtons.GetSize(); ++i)
    if (m_arrButtons[i]->GetHitCode() == nHit) return m_arrButtons[i];
  return nullptr;
}

LRESULT CKitDockingControlBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = CKitControlBar::WindowProc(WM_NCCALCSIZE, wParam, lParam);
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
    if (!bHide && m_bHideInapplicableButtons) {
      if (pButton->GetHitCode() == KIT_HT_PIN && !CanAutoHide()) bHide = TRUE;
      if (pButton->GetHitCode() == KIT_HT_PANE_CLOSE && !CanBeClosed()) bHide = TRUE;
    }
    if (pButton->GetHitCode() == KIT_HT_WINDOW_MENU && !g_bKitDockingCaptionButtonsSwitch) bHide = TRUE;
    pButton->m_bPushed = FALSE;
    pButton->m_bFocused = FALSE;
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
  rectClient.NormalizeRect();
  *pRect = rectClient;
  UpdateTooltips();
  return lResult;
}

void CKitDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption) {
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
  if (CKitCaptionButton* pMenuButton = FindButtonByHit(KIT_HT_WINDOW_MENU);
      pMenuButton != nullptr && GetCaptionHeight() > 0 &&
      (pMenuButton->m_bHidden != FALSE) == (g_bKitDockingCaptionButtonsSwitch != FALSE)) {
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
  const BOOL bMem = dcMem.CreateCompatibleDC(&dcWindow) &&
                    bmp.CreateCompatibleBitmap(&dcWindow, rectWindow.Width(), rectWindow.Height());
  CDC* pDC = bMem ? &dcMem : &dcWindow;
  CBitmap* pOldBmp = bMem ? dcMem.SelectObject(&bmp) : nullptr;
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
  if (rectCaption.PtInRect(point)) return bDetectCaption ? HTCAPTION : HTCLIENT;
  return kPaneHitDefault;
}

// ---- Caption buttons ----

void CKitDockingControlBar::RedrawButton(CKitCaptionButton* pButton) {
  if (pButton == nullptr || GetSafeHwnd() == nullptr) return;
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
  if (pFound != nullptr) pFound->m_bFocused = m_nHit == 0 || m_nHit == m_nHot;
  if (m_nHot != nHotOld) {
    RedrawButton(pFound);
    if (CKitCaptionButton* pOld = FindButtonByHit(nHotOld)) {
      pOld->m_bFocused = FALSE;
      RedrawButton(pOld);
    }
  }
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
    case KIT_HT_PIN: OnPinButton(PaneCtrlDown()); return;
    case KIT_HT_PANE_CLOSE: {
      CFrameWnd* pTop =
          CKitFrameDocking::CurrentInPlaceFrame != nullptr ? CKitFrameDocking::CurrentInPlaceFrame : GetTopLevelFrame();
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
  return pParentFrame != nullptr && pParentFrame->SendMessage(MsgPressCloseButton(), 0, (LPARAM)pWnd) != 0;
}

void CKitDockingControlBar::HideOnClose() {
  const HWND hWnd = m_hWnd;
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
    CKitControlBar::ShowControlBar(bShow, bDelay, bActivate);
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
    return;
  }
  ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (CKitSlider* pSlider = GetDefaultSlider()) {
    if (bShow) m_nLastPercent = m_nLastPercent >= 50 ? 50 : m_nLastPercent + 1;
    pSlider->OnShowControlBar(this, bShow);
    if (!bDelay) AdjustDockingLayout();
  }
  if (bShow && bActivate) SetFocus();
}

BOOL CKitDockingControlBar::IsVisible() {
  if (IsInAutoHideMode()) return FALSE;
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
    rect.OffsetRect(rectWindow.TopLeft() - rectClient.TopLeft());
    m_pToolTip->SetToolRect(this, (UINT_PTR)(i + 1), &rect);
  }
}

// ---- Messages ----

BOOL CKitDockingControlBar::PreTranslateMessage(MSG* pMsg) {
  CKitToolTipManager::RelayCaptionEvent(m_pToolTip, pMsg);
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    if ((GetDockMode() & KIT_DT_IMMEDIATE) && m_bPrepareToFloat) {
      PostMessage(WM_CANCELMODE);
      return TRUE;
    }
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
      if (!m_bPrepareToFloat) TrackCaptionButtons(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      break;
    case WM_MOUSEMOVE:
      if (m_bCaptionButtonsCaptured || m_nHit != 0) {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        ClientToScreen(&pt);
        TrackCaptionButtons(pt);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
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
      if (message == WM_LBUTTONDBLCLK) ClientToScreen(&pt);
      m_bPrepareToFloat = FALSE;
      OnCaptionDoubleClick(pt);
      return 0;
    }
    case WM_LBUTTONUP: {
      m_bPrepareToFloat = FALSE;
      if (m_nHit == 0) break;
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
      if (m_nCaptionHeight != 0) UpdateCaptionHeight(TRUE);
      return lResult;
    }
    case WM_SETTEXT: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      if (lResult) {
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
        lstrcpynA(pInfo->szText, str, (int)sizeof(pInfo->szText));
        pInfo->lpszText = pInfo->szText;
        return TRUE;
      }
      break;
    }
    case WM_PAINT: {
      // The client area belongs to the pane's content, which paints itself.
      CPaintDC dc(this);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_DESTROY: {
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
        if (CWnd* pChild = GetParent()) pChild->PostMessage(WM_CLOSE);
      }
      CKitToolTipManager::DeleteToolTip(m_pToolTip);
      break;
    }
    default: break;
  }
  const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
  if (message == WM_SETFOCUS && m_hWnd != nullptr) {
    CKitMiniFrameWnd* pFrame = GetParentMiniFrame(TRUE);
    if (auto* pMulti = pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr)
      pMulti->SetLastFocusedPane(m_hWnd);
  }
  return lResult;
}

// ---- Docking ----

int CKitDockingControlBar::GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) {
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
  return IsDocked() || IsInMultiBarMiniFrame();
}

BOOL CKitDockingControlBar::IsInMultiBarMiniFrame() {
  CKitMiniFrameWnd* pFrame = GetParentMiniFrame(TRUE);
  return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CKitMultiMiniFrameWnd));
}

CKitMiniFrameWnd* CKitDockingControlBar::CreateMiniFrame(CRect rectScreen) {
  if (m_pMiniFrameRTC == nullptr && (GetBarStyle() & CBRS_FLOAT_MULTI)) {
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

void CKitDockingControlBar::OnPinButton(BOOL bCtrl) {
  CKitSlider* pSlider = GetDefaultSlider();
  // A pane whose style or side allows no auto-hide keeps still (its pin is normally hidden).
  if (!bCtrl || !CanAutoHideAll()) {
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
    SetAutoHideMode(FALSE, GetCurrentAlignment(), nullptr, FALSE);
  } else if (pSlider != nullptr && pSlider->GetContainerManager() != nullptr) {
    const DWORD dwAlignment = pSlider->GetCurrentAlignment();
    // Each pane's switch may change the group: the panes are taken by their windows first.
    std::vector<HWND> panes;
    const CObList& lstBars = pSlider->GetContainerManager()->GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;)
      panes.push_back(static_cast<CKitDockingControlBar*>(lstBars.GetNext(pos))->GetSafeHwnd());
    for (HWND hPane : panes) {
      auto* pPane = ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hPane))
                                      : nullptr;
      if (pPane != nullptr && pPane->CanAutoHideAll() && pPane->CanAutoHide() && !pPane->IsInAutoHideMode())
        pPane->SetAutoHideMode(TRUE, dwAlignment, nullptr, FALSE);
    }
  }
  if (hSite != nullptr && ::IsWindow(hSite)) {
    pSite->SetRedraw(TRUE);
    pSite->RecalcLayout();
    pSite->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

void CKitDockingControlBar::Slide(BOOL bSlideOut, BOOL /*bUseTimer*/) {
  if (GetSafeHwnd()) ShowWindow(bSlideOut ? SW_SHOWNA : SW_HIDE);
}

// ---- State ----

void CKitDockingControlBar::Serialize(CArchive& ar) {
  CKitControlBar::Serialize(ar);
  CKitRecentDockInfo& info = GetRecentDockInfo();
  if (ar.IsStoring()) {
    if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
      pMiniFrame->GetWindowRect(&info.m_rectRecentFloatingRect);
    } else if (GetSafeHwnd() != nullptr) {
      CRect rect;
      GetWindowRect(&rect);
      if (CFrameWnd* pSite = GetDockSiteFrameWnd(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->ScreenToClient(&rect);
      info.GetRecentDockedRect(TRUE) = rect;
    }
    for (const CRect& rect : {info.m_rectRecentFloatingRect, info.GetRecentDockedRect(TRUE)})
      ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
    ar << (int)GetSavedFloatingState();
    return;
  }
  auto readRect = [&ar] {
    int l = 0, t = 0, r = 0, b = 0;
    ar >> l >> t >> r >> b;
    return CRect(l, t, r, b);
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
