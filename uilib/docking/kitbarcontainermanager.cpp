/*
 * Manages a group of docking bars as a binary tree of nodes, in which a node has a first and a
 * second part, each a bar or a child node, with a slider between them. Create supplies the parent
 * window and the root that the other calls rely on. Edits change the part pointers in the tree,
 * move windows under the parent window and then rebuild a flat bar list from the tree. Lookups,
 * hit tests and bulk operations walk that list, while sizes, layout and slider limits come from
 * the tree. Serialize stores the tree followed by bar ids, and after loading the next layout
 * starts from the slider positions.
 */
#include "uilib/docking/kitbarcontainermanager.h"

#include <algorithm>

#include "platform/core/archive.h"
#include "platform/app/frame.h"
#include "platform/core/exceptions.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitautohidebarsaveinfo.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kitsmartdockingmanager.h"
#include "uilib/docking/kittabbedcontrolbar.h"

IMPLEMENT_DYNAMIC(CKitBarContainerManager, CObject)

namespace {

// Tests the bar's own WS_VISIBLE bit, not IsWindowVisible, so a bar still counts as shown while
// the frame around it is hidden.
BOOL IsManagerBarShown(const CWnd* pWnd) {
  return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
         (::GetWindowLongA(pWnd->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The new part goes first for the left and top sides; the parts lie side by side for the
// left and right sides.
BOOL NewPartFirst(DWORD dwAlignment) { return (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP)) != 0; }
BOOL SideBySide(DWORD dwAlignment) { return (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0; }

// Gives a window a new parent. Control bars get a hook call before and another after the change,
// other windows a plain SetParent. A window already under pParent is left alone, so the hooks run
// only for a real change.
void MoveWindowTo(CWnd* pWnd, CWnd* pParent) {
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pParent == nullptr) return;
  if (pWnd->GetParent() == pParent) return;
  // Read before SetParent, because afterwards GetParent would return the new parent and the
  // closing hook needs the old one.
  CWnd* pOldParent = pWnd->GetParent();
  if (auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd)) {
    pBar->OnParentChangedHook(pParent);
    pBar->SetParent(pParent);
    pBar->OnAfterChangeParent(pOldParent);
  } else {
    pWnd->SetParent(pParent);
  }
}

// Returns the rectangle in the parent's client coordinates, the ones SetWindowPos expects for a
// child window. A window without a parent keeps screen coordinates.
CRect ManagerRectInParent(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  if (CWnd* pParent = pWnd->GetParent()) pParent->ScreenToClient(&rect);
  return rect;
}

// Every slider of a tree and the manager it answers to.
void Adopt(CKitBarContainer* pContainer, CKitBarContainerManager* pManager, CWnd* pParent) {
  // Ends the recursion at a missing child, so callers may also pass an empty tree.
  if (pContainer == nullptr) return;
  pContainer->SetManager(pManager, FALSE);
  MoveWindowTo(pContainer->m_pSlider, pParent);
  MoveWindowTo(pContainer->m_pBarLeftTop, pParent);
  MoveWindowTo(pContainer->m_pBarRightBottom, pParent);
  Adopt(pContainer->m_pLeftContainer, pManager, pParent);
  Adopt(pContainer->m_pRightContainer, pManager, pParent);
}

}  // namespace

// Shared by all managers. CreateSlider keeps it above the ids it is given, so numbers handed out
// later do not repeat an id restored earlier.
int CKitBarContainerManager::s_nNextSliderID = 1;

// The manager owns its tree of nodes. The bar list only holds pointers, and its destruction
// deletes no bar.
CKitBarContainerManager::~CKitBarContainerManager() {
  delete m_pRootContainer;
  CKitBarContainer::DeleteReleasedNodes(this);
}

void CKitBarContainerManager::Create(CWnd* pParentWnd, CKitDockManager* pDockManager, CKitSlider* pDefaultSlider) {
  m_pParentWnd = pParentWnd;
  m_pDockManager = pDockManager;
  m_pDefaultSlider = pDefaultSlider;
  // A second call replaces the three pointers but keeps an existing tree.
  if (m_pRootContainer == nullptr) m_pRootContainer = new CKitBarContainer(this);
}

// Leaves a fresh empty root, not a null one, because AddControlBar refuses to work without a root.
// The list and the tab notes are cleared too, as they point to bars of the old tree.
void CKitBarContainerManager::RemoveAll() {
  delete m_pRootContainer;
  CKitBarContainer::DeleteReleasedNodes(this);
  m_pRootContainer = new CKitBarContainer(this);
  m_lstControlBars.RemoveAll();
  m_loadedTabs.clear();
}

// The list is derived from the tree and goes stale with each change to the tree's bars. Code that
// edits part pointers has to call this before HasBar or a walk over the list can be relied on
// again.
void CKitBarContainerManager::RebuildBarList() {
  m_lstControlBars.RemoveAll();
  if (m_pRootContainer != nullptr) m_pRootContainer->CollectBars(m_lstControlBars);
}

namespace {

// Walks the tree node first, then the first and second child. Hidden sliders are included, which
// matters for unique ids.
void CollectSliders(const CKitBarContainer* pNode, std::vector<const CKitSlider*>& sliders) {
  if (pNode == nullptr) return;
  if (pNode->m_pSlider != nullptr) sliders.push_back(pNode->m_pSlider);
  CollectSliders(pNode->m_pLeftContainer, sliders);
  CollectSliders(pNode->m_pRightContainer, sliders);
}

}  // namespace

// Makes a slider window that is not yet in the tree; the caller links it to a node. An nID of -1
// takes the next number. A given id is kept and pushes the counter past it: with the counter at 5,
// an nID of 9 stays 9 and the counter becomes 10. Returns null when there is no parent window or
// creation fails.
CKitSlider* CKitBarContainerManager::CreateSlider(const CRect& rect, DWORD dwStyle, int nID) {
  if (m_pParentWnd == nullptr || m_pParentWnd->GetSafeHwnd() == nullptr) return nullptr;
  if (nID == -1) {
    nID = s_nNextSliderID++;
  } else if (nID >= s_nNextSliderID) {
    s_nNextSliderID = nID + 1;
  }
  std::vector<const CKitSlider*> sliders;
  CollectSliders(m_pRootContainer, sliders);
  for (const CKitSlider* pOther : sliders) {
    // A clash with a slider of this tree swaps the id for a fresh one. With ids 3 and 4 in use and
    // the counter at 6, a request for 3 ends as 6 and the counter as 7.
    if (pOther->GetSafeHwnd() != nullptr && pOther->GetDlgCtrlID() == nID) nID = s_nNextSliderID++;
  }
  auto* pSlider = new CKitSlider(FALSE, m_pParentWnd);
  CRect rectSlider = rect;
  // AddContainerManager passes an empty rectangle since it has no place for the slider yet. A
  // small square stands in until a layout sizes it.
  if (rectSlider.IsRectEmpty()) {
    rectSlider = CRect(0, 0, CKitSlider::kDefaultThickness, CKitSlider::kDefaultThickness);
  }
  // Only the two orientation bits of dwStyle get through, so other style bits of the caller have
  // no effect.
  if (!pSlider->CreateEx(0, (dwStyle & (CKitSlider::SS_HORZ | CKitSlider::SS_VERT)) | WS_VISIBLE, rectSlider,
                         m_pParentWnd, (UINT)nID)) {
    delete pSlider;
    return nullptr;
  }
  return pSlider;
}

// Asks the dock manager first and then the floating mini frames. The final cast gives null both
// for an unknown id and for a bar that is not a docking control bar.
CKitDockingControlBar* CKitBarContainerManager::FindBarByID(UINT nID) const {
  CKitBaseControlBar* pBar = m_pDockManager != nullptr ? m_pDockManager->FindBarByID(nID, TRUE) : nullptr;
  if (pBar == nullptr) pBar = CKitMiniFrameWnd::FindFloatingBarById(nID);
  return DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar);
}

