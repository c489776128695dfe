// CKitMainClientAreaWnd: the library MDI frame's MDI client window, subclassed. It adds the
// document tabs: one tab per MDI child in a strip above (or below) the documents, with the
// child's title and icon, kept in step as children are created, retitled, activated, hidden
// and destroyed; a click on a tab activates its document and the MDI-next commands walk the
// tabs. It also erases the client through the frame and the look, keeps the frame's Window
// menu in step with the menu bar and saves and restores the open documents with their tabs
// ("MDITabsState", kept by CKitMDITabsState).
//
// In the tab-groups mode several strips (groups) share the client, side by side or one above
// the other; a document tab dragged out of its strip opens a new group or joins another one,
// and the boundary between two groups is a splitter (kitmainclientareawnd_groups.cpp); the
// groups themselves are kept by CKitMDITabGroups.
#pragma once

#include <map>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/frames/kitmditabgroupdrag.h"
#include "uilib/frames/kitmditabgroups.h"
#include "uilib/frames/kitmditabsstate.h"

class CKitMDIChildWnd;
class CKitMDIFrameWnd;

// The options of the document tabs, copied as a whole.
struct MDITabsParams {
  MDITabsParams();

  int m_tabLocation = CKitBaseTabWnd::LOCATION_TOP;  // 1 top, 0 bottom
  int m_style = CKitTabWnd::STYLE_3D_SCROLLED;       // the tab window's style code
  BOOL m_bTabIcons = FALSE;                          // each document's small icon on its tab
  BOOL m_bTabCloseButton = TRUE;                     // the strip's close button
  BOOL m_bTabCustomTooltips = FALSE;                 // tooltips asked from the owner
  BOOL m_bAutoColor = FALSE;                         // automatic tab colours
  BOOL m_bDocumentMenu = FALSE;                      // the drop-down list of open documents
  BOOL m_bEnableTabSwap = TRUE;                      // the tab option flag handed to every strip
  int m_nTabBorderSize = 2;                          // border around the documents; -1 the default
  BOOL m_bFlatFrame = TRUE;                          // a frame drawn around the document area
  BOOL m_bActiveTabCloseButton = FALSE;              // the close button sits on the active tab
};

class CKitMainClientAreaWnd : public CWnd {
  DECLARE_DYNAMIC(CKitMainClientAreaWnd)
 public:
  // The private message that refreshes the tabs (any code may post it).
  static constexpr UINT kUpdateTabsMessage = WM_USER + 101;
  // States of this data version on store the docking-bar id of every tab.
  static constexpr int kBarIdVersion = 0x90200;

  CKitMainClientAreaWnd();
  ~CKitMainClientAreaWnd() override;

  // ---- MDI tabs ----
  void SetMDITabsOptions(BOOL bEnable, const MDITabsParams& params);
  void UpdateMDITabs(BOOL bSetActiveTabVisible);
  // Activates the tab of a child; the tab index, or a negative value when it has none.
  int SetActiveTab(HWND hwnd);
  virtual CKitTabWnd* CreateTabGroup(CKitTabWnd* pWndTab);
  void ApplyTabOptions(CKitTabWnd* pTabWnd);
  BOOL IsClientEdgeAllowed();
  void CloseAllWindows(CKitTabWnd* pTabWnd);
  // The tab menu's flags for the active document (0 in MDI tabs mode, which has no groups).
  DWORD GetTabGroupMenuItems() const;

  BOOL AreMDITabs() const { return m_bTabIsEnabled; }
  BOOL IsMDITabbedGroup() const { return m_bIsMDITabbedGroup; }
  BOOL AreTabsShown() const { return m_bTabIsVisible; }
  BOOL IsRestoring() const { return m_state.IsRestoring(); }
  CKitTabWnd& GetMDITabs() { return m_wndTab; }
  const MDITabsParams& GetMDITabsParams() const { return m_mdiTabParams; }
  CImageList& GetTabImages() { return m_TabIcons; }

  // ---- Tab groups (kitmainclientareawnd_groups.cpp) ----
  // Sent to the MDI frame after a document moved to another group: the source and the target
  // group's window handles.
  static UINT MsgMoveToTabGroup();  // "KITM_ON_MOVETOTABGROUP"
  // The cursors of a tab drag inside and outside the client.
  static constexpr UINT kTabDragCursor = 17047;
  static constexpr UINT kTabOutCursor = 17048;

