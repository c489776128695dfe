// The five triangles and the angle: what the type-id table creates, the drags that keep each
// kind's shape, the interior angles and the status texts, the nearest vertex, the turn each
// kind reports, the page lists in and out of a figure, the triangle page's exchange (rebuild
// on and off) and the angle page's, and save -> load -> save.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/geomcombo.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/angle.h"
#include "objects/shapes/triangle.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"

namespace triangles_test {

namespace {

using testsupport::SavedBody;

using Bytes = std::vector<BYTE>;
using geomtest::CGeomTestEngine;

struct CTriangleTestPage : CObject, CTrianglePageRecord {};
struct COpeningTestPage : CObject, COpeningPageRecord {};
struct CAngleTestPage : CObject, CAnglePageRecord {};

template <class T = CGeometryObject>
std::unique_ptr<T> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  T* g = dynamic_cast<T*>(p);
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<T>(g);
}

// Saves the object, loads the bytes into a new object of its type and expects the same bytes.
void ExpectRoundTrip(const CGeometryObject& o) {
  const Bytes saved = SavedBody(o);
  std::unique_ptr<CGeometryObject> copy = Create(o.GetObjectType());
  ASSERT_NE(copy, nullptr);
  CMemFile f;
  f.Write(saved.data(), (UINT)saved.size());
  f.SeekToBegin();
  copy->Load(&f);
  EXPECT_EQ(SavedBody(*copy), saved);
}

// Drags handle nHandle of the object's working points by (dx, dy).
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

double Angle(const POINT* p, int v, int a, int b) { return AngleAtVertex(p[v], p[a], p[b]); }

struct CreateCase {
  int nType;
  const char* pszClass;
  int w, h;
  POINT points[3];
};

const CreateCase kCreates[] = {
    {110, "CDrawObject_Basic_Triangle", 4000, 2000, {{1000, 0}, {0, 2000}, {4000, 2000}}},
    {111, "CDrawObject_Basic_Triangle_Equilateral", 3000, 2598, {{1500, 0}, {0, 2598}, {3000, 2598}}},
    {112, "CDrawObject_Basic_Triangle_Isoceles", 3000, 4000, {{1500, 0}, {0, 4000}, {3000, 4000}}},
    {113, "CDrawObject_Basic_Triangle_RightAngled", 3000, 4000, {{0, 0}, {3000, 4000}, {0, 4000}}},
    {114, "CDrawObject_Basic_Triangle_Isoceles_RightAngled", 4000, 2000, {{2000, 0}, {4000, 2000}, {0, 2000}}},
    {131, "CDrawObject_Basic_Angle", 4000, 2000, {{0, 2000}, {4000, 2000}, {4000, 0}}},
};

TEST(TrianglesTest, TheTypeTableCreatesEachKindWithItsPoints) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    ASSERT_EQ(p->GetPointCount(), 3);
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc.Width(), c.w);
    EXPECT_EQ(rc.Height(), c.h);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p->m_pPoints[i].x, c.points[i].x) << "point " << i;
      EXPECT_EQ(p->m_pPoints[i].y, c.points[i].y) << "point " << i;
    }
    EXPECT_TRUE(p->IsClosedShape());
    ExpectRoundTrip(*p);
  }
}

// What each kind keeps: the angles at A, B and C that must stay fixed or equal.
void ExpectShapeKept(int nType, const POINT* p, const std::string& what) {
  const double A = Angle(p, 0, 1, 2), B = Angle(p, 1, 2, 0), C = Angle(p, 2, 0, 1);
  // The drags truncate to whole hundredths of a millimetre: a tenth of a degree is plenty.
  const double tol = 0.1;
  switch (nType) {
    case 111:
      EXPECT_NEAR(A, 60, tol) << what;
      EXPECT_NEAR(B, 60, tol) << what;
      EXPECT_EQ(p[1].y, p[2].y) << what << ": the base stays level";
      break;
    case 112: EXPECT_NEAR(B, C, tol) << what; break;
    case 113: EXPECT_NEAR(C, 90, tol) << what; break;
    case 114:
      EXPECT_NEAR(A, 90, tol) << what;
      EXPECT_NEAR(B, C, tol) << what;
      break;
    default: break;
  }
}

