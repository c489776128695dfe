// CKitPopupMenuBar: the item bar inside every popup menu window. It imports its items from a
// menu handle (separators collapsed, sub-menus as id -1, rarely used commands hidden with their
// mnemonics kept), exports them back, lays them out one under the other in columns, tracks the
// highlighted item under the mouse and the keyboard, opens and closes sub-menus after the
// system's menu delay, and turns a chosen item into a command for the menu's message window.
// In palette mode it is a plain grid of image buttons instead.
#pragma once

#include <map>

#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitPopupMenu;
class CKitToolbarMenuButton;

class CKitPopupMenuBar : public CKitToolBar {
  DECLARE_SERIAL(CKitPopupMenuBar)
  friend class CKitPopupMenu;

 public:
  CKitPopupMenuBar();
  ~CKitPopupMenuBar() override;

  // ---- Own operations, in slot order ----
  virtual CSize GetCurrentMenuImageSize() const;
  // Rebuilds the items from the menu; FALSE (and no items) for a null handle.
  virtual BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
  // A new menu of the items (the caller owns it).
  virtual HMENU ExportToMenu() const;
  virtual void CloseDelayedSubMenu();
  virtual void RestoreDelayedSubMenu();
  virtual BOOL HasRibbonPanel() const { return FALSE; }
  virtual BOOL IsRibbonPanelArea(CPoint /*point*/) const { return FALSE; }
  // The ribbon panel the bar shows is in menu mode (its rows drawn and clicked as menu rows).
  virtual BOOL IsRibbonPanelMenuMode() const { return FALSE; }

  void ScheduleSubmenuOpen(CKitToolbarMenuButton* pItem, int nFactor = 1);
  void InvokeMenuCommand(UINT uiCmdId, const CKitToolbarButton* pMenuItem);
  void SetInCommand(BOOL bInCommand = TRUE);
  BOOL IsInCommand() const { return m_bInCommand; }
  // The item bar of a parent menu (nearest first), or the toolbar that opened the outermost
  // menu, whose client area holds the screen point; null for none.
  CKitToolBar* FindDestBar(CPoint ptScreen);
  BOOL LoadOriginalItems(UINT uiResID);
  // Takes one item out (and deletes it) without the toolbar's joining of separators.
  BOOL RemoveItemOnly(int iIndex);

  // ---- Toolbar operations ----
  CSize CalcSize(BOOL bVertDock) override;
  void AdjustLocations() override;
  void AdjustLayout() override;
  void AdjustLayoutNow() override;
  void SetButtonStyle(int iIndex, UINT nStyle) override;
  BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
  void DoPaint(CDC* pDC) override;
  int SetHotButton(int iHot) override;
  int HitTest(CPoint point) override;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override;
  BOOL OnKey(UINT nChar) override;
  BOOL TranslateChar(UINT /*nChar*/) override { return FALSE; }
  CWnd* GetCommandTarget() const override;
  // A tracked menu hands its choice back to the code that tracks it, which handles it: its
  // items keep the states the menu gave them and are not disabled for want of a handler.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void OnFillBackground(CDC* pDC) override;
  BOOL HighlightDisabledItems() const override { return FALSE; }
  // The item under the point gives its own tooltip (the show-all item's "Expand (Ctrl+Down)");
  // an item that gives none answers its command and shows no tip. A palette is a toolbar.
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  // The frame is not asked for the texts of menu items.
  BOOL OnUserToolTip(CKitToolbarButton* /*pButton*/, CString& /*strTTText*/) const override { return FALSE; }
  BOOL AllowShowOnList() override { return FALSE; }

  // ---- Customization: drops between the items ----
  // The index a dropped item goes in at, with its marker: a strip 6 pixels high centred on the
  // top of the first item not above the point (on its bottom, with the next index, when the
  // point is in its lower half), 6 pixels above the client bottom past the last item, the top
  // strip of an empty bar. A palette takes no drops (-1).
  int FindDropIndex(CPoint point, CRect& rectDrag) const override;
  // An I turned on its side across the marker.
  void DrawDragMarker(CDC* pDC) override;
  // Where an item goes in before (or after) the item: the item's rectangle; after the last item
  // of a palette row, the 5-pixel strip below it to the client's right edge.
  CRect GetButtonInsertRect(const CKitToolbarButton* pButton, BOOL bAfter) const;

