/*
 * Connects documents, frames and views: templates create them from runtime classes, a document
 * manager picks the template for a path, and the application object forwards its file commands to
 * that manager. Opening a path goes from CWinApp to CDocManager, which asks each template how well
 * the path fits and then lets the best one build or reuse the document and load it. The
 * newline-separated resource string of a template drives titles, file filters and shell
 * registration alike. The recent-file list, which is kept in the profile, and the application's
 * printer selection are handled here too.
 */
#include "platform/app/doctempl.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/app/desktopregistration.h"
#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/core/registry.h"
#include "platform/core/strings_table.h"
#include "platform/core/winfile.h"
#include "platform/gdi/printer.h"
#include "platform/app/doc.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CDocManager, CObject)

static CString FullPath(LPCSTR lpszPath) {
  char full[MAX_PATH];
  // A null path, or one that cannot be resolved, comes back as it was given; null gives an empty
  // string.
  if (!lpszPath || GetFullPathNameA(lpszPath, MAX_PATH, full, nullptr) == 0) return CString(lpszPath);
  return CString(full);
}

// Returns the extension with its dot, or an empty string. A dot that lies before the last
// separator belongs to a folder: in "C:\v1.2\data" the dot is at 5 and the last separator at 7, so
// there is no extension.
static CString ExtensionOf(LPCSTR lpszPath) {
  CString path(lpszPath);
  int dot = path.ReverseFind('.');
  int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  if (dot < 0 || dot < slash) return CString();
  return path.Mid(dot);
}

// ---- CDocTemplate --------------------------------------------------------------------------------

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
  // Loads the string once, so calling this again from AddDocTemplate after a constructor has done
  // it changes nothing. Without a resource string the member stays empty.
  if (m_strDocStrings.IsEmpty()) {
    LPCSTR s = AfxLookupString(m_nIDResource);
    if (s) m_strDocStrings = s;
  }
}

// Picks one field of the newline-separated template string by skipping as many newlines as the
// index says. With "Main\nDraw\nDrawing" and index 1, the scan starts at 5, the next newline is at
// 9, and "Draw" is returned. A missing field and an empty one both give FALSE with rString empty,
// so callers need no separate test.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
  rString.Empty();
  CString all = m_strDocStrings;
  // Falls back to the string table without storing the result, since the method is const.
  if (all.IsEmpty()) {
    LPCSTR s = AfxLookupString(m_nIDResource);
    if (s) all = s;
  }
  int start = 0;
  for (int i = 0; i < (int)index; i++) {
    int nl = all.Find('\n', start);
    if (nl < 0) return FALSE;
    start = nl + 1;
  }
  int end = all.Find('\n', start);
  rString = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
  return !rString.IsEmpty();
}

// Only sets the back pointer; the derived templates call this and then record the document in
// their own list or slot.
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  // The test leaves the document alone when it already belongs to another template.
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

// Rates how well the path suits this template. An already open document wins outright and is
// handed back in rpDocMatch; otherwise a matching extension gives yesAttemptNative and everything
// else yesAttemptForeign. As no path is refused, a manager with at least one template always has a
// candidate.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  // Compared as a full path, because a relative name would not equal the stored path of the same
  // open file.
  CString full = FullPath(lpszPathName);
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* pDoc = GetNextDoc(pos);
    // Paths on this system's disks are case-sensitive: only the same path is the same file.
    if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName() == full) {
      rpDocMatch = pDoc;
      return yesAlreadyOpen;
    }
  }
  CString extField;
  if (GetDocString(extField, filterExt)) {
    CString& filterExt = extField;
    CString ext = ExtensionOf(lpszPathName);
    // The field may list several extensions separated by ';'.
    int start = 0;
    // Using "up to and including the length" lets a field ending in ';' run one last round with an
    // empty piece, which the test below ignores. For ".svf;.txt" the pieces start at 0 and 5.
    while (start <= filterExt.GetLength()) {
      int semi = filterExt.Find(';', start);
      CString one = semi < 0 ? filterExt.Mid(start) : filterExt.Mid(start, semi - start);
      // Accepts both spellings, "*.svf" and ".svf", by dropping the star before the comparison.
      // The extension is compared without regard to case, unlike the whole path above.
      if (one.Left(1) == "*") one = one.Mid(1);
      if (!one.IsEmpty() && !ext.IsEmpty() && one.CompareNoCase(ext) == 0) return yesAttemptNative;
      if (semi < 0) break;
      start = semi + 1;
    }
  }
  return yesAttemptForeign;
}

