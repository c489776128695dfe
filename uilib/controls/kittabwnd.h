// CKitTabWnd: the library's tab window with a strip of tabs in one of eight styles at the top
// or the bottom, optional scroll, first/last, close and documents-menu buttons, a horizontal
// scroll bar sharing a flat strip, an optional resize edge, and the window area where the
// active tab's window is shown.
#pragma once

#include <map>

#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/controls/kittabbutton.h"
#include "uilib/controls/kittabdocumentsmenu.h"
#include "uilib/controls/kittabresizetracker.h"
#include "uilib/controls/kittabsharedscrollbar.h"
#include "uilib/controls/kittabstriplayout.h"

class CKitTabWnd : public CKitBaseTabWnd {
  DECLARE_DYNCREATE(CKitTabWnd)
 public:
  // Style codes.
  enum Style {
    STYLE_3D = 0,
    STYLE_FLAT = 1,
    STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
    STYLE_3D_SCROLLED = 3,
    STYLE_3D_ONENOTE = 4,
    STYLE_3D_VS2005 = 5,
    STYLE_3D_ROUNDED = 6,
    STYLE_3D_ROUNDED_SCROLL = 7,
  };
  enum ResizeMode { RESIZE_NO = 0, RESIZE_VERT = 1, RESIZE_HORIZ = 2 };

  static constexpr int kTextMargin = CKitTabStripLayout::kTextMargin;
  static constexpr int kImageMargin = CKitTabStripLayout::kImageMargin;
  static constexpr int kScrollStep = CKitTabStripLayout::kScrollStep;
  static constexpr int kSplitterWidth = CKitTabStripLayout::kSplitterWidth;
  static constexpr int kResizeEdge = CKitTabStripLayout::kResizeEdge;
  static constexpr int kButtonSpacing = CKitTabStripLayout::kButtonSpacing;
  static constexpr int kAutoRepeat = 50;
  // Commands of the documents menu: -100 - tab index.
  static constexpr int kFirstDocumentsMenuCmd = CKitTabDocumentsMenu::kFirstCmd;

  // Registered messages to the parent.
  static UINT MsgGetDragBounds();      // "KITM_GETDRAGBOUNDS"
  static UINT MsgDragComplete();       // "KITM_ON_DRAGCOMPLETE"
  static UINT MsgHScroll();            // "KITM_ON_HSCROLL"
  static UINT MsgTabGroupMouseMove();  // "KITM_ON_TABGROUPMOUSEMOVE"
  static UINT MsgMoveTabComplete();    // "KITM_ON_MOVETABCOMPLETE"
  static UINT MsgCancelTabMove();      // "KITM_ON_CANCELTABMOVE"

  CKitTabWnd();
  ~CKitTabWnd() override;

  BOOL Create(int style, const RECT& rect, CWnd* pParentWnd, UINT nID, int location = LOCATION_BOTTOM,
              BOOL bCloseBtn = FALSE);
  BOOL ModifyTabStyle(int style);
  void GetWndArea(CRect& rect) const { rect = m_rectWndArea; }
  void SetResizeMode(int mode);
  int GetResizeMode() const { return m_ResizeMode; }
  void EnableTabDocumentsMenu(BOOL bEnable = TRUE);
  BOOL IsTabDocumentsMenu() const { return m_bTabDocumentsMenu; }
  BOOL HasHiddenTabs() const { return m_strip.HasHiddenDocuments(); }
  void SetHideEmptyStrip(BOOL bHide);
  void SetBoldActiveTab(BOOL bBold);
  void SetHideSingleTab(BOOL bHide = TRUE) override;
  void SetFrameDrawing(BOOL bDraw) { m_bDrawFrame = bDraw; }
  void SetFlatFrame(BOOL bFlat) { m_bFlatFrame = bFlat; }
  void SetDrawNoErase(BOOL b) { m_bNoEraseBkgnd = b; }
  void SetResizeWindows(BOOL b) { m_bAutoSizeWindow = b; }
  void SetMDIFrameLine(BOOL b) { m_bIsMDITabbedGroup = b; }
  // As a tab group of the MDI client area: whether it holds the active document, and the
  // icons already put into its image list (small-icon handle -> image index).
  BOOL IsActiveInMDITabGroup() const { return m_bIsActiveInMDITabGroup; }
  void SetActiveInMDITabGroup(BOOL bActive) { m_bIsActiveInMDITabGroup = bActive; }
  std::map<HICON, int>& GetMDIGroupIconMap() { return m_mapMDIGroupIcons; }
  void SetActiveTabCloseButton(BOOL b);
  static HICON GetDocumentsMenuIcon(UINT uiCmdID);
  void UpdateButtonImages();
  // The strip button list in creation order and the buttons themselves.
  CKitTabButton& GetScrollLeftButton() { return m_btnScrollLeft; }
  CKitTabButton& GetScrollRightButton() { return m_btnScrollRight; }
  CKitTabButton& GetScrollFirstButton() { return m_btnScrollFirst; }
  CKitTabButton& GetScrollLastButton() { return m_btnScrollLast; }
  CKitTabButton& GetCloseButton() { return m_btnClose; }
  const std::vector<HWND>& GetButtons() const { return m_lstButtons; }
  int GetScrollOffset() const { return m_strip.GetOffset(); }
  int GetMaxScrollOffset() const { return m_strip.GetMaxOffset(); }
  int GetTabsTotalWidth() const { return m_strip.GetTotalWidth(); }
  CScrollBar& GetSharedScrollBar() { return m_sharedScroll.GetBar(); }
  const CRect& GetSplitterRect() const { return m_sharedScroll.GetSplitterRect(); }
  const CRect& GetResizeEdgeRect() const { return m_rectResize; }
  int GetSharedScrollBarWidth() const { return m_sharedScroll.GetWidth(); }
  int GetStyleCode() const { return m_nStyle; }

