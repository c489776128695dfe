// CKitMultiMiniFrameWnd: the floating frame that holds several docking panes at once, side by
// side with sliders between them and tabbed together, as they would be docked in a frame. It is
// the floating frame of panes with the float-multi style: panes dragged over it dock into it,
// two such frames merge, and the whole group docks back as one block. Window, caption, caption
// buttons, roll-up and the move loop are the mini frame's; a bar container manager lays out
// the panes. While it holds one pane it looks like a plain mini frame (its caption names the
// pane). The frame goes through the posted empty check once its last pane has left.
#pragma once

#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasecontrolbar.h"
#include "uilib/docking/kitminiframewnd.h"

class CKitDockingControlBar;

class CKitMultiMiniFrameWnd : public CKitMiniFrameWnd {
  DECLARE_SERIAL(CKitMultiMiniFrameWnd)
 public:
  CKitMultiMiniFrameWnd();
  ~CKitMultiMiniFrameWnd() override;

  // ---- New operations ----
  // Takes over every pane of the other frame: beside the pane under the cursor, or as its tabs.
  // 0 when done, 1 when refused.
  virtual BOOL DockFrameToFrame(CKitMiniFrameWnd* pOtherMiniFrame, KitDockMethod dockMethod);
  // Docks one pane into this frame beside the pane under the cursor; 0 when done, 1 otherwise.
  virtual BOOL DockBar(CKitDockingControlBar* pBar);
  // Puts the pane back at its recent floating place in this frame.
  virtual BOOL AddRecentControlBar(CKitDockingControlBar* pBar);
  // The pane leaves the floating-bar map and docks at its recent docked place.
  virtual void DockRecentControlBarToMainFrame(CKitDockingControlBar* pBar);
  virtual BOOL RegisterFloatingBar(CKitDockingControlBar* pBar);
  // The whole group docks with its tree beside the docked target pane, or, without one, at the
  // frame side near the point with a slider of its own; FALSE when it cannot.
  virtual BOOL DockGroupToDockSite(CKitDockingControlBar* pTarget, CPoint ptCursor);

  // ---- The mini frame's operations ----
  BOOL CanDockHostedBarTo(CKitBaseControlBar* pBar) override;
  BOOL CanBeTabbed() override;
  void AddControlBar(CKitBaseControlBar* pBar) override;
  void RemoveControlBar(CKitBaseControlBar* pBar, BOOL bDestroyIfEmpty = FALSE, BOOL bHideWhenEmpty = FALSE) override;
  void ReplaceControlBar(CKitBaseControlBar* pBarOrg, CKitBaseControlBar* pBarReplaceWith) override;
  void OnHostedBarChanged() override;
  BOOL DockToTarget(int nMode, CKitBaseControlBar* pTarget, BOOL bReserved) override;
  BOOL DockToRecentPosition() override;
  int GetControlBarCount() override;
  int GetVisibleBarCount() override;
  CKitBaseControlBar* GetControlBar() override;
  CKitBaseControlBar* GetFirstVisibleBar() override;
  CString GetCaptionText() override;
  void GetExtraCaptionArea(CWnd* pDraggedWnd, CPoint point, CRect& rect, BOOL& bDrawTab,
                           CKitBaseControlBar*& pTargetBar) override;
  CKitBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility) override;
  void RecalcLayout() override;
  void AdjustLayout() override {}
  void SizeToContent() override {}
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1) override;
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1) override;
  void ReattachRecentBar(CKitDockManager* pDockManager) override;
  void StoreRecentContainer(CKitDockingControlBar* pBar) override;
  void SetRecentContainer(CKitDockingControlBar* pOtherBar, CKitDockingControlBar* pBar) override;
  void ShowPane(CKitDockingControlBar* pBar, BOOL bShow) override;
  void ReleaseHostedBarIfGone() override;
  void SetRollUpTimer() override;
  void KillRollUpTimer() override;
  void OnRollDown() override;
  void DockAsTabbedDocument() override;
  void StoreRecentWindowRect() override;
  void HideFrame() override;
  CKitBaseControlBar* DockToCursorTarget(BOOL& bDocked) override;
  // After a drag the frame is drawn whole again (its caption was not drawn while the drag's
  // outline held the screen).
  CKitBaseControlBar* DockFrame(BOOL& bDocked) override;
  void Serialize(CArchive& ar) override;

  CKitBarContainerManager& GetContainerManager() { return m_barContainerManager; }
  HWND GetLastFocusedPane() const { return m_hWndLastFocused; }
  // The pane got the focus: it gets it back when the frame is activated.
  void SetLastFocusedPane(HWND hWnd) { m_hWndLastFocused = hWnd; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  void OnCheckEmptyMulti();
  void OnSetFocusMulti();
  // The panes of the frame, first to last.
  void GetPanes(CObList& lstPanes) const;
  // A docked pane leaves its dock bar and the dock manager's bars.
  void LeaveDockSite(CKitDockingControlBar* pPane);
  // Puts the frame back where it was before a drag moved it.
  void MoveToStoredRect();
  // Each remembered pane that is still a window finishes its move.
  static void FinishMoves(const CList<HWND, HWND>& lstPanes);

  CKitBarContainerManager m_barContainerManager;
  HWND m_hWndLastFocused = nullptr;
  BOOL m_bKeepObjectOnDestroy = FALSE;
};
