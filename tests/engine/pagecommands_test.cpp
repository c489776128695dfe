// The document-level commands with their dialogs scripted: the page setup (recorded and laid
// out only on change, landscape stored as the page lies and printed so), the page-number
// field's place, the table of contents (each entry with its own heading's page, also in a
// reopened file; no entries; the rebuild of heading numbering) and the slide settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/tolvex.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/printer.h"
#include "objects/geometry/headerfooterbox.h"
#include "objects/table/expressionobject.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"

namespace pagecommands_test {
namespace {

class PageCommandsTest : public mousetest::MouseTest {
 protected:
  void TearDown() override {
    EXPECT_MODEL_VALID(E());
    MouseTest::TearDown();
  }

  std::string Text() { return std::string(E().m_strText.str()); }
  void Type(const std::string& s) {
    for (char c : s) E().OnChar((BYTE)c, 1, 0);
  }
  // Three headings of level 0, each on a page of its own, and the caret at the end.
  void MakeHeadingsOnThreePages() {
    SetText("\r");
    E().GetStyles().LevelItems()[0].m_nKind = 0;
    E().GetStyles().ContentItems()[0].m_nKind = 0;
    E().GetStyles().ContentItems()[0].m_bShowPageNumber = 1;
    Type("Alpha\rtext\r");
    E().InsertPageBreak();
    Type("Beta\rtext\r");
    E().InsertPageBreak();
    Type("Gamma\rtext");
    // One run per paragraph: the headings in level 0, the rest plain.
    const std::string text = Text();
    E().m_arrRunFormat.RemoveAll();
    E().m_arrRunEnd.RemoveAll();
    for (size_t nStart = 0; nStart < text.size();) {
      const size_t nEnd = text.find('\r', nStart) + 1;
      const bool bHeading = text[nStart] == 'A' || (text[nStart] == '\x0c' && text[nStart + 1] != 't');
      E().m_arrRunFormat.Add(bHeading ? (WORD)PARA_FORMAT_HEADING_BASE : (WORD)0);
      E().m_arrRunEnd.Add((LONG)nEnd);
      nStart = nEnd;
    }
    E().LayoutLines(-1000000, 0);
    E().m_nCaret = E().GetTextLength() - 1;
  }
  // The pages the contents entries show, line by line.
  static std::vector<int> EntryPages(const CPelmora& engine) {
    std::vector<int> pages;
    for (int l = 0; l < engine.GetLineCount(); ++l) {
      const int nPage = engine.GetLayoutHost().GetContentsEntryPage(l);
      if (nPage >= 0) pages.push_back(nPage);
    }
    return pages;
  }

