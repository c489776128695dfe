/*
 * Runs a floating frame whose panes live in a tree of containers, m_barContainerManager; the
 * handle m_hEmbeddedBar names one of them for the base class. Panes enter singly or as a whole
 * tree and leave by docking at a frame side, beside a docked pane, or into another such frame as
 * neighbours or tabs. A change of panes is followed by a caption refresh, a layout and a look at
 * the roll-up timer, which runs when a pane has the roll-up style. A frame that lost its panes
 * ends through a check message, often posted so that calls still running in it can return first.
 */
#include "uilib/docking/kitmultiminiframewnd.h"

#include "uilib/docking/kitslider.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/core/archive.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitslider.h"

// The schema number is 2, and VERSIONABLE_SCHEMA lets the archive accept a record with another
// number instead of throwing for it.
IMPLEMENT_SERIAL(CKitMultiMiniFrameWnd, CKitMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

// Timer ID used by SetRollUpTimer and KillRollUpTimer; the period below is in milliseconds, so 250
// gives about four ticks a second.
constexpr UINT_PTR kMultiRollUpTimer = 5;
constexpr UINT kMultiRollUpPeriod = 250;
// A bit of the pane's library style. One pane that has it is enough to keep the timer and the pin
// button for the whole frame.
constexpr DWORD kMultiStyleRollUp = 0x10;
// The inner side test of a target pane.
constexpr int kSideSensitivity = 15;

// Screen coordinates of the cursor at the time of the call, not those of the message being
// handled.
CPoint MultiCursorPos() {
  CPoint pt;
  ::GetCursorPos(&pt);
  return pt;
}

// Null for a null object as well as for one of another class, so callers test the result once for
// both.
CKitDockingControlBar* PaneOf(CObject* pObject) { return DYNAMIC_DOWNCAST(CKitDockingControlBar, pObject); }

// The frame of several panes that holds the pane, or null.
CKitMultiMiniFrameWnd* MultiFrameOf(CKitBaseControlBar* pBar) {
  CKitMiniFrameWnd* pFrame = pBar != nullptr ? pBar->GetParentMiniFrame(TRUE) : nullptr;
  return pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr;
}

}  // namespace

CKitMultiMiniFrameWnd::CKitMultiMiniFrameWnd() { m_bHostsToolbar = FALSE; }

CKitMultiMiniFrameWnd::~CKitMultiMiniFrameWnd() = default;

// Appends the pane pointers without clearing the list or taking ownership. Methods that move panes
// out walk such a copy, because changing the tree during a walk over its own list would upset the
// position.
void CKitMultiMiniFrameWnd::GetPanes(CObList& lstPanes) const {
  const CObList& bars = m_barContainerManager.GetBars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) lstPanes.AddTail(bars.GetNext(pos));
}

// Does nothing without a window or when the stored rectangle is empty. A stored rectangle of
// 100,100 to 400,300 puts the frame at 100,100 with a size of 300 by 200; stacking order and
// activation stay as they are.
void CKitMultiMiniFrameWnd::MoveToStoredRect() {
  if (m_hWnd == nullptr) return;
  const CRect& rect = m_rectRecentFloatingRect;
  if (rect.IsRectEmpty()) return;
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs after a move, on handles collected before it. A pane or tabbed bar may have been destroyed
// on the way, and a handle can be tested with IsWindow where a pointer could not. Panes with the
// control ID -1 are passed over.
void CKitMultiMiniFrameWnd::FinishMoves(const CList<HWND, HWND>& lstPanes) {
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
    HWND hPane = lstPanes.GetNext(pos);
    if (!::IsWindow(hPane)) continue;
    auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hPane));
    if (pPane == nullptr) continue;
    // A docked pane leaves the floating-bar map; one still floating stays in it.
    if (pPane->GetDlgCtrlID() != -1 && pPane->GetParentMiniFrame(TRUE) == nullptr)
      CKitMiniFrameWnd::UpdateFloatingBarMap(pPane, FALSE);
  }
}

// For a pane that is in no floating frame: DockBar and ReattachRecentBar call it before they give
// the pane a new place. The pane is undocked first and then dropped from the dock manager's list;
// without a manager the second step is left out.
void CKitMultiMiniFrameWnd::LeaveDockSite(CKitDockingControlBar* pPane) {
  pPane->UndockControlBar(TRUE);
  // A pane docked straight to a frame side is one of the dock manager's bars: no longer.
  if (CKitDockManager* pDockManager = GetDockManager())
    pDockManager->RemoveControlBar(pPane, FALSE, FALSE, FALSE, nullptr);
}

// ---- Messages ----

LRESULT CKitMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Posting this message delays the check until the calls now running have returned; sending it
  // runs the check, and perhaps the end of the frame, at once.
  if (message == CheckEmptyMessage()) {
    OnCheckEmptyMulti();
    return 0;
  }
  switch (message) {
    case WM_CREATE: {
      const LRESULT lResult = CKitMiniFrameWnd::WindowProc(message, wParam, lParam);
      // The tree is set up only when the base class accepted the creation; -1 means that the
      // window will not come to life.
      if (lResult != -1) m_barContainerManager.Create(this, GetDockManager());
      return lResult;
    }
    case WM_DESTROY:
      // The tree goes before the windows in it: its sliders and the panes' places.
      m_barContainerManager.RemoveAll();
      break;
    case WM_SIZING:
      // No stepping as for toolbars: the panes take any size.
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_GETMINMAXINFO: {
      // The default handling runs first so that GetMinMaxSize works last on the structure, with
      // the smallest size the tree can take. Calling CWnd directly passes over the base frame's
      // own handling.
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      GetMinMaxSize(m_barContainerManager.GetMinSize(), reinterpret_cast<MINMAXINFO*>(lParam));
      return lResult;
    }
    case WM_SETFOCUS: {
      const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      OnSetFocusMulti();
      return lResult;
    }
    default: break;
  }
  return CKitMiniFrameWnd::WindowProc(message, wParam, lParam);
}

