// CKitMenuBar: the frame's menu as a dockable toolbar whose buttons are the menu's titles. It
// follows the frame's current menu (the active document's, or the frame's default menu when no
// document is open), keeps the user's customised version of every menu in the menu hash while
// another one shows and in the registry under "ZADMenuBar" (one toolbar state per document
// template's menu, bar id = the menu's resource id, and one for the default menu, bar id 0). While
// the active MDI child is maximised the bar also carries the child's system-menu icon at its left
// end and the child's minimise, restore and close buttons at its right end.
//
// The bar answers the frame's key and mouse routing through its frame link (CKitFrameMenuLink):
// the frame hands it Alt and F10, asks it for Alt + letter and keeps no menu in its non-client
// area while the bar exists, so a key is never handled by both.
#pragma once

#include "platform/core/cstring.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

class CFrameWnd;
class CKitToolbarSystemMenuButton;
class CKitToolbarMenuButton;
class CHelpComboBoxButton;
class CDocTemplate;
class CMultiDocTemplate;

// The customization sheet's Menu page while it edits the bar: after the bar reloaded every menu
// from the resources it tells the page which template's menu to show (null: the default menu).
class CKitMenuBarPageLink {
 public:
  virtual ~CKitMenuBarPageLink() = default;
  virtual BOOL SelectFrameMenu(CDocTemplate* pTemplate, BOOL bSaveEdited) = 0;
};

class CKitMenuBar : public CKitToolBar {
  DECLARE_SERIAL(CKitMenuBar)
 public:
  CKitMenuBar();
  ~CKitMenuBar() override;

