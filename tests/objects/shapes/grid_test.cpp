// The two ruled grids: what the type table creates, the grid page's exchange (the totals kept
// exact when untouched, a turned grid rebuilt from its first corner), chunk 2110 through save,
// load and copy, and the drawing of whole cells only, with degenerate counts and cell sizes
// from a file drawn without ruling more lines than the frame has pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/grid.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace grid_test {

namespace {

using Bytes = std::vector<BYTE>;

struct CCountTestPage : CObject, CGridFixCountPageRecord {};
struct CUnitTestPage : CObject, CGridFixUnitPageRecord {};
struct CAngleTestPage : CObject, CAnglePageRecord {};

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF FILL = RGB(0xFF, 0xF0, 0xA0);

Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

void LoadBody(CDrawObject& o, const Bytes& b) {
  CMemFile f;
  f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  o.Load(&f);
}

template <class T>
std::unique_ptr<T> Create(int nType) {
  std::unique_ptr<T> p(dynamic_cast<T*>(CreateObjectByTypeId(nType)));
  if (p) p->m_nLayoutMode = LAYOUT_IN_FRONT;
  return p;
}

// A fixed-cell grid of the given width and height (0.01 mm) set through its page.
std::unique_ptr<CDrawObject_Basic_Grid_FixUnit> UnitGrid(double dWidth, double dHeight, WORD nCell) {
  auto g = Create<CDrawObject_Basic_Grid_FixUnit>(SHAPE_TYPE_GRID_FIXUNIT);
  CUnitTestPage page;
  g->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page));
  page.m_dWidth = dWidth;
  page.m_dHeight = dHeight;
  page.m_dCellWidth = page.m_dCellHeight = nCell / 100.0;
  EXPECT_EQ(g->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page)), 1);
  return g;
}

void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  o.Render(&g);
}

TEST(GridTest, NewGridsAreFortyByTwentyMillimetresWithFiveMillimetreCells) {
  auto count = Create<CDrawObject_Basic_Grid_FixCount>(108);
  auto unit = Create<CDrawObject_Basic_Grid_FixUnit>(109);
  ASSERT_TRUE(count && unit);
  EXPECT_EQ(count->m_nFirst, 8);
  EXPECT_EQ(count->m_nSecond, 4);
  EXPECT_EQ(unit->m_nFirst, 500);
  EXPECT_EQ(unit->m_nSecond, 500);
  for (CDrawObject_Basic_Grid* g : {(CDrawObject_Basic_Grid*)count.get(), (CDrawObject_Basic_Grid*)unit.get()}) {
    CRect rc;
    g->GetRect(rc);
    EXPECT_EQ(rc.Width(), 4000);
    EXPECT_EQ(rc.Height(), 2000);
    CRuntimeClass* pages[4] = {};
    UINT captions[4] = {};
    ASSERT_EQ(g->GetPropertyPages(pages, captions), 4);
    EXPECT_EQ(captions[0], 9904u);
    EXPECT_EQ(captions[1], 9801u);
    EXPECT_EQ(captions[2], 9802u);
    EXPECT_EQ(captions[3], 9803u);
  }
  CCountTestPage page;
  count->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page));
  EXPECT_EQ(page.m_nColumns, 8);
  EXPECT_EQ(page.m_nRows, 4);
  EXPECT_DOUBLE_EQ(page.m_dWidth, 40.0);
  EXPECT_DOUBLE_EQ(page.m_dHeight, 20.0);
}