// Creates the document from its runtime class and ties it to this template through the virtual
// AddDocument. Returns null when there is no class, creation fails or the object is not a
// CDocument; such a foreign object is deleted first.
CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  CObject* pObject = m_pDocClass->CreateObject();
  CDocument* pDoc = pObject && pObject->IsKindOf(RUNTIME_CLASS(CDocument)) ? static_cast<CDocument*>(pObject) : nullptr;
  if (!pDoc) {
    delete pObject;
    return nullptr;
  }
  AddDocument(pDoc);
  return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass) return nullptr;
  // The context carries the document, the view class and this template through LoadFrame to the
  // code that builds the view, so it has to be filled in before that call.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* pObject = m_pFrameClass->CreateObject();
  CFrameWnd* pFrame = pObject && pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pObject) : nullptr;
  if (!pFrame) {
    delete pObject;
    return nullptr;
  }
  // The child frame borrows the template's menu handle and must have it before LoadFrame creates
  // the window. The template remains the owner and destroys the menu in its destructor.
  if (CMultiDocTemplate* pMulti = DYNAMIC_DOWNCAST(CMultiDocTemplate, this)) {
    if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pFrame)) pChild->m_hMenuShared = pMulti->m_hMenuShared;
  }
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    // A frame whose window never came is deleted here; one that was created and destroyed
    // itself has deleted itself.
    if (AfxIsFrameAlive(pFrame) && pFrame->m_hWnd == nullptr) delete pFrame;
    return nullptr;
  }
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document whose SaveModified answers FALSE, so documents saved before a cancel
// stay saved and the later ones are not asked.
BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* pDoc = GetNextDoc(pos);
    if (!pDoc->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL bEndSession) {
  (void)bEndSession;
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    // GetNextDoc moves pos on before the document is closed, because closing can delete the
    // document and take it out of the list being walked.
    CDocument* pDoc = GetNextDoc(pos);
    pDoc->OnCloseDocument();
  }
}

BOOL CDocTemplate::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CMultiDocTemplate -------------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  // A virtual call made in a constructor runs this class's own version, so the string, menu and
  // accelerators are loaded here, but an override in a further derived class is not reached.
  LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate() {
  // Documents still open lose their template.
  POSITION pos = m_docList.GetHeadPosition();
  while (pos) static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
  // Child frames were given this same handle in CreateNewFrame, so the template has to outlive the
  // frames that use the menu.
  if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate() {
  CDocTemplate::LoadTemplate();
  // Each handle is loaded only while it is still null, so a second LoadTemplate neither leaks nor
  // replaces a menu already shared with frames. Resource id 0 means there is nothing to load.
  if (m_nIDResource != 0 && !m_hMenuShared) m_hMenuShared = ::LoadMenuA(nullptr, MAKEINTRESOURCE(m_nIDResource));
  if (m_nIDResource != 0 && !m_hAccelTable)
    m_hAccelTable = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(m_nIDResource));
}

// Returns the document at rPos and moves rPos to the next one; rPos becomes null after the last,
// which ends the callers' loops.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
  return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  // The search keeps a document from being listed twice, which would make the walks visit, count
  // and close it twice.
  if (!m_docList.Find(pDoc)) m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
}

// Builds a title from the docName field, or the "untitled" text when that is missing, plus a
// number. With the name "Draw" and two documents counted so far, the title is "Draw3". The counter
// itself is not changed here.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  if (!GetDocString(title, docName) || title.IsEmpty()) {
    LPCSTR untitled = AfxLookupString(AFX_IDS_UNTITLED);
    title = untitled ? untitled : "无标题";
  }
  CString numbered;
  numbered.Format("%s%u", (LPCSTR)title, m_nUntitledCount + 1);
  pDocument->SetTitle(numbered);
}

static void FailedToCreateDocument() {
  CString text = AfxFormatPrompt(AFX_IDP_FAILED_TO_CREATE_DOC, "无法创建空文档。", nullptr);
  AfxMessageBox(text, MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_CREATE_DOC);
}

// Builds document and frame first, then fills the document with new or loaded contents, and shows
// the frame last. Each call makes a fresh document; finding one that is already open is the job of
// CDocManager. Returns null on failure, after taking down what it had built.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDoc = CreateNewDocument();
  if (!pDoc) {
    FailedToCreateDocument();
    return nullptr;
  }
  // The document must survive a frame that fails half-way.
  BOOL bAutoDelete = pDoc->m_bAutoDelete;
  // If the frame fails, its view may go away and, with auto-delete on, could delete the document
  // as the last view leaves. Turning the flag off keeps pDoc valid, so the failure branch below
  // can delete it exactly once.
  pDoc->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
  pDoc->m_bAutoDelete = bAutoDelete;
  if (!pFrame) {
    FailedToCreateDocument();
    delete pDoc;
    return nullptr;
  }
  if (!lpszPathName) {
    SetDefaultTitle(pDoc);
    if (!bMakeVisible) pDoc->m_bEmbedded = TRUE;
    // From here on auto-delete is back in force, which is why a failure destroys the frame and
    // does not delete pDoc as well.
    if (!pDoc->OnNewDocument()) {
      pFrame->DestroyWindow();  // takes the view and so the document with it
      return nullptr;
    }
    // Counted only after success, so a new document that failed does not use up a number.
    m_nUntitledCount++;
  } else {
    CWaitCursor wait;
    if (!pDoc->OnOpenDocument(lpszPathName)) {
      pFrame->DestroyWindow();
      return nullptr;
    }
    // Set once loading has worked, so a file that could not be opened gets neither the document's
    // path nor a place in the recent-file list through this call.
    pDoc->SetPathName(lpszPathName);
  }
  InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
  return pDoc;
}