// Gives the focus to the pane that had it last, provided it still has a window and is still in
// this tree. Otherwise the first visible pane gets it; CanFocus is asked only if no last pane was
// ever noted. With neither, the focus stays where it is.
void CKitMultiMiniFrameWnd::OnSetFocusMulti() {
  CWnd* pFocus = nullptr;
  if (m_hWndLastFocused != nullptr && ::IsWindow(m_hWndLastFocused)) {
    CWnd* pLast = CWnd::FromHandlePermanent(m_hWndLastFocused);
    if (pLast != nullptr && m_barContainerManager.HasBar(DYNAMIC_DOWNCAST(CKitBaseControlBar, pLast))) pFocus = pLast;
  }
  if (pFocus == nullptr) {
    CKitDockingControlBar* pFirst = m_barContainerManager.GetFirstVisibleBar();
    if (pFirst != nullptr && pFirst->GetSafeHwnd() != nullptr && (m_hWndLastFocused != nullptr || pFirst->CanFocus()))
      pFocus = pFirst;
  }
  if (pFocus != nullptr) pFocus->SetFocus();
  // The root window above the parent comes to the top of the stacking order without being
  // activated, so the focus just set on the pane is not lost to it.
  if (m_hParentWnd != nullptr && ::IsWindow(m_hParentWnd)) {
    ::SetWindowPos(::GetAncestor(m_hParentWnd, GA_ROOT), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Tells two cases apart: a tree without panes ends the frame, while a tree whose panes are all
// hidden only hides it, so that it can be shown again. In the first case the drag capture ends
// while the window still exists, and nothing follows DestroyWindow but the return.
void CKitMultiMiniFrameWnd::OnCheckEmptyMulti() {
  if (m_barContainerManager.IsEmpty()) {
    if (m_bCapturing) EndCapture();
    DestroyWindow();
    return;
  }
  if (m_barContainerManager.GetVisibleBarCount() == 0) {
    ShowWindow(SW_HIDE);
    if (m_bCapturing) EndCapture();
  }
}

// ---- The panes ----

int CKitMultiMiniFrameWnd::GetControlBarCount() { return m_barContainerManager.GetBarCount(); }

int CKitMultiMiniFrameWnd::GetVisibleBarCount() { return m_barContainerManager.GetVisibleBarCount(); }

CKitBaseControlBar* CKitMultiMiniFrameWnd::GetFirstVisibleBar() { return m_barContainerManager.GetFirstVisibleBar(); }

// Falls back in three steps: the hosted bar of the base class, the first visible pane, then the
// first pane of the tree even if it is hidden.
CKitBaseControlBar* CKitMultiMiniFrameWnd::GetControlBar() {
  if (CKitBaseControlBar* pHosted = CKitMiniFrameWnd::GetControlBar()) return pHosted;
  if (CKitBaseControlBar* pVisible = GetFirstVisibleBar()) return pVisible;
  return m_barContainerManager.GetFirstBar();
}

// The text is that of the pane only when exactly one is visible; with none or with two the result
// is an empty string.
CString CKitMultiMiniFrameWnd::GetCaptionText() {
  CString str;
  if (GetVisibleBarCount() == 1) {
    if (CKitBaseControlBar* pBar = GetFirstVisibleBar()) pBar->GetWindowText(str);
  }
  return str;
}

// Acceptance must hold both ways, the pane taking the bar and the bar taking the pane, but one
// such pane is enough. An empty tree gives FALSE.
BOOL CKitMultiMiniFrameWnd::CanDockHostedBarTo(CKitBaseControlBar* pBar) {
  if (pBar == nullptr) return FALSE;
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos));
    if (pPane != nullptr && pPane->CanAcceptBar(pBar) && pBar->CanAcceptBar(pPane)) return TRUE;
  }
  return FALSE;
}

BOOL CKitMultiMiniFrameWnd::CanBeTabbed() { return m_barContainerManager.CanBeTabbed(); }

void CKitMultiMiniFrameWnd::AddControlBar(CKitBaseControlBar* pBar) {
  auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar);
  // Only an empty frame takes a pane this way; the others dock into it.
  if (pPane == nullptr || !m_barContainerManager.IsEmpty()) return;
  // The tree decides first; if it refuses, the base class never hears of the bar. The timer comes
  // after both, since SetRollUpTimer looks for the roll-up style among the panes already in the
  // tree.
  if (!m_barContainerManager.AddControlBar(pPane)) return;
  CKitMiniFrameWnd::AddControlBar(pBar);
  SetRollUpTimer();
  RecalcLayout();
}

// Takes the pane out of the tree and the floating-bar map, chooses a new hosted bar if needed,
// then either posts the empty check or refreshes the frame. KillRollUpTimer has to come after the
// removal: it keeps the timer as long as a pane in the tree has the roll-up style, and would still
// count the one leaving.
void CKitMultiMiniFrameWnd::RemoveControlBar(CKitBaseControlBar* pBar, BOOL bDestroyIfEmpty, BOOL bHideWhenEmpty) {
  auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar);
  m_bHideWhenEmpty = bHideWhenEmpty;
  if (pPane != nullptr) m_barContainerManager.RemoveControlBar(pPane);
  if (pBar != nullptr) UpdateFloatingBarMap(pBar, FALSE);
  // The handle must be non-null, or a bar without a window would match a frame that hosts none.
  const BOOL bWasHosted = pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetSafeHwnd() == m_hEmbeddedBar;
  if (m_barContainerManager.IsEmpty()) {
    m_hEmbeddedBar = nullptr;
  } else if (bWasHosted || m_hEmbeddedBar == nullptr || !::IsWindow(m_hEmbeddedBar)) {
    // The hosted handle must not go on naming the bar that left or a dead window, so the first
    // remaining pane takes over.
    CKitDockingControlBar* pFirst = m_barContainerManager.GetFirstBar();
    m_hEmbeddedBar = pFirst != nullptr ? pFirst->GetSafeHwnd() : nullptr;
  }
  if (m_hWnd == nullptr) return;
  if (bDestroyIfEmpty && m_barContainerManager.IsEmpty()) {
    // Not at once: the bar that left may still be on its way out of this frame.
    PostMessage(CheckEmptyMessage(), 0, 0);
    KillRollUpTimer();
    return;
  }
  OnHostedBarChanged();
  RecalcLayout();
  // A wParam of 1 asks for the whole non-client area to be painted, not just a region of it.
  if (GetStyle() & WS_VISIBLE) SendMessage(WM_NCPAINT, 1, 0);
  KillRollUpTimer();
}

// The tree swaps the two only if both are docking panes; the base class is told in either case.
// The new pane may bring the roll-up style with it, hence the timer call, which does nothing if
// the timer already runs.
void CKitMultiMiniFrameWnd::ReplaceControlBar(CKitBaseControlBar* pBarOrg, CKitBaseControlBar* pBarReplaceWith) {
  auto* pOld = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBarOrg);
  auto* pNew = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBarReplaceWith);
  if (pOld != nullptr && pNew != nullptr) m_barContainerManager.ReplaceControlBar(pOld, pNew);
  CKitMiniFrameWnd::ReplaceControlBar(pBarOrg, pBarReplaceWith);
  SetRollUpTimer();
}

