// The editor's document and view hosted headless: a small application with an MDI main frame
// and a plain child frame around CPelmoraProgView, on the program's own resources; a toolbar
// lookup double standing in for the format bar and zoom box; a command-UI recorder that asks
// the view for a command's state as the frame's idle update does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "editor/pelmoraprogdoc.h"
#include "editor/pelmoraprogview.h"
#include "editor/toolbarlookup.h"
#include "engine/pelmora.h"
#include "tests/support/platform/app/harness.h"  // tests/platform/app
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/win/headless.h"
#include "resources/resource.h"

namespace editortest {

// The command state an update handler set.
class CRecordingCmdUI : public CCmdUI {
 public:
  explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }
  void Enable(BOOL bOn = TRUE) override {
    enabled = bOn ? 1 : 0;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck = 1) override { checked = nCheck; }
  int enabled = -1;  // -1: not set
  int checked = -1;
};

// The format bar and zoom box as the view reads them.
class CToolbarDouble : public CEditorToolbarLookup {
 public:
  BOOL GetSelectedFont(UINT nCommand, CString& strFace, BYTE& nCharSet, BYTE& nPitch) override {
    if (nCommand != ID_FONT_NAME_COMBO || !hasFont) return FALSE;
    strFace = face.c_str();
    nCharSet = charSet;
    nPitch = pitch;
    return TRUE;
  }
  BOOL GetComboTwipSize(UINT nCommand, int& nTwips) override {
    if (nCommand != ID_FONT_SIZE_COMBO || !hasSize) return FALSE;
    nTwips = twips;
    return TRUE;
  }
  BOOL GetComboText(UINT nCommand, CString& strText) override {
    auto it = texts.find(nCommand);
    if (it == texts.end()) return FALSE;
    strText = it->second.c_str();
    return TRUE;
  }
  BOOL GetComboSelectedData(UINT nCommand, DWORD_PTR& nData) override {
    auto it = data.find(nCommand);
    if (it == data.end()) return FALSE;
    nData = it->second;
    return TRUE;
  }
  COLORREF GetColorByCmdID(UINT) override { return color; }

  bool hasFont = false;
  std::string face;
  BYTE charSet = 0;
  BYTE pitch = 0;
  bool hasSize = false;
  int twips = -1;
  std::map<UINT, std::string> texts;
  std::map<UINT, DWORD_PTR> data;
  COLORREF color = (COLORREF)-1;
};

class CEditorTestChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CEditorTestChild)
};

class CEditorTestMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CEditorTestMainFrame)
};

class CEditorTestApp : public CWinApp {
 public:
  CEditorTestApp() : CWinApp("TAVERIX") {}
  BOOL InitInstance() override;
  CMultiDocTemplate* pTemplate = nullptr;
  CEditorTestMainFrame* Main() const { return static_cast<CEditorTestMainFrame*>(m_pMainWnd); }
  DECLARE_MESSAGE_MAP()
};

// The GBK bytes of a file ("" when it cannot be read).
std::string ReadBytes(const std::string& path);

// The handle of the engine's back buffer's device context, null before it has one.
inline HDC BufferDC(const CPelmora* pEngine) {
  return pEngine->GetView().GetMemDC() != nullptr ? pEngine->GetView().GetMemDC()->m_hDC : nullptr;
}

// Base fixture: the application started with its main frame; Save As answers from
// `saveAsPaths` (empty: cancelled) and counts its prompts.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new document through the framework's File New, and its view and engine.
  CPelmoraProgDoc* NewDocument();
  CPelmoraProgDoc* OpenDocument(const std::string& path);
  static CPelmoraProgView* ViewOf(CDocument* pDoc);
  static CPelmora* EngineOf(CDocument* pDoc) { return static_cast<CPelmoraProgDoc*>(pDoc)->m_pEngine; }
  // The state the view's update handler gives the command, asked of the main frame as its
  // idle update asks it.
  CRecordingCmdUI Update(CView* pView, UINT nID);
  // Sends a command to the main frame as a menu would; the frame routes it to the view.
  void Command(CView* pView, UINT nID, int nCode = 0);
  // Types GBK bytes into the view, one WM_CHAR each.
  void TypeBytes(CView* pView, const std::string& gbk);
  std::string Path(const std::string& name) const { return dir + "/" + name; }

  CEditorTestApp app;
  CToolbarDouble toolbar;
  std::string dir;
  static inline std::vector<std::string> saveAsPaths;
  static inline int saveAsPrompts = 0;
};

// A fixture on a new document: its document, view and engine are there before each test.
class EditorDocumentTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    pDoc = NewDocument();
    ASSERT_NE(nullptr, pDoc);
    pView = ViewOf(pDoc);
    e = pDoc->m_pEngine;
    ASSERT_NE(nullptr, e);
  }

  CPelmoraProgDoc* pDoc = nullptr;
  CPelmoraProgView* pView = nullptr;
  CPelmora* e = nullptr;
};

}  // namespace editortest
