// CKitMiniFrameWnd: the small floating window that hosts one bar while the bar is not docked (a
// floating toolbar, the floating menu bar, a torn-off palette or a floating docking pane). It
// is a popup window owned by the dock site frame that draws its own border and caption through
// the look, offers caption buttons (close, pin, a second pin-style button, the "Toolbar
// Options" drop-down), sizes itself to its bar (toolbars in steps of their wrapped layout),
// rolls up to its caption when its bar asks for it, keeps itself on the work area, moves with
// the mouse and docks its bar when it reaches a dock site, and writes its own record into the
// docking layout.
//
// The hosted bar is held by window handle: a bar destroyed behind the frame's back is never
// dereferenced. Frames are made with new and delete themselves when their window goes.
#pragma once

#include <map>
#include <memory>

#include "platform/app/wnd.h"
#include "platform/core/coll_list.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/docking/kitcaptionbutton.h"

class CArchive;
class CCreateContext;
class CToolTipCtrl;
class CKitBaseControlBar;
class CKitDockManager;
class CKitDockingControlBar;
class CKitDragFrameImpl;
class CKitSmartDockingManager;
class CKitFrameDocking;
class CMenu;
struct tagMINMAXINFO;

// Caption-button flags of SetCaptionButtons.
#define KIT_SCB_PIN 0x01
#define KIT_SCB_CLOSE 0x02
#define KIT_SCB_PIN2 0x04
#define KIT_SCB_MENU 0x10

class CKitMiniFrameWnd : public CWnd, public CKitLookMiniFrame, public CKitLookMiniFrameXP {
  DECLARE_SERIAL(CKitMiniFrameWnd)
 public:
  CKitMiniFrameWnd();
  ~CKitMiniFrameWnd() override;