void CKitBarContainerManager::NoteLoadedTabbedBar(CKitBaseTabbedBar* pBar, std::vector<UINT> ids) {
  m_loadedTabs.emplace_back(pBar, std::move(ids));
}

// The first note for a bar wins if it was noted more than once; a bar without a note gives an
// empty vector.
std::vector<UINT> CKitBarContainerManager::GetLoadedTabIDs(CKitBaseTabbedBar* pBar) const {
  for (const auto& entry : m_loadedTabs)
    if (entry.first == pBar) return entry.second;
  return {};
}

// ---- Bars ----

BOOL CKitBarContainerManager::HasBar(const CKitBaseControlBar* pBar) const {
  // The cast only satisfies the list's non-const Find, which compares pointers and does not change
  // the bar.
  return pBar != nullptr && m_lstControlBars.Find(const_cast<CKitBaseControlBar*>(pBar)) != nullptr;
}

// The first bar of an empty group becomes the first part of a new root. A later bar goes to the
// right of the last one in the list. Returns FALSE for a null bar, a bar already in the group, or
// before Create.
BOOL CKitBarContainerManager::AddControlBar(CKitDockingControlBar* pBar) {
  if (pBar == nullptr || HasBar(pBar) || m_pRootContainer == nullptr) return FALSE;
  if (IsEmpty()) {
    // An empty group may still have a root with leftover parts or a slider, so the first bar
    // starts with a new one.
    delete m_pRootContainer;
    m_pRootContainer = new CKitBarContainer(this);
    m_pRootContainer->m_pBarLeftTop = pBar;
    MoveWindowTo(pBar, m_pParentWnd);
    RebuildBarList();
    return TRUE;
  }
  return InsertControlBar(pBar, static_cast<CKitDockingControlBar*>(m_lstControlBars.GetTail()), CBRS_ALIGN_RIGHT);
}

