// CKitDragFrameImpl: the outline that follows the cursor while a bar is dragged in the standard
// docking mode. It is drawn straight onto the screen with exclusive-or, so drawing the same
// rectangle twice takes it away: in the floating shape (the bar's floating rectangle, 4 pixels
// wide) or, over a place where the bar would dock, in the docked shape (the expected docked
// rectangle, 3 pixels wide). The dock manager holds window updates while it is on the screen.
#pragma once

#include "platform/core/geometry.h"

class CWnd;
class CKitControlBar;
class CKitDockManager;
class CKitBaseTabbedBar;
class CKitDummyDockingControlBar;

class CKitDragFrameImpl {
 public:
  CKitDragFrameImpl() = default;
  virtual ~CKitDragFrameImpl();
  CKitDragFrameImpl(const CKitDragFrameImpl&) = delete;
  CKitDragFrameImpl& operator=(const CKitDragFrameImpl&) = delete;

  // Binds the outline to the dragged window and the dock manager of its frame.
  void Init(CWnd* pDraggedWnd);
  // Draws the outline at the cursor; a move shorter than the system drag distance draws
  // nothing yet unless bForce.
  void MoveDragFrame(BOOL bForce = FALSE);
  // Erases the outline; with bClearRects also forgets it and its target.
  void EndDrawDragFrame(BOOL bClearRects = TRUE);
  void ResetState();
  // A new drag pressed at a screen point: the distance is measured from there.
  void StartAt(CPoint ptScreen);
  // One outline step: erases the last rectangle (unless bNoLast) and draws the new one.
  void DrawFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bNoLast, int nNewWidth, int nOldWidth);
  // The outline of the bar with a tab at its bottom, as the dragged window would look joined to
  // it as a tab; drawing it again (bErase) takes it away.
  void DrawTabFrame(CKitControlBar* pBar, BOOL bErase);
  // Shows the bar as the place where the dragged window would become a tab: a preview tab in a
  // tabbed bar that shows its tab strip, else the tab-shaped outline over the docking pane; the
  // floating outline goes first unless bFirstTime.
  void PlaceTabPreDocking(CKitControlBar* pBar, BOOL bFirstTime);
  // Takes the tab place shown on the bar (or on the bar showing one when null) away.
  void RemoveTabPreDocking(CKitControlBar* pBar = nullptr);
  // The tab place is shown (the index of the tab it shows, -1 for none).
  int GetInsertedTabID() const { return m_nInsertedTabID; }
  BOOL IsTabFrameDrawn() const { return m_bTabFrameDrawn; }
  // A real tab stands for the dragged window in a tabbed bar (not an outline).
  BOOL IsPreviewTabShown() const { return m_bPreviewTab && m_nInsertedTabID >= 0; }
  // The invisible pane of the preview tab (null until first needed).
  CKitDummyDockingControlBar* GetPreviewPane() const { return m_pDummyBar; }

  BOOL IsDragging() const { return m_bDragStarted; }
  CRect GetDragRect() const { return m_rectDrag; }
  CRect GetDockedRect() const { return m_rectExpectedDocked; }
  CKitControlBar* GetTargetBar() const { return m_pTargetBar; }
  CKitControlBar* GetOldTargetBar() const { return m_pOldTargetBar; }
  // Whether anything is on the screen now.
  BOOL IsDrawn() const { return m_bDrawn; }

  void SetDockManager(CKitDockManager* pDockManager) { m_pDockManager = pDockManager; }
  // The dock manager's smart-docking markers are up: the place marker stands for the outline.
  BOOL IsSmartDocking() const;

 protected:
  CPoint m_ptHot{0, 0};
  CRect m_rectDrag;
  CRect m_rectExpectedDocked;
  CKitControlBar* m_pOldTargetBar = nullptr;
  BOOL m_bDragStarted = FALSE;
  BOOL m_bUpdateLocked = FALSE;                       // the dock manager's update lock is taken for the outline
  BOOL m_bPreviewTab = FALSE;                         // the shown tab place is a preview tab of a tabbed bar
  CKitDummyDockingControlBar* m_pDummyBar = nullptr;  // owned
  // The preview pane, made on first need as a hidden child of the frame.
  CKitDummyDockingControlBar* PreviewPane();
  void PlacePreviewTab(CKitBaseTabbedBar* pTabbedBar, BOOL bFirstTime);
  int m_nOldThickness = 4;
  CKitDockManager* m_pDockManager = nullptr;
  CWnd* m_pDraggedWnd = nullptr;
  CKitControlBar* m_pTargetBar = nullptr;
  BOOL m_bDrawn = FALSE;
  int m_nInsertedTabID = -1;
  CKitControlBar* m_pWndOwnerTabPreview = nullptr;
  BOOL m_bTabFrameDrawn = FALSE;
  // Where the tab outline was drawn, so that it is erased where it is even if the bar moved.
  CRect m_rectTabBody, m_rectTab, m_rectTabJoint;
};
