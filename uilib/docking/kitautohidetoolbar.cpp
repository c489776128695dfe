/*
 * Owns a list of buttons, each tied to a docking pane, and turns the mouse over them into bringing
 * that pane out. A mouse move over the button of a hidden pane starts one timer; when it fires,
 * the cursor is tested again and the button found there shows its pane, while a click moves the
 * focus to the pane. Drawing and hit testing both favour the button marked as top. Removing the
 * last button takes the toolbar out of its dock bar and destroys its window, which deletes the
 * object, so code that removes buttons must not use the toolbar afterwards.
 */
#include "uilib/docking/kitautohidetoolbar.h"

#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/docking/kitautohidebutton.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockingcontrolbar.h"

IMPLEMENT_DYNCREATE(CKitAutoHideToolBar, CKitControlBar)

CRuntimeClass* CKitAutoHideToolBar::m_pAutoHideButtonRTC = RUNTIME_CLASS(CKitAutoHideButton);
// Read each time a hover starts, so a change applies from the next hover on and leaves a running
// timer as it is.
UINT CKitAutoHideToolBar::m_nShowAHWndDelay = 400;

namespace {

// Identifies the timer within this window; WM_TIMER with another id goes on to the base class.
constexpr UINT_PTR kHoverTimerId = 1;

// The list stores CObject pointers and the cast is unchecked, so nothing but buttons may be put
// into it.
CKitAutoHideButton* ButtonAt(const CObList& list, POSITION pos) {
  return static_cast<CKitAutoHideButton*>(list.GetAt(pos));
}

}  // namespace

// After a normal window teardown WM_DESTROY and WM_NCDESTROY have already done both steps and this
// finds nothing left. It matters for an object deleted without those messages.
CKitAutoHideToolBar::~CKitAutoHideToolBar() {
  if (m_nDisplayAHWndTimerID != 0 && m_hWnd != nullptr) KillTimer(m_nDisplayAHWndTimerID);
  m_nDisplayAHWndTimerID = 0;
  RemoveAllButtons();
}

// ---- Buttons ----

CKitAutoHideButton* CKitAutoHideToolBar::AddAutoHideWindow(CKitDockingControlBar* pAutoHideWnd, DWORD dwAlignment) {
  if (pAutoHideWnd == nullptr || !pAutoHideWnd->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar))) return nullptr;
  CRuntimeClass* pClass = m_pAutoHideButtonRTC;
  // The button class can be replaced through the static member. A null or unrelated class falls
  // back to the stock one, which keeps the cast below valid.
  if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CKitAutoHideButton)))
    pClass = RUNTIME_CLASS(CKitAutoHideButton);
  auto* pButton = static_cast<CKitAutoHideButton*>(pClass->CreateObject());
  if (pButton == nullptr) return nullptr;
  // Until it is in the list nobody owns the button, so a refused creation has to delete it here.
  if (!pButton->Create(this, pAutoHideWnd, dwAlignment)) {
    delete pButton;
    return nullptr;
  }
  // The first button's size is added to the window's present size: a 10 x 10 window and an 80 x 22
  // button give 90 x 32. GetMinSize later sets the window to exactly the size of the last button.
  // The test has to come before AddTail, or the list would not be empty.
  if (m_lstAutoHideButtons.IsEmpty() && m_hWnd != nullptr) {
    CRect rect;
    GetWindowRect(&rect);
    const CSize size = pButton->GetSize();
    SetWindowPos(nullptr, 0, 0, rect.Width() + size.cx, rect.Height() + size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_lstAutoHideButtons.AddTail(pButton);
  return pButton;
}

// A pending hover is cancelled first, even when the pane turns out to have no button here, because
// the timer could otherwise fire for a button that is going away. The first match ends the search.
BOOL CKitAutoHideToolBar::RemoveAutoHideWindow(CKitDockingControlBar* pAutoHideWnd) {
  if (m_nDisplayAHWndTimerID != 0 && m_hWnd != nullptr) KillTimer(m_nDisplayAHWndTimerID);
  m_nDisplayAHWndTimerID = 0;
  m_bReadyToDisplayAHWnd = FALSE;
  for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != nullptr;) {
    // The position is kept for RemoveAt while GetNext moves on, so the loop does not step from a
    // removed entry.
    const POSITION posCur = pos;
    CKitAutoHideButton* pButton = ButtonAt(m_lstAutoHideButtons, posCur);
    m_lstAutoHideButtons.GetNext(pos);
    if (pButton->GetAutoHideWindow() != pAutoHideWnd) continue;
    if (m_pHighlightedButton == pButton) m_pHighlightedButton = nullptr;
    m_lstAutoHideButtons.RemoveAt(posCur);
    delete pButton;
    // The order matters: the toolbar leaves the row and the row is laid out again while the window
    // still exists, then the window goes. DestroyWindow ends in PostNcDestroy, which deletes this
    // object, so no member may be touched after it.
    if (m_lstAutoHideButtons.IsEmpty()) {
      if (CKitDockBar* pDockBar = GetParentDockBar(); pDockBar != nullptr && pDockBar->GetSafeHwnd() != nullptr) {
        pDockBar->RemoveControlBar(this);
        CRect rectClient;
        pDockBar->GetClientRect(&rectClient);
        pDockBar->RepositionRows(rectClient);
      }
      // The window takes the object with it.
      if (m_hWnd != nullptr) DestroyWindow();
    }
    return TRUE;
  }
  return FALSE;
}

