// Geometry-object rendering: a rotated, styled frame drawn with its selection marks (handle
// squares turned with the frame, the move arrow, the rotation handle) and without them; the
// selection colour; the pending object and page-local drawing; a shape whose rotation lies
// in its points; curves' device-point cache; arrow tips; edges left to pick lines. The
// drawings are also written as PNG reference sheets under the test output folder.
#include <gtest/gtest.h>

#include <cmath>

#include "model/geomath.h"
#include "model/geomcombo.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace geometry_draw_test {

namespace {

using namespace geomtest;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF HANDLE = RGB(0x54, 0x54, 0xCC);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE_LINE = RGB(0x20, 0x40, 0xC0);
constexpr COLORREF YELLOW_FILL = RGB(0xFF, 0xF0, 0xA0);
// Canvas placement of the test engine: document (0, 0) lies at canvas (20, 20).
constexpr int ORIGIN = 20;

bool Near(const uitest::KitCanvas& c, int x, int y, COLORREF colour, int r = 1) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (c.At(x + dx, y + dy) == colour) return true;
  return false;
}

class GeometryDrawTest : public ::testing::Test {
 protected:

  // A 2500 x 1250 frame (200 x 100 pixels) at canvas (100, 100), storing a rotation of 30
  // degrees, with a thick blue outline and a light yellow fill.
  void MakeFrame(CTestShape& frame) {
    m_engine.Place(&frame, 1000, 1000);
    frame.m_bStoresRotation = TRUE;
    frame.m_nRotation = 3000;
    frame.m_LineStyle.m_crColor = 0xFF2040C0;
    frame.m_LineStyle.m_nWidth = 60;
    frame.m_FillStyle.m_nKind = FILL_KIND_SOLID;
    frame.m_FillStyle.m_crColor = 0xFFFFF0A0;
  }
  // Canvas position of a frame point turned with the frame.
  CPoint Shown(CTestShape& frame, int x, int y) {
    POINT c;
    const double a = frame.GetRotationCentre(&c);
    const POINT p = RotatePoint(x, y, c.x, c.y, a);
    return m_engine.ToCanvas(p.x, p.y);
  }
  void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    o.Render(&g);
  }

  CGeomTestEngine m_engine{0.08, ORIGIN, ORIGIN};
};

TEST_F(GeometryDrawTest, RotatedSelectedFrameWithItsHandlesAndTheRotationHandle) {
  CTestShape frame(CTestShape::Rect(2500, 1250));
  MakeFrame(frame);
  m_engine.m_pSelected = &frame;
  m_engine.m_bRotateMode = TRUE;
  POINT c;
  frame.GetRotationCentre(&c);
  g_ptRotateCentre = c;
  g_dRotateAngle = 30 * kPi / 180;
  uitest::KitCanvas canvas(400, 300, WHITE);
  Render(canvas, frame);
  canvas.Save("geometry_rotated_selected.png");

  // The centre of the frame is filled; the outline is in the selection colour.
  const CPoint centre = m_engine.ToCanvas(c.x, c.y);
  EXPECT_EQ(centre, CPoint(200, 150));
  EXPECT_EQ(canvas.At(170, 170), YELLOW_FILL);
  EXPECT_GT(canvas.Count(RED), 200);
  EXPECT_EQ(canvas.Count(BLUE_LINE), 0);
  // Each handle square stands on its corner turned with the frame, not on the plain corner.
  const POINT corners[4] = {{1000, 1000}, {3500, 1000}, {3500, 2250}, {1000, 2250}};
  for (const POINT& p : corners) {
    const CPoint s = Shown(frame, p.x, p.y);
    EXPECT_EQ(canvas.At(s.x, s.y), HANDLE) << s.x << "," << s.y;
    EXPECT_EQ(canvas.At(s.x + 3, s.y + 3), HANDLE);
    EXPECT_NE(canvas.At(s.x + 5, s.y + 5), HANDLE);
  }
  EXPECT_NE(canvas.At(100, 100), HANDLE);
  // The rotation handle: a black line along 30 degrees from the centre, ending in its tip.
  for (int d : {10, 30, 45}) {
    const int x = (int)std::lround(200 + d * std::cos(g_dRotateAngle));
    const int y = (int)std::lround(150 - d * std::sin(g_dRotateAngle));
    EXPECT_TRUE(Near(canvas, x, y, BLACK)) << d;
  }
  // The move arrow: its cross lines through the middle of the selection frame.
  CRect f;
  frame.GetSelectionFrame(f);
  const int m = (f.left + f.right) / 2, h = (f.top + f.bottom) / 2;
  EXPECT_EQ(canvas.At(f.left + 3, h), HANDLE);
  EXPECT_EQ(canvas.At(m, f.top + 3), HANDLE);
  EXPECT_EQ(canvas.At(f.left + 3, f.top + 3), WHITE);
}

