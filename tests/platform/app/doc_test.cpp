// Documents and templates: numbering of new documents, the save prompt on close, saving and
// loading through Serialize (and what a failure leaves behind), reopening an open path,
// command routing from the view to the application, the recent-file list and the shell
// registration of the document type.
#include "tests/support/platform/app/docview_testapp.h"

#include <filesystem>
#include <string>

#include "platform/app/desktopregistration.h"
#include "platform/core/registry.h"
#include "platform/core/winfile.h"

namespace dvtest {

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
  ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST + 1, &CTestDoc::OnRoute)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST, &CTestView::OnRoute)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
  ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST + 2, &CTestChild::OnRoute)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
  ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST + 3, &CTestMainFrame::OnRoute)
  ON_COMMAND(ID_HELP, &CFrameWnd::OnHelp)
  ON_COMMAND(ID_HELP_FINDER, &CFrameWnd::OnHelpFinder)
  ON_COMMAND(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
  ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_LAST, &CTestApp::OnRoute)
END_MESSAGE_MAP()

}  // namespace dvtest

namespace doc_test {
using namespace dvtest;
namespace {

using DocTest = DocViewTest;

TEST_F(DocTest, NewDocumentsAreNumberedFromTheTemplateName) {
  CTestDoc* d1 = NewDoc();
  CTestDoc* d2 = NewDoc();
  ASSERT_TRUE(d1 && d2);
  EXPECT_STREQ(d1->GetTitle(), "文档1");
  EXPECT_STREQ(d2->GetTitle(), "文档2");
  EXPECT_FALSE(d1->IsModified());
  EXPECT_EQ(DocCount(), 2);
  // The view got its initial update once and belongs to the document.
  POSITION pos = d2->GetFirstViewPosition();
  ASSERT_NE(pos, nullptr);
  auto* view = static_cast<CTestView*>(d2->GetNextView(pos));
  EXPECT_EQ(view->initialUpdates, 1);
  EXPECT_EQ(view->GetDocument(), d2);
  EXPECT_EQ(pos, nullptr);
  // Closing one does not renumber the next.
  apptest::SendCommand(ID_FILE_CLOSE);
  CTestDoc* d3 = NewDoc();
  ASSERT_NE(d3, nullptr);
  EXPECT_STREQ(d3->GetTitle(), "文档3");
}

TEST_F(DocTest, TemplateStringFields) {
  CString s;
  struct Case {
    CDocTemplate::DocStringIndex index;
    const char* expected;
  } cases[] = {{CDocTemplate::windowTitle, ""},
               {CDocTemplate::docName, "文档"},
               {CDocTemplate::fileNewName, "TAVERIX"},
               {CDocTemplate::filterName, "TAVERIX 文档 (*.svf)"},
               {CDocTemplate::filterExt, ".svf"},
               {CDocTemplate::regFileTypeId, "TAVERIX.Document"},
               {CDocTemplate::regFileTypeName, "TAVERIX 文档"}};
  for (const Case& c : cases) {
    app.pTemplate->GetDocString(s, c.index);
    EXPECT_STREQ(s, c.expected) << c.index;
  }
  CDocument* match = nullptr;
  EXPECT_EQ(app.pTemplate->MatchDocType("/tmp/a.SVF", match), CDocTemplate::yesAttemptNative);
  EXPECT_EQ(app.pTemplate->MatchDocType("/tmp/a.txt", match), CDocTemplate::yesAttemptForeign);
}

// Closing a modified document's window asks "save changes?"; the answer decides.
TEST_F(DocTest, ModifiedDocumentAsksBeforeClosing) {
  TempDir dir;
  struct Case {
    int answer;
    const char* fileName;  // what the save dialog answers ("" cancels it)
    bool closed;
    bool saved;
  } cases[] = {
      {IDNO, nullptr, true, false},
      {IDCANCEL, nullptr, false, false},
      {IDYES, "saved.svf", true, true},
      {IDYES, "", false, false},  // Yes, then the save dialog is cancelled: nothing is lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CTestDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    doc->text = "第一行";
    doc->SetModifiedFlag();
    CMDIChildWnd* child = Active();
    HWND hChild = child->m_hWnd;
    std::string path = c.fileName && *c.fileName ? dir.File(c.fileName) : "";
    std::string expectedPrompt = std::string("是否保存对 ") + (LPCSTR)doc->GetTitle() + " 的更改?";
    if (c.fileName) nextFileNames = {path};
    size_t boxes = apptest::MessageBoxes().Count();
    apptest::AnswerNextMessageBox(c.answer);
    ::SendMessageA(hChild, WM_CLOSE, 0, 0);
    apptest::RunIdle();
    ASSERT_EQ(apptest::MessageBoxes().Count(), boxes + 1);
    EXPECT_EQ(apptest::MessageBoxes().Last().text, expectedPrompt);
    EXPECT_EQ(apptest::MessageBoxes().Last().type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(::IsWindow(hChild) == FALSE, c.closed);
    if (c.saved) {
      EXPECT_FALSE(ReadFile(path).empty());
    }
    if (!c.closed) {
      EXPECT_TRUE(doc->IsModified());
      doc->SetModifiedFlag(FALSE);
      apptest::SendCommand(ID_FILE_CLOSE);
    }
  }
  EXPECT_EQ(DocCount(), 0);
  EXPECT_EQ(CTestDoc::liveCount, 0);
}

TEST_F(DocTest, UnmodifiedDocumentClosesWithoutAsking) {
  NewDoc();
  size_t boxes = apptest::MessageBoxes().Count();
  apptest::SendCommand(ID_FILE_CLOSE);
  EXPECT_EQ(apptest::MessageBoxes().Count(), boxes);
  EXPECT_EQ(DocCount(), 0);
}

TEST_F(DocTest, SaveAsThenOpenRoundTripsTheContents) {
  TempDir dir;
  std::string path = dir.File("试卷.svf");
  CTestDoc* doc = NewDoc();
  doc->text = "函数 y=x的平方";
  doc->SetModifiedFlag();
  nextFileNames = {path};
  apptest::SendCommand(ID_FILE_SAVE);  // untitled: asks for a name
  EXPECT_EQ(filePrompts, 1);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_STREQ(doc->GetPathName(), FullPath(path).c_str());
  EXPECT_STREQ(doc->GetTitle(), "试卷.svf");
  // The frame title follows the document.
  char title[256] = {};
  ::GetWindowTextA(Active()->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "试卷.svf");
  // A second save of a named document asks nothing.
  doc->text = "改过";
  doc->SetModifiedFlag();
  apptest::SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(filePrompts, 1);
  apptest::SendCommand(ID_FILE_CLOSE);
  EXPECT_EQ(DocCount(), 0);

  CDocument* reopened = app.OpenDocumentFile(path.c_str());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(static_cast<CTestDoc*>(reopened)->text, "改过");
  EXPECT_FALSE(reopened->IsModified());
  // The path went to the top of the recent-file list.
  ASSERT_NE(app.m_pRecentFileList, nullptr);
  EXPECT_STREQ((*app.m_pRecentFileList)[0], FullPath(path).c_str());

  // The user sees the path as the file system names it, in the list and in the save prompt;
  // the list stores it as before.
  CString shown;
  ASSERT_TRUE(app.m_pRecentFileList->GetDisplayName(shown, 0, nullptr, 0));
  EXPECT_STREQ(shown, path.c_str());
  static_cast<CTestDoc*>(reopened)->text = "再改";
  reopened->SetModifiedFlag();
  const size_t boxes = apptest::MessageBoxes().Count();
  apptest::MessageBoxes().QueueAnswer(IDNO);
  apptest::SendCommand(ID_FILE_CLOSE);
  ASSERT_EQ(apptest::MessageBoxes().Count(), boxes + 1);
  EXPECT_EQ(apptest::MessageBoxes().Last().text, "是否保存对 " + path + " 的更改?");
}

TEST_F(DocTest, OpeningAnOpenPathReusesTheDocument) {
  TempDir dir;
  std::string path = dir.File("a.svf");
  CTestDoc* doc = NewDoc();
  doc->text = "x";
  ASSERT_TRUE(doc->DoSave(path.c_str()));
  CTestDoc* other = NewDoc();
  ASSERT_NE(other, doc);
  EXPECT_EQ(Active()->GetActiveDocument(), other);
  CDocument* again = app.OpenDocumentFile(path.c_str());
  EXPECT_EQ(again, doc);
  EXPECT_EQ(DocCount(), 2);
  // ... and brings its window forward.
  EXPECT_EQ(Active()->GetActiveDocument(), doc);
  // A path spelled differently but naming the same file is the same document.
  std::string indirect = dir.File("./a.svf");
  EXPECT_EQ(app.OpenDocumentFile(indirect.c_str()), doc);
}

TEST_F(DocTest, FailedOpenReportsAndLeavesNoDocument) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string contents;  // written unless empty
  } cases[] = {{"missing.svf", ""}, {"garbage.svf", std::string("\x05" "ab", 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File(c.name);
    if (!c.contents.empty()) std::ofstream(path, std::ios::binary) << c.contents;
    size_t boxes = apptest::MessageBoxes().Count();
    EXPECT_EQ(app.OpenDocumentFile(path.c_str()), nullptr);
    apptest::RunIdle();
    EXPECT_EQ(apptest::MessageBoxes().Count(), boxes + 1);
    EXPECT_EQ(DocCount(), 0);
    EXPECT_EQ(CTestDoc::liveCount, 0);
    EXPECT_EQ(Active(), nullptr);
  }
}

// A save that fails half-way must not destroy the file written before.
TEST_F(DocTest, FailedSaveKeepsTheEarlierFile) {
  TempDir dir;
  std::string path = dir.File("keep.svf");
  CTestDoc* doc = NewDoc();
  doc->text = "原来的内容";
  ASSERT_TRUE(doc->DoSave(path.c_str()));
  std::string before = ReadFile(path);
  ASSERT_FALSE(before.empty());
  doc->text = "新的内容";
  doc->SetModifiedFlag();
  doc->failSerialize = true;
  size_t boxes = apptest::MessageBoxes().Count();
  EXPECT_FALSE(doc->DoSave(path.c_str()));
  EXPECT_EQ(apptest::MessageBoxes().Count(), boxes + 1);
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_TRUE(doc->IsModified());
  // No temporary file is left beside it.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(path.substr(0, path.rfind('/')))) {
    (void)e;
    files++;
  }
  EXPECT_EQ(files, 1);
}

// A command goes view -> document -> child frame -> main frame -> application.
TEST_F(DocTest, CommandRoutingOrder) {
  NewDoc();
  const char* expected[] = {"view", "doc", "child", "main", "app"};
  for (UINT i = 0; i < 5; i++) {
    Log().clear();
    UINT id = ID_ROUTE_FIRST + i;
    apptest::SendCommand(id);
    ASSERT_EQ(Log().size(), 1u) << id;
    EXPECT_EQ(Log()[0], std::string(expected[i]) + ":" + std::to_string(id));
  }
  // Without a document only the frame and the application are asked.
  apptest::SendCommand(ID_FILE_CLOSE);
  Log().clear();
  apptest::SendCommand(ID_ROUTE_FIRST);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], "main:" + std::to_string(ID_ROUTE_FIRST));
}

