/*
 * Hosts the editor's document and view in a headless MDI application and gives tests the means to
 * drive them. SetUp installs the Save As chooser and the toolbar double before it starts the
 * application, and TearDown removes them only after the application has stopped. Documents come
 * from the framework's own commands, and later commands go through the main frame, so they reach a
 * view only while that view is the active one.
 */
#include "editor_testapp.h"

#include "engine/inputmodes.h"
#include "platform/core/file.h"

namespace editortest {

IMPLEMENT_DYNCREATE(CEditorTestChild, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CEditorTestMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CEditorTestApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

BOOL CEditorTestApp::InitInstance() {
  SetRegistryKey("TaverixEditorTest");
  pTemplate = new CMultiDocTemplate(IDR_TAVERIXTYPE, RUNTIME_CLASS(CPelmoraProgDoc), RUNTIME_CLASS(CEditorTestChild),
                                    RUNTIME_CLASS(CPelmoraProgView));
  AddDocTemplate(pTemplate);
  auto* pFrame = new CEditorTestMainFrame;
  if (!pFrame->LoadFrame(IDR_MAINFRAME)) return FALSE;
  m_pMainWnd = pFrame;
  pFrame->ShowWindow(SW_SHOWNORMAL);
  pFrame->UpdateWindow();
  return TRUE;
}

std::string ReadBytes(const std::string& path) {
  CFile f;
  if (!f.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return {};
  std::string data((size_t)f.GetLength(), '\0');
  if (!data.empty()) f.Read(data.data(), (UINT)data.size());
  return data;
}

void EditorTest::SetUp() {
  static std::string configHome;
  if (configHome.empty()) {
    char tmpl[] = "/tmp/editor_cfg_XXXXXX";
    if (char* p = mkdtemp(tmpl)) configHome = p;
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  }
  char tmpl[] = "/tmp/editor_doc_XXXXXX";
  char* p = mkdtemp(tmpl);
  ASSERT_NE(nullptr, p);
  dir = p;
  saveAsPaths.clear();
  saveAsPrompts = 0;
  // The lambda captures nothing, yet reaches the answers because they are static members. Answers
  // are used front to back: with "a" and "" queued, the first prompt gets a, the second counts as
  // cancelled, and so does a third; saveAsPrompts is then 3.
  SetSaveAsPathChooser([](CString& strPath) -> BOOL {
    ++saveAsPrompts;
    if (saveAsPaths.empty()) return FALSE;
    strPath = saveAsPaths.front().c_str();
    saveAsPaths.erase(saveAsPaths.begin());
    return !strPath.IsEmpty();
  });
  SetEditorToolbarLookup(&toolbar);
  ASSERT_TRUE(apptest::StartApp(&app));
}

void EditorTest::TearDown() {
  // Documents still marked modified would ask about saving while the application closes.
  POSITION pos = app.pTemplate != nullptr ? app.pTemplate->GetFirstDocPosition() : nullptr;
  while (pos != nullptr) app.pTemplate->GetNextDoc(pos)->SetModifiedFlag(FALSE);
  apptest::StopApp(&app);
  SetEditorToolbarLookup(nullptr);
  SetSaveAsPathChooser(nullptr);
  CWnd::DeleteTempMap();
  // These modes are globals, so a mode left on would carry over into the next test.
  g_nMouseMode = MOUSE_MODE_NORMAL;
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

CPelmoraProgDoc* EditorTest::NewDocument() {
  apptest::SendCommand(ID_FILE_NEW);
  CMDIChildWnd* pChild = app.Main()->MDIGetActive();
  return pChild != nullptr ? DYNAMIC_DOWNCAST(CPelmoraProgDoc, pChild->GetActiveDocument()) : nullptr;
}

CPelmoraProgDoc* EditorTest::OpenDocument(const std::string& path) {
  CDocument* pDoc = app.OpenDocumentFile(path.c_str());
  apptest::RunIdle();
  return DYNAMIC_DOWNCAST(CPelmoraProgDoc, pDoc);
}

CPelmoraProgView* EditorTest::ViewOf(CDocument* pDoc) {
  POSITION pos = pDoc->GetFirstViewPosition();
  CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
  return DYNAMIC_DOWNCAST(CPelmoraProgView, pView);
}

CRecordingCmdUI EditorTest::Update(CView* pView, UINT nID) {
  // Asked of the main frame, which routes it to the active view.
  EXPECT_EQ(pView, app.Main()->GetActiveFrame()->GetActiveView());
  CRecordingCmdUI state(nID);
  // FALSE keeps a command without an update handler from being disabled, so `enabled` stays -1
  // instead of becoming 0.
  state.DoUpdate(app.Main(), FALSE);
  return state;
}

void EditorTest::Command(CView* pView, UINT nID, int nCode) {
  // As menus, accelerators and toolbars send it: to the main frame, which routes it to the
  // active view.
  EXPECT_EQ(pView, app.Main()->GetActiveFrame()->GetActiveView());
  app.Main()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), 0);
  apptest::RunIdle();
}

void EditorTest::TypeBytes(CView* pView, const std::string& gbk) {
  // The unsigned type matters: byte 0xBF must arrive as 191, not sign-extended to a negative
  // value.
  for (unsigned char c : gbk) pView->SendMessage(WM_CHAR, c, 1);
  apptest::RunIdle();
}

}  // namespace editortest
