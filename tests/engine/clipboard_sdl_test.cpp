// Clipboard exchange with the desktop under the SDL2 backend: text another program put on the
// desktop clipboard (UTF-8, with Chinese) is pasted into a document as GBK, and text copied
// from a document reaches the desktop as UTF-8 with its paragraph ends as line breaks.
//
// The window system picks its backend once per process, so these tests run in a process of
// their own, with TAVERIX_TEST_SDL=1 and a display:
//   TAVERIX_TEST_SDL=1 xvfb-run -a test_engine --gtest_filter='ClipboardSdl*'
// Anywhere else they are skipped.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/platform/win/desktop_tests.h"
#include "platform/win/backend.h"
#include "platform/win/sdl_backend.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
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

extern "C" char** environ;

// Another program on the display, started here and ended by its process id.
class COtherClient {
 public:
  explicit COtherClient(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_pid = 0;
  }
  ~COtherClient() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  COtherClient(const COtherClient&) = delete;
  COtherClient& operator=(const COtherClient&) = delete;
  bool Started() const { return m_pid > 0; }

 private:
  pid_t m_pid = 0;
};

// The desktop clipboard's text once it has the size (another program took the clipboard);
// empty when it never does.
std::string WaitForDesktopText(size_t nSize) {
  for (int i = 0; i < 100; ++i) {
    std::string text;
    if (win::SdlReadClipboardUtf8(&text) == SystemTextRead::kText && text.size() == nSize) return text;
    usleep(100 * 1000);
  }
  return std::string();
}

// Chinese lines, numbered so that a lost or repeated piece shows, of at least nBytes of UTF-8.
std::string ChineseLines(size_t nBytes) {
  std::string text;
  for (int i = 1; text.size() < nBytes; ++i)
    text += std::to_string(i) + reinterpret_cast<const char*>(u8"：期末试卷的题目，学生作答的空白。\n");
  return text;
}

class ClipboardSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
    // Starting the SDL backend would move every later test of this process onto it.
    if (::testing::GTEST_FLAG(filter).find("ClipboardSdl") == std::string::npos)
      GTEST_SKIP() << testsupport::kDesktopTestElsewhere << ": --gtest_filter='ClipboardSdl*'";
    std::string why;
    if (!StartSdl(&why)) GTEST_FAIL() << why;
    RegisterExchangeFormat();
  }
};

TEST_F(ClipboardSdlTest, DesktopTextWithChineseIsPastedAsGbk) {
  const std::string utf8 = reinterpret_cast<const char*>(u8"粘贴的中文\r\n第二行 ok");
  ASSERT_TRUE(win::SdlSetClipboardUtf8(utf8));
  // The desktop gives the text back once this program owns the clipboard (an earlier test's
  // owner may still be answering for a moment).
  std::string back;
  for (int i = 0; i < 100 && back.find(reinterpret_cast<const char*>(u8"粘贴的中文")) == std::string::npos; ++i) {
    if (i > 0) usleep(100 * 1000);
    back.clear();
    win::SdlReadClipboardUtf8(&back);
  }
  ASSERT_NE(back.find(reinterpret_cast<const char*>(u8"粘贴的中文")), std::string::npos) << back;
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
  for (char c : std::string("第一段\r第二段 end")) doc->GetCaret().GetCurArea()->OnChar(static_cast<BYTE>(c));
  doc->GetTyping().SetEditAnchor(0);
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

// Large texts come from another program by incremental transfer, in pieces; every piece is
// read, and the whole text is pasted (the earlier clipboard content never stands in for it).
TEST_F(ClipboardSdlTest, LargeChineseTextFromAnotherProgramIsPastedWhole) {
  for (size_t nSize : {size_t{2} << 20, size_t{20} << 20}) {
    SCOPED_TRACE(nSize);
    PutText("earlier copy");
    const std::string utf8 = ChineseLines(nSize);
    const std::string path = testing::TempDir() + "clipboard_sdl_large_" + std::to_string(getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << utf8;
    COtherClient xclip({"xclip", "-quiet", "-selection", "clipboard", "-i", path});
    ASSERT_TRUE(xclip.Started()) << "xclip is needed (scripts/install-deps)";
    const std::string read = WaitForDesktopText(utf8.size());
    std::remove(path.c_str());
    ASSERT_FALSE(read.empty());
    EXPECT_TRUE(read == utf8);
    if (nSize > (size_t{4} << 20)) continue;  // the program's clipboard and a paste take the same road for both

    // The program's clipboard holds all of it, as GBK with CR LF line ends.
    std::string gbk = Utf8ToGbk(utf8);
    std::string crlf;
    for (char c : gbk) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    EXPECT_TRUE(GetText() == crlf) << GetText().size() << " bytes of " << crlf.size();
    auto doc = MakeSmallDoc("");
    doc->PasteFromClipboard();
    std::string body = gbk;
    for (char& c : body)
      if (c == '\n') c = '\r';
    body += '\r';  // the document's own end
    EXPECT_TRUE(Text(*doc) == body) << Text(*doc).size() << " bytes of " << body.size();
  }
}

// An owner that never answers: the paste says so, and nothing else is pasted in its place.
TEST_F(ClipboardSdlTest, TextThatCannotBeHadIsReportedAndNothingIsPasted) {
  PutText("earlier copy");
  const char* kSilentOwner =
      "import ctypes, time\n"
      "x = ctypes.CDLL('libX11.so.6')\n"
      "x.XOpenDisplay.restype = ctypes.c_void_p\n"
      "x.XDefaultRootWindow.restype = ctypes.c_ulong\n"
      "x.XCreateSimpleWindow.restype = ctypes.c_ulong\n"
      "x.XInternAtom.restype = ctypes.c_ulong\n"
      "d = ctypes.c_void_p(x.XOpenDisplay(None))\n"
      "w = x.XCreateSimpleWindow(d, ctypes.c_ulong(x.XDefaultRootWindow(d)), 0, 0, 1, 1, 0, 0, 0)\n"
      "x.XSetSelectionOwner(d, ctypes.c_ulong(x.XInternAtom(d, b'CLIPBOARD', 0)), ctypes.c_ulong(w), 0)\n"
      "x.XSync(d, 0)\n"
      "time.sleep(60)\n";
  COtherClient silent({"python3", "-c", kSilentOwner});
  ASSERT_TRUE(silent.Started());
  std::string text;
  SystemTextRead read = SystemTextRead::kText;
  // Until the silent owner has the clipboard: before, the earlier copy is read (or, between
  // the two owners, nothing).
  for (int i = 0; i < 100 && read != SystemTextRead::kUnavailable; ++i) {
    usleep(100 * 1000);
    read = win::SdlReadClipboardUtf8(&text);
  }
  ASSERT_EQ(read, SystemTextRead::kUnavailable);

  CMessageBoxRecorder boxes;
  auto doc = MakeSmallDoc("");
  doc->PasteFromClipboard();
  EXPECT_EQ(Text(*doc), "\r");
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "剪贴板上的内容无法取得：提供它的程序没有交出内容。没有粘贴任何内容。");
}

}  // namespace

}  // namespace clipboard_sdl_test