void CKitMultiMiniFrameWnd::OnHostedBarChanged() {
  if (m_hWnd == nullptr || !(GetStyle() & WS_VISIBLE)) return;
  // With one visible pane the frame's caption names it; with several the panes show theirs.
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    if (auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos))) pPane->UpdateCaptionHeight();
  }
  SendMessage(WM_NCPAINT, 1, 0);
}

// Shows or hides one pane and lets the frame follow: it appears with a shown pane and hides when
// the last visible one goes. The frame is shown before OnHostedBarChanged, which returns early for
// a frame that is not visible. Panes outside this tree are ignored.
void CKitMultiMiniFrameWnd::ShowPane(CKitDockingControlBar* pBar, BOOL bShow) {
  if (!m_barContainerManager.HasBar(pBar)) return;
  m_barContainerManager.ShowControlBar(pBar, bShow);
  if (bShow) {
    ShowWindow(SW_SHOWNOACTIVATE);
    SetRollUpTimer();
  } else if (m_barContainerManager.GetVisibleBarCount() == 0) {
    ShowWindow(SW_HIDE);
    KillRollUpTimer();
  }
  OnHostedBarChanged();
  RecalcLayout();
  // Position and size are masked out by the flags; the call is there for SWP_FRAMECHANGED, which
  // makes Windows work out the non-client area again.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Once the base class has let go of its bar, the first pane of the tree steps in, unless it has no
// window or its control ID is -1.
void CKitMultiMiniFrameWnd::ReleaseHostedBarIfGone() {
  CKitMiniFrameWnd::ReleaseHostedBarIfGone();
  if (m_hEmbeddedBar == nullptr) {
    CKitDockingControlBar* pFirst = m_barContainerManager.GetFirstBar();
    if (pFirst != nullptr && pFirst->GetSafeHwnd() != nullptr && pFirst->GetDlgCtrlID() != -1)
      m_hEmbeddedBar = pFirst->GetSafeHwnd();
  }
}

// ---- Layout ----

void CKitMultiMiniFrameWnd::RecalcLayout() {
  // Without a window this returns at once, so callers need not check for one before asking for a
  // layout.
  if (m_hWnd == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  m_barContainerManager.Layout(rectClient);
  // The tree moves the panes without drawing: the frame's client area is drawn again whole.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

CKitBaseControlBar* CKitMultiMiniFrameWnd::ControlBarFromPoint(CPoint point, int /*nSensitivity*/,
                                                               BOOL bCheckVisibility) {
  // A hidden frame yields no pane only if the caller asks for the visibility check; otherwise the
  // tree is searched all the same.
  if (bCheckVisibility && (m_hWnd == nullptr || !(GetStyle() & WS_VISIBLE))) return nullptr;
  BOOL bTabArea = FALSE, bCaption = FALSE;
  // The pane that holds the point itself.
  return m_barContainerManager.ControlBarFromPoint(point, 0, TRUE, bTabArea, bCaption);
}

// The three results are cleared before the first exit, so an early return reads as "no place to
// dock here". A dragged floating frame is represented by its first visible pane; if it has none,
// there is nothing to find a place for.
void CKitMultiMiniFrameWnd::GetExtraCaptionArea(CWnd* pDraggedWnd, CPoint point, CRect& rect, BOOL& bDrawTab,
                                                CKitBaseControlBar*& pTargetBar) {
  rect.SetRectEmpty();
  bDrawTab = FALSE;
  pTargetBar = nullptr;
  // A rolled-up frame shows no pane to dock beside.
  if (m_bRolledUp) return;
  CWnd* pDragged = pDraggedWnd;
  if (auto* pFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pDraggedWnd)) pDragged = pFrame->GetFirstVisibleBar();
  if (pDragged == nullptr) return;
  g_KitGlobalUtils.CalcDockTarget(&m_barContainerManager, pDragged, point, rect, bDrawTab, pTargetBar);
}

// ---- Roll-up ----

void CKitMultiMiniFrameWnd::SetRollUpTimer() {
  // A timer ID other than 0 means the timer already runs, so repeated calls neither start it again
  // nor touch the buttons. That is why methods that may have added a pane can call this freely.
  if (m_nRollTimerID != 0 || m_hWnd == nullptr) return;
  BOOL bRollUp = FALSE;
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos));
    if (pPane != nullptr && (pPane->GetLibraryStyle() & kMultiStyleRollUp)) bRollUp = TRUE;
  }
  if (!bRollUp) return;
  m_nRollTimerID = SetTimer(kMultiRollUpTimer, kMultiRollUpPeriod, nullptr);
  // Only the pin bit is added here, and KillRollUpTimer clears just that bit, so the other caption
  // buttons survive both calls.
  SetCaptionButtons(m_dwCaptionButtons | KIT_SCB_PIN);
}

// Despite the plain call, the timer stops only when no pane left in the tree has the roll-up
// style, hidden panes included. Call it after a pane has left, not before.
void CKitMultiMiniFrameWnd::KillRollUpTimer() {
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos));
    if (pPane != nullptr && (pPane->GetLibraryStyle() & kMultiStyleRollUp)) return;
  }
  if (m_nRollTimerID == 0) return;
  // A window's timer is known by the window and the ID it was set with, so the constant is passed
  // and the stored value serves only as a running flag.
  if (m_hWnd != nullptr) KillTimer(kMultiRollUpTimer);
  m_nRollTimerID = 0;
  SetCaptionButtons(m_dwCaptionButtons & ~(DWORD)KIT_SCB_PIN);
}

// Makes each pane work out its non-client area again, with no change of place or size. The CWnd::
// qualifier goes straight to the plain window call, past any override in the pane's class.
void CKitMultiMiniFrameWnd::OnRollDown() {
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos));
    if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr)
      pPane->CWnd::SetWindowPos(nullptr, 0, 0, 0, 0,
                                SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// ---- Closing and documents ----

void CKitMultiMiniFrameWnd::HideFrame() {
  // A frame that may not be closed stays as it is. Otherwise the frame hides before its panes, so
  // they are not seen vanishing one after another; they stay in the tree.
  if (!CanClose()) return;
  ShowWindow(SW_HIDE);
  m_barContainerManager.HideAll();
}

// Walks a copy of the list, as converting a pane can take it out of the tree. The posted check
// then ends the frame if it is empty, and leaves it alive if a pane stayed behind.
void CKitMultiMiniFrameWnd::DockAsTabbedDocument() {
  CObList lstPanes;
  GetPanes(lstPanes);
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
    if (auto* pPane = PaneOf(lstPanes.GetNext(pos))) pPane->ConvertToTabbedDocument(FALSE);
  }
  PostMessage(CheckEmptyMessage(), 0, 0);
}

