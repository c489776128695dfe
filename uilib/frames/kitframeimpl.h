// CKitFrameImpl: what every library frame shares, embedded by value in each frame class. It
// places the frame from the saved window placement and stores it on close, hands the frame to
// the workspace for loading and saving the whole UI layout, passes dock-state requests to the
// frame's dock manager, keeps the user-defined toolbars (ids from a configured range) and the
// toolbars torn off popup menus, and routes the frame's keys and mouse clicks while a popup
// menu is open or the toolbars are being customised.
//
// The toolbar window class lives in a library above this one: the toolbar library installs the
// few operations the frame needs of it in g_KitUserToolbarHooks (one installer). The menu bar
// and the popup menus are reached through CKitFrameMenuLink, which the menu library implements.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitbarhooks.h"
#include "uilib/frames/kitframecaptionbuttons.h"
#include "uilib/frames/kitfullscreenimpl.h"

class CDockState;
class CFrameWnd;
class CKitBaseControlBar;
class CKitControlBar;
class CCmdUI;
class CKitDockManager;
class CKitFrameCaptionButton;
class CKitPopupMenu;
class CWnd;
struct tagCREATESTRUCTA;
struct tagNCCALCSIZE_PARAMS;
struct tagWINDOWPOS;

// What the frame asks of the print preview's toolbars, which live in a library above this one;
// the print preview library installs it. While a preview hides the frame's other bars, the
// frame's mnemonics (Alt + letter) go to the bars of its dock manager that answer here.
struct KitPrintPreviewHooks {
  BOOL (*pfnTranslateChar)(CKitBaseControlBar* pBar, UINT nChar) = nullptr;
};
extern KitPrintPreviewHooks g_KitPrintPreviewHooks;

// The menu bar and popup menus as the frame's routing sees them; the menu library implements
// it. Every answer defaults to "nothing there".
class CKitFrameMenuLink {
 public:
  virtual ~CKitFrameMenuLink() = default;
  // The menu bar's window (null when the frame has none).
  virtual CWnd* GetMenuBarWnd() { return nullptr; }
  // The menu bar handles Alt + the character.
  virtual BOOL MenuBarTranslateChar(UINT /*nChar*/) { return FALSE; }
  // Builds the menu bar from the frame's default menu (loaded from the resource id).
  virtual void MenuBarCreateFromMenu(HMENU /*hMenu*/, UINT /*nIDResource*/) {}
  // Shows the menu on the menu bar (the frame's default menu when null).
  virtual void MenuBarShowMenu(HMENU /*hMenu*/) {}
  // The active MDI child is maximised (its system-menu and window buttons on the bar) or not.
  virtual void MenuBarSetMaximizeMode(BOOL /*bMax*/, CWnd* /*pChild*/) {}
  virtual void MenuBarDeactivate() {}
  // A popup menu is open (the top of the open chain).
  virtual BOOL IsPopupOpen() { return FALSE; }
  // The open popup's window; the open popup, or else the first of the menus it was opened
  // from that holds the point, classifies a screen point (0 menu, 1 right shadow, 2 bottom
  // shadow, 3 logo, 4 outside all of them, 5 tear-off caption).
  virtual CWnd* GetPopupWnd() { return nullptr; }
  virtual int PopupHitTest(CPoint /*ptScreen*/) { return 4; }
  // The screen rectangle of the bar button that opened the popup, and whether that button
  // lies on a popup menu bar (a submenu) rather than a toolbar or the menu bar.
  virtual BOOL GetPopupParentButtonRect(CRect& /*rectScreen*/, BOOL& /*bOnPopupBar*/) { return FALSE; }
  // The toolbar or menu bar whose button opened the outermost menu of the open chain (null
  // when none did): hovering another of its menu buttons switches the menus.
  virtual CWnd* GetPopupTopBar() { return nullptr; }
  virtual BOOL IsPopupInCommand() { return FALSE; }
  virtual void ClosePopup() {}
  // The menu the menu bar shows now (null without a menu bar).
  virtual HMENU GetMenuBarMenu() { return nullptr; }
};

// What the frames' context help asks of the toolbars, which stand in the floor above: the
// toolbar library installs it (one installer); without it context help runs without them.
struct KitFrameHelpHooks {
  // Puts every toolbar into help mode (they follow the mouse without prompts, and a click asks
  // a button for its help) or takes them out of it.
  BOOL (*pfnSetHelpMode)(BOOL bOn) = nullptr;
};
extern KitFrameHelpHooks g_KitFrameHelpHooks;

class CKitFrameImpl : public CKitLookFrame {
 public:
  explicit CKitFrameImpl(CFrameWnd* pFrame);
  virtual ~CKitFrameImpl();
  CKitFrameImpl(const CKitFrameImpl&) = delete;
  CKitFrameImpl& operator=(const CKitFrameImpl&) = delete;

