// Page areas: page ends and slide settings, their chunks byte for byte, the checks of tables
// read from files, pages of lines and points, anchoring within a page and the lines drawn
// for the visible pages.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/areadraw.h"
#include "model/chunk.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/pagearea.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/area_body_util.h"
#include "tests/support/model/model_invariants.h"

namespace pagearea_test {

namespace {

using namespace areatest;

// A document engine: fonts, page setup, slide defaults and the visible pages.
class CPageTestEngine : public CColumnPaibanArea, public CAreaDrawHost {
 public:
  // The single font makes index 0 valid, which is the attribute word SetText gives every byte.
  CPageTestEngine() {
    CFontDescr song;
    m_fonts.push_back(song);
  }
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < (int)m_fonts.size() ? &m_fonts[i] : nullptr;
  }
  void GetDefaultSlideSetting(tagSlidePageInfo& info) const override { info = m_defaults; }
  // The rectangle carries four margin widths, not corners: PageLayoutTest takes 3170 off each side
  // of 21000 to get the width of its body.
  void GetPageGeometry(int& w, int& h, CRect& rc) const override {
    w = 21000;
    h = m_nPageHeight;
    rc.SetRect(3170, 2540, 3170, 2540);
  }
  // CAreaDrawHost
  BOOL HasCellSelection() const override { return FALSE; }
  BOOL IsSlidePaper() const override { return FALSE; }
  // The range is handed over as set, without clamping, so the drawing tests can pass negative
  // pages and pages past the end.
  void GetVisiblePageRange(int& f, int& l) const override {
    f = m_nFirstVisible;
    l = m_nLastVisible;
  }
  int GetPageHeight() const override { return m_nPageHeight; }
  BOOL GetContentsPageNumber(const CPaibanArea*, int, int, tagContentsPageNumber&) const override { return FALSE; }

  std::vector<CFontDescr> m_fonts;
  // Expectations show this pair as {2, 7}. The delay 7 is used by no page's own setting in these
  // tests, so it marks an entry that came from the defaults.
  tagSlidePageInfo m_defaults{SLIDE_ADVANCE_NO_CLICK, 7};
  int m_nPageHeight = 10000;
  int m_nFirstVisible = 0;
  int m_nLastVisible = 100;
};

// A page area that notes the lines it draws.
class CRecordingPageArea : public CPagePaibanArea {
 public:
  using CPagePaibanArea::CPagePaibanArea;
  // Nothing is painted; the override leaves only the choice of lines and their order to be
  // checked.
  void DrawLine(Gdiplus::Graphics*, int nLine) override { m_drawn.push_back(nLine); }
  std::vector<int> m_drawn;
};

// Keeps one attribute word per byte of text. Run ends and line ends are not touched, so the caller
// has to bring them to the new length itself.
void SetText(CPaibanArea& area, const std::string& text) {
  area.m_strText = CString(text.c_str());
  area.m_arrAttr.RemoveAll();
  for (size_t i = 0; i < text.size(); ++i) area.m_arrAttr.Add(0);
}

// Lines of 1000 (0.01 mm) each, one below the other, ending at the given positions.
void SetLines(CParaPaibanArea& area, const std::vector<LONG>& ends) {
  // The five line tables run in parallel and are refilled together; clearing only some of them
  // would leave entries of different lines under one index.
  area.m_arrLineEnd.RemoveAll();
  area.m_arrLineTop.RemoveAll();
  area.m_arrLineHeight.RemoveAll();
  area.m_arrLineAscent.RemoveAll();
  area.m_arrWrapSegment.RemoveAll();
  for (size_t i = 0; i < ends.size(); ++i) {
    area.m_arrLineEnd.Add(ends[i]);
    area.m_arrLineTop.Add((LONG)(i * 1000));
    area.m_arrLineHeight.Add(800);
    area.m_arrLineAscent.Add(600);
    area.m_arrWrapSegment.Add(0);
  }
}

void SetPages(CPagePaibanArea& area, const std::vector<LONG>& ends, const std::vector<tagSlidePageInfo>& slides) {
  area.m_arrPageEnd.RemoveAll();
  area.m_arrSlideInfo.RemoveAll();
  for (LONG e : ends) area.m_arrPageEnd.Add(e);
  for (const tagSlidePageInfo& s : slides) area.m_arrSlideInfo.Add(s);
}

std::vector<LONG> Table(const CLineTable& t) {
  std::vector<LONG> v;
  for (int i = 0; i < t.GetSize(); ++i) v.push_back(t[i]);
  return v;
}

// Pairs can be compared and printed by the test macros without an operator for the setting type.
std::vector<std::pair<int, int>> Slides(const CPagePaibanArea& a) {
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < a.m_arrSlideInfo.GetSize(); ++i) v.push_back({a.m_arrSlideInfo[i].nMode, a.m_arrSlideInfo[i].nDelay});
  return v;
}

