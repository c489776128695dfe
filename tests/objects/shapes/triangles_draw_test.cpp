// The triangles, the angle and the polygons drawn: a sheet of the five triangles selected with
// their measurements beside them and the angle's two rays, and a sheet of a free pentagon and
// a regular hexagon. Both are reference pictures; the pixels checked here are the fills, the
// angle's open side and the labels' ink.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace triangles_draw_test {

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);

std::unique_ptr<CGeometryObject> Make(geomtest::CGeomTestEngine& engine, int nType, int x, int y) {
  std::unique_ptr<CGeometryObject> p(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
  p->m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(p.get(), x, y);
  return p;
}

void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  o.Render(&g);
}

// Counts the dark pixels (text ink, smoothed or not) in a box of the canvas.
int CountDark(uitest::KitCanvas& canvas, const CRect& rc) {
  int n = 0;
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      const COLORREF c = canvas.At(x, y);
      if (GetRValue(c) < 110 && GetGValue(c) < 110 && GetBValue(c) < 110) ++n;
    }
  }
  return n;
}

TEST(TrianglesDrawTest, TrianglesSelectedWithTheirMeasurementsAndTheAngle) {
  geomtest::CGeomTestEngine engine(0.04, 10, 10);
  const BYTE savedFocus = g_bShowFocusHints;
  g_bShowFocusHints = 1;
  const int kTypes[5] = {110, 111, 112, 113, 114};
  std::vector<std::unique_ptr<CGeometryObject>> shapes;
  for (int i = 0; i < 5; ++i) {
    shapes.push_back(Make(engine, kTypes[i], 1000 + (i % 3) * 6500, 1500 + (i / 3) * 6500));
    shapes.back()->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    shapes.back()->m_FillStyle.m_crColor = 0xFFE0F0FF;
  }
  shapes.push_back(Make(engine, 131, 1000 + 2 * 6500, 1500 + 6500));
  uitest::KitCanvas canvas(820, 520, WHITE);
  for (auto& s : shapes) {
    engine.m_pSelected = s.get();
    Render(canvas, *s);
  }
  engine.m_pSelected = nullptr;
  g_bShowFocusHints = savedFocus;
  canvas.Save("shapes/triangles.png");

  // The free triangle is filled inside; the angle leaves its open side white.
  const CPoint inside = engine.ToCanvas(1000 + 1500, 1500 + 1500);
  EXPECT_EQ(canvas.At(inside.x, inside.y), RGB(0xE0, 0xF0, 0xFF));
  const CPoint open = engine.ToCanvas(1000 + 13000 + 3000, 1500 + 6500 + 1200);
  EXPECT_EQ(canvas.At(open.x, open.y), WHITE);
  // The right triangle's label of its right angle stands up and right of C (0, 4000): black
  // ink there.
  const CPoint c = engine.ToCanvas(1000 + 0, 1500 + 6500 + 4000);
  EXPECT_GT(CountDark(canvas, CRect(c.x + 9, c.y - 18, c.x + 40, c.y)), 10);

  // A printed page shows no labels, selected or not.
  uitest::KitCanvas printed(820, 520, WHITE);
  g_bShowFocusHints = 1;
  engine.m_bPageLocal = TRUE;
  engine.m_pSelected = shapes[3].get();
  Render(printed, *shapes[3]);
  engine.m_pSelected = nullptr;
  engine.m_bPageLocal = FALSE;
  g_bShowFocusHints = savedFocus;
  EXPECT_EQ(CountDark(printed, CRect(c.x + 9, c.y - 18, c.x + 40, c.y)), 0);
}

// Answers the side-count question with the count given.
class CFixedSides : public CShapeDialogs {
 public:
  explicit CFixedSides(int n) : m_n(n), m_pOld(SetShapeDialogs(this)) {}
  ~CFixedSides() override { SetShapeDialogs(m_pOld); }
  BOOL AskSideCount(CWnd*, int& nSides) override {
    nSides = m_n;
    return TRUE;
  }
  int m_n;
  CShapeDialogs* m_pOld;
};

