// The coordinate axis: what the type table makes, the label texts, chunk 2080 and the heads
// through save, reload and copy, the origin's drag and clamps, the origin fixed at the start,
// the length page, and the drawing: ticks and labels at their spacing, on the same screen side
// whichever way the axis points, and numbers from a file drawn without changing the axis or
// costing a tick per 0.01 mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "model/axispagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/coordinateaxis.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace coordinateaxis_test {

namespace {

using Bytes = std::vector<BYTE>;
using testsupport::PropertyTags;
using testsupport::Reloaded;
using testsupport::SavedBody;
using Axis = CDrawObject_Basic_Coordinate_Axis;

struct CAxisTestPage : CObject, CBasicCoordinateAxisPageRecord {};
struct CLengthTestPage : CObject, CLineSizePageRecord {};

constexpr COLORREF WHITE = RGB(255, 255, 255);

std::unique_ptr<Axis> NewAxis() {
  std::unique_ptr<Axis> p(dynamic_cast<Axis*>(CreateObjectByTypeId(SHAPE_TYPE_COORDINATE_AXIS)));
  if (p) p->m_nLayoutMode = LAYOUT_IN_FRONT;
  return p;
}

// An axis from point 0 to point 1 (0.01 mm, relative to its frame) with its origin at the
// given fraction of the way.
std::unique_ptr<Axis> AxisFrom(POINT a, POINT b, double r = 0.5) {
  auto p = NewAxis();
  const LONG left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  p->m_pPoints[0] = POINT{a.x - left, a.y - top};
  p->m_pPoints[1] = POINT{b.x - left, b.y - top};
  p->m_pPoints[2] = POINT{p->m_pPoints[0].x + (LONG)((b.x - a.x) * r), p->m_pPoints[0].y + (LONG)((b.y - a.y) * r)};
  p->m_nWidth = std::abs(b.x - a.x);
  p->m_nHeight = std::abs(b.y - a.y);
  for (int i = 0; i < 3; ++i) p->m_pWorkPoints[i] = p->m_pPoints[i];
  return p;
}

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  o.Render(&g);
}

bool Ink(const uitest::KitCanvas& canvas, const CRect& r) { return canvas.Count(r, WHITE) < r.Width() * r.Height(); }

TEST(CoordinateAxisTest, ANewAxisIsFortyMillimetresWithItsOriginInTheMiddle) {
  auto a = NewAxis();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetPointCount(), 3);
  EXPECT_EQ(a->m_nWidth, 4000);
  EXPECT_EQ(a->m_nHeight, 0);
  EXPECT_EQ(a->m_pPoints[1].x, 4000);
  EXPECT_EQ(a->m_pPoints[2].x, 2000);
  EXPECT_EQ(a->m_Arrows.m_nEndShape, ARROW_TRIANGLE);
  EXPECT_EQ(a->m_Arrows.m_nStartShape, ARROW_NONE);
  int kinds[3] = {};
  EXPECT_EQ(a->GetPoints(nullptr, -1, kinds, nullptr), 3);
  EXPECT_EQ(kinds[0], 0);
  EXPECT_EQ(kinds[1], 1);
  EXPECT_EQ(kinds[2], -1);
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(a->GetHandlePoints(&handles), 3);
  CRuntimeClass* pages[8] = {};
  UINT captions[8] = {};
  ASSERT_EQ(a->GetPropertyPages(pages, captions), 4);
  const char* const kPages[4] = {"CPropertyBasicCoordinateAxis", "CPropertyLine", "CPropertyLineArrow",
                                 "CPropertyUserDefineLine"};
  const UINT kCaptions[4] = {9860, 9866, 9854, 9880};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(captions[i], kCaptions[i]);
    if (pages[i] != nullptr) {
      EXPECT_STREQ(pages[i]->m_lpszClassName, kPages[i]);
    }
  }
  // Labelled -2 to 2, 10 mm apart.
  std::string labels;
  for (int k = -2; k <= 2; ++k) labels += std::string((LPCSTR)a->FormatLabel(k)) + " ";
  EXPECT_EQ(labels, "-2 -1 0 1 2 ");
}

