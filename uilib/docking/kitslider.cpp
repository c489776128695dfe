/*
 * Implements the bar the user drags to resize docked panes. A default slider owns a container
 * manager and through it a whole group of panes; an inner slider reaches a manager through the
 * container it belongs to. Changes to the panes go to the manager and are followed by a visibility
 * check. A drag starts at the button press, follows the mouse in TrackTo and ends in StopTracking,
 * which passes the distance to MoveSlider. Removing a pane can destroy the window and with it the
 * object, so a caller cannot count on the slider surviving that.
 */
#include "uilib/docking/kitslider.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/core/archive.h"
#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"

IMPLEMENT_DYNCREATE(CKitSlider, CKitBaseControlBar)

namespace {

// The library's resize cursors; any resize cursor of the system serves when they are missing.
constexpr UINT kSliderCursorVert = 30980;
constexpr UINT kSliderCursorHorz = 30981;

// Fills a global slot only while it is empty, so calling this at each WM_SETCURSOR is cheap. The
// names follow the direction of the slider and not of its movement: a horizontal slider moves up
// and down and gets the north-south cursor.
void LoadSliderCursors() {
  if (g_KitGlobalData.cursorSplitHorz == nullptr) {
    g_KitGlobalData.cursorSplitHorz = ::LoadCursorA(::AfxGetResourceHandle(), MAKEINTRESOURCE(kSliderCursorHorz));
    if (g_KitGlobalData.cursorSplitHorz == nullptr)
      g_KitGlobalData.cursorSplitHorz = ::LoadCursorA(nullptr, IDC_SIZENS);
  }
  if (g_KitGlobalData.cursorSplitVert == nullptr) {
    g_KitGlobalData.cursorSplitVert = ::LoadCursorA(::AfxGetResourceHandle(), MAKEINTRESOURCE(kSliderCursorVert));
    if (g_KitGlobalData.cursorSplitVert == nullptr)
      g_KitGlobalData.cursorSplitVert = ::LoadCursorA(nullptr, IDC_SIZEWE);
  }
}

// A rectangle read from a record that no window can have (a damaged record).
bool SliderRectIsPlausible(const CRect& rect) {
  // The limit is 16384 on both sides of zero and is itself excluded: 16383 passes, 16384 does not.
  constexpr int kFarthest = 0x4000;
  auto near = [](int n) { return n > -kFarthest && n < kFarthest; };
  return near(rect.left) && near(rect.top) && near(rect.right) && near(rect.bottom);
}

}  // namespace

// This delete matters for a slider that goes without a window. Otherwise WM_NCDESTROY has already
// deleted the manager and cleared the pointer.
CKitSlider::~CKitSlider() {
  delete m_pContainerManager;
  m_pContainerManager = nullptr;
}

// Prepares the slider before its window is made. bDefault decides whether CreateEx builds a
// container manager, and pOwner is the parent that Serialize creates the window in when loading.
void CKitSlider::Init(BOOL bDefault, CWnd* pOwner) {
  m_nID = (UINT)-1;
  m_dwSliderStyle = 0;
  m_nWidth = kDefaultThickness;
  m_bTracking = FALSE;
  m_bAutoHideMode = FALSE;
  m_nMinOffset = m_nMaxOffset = 0;
  m_nStep = -1;
  m_rectDrag.SetRectEmpty();
  m_rectLimit.SetRectEmpty();
  delete m_pContainerManager;
  m_pContainerManager = nullptr;
  m_pContainer = nullptr;
  m_bDefaultSlider = bDefault;
  m_pOwner = pOwner;
}

void CKitSlider::Destroy(CKitSlider*& pSlider) {
  if (pSlider == nullptr) return;
  CKitSlider* pGoing = pSlider;
  // The caller's pointer is cleared first, so code that runs during the destruction no longer
  // finds the slider through it. With a window, PostNcDestroy deletes the object; without one that
  // call does not come and the object is deleted here.
  pSlider = nullptr;
  pGoing->SetContainer(nullptr);
  if (pGoing->GetSafeHwnd() != nullptr)
    pGoing->DestroyWindow();
  else
    delete pGoing;
}