TEST(GridTest, TheGridPageTakesItsNumbersAndRebuildsAFrameOnlyWhenItsSizeChanged) {
  // An untouched page leaves both grids byte for byte, an odd measured width included.
  auto count = Create<CDrawObject_Basic_Grid_FixCount>(108);
  count->MakeAbsolutePoints();
  CDragState drag;
  drag.m_nHandle = 1;
  count->MoveHandle(drag, 37, 0);
  count->ApplyAbsolutePoints();
  const Bytes before = SavedBody(*count);
  CCountTestPage page;
  count->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page));
  EXPECT_DOUBLE_EQ(page.m_dWidth, 40.37);
  EXPECT_EQ(count->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(SavedBody(*count), before);
  // Counts of 0 are taken.
  page.m_nColumns = 0;
  page.m_nRows = 12;
  EXPECT_EQ(count->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(count->m_nFirst, 0);
  EXPECT_EQ(count->m_nSecond, 12);

  // Cell sizes in 0.01 mm, the fraction cut off.
  auto unit = Create<CDrawObject_Basic_Grid_FixUnit>(109);
  CUnitTestPage cells;
  unit->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&cells));
  EXPECT_DOUBLE_EQ(cells.m_dCellWidth, 5.0);
  cells.m_dCellWidth = 2.345;
  cells.m_dCellHeight = 4.1;
  EXPECT_EQ(unit->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&cells)), 1);
  EXPECT_EQ(unit->m_nFirst, 234);
  EXPECT_EQ(unit->m_nSecond, 410);
  // A total no frame can have is refused and changes nothing.
  const Bytes kept = SavedBody(*unit);
  cells.m_dWidth = 0;
  EXPECT_EQ(unit->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&cells)), 0);
  EXPECT_EQ(SavedBody(*unit), kept);
}

TEST(GridTest, ChangingTheTotalWidthOfATurnedGridKeepsItsTurnAndFirstCorner) {
  geomtest::CGeomTestEngine engine;
  auto g = Create<CDrawObject_Basic_Grid_FixCount>(108);
  engine.Place(g.get(), 10000, 10000);
  g->SetRotation(4500);
  CRect rc;
  g->GetRect(rc);
  const POINT c0{g->m_pPoints[0].x + rc.left, g->m_pPoints[0].y + rc.top};
  const double a = g->GetRotationCentre(nullptr);
  CCountTestPage page;
  g->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page));
  EXPECT_NEAR(page.m_dWidth, 40.0, 0.02);
  page.m_dWidth = 60;
  ASSERT_EQ(g->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page)), 1);
  g->GetRect(rc);
  EXPECT_EQ(g->m_pPoints[0].x + rc.left, c0.x);
  EXPECT_EQ(g->m_pPoints[0].y + rc.top, c0.y);
  EXPECT_NEAR(g->GetRotationCentre(nullptr), a, 1e-3);
  CCountTestPage after;
  g->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&after));
  EXPECT_NEAR(after.m_dWidth, 60.0, 0.01);
  EXPECT_NEAR(after.m_dHeight, page.m_dHeight, 0.01);
  // The rotation page of a grid is its fourth.
  CAngleTestPage angle;
  g->GetPropertyData(GRID_PAGE_ROTATE, static_cast<CObject*>(&angle));
  EXPECT_NEAR(angle.m_dDegrees, 45.0, 0.05);
}

TEST(GridTest, Chunk2110RoundTripsForBothKindsAndCopies) {
  const int kTypes[2] = {SHAPE_TYPE_GRID_FIXCOUNT, SHAPE_TYPE_GRID_FIXUNIT};
  for (int nType : kTypes) {
    SCOPED_TRACE(nType);
    auto g = Create<CDrawObject_Basic_Grid>(nType);
    g->m_nFirst = 0x1234;
    g->m_nSecond = 0xFEDC;
    const Bytes body = SavedBody(*g);
    // The chunk: tag, length 4, the two members little-endian.
    const BYTE kChunk[] = {0x3E, 0x08, 4, 0, 0, 0, 0x34, 0x12, 0xDC, 0xFE};
    EXPECT_NE(std::search(body.begin(), body.end(), std::begin(kChunk), std::end(kChunk)), body.end());
    auto q = Create<CDrawObject_Basic_Grid>(nType);
    LoadBody(*q, body);
    EXPECT_EQ(q->m_nFirst, 0x1234);
    EXPECT_EQ(q->m_nSecond, 0xFEDC);
    EXPECT_EQ(SavedBody(*q), body);
    auto c = Create<CDrawObject_Basic_Grid>(nType);
    c->CopyFrom(g.get());
    EXPECT_EQ(c->m_nFirst, 0x1234);
    EXPECT_EQ(SavedBody(*c), body);
    // The body, behind the harness's byte choosing the kind (0 and 1 the grids), seeds
    // fuzz_curves_grids.
    Bytes seed{(BYTE)(nType - SHAPE_TYPE_GRID_FIXCOUNT)};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_curves_grids_seeds", "grid_" + std::to_string(nType), seed);
  }
}

