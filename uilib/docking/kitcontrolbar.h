// CKitControlBar: a bar that sits in a dock bar row, can float in a mini frame and be docked
// again, and remembers where it was docked and where it floated (CKitRecentDockInfo). It owns
// its borders and gripper inside the window, its virtual rectangle (where it would stand at
// full size, by which rows lay bars out), the drag state, and eight registry values under
// "...KitControlBar-<index>" besides the base bar's "IsVisible".
#pragma once

#include <memory>

#include "uilib/docking/kitbasecontrolbar.h"
#include "uilib/docking/kitrecentdockinfo.h"

class CKitBaseTabbedBar;
class CKitDockManager;
class CKitDragFrameImpl;

class CKitControlBar : public CKitBaseControlBar {
  DECLARE_DYNCREATE(CKitControlBar)
 public:
  CKitControlBar();
  ~CKitControlBar() override;

  // ---- Overrides of the base bar ----
  BOOL IsTabbed() override;
  BOOL AllowsDynamicInsert() override { return FALSE; }
  BOOL CanBeDockedTo(const CKitDockBar* pDockBar) override;
  BOOL DockToBar(CKitDockBar* pDockBar, LPCRECT lpRect, KitDockMethod method) override;
  void RemoveFromDockBar() override;
  void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
  // Not in auto-hide mode, and docked to an MDI frame that converts bars into documents and
  // shows MDI tabs or tab groups.
  BOOL CanConvertToTabbedDocument() override;
  void RecalcLayout() override;
  void OnAfterChangeParent(CWnd* pWndOldParent) override;
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void UndockControlBar(BOOL bDelay = FALSE) override;
  void CopyState(CKitBaseControlBar* pOrgBar) override;
  BOOL CreateEx(DWORD dwStyleEx, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, DWORD dwLibraryStyle, CCreateContext* pContext = nullptr) override;
  using CKitBaseControlBar::CreateEx;

