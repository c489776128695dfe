// The line layout engine: breaking into lines, spacing, page breaks, column sections,
// numbering room, the contents-entry rule and the early stop of a relayout.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "model/chararea.h"
#include "tests/support/model/area_body_util.h"
#include "tests/support/model/layout_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace layout_test {

using namespace layout_testing;

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// Every line's text fits its rectangle (at 100 %), and its ends rise up to the text length.
void ExpectLinesFit(const CTestDoc& doc) {
  EXPECT_MODEL_VALID(doc);
  LONG nPrev = 0;
  for (int i = 0; i < doc.GetLineCount(); ++i) {
    EXPECT_GT(doc.GetLineEnd(i), nPrev) << "line " << i;
    nPrev = doc.GetLineEnd(i);
    CRect rc;
    doc.GetLineRect(i, rc);
    int s = 0;
    int e = 0;
    doc.GetLineTextRange(i, s, e);
    // A line of one character may be wider than its rectangle; any other must fit.
    if (e - s > 2) {
      EXPECT_LE(doc.LineTextWidth(i), doc.HimetricToPixels(rc.Width())) << "line " << i;
    }
  }
  EXPECT_EQ(nPrev, doc.m_strText.GetLength());
}

// The incremental layout equals a full layout of the same text: reports the first line
// that differs.
void ExpectSameLayout(const CTestDoc& doc, const char* pszWhat) {
  CTestDoc fresh;
  fresh.SetTextWidth(doc.m_nWidth);
  std::vector<WORD> paraWords;
  for (int i = 0; i < doc.m_arrRunFormat.GetSize(); ++i) paraWords.push_back(doc.m_arrRunFormat[i]);
  fresh.SetRawContent(doc.m_strText.str(),
                      std::vector<WORD>(doc.m_arrAttr.GetData(), doc.m_arrAttr.GetData() + doc.m_arrAttr.GetSize()),
                      {});
  // The same runs as the edited document.
  fresh.m_arrRunFormat.RemoveAll();
  fresh.m_arrRunEnd.RemoveAll();
  for (int i = 0; i < doc.m_arrRunFormat.GetSize(); ++i) {
    fresh.m_arrRunFormat.Add(doc.m_arrRunFormat[i]);
    fresh.m_arrRunEnd.Add(doc.m_arrRunEnd[i]);
  }
  fresh.LayoutLines(-1000000, 0);
  EXPECT_MODEL_VALID(doc) << pszWhat;
  EXPECT_MODEL_VALID(fresh) << pszWhat;
  const auto a = doc.Lines();
  const auto b = fresh.Lines();
  ASSERT_EQ(a.size(), b.size()) << pszWhat;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    ADD_FAILURE() << pszWhat << ": line " << i << " differs: " << testing::PrintToString(a[i]) << " vs "
                  << testing::PrintToString(b[i]);
    return;
  }
  EXPECT_EQ(doc.Pages(), fresh.Pages()) << pszWhat;
}

TEST(LayoutTest, LongWordIsCutAtItsLastFittingCharacter) {
  CTestDoc doc;
  doc.SetTextWidth(2000);
  doc.SetText(Repeat("a", 60), FONT_TIMES, {PARA_TIGHT});
  doc.LayoutLines(-1000000, 0);
  ASSERT_GT(doc.GetLineCount(), 2);
  const int nWidth = doc.HimetricToPixels(2000);
  for (int i = 0; i + 1 < doc.GetLineCount(); ++i) {
    const int s = doc.GetLineStart(i);
    const int e = doc.GetLineEnd(i);
    CSize size;
    doc.MeasureRange(size, s, e - s, nullptr, nullptr, FALSE);
    EXPECT_LE(size.cx, nWidth) << "line " << i;
    doc.MeasureRange(size, s, e - s + 1, nullptr, nullptr, FALSE);
    EXPECT_GT(size.cx, nWidth) << "line " << i << " could have taken one more character";
  }
  ExpectLinesFit(doc);
}

// A word far longer than a line is cut into full lines, each measured only as far as it reaches
// (a layout that measured the rest of the word for every line took minutes here), and typing
// into its middle lays it out the same as a fresh layout.
TEST(LayoutTest, FiftyThousandLetterWordFillsItsLines) {
  // The same letters with spaces: the processor time a layout of that much text takes here.
  CTestDoc spaced;
  spaced.SetText(Repeat("abcdefghi ", 5000), FONT_TIMES, {PARA_TIGHT});
  const std::clock_t t0 = std::clock();
  spaced.LayoutLines(-1000000, 0);
  const std::clock_t t1 = std::clock();
  CTestDoc doc;
  doc.SetText(Repeat("abcdefghij", 5000), FONT_TIMES, {PARA_TIGHT});
  doc.LayoutLines(-1000000, 0);
  const std::clock_t t2 = std::clock();
  EXPECT_LT(t2 - t1, 5 * (t1 - t0) + CLOCKS_PER_SEC / 2) << "the word costs far more than spaced text";
  ASSERT_GT(doc.GetLineCount(), 100);
  const int nWidth = doc.HimetricToPixels(doc.m_nWidth);
  for (int i = 0; i + 1 < doc.GetLineCount(); ++i) {
    const int s = doc.GetLineStart(i);
    const int e = doc.GetLineEnd(i);
    CSize size;
    doc.MeasureRange(size, s, e - s + 1, nullptr, nullptr, FALSE);
    ASSERT_GT(size.cx, nWidth) << "line " << i << " could have taken one more character";
  }
  ExpectLinesFit(doc);
  doc.Type(25000, "xyz", FONT_TIMES);
  ExpectLinesFit(doc);
  ExpectSameLayout(doc, "typing into the long word");
}

TEST(LayoutTest, OverWideCharacterTakesALineOfItsOwn) {
  CTestDoc doc;
  doc.SetTextWidth(100);  // the line rectangle is never narrower than 300, still below one character
  doc.SetText("中文字", FONT_BIG, {PARA_TIGHT});
  doc.LayoutLines(-1000000, 0);
  ASSERT_EQ(doc.GetLineCount(), 3);
  EXPECT_EQ(doc.GetLineEnd(0), 2);
  EXPECT_EQ(doc.GetLineEnd(1), 4);
  EXPECT_EQ(doc.GetLineEnd(2), 7);  // the last character and the paragraph mark
}

