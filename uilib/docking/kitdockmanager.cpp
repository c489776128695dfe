/*
 * Shares a frame window's client area among the bars docked to it and keeps track of its auto-hide
 * bars and floating mini frames. The order of m_lstControlBars is the order of layout:
 * AdjustDockingLayout walks it from the head, LayoutBar cuts a strip off the free rectangle for a
 * bar, and what remains becomes the client area bounds. The flags for restoring, adjusting and
 * recalculating hold layouts back while bars change in bulk or a layout is running. The lists hold
 * plain pointers, and a bar taken off is destroyed only on request.
 */
#include "uilib/docking/kitdockmanager.h"

#include <algorithm>

#include "platform/app/cmdtarget.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitframeservices.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitbarhooks.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitrebar.h"
#include "uilib/docking/kitrebarstate.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kitsmartdockingmanager.h"

IMPLEMENT_DYNAMIC(CKitDockManager, CObject)

BOOL CKitDockManager::m_bRestoringLayout = FALSE;
BOOL CKitDockManager::m_bSavingState = FALSE;
// The distance from a pane's edge within which the cursor counts as near it, used when docking
// works without the smart markers.
int CKitDockManager::m_nDockSensitivity = KIT_DOCK_SENSITIVITY;
int CKitDockManager::m_nDockingBarSlideMode = 1;
UINT CKitDockManager::m_nTimeOutBeforeDockingBarDock = 220;
UINT CKitDockManager::m_nTimeOutBeforeToolBarDock = 200;

