// CMainFrame: the editor's main window, a library MDI frame. It creates and owns every bar of
// the editor: the menu bar, the status bar, the caption bar, the ten toolbars and the 39
// hidden palette toolbars (whose images give the palettes' commands their pictures), docks
// them in rows, switches them on and off, builds the
// toolbars submenu and the toolbar context menu, fills the zoom box and keeps the drawing
// toolbar's construction buttons in step with the selection. It holds no document logic:
// document commands reach the active view through the command routing.
#pragma once

#include "editor/editorbars.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/frames/kitcaptionbar.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitstatusbar.h"
#include "uilib/toolbars/menu/kitmenubar.h"

class CKitPopupMenu;

// Indices of the frame's toolbar array: the subject, table and drawing toolbars, then the
// palette toolbars (8, 10 and 11 are never created).
enum : int {
  TOOLBAR_FORMULA = 0,
  TOOLBAR_SYMBOL = 1,
  TOOLBAR_LIBERAL_ARTS = 2,
  TOOLBAR_GEOMETRY = 3,
  TOOLBAR_PHYSICS = 4,
  TOOLBAR_CHEMISTRY = 5,
  TOOLBAR_TABLE = 6,
  TOOLBAR_DRAWING = 7,
  TOOLBAR_FIGURE_ARRAY = 9,
  TOOLBAR_FIRST_PALETTE = 12,
  TOOLBAR_ARRAY_SIZE = 50,
};

class CMainFrame : public CKitMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  // Builds the View menu's toolbars submenu when its placeholder item opens.
  BOOL OnShowPopupMenu(CKitPopupMenu* pMenu) override;

  CStandardBar& GetStandardBar() { return m_wndStandardBar; }
  // The status bar the engine writes its panes into.
  CKitStatusBar* GetStatusBar() { return &m_wndStatusBar; }
  CKitMenuBar& GetMenuBar() { return m_wndMenuBar; }
  CKitCaptionBar& GetCaptionBar() { return m_wndCaptionBar; }
  CFormatBar& GetFormatBar() { return m_wndFormatBar; }
  // A toolbar of the array (null for an index that holds none).
  CKitToolBar* GetToolBar(int nIndex);
  // The handler of "KITTOOLBAR_RESETTOOLBAR": the palette buttons of the subject toolbars.
  LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);

 protected:
  // One toolbar, created and loaded; FALSE (with a line on standard error) when it fails.
  BOOL CreateToolBar(CKitToolBar& bar, DWORD dwStyle, UINT nID, UINT nResource, UINT nImages);
  void ToggleBar(CKitBaseControlBar* pBar);
  void CheckBar(CCmdUI* pCmdUI, CKitBaseControlBar* pBar);
  CKitBaseControlBar* BarOfCommand(UINT nID);

  CKitCaptionBar m_wndCaptionBar;
  CBitmap m_bmpCaption;
  CKitMenuBar m_wndMenuBar;
  CKitStatusBar m_wndStatusBar;
  CKitToolBarImages m_UserImages;
  CStandardBar m_wndStandardBar;
  CFormatBar m_wndFormatBar;
  CKitToolBar m_wndToolBars[TOOLBAR_ARRAY_SIZE];
  BOOL m_bToolBarCreated[TOOLBAR_ARRAY_SIZE] = {};
  CBitmap m_bmpStatusIcon;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnToggleBar(UINT nID);
  afx_msg void OnToggleCaptionBar();
  afx_msg void OnUpdateCaptionBar(CCmdUI* pCmdUI);
  afx_msg void OnFullScreen();
  afx_msg void OnUpdateToggleBar(CCmdUI* pCmdUI);
  afx_msg void OnUpdateFormulaBar(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRubberBand(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomCombo(CCmdUI* pCmdUI);
  afx_msg void OnWindowList();
  afx_msg void OnCustomize();
  afx_msg void OnUpdateCustomize(CCmdUI* pCmdUI);
  afx_msg void OnUserToolbar(UINT nID);
  afx_msg void OnUpdateUserToolbar(CCmdUI* pCmdUI);
  afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCustomizeHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
