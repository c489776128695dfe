// Line tables and one-line areas: accessors, line-table edits, persistence of chunks 1020
// and 1021 with the rebuild after loading, damaged tables, remeasuring and the caret
// positions of a line.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/chararea.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/linearea.h"
#include "model/measure.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/model/area_body_util.h"

namespace linearea_test {

namespace {

// An engine with a font table, a zoom and a canvas at the zoom (no page offsets).
class CTestEngine : public CLinePaibanArea {
 public:
  // Font 0, which SetText uses by default, is Times New Roman at 210 twips (10.5 pt). Font 1 keeps
  // the values of the default record.
  CTestEngine() {
    CFontDescr times;
    // Clears the whole face name field first, so no bytes of the default name are left behind the
    // new terminator.
    std::memset(times.m_lf.lfFaceName, 0, sizeof(times.m_lf.lfFaceName));
    std::strcpy(times.m_lf.lfFaceName, "Times New Roman");
    times.m_lf.lfCharSet = 0;
    times.m_nSize = 210;
    m_fonts.push_back(times);
    CFontDescr song;  // 宋体, 12 pt
    m_fonts.push_back(song);
  }
  BOOL IsDocumentEngine() const override { return TRUE; }
  // An index outside the table gives a null pointer instead of reading past the vector.
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < (int)m_fonts.size() ? &m_fonts[i] : nullptr;
  }
  // There are 2540 units of 0.01 mm to the inch and 96 pixels at zoom 1. Adding 0.5 before the
  // cast rounds to the nearest for values from zero up: 1000 gives 37.8 and so 38.
  int HimetricToPixels(int n) const override { return (int)(n * m_dZoom * 96.0 / 2540.0 + 0.5); }
  // Not an exact inverse of HimetricToPixels: 1000 becomes 38 pixels, which come back as 1005. The
  // caret tests therefore add a converted width to 1000 and do not convert the whole coordinate.
  int PixelsToHimetric(int n) const override { return (int)(n * 2540.0 / (96.0 * m_dZoom) + 0.5); }
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(HimetricToPixels(rc.left), HimetricToPixels(rc.top), HimetricToPixels(rc.right),
               HimetricToPixels(rc.bottom));
    return rc;
  }
  double GetZoom() const override { return m_dZoom; }
  void SetZoom(double d) override { m_dZoom = d; }

  std::vector<CFontDescr> m_fonts;
  double m_dZoom = 1.0;
};

// The text and m_arrAttr run in parallel, one word for each byte, so both are replaced together.
// The loop gives the font index to trail bytes as well, so MarkTrailBytes has to run after it.
// Embedded objects are left alone.
void SetText(CPaibanArea& area, const std::string& text, WORD nFont = 0) {
  area.m_strText = CString(text);
  area.m_arrAttr.RemoveAll();
  for (size_t i = 0; i < text.size(); ++i) area.m_arrAttr.Add(nFont);
  area.MarkTrailBytes(0, -1);
}

// One row of the four line tables. The end is a byte offset just past the line, and the top counts
// from the top of the area, not of the page.
struct LineRow {
  LONG end, top, height, ascent;
};

// Writes the arrays directly instead of through InsertLine, so no top is adjusted and a test can
// set up empty or inconsistent tables. The four arrays keep equal lengths.
void SetLines(CLinePaibanArea& area, const std::vector<LineRow>& rows) {
  area.m_arrLineEnd.RemoveAll();
  area.m_arrLineTop.RemoveAll();
  area.m_arrLineHeight.RemoveAll();
  area.m_arrLineAscent.RemoveAll();
  for (const LineRow& r : rows) {
    area.m_arrLineEnd.Add(r.end);
    area.m_arrLineTop.Add(r.top);
    area.m_arrLineHeight.Add(r.height);
    area.m_arrLineAscent.Add(r.ascent);
  }
}

std::vector<LONG> Table(const CLineTable& t) {
  std::vector<LONG> v;
  for (int i = 0; i < t.GetSize(); ++i) v.push_back(t[i]);
  return v;
}