namespace {

// Look selection sets the default docking mode, and the workspace holds layouts back while it
// loads one and keeps the frame's rebar bands, through the hooks the dock manager installs when
// the library starts.
BOOL SetDeferredLayout(BOOL bDefer) {
  // The former value is returned so that a caller can put it back when done; nested callers then
  // do not release a layout that an outer one still holds.
  BOOL bOld = CKitDockManager::m_bRestoringLayout;
  CKitDockManager::m_bRestoringLayout = bDefer;
  return bOld;
}

// The initialiser's effect is what counts: it fills the hook tables while the program's static
// objects are set up, before a frame exists. The two rebar lambdas also turn the arguments round,
// from path and frame to frame and path.
const bool g_bDockHooksInstalled = [] {
  g_KitVisualManagerHooks.pfnSetDockMode = &CKitDockManager::SetDockMode;
  g_KitFrameServices.pfnSetDeferredLayout = &SetDeferredLayout;
  g_KitFrameServices.pfnLoadRebarState = [](LPCSTR lpszPath, CFrameWnd* pFrame) { LoadRebarsState(pFrame, lpszPath); };
  g_KitFrameServices.pfnSaveRebarState = [](LPCSTR lpszPath, CFrameWnd* pFrame) { SaveRebarsState(pFrame, lpszPath); };
  return true;
}();

// The dock bars by id and side, in the order DockControlBar tries them for panes.
struct DockSide {
  UINT nID;
  // Besides the side this carries the border facing the client area, so it is masked with
  // CBRS_ALIGN_ANY before it serves as an alignment.
  DWORD dwSide;
};
constexpr DockSide kDockSides[] = {
    {KIT_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
    {KIT_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {KIT_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
    {KIT_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT},
};
// EnableDocking creates dock bars in this order, and earlier ones lie further out. In a client
// area of 800 by 600 a top bar of 30 spans the full 800, and a left bar gets the remaining 570 of
// height.
constexpr DWORD kSideOrder[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

CKitBaseControlBar* BarAt(const CObList& list, POSITION pos) {
  return static_cast<CKitBaseControlBar*>(list.GetAt(pos));
}

// The class must match exactly; a bar of a derived class does not pass. Without a filter
// everything does.
BOOL PassesFilter(CObject* pBar, CRuntimeClass* pRTCFilter) {
  return !pRTCFilter || pBar->GetRuntimeClass() == pRTCFilter;
}

// Reads the window's own style and not whether it can be seen, so a bar inside a hidden parent
// still counts as visible.
BOOL IsWindowVisibleNow(CWnd* pWnd) { return pWnd->GetSafeHwnd() && (pWnd->GetStyle() & WS_VISIBLE); }

}  // namespace

// The value is of no interest; reading it gives the hook installer's flag a use.
CKitDockManager::CKitDockManager() { (void)g_bDockHooksInstalled; }

// The smart docking manager is the one object deleted here; the listed bars and mini frames are
// not.
CKitDockManager::~CKitDockManager() { delete m_pSDManager; }

// ---- Process-wide docking mode ----

void CKitDockManager::SetDockMode(int nDockMode) {
  // Smart docking is stored together with immediate docking, so the mode is a set of bits: callers
  // test it with & and not by comparing for equality.
  g_nKitDefaultDockMode = nDockMode == KIT_DT_SMART ? (KIT_DT_SMART | KIT_DT_IMMEDIATE) : nDockMode;
}

int CKitDockManager::GetDockMode() { return g_nKitDefaultDockMode; }

// ---- Creating dock bars ----

BOOL CKitDockManager::Create(CFrameWnd* pFrame) {
  // Has to come before dock bars are added: without a frame AddDockBar fails and
  // AdjustDockingLayout returns at once.
  m_pParentWnd = pFrame;
  return TRUE;
}

// Can be called again with more sides, since a side that already has its bar is skipped. A side's
// bit is set only after its bar exists, so after a failure the earlier sides stay enabled and a
// later call tries the rest.
BOOL CKitDockManager::EnableDocking(DWORD dwDockStyle) {
  for (DWORD dwSide : kSideOrder) {
    if (!(dwDockStyle & dwSide) || (m_dwEnabledDockBars & dwSide)) continue;
    if (!AddDockBar(dwSide, RUNTIME_CLASS(CKitDockBar))) return FALSE;
    m_dwEnabledDockBars |= dwSide;
  }
  AdjustDockingLayout();
  return TRUE;
}

BOOL CKitDockManager::AddDockBar(DWORD dwAlignment, CRuntimeClass* pDockBarClass, CKitDockBar** ppTargetDockBar) {
  if (ppTargetDockBar) *ppTargetDockBar = nullptr;
  if (!m_pParentWnd || !pDockBarClass) return FALSE;
  auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pDockBarClass->CreateObject());
  if (!pDockBar) return FALSE;
  // Created with no size; the layout gives it its length, and its rows give it its thickness.
  if (!pDockBar->Create(dwAlignment, CRect(0, 0, 0, 0), m_pParentWnd, 0)) {
    delete pDockBar;
    return FALSE;
  }
  m_lstControlBars.AddTail(pDockBar);
  if (ppTargetDockBar) *ppTargetDockBar = pDockBar;
  return TRUE;
}

// ---- The bar lists ----

BOOL CKitDockManager::AddControlBar(CKitBaseControlBar* pWnd, BOOL bTail, BOOL bAutoHide,
                                    BOOL bInsertForOuterEdge) {
  if (!pWnd) return FALSE;
  CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
  // A bar listed twice would be given room twice, so a second entry is refused. Callers that want
  // to move a bar remove it first.
  if (list.Find(pWnd)) return FALSE;
  if (bTail) {
    list.AddTail(pWnd);
  } else if (bInsertForOuterEdge) {
    // Places the bar in front of the first one that can be attached, which puts it outside the
    // panes but inside the bars before them. With X, A and B listed, and only A and B attachable,
    // the result is X, new, A, B. If none is attachable the bar goes last.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      POSITION posCur = pos;
      if (BarAt(list, posCur)->CanBeAttached()) {
        list.InsertBefore(posCur, pWnd);
        return TRUE;
      }
      list.GetNext(pos);
    }
    list.AddTail(pWnd);
    return TRUE;
  } else {
    list.AddHead(pWnd);
  }
  pWnd->SetDockSiteFrameWnd(m_pParentWnd);
  return TRUE;
}

// Puts a bar next to one already listed, which fixes how far out it lies. FALSE for a listed bar
// or an unlisted target lets callers fall back on AddControlBar. The bar's docking frame is not
// set here, as AddControlBar does at its end.
BOOL CKitDockManager::InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  if (!pBar || m_lstControlBars.Find(pBar)) return FALSE;
  POSITION pos = m_lstControlBars.Find(pTarget);
  if (!pos) return FALSE;
  if (bAfter) m_lstControlBars.InsertAfter(pos, pBar);
  else m_lstControlBars.InsertBefore(pos, pBar);
  return TRUE;
}

// Takes a bar off its list and, if asked, destroys it, lays the frame out or puts another bar in
// its position. If the bar was not listed, a replacement is still added at the tail and the other
// requests are dropped.
void CKitDockManager::RemoveControlBar(CKitBaseControlBar* pWnd, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                       CKitBaseControlBar* pBarReplacement) {
  CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
  POSITION pos = list.Find(pWnd);
  if (pBarReplacement) {
    if (!pos) {
      list.AddTail(pBarReplacement);
      return;
    }
    // The replacement goes in right behind the old bar before that is removed, so it inherits the
    // position and with it the place in the layout.
    list.InsertAfter(pos, pBarReplacement);
  }
  if (!pos) return;
  // Off the list before its window is destroyed, so messages handled during the destruction do not
  // find a dying bar there.
  list.RemoveAt(pos);
  if (bDestroy && pWnd->GetSafeHwnd()) pWnd->DestroyWindow();
  if (bAdjustLayout) AdjustDockingLayout();
}

BOOL CKitDockManager::AddMiniFrame(CWnd* pMiniFrame) {
  if (!pMiniFrame || m_lstMiniFrames.Find(pMiniFrame)) return FALSE;
  m_lstMiniFrames.AddTail(pMiniFrame);
  return TRUE;
}

BOOL CKitDockManager::RemoveMiniFrame(CWnd* pMiniFrame) {
  POSITION pos = m_lstMiniFrames.Find(pMiniFrame);
  if (!pos) return FALSE;
  m_lstMiniFrames.RemoveAt(pos);
  return TRUE;
}

void CKitDockManager::ResortMiniFramesForZOrder() {
  if (m_lstMiniFrames.IsEmpty()) return;
  auto* pFirst = static_cast<CWnd*>(m_lstMiniFrames.GetHead());
  HWND hFirst = pFirst->GetSafeHwnd();
  // The first frame's parent names the level at which the windows are walked; without a window
  // there is nothing to sort by.
  HWND hParent = hFirst ? ::GetParent(hFirst) : nullptr;
  if (!hParent) return;
  CObList lstSorted;
  // GW_HWNDFIRST starts at the topmost window and GW_HWNDNEXT goes down from there, so the frame
  // lying on top ends up first in the list.
  for (HWND h = ::GetWindow(hParent, GW_HWNDFIRST); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) {
      const POSITION posCur = pos;
      auto* pWnd = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
      // A found frame is moved over and the search stops, as one window has one entry. Removing
      // posCur is possible because pos has already gone on to the next entry.
      if (pWnd->GetSafeHwnd() != h) continue;
      lstSorted.AddTail(pWnd);
      m_lstMiniFrames.RemoveAt(posCur);
      break;
    }
  }
  // A frame living at another level (or with no window yet) stays listed, after the others.
  lstSorted.AddTail(&m_lstMiniFrames);
  m_lstMiniFrames.RemoveAll();
  m_lstMiniFrames.AddTail(&lstSorted);
}

void CKitDockManager::AddHiddenMDITabbedBar(CKitBaseControlBar* pBar) {
  // Kept as a handle and not as a pointer, so a bar destroyed meanwhile leaves a number behind and
  // no pointer to freed memory.
  if (pBar && pBar->GetSafeHwnd()) m_lstHiddenMDITabbedBars.AddTail(pBar->GetSafeHwnd());
}