TEST_F(GeometryDrawTest, UnselectedFrameHasItsOwnColoursAndNoMarks) {
  CTestShape frame(CTestShape::Rect(2500, 1250));
  MakeFrame(frame);
  CTestShape other(CTestShape::Rect(100, 100));
  m_engine.Place(&other, 0, 0);
  m_engine.m_pSelected = &other;
  uitest::KitCanvas canvas(400, 300, WHITE);
  Render(canvas, frame);
  canvas.Save("geometry_rotated_plain.png");
  EXPECT_GT(canvas.Count(BLUE_LINE), 200);
  EXPECT_EQ(canvas.Count(RED), 0);
  EXPECT_EQ(canvas.Count(HANDLE), 0);
  EXPECT_EQ(canvas.At(170, 170), YELLOW_FILL);
  // Turned: the plain rectangle's corner region is empty, a point beyond its bottom is ink.
  EXPECT_EQ(canvas.At(104, 104), WHITE);
  const CPoint s = Shown(frame, 1000 + 100, 2250 - 100);
  EXPECT_EQ(canvas.At(s.x, s.y), YELLOW_FILL);
  EXPECT_GT(s.y, 200);
}

TEST_F(GeometryDrawTest, PendingObjectIsNotDrawnButMarkedAndPaperShowsNoMarks) {
  CTestShape frame(CTestShape::Rect(2500, 1250));
  MakeFrame(frame);
  m_engine.m_pSelected = &frame;
  m_engine.m_pPending = &frame;
  uitest::KitCanvas pending(400, 300, WHITE);
  Render(pending, frame);
  EXPECT_EQ(pending.Count(YELLOW_FILL), 0);
  EXPECT_EQ(pending.Count(RED), 0);
  EXPECT_GT(pending.Count(HANDLE), 0);  // its handles still show where it will go

  m_engine.m_pPending = nullptr;
  m_engine.m_bPageLocal = TRUE;
  uitest::KitCanvas paper(400, 300, WHITE);
  Render(paper, frame);
  EXPECT_EQ(paper.Count(HANDLE), 0);
  EXPECT_EQ(paper.Count(RED), 0);  // printed in its own colours
  EXPECT_GT(paper.Count(BLUE_LINE), 200);

  // While a whole object is scaled no handles are marked.
  m_engine.m_bPageLocal = FALSE;
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
  uitest::KitCanvas scaling(400, 300, WHITE);
  Render(scaling, frame);
  EXPECT_GT(scaling.Count(RED), 0);
  uitest::KitCanvas frameOnly(400, 300, WHITE);
  CRect f;
  frame.GetSelectionFrame(f);
  EXPECT_EQ(scaling.Count(HANDLE), scaling.Count(f, HANDLE));  // the move arrow only

  // Objects whose points are undefined draw nothing at all.
  m_engine.m_drag.m_nHandle = DRAG_HANDLE_NONE;
  frame.m_pPoints[0].x = POINT_UNDEFINED;
  uitest::KitCanvas undefined(400, 300, WHITE);
  Render(undefined, frame);
  EXPECT_TRUE(undefined.AllBack());
}