// ---- CSingleDocTemplate ------------------------------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  LoadTemplate();
}

CSingleDocTemplate::~CSingleDocTemplate() {
  // A document that outlives the template must not keep a pointer to it.
  if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

// With at most one document the position is a mere marker: any non-null value yields the document,
// and clearing rPos ends the caller's loop after one round.
CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* pDoc = rPos ? m_pOnlyDoc : nullptr;
  rPos = nullptr;
  return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  // Emptying the slot makes the next OpenDocumentFile create a document instead of reusing one
  // that is gone.
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  if (!GetDocString(title, docName) || title.IsEmpty()) {
    LPCSTR untitled = AfxLookupString(AFX_IDS_UNTITLED);
    title = untitled ? untitled : "无标题";
  }
  pDocument->SetTitle(title);
}

// Reuses the one document and its frame when they exist and creates whichever is missing. bCreated
// records whether this call made the frame, since a failure may destroy a new frame but should
// normally leave the user's existing window open.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDoc = m_pOnlyDoc;
  CFrameWnd* pFrame = nullptr;
  BOOL bCreated = FALSE;
  if (pDoc) {
    // The current contents are about to be replaced, so unsaved changes are settled first. A
    // cancel leaves the document and its window as they were.
    if (!pDoc->SaveModified()) return nullptr;
    POSITION pos = pDoc->GetFirstViewPosition();
    if (pos) pFrame = pDoc->GetNextView(pos)->GetParentFrame();
  } else {
    pDoc = CreateNewDocument();
    if (!pDoc) {
      FailedToCreateDocument();
      return nullptr;
    }
    bCreated = TRUE;
  }
  if (!pFrame) {
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    // Auto-delete is off while the frame is built, for the same reason as in the multi-document
    // template: a failing frame must not delete the document that the code below still uses.
    pDoc->m_bAutoDelete = FALSE;
    pFrame = CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
      FailedToCreateDocument();
      // A document that existed before this call is kept even though no frame could be made for
      // it.
      if (bCreated) delete pDoc;
      return nullptr;
    }
    // Also set when an existing document merely had no view, so from here on the flag speaks for
    // the frame.
    bCreated = TRUE;
  }
  if (!lpszPathName) {
    SetDefaultTitle(pDoc);
    if (!bMakeVisible) pDoc->m_bEmbedded = TRUE;
    if (!pDoc->OnNewDocument()) {
      if (bCreated) pFrame->DestroyWindow();
      return nullptr;
    }
  } else {
    CWaitCursor wait;
    BOOL bWasModified = pDoc->IsModified();
    // Cleared so that the flag can serve as a signal after a failed load: still clear is taken to
    // mean that the old contents were not touched, and set that loading had already begun to
    // replace them. The earlier value is put back in the first case.
    pDoc->SetModifiedFlag(FALSE);
    if (!pDoc->OnOpenDocument(lpszPathName)) {
      if (bCreated) {
        pFrame->DestroyWindow();
      } else if (!pDoc->IsModified()) {
        pDoc->SetModifiedFlag(bWasModified);
      } else {
        // The old contents are gone: start over with an empty document.
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) pFrame->DestroyWindow();
      }
      return nullptr;
    }
    pDoc->SetPathName(lpszPathName);
  }
  // The first frame becomes the main window, but only if the application has not chosen one
  // already.
  if (bCreated && AfxGetApp() && !AfxGetApp()->m_pMainWnd) AfxGetApp()->m_pMainWnd = pFrame;
  InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
  return pDoc;
}

// ---- CDocManager -------------------------------------------------------------------------------------------

static AfxFilePromptHook& FilePromptHook() {
  // A function-local static is constructed on first use, so a hook can be installed even while
  // other static objects are still being initialized.
  static AfxFilePromptHook hook;
  return hook;
}

// Installs the file-name prompt and returns the previous one, so a caller can put it back later.
// An empty hook makes DoPromptFileName answer FALSE.
AfxFilePromptHook AfxSetFilePromptHook(AfxFilePromptHook hook) {
  AfxFilePromptHook old = std::move(FilePromptHook());
  FilePromptHook() = std::move(hook);
  return old;
}