BOOL CKitSlider::CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext) {
  if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr) return FALSE;
  m_nID = nID;
  // The direction bits are kept here and masked out of the style the window gets. The thickness is
  // the side across the slider: a vertical one of 4 by 300 has a thickness of 4.
  m_dwSliderStyle = dwStyle & (SS_HORZ | SS_VERT);
  const CRect rectSlider(rect);
  if (m_dwSliderStyle & SS_VERT)
    m_nWidth = rectSlider.Width();
  else if (m_dwSliderStyle & SS_HORZ)
    m_nWidth = rectSlider.Height();
  if (m_nWidth <= 0) m_nWidth = kDefaultThickness;

  // The manager is made before the window, so code that runs during window creation already finds
  // it. One that exists is kept.
  if (m_bDefaultSlider && m_pContainerManager == nullptr) {
    m_pContainerManager = new CKitBarContainerManager;
    m_pContainerManager->Create(pParentWnd, g_KitGlobalUtils.GetDockManagerOfWindow(pParentWnd), this);
  }
  m_pDockSite = pParentWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pParentWnd) : pParentWnd->GetParentFrame();

  const CString strClass = g_KitGlobalData.RegisterWindowClass("KitSlider");
  const DWORD dwWindowStyle = (dwStyle & ~(SS_HORZ | SS_VERT)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (!CWnd::CreateEx(dwStyleEx, strClass, "", dwWindowStyle, rect, pParentWnd, nID, pContext)) return FALSE;
  if (pParentWnd->IsFrameWnd()) m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
  return TRUE;
}

// The slider's own manager comes first, then that of its container; an inner slider outside a
// container gives null.
CKitBarContainerManager* CKitSlider::GetContainerManager() const {
  if (m_pContainerManager != nullptr) return m_pContainerManager;
  return m_pContainer != nullptr ? m_pContainer->m_pContainerManager : nullptr;
}

BOOL CKitSlider::CanBeAttached() { return m_pContainerManager != nullptr ? m_pContainerManager->CanBeTabbed() : TRUE; }

// Widths and heights are both added: a slider of 4 by 300 beside a group of 200 by 300 gives 204
// by 600, of which the 204 is the space the two take across.
CSize CKitSlider::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  CRect rect;
  GetWindowRect(&rect);
  CSize size = rect.Size();
  if (m_pContainerManager != nullptr) {
    const CRect rectGroup = m_pContainerManager->GetWindowRect();
    size += rectGroup.Size();
  }
  return size;
}

// ---- Panes ----

BOOL CKitSlider::AddControlBar(CKitDockingControlBar* pBar) {
  if (m_pContainerManager == nullptr) return FALSE;
  const BOOL bResult = m_pContainerManager->AddControlBar(pBar);
  // The new pane may be the first visible one of the group, so the slider's window is shown or
  // hidden to match.
  CheckVisibility();
  return bResult;
}

BOOL CKitSlider::InsertControlBar(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget, DWORD dwAlignment) {
  if (m_pContainerManager == nullptr) return FALSE;
  const BOOL bResult = m_pContainerManager->InsertControlBar(pBar, pTarget, dwAlignment);
  CheckVisibility();
  return bResult;
}

BOOL CKitSlider::ReplaceControlBar(CKitDockingControlBar* pOld, CKitDockingControlBar* pNew) {
  if (m_pContainerManager == nullptr) return FALSE;
  // The new pane is told its slider before the swap, so it already names this one while the
  // manager puts it in place.
  if (pNew != nullptr) pNew->SetDefaultSlider(m_hWnd);
  const BOOL bResult = m_pContainerManager->ReplaceControlBar(pOld, pNew);
  CheckVisibility();
  return bResult;
}

BOOL CKitSlider::AddContainer(CKitBarContainerManager& manager, CKitDockingControlBar* pTarget, DWORD dwAlignment) {
  // The slider's own manager is refused, since it would be source and destination at once.
  if (m_pContainerManager == nullptr || &manager == m_pContainerManager) return FALSE;
  const BOOL bAdded = m_pContainerManager->AddContainerManager(manager, pTarget, dwAlignment);
  CheckVisibility();
  return bAdded;
}

BOOL CKitSlider::TakeOverContainer(CKitBarContainerManager& manager, BOOL bCopy) {
  if (m_pContainerManager == nullptr || &manager == m_pContainerManager) return FALSE;
  const BOOL bTaken = m_pContainerManager->TakeOverManager(manager, bCopy);
  CheckVisibility();
  return bTaken;
}

