// The editor's application object: start-up on an empty and on a used registry, the file-type
// keys, documents named on the command line, the open-template and open-RTF commands, File
// New and the About box.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app_fixture.h"
#include "editor/aboutdlg.h"
#include "editor/childfrm.h"
#include "editor/editordialogs.h"
#include "engine/pelmora.h"
#include "engine/setup.h"
#include "model/chunk.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "engine/dialoghooks.h"
#include "platform/app/desktopregistration.h"
#include "platform/app/doctempl.h"
#include "platform/core/registry.h"
#include "platform/core/winfile.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/controls/kitshellmanager.h"

namespace pelmoraprogapp_test {

using namespace editortest;
namespace {

// The version stamp is under HKEY_LOCAL_MACHINE, the two layout keys under HKEY_CURRENT_USER. The
// old layout key lies below the product's name, the present one below the profile's name, so
// deleting the first does not touch the second.
constexpr char kVersionKey[] = "SOFTWARE\\Sorvanta\\Sorvanta Tolvex";
constexpr char kOldLayoutKey[] = "SOFTWARE\\Sorvanta\\Sorvanta Tolvex\\Settings_d";
constexpr char kLayoutKey[] = "Software\\Sorvanta\\TAVERIX\\Settings_d";

using AppStartTest = AppTest;

TEST_F(AppStartTest, FirstStartOnAnEmptyStoreShowsANewDocumentMaximised) {
  ASSERT_TRUE(Start());

  // Set-up: the editor's dialogs answer the engine, the managers exist, the profile and the
  // workspace's base are the editor's.
  EXPECT_EQ(&CEditorDialogs::Instance(), GetEngineDialogs());
  EXPECT_EQ(app, TheWorkspace());
  EXPECT_NE(nullptr, g_pMouseManager);
  EXPECT_NE(nullptr, g_pKeyboardManager);
  EXPECT_NE(nullptr, g_pShellManager);
  ASSERT_NE(nullptr, g_pUserToolsManager);
  // These three texts, joined below "Software", give the key in kLayoutKey. Changing one of them
  // moves the place where settings are looked up.
  EXPECT_STREQ("Sorvanta", app->m_pszRegistryKey);
  EXPECT_STREQ("TAVERIX", app->m_pszProfileName);
  EXPECT_STREQ("Settings_d", app->GetRegistryBase());
  EXPECT_TRUE(app->IsResourceSmartUpdate());
  EXPECT_EQ(afxHTMLHelp, app->GetHelpMode());

  // The template and the main frame.
  ASSERT_NE(nullptr, app->m_pDocTemplate);
  // GetNextDocTemplate moves the position on and sets it to null after the last template, so the
  // null below proves that exactly one template is registered.
  POSITION pos = app->GetFirstDocTemplatePosition();
  EXPECT_EQ(app->m_pDocTemplate, app->GetNextDocTemplate(pos));
  EXPECT_EQ(nullptr, pos);
  CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, app->m_pMainWnd);
  ASSERT_NE(nullptr, pFrame);
  EXPECT_TRUE(pFrame->IsZoomed());
  EXPECT_TRUE(pFrame->GetExStyle() & WS_EX_ACCEPTFILES);

  // One new, empty, unmodified document in a child frame of the editor's classes.
  const auto docs = Documents();
  ASSERT_EQ(1u, docs.size());
  ASSERT_NE(nullptr, docs[0]->m_pEngine);
  EXPECT_EQ("", BodyOf(docs[0]->m_pEngine));
  EXPECT_FALSE(docs[0]->IsModified());
  CMDIChildWnd* pChild = pFrame->MDIGetActive();
  ASSERT_NE(nullptr, pChild);
  EXPECT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(CChildFrame)));
  EXPECT_TRUE(pChild->GetActiveView()->IsKindOf(RUNTIME_CLASS(CPelmoraProgView)));

  // The version value, with its terminating zero.
  std::string value;
  DWORD nType = 0;
  ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kVersionKey, "version_d", value, &nType));
  EXPECT_EQ(REG_SZ, nType);
  // The value read back holds the stored bytes with the terminating zero. The expected text needs
  // an explicit '\0' of its own, because a std::string built from a C string leaves it out.
  EXPECT_EQ(std::string(g_szVersionText.GetString()) + '\0', value);
  ExpectRoundTrip(docs[0]->m_pEngine, "new");
}

// Calls the check directly, without starting the program. A changed version rewrites the stamp and
// deletes the layout at the old place; an equal one leaves both alone.
TEST_F(AppStartTest, VersionCheckRewritesOnlyAChangedVersionAndKeepsTheLayout) {
  struct Case {
    const char* stored;  // nullptr: no value
    bool rewritten;
  };
  // The last text has 15 characters and takes 16 bytes with its terminating zero, one more than
  // the check can read, so it is treated like a missing version and replaced.
  const Case cases[] = {
      {nullptr, true},          // first start
      {"2.0.1b", false},        // the same
      {"2.0.1B", false},        // differs only in case
      {"2.0.0b", true},         // another version
      {"2.0.1b-and-more", true}  // longer than 15 bytes: unreadable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored != nullptr ? c.stored : "(none)");
    // The cases share one registry, so the stamp is removed first; otherwise the case without a
    // value would find the one left by an earlier test or case.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kVersionKey);
    if (c.stored != nullptr) WriteValue(HKEY_LOCAL_MACHINE, kVersionKey, "version_d", c.stored);
    WriteValue(HKEY_CURRENT_USER, kOldLayoutKey, "x", "old");
    WriteValue(HKEY_CURRENT_USER, kLayoutKey, "y", "layout");

    CheckProgramVersion("2.0.1b");

    std::string value;
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kVersionKey, "version_d", value));
    // When nothing is rewritten, the stored spelling has to survive: "2.0.1B" stays with its
    // capital letter although it counts as equal to "2.0.1b".
    EXPECT_EQ(std::string(c.rewritten ? "2.0.1b" : c.stored) + '\0', value);
    // KeyExists returns a BOOL; comparing it with FALSE makes it a bool that can be compared with
    // the negated flag. The old key remains exactly when the stamp was not rewritten.
    EXPECT_EQ(!c.rewritten, KeyExists(HKEY_CURRENT_USER, kOldLayoutKey) != FALSE);
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, kLayoutKey, "y", value));
    EXPECT_EQ(std::string("layout") + '\0', value);
  }
}

// Runs two program lives in one process. The first is stopped before its object is deleted, and
// the store is reloaded in between, so the second start works with what the first one left in the
// store.
TEST_F(AppStartTest, SecondStartLeavesTheVersionValueAlone) {
  ASSERT_TRUE(Start());
  Stop();
  delete app;
  app = new CPelmoraProgApp;
  RegReloadStoreForTesting();
  // A layout of the old place: a second start of the same version does not delete it.
  WriteValue(HKEY_CURRENT_USER, kOldLayoutKey, "x", "old");
  ASSERT_TRUE(Start());
  std::string value;
  ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kVersionKey, "version_d", value));
  EXPECT_EQ(std::string(g_szVersionText.GetString()) + '\0', value);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kOldLayoutKey));
}

// Start-up reads the settings without writing them: on an empty profile the store is written a
// few times (the version stamp, the file-type keys), on a full one never, nor when a saved
// layout holds a damaged count of bars.
TEST_F(AppStartTest, StartWritesTheStoreOnlyForWhatItChanges) {
  // The counter is not set back between the starts, so each count is the difference between two
  // readings.
  long nBefore = RegGetStoreWriteCountForTesting();
  ASSERT_TRUE(Start());
  const long nEmpty = RegGetStoreWriteCountForTesting() - nBefore;
  EXPECT_LE(nEmpty, 4) << "start on an empty profile";
  Stop();
  delete app;
  app = new CPelmoraProgApp;
  RegReloadStoreForTesting();
  nBefore = RegGetStoreWriteCountForTesting();
  ASSERT_TRUE(Start());
  // The first start has already written the version stamp and the file-type keys, so the second
  // finds them as they should be and has nothing to store.
  EXPECT_EQ(RegGetStoreWriteCountForTesting() - nBefore, 0) << "start on a full profile";
  Stop();
  delete app;
  app = new CPelmoraProgApp;

  HKEY hSummary = nullptr;
  ASSERT_EQ(
      RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX\\Settings_d\\ControlBars\\Summary", &hSummary),
      ERROR_SUCCESS);
  // 0x7FFFFFFF, or 2147483647, is the largest positive 32-bit signed number. A start that trusted
  // it as the number of bars to read would run practically without end.
  const DWORD nHuge = 0x7FFFFFFF;
  ASSERT_EQ(RegSetValueExA(hSummary, "Bars", 0, REG_DWORD, (const BYTE*)&nHuge, sizeof nHuge), ERROR_SUCCESS);
  RegCloseKey(hSummary);
  RegReloadStoreForTesting();
  // The reading is taken after the test's own registry writes, so they do not count towards the
  // start.
  nBefore = RegGetStoreWriteCountForTesting();
  ASSERT_TRUE(Start());
  EXPECT_EQ(RegGetStoreWriteCountForTesting() - nBefore, 0) << "start with a damaged count of bars";
  std::printf("store writes: %ld on an empty profile\n", nEmpty);
}