void CKitDockManager::RemoveHiddenMDITabbedBar(CKitBaseControlBar* pBar) {
  if (!pBar) return;
  if (POSITION pos = m_lstHiddenMDITabbedBars.Find(pBar->GetSafeHwnd())) m_lstHiddenMDITabbedBars.RemoveAt(pos);
}

// ---- Finding bars ----

CKitBaseControlBar* CKitDockManager::FindBarByID(UINT uiBarId, BOOL bSearchMiniFrames) {
  // An auto-hide slider stands for its pane.
  for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos;) {
    auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_lstAutoHideBars.GetNext(pos));
    CKitDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
    if (pPane != nullptr && pPane->GetSafeHwnd() && (UINT)pPane->GetDlgCtrlID() == uiBarId) return pPane;
  }
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_lstControlBars.GetNext(pos));
    // A bar's own id is compared first, then what it contains: the rows of a dock bar or the child
    // windows of a rebar. The first match ends the search, so auto-hide panes win over docked bars
    // and docked bars over floating ones.
    if (pBar->GetSafeHwnd() && (UINT)pBar->GetDlgCtrlID() == uiBarId) return pBar;
    if (auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pBar)) {
      if (CKitControlBar* pFound = pDockBar->FindBarByID(uiBarId)) return pFound;
    } else if (pBar->IsKindOf(RUNTIME_CLASS(CKitReBar)) && pBar->GetSafeHwnd()) {
      if (auto* pChild = DYNAMIC_DOWNCAST(CKitBaseControlBar, pBar->GetDlgItem((int)uiBarId))) return pChild;
    }
  }
  if (!bSearchMiniFrames) return nullptr;
  for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) {
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_lstMiniFrames.GetNext(pos));
    if (auto* pMulti = pMiniFrame ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pMiniFrame) : nullptr) {
      // Every pane of a frame of several panes, and the tabs of its tabbed bars.
      const CObList& panes = pMulti->GetContainerManager().GetBars();
      for (POSITION posPane = panes.GetHeadPosition(); posPane;) {
        auto* pPane = static_cast<CKitBaseControlBar*>(panes.GetNext(posPane));
        if (pPane->GetSafeHwnd() && (UINT)pPane->GetDlgCtrlID() == uiBarId) return pPane;
        auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pPane);
        auto* pTab = pTabbed ? DYNAMIC_DOWNCAST(CKitBaseControlBar, pTabbed->FindBarByID(uiBarId)) : nullptr;
        if (pTab) return pTab;
      }
      continue;
    }
    // A mini frame of the simple kind is asked for its one bar only.
    CKitBaseControlBar* pBar = pMiniFrame ? pMiniFrame->GetControlBar() : nullptr;
    if (pBar && pBar->GetSafeHwnd() && (UINT)pBar->GetDlgCtrlID() == uiBarId) return pBar;
  }
  return nullptr;
}

CKitDockBar* CKitDockManager::FindDockBar(DWORD dwAlignment, BOOL bOuter) {
  // Where two dock bars share a side, the one nearer the head of the list lies further out.
  // Walking from the head therefore finds the outer one, from the tail the inner one.
  POSITION pos = bOuter ? m_lstControlBars.GetHeadPosition() : m_lstControlBars.GetTailPosition();
  while (pos) {
    CObject* pObj = bOuter ? m_lstControlBars.GetNext(pos) : m_lstControlBars.GetPrev(pos);
    auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pObj);
    if (pDockBar && pDockBar->GetCurrentAlignment() == (dwAlignment & CBRS_ALIGN_ANY)) return pDockBar;
  }
  return nullptr;
}

CKitDockBar* CKitDockManager::FindDockBarByControlBar(CKitControlBar* pTargetBar) {
  if (!pTargetBar || !pTargetBar->GetSafeHwnd()) return nullptr;
  const UINT nID = (UINT)pTargetBar->GetDlgCtrlID();
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, m_lstControlBars.GetNext(pos));
    // The id narrows the search, and comparing the pointers rules out another bar that happens to
    // have the same id.
    if (pDockBar && pDockBar->FindBarByID(nID) == pTargetBar) return pDockBar;
  }
  return nullptr;
}

void CKitDockManager::GetControlBarList(CObList& lstBars, BOOL bIncludeAutoHide, CRuntimeClass* pRTCFilter,
                                        BOOL bIncludeTabs) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    CObject* pObj = m_lstControlBars.GetNext(pos);
    // The bars in a dock bar's rows are gathered before the dock bar itself. The filter applies to
    // each separately, so a filter for toolbars leaves the dock bar out but not its contents.
    if (auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pObj)) {
      const CObList& rows = pDockBar->GetRows();
      for (POSITION posRow = rows.GetHeadPosition(); posRow;) {
        const CObList& bars = static_cast<CKitDockBarRow*>(rows.GetNext(posRow))->GetControlBarList();
        for (POSITION posBar = bars.GetHeadPosition(); posBar;) {
          CObject* pBar = bars.GetNext(posBar);
          if (PassesFilter(pBar, pRTCFilter)) lstBars.AddTail(pBar);
        }
      }
    }
    if (PassesFilter(pObj, pRTCFilter)) lstBars.AddTail(pObj);
  }
  if (bIncludeAutoHide) {
    // The first pane of each auto-hide slider.
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos;) {
      auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_lstAutoHideBars.GetNext(pos));
      CObject* pObj = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
      if (pObj != nullptr && PassesFilter(pObj, pRTCFilter)) lstBars.AddTail(pObj);
    }
  }
  // Last the floating bars, from the mini frames' list of the bars they host: only those of
  // this frame's own mini frames.
  CObList lstFloating;
  CKitMiniFrameWnd::GetFloatingBars(lstFloating, pRTCFilter, bIncludeTabs);
  for (POSITION pos = lstFloating.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(lstFloating.GetNext(pos));
    CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    // The register of floating bars is shared by the frames of the process, hence the check
    // against this manager's own mini frames. A bar gathered above is not added a second time.
    if (pMiniFrame != nullptr && m_lstMiniFrames.Find(pMiniFrame) != nullptr && lstBars.Find(pBar) == nullptr)
      lstBars.AddTail(pBar);
  }
}

