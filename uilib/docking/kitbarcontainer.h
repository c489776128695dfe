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
  explicit CKitBarContainer(CKitBarContainerManager* pManager = nullptr) : m_pContainerManager(pManager) {}
  ~CKitBarContainer() override;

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

  // ---- Layout ----
  // The smallest size of the parts side by side with the slider.
  CSize GetMinSize() const;
  // Puts the parts and the slider into the rectangle (client coordinates of the bars' parent).
  void Layout(const CRect& rect);
  CRect GetRect() const { return m_rect; }
  // The slider moved to a new offset from the container's left or top (client coordinates).
  void MoveSliderTo(int nOffset);
  BOOL IsVertical() const { return m_bVertical; }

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
  int m_nPercent = 50;              // the first part's share

 private:
  CRect m_rect;
  int m_dwRefCount = 0;
  BOOL m_bDisposed = FALSE;
};
