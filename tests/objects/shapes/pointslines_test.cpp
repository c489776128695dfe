// Points, arrow marks, lines and arrow lines: what the type-id table makes, every mark kind and
// height through save and reload, the arrow form's direction handle and its drag, the kind
// page's size and direction, the line's heads, length page, page list and status text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "model/chunk.h"
#include "model/geomcombo.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"

namespace pointslines_test {

namespace {

using testsupport::SavedBody;
using testsupport::Reloaded;
using testsupport::PropertyTags;

using Bytes = std::vector<BYTE>;

struct CKindPage : CObject, CPointSizePageRecord {};
struct CLengthPage : CObject, CLineSizePageRecord {};
struct CArrowsPage : CObject, CLineArrowPageRecord {};

// The tags of the object's property chunks, in order.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

TEST(PointsLinesTest, TheTypeTableMakesEachClassAtItsSize) {
  struct Case {
    int nType;
    const char* pszClass;
    int nPoints, w, h;
  } cases[] = {
      {120, "CDrawObject_Basic_Point", 2, 100, 100},     {132, "CDrawObject_Basic_Arrow", 2, 300, 300},
      {130, "CDrawObject_Basic_Line", 2, 4000, 0},       {133, "CDrawObject_Basic_ArrowLine", 2, 4000, 0},
      {160, "CDrawObject_Basic_Lines", 1, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(c.nType));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    auto* g = dynamic_cast<CGeometryObject*>(p.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetPointCount(), c.nPoints);
    EXPECT_EQ(p->m_nWidth, c.w);
    EXPECT_EQ(p->m_nHeight, c.h);
  }
  CDrawObject_Basic_Point point;
  EXPECT_EQ(point.m_nKind, POINT_KIND_ROUND);
  EXPECT_EQ(point.m_FillStyle.m_nKind, FILL_KIND_SOLID) << "a filled black dot";
  CDrawObject_Basic_Arrow arrow;
  EXPECT_EQ(arrow.m_nKind, 6);
  EXPECT_EQ(arrow.m_pPoints[1].x - arrow.m_pPoints[0].x, 150) << "pointing right";
  CDrawObject_Basic_ArrowLine arrowLine;
  EXPECT_EQ(arrowLine.m_Arrows.m_nStartShape, ARROW_NONE);
  EXPECT_EQ(arrowLine.m_Arrows.m_nEndShape, ARROW_TRIANGLE);
}

TEST(PointsLinesTest, EveryKindAndHeightSurvivesSaveAndReload) {
  for (int nClass : {120, 132}) {
    for (int nKind = 0; nKind <= 8; ++nKind) {
      SCOPED_TRACE(testing::Message() << "class " << nClass << " kind " << nKind);
      std::unique_ptr<CDrawObject_Basic_Point> p(dynamic_cast<CDrawObject_Basic_Point*>(CreateObjectByTypeId(nClass)));
      p->m_nKind = (BYTE)nKind;
      p->m_nArrowHeight = (BYTE)(40 + nKind * 20);
      auto q = Reloaded(*p);
      EXPECT_EQ(q->m_nKind, nKind);
      if (nKind != POINT_KIND_ROUND || nClass == 132) {
        EXPECT_EQ(q->m_nArrowHeight, p->m_nArrowHeight);
      }
    }
  }
  // A round dot stores no chunk; a square dot stores 1900; the arrow mark stores even its round
  // dot, which would otherwise come back as the arrow it was made as.
  CDrawObject_Basic_Point dot;
  EXPECT_TRUE(PropertyTags(dot).empty());
  dot.m_nKind = POINT_KIND_SQUARE;
  EXPECT_EQ(PropertyTags(dot), std::vector<WORD>{1900});
  CDrawObject_Basic_Arrow arrow;
  arrow.m_nKind = POINT_KIND_ROUND;
  EXPECT_EQ(PropertyTags(arrow), std::vector<WORD>{1900});
  EXPECT_EQ(Reloaded(arrow)->m_nKind, POINT_KIND_ROUND);
}

TEST(PointsLinesTest, ACopyOfARoundDotOverAnArrowFormIsARoundDot) {
  // Undo copies the old state over the object: a round dot has no chunk to say so.
  CDrawObject_Basic_Point dot, target;
  target.m_nKind = 7;
  target.m_nArrowHeight = 30;
  target.CopyFrom(&dot);
  EXPECT_EQ(target.m_nKind, POINT_KIND_ROUND);
  EXPECT_EQ(target.m_nArrowHeight, 100);
}

TEST(PointsLinesTest, TheArrowFormsDirectionHandleStaysThreeMillimetresOut) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Point p;  // 1 mm wide
  engine.Place(&p, 1000, 1000);
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(p.GetHandlePoints(&handles), 1) << "a dot has its centre only";
  p.m_nKind = 6;
  ASSERT_EQ(p.GetHandlePoints(&handles), 2);
  EXPECT_EQ(handles[0], CPoint(50, 50));
  EXPECT_EQ(handles[1], CPoint(350, 50)) << "300 out, not the 50 of the mark";

