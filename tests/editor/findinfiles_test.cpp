// Find in files: the search over generated documents, the result document with its header,
// numbered file lines and excerpts (fonts, paragraph formats, embedded objects), the find
// dialog's pattern editing and keys, and Cancel in either dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "editor/editordialogs.h"
#include "editor/enginefacade.h"
#include "editor/findinfiles.h"
#include "editor/findinfilesresultpelmora.h"
#include "editor/findobjectdialog.h"
#include "engine/docfile.h"
#include "engine/findpattern.h"
#include "objects/geometry/picture.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/objects/geometry/picture_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace findinfiles_test {

using namespace editortest;
namespace {

const std::string kPattern = "\xB9\xD8\xBC\xFC";  // 关键
const std::string kTitle = "\xB1\xEA\xCC\xE2";     // 标题
const std::string kPicture = "\xCD\xBC";           // 图

class FindInFilesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(Start());
  }

  // A body whose hundredth byte is the second half of 关: a bold title paragraph, then a
  // centred paragraph of 94 x and the pattern.
  std::string LongDocument() {
    auto doc = fmttest::NewDoc();
    CParaDescr centred(*doc->GetParaDescr(0));
    centred.m_nAlign = 1;
    const WORD nCentred = (WORD)doc->FindOrAddParaDescr(centred, TRUE);
    fmttest::SetBody(*doc, {{kTitle, 0}, {std::string(94, 'x') + kPattern + " and more text after it", nCentred}});
    fmttest::SetFonts(*doc, 0, 4, fmttest::FontWith(*doc, 700));
    const std::string path = Path("long.svf");
    EXPECT_TRUE(SaveDocumentFile(*doc, path.c_str()));
    return path;
  }

  // A short body with a picture between 图 and the pattern.
  std::string PictureDocument() {
    auto doc = fmttest::NewDoc();
    fmttest::SetBody(*doc, {{kPicture + kPattern, 0}});
    auto* pPicture = new CDrawObject_Geometry_Picture(4, 1000, 800);
    const picturetest::Bytes png = picturetest::MakePicture(40, 30);
    pPicture->SetExtension(".png");
    EXPECT_TRUE(pPicture->LoadFromMemory(png.data(), (DWORD)png.size()));
    pPicture->SetLayoutMode(LAYOUT_INLINE);
    doc->m_nCaret = 2;
    EXPECT_TRUE(doc->InsertObjectAtCaret(pPicture));
    const std::string path = Path("picture.svf");
    EXPECT_TRUE(SaveDocumentFile(*doc, path.c_str()));
    return path;
  }

  // The pattern as the find dialog leaves it.
  static void SetPattern(const std::string& text) {
    g_FindPattern.GetView().SetClientRect(CRect(0, 0, 300, 60));
    g_FindPattern.InitNewDocument();
    g_FindPattern.RecalcLayout();
    fmttest::SetBody(g_FindPattern, {{text, 0}});
  }

  std::vector<std::string> Folder() {
    return {LongDocument(), WriteDocument("none.svf", "nothing here"), WriteDamaged("damaged.svf"),
            PictureDocument(), WriteDocument("short.svf", "ab" + kPattern)};
  }
};

int Search(const std::vector<std::string>& paths) {
  CStringArray a;
  for (const std::string& p : paths) a.Add(CString(p.c_str()));
  return SearchFilesForPattern(a);
}

