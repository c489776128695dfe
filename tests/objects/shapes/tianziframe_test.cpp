// The character-practice grids: what the type table makes, the share of cells over the rows,
// the cell size in wide and narrow frames, the page exchange, chunk 5500, insertion through
// the property sheet, drawing that leaves the grid as it was, the drag outline without guide
// lines or characters, and a reference sheet with Chinese model characters.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/shapes/tianziframe.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace tianziframe_test {

namespace {

using Bytes = std::vector<BYTE>;

constexpr COLORREF WHITE = RGB(255, 255, 255);

struct CGridPage : CObject, CTianZiFramePageRecord {};
struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CFontPage : CObject, CFontPageRecord {};

Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

std::unique_ptr<CDrawObject_Art_TianZiFrame> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  auto* g = dynamic_cast<CDrawObject_Art_TianZiFrame*>(p);
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<CDrawObject_Art_TianZiFrame>(g);
}

// n GBK characters (each two bytes above 0xA0).
CString Hanzi(int n) {
  static const char* const kChars[] = {"永", "字", "八", "法", "田", "米", "格", "练", "习", "书"};
  CString s;
  for (int i = 0; i < n; ++i) s += kChars[i % 10];
  return s;
}

TEST(TianZiFrameTest, NewGrids) {
  const char* kClasses[2] = {"CDrawObject_Art_TianZiFrame", "CDrawObject_Art_MiZiFrame"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kClasses[i]);
    std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_TIANZIFRAME + i);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, kClasses[i]);
    EXPECT_EQ(p->GetObjectType(), SHAPE_TYPE_TIANZIFRAME + i);
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc, CRect(0, 0, 8000, 1000));
    EXPECT_TRUE(p->m_strText.IsEmpty());
    EXPECT_EQ(p->m_nRows, 1);
    EXPECT_EQ(p->m_InnerLineStyle.m_nDash, 0x42000000u);
    EXPECT_EQ(p->m_InnerLineStyle.m_crColor, 0xFF000000u);
    EXPECT_EQ(p->m_InnerLineStyle.m_nWidth, 25);
    EXPECT_STREQ(p->m_Font.m_lf.lfFaceName, "楷体_GB2312");
    EXPECT_EQ(p->m_Font.m_lf.lfCharSet, 134);
    UINT captions[8] = {};
    ASSERT_EQ(p->GetPropertyPages(nullptr, captions), 5);
    const UINT kCaptions[5] = {9917, 9918, 9919, 9802, 9883};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(captions[k], kCaptions[k]);
  }
}

TEST(TianZiFrameTest, CellsAreSharedOutShortRowsFirst) {
  struct Case {
    const char* name;
    int nChars, nRows;
    bool bOddByte;
    std::vector<int> cells;
  };
  const Case kCases[] = {
      {"an empty text shows one cell", 0, 1, false, {1}},
      {"seven characters on three rows", 7, 3, false, {2, 2, 3}},
      {"eight characters on three rows", 8, 3, false, {2, 3, 3}},
      {"six characters on three rows", 6, 3, false, {2, 2, 2}},
      {"one character on three rows", 1, 3, false, {0, 0, 1}},
      {"rows stored as 0 draw as one row", 4, 0, false, {4}},
      {"rows above 8 draw as 8", 16, 9, false, {2, 2, 2, 2, 2, 2, 2, 2}},
      {"an odd last byte is dropped", 3, 1, true, {3}},
      {"a single byte is no character: one empty cell", 0, 4, true, {0, 0, 0, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_TIANZIFRAME);
    p->m_strText = Hanzi(c.nChars);
    if (c.bOddByte) p->m_strText += "A";
    p->m_nRows = (BYTE)c.nRows;
    ASSERT_EQ(p->GetDrawnRows(), (int)c.cells.size());
    int cells[TIANZIFRAME_MAX_ROWS] = {};
    p->GetRowCells(cells);
    EXPECT_EQ(std::vector<int>(cells, cells + c.cells.size()), c.cells);
  }
}

// The yellow runs along a pixel row of the canvas: (start, length) each.
std::vector<std::pair<int, int>> YellowRuns(const uitest::KitCanvas& canvas, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < canvas.cx; ++x) {
    if (canvas.At(x, y) != RGB(0xFF, 0xE0, 0x80)) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == x) {
      ++runs.back().second;
    } else {
      runs.emplace_back(x, 1);
    }
  }
  return runs;
}

