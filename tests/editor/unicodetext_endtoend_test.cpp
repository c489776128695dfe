// Text with characters the document cannot hold (GBK lacks ², ₁, ˈ …) in the running editor,
// headless: pasted from another program with 粘贴, or typed through the input method into the
// document, it goes in only after the message that names those characters: 确定 inserts it
// with "?" in their place, 取消 inserts nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app_fixture.h"
#include "editor/pelmoraprogview.h"
#include "platform/app/afxids.h"
#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/win/backend.h"
#include "platform/win/clipboard.h"
#include "tests/support/platform/app/harness.h"

namespace unicodetext_endtoend_test {

namespace {

using editortest::AppTest;
using editortest::BodyOf;

// Unicode text as another program leaves it on the clipboard.
void PutUnicodeText(const std::u16string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const std::u16string withNul = text + u'\0';
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, withNul.size() * sizeof(char16_t));
  ASSERT_NE(h, nullptr);
  std::memcpy(GlobalLock(h), withNul.data(), withNul.size() * sizeof(char16_t));
  GlobalUnlock(h);
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, h), nullptr);
  CloseClipboard();
}

class UnicodeTextTest : public AppTest {};

TEST_F(UnicodeTextTest, PastedOrTypedTextWithCharactersGbkLacksGoesInOnlyAfterTheMessage) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  View()->SetFocus();
  struct Case {
    const char* what;
    bool bPaste;
    std::u16string text;
    int answer;
    std::string added;
  };
  const Case cases[] = {
      {"pasted kg/m and a cubed sign, 确定", true, u"kg/m\u00B3", IDOK, "kg/m?"},
      {"pasted R and a subscript one, 取消", true, u"R\u2081", IDCANCEL, ""},
      {"typed a phonetic word, 确定", false, u"/\u02C8bju\u02D0t\u026Afl/", IDOK, "/?bju?t?fl/"},
      {"typed a half, 取消", false, u"\u00BD", IDCANCEL, ""},
  };
  std::string body = BodyOf(Engine());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t nBoxes = apptest::MessageBoxes().Count();
    apptest::AnswerNextMessageBox(c.answer);
    if (c.bPaste) {
      PutUnicodeText(c.text);
      Command(ID_EDIT_PASTE);
    } else {
      std::string utf8(WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(c.text.data()), (int)c.text.size(),
                                           nullptr, 0, nullptr, nullptr),
                       '\0');
      WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(c.text.data()), (int)c.text.size(), utf8.data(),
                          (int)utf8.size(), nullptr, nullptr);
      win::InjectUnicodeText(utf8);
      apptest::RunIdle();
    }
    ASSERT_EQ(apptest::MessageBoxes().Count(), nBoxes + 1);
    EXPECT_NE(apptest::MessageBoxes().Last().text.find("U+"), std::string::npos);
    body += c.added;
    EXPECT_EQ(BodyOf(Engine()), body);
  }
  ExpectRoundTrip(Engine(), "unicode_text_lacks.svf");
}

}  // namespace
}  // namespace unicodetext_endtoend_test