TEST_F(AppStartTest, FileTypeKeysHoldExactlyTheirTexts) {
  ASSERT_TRUE(Start());
  // One byte more than the length passed to the call, and zeroed, so the path stays terminated
  // even if it fills all MAX_PATH characters.
  char szPath[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, szPath, MAX_PATH);
  CString strLower(szPath);
  // The registered texts hold the program's path in lower case, so the expected path is lowered
  // too; the two calls at the end show the same with "/A/b/Taverix".
  strLower.MakeLower();
  const std::string path = strLower.GetString();

  struct Case {
    const char* key;
    std::string text;
  };
  const Case cases[] = {
      {".svf", "Sorvanta Tolvex Document"},
      {".svf\\DefaultIcon", path + ",1"},
      {".svf\\shell\\open\\command", "\"" + path + "\"   \"%1\""},
  };
  for (const Case& c : cases) {
    std::string value;
    DWORD nType = 0;
    // A null value name reads the default value of the key, which is where the shell looks for a
    // file type's text, icon and command.
    ASSERT_TRUE(ReadValue(HKEY_CLASSES_ROOT, c.key, nullptr, value, &nType)) << c.key;
    EXPECT_EQ(REG_SZ, nType) << c.key;
    EXPECT_EQ(c.text + '\0', value) << c.key;
  }
  // The three spaces between the quoted program and the quoted argument belong to the text and are
  // compared with it.
  EXPECT_EQ("\"/a/b/taverix\"   \"%1\"", std::string(BuildFileTypeOpenCommand("/A/b/Taverix").GetString()));
  EXPECT_EQ("/a/b/taverix,1", std::string(BuildFileTypeIconText("/A/b/Taverix").GetString()));
}

TEST_F(AppStartTest, CommandLineOpensTheNamedDocument) {
  // The bytes are in the Chinese code page, two for a character. The space after \xED also ends
  // the escape: a hex escape takes in all hex digits that follow, and a, b and c are hex digits.
  const std::string path = WriteDocument("paper.svf", "\xCA\xD4\xBE\xED abc");  // 试卷 abc
  ASSERT_TRUE(Start({path}));
  const auto docs = Documents();
  ASSERT_EQ(1u, docs.size());
  EXPECT_EQ("\xCA\xD4\xBE\xED abc", BodyOf(docs[0]->m_pEngine));
  EXPECT_STREQ("paper.svf", docs[0]->GetTitle());
  EXPECT_FALSE(docs[0]->IsModified());
  EXPECT_EQ(0u, apptest::MessageBoxes().Count());
  ExpectRoundTrip(docs[0]->m_pEngine, "opened");

  // The recent files: four entries, the opened file first, kept in the profile at exit.
  ASSERT_NE(nullptr, app->m_pRecentFileList);
  EXPECT_EQ(4, app->m_pRecentFileList->GetSize());
  // The entry is copied before Stop, as the list belongs to the application object and the exit is
  // what writes it to the profile.
  const CString strShown = (*app->m_pRecentFileList)[0];
  EXPECT_EQ(docs[0]->GetPathName(), strShown);
  Stop();
  std::string value;
  ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX\\Recent File List", "File1", value));
  // Going through c_str() cuts the value at its terminating zero, so it compares equal to the
  // plain text of the entry.
  EXPECT_EQ(std::string(strShown.GetString()), std::string(value.c_str()));
}