TEST(TrianglesTest, EachKindsDragsKeepItsShape) {
  const POINT kMoves[] = {{300, 200}, {-450, 120}, {90, -333}, {-200, -700}, {1000, 1}};
  for (int nType : {111, 112, 113, 114}) {
    for (int h = 0; h < 3; ++h) {
      for (const POINT& d : kMoves) {
        std::unique_ptr<CGeometryObject> p = Create(nType);
        p->MakeAbsolutePoints();
        Drag(*p, h, d.x, d.y);
        ExpectShapeKept(nType, p->m_pWorkPoints,
                        "type " + std::to_string(nType) + " handle " + std::to_string(h) + " by (" +
                            std::to_string(d.x) + ", " + std::to_string(d.y) + ")");
      }
    }
  }
}

struct DragCase {
  const char* name;
  int nType, handle, dx, dy;
  POINT expect[3];
};

const DragCase kDrags[] = {
    {"free triangle: the handle's point alone", 110, 1, -100, 50, {{1000, 0}, {-100, 2050}, {4000, 2000}}},
    {"isosceles apex moves up and down only", 112, 0, 300, -200, {{1500, -200}, {0, 4000}, {3000, 4000}}},
    {"isosceles base vertex mirrors the other", 112, 1, 100, 50, {{1500, 0}, {100, 4050}, {2900, 4050}}},
    {"right triangle A slides up its leg", 113, 0, 70, -500, {{0, -500}, {3000, 4000}, {0, 4000}}},
    {"right triangle B slides along its leg", 113, 1, 400, 90, {{0, 0}, {3400, 4000}, {0, 4000}}},
    {"right triangle C carries both legs", 113, 2, 300, 400, {{300, 400}, {3300, 4400}, {300, 4400}}},
    {"isosceles right apex scales about the base", 114, 0, 0, 100, {{2000, 100}, {3900, 2000}, {100, 2000}}},
    {"equilateral apex", 111, 0, 0, 173, {{1500, 173}, {99, 2598}, {2901, 2598}}},
};

TEST(TrianglesTest, DragRules) {
  for (const DragCase& c : kDrags) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    p->MakeAbsolutePoints();
    Drag(*p, c.handle, c.dx, c.dy);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p->m_pWorkPoints[i].x, c.expect[i].x) << "point " << i;
      EXPECT_EQ(p->m_pWorkPoints[i].y, c.expect[i].y) << "point " << i;
    }
  }
}

TEST(TrianglesTest, RightTriangleWithALegOfNoExtentLeavesItsTermOut) {
  // Stored with B above C (x_B = x_C) and A on C (y_C = y_A): both slopes divide by 0.
  struct Case {
    const char* name;
    POINT a, b, c;
    POINT expect[3];
  } cases[] = {
      {"B straight above C", {0, 0}, {0, 1000}, {0, 4000}, {{100, 0}, {0, 1050}, {100, 4050}}},
      {"A level with C", {0, 4000}, {3000, 4000}, {0, 4000}, {{100, 4000}, {3000, 4050}, {100, 4050}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGeometryObject> p = Create(113);
    p->m_pPoints[0] = c.a;
    p->m_pPoints[1] = c.b;
    p->m_pPoints[2] = c.c;
    p->MakeAbsolutePoints();
    Drag(*p, 2, 100, 50);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p->m_pWorkPoints[i].x, c.expect[i].x) << "point " << i;
      EXPECT_EQ(p->m_pWorkPoints[i].y, c.expect[i].y) << "point " << i;
    }
  }
}

TEST(TrianglesTest, InteriorAnglesAddUpTo180AndShowInTheStatusBar) {
  for (int nType : {110, 111, 112, 113, 114}) {
    std::unique_ptr<CDrawObject_Basic_Triangle> p = Create<CDrawObject_Basic_Triangle>(nType);
    p->MakeAbsolutePoints();
    Drag(*p, 1, -777, 321);
    double angles[3];
    for (BOOL bWork : {FALSE, TRUE}) {
      p->GetInteriorAngles(angles, bWork);
      EXPECT_NEAR(angles[0] + angles[1] + angles[2], 180.0, 1e-9) << nType << (bWork ? " working" : " stored");
    }
  }
  // The right triangle 30 x 40 mm has the 3-4-5 angles; while a handle is dragged the status
  // text follows the working points.
  CGeomTestEngine engine;
  std::unique_ptr<CGeometryObject> p = Create(113);
  engine.Place(p.get(), p->m_x, p->m_y);
  CString str;
  p->GetStatusText(str);
  EXPECT_STREQ((LPCSTR)str, "内角角度：36.9°，53.1°，90.0°");
  p->MakeAbsolutePoints();
  engine.m_drag.m_nHandle = 1;
  p->MoveHandle(engine.m_drag, -3000 + 4000, 0);  // B to (4000, 4000): a right isosceles triangle
  p->GetStatusText(str);
  EXPECT_STREQ((LPCSTR)str, "内角角度：45.0°，45.0°，90.0°");
}