// ---- Docking ----

void CKitDockManager::DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  if (!pBar || m_lstControlBars.IsEmpty()) return;
  // The bar leaves its old place with the layout held back; the docking that follows sets its new
  // position.
  pBar->UndockControlBar(TRUE);
  // A bar that can neither change size nor float has no use for a dock bar's rows, so it gets a
  // strip of the frame directly.
  if (!pBar->CanBeResized() && !pBar->CanFloat()) {
    AddControlBar(pBar);
    return;
  }
  if (pBar->AllowsDynamicInsert()) {
    // Panes dock straight to a frame side.
    if (nDockBarID == 0) {
      // An id of 0 names no side, so the pane keeps the side it is aligned to now.
      pBar->DockToFrameSide(pBar->GetCurrentAlignment(), lpRect, 1);
      return;
    }
    for (const DockSide& side : kDockSides) {
      // A named side counts only if the pane is enabled for it; if not, the pane is left undocked.
      if (side.nID == nDockBarID && (pBar->GetEnabledAlignment() & side.dwSide & CBRS_ALIGN_ANY)) {
        pBar->DockToFrameSide(side.dwSide & CBRS_ALIGN_ANY, lpRect, 1);
        return;
      }
    }
    return;
  }
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, m_lstControlBars.GetNext(pos));
    // An id of 0 lets each dock bar in turn have a try, so list order decides. After EnableDocking
    // that means top before bottom, left and right.
    if (!pDockBar || (nDockBarID != 0 && pDockBar->GetDockBarID() != nDockBarID)) continue;
    if (!pBar->CanBeDockedTo(pDockBar) || !pDockBar->CanAcceptBar(pBar)) continue;
    // If this dock bar turns the bar down after all, the loop goes on to the next suitable one.
    if (pBar->DockToBar(pDockBar, lpRect, KIT_DM_RECT)) {
      pBar->Invalidate();
      return;
    }
  }
}

BOOL CKitDockManager::DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf) {
  // Only bars that live in dock bar rows line up this way (panes dock to the frame).
  if (!pBar || !pLeftOf || pBar->AllowsDynamicInsert() || pLeftOf->AllowsDynamicInsert()) return FALSE;
  // Looked up before the bar is undocked, so when pLeftOf is in no dock bar the call fails and
  // pBar keeps its place.
  CKitDockBar* pDockBar = FindDockBarByControlBar(pLeftOf);
  if (!pDockBar) return FALSE;
  pBar->UndockControlBar(TRUE);
  return pDockBar->DockControlBarLeftOf(pBar, pLeftOf);
}

// ---- Layout ----

void CKitDockManager::FitBarRectToBounds(const CRect& rectBounds, CRect& rectBar, DWORD dwAlignment, BOOL /*bHorz*/,
                                         BOOL bResizable) {
  // Only the thickness across the docking edge is taken from the bar; position and length come
  // from the bounds. In bounds of 800 by 600, a bar 50 high at the bottom becomes 0, 550, 800,
  // 600.
  const int cx = rectBar.Width();
  const int cy = rectBar.Height();
  switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
      rectBar = CRect(rectBounds.left, rectBounds.top, rectBounds.right, rectBounds.top + cy);
      // A resizable bar is cut to the room there is, while a fixed one keeps its thickness and
      // sticks out. With 600 of height and a bar of 700, the resizable one ends at 600.
      if (bResizable && rectBar.bottom > rectBounds.bottom) rectBar.bottom = rectBounds.bottom;
      break;
    case CBRS_ALIGN_LEFT:
      rectBar = CRect(rectBounds.left, rectBounds.top, rectBounds.left + cx, rectBounds.bottom);
      if (bResizable && rectBar.right > rectBounds.right) rectBar.right = rectBounds.right;
      break;
    case CBRS_ALIGN_RIGHT:
      rectBar = CRect(rectBounds.right - cx, rectBounds.top, rectBounds.right, rectBounds.bottom);
      if (bResizable && rectBar.left < rectBounds.left) rectBar.left = rectBounds.left;
      break;
    // Serves the bottom side and also an alignment that names no side.
    default:
      rectBar = CRect(rectBounds.left, rectBounds.bottom - cy, rectBounds.right, rectBounds.bottom);
      if (bResizable && rectBar.top < rectBounds.top) rectBar.top = rectBounds.top;
      break;
  }
}

// With FALSE from here, the tests on it in layout and print preview leave the ordinary course
// unchanged.
BOOL CKitDockManager::IsInPlaceActive() const { return FALSE; }