  enginetest::ScriptedDialogs m_dialogs;
  CMessageBoxRecorder m_boxes;
};

// ---- Page setup ----

TEST_F(PageCommandsTest, PageSetupConfirmedUnchangedRecordsNothingAndLaysNothingOut) {
  SetText("abc\r");
  E().SetLineHeight(0, 12345);  // a layout would measure the line again
  const int nRecords = (int)E().GetUndo().GetCount();
  E().nModified = 0;
  m_dialogs.pageSetup = [](tagPageSetupValues&) { return TRUE; };
  E().OnPageSetup();
  EXPECT_EQ(nRecords, (int)E().GetUndo().GetCount());
  EXPECT_EQ(12345, E().GetLineHeight(0));
  EXPECT_EQ(0, E().nModified);
}

TEST_F(PageCommandsTest, LandscapeSwapsTheStoredSizeTheDialogShowsTheUprightPaperAndUndoRestores) {
  SetText("abc\r");
  const LONG w = E().GetPageSetup().GetPageWidth();
  const LONG h = E().GetPageSetup().GetPageHeight();
  ASSERT_LT(w, h);
  m_dialogs.pageSetup = [&](tagPageSetupValues& s) {
    EXPECT_EQ(w, s.nWidth);
    EXPECT_EQ(h, s.nHeight);
    s.bLandscape = TRUE;
    return TRUE;
  };
  E().OnPageSetup();
  EXPECT_EQ(h, E().GetPageSetup().GetPageWidth());
  EXPECT_EQ(w, E().GetPageSetup().GetPageHeight());
  EXPECT_EQ(1, E().GetPageSetup().GetLandscape());
  // Shown again: still the upright paper.
  tagPageSetupValues shown;
  m_dialogs.pageSetup = [&](tagPageSetupValues& s) {
    shown = s;
    return FALSE;
  };
  E().OnPageSetup();
  EXPECT_EQ(w, shown.nWidth);
  EXPECT_EQ(h, shown.nHeight);
  EXPECT_TRUE(shown.bLandscape);
  E().SetLineHeight(0, 12345);
  E().UndoLastGroup();
  EXPECT_EQ(w, E().GetPageSetup().GetPageWidth());
  EXPECT_EQ(h, E().GetPageSetup().GetPageHeight());
  EXPECT_EQ(0, E().GetPageSetup().GetLandscape());
  EXPECT_NE(12345, E().GetLineHeight(0)) << "undo lays the document out again";
}

TEST_F(PageCommandsTest, ThePrinterTakesTheOrientationAndThePagesOwnSizeForUserSizesAndSlides) {
  struct Case {
    const char* name;
    BYTE nPaperCode;
    LONG nWidth;  // the stored page, 0.01 mm
    LONG nHeight;
    BYTE bLandscape;
  };
  const Case cases[] = {
      {"A4 landscape", PAPER_A4, 29700, 21000, 1},
      {"user size", PAPER_USER_SIZE, 15000, 10000, 1},
      {"slide", PAPER_SLIDE, 25400, 19050, 1},
      {"user size upright", PAPER_USER_SIZE, 10000, 16000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    E().GetPageSetup().SetPaperCode(c.nPaperCode);
    E().GetPageSetup().SetPageWidth(c.nWidth);
    E().GetPageSetup().SetPageHeight(c.nHeight);
    E().GetPageSetup().SetLandscape(c.bLandscape);
    CPrintInfo info;
    HGLOBAL hMode = nullptr;
    HGLOBAL hNames = nullptr;
    ASSERT_TRUE(AfxGetPrinterSetup(gdi::PdfPrinterName(), &hMode, &hNames));
    info.m_pPD->m_pd.hDevMode = hMode;
    info.m_pPD->m_pd.hDevNames = hNames;
    ASSERT_TRUE(E().PreparePrinterDC(&info));
    HDC hdc = info.m_pPD->m_pd.hDC;
    ASSERT_NE(nullptr, hdc);
    const double dpi = GetDeviceCaps(hdc, LOGPIXELSX);
    const double wmm = GetDeviceCaps(hdc, PHYSICALWIDTH) * 25.4 / dpi;
    const double hmm = GetDeviceCaps(hdc, PHYSICALHEIGHT) * 25.4 / dpi;
    EXPECT_NEAR(c.nWidth / 100.0, wmm, 1.0);
    EXPECT_NEAR(c.nHeight / 100.0, hmm, 1.0);
    EXPECT_EQ(1u, info.m_nNumPreviewPages);
    info.m_pPD->m_pd.hDevMode = nullptr;
    info.m_pPD->m_pd.hDevNames = nullptr;
    GlobalFree(hMode);
    GlobalFree(hNames);
  }
  // Without printer blocks there is nothing to prepare.
  CPrintInfo none;
  EXPECT_FALSE(E().PreparePrinterDC(&none));
}

// ---- Columns ----

TEST_F(PageCommandsTest, ColumnsChosenInTheDialogLayTheCaretsSectionOutAndOneColumnOfOneDoesNothing) {
  SetText("one two three four five six seven\r");
  E().m_nCaret = 3;
  m_dialogs.columns = [](tagColumnsValues& v) {
    EXPECT_EQ(1, v.nColumns);
    v.nColumns = 2;
    v.layout.AddColumn(7000, 0);
    v.layout.AddColumn(7000, 1000);
    v.nAction = 0;
    return TRUE;
  };
  E().OnColumns();
  const CColumnAreaInfo* pInfo = E().GetColumnInfo(0);
  ASSERT_NE(nullptr, pInfo);
  EXPECT_EQ(2, pInfo->GetColumnCount());
  // Selected objects and other areas than the body leave the columns alone.
  m_dialogs.nRuns = 0;
  E().GetSelection().SetSelected(AddRect(CPoint(1000, 1000)));
  E().OnColumns();
  EXPECT_EQ(0, m_dialogs.nRuns);
  E().GetSelection().SetSelected(nullptr);
}

// Two columns chosen for a selected paragraph longer than a page of columns: the paragraph
// stays whole in its section, from the first column into the second and on into the next
// page's columns; the paragraphs around it stay in one column, and a whole layout moves nothing.
TEST_F(PageCommandsTest, TwoColumnsOnALongSelectedParagraphKeepItWholeInTheColumns) {
  std::string paragraph;
  for (int i = 0; i < 90; ++i) paragraph += "两栏排版的长段落 a long paragraph in two columns ";
  const std::string before = "before the columns\r";
  SetText(before + paragraph + "\rafter the columns\rthe last line\r");
  const int nStart = static_cast<int>(before.size());
  const int nEnd = nStart + static_cast<int>(paragraph.size()) + 1;  // past the paragraph's mark
  E().GetTyping().SetEditAnchor(nStart + 10);
  E().m_nCaret = nEnd - 20;
  m_dialogs.columns = [](tagColumnsValues& v) {
    v.nColumns = 2;
    v.layout.AddColumn(7000, 0);
    v.layout.AddColumn(7000, 660);
    v.nAction = 0;
    return TRUE;
  };
  E().OnColumns();
  E().GetTyping().SetEditAnchor(-1);
  EXPECT_EQ(before + paragraph + "\rafter the columns\rthe last line\r", Text());

  const int nFirst = E().LineFromPosition(nStart);
  ASSERT_EQ(E().GetLineStart(nFirst), nStart);
  const int nAfter = E().LineFromPosition(nEnd);
  ASSERT_EQ(E().GetLineStart(nAfter), nEnd);
  const CColumnAreaInfo* pInfo = E().GetColumnInfo(nFirst);
  ASSERT_NE(nullptr, pInfo);
  EXPECT_EQ(2, pInfo->GetColumnCount());
  EXPECT_EQ(nullptr, E().GetColumnInfo(nFirst - 1));
  EXPECT_EQ(nullptr, E().GetColumnInfo(nAfter));
  EXPECT_EQ(0, E().GetLineColumn(nAfter));
  int nPlace = 0;  // page * 2 + column of the line before
  for (int i = nFirst; i < nAfter; ++i) {
    ASSERT_EQ(pInfo, E().GetColumnInfo(i)) << "line " << i << " left the section";
    const int nHere = E().GetPageOfLine(i) * 2 + E().GetLineColumn(i);
    ASSERT_TRUE(nHere == nPlace || nHere == nPlace + 1)
        << "line " << i << " in column " << nHere % 2 << " of page " << nHere / 2;
    nPlace = nHere;
  }
  EXPECT_GE(nPlace, 3) << "the paragraph goes on to the second column of the next page";

  std::vector<LONG> lines;
  for (int i = 0; i < E().GetLineCount(); ++i)
    lines.insert(lines.end(), {E().GetLineEnd(i), E().GetLineTop(i), (LONG)E().GetLineColumn(i)});
  E().LayoutLines(-1000000, 0);
  std::vector<LONG> whole;
  for (int i = 0; i < E().GetLineCount(); ++i)
    whole.insert(whole.end(), {E().GetLineEnd(i), E().GetLineTop(i), (LONG)E().GetLineColumn(i)});
  EXPECT_EQ(lines, whole) << "a whole layout moves no line";
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "longcolumns");
}

// ---- Page numbers ----

TEST_F(PageCommandsTest, APageNumberGoesOnlyIntoAHeaderOrFooterBox) {
  SetText("abc\r");
  E().m_nCaret = 1;
  E().OnInsertPageNumber();
  ASSERT_EQ(1u, m_boxes.Count());
  EXPECT_EQ("只能在页眉页脚框中加入页码", m_boxes.Last().text);
  EXPECT_EQ("abc\r", Text());
  EXPECT_EQ(0, m_dialogs.nRuns);
}

TEST_F(PageCommandsTest, APageNumberGoesInAtTheCaretOfAHeaderBoxAndIsUndoneAndStored) {
  SetText("abc\r");
  auto* pBox = floatframetest::AddFrame<CDrawObject_Geometry_HeaderFooterBox>(E(), 1000, 1000);
  CParaPaibanArea* pArea = pBox->GetArea();
  E().SetCurrentArea(pArea);
  for (char c : std::string("p")) pArea->OnChar((BYTE)c);
  pArea->m_nCaret = 1;

  // Cancelled: nothing goes in (the field made for the dialog is deleted).
  m_dialogs.pageNumber = [](CDrawObject*) { return FALSE; };
  E().OnInsertPageNumber();
  EXPECT_EQ(0, pArea->m_arrObjects.GetSize());

  CDrawObject* pShown = nullptr;
  m_dialogs.pageNumber = [&](CDrawObject* pField) {
    pShown = pField;
    return TRUE;
  };
  E().OnInsertPageNumber();
  EXPECT_EQ(0u, m_boxes.Count());
  ASSERT_EQ(1, pArea->m_arrObjects.GetSize());
  CDrawObject* pField = static_cast<CDrawObject*>(pArea->m_arrObjects[0]);
  EXPECT_EQ(pShown, pField);
  EXPECT_EQ(9001, pField->GetObjectType());
  EXPECT_EQ(pArea, pField->m_pParent);
  ASSERT_NE(dynamic_cast<CPagenoInterfacialExpressionObject*>(pField), nullptr);
  EXPECT_TRUE(E().GetFontDescr(static_cast<CPagenoInterfacialExpressionObject*>(pField)->m_nFont)
                  ->IsEqual(*E().GetFontDescr(pArea->GetTextFontIndexAt(1))))
      << "the text font at the caret";
  EXPECT_EQ("p \r", std::string(pArea->m_strText.str())) << "the field's placeholder at the caret";
  EXPECT_EQ((WORD)ATTR_OBJECT, pArea->m_arrAttr[1]);
  EXPECT_EQ("abc\r", Text()) << "the body is untouched";
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "pageno");