TEST(TrianglesTest, NearestVertexTakesTheLowerIndexOnATie) {
  CGeomTestEngine engine;
  std::unique_ptr<CDrawObject_Basic_Triangle> p = Create<CDrawObject_Basic_Triangle>(113);
  engine.Place(p.get(), 1000, 1000);
  // A (1000, 1000), B (4000, 5000), C (1000, 5000).
  EXPECT_EQ(p->NearestVertex(900, 900), 0);
  EXPECT_EQ(p->NearestVertex(3900, 5100), 1);
  EXPECT_EQ(p->NearestVertex(1200, 4800), 2);
  EXPECT_EQ(p->NearestVertex(1000, 3000), 0);  // as far from A as from C
}

TEST(TrianglesTest, EachKindTurnsWithItsOwnSide) {
  // Every triangle stored turned by 90 degrees counter-clockwise (B above C for the
  // equilateral kinds, C below B for the right kinds).
  struct Case {
    int nType;
    POINT a, b, c;
    double angle;
  } cases[] = {
      {110, {0, 1000}, {2000, 2000}, {2000, 0}, 0},  {111, {0, 1000}, {2000, 2000}, {2000, 0}, 90},
      {112, {0, 1000}, {2000, 2000}, {2000, 0}, 90}, {113, {0, 1000}, {2000, 0}, {2000, 2000}, 90},
      {114, {0, 1000}, {2000, 0}, {2000, 2000}, 90},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    p->m_pPoints[0] = c.a;
    p->m_pPoints[1] = c.b;
    p->m_pPoints[2] = c.c;
    POINT centre;
    EXPECT_NEAR(p->GetRotationCentre(&centre) * 180.0 / geomtest::kPi, c.angle, 1e-9) << c.nType;
    EXPECT_EQ(centre.x, 4000 / 3) << c.nType;
    EXPECT_EQ(centre.y, 1000) << c.nType;
  }
}

TEST(TrianglesTest, AFigureMemberOffersNoTrianglePage) {
  CGeomTestEngine engine;
  std::unique_ptr<CGeometryObject> p = Create(110);
  engine.Place(p.get(), 0, 0);
  // The page classes live with the editor: their names are what the triangle asks for.
  CRuntimeClass* pages[8] = {};
  UINT captions[8] = {};
  ASSERT_EQ(p->GetPropertyPages(pages, captions), 4);
  const UINT kCaptions[4] = {9801, 9802, 9880, 9803};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(captions[i], kCaptions[i]) << i;
  // Outside a figure the rotation is the fourth page.
  p->m_nRotation = 0;
  CAngleTestPage rotation;
  rotation.m_dDegrees = -1;
  p->GetPropertyData(TRIANGLE_PAGE_ROTATE, &rotation);
  EXPECT_DOUBLE_EQ(rotation.m_dDegrees, 0.0);
  rotation.m_dDegrees = -1;
  p->GetPropertyData(TRIANGLE_PAGE_USER_DEFINE, &rotation);
  EXPECT_DOUBLE_EQ(rotation.m_dDegrees, -1.0) << "the third page is the triangle's";

  CGeometryCombo figure;
  engine.Place(&figure, 0, 0);
  figure.LinkDependent(p.get());
  ASSERT_TRUE(p->IsComboMember());
  const int n = p->GetPropertyPages(pages, captions);
  ASSERT_GE(n, 2);
  for (int i = 0; i < n; ++i) EXPECT_NE(captions[i], 9880u) << i;
  // Page 2 is no triangle page then.
  CTriangleTestPage trianglePage;
  p->GetPropertyData(2, &trianglePage);
  EXPECT_EQ(trianglePage.m_bHasTriangle, 0);
  figure.RemoveDependent(p.get());
  p->RemoveParent(&figure);
}

