// CKitDialog: the UI library's modal dialog base. Over the framework's dialog it adds the
// popup-menu cooperation, accelerator counting and kept-active caption of its companion
// (CKitDlgImpl), the library's resource scope while its template loads, and an optional
// background brush or background bitmap (tiled, or in one corner) under which static controls
// and buttons draw transparently.
#pragma once

#include "platform/app/dialog.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kitdlgimpl.h"

class CKitLocalResource;

class CKitDialog : public CDialog {
  DECLARE_DYNAMIC(CKitDialog)
 public:
  // Where the background bitmap goes.
  enum BackgroundLocation {
    BACKGR_TILE = 0,
    BACKGR_TOPLEFT = 1,
    BACKGR_TOPRIGHT = 2,
    BACKGR_BOTTOMLEFT = 3,
    BACKGR_BOTTOMRIGHT = 4,
  };

  CKitDialog();
  explicit CKitDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  explicit CKitDialog(LPCSTR lpszTemplateName, CWnd* pParent = nullptr);
  ~CKitDialog() override;

  INT_PTR DoModal() override;
  void SetActiveMenu(CWnd* pMenu) { m_Impl.SetActiveMenu(pMenu); }
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CKitDlgImpl& GetImpl() { return m_Impl; }
  CKitLocalResource* GetLocalResource() const { return m_pLocaRes; }

 protected:
  void ResetMembers();
  void PreInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnDestroy();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnSysColorChange();
  DECLARE_MESSAGE_MAP()

 public:
  // Background: derived dialogs may set these before the window is shown.
  HBITMAP m_hBkgrBitmap = nullptr;
  CSize m_sizeBkgrBitmap{0, 0};
  CBrush m_brBkgr;
  int m_nBkgrLocation = -1;
  BOOL m_bAutoDestroyBmp = FALSE;

 protected:
  CKitDlgImpl m_Impl;
  BOOL m_bIsLocal = FALSE;  // the library's own dialog: its template loads in the library's scope
  CKitLocalResource* m_pLocaRes = nullptr;
};
