/*
 * Moves a bar between dock bars and mini frames, and keeps its sizes and recent places. Docking
 * runs from DockToBar through DockControlBar and SetDockBarRow to DockToRow, which takes the bar
 * out of its old home before the new dock bar places it; a refusal puts the old state back. Two
 * rectangles live side by side: the window's own, and m_rectVirtual, the full layout size in
 * parent coordinates up to which a bar may grow. SaveState writes the recent docking data to the
 * registry, LoadState reads it back, and RestoreSavedPosition then acts on it.
 */
#include "uilib/docking/kitcontrolbar.h"

#include <algorithm>
#include <new>

#include "platform/app/frame.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockingcbwrapper.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitrebar.h"

IMPLEMENT_DYNCREATE(CKitControlBar, CKitBaseControlBar)

BEGIN_MESSAGE_MAP(CKitControlBar, CKitBaseControlBar)
  ON_WM_STYLECHANGED()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CANCELMODE()
  ON_WM_CHAR()
  ON_WM_CAPTURECHANGED()
  ON_WM_DESTROY()
  ON_WM_NCDESTROY()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

constexpr const char* kBarRegSection = "ZADControlBars";
constexpr const char* kBarRegEntryFmt = "%sKitControlBar-%d";
constexpr const char* kBarRegEntryFmtId = "%sKitControlBar-%d%x";
constexpr const char* kRegID = "ID";
constexpr const char* kRegRectRecentFloat = "RectRecentFloat";
constexpr const char* kRegRectRecentDocked = "RectRecentDocked";
constexpr const char* kRegRecentFrameAlignment = "RecentFrameAlignment";
constexpr const char* kRegRecentRowIndex = "RecentRowIndex";
constexpr const char* kRegIsFloating = "IsFloating";
constexpr const char* kRegMRUWidth = "MRUWidth";
constexpr const char* kRegPinState = "PinState";

constexpr int kGripperSize = 7;

// A rectangle read back from the store (which the user can edit or damage) with its edges in
// order and, when bLimit, no wider or higher than the virtual screen.
CRect SaneStoredRect(CRect rect, BOOL bLimit) {
  rect.NormalizeRect();
  if (bLimit) {
    int cxScreen = std::max(1, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    int cyScreen = std::max(1, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // Subtracted in 64 bits, since the distance between two damaged coordinates can overflow an
    // int. Only the far edge moves: on a screen 1920 wide, left 100 and right 5000 become 100 and
    // 2020.
    if ((long long)rect.right - rect.left > cxScreen) rect.right = rect.left + cxScreen;
    if ((long long)rect.bottom - rect.top > cyScreen) rect.bottom = rect.top + cyScreen;
  }
  return rect;
}

}  // namespace

CKitControlBar::CKitControlBar() : m_recentDockInfo(this) {}

// The neighbours' recent lists forget the bar (another may be made at its address).
CKitControlBar::~CKitControlBar() { CKitRecentDockInfo::ForgetBar(this); }

// ---- Overrides ----

BOOL CKitControlBar::IsTabbed() {
  // A tab of a tabbed bar or tabbed toolbar, or a bar wrapped in a docking wrapper on any tab.
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (pParent == nullptr) return FALSE;
  if (pParent->IsKindOf(RUNTIME_CLASS(CKitDockingCBWrapper))) {
    CWnd* pTabWnd = pParent->GetParent();
    return pTabWnd != nullptr && pTabWnd->IsKindOf(RUNTIME_CLASS(CKitBaseTabWnd));
  }
  CWnd* pOwner = pParent->IsKindOf(RUNTIME_CLASS(CKitBaseTabWnd)) ? pParent->GetParent() : nullptr;
  if (pOwner == nullptr) return FALSE;
  // Tabbed toolbars are recognised through a hook; while none is installed, only a tabbed bar
  // counts as the owner.
  return pOwner->IsKindOf(RUNTIME_CLASS(CKitBaseTabbedBar)) ||
         (g_KitTabWndHooks.pfnIsTabbedToolbar != nullptr && g_KitTabWndHooks.pfnIsTabbedToolbar(pOwner));
}

BOOL CKitControlBar::CanConvertToTabbedDocument() {
  // Documents are made by an MDI frame that converts bars and shows tabs or tab groups.
  if (IsInAutoHideMode()) return FALSE;
  CKitFrameDocking* pSite = FrameDocking(GetDockSiteFrameWnd());
  return pSite != nullptr && pSite->GetFrameFlag() && (pSite->AreMDITabs() || pSite->IsMDITabbedGroup());
}

void CKitControlBar::RecalcLayout() {
  // A docked bar only refreshes its full size here; its window is not moved.
  if (m_pDockBarRow) {
    StoreFullSizeRect();
    return;
  }
  // A bar floating alone in a mini frame (not on a tab) has the frame lay it out.
  if (IsTabbed()) return;
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) pMiniFrame->RecalcLayout();
}

