/*
 * Holds the nodes of a binary tree that divides a docking area: each node has a first (left or
 * top) and a second (right or bottom) part, a part being a pane or a child node, with a slider
 * between them. Positions are measured from the windows themselves, while the shares of the split
 * are kept in percent with the panes and child nodes. Resizing, slider moves and stretches work
 * out the rectangles of both parts and pass them down the tree. Removing a pane empties its slot,
 * and collapsing then lifts what is left into the parent. AddRecentBar puts a pane back from its
 * recorded place, and Serialize writes and rebuilds the tree node by node.
 */
#include "uilib/docking/kitbarcontainer.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitautohidebarsaveinfo.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitrecentdockinfo.h"
#include "uilib/docking/kitslider.h"

IMPLEMENT_DYNAMIC(CKitBarContainer, CObject)

namespace {

// Deepest tree read from a layout (a damaged record could nest without end).
constexpr int kMaxReadDepth = 32;
// Counts the nested Serialize calls now reading, across all trees; a guard object in Serialize
// takes the count back even when an exception passes through.
int g_nReadDepth = 0;

// Tests the pane's own WS_VISIBLE bit rather than IsWindowVisible, so a pane still counts as
// shown, and is laid out, while the frame around it is hidden.
BOOL IsShown(const CKitDockingControlBar* pBar) {
  return pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
         (::GetWindowLongA(pBar->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// A static inside the function exists from its first use, so it is ready for whichever node is
// made first.
std::unordered_set<const CKitBarContainer*>& LiveContainers() {
  static std::unordered_set<const CKitBarContainer*> live;
  return live;
}

}  // namespace

CKitBarContainer::CKitBarContainer(CKitBarContainerManager* pManager) : m_pContainerManager(pManager) {
  LiveContainers().insert(this);
}

// Deletes the subtree and the slider but no panes: the node merely refers to those.
CKitBarContainer::~CKitBarContainer() {
  LiveContainers().erase(this);
  // A recent position naming the node forgets it: a new node may be made at its address.
  CKitRecentDockInfo::ForgetContainer(this);
  delete m_pLeftContainer;
  delete m_pRightContainer;
  CKitSlider::Destroy(m_pSlider);
}

// Compares addresses and does not read through the pointer, so it can be asked about a node that
// may already be deleted.
BOOL CKitBarContainer::IsLive(const CKitBarContainer* pContainer) {
  return pContainer != nullptr && LiveContainers().count(pContainer) != 0;
}

int CKitBarContainer::Release() {
  --m_dwRefCount;
  // The count is copied because the manager may delete the node inside the callback, after which
  // the member could not be read.
  int n = m_dwRefCount;
  if (n < 1 && m_pContainerManager) m_pContainerManager->OnContainerReleased(this);
  return n;
}

// ---- The tree ----

BOOL CKitBarContainer::IsEmpty() const {
  // Visibility plays no part: a node with just a hidden pane is not empty, while one whose child
  // nodes hold no panes is.
  return m_pBarLeftTop == nullptr && m_pBarRightBottom == nullptr &&
         (m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty()) &&
         (m_pRightContainer == nullptr || m_pRightContainer->IsEmpty());
}

// A child node counts even when it holds nothing, so the result can be 2 for a node that IsEmpty
// reports as empty.
int CKitBarContainer::GetPartCount() const {
  return (m_pBarLeftTop != nullptr || m_pLeftContainer != nullptr ? 1 : 0) +
         (m_pBarRightBottom != nullptr || m_pRightContainer != nullptr ? 1 : 0);
}

BOOL CKitBarContainer::IsPartVisible(BOOL bFirst) const {
  const CKitDockingControlBar* pBar = bFirst ? m_pBarLeftTop : m_pBarRightBottom;
  const CKitBarContainer* pChild = bFirst ? m_pLeftContainer : m_pRightContainer;
  // A pane in the slot decides alone; the child is asked just when there is no pane.
  return pBar != nullptr ? IsShown(pBar) : (pChild != nullptr && pChild->IsVisible());
}

// The node itself is searched before its children. bFirst is written just when the pane is found
// and otherwise keeps the caller's value.
CKitBarContainer* CKitBarContainer::FindContainerOf(const CKitDockingControlBar* pBar, BOOL& bFirst) {
  if (pBar == nullptr) return nullptr;
  if (m_pBarLeftTop == pBar || m_pBarRightBottom == pBar) {
    bFirst = m_pBarLeftTop == pBar;
    return this;
  }
  for (CKitBarContainer* pChild : {m_pLeftContainer, m_pRightContainer}) {
    if (pChild == nullptr) continue;
    if (CKitBarContainer* pFound = pChild->FindContainerOf(pBar, bFirst)) return pFound;
  }
  return nullptr;
}

// Each node reaches the manager through its own pointer, for making sliders and for its release,
// so a subtree that changes manager needs the recursive form.
void CKitBarContainer::SetManager(CKitBarContainerManager* pManager, BOOL bRecursive) {
  m_pContainerManager = pManager;
  if (!bRecursive) return;
  for (CKitBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
    if (pChild != nullptr) pChild->SetManager(pManager, TRUE);
}

// Only clears the slots. Nodes left without content stay in the tree until CollapseEmptyNodes
// runs.
void CKitBarContainer::DropInvalidBars() {
  if (m_pContainerManager == nullptr) return;
  for (CKitDockingControlBar** ppBar : {&m_pBarLeftTop, &m_pBarRightBottom})
    if (*ppBar != nullptr && !m_pContainerManager->IsValidBar(*ppBar)) *ppBar = nullptr;
  for (CKitBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
    if (pChild != nullptr) pChild->DropInvalidBars();
}

// The largest step in the subtree wins and -1 means that none was given: steps of -1, 8 and 5
// yield 8.
int CKitBarContainer::GetResizeStep() const {
  int nStep = -1;
  for (CKitDockingControlBar* pBar : {m_pBarLeftTop, m_pBarRightBottom})
    if (pBar != nullptr) nStep = std::max(nStep, pBar->GetResizeStep());
  for (const CKitBarContainer* pChild : {m_pLeftContainer, m_pRightContainer})
    if (pChild != nullptr) nStep = std::max(nStep, pChild->GetResizeStep());
  return nStep;
}

// Appends to the list in reading order, first part before second, and includes hidden panes.
void CKitBarContainer::CollectBars(CObList& lstBars) const {
  if (m_pBarLeftTop != nullptr) lstBars.AddTail(m_pBarLeftTop);
  if (m_pLeftContainer != nullptr) m_pLeftContainer->CollectBars(lstBars);
  if (m_pBarRightBottom != nullptr) lstBars.AddTail(m_pBarRightBottom);
  if (m_pRightContainer != nullptr) m_pRightContainer->CollectBars(lstBars);
}

// ---- Layout ----

namespace {

// SetWindowPos places a child window in its parent's client coordinates, so the rectangles here
// use them too. The panes and sliders of one tree must share a parent, or joining their rectangles
// would mean nothing.
CRect TreeRectInParent(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  if (CWnd* pParent = pWnd->GetParent()) pParent->ScreenToClient(&rect);
  return rect;
}

CSize TreeBarMinSize(CKitDockingControlBar* pBar) {
  CSize size(0, 0);
  if (pBar != nullptr) pBar->GetMinSize(size);
  return size;
}

// The pane moved to the rectangle, no smaller than its smallest size; repainted whole when asked
// (a pane that lays its content out by its size), else left for its window's owner to repaint.
void TreeMoveBar(CKitDockingControlBar* pBar, CRect rect, BOOL bRepaint) {
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return;
  const CSize sizeMin = TreeBarMinSize(pBar);
  // The near edges stay and the far ones give way: 0 to 50 with a smallest width of 80 becomes 0
  // to 80, which can reach past the room the caller had in mind.
  rect.right = std::max(rect.right, rect.left + sizeMin.cx);
  rect.bottom = std::max(rect.bottom, rect.top + sizeMin.cy);
  pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
  if (bRepaint) pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// The near and far edge of a rectangle along the split axis.
int& TreeLo(CRect& rect, BOOL bHorz) { return bHorz ? rect.top : rect.left; }
// The flag tells how the slider lies: a horizontal one has its parts above and below it, so the
// split runs along y. The result is a reference, and TreeHi(rect, TRUE) = 40 sets rect.bottom.
int& TreeHi(CRect& rect, BOOL bHorz) { return bHorz ? rect.bottom : rect.right; }
int TreeExtent(const CRect& rect, BOOL bHorz) { return bHorz ? rect.Height() : rect.Width(); }

// A stored share of 0 or 100 % (or one out of range) says nothing of the split: half.
int TreeUsableShare(int nPercent) { return nPercent <= 0 || nPercent >= 100 ? 50 : nPercent; }

}  // namespace

BOOL CKitBarContainer::IsHorizontal() const {
  // The slider's own orientation decides; the stored flag serves a node that has no slider at the
  // moment.
  if (m_pSlider != nullptr) return !m_pSlider->IsVertical();
  return !m_bVertical;
}

// Without the visibility check a hidden pane fills the part. With it the pane is passed over and
// the child decides, which is how the layout finds out who needs room now.
BOOL CKitBarContainer::IsLeftPartEmpty(BOOL bCheckVisibility) const {
  if (m_pBarLeftTop != nullptr && (!bCheckVisibility || IsShown(m_pBarLeftTop))) return FALSE;
  return m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty() ||
         (bCheckVisibility && !m_pLeftContainer->IsVisible());
}

BOOL CKitBarContainer::IsRightPartEmpty(BOOL bCheckVisibility) const {
  if (m_pBarRightBottom != nullptr && (!bCheckVisibility || IsShown(m_pBarRightBottom))) return FALSE;
  return m_pRightContainer == nullptr || m_pRightContainer->IsEmpty() ||
         (bCheckVisibility && !m_pRightContainer->IsVisible());
}

CRect CKitBarContainer::PartRect(BOOL bFirst, BOOL bIgnoreVisibility) const {
  CKitDockingControlBar* pBar = bFirst ? m_pBarLeftTop : m_pBarRightBottom;
  const CKitBarContainer* pChild = bFirst ? m_pLeftContainer : m_pRightContainer;
  // A child that holds panes goes before the pane slot. When visibility matters and neither is
  // shown, the result is an empty rectangle, which GetNodeRect leaves out.
  if (pChild != nullptr && !pChild->IsEmpty() && (bIgnoreVisibility || pChild->IsVisible()))
    return pChild->GetNodeRect(bIgnoreVisibility);
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || (!bIgnoreVisibility && !IsShown(pBar))) return CRect();
  CRect rect = TreeRectInParent(pBar);
  // A pane whose window has shrunk to nothing is counted with its smallest size at its present
  // corner, so that it still takes part in the measuring.
  if (rect.IsRectEmpty()) {
    const CSize sizeMin = TreeBarMinSize(pBar);
    rect = CRect(rect.TopLeft(), sizeMin);
  }
  return rect;
}

// Joining the parts also covers the slider between them: 0 to 98 and 102 to 200 give 0 to 200. A
// part without a rectangle leaves the other's unchanged.
CRect CKitBarContainer::GetNodeRect(BOOL bIgnoreVisibility) const {
  const CRect rectFirst = PartRect(TRUE, bIgnoreVisibility), rectSecond = PartRect(FALSE, bIgnoreVisibility);
  if (rectFirst.IsRectEmpty()) return rectSecond;
  if (rectSecond.IsRectEmpty()) return rectFirst;
  CRect rect;
  rect.UnionRect(&rectFirst, &rectSecond);
  return rect;
}

// Hidden content asks for no room, so the result changes as panes are shown and hidden.
CSize CKitBarContainer::GetMinSizeLeft() const {
  CSize size(0, 0);
  if (IsShown(m_pBarLeftTop)) size = TreeBarMinSize(m_pBarLeftTop);
  if (m_pLeftContainer != nullptr && m_pLeftContainer->IsVisible()) {
    const CSize sizeChild = m_pLeftContainer->GetMinSize();
    size = CSize(std::max(size.cx, sizeChild.cx), std::max(size.cy, sizeChild.cy));
  }
  return size;
}

CSize CKitBarContainer::GetMinSizeRight() const {
  CSize size(0, 0);
  if (IsShown(m_pBarRightBottom)) size = TreeBarMinSize(m_pBarRightBottom);
  if (m_pRightContainer != nullptr && m_pRightContainer->IsVisible()) {
    const CSize sizeChild = m_pRightContainer->GetMinSize();
    size = CSize(std::max(size.cx, sizeChild.cx), std::max(size.cy, sizeChild.cy));
  }
  return size;
}

CSize CKitBarContainer::GetMinSize() const {
  const CSize first = GetMinSizeLeft(), second = GetMinSizeRight();
  // With one part shown there is no slider to count. With both, the sizes add up along the split
  // and the larger one counts across it: 100 x 40 above 80 x 60 with a slider of 4 needs 100 x
  // 104.
  if (IsLeftPartEmpty(TRUE) || IsRightPartEmpty(TRUE))
    return CSize(std::max(first.cx, second.cx), std::max(first.cy, second.cy));
  const int nSlider = m_pSlider != nullptr ? m_pSlider->GetThickness() : 0;
  if (IsHorizontal()) return CSize(std::max(first.cx, second.cx), first.cy + second.cy + nSlider);
  return CSize(first.cx + second.cx + nSlider, std::max(first.cy, second.cy));
}

// The share lives with the content of the part, in the pane or in the child node, and so outlasts
// the time that content is hidden.
void CKitBarContainer::SetPartPercent(BOOL bFirst, int nPercent) {
  if (CKitDockingControlBar* pBar = bFirst ? m_pBarLeftTop : m_pBarRightBottom)
    pBar->SetLastPercentInContainer(nPercent);
  if (CKitBarContainer* pChild = bFirst ? m_pLeftContainer : m_pRightContainer) pChild->m_nPercent = nPercent;
}

// Derives the new split from where the windows stand now, not from the stored shares, which serve
// just a part that has come back. A part below its smallest size is enlarged by TreeMoveBar
// without the split following. The rectangle is stored even when nothing is shown.
void CKitBarContainer::ResizeContainer(const CRect& rect, BOOL bRepaint) {
  m_rect = rect;
  const BOOL bFirstEmpty = IsLeftPartEmpty(TRUE), bSecondEmpty = IsRightPartEmpty(TRUE);
  if (bFirstEmpty && bSecondEmpty) return;
  if (bFirstEmpty || bSecondEmpty) {
    // One part shown: it takes the whole rectangle.
    const BOOL bFirst = !bFirstEmpty;
    TreeMoveBar(bFirst ? m_pBarLeftTop : m_pBarRightBottom, rect, bRepaint);
    if (CKitBarContainer* pChild = bFirst ? m_pLeftContainer : m_pRightContainer)
      pChild->ResizeContainer(rect, bRepaint);
    return;
  }
  const BOOL bHorz = IsHorizontal();
  CRect rectNode = GetNodeRect(FALSE), rectA = PartRect(TRUE, FALSE), rectB = PartRect(FALSE, FALSE);
  const int nExtent = TreeExtent(rectNode, bHorz), nExtentA = TreeExtent(rectA, bHorz),
            nExtentB = TreeExtent(rectB, bHorz);
  const int nStartA = TreeLo(rectA, bHorz);
  // The split's place now, and the share to force when a part has just come back.
  int nSplit = TreeHi(rectA, bHorz);
  BOOL bForced = FALSE;
  int nForcedShare = 50;
  // The parts cannot both fit where they stand, as when one has filled the node while the other
  // was hidden. If the first covers all of 0 to 200 and the second returns with a stored share of
  // 25, the split goes to 200 - 50 = 150 and the first part's share becomes 75.
  if (nExtent < nExtentA + nExtentB || nExtentA <= 0 || nExtentB <= 0) {
    bForced = TRUE;
    auto storedShare = [this](BOOL bFirst) {
      const CKitDockingControlBar* pBar = bFirst ? m_pBarLeftTop : m_pBarRightBottom;
      const CKitBarContainer* pChild = bFirst ? m_pLeftContainer : m_pRightContainer;
      return TreeUsableShare(pBar != nullptr ? pBar->GetLastPercentInContainer()
                                             : (pChild != nullptr ? pChild->m_nPercent : 50));
    };
    if (nExtentA == nExtent) {
      const int nSecondShare = storedShare(FALSE);
      nSplit = nStartA + nExtent - nExtent * nSecondShare / 100;
      nForcedShare = 100 - nSecondShare;
    } else if (nExtentB == nExtent) {
      const int nFirstShare = storedShare(TRUE);
      nSplit = nStartA + nExtent * nFirstShare / 100;
      nForcedShare = nFirstShare;
    }
  }
  double dShare = nExtent > 0 ? double(nSplit - nStartA) / nExtent * 100.0 : 50.0;
  // A split at or beyond an edge gives no usable proportion, so both parts count as half.
  if (dShare <= 0.0 || dShare >= 100.0) dShare = 50.0;
  // Growth is shared out by the second part's share, shrinkage by the first part's.
  CRect rectTarget = rect;
  const int nDelta = TreeExtent(rect, bHorz) - nExtent;
  // The split first follows the node's near edge, so a pure move leaves the proportions alone. In
  // a node of 200 split at 80 the first share is 40: growing by 100 then adds 60 and puts the
  // split at 140, shrinking by 100 takes off 40 and puts it at 40.
  nSplit += TreeLo(rectTarget, bHorz) - nStartA;
  if (nDelta > 0) {
    nSplit += (int)((100.0 - dShare) * nDelta / 100.0);
  } else if (nDelta < 0) {
    nSplit -= (int)(dShare * -nDelta / 100.0);
  } else if (bForced) {
    // The stored share is kept rather than the measured one, which loses to rounding: 33 percent
    // of 50 puts the split at 16, and that would read back as 32.
    dShare = nForcedShare;
  }
  const int nSlider = m_pSlider != nullptr ? m_pSlider->GetThickness() : 0;
  // Keeps the slider inside the rectangle. When the rectangle is thinner than the slider, the
  // outer max lets the near edge win.
  nSplit = std::max(TreeLo(rectTarget, bHorz), std::min(nSplit, TreeHi(rectTarget, bHorz) - nSlider));
  CRect rectFirst = rect, rectSlider = rect, rectSecond = rect;
  TreeHi(rectFirst, bHorz) = nSplit;
  TreeLo(rectSlider, bHorz) = nSplit;
  TreeHi(rectSlider, bHorz) = nSplit + nSlider;
  TreeLo(rectSecond, bHorz) = nSplit + nSlider;
  // Cutting to a whole number and giving the second part the rest makes the two stored shares add
  // up to 100.
  const int nShare = (int)dShare;
  TreeMoveBar(m_pBarLeftTop, rectFirst, bRepaint);
  if (m_pLeftContainer != nullptr) m_pLeftContainer->ResizeContainer(rectFirst, bRepaint);
  TreeMoveBar(m_pBarRightBottom, rectSecond, bRepaint);
  if (m_pRightContainer != nullptr) m_pRightContainer->ResizeContainer(rectSecond, bRepaint);
  SetPartPercent(TRUE, nShare);
  SetPartPercent(FALSE, 100 - nShare);
  // A hidden slider is not moved; a later layout places it once it shows.
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr && m_pSlider->IsWindowVisible()) {
    m_pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
  }
}

// The reverse of ResizeContainer: the sliders already stand where they belong and the panes are
// fitted around them. Without a slider window, or with one part shown, the shown part gets the
// whole rectangle.
void CKitBarContainer::PlaceAtSliders(const CRect& rect) {
  m_rect = rect;
  const BOOL bFirstEmpty = IsLeftPartEmpty(TRUE), bSecondEmpty = IsRightPartEmpty(TRUE);
  CRect rectFirst = rect, rectSecond = rect;
  if (!bFirstEmpty && !bSecondEmpty && m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
    const BOOL bHorz = IsHorizontal();
    CRect rectSlider = TreeRectInParent(m_pSlider);
    const int nSlider = TreeExtent(rectSlider, bHorz);
    // A slider outside the node is pulled in to its nearest edge, so that neither part gets a
    // negative extent.
    const int nSplit =
        std::max(TreeLo(rectFirst, bHorz), std::min(TreeLo(rectSlider, bHorz), TreeHi(rectFirst, bHorz) - nSlider));
    TreeHi(rectFirst, bHorz) = nSplit;
    TreeLo(rectSecond, bHorz) = nSplit + nSlider;
  }
  if (!bFirstEmpty) {
    TreeMoveBar(m_pBarLeftTop, rectFirst, FALSE);
    if (m_pLeftContainer != nullptr) m_pLeftContainer->PlaceAtSliders(rectFirst);
  }
  if (!bSecondEmpty) {
    TreeMoveBar(m_pBarRightBottom, rectSecond, FALSE);
    if (m_pRightContainer != nullptr) m_pRightContainer->PlaceAtSliders(rectSecond);
  }
  // The node without a parent does this once, after the levels below have placed their panes, so
  // the shares are worked out from settled positions.
  if (m_pParentContainer == nullptr) ResizeContainer(rect);
}

void CKitBarContainer::StorePercents() {
  const BOOL bFirstEmpty = IsLeftPartEmpty(TRUE), bSecondEmpty = IsRightPartEmpty(TRUE);
  if (bFirstEmpty && bSecondEmpty) return;
  if (m_pLeftContainer != nullptr) m_pLeftContainer->StorePercents();
  if (m_pRightContainer != nullptr) m_pRightContainer->StorePercents();
  if (bFirstEmpty || bSecondEmpty) {
    // The part that is alone notes 100, while the hidden one keeps its old share, which
    // ResizeContainer looks up when it returns. A stored 100 is later read as half by
    // TreeUsableShare.
    SetPartPercent(!bFirstEmpty, 100);
    return;
  }
  const BOOL bHorz = IsHorizontal();
  const int nExtent = TreeExtent(GetNodeRect(FALSE), bHorz);
  const int nExtentA = TreeExtent(PartRect(TRUE, FALSE), bHorz), nExtentB = TreeExtent(PartRect(FALSE, FALSE), bHorz);
  double dShare = 50.0;
  // The slider's thickness falls to the second part: 98 + 4 + 98 makes an extent of 200, so the
  // first part gets 49 and the second 51.
  if (nExtent > 0 && nExtentA + nExtentB <= nExtent) {
    dShare = double(nExtentA) / nExtent * 100.0;
  } else if (nExtentA == nExtent) {
    // The first part still fills the node although the second is shown again. Measuring would give
    // 100, so the share stored with the returning part is used instead; the next branch does the
    // same the other way round.
    dShare = 100 - (m_pBarRightBottom != nullptr   ? m_pBarRightBottom->GetLastPercentInContainer()
                    : m_pRightContainer != nullptr ? m_pRightContainer->m_nPercent
                                                   : 50);
  } else if (nExtentB == nExtent) {
    dShare = m_pBarLeftTop != nullptr      ? m_pBarLeftTop->GetLastPercentInContainer()
             : m_pLeftContainer != nullptr ? m_pLeftContainer->m_nPercent
                                           : 50;
  }
  SetPartPercent(TRUE, (int)dShare);
  SetPartPercent(FALSE, 100 - (int)dShare);
}

void CKitBarContainer::UpdateSliderVisibility() {
  if (m_pLeftContainer != nullptr) m_pLeftContainer->UpdateSliderVisibility();
  if (m_pRightContainer != nullptr) m_pRightContainer->UpdateSliderVisibility();
  if (m_pSlider == nullptr || m_pSlider->GetSafeHwnd() == nullptr) return;
  // A slider has a use just between two shown parts. SW_SHOWNA brings it up without activating it.
  const BOOL bShow = !IsLeftPartEmpty(TRUE) && !IsRightPartEmpty(TRUE);
  if (m_pSlider->IsWindowVisible() != bShow) m_pSlider->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

// Returns the distance the slider really went, with its sign. That can be less than asked, and is
// 0 when a part is hidden.
int CKitBarContainer::OnMoveSlider(int nOffset) {
  if (m_pSlider == nullptr || m_pSlider->GetSafeHwnd() == nullptr || IsLeftPartEmpty(TRUE) || IsRightPartEmpty(TRUE))
    return 0;
  const BOOL bHorz = IsHorizontal();
  CRect rectA = PartRect(TRUE, FALSE), rectB = PartRect(FALSE, FALSE);
  CRect rectSlider = TreeRectInParent(m_pSlider);
  const int nSlider = TreeExtent(rectSlider, bHorz);
  const CSize minA = GetMinSizeLeft(), minB = GetMinSizeRight();
  // Both parts keep their smallest extent: the slider stays between those limits.
  const int nLow = TreeLo(rectA, bHorz) + (bHorz ? minA.cy : minA.cx);
  const int nHigh = TreeHi(rectB, bHorz) - (bHorz ? minB.cy : minB.cx) - nSlider;
  const int nStart = TreeLo(rectSlider, bHorz);
  // For parts spanning 0 to 200 with smallest extents of 50 and 60 and a slider of 4, the start
  // may lie from 50 to 136: at 100 an offset of 60 stops at 136 and returns 36. When the limits
  // cross, the slider stays, since std::clamp must not be given a low bound above the high one.
  const int nNewStart = nLow > nHigh ? nStart : std::clamp(nStart + nOffset, nLow, nHigh);
  TreeLo(rectSlider, bHorz) = nNewStart;
  TreeHi(rectSlider, bHorz) = nNewStart + nSlider;
  TreeHi(rectA, bHorz) = nNewStart;
  TreeLo(rectB, bHorz) = nNewStart + nSlider;
  TreeMoveBar(m_pBarLeftTop, rectA, TRUE);
  if (m_pLeftContainer != nullptr) m_pLeftContainer->ResizeContainer(rectA, TRUE);
  TreeMoveBar(m_pBarRightBottom, rectB, TRUE);
  if (m_pRightContainer != nullptr) m_pRightContainer->ResizeContainer(rectB, TRUE);
  m_pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
  // The shares are measured from the windows, so this has to follow the moves above.
  StorePercents();
  m_rect = GetNodeRect(FALSE);
  return nNewStart - nStart;
}

void CKitBarContainer::MoveSliderTo(int nOffset) {
  if (m_pSlider == nullptr || m_pSlider->GetSafeHwnd() == nullptr) return;
  CRect rectSlider = TreeRectInParent(m_pSlider);
  CRect rect = m_rect;
  // The target counts from the node's near edge and is turned into a distance: in a node starting
  // at 4 with its slider at 104, a target of 150 means a move of 50. This relies on m_rect being
  // up to date.
  OnMoveSlider(nOffset - (TreeLo(rectSlider, IsHorizontal()) - TreeLo(rect, IsHorizontal())));
}

// Moves just the edge of the part that faces the slider, no closer than the smallest extent. The
// slider and the other part stay put, so the caller has to place them. A negative offset enlarges
// the second part and shrinks the first.
void CKitBarContainer::ResizePartOfContainer(int nOffset, BOOL bFirstPart) {
  if (m_pSlider == nullptr) return;
  CRect rect = PartRect(bFirstPart, FALSE);
  if (rect.IsRectEmpty()) return;
  const BOOL bHorz = IsHorizontal();
  const CSize sizeMin = bFirstPart ? GetMinSizeLeft() : GetMinSizeRight();
  const int nMin = bHorz ? sizeMin.cy : sizeMin.cx;
  if (bFirstPart)
    TreeHi(rect, bHorz) = std::max(TreeHi(rect, bHorz) + nOffset, TreeLo(rect, bHorz) + nMin);
  else
    TreeLo(rect, bHorz) = std::min(TreeLo(rect, bHorz) + nOffset, TreeHi(rect, bHorz) - nMin);
  TreeMoveBar(bFirstPart ? m_pBarLeftTop : m_pBarRightBottom, rect, TRUE);
  if (CKitBarContainer* pChild = bFirstPart ? m_pLeftContainer : m_pRightContainer) pChild->ResizeContainer(rect, TRUE);
  m_rect = GetNodeRect(FALSE);
}

void CKitBarContainer::CalcAvailableSpace(int& dx, int& dy, BOOL bSecondSide) const {
  CRect rect = GetNodeRect(FALSE);
  const CSize sizeMin = GetMinSize();
  // An edge moving inward shrinks the node: no further than its smallest size.
  auto cut = [](int& d, BOOL bShrinks, int nExtent, int nMin) {
    if (!bShrinks) return;
    // Only shrinking is limited, growth passes unchanged: an extent of 120 with a minimum of 100
    // cuts -50 to -20. A node already below its minimum has no room and does not shrink further.
    const int nRoom = std::max(0, nExtent - nMin);
    if (std::abs(d) > nRoom) d = d < 0 ? -nRoom : nRoom;
  };
  cut(dx, bSecondSide ? dx < 0 : dx > 0, rect.Width(), sizeMin.cx);
  cut(dy, bSecondSide ? dy < 0 : dy > 0, rect.Height(), sizeMin.cy);
}

// Gives the part of the offset, along the split axis, that one part can take. A child node is
// asked as a whole; a single pane is measured here by the same rule as in CalcAvailableSpace.
int CKitBarContainer::CalcAvailablePartChange(int nOffset, CKitDockingControlBar* pBar, CKitBarContainer* pChild,
                                              BOOL bSecondSide) const {
  const BOOL bHorz = IsHorizontal();
  int dx = bHorz ? 0 : nOffset, dy = bHorz ? nOffset : 0;
  if (pChild != nullptr) {
    pChild->CalcAvailableSpace(dx, dy, bSecondSide);
  } else if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
    const CRect rect = TreeRectInParent(pBar);
    const CSize sizeMin = TreeBarMinSize(pBar);
    const int nRoom = std::max(0, bHorz ? rect.Height() - sizeMin.cy : rect.Width() - sizeMin.cx);
    int& d = bHorz ? dy : dx;
    if ((bSecondSide ? d < 0 : d > 0) && std::abs(d) > nRoom) d = d < 0 ? -nRoom : nRoom;
  }
  return bHorz ? dy : dx;
}

// bHorizontal names the direction in which the edge moves, whereas the edge helpers expect how the
// slider lies. The two are opposites, hence the negation: a sideways stretch changes left or
// right.
void CKitBarContainer::StretchPart(int nOffset, CKitDockingControlBar* pBar, CKitBarContainer* pChild, BOOL bHorizontal,
                                   BOOL bSecondSide) {
  if (pChild != nullptr) {
    pChild->StretchContainer(nOffset, bHorizontal, bSecondSide, TRUE);
    return;
  }
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return;
  CRect rect = TreeRectInParent(pBar);
  (bSecondSide ? TreeHi(rect, !bHorizontal) : TreeLo(rect, !bHorizontal)) += nOffset;
  TreeMoveBar(pBar, rect, TRUE);
}

int CKitBarContainer::StretchContainer(int nOffset, BOOL bHorizontal, BOOL bSecondSide, BOOL bMoveSlider) {
  int dx = bHorizontal ? nOffset : 0, dy = bHorizontal ? 0 : nOffset;
  CalcAvailableSpace(dx, dy, bSecondSide);
  const int nAvailable = bHorizontal ? dx : dy;
  // The distance is the smaller of the two amounts and keeps the sign asked for.
  const int nUsed = std::min(std::abs(nOffset), std::abs(nAvailable)) * (nOffset < 0 ? -1 : 1);
  if (nUsed == 0) return 0;
  // A stretch along the split axis changes only the part on the stretched side.
  const BOOL bAlongSplit = IsHorizontal() != bHorizontal && !IsLeftPartEmpty(FALSE) && !IsRightPartEmpty(FALSE);
  if (bAlongSplit) {
    if (bSecondSide)
      StretchPart(nUsed, m_pBarRightBottom, m_pRightContainer, bHorizontal, TRUE);
    else
      StretchPart(nUsed, m_pBarLeftTop, m_pLeftContainer, bHorizontal, FALSE);
  } else {
    // Across the split both parts change, and the slider has to grow or shrink in length with
    // them. A node with a single part also comes here; the call for the missing part does nothing.
    StretchPart(nUsed, m_pBarLeftTop, m_pLeftContainer, bHorizontal, bSecondSide);
    StretchPart(nUsed, m_pBarRightBottom, m_pRightContainer, bHorizontal, bSecondSide);
    if (bMoveSlider && m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr && m_pSlider->IsWindowVisible()) {
      CRect rectSlider = TreeRectInParent(m_pSlider);
      (bSecondSide ? TreeHi(rectSlider, !bHorizontal) : TreeLo(rectSlider, !bHorizontal)) += nUsed;
      m_pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  m_rect = GetNodeRect(FALSE);
  return nUsed;
}

// ---- Removal and collapsing ----

namespace {

// Nodes taken out of their trees by collapsing: a recent position may still name one, so they
// live on until their manager goes (or the program ends).
struct ReleasedNodes {
  CObList nodes{10};
  ~ReleasedNodes() {
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) delete nodes.GetNext(pos);
  }
};

// One list serves all managers, which is why DeleteReleasedNodes compares each node's manager
// before deleting it.
ReleasedNodes& TreeReleasedNodes() {
  static ReleasedNodes released;
  return released;
}

}  // namespace

void CKitBarContainer::DeleteReleasedNodes(const CKitBarContainerManager* pManager) {
  CObList& nodes = TreeReleasedNodes().nodes;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    // GetNext moves on before the entry is removed, so the walk goes on from a valid position.
    const POSITION posNode = pos;
    auto* pNode = static_cast<CKitBarContainer*>(nodes.GetNext(pos));
    if (pNode->m_pContainerManager != pManager) continue;
    nodes.RemoveAt(posNode);
    delete pNode;
  }
}

void CKitBarContainer::RemoveBarFromNode(CKitDockingControlBar* pBar, BOOL bSecond) {
  if (pBar == nullptr || pBar != (bSecond ? m_pBarRightBottom : m_pBarLeftTop)) return;
  // Measured before the slot is cleared. A hidden pane leaves an empty rectangle, since it took up
  // no room that could be handed on.
  const CRect rectRemoved = pBar->GetSafeHwnd() != nullptr && IsShown(pBar) ? TreeRectInParent(pBar) : CRect();
  (bSecond ? m_pBarRightBottom : m_pBarLeftTop) = nullptr;
  CKitDockingControlBar* pOther = bSecond ? m_pBarLeftTop : m_pBarRightBottom;
  CKitBarContainer* pOtherChild = bSecond ? m_pLeftContainer : m_pRightContainer;
  if (pOther != nullptr) {
    // The pane left takes the node's whole rectangle.
    CRect rect = TreeRectInParent(pOther);
    if (!rectRemoved.IsRectEmpty()) rect.UnionRect(&rect, &rectRemoved);
    TreeMoveBar(pOther, rect, TRUE);
  } else if (pOtherChild != nullptr && !pOtherChild->IsEmpty()) {
    CRect rect = pOtherChild->GetNodeRect(FALSE);
    if (!rectRemoved.IsRectEmpty()) rect.UnionRect(&rect, &rectRemoved);
    pOtherChild->ResizeContainer(rect, TRUE);
  } else if (!rectRemoved.IsRectEmpty()) {
    // The node emptied: the nearest ancestor with something left gives the emptied part's room,
    // slider included, to its other part.
    CKitBarContainer* pNode = this;
    CKitBarContainer* pAncestor = m_pParentContainer;
    // The climb keeps pNode one step below pAncestor, so that comparing it with the ancestor's
    // child tells which side has emptied.
    while (pAncestor != nullptr && pAncestor->IsEmpty()) {
      pNode = pAncestor;
      pAncestor = pAncestor->m_pParentContainer;
    }
    if (pAncestor != nullptr && pAncestor->m_pSlider != nullptr) {
      const BOOL bEmptiedFirst = pAncestor->m_pLeftContainer == pNode;
      const BOOL bHorz = pAncestor->IsHorizontal();
      CRect rect = rectRemoved;
      // With the part gone its slider goes too: a removed extent of 100 and a slider of 4 free
      // 104.
      const int nRoom = TreeExtent(rect, bHorz) + pAncestor->m_pSlider->GetThickness();
      if (bEmptiedFirst) {
        // The second part's near edge moves back over the freed room, hence the minus sign; in the
        // other case the first part's far edge moves forward.
        pAncestor->StretchPart(-nRoom, pAncestor->m_pBarRightBottom, pAncestor->m_pRightContainer, !bHorz, FALSE);
      } else {
        pAncestor->StretchPart(nRoom, pAncestor->m_pBarLeftTop, pAncestor->m_pLeftContainer, !bHorz, TRUE);
      }
      pAncestor->UpdateSliderVisibility();
    }
  }
}

// Also dissolves a node with one pane or one child left, by moving it into the parent's slot. It
// returns FALSE for a node that is still referenced, already released or has more members, and for
// the root and its direct children, which stay in place.
BOOL CKitBarContainer::ReleaseIfEmpty() {
  const int nMembers = (m_pBarLeftTop != nullptr) + (m_pBarRightBottom != nullptr) + (m_pLeftContainer != nullptr) +
                       (m_pRightContainer != nullptr);
  if (nMembers > 1 || m_dwRefCount > 0 || m_bReleased) return FALSE;
  CKitBarContainer* pParent = m_pParentContainer;
  const CKitBarContainer* pRoot = m_pContainerManager != nullptr ? m_pContainerManager->GetRootContainer() : nullptr;
  if (pParent == nullptr || pParent == pRoot) return FALSE;
  // The side is found before the slot is cleared, so that the remaining pane or child takes the
  // same side of the parent's split.
  const BOOL bFirst = pParent->m_pLeftContainer == this;
  (bFirst ? pParent->m_pLeftContainer : pParent->m_pRightContainer) = nullptr;
  if (m_pBarLeftTop != nullptr || m_pBarRightBottom != nullptr) {
    (bFirst ? pParent->m_pBarLeftTop : pParent->m_pBarRightBottom) =
        m_pBarLeftTop != nullptr ? m_pBarLeftTop : m_pBarRightBottom;
  } else if (CKitBarContainer* pChild = m_pLeftContainer != nullptr ? m_pLeftContainer : m_pRightContainer) {
    (bFirst ? pParent->m_pLeftContainer : pParent->m_pRightContainer) = pChild;
    pChild->m_pParentContainer = pParent;
  }
  m_pBarLeftTop = m_pBarRightBottom = nullptr;
  // What was moved up now belongs to the parent. Clearing the pointers keeps the later deletion of
  // this node from taking the moved child with it.
  m_pLeftContainer = m_pRightContainer = nullptr;
  m_pParentContainer = nullptr;
  CKitSlider::Destroy(m_pSlider);
  // The flag keeps the node from being put into the list, and so deleted, twice. The node stays
  // live for IsLive until then.
  m_bReleased = TRUE;
  TreeReleasedNodes().nodes.AddTail(this);
  return TRUE;
}

// The children go first so that a chain folds up in one pass: a child reduced to one pane hands it
// to this node, which can then dissolve in turn. A released node is kept in memory, so the calls
// above it can return normally.
void CKitBarContainer::CollapseEmptyNodes() {
  if (m_pLeftContainer != nullptr) m_pLeftContainer->CollapseEmptyNodes();
  if (m_pRightContainer != nullptr) m_pRightContainer->CollapseEmptyNodes();
  ReleaseIfEmpty();
}

// Moves rather than copies: the new tree of the same shape takes the shown panes and the visible
// sliders. The old nodes keep the hidden panes and remain as places that recent positions can
// point to.
CKitBarContainer* CKitBarContainer::CopyTree(CKitBarContainer* pParent) {
  auto* pCopy = new CKitBarContainer(m_pContainerManager);
  pCopy->m_pParentContainer = pParent;
  pCopy->m_bVertical = m_bVertical;
  pCopy->m_nPercent = m_nPercent;
  for (CKitDockingControlBar** ppBar : {&m_pBarLeftTop, &m_pBarRightBottom}) {
    if (!IsShown(*ppBar)) continue;
    (ppBar == &m_pBarLeftTop ? pCopy->m_pBarLeftTop : pCopy->m_pBarRightBottom) = *ppBar;
    *ppBar = nullptr;
  }
  if (m_pLeftContainer != nullptr) pCopy->m_pLeftContainer = m_pLeftContainer->CopyTree(pCopy);
  if (m_pRightContainer != nullptr) pCopy->m_pRightContainer = m_pRightContainer->CopyTree(pCopy);
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr && m_pSlider->IsWindowVisible()) {
    // The slider's style and place are noted before it is handed over, because RestoreSavedSlider
    // makes a new one from them. SetContainer then directs the moved slider to its new node.
    m_dwSavedSliderStyle = m_pSlider->GetSliderStyle();
    m_rectSavedSlider = TreeRectInParent(m_pSlider);
    m_bVertical = m_pSlider->IsVertical();
    pCopy->m_pSlider = m_pSlider;
    pCopy->m_pSlider->SetContainer(pCopy);
    m_pSlider = nullptr;
  }
  return pCopy;
}

int CKitBarContainer::CountNodes() const {
  return 1 + (m_pLeftContainer != nullptr ? m_pLeftContainer->CountNodes() : 0) +
         (m_pRightContainer != nullptr ? m_pRightContainer->CountNodes() : 0);
}

// ---- Recent places ----

void CKitBarContainer::StoreRecentDockInfo(CKitDockingControlBar* pBar) {
  if (pBar == nullptr) return;
  // An auto-hidden group's slider stands for the frame edge, not for a place in a tree.
  CKitSlider* pSlider = pBar->GetDefaultSlider();
  if (pSlider != nullptr && pBar->GetParentMiniFrame(TRUE) == nullptr && pSlider->IsInAutoHideMode()) return;
  pBar->GetRecentDockInfo().StoreDockInfo(this);
}

// Does nothing while the node has a slider. A saved style of 0 means that none was noted, and then
// the stored orientation chooses one.
void CKitBarContainer::RestoreSavedSlider() {
  if (m_pSlider != nullptr || m_pContainerManager == nullptr) return;
  const DWORD dwStyle = m_dwSavedSliderStyle != 0 ? m_dwSavedSliderStyle
                                                  : (m_bVertical ? CKitSlider::SS_VERT : CKitSlider::SS_HORZ);
  m_pSlider = m_pContainerManager->CreateSlider(m_rectSavedSlider, dwStyle);
  if (m_pSlider == nullptr) return;
  m_pSlider->SetContainer(this);
  m_bVertical = m_pSlider->IsVertical();
}

// Puts a pane back on its recorded side of this node. Returns the pane itself, the tabbed bar it
// joined when the side was taken, or null when the pane or the manager is not usable.
CKitDockingControlBar* CKitBarContainer::AddRecentBar(CKitDockingControlBar* pBar) {
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_pContainerManager == nullptr) return nullptr;
  CWnd* pPanesWnd = m_pContainerManager->GetParentWnd();
  // The record keeps a docked and a floating place; the one to use depends on whether the
  // manager's window is a mini frame. A manager without a window counts as docked.
  const BOOL bForDock = pPanesWnd == nullptr || !pPanesWnd->IsKindOf(RUNTIME_CLASS(CKitMiniFrameWnd));
  CKitRecentDockInfo& info = pBar->GetRecentDockInfo();
  const CRect rectRecent = info.GetRecentDockedRect(bForDock);
  const int nPercent = TreeUsableShare(info.GetRecentDockedPercent(bForDock));
  const BOOL bFirst = info.IsRecentLeftBar(bForDock);

  // The room the bar takes: this node's, else that of the nearest ancestor still showing
  // something, else the bar's recorded rectangle; never below the bar's smallest size.
  const BOOL bWasEmpty = IsEmpty();
  // Measured before the bar enters its slot, because the steps below compare with what the node
  // showed without it.
  const CRect rectNode = GetNodeRect(FALSE);
  CKitBarContainer* pAncestor = m_pParentContainer;
  while (pAncestor != nullptr && pAncestor->IsEmpty()) pAncestor = pAncestor->m_pParentContainer;
  const CRect rectAncestor = pAncestor != nullptr ? pAncestor->GetNodeRect(FALSE) : CRect();
  // The first source with an extent of at least 1 wins, for width and height separately: a node of
  // 0, an ancestor of 300 and a record of 120 give 300.
  auto pick = [](int nNode, int nAncestor, int nRecent) { return nNode >= 1 ? nNode : nAncestor >= 1 ? nAncestor : nRecent; };
  const CSize sizeMin = TreeBarMinSize(pBar);
  const int cx = std::max(pick(rectNode.Width(), rectAncestor.Width(), rectRecent.Width()), (int)sizeMin.cx);
  const int cy = std::max(pick(rectNode.Height(), rectAncestor.Height(), rectRecent.Height()), (int)sizeMin.cy);
  const CPoint ptOrigin = !rectNode.IsRectEmpty()       ? rectNode.TopLeft()
                          : !rectAncestor.IsRectEmpty() ? rectAncestor.TopLeft()
                                                        : rectRecent.TopLeft();
  CRect rectBar(ptOrigin, CSize(cx, cy));

  // Beside what the node shows, the bar takes its recorded share of the split.
  const BOOL bHorz = IsHorizontal();
  const int nSlider = m_pSlider != nullptr ? m_pSlider->GetThickness() : 0;
  if (!bWasEmpty && m_pSlider != nullptr && !rectNode.IsRectEmpty()) {
    CRect rectSplit = rectNode;
    const int nExtent = TreeExtent(rectSplit, bHorz);
    // In a node of 200 with a slider of 4 and a share of 30, a first bar gets 60 and a second one
    // 200 - 140 - 4 = 56. The slider comes off the second part, just as StorePercents counts it.
    int nBarExtent = bFirst ? nPercent * nExtent / 100 : nExtent - nExtent * (100 - nPercent) / 100 - nSlider;
    // A whole percent loses up to a pixel in a hundred: a node that kept its edge on the bar's
    // side and its extent gives the bar back the extent it had.
    CRect rectWas = rectRecent;
    const BOOL bSameEdge = bFirst ? TreeLo(rectWas, bHorz) == TreeLo(rectSplit, bHorz)
                                  : TreeHi(rectWas, bHorz) == TreeHi(rectSplit, bHorz);
    const int nWas = TreeExtent(rectWas, bHorz);
    // In that node a first bar recorded at 62 gets 62 rather than 60, since the difference of 2 is
    // within 200 / 100 + 1 = 3. The recorded extent must also leave something beside the bar and
    // the slider.
    if (bSameEdge && nWas > 0 && nWas + nSlider < nExtent && std::abs(nWas - nBarExtent) <= nExtent / 100 + 1)
      nBarExtent = nWas;
    if (bFirst) {
      TreeLo(rectBar, bHorz) = TreeLo(rectSplit, bHorz);
      TreeHi(rectBar, bHorz) = TreeLo(rectSplit, bHorz) + nBarExtent;
    } else {
      TreeHi(rectBar, bHorz) = TreeHi(rectSplit, bHorz);
      TreeLo(rectBar, bHorz) = TreeHi(rectSplit, bHorz) - nBarExtent;
    }
  }
  pBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);

  // A reference to the slot, so the assignment further down fills the member itself.
  CKitDockingControlBar*& pOwnBar = bFirst ? m_pBarLeftTop : m_pBarRightBottom;
  CKitBarContainer* pOwnChild = bFirst ? m_pLeftContainer : m_pRightContainer;
  // The search for a place starts again in the child, with the same recorded side and share.
  if (pOwnChild != nullptr) return pOwnChild->AddRecentBar(pBar);
  if (pOwnBar != nullptr && pOwnBar != pBar) {
    // The side is taken: the bar joins the one there as a tab.
    CKitBaseTabbedBar* pTabbed = m_pContainerManager->AttachAsTab(pBar, pOwnBar);
    return pTabbed;
  }
  pOwnBar = pBar;
  pBar->SetLastPercentInContainer(nPercent);

  // The other part and the slider make room beside the bar.
  CKitDockingControlBar* pOtherBar = bFirst ? m_pBarRightBottom : m_pBarLeftTop;
  CKitBarContainer* pOtherChild = bFirst ? m_pRightContainer : m_pLeftContainer;
  const BOOL bOtherShown = bFirst ? !IsRightPartEmpty(TRUE) : !IsLeftPartEmpty(TRUE);
  if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
    // With the node at 0 to 200 and a slider of 4, a first bar at 0 to 60 puts the slider at 60 to
    // 64 and the other part at 64 to 200. A second bar at 144 to 200 puts them at 140 to 144 and 0
    // to 140.
    if (bOtherShown && !rectNode.IsRectEmpty()) {
      CRect rectSlider = rectNode, rectOther = rectNode;
      // The slider right after a first bar (right before a second one), the other part beyond.
      const int nSliderStart = bFirst ? TreeHi(rectBar, bHorz) : TreeLo(rectBar, bHorz) - nSlider;
      TreeLo(rectSlider, bHorz) = nSliderStart;
      TreeHi(rectSlider, bHorz) = nSliderStart + nSlider;
      if (bFirst)
        TreeLo(rectOther, bHorz) = nSliderStart + nSlider;
      else
        TreeHi(rectOther, bHorz) = nSliderStart;
      TreeMoveBar(pOtherBar, rectOther, TRUE);
      if (pOtherChild != nullptr) pOtherChild->ResizeContainer(rectOther, TRUE);
      m_pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else if (!bOtherShown) {
      m_pSlider->ShowWindow(SW_HIDE);
    }
  }
  m_rect = GetNodeRect(FALSE);

  // A node that comes back from empty takes its room from the ancestor's other part: the bar
  // gets the extent it had along the ancestor's split (what the ancestor shows now is the other
  // part alone), the ancestor's slider stands at the new boundary, and the other part gives up
  // the bar's extent and the slider's.
  if (bWasEmpty && pAncestor != nullptr && pAncestor->m_pSlider != nullptr &&
      pAncestor->m_pSlider->GetSafeHwnd() != nullptr && !rectAncestor.IsRectEmpty()) {
    // Climbs to the ancestor's direct child, whose side tells which edge of the ancestor the bar
    // returns to.
    const CKitBarContainer* pPath = this;
    while (pPath->m_pParentContainer != pAncestor) pPath = pPath->m_pParentContainer;
    const BOOL bInFirst = pAncestor->m_pLeftContainer == pPath;
    const BOOL bHorzAncestor = pAncestor->IsHorizontal();
    const int nAncestorSlider = pAncestor->m_pSlider->GetThickness();
    CRect rectRoom = rectAncestor, rectWas = rectRecent;
    const int nRoom = TreeExtent(rectRoom, bHorzAncestor);
    const int nMinExtent = bHorzAncestor ? sizeMin.cy : sizeMin.cx;
    int nBarExtent = TreeExtent(rectWas, bHorzAncestor);
    // Without a recorded extent the share is taken of what the ancestor shows now; the smallest
    // size applies in either case.
    if (nBarExtent < 1) nBarExtent = nPercent * nRoom / 100;
    nBarExtent = std::max(nBarExtent, nMinExtent);
    CRect rectNew = rectRoom, rectSlider = rectRoom;
    // If the ancestor shows 0 to 300 and the bar had 80 in the first part, the bar gets 0 to 80
    // and a slider of 4 goes to 80 to 84.
    if (bInFirst) {
      TreeHi(rectNew, bHorzAncestor) = TreeLo(rectRoom, bHorzAncestor) + nBarExtent;
      TreeLo(rectSlider, bHorzAncestor) = TreeHi(rectNew, bHorzAncestor);
    } else {
      TreeLo(rectNew, bHorzAncestor) = TreeHi(rectRoom, bHorzAncestor) - nBarExtent;
      TreeLo(rectSlider, bHorzAncestor) = TreeLo(rectNew, bHorzAncestor) - nAncestorSlider;
    }
    TreeHi(rectSlider, bHorzAncestor) = TreeLo(rectSlider, bHorzAncestor) + nAncestorSlider;
    ResizeContainer(rectNew, TRUE);
    pAncestor->UpdateSliderVisibility();
    pAncestor->m_pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(),
                                       rectSlider.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const int nGiven = nBarExtent + nAncestorSlider;
    // In that example the other part's near edge moves by 84. When the bar returns to the second
    // part, the first part's far edge moves back instead, hence the sign and the inverted side.
    pAncestor->ResizePartOfContainer(bInFirst ? nGiven : -nGiven, !bInFirst);
    m_rect = GetNodeRect(FALSE);
  }
  return pBar;
}

// ---- The record ----

namespace {

// Starts with a number that says what follows: 0 for an empty part, -1 for the full record of a
// tabbed bar, anything else for the id of a pane, with nothing after it.
void WriteBar(CArchive& ar, CKitDockingControlBar* pBar) {
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
    ar << (int)0;
    return;
  }
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
  if (pTabbed != nullptr && pBar->GetDlgCtrlID() == -1) {
    // A tabbed bar without tabs has no record to write: its part reads back empty (its id
    // alone would announce a record that is not there).
    if (pTabbed->GetTabsNum() <= 0) {
      ar << (int)0;
      return;
    }
    ar << (int)-1;
    // ReadBar takes the ids, the object, the style and the tabs in this same order; a change here
    // has to be made there too.
    pTabbed->SaveSiblingBarIDs(ar);
    ar.WriteObject(pTabbed);
    ar << (DWORD)pTabbed->GetStyle();
    pTabbed->SerializeTabWindow(ar);
    return;
  }
  ar << (int)pBar->GetDlgCtrlID();
}

// A part read back: the bar with that id, or a tabbed bar made from its record (a child of the
// manager's window), or null for an empty part or a bar the program no longer has.
CKitDockingControlBar* ReadBar(CArchive& ar, CKitBarContainerManager& manager) {
  int nID = 0;
  ar >> nID;
  if (nID == 0) return nullptr;
  if (nID != -1) return manager.FindBarByID((UINT)nID);
  CList<UINT, UINT> lstIDs;
  CKitBaseTabbedBar::LoadSiblingBarIDs(ar, lstIDs);
  // Any class the archive names; only a tabbed bar made by this record is taken. A reference
  // back to an object read before (the frame being read, say) belongs to its reader.
  const DWORD nFirst = ar.GetLoadedCount();
  CObject* pObject = ar.ReadObject(nullptr);
  const DWORD nEnd = ar.GetLoadedCount();
  // An unchanged count means that the read made nothing new, so the object, if there is one, has
  // another owner and must not be deleted here.
  if (nEnd == nFirst) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // What this record made and the code below deletes is forgotten by the archive first.
  auto discard = [&ar, nFirst, nEnd](CObject* pGoing) {
    // The archive drops its entries before the object goes, or a later reference in the stream
    // could lead to deleted memory.
    ar.ForgetLoadedObjects(nFirst, nEnd);
    delete pGoing;
  };
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pObject);
  if (pTabbed == nullptr) {
    discard(pObject);
    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
  }
  DWORD dwStyle = 0;
  // The object has no window yet and nobody else owns it, so a stream that ends here would leak
  // it.
  try {
    ar >> dwStyle;
  } catch (CException*) {
    discard(pTabbed);
    throw;
  }
  CWnd* pParent = manager.GetParentWnd();
  // The tabbed bar lives in the manager's window whatever the record says of its style; it is
  // made as attaching panes makes one, with its caption and the four library styles.
  const DWORD dwCreate = (dwStyle & WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // The 100 x 100 rectangle is just a start value that a later layout replaces. Of the recorded
  // style nothing but the visible bit is used.
  if (pParent == nullptr ||
      !pTabbed->CreateInRect("", pParent, CRect(0, 0, 100, 100), TRUE, (UINT)-1, dwCreate, 0x20, 0x0F)) {
    discard(pTabbed);
    AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  }
  // From here the window owns the object (a tabbed bar made from a record deletes itself).
  pTabbed->SerializeTabWindow(ar);
  std::vector<UINT> ids;
  for (POSITION pos = lstIDs.GetHeadPosition(); pos != nullptr;) ids.push_back(lstIDs.GetNext(pos));
  manager.NoteLoadedTabbedBar(pTabbed, std::move(ids));
  return pTabbed;
}

}  // namespace

