/*
 * Remembers a bar's docked and floating positions separately, so that using one does not lose the
 * other. The outer record's StoreDockInfo looks at the bar's present state and fills the matching
 * inner record. In the inner records, StoreDockInfo and CopyFrom take a reference on the container
 * they note and release the one they replace. Outer records enter a process-wide set when
 * constructed and leave it when destroyed; the Forget functions walk that set to clear pointers to
 * objects that are going away.
 */
#include "uilib/docking/kitrecentdockinfo.h"

#include <unordered_set>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbasecontrolbar.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitslider.h"

// ---- CKitRecentContainerInfo ----

CKitRecentContainerInfo::CKitRecentContainerInfo() = default;

// The containers outlive the records of their bars: the destructor releases nothing.
CKitRecentContainerInfo::~CKitRecentContainerInfo() = default;

CKitRecentContainerInfo& CKitRecentContainerInfo::operator=(const CKitRecentContainerInfo& src) {
  // Without this test, RemoveAll below would empty the list before it is copied onto itself.
  if (this == &src) return *this;
  m_pRecentBarContainer = src.m_pRecentBarContainer;
  m_rectDockedRect = src.m_rectDockedRect;
  m_nRecentPercent = src.m_nRecentPercent;
  m_bIsRecentLeftBar = src.m_bIsRecentLeftBar;
  m_pRecentContainerOfTabWnd = src.m_pRecentContainerOfTabWnd;
  m_lstRecentListOfBars.RemoveAll();
  m_lstRecentListOfBars.AddTail(const_cast<CObList*>(&src.m_lstRecentListOfBars));
  return *this;
}

namespace {

// A container whose tree went with its slider is only forgotten.
void ReleaseContainer(CKitBarContainer*& pContainer) {
  // IsLive comes first because the container may already be gone, and IsDisposed can be called
  // only on one that still exists. The pointer is cleared in either case, so a second call
  // releases nothing.
  if (CKitBarContainer::IsLive(pContainer) && !pContainer->IsDisposed()) pContainer->Release();
  pContainer = nullptr;
}

}  // namespace

// Replaces the whole position. Both old containers are released, and the new one goes into the tab
// pointer when a tabbed bar is given and into the plain pointer otherwise, so at most one of the
// two is set afterwards. Without a container the left-bar flag keeps its former value.
void CKitRecentContainerInfo::StoreDockInfo(CKitBarContainer* pRecentContainer, CKitDockingControlBar* pBar,
                                            CKitDockingControlBar* pTabbedBar) {
  if (!pBar) return;
  if (pRecentContainer) {
    // The new reference is taken before the old ones are released. When the same container is
    // recorded again, its count therefore cannot drop to zero in between.
    pRecentContainer->AddRef();
    m_bIsRecentLeftBar = pRecentContainer->IsLeftBar(pTabbedBar ? pTabbedBar : pBar);
  }
  ReleaseContainer(m_pRecentBarContainer);
  ReleaseContainer(m_pRecentContainerOfTabWnd);
  // These are screen coordinates; the outer record converts them to client coordinates of the mini
  // frame or the dock site.
  if (pBar->GetSafeHwnd()) pBar->GetWindowRect(&m_rectDockedRect);
  if (pTabbedBar) {
    m_pRecentContainerOfTabWnd = pRecentContainer;
    m_nRecentPercent = pTabbedBar->GetLastPercentInContainer();
  } else {
    m_pRecentBarContainer = pRecentContainer;
    m_nRecentPercent = pBar->GetLastPercentInContainer();
  }
}

