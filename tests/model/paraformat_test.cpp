// Paragraph formatting: line rectangles with indents and wrap segments, numbering labels
// (counting, restarts after headings, separators, continuation lines), alignment and
// justification of lines, and giving paragraphs a new format word.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/descriptors.h"
#include "model/numberingcounter.h"
#include "model/paraarea.h"
#include "platform/core/exceptions.h"
#include "tests/support/model/area_body_util.h"

namespace paraformat_test {

namespace {

using areatest::Runs;
using areatest::SetRuns;

class CFormatTestEngine : public CParaPaibanArea {
 public:
  CFormatTestEngine() {
    m_fonts.emplace_back();
    m_paras.resize(4);
    m_levels.resize(PARA_FORMAT_LEVEL_COUNT);
    for (tagNumberingRecord& r : m_levels) r.nKind = 255;
    InitAfterInsert(nullptr);
  }
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < (int)m_fonts.size() ? &m_fonts[(size_t)i] : nullptr;
  }
  int GetParaDescrCount() const override { return (int)m_paras.size(); }
  CParaDescr* GetParaDescr(int i) const override {
    return i >= 0 && i < (int)m_paras.size() ? const_cast<CParaDescr*>(&m_paras[(size_t)i]) : nullptr;
  }
  int GetItemDescrCount() const override { return (int)m_items.size(); }
  BOOL GetNumberingRecord(WORD w, tagNumberingRecord* p) const override {
    const tagNumberingRecord* pFound = nullptr;
    if (w >= 30000 && w < 60000 && w - 30000 < (int)m_items.size()) pFound = &m_items[(size_t)(w - 30000)];
    if (w >= 60000 && w < 61000 && w % 100 < 32 && m_levels[(size_t)(w % 100)].nKind != 255)
      pFound = &m_levels[(size_t)(w % 100)];
    if (pFound == nullptr) return FALSE;
    if (p != nullptr) *p = *pFound;
    return TRUE;
  }
  LONG GetSelectionAnchor() const override { return m_nAnchor; }

  std::vector<CFontDescr> m_fonts;
  std::vector<CParaDescr> m_paras;
  std::vector<tagNumberingRecord> m_items;
  std::vector<tagNumberingRecord> m_levels;
  LONG m_nAnchor = -1;
};

tagNumberingRecord Numbered(LPCSTR pszFormat, WORD nStart = 1, BYTE nSeparator = 2, WORD nPara = 0) {
  tagNumberingRecord r;
  r.nKind = 1;
  r.strText = pszFormat;
  r.nStart = nStart;
  r.nSeparator = nSeparator;
  r.nParaDescr = nPara;
  return r;
}

// Text with one line per paragraph, or the given line ends.
void SetContent(CParaPaibanArea& area, const std::string& text, std::vector<LONG> ends = {}) {
  area.m_strText = CString(text);
  area.m_arrAttr.RemoveAll();
  for (size_t i = 0; i < text.size(); ++i) area.m_arrAttr.Add(0);
  if (ends.empty())
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\r') ends.push_back((LONG)i + 1);
  area.m_arrLineEnd.RemoveAll();
  area.m_arrLineTop.RemoveAll();
  area.m_arrLineHeight.RemoveAll();
  area.m_arrLineAscent.RemoveAll();
  for (size_t i = 0; i < ends.size(); ++i) {
    area.m_arrLineEnd.Add(ends[i]);
    area.m_arrLineTop.Add(150 + 500 * (LONG)i);
    area.m_arrLineHeight.Add(423);
    area.m_arrLineAscent.Add(350);
  }
  area.m_arrWrapSegment.RemoveAll();
  area.m_arrWrapSegment.SetSize((int)ends.size());
}

std::string Label(const CParaPaibanArea& area, int nLine) {
  CString text;
  int nOffset = 0;
  CSize size;
  if (!area.BuildNumberingLabel(nLine, text, nOffset, size)) return "(none)";
  return text.str();
}

class ParaFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { CParaPaibanArea::ClearRecordedUndoRequests(); }
  std::unique_ptr<CParaPaibanArea> NewArea(int nWidth = 10000) {
    auto p = std::make_unique<CParaPaibanArea>(&m_engine);
    p->m_nAnchorLine = -1;
    p->m_x = 1000;
    p->m_y = 2000;
    p->m_nWidth = nWidth;
    p->InitAfterInsert(nullptr);
    return p;
  }
  CFormatTestEngine m_engine;
};

// ---- Line rectangles ----