TEST_F(GeometryDrawTest, ShapeWhoseRotationLiesInItsPointsIsDrawnWhereItsPointsAre) {
  CTestShape tri({{0, 0}, {2500, 600}, {600, 1800}});
  m_engine.Place(&tri, 1000, 1000);
  tri.m_LineStyle.m_crColor = 0xFF2040C0;
  tri.m_LineStyle.m_nWidth = 30;
  tri.m_FillStyle.m_nKind = FILL_KIND_HATCH;
  tri.m_FillStyle.m_nHatch = 5;
  tri.m_FillStyle.m_crColor = 0xFF008000;
  // A level line: the arrow tip is drawn pointing right, the way the line runs.
  CTestLine line(2000, 0);
  m_engine.Place(&line, 1500, 3000);
  line.m_LineStyle.m_crColor = 0xFF000000;
  m_engine.m_pSelected = &line;
  uitest::KitCanvas canvas(400, 340, WHITE);
  Render(canvas, tri);
  Render(canvas, line);
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  const CPoint end = m_engine.ToCanvas(line.m_pWorkPoints[1].x, line.m_pWorkPoints[1].y);
  line.DrawArrowTip(&g, end.x, end.y, 4, 250);
  canvas.Save("geometry_shapes.png");
  // Corners of the triangle at their canvas places; the line's handles marked.
  EXPECT_TRUE(Near(canvas, 100, 100, BLUE_LINE, 2));
  EXPECT_TRUE(Near(canvas, 300, 148, BLUE_LINE, 2));
  const CPoint start = m_engine.ToCanvas(1500, 3000);
  EXPECT_EQ(canvas.At(start.x, start.y), HANDLE);
  EXPECT_EQ(canvas.At(end.x + 3, end.y), HANDLE);  // its left half lies under the tip
  // The arrow tip's base lies 20 pixels to the left of its apex, filled in the line colour.
  EXPECT_TRUE(Near(canvas, end.x - 15, end.y, BLACK));
}

TEST_F(GeometryDrawTest, ArrowTipPointsTheWayItIsAsked) {
  CTestLine line(1000, 0);
  m_engine.Place(&line, 0, 0);
  struct Case {
    int nDirection;
    int dx, dy;  // a point inside the tip, from the apex
  };
  for (const Case& c : {Case{1, 0, 15}, Case{2, 0, -15}, Case{3, 15, 0}, Case{4, -15, 0}}) {
    uitest::KitCanvas canvas(100, 100, WHITE);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    line.DrawArrowTip(&g, 50, 50, c.nDirection, 250);  // 20 pixels long, 20 wide
    EXPECT_EQ(canvas.At(50 + c.dx, 50 + c.dy), BLACK) << c.nDirection;
    EXPECT_EQ(canvas.At(50 - c.dx, 50 - c.dy), WHITE) << c.nDirection;
    const CRect ink = canvas.Ink();
    EXPECT_LE(ink.Width(), 25);  // 20 plus the outline
    EXPECT_LE(ink.Height(), 25);
  }
  uitest::KitCanvas none(100, 100, WHITE);
  Gdiplus::Graphics g(none.dc.GetSafeHdc());
  line.DrawArrowTip(&g, 50, 50, 5, 250);
  EXPECT_TRUE(none.AllBack());
  // As drag feedback the tip is outlined only.
  g_bDragFeedback = 1;
  uitest::KitCanvas feedback(100, 100, WHITE);
  Gdiplus::Graphics g2(feedback.dc.GetSafeHdc());
  line.DrawArrowTip(&g2, 50, 50, 4, 250);
  EXPECT_EQ(feedback.At(38, 50), WHITE);
  EXPECT_NE(feedback.Count(WHITE), 100 * 100);
}

