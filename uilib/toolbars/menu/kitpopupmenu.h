// CKitPopupMenu: the window of one open menu (a menu title's drop-down, a toolbar drop-down, a
// sub-menu or a context menu): a borderless top-most popup frame hosting the item bar (id 1).
// It places itself against the monitor's work area, draws the shadow captured from the screen
// and the border through the look, scrolls when it is taller than the screen, closes itself and
// its parent menus at the right moments and tells the owning frame when it opens and closes.
// The object deletes itself after its window is gone.
//
// Menus form chains: a sub-menu's parent button sits in the item bar of its parent popup. The
// owning frame's pre-translation sends the keys typed while a menu is open to the active popup.
#pragma once

#include "platform/app/frame.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kitscrollbar.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenulayout.h"
#include "uilib/toolbars/menu/kitpopupmenuscroll.h"

class CKitToolbarMenuButton;
class CKitBaseRibbonElement;
class CKitControlBar;
class CToolTipCtrl;
class CKitPopupMenu;

// What a popup asks of the frame that owns it. The library frames answer through these entries
// (each has one installer); a missing entry accepts the popup, does nothing on close, draws no
// image and refuses a tear-off bar.
struct KitPopupMenuFrameHooks {
  // The frame may refuse to show the popup (null: the frame is told no popup is active).
  BOOL (*pfnShowPopupMenu)(CFrameWnd* pFrame, CKitPopupMenu* pMenu) = nullptr;
  void (*pfnOnClosePopupMenu)(CFrameWnd* pFrame, CKitPopupMenu* pMenu) = nullptr;
  // Draws a menu item's image when the item has none of its own; TRUE when drawn.
  BOOL (*pfnOnDrawMenuImage)(CFrameWnd* pFrame, CDC* pDC, const CKitToolbarButton* pButton,
                             const CRect& rectImage) = nullptr;
  // Accepts (TRUE) or refuses a bar torn off a menu.
  BOOL (*pfnOnTearOffMenu)(CFrameWnd* pFrame, CKitPopupMenu* pMenu, CKitControlBar* pBar) = nullptr;
  // The frame's control bar with the id, or null.
  CKitControlBar* (*pfnGetControlBar)(CFrameWnd* pFrame, UINT nID) = nullptr;
  // The application's recent-file list: the display name of entry j ("" when empty), FALSE
  // past the list's end; null: the application keeps none.
  BOOL (*pfnGetRecentFile)(int j, CString& strDisplayName) = nullptr;
};
extern KitPopupMenuFrameHooks g_KitPopupMenuFrameHooks;

// What a popup tells the ribbon element that opened it (the ribbon library installs both): the
// element hears of the popup when it opens and with null when it closes, and, after a popup
// that closed itself (a command ran, the user clicked elsewhere), that it is closed.
struct KitPopupMenuRibbonHooks {
  void (*pfnSetDroppedDownMenu)(CKitBaseRibbonElement* pElement, CKitPopupMenu* pMenu) = nullptr;
  void (*pfnOnPopupMenuClosed)(CKitBaseRibbonElement* pElement) = nullptr;
};
extern KitPopupMenuRibbonHooks g_KitPopupMenuRibbonHooks;

class CKitPopupMenu : public CMiniFrameWnd {
  DECLARE_SERIAL(CKitPopupMenu)
  friend class CKitContextMenuManager;
  friend class CKitPopupMenuBar;
  friend class CKitToolbarMenuButton;
  friend class CKitToolbarSystemMenuButton;

 public:
  using DROP_DIRECTION = CKitPopupMenuLayout::DROP_DIRECTION;
  using enum CKitPopupMenuLayout::DROP_DIRECTION;
  using MENUAREA_TYPE = CKitPopupMenuLayout::MENUAREA_TYPE;
  using enum CKitPopupMenuLayout::MENUAREA_TYPE;
  enum ANIMATION_TYPE { NO_ANIMATION = 0, UNFOLD = 1, SLIDE = 2, FADE = 3, SYSTEM_DEFAULT_ANIMATION = 999 };

