// Circles, sectors, ellipses and elliptic arcs: their points as made, the arc ends kept on the
// figure by every handle, the radius and arc pages, the arc chunks (and the second fill's),
// copies, and figures a file made degenerate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "model/chunk.h"
#include "model/geomcombo.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/arc.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace circles_test {

namespace {

using testsupport::SavedBody;
using testsupport::Reloaded;
using testsupport::PropertyTags;

using Bytes = std::vector<BYTE>;
constexpr double kPi = 3.14159265358979323846;

// Each page joins CObject with the bare record of its fields, so the tests can fill and read page
// data with no dialog behind it.
struct CRadiusPage : CObject, CCircleSizePageRecord {};
struct CArcPage : CObject, CCircleArcPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};

// One drag step. dx and dy are offsets from the handle's present place, in the units of the work
// points, and the result is read back from m_pWorkPoints. The callers therefore run
// MakeAbsolutePoints before their first drag.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// Angles grow counterclockwise as seen on screen although y grows downward: from the centre (1500,
// 1500) the point (2560, 2560), below and to the right, is at 315 degrees, not 45.
double Degrees(POINT c, POINT p) { return AngleOfLine(c.x, c.y, p.x, p.y) * 180 / kPi; }

// The table holds what a fresh object of each type id must show: class name, point count, size,
// arc mode and the dash of the end lines. Circle and sector share one point layout, the ellipse
// and its arc another.
TEST(CirclesTest, EachClassIsMadeWithItsArc) {
  struct Case {
    int nType;
    const char* pszClass;
    int nPoints, w, h, nArcMode;
    DWORD nEndDash;
  } cases[] = {
      {121, "CDrawObject_Basic_Circle", 4, 3000, 3000, 0, LINE_DASH_NONE},
      {180, "CDrawObject_Basic_Sector", 4, 3000, 3000, 1, LINE_DASH_SOLID},
      {122, "CDrawObject_Basic_Ellipse", 7, 4000, 2500, 0, LINE_DASH_NONE},
      {181, "CDrawObject_Basic_Ellipse_Arc", 7, 4000, 2500, 1, LINE_DASH_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(c.nType));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    auto* g = dynamic_cast<CGeometryObject*>(p.get());
    EXPECT_EQ(g->GetPointCount(), c.nPoints);
    EXPECT_EQ(p->m_nWidth, c.w);
    EXPECT_EQ(p->m_nHeight, c.h);
    // The point count picks the family: 4 points mean a circle or sector, 7 an ellipse or elliptic
    // arc. The casts rely on the sector deriving from the circle and the elliptic arc from the
    // ellipse.
    const CArcFigure& arc = c.nPoints == 4 ? static_cast<CDrawObject_Basic_Circle*>(g)->m_Arc
                                           : static_cast<CDrawObject_Basic_Ellipse*>(g)->m_Arc;
    EXPECT_EQ(arc.m_nArcMode, c.nArcMode);
    EXPECT_EQ(arc.m_EndLineStyle.m_nDash, c.nEndDash);
    EXPECT_EQ(arc.m_OuterStyle.m_nDash, LINE_DASH_NONE);
  }
  // The circle's arc runs from 315 to 45 degrees, the ellipse's from below right to above left.
  CDrawObject_Basic_Circle circle;
  // The radius is 1500 and 1500 * cos 45 = 1060.66, cut to 1060. Points 2 and 3 are the arc's
  // ends; adding to y goes down, so point 2 is the end at 315 degrees.
  EXPECT_EQ(CPoint(circle.m_pPoints[2]), CPoint(1500 + 1060, 1500 + 1060));
  EXPECT_EQ(CPoint(circle.m_pPoints[3]), CPoint(1500 + 1060, 1500 - 1060));
  CDrawObject_Basic_Ellipse ellipse;
  // With half axes 2000 and 1250, half the x axis leaves 1250 * sqrt(3) / 2 = 1082.5 in y, cut to
  // 1082. That keeps points 5 and 6 on the ellipse, give or take the cut fraction.
  EXPECT_EQ(CPoint(ellipse.m_pPoints[5]), CPoint(2000 + 1000, 1250 + 1082));
  EXPECT_EQ(CPoint(ellipse.m_pPoints[6]), CPoint(2000 - 1000, 1250 - 1082));
}

