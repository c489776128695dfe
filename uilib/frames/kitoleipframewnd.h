// CKitOleIPFrameWnd: the library's in-place frame of a server. It gives in-place activation the
// services the single-document frame gives an ordinary frame: an implementation object for
// key and mouse routing and user-defined toolbars, and a dock manager that lays out the bars
// the frame places in the container's main frame (through a CKitOleCntrFrameWnd wrapper).
// The frame activated last is registered as the current in-place frame; deactivating or
// destroying it hands the registration back to the frame registered before it.
//
// There is no in-place activation between programs on this platform: a program activates its
// own in-place frames inside its own windows.
#pragma once

#include "platform/app/oleframe.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/frames/kitframeimpl.h"

class CKitControlBar;
class CKitPopupMenu;
class CKitToolbarButton;

class CKitOleIPFrameWnd : public COleIPFrameWnd, public CKitFrameDocking {
  DECLARE_DYNCREATE(CKitOleIPFrameWnd)
 public:
  CKitOleIPFrameWnd();
  ~CKitOleIPFrameWnd() override;

  // ---- Bars (to the dock manager) ----
  BOOL AddControlBar(CKitBaseControlBar* pBar, BOOL bTail = TRUE);
  BOOL InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter = TRUE);
  void RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                       BOOL bAutoHide = FALSE, CKitBaseControlBar* pBarReplacement = nullptr);
  void DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  CKitBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                          CRuntimeClass* pRTCBarType);
  BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);
  CKitBaseControlBar* GetControlBar(UINT nID);
  void ShowControlBar(CKitBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);

  // ---- Popup menus ----
  // The implementation object's answer, then TRUE for a popup shown before, else the hook.
  virtual BOOL ShowPopupMenu(CKitPopupMenu* pMenu);
  virtual BOOL OnShowPopupMenu(CKitPopupMenu* /*pMenu*/) { return TRUE; }
  virtual BOOL OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID);
  virtual void OnClosePopupMenu(CKitPopupMenu* pMenu);
  virtual BOOL OnDrawMenuImage(CDC* /*pDC*/, const CKitToolbarButton* /*pButton*/, const CRect& /*rectImage*/) {
    return FALSE;
  }
  virtual void OnDrawMenuBorder(CKitPopupMenu* /*pMenu*/, CDC* /*pDC*/) {}
  virtual BOOL OnTearOffMenu(CKitPopupMenu* /*pMenu*/, CKitControlBar* /*pBar*/) { return TRUE; }
  // Asked by a toolbar button's tooltip hit test; FALSE leaves the tool information to the button.
  virtual BOOL OnGetButtonToolTipHook(CKitToolbarButton* /*pButton*/, tagTOOLINFOA* /*pTI*/) { return FALSE; }
  // Asked by a toolbar of this frame for a button's tooltip text; TRUE with the text, FALSE
  // leaves the toolbar's own text.
  virtual BOOL OnGetToolTipTextHook(CKitToolbarButton* /*pButton*/, CString& /*strText*/) { return FALSE; }

  virtual BOOL OnShowControlBars(BOOL bShow);
  void AdjustDockingLayout(HDWP hdwp = nullptr) override;
  virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
  BOOL CanShowMiniFrame(CWnd* /*pMiniFrame*/) override { return TRUE; }
  BOOL OnCloseDockingBar(CKitControlBar* /*pBar*/) override { return TRUE; }

  // ---- CKitFrameDocking ----
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override { return AddControlBar(pBar); }
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pBarReplacement) override {
    RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
  }
  BOOL IsPointNearFrameDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) override {
    return IsPointNearDockBar(point, dwBarAlignment, bOuterEdge);
  }
  CKitBaseControlBar* FrameControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                               CRuntimeClass* pRTCBarType) override {
    return ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
  }
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) override {
    return InsertControlBar(pBar, pTarget, bAfter);
  }
  void DockToFrame(CKitBaseControlBar* pBar) override { DockControlBar(pBar); }
  CKitDockManager* GetDockManager() override { return &m_dockManager; }

  CKitFrameImpl& GetFrameImpl() { return m_Impl; }

  // ---- Class library overrides ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
  // Places the frame's bars in the container's main frame: the first wrapper made for the
  // container stays.
  BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
  // Help with data 0 while context help is active runs it again (as the MDI frame's).
  void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
  void HtmlHelp(DWORD_PTR dwData, UINT nCmd = HH_HELP_CONTEXT) override;
  // ID_CONTEXT_HELP: the toolbars in help mode while the class library's context help runs.
  afx_msg void OnContextHelp();

 protected:
  // Whether deactivation leaves the menus alone while the toolbars are being customised.
  virtual BOOL KeepsMenuWhileCustomizing() const { return TRUE; }
  // Makes the frame registered before this one current again (when this one is current).
  void HandBackRegistration();
  // The dock manager's share of a layout pass.
  virtual void RecalcDockingLayout(BOOL bNotify);

  CKitFrameImpl m_Impl;
  CKitDockManager m_dockManager;
  BOOL m_bContextHelp = FALSE;
  HWND m_hwndLastTopLevelFrame = nullptr;
  BOOL m_bInRecalcLayout = FALSE;

  afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnBarCheck(UINT nID);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};
