// CKitBaseTabbedBar: a docking bar that hosts other docking bars as the tabs of a tab window.
// Bars join as tabs (a tabbed bar's tabs move over one by one), leave again floating, detached
// or removed, and are shown and hidden with their tabs; the bar hides when no tab is visible
// and goes when its last tab goes (unless CanDestroyWhenEmpty says otherwise). Its caption
// follows the active tab's label. Subclasses create the tab window.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/docking/kitdockingcontrolbar.h"

class CArchive;
class CKitBaseTabWnd;

class CKitBaseTabbedBar : public CKitDockingControlBar {
  DECLARE_DYNAMIC(CKitBaseTabbedBar)
 public:
  explicit CKitBaseTabbedBar(BOOL bAutoDestroy = FALSE);
  ~CKitBaseTabbedBar() override;

  void Serialize(CArchive& ar) override;
  void RecalcLayout() override;
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL FloatControlBar(CRect rectFloat, KitDockMethod method = KIT_DM_UNKNOWN, bool bShow = true) override;

  // The bar's own icon, else the active tab's.
  HICON GetBarIcon(BOOL bBigIcon) override;
  // The bar's own smallest size (with the library-wide option, the active tab's).
  void GetMinSize(CSize& size) override;
  // Every tab records its place among the tabs, then the bar its own place.
  void StoreRecentDockInfo() override;
  // The active tab (or every visible tab) becomes a tabbed document of the library MDI frame,
  // each remembering its place among the tabs; a bar left with only hidden tabs hides.
  void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;
  // Switching on: every visible tab that may be detached leaves the tabs for a button of its
  // own at the side, each on a toolbar of its own, the toolbars side by side and marked as one
  // group (its first, its last and the active tab's toolbar); tabs that stay keep the bar,
  // which then hides at the side as one pane, and with none left it stays hidden until the
  // group comes back. The last toolbar made, null when the side has no auto-hide dock bar.
  // Switching off: as any pane.
  CKitAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                       CKitAutoHideToolBar* pCurrAutoHideToolBar = nullptr,
                                       BOOL bUseTimer = TRUE) override;

  virtual CKitBaseTabWnd* GetUnderlyingTabWnd() const { return m_pTabWnd; }
  virtual int GetTabsNum() const;
  virtual int GetVisibleTabsNum() const;
  virtual int GetTabBorderSize() const;
  virtual BOOL CanDestroyWhenEmpty() const { return TRUE; }
  // Adds the bar as a tab. A tabbed bar is emptied into this one instead: its tabs move over
  // with their visibility and detachability, it is destroyed and the answer is FALSE.
  virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
  // Takes the tab of the bar out and floats the bar at its recent floating place (hidden
  // with bHide); on a double click a pane goes back into the floating frame of several panes
  // it belongs to. FALSE for a window that is no bar.
  virtual BOOL FloatTab(CWnd* pBar, int nTabID, KitDockMethod dockMethod, BOOL bHide = FALSE);
  // Detaches the bar's tab (DetachTab of the tab window); FALSE when the tab stays.
  virtual BOOL DetachControlBar(CWnd* pBar, BOOL bHide = FALSE);
  // Tab iTab of a tab window leaves it floating (a drag off the strip, a double click, the
  // docking menu): its bar must be able to float and join tabs again; a tabbed bar that cannot
  // float keeps its last visible tab. The bar floats hidden for an outline drag, which then
  // goes on from its floating frame; the tabbed bar goes or hides when nothing of it shows, and
  // gives way to its one tab left when its tab window hides a lone tab. TRUE when the bar floated.
  static BOOL DetachTabOf(CKitBaseTabWnd* pTabWnd, KitDockMethod dockMethod, int iTab, BOOL bHide);
  // Removes the bar's tab; TRUE while tabs remain. The last tab gone, the bar hides its tab
  // window (when it may not be destroyed when empty, answering TRUE) or goes (FALSE).
  virtual BOOL RemoveControlBar(CWnd* pBar);
  // Shows or hides the bar's tab; the tabbed bar is shown while a tab is visible.
  virtual BOOL ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
  virtual CWnd* FindBarByID(UINT uBarID);
  virtual CWnd* FindBarByTabNumber(int nTabNum, BOOL bGetWrappedBar = FALSE);
  virtual CWnd* GetFirstVisibleTab(int& iTabNum);
  virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
  virtual void SerializeTabWindow(CArchive& ar);
  // Stores the tabs' control ids (count, then ids in tab order); nothing without tabs.
  virtual void SaveSiblingBarIDs(CArchive& ar);
  static void LoadSiblingBarIDs(CArchive& ar, CList<UINT, UINT>& lstBarIDs);
  virtual void SetCaptionFromActiveTab(BOOL bSet) { m_bSetCaptionTextToTabName = bSet; }
  virtual BOOL IsCaptionFromActiveTab() const { return m_bSetCaptionTextToTabName; }
  // Appends the tabs' docking bars (of exactly that class when given); answers the tab count.
  virtual int GetControlBarList(CObList& lstBars, CRuntimeClass* pRTCFilter = nullptr);
  virtual void OnActivateTab(int /*iTabNum*/) {}

  BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
  // A bar that destroys itself deletes its object with its window.
  void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }

  // Library-wide: tabbed bars take the smallest size of their active tab and lay their
  // floating frame or dock site out again when the active tab changes (off; nothing sets it).
  static BOOL m_bMinSizeFromActiveTab;

 protected:
  BOOL m_bAutoDestroy;
  CKitBaseTabWnd* m_pTabWnd = nullptr;  // owned; made by the subclass
  BOOL m_bSetCaptionTextToTabName = TRUE;
  CArray<int, int> m_arTabIDs;  // the tab ids, rebuilt before the state is loaded

  int TabOf(CWnd* pBar) const;
  // With one tab left on a tab window that hides a lone tab, that tab's bar takes this bar's
  // place in the dock manager, its docking slot, side and rectangle (in its dock site or mini
  // frame), shown with its caption, and this bar hides.
  void GiveWayToLoneTab();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNcDestroy();
  afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