CKitBaseTabbedBar* CKitSlider::FindTabbedBar(UINT nTabID) const {
  return m_pContainerManager != nullptr ? m_pContainerManager->FindBarByTabID(nTabID) : nullptr;
}

CKitDockingControlBar* CKitSlider::AddRecentControlBar(CKitDockingControlBar* pBar) {
  if (m_pContainerManager == nullptr || pBar == nullptr) return nullptr;
  CKitRecentDockInfo& info = pBar->GetRecentDockInfo();
  // TRUE selects the docked record. The bar's own container is preferred and that of its tabbed
  // bar comes second; with neither, the null result tells the caller that there is no place to
  // return to.
  CKitBarContainer* pContainer = info.GetRecentContainer(TRUE);
  if (pContainer == nullptr) pContainer = info.GetRecentTabContainer(TRUE);
  if (pContainer == nullptr) return nullptr;
  CKitDockingControlBar* pResult = m_pContainerManager->AddControlBarToRecentContainer(pBar, pContainer);
  CheckVisibility();
  return pResult;
}

void CKitSlider::StoreRecentDockInfo(CKitDockingControlBar* pBar) {
  if (m_pContainerManager != nullptr) m_pContainerManager->StoreRecentDockInfo(pBar);
}

// Works outwards: the pane leaves the container manager, then the dock manager, and then the
// slider looks at itself. It destroys itself once the manager is empty, its containers have no
// references left and the pane does not remember this slider; otherwise it stays, hidden if
// nothing in it shows.
void CKitSlider::RemoveControlBar(CKitDockingControlBar* pBar) {
  if (m_pContainerManager == nullptr) return;
  m_pContainerManager->RemoveControlBar(pBar);
  if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetParent()))
    pDockManager->RemoveControlBar(pBar, FALSE, FALSE, m_bAutoHideMode);
  // The pane remembers its slider by window handle, so destroying the window would lose the place
  // it can return to.
  const BOOL bKeptAsRecent =
      pBar != nullptr && m_hWnd != nullptr && pBar->GetRecentDockInfo().m_hRecentDefaultSlider == m_hWnd;
  if (m_pContainerManager->IsEmpty() && m_pContainerManager->SumRefCounts() == 0 && !bKeptAsRecent) {
    if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetParent()))
      pDockManager->RemoveControlBar(this);
    // This ends in PostNcDestroy, which deletes the object, so no member may be used after it.
    DestroyWindow();
    return;
  }
  // CheckVisibility also gives FALSE in auto-hide mode, so a slider in that mode is hidden here as
  // well.
  if (!CheckVisibility() && m_hWnd != nullptr) ShowWindow(SW_HIDE);
}

void CKitSlider::OnShowControlBar(CKitDockingControlBar* pBar, BOOL bShow) {
  if (m_bAutoHideMode || m_pContainerManager == nullptr || m_hWnd == nullptr) return;
  const BOOL bGroupVisible = m_pContainerManager->IsRootContainerVisible();
  // bShow is enough by itself, so the slider appears even if the pane about to be shown does not
  // count as visible yet.
  ShowWindow(bShow || bGroupVisible ? SW_SHOWNA : SW_HIDE);
  m_pContainerManager->ShowControlBar(pBar, bShow);
}

// The result says whether the group is visible, not whether something changed. FALSE also stands
// for the cases where nothing is checked: an inner slider, no manager, auto-hide mode or no
// window.
BOOL CKitSlider::CheckVisibility() {
  if (!m_bDefaultSlider || m_pContainerManager == nullptr || m_bAutoHideMode || m_hWnd == nullptr) return FALSE;
  const BOOL bVisible = m_pContainerManager->IsRootContainerVisible();
  // Both sides are reduced to plain truth values before the comparison, because a BOOL may be
  // nonzero without being TRUE. ShowWindow is called only when the two differ.
  if (((GetStyle() & WS_VISIBLE) != 0) != (bVisible != FALSE)) ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
  return bVisible;
}

// Does the clean-up that RemoveControlBar leaves undone while containers are still referenced or a
// pane remembers the slider. The slider goes only when its tree is empty and the reference counts
// add up to zero, and it may no longer exist on return.
void CKitSlider::CheckEmptyContainer() {
  if (m_pContainerManager == nullptr || !m_pContainerManager->IsEmpty() || m_pContainerManager->SumRefCounts() != 0)
    return;
  if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetParent()))
    pDockManager->RemoveControlBar(this);
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CKitSlider::CanFloatContainer() { return m_pContainerManager != nullptr && m_pContainerManager->CanFloat(); }

