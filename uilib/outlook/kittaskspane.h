// CKitTasksPane: a docking pane that shows, for its active page, a vertical list of task groups:
// captions that collapse and expand their groups, command links that post their command to the
// owner, labels, separators and child windows embedded in the list. It scrolls by a scroll bar
// or by scroll buttons, animates collapsing and expanding, keeps a history of the pages it
// showed, and stores its metrics, page names and caption with its docking state.
#pragma once

#include <memory>
#include <vector>

#include "platform/app/menu.h"
#include "platform/controls/cmnwrap.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kitscrollbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/outlook/ctaskspanetoolbar.h"
#include "uilib/outlook/kittaskgroup.h"
#include "uilib/outlook/kittaskslayout.h"
#include "uilib/outlook/kittaskspanehistory.h"
#include "uilib/outlook/kittaskspanepage.h"

class CKitCaptionMenuButton;
class CRecentFileList;
class CKitTasksPaneRecord;

// The pane's commands and strings.
#define ID_KIT_TASKS_PANE_CAPTION 17019
#define ID_KIT_TASKS_PANE_BACK 17020
#define ID_KIT_TASKS_PANE_FORWARD 17021
#define ID_KIT_TASKS_PANE_HOME 17022
#define ID_KIT_TASKS_PANE_CLOSE 17023
#define ID_KIT_TASKS_PANE_OTHER 17024

class CKitTasksPane : public CKitDockingControlBar {
  DECLARE_DYNCREATE(CKitTasksPane)
 public:
  CKitTasksPane();
  ~CKitTasksPane() override;

  // The caption names the first page, made with the window.
  BOOL CreateEx(DWORD dwStyleEx, LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                DWORD dwStyle, DWORD dwTabbedStyle = 0x20, DWORD dwLibraryStyle = 0x0F,
                CCreateContext* pContext = nullptr) override;
  using CKitDockingControlBar::CreateEx;

  // ---- Pages ----
  // Appends a page and answers its index.
  int AddPage(LPCSTR lpszName);
  int GetPageCount() const { return (int)m_Pages.size(); }
  CKitTasksPanePage* GetPage(int nPage) const {
    return nPage >= 0 && nPage < (int)m_Pages.size() ? m_Pages[(size_t)nPage].get() : nullptr;
  }
  int GetActivePage() const { return m_History.GetCurrentPage(); }
  // Shows the page and records it in the history; nothing when it is shown already. Answers
  // the history position.
  int SetActivePage(int nPage);
  const CKitTasksPaneHistory& GetHistory() const { return m_History; }
  // Names of the pages behind and ahead of the history position, nearest first.
  void GetBackHistory(std::vector<CString>& names) const;
  void GetForwardHistory(std::vector<CString>& names) const;
  // Stores the caption and shows it (or the page name with only one page).
  void SetCaption(LPCSTR lpszCaption);
  const CString& GetCaption() const { return m_strCaption; }

  // ---- Navigation ----
  virtual int OnPressBackButton();
  virtual int OnPressForwardButton();
  virtual int OnPressHomeButton();
  // Moves the history position by nSteps (negative: back) and shows its page.
  BOOL MoveInHistory(int nSteps);
  // Shows the pages menu from the caption's drop-down button; a page chosen there is shown.
  virtual void OnPressOtherButton(CKitCaptionMenuButton* pButton, CWnd* pWndOwner);
  // The pages menu: one item a page (command 17024), the shown page checked.
  CMenu& GetPagesMenu() { return m_menuOther; }
  BOOL IsMenuBusy() const { return m_bMenuBusy; }