  CKitPopupMenu();
  ~CKitPopupMenu() override;

  // ---- Operations of this class, in slot order ----
  virtual CKitPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
  virtual BOOL IsInCommand() { return m_wndMenuBar.IsInCommand(); }
  virtual BOOL IsIdle() { return m_bAnimationIsDone && !m_scroll.IsScrolling(); }
  // The parent button's window and its rectangle there; null without a parent button.
  virtual CWnd* GetParentArea(CRect& rectParentBtn);
  virtual BOOL CloseWithParent() { return FALSE; }
  virtual void SaveItemsToParentButton();
  virtual BOOL CreateAccessibleMenu();
  virtual BOOL IsScrollUpAvailable();
  virtual BOOL IsScrollDownAvailable();
  virtual void DrawPopupFrame(CDC* pDC);
  virtual void DrawAnimationFrame(CDC* pDC);
  virtual BOOL InitMenuBar();
  virtual BOOL TearOff(CPoint point);
  virtual CKitControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName);
  virtual void OnChooseItem(UINT /*uidCmdID*/) {}
  virtual void OnChangeHot(int /*nHot*/) {}
  virtual BOOL IsFloaty() const { return FALSE; }
  virtual int GetBorderSize() const;
  virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);

  // ---- Class library operations ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;
  void RecalcLayout(BOOL bNotify = TRUE) override;

  // ---- The chain ----
  static BOOL ActivatePopupMenu(CFrameWnd* pTopFrame, CKitPopupMenu* pPopupMenu);
  void CloseMenu(BOOL bSetFocusToBar = FALSE);
  CKitPopupMenu* GetParentPopupMenu() const;
  CKitToolBar* GetParentToolBar() const;
  CKitToolbarMenuButton* GetSelectedMenuButton();
  CKitToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
  BOOL HasParentButton() const { return m_pParentBtn != nullptr; }
  static CKitPopupMenu* GetActiveMenu() { return s_pActivePopupMenu; }
  static void SetActiveMenu(CKitPopupMenu* pMenu) { s_pActivePopupMenu = pMenu; }
  CWnd* GetMessageWnd() const { return m_pMessageWnd; }
  void SetMessageWnd(CWnd* pWnd) { m_pMessageWnd = pWnd; }
  // The frame that owns the chain: the top-level frame of the parent window.
  CFrameWnd* GetTopLevelFrame() const;

  // ---- Items (forwarded to the item bar) ----
  int InsertItem(const CKitToolbarMenuButton& button, int iInsertAt = -1);
  int InsertSeparator(int iInsertAt = -1);
  BOOL RemoveItem(int iIndex);
  void RemoveAllItems();
  int GetMenuItemCount() const;
  CKitToolbarMenuButton* GetMenuItem(int iIndex) const;

  // ---- Commands, shadows, hit test ----
  BOOL PostCommand(UINT uiCommandID);
  void UpdateShadow(LPRECT lprectScreen = nullptr);
  static void UpdateAllShadows(LPRECT lprectScreen = nullptr);
  int HitTest(CPoint ptScreen);

  // ---- Interaction ----
  BOOL UpdateScrollButtons(BOOL bForce = FALSE);
  // In scroll-bar mode, while the menu scrolls: the scroll bar (made on first use) stands at
  // the items' right edge, its range the rows the items can scroll by, and the item bar pages
  // by the whole rows in view. A menu that no longer scrolls hides it.
  void UpdateScrollBar();
  // The tip "Drag to make this menu float" over the tear-off caption while it is shown (made
  // once, not while customizing), kept over the caption as the popup is laid out again.
  void UpdateTearOffTip();
  CToolTipCtrl* GetTearOffTip() const { return m_pTearOffTip; }
  BOOL IsScrollBarMode() const { return m_bShowScrollBar; }
  // The scroll bar of scroll-bar mode (no window until the menu first scrolls).
  CKitScrollBar& GetScrollBar() { return m_wndScrollBar; }
  BOOL ShowAllCommands();
  // The size drag of the resize bar; TRUE when it ended with the button's release.
  BOOL TrackResize();
  // A resize bar with a minimum size (cx 0: the height only); the minimum height gets room for
  // the bar. The vertical form sizes the height only.
  void EnableResize(CSize sizeMinResize);
  void EnableVertResize(int nMinHeight);
  BOOL IsResizable() const { return m_layout.IsResizable(); }
  CSize GetMinResizeSize() const { return m_layout.GetMinResizeSize(); }
  const CRect& GetResizeBarRect() const { return m_layout.GetResizeBarRect(); }
  // The resize bar's hit-test code under a screen point; HTNOWHERE off the bar.
  LRESULT ResizeHitTest(CPoint ptScreen) const;
  void EnableQuickCustomize();
  BOOL DestroyAccessibleMenu();
  void EnableScrolling(BOOL bEnable = TRUE) { m_layout.SetScrollable(bEnable); }
  void SetMaxHeight(int nMaxHeight) { m_layout.SetMaxHeight(nMaxHeight); }
  void SetAutoDestroy(BOOL bAutoDestroy = TRUE) { m_bAutoDestroy = bAutoDestroy; }
  void SetRightAlign(BOOL bRightAlign = TRUE) { m_bRightAlign = bRightAlign; }
  void SetParentRibbonElement(CKitBaseRibbonElement* pElem) { m_pParentRibbonElement = pElem; }
  CKitBaseRibbonElement* GetParentRibbonElement() const { return m_pParentRibbonElement; }
  static CKitPopupMenu* GetActiveFloatyMenu() { return nullptr; }
  void SetDropDirection(DROP_DIRECTION d) { m_layout.SetDropDirection(d); }
  DROP_DIRECTION GetDropDirection() const { return m_layout.GetDropDirection(); }
  BOOL IsScrollable() const { return m_layout.IsScrollable(); }
  BOOL IsClosedByEscape() const { return m_bIsClosedByEscape; }
  BOOL IsTearOffCaptionShown() const { return m_layout.IsTearOffCaptionShown(); }
  const CRect& GetTearOffCaptionRect() const { return m_layout.GetTearOffCaptionRect(); }
  const CRect& GetScrollUpRect() const { return m_layout.GetScrollUpRect(); }
  const CRect& GetScrollDownRect() const { return m_layout.GetScrollDownRect(); }
  int GetShadowSize() const { return m_iShadowSize; }
  CSize GetFinalSize() const { return m_layout.GetFinalSize(); }
  void SetQuickCustomizeType(BOOL bOn = TRUE) { m_bQuickCusomize = bOn; }
  // A toolbar-options menu (or its "Add or Remove Buttons" submenu before it is filled).
  BOOL IsQuickCustomize() const { return m_bQuickCusomize; }
  // The popup painted its shadow since it was last shown.
  BOOL IsShadowReady() const { return m_bShadowIsReady; }

  static ANIMATION_TYPE GetAnimationType(BOOL bNoSystem = FALSE);
  static void SetAnimationType(ANIMATION_TYPE type) { s_AnimationType = type; }
  static void SetAnimationSpeed(UINT nElapse) { s_AnimationSpeed = nElapse == 0 ? 15 : nElapse; }
  static UINT GetAnimationSpeed() { return s_AnimationSpeed; }

  // The command a track-mode menu chose last (the context-menu manager reads it).
  static UINT s_uiLastTrackCommand;
  // The registered accessibility messages.
  static UINT GetObjectMessage();
  static UINT AccHitTestMessage();
  static UINT AccGetStateMessage();
  // The show-all-commands switch of the menu bar (off); set while a menu shows all commands.
  static BOOL s_bShowAllCommands;
  // Timer ids.
  static constexpr UINT kTimerAnimation = 1;
  // The library's string of the tear-off caption's tip, and the tip's tool id.
  static constexpr UINT kStringTearOffTip = 16027;
  static constexpr UINT kTearOffTipTool = 1;
  static constexpr UINT kTimerScroll = 2;
  static constexpr UINT kScrollPeriod = 80;

 protected:
  // A popup whose item bar is the derived class's own (it creates the bar's window itself).
  explicit CKitPopupMenu(CKitPopupMenuBar& menuBar);

  // A palette of an ordinary toolbar closing: the keyboard it or its bar held goes back to the
  // active document frame (and so to its view), as after a menu; the bar takes no typing.
  void GiveKeysBackFromPalette();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAccHitTest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAccGetState(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  DECLARE_MESSAGE_MAP()

  BOOL IsRightAlign() const { return m_bRightAlign; }
  BOOL IsRTL() const;
  // The work area of the monitor nearest the point.
  static CRect WorkAreaAt(CPoint pt);
  void ScrollBy(int nRows);
  // Shows the items from row iOffset on: the items, the scroll bar and the scroll buttons follow.
  void ScrollTo(int iOffset);
  void OnScrollTimer();
  // Keeps the screen under the window (before it shows) for the shadow to darken.
  void CaptureScreenUnder();
  void KeyboardScroll();
  void AfterShowAll();

  BOOL m_bAutoDestroyParent = TRUE;
  CWnd* m_pMessageWnd = nullptr;
  CKitToolbarMenuButton* m_pParentBtn = nullptr;
  // The item bar: the popup's own, or the bar a derived popup hands to its constructor (a
  // palette of its own kind laid out and driven like the menu's items).
  CKitPopupMenuBar m_wndOwnMenuBar;
  CKitPopupMenuBar& m_wndMenuBar;
  // Where the window goes and how its inside is shared out.
  CKitPopupMenuLayout m_layout;
  HMENU m_hMenu = nullptr;
  CPoint m_ptLocation{0, 0};
  CPoint m_ptLocationInitial{0, 0};
  BOOL m_bAutoDestroy = TRUE;
  BOOL m_bTrackMode = FALSE;
  BOOL m_bRightAlign = FALSE;
  BOOL m_bShadowIsReady = FALSE;
  BOOL m_bInDestroy = FALSE;
  BOOL m_bCreating = FALSE;  // the window is being created: a failure is cleaned up by Create
  BOOL m_bLocked = FALSE;
  int m_nMaxWidth = -1;
  CString m_strCaption;
  CSize m_AnimSize{0, 0};
  BOOL m_bAnimationIsDone = TRUE;
  BOOL m_bDisableAnimation = FALSE;
  // The scroll button the cursor scrolls by.
  CKitPopupMenuScroll m_scroll;
  // Scroll-bar mode: a scroll bar scrolls the items instead of the scroll buttons, and the
  // item bar works as a drop-down list (a list popup sets it before it is created).
  BOOL m_bShowScrollBar = FALSE;
  CKitScrollBar m_wndScrollBar;
  int m_iShadowSize = 0;
  CBitmap m_bmpShadowRight;
  CBitmap m_bmpShadowBottom;
  CBitmap m_bmpScreenUnder;
  BOOL m_bInShadowUpdate = FALSE;
  // Tear-off.
  BOOL m_bTearOffTracking = FALSE;
  BOOL m_bIsTearOffCaptionActive = FALSE;
  // The tip over the tear-off caption, made the first time the caption is laid out.
  CToolTipCtrl* m_pTearOffTip = nullptr;
  // Resizing.
  BOOL m_bResizeTracking = FALSE;
  BOOL m_bQuickCusomize = FALSE;
  BOOL m_bSaveRecentlyUsed = FALSE;
  HMENU m_hAccessibleMenu = nullptr;
  BOOL m_bIsClosedByEscape = FALSE;
  CKitBaseRibbonElement* m_pParentRibbonElement = nullptr;
  // The popup is closed by CloseMenu (by what opened it), not by itself.
  BOOL m_bClosedByCloseMenu = FALSE;
  BOOL m_bAnimateRight = TRUE;
  BOOL m_bAnimateDown = TRUE;
  ULONGLONG m_ullAnimStart = 0;

  static ANIMATION_TYPE s_AnimationType;
  static UINT s_AnimationSpeed;
  static CKitPopupMenu* s_pActivePopupMenu;
};