struct LabelCase {
  const char* name;
  BYTE nMode, nDecimals;
  double dStep, dOrigin;
  int k;
  const char* text;
};

TEST(CoordinateAxisTest, LabelsShowValuesOrTickCounts) {
  const LabelCase kCases[] = {
      {"half steps, 1 decimal, first", AXIS_LABEL_VALUES, 1, 0.5, 0, -2, "-1.0"},
      {"half steps, 1 decimal, origin", AXIS_LABEL_VALUES, 1, 0.5, 0, 0, "0.0"},
      {"half steps, 1 decimal, last", AXIS_LABEL_VALUES, 1, 0.5, 0, 2, "1.0"},
      {"half steps, whole", AXIS_LABEL_VALUES, 0, 0.5, 0, -3, "-1"},
      {"origin value", AXIS_LABEL_VALUES, 0, 2, 10, 3, "16"},
      {"tick counts", AXIS_LABEL_TICK_COUNTS, 0, 0.5, 3.7, -1, "2"},
      {"decimals beyond 6", AXIS_LABEL_VALUES, 9, 1.0 / 3, 0, 1, "0.333333"},
      {"not a number", AXIS_LABEL_VALUES, 0, 1, NAN, 1, "0"},
      {"out of range", AXIS_LABEL_VALUES, 0, 1, 1e300, 0, "1000000000000000"},
  };
  auto a = NewAxis();
  for (const LabelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    a->m_nLabelMode = c.nMode;
    a->m_nDecimals = c.nDecimals;
    a->m_dValueStep = c.dStep;
    a->m_dOriginValue = c.dOrigin;
    EXPECT_STREQ((LPCSTR)a->FormatLabel(c.k), c.text);
  }
  // A huge value with decimals is written in full, within bounds.
  a->m_nDecimals = 2;
  a->m_dOriginValue = 1e300;
  const CString s = a->FormatLabel(0);
  EXPECT_EQ(s.GetLength(), 304);
  EXPECT_EQ(s[0], '1');
}