TEST(CirclesTest, TheRadiusHandleKeepsTheArcEndsAtTheirAngles) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Circle c;
  c.m_Arc.m_nArcMode = 1;
  engine.Place(&c, 1000, 1000);
  engine.m_pSelected = &c;
  CArray<CPoint, CPoint> handles;
  // The two arc ends are offered as handles only while the arc is shown; a whole circle keeps all
  // four points but gives just two handles.
  EXPECT_EQ(c.GetHandlePoints(&handles), 4);
  c.m_Arc.m_nArcMode = 0;
  EXPECT_EQ(c.GetHandlePoints(&handles), 2);
  c.m_Arc.m_nArcMode = 1;

  c.MakeAbsolutePoints();
  Drag(c, 1, 1000, 0);
  // w is read again after the later drags and after the work points are rebuilt, so this test
  // needs them to stay in the same array.
  const POINT* w = c.m_pWorkPoints;
  // Point 0 is the centre and point 1 sets the radius, so a drag of 1000 along x turns 1500 into
  // 2500.
  const double r = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
  EXPECT_NEAR(r, 2500, 1);
  for (int i : {2, 3}) {
    // The ends are whole numbers, so both coordinates may lose a fraction; a tolerance of 2 covers
    // that.
    EXPECT_NEAR(Distance(w[0].x, w[0].y, w[i].x, w[i].y), r, 2) << i;
  }
  EXPECT_NEAR(Degrees(w[0], w[2]), 315, 0.1);
  EXPECT_NEAR(Degrees(w[0], w[3]), 45, 0.1);

  // An arc end dragged anywhere returns onto the circle in its new direction.
  const POINT target{w[3].x - 3000, w[3].y + 500};
  // The target had to be worked out before this call, because the drag rewrites w[3]. Seen from
  // the centre, the end goes from (1767, -1767) to about (-1233, -1267), which is inside the
  // circle at roughly 134 degrees. Only that direction is kept; the distance goes back to 2500.
  Drag(c, 3, -3000, 500);
  EXPECT_NEAR(Distance(w[0].x, w[0].y, w[3].x, w[3].y), r, 2);
  EXPECT_NEAR(Degrees(w[0], w[3]), Degrees(w[0], target), 0.1);
  EXPECT_NEAR(Degrees(w[0], w[2]), 315, 0.1) << "the other end stays";

  // Changed by other means, the ends follow the circle along their stored directions.
  c.MakeAbsolutePoints();
  // This write bypasses MoveHandle, so the ends are left behind until SyncAuxiliaryPoints brings
  // them along.
  c.m_pWorkPoints[1].x += 500;
  c.SyncAuxiliaryPoints(0, 0, 0, 0, 0, 0, 0);
  // 2000 is 1500 + 500: the rebuilt work points come from m_pPoints, which the drags above left at
  // the old radius. Had the drags been stored, the radius here would be 3000.
  EXPECT_NEAR(Distance(w[0].x, w[0].y, w[2].x, w[2].y), 2000, 2);
  EXPECT_NEAR(Degrees(w[0], w[2]), 315, 0.1);
}

