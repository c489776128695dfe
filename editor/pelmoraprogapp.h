// CPelmoraProgApp: the editor's application object. It starts the platform services and the
// engine, keeps the registry in step with the program version, sets the registry profile of
// the class library and the UI library's workspace, creates the UI library's managers,
// registers the document template, creates the main frame, registers the document file type
// and processes the command line. At run time it owns the application's commands: a new
// empty document, a new document from an RTF file or from a template, the About box, and
// opening a document by name (File Open, the recent files, dropped files, the command line).
#pragma once

#include "platform/app/cmdtarget.h"
#include "platform/app/winapp.h"
#include "uilib/commands/kitworkspace.h"

class CDesktopRegistration;
class CDocument;
class CMultiDocTemplate;

class CPelmoraProgApp : public CWinApp, public CKitWorkspace {
  DECLARE_DYNAMIC(CPelmoraProgApp)
 public:
  CPelmoraProgApp();
  ~CPelmoraProgApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  // Opens the document; on failure shows m_strOpenError (the reader's text, else "文件%s无法
  // 打开！" with the path) and returns null.
  CDocument* OpenDocumentFile(LPCSTR lpszFileName) override;
  // Registers the document view with the mouse manager (and the document window's context
  // menus with the context-menu manager, once the program has one) before the layout is read.
  void OnBeforeLoadState() override;

  // The framework's new-document step of the one template (the new document adopts
  // g_pPreloadedEngine when it is set). A preloaded engine that no document took is deleted.
  void CreateNewDocument();
  // Registers the document type for the running program: the ".svf" file-type keys under
  // HKEY_CLASSES_ROOT, and for the desktop the editor's entry, the MIME types of documents,
  // templates and object groups and the icons under the user's data folder
  // (BuildDesktopRegistration).
  void RegisterDocumentFileType();
  // The ".svf" file-type keys alone.
  void WriteFileTypeKeys();

  // The text of the last failed open; emptied before every open, written by the reader.
  CString m_strOpenError;
  // The document template (owned by the document manager).
  CMultiDocTemplate* m_pDocTemplate = nullptr;

  afx_msg void OnNewBlankDocument();
  afx_msg void OnOpenRtfFile();
  afx_msg void OnUpdateOpenRtfFile(CCmdUI* pCmdUI);
  afx_msg void OnOpenTemplateFile();
  // A new untitled document from the template file (the open-template command after its
  // dialog); on failure shows why and returns null.
  CDocument* OpenTemplateFile(LPCSTR lpszPath);
  afx_msg void OnShowAbout();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  ULONG_PTR m_nGdiplusToken = 0;
};

// The version check of start-up: the value "version_d" of the key SOFTWARE\Sorvanta\Sorvanta
// Tolvex under HKEY_LOCAL_MACHINE is compared with the version text without regard to case;
// when it differs (or is missing, longer than 15 bytes or no string) the text is written and
// the key Settings_d under the same path of HKEY_CURRENT_USER is deleted (the UI layout under
// the profile key stays).
void CheckProgramVersion(LPCSTR lpszVersion);

// The key texts RegisterDocumentFileType writes for a program path: the open command
// ("<path lower case>"   "%1") and the icon ("<path lower case>,1").
CString BuildFileTypeOpenCommand(LPCSTR lpszProgramPath);
CString BuildFileTypeIconText(LPCSTR lpszProgramPath);

// The editor's registration with the desktop, from its resources: the entry "taverix.desktop",
// the MIME package "taverix.xml" and the program and document icons at 16, 32, 48 and 256
// pixels (the files the package installs for all users).
CDesktopRegistration BuildDesktopRegistration();