CKitDockingControlBar* CKitSlider::GetFirstBar() const {
  return m_pContainerManager != nullptr ? m_pContainerManager->GetFirstBar() : nullptr;
}

CRect CKitSlider::GetContainerRect() const {
  return m_pContainerManager != nullptr ? m_pContainerManager->GetWindowRect() : CRect();
}

// ---- Layout ----

HDWP CKitSlider::RepositionBars(CRect rectArea, HDWP hdwp) {
  CRect rectSlider = rectArea, rectGroup = rectArea;
  switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
      rectSlider.left = rectArea.right - m_nWidth;
      rectGroup.right = rectSlider.left;
      break;
    case CBRS_ALIGN_TOP:
      rectSlider.top = rectArea.bottom - m_nWidth;
      rectGroup.bottom = rectSlider.top;
      break;
    case CBRS_ALIGN_RIGHT:
      rectSlider.right = rectArea.left + m_nWidth;
      rectGroup.left = rectSlider.right;
      break;
    case CBRS_ALIGN_BOTTOM:
      rectSlider.bottom = rectArea.top + m_nWidth;
      rectGroup.top = rectSlider.bottom;
      break;
    default: break;
  }
  if (CWnd* pParent = GetParent()) {
    pParent->ScreenToClient(&rectSlider);
    pParent->ScreenToClient(&rectGroup);
  }
  // A deferred move can return a different handle, so the result replaces the old one and goes
  // back to the caller.
  hdwp = SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
  if (m_pContainerManager != nullptr) {
    // Panes that change place or size are drawn again there.
    CRect rectBefore = m_pContainerManager->GetWindowRect();
    // rectGroup is in the parent's client coordinates by now, so the old rectangle has to be
    // converted before the two are compared below.
    if (CWnd* pParent = GetParent(); pParent != nullptr && !rectBefore.IsRectEmpty())
      pParent->ScreenToClient(&rectBefore);
    m_pContainerManager->ResizeBarContainers(rectGroup, rectBefore != rectGroup);
  }
  return hdwp;
}

