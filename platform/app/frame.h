// Frame windows: CFrameWnd (a top-level or child frame with a menu, accelerators, control
// bars, a status prompt and one active view), CMDIFrameWnd (the main frame of a multiple-
// document program, whose client area is an "MDICLIENT" window holding the document
// frames), CMDIChildWnd (a document frame inside it) and CMiniFrameWnd (a small-caption
// floating frame).
//
// The MDI client window class "MDICLIENT" is this framework's own: it keeps the children in
// activation order, activates, maximises, tiles and cascades them, keeps the frame's menu
// (and the maximised child's system-menu and window buttons on the menu bar) and the list of
// child windows at the end of the Window menu ("1 文档1" ..., ids from AFX_IDM_FIRST_MDICHILD,
// the active one checked). DefFrameProc and DefMDIChildProc are the default procedures of
// the MDI frame and of the children.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/cstring.h"
#include "platform/app/wnd.h"

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CDockState;
class CMDIChildWnd;
struct CPrintPreviewState;

// ---- MDI records and messages ---------------------------------------------------------------
struct tagCLIENTCREATESTRUCT {
  HANDLE hWindowMenu;  // the Window popup whose end lists the children (may be null)
  UINT idFirstChild;   // command id of the first child's item
};
typedef tagCLIENTCREATESTRUCT CLIENTCREATESTRUCT;
typedef CLIENTCREATESTRUCT* LPCLIENTCREATESTRUCT;

struct tagMDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HANDLE hOwner;
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;
  LPARAM lParam;  // the frame's creation context (CCreateContext*)
};
typedef tagMDICREATESTRUCTA MDICREATESTRUCTA;
typedef MDICREATESTRUCTA MDICREATESTRUCT;
typedef MDICREATESTRUCTA* LPMDICREATESTRUCT;

#define MDIS_ALLCHILDSTYLES 0x0001
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#define MDITILE_ZORDER 0x0004
// Children beyond this many are reached through the "more windows" item of the Window menu
// (id idFirstChild + 9).
#define MDI_MAXLISTEDCHILDREN 9

LRESULT CALLBACK DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
// Registers "MDICLIENT" (done by the MDI frame when it creates its client; idempotent).
void AfxRegisterMDIClientClass();

// ---- Creation context ---------------------------------------------------------------------------
// Passed through frame creation so that the frame can make its view for a document.
class CCreateContext {
 public:
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---- CFrameWnd ----------------------------------------------------------------------------------------
class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  static const CRect rectDefault;  // CW_USEDEFAULT placement

  CFrameWnd();
  ~CFrameWnd() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // Creates the frame from resource nIDResource: the menu and accelerator table of that id,
  // its icon (when the program has one) and, as title, the first field of string nIDResource.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // Makes the view (class of the context) as the pane AFX_IDW_PANE_FIRST.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  // ---- Views and documents -------------------------------------------------------------------
  CView* GetActiveView() const { return m_pViewActive; }
  // Makes pViewNew the active view (notifying the old and new view with bNotify) and gives
  // it the focus when the frame is active.
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The frame whose view is active: this frame; the MDI frame answers its active child.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // Sends WM_INITIALUPDATE to the views, makes the first view active and shows the frame.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  // Shows the frame (nCmdShow -1: as normally shown) and brings it to the top.
  virtual void ActivateFrame(int nCmdShow = -1);
  BOOL IsFrameWnd() const override { return TRUE; }

