// The engine facade: document files by their names, the text of a failed open, the print
// dialog's pages and the paragraph style box.
#include "editor/enginefacade.h"

#include <algorithm>

#include "editor/pelmoraprogapp.h"
#include "editor/toolbarlookup.h"
#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "model/chunk.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "resources/resource.h"

CPelmora* g_pFindResultEngine = nullptr;

namespace {

// The extension of a path's file name with its dot ("" without one), lower case.
CString LowerExtension(LPCSTR lpszPath) {
  CString str(lpszPath != nullptr ? lpszPath : "");
  const int nSlash = std::max(str.ReverseFind('\\'), str.ReverseFind('/'));
  const int nDot = str.ReverseFind('.');
  if (nDot < 0 || nDot < nSlash) return CString();
  CString ext = str.Mid(nDot);
  ext.MakeLower();
  return ext;
}

// The first page as a picture (the page itself, margins included, at the screen's 96 dpi).
BOOL SavePagePicture(CPelmora& engine, LPCSTR lpszPath) {
  const CRect rcPage(-engine.GetPageSetup().GetLeftMargin(), 0,
                     engine.GetPageSetup().GetPageWidth() - engine.GetPageSetup().GetLeftMargin(),
                     engine.GetPageSetup().GetPageHeight());
  if (engine.RenderToPicture(rcPage, nullptr, lpszPath, "jpg", 96, FALSE, FALSE, nullptr)) return TRUE;
  CString strText;
  strText.Format("文件%s无法创建！", (LPCSTR)AfxDisplayPath(lpszPath));
  AfxMessageBox(strText, MB_OK | MB_ICONSTOP);
  return FALSE;
}

}  // namespace

// ---- Files ----

CString& PelmoraOpenErrorText() {
  if (auto* pApp = DYNAMIC_DOWNCAST(CPelmoraProgApp, AfxGetApp())) return pApp->m_strOpenError;
  static CString s_strOpenError;
  return s_strOpenError;
}

BOOL PelmoraOpenDocument(CPelmora* pEngine, LPCSTR lpszPath) {
  if (pEngine == nullptr || lpszPath == nullptr) return FALSE;
  PelmoraOpenErrorText().Empty();
  return OpenDocumentFile(*pEngine, lpszPath, PelmoraOpenErrorText()) ? TRUE : FALSE;
}

BOOL PelmoraIsExportName(LPCSTR lpszPath) {
  const CString ext = LowerExtension(lpszPath);
  return ext == ".rtf" || ext == ".html" || ext == ".jpg";
}

BOOL PelmoraSaveDocument(CPelmora* pEngine, LPCSTR lpszPath) {
  if (pEngine == nullptr || lpszPath == nullptr) return FALSE;
  // The exports write a copy in another format: the document's path, title and modified
  // flag stay as they were.
  const CString ext = LowerExtension(lpszPath);
  if (ext == ".rtf") return ExportRtf(*pEngine, lpszPath);
  if (ext == ".html") return ExportHtml(*pEngine, lpszPath);
  if (ext == ".jpg") return SavePagePicture(*pEngine, lpszPath);
  if (!SaveDocumentFile(*pEngine, lpszPath)) return FALSE;
  pEngine->SetModifiedFlag(FALSE);
  return TRUE;
}

int PelmoraExit() {
  delete g_pFindResultEngine;
  g_pFindResultEngine = nullptr;
  return 1;
}

// ---- The style box and printing ----

void PelmoraApplyStyleCombo(CPelmora* pEngine) {
  if (pEngine == nullptr || dynamic_cast<CParaPaibanArea*>(pEngine->GetCaret().GetCurArea()) == nullptr) return;
  DWORD_PTR nData = 0;
  CEditorToolbarLookup* pLookup = GetEditorToolbarLookup();
  if (pLookup != nullptr && pLookup->GetComboSelectedData(ID_STYLE_COMBO, nData))
    pEngine->ApplyParagraphStyle((int)(LONG)nData);  // the default entry's value is -1
  if (CWnd* pOwner = pEngine->GetView().GetOwner(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
    pOwner->SetFocus();
}

void PelmoraSetPrintPages(CPelmora* pEngine, CPrintInfo* pInfo) {
  if (pEngine == nullptr || pInfo == nullptr) return;
  SetPrintPageRange(pEngine, nullptr, pInfo);
  pInfo->m_pPD->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
  pInfo->m_pPD->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
}