// Saving leaves the file position behind the last byte written, hence the seek. An empty file
// skips the read because data() of an empty vector may be null.
std::vector<BYTE> Bytes(CMemFile& f) {
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// Property chunk tags found in the chunk 2000 of a saved area body.
std::vector<WORD> PropertyTags(const std::vector<BYTE>& body) {
  // A chunk is a 2-byte tag, a 4-byte length and the payload, low byte first. The walk reads the
  // headers inside chunk 2000 and skips the payloads. The result is empty both when chunk 2000 is
  // absent and when it holds no property.
  std::vector<WORD> tags;
  size_t p = 20;  // five i32
  if (body.size() < p + 6 || (body[p] | body[p + 1] << 8) != OBJECT_CHUNK_PROPERTIES) return tags;
  // The top byte is widened before the shift, since a value of 128 or more shifted by 24 would not
  // fit a signed int.
  const size_t end = p + 6 + (body[p + 2] | body[p + 3] << 8 | body[p + 4] << 16 | (size_t)body[p + 5] << 24);
  p += 6;
  while (p + 2 <= end) {
    const WORD tag = (WORD)(body[p] | body[p + 1] << 8);
    // A zero tag closes the list before the end of the payload is reached.
    if (tag == 0) break;
    tags.push_back(tag);
    p += 6 + (body[p + 2] | body[p + 3] << 8 | body[p + 4] << 16 | (size_t)body[p + 5] << 24);
  }
  return tags;
}

using areatest::LoadInto;

class LineAreaTest : public ::testing::Test {
 protected:
  // The area keeps a pointer to m_engine as its parent. The areas are locals of the test body, so
  // they are gone before the fixture and its engine are destroyed.
  std::unique_ptr<CLinePaibanArea> NewArea() {
    auto p = std::make_unique<CLinePaibanArea>(&m_engine);
    p->m_nAnchorLine = -1;  // placed relative to the engine's own rectangle
    p->m_x = 1000;
    p->m_y = 2000;
    p->m_nWidth = 10000;
    return p;
  }
  CTestEngine m_engine;
};

// The height of 723 is the top of 150, the line of 423 and another 150 below it. The single end of
// 1 covers the one byte of an empty text.
TEST_F(LineAreaTest, FreshAreaHasOneDefaultLine) {
  auto a = NewArea();
  ASSERT_TRUE(a->InitAfterInsert(nullptr));
  EXPECT_EQ(std::vector<LONG>{1}, Table(a->m_arrLineEnd));
  EXPECT_EQ(std::vector<LONG>{150}, Table(a->m_arrLineTop));
  EXPECT_EQ(std::vector<LONG>{423}, Table(a->m_arrLineHeight));
  EXPECT_EQ(std::vector<LONG>{423}, Table(a->m_arrLineAscent));
  EXPECT_EQ(723, a->m_nHeight);
  EXPECT_EQ(LINE_AREA_TYPE_ID, a->GetObjectType());

  // Two lines are set up first, so the checks after ClearContent show that the tables were really
  // reset.
  SetText(*a, "one two\r");
  SetLines(*a, {{4, 150, 400, 300}, {8, 600, 400, 300}});
  a->ClearContent();
  EXPECT_EQ(std::vector<LONG>{1}, Table(a->m_arrLineEnd));
  EXPECT_EQ(std::vector<LONG>{150}, Table(a->m_arrLineTop));
}

TEST_F(LineAreaTest, LineTextRangesAndParagraphEnds) {
  auto a = NewArea();
  // Lines: "ab\r\f" | "cd\f" | "ef " | "g\r"
  SetText(*a, "ab\r\fcd\fef g\r");
  SetLines(*a, {{4, 150, 400, 300}, {7, 550, 400, 300}, {10, 950, 400, 300}, {12, 1350, 400, 300}});
  struct Case {
    int line, start, end;
    BOOL ends;
    BOOL endsParagraph;
  } cases[] = {
      {0, 0, 2, TRUE, FALSE},   // "\r" before a form feed: paragraph end, but the last byte is 12
      {1, 4, 6, FALSE, FALSE},  // a form feed alone
      {2, 7, 10, FALSE, FALSE},
      {3, 10, 11, TRUE, TRUE},
  };
  for (const Case& c : cases) {
    // Starting from -1, an output that is not written shows up in the comparison.
    int s = -1, e = -1;
    EXPECT_EQ(c.ends, a->GetLineTextRange(c.line, s, e)) << c.line;
    EXPECT_EQ(c.start, s) << c.line;
    EXPECT_EQ(c.end, e) << c.line;
    EXPECT_EQ(c.endsParagraph, a->LineEndsParagraph(c.line)) << c.line;
  }
  EXPECT_EQ(7, a->GetLineStart(2));
  EXPECT_EQ(0, a->GetLineStart(0));
}

TEST_F(LineAreaTest, LineFromPositionAndTops) {
  auto a = NewArea();
  SetText(*a, "abcdefghij\r");
  SetLines(*a, {{3, 150, 400, 300}, {6, 600, 500, 350}, {11, 1100, 420, 320}});
  struct Case {
    int pos, line;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 2}, {50, 2}};
  for (const Case& c : cases) EXPECT_EQ(c.line, a->LineFromPosition(c.pos)) << c.pos;
  EXPECT_EQ(1100 + 420, a->GetLineTop(3)) << "below the last line: its bottom";
  EXPECT_EQ(1100 + 420, a->GetLineTop(7));
  CRect rc;
  a->GetLineRect(1, rc);
  // The rectangle is in page coordinates: the area's own origin plus the line's top, across the
  // full area width.
  EXPECT_EQ(CRect(1000, 2000 + 600, 11000, 2000 + 600 + 500), rc);
  // An area anchored on a line past the last (as the scratch area an undo reads kept text into)
  // stands on the last line.
  CLinePaibanArea inner(a.get());
  inner.m_nWidth = 300;
  inner.m_nHeight = 200;
  inner.m_nAnchorLine = 2;
  CRect rcOnLast;
  inner.GetRect(rcOnLast);
  for (int nLine : {3, 7}) {
    inner.m_nAnchorLine = nLine;
    CRect rcPast;
    inner.GetRect(rcPast);
    EXPECT_EQ(rcOnLast, rcPast) << nLine;
  }
  EXPECT_EQ(10000, a->GetLineWidth(1));
  int nFirst = -1, nLast = -1;
  a->GetPageLineRange(0, nFirst, nLast);
  EXPECT_EQ(0, nFirst);
  EXPECT_EQ(2, nLast);

  SetLines(*a, {{11, 150, 400, 300}});
  EXPECT_EQ(0, a->LineFromPosition(50)) << "a single line never looks at the table";
  SetLines(*a, {});
  EXPECT_EQ(0, a->GetLineTop(0)) << "no lines";
}