TEST_F(DocTest, AcceleratorsOfTheDocumentReachTheView) {
  NewDoc();
  Log().clear();
  HWND view = Active()->GetActiveView()->m_hWnd;
  ::SetFocus(view);
  HeadlessKeyDown(VK_CONTROL);
  HeadlessKeyPress('Q');
  HeadlessKeyUp(VK_CONTROL);
  // The loop's pre-translation is the application's.
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!app.PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], "view:" + std::to_string(ID_ROUTE_FIRST));
}

TEST_F(DocTest, UpdateAllViewsSkipsTheSender) {
  CTestDoc* doc = NewDoc();
  apptest::SendCommand(ID_WINDOW_NEW);  // a second window on the same document
  ASSERT_EQ(doc->m_viewList.GetCount(), 2);
  POSITION pos = doc->GetFirstViewPosition();
  auto* v1 = static_cast<CTestView*>(doc->GetNextView(pos));
  auto* v2 = static_cast<CTestView*>(doc->GetNextView(pos));
  int u1 = v1->updates, u2 = v2->updates;
  doc->UpdateAllViews(v1);
  EXPECT_EQ(v1->updates, u1);
  EXPECT_EQ(v2->updates, u2 + 1);
  // Two windows of one document are numbered in their titles.
  char t1[64] = {}, t2[64] = {};
  ::GetWindowTextA(v1->GetParentFrame()->m_hWnd, t1, sizeof t1);
  ::GetWindowTextA(v2->GetParentFrame()->m_hWnd, t2, sizeof t2);
  EXPECT_STREQ(t1, "文档1:1");
  EXPECT_STREQ(t2, "文档1:2");
  // Closing one window keeps the document.
  v2->GetParentFrame()->SendMessage(WM_CLOSE);
  apptest::RunIdle();
  EXPECT_EQ(DocCount(), 1);
  ::GetWindowTextA(v1->GetParentFrame()->m_hWnd, t1, sizeof t1);
  EXPECT_STREQ(t1, "文档1");
}

