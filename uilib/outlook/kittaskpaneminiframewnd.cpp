/*
 * Gives the floating frame of a tasks pane its Back, Forward and drop-down caption buttons and
 * sends their clicks to the pane. The buttons are put in the caption list along with the frame's
 * own and stay there; each non-client paint first hides or shows them and enables them by the
 * pane's pages and history. While the drop-down's call into the pane runs, a busy flag suspends
 * the tracking of caption buttons. Tooltip requests are matched to buttons by their place in the
 * same list.
 */
#include "uilib/outlook/kittaskpaneminiframewnd.h"

#include "platform/controls/commctrl.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/outlook/kittaskspane.h"

IMPLEMENT_SERIAL(CKitTaskPaneMiniFrameWnd, CKitMiniFrameWnd, 1)

CKitTasksPane* CKitTaskPaneMiniFrameWnd::GetTasksPane() { return dynamic_cast<CKitTasksPane*>(GetControlBar()); }

// Rebuilds the caption list from nothing. The three navigation buttons are added whatever the
// flags say, because their visibility is decided later, at paint time. Close needs both its flag
// and a bar that can be closed.
void CKitTaskPaneMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) {
  RemoveAllCaptionButtons();
  m_dwCaptionButtons = 0;
  CKitBaseControlBar* pBar = GetControlBar();
  if ((dwButtons & KIT_SCB_CLOSE) && pBar != nullptr && pBar->CanBeClosed()) AddCaptionButton(KIT_HT_CLOSE);
  if (dwButtons & KIT_SCB_PIN) AddCaptionButton(KIT_HT_PIN);
  if (dwButtons & KIT_SCB_PIN2) AddCaptionButton(KIT_HT_PIN2);
  for (UINT nHit : {KIT_HT_SCROLL_LEFT, KIT_HT_SCROLL_RIGHT, KIT_HT_MENU}) AddCaptionButton(nHit);
  m_dwCaptionButtons = dwButtons | 0x70;
  UpdateTooltips();
  // Before the window exists only the list is filled; there is nothing to arrange or paint yet.
  if (m_hWnd == nullptr) return;
  ArrangeCaptionButtons();
  // A wParam of 1 asks for the whole frame. The message goes through WindowProc, so the new
  // navigation buttons get their hidden and enabled state before they are drawn.
  SendMessage(WM_NCPAINT, 1, 0);
}

CKitCaptionButton* CKitTaskPaneMiniFrameWnd::AddCaptionButton(UINT nHit) {
  // A button already in the list is handed back, so asking twice for one hit code adds no
  // duplicate.
  if (CKitCaptionButton* pButton = FindCaptionButton(nHit)) return pButton;
  CKitCaptionButton* pButton = nullptr;
  switch (nHit) {
    case KIT_HT_SCROLL_LEFT:
    case KIT_HT_SCROLL_RIGHT: pButton = new CKitCaptionButton(nHit, TRUE); break;
    case KIT_HT_MENU: {
      auto* pMenuButton = new CKitCaptionMenuButton(nHit, FALSE);
      pMenuButton->m_bOSMenu = FALSE;
      pButton = pMenuButton;
      break;
    }
    default: return CKitMiniFrameWnd::AddCaptionButton(nHit);
  }
  pButton->m_bIsMiniFrameButton = TRUE;
  // After the frame's own buttons: laid out from the list's head, Back comes before Forward at
  // the caption's left and Close stays at its right end, the drop-down beside it.
  m_lstCaptionButtons.AddTail(pButton);
  return pButton;
}

void CKitTaskPaneMiniFrameWnd::DrawCaptionButtons(CDC* pDC) {
  // Always as on an inactive caption; the buttons keep their caption colour.
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
    // False only for the Pin button while the frame is pinned; every other button is drawn with it
    // true.
    const BOOL bMaximized = !(pButton->GetHitCode() == KIT_HT_PIN && m_bPinned);
    pButton->OnDraw(pDC, FALSE, TRUE, bMaximized, !pButton->m_bEnabled);
  }
}