TEST_F(LineAreaTest, IndexesOutsideTheTablesAreInvalidArguments) {
  auto a = NewArea();
  SetText(*a, "ab\r");
  SetLines(*a, {{3, 150, 400, 300}});
  // These exceptions are thrown as pointers, so they are caught by pointer and released with
  // Delete. A call that returns normally is recorded as a failure and the remaining calls still
  // run.
  auto expectInvalid = [](auto fn, const char* what) {
    try {
      fn();
      ADD_FAILURE() << what;
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  };
  expectInvalid([&] { a->GetLineEnd(1); }, "GetLineEnd(1)");
  expectInvalid([&] { a->GetLineHeight(-1); }, "GetLineHeight(-1)");
  expectInvalid([&] { a->GetLineAscent(1); }, "GetLineAscent(1)");
  expectInvalid([&] { a->SetLineTop(1, 5); }, "SetLineTop(1)");
  // Only the negative side is refused here: GetLineTop with an index past the last line returns
  // the bottom of that line, as the test above relies on.
  expectInvalid([&] { a->GetLineTop(-1); }, "GetLineTop(-1)");
}

// InsertLine stores the given end as it is and moves only tops. The 300 high line put at index 1
// takes top 550, and the lines behind it go from 550 to 850 and from 950 to 1250.
TEST_F(LineAreaTest, InsertAndRemoveLinesMoveTheTops) {
  auto a = NewArea();
  SetText(*a, "aaaabbbbccccdddd\r");
  SetLines(*a, {{4, 150, 400, 300}, {8, 550, 400, 300}});
  // Appended at the bottom: below the previous line (no paragraph spacing at this level).
  a->InsertLine(2, 12, 500, 350);
  EXPECT_EQ((std::vector<LONG>{150, 550, 950}), Table(a->m_arrLineTop));
  // Inserted inside: takes the top of the line it pushes down; the later lines move by its
  // height.
  a->InsertLine(1, 6, 300, 200);
  EXPECT_EQ((std::vector<LONG>{4, 6, 8, 12}), Table(a->m_arrLineEnd));
  EXPECT_EQ((std::vector<LONG>{150, 550, 850, 1250}), Table(a->m_arrLineTop));
  EXPECT_EQ((std::vector<LONG>{400, 300, 400, 500}), Table(a->m_arrLineHeight));
  EXPECT_EQ((std::vector<LONG>{300, 200, 300, 350}), Table(a->m_arrLineAscent));

  // A count of zero and a first index equal to the line count are both refused.
  EXPECT_FALSE(a->RemoveLines(1, 0));
  EXPECT_FALSE(a->RemoveLines(4, 1));
  // The removed lines were 300 and 400 high, so the line behind them moves up by 700, from 1250 to
  // 550.
  EXPECT_TRUE(a->RemoveLines(1, 2));
  EXPECT_EQ((std::vector<LONG>{4, 12}), Table(a->m_arrLineEnd));
  EXPECT_EQ((std::vector<LONG>{150, 550}), Table(a->m_arrLineTop));
  EXPECT_EQ((std::vector<LONG>{400, 500}), Table(a->m_arrLineHeight));
  EXPECT_TRUE(a->RemoveLines(1, 1));
  EXPECT_EQ((std::vector<LONG>{150}), Table(a->m_arrLineTop));
}

TEST_F(LineAreaTest, ShiftPositionsRemovesEmptiedLines) {
  auto a = NewArea();
  SetText(*a, "aa bb cc dd ee\r");
  SetLines(*a, {{3, 150, 400, 300},
                {6, 550, 400, 300},
                {9, 950, 400, 300},
                {12, 1350, 400, 300},
                {15, 1750, 400, 300}});
  // The whole text of line 3 ("dd ") is deleted: line 4 takes its index.
  a->ShiftPositions(-3, 9);
  EXPECT_EQ((std::vector<LONG>{3, 6, 9, 12}), Table(a->m_arrLineEnd));
  EXPECT_EQ((std::vector<LONG>{150, 550, 950, 1350}), Table(a->m_arrLineTop));
  // Two bytes typed at the caret in line 1 move its end and every later end.
  a->m_nCaret = 4;
  a->ShiftPositions(2, -1);
  EXPECT_EQ((std::vector<LONG>{3, 8, 11, 14}), Table(a->m_arrLineEnd));

  // Two whole lines deleted at once ("bb cc "): both go, the lines behind them move back.
  auto b = NewArea();
  SetText(*b, "aa bb cc dd ee\r");
  SetLines(*b, {{3, 150, 400, 300},
                {6, 550, 400, 300},
                {9, 950, 400, 300},
                {12, 1350, 400, 300},
                {15, 1750, 400, 300}});
  b->ShiftPositions(-6, 3);
  EXPECT_EQ((std::vector<LONG>{3, 6, 9}), Table(b->m_arrLineEnd));
  EXPECT_EQ((std::vector<LONG>{150, 550, 950}), Table(b->m_arrLineTop));
}

TEST_F(LineAreaTest, SavedLinesLoadBackAndDefaultStateWritesNoChunk) {
  auto a = NewArea();
  SetText(*a, "first line second\r");
  SetLines(*a, {{11, 150, 423, 330}, {18, 700, 500, 400}});
  CMemFile f;
  a->Save(&f);
  const std::vector<BYTE> body = Bytes(f);
  EXPECT_EQ(std::vector<WORD>{LINE_AREA_CHUNK_LINES}, PropertyTags(body));
  auto b = NewArea();
  ASSERT_EQ(0, LoadInto(*b, body));
  EXPECT_EQ(Table(a->m_arrLineEnd), Table(b->m_arrLineEnd));
  EXPECT_EQ(Table(a->m_arrLineTop), Table(b->m_arrLineTop));
  EXPECT_EQ(Table(a->m_arrLineHeight), Table(b->m_arrLineHeight));
  EXPECT_EQ(Table(a->m_arrLineAscent), Table(b->m_arrLineAscent));

  // The default state of a fresh area: one line ending at 1, top 150, measured height.
  auto c = NewArea();
  c->InitAfterInsert(nullptr);
  // Height and ascent are both set to the measured value, because only a line that matches the
  // measured default is left out of the file.
  const int nMeasured = c->MeasureLine(0);
  c->SetLineHeight(0, nMeasured);
  c->SetLineAscent(0, nMeasured);
  CMemFile g;
  c->Save(&g);
  EXPECT_TRUE(PropertyTags(Bytes(g)).empty());
  // Another height is no longer the default.
  c->SetLineHeight(0, 423 + 1);
  CMemFile h;
  c->Save(&h);
  EXPECT_EQ(std::vector<WORD>{LINE_AREA_CHUNK_LINES}, PropertyTags(Bytes(h)));
}

// The rebuilt line ends at the full text length, closing "\r" included, but it is measured without
// that byte. Height and ascent both take the measured height.
TEST_F(LineAreaTest, LoadedWithoutChunk1021GetsOneMeasuredLine) {
  auto a = NewArea();
  SetText(*a, "Hello, 世界\r");
  SetLines(*a, {});  // no lines: nothing to write
  CMemFile f;
  a->Save(&f);
  const std::vector<BYTE> body = Bytes(f);
  ASSERT_TRUE(PropertyTags(body).empty());
  auto b = NewArea();
  ASSERT_EQ(0, LoadInto(*b, body));
  ASSERT_EQ(1, b->GetLineCount());
  EXPECT_EQ(b->m_strText.GetLength(), b->GetLineEnd(0));
  EXPECT_EQ(150, b->GetLineTop(0));
  CSize size;
  b->MeasureRange(size, 0, b->m_strText.GetLength() - 1, nullptr, nullptr, TRUE);
  EXPECT_GT(size.cy, 0);
  EXPECT_EQ(size.cy, b->GetLineHeight(0));
  EXPECT_EQ(size.cy, b->GetLineAscent(0));
}

TEST_F(LineAreaTest, ShortChunk1021ReadsNothing) {
  auto a = NewArea();
  SetText(*a, "ab\r");
  SetLines(*a, {{3, 150, 400, 300}});
  CMemFile f;
  a->Save(&f);
  std::vector<BYTE> body = Bytes(f);
  // Cut the chunk 1021 payload to 15 bytes: its length field and the chunk 2000 length.
  const size_t p1021 = 20 + 6;
  ASSERT_EQ(LINE_AREA_CHUNK_LINES, body[p1021] | body[p1021 + 1] << 8);
  // One line takes 16 bytes, four LONGs. This drops the last of them, so the payload no longer
  // holds a whole line.
  body.erase(body.begin() + (long)(p1021 + 6 + 15), body.begin() + (long)(p1021 + 6 + 16));
  // Both length fields have to shrink with the payload, or the reader would lose its place in the
  // chunks that follow. Both lengths are small enough that changing the low byte is sufficient.
  body[p1021 + 2] = 15;
  body[20 + 2] -= 1;
  auto b = NewArea();
  ASSERT_EQ(0, LoadInto(*b, body));
  EXPECT_EQ(std::vector<LONG>{3}, Table(b->m_arrLineEnd)) << "rebuilt, not read";
  EXPECT_EQ(std::vector<LONG>{150}, Table(b->m_arrLineTop));
}

TEST_F(LineAreaTest, DamagedLineTablesAreRefused) {
  // The rows break the rules a loaded table must meet: ends above zero and strictly rising, the
  // last one equal to the text length, heights not negative, and tops, heights and ascents within
  // a page's reach.
  struct Case {
    const char* what;
    std::vector<LineRow> rows;
  } cases[] = {
      {"ends fall", {{6, 150, 400, 300}, {4, 550, 400, 300}, {10, 950, 400, 300}}},
      {"ends repeat", {{4, 150, 400, 300}, {4, 550, 400, 300}, {10, 950, 400, 300}}},
      {"first end 0", {{0, 150, 400, 300}, {10, 550, 400, 300}}},
      {"last end short of the text", {{4, 150, 400, 300}, {9, 550, 400, 300}}},
      {"last end beyond the text", {{4, 150, 400, 300}, {12, 550, 400, 300}}},
      {"negative end", {{-4, 150, 400, 300}, {10, 550, 400, 300}}},
      {"top beyond a page's reach", {{4, 150, 400, 300}, {10, 1850045557, 400, 300}}},
      {"top far above", {{4, -1850045557, 400, 300}, {10, 550, 400, 300}}},
      {"height beyond a page's reach", {{4, 150, 1701734759, 300}, {10, 550, 400, 300}}},
      {"negative height", {{4, 150, -400, 300}, {10, 550, 400, 300}}},
      {"ascent beyond a page's reach", {{4, 150, 400, 1701734759}, {10, 550, 400, 300}}},
  };
  for (const Case& c : cases) {
    auto a = NewArea();
    SetText(*a, "abcd efghi\r");  // 11 bytes: the last end must be 11
    std::vector<LineRow> rows = c.rows;
    // An end of 10 in the table above stands for the correct last end and becomes 11. The
    // deliberately wrong ends 9 and 12 stay as they are.
    for (LineRow& r : rows)
      if (r.end == 10) r.end = 11;
    SetLines(*a, rows);
    CMemFile f;
    // Save writes the tables without objecting; it is the load that must refuse them.
    a->Save(&f);
    auto b = NewArea();
    EXPECT_EQ(FILE_ERROR_DAMAGED, LoadInto(*b, Bytes(f))) << c.what;
  }
}

TEST_F(LineAreaTest, CopyReplacesTheTables) {
  auto a = NewArea();
  SetText(*a, "one two\r");
  SetLines(*a, {{4, 150, 400, 300}, {8, 600, 410, 310}});
  auto b = NewArea();
  // The target already has its default line, so a copy that appended instead of replacing would
  // leave three entries.
  b->InitAfterInsert(nullptr);
  b->CopyFrom(a.get());
  EXPECT_EQ((std::vector<LONG>{4, 8}), Table(b->m_arrLineEnd));
  EXPECT_EQ((std::vector<LONG>{150, 600}), Table(b->m_arrLineTop));
  EXPECT_EQ((std::vector<LONG>{400, 410}), Table(b->m_arrLineHeight));
  EXPECT_EQ((std::vector<LONG>{300, 310}), Table(b->m_arrLineAscent));
}

TEST_F(LineAreaTest, PositionToPointPicksTheLineByTheFlag) {
  auto a = NewArea();
  SetText(*a, "aaaa bbbb cccc dddd\r");
  SetLines(*a, {{5, 150, 400, 300}, {10, 600, 400, 300}, {15, 1050, 400, 300}, {20, 1500, 400, 300}});
  a->m_nCaret = 0;
  CPoint pt;
  int nLine = -1;
  a->PositionToPoint(pt, 15, &nLine, FALSE);
  EXPECT_EQ(2, nLine);
  CSize unit;
  a->MeasureRange(unit, 10, 5, nullptr, nullptr, FALSE);
  EXPECT_EQ(1000 + m_engine.PixelsToHimetric(unit.cx), pt.x);
  const int nCaretFont = CDrawObject::TwipsToHimetric(210);
  // The point is the top of the caret: area top 2000, line top 1050 and ascent 300 give the
  // baseline at 3350, and the font size of 370 is taken off, leaving 2980.
  EXPECT_EQ(2000 + 1050 + 300 - nCaretFont, pt.y);
  a->PositionToPoint(pt, 15, &nLine, TRUE);
  EXPECT_EQ(3, nLine);
  EXPECT_EQ(1000, pt.x);
  EXPECT_EQ(2000 + 1500 + 300 - nCaretFont, pt.y);
  // Inside a unit only the bytes before the position count.
  a->PositionToPoint(pt, 17, &nLine, TRUE);
  a->MeasureRange(unit, 15, 2, nullptr, nullptr, FALSE);
  EXPECT_EQ(1000 + m_engine.PixelsToHimetric(unit.cx), pt.x);
}

TEST_F(LineAreaTest, PositionFromXRoundsToTheNearerSide) {
  auto a = NewArea();
  SetText(*a, "aaaa bbbb cccc dddd\r");
  SetLines(*a, {{5, 150, 400, 300}, {10, 600, 400, 300}, {15, 1050, 400, 300}, {20, 1500, 400, 300}});
  // PositionFromX takes x in canvas pixels, so the left edge of the area is converted first: 1000
  // becomes 38.
  const int nLeft = m_engine.HimetricToPixels(1000);
  CSize three, one;
  a->MeasureRange(three, 0, 3, nullptr, nullptr, FALSE);
  a->MeasureRange(one, 3, 1, nullptr, nullptr, FALSE);
  // The probes need room on both sides of the middle. In a letter 3 pixels wide, offset 1 lies
  // before the middle at 1.5 and offset 2 beyond it; in one 2 pixels wide, offset 1 would be the
  // middle itself.
  ASSERT_GE(one.cx, 3);
  struct Case {
    int x, line, pos;
    const char* what;
  } cases[] = {
      {nLeft - 5, 0, 0, "left of the line"},
      {nLeft + (int)three.cx + 1, 0, 3, "before the middle of the fourth letter"},
      {nLeft + (int)three.cx + (int)one.cx / 2 + 1, 0, 4, "beyond the middle of the fourth letter"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.pos, a->PositionFromX(c.line, c.x, nullptr)) << c.what;
  // Beyond the middle of the last character before the line's end: after it.
  CSize last;
  a->MeasureRange(last, 15, 3, nullptr, nullptr, FALSE);
  CSize d;
  a->MeasureRange(d, 18, 1, nullptr, nullptr, FALSE);
  CPoint pt;
  // The fourth "d" is byte 18, so the position after it is 19, in front of the "\r" and not at the
  // line's end of 20.
  EXPECT_EQ(19, a->PositionFromX(3, nLeft + (int)last.cx + (int)d.cx / 2 + 1, &pt));
  // The point is where PositionToPoint puts the caret of that position.
  CPoint expected;
  a->m_nCaret = 15;
  a->PositionToPoint(expected, 19, nullptr, TRUE);
  EXPECT_EQ(expected, pt);
  EXPECT_EQ(19, a->PositionFromX(3, nLeft + 5000, nullptr)) << "far right: the line's end";
}

// ---- The one-line area ----

class CharAreaTest : public ::testing::Test {
 protected:
  std::unique_ptr<CCharPaibanArea> NewArea() {
    auto p = std::make_unique<CCharPaibanArea>(&m_engine);
    p->m_nAnchorLine = -1;
    return p;
  }
  CTestEngine m_engine;
};

// The line end comes from the text length and the top is fixed at 0, so SetLineEnd and SetLineTop
// have no effect. GetLineTextRange returns FALSE here even though the line ends with "\r", while
// LineEndsParagraph still returns TRUE.
TEST_F(CharAreaTest, OneLineAnswers) {
  auto a = NewArea();
  SetText(*a, "x\r");
  a->m_nLineHeight = 500;
  a->m_nLineAscent = 400;
  int s = -1, e = -1;
  EXPECT_FALSE(a->GetLineTextRange(0, s, e));
  EXPECT_EQ(0, s);
  EXPECT_EQ(1, e);
  EXPECT_EQ(1, a->GetLineCount());
  EXPECT_EQ(0, a->GetLineStart(0));
  EXPECT_EQ(2, a->GetLineStart(1));
  EXPECT_EQ(2, a->GetLineEnd(0));
  EXPECT_EQ(0, a->GetLineTop(0));
  EXPECT_EQ(0, a->LineFromPosition(1));
  EXPECT_TRUE(a->LineEndsParagraph(0));
  EXPECT_FALSE(a->ShowsParagraphMark(0));
  a->SetLineEnd(0, 7);
  a->SetLineTop(0, 7);
  EXPECT_EQ(2, a->GetLineEnd(0));
  EXPECT_EQ(0, a->GetLineTop(0));
  // Starting from -1, outputs left unwritten would make the sum negative.
  int above = -1, prev = -1, below = -1;
  EXPECT_EQ(0, a->GetLineSpacing(0, &above, &prev, &below));
  EXPECT_EQ(0, above + prev + below);
  EXPECT_EQ(CHAR_AREA_TYPE_ID, a->GetObjectType());
}

// A slightly negative ascent is valid and must come back unchanged; only values beyond a page's
// reach are refused.
TEST_F(CharAreaTest, Chunk1020RoundTrip) {
  auto a = NewArea();
  SetText(*a, "x\r");
  a->m_nLineHeight = 512;
  a->m_nLineAscent = -3;
  CMemFile f;
  a->Save(&f);
  const std::vector<BYTE> body = Bytes(f);
  EXPECT_EQ(std::vector<WORD>{CHAR_AREA_CHUNK_LINE}, PropertyTags(body));
  auto b = NewArea();
  ASSERT_EQ(0, LoadInto(*b, body));
  EXPECT_EQ(512, b->m_nLineHeight);
  EXPECT_EQ(-3, b->m_nLineAscent);
  auto c = NewArea();
  c->CopyFrom(a.get());
  EXPECT_EQ(512, c->m_nLineHeight);
}

// A damaged chunk 1020 whose line reaches beyond a page is refused: the loaded line is drawn
// and hit-tested as it stands before any layout, and its height added to the area's top.
TEST_F(CharAreaTest, DamagedLineIsRefused) {
  // The limit itself is still accepted as a height. A height may not be negative, whereas an
  // ascent is bounded on both sides.
  const struct {
    const char* what;
    LONG height, ascent;
    int error;
  } cases[] = {
      {"a page's height", OBJECT_COORD_LIMIT, 400, 0},
      {"height beyond a page's reach", 2147483000, 400, FILE_ERROR_DAMAGED},
      {"negative height", -1, 400, FILE_ERROR_DAMAGED},
      {"ascent beyond a page's reach", 500, 2147483000, FILE_ERROR_DAMAGED},
      {"ascent far above", 500, -2147483000, FILE_ERROR_DAMAGED},
  };
  for (const auto& c : cases) {
    auto a = NewArea();
    SetText(*a, "x\r");
    // With this top, a height of 2147483000 would put the bottom at 2147486000, past the 32-bit
    // maximum of 2147483647.
    a->m_y = 3000;
    a->m_nLineHeight = c.height;
    a->m_nLineAscent = c.ascent;
    CMemFile f;
    a->Save(&f);
    auto b = NewArea();
    ASSERT_EQ(c.error, LoadInto(*b, Bytes(f))) << c.what;
    // After a refused load the area's contents are not examined.
    if (c.error != 0) continue;
    CRect rc;
    b->GetLineRect(0, rc);
    EXPECT_EQ(rc.top + c.height, rc.bottom) << c.what;
  }
}

// An area without text takes its height from an empty range. Here the area is exactly as high as
// its line, with no space above or below it, unlike the 723 for a 423 line in the multi-line area.
TEST_F(CharAreaTest, InitMeasuresTheLine) {
  auto a = NewArea();
  ASSERT_TRUE(a->InitAfterInsert(nullptr));
  CSize size;
  a->MeasureRange(size, 0, 0, nullptr, nullptr, TRUE);
  EXPECT_GT(size.cy, 0);
  EXPECT_EQ(size.cy, a->m_nLineHeight);
  EXPECT_EQ(size.cy, a->m_nLineAscent);
  EXPECT_EQ(size.cy, a->m_nHeight);
}

TEST_F(CharAreaTest, EmptyAreaIsHalfItsFontSizeWide) {
  auto a = NewArea();
  SetText(*a, "\r", 0);  // Times New Roman 10.5 pt = 370 (0.01 mm)
  a->m_nWidth = 0;
  a->m_nHeight = 0;
  // Remeasure returns 1 when it changed the size and 0 when it did not. Half of 370 gives the
  // width of 185.
  EXPECT_EQ(1, a->Remeasure());
  EXPECT_EQ(185, a->m_nWidth);
  CSize t;
  a->MeasureRange(t, 0, 0, nullptr, nullptr, TRUE);
  EXPECT_EQ(t.cy, a->m_nHeight);
  EXPECT_EQ(0, a->Remeasure()) << "nothing changed";

  // Text up to the first control byte counts.
  SetText(*a, "ab\fcd\r", 0);
  EXPECT_EQ(1, a->Remeasure());
  CSize ab;
  // Only "ab" is measured: the form feed at byte 2 ends the text that counts.
  a->MeasureRange(ab, 0, 2, nullptr, nullptr, TRUE);
  EXPECT_EQ(ab.cx, a->m_nWidth);

  auto orphan = std::make_unique<CCharPaibanArea>();
  SetText(*orphan, "\r");
  EXPECT_EQ(0, orphan->Remeasure()) << "an area without a parent does nothing";
  EXPECT_EQ(0, orphan->m_nWidth);
}

// The width is that of the widest line and the height is the sum of the freshly measured line
// heights, not of the 400s in the table. Neither measured range includes the closing "\r".
TEST_F(LineAreaTest, RemeasureTakesTheWidestLine) {
  auto a = NewArea();
  SetText(*a, "ab\rlonger line\r");
  SetLines(*a, {{3, 150, 400, 300}, {15, 600, 400, 300}});
  EXPECT_EQ(1, a->Remeasure());
  CSize first, second;
  a->MeasureRange(first, 0, 2, nullptr, nullptr, TRUE);
  a->MeasureRange(second, 3, 11, nullptr, nullptr, TRUE);
  EXPECT_EQ(second.cx, a->m_nWidth);
  EXPECT_EQ(first.cy + second.cy, a->m_nHeight);
}

}  // namespace

namespace {

// A formula-like object that grows with its one slot.
class CGrowingFormula : public CDrawObject {
 public:
  CGrowingFormula() : CDrawObject(0, 0) {}
  int GetObjectType() const override { return 1; }
  BOOL IsFormulaLike() const override { return TRUE; }
  // Follows the slot's current size and reports a change of width only. m_pSlot must be set before
  // the first call, since it is used without a check.
  int Remeasure() override {
    const LONG nOld = m_nWidth;
    m_nWidth = m_pSlot->m_nWidth + 100;
    m_nHeight = m_pSlot->m_nHeight;
    return m_nWidth != nOld ? 1 : 0;
  }
  // Points at the slot without owning it.
  CDrawObject* m_pSlot = nullptr;
};

TEST(CharAreaRemeasure, FormulaGrowingBeyondItsLineIsPutBack) {
  // The formula stands on line 0 of a top-level area 3000 wide.
  CLinePaibanArea host;
  host.m_nWidth = 3000;
  SetText(host, " \r");
  SetLines(host, {{2, 150, 423, 423}});
  auto* pFormula = new CGrowingFormula;
  pFormula->m_pParent = &host;
  pFormula->m_nAnchorLine = 0;
  host.m_arrObjects.Add(pFormula);
  // The word of an embedded object is ATTR_OBJECT plus its index in m_arrObjects, so the blank at
  // byte 0 now stands for object 0, the formula.
  host.m_arrAttr[0] = ATTR_OBJECT;
  CCharPaibanArea slot(pFormula);
  pFormula->m_pSlot = &slot;

  SetText(slot, "ab\r");
  // Remeasuring the slot also remeasures the formula around it, which is why the formula's width
  // can be read right after this single call.
  EXPECT_EQ(1, slot.Remeasure());
  const LONG nSlotWidth = slot.m_nWidth;
  const LONG nFormulaWidth = pFormula->m_nWidth;
  EXPECT_EQ(nSlotWidth + 100, nFormulaWidth);

  // Far too wide for the line: both sizes are put back and no change is reported.
  SetText(slot, std::string(200, 'W') + "\r");
  // The slot and the formula must both return to the widths noted above. Restoring only the slot
  // would leave the formula sized for text that does not fit its line.
  EXPECT_EQ(0, slot.Remeasure());
  EXPECT_EQ(nSlotWidth, slot.m_nWidth);
  EXPECT_EQ(nFormulaWidth, pFormula->m_nWidth);
}

}  // namespace

}  // namespace linearea_test
