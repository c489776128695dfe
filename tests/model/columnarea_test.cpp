// Column areas: section tables and column words, their chunks byte for byte, sections kept
// in step with inserted and removed lines, line rectangles in columns, the column command
// (ApplyColumns) and the checks of tables read from files.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/model/area_body_util.h"
#include "tests/support/model/model_invariants.h"

namespace columnarea_test {

namespace {

using namespace areatest;

// A document body: a column area without an engine above it, with a selection anchor.
class CBodyArea : public CColumnPaibanArea {
 public:
  LONG GetSelectionAnchor() const override { return m_nAnchor; }
  LONG m_nAnchor = -1;
};

// One paragraph per line: "a\r", "b\r", ... with the lines 1000 apart.
void SetParagraphs(CColumnPaibanArea& area, int nCount) {
  std::string text;
  for (int i = 0; i < nCount; ++i) text += std::string(1, (char)('a' + i)) + "\r";
  area.m_strText = CString(text.c_str());
  area.m_arrAttr.RemoveAll();
  for (size_t i = 0; i < text.size(); ++i) area.m_arrAttr.Add(0);
  area.m_arrRunFormat.RemoveAll();
  area.m_arrRunEnd.RemoveAll();
  area.m_arrRunFormat.Add(0);
  area.m_arrRunEnd.Add((LONG)text.size());
  area.m_arrLineEnd.RemoveAll();
  area.m_arrLineTop.RemoveAll();
  area.m_arrLineHeight.RemoveAll();
  area.m_arrLineAscent.RemoveAll();
  area.m_arrWrapSegment.RemoveAll();
  area.m_arrLineColumn.RemoveAll();
  for (int i = 0; i < nCount; ++i) {
    area.m_arrLineEnd.Add(2 * (i + 1));
    area.m_arrLineTop.Add(i * 1000);
    area.m_arrLineHeight.Add(800);
    area.m_arrLineAscent.Add(600);
    area.m_arrWrapSegment.Add(0);
    area.m_arrLineColumn.Add(0);
  }
  area.m_arrPageEnd.RemoveAll();
  area.m_arrSlideInfo.RemoveAll();
  area.AddPage(nCount);
}

CColumnAreaInfo* Layout(std::vector<std::pair<WORD, WORD>> widthAndGap) {
  auto* p = new CColumnAreaInfo;
  for (auto& c : widthAndGap) p->AddColumn(c.first, c.second);
  return p;
}

// Replaces the sections: ends with their layouts (owned by the area afterwards).
void SetSections(CColumnPaibanArea& area, const std::vector<LONG>& ends, const std::vector<CColumnAreaInfo*>& layouts) {
  for (int i = 0; i < area.m_arrSectionLayout.GetSize(); ++i) delete area.m_arrSectionLayout[i];
  area.m_arrSectionLayout.RemoveAll();
  area.m_arrSectionEnd.RemoveAll();
  for (size_t i = 0; i < ends.size(); ++i) {
    area.m_arrSectionEnd.Add(ends[i]);
    area.m_arrSectionLayout.Add(layouts[i]);
  }
}

std::vector<LONG> Ends(const CColumnPaibanArea& a) {
  std::vector<LONG> v;
  for (int i = 0; i < a.m_arrSectionEnd.GetSize(); ++i) v.push_back(a.m_arrSectionEnd[i]);
  return v;
}

// Column counts of the sections' layouts (0 for none).
std::vector<int> Columns(const CColumnPaibanArea& a) {
  std::vector<int> v;
  for (int i = 0; i < a.m_arrSectionLayout.GetSize(); ++i)
    v.push_back(a.m_arrSectionLayout[i] != nullptr ? a.m_arrSectionLayout[i]->GetColumnCount() : 0);
  return v;
}

std::vector<int> Words(const CColumnPaibanArea& a) {
  std::vector<int> v;
  for (int i = 0; i < a.m_arrLineColumn.GetSize(); ++i) v.push_back(a.m_arrLineColumn[i]);
  return v;
}


class ColumnAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_area.InitAfterInsert(nullptr);
    m_area.m_nAnchorLine = -1;
    m_area.m_x = 0;
    m_area.m_y = 0;
    m_area.m_nWidth = 10000;
    m_area.m_nHeight = 20000;
    CParaPaibanArea::ClearRecordedUndoRequests();
  }
  void TearDown() override {
    if (!m_bTablesByHand) {
      EXPECT_MODEL_VALID(m_area);
    }
  }
  CBodyArea m_area;
  // Set by the tests of the table operations, whose line tables stand for no text.
  bool m_bTablesByHand = false;
};