TEST_F(DocTest, RecentFileListKeepsNewestFirstAndPersists) {
  TempDir dir;
  CRecentFileList* mru = app.m_pRecentFileList;
  ASSERT_NE(mru, nullptr);
  ASSERT_EQ(mru->GetSize(), 4);
  for (const char* n : {"1.svf", "2.svf", "3.svf", "4.svf", "5.svf", "3.svf"}) app.AddToRecentFileList(dir.File(n).c_str());
  EXPECT_STREQ((*mru)[0], FullPath(dir.File("3.svf")).c_str());
  EXPECT_STREQ((*mru)[1], FullPath(dir.File("5.svf")).c_str());
  EXPECT_STREQ((*mru)[2], FullPath(dir.File("4.svf")).c_str());
  EXPECT_STREQ((*mru)[3], FullPath(dir.File("2.svf")).c_str());
  // Stored as "File1".. in the profile section, read back by a new list.
  EXPECT_STREQ(app.GetProfileString("Recent File List", "File1"), FullPath(dir.File("3.svf")).c_str());
  CRecentFileList again(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
  again.ReadList();
  EXPECT_STREQ(again[3], FullPath(dir.File("2.svf")).c_str());

  // The File menu shows them as "&1 <name>" ... in place of the placeholder item.
  HMENU hFile = ::GetSubMenu(::GetMenu(app.m_pMainWnd->m_hWnd), 0);
  app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
  char text[128] = {};
  ASSERT_GT(::GetMenuStringA(hFile, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND), 0);
  CString shown;
  mru->GetDisplayName(shown, 0, nullptr, 0);
  EXPECT_EQ(std::string(text), std::string("&1 ") + (LPCSTR)shown);
  EXPECT_GT(::GetMenuStringA(hFile, ID_FILE_MRU_FILE4, text, sizeof text, MF_BYCOMMAND), 0);
  EXPECT_FALSE(::GetMenuState(hFile, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
  // The items after the list are still there and still updated.
  EXPECT_NE(::GetMenuState(hFile, ID_APP_EXIT, MF_BYCOMMAND), (UINT)-1);

  // Opening an entry that no longer exists removes it from the list.
  apptest::SendCommand(ID_FILE_MRU_FILE1);
  EXPECT_STREQ((*mru)[0], FullPath(dir.File("5.svf")).c_str());
  EXPECT_TRUE((*mru)[3].IsEmpty());
}

TEST_F(DocTest, EmptyRecentFileListShowsTheDisabledPlaceholder) {
  HMENU hFile = ::GetSubMenu(::GetMenu(app.m_pMainWnd->m_hWnd), 0);
  app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
  char text[64] = {};
  ::GetMenuStringA(hFile, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "最近的文件");
  EXPECT_TRUE(::GetMenuState(hFile, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DocTest, RegisterShellFileTypesWritesTheClassesKeys) {
  // The desktop's files go to a scratch data folder, never the user's.
  char tmpl[] = "/tmp/doc_keys_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(tmpl));
  setenv("XDG_DATA_HOME", tmpl, 1);
  app.RegisterShellFileTypes(FALSE);
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
  char value[512] = {};
  LONG cb = sizeof value;
  ASSERT_EQ(::RegQueryValueA(HKEY_CLASSES_ROOT, ".svf", value, &cb), ERROR_SUCCESS);
  EXPECT_STREQ(value, "TAVERIX.Document");
  cb = sizeof value;
  ASSERT_EQ(::RegQueryValueA(HKEY_CLASSES_ROOT, "TAVERIX.Document", value, &cb), ERROR_SUCCESS);
  EXPECT_STREQ(value, "TAVERIX 文档");
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
  cb = sizeof value;
  ASSERT_EQ(::RegQueryValueA(HKEY_CLASSES_ROOT, "TAVERIX.Document\\shell\\open\\command", value, &cb), ERROR_SUCCESS);
  EXPECT_EQ(std::string(value), "\"" + std::string(exe) + "\" \"%1\"");
  cb = sizeof value;
  ASSERT_EQ(::RegQueryValueA(HKEY_CLASSES_ROOT, "TAVERIX.Document\\DefaultIcon", value, &cb), ERROR_SUCCESS);
  EXPECT_EQ(std::string(value), std::string(exe) + ",1");
  app.UnregisterShellFileTypes();
  cb = sizeof value;
  EXPECT_NE(::RegQueryValueA(HKEY_CLASSES_ROOT, "TAVERIX.Document", value, &cb), ERROR_SUCCESS);
}

TEST_F(DocTest, RegisterShellFileTypesWritesTheDesktopEntryAndTypesUnderTheUsersDataFolder) {
  char tmpl[] = "/tmp/doc_desktop_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(tmpl));
  const std::string data = tmpl;
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  app.RegisterShellFileTypes(FALSE);

  std::string id;
  for (const char* p = app.m_pszExeName; *p; ++p) id += (char)tolower((unsigned char)*p);
  auto read = [](const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
      fclose(f);
    }
    return text;
  };
  const std::string program = CDesktopRegistration::ProgramPath();
  EXPECT_EQ("[Desktop Entry]\nTryExec=" + program + "\nType=Application\nName=TAVERIX\nExec=" + program +
                " %F\nTerminal=false\nMimeType=application/x-taverix-document;\n",
            read(data + "/applications/" + id + ".desktop"));
  // The type's name is the template's, in UTF-8.
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"application/x-taverix-document\">\n    <comment>TAVERIX \xe6\x96\x87\xe6\xa1\xa3</comment>\n"
      "    <glob pattern=\"*.svf\"/>\n  </mime-type>\n</mime-info>\n",
      read(data + "/mime/packages/" + id + ".xml"));
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

TEST_F(DocTest, ClosingTheMainFrameAsksForEveryModifiedDocument) {
  CTestDoc* a = NewDoc();
  CTestDoc* b = NewDoc();
  a->SetModifiedFlag();
  b->SetModifiedFlag();
  // Cancel at the first question keeps everything.
  apptest::AnswerNextMessageBox(IDCANCEL);
  size_t boxes = apptest::MessageBoxes().Count();
  app.m_pMainWnd->SendMessage(WM_CLOSE);
  apptest::RunIdle();
  EXPECT_EQ(apptest::MessageBoxes().Count(), boxes + 1);
  ASSERT_NE(app.m_pMainWnd, nullptr);
  EXPECT_EQ(DocCount(), 2);
  // No to both closes them all and the frame.
  apptest::AnswerNextMessageBox(IDNO);
  apptest::AnswerNextMessageBox(IDNO);
  HWND hMain = app.m_pMainWnd->m_hWnd;
  ::SendMessageA(hMain, WM_CLOSE, 0, 0);
  apptest::RunIdle();
  EXPECT_EQ(apptest::MessageBoxes().Count(), boxes + 3);
  EXPECT_FALSE(::IsWindow(hMain));
  EXPECT_EQ(CTestDoc::liveCount, 0);
  HeadlessClearQueue();  // the WM_QUIT of the main window
}


// ---- Single-document programs -------------------------------------------------------------------------------

class CSdiApp : public CWinApp {
 public:
  CSdiApp() : CWinApp("TAVERIX") {}
  CSingleDocTemplate* pTemplate = nullptr;
  BOOL InitInstance() override {
    pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CFrameWnd),
                                       RUNTIME_CLASS(CTestView));
    AddDocTemplate(pTemplate);
    OnFileNew();
    return m_pMainWnd != nullptr;
  }
};

TEST(SdiTest, FileNewReusesTheOneDocumentAndFrame) {
  RegisterResources();
  CSdiApp app;
  ASSERT_TRUE(apptest::StartApp(&app));
  CWnd* frame = app.m_pMainWnd;
  CDocument* doc = static_cast<CFrameWnd*>(frame)->GetActiveDocument();
  ASSERT_NE(doc, nullptr);
  char title[64] = {};
  ::GetWindowTextA(frame->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "无标题 - TAVERIX");
  // A modified document is asked about first; Cancel keeps it.
  doc->SetModifiedFlag();
  apptest::AnswerNextMessageBox(IDCANCEL);
  app.OnFileNew();
  EXPECT_TRUE(doc->IsModified());
  apptest::AnswerNextMessageBox(IDNO);
  app.OnFileNew();
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(app.m_pMainWnd, frame);
  EXPECT_EQ(static_cast<CFrameWnd*>(frame)->GetActiveDocument(), doc);
  EXPECT_EQ(app.GetOpenDocumentCount(), 1);
  apptest::StopApp(&app);
  EXPECT_EQ(CTestDoc::liveCount, 0);
}

}  // namespace
}  // namespace doc_test