// The delay flag is ignored: the button changes at once and the toolbar's own visibility follows
// it.
BOOL CKitAutoHideToolBar::ShowAutoHideWindow(CKitDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL /*bDelay*/) {
  CKitAutoHideButton* pButton = FindButton(pAutoHideWnd);
  if (pButton == nullptr) return FALSE;
  pButton->ShowButton(bShow);
  UpdateVisibility();
  return TRUE;
}

void CKitAutoHideToolBar::UnSetAutoHideModeAll(CKitDockingControlBar* pFirstBarInGroup) {
  // Each pane that leaves takes its button (and with the last one this toolbar) away: the
  // panes are collected by their windows first.
  std::vector<HWND> panes;
  for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != nullptr;) {
    CKitDockingControlBar* pPane =
        static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.GetNext(pos))->GetAutoHideWindow();
    if (pPane != nullptr) panes.push_back(pPane->GetSafeHwnd());
  }
  // This object may be deleted during the loop, so it uses just the local handles and the
  // parameter. A handle that is null or whose window has gone fails IsWindow and is skipped, as is
  // a pane that has left auto-hide mode by its turn.
  for (HWND hPane : panes) {
    auto* pPane =
        ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hPane)) : nullptr;
    if (pPane != nullptr && pPane->IsInAutoHideMode()) pPane->UnSetAutoHideMode(pFirstBarInGroup);
  }
}

CKitDockingControlBar* CKitAutoHideToolBar::GetFirstPane() const {
  if (m_lstAutoHideButtons.IsEmpty()) return nullptr;
  return static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.GetHead())->GetAutoHideWindow();
}

int CKitAutoHideToolBar::GetVisibleButtonCount() const {
  int n = 0;
  for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.GetNext(pos))->IsVisible()) ++n;
  return n;
}

CKitAutoHideButton* CKitAutoHideToolBar::FindButton(CKitDockingControlBar* pAutoHideWnd) const {
  for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.GetNext(pos));
    if (pButton->GetAutoHideWindow() == pAutoHideWnd) return pButton;
  }
  return nullptr;
}

// Pass 0 tries the top button alone because DoPaint draws it over its neighbours. With a top
// button at 40 to 100 and another at 0 to 60, x = 50 hits the top one.
CKitAutoHideButton* CKitAutoHideToolBar::ButtonFromPoint(CPoint pt) const {
  for (int nPass = 0; nPass < 2; ++nPass) {
    for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != nullptr;) {
      auto* pButton = static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.GetNext(pos));
      if (!pButton->IsVisible() || (nPass == 0 && !pButton->m_bIsTopButton)) continue;
      if (pButton->GetRect().PtInRect(pt)) return pButton;
    }
  }
  return nullptr;
}

// Each button leaves the list before it is deleted, and a second call finds the list empty, so
// both WM_DESTROY and the destructor can call this.
void CKitAutoHideToolBar::RemoveAllButtons() {
  while (!m_lstAutoHideButtons.IsEmpty()) {
    auto* pButton = static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.RemoveHead());
    // A pane that outlives the toolbar (the frame's windows go in their own order) forgets it.
    CKitDockingControlBar* pPane = pButton->GetAutoHideWindow();
    // A pane that already belongs to another toolbar keeps its data; only a link back to this one
    // is cleared.
    if (pPane != nullptr && pPane->GetAutoHideToolBar() == this) pPane->SetAutoHideButtonData(nullptr, nullptr);
    delete pButton;
  }
  m_pHighlightedButton = nullptr;
}

void CKitAutoHideToolBar::UpdateVisibility() {
  const int nVisible = GetVisibleButtonCount();
  // Nothing to do when a button shows and the window is up. IsWindowVisible is also FALSE while a
  // parent is hidden, in which case the dock bar is asked again.
  if (nVisible > 0 && IsWindowVisible()) return;
  if (CKitDockBar* pDockBar = GetParentDockBar()) pDockBar->ShowBarInRow(this, nVisible > 0, FALSE, FALSE);
}

// ---- Overrides of the control bar ----

void CKitAutoHideToolBar::GetMinSize(CSize& size) {
  size = CSize(0, 0);
  if (m_lstAutoHideButtons.IsEmpty()) return;
  size = static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.GetTail())->GetSize();
  if (m_hWnd != nullptr) {
    CRect rect;
    GetWindowRect(&rect);
    // This query also resizes the window, but just when the size differs, so repeated layout
    // passes do not keep sending size changes.
    if (rect.Size() != size) SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

CSize CKitAutoHideToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  CSize size;
  GetMinSize(size);
  return size;
}

