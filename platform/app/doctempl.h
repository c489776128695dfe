// Document templates and the document manager: a template binds a document class, a frame
// class and a view class to a resource id (menu, accelerators, icon and the template
// string), creates documents with their frames and views, and knows its open documents.
// The document manager (owned by the application) holds the templates and carries out
// File New / Open, the save and close of all documents, the file dialogs and the
// registration of the document file type. The recent-file list lives here too.
//
// The template string (string nIDResource) has seven "\n"-separated fields: window title,
// document name (new documents are numbered "<name>1", "<name>2" ...), file-new name, filter
// name, filter extension (".svf"), registry file type id and registry file type name.
#pragma once

#include <functional>

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/cstring.h"
#include "platform/app/cmdtarget.h"

// File dialog flags used by the document code (values of the common file dialog).
#ifndef OFN_READONLY
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000
#endif

class CDocument;
class CFrameWnd;
class CWnd;
class CCmdUI;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  ~CDocTemplate() override;

  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  // Field `index` of the template string; FALSE (and empty) when it is missing.
  virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
  // Reads the template string (and the shared menu/accelerators of MDI templates).
  virtual void LoadTemplate();

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);

  // How well the template fits a file: yesAlreadyOpen (*rpDocMatch set) when a document of
  // the template has that path, yesAttemptNative when the extension is the template's,
  // yesAttemptForeign otherwise.
  virtual Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch);
  virtual CDocument* CreateNewDocument();
  // A frame of the template's frame class for pDoc (view of the view class inside it),
  // loaded from the template's resource; nullptr on failure.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  // lpszPathName null: a new untitled document; otherwise the file. nullptr on failure.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  BOOL m_bAutoDelete = TRUE;
  CObject* m_pAttachedFactory = nullptr;

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;  // destroys the shared menu and accelerators

  void LoadTemplate() override;
  POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // "<doc name><n>" with the next number of the template, e.g. "文档1".
  void SetDefaultTitle(CDocument* pDocument) override;

  HMENU m_hMenuShared = nullptr;
  HACCEL m_hAccelTable = nullptr;
  CPtrList m_docList;
  UINT m_nUntitledCount = 0;
};

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;

  POSITION GetFirstDocPosition() const override { return m_pOnlyDoc ? (POSITION)1 : nullptr; }
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  // The one document is reused: its contents are replaced (after the save prompt).
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // The untitled name (string AFX_IDS_UNTITLED, or the document name field).
  void SetDefaultTitle(CDocument* pDocument) override;

  CDocument* m_pOnlyDoc = nullptr;
};

// The file dialog of the document manager, installed by the dialog layer
// (AfxInstallFileDialogPrompt, at start) or by tests: answers TRUE with the chosen path in
// fileName, FALSE when cancelled. Arguments as
// CDocManager::DoPromptFileName. Without a hook every prompt is cancelled.
using AfxFilePromptHook = std::function<BOOL(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                             CDocTemplate* pTemplate)>;
AfxFilePromptHook AfxSetFilePromptHook(AfxFilePromptHook hook);

class CDocManager : public CObject {
  DECLARE_DYNAMIC(CDocManager)
 public:
  CDocManager() = default;
  ~CDocManager() override;  // deletes the templates (those with m_bAutoDelete)

  virtual void AddDocTemplate(CDocTemplate* pTemplate);
  virtual POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  virtual int GetDocumentCount();
  // Opens the file with the best template; an already open document of that path is
  // activated and returned instead of being opened twice.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  // The filters of the templates ("<filter name>|*<ext>"), then "All files"; the hook above
  // shows the dialog.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
  // "<filter name>|*<ext>|...|<all files>|*.*||" for the given template (or all).
  CString BuildFilter(CDocTemplate* pTemplate, BOOL bOpenFileDialog) const;
  virtual void OnFileNew();
  virtual void OnFileOpen();
  // HKEY_CLASSES_ROOT: "<ext>" → type id; "<type id>" → type name, with DefaultIcon
  // "<exe>,<n>" and shell\open\command "\"<exe>\" \"%1\"".
  // For the desktop, per user (CDesktopRegistration): the entry "<program name>.desktop"
  // opening the MIME types "application/x-<type id>" ("TAVERIX.Document" ->
  // "application/x-taverix-document"), each named by its type name and known by the filter
  // extension.
  virtual void RegisterShellFileTypes(BOOL bCompat);
  virtual void UnregisterShellFileTypes();

  CPtrList m_templateList;
};

// The recent-file list: full paths, newest first, kept in the profile section (entries
// "File1" ...) and shown on the menu from the item with the first id onwards.
class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return m_nSize; }
  CString& operator[](int nIndex) { return m_arrNames[nIndex]; }
  // Puts the path first (moving it up when present, dropping the oldest when full).
  virtual void Add(LPCSTR lpszPathName);
  virtual void Remove(int nIndex);
  // The menu text of entry nIndex: the path shortened to the display length ("...").
  virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                              BOOL bAtLeastName = TRUE) const;
  // Replaces the menu's recent-file items by "&1 <name>", "&2 <name>" ... (ids from the
  // first); with an empty list the first item stays, disabled.
  virtual void UpdateMenu(CCmdUI* pCmdUI);
  virtual void ReadList();
  virtual void WriteList();

  int m_nSize;
  CStringArray m_arrNames;
  CString m_strSectionName;
  CString m_strEntryFormat;
  UINT m_nStart;
  int m_nMaxDisplayLength;
  CString m_strOriginal;  // the menu text shown while the list is empty
};
