#include "editor/slideshow.h"

#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "platform/app/winapp.h"
#include "platform/core/process.h"

namespace {

PFN_START_PROGRAM g_pfnStartProgram = WinExec;

}  // namespace

PFN_START_PROGRAM SetSlideShowStarter(PFN_START_PROGRAM pfn) {
  PFN_START_PROGRAM pOld = g_pfnStartProgram;
  g_pfnStartProgram = pfn != nullptr ? pfn : WinExec;
  return pOld;
}

void StartSlideShow(CPelmora* pEngine) {
  if (pEngine == nullptr) return;
  const CString strDocumentPath = pEngine->m_strPath;
  CString strCopy;
  if (!pEngine->MakeTempFileName(strCopy, "SVF")) return;
  // The document writer leaves the modified flag alone; the path is put back all the same,
  // so that the document keeps its own name whatever the writer did.
  const BOOL bWritten = SaveDocumentFile(*pEngine, strCopy);
  pEngine->m_strPath = strDocumentPath;
  if (!bWritten) return;

  // The editor's folder, cut from the help file's path (the program's own path).
  CWinApp* pApp = AfxGetApp();
  const CString strHelpPath(pApp != nullptr && pApp->m_pszHelpFilePath != nullptr ? pApp->m_pszHelpFilePath : "");
  int nCut = strHelpPath.ReverseFind('\\');
  if (nCut < 0) nCut = strHelpPath.ReverseFind('/');
  if (nCut < 0) return;
  const CString strFolder = strHelpPath.Left(nCut + 1);

  const CString strCommand = "\"" + strFolder + "Stagorix.exe\" \"" + strCopy + "\"";
  g_pfnStartProgram(strCommand, SW_SHOW);
}
