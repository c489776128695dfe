#include "uilib/docking/kitbarcontainermanager.h"

#include <algorithm>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitautohidebarsaveinfo.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kittabbedcontrolbar.h"

IMPLEMENT_DYNAMIC(CKitBarContainerManager, CObject)

namespace {

BOOL IsManagerBarShown(const CWnd* pWnd) {
  return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
         (::GetWindowLongA(pWnd->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The new part goes first for the left and top sides; the parts lie side by side for the
// left and right sides.
BOOL NewPartFirst(DWORD dwAlignment) { return (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP)) != 0; }
BOOL SideBySide(DWORD dwAlignment) { return (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0; }

void MoveWindowTo(CWnd* pWnd, CWnd* pParent) {
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pParent == nullptr) return;
  if (pWnd->GetParent() == pParent) return;
  CWnd* pOldParent = pWnd->GetParent();
  if (auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd)) {
    pBar->OnParentChangedHook(pParent);
    pBar->SetParent(pParent);
    pBar->OnAfterChangeParent(pOldParent);
  } else {
    pWnd->SetParent(pParent);
  }
}

// Every slider of a tree and the manager it answers to.
void Adopt(CKitBarContainer* pContainer, CKitBarContainerManager* pManager, CWnd* pParent) {
  if (pContainer == nullptr) return;
  pContainer->m_pContainerManager = pManager;
  MoveWindowTo(pContainer->m_pSlider, pParent);
  MoveWindowTo(pContainer->m_pBarLeftTop, pParent);
  MoveWindowTo(pContainer->m_pBarRightBottom, pParent);
  Adopt(pContainer->m_pLeftContainer, pManager, pParent);
  Adopt(pContainer->m_pRightContainer, pManager, pParent);
}

}  // namespace

CKitBarContainerManager::~CKitBarContainerManager() { delete m_pRootContainer; }

void CKitBarContainerManager::Create(CWnd* pParentWnd, CKitDockManager* pDockManager) {
  m_pParentWnd = pParentWnd;
  m_pDockManager = pDockManager;
  if (m_pRootContainer == nullptr) m_pRootContainer = new CKitBarContainer(this);
}

void CKitBarContainerManager::RemoveAll() {
  delete m_pRootContainer;
  m_pRootContainer = new CKitBarContainer(this);
  m_lstControlBars.RemoveAll();
  m_loadedTabs.clear();
}

void CKitBarContainerManager::RebuildBarList() {
  m_lstControlBars.RemoveAll();
  if (m_pRootContainer != nullptr) m_pRootContainer->CollectBars(m_lstControlBars);
}

CKitSlider* CKitBarContainerManager::CreateSlider(BOOL bVertical) {
  if (m_pParentWnd == nullptr || m_pParentWnd->GetSafeHwnd() == nullptr) return nullptr;
  auto* pSlider = new CKitSlider;
  if (!pSlider->CreateSlider(bVertical ? CKitSlider::SS_VERT : CKitSlider::SS_HORZ, m_pParentWnd)) {
    delete pSlider;
    return nullptr;
  }
  return pSlider;
}

CKitDockingControlBar* CKitBarContainerManager::FindBarByID(UINT nID) const {
  CKitBaseControlBar* pBar = m_pDockManager != nullptr ? m_pDockManager->FindBarByID(nID, TRUE) : nullptr;
  if (pBar == nullptr) pBar = CKitMiniFrameWnd::FindFloatingBarById(nID);
  return DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar);
}

void CKitBarContainerManager::NoteLoadedTabbedBar(CKitBaseTabbedBar* pBar, std::vector<UINT> ids) {
  m_loadedTabs.emplace_back(pBar, std::move(ids));
}

std::vector<UINT> CKitBarContainerManager::GetLoadedTabIDs(CKitBaseTabbedBar* pBar) const {
  for (const auto& entry : m_loadedTabs)
    if (entry.first == pBar) return entry.second;
  return {};
}

// ---- Bars ----

