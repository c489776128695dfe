#include "player/slideapp.h"

#include "editor/startup.h"
#include "player/slidedialog.h"
#include "platform/gdi/gdiplus.h"
#include "uilib/base/kitglobal.h"

CSlideApp::CSlideApp() : CWinApp("STAGORIX"), CKitWorkspace(FALSE) {}

CSlideApp::~CSlideApp() = default;

BOOL CSlideApp::InitInstance() {
  ULONG_PTR nGdiplusToken = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&nGdiplusToken, &input, nullptr);
  AfxEnableControlContainer();
  // The engine's process-wide data and the UI library's settings, as the editor has them.
  InitProgram();
  {
    CSlideDialog dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    CleanUpUILibrary();
    Gdiplus::GdiplusShutdown(nGdiplusToken);
  }
  return FALSE;
}
