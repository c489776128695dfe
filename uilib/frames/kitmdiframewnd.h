// CKitMDIFrameWnd: the library's MDI main frame. It embeds the frame implementation object
// (placement, saved layout, user-defined toolbars, key and mouse routing) and a dock manager
// that lays the frame out around its docked bars; the MDI client takes what is left. On close
// it saves the whole UI layout through the workspace before the class library closes it.
#pragma once

#include "platform/app/frame.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitmainclientareawnd.h"

class CKitControlBar;
class CKitDockingControlBar;
class CKitMDIChildWnd;
class CKitPopupMenu;
class CKitToolbarButton;

class CKitMDIFrameWnd : public CMDIFrameWnd, public CKitFrameDocking {
  DECLARE_DYNCREATE(CKitMDIFrameWnd)
 public:
  CKitMDIFrameWnd();
  ~CKitMDIFrameWnd() override;

  // ---- Docking (to the dock manager) ----
  BOOL EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  BOOL DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf);
  BOOL AddControlBar(CKitBaseControlBar* pBar, BOOL bTail = TRUE);
  BOOL InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter = TRUE);
  void RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                       BOOL bAutoHide = FALSE, CKitBaseControlBar* pBarReplacement = nullptr);
  CKitBaseControlBar* GetControlBar(UINT nID);
  void ShowControlBar(CKitBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);

  // ---- Document tabs (the MDI client area) ----
  void EnableMDITabs(BOOL bEnable = TRUE, BOOL bIcons = TRUE, int nTabLocation = 0, BOOL bTabCloseButton = FALSE,
                     int nStyle = 0, BOOL bTabCustomTooltips = FALSE, BOOL bActiveTabCloseButton = FALSE);
  BOOL AreMDITabs() const override { return m_wndClientArea.AreMDITabs(); }
  BOOL IsMDITabbedGroup() const override { return m_wndClientArea.IsMDITabbedGroup(); }
  // The menu of a tab group's document tab at the point (screen) for the client area's menu
  // flags; FALSE when no menu is shown.
  virtual BOOL ShowTabbedDocumentMenu(CPoint point, DWORD dwFlags);
  // A new document window that shows the docking pane, with the pane's text and icon; null
  // when the window cannot be made.
  virtual CKitMDIChildWnd* CreateTabbedDocumentFromBar(CKitDockingControlBar* pBar);
  // The pane of a document made from one docks back where it was and its window closes;
  // FALSE for a document that shows no pane.
  virtual BOOL ReturnBarFromTabbedDocument(CKitMDIChildWnd* pChild);
  BOOL CreateTabbedDocumentFromPane(CKitBaseControlBar* pBar) override;
  BOOL ReturnPaneFromTabbedDocument(CWnd* pChild) override;
  // Lets docking panes become tabbed documents (off by default).
  void EnableTabbedDocumentsFromBars(BOOL bEnable) { m_bCanConvertControlBarToMDIChild = bEnable; }
  CKitMainClientAreaWnd& GetClientAreaWnd() { return m_wndClientArea; }
  // The open documents and their tabs in the registry (nothing calls these in the editor).
  BOOL LoadMDITabsState(LPCSTR lpszProfileName = nullptr);
  BOOL SaveMDITabsState(LPCSTR lpszProfileName = nullptr);
  // Asked while the stored tabs are read: a window for a document not reopened yet, and a
  // further window of one already reopened. Null: no window.
  virtual CMDIChildWnd* CreateDocumentWindow(LPCSTR /*lpszDocName*/, CObject* /*pObj*/) { return nullptr; }
  virtual CMDIChildWnd* CreateNewWindow(LPCSTR lpszDocName, CObject* pObj);

  // ---- The Windows dialog ----
  void EnableWindowsDialog(UINT uiMenuId, LPCSTR lpszMenuText, BOOL bShowAllways = FALSE, BOOL bShowHelpButton = FALSE);
  void EnableWindowsDialog(UINT uiMenuId, UINT uiMenuTextResId, BOOL bShowAllways = FALSE,
                           BOOL bShowHelpButton = FALSE);
  void ShowWindowsDialog();
  UINT GetWindowsDialogCommand() const { return m_uiWindowsDlgMenuId; }
  const CString& GetWindowsDialogText() const { return m_strWindowsDlgMenuText; }
  BOOL IsWindowsDialogShownAlways() const { return m_bShowWindowsDlgAlways; }

  // An entry of the Window menu's list of documents as the popup copies it.
  struct WindowMenuItem {
    UINT nID = 0;  // 0: a separator
    CString strText;
    BOOL bChecked = FALSE;
  };
  // The entries a Window popup gets after its own items: a separator, the class library's
  // list of documents (the active one checked) and the Windows dialog item when that is set
  // and the library's "more windows" item was there or the item is always shown.
  void GetWindowMenuItems(CArray<WindowMenuItem, const WindowMenuItem&>& items);
  HMENU GetWindowMenu() const { return m_hmenuWindow; }

  // ---- Popup menus ----
  // Asked by every popup of this frame before it shows: the implementation object's answer,
  // the Window menu's list of documents, then the frame's own hook. FALSE refuses the popup.
  virtual BOOL ShowPopupMenu(CKitPopupMenu* pMenu);
  // The hook a derived frame overrides to adapt a popup before it shows; TRUE shows it.
  virtual BOOL OnShowPopupMenu(CKitPopupMenu* /*pMenu*/) { return TRUE; }
  // Adds the buttons a toolbar may get back to its "Add or Remove Buttons" submenu.
  virtual BOOL OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID);
  virtual void OnClosePopupMenu(CKitPopupMenu* pMenu);
  // Draws the image of a menu item that has none; FALSE: nothing drawn.
  virtual BOOL OnDrawMenuImage(CDC* /*pDC*/, const CKitToolbarButton* /*pButton*/, const CRect& /*rectImage*/) {
    return FALSE;
  }
  virtual void OnDrawMenuBorder(CKitPopupMenu* /*pMenu*/, CDC* /*pDC*/) {}
  // Asked before the bar torn off a menu shows; TRUE shows it.
  virtual BOOL OnTearOffMenu(CKitPopupMenu* /*pMenu*/, CKitControlBar* /*pBar*/) { return TRUE; }
  // Asked by a toolbar button's tooltip hit test; TRUE when the frame filled the tool
  // information itself, FALSE leaves it to the button.
  virtual BOOL OnGetButtonToolTipHook(CKitToolbarButton* /*pButton*/, tagTOOLINFOA* /*pTI*/) { return FALSE; }
  // Asked by a toolbar of this frame for a button's tooltip text; TRUE with the text, FALSE
  // leaves the toolbar's own text.
  virtual BOOL OnGetToolTipTextHook(CKitToolbarButton* /*pButton*/, CString& /*strText*/) { return FALSE; }

  // ---- Virtual operations with their base answers ----
  // The MDI client passes on the menu of the active document: with a menu bar the bar shows it
  // (the default menu when null) and the frame keeps no menu of its own (TRUE).
  virtual BOOL OnSetMenu(HMENU hMenu);
  // Tells the menu bar whether the active child is maximised, and which child it is.
  void UpdateMenuBarMaximizeMode();
  // The active child was maximised, restored or minimised, or goes (bMaximized FALSE).
  void OnActiveChildMaximized(CWnd* pChild, BOOL bMaximized);
  void AdjustDockingLayout(HDWP hdwp = nullptr) override;
  virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
  BOOL GetFrameFlag() override { return m_bCanConvertControlBarToMDIChild; }
  BOOL IsFullScreenMDIFrame() const override { return m_Impl.IsFullScreen(); }
  virtual BOOL OnShowControlBars(BOOL bShow);
  virtual void AdjustClientArea();
  BOOL CanShowMiniFrame(CWnd* /*pMiniFrame*/) override { return TRUE; }
  // A palette torn off a menu joins the frame's list of torn-off bars, which owns it; one whose
  // placing is cancelled leaves it again.
  BOOL AddTearOffToolbar(CKitBaseControlBar* pBar) override;
  BOOL RemoveTearOffToolbar(CKitBaseControlBar* pBar) override;
  BOOL OnCloseDockingBar(CKitControlBar* /*pBar*/) override { return TRUE; }
  // The item of the active document that is in-place active, or null: the documents of this
  // platform hold no in-place items, a frame that hosts some answers them.
  virtual CWnd* GetInPlaceActiveItem() { return nullptr; }
  virtual BOOL OnEraseMDIClientBackground(CDC* /*pDC*/) { return FALSE; }
  virtual void OnSizeMDIClient(const CRect& /*rectOld*/, const CRect& /*rectNew*/) {}

  // ---- CKitFrameDocking ----
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override;
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pBarReplacement) override;
  BOOL IsPointNearFrameDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) override;
  CKitBaseControlBar* FrameControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                               CRuntimeClass* pRTCBarType) override;
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) override;
  void DockToFrame(CKitBaseControlBar* pBar) override;
  CKitDockManager* GetDockManager() override { return &m_dockManager; }

  CKitFrameImpl& GetFrameImpl() { return m_Impl; }
  BOOL IsClosing() const { return m_bClosing; }

  // ---- Class library overrides ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A command nobody handled may be one of the dock manager's menu of bars.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
  HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
  // A help request with data 0 while context help is active (a click on something without
  // help) runs context help again; any other goes to the class library's help.
  void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
  void HtmlHelp(DWORD_PTR dwData, UINT nCmd = HH_HELP_CONTEXT) override;
  // ID_CONTEXT_HELP: the toolbars in help mode while the class library's context help runs.
  afx_msg void OnContextHelp();

  // The registered messages a frame answers.
  static UINT CreateToolbarMessage();  // "KITTOOLBAR_CREATE"
  static UINT DeleteToolbarMessage();  // "KITTOOLBAR_DELETE"

 protected:
  // What ShowWindowsDialog runs; the dialog class installs it (one installer).
  friend struct KitWindowsDialogHook;

  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

  CKitMainClientAreaWnd m_wndClientArea;
  BOOL m_bDoSubclass = TRUE;
  UINT m_nMDITabsStateIndex = 0;
  CKitFrameImpl m_Impl;
  CKitDockManager m_dockManager;
  HMENU m_hmenuWindow = nullptr;
  UINT m_uiWindowsDlgMenuId = 0;
  CString m_strWindowsDlgMenuText;
  BOOL m_bShowWindowsDlgAlways = FALSE;
  BOOL m_bShowWindowsDlgHelpButton = FALSE;
  BOOL m_bCanConvertControlBarToMDIChild = FALSE;
  BOOL m_bWasMaximized = FALSE;
  BOOL m_bIsMinimized = FALSE;
  BOOL m_bClosing = FALSE;
  BOOL m_bInRecalcLayout = FALSE;
  BOOL m_bContextHelp = FALSE;  // true while OnContextHelp runs

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnExitSizeMove();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnNcPaint();
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDWMCompositionChanged(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnBarCheck(UINT nID);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};

// ShowWindowsDialog runs the dialog through this entry, which the dialog's library installs;
// without it the command does nothing.
struct KitWindowsDialogHook {
  void (*pfnShowWindowsDialog)(CKitMDIFrameWnd* pFrame, BOOL bShowHelpButton) = nullptr;
};
extern KitWindowsDialogHook g_KitWindowsDialogHook;