// ---------------------------------------------------------------------------------------

TEST_F(ColumnAreaTest, FreshAreaWritesOneSingleColumnSectionAndNoColumnWords) {
  EXPECT_EQ(COLUMN_AREA_TYPE_ID, m_area.GetObjectType());
  EXPECT_TRUE(m_area.IsDocumentFlow());
  const auto props = Properties(SaveBody(m_area));
  ASSERT_GE(props.size(), 2u);
  EXPECT_EQ(PAGE_CHUNK_SLIDES, props[props.size() - 2].first);
  EXPECT_EQ(COLUMN_CHUNK_SECTIONS, props.back().first);
  EXPECT_EQ((std::vector<BYTE>{1, 0, 0, 0, 1, 0, 0, 0, 0, 0}), props.back().second);
}

TEST_F(ColumnAreaTest, SectionsAndColumnWordsRoundTripByteForByte) {
  SetParagraphs(m_area, 5);
  SetSections(m_area, {2, 4, 5}, {nullptr, Layout({{5000, 100}, {4000, 600}}), nullptr});
  m_area.m_arrLineColumn[3] = 1;
  const std::vector<BYTE> saved = SaveBody(m_area);
  std::map<WORD, std::vector<BYTE>> byTag;
  for (auto& c : Properties(saved)) byTag[c.first] = c.second;
  EXPECT_EQ((std::vector<BYTE>{3, 0, 0, 0,                                  // three sections
                               2, 0, 0, 0, 0, 0,                            // end 2, one column
                               4, 0, 0, 0, 2, 0, 0x88, 0x13, 100, 0, 0xA0, 0x0F, 0x58, 0x02,  // end 4, two
                               5, 0, 0, 0, 0, 0}),
            byTag[COLUMN_CHUNK_SECTIONS]);
  EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}), byTag[COLUMN_CHUNK_LINE_COLUMNS]);

  CColumnPaibanArea loaded;
  ASSERT_EQ(0, LoadInto(loaded, saved));
  EXPECT_EQ((std::vector<LONG>{2, 4, 5}), Ends(loaded));
  EXPECT_EQ((std::vector<int>{0, 2, 0}), Columns(loaded));
  EXPECT_EQ(4000, loaded.m_arrSectionLayout[1]->m_arrWidths[1]);
  EXPECT_EQ(600, loaded.m_arrSectionLayout[1]->m_arrGaps[1]);
  EXPECT_EQ((std::vector<int>{0, 0, 0, 1, 0}), Words(loaded));
  EXPECT_EQ(saved, SaveBody(loaded));
}

TEST_F(ColumnAreaTest, LinesBelongToTheirSectionsAndTheLastIsOpenEnded) {
  SetParagraphs(m_area, 6);
  CColumnAreaInfo* pTwo = Layout({{4000, 0}, {4000, 500}});
  SetSections(m_area, {2, 4, 5}, {nullptr, pTwo, nullptr});
  const int expected[] = {0, 0, 1, 1, 2, 2};
  for (int line = 0; line < 6; ++line) EXPECT_EQ(expected[line], m_area.GetColumnSection(line)) << line;
  EXPECT_EQ(pTwo, m_area.GetColumnInfo(3));
  EXPECT_EQ(nullptr, m_area.GetColumnInfo(5));
}

