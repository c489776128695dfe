// What the common dialogs share, and their connection to the framework: the document
// manager's file prompt and the print dialog of the print job records.
#include "platform/controls/commdlg.h"

#include "platform/app/afxids.h"
#include "platform/app/doctempl.h"
#include "platform/app/view.h"
#include "platform/core/globalmem.h"
#include "platform/app/winapp.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg_internal.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace commdlg {
DWORD g_lastError = 0;
}

DWORD CommDlgExtendedError() { return commdlg::g_lastError; }

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog() { m_pParentWnd = pParentWnd; }

INT_PTR CCommonDialog::RunFromTemplate() {
  InitCommonControls();
  commdlg::g_lastError = 0;
  if (!InitModalIndirect((LPCDLGTEMPLATE)m_template.data(), m_pParentWnd)) return -1;
  return CDialog::DoModal();
}

namespace commdlg {

void SetDialogHeader(CDialogTemplateWriter& w, LPCSTR caption, short cx, short cy) {
  w.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, cx, cy, caption, "宋体", 9);
}

}  // namespace commdlg

// ---- The document manager's file prompt -----------------------------------------------------
static void AppendTemplateFilter(CDocTemplate* t, CString* filter, CString* defExt) {
  CString name, ext;
  if (!t->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty()) return;
  if (!t->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty()) return;
  // The extension may list several (".svf;.sv2"): each becomes "*.ext".
  CString patterns;
  int start = 0;
  while (start <= ext.GetLength()) {
    int semi = ext.Find(';', start);
    CString one = semi < 0 ? ext.Mid(start) : ext.Mid(start, semi - start);
    one.Trim();
    if (!one.IsEmpty()) {
      if (one[0] == '.') one = one.Mid(1);
      if (defExt->IsEmpty()) *defExt = one;
      if (!patterns.IsEmpty()) patterns += ";";
      patterns += "*." + one;
    }
    if (semi < 0) break;
    start = semi + 1;
  }
  if (patterns.IsEmpty()) return;
  *filter += name + "|" + patterns + "|";
}

static BOOL PromptWithFileDialog(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                 CDocTemplate* pTemplate) {
  CString filter, defExt;
  if (pTemplate) {
    AppendTemplateFilter(pTemplate, &filter, &defExt);
  } else if (CWinApp* app = AfxGetApp(); app && app->m_pDocManager) {
    POSITION pos = app->m_pDocManager->GetFirstDocTemplatePosition();
    while (pos) AppendTemplateFilter(app->m_pDocManager->GetNextDocTemplate(pos), &filter, &defExt);
  }
  CString all;
  if (!all.LoadString(AFX_IDS_ALLFILTER) || all.IsEmpty()) all = "所有文件 (*.*)";
  filter += all + "|*.*||";
  CString title;
  if (!title.LoadString(nIDSTitle) || title.IsEmpty()) title = bOpenFileDialog ? "打开" : "另存为";
  CFileDialog dlg(bOpenFileDialog, defExt.IsEmpty() ? nullptr : (LPCSTR)defExt,
                  fileName.IsEmpty() ? nullptr : (LPCSTR)fileName, lFlags, filter, nullptr);
  dlg.m_ofn.lpstrTitle = title;
  if (dlg.DoModal() != IDOK) return FALSE;
  fileName = dlg.GetPathName();
  return TRUE;
}

void AfxInstallFileDialogPrompt() { AfxSetFilePromptHook(PromptWithFileDialog); }

// ---- The framework's print dialog --------------------------------------------------------------
static CPrintDialogData* MakePrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags) {
  return new CPrintDialog(bPrintSetupOnly, dwFlags);
}

static INT_PTR RunPrintDialog(CPrintInfo* pInfo, CWnd* pParent) {
  if (!pInfo || !pInfo->m_pPD) return IDCANCEL;
  if (auto* dlg = dynamic_cast<CPrintDialog*>(pInfo->m_pPD)) {
    dlg->m_pParentWnd = pParent;
    return dlg->DoModal();
  }
  // A plain record (made before the dialog was installed): run a dialog on a copy of it.
  CPrintDialog dlg(FALSE, pInfo->m_pPD->m_pd.Flags, pParent);
  dlg.m_pd = pInfo->m_pPD->m_pd;
  dlg.m_pd.hDC = nullptr;
  INT_PTR r = dlg.DoModal();
  if (r == IDOK) {
    PRINTDLGA& pd = pInfo->m_pPD->m_pd;
    // Blocks replaced by the dialog stay with their owner (the application frees its own
    // when it takes the new printer).
    HDC keepDC = pd.hDC;
    pd = dlg.m_pd;
    if (!pd.hDC) {
      pd.hDC = keepDC;
    } else if (keepDC) {
      DeleteDC(keepDC);
    }
    dlg.m_pd.hDC = nullptr;
  }
  dlg.m_pd.hDevMode = dlg.m_pd.hDevNames = nullptr;  // now the record's
  return r;
}

// "Print to file": a save dialog for the file, proposing the document's name with the
// printer file extension (the printers write PDF documents).
static INT_PTR RunPrintToFileDialog(LPCSTR pszDocName, CString& rPath, CWnd* pParent) {
  CString ext, def, filter, caption;
  if (!ext.LoadString(AFX_IDS_PRINTDEFAULTEXT) || ext.IsEmpty()) ext = "pdf";
  if (!def.LoadString(AFX_IDS_PRINTDEFAULT) || def.IsEmpty()) def = "Output." + ext;
  if (!filter.LoadString(AFX_IDS_PRINTFILTER) || filter.IsEmpty()) filter = "PDF (*.pdf)|*.pdf||";
  if (!caption.LoadString(AFX_IDS_PRINTCAPTION) || caption.IsEmpty()) caption = "打印到文件";
  CString name = pszDocName != nullptr ? CString(pszDocName) : CString();
  // "课文.svf" proposes "课文.pdf"; a document without a title the default name.
  const int nDot = name.ReverseFind('.');
  if (nDot > 0) name = name.Left(nDot);
  if (name.IsEmpty()) {
    name = def;
  } else {
    name += "." + ext;
  }
  CFileDialog dlg(FALSE, ext, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, pParent);
  dlg.m_ofn.lpstrTitle = caption;
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  rPath = dlg.GetPathName();
  return rPath.IsEmpty() ? IDCANCEL : IDOK;
}

void AfxInstallPrintDialog() {
  AfxSetPrintDialogFactory(MakePrintDialog);
  AfxSetPrintDialogRunner(RunPrintDialog);
  AfxSetPrintToFileRunner(RunPrintToFileDialog);
}

// The dialogs are the framework's defaults from the start.
static const bool g_installed = [] {
  AfxInstallFileDialogPrompt();
  AfxInstallPrintDialog();
  return true;
}();