TEST_F(ParaFormatTest, LineRectanglesTakeTheIndentsAndKeep300) {
  struct Case {
    const char* what;
    int width;
    SHORT left, right, first, hang;
    int line;  // 0 starts the paragraph, 1 continues it
    LONG expectLeft, expectRight;
  } cases[] = {
      {"first line", 10000, 500, 300, 200, -100, 0, 1000 + 700, 11000 - 300},
      {"continuation line", 10000, 500, 300, 200, -100, 1, 1000 + 400, 11000 - 300},
      {"negative first indent", 10000, 0, 0, -200, 0, 0, 800, 11000},
      {"indents wider than the area", 600, 400, 400, 0, 0, 0, 1400, 1400 + 300},
      {"right edge left of left edge", 1000, 900, 900, 100, 0, 0, 2000, 2300},
  };
  for (const Case& c : cases) {
    CParaDescr& d = m_engine.m_paras[1];
    d.m_nLeftIndent = c.left;
    d.m_nRightIndent = c.right;
    d.m_nFirstIndent = c.first;
    d.m_nHangIndent = c.hang;
    auto a = NewArea(c.width);
    SetContent(*a, "abc def\r", {4, 8});
    SetRuns(*a, {{1, 8}});
    CRect rc;
    a->GetLineRect(c.line, rc);
    EXPECT_EQ(c.expectLeft, rc.left) << c.what;
    EXPECT_EQ(c.expectRight, rc.right) << c.what;
    EXPECT_GE(rc.Width(), PARA_MIN_LINE_WIDTH) << c.what;
    CRect rcArea;
    a->GetRect(rcArea);
    EXPECT_EQ(rcArea.top + 150 + 500 * c.line, rc.top) << c.what;
    EXPECT_EQ(rc.top + 423, rc.bottom) << c.what;
  }
  // A line past the last is the last line.
  auto a = NewArea();
  SetContent(*a, "x\ry\r");
  CRect rcLast;
  CRect rcPast;
  EXPECT_EQ(a->GetLineRect(1, rcLast), a->GetLineRect(7, rcPast));
}

TEST_F(ParaFormatTest, AWrappedLineTakesItsSegment) {
  auto a = NewArea();
  SetContent(*a, "one\rtwo\rthree\r");
  CAroundBlock block;
  block.m_nAnchorLine = 1;
  block.m_nTopOffset = -50;
  block.m_nBottomOffset = 1200;
  block.m_arrSegments.Add(CRect(0, -50, 3000, 1200));
  block.m_arrSegments.Add(CRect(6000, -50, 10000, 1200));
  a->m_arrAroundBlocks.Add(block);
  a->SetLineWrapWord(1, 1);
  CRect rc;
  a->GetLineRect(1, rc);
  EXPECT_EQ(1000 + 6000, rc.left);
  EXPECT_EQ(1000 + 10000, rc.right);
  a->GetLineRect(0, rc);  // above the band
  EXPECT_EQ(1000, rc.left);
  EXPECT_EQ(11000, rc.right);
}

// ---- Numbering labels ----

TEST_F(ParaFormatTest, ANumberedListInterruptedByAHeadingRestarts) {
  m_engine.m_items = {Numbered("%0%.")};
  m_engine.m_levels[0] = Numbered("%0%", 1, 2, 0);
  auto a = NewArea();
  SetContent(*a, "a\rb\rp\rc\rH\rd\re\r");
  // a and b numbered in one run, a plain paragraph p, c numbered, the heading H, then d
  // and e numbered in one run.
  SetRuns(*a, {{30000, 4}, {0, 6}, {30000, 8}, {60000, 10}, {30000, 14}});
  EXPECT_EQ("1.", Label(*a, 0));
  EXPECT_EQ("2.", Label(*a, 1));
  EXPECT_EQ("(none)", Label(*a, 2)) << "plain paragraphs have no label";
  EXPECT_EQ("3.", Label(*a, 3)) << "a plain paragraph does not end the list";
  EXPECT_EQ("1", Label(*a, 4)) << "the heading's own number";
  EXPECT_EQ("1.", Label(*a, 5)) << "restarted after the heading";
  EXPECT_EQ("2.", Label(*a, 6));
  // The start number counts.
  m_engine.m_items[0].nStart = 5;
  EXPECT_EQ("6.", Label(*a, 6));
}