// The base call comes before the loop so that the panes receive the rectangle as it stands after
// that call. All panes of the frame get the same one.
void CKitMultiMiniFrameWnd::StoreRecentWindowRect() {
  CKitMiniFrameWnd::StoreRecentWindowRect();
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    if (auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos)))
      pPane->GetRecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
  }
}

void CKitMultiMiniFrameWnd::StoreRecentContainer(CKitDockingControlBar* pBar) {
  // The pane remembers the frame it floated in (its containers live and go with the tree).
  if (pBar != nullptr && m_barContainerManager.HasBar(pBar)) pBar->GetRecentDockInfo().m_hRecentMiniFrame = m_hWnd;
}

// Only pBar has to be in this frame; pOtherBar takes over the memory of this frame from it and may
// be anywhere. The frame is kept as a window handle, not as a pointer.
void CKitMultiMiniFrameWnd::SetRecentContainer(CKitDockingControlBar* pOtherBar, CKitDockingControlBar* pBar) {
  if (pOtherBar != nullptr && pBar != nullptr && m_barContainerManager.HasBar(pBar))
    pOtherBar->GetRecentDockInfo().m_hRecentMiniFrame = m_hWnd;
}

// ---- Docking out ----

BOOL CKitMultiMiniFrameWnd::DockToRecentPosition() {
  CObList lstPanes;
  GetPanes(lstPanes);
  if (lstPanes.IsEmpty()) return FALSE;
  // Every pane stores its docking data before the first one moves, because each departure changes
  // the tree and the places of those left in it. The result is FALSE only for a frame without
  // panes, not when a single pane cannot go back.
  StoreRecentWindowRect();
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
    if (auto* pPane = PaneOf(lstPanes.GetNext(pos))) pPane->StoreRecentDockInfo();
  }
  CKitDockManager* pDockManager = GetDockManager();
  // Docking the last pane may end this frame, so the manager and the handle are fetched beforehand
  // and the handle is tested before the frame is used again.
  HWND hWnd = m_hWnd;
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(lstPanes.GetNext(pos));
    if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr) continue;
    UpdateFloatingBarMap(pPane, FALSE);
    if (!pPane->CanDockToRecentPos()) continue;
    pPane->DockToRecentPos();
  }
  g_KitGlobalUtils.ForceAdjustLayout(pDockManager);
  // Sent, not posted: an emptied frame is gone when this method returns, so callers must not use
  // it afterwards without testing its handle.
  if (::IsWindow(hWnd)) SendMessage(CheckEmptyMessage(), 0, 0);
  return TRUE;
}

void CKitMultiMiniFrameWnd::DockRecentControlBarToMainFrame(CKitDockingControlBar* pBar) {
  if (pBar == nullptr || !m_barContainerManager.HasBar(pBar)) return;
  UpdateFloatingBarMap(pBar, FALSE);
  pBar->DockToRecentPos();
}

BOOL CKitMultiMiniFrameWnd::RegisterFloatingBar(CKitDockingControlBar* pBar) {
  UpdateFloatingBarMap(pBar, TRUE);
  return TRUE;
}

// ---- Docking into this frame and onto other panes ----

BOOL CKitMultiMiniFrameWnd::DockToTarget(int nMode, CKitBaseControlBar* pTarget, BOOL /*bReserved*/) {
  // Mode 0 does nothing, mode 2 adds the panes as tabs of the target, mode 1 docks the group at a
  // side. In mode 1 FALSE means that the group has docked and TRUE that it stays where it is;
  // DockToCursorTarget turns the result round.
  if (nMode == 0) return TRUE;
  if (nMode == 2 && (pTarget == nullptr || !pTarget->CanBeTabbed())) return TRUE;
  CKitDockManager* pDockManager = GetDockManager();
  if (pDockManager == nullptr) return TRUE;

  // Read once, so that all later tests of side and target use the same point even if the mouse
  // moves on.
  const CPoint ptCursor = MultiCursorPos();
  CObList lstPanes;
  GetPanes(lstPanes);
  CList<HWND, HWND> lstHandles;
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(lstPanes.GetNext(pos));
    if (pPane == nullptr) continue;
    // The docking data and the window handles are taken while the tree is still whole; after the
    // move neither could be had from this frame.
    pPane->StoreRecentDockInfo();
    lstHandles.AddTail(pPane->GetSafeHwnd());
  }

  auto* pTargetPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTarget);
  CKitDockingControlBar* pFirst = m_barContainerManager.GetFirstBar();
  // A target in another frame of this kind is handled further down. No target, or one that is
  // docked, leads to the main window's dock site.
  if (nMode == 1 && pFirst != nullptr && (pTargetPane == nullptr || MultiFrameOf(pTargetPane) == nullptr)) {
    // The whole group docks with its tree: beside a docked pane, or at a side of the frame.
    if (!DockGroupToDockSite(pTargetPane, ptCursor)) return TRUE;
    // The tree has gone to its new owner. This frame drops the hosted handle, hides, gives up the
    // drag and waits for the posted check to end it.
    m_hEmbeddedBar = nullptr;
    ShowWindow(SW_HIDE);
    MoveToStoredRect();
    if (m_bCapturing) EndCapture();
    PostMessage(CheckEmptyMessage(), 0, 0);
    FinishMoves(lstHandles);
    return FALSE;
  }
  // The first pane speaks for the group; acceptance is needed in both directions.
  if (pTargetPane == nullptr || pFirst == nullptr || !pFirst->CanAcceptBar(pTargetPane) ||
      !pTargetPane->CanAcceptBar(pFirst)) {
    return TRUE;
  }
  // A lone pane hidden in the standard mode comes back with its frame's docking.
  if (!(pFirst->GetStyle() & WS_VISIBLE) && m_barContainerManager.GetBarCount() == 1 &&
      (pFirst->GetDockMode() & KIT_DT_STANDARD)) {
    pFirst->ShowWindow(SW_SHOWNA);
  }

  CKitMultiMiniFrameWnd* pTargetFrame = MultiFrameOf(pTargetPane);
  if (nMode == 2) {
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
      auto* pPane = PaneOf(lstPanes.GetNext(pos));
      if (pPane == nullptr) continue;
      UpdateFloatingBarMap(pPane, FALSE);
      m_barContainerManager.RemoveControlBar(pPane);
      CKitBaseTabbedBar* pTabbed = nullptr;
      if (pTargetFrame != nullptr && pTargetFrame != this) {
        // The tabbed bar returned becomes the target for the next pane. Say panes P and Q go onto
        // a plain pane T: P and T give a tabbed bar, and Q is then attached to that bar instead of
        // to T.
        pTabbed = pTargetFrame->GetContainerManager().AttachAsTab(pPane, pTargetPane);
        if (pTabbed != nullptr) pTargetPane = pTabbed;
      } else if (auto* pTargetTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTargetPane)) {
        pTargetTabbed->AddTab(pPane);
      }
    }
    m_hEmbeddedBar = nullptr;
    ShowWindow(SW_HIDE);
    MoveToStoredRect();
    if (m_bCapturing) EndCapture();
    if (pTargetFrame != nullptr && pTargetFrame != this) pTargetFrame->RecalcLayout();
    // The emptied frame goes by its posted empty check: it may be inside its own drag still.
    PostMessage(CheckEmptyMessage(), 0, 0);
    return TRUE;
  }

  // Mode 1: the group docks at the side of the target under the cursor.
  DWORD dwAlignment = 0;
  // The order of the tests matters: CheckAlignment fills dwAlignment, which AddContainerManager
  // then uses. Whichever test fails, the group goes on floating in this frame.
  if (pTargetFrame == nullptr || pTargetFrame == this ||
      !g_KitGlobalUtils.CheckAlignment(ptCursor, pTargetPane, kSideSensitivity, nullptr, FALSE, dwAlignment,
                                       CBRS_ALIGN_ANY) ||
      !pTargetFrame->GetContainerManager().AddContainerManager(m_barContainerManager, pTargetPane, dwAlignment)) {
    return TRUE;
  }
  // The panes still float, only in another frame, so they are entered in the floating-bar map
  // through it. FinishMoves later finds them inside a floating frame and leaves the entries alone.
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
    if (auto* pPane = PaneOf(lstPanes.GetNext(pos))) pTargetFrame->RegisterFloatingBar(pPane);
  }
  m_hEmbeddedBar = nullptr;
  ShowWindow(SW_HIDE);
  MoveToStoredRect();
  if (m_bCapturing) EndCapture();
  PostMessage(CheckEmptyMessage(), 0, 0);
  // The receiving frame may now show several panes where it had one, and may have gained one with
  // the roll-up style, so captions, layout and timer are all brought up to date.
  pTargetFrame->OnHostedBarChanged();
  pTargetFrame->RecalcLayout();
  pTargetFrame->SetRollUpTimer();
  FinishMoves(lstHandles);
  return FALSE;
}