  E().UndoLastGroup();
  EXPECT_EQ("p\r", std::string(pArea->m_strText.str()));
  EXPECT_EQ(0, pArea->m_arrObjects.GetSize());
  E().RedoNextGroup();
  EXPECT_EQ("p \r", std::string(pArea->m_strText.str()));
  EXPECT_EQ(1, pArea->m_arrObjects.GetSize());
}

// ---- Header and footer boxes ----

// Three pages whose first paragraph is a bold title in a larger size (font 1); the box command
// given with the caret in the title, the box placed by a click in page 1's bottom margin.
class HeaderBoxTest : public PageCommandsTest {
 protected:
  CDrawObject_Geometry_HeaderFooterBox* PlaceFooterFromTheTitle() {
    SetText("title\rtext\f\rpage two\f\rpage three\r");
    CFontDescr big(*E().GetFontDescr(0));
    big.m_lf.lfWeight = 700;
    big.m_nSize = 360;
    m_nBig = (WORD)E().FindOrAddFont(big, TRUE);
    for (int i = 0; i < 5; ++i) E().m_arrAttr[i] = m_nBig;
    E().LayoutLines(-1000000, 0);
    E().m_nCaret = 2;
    E().UpdateCaret();
    EXPECT_EQ(m_nBig, E().GetTyping().GetTypingFont());
    OnConstructionCommand(&E(), 40905);
    Click(ClientOf(CPoint(3000, E().GetPageHeight() - 4500)));
    auto* pBox = dynamic_cast<CDrawObject_Geometry_HeaderFooterBox*>(
        E().m_arrFrontObjects[E().m_arrFrontObjects.GetSize() - 1]);
    EXPECT_NE(pBox, nullptr);
    return pBox;
  }
  // Scrolls the window to a document y (a little below the window's top).
  void Show(int y) { E().GetView().SetVScroll(std::max(0, (int)E().DocToCanvas(CPoint(0, y)).y - 300)); }