CDocManager::~CDocManager() {
  POSITION pos = m_templateList.GetHeadPosition();
  while (pos) {
    CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    // The manager deletes only templates marked auto-delete; the others belong to someone else.
    // GetNext has already moved pos on, and the list holds plain pointers, so deleting here does
    // not disturb the walk.
    if (pTemplate->m_bAutoDelete) delete pTemplate;
  }
  m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  // Null and templates already in the list are ignored; a second entry would lead to a second
  // delete in the destructor.
  if (!pTemplate || m_templateList.Find(pTemplate)) return;
  pTemplate->LoadTemplate();
  m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templateList).GetNext(pos));
}

int CDocManager::GetDocumentCount() {
  int n = 0;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    POSITION p2 = pTemplate->GetFirstDocPosition();
    while (p2) {
      pTemplate->GetNextDoc(p2);
      n++;
    }
  }
  return n;
}

// Asks every template in turn and keeps the best answer. An open document is brought to the front
// and returned without being read again; otherwise the winning template opens the path. A null or
// empty name gives null with no message.
CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName) {
  if (!lpszFileName || !*lpszFileName) return nullptr;
  // Resolved once, so the templates compare the same full path that the new document will later
  // store.
  CString path = FullPath(lpszFileName);
  CDocTemplate* pBest = nullptr;
  CDocTemplate::Confidence best = CDocTemplate::noAttempt;
  CDocument* pOpenDoc = nullptr;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    CDocument* pMatch = nullptr;
    CDocTemplate::Confidence c = pTemplate->MatchDocType(path, pMatch);
    // Strictly greater, so among equal answers the template added first wins. If two templates
    // both answer yesAttemptForeign, the earlier one gets the file. This relies on the Confidence
    // values rising from noAttempt to yesAlreadyOpen.
    if (c > best) {
      best = c;
      pBest = pTemplate;
      if (c == CDocTemplate::yesAlreadyOpen) pOpenDoc = pMatch;
    }
    if (c == CDocTemplate::yesAlreadyOpen) break;
  }
  if (pOpenDoc) {
    POSITION vpos = pOpenDoc->GetFirstViewPosition();
    if (vpos) {
      CView* pView = pOpenDoc->GetNextView(vpos);
      if (CFrameWnd* pFrame = pView->GetParentFrame()) {
        pFrame->ActivateFrame();
        CWinApp* app = AfxGetApp();
        CFrameWnd* pAppFrame = app ? DYNAMIC_DOWNCAST(CFrameWnd, app->m_pMainWnd) : nullptr;
        // A frame with a parent sits inside the main window, so that window has to be activated as
        // well for the document to come to the front.
        if (pFrame->GetParent() && pAppFrame && pAppFrame != pFrame) pAppFrame->ActivateFrame();
      }
    }
    return pOpenDoc;
  }
  if (!pBest) {
    FailedToCreateDocument();
    return nullptr;
  }
  return pBest->OpenDocumentFile(path);
}

BOOL CDocManager::SaveAllModified() {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  }
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

// Builds the filter text of a file dialog as pairs of name and pattern, each ended by '|', with an
// "all files" pair and a further '|' at the end. A name "Draw" with the extensions ".svf;.txt"
// gives "Draw|*.svf;*.txt|" before the "all files" part.
CString CDocManager::BuildFilter(CDocTemplate* pTemplate, BOOL bOpenFileDialog) const {
  (void)bOpenFileDialog;
  CString filter;
  auto append = [&](CDocTemplate* t) {
    CString name, ext;
    // Both fields are needed; a template lacking either is left out, since half a pair would shift
    // all the pairs after it.
    if (t->GetDocString(name, CDocTemplate::filterName) && t->GetDocString(ext, CDocTemplate::filterExt)) {
      CString pattern;
      int start = 0;
      while (true) {
        int semi = ext.Find(';', start);
        CString one = semi < 0 ? ext.Mid(start) : ext.Mid(start, semi - start);
        if (!one.IsEmpty()) {
          if (!pattern.IsEmpty()) pattern += ";";
          // Only a piece starting with '.' gets a star in front; one already written as "*.svf" is
          // taken as it is.
          pattern += one.Left(1) == "." ? CString("*") + one : one;
        }
        if (semi < 0) break;
        start = semi + 1;
      }
      filter += name + "|" + pattern + "|";
    }
  };
  if (pTemplate) {
    append(pTemplate);
  } else {
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) append(GetNextDocTemplate(pos));
  }
  LPCSTR all = AfxLookupString(AFX_IDS_ALLFILTER);
  filter += CString(all ? all : "所有文件 (*.*)") + "|*.*||";
  return filter;
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
  AfxFilePromptHook& hook = FilePromptHook();
  if (!hook) return FALSE;
  // The hook works on a copy, so fileName keeps its old value when the user cancels or the answer
  // is empty.
  CString chosen = fileName;
  if (!hook(chosen, nIDSTitle, lFlags, bOpenFileDialog, pTemplate) || chosen.IsEmpty()) return FALSE;
  fileName = chosen;
  return TRUE;
}