TEST(CoordinateAxisTest, Chunk2080AndChangedHeadsSurviveSaveReloadAndCopy) {
  auto a = NewAxis();
  a->m_nTickInterval = 1234;
  a->m_nSubdivisions = 5;
  a->m_dValueStep = 0.25;
  a->m_nTickHeight = 150;
  a->m_nLabelMode = AXIS_LABEL_TICK_COUNTS;
  a->m_nLabelPosition = AXIS_LABEL_ABOVE;
  a->m_nLabelSize = 12;
  a->m_nDecimals = 3;
  a->m_dOriginValue = -7.5;
  a->m_bOriginAtStart = 1;
  a->m_bShowOriginLabel = 0;
  a->m_Arrows.m_nStartShape = ARROW_TRIANGLE;
  a->m_Arrows.m_nEndShape = ARROW_NONE;
  const std::vector<WORD> tags = PropertyTags(*a);
  ASSERT_GE(tags.size(), 2u);
  EXPECT_EQ(tags[tags.size() - 2], LINE_CHUNK_ARROWS);
  EXPECT_EQ(tags.back(), AXIS_CHUNK);
  const Bytes body = SavedBody(*a);
  // Tag, length 28, then the members little-endian in their order.
  const BYTE kHead[] = {0x20, 0x08, 28, 0, 0, 0, 0xD2, 0x04, 5, 0};
  const auto at = std::search(body.begin(), body.end(), std::begin(kHead), std::end(kHead));
  ASSERT_NE(at, body.end());
  ASSERT_GE(body.end() - at, 6 + 28);
  const BYTE kTail[] = {150, 0, 2, 1, 12, 3};
  EXPECT_TRUE(std::equal(std::begin(kTail), std::end(kTail), at + 6 + 12));
  EXPECT_EQ(at[6 + 26], 1);
  EXPECT_EQ(at[6 + 27], 0);

  auto b = Reloaded(*a);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_nTickInterval, 1234);
  EXPECT_EQ(b->m_nSubdivisions, 5);
  EXPECT_EQ(b->m_dValueStep, 0.25);
  EXPECT_EQ(b->m_nTickHeight, 150);
  EXPECT_EQ(b->m_nLabelMode, AXIS_LABEL_TICK_COUNTS);
  EXPECT_EQ(b->m_nLabelPosition, AXIS_LABEL_ABOVE);
  EXPECT_EQ(b->m_nLabelSize, 12);
  EXPECT_EQ(b->m_nDecimals, 3);
  EXPECT_EQ(b->m_dOriginValue, -7.5);
  EXPECT_EQ(b->m_bOriginAtStart, 1);
  EXPECT_EQ(b->m_bShowOriginLabel, 0);
  EXPECT_EQ(b->m_Arrows.m_nStartShape, ARROW_TRIANGLE);
  EXPECT_EQ(b->m_Arrows.m_nEndShape, ARROW_NONE);
  auto c = NewAxis();
  c->CopyFrom(a.get());
  EXPECT_EQ(SavedBody(*c), body);
  // The body, behind the harness's byte choosing the kind (8 the axis), seeds
  // fuzz_curves_grids.
  Bytes seed{8};
  seed.insert(seed.end(), body.begin(), body.end());
  testsupport::KeepFuzzSeed("fuzz_curves_grids_seeds", "axis_134", seed);
  const Bytes plain = SavedBody(*NewAxis());
  Bytes seed2{8};
  seed2.insert(seed2.end(), plain.begin(), plain.end());
  testsupport::KeepFuzzSeed("fuzz_curves_grids_seeds", "axis_134_new", seed2);
}

struct DragCase {
  const char* name;
  POINT a, b;
  double r;
  int nHandle, dx, dy;
  POINT p0, p1, origin;  // working points after the drag
};

TEST(CoordinateAxisTest, TheOriginSlidesBetweenTheEndsAndKeepsItsFractionWhenAnEndMoves) {
  const DragCase kCases[] = {
      {"origin dropped onto the axis", {0, 0}, {4000, 0}, 0.5, 2, 500, 300, {0, 0}, {4000, 0}, {2500, 0}},
      {"origin past the tip", {0, 0}, {4000, 0}, 0.5, 2, 3000, 0, {0, 0}, {4000, 0}, {4000, 0}},
      {"origin past the start", {0, 0}, {4000, 0}, 0.5, 2, -5000, 100, {0, 0}, {4000, 0}, {0, 0}},
      {"upright axis, origin past its tip", {0, 4000}, {0, 0}, 0.5, 2, 100, -2500, {0, 4000}, {0, 0}, {0, 0}},
      {"upright axis, origin down", {0, 4000}, {0, 0}, 0.5, 2, 100, 1000, {0, 4000}, {0, 0}, {0, 3000}},
      {"slanted axis, by y", {0, 4000}, {1000, 0}, 0.5, 2, 0, 3000, {0, 4000}, {1000, 0}, {0, 4000}},
      {"tip dragged", {0, 0}, {4000, 0}, 0.25, 1, 4000, 0, {0, 0}, {8000, 0}, {2000, 0}},
      {"start dragged", {0, 0}, {4000, 0}, 0.25, 0, -4000, 0, {-4000, 0}, {4000, 0}, {-2000, 0}},
      {"tip turned", {0, 0}, {4000, 0}, 0.5, 1, -4000, 4000, {0, 0}, {0, 4000}, {0, 2000}},
  };
  for (const DragCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto a = AxisFrom(c.a, c.b, c.r);
    a->MakeAbsolutePoints();
    Drag(*a, c.nHandle, c.dx, c.dy);
    const POINT* w = a->m_pWorkPoints;
    // The frame is at (0, 0): the working points are the relative ones, from its top-left.
    const POINT base{std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y)};
    const POINT expected[3] = {c.p0, c.p1, c.origin};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(w[i].x + base.x, expected[i].x) << i;
      EXPECT_EQ(w[i].y + base.y, expected[i].y) << i;
    }
  }
}

