// The library's print preview: CKitPrintPreviewView takes the place of the class library's
// preview view and puts a library toolbar with the preview commands (toolbar 16960) into the
// preview's dialog bar, spanning the frame. While the preview is shown the frame's dock manager
// hides the frame's bars, the status bar's stretch pane shows the page numbers, and the frame's
// mnemonics reach only the preview toolbar. ShowPrintPreview starts it from a view.
#pragma once

#include "platform/app/view.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitStatusBar;

// The preview's toolbar: never offered in toolbar lists, and gone from its frame's dock manager
// with its window.
class CKitPrintPreviewToolBar : public CKitToolBar {
  DECLARE_DYNAMIC(CKitPrintPreviewToolBar)
 public:
  BOOL AllowShowOnList() override { return FALSE; }
  // The mnemonic of a button (Alt + letter) while the frame's other bars are hidden.
  static BOOL TranslatePreviewChar(CKitBaseControlBar* pBar, UINT nChar);

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class CKitPrintPreviewView : public CPreviewView {
  DECLARE_DYNCREATE(CKitPrintPreviewView)
 public:
  // The control id of the preview toolbar: one no other bar of a frame uses.
  static constexpr UINT kToolBarId = 0xE8FE;
  static constexpr UINT kToolBarResId = 16960;
  static constexpr UINT kHotImagesResId = 16957;
  static constexpr UINT kTwoPageImageCmd = 16959;
  static constexpr UINT kDialogBarTemplate = 16658;
  static constexpr UINT kPageDescription = 61508;

  CKitPrintPreviewView();
  ~CKitPrintPreviewView() override;

  // The one preview view of the process, null when none.
  static CKitPrintPreviewView* GetActive() { return s_pActive; }
  CKitPrintPreviewToolBar& GetToolBar() { return m_wndToolBar; }
  CKitStatusBar* GetStatusBar() const { return m_pWndStatusBar; }
  int GetOnePageImage() const { return m_iOnePageImageIndex; }
  int GetTwoPageImage() const { return m_iTwoPageImageIndex; }

  void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;

 protected:
  // The frame whose bars and dock manager the preview uses: the view's frame, or for a
  // document frame the main frame.
  CFrameWnd* HostFrame() const;
  void LayoutToolBar();

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnUpdatePreviewNumpage(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CKitPrintPreviewToolBar m_wndToolBar;
  int m_iOnePageImageIndex = -1;
  int m_iTwoPageImageIndex = -1;
  int m_iPagesBtnIndex = -1;
  CKitStatusBar* m_pWndStatusBar = nullptr;
  CSize m_recentToolbarSize{-1, -1};
  // The frame's ribbon bar that shows the preview category instead of the toolbar; null without.
  HWND m_hWndRibbonBar = nullptr;

  static CKitPrintPreviewView* s_pActive;
};

// Shows the preview of pView in its frame; with a preview already open it does nothing more
// and answers TRUE. When the preview cannot start, the "command failed" message is shown and
// FALSE returned.
BOOL ShowPrintPreview(CView* pView);