void CDocManager::OnFileNew() {
  if (m_templateList.IsEmpty()) {
    FailedToCreateDocument();
    return;
  }
  // With several templates the first one is used (the framework offers no chooser).
  CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
  // A null path asks the template for a new, untitled document.
  pTemplate->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  CString newName;
  if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  // Goes through the application object when there is one, so the command takes the same route as
  // other requests to open a file.
  if (CWinApp* app = AfxGetApp())
    app->OpenDocumentFile(newName);
  else
    OpenDocumentFile(newName);
}

static CString ModulePath() {
  // Zero-filled, so a failed call yields an empty string.
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
  return CString(exe);
}

static BOOL SetKeyDefault(HKEY root, LPCSTR subKey, LPCSTR value) {
  // The length passed includes the terminating zero, hence the + 1.
  return ::RegSetValueA(root, subKey, REG_SZ, value, (DWORD)strlen(value) + 1) == ERROR_SUCCESS;
}

// Text for an XML document: the reserved characters as entities.
static std::string XmlText(const std::string& text) {
  // Each character is replaced in a single pass, so the '&' of an entity just written is not
  // escaped again: "a<b" becomes "a&lt;b".
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Registers every template that has a file type id, in two forms: registry keys for the type, its
// icon, its commands and its extensions, and a desktop entry with MIME data. The registry keys are
// written inside the loop, while the desktop text is collected there and registered once at the
// end. bCompat adds the print and print-to commands.
void CDocManager::RegisterShellFileTypes(BOOL bCompat) {
  CString exe = ModulePath();
  // The quotes around the program and "%1" keep paths with spaces in one piece.
  CString openCommand = CString("\"") + exe + "\" \"%1\"";
  // The desktop's view of the same: one MIME type per template, named after its file type id,
  // and the program's entry opening them.
  std::string mimeTypes, mimeInfo;
  int iconIndex = 1;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    CString typeId, typeName, ext;
    // The number advances before the template can be skipped, so an icon belongs to the template's
    // place in the list. If the first template has no type id, the second still gets icon 2.
    int thisIcon = iconIndex++;
    if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty()) continue;
    if (!pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName)) typeName = typeId;
    const std::string mimeType = CDesktopRegistration::MimeTypeOfFileTypeId(typeId.GetString());
    mimeTypes += mimeType + ";";
    // Added before the registry is tried, so a failing registry key does not keep the type out of
    // the desktop data. The text is converted from GBK because the XML declares UTF-8.
    mimeInfo += "  <mime-type type=\"" + mimeType + "\">\n    <comment>" + XmlText(GbkToUtf8(typeName.GetString())) +
                "</comment>\n";
    CString globs;
    if (pTemplate->GetDocString(globs, CDocTemplate::filterExt)) {
      int start = 0;
      while (start <= globs.GetLength()) {
        int semi = globs.Find(';', start);
        CString one = semi < 0 ? globs.Mid(start) : globs.Mid(start, semi - start);
        // A glob has to match the whole file name, so ".svf" becomes "*.svf".
        if (one.Left(1) == ".") one = "*" + one;
        if (!one.IsEmpty()) mimeInfo += "    <glob pattern=\"" + XmlText(GbkToUtf8(one.GetString())) + "\"/>\n";
        if (semi < 0) break;
        start = semi + 1;
      }
    }
    mimeInfo += "  </mime-type>\n";
    // The type's own key comes first; if it cannot be written, the subkeys and extensions that
    // depend on it are skipped.
    if (!SetKeyDefault(HKEY_CLASSES_ROOT, typeId, typeName)) continue;
    CString icon;
    icon.Format("%s,%d", (LPCSTR)exe, thisIcon);
    SetKeyDefault(HKEY_CLASSES_ROOT, typeId + "\\DefaultIcon", icon);
    SetKeyDefault(HKEY_CLASSES_ROOT, typeId + "\\shell\\open\\command", openCommand);
    if (bCompat) {
      SetKeyDefault(HKEY_CLASSES_ROOT, typeId + "\\shell\\print\\command", CString("\"") + exe + "\" /p \"%1\"");
      SetKeyDefault(HKEY_CLASSES_ROOT, typeId + "\\shell\\printto\\command",
                    CString("\"") + exe + "\" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
    }
    if (pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
      int start = 0;
      while (true) {
        int semi = ext.Find(';', start);
        CString one = semi < 0 ? ext.Mid(start) : ext.Mid(start, semi - start);
        if (one.Left(1) == "*") one = one.Mid(1);
        // Registry extension keys start with the dot, so a star in front was removed above:
        // "*.svf" becomes the key ".svf", whose value is the type id. Pieces without a dot are
        // passed over.
        if (one.Left(1) == ".") SetKeyDefault(HKEY_CLASSES_ROOT, one, typeId);
        if (semi < 0) break;
        start = semi + 1;
      }
    }
  }
  CWinApp* pApp = AfxGetApp();
  // With no usable type, or no program name to build the id from, there is nothing to register
  // with the desktop.
  if (mimeTypes.empty() || pApp == nullptr || pApp->m_pszExeName == nullptr) return;
  CDesktopRegistration reg;
  // Lowers only the ASCII letters A to Z, independent of the locale; other bytes are copied
  // unchanged.
  for (const char* p = pApp->m_pszExeName; *p; ++p)
    reg.m_strId += (*p >= 'A' && *p <= 'Z') ? (char)(*p - 'A' + 'a') : *p;
  const std::string name = GbkToUtf8(pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : pApp->m_pszExeName);
  reg.m_strDesktopEntry = "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + reg.m_strId +
                          " %F\nTerminal=false\nMimeType=" + mimeTypes + "\n";
  reg.m_strMimeInfo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n" +
                      mimeInfo + "</mime-info>\n";
  reg.Register();
}

