// CKitDockingControlBar: the docking pane, a bar with a caption of its own (title and caption
// buttons: close, pin, window-position menu) that docks beside other panes in the container
// tree of a default slider, floats in a mini frame, becomes a tab of a tabbed bar or a tabbed
// document of a library MDI frame. Its caption is drawn in the window's non-client area; a
// floating pane leaves the caption to its mini frame.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/docking/kitcontrolbar.h"

class CArchive;
class CKitAutoHideButton;
class CKitAutoHideDockBar;
class CKitAutoHideToolBar;
class CKitBarContainerManager;
class CKitBaseTabbedBar;
class CKitCaptionButton;
class CKitSlider;
class CToolTipCtrl;

class CKitDockingControlBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitDockingControlBar)
 public:
  CKitDockingControlBar();
  ~CKitDockingControlBar() override;

  // ---- Library-wide settings ----
  static int m_nCaptionVertMargin;         // caption height = text height + 2 x margin + 1
  static int m_nCaptionHorzMargin;         // the first caption button starts this far inside
  static BOOL m_bHideInapplicableButtons;  // no pin on a pane that cannot auto-hide, no close on one that stays
  static int m_nSliderWidth;               // width of a default slider
  static CRuntimeClass* m_pSliderRTC;      // class of the default sliders

  // ---- Creation ----
  // Window style bit 0x40 floats the pane in a frame of several panes; tabbed style bit 0x40
  // or 0x20 chooses the tabbed bar made when a pane is dropped onto this one as a tab; the
  // caption bits of the window style (taken off the window) or the gripper flag give the pane
  // its caption; the library style holds KIT_CBRS_FLOAT ... KIT_CBRS_CLOSE.
  virtual BOOL CreateEx(DWORD dwStyleEx, LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                        UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = 0x20, DWORD dwLibraryStyle = 0x0F,
                        CCreateContext* pContext = nullptr);
  virtual BOOL Create(LPCSTR lpszCaption, CWnd* pParentWnd, CSize size, BOOL bHasGripper, UINT nID, DWORD dwStyle,
                      DWORD dwTabbedStyle = 0x20, DWORD dwLibraryStyle = 0x0F, CCreateContext* pContext = nullptr) {
    return CreateEx(0, lpszCaption, pParentWnd, CRect(0, 0, size.cx, size.cy), bHasGripper, nID, dwStyle, dwTabbedStyle,
                    dwLibraryStyle, pContext);
  }
  virtual BOOL CreateInRect(LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                            DWORD dwStyle, DWORD dwTabbedStyle = 0x20, DWORD dwLibraryStyle = 0x0F,
                            CCreateContext* pContext = nullptr) {
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle, dwLibraryStyle,
                    pContext);
  }
  using CKitControlBar::Create;
  using CKitControlBar::CreateEx;
  CRuntimeClass* GetTabbedBarClass() const { return m_pTabbedControlBarRTC; }

  // Panes dock straight to a frame side, not into dock bar rows.
  BOOL AllowsDynamicInsert() override { return TRUE; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  // ---- Caption ----
  // 0 while floating, as a tabbed document and without a caption; else the text height plus
  // what the look adds.
  int GetCaptionHeight() override;
  void UpdateCaptionHeight() override { UpdateCaptionHeight(m_bHasCaption); }
  virtual void UpdateCaptionHeight(BOOL bShowCaption);
  BOOL HasCaption() const { return m_bHasCaption; }
  // The look's bar kind and the text it shows in a gripper.
  int GetLookBarKind() override { return KitBarDockingPane; }
  CString GetGripperText() override;
  // The hit code at a screen point: a caption button's, HTCLIENT, HTCAPTION in the caption band
  // when asked to detect it (else HTCLIENT), HTNOWHERE outside the window and -2 for default
  // handling (everything outside the client area of a pane that is not docked).
  virtual int HitTest(CPoint point, BOOL bDetectCaption = FALSE);
  virtual void SetCaptionButtons();
  const CArray<CKitCaptionButton*, CKitCaptionButton*>& GetCaptionButtons() const { return m_arrButtons; }
  CKitCaptionButton* FindButtonByHit(UINT nHit) const;
  virtual void TrackCaptionButtons(CPoint ptScreen);
  virtual void StopCaptionButtonsTracking();
  // For panes with further caption buttons.
  virtual void OnPressButtons(UINT /*nHit*/) {}
  virtual void DrawCaption(CDC* pDC, CRect rectCaption);
  BOOL IsActive() const { return m_bActive; }
  // The tooltip text of caption-button tool 1 to 3 (empty for another tool).
  CString GetCaptionButtonTipText(UINT nTool) const;

  // ---- Showing, closing ----
  void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
  BOOL IsVisible() override;
  // Hides the pane unless its frame refuses ("KITM_ON_PRESS_CLOSE_BUTTON" answered non-zero).
  virtual void ExecuteCloseCommand();
  // Asks the frame whether the window (the pane or one of its tabs) may close: TRUE when the
  // frame answers "KITM_ON_PRESS_CLOSE_BUTTON" non-zero, which keeps it.
  BOOL AskFrameToClose(CWnd* pWnd);
  // The pane hides as closed, and the docking is laid out again.
  void HideOnClose();
  static UINT MsgPressCloseButton();  // "KITM_ON_PRESS_CLOSE_BUTTON"
  void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  // ---- The group the pane is docked in ----
  // A new default slider for a group docked at the side (CBRS_ALIGN_LEFT ...) of the dock site:
  // the given slider object, or a new one of the slider class; vertical on the left and right
  // sides. Null, the object deleted, when its window cannot be made.
  virtual CKitSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite, CKitSlider* pSlider = nullptr);
  // Docks the pane to the side of its dock site frame (CBRS_ALIGN_LEFT ...) in a group of its
  // own with a new default slider, at least at its smallest size and within the frame's share
  // for a side, sized as the rectangle (screen) when one is given; on the outer edge the group
  // is laid out outside the groups already on that side. FALSE, the pane shown where it was,
  // when the slider cannot be made.
  virtual BOOL DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect = nullptr, DWORD dwDockFlags = 0,
                                 CKitBaseControlBar* pRelativeBar = nullptr, int nRelativeIndex = -1,
                                 BOOL bOuterEdge = FALSE);
  // The dock manager docks panes to a frame side this way.
  BOOL DockToFrameSide(DWORD dwAlignment, LPCRECT lpRect = nullptr, DWORD dwDockFlags = 0,
                       CKitBaseControlBar* pRelativeBar = nullptr, int nRelativeIndex = -1,
                       BOOL bOuterEdge = FALSE) override {
    return DockToFrameWindow(dwAlignment, lpRect, dwDockFlags, pRelativeBar, nRelativeIndex, bOuterEdge);
  }
  // Docks the pane beside the target pane, in the target's group at the side (CBRS_ALIGN_LEFT
  // ...); FALSE when the target is in no group or its group refuses the pane.
  virtual BOOL DockToWindow(CKitDockingControlBar* pTarget, DWORD dwAlignment, LPCRECT lpRect = nullptr);
  // Every pane of the other manager's tree joins this pane's group beside it at the side, the
  // tree kept; FALSE when this pane is in no group or the group refuses.
  virtual BOOL DockContainer(CKitBarContainerManager& manager, DWORD dwAlignment, KitDockMethod method);
  // Docks the pane by the method: back to its recent place (double click, show), where the
  // cursor points beside the target or at a frame side (mouse, drop), or into the rectangle
  // beside the target. FALSE when it did not dock.
  virtual BOOL DockControlBar(CKitDockingControlBar* pTarget, LPCRECT lpRect, KitDockMethod method);
  // Docking into a dock bar stays as every control bar has it.
  using CKitControlBar::DockControlBar;
  // Makes the pane a tab of the target: of the target itself when it is a tabbed pane, of the
  // tabbed pane holding it when it is a tab, else of a new tabbed pane that takes the target's
  // place and rectangle with the target as its first tab. The pane (or, for a tabbed pane whose
  // tabs moved over, the tabbed pane that took them); null when either may not be a tab or no
  // tabbed pane could take the target's place. The tabbed pane goes to ppTabbedBar.
  virtual CKitDockingControlBar* AttachToTabWnd(CKitDockingControlBar* pTarget, KitDockMethod method,
                                                BOOL bActivate = TRUE, CKitBaseTabbedBar** ppTabbedBar = nullptr);
  // A new tabbed pane of the pane's tabbed-pane class in the pane's rectangle and parent, with
  // the pane's recent places; null when its window cannot be made.
  virtual CKitBaseTabbedBar* CreateTabbedControlBar();
  // The new bar takes the pane's place in its mini frame or in its group (with the group's
  // slider); FALSE when the pane has neither or the group refuses.
  virtual BOOL ReplaceControlBar(CKitDockingControlBar* pNewBar, KitDockMethod method, BOOL bRegisterWithFrame = FALSE);
  // Back to the recent docked place (the show method).
  virtual BOOL RedockToRecentPosition() {
    return DockControlBar(static_cast<CKitDockingControlBar*>(nullptr), nullptr, KIT_DM_SHOW);
  }
  // A dropped floating pane docks where the cursor points: beside a pane or at a frame side, or
  // as a tab. Nothing docks while Ctrl is held; while the smart-docking markers show, the marker
  // under the cursor decides. The bar that holds the pane now (bDocked tells whether it docked),
  // or null.
  CKitBaseControlBar* DockByMouse(BOOL& bDocked) override;
  // What a pane dragged to the screen point would do with this one: 3 join it as a tab (on its
  // caption or tab area, or over the central marker), 2 dock beside it (near its edges, or
  // anywhere on it while the markers decide, with sensitivity -1), 0 nothing.
  virtual int GetDockTargetKind(CPoint point, int nSensitivity);
  // The mini frame would dock its bar onto this pane.
  virtual BOOL CanDockMiniFrameHere(CKitMiniFrameWnd* pMiniFrame);
  // Runs after every docking: the pane takes the focus (not while a layout is applied), keeps
  // the cursor as its drag point in the standard mode and leaves the floating-bar map.
  virtual void OnAfterDocking(CKitBaseControlBar* pBar, LPCRECT lpRect, KitDockMethod method);
  using CKitControlBar::OnAfterDocking;
  void OnAfterDockFromMiniFrame() { OnAfterDocking(this, nullptr, KIT_DM_UNKNOWN); }
  // A pane floating in a mini frame is in the floating-bar map.
  void OnAfterChangeParent(CWnd* pWndOldParent) override;
  // Takes the pane out of wherever it is: its tabbed pane, its mini frame or its group.
  void LeaveCurrentPlace();
  // A pane in a sliders group whose recent place to float is a frame of several panes: a
  // double click on its caption floats it there; a pane floating in such a frame docks back.
  void OnCaptionDoubleClick(CPoint ptScreen);
  // A pane moves into the given window: into a document window it records its place first;
  // into a mini frame, a tab window or a document window it leaves its group.
  void RemoveFromDockBar(CWnd* pNewParent, BOOL bDelay);
  // A pane lying outside its group's area moves to the area's corner, no larger than the area.
  virtual void FitIntoSliderArea(CKitSlider* pSlider);
  // The recent place: the node of the group the pane is docked in (for a tab, the node of its
  // tabbed pane), or its floating frame's.
  void StoreRecentDockInfo() override;
  // For a tab: its tabbed pane's node as its recent tab place.
  virtual void StoreRecentTabRelatedInfo();
  // Leaves the group (or the mini frame) the pane is in; the group's slider is kept as the
  // pane's recent one, so that the pane can come back to it.
  void UndockControlBar(BOOL bDelay = FALSE) override;
  void RemoveFromDockBar() override;
  // Back as a tab of the tabbed pane it left when that is still docked; else into the node of
  // the recent group it left, at its share there, when that group's slider is still there; else
  // into the recent group beside its panes; else to the recent side.
  BOOL DockToRecentPos() override;
  // The slider the pane was docked with (null while floating).
  virtual CKitSlider* GetDefaultSlider() const;
  // The current slider first lets go of the pane.
  void SetDefaultSlider(HWND hSlider);
  // Height of the tab area of a pane that shows tabs.
  virtual int GetTabAreaHeight() const { return 0; }
  virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
  }
  virtual BOOL IsTabLocationBottom() const { return TRUE; }
  virtual BOOL IsStandardPane() const { return TRUE; }
  // The pane's share of its container's extent along the split, in percent (the container sets
  // it at every layout and reads it back when the pane's part reappears).
  virtual int GetLastPercentInContainer() const { return m_nLastPercent; }
  void SetLastPercentInContainer(int nPercent) { m_nLastPercent = nPercent; }
  // Where a floating pane would dock: the frame's docking targets decide.
  int GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) override;
  // The status this pane gives a pane dragged over it (GetDockTargetKind).
  virtual int GetDockStatusAt(CPoint pt, int nSensitivity);
  // Another pane may join this one while this one is docked or floats in a frame of several
  // panes.
  BOOL CanAcceptBar(const CKitBaseControlBar* pBar) override;
  // Panes become tabs of tabbed bars.
  BOOL CanBeTabbed() override { return TRUE; }
  BOOL IsInMultiBarMiniFrame() override;
  // Panes with the float-multi style float in frames that take several panes.
  CKitMiniFrameWnd* CreateMiniFrame(CRect rectScreen) override;

  // ---- Auto-hide ----
  // The library style allows it, the dock site has a dock manager and the pane a default slider.
  BOOL CanAutoHide() override;
  virtual BOOL CanAutoHideAll() const { return m_bEnableAutoHideAll; }
  void EnableAutoHideAll(BOOL bEnable) { m_bEnableAutoHideAll = bEnable; }
  BOOL IsInAutoHideMode() override { return m_bPinState; }
  // Switching on: the pane leaves its group for a slider of its own at the side and a button on
  // the side's auto-hide dock bar (in the given toolbar, or a new one), and slides out of sight
  // (on its timers when animated). Switching off: the auto-hide dock bar gives the panes of
  // the pane's toolbar group back. The toolbar that holds the button (the given one when the
  // mode does not change), null when the pane could not be put into auto-hide mode.
  virtual CKitAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                               CKitAutoHideToolBar* pCurrAutoHideToolBar = nullptr,
                                               BOOL bUseTimer = TRUE);
  // Leaves auto-hide mode: docks where the pane was docked (or, with a first pane, as its tab;
  // a first pane docked on its own becomes the first tab of a new tabbed pane in its place).
  // FALSE when it cannot dock back; the pane then floats at its recent floating place, or,
  // when it cannot float either, stays in auto-hide mode with its button.
  virtual BOOL UnSetAutoHideMode(CKitDockingControlBar* pFirstBarInGroup);
  // The pin: the pane switches auto-hide mode at its group's side; with Ctrl on a pane that
  // allows it, every pane of its group that allows it goes to auto-hide mode at once, and an
  // auto-hidden pane brings back every pane of its auto-hide dock bar.
  virtual void OnPinButton(BOOL bCtrl);
  // The frame has an auto-hide dock bar on the side of the pane's group.
  BOOL CanAutoHideOnSliderSide();
  // Slides an auto-hidden pane out (bSlideOut) over the frame or back behind its edge bar: in
  // steps on the slide timer when animated, else at once.
  virtual void Slide(BOOL bSlideOut, BOOL bUseTimer = TRUE);
  // One step of a slide; FALSE when the pane is out of auto-hide mode and its slider is gone.
  virtual BOOL SlideStep(BOOL bSlideOut);
  virtual BOOL IsSlideFinished(BOOL bSlideOut);
  // Every check period while the pane is out: slides it back unless something keeps it (the
  // focus, a slider drag, an open popup menu, the cursor over the pane, its slider or its
  // button). TRUE when a slide back started.
  virtual BOOL CheckAutoHideCondition();
  virtual int GetSlideMode() const { return m_nSlideMode; }
  // FALSE only while a slide back is in progress.
  virtual BOOL IsNotSlidingOut() const { return !(m_bIsSliding && m_bIsHiding); }
  BOOL IsSliding() const { return m_bIsSliding; }
  int GetSlideStepSize() const { return m_nSlideStep; }
  void SuspendAutoHide(BOOL bSuspend) { m_bAutoHideSuspended = bSuspend; }
  void SetAutoHideButtonData(CKitAutoHideButton* pButton, CKitAutoHideToolBar* pToolBar) {
    m_pAutoHideButton = pButton;
    m_pAutoHideBar = pToolBar;
  }
  CKitAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
  CKitAutoHideToolBar* GetAutoHideToolBar() const { return m_pAutoHideBar; }
  void ToggleAutoHide() override;
  static UINT m_nTimeOutBeforeAutoHide;  // check period, ms
  static UINT m_nSlideDefaultTimeOut;    // slide timer period, ms
  static int m_nSlideSteps;              // steps of an animated slide
  static BOOL m_bDisableAnimation;       // slides always at once

  // ---- State ----
  // The base record, then the recent floating rectangle, the recent docked rectangle and
  // whether the pane last floated.
  void Serialize(CArchive& ar) override;
  virtual void CopyDockingState(CKitDockingControlBar* pOrgBar);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  void OnNcPaint();
  void RedrawButton(CKitCaptionButton* pButton);
  void OnCaptionButtonUp(UINT nHit);
  void UpdateTooltips();
  void CreateTooltips();
  // Leaves the group, keeping its slider as the recent one.
  void LeaveDefaultSlider();

  BOOL m_bPrepareToFloat = FALSE;  // a drag by the caption is in progress
  int m_nCaptionHeight = 0;
  BOOL m_bHasCaption = FALSE;
  int m_nBorderSize = 0;  // the caption buttons' vertical adjustment
  BOOL m_bActive = FALSE;
  CRect m_rectRedraw;  // when not empty, non-client painting is clipped to it
  int m_nLastPercent = 50;
  CRect m_rectRestored;
  CArray<CKitCaptionButton*, CKitCaptionButton*> m_arrButtons;
  CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
  HWND m_hDefaultSlider = nullptr;
  UINT m_nHot = 0;
  UINT m_nHit = 0;
  BOOL m_bCaptionButtonsCaptured = FALSE;
  CToolTipCtrl* m_pToolTip = nullptr;

  // ---- Auto-hide state ----
  // The timer handling: the slide timers step the slide, the check timer runs the check; a
  // timer of a pane that left auto-hide mode does nothing but stop.
  void OnAutoHideTimer(UINT_PTR nIDEvent);
  // The pane and its slider in the dock site's client coordinates.
  CRect RectInDockSite(CWnd* pWnd) const;
  // The auto-hide dock bar that holds the pane's toolbar (null when none).
  CKitAutoHideDockBar* GetAutoHideDockBar() const;
  // The pane is destroyed in auto-hide mode.
  void LeaveAutoHideForGood();
  BOOL m_bEnableAutoHideAll = TRUE;
  BOOL m_bPinState = FALSE;  // auto-hide mode
  UINT_PTR m_nAutoHideConditionTimerID = 0;
  UINT_PTR m_nSlideTimer = 0;
  int m_nSlideStepCount = 0;
  int m_nSlideStep = 0;
  BOOL m_bIsSliding = FALSE;
  BOOL m_bAutoHideSuspended = FALSE;
  BOOL m_bIsHiding = FALSE;
  int m_nSlideMode;  // the dock manager's slide mode when the pane was made
  CKitAutoHideButton* m_pAutoHideButton = nullptr;
  CKitAutoHideToolBar* m_pAutoHideBar = nullptr;
};
