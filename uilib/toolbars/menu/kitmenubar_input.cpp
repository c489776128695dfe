// CKitMenuBar: keys while a title is selected, focus, hot tracking with the show-all timer, the
// double click on a shortened menu's title and the drop directions of a floating bar.
#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/menu/kittoolbarsystemmenubutton.h"

namespace {

// Turns keys, focus and timer messages into moves of one selected title, held in m_iHighlighted
// and copied to m_iHot. OnSetFocus selects the first title, PreTranslateMessage moves the
// selection or opens the menu, and both step with NextTitle, which skips what IsTitleIndex
// refuses. SetHotButton restarts a one-shot timer while a menu is open, and OnTimer then expands
// that menu if the cursor still rests on its title. GetFloatPopupDirection stands apart and serves
// the placing of the popup.
constexpr UINT_PTR kShowAllTimer = 1;
constexpr UINT kShowAllDelay = 5000;

}  // namespace

BOOL CKitMenuBar::IsTitleIndex(int i) const {
  CKitToolbarButton* p = GetButton(i);
  if (p == nullptr || (p->m_nStyle & KIT_TBBS_SEPARATOR) || p->IsHidden() || !p->IsVisible()) return FALSE;
  // The maximised child's system-menu and window buttons are not titles.
  return dynamic_cast<CKitToolbarMenuButtonsButton*>(p) == nullptr &&
         dynamic_cast<CKitToolbarSystemMenuButton*>(p) == nullptr && p != m_pCustomizeBtn;
}

// Adding nCount before the second remainder keeps the index positive when stepping left: from 0
// with 5 buttons, step -1 gives -1 and then 4. The search takes nCount steps and so ends at iFrom
// itself, which means that a lone title finds itself; -1 means that there is no title.
int CKitMenuBar::NextTitle(int iFrom, int nStep) const {
  const int nCount = GetCount();
  if (nCount == 0) return -1;
  for (int n = 1; n <= nCount; ++n) {
    const int i = ((iFrom + nStep * n) % nCount + nCount) % nCount;
    if (IsTitleIndex(i)) return i;
  }
  return -1;
}

BOOL CKitMenuBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == GetSafeHwnd() && m_iHighlighted >= 0 &&
      GetDroppedDownMenu() == nullptr && !g_bKitToolbarCustomizeMode) {
    UINT nKey = (UINT)pMsg->wParam;
    // Tab walks like the right arrow and Shift+Tab like the left one; the swap below then mirrors
    // both in a right-to-left bar.
    if (nKey == VK_TAB) nKey = ::GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
    if ((GetExStyle() & WS_EX_LAYOUTRTL) && (nKey == VK_LEFT || nKey == VK_RIGHT))
      nKey = nKey == VK_LEFT ? VK_RIGHT : VK_LEFT;
    CKitToolbarButton* pSelected = GetButton(m_iHighlighted);
    switch (nKey) {
      case VK_RETURN:
        if (!DropDownMenu(pSelected)) ProcessCommand(pSelected);
        return TRUE;
      case VK_DOWN: DropDownMenu(pSelected); return TRUE;
      case VK_ESCAPE:
        Deactivate();
        RestoreFocus();
        SetShowAllCommands(FALSE);
        return CKitToolBar::PreTranslateMessage(pMsg);
      case VK_LEFT:
      case VK_RIGHT: {
        const int iNew = NextTitle(m_iHighlighted, nKey == VK_LEFT ? -1 : +1);
        if (iNew >= 0 && iNew != m_iHighlighted) {
          const int iOld = m_iHighlighted;
          m_iHighlighted = iNew;
          m_iHot = iNew;
          InvalidateButton(iOld);
          InvalidateButton(iNew);
          UpdateWindow();
        }
        return TRUE;
      }
      default:
        if (TranslateChar(nKey)) return TRUE;
        break;
    }
  }
  return CKitToolBar::PreTranslateMessage(pMsg);
}