  // ---- Operations the class adds ----
  virtual BOOL IsInDragState() { return m_bDragMode; }
  virtual void GetMinSize(CSize& size) { size = m_sizeMin; }
  virtual int GetResizeStep() { return 10; }
  virtual int GetExtraState() { return -1; }
  virtual int GetAvailableGrowLength();
  virtual int GetAvailableShrinkLength();
  virtual BOOL IsNotExclusiveRow() { return !m_bExclusiveRow; }
  virtual BOOL AllowShowOnList() { return TRUE; }
  virtual CString GetBarName();
  virtual void SetRecentState(BOOL bState) { m_bRecentState = bState; }
  virtual void SetExclusiveRowMode(BOOL bExclusive = TRUE) { m_bExclusiveRow = bExclusive; }
  virtual BOOL GetExclusiveRowMode() { return m_bExclusiveRow; }
  virtual CSize CalcSize(BOOL /*bVertDock*/) { return CSize(0, 0); }
  virtual CSize CalcAvailableSize(CRect rectRequired, BOOL bKeepSize = FALSE);
  virtual int StretchBar(int nStretchSize, HDWP& hdwp);
  virtual CKitBaseControlBar* GetHostingBar(BOOL& bHandled) {
    bHandled = FALSE;
    return this;
  }
  virtual void RestoreSavedPosition(CKitDockManager* pDockManager);
  virtual BOOL OnBeforeFloat(CRect& /*rectFloat*/, KitDockMethod /*method*/) { return TRUE; }
  virtual BOOL Create(LPCSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                      DWORD dwLibraryStyle = KIT_CBRS_FLOAT, CCreateContext* pContext = nullptr);
  virtual CSize GetMinMaxSize(CRect rectRequired);
  virtual void ResetSize(BOOL bFullLayout = FALSE);
  virtual void ToggleAutoHide() {}
  virtual void ConvertToTabbedDocument(BOOL /*bActiveTabOnly*/ = TRUE) {}
  virtual BOOL CanAcceptMiniFrame() { return TRUE; }
  virtual BOOL CanBeDockedToFrame(UINT /*uiCommand*/) { return TRUE; }
  virtual void OnBeforeSlide() {}
  virtual void OnAfterDocking(CKitDockBar* /*pDockBar*/) {}
  // Docks a dropped floating bar where the cursor points; the bar answers itself here (docking
  // panes dock by their own rules).
  virtual CKitBaseControlBar* DockByMouse(BOOL& bDocked) {
    bDocked = FALSE;
    return this;
  }
  virtual void OnBeforeStretch(int& /*nStretchSize*/) {}
  virtual void OnAfterStretch(int /*nStretchSize*/) {}
  virtual void SetInDragState(BOOL bDragState) { m_bDragMode = bDragState; }
  virtual void OnRTLChanged(BOOL bIsRTL);
  virtual void StoreRecentDockInfo();
  // Docks the bar into a dock bar: it becomes the dock bar's child and the dock bar places it
  // in a row by the method (a rectangle in screen coordinates). FALSE, with the bar back where
  // it was, when the dock bar cannot take it.
  virtual BOOL DockControlBar(CKitDockBar* pDockBar, LPCRECT lpRect, KitDockMethod method);
  // Joins a dock bar: leaves the old one, becomes the new one's child and takes its alignment.
  virtual void SetDockBarRow(CKitDockBar* pDockBar, KitDockMethod method);
  using CKitBaseControlBar::SetDockBarRow;
  virtual void DockToRow(CWnd* pNewParent, KitDockMethod method);
  virtual BOOL OnBeforeDock(CKitDockBar** /*ppDockBar*/, LPCRECT /*lpRect*/, KitDockMethod /*method*/) { return TRUE; }
  // Docked: whether the dragged bar's full-size rectangle has left its dock bar (a screen
  // point, the cursor). Floating: whether the point is near a dock bar this bar may dock to
  // (put in pDockBar), the nearer the more of the bar lies beyond the cursor towards it.
  virtual BOOL IsPointNearDockSite(CPoint point, int nSensitivity, CKitDockBar*& pDockBar);
  // Docks the bar into a bar that is no dock bar but takes it whole (the docking status named
  // it as the target); FALSE, as here, when it cannot.
  virtual BOOL DockOntoBar(CKitBaseControlBar* /*pTargetBar*/, LPCRECT /*lpRect*/, KitDockMethod /*method*/) {
    return FALSE;
  }
  // The docking status of the floating bar at a screen point (0 none, 1 dock now into the
  // target, 2 beside it or at a frame side, 3 as a tab) and the target.
  virtual int GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget);

  // ---- Dragging, floating and docking by the user ----
  // Takes the mouse for a drag of the docked bar; with bChangeHotPoint the cursor becomes the
  // grip point. FALSE when the bar is not docked.
  virtual BOOL EnterDragMode(BOOL bChangeHotPoint);
  // A bar docked by a drag that goes on (from a mini frame into a dock bar) keeps the mouse.
  virtual void StartDrag();
  BOOL FloatControlBar(CRect rectFloat, KitDockMethod method = KIT_DM_UNKNOWN, bool bShow = true) override;
  virtual void RestoreFloatingSize();
  // The release of a standard-mode outline shown docked (rectDocked, screen) at a frame side:
  // the bar docks into the dock bar of the side under the cursor. FALSE when there is none or
  // the bar may not dock there.
  virtual BOOL DockByOutline(CPoint ptScreen, const CRect& rectDocked);
  // Docks the bar back where it was docked last (by its recent dock bar).
  virtual BOOL DockToRecentPos();
  // Whether the floating frame may send the bar back by DockToRecentPos (a caption double click,
  // Esc in a drag): a bar that may dock at some side of the frame. A bar whose place is
  // elsewhere than a side says so itself.
  virtual BOOL CanDockToRecentPos() { return (GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0; }
  // Remembers the present place as the recent dock position and ends any drag.
  virtual void MarkRecentDockInfo();
  CKitMiniFrameWnd* CreateMiniFrame(CRect rectScreen) override;
  // The docking context menu at a screen point; FALSE when it is not shown.
  virtual BOOL OnShowControlBarMenu(CPoint point);
  // "&Floating" on a tabbed bar or one of its tabs: the active tab leaves the tabbed bar, which
  // hides when no tab stays visible. FALSE when the active tab may not or cannot leave.
  BOOL DetachActiveTab(CKitBaseTabbedBar* pTabbed);
  BOOL IsCaptured() const { return m_bCaptured; }
  // A tab that may not leave its tabbed bar; a bar here never is one.
  virtual BOOL IsTabLocked() { return FALSE; }
  // The context-menu manager shows the docking menu through this: it tracks the menu at a
  // screen point and answers the chosen command (0 for none). Without it no menu is shown.
  static void SetContextMenuTracker(UINT (*pfnTrack)(HMENU hMenu, int x, int y, CWnd* pOwner));
  // Tracks a menu through the context-menu manager: the chosen command, 0 without a manager.
  static UINT TrackContextMenu(HMENU hMenu, CPoint point, CWnd* pOwner);
  CKitDragFrameImpl& GetDragFrame() { return *m_pDragFrame; }

  // ---- Non-virtual operations ----
  // Shrinks a rectangle (client coordinates) to the content area inside the borders and the
  // gripper.
  void CalcInsideRect(CRect& rect, BOOL bHorz);
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
  BOOL AllocElements(int nElements, int cbElement);
  void* GetElements() const { return m_pData.get(); }
  int GetCount() const { return m_nCount; }
  void StoreFullSizeRect();
  void SetVirtualRectSize(int cx, int cy);
  void GetVirtualRect(CRect& rect) const;
  CRect GetVirtualRectInParent() const { return m_rectVirtual; }
  void OffsetVirtualRect(int nOffsetX, int nOffsetY);
  void MoveByAlignment(DWORD dwAlignment, int nOffset);
  BOOL IsLeftOf(int x, int y, BOOL bWindowCoordinates = TRUE);
  void StoreRecentDockedRect();
  void SetMinSize(const CSize& size) { m_sizeMin = size; }
  int GetDefaultGap() const { return m_cxDefaultGap; }
  int GetMRUWidth() const { return m_nMRUWidth; }
  void SetMRUWidth(int nWidth) { m_nMRUWidth = nWidth; }
  int GetPinState() const { return m_dwMiniFramePinState; }
  BOOL GetSavedFloatingState() const { return m_bWasFloatingBeforeMove; }
  CRect GetSavedDockedRect() const { return m_rectSavedDockedRect; }
  UINT GetBarID() const { return m_nID; }
  // The grip point, in client coordinates, that a drag keeps under the cursor.
  CPoint GetClientHotSpot() const { return m_ptClientHotSpot; }
  void SetClientHotSpot(CPoint pt) { m_ptClientHotSpot = pt; }
  CKitRecentDockInfo& GetRecentDockInfo() { return m_recentDockInfo; }

 protected:
  // The virtual rectangle from the window rectangle with another size, in the parent's
  // client coordinates.
  void SetVirtualRectFromWindow(CSize size);
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  // Ends a drag however it ends: the captured flag and the drag state go together, any outline
  // is erased, and (unless kept) the mini frame left behind by the drag is destroyed.
  void EndDrag(BOOL bReleaseCapture, BOOL bDestroyLeftBehind);
  // The dock manager of the bar's dock site.
  CKitDockManager* DockManager();
  void DestroyLeftBehindMiniFrame();
  DECLARE_MESSAGE_MAP()

 public:
  BOOL m_bFirstInGroup = TRUE;
  BOOL m_bLastInGroup = TRUE;
  BOOL m_bRecentState = TRUE;

 protected:
  int m_nCount = 0;
  std::unique_ptr<BYTE[]> m_pData;
  int m_cxLeftBorder = 6;
  int m_cxRightBorder = 6;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;
  int m_cxDefaultGap = 2;
  int m_nMRUWidth = 32767;
  CRect m_rectVirtual;
  CRect m_rectDragImmediate;
  bool m_bCaptured = false;
  UINT m_nID = 0;
  CPoint m_ptClientHotSpot;
  bool m_bDisableMiniFrameRelease = false;
  BOOL m_bDragMode = FALSE;
  HWND m_hwndMiniFrameToBeClosed = nullptr;
  BOOL m_bExclusiveRow = FALSE;
  int m_dwMiniFramePinState = 0;
  CSize m_sizeMin{1, 1};
  CKitRecentDockInfo m_recentDockInfo;
  CRect m_rectSavedDockedRect;
  BOOL m_bWasFloatingBeforeMove = FALSE;
  BOOL m_bDraggedByMiniFrame = FALSE;
  CPoint m_ptLastDrag;
  std::unique_ptr<CKitDragFrameImpl> m_pDragFrame;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CKitBaseControlBar::Create;
};
