// The application object: start-up, the message loop with idle processing, command-line
// parsing and the application's own commands.
#include "platform/app/winapp.h"

#include <cstdio>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/core/module.h"
#include "platform/core/strings_table.h"
#include "platform/core/winfile.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/oledrag.h"
#include "platform/app/doctempl.h"
#include "platform/app/menu.h"
#include "platform/app/wnd_internal.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_pApp = nullptr;
void (*g_pfnMessageBoxDialogInstaller)() = nullptr;

// Replaces a malloc'ed string field.
void SetField(LPCSTR& field, const std::string& value) {
  free(const_cast<char*>(field));
  field = strdup(value.c_str());
}
}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }
CWinApp* AfxGetThread() { return g_pApp; }
LPCSTR AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }

CWnd* AfxGetMainWnd() {
  if (!g_pApp) return nullptr;
  return g_pApp->GetMainWnd();
}

void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

void AfxOleTerm(BOOL) {}
void AfxEnableControlContainer() {}
BOOL AfxSocketInit(void*) { return TRUE; }

void AfxSetMessageBoxDialogInstaller(void (*pfnInstall)()) { g_pfnMessageBoxDialogInstaller = pfnInstall; }

// Drag and drop and the clipboard of the window layer know framework windows through these.
namespace {
HWND OleHwndOf(CWnd* pWnd) { return pWnd ? pWnd->m_hWnd : nullptr; }
CWnd* OleFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }
CWnd* OleMainWindow() { return AfxGetMainWnd(); }
const OleWindowHooks g_oleHooks = {OleHwndOf, OleFromHandle, OleMainWindow};
struct OleHooksInstaller {
  OleHooksInstaller() { AfxSetOleWindowHooks(&g_oleHooks); }
} g_oleHooksInstaller;
}  // namespace

// ---- Construction ---------------------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) : CWinAppProfile(lpszAppName) {
  // The newest application object is the current one; destroying it brings back the one
  // before (programs have one; tests make several in turn).
  m_pPrevApp = g_pApp;
  g_pApp = this;
  m_nThreadID = ::GetCurrentThreadId();
  if (m_pszAppName) AfxSetMessageBoxCaption(m_pszAppName);
}

CWinApp::~CWinApp() {
  delete m_pDocManager;
  m_pDocManager = nullptr;
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  if (m_hDevMode) ::GlobalFree(m_hDevMode);
  if (m_hDevNames) ::GlobalFree(m_hDevNames);
  free(const_cast<char*>(m_pszExeName));
  free(const_cast<char*>(m_pszHelpFilePath));
  free(m_lpCmdLine);
  m_pszExeName = m_pszHelpFilePath = nullptr;
  m_lpCmdLine = nullptr;
  if (g_pApp == this) g_pApp = m_pPrevApp;
}

CWnd* CWinApp::GetMainWnd() {
  if (m_pActiveWnd) return m_pActiveWnd;
  return m_pMainWnd;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return (int)m_msgCur.wParam;
}

// ---- Start-up ---------------------------------------------------------------------------------------------------------
BOOL AfxWinInit(int argc, char** argv) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return FALSE;
  pApp->m_hInstance = AfxGetInstanceHandle();
  pApp->m_hPrevInstance = nullptr;
  pApp->m_argc = argc;
  pApp->m_argv = argv;
  pApp->m_nCmdShow = SW_SHOWNORMAL;
  pApp->m_nThreadID = ::GetCurrentThreadId();

  // The arguments after the program name, as one line (quoted when they hold blanks).
  std::string line;
  for (int i = 1; i < argc; i++) {
    if (!argv[i]) continue;
    if (!line.empty()) line += ' ';
    bool quote = strchr(argv[i], ' ') != nullptr;
    if (quote) line += '"';
    line += argv[i];
    if (quote) line += '"';
  }
  free(pApp->m_lpCmdLine);
  pApp->m_lpCmdLine = strdup(line.c_str());

  // Program name without folder and extension.
  std::string exe = (argc > 0 && argv && argv[0]) ? argv[0] : "taverix";
  size_t slash = exe.find_last_of("/\\");
  std::string folder = slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
  // The program's folder is that of the running program itself: started by bare name from
  // PATH (as the desktop starts it), the name it was started by holds no folder at all.
  const CString programFolder = AfxGetProgramFolder();
  if (!programFolder.IsEmpty()) folder = programFolder.GetString();
  std::string base = slash == std::string::npos ? exe : exe.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
  SetField(pApp->m_pszExeName, base);
  if (!pApp->m_pszAppName) {
    // The application's title string, else the program name.
    LPCSTR title = AfxLookupString(AFX_IDS_APP_TITLE);
    free(const_cast<char*>(pApp->m_pszAppName));
    pApp->m_pszAppName = strdup(title ? title : base.c_str());
  }
  AfxSetMessageBoxCaption(pApp->m_pszAppName);
  SetField(pApp->m_pszHelpFilePath,
           folder + base + (pApp->m_eHelpType == afxHTMLHelp ? ".CHM" : ".HLP"));
  return TRUE;
}