TEST(CoordinateAxisTest, TheOriginAtTheStartLosesItsHandleAndStaysThere) {
  auto a = NewAxis();
  CAxisTestPage page;
  a->GetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&page));
  EXPECT_EQ(page.m_dInterval, 10);
  EXPECT_EQ(page.m_dTickHeight, 1);
  EXPECT_EQ(page.m_nLabelSize, 7);
  page.m_bOriginAtStart = 1;
  ASSERT_EQ(a->SetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(a->m_pPoints[2].x, a->m_pPoints[0].x);
  EXPECT_EQ(a->m_pPoints[2].y, a->m_pPoints[0].y);
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(a->GetHandlePoints(&handles), 2);
  a->MakeAbsolutePoints();
  Drag(*a, 1, 1000, 500);
  Drag(*a, 2, 1000, 0);
  EXPECT_EQ(a->m_pWorkPoints[2].x, a->m_pWorkPoints[0].x);
  EXPECT_EQ(a->m_pWorkPoints[2].y, a->m_pWorkPoints[0].y);
  auto b = Reloaded(*a);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetHandlePoints(nullptr), 2);
}

TEST(CoordinateAxisTest, ThePageStoresLengthsWithoutTheFractionOfAHundredthAndAnUntouchedPageNothing) {
  auto a = NewAxis();
  a->m_nLabelSize = 11;
  const Bytes before = SavedBody(*a);
  for (int nPage : {AXIS_PAGE_AXIS, AXIS_PAGE_LENGTH}) {
    CAxisTestPage axis;
    CLengthTestPage length;
    CObject* p = nPage == AXIS_PAGE_AXIS ? static_cast<CObject*>(&axis) : static_cast<CObject*>(&length);
    a->GetPropertyData(nPage, p);
    EXPECT_EQ(a->SetPropertyData(nPage, p), 1);
  }
  EXPECT_EQ(SavedBody(*a), before);
  CAxisTestPage page;
  a->GetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&page));
  page.m_dInterval = 12.345;
  page.m_dTickHeight = 0.294;
  page.m_nLabelMode = -1;  // a list left without a selection
  EXPECT_EQ(a->SetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(a->m_nTickInterval, 1234);
  EXPECT_EQ(a->m_nTickHeight, 29);
  EXPECT_EQ(a->m_nLabelMode, AXIS_LABEL_VALUES);
  page.m_dInterval = 400;  // beyond the 16-bit field
  EXPECT_EQ(a->SetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&page)), 0);
  EXPECT_EQ(a->m_nTickInterval, 1234);
}

TEST(CoordinateAxisTest, TheLengthPageKeepsTheOriginsFraction) {
  auto a = AxisFrom({0, 0}, {4000, 0}, 0.25);
  CLengthTestPage page;
  a->GetPropertyData(AXIS_PAGE_LENGTH, static_cast<CObject*>(&page));
  EXPECT_DOUBLE_EQ(page.m_dLength, 40);
  page.m_dLength = 80;
  page.m_dDirection = 90;
  ASSERT_EQ(a->SetPropertyData(AXIS_PAGE_LENGTH, static_cast<CObject*>(&page)), 1);
  const POINT* p = a->m_pPoints;
  EXPECT_EQ(p[1].x - p[0].x, 0);
  EXPECT_EQ(p[0].y - p[1].y, 8000);
  EXPECT_EQ(p[0].y - p[2].y, 2000);
  EXPECT_EQ(p[2].x, p[0].x);
}