void CKitMenuBar::OnSetFocus(CWnd* pOldWnd) {
  CKitToolBar::OnSetFocus(pOldWnd);
  if (GetDroppedDownMenu() != nullptr) return;
  // The status bar shows the idle prompt while the bar is active.
  if (CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent())
    pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  if (m_iHighlighted < 0) {
    // Index 0 belongs to the child's system-menu button when there is one, so the search starts
    // behind it.
    int iFirst = GetSystemMenuButton() != nullptr ? 1 : 0;
    if (!IsTitleIndex(iFirst)) iFirst = NextTitle(iFirst, +1);
    if (iFirst >= 0) {
      m_iHighlighted = iFirst;
      m_iHot = iFirst;
      InvalidateButton(iFirst);
      UpdateWindow();
    }
  }
}

int CKitMenuBar::SetHotButton(int iHot) {
  const int iOld = CKitToolBar::SetHotButton(iHot);
  if (GetSafeHwnd() == nullptr) return iOld;
  // Each call starts the five seconds anew; with no menu open the show-all state is dropped
  // instead.
  KillTimer(kShowAllTimer);
  if (GetDroppedDownMenu() != nullptr)
    SetTimer(kShowAllTimer, kShowAllDelay, nullptr);
  else
    SetShowAllCommands(FALSE);
  return iOld;
}

void CKitMenuBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kShowAllTimer) {
    CKitToolBar::OnTimer(nIDEvent);
    return;
  }
  // A Windows timer repeats, so it is stopped first to make this a single shot.
  KillTimer(kShowAllTimer);
  int iOpen = -1;
  auto* pOpen = dynamic_cast<CKitToolbarMenuButton*>(GetDroppedDownMenu(&iOpen));
  if (pOpen == nullptr || pOpen->GetPopupMenu() == nullptr) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (pOpen->Rect().PtInRect(pt) && !pOpen->GetPopupMenu()->GetMenuBar()->AreAllCommandsShown())
    pOpen->GetPopupMenu()->ShowAllCommands();
}

void CKitMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int iHit = HitTest(point);
  auto* pTitle = dynamic_cast<CKitToolbarMenuButton*>(GetButton(iHit));
  // A double click on the system-menu button closes the child (the button's own handling).
  if (pTitle == nullptr || dynamic_cast<CKitToolbarSystemMenuButton*>(pTitle) != nullptr) {
    CKitToolBar::OnLButtonDblClk(nFlags, point);
    return;
  }
  if (IsShowAllCommands() || !CKitToolBar::s_bRecentlyUsedMenus || !g_CmdUsageCount.HasEnoughStatistics() ||
      g_bKitToolbarCustomizeMode) {
    CKitToolBar::OnLButtonDblClk(nFlags, point);
    return;
  }
  // The shortened menu opens again with all its commands.
  SetShowAllCommands(TRUE);
  // The open, shortened menu is cancelled first, so that the click opens a fresh one under the new
  // show-all setting.
  pTitle->OnCancelMode();
  if (!(pTitle->m_nStyle & KIT_TBBS_DISABLED)) {
    pTitle->OnClick(this, FALSE);
    SetHotButtonByPointer(pTitle);
  }
}

int CKitMenuBar::GetFloatPopupDirection(CKitToolbarMenuButton* pButton) {
  if (pButton == nullptr || !IsFloating()) return -1;
  BOOL bWrapped = FALSE;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr && !bWrapped;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    // A wrap on the last button starts no further row, so it does not count: pos is already null
    // there.
    if (pos != nullptr && p->m_bWrap) bWrapped = TRUE;
  }
  if (!bWrapped) return -1;
  BOOL bFirstRow = TRUE;
  BOOL bRowStart = TRUE;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p == pButton) {
      // With A, B (wrap), C, D in two rows, A opens left (4), B right (3), C left (4) and D below
      // (1); a title inside the first row would open above (2).
      if (p->m_bWrap) return 3;
      if (bRowStart) return 4;
      return bFirstRow ? 2 : 1;
    }
    bRowStart = FALSE;
    if (p->m_bWrap) {
      bFirstRow = FALSE;
      bRowStart = TRUE;
    }
  }
  return -1;
}