BOOL CKitBarContainerManager::HasBar(const CKitBaseControlBar* pBar) const {
  return pBar != nullptr && m_lstControlBars.Find(const_cast<CKitBaseControlBar*>(pBar)) != nullptr;
}

BOOL CKitBarContainerManager::AddControlBar(CKitDockingControlBar* pBar) {
  if (pBar == nullptr || HasBar(pBar) || m_pRootContainer == nullptr) return FALSE;
  if (IsEmpty()) {
    delete m_pRootContainer;
    m_pRootContainer = new CKitBarContainer(this);
    m_pRootContainer->m_pBarLeftTop = pBar;
    MoveWindowTo(pBar, m_pParentWnd);
    RebuildBarList();
    return TRUE;
  }
  return InsertControlBar(pBar, static_cast<CKitDockingControlBar*>(m_lstControlBars.GetTail()), CBRS_ALIGN_RIGHT);
}

BOOL CKitBarContainerManager::InsertControlBar(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget,
                                               DWORD dwAlignment) {
  if (pBar == nullptr || pBar == pTarget || HasBar(pBar)) return FALSE;
  BOOL bFirst = FALSE;
  CKitBarContainer* pContainer = FindContainer(pTarget, bFirst);
  if (pContainer == nullptr) return FALSE;
  CKitSlider* pSlider = CreateSlider(SideBySide(dwAlignment));
  if (pSlider == nullptr) return FALSE;
  MoveWindowTo(pBar, m_pParentWnd);
  // The target's part becomes a container of the target and the new pane.
  auto* pChild = new CKitBarContainer(this);
  pChild->m_pParentContainer = pContainer;
  pChild->m_bVertical = SideBySide(dwAlignment);
  pChild->m_pSlider = pSlider;
  pSlider->SetContainer(pChild);
  pChild->m_pBarLeftTop = NewPartFirst(dwAlignment) ? pBar : pTarget;
  pChild->m_pBarRightBottom = NewPartFirst(dwAlignment) ? pTarget : pBar;
  if (pContainer->GetPartCount() == 1 && pContainer->m_pParentContainer == nullptr) {
    // A root with one pane takes the two panes itself.
    pContainer->m_pBarLeftTop = pChild->m_pBarLeftTop;
    pContainer->m_pBarRightBottom = pChild->m_pBarRightBottom;
    pContainer->m_bVertical = pChild->m_bVertical;
    pContainer->m_pSlider = pSlider;
    pSlider->SetContainer(pContainer);
    pChild->m_pSlider = nullptr;
    pChild->m_pBarLeftTop = pChild->m_pBarRightBottom = nullptr;
    delete pChild;
  } else if (bFirst) {
    pContainer->m_pBarLeftTop = nullptr;
    pContainer->m_pLeftContainer = pChild;
  } else {
    pContainer->m_pBarRightBottom = nullptr;
    pContainer->m_pRightContainer = pChild;
  }
  RebuildBarList();
  return TRUE;
}

CKitBarContainer* CKitBarContainerManager::FindContainer(const CKitDockingControlBar* pBar, BOOL& bFirst) const {
  return m_pRootContainer != nullptr ? m_pRootContainer->FindContainerOf(pBar, bFirst) : nullptr;
}

BOOL CKitBarContainerManager::RemoveControlBar(CKitDockingControlBar* pBar) {
  BOOL bFirst = FALSE;
  CKitBarContainer* pContainer = FindContainer(pBar, bFirst);
  if (pContainer == nullptr) return FALSE;
  (bFirst ? pContainer->m_pBarLeftTop : pContainer->m_pBarRightBottom) = nullptr;
  CloseUp(pContainer);
  RebuildBarList();
  return TRUE;
}