// A page break typed at a paragraph's start is the paragraph's first byte, but it stays on
// the line of the paragraph end before it: the paragraph's text, its label and its first-line
// indent begin on the next line. A page break inside a paragraph begins no paragraph.
TEST_F(ParaFormatTest, AParagraphAfterAPageBreakShowsItsLabelOnItsFirstLine) {
  m_engine.m_paras[1].m_nFirstIndent = 200;
  m_engine.m_paras[1].m_nHangIndent = 50;
  m_engine.m_levels[0] = Numbered("%0%", 1, 2, 1);
  m_engine.m_items = {Numbered("%0%.", 1, 2, 1)};
  m_engine.m_items[0].nContinuation = 0;
  auto a = NewArea();
  // "a\r\f" | "H\r" | "b\r\f" | "H\r" | "x\f" | "y\r": two headings after page breaks, then
  // a numbered paragraph broken by a page break in its middle.
  SetContent(*a, "a\r\fH\rb\r\fH\rx\fy\r", {3, 5, 8, 10, 12, 14});
  SetRuns(*a, {{0, 2}, {60000, 5}, {0, 7}, {60000, 10}, {30000, 14}});
  struct Case {
    int line;
    const char* label;
    LONG left;  // of the line rectangle
  } cases[] = {
      {1, "1", 1000 + 200}, {3, "2", 1000 + 200}, {4, "1.", 1000 + 200}, {5, "", 1000 + 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label, Label(*a, c.line)) << "line " << c.line;
    CRect rc;
    a->GetLineRect(c.line, rc);
    EXPECT_EQ(c.left, rc.left) << "line " << c.line;
    int nWidth = 0;
    a->GetNumberingWidth(c.line, &nWidth, nullptr, TRUE);
    EXPECT_EQ(*c.label != 0, nWidth > 0) << "line " << c.line << ": room for the label only where it shows";
  }
  // The label text comes back for drawing, and the text stands behind it.
  int nOffset = 0, nLabelOffset = 0, nLabelX = -1;
  double dGap = 0.0;
  CString label;
  a->ComputeLineAlignment(1, &nOffset, &nLabelOffset, &nLabelX, &dGap, &label);
  EXPECT_EQ(CString("1"), label);
  EXPECT_GE(nLabelX, 0);
  EXPECT_GT(nOffset, 0);
}

TEST_F(ParaFormatTest, LabelTextsAndSeparators) {
  auto a = NewArea();
  SetContent(*a, "x\r");
  SetRuns(*a, {{30000, 2}});
  struct Case {
    BYTE kind;
    LPCSTR text;
    BYTE separator;
    std::string expected;
  } cases[] = {
      {0, "※", 2, "※"},
      {0, "※", 0, "※　"},
      {1, "(%0%)", 1, "(1) "},
      {1, "%%%0%", 2, "%1"},
      {7, "x", 2, ""},
  };
  for (const Case& c : cases) {
    tagNumberingRecord r = Numbered(c.text, 1, c.separator);
    r.nKind = c.kind;
    m_engine.m_items = {r};
    EXPECT_EQ(c.expected, Label(*a, 0)) << c.text << " " << (int)c.separator;
  }
}

TEST_F(ParaFormatTest, LabelWidthsBySeparatorKind) {
  auto a = NewArea();
  SetContent(*a, "x\r");
  SetRuns(*a, {{30000, 2}});
  auto measure = [&](BYTE nSeparator, WORD nWidth, WORD nOffset, int& nLabelOffset) {
    tagNumberingRecord r = Numbered("%0%.", 1, nSeparator);
    r.nSeparatorWidth = nWidth;
    r.nLabelOffset = nOffset;
    m_engine.m_items = {r};
    CString text;
    CSize size;
    EXPECT_TRUE(a->BuildNumberingLabel(0, text, nLabelOffset, size));
    return (int)size.cx;
  };
  int nOffset = 0;
  const int w = measure(2, 0, 0, nOffset);  // the bare text "1."
  ASSERT_GT(w, 0);
  EXPECT_EQ(0, nOffset);
  const int nWide = m_engine.HimetricToPixels(2540);  // one inch
  struct Case {
    BYTE separator;
    WORD width, offset;
    int expectWidth, expectOffset;
  } cases[] = {
      // The label's offset is in 0.01 mm, as the dialogs set it.
      {2, 0, 2540, w + nWide, nWide},
      {3, 2540, 0, w + nWide, 0},
      {4, 2540, 0, nWide, 0},
      {5, 2540, 2540, nWide + nWide, nWide + nWide - w},
      {6, 2540, 0, nWide, (nWide - w) / 2},
      {5, 10, 0, w, 0},  // a field narrower than the text changes nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expectWidth, measure(c.separator, c.width, c.offset, nOffset)) << (int)c.separator;
    EXPECT_EQ(c.expectOffset, nOffset) << (int)c.separator;
  }
}

