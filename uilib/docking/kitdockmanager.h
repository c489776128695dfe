// CKitDockManager: the docking layout of one frame (its dock site). It keeps the frame's bars in
// layout order (the four dock bars first, then the status and caption bars, panes docked to the
// frame, sliders and auto-hide dock bars), the auto-hide list and the frame's floating mini
// frames; it creates the dock bars, lays the frame's client area out around the visible bars and
// leaves the rest (the client area bounds) to the MDI client area or the view, hides and shows
// bars for print preview, in-place activation and frame deactivation, and builds the menu of the
// frame's bars. Every library frame embeds one; the manager is not a window and owns no bar.
//
// Where a dragged bar may dock is added by the docking-target code (kitdockmanagertargets.cpp);
// the saved layout (every bar's own state and the archive of what no single bar knows) is kept by
// the manager's layout state (CKitDockManagerState).
#pragma once

#include <map>
#include <vector>

#include "platform/core/coll_list.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "uilib/docking/kitdockmanagerstate.h"

class CArchive;
class CFrameWnd;
class CMenu;
class CWnd;
class CKitBaseControlBar;
class CKitBaseTabbedBar;
class CKitSlider;
class CKitControlBar;
class CKitDockBar;
class CKitMiniFrameWnd;
class CKitSmartDockingManager;
class CKitAutoHideDockBar;
class CKitAutoHideToolBar;
class CKitDockingControlBar;

class CKitDockManager : public CObject {
  DECLARE_DYNAMIC(CKitDockManager)
 public:
  CKitDockManager();
  ~CKitDockManager() override;
  CKitDockManager(const CKitDockManager&) = delete;
  CKitDockManager& operator=(const CKitDockManager&) = delete;

  // ---- Virtual operations ----
  virtual BOOL AddMiniFrame(CWnd* pMiniFrame);
  virtual BOOL RemoveMiniFrame(CWnd* pMiniFrame);
  // Puts the list of floating frames in the windows' Z order, topmost first, so that the frame
  // found under a point is the one the user sees there.
  void ResortMiniFramesForZOrder();
  virtual CKitBaseControlBar* FindBarByID(UINT uiBarId, BOOL bSearchMiniFrames = FALSE);
  virtual CKitDockBar* FindDockBar(DWORD dwAlignment, BOOL bOuter);
  virtual CKitDockBar* FindDockBarByControlBar(CKitControlBar* pTargetBar);
  virtual void RecalcDockBars();
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
  virtual void RefreshBarFrames();
  virtual BOOL OnShowControlBars(BOOL bShow);
  virtual void OnActivateFrame(BOOL bActivate);
  // Cuts a pane rectangle to the largest share of the client area a pane docked to a frame
  // side may take; TRUE when it was cut.
  virtual BOOL AdjustRectToClientArea(CRect& rectResult, DWORD dwAlignment);