// Docks the whole tree to the main window and returns TRUE on success. It tries the place beside a
// docked pane first, given or found under the cursor, and a side of the dock site otherwise.
BOOL CKitMultiMiniFrameWnd::DockGroupToDockSite(CKitDockingControlBar* pTarget, CPoint ptCursor) {
  CKitDockManager* pDockManager = GetDockManager();
  CKitDockingControlBar* pFirst = m_barContainerManager.GetFirstBar();
  // GetKeyState is negative while the key is down: holding Ctrl keeps the group floating.
  if (pDockManager == nullptr || pFirst == nullptr || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
  // While the markers show, a frame side marker means the frame's side whatever lies under it.
  if (pDockManager->IsSmartDockingActive()) {
    const int nMarker = pDockManager->GetSmartDockingManagerPermanent()->GetHighlightedMarkerNo();
    // Markers 0 to 3 stand for the frame's sides. With marker 2 the target is dropped and no pane
    // is searched for, so the group goes to the dock site; with marker 5 the pane under the cursor
    // is looked up. A negative number keeps a given target but starts no search.
    if (nMarker >= 0 && nMarker <= 3) pTarget = nullptr;
  }
  // Without a target given, the docked pane under the cursor takes the group beside it.
  const BOOL bInnerMarker = !pDockManager->IsSmartDockingActive() ||
                           pDockManager->GetSmartDockingManagerPermanent()->GetHighlightedMarkerNo() > 3;
  if (pTarget == nullptr && bInnerMarker) {
    auto* pUnder = DYNAMIC_DOWNCAST(
        CKitDockingControlBar, pDockManager->ControlBarFromPoint(ptCursor, CKitDockManager::m_nDockSensitivity, TRUE,
                                                                 RUNTIME_CLASS(CKitDockingControlBar), TRUE, nullptr));
    // A pane qualifies only if it has a slider, the bar that carries docked containers, and is not
    // itself in a floating frame.
    if (pUnder != nullptr && pUnder->GetDefaultSlider() != nullptr && pUnder->GetParentMiniFrame(TRUE) == nullptr)
      pTarget = pUnder;
  }
  if (pTarget != nullptr) {
    DWORD dwAlignment = 0;
    if (pTarget->GetDefaultSlider() == nullptr ||
        !g_KitGlobalUtils.CheckAlignment(ptCursor, pTarget, kSideSensitivity, pDockManager, FALSE, dwAlignment,
                                         CBRS_ALIGN_ANY))
      return FALSE;
    CObList lstPanes;
    GetPanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
      if (auto* pPane = PaneOf(lstPanes.GetNext(pos))) UpdateFloatingBarMap(pPane, FALSE);
    return pTarget->DockContainer(m_barContainerManager, dwAlignment, KIT_DM_MOUSE);
  }

  // IsPointNearDockSite fills in the side and the edge flag. The side must also be one the first
  // pane allows: near the left side, with a pane enabled only for top and bottom, the masked value
  // is 0 and the group keeps floating.
  DWORD dwAlignment = 0;
  BOOL bOuterEdge = FALSE;
  if (!pDockManager->IsPointNearDockSite(ptCursor, dwAlignment, bOuterEdge) ||
      (dwAlignment & pFirst->GetEnabledAlignment()) == 0)
    return FALSE;
  CWnd* pSite = pDockManager->GetDockSite();
  CKitSlider* pSlider = pFirst->CreateDefaultSlider(dwAlignment, pSite);
  if (pSlider == nullptr) return FALSE;
  // The group keeps its size across the side and takes the frame's share along it.
  CRect rectGroup;
  // The rectangle goes through screen coordinates into those of the dock site. A client area of
  // 300 by 200 at screen point 500,400, with the site's client origin at 100,100, becomes 400,300
  // to 700,500.
  GetClientRect(&rectGroup);
  ClientToScreen(&rectGroup);
  pSite->ScreenToClient(&rectGroup);
  if (!pDockManager->GetClientAreaBounds().IsRectEmpty()) pDockManager->AdjustRectToClientArea(rectGroup, dwAlignment);
  CObList lstPanes;
  // Listed before AddContainer, which moves the containers out of this frame's tree; the loop
  // below still needs the panes.
  GetPanes(lstPanes);
  if (!pSlider->AddContainer(m_barContainerManager, nullptr, 0)) {
    // The dock manager does not know the slider yet, so a slider that could not take the group has
    // to be destroyed here.
    pSlider->DestroyWindow();
    return FALSE;
  }
  if (bOuterEdge) {
    pDockManager->AddControlBar(pSlider, FALSE);
  } else {
    pDockManager->AddControlBar(pSlider, TRUE);
  }
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(lstPanes.GetNext(pos));
    if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr) continue;
    UpdateFloatingBarMap(pPane, FALSE);
    // Each pane is tied to the new slider and its side, and the side is also noted for a later
    // return to this place.
    pPane->SetDefaultSlider(pSlider->GetSafeHwnd());
    pPane->SetBarAlignment(dwAlignment);
    pPane->GetRecentDockInfo().m_dwRecentAlignmentToFrame = dwAlignment;
    pPane->UpdateCaptionHeight(TRUE);
    // A pane can be in the manager's list already; the search keeps it from being entered twice.
    if (pDockManager->GetBarList().Find(pPane) == nullptr) pDockManager->AddControlBar(pPane);
  }
  // Sizing waits until the panes know their slider and side. Visibility and the layout of the dock
  // site follow, once the group has its size.
  pSlider->GetContainerManager()->ResizeBarContainers(rectGroup, FALSE);
  pSlider->CheckVisibility();
  pFirst->AdjustDockingLayout();
  return TRUE;
}