TEST(CirclesTest, AnEllipticArcEndAlwaysReturnsOntoTheEllipse) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Ellipse_Arc e;
  engine.Place(&e, 0, 0);
  engine.m_pSelected = &e;
  // The centre is (2000, 1250). The targets lie far outside to the lower right, to the left and
  // above, and the last one only 100 by 50 units from the centre, where the end must be pushed
  // outward.
  const POINT targets[] = {{9000, 9000}, {-5000, 100}, {2000, -7000}, {2100, 1300}};
  for (const POINT& t : targets) {
    for (int h : {5, 6}) {
      // Rebuilding the work points makes each drag start from the stored figure and not from the
      // result of the one before.
      e.MakeAbsolutePoints();
      const POINT* w = e.m_pWorkPoints;
      // MoveHandle takes an offset, so the handle's present place is subtracted to aim exactly at
      // t.
      Drag(e, h, t.x - w[h].x, t.y - w[h].y);
      // Scaled by the half axes, a point on the ellipse has u * u + v * v = 1. The end made at
      // (3000, 2332) gives 0.25 + 0.749 = 0.999, so whole-number coordinates fit the tolerance of
      // 0.002.
      const double u = (w[h].x - 2000) / 2000.0, v = (w[h].y - 1250) / 1250.0;
      EXPECT_NEAR(u * u + v * v, 1.0, 0.002) << h << " to " << t.x << "," << t.y;
      // Point 4 is the centre. The end keeps the direction of the target as seen from there and
      // gives up its distance.
      EXPECT_NEAR(Degrees(w[4], w[h]), Degrees(w[4], t), 0.1);
    }
  }
  // A corner drag widens the ellipse; both ends stay on it.
  e.MakeAbsolutePoints();
  Drag(e, 1, 1000, 0);
  const POINT* w = e.m_pWorkPoints;
  for (int h : {5, 6}) {
    // The centre stays at x = 2000 while the half width grows from 2000 to 3000, so a corner drag
    // widens the figure on both sides. The half height is still 1250.
    const double u = (w[h].x - 2000) / 3000.0, v = (w[h].y - 1250) / 1250.0;
    EXPECT_NEAR(u * u + v * v, 1.0, 0.002) << h;
  }
}

TEST(CirclesTest, TheRadiusPageAndTheArcPages) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Circle c;
  engine.Place(&c, 1000, 1000);
  CRuntimeClass* pages[7];
  UINT captions[7];
  // The check must stop the test on a mismatch, since the loop below reads all seven captions.
  ASSERT_EQ(c.GetPropertyPages(pages, captions), 7);
  // The position in this list is also the page number that GetPropertyData and SetPropertyData
  // take: 2 is the arc page, 3 to 5 are its end lines, outer arc and second fill, and 6 is the
  // radius.
  const UINT kCaptions[7] = {9801, 9802, 9869, 9867, 9902, 9903, 9880};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(captions[i], kCaptions[i]) << i;
  CDrawObject_Basic_Ellipse e;
  ASSERT_EQ(e.GetPropertyPages(pages, captions), 7);
  EXPECT_EQ(captions[6], 9803u) << "the ellipse turns instead";

  CRadiusPage radius;
  c.GetPropertyData(6, &radius);
  // The page shows the radius in hundreds of units, so 1500 appears as 15.
  EXPECT_DOUBLE_EQ(radius.m_dRadius, 15);
  EXPECT_EQ(radius.m_bEditable, 1);
  radius.m_dRadius = 20.004;
  ASSERT_TRUE(c.SetPropertyData(6, &radius));
  // 20.004 stands for 2000.4 units and is stored as the whole number 2000. The arc ends must move
  // out with it and keep their angles.
  EXPECT_EQ(c.m_pPoints[1].x - c.m_pPoints[0].x, 2000);
  EXPECT_NEAR(Degrees(c.m_pPoints[0], c.m_pPoints[2]), 315, 0.1);
  EXPECT_NEAR(Distance(c.m_pPoints[0].x, c.m_pPoints[0].y, c.m_pPoints[3].x, c.m_pPoints[3].y), 2000, 2);

  // The arc page, the end lines, the outer arc and the second fill.
  CArcPage arc;
  c.GetPropertyData(2, &arc);
  EXPECT_EQ(arc.m_nArc, 0);
  arc.m_nArc = 5;
  c.SetPropertyData(2, &arc);
  EXPECT_EQ(c.m_Arc.m_nArcMode, 1) << "anything but 0 is the arc";
  CLinePage end, outer;
  end.m_LineStyle.m_nDash = LINE_DASH_DASH;
  outer.m_LineStyle.m_crColor = 0xFF0000FF;
  // The end lines and the outer arc use the same kind of record, so the page number alone decides
  // which style is written. One is checked by its dash and the other by its colour.
  c.SetPropertyData(3, &end);
  c.SetPropertyData(4, &outer);
  CFillPage second;
  second.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  second.m_FillStyle.m_crColor = 0xFF80FF80;
  c.SetPropertyData(5, &second);
  EXPECT_EQ(c.m_Arc.m_EndLineStyle.m_nDash, LINE_DASH_DASH);
  EXPECT_EQ(c.m_Arc.m_OuterStyle.m_crColor, 0xFF0000FFu);
  EXPECT_TRUE(c.m_Arc.m_SecondFill.IsEqual(second.m_FillStyle));
}