// At 10 pixels a millimetre, the axis from (110, 310) to (510, 310), its origin at 310.
TEST(CoordinateAxisTest, FiveSubdivisionsDrawHalfHeightMinorTicksAndLabelEveryFifth) {
  geomtest::CGeomTestEngine engine(0.1, 10, 10);
  auto a = NewAxis();
  a->m_nSubdivisions = 5;
  engine.Place(a.get(), 1000, 3000);
  uitest::KitCanvas canvas(620, 400, WHITE);
  Render(canvas, *a);
  // Majors 10 mm apart stand 10 pixels above the axis; minors every 2 mm are half as high.
  for (int x : {110, 210, 310, 410}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Ink(canvas, CRect(x - 1, 301, x + 2, 303)));
  }
  for (int x : {130, 150, 170, 190, 230, 330, 390}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Ink(canvas, CRect(x - 1, 306, x + 2, 308)));
    EXPECT_FALSE(Ink(canvas, CRect(x - 1, 299, x + 2, 304)));
  }
  EXPECT_FALSE(Ink(canvas, CRect(115, 300, 126, 308)));  // nothing between ticks
  // Labels below the majors only.
  for (int x : {110, 210, 310, 410}) EXPECT_TRUE(Ink(canvas, CRect(x - 6, 314, x + 6, 340))) << x;
  for (int x : {150, 250, 350}) EXPECT_FALSE(Ink(canvas, CRect(x - 6, 314, x + 6, 340))) << x;
  EXPECT_FALSE(Ink(canvas, CRect(0, 0, 620, 295)));
}

// Drawing numbers a file may hold: the axis stays as stored, and ticks or labels are left out
// where they cannot be drawn.
struct StoredCase {
  const char* name;
  SHORT nInterval, nSubdivisions, nHeight;
  BYTE nLabelMode;
  bool bTicks, bLabels;
};

TEST(CoordinateAxisTest, NumbersFromAFileDrawWithoutChangingTheAxis) {
  const StoredCase kCases[] = {
      {"no subdivisions", 1000, 0, 100, AXIS_LABEL_VALUES, true, true},
      {"negative subdivisions", 1000, -3, 100, AXIS_LABEL_VALUES, true, true},
      {"interval 0", 0, 1, 100, AXIS_LABEL_VALUES, false, false},
      {"negative interval", -1000, 1, 100, AXIS_LABEL_VALUES, false, false},
      {"unknown label mode", 1000, 1, 100, 7, true, false},
      {"no tick height", 1000, 1, 0, AXIS_LABEL_VALUES, false, true},
      {"negative tick height", 1000, 1, -100, AXIS_LABEL_VALUES, false, true},
      {"ticks 0.0003 mm apart", 1, 32767, 100, AXIS_LABEL_VALUES, false, false},
  };
  for (const StoredCase& c : kCases) {
    SCOPED_TRACE(c.name);
    geomtest::CGeomTestEngine engine(0.1, 10, 10);
    auto a = NewAxis();
    a->m_nTickInterval = c.nInterval;
    a->m_nSubdivisions = c.nSubdivisions;
    a->m_nTickHeight = c.nHeight;
    a->m_nLabelMode = c.nLabelMode;
    a->m_Arrows.m_nEndShape = ARROW_NONE;
    engine.Place(a.get(), 1000, 3000);
    const Bytes before = SavedBody(*a);
    uitest::KitCanvas canvas(620, 400, WHITE);
    Render(canvas, *a);
    EXPECT_EQ(SavedBody(*a), before);
    EXPECT_EQ(Ink(canvas, CRect(205, 300, 216, 306)), c.bTicks);
    EXPECT_EQ(Ink(canvas, CRect(200, 314, 220, 340)), c.bLabels);
  }
}