// Splits the target's area between the target, a slider and the new bar, and then links them into
// the tree. The windows are placed first and the tree changes only once the slider exists, so a
// failed slider leaves no half-built node behind.
BOOL CKitBarContainerManager::InsertControlBar(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget,
                                               DWORD dwAlignment) {
  if (pBar == nullptr || pBar == pTarget || HasBar(pBar)) return FALSE;
  BOOL bFirst = FALSE;
  CKitBarContainer* pContainer = FindContainer(pTarget, bFirst);
  // Exactly one side must be given. Left and top together equal none of the four constants, so the
  // call is refused.
  DWORD dwSide = dwAlignment & CBRS_ALIGN_ANY;
  if (pContainer == nullptr || (dwSide != CBRS_ALIGN_LEFT && dwSide != CBRS_ALIGN_RIGHT && dwSide != CBRS_ALIGN_TOP &&
                                dwSide != CBRS_ALIGN_BOTTOM)) {
    return FALSE;
  }
  // Comes before the rectangles are measured: the bar and the target must share a parent for their
  // coordinates to be comparable.
  MoveWindowTo(pBar, m_pParentWnd);
  // A right-to-left window's left side is its right one.
  if ((m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0 && SideBySide(dwSide))
    dwSide = dwSide == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
  const CRect rectTargetBefore = ManagerRectInParent(pTarget), rectBarBefore = ManagerRectInParent(pBar);
  CSize sizeMin(0, 0);
  pBar->GetMinSize(sizeMin);
  const int nSlider = CKitSlider::kDefaultThickness;
  // The new pane takes half the target's extent at most, the slider follows, the target keeps
  // the rest.
  CRect rectTarget = rectTargetBefore, rectNew = rectTargetBefore, rectSlider = rectTargetBefore;
  // Example for the left side: a target from 0 to 200, a bar 60 wide and a minimum of 80 give f =
  // min(100, max(60, 80)) = 80. The bar gets 0 to 80, the slider starts at 80 and the target keeps
  // what follows the slider. Half the target is a hard cap, so a minimum of 150 would still give
  // 100.
  switch (dwSide) {
    case CBRS_ALIGN_LEFT: {
      const int f = std::min(rectTarget.Width() / 2, std::max(rectBarBefore.Width(), (int)sizeMin.cx));
      rectNew.right = rectTarget.left + f;
      rectSlider.left = rectNew.right;
      rectSlider.right = rectSlider.left + nSlider;
      rectTarget.left = rectSlider.right;
      break;
    }
    case CBRS_ALIGN_RIGHT: {
      // Mirror of the left case: with the same numbers the bar gets 120 to 200, the slider ends at
      // 120 and the target ends where the slider starts.
      const int f = std::min(rectTarget.Width() / 2, std::max(rectBarBefore.Width(), (int)sizeMin.cx));
      rectNew.left = rectTarget.right - f;
      rectSlider.right = rectNew.left;
      rectSlider.left = rectSlider.right - nSlider;
      rectTarget.right = rectSlider.left;
      break;
    }
    case CBRS_ALIGN_TOP: {
      const int f = std::min(rectTarget.Height() / 2, std::max(rectBarBefore.Height(), (int)sizeMin.cy));
      rectNew.bottom = rectTarget.top + f;
      rectSlider.top = rectNew.bottom;
      rectSlider.bottom = rectSlider.top + nSlider;
      rectTarget.top = rectSlider.bottom;
      break;
    }
    // Only the bottom side can arrive here, as the check above let just four values through.
    default: {
      const int f = std::min(rectTarget.Height() / 2, std::max(rectBarBefore.Height(), (int)sizeMin.cy));
      rectNew.top = rectTarget.bottom - f;
      rectSlider.bottom = rectNew.top;
      rectSlider.top = rectSlider.bottom - nSlider;
      rectTarget.bottom = rectSlider.top;
      break;
    }
  }
  // Inserting a bar must neither change the stacking order nor activate a window.
  const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
  pTarget->SetWindowPos(nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(), nFlags);
  pBar->SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), nFlags);
  // Parts that lie side by side are separated by a vertical slider, parts above each other by a
  // horizontal one.
  CKitSlider* pSlider = CreateSlider(rectSlider, SideBySide(dwSide) ? CKitSlider::SS_VERT : CKitSlider::SS_HORZ);
  if (pSlider == nullptr) {
    // Nothing changes: both panes go back where they were.
    pTarget->SetWindowPos(nullptr, rectTargetBefore.left, rectTargetBefore.top, rectTargetBefore.Width(),
                          rectTargetBefore.Height(), nFlags);
    pBar->SetWindowPos(nullptr, rectBarBefore.left, rectBarBefore.top, rectBarBefore.Width(), rectBarBefore.Height(),
                       nFlags);
    return FALSE;
  }
  // Uses dwSide after the right-to-left swap, so the first part is the one with the smaller
  // coordinates, in line with the rectangles set above.
  CKitDockingControlBar* pFirstBar = NewPartFirst(dwSide) ? pBar : pTarget;
  CKitDockingControlBar* pSecondBar = NewPartFirst(dwSide) ? pTarget : pBar;
  if (pContainer->GetPartCount() == 1 && pContainer->m_pParentContainer == nullptr) {
    // A root with one pane takes the two panes itself (a slider kept hidden from an earlier
    // pair goes).
    if (CKitSlider* pOld = pContainer->m_pSlider) {
      // The slider is detached from the node before its window is destroyed, so it no longer
      // refers to a node that is about to get another slider.
      pOld->SetContainer(nullptr);
      pOld->DestroyWindow();
      delete pOld;
    }
    pContainer->m_pLeftContainer = pContainer->m_pRightContainer = nullptr;
    pContainer->m_pBarLeftTop = pFirstBar;
    pContainer->m_pBarRightBottom = pSecondBar;
    pContainer->m_bVertical = SideBySide(dwSide);
    pContainer->m_pSlider = pSlider;
    pSlider->SetContainer(pContainer);
  } else {
    // The target's part becomes a node of the target and the new pane.
    auto* pChild = new CKitBarContainer(this);
    pChild->m_pParentContainer = pContainer;
    pChild->m_bVertical = SideBySide(dwSide);
    pChild->m_pSlider = pSlider;
    pSlider->SetContainer(pChild);
    pChild->m_pBarLeftTop = pFirstBar;
    pChild->m_pBarRightBottom = pSecondBar;
    (bFirst ? pContainer->m_pBarLeftTop : pContainer->m_pBarRightBottom) = nullptr;
    (bFirst ? pContainer->m_pLeftContainer : pContainer->m_pRightContainer) = pChild;
  }
  RebuildBarList();
  return TRUE;
}

// Sets bFirst when the bar sits in the left or top slot of the returned node. Callers use bFirst
// only after checking that the node is not null.
CKitBarContainer* CKitBarContainerManager::FindContainer(const CKitDockingControlBar* pBar, BOOL& bFirst) const {
  return m_pRootContainer != nullptr ? m_pRootContainer->FindContainerOf(pBar, bFirst) : nullptr;
}

// Takes the bar out of its node and refreshes the sliders. The bar list is deliberately left stale
// until the end.
BOOL CKitBarContainerManager::RemoveControlBar(CKitDockingControlBar* pBar) {
  BOOL bFirst = FALSE;
  CKitBarContainer* pContainer = FindContainer(pBar, bFirst);
  if (pContainer == nullptr) return FALSE;
  // This flag counts the other way round from bFirst: TRUE stands for the right or bottom part.
  pContainer->RemoveBarFromNode(pBar, !bFirst);
  m_pRootContainer->UpdateSliderVisibility();
  // The list still names the bar here although the tree has let it go. Rebuilding the list earlier
  // would make this test fail and lose the record of its neighbours.
  if (HasBar(pBar)) {
    // The pane remembers who it was listed with.
    const BOOL bForDock = m_pParentWnd == nullptr || !m_pParentWnd->IsKindOf(RUNTIME_CLASS(CKitMiniFrameWnd));
    pBar->GetRecentDockInfo().SetRecentListOfBars(m_lstControlBars, bForDock);
  }
  RebuildBarList();
  return TRUE;
}

void CKitBarContainerManager::StoreRecentDockInfo(CKitDockingControlBar* pBar) {
  BOOL bFirst = FALSE;
  if (CKitBarContainer* pContainer = FindContainer(pBar, bFirst)) pContainer->StoreRecentDockInfo(pBar);
}