void CKitControlBar::OnAfterChangeParent(CWnd* /*pWndOldParent*/) {
  StoreFullSizeRect();
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  // Under any parent but a dock bar both docking pointers are dropped, because other methods take
  // a non-null m_pParentDockBar to mean docked and call into it.
  if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CKitDockBar))) {
    m_pParentDockBar = nullptr;
    m_pDockBarRow = nullptr;
  }
}

// With bDelay the caller has to adjust the layout itself, which lets several bars leave with a
// single layout pass.
void CKitControlBar::UndockControlBar(BOOL bDelay) {
  if (m_pParentDockBar) m_pParentDockBar->RemoveControlBar(this);
  if (!bDelay) AdjustDockingLayout();
}

void CKitControlBar::RemoveFromDockBar() {
  if (m_pParentDockBar) m_pParentDockBar->RemoveControlBar(this);
}

void CKitControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) {
  // A docked bar is shown and hidden through its row, which resizes the dock bar.
  if (m_hWnd && m_pParentDockBar && m_pParentDockBar->ShowBarInRow(this, bShow, bDelay, bActivate)) {
    if (!bDelay) AdjustDockingLayout();
    return;
  }
  CKitBaseControlBar::ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CKitControlBar::CanBeDockedTo(const CKitDockBar* pDockBar) {
  if (!pDockBar) return FALSE;
  DWORD dwAlignment = const_cast<CKitDockBar*>(pDockBar)->GetCurrentAlignment();
  // One shared alignment bit is enough. A bar enabled for top and bottom is turned away by a left
  // dock bar, as the masks have no bit in common.
  return (dwAlignment & m_dwEnabledAlignment & CBRS_ALIGN_ANY) != 0;
}

BOOL CKitControlBar::DockToBar(CKitDockBar* pDockBar, LPCRECT lpRect, KitDockMethod method) {
  // OnBeforeDock gets the address of the pointer and may put another dock bar there, so the steps
  // below must use pDockBar as it stands after the call.
  if (!OnBeforeDock(&pDockBar, lpRect, method)) return FALSE;
  if (!DockControlBar(pDockBar, lpRect, method)) return FALSE;
  OnAfterDocking(pDockBar);
  return TRUE;
}

BOOL CKitControlBar::DockControlBar(CKitDockBar* pDockBar, LPCRECT lpRect, KitDockMethod method) {
  // A double click sends the bar back to where it was last docked, overriding the caller's dock
  // bar. The checks that follow then apply to the recent one.
  if (method == KIT_DM_DBL_CLICK && m_recentDockInfo.m_pRecentDockBar) pDockBar = m_recentDockInfo.m_pRecentDockBar;
  // These refusals come before the bar's parent, style or pointers are touched, so nothing has to
  // be put back.
  if (!m_hWnd || !pDockBar || !CanBeDockedTo(pDockBar) || !pDockBar->CanAcceptBar(this)) return FALSE;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  // A bar brought by a mini frame that is being dragged goes on being dragged in the dock bar.
  CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
  // Read before SetDockBarRow, because DockToRow ends the mini frame's drag and the capture would
  // no longer tell. A bar that was not in a mini frame counts as still being dragged.
  const BOOL bDragGoesOn = !pMiniFrame || ::GetCapture() == pMiniFrame->GetSafeHwnd();
  // What is put back when the dock bar cannot take the bar.
  CWnd* pOldParent = GetParent();
  CKitDockBar* pOldDockBar = m_pParentDockBar;
  const DWORD dwOldStyle = m_dwStyle;
  CRect rectOld = rectWnd;
  // rectOld goes into the old parent's client coordinates, which SetWindowPos expects for a child;
  // rectWnd stays in screen coordinates for the dock bars.
  if (pOldParent) pOldParent->ScreenToClient(&rectOld);

  SetDockBarRow(pDockBar, method);
  // A mouse drag goes on inside the dock bar once the drag code runs it.
  BOOL bDocked = pDockBar->DockControlBar(this, method, method == KIT_DM_MOUSE ? &rectWnd : lpRect);
  if (bDocked) {
    if (method == KIT_DM_MOUSE && bDragGoesOn) StartDrag();
    return TRUE;
  }

  // The rollback clears what SetDockBarRow set, then restores the style, the parent and the
  // position. The parent comes before the position, since rectOld only makes sense inside the old
  // parent.
  m_pParentDockBar = nullptr;
  m_pDockBarRow = nullptr;
  m_dwStyle = dwOldStyle;
  if (pOldParent) SetParent(pOldParent);
  CWnd::SetWindowPos(nullptr, rectOld.left, rectOld.top, rectOld.Width(), rectOld.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
  // The old dock bar is asked to take the bar back at its former screen rectangle, unless it is
  // the very one that has just refused.
  if (pOldDockBar && pOldDockBar != pDockBar) {
    m_pParentDockBar = pOldDockBar;
    pOldDockBar->DockControlBar(this, KIT_DM_RECT, &rectWnd);
  }
  StoreFullSizeRect();
  return FALSE;
}

void CKitControlBar::SetDockBarRow(CKitDockBar* pDockBar, KitDockMethod method) {
  // The bar leaves its old dock bar before it joins the new one.
  DockToRow(pDockBar, method);
  // Set after DockToRow, which clears this pointer as it takes the bar out of its old place.
  m_pParentDockBar = pDockBar;
  // The floating bit has to go: CalcInsideRect reserves room for the gripper only while it is
  // clear. The border bits make it take a pixel off each edge of a docked bar.
  m_dwStyle = (m_dwStyle & ~(DWORD)CBRS_FLOATING) | CBRS_BORDER_ANY;
  if (pDockBar) SetBarAlignment(pDockBar->GetCurrentAlignment());
}

void CKitControlBar::DockToRow(CWnd* pNewParent, KitDockMethod method) {
  // Must come before the pointers are cleared, as it finds the old dock bar through
  // m_pParentDockBar.
  RemoveFromDockBar();
  m_pParentDockBar = nullptr;
  m_pDockBarRow = nullptr;
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    // The mini frame lets the bar go. A mouse drag keeps it until the drag ends (it is the
    // left-behind mini frame) and ends the mini frame's own drag; otherwise the empty mini
    // frame closes itself.
    const BOOL bMouse = method == KIT_DM_MOUSE;
    pMiniFrame->RemoveControlBar(this, FALSE, bMouse && !m_hwndMiniFrameToBeClosed);
    if (bMouse) {
      // Only the first mini frame left during a drag is remembered; later ones do not replace it.
      // The handle is stored before the button-up message, so code run by that message already
      // sees it.
      if (!m_hwndMiniFrameToBeClosed) m_hwndMiniFrameToBeClosed = pMiniFrame->GetSafeHwnd();
      pMiniFrame->SendMessage(WM_LBUTTONUP, 0, 0);
    } else {
      // Posted rather than sent, so the mini frame does not check itself in the middle of this
      // move, before the bar has its new parent.
      pMiniFrame->PostMessage(CheckEmptyMiniFrameMessage(), 0, 0);
    }
  }
  CWnd* pOldParent = m_hWnd ? GetParent() : nullptr;
  // Without a new parent the window stays where it is, yet OnAfterChangeParent still runs and
  // refreshes the full size.
  if (m_hWnd && pNewParent && pOldParent != pNewParent) SetParent(pNewParent);
  OnAfterChangeParent(pOldParent);
}

void CKitControlBar::CopyState(CKitBaseControlBar* pOrgBar) {
  CKitBaseControlBar::CopyState(pOrgBar);
  // A source that is not a CKitControlBar hands over only the base class's state.
  CKitControlBar* pOrg = DYNAMIC_DOWNCAST(CKitControlBar, pOrgBar);
  if (!pOrg) return;
  m_bFirstInGroup = pOrg->m_bFirstInGroup;
  m_bLastInGroup = pOrg->m_bLastInGroup;
  m_bRecentState = pOrg->m_bRecentState;
  m_sizeMin = pOrg->m_sizeMin;
  m_recentDockInfo = pOrg->m_recentDockInfo;
  m_rectSavedDockedRect = pOrg->m_rectSavedDockedRect;
  m_bWasFloatingBeforeMove = pOrg->m_bWasFloatingBeforeMove;
}

CString CKitControlBar::GetBarName() {
  CString strName;
  if (m_hWnd) GetWindowText(strName);
  return strName;
}

// ---- Creation ----

BOOL CKitControlBar::Create(LPCSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                            DWORD dwLibraryStyle, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, nullptr, dwStyle, rect, pParentWnd, nID, dwLibraryStyle, pContext);
}