TEST(CirclesTest, ACircleInAFigureKeepsItsRadius) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Circle c;
  engine.Place(&c, 1000, 1000);
  CGeometryCombo figure;
  engine.Place(&figure, 0, 0);
  figure.LinkDependent(&c);
  CRadiusPage radius;
  c.GetPropertyData(6, &radius);
  EXPECT_EQ(radius.m_bEditable, 0);
  radius.m_dRadius = 40;
  // The setter still returns TRUE for a circle in a figure but leaves the radius alone: 40 would
  // have meant 4000 units, and 1500 stays.
  EXPECT_TRUE(c.SetPropertyData(6, &radius));
  EXPECT_EQ(c.m_pPoints[1].x - c.m_pPoints[0].x, 1500);
  // The link is held on both sides, so it is undone on both before the two stack objects are
  // destroyed.
  figure.RemoveDependent(&c);
  c.RemoveParent(&figure);
}

TEST(CirclesTest, ArcChunksAndTheSecondFillSurviveSaveAndCopy) {
  // Whole with hidden end lines: no chunk at all.
  CDrawObject_Basic_Circle plain;
  EXPECT_TRUE(PropertyTags(plain).empty());
  CDrawObject_Basic_Sector sector;
  // A fresh sector differs from a plain circle by its arc mode and solid end lines, and chunk 2030
  // alone carries that.
  EXPECT_EQ(PropertyTags(sector), std::vector<WORD>{2030});

  for (int nType : {121, 122}) {
    SCOPED_TRACE(nType);
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(nType));
    CArcFigure& arc = nType == 121 ? static_cast<CDrawObject_Basic_Circle*>(p.get())->m_Arc
                                   : static_cast<CDrawObject_Basic_Ellipse*>(p.get())->m_Arc;
    // The arc's mode, end line, outer line and second fill all leave their defaults here, so that
    // all three chunks have to be written.
    arc.m_nArcMode = 1;
    arc.m_EndLineStyle.m_nDash = LINE_DASH_DOT;
    arc.m_EndLineStyle.m_crColor = 0xFF123456;
    arc.m_OuterStyle.m_nDash = 0x32000000;
    arc.m_SecondFill.m_nKind = FILL_KIND_HATCH;
    arc.m_SecondFill.m_nHatch = 7;
    arc.m_SecondFill.m_crColor = 0xFF00FF00;
    EXPECT_EQ(PropertyTags(*p), (std::vector<WORD>{2030, 2031, 2032}));

    CMemFile f;
    p->Save(&f);
    // Saving leaves the file position behind the last byte; without the rewind, Load would find
    // nothing to read.
    f.SeekToBegin();
    std::unique_ptr<CDrawObject> q(CreateObjectByTypeId(nType));
    q->Load(&f);
    std::unique_ptr<CDrawObject> copy(CreateObjectByTypeId(nType));
    copy->CopyFrom(p.get());
    // The loaded object and the copied one go through the same checks, so a field kept by one
    // route and lost by the other shows up.
    for (CDrawObject* o : {q.get(), copy.get()}) {
      const CArcFigure& a = nType == 121 ? static_cast<CDrawObject_Basic_Circle*>(o)->m_Arc
                                         : static_cast<CDrawObject_Basic_Ellipse*>(o)->m_Arc;
      EXPECT_EQ(a.m_nArcMode, 1);
      EXPECT_TRUE(a.m_EndLineStyle.IsEqual(arc.m_EndLineStyle));
      EXPECT_TRUE(a.m_OuterStyle.IsEqual(arc.m_OuterStyle));
      EXPECT_TRUE(a.m_SecondFill.IsEqual(arc.m_SecondFill));
    }
    // Comparing the saved bytes also covers fields that the checks above do not name.
    EXPECT_EQ(SavedBody(*q), SavedBody(*p));
  }
  // A sector or an elliptic arc turned whole with hidden end lines stores its chunk 2030
  // still: without it, it would come back as the arc it was made as.
  sector.m_Arc.m_nArcMode = 0;
  sector.m_Arc.m_EndLineStyle.m_nDash = LINE_DASH_NONE;
  // A plain circle in this same state writes no chunk at all; the difference is what the class is
  // made as.
  EXPECT_EQ(PropertyTags(sector), std::vector<WORD>{2030});
  EXPECT_EQ(Reloaded(sector)->m_Arc.m_nArcMode, 0);
  CDrawObject_Basic_Ellipse_Arc whole;
  whole.m_Arc.m_nArcMode = 0;
  EXPECT_EQ(Reloaded(whole)->m_Arc.m_nArcMode, 0);
  CDrawObject_Basic_Circle target;
  // The target starts as an arc so that the copy has to write the 0. Copying from a sector into a
  // circle also crosses classes.
  target.m_Arc.m_nArcMode = 1;
  target.CopyFrom(&sector);
  EXPECT_EQ(target.m_Arc.m_nArcMode, 0);
}