class PageAreaTest : public ::testing::Test {
 protected:
  // A page area of the engine with three paragraphs on four lines.
  std::unique_ptr<CPagePaibanArea> NewArea() {
    // The area refers to the fixture's engine as its parent; the engine outlives it because the
    // returned pointer is a local of the test body.
    auto p = std::make_unique<CPagePaibanArea>(&m_engine);
    p->InitAfterInsert(nullptr);
    p->m_nAnchorLine = -1;  // placed relative to the engine's own rectangle
    SetText(*p, "ab\rcd\ref\r");
    // The text has 9 bytes, and its only run has to cover them all.
    p->m_arrRunEnd[0] = 9;
    // The first paragraph is split over two lines, \"ab\" and its \"\\r\", which gives four lines
    // for three paragraphs.
    SetLines(*p, {2, 3, 6, 9});
    return p;
  }
  CPageTestEngine m_engine;
};

// ---------------------------------------------------------------------------------------

TEST_F(PageAreaTest, FreshAreaHoldsOnePageWithTheDocumentDefaults) {
  CPagePaibanArea area(&m_engine);
  area.InitAfterInsert(nullptr);
  EXPECT_EQ(PAGE_AREA_TYPE_ID, area.GetObjectType());
  // The end is 1 because a fresh area has a single line.
  EXPECT_EQ(std::vector<LONG>{1}, Table(area.m_arrPageEnd));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{SLIDE_ADVANCE_NO_CLICK, 7}}), Slides(area));
  EXPECT_TRUE(area.LimitsObjectSize());
}

TEST_F(PageAreaTest, FreshAreaWritesOnlyTheSlideChunkAfterTheParagraphChunks) {
  CPagePaibanArea area(&m_engine);
  area.InitAfterInsert(nullptr);
  const auto props = Properties(SaveBody(area));
  ASSERT_GE(props.size(), 2u);
  // The paragraph area's chunks first, then 2201 (2 bytes); no 1022 for the single page.
  EXPECT_EQ(PARA_CHUNK_WRAP_BLOCKS, props[props.size() - 2].first);
  EXPECT_EQ(PAGE_CHUNK_SLIDES, props.back().first);
  // A setting takes two bytes, the mode and then the delay.
  EXPECT_EQ((std::vector<BYTE>{SLIDE_ADVANCE_NO_CLICK, 7}), props.back().second);
  for (const auto& c : props) EXPECT_NE(PAGE_CHUNK_PAGES, c.first);
}

TEST_F(PageAreaTest, PagesAndSettingsRoundTripByteForByte) {
  auto a = NewArea();
  SetPages(*a, {2, 4}, {{SLIDE_ADVANCE_ON_CLICK, 5}, {SLIDE_ADVANCE_DEFAULT, 9}});
  const std::vector<BYTE> saved = SaveBody(*a);
  const auto props = Properties(saved);
  std::map<WORD, std::vector<BYTE>> byTag(props.begin(), props.end());
  // Page ends are stored as four-byte numbers, low byte first.
  EXPECT_EQ((std::vector<BYTE>{2, 0, 0, 0, 4, 0, 0, 0}), byTag[PAGE_CHUNK_PAGES]);
  // The 9 is written although mode 0 makes the page follow the document; the page's own delay must
  // not be lost by saving.
  EXPECT_EQ((std::vector<BYTE>{1, 5, 0, 9}), byTag[PAGE_CHUNK_SLIDES]);

  CPagePaibanArea b(&m_engine);
  ASSERT_EQ(0, LoadInto(b, saved));
  EXPECT_EQ((std::vector<LONG>{2, 4}), Table(b.m_arrPageEnd));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 5}, {0, 9}}), Slides(b));
  // Saving the loaded area again also catches differences that the two tables above do not show.
  EXPECT_EQ(saved, SaveBody(b));
}

