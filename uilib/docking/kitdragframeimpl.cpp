#include "uilib/docking/kitdragframeimpl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdummydockingcontrolbar.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitsmartdockingmanager.h"

namespace {

// Widths of the outline: the floating shape and the docked shape.
constexpr int kDragFrameWidth = 4;
constexpr int kDockedFrameWidth = 3;

// Whether the tabbed bar shows its tab strip: more than one visible tab, or one when single
// tabs are shown.
BOOL ShowsTabStrip(CKitBaseTabbedBar* pTabbedBar) {
  CKitBaseTabWnd* pTabs = pTabbedBar->GetUnderlyingTabWnd();
  if (!pTabs) return FALSE;
  const int nVisible = pTabs->GetVisibleTabsNum();
  return nVisible > 1 || (nVisible == 1 && !pTabs->IsHidingSingleTab());
}

}  // namespace

CKitDragFrameImpl::~CKitDragFrameImpl() {
  // An outline still on the screen goes with its owner.
  if (m_bDrawn || m_nInsertedTabID >= 0) EndDrawDragFrame(TRUE);
  if (m_pDummyBar) {
    if (m_pDummyBar->GetSafeHwnd()) m_pDummyBar->DestroyWindow();
    delete m_pDummyBar;
  }
}

CKitDummyDockingControlBar* CKitDragFrameImpl::PreviewPane() {
  if (m_pDummyBar && m_pDummyBar->GetSafeHwnd()) return m_pDummyBar;
  CWnd* pParent = CKitFrameDocking::CurrentInPlaceFrame;
  if (!pParent && m_pDraggedWnd) pParent = m_pDraggedWnd->GetTopLevelFrame();
  if (!pParent) return nullptr;
  delete m_pDummyBar;
  m_pDummyBar = new CKitDummyDockingControlBar;
  // A child that is never shown: it only holds the place of the tab.
  const DWORD dwLibraryStyle = KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE | KIT_CBRS_RESIZE | KIT_CBRS_CLOSE;
  if (!m_pDummyBar->CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), pParent,
                             CKitDummyDockingControlBar::kPreviewID, dwLibraryStyle)) {
    delete m_pDummyBar;
    m_pDummyBar = nullptr;
  }
  return m_pDummyBar;
}

void CKitDragFrameImpl::Init(CWnd* pDraggedWnd) {
  m_pDraggedWnd = pDraggedWnd;
  m_pDockManager = nullptr;
  if (!pDraggedWnd) return;
  if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pDraggedWnd)) {
    m_pDockManager = pMiniFrame->GetDockManager();
  } else if (auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, pDraggedWnd)) {
    CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if (pMiniFrame && pMiniFrame->GetDockManager()) m_pDockManager = pMiniFrame->GetDockManager();
    else m_pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pBar->GetDockSiteFrameWnd());
  }
}

void CKitDragFrameImpl::ResetState() {
  m_ptHot = CPoint(-1, -1);
  m_rectDrag.SetRectEmpty();
  m_rectExpectedDocked.SetRectEmpty();
  m_pOldTargetBar = nullptr;
  m_pTargetBar = nullptr;
  m_bDragStarted = FALSE;
}

void CKitDragFrameImpl::StartAt(CPoint ptScreen) {
  ResetState();
  m_ptHot = ptScreen;
}