TEST(CirclesTest, DegenerateFiguresDrawAndHitWithoutDividingByZero) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Circle c;
  engine.Place(&c, 1000, 1000);
  // With its points in one place the circle has radius 0, so neither arc end has a direction from
  // the centre.
  for (int i = 0; i < 4; ++i) c.m_pPoints[i] = POINT{0, 0};
  c.m_Arc.m_nArcMode = 1;
  CDrawObject_Basic_Ellipse_Arc e;
  engine.Place(&e, 5000, 1000);
  for (int i = 0; i < 7; ++i) e.m_pPoints[i] = POINT{100, 0};
  uitest::KitCanvas canvas(200, 100, RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  for (CGeometryObject* o : {static_cast<CGeometryObject*>(&c), static_cast<CGeometryObject*>(&e)}) {
    o->MakeAbsolutePoints();
    // The results of Render and HitTest are not looked at here; it is enough that both return for
    // a figure without size.
    o->Render(&g);
    o->HitTest(10, 10);
    engine.m_pSelected = o;
    // The loop drags by stored point, not by offered handle, so the centre and the radius point
    // are moved as well.
    for (int h = 0; h < o->GetPointCount(); ++h) Drag(*o, h, 10, 10);
  }
  EXPECT_FALSE(e.HitTest(300, 300));
}

TEST(CirclesTest, TheThreePointArcIsHitOnItsBandAndEnds) {
  geomtest::CGeomTestEngine engine(0.1);
  CDrawObject_Basic_Arc arc;  // ends (0, 0) and (100, 100) px, through (29, 70): centre (100, 0)
  engine.Place(&arc, 0, 0);
  EXPECT_EQ(arc.GetObjectType(), 151);
  EXPECT_EQ(arc.GetPointCount(), 3);
  EXPECT_TRUE(arc.HitTest(29, 70)) << "on the arc";
  EXPECT_TRUE(arc.HitTest(31, 72)) << "within the tolerance";
  // This point is just past the sweep, about 2.8 px from the end at (0, 0), so it is the end's own
  // tolerance that accepts it.
  EXPECT_TRUE(arc.HitTest(2, -2)) << "at an end";
  EXPECT_FALSE(arc.HitTest(100, 0)) << "the centre";
  // It is about 71 px from the centre of a circle of radius 100, far inside the band.
  EXPECT_FALSE(arc.HitTest(50, 50)) << "the chord";
  // The distance from the centre is about 99.7 px, the same as for (29, 70), so only the sweep can
  // rule it out.
  EXPECT_FALSE(arc.HitTest(171, 70)) << "the circle beyond the arc's sweep";
  // In a line: the two segments through the middle point.
  arc.m_pPoints[2] = POINT{500, 500};
  // At a scale of 0.1 the middle point (500, 500) is at (50, 50) px, right between the ends, and
  // no circle passes through the three. The two hits test one segment each.
  EXPECT_TRUE(arc.HitTest(25, 25));
  EXPECT_TRUE(arc.HitTest(75, 75));
  // The former middle point is now about 29 px away from the straight line.
  EXPECT_FALSE(arc.HitTest(29, 70));
  // All three at one place: no circle, no division by zero.
  for (int i = 0; i < 3; ++i) arc.m_pPoints[i] = POINT{0, 0};
  EXPECT_TRUE(arc.HitTest(1, 1));
  EXPECT_FALSE(arc.HitTest(40, 40));
}