  WORD m_nBig = 0;
};

TEST_F(HeaderBoxTest, ANewBoxTypesInTheBodyFormatAndTypingAtItsStartTakesTheFormatOfItsText) {
  auto* pBox = PlaceFooterFromTheTitle();
  ASSERT_NE(pBox, nullptr);
  CParaPaibanArea* pArea = pBox->GetArea();
  ASSERT_EQ(E().GetCurrentArea(), pArea);
  Type("ab");
  EXPECT_EQ("ab\r", std::string(pArea->m_strText.str()));
  EXPECT_EQ(fmttest::Attrs(*pArea), "0,0,0,") << "the body's own format, not the title's";

  // The box's text made bold and large, then back to the body size and normal weight; a
  // character typed at the text's start takes that format, as the format bar shows it.
  for (int i = 0; i < 2; ++i) pArea->m_arrAttr[i] = m_nBig;
  pArea->m_nCaret = 2;
  E().UpdateCaret();
  E().GetTyping().SetEditAnchor(0);
  E().ApplyCharFormat(FONT_ATTR_SIZE, nullptr, 210);
  E().ApplyCharFormat(FONT_ATTR_BOLD);
  const WORD nNow = pArea->m_arrAttr[0];
  EXPECT_EQ(210, E().GetFontDescr(nNow)->m_nSize);
  EXPECT_EQ(400, E().GetFontDescr(nNow)->m_lf.lfWeight);
  E().OnKeyDown(VK_HOME, 1, 0);
  ASSERT_EQ(0, pArea->m_nCaret);
  Type("c");
  EXPECT_EQ("cab\r", std::string(pArea->m_strText.str()));
  EXPECT_EQ(nNow, pArea->m_arrAttr[0]);

  E().SetCurrentArea(&E());
  E().LayoutLines(-1000000, 0);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "box_format");
}