// A curve keeping its own device points.
class CTestCurve : public CGeometryObject, public CCurvePointCache {
 public:
  CTestCurve() : CGeometryObject(3, 2000, 1000) {
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{1000, 1000};
    m_pPoints[2] = POINT{2000, 0};
  }
  ~CTestCurve() override { delete[] m_pCache; }
  int GetObjectType() const override { return 161; }
  POINT* GetDevicePointCache() override { return m_pCache; }
  void SetDevicePointCache(POINT* p) override {
    delete[] m_pCache;
    m_pCache = p;
    ++m_nFilled;
  }
  void Draw(Gdiplus::Graphics*, const POINT* pPoints) override { m_pDrawn = pPoints; }
  POINT* m_pCache = nullptr;
  const POINT* m_pDrawn = nullptr;
  int m_nFilled = 0;
};

TEST_F(GeometryDrawTest, CurveDrawsFromItsCacheFilledOnce) {
  CTestCurve curve;
  m_engine.Place(&curve, 500, 500);
  uitest::KitCanvas canvas(200, 200, WHITE);
  Render(canvas, curve);
  ASSERT_NE(curve.m_pCache, nullptr);
  EXPECT_EQ(curve.m_pDrawn, curve.m_pCache);
  EXPECT_EQ(curve.m_pCache[0].x, ORIGIN + 40);
  EXPECT_EQ(curve.m_pCache[1].x, ORIGIN + 40 + 80);
  EXPECT_EQ(curve.m_pCache[2].y, ORIGIN + 40);
  Render(canvas, curve);
  EXPECT_EQ(curve.m_nFilled, 1);
}

// A pick line standing on an edge of its parent figure.
class CTestPickLine : public CTestLine, public CPickLineServices {
 public:
  CTestPickLine(int a, int b) : CTestLine(10, 10), m_a(a), m_b(b) {}
  void GetPickedEdge(int& a, int& b) const override {
    a = m_a;
    b = m_b;
  }
  const tagLineStyle& GetPickLineStyle() const override { return m_LineStyle; }
  int m_a, m_b;
};

TEST_F(GeometryDrawTest, EdgesCoveredByAVisiblePickLineAreLeftToIt) {
  CTestShape polygon(CTestShape::Rect(1000, 1000));
  m_engine.Place(&polygon, 0, 0);
  CTestPickLine pick(2, 1);
  m_engine.Place(&pick, 0, 0);
  polygon.m_links.m_arrDependents.Add(&pick);
  EXPECT_TRUE(polygon.IsEdgeDrawnByPickLine(1, 2));
  EXPECT_TRUE(polygon.IsEdgeDrawnByPickLine(2, 1));
  EXPECT_FALSE(polygon.IsEdgeDrawnByPickLine(0, 1));
  pick.m_LineStyle.m_nDash = LINE_DASH_NONE;  // an invisible pick line draws nothing
  EXPECT_FALSE(polygon.IsEdgeDrawnByPickLine(1, 2));
  pick.m_LineStyle.m_nDash = LINE_DASH_SOLID;
  m_engine.m_pSelected = &polygon;  // the selected polygon shows its own edges
  EXPECT_FALSE(polygon.IsEdgeDrawnByPickLine(1, 2));
  m_engine.m_pSelected = nullptr;
  g_bDragFeedback = 1;
  EXPECT_FALSE(polygon.IsEdgeDrawnByPickLine(1, 2));
  polygon.m_links.m_arrDependents.RemoveAll();
}