// The cells measured from their yellow backgrounds (no pens): a new grid shows one 10 mm cell
// centred in its 80 x 10 mm frame; a wide frame makes the cells as high as the frame divided
// by the rows, a narrow one as wide as the frame divided by the cells of the longest row; each
// row is centred.
TEST(TianZiFrameTest, CellsAreCentredSquares) {
  struct Case {
    const char* name;
    int w, h, nChars, nRows;
    int yProbe;                             // pixel row probed
    std::vector<std::pair<int, int>> runs;  // yellow runs there
  };
  // 0.05 pixels per 0.01 mm: 1 mm is 5 pixels; the frame's corner 0 at (10, 10).
  const Case kCases[] = {
      {"a new grid", 8000, 1000, 0, 1, 12, {{185, 50}}},
      {"wide: cells as high as the frame", 8000, 1000, 3, 1, 12, {{135, 150}}},
      {"narrow: cells as wide as the frame", 1000, 4000, 2, 1, 98, {{10, 50}}},
      {"three rows, the short ones first: second row", 6000, 3000, 7, 3, 60 + 2, {{110, 100}}},
      {"three rows, the short ones first: third row", 6000, 3000, 7, 3, 110 + 2, {{85, 150}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    geomtest::CGeomTestEngine engine(0.05, 10, 10);
    std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_TIANZIFRAME);
    p->m_pPoints[1].x = p->m_pPoints[2].x = c.w;
    p->m_pPoints[2].y = p->m_pPoints[3].y = c.h;
    p->m_strText = Hanzi(c.nChars);
    p->m_nRows = (BYTE)c.nRows;
    p->m_LineStyle.m_nDash = LINE_DASH_NONE;
    p->m_InnerLineStyle.m_nDash = LINE_DASH_NONE;
    p->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    p->m_FillStyle.m_crColor = 0xFFFFE080;
    engine.Place(p.get(), 0, 0);
    uitest::KitCanvas canvas(440, 240, WHITE);
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      p->Render(&g);
    }
    EXPECT_EQ(YellowRuns(canvas, c.yProbe), c.runs);
  }
}

TEST(TianZiFrameTest, PagesExchangeTheirFields) {
  std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_MIZIFRAME);
  p->m_nRows = 0;  // as a damaged file may hold
  p->m_strText = Hanzi(3);
  CGridPage grid;
  p->GetPropertyData(TIANZIFRAME_PAGE_GRID, static_cast<CObject*>(&grid));
  EXPECT_EQ(grid.m_nRowIndex, 0);
  EXPECT_EQ(grid.m_strText, Hanzi(3));
  grid.m_nRowIndex = 2;
  grid.m_strText = Hanzi(5);
  EXPECT_EQ(p->SetPropertyData(TIANZIFRAME_PAGE_GRID, static_cast<CObject*>(&grid)), 1);
  EXPECT_EQ(p->m_nRows, 3);
  EXPECT_EQ(p->m_strText, Hanzi(5));
  // The two line pages: the cell borders and the guide lines.
  CLinePage outer, inner;
  p->GetPropertyData(TIANZIFRAME_PAGE_OUTER_LINE, static_cast<CObject*>(&outer));
  p->GetPropertyData(TIANZIFRAME_PAGE_INNER_LINE, static_cast<CObject*>(&inner));
  EXPECT_EQ(inner.m_LineStyle.m_nDash, 0x42000000u);
  inner.m_LineStyle.m_crColor = 0xFF808080;
  outer.m_LineStyle.m_nWidth = 50;
  p->SetPropertyData(TIANZIFRAME_PAGE_INNER_LINE, static_cast<CObject*>(&inner));
  p->SetPropertyData(TIANZIFRAME_PAGE_OUTER_LINE, static_cast<CObject*>(&outer));
  EXPECT_EQ(p->m_InnerLineStyle.m_crColor, 0xFF808080u);
  EXPECT_EQ(p->m_LineStyle.m_nWidth, 50);
  CFillPage fill;
  fill.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  p->SetPropertyData(TIANZIFRAME_PAGE_FILL, static_cast<CObject*>(&fill));
  EXPECT_EQ(p->m_FillStyle.m_nKind, FILL_KIND_SOLID);
  CFontPage font;
  p->GetPropertyData(TIANZIFRAME_PAGE_FONT, static_cast<CObject*>(&font));
  EXPECT_STREQ(font.m_Font.m_lf.lfFaceName, "楷体_GB2312");
  font.m_Font.m_nSize = 420;
  p->SetPropertyData(TIANZIFRAME_PAGE_FONT, static_cast<CObject*>(&font));
  EXPECT_EQ(p->m_Font.m_nSize, 420);
  // A page of another kind is left alone.
  p->GetPropertyData(TIANZIFRAME_PAGE_GRID, static_cast<CObject*>(&font));
}

