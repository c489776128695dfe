/*
 * Keeps a document's view list, title and path, and carries loading, saving and closing through to
 * the frames that show it. Save commands go through DoFileSave or DoSave, which settle the file
 * name and call OnSaveDocument; opening goes through OnOpenDocument, and both pass a CArchive to
 * Serialize. A finished load or save clears the modified flag, and SaveModified asks the user only
 * while it is set. Adding or removing a view ends in OnChangedViewList, which retitles the frames
 * or, once the last view has gone and m_bAutoDelete is set, closes and deletes the document.
 */
#include "platform/app/doc.h"

#include <string>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/strings_table.h"
#include "platform/core/winfile.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CString AfxFormatPrompt(UINT nIDPrompt, LPCSTR lpszDefault, LPCSTR lpsz1, LPCSTR lpsz2) {
  // The string table has priority over lpszDefault; with neither, the result is empty.
  LPCSTR fmt = AfxLookupString(nIDPrompt);
  if (!fmt) fmt = lpszDefault ? lpszDefault : "";
  std::string out;
  for (const char* p = fmt; *p; p++) {
    // Placeholders are replaced in one pass over the format, so a "%1" inside an argument is not
    // expanded again. A null argument drops its placeholder, and any other '%' is copied as it
    // stands. Example: "Save %1?" with "a.txt" gives "Save a.txt?".
    if (*p == '%' && (p[1] == '1' || p[1] == '2')) {
      LPCSTR arg = p[1] == '1' ? lpsz1 : lpsz2;
      if (arg) out += arg;
      p++;
    } else {
      out += *p;
    }
  }
  return CString(out);
}

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // A document deleted while views still point at it: detach them so they do not use it.
  POSITION pos = GetFirstViewPosition();
  // The back pointers are cleared by hand because RemoveView would call OnChangedViewList, which
  // can start closing and deleting a document that is already being destroyed.
  while (pos) {
    CView* pView = GetNextView(pos);
    if (pView->m_pDocument == this) pView->m_pDocument = nullptr;
  }
  m_viewList.RemoveAll();
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

// ---- Title and path -----------------------------------------------------------------------------

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle;
  UpdateFrameCounts();
}

