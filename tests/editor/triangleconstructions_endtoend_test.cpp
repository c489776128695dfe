// The triangle's constructions in the editor end to end, headless, through the main frame's
// commands and the view's mouse messages: a triangle dragged out and selected by a click gets
// its circumscribed and inscribed circles, a bisector, a median, an altitude and a midline
// from vertex A, an angle mark and an arc through its vertices; three points selected by a
// click and Shift+clicks get the arc and the triangle on them; an angle gets its mark. A
// vertex dragged by the mouse carries every construction along, a derived line dragged by
// itself stays, and the document saved and reopened holds every kind with its parents.
#include <gtest/gtest.h>

#include <string>

#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/shapes/triangle.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/seedcorpus.h"

namespace triangleconstructions_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

constexpr UINT ID_INSERT_POINT = 40001;
constexpr UINT ID_INSERT_ANGLE = 40003;
constexpr UINT ID_INSERT_TRIANGLE = 40006;
constexpr UINT ID_ARC_THREE_POINTS = 40106;
constexpr UINT ID_MARK_ANGLE = 40113;
constexpr UINT ID_TRIANGLE_THREE_POINTS = 40116;
constexpr UINT ID_TRIANGLE_MARK_ANGLE = 40201;
constexpr UINT ID_TRIANGLE_BISECTOR = 40202;
constexpr UINT ID_TRIANGLE_MEDIAN = 40203;
constexpr UINT ID_TRIANGLE_ALTITUDE = 40204;
constexpr UINT ID_TRIANGLE_MIDLINE = 40205;
constexpr UINT ID_TRIANGLE_ARC = 40206;
constexpr UINT ID_TRIANGLE_CIRCUMCIRCLE = 40207;
constexpr UINT ID_TRIANGLE_INCIRCLE = 40208;

class TriangleConstructionsEndToEndTest : public DrawingEndToEndTest {
 protected:
  // The construction command on the triangle selected by a click inside it near C, placed by a click
  // at the document point when its kind waits for one; the new object.
  CGeometryObject* BuildOnTriangle(CGeometryObject* pTriangle, UINT nCommand, const POINT* pPlace) {
    Engine()->GetSelection().SetSelected(nullptr);
    ClickOn(InsideNearC(pTriangle));
    EXPECT_EQ(pTriangle, Selected()) << "the click selects the triangle";
    Command(nCommand);
    if (pPlace != nullptr) {
      EXPECT_NE(nullptr, Engine()->GetSelection().GetPending()) << nCommand;
      Click(ClientOf(*pPlace));
    }
    return Selected();
  }
  // A point inside the triangle near its vertex C, where none of the constructions on it lies
  // (the inscribed circle, smaller, would be taken at the centre).
  static POINT InsideNearC(const CGeometryObject* t) {
    const POINT a = PointOf(t, 0), b = PointOf(t, 1), c = PointOf(t, 2);
    const POINT g{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    return POINT{c.x + (g.x - c.x) / 4, c.y + (g.y - c.y) / 4};
  }
  static bool HasSource(const CGeometryObject* p, const CGeometryObject* pParent) {
    for (int i = 0; i < p->GetParentCount(); ++i)
      if (p->GetParent(i) == pParent) return true;
    return false;
  }
  // Every construction on the triangle agrees with its vertices.
  void CheckOnTriangle(CGeometryObject* t, CGeometryObject* pCircum, CGeometryObject* pIn, CGeometryObject* pMedian,
                       CGeometryObject* pAltitude, CGeometryObject* pMark) {
    const POINT a = PointOf(t, 0), b = PointOf(t, 1), c = PointOf(t, 2);
    const POINT o = PointOf(pCircum, 0);
    const double r = PointOf(pCircum, 1).x - o.x;
    for (const POINT& v : {a, b, c}) EXPECT_NEAR(r, Distance(o.x, o.y, v.x, v.y), 2.5);
    const POINT i = PointOf(pIn, 0);
    const double ri = PointOf(pIn, 1).x - i.x;
    EXPECT_NEAR(ri, DistanceToLine(i.x, i.y, b.x, b.y, c.x, c.y), 3.5);
    const POINT mid = MidPoint(b.x, b.y, c.x, c.y);
    EXPECT_EQ(a.x, PointOf(pMedian, 0).x);
    EXPECT_EQ(mid.x, PointOf(pMedian, 1).x);
    EXPECT_EQ(mid.y, PointOf(pMedian, 1).y);
    const POINT foot = PointOf(pAltitude, 1);
    EXPECT_NEAR(0, DistanceToLine(foot.x, foot.y, b.x, b.y, c.x, c.y), 1.5);
    EXPECT_EQ(a.x, PointOf(pMark, 0).x);
    EXPECT_EQ(a.y, PointOf(pMark, 0).y);
  }
};

TEST_F(TriangleConstructionsEndToEndTest, BuiltByMenuOnClickedSelectionsFollowedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);

