// The ten quadrilaterals: what the type-id table creates for each id, the drag rule of each
// kind, the tilted rectangle's diagonal, the rhombus dragged as part of something else, the
// size and rotation exchange of the rectangles and squares, and save -> load -> save.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/laddertype.h"
#include "objects/shapes/parallelogram.h"
#include "objects/shapes/rect.h"
#include "objects/shapes/rhomb.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/seedcorpus.h"

namespace quadrilaterals_test {

namespace {

using testsupport::SavedBody;

using Bytes = std::vector<BYTE>;

// The property exchange passes a page as a plain CObject pointer, so each test page derives from
// both CObject and one record. The record type tells the shape which page it was handed: a square
// leaves a rectangle's size record untouched.
struct CRectSizeTestPage : CObject, CRectSizePageRecord {};
struct CSquareSizeTestPage : CObject, CSquareSizePageRecord {};
struct CAngleTestPage : CObject, CAnglePageRecord {};

// The caller owns the result. An object of the table that is no CGeometryObject is deleted here,
// since the failed cast would otherwise lose its only pointer; the caller then gets null, as it
// does for an id that creates nothing.
std::unique_ptr<CGeometryObject> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  CGeometryObject* g = dynamic_cast<CGeometryObject*>(p);
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<CGeometryObject>(g);
}

// Drags handle nHandle of the object's working points by (dx, dy).
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  // Only the handle number is set, the rest of the drag state keeps its initial values. The drag
  // changes m_pWorkPoints and not m_pPoints, so the working points must be filled first, by
  // MakeAbsolutePoints or by placing the object.
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// Sizes and corners are in 0.01 mm and relative to the object's frame. nPoints can be larger than
// the four corners listed: the rhombus has a fifth point, which is checked apart from the table.
struct CreateCase {
  int nType;
  const char* pszClass;
  int nPoints, w, h;
  POINT corners[4];
};

// The order of the rows matters beyond this table: the save test writes a row's index as the first
// byte of its fuzz seed, 102 giving 2 and 115 giving 8. Inserting or moving a row changes which
// kind the later seeds stand for.
const CreateCase kCreates[] = {
    {100, "CDrawObject_Basic_Rect", 4, 4000, 2000, {{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}}},
    {101, "CDrawObject_Basic_Square", 4, 3000, 3000, {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}},
    {102, "CDrawObject_Basic_Parallelogram", 4, 4000, 2000, {{1000, 0}, {4000, 0}, {3000, 2000}, {0, 2000}}},
    {103, "CDrawObject_Basic_Rhomb", 5, 3000, 4000, {{1500, 0}, {3000, 2000}, {1500, 4000}, {0, 2000}}},
    {104, "CDrawObject_Basic_Laddertype", 4, 4000, 2000, {{500, 0}, {3000, 0}, {4000, 2000}, {0, 2000}}},
    {105, "CDrawObject_Basic_Laddertype_Isoceles", 4, 4000, 2000, {{500, 0}, {3500, 0}, {4000, 2000}, {0, 2000}}},
    {106, "CDrawObject_Basic_Laddertype_RightAngled", 4, 4000, 2000, {{0, 0}, {3000, 0}, {4000, 2000}, {0, 2000}}},
    {107, "CDrawObject_Basic_Laddertype_RightAngled2", 4, 4000, 2000, {{1000, 0}, {4000, 0}, {4000, 2000}, {0, 2000}}},
    {115, "CDrawObject_Basic_BiasRect", 4, 3000, 2000, {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}},
    {116, "CDrawObject_Basic_BiasParallelogram", 4, 4000, 2000, {{1000, 0}, {4000, 0}, {3000, 2000}, {0, 2000}}},
};

TEST(QuadrilateralsTest, TheTypeTableCreatesEachKindWithItsCorners) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    // A fatal check, because the next lines dereference the pointer. It leaves the whole test, so
    // the remaining rows are not tried either.
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    EXPECT_EQ(p->GetPointCount(), c.nPoints);
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc.Width(), c.w);
    EXPECT_EQ(rc.Height(), c.h);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p->m_pPoints[i].x, c.corners[i].x) << "corner " << i;
      EXPECT_EQ(p->m_pPoints[i].y, c.corners[i].y) << "corner " << i;
    }
  }
  // The rhombus keeps its centre as point 4.
  std::unique_ptr<CGeometryObject> rhomb = Create(103);
  EXPECT_EQ(rhomb->m_pPoints[4].x, 1500);
  EXPECT_EQ(rhomb->m_pPoints[4].y, 2000);
}

