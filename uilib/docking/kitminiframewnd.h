// CKitMiniFrameWnd: the small floating frame a bar floats in. Only what the bars' drag code and
// the dock manager's docking targets ask of it is here: creating the window, hosting one bar,
// the recent floating rectangle and pin state, the drag anchor, the dock-delay timer and the
// docking answers. A mini frame here does not move itself, draw a caption or dock its bar; a
// class derived from it (the bar's mini-frame class) does that.
#pragma once

#include "platform/app/wnd.h"
#include "platform/core/geometry.h"

class CKitBaseControlBar;
class CKitDockManager;

class CKitMiniFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CKitMiniFrameWnd)
 public:
  CKitMiniFrameWnd() = default;

  // A pop-up window (tool window, owned by the dock site) at a screen rectangle.
  virtual BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
  virtual void AddControlBar(CKitBaseControlBar* pBar);
  // Lets the bar go (the window is not destroyed); the frame is emptied.
  virtual void RemoveControlBar(CKitBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bNoDelayedDestroy = FALSE);
  virtual CKitBaseControlBar* GetControlBar() { return m_pHostedBar; }
  virtual void OnHostedBarChanged() {}
  // The drag the mouse started in the frame's bar goes on with the frame.
  virtual void EnterDragMode(HWND /*hWndToDestroyOnRelease*/ = nullptr) {}
  virtual void SetDockTimer(UINT /*nTimeOut*/) {}
  virtual void KillDockTimer() {}
  // Mode 0: keep moving (1). Mode 1 docks the bar beside the target or at a frame side, mode 2
  // as a tab of the target; answers 0 once the bar was docked.
  virtual BOOL DockToTarget(int /*nMode*/, CKitBaseControlBar* /*pTarget*/, BOOL /*bByMouse*/) { return TRUE; }
  virtual int GetCaptionHeight() { return 0; }
  // Docks the hosted bar back where it was docked last.
  virtual BOOL DockToRecentPosition() { return FALSE; }
  virtual void AdjustLayout() {}

  void SetDockManager(CKitDockManager* pDockManager) { m_pDockManager = pDockManager; }
  CKitDockManager* GetDockManager() const { return m_pDockManager; }
  void SetRecentFloatingRect(const CRect& rect) { m_rectRecentFloatingRect = rect; }
  CRect GetRecentFloatingRect() const { return m_rectRecentFloatingRect; }
  void SetPinState(int nPinState) { m_nPinState = nPinState; }
  int GetPinState() const { return m_nPinState; }
  void SetDragAnchor(CPoint pt) { m_ptDragAnchor = pt; }
  CPoint GetDragAnchor() const { return m_ptDragAnchor; }

  // The next mouse move of the frame's own drag is skipped (set when a bar floats by mouse).
  BOOL m_bSkipNextMove = FALSE;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Mini frames are made on the heap by their class and go with their window.
  void PostNcDestroy() override;

  CKitBaseControlBar* m_pHostedBar = nullptr;
  CKitDockManager* m_pDockManager = nullptr;
  CRect m_rectRecentFloatingRect;
  CPoint m_ptDragAnchor;
  int m_nPinState = 0;
};
