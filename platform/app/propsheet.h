// Property sheets: a dialog with a tab strip, one page (a child dialog, CPropertyPage)
// shown at a time, and the buttons OK, Cancel, Apply and Help.
//
// Pages are created when first shown; the page being left checks its data (PSN_KILLACTIVE:
// data exchange with validation) and can refuse to be left. SetModified marks a page
// changed and enables Apply; OK and Apply send PSN_APPLY to the changed pages only, Cancel
// sends PSN_RESET to the pages that exist. Pages get the PSN_* notifications as WM_NOTIFY
// with a PSHNOTIFY whose hwndFrom is the sheet.
//
// The tab strip is the "SysTabControl32" tab control when the program has it, otherwise a
// small tab row of the sheet's own that answers the same TCM_* messages.
#pragma once

#include <vector>

#include "platform/app/dialog.h"

class CTabCtrl;
class CPropertySheet;

// ---- Records and messages ------------------------------------------------------------------------
struct _PSP;
typedef struct _PSP* HPROPSHEETPAGE;

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000

struct PROPSHEETPAGEA {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  union {
    LPCSTR pszTemplate;
    LPCDLGTEMPLATE pResource;
  };
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  void* pfnCallback;
  UINT* pcRefParent;
};
typedef PROPSHEETPAGEA PROPSHEETPAGE;
typedef PROPSHEETPAGEA* LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;

struct PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszCaption;
  UINT nPages;
  union {
    UINT nStartPage;
    LPCSTR pStartPage;
  };
  union {
    LPCPROPSHEETPAGEA ppsp;
    HPROPSHEETPAGE* phpage;
  };
  void* pfnCallback;
};
typedef PROPSHEETHEADERA PROPSHEETHEADER;
typedef PROPSHEETHEADERA* LPPROPSHEETHEADERA;

// Notifications to pages (WM_NOTIFY, PSHNOTIFY; lParam of PSN_APPLY: TRUE when the sheet
// closes with OK, FALSE for Apply).
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLEA (WM_USER + 111)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_SETFINISHTEXTA (WM_USER + 115)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETTITLE PSM_SETTITLEA

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The sheet's button and tab-strip ids.
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif
#ifndef AFX_IDC_TAB_CONTROL
#define AFX_IDC_TAB_CONTROL 0x3020
#endif

#define PropSheet_SetCurSel(hDlg, hpage, index) \
  ::SendMessageA(hDlg, PSM_SETCURSEL, (WPARAM)(index), (LPARAM)(hpage))
#define PropSheet_Changed(hDlg, hwnd) ::SendMessageA(hDlg, PSM_CHANGED, (WPARAM)(hwnd), 0)
#define PropSheet_UnChanged(hDlg, hwnd) ::SendMessageA(hDlg, PSM_UNCHANGED, (WPARAM)(hwnd), 0)
#define PropSheet_Apply(hDlg) ::SendMessageA(hDlg, PSM_APPLY, 0, 0)
#define PropSheet_CancelToClose(hDlg) ::PostMessageA(hDlg, PSM_CANCELTOCLOSE, 0, 0)
#define PropSheet_QuerySiblings(hDlg, wp, lp) ::SendMessageA(hDlg, PSM_QUERYSIBLINGS, (WPARAM)(wp), (LPARAM)(lp))
#define PropSheet_SetTitle(hDlg, style, text) ::SendMessageA(hDlg, PSM_SETTITLEA, (WPARAM)(style), (LPARAM)(text))
#define PropSheet_PressButton(hDlg, iButton) ::PostMessageA(hDlg, PSM_PRESSBUTTON, (WPARAM)(iButton), 0)
#define PropSheet_GetTabControl(hDlg) ((HWND)::SendMessageA(hDlg, PSM_GETTABCONTROL, 0, 0))
#define PropSheet_GetCurrentPageHwnd(hDlg) ((HWND)::SendMessageA(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0))
#define PropSheet_IsDialogMessage(hDlg, pMsg) \
  ((BOOL)::SendMessageA(hDlg, PSM_ISDIALOGMESSAGE, 0, (LPARAM)(pMsg)))