void CKitRecentContainerInfo::CopyFrom(CKitRecentContainerInfo& src) {
  if (this == &src) return;
  // A container that no longer exists is taken over as null instead of being given a reference.
  CKitBarContainer* pContainer = CKitBarContainer::IsLive(src.m_pRecentBarContainer) ? src.m_pRecentBarContainer : nullptr;
  if (pContainer) pContainer->AddRef();
  ReleaseContainer(m_pRecentBarContainer);
  m_pRecentBarContainer = pContainer;
  m_rectDockedRect = src.m_rectDockedRect;
  m_nRecentPercent = src.m_nRecentPercent;
  CKitBarContainer* pTabContainer =
      CKitBarContainer::IsLive(src.m_pRecentContainerOfTabWnd) ? src.m_pRecentContainerOfTabWnd : nullptr;
  if (pTabContainer) pTabContainer->AddRef();
  ReleaseContainer(m_pRecentContainerOfTabWnd);
  m_pRecentContainerOfTabWnd = pTabContainer;
  m_lstRecentListOfBars.RemoveAll();
  m_lstRecentListOfBars.AddTail(&src.m_lstRecentListOfBars);
}

// ---- CKitRecentDockInfo ----

namespace {

// Every record of the process. Never destroyed: containers collapsed out of their trees go only
// at exit, after the statics made before them.
std::unordered_set<CKitRecentDockInfo*>& RecentDockRecords() {
  static auto* records = new std::unordered_set<CKitRecentDockInfo*>;
  return *records;
}

// The pointers are cleared without a Release, because the container itself is going and has no use
// for the count.
void ForgetContainerIn(CKitRecentContainerInfo& record, const CKitBarContainer* pContainer) {
  if (record.m_pRecentBarContainer == pContainer) record.m_pRecentBarContainer = nullptr;
  if (record.m_pRecentContainerOfTabWnd == pContainer) record.m_pRecentContainerOfTabWnd = nullptr;
}

void ForgetBarIn(CKitRecentContainerInfo& record, const CObject* pBar) {
  // A bar may stand in the list more than once, so the search repeats until it finds none. The bar
  // is compared by address and not read.
  while (POSITION pos = record.m_lstRecentListOfBars.Find(const_cast<CObject*>(pBar)))
    record.m_lstRecentListOfBars.RemoveAt(pos);
}

}  // namespace

CKitRecentDockInfo::CKitRecentDockInfo(CKitControlBar* pBar) : m_pBar(pBar) { RecentDockRecords().insert(this); }

CKitRecentDockInfo::~CKitRecentDockInfo() { RecentDockRecords().erase(this); }

void CKitRecentDockInfo::ForgetDockBarRow(const CKitDockBarRow* pRow) {
  for (CKitRecentDockInfo* pInfo : RecentDockRecords())
    if (pInfo->m_pRecentDockBarRow == pRow) pInfo->m_pRecentDockBarRow = nullptr;
}

void CKitRecentDockInfo::ForgetDockBar(const CKitDockBar* pDockBar) {
  for (CKitRecentDockInfo* pInfo : RecentDockRecords()) {
    if (pInfo->m_pRecentDockBar != pDockBar) continue;
    pInfo->m_pRecentDockBar = nullptr;
    // The recorded row is taken to belong to the recorded dock bar, so the two are dropped
    // together.
    pInfo->m_pRecentDockBarRow = nullptr;
  }
}

void CKitRecentDockInfo::ForgetContainer(const CKitBarContainer* pContainer) {
  for (CKitRecentDockInfo* pInfo : RecentDockRecords()) {
    ForgetContainerIn(pInfo->m_recentSliderInfo, pContainer);
    ForgetContainerIn(pInfo->m_recentMiniFrameInfo, pContainer);
  }
}

void CKitRecentDockInfo::ForgetBar(const CObject* pBar) {
  for (CKitRecentDockInfo* pInfo : RecentDockRecords()) {
    ForgetBarIn(pInfo->m_recentSliderInfo, pBar);
    ForgetBarIn(pInfo->m_recentMiniFrameInfo, pBar);
  }
}

// m_pBar is not copied, because the record goes on describing the bar it was constructed for.
CKitRecentDockInfo& CKitRecentDockInfo::operator=(const CKitRecentDockInfo& src) {
  if (this == &src) return *this;
  m_rectRecentFloatingRect = src.m_rectRecentFloatingRect;
  m_dwRecentAlignmentToFrame = src.m_dwRecentAlignmentToFrame;
  m_nRecentRowIndex = src.m_nRecentRowIndex;
  m_pRecentDockBar = src.m_pRecentDockBar;
  m_pRecentDockBarRow = src.m_pRecentDockBarRow;
  m_nRecentTabNumber = src.m_nRecentTabNumber;
  m_hRecentDefaultSlider = src.m_hRecentDefaultSlider;
  m_hRecentMiniFrame = src.m_hRecentMiniFrame;
  m_recentSliderInfo = src.m_recentSliderInfo;
  m_recentMiniFrameInfo = src.m_recentMiniFrameInfo;
  return *this;
}