// With the frame at the origin the working corners start equal to the stored ones, so an expected
// corner is simply the created corner plus whatever part of (dx, dy) the kind lets through.
struct DragCase {
  const char* name;
  int nType, handle, dx, dy;
  POINT expect[4];  // working corners after the drag (frame at the origin)
};

// For the squares one rule covers all four corners: the larger outward growth wins. Corner 1 by
// (20, -70) grows by 20 or 70 and takes 70; corner 0 by (100, 40) grows by -100 or -40 and takes
// -40. The trapezoids keep 300 units between partners: corner 0 pulled far right and down stops at
// 3000 - 300 = 2700 and 2000 - 300 = 1700. The isosceles edge shrinks about its middle, 2000, to
// 1850 and 2150.
const DragCase kDrags[] = {
    {"rectangle shrinks to one unit", 100, 0, 4000, 2000, {{4000, 2000}, {4001, 2000}, {4001, 2001}, {4000, 2001}}},
    {"square corner 2 by (50, 10) grows both sides by 50", 101, 2, 50, 10,
     {{0, 0}, {3050, 0}, {3050, 3050}, {0, 3050}}},
    {"square corner 0 takes the smaller step", 101, 0, 100, 40, {{40, 40}, {3000, 40}, {3000, 3000}, {40, 3000}}},
    {"square corner 1 goes up and right together", 101, 1, 20, -70, {{0, -70}, {3070, -70}, {3070, 3000}, {0, 3000}}},
    {"square corner 3", 101, 3, -30, 10, {{-30, 0}, {3000, 0}, {3000, 3030}, {-30, 3030}}},
    {"parallelogram corner 1 moves the top edge", 102, 1, 200, -100,
     {{1200, -100}, {4200, -100}, {3000, 2000}, {0, 2000}}},
    {"parallelogram corner 3 moves the bottom edge", 102, 3, -50, 300,
     {{1000, 0}, {4000, 0}, {2950, 2300}, {-50, 2300}}},
    {"tilted parallelogram corner 0, corner 3 follows", 116, 0, 300, 100,
     {{1300, 100}, {4000, 0}, {3000, 2000}, {300, 2100}}},
    {"tilted parallelogram corner 3, corner 1 follows", 116, 3, -200, 0,
     {{1000, 0}, {4200, 0}, {3000, 2000}, {-200, 2000}}},
    {"trapezoid corner 0 keeps 3 mm to corner 1 and the bottom", 104, 0, 9000, 9000,
     {{2700, 1700}, {3000, 1700}, {4000, 2000}, {0, 2000}}},
    {"trapezoid corner 2 keeps the bottom edge horizontal", 104, 2, 100, 500,
     {{500, 0}, {3000, 0}, {4100, 2500}, {0, 2500}}},
    {"trapezoid corner 3 stops 3 mm left of corner 2", 104, 3, 9000, -9000,
     {{500, 0}, {3000, 0}, {4000, 300}, {3700, 300}}},
    {"isosceles top edge never shorter than 300", 105, 0, 9000, 0,
     {{1850, 0}, {2150, 0}, {4000, 2000}, {0, 2000}}},
    {"isosceles corner 1 inwards, partner mirrored", 105, 1, -9000, 9000,
     {{1850, 1700}, {2150, 1700}, {4000, 2000}, {0, 2000}}},
    {"isosceles corner 2 outwards", 105, 2, 100, -9000, {{500, 0}, {3500, 0}, {4100, 300}, {-100, 300}}},
    {"isosceles corner 3 inwards", 105, 3, 9000, 50, {{500, 0}, {3500, 0}, {2150, 2050}, {1850, 2050}}},
    {"right trapezoid corner 0 ignores horizontal movement", 106, 0, 700, 100,
     {{0, 100}, {3000, 100}, {4000, 2000}, {0, 2000}}},
    {"right trapezoid corner 3 ignores horizontal movement", 106, 3, -700, 100,
     {{0, 0}, {3000, 0}, {4000, 2100}, {0, 2100}}},
    {"right trapezoid corner 1 moves freely", 106, 1, 300, 0, {{0, 0}, {3300, 0}, {4000, 2000}, {0, 2000}}},
    {"right trapezoid 2 corner 2 ignores horizontal movement", 107, 2, 700, 100,
     {{1000, 0}, {4000, 0}, {4000, 2100}, {0, 2100}}},
};