  // Dragging the handle up turns the head, at its size.
  engine.m_pSelected = &p;
  p.MakeAbsolutePoints();
  Drag(p, 1, -50, -400);
  EXPECT_EQ(CPoint(p.m_pWorkPoints[0]), CPoint(1050, 1050));
  EXPECT_EQ(CPoint(p.m_pWorkPoints[1]), CPoint(1050, 1000)) << "pointing up, still 50 from the centre";
  // Any other handle moves the whole mark.
  p.MakeAbsolutePoints();
  Drag(p, 0, 30, 40);
  EXPECT_EQ(CPoint(p.m_pWorkPoints[1]), CPoint(1130, 1090));
  // Working point 1 follows a moved centre by the stored offset.
  p.MakeAbsolutePoints();
  p.m_pWorkPoints[0] = POINT{5000, 6000};
  p.SyncAuxiliaryPoints(0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(CPoint(p.m_pWorkPoints[1]), CPoint(5050, 6000));
}

TEST(PointsLinesTest, TheKindPageKeepsTheCentreAndTheSize) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Point p;
  engine.Place(&p, 1000, 1000);
  CKindPage page;
  p.GetPropertyData(0, &page);
  EXPECT_EQ(page.m_nKind, 1);
  EXPECT_DOUBLE_EQ(page.m_dSize, 1.0);
  EXPECT_DOUBLE_EQ(page.m_dHeight, 1.0);
  EXPECT_DOUBLE_EQ(page.m_dDirection, 0.0);

  // An arrow form 2 mm wide turned to 90 degrees: the centre stays at (1050, 1050).
  page.m_nKind = 6;
  page.m_dSize = 2.0;
  page.m_dHeight = 0.6;
  page.m_dDirection = 90;
  ASSERT_TRUE(p.SetPropertyData(0, &page));
  EXPECT_EQ(p.m_nKind, 6);
  EXPECT_EQ(p.m_nArrowHeight, 60);
  EXPECT_EQ(p.m_nWidth, 200);
  EXPECT_EQ(CPoint(p.m_pPoints[0]), CPoint(100, 100));
  EXPECT_EQ(CPoint(p.m_pPoints[1]), CPoint(100, 0));
  CRect rc;
  p.GetRect(rc);
  EXPECT_EQ(rc.left + p.m_pPoints[0].x, 1050);
  EXPECT_EQ(rc.top + p.m_pPoints[0].y, 1050);

  // Back to a round dot, size and direction as the page gave them: the full size stays.
  CKindPage again;
  p.GetPropertyData(0, &again);
  again.m_nKind = 1;
  ASSERT_TRUE(p.SetPropertyData(0, &again));
  CKindPage after;
  p.GetPropertyData(0, &after);
  EXPECT_EQ(after.m_nKind, 1);
  EXPECT_DOUBLE_EQ(after.m_dSize, 2.0);
  EXPECT_EQ(CPoint(p.m_pPoints[1]), CPoint(100, 0)) << "the points are left as they were";
  // Pages 1 and 2 are the line and fill styles.
  CRuntimeClass* pages[3];
  UINT captions[3];
  ASSERT_EQ(p.GetPropertyPages(pages, captions), 3);
  EXPECT_EQ(captions[0], 9846u);
  EXPECT_EQ(captions[1], 9801u);
  EXPECT_EQ(captions[2], 9802u);
}

TEST(PointsLinesTest, HeadsGoThroughChunk2040AndCopies) {
  CDrawObject_Basic_Line line;
  EXPECT_EQ(PropertyTags(line), std::vector<WORD>{2040}) << "written always";
  line.m_Arrows.m_nStartShape = ARROW_OPEN;
  line.m_Arrows.m_nEndShape = ARROW_CIRCLE;
  line.m_Arrows.m_nStartLength = 1234;
  line.m_Arrows.m_nEndWidth = 77;
  line.m_Arrows.m_crEndColor = 0xFF102030;
  line.m_Arrows.m_nStartDash = 0x32120000;
  EXPECT_TRUE(Reloaded(line)->m_Arrows.IsEqual(line.m_Arrows));
  CDrawObject_Basic_ArrowLine copy;
  copy.CopyFrom(&line);
  EXPECT_TRUE(copy.m_Arrows.IsEqual(line.m_Arrows));

  // The arrow page is the head record, whole.
  CArrowsPage page;
  line.GetPropertyData(LINE_PAGE_ARROWS, &page);
  EXPECT_TRUE(page.m_Arrows.IsEqual(line.m_Arrows));
  page.m_Arrows.m_nEndShape = ARROW_DIAMOND;
  ASSERT_TRUE(line.SetPropertyData(LINE_PAGE_ARROWS, &page));
  EXPECT_EQ(line.m_Arrows.m_nEndShape, ARROW_DIAMOND);
}

TEST(PointsLinesTest, TheLengthPageRebuildsFromPointZero) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Line line;
  line.m_pPoints[1] = POINT{1234, 0};
  line.m_nWidth = 1234;
  engine.Place(&line, 2000, 3000);
  CLengthPage page;
  line.GetPropertyData(LINE_PAGE_LENGTH, &page);
  EXPECT_DOUBLE_EQ(page.m_dLength, 12.34) << "exact: the page shows it rounded";
  EXPECT_DOUBLE_EQ(page.m_dDirection, 0);
  // Untouched, the line stays to the unit.
  ASSERT_TRUE(line.SetPropertyData(LINE_PAGE_LENGTH, &page));
  EXPECT_EQ(CPoint(line.m_pPoints[1]), CPoint(1234, 0));

