// The application object and the UI thread: start-up (AfxRunApplication), the message loop
// with idle processing, command-line parsing, and the document-related services of the
// application (which the document/template code implements, see below).
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/com.h"
#include "platform/core/cstring.h"
#include "platform/core/module.h"
#include "platform/core/profile.h"
#include "platform/app/wnd.h"

class CDocTemplate;
class CDocManager;
class CDocument;
class CRecentFileList;
class CException;
class CPrintDialog;
struct PRINTDLGA;
class CWinApp;

struct tagPOSITION;
typedef tagPOSITION* POSITION;  // as in the collections

// ---- Command line ---------------------------------------------------------------------------------------
class CCommandLineInfo : public CObject {
 public:
  CCommandLineInfo();
  ~CCommandLineInfo() override;

  // Called for each argument (flags without their leading '/' or '-').
  virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  BOOL m_bRegisterPerUser = FALSE;
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 }
      m_nShellCommand = FileNew;
  CString m_strFileName;
  // The files named after the first when opening: a desktop hands every file the user chose to
  // one program start ("taverix %F"), and each opens in its own document window.
  CStringArray m_strMoreFileNames;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 protected:
  void ParseParamFlag(const char* pszParam);
  void ParseParamNotFlag(const char* pszParam);
  void ParseLast(BOOL bLast);
};

enum AFX_HELP_TYPE { afxWinHelp = 0, afxHTMLHelp = 1 };

// The application object, which is also the UI thread's object: the worker-thread class
// CWinThread of platform/core/thread.h stays a plain thread, so the UI thread's members
// (main window, message loop, idle processing, thread message map) live here.
class CWinApp : public CCmdTarget, public CWinAppProfile {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // ---- The UI thread ----------------------------------------------------------------------------
  CWnd* m_pMainWnd = nullptr;    // the main window: the loop ends when it is destroyed
  CWnd* m_pActiveWnd = nullptr;  // active main window (in-place activation); may stay null
  BOOL m_bAutoDelete = FALSE;
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};                // the message being processed by the loop

  virtual CWnd* GetMainWnd();

  // InitInstance: TRUE to run the message loop. ExitInstance: the program's exit code.
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop: GetMessage / PreTranslateMessage / TranslateMessage /
  // DispatchMessage; while nothing is queued, OnIdle(0), OnIdle(1), ... until it answers
  // FALSE. Ends at WM_QUIT (returns ExitInstance()). When the queue fails (GetMessage -1:
  // nothing can ever reach the program, as in a headless run whose input has all been given),
  // the main window is first closed as its user would close it, so that the program ends
  // normally; when it fails again, or the main window stays, the loop ends with -1 as the
  // message's code (ExitInstance() is still called).
  virtual int Run();
  // Offers the message to the windows from pMsg->hwnd up to the main window, then the
  // main window; thread messages go through the message map (ON_THREAD_MESSAGE).
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Retrieves and dispatches one message; FALSE at WM_QUIT (or a queue failure after the
  // main window was asked to close).
  virtual BOOL PumpMessage();
  // lCount 0: update the command UI of the main window and its descendants
  // (WM_IDLEUPDATECMDUI); lCount 1: free the temporary window wrappers. TRUE while more
  // idle time is wanted.
  virtual BOOL OnIdle(LONG lCount);
  // Whether a message should restart idle processing (not for a mouse move to the same
  // point, nor the caret's blink timer, nor WM_PAINT).
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
  // An exception escaped a handler: tells the user and gives the message's default result.
  virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
  // Messages posted to the thread (hwnd == nullptr) go through the message map.
  BOOL DispatchThreadMessageEx(MSG* pMsg);

  CPoint m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;

  // Start-up data (filled by AfxRunApplication before InitInstance).
  HINSTANCE m_hInstance = nullptr;
  HINSTANCE m_hPrevInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;  // the arguments after the program name, joined with blanks
  int m_nCmdShow = SW_SHOWNORMAL;
  LPCSTR m_pszExeName = nullptr;       // program file name without folder and extension
  LPCSTR m_pszHelpFilePath = nullptr;  // program path with ".HLP" (or ".CHM" in HTML help mode)
  AFX_HELP_TYPE m_eHelpType = afxWinHelp;
  int m_argc = 0;
  char** m_argv = nullptr;

  // Document services. m_pDocManager and m_pRecentFileList are created by the document code.
  CDocManager* m_pDocManager = nullptr;
  CRecentFileList* m_pRecentFileList = nullptr;
  UINT m_nNumPreviewPages = 0;
  // Printer selection (device mode / device names global memory).
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;

  // Resources of the program.
  HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
  HCURSOR LoadOEMCursor(UINT nIDCursor) const;
  HICON LoadIcon(LPCSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCSTR lpszIconName) const;
  HICON LoadOEMIcon(UINT nIDIcon) const;

  virtual void DoWaitCursor(int nCode);
  // The application's help: asked of the main window (whose frame may take the request, as a
  // frame in context-help mode does), the failure message without one.
  virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001);
  virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);
  void EnableHtmlHelp();
  void SetHelpMode(AFX_HELP_TYPE eHelpType) { m_eHelpType = eHelpType; }
  AFX_HELP_TYPE GetHelpMode() const { return m_eHelpType; }
  void HideApplication();
  // A message box owned by the main window (or the active popup), captioned with the
  // application name.
  virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // FileNew: OnFileNew (a command handler may stand in for it); FileOpen:
  // OpenDocumentFile; FilePrint / FilePrintTo: open, then print through ID_FILE_PRINT_DIRECT
  // and end; FileNothing: nothing. FALSE when the step failed.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // Document services: defined with the document templates (doctempl.cpp).
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual void AddToRecentFileList(LPCSTR lpszPathName);
  virtual BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);
  int GetOpenDocumentCount();
  BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                        CDocTemplate* pTemplate);
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  void RegisterShellFileTypes(BOOL bCompat = FALSE);
  void UnregisterShellFileTypes();
  void EnableShellOpen();
  void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
  void UpdatePrinterSelection(BOOL bForceDefaults);
  BOOL CreatePrinterDC(CDC& dc);
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();
  afx_msg BOOL OnOpenRecentFile(UINT nID);

  // Commands the application handles itself.
  afx_msg void OnAppExit();
  // The help's list of topics (HELP_FINDER).
  afx_msg void OnHelpFinder();

  DECLARE_MESSAGE_MAP()

 public:
  int m_nWaitCursorCount = 0;
  HCURSOR m_hcurWaitCursorRestore = nullptr;

 private:
  CWinApp* m_pPrevApp = nullptr;  // the application current before this one
  BOOL m_bClosedForFailedQueue = FALSE;  // the main window was asked to close for a queue failure
};