TEST(QuadrilateralsTest, DragRules) {
  for (const DragCase& c : kDrags) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    ASSERT_NE(p, nullptr);
    // Copies the stored corners into the working points that the drag changes. Each row has its
    // own new object, so no drag starts from the result of another.
    p->MakeAbsolutePoints();
    Drag(*p, c.handle, c.dx, c.dy);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(c.expect[i].x, p->m_pWorkPoints[i].x) << "corner " << i;
      EXPECT_EQ(c.expect[i].y, p->m_pWorkPoints[i].y) << "corner " << i;
    }
  }
}

// The isosceles trapezoid's edges stay at least 300 long whatever the parity of the corner
// coordinates (the halving must not lose the last unit).
TEST(QuadrilateralsTest, IsoscelesEdgesKeepTheirMinimumAtOddSums) {
  for (int nHandle = 0; nHandle < 4; ++nHandle) {
    for (int nOffset : {0, 1, -1, 7}) {
      SCOPED_TRACE(testing::Message() << "handle " << nHandle << " offset " << nOffset);
      // The widths 4001, 4002, 4000 and 4008 give both parities. C++ division rounds toward zero,
      // so 7 / 2 is 3 but -7 / 2 is -3; a minimum built from such a half could come out as 299 on
      // one side of zero only.
      CDrawObject_Basic_Laddertype_Isoceles t(4, 4001 + nOffset, 2001);
      t.MakeAbsolutePoints();
      // The shift grows with the width, so the right end of the frame lands at -1000 for each
      // offset and the halved sums are negative.
      t.OffsetPoints(-5001 - nOffset, 0);  // negative coordinates too
      // The left corners 0 and 3 are pulled right and the right corners 1 and 2 left, each far
      // past its partner, so the minimum length has to step in for each handle.
      Drag(t, nHandle, nHandle == 0 || nHandle == 3 ? 9999 : -9999, 0);
      const POINT* q = t.m_pWorkPoints;
      EXPECT_GE(q[1].x - q[0].x, 300);
      EXPECT_GE(q[2].x - q[3].x, 300);
      EXPECT_EQ(q[0].y, q[1].y);
      EXPECT_EQ(q[2].y, q[3].y);
    }
  }
}

// Dot product of the two edges leaving corner o, zero when they meet at a right angle. The
// differences are widened to double before they are multiplied, so long edges cannot overflow an
// int.
double Dot(const POINT& o, const POINT& a, const POINT& b) {
  return (double)(a.x - o.x) * (b.x - o.x) + (double)(a.y - o.y) * (b.y - o.y);
}