TEST_F(ParaFormatTest, ContinuationLinesKeepRoomOnlyWithTheFlag) {
  auto a = NewArea();
  SetContent(*a, "first line\r", {6, 11});
  SetRuns(*a, {{30000, 11}});
  for (BYTE nFlag : {(BYTE)0, (BYTE)1}) {
    tagNumberingRecord r = Numbered("%0%.");
    r.nContinuation = nFlag;
    m_engine.m_items = {r};
    int nFirst = 0;
    int nSecond = 0;
    int nOffset = -1;
    a->GetNumberingWidth(0, &nFirst, &nOffset, TRUE);
    EXPECT_EQ(30000, a->GetNumberingWidth(1, &nSecond, &nOffset, TRUE));
    EXPECT_GT(nFirst, 0);
    EXPECT_EQ(nFlag ? nFirst : 0, nSecond) << (int)nFlag;
    CString text;
    CSize size;
    a->BuildNumberingLabel(1, text, nOffset, size);
    EXPECT_TRUE(text.IsEmpty()) << "only the first line shows the label";
  }
  // Without the build flag the outputs stay 0.
  int nWidth = -1;
  int nOffset = -1;
  EXPECT_EQ(30000, a->GetNumberingWidth(0, &nWidth, &nOffset, FALSE));
  EXPECT_EQ(0, nWidth);
  EXPECT_EQ(0, nOffset);
}

// While the layout breaks a line, the line's end is still the last layout's, which may lie
// past its paragraph's own mark (the line held the rest of its paragraph and more before). The
// label counts the paragraphs before the line all the same, counted back or kept running.
TEST_F(ParaFormatTest, ALabelCountsTheParagraphsBeforeItsLineWhateverEndTheLineStillHas) {
  auto a = NewArea();
  // Three items; line 1, the second item's first line, still ends inside the third.
  SetContent(*a, "one\rtwo\rthree\r", {4, 10, 14});
  SetRuns(*a, {{30000, 14}});
  m_engine.m_items = {Numbered("%0%.")};
  EXPECT_EQ("1.", Label(*a, 0));
  EXPECT_EQ("2.", Label(*a, 1));
  CNumberingCounter counter(*a);
  for (int nLine : {0, 1}) {
    CString strBack;
    CString strRunning;
    int nOffset = 0;
    CSize sizeBack;
    CSize sizeRunning;
    ASSERT_TRUE(a->BuildNumberingLabel(nLine, strBack, nOffset, sizeBack, nullptr));
    ASSERT_TRUE(a->BuildNumberingLabel(nLine, strRunning, nOffset, sizeRunning, &counter));
    EXPECT_EQ(strBack.str(), strRunning.str()) << "line " << nLine;
    EXPECT_EQ(sizeBack, sizeRunning) << "line " << nLine;
  }
  // Labels are built at every keystroke: counting the paragraphs before one reads the text
  // where it stands, without closing the gap an edit left in it (which copies the whole text
  // and moves every byte behind the gap back at the next edit).
  a->m_strText.Insert(6, "o");
  a->m_strText.Delete(6, 1);
  ASSERT_EQ(a->m_strText.GetGapPosition(), 6);
  EXPECT_EQ("2.", Label(*a, 1));
  CString str;
  int nOffset = 0;
  CSize size;
  ASSERT_TRUE(a->BuildNumberingLabel(1, str, nOffset, size, &counter));
  EXPECT_EQ(a->m_strText.GetGapPosition(), 6);
}

// ---- Alignment ----

class ParaAlignTest : public ParaFormatTest {
 protected:
  // "aa bb cc dd\r" on two lines: "aa bb " and "cc dd\r".
  void Align(BYTE nAlign, int nLine, int& nOffset, double& dExtra, int nWidth = 10000) {
    m_engine.m_paras[1].m_nAlign = nAlign;
    m_area = NewArea(nWidth);
    SetContent(*m_area, "aa bb cc dd\r", {6, 12});
    SetRuns(*m_area, {{1, 12}});
    int nLabelOffset = 0;
    int nLabelX = 0;
    CString label;
    EXPECT_EQ(1, m_area->ComputeLineAlignment(nLine, &nOffset, &nLabelOffset, &nLabelX, &dExtra, &label));
    EXPECT_EQ(-1, nLabelX);
  }
  // The free space of a line whose last nHanging bytes stand past the band's edge.
  int FreeSpace(int nLine, int nHanging = 0) {
    int s = 0;
    int e = 0;
    m_area->GetLineTextRange(nLine, s, e);
    CSize size;
    m_area->MeasureRange(size, s, e - nHanging - s, nullptr, nullptr, FALSE);
    return m_engine.HimetricToPixels(m_area->GetLineWidth(nLine)) - size.cx;
  }
  std::unique_ptr<CParaPaibanArea> m_area;
};