  // ---- Title and menu ------------------------------------------------------------------------------
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  CString GetTitle() const { return m_strTitle; }
  // With FWS_ADDTOTITLE: "<document> - <title>" (FWS_PREFIXTITLE) or "<title> - <document>".
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void UpdateFrameTitleForDocument(LPCSTR lpszDocName);
  // Puts the menu of the active document's template (hMenuAlt, or m_hMenuDefault) up.
  virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
  virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
  void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
  void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }
  virtual HACCEL GetDefaultAccelerator();

  // ---- Layout and control bars -----------------------------------------------------------------------
  // Places the control bars along the edges (WM_SIZEPARENT) and the pane in the rest.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // Border space for in-place tools: 1 asks the borders the frame can give (RECT of the free
  // area), 2 asks whether the border widths in the rectangle fit, 3 sets them.
  virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
  enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);
  CControlBar* GetControlBar(UINT nID);
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  // Docking is kept simple: a bar docks at an edge its style allows (no docking drags).
  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
  // The visibility and placement of the control bars, in the profile section
  // "<lpszProfileName>\Summary" and "<lpszProfileName>\Bar<n>".
  void SaveBarState(LPCSTR lpszProfileName) const;
  void LoadBarState(LPCSTR lpszProfileName);
  void GetDockState(CDockState& state) const;
  void SetDockState(const CDockState& state);
  CPtrList m_listControlBars;
  DWORD m_dwDockStyle = 0;

  // ---- Status text -------------------------------------------------------------------------------------
  // Shows text in the status bar (the control bar AFX_IDW_STATUS_BAR, pane 0 through
  // WM_SETTEXT); nID 0 / AFX_IDS_IDLEMESSAGE shows the idle prompt.
  void SetMessageText(LPCSTR lpszText);
  void SetMessageText(UINT nID);
  // The prompt of command nID: the part of its string before the first "\n".
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  CWnd* GetMessageBar();
  UINT m_nIDTracking = 0;
  UINT m_nIDLastMessage = 0;

  // ---- Help ---------------------------------------------------------------------------------------------
  // ID_HELP (and F1, which the top-level frame turns into it): help on what the user works in.
  // A window from the focus up to the frame may give its own (WM_COMMANDHELP answered TRUE);
  // otherwise the topic of the active frame's resource (HID_BASE_RESOURCE + its id).
  afx_msg void OnHelp();
  // ID_HELP_FINDER, ID_DEFAULT_HELP: the help's list of topics (the application's OnHelpFinder).
  afx_msg void OnHelpFinder();
  // ID_CONTEXT_HELP: help mode. The pointer becomes the help pointer and the status bar asks for
  // an object (AFX_IDS_HELPMODEMESSAGE); the next click is not given to the window under it but
  // asks that window and its parents for a help id (WM_HELPHITTEST, client point) and then the
  // help for that id (0 when none answered; -1 keeps help mode for another click). Esc, a click
  // outside the frame's windows, the frame losing its activation or WM_EXITHELPMODE end help
  // mode without help. Keys and other clicks do nothing meanwhile: no command runs.
  afx_msg void OnContextHelp();
  // Whether help mode may start now: not while it runs, while the frame plays modal or is
  // disabled, nor while a window holds the mouse (a press, a drag, a menu).
  virtual BOOL CanEnterHelpMode();
  // Ends help mode: the idle prompt comes back.
  void ExitHelpMode();

  // ---- Modal state ---------------------------------------------------------------------------------------
  // Disables the frame's other top-level windows while a modeless window plays modal.
  virtual void BeginModalState();
  virtual void EndModalState();
  BOOL InModalState() const { return m_cModalStack != 0; }

  // Sends WM_FLOATSTATUS with dwFlags (FS_*) to every top-level window this frame owns, so that
  // floating palettes follow the frame's activation, visibility and enabled state.
  void NotifyFloatingWindows(DWORD dwFlags);

  // ---- Print preview -----------------------------------------------------------------------------------
  // Entering: hides the control bars (remembered in pState->dwStates) and the main pane;
  // leaving: shows them again and restores the menu.
  virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
  BOOL IsInPreview() const { return m_lpfnCloseProc != nullptr || m_bInPreview; }

  // ---- Routing ----------------------------------------------------------------------------------------
  // Active view (and its document) first, then the frame, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // The frame's accelerators (and the active document template's) for key messages.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;  // frames delete themselves

  // Update handlers and command of the bar toggles (ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR ...).
  afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  afx_msg BOOL OnBarCheck(UINT nID);

  HMENU m_hMenuDefault = nullptr;
  HACCEL m_hAccelTable = nullptr;
  BOOL m_bOwnAccelTable = FALSE;  // loaded by LoadFrame: destroyed with the window
  DWORD m_dwPromptContext = 0;
  BOOL m_bHelpMode = FALSE;
  int m_nWindow = -1;  // number of this window of its document (-1: the document has one)
  UINT m_nIDHelp = 0;
  BOOL m_bAutoMenuEnable = TRUE;  // items without a handler are disabled
  CString m_strTitle;
  CView* m_pViewActive = nullptr;
  UINT m_nIdleFlags = 0;
  enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
  CRect m_rectBorder;  // space set aside by NegotiateBorderSpace
  BOOL m_bInRecalcLayout = FALSE;
  BOOL(CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
  BOOL m_bInPreview = FALSE;
  HMENU m_hMenuAlt = nullptr;
  int m_cModalStack = 0;
  HWND* m_phWndDisable = nullptr;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // The frame's own accelerators then the document template's.
  virtual BOOL TranslateFrameAccelerator(MSG* pMsg);
  void UpdateFrameTitleFromTitle(LPCSTR lpszTitle);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInitialUpdate(WPARAM, LPARAM) { return 0; }
  afx_msg BOOL OnQueryEndSession();
  afx_msg void OnEndSession(BOOL bEnding);
  afx_msg void OnDropFiles(HDROP hDropInfo);
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
  afx_msg LRESULT OnHelpInfo(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  friend class CWinApp;
  friend class CDocTemplate;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// Whether the frame object still exists (frames delete themselves when their window goes,
// so a failed creation may or may not have taken the object with it).
bool AfxIsFrameAlive(const CFrameWnd* pFrame);

// ---- MDI ----------------------------------------------------------------------------------------------
class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  CMDIFrameWnd();

  HWND m_hWndMDIClient = nullptr;

  // The MDI client in the client area, its Window menu taken from the frame's menu.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
  // The popup of hMenuBar holding the window commands (AFX_IDM_WINDOW_FIRST..LAST), the
  // last popup when none does; nullptr for a menu without popups.
  virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

  void MDIActivate(CWnd* pWndActivate);
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDIIconArrange();
  void MDIMaximize(CWnd* pWnd);
  void MDINext();
  void MDIPrev();
  void MDIRestore(CWnd* pWnd);
  CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
  void MDITile();
  void MDITile(int nType);
  void MDICascade();
  void MDICascade(int nType);
  CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu = nullptr,
                               HACCEL hAccel = nullptr);

  CFrameWnd* GetActiveFrame() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnUpdateFrameMenu(HMENU hMenuAlt) override;
  void DelayUpdateFrameMenu(HMENU hMenuAlt) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
  afx_msg BOOL OnMDIWindowCmd(UINT nID);
  afx_msg void OnWindowNew();
  DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  CMDIChildWnd();

  // Created through WM_MDICREATE of the MDI client of pParentWnd (the main window when null).
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                      CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  CMDIFrameWnd* GetMDIFrame() const;
  // Shows the child (maximised when the active child is) and activates it.
  void ActivateFrame(int nCmdShow = -1) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The frame's own menu update stays callable beside the child's.
  using CFrameWnd::OnUpdateFrameMenu;
  void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL DestroyWindow() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  HMENU m_hMenuShared = nullptr;  // menu shown while this child is active (its template's)

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// ---- Mini frames ---------------------------------------------------------------------------------------
#define MFS_SYNCACTIVE 0x00000100L  // activates with its owner
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

// A frame with a small (tool-window) caption, used for floating palettes and popups.
class CMiniFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniFrameWnd)
 public:
  CMiniFrameWnd();
  BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd = nullptr, UINT nID = 0);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, UINT nID = 0);
  using CFrameWnd::CreateEx;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  DWORD m_dwMiniStyle = 0;  // the creation style with its MFS_ bits

 protected:
  afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  DECLARE_MESSAGE_MAP()
};