TEST(QuadrilateralsTest, TiltedRectangleKeepsItsDiagonalAndRightAngles) {
  // Corners 1 and 3 lie off the diagonal from 0 to 2. Dragging one of them may only change how the
  // rectangle sits on that diagonal, so its two ends are recorded before the drag and compared
  // after it.
  for (int nHandle : {1, 3}) {
    SCOPED_TRACE(nHandle);
    CDrawObject_Basic_BiasRect r;
    r.MakeAbsolutePoints();
    const POINT c0 = r.m_pWorkPoints[0], c2 = r.m_pWorkPoints[2];
    Drag(r, nHandle, -400, 700);
    const POINT* p = r.m_pWorkPoints;
    EXPECT_EQ(p[0].x, c0.x);
    EXPECT_EQ(p[0].y, c0.y);
    EXPECT_EQ(p[2].x, c2.x);
    EXPECT_EQ(p[2].y, c2.y);
    // Dividing by the squared diagonal makes the tolerance independent of the size. For 3000 x
    // 2000 that square is 13,000,000, so 1e-3 leaves room for the rounding of corners to whole
    // units.
    const double d = Distance(p[0].x, p[0].y, p[2].x, p[2].y);
    // Each corner is a right angle (to the rounding of one unit).
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Dot(p[i], p[(i + 1) % 4], p[(i + 3) % 4]) / (d * d), 0.0, 1e-3) << i;
  }
  // Dragging an end of the diagonal turns and scales the rectangle with it.
  CDrawObject_Basic_BiasRect r;
  r.MakeAbsolutePoints();
  // Corner 2 goes from (3000, 2000) to (6000, 4000). The direction stays the same, so the other
  // two corners must scale to (6000, 0) and (0, 4000), within a unit of rounding.
  Drag(r, 2, 3000, 2000);  // the diagonal doubles in the same direction
  const POINT* p = r.m_pWorkPoints;
  EXPECT_NEAR(p[1].x, 6000, 1);
  EXPECT_NEAR(p[1].y, 0, 1);
  EXPECT_NEAR(p[3].x, 0, 1);
  EXPECT_NEAR(p[3].y, 4000, 1);
  // No rotation: the page list ends with the size page.
  CRuntimeClass* pages[4] = {};
  UINT captions[4] = {};
  EXPECT_FALSE(r.CanRotate());
  EXPECT_EQ(r.GetPropertyPages(pages, captions), 3);
  EXPECT_EQ(captions[2], 9880u);
  EXPECT_EQ(r.GetRotationCentre(nullptr), 0.0);
}

TEST(QuadrilateralsTest, RhombusMovesWholeUnlessItIsTheSelectedObject) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Rhomb rhomb;
  rhomb.m_nLayoutMode = LAYOUT_IN_FRONT;
  CDrawObject_Basic_Rhomb* p = engine.Place(&rhomb, 1000, 1000);
  // The engine has no selected object yet, so the drag of one corner shifts all five points by
  // (200, 50); corner 0 goes from (2500, 1000) to (2700, 1050).
  Drag(*p, 1, 200, 50);
  const POINT moved[5] = {{2700, 1050}, {4200, 3050}, {2700, 5050}, {1200, 3050}, {2700, 3050}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p->m_pWorkPoints[i].x, moved[i].x) << i;
    EXPECT_EQ(p->m_pWorkPoints[i].y, moved[i].y) << i;
  }
  engine.m_pSelected = p;
  // Refills the working points from the stored ones and so drops the first drag, which was never
  // applied. Without it the corners below would start from the moved position.
  p->MakeAbsolutePoints();
  Drag(*p, 1, 200, 50);  // corner 1 out, corner 3 out the other way
  EXPECT_EQ(p->m_pWorkPoints[1].x, 4200);
  EXPECT_EQ(p->m_pWorkPoints[3].x, 800);
  EXPECT_EQ(p->m_pWorkPoints[1].y, 3000);
  // This drag continues from the previous one without a reset. Only the vertical part counts for
  // corner 0: it goes from 1000 to 900, its opposite from 5000 to 5100, and the 70 sideways is
  // ignored.
  Drag(*p, 0, 70, -100);  // corner 0 up, corner 2 down
  EXPECT_EQ(p->m_pWorkPoints[0].y, 900);
  EXPECT_EQ(p->m_pWorkPoints[2].y, 5100);
  EXPECT_EQ(p->m_pWorkPoints[0].x, 2500);
  // The centre answered is computed from the corners; the rotation runs from corner 3 to 1.
  POINT pts[5];
  // Starts at a value other than the expected 0, so the check proves that GetPoints wrote it.
  int nKind = 9;
  EXPECT_EQ(p->GetPoints(pts, 4, &nKind, nullptr), 5);
  EXPECT_EQ(nKind, 0);
  // The answer comes from the stored corners, relative to the frame: the drags above were not
  // applied, so the centre is still that of 3000 x 4000.
  EXPECT_EQ(pts[0].x, 1500);
  EXPECT_EQ(pts[0].y, 2000);
  EXPECT_NEAR(p->GetRotationCentre(nullptr), 0.0, 1e-9);
}