TEST_F(ParaAlignTest, OffsetsAndGapsByAlignment) {
  int nOffset = 0;
  double dExtra = 0.0;
  Align(PARA_ALIGN_LEFT, 0, nOffset, dExtra);
  EXPECT_EQ(0, nOffset);
  EXPECT_EQ(0.0, dExtra);

  Align(PARA_ALIGN_CENTER, 1, nOffset, dExtra);
  const int nFree = FreeSpace(1);
  ASSERT_GT(nFree, 0);
  EXPECT_EQ(nFree / 2, nOffset);
  EXPECT_EQ(0.0, dExtra);
  Align(PARA_ALIGN_RIGHT, 1, nOffset, dExtra);
  EXPECT_EQ(nFree, nOffset);

  // Justified: a line inside the paragraph is spread over its gaps ("aa ", "bb ": two
  // units, one gap; the blank that ends the line stands past the edge); the paragraph's last
  // line stays left-aligned.
  Align(PARA_ALIGN_JUSTIFY, 0, nOffset, dExtra);
  EXPECT_EQ(0, nOffset);
  EXPECT_EQ(FreeSpace(0, 1), dExtra);
  Align(PARA_ALIGN_JUSTIFY, 1, nOffset, dExtra);
  EXPECT_EQ(0, nOffset);
  EXPECT_EQ(0.0, dExtra) << "the last line of a justified paragraph";
  // Mode 4 spreads the last line too.
  Align(PARA_ALIGN_JUSTIFY_ALL, 1, nOffset, dExtra);
  EXPECT_EQ(0, nOffset);
  EXPECT_EQ(FreeSpace(1), dExtra);
}

TEST_F(ParaAlignTest, GapsAreUnitsMinusOneAboveTwoUnits) {
  m_engine.m_paras[1].m_nAlign = PARA_ALIGN_JUSTIFY_ALL;
  m_area = NewArea();
  SetContent(*m_area, "a b c d\r");
  SetRuns(*m_area, {{1, 8}});
  int nOffset = 0;
  double dExtra = 0.0;
  m_area->ComputeLineAlignment(0, &nOffset, nullptr, nullptr, &dExtra, nullptr);
  EXPECT_DOUBLE_EQ(FreeSpace(0) / 3.0, dExtra) << "four units, three gaps, the fraction kept";
}