  // ---- Overrides of the base ----
  BOOL IsPtInTabArea(CPoint point) const override;
  void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
  BOOL SetImageList(HIMAGELIST hImageList) override;
  BOOL SetImageListFromBitmap(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255)) override;
  void RecalcTabsHeight() override;
  int GetTabsHeight() override;
  void GetTabsRect(CRect& rect) const override { rect = m_rectTabsArea; }
  void RecalcLayout() override;
  void EnableInPlaceEdit(BOOL bEnable) override;
  void AdjustTabTextRect(CRect& rectLabel) override;
  BOOL SetActiveTab(int iTab) override;
  int GetTabFromPoint(CPoint& pt) const override;
  BOOL EnsureVisible(int iTab) override;
  CWnd* FindTargetWnd(const CPoint& pt) override;
  void SwapTabs(int nFisrtTabID, int nSecondTabID) override;
  void MoveTab(int nSource, int nDest) override;
  BOOL HasFlatTabs() const override { return m_bFlat; }
  BOOL HasActiveTabCloseButton() const override { return m_bActiveTabCloseButton; }
  BOOL HasOneNoteTabs() const override { return m_bIsOneNoteStyle; }
  BOOL HasVS2005Tabs() const override { return m_bIsVS2005Style; }
  BOOL HasRoundedTabs() const override { return m_bLeftRightRounded; }
  BOOL HasFlatFrame() const override { return m_bFlatFrame; }
  int GetFirstVisibleTabNum() const override { return m_strip.GetFirstVisibleTab(); }
  DROPEFFECT OnTabDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnTabDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Added operations ----
  virtual void RecalcTabRects();
  virtual void AdjustTabsScroll();
  virtual void PlaceSharedScrollBar();
  virtual BOOL IsTabFeatureEnabled() const { return TRUE; }
  virtual void OnShowTabDocumentsMenu(CPoint point);
  virtual CWnd* GetMDIClientParent() const;
  virtual void DrawTab(CDC* pDC, CKitTabInfo* pTab, BOOL bActive);
  virtual void DrawTabUnclipped(CDC* pDC, CKitTabInfo* pTab, BOOL bActive);
  virtual void DrawResizeTracker(const CRect& rectNew, const CRect& rectOld);
  void SyncSharedScrollBar(SCROLLINFO* pInfo = nullptr);
  // Slanted styles: one-note, VS2005 or rounded.
  BOOL IsSlanted() const { return m_bIsOneNoteStyle || m_bIsVS2005Style || m_bLeftRightRounded; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSysColorChange() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnCancelMode() override;
  void OnPaint();
  void OnSize();
  void OnMouseMove(UINT nFlags, CPoint point);
  BOOL OnSetCursor();
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnUpdateToolTips(UINT nTypes);

  // The strip's layout as the window's style and state have it.
  CKitTabStripLayout::Options StripOptions() const;
  // The tabs' places as they stand.
  std::vector<CKitTabStripLayout::TabPlace> TabPlaces() const;
  void PlaceButtons(const CKitTabStripLayout::Areas& areas);
  void RefreshScrollButtons();
  void SuppressActiveScrollBar();
  void EndResizeTracking(BOOL bCancelled);
  void ActivateMDIChildOfTab(int iTab);
  BOOL IsStripHidden() const;
  CFont* GetTabFont(BOOL bActive);

  int m_nStyle = STYLE_3D;
  BOOL m_bFlat = FALSE;
  BOOL m_bIsOneNoteStyle = FALSE;
  BOOL m_bIsVS2005Style = FALSE;
  BOOL m_bLeftRightRounded = FALSE;
  BOOL m_bSharedScroll = FALSE;
  BOOL m_bScroll = FALSE;
  BOOL m_bCloseBtn = FALSE;
  CRect m_rectTabsArea;
  CRect m_rectWndArea;
  // The scroll bar sharing a flat strip.
  CKitTabSharedScrollBar m_sharedScroll;
  CKitTabButton m_btnScrollLeft;
  CKitTabButton m_btnScrollRight;
  CKitTabButton m_btnScrollFirst;
  CKitTabButton m_btnScrollLast;
  CKitTabButton m_btnClose;
  std::vector<HWND> m_lstButtons;
  // Where the tabs go and how far they are scrolled.
  CKitTabStripLayout m_strip;
  BOOL m_bFlatFrame = TRUE;
  BOOL m_bAutoSizeWindow = TRUE;
  BOOL m_bNoEraseBkgnd = FALSE;
  BOOL m_bIsMDITabbedGroup = FALSE;
  BOOL m_bIsActiveInMDITabGroup = FALSE;
  std::map<HICON, int> m_mapMDIGroupIcons;
  BOOL m_bDrawFrame = TRUE;
  BOOL m_bHideNoTabs = FALSE;
  BOOL m_bIsActiveTabBold = FALSE;
  BOOL m_bActiveTabCloseButton = FALSE;
  CRect m_rectCurrClip;
  BOOL m_bTabDocumentsMenu = FALSE;
  int m_ResizeMode = RESIZE_NO;
  CRect m_rectResize;
  // The drag of the resize edge.
  CKitTabResizeTracker m_resizeTracker;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CKitBaseTabWnd::Create;
};