namespace {

// Only compares addresses and does not look into pWanted, so a remembered pointer can be tested
// even if its node has been deleted since.
BOOL TreeHasNode(const CKitBarContainer* pNode, const CKitBarContainer* pWanted) {
  if (pNode == nullptr) return FALSE;
  return pNode == pWanted || TreeHasNode(pNode->m_pLeftContainer, pWanted) ||
         TreeHasNode(pNode->m_pRightContainer, pWanted);
}

}  // namespace

BOOL CKitBarContainerManager::IsNodeOfTree(const CKitBarContainer* pContainer) const {
  return pContainer != nullptr && TreeHasNode(m_pRootContainer, pContainer);
}

// Puts a bar back into a node it remembers. The node is looked up in the tree first, because the
// tree may have changed in the meantime. Null means refused; otherwise the caller should go on
// with the returned bar, which need not be pBar.
CKitDockingControlBar* CKitBarContainerManager::AddControlBarToRecentContainer(CKitDockingControlBar* pBar,
                                                                               CKitBarContainer* pContainer) {
  if (pBar == nullptr || !IsNodeOfTree(pContainer) || HasBar(pBar)) return nullptr;
  if (!pContainer->IsEmpty()) {
    // The pane comes back beside what the node holds: a slider stands between them.
    if (pContainer->m_pSlider == nullptr) pContainer->RestoreSavedSlider();
  } else {
    // An empty node that gets a bar again also gives its ancestors something to hold, so those
    // below the root get their saved sliders back.
    for (CKitBarContainer* pNode = pContainer->m_pParentContainer; pNode != nullptr && pNode != m_pRootContainer;
         pNode = pNode->m_pParentContainer) {
      if (pNode->m_pSlider == nullptr && pNode->HasSavedSlider()) pNode->RestoreSavedSlider();
    }
  }
  MoveWindowTo(pBar, m_pParentWnd);
  CKitDockingControlBar* pResult = pContainer->AddRecentBar(pBar);
  if (pResult == pBar) m_pRootContainer->UpdateSliderVisibility();
  RebuildBarList();
  return pResult;
}

// Tidies a node that has lost a part and works its way up through the parents. The node may be
// deleted here, so callers must not use pContainer afterwards.
void CKitBarContainerManager::CloseUp(CKitBarContainer* pContainer) {
  if (pContainer == nullptr || pContainer->GetPartCount() == 2) return;
  // One part left: no slider; the part moves first; a lone child container takes this place.
  if (pContainer->m_pSlider != nullptr) {
    // The node forgets the slider before it is destroyed, so the tree does not point to a dying
    // window.
    CKitSlider* pSlider = pContainer->m_pSlider;
    pContainer->m_pSlider = nullptr;
    CKitSlider::Destroy(pSlider);
  }
  // Moves a lone second part into the first slot. After that the code below has to look for a
  // child node on the left only.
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
    // The slider and the grandchildren point back to the child that is about to be deleted, so
    // both links are turned to this node.
    if (pContainer->m_pSlider != nullptr) pContainer->m_pSlider->SetContainer(pContainer);
    for (CKitBarContainer* pGrandChild : {pContainer->m_pLeftContainer, pContainer->m_pRightContainer})
      if (pGrandChild != nullptr) pGrandChild->m_pParentContainer = pContainer;
    // The child is emptied first, so deleting it cannot take along the parts that have just moved
    // up.
    pChild->m_pBarLeftTop = pChild->m_pBarRightBottom = nullptr;
    pChild->m_pLeftContainer = pChild->m_pRightContainer = nullptr;
    pChild->m_pSlider = nullptr;
    delete pChild;
  }
  // A node with nothing left is unlinked from its parent and deleted, and the parent is then
  // tidied in turn. The root has no parent and stays, even when empty.
  if (pContainer->GetPartCount() == 0 && pContainer->m_pParentContainer != nullptr) {
    CKitBarContainer* pParent = pContainer->m_pParentContainer;
    if (pParent->m_pLeftContainer == pContainer) pParent->m_pLeftContainer = nullptr;
    if (pParent->m_pRightContainer == pContainer) pParent->m_pRightContainer = nullptr;
    delete pContainer;
    CloseUp(pParent);
  }
}

// Puts pNew into the slot of pOld without changing the shape of the tree. pNew is not sized here,
// and pOld's window stays where it is for the caller to deal with.
BOOL CKitBarContainerManager::ReplaceControlBar(CKitDockingControlBar* pOld, CKitDockingControlBar* pNew) {
  BOOL bFirst = FALSE;
  CKitBarContainer* pContainer = FindContainer(pOld, bFirst);
  if (pContainer == nullptr || pNew == nullptr || HasBar(pNew)) return FALSE;
  (bFirst ? pContainer->m_pBarLeftTop : pContainer->m_pBarRightBottom) = pNew;
  MoveWindowTo(pNew, m_pParentWnd);
  RebuildBarList();
  return TRUE;
}