TEST_F(FindInFilesTest, ResultListsTheHitsWithTheirBeginnings) {
  const std::vector<std::string> files = Folder();
  SetPattern(kPattern);
  apptest::MessageBoxes().Clear();
  ASSERT_EQ(3, Search(files));
  EXPECT_EQ(1, g_bHasFindPattern);
  EXPECT_EQ(0, g_nFindScope);

  // The damaged file was reported and skipped.
  ASSERT_EQ(1u, apptest::MessageBoxes().Count());
  EXPECT_NE(std::string::npos, apptest::MessageBoxes().Last().text.find("damaged.svf"));

  auto* pResult = DYNAMIC_DOWNCAST(CFindInFilesResultPelmora, g_pFindResultEngine);
  ASSERT_NE(nullptr, pResult);
  const std::string first = "\xD7\xDC\xBC\xC6\xB2\xE9\xB5\xBD" "3" "\xB8\xF6\xC2\xFA\xD7\xE3\xCC\xF5\xBC\xFE\xB5\xC4"
                            "\xCE\xC4\xBC\xFE\xA3\xBA";  // 总计查到3个满足条件的文件：
  const std::string file = "\xCE\xC4\xBC\xFE";          // 文件
  const std::string expected = first + "\r1. " + file + files[0] + "\r" + kTitle + "\r" + std::string(94, 'x') +
                               "\r" + "\r2. " + file + files[3] + "\r" + kPicture + " " + kPattern + "\r" +
                               "\r3. " + file + files[4] + "\r" + "ab" + kPattern + "\r";
  EXPECT_EQ(expected, BodyOf(pResult));
  EXPECT_EQ(0, pResult->m_nCaret);

  // Fonts: the excerpt's bold title keeps its weight; the result's own lines are in font 0.
  const size_t nTitle = expected.find(kTitle);
  const CFontDescr* pTitleFont = pResult->GetFontDescr(pResult->m_arrAttr[(int)nTitle]);
  ASSERT_NE(nullptr, pTitleFont);
  EXPECT_EQ(700, pTitleFont->m_lf.lfWeight);
  EXPECT_EQ(ATTR_TRAIL_BYTE, pResult->m_arrAttr[(int)nTitle + 1]);
  // The result's own lines are in font 0, their Chinese characters whole.
  EXPECT_EQ(0, pResult->m_arrAttr[0]);
  EXPECT_EQ(ATTR_TRAIL_BYTE, pResult->m_arrAttr[1]);
  const int nFileWord = (int)expected.find(file);
  EXPECT_EQ(0, pResult->m_arrAttr[nFileWord]);
  EXPECT_EQ(ATTR_TRAIL_BYTE, pResult->m_arrAttr[nFileWord + 1]);
  EXPECT_NE(700, pResult->GetFontDescr(pResult->m_arrAttr[(int)nTitle + 5])->m_lf.lfWeight);

  // Paragraph formats: the x paragraph stays centred, the title paragraph does not.
  const int nXs = (int)expected.find("xxxx");
  const int nRun = pResult->ParagraphFromPosition(nXs);
  const CParaDescr* pCentred = pResult->GetParaDescrOfFormat(pResult->m_arrRunFormat[nRun]);
  ASSERT_NE(nullptr, pCentred);
  EXPECT_EQ(1, pCentred->m_nAlign);
  const CParaDescr* pTitlePara = pResult->GetParaDescrOfFormat(
      pResult->m_arrRunFormat[pResult->ParagraphFromPosition((int)nTitle)]);
  ASSERT_NE(nullptr, pTitlePara);
  EXPECT_NE(1, pTitlePara->m_nAlign);

  // The picture moved into the result: its placeholder names it.
  const int nPlaceholder = (int)expected.find(kPicture + " ") + 2;
  const WORD w = pResult->m_arrAttr[nPlaceholder];
  ASSERT_GE(w, ATTR_OBJECT);
  auto* pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(pResult->GetObjectAt(nPlaceholder));
  ASSERT_NE(nullptr, pPicture);
  EXPECT_EQ(pResult, pPicture->m_pParent);
  EXPECT_EQ(1, pResult->m_arrObjects.GetSize());
  ExpectRoundTrip(pResult, "result");
}