void CDocManager::UnregisterShellFileTypes() {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    CString typeId, ext;
    // The same test as in registration: a template without a type id wrote no keys, so there are
    // none to take away.
    if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty()) continue;
    ::RegDeleteKeyA(HKEY_CLASSES_ROOT, typeId);
    if (pTemplate->GetDocString(ext, CDocTemplate::filterExt) && ext.Left(1) == ".") {
      // Only an extension that still points at our type is removed.
      char value[256] = {};
      LONG cb = sizeof value;
      if (::RegQueryValueA(HKEY_CLASSES_ROOT, ext, value, &cb) == ERROR_SUCCESS && typeId == value)
        ::RegDeleteKeyA(HKEY_CLASSES_ROOT, ext);
    }
  }
}

// ---- CRecentFileList -----------------------------------------------------------------------------------------

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nSize(nSize < 0 ? 0 : (nSize > 16 ? 16 : nSize)),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {
  // The list has a fixed number of slots, between 0 and 16, and an empty string marks a free one.
  m_arrNames.SetSize(m_nSize);
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
  // The zero-size test matters below: with no slots, writing entry 0 would go outside the array.
  if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
  CString path = FullPath(lpszPathName);
  // Starts at the last slot, so a path not in the list pushes out the oldest entry. Adding C to A,
  // B, C, D gives C, A, B, D; adding E to A, B, C, D gives E, A, B, C.
  int found = m_nSize - 1;
  for (int i = 0; i < m_nSize; i++) {
    if (m_arrNames[i] == path) {
      found = i;
      break;
    }
  }
  // Runs from the back to the front, so each entry is copied before it is overwritten.
  for (int i = found; i > 0; i--) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nSize) return;
  // Closes the gap, because UpdateMenu stops at the first empty slot and would hide everything
  // after a hole.
  for (int i = nIndex; i < m_nSize - 1; i++) m_arrNames[i] = m_arrNames[i + 1];
  m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
  if (nIndex < 0 || nIndex >= m_nSize) return FALSE;
  CString path = m_arrNames[nIndex];
  if (path.IsEmpty()) return FALSE;
  // A file of the current folder shows without the folder.
  if (lpszCurDir && nCurDir > 0 && path.GetLength() > nCurDir && strncmp(path, lpszCurDir, (size_t)nCurDir) == 0) {
    CString rest = path.Mid(nCurDir);
    if (rest.Find('\\') < 0 && rest.Find('/') < 0) path = rest;
  }
  if (m_nMaxDisplayLength > 0 && path.GetLength() > m_nMaxDisplayLength) {
    // Keep the first folder and the file name: "C:\...\name.svf" (whole characters only).
    LPCSTR s = path;
    int lastSep = -1, firstSep = -1;
    for (int i = 0; s[i];) {
      // In GBK the second byte of a character can have the value of a backslash, so both bytes are
      // skipped together. The check of s[i + 1] keeps a lone lead byte at the end from stepping
      // over the terminator.
      if ((BYTE)s[i] >= 0x81 && (BYTE)s[i] <= 0xFE && s[i + 1]) {
        i += 2;
        continue;
      }
      if (s[i] == '\\' || s[i] == '/') {
        // A separator at index 0 is the root and does not count as the end of the first folder:
        // "/home/a/b.svf" has its first separator at 5.
        if (firstSep < 0 && i > 0) firstSep = i;
        lastSep = i;
      }
      i++;
    }
    CString name = lastSep >= 0 ? path.Mid(lastSep + 1) : path;
    // "C:\work\old\name.svf" has 20 characters; with a limit of 18 it becomes "C:\...\name.svf",
    // 15 characters. With a limit of 12 that is still too long, so only "name.svf" remains. With
    // fewer than two usable separators there is no middle to cut, and the name alone is used.
    CString shortened = firstSep >= 0 && firstSep < lastSep ? path.Left(firstSep + 1) + "..." + path.Mid(lastSep)
                                                           : name;
    if (shortened.GetLength() > m_nMaxDisplayLength || !bAtLeastName) shortened = name;
    path = shortened;
  }
  strName = AfxDisplayPath(path);
  return TRUE;
}