TEST(LayoutTest, LineTallerThanThePageStaysOnItsPage) {
  CTestDoc doc;
  CBox* pBox = new CBox(1000, 40000);
  doc.m_arrObjects.Add(pBox);
  std::string s = "ab" + std::string(1, ' ') + "cd\r" + "ef\r";
  std::vector<WORD> words(s.size(), FONT_TIMES);
  words[2] = ATTR_OBJECT;
  doc.SetRawContent(s, words, {PARA_TIGHT});
  doc.LayoutLines(-1000000, 0);
  ASSERT_EQ(doc.GetLineCount(), 2);
  EXPECT_GE(doc.GetLineHeight(0), 40000);
  EXPECT_EQ(doc.GetLineTop(0), doc.m_nTopMargin);
  // The next line starts the second page.
  EXPECT_EQ(doc.Pages(), (std::vector<LONG>{1, 2}));
  EXPECT_EQ(pBox->m_nAnchorLine, 0);
}

TEST(LayoutTest, ParagraphMarkWithPageBreakStaysOnOneLine) {
  CTestDoc doc;
  doc.SetText("first\r\fsecond", FONT_TIMES, {PARA_TIGHT});
  doc.LayoutLines(-1000000, 0);
  ASSERT_EQ(doc.GetLineCount(), 2);
  EXPECT_EQ(doc.GetLineEnd(0), 7);  // "first", '\r' and the page break
  EXPECT_EQ(doc.GetLineTop(1), doc.m_nPageHeight + doc.m_nTopMargin);
  EXPECT_EQ(doc.Pages(), (std::vector<LONG>{1, 2}));
}

TEST(LayoutTest, OddLineSpacingGivesHalfAboveAndHalfBelow) {
  CTestDoc doc;
  doc.SetTextWidth(3000);
  doc.SetText(Repeat("word ", 30), FONT_TIMES, {PARA_ODD});
  doc.LayoutLines(-1000000, 0);
  ASSERT_GE(doc.GetLineCount(), 3);
  int nAbove = 0;
  int nPrevBelow = 0;
  int nBelow = 0;
  EXPECT_EQ(doc.GetLineSpacing(1, &nAbove, &nPrevBelow, &nBelow), 50);
  EXPECT_EQ(nAbove, 25);
  EXPECT_EQ(nPrevBelow, 25);
  EXPECT_EQ(nBelow, 25);
  EXPECT_EQ(doc.GetLineTop(0), doc.m_nTopMargin + 25);
  EXPECT_EQ(doc.GetLineTop(1) - (doc.GetLineTop(0) + doc.GetLineHeight(0)), 50);
}

TEST(LayoutTest, OneLineAreaNeverWraps) {
  CTestDoc doc;
  CCharPaibanArea* pArea = new CCharPaibanArea(&doc);
  pArea->InitAfterInsert(nullptr);
  pArea->m_nWidth = 500;
  const std::string s = Repeat("wide text ", 20) + "\r";
  pArea->m_strText = CString(s.c_str(), static_cast<int>(s.size()));
  pArea->m_arrAttr.RemoveAll();
  for (size_t i = 0; i < s.size(); ++i) pArea->m_arrAttr.Add(FONT_TIMES);
  pArea->LayoutLines(-1000001, 0);
  EXPECT_EQ(pArea->GetLineCount(), 1);
  EXPECT_EQ(pArea->GetLineEnd(0), static_cast<int>(s.size()));
  delete pArea;
}

TEST(LayoutTest, ContentsEntryMovesItsParagraphEndWhenThePageNumberDoesNotFit) {
  // Text that fits the line on its own but not together with " 123".
  CTestDoc probe;
  probe.SetTextWidth(3000);
  const int nWidth = probe.HimetricToPixels(3000);
  std::string text;
  for (;;) {
    probe.SetText(text + "x", FONT_TIMES);
    CSize size;
    probe.MeasureRange(size, 0, static_cast<int>(text.size()) + 1, nullptr, nullptr, FALSE);
    if (size.cx > nWidth) break;
    text += "x";
  }
  for (const bool bContents : {false, true}) {
    CTestDoc doc;
    doc.SetTextWidth(3000);
    const WORD nWord = bContents ? static_cast<WORD>(PARA_FORMAT_CONTENTS_BASE) : static_cast<WORD>(PARA_TIGHT);
    doc.SetText(text + "\rnext", FONT_TIMES, {nWord, PARA_TIGHT});
    doc.LayoutLines(-1000000, 0);
    const int n = static_cast<int>(text.size());
    EXPECT_EQ(doc.GetLineEnd(0), bContents ? n : n + 1) << bContents;
    if (bContents) {
      EXPECT_EQ(doc.GetLineEnd(1), n + 1);
    }
  }
}

TEST(LayoutTest, NumberedParagraphReservesTheLabelRoom) {
  CTestDoc plain;
  CTestDoc numbered;
  for (CTestDoc* p : {&plain, &numbered}) p->SetTextWidth(4000);
  const std::string s = Repeat("abc ", 40);
  plain.SetText(s, FONT_TIMES, {PARA_TIGHT});
  numbered.SetText(s, FONT_TIMES, {static_cast<WORD>(PARA_FORMAT_ITEM_BASE)});
  plain.LayoutLines(-1000000, 0);
  numbered.LayoutLines(-1000000, 0);
  int nLabel = 0;
  numbered.GetNumberingWidth(0, &nLabel, nullptr, TRUE);
  ASSERT_GT(nLabel, 0);
  EXPECT_LT(numbered.GetLineEnd(0), plain.GetLineEnd(0));
  EXPECT_LE(numbered.LineTextWidth(0) + nLabel, numbered.HimetricToPixels(4000));
}

