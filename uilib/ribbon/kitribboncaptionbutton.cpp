/*
 * Draws a system-command button through the visual manager and, on a click, posts the button's id
 * as WM_SYSCOMMAND to the window it was given or, without one, to the parent frame of its
 * top-level ribbon bar.
 */
#include "uilib/ribbon/kitribboncaptionbutton.h"

#include "platform/app/frame.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"

IMPLEMENT_DYNCREATE(CKitRibbonCaptionButton, CKitRibbonButton)

CKitRibbonCaptionButton::CKitRibbonCaptionButton(UINT uiCmd, HWND hwndTarget) : m_hwndTarget(hwndTarget) {
  m_nID = uiCmd;
}

// The system's size of a menu-bar button.
CSize CKitRibbonCaptionButton::GetRegularSize(CDC* /*pDC*/) {
  return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

CSize CKitRibbonCaptionButton::GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }

void CKitRibbonCaptionButton::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  CKitVisualManager::GetInstance()->OnDrawRibbonCaptionButton(pDC, this, m_rect, m_nID, m_bIsDisabled);
}

void CKitRibbonCaptionButton::OnLButtonUp(CPoint /*point*/) {
  // A release counts only with both flags set; otherwise nothing is posted.
  if (!m_bIsPressed || !m_bIsHighlighted) return;
  HWND hwndTarget = m_hwndTarget;
  if (hwndTarget == nullptr) {
    CKitRibbonBar* pBar = GetTopLevelRibbonBar();
    CFrameWnd* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParentFrame() : nullptr;
    hwndTarget = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
  }
  // Posted rather than sent, so this handler finishes before the target acts on the command, for
  // example by closing.
  if (hwndTarget != nullptr) ::PostMessage(hwndTarget, WM_SYSCOMMAND, m_nID, 0);
  m_bIsHighlighted = FALSE;
}