TEST_F(HeaderBoxTest, AClickInAnyPagesCopyOfAFooterEditsItsTextAndLeavesTheFileAsItWas) {
  auto* pBox = PlaceFooterFromTheTitle();
  ASSERT_NE(pBox, nullptr);
  Type("ab");
  CRect rc;
  pBox->GetRect(rc);
  const int nPitch = E().GetPageHeight();
  Show(rc.top);
  Click(ClientOf(CPoint(500, rc.top - 1000)));
  ASSERT_EQ(E().GetCurrentArea(), &E());
  const std::vector<BYTE> bytes = enginetest::DocumentBytes(E());

  struct Case {
    const char* name;
    int nPage;   // the page whose copy is clicked (0 its home)
    int nInBox;  // how far below the box's top: its text, or its blank part
  } cases[] = {
      {"page 2, its text", 1, 100},        {"page 1, its text", 0, 100},  {"page 2, its blank part", 1, 3000},
      {"page 3, its text", 2, 100},        {"page 1, its blank part", 0, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int nShift = c.nPage * nPitch;
    Show(rc.top + nShift);
    Click(ClientOf(CPoint(rc.left + 100, rc.top + c.nInBox + nShift)));
    EXPECT_EQ(E().GetCurrentArea(), pBox->GetArea()) << "the caret goes into the box's text";
    EXPECT_EQ(E().GetSelection().GetSelected(), nullptr) << "the box is not selected as an object";
    // Left again by a click into the body beside it.
    Click(ClientOf(CPoint(500, rc.top + nShift - 1000)));
    EXPECT_EQ(E().GetCurrentArea(), &E());
    EXPECT_TRUE(bytes == enginetest::DocumentBytes(E())) << "nothing changed, nothing saved differently";
  }
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "footer_copies");
}

// ---- Table of contents ----

TEST_F(PageCommandsTest, AContentsListOverThreePagesShowsEachHeadingsOwnPageAlsoAfterReopening) {
  MakeHeadingsOnThreePages();
  ASSERT_EQ(3, E().GetPageCount());
  m_boxes.QueueAnswer(IDYES);
  m_dialogs.contents = [](CPelmora*) { return TRUE; };
  E().OnTableOfContents(TRUE);
  ASSERT_EQ(1u, m_boxes.Count()) << "the question whether to make one here";
  ASSERT_GE(E().GetTyping().GetProtectStart(), 0);
  const std::string contents =
      Text().substr((size_t)E().GetTyping().GetProtectStart(),
                    (size_t)(E().GetTyping().GetProtectEnd() - E().GetTyping().GetProtectStart()));
  EXPECT_EQ("Alpha\rBeta\rGamma\r", contents) << "one entry per heading, without its page break";
  EXPECT_EQ((std::vector<int>{0, 1, 2}), EntryPages(E()));
  EXPECT_EQ(0, E().GetUndo().GetCount()) << "building the contents clears the history";

  const std::string path = testing::TempDir() + "contents-three-pages.svf";
  ASSERT_TRUE(SaveDocumentFile(E(), path.c_str()));
  CTolvex reopened;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reopened, path.c_str(), strError)) << strError.GetString();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), EntryPages(reopened));
}

TEST_F(PageCommandsTest, WithoutHeadingsTheContentsSayNoEntriesAndTheTypedParagraphEndStays) {
  SetText("plain text\r");
  E().GetStyles().ContentItems()[0].m_nKind = 0;
  E().m_nCaret = 5;
  m_boxes.QueueAnswer(IDYES);
  m_dialogs.contents = [](CPelmora*) { return TRUE; };
  E().OnTableOfContents(TRUE);
  ASSERT_EQ(2u, m_boxes.Count());
  EXPECT_EQ("未找到目录项！", m_boxes.Last().text);
  EXPECT_EQ("plain\r text\r", Text());
  EXPECT_LT(E().GetTyping().GetProtectStart(), 0);
}

// Contents rebuilt after the dialog takes the headings' level out of them: the old entries go,
// the box says there are none, and the pages end at the lines that are left, also after undo
// and redo.
TEST_F(PageCommandsTest, ContentsRebuiltWithNoEntriesLeftTakeTheOldEntriesOffThePages) {
  MakeHeadingsOnThreePages();
  E().m_nCaret = 0;
  m_boxes.QueueAnswer(IDYES);
  m_dialogs.contents = [](CPelmora*) { return TRUE; };
  E().OnTableOfContents(TRUE);
  ASSERT_EQ(0, E().GetTyping().GetProtectStart());
  const int nLines = E().GetLineCount();
  m_boxes.Clear();
  m_dialogs.contents = [](CPelmora* pEngine) {
    pEngine->GetStyles().ContentItems()[0].m_nKind = ITEM_KIND_UNUSED;
    return TRUE;
  };
  E().OnTableOfContents(TRUE);
  ASSERT_EQ(1u, m_boxes.Count());
  EXPECT_EQ("未找到目录项！", m_boxes.Last().text);
  EXPECT_EQ(0u, Text().find("Alpha\rtext\r")) << Text();
  EXPECT_EQ(nLines - 3, E().GetLineCount());
  EXPECT_LT(E().GetTyping().GetProtectStart(), 0);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "contents_no_entries");
  // Undone, the old entries come back onto the pages.
  E().UndoLastGroup();
  EXPECT_EQ(0u, Text().find("Alpha\rBeta\rGamma\rAlpha\rtext\r")) << Text();
  EXPECT_EQ(nLines, E().GetLineCount());
  EXPECT_MODEL_VALID(E());
  E().RedoNextGroup();
  EXPECT_EQ(0u, Text().find("Alpha\rtext\r")) << Text();
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "contents_no_entries_redone");
}