// Only the part of the offset across the slider counts: a vertical slider given (12, 5) moves by
// 12, and the 5 is ignored. The manager adjusts the panes first, then the docking layout is worked
// out again.
void CKitSlider::MoveSlider(CSize sizeOffset) {
  CWnd* pParent = GetParent();
  if (pParent == nullptr || m_hWnd == nullptr) return;
  CRect rect;
  GetWindowRect(&rect);
  pParent->ScreenToClient(&rect);
  int nOffset = 0;
  if (m_dwSliderStyle & SS_VERT) {
    nOffset = sizeOffset.cx;
    // A right-to-left parent counts its x from the right.
    if (pParent->GetExStyle() & WS_EX_LAYOUTRTL) nOffset = -nOffset;
    rect.OffsetRect(nOffset, 0);
  } else if (m_dwSliderStyle & SS_HORZ) {
    nOffset = sizeOffset.cy;
    rect.OffsetRect(0, nOffset);
  } else {
    return;
  }
  if (CKitBarContainerManager* pManager = GetContainerManager()) {
    HDWP hdwp = ::BeginDeferWindowPos(50);
    pManager->OnSliderMove(this, nOffset);
    if (hdwp != nullptr) ::EndDeferWindowPos(hdwp);
  }
  if (m_hWnd == nullptr) return;
  AdjustDockingLayout();
  if (m_hWnd == nullptr) return;
  // An inner slider stands where its container put it; a default slider where the frame's
  // layout put it, which is the shifted place unless a limit stopped it.
  if (!m_bDefaultSlider && m_pContainer == nullptr)
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// pt, the outline and the limits are all in screen coordinates. The outline is centred on pt and
// then pushed back inside the limits: with a thickness of 4, x = 101 gives 99 to 103, and a right
// limit of 102 shifts that to 98 to 102.
void CKitSlider::TrackTo(CPoint pt) {
  const int h = m_nWidth / 2;
  CRect rectNew = m_rectDrag;
  if (m_dwSliderStyle & SS_VERT) {
    rectNew.left = pt.x - h;
    rectNew.right = rectNew.left + m_nWidth;
    if (rectNew.left < m_rectLimit.left) rectNew.OffsetRect(m_rectLimit.left - rectNew.left, 0);
    if (rectNew.right > m_rectLimit.right) rectNew.OffsetRect(m_rectLimit.right - rectNew.right, 0);
  } else {
    rectNew.top = pt.y - h;
    rectNew.bottom = rectNew.top + m_nWidth;
    if (rectNew.top < m_rectLimit.top) rectNew.OffsetRect(0, m_rectLimit.top - rectNew.top);
    if (rectNew.bottom > m_rectLimit.bottom) rectNew.OffsetRect(0, m_rectLimit.bottom - rectNew.bottom);
  }
  if (rectNew == m_rectDrag) return;
  CWindowDC dc(nullptr);
  const CSize sizeBorder(h, h);
  // The outline is drawn by inverting pixels, so this one call removes the old one and draws the
  // new one. m_rectDrag must therefore match what is on the screen, or traces remain.
  dc.DrawDragRect(&rectNew, sizeBorder, &m_rectDrag, sizeBorder);
  m_rectDrag = rectNew;
}

void CKitSlider::StopTracking(BOOL bApply) {
  if (!m_bTracking) return;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  // The window stays put during the drag and only the outline moves, so the distance between them
  // is the whole offset. It has to be taken before m_rectDrag is emptied below.
  const CSize sizeOffset = m_rectDrag.TopLeft() - rectWindow.TopLeft();
  {
    // The outline goes: drawn once more against nothing.
    CWindowDC dc(nullptr);
    const int h = m_nWidth / 2;
    const CRect rectEmpty;
    dc.DrawDragRect(&rectEmpty, CSize(0, 0), &m_rectDrag, CSize(h, h));
  }
  m_rectDrag.SetRectEmpty();
  // Cleared before the capture is released and the slider moved, so a message handled during those
  // steps cannot end the same drag twice.
  m_bTracking = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (bApply) MoveSlider(sizeOffset);
  if (m_hWnd != nullptr)
    if (CKitBarContainerManager* pManager = GetContainerManager()) pManager->SetBarsFlag(FALSE);
}

LRESULT CKitSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT lResult = CKitBaseControlBar::WindowProc(message, wParam, lParam);
      // A result of -1 means that the window is refused, and then no cursors are needed.
      if (lResult != -1) LoadSliderCursors();
      return lResult;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        LoadSliderCursors();
        ::SetCursor(IsHorizontal() ? g_KitGlobalData.cursorSplitHorz : g_KitGlobalData.cursorSplitVert);
        return TRUE;
      }
      break;
    // The paint handler covers the whole client area from a memory bitmap, so erasing first would
    // only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect rect;
      GetClientRect(&rect);
      CKitMemDC memDC(dc, this);
      CKitVisualManager::GetInstance()->OnDrawSlider(&memDC.GetDC(), this, rect, m_bAutoHideMode);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!m_bTracking) {
        m_bTracking = TRUE;
        // The slider is only a few pixels thick; the capture keeps mouse messages coming once the
        // pointer has left it.
        SetCapture();
        GetWindowRect(&m_rectDrag);
        // Without a manager the limits stay at the slider's own rectangle, which leaves the
        // outline no room to move.
        m_rectLimit = m_rectDrag;
        const int h = m_nWidth / 2;
        {
          CWindowDC dc(nullptr);
          dc.DrawDragRect(&m_rectDrag, CSize(h, h), nullptr, CSize(h, h));
        }
        if (CKitBarContainerManager* pManager = GetContainerManager()) {
          pManager->GetMinMaxOffsets(this, m_nMinOffset, m_nMaxOffset, m_nStep);
          if (IsHorizontal()) {
            // The offsets are relative to the present place: a slider from 300 to 304 with offsets
            // of -100 and 150 may be dragged between 200 and 454.
            m_rectLimit.top = m_rectDrag.top + m_nMinOffset;
            m_rectLimit.bottom = m_rectDrag.bottom + m_nMaxOffset;
          } else {
            m_rectLimit.left = m_rectDrag.left + m_nMinOffset;
            m_rectLimit.right = m_rectDrag.right + m_nMaxOffset;
          }
          // Set for the length of the drag; StopTracking clears it again, whether the drag is
          // applied or cancelled.
          pManager->SetBarsFlag(TRUE);
        }
      }
      break;
    case WM_MOUSEMOVE:
      if (m_bTracking) {
        // The casts to short keep the sign. With the mouse captured, the pointer can be left of or
        // above the window, and 0xFFFB then means -5 and not 65531.
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        ClientToScreen(&pt);
        TrackTo(pt);
      }
      break;
    case WM_LBUTTONUP:
      if (m_bTracking) {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        ClientToScreen(&pt);
        // The place of release counts even if no mouse move was reported for it.
        TrackTo(pt);
      }
      StopTracking(TRUE);
      if (m_hWnd == nullptr) return 0;
      break;
    case WM_CANCELMODE: StopTracking(FALSE); break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && m_bTracking) {
        StopTracking(FALSE);
        return 0;
      }
      break;
    case WM_NCDESTROY: {
      // The container may name another slider by now, so its pointer is cleared only if it still
      // means this one.
      if (m_pContainer != nullptr && m_pContainer->m_pSlider == this) m_pContainer->m_pSlider = nullptr;
      m_pContainer = nullptr;
      delete m_pContainerManager;
      m_pContainerManager = nullptr;
      break;
    }
    default: break;
  }
  return CKitBaseControlBar::WindowProc(message, wParam, lParam);
}