void CKitDragFrameImpl::MoveDragFrame(BOOL bForce) {
  if (!m_pDraggedWnd || !m_pDockManager || !m_pDraggedWnd->GetSafeHwnd()) return;
  m_pOldTargetBar = nullptr;
  CPoint pt;
  ::GetCursorPos(&pt);
  CSize delta = pt - m_ptHot;
  if (m_rectDrag.IsRectEmpty() && !bForce && std::abs(delta.cx) < ::GetSystemMetrics(SM_CXDRAG) &&
      std::abs(delta.cy) < ::GetSystemMetrics(SM_CYDRAG)) {
    return;
  }
  const BOOL bSmart = IsSmartDocking();
  if (!m_bDragStarted) {
    m_bDragStarted = TRUE;
    // The outline is drawn over the screen while nothing repaints; the markers and the place
    // marker are windows that must repaint, so smart docking takes no lock.
    if (!bSmart) {
      m_pDockManager->LockUpdate(TRUE);
      m_bUpdateLocked = TRUE;
    }
  }

  const CRect rectLast = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
  const BOOL bFirst = m_rectDrag.IsRectEmpty();
  if (bFirst) {
    m_pDraggedWnd->GetWindowRect(&m_rectDrag);
    auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, m_pDraggedWnd);
    if (pBar && pBar->IsDocked()) {
      // A docked bar's outline has the size it floats at, under the press point.
      CRect rectFloat = pBar->GetRecentDockInfo().m_rectRecentFloatingRect;
      if (!rectFloat.IsRectEmpty()) {
        m_rectDrag.right = m_rectDrag.left + rectFloat.Width();
        m_rectDrag.bottom = m_rectDrag.top + rectFloat.Height();
      }
      if (!m_rectDrag.PtInRect(m_ptHot)) m_rectDrag.OffsetRect(m_ptHot.x - 5 - m_rectDrag.left, 0);
    }
  }

  CRect rectDocked;
  BOOL bDrawTab = FALSE;
  CKitControlBar* pTarget = nullptr;
  m_pDockManager->CalcExpectedDockedRect(m_pDraggedWnd, pt, rectDocked, bDrawTab, &pTarget);
  m_pTargetBar = pTarget;

  // A tab place shown on another bar, or no longer wanted, goes; the outline starts afresh.
  if (m_nInsertedTabID >= 0 && (pTarget != m_pWndOwnerTabPreview || !bDrawTab)) RemoveTabPreDocking();
  auto* pDraggedBar = DYNAMIC_DOWNCAST(CKitControlBar, m_pDraggedWnd);
  const BOOL bCanTab = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_pDraggedWnd) != nullptr ||
                       (pDraggedBar && pDraggedBar->CanBeTabbed());
  if (pTarget && bCanTab && bDrawTab && DYNAMIC_DOWNCAST(CKitDockingControlBar, pTarget)) {
    // While the tab place shows, nothing else is drawn.
    if (m_nInsertedTabID < 0) PlaceTabPreDocking(pTarget, bFirst);
    return;
  }

  m_rectDrag.OffsetRect(delta);
  m_ptHot = pt;
  m_rectExpectedDocked = rectDocked;

  CRect rectNew;
  int nWidth = kDockedFrameWidth;
  if (bSmart && rectDocked.IsRectEmpty()) {
    // Away from a marker the place marker shows nothing.
    m_pDockManager->GetSmartDockingManagerPermanent()->HidePlace();
    return;
  }
  if (rectDocked.IsRectEmpty()) {
    if (!m_rectDrag.PtInRect(pt)) {
      // The cursor lies on the outline: centred across it, 5 pixels below its top.
      m_rectDrag.OffsetRect(pt.x - m_rectDrag.Width() / 2 - m_rectDrag.left, pt.y - 5 - m_rectDrag.top);
    }
    rectNew = m_rectDrag;
    nWidth = kDragFrameWidth;
  } else {
    rectNew = rectDocked;
  }
  DrawFrame(rectLast, rectNew, bFirst || !m_bDrawn, nWidth, m_nOldThickness);
  m_nOldThickness = nWidth;
}

void CKitDragFrameImpl::EndDrawDragFrame(BOOL bClearRects) {
  // A tab place never stays on the screen once the drag has let the screen go.
  if (m_nInsertedTabID >= 0) RemoveTabPreDocking();
  if (IsSmartDocking()) m_pDockManager->GetSmartDockingManagerPermanent()->HidePlace();
  if (m_pDockManager && m_bDrawn) {
    const CRect rectLast = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    DrawFrame(nullptr, rectLast, TRUE, m_nOldThickness, m_nOldThickness);
    m_bDrawn = FALSE;
  }
  if (bClearRects) {
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pOldTargetBar = m_pTargetBar;
    m_pTargetBar = nullptr;
  }
  m_bDragStarted = FALSE;
  if (m_bUpdateLocked) {
    m_bUpdateLocked = FALSE;
    if (m_pDockManager) m_pDockManager->LockUpdate(FALSE);
  }
}

