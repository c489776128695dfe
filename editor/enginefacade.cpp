// The engine facade: engine life cycle, files, application set-up, window messages and
// printing.
#include "editor/enginefacade.h"

#include <algorithm>

#include "editor/pelmoraprogapp.h"
#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/rtf/rtfimport.h"
#include "model/chunk.h"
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

// ---- Engine life cycle, files and application set-up ----

CPelmora* PelmoraCreateEngine(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom) {
  return new CTolvex(pOwner, nLeft, nTop, nRight, nBottom);
}

void PelmoraDeleteEngine(CPelmora* pEngine) { delete pEngine; }

void PelmoraSetOwnerWindow(CPelmora* pEngine, CWnd* pOwner) {
  if (pEngine != nullptr) pEngine->GetView().SetOwner(pOwner);
}

void PelmoraSetClientRect(CPelmora* pEngine, int nLeft, int nTop, int nRight, int nBottom) {
  if (pEngine != nullptr) pEngine->GetView().SetClientRect(CRect(nLeft, nTop, nRight, nBottom));
}

void PelmoraInitNewDocument(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->InitNewDocument();
}

void PelmoraRecalcLayout(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->RecalcLayout();
}

void PelmoraMoveCaretOffTable(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->MoveCaretOffTable();
}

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

void PelmoraClearText(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->ClearText();
}

BOOL PelmoraImportRtf(CPelmora* pEngine, LPCSTR lpszRtf, int nLength) {
  if (pEngine == nullptr || lpszRtf == nullptr) return FALSE;
  return nLength < 0 ? ImportRtf(*pEngine, lpszRtf) : ImportRtf(*pEngine, lpszRtf, (size_t)nLength);
}

BOOL PelmoraCanImportRtf() { return TRUE; }

HDC PelmoraGetBufferDC(CPelmora* pEngine) {
  if (pEngine == nullptr || pEngine->GetView().GetMemDC() == nullptr) return nullptr;
  return pEngine->GetView().GetMemDC()->m_hDC;
}

void PelmoraInitGlobals() { InitEngineGlobals(); }

int PelmoraExit() {
  delete g_pFindResultEngine;
  g_pFindResultEngine = nullptr;
  return 1;
}

void PelmoraClearUnknownContent() { g_bUnknownContent = 0; }

BOOL PelmoraWarnUnknownContent() { return WarnUnknownContent(); }

LPCSTR PelmoraGetVersionText() { return g_szVersionText; }

LPCSTR PelmoraGetRegistryKey() { return GetRegistryKeyPath(); }

LPCSTR PelmoraGetRegistrySuffix() { return GetRegistrySuffix(); }

int PelmoraGetMouseMode() { return g_nMouseMode; }

// ---- Window messages and printing ----

void PelmoraPaint(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->OnPaint();
}

void PelmoraDraw(CPelmora* pEngine, CDC* pDC, CPrintInfo* pInfo) {
  if (pEngine != nullptr && pDC != nullptr) pEngine->DrawDocument(pDC, pInfo);
}

void PelmoraSetPrintPages(CPelmora* pEngine, CPrintInfo* pInfo) {
  if (pEngine == nullptr || pInfo == nullptr) return;
  SetPrintPageRange(pEngine, nullptr, pInfo);
  pInfo->m_pPD->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
  pInfo->m_pPD->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
}

BOOL PelmoraPreparePrinting(CPelmora* pEngine, CPrintInfo* pInfo) {
  return pEngine != nullptr && pEngine->PreparePrinterDC(pInfo);
}

void PelmoraBeginPrinting(CPelmora* pEngine, CDC* pDC, CPrintInfo* pInfo) {
  if (pEngine != nullptr) SetPrintPageRange(pEngine, pDC, pInfo);
}

void PelmoraEndPrinting(CPelmora* pEngine, CDC* pDC, CPrintInfo* pInfo) {
  (void)pEngine;
  (void)pDC;
  (void)pInfo;
}

void PelmoraChar(CPelmora* pEngine, UINT nChar) {
  if (pEngine != nullptr) pEngine->OnChar(nChar, 1, 0);
}

void PelmoraKeyDown(CPelmora* pEngine, UINT nKey) {
  if (pEngine != nullptr) pEngine->OnKeyDown(nKey, 1, 0);
}

// The engine's mouse handlers take the key flags with the point: they are passed on as the
// window gave them.
void PelmoraLButtonDown(CPelmora* pEngine, UINT nFlags, int x, int y) {
  if (pEngine != nullptr) pEngine->OnLButtonDown(nFlags, CPoint(x, y));
}

void PelmoraLButtonUp(CPelmora* pEngine, UINT nFlags, int x, int y) {
  if (pEngine != nullptr) pEngine->OnLButtonUp(nFlags, CPoint(x, y));
}

void PelmoraLButtonDblClk(CPelmora* pEngine, UINT nFlags, int x, int y) {
  if (pEngine != nullptr) pEngine->OnLButtonDblClk(nFlags, CPoint(x, y));
}

void PelmoraRButtonDown(CPelmora* pEngine, UINT nFlags, int x, int y) {
  if (pEngine != nullptr) pEngine->OnRButtonDown(nFlags, CPoint(x, y));
}

void PelmoraRButtonDblClk(CPelmora* pEngine, UINT nFlags, int x, int y) {
  if (pEngine != nullptr) pEngine->OnRButtonDblClk(nFlags, CPoint(x, y));
}

void PelmoraMouseMove(CPelmora* pEngine, UINT nFlags, int x, int y) {
  if (pEngine != nullptr) pEngine->OnMouseMove(nFlags, CPoint(x, y));
}

void PelmoraMouseWheel(CPelmora* pEngine, UINT nFlags, short nDelta, int x, int y) {
  (void)nFlags;
  if (pEngine != nullptr) pEngine->OnMouseWheel(nDelta, x, y);
}

BOOL PelmoraSetCursor(CPelmora* pEngine, CWnd* pWnd, UINT nHitTest, UINT nMessage) {
  // The engine finds the mouse position and its own window itself.
  (void)pWnd;
  (void)nHitTest;
  (void)nMessage;
  return pEngine != nullptr && pEngine->UpdateCursor() ? TRUE : FALSE;
}

void PelmoraHScroll(CPelmora* pEngine, UINT nCode, UINT nPos) {
  if (pEngine != nullptr) pEngine->OnHScroll((int)nCode, (int)nPos);
}

void PelmoraVScroll(CPelmora* pEngine, UINT nCode, UINT nPos) {
  if (pEngine != nullptr) pEngine->OnVScroll((int)nCode, (int)nPos);
}

void PelmoraContextMenu(CPelmora* pEngine, CWnd* pWnd, int x, int y) {
  if (pEngine != nullptr) pEngine->OnContextMenu(pWnd, CPoint(x, y));
}

void PelmoraTimer(CPelmora* pEngine, UINT nId) {
  if (pEngine != nullptr) OnEngineTimer(pEngine, nId);
}

void PelmoraUpdateCaret(CPelmora* pEngine) {
  if (pEngine != nullptr) pEngine->UpdateCaret();
}

BOOL PelmoraIsWaitingForPick(CPelmora* pEngine) {
  return pEngine != nullptr && pEngine->m_pPickDialog != nullptr ? TRUE : FALSE;
}