// Joins another manager's tree to this one. An empty group takes it as its root and ignores
// pTarget; otherwise it shares the target's place with the target. Returns FALSE for itself, an
// empty manager or an unknown target.
BOOL CKitBarContainerManager::AddContainerManager(CKitBarContainerManager& other, CKitDockingControlBar* pTarget,
                                                  DWORD dwAlignment, BOOL bCopy) {
  if (&other == this || other.IsEmpty() || other.m_pRootContainer == nullptr) return FALSE;
  if (bCopy && !other.m_pRootContainer->IsVisible()) return FALSE;
  // The whole tree leaves the other manager, or only its shown part (its copy).
  auto takeTree = [&other, bCopy]() {
    // Runs only once the checks have passed and any slider needed exists, so a refused call leaves
    // the other manager's tree untouched.
    if (bCopy) return other.m_pRootContainer->CopyTree(nullptr);
    CKitBarContainer* pWhole = other.m_pRootContainer;
    // The other manager gets an empty root in exchange, so it can still take bars.
    other.m_pRootContainer = new CKitBarContainer(&other);
    return pWhole;
  };
  CKitBarContainer* pTree = nullptr;
  if (IsEmpty()) {
    pTree = takeTree();
    delete m_pRootContainer;
    m_pRootContainer = pTree;
    pTree->m_pParentContainer = nullptr;
  } else {
    BOOL bFirst = FALSE;
    CKitBarContainer* pContainer = FindContainer(pTarget, bFirst);
    if (pContainer == nullptr) return FALSE;
    CKitSlider* pSlider = CreateSlider(CRect(), SideBySide(dwAlignment) ? CKitSlider::SS_VERT : CKitSlider::SS_HORZ);
    if (pSlider == nullptr) return FALSE;
    pTree = takeTree();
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
  // Only the joined tree changes hands; the node above it was created for this manager. Its
  // windows move to this parent as well.
  Adopt(pTree, this, m_pParentWnd);
  // Both lists are rebuilt, since bars may have left the other tree as well as entered this one.
  other.RebuildBarList();
  RebuildBarList();
  return TRUE;
}

// Fills an empty group with the shown part of another manager's tree and registers the bars with
// the dock manager. Needs a dock manager, an empty tree here and something visible in the other
// one.
BOOL CKitBarContainerManager::TakeOverManager(CKitBarContainerManager& other, BOOL bCopy) {
  if (&other == this || m_pDockManager == nullptr || m_pRootContainer == nullptr || !m_pRootContainer->IsEmpty() ||
      other.m_pRootContainer == nullptr || !other.m_pRootContainer->IsVisible())
    return FALSE;
  // A tree without bars can still have nodes or a slider, so it is replaced to leave the root's
  // first slot free.
  if (m_pRootContainer->GetPartCount() != 0 || m_pRootContainer->m_pSlider != nullptr) {
    delete m_pRootContainer;
    m_pRootContainer = new CKitBarContainer(this);
  }
  // The shown part of the other tree becomes the root's first part.
  CKitBarContainer* pCopy = other.m_pRootContainer->CopyTree(m_pRootContainer);
  m_pRootContainer->m_pLeftContainer = pCopy;
  Adopt(pCopy, this, m_pParentWnd);
  other.RebuildBarList();
  RebuildBarList();
  // Read once for all bars. Without a default slider the bars keep their own alignment and this
  // value goes unused.
  const DWORD dwAlignment = m_pDefaultSlider != nullptr ? m_pDefaultSlider->GetCurrentAlignment() : 0;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (m_pDefaultSlider != nullptr) {
      pBar->SetDefaultSlider(m_pDefaultSlider->GetSafeHwnd());
      pBar->SetBarAlignment(dwAlignment);
    }
    m_pDockManager->AddControlBar(pBar, !bCopy, FALSE, bCopy);
  }
  ShowCaptions(TRUE);
  m_pRootContainer->UpdateSliderVisibility();
  m_pRootContainer->StorePercents();
  return TRUE;
}

// Makes pBar a tab at pTarget's place and returns the tabbed bar that holds it. A target that is
// already tabbed simply gets one more tab; a plain target is first wrapped in a new tabbed bar.
// Returns null if the target is not in this group or the new bar cannot be created.
CKitBaseTabbedBar* CKitBarContainerManager::AttachAsTab(CKitDockingControlBar* pBar, CKitDockingControlBar* pTarget) {
  if (pBar == nullptr || pTarget == nullptr || pBar == pTarget || !HasBar(pTarget)) return nullptr;
  // The bar gives up its own place first, or the tree would go on naming it as a pane while it is
  // a tab.
  if (HasBar(pBar)) RemoveControlBar(pBar);
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTarget);
  if (pTabbed == nullptr) {
    // The target's place goes to a new tabbed bar with the target as its first tab.
    auto* pNew = new CKitTabbedControlBar(TRUE);
    // The new tabbed bar is created exactly over the target, because ReplaceControlBar does not
    // size it.
    CRect rect;
    pTarget->GetWindowRect(&rect);
    m_pParentWnd->ScreenToClient(&rect);
    // The control id of -1 matters: IsValidBar and Serialize use it to recognise a tabbed bar that
    // has no id of its own.
    if (!pNew->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, m_pParentWnd,
                        (UINT)-1, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE)) {
      delete pNew;
      return nullptr;
    }
    // The new bar takes the multi-float style and the allowed docking sides from the target, so
    // wrapping it does not change how the pane can be docked.
    pNew->SetBarStyle(pNew->GetBarStyle() | (pTarget->GetBarStyle() & CBRS_FLOAT_MULTI));
    pNew->EnableDocking(pTarget->GetEnabledAlignment());
    // Must come before AddTab, while the target still has a slot to give up. The tree then names
    // the tabbed bar and the target lives on as its tab.
    ReplaceControlBar(pTarget, pNew);
    pNew->AddTab(pTarget);
    pTabbed = pNew;
  }
  pTabbed->AddTab(pBar);
  return pTabbed;
}

// A bar needs a window and either a real control id or, with an id of -1, at least one tab. An
// invalid bar is also removed from the list, so a caller walking the list must step on before
// calling this. The tree is not touched.
BOOL CKitBarContainerManager::IsValidBar(CKitDockingControlBar* pBar) {
  if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
    auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
    if (pBar->GetDlgCtrlID() != -1 || (pTabbed != nullptr && pTabbed->GetTabsNum() > 0)) return TRUE;
  }
  if (POSITION pos = m_lstControlBars.Find(pBar)) m_lstControlBars.RemoveAt(pos);
  return FALSE;
}

// Cleans the tree first and derives the list from it; the sliders follow, as panes may have gone
// from beside them.
void CKitBarContainerManager::DropInvalidBars() {
  if (m_pRootContainer == nullptr) return;
  m_pRootContainer->DropInvalidBars();
  RebuildBarList();
  m_pRootContainer->UpdateSliderVisibility();
}

void CKitBarContainerManager::ShowCaptions(BOOL bShow) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos))->UpdateCaptionHeight(bShow);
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

// Goes by list order, which comes from the tree, not by position on the screen.
CKitDockingControlBar* CKitBarContainerManager::GetFirstVisibleBar() const {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (IsManagerBarShown(pBar)) return pBar;
  }
  return nullptr;
}