TEST_F(FindInFilesTest, ExcerptEndsFollowTheBodyLength) {
  struct Case {
    std::string body;  // without the closing paragraph mark
    int end;
  };
  const Case cases[] = {
      {"", 0},
      {"a", 1},
      {std::string(99, 'a'), 99},   // 100 bytes with the mark
      {std::string(100, 'a'), 100}, // 101 bytes: the first 100
      {std::string(99, 'a') + kPattern, 99},   // byte 100 ends 关
      {std::string(98, 'a') + kPattern, 100},  // byte 100 begins 键
  };
  for (const Case& c : cases) {
    auto doc = fmttest::NewDoc();
    fmttest::SetBody(*doc, {{c.body, 0}});
    EXPECT_EQ(c.end, GetExcerptEnd(doc.get())) << c.body.size();
  }
}

TEST_F(FindInFilesTest, CancelInEitherDialogKeepsThePreviousResult) {
  const std::vector<std::string> files = Folder();
  SetPattern(kPattern);
  ASSERT_EQ(3, Search(files));
  CPelmora* pPrevious = g_pFindResultEngine;
  g_bHasFindPattern = 0;
  g_nFindScope = 2;

  // The file dialog cancelled.
  openAnswers.clear();
  FindInFiles();
  EXPECT_EQ(pPrevious, g_pFindResultEngine);
  // The find dialog cancelled.
  openAnswers = {{files[4]}};
  apptest::AnswerNextDialog(IDCANCEL);
  FindInFiles();
  apptest::RunIdle();
  EXPECT_EQ(pPrevious, g_pFindResultEngine);
  EXPECT_EQ(0, g_bHasFindPattern);
  EXPECT_EQ(2, g_nFindScope);
}