// Gives one bar its strip along its side of rectFree and takes that strip off, so the next bar
// gets what is left. rectFree is in screen coordinates, and hdwp is replaced by what each deferred
// move returns.
void CKitDockManager::LayoutBar(CKitBaseControlBar* pBar, CRect& rectFree, HDWP& hdwp) {
  CRect rect;
  pBar->GetWindowRect(&rect);
  const DWORD dwAlignment = pBar->GetCurrentAlignment();
  const BOOL bHorz = pBar->IsHorizontal();
  const BOOL bResizable = pBar->CanBeResized();
  // The bar states its own size, of which only the thickness survives: FitBarRectToBounds
  // stretches the other direction to the free room and sets the position.
  CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
  if (bHorz) {
    if (dwAlignment & CBRS_ALIGN_TOP) rect.bottom = rect.top + size.cy;
    else rect.top = rect.bottom - size.cy;
  } else {
    if (dwAlignment & CBRS_ALIGN_LEFT) rect.right = rect.left + size.cx;
    else rect.left = rect.right - size.cx;
  }
  FitBarRectToBounds(rectFree, rect, dwAlignment, bHorz, bResizable);

  if (auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pBar)) {
    // Rows are arranged for the new length before the window takes it. With no length there is
    // nothing to arrange them in.
    if ((bHorz ? rect.Width() : rect.Height()) > 0) {
      pDockBar->RepositionRows(CRect(0, 0, rect.Width(), rect.Height()));
    }
  }
  CRect rectInParent = rect;
  if (CWnd* pParent = pBar->GetParent()) pParent->ScreenToClient(&rectInParent);
  // A default slider places itself and the group of panes beside it.
  auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, pBar);
  if (pSlider != nullptr && pSlider->IsDefault()) {
    // The slider receives the screen rectangle, where the other bars are given coordinates in
    // their parent. Moving it as an ordinary bar would leave its panes behind.
    hdwp = pSlider->RepositionBars(rect, hdwp);
  } else {
    hdwp = pBar->SetWindowPos(nullptr, rectInParent.left, rectInParent.top, rectInParent.Width(), rectInParent.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
  }

  switch (dwAlignment & CBRS_ALIGN_ANY) {
    // A top bar of 30 moves the free top from 0 to 30, so the next top bar starts below it and a
    // left bar is 30 shorter.
    case CBRS_ALIGN_TOP: rectFree.top += rect.Height(); break;
    case CBRS_ALIGN_BOTTOM: rectFree.bottom -= rect.Height(); break;
    case CBRS_ALIGN_LEFT: rectFree.left += rect.Width(); break;
    default: rectFree.right -= rect.Width(); break;
  }
}

// Lays out the frame's bars in list order and works out the client area bounds and the outer edge.
// A caller's hdwp is filled but not ended here; a batch opened in this call is ended in it.
void CKitDockManager::AdjustDockingLayout(HDWP hdwp) {
  // Moving windows can bring control back here, and the adjusting flag turns such nested calls
  // away. The restoring flag lets callers change many bars and pay for one layout afterwards.
  if (m_bRestoringLayout || m_bAdjustingBarLayout || !m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return;
  // A rectangle set in m_rectInPlace takes the place of the client area; an empty one means the
  // whole client area.
  CRect rectClient = m_rectInPlace;
  if (rectClient.IsRectEmpty()) m_pParentWnd->GetClientRect(&rectClient);
  // Stored before the next test, so the bounds are usable even while no bar is listed or layouts
  // are switched off.
  m_rectClientAreaBounds = rectClient;
  CFrameWnd* pTop = m_pParentWnd->GetTopLevelFrame();
  // A minimised frame has no useful client area, and laying out in it would squash the resizable
  // bars.
  if (!m_bEnableAdjustLayout || m_lstControlBars.IsEmpty() || (pTop ? pTop : m_pParentWnd)->IsIconic()) return;

  const CRect rectOuterOld = m_rectOuterEdgeBounds;
  m_bAdjustingBarLayout = TRUE;
  HDWP hdwpOwn = nullptr;
  // Collecting the moves lets the windows change place together and not one by one. The count is
  // only a first estimate, because Windows enlarges the batch when needed. In print preview the
  // bars are moved directly.
  if (!hdwp && !m_bIsPrintPreviewMode) hdwpOwn = hdwp = ::BeginDeferWindowPos(m_lstControlBars.GetCount());

  CRect rectFree = rectClient;
  // LayoutBar compares with GetWindowRect, so the free rectangle is kept in screen coordinates
  // until the loop is done.
  m_pParentWnd->ClientToScreen(&rectFree);

  // The outer edge lies after the last dock bar of the list.
  POSITION posLastDockBar = nullptr;
  for (POSITION pos = m_lstControlBars.GetTailPosition(); pos && pos != m_lstControlBars.GetHeadPosition();) {
    POSITION posCur = pos;
    if (m_lstControlBars.GetPrev(pos)->IsKindOf(RUNTIME_CLASS(CKitDockBar))) {
      posLastDockBar = posCur;
      break;
    }
  }
  // When the search finds no dock bar the tail stands in, and the outer edge is then the same as
  // the final free area.
  if (!posLastDockBar) posLastDockBar = m_lstControlBars.GetTailPosition();

  CRect rectOuter;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    POSITION posCur = pos;
    CKitBaseControlBar* pBar = BarAt(m_lstControlBars, posCur);
    // The position moves on before the bar is laid out, and posCur keeps the present one for the
    // comparison below.
    m_lstControlBars.GetNext(pos);
    if (!pBar->GetSafeHwnd()) continue;
    const BOOL bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    // A hidden bar usually takes no room. Exceptions are dock bars outside preview and in-place
    // hiding, and bars that are neither a CKitControlBar nor a slider.
    BOOL bLayOut = bVisible;
    if (!bVisible) {
      if (pBar->IsKindOf(RUNTIME_CLASS(CKitDockBar))) {
        bLayOut = !m_bIsPrintPreviewMode && !IsInPlaceActive() && !m_bHideInPlace;
      } else {
        bLayOut = !pBar->IsKindOf(RUNTIME_CLASS(CKitControlBar)) && !pBar->IsKindOf(RUNTIME_CLASS(CKitSlider));
      }
    }
    if (auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar)) {
      // A group's slider lays its panes out; a pane floating, on a tab or in a document window
      // takes no room of the frame's.
      if (pPane->GetDefaultSlider() || pPane->GetParent() != m_pParentWnd) bLayOut = FALSE;
    }
    if (bLayOut) LayoutBar(pBar, rectFree, hdwp);
    // Taken after this bar has had its strip, also when the bar itself was skipped, so the outer
    // edge lies just inside the dock bars.
    if (posCur == posLastDockBar) rectOuter = rectFree;
  }

  m_rectClientAreaBounds = rectFree;
  m_pParentWnd->ScreenToClient(&m_rectClientAreaBounds);
  // An empty outer area would give auto-hide panes no room to slide in, so the final free area is
  // used.
  if (rectOuter.IsRectEmpty() || IsInPlaceActive()) rectOuter = rectFree;
  m_rectOuterEdgeBounds = rectOuter;
  m_pParentWnd->ScreenToClient(&m_rectOuterEdgeBounds);
  // Slid-out auto-hide panes go when the outer edge moved.
  if (m_rectOuterEdgeBounds != rectOuterOld) HideAutoHideBars(nullptr, TRUE);

  // The collected moves take effect here. A deferral that failed on the way leaves hdwp null, and
  // then there is nothing to end.
  if (hdwpOwn && hdwp) ::EndDeferWindowPos(hdwp);
  // The corners between auto-hide dock bars, from the windows where they now are.
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    // Two passes: the offsets are cleared on all auto-hide dock bars before one is worked out, so
    // no calculation meets a value from the last layout.
    if (auto* pAutoHideDockBar = DYNAMIC_DOWNCAST(CKitAutoHideDockBar, m_lstControlBars.GetNext(pos))) {
      pAutoHideDockBar->SetOffsetLeft(0);
      pAutoHideDockBar->SetOffsetRight(0);
    }
  }
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    if (auto* pAutoHideDockBar = DYNAMIC_DOWNCAST(CKitAutoHideDockBar, m_lstControlBars.GetNext(pos))) {
      AdjustAutoHideDockBarOffsets(pAutoHideDockBar);
    }
  }
  // Released last, so whatever the moves and offsets set off has been turned away by then.
  m_bAdjustingBarLayout = FALSE;
}