TEST(TrianglesTest, TrianglePageRebuildsOnlyWithItsBoxOn) {
  CGeomTestEngine engine;
  std::unique_ptr<CGeometryObject> p = Create(110);
  engine.Place(p.get(), 5000, 7000);
  CTriangleTestPage page;
  p->GetPropertyData(TRIANGLE_PAGE_USER_DEFINE, &page);
  ASSERT_EQ(page.m_bHasTriangle, 1);
  EXPECT_EQ(page.m_arrVertices[0].x, 1000);
  EXPECT_EQ(page.m_arrVertices[2].x, 4000);

  // The box off: whatever the page holds, the triangle stays as it was.
  const Bytes before = SavedBody(*p);
  page.m_dSideA = 3;
  page.m_dSideC = 4;
  page.m_dAngleB = 90;
  EXPECT_TRUE(p->SetPropertyData(TRIANGLE_PAGE_USER_DEFINE, &page));
  EXPECT_EQ(SavedBody(*p), before);

  // The box on: a = 3, c = 4, B = 90 gives the right angle at B, in the same top-left corner.
  page.m_bRebuild = 1;
  EXPECT_TRUE(p->SetPropertyData(TRIANGLE_PAGE_USER_DEFINE, &page));
  CRect rc;
  p->GetRect(rc);
  EXPECT_EQ(rc.left, 5000);
  EXPECT_EQ(rc.top, 7000);
  EXPECT_EQ(rc.Width(), 300);
  EXPECT_EQ(rc.Height(), 400);
  const POINT* q = p->m_pPoints;
  EXPECT_NEAR(Angle(q, 1, 2, 0), 90.0, 1e-9);
  EXPECT_NEAR(Distance(q[1].x, q[1].y, q[2].x, q[2].y), 300.0, 1e-9);
  EXPECT_NEAR(Distance(q[0].x, q[0].y, q[1].x, q[1].y), 400.0, 1.0);
  ExpectRoundTrip(*p);

  // A page that was never validated (no side) refuses instead of building a point.
  page.m_dSideA = 0;
  const Bytes rebuilt = SavedBody(*p);
  EXPECT_FALSE(p->SetPropertyData(TRIANGLE_PAGE_USER_DEFINE, &page));
  EXPECT_EQ(SavedBody(*p), rebuilt);
}

TEST(AngleTest, OpeningStatusPointsAndPage) {
  CGeomTestEngine engine;
  std::unique_ptr<CGeometryObject> p = Create(131);
  engine.Place(p.get(), 0, 0);
  EXPECT_FALSE(p->CanRotate());
  POINT pts[3] = {};
  int kinds[3] = {7, 7, 7};
  EXPECT_EQ(p->GetPoints(pts, -1, kinds, nullptr), 1);
  EXPECT_EQ(pts[0].x, 0);
  EXPECT_EQ(pts[0].y, 2000);
  EXPECT_EQ(kinds[0], -1);

  // Rays 270 degrees apart open by 90.
  p->m_pPoints[0] = POINT{2000, 2000};
  p->m_pPoints[1] = POINT{2000, 0};     // up: 90 degrees
  p->m_pPoints[2] = POINT{4000, 2000};  // right: 0 degrees, 270 on from the first ray
  CString str;
  p->GetStatusText(str);
  EXPECT_STREQ((LPCSTR)str, "角度：90.0°");

  // The page: the opening to 0.01 degree; 30 given back turns the second ray to 30 degrees
  // counter-clockwise from the first, about the vertex, the first ray untouched.
  COpeningTestPage page;
  p->GetPropertyData(ANGLE_PAGE_OPENING, &page);
  EXPECT_DOUBLE_EQ(page.m_dOpening, 90.0);
  page.m_dOpening = 30;
  EXPECT_TRUE(p->SetPropertyData(ANGLE_PAGE_OPENING, &page));
  p->MakeAbsolutePoints();
  const POINT* w = p->m_pWorkPoints;
  EXPECT_NEAR(AngleOfLine(w[0].x, w[0].y, w[2].x, w[2].y) * 180.0 / geomtest::kPi, 120.0, 0.05);
  EXPECT_NEAR(Distance(w[0].x, w[0].y, w[2].x, w[2].y), 2000.0, 1.5);
  EXPECT_EQ(w[1].x - w[0].x, 0);
  EXPECT_EQ(w[1].y - w[0].y, -2000);
  p->GetStatusText(str);
  EXPECT_STREQ((LPCSTR)str, "角度：30.0°");
  ExpectRoundTrip(*p);

  // Its nearest edge is a ray, never the closing side.
  int edge[2] = {-1, -1};
  EXPECT_TRUE(p->FindNearestEdge(w[1].x + 10, w[1].y + 300, edge));
  EXPECT_EQ(edge[0], 0);
  EXPECT_EQ(edge[1], 1);
}

}  // namespace

}  // namespace triangles_test
