// The constructions on lines in the editor end to end, headless, through the main frame's
// commands and the view's mouse messages: a line selected by a click gets a point on it placed
// by a click, its midpoint, its extension, a placed perpendicular and parallel and its
// perpendicular bisector; the line and a crossing line, or a point, selected by a click and a
// Shift+click get the intersection point, the perpendicular from the point and the parallel
// through it. The line's end dragged by the mouse carries every construction along, and the
// document saved and reopened holds every kind with its parents. Points selected by clicks get
// a ray, a circle about one, the line, the ellipse and the circle on two of them and the
// hatched polygon through three, which follow a point dragged by the mouse. The saved files
// seed the document reader's fuzzing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/seedcorpus.h"

namespace lineconstructions_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

constexpr UINT ID_INSERT_POINT = 40001;
constexpr UINT ID_INSERT_LINE = 40002;
constexpr UINT ID_POINT_RAY = 40101;
constexpr UINT ID_POINT_CIRCLE = 40102;
constexpr UINT ID_POINT2_LINE = 40103;
constexpr UINT ID_POINT2_ELLIPSE = 40104;
constexpr UINT ID_POINT_POINT_CIRCLE = 40105;
constexpr UINT ID_POINTS_FILL = 40107;
constexpr UINT ID_LINE_POINT = 40108;
constexpr UINT ID_LINE_MIDPOINT = 40109;
constexpr UINT ID_LINE_EXTEND = 40110;
constexpr UINT ID_POINT_LINE_UPRIGHT = 40111;
constexpr UINT ID_POINT_LINE_PARALLEL = 40112;
constexpr UINT ID_LINE2_POINT = 40114;
constexpr UINT ID_LINE_UPRIGHT = 40140;
constexpr UINT ID_LINE_PARALLEL = 40141;
constexpr UINT ID_LINE_BISECTOR = 40142;

class LineConstructionsEndToEndTest : public DrawingEndToEndTest {
 protected:
  // The command on the selection made by a click (and a Shift+click), placed by a click when
  // its kind waits for one; the new object.
  CGeometryObject* Build(UINT nCommand, POINT first, const POINT* pSecond, const POINT* pPlace,
                         const POINT* pThird = nullptr) {
    Engine()->GetSelection().SetSelected(nullptr);
    ClickOn(first);
    if (pSecond != nullptr) ClickOn(*pSecond, true);
    if (pThird != nullptr) ClickOn(*pThird, true);
    Command(nCommand);
    if (pPlace != nullptr) {
      EXPECT_NE(nullptr, Engine()->GetSelection().GetPending()) << nCommand;
      Click(ClientOf(*pPlace));
    }
    return Selected();
  }
  // Saved and reopened: the same bytes; the file kept as a seed of the document reader's
  // fuzzing and read into again.
  void SaveKeepAndReopen(const std::string& name, CTolvex& again) {
    ExpectRoundTrip(Engine(), name);
    const std::string path = Path(name + ".1.svf");
    {
      CFile f(path.c_str(), CFile::modeRead);
      std::string bytes((size_t)f.GetLength(), '\0');
      f.Read(bytes.data(), (UINT)bytes.size());
      testsupport::KeepFuzzSeed("fuzz_document_seeds", name + ".svf", bytes);
    }
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError));
  }
  static double FromLine(POINT p, POINT a, POINT b) { return DistanceToLine(p.x, p.y, a.x, a.y, b.x, b.y); }
  static bool HasSource(const CGeometryObject* p, const CGeometryObject* pParent) {
    for (int i = 0; i < p->GetParentCount(); ++i)
      if (p->GetParent(i) == pParent) return true;
    return false;
  }
};

