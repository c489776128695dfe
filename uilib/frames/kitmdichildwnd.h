// CKitMDIChildWnd: the library's MDI child frame. It embeds its own frame implementation
// object and dock manager, so that a document window can hold docked bars of its own, and lays
// its view out around them. A child created without the system menu looks maximised: it fills
// the MDI client exactly, is always shown maximised and the MDI client loses its client edge.
#pragma once

#include "platform/app/frame.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/frames/kitframeimpl.h"

class CKitDockingControlBar;
class CKitMDIFrameWnd;
class CKitTabWnd;
class CKitToolbarButton;

class CKitMDIChildWnd : public CMDIChildWnd, public CKitFrameDocking {
  DECLARE_DYNCREATE(CKitMDIChildWnd)
 public:
  CKitMDIChildWnd();
  ~CKitMDIChildWnd() override;

  // ---- Docking inside the child (bars here never float) ----
  void DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  BOOL AddControlBar(CKitBaseControlBar* pBar, BOOL bTail = TRUE);
  BOOL InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter = TRUE);
  void RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                       BOOL bAutoHide = FALSE, CKitBaseControlBar* pBarReplacement = nullptr);

  // ---- Virtual operations ----
  void AdjustDockingLayout(HDWP hdwp = nullptr) override;
  virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
  // Asked by a toolbar inside the child for a button's tooltip text; TRUE with the text, FALSE
  // leaves the toolbar's own text.
  virtual BOOL OnGetToolTipTextHook(CKitToolbarButton* /*pButton*/, CString& /*strText*/) { return FALSE; }
  // What the document tabs and the Windows dialog ask of the child.
  virtual CString GetFrameText() const;
  virtual HICON GetFrameIcon() const;
  virtual BOOL CanShowOnMDITabs() { return TRUE; }
  virtual BOOL CanShowOnWindowsList() { return TRUE; }
  virtual BOOL IsReadOnly() { return FALSE; }
  // The path name of the active document; the stored object stays null.
  virtual LPCSTR GetDocumentName(CObject** ppObj);
  virtual void AdjustClientArea();
  // A preview of the child's view hides the main frame's bars through its dock manager.
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;

  // ---- CKitFrameDocking ----
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override { return AddControlBar(pBar); }
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pBarReplacement) override {
    RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
  }
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) override {
    return InsertControlBar(pBar, pTarget, bAfter);
  }
  void DockToFrame(CKitBaseControlBar* pBar) override { DockControlBar(pBar); }
  CKitDockManager* GetDockManager() override { return &m_dockManager; }
  BOOL IsMDIChild() const override { return TRUE; }

  // ---- A docking pane as the child's document ----
  // The child takes the pane: the pane leaves its group (remembering where it was), loses its
  // caption and fills the child's client area as a tabbed document.
  void AddTabbedControlBar(CKitDockingControlBar* pBar);
  // The pane, while its window still exists (a pane may go, and delete itself, while it is the
  // document).
  CKitDockingControlBar* GetTabbedControlBar() const;
  // The pane goes back to its dock site frame, hidden, and the child forgets it.
  CKitDockingControlBar* ReleaseTabbedControlBar();

  CKitFrameImpl& GetFrameImpl() { return m_Impl; }
  CKitMDIFrameWnd* GetKitMDIFrame() const { return m_pMDIFrame; }
  // Set by the MDI client area when it removes the child's tab on the way out; the child
  // never gets a tab again.
  BOOL IsToBeDestroyed() const { return m_bToBeDestroyed; }
  // The tab group of the MDI client area that shows this child (tab groups only; null else).
  CKitTabWnd* GetRelatedTabGroup() const { return m_pRelatedTabGroup; }
  void SetRelatedTabGroup(CKitTabWnd* pGroup) { m_pRelatedTabGroup = pGroup; }

  // ---- Class library overrides ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void ActivateFrame(int nCmdShow = -1) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

 protected:
  friend class CKitMainClientAreaWnd;

  // The main frame's document tabs follow the child's title and icon.
  void UpdateMDITabs(BOOL bSetActiveTabVisible);
  CKitFrameImpl m_Impl;
  CKitMDIFrameWnd* m_pMDIFrame = nullptr;
  CKitDockManager m_dockManager;
  BOOL m_bWasMaximized = FALSE;
  BOOL m_bIsMinimized = FALSE;
  CRect m_rectOriginal;  // the normal rectangle in MDI client coordinates
  BOOL m_bInRecalcLayout = FALSE;
  BOOL m_bToBeDestroyed = FALSE;
  CKitTabWnd* m_pRelatedTabGroup = nullptr;
  CKitDockingControlBar* m_pTabbedControlBar = nullptr;
  HWND m_hTabbedControlBar = nullptr;

  // Sizes the child so that its client area covers the MDI client's client area.
  void FillMDIClient();
  BOOL MainFrameHasTabGroups() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