void CKitBarContainerManager::CloseUp(CKitBarContainer* pContainer) {
  if (pContainer == nullptr || pContainer->GetPartCount() == 2) return;
  // One part left: no slider; the part moves first; a lone child container takes this place.
  if (pContainer->m_pSlider != nullptr) {
    CKitSlider* pSlider = pContainer->m_pSlider;
    pContainer->m_pSlider = nullptr;
    pSlider->SetContainer(nullptr);
    pSlider->DestroyWindow();
    delete pSlider;
  }
  if (pContainer->m_pBarLeftTop == nullptr && pContainer->m_pLeftContainer == nullptr) {
    pContainer->m_pBarLeftTop = pContainer->m_pBarRightBottom;
    pContainer->m_pLeftContainer = pContainer->m_pRightContainer;
    pContainer->m_pBarRightBottom = nullptr;
    pContainer->m_pRightContainer = nullptr;
  }
  if (CKitBarContainer* pChild = pContainer->m_pLeftContainer) {
    // The child's parts come up into this container.
    pContainer->m_pBarLeftTop = pChild->m_pBarLeftTop;
    pContainer->m_pBarRightBottom = pChild->m_pBarRightBottom;
    pContainer->m_pLeftContainer = pChild->m_pLeftContainer;
    pContainer->m_pRightContainer = pChild->m_pRightContainer;
    pContainer->m_pSlider = pChild->m_pSlider;
    pContainer->m_bVertical = pChild->m_bVertical;
    pContainer->m_nPercent = pChild->m_nPercent;
    if (pContainer->m_pSlider != nullptr) pContainer->m_pSlider->SetContainer(pContainer);
    for (CKitBarContainer* pGrandChild : {pContainer->m_pLeftContainer, pContainer->m_pRightContainer})
      if (pGrandChild != nullptr) pGrandChild->m_pParentContainer = pContainer;
    pChild->m_pBarLeftTop = pChild->m_pBarRightBottom = nullptr;
    pChild->m_pLeftContainer = pChild->m_pRightContainer = nullptr;
    pChild->m_pSlider = nullptr;
    delete pChild;
  }
  if (pContainer->GetPartCount() == 0 && pContainer->m_pParentContainer != nullptr) {
    CKitBarContainer* pParent = pContainer->m_pParentContainer;
    if (pParent->m_pLeftContainer == pContainer) pParent->m_pLeftContainer = nullptr;
    if (pParent->m_pRightContainer == pContainer) pParent->m_pRightContainer = nullptr;
    delete pContainer;
    CloseUp(pParent);
  }
}

BOOL CKitBarContainerManager::ReplaceControlBar(CKitDockingControlBar* pOld, CKitDockingControlBar* pNew) {
  BOOL bFirst = FALSE;
  CKitBarContainer* pContainer = FindContainer(pOld, bFirst);
  if (pContainer == nullptr || pNew == nullptr || HasBar(pNew)) return FALSE;
  (bFirst ? pContainer->m_pBarLeftTop : pContainer->m_pBarRightBottom) = pNew;
  MoveWindowTo(pNew, m_pParentWnd);
  RebuildBarList();
  return TRUE;
}

BOOL CKitBarContainerManager::AddContainerManager(CKitBarContainerManager& other, CKitDockingControlBar* pTarget,
                                                  DWORD dwAlignment) {
  if (&other == this || other.IsEmpty() || other.m_pRootContainer == nullptr) return FALSE;
  CKitBarContainer* pTree = other.m_pRootContainer;
  if (IsEmpty()) {
    other.m_pRootContainer = new CKitBarContainer(&other);
    delete m_pRootContainer;
    m_pRootContainer = pTree;
    pTree->m_pParentContainer = nullptr;
  } else {
    BOOL bFirst = FALSE;
    CKitBarContainer* pContainer = FindContainer(pTarget, bFirst);
    if (pContainer == nullptr) return FALSE;
    CKitSlider* pSlider = CreateSlider(SideBySide(dwAlignment));
    if (pSlider == nullptr) return FALSE;
    other.m_pRootContainer = new CKitBarContainer(&other);
    // The target's part becomes a container of the target and the other tree.
    auto* pChild = new CKitBarContainer(this);
    pChild->m_bVertical = SideBySide(dwAlignment);
    pChild->m_pSlider = pSlider;
    pSlider->SetContainer(pChild);
    if (NewPartFirst(dwAlignment)) {
      pChild->m_pLeftContainer = pTree;
      pChild->m_pBarRightBottom = pTarget;
    } else {
      pChild->m_pBarLeftTop = pTarget;
      pChild->m_pRightContainer = pTree;
    }
    pTree->m_pParentContainer = pChild;
    pChild->m_pParentContainer = pContainer;
    if (bFirst) {
      pContainer->m_pBarLeftTop = nullptr;
      pContainer->m_pLeftContainer = pChild;
    } else {
      pContainer->m_pBarRightBottom = nullptr;
      pContainer->m_pRightContainer = pChild;
    }
  }
  Adopt(pTree, this, m_pParentWnd);
  other.RebuildBarList();
  RebuildBarList();
  return TRUE;
}

