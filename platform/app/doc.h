// CDocument: the data half of the document/view model. A document knows its views, its
// template, its title and file path and whether it has unsaved changes; it reads and writes
// its file through Serialize and a CArchive, and asks the user about unsaved changes before
// it is closed.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/cstring.h"
#include "platform/app/cmdtarget.h"

class CView;
class CDocTemplate;
class CFrameWnd;
class CFile;
class CFileException;
class CException;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;

  // ---- Title and path ------------------------------------------------------------------------
  const CString& GetTitle() const { return m_strTitle; }
  // Also refreshes the titles of the frames that show the document.
  virtual void SetTitle(LPCSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // Takes the full path, makes its file name the title and (bAddToMRU) puts the path at the
  // top of the application's recent-file list.
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  void ClearPathName() { m_strPathName.Empty(); }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  // ---- Modified flag ---------------------------------------------------------------------------
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // ---- Views ---------------------------------------------------------------------------------------
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  virtual POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  virtual CView* GetNextView(POSITION& rPosition) const;
  // Calls OnUpdate of every view except pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
  // A view came or went: with the last view gone (and auto-delete on) the document closes.
  virtual void OnChangedViewList();
  // Numbers the frames of a document shown in several windows ("文档1:2") and refreshes
  // their titles.
  virtual void UpdateFrameCounts();

  // ---- Life cycle ------------------------------------------------------------------------------------
  virtual void DeleteContents() {}
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  // Closes every frame that shows the document, then deletes it (when auto-delete is on).
  virtual void OnCloseDocument();
  virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  virtual CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
  virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

  // ---- Closing and saving ---------------------------------------------------------------------------------
  // TRUE when the frame may close: another frame still shows the document, or the user
  // agreed (SaveModified).
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // Asks "save changes to <name>?" when the document is modified: Yes saves (FALSE when
  // that fails), No drops the changes, Cancel answers FALSE.
  virtual BOOL SaveModified();
  virtual void PreCloseFrame(CFrameWnd* pFrame) { (void)pFrame; }
  // Saves under lpszPathName, or asks for a name (Save As) when it is null; bReplace makes
  // the new name the document's. FALSE when cancelled or the save failed.
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  virtual void OnIdle() {}

  // Document first, then its template.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;
  BOOL m_bAutoDelete = TRUE;
  BOOL m_bEmbedded = FALSE;

 protected:
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  DECLARE_MESSAGE_MAP()

  friend class CDocTemplate;
};

// "%1" (and "%2") of a string-table prompt replaced by the arguments; the framework's
// prompts use this form. With the string missing, lpszDefault is the format.
CString AfxFormatPrompt(UINT nIDPrompt, LPCSTR lpszDefault, LPCSTR lpsz1, LPCSTR lpsz2 = nullptr);