BOOL CKitControlBar::CreateEx(DWORD dwStyleEx, LPCSTR lpszClassName, LPCSTR /*lpszWindowName*/, DWORD dwStyle,
                              const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwLibraryStyle,
                              CCreateContext* pContext) {
  CString strClassName = lpszClassName ? CString(lpszClassName) : g_KitGlobalData.RegisterWindowClass("KitControlBar");
  // Set before the window exists, so handlers that run during creation can already read it.
  m_nID = nID;
  if (!CKitBaseControlBar::CreateEx(dwStyleEx, strClassName, nullptr, dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                    rect, pParentWnd, nID, dwLibraryStyle, pContext)) {
    return FALSE;
  }
  CRect rectScreen = rect;
  if (pParentWnd) pParentWnd->ClientToScreen(&rectScreen);
  // Only an empty rectangle is filled in, so a place known before the window was created survives.
  if (m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect.IsRectEmpty()) {
    m_recentDockInfo.m_recentMiniFrameInfo.m_rectDockedRect = rectScreen;
  }
  if (m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect.IsRectEmpty()) {
    m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = rectScreen;
  }
  // Unlike the two rectangles above, this one replaces an earlier value; an empty creation
  // rectangle leaves it alone.
  if (!rectScreen.IsRectEmpty()) m_recentDockInfo.m_rectRecentFloatingRect = rectScreen;
  SetOwner(pParentWnd);
  StoreFullSizeRect();
  return TRUE;
}