  CFrameWnd* GetFrame() const { return m_pFrame; }
  void SetDockManager(CKitDockManager* pDockManager) { m_pDockManager = pDockManager; }
  CKitDockManager* GetDockManager() const { return m_pDockManager; }
  // The View menu's bar toggles of every frame kind: the bar of that id shown or hidden (FALSE
  // when there is none), and its item checked while the bar shows (routed on when there is none).
  BOOL ToggleBar(UINT nID);
  void UpdateBarMenu(CCmdUI* pCmdUI);

  // ---- Window placement ----
  // Applies the stored placement to the creation rectangle (the frame's PreCreateWindow).
  void RestorePosition(tagCREATESTRUCTA& cs);
  // Writes the frame's placement through the workspace.
  void StoreWindowPlacement();

  // ---- Around LoadFrame and close ----
  BOOL OnBeforeLoadFrame();
  void OnLoadFrame();
  void OnCloseFrame();

  // ---- Context help (the frames' ID_CONTEXT_HELP) ----
  // Marks context help active in the frame's flag, puts the toolbars into help mode when the
  // frame may enter it, runs the class library's context help and, once help mode has ended,
  // takes the toolbars out of it again.
  void OnContextHelp(BOOL& bContextHelpActive);
  // A help request (the frame's WinHelp, HtmlHelp): one with data 0 while context help is active
  // comes from a click on something without help and runs context help again (TRUE); FALSE
  // leaves any other request to the class library's help.
  BOOL OnHelpRequest(DWORD_PTR dwData, BOOL& bContextHelpActive);

  // ---- Dock state (the workspace calls these) ----
  void SaveDockState(LPCSTR lpszSectionName);
  void LoadDockState(LPCSTR lpszSectionName);
  void SetDockState(CDockState& state);
  BOOL IsPrintPreviewActive() const;

  // ---- The library's list of live frames ----
  static void AddFrame(CFrameWnd* pFrame);
  static void RemoveFrame(CFrameWnd* pFrame);

  // ---- User-defined toolbars ----
  void SetUserToolbarIdRange(LPCSTR lpszRegEntry, UINT uiFirstId, UINT uiLastId);
  BOOL IsUserDefinedToolbar(const CKitControlBar* pBar) const;
  BOOL IsUserToolbarId(UINT nID) const { return nID >= m_uiUserToolbarFirst && nID <= m_uiUserToolbarLast; }
  UINT GetFreeUserToolbarId() const;
  CKitControlBar* CreateNewToolBar(LPCSTR lpszName);
  BOOL DeleteToolBar(CKitControlBar* pBar);
  CKitControlBar* GetUserToolbarByIndex(int iIndex) const;
  void LoadUserToolbars();
  void SaveUserToolbars(BOOL bFrameBarsOnly = FALSE);
  const CObList& GetUserToolbars() const { return m_listUserDefinedToolbars; }
  // Adapts a toolbar list menu: an item with an id in [first, last] names the user-defined
  // toolbar at index id - first, or goes when there is none. Answers the final item count.
  int UpdateToolbarsMenu(HMENU hMenu, UINT uiFirstId, UINT uiLastId) const;

  // ---- Toolbars torn off popup menus ----
  void AddTearOffToolbar(CKitControlBar* pBar);
  // TRUE when the bar was listed; the list no longer owns it.
  BOOL RemoveTearOffToolbar(CKitControlBar* pBar);
  void LoadTearOffBars();
  void SaveTearOffBars(BOOL bFrameBarsOnly = FALSE);
  const CObList& GetTearOffBars() const { return m_listTearOffToolbars; }
  // The registry path of the torn-off bars: "<layout key>ControlBars-TearOff".
  static CString TearOffPath();

  // ---- Key and mouse routing ----
  BOOL ProcessKeyboard(int nKey, BOOL* pbProcessAccel = nullptr);
  BOOL ProcessMouseClick(UINT uiMsg, CPoint pt, HWND hwnd);
  BOOL ProcessMouseMove(CPoint pt);
  BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
  BOOL OnMenuChar(UINT nChar);
  void DeactivateMenu();
  // The F1 key pressed alone (no repeat): the help key goes to the class library's help.
  static BOOL PreTranslateKeyDown(const struct tagMSG* pMsg);
  // What the library's frames do with a message before it is dispatched: the menus' and bars'
  // keys and mouse. kTaken: handled; kPass: the class library translates it further (the
  // frame's accelerators); kNoAccelerator: not handled and no accelerator translation either (a
  // key for a toolbar's edit or combo box button, with bKeysForControls).
  enum { kPass = 0, kTaken = 1, kNoAccelerator = 2 };
  int PreTranslateFrameMessage(struct tagMSG* pMsg, BOOL bKeysForControls);
  // Whether an edit or combo box button of any toolbar has the keyboard focus.
  static BOOL IsToolbarButtonFocused();
  void SetMenuLink(CKitFrameMenuLink* pLink) { m_pMenuLink = pLink; }
  // The frame's menu bar link, or the popup menus' link while the frame has no menu bar.
  CKitFrameMenuLink* GetMenuLink() const { return m_pMenuLink != nullptr ? m_pMenuLink : s_pPopupMenuLink; }
  // The link that answers about the open popup menus for frames without a menu bar; the popup
  // menu library sets it (one installer).
  static void SetPopupMenuLink(CKitFrameMenuLink* pLink) { s_pPopupMenuLink = pLink; }
  static CKitFrameMenuLink* GetPopupMenuLink() { return s_pPopupMenuLink; }
  // The frame's own menu bar link (null without a menu bar).
  CKitFrameMenuLink* GetMenuBarLink() const { return m_pMenuLink; }
  // The menu bar was created: it shows the frame's menu instead of the system-drawn one.
  void SetMenuBar(CKitFrameMenuLink* pLink);
  // The menu bar goes (its window is destroyed): the frame forgets it.
  void RemoveMenuBar(CKitFrameMenuLink* pLink);