TEST(TianZiFrameTest, Chunk5500RoundTrips) {
  for (int nType : {SHAPE_TYPE_TIANZIFRAME, SHAPE_TYPE_MIZIFRAME}) {
    SCOPED_TRACE(nType);
    std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(nType);
    p->m_strText = Hanzi(7);
    p->m_nRows = 3;
    p->m_InnerLineStyle.m_crColor = 0xFFC04040;
    p->m_Font.m_nSize = 360;
    p->m_Font.m_crColor = 0xFF2040C0;
    const Bytes body = SavedBody(*p);
    // The chunk: tag 5500, then the short string, the rows, the line style and the font.
    const BYTE kTag[2] = {0x7C, 0x15};
    const auto it = std::search(body.begin(), body.end(), kTag, kTag + 2);
    ASSERT_NE(it, body.end());
    EXPECT_EQ(it[6], 15);  // 14 bytes of text and the NUL
    std::unique_ptr<CDrawObject_Art_TianZiFrame> q = Create(nType);
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    f.SeekToBegin();
    q->Load(&f);
    EXPECT_EQ(q->m_strText, Hanzi(7));
    EXPECT_EQ(q->m_nRows, 3);
    EXPECT_EQ(q->m_InnerLineStyle.m_crColor, 0xFFC04040u);
    EXPECT_TRUE(q->m_Font.IsEqual(p->m_Font));
    EXPECT_EQ(SavedBody(*q), body);
    // A copy has the same fields.
    std::unique_ptr<CDrawObject_Art_TianZiFrame> r = Create(nType);
    r->CopyFrom(p.get());
    EXPECT_EQ(SavedBody(*r), body);
    Bytes seed{(BYTE)(72 + nType - SHAPE_TYPE_TIANZIFRAME)};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_preset_shapes_seeds", "practice_grid_" + std::to_string(nType), seed);
  }
  // A text longer than a short string holds is cut on a character boundary when written.
  std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_TIANZIFRAME);
  p->m_strText = Hanzi(130);
  const Bytes body = SavedBody(*p);
  std::unique_ptr<CDrawObject_Art_TianZiFrame> q = Create(SHAPE_TYPE_TIANZIFRAME);
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  q->Load(&f);
  EXPECT_EQ(q->m_strText, Hanzi(127));
}

class CScriptedSheet : public CShapeDialogs {
 public:
  explicit CScriptedSheet(int nAnswer) : m_nAnswer(nAnswer), m_pPrevious(SetShapeDialogs(this)) {}
  ~CScriptedSheet() override { SetShapeDialogs(m_pPrevious); }
  int RunPropertySheet(CDrawObject* pObject) override {
    m_pAsked = pObject;
    return m_nAnswer;
  }
  int m_nAnswer;
  CShapeDialogs* m_pPrevious;
  CDrawObject* m_pAsked = nullptr;
};

TEST(TianZiFrameTest, InsertedOnlyWhenItsSheetIsConfirmed) {
  std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_TIANZIFRAME);
  // Without the editor nothing can be asked: not inserted.
  EXPECT_FALSE(p->InitAfterInsert(nullptr));
  {
    CScriptedSheet ok(IDOK);
    EXPECT_TRUE(p->InitAfterInsert(nullptr));
    EXPECT_EQ(ok.m_pAsked, p.get());
  }
  CScriptedSheet cancel(IDCANCEL);
  EXPECT_FALSE(p->InitAfterInsert(nullptr));
}