// The object belongs to its window and goes with it, so it has to be allocated with new.
void CKitSlider::PostNcDestroy() { delete this; }

// The two halves must keep the same fields in the same order. Loading also creates the window, so
// Init must already have set the owner and the kind of slider. For a default slider the container
// tree follows its own fields.
void CKitSlider::Serialize(CArchive& ar) {
  CKitBaseControlBar::Serialize(ar);
  if (ar.IsStoring()) {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rect);
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    ar << (int)GetDlgCtrlID() << (int)m_nStep;
    ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
    ar << (int)bVisible << (DWORD)(m_dwSliderStyle | (bVisible ? WS_VISIBLE : 0)) << (int)m_nWidth;
    ar << (int)m_bDefaultSlider << (int)m_nMinOffset << (int)m_nMaxOffset;
    if (m_bDefaultSlider && m_pContainerManager != nullptr) m_pContainerManager->Serialize(ar);
    return;
  }
  int nID = 0, l = 0, t = 0, r = 0, b = 0, nVisible = 0, nWidth = 0, nDefault = 0;
  DWORD dwStyle = 0;
  ar >> nID >> m_nStep;
  ar >> l >> t >> r >> b;
  ar >> nVisible >> dwStyle >> nWidth >> nDefault >> m_nMinOffset >> m_nMaxOffset;
  // A group's slider is read where a group's slider is expected, an inner one inside a tree:
  // a record that says otherwise is damaged (a group read inside a group has no end).
  if ((nDefault != 0) != (m_bDefaultSlider != FALSE))
    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
  // Exactly one direction results: a record without the horizontal bit is read as vertical.
  m_dwSliderStyle = (dwStyle & SS_HORZ) != 0 ? SS_HORZ : SS_VERT;
  // A thickness read from a record stays within what a splitter can be.
  m_nWidth = std::clamp(nWidth, 1, 32);
  CRect rect(l, t, r, b);
  // Sides stored in reverse order are swapped, so that width and height do not come out negative.
  rect.NormalizeRect();
  // The emptied rectangle gets its thickness back below, so the window starts at the parent's
  // origin with no length.
  if (!SliderRectIsPlausible(rect)) rect.SetRectEmpty();
  // The thickness across comes from the rectangle.
  if (m_dwSliderStyle & SS_VERT)
    rect.right = rect.left + m_nWidth;
  else
    rect.bottom = rect.top + m_nWidth;
  const DWORD dwWindowStyle = m_dwSliderStyle | (nVisible != 0 ? WS_VISIBLE : 0);
  // CreateEx works out m_nWidth again from the rectangle, which is why the thickness had to be put
  // into it first.
  if (m_pOwner == nullptr || !CreateEx(0, dwWindowStyle, rect, m_pOwner, (UINT)nID))
    AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  // The tree is read last because CreateEx makes the manager that receives it.
  if (m_bDefaultSlider && m_pContainerManager != nullptr) m_pContainerManager->Serialize(ar);
}