int AfxRunApplication(int argc, char** argv) {
  // Window surfaces and toolbar image strips of a megabyte and more are made and dropped by the
  // dozen while a program starts. Kept on the heap rather than mapped and unmapped one by one,
  // a freed block is used again instead of every new one being faulted in page by page.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  ::AfxInitWindowSystem();
  // Run with no window a person could see, the program would only wait to be killed.
  if (::AfxDesktopUnavailable()) {
    fprintf(stderr, "%s: no window can be shown without a desktop\n", argc > 0 && argv[0] ? argv[0] : "program");
    return 1;
  }
  if (g_pfnMessageBoxDialogInstaller) g_pfnMessageBoxDialogInstaller();
  CWinApp* pApp = AfxGetApp();
  // The program's arguments in GBK, kept for the whole run (file names with Chinese
  // characters arrive in UTF-8).
  static std::vector<std::string> s_args;
  static std::vector<char*> s_argv;
  s_args.clear();
  for (int i = 0; i < argc; ++i) s_args.push_back(Utf8ToGbk(std::string_view(argv[i] != nullptr ? argv[i] : "")));
  s_argv.clear();
  for (std::string& a : s_args) s_argv.push_back(a.data());
  s_argv.push_back(nullptr);
  if (!pApp || !AfxWinInit(argc, s_argv.data())) return -1;
  int nReturnCode;
  if (!pApp->InitInstance()) {
    // Ended before the message loop: the main window made so far goes, then the normal
    // exit step.
    if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd) pApp->m_pMainWnd->DestroyWindow();
    nReturnCode = pApp->ExitInstance();
  } else {
    nReturnCode = pApp->Run();
  }
  // The wrappers handed out last are freed with the program's end.
  CWnd::DeleteTempMap();
  CMenu::DeleteTempMap();
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  return nReturnCode;
}

// ---- The message loop ------------------------------------------------------------------------------------------------------
int CWinApp::Run() {
  // Without a main window there is nothing to wait for.
  if (!m_pMainWnd) AfxPostQuitMessage(0);
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(lIdleCount++)) bIdle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinApp::PumpMessage() {
  int r = AfxPumpOneMessage(&m_msgCur);
  if (r < 0) {
    // Nothing can reach the program any more (no display, or a headless run whose input has
    // all been given). Once, the main window is closed as its user would close it: documents,
    // bars and settings end as in a normal exit, and the WM_QUIT its destruction posts ends
    // the loop with its code.
    if (!m_bClosedForFailedQueue && m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd)) {
      m_bClosedForFailedQueue = TRUE;
      m_msgCur = MSG{};
      m_pMainWnd->SendMessage(WM_CLOSE);
      return TRUE;
    }
    // The queue failed again (or the main window stays): end as after WM_QUIT with a failure code.
    m_msgCur.message = WM_QUIT;
    m_msgCur.wParam = (WPARAM)-1;
    return FALSE;
  }
  return r > 0;
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg) {
  POINT ptLast = m_ptCursorLast;
  BOOL b = AfxIsIdleMessageDefault(pMsg, &ptLast, &m_nMsgLast);
  m_ptCursorLast = ptLast;
  return b;
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    // Command UI of the main window, its descendants and the other visible frames.
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd && pMainWnd->m_hWnd && ::IsWindowVisible(pMainWnd->m_hWnd)) {
      AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
      pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
    }
    std::vector<HWND> frames;
    for (auto& [h, p] : AfxWndState().permanent) {
      if (p != pMainWnd && p->IsFrameWnd() && !(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) && ::IsWindowVisible(h))
        frames.push_back(h);
    }
    for (HWND h : frames) {
      CWnd* p = CWnd::FromHandlePermanent(h);
      if (!p) continue;
      AfxCallWndProc(p, h, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
      if (::IsWindow(h)) CWnd::SendMessageToDescendants(h, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
    }
  } else if (lCount == 1) {
    // The temporary wrappers handed out since the last idle time.
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
  }
  return lCount < 1;
}