// ---- Geometry ----

void CKitControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) {
  const DWORD dwStyle = m_dwStyle;
  if (!IsFloating() && !IsTabbed()) {
    if (dwStyle & CBRS_BORDER_LEFT) rect.left++;
    if (dwStyle & CBRS_BORDER_TOP) rect.top++;
    if (dwStyle & CBRS_BORDER_RIGHT) rect.right--;
    if (dwStyle & CBRS_BORDER_BOTTOM) rect.bottom--;
  }
  // The borders turn with the bar. With left 1, top 2, right 3 and bottom 4, a vertical bar of (0,
  // 0, 100, 200) shrinks to (2, 1, 96, 197): the top border lies on the left, the bottom one on
  // the right.
  if (bHorz) {
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    rect.left += m_cyTopBorder;
    rect.top += m_cxLeftBorder;
    rect.right -= m_cyBottomBorder;
    rect.bottom -= m_cxRightBorder;
  }
  // True only with the gripper bit set and the floating bit clear. The gripper lies at the top of
  // a vertical bar and at the left of a horizontal one, or at the right when the window is
  // mirrored.
  if ((dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER) {
    if (!bHorz) rect.top += kGripperSize;
    else if (m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL)) rect.right -= kGripperSize;
    else rect.left += kGripperSize;
  }
}

void CKitControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = cxLeft;
  m_cyTopBorder = cyTop;
  m_cxRightBorder = cxRight;
  m_cyBottomBorder = cyBottom;
}

BOOL CKitControlBar::AllocElements(int nElements, int cbElement) {
  std::unique_ptr<BYTE[]> pData;
  if (nElements > 0 && cbElement > 0) {
    // Multiplied as size_t because an int product can overflow: 50,000 elements of 50,000 bytes
    // make 2,500,000,000.
    size_t cb = (size_t)nElements * (size_t)cbElement;
    // The trailing parentheses zero the bytes. On failure the old elements and their count are
    // still in place, as the members change only below.
    pData.reset(new (std::nothrow) BYTE[cb]());
    if (!pData) return FALSE;
  }
  // The old elements are freed, not copied over. A count or size of zero or less gets here with no
  // block, which empties the bar.
  m_pData = std::move(pData);
  m_nCount = m_pData ? nElements : 0;
  return TRUE;
}

void CKitControlBar::SetVirtualRectFromWindow(CSize size) {
  if (!m_hWnd) return;
  CRect rect;
  GetWindowRect(&rect);
  // The window's corner is kept and only the size is replaced. A bar at x 30 of its parent, 120
  // wide now but 300 at full size, stores 30 to 330.
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rect);
  m_rectVirtual = rect;
}

// The unstretched layout size becomes the limit that GetAvailableGrowLength measures against, so
// it has to be stored again whenever the content or direction changes.
void CKitControlBar::StoreFullSizeRect() { SetVirtualRectFromWindow(CalcFixedLayout(FALSE, IsHorizontal())); }

void CKitControlBar::SetVirtualRectSize(int cx, int cy) { SetVirtualRectFromWindow(CSize(cx, cy)); }

void CKitControlBar::GetVirtualRect(CRect& rect) const {
  // Kept in the parent's client coordinates and answered in screen coordinates; without a window
  // or parent the stored values come back unconverted.
  rect = m_rectVirtual;
  if (m_hWnd) {
    if (CWnd* pParent = GetParent()) pParent->ClientToScreen(&rect);
  }
}

void CKitControlBar::OffsetVirtualRect(int nOffsetX, int nOffsetY) {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  // In a mirrored parent x runs from right to left, so the sign is turned to keep the movement in
  // the same direction on the screen.
  if (IsHorizontal() && pParent && (pParent->GetExStyle() & WS_EX_LAYOUTRTL)) nOffsetX = -nOffsetX;
  m_rectVirtual.OffsetRect(nOffsetX, nOffsetY);
}

void CKitControlBar::MoveByAlignment(DWORD dwAlignment, int nOffset) {
  CPoint offset(0, 0);
  if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) offset.x = nOffset;
  else if (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) offset.y = nOffset;
  if (offset == CPoint(0, 0) || !m_hWnd) return;
  CRect rect;
  GetWindowRect(&rect);
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rect);
  rect.OffsetRect(offset);
  CWnd::SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The virtual rectangle moves along with the window; otherwise the two would no longer share a
  // corner.
  m_rectVirtual.OffsetRect(offset);
}

BOOL CKitControlBar::IsLeftOf(int x, int y, BOOL bWindowCoordinates) {
  if (!m_pParentDockBar || !m_hWnd) return TRUE;
  // A docked bar's parent is its dock bar and it lies along the dock bar's direction.
  CRect rect;
  GetWindowRect(&rect);
  if (bWindowCoordinates) {
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rect);
  }
  // Compares along the bar's own direction. A point exactly on the leading edge gives FALSE, and a
  // bar outside a dock bar has already answered TRUE.
  return IsHorizontal() ? x < rect.left : y < rect.top;
}

void CKitControlBar::StoreRecentDockedRect() {
  if (!m_hWnd) return;
  CRect rect;
  GetWindowRect(&rect);
  // The rectangle is stored relative to the dock bar, or to the dock site for a bar outside one.
  // With neither it stays in screen coordinates.
  CWnd* pRef = m_pParentDockBar ? GetParent() : static_cast<CWnd*>(m_pDockSite);
  if (pRef && pRef->GetSafeHwnd()) pRef->ScreenToClient(&rect);
  m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = rect;
}