// Minor ticks closer than half a pixel are left out; the majors then start within the axis,
// not at the multiple of the subdivisions before its start.
TEST(CoordinateAxisTest, WithoutItsMinorTicksAnAxisStillStartsAtItsFirstTick) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  auto a = NewAxis();
  a->m_nTickInterval = 30;  // 3 pixels between majors, 0.3 between minors
  a->m_nSubdivisions = 10;
  a->m_nLabelMode = AXIS_LABEL_NONE;
  engine.Place(a.get(), 1000, 3000);  // (100, 300) to (500, 300), the origin at 300
  uitest::KitCanvas canvas(620, 400, WHITE);
  Render(canvas, *a);
  // Majors every 3 pixels from 300 back to 102 (66 minor steps before the origin: 60 of them
  // on a major), none at 99.
  EXPECT_TRUE(Ink(canvas, CRect(101, 291, 104, 298)));
  EXPECT_FALSE(Ink(canvas, CRect(90, 285, 100, 299)));
}

// An axis far longer than the window, its ticks a hundredth of a millimetre apart: only what
// shows is visited, so drawing stays quick.
TEST(CoordinateAxisTest, AnAxisFarLongerThanTheWindowDrawsOnlyWhatShows) {
  geomtest::CGeomTestEngine engine(0.1, 10, 10);
  auto a = AxisFrom({0, 0}, {100000000, 0}, 0.5);
  a->m_nTickInterval = 50;  // 5 pixels
  a->m_nSubdivisions = 1;
  engine.Place(a.get(), -50000000 + 1000, 3000);
  uitest::KitCanvas canvas(220, 400, WHITE);
  const std::clock_t t0 = std::clock();
  Render(canvas, *a);
  EXPECT_LT((double)(std::clock() - t0) / CLOCKS_PER_SEC, 2.0);
  EXPECT_TRUE(Ink(canvas, CRect(108, 301, 113, 308)));
  EXPECT_TRUE(Ink(canvas, CRect(113, 301, 118, 308)));
}

// Right, up, left and down: ticks on the side an axis turned counter-clockwise from pointing
// right would have them (above, left, above, left), upright labels on the other side.
TEST(CoordinateAxisTest, AxesInEveryDirectionKeepTheirTicksOnOneSideAndTheirLabelsUpright) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  struct Placed {
    POINT a, b;
    POINT at;
  };
  const Placed kAxes[4] = {
      {{0, 0}, {4000, 0}, {1000, 1000}},  // right: device (100, 100) to (500, 100)
      {{0, 4000}, {0, 0}, {1000, 2000}},  // up: (100, 600) to (100, 200)
      {{4000, 0}, {0, 0}, {1800, 3000}},  // left: (580, 300) to (180, 300)
      {{0, 0}, {0, 4000}, {6000, 2000}},  // down: (600, 200) to (600, 600)
  };
  std::vector<std::unique_ptr<Axis>> axes;
  uitest::KitCanvas canvas(700, 700, WHITE);
  for (const Placed& p : kAxes) {
    axes.push_back(AxisFrom(p.a, p.b));
    engine.Place(axes.back().get(), p.at.x, p.at.y);
    Render(canvas, *axes.back());
  }
  // Right: ticks above at x = 200, label below.
  EXPECT_TRUE(Ink(canvas, CRect(199, 91, 202, 98)));
  EXPECT_FALSE(Ink(canvas, CRect(195, 102, 206, 103)));
  EXPECT_TRUE(Ink(canvas, CRect(190, 102, 210, 130)));
  // Left: ticks above too, labels below.
  EXPECT_TRUE(Ink(canvas, CRect(279, 291, 282, 298)));
  EXPECT_FALSE(Ink(canvas, CRect(275, 302, 286, 303)));
  EXPECT_TRUE(Ink(canvas, CRect(270, 302, 290, 330)));
  // Up: ticks on the left at y = 300, labels from 0.5 mm on the right, not touching the axis.
  EXPECT_TRUE(Ink(canvas, CRect(91, 299, 98, 302)));
  EXPECT_FALSE(Ink(canvas, CRect(102, 280, 105, 320)));
  EXPECT_TRUE(Ink(canvas, CRect(105, 290, 130, 310)));
  // Down: the same sides.
  EXPECT_TRUE(Ink(canvas, CRect(591, 299, 598, 302)));
  EXPECT_FALSE(Ink(canvas, CRect(602, 280, 605, 320)));
  EXPECT_TRUE(Ink(canvas, CRect(605, 290, 630, 310)));
  canvas.Save("shapes/coordinate_axes_directions.png");
}