BOOL CWinApp::DispatchThreadMessageEx(MSG* pMsg) {
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
      bool match = false;
      if (e->nMessage == AFX_REGISTERED_MESSAGE_MARK) {
        const UINT* pn = (const UINT*)e->nSig;
        match = pn && *pn == pMsg->message;
      } else {
        match = e->nSig == AfxSig_v_w_l && e->nMessage == pMsg->message;
      }
      if (match) {
        (this->*AfxLoadPmsg<void (CWinApp::*)(WPARAM, LPARAM)>(e->pfn))(pMsg->wParam, pMsg->lParam);
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  // Messages to the thread itself.
  if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg)) return TRUE;
  // From the window the message is for up to the main window.
  CWnd* pMainWnd = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : nullptr, pMsg)) return TRUE;
  // Windows outside the main window's tree (modeless tools) still get the main window's
  // accelerators.
  if (pMainWnd && pMainWnd->m_hWnd && pMsg->hwnd) {
    HWND hTop = pMsg->hwnd;
    while (HWND hUp = AfxGetParentOwner(hTop)) hTop = hUp;
    if (hTop != pMainWnd->m_hWnd) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinApp::ProcessMessageFilter(int code, LPMSG lpMsg) {
  (void)code;
  (void)lpMsg;
  return FALSE;
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg) {
  if (pMsg && pMsg->message == WM_CREATE) return -1;  // the window is not created
  if (pMsg && pMsg->message == WM_PAINT) ::ValidateRect(pMsg->hwnd, nullptr);  // no repaint loop
  if (e && !e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONSTOP, AFX_IDP_INTERNAL_FAILURE);
  return 0;
}

// ---- Resources ---------------------------------------------------------------------------------------------------------
HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const { return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName); }
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }
HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursorA(nullptr, MAKEINTRESOURCE(nIDCursor)); }
HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const { return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName); }
HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }
HICON CWinApp::LoadOEMIcon(UINT nIDIcon) const { return ::LoadIconA(nullptr, MAKEINTRESOURCE(nIDIcon)); }

// ---- Wait cursor, help, messages ----------------------------------------------------------------------------------------------
void CWinApp::DoWaitCursor(int nCode) {
  m_nWaitCursorCount += nCode;
  if (m_nWaitCursorCount > 0) {
    HCURSOR hcurPrev = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    if (nCode > 0 && m_nWaitCursorCount == 1) m_hcurWaitCursorRestore = hcurPrev;
  } else {
    m_nWaitCursorCount = 0;  // an unmatched end does not go below zero
    ::SetCursor(m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore : ::LoadCursorA(nullptr, IDC_ARROW));
  }
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  CWnd* pMainWnd = GetMainWnd();
  if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr)
    pMainWnd->WinHelp(dwData, nCmd);
  else
    AfxReportHelpFailure();
}

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
  CWnd* pMainWnd = GetMainWnd();
  if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr)
    pMainWnd->HtmlHelp(dwData, nCmd);
  else
    AfxReportHelpFailure();
}

void CWinApp::OnHelpFinder() { WinHelp(0, HELP_FINDER); }

void CWinApp::EnableHtmlHelp() {
  SetHelpMode(afxHTMLHelp);
  if (m_pszHelpFilePath) {
    std::string path = m_pszHelpFilePath;
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos) path = path.substr(0, dot);
    SetField(m_pszHelpFilePath, path + ".CHM");
  }
}