// The top button is held back and drawn after the loop so that it lies over the ones beside it.
void CKitAutoHideToolBar::DoPaint(CDC* pDC) {
  CKitControlBar::DoPaint(pDC);
  CKitAutoHideButton* pTop = nullptr;
  for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitAutoHideButton*>(m_lstAutoHideButtons.GetNext(pos));
    if (pButton->m_bIsTopButton) pTop = pButton;
    if (pButton->IsVisible() && !pButton->m_bIsTopButton) pButton->OnDraw(pDC);
  }
  if (pTop != nullptr && pTop->IsVisible()) pTop->OnDraw(pDC);
}

void CKitAutoHideToolBar::SetRecentState(BOOL bState) {
  CKitControlBar::SetRecentState(bState);
  if (!bState) return;
  auto* pDockBar = DYNAMIC_DOWNCAST(CKitAutoHideDockBar, GetParentDockBar());
  if (pDockBar == nullptr) return;
  CObList lstGroup;
  pDockBar->GetGroupOf(this, lstGroup);
  for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
    auto* pOther = static_cast<CKitAutoHideToolBar*>(lstGroup.GetNext(pos));
    // The base version is called by name: the override would lay out and repaint the row for each
    // toolbar. That is done once below, when all the states are settled.
    if (pOther != this) pOther->CKitControlBar::SetRecentState(FALSE);
  }
  CRect rectClient;
  pDockBar->GetClientRect(&rectClient);
  pDockBar->RepositionRows(rectClient);
  pDockBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// ---- Messages ----

void CKitAutoHideToolBar::OnHoverTimer() {
  // A window timer repeats until it is killed, so it is stopped first to make the hover fire once.
  if (m_nDisplayAHWndTimerID != 0) KillTimer(m_nDisplayAHWndTimerID);
  m_nDisplayAHWndTimerID = 0;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // The cursor is read afresh: the mouse may have left, or rest on another button than the one
  // that started the wait, and then that button's pane is shown. Clearing the flag lets the next
  // mouse move start a new wait.
  CKitAutoHideButton* pButton = ButtonFromPoint(pt);
  if (pButton == nullptr || !m_bReadyToDisplayAHWnd) {
    m_bReadyToDisplayAHWnd = FALSE;
    return;
  }
  m_bReadyToDisplayAHWnd = FALSE;
  CKitDockingControlBar* pPane = pButton->GetAutoHideWindow();
  if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr && !pPane->IsWindowVisible())
    pButton->ShowAttachedWindow(TRUE);
}

LRESULT CKitAutoHideToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      // The casts to short keep negative coordinates: a low word of 0xFFFE is -2, not 65534.
      const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      CKitAutoHideButton* pButton = ButtonFromPoint(pt);
      m_pHighlightedButton = pButton;
      CKitDockingControlBar* pPane = pButton != nullptr ? pButton->GetAutoHideWindow() : nullptr;
      // The flag makes the delay run from the first move: moves at 0, 100 and 200 ms still fire at
      // 400 ms with the default delay.
      if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr && !pPane->IsWindowVisible() && !m_bReadyToDisplayAHWnd) {
        m_bReadyToDisplayAHWnd = TRUE;
        if (m_nDisplayAHWndTimerID != 0) KillTimer(m_nDisplayAHWndTimerID);
        m_nDisplayAHWndTimerID = SetTimer(kHoverTimerId, m_nShowAHWndDelay, nullptr);
      }
      break;
    }
    case WM_TIMER:
      if (wParam == kHoverTimerId) {
        OnHoverTimer();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN: {
      const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      if (CKitAutoHideButton* pButton = ButtonFromPoint(pt)) {
        CKitDockingControlBar* pPane = pButton->GetAutoHideWindow();
        // Taking the focus can run code that destroys this window and with it the object. The
        // handle is copied beforehand so that the test after SetFocus needs no member.
        const HWND hWnd = m_hWnd;
        if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr) pPane->SetFocus();
        if (!::IsWindow(hWnd)) return 0;
      }
      break;
    }
    // The buttons go while the window handle is still valid, and before the base class handles the
    // message.
    case WM_DESTROY: RemoveAllButtons(); break;
    case WM_NCDESTROY:
      if (m_nDisplayAHWndTimerID != 0) KillTimer(m_nDisplayAHWndTimerID);
      m_nDisplayAHWndTimerID = 0;
      break;
    default: break;
  }
  return CKitControlBar::WindowProc(message, wParam, lParam);
}

// The toolbar must have been made with new, and deleting it has to be the last step.
void CKitAutoHideToolBar::PostNcDestroy() {
  CKitControlBar::PostNcDestroy();
  delete this;
}