  // A triangle dragged out.
  Command(ID_INSERT_TRIANGLE);
  DragOut(ClientOf(POINT{3000, 4000}), ClientOf(POINT{11000, 10000}));
  auto* t = dynamic_cast<CDrawObject_Basic_Triangle*>(Selected());
  ASSERT_NE(nullptr, t);
  const POINT a = PointOf(t, 0);
  const POINT nearA{a.x + 150, a.y + 150};

  CGeometryObject* pCircum = BuildOnTriangle(t, ID_TRIANGLE_CIRCUMCIRCLE, nullptr);
  CGeometryObject* pIn = BuildOnTriangle(t, ID_TRIANGLE_INCIRCLE, nullptr);
  CGeometryObject* pBisector = BuildOnTriangle(t, ID_TRIANGLE_BISECTOR, &nearA);
  CGeometryObject* pMedian = BuildOnTriangle(t, ID_TRIANGLE_MEDIAN, &nearA);
  CGeometryObject* pAltitude = BuildOnTriangle(t, ID_TRIANGLE_ALTITUDE, &nearA);
  CGeometryObject* pMidline = BuildOnTriangle(t, ID_TRIANGLE_MIDLINE, &nearA);
  CGeometryObject* pMark = BuildOnTriangle(t, ID_TRIANGLE_MARK_ANGLE, &nearA);
  CGeometryObject* pArc = BuildOnTriangle(t, ID_TRIANGLE_ARC, &nearA);
  const int types[] = {ObjectTypeId::Geometry_Triangle_Circum_Circle, ObjectTypeId::Geometry_Triangle_Inscribed_Circle,
                       ObjectTypeId::Geometry_Triangle_Angle_Bisector, ObjectTypeId::Geometry_Triangle_Median,
                       ObjectTypeId::Geometry_Triangle_High,           ObjectTypeId::Geometry_Triangle_Mesoposition,
                       ObjectTypeId::Geometry_Triangle_Angle_Radian,   ObjectTypeId::Geometry_Arc_Triangle};
  CGeometryObject* built[] = {pCircum, pIn, pBisector, pMedian, pAltitude, pMidline, pMark, pArc};
  for (int k = 0; k < 8; ++k) {
    ASSERT_NE(nullptr, built[k]) << types[k];
    EXPECT_EQ(types[k], built[k]->GetObjectType());
    EXPECT_TRUE(HasSource(built[k], t)) << types[k];
  }
  CheckOnTriangle(t, pCircum, pIn, pMedian, pAltitude, pMark);

  // Vertex B dragged by the mouse: everything follows.
  Engine()->GetSelection().SetSelected(nullptr);
  ClickOn(InsideNearC(t));
  ASSERT_EQ(t, Selected());
  const POINT b0 = PointOf(t, 1);
  const CPoint from = ClientOf(b0);
  DragOut(from, CPoint(from.x + 40, from.y + 25));
  ASSERT_NE(b0.x, PointOf(t, 1).x) << "the vertex moved";
  CheckOnTriangle(t, pCircum, pIn, pMedian, pAltitude, pMark);

