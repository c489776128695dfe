// The application object: start-up data, command-line parsing and shell commands, the
// message loop with idle processing and its end, thread messages, message boxes, the
// program entry with an InitInstance that refuses, and the test harness itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/app/doc.h"
#include "platform/app/wnd_internal.h"
#include "platform/core/strings_table.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"

namespace winapp_test {

namespace {

class WinAppTest : public ::testing::Test {
 protected:
  void SetUp() override { apptest::InitFramework(); }
};

TEST_F(WinAppTest, CommandLineBecomesAShellCommand) {
  struct Case {
    std::vector<const char*> args;
    int command;
    const char* file;
    const char* printer;
  } cases[] = {
      {{"prog"}, CCommandLineInfo::FileNew, "", ""},
      {{"prog", "c:\\试卷\\一.svf"}, CCommandLineInfo::FileOpen, "c:\\试卷\\一.svf", ""},
      {{"prog", "/p", "a.svf"}, CCommandLineInfo::FilePrint, "a.svf", ""},
      {{"prog", "-pt", "a.svf", "Printer 1", "drv", "port"}, CCommandLineInfo::FilePrintTo, "a.svf", "Printer 1"},
      {{"prog", "/Unregister"}, CCommandLineInfo::AppUnregister, "", ""},
      {{"prog", "/Embedding", "x.svf"}, CCommandLineInfo::FileOpen, "x.svf", ""},
      // An absolute path of this system is a file name, whether the file exists or not.
      {{"prog", "/home/用户/试卷.svf"}, CCommandLineInfo::FileOpen, "/home/用户/试卷.svf", ""},
      {{"prog", "/p", "/tmp/a.svf"}, CCommandLineInfo::FilePrint, "/tmp/a.svf", ""},
  };
  for (const auto& c : cases) {
    CWinApp app("cmdline");
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    ASSERT_TRUE(AfxWinInit((int)c.args.size(), argv.data()));
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ((int)info.m_nShellCommand, c.command) << c.args.size();
    EXPECT_STREQ((LPCSTR)info.m_strFileName, c.file);
    EXPECT_STREQ((LPCSTR)info.m_strPrinterName, c.printer);
  }
}

TEST_F(WinAppTest, StartUpRecordsProgramNameAndArguments) {
  AfxSetStringTable(nullptr, 0);
  CWinApp app;  // no name and no title string: the program name stands in
  char a0[] = "/opt/taverix/bin/Stagorix.exe";
  char a1[] = "with blank.svf";
  char a2[] = "/x";
  char* argv[] = {a0, a1, a2, nullptr};
  // The program's folder is where the running program lies, whatever it was started by.
  AfxSetProgramFolderOverride("/opt/taverix/bin");
  ASSERT_TRUE(AfxWinInit(3, argv));
  EXPECT_STREQ(app.m_pszExeName, "Stagorix");
  EXPECT_STREQ(app.m_pszAppName, "Stagorix");
  EXPECT_STREQ(app.m_lpCmdLine, "\"with blank.svf\" /x");
  EXPECT_STREQ(app.m_pszHelpFilePath, "\\opt\\taverix\\bin\\Stagorix.HLP");
  app.EnableHtmlHelp();
  EXPECT_STREQ(app.m_pszHelpFilePath, "\\opt\\taverix\\bin\\Stagorix.CHM");
  // Started by bare name from PATH, as the desktop starts it: the name holds no folder.
  {
    CWinApp bare("bare");
    char b0[] = "taverix";
    char* bareArgv[] = {b0, nullptr};
    ASSERT_TRUE(AfxWinInit(1, bareArgv));
    EXPECT_STREQ(bare.m_pszHelpFilePath, "\\opt\\taverix\\bin\\taverix.HLP");
  }
  AfxSetProgramFolderOverride(nullptr);
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(AfxGetAppName(), "Stagorix");

  // With a title string in the resources, that is the name.
  static const StringTableEntry table[] = {{AFX_IDS_APP_TITLE, "试卷编排"}};
  AfxSetStringTable(table, 1);
  CWinApp titled;
  ASSERT_TRUE(AfxWinInit(1, argv));
  EXPECT_STREQ(titled.m_pszAppName, "试卷编排");
  EXPECT_STREQ(AfxGetMessageBoxCaption(), "试卷编排");
  AfxSetStringTable(nullptr, 0);
}

TEST_F(WinAppTest, ApplicationsNestAsCurrentObject) {
  CWinApp outer("outer");
  {
    CWinApp inner("inner");
    EXPECT_EQ(AfxGetApp(), &inner);
  }
  EXPECT_EQ(AfxGetApp(), &outer);
}

// ---- The message loop -----------------------------------------------------------------------------------------------
UINT g_threadMsg = ::RegisterWindowMessageA("CwndTestThreadMessage");

class CLoopApp : public CWinApp {
 public:
  CLoopApp() : CWinApp("循环") {}
  std::vector<LONG> idleCounts;
  std::vector<std::string> log;
  int exitCode = 5;
  CWnd* pWndToCreate = nullptr;
  BOOL OnIdle(LONG lCount) override {
    idleCounts.push_back(lCount);
    return CWinApp::OnIdle(lCount);
  }
  int ExitInstance() override {
    log.push_back("exit");
    CWinApp::ExitInstance();
    return exitCode;
  }
  afx_msg void OnThreadPing(WPARAM w, LPARAM) { log.push_back("ping:" + std::to_string((int)w)); }
  afx_msg void OnThreadRegistered(WPARAM w, LPARAM) { log.push_back("reg:" + std::to_string((int)w)); }
  afx_msg void OnFileNewCmd() { log.push_back("file-new"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLoopApp, CWinApp)
  ON_THREAD_MESSAGE(WM_APP + 3, &CLoopApp::OnThreadPing)
  ON_REGISTERED_THREAD_MESSAGE(g_threadMsg, &CLoopApp::OnThreadRegistered)
  ON_COMMAND(ID_FILE_NEW, &CLoopApp::OnFileNewCmd)
END_MESSAGE_MAP()

class CMainWnd : public CWnd {
 public:
  int idleUpdates = 0;
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    idleUpdates++;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainWnd::OnIdleUpdate)
END_MESSAGE_MAP()

TEST_F(WinAppTest, RunIdlesDispatchesAndEndsWhenTheMainWindowCloses) {
  CLoopApp app;
  ASSERT_TRUE(apptest::StartApp(&app));
  CMainWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                            nullptr, nullptr));
  app.m_pMainWnd = &main;
  HWND hMain = main.m_hWnd;
  // A temporary wrapper that the idle time frees.
  HWND raw = ::CreateWindowExA(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  CWnd::FromHandle(raw);
  ASSERT_EQ(AfxWndState().temporary.count(raw), 1u);

  ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP + 3, 7, 0);
  ::PostThreadMessageA(::GetCurrentThreadId(), g_threadMsg, 8, 0);
  HeadlessOnIdle([&](int) { main.PostMessage(WM_CLOSE); });
  EXPECT_EQ(app.Run(), 5);
  EXPECT_FALSE(::IsWindow(hMain));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(main.m_hWnd, nullptr);
  EXPECT_EQ(app.log, (std::vector<std::string>{"ping:7", "reg:8", "exit"}));
  // Idle passes 0 (command UI) and 1 (temporary objects), then waiting.
  ASSERT_GE(app.idleCounts.size(), 2u);
  EXPECT_EQ(app.idleCounts[0], 0);
  EXPECT_EQ(app.idleCounts[1], 1);
  EXPECT_GE(main.idleUpdates, 1);
  EXPECT_EQ(AfxWndState().temporary.count(raw), 0u);
  EXPECT_FALSE(HeadlessQuitPending());  // the loop took its WM_QUIT
  ::DestroyWindow(raw);
}

// A main window that counts the requests to close and may refuse them.
class CClosingWnd : public CWnd {
 public:
  bool refuse = false;
  int closeRequests = 0;
  afx_msg void OnClose() {
    closeRequests++;
    if (!refuse) CWnd::OnClose();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClosingWnd, CWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

// Nothing scripted: the queue can never deliver anything. The loop closes the main window as
// its user would, and the program ends normally with code 0; a main window that will not close
// ends the loop with -1 instead of waiting for ever.
TEST_F(WinAppTest, RunClosesTheMainWindowWhenNothingCanArrive) {
  for (bool refuse : {false, true}) {
    CWinApp app("无输入");
    ASSERT_TRUE(apptest::StartApp(&app));
    CClosingWnd main;
    main.refuse = refuse;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                              nullptr, nullptr));
    app.m_pMainWnd = &main;
    EXPECT_EQ(app.Run(), refuse ? -1 : 0) << refuse;
    EXPECT_EQ(main.closeRequests, 1) << refuse;
    EXPECT_EQ(::IsWindow(main.m_hWnd) != FALSE, refuse) << refuse;
    EXPECT_FALSE(HeadlessQuitPending());
    if (refuse) main.DestroyWindow();
    apptest::StopApp(&app);
  }
}

TEST_F(WinAppTest, ShellCommandFileNewUsesTheProgramsOwnHandler) {
  CLoopApp app;
  ASSERT_TRUE(apptest::StartApp(&app));
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  // No main window results: the start fails, as the class library's does.
  EXPECT_FALSE(app.ProcessShellCommand(info));
  EXPECT_EQ(app.log, (std::vector<std::string>{"file-new"}));
  // FileNothing does nothing and succeeds.
  info.m_nShellCommand = CCommandLineInfo::FileNothing;
  EXPECT_TRUE(app.ProcessShellCommand(info));
  apptest::StopApp(&app);
}

// ---- Program entry -----------------------------------------------------------------------------------------------------
class CRefusingApp : public CWinApp {
 public:
  CRefusingApp() : CWinApp("refuse") {}
  bool exited = false;
  bool ran = false;
  BOOL InitInstance() override {
    auto* p = new CWnd;  // a window made before the refusal goes away with it
    p->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr);
    m_pMainWnd = p;
    m_hMade = p->m_hWnd;
    m_pMade = p;
    return FALSE;
  }
  int Run() override {
    ran = true;
    return 99;
  }
  int ExitInstance() override {
    exited = true;
    return 3;
  }
  HWND m_hMade = nullptr;
  CWnd* m_pMade = nullptr;
};

TEST_F(WinAppTest, RefusedInitInstanceEndsWithoutTheLoop) {
  CRefusingApp app;
  char a0[] = "refuse";
  char* argv[] = {a0, nullptr};
  EXPECT_EQ(AfxRunApplication(1, argv), 3);
  EXPECT_TRUE(app.exited);
  EXPECT_FALSE(app.ran);
  EXPECT_FALSE(::IsWindow(app.m_hMade));
  delete app.m_pMade;
}

// A program told of a display it cannot reach ends with a message: it never runs on with no
// window a person could see (a child process: the window system starts once per process).
TEST(WinAppDesktop, AProgramWhoseDisplayCannotBeOpenedEndsSayingSo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto start = [] {
    setenv("TAVERIX_BACKEND", "sdl", 1);
    setenv("DISPLAY", ":65000", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    CRefusingApp app;
    char a0[] = "refuse";
    char* argv[] = {a0, nullptr};
    const int code = AfxRunApplication(1, argv);
    ::_exit(app.exited || app.ran ? 2 : code);
  };
  EXPECT_EXIT(start(),
      ::testing::ExitedWithCode(1), "cannot open the display :65000(.|\n)*refuse: no window can be shown without a desktop");
}

// ---- Message boxes and commands through the harness -----------------------------------------------------------------------
class CBoxWnd : public CWnd {
 public:
  int answer = 0;
  afx_msg void OnAsk() { answer = MessageBox("保存吗？", nullptr, MB_YESNO); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBoxWnd, CWnd)
  ON_COMMAND(600, &CBoxWnd::OnAsk)
END_MESSAGE_MAP()

TEST_F(WinAppTest, HarnessSendsCommandsAndAnswersMessageBoxes) {
  CWinApp app("TAVERIX");
  ASSERT_TRUE(apptest::StartApp(&app));
  CBoxWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                            nullptr));
  app.m_pMainWnd = &main;
  apptest::AnswerNextMessageBox(IDNO);
  apptest::SendCommand(600);
  EXPECT_EQ(main.answer, IDNO);
  ASSERT_EQ(apptest::MessageBoxes().Count(), 1u);
  EXPECT_EQ(apptest::MessageBoxes().Last().caption, "TAVERIX");  // the application's name
  EXPECT_EQ(apptest::MessageBoxes().Last().text, "保存吗？");
  EXPECT_EQ(apptest::MessageBoxes().Last().hWnd, main.m_hWnd);

  // AfxMessageBox has the application's name as its caption too.
  AfxMessageBox("提示", MB_OK);
  EXPECT_EQ(apptest::MessageBoxes().Last().caption, "TAVERIX");

  // The application's ID_APP_EXIT (frames route commands on to the application) closes the
  // main window, which ends the loop.
  EXPECT_TRUE(app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(main.m_hWnd, nullptr);
  EXPECT_TRUE(HeadlessQuitPending());
  apptest::StopApp(&app);
}

// A window with its own modal loop, ended by its OK command (as a dialog is).
class CModalBox : public CWnd {
 public:
  afx_msg void OnOK() { EndModalLoop(IDOK); }
  afx_msg void OnCancel() { EndModalLoop(IDCANCEL); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CModalBox, CWnd)
  ON_COMMAND(IDOK, &CModalBox::OnOK)
  ON_COMMAND(IDCANCEL, &CModalBox::OnCancel)
END_MESSAGE_MAP()

TEST_F(WinAppTest, HarnessAnswersTheNextModalLoop) {
  CWinApp app("modal");
  ASSERT_TRUE(apptest::StartApp(&app));
  CModalBox box;
  ASSERT_TRUE(box.CreateEx(0, AfxRegisterWndClass(0), "box", WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 120, 80,
                           nullptr, nullptr));
  CWnd ok;
  ASSERT_TRUE(ok.Create(nullptr, "OK", WS_VISIBLE, CRect(5, 5, 50, 25), &box, IDOK));
  box.SetActiveWindow();
  CWnd* seen = nullptr;
  apptest::OnNextModal([&](CWnd* pActive) { seen = pActive; });
  apptest::AnswerNextDialog(IDCANCEL);
  EXPECT_EQ(box.RunModalLoop(), IDCANCEL);
  EXPECT_EQ(seen, &box);
  apptest::AnswerNextDialog(IDOK);
  EXPECT_EQ(box.RunModalLoop(), IDOK);
  apptest::StopApp(&app);
}

// ---- Documents named on the command line ------------------------------------------------------------------------------
// An application whose documents open when their names do not start with "bad".
class COpeningApp : public CWinApp {
 public:
  COpeningApp() : CWinApp("opening") {}
  CDocument* OpenDocumentFile(LPCSTR lpszFileName) override {
    opened.push_back(lpszFileName);
    return strncmp(lpszFileName, "bad", 3) == 0 ? nullptr : &doc;
  }
  std::vector<std::string> opened;
  CDocument doc;
};

TEST_F(WinAppTest, SeveralFilesOnTheCommandLineOpenEachAndTheStartFailsOnlyWhenNoneOpens) {
  struct Case {
    std::vector<const char*> args;
    std::vector<std::string> opened;
    BOOL result;
  } cases[] = {
      {{"prog", "a.svf", "b.svf", "c.svf"}, {"a.svf", "b.svf", "c.svf"}, TRUE},
      {{"prog", "bad1.svf", "b.svf"}, {"bad1.svf", "b.svf"}, TRUE},
      {{"prog", "a.svf", "bad2.svf"}, {"a.svf", "bad2.svf"}, TRUE},
      {{"prog", "bad1.svf", "bad2.svf"}, {"bad1.svf", "bad2.svf"}, FALSE},
      {{"prog", "bad1.svf"}, {"bad1.svf"}, FALSE},
      // Printing takes one file: the further names are the printer's.
      {{"prog", "/p", "a.svf", "b.svf"}, {"a.svf"}, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    COpeningApp app;
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    ASSERT_TRUE(AfxWinInit((int)c.args.size(), argv.data()));
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(app.ProcessShellCommand(info), c.result);
    EXPECT_EQ(app.opened, c.opened);
  }
}

// Records its arguments and ends at once.
class CArgumentsApp : public CWinApp {
 public:
  CArgumentsApp() : CWinApp("arguments") {}
  BOOL InitInstance() override {
    for (int i = 0; i < m_argc; ++i) args.push_back(m_argv[i]);
    line = m_lpCmdLine;
    CCommandLineInfo info;
    ParseCommandLine(info);
    file = info.m_strFileName.GetString();
    return FALSE;
  }
  std::vector<std::string> args;
  std::string line, file;
};

TEST_F(WinAppTest, ProgramArgumentsInUtf8ReachTheApplicationInGbk) {
  CArgumentsApp app;
  // "/tmp/试卷 一.svf" as the desktop passes it (UTF-8).
  char a0[] = "taverix";
  char a1[] = "/tmp/\xe8\xaf\x95\xe5\x8d\xb7 \xe4\xb8\x80.svf";
  char* argv[] = {a0, a1, nullptr};
  AfxRunApplication(2, argv);
  ASSERT_EQ(app.args.size(), 2u);
  EXPECT_EQ(app.args[1], "/tmp/试卷 一.svf");  // the literal is GBK
  EXPECT_EQ(app.file, "/tmp/试卷 一.svf");
  EXPECT_EQ(app.line, "\"/tmp/试卷 一.svf\"");
}

}  // namespace

}  // namespace winapp_test