void CKitDockManager::RecalcLayout(BOOL /*bNotify*/) {
  // The m_bRecalcLayout flag stops a bar's own recalculation from starting this one again. Nothing
  // is queued, so a request that arrives while layouts are held back is dropped.
  if (m_bRestoringLayout || m_bRecalcLayout || m_bSizeFrame || !m_bEnableAdjustLayout) return;
  m_bRecalcLayout = TRUE;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    CKitBaseControlBar* pBar = static_cast<CKitBaseControlBar*>(m_lstControlBars.GetNext(pos));
    // The bars settle their insides first, since the sizes they then report are what the frame's
    // layout works with. While bars are hidden for in-place editing, hidden ones are passed over.
    if (!m_bHideInPlace || pBar->IsVisible()) pBar->RecalcLayout();
  }
  AdjustDockingLayout();
  m_bRecalcLayout = FALSE;
}

void CKitDockManager::RecalcDockBars() {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    if (auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, m_lstControlBars.GetNext(pos))) pDockBar->FixupVirtualRects();
  }
  AdjustDockingLayout();
}

void CKitDockManager::RefreshBarFrames() {
  // With no move, size or order change, SWP_FRAMECHANGED is left to do its work: Windows asks each
  // window to work out its borders and caption again.
  const UINT nFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    CWnd* pWnd = static_cast<CWnd*>(m_lstControlBars.GetNext(pos));
    // The qualified call goes to the plain window function, past whatever a bar class puts in its
    // place.
    if (pWnd->GetSafeHwnd()) pWnd->CWnd::SetWindowPos(nullptr, 0, 0, 0, 0, nFlags);
  }
  for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) {
    CWnd* pWnd = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
    if (pWnd->GetSafeHwnd()) pWnd->SetWindowPos(nullptr, 0, 0, 0, 0, nFlags);
  }
}

BOOL CKitDockManager::AdjustRectToClientArea(CRect& rectResult, DWORD dwAlignment) {
  // A pane may take at most this percentage of the client area across its side. Were it 50 with a
  // height of 600, the limit would be 300: a pane of 400 at the top is cut to 300 with TRUE, one
  // of 200 is left alone with FALSE.
  const int nPercent = g_KitGlobalData.maxDockCoverPercent;
  const BOOL bRTL = m_pParentWnd && m_pParentWnd->GetSafeHwnd() && (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL);
  if (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) {
    const int nLimit = m_rectClientAreaBounds.Height() * nPercent / 100;
    if (rectResult.Height() < nLimit) return FALSE;
    // The edge the pane is docked by stays put and the inner edge moves.
    if (dwAlignment & CBRS_ALIGN_TOP) rectResult.bottom = rectResult.top + nLimit;
    else rectResult.top = rectResult.bottom - nLimit;
    return TRUE;
  }
  if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
    const int nLimit = m_rectClientAreaBounds.Width() * nPercent / 100;
    if (rectResult.Width() < nLimit) return FALSE;
    // In a right-to-left frame the horizontal axis is mirrored, so left docking holds the right
    // edge of the rectangle and right docking the left one.
    const BOOL bKeepLeft = ((dwAlignment & CBRS_ALIGN_LEFT) != 0) != bRTL;
    if (bKeepLeft) rectResult.right = rectResult.left + nLimit;
    else rectResult.left = rectResult.right - nLimit;
    return TRUE;
  }
  return FALSE;
}

void CKitDockManager::BringBarsToTop(DWORD dwAlignment, BOOL bExcludeDockedBars) {
  dwAlignment &= CBRS_ALIGN_ANY;
  // Walked from the tail, so the bars at the head are raised last and end up on top.
  for (POSITION pos = m_lstControlBars.GetTailPosition(); pos;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_lstControlBars.GetPrev(pos));
    if (bExcludeDockedBars) {
      // Only the unbroken run of control bars and sliders at the tail is left out. The first bar
      // of another kind switches the test off, and the bars before it are raised whatever their
      // kind.
      if (pBar->IsKindOf(RUNTIME_CLASS(CKitControlBar)) || pBar->IsKindOf(RUNTIME_CLASS(CKitSlider))) continue;
      bExcludeDockedBars = FALSE;
    }
    if (pBar->GetSafeHwnd() && (dwAlignment == 0 || pBar->GetCurrentAlignment() == dwAlignment)) {
      pBar->BringWindowToTop();
    }
  }
}

BOOL CKitDockManager::SendMessageToMiniFrames(UINT uMessage, WPARAM wParam, LPARAM lParam) {
  for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) {
    // The position has already gone on to the next frame when the message is sent, so a frame may
    // take itself off the list while handling it.
    CWnd* pWnd = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
    if (pWnd->GetSafeHwnd()) pWnd->SendMessage(uMessage, wParam, lParam);
  }
  return TRUE;
}

