// Test harness for the application framework (see harness.h).
#include "tests/support/platform/app/harness.h"

#include <memory>

#include "platform/app/wnd_internal.h"
#include "platform/win/headless.h"

namespace apptest {

namespace {
// Drives a CWinApp through startup, commands and shutdown on the headless window system. StartApp
// installs a fresh message-box recorder before InitInstance, and StopApp drops it only after
// ExitInstance, so boxes shown during both are covered. The recorder sits in one function-local
// static shared by these functions. An answer to a dialog or message box has to be queued before
// the command that brings it up.
std::unique_ptr<CMessageBoxRecorder>& Recorder() {
  static std::unique_ptr<CMessageBoxRecorder> rec;
  return rec;
}
char g_defaultProgram[] = "taverix";
char* g_defaultArgv[] = {g_defaultProgram, nullptr};
}  // namespace

void InitFramework() { HeadlessInit(); }

BOOL StartApp(CWinApp* pApp, int argc, char** argv) {
  InitFramework();
  // pApp has to be the current application already; this only checks that and does not install it.
  if (!pApp || AfxGetApp() != pApp) return FALSE;
  if (!argv) {
    argc = 1;
    argv = g_defaultArgv;
  }
  AfxWinInit(argc, argv);
  // Assignment alone would construct the new recorder while the old one still exists; resetting
  // first keeps their lifetimes apart.
  Recorder().reset();
  Recorder() = std::make_unique<CMessageBoxRecorder>();
  BOOL bOK = pApp->InitInstance();
  HeadlessRunUntilIdle();
  return bOK;
}

int StopApp(CWinApp* pApp) {
  if (!pApp) return 0;
  if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd) pApp->m_pMainWnd->DestroyWindow();
  // Cleared before the queue runs, so neither late messages nor ExitInstance reach the destroyed
  // window through it.
  pApp->m_pMainWnd = nullptr;
  HeadlessRunUntilIdle();
  int n = pApp->ExitInstance();
  HeadlessClearQueue();
  // Free the wrappers handed out meanwhile, as the idle time of the loop would.
  while (pApp->OnIdle(1)) {
  }
  Recorder().reset();
  return n;
}

void RunIdle() {
  HeadlessRunUntilIdle();
  if (CWinApp* pApp = AfxGetApp()) {
    LONG l = 0;
    while (pApp->OnIdle(l++)) {
    }
  }
  HeadlessRunUntilIdle();
}

static HWND CommandTarget(CWnd* pWnd) {
  if (pWnd) return pWnd->m_hWnd;
  CWnd* pMain = AfxGetMainWnd();
  return pMain ? pMain->m_hWnd : nullptr;
}

LRESULT SendCommand(UINT nID, CWnd* pWnd) {
  LRESULT r = ::SendMessageA(CommandTarget(pWnd), WM_COMMAND, MAKEWPARAM(nID, 0), 0);
  HeadlessRunUntilIdle();
  return r;
}

void PostCommand(UINT nID, CWnd* pWnd) {
  ::PostMessageA(CommandTarget(pWnd), WM_COMMAND, MAKEWPARAM(nID, 0), 0);
  HeadlessRunUntilIdle();
}

void OnNextModal(std::function<void(CWnd* pActive)> fn) {
  // The lambda owns a copy of fn, and the active window is looked up when the callback runs, not
  // when it is queued.
  HeadlessOnIdle([fn](int) { fn(CWnd::FromHandle(::GetActiveWindow())); });
}

void AnswerNextDialog(int nIDButton) {
  OnNextModal([nIDButton](CWnd* pDlg) {
    if (!pDlg || !pDlg->m_hWnd) return;
    HWND hButton = ::GetDlgItem(pDlg->m_hWnd, nIDButton);
    ::SendMessageA(pDlg->m_hWnd, WM_COMMAND, MAKEWPARAM(nIDButton, BN_CLICKED), (LPARAM)hButton);
  });
}

CMessageBoxRecorder& MessageBoxes() {
  // Works before StartApp too, but answers queued that early are lost when StartApp replaces the
  // recorder.
  if (!Recorder()) Recorder() = std::make_unique<CMessageBoxRecorder>();
  return *Recorder();
}

void AnswerNextMessageBox(int nID) { MessageBoxes().QueueAnswer(nID); }

}  // namespace apptest