  // ---- Caption buttons: Back, Forward and the pages drop-down after the docking pane's own ----
  void SetCaptionButtons() override;
  void DrawCaption(CDC* pDC, CRect rectCaption) override;
  void TrackCaptionButtons(CPoint ptScreen) override;
  void StopCaptionButtonsTracking() override;
  void OnPressButtons(UINT nHit) override;
  // The text of the pane's caption tooltips 4 to 6 ("Back", "Forward", "Other Task Panes").
  static CString GetNavigationTipText(UINT nTool);
  // The navigation toolbar takes the place of the caption buttons.
  void EnableNavigationToolbar(BOOL bEnable = TRUE) { m_bUseNavigationToolbar = bEnable; }
  BOOL IsNavigationToolbarEnabled() const { return m_bUseNavigationToolbar; }
  // Back and Forward on the toolbar drop the pages behind and ahead (set before the window is made).
  void EnableHistoryMenuButtons(BOOL bEnable = TRUE) { m_bHistoryMenuButtons = bEnable; }
  // The navigation toolbar's images from a bitmap of the application's instead of the library's
  // (set before the window is made): an image size of 0 x 0 takes the library's size, a button
  // size of 0 x 0 the image size and 4.
  void SetNavigationToolbarBitmap(UINT uiBitmapID, CSize sizeImage = CSize(0, 0), CSize sizeButton = CSize(0, 0)) {
    m_uiToolbarBitmapID = uiBitmapID;
    m_sizeToolbarImage = sizeImage;
    m_sizeToolbarButton = sizeButton;
  }
  CTasksPaneToolBar& GetNavigationToolbar() { return m_wndToolBar; }
  // The toolbar shows: asked for (or the pane is a tab or floats in a frame without navigation)
  // and there is more than one page.
  BOOL IsNavigationToolbarShown() const;
  BOOL IsHistoryMenuButtonsEnabled() const { return m_bHistoryMenuButtons; }

  // ---- Groups and tasks ----
  // A group on a page (the active page for -1); answers its index in the pane's group list.
  int AddGroup(int nPage, LPCSTR lpszName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE, HICON hIcon = nullptr,
               CSize sizeIcon = CSize(0, 0));
  int AddGroup(LPCSTR lpszName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE) {
    return AddGroup(-1, lpszName, bBottomLocation, bSpecial);
  }
  // The task's index in its group, -1 for no such group.
  int AddTask(int nGroup, LPCSTR lpszName, int nIcon = -1, UINT uiCommandID = 0, DWORD_PTR dwUserData = 0);
  int AddLabel(int nGroup, LPCSTR lpszName, int nIcon = -1, BOOL bIsBold = FALSE);
  int AddSeparator(int nGroup);
  // A child window of the pane shown in the group's list, nWindowHeight high. The pane never
  // destroys it.
  int AddWindow(int nGroup, HWND hwndTask, int nWindowHeight, DWORD_PTR dwUserData = 0);
  BOOL RemoveTask(int nGroup, int nTask, BOOL bRedraw = TRUE);
  BOOL RemoveGroup(int nGroup);
  void RemoveAllGroups(int nPage = -1);
  int GetGroupCount() const { return (int)m_Groups.size(); }
  CKitTaskGroup* GetGroup(int nGroup) const {
    return nGroup >= 0 && nGroup < (int)m_Groups.size() ? m_Groups[(size_t)nGroup].get() : nullptr;
  }
  int GetGroupIndex(const CKitTaskGroup* pGroup) const;
  CKitTaskItem* GetTask(int nGroup, int nTask) const;
  BOOL ShowTask(int nGroup, int nTask, BOOL bShow = TRUE, BOOL bRedraw = TRUE);
  BOOL SetTaskName(int nGroup, int nTask, LPCSTR lpszName, BOOL bRedraw = TRUE);
  BOOL CollapseGroup(int nGroup, BOOL bCollapse = TRUE);
  // The groups of the active page in order.
  std::vector<CKitTaskGroup*> GetActivePageGroups() const;

  // ---- Settings ----
  void SetMetric(CKitTasksLayout::Metric metric, int nValue) { m_OwnMetrics.n[metric] = nValue; }
  int GetMetric(CKitTasksLayout::Metric metric) const { return m_OwnMetrics.n[metric]; }
  const CKitTasksLayout::Metrics& GetOwnMetrics() const { return m_OwnMetrics; }
  // The nine values in use: the pane's own where set, else the look's.
  CKitTasksLayout::Metrics GetMetrics() const;
  // The task icons, copied.
  BOOL SetIconsList(HIMAGELIST hIcons);
  BOOL SetIconsList(UINT uiBitmapID, int cx, COLORREF clrTransparent = RGB(255, 0, 255));
  void EnableScrollButtons(BOOL bEnable = TRUE) { m_bScrollButtons = bEnable; }
  void EnableGroupCollapse(BOOL bEnable = TRUE) { m_bCanCollapse = bEnable; }
  void EnableAnimation(BOOL bEnable = TRUE) { m_bAnimationEnabled = bEnable; }
  void EnableWrapTasks(BOOL bEnable = TRUE) { m_bWrapTasks = bEnable; }
  void EnableWrapLabels(BOOL bEnable = TRUE) { m_bWrapLabels = bEnable; }
  void EnableOffsetCustomControls(BOOL bEnable = TRUE) { m_bUseMetricSpacing = bEnable; }
  BOOL IsGroupCollapseEnabled() const { return m_bCanCollapse; }
  BOOL IsWrapTasksEnabled() const { return m_bWrapTasks; }
  BOOL IsWrapLabelsEnabled() const { return m_bWrapLabels; }
  BOOL IsAnimationEnabled() const { return m_bAnimationEnabled; }

