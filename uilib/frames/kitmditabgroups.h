// CKitMDITabGroups: the tab groups of the MDI client area in tab-groups mode and what the client
// keeps about them: the groups in layout order (left to right or top to bottom), their
// orientation, each group's image list of document icons, the groups taken out of the layout
// (kept until the client goes, since a tab window may still be on its way out of a message),
// the share of the client's size changes not yet given out, and the margins of the splitter and
// of the new-group zone. It answers without windows where a group goes, which group comes next
// or is active, how the client's extent is shared and where a dragged tab makes a new group;
// the client moves the windows.
#pragma once

#include <map>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CImageList;
class CKitTabWnd;
class CWnd;

class CKitMDITabGroups {
 public:
  // Orientations of the groups.
  static constexpr int kNoAlignment = 0;
  static constexpr int kSideBySide = 1;
  static constexpr int kOneAboveTheOther = 2;

  CKitMDITabGroups() = default;
  ~CKitMDITabGroups();
  CKitMDITabGroups(const CKitMDITabGroups&) = delete;
  CKitMDITabGroups& operator=(const CKitMDITabGroups&) = delete;

  const std::vector<CKitTabWnd*>& GetGroups() const { return m_groups; }
  BOOL IsEmpty() const { return m_groups.empty(); }
  int GetCount() const { return (int)m_groups.size(); }
  CKitTabWnd* GetFirst() const { return m_groups.empty() ? nullptr : m_groups.front(); }
  BOOL Contains(const CWnd* pWnd) const;
  // The group after the one given in layout order; null for the last group and for a window
  // that is no group.
  CKitTabWnd* GetNext(const CWnd* pGroup) const;
  // The group after (or before) the one given, round the list: the last group's next is the
  // first. Null for a window that is no group.
  CKitTabWnd* GetRound(const CWnd* pGroup, BOOL bPrevious) const;
  // The group marked active, or null.
  CKitTabWnd* FindActive() const;
  // Marks the group active and the one marked before not; the old group's active tab is drawn
  // again.
  void SetActive(CKitTabWnd* pGroup);

  // A group made at the end (the first one, or one read back from the saved state).
  void Add(CKitTabWnd* pGroup) { m_groups.push_back(pGroup); }
  // Puts a new group right after the target, sets the orientation (bVertical: side by side)
  // and the resize modes (the last group has no splitter); FALSE when the target is no group.
  BOOL InsertAfter(CKitTabWnd* pTarget, CKitTabWnd* pNew, BOOL bVertical);
  // Takes a group out of the layout: the last one left keeps no splitter, and one group alone
  // has no orientation; its image list goes. The group that takes its place (the one before,
  // or the next for the first), or null; pbFound says whether it was a group.
  CKitTabWnd* Remove(CKitTabWnd* pGroup, BOOL* pbFound = nullptr);
  // Gives up a group that was never laid out: out of the list without a trace, its image list
  // gone; the caller destroys it.
  void Forget(CKitTabWnd* pGroup);
  // The last group keeps no splitter, and one group alone has no orientation (after a group went
  // or the groups were read back).
  void Settle();

  // The image list of a group's document icons, made on first use.
  CImageList& MakeImages(CKitTabWnd* pGroup);
  // The group's image list, or null before it has one.
  CImageList* FindImages(CKitTabWnd* pGroup) const;

  // Shares the client's extent across the groups, whose extents along the orientation are
  // given: every group takes an equal share of the change, and what does not divide evenly is
  // carried to the next layout so that repeated small changes do not drift; the last group ends
  // at the client's edge. The groups' offsets and new extents come back.
  void ShareExtent(const std::vector<int>& extents, int nExtent, std::vector<int>& offsets, std::vector<int>& sizes);
  // The range the splitter between a group and the next may move in (screen): the two groups'
  // union held the resize margin from both outer edges across the orientation.
  CRect SplitterBounds(const CRect& rectGroup, const CRect& rectNext) const;
  // Where a tab dragged to the point (screen) over a group would make a new group: the group's
  // right half (side by side) or bottom half, decided by the orientation or, without one, by the
  // nearer edge. TRUE when the point is in the zone along that edge that makes one.
  BOOL NewGroupZone(const CRect& rectGroup, CPoint point, CRect& rectFeedback, BOOL& bVertical) const;

  int GetAlignment() const { return m_nAlignment; }
  int GetResizeMargin() const { return m_nResizeMargin; }
  int GetNewGroupMargin() const { return m_nNewGroupMargin; }
  // The orientation and margins as saved.
  void SetGeometry(int nAlignment, int nResizeMargin, int nNewGroupMargin);
  int GetSizeRemainder() const { return m_nResizeRest; }

 private:
  std::vector<CKitTabWnd*> m_groups;
  std::vector<CKitTabWnd*> m_removed;
  std::map<CKitTabWnd*, CImageList*> m_images;
  int m_nAlignment = kNoAlignment;
  int m_nResizeMargin = 40;
  int m_nNewGroupMargin = 40;
  int m_nResizeRest = 0;
};
