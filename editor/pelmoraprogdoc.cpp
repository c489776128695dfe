/*
 * Ties the life of one engine to one document: the new, open and save steps decide which engine
 * the document owns and hand it to the engine facade for reading and writing. A new document first
 * looks for an engine waiting in g_pPreloadedEngine and takes it over; otherwise it builds an
 * empty one for its view. Saving without a path asks a replaceable chooser function, and the
 * chosen name decides between an export and the framework's save.
 */
#include "editor/pelmoraprogdoc.h"

#include "editor/enginefacade.h"
#include "engine/tolvex.h"
#include "platform/app/view.h"
#include "platform/controls/commdlg.h"

class CPelmora;

CPelmora* g_pPreloadedEngine = nullptr;

namespace {

BOOL RunSaveAsDialog(CString& strPath) {
  CFileDialog dlg(FALSE, "svf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                  "TAVERIX文件 (*.svf)|*.svf|TAVERIX模板 (*.svt)|*.svt|RTF文件 (*.rtf)|*.rtf|"
                  "HTML文件 (*.html)|*.html|JPEG文件 (*.jpg)|*.jpg|所有文件 (*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  return TRUE;
}

PFN_CHOOSE_SAVE_AS_PATH g_pfnChooseSaveAsPath = RunSaveAsDialog;

// Gives an empty rectangle while there is no view or its window does not exist yet, so an engine
// can be built before that.
CRect ViewClientRect(CView* pView) {
  CRect rc(0, 0, 0, 0);
  if (pView != nullptr && pView->GetSafeHwnd() != nullptr) pView->GetClientRect(&rc);
  return rc;
}

}  // namespace

// Null puts the standard dialog back, so the pointer is never null when DoSave calls it. The
// previous chooser is returned for the caller to restore.
PFN_CHOOSE_SAVE_AS_PATH SetSaveAsPathChooser(PFN_CHOOSE_SAVE_AS_PATH pfn) {
  PFN_CHOOSE_SAVE_AS_PATH pOld = g_pfnChooseSaveAsPath;
  g_pfnChooseSaveAsPath = pfn != nullptr ? pfn : RunSaveAsDialog;
  return pOld;
}

IMPLEMENT_DYNCREATE(CPelmoraProgDoc, CDocument)

BEGIN_MESSAGE_MAP(CPelmoraProgDoc, CDocument)
END_MESSAGE_MAP()

CPelmoraProgDoc::CPelmoraProgDoc() = default;

CPelmoraProgDoc::~CPelmoraProgDoc() {
  delete m_pEngine;
  m_pEngine = nullptr;
}

CView* CPelmoraProgDoc::GetView() const {
  POSITION pos = GetFirstViewPosition();
  return pos != nullptr ? GetNextView(pos) : nullptr;
}

BOOL CPelmoraProgDoc::IsModified() { return CDocument::IsModified(); }

BOOL CPelmoraProgDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  CView* pView = GetView();
  const CRect rc = ViewClientRect(pView);
  delete m_pEngine;
  m_pEngine = nullptr;
  if (g_pPreloadedEngine != nullptr) {
    // A document built from a template or an RTF file: it asks to be saved when closed.
    m_pEngine = g_pPreloadedEngine;
    // Cleared at once, because CreateNewDocument deletes whatever engine it still finds here, and
    // this one now belongs to the document.
    g_pPreloadedEngine = nullptr;
    // The engine was filled without a view and with an empty rectangle, so it is bound and sized
    // before the layout.
    m_pEngine->GetView().SetOwner(pView);
    m_pEngine->GetView().SetClientRect(rc);
    m_pEngine->RecalcLayout();
    m_pEngine->GetCaret().MoveCaretOffTable();
    SetModifiedFlag(TRUE);
    return TRUE;
  }
  m_pEngine = new CTolvex(pView, rc.left, rc.top, rc.right, rc.bottom);
  m_pEngine->InitNewDocument();
  m_pEngine->RecalcLayout();
  return TRUE;
}

BOOL CPelmoraProgDoc::OnOpenDocument(LPCSTR lpszPathName) {
  CView* pView = GetView();
  const CRect rc = ViewClientRect(pView);
  CPelmora* pNew = new CTolvex(pView, rc.left, rc.top, rc.right, rc.bottom);
  if (!PelmoraOpenDocument(pNew, lpszPathName)) {
    delete pNew;
    return FALSE;
  }
  delete m_pEngine;
  m_pEngine = pNew;
  m_pEngine->RecalcLayout();
  m_pEngine->GetCaret().MoveCaretOffTable();
  return TRUE;
}

BOOL CPelmoraProgDoc::OnSaveDocument(LPCSTR lpszPathName) { return PelmoraSaveDocument(m_pEngine, lpszPathName); }

void CPelmoraProgDoc::OnCloseDocument() { CDocument::OnCloseDocument(); }

BOOL CPelmoraProgDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  if (lpszPathName != nullptr && *lpszPathName != '\0') return CDocument::DoSave(lpszPathName, bReplace);
  CString strPath;
  if (!g_pfnChooseSaveAsPath(strPath)) return FALSE;
  if (PelmoraIsExportName(strPath)) {
    // An export is a copy in another format: it never becomes the document's file.
    PelmoraSaveDocument(m_pEngine, strPath);
    return FALSE;
  }
  return CDocument::DoSave(strPath, bReplace);
}