TEST_F(ColumnAreaTest, InsertedLinesJoinTheFollowingSection) {
  m_bTablesByHand = true;
  SetParagraphs(m_area, 4);
  SetSections(m_area, {2, 4}, {nullptr, nullptr});
  m_area.m_arrLineColumn[3] = 1;
  // At a section boundary: the line opens the following section.
  m_area.InsertLine(2, 5, 800, 600);
  EXPECT_EQ((std::vector<LONG>{2, 5}), Ends(m_area));
  // Inside a section, and appended after the last one.
  m_area.InsertLine(1, 3, 800, 600);
  EXPECT_EQ((std::vector<LONG>{3, 6}), Ends(m_area));
  m_area.InsertLine(6, 13, 800, 600);
  EXPECT_EQ((std::vector<LONG>{3, 7}), Ends(m_area));
  // A column word 0 for every new line, the others move with their lines.
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 1, 0}), Words(m_area));
}

TEST_F(ColumnAreaTest, RemovingLinesRemovesTheSectionsTheyHeld) {
  struct Case {
    const char* name;
    int first, count;
    std::vector<LONG> ends;
    std::vector<int> columns;
  } cases[] = {
      {"a whole section", 2, 2, {2, 4}, {0, 3}},
      {"two whole sections", 2, 4, {2}, {0}},
      {"inside a section", 4, 1, {2, 4, 5}, {0, 2, 3}},
      {"the last lines of a section", 3, 1, {2, 3, 5}, {0, 2, 3}},
      {"across a boundary", 3, 2, {2, 3, 4}, {0, 2, 3}},
      {"the first section", 0, 2, {2, 4}, {2, 3}},
  };
  m_bTablesByHand = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetParagraphs(m_area, 6);
    SetSections(m_area, {2, 4, 6}, {nullptr, Layout({{1, 1}, {1, 1}}), Layout({{1, 1}, {1, 1}, {1, 1}})});
    ASSERT_TRUE(m_area.RemoveLines(c.first, c.count));
    EXPECT_EQ(c.ends, Ends(m_area));
    EXPECT_EQ(c.columns, Columns(m_area));
    EXPECT_EQ(m_area.GetLineCount(), m_area.m_arrLineColumn.GetSize());
  }
}

TEST_F(ColumnAreaTest, LineRectanglesFollowTheColumns) {
  SetParagraphs(m_area, 3);
  SetSections(m_area, {1, 3}, {nullptr, Layout({{4000, 1000}, {3000, 500}})});
  m_area.m_arrLineColumn[2] = 1;
  CRect rc;
  m_area.GetLineRect(0, rc);
  EXPECT_EQ(CRect(0, 0, 10000, 800), rc);
  m_area.GetLineRect(1, rc);
  EXPECT_EQ(CRect(1000, 1000, 5000, 1800), rc);
  m_area.GetLineRect(2, rc);
  EXPECT_EQ(CRect(5500, 2000, 8500, 2800), rc);
}

TEST_F(ColumnAreaTest, HitTestLooksOnlyAtTheVerticalExtent) {
  m_area.m_y = 1000;
  m_area.m_nHeight = 5000;
  EXPECT_TRUE(m_area.HitTest(-99999, 1000));
  EXPECT_TRUE(m_area.HitTest(99999, 5999));
  EXPECT_FALSE(m_area.HitTest(500, 6000));
  EXPECT_FALSE(m_area.HitTest(500, 999));
}