CKitBaseControlBar* CKitMultiMiniFrameWnd::DockFrame(BOOL& bDocked) {
  // The base call may end this frame, so the handle is kept and tested before the style is read or
  // anything is redrawn.
  const HWND hWnd = m_hWnd;
  CKitBaseControlBar* pResult = CKitMiniFrameWnd::DockFrame(bDocked);
  if (::IsWindow(hWnd) && (GetStyle() & WS_VISIBLE))
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return pResult;
}

// Docks the group where the cursor is at the end of a drag. The first visible pane and all handles
// are noted beforehand, since the tree may be empty afterwards. Returns that pane on success, and
// null with bDocked FALSE if the group did not dock.
CKitBaseControlBar* CKitMultiMiniFrameWnd::DockToCursorTarget(BOOL& bDocked) {
  bDocked = FALSE;
  if (!CanDockNow()) return nullptr;
  CObList lstPanes;
  GetPanes(lstPanes);
  CList<HWND, HWND> lstHandles;
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
    lstHandles.AddTail(static_cast<CWnd*>(lstPanes.GetNext(pos))->GetSafeHwnd());
  CKitBaseControlBar* pFirst = GetFirstVisibleBar();

  // The target and the tab flag of the place the outline showed last.
  CKitDockManager* pDockManager = GetDockManager();
  CRect rect;
  BOOL bTab = FALSE;
  CKitControlBar* pTarget = nullptr;
  if (pDockManager != nullptr) pDockManager->CalcExpectedDockedRect(this, MultiCursorPos(), rect, bTab, &pTarget);
  // Hiding the frame and moving panes to new parents can shift the focus, so it is noted here and
  // given back if its window still exists.
  HWND hFocus = ::GetFocus();

  // If the target lies in another frame of this kind, that frame pulls the panes in; otherwise
  // this frame pushes them out, in mode 2 for a tab and mode 1 for a side. Both calls report
  // success as FALSE, hence the negation.
  CKitMultiMiniFrameWnd* pTargetFrame = MultiFrameOf(pTarget);
  if (pTargetFrame != nullptr && pTargetFrame != this) {
    bDocked = !pTargetFrame->DockFrameToFrame(this, KIT_DM_STANDARD);
  } else {
    bDocked = !DockToTarget(bTab ? 2 : 1, pTarget, FALSE);
  }
  if (hFocus != nullptr && ::IsWindow(hFocus)) ::SetFocus(hFocus);
  if (bDocked) FinishMoves(lstHandles);
  return bDocked ? pFirst : nullptr;
}

// Takes the panes of another frame into this one at the cursor. TRUE means refused and FALSE means
// taken. The other frame must be of this kind, must not be this one, and needs a visible pane that
// may dock at some side.
BOOL CKitMultiMiniFrameWnd::DockFrameToFrame(CKitMiniFrameWnd* pOtherMiniFrame, KitDockMethod dockMethod) {
  auto* pOther = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pOtherMiniFrame);
  if (pOther == nullptr || pOther == this) return TRUE;
  CKitBaseControlBar* pOtherFirst = pOther->GetFirstVisibleBar();
  if (pOtherFirst == nullptr || !(pOtherFirst->GetEnabledAlignment() & CBRS_ALIGN_ANY)) return TRUE;

  CKitBaseControlBar* pTargetBar = nullptr;
  DWORD dwAlignment = 0;
  BOOL bTabArea = FALSE, bCaption = FALSE;
  // Only these two methods look for a target under the cursor. For others the target stays null
  // and the next test refuses the move.
  if (dockMethod == KIT_DM_MOUSE || dockMethod == KIT_DM_STANDARD) {
    if (!g_KitGlobalUtils.GetDockingBarAndAlignment(&m_barContainerManager, MultiCursorPos(), pTargetBar, dwAlignment,
                                                    bTabArea, bCaption)) {
      return TRUE;
    }
  }
  auto* pTarget = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTargetBar);
  // The tab area or the caption of a pane means joining it as a tab and needs no side; elsewhere a
  // side must have been found.
  if (pTarget == nullptr || (!bTabArea && !bCaption && dwAlignment == 0)) return TRUE;

  CObList lstMoved;
  pOther->GetPanes(lstMoved);
  if (bTabArea || bCaption) {
    for (POSITION pos = lstMoved.GetHeadPosition(); pos != nullptr;) {
      auto* pPane = PaneOf(lstMoved.GetNext(pos));
      if (pPane == nullptr) continue;
      UpdateFloatingBarMap(pPane, FALSE);
      pOther->GetContainerManager().RemoveControlBar(pPane);
      CKitBaseTabbedBar* pTabbed = m_barContainerManager.AttachAsTab(pPane, pTarget);
      if (pTabbed == nullptr) return TRUE;
      // Later panes join the tabbed bar that has just taken this one, so the moved panes end up
      // together.
      pTarget = pTabbed;
    }
  } else if (!m_barContainerManager.AddContainerManager(pOther->GetContainerManager(), pTarget, dwAlignment)) {
    return TRUE;
  } else {
    for (POSITION pos = lstMoved.GetHeadPosition(); pos != nullptr;)
      if (auto* pPane = PaneOf(lstMoved.GetNext(pos))) RegisterFloatingBar(pPane);
  }
  // The emptied frame hides and goes by its posted empty check: it may be inside its own drag.
  pOther->m_hEmbeddedBar = nullptr;
  pOther->ShowWindow(SW_HIDE);
  pOther->MoveToStoredRect();
  pOther->PostMessage(CheckEmptyMessage(), 0, 0);
  // This frame is refreshed only after the other one has been emptied and hidden, when its own
  // tree has its final set of panes.
  OnHostedBarChanged();
  RecalcLayout();
  SetRollUpTimer();
  return FALSE;
}