TEST_F(PageAreaTest, OnePageNotEndingAtLineOneWritesItsEnd) {
  auto a = NewArea();
  SetPages(*a, {4}, {{SLIDE_ADVANCE_ON_CLICK, 0}});
  std::map<WORD, std::vector<BYTE>> byTag;
  for (auto& c : Properties(SaveBody(*a))) byTag[c.first] = c.second;
  EXPECT_EQ((std::vector<BYTE>{4, 0, 0, 0}), byTag[PAGE_CHUNK_PAGES]);
}

// Page tables from a file that do not rise to the line count are not trusted: the area is
// laid out again from its text and keeps one slide setting per page.
TEST_F(PageAreaTest, DamagedPageTablesAreRebuiltOnLoad) {
  struct Case {
    const char* name;
    std::vector<BYTE> pages;
  } cases[] = {
      {"falling", {3, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}},
      {"short of the lines", {1, 0, 0, 0, 2, 0, 0, 0}},
      {"past the lines", {2, 0, 0, 0, 9, 0, 0, 0}},
      {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0}},
  };
  auto a = NewArea();
  SetPages(*a, {2, 4}, {{1, 1}, {1, 2}});
  const std::vector<BYTE> saved = SaveBody(*a);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPagePaibanArea b(&m_engine);
    // Loading still reports success: a bad page table is repaired, not refused, since text and
    // lines are intact.
    ASSERT_EQ(0, LoadInto(b, ReplaceProperty(saved, PAGE_CHUNK_PAGES, c.pages)));
    // Where the new layout breaks the pages is not fixed here, only what must hold of any page
    // table: the last end is the line count, ends do not fall, and there is one setting per page.
    const std::vector<LONG> ends = Table(b.m_arrPageEnd);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(b.GetLineCount(), ends.back());
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_LE(ends[i - 1], ends[i]);
    EXPECT_EQ(b.GetPageCount(), b.m_arrSlideInfo.GetSize());
    // Every page can be asked for its lines.
    for (int p = 0; p < b.GetPageCount(); ++p) {
      int nFirst = -1;
      int nEnd = -1;
      b.GetPageLineRange(p, nFirst, nEnd);
      EXPECT_LE(nFirst, nEnd);
      EXPECT_LE(nEnd, b.GetLineCount());
    }
  }
}

TEST_F(PageAreaTest, SlideTableIsBroughtToOneEntryPerPageOnLoad) {
  auto a = NewArea();
  SetPages(*a, {1, 2, 4}, {{1, 3}, {2, 4}, {1, 5}});
  const std::vector<BYTE> saved = SaveBody(*a);
  {
    // Fewer settings than pages: the document's defaults fill the gap.
    CPagePaibanArea b(&m_engine);
    ASSERT_EQ(0, LoadInto(b, ReplaceProperty(saved, PAGE_CHUNK_SLIDES, {1, 3})));
    // The page with a stored setting keeps it; only the two pages behind it get the engine's {2,
    // 7}.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}, {2, 7}, {2, 7}}), Slides(b));
  }
  {
    // More settings than pages: the extra ones belong to no page.
    CPagePaibanArea b(&m_engine);
    ASSERT_EQ(0, LoadInto(b, ReplaceProperty(saved, PAGE_CHUNK_SLIDES, {1, 3, 2, 4, 1, 5, 2, 6})));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}, {2, 4}, {1, 5}}), Slides(b));
  }
  {
    // A slide chunk of length 1 holds no setting.
    CPagePaibanArea b(&m_engine);
    ASSERT_EQ(0, LoadInto(b, ReplaceProperty(saved, PAGE_CHUNK_SLIDES, {1})));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 7}, {2, 7}, {2, 7}}), Slides(b));
  }
}

TEST_F(PageAreaTest, BodyWithoutPageChunkGetsOnePageEndingAtLineOne) {
  CPagePaibanArea a(&m_engine);
  a.InitAfterInsert(nullptr);
  const std::vector<BYTE> saved = SaveBody(a);
  CPagePaibanArea b(&m_engine);
  ASSERT_EQ(0, LoadInto(b, saved));
  // No page chunk was saved for this area, so the end 1 comes from the loader and not from the
  // file.
  EXPECT_EQ(std::vector<LONG>{1}, Table(b.m_arrPageEnd));
  EXPECT_EQ(saved, SaveBody(b));
}

