// CKitBarContainer: a node of the container tree that lays the docking panes out beside their
// sliders. Each node has two parts, the first (left or top) and the second (right or bottom);
// a part holds one pane or one child container. A node with both parts filled has a slider
// between them that gives the first part its share. Bars' recent positions hold references
// on the containers they were recorded in; a container whose last reference goes is handed
// back to its manager.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CArchive;
class CKitBarContainerManager;
class CKitDockingControlBar;
class CKitSlider;

class CKitBarContainer : public CObject {
  DECLARE_DYNAMIC(CKitBarContainer)
 public:
  explicit CKitBarContainer(CKitBarContainerManager* pManager = nullptr);
  ~CKitBarContainer() override;
  // Whether the pointer names a container that still exists: a bar's recent position may name
  // one whose tree went with its slider.
  static BOOL IsLive(const CKitBarContainer* pContainer);

  void AddRef() { ++m_dwRefCount; }
  // The count after the release; below 1 the container's manager cleans it up.
  int Release();
  int GetRefCount() const { return m_dwRefCount; }
  // Set while the manager disposes of the container (released references are not counted).
  BOOL IsDisposed() const { return m_bDisposed; }
  void SetDisposed(BOOL b) { m_bDisposed = b; }
  // Whether the bar is the first (left or top) bar of the container.
  virtual BOOL IsLeftBar(const CKitDockingControlBar* pBar) const { return pBar && pBar == m_pBarLeftTop; }

  // ---- The tree ----
  BOOL IsEmpty() const;  // no bar here nor in any child
  // The part count (0, 1 or 2).
  int GetPartCount() const;
  BOOL IsPartVisible(BOOL bFirst) const;
  BOOL IsVisible() const { return IsPartVisible(TRUE) || IsPartVisible(FALSE); }
  // The container (this one or below) whose part holds the bar, and whether it is the first.
  CKitBarContainer* FindContainerOf(const CKitDockingControlBar* pBar, BOOL& bFirst);
  // The bars of this container and those below, first part before second.
  void CollectBars(CObList& lstBars) const;

  // The manager of this node, and of every node below it when recursive.
  void SetManager(CKitBarContainerManager* pManager, BOOL bRecursive);
  // The panes the manager no longer takes (IsValidBar) leave their parts, in the whole subtree.
  void DropInvalidBars();

  // ---- Layout ----
  // The step a slider of the node is dragged by: the largest of its panes' and its children's,
  // -1 for a node without any.
  int GetResizeStep() const;
  // The slider's orientation, or the orientation kept from the slider the node had: a
  // horizontal split puts the first part above the second.
  BOOL IsHorizontal() const;
  // A part is empty without a bar or a non-empty child; with the visibility checked, a hidden
  // bar or a child with nothing shown counts as empty too.
  BOOL IsLeftPartEmpty(BOOL bCheckVisibility) const;
  BOOL IsRightPartEmpty(BOOL bCheckVisibility) const;
  // The union of the shown parts (every present part when bIgnoreVisibility), in the client
  // coordinates of the panes' window; a pane not yet sized counts with its smallest size.
  CRect GetNodeRect(BOOL bIgnoreVisibility = FALSE) const;
  // The smallest size of the parts side by side with the slider.
  CSize GetMinSize() const;
  CSize GetMinSizeLeft() const;
  CSize GetMinSizeRight() const;
  // Puts the parts and the slider into the rectangle (client coordinates of the panes'
  // window). The split keeps its place while the node's extent stays, and grows or shrinks in
  // proportion otherwise; a part that has just come back takes its stored share.
  void ResizeContainer(const CRect& rect, BOOL bRepaint = FALSE);
  void Layout(const CRect& rect) { ResizeContainer(rect); }
  // Puts the parts on either side of the sliders where they stand (a tree just read from a
  // layout, whose sliders came back at their places), then lays the tree out in the rectangle.
  void PlaceAtSliders(const CRect& rect);
  CRect GetRect() const { return m_rect; }
  // Stores each part's share of its node from the current windows (the panes' percents and the
  // children's percents, 100 for a lone part).
  void StorePercents();
  // Shows the slider exactly where both parts show something (children first).
  void UpdateSliderVisibility();
  // The slider dragged by the offset along the split: the first part's far edge and the second
  // part's near edge follow, each part keeping its smallest extent. The offset applied.
  int OnMoveSlider(int nOffset);
  // The slider moved to a new offset from the container's left or top (client coordinates).
  void MoveSliderTo(int nOffset);
  // With a slider only: the first part's far edge (bFirstPart) or the second part's near edge
  // moves by the offset along the split, the part keeping its smallest extent; its pane moves or
  // its child is laid out again. The other part and the slider stay.
  void ResizePartOfContainer(int nOffset, BOOL bFirstPart);
  // Grows (or shrinks) the node on one outer side: bHorizontal means that the offset runs along
  // x, bSecondSide that the right (bottom) edge moves, else the left (top) edge; the node keeps
  // its smallest size. The offset applied.
  int StretchContainer(int nOffset, BOOL bHorizontal, BOOL bSecondSide, BOOL bMoveSlider);
  // How much of the offset a node moving one edge allows (cut to the room above its smallest
  // size along that axis, keeping the sign).
  void CalcAvailableSpace(int& dx, int& dy, BOOL bSecondSide) const;
  BOOL IsVertical() const { return m_bVertical; }

