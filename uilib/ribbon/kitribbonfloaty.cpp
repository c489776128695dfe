#include "uilib/ribbon/kitribbonfloaty.h"

#include <algorithm>

#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"

IMPLEMENT_DYNAMIC(CKitRibbonFloaty, CKitRibbonPanelMenu)

CKitRibbonFloaty* CKitRibbonFloaty::s_pCurrentFloaty = nullptr;

namespace {
// The closing limits and the opacity steps, before and after the mouse was inside.
constexpr int kFloatyLimitBefore = 44;
constexpr int kFloatyLimitAfter = 176;
constexpr int kFloatyStepBefore = 11;
constexpr int kFloatyStepAfter = 22;
}  // namespace

CKitRibbonFloaty::CKitRibbonFloaty() {
  if (s_pCurrentFloaty != nullptr) {
    CKitRibbonFloaty* pOld = s_pCurrentFloaty;
    s_pCurrentFloaty = nullptr;
    if (::IsWindow(pOld->GetSafeHwnd())) pOld->SendMessage(WM_CLOSE);
  }
  m_wndRibbonBar.m_bIsFloaty = TRUE;
  m_bContextMenuMode = FALSE;
  m_nTransparency = 0;
  m_bWasHovered = FALSE;
  m_bDisableAnimation = TRUE;
}

CKitRibbonFloaty::~CKitRibbonFloaty() {
  // Only the floaty on screen is forgotten: a floaty that was never made current leaves the
  // current one alone.
  if (s_pCurrentFloaty == this) s_pCurrentFloaty = nullptr;
  if (m_bContextMenuMode && g_pContextMenuManager != nullptr) g_pContextMenuManager->m_bFloatyActive = FALSE;
}

BYTE CKitRibbonFloaty::TargetAlpha(const CRect& rectWindow, CPoint pt, BOOL& bMouseEntered, BOOL& bClose) {
  bClose = FALSE;
  if (rectWindow.PtInRect(pt)) {
    bMouseEntered = TRUE;
    return 255;
  }
  const int dx = pt.x < rectWindow.left     ? rectWindow.left - pt.x
                 : pt.x >= rectWindow.right ? pt.x - rectWindow.right
                                            : 0;
  const int dy = pt.y < rectWindow.top       ? rectWindow.top - pt.y
                 : pt.y >= rectWindow.bottom ? pt.y - rectWindow.bottom
                                             : 0;
  const int d = std::max(dx, dy);
  if (d > (bMouseEntered ? kFloatyLimitAfter : kFloatyLimitBefore)) {
    bClose = TRUE;
    return 0;
  }
  const int nStep = bMouseEntered ? kFloatyStepAfter : kFloatyStepBefore;
  if (d < nStep) return 200;
  if (d < 2 * nStep) return 100;
  if (d < 3 * nStep) return 50;
  return 0;
}

BOOL CKitRibbonFloaty::UpdateTransparency() {
  BYTE nTarget = 255;
  CKitRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
  const BOOL bBusy = pPanel != nullptr && (pPanel->GetDroppedDown() != nullptr || pPanel->GetHighlighted() != nullptr ||
                                           pPanel->GetPressed() != nullptr);
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  CPoint pt;
  ::GetCursorPos(&pt);
  // The mouse over a highlighted element is inside too: leaving from there gets the wider steps.
  if (rectWindow.PtInRect(pt)) m_bWasHovered = TRUE;
  if (!bBusy) {
    BOOL bClose = FALSE;
    nTarget = TargetAlpha(rectWindow, pt, m_bWasHovered, bClose);
    if (bClose) {
      PostMessage(WM_CLOSE);
      return FALSE;
    }
  }
  if (nTarget == m_nTransparency) return FALSE;
  m_nTransparency = nTarget;
  return TRUE;
}

LRESULT CKitRibbonFloaty::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CKitRibbonPanelMenu::WindowProc(message, wParam, lParam) == -1) return -1;
      // The opacity goes through the layered window's attributes.
      ModifyStyleEx(0, WS_EX_LAYERED);
      if (!m_bContextMenuMode) SetTimer(kTimerTransparency, kTransparencyPeriod, nullptr);
      return 0;
    }
    case WM_TIMER:
      // The opacity timer is the floaty's own: the popup's handling of its animation (which
      // this popup never runs) would stop it.
      if (wParam == kTimerTransparency) {
        if (m_bContextMenuMode) {
          KillTimer(kTimerTransparency);
        } else if (UpdateTransparency() || !m_bTransparencyApplied) {
          // The first opacity is applied even when it equals the initial value: until then the
          // window is drawn opaque.
          if (::IsWindow(GetSafeHwnd()))
            m_bTransparencyApplied = g_KitGlobalData.SetLayeredAttrib(GetSafeHwnd(), 0, m_nTransparency, LWA_ALPHA);
        }
        return 0;
      }
      break;
    default: break;
  }
  return CKitRibbonPanelMenu::WindowProc(message, wParam, lParam);
}