  // ---- Virtual operations ----
  virtual BOOL CanDockHostedBarTo(CKitBaseControlBar* pBar);
  // The cursor is over the frame's caption or border, or a part of its client area the bar
  // leaves free.
  virtual BOOL IsCursorOverFrame();
  virtual BOOL ShouldRollUp();
  virtual int GetCaptionHeight() { return m_nCaptionHeight; }
  virtual BOOL CanBeTabbed();
  virtual void AddControlBar(CKitBaseControlBar* pBar);
  // Lets the bar go. An emptied frame is destroyed at once (bDestroyIfEmpty) or by the posted
  // empty check, which hides it instead with bHideWhenEmpty.
  virtual void RemoveControlBar(CKitBaseControlBar* pBar, BOOL bDestroyIfEmpty = FALSE, BOOL bHideWhenEmpty = FALSE);
  virtual void ReplaceControlBar(CKitBaseControlBar* pBarOrg, CKitBaseControlBar* pBarReplaceWith);
  // Ends a drag (or a docking request) by docking the hosted bar; the bar that was docked or
  // handled, or null; bDocked tells whether anything docked.
  virtual CKitBaseControlBar* DockFrame(BOOL& bDocked);
  virtual void OnHostedBarChanged() {}
  virtual void SetCaptionButtons(DWORD dwButtons);
  // Mode 1 docks the bar at its recent place, mode 2 as a tab of the target. 1 when refused
  // (the frame keeps moving), 0 when carried out.
  virtual BOOL DockToTarget(int nMode, CKitBaseControlBar* pTarget, BOOL bReserved);
  virtual void MoveFrameBy(BOOL bReserved, int dx, int dy);
  // Caption double-click: docks the bar where it was docked last.
  virtual BOOL DockToRecentPosition();
  virtual BOOL CanDockNow();
  virtual int GetControlBarCount();
  virtual int GetVisibleBarCount();
  virtual CKitBaseControlBar* GetControlBar();
  virtual CKitBaseControlBar* GetFirstVisibleBar();
  virtual int GetDockMode();
  // The client area becomes the bar's fixed horizontal layout.
  virtual void SizeToContent();
  virtual CString GetCaptionText();
  virtual void CalcBorderSize(CRect& rectBorderSize);
  // The rectangle a window dragged to the screen point would take inside this frame, whether
  // it would join as a tab, and the pane it would join: nothing for a frame of one bar.
  virtual void GetExtraCaptionArea(CWnd* /*pDraggedWnd*/, CPoint /*point*/, CRect& rect, BOOL& bDrawTab,
                                   CKitBaseControlBar*& pTargetBar) {
    rect.SetRectEmpty();
    bDrawTab = FALSE;
    pTargetBar = nullptr;
  }
  virtual CKitBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility);
  // The caption in window coordinates.
  virtual void GetCaptionRect(CRect& rectCaption);
  virtual void RecalcLayout();
  virtual void AdjustLayout();
  virtual BOOL SaveState(LPCSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1);
  virtual BOOL LoadState(LPCSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1);
  // After a docking layout was read: takes its bar (by the stored id) back into this frame, or
  // destroys the frame when the bar is gone or cannot float.
  virtual void ReattachRecentBar(CKitDockManager* pDockManager);
  // Frames of several panes remember where the panes stand in them.
  virtual void StoreRecentContainer(CKitDockingControlBar* /*pBar*/) {}
  virtual void SetRecentContainer(CKitDockingControlBar* /*pOtherBar*/, CKitDockingControlBar* /*pBar*/) {}
  virtual void ShowPane(CKitDockingControlBar* /*pBar*/, BOOL /*bShow*/) {}
  // Screen point: HTCLIENT over the client area and (unless bDetectCaption) the caption, the
  // hit code of a caption button, HTCAPTION with bDetectCaption, the sizing edges and corners.
  virtual UINT HitTest(CPoint point, BOOL bDetectCaption);
  virtual void ReleaseHostedBarIfGone();
  virtual void SetRollUpTimer();
  virtual void KillRollUpTimer();
  virtual void OnRollDown() {}
  virtual void DockAsTabbedDocument();
  virtual BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      CCreateContext* pContext = nullptr);
  virtual BOOL CreateEx(DWORD dwStyleEx, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        CCreateContext* pContext = nullptr);
  using CWnd::CreateEx;
  virtual void SetDragStateAndClose(BOOL bDragging);
  // Takes the mouse for a drag of the frame; hWndToDestroyOnRelease goes when the drag ends.
  virtual void EnterDragMode(HWND hWndToDestroyOnRelease = nullptr);
  virtual void DrawBorder(CDC* pDC);
  virtual void DrawCaptionButtons(CDC* pDC);
  virtual void StoreRecentWindowRect();
  virtual BOOL CanClose();
  virtual void HideFrame();
  virtual void ShowCaptionMenu(UINT nHit);
  virtual CKitBaseControlBar* DockToCursorTarget(BOOL& bDocked);
  virtual CKitCaptionButton* AddCaptionButton(UINT nHit);
  // Screen point.
  virtual void TrackCaptionButtons(CPoint point);
  virtual void StopCaptionButtonsTracking();
  virtual void GetMinMaxSize(CSize sizeMin, tagMINMAXINFO* pInfo);
  virtual void CheckRollState();
  virtual void CalcCaptionHeight();

  void Serialize(CArchive& ar) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Non-virtual operations ----
  void SetDockTimer(UINT nElapse);
  void KillDockTimer();
  void MoveDragFrameNow();
  // Tells the owner frame that the frame moves; whether the frame should keep following the
  // cursor.
  BOOL NotifyFrameOfMove();
  // The smart-docking markers of the owner frame (null before its first smart drag).
  CKitSmartDockingManager* SmartDockingManager();
  void StopSmartDocking();
  // Smart drag of a docking pane: drives the markers for the cursor and shows the place or tab
  // they stand for; TRUE when the frame does not follow the cursor this time.
  BOOL TrackSmartMarkers(CPoint point);
  // A release over the centre marker of an MDI frame with tabs makes the pane a tabbed document.
  BOOL DropOnCentreMarker();
  // The modal move loop of a palette torn off a popup menu (the menu's window): TRUE when the
  // palette stays. On cancel the frame that owns the library's bars forgets the palette's bar,
  // and the bar's window and this frame are destroyed (the bar object stays its maker's).
  BOOL MoveTearOffFrame(CWnd* pMenuWnd);
  CKitCaptionButton* FindCaptionButton(UINT nHit) const;
  // Screen point.
  CKitCaptionButton* CaptionButtonFromPoint(CPoint point) const;
  void RemoveAllCaptionButtons();
  void ArrangeCaptionButtons();
  void RedrawCaptionButton(CKitCaptionButton* pButton);
  void UpdateTooltips();
  void UpdateTooltipRects();
  int GetCaptionButtonsWidth() const;
  const CObList& GetCaptionButtons() const { return m_lstCaptionButtons; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
  DWORD GetCaptionButtonFlags() const { return m_dwCaptionButtons; }

  void SetDockManager(CKitDockManager* pDockManager) { m_pDockManager = pDockManager; }
  // The frame's own dock manager, else its owner frame's.
  CKitDockManager* GetDockManager();
  void SetRecentFloatingRect(const CRect& rect) { m_rectRecentFloatingRect = rect; }
  CRect GetRecentFloatingRect() const { return m_rectRecentFloatingRect; }
  void SetPinState(int nPinState) { m_bPinned = nPinState != 0; }
  int GetPinState() const { return m_bPinned; }
  BOOL IsPinned() const { return m_bPinned; }
  BOOL IsRolledUp() const { return m_bRolledUp; }
  int GetHeightBeforeRollUp() const { return m_nHeightBeforeRollUp; }
  BOOL IsCapturing() const { return m_bCapturing; }
  BOOL IsMoved() const { return m_bMoved; }
  BOOL IsActive() const { return m_bActive; }
  UINT GetHotButton() const { return m_nHot; }
  UINT GetPressedButton() const { return m_nPressed; }
  UINT GetRestoredBarID() const { return m_nRestoredBarID; }
  HWND GetOwnerFrameHwnd() const { return m_hParentWnd; }
  // The cursor position the frame moves from (kept by the drag).
  void SetDragAnchor(CPoint pt) { m_ptDragAnchor = pt; }
  CPoint GetDragAnchor() const { return m_ptDragAnchor; }
  CKitDragFrameImpl& GetDragFrame() { return *m_pDragFrame; }

  // ---- Class-wide ----
  static void RedrawAll();
  static BOOL UpdateFloatingBarMap(CKitBaseControlBar* pBar, BOOL bAdd);
  static CKitBaseControlBar* FindFloatingBarById(UINT nID);
  static void GetFloatingBars(CObList& lstBars, CRuntimeClass* pRTC = nullptr, BOOL bIncludeTabs = FALSE);
  static const CList<HWND, HWND>& GetAllMiniFrames() { return s_lstFrames; }
  static UINT CheckEmptyMessage();
  // Frames re-created from a saved layout are owned by this window (set by the layout loader).
  static CWnd* m_pWndRecentParent;

  // ---- The looks' queries ----
  CWnd* GetLookWnd() override { return this; }
  int GetTrackingState() override { return 0; }
  BOOL HostsToolBar() override;

  // The next mouse move is swallowed (set when a bar was just floated by the mouse).
  BOOL m_bSkipNextMove = FALSE;

  // The caption menu of a floating toolbar is shown through this until the library's popup
  // menu does it: the built menu, the screen point and the frame; it answers the command.
  static void SetCaptionMenuShower(UINT (*pfnShow)(CMenu* pMenu, CPoint ptScreen, CKitMiniFrameWnd* pFrame));

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  // The hosted bar is a toolbar (or, without a bar, the last one was).
  BOOL IsToolBarHosted();
  LRESULT OnNcCalcSize(BOOL bCalcValidRects, LPARAM lParam);
  void OnNcPaint();
  void OnSizing(UINT nSide, LPRECT lpRect);
  void OnWindowPosChanging(WINDOWPOS* pPos);
  void OnSize();
  void OnLButtonDown(CPoint ptScreen);
  void OnLButtonUp(CPoint ptScreen);
  void OnMouseMove(CPoint ptScreen);
  void OnLButtonDblClk(CPoint ptScreen);
  void OnCancelMode();
  BOOL OnEscape();
  void OnCheckEmpty();
  void EndCapture();
  // The frame that owns this one is the active window (or its last active popup, which
  // synchronises with it, is).
  BOOL IsOwnerFrameActive();
  // The frame that owns the library's bars: the top-level frame this frame belongs to.
  CKitFrameDocking* GetBarsFrame();
  LRESULT OnFloatStatus(DWORD dwFlags);
  BOOL OnNcActivate(BOOL bActive);

  // The window style bit of a frame that follows its owner's activation.
  static constexpr DWORD kSyncActiveStyle = 0x100;

  BOOL m_bActive = FALSE;
  int m_nCaptionHeight = 0;
  CObList m_lstCaptionButtons;
  DWORD m_dwCaptionButtons = 0;
  CToolTipCtrl* m_pToolTip = nullptr;
  CKitBaseControlBar* m_pDockTarget = nullptr;
  HWND m_hEmbeddedBar = nullptr;
  BOOL m_bCapturing = FALSE;
  BOOL m_bMoved = FALSE;
  CPoint m_ptDragStart{-1, -1};
  CPoint m_ptDragAnchor{0, 0};
  int m_nDockRequest = 0;
  CSize m_sizeMinTrack{0, 0};
  UINT m_nPressed = 0;
  UINT m_nHot = 0;
  CRect m_rectCaptionRedraw;
  UINT_PTR m_nDockTimerID = 0;
  UINT_PTR m_nRollTimerID = 0;
  BOOL m_bRolledUp = FALSE;
  int m_nHeightBeforeRollUp = 0;
  BOOL m_bPinned = FALSE;
  std::unique_ptr<CKitDragFrameImpl> m_pDragFrame;
  BOOL m_bHideWhenEmpty = FALSE;
  HWND m_hParentWnd = nullptr;
  HWND m_hWndToDestroyOnRelease = nullptr;
  HWND m_hLastFocus = nullptr;
  BOOL m_bHostsToolbar = TRUE;
  CKitDockManager* m_pDockManager = nullptr;
  UINT m_nRestoredBarID = 0;
  CRect m_rectRecentFloatingRect{0, 0, 100, 100};
  // Read from a layout record, used when the window is made.
  DWORD m_dwStoredStyle = 0;
  CRect m_rectStored;

  static CList<HWND, HWND> s_lstFrames;
  static std::map<UINT, HWND> s_mapFloatingBars;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};