static CString FileNamePart(const CString& path) {
  // The last part after "\" or "/"; a trail byte of a double-byte character is never a
  // separator.
  LPCSTR s = path;
  LPCSTR start = s;
  for (LPCSTR p = s; *p;) {
    // A GBK trail byte can be 0x5C, the code of '\\', so both bytes are stepped over together. The
    // p[1] test keeps a lead byte right before the NUL from carrying p past the end.
    if ((BYTE)*p >= 0x81 && (BYTE)*p <= 0xFE && p[1]) {
      p += 2;
      continue;
    }
    if (*p == '\\' || *p == '/') start = p + 1;
    p++;
  }
  return CString(start);
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
  char full[MAX_PATH];
  // If no full path can be made, the name is kept as given, cut to MAX_PATH - 1 characters.
  if (GetFullPathNameA(lpszPathName, MAX_PATH, full, nullptr) == 0) lstrcpynA(full, lpszPathName, MAX_PATH);
  m_strPathName = full;
  // Replaces any title set earlier: "C:\\work\\a.txt" gives the title "a.txt".
  SetTitle(FileNamePart(m_strPathName));
  if (bAddToMRU && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

// ---- Views -------------------------------------------------------------------------------------------

CView* CDocument::GetNextView(POSITION& rPosition) const {
  // GetNext moves rPosition on and makes it null after the last view, which is what ends the while
  // (pos) loops here.
  return static_cast<CView*>(const_cast<CPtrList&>(m_viewList).GetNext(rPosition));
}

void CDocument::AddView(CView* pView) {
  // A view listed twice would get each OnUpdate twice, so a repeated add is ignored.
  if (!pView || m_viewList.Find(pView)) return;
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (!pos) return;
  m_viewList.RemoveAt(pos);
  // Must come before OnChangedViewList, which may delete this document when the last view leaves.
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    // The sender is skipped because it already shows its own change; a null pSender updates all
    // views.
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::OnChangedViewList() {
  if (m_viewList.IsEmpty() && m_bAutoDelete) {
    // The document may be deleted on return from this call, so no member may be used after it.
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
  // Count the distinct frames of the views.
  CPtrList frames;
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    if (!::IsWindow(pView->m_hWnd) || !pView->IsWindowVisible()) continue;
    CFrameWnd* pFrame = pView->GetParentFrame();
    // Several views in one frame, as in a splitter, count as one window.
    if (pFrame && !frames.Find(pFrame)) frames.AddTail(pFrame);
  }
  int n = (int)frames.GetCount();
  int i = 1;
  for (pos = frames.GetHeadPosition(); pos;) {
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(frames.GetNext(pos));
    // Three frames get the numbers 1, 2 and 3; a single frame gets -1, meaning no number.
    pFrame->m_nWindow = n > 1 ? i++ : -1;
    pFrame->OnUpdateFrameTitle(TRUE);
  }
  // Frames whose views are not visible yet still get the title.
  pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    if (!::IsWindow(pView->m_hWnd)) continue;
    CFrameWnd* pFrame = pView->GetParentFrame();
    // The list now also serves to keep a frame from being retitled twice. These late frames leave
    // m_nWindow as it was.
    if (pFrame && !frames.Find(pFrame)) {
      frames.AddTail(pFrame);
      pFrame->OnUpdateFrameTitle(TRUE);
    }
  }
}

// ---- Life cycle -----------------------------------------------------------------------------------------

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  // With no path, the next save asks for a file name.
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

CFile* CDocument::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  CFile* pFile = new CFile;
  // On success the caller owns the CFile and ends it with ReleaseFile; on failure the reason is
  // left in pError.
  if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
    delete pFile;
    return nullptr;
  }
  return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
  if (!pFile) return;
  if (bAbort) {
    // Abort closes the file without throwing, so it suits the error paths.
    pFile->Abort();
  } else {
    try {
      pFile->Close();
    } catch (CException* e) {
      delete pFile;
      throw e;
    }
  }
  delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
  CFileException fe;
  CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &fe);
  if (!pFile) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  // Contents are dropped only once the file is open, so a failed open leaves the present document
  // as it was.
  DeleteContents();
  SetModifiedFlag(TRUE);  // dirty while it is being read
  try {
    // The archive lives inside the try block, so it is destroyed before the handler runs.
    // bNoFlushOnDelete keeps its destructor from closing it, which could throw again during
    // unwinding.
    CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    ar.m_strFileName = lpszPathName;
    // A file of length zero opens as an empty document without calling Serialize.
    if (pFile->GetLength() != 0) Serialize(ar);
    ar.Close();
    ReleaseFile(pFile, FALSE);
  } catch (CException* e) {
    ReleaseFile(pFile, TRUE);
    // Removes whatever was read before the error.
    DeleteContents();
    ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
  // Written to a temporary file beside the target and moved over it only when the whole
  // document was written, so a failed save never destroys the previous file.
  CString tempName = CString(lpszPathName) + ".~sav";
  CFileException fe;
  CFile* pFile = GetFile(tempName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary,
                         &fe);
  if (!pFile) {
    // The user should see the name they chose, not that of the temporary file.
    fe.m_strFileName = lpszPathName;
    ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
    return FALSE;
  }
  try {
    CArchive ar(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    ar.m_strFileName = lpszPathName;
    Serialize(ar);
    // Writes out what is still buffered, so a full disk shows up here, before the previous file is
    // touched.
    ar.Close();
    ReleaseFile(pFile, FALSE);
  } catch (CException* e) {
    ReleaseFile(pFile, TRUE);
    ::DeleteFileA(tempName);
    ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    e->Delete();
    return FALSE;
  }
  // The previous file steps aside until the new one is in place, and comes back when that
  // fails.
  CString backupName = CString(lpszPathName) + ".~bak";
  // MoveFileA fails when its target exists, so a leftover backup is deleted before the moves.
  BOOL hadOld = ::GetFileAttributesA(lpszPathName) != INVALID_FILE_ATTRIBUTES;
  ::DeleteFileA(backupName);
  // For a new name the first move is skipped. If the old file cannot be moved aside, the second
  // move is not tried.
  BOOL moved = (!hadOld || ::MoveFileA(lpszPathName, backupName)) && ::MoveFileA(tempName, lpszPathName);
  if (!moved) {
    // The backup is moved back only when the target name is vacant; if the first move failed, the
    // old file is still there.
    if (hadOld && ::GetFileAttributesA(lpszPathName) == INVALID_FILE_ATTRIBUTES) ::MoveFileA(backupName, lpszPathName);
    ::DeleteFileA(tempName);
    CFileException re(CFileException::accessDenied, -1, lpszPathName);
    ReportSaveLoadException(lpszPathName, &re, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  if (hadOld) ::DeleteFileA(backupName);
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
  (void)bSaving;
  CString prompt;
  if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;  // the user has been told already
  if (e && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
    CFileException* fe = static_cast<CFileException*>(e);
    // A missing file or folder means a bad name when saving but a failed open when loading,
    // whatever default the caller passed.
    if (fe->m_cause == CFileException::fileNotFound || fe->m_cause == CFileException::badPath) {
      nIDPDefault = bSaving ? AFX_IDP_INVALID_FILENAME : AFX_IDP_FAILED_TO_OPEN_DOC;
    }
  }
  // These archive errors point to the file's content, so they count as a format error only while
  // loading.
  if (e && e->IsKindOf(RUNTIME_CLASS(CArchiveException)) && !bSaving) {
    CArchiveException* ae = static_cast<CArchiveException*>(e);
    if (ae->m_cause == CArchiveException::badSchema || ae->m_cause == CArchiveException::badClass ||
        ae->m_cause == CArchiveException::endOfFile)
      nIDPDefault = AFX_IDP_FAILED_INVALID_FORMAT;
  }
  LPCSTR fallback = nullptr;
  switch (nIDPDefault) {
    case AFX_IDP_FAILED_TO_OPEN_DOC: fallback = "无法打开文档。"; break;
    case AFX_IDP_FAILED_TO_SAVE_DOC: fallback = "无法保存文档。"; break;
    case AFX_IDP_INVALID_FILENAME: fallback = "文件名无效。"; break;
    case AFX_IDP_FAILED_INVALID_FORMAT: fallback = "意外的文件格式。"; break;
    default: fallback = "命令失败。"; break;
  }
  // The path fills %1 of the string table's text; the fallbacks above have no placeholder and
  // appear without it.
  prompt = AfxFormatPrompt(nIDPDefault, fallback, AfxDisplayPath(lpszPathName));
  AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPDefault);
}

void CDocument::OnCloseDocument() {
  // Closing the frames removes the views, which would close the document again.
  BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  // The head is read afresh on each pass, since destroying one frame can remove several views.
  while (!m_viewList.IsEmpty()) {
    CView* pView = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame && ::IsWindow(pFrame->m_hWnd)) {
      PreCloseFrame(pFrame);
      pFrame->DestroyWindow();
    } else {
      RemoveView(pView);
    }
    // A frame that did not take its view with it: detach the view so the loop ends.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) RemoveView(pView);
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  // Has to stay last: no member may be used once the document is deleted.
  if (m_bAutoDelete) delete this;
}

// ---- Closing and saving ------------------------------------------------------------------------------

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* pView = GetNextView(pos);
    CFrameWnd* pFrame = pView->GetParentFrame();
    // With two frames open, closing one returns TRUE without a question; closing the last goes on
    // to SaveModified.
    if (pFrame && pFrame != pFrameArg) return TRUE;  // another window still shows it
  }
  return SaveModified();
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = AfxDisplayPath(m_strPathName);
  if (name.IsEmpty()) {
    name = m_strTitle;
    if (name.IsEmpty()) {
      LPCSTR untitled = AfxLookupString(AFX_IDS_UNTITLED);
      name = untitled ? untitled : "无标题";
    }
  }
  CString prompt = AfxFormatPrompt(AFX_IDP_ASK_TO_SAVE, "是否将更改保存到 %1?", name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL: return FALSE;
    // A cancelled or failed save returns FALSE, so the document stays open.
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;  // a box that answered something else keeps the document
  }
}

