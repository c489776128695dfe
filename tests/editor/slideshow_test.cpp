// The slide-show launch: a temporary copy of the document through the document writer and the
// player's command line, with the process start captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "editor/pelmoraprogview.h"
#include "editor/slideshow.h"
#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "platform/app/frame.h"
#include "platform/core/process.h"
#include "platform/core/winfile.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"
#include "tests/support/platform/app/harness.h"

namespace slideshow_test {

using namespace editortest;
namespace {

struct CStart {
  std::string commandLine;
  UINT show;
};
std::vector<CStart> g_starts;

UINT CaptureStart(LPCSTR lpCmdLine, UINT uCmdShow) {
  g_starts.push_back({lpCmdLine, uCmdShow});
  return 33;
}

class SlideShowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    g_starts.clear();
    SetSlideShowStarter(CaptureStart);
  }
  // The active document after typing into it.
  CPelmoraProgDoc* TypedDocument(const std::string& gbk) {
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, app->m_pMainWnd);
    CView* pView = pFrame->MDIGetActive()->GetActiveView();
    for (unsigned char c : gbk) pView->SendMessage(WM_CHAR, c, 1);
    apptest::RunIdle();
    return DYNAMIC_DOWNCAST(CPelmoraProgDoc, pView->GetDocument());
  }
};

TEST_F(SlideShowTest, ShowStartsThePlayerOnACopyAndLeavesTheDocumentAlone) {
  // Started by bare name from PATH, as the desktop starts it: the player is found beside the
  // running program all the same.
  AfxSetProgramFolderOverride("/opt/Sorvanta Tolvex");
  ASSERT_TRUE(Start({}, "taverix"));
  CPelmoraProgDoc* pDoc = TypedDocument("\xBB\xC3\xB5\xC6 1");  // 幻灯 1
  const std::string own = Path("talk.svf");
  ASSERT_TRUE(pDoc->DoSave(own.c_str()));
  CPelmoraProgDoc* pSame = TypedDocument("+");  // unsaved edits
  ASSERT_EQ(pDoc, pSame);
  ASSERT_TRUE(pDoc->IsModified());
  const CString strPathName = pDoc->GetPathName();
  const CString strEnginePath = pDoc->m_pEngine->GetFiles().GetDocPath();

  apptest::SendCommand(ID_SLIDE_SHOW);
  apptest::SendCommand(ID_SLIDE_SHOW);

  ASSERT_EQ(2u, g_starts.size());
  std::vector<std::string> copies;
  for (const CStart& s : g_starts) {
    EXPECT_EQ((UINT)SW_SHOW, s.show);
    // "<folder>Stagorix.exe" and the copy, each in double quotes, one blank between, both
    // as the file system names them.
    const std::string prefix = "\"/opt/Sorvanta Tolvex/Stagorix.exe\" \"";
    ASSERT_EQ(prefix, s.commandLine.substr(0, prefix.size()));
    ASSERT_EQ('"', s.commandLine.back());
    const std::vector<CString> args = AfxSplitCommandLine(s.commandLine.c_str());
    ASSERT_EQ(2u, args.size());
    EXPECT_EQ("/opt/Sorvanta Tolvex/Stagorix.exe", std::string(args[0].GetString()));
    copies.push_back(args[1].GetString());
    EXPECT_EQ('/', copies.back().front());
    EXPECT_EQ(std::string::npos, copies.back().find('\\'));
    EXPECT_EQ(s.commandLine, prefix + copies.back() + "\"");
  }
  // Two copies whose names differ in the counter after "_T_"; each one a readable document
  // with the unsaved text.
  ASSERT_NE(copies[0], copies[1]);
  const size_t t0 = copies[0].rfind("_T_");
  const size_t t1 = copies[1].rfind("_T_");
  ASSERT_NE(std::string::npos, t0);
  EXPECT_EQ(copies[0].substr(0, t0), copies[1].substr(0, t1));
  for (const std::string& copy : copies) {
    EXPECT_EQ(".SVF", copy.substr(copy.size() - 4));
    CTolvex player(nullptr);
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(player, copy.c_str(), strError)) << copy;
    EXPECT_EQ("\xBB\xC3\xB5\xC6 1+", BodyOf(&player));
  }

  // The document keeps its name, title and unsaved state; Save writes its own file.
  EXPECT_EQ(strPathName, pDoc->GetPathName());
  EXPECT_STREQ("talk.svf", pDoc->GetTitle());
  EXPECT_EQ(strEnginePath, pDoc->m_pEngine->GetFiles().GetDocPath());
  EXPECT_TRUE(pDoc->IsModified());
  ASSERT_TRUE(pDoc->DoFileSave());
  EXPECT_FALSE(pDoc->IsModified());
  ExpectRoundTrip(pDoc->m_pEngine, "shown");
  {
    CTolvex saved(nullptr);
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(saved, own.c_str(), strError));
    EXPECT_EQ("\xBB\xC3\xB5\xC6 1+", BodyOf(&saved));
  }

  // Closing the document deletes the copies.
  pDoc->OnCloseDocument();
  apptest::RunIdle();
  for (const std::string& copy : copies) EXPECT_FALSE(std::filesystem::exists(copy)) << copy;
}

TEST_F(SlideShowTest, NothingStartsWithoutAnEngine) {
  StartSlideShow(nullptr);
  EXPECT_TRUE(g_starts.empty());
}

}  // namespace

}  // namespace slideshow_test
