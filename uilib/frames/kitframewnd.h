// CKitFrameWnd: the library's single-document frame. Like the MDI frame it embeds the frame
// implementation object (placement, saved layout, user-defined toolbars, key and mouse routing)
// and a dock manager that lays the frame out around its docked bars; the first pane (the view
// or a splitter) takes what is left. It has no MDI client, document tabs or Window menu.
// While another frame shows print preview on its behalf, closing this frame only ends that
// preview.
#pragma once

#include "platform/app/frame.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/frames/kitframeimpl.h"

class CKitControlBar;
class CKitPopupMenu;
class CKitToolbarButton;

class CKitFrameWnd : public CFrameWnd, public CKitFrameDocking {
  DECLARE_DYNCREATE(CKitFrameWnd)
 public:
  CKitFrameWnd();
  ~CKitFrameWnd() override;

  // ---- Docking (to the dock manager) ----
  BOOL EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  BOOL DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf);
  BOOL AddControlBar(CKitBaseControlBar* pBar, BOOL bTail = TRUE);
  BOOL InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter = TRUE);
  void RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                       BOOL bAutoHide = FALSE, CKitBaseControlBar* pBarReplacement = nullptr);
  CKitBaseControlBar* GetControlBar(UINT nID);
  CKitBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                          CRuntimeClass* pRTCBarType);
  BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);
  void ShowControlBar(CKitBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);

  // ---- Popup menus ----
  // Asked by every popup of this frame before it shows: the implementation object's answer,
  // then the frame's own hook. FALSE refuses the popup.
  virtual BOOL ShowPopupMenu(CKitPopupMenu* pMenu);
  virtual BOOL OnShowPopupMenu(CKitPopupMenu* /*pMenu*/) { return TRUE; }
  // Adds the buttons a toolbar may get back to its "Add or Remove Buttons" submenu.
  virtual BOOL OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID);
  virtual void OnClosePopupMenu(CKitPopupMenu* pMenu);
  virtual BOOL OnDrawMenuImage(CDC* /*pDC*/, const CKitToolbarButton* /*pButton*/, const CRect& /*rectImage*/) {
    return FALSE;
  }
  virtual void OnDrawMenuBorder(CKitPopupMenu* /*pMenu*/, CDC* /*pDC*/) {}
  virtual BOOL OnTearOffMenu(CKitPopupMenu* /*pMenu*/, CKitControlBar* /*pBar*/) { return TRUE; }
  // Asked by a toolbar button's tooltip hit test; TRUE when the frame filled the tool
  // information itself, FALSE leaves it to the button.
  virtual BOOL OnGetButtonToolTipHook(CKitToolbarButton* /*pButton*/, tagTOOLINFOA* /*pTI*/) { return FALSE; }
  // Asked by a toolbar of this frame for a button's tooltip text; TRUE with the text, FALSE
  // leaves the toolbar's own text.
  virtual BOOL OnGetToolTipTextHook(CKitToolbarButton* /*pButton*/, CString& /*strText*/) { return FALSE; }

  // ---- Virtual operations with their base answers ----
  void AdjustDockingLayout(HDWP hdwp = nullptr) override;
  virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
  // Places the first pane (view or splitter) in what the docked bars leave of the frame.
  virtual void AdjustClientArea();
  // The in-place active item of the active document; none while the print preview shows.
  virtual CWnd* GetInPlaceActiveItem();
  virtual BOOL OnShowControlBars(BOOL bShow);
  BOOL CanShowMiniFrame(CWnd* /*pMiniFrame*/) override { return TRUE; }
  BOOL AddTearOffToolbar(CKitBaseControlBar* pBar) override;
  BOOL RemoveTearOffToolbar(CKitBaseControlBar* pBar) override;
  BOOL OnCloseDockingBar(CKitControlBar* /*pBar*/) override { return TRUE; }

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
  // The frame showing print preview on behalf of this one, or null.
  CFrameWnd* GetPrintPreviewFrame() const { return m_pPrintPreviewFrame; }

  // ---- Class library overrides ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A command nobody handled may be one of the dock manager's menu of bars.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
  BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
  // Help with data 0 while context help is active runs it again (as the MDI frame's).
  void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
  void HtmlHelp(DWORD_PTR dwData, UINT nCmd = HH_HELP_CONTEXT) override;
  // ID_CONTEXT_HELP: the toolbars in help mode while the class library's context help runs.
  afx_msg void OnContextHelp();

 protected:
  CKitFrameImpl m_Impl;
  CKitDockManager m_dockManager;
  BOOL m_bContextHelp = FALSE;
  BOOL m_bWasMaximized = FALSE;
  BOOL m_bIsMinimized = FALSE;
  CFrameWnd* m_pPrintPreviewFrame = nullptr;
  BOOL m_bInRecalcLayout = FALSE;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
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