TEST_F(PageCommandsTest, HeadingNumberingRebuildsTheContentsWithoutAsking) {
  MakeHeadingsOnThreePages();
  m_boxes.QueueAnswer(IDYES);
  m_dialogs.contents = [](CPelmora*) { return TRUE; };
  E().OnTableOfContents(TRUE);
  const LONG nStart = E().GetTyping().GetProtectStart();
  ASSERT_GE(nStart, 0);
  // The first heading changes; heading numbering rebuilds the list at the same place.
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  Type("New ");
  m_boxes.Clear();
  m_dialogs.headingNumbering = [](CPelmora*) { return TRUE; };
  E().OnHeadingNumbering();
  EXPECT_EQ(0u, m_boxes.Count());
  EXPECT_EQ(nStart + 4, E().GetTyping().GetProtectStart());
  const std::string contents =
      Text().substr((size_t)E().GetTyping().GetProtectStart(),
                    (size_t)(E().GetTyping().GetProtectEnd() - E().GetTyping().GetProtectStart()));
  EXPECT_EQ(0u, contents.find("New Alpha\r"));
  EXPECT_EQ((std::vector<int>{0, 1, 2}), EntryPages(E()));
}

// Contents built between two plain paragraphs of one run: the paragraph above stays plain,
// the entries number from the first on in the contents levels' styles, and the headings after
// the contents keep their own numbers, the second level under the first ("2.1").
TEST_F(PageCommandsTest, ContentsEntriesAndHeadingsEachNumberFromTheirFirst) {
  E().InitNewDocument();
  SetText("\r");
  Type("intro\rmore\rAlpha\rtext\rBeta\rSub\rtext\rGamma\rSub\rtext");
  const std::string text = Text();
  E().m_arrRunFormat.RemoveAll();
  E().m_arrRunEnd.RemoveAll();
  for (size_t nStart = 0; nStart < text.size();) {
    const size_t nEnd = text.find('\r', nStart) + 1;
    const char c = text[nStart];
    const WORD w = c == 'S' ? (WORD)(PARA_FORMAT_HEADING_BASE + 1)
                            : (c >= 'A' && c <= 'Z' ? (WORD)PARA_FORMAT_HEADING_BASE : (WORD)0);
    if (E().m_arrRunFormat.GetSize() > 0 && E().m_arrRunFormat[E().m_arrRunFormat.GetSize() - 1] == w)
      E().m_arrRunEnd[E().m_arrRunEnd.GetSize() - 1] = (LONG)nEnd;
    else {
      E().m_arrRunFormat.Add(w);
      E().m_arrRunEnd.Add((LONG)nEnd);
    }
    nStart = nEnd;
  }
  E().GetStyles().LevelItems()[1].m_strText = "%0%#%0.0%.";
  E().GetStyles().ContentItems()[1].m_nKind = E().GetStyles().LevelItems()[1].m_nKind;
  E().GetStyles().ContentItems()[1].m_strText = "%0%#%0.0%.";
  E().LayoutLines(-1000000, 0);
  E().m_nCaret = (LONG)text.find("more");
  m_boxes.QueueAnswer(IDYES);
  m_dialogs.contents = [](CPelmora*) { return TRUE; };
  E().OnTableOfContents(TRUE);
  ASSERT_EQ(6, E().GetTyping().GetProtectStart());

  std::string labels;
  for (int l = 0; l < E().GetLineCount(); ++l) {
    int nStart = 0, nEnd = 0;
    E().GetLineTextRange(l, nStart, nEnd);
    CString label;
    int nOffset = 0;
    CSize size;
    labels += Text().substr((size_t)nStart, (size_t)(nEnd - nStart));
    if (E().BuildNumberingLabel(l, label, nOffset, size)) labels += "=" + std::string(label.str());
    labels += "|";
  }
  EXPECT_EQ(
      "intro|"
      "Alpha=\xD2\xBB\xA1\xA2|Beta=\xB6\xFE\xA1\xA2|Sub=2.1|"
      "Gamma=\xC8\xFD\xA1\xA2|Sub=3.1|"
      "more|Alpha=\xD2\xBB\xA1\xA2|text|Beta=\xB6\xFE\xA1\xA2|Sub=2.1|text|"
      "Gamma=\xC8\xFD\xA1\xA2|Sub=3.1|text|",
      labels);
  E().LayoutLines(-1000000, 0);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "contents_numbers");
}