void CKitControlBar::StoreRecentDockInfo() {
  // Call this while the bar is still docked: leaving the dock bar clears both pointers, and a
  // later double click would find no recent dock bar to return to.
  m_recentDockInfo.m_pRecentDockBarRow = m_pDockBarRow;
  m_recentDockInfo.m_pRecentDockBar = m_pParentDockBar;
  StoreRecentDockedRect();
}

int CKitControlBar::GetAvailableGrowLength() {
  if (!m_hWnd) return 0;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  // A bar 220 wide with a full width of 300 can grow by 80; one already wider than its full size
  // answers 0.
  int n = IsHorizontal() ? m_rectVirtual.Width() - rectWnd.Width() : m_rectVirtual.Height() - rectWnd.Height();
  return std::max(0, n);
}

int CKitControlBar::GetAvailableShrinkLength() {
  if (!m_hWnd) return 0;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  // The bar's own minimum (a toolbar keeps room for its gripper and a button).
  CSize sizeMin;
  GetMinSize(sizeMin);
  // May be negative for a bar below its minimum, so callers have to clamp it as StretchBar does.
  return IsHorizontal() ? rectWnd.Width() - sizeMin.cx : rectWnd.Height() - sizeMin.cy;
}

int CKitControlBar::StretchBar(int nStretchSize, HDWP& hdwp) {
  if (!m_hWnd) return 0;
  if (nStretchSize > 0) {
    int nAvail = GetAvailableGrowLength();
    if (nAvail <= 0) return 0;
    nStretchSize = std::min(nStretchSize, nAvail);
  } else if (nStretchSize < 0) {
    // A bar already below its minimum size gives up nothing (it must not grow instead).
    int nAvail = std::max(0, GetAvailableShrinkLength());
    // Asked for -50, a bar 120 wide with a minimum of 90 gives -30. The answer is the change
    // really made, so the caller can look for the remaining 20 elsewhere.
    nStretchSize = -std::min(-nStretchSize, nAvail);
  }
  // The hook comes before the zero test, so it also runs for a shrink that was cut down to
  // nothing.
  OnBeforeStretch(nStretchSize);
  if (nStretchSize == 0) return 0;
  CRect rect = GetWindowRectInParent();
  if (IsHorizontal()) rect.right += nStretchSize;
  else rect.bottom += nStretchSize;
  // The handle is taken back from the call because deferred positioning may return a different
  // one, and the caller must go on with that.
  hdwp = SetWindowRectInParent(rect, TRUE, hdwp);
  OnAfterStretch(nStretchSize);
  return nStretchSize;
}

CSize CKitControlBar::GetMinMaxSize(CRect rectRequired) {
  if (!m_hWnd) return CSize(0, 0);
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  rectRequired.NormalizeRect();
  // The bar's own minimum, as the row's shrinking uses it.
  CSize sizeMin;
  GetMinSize(sizeMin);
  if (rectRequired.Width() < sizeMin.cx) rectRequired.right = rectRequired.left + sizeMin.cx;
  if (rectRequired.Height() < sizeMin.cy) rectRequired.bottom = rectRequired.top + sizeMin.cy;
  // The answer is a change, not a size, and the window is not moved. For a window 100 wide, a
  // request of 40 and a minimum of 60 give -40.
  return CSize(rectRequired.Width() - rectWnd.Width(), rectRequired.Height() - rectWnd.Height());
}