TEST_F(PageAreaTest, PageModeZeroFollowsTheDocumentDefaults) {
  auto a = NewArea();
  SetPages(*a, {2, 4}, {{SLIDE_ADVANCE_DEFAULT, 30}, {SLIDE_ADVANCE_ON_CLICK, 4}});
  // Mode and delay are taken from the defaults together, so a page in mode 0 never mixes its own
  // delay with the document's mode.
  const tagSlidePageInfo first = a->GetEffectiveSlideSetting(0);
  EXPECT_EQ(SLIDE_ADVANCE_NO_CLICK, first.nMode);
  EXPECT_EQ(7, first.nDelay);  // the page's own 30 seconds do not count
  const tagSlidePageInfo second = a->GetEffectiveSlideSetting(1);
  EXPECT_EQ(SLIDE_ADVANCE_ON_CLICK, second.nMode);
  EXPECT_EQ(4, second.nDelay);
}

TEST_F(PageAreaTest, APageBeyondTheSlideTableFollowsTheDocumentDefaults) {
  // A damaged or foreign file may hold fewer slide settings than pages.
  auto a = NewArea();
  SetPages(*a, {2, 4, 6}, {{SLIDE_ADVANCE_ON_CLICK, 4}});
  ASSERT_EQ(1, a->m_arrSlideInfo.GetSize());
  // Pages 1 and 2 exist but have no setting, and -1 is no page at all; all three must be answered
  // without reading outside the table.
  for (int nPage : {1, 2, -1}) {
    SCOPED_TRACE(nPage);
    EXPECT_EQ(SLIDE_ADVANCE_DEFAULT, a->GetSlideSetting(nPage).nMode);
    const tagSlidePageInfo info = a->GetEffectiveSlideSetting(nPage);
    EXPECT_EQ(SLIDE_ADVANCE_NO_CLICK, info.nMode);
    EXPECT_EQ(7, info.nDelay);
  }
  EXPECT_EQ(4, a->GetEffectiveSlideSetting(0).nDelay);
}

TEST_F(PageAreaTest, AddPageTakesTheCurrentDefaults) {
  auto a = NewArea();
  // Starts from empty tables, so that the entries seen below come from AddPage alone.
  SetPages(*a, {}, {});
  a->AddPage(2);
  // The defaults change between the two calls to show that AddPage copies them when the page is
  // made: the first page keeps {2, 7}, the second gets {1, 0}.
  m_engine.m_defaults = {SLIDE_ADVANCE_ON_CLICK, 0};
  a->AddPage(4);
  EXPECT_EQ((std::vector<LONG>{2, 4}), Table(a->m_arrPageEnd));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 7}, {1, 0}}), Slides(*a));
  // Page 1 goes together with its setting; removing only the end would leave the tables unequal in
  // length.
  a->RemovePagesFrom(1);
  EXPECT_EQ(std::vector<LONG>{2}, Table(a->m_arrPageEnd));
  EXPECT_EQ(1, a->m_arrSlideInfo.GetSize());
}

TEST_F(PageAreaTest, PageLineRangesAndPagesOfLinesAndPoints) {
  auto a = NewArea();
  SetPages(*a, {2, 4}, {{1, 0}, {1, 0}});
  int nFirst = -1;
  int nEnd = -1;
  // The range is half open: the second value is the first line of the next page, so {2, 4} gives 0
  // to 2 and then 2 to 4.
  a->GetPageLineRange(0, nFirst, nEnd);
  EXPECT_EQ(0, nFirst);
  EXPECT_EQ(2, nEnd);
  a->GetPageLineRange(1, nFirst, nEnd);
  EXPECT_EQ(2, nFirst);
  EXPECT_EQ(4, nEnd);
  try {
    a->GetPageLineRange(2, nFirst, nEnd);
    ADD_FAILURE() << "page 2 does not exist";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }

  // Pages are counted by the engine's page list (two pages of height 10000).
  SetPages(m_engine, {1, 1}, {{1, 0}, {1, 0}});
  // Positions above the first page count as page 0 and positions below the last as the last: 35000
  // / 10000 would be 3, but only pages 0 and 1 exist.
  EXPECT_EQ(0, m_engine.GetPageOfY(-50));
  EXPECT_EQ(0, m_engine.GetPageOfY(9999));
  EXPECT_EQ(1, m_engine.GetPageOfY(10000));
  EXPECT_EQ(1, m_engine.GetPageOfY(35000));
  a->m_y = 0;
  a->m_nAnchorLine = -1;
  // A line's page follows from its position, not from the area's own page table: a top of 12000
  // lies on the second page of height 10000.
  a->m_arrLineTop[3] = 12000;
  EXPECT_EQ(0, a->GetPageOfLine(0));
  EXPECT_EQ(1, a->GetPageOfLine(3));
}