// The entries are copied and the caller's list stays as it is. The list passed in must not be this
// record's own, which RemoveAll would empty before the copy.
void CKitRecentDockInfo::SetRecentListOfBars(CObList& lst, BOOL bForDock) {
  CObList& own = Record(bForDock).m_lstRecentListOfBars;
  own.RemoveAll();
  own.AddTail(&lst);
}

// The handle is looked up at each call, so a slider whose window has gone gives null and not a
// stale pointer.
CKitSlider* CKitRecentDockInfo::GetRecentDefaultSlider() {
  return DYNAMIC_DOWNCAST(CKitSlider, CWnd::FromHandlePermanent(m_hRecentDefaultSlider));
}

// Three cases: a bar floating in a parent window fills the floating record, otherwise a default
// slider leads to the docked record, and with neither the floating record is emptied of containers
// and its mini frame forgotten. The docked record is untouched while the bar floats, so the way
// back stays known. Bars that are not docking panes are ignored.
void CKitRecentDockInfo::StoreDockInfo(CKitBarContainer* pRecentContainer, CKitDockingControlBar* pTabbedBar) {
  CKitDockingControlBar* pBar = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_pBar);
  if (!pBar) return;
  CKitSlider* pSlider = pTabbedBar ? pTabbedBar->GetDefaultSlider() : pBar->GetDefaultSlider();
  if (pBar->IsFloating() && pBar->GetSafeHwnd() && pBar->GetParent()) {
    // Floating in a mini frame (the bar's parent).
    CWnd* pMiniFrame = pBar->GetParent();
    HWND hPrevMiniFrame = m_hRecentMiniFrame;
    m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
    m_recentMiniFrameInfo.StoreDockInfo(pRecentContainer, pBar, pTabbedBar);
    pMiniFrame->ScreenToClient(&m_recentMiniFrameInfo.m_rectDockedRect);
    pMiniFrame->GetWindowRect(&m_rectRecentFloatingRect);
    // The bar has changed mini frames, and the former one may now be empty. The message is posted,
    // not sent, so that frame checks itself after the present operation has finished.
    if (hPrevMiniFrame && hPrevMiniFrame != m_hRecentMiniFrame && ::IsWindow(hPrevMiniFrame)) {
      ::PostMessageA(hPrevMiniFrame, CKitBaseControlBar::CheckEmptyMiniFrameMessage(), 0, 0);
    }
  } else if (pSlider) {
    m_recentSliderInfo.StoreDockInfo(pRecentContainer, pBar, pTabbedBar);
    if (CFrameWnd* pDockSite = pBar->GetDockSiteFrameWnd()) {
      pDockSite->ScreenToClient(&m_recentSliderInfo.m_rectDockedRect);
    }
    m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
    m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
  } else {
    m_hRecentMiniFrame = nullptr;
    m_recentMiniFrameInfo.StoreDockInfo(nullptr, pBar);
  }
}

// The half that was not asked for stays as it is, and so do the row index, dock bar, row and tab
// number in both cases.
void CKitRecentDockInfo::CopyFrom(BOOL bForDock, CKitRecentDockInfo& src) {
  if (bForDock) {
    m_dwRecentAlignmentToFrame = src.m_dwRecentAlignmentToFrame;
    m_hRecentDefaultSlider = src.m_hRecentDefaultSlider;
    m_recentSliderInfo.CopyFrom(src.m_recentSliderInfo);
  } else {
    m_rectRecentFloatingRect = src.m_rectRecentFloatingRect;
    m_hRecentMiniFrame = src.m_hRecentMiniFrame;
    m_recentMiniFrameInfo.CopyFrom(src.m_recentMiniFrameInfo);
  }
}