CKitBaseTabbedBar* CKitBarContainerManager::AttachAsTab(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget) {
  if (pBar == nullptr || pTarget == nullptr || pBar == pTarget || !HasBar(pTarget)) return nullptr;
  if (HasBar(pBar)) RemoveControlBar(pBar);
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTarget);
  if (pTabbed == nullptr) {
    // The target's place goes to a new tabbed bar with the target as its first tab.
    auto* pNew = new CKitTabbedControlBar(TRUE);
    CRect rect;
    pTarget->GetWindowRect(&rect);
    m_pParentWnd->ScreenToClient(&rect);
    if (!pNew->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, m_pParentWnd,
                        (UINT)-1, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE)) {
      delete pNew;
      return nullptr;
    }
    pNew->SetBarStyle(pNew->GetBarStyle() | (pTarget->GetBarStyle() & CBRS_FLOAT_MULTI));
    pNew->EnableDocking(pTarget->GetEnabledAlignment());
    ReplaceControlBar(pTarget, pNew);
    pNew->AddTab(pTarget);
    pTabbed = pNew;
  }
  pTabbed->AddTab(pBar);
  return pTabbed;
}

int CKitBarContainerManager::GetVisibleBarCount() const {
  int n = 0;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    if (IsManagerBarShown(static_cast<CWnd*>(m_lstControlBars.GetNext(pos)))) ++n;
  return n;
}

CKitDockingControlBar* CKitBarContainerManager::GetFirstBar() const {
  return m_lstControlBars.IsEmpty() ? nullptr : static_cast<CKitDockingControlBar*>(m_lstControlBars.GetHead());
}

CKitDockingControlBar* CKitBarContainerManager::GetFirstVisibleBar() const {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (IsManagerBarShown(pBar)) return pBar;
  }
  return nullptr;
}

BOOL CKitBarContainerManager::CanFloat() const {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos))->CanFloat()) return TRUE;
  return FALSE;
}

BOOL CKitBarContainerManager::CanBeTabbed() const {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    if (!static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos))->CanBeTabbed()) return FALSE;
  return !m_lstControlBars.IsEmpty();
}

// ---- Layout ----

void CKitBarContainerManager::Layout(const CRect& rectClient) {
  if (m_pRootContainer != nullptr) m_pRootContainer->Layout(rectClient);
}

CSize CKitBarContainerManager::GetMinSize() const {
  return m_pRootContainer != nullptr ? m_pRootContainer->GetMinSize() : CSize(0, 0);
}

void CKitBarContainerManager::ShowControlBar(CKitDockingControlBar* pBar, BOOL bShow) {
  if (!HasBar(pBar) || pBar->GetSafeHwnd() == nullptr) return;
  pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

void CKitBarContainerManager::HideAll() {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (pBar->GetSafeHwnd() != nullptr) pBar->ShowWindow(SW_HIDE);
  }
}