  // ---- Popup menus ----
  // Asked before any popup of the frame shows; FALSE refuses it.
  BOOL OnShowPopupMenu(CKitPopupMenu* pMenu);
  // The per-toolbar submenu of "&Add or Remove Buttons" in a toolbar-options menu.
  BOOL IsAddRemoveButtonsMenu(CKitPopupMenu* pMenu);
  void FillAddRemoveButtonsMenu(CKitPopupMenu* pMenu);
  // Hands the submenu to the owning frame's hook, which calls back FillCustomizePaneMenu.
  BOOL OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID);
  // Adds the buttons of the toolbar's reset list that are not on it, unchecked.
  void FillCustomizePaneMenu(CKitPopupMenu* pMenu, UINT uiToolbarID);

  // ---- The caption drawn by the look ----
  // The look draws caption, borders and caption buttons: it says so and the frame allows it.
  BOOL IsOwnerDrawCaption() const;
  // Reshapes the frame for the current look (style, window region, caption buttons).
  void OnChangeVisualManager();
  // The desktop's composition was switched on or off: the frame is reshaped as for a new look.
  void OnDWMCompositionChanged() { OnChangeVisualManager(); }
  // After a size or frame change the look may give the window a new region.
  void UpdateFrameRegion(const tagWINDOWPOS* lpwndpos);
  void UpdateCaptionButtons();
  // The caption band in window coordinates.
  CRect GetCaptionRect();
  CKitFrameCaptionButton* FindCaptionButton(UINT nHit) const { return m_captionButtons.Find(nHit); }
  void RedrawCaptionButton(CKitFrameCaptionButton* pButton);
  void OnTrackCaptionButtons(CPoint ptScreen);
  void StopCaptionButtonsTracking();
  // The handlers answer FALSE (0) when the look does not draw the caption: the frame then runs
  // its default handling.
  BOOL OnNcPaint();
  BOOL OnNcActivate(BOOL bActive);
  BOOL OnNcCalcSize(BOOL bCalcValidRects, tagNCCALCSIZE_PARAMS* lpncsp);
  UINT OnNcHitTest(CPoint point);
  void OnNcMouseMove(UINT nHitTest, CPoint point);
  BOOL OnLButtonDown(CPoint point);
  BOOL OnLButtonUp(CPoint point);
  BOOL OnMouseMove(CPoint point);
  BOOL OnSetText(LPCSTR lpszText);
  void OnActivateApp(BOOL bActive);
  // For a frame without WS_BORDER (caption drawn by the look): maximised on its monitor's work
  // area.
  BOOL OnGetMinMaxInfo(tagMINMAXINFO* lpMMI);
  const CObList& GetCaptionButtons() const { return m_captionButtons.GetList(); }
  BOOL IsWindowRegionSet() const { return m_bWindowRegion; }
  CWnd* GetLookWnd() override;
  // Keeps the system caption whatever the look says.
  BOOL m_bDisableOwnerDrawCaption = FALSE;

  // ---- Full-screen mode ----
  CKitFullScreenImpl& GetFullScreen() { return m_FullScreenMgr; }
  BOOL IsFullScreen() const { return m_FullScreenMgr.IsFullScreen(); }

  // ---- Fields the frames set ----
  UINT m_nIDDefaultResource = 0;
  HMENU m_hDefaultMenu = nullptr;
  BOOL m_bLoadDockState = TRUE;
  BOOL m_bHasBorder = FALSE;
  BOOL m_bIsMDIChildFrame = FALSE;
  CString m_strControlBarRegEntry;

 protected:
  CKitControlBar* NewToolbarObject() const;
  void DestroyBar(CKitControlBar* pBar);

  UINT m_uiUserToolbarFirst = (UINT)-1;
  UINT m_uiUserToolbarLast = (UINT)-1;
  CObList m_listUserDefinedToolbars;
  CObList m_listTearOffToolbars;
  CFrameWnd* m_pFrame;
  CKitDockManager* m_pDockManager = nullptr;
  CKitFrameMenuLink* m_pMenuLink = nullptr;
  CKitFullScreenImpl m_FullScreenMgr{this};
  // The caption buttons of a caption the look draws, with their hot and pressed states.
  CKitFrameCaptionButtons m_captionButtons;
  CRect m_rectCaption;
  BOOL m_bWindowRegion = FALSE;
  BOOL m_bInStyleChange = FALSE;
  static CKitFrameMenuLink* s_pPopupMenuLink;
};