// Labels above stand beyond the ticks whichever way the axis points (the ticks of axes
// pointing left or down are turned round to keep their screen side; the labels' offset is not).
TEST(CoordinateAxisTest, LabelsAboveStandBeyondTheTicksOfAxesPointingLeftOrDown) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  auto left = AxisFrom({4000, 0}, {0, 0});
  auto down = AxisFrom({0, 0}, {0, 4000});
  for (Axis* a : {left.get(), down.get()}) a->m_nLabelPosition = AXIS_LABEL_ABOVE;
  engine.Place(left.get(), 1000, 1000);  // (500, 100) to (100, 100)
  engine.Place(down.get(), 6000, 2000);  // (600, 200) to (600, 600)
  uitest::KitCanvas canvas(700, 700, WHITE);
  Render(canvas, *left);
  Render(canvas, *down);
  // Left: nothing below the axis, the labels above the ticks' tops.
  EXPECT_FALSE(Ink(canvas, CRect(140, 102, 490, 140)));
  EXPECT_TRUE(Ink(canvas, CRect(190, 60, 210, 89)));
  // Down: nothing right of the axis, the labels left of the ticks and the 0.5 mm gap.
  EXPECT_FALSE(Ink(canvas, CRect(602, 210, 660, 560)));
  EXPECT_TRUE(Ink(canvas, CRect(540, 290, 585, 310)));
  EXPECT_FALSE(Ink(canvas, CRect(586, 280, 589, 320)));
  canvas.Save("shapes/coordinate_axes_labels_above.png");
}

TEST(CoordinateAxisTest, CoordinateAxesDrawn) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  std::vector<std::unique_ptr<Axis>> axes;
  axes.push_back(NewAxis());  // the default
  axes.push_back(NewAxis());  // subdivisions 5, labels above
  axes[1]->m_nSubdivisions = 5;
  axes[1]->m_nLabelPosition = AXIS_LABEL_ABOVE;
  axes.push_back(NewAxis());  // half steps with a decimal, 5 mm ticks, blue
  axes[2]->m_dValueStep = 0.5;
  axes[2]->m_nDecimals = 1;
  axes[2]->m_nTickHeight = 200;
  axes[2]->m_LineStyle.m_crColor = 0xFF2040C0;
  axes.push_back(AxisFrom({0, 0}, {4000, 0}, 0));  // tick counts from 3, origin at the start
  axes[3]->m_bOriginAtStart = 1;
  axes[3]->m_nLabelMode = AXIS_LABEL_TICK_COUNTS;
  axes[3]->m_dOriginValue = 3;
  axes[3]->m_nTickInterval = 500;
  axes[3]->m_nLabelSize = 9;
  axes.push_back(AxisFrom({0, 0}, {3000, -1732}));  // 30 degrees, without the origin's label
  axes[4]->m_bShowOriginLabel = 0;
  axes.push_back(AxisFrom({0, 3000}, {2000, 0}));  // steep, the vertical label class
  const POINT kAt[6] = {{500, 1000}, {500, 2500}, {500, 4000}, {500, 5500}, {5000, 1000}, {6000, 3500}};
  for (size_t i = 0; i < axes.size(); ++i) engine.Place(axes[i].get(), kAt[i].x, kAt[i].y);
  uitest::KitCanvas canvas(900, 700, WHITE);
  for (auto& a : axes) Render(canvas, *a);
  canvas.Save("shapes/coordinate_axes.png");
  EXPECT_TRUE(Ink(canvas, CRect(240, 110, 260, 135)));
}

}  // namespace

}  // namespace coordinateaxis_test