// The blanks that end a spread line stand past the band's edge, so that its last visible
// character meets the edge; blanks with a line under them are seen and stay inside.
TEST_F(ParaAlignTest, BlanksEndingASpreadLineStandPastItsEdge) {
  m_engine.m_fonts.resize(2);
  m_engine.m_fonts[1].m_lf.lfUnderline = 1;
  struct Case {
    const char* what;
    WORD nBlankFont;
    int nHanging;
  } cases[] = {
      {"plain blanks", 0, 2},
      {"underlined blanks", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_engine.m_paras[1].m_nAlign = PARA_ALIGN_JUSTIFY;
    m_area = NewArea();
    SetContent(*m_area, "aa bb  cc\r", {7, 10});
    SetRuns(*m_area, {{1, 10}});
    m_area->m_arrAttr[5] = c.nBlankFont;
    m_area->m_arrAttr[6] = c.nBlankFont;
    int nOffset = 0;
    double dExtra = 0.0;
    m_area->ComputeLineAlignment(0, &nOffset, nullptr, nullptr, &dExtra, nullptr);
    ASSERT_GT(FreeSpace(0), 0);
    EXPECT_EQ(FreeSpace(0, c.nHanging), dExtra) << "two units, one gap";
  }
}

TEST_F(ParaAlignTest, TextWiderThanItsLineIsNotMoved) {
  for (BYTE nAlign : {PARA_ALIGN_CENTER, PARA_ALIGN_RIGHT, PARA_ALIGN_JUSTIFY, PARA_ALIGN_JUSTIFY_ALL}) {
    int nOffset = -1;
    double dExtra = -1.0;
    Align(nAlign, 0, nOffset, dExtra, 100);  // the rectangle keeps its 300 minimum
    ASSERT_LT(FreeSpace(0), 0);
    EXPECT_EQ(0, nOffset) << (int)nAlign;
    EXPECT_EQ(0.0, dExtra) << (int)nAlign;
  }
}

TEST_F(ParaAlignTest, TheLabelMovesWithCentredText) {
  m_engine.m_items = {Numbered("%0%.", 1, 2, 1)};
  m_engine.m_paras[1].m_nAlign = PARA_ALIGN_CENTER;
  m_area = NewArea();
  SetContent(*m_area, "ab\r");
  SetRuns(*m_area, {{30000, 3}});
  int nOffset = 0;
  int nLabelOffset = 0;
  int nLabelX = 0;
  double dExtra = 0.0;
  CString label;
  EXPECT_EQ(30000, m_area->ComputeLineAlignment(0, &nOffset, &nLabelOffset, &nLabelX, &dExtra, &label));
  EXPECT_STREQ("1.", label);
  int nLabelWidth = 0;
  m_area->GetNumberingWidth(0, &nLabelWidth, nullptr, TRUE);
  const int nShift = (FreeSpace(0) - nLabelWidth) / 2;
  EXPECT_EQ(nLabelWidth + nShift, nOffset);
  EXPECT_EQ(nShift, nLabelX);
  // The content width leaves the label out.
  const int nPlain = m_area->GetLineWidth(0);
  EXPECT_EQ(nPlain - m_engine.PixelsToHimetric(nLabelWidth), m_area->GetLineContentWidth(0));
}

// ---- Applying a paragraph format ----

TEST_F(ParaFormatTest, ApplyGivesExactlyTheRangeItsWord) {
  struct Case {
    const char* what;
    LONG caret, anchor;
    int word;
    std::vector<std::pair<WORD, LONG>> expected;
  } cases[] = {
      // "one\rtwo\rthree\rfour\r", runs (1, 8) (2, 14) (3, 19)
      {"caret in a run's middle paragraph", 10, -1, 0, {{1, 8}, {0, 14}, {3, 19}}},
      {"caret in a two-paragraph run", 5, -1, 0, {{1, 4}, {0, 8}, {2, 14}, {3, 19}}},
      {"merged with the run before", 10, -1, 1, {{1, 14}, {3, 19}}},
      {"merged with the run after", 10, -1, 3, {{1, 8}, {3, 19}}},
      {"selection over runs", 2, 10, 0, {{0, 14}, {3, 19}}},
      {"selection ending at a paragraph start", 9, 14, 0, {{1, 8}, {0, 14}, {3, 19}}},
      {"caret on a paragraph mark", 7, -1, 0, {{1, 4}, {0, 8}, {2, 14}, {3, 19}}},
      {"the same word changes nothing", 10, -1, 2, {{1, 8}, {2, 14}, {3, 19}}},
  };
  for (const Case& c : cases) {
    CParaPaibanArea::ClearRecordedUndoRequests();
    auto a = NewArea();
    SetContent(*a, "one\rtwo\rthree\rfour\r");
    SetRuns(*a, {{1, 8}, {2, 14}, {3, 19}});
    a->m_nCaret = c.caret;
    m_engine.m_nAnchor = c.anchor;
    a->ApplyParaFormat(c.word, FALSE);
    m_engine.m_nAnchor = -1;
    EXPECT_EQ(c.expected, Runs(*a)) << c.what;
    ASSERT_EQ(1, CParaPaibanArea::GetRecordedUndoCount()) << c.what;
    EXPECT_EQ(UNDO_REQUEST_CHANGE_PARA, CParaPaibanArea::GetRecordedUndo(0).nKind);
  }
}

TEST_F(ParaFormatTest, TheUndoRequestHoldsTheRangeAndItsOldRuns) {
  auto a = NewArea();
  SetContent(*a, "one\rtwo\rthree\rfour\r");
  SetRuns(*a, {{1, 8}, {2, 14}, {3, 19}});
  a->m_nCaret = 2;
  m_engine.m_nAnchor = 10;
  a->ApplyParaFormat(0, FALSE);
  m_engine.m_nAnchor = -1;
  ASSERT_EQ(1, CParaPaibanArea::GetRecordedUndoCount());
  const tagUndoRequest& r = CParaPaibanArea::GetRecordedUndo(0);
  EXPECT_EQ(a.get(), r.pArea);
  EXPECT_EQ(0, r.nStart);
  EXPECT_EQ(14, r.nEnd);
  ASSERT_EQ(2, r.arrOldWords.GetSize());
  EXPECT_EQ(1, r.arrOldWords[0]);
  EXPECT_EQ(2, r.arrOldWords[1]);
  EXPECT_EQ(8, r.arrOldEnds[0]);
  EXPECT_EQ(14, r.arrOldEnds[1]);
}

TEST_F(ParaFormatTest, ANewItemStyleChangesTheWholeListUnlessKept) {
  m_engine.m_items = {Numbered("%0%."), Numbered("%0%)")};
  for (BOOL bKeep : {FALSE, TRUE}) {
    auto a = NewArea();
    SetContent(*a, "one\rtwo\rthree\rfour\r");
    SetRuns(*a, {{30000, 8}, {1, 14}, {30000, 19}});
    a->m_nCaret = 1;
    a->ApplyParaFormat(30001, bKeep);
    if (bKeep)
      EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{30001, 4}, {30000, 8}, {1, 14}, {30000, 19}}), Runs(*a));
    else
      EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{30001, 8}, {1, 14}, {30001, 19}}), Runs(*a));
  }
}