  page.m_dLength = 12.345;
  page.m_dDirection = 90;
  ASSERT_TRUE(line.SetPropertyData(LINE_PAGE_LENGTH, &page));
  CRect rc;
  line.GetRect(rc);
  EXPECT_EQ(rc.left + line.m_pPoints[0].x, 2000);
  EXPECT_EQ(rc.top + line.m_pPoints[0].y, 3000) << "point 0 stays";
  EXPECT_EQ(rc.left + line.m_pPoints[1].x, 2000);
  EXPECT_EQ(rc.top + line.m_pPoints[1].y, 3000 - 1234) << "up, 12.345 mm cut to 1234";
  page.m_dLength = 0;
  EXPECT_FALSE(line.SetPropertyData(LINE_PAGE_LENGTH, &page));
}

TEST(PointsLinesTest, ALineOfAFigureOffersNoLengthPage) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Line line, other;
  engine.Place(&line, 0, 0);
  engine.Place(&other, 0, 2000);
  CRuntimeClass* pages[3];
  UINT captions[3];
  ASSERT_EQ(line.GetPropertyPages(pages, captions), 3);
  EXPECT_EQ(captions[1], 9854u);
  EXPECT_EQ(captions[2], 9880u);
  // Joined at an end with another line of its figure.
  CGeometryCombo figure;
  engine.Place(&figure, 0, 0);
  figure.LinkDependent(&line);
  figure.LinkDependent(&other);
  GetFigureServices(&figure)->AppendHotJoin(CHotJoin(&other, &line, 0, 1));
  EXPECT_EQ(line.GetPropertyPages(pages, captions), 2);
  EXPECT_EQ(other.GetPropertyPages(pages, captions), 2);
  figure.RemoveDependent(&line);
  figure.RemoveDependent(&other);
  line.RemoveParent(&figure);
  other.RemoveParent(&figure);
}

TEST(PointsLinesTest, TheStatusTextGivesLengthAndDirection) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Line line;
  line.m_pPoints[1] = POINT{3000, -3000};
  engine.Place(&line, 0, 5000);
  CString s;
  line.GetStatusText(s);
  EXPECT_STREQ((LPCSTR)s, "长度：42.4　角度：45.0°");
  // While a handle is dragged, the working points.
  line.MakeAbsolutePoints();
  line.m_pWorkPoints[1] = POINT{0, 0};
  const BYTE bSaved = g_bDragFeedback;
  g_bDragFeedback = 1;
  line.GetStatusText(s);
  g_bDragFeedback = bSaved;
  EXPECT_STREQ((LPCSTR)s, "长度：50.0　角度：90.0°");
}

TEST(PointsLinesTest, TheMidpointIsAPointOfTheLineButNoKeyPoint) {
  CDrawObject_Basic_Line line;
  POINT pts[3];
  int kinds[3];
  ASSERT_EQ(line.GetPoints(pts, -1, kinds, nullptr), 3);
  EXPECT_EQ(CPoint(pts[2]), CPoint(2000, 0));
  EXPECT_EQ(kinds[0], 0);
  EXPECT_EQ(kinds[1], 1);
  EXPECT_EQ(kinds[2], -1);
}

}  // namespace

}  // namespace pointslines_test