// Second-level entries with their page numbers right-aligned behind leader dots and a text
// indent: each entry stays on its line, its label that far (in 0.01 mm) from the line's edge
// and its text inside the line beside the number.
TEST_F(PageCommandsTest, ContentsEntriesWithATextIndentStayInsideTheirLines) {
  for (WORD nIndent : {(WORD)0, (WORD)800, (WORD)2000}) {
    SCOPED_TRACE(nIndent);
    E().GetTyping().SetProtectedRange(-1, -1);
    E().GetTyping().SetEditAnchor(-1);
    E().InitNewDocument();
    SetText("\r");
    Type("Alpha\rSub one\rtext\rBeta\rSub two\rtext");
    const std::string text = Text();
    E().m_arrRunFormat.RemoveAll();
    E().m_arrRunEnd.RemoveAll();
    for (size_t nStart = 0; nStart < text.size();) {
      const size_t nEnd = text.find('\r', nStart) + 1;
      const char c = text[nStart];
      E().m_arrRunFormat.Add(c == 'S' ? (WORD)(PARA_FORMAT_HEADING_BASE + 1)
                                      : (c == 't' ? (WORD)0 : (WORD)PARA_FORMAT_HEADING_BASE));
      E().m_arrRunEnd.Add((LONG)nEnd);
      nStart = nEnd;
    }
    for (int nLevel : {0, 1}) {
      CContentDescr& style = E().GetStyles().ContentItems()[nLevel];
      style.m_nKind = E().GetStyles().LevelItems()[nLevel].m_nKind;
      style.m_strText = E().GetStyles().LevelItems()[nLevel].m_strText;
      style.m_bShowPageNumber = 1;
      style.m_bAlignPageNumber = 1;
      style.m_strLeader = ".";
      style.m_nTextIndent = nLevel == 1 ? nIndent : 0;
    }
    E().LayoutLines(-1000000, 0);
    E().m_nCaret = 0;
    m_boxes.QueueAnswer(IDYES);
    m_dialogs.contents = [](CPelmora*) { return TRUE; };
    E().OnTableOfContents(TRUE);
    ASSERT_EQ(0, E().GetTyping().GetProtectStart());
    const int nContentsEnd = E().GetTyping().GetProtectEnd();
    const int nLastLine = E().LineFromPosition(nContentsEnd - 1);
    EXPECT_EQ(3, nLastLine) << "one line per entry";
    for (int l = 0; l <= nLastLine; ++l) {
      SCOPED_TRACE(l);
      int nStart = 0, nEnd = 0;
      E().GetLineTextRange(l, nStart, nEnd);
      const bool bSecond = Text()[(size_t)nStart] == 'S';
      int nTextOffset = 0, nLabelOffset = 0, nLabelX = -1;
      CString label;
      E().ComputeLineAlignment(l, &nTextOffset, &nLabelOffset, &nLabelX, nullptr, &label);
      EXPECT_EQ(nLabelOffset, bSecond ? E().HimetricToPixels(nIndent) : 0);
      CSize measured(0, 0);
      E().MeasureRange(measured, nStart, nEnd - nStart, nullptr, nullptr, FALSE);
      EXPECT_LE(nTextOffset + measured.cx, E().HimetricToPixels(E().GetLineWidth(l)));
    }
    E().LayoutLines(-1000000, 0);
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "contents_indent");
  }
}

// A document read into an engine whose body was set up already (a page and a section of its
// own): it has the pages and sections of the file and writes the file's bytes again.
TEST_F(PageCommandsTest, ADocumentOpenedIntoANewOneKeepsItsPagesAndSavesTheSameBytes) {
  MakeHeadingsOnThreePages();
  ASSERT_EQ(3, E().GetPageCount());
  const std::string path = testing::TempDir() + "pages-reopen.svf";
  ASSERT_TRUE(SaveDocumentFile(E(), path.c_str()));
  CTolvex reopened(nullptr, 0, 0, 800, 600);
  reopened.InitAfterInsert(nullptr);
  ASSERT_EQ(1, reopened.GetPageCount());
  ASSERT_EQ(1, reopened.GetSectionCount());
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reopened, path.c_str(), strError)) << strError.GetString();
  EXPECT_EQ(3, reopened.GetPageCount());
  EXPECT_EQ(E().GetSectionCount(), reopened.GetSectionCount());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(E().GetPageEnd(i), reopened.GetPageEnd(i)) << i;
  EXPECT_TRUE(enginetest::DocumentBytes(E()) == enginetest::DocumentBytes(reopened));
  EXPECT_MODEL_VALID(reopened);
  enginetest::ExpectReopensIdentical(E(), "pages_reopen");
}