TEST_F(ParaFormatTest, TwoListsInTheRangeAreLeftAlone) {
  m_engine.m_items = {Numbered("%0%."), Numbered("%0%)"), Numbered("(%0%)")};
  auto a = NewArea();
  SetContent(*a, "one\rtwo\rthree\rfour\r");
  SetRuns(*a, {{30000, 4}, {30001, 8}, {1, 19}});
  a->m_nCaret = 6;
  m_engine.m_nAnchor = 0;
  a->ApplyParaFormat(30002, FALSE);
  m_engine.m_nAnchor = -1;
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{30000, 4}, {30001, 8}, {1, 19}}), Runs(*a));
  EXPECT_EQ(1, CParaPaibanArea::GetRecordedUndoCount()) << "the undo record is still made";
}

TEST_F(ParaFormatTest, ApplyingAnIndentedFormatLaysTheParagraphOutAgain) {
  m_engine.m_paras[2].m_nLeftIndent = 5000;
  auto a = NewArea();
  std::string text;
  for (int i = 0; i < 40; ++i) text += "word ";
  text += "\r";
  SetContent(*a, text);
  SetRuns(*a, {{1, (LONG)text.size()}});
  a->LayoutLines(-1000000, 0);
  const int nBefore = a->GetLineCount();
  ASSERT_GT(nBefore, 1);
  a->m_nCaret = 3;
  a->ApplyParaFormat(2, FALSE);
  EXPECT_GT(a->GetLineCount(), nBefore) << "half the width takes more lines";
  for (int i = 0; i < a->GetLineCount(); ++i) {
    CRect rc;
    a->GetLineRect(i, rc);
    CRect rcArea;
    a->GetRect(rcArea);
    EXPECT_EQ(rcArea.left + 5000, rc.left) << i;
  }
}

TEST_F(ParaFormatTest, WordMinusOneRemovesTheNumbering) {
  m_engine.m_items = {Numbered("%0%.", 1, 2, 2)};
  auto a = NewArea();
  SetContent(*a, "one\rtwo\r");
  SetRuns(*a, {{1, 4}, {30000, 8}});
  a->m_nCaret = 5;
  a->ApplyParaFormat(-1, FALSE);
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 4}, {2, 8}}), Runs(*a)) << "the item's paragraph descriptor";
  a->m_nCaret = 1;
  a->ApplyParaFormat(-1, FALSE);
  EXPECT_EQ((std::vector<std::pair<WORD, LONG>>{{1, 4}, {2, 8}}), Runs(*a)) << "a plain word stays";
}


// The counters a layout keeps running give every label the text and size that counting back
// from the line gives: item lists restarting at every heading, heading levels restarting
// under a higher level, contents entries and words past the level count among the headings,
// runs of several paragraphs, and a layout that goes back (a second pass) to earlier runs.
class CLevelLabelEngine : public CFormatTestEngine {
 public:
  void FormatNumberingLabel(WORD nWord, const tagNumberingRecord&, int nCounter, int nLevel,
                            const int* pLevels, CString& strText) const override {
    strText.Format("%u:%d/%d [%d %d %d %d]", nWord, nCounter, nLevel, pLevels[0], pLevels[1], pLevels[2], pLevels[5]);
  }
};