  // ---- Docking targets (screen points) ----
  // The bar under the point whose nearby inner edge the point lies on (the side in
  // dwAlignment), or null.
  virtual CKitBaseControlBar* IsPointNearDockBar(CPoint point, int nSensitivity, DWORD& dwAlignment,
                                                 CRuntimeClass* pRTCBarType, const CKitBaseControlBar* pBarToIgnore);
  // The first listed bar (of the class, visible when asked, not the one to ignore) whose window
  // rectangle, grown by the sensitivity unless bExactBar, holds the point.
  virtual CKitBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                  CRuntimeClass* pRTCBarType, BOOL bVisibleOnly = FALSE,
                                                  const CKitBaseControlBar* pBarToIgnore = nullptr);
  virtual CKitMiniFrameWnd* MiniFrameFromPoint(CPoint point, CKitMiniFrameWnd* pFrameToIgnore,
                                               BOOL bMultiMiniFrameOnly = FALSE);
  // Docking status of a dragged pane at a point: 0 none, 1 dock now into the target, 2 dock to
  // a side after the delay, 3 dock as a tab after the delay.
  virtual int CalcDockTarget(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                             CKitBaseControlBar*& pTargetBar, const CKitBaseControlBar* pBarToIgnore,
                             CKitBaseControlBar* pDraggedBar);
  // A mini frame moved: docks its bar once it rested long enough over a target. 1 while it
  // keeps moving, 0 once its bar was docked.
  virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
  // Whether the point is near one of the frame's sides: outside the outer edge bounds (outer)
  // or inside the client area bounds.
  virtual BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);
  // The screen rectangle a dragged window would take if docked now (empty when none).
  virtual void CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                      CKitControlBar** ppTargetBar);
  CKitBaseControlBar* GetLastTargetBar() const { return m_pLastTargetBar; }
  // The smart-docking markers of the frame, made on first use and made anew after the look or
  // the system colours changed.
  CKitSmartDockingManager* GetSmartDockingManager();
  // The markers as they are: null before the first smart drag.
  CKitSmartDockingManager* GetSmartDockingManagerPermanent() const { return m_pSDManager; }
  // Puts the markers up at the frame's outer edges for the dragged window.
  void StartSmartDocking(CWnd* pDockingWnd);
  // The markers are made and up for a drag.
  BOOL IsSmartDockingActive() const;
  int GetLastDockStatus() const { return m_nLastDockStatus; }

  // ---- Auto-hide placement ----
  // Puts the pane on the auto-hide dock bar of its side, in the given auto-hide toolbar or a new
  // one; the toolbar, or null when the side has no auto-hide dock bar or no toolbar was made.
  virtual CKitAutoHideToolBar* AutoHideBar(CKitDockingControlBar* pBar, CKitAutoHideToolBar* pCurrAutoHideToolBar);
  // Places an auto-hide pane's slider (and pane) along the frame's outer edge: fitted to it the
  // first time, moved onto it when the pane slides out.
  virtual void AlignAutoHideBar(CKitSlider* pDefaultSlider, BOOL bIsVisible = TRUE);
  // Slides back every visible auto-hide pane but the one to keep; at once or on their timers.
  virtual void HideAutoHideBars(CKitDockingControlBar* pBarToExclude = nullptr, BOOL bImmediately = FALSE);
  // The corner offsets of an auto-hide dock bar against the others meeting it at a corner.
  virtual void AdjustAutoHideDockBarOffsets(CKitAutoHideDockBar* pBar);
  const CObList& GetAutoHideBarList() const { return m_lstAutoHideBars; }
  // The class of the auto-hide toolbars the manager makes.
  static CRuntimeClass* m_pAutoHideToolbarRTC;

  // ---- Saved layout ----
  // Writes every bar's own state and the archive "DockingCBAndSliders" under the profile;
  // the registry write's result.
  virtual BOOL SaveState(LPCSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1) {
    return m_state.Save(lpszProfileName, uiID);
  }
  // Reads every bar's own state and the archive into the loaded lists: TRUE when the archive
  // was found and read whole. A damaged archive is undone and marks the layout invalid.
  virtual BOOL LoadState(LPCSTR lpszProfileName = nullptr, UINT uiID = (UINT)-1) {
    return m_state.Load(lpszProfileName, uiID);
  }
  // Applies what LoadState read, once every bar of the frame exists.
  virtual void SetDockState() { m_state.Apply(); }
  // LoadState's reading of the archive's bytes (as stored): TRUE when read whole, else the
  // partly read layout is undone and marked invalid.
  BOOL ReadStateArchive(const BYTE* pData, UINT nBytes) { return m_state.ReadArchive(pData, nBytes); }
  void Serialize(CArchive& ar) override { m_state.Serialize(ar); }
  BOOL IsLayoutInvalid() const { return m_state.IsLayoutInvalid(); }
  const CObList& GetLoadedBars() const { return m_state.GetLoadedBars(); }
  const CObList& GetLoadedMiniFrames() const { return m_state.GetLoadedMiniFrames(); }
  const std::vector<AutoHideBarSaveInfo>& GetLoadedAutoHideRecords() const {
    return m_state.GetLoadedAutoHideRecords();
  }
  // The registry key under which the archive lies.
  static CString StateSection(LPCSTR lpszProfileName, UINT uiID) {
    return CKitDockManagerState::Section(lpszProfileName, uiID);
  }

  // ---- Operations ----
  BOOL Create(CFrameWnd* pFrame);
  BOOL EnableDocking(DWORD dwDockStyle);
  BOOL AddDockBar(DWORD dwAlignment, CRuntimeClass* pDockBarClass, CKitDockBar** ppTargetDockBar = nullptr);
  BOOL AddControlBar(CKitBaseControlBar* pWnd, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                     BOOL bInsertForOuterEdge = FALSE);
  BOOL InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter = TRUE);
  void RemoveControlBar(CKitBaseControlBar* pWnd, BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE,
                        BOOL bAutoHide = FALSE, CKitBaseControlBar* pBarReplacement = nullptr);
  // Docks a bar to the dock bar with the id (0: the first dock bar that takes it); the
  // rectangle is in screen coordinates.
  void DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  BOOL DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf);
  // Every bar of the frame: the bars of the dock bars' rows, the listed bars (of the class
  // when given), the auto-hide panes with bIncludeAutoHide.
  void GetControlBarList(CObList& lstBars, BOOL bIncludeAutoHide = FALSE, CRuntimeClass* pRTCFilter = nullptr,
                         BOOL bIncludeTabs = FALSE);
  CRect GetClientAreaBounds() const { return m_rectClientAreaBounds; }
  CRect GetOuterEdgeBounds() const { return m_rectOuterEdgeBounds; }
  void BringBarsToTop(DWORD dwAlignment = 0, BOOL bExcludeDockedBars = TRUE);
  BOOL SendMessageToMiniFrames(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
  void LockUpdate(BOOL bLock);
  void SetPrintPreviewMode(BOOL bPreview, void* pState);
  BOOL IsPrintPreviewValid() const { return m_bIsPrintPreviewMode; }
  void AddHiddenMDITabbedBar(CKitBaseControlBar* pBar);
  void RemoveHiddenMDITabbedBar(CKitBaseControlBar* pBar);
  // The panes shown as tabbed documents, hidden from their docked places.
  const CList<HWND, HWND>& GetHiddenMDITabbedBars() const { return m_lstHiddenMDITabbedBars; }
  // The menu of the frame's bars: an item per bar that may be listed and closed (toolbars
  // first), each with the bar's control id.
  void BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly);
  BOOL ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
  void OnClosePopupMenu() { m_bBarsMenuShown = FALSE; }
  // Opens the menu of bars as a popup at the screen point, when the bars context menu is on.
  void OnShowBarsContextMenu(CPoint point);
  // Switches the context menu of bars on (nothing in the system does so yet).
  void EnableBarsContextMenu(BOOL bEnable, BOOL bToolbarsOnly, UINT uiCustomizeCmd = 0, LPCSTR lpszLabel = nullptr);

  // Places a bar's rectangle on its side of the free rectangle (see the layout).
  static void FitBarRectToBounds(const CRect& rectBounds, CRect& rectBar, DWORD dwAlignment, BOOL bHorz,
                                 BOOL bResizable);
  // The default docking mode of bars that have none of their own; a requested smart mode is
  // kept as smart with immediate docking. Look selection reaches it through its hook.
  static void SetDockMode(int nDockMode);
  static int GetDockMode();

  CFrameWnd* GetDockSite() const { return m_pParentWnd; }
  const CObList& GetBarList() const { return m_lstControlBars; }
  const CObList& GetMiniFrames() const { return m_lstMiniFrames; }
  BOOL IsInPlaceHidden() const { return m_bHideInPlace; }
  DWORD GetEnabledDockSides() const { return m_dwEnabledDockBars; }

  // ---- Process-wide settings ----
  static BOOL m_bRestoringLayout;  // the workspace is loading a layout: no layout meanwhile
  static BOOL m_bSavingState;
  static int m_nDockSensitivity;
  // How the auto-hidden panes made from now on slide: 1 moving out from behind the edge bar,
  // 2 growing from it.
  static int m_nDockingBarSlideMode;
  static UINT m_nTimeOutBeforeDockingBarDock;
  static UINT m_nTimeOutBeforeToolBarDock;

  // State flags the frame sets around its own sizing and when it goes away.
  BOOL m_bEnableAdjustLayout = TRUE;
  BOOL m_bLockUpdate = FALSE;
  BOOL m_bSizeFrame = FALSE;
  CRect m_rectInPlace;  // when not empty, the area laid out instead of the dock site's client area

 protected:
  void LayoutBar(CKitBaseControlBar* pBar, CRect& rectFree, HDWP& hdwp);
  BOOL IsInPlaceActive() const;

  CObList m_lstControlBars;
  CObList m_lstAutoHideBars;
  CObList m_lstMiniFrames;
  CFrameWnd* m_pParentWnd = nullptr;
  CRect m_rectClientAreaBounds;
  CRect m_rectOuterEdgeBounds;
  DWORD m_dwEnabledDockBars = 0;
  BOOL m_bIsPrintPreviewMode = FALSE;
  CObList m_lstPreviewHiddenBars;
  BOOL m_bAdjustingBarLayout = FALSE;
  BOOL m_bRecalcLayout = FALSE;
  BOOL m_bDisableRecalcLayout = FALSE;
  CList<HWND, HWND> m_lstHiddenForFloating;
  CList<HWND, HWND> m_lstBarsHiddenInPlace;
  CList<HWND, HWND> m_lstHiddenMDITabbedBars;
  std::map<UINT, CKitBaseControlBar*> m_mapBarsMenu;
  BOOL m_bBarsMenuShown = FALSE;
  BOOL m_bBarsContextMenu = FALSE;
  BOOL m_bBarsContextMenuToolbarsOnly = FALSE;
  UINT m_uiCustomizeCmd = 0;
  CString m_strCustomizeText;
  BOOL m_bHideInPlace = FALSE;
  // Delayed docking of a moving mini frame: the target and status it waits for, since when.
  CKitBaseControlBar* m_pLastTargetBar = nullptr;
  int m_nLastDockStatus = 0;
  DWORD m_dwLastDockTime = 0;
  CKitMiniFrameWnd* m_pLastMultiMiniFrame = nullptr;
  CKitSmartDockingManager* m_pSDManager = nullptr;
  DWORD m_dwLastMultiTime = 0;

  // The layout saved and loaded, and read by LoadState until SetDockState applies it.
  CKitDockManagerState m_state{*this};
};