TEST(LayoutTest, IndentsNarrowTheBand) {
  CTestDoc doc;
  doc.SetTextWidth(5000);
  doc.SetText(Repeat("indent ", 40), FONT_TIMES, {PARA_INDENTED});
  doc.LayoutLines(-1000000, 0);
  ASSERT_GT(doc.GetLineCount(), 2);
  // First line: 5000 - 400 - 300 - 500 wide; the others 5000 - 400 - 300.
  EXPECT_LE(doc.LineTextWidth(0), doc.HimetricToPixels(3800));
  EXPECT_GT(doc.LineTextWidth(1), doc.HimetricToPixels(3800) - doc.HimetricToPixels(1000));
  EXPECT_LE(doc.LineTextWidth(1), doc.HimetricToPixels(4300));
}

TEST(LayoutTest, PagesFollowTheBottomMargin) {
  CTestDoc doc;
  std::string s;
  for (int i = 0; i < 120; ++i) s += "line " + std::to_string(i) + "\r";
  doc.SetText(s, FONT_TIMES, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  ASSERT_EQ(doc.GetLineCount(), 120);
  ASSERT_GE(doc.GetPageCount(), 2);
  EXPECT_EQ(doc.GetPageEnd(doc.GetPageCount() - 1), 120);
  for (int p = 0; p < doc.GetPageCount(); ++p) {
    int nFirst = 0;
    int nEnd = 0;
    doc.GetPageLineRange(p, nFirst, nEnd);
    ASSERT_LT(nFirst, nEnd);
    EXPECT_EQ(doc.GetLineTop(nFirst) - p * doc.m_nPageHeight, doc.m_nTopMargin + 150) << "page " << p;
    const int nLast = nEnd - 1;
    EXPECT_LT(doc.GetLineTop(nLast) + doc.GetLineHeight(nLast) - p * doc.m_nPageHeight,
              doc.m_nPageHeight - doc.m_nBottomMargin)
        << "page " << p;
  }
  EXPECT_EQ(doc.m_nLastPageCount, doc.GetPageCount());
  EXPECT_GT(doc.m_nModified, 0);
}

TEST(LayoutTest, ZoomIsRestoredAndBreaksDoNotDependOnIt) {
  CTestDoc a;
  CTestDoc b;
  const std::string s = Repeat("中文 Latin text 排版 ", 30);
  a.SetText(s, FONT_SONG, {PARA_NORMAL});
  b.SetText(s, FONT_SONG, {PARA_NORMAL});
  b.SetZoom(2.0);
  a.LayoutLines(-1000000, 0);
  b.LayoutLines(-1000000, 0);
  EXPECT_EQ(b.GetZoom(), 2.0);
  EXPECT_EQ(a.Lines(), b.Lines());
}

TEST(LayoutTest, TypingInTheMiddleMeasuresOnlyDownToTheFirstUnchangedLine) {
  CTestDoc doc;
  std::string s;
  for (int i = 0; i < 150; ++i) s += Repeat("文字 text ", 12) + "\r";
  doc.SetText(s, FONT_SONG, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  const int nLines = doc.GetLineCount();
  ASSERT_GT(nLines, 250);
  const long nFull = g_nLayoutMeasureCalls;
  int nPos = doc.GetLineStart(nLines / 2) + 3;
  if (doc.IsTrailByte(nPos)) --nPos;  // not between the two bytes of a character
  const long nBefore = g_nLayoutMeasureCalls;
  doc.Type(nPos, "x", FONT_TIMES);
  const long nCalls = g_nLayoutMeasureCalls - nBefore;
  // The typed line and its paragraph's next line at most, each unit measured once.
  EXPECT_GT(nCalls, 0);
  EXPECT_LT(nCalls, 80) << "full layout took " << nFull;

  // The result is the layout a full run gives.
  ExpectSameLayout(doc, "after one typed character");
}

TEST(LayoutTest, IncrementalEditsMatchAFullLayout) {
  // Typing that adds lines, a paragraph mark, a page break and deletions: the incremental
  // result always equals a full layout of the same text.
  CTestDoc doc;
  std::string s;
  for (int i = 0; i < 60; ++i) s += Repeat("排版 word ", 5 + i % 9) + "\r";
  doc.SetText(s, FONT_SONG, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  struct Edit {
    int nLine;
    std::string bytes;
  };
  const Edit edits[] = {{10, Repeat("long insertion ", 12)}, {30, "\r"}, {5, "\f"}, {40, "排"}, {0, "x"}};
  for (const Edit& edit : edits) {
    const int nPos = doc.GetLineStart(std::min(edit.nLine, doc.GetLineCount() - 1)) + 2;
    doc.Type(nPos, edit.bytes, FONT_SONG);
    ExpectSameLayout(doc, ("typing at line " + std::to_string(edit.nLine)).c_str());
  }
  // A deletion across lines.
  const int nFrom = doc.GetLineStart(20) + 1;
  const int nCount = doc.GetLineEnd(22) - nFrom - 3;
  doc.m_strText.Delete(nFrom, nCount);
  doc.m_arrAttr.RemoveAt(nFrom, nCount);
  const int nLine = doc.LineFromPosition(nFrom);
  doc.ShiftPositions(-nCount, nFrom);
  doc.LayoutLines(nLine, 0);
  ExpectSameLayout(doc, "after a deletion across lines");
  ExpectLinesFit(doc);
}

// Marks typed at the edges of lines and deleted again: no line starts with a closing mark or
// a blank that follows one, none ends with an opening mark, and the relayout of each edit
// equals a full layout of the same text (a closing mark typed at a line's start takes the
// last character of the line above down with it).
TEST(LayoutTest, MarksTypedAtLineEdgesKeepTheBreakRulesAndAgreeWithAFullLayout) {
  CTestDoc doc;
  std::string s;
  for (int i = 0; i < 12; ++i) s += Repeat("排版系统中文", 20 + i % 5) + "\r";
  doc.SetText(s, FONT_SONG, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  auto startsWith = [&](int nPos, const char* pszMark) {
    return doc.m_strText.str().compare(nPos, std::strlen(pszMark), pszMark) == 0;
  };
  auto expectRulesKept = [&](const std::string& what) {
    for (int i = 1; i < doc.GetLineCount(); ++i) {
      if (doc.LineEndsParagraph(i - 1)) continue;
      const int nStart = doc.GetLineStart(i);
      for (const char* pszMark : {"，", "。", "、", "”", " "})
        EXPECT_FALSE(startsWith(nStart, pszMark)) << what << ": line " << i << " starts with \"" << pszMark << "\"";
      EXPECT_FALSE(nStart >= 2 && startsWith(nStart - 2, "“"))
          << what << ": line " << i - 1 << " ends with an opening quote";
    }
  };
  struct Edit {
    int nLine;
    bool bBeforeLastOfLineAbove;  // else at the line's start
    std::string bytes;
  };
  const Edit edits[] = {{2, false, "，"},  {5, false, "。”"}, {9, false, "” next"},   {13, true, "“"},
                        {17, true, "“引"}, {21, false, "、"}, {25, true, "号” after"}};
  for (const Edit& edit : edits) {
    int nLine = std::min(edit.nLine, doc.GetLineCount() - 1);
    while (nLine + 1 < doc.GetLineCount() && doc.LineEndsParagraph(nLine - 1)) ++nLine;
    const int nPos = doc.GetLineStart(nLine) - (edit.bBeforeLastOfLineAbove ? 2 : 0);
    const std::string what = "\"" + edit.bytes + "\" typed at " + std::to_string(nPos);
    doc.Type(nPos, edit.bytes, FONT_SONG);
    ExpectSameLayout(doc, what.c_str());
    expectRulesKept(what);
    doc.Erase(nPos, static_cast<int>(edit.bytes.size()));
    ExpectSameLayout(doc, (what + " and deleted").c_str());
    expectRulesKept(what + " and deleted");
  }
  ExpectLinesFit(doc);
}

// Paragraphs of different spacing (none, odd, wide) laid out once from the unlaid state (one
// line holding all the text, as a new document has): each line is placed with the spacing of
// its own paragraph while its end is still the old one, so one pass gives the layout that
// laying out again leaves as it is.
TEST(LayoutTest, OnePassOverParagraphsOfDifferentSpacingIsFinal) {
  const std::vector<std::vector<WORD>> orders = {{PARA_TIGHT, PARA_NORMAL},
                                                 {PARA_NORMAL, PARA_ODD, PARA_TIGHT},
                                                 {PARA_ODD, PARA_INDENTED, PARA_NORMAL, PARA_NORMAL}};
  for (const std::vector<WORD>& order : orders) {
    CTestDoc doc;
    std::vector<CTestDoc::Piece> pieces;
    std::vector<WORD> paraWords;
    for (int p = 0; p < 90; ++p) {
      pieces.push_back({Repeat("排版 spacing ", 2 + p % 11) + "\r", FONT_SONG});
      paraWords.push_back(order[p % order.size()]);
    }
    doc.SetContent(pieces, paraWords);
    // A relayout from the first line is one pass (a whole layout would repeat until it settles).
    doc.LayoutLines(0, 0);
    ASSERT_GT(doc.GetPageCount(), 2);
    const auto lines = doc.Lines();
    const auto pages = doc.Pages();
    doc.LayoutLines(-1000000, 0);
    EXPECT_EQ(g_nLayoutWholeRounds, 0) << "paragraph formats " << testing::PrintToString(order);
    EXPECT_EQ(doc.Pages(), pages) << "paragraph formats " << testing::PrintToString(order);
    const auto now = doc.Lines();
    ASSERT_EQ(now.size(), lines.size());
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i] == lines[i]) continue;
      ADD_FAILURE() << "paragraph formats " << testing::PrintToString(order) << ": line " << i << " is "
                    << testing::PrintToString(now[i]) << ", was " << testing::PrintToString(lines[i]);
      break;
    }
    // A whole layout of the unlaid text is final in its first round.
    doc.ResetLines();
    doc.LayoutLines(-1000000, 0);
    EXPECT_EQ(g_nLayoutWholeRounds, 1) << "paragraph formats " << testing::PrintToString(order);
    EXPECT_EQ(doc.Lines(), lines);
  }
}

TEST(LayoutTest, RelayoutKeepsThePagesSlideSettings) {
  CTestDoc doc;
  std::string s;
  for (int i = 0; i < 200; ++i) s += "paragraph " + std::to_string(i) + "\r";
  doc.SetText(s, FONT_TIMES, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  ASSERT_GE(doc.GetPageCount(), 3);
  tagSlidePageInfo info;
  info.nMode = SLIDE_ADVANCE_NO_CLICK;
  info.nDelay = 7;
  doc.SetSlideSetting(2, info);
  doc.Type(doc.GetLineStart(3), "\r", FONT_TIMES);
  EXPECT_EQ(doc.GetSlideSetting(2).nMode, SLIDE_ADVANCE_NO_CLICK);
  EXPECT_EQ(doc.GetSlideSetting(2).nDelay, 7);
  doc.LayoutLines(-1000000, 0);
  EXPECT_EQ(doc.GetSlideSetting(2).nDelay, 7);
}

TEST(LayoutTest, StartLineBeyondTheLinesDoesNothing) {
  CTestDoc doc;
  doc.SetText("abc\rdef", FONT_TIMES, {PARA_TIGHT});
  doc.LayoutLines(-1000000, 0);
  const auto before = doc.Lines();
  EXPECT_EQ(doc.LayoutLines(doc.GetLineCount(), 0), doc.GetLineCount());
  EXPECT_EQ(doc.Lines(), before);
}

TEST(LayoutTest, TwoColumnSectionFillsTheFirstColumnThenTheSecond) {
  CTestDoc doc;
  std::string s;
  for (int i = 0; i < 160; ++i) s += "column text " + std::to_string(i) + "\r";
  doc.SetText(s, FONT_TIMES, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  CColumnAreaInfo info;
  info.AddColumn(6000, 0);
  info.AddColumn(6000, 2660);
  doc.m_nCaret = 0;
  doc.ApplyColumns(COLUMNS_CARET_SECTION, &info);
  ASSERT_NE(doc.GetColumnInfo(0), nullptr);
  bool bSecond = false;
  for (int i = 0; i < doc.GetLineCount(); ++i) {
    CRect rc;
    doc.GetLineRect(i, rc);
    if (doc.GetLineColumn(i) == 1) {
      bSecond = true;
      EXPECT_GE(rc.left, 6000 + 2660);
    } else {
      EXPECT_LE(rc.right, 6000);
    }
    EXPECT_LE(rc.bottom - (doc.GetPageOfLine(i) * doc.m_nPageHeight), doc.m_nPageHeight - doc.m_nBottomMargin);
  }
  EXPECT_TRUE(bSecond);
  ExpectLinesFit(doc);
}

// A paragraph longer than a page of two columns, selected and set in two columns: every line
// of it stays in the new section (a narrower line ends before the line it replaces, and the
// section's last line must not hand the rest of the paragraph to the section below). It fills
// the first column, then the second, then the columns of the next page; the paragraph after it
// starts in one column below the longest column. A whole layout changes nothing, and the area
// saves and loads as it is.
TEST(LayoutTest, ALongParagraphInTwoColumnsStaysWholeInThem) {
  CTestDoc doc;
  const std::string before = "before the columns\r";
  const std::string paragraph = Repeat("两栏排版的长段落 a long paragraph in two columns ", 85) + "\r";
  doc.SetText(before + paragraph + "after the columns\rthe last line\r", FONT_SONG, {PARA_NORMAL});
  doc.LayoutLines(-1000000, 0);
  const int nStart = static_cast<int>(before.size());
  const int nEnd = nStart + static_cast<int>(paragraph.size());  // past the paragraph's mark
  CColumnAreaInfo info;
  info.AddColumn(7000, 0);
  info.AddColumn(7000, 660);
  doc.m_nCaret = nStart;
  doc.m_nAnchor = nEnd - 1;
  doc.ApplyColumns(COLUMNS_SELECTION, &info);
  doc.m_nAnchor = -1;
  ExpectLinesFit(doc);

  const int nFirst = doc.LineFromPosition(nStart);
  ASSERT_EQ(doc.GetLineStart(nFirst), nStart);
  int nAfter = nFirst;
  while (nAfter < doc.GetLineCount() && doc.GetLineStart(nAfter) < nEnd) ++nAfter;
  ASSERT_LT(nAfter, doc.GetLineCount());
  EXPECT_EQ(doc.GetLineStart(nAfter), nEnd);
  EXPECT_EQ(doc.GetColumnInfo(nFirst - 1), nullptr);
  EXPECT_EQ(doc.GetColumnInfo(nAfter), nullptr) << "the paragraph after the columns";
  const int nSection = doc.GetColumnSection(nFirst);
  EXPECT_EQ(doc.GetSectionStart(nSection), nFirst);
  EXPECT_EQ(doc.GetSectionEnd(nSection), nAfter) << "the section ends with the paragraph";
  // Column by column, page by page: (page, column) never goes back, each column's lines stand
  // one below the other, and the paragraph reaches the second page's second column.
  int nPlace = -1;
  int nBottom = 0;  // the bottom of the line before in its column
  int nLowest = 0;  // the lowest bottom of the section's last page
  for (int i = nFirst; i < nAfter; ++i) {
    ASSERT_EQ(doc.GetColumnInfo(i), doc.GetColumnInfo(nFirst)) << "line " << i << " left the section";
    const int nPage = doc.GetPageOfLine(i);
    const int nHere = nPage * 2 + doc.GetLineColumn(i);
    ASSERT_GE(nHere, nPlace) << "line " << i << " goes back to an earlier column";
    ASSERT_LE(nHere, nPlace + 1) << "line " << i << " skips a column";
    if (nHere == nPlace) {
      EXPECT_GE(doc.GetLineTop(i), nBottom) << "line " << i << " overlaps the line above";
    }
    if (nHere != nPlace && nPage != nPlace / 2) nLowest = 0;
    nPlace = nHere;
    nBottom = doc.GetLineTop(i) + doc.GetLineHeight(i);
    nLowest = std::max(nLowest, nBottom);
    CRect rc;
    doc.GetLineRect(i, rc);
    EXPECT_EQ(rc.left, doc.GetLineColumn(i) == 0 ? 0 : 7660) << "line " << i;
  }
  EXPECT_GE(nPlace, 3) << "the paragraph fills the first page's columns and goes on to the next page";
  // Below the longest column: on the next page when that column is full.
  EXPECT_GE(doc.GetLineTop(nAfter), nLowest) << "the paragraph after stands below the longest column";
  EXPECT_LE(doc.GetPageOfLine(nAfter), nPlace / 2 + 1);
  EXPECT_EQ(doc.GetLineColumn(nAfter), 0);

  const auto lines = doc.Lines();
  const auto pages = doc.Pages();
  doc.LayoutLines(-1000000, 0);
  EXPECT_EQ(doc.Lines(), lines) << "a whole layout moves no line";
  EXPECT_EQ(doc.Pages(), pages);
  EXPECT_MODEL_VALID(doc);
  const std::vector<BYTE> saved = areatest::SaveBody(doc);
  CColumnPaibanArea loaded;
  ASSERT_EQ(0, areatest::LoadInto(loaded, saved));
  EXPECT_MODEL_VALID(loaded);
  ASSERT_EQ(loaded.GetLineCount(), doc.GetLineCount());
  EXPECT_EQ(loaded.GetSectionEnd(nSection), nAfter);
  EXPECT_EQ(areatest::SaveBody(loaded), saved);
}

// A wrapped object over the whole first column at the top of a two-column section pushes the
// section's first line down below it; the second column starts at the section's top. A
// keystroke in the second column lays the section out again from its start: its columns start
// where the line before the section leaves off, as in a whole layout (from the first line's
// pushed top, the second column came down below the object). The object stands a little
// above, at or a little below the first line's top.
TEST(LayoutTest, AKeystrokeInTheSecondColumnKeepsItsTopBesideAPushedFirstLine) {
  for (const int nDy : {-600, 0, 200}) {
    SCOPED_TRACE(nDy);
    CTestDoc doc;
    const std::string before = "before the columns\r";
    const std::string paragraph = Repeat("两栏排版的长段落 a long paragraph in two columns ", 60) + "\r";
    doc.SetText(before + paragraph + "after the columns\rthe last line\r", FONT_SONG, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    const int nStart = static_cast<int>(before.size());
    CColumnAreaInfo info;
    info.AddColumn(7000, 0);
    info.AddColumn(7000, 660);
    doc.m_nCaret = nStart;
    doc.m_nAnchor = nStart + static_cast<int>(paragraph.size()) - 1;
    doc.ApplyColumns(COLUMNS_SELECTION, &info);
    doc.m_nAnchor = -1;
    const int nFirst = doc.LineFromPosition(nStart);
    const int nSectionTop = doc.GetLineTop(nFirst);
    CBox* pBox = new CBox(7300, 4000, LAYOUT_WRAP_BOTH);
    pBox->m_pParent = &doc;
    doc.AddFloatingObject(pBox);
    doc.AnchorObjectAt(0, nSectionTop + nDy, pBox);
    doc.UpdateAroundBlocks(pBox, 0);
    doc.LayoutLines(-1000000, 0);
    int nSecond = nFirst;
    while (nSecond < doc.GetLineCount() && doc.GetLineColumn(nSecond) != 1) ++nSecond;
    ASSERT_LT(nSecond + 2, doc.GetLineCount());
    ASSERT_GT(doc.GetLineTop(nFirst), doc.GetLineTop(nSecond)) << "the object pushes the first column's first line";
    const int nSecondTop = doc.GetLineTop(nSecond);

    doc.Type(doc.GetLineStart(nSecond + 2), "x", FONT_TIMES);
    EXPECT_EQ(doc.GetLineTop(nSecond), nSecondTop) << "the second column's first line";
    EXPECT_EQ(doc.GetLineColumn(nSecond), 1);
    const auto lines = doc.Lines();
    const auto pages = doc.Pages();
    doc.LayoutLines(-1000000, 0);
    EXPECT_EQ(doc.Lines(), lines) << "a whole layout moves no line";
    EXPECT_EQ(doc.Pages(), pages);
    // (The test object cannot be saved: the round trip is left out.)
    EXPECT_MODEL_VALID(doc);
  }
}

// A wrapped object over the first column at the foot of a page of a two-column section,
// reaching past the page's end: the first column's lines that meet it go below it, onto the
// next page, where they start that page's first column; the second column then starts beside
// them on that page, not back on the page before (whose column top the section kept). Every
// line stands on the page the page list gives it, column after column; a relayout after a
// keystroke above the section and a whole layout leave the same lines.
TEST(LayoutTest, ALinePushedOntoTheNextPageByABlockStartsThatPagesColumns) {
  for (const int nReach : {800, 2000}) {
    SCOPED_TRACE(nReach);
    CTestDoc doc;
    const std::string before = "before the columns\r";
    const std::string paragraph = Repeat("两栏排版的长段落 a long paragraph in two columns ", 85) + "\r";
    doc.SetText(before + paragraph + "after the columns\rthe last line\r", FONT_SONG, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    const int nStart = static_cast<int>(before.size());
    CColumnAreaInfo info;
    info.AddColumn(7000, 0);
    info.AddColumn(7000, 660);
    doc.m_nCaret = nStart;
    doc.m_nAnchor = nStart + static_cast<int>(paragraph.size()) - 1;
    doc.ApplyColumns(COLUMNS_SELECTION, &info);
    doc.m_nAnchor = -1;
    // From some lines above the first page's bottom margin to past the page's end.
    const int nLimit = doc.m_nPageHeight - doc.m_nBottomMargin;
    CBox* pBox = new CBox(7300, doc.m_nBottomMargin + 2500 + nReach, LAYOUT_WRAP_BOTH);
    pBox->m_pParent = &doc;
    doc.AddFloatingObject(pBox);
    doc.AnchorObjectAt(0, nLimit - 2500, pBox);
    doc.UpdateAroundBlocks(pBox, 0);
    doc.LayoutLines(-1000000, 0);
    auto check = [&doc, nStart](const char* pszWhat) {
      const int nFirst = doc.LineFromPosition(nStart);
      int nPlace = -1;
      for (int i = nFirst; i < doc.GetLineCount() && doc.GetColumnInfo(i) != nullptr; ++i) {
        const int nPage = doc.GetLineTop(i) / doc.m_nPageHeight;
        int nPageFirst = 0;
        int nPageEnd = 0;
        doc.GetPageLineRange(std::min(nPage, doc.GetPageCount() - 1), nPageFirst, nPageEnd);
        ASSERT_TRUE(i >= nPageFirst && i < nPageEnd) << pszWhat << ": line " << i << " is not on page " << nPage;
        ASSERT_EQ(doc.GetPageOfLine(i), nPage) << pszWhat << ": line " << i;
        const int nHere = nPage * 2 + doc.GetLineColumn(i);
        ASSERT_GE(nHere, nPlace) << pszWhat << ": line " << i << " goes back to an earlier column";
        nPlace = nHere;
      }
      EXPECT_MODEL_VALID(doc) << pszWhat;
    };
    check("laid out whole");
    doc.Type(2, "x", FONT_SONG);
    check("after a keystroke above the section");
    const auto lines = doc.Lines();
    const auto pages = doc.Pages();
    doc.LayoutLines(-1000000, 0);
    EXPECT_EQ(doc.Lines(), lines) << "a whole layout moves no line";
    EXPECT_EQ(doc.Pages(), pages);
    // (The test object cannot be saved: the round trip is left out.)
  }
}

// Lines taken out of the line table (a relayout's old lines that a longer line now holds, an
// edit's emptied lines): a shape anchored on the first line after them stays on that line, and
// so do those further down; one anchored on a taken-out line goes to the line that follows.
// The shapes keep their distance to their lines.
TEST(LayoutTest, RemovedLinesLeaveTheShapesBelowOnTheirLines) {
  const struct {
    int nFirst;
    int nCount;
  } kCases[] = {{3, 1}, {3, 3}, {0, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.nFirst) + "+" + std::to_string(c.nCount));
    CTestDoc doc;
    doc.SetText(Repeat("words of a paragraph ", 200) + "\r", FONT_TIMES, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    const int nAfter = c.nFirst + c.nCount;
    ASSERT_LT(nAfter + 3, doc.GetLineCount());
    // On the first taken-out line, on the first line after them and two lines further down.
    std::vector<CBox*> boxes;
    for (const int nLine : {c.nFirst, nAfter, nAfter + 2}) {
      CBox* pBox = new CBox(1000, 300, LAYOUT_IN_FRONT);
      pBox->m_pParent = &doc;
      doc.AddFloatingObject(pBox);
      doc.AnchorObjectAt(2000, doc.GetLineTop(nLine) + 40, pBox);
      ASSERT_EQ(pBox->m_nAnchorLine, nLine);
      boxes.push_back(pBox);
    }
    ASSERT_TRUE(doc.RemoveLines(c.nFirst, c.nCount));
    EXPECT_EQ(boxes[0]->m_nAnchorLine, c.nFirst) << "the shape of a taken-out line";
    EXPECT_EQ(boxes[1]->m_nAnchorLine, c.nFirst) << "the shape of the line after them";
    EXPECT_EQ(boxes[2]->m_nAnchorLine, c.nFirst + 2);
    for (CBox* pBox : {boxes[1], boxes[2]}) {
      CRect rc;
      pBox->GetDrawBounds(rc);
      CRect rcLine;
      doc.GetLineRect(pBox->m_nAnchorLine, rcLine);
      EXPECT_EQ(rc.top - rcLine.top, 40);
    }
  }
}

// A paragraph mark typed into the first item of a numbered list makes the ninth item the
// tenth (or the 99th the 100th, pages below the edit): its wider label leaves less room on its
// lines, which break elsewhere (a word longer than a line is cut at the last character that
// fits). The relayout after the keystroke stops at the first line that ends where it ended,
// with no stop (the lines below taken as they stand) or with a stop at the edited line (the
// lines below moved page by page); it must still break the renumbered item's lines as a whole
// layout does.
TEST(LayoutTest, ALabelThatGrowsADigitBreaksItsItemAgain) {
  for (const int nItems : {8, 98}) {
    for (const bool bStop : {false, true}) {
      SCOPED_TRACE(std::to_string(nItems) + " items before the long one" + (bStop ? ", with a stop" : ""));
      CTestDoc doc;
      std::string s;
      for (int i = 0; i < nItems; ++i) s += "item " + std::to_string(i) + "\r";
      s += Repeat("a", 400) + "\rtail\r";
      doc.SetText(s, FONT_TIMES, {PARA_FORMAT_ITEM_BASE});
      doc.LayoutLines(-1000000, 0);
      if (!bStop) {
        doc.Type(2, "\r", FONT_TIMES);
      } else {
        AreaInsertBytes(&doc, 2, "\r", std::vector<WORD>(1, FONT_TIMES));
        doc.ShiftPositions(1, 2);
        doc.LayoutLines(0, doc.GetLineTop(1) + doc.GetLineHeight(1));
      }
      ExpectSameLayout(doc, "after the paragraph mark");
      EXPECT_MODEL_VALID(doc);
      const std::vector<BYTE> saved = areatest::SaveBody(doc);
      CColumnPaibanArea loaded;
      ASSERT_EQ(0, areatest::LoadInto(loaded, saved));
      EXPECT_EQ(areatest::SaveBody(loaded), saved);
    }
  }
}

// A paragraph above a numbered list joins the list: its ninth item becomes the tenth without a
// paragraph mark or a run end moving, whichever way the format word is written (the paragraph
// command, which changes every paragraph of the list the selection is in; one run's word; an
// element of the words; the words mapped to other numberings, as a paste does; the words copied
// back, as undo does). The relayout from the changed paragraph, with no stop and with a stop at
// it, must still break the renumbered item's lines as a whole layout does.
TEST(LayoutTest, AFormatChangeAboveAListBreaksTheRenumberedItemAgain) {
  const WORD nList = PARA_FORMAT_ITEM_BASE;
  const WORD nOther = PARA_FORMAT_ITEM_BASE + 1;
  struct tagCase {
    const char* pszWhat;
    bool bLaysOut;  // the path lays out itself
    void (*change)(CTestDoc&);
  };
  const tagCase cases[] = {
      {"the paragraph command", true,
       [](CTestDoc& d) {
         d.m_nCaret = 1;
         d.ApplyParaFormat(PARA_FORMAT_ITEM_BASE, FALSE);
       }},
      {"one run's word", false, [](CTestDoc& d) { d.SetParagraphFormatWord(0, PARA_FORMAT_ITEM_BASE); }},
      {"an element written", false, [](CTestDoc& d) { d.m_arrRunFormat[0] = PARA_FORMAT_ITEM_BASE; }},
      {"an element set", false, [](CTestDoc& d) { d.m_arrRunFormat.SetAt(0, PARA_FORMAT_ITEM_BASE); }},
      {"the words mapped", false,
       [](CTestDoc& d) {
         CWordArray paras;
         for (int i = 0; i < d.GetParaDescrCount(); ++i) paras.Add(static_cast<WORD>(i));
         CWordArray items;
         items.Add(0);
         items.Add(0);
         d.RemapParaFormats(paras, items);
       }},
      {"the words copied back", false,
       [](CTestDoc& d) {
         CWordArray words;
         words.Copy(d.m_arrRunFormat);
         words[0] = PARA_FORMAT_ITEM_BASE;
         d.m_arrRunFormat.Copy(words);
       }},
  };
  for (const tagCase& c : cases) {
    for (const bool bStop : {false, true}) {
      if (c.bLaysOut && bStop) continue;
      SCOPED_TRACE(std::string(c.pszWhat) + (bStop ? ", with a stop" : ""));
      CTestDoc doc;
      std::string s = "head\r";
      for (int i = 0; i < 8; ++i) s += "item " + std::to_string(i) + "\r";
      s += Repeat("a", 400) + "\rtail\r";
      doc.SetText(s, FONT_TIMES, {nOther, nList});
      doc.LayoutLines(-1000000, 0);
      const int nRuns = doc.GetParagraphCount();
      const LONG nFirstEnd = doc.GetParagraphEnd(0);
      c.change(doc);
      ASSERT_EQ(doc.GetParaFormatWord(0), nList);
      ASSERT_EQ(doc.GetParagraphCount(), nRuns);
      ASSERT_EQ(doc.GetParagraphEnd(0), nFirstEnd);
      if (!c.bLaysOut) doc.LayoutLines(0, bStop ? doc.GetLineTop(0) + doc.GetLineHeight(0) : 0);
      ExpectSameLayout(doc, c.pszWhat);
      EXPECT_MODEL_VALID(doc);
      const std::vector<BYTE> saved = areatest::SaveBody(doc);
      CColumnPaibanArea loaded;
      ASSERT_EQ(0, areatest::LoadInto(loaded, saved));
      EXPECT_EQ(areatest::SaveBody(loaded), saved);
    }
  }
}

// A paragraph mark typed into a plain paragraph above a list whose items stand among plain
// paragraphs down the pages: the numbering's paragraphs changed, but no item's number did.
// The relayout breaks only the edited paragraph's lines again and takes the pages below as
// they stand; an item's lines are broken again only where its label takes other room.
TEST(LayoutTest, AParagraphMarkAboveAListBreaksNoItemAgain) {
  CTestDoc doc;
  std::string s;
  std::vector<WORD> words;
  for (int i = 0; i < 200; ++i) {
    s += std::to_string(i) + " " + Repeat("word ", 12 + i % 7) + "\r";
    words.push_back(i % 5 == 4 ? static_cast<WORD>(PARA_FORMAT_ITEM_BASE) : static_cast<WORD>(PARA_NORMAL));
  }
  doc.SetText(s, FONT_TIMES, {PARA_NORMAL});
  // One run a paragraph: every fifth an item of the list.
  doc.m_arrRunFormat.RemoveAll();
  doc.m_arrRunEnd.RemoveAll();
  for (int nEnd = 0, i = 0; i < 200; ++i) {
    nEnd = static_cast<int>(s.find('\r', nEnd)) + 1;
    doc.m_arrRunFormat.Add(words[i]);
    doc.m_arrRunEnd.Add(nEnd);
  }
  doc.LayoutLines(-1000000, 0);
  ASSERT_GT(doc.GetPageCount(), 4);
  const long nBefore = g_nLayoutMeasureCalls;
  // As typing lays out, with a stop below the edited line.
  const int nAt = doc.GetLineStart(1) + 4;
  AreaInsertBytes(&doc, nAt, "\r", std::vector<WORD>(1, FONT_TIMES));
  doc.ShiftPositions(1, nAt);
  doc.LayoutLines(1, doc.GetLineTop(2) + doc.GetLineHeight(2));
  EXPECT_LT(g_nLayoutMeasureCalls - nBefore, 300) << "of " << doc.GetLineCount() << " lines";
  ExpectSameLayout(doc, "after the paragraph mark");
  EXPECT_MODEL_VALID(doc);
  const std::vector<BYTE> saved = areatest::SaveBody(doc);
  CColumnPaibanArea loaded;
  ASSERT_EQ(0, areatest::LoadInto(loaded, saved));
  EXPECT_EQ(areatest::SaveBody(loaded), saved);
}

// The measuring cache of a layout run gives every value that measuring without it gives:
// widths, heights and ascents of every break unit of a generated document (two scripts, three
// fonts, objects), of slanted text (whose overhangs depend on the neighbours) and of empty
// ranges, at 100 % and at another zoom.
TEST(LayoutTest, MeasuringCacheGivesTheSameValues) {
  CTestDoc doc;
  BuildGeneratedDocument(doc, 3, 5);
  CFontDescr italic = MakeFont("Times New Roman", 0, 300);
  italic.m_lf.lfItalic = 1;
  doc.m_fonts.push_back(italic);
  const WORD nItalic = static_cast<WORD>(doc.m_fonts.size() - 1);
  // Some words slanted, so that seams between slanted and upright text occur.
  for (int i = 0; i < doc.m_arrAttr.GetSize(); i += 7)
    if (doc.m_arrAttr[i] == FONT_TIMES) doc.m_arrAttr[i] = nItalic;
  struct Value {
    CSize size;
    int nAscent;
  };
  for (double dZoom : {1.0, 1.5}) {
    doc.SetZoom(dZoom);
    std::vector<std::pair<int, int>> ranges;
    for (int nPos = 0; nPos < doc.m_strText.GetLength();) {
      const int nUnit = doc.GetBreakUnitLength(nPos);
      ranges.emplace_back(nPos, nUnit);
      nPos += std::max(nUnit, 1);
    }
    auto measureAll = [&](BOOL bHimetric) {
      std::vector<Value> values;
      for (const auto& [nPos, nLength] : ranges) {
        Value v{};
        doc.MeasureRange(v.size, nPos, nLength, &v.nAscent, nullptr, bHimetric);
        values.push_back(v);
      }
      return values;
    };
    for (BOOL bHimetric : {FALSE, TRUE}) {
      const std::vector<Value> plain = measureAll(bHimetric);
      std::vector<Value> cached;
      {
        CMeasureCacheScope scope;
        cached = measureAll(bHimetric);
        // Measured twice within one scope: the second time comes from the cache.
        EXPECT_EQ(measureAll(bHimetric).size(), cached.size());
        const std::vector<Value> again = measureAll(bHimetric);
        for (size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i].size, cached[i].size) << i;
      }
      ASSERT_EQ(plain.size(), cached.size());
      for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i].size, cached[i].size) << "unit at " << ranges[i].first << ", zoom " << dZoom;
        ASSERT_EQ(plain[i].nAscent, cached[i].nAscent) << "unit at " << ranges[i].first << ", zoom " << dZoom;
      }
    }
  }
  EXPECT_GT(doc.m_arrWrapObjects.GetSize(), 0);
}

}  // namespace

}  // namespace layout_test