BOOL CKitDragFrameImpl::IsSmartDocking() const { return m_pDockManager && m_pDockManager->IsSmartDockingActive(); }

void CKitDragFrameImpl::DrawFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bNoLast, int nNewWidth, int nOldWidth) {
  if (IsSmartDocking()) {
    // The place marker shows where the bar goes instead of an outline.
    if (lpRectNew) m_pDockManager->GetSmartDockingManagerPermanent()->ShowPlace(*lpRectNew);
    return;
  }
  CWnd* pDesktop = CWnd::GetDesktopWindow();
  if (!pDesktop || !lpRectNew) return;
  CDC* pDC = pDesktop->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  if (!pDC) return;
  const CSize sizeNew(nNewWidth, nNewWidth);
  const CSize sizeOld(nOldWidth, nOldWidth);
  // Two steps when the widths differ: exclusive-or of the two frames would leave a trace.
  if (bNoLast || !lpRectOld) {
    pDC->DrawDragRect(lpRectNew, sizeNew, nullptr, sizeNew);
    m_bDrawn = !m_bDrawn;
  } else if (nNewWidth != nOldWidth) {
    pDC->DrawDragRect(lpRectOld, sizeOld, nullptr, sizeOld);
    pDC->DrawDragRect(lpRectNew, sizeNew, nullptr, sizeNew);
  } else {
    pDC->DrawDragRect(lpRectNew, sizeNew, lpRectOld, sizeOld);
  }
  pDesktop->ReleaseDC(pDC);
}

void CKitDragFrameImpl::PlaceTabPreDocking(CKitControlBar* pBar, BOOL bFirstTime) {
  if (m_nInsertedTabID >= 0 || !pBar || !DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar)) return;
  auto* pTabbedBar = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
  if (pTabbedBar && ShowsTabStrip(pTabbedBar)) {
    PlacePreviewTab(pTabbedBar, bFirstTime);
    return;
  }
  if (!bFirstTime && m_bDrawn) {
    const CRect rectLast = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    DrawFrame(nullptr, rectLast, TRUE, m_nOldThickness, m_nOldThickness);
  }
  DrawTabFrame(pBar, FALSE);
  m_pTargetBar = pBar;
  m_pWndOwnerTabPreview = pBar;
  m_nInsertedTabID = 1;
}

void CKitDragFrameImpl::PlacePreviewTab(CKitBaseTabbedBar* pTabbedBar, BOOL bFirstTime) {
  if (m_nInsertedTabID >= 0) return;
  CKitBaseTabWnd* pTabs = pTabbedBar->GetUnderlyingTabWnd();
  CKitDummyDockingControlBar* pPreview = PreviewPane();
  if (!pTabs || !pPreview) return;
  if (!bFirstTime && m_bDrawn) {
    const CRect rectLast = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    DrawFrame(nullptr, rectLast, TRUE, m_nOldThickness, m_nOldThickness);
  }
  // The tab reads as the dragged window: a floating frame's first visible bar, or the window.
  CString strCaption;
  CWnd* pNamed = m_pDraggedWnd;
  if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_pDraggedWnd)) {
    if (CKitBaseControlBar* pFirst = pMiniFrame->GetFirstVisibleBar()) pNamed = pFirst;
  }
  if (pNamed && pNamed->GetSafeHwnd()) pNamed->GetWindowText(strCaption);
  const int nTab = pTabs->AddTab(pPreview, strCaption, (UINT)-1, TRUE);
  if (nTab < 0) return;
  if (IsSmartDocking() && m_pDraggedWnd->GetSafeHwnd()) m_pDraggedWnd->ShowWindow(SW_HIDE);
  m_nInsertedTabID = nTab;
  m_bPreviewTab = TRUE;
  m_pTargetBar = pTabbedBar;
  m_pWndOwnerTabPreview = pTabbedBar;
}