  // ---- Layout ----
  void RecalcLayout(BOOL bRedraw);
  void RecalcLayout() override { RecalcLayout(TRUE); }
  virtual void Update();
  const CRect& GetTasksArea() const { return m_rectTasks; }
  int GetScrollPos() const { return m_scroll.nPos; }
  int GetScrollMax() const { return m_scroll.nMax; }
  int GetScrollPage() const { return m_scroll.nPage; }
  int GetRowHeight() const { return m_nRowHeight; }
  const CRect& GetScrollUpRect() const { return m_rectScrollUp; }
  const CRect& GetScrollDownRect() const { return m_rectScrollDn; }
  CKitScrollBar& GetScrollBar() { return m_wndScrollVert; }
  CKitTaskGroup* GetAnimatedGroup() const { return m_pAnimatedGroup; }
  int GetAnimationOffset() const { return m_nAnimOffset; }
  CKitTaskItem* GetHotTask() const { return m_pHotTask; }
  CKitTaskGroup* GetHotGroup() const { return m_pHotGroup; }
  // The content height of the active page (the pane lays nothing out without a window).
  virtual int ReposTasks(BOOL bCalcOnly = FALSE);
  virtual CKitTaskGroup* GroupCaptionHitTest(CPoint pt) const;
  CKitTaskItem* TaskHitTest(CPoint pt) const;

  // ---- Command updates ----
  // Enables and renames the tasks through the command routing (commands 0, 0xF000-0xF1EF and
  // from 0xFF00 on are left alone), then the docking pane's own.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void RedrawTask(CKitTaskItem* pTask) { InvalidateTask(pTask); }

  // ---- The docking pane's ----
  int GetDockMode() override { return 1; }
  CScrollBar* GetScrollBarCtrl(int nBar) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void Serialize(CArchive& ar) override;
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  // Reads a "Settings" value: the docking pane's record, then the pane's own as far as the UI
  // state's data version carries it. Stops at damage, keeping what was read; FALSE then.
  BOOL ReadSettings(const BYTE* pData, UINT nBytes);
  // A pane floats in a frame of its own with the navigation in its caption, or, with the
  // float-multi style, in a frame of several panes.
  CKitMiniFrameWnd* CreateMiniFrame(CRect rectScreen) override;

  // ---- Hooks ----
  virtual void OnClickTask(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR dwUserData);
  virtual void ShowCommandMessageString(UINT uiCmdID);
  virtual BOOL IsToolBox() const { return FALSE; }
  virtual void OnFillBackground(CDC* pDC, CRect rectFill);
  virtual void OnDraw(CDC* pDC);
  virtual void OnActivateTasksPanePage() {}
  // The file title (no folder, no extension) of entry nIndex of the list, at most 512
  // characters; FALSE for an empty entry, an index off the list or a path without a title.
  virtual BOOL GetMRUFileName(CRecentFileList* pRecentFileList, int nIndex, CString& strName);
  virtual CSize GetGroupBorderSize() const { return IsToolBox() ? CSize(0, 0) : CSize(1, 1); }
  virtual void OnSetTaskWindowHeight(HWND /*hwndTask*/, int /*nHiddenAbove*/) {}
  virtual void NotifyAccessibleFocus(int nGroup, int nTask);