// Replaces the recent-file items of the menu with the current list. Old entries are deleted by id
// and new ones inserted by position from the caller's current index, and the caller's counters are
// then corrected to match the changed menu.
void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  HMENU hMenu = pCmdUI->m_pMenu ? AfxCmdUIMenuHandle(pCmdUI->m_pMenu) : nullptr;
  if (!hMenu) {
    // A button or other item: enabled when there is a first entry.
    pCmdUI->Enable(m_nSize > 0 && !m_arrNames[0].IsEmpty());
    return;
  }
  // The item's first text is kept for the time the list is empty. It has to be read before the
  // deletes below, which can remove this very item.
  if (m_strOriginal.IsEmpty()) {
    char text[256] = {};
    if (::GetMenuStringA(hMenu, pCmdUI->m_nID, text, sizeof text, MF_BYCOMMAND) > 0) m_strOriginal = text;
  }
  // Take the old entries out.
  for (int i = 0; i < m_nSize; i++) ::DeleteMenu(hMenu, m_nStart + (UINT)i, MF_BYCOMMAND);
  int shown = 0;
  for (int i = 0; i < m_nSize; i++) {
    CString name;
    // Entries have no gaps, so the first empty one ends the list.
    if (!GetDisplayName(name, i, nullptr, 0)) break;
    // "&" in a file name must show as itself.
    name.Replace("&", "&&");
    CString item;
    // Entries 1 to 9 use their digit as the access key, the tenth uses the 0 of "10", and later
    // ones have none, since a second '1' would clash with the first entry.
    if (i < 9)
      item.Format("&%d %s", i + 1, (LPCSTR)name);
    else if (i == 9)
      item.Format("1&0 %s", (LPCSTR)name);
    else
      item.Format("%d %s", i + 1, (LPCSTR)name);
    ::InsertMenuA(hMenu, pCmdUI->m_nIndex + (UINT)i, MF_STRING | MF_BYPOSITION, m_nStart + (UINT)i, item);
    shown++;
  }
  // The placeholder goes back under the item's own id and is disabled, so the next update finds an
  // item to work from.
  if (shown == 0) {
    CString original = m_strOriginal.IsEmpty() ? CString("Recent File") : m_strOriginal;
    ::InsertMenuA(hMenu, pCmdUI->m_nIndex, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID, original);
    pCmdUI->Enable(FALSE);
    return;
  }
  // The caller's walk over the menu continues after the entries just inserted.
  pCmdUI->m_nIndex += (UINT)(shown - 1);
  // Deleting and inserting has changed the number of items, so the caller's limit must be read
  // again. With four entries inserted at index 5, they occupy 5 to 8 and m_nIndex now stands at 8.
  pCmdUI->m_nIndexMax = ::GetMenuItemCount(hMenu);
  // Marks the enabled state as settled, as no Enable call is made for the entries; they were
  // inserted enabled.
  pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; i++) {
    CString entry;
    // Keys count from 1 while slots count from 0, so slot 0 is read from "File1" when the format
    // is "File%d". A missing key leaves the slot empty.
    entry.Format(m_strEntryFormat, i + 1);
    m_arrNames[i] = app->GetProfileString(m_strSectionName, entry, "");
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // Without this, a list that shrank from four files to three would leave the old fourth key
  // behind, and ReadList would bring that file back.
  app->WriteProfileString(m_strSectionName, nullptr, nullptr);  // start the section afresh
  for (int i = 0; i < m_nSize; i++) {
    if (m_arrNames[i].IsEmpty()) continue;
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    app->WriteProfileString(m_strSectionName, entry, m_arrNames[i]);
  }
}

// ---- The application's document services ----------------------------------------------------------------------

static CDocManager* DocManager(CWinApp* app) {
  // Created on first need. The callers that add templates, prompt for a name or register types
  // come through here, while the plain queries test the pointer themselves and treat a missing
  // manager as having no documents.
  if (!app->m_pDocManager) app->m_pDocManager = new CDocManager;
  return app->m_pDocManager;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { DocManager(this)->AddDocTemplate(pTemplate); }

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  return m_pDocManager ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
  if (!m_pRecentFileList) return;
  m_pRecentFileList->Add(lpszPathName);
  // Written at once, so the list survives a program that does not end normally.
  m_pRecentFileList->WriteList();
}