TEST_F(PageAreaTest, ClearingLeavesOnePageForTheOneLine) {
  auto a = NewArea();
  SetPages(*a, {2, 4}, {{1, 3}, {2, 0}});
  a->ClearContent();
  EXPECT_EQ(1, a->GetLineCount());
  EXPECT_EQ(std::vector<LONG>{1}, Table(a->m_arrPageEnd));
  // The remaining page keeps the setting of the old first page rather than taking the defaults,
  // which would be {2, 7}.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}}), Slides(*a));
}

TEST_F(PageAreaTest, CopyCarriesPagesAndSettings) {
  auto a = NewArea();
  SetPages(*a, {2, 4}, {{1, 3}, {2, 0}});
  CPagePaibanArea b(&m_engine);
  b.InitAfterInsert(nullptr);
  b.CopyFrom(a.get());
  EXPECT_EQ((std::vector<LONG>{2, 4}), Table(b.m_arrPageEnd));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}, {2, 0}}), Slides(b));
}

// A free object dropped at a point is anchored on a line of the page that holds the point.
class CAnchorProbe : public CDrawObject {
 public:
  CAnchorProbe() : CDrawObject(100, 100) {}
  int GetObjectType() const override { return 1; }
  BYTE GetLayoutMode() const override { return LAYOUT_IN_FRONT; }
  // Counts the calls, so the test can require exactly one layout per anchoring.
  void LayoutChildren() override { ++m_nLayouts; }
  int m_nLayouts = 0;
};

TEST_F(PageAreaTest, AnchoringLooksOnlyAtTheLinesOfThePointsPage) {
  auto a = NewArea();
  a->m_nAnchorLine = -1;
  a->m_x = 0;
  a->m_y = 0;
  a->m_nWidth = 15000;
  // Lines 0-1 on page 0 (tops 0, 1000), lines 2-3 on page 1 (tops 10000, 11000).
  a->m_arrLineTop[2] = 10000;
  a->m_arrLineTop[3] = 11000;
  SetPages(*a, {2, 4}, {{1, 0}, {1, 0}});
  SetPages(m_engine, {1, 1}, {{1, 0}, {1, 0}});
  struct Case {
    int y;
    int line;
  } cases[] = {{500, 0}, {1500, 1}, {5000, 1}, {10100, 2}, {11500, 3}, {19000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    CAnchorProbe probe;
    a->AnchorObjectAt(700, c.y, &probe);
    EXPECT_EQ(c.line, probe.m_nAnchorLine);
    CRect rcLine;
    a->GetLineRect(c.line, rcLine);
    EXPECT_EQ(700, probe.m_x);
    EXPECT_EQ(c.y - rcLine.top, probe.m_y);
    EXPECT_EQ(1, probe.m_nLayouts);
  }
}

TEST_F(PageAreaTest, DrawsTheLinesOfTheVisiblePagesOnly) {
  CRecordingPageArea a(&m_engine);
  a.InitAfterInsert(nullptr);
  a.m_nAnchorLine = -1;
  SetText(a, "ab\rcd\ref\rgh\r");
  a.m_arrRunEnd[0] = 12;
  SetLines(a, {3, 6, 9, 12});
  SetPages(a, {1, 3, 4}, {{1, 0}, {1, 0}, {1, 0}});
  Gdiplus::Bitmap bmp(10, 10, PixelFormat32bppARGB);
  Gdiplus::Graphics g(&bmp);
  struct Case {
    int first, last;
    std::vector<int> lines;
  } cases[] = {
      {0, 0, {0}},
      {1, 1, {1, 2}},
      {1, 7, {1, 2, 3}},   // clamped to the last page
      {-1, 2, {}},         // a negative page draws nothing
      {0, -3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    m_engine.m_nFirstVisible = c.first;
    m_engine.m_nLastVisible = c.last;
    // The list grows with every Draw, so lines of the case before would otherwise be counted
    // again.
    a.m_drawn.clear();
    a.Draw(&g, 0);
    EXPECT_EQ(c.lines, a.m_drawn);
  }
}

TEST_F(PageAreaTest, RenderingDrawsTheLinesInsideTheRenderedRectangle) {
  CRecordingPageArea a(&m_engine);
  a.InitAfterInsert(nullptr);
  a.m_nAnchorLine = -1;
  SetText(a, "ab\rcd\ref\rgh\r");
  a.m_arrRunEnd[0] = 12;
  SetLines(a, {3, 6, 9, 12});
  SetPages(a, {4}, {{1, 0}});
  a.m_nAnchorLine = -1;
  a.m_x = 0;
  a.m_y = 0;
  a.m_nWidth = 10000;
  Gdiplus::Bitmap bmp(10, 10, PixelFormat32bppARGB);
  Gdiplus::Graphics g(&bmp);
  const RECT clip = {0, 1500, 5000, 2500};  // lines 1 (1000-1800) and 2 (2000-2800)
  g_pRenderClipRect = &clip;
  a.Draw(&g, 0);
  // The global points at a local variable; it is reset before that goes out of scope, and so that
  // later tests draw by visible pages again.
  g_pRenderClipRect = nullptr;
  EXPECT_EQ((std::vector<int>{1, 2}), a.m_drawn);
}

}  // namespace

namespace {

// Through the layout engine: a document body broken into pages, saved and read again.
class PageLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_body.InitAfterInsert(nullptr);
    m_body.m_nWidth = 21000 - 2 * 3170;
    std::string text;
    // Enough text for more than two pages, which both tests below rely on.
    for (int i = 0; i < 40; ++i) text += "paragraph " + std::to_string(i) + " of the body text\r";
    SetText(m_body, text);
    // The only run and the only line are stretched over the whole text first, because SetText
    // leaves them at their old ends; LayoutLines then breaks this one long line into lines and
    // pages.
    m_body.m_arrRunEnd[0] = (LONG)text.size();
    m_body.m_arrLineEnd[0] = (LONG)text.size();
    m_body.LayoutLines(-1000000, 0);
  }
  // Runs after each test of this fixture, so a test that edits the body has to leave its tables
  // consistent with each other.
  void TearDown() override { EXPECT_MODEL_VALID(m_body); }
  CPageTestEngine m_body;
};