TEST_F(FindInFilesTest, WholeCommandShowsTheResultDialog) {
  const std::vector<std::string> files = Folder();
  SetPattern(kPattern);
  openAnswers = {files};
  bool shown = false;
  apptest::OnNextModal([](CWnd* pActive) {
    // The find dialog: the pattern as it was left.
    EXPECT_EQ(kPattern, BodyOf(&g_FindPattern));
    pActive->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  apptest::OnNextModal([&shown](CWnd* pActive) {
    shown = true;
    char caption[64] = {};
    ::GetWindowTextA(pActive->m_hWnd, caption, sizeof caption);
    EXPECT_STREQ("查询结果", caption);
    CWnd* pResultWnd = pActive->GetDlgItem(IDC_ENGINE_WINDOW);
    ASSERT_NE(nullptr, pResultWnd);
    EXPECT_EQ(pResultWnd, g_pFindResultEngine->GetView().GetOwner());
    EXPECT_FALSE(g_pFindResultEngine->GetView().GetClientRect().IsRectEmpty());
    EXPECT_TRUE(pResultWnd->GetStyle() & WS_VSCROLL);
    // Scrolling: a line down moves 16 pixels, within the range the text gives.
    int nMin = 0, nMax = 0;
    pResultWnd->GetScrollRange(SB_VERT, &nMin, &nMax);
    EXPECT_GT(nMax, 0);
    pResultWnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(16, g_pFindResultEngine->GetView().GetVScroll());
    pResultWnd->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(0, g_pFindResultEngine->GetView().GetVScroll());
    pResultWnd->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(0, g_pFindResultEngine->GetView().GetVScroll());
    // Half a window a page, never past the range; other codes keep the offset.
    const int nHalf = g_pFindResultEngine->GetView().GetClientRect().Height() / 2;
    pResultWnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(std::min(nHalf, nMax), g_pFindResultEngine->GetView().GetVScroll());
    EXPECT_EQ(g_pFindResultEngine->GetView().GetVScroll(), pResultWnd->GetScrollPos(SB_VERT));
    for (int i = 0; i < 20; ++i) pResultWnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(nMax, g_pFindResultEngine->GetView().GetVScroll());
    pResultWnd->SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(nMax, g_pFindResultEngine->GetView().GetVScroll());
    for (int i = 0; i < 20; ++i) pResultWnd->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(0, g_pFindResultEngine->GetView().GetVScroll());
    pResultWnd->UpdateWindow();
    HeadlessRunUntilIdle();
    HeadlessSaveWindowPng(pActive->m_hWnd,
                          (std::string(TAVERIX_TEST_OUTPUT) + "/editor_find_in_files_result.png").c_str());
    pActive->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  apptest::PostCommand(ID_FIND_IN_FILES);
  EXPECT_TRUE(shown);
  ASSERT_NE(nullptr, g_pFindResultEngine);
  EXPECT_EQ(nullptr, g_pFindResultEngine->GetView().GetOwner());
}

// Steps run one per idle wait of the dialog's own loop, so that keys go through the dialog's
// message handling as they do for the user.
void Steps(std::vector<std::function<void()>> steps) {
  if (steps.empty()) return;
  HeadlessOnIdle([steps](int) mutable {
    std::function<void()> first = steps.front();
    steps.erase(steps.begin());
    first();
    Steps(steps);
  });
}

void EndActiveDialog(int nID) {
  HWND hDlg = ::GetActiveWindow();
  ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

TEST_F(FindInFilesTest, SecondOpeningOfTheFindDialogShowsAndEditsThePattern) {
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    apptest::OnNextModal([opening](CWnd* pActive) {
      CWnd* pPatternWnd = pActive->GetDlgItem(IDC_ENGINE_WINDOW);
      ASSERT_NE(nullptr, pPatternWnd);
      // The pattern paints into and takes keys from this dialog's window.
      EXPECT_EQ(pPatternWnd, g_FindPattern.GetView().GetOwner());
      EXPECT_EQ(pPatternWnd->m_hWnd, ::GetFocus());
      HeadlessType(opening == 0 ? "ab" : "c");
      HeadlessKeyPress(VK_BACK);
      HeadlessType("d");
      Steps({[] {}, [] { EndActiveDialog(IDOK); }});
    });
    int nDirection = 1;
    EXPECT_TRUE(CEditorDialogs::Instance().RunFindDialog(nullptr, nDirection));
    EXPECT_EQ(1, nDirection);
    EXPECT_EQ(nullptr, g_FindPattern.GetView().GetOwner());
  }
  // Each key reached the pattern once, in both openings ("ab", Backspace, "d", then "c" in
  // place of "ad", which the second opening shows selected, Backspace, "d").
  EXPECT_EQ("d", BodyOf(&g_FindPattern));
  ExpectRoundTrip(&g_FindPattern, "pattern");
}

TEST_F(FindInFilesTest, CtrlCInThePatternCopiesFromThePattern) {
  // The open document holds other text, selected.
  CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, app->m_pMainWnd);
  CView* pView = pFrame->MDIGetActive()->GetActiveView();
  for (char c : std::string("document")) pView->SendMessage(WM_CHAR, (BYTE)c, 1);
  static_cast<CPelmoraProgDoc*>(pView->GetDocument())->m_pEngine->SelectAll();
  apptest::OnNextModal([](CWnd*) {
    HeadlessType("pattern");
    Steps({[] {},
           [] {
             g_FindPattern.SelectAll();
             HeadlessKeyDown(VK_CONTROL);
             HeadlessKeyPress('C');
             HeadlessKeyUp(VK_CONTROL);
           },
           [] {}, [] { EndActiveDialog(IDCANCEL); }});
  });
  int nDirection = 0;
  EXPECT_FALSE(CEditorDialogs::Instance().RunFindDialog(nullptr, nDirection));
  std::string copied;
  ASSERT_TRUE(OpenClipboard(nullptr));
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    copied = static_cast<const char*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  EXPECT_EQ("pattern", copied);
  // Ctrl+C made no character in the pattern.
  EXPECT_EQ("pattern", BodyOf(&g_FindPattern));
}

}  // namespace

}  // namespace findinfiles_test