// ---- Pages -----------------------------------------------------------------------------------------
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;
  void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
  void Construct(LPCSTR lpszTemplateName, UINT nIDCaption = 0);

  // Marks the page changed (enables Apply) or unchanged.
  void SetModified(BOOL bChanged = TRUE);
  // Asks the other pages (PSM_QUERYSIBLINGS); the first non-zero answer.
  LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
  // Disables Cancel and renames OK to "关闭" (the changes can no longer be undone).
  void CancelToClose();

  // PSN_SETACTIVE: the page is being shown; the first time its controls were just filled by
  // OnInitDialog, later times they are filled again from the members. FALSE refuses.
  virtual BOOL OnSetActive();
  // PSN_KILLACTIVE: the page is being left (or OK pressed): takes the controls into the
  // members with validation. FALSE keeps the page.
  virtual BOOL OnKillActive();
  // PSN_APPLY: OK or Apply with this page changed. Default: OnOK, TRUE.
  virtual BOOL OnApply();
  // PSN_RESET: Cancel. Default: OnCancel.
  virtual void OnReset();
  // PSN_QUERYCANCEL: FALSE keeps the sheet open.
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;
  virtual BOOL OnWizardFinish() { return TRUE; }
  virtual LRESULT OnWizardNext() { return 0; }
  virtual LRESULT OnWizardBack() { return 0; }

  PROPSHEETPAGEA m_psp;
  CString m_strCaption;  // the caption given by id (PSP_USETITLE)

  // The page's template (resource or in memory) and its size (0 when unknown).
  LPCDLGTEMPLATE GetPageTemplate(size_t* pcb) const;
  // The tab text: PSP_USETITLE's caption, else the template's caption.
  CString GetPageCaption() const;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CPropertySheet* GetSheet() const;

  BOOL m_bFirstSetActive = TRUE;

 private:
  friend class CPropertySheet;
  BOOL m_bChanged = FALSE;  // PSM_CHANGED since the last apply
  // Creates the page window inside the sheet (hidden).
  BOOL CreatePage(CPropertySheet* pSheet);
  void CommonConstruct(LPCSTR lpszTemplateName, UINT nIDCaption);
};

// ---- Sheets ----------------------------------------------------------------------------------------
class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;
  void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  void Construct(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  // Modal run: IDOK or IDCANCEL (-1 when the sheet could not be created).
  virtual INT_PTR DoModal();
  // Modeless sheet; dwStyle (DWORD)-1 gives the usual popup frame. A WS_CHILD style embeds
  // the sheet in pParentWnd.
  virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return (int)m_pages.size(); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Switches pages (the current page may refuse to be left). FALSE when it did not switch.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  // The caption; nStyle PSH_PROPTITLE shows it as "<text> 属性".
  void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
  CTabCtrl* GetTabControl() const;
  HWND GetTabControlHwnd() const { return m_hWndTab; }
  // Presses a button as the user would (PSBTN_*).
  void PressButton(int nButton);
  void EndDialog(int nEndID);
  BOOL IsModeless() const { return m_bModeless; }

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  PROPSHEETHEADERA m_psh;
  CString m_strCaption;
  CWnd* m_pParentWnd = nullptr;
  BOOL m_bStacked = TRUE;   // kept for the programs that set it; tabs are one row here
  BOOL m_bModeless = FALSE;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PostNcDestroy() override;

  afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmSetCurSel(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmUnchanged(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmApply(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmGetCurrentPageHwnd(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmGetTabControl(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmPressButton(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmSetTitle(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmCancelToClose(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmQuerySiblings(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmIsDialogMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnPsmRemovePage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CPropertyPage;
  std::vector<CPropertyPage*> m_pages;
  int m_nCurPage = -1;
  HWND m_hWndTab = nullptr;
  RECT m_rcPage{0, 0, 0, 0};  // where pages go (sheet client coordinates)
  BOOL m_bClosing = FALSE;
  std::vector<BYTE> m_template;

  void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
  BOOL CreateSheetWindow(HWND hParent, DWORD dwStyle, DWORD dwExStyle, bool hidden);
  void BuildSheet();
  void InsertTab(int nIndex, CPropertyPage* pPage);
  LRESULT NotifyPage(CPropertyPage* pPage, UINT code, LPARAM lParam = 0);
  BOOL LeaveCurrentPage();
  BOOL ShowPage(int nPage);
  RECT PageRect() const;
  BOOL ApplyChanges(BOOL bClosing);
  void DoOK();
  void DoCancel();
  void DoApplyNow();
  void UpdateApplyButton();
  void Finish(int nResult);
  static BOOL PreTranslateForLoop(HWND hDlg, MSG* pMsg, void* pContext);

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};