// Drawing works out the character size for itself: the grid's bytes stay as they were,
// whatever size the font page had set; drag outlines show the cells only.
TEST(TianZiFrameTest, DrawingLeavesTheGridAsItWas) {
  geomtest::CGeomTestEngine engine(0.05, 10, 10);
  std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_MIZIFRAME);
  p->m_strText = Hanzi(4);
  p->m_Font.m_nSize = 200;
  engine.Place(p.get(), 0, 0);
  const Bytes before = SavedBody(*p);
  uitest::KitCanvas canvas(440, 80, WHITE);
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    p->Render(&g);
  }
  EXPECT_EQ(SavedBody(*p), before);
  EXPECT_EQ(p->m_Font.m_nSize, 200);
  // The characters are drawn (ink inside the cells beyond the lines) ...
  auto InkInCell = [](const uitest::KitCanvas& c, int x0) {
    int n = 0;
    for (int y = 18; y < 52; ++y)
      for (int x = x0 + 8; x < x0 + 22; ++x) n += c.At(x, y) != WHITE;
    return n;
  };
  EXPECT_GT(InkInCell(canvas, 110), 20);
  // ... but not while drag outlines are drawn: then only the cell borders show.
  uitest::KitCanvas feedback(440, 80, WHITE);
  const BYTE bSaved = g_bDragFeedback;
  g_bDragFeedback = 1;
  {
    Gdiplus::Graphics g(feedback.dc.GetSafeHdc());
    p->DrawRotated(&g, FALSE);
  }
  g_bDragFeedback = bSaved;
  EXPECT_EQ(InkInCell(feedback, 110), 0);
  EXPECT_NE(feedback.At(110, 30), WHITE);  // the left border of the first cell
}

// A frame of zero width or height (only a damaged file holds one) draws nothing.
TEST(TianZiFrameTest, AFrameWithoutAreaDrawsNothing) {
  geomtest::CGeomTestEngine engine(0.05, 10, 10);
  std::unique_ptr<CDrawObject_Art_TianZiFrame> p = Create(SHAPE_TYPE_TIANZIFRAME);
  p->m_pPoints[2].y = p->m_pPoints[3].y = 0;
  p->m_nRows = 200;
  engine.Place(p.get(), 0, 0);
  uitest::KitCanvas canvas(60, 60, WHITE);
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  p->Render(&g);
  // A stored text of a single byte holds no character: one empty cell, nothing divided by
  // zero.
  std::unique_ptr<CDrawObject_Art_TianZiFrame> q = Create(SHAPE_TYPE_TIANZIFRAME);
  q->m_strText = "A";
  q->m_nRows = 3;
  engine.Place(q.get(), 0, 0);
  q->Render(&g);
}

TEST(TianZiFrameTest, ReferenceSheet) {
  geomtest::CGeomTestEngine engine(0.05, 10, 10);
  std::vector<std::unique_ptr<CDrawObject_Art_TianZiFrame>> grids;
  // A 田 grid of seven characters on three rows, filled; a 米 grid of five on one row with a
  // blue border and grey guide lines; an empty new grid of each kind.
  grids.push_back(Create(SHAPE_TYPE_TIANZIFRAME));
  grids.back()->m_strText = Hanzi(7);
  grids.back()->m_nRows = 3;
  grids.back()->m_pPoints[1].x = grids.back()->m_pPoints[2].x = 4000;
  grids.back()->m_pPoints[2].y = grids.back()->m_pPoints[3].y = 3000;
  grids.back()->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  grids.back()->m_FillStyle.m_crColor = 0xFFFFF4D0;
  grids.back()->m_InnerLineStyle.m_crColor = 0xFFC04040;
  engine.Place(grids.back().get(), 0, 0);
  grids.push_back(Create(SHAPE_TYPE_MIZIFRAME));
  grids.back()->m_strText = Hanzi(5);
  grids.back()->m_pPoints[1].x = grids.back()->m_pPoints[2].x = 3600;
  grids.back()->m_pPoints[2].y = grids.back()->m_pPoints[3].y = 1000;
  grids.back()->m_LineStyle.m_crColor = 0xFF2040C0;
  grids.back()->m_InnerLineStyle.m_crColor = 0xFF909090;
  grids.back()->m_Font.m_crColor = 0xFF2040C0;
  engine.Place(grids.back().get(), 4400, 0);
  grids.push_back(Create(SHAPE_TYPE_TIANZIFRAME));
  engine.Place(grids.back().get(), 0, 3400);
  grids.push_back(Create(SHAPE_TYPE_MIZIFRAME));
  engine.Place(grids.back().get(), 0, 4800);
  uitest::KitCanvas canvas(440, 320, WHITE);
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    for (auto& p : grids) p->Render(&g);
  }
  canvas.Save("shapes/practice_grids.png");
  // The filled grid's first row (two cells, centred) leaves its frame's left part white.
  EXPECT_EQ(canvas.At(20, 20), WHITE);
  EXPECT_EQ(canvas.At(110 + 3, 10 + 3), RGB(0xFF, 0xF4, 0xD0));
}

}  // namespace

}  // namespace tianziframe_test
