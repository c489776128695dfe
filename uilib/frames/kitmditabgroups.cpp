/*
 * Keeps the ordered list of tab groups and works out layout figures from it. InsertAfter and
 * Remove edit the list and keep two rules: the last group has no splitter, and a group left alone
 * has no orientation. The orientation they leave behind decides which axis SplitterBounds and
 * NewGroupZone work on. Groups are found by pointer, so an unknown window gives null or FALSE.
 */
#include "uilib/frames/kitmditabgroups.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls/cmnwrap.h"
#include "uilib/controls/kittabwnd.h"

// Both lists are owned here, so a group handed to Remove must not be deleted by its caller. Each
// window is destroyed before its object.
CKitMDITabGroups::~CKitMDITabGroups() {
  for (std::vector<CKitTabWnd*>* pList : {&m_groups, &m_removed}) {
    for (CKitTabWnd* pGroup : *pList) {
      if (pGroup->GetSafeHwnd() != nullptr) pGroup->DestroyWindow();
      delete pGroup;
    }
  }
  for (auto& entry : m_images) delete entry.second;
}

BOOL CKitMDITabGroups::Contains(const CWnd* pWnd) const {
  return pWnd != nullptr && std::find(m_groups.begin(), m_groups.end(), pWnd) != m_groups.end();
}

CKitTabWnd* CKitMDITabGroups::GetNext(const CWnd* pGroup) const {
  auto it = std::find(m_groups.begin(), m_groups.end(), pGroup);
  if (it == m_groups.end() || it + 1 == m_groups.end()) return nullptr;
  return *(it + 1);
}

// With a single group, both directions return that same group.
CKitTabWnd* CKitMDITabGroups::GetRound(const CWnd* pGroup, BOOL bPrevious) const {
  auto it = std::find(m_groups.begin(), m_groups.end(), pGroup);
  if (it == m_groups.end()) return nullptr;
  if (bPrevious) return it == m_groups.begin() ? m_groups.back() : *(it - 1);
  return it + 1 == m_groups.end() ? m_groups.front() : *(it + 1);
}

// The active mark lives in the tab windows, not here; the first marked one in layout order wins.
CKitTabWnd* CKitMDITabGroups::FindActive() const {
  for (CKitTabWnd* pGroup : m_groups)
    if (pGroup->IsActiveInMDITabGroup()) return pGroup;
  return nullptr;
}

void CKitMDITabGroups::SetActive(CKitTabWnd* pGroup) {
  CKitTabWnd* pOld = FindActive();
  if (pOld == pGroup) return;
  if (pOld != nullptr) {
    pOld->SetActiveInMDITabGroup(FALSE);
    pOld->InvalidateTab(pOld->GetActiveTab());
  }
  if (pGroup != nullptr) pGroup->SetActiveInMDITabGroup(TRUE);
}

BOOL CKitMDITabGroups::InsertAfter(CKitTabWnd* pTarget, CKitTabWnd* pNew, BOOL bVertical) {
  auto itTarget = std::find(m_groups.begin(), m_groups.end(), pTarget);
  if (itTarget == m_groups.end()) return FALSE;
  // The insert invalidates the old iterator, so the returned one replaces it.
  itTarget = m_groups.insert(itTarget + 1, pNew);
  const BOOL bLast = itTarget + 1 == m_groups.end();
  const int nMode = bVertical ? CKitTabWnd::RESIZE_VERT : CKitTabWnd::RESIZE_HORIZ;
  pTarget->SetResizeMode(nMode);
  pNew->SetResizeMode(bLast ? CKitTabWnd::RESIZE_NO : nMode);
  // The resize mode doubles as the alignment, so RESIZE_VERT and RESIZE_HORIZ must keep the values
  // of kSideBySide and kOneAboveTheOther.
  m_nAlignment = nMode;
  return TRUE;
}

CKitTabWnd* CKitMDITabGroups::Remove(CKitTabWnd* pGroup, BOOL* pbFound) {
  auto it = std::find(m_groups.begin(), m_groups.end(), pGroup);
  if (pbFound != nullptr) *pbFound = it != m_groups.end();
  if (it == m_groups.end()) return nullptr;
  // The heir is picked before the erase, which invalidates the iterator.
  CKitTabWnd* pHeir = nullptr;
  if (it == m_groups.begin()) {
    if (it + 1 != m_groups.end()) pHeir = *(it + 1);
  } else {
    pHeir = *(it - 1);
  }
  m_groups.erase(it);
  pGroup->SetActiveInMDITabGroup(FALSE);
  Settle();
  Forget(pGroup);
  pGroup->GetMDIGroupIconMap().clear();
  m_removed.push_back(pGroup);
  return pHeir;
}