TEST_F(ColumnAreaTest, NewSectionAtTheCaretYieldsThreeSections) {
  // "ab\rcdef\r": the caret inside "cdef", the body in one section of three columns.
  m_area.m_strText = "ab\rcdef\r";
  m_area.m_arrAttr.RemoveAll();
  for (int i = 0; i < 8; ++i) m_area.m_arrAttr.Add(0);
  m_area.m_arrRunEnd[0] = 8;
  m_area.m_arrLineEnd.RemoveAll();
  m_area.m_arrLineTop.RemoveAll();
  m_area.m_arrLineHeight.RemoveAll();
  m_area.m_arrLineAscent.RemoveAll();
  m_area.m_arrWrapSegment.RemoveAll();
  m_area.m_arrLineColumn.RemoveAll();
  for (int i = 0; i < 2; ++i) {
    m_area.m_arrLineEnd.Add(i == 0 ? 3 : 8);
    m_area.m_arrLineTop.Add(i * 1000);
    m_area.m_arrLineHeight.Add(800);
    m_area.m_arrLineAscent.Add(600);
    m_area.m_arrWrapSegment.Add(0);
    m_area.m_arrLineColumn.Add(0);
  }
  CColumnAreaInfo* pOld = Layout({{3000, 0}, {3000, 300}, {3000, 300}});
  SetSections(m_area, {2}, {pOld});
  m_area.m_nCaret = 5;

  std::unique_ptr<CColumnAreaInfo> pTwo(Layout({{4500, 0}, {4500, 1000}}));
  m_area.ApplyColumns(COLUMNS_NEW_SECTION, pTwo.get());

  EXPECT_STREQ("ab\rcd\r\ref\r", (LPCSTR)m_area.m_strText);
  EXPECT_EQ(m_area.m_strText.GetLength(), m_area.m_arrAttr.GetSize());
  EXPECT_EQ(6, m_area.m_nCaret);
  EXPECT_EQ((std::vector<LONG>{3, 6, 7, 10}), [&] {
    std::vector<LONG> v;
    for (int i = 0; i < m_area.GetLineCount(); ++i) v.push_back(m_area.GetLineEnd(i));
    return v;
  }());
  // Old columns before, the new layout on the empty paragraph (the caret's), old after.
  EXPECT_EQ((std::vector<LONG>{2, 3, 4}), Ends(m_area));
  EXPECT_EQ((std::vector<int>{3, 2, 3}), Columns(m_area));
  EXPECT_EQ(pOld, m_area.m_arrSectionLayout[2]);
  EXPECT_NE(pOld, m_area.m_arrSectionLayout[0]);
  EXPECT_TRUE(pOld->IsEqual(*m_area.m_arrSectionLayout[0]));
  EXPECT_NE(pTwo.get(), m_area.m_arrSectionLayout[1]);  // copied, never kept
  EXPECT_EQ(1, m_area.GetColumnSection(m_area.LineFromPosition(m_area.m_nCaret)));
  EXPECT_EQ(4, m_area.m_arrLineColumn.GetSize());
  // The history is cleared: a column change cannot be undone.
  ASSERT_EQ(1, CParaPaibanArea::GetRecordedUndoCount());
  EXPECT_EQ(UNDO_REQUEST_EMPTY, CParaPaibanArea::GetRecordedUndo(0).nKind);
}

TEST_F(ColumnAreaTest, NewSectionInAOneColumnDocumentYieldsThreeSections) {
  SetParagraphs(m_area, 2);
  SetSections(m_area, {2}, {nullptr});
  m_area.m_nCaret = 0;
  std::unique_ptr<CColumnAreaInfo> pTwo(Layout({{4500, 0}, {4500, 1000}}));
  m_area.ApplyColumns(COLUMNS_NEW_SECTION, pTwo.get());
  EXPECT_EQ((std::vector<LONG>{1, 2, 4}), Ends(m_area));
  EXPECT_EQ((std::vector<int>{0, 2, 0}), Columns(m_area));
  EXPECT_EQ(1, m_area.m_nCaret);
}

