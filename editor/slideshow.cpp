#include "editor/slideshow.h"

#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "platform/app/winapp.h"
#include "platform/core/process.h"
#include "platform/core/winfile.h"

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
  const CString strDocumentPath = pEngine->GetFiles().GetDocPath();
  CString strCopy;
  if (!pEngine->GetFiles().MakeTempFileName(strCopy, "SVF")) return;
  // The document writer leaves the modified flag alone; the path is put back all the same,
  // so that the document keeps its own name whatever the writer did.
  const BOOL bWritten = SaveDocumentFile(*pEngine, strCopy);
  pEngine->GetFiles().SetDocPath(strDocumentPath);
  if (!bWritten) return;

  // The player lies beside the running program, whatever name the editor was started by
  // (a bare name from PATH holds no folder); both paths as the file system names them.
  const CString strFolder = AfxGetProgramFolder();
  if (strFolder.IsEmpty()) return;
  const CString strCommand =
      "\"" + AfxDisplayPath(strFolder + "Stagorix.exe") + "\" \"" + AfxDisplayPath(strCopy) + "\"";
  g_pfnStartProgram(strCommand, SW_SHOW);
}
