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

  BOOL IsDragging() const { return m_bDragStarted; }
  CRect GetDragRect() const { return m_rectDrag; }
  CRect GetDockedRect() const { return m_rectExpectedDocked; }
  CKitControlBar* GetTargetBar() const { return m_pTargetBar; }
  CKitControlBar* GetOldTargetBar() const { return m_pOldTargetBar; }
  // Whether anything is on the screen now.
  BOOL IsDrawn() const { return m_bDrawn; }

  void SetDockManager(CKitDockManager* pDockManager) { m_pDockManager = pDockManager; }

 protected:
  CPoint m_ptHot{0, 0};
  CRect m_rectDrag;
  CRect m_rectExpectedDocked;
  CKitControlBar* m_pOldTargetBar = nullptr;
  BOOL m_bDragStarted = FALSE;
  int m_nOldThickness = 4;
  CKitDockManager* m_pDockManager = nullptr;
  CWnd* m_pDraggedWnd = nullptr;
  CKitControlBar* m_pTargetBar = nullptr;
  BOOL m_bDrawn = FALSE;
};