// With no manager there is nothing unsaved, so the answer is TRUE and closing may go on.
BOOL CWinApp::SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  if (m_pDocManager) m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() { return m_pDocManager ? m_pDocManager->GetDocumentCount() : 0; }

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
  return DocManager(this)->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // The same upper limit that CRecentFileList applies to its size.
  if (nMaxMRU > 16) nMaxMRU = 16;
  if (nMaxMRU != 0) {
    // An earlier list is dropped without being written, and the new one is filled from the
    // profile. A count of 0 leaves the list as it is.
    delete m_pRecentFileList;
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", (int)nMaxMRU);
    m_pRecentFileList->ReadList();
  }
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  if (m_nNumPreviewPages != 0) WriteProfileInt("Settings", "PreviewPages", (int)m_nNumPreviewPages);
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat) { DocManager(this)->RegisterShellFileTypes(bCompat); }

void CWinApp::UnregisterShellFileTypes() { DocManager(this)->UnregisterShellFileTypes(); }

void CWinApp::EnableShellOpen() {}  // documents arrive on the command line; there is no DDE

void CWinApp::OnFileNew() {
  if (m_pDocManager) m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
  if (m_pDocManager) m_pDocManager->OnFileOpen();
}

// Turns the menu id into a slot number. FALSE means that the id is outside the list or the slot is
// empty; once a path is found the answer is TRUE even if opening fails, because the command has
// been dealt with.
BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return FALSE;
  int index = (int)nID - ID_FILE_MRU_FILE1;
  if (index < 0 || index >= m_pRecentFileList->GetSize()) return FALSE;
  // Copied, because opening the file can move entries of the list while the path is still in use.
  CString path = (*m_pRecentFileList)[index];
  if (path.IsEmpty()) return FALSE;
  if (!OpenDocumentFile(path)) {
    m_pRecentFileList->Remove(index);
    m_pRecentFileList->WriteList();
  }
  return TRUE;
}

// ---- Printer selection -------------------------------------------------------------------------------------------

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld) {
  if (bFreeOld) {
    // The application owns both blocks. A handle passed in again is not freed, since it is about
    // to be stored once more as the current one.
    if (m_hDevNames && m_hDevNames != hDevNames) ::GlobalFree(m_hDevNames);
    if (m_hDevMode && m_hDevMode != hDevMode) ::GlobalFree(m_hDevMode);
  }
  m_hDevNames = (HGLOBAL)hDevNames;
  m_hDevMode = (HGLOBAL)hDevMode;
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults) {
  // An existing choice is kept unless the default is asked for explicitly, so callers can run this
  // before each use at no cost to the user's selection.
  if (m_hDevNames && !bForceDefaults) return;
  HGLOBAL hMode = nullptr, hNames = nullptr;
  // If no setup can be obtained, the previous selection stays in place.
  if (AfxGetPrinterSetup(nullptr, &hMode, &hNames)) SelectPrinter(hNames, hMode, TRUE);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
  UpdatePrinterSelection(FALSE);
  if (!m_hDevNames) return FALSE;
  // These are the application's own handles, not copies, so the caller must not free them.
  pPrintDlg->hDevNames = m_hDevNames;
  pPrintDlg->hDevMode = m_hDevMode;
  return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
  UpdatePrinterSelection(FALSE);
  if (!m_hDevNames) return FALSE;
  HDC h = AfxCreateDC(m_hDevNames, m_hDevMode);
  if (!h) return FALSE;
  // On success the CDC holds the new device context.
  return dc.Attach(h);
}

void CWinApp::OnFilePrintSetup() {
  // The print-setup dialog: the dialog runner of the view code shows it when installed.
  UpdatePrinterSelection(FALSE);
  CPrintInfo info;
  // Asks for the setup form of the print dialog, starting from the current printer.
  info.m_pPD->m_pd.Flags |= PD_PRINTSETUP;
  info.m_pPD->m_pd.hDevNames = m_hDevNames;
  info.m_pPD->m_pd.hDevMode = m_hDevMode;
  // The dialog may return the same handles or new ones. SelectPrinter takes both cases: it frees
  // an old block only when the new handle differs.
  if (AfxRunPrintDialog(&info, m_pMainWnd) == IDOK)
    SelectPrinter(info.m_pPD->m_pd.hDevNames, info.m_pPD->m_pd.hDevMode, TRUE);
  // The record must not free the application's blocks.
  info.m_pPD->m_pd.hDevNames = nullptr;
  info.m_pPD->m_pd.hDevMode = nullptr;
}