TEST_F(PageLayoutTest, LayoutPagesTheBodyWithDefaultSlideSettings) {
  ASSERT_GT(m_body.GetPageCount(), 2);
  EXPECT_EQ(m_body.GetPageCount(), m_body.m_arrSlideInfo.GetSize());
  const std::vector<LONG> ends = Table(m_body.m_arrPageEnd);
  EXPECT_EQ(m_body.GetLineCount(), ends.back());
  // Ends must rise strictly here: a page made by the layout holds at least one line.
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_LT(ends[i - 1], ends[i]);
  for (int p = 0; p < m_body.GetPageCount(); ++p) {
    EXPECT_EQ(SLIDE_ADVANCE_NO_CLICK, m_body.m_arrSlideInfo[p].nMode);
    EXPECT_EQ(7, m_body.m_arrSlideInfo[p].nDelay);
    // The lines of a page lie on it.
    int nFirst = 0;
    int nEnd = 0;
    m_body.GetPageLineRange(p, nFirst, nEnd);
    // Compares two independent sources, the page table and the line's vertical position, which
    // must name the same page.
    for (int line = nFirst; line < nEnd; ++line) EXPECT_EQ(p, m_body.GetPageOfLine(line)) << line;
  }
}

TEST_F(PageLayoutTest, LaidOutBodyRoundTripsAndDamagedPagesAreLaidOutAgain) {
  // A setting other than the default, so that the comparison of saved bytes covers a page with its
  // own choice.
  m_body.m_arrSlideInfo[1] = {SLIDE_ADVANCE_ON_CLICK, 3};
  const std::vector<BYTE> saved = SaveBody(m_body);
  CPageTestEngine loaded;
  ASSERT_EQ(0, LoadInto(loaded, saved));
  EXPECT_EQ(saved, SaveBody(loaded));

  // Pages that do not reach the line count: the layout finds the same pages again.
  CPageTestEngine repaired;
  // The stored ends become 2 and 1, which both fall and stop short of the line count.
  ASSERT_EQ(0, LoadInto(repaired, ReplaceProperty(saved, PAGE_CHUNK_PAGES, {2, 0, 0, 0, 1, 0, 0, 0})));
  EXPECT_EQ(Table(m_body.m_arrPageEnd), Table(repaired.m_arrPageEnd));
  // Only the number of settings is checked after the repair, not their values.
  EXPECT_EQ(repaired.GetPageCount(), repaired.m_arrSlideInfo.GetSize());
}

}  // namespace

}  // namespace pagearea_test