// One bar that can float is enough, whereas CanBeTabbed asks it of every bar.
BOOL CKitBarContainerManager::CanFloat() const {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos))->CanFloat()) return TRUE;
  return FALSE;
}

BOOL CKitBarContainerManager::CanBeTabbed() const {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    if (!static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos))->CanBeTabbed()) return FALSE;
  // The loop finds no objection in an empty group, so that case is refused here.
  return !m_lstControlBars.IsEmpty();
}

// ---- Layout ----

void CKitBarContainerManager::ResizeBarContainers(const CRect& rectClient, BOOL bRepaint) {
  if (m_pRootContainer == nullptr) return;
  m_pRootContainer->UpdateSliderVisibility();
  // Set by Serialize after loading. The first layout then places the panes around the stored
  // sliders, and later ones resize from the current state. The flag is cleared before the call, so
  // a nested layout would take the normal path.
  if (m_bPlaceAtSliders) {
    m_bPlaceAtSliders = FALSE;
    m_pRootContainer->PlaceAtSliders(rectClient);
    return;
  }
  m_pRootContainer->ResizeContainer(rectClient, bRepaint);
}

// Gives how far a slider may move from its present place, negative towards the first part. A
// slider that is null, without a window or from another manager gets the range 0 to 0 and cannot
// move. nStep stays -1 unless the slider belongs to a node of this manager.
void CKitBarContainerManager::GetMinMaxOffsets(CKitSlider* pSlider, int& nMinOffset, int& nMaxOffset,
                                               int& nStep) const {
  nMinOffset = nMaxOffset = 0;
  nStep = -1;
  if (pSlider != nullptr && pSlider == m_pDefaultSlider) {
    GetDefaultSliderOffsets(nMinOffset, nMaxOffset);
    return;
  }
  CKitBarContainer* pNode = pSlider != nullptr ? pSlider->GetContainer() : nullptr;
  if (pNode == nullptr || pNode->m_pContainerManager != this || pSlider->GetSafeHwnd() == nullptr) return;
  nStep = m_pRootContainer->GetResizeStep();
  CRect rectSlider = ManagerRectInParent(pSlider);
  const CRect rectNode = pNode->GetNodeRect();
  const CSize sizeFirst = pNode->GetMinSizeLeft(), sizeSecond = pNode->GetMinSizeRight();
  if (pNode->IsHorizontal()) {
    nMinOffset = rectNode.top + sizeFirst.cy - rectSlider.top + 1;
    nMaxOffset = rectNode.bottom - sizeSecond.cy - rectSlider.bottom - 1;
  } else {
    // With a node from 0 to 400, a slider from 195 to 200 and minimum widths of 50 and 60, the
    // range is 0 + 50 - 195 = -145 to 400 - 60 - 200 - 1 = 139.
    nMinOffset = rectNode.left + sizeFirst.cx - rectSlider.left;
    nMaxOffset = rectNode.right - sizeSecond.cx - rectSlider.right - 1;
  }
}

CSize CKitBarContainerManager::GetMinSize() const {
  return m_pRootContainer != nullptr ? m_pRootContainer->GetMinSize() : CSize(0, 0);
}

void CKitBarContainerManager::ShowControlBar(CKitDockingControlBar* pBar, BOOL bShow) {
  if (!HasBar(pBar) || pBar->GetSafeHwnd() == nullptr) return;
  // SW_SHOWNA shows the bar without activating it, so the focus stays where it is.
  pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  m_pRootContainer->UpdateSliderVisibility();
}

// The sliders are not refreshed here; ResizeBarContainers does so at the start of the next layout.
void CKitBarContainerManager::HideAll() {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (pBar->GetSafeHwnd() != nullptr) pBar->ShowWindow(SW_HIDE);
  }
}

void CKitBarContainerManager::SetBarsFlag(BOOL bSuspendAutoHide) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos))->SuspendAutoHide(bSuspendAutoHide);
}

// Finds the shown tabbed bar whose tab strip lies under a point in screen coordinates. Tabs may be
// at the top or the bottom, so both areas are tested; an empty one contains no point.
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

// Searches in two passes. The first looks for a pane whose tab strip or edge band holds the point,
// the second for a pane within nSensitivity of it. Running the strict pass over all panes first
// keeps a neighbour's widened rectangle from winning over the pane the point is really in.
CKitBaseControlBar* CKitBarContainerManager::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                                 BOOL& bIsTabArea, BOOL& bCaption) {
  bIsTabArea = bCaption = FALSE;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (!IsManagerBarShown(pBar)) continue;
    if (FindTabbedBar(point) == pBar) {
      bIsTabArea = TRUE;
      return pBar;
    }
    CRect rect;
    pBar->GetWindowRect(&rect);
    // The tab strip is cut off, so a point on it counts only through the tab test above.
    rect.bottom -= pBar->GetTabAreaHeight();
    if (!rect.PtInRect(point)) continue;
    // While the frame's markers are up the pane under the point is the one: the central
    // group's centre marker makes the point its caption (a tab place), its side markers a side.
    CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pBar->GetDockSiteFrameWnd());
    if (pDockManager != nullptr && pDockManager->IsSmartDockingActive()) {
      const int nMarker = pDockManager->GetSmartDockingManagerPermanent()->GetHighlightedMarkerNo();
      if (nMarker >= 4 && nMarker <= 8) bCaption = nMarker == 8;
      return pBar;
    }
    // Near its edges (or anywhere without a sensitivity) the point is on this pane.
    CRect rectInner = rect;
    rectInner.DeflateRect(nSensitivity, nSensitivity);
    if (nSensitivity == 0 || !rectInner.PtInRect(point)) return pBar;
  }
  // With a pane from 100 to 300 and a sensitivity of 10, 105 is found in the first pass and 200 is
  // skipped as inner area. An exact search then gives null for 200, while the second pass tests 90
  // to 310 and finds the pane for both 200 and 95.
  if (bExactBar) return nullptr;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
    if (!IsManagerBarShown(pBar)) continue;
    CRect rect;
    pBar->GetWindowRect(&rect);
    rect.InflateRect(nSensitivity, nSensitivity);
    if (rect.PtInRect(point)) return pBar;
  }
  return nullptr;
}