TEST_F(LineConstructionsEndToEndTest, BuiltByMenuOnClickedSelectionsFollowedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);

  // A line dragged out from (3000, 6000) to (11000, 6000); clicks on it at (3600, 6000).
  Command(ID_INSERT_LINE);
  DragOut(ClientOf(POINT{3000, 6000}), ClientOf(POINT{11000, 6000}));
  CGeometryObject* l = Selected();
  ASSERT_NE(nullptr, l);
  ASSERT_EQ(130, l->GetObjectType());
  const POINT onLine{3600, 6000};
  // Two points below it and a second line crossing it.
  const POINT p1{6000, 9000}, p2{4000, 10000};
  for (const POINT& p : {p1, p2}) {
    Command(ID_INSERT_POINT);
    Click(ClientOf(p));
  }
  Command(ID_INSERT_LINE);
  DragOut(ClientOf(POINT{9000, 3000}), ClientOf(POINT{10000, 9000}));
  const POINT onSecond{9800, 7800};

  const POINT placeBelow{5000, 6500}, placeBeforeA{2000, 6300}, placeAbove{7000, 4000};
  struct Built {
    UINT nCommand;
    int nType;
    bool bWithSecond;
    POINT second;
    const POINT* pPlace;
  } rows[] = {
      {ID_LINE_POINT, ObjectTypeId::Geometry_Line_Point, false, {}, &placeBelow},
      {ID_LINE_MIDPOINT, ObjectTypeId::Geometry_Line_Center, false, {}, nullptr},
      {ID_LINE_EXTEND, ObjectTypeId::Geometry_Line_Extend, false, {}, &placeBeforeA},
      {ID_LINE_UPRIGHT, ObjectTypeId::Geometry_Line_Upright, false, {}, &placeAbove},
      {ID_LINE_PARALLEL, ObjectTypeId::Geometry_Line_Parallel, false, {}, &placeAbove},
      {ID_LINE_BISECTOR, ObjectTypeId::Geometry_Line_Upright_Deuce, false, {}, nullptr},
      {ID_LINE2_POINT, ObjectTypeId::Geometry_Line2_Point, true, onSecond, nullptr},
      {ID_POINT_LINE_UPRIGHT, ObjectTypeId::Geometry_Point_Line_Upright, true, p1, nullptr},
      {ID_POINT_LINE_PARALLEL, ObjectTypeId::Geometry_Point_Line_Parallel, true, p2, nullptr},
  };
  std::vector<CGeometryObject*> built;
  for (const Built& r : rows) {
    SCOPED_TRACE(r.nType);
    CGeometryObject* p = Build(r.nCommand, onLine, r.bWithSecond ? &r.second : nullptr, r.pPlace);
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(r.nType, p->GetObjectType());
    EXPECT_TRUE(HasSource(p, l));
    built.push_back(p);
  }
  const auto check = [&](POINT a, POINT b) {
    EXPECT_LE(FromLine(PointOf(built[0], 0), a, b), 2.0);
    const POINT m = MidPoint(a.x, a.y, b.x, b.y);
    EXPECT_LE(Distance(m.x, m.y, PointOf(built[1], 0).x, PointOf(built[1], 0).y), 2.0);
    EXPECT_LE(FromLine(PointOf(built[2], 0), a, b), 2.0);
    EXPECT_LE(FromLine(PointOf(built[6], 0), a, b), 2.0);
    EXPECT_LE(FromLine(PointOf(built[7], 2), a, b), 2.0);  // the perpendicular's foot
  };
  check(PointOf(l, 0), PointOf(l, 1));
  // The point keeps the click's x (a pixel of the mouse is a few units).
  EXPECT_NEAR(5000, PointOf(built[0], 0).x, 30);

  // The line's second end dragged down by the mouse: everything follows.
  Engine()->GetSelection().SetSelected(nullptr);
  ClickOn(onLine);
  ASSERT_EQ(l, Selected());
  const CPoint from = ClientOf(PointOf(l, 1));
  DragOut(from, CPoint(from.x, from.y + 20));
  ASSERT_NE(6000, PointOf(l, 1).y) << "the end moved";
  check(PointOf(l, 0), PointOf(l, 1));

  // Saved and reopened: the same bytes, and every kind with its parents.
  CTolvex again(nullptr);
  SaveKeepAndReopen("line_constructions", again);
  for (const Built& r : rows) {
    CGeometryObject* p = FrontOfType(again, r.nType);
    ASSERT_NE(nullptr, p) << r.nType;
    EXPECT_GE(p->GetParentCount(), 1) << r.nType;
  }
}

TEST_F(LineConstructionsEndToEndTest, PointConstructionsBuiltByMenuFollowTheirPointsSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  const POINT spots[3] = {{3000, 5000}, {9000, 6000}, {5000, 10000}};
  for (const POINT& p : spots) {
    Command(ID_INSERT_POINT);
    Click(ClientOf(p));
  }
  const POINT rayEnd{3000, 12000}, circleEdge{3000, 7000};
  struct Built {
    UINT nCommand;
    int nType;
    int nPoints;
    const POINT* pPlace;
  } rows[] = {
      {ID_POINT_RAY, ObjectTypeId::Geometry_Point_Radial, 1, &rayEnd},
      {ID_POINT_CIRCLE, ObjectTypeId::Geometry_Point_Circle, 1, &circleEdge},
      {ID_POINT2_LINE, ObjectTypeId::Geometry_Point2_Line, 2, nullptr},
      {ID_POINT2_ELLIPSE, ObjectTypeId::Geometry_Point2_Ellipse, 2, nullptr},
      {ID_POINT_POINT_CIRCLE, ObjectTypeId::Geometry_Point_Point_Circle, 2, nullptr},
      {ID_POINTS_FILL, ObjectTypeId::Geometry_PointN_Fill, 3, nullptr},
  };
  std::vector<CGeometryObject*> built;
  for (const Built& r : rows) {
    SCOPED_TRACE(r.nType);
    CGeometryObject* p =
        Build(r.nCommand, spots[0], r.nPoints > 1 ? &spots[1] : nullptr, r.pPlace, r.nPoints > 2 ? &spots[2] : nullptr);
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(r.nType, p->GetObjectType());
    EXPECT_EQ(r.nPoints, p->GetParentCount() - 1);  // the points and their figure
    built.push_back(p);
  }
  // The line through two points joins them; the circle through a point passes through it.
  const auto check = [&]() {
    const POINT a = PointOf(built[0], 0), b = PointOf(built[2], 1);
    EXPECT_EQ(PointOf(built[2], 0).x, a.x);
    const POINT o = PointOf(built[4], 0);
    EXPECT_NEAR(PointOf(built[4], 1).x - o.x, Distance(o.x, o.y, b.x, b.y), 1.5);
  };
  check();
  // The first point dragged by the mouse: the ray's start, the line and the circles follow.
  Engine()->GetSelection().SetSelected(nullptr);
  ClickOn(spots[0]);
  const CPoint from = ClientOf(PointOf(built[0], 0));
  DragOut(from, CPoint(from.x + 15, from.y + 10));
  ASSERT_NE(spots[0].x, PointOf(built[2], 0).x) << "the point moved";
  check();

  CTolvex again(nullptr);
  SaveKeepAndReopen("point_constructions", again);
  for (const Built& r : rows) EXPECT_NE(nullptr, FrontOfType(again, r.nType)) << r.nType;
}

}  // namespace

}  // namespace lineconstructions_endtoend_test