TEST(QuadrilateralsTest, SizePageOfATurnedRectangleKeepsTheTurnAndCornerZero) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Rect rect;
  rect.m_nLayoutMode = LAYOUT_IN_FRONT;
  CDrawObject_Basic_Rect* p = engine.Place(&rect, 10000, 10000);
  // The angle is given in hundredths of a degree, 3000 being 30 degrees, while GetRotationCentre
  // below returns radians.
  p->SetRotation(3000);
  CRect rc;
  p->GetRect(rc);
  // Stored points are relative to the frame, and the frame of a turned rectangle changes with its
  // size. Only the sum of both is a position that can be compared before and after, which is why
  // the frame is read again after the size is set.
  const POINT c0{p->m_pPoints[0].x + rc.left, p->m_pPoints[0].y + rc.top};
  const double a = p->GetRotationCentre(nullptr);
  EXPECT_NEAR(a * 180 / geomtest::kPi, 30.0, 0.05);

  CRectSizeTestPage page;
  p->GetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&page));
  // The page speaks millimetres, 4000 units being 40.0. The length is measured between corners
  // that the turn has rounded to whole units, hence the tolerance.
  EXPECT_NEAR(page.m_dLength, 40.0, 0.02);
  EXPECT_NEAR(page.m_dHeight, 20.0, 0.02);
  page.m_dLength = 55.5;
  EXPECT_EQ(p->SetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&page)), 1);
  p->GetRect(rc);
  EXPECT_EQ(p->m_pPoints[0].x + rc.left, c0.x);
  EXPECT_EQ(p->m_pPoints[0].y + rc.top, c0.y);
  EXPECT_NEAR(p->GetRotationCentre(nullptr), a, 1e-3);
  CRectSizeTestPage after;
  p->GetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&after));
  EXPECT_NEAR(after.m_dLength, 55.5, 0.01);
  EXPECT_NEAR(after.m_dHeight, page.m_dHeight, 0.01);
}

TEST(QuadrilateralsTest, SizePageChangesOnlyWhatWasChanged) {
  CDrawObject_Basic_Rect rect(4, 1234, 2000);
  rect.m_nLayoutMode = LAYOUT_IN_FRONT;
  CRectSizeTestPage page;
  rect.GetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&page));
  // The exact length is handed out, not 12.3.
  EXPECT_DOUBLE_EQ(page.m_dLength, 12.34);
  const Bytes before = SavedBody(rect);
  // Handing back an untouched page is accepted with 1 but must leave the saved bytes identical, so
  // confirming the page without an edit does not alter the object.
  EXPECT_EQ(rect.SetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&page)), 1);
  EXPECT_EQ(SavedBody(rect), before);
  page.m_dHeight = 7.77;
  rect.SetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&page));
  EXPECT_EQ(rect.m_pPoints[1].x - rect.m_pPoints[0].x, 1234);
  EXPECT_EQ(rect.m_pPoints[3].y - rect.m_pPoints[0].y, 777);
  CRect rc;
  rect.GetRect(rc);
  EXPECT_EQ(rc.Width(), 1234);
  EXPECT_EQ(rc.Height(), 777);
  // Sizes no edit can hold are refused and change nothing.
  for (double d : {0.0, -5.0, std::nan("")}) {
    // The copy keeps a valid height, so the refusal can only come from the length.
    CRectSizeTestPage bad = page;
    bad.m_dLength = d;
    const Bytes kept = SavedBody(rect);
    EXPECT_EQ(rect.SetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&bad)), 0) << d;
    EXPECT_EQ(SavedBody(rect), kept) << d;
  }
}