BOOL CDocument::DoFileSave() {
  BOOL readOnly = FALSE;
  if (!m_strPathName.IsEmpty()) {
    DWORD attr = ::GetFileAttributesA(m_strPathName);
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the read-only test, so a missing
    // file is ruled out first.
    readOnly = attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY);
  }
  // A null name makes DoSave ask for one.
  if (m_strPathName.IsEmpty() || readOnly) return DoSave(nullptr);
  return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString newName = lpszPathName ? lpszPathName : "";
  if (newName.IsEmpty()) {
    newName = m_strPathName;
    // Only a real save proposes a name from the title; "a/b:c" becomes "a_b_c" before the
    // extension is added.
    if (bReplace && newName.IsEmpty()) {
      newName = m_strTitle;
      // No characters a file name cannot hold.
      newName.Replace(':', '_');
      newName.Replace('\\', '_');
      newName.Replace('/', '_');
      CString ext;
      if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
        int semi = ext.Find(';');
        // Keeps the first of several extensions: ".txt;.csv" has its semicolon at 4, which leaves
        // ".txt".
        if (semi >= 0) ext = ext.Left(semi);
        newName += ext;
      }
    }
    CWinApp* app = AfxGetApp();
    if (!app || !app->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
      return FALSE;
  }
  CWaitCursor wait;
  if (!OnSaveDocument(newName)) return FALSE;
  // The new path is taken over only after the write succeeded; with bReplace FALSE the document
  // keeps its old path and title.
  if (bReplace) SetPathName(newName);
  return TRUE;
}

// ---- Commands --------------------------------------------------------------------------------------------

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The document's own message map, with those of its derived classes, is tried before the
  // template.
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  // May delete this document, so nothing may follow it.
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }
