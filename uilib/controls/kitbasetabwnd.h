// CKitBaseTabWnd: the base of the library's tab windows. It owns the ordered list of tabs (each
// a label with optional image, icon and colours over a child window), the active tab and the
// rules that choose its successor, the registered notifications to the parent, automatic tab
// colours, renaming a tab in place, the tooltip tools of the tabs, mouse clicks on the strip,
// the drop target that switches to a tab dragged over, and the tab set's archive form. Layout,
// painting, the strip buttons and the switch of the active tab itself are the derived class's
// (CKitTabWnd).
//
// Docking panes, the docking wrapper, tabbed bars and the MDI client area live in higher parts
// of the library; the tab window reaches them through g_KitTabWndHooks, which those parts
// install. A missing entry answers "not such a window" or does nothing.
#pragma once

#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/archive.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/oledrag.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kittabdroptarget.h"
#include "uilib/controls/kittabrenameedit.h"

class CKitBaseTabWnd;

// One tab.
class CKitTabInfo : public CObject {
 public:
  CKitTabInfo(const CString& strText, int iImage, CWnd* pWnd, int iTabID, BOOL bDetachable);
  ~CKitTabInfo() override;

  CString m_strText;
  int m_uiIcon = -1;
  HICON m_hIcon = nullptr;  // private copy, destroyed with the record
  CRect m_rect;
  BOOL m_bVisible = TRUE;
  CWnd* m_pWnd = nullptr;  // not owned
  BOOL m_bIsListView = FALSE;
  int m_nFullWidth = 0;
  int m_iTabID = 0;
  COLORREF m_clrText = (COLORREF)-1;
  COLORREF m_clrBack = (COLORREF)-1;
  BOOL m_bIconOnly = FALSE;
  BOOL m_bAlwaysShowToolTip = FALSE;
  BOOL m_bIsDetachable = FALSE;
  CRect m_rectToolTip;  // where the tab's tooltip tool answers (empty: none)
};

// One tab of a loaded tab set, waiting for ApplyRestoredTabInfo.
struct CKitRestoredTabInfo {
  CString m_strText;
  int m_bVisible = TRUE;
  int m_nControlBarID = 0;
  int m_bDetachable = FALSE;
  int m_clrText = -1;
  int m_clrBack = -1;
};

// Services of the docking, MDI and menu parts of the library. Each entry is installed by the
// part that owns it (the docking panes, the docking wrapper and tabbed bars; the MDI client
// area; the context-menu manager; the toolbar's customization drag).
struct KitTabWndHooks {
  // The window is a docking pane (only such windows keep a detachable flag) / any library bar.
  BOOL (*pfnIsDockingControlBar)(CWnd* pWnd) = nullptr;
  BOOL (*pfnIsBaseControlBar)(CWnd* pWnd) = nullptr;
  // A docking wrapper round pWnd, created as a child of pTabWnd with the label as caption
  // (class pWrapperClass, null meaning the default wrapper); null when it cannot be made.
  CWnd* (*pfnCreateWrapper)(CKitBaseTabWnd* pTabWnd, CWnd* pWnd, const CString& strLabel,
                            CRuntimeClass* pWrapperClass) = nullptr;
  // The window a docking wrapper wraps; null when pWnd is no wrapper.
  CWnd* (*pfnGetWrappedWnd)(CWnd* pWnd) = nullptr;
  // Floats the bar of tab iTab out of its tabbed bar (the bar's own checks included); TRUE
  // when it floated.
  BOOL (*pfnDetachTab)(CKitBaseTabWnd* pTabWnd, int nDockMethod, int iTab, BOOL bHide) = nullptr;
  // The fixed horizontal size of a library bar (FALSE for other windows).
  BOOL (*pfnGetBarFixedSize)(CWnd* pWnd, CSize* pSize) = nullptr;
  // Takes the frame's docking bar with the control id out of where it is and attaches it to
  // the tabbed bar of pTabWnd (nothing when the frame has no such bar).
  void (*pfnAttachRestoredBar)(CKitBaseTabWnd* pTabWnd, int nBarID) = nullptr;
  // A restored tab set shows no tab: the tabbed bar that holds pTabWnd hides.
  void (*pfnHideTabbedBar)(CKitBaseTabWnd* pTabWnd) = nullptr;
  // The active tab's label changed or another tab became active: a tabbed bar whose caption
  // follows the active tab takes the label, its close capability follows the active bar.
  void (*pfnActiveTabChanged)(CKitBaseTabWnd* pTabWnd) = nullptr;
  // The parent is a tabbed bar (the tabbed bars install it) or the MDI client area (the client
  // area installs it): tab moves are told to its frame too.
  BOOL (*pfnIsTabbedBar)(CWnd* pParent) = nullptr;
  BOOL (*pfnIsMDIClientArea)(CWnd* pParent) = nullptr;
  // The MDI client area the tab window serves: a tab group's parent, or the client area beside
  // the strip of MDI tabs in the main frame; null for any other tab window.
  CWnd* (*pfnGetMDIClientArea)(const CKitBaseTabWnd* pTabWnd) = nullptr;
  // The context-menu manager tracks hMenu at (x, y) for pOwner; the chosen command (0 none).
  // Absent while there is no context-menu manager.
  UINT (*pfnTrackPopupMenu)(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign) = nullptr;
  // The dragged data holds a toolbar button (toolbar customization), and pParent is a tabbed
  // toolbar that takes such drags.
  BOOL (*pfnHasToolbarButton)(COleDataObject* pDataObject) = nullptr;
  BOOL (*pfnIsTabbedToolbar)(CWnd* pParent) = nullptr;
};
extern KitTabWndHooks g_KitTabWndHooks;

// The tooltip request record sent with "KITM_ON_GET_TAB_TOOLTIP".
struct CKitTabToolTipInfo {
  CString m_strText;
  CKitBaseTabWnd* m_pTabWnd = nullptr;
  int m_nTabIndex = -1;
};

class CKitBaseTabWnd : public CWnd, public CKitLookTabWnd {
  DECLARE_DYNAMIC(CKitBaseTabWnd)
 public:
  // Location of the strip.
  enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

  CKitBaseTabWnd();
  ~CKitBaseTabWnd() override;

  // Registered messages (registered once per process by name).
  static UINT MsgChangingActiveTab();  // "KITM_ON_CHANGING_ACTIVE_TAB"
  static UINT MsgChangeActiveTab();    // "KITM_ONCHANGE_ACTIVE_TAB"
  static UINT MsgMoveTab();            // "KITM_ON_MOVE_TAB"
  static UINT MsgRenameTab();          // "KITM_ON_RENAME_TAB"
  static UINT MsgGetTabToolTip();      // "KITM_ON_GET_TAB_TOOLTIP"
  static UINT MsgUpdateToolTips();     // "KITM_UPDATETOOLTIPS"

  void Serialize(CArchive& ar) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Strip geometry (the derived class's) ----
  virtual BOOL IsPtInTabArea(CPoint point) const = 0;
  virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const = 0;
  virtual BOOL SetImageList(HIMAGELIST hImageList);
  virtual BOOL SetImageListFromBitmap(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
  virtual void ClearImageList();
  virtual void RecalcTabsHeight();
  virtual void GetTabsRect(CRect& rect) const { rect.SetRectEmpty(); }
  virtual void RecalcLayout() = 0;

  // ---- The tab list ----
  virtual int AddTabFromResource(CWnd* pWnd, UINT uiResTabLabel, UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
  virtual int AddTab(CWnd* pWnd, LPCSTR lpszTabLabel, UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
  virtual void InsertTabFromResource(CWnd* pWnd, UINT uiResTabLabel, int nInsertAt, UINT uiImageId = (UINT)-1,
                                     BOOL bDetachable = TRUE);
  virtual void InsertTab(CWnd* pWnd, LPCSTR lpszTabLabel, int nInsertAt, UINT uiImageId = (UINT)-1,
                         BOOL bDetachable = TRUE);
  virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
  virtual void RemoveAllTabs();
  virtual BOOL DetachTab(int nDockMethod, int nTabNum = -1, BOOL bHide = FALSE);
  virtual int GetVisibleTabsNum() const;
  virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
  int GetTabsNum() override { return m_iTabsNum; }
  virtual CWnd* GetTabWnd(int iTab) const;
  virtual CWnd* GetTabWndNoWrapper(int iTab) const;
  virtual BOOL GetTabRect(int iTab, CRect& rect) const;
  virtual BOOL GetTabLabel(int iTab, CString& strLabel) const;
  virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
  virtual UINT GetTabIcon(int iTab) const;
  virtual BOOL SetTabIcon(int iTab, UINT uiIcon);
  virtual BOOL IsTabIconOnly(int iTab) const;
  virtual BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE, BOOL bAlwaysShowToolTip = FALSE);
  virtual BOOL SetTabHicon(int iTab, HICON hIcon);
  virtual HICON GetTabHicon(int iTab) const;
  virtual COLORREF GetTabBkColor(int iTab) const;
  virtual BOOL SetTabBkColor(int iTab, COLORREF color = (COLORREF)-1);
  virtual COLORREF GetTabTextColor(int iTab) const;
  virtual BOOL SetTabTextColor(int iTab, COLORREF color = (COLORREF)-1);
  virtual int GetTabNaturalWidth(int iTab) const;
  virtual BOOL IsTabDetachable(int iTab) const;
  virtual BOOL EnableTabDetach(int iTab, BOOL bEnable);

  // ---- Renaming in place ----
  virtual BOOL StartRenameTab(int iTab);
  virtual BOOL RenameTab();
  virtual BOOL OnRenameTab(int /*iTab*/, CString& /*strNewName*/) { return TRUE; }
  virtual void EnableInPlaceEdit(BOOL bEnable) = 0;
  virtual void AdjustTabTextRect(CRect& rectLabel) = 0;
  CEdit* GetInPlaceEdit() const { return m_renameEdit.GetEdit(); }
  int GetRenamedTab() const { return m_renameEdit.GetTab(); }

  // ---- The active tab ----
  int GetActiveTab() override { return m_iActiveTab; }
  int GetActiveTabIndex() const { return m_iActiveTab; }
  virtual CWnd* GetActiveWnd() const;
  virtual BOOL SetActiveTab(int iTab) = 0;
  virtual int GetTabFromPoint(CPoint& pt) const;
  virtual int GetTabFromHwnd(HWND hwnd) const;
  virtual int GetTabByID(int id) const;
  virtual BOOL EnsureVisible(int /*iTab*/) { return FALSE; }
  virtual void SetActiveTabColor(COLORREF clr);
  virtual void SetActiveTabTextColor(COLORREF clr);
  virtual COLORREF GetActiveTabColor() const;
  virtual COLORREF GetActiveTabTextColor() const;
  virtual void GetImageSize(CSize& size) const { size = m_sizeImage; }
  virtual CImageList* GetImageList() const;
  virtual BOOL HasImage(int iTab) const;
  virtual void SetBorderWidth(int nBorderWidth, BOOL bRepaint = TRUE);
  virtual int GetBorderWidth() const { return m_nTabsHeight < 1 ? 0 : m_nTabBorderSize; }
  virtual CWnd* FindTargetWnd(const CPoint& pt) = 0;
  virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
  virtual CWnd* FindVisibleTabFrom(int iStart, int& iTab) const;
  CWnd* GetFirstVisibleTab(int& iTab) const { return FindVisibleTabFrom(0, iTab); }
  virtual CWnd* GetLastVisibleTab(int& iTab) const;
  virtual void SwapTabs(int nFisrtTabID, int nSecondTabID);
  virtual void MoveTab(int nSource, int nDest);
  virtual void GetMaxWndSize(CSize& size) const;
  virtual void OnTabsChanged() {}
  virtual void NotifyActiveTabChanged(int iIndex);
  virtual LRESULT NotifyActiveTabChanging(int iIndex);
  virtual void SetStripLocation(int nLocation);
  int GetLocation() const { return m_location; }
  virtual BOOL IsTabVisible(int iTab) const;
  virtual BOOL HasFlatTabs() const { return FALSE; }
  virtual BOOL HasActiveTabCloseButton() const { return FALSE; }
  virtual BOOL HasOneNoteTabs() const { return FALSE; }
  virtual BOOL HasVS2005Tabs() const { return FALSE; }
  virtual BOOL HasRoundedTabs() const { return FALSE; }
  virtual BOOL HasFlatFrame() const { return FALSE; }
  virtual BOOL IsInPlaceEdit() const { return m_bIsInPlaceEdit; }
  virtual int GetFirstVisibleTabNum() const { return -1; }
  virtual BOOL IsHidingSingleTab() const { return m_bHideSingleTab; }
  virtual void SetHideSingleTab(BOOL bHide = TRUE);
  virtual BOOL IsColored() const;
  virtual BOOL OnTabDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
  virtual DROPEFFECT OnTabDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
  virtual void OnTabDragLeave() {}
  virtual DROPEFFECT OnTabDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
  virtual void CleanUp();
  virtual int ResolveTabIndex(int iTab) const { return iTab == -1 ? m_iActiveTab : iTab; }
  virtual CWnd* CreateWrapper(CWnd* pWndToWrap, LPCSTR lpszTabLabel, BOOL bDetachable);
  virtual void InitAutoColors();
  virtual BOOL ActivatesOnButtonUp() const { return m_bActivateOnBtnUp; }

  void InvalidateTab(int iTab);
  void EnableAutoColor(BOOL bEnable = TRUE);
  BOOL IsAutoColor() const { return m_bIsAutoColor; }
  void SetAutoColorList(const std::vector<COLORREF>& colours);
  const std::vector<COLORREF>& GetAutoColorList() const { return m_arAutoColors; }
  BOOL EnableCustomToolTips(BOOL bEnable = TRUE);
  void SetLabelNoPrefix(BOOL bNoPrefix = TRUE, BOOL bRepaint = TRUE);
  BOOL ReorderTabs(const std::vector<int>& order);
  void DropImageLists();
  int FindTabByBarID(int nBarID, CKitTabInfo*& pTab) const;

  // ---- Options ----
  void SetDockingBarWrapperRTC(CRuntimeClass* pRTC) { m_pDockingBarWrapperRTC = pRTC; }
  void SetDockSiteFrame(CWnd* pFrame) { m_pDockSite = pFrame; }
  CWnd* GetDockSiteFrame() const { return m_pDockSite; }
  void SetActivateLastVisibleTab(BOOL b) { m_bActivateLastVisibleTab = b; }
  void EnableActivateOnRightClick(BOOL b) { m_bActivateTabOnRightClick = b; }
  void SetActivateOnButtonUp(BOOL b) { m_bActivateOnBtnUp = b; }
  void SetHideInactiveWindows(BOOL b) { m_bHideInactiveWnd = b; }
  void SetAutoDestroyWindows(BOOL b) { m_bAutoDestroyWindow = b; }
  void SetDialogControl(BOOL b) { m_bIsDlgControl = b; }
  const std::vector<CKitRestoredTabInfo>& GetRestoredTabs() const { return m_lstRestoredTabInfo; }
  int GetRestoredActiveTab() const { return m_nRestoredActiveTabID; }
  int GetRestoredLocation() const { return m_nRestoredLocation; }
  int GetPreviousActiveTab() const { return m_iPrevActiveTab; }
  BOOL IsUserActivation() const { return m_bUserSelectedTab; }
  BOOL IsTracking() const { return m_bTrackSelectedTab; }
  CToolTipCtrl* GetTabToolTip() const { return m_pToolTip; }
  const CKitTabInfo* GetTabInfo(int iTab) const { return IsValidTab(iTab) ? m_arTabs[iTab] : nullptr; }
  static CKitTabToolTipInfo& GetToolTipInfo();

  // ---- CKitLookTabWnd answers ----
  CWnd* GetLookWnd() override { return this; }
  CRect GetTabRect(int iTab) override;
  CRect GetTabsArea() override;
  CString GetTabLabel(int iTab) override;
  COLORREF GetTabBkColor(int iTab) override { return const_cast<const CKitBaseTabWnd*>(this)->GetTabBkColor(iTab); }
  CSize GetTabImageSize(int iTab) override;
  void DrawTabImage(CDC* pDC, int iTab, CPoint ptTopLeft) override;
  int GetTabsHeight() override { return m_nTabsHeight; }
  BOOL IsLocationBottom() override { return m_location == LOCATION_BOTTOM; }
  BOOL IsHiddenPrefix() override { return m_bLabelNoPrefix; }
  BOOL IsDialogControl() override { return m_bIsDlgControl; }
  BOOL IsFlatTab() override { return HasFlatTabs(); }
  BOOL IsActiveTabCloseButton() override { return HasActiveTabCloseButton(); }
  BOOL IsOneNoteStyle() override { return HasOneNoteTabs(); }
  BOOL IsVS2005Style() override { return HasVS2005Tabs(); }
  CRect GetTabCloseButtonRect() override { return m_rectCloseButton; }
  BOOL IsTabCloseButtonHighlighted() override { return m_bTabCloseButtonHighlighted; }
  BOOL IsTabCloseButtonPressed() override { return m_bTabCloseButtonPressed; }

 protected:
  BOOL IsValidTab(int iTab) const { return iTab >= 0 && iTab < m_iTabsNum; }
  void CloseInPlaceEdit();
  // Sends a registered message to the parent and then to the top frame when that is another
  // window; the first non-zero answer.
  LRESULT SendToParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam, BOOL bStopAtNonZero);
  CWnd* GetTopFrame() const;
  void ResetToolTipTool(CKitTabInfo* pTab);
  // Activation by a click on tab iTab through the strip (left or right button); FALSE when
  // the parent refused.
  BOOL ActivateByClick(int iTab);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnDestroy();
  virtual void OnSysColorChange();
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnCancelMode();
  virtual BOOL OnNeedToolTipText(NMHDR* pNMH);

  CWnd* m_pDockSite = nullptr;
  BOOL m_bActivateLastVisibleTab = FALSE;
  BOOL m_bActivateTabOnRightClick = FALSE;
  int m_location = LOCATION_BOTTOM;
  std::vector<CKitTabInfo*> m_arTabs;
  int m_iTabsNum = 0;
  int m_iActiveTab = -1;
  int m_iTabBeforeDrag = -1;
  CImageList m_Images;
  HIMAGELIST m_hImageList = nullptr;
  CSize m_sizeImage{0, 0};
  CToolTipCtrl* m_pToolTip = nullptr;
  CToolTipCtrl* m_pToolTipClose = nullptr;
  BOOL m_bCustomToolTips = FALSE;
  int m_iCurTab = -1;
  int m_nNextTabID = 1;
  int m_nTabBorderSize = 2;
  int m_nTabsHeight = 0;
  BOOL m_bAutoDestroyWindow = FALSE;
  BOOL m_bHideInactiveWnd = TRUE;
  int m_iHighlighted = -1;
  int m_iPressed = -1;
  BOOL m_bActivateOnBtnUp = FALSE;
  BOOL m_bHideSingleTab = FALSE;
  COLORREF m_clrActiveTabBk = (COLORREF)-1;
  COLORREF m_clrActiveTabFg = (COLORREF)-1;
  CBrush m_brActiveTab;
  CFont m_fntTabs;
  CFont m_fntTabsBold;
  BOOL m_bLabelNoPrefix = FALSE;
  BOOL m_bIsDlgControl = FALSE;
  // The box of the tab renamed in place.
  CKitTabRenameEdit m_renameEdit;
  BOOL m_bIsInPlaceEdit = FALSE;
  BOOL m_bTrackSelectedTab = FALSE;
  CPoint m_ptStartDrag;
  int m_nTabMouseOffset = 0;
  std::vector<CKitRestoredTabInfo> m_lstRestoredTabInfo;
  int m_nRestoredActiveTabID = 0;
  int m_nRestoredLocation = 0;
  CRuntimeClass* m_pDockingBarWrapperRTC = nullptr;
  CKitTabDropTarget m_DropTarget;
  std::vector<COLORREF> m_arAutoColors;
  BOOL m_bIsAutoColor = FALSE;
  BOOL m_bIsDefaultAutoColor = TRUE;
  int m_iPrevActiveTab = -1;
  BOOL m_bSetActiveTabFired = FALSE;
  BOOL m_bUserSelectedTab = FALSE;
  BOOL m_bWindowPosChanged = FALSE;
  BOOL m_bTabCloseButtonHighlighted = FALSE;
  BOOL m_bTabCloseButtonPressed = FALSE;
  CRect m_rectCloseButton;
  int m_iTabToActivate = -1;  // pressed for activation on button-up
};