  // The scroll-button timer and the animation timer.
  enum { TIMER_ANIMATION = 4, TIMER_SCROLL = 5 };
  static constexpr UINT kScrollRepeatMs = 80;
  static constexpr UINT kAnimationMs = 30;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void AdjustTasksLayout();
  // Shows the page of the new history position in place of the old one's.
  void ChangeActivePage(int nNewPage, int nOldPage);
  void RefreshCaption();
  // Back and Forward: by one page, or by the place of a page picked from a history drop-down.
  void OnHistoryCommand(UINT nID);
  // The last click on the history button of the command dropped its list (asking uses the
  // record up: a later Back or Forward from elsewhere moves one page).
  BOOL IsHistoryDropDownPick(UINT nID);
  // The pages menu, the history buttons' lists and the caption buttons' enabled states.
  void RefreshNavigation();
  // The pane shows its own caption rather than the page's name: with the toolbar, as a tab, or
  // floating in a frame that carries no navigation buttons.
  BOOL ShowsPaneCaption() const;
  // The pane is a tab or floats in a frame that carries no navigation buttons.
  BOOL ShowsPaneCaptionOnly() const;
  void RebuildFonts();
  BOOL CreateNavigationToolbar();
  void ApplyWindowPlaces(const CKitTasksLayout::Result& res);
  CKitTasksLayout::Input LayoutInput() const;
  int ScrollButtonHeight() const;
  void SetScrollPos(int nPos);
  void InvalidateTask(CKitTaskItem* pTask);
  void InvalidateGroupCaption(CKitTaskGroup* pGroup);
  void SetHot(CKitTaskItem* pTask, CKitTaskGroup* pGroup);

  void OnPaintPane();
  void OnMouseMovePane(CPoint pt);
  void OnLButtonUpPane(CPoint pt);
  void OnCancelModePane();
  void OnTimerPane(UINT_PTR nIDEvent);
  void OnVScrollPane(UINT nSBCode, UINT nPos);
  BOOL OnMouseWheelPane(short zDelta);
  BOOL OnSetCursorPane();
  void OnEnterEscape(UINT nID);
  LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

  std::vector<std::unique_ptr<CKitTasksPanePage>> m_Pages;
  CKitTasksPaneHistory m_History;
  std::vector<std::unique_ptr<CKitTaskGroup>> m_Groups;
  CKitTaskItem* m_pHotTask = nullptr;
  CKitTaskItem* m_pClickedTask = nullptr;
  CKitTaskGroup* m_pHotGroup = nullptr;
  CKitTaskGroup* m_pClickedGroup = nullptr;
  CString m_strCaption;
  HFONT m_hFont = nullptr;
  CKitScrollBar m_wndScrollVert;
  CFont m_fontBold;
  CFont m_fontBoldUnderline;
  CFont m_fontUnderline;
  CImageList m_lstIcons;
  CSize m_sizeIcon{0, 0};
  BOOL m_bCanCollapse = TRUE;
  CRect m_rectTasks;
  BOOL m_bUseNavigationToolbar = FALSE;
  BOOL m_bHistoryMenuButtons = FALSE;
  CTasksPaneToolBar m_wndToolBar;
  UINT m_uiToolbarBitmapID = 0;
  CSize m_sizeToolbarImage{0, 0};
  CSize m_sizeToolbarButton{0, 0};
  CRect m_rectToolbar;
  BOOL m_bScrollButtons = TRUE;
  CRect m_rectScrollUp;
  CRect m_rectScrollDn;
  int m_iScrollBtnDir = 0;  // -1 the up button, 1 the down button is held
  CKitTasksLayout::Scroll m_scroll;
  int m_nRowHeight = 0;
  BOOL m_bAnimationEnabled;
  CKitTaskGroup* m_pAnimatedGroup = nullptr;
  int m_nAnimOffset = 0;
  int m_nAnimHiddenHeight = 0;
  ULONGLONG m_ullAnimLastTick = 0;
  BOOL m_bAnimationDone = FALSE;  // the animation reached its end; the next tick stops it
  CKitTasksLayout::Metrics m_OwnMetrics;
  BOOL m_bUseMetricSpacing = TRUE;
  BOOL m_bMenuBusy = FALSE;
  CMenu m_menuOther;
  BOOL m_bNavButtonsHidden = FALSE;  // hidden once, until the caption buttons are rebuilt
  BOOL m_bWrapTasks = FALSE;
  BOOL m_bWrapLabels = FALSE;
  BOOL m_bTrackingLeave = FALSE;
  struct AccessibleFocus {
    int nTask = -1;
    int nGroup = -1;
    CString strName;
  };
  std::unique_ptr<AccessibleFocus> m_pAccFocus;
};
