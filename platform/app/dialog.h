// CDialog: the framework's dialog object. A dialog comes from a template (resource id or
// name, or a template in memory) and runs modal (DoModal: its own message loop, returns the
// code given to EndDialog) or modeless (Create). OnInitDialog fills the controls through
// data exchange; OnOK takes them back (and stays open when a check fails).
#pragma once

#include "platform/app/dlgtemplate.h"
#include "platform/app/wnd.h"

class CFont;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless creation from a template resource or from a template in memory. With
  // lpDialogInit, that dialog initialisation data fills the controls before OnInitDialog.
  virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                              void* lpDialogInit = nullptr);
  virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
  // Prepares a DoModal from a template in memory (instead of a resource).
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                         void* lpDialogInit = nullptr);
  BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);

  // Runs the dialog modally: the owner is disabled, the dialog runs its own message loop
  // until EndDialog. Returns the EndDialog code, or -1 when the dialog could not be created
  // (or the loop failed).
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  void MapDialogRect(LPRECT lpRect) const;
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont) { (void)pFont; }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Template and owner.
  LPCSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  HGLOBAL m_hDialogTemplate = nullptr;
  void* m_lpDialogInit = nullptr;
  CWnd* m_pParentWnd = nullptr;
  HWND m_hWndTop = nullptr;

  // Whether the dialog is running modally now.
  BOOL IsModal() const { return m_bModal; }

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  // Runs just before WM_INITDIALOG reaches the dialog (the template is loaded and the
  // controls exist).
  virtual void PreInitDialog() {}
  // Creates the window from a template in memory; cbTemplate 0 when the size is unknown.
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst,
                         size_t cbTemplate = 0);
  // The owner of a modal run: the parent's top-level window, or the main window.
  HWND PreModal();
  void PostModal();

  afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
  afx_msg LRESULT HandleSetFont(WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bModal = FALSE;
  BOOL m_bInitDialogRan = FALSE;
  static BOOL PreTranslateForLoop(HWND hDlg, MSG* pMsg, void* pContext);
  static void IdleForLoop(HWND hDlg, void* pContext);

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};