// At 10 pixels a millimetre: a 42 mm grid of 5 mm cells rules 8 cells (400 pixels), fills
// only them and leaves 2 mm at the right empty; its frame still hits and shows its handle at
// 42 mm.
TEST(GridTest, AFixedCellGridRulesWholeCellsOnlyYetKeepsItsFrame) {
  geomtest::CGeomTestEngine engine(0.1, 10, 10);
  auto g = UnitGrid(42, 20, 500);
  engine.Place(g.get(), 0, 0);
  g->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  g->m_FillStyle.m_crColor = 0xFFFFF0A0;
  g->m_LineStyle.m_nWidth = 10;
  uitest::KitCanvas canvas(460, 230, WHITE);
  Render(canvas, *g);
  EXPECT_EQ(canvas.At(35, 35), FILL);
  EXPECT_EQ(canvas.At(410, 35), BLACK);  // the last whole cell's right line
  EXPECT_EQ(canvas.At(415, 35), WHITE);  // the 2 mm strip
  EXPECT_EQ(canvas.At(429, 35), WHITE);
  EXPECT_EQ(canvas.At(35, 210), BLACK);  // 4 whole rows: the bottom line at 20 mm
  EXPECT_TRUE(g->HitTest(425, 35));
  EXPECT_FALSE(g->HitTest(440, 35));
  CArray<CPoint, CPoint> handles;
  ASSERT_EQ(g->GetHandlePoints(&handles), 4);
  EXPECT_EQ(handles[1].x, 4200);
}

struct DegenerateCase {
  const char* name;
  int nType;
  WORD nFirst, nSecond;
};

// Counts and cell sizes a file may hold: the drawing stays within the frame and its time
// stays bounded; a count of 0 draws the frame alone.
TEST(GridTest, DegenerateNumbersDrawTheFrameOrAtMostAPixelPerLine) {
  const DegenerateCase kCases[] = {
      {"no columns", SHAPE_TYPE_GRID_FIXCOUNT, 0, 4},
      {"no rows", SHAPE_TYPE_GRID_FIXCOUNT, 8, 0},
      {"65535 columns", SHAPE_TYPE_GRID_FIXCOUNT, 65535, 65535},
      {"cell size 0", SHAPE_TYPE_GRID_FIXUNIT, 0, 0},
      {"cell size 1", SHAPE_TYPE_GRID_FIXUNIT, 1, 1},
  };
  for (const DegenerateCase& c : kCases) {
    SCOPED_TRACE(c.name);
    geomtest::CGeomTestEngine engine(0.1, 10, 10);
    auto g = Create<CDrawObject_Basic_Grid>(c.nType);
    engine.Place(g.get(), 0, 0);
    g->m_nFirst = c.nFirst;
    g->m_nSecond = c.nSecond;
    const Bytes before = SavedBody(*g);
    uitest::KitCanvas canvas(440, 230, WHITE);
    Render(canvas, *g);
    // Nothing outside the 400 x 200 frame.
    EXPECT_TRUE(canvas.All(CRect(412, 0, 440, 230), WHITE));
    EXPECT_TRUE(canvas.All(CRect(0, 212, 440, 230), WHITE));
    EXPECT_EQ(SavedBody(*g), before);
    if (c.nType == SHAPE_TYPE_GRID_FIXCOUNT && (c.nFirst == 0 || c.nSecond == 0)) {
      // The frame's four sides and nothing inside.
      EXPECT_EQ(canvas.At(10, 100), BLACK);
      EXPECT_EQ(canvas.At(410, 100), BLACK);
      EXPECT_EQ(canvas.At(200, 10), BLACK);
      EXPECT_EQ(canvas.At(200, 210), BLACK);
      EXPECT_TRUE(canvas.All(CRect(15, 15, 405, 205), WHITE));
    }
  }
}