  // The median dragged by itself stays where it is.
  const POINT m0 = PointOf(pMedian, 0), m1 = PointOf(pMedian, 1);
  Engine()->GetSelection().SetSelected(pMedian);
  const POINT half = MidPoint(m0.x, m0.y, m1.x, m1.y);
  DragOut(ClientOf(half), CPoint(ClientOf(half).x + 30, ClientOf(half).y + 30));
  EXPECT_EQ(m0.x, PointOf(pMedian, 0).x);
  EXPECT_EQ(m1.y, PointOf(pMedian, 1).y);

  // Three points, selected by a click and two Shift+clicks, get an arc and a triangle.
  const POINT spots[3] = {{3000, 14000}, {6000, 12000}, {9000, 15000}};
  for (const POINT& p : spots) {
    Command(ID_INSERT_POINT);
    Click(ClientOf(p));
  }
  auto threePoints = [&]() {
    Engine()->GetSelection().SetSelected(nullptr);
    for (int i = 0; i < 3; ++i) ClickOn(spots[i], i > 0);
  };
  threePoints();
  {
    CGeometryObject* pMulti = Engine()->GetSelection().GetMultiSel();
    ASSERT_NE(nullptr, pMulti);
    ASSERT_EQ(3, pMulti->GetDependentCount());
  }
  Command(ID_ARC_THREE_POINTS);
  CGeometryObject* pArc3 = Selected();
  ASSERT_NE(nullptr, pArc3);
  ASSERT_EQ(ObjectTypeId::Geometry_Arc_Point3, pArc3->GetObjectType());
  threePoints();
  Command(ID_TRIANGLE_THREE_POINTS);
  CGeometryObject* pTri3 = Selected();
  ASSERT_NE(nullptr, pTri3);
  ASSERT_EQ(ObjectTypeId::Geometry_Point3_Triangle, pTri3->GetObjectType());
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(spots[i].x, PointOf(pTri3, i).x, 20) << i;
    EXPECT_NEAR(spots[i].y, PointOf(pTri3, i).y, 20) << i;
  }

  // An angle dragged out gets its mark.
  Command(ID_INSERT_ANGLE);
  DragOut(ClientOf(POINT{14000, 4000}), ClientOf(POINT{18000, 7000}));
  CGeometryObject* pAngle = Selected();
  ASSERT_NE(nullptr, pAngle);
  Command(ID_MARK_ANGLE);
  CGeometryObject* pAngleMark = Selected();
  ASSERT_NE(nullptr, pAngleMark);
  EXPECT_EQ(ObjectTypeId::Geometry_Angle_Radian, pAngleMark->GetObjectType());
  EXPECT_EQ(PointOf(pAngle, 0).x, PointOf(pAngleMark, 0).x);

  // Saved and reopened: the same bytes, and every kind with its parents. The file seeds the
  // document reader's fuzzing.
  ExpectRoundTrip(Engine(), "triangle-constructions");
  {
    CFile f(Path("triangle-constructions.1.svf").c_str(), CFile::modeRead);
    std::string bytes((size_t)f.GetLength(), '\0');
    f.Read(bytes.data(), (UINT)bytes.size());
    testsupport::KeepFuzzSeed("fuzz_document_seeds", "triangle_constructions.svf", bytes);
  }
  CTolvex again(nullptr);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, Path("triangle-constructions.1.svf").c_str(), strError));
  CGeometryObject* pTriangleAgain = FrontOfType(again, SHAPE_TYPE_TRIANGLE);
  ASSERT_NE(nullptr, pTriangleAgain);
  for (int nType : types) {
    CGeometryObject* p = FrontOfType(again, nType);
    ASSERT_NE(nullptr, p) << nType;
    EXPECT_TRUE(HasSource(p, pTriangleAgain)) << nType;
  }
  for (int nType : {ObjectTypeId::Geometry_Arc_Point3, ObjectTypeId::Geometry_Point3_Triangle,
                    ObjectTypeId::Geometry_Angle_Radian})
    EXPECT_NE(nullptr, FrontOfType(again, nType)) << nType;
}

}  // namespace

}  // namespace triangleconstructions_endtoend_test