// When the one file named cannot be read, Start returns false and no empty document takes its
// place. The reason is shown once and also kept in m_strOpenError.
TEST_F(AppStartTest, CommandLineWithAnUnreadableFileShowsWhyAndEndsTheStart) {
  struct Case {
    std::string path;
    std::string message;
  };
  const std::string damaged = WriteDamaged("damaged.svf");
  const std::string missing = Path("missing.svf");
  // The two messages differ in their spacing: the one for a damaged file has a space on both sides
  // of the path, the one for a file that cannot be opened has none.
  const Case cases[] = {
      {damaged, "文件 " + damaged + " 格式已损坏，无法读入！"},
      {missing, "文件" + missing + "无法打开！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(Start({c.path}));
    ASSERT_EQ(1u, apptest::MessageBoxes().Count());
    EXPECT_EQ(c.message, apptest::MessageBoxes().Last().text);
    EXPECT_EQ(c.message, std::string(app->m_strOpenError.GetString()));
    Stop();
    delete app;
    // A stopped application object is not started again; each case gets a new one, and the last
    // one is left for the fixture.
    app = new CPelmoraProgApp;
  }
}

TEST_F(AppStartTest, OpenTemplateMakesAnUntitledModifiedDocument) {
  const std::string svf = WriteDocument("letter.svf", "\xC4\xA3\xB0\xE5");  // 模板
  const std::string svt = Path("letter.svt");
  // A template has the same contents as a document and differs in its suffix, so a copy of a saved
  // document serves as one.
  std::filesystem::copy_file(svf, svt);
  ASSERT_TRUE(Start());
  // The answer for the file dialog has to be in place before the command is sent, because the
  // command asks for the file while it runs.
  openAnswers = {{svt}};
  apptest::SendCommand(ID_OPEN_TEMPLATE_FILE);
  const auto docs = Documents();
  // The empty document made by the start is still open at index 0; the one from the template comes
  // second.
  ASSERT_EQ(2u, docs.size());
  CPelmoraProgDoc* pDoc = docs[1];
  EXPECT_EQ("\xC4\xA3\xB0\xE5", BodyOf(pDoc->m_pEngine));
  EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
  EXPECT_TRUE(pDoc->IsModified());
  EXPECT_TRUE(pDoc->m_pEngine->GetFiles().GetDocPath().IsEmpty());
  // The engine read from the template is handed over through this global. It must be null again
  // afterwards, or a later new document could pick up the template's contents; the File New below
  // checks that it comes out empty.
  EXPECT_EQ(nullptr, g_pPreloadedEngine);
  ExpectRoundTrip(pDoc->m_pEngine, "template");

  // File New afterwards: an empty document again.
  apptest::SendCommand(ID_FILE_NEW);
  ASSERT_EQ(3u, Documents().size());
  EXPECT_EQ("", BodyOf(Documents()[2]->m_pEngine));
}

TEST_F(AppStartTest, SeveralDocumentsAndATemplateOnTheCommandLineOpenEachInItsOwnWindow) {
  const std::string first = WriteDocument("first.svf", "one");
  const std::string second = WriteDocument("\xCA\xD4\xBE\xED.svf", "two");  // 试卷.svf
  const std::string svt = Path("plan.svt");
  std::filesystem::copy_file(WriteDocument("plan.svf", "\xC4\xA3\xB0\xE5"), svt);  // 模板
  const std::string damaged = WriteDamaged("damaged.svf");
  // The damaged file stands between good ones to show that it does not stop the files after it.
  // Start succeeds here since others opened, unlike with a single unreadable file.
  ASSERT_TRUE(Start({first, damaged, second, svt}));

  const auto docs = Documents();
  // Four files named and one of them unreadable leave three documents; no empty one is added as on
  // a start without files.
  ASSERT_EQ(3u, docs.size());
  EXPECT_EQ("one", BodyOf(docs[0]->m_pEngine));
  EXPECT_EQ("two", BodyOf(docs[1]->m_pEngine));
  EXPECT_STREQ("\xCA\xD4\xBE\xED.svf", docs[1]->GetTitle());
  // The template starts an untitled document: saving it never writes over the template.
  EXPECT_EQ("\xC4\xA3\xB0\xE5", BodyOf(docs[2]->m_pEngine));
  EXPECT_TRUE(docs[2]->GetPathName().IsEmpty());
  EXPECT_TRUE(docs[2]->IsModified());
  EXPECT_EQ(nullptr, g_pPreloadedEngine);
  // Each document in a child frame of its own.
  std::set<CFrameWnd*> frames;
  for (CPelmoraProgDoc* pDoc : docs) {
    POSITION pos = pDoc->GetFirstViewPosition();
    frames.insert(pDoc->GetNextView(pos)->GetParentFrame());
  }
  EXPECT_EQ(3u, frames.size());
  // The damaged one said why.
  ASSERT_EQ(1u, apptest::MessageBoxes().Count());
  EXPECT_EQ("文件 " + damaged + " 格式已损坏，无法读入！", apptest::MessageBoxes().Last().text);
  for (CPelmoraProgDoc* pDoc : docs) EXPECT_MODEL_VALID(*pDoc->m_pEngine);
  ExpectRoundTrip(docs[1]->m_pEngine, "second");
}

TEST_F(AppStartTest, StartRegistersTheEditorWithTheDesktopForTheRunningProgram) {
  // A registration of another program, or an older one, is replaced.
  const std::string data = DesktopDataFolder();
  ASSERT_FALSE(data.empty());
  std::filesystem::create_directories(data + "/applications");
  // The temporary stream is closed at the end of this statement, so the old entry is complete on
  // disk before the start looks at it.
  std::ofstream(data + "/applications/taverix.desktop") << "[Desktop Entry]\nExec=old %F\n";
  ASSERT_TRUE(Start());
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  // The files the package installs for everybody, from the resources.
  const std::string source = std::string(TAVERIX_TEST_DATA) + "/../../resources/desktop/";
  const std::string program = CDesktopRegistration::ProgramPath();
  const std::string entry = read(data + "/applications/taverix.desktop");
  EXPECT_EQ(CDesktopRegistration::PointAtProgram(read(source + "taverix.desktop"), program), entry);
  // The leading newline ties the match to the start of a line, so a key that merely ends in "Exec"
  // would not do. The path must be that of the running program, not the "old" written above.
  EXPECT_NE(std::string::npos, entry.find("\nExec=" + program + " %F\n"));
  EXPECT_NE(std::string::npos, entry.find("\nMimeType=application/x-taverix-document;application/x-taverix-template;\n"));
  EXPECT_EQ(read(source + "taverix.xml"), read(data + "/mime/packages/taverix.xml"));
  // The source files carry the size in their names, while the installed ones have one name for all
  // sizes and are told apart by the folder, such as 16x16.
  for (int size : {16, 32, 48, 256}) {
    const std::string folder = data + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(read(source + "icons/taverix-" + std::to_string(size) + ".png"), read(folder + "/apps/taverix.png"));
    EXPECT_EQ(read(source + "icons/application-x-taverix-document-" + std::to_string(size) + ".png"),
              read(folder + "/mimetypes/application-x-taverix-document.png"));
  }
  // The registry keys are still written beside it.
  std::string value;
  EXPECT_TRUE(ReadValue(HKEY_CLASSES_ROOT, ".svf", nullptr, value));
}

TEST_F(AppStartTest, OpenTemplateAndRtfRefuseWhatTheyCannotRead) {
  const std::string damaged = WriteDamaged("broken.svt");
  ASSERT_TRUE(Start());
  struct Case {
    UINT command;
    std::string path;
    std::string message;
  };
  // The suffix is checked before the file is opened: notes.svf and notes.txt are not created here
  // and still get the suffix message. Its case does not matter, since broken.svt and gone.SVT both
  // get past that check to the messages about reading.
  const Case cases[] = {
      {ID_OPEN_TEMPLATE_FILE, Path("notes.svf"), "请指定后缀名为.SVT的文件。"},
      {ID_OPEN_TEMPLATE_FILE, damaged, "文件 " + damaged + " 格式已损坏，无法读入！"},
      {ID_OPEN_TEMPLATE_FILE, Path("gone.SVT"), "文件" + Path("gone.SVT") + "无法打开！"},
      {ID_OPEN_RTF_FILE, Path("notes.txt"), "请指定后缀名为.RTF的文件。"},
      {ID_OPEN_RTF_FILE, Path("gone.RTF"), "文件" + Path("gone.RTF") + "无法打开！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    apptest::MessageBoxes().Clear();
    openAnswers = {{c.path}};
    apptest::SendCommand(c.command);
    ASSERT_EQ(1u, apptest::MessageBoxes().Count());
    EXPECT_EQ(c.message, apptest::MessageBoxes().Last().text);
    // The document from the start stays the only one; a refused file leaves neither a window nor a
    // preloaded engine behind.
    EXPECT_EQ(1u, Documents().size());
    EXPECT_EQ(nullptr, g_pPreloadedEngine);
  }
  // Cancel shows nothing.
  apptest::MessageBoxes().Clear();
  // No new answer has been set since the last case used its own, and the file dialog then behaves
  // as cancelled.
  apptest::SendCommand(ID_OPEN_TEMPLATE_FILE);
  EXPECT_EQ(0u, apptest::MessageBoxes().Count());
  EXPECT_EQ(1u, Documents().size());
}

TEST_F(AppStartTest, OpenRtfIsEnabled) {
  ASSERT_TRUE(Start());
  // Records what the update handler decides instead of changing a menu item. The -1 stays if no
  // handler calls Enable, which keeps "not handled" apart from "disabled".
  struct CRecorder : CCmdUI {
    int enabled = -1;
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
  } ui;
  ui.m_nID = ID_OPEN_RTF_FILE;
  // FALSE tells DoUpdate not to disable the command by itself when no handler is found, so the 1
  // expected below can only come from a handler that enables it.
  ui.DoUpdate(app->m_pMainWnd, FALSE);
  EXPECT_EQ(1, ui.enabled);
}

TEST_F(AppStartTest, OpenDocumentFileShowsTheReadersTextOrTheGenericOne) {
  const std::string good = WriteDocument("good.svf", "ok");
  const std::string damaged = WriteDamaged("bad.svf");
  ASSERT_TRUE(Start());
  struct Case {
    std::string path;
    std::string message;  // "" when it opens
  };
  // A file that the reader refuses gives the reader's own text. A wrong suffix is turned away
  // earlier with the generic text, which begins with the path; notes.doc does not even exist.
  const Case cases[] = {
      {good, ""},
      {damaged, "文件 " + damaged + " 格式已损坏，无法读入！"},
      {Path("nothing.svf"), "文件" + Path("nothing.svf") + "无法打开！"},
      {Path("notes.doc"), Path("notes.doc") + "文件格式无效，只能打开后缀名为SVF的文件！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    apptest::MessageBoxes().Clear();
    // What an earlier read left unknown is not this file's: no warning about it.
    g_bUnknownContent = 1;
    CDocument* pDoc = app->OpenDocumentFile(c.path.c_str());
    EXPECT_EQ(c.message.empty(), pDoc != nullptr);
    if (c.message.empty()) {
      EXPECT_EQ(0u, apptest::MessageBoxes().Count());
    } else {
      ASSERT_EQ(1u, apptest::MessageBoxes().Count());
      EXPECT_EQ(c.message, apptest::MessageBoxes().Last().text);
    }
  }
  // The document from the start and the one good file; the three refused paths added none.
  EXPECT_EQ(2u, Documents().size());
}

TEST_F(AppStartTest, AboutBoxShowsTheVersionLine) {
  ASSERT_TRUE(Start());
  std::string version;
  std::string title;
  std::string caption;
  // The handler must be registered before the command is posted, because the box is modal and its
  // texts can be read only while it is open.
  apptest::OnNextModal([&](CWnd* pActive) {
    char buf[256] = {};
    ::GetDlgItemTextA(pActive->m_hWnd, IDC_ABOUT_VERSION, buf, sizeof buf);
    version = buf;
    ::GetDlgItemTextA(pActive->m_hWnd, IDC_ABOUT_TITLE, buf, sizeof buf);
    title = buf;
    ::GetWindowTextA(pActive->m_hWnd, buf, sizeof buf);
    caption = buf;
    ::GetDlgItemTextA(pActive->m_hWnd, IDOK, buf, sizeof buf);
    EXPECT_STREQ("关闭", buf);
    // Sends what a click on the button would send, with the id in the low word and the
    // notification in the high word. Without it the box would stay open and its modal loop would
    // not return.
    pActive->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  apptest::PostCommand(ID_APP_ABOUT);
  // The handler has run by now and filled the three strings; had the box not opened, they would
  // still be empty and the comparisons would fail.
  EXPECT_EQ("[版本： " + std::string(g_szVersionText.GetString()) + "]", version);
  EXPECT_EQ("TAVERIX试卷、教案、论文编排系统", title);
  EXPECT_EQ("关于", caption);
}

TEST_F(AppStartTest, BeforeLoadStateRegistersTheDocumentView) {
  ASSERT_TRUE(Start());
  app->OnBeforeLoadState();
  ASSERT_NE(nullptr, g_pMouseManager);
  // The view is looked up by its name to get the id 111, and that id then leads to the icon, so
  // both directions of the registration are covered.
  EXPECT_EQ(111, g_pMouseManager->FindViewId("My view"));
  EXPECT_EQ((UINT)IDR_TAVERIXTYPE, g_pMouseManager->FindViewIcon(111));
}

}  // namespace

}  // namespace pelmoraprogapp_test