  // ---- Removal and collapsing ----
  // Takes the pane out of the first part (bSecond false) or the second; the rest of the node
  // takes the room, and a node that emptied gives its room back to its nearest non-empty
  // ancestor's other part. A node without a slider forgets all its members.
  void RemoveBarFromNode(CKitDockingControlBar* pBar, BOOL bSecond);
  // A node of at most one member and no references, below a child of the root, hands its member
  // to its parent, loses its slider and goes to the released list (deleted at exit). Whether it
  // was collapsed.
  BOOL ReleaseIfEmpty();
  // Collapses every such node of the subtree, children first.
  void CollapseEmptyNodes();
  BOOL IsReleased() const { return m_bReleased; }

  // ---- Recent places ----
  // The bar records this node as its recent container (docked, or floating when the panes'
  // window is a floating frame); a pane of an auto-hidden group records nothing.
  void StoreRecentDockInfo(CKitDockingControlBar* pBar);
  // Puts the bar back into this node on the side it had, at its recorded share of the node; a
  // bar whose side is now taken by a child goes on down into it, one whose side holds another
  // bar becomes a tab beside it. The bar now placed (the tabbed bar that took it, or null).
  CKitDockingControlBar* AddRecentBar(CKitDockingControlBar* pBar);
  // A node that lost its slider (or an emptied node's ancestors) gets one back from the style
  // and place it kept.
  void RestoreSavedSlider();
  BOOL HasSavedSlider() const { return m_dwSavedSliderStyle != 0; }
  // The visible part of the subtree moves to a new tree whose root has the given parent: shown
  // panes and shown sliders leave this tree for the copy, hidden ones stay; a node whose slider
  // left keeps its style, rectangle and orientation.
  CKitBarContainer* CopyTree(CKitBarContainer* pParent);
  int CountNodes() const;
  // Deletes the collapsed nodes of the manager (it is going; nothing names them any more).
  static void DeleteReleasedNodes(const CKitBarContainerManager* pManager);

  // Writes (or reads into this empty node) the parts, the slider and the children; reading
  // resolves bar ids through the manager.
  void Serialize(CArchive& ar) override;

  CKitBarContainerManager* m_pContainerManager = nullptr;
  CKitDockingControlBar* m_pBarLeftTop = nullptr;
  CKitDockingControlBar* m_pBarRightBottom = nullptr;
  CKitBarContainer* m_pLeftContainer = nullptr;   // owned
  CKitBarContainer* m_pRightContainer = nullptr;  // owned
  CKitBarContainer* m_pParentContainer = nullptr;
  CKitSlider* m_pSlider = nullptr;  // a window of the manager's parent; it deletes itself
  BOOL m_bVertical = TRUE;          // the parts side by side (else one above the other)
  int m_nPercent = 50;              // this node's share of its parent's extent

 private:
  // The part's rectangle and smallest size (its pane's, or its child's when shown).
  CRect PartRect(BOOL bFirst, BOOL bIgnoreVisibility) const;
  // One edge of the pane or child moved by the offset along the axis.
  void StretchPart(int nOffset, CKitDockingControlBar* pBar, CKitBarContainer* pChild, BOOL bHorizontal,
                   BOOL bSecondSide);
  int CalcAvailablePartChange(int nOffset, CKitDockingControlBar* pBar, CKitBarContainer* pChild,
                              BOOL bSecondSide) const;
  void MoveNode(int x, int y);
  void SetPartPercent(BOOL bFirst, int nPercent);

  CRect m_rect;
  int m_dwRefCount = 0;
  BOOL m_bDisposed = FALSE;
  BOOL m_bReleased = FALSE;
  // The slider's style and place kept after the slider went.
  DWORD m_dwSavedSliderStyle = 0;
  CRect m_rectSavedSlider;
};