void CKitTaskPaneMiniFrameWnd::ShowCaptionMenu(UINT nHit) {
  if (CKitTasksPane* pPane = GetTasksPane()) {
    switch (nHit) {
      case KIT_HT_SCROLL_LEFT: pPane->OnPressBackButton(); break;
      case KIT_HT_SCROLL_RIGHT: pPane->OnPressForwardButton(); break;
      case KIT_HT_MENU:
        if (auto* pButton = dynamic_cast<CKitCaptionMenuButton*>(FindCaptionButton(KIT_HT_MENU))) {
          // The flag must span the whole call: TrackCaptionButtons and StopCaptionButtonsTracking
          // ignore what arrives meanwhile, which keeps the caption buttons' tracking state as it
          // was when the drop-down was pressed.
          m_bMenuBusy = TRUE;
          pPane->OnPressOtherButton(pButton, this);
          m_bMenuBusy = FALSE;
        }
        break;
      default: break;
    }
  }
  CKitMiniFrameWnd::ShowCaptionMenu(nHit);
}

void CKitTaskPaneMiniFrameWnd::TrackCaptionButtons(CPoint point) {
  if (!m_bMenuBusy) CKitMiniFrameWnd::TrackCaptionButtons(point);
}

void CKitTaskPaneMiniFrameWnd::StopCaptionButtonsTracking() {
  if (!m_bMenuBusy) CKitMiniFrameWnd::StopCaptionButtonsTracking();
}

CString CKitTaskPaneMiniFrameWnd::GetNavigationTipText(UINT nHit) {
  CString str;
  switch (nHit) {
    case KIT_HT_SCROLL_LEFT: str.LoadString(ID_KIT_TASKS_PANE_BACK); break;
    case KIT_HT_SCROLL_RIGHT: str.LoadString(ID_KIT_TASKS_PANE_FORWARD); break;
    case KIT_HT_MENU: str = "Other Tasks Pane"; break;
    // Any other hit code leaves the text empty, which WindowProc takes as a sign to let the base
    // class answer.
    default: break;
  }
  return str;
}

void CKitTaskPaneMiniFrameWnd::UpdateNavigationButtons() {
  CKitTasksPane* pPane = GetTasksPane();
  const BOOL bShow = pPane != nullptr && pPane->GetPageCount() > 1 && !pPane->IsNavigationToolbarEnabled();
  BOOL bChanged = FALSE;
  for (UINT nHit : {KIT_HT_SCROLL_LEFT, KIT_HT_SCROLL_RIGHT, KIT_HT_MENU}) {
    CKitCaptionButton* pButton = FindCaptionButton(nHit);
    if (pButton == nullptr) continue;
    // Compared before the new value is stored; the other way round a change would go unseen and
    // the buttons would keep their old places.
    bChanged = bChanged || pButton->m_bHidden != !bShow;
    pButton->m_bHidden = !bShow;
    pButton->m_bEnabled = pPane != nullptr;
  }
  // The buttons' places were given to the shown ones only: shown or hidden now, all move.
  if (bChanged) ArrangeCaptionButtons();
  // The loop enabled all three for an existing pane; Back and Forward are now narrowed to what the
  // history allows, while the drop-down stays enabled.
  if (pPane != nullptr) {
    if (CKitCaptionButton* pBack = FindCaptionButton(KIT_HT_SCROLL_LEFT))
      pBack->m_bEnabled = pPane->GetHistory().CanGoBack();
    if (CKitCaptionButton* pForward = FindCaptionButton(KIT_HT_SCROLL_RIGHT))
      pForward->m_bEnabled = pPane->GetHistory().CanGoForward();
  }
  UpdateTooltipRects();
}

LRESULT CKitTaskPaneMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCPAINT) UpdateNavigationButtons();
  if (message == WM_NOTIFY) {
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTA && m_pToolTip != nullptr &&
        pHdr->hwndFrom == m_pToolTip->GetSafeHwnd()) {
      // The tool id is the button's place in the caption list, from 1.
      POSITION pos = (INT_PTR)pHdr->idFrom >= 1 ? m_lstCaptionButtons.FindIndex((INT_PTR)pHdr->idFrom - 1) : nullptr;
      const CKitCaptionButton* pButton =
          pos != nullptr ? static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetAt(pos)) : nullptr;
      const CString str = pButton != nullptr ? GetNavigationTipText(pButton->GetHitCode()) : CString();
      if (!str.IsEmpty()) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // The text is copied into the notification's own buffer because the local string is gone
        // once this returns. A longer text is cut to fit, with room for the terminator.
        lstrcpynA(pInfo->szText, str, (int)sizeof(pInfo->szText));
        pInfo->lpszText = pInfo->szText;
        return 0;
      }
    }
  }
  return CKitMiniFrameWnd::WindowProc(message, wParam, lParam);
}