  // ---- Creation and the menus shown ----
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = 0xE806) override;
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x0800, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = 0xE806) override;
  // Shows the menu: the current buttons go to the menu hash under the old menu, and the new
  // menu's customised buttons come back from the hash, or the bar is built from the menu (always
  // with bForceUpdate). bDefault makes it the default menu as well.
  virtual void CreateFromMenu(HMENU hMenu, BOOL bDefault = FALSE, BOOL bForceUpdate = FALSE);
  // Rebuilds the original-items list (what the resource holds) from the menu resource; FALSE
  // when the workspace keeps no such lists.
  virtual BOOL BuildOriginalItems(UINT uiMenuResID);
  virtual void OnDefaultMenuLoaded(HMENU /*hMenu*/) {}
  void SetDefaultMenuResId(UINT uiResId) { m_uiDefMenuResId = uiResId; }
  UINT GetDefaultMenuResId() const { return m_uiDefMenuResId; }
  HMENU GetHMenu() const { return m_hMenu; }
  HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
  // The open Menu page (set and cleared by the page), or null.
  void SetMenuPage(CKitMenuBarPageLink* pPage) { m_pMenuPage = pPage; }
  CKitMenuBarPageLink* GetMenuPage() const { return m_pMenuPage; }
  // The frame given at creation.
  CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

  // The registered message "KITTOOLBAR_RESETMENU" the frame gets (wParam: the menu's resource id)
  // after the bar rebuilt a menu from its resource.
  static UINT GetResetMenuMessage();

  // ---- Maximised MDI child ----
  // Puts the child's system-menu button and window buttons on the bar (bMax) or takes them off.
  void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr, BOOL bRecalcLayout = TRUE);
  // Puts back the buttons of the active maximised child after a rebuild took them off.
  void RestoreMaximizeMode(BOOL bRecalcLayout = TRUE);
  BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
  int GetSystemButtonsCount() const { return m_nSystemButtonsNum; }
  CKitToolbarSystemMenuButton* GetSystemMenuButton() const;

  // ---- Floating bar ----
  // The side a floating, wrapped bar opens the title's menu to: 1 below, 2 above, 3 right,
  // 4 left; -1 when the bar is docked or has one row.
  int GetFloatPopupDirection(CKitToolbarMenuButton* pButton);

  // ---- Help combo box ----
  void EnableHelpCombobox(UINT uiID, LPCSTR lpszPrompt = nullptr, int nComboBoxWidth = 150);
  CHelpComboBoxButton* GetHelpCombobox() const;

  // ---- Library-wide switches ----
  static void SetShowAllCommands(BOOL bShowAllCommands = TRUE);
  static BOOL IsShowAllCommands();
  static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { s_bRecentlyUsedMenus = bOn; }
  static BOOL IsRecentlyUsedMenus() { return s_bRecentlyUsedMenus; }
  static void EnableMenuShadows(BOOL bEnable = TRUE) { s_bMenuShadows = bEnable; }
  static BOOL IsMenuShadows() { return s_bMenuShadows; }
  static CFont& GetMenuFont(BOOL bHorz = TRUE);
  // Searches the menu and its sub-menus for the command's item text.
  static BOOL FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText);
  // Gives every child frame of every document of the template the template's menu again.
  static void UpdateMDIChildrenMenus(CMultiDocTemplate* pTemplate);

  // ---- Overrides ----
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL RestoreOriginalState() override;
  void ResetAllImages() override;
  BOOL CanBeRestored() const override { return TRUE; }
  // Menu titles are text already: the bar takes no text labels under images.
  BOOL AllowChangeTextLabels() const override { return FALSE; }
  // The frame always keeps its menu: the bar cannot be closed.
  BOOL CanBeClosed() override { return FALSE; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
  int GetLookBarKind() override { return KitBarMenuBar; }
  int GetRowHeight() const override;
  int GetColumnWidth() const override;
  int CalcMaxButtonHeight() override;
  void AdjustLocations() override;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override;
  int SetHotButton(int iHot) override;
  BOOL OnSetDefaultButtonText(CKitToolbarButton* pButton) override;
  int GetAvailableGrowLength() override;
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  BOOL OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Esc closed the menu of a title and gave the keys to the bar (which took the focus when the
  // menu opened): the bar keeps them in its keyboard mode with that title selected.
  void KeepKeysAfterMenu(CKitToolbarButton* pTitle);
  // Every menu button shows its label only; the look items of the button menu stay off.
  BOOL IsPureMenuButton(CKitToolbarButton* pButton) const override;

  // Fields the frame and the customization sheet set.
  BOOL m_bMaximizeMode = FALSE;
  BOOL m_bActualize = TRUE;          // the registry state covers every template's menu
  BOOL m_bForceDownArrows = FALSE;   // titles show a drop-down arrow
  BOOL m_bClearHashOnClose = FALSE;  // the destructor forgets the current menu in the hash
  CRuntimeClass* m_pMenuButtonRTC;   // class of the titles the bar builds

 protected:
  // The frame's questions to the bar, answered through the bar (the popup menus' answers come
  // from the popup library's own link).
  class CFrameLink : public CKitFrameMenuLink {
   public:
    explicit CFrameLink(CKitMenuBar* pBar) : m_pBar(pBar) {}
    CWnd* GetMenuBarWnd() override;
    BOOL MenuBarTranslateChar(UINT nChar) override;
    void MenuBarCreateFromMenu(HMENU hMenu, UINT nIDResource) override;
    void MenuBarShowMenu(HMENU hMenu) override;
    void MenuBarSetMaximizeMode(BOOL bMax, CWnd* pChild) override;
    void MenuBarDeactivate() override;
    BOOL IsPopupOpen() override;
    CWnd* GetPopupWnd() override;
    int PopupHitTest(CPoint ptScreen) override;
    BOOL GetPopupParentButtonRect(CRect& rectScreen, BOOL& bOnPopupBar) override;
    CWnd* GetPopupTopBar() override;
    BOOL IsPopupInCommand() override;
    void ClosePopup() override;

   private:
    CKitFrameMenuLink* Popups() const;
    CKitMenuBar* m_pBar;
  };

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

  // The frame implementation object of the parent frame (null for any other frame).
  CKitFrameImpl* GetFrameImpl() const;
  // The MDI frame's active child and whether it is maximised (null when the frame is not one).
  CWnd* GetActiveMDIChild(BOOL* pbMaximized = nullptr) const;
  void CalcSysButtonSize();
  // Titles from the menu's items (the menu hash is not asked).
  void BuildFromMenu(HMENU hMenu);
  // Makes a title, plain button or separator of a menu item; null for nothing.
  CKitToolbarButton* NewItemButton(HMENU hMenu, int iItem) const;
  // Puts the child's system-menu button and window buttons on the bar; FALSE without a system menu.
  BOOL AddSystemButtons(CWnd* pChild);
  // The title index after iFrom in the step direction, wrapping; window buttons never count.
  int NextTitle(int iFrom, int nStep) const;
  BOOL IsTitleIndex(int i) const;
  // The state of one menu under the key: restored from the hash into the bar first.
  BOOL SaveMenuState(LPCSTR lpszPath, HMENU hMenu, UINT uiResId);
  // Loads the state of one menu (stored under the bar id); a missing, damaged or changed state
  // rebuilds it from the menu and tells the frame with the resource id. Answers the menu the bar
  // rebuilt (null when the state loaded).
  HMENU LoadMenuState(LPCSTR lpszPath, HMENU hMenu, UINT uiResId, UINT uiBarId, BOOL bDefault);
  void SendResetMenuMessage(UINT uiResId);
  BOOL m_bLoadingState = FALSE;
  BOOL m_bStateDamaged = FALSE;
  // The document templates with a menu of their own (CMultiDocTemplate entries).
  void GetMenuTemplates(CPtrList& templates) const;
  void RecalcParentLayout();

  CFrameLink m_link{this};
  CFrameWnd* m_pParentFrame = nullptr;
  CKitMenuBarPageLink* m_pMenuPage = nullptr;
  HMENU m_hMenu = nullptr;         // the menu shown; the frame or its document template owns it
  HMENU m_hDefaultMenu = nullptr;  // the frame's menu for when no document is open
  HMENU m_hSysMenu = nullptr;      // the maximised child's system menu (the child's)
  HICON m_hSysIcon = nullptr;
  UINT m_uiDefMenuResId = 0;
  int m_nSystemButtonsNum = 0;
  int m_nSystemButtonsNumSaved = 0;
  BOOL m_bHaveButtons = FALSE;  // some title shows an image
  CSize m_szSystemButton{16, 14};
  UINT m_uiHelpComboCmd = 0;
  int m_nHelpComboWidth = 0;
  CString m_strHelpComboPrompt;
};