// Seeds of the chunk harness: a class byte (its place in the harness's list) and the chunk
// list of a shape with every chunk of its class written.
TEST(CirclesTest, ChunkSeedsForTheFuzzHarness) {
  // Writes one seed and returns its size. The callers ask for more than 3 bytes, so that a list
  // with nothing but the class byte and the end tag does not pass.
  auto keep = [](int nIndex, const char* pszName, const CDrawObject& o) {
    CMemFile f;
    o.SaveProperties(&f);
    CChunkWriter::WriteEndTag(&f);
    // Byte 0 is kept for the class number, so the chunk list is read in from byte 1 on.
    Bytes b(1 + (size_t)f.GetLength());
    b[0] = (BYTE)nIndex;
    f.SeekToBegin();
    f.Read(b.data() + 1, (UINT)(b.size() - 1));
    testsupport::KeepFuzzSeed("fuzz_shape_chunks_seeds", pszName, b);
    return b.size();
  };
  CDrawObject_Basic_Point point;
  // Values other than the defaults are needed here, as a shape writes chunks only for what differs
  // from how its class reads back without them.
  point.m_nKind = 7;
  point.m_nArrowHeight = 60;
  EXPECT_GT(keep(0, "point", point), 3u);
  CDrawObject_Basic_ArrowLine line;
  line.m_Arrows.m_nStartShape = ARROW_OPEN;
  EXPECT_GT(keep(3, "arrow_line", line), 3u);
  CDrawObject_Basic_Sector sector;
  // The mode and end lines of a fresh sector already produce chunk 2030, so only the outer line
  // and the second fill need setting.
  sector.m_Arc.m_OuterStyle.m_nDash = LINE_DASH_DOT;
  sector.m_Arc.m_SecondFill.m_nKind = FILL_KIND_SOLID;
  EXPECT_GT(keep(5, "sector", sector), 3u);
  CDrawObject_Basic_Ellipse_Arc ellipse;
  ellipse.m_Arc.m_SecondFill.m_nKind = FILL_KIND_HATCH;
  EXPECT_GT(keep(7, "elliptic_arc", ellipse), 3u);
}

TEST(CirclesTest, TheEllipseIsHitInsideItsTurnedOutline) {
  geomtest::CGeomTestEngine engine(0.1);
  CDrawObject_Basic_Ellipse e;  // 400 x 250 pixels at 0.1
  engine.Place(&e, 0, 0);
  EXPECT_TRUE(e.HitTest(200, 125));
  EXPECT_TRUE(e.HitTest(2, 125)) << "within the margin of the left end";
  // Scaled by the half axes of 200 and 125 px, the point is at (-0.9, -0.84), and 0.81 + 0.71 is
  // more than 1.
  EXPECT_FALSE(e.HitTest(20, 20)) << "a corner of the frame";
  // Turned by 90 degrees about its centre, it stands upright.
  e.SetRotation(9000);
  e.MakeAbsolutePoints();
  // Upright, the ellipse reaches 200 px below its centre, down to y = 325; before the turn it
  // ended at 250.
  EXPECT_TRUE(e.HitTest(200, 300));
  // The half width is now 125 px, so the left end is at x = 75. Before the turn this point was
  // inside.
  EXPECT_FALSE(e.HitTest(30, 125));
}

}  // namespace

}  // namespace circles_test