CKitBaseControlBar* CKitBarContainerManager::FindTabbedBar(CPoint point) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, m_lstControlBars.GetNext(pos));
    if (pTabbed == nullptr || !IsManagerBarShown(pTabbed) || pTabbed->GetUnderlyingTabWnd() == nullptr) continue;
    CKitBaseTabWnd* pTabs = pTabbed->GetUnderlyingTabWnd();
    CRect rectTop, rectBottom;
    pTabs->GetTabArea(rectTop, rectBottom);
    pTabs->ClientToScreen(&rectTop);
    pTabs->ClientToScreen(&rectBottom);
    if (rectTop.PtInRect(point) || rectBottom.PtInRect(point)) return pTabbed;
  }
  return nullptr;
}

CKitBaseControlBar* CKitBarContainerManager::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                                 BOOL& bIsTabArea, BOOL& bCaption) {
  bIsTabArea = bCaption = FALSE;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (!IsManagerBarShown(pBar)) continue;
    CRect rect;
    pBar->GetWindowRect(&rect);
    if (!bExactBar) rect.InflateRect(nSensitivity, nSensitivity);
    if (!rect.PtInRect(point)) continue;
    bIsTabArea = FindTabbedBar(point) == pBar;
    return pBar;
  }
  return nullptr;
}

BOOL CKitBarContainerManager::CalcExpectedDockedRect(CRect rectTarget, CRect /*rectDragged*/, DWORD dwAlignment,
                                                     CRect& rectExpected) {
  rectExpected = rectTarget;
  switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT: rectExpected.right = rectTarget.left + rectTarget.Width() / 2; break;
    case CBRS_ALIGN_RIGHT: rectExpected.left = rectTarget.right - rectTarget.Width() / 2; break;
    case CBRS_ALIGN_TOP: rectExpected.bottom = rectTarget.top + rectTarget.Height() / 2; break;
    case CBRS_ALIGN_BOTTOM: rectExpected.top = rectTarget.bottom - rectTarget.Height() / 2; break;
    default: rectExpected.SetRectEmpty(); return FALSE;
  }
  return TRUE;
}

void CKitBarContainerManager::OnContainerReleased(CKitBarContainer* /*pContainer*/) { ++m_nReleasedContainers; }

// ---- The record ----

void CKitBarContainerManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (m_pRootContainer != nullptr)
      m_pRootContainer->Serialize(ar);
    else
      CKitBarContainer(this).Serialize(ar);
    ar << (int)m_lstControlBars.GetCount();
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
      auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
      auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
      if (pTabbed != nullptr && pBar->GetDlgCtrlID() == -1) {
        CWnd* pFirst = pTabbed->FindBarByTabNumber(0);
        ar << (int)-1 << (int)(pFirst != nullptr && pFirst->GetSafeHwnd() != nullptr ? pFirst->GetDlgCtrlID() : 0);
      } else {
        ar << (int)pBar->GetDlgCtrlID();
      }
    }
    return;
  }
  delete m_pRootContainer;
  m_pRootContainer = new CKitBarContainer(this);
  m_loadedTabs.clear();
  m_pRootContainer->Serialize(ar);
  // The bar list is only checked: the tree names the bars.
  const int nBars = KitReadCheckedCount(ar, 4);
  for (int i = 0; i < nBars; ++i) {
    int nID = 0;
    ar >> nID;
    if (nID == -1) ar >> nID;
  }
  RebuildBarList();
  // A bar named by two parts of the tree keeps the later one.
  for (;;) {
    CKitDockingControlBar* pTwice = nullptr;
    CObList lstSeen;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr && pTwice == nullptr;) {
      CObject* pBar = m_lstControlBars.GetNext(pos);
      if (lstSeen.Find(pBar) != nullptr)
        pTwice = static_cast<CKitDockingControlBar*>(pBar);
      else
        lstSeen.AddTail(pBar);
    }
    if (pTwice == nullptr) break;
    BOOL bFirst = FALSE;
    CKitBarContainer* pContainer = FindContainer(pTwice, bFirst);
    (bFirst ? pContainer->m_pBarLeftTop : pContainer->m_pBarRightBottom) = nullptr;
    CloseUp(pContainer);
    RebuildBarList();
  }
  RebuildBarList();
}