TEST(NumberingCounterTest, RunningCountersGiveTheLabelsOfCountingBack) {
  CLevelLabelEngine engine;
  engine.m_items = {Numbered("%0%."), Numbered("%0%)", 3)};
  for (int f : {0, 1, 2, 5}) engine.m_levels[(size_t)f] = Numbered("%0%", (WORD)(f + 1));
  CParaPaibanArea area(&engine);
  area.m_nAnchorLine = -1;
  area.m_nWidth = 10000;
  area.InitAfterInsert(nullptr);
  // 700 paragraphs, one line each, in runs of one to three paragraphs.
  const WORD kWords[] = {0, 30000, 30000, 30001, 60000, 60001, 60001, 60002, 60005, 61001, 60040, 30001};
  uint32_t seed = 7;
  auto next = [&seed](uint32_t n) { return ((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
  std::string text;
  std::vector<std::pair<WORD, LONG>> runs;
  while (text.size() < 1400) {
    const uint32_t nParagraphs = 1 + next(3);
    for (uint32_t i = 0; i < nParagraphs; ++i) text += "x\r";
    runs.emplace_back(kWords[next(12)], (LONG)text.size());
  }
  SetContent(area, text);
  SetRuns(area, runs);
  const int nLines = area.GetLineCount();
  ASSERT_GT(area.GetParagraphCount(), 300);
  auto check = [&](CNumberingCounter& counter, int nLine) {
    CString strBack;
    CString strRunning;
    int nOffsetBack = 0;
    int nOffsetRunning = 0;
    CSize sizeBack;
    CSize sizeRunning;
    const BOOL bBack = area.BuildNumberingLabel(nLine, strBack, nOffsetBack, sizeBack, nullptr);
    const BOOL bRunning = area.BuildNumberingLabel(nLine, strRunning, nOffsetRunning, sizeRunning, &counter);
    ASSERT_EQ(bBack, bRunning) << "line " << nLine;
    EXPECT_EQ(strBack.str(), strRunning.str()) << "line " << nLine;
    EXPECT_EQ(sizeBack, sizeRunning) << "line " << nLine;
    // As drawing asks, a heading from a counter of its own.
    CString strDrawn;
    int nOffsetDrawn = 0;
    CSize sizeDrawn;
    ASSERT_EQ(bBack, area.BuildNumberingLabel(nLine, strDrawn, nOffsetDrawn, sizeDrawn)) << "line " << nLine;
    EXPECT_EQ(strBack.str(), strDrawn.str()) << "line " << nLine;
  };
  CNumberingCounter counter(area);
  std::set<std::string> labels;
  for (int n = 0; n < nLines; ++n) {
    check(counter, n);
    CString str;
    int nOffset = 0;
    CSize size;
    if (area.BuildNumberingLabel(n, str, nOffset, size)) labels.insert(str.str());
  }
  EXPECT_GT(labels.size(), 50u) << "the labels cover many counters and levels";
  // Going back: from the end to the start in steps, as later passes of a layout do.
  for (int n = nLines - 1; n >= 0; n -= 37) check(counter, n);
}

// The counters' states are kept in the area from one layout to the next: after an edit far
// above (a paragraph mark typed into a numbered paragraph, a paragraph leaving the list, two
// paragraphs joined), a counter that starts from the kept states gives the labels further
// down that counting back gives.
TEST(NumberingCounterTest, KeptCountersFollowEditsAbove) {
  CLevelLabelEngine engine;
  engine.m_items = {Numbered("%0%.")};
  engine.m_levels[0] = Numbered("%0%");
  CParaPaibanArea area(&engine);
  area.m_nAnchorLine = -1;
  area.m_nWidth = 10000;
  area.InitAfterInsert(nullptr);
  std::string text;
  std::vector<std::pair<WORD, LONG>> runs;
  for (int i = 0; i < 400; ++i) {
    text += "x\r";
    // One list down to a heading at paragraph 350.
    runs.emplace_back(i == 350 ? (WORD)60000 : (WORD)30000, (LONG)text.size());
  }
  SetContent(area, text);
  SetRuns(area, runs);
  auto checkFrom = [&](int nFirst, const char* pszWhat) {
    // A new counter, as the next layout makes, asked from a line far below the edit on.
    CNumberingCounter counter(area);
    for (int n = nFirst; n < area.GetLineCount(); n += 7) {
      CString strBack;
      CString strRunning;
      int nOffset = 0;
      CSize size;
      ASSERT_TRUE(area.BuildNumberingLabel(n, strBack, nOffset, size, nullptr)) << pszWhat << ", line " << n;
      ASSERT_TRUE(area.BuildNumberingLabel(n, strRunning, nOffset, size, &counter)) << pszWhat << ", line " << n;
      ASSERT_EQ(strBack.str(), strRunning.str()) << pszWhat << ", line " << n;
    }
  };
  checkFrom(0, "the first count");
  // A paragraph mark typed into paragraph 3: every later item counts one more.
  const int nPos = area.GetParagraphStart(3);
  area.m_strText.Insert(nPos, CString("y\r"));
  area.m_arrAttr.InsertAt(nPos, (WORD)0, 2);
  area.ShiftPositions(2, nPos);
  checkFrom(300, "after a paragraph mark was typed");
  // Paragraph 10 leaves the list.
  area.SetParagraphFormatWord(10, 0);
  checkFrom(300, "after a paragraph left the list");
  // The mark of paragraph 20 deleted: it joins the next one.
  const int nMark = area.GetParagraphEnd(20) - 1;
  area.m_strText.Delete(nMark, 1);
  area.m_arrAttr.RemoveAt(nMark, 1);
  area.ShiftPositions(-1, nMark);
  checkFrom(300, "after two paragraphs were joined");
}

}  // namespace

}  // namespace paraformat_test