void CKitDockManager::LockUpdate(BOOL bLock) {
  // Recorded even when the frame has no window yet; only the locking itself needs one.
  m_bLockUpdate = bLock;
  if (!m_pParentWnd || !m_pParentWnd->GetSafeHwnd()) return;
  auto lockOne = [bLock](CWnd* pWnd) {
    if (!pWnd->GetSafeHwnd()) return;
    if (bLock) {
      // Painting still due is discarded first, so the update that follows finds nothing left to
      // draw before the lock.
      pWnd->ValidateRect(nullptr);
      pWnd->UpdateWindow();
      pWnd->LockWindowUpdate();
    } else {
      // Unlocking repaints the frame and its children; validating afterwards would leave
      // them unpainted.
      pWnd->UnlockWindowUpdate();
    }
  };
  lockOne(m_pParentWnd);
  for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) lockOne(static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos)));
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    lockOne(static_cast<CWnd*>(m_lstControlBars.GetNext(pos)));
  }
}

// ---- Hiding and showing ----

void CKitDockManager::SetPrintPreviewMode(BOOL bPreview, void* /*pState*/) {
  if (bPreview) {
    // A second request while preview is on must not clear the list: the bars are hidden by then,
    // would not be found again and would stay hidden after preview.
    if (!m_bIsPrintPreviewMode && !IsInPlaceActive()) {
      m_lstPreviewHiddenBars.RemoveAll();
      auto hideList = [this](CObList& list) {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
          auto* pBar = static_cast<CKitBaseControlBar*>(list.GetNext(pos));
          if (IsWindowVisibleNow(pBar) && pBar->HideInPrintPreview()) {
            pBar->ShowControlBar(FALSE, TRUE, FALSE);
            m_lstPreviewHiddenBars.AddTail(pBar);
          }
        }
        // Runs for both lists, but the second time the mini frames are already hidden and are not
        // noted twice.
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) {
          CWnd* pMiniFrame = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
          if (IsWindowVisibleNow(pMiniFrame)) {
            pMiniFrame->ShowWindow(SW_HIDE);
            m_lstPreviewHiddenBars.AddTail(pMiniFrame);
          }
        }
      };
      hideList(m_lstAutoHideBars);
      hideList(m_lstControlBars);
    }
  } else if (m_bIsPrintPreviewMode && !IsInPlaceActive()) {
    for (POSITION pos = m_lstPreviewHiddenBars.GetHeadPosition(); pos;) {
      CWnd* pWnd = static_cast<CWnd*>(m_lstPreviewHiddenBars.GetNext(pos));
      if (!pWnd->GetSafeHwnd()) continue;
      // Bars come back through ShowControlBar, which they were hidden with; mini frames are shown
      // as plain windows and without taking the activation.
      if (auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd)) pBar->ShowControlBar(TRUE, TRUE, FALSE);
      else pWnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_lstPreviewHiddenBars.RemoveAll();
  }
  m_bIsPrintPreviewMode = bPreview;
}

BOOL CKitDockManager::OnShowControlBars(BOOL bShow) {
  if (!bShow) {
    // The flag pairs the two directions: a repeated hide would lose the list of hidden bars, and a
    // show without a hide has nothing to bring back.
    if (m_bHideInPlace) return FALSE;
    m_lstBarsHiddenInPlace.RemoveAll();
    CObList lstBars;
    GetControlBarList(lstBars, TRUE, nullptr, TRUE);
    // Each bar shown or hidden could ask for a layout. Holding them back leaves one, after the
    // loop.
    m_bRestoringLayout = TRUE;
    for (POSITION pos = lstBars.GetHeadPosition(); pos;) {
      auto* pBar = static_cast<CKitBaseControlBar*>(lstBars.GetNext(pos));
      if (!pBar->GetSafeHwnd() || !(pBar->GetBarStyle() & CBRS_HIDE_INPLACE)) continue;
      // A pane in auto-hide mode counts even while its window is not showing, because its tab at
      // the edge has to go too.
      if (IsWindowVisibleNow(pBar) || pBar->IsInAutoHideMode()) {
        pBar->ShowControlBar(FALSE, TRUE, FALSE);
        // Noted by handle, so a bar destroyed before the return is no longer found as an object
        // and is skipped.
        m_lstBarsHiddenInPlace.AddTail(pBar->GetSafeHwnd());
      }
    }
    m_bHideInPlace = TRUE;
  } else {
    if (!m_bHideInPlace) return FALSE;
    m_bRestoringLayout = TRUE;
    for (POSITION pos = m_lstBarsHiddenInPlace.GetHeadPosition(); pos;) {
      HWND hWnd = m_lstBarsHiddenInPlace.GetNext(pos);
      if (auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, CWnd::FromHandlePermanent(hWnd))) {
        pBar->ShowControlBar(TRUE, TRUE, FALSE);
      }
    }
    m_lstBarsHiddenInPlace.RemoveAll();
    m_bHideInPlace = FALSE;
  }
  m_bRestoringLayout = FALSE;
  AdjustDockingLayout();
  return FALSE;
}