// Works from the ids noted while loading, not from the current tabs. HasBar passes over notes for
// bars that have since left the group.
CKitBaseTabbedBar* CKitBarContainerManager::FindBarByTabID(UINT nTabID) const {
  for (const auto& entry : m_loadedTabs) {
    if (HasBar(entry.first) && std::find(entry.second.begin(), entry.second.end(), nTabID) != entry.second.end())
      return entry.first;
  }
  return nullptr;
}

// In a multi mini frame with a single visible bar the frame's caption stands for that bar. With
// two or more it belongs to the group, so no bar is reported.
BOOL CKitBarContainerManager::BarFromCaptionPoint(CPoint point, CKitDockingControlBar*& pBar) const {
  pBar = nullptr;
  auto* pFrame = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, m_pParentWnd);
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || GetVisibleBarCount() > 1) return FALSE;
  // The caption's rectangle is in the frame's window coordinates: the client area starts after
  // the left border, and after the top border and the caption.
  CRect rectBorder;
  pFrame->CalcBorderSize(rectBorder);
  CPoint pt = point;
  pFrame->ScreenToClient(&pt);
  // With a border of 4 and a caption height of 20, a client point of (10, -15) becomes (14, 9),
  // which is measured from the window's corner as the caption rectangle is.
  pt.Offset(rectBorder.left, rectBorder.top + pFrame->GetCaptionHeight());
  CRect rectCaption;
  pFrame->GetCaptionRect(rectCaption);
  if (rectCaption.PtInRect(pt)) pBar = GetFirstVisibleBar();
  return pBar != nullptr;
}

// Predicts the place of a docked pane as half the target on the given side. InsertControlBar can
// settle on less than half when the bar is narrower or lower, as the dragged size is not
// considered here.
BOOL CKitBarContainerManager::CalcExpectedDockedRect(CRect rectTarget, CRect /*rectDragged*/, DWORD dwAlignment,
                                                     CRect& rectExpected) {
  rectExpected = rectTarget;
  switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT: rectExpected.right = rectTarget.left + rectTarget.Width() / 2; break;
    case CBRS_ALIGN_RIGHT: rectExpected.left = rectTarget.right - rectTarget.Width() / 2; break;
    case CBRS_ALIGN_TOP: rectExpected.bottom = rectTarget.top + rectTarget.Height() / 2; break;
    case CBRS_ALIGN_BOTTOM: rectExpected.top = rectTarget.bottom - rectTarget.Height() / 2; break;
    // No side, or more than one, gives an empty rectangle and FALSE.
    default: rectExpected.SetRectEmpty(); return FALSE;
  }
  return TRUE;
}

void CKitBarContainerManager::OnContainerReleased(CKitBarContainer* pContainer) {
  // Counts every call, also those for a null or disposed node.
  ++m_nReleasedContainers;
  // A node of one member that no recent position names any more collapses into its parent.
  if (pContainer != nullptr && !pContainer->IsDisposed()) pContainer->ReleaseIfEmpty();
}

// ---- The record ----

void CKitBarContainerManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (m_pRootContainer != nullptr) {
      // Empty nodes are folded away first, so they do not end up in the record.
      m_pRootContainer->CollapseEmptyNodes();
      m_pRootContainer->Serialize(ar);
    } else {
      // Writes an empty node when there is no tree, because loading expects a tree ahead of the
      // bar ids in any case.
      CKitBarContainer(this).Serialize(ar);
    }
    // The entries first, so that the count says how many follow: a tabbed bar without tabs
    // has none.
    std::vector<std::vector<int>> entries;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
      auto* pBar = static_cast<CKitDockingControlBar*>(m_lstControlBars.GetNext(pos));
      auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
      // A tabbed bar without an id of its own is stored as -1 followed by the id of its first tab.
      // A bar with id 100 and a tabbed bar whose first tab is 205 give 2, 100, -1, 205.
      if (pTabbed != nullptr && pBar->GetDlgCtrlID() == -1) {
        CWnd* pFirst = pTabbed->FindBarByTabNumber(0);
        if (pFirst == nullptr || pFirst->GetSafeHwnd() == nullptr) continue;
        entries.push_back({-1, pFirst->GetDlgCtrlID()});
      } else {
        entries.push_back({pBar->GetDlgCtrlID()});
      }
    }
    // Counts entries, not numbers, so the reader has to look for -1 to know that a second number
    // follows.
    ar << (int)entries.size();
    for (const std::vector<int>& entry : entries)
      for (int n : entry) ar << n;
    return;
  }
  delete m_pRootContainer;
  m_pRootContainer = new CKitBarContainer(this);
  // Cleared before the tree is read; clearing afterwards would throw away notes made during the
  // read.
  m_loadedTabs.clear();
  m_pRootContainer->Serialize(ar);
  // The bar list is only checked: the tree names the bars.
  const int nBars = KitReadCheckedCount(ar, 4);
  for (int i = 0; i < nBars; ++i) {
    int nID = 0;
    // The values are dropped, but exactly as many must be read as were written, or the data that
    // follows in the archive would be read from the wrong position.
    ar >> nID;
    if (nID == -1) ar >> nID;
  }
  RebuildBarList();
  m_bPlaceAtSliders = TRUE;
  // A bar named by two parts of the tree keeps the later one.
  for (;;) {
    // Each round removes one surplus place, so a bar named three times takes two rounds. The list
    // is rebuilt and the search starts again each time, because CloseUp can merge or delete nodes.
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
    // The emptied slot may leave its node with a single part or none, which is folded into the
    // tree here.
    CloseUp(pContainer);
    RebuildBarList();
  }
  RebuildBarList();
}

// Returns the tree's area in screen coordinates, or an empty rectangle when there is no tree, no
// parent window or no area.
CRect CKitBarContainerManager::GetWindowRect() const {
  if (m_pRootContainer == nullptr || m_pParentWnd == nullptr || m_pParentWnd->GetSafeHwnd() == nullptr) return CRect();
  CRect rect = m_pRootContainer->GetNodeRect(FALSE);
  if (rect.IsRectEmpty()) return CRect();
  m_pParentWnd->ClientToScreen(&rect);
  return rect;
}