// A frame from a file may be far larger than any window: only the lines that show are ruled,
// so drawing takes no longer than for a grid the window holds (the fuzz harness found a grid a
// hundred thousand pixels wide with one-pixel cells that took seconds to draw).
TEST(GridTest, AGridFarLargerThanTheWindowRulesOnlyWhatShows) {
  geomtest::CGeomTestEngine engine(0.1, 10, 10);
  auto g = Create<CDrawObject_Basic_Grid>(SHAPE_TYPE_GRID_FIXUNIT);
  g->m_nFirst = 20;  // 2 pixels
  g->m_nSecond = 20;
  g->m_LineStyle.m_nWidth = 10;
  for (int i = 0; i < 4; ++i) {
    g->m_pPoints[i].x = (i == 1 || i == 2) ? 50000000 : 0;
    g->m_pPoints[i].y = i >= 2 ? 50000000 : 0;
  }
  g->m_nWidth = g->m_nHeight = 50000000;
  engine.Place(g.get(), 0, 0);
  uitest::KitCanvas canvas(100, 100, WHITE);
  Render(canvas, *g);
  // Every other column and row of the window is ruled from the corner on.
  EXPECT_EQ(canvas.At(10, 50), BLACK);
  EXPECT_EQ(canvas.At(12, 51), BLACK);
  EXPECT_EQ(canvas.At(13, 51), WHITE);
  EXPECT_EQ(canvas.At(99, 99), WHITE);
  EXPECT_EQ(canvas.At(98, 99), BLACK);
}

TEST(GridTest, GridsDrawn) {
  geomtest::CGeomTestEngine engine(0.04, 10, 10);
  std::vector<std::unique_ptr<CDrawObject_Basic_Grid>> grids;
  grids.push_back(Create<CDrawObject_Basic_Grid>(SHAPE_TYPE_GRID_FIXCOUNT));
  grids.push_back(UnitGrid(42, 23, 500));
  grids.push_back(Create<CDrawObject_Basic_Grid>(SHAPE_TYPE_GRID_FIXCOUNT));
  grids.push_back(UnitGrid(30, 30, 300));
  grids.push_back(Create<CDrawObject_Basic_Grid>(SHAPE_TYPE_GRID_FIXCOUNT));
  grids[2]->m_nFirst = 0;
  grids[0]->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  grids[0]->m_FillStyle.m_crColor = 0xFFFFF0A0;
  grids[1]->m_LineStyle.m_crColor = 0xFF2040C0;
  grids[1]->m_FillStyle.m_nKind = FILL_KIND_HATCH;
  grids[1]->m_FillStyle.m_nHatch = 5;
  grids[1]->m_FillStyle.m_crColor = 0xFF4060A0;
  grids[1]->m_FillStyle.m_crBackColor = 0xFFE0F0FF;
  grids[3]->m_LineStyle.m_nDash = LINE_DASH_DOT;
  grids[4]->m_nFirst = 3;
  grids[4]->m_nSecond = 2;
  grids[4]->m_LineStyle.m_crColor = 0xFFC02020;
  grids[4]->m_LineStyle.m_nWidth = 50;
  const POINT kAt[5] = {{500, 500}, {5000, 500}, {500, 3500}, {5000, 3500}, {9000, 2500}};
  for (size_t i = 0; i < grids.size(); ++i) engine.Place(grids[i].get(), kAt[i].x, kAt[i].y);
  grids[4]->SetRotation(3000);
  uitest::KitCanvas canvas(560, 300, WHITE);
  for (auto& g : grids) Render(canvas, *g);
  canvas.Save("shapes/grids.png");
  // The turned grid's centre lies inside its cells' lines: something is drawn near it.
  const CPoint c = engine.ToCanvas(9000 + 2000, 2500 + 1000);
  EXPECT_LT(canvas.Count(CRect(c.x - 30, c.y - 30, c.x + 30, c.y + 30), WHITE), 60 * 60);
}

}  // namespace

}  // namespace grid_test
