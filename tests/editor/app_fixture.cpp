#include "app_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "editor/mainfrm.h"
#include "editor/openfilechooser.h"
#include "editor/pelmoraprogview.h"
#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "platform/app/doctempl.h"
#include "platform/core/file.h"
#include "platform/core/registry.h"
#include "uilib/base/kitglobal.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/platform/app/harness.h"

namespace editortest {

std::string BodyOf(const CPelmora* pEngine) {
  std::string text = pEngine->m_strText.str();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

const std::string& DesktopDataFolder() {
  struct Folder {
    std::string path;
    Folder() {
      char tmpl[] = "/tmp/editor_desktop_XXXXXX";
      if (mkdtemp(tmpl) != nullptr) path = tmpl;
    }
    ~Folder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  };
  static Folder folder;
  return folder.path;
}

void AppTest::SetUp() {
  char tmpl[] = "/tmp/editor_app_XXXXXX";
  char* p = mkdtemp(tmpl);
  ASSERT_NE(nullptr, p);
  dir = p;
  std::filesystem::create_directories(dir + "/registry");
  RegSetStoreFolderForTesting((dir + "/registry").c_str());
  // The desktop registration of every start goes to a data folder of the tests' own, shared by
  // the tests of the program: after the first start it is in place and left alone.
  setenv("XDG_DATA_HOME", DesktopDataFolder().c_str(), 1);
  openAnswers.clear();
  SetOpenPathsChooser([](LPCSTR, DWORD, LPCSTR, CStringArray& paths) -> BOOL {
    if (openAnswers.empty()) return FALSE;
    for (const std::string& s : openAnswers.front()) paths.Add(CString(s.c_str()));
    openAnswers.erase(openAnswers.begin());
    return paths.GetSize() > 0;
  });
  app = new CPelmoraProgApp;
}

void AppTest::TearDown() {
  Stop();
  delete app;
  app = nullptr;
  CWnd::DeleteTempMap();
  RegSetStoreFolderForTesting(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

CMainFrame* AppTest::Frame() const {
  return app != nullptr ? DYNAMIC_DOWNCAST(CMainFrame, app->m_pMainWnd) : nullptr;
}

CPelmoraProgView* AppTest::View() const {
  CMainFrame* pFrame = Frame();
  CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
  return pChild != nullptr ? DYNAMIC_DOWNCAST(CPelmoraProgView, pChild->GetActiveView()) : nullptr;
}

CPelmora* AppTest::Engine() const { return View() != nullptr ? View()->GetEngine() : nullptr; }

void AppTest::Command(UINT nID) {
  Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
  apptest::RunIdle();
}

void AppTest::Type(const std::string& gbk) {
  for (unsigned char c : gbk) View()->SendMessage(WM_CHAR, c, 1);
  apptest::RunIdle();
}

BOOL AppTest::Start(const std::vector<std::string>& args, const std::string& program) {
  // The program keeps its arguments for its whole run (leaving full screen reads them again),
  // as a process's are.
  commandLine = {program};
  commandLine.insert(commandLine.end(), args.begin(), args.end());
  argv.clear();
  for (std::string& s : commandLine) argv.push_back(s.data());
  argv.push_back(nullptr);
  started = true;
  // The program releases the UI library's fonts and colour brush when it ends, as a process
  // does before it exits. Each test starts the program as a new process finds the library.
  KitGlobalData().UpdateSysColors();
  KitGlobalData().UpdateFonts();
  const BOOL bStarted = apptest::StartApp(app, (int)argv.size() - 1, argv.data());
  // Every document opened from its file is as it was saved, whatever kinds of objects it holds
  // (a template's document has no file and asks to be saved).
  for (CPelmoraProgDoc* pDoc : Documents()) {
    if (!pDoc->GetPathName().IsEmpty()) {
      EXPECT_FALSE(pDoc->IsModified()) << "opened " << pDoc->GetPathName().str();
    }
  }
  return bStarted;
}

void AppTest::Stop() {
  if (!started) return;
  for (CPelmoraProgDoc* pDoc : Documents()) pDoc->SetModifiedFlag(FALSE);
  apptest::StopApp(app);
  started = false;
}

std::vector<CPelmoraProgDoc*> AppTest::Documents() const {
  std::vector<CPelmoraProgDoc*> docs;
  if (app == nullptr || app->m_pDocTemplate == nullptr) return docs;
  POSITION pos = app->m_pDocTemplate->GetFirstDocPosition();
  while (pos != nullptr) docs.push_back(static_cast<CPelmoraProgDoc*>(app->m_pDocTemplate->GetNextDoc(pos)));
  return docs;
}

BOOL AppTest::ReadValue(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszValue, std::string& data, DWORD* pType) {
  data.clear();
  HKEY hKey = nullptr;
  if (RegOpenKeyExA(hRoot, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return FALSE;
  DWORD nType = 0;
  DWORD cb = 0;
  BOOL bOk = RegQueryValueExA(hKey, lpszValue, nullptr, &nType, nullptr, &cb) == ERROR_SUCCESS;
  if (bOk) {
    data.assign(cb, '\0');
    bOk = RegQueryValueExA(hKey, lpszValue, nullptr, &nType, (LPBYTE)data.data(), &cb) == ERROR_SUCCESS;
  }
  RegCloseKey(hKey);
  if (pType != nullptr) *pType = nType;
  return bOk;
}

BOOL AppTest::KeyExists(HKEY hRoot, LPCSTR lpszKey) {
  HKEY hKey = nullptr;
  if (RegOpenKeyExA(hRoot, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return FALSE;
  RegCloseKey(hKey);
  return TRUE;
}

void AppTest::WriteValue(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszValue, const std::string& text) {
  HKEY hKey = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(hRoot, lpszKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
  RegSetValueExA(hKey, lpszValue, 0, REG_SZ, (const BYTE*)text.c_str(), (DWORD)text.size() + 1);
  RegCloseKey(hKey);
}

std::string AppTest::WriteDocument(const std::string& name, const std::string& text) {
  auto doc = fmttest::NewDoc();
  fmttest::SetBody(*doc, {{text, 0}});
  const std::string path = Path(name);
  EXPECT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  return path;
}

std::string AppTest::WriteDamaged(const std::string& name) {
  const std::string path = Path(name);
  CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  f.Write("not a document at all", 21);
  return path;
}

void AppTest::ExpectRoundTrip(CPelmora* pEngine, const std::string& name) {
  const std::string first = Path(name + ".1.svf");
  const std::string second = Path(name + ".2.svf");
  // An engine shown in a dialog has one endless page, which no document file holds: it is
  // written with a new document's page.
  tagPageSetup setup;
  pEngine->GetPageSetup(setup);
  const BOOL bEndless = setup.nPageHeight > 1000000;
  if (bEndless) {
    tagPageSetup plain;
    pEngine->SetPageSetup(&plain);
  }
  const BOOL bSaved = SaveDocumentFile(*pEngine, first.c_str());
  if (bEndless) pEngine->SetPageSetup(&setup);
  ASSERT_TRUE(bSaved);
  CTolvex again(nullptr);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, first.c_str(), strError)) << "[" << strError.GetString() << "]";
  EXPECT_EQ(BodyOf(pEngine), BodyOf(&again));
  ASSERT_TRUE(SaveDocumentFile(again, second.c_str()));
  std::string a, b;
  {
    CFile f1(first.c_str(), CFile::modeRead);
    a.assign((size_t)f1.GetLength(), '\0');
    f1.Read(a.data(), (UINT)a.size());
    CFile f2(second.c_str(), CFile::modeRead);
    b.assign((size_t)f2.GetLength(), '\0');
    f2.Read(b.data(), (UINT)b.size());
  }
  EXPECT_EQ(a, b);
}

}  // namespace editortest