TEST_F(ColumnAreaTest, CaretSectionTakesTheLayoutOrOneColumn) {
  SetParagraphs(m_area, 4);
  SetSections(m_area, {2, 4}, {nullptr, Layout({{4000, 0}, {4000, 500}})});
  m_area.m_nCaret = 5;  // line 2
  m_area.ApplyColumns(COLUMNS_CARET_SECTION, nullptr);
  EXPECT_EQ((std::vector<int>{0, 0}), Columns(m_area));
  m_area.m_nCaret = 1;  // line 0
  std::unique_ptr<CColumnAreaInfo> pThree(Layout({{3000, 0}, {3000, 200}, {3000, 200}}));
  m_area.ApplyColumns(COLUMNS_CARET_SECTION, pThree.get());
  EXPECT_EQ((std::vector<int>{3, 0}), Columns(m_area));
  EXPECT_EQ((std::vector<LONG>{2, 4}), Ends(m_area));
  // Without a selection anchor mode 2 acts on the caret's section.
  m_area.m_nAnchor = -1;
  m_area.ApplyColumns(COLUMNS_SELECTION, nullptr);
  EXPECT_EQ((std::vector<int>{0, 0}), Columns(m_area));
  EXPECT_EQ(3, CParaPaibanArea::GetRecordedUndoCount());
}