// Finds the strip of the group's area that no bar or slider covers, in screen coordinates. The
// covered area is one bounding rectangle, so gaps between bars count as covered, and hidden bars
// are included.
CRect CKitBarContainerManager::GetUncoveredRect() const {
  const CRect rectGroup = GetWindowRect();
  if (rectGroup.IsRectEmpty()) return CRect();
  CRect rectCovered;
  auto cover = [&rectCovered](const CWnd* pWnd) {
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
    CRect rect;
    const_cast<CWnd*>(pWnd)->GetWindowRect(&rect);
    rectCovered.UnionRect(&rectCovered, &rect);
  };
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
    cover(static_cast<const CWnd*>(m_lstControlBars.GetNext(pos)));
  std::vector<const CKitSlider*> sliders;
  CollectSliders(m_pRootContainer, sliders);
  for (const CKitSlider* pSlider : sliders) cover(pSlider);
  CRect rectLeft;
  // SubtractRect cuts only if the covered part spans the full width or height. From a group of 300
  // by 200, a covered 250 by 200 leaves the strip from 250 to 300, but a covered 250 by 150 leaves
  // the whole group.
  if (!rectLeft.SubtractRect(&rectGroup, &rectCovered)) return CRect();
  return rectLeft;
}

int CKitBarContainerManager::StretchBarContainers(int nKind, BOOL bForward, int nOffset) {
  if (m_pRootContainer == nullptr) return 0;
  // A backward stretch is the same operation with the sign turned, so an offset of 10 is passed on
  // as -10.
  return m_pRootContainer->StretchContainer(bForward ? nOffset : -nOffset, nKind == 1 || nKind == 2, TRUE, TRUE);
}

BOOL CKitBarContainerManager::IsRootContainerVisible() const {
  return m_pRootContainer != nullptr && m_pRootContainer->IsVisible();
}

namespace {

int SumNodeRefCounts(const CKitBarContainer* pNode) {
  if (pNode == nullptr) return 0;
  // A negative count is taken as 0, so it cannot cancel the references of other nodes: counts of
  // 2, -1 and 3 add up to 5.
  return std::max(pNode->GetRefCount(), 0) + SumNodeRefCounts(pNode->m_pLeftContainer) +
         SumNodeRefCounts(pNode->m_pRightContainer);
}

}  // namespace

int CKitBarContainerManager::SumRefCounts() const { return SumNodeRefCounts(m_pRootContainer); }

// Gives the range of the slider at the group's inner edge. One direction is limited by the group's
// minimum size, the other by the free client area; without a dock manager that area is empty and
// the group cannot grow.
void CKitBarContainerManager::GetDefaultSliderOffsets(int& nMinOffset, int& nMaxOffset) const {
  nMinOffset = nMaxOffset = 0;
  if (m_pRootContainer == nullptr || m_pDefaultSlider == nullptr) return;
  const CRect rectGroup = m_pRootContainer->GetNodeRect(FALSE);
  const CSize sizeMin = m_pRootContainer->GetMinSize();
  // The group grows into the frame's free client area and shrinks down to its smallest size.
  const CRect rectFree = m_pDockManager != nullptr ? m_pDockManager->GetClientAreaBounds() : CRect();
  switch (m_pDefaultSlider->GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
      // A group 200 wide with a minimum of 80 may shrink by 120, so the offset is -120. At 60 wide
      // the difference is +20 and min keeps the limit at 0, so the slider is not forced to move.
      nMinOffset = std::min(0, sizeMin.cx - rectGroup.Width());
      nMaxOffset = rectFree.Width();
      break;
    case CBRS_ALIGN_RIGHT:
      nMinOffset = -rectFree.Width();
      // On the right side the signs turn round: moving left enlarges the group, so the same 200
      // and 80 give an upper limit of 120.
      nMaxOffset = std::max(0, rectGroup.Width() - sizeMin.cx);
      break;
    case CBRS_ALIGN_TOP:
      nMinOffset = std::min(0, sizeMin.cy - rectGroup.Height());
      nMaxOffset = rectFree.Height();
      break;
    case CBRS_ALIGN_BOTTOM:
      nMinOffset = -rectFree.Height();
      nMaxOffset = std::max(0, rectGroup.Height() - sizeMin.cy);
      break;
    default: break;
  }
}

// A slider inside the tree is handled by its own node and shifts space between two parts. The
// default slider changes the size of the whole group, which is then laid out again.
void CKitBarContainerManager::OnSliderMove(CKitSlider* pSlider, int nOffset) {
  if (pSlider == nullptr || m_pRootContainer == nullptr || nOffset == 0) return;
  if (pSlider != m_pDefaultSlider) {
    CKitBarContainer* pNode = pSlider->GetContainer();
    // A slider whose node belongs to another manager is ignored.
    if (pNode != nullptr && pNode->m_pContainerManager == this) pNode->OnMoveSlider(nOffset);
    return;
  }
  // The default slider moves the group's inner edge; the frame's layout then places the slider.
  // The slider's offset counts from the right in a right-to-left frame: there a group at the
  // left side gives its left edge, one at the right side its right edge.
  CRect rectGroup = m_pRootContainer->GetNodeRect(FALSE);
  const BOOL bRTL = m_pParentWnd != nullptr && (m_pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  switch (pSlider->GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT: (bRTL ? rectGroup.left : rectGroup.right) += nOffset; break;
    case CBRS_ALIGN_RIGHT: (bRTL ? rectGroup.right : rectGroup.left) += nOffset; break;
    case CBRS_ALIGN_TOP: rectGroup.bottom += nOffset; break;
    case CBRS_ALIGN_BOTTOM: rectGroup.top += nOffset; break;
    default: return;
  }
  // An offset beyond the opposite edge would cross the edges. A group from 0 to 200 moved by -250
  // becomes 0 to -50 and is turned into -50 to 0, so the layout does not get a negative width.
  rectGroup.NormalizeRect();
  ResizeBarContainers(rectGroup);
}