TEST(TrianglesDrawTest, FreeAndRegularPolygons) {
  geomtest::CGeomTestEngine engine(0.04, 10, 10);
  std::vector<std::unique_ptr<CGeometryObject>> shapes;
  {
    CFixedSides five(5);
    shapes.push_back(Make(engine, 141, 1000, 1000));
    ASSERT_TRUE(shapes.back()->InitAfterInsert(nullptr));
  }
  {
    CFixedSides six(6);
    shapes.push_back(Make(engine, 140, 7000, 1000));
    ASSERT_TRUE(shapes.back()->InitAfterInsert(nullptr));
  }
  shapes[0]->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  shapes[0]->m_FillStyle.m_crColor = 0xFFFFF0A0;
  shapes[1]->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  shapes[1]->m_FillStyle.m_crColor = 0xFFC0E0C0;
  shapes[1]->m_LineStyle.m_crColor = 0xFF2040C0;
  shapes[1]->m_LineStyle.m_nWidth = 50;
  uitest::KitCanvas canvas(460, 240, WHITE);
  for (auto& s : shapes) {
    s->MakeAbsolutePoints();
    Render(canvas, *s);
  }
  canvas.Save("shapes/polygons.png");
  // Both are filled at their centres; the hexagon's centre point is no corner of its outline,
  // and the corner of its frame stays white.
  const CPoint c0 = engine.ToCanvas(1000 + 2000, 1000 + 2000);
  EXPECT_EQ(canvas.At(c0.x, c0.y), RGB(0xFF, 0xF0, 0xA0));
  const CPoint c1 = engine.ToCanvas(7000 + 2000, 1000 + 2000);
  EXPECT_EQ(canvas.At(c1.x, c1.y), RGB(0xC0, 0xE0, 0xC0));
  const CPoint corner = engine.ToCanvas(7000 + 150, 1000 + 150);
  EXPECT_EQ(canvas.At(corner.x, corner.y), WHITE);
}

// Shapes a file left degenerate (no points, one point, all points on one spot or on a line)
// draw, hit-test, report and drag without dividing by zero or reading past their points.
TEST(TrianglesDrawTest, DegenerateShapesFromAFileStaySafe) {
  geomtest::CGeomTestEngine engine(0.04, 10, 10);
  const BYTE savedFocus = g_bShowFocusHints;
  g_bShowFocusHints = 1;
  struct Layout {
    int nCount;
    POINT pts[4];
  } layouts[] = {{0, {}}, {1, {{5, 5}}}, {3, {{7, 7}, {7, 7}, {7, 7}}}, {3, {{0, 0}, {100, 0}, {300, 0}}},
                 {4, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}};
  for (int nType : {110, 111, 112, 113, 114, 131, 140, 141}) {
    for (const Layout& l : layouts) {
      SCOPED_TRACE(::testing::Message() << "type " << nType << ", " << l.nCount << " points");
      std::unique_ptr<CGeometryObject> p(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
      p->m_nLayoutMode = LAYOUT_IN_FRONT;
      p->SetPointCount(l.nCount);
      for (int i = 0; i < l.nCount; ++i) p->m_pPoints[i] = l.pts[i];
      engine.Place(p.get(), 1000, 1000);
      engine.m_pSelected = p.get();
      uitest::KitCanvas canvas(120, 120, WHITE);
      Render(canvas, *p);
      p->HitTest(50, 50);
      CString str;
      p->GetStatusText(str);
      int edge[2];
      p->FindNearestEdge(1000, 1000, edge);
      for (int h = 0; h <= l.nCount; ++h) {
        CDragState drag;
        drag.m_nHandle = h;
        p->MoveHandle(drag, 30, -20);
      }
      POINT pts[8];
      int kinds[8];
      EXPECT_LE(p->GetPoints(pts, -1, kinds, nullptr), l.nCount);
      engine.m_pSelected = nullptr;
    }
  }
  g_bShowFocusHints = savedFocus;
}

}  // namespace

}  // namespace triangles_draw_test