TEST_F(ColumnAreaTest, SelectedParagraphsBecomeOneSection) {
  struct Case {
    const char* name;
    LONG caret, anchor;
    std::vector<LONG> ends;
    std::vector<int> columns;
  } cases[] = {
      // Paragraphs c and d (lines 2 and 3) out of one section.
      {"inside one section", 7, 4, {2, 4, 6}, {1, 2, 1}},
      // Paragraphs b to d, across the boundary at line 3: one section of them.
      {"across sections", 3, 7, {1, 4, 6}, {1, 2, 3}},
      // The first paragraph only.
      {"first paragraph", 0, 1, {1, 6}, {2, 1}},
      // Paragraphs d and e: the last line, after them, stays out of their section.
      {"before the last paragraph", 6, 9, {3, 5, 6}, {1, 2, 1}},
      // Paragraphs e and f, up to the end of the text.
      {"the last paragraphs", 8, 11, {4, 6}, {1, 2}},
      // Paragraph b, before a section of one line (c): that line keeps its own section.
      {"before a one-line section", 2, 3, {1, 2, 3, 6}, {1, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetParagraphs(m_area, 6);
    if (std::string(c.name) == "across sections")
      SetSections(m_area, {3, 6}, {Layout({{1, 1}}), Layout({{1, 1}, {1, 1}, {1, 1}})});
    else if (std::string(c.name) == "before a one-line section")
      SetSections(m_area, {2, 3, 6}, {Layout({{1, 1}}), Layout({{1, 1}}), Layout({{1, 1}, {1, 1}, {1, 1}})});
    else
      SetSections(m_area, {6}, {Layout({{1, 1}})});
    m_area.m_nCaret = c.caret;
    m_area.m_nAnchor = c.anchor;
    std::unique_ptr<CColumnAreaInfo> pTwo(Layout({{4500, 0}, {4500, 1000}}));
    m_area.ApplyColumns(COLUMNS_SELECTION, pTwo.get());
    EXPECT_EQ(c.ends, Ends(m_area));
    EXPECT_EQ(c.columns, Columns(m_area));
  }
}

// Section tables from a file that do not follow the lines are not trusted.
TEST_F(ColumnAreaTest, DamagedSectionTablesAreRepairedOnLoad) {
  SetParagraphs(m_area, 4);
  SetSections(m_area, {1, 3, 4}, {nullptr, Layout({{4000, 0}, {4000, 500}}), nullptr});
  m_area.m_arrLineColumn[2] = 1;
  const std::vector<BYTE> saved = SaveBody(m_area);
  auto sections = [](std::vector<std::pair<LONG, int>> s) {
    std::vector<BYTE> b;
    auto put = [&b](DWORD v, int n) {
      for (int i = 0; i < n; ++i) b.push_back((BYTE)(v >> (8 * i)));
    };
    put((DWORD)s.size(), 4);
    for (auto& e : s) {
      put((DWORD)e.first, 4);
      put((DWORD)e.second, 2);
      for (int k = 0; k < e.second; ++k) {
        put(4000, 2);
        put(500, 2);
      }
    }
    return b;
  };
  struct Case {
    const char* name;
    std::vector<BYTE> payload;
    std::vector<LONG> ends;
    std::vector<int> columns;
  } cases[] = {
      {"falling", sections({{3, 0}, {1, 2}, {4, 0}}), {4}, {0}},
      {"section past the lines", sections({{1, 0}, {9, 2}, {10, 0}}), {4}, {0}},
      {"empty section", sections({{0, 0}, {3, 2}, {4, 0}}), {4}, {0}},
      // The last section is open-ended: only its own end is corrected.
      {"last end off", sections({{1, 0}, {3, 2}, {77, 0}}), {1, 3, 4}, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColumnPaibanArea loaded;
    ASSERT_EQ(0, LoadInto(loaded, ReplaceProperty(saved, COLUMN_CHUNK_SECTIONS, c.payload)));
    EXPECT_EQ(c.ends, Ends(loaded));
    EXPECT_EQ(c.columns, Columns(loaded));
    ASSERT_EQ(4, loaded.m_arrLineColumn.GetSize());
    CRect rc;
    for (int line = 0; line < 4; ++line) loaded.GetLineRect(line, rc);  // every column exists
  }
}

TEST_F(ColumnAreaTest, ColumnWordsOutsideTheirSectionBecomeZeroOnLoad) {
  SetParagraphs(m_area, 4);
  SetSections(m_area, {1, 3, 4}, {nullptr, Layout({{4000, 0}, {4000, 500}}), nullptr});
  m_area.m_arrLineColumn[1] = 1;  // so that the body holds chunk 1026
  const std::vector<BYTE> saved = SaveBody(m_area);
  // Line 0 claims column 1 of a one-column section, line 2 column 5 of two; line 3 has no
  // word at all.
  CColumnPaibanArea loaded;
  ASSERT_EQ(0, LoadInto(loaded, ReplaceProperty(saved, COLUMN_CHUNK_LINE_COLUMNS, {1, 0, 1, 0, 5, 0})));
  // The area was laid out again: one word per line, each naming a column of its section.
  ASSERT_EQ(4, loaded.m_arrLineColumn.GetSize());
  for (int line = 0; line < 4; ++line) {
    const CColumnAreaInfo* pLayout = loaded.GetColumnInfo(line);
    EXPECT_LT(loaded.GetLineColumn(line), pLayout != nullptr ? pLayout->GetColumnCount() : 1) << line;
    CRect rc;
    loaded.GetLineRect(line, rc);
  }
}

TEST_F(ColumnAreaTest, CopyDuplicatesTheLayouts) {
  SetParagraphs(m_area, 4);
  SetSections(m_area, {2, 4}, {nullptr, Layout({{4000, 0}, {4000, 500}})});
  m_area.m_arrLineColumn[3] = 1;
  CColumnPaibanArea copy;
  copy.InitAfterInsert(nullptr);
  copy.CopyFrom(&m_area);
  EXPECT_EQ((std::vector<LONG>{2, 4}), Ends(copy));
  ASSERT_NE(nullptr, copy.m_arrSectionLayout[1]);
  EXPECT_NE(m_area.m_arrSectionLayout[1], copy.m_arrSectionLayout[1]);
  EXPECT_TRUE(copy.m_arrSectionLayout[1]->IsEqual(*m_area.m_arrSectionLayout[1]));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 1}), Words(copy));
}

TEST_F(ColumnAreaTest, ClearingKeepsOneSectionForTheOneLine) {
  SetParagraphs(m_area, 4);
  SetSections(m_area, {2, 4}, {Layout({{4000, 0}, {4000, 500}}), nullptr});
  m_area.ClearContent();
  EXPECT_EQ((std::vector<LONG>{1}), Ends(m_area));
  EXPECT_EQ((std::vector<int>{2}), Columns(m_area));
  EXPECT_EQ((std::vector<int>{0}), Words(m_area));
}

}  // namespace

}  // namespace columnarea_test
