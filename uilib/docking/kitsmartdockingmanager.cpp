/*
 * Drives the docking markers through one drag of a pane. Create builds the windows hidden, Start
 * positions and shows the side markers, OnMouseMove finds the marker under the cursor, and
 * ShowPlace puts up the place marker while one is highlighted; Stop hides everything but keeps the
 * windows for the next drag. The created, started and shown flags gate these steps, so a drag call
 * made before Start does nothing visible. The highlighted number is the result of the hit test.
 */
#include "uilib/docking/kitsmartdockingmanager.h"

#include "platform/app/afxids.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitsmartdockingmarker.h"

IMPLEMENT_DYNAMIC(CKitSmartDockingParams, CObject)
IMPLEMENT_DYNAMIC(CKitSmartDockingManager, CObject)

namespace {

// The alignment bit each side marker (0 left, 1 right, 2 top, 3 bottom) stands for.
constexpr DWORD kSmartSideAlignment[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};

CKitSmartDockingParams& SmartDockingParams() {
  static CKitSmartDockingParams params;
  return params;
}

}  // namespace

CKitSmartDockingParams& CKitSmartDockingManager::GetParams() { return SmartDockingParams(); }

void CKitSmartDockingManager::SetParams(const CKitSmartDockingParams& params) { SmartDockingParams() = params; }

CKitSmartDockingManager::CKitSmartDockingManager() : m_pPlaceMarker(new CKitSDPlaceMarkerWnd) {}

// Destroy leaves the place marker alone, so its object is deleted here, and its destructor takes
// the window down.
CKitSmartDockingManager::~CKitSmartDockingManager() {
  Destroy();
  delete m_pPlaceMarker;
}

CKitSmartDockingMarker* CKitSmartDockingManager::GetSideMarker(int nSideNo) const {
  return nSideNo >= 0 && nSideNo < 4 ? m_arMarkers[nSideNo] : nullptr;
}

void CKitSmartDockingManager::Create(CWnd* pwndOwner, CRuntimeClass* prtMarker, CRuntimeClass* prtCentralGroup) {
  Destroy();
  m_pwndOwner = pwndOwner;
  // The casts after CreateObject are unchecked, so a class that is null or not derived from the
  // expected one is first replaced by the default.
  if (!prtCentralGroup || !prtCentralGroup->IsDerivedFrom(RUNTIME_CLASS(CKitSDCentralGroup))) {
    prtCentralGroup = RUNTIME_CLASS(CKitSDCentralGroup);
  }
  if (!prtMarker || !prtMarker->IsDerivedFrom(RUNTIME_CLASS(CKitSmartDockingMarker))) {
    prtMarker = RUNTIME_CLASS(CKitSmartDockingMarker);
  }
  m_pCentralGroup = static_cast<CKitSDCentralGroup*>(prtCentralGroup->CreateObject());
  for (int i = 0; i < 4; ++i) {
    m_arMarkers[i] = static_cast<CKitSmartDockingMarker*>(prtMarker->CreateObject());
    m_arMarkers[i]->Create(i, pwndOwner);
  }
  m_pCentralGroup->Create(pwndOwner);
  // These pointers lead into the group's own marker array: index 0 is marker 4 (left), index 4 is
  // marker 8 (centre). Destroy therefore clears them without deleting.
  for (int i = 0; i < 5; ++i) m_arCentralMarkers[i] = m_pCentralGroup->GetMarker(KIT_SDM_INNER_LEFT + i);
  if (!m_pPlaceMarker->GetSafeHwnd()) m_pPlaceMarker->Create(pwndOwner);
  m_bCreated = TRUE;
}

void CKitSmartDockingManager::Destroy() {
  if (!m_bCreated) return;
  // Stop still calls the markers, so it must run before they are deleted.
  Stop();
  for (CKitSmartDockingMarker*& pMarker : m_arMarkers) {
    if (pMarker) pMarker->Destroy();
    delete pMarker;
    pMarker = nullptr;
  }
  for (CKitSDCentralGroupMarker*& pMarker : m_arCentralMarkers) pMarker = nullptr;
  if (m_pCentralGroup) m_pCentralGroup->Destroy();
  delete m_pCentralGroup;
  m_pCentralGroup = nullptr;
  m_bCreated = FALSE;
}

void CKitSmartDockingManager::SetOuterRect(CRect rcOuter) {
  // The caller passes client coordinates, but the stored rectangle, and so the answer of
  // GetOuterRect, is in screen coordinates once the owner has a window. Before Start it is just
  // stored, and Start positions the markers from it.
  if (m_pwndOwner && m_pwndOwner->GetSafeHwnd()) m_pwndOwner->ClientToScreen(&rcOuter);
  m_rcOuter = rcOuter;
  if (!m_bStarted) return;
  for (CKitSmartDockingMarker* pMarker : m_arMarkers) {
    pMarker->AdjustPos(m_rcOuter);
    pMarker->Show(TRUE);
  }
  m_pCentralGroup->AdjustPos(m_rcOuter, m_pCentralGroup->IsCenterEnabled());
}

void CKitSmartDockingManager::Start(CWnd* pDockingWnd) {
  if (!m_bCreated || m_bStarted) return;
  m_pDockingWnd = pDockingWnd;
  m_pPlaceMarker->SetDockingWnd(pDockingWnd);
  m_nHiliteSideNo = KIT_SDM_NONE;
  m_dwEnabledAlignment = 0xF000;
  // For a floating frame, its first visible pane limits the sides. With left and right enabled
  // (0x1000 | 0x4000 = 0x5000), markers 0 and 1 come up while 2 and 3 stay hidden.
  if (auto* pFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pDockingWnd)) {
    if (auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pFrame->GetFirstVisibleBar())) {
      m_dwEnabledAlignment = pPane->GetEnabledAlignment();
    }
  }
  for (int i = 0; i < 4; ++i) {
    m_arMarkers[i]->Highlight(FALSE);
    m_arMarkers[i]->AdjustPos(m_rcOuter);
    m_arMarkers[i]->Show((m_dwEnabledAlignment & kSmartSideAlignment[i]) != 0);
  }
  m_bShown = TRUE;
  m_bCentralGroupShown = FALSE;
  m_bStarted = TRUE;
}