// Docks a single pane beside the pane under the cursor. FALSE means docked, TRUE that no place was
// found or the tree refused it. Dropping a pane on itself is not a place.
BOOL CKitMultiMiniFrameWnd::DockBar(CKitDockingControlBar* pBar) {
  if (pBar == nullptr) return TRUE;
  CKitBaseControlBar* pTargetBar = nullptr;
  DWORD dwAlignment = 0;
  BOOL bTabArea = FALSE, bCaption = FALSE;
  g_KitGlobalUtils.GetDockingBarAndAlignment(&m_barContainerManager, MultiCursorPos(), pTargetBar, dwAlignment,
                                             bTabArea, bCaption);
  auto* pTarget = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTargetBar);
  BOOL bResult = TRUE;
  if (pTarget != nullptr && dwAlignment != 0 && pTarget != pBar) {
    // The pane leaves its old home before the tree takes it in: another frame, which may end
    // itself if emptied, or the dock site. A pane that already floats in this frame is not removed
    // first.
    if (CKitMiniFrameWnd* pOldFrame = pBar->GetParentMiniFrame(TRUE)) {
      if (pOldFrame != this) pOldFrame->RemoveControlBar(pBar, TRUE, FALSE);
    } else {
      LeaveDockSite(pBar);
    }
    if (m_barContainerManager.InsertControlBar(pBar, pTarget, dwAlignment)) {
      UpdateFloatingBarMap(pBar, TRUE);
      OnHostedBarChanged();
      RecalcLayout();
      if (GetStyle() & WS_VISIBLE) SendMessage(WM_NCPAINT, 1, 0);
      bResult = FALSE;
    }
  }
  SetRollUpTimer();
  // The focus follows the pane only if it has docked and can take it.
  if (!bResult && pBar->CanFocus()) pBar->SetFocus();
  RecalcLayout();
  return bResult;
}

// Brings a pane back into the frame it floated in. An empty frame takes it through AddControlBar,
// a filled one adds it to the tree, and a pane already there is just shown.
BOOL CKitMultiMiniFrameWnd::AddRecentControlBar(CKitDockingControlBar* pBar) {
  if (pBar == nullptr) return TRUE;
  // Read before the tree changes: the returning pane becomes the hosted bar only if there was
  // none.
  const BOOL bHadHosted = CKitMiniFrameWnd::GetControlBar() != nullptr;
  if (m_barContainerManager.IsEmpty()) {
    AddControlBar(pBar);
  } else if (!m_barContainerManager.HasBar(pBar)) {
    m_barContainerManager.AddControlBar(pBar);
    if (!bHadHosted) m_hEmbeddedBar = pBar->GetSafeHwnd();
  }
  // Only a pane that is alone here sends the frame back to its stored place; with others present
  // the frame stays where the user sees them.
  if (m_barContainerManager.GetBarCount() == 1 && m_barContainerManager.GetFirstBar() == pBar) MoveToStoredRect();
  UpdateFloatingBarMap(pBar, TRUE);
  ShowPane(pBar, TRUE);
  SetRollUpTimer();
  return TRUE;
}

// ---- State ----

BOOL CKitMultiMiniFrameWnd::SaveState(LPCSTR lpszProfileName, UINT uiID) {
  // The panes save themselves one by one; their results are not gathered, so the answer is TRUE
  // even for an empty frame. LoadState works the same way.
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    if (auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos))) pPane->SaveState(lpszProfileName, -1, uiID);
  }
  return TRUE;
}

BOOL CKitMultiMiniFrameWnd::LoadState(LPCSTR lpszProfileName, UINT uiID) {
  for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != nullptr;) {
    if (auto* pPane = PaneOf(m_barContainerManager.GetBars().GetNext(pos))) pPane->LoadState(lpszProfileName, -1, uiID);
  }
  return TRUE;
}

void CKitMultiMiniFrameWnd::Serialize(CArchive& ar) {
  // The base part comes before the tree in both directions; reading must follow the order of
  // writing.
  CKitMiniFrameWnd::Serialize(ar);
  if (ar.IsStoring()) {
    m_barContainerManager.Serialize(ar);
    return;
  }
  // The tree gets its dock manager before it is read, so the manager is at hand while the
  // containers and panes are being restored.
  m_barContainerManager.SetDockManager(GetDockManager());
  try {
    m_barContainerManager.Serialize(ar);
  } catch (...) {
    // The reader deletes the object of a damaged record: the window goes first, without it.
    m_bKeepObjectOnDestroy = TRUE;
    // With the flag set, PostNcDestroy skips the base call and the object outlives its window. The
    // exception then goes on to the code that reads the archive.
    DestroyWindow();
    throw;
  }
}

// The base class does its final clean-up here in the normal case. After a failed load it is held
// back, because Serialize is still running in this object.
void CKitMultiMiniFrameWnd::PostNcDestroy() {
  if (!m_bKeepObjectOnDestroy) CKitMiniFrameWnd::PostNcDestroy();
}