// The order is both panes, the slider's id and data, then for each child a flag followed by its
// whole subtree. This method writes no lengths or field names, so both branches must agree step by
// step.
void CKitBarContainer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteBar(ar, m_pBarLeftTop);
    WriteBar(ar, m_pBarRightBottom);
    if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr) {
      ar << (int)m_pSlider->GetDlgCtrlID();
      m_pSlider->Serialize(ar);
    } else {
      ar << (int)0;
    }
    ar << (int)(m_pLeftContainer != nullptr);
    if (m_pLeftContainer != nullptr) m_pLeftContainer->Serialize(ar);
    ar << (int)(m_pRightContainer != nullptr);
    if (m_pRightContainer != nullptr) m_pRightContainer->Serialize(ar);
    return;
  }
  // Reading needs the manager to find panes by id and to supply the parent window for new tabbed
  // bars and sliders.
  if (m_pContainerManager == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
  if (g_nReadDepth >= kMaxReadDepth) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // Counting in a constructor and destructor lowers the depth on each way out, including an
  // exception from a nested node; otherwise failed reads would use up the limit for later ones.
  struct Depth {
    Depth() { ++g_nReadDepth; }
    ~Depth() { --g_nReadDepth; }
  } depth;
  m_pBarLeftTop = ReadBar(ar, *m_pContainerManager);
  m_pBarRightBottom = ReadBar(ar, *m_pContainerManager);
  // The same pane named twice keeps its first place.
  if (m_pBarRightBottom == m_pBarLeftTop) m_pBarRightBottom = nullptr;
  int nSliderID = 0;
  ar >> nSliderID;
  if (nSliderID != 0) {
    auto* pSlider = new CKitSlider(FALSE, m_pContainerManager->GetParentWnd());
    // The slider belongs to the node only once it is stored in the member, so until then a failed
    // read has to destroy it here.
    try {
      pSlider->Serialize(ar);
    } catch (CException*) {
      CKitSlider::Destroy(pSlider);
      throw;
    }
    m_pSlider = pSlider;
    m_pSlider->SetContainer(this);
    m_bVertical = m_pSlider->IsVertical();
  }
  // Each child is hooked into its slot before it reads itself, so when its record breaks off the
  // destructor of this node still deletes it.
  for (CKitBarContainer** ppChild : {&m_pLeftContainer, &m_pRightContainer}) {
    int nPresent = 0;
    ar >> nPresent;
    if (nPresent == 0) continue;
    *ppChild = new CKitBarContainer(m_pContainerManager);
    (*ppChild)->m_pParentContainer = this;
    (*ppChild)->Serialize(ar);
  }
  // A part holds one bar or one child: a record with both keeps the bar.
  if (m_pBarLeftTop != nullptr && m_pLeftContainer != nullptr) {
    // The child had to be read in full to reach the data behind it. Deleting it drops its nodes
    // and sliders, while its panes live on outside the tree.
    delete m_pLeftContainer;
    m_pLeftContainer = nullptr;
  }
  if (m_pBarRightBottom != nullptr && m_pRightContainer != nullptr) {
    delete m_pRightContainer;
    m_pRightContainer = nullptr;
  }
}