CSize CKitControlBar::CalcAvailableSize(CRect rectRequired, BOOL bKeepSize) {
  if (!m_hWnd) return CSize(0, 0);
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  if (!bKeepSize) {
    CSize sizeMin;
    GetMinSize(sizeMin);
    if (rectRequired.Width() < sizeMin.cx) {
      // When only the left edge was moved, the right one stays fixed and the left gives way. A
      // window from 100 to 300 asked to become 280 to 300, with a minimum of 60, ends up from 240
      // to 300.
      if (rectWnd.left != rectRequired.left && rectWnd.right == rectRequired.right) {
        rectRequired.left = rectWnd.right - sizeMin.cx;
      } else {
        rectRequired.right = rectWnd.left + sizeMin.cx;
      }
    }
    if (rectRequired.Height() < sizeMin.cy) {
      if (rectWnd.top != rectRequired.top && rectWnd.bottom == rectRequired.bottom) {
        rectRequired.top = rectWnd.bottom - sizeMin.cy;
      } else {
        rectRequired.bottom = rectWnd.top + sizeMin.cy;
      }
    }
  }
  // The change the bar takes: the (widened) requested size minus the window size.
  CSize sizeChange(rectRequired.Width() - rectWnd.Width(), rectRequired.Height() - rectWnd.Height());
  CWnd* pRef = m_pDockSite && !m_pParentDockBar ? static_cast<CWnd*>(m_pDockSite) : GetParent();
  if (pRef) pRef->ScreenToClient(&rectRequired);
  SetWindowRectInParent(rectRequired, TRUE);
  return sizeChange;
}

void CKitControlBar::ResetSize(BOOL bFullLayout) {
  if (!m_hWnd) return;
  CWnd* pParent = GetParent();
  // Bars inside a rebar are skipped, since the rebar sizes its children through its bands.
  if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CKitReBar))) return;
  CSize size = CalcFixedLayout(FALSE, IsHorizontal());
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  if (rectWnd.Size() != size) {
    CWnd::SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (IsDocked()) {
    // The new full size is stored first, so the dock site's layout pass does not start from the
    // old one.
    StoreFullSizeRect();
    if (bFullLayout && m_pDockSite) m_pDockSite->RecalcLayout();
  }
}