// Built with the caret at the start of the first heading, as a user puts contents above the
// text: the typed paragraph end gives the contents a plain paragraph of their own, and each
// heading is one entry with its own page.
TEST_F(PageCommandsTest, ContentsBuiltAtTheStartOfTheFirstHeadingListEachHeadingOnceOnItsPage) {
  MakeHeadingsOnThreePages();
  E().m_nCaret = 0;
  m_boxes.QueueAnswer(IDYES);
  m_dialogs.contents = [](CPelmora*) { return TRUE; };
  E().OnTableOfContents(TRUE);
  ASSERT_GE(E().GetTyping().GetProtectStart(), 0);
  const std::string contents =
      Text().substr((size_t)E().GetTyping().GetProtectStart(),
                    (size_t)(E().GetTyping().GetProtectEnd() - E().GetTyping().GetProtectStart()));
  EXPECT_EQ("Alpha\rBeta\rGamma\r", contents);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), EntryPages(E()));
  EXPECT_EQ(0, E().GetTyping().GetProtectStart()) << "the contents open the document";
  EXPECT_EQ(0u, Text().find("Alpha\rBeta\rGamma\rAlpha\rtext\r")) << Text();

  const std::string path = testing::TempDir() + "contents-at-the-start.svf";
  ASSERT_TRUE(SaveDocumentFile(E(), path.c_str()));
  CTolvex reopened;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reopened, path.c_str(), strError)) << strError.GetString();
  EXPECT_EQ(Text(), std::string(reopened.m_strText.str()));
  EXPECT_EQ((std::vector<int>{0, 1, 2}), EntryPages(reopened));
}

// ---- Slides ----

TEST_F(PageCommandsTest, APageSetToTheDefaultStoresZeroAndSlideSettingsSurviveSavingAndLoading) {
  MakeHeadingsOnThreePages();
  // Page 2 (the caret's) advances after 7 seconds without a click.
  m_dialogs.slideTransition = [](tagSlideSwitchValues& v) {
    v.nApplyTo = 2;  // this page
    v.bUseDefault = FALSE;
    v.bOnClick = FALSE;
    v.bEvery = TRUE;
    v.nSeconds = 7;
    return TRUE;
  };
  E().OnSlideTransition();
  EXPECT_EQ(SLIDE_ADVANCE_NO_CLICK, E().GetSlideSetting(2).nMode);
  EXPECT_EQ(7, E().GetSlideSetting(2).nDelay);
  // The document default: on a click, after 3 seconds.
  m_dialogs.slideTransition = [](tagSlideSwitchValues& v) {
    EXPECT_FALSE(v.bUseDefault);
    EXPECT_FALSE(v.bOnClick);
    EXPECT_TRUE(v.bEvery);
    EXPECT_EQ(7, v.nSeconds);
    v.nApplyTo = 1;  // the document default
    v.bOnClick = TRUE;
    v.nSeconds = 3;
    return TRUE;
  };
  E().OnSlideTransition();
  EXPECT_EQ(SLIDE_ADVANCE_ON_CLICK, E().GetPageSetup().GetSlideMode());
  EXPECT_EQ(3, E().GetPageSetup().GetSlideSeconds());
  const std::string path = testing::TempDir() + "slides.svf";
  ASSERT_TRUE(SaveDocumentFile(E(), path.c_str()));
  {
    CTolvex reopened;
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(reopened, path.c_str(), strError)) << strError.GetString();
    EXPECT_EQ(SLIDE_ADVANCE_NO_CLICK, reopened.GetSlideSetting(2).nMode);
    EXPECT_EQ(7, reopened.GetSlideSetting(2).nDelay);
    EXPECT_EQ(SLIDE_ADVANCE_ON_CLICK, reopened.GetPageSetup().GetSlideMode());
    EXPECT_EQ(3, reopened.GetPageSetup().GetSlideSeconds());
  }
  // Back to the document default: mode 0, no seconds; the dialog shows the default's values.
  m_dialogs.slideTransition = [](tagSlideSwitchValues& v) {
    v.nApplyTo = 2;
    v.bUseDefault = TRUE;
    return TRUE;
  };
  E().OnSlideTransition();
  EXPECT_EQ(SLIDE_ADVANCE_DEFAULT, E().GetSlideSetting(2).nMode);
  EXPECT_EQ(0, E().GetSlideSetting(2).nDelay);
}

}  // namespace
}  // namespace pagecommands_test