TEST(QuadrilateralsTest, SquareSizePageSetsBothSides) {
  CDrawObject_Basic_Square square;
  square.m_nLayoutMode = LAYOUT_IN_FRONT;
  CRuntimeClass* pages[4] = {};
  UINT captions[4] = {};
  EXPECT_EQ(square.GetPropertyPages(pages, captions), 4);
  EXPECT_EQ(captions[2], 9880u);
  EXPECT_EQ(captions[3], 9803u);
  // A rectangle's size page is no square's.
  CRectSizeTestPage wrong;
  square.GetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&wrong));
  EXPECT_EQ(wrong.m_dLength, 0.0);
  CSquareSizeTestPage page;
  square.GetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&page));
  EXPECT_DOUBLE_EQ(page.m_dSide, 30.0);
  page.m_dSide = 12.345;  // 1234.5 hundredths: to the nearest
  square.SetPropertyData(RECT_PAGE_SIZE, static_cast<CObject*>(&page));
  CRect rc;
  square.GetRect(rc);
  EXPECT_EQ(rc.Width(), 1235);
  EXPECT_EQ(rc.Height(), 1235);
}

TEST(QuadrilateralsTest, RotationPageOfARectangle) {
  CDrawObject_Basic_Rect rect;
  rect.m_nLayoutMode = LAYOUT_IN_FRONT;
  CAngleTestPage page;
  page.m_dDegrees = 123.45;
  rect.SetPropertyData(RECT_PAGE_ROTATE, static_cast<CObject*>(&page));
  CAngleTestPage out;
  rect.GetPropertyData(RECT_PAGE_ROTATE, static_cast<CObject*>(&out));
  // The shape keeps its angle only through its rounded corners. One unit across the 4000 long side
  // is atan(1 / 4000), about 0.0143 degrees, which the tolerance just covers.
  EXPECT_NEAR(out.m_dDegrees, 123.45, 0.015);
  // A whole turn leaves the corners where they were (the shape holds its turn in its points).
  CDrawObject_Basic_Rect plain;
  plain.m_nLayoutMode = LAYOUT_IN_FRONT;
  const Bytes before = SavedBody(plain);
  page.m_dDegrees = 360;
  plain.SetPropertyData(RECT_PAGE_ROTATE, static_cast<CObject*>(&page));
  EXPECT_EQ(SavedBody(plain), before);
}

TEST(QuadrilateralsTest, SavedBodiesLoadAndSaveTheSameBytes) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    p->MakeAbsolutePoints();
    Drag(*p, 1, 130, -70);
    // Takes the dragged working points over into the stored ones. The drag alone does not touch
    // m_pPoints, so this has to come before the body is saved.
    p->ApplyAbsolutePoints();
    const Bytes body = SavedBody(*p);
    // A new object with the undragged corners, so equal bytes at the end show that Load replaced
    // them.
    std::unique_ptr<CGeometryObject> q = Create(c.nType);
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    // Writing leaves the file position at the end; Load has to start at the first byte.
    f.SeekToBegin();
    q->Load(&f);
    EXPECT_EQ(SavedBody(*q), body);
    EXPECT_EQ(q->GetPointCount(), p->GetPointCount());
    // The body, behind the shape harness's byte choosing the kind, seeds fuzz_shapes.
    Bytes seed{(BYTE)(&c - kCreates)};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_shapes_seeds", std::string("quadrilateral_") + std::to_string(c.nType), seed);
  }
}

}  // namespace

}  // namespace quadrilaterals_test