void CKitMDITabGroups::Forget(CKitTabWnd* pGroup) {
  auto itImages = m_images.find(pGroup);
  if (itImages == m_images.end()) return;
  delete itImages->second;
  m_images.erase(itImages);
}

void CKitMDITabGroups::Settle() {
  if (!m_groups.empty()) m_groups.back()->SetResizeMode(CKitTabWnd::RESIZE_NO);
  if (m_groups.size() <= 1) m_nAlignment = kNoAlignment;
}

CImageList& CKitMDITabGroups::MakeImages(CKitTabWnd* pGroup) {
  CImageList*& pImages = m_images[pGroup];
  if (pImages == nullptr) pImages = new CImageList;
  return *pImages;
}

// Uses find because operator[] would add a null entry.
CImageList* CKitMDITabGroups::FindImages(CKitTabWnd* pGroup) const {
  auto it = m_images.find(pGroup);
  return it != m_images.end() ? it->second : nullptr;
}

void CKitMDITabGroups::ShareExtent(const std::vector<int>& extents, int nExtent, std::vector<int>& offsets,
                                   std::vector<int>& sizes) {
  offsets.clear();
  sizes.clear();
  const int nGroups = (int)extents.size();
  if (nGroups == 0) return;
  int nSum = 0;
  for (int n : extents) nSum += n;
  const int nDelta = nExtent - nSum;
  int nShare = nDelta / nGroups;
  // Division truncates toward zero, so the remainder carries the sign of the change and shrinking
  // mirrors growing. Three groups of 100 given 304: share 1, rest 1, sizes 101, 101, 102. Growing
  // by 1 twice more brings the rest to 2, then 3, which adds 1 to the share and clears it.
  m_nResizeRest += nDelta % nGroups;
  if (std::abs(m_nResizeRest) >= nGroups) {
    nShare += m_nResizeRest > 0 ? 1 : -1;
    m_nResizeRest = 0;
  }
  int nOffset = 0;
  for (int i = 0; i < nGroups; i++) {
    offsets.push_back(nOffset);
    // The last group takes whatever is left, so the sizes add up to nExtent exactly.
    sizes.push_back(i == nGroups - 1 ? nExtent - nOffset : extents[(size_t)i] + nShare);
    nOffset += extents[(size_t)i] + nShare;
  }
}

// Groups spanning 0 to 300 and 300 to 500 side by side, with margin 40, give 40 to 460.
CRect CKitMDITabGroups::SplitterBounds(const CRect& rectGroup, const CRect& rectNext) const {
  CRect rectBounds;
  rectBounds.UnionRect(rectGroup, rectNext);
  if (m_nAlignment == kSideBySide) {
    rectBounds.left += m_nResizeMargin;
    rectBounds.right -= m_nResizeMargin;
  } else {
    rectBounds.top += m_nResizeMargin;
    rectBounds.bottom -= m_nResizeMargin;
  }
  return rectBounds;
}

BOOL CKitMDITabGroups::NewGroupZone(const CRect& rectGroup, CPoint point, CRect& rectFeedback, BOOL& bVertical) const {
  bVertical = m_nAlignment == kSideBySide;
  // In a group of 400 by 300 at the origin, point (380, 200) is 20 from the right and 100 from the
  // bottom, so the split is vertical; a tie goes to the bottom.
  if (m_nAlignment == kNoAlignment) bVertical = rectGroup.right - point.x < rectGroup.bottom - point.y;
  CRect rectZone = rectGroup;
  rectFeedback = rectGroup;
  if (bVertical) {
    rectZone.left = rectZone.right - m_nNewGroupMargin;
    rectFeedback.left = rectFeedback.right - rectFeedback.Width() / 2;
  } else {
    rectZone.top = rectZone.bottom - m_nNewGroupMargin;
    rectFeedback.top = rectFeedback.bottom - rectFeedback.Height() / 2;
  }
  // The outputs are filled even when this is FALSE, so the caller must then replace rectFeedback,
  // as OnMouseMove does.
  return rectZone.PtInRect(point);
}

// Nothing is checked here; ReadHead rejects bad values before a restore calls this.
void CKitMDITabGroups::SetGeometry(int nAlignment, int nResizeMargin, int nNewGroupMargin) {
  m_nAlignment = nAlignment;
  m_nResizeMargin = nResizeMargin;
  m_nNewGroupMargin = nNewGroupMargin;
}
