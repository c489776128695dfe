// Clipboard exchange with the desktop under the SDL2 backend: text another program put on the
// desktop clipboard (UTF-8, with Chinese) is pasted into a document as GBK, and text copied
// from a document reaches the desktop as UTF-8 with its paragraph ends as line breaks.
//
// The window system picks its backend once per process, so these tests run in a process of
// their own, with TAVERIX_TEST_SDL=1 and a display:
//   TAVERIX_TEST_SDL=1 xvfb-run -a test_engine --gtest_filter='ClipboardSdl*'
// Anywhere else they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/platform/win/desktop_tests.h"
#include "platform/win/backend.h"
#include "platform/win/sdl_backend.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/clipboard_testdoc.h"

namespace clipboard_sdl_test {

namespace {

using namespace cliptest;

// Starts the window system on the SDL backend; false (with the reason) when it cannot.
bool StartSdl(std::string* why) {
  // Without a session bus (a bare virtual display) libdbus would try to start one for SDL's
  // input-method support and leak while failing; an unreachable address keeps it from trying.
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  if (!win::CurrentBackend() || strcmp(win::CurrentBackend()->Name(), "sdl") != 0) {
    *why = "the window system runs on another backend (no display, or started earlier in this process)";
    return false;
  }
  return true;
}

class ClipboardSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
    // Starting the SDL backend would move every later test of this process onto it.
    if (::testing::GTEST_FLAG(filter).find("ClipboardSdl") == std::string::npos)
      GTEST_SKIP() << "runs in a process of its own: --gtest_filter='ClipboardSdl*'";
    std::string why;
    if (!StartSdl(&why)) GTEST_FAIL() << why;
    RegisterExchangeFormat();
  }
};

TEST_F(ClipboardSdlTest, DesktopTextWithChineseIsPastedAsGbk) {
  const std::string utf8 = reinterpret_cast<const char*>(u8"粘贴的中文\r\n第二行 ok");
  ASSERT_TRUE(win::SdlSetClipboardUtf8(utf8));
  auto doc = MakeSmallDoc("");
  doc->PasteFromClipboard();
  // Narrow literals are GBK.
  EXPECT_EQ(Text(*doc), "粘贴的中文\r第二行 ok\r");
  // The double-byte characters are marked as such.
  EXPECT_EQ(doc->m_arrAttr[1], ATTR_TRAIL_BYTE);
  EXPECT_EQ(doc->m_arrAttr[0], 0);
}

TEST_F(ClipboardSdlTest, CopiedTextReachesTheDesktopAsUtf8Lines) {
  auto doc = MakeSmallDoc("");
  for (char c : std::string("第一段\r第二段 end")) doc->m_pCurArea->OnChar(static_cast<BYTE>(c));
  doc->m_nAnchor = 0;
  doc->m_nCaret = doc->m_strText.GetLength() - 1;
  ASSERT_TRUE(doc->CopyToClipboard());
  // The program's own clipboard holds the paragraph end as CR LF ...
  EXPECT_EQ(GetText(), "第一段\r\n第二段 end");
  // ... which the desktop receives in its own line-end form, a line feed. (A bare "\r", as
  // the body stores it, would reach the desktop unchanged and show no line break there.)
  std::string back;
  ASSERT_TRUE(win::SdlGetClipboardUtf8(&back));
  EXPECT_EQ(back, reinterpret_cast<const char*>(u8"第一段\n第二段 end"));
}

}  // namespace

}  // namespace clipboard_sdl_test