  void EnableMDITabGroups(BOOL bEnable, const MDITabsParams& params);
  void UpdateMDITabGroups(BOOL bSetActiveTabVisible);
  // Lays the groups out over the rectangle (the MDI frame's client coordinates).
  void AdjustTabGroups(CRect& rect);
  void AdjustGroupChildren(CKitTabWnd* pGroup);
  // A new, empty group after the target, on the rectangle (screen); null when none is made.
  CKitTabWnd* CreateNewTabGroup(CKitTabWnd* pTarget, CRect rectGroup, BOOL bVertical);
  void RemoveTabGroup(CKitTabWnd* pGroup);
  // Moves a tab (-1: the active one) with its document; TRUE when a document moved.
  BOOL MoveChildToTabGroup(CKitTabWnd* pSource, CKitTabWnd* pTarget, int iTab);
  CKitTabWnd* TabGroupFromPoint(CPoint ptScreen) const;
  CKitTabWnd* GetNextTabGroup(const CWnd* pGroup) const;
  CKitTabWnd* FindActiveTabGroup() const;
  CKitTabWnd* FindTabGroupOfActiveChild() const;
  BOOL IsTabGroup(const CWnd* pWnd) const;
  // The drag feedback: the old rectangle erased and the new one drawn, XOR on the screen.
  void DrawNewGroupRect(LPCRECT rectNew, LPCRECT rectOld) { CKitMDITabGroupDrag::DrawFrame(rectNew, rectOld); }
  const std::vector<CKitTabWnd*>& GetTabGroups() const { return m_groups.GetGroups(); }
  int GetGroupAlignment() const { return m_groups.GetAlignment(); }
  const CRect& GetNewGroupRect() const { return m_drag.GetFrame(); }
  BOOL IsNewGroupVertical() const { return m_drag.IsVertical(); }
  int GetSizeRemainder() const { return m_groups.GetSizeRemainder(); }

  // ---- Saved state ----
  BOOL SaveState(LPCSTR lpszProfileName, UINT nFrameID) { return m_state.Save(lpszProfileName, nFrameID); }
  BOOL LoadState(LPCSTR lpszProfileName, UINT nFrameID) { return m_state.Load(lpszProfileName, nFrameID); }
  // The stored value itself: FALSE, with every document closed, when it is damaged.
  BOOL LoadStateFrom(const BYTE* pData, UINT nBytes) { return m_state.LoadFrom(pData, nBytes); }
  void Serialize(CArchive& ar) override { m_state.Serialize(ar); }

  // ---- Class library overrides ----
  void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CKitMDIFrameWnd* GetKitFrame() const;
  BOOL OnEraseBkgnd(CDC* pDC);
  LRESULT OnSetMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefreshMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
  void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
  // The splitter between two groups (the tab windows' registered messages).
  LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
  LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);
  // The group's document area in screen coordinates.
  static CRect GroupDocumentArea(CKitTabWnd* pGroup);
  void SetActiveGroup(CKitTabWnd* pGroup);

  // The icon a window shows on its tab (null without one) and its image index (-1 none).
  int TabImageOf(CWnd* pWnd, CKitTabWnd* pTabWnd, CImageList& images, std::map<HICON, int>& iconMap);

  CKitTabWnd m_wndTab;
  BOOL m_bTabIsVisible = FALSE;
  BOOL m_bTabIsEnabled = FALSE;
  CImageList m_TabIcons;
  std::map<HICON, int> m_mapIcons;
  MDITabsParams m_mdiTabParams;

  // Tab groups: the mode, the groups, and the drag of a document tab to another group.
  BOOL m_bIsMDITabbedGroup = FALSE;
  CKitMDITabGroups m_groups;
  friend class CKitMDITabGroupDrag;
  CKitMDITabGroupDrag m_drag{*this};

  // The saved state reads and sets the tabs' options, modes and groups as it restores them.
  friend class CKitMDITabsState;
  CKitMDITabsState m_state{*this};
};