void CKitDockManager::OnActivateFrame(BOOL bActivate) {
  if (bActivate) {
    // Only frames that still host a bar come back: one emptied meanwhile stays hidden.
    for (POSITION pos = m_lstHiddenForFloating.GetHeadPosition(); pos;) {
      HWND hWnd = m_lstHiddenForFloating.GetNext(pos);
      auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, CWnd::FromHandlePermanent(hWnd));
      if (::IsWindow(hWnd) && pMiniFrame != nullptr && pMiniFrame->GetControlBarCount() > 0)
        ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    }
    m_lstHiddenForFloating.RemoveAll();
    return;
  }
  // An MDI child frame takes all its visible mini frames with it when it loses the activation;
  // another frame takes only those with toolbars.
  CKitFrameDocking* pSite = CKitBaseControlBar::FrameDocking(m_pParentWnd);
  const BOOL bChildFrame = pSite && pSite->IsMDIChild();
  for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos;) {
    CWnd* pMiniFrame = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
    // A mini frame that is already hidden is not noted, so the next activation does not bring up
    // one that was closed.
    if (!IsWindowVisibleNow(pMiniFrame)) continue;
    // Outside an MDI child frame only the frames of floating toolbars go (a minimised main
    // frame takes its toolbars along); floating panes stay where they are.
    auto* pKitMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pMiniFrame);
    if (!bChildFrame && (pKitMiniFrame == nullptr || !pKitMiniFrame->HostsToolBar())) continue;
    pMiniFrame->ShowWindow(SW_HIDE);
    // Several deactivations can follow one another without an activation between; the search keeps
    // each handle in the list once.
    if (!m_lstHiddenForFloating.Find(pMiniFrame->GetSafeHwnd())) m_lstHiddenForFloating.AddTail(pMiniFrame->GetSafeHwnd());
  }
}

// ---- The bars menu ----

void CKitDockManager::EnableBarsContextMenu(BOOL bEnable, BOOL bToolbarsOnly, UINT uiCustomizeCmd,
                                            LPCSTR lpszLabel) {
  m_bBarsContextMenu = bEnable;
  m_bBarsContextMenuToolbarsOnly = bToolbarsOnly;
  m_uiCustomizeCmd = uiCustomizeCmd;
  m_strCustomizeText = lpszLabel ? lpszLabel : "";
}

void CKitDockManager::BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly) {
  m_mapBarsMenu.clear();
  CObList lstBars;
  GetControlBarList(lstBars, TRUE);
  // Looked up by name, so no toolbar header is needed here. If no such class is registered, no bar
  // counts as a toolbar and they fall to the second pass.
  CRuntimeClass* pToolBarClass = CRuntimeClass::FromName("CKitToolBar");
  // The first pass lists the toolbars, the second the remaining bars after a separator; with
  // bToolbarsOnly the second is left out.
  for (int nPass = 0; nPass < (bToolbarsOnly ? 1 : 2); ++nPass) {
    BOOL bFirstOfPass = TRUE;
    for (POSITION pos = lstBars.GetHeadPosition(); pos;) {
      auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, lstBars.GetNext(pos));
      if (!pBar || !pBar->GetSafeHwnd() || !pBar->AllowShowOnList() || !pBar->CanBeClosed()) continue;
      const BOOL bToolBar = pToolBarClass && pBar->IsKindOf(pToolBarClass);
      if (bToolBar != (nPass == 0)) continue;
      const UINT nID = (UINT)pBar->GetDlgCtrlID();
      // A bar's id doubles as its menu command, so a second bar with the same id could not be told
      // apart and is left out.
      if (m_mapBarsMenu.count(nID)) continue;
      if (nPass == 1 && bFirstOfPass && menu.GetMenuItemCount() > 0) menu.AppendMenu(MF_SEPARATOR);
      bFirstOfPass = FALSE;
      menu.AppendMenu(MF_STRING, nID, pBar->GetBarName());
      m_mapBarsMenu[nID] = pBar;
    }
  }
  if (m_uiCustomizeCmd != 0) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, m_uiCustomizeCmd, m_strCustomizeText);
  }
  // Until this is set, ProcessBarsMenuCommand does not answer requests for check marks.
  m_bBarsMenuShown = TRUE;
}

void CKitDockManager::OnShowBarsContextMenu(CPoint point) {
  if (!m_bBarsContextMenu || m_pParentWnd == nullptr || g_KitFramePopupHooks.pfnShowMenu == nullptr) return;
  CFrameWnd* pFrame = m_pParentWnd->GetTopLevelFrame();
  // The menu is shown through the top level frame; the docking frame serves when there is none
  // above it.
  if (pFrame == nullptr) pFrame = m_pParentWnd;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  BuildBarsMenu(menu, m_bBarsContextMenuToolbarsOnly);
  // The popup owns the menu once it shows.
  HMENU hMenu = menu.Detach();
  // If the popup does not take the menu it still belongs to this method, which has to destroy it.
  if (!g_KitFramePopupHooks.pfnShowMenu(pFrame, hMenu, point)) {
    ::DestroyMenu(hMenu);
    m_bBarsMenuShown = FALSE;
  }
}

BOOL CKitDockManager::ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra, void* /*pHandlerInfo*/) {
  if (!m_bBarsContextMenu || m_mapBarsMenu.empty()) return FALSE;
  auto it = m_mapBarsMenu.find(nID);
  // The code -1 asks for an item's state and not for an action: the item is checked when its bar
  // is visible.
  if (nCode == -1) {
    if (!m_bBarsMenuShown || it == m_mapBarsMenu.end()) return FALSE;
    if (pExtra) static_cast<CCmdUI*>(pExtra)->SetCheck(IsWindowVisibleNow(it->second));
    return TRUE;
  }
  if ((HIWORD(nCode) == 0 || HIWORD(nCode) == WM_COMMAND) && !pExtra) {
    if (it == m_mapBarsMenu.end()) return TRUE;
    CKitBaseControlBar* pBar = it->second;
    // Choosing a bar turns it the other way round: a visible one is hidden, a hidden one shown.
    pBar->ShowControlBar(!IsWindowVisibleNow(pBar), FALSE, TRUE);
    // The bar may be floating or sit in a child frame, so its own top level frame is laid out;
    // this manager steps in when there is none.
    if (CFrameWnd* pTop = pBar->GetTopLevelFrame()) pTop->RecalcLayout();
    else RecalcLayout(TRUE);
    // The map serves one choice. Emptying it drops the stored bar pointers, and later commands
    // pass through here unhandled until the menu is built again.
    m_mapBarsMenu.clear();
  }
  return TRUE;
}