void CWinApp::HideApplication() {
  if (!m_pMainWnd || !m_pMainWnd->m_hWnd) return;
  m_pMainWnd->ShowWindow(SW_HIDE);
  m_pMainWnd->ShowOwnedPopups(FALSE);
  // At the bottom, so that it does not come back by activation.
  m_pMainWnd->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
  (void)nIDPrompt;
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL:
        nType |= MB_ICONEXCLAMATION;
        break;
      case MB_YESNO:
      case MB_YESNOCANCEL:
        nType |= MB_ICONQUESTION;
        break;
      default:
        break;
    }
  }
  HWND hOwner = ::GetActiveWindow();
  if (!hOwner && m_pMainWnd) hOwner = m_pMainWnd->m_hWnd;
  return ::MessageBoxA(hOwner, lpszPrompt, m_pszAppName ? m_pszAppName : "", nType);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd && m_pMainWnd->m_hWnd)
    m_pMainWnd->SendMessage(WM_CLOSE);
  else
    AfxPostQuitMessage(0);
}

// ---- Command line ------------------------------------------------------------------------------------------------------------
CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  if (strcasecmp(pszParam, "pt") == 0)
    m_nShellCommand = FilePrintTo;
  else if (strcasecmp(pszParam, "p") == 0)
    m_nShellCommand = FilePrint;
  else if (strcasecmp(pszParam, "Register") == 0 || strcasecmp(pszParam, "Regserver") == 0)
    m_nShellCommand = AppRegister;
  else if (strcasecmp(pszParam, "Unregister") == 0 || strcasecmp(pszParam, "Unregserver") == 0)
    m_nShellCommand = AppUnregister;
  else if (strcasecmp(pszParam, "dde") == 0)
    m_nShellCommand = FileDDE;
  else if (strcasecmp(pszParam, "Embedding") == 0) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (strcasecmp(pszParam, "Automation") == 0) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
  // The first plain argument is the file; for printing to a printer the next three name the
  // printer, driver and port.
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FileNew || m_nShellCommand == FileOpen)
    m_strMoreFileNames.Add(pszParam);
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (bLast) {
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
  }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (int i = 1; i < m_argc; i++) {
    LPCSTR pszParam = m_argv[i];
    if (!pszParam) continue;
    BOOL bFlag = FALSE;
    BOOL bLast = (i == m_argc - 1);
    // '-' starts a flag; so does '/' ("/p", "/dde"), except that an absolute path of this
    // system ("/home/…/paper.svf", a further '/' or an existing file) is a file name.
    const bool bSlashFlag =
        pszParam[0] == '/' && strchr(pszParam + 1, '/') == nullptr && !PathFileExistsA(pszParam);
    if (pszParam[0] == '-' || bSlashFlag) {
      bFlag = TRUE;
      ++pszParam;
    }
    rCmdInfo.ParseParam(pszParam, bFlag, bLast);
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  BOOL bResult = TRUE;
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // A program's own File New command stands in for the default.
      if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) OnFileNew();
      if (!m_pMainWnd) bResult = FALSE;
      break;
    case CCommandLineInfo::FileOpen: {
      // Each file in its own document; the start fails only when none of them opens.
      BOOL bAny = OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
      for (int i = 0; i < rCmdInfo.m_strMoreFileNames.GetSize(); ++i)
        if (OpenDocumentFile(rCmdInfo.m_strMoreFileNames[i]) != nullptr) bAny = TRUE;
      if (!bAny) bResult = FALSE;
      break;
    }
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FilePrint:
      m_nCmdShow = SW_HIDE;
      if (!OpenDocumentFile(rCmdInfo.m_strFileName)) {
        bResult = FALSE;
        break;
      }
      if (m_pMainWnd) m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      // Printing from the command line ends the program afterwards.
      bResult = FALSE;
      break;
    case CCommandLineInfo::AppRegister:
      RegisterShellFileTypes(TRUE);
      bResult = FALSE;
      break;
    case CCommandLineInfo::AppUnregister:
      UnregisterShellFileTypes();
      bResult = FALSE;
      break;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
    default:
      break;
  }
  return bResult;
}