void CKitSmartDockingManager::Stop() {
  if (!m_bStarted) return;
  m_nHiliteSideNo = KIT_SDM_NONE;
  m_pPlaceMarker->Hide();
  for (CKitSmartDockingMarker* pMarker : m_arMarkers) {
    pMarker->Highlight(FALSE);
    pMarker->Show(FALSE);
  }
  for (CKitSDCentralGroupMarker* pMarker : m_arCentralMarkers) pMarker->Highlight(FALSE);
  m_pCentralGroup->Show(FALSE);
  m_bShown = FALSE;
  m_bCentralGroupShown = FALSE;
  m_bStarted = FALSE;
}

void CKitSmartDockingManager::ShowMarkers(BOOL bShow) {
  if (!m_bStarted || m_bShown == bShow) return;
  // The group flag keeps its value while the markers are hidden, so the next call with TRUE brings
  // the group back too.
  if (m_bCentralGroupShown) m_pCentralGroup->Show(bShow);
  for (int i = 0; i < 4; ++i) {
    if (m_dwEnabledAlignment & kSmartSideAlignment[i]) m_arMarkers[i]->Show(bShow);
  }
  // A place with a tab stays up, as ShowTabbedPlace does not depend on the markers being shown.
  if (!bShow && !m_pPlaceMarker->IsTabbed()) m_pPlaceMarker->Hide();
  m_bShown = bShow;
}

void CKitSmartDockingManager::EnableCentralSides(DWORD dwEnabledAlignment) {
  for (int i = 0; i < 4; ++i)
    m_pCentralGroup->ShowMarker(KIT_SDM_INNER_LEFT + i, (dwEnabledAlignment & kSmartSideAlignment[i]) != 0, TRUE);
}

void CKitSmartDockingManager::ShowCentralGroup(BOOL bShow, DWORD dwEnabledAlignment) {
  if (!m_bStarted || !m_bShown || m_bCentralGroupShown == bShow) return;
  EnableCentralSides(dwEnabledAlignment);
  m_pCentralGroup->Show(bShow);
  m_bCentralGroupShown = bShow;
}

void CKitSmartDockingManager::MoveCentralGroup(CRect rect, int nMiddle, DWORD dwEnabledAlignment) {
  if (!m_bStarted || !m_pCentralGroup) return;
  // A rectangle from 100 to 300 has its middle at 200; with nMiddle 250 it moves right by 50, and
  // the group centres on 250.
  if (nMiddle != -1) rect.OffsetRect(nMiddle - ((rect.left + rect.right) >> 1), 0);
  EnableCentralSides(dwEnabledAlignment);
  // AdjustPos answers TRUE only when the window moved. The old hit is then void, and ShowPlace
  // does nothing until OnMouseMove finds a marker again.
  if (m_pCentralGroup->AdjustPos(rect, m_pCentralGroup->IsCenterEnabled())) m_nHiliteSideNo = KIT_SDM_NONE;
}

void CKitSmartDockingManager::OnMouseMove(CPoint point) {
  if (!m_bStarted) return;
  int nFound = KIT_SDM_NONE;
  // The search runs from 8, or from 7 when the group has no centre, down to 0, so a central marker
  // wins over a side marker it overlaps.
  const int nFirst = m_pCentralGroup->HasCentralMarker() ? KIT_SDM_CENTER : KIT_SDM_INNER_BOTTOM;
  for (int nNo = nFirst; nNo >= 0 && nFound == KIT_SDM_NONE; --nNo) {
    const BOOL bIn = nNo >= KIT_SDM_INNER_LEFT ? m_arCentralMarkers[nNo - KIT_SDM_INNER_LEFT]->IsPtIn(point)
                                               : m_arMarkers[nNo]->IsPtIn(point);
    if (bIn) nFound = nNo;
  }
  for (int nNo = 0; nNo <= KIT_SDM_CENTER; ++nNo) {
    const BOOL bHighlight = nNo == nFound;
    if (nNo >= KIT_SDM_INNER_LEFT) {
      m_arCentralMarkers[nNo - KIT_SDM_INNER_LEFT]->Highlight(bHighlight);
    } else {
      m_arMarkers[nNo]->Highlight(bHighlight);
    }
  }
  m_nHiliteSideNo = nFound;
}

void CKitSmartDockingManager::ShowPlace(CRect rect) {
  if (m_bStarted && m_bShown && m_nHiliteSideNo != KIT_SDM_NONE) m_pPlaceMarker->ShowAt(rect);
}

void CKitSmartDockingManager::ShowTabbedPlace(CRect rect, int nTabXOffset, int nTabWidth, int nTabHeight) {
  if (m_bStarted) m_pPlaceMarker->ShowTabbedPlace(rect, nTabXOffset, nTabWidth, nTabHeight);
}

void CKitSmartDockingManager::HidePlace() {
  if (m_bStarted) m_pPlaceMarker->Hide();
}

void CKitSmartDockingManager::CancelDrag() {
  if (m_bStarted && m_pDockingWnd && m_pDockingWnd->GetSafeHwnd()) m_pDockingWnd->SendMessage(WM_CANCELMODE);
}