  // ---- What the looks ask ----
  BOOL IsPopupMenuBar() override { return TRUE; }
  BOOL IsDropDownListMenuBar() override { return m_bDropDownListMode; }
  BOOL IsPaletteMenu() override { return m_bPaletteMode; }
  CSize GetMenuImageSize() override { return GetCurrentMenuImageSize(); }
  int GetLookBarKind() override { return KitBarOther; }

  // ---- State ----
  CKitPopupMenu* GetParentPopup() const;
  int GetHighlighted() const { return m_Tracker.HighlightedIndex(); }
  void SetHighlighted(int iIndex);
  UINT GetDefaultMenuId() const { return m_uiDefaultMenuCmdId; }
  BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
  int GetOffset() const { return m_iOffset; }
  // Sets the first visible row; a change lays the items out again.
  void SetOffset(int iOffset);
  const CArray<UINT, UINT>& GetColumns() const { return m_arColumns; }
  // The command a hidden rarely used item's mnemonic runs (0: none).
  UINT GetHiddenAccelerator(char ch) const;
  CKitToolbarMenuButton* GetDelayedOpenItem() const { return m_pDelayedPopupMenuButton; }
  CKitToolbarMenuButton* GetDelayedCloseItem() const { return m_pDelayedClosePopupMenuButton; }
  void SetMaxWidth(int nMaxWidth) { m_iMaxWidth = nMaxWidth; }
  void SetMinWidth(int nMinWidth) { m_iMinWidth = nMinWidth; }
  int GetMaxWidth() const { return m_iMaxWidth; }

  // The process-wide sub-menu delay in milliseconds, read from "MenuShowDelay" on first use.
  static int GetSubmenuDelay();
  // Forgets the delay so that the next menu reads it again.
  static void ResetSubmenuDelay() { s_nSubmenuDelay = -1; }
  // Index of the last chosen item (-1: the choice had none).
  static int GetLastCommandIndex() { return s_iLastCommandIndex; }

  // Timers of the bar.
  static constexpr UINT kTimerOpen = 1;
  static constexpr UINT kTimerClose = 2;
  static constexpr UINT kTimerAccFocus = 20;

  UINT m_uiDefaultMenuCmdId = 0;
  CKitToolBar* m_pRelatedToolbar = nullptr;
  BOOL m_bPaletteMode = FALSE;
  int m_nPaletteRows = 1;
  BOOL m_bTrackMode = FALSE;
  BOOL m_bDropDownListMode = FALSE;
  int m_iDropDownPageSize = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnPaint();
  // The item bar has no non-client area of its own: the popup window draws the menu's border.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  // The index of the menu button whose sub-menu is open, or -1.
  int FindOpenedItem() const;
  // The next selectable item from iFrom in the direction; -1 when none.
  int FindSelectable(int iFrom, int iStep, BOOL bWrap) const;
  // Forwards a mouse message to the bar under the point (outside this bar's client area).
  BOOL ForwardMouse(UINT message, UINT nFlags, CPoint point);
  void RedrawItem(int iIndex);
  // Destroys the outermost popup of the chain.
  void CloseMenuChain();
  // Counts the command's use and posts it: through the popup's message window, else to the
  // user tools, else to the owner.
  void PostMenuCommand(UINT uiCmdId);

  CKitToolbarMenuButton* m_pDelayedPopupMenuButton = nullptr;
  CKitToolbarMenuButton* m_pDelayedClosePopupMenuButton = nullptr;
  BOOL m_bFirstClick = TRUE;
  BOOL m_bFirstMove = TRUE;
  int m_iOffset = 0;
  int m_xSeparatorOffsetLeft = 0;
  int m_xSeparatorOffsetRight = 0;
  BOOL m_bAreAllCommandsShown = TRUE;
  int m_iMaxWidth = -1;
  int m_iMinWidth = -1;
  CArray<UINT, UINT> m_arColumns;
  std::map<char, UINT> m_HiddenItemsAccel;
  BOOL m_bInCommand = FALSE;
  BOOL m_bClickOutsideItem = TRUE;
  BOOL m_bPaging = FALSE;

  static int s_nSubmenuDelay;
  static int s_iLastCommandIndex;
};