TEST_F(GeometryDrawTest, FigureDrawsOnlyADashedFrameWhileItOrAMemberIsSelected) {
  constexpr COLORREF FIGURE_FRAME = RGB(0xCC, 0xCC, 0xFF);
  constexpr COLORREF MULTI_FRAME = RGB(0x66, 0x66, 0xCC);
  CTestShape left(CTestShape::Rect(1000, 500));
  CTestShape right(CTestShape::Rect(1000, 500));
  CTestShape outsider(CTestShape::Rect(100, 100));
  m_engine.Place(&left, 1000, 1000);
  m_engine.Place(&right, 3000, 1000);
  m_engine.Place(&outsider, 0, 3000);
  CGeometryCombo figure;
  m_engine.Place(&figure, 0, 0);
  figure.LinkDependent(&left);
  figure.LinkDependent(&right);
  GetFigureServices(&figure)->UpdateBounds();
  CRect rcFrame, rcLeft, rcRight;
  figure.GetRect(rcFrame);
  left.GetDrawBounds(rcLeft);
  right.GetDrawBounds(rcRight);
  ASSERT_EQ(rcFrame.left, rcLeft.left - FIGURE_FRAME_MARGIN);
  ASSERT_EQ(rcFrame.right, rcRight.right + FIGURE_FRAME_MARGIN);
  const CPoint tl = m_engine.ToCanvas(rcFrame.left, rcFrame.top);
  const CPoint br = m_engine.ToCanvas(rcFrame.right, rcFrame.bottom);
  CGeometryCombo otherMulti;
  m_engine.Place(&otherMulti, 0, 0);

  struct Case {
    const char* what;
    CDrawObject* pSelected;
    CGeometryObject* pMulti;
    BOOL bPaper;
    COLORREF frame;  // WHITE: nothing of the figure is drawn
  };
  const Case cases[] = {
      {"nothing selected", nullptr, nullptr, FALSE, WHITE},
      {"an object outside the figure", &outsider, nullptr, FALSE, WHITE},
      {"a member", &left, nullptr, FALSE, FIGURE_FRAME},
      {"the figure", &figure, nullptr, FALSE, FIGURE_FRAME},
      {"the figure, on paper", &figure, nullptr, TRUE, WHITE},
      {"a member while another multi-selection is made", &left, &otherMulti, FALSE, WHITE},
      {"the figure as the multi-selection", &left, &figure, FALSE, MULTI_FRAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_engine.m_pSelected = c.pSelected;
    m_engine.m_pMulti = c.pMulti;
    m_engine.m_bPageLocal = c.bPaper;
    uitest::KitCanvas canvas(400, 200, WHITE);
    Render(canvas, figure);
    if (c.pSelected == &figure && !c.bPaper) canvas.Save("geometry_figure_selected.png");
    // Never the outlined polygon of an ordinary shape: no line of the figure's own style.
    EXPECT_EQ(canvas.Count(BLACK), 0);
    if (c.frame == WHITE) {
      EXPECT_TRUE(canvas.AllBack());
      continue;
    }
    // A dashed frame along the four sides: coloured runs with gaps, nothing inside.
    const int nTop = canvas.Count(CRect(tl.x + 6, tl.y, br.x - 6, tl.y + 1), c.frame);
    EXPECT_GT(nTop, (br.x - tl.x) / 4);
    EXPECT_LT(nTop, br.x - tl.x - 12) << "dashed, not solid";
    EXPECT_GT(canvas.Count(CRect(tl.x + 6, br.y, br.x - 6, br.y + 1), c.frame), 0);
    EXPECT_GT(canvas.Count(CRect(tl.x, tl.y + 6, tl.x + 1, br.y - 6), c.frame), 0);
    EXPECT_GT(canvas.Count(CRect(br.x, tl.y + 6, br.x + 1, br.y - 6), c.frame), 0);
    EXPECT_TRUE(canvas.All(CRect(tl.x + 6, tl.y + 6, (tl.x + br.x) / 2 - 10, (tl.y + br.y) / 2 - 4), WHITE));
  }
  m_engine.m_pSelected = nullptr;
  m_engine.m_pMulti = nullptr;
  m_engine.m_bPageLocal = FALSE;
}

}  // namespace

}  // namespace geometry_draw_test
