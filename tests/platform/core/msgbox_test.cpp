/*
 * Checks the recorder that stands in for message boxes: while one is alive, each box is stored and
 * answered at once, from the queued answers first and then with its default button. Recorders
 * nest, and destroying the inner one hands boxes back to the outer.
 */
#include <gtest/gtest.h>

#include "platform/core/msgbox.h"
#include "platform/core/strings_table.h"

namespace msgbox_test {

namespace {

TEST(MessageBoxRecorderTest, RecordsEveryBoxAndAnswersFromTheScript) {
  CMessageBoxRecorder rec;
  rec.QueueAnswer(IDNO);
  rec.QueueAnswer(IDCANCEL);
  // Not a real window; the value is only recorded and compared.
  HWND owner = (HWND)(ULONG_PTR)0x1234;
  EXPECT_EQ(MessageBoxA(owner, "保存修改吗？", "TAVERIX", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  // This box has only an OK button, yet the queued IDCANCEL is returned: answers are not checked
  // against the buttons.
  EXPECT_EQ(AfxMessageBox("请指定后缀名为.RTF的文件。"), IDCANCEL);
  EXPECT_EQ(AfxMessageBox("third", MB_OKCANCEL), IDOK);  // script used up: the default button

  ASSERT_EQ(rec.Count(), 3u);
  const auto& b = rec.Boxes();
  EXPECT_EQ(b[0].hWnd, owner);
  EXPECT_EQ(b[0].text, "保存修改吗？");
  EXPECT_EQ(b[0].caption, "TAVERIX");
  EXPECT_EQ(b[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(b[0].answer, IDNO);
  EXPECT_EQ(b[1].text, "请指定后缀名为.RTF的文件。");
  EXPECT_EQ(b[1].caption, std::string(AfxGetMessageBoxCaption()));
  EXPECT_EQ(b[1].type, MB_OK);
  EXPECT_EQ(rec.Last().answer, IDOK);
  EXPECT_EQ(rec.PendingAnswers(), 0u);
}

TEST(MessageBoxRecorderTest, UnscriptedBoxesAnswerWithTheirDefaultButton) {
  CMessageBoxRecorder rec;
  struct {
    UINT type;
    int want;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY},
  };
  // MB_DEFBUTTON2 picks the second button of the set, so Yes/No answers IDNO; without such a flag
  // the first button answers.
  for (const auto& c : cases) EXPECT_EQ(MessageBoxA(nullptr, "x", "y", c.type), c.want) << std::hex << c.type;
  EXPECT_EQ(rec.Count(), std::size(cases));
}

TEST(MessageBoxRecorderTest, RecordersNestAndRestoreThePreviousHook) {
  CMessageBoxRecorder outer;
  outer.QueueAnswer(IDRETRY);
  {
    CMessageBoxRecorder inner;
    inner.QueueAnswer(IDIGNORE);
    EXPECT_EQ(MessageBoxA(nullptr, "inner", nullptr, MB_ABORTRETRYIGNORE), IDIGNORE);
    EXPECT_EQ(inner.Count(), 1u);
    EXPECT_EQ(inner.Last().caption, "错误");  // a box without a caption says "error"
  }
  // The inner box must neither be counted here nor use up the queued IDRETRY.
  EXPECT_EQ(outer.Count(), 0u);
  EXPECT_EQ(MessageBoxA(nullptr, "outer", "c", MB_ABORTRETRYIGNORE), IDRETRY);
  EXPECT_EQ(outer.Count(), 1u);
  EXPECT_EQ(outer.Last().text, "outer");
}

TEST(MessageBoxRecorderTest, PromptsByIdComeFromTheStringTable) {
  static const StringTableEntry table[] = {{101, "OLE initialization failed."}};
  AfxSetStringTable(table, 1);
  CMessageBoxRecorder rec;
  AfxMessageBox(101, MB_ICONSTOP);
  // Removed before the checks, so that a failed ASSERT cannot leave the table installed for later
  // tests.
  AfxSetStringTable(nullptr, 0);
  ASSERT_EQ(rec.Count(), 1u);
  EXPECT_EQ(rec.Last().text, "OLE initialization failed.");
  EXPECT_EQ(rec.Last().type, MB_ICONSTOP);
}

}  // namespace

}  // namespace msgbox_test