void CKitDragFrameImpl::RemoveTabPreDocking(CKitControlBar* pBar) {
  if (m_nInsertedTabID < 0) return;
  if (!pBar) pBar = m_pWndOwnerTabPreview;
  auto* pTabbedBar = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
  if (m_bPreviewTab && pTabbedBar && pTabbedBar->GetSafeHwnd() && m_pDummyBar && m_pDummyBar->GetSafeHwnd()) {
    m_pDummyBar->ShowWindow(SW_HIDE);
    // The tab strip repaints without the preview while the update lock is off.
    if (m_bUpdateLocked && m_pDockManager) m_pDockManager->LockUpdate(FALSE);
    if (CKitBaseTabWnd* pTabs = pTabbedBar->GetUnderlyingTabWnd()) {
      const int nTab = pTabs->GetTabFromHwnd(m_pDummyBar->GetSafeHwnd());
      if (nTab >= 0) pTabs->RemoveTab(nTab);
    }
    if (m_bUpdateLocked && m_pDockManager) m_pDockManager->LockUpdate(TRUE);
  } else if (m_bTabFrameDrawn) {
    DrawTabFrame(pBar, TRUE);
  }
  if (m_bPreviewTab && IsSmartDocking() && m_pDraggedWnd && m_pDraggedWnd->GetSafeHwnd()) {
    m_pDraggedWnd->ShowWindow(SW_SHOWNA);
  }
  m_bPreviewTab = FALSE;
  m_nInsertedTabID = -1;
  m_pWndOwnerTabPreview = nullptr;
}

void CKitDragFrameImpl::DrawTabFrame(CKitControlBar* pBar, BOOL bErase) {
  if (bErase) {
    // Erased where it was drawn.
    if (!m_bTabFrameDrawn) return;
  } else {
    if (!pBar || !pBar->GetSafeHwnd() || m_bTabFrameDrawn) return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    const int nTabHeight = std::max(1, g_KitGlobalData.textHeightHorz);
    CRect rectTab(rectBar.left + 10, rectBar.bottom - nTabHeight, rectBar.left + 50, rectBar.bottom);
    if (rectTab.right >= rectBar.right) rectTab.right = rectBar.right - 4 - kDockedFrameWidth;
    m_rectTab = rectTab;
    m_rectTabBody = rectBar;
    m_rectTabBody.bottom = rectTab.top;
    // The joint: drawing it over the two outlines takes away the line between tab and body.
    m_rectTabJoint.SetRect(rectTab.left + kDockedFrameWidth, rectTab.top - kDockedFrameWidth,
                           rectTab.right - kDockedFrameWidth, rectTab.top + kDockedFrameWidth);
  }
  if (IsSmartDocking()) {
    CKitSmartDockingManager* pSDManager = m_pDockManager->GetSmartDockingManagerPermanent();
    if (bErase)
      pSDManager->HidePlace();
    else {
      const CRect rectBar(m_rectTabBody.left, m_rectTabBody.top, m_rectTabBody.right, m_rectTab.bottom);
      pSDManager->ShowTabbedPlace(rectBar, 10, m_rectTab.Width(), m_rectTab.Height());
    }
    m_bTabFrameDrawn = !bErase;
    return;
  }
  CWnd* pDesktop = CWnd::GetDesktopWindow();
  CDC* pDC = pDesktop ? pDesktop->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE) : nullptr;
  if (!pDC) return;
  const CSize size(kDockedFrameWidth, kDockedFrameWidth);
  for (const CRect* pRect : {&m_rectTabBody, &m_rectTab, &m_rectTabJoint}) {
    if (pRect->Width() > 0 && pRect->Height() > 0) pDC->DrawDragRect(pRect, size, nullptr, size);
  }
  pDesktop->ReleaseDC(pDC);
  m_bTabFrameDrawn = !bErase;
}