// ---- Globals -------------------------------------------------------------------------------------------------
CWinApp* AfxGetApp();
// The UI thread's object: the application.
CWinApp* AfxGetThread();
LPCSTR AfxGetAppName();
// AfxOleInit comes with the COM layer (platform/core/com.h).
void AfxOleTerm(BOOL bJustRevoke = FALSE);
void AfxEnableControlContainer();
BOOL AfxSocketInit(void* lpwsaData = nullptr);
// Quits the message loop (posting WM_QUIT) after the main window is closed.
void AfxPostQuitMessage(int nExitCode);

// The program's entry: records the command line, starts the window system, installs the
// message-box dialog (when one is registered), then runs the application object's
// InitInstance, Run and ExitInstance. InitInstance returning FALSE ends the program: its
// main window (if any) is destroyed and ExitInstance runs, whose result is the exit code.
// Returns the process exit code (-1 without an application object).
// The arguments are the host's (UTF-8): the application object gets them in GBK (m_argv,
// m_lpCmdLine), as every path of the program is.
int AfxRunApplication(int argc, char** argv);
// The framework's start-up without the message loop (used by AfxRunApplication and tests):
// records the command line (GBK arguments) and module data on the application object.
BOOL AfxWinInit(int argc, char** argv);
// Called when the window system is up, to install the real message-box dialog (the dialog
// code registers itself here); nullptr keeps the current hook.
void AfxSetMessageBoxDialogInstaller(void (*pfnInstall)());