void CKitControlBar::OnRTLChanged(BOOL bIsRTL) {
  g_KitGlobalData.isRTL = bIsRTL;
  if (m_hWnd && m_pParentDockBar && IsHorizontal()) {
    // The virtual rectangle is already in parent coordinates, as SetWindowPos needs for a child,
    // so it is passed on unchanged.
    CWnd::SetWindowPos(nullptr, m_rectVirtual.left, m_rectVirtual.top, m_rectVirtual.Width(),
                       m_rectVirtual.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CKitControlBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
  CKitBaseControlBar::OnStyleChanged(nStyleType, lpStyleStruct);
  // The exclusive or leaves only the bits that changed, so other extended styles do not cause a
  // move.
  if (nStyleType == GWL_EXSTYLE && lpStyleStruct &&
      ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_EX_LAYOUTRTL)) {
    OnRTLChanged((lpStyleStruct->styleNew & WS_EX_LAYOUTRTL) != 0);
  }
}

void CKitControlBar::RestoreSavedPosition(CKitDockManager* pDockManager) {
  // A bar saved as floating only gets its visibility back here; its place is left alone.
  if (m_bWasFloatingBeforeMove) {
    ShowControlBar(m_bRecentVisibleState, TRUE, FALSE);
    return;
  }
  // A docked bar goes back to the dock bar of its recent frame alignment, into its recent row
  // at its saved place (the restoring flag makes the dock bar use them); without that dock bar
  // it stays where it is.
  CKitDockBar* pDockBar =
      pDockManager ? pDockManager->FindDockBar(m_recentDockInfo.m_dwRecentAlignmentToFrame, TRUE) : nullptr;
  if (!pDockBar) return;
  // The earlier value is put back afterwards, so a restore already under way around this call
  // keeps its flag.
  const BOOL bOldRestoring = g_bKitRestoringDockState;
  g_bKitRestoringDockState = TRUE;
  // The double-click method makes DockControlBar prefer the recent dock bar, when one is set, over
  // the one found here.
  DockToBar(pDockBar, nullptr, KIT_DM_DBL_CLICK);
  g_bKitRestoringDockState = bOldRestoring;
  // Docking may have been refused, so visibility is restored only for a bar that is in a dock bar.
  if (m_pParentDockBar) ShowControlBar(m_bRecentVisibleState, TRUE, FALSE);
}

// ---- Registry ----

namespace {

CString ControlBarKey(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  CString strPath = BuildRegistryPath(kBarRegSection, lpszProfileName);
  CString strKey;
  // Without an id the entry ends in the index alone. Index 5 with id 26 ends in "51a", the id
  // being written in hexadecimal.
  if (uiID == (UINT)-1)
    strKey.Format(kBarRegEntryFmt, (LPCSTR)strPath, nIndex);
  else
    strKey.Format(kBarRegEntryFmtId, (LPCSTR)strPath, nIndex, uiID);
  return strKey;
}

}  // namespace

BOOL CKitControlBar::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  // The control id stands in for a missing index, but only in this key; the base class gets the
  // caller's nIndex unchanged.
  int nKeyIndex = nIndex == -1 ? (m_hWnd ? GetDlgCtrlID() : 0) : nIndex;
  {
    // The inner block destroys the registry object before the base class saves its own part.
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (registry.CreateKey(ControlBarKey(lpszProfileName, nKeyIndex, uiID))) {
      BOOL bFloating = IsFloating();
      if (bFloating) {
        // The mini frame's window rectangle is the recent floating rectangle.
        CWnd* pMiniFrame = m_hWnd ? GetParent() : nullptr;
        if (pMiniFrame) pMiniFrame->GetWindowRect(&m_recentDockInfo.m_rectRecentFloatingRect);
      } else {
        StoreRecentDockedRect();
        if (m_pParentDockBar) {
          m_recentDockInfo.m_dwRecentAlignmentToFrame = GetCurrentAlignment();
          // The row is saved by its index, because the row pointer means nothing in the next run
          // of the program.
          m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
        }
      }
      registry.WriteInt(kRegID, (int)m_nID);
      registry.WriteRect(kRegRectRecentFloat, m_recentDockInfo.m_rectRecentFloatingRect);
      registry.WriteRect(kRegRectRecentDocked, m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect);
      registry.WriteDword(kRegRecentFrameAlignment, m_recentDockInfo.m_dwRecentAlignmentToFrame);
      registry.WriteInt(kRegRecentRowIndex, m_recentDockInfo.m_nRecentRowIndex);
      registry.WriteInt(kRegIsFloating, bFloating);
      registry.WriteInt(kRegMRUWidth, m_nMRUWidth);
      registry.WriteInt(kRegPinState, m_dwMiniFramePinState);
    }
  }
  return CKitBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CKitControlBar::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  int nKeyIndex = nIndex == -1 ? (m_hWnd ? GetDlgCtrlID() : 0) : nIndex;
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    // Without the stored key the load ends here: no member has been changed and the base class is
    // not asked to load.
    if (!registry.Open(ControlBarKey(lpszProfileName, nKeyIndex, uiID))) return FALSE;
    int nID = (int)m_nID;
    if (registry.Read(kRegID, nID)) m_nID = (UINT)nID;
    CRect rect;
    if (registry.ReadRect(kRegRectRecentFloat, rect)) {
      m_recentDockInfo.m_rectRecentFloatingRect = SaneStoredRect(rect, TRUE);
    }
    if (registry.ReadRect(kRegRectRecentDocked, rect)) {
      // The docked rectangle only gets its edges put in order; the screen limit applies to the
      // floating one alone.
      m_rectSavedDockedRect = SaneStoredRect(rect, FALSE);
      m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = m_rectSavedDockedRect;
    }
    registry.Read(kRegRecentFrameAlignment, m_recentDockInfo.m_dwRecentAlignmentToFrame);
    registry.Read(kRegRecentRowIndex, m_recentDockInfo.m_nRecentRowIndex);
    int nValue = 0;
    // This flag later decides whether RestoreSavedPosition docks the bar or just shows or hides
    // it.
    if (registry.Read(kRegIsFloating, nValue)) m_bWasFloatingBeforeMove = nValue != 0;
    // The wrapping width lies between none and the unbounded default.
    if (registry.Read(kRegMRUWidth, m_nMRUWidth)) m_nMRUWidth = std::clamp(m_nMRUWidth, 0, 32767);
    registry.Read(kRegPinState, m_dwMiniFramePinState);
  }
  return CKitBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