// Brings the panes named by the tree under this frame after a restore. Tabbed bars first collect
// their tabs by ID, plain panes are moved from wherever they are, and tabbed bars left empty are
// destroyed. Visibility, the hosted bar, title, timer and layout are settled from what remains.
void CKitMultiMiniFrameWnd::ReattachRecentBar(CKitDockManager* pDockManager) {
  if (m_barContainerManager.IsEmpty()) {
    PostMessage(CheckEmptyMessage(), 0, 0);
    return;
  }
  // Takes a pane out of wherever it is now: a tabbed bar, a dock bar or another floating frame.
  auto takeOut = [this](CKitDockingControlBar* pPane) {
    CWnd* pParent = pPane->GetParent();
    // The parent of a tab is the tab window, and the tabbed bar is one level higher. Checking that
    // the bar's tab window is this very parent rules out a pane that merely sits deeper inside
    // such a bar.
    auto* pOldTabbed = pParent != nullptr ? DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pParent->GetParent()) : nullptr;
    if (pOldTabbed != nullptr && pOldTabbed->GetUnderlyingTabWnd() == pParent) {
      pOldTabbed->RemoveControlBar(pPane);
    } else if (CKitMiniFrameWnd* pOldFrame = pPane->GetParentMiniFrame(TRUE)) {
      if (pOldFrame != this) {
        pOldFrame->RemoveControlBar(pPane, FALSE, FALSE);
        // The removal above was told not to end an emptied frame, so the check is posted here. A
        // frame of this kind that still has visible panes ignores it.
        pOldFrame->PostMessage(CheckEmptyMessage(), 0, 0);
      }
    } else {
      LeaveDockSite(pPane);
    }
  };

  // By window handle: taking a pane out of a tabbed bar may end that bar.
  auto paneOf = [](HWND hWnd) -> CKitDockingControlBar* {
    return ::IsWindow(hWnd) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hWnd)) : nullptr;
  };
  CObList lstPanes;
  GetPanes(lstPanes);
  CList<HWND, HWND> lstHandles, lstEmptyTabbed;
  for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
    lstHandles.AddTail(static_cast<CWnd*>(lstPanes.GetNext(pos))->GetSafeHwnd());
  for (POSITION pos = lstHandles.GetHeadPosition(); pos != nullptr;) {
    const HWND hPane = lstHandles.GetNext(pos);
    CKitDockingControlBar* pPane = paneOf(hPane);
    // Looked up afresh on each round, since an earlier round may have destroyed this pane or taken
    // it out of the tree.
    if (pPane == nullptr || !m_barContainerManager.HasBar(pPane)) continue;
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pPane)) {
      for (UINT nID : m_barContainerManager.GetLoadedTabIDs(pTabbed)) {
        auto* pTab = DYNAMIC_DOWNCAST(CKitDockingControlBar,
                                      pDockManager != nullptr ? pDockManager->FindBarByID(nID, TRUE) : nullptr);
        // Skipped are IDs without a live pane, the tabbed bar itself, panes that have their own
        // place in this tree, and other tabbed bars, which are not nested.
        if (pTab == nullptr || pTab->GetSafeHwnd() == nullptr || pTab == pTabbed ||
            m_barContainerManager.HasBar(pTab) || pTab->IsKindOf(RUNTIME_CLASS(CKitBaseTabbedBar)))
          continue;
        takeOut(pTab);
        if (paneOf(hPane) != pTabbed) break;  // the bar went with a tab it gave up
        pTabbed->AddTab(pTab);
      }
      // Reached after the break above as well. Only the pointer is compared, so a bar that no
      // longer exists is not touched.
      if (paneOf(hPane) != pTabbed) continue;
      // The restored tab data is applied once the tabs are all in. A bar that got none is only
      // noted here and removed after the loop.
      if (pTabbed->GetTabsNum() > 0) {
        pTabbed->ApplyRestoredTabInfo(FALSE);
        pTabbed->RecalcLayout();
      } else {
        lstEmptyTabbed.AddTail(hPane);
      }
      continue;
    }
    if (pPane->GetParent() != this) {
      takeOut(pPane);
      // The old parent is read after takeOut, which may have changed it, and just before SetParent
      // replaces it; the pane is then told which window it came from.
      CWnd* pOldParent = pPane->GetParent();
      pPane->SetParent(this);
      pPane->OnAfterChangeParent(pOldParent);
    }
  }
  for (POSITION pos = lstEmptyTabbed.GetHeadPosition(); pos != nullptr;) {
    CKitDockingControlBar* pTabbed = paneOf(lstEmptyTabbed.GetNext(pos));
    if (pTabbed == nullptr) continue;
    // The bar leaves the tree before its window is destroyed, so the tree does not keep a pane
    // without a window.
    m_barContainerManager.RemoveControlBar(pTabbed);
    pTabbed->DestroyWindow();
  }
  if (m_barContainerManager.IsEmpty()) {
    // Sent, so the frame may be gone on return; nothing of it is used after this.
    SendMessage(CheckEmptyMessage(), 0, 0);
    return;
  }
  CObList lstLeft;
  // A new list is needed: the first one may still hold pointers to tabbed bars that have been
  // destroyed since.
  GetPanes(lstLeft);
  BOOL bAnyVisible = FALSE;
  for (POSITION pos = lstLeft.GetHeadPosition(); pos != nullptr;) {
    auto* pPane = PaneOf(lstLeft.GetNext(pos));
    if (pPane == nullptr) continue;
    // A tabbed bar is shown if at least one of its tabs is visible: three tabs, all hidden, hide
    // the bar. A plain pane goes by its restored state where there is one.
    auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pPane);
    // A pane whose own state was not read keeps the visibility it has.
    const BOOL bVisible = pTabbed != nullptr                ? pTabbed->GetVisibleTabsNum() > 0
                          : pPane->IsRestoredFromRegistry() ? pPane->GetRecentVisibleState()
                                                            : (pPane->GetStyle() & WS_VISIBLE) != 0;
    pPane->ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
    bAnyVisible |= bVisible;
    UpdateFloatingBarMap(pPane, TRUE);
  }
  CKitDockingControlBar* pFirst = m_barContainerManager.GetFirstBar();
  // The tree was found not empty above, so there is a first pane to host.
  m_hEmbeddedBar = pFirst->GetSafeHwnd();
  // A lone pane lends the frame its title and both icons; with two or more the frame keeps what it
  // has.
  if (m_barContainerManager.GetBarCount() < 2) {
    CString strText;
    pFirst->GetWindowText(strText);
    SetWindowText(strText);
    SendMessage(WM_SETICON, ICON_SMALL, pFirst->SendMessage(WM_GETICON, ICON_SMALL, 0));
    SendMessage(WM_SETICON, ICON_BIG, pFirst->SendMessage(WM_GETICON, ICON_BIG, 0));
  }
  SetRollUpTimer();
  SetCaptionButtons(m_dwCaptionButtons);
  RecalcLayout();
  // The frame appears last, with its panes already laid out, and without taking the activation. If
  // no pane is visible it stays hidden but alive.
  ShowWindow(bAnyVisible ? SW_SHOWNA : SW_HIDE);
}
