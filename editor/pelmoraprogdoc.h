// CPelmoraProgDoc: the editor's document. It holds no content itself: each open document
// owns exactly one engine, bound to the document's first view, and everything the document
// is (text, objects, styles, undo history, files) lives in that engine. The document decides
// when an engine is created, adopted, replaced and deleted, and routes the framework's new,
// open and save steps to it (reading and writing files by their names through the engine
// facade).
#pragma once

#include "platform/app/doc.h"

class CPelmora;
class CView;

// An engine that the open-template and open-RTF commands filled before they ask for a new
// document: set right before that request and reset right after it; the document that adopts
// it owns it.
extern CPelmora* g_pPreloadedEngine;

class CPelmoraProgDoc : public CDocument {
  DECLARE_DYNCREATE(CPelmoraProgDoc)
 public:
  CPelmoraProgDoc();
  ~CPelmoraProgDoc() override;

  // The first view of the document, null before it has one.
  CView* GetView() const;

  BOOL IsModified() override;
  // Adopts the preloaded engine (laid out, caret off a table, marked modified), else makes
  // a new empty document that is not modified.
  BOOL OnNewDocument() override;
  // Reads the file into a new engine; only after a successful read does it replace the
  // document's engine. A failure leaves the document as it was.
  BOOL OnOpenDocument(LPCSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCSTR lpszPathName) override;
  void OnCloseDocument() override;
  // With a path: the framework's save under it. Without (Save As, or an untitled document):
  // the save dialog; a name ending in ".rtf", ".html" or ".jpg" is exported without
  // renaming the document (name, title and modified state stay) and answers FALSE, so that
  // a close in progress stops rather than discards the unsaved document.
  BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;

  CPelmora* m_pEngine = nullptr;  // owned

 protected:
  DECLARE_MESSAGE_MAP()
};

// Asks for the name to save under: TRUE with the path, FALSE when cancelled. The default
// runs the save file dialog; tests install their own chooser.
typedef BOOL (*PFN_CHOOSE_SAVE_AS_PATH)(CString& strPath);
PFN_CHOOSE_SAVE_AS_PATH SetSaveAsPathChooser(PFN_CHOOSE_SAVE_AS_PATH pfn);
