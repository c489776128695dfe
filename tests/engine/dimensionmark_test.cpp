// The dimension marks in a document: the value texts and their rounding, the first computation
// on lines, points, circles and crossing lines, following the measured objects until the text
// is edited, the placements of the text box, the free marks drawn by dragging, the diameter's
// and angle's handles, the angle mark without a vertex, and the chunks in a saved document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/measurepagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/constructions/dimensionangle.h"
#include "objects/constructions/dimensionmark.h"
#include "objects/constructions/dimensionround.h"
#include "objects/constructions/dimensiontext.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "platform/win/headless.h"
#include "tests/support/platform/gdi/recording_graphics.h"
#include "tests/support/seedcorpus.h"

class CPelmora;

namespace dimensionmark_test {

namespace {

using Bytes = std::vector<BYTE>;
using floatframetest::AddFrame;

std::unique_ptr<CPelmora> MakeDoc() {
  return painttest::MakeDocument(nullptr, 800, 600, {{"正文\r", painttest::FONT_SONG}});
}

// A page of the dimension marks' first page, as the property sheet hands it over.
class CTestDimensionPage : public CObject, public CDimensionPageRecord {};
class CTestArrowPage : public CObject, public CArrowPageRecord {};

// The document point of point i of the object (its stored point plus its rectangle).
POINT At(const CGeometryObject* p, int i) {
  CRect rc;
  p->GetRect(rc);
  return POINT{p->m_pPoints[i].x + rc.left, p->m_pPoints[i].y + rc.top};
}

// Point i as drawn: turned about the rotation centre by the stored rotation.
POINT Drawn(const CGeometryObject* p, int i) {
  POINT c;
  const double a = p->GetRotationCentre(&c);
  const POINT q = At(p, i);
  return RotatePoint(q.x, q.y, c.x, c.y, a);
}

// The area's text without its final paragraph mark.
std::string TextOf(const CDrawObject_Geometry_AbstractFloatPaibanFrame* p) {
  const CString s = p->GetArea()->m_strText.Left(p->GetArea()->m_strText.GetLength() - 1);
  return s.str();
}

// Where the document's floating objects at (0, 0) land: the rectangle of an object placed there.
POINT OriginOf(CPelmora& doc) {
  CDrawObject_Basic_Line probe;
  probe.m_pParent = &doc;
  probe.SetLayoutMode(LAYOUT_IN_FRONT);
  probe.m_nAnchorLine = 0;
  probe.m_x = probe.m_y = 0;
  CRect rc;
  probe.GetRect(rc);
  return POINT{rc.left, rc.top};
}

class DimensionMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    doc = MakeDoc();
    origin = OriginOf(*doc);
  }
  void TearDown() override {
    g_bDragFeedback = 0;
    if (doc) {
      doc->GetSelection().SetSelected(nullptr);
      doc->GetSelection().SetPending(nullptr);
    }
  }

  // An object of the document placed with its rectangle's top-left at the document point.
  template <class T>
  T* Place(T* p, int x, int y) {
    p->m_pParent = doc.get();
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    p->m_nAnchorLine = 0;
    p->m_x = x - origin.x;
    p->m_y = y - origin.y;
    return p;
  }

  CDrawObject_Basic_Line* AddLine(int x1, int y1, int x2, int y2) {
    auto* p = Place(new CDrawObject_Basic_Line, std::min(x1, x2), std::min(y1, y2));
    p->m_nWidth = std::abs(x2 - x1);
    p->m_nHeight = std::abs(y2 - y1);
    p->m_pPoints[0] = POINT{x1 - std::min(x1, x2), y1 - std::min(y1, y2)};
    p->m_pPoints[1] = POINT{x2 - std::min(x1, x2), y2 - std::min(y1, y2)};
    doc->m_arrFrontObjects.Add(p);
    p->MakeAbsolutePoints();
    return p;
  }

  // A circle of 30 mm across centred on the document point.
  CDrawObject_Basic_Circle* AddCircle(int cx, int cy) {
    auto* p = new CDrawObject_Basic_Circle;
    Place(p, cx - p->m_nWidth / 2, cy - p->m_nHeight / 2);
    doc->m_arrFrontObjects.Add(p);
    p->MakeAbsolutePoints();
    return p;
  }

  // A mark on the parents, clicked at the document point, computed as the engine places it.
  template <class T>
  T* AddMark(int x, int y, std::vector<CGeometryObject*> parents) {
    T* p = AddFrame<T>(*doc, 0, 0);
    Place(p, x, y);
    for (CGeometryObject* pParent : parents) pParent->LinkDependent(p);
    p->Recompute();
    p->MakeAbsolutePoints();
    return p;
  }

  // The drag the engine makes of the object from canvas (100, 100) by (dx, dy) pixels,
  // committed.
  void Drag(CGeometryObject* p, int nHandle, int dx, int dy) {
    doc->GetSelection().SetSelected(p);
    doc->GetSelection().GetDragState().m_nHandle = nHandle;
    doc->GetSelection().GetDragState().m_ptStart = POINT{100, 100};
    doc->GetSelection().GetDragState().m_ptLast = POINT{100 + dx, 100 + dy};
    p->ApplyDrag(doc->GetSelection().GetDragState());
    p->CommitDrag(doc->GetSelection().GetDragState());
    doc->GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_NONE;
    doc->GetSelection().SetSelected(nullptr);
  }

  // A free mark drawn as the engine draws a new one: pressed at canvas (x0, y0), released at
  // (x1, y1).
  template <class T>
  T* DrawFree(int x0, int y0, int x1, int y1) {
    T* p = AddFrame<T>(*doc, 0, 0);
    const CPoint press = doc->CanvasToDoc(CPoint(x0, y0));
    Place(p, press.x, press.y);
    doc->GetSelection().SetPending(p);
    p->MakeAbsolutePoints();
    doc->GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_SCALE_ALL;
    doc->GetSelection().GetDragState().m_ptStart = POINT{x0, y0};
    doc->GetSelection().GetDragState().m_ptLast = POINT{x1, y1};
    p->ApplyDrag(doc->GetSelection().GetDragState());
    p->ApplyAbsolutePoints();
    p->Recompute();
    p->MakeAbsolutePoints();
    doc->GetSelection().SetPending(nullptr);
    doc->GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_NONE;
    return p;
  }

  std::unique_ptr<CPelmora> doc;
  POINT origin{0, 0};
};

// ---- Linear marks ----

TEST(DimensionValueText, RoundsToTenthsOfAMillimetreHalvesUp) {
  const struct {
    double dLength;
    const char* pszText;
  } kCases[] = {{2345, "23.5"}, {2344, "23.4"}, {5, "0.1"},       {4, "0.0"},   {0, "0.0"},   {15, "0.2"},
                {25, "0.3"},    {95, "1.0"},    {99949, "999.5"}, {-10, "0.0"}, {NAN, "0.0"}, {INFINITY, "0.0"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dLength);
    EXPECT_EQ(CDrawObject_Geometry_Dimension_Horz::ValueText(c.dLength).str(), c.pszText);
  }
}

TEST_F(DimensionMarkTest, OnASlopingLineTheThreeMarksMeasureTheXAndYDistancesAndTheLength) {
  CDrawObject_Basic_Line* pLine = AddLine(3000, 1000, 1000, 2000);
  auto* pHorz = AddMark<CDrawObject_Geometry_Dimension_Horz>(1500, 3000, {pLine});
  auto* pVert = AddMark<CDrawObject_Geometry_Dimension_Vert>(4000, 1200, {pLine});
  auto* pBevel = AddMark<CDrawObject_Geometry_Dimension_Bevel>(2500, 2500, {pLine});
  EXPECT_EQ(TextOf(pHorz), "20.0");
  EXPECT_EQ(TextOf(pVert), "10.0");
  EXPECT_EQ(TextOf(pBevel), "22.4");  // 2236

  // The horizontal mark: its line at the click's height, its end lines from the line's ends.
  EXPECT_EQ(At(pHorz, 4).y, 3000);
  EXPECT_EQ(At(pHorz, 4).x, 1000);
  EXPECT_EQ(At(pHorz, 5).x, 3000);
  EXPECT_EQ(At(pHorz, 6).x, 1000);
  EXPECT_EQ(At(pHorz, 6).y, 2000);
  EXPECT_EQ(At(pHorz, 7).y, 1000);
  EXPECT_EQ(pHorz->m_LineStyle.m_nDash, 0u);

  // The vertical mark, turned: its line runs up at the click's x from the lower point's height.
  EXPECT_EQ(pVert->GetRotation(), 9000);
  const POINT v4 = Drawn(pVert, 4), v5 = Drawn(pVert, 5), v6 = Drawn(pVert, 6), v7 = Drawn(pVert, 7);
  EXPECT_EQ(v4.x, 4000);
  EXPECT_EQ(v4.y, 2000);
  EXPECT_NEAR(v5.x, 4000, 1);
  EXPECT_NEAR(v5.y, 1000, 1);
  EXPECT_NEAR(v6.x, 1000, 1);
  EXPECT_NEAR(v6.y, 2000, 1);
  EXPECT_NEAR(v7.x, 3000, 1);
  EXPECT_NEAR(v7.y, 1000, 1);

  // The oblique mark turned along the segment, its measured points on the line's ends.
  EXPECT_EQ(pBevel->GetRotation(), (int)std::trunc(AngleOfLine(1000, 2000, 3000, 1000) * 18000 / kPi));
  const POINT b6 = Drawn(pBevel, 6), b7 = Drawn(pBevel, 7);
  EXPECT_NEAR(b6.x, 1000, 1);
  EXPECT_NEAR(b6.y, 2000, 1);
  EXPECT_NEAR(b7.x, 3000, 2);
  EXPECT_NEAR(b7.y, 1000, 2);
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(DimensionMarkTest, TwoPointsAreMeasuredLeftToRight) {
  auto* a = Place(new CDrawObject_Basic_Point, 4000, 1000);
  auto* b = Place(new CDrawObject_Basic_Point, 1000, 1000);
  doc->m_arrFrontObjects.Add(a);
  doc->m_arrFrontObjects.Add(b);
  a->MakeAbsolutePoints();
  b->MakeAbsolutePoints();
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Horz>(2000, 2500, {a, b});
  EXPECT_EQ(TextOf(p), "30.0");
  EXPECT_EQ(At(p, 6).x, At(b, 0).x);
  EXPECT_EQ(At(p, 7).x, At(a, 0).x);
}

TEST_F(DimensionMarkTest, TheTextFollowsTheLineUntilItIsEditedAndAgainOnceItIsRestored) {
  CDrawObject_Basic_Line* pLine = AddLine(1000, 1000, 3345, 1000);
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Horz>(1500, 2000, {pLine});
  EXPECT_EQ(TextOf(p), "23.5");

  // The line's end dragged 40 pixels further: the text follows its length.
  Drag(pLine, 1, 40, 0);
  const int nLength = At(pLine, 1).x - At(pLine, 0).x;
  ASSERT_GT(nLength, 3345);
  EXPECT_EQ(TextOf(p), CDrawObject_Geometry_Dimension_Horz::ValueText(nLength).str());
  EXPECT_EQ(At(p, 5).x - At(p, 4).x, nLength);

  // Typed over, the text stays what the user made it.
  const std::string strOwn = TextOf(p);
  doc->SetCurrentArea(p->GetArea());
  p->GetArea()->m_nCaret = 0;
  p->GetArea()->OnChar('~');
  ASSERT_EQ(TextOf(p), "~" + strOwn);
  Drag(pLine, 1, -20, 0);
  EXPECT_EQ(TextOf(p), "~" + strOwn);

  // The exact value text of the length measured now back: the mark follows again.
  const std::string strNow = CDrawObject_Geometry_Dimension_Horz::ValueText(At(p, 5).x - At(p, 4).x).str();
  ASSERT_NE(strNow, strOwn);
  ReplaceAreaText(p->GetArea(), CString(strNow.c_str()));
  Drag(pLine, 1, -60, 0);
  EXPECT_EQ(TextOf(p), CDrawObject_Geometry_Dimension_Horz::ValueText(At(pLine, 1).x - At(pLine, 0).x).str());
  EXPECT_NE(TextOf(p), strNow);
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
}

// The strokes on the dimension line's height and the filled heads, as drawn.
struct DrawnMark {
  std::vector<gditest::DrawnPath> strokes, fills;
};

DrawnMark DrawMark(CGeometryObject* p) {
  gditest::RecordingGraphics g(1024);
  p->DrawRotated(&g, FALSE);
  DrawnMark d;
  for (const auto& path : g.Paths()) (path.bStroke ? d.strokes : d.fills).push_back(path);
  return d;
}

TEST_F(DimensionMarkTest, GoingOutsideMovesTheTextBoxAndTurnsTheHeadsInwards) {
  CDrawObject_Basic_Line* pLine = AddLine(2000, 1000, 6000, 1000);
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Horz>(3000, 2000, {pLine});
  const CPoint c4 = p->DocToCanvasPoint(At(p, 4).x, At(p, 4).y);
  const CPoint c5 = p->DocToCanvasPoint(At(p, 5).x, At(p, 5).y);

  // Inside and centred: the line broken by the text, the heads pointing outwards.
  DrawnMark inside = DrawMark(p);
  ASSERT_EQ(inside.fills.size(), 2u);
  for (POINT q : inside.fills[0].points) EXPECT_GE(q.x, c4.x - 1);
  for (POINT q : inside.fills[1].points) EXPECT_LE(q.x, c5.x + 1);

  // Outside, text on the left above the line.
  CTestDimensionPage page;
  p->GetPropertyData(DIMENSION_PAGE_BASIC, &page);
  page.m_nOutside = 1;
  page.m_nOutsidePosition = DIMENSION_OUTSIDE_LEFT_ABOVE;
  p->SetPropertyData(DIMENSION_PAGE_BASIC, &page);
  EXPECT_EQ(At(p, 4).x, 2000);
  EXPECT_EQ(At(p, 5).x, 6000);
  EXPECT_EQ(At(p, 1).x, 2000 - 800) << "the text gap from the left end";
  EXPECT_EQ(At(p, 2).y, 2000) << "above the line";
  EXPECT_EQ(At(p, 0).x, 2000 - 800 - p->GetArea()->m_nWidth);
  CRect rc;
  p->GetRect(rc);
  EXPECT_EQ(rc.left, At(p, 0).x);
  EXPECT_EQ(rc.right, 6000);

  DrawnMark outside = DrawMark(p);
  for (const auto& s : outside.strokes) {
    int l = s.points[0].x, r = s.points[0].x;
    for (POINT q : s.points) {
      l = std::min<int>(l, q.x);
      r = std::max<int>(r, q.x);
    }
    // Only the stubs: nothing runs between the ends.
    if (s.points[0].y == c4.y && s.points.back().y == c4.y) {
      EXPECT_TRUE(r <= c4.x || l >= c5.x) << s.Describe();
    }
  }
  ASSERT_EQ(outside.fills.size(), 2u);
  for (POINT q : outside.fills[0].points) EXPECT_LE(q.x, c4.x + 1);
  for (POINT q : outside.fills[1].points) EXPECT_GE(q.x, c5.x - 1);

  // A changed text gap alone waits for the next placement.
  p->GetPropertyData(DIMENSION_PAGE_BASIC, &page);
  page.m_dTextDistance = 2;
  p->SetPropertyData(DIMENSION_PAGE_BASIC, &page);
  EXPECT_EQ(p->m_arrDistances[DIMENSION_TEXT_DISTANCE], 200);
  EXPECT_EQ(At(p, 1).x, 2000 - 800);
  page.m_nOutsidePosition = DIMENSION_OUTSIDE_RIGHT_BELOW;
  p->SetPropertyData(DIMENSION_PAGE_BASIC, &page);
  EXPECT_EQ(At(p, 0).x, 6000 + 200);
  EXPECT_EQ(At(p, 0).y, 2000) << "below the line";
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(DimensionMarkTest, ATextWiderThanTheLineStartsAtTheLinesStartAndLeavesTheLineWhole) {
  CDrawObject_Basic_Line* pLine = AddLine(2000, 1000, 2100, 1000);
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Horz>(2000, 2000, {pLine});
  ASSERT_GT(p->GetArea()->m_nWidth, 100);
  CTestDimensionPage page;
  p->GetPropertyData(DIMENSION_PAGE_BASIC, &page);
  page.m_nInsidePosition = DIMENSION_INSIDE_ABOVE;
  p->SetPropertyData(DIMENSION_PAGE_BASIC, &page);
  EXPECT_EQ(At(p, 0).x, At(p, 4).x);
  EXPECT_EQ(At(p, 2).y, At(p, 4).y);
  gditest::RecordingGraphics g(1024);
  p->DrawRotated(&g, FALSE);
  const CPoint c4 = p->DocToCanvasPoint(At(p, 4).x, At(p, 4).y);
  const CPoint c5 = p->DocToCanvasPoint(At(p, 5).x, At(p, 5).y);
  EXPECT_TRUE(g.HasSegment(c4, c5)) << g.Describe();
}

TEST_F(DimensionMarkTest, DraggingAConstructedMarkMovesOnlyItsLineAndText) {
  CDrawObject_Basic_Line* pLine = AddLine(2000, 1000, 6000, 1000);
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Horz>(3000, 2000, {pLine});
  const POINT m6 = At(p, 6), m7 = At(p, 7), e4 = At(p, 4), t0 = At(p, 0);
  Drag(p, DRAG_HANDLE_MOVE, 30, 20);
  const int dy = p->ToHimetric(20);
  EXPECT_EQ(At(p, 6).x, m6.x);
  EXPECT_EQ(At(p, 6).y, m6.y);
  EXPECT_EQ(At(p, 7).y, m7.y);
  EXPECT_EQ(At(p, 4).x, e4.x);
  EXPECT_EQ(At(p, 4).y, e4.y + dy);
  EXPECT_EQ(At(p, 0).y, t0.y + dy);
  EXPECT_EQ(TextOf(p), "40.0");
}

TEST_F(DimensionMarkTest, FreeMarksDrawnBackwardsMeasurePositiveAndKeepTheirStart) {
  // Horizontal, right to left.
  auto* pHorz = DrawFree<CDrawObject_Basic_Dimension_Horz>(300, 100, 100, 100);
  const int nLength = -pHorz->ToHimetric(-200);
  EXPECT_EQ(TextOf(pHorz), CDrawObject_Geometry_Dimension_Horz::ValueText(nLength).str());
  EXPECT_LT(At(pHorz, 4).x, At(pHorz, 5).x);
  EXPECT_EQ(At(pHorz, 5).x - At(pHorz, 4).x, nLength);
  EXPECT_EQ(At(pHorz, 5).x, doc->CanvasToDoc(CPoint(300, 100)).x);

  // Vertical, downwards: the start stays at the top.
  auto* pVert = DrawFree<CDrawObject_Basic_Dimension_Vert>(200, 100, 200, 250);
  EXPECT_EQ(TextOf(pVert), CDrawObject_Geometry_Dimension_Horz::ValueText(pVert->ToHimetric(150)).str());
  EXPECT_EQ(pVert->GetRotation(), 9000);
  const CPoint press = doc->CanvasToDoc(CPoint(200, 100));
  const POINT v4 = Drawn(pVert, 4), v5 = Drawn(pVert, 5);
  EXPECT_EQ(v4.x, press.x);
  EXPECT_EQ(v4.y, press.y);
  EXPECT_NEAR(v5.y - v4.y, pVert->ToHimetric(150), 1);

  // Oblique: its rotation is the drawn direction.
  auto* pBevel = DrawFree<CDrawObject_Basic_Dimension_Bevel>(100, 300, 200, 200);
  const int ex = pBevel->ToHimetric(100), ey = pBevel->ToHimetric(-100);
  EXPECT_EQ(pBevel->GetRotation(), (int)std::trunc(AngleOfLine(0, 0, ex, ey) * 18000 / kPi));
  EXPECT_EQ(TextOf(pBevel), CDrawObject_Geometry_Dimension_Horz::ValueText(std::trunc(Distance(0, 0, ex, ey))).str());
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(DimensionMarkTest, AFreeObliqueMarksMeasuredPointMovesOnlyAcrossItsLine) {
  auto* p = DrawFree<CDrawObject_Basic_Dimension_Bevel>(100, 300, 200, 200);
  const POINT before = Drawn(p, 6);
  const WORD nRotation = p->GetRotation();
  // Along the line (up and right): nothing moves.
  Drag(p, 2, 10, -10);
  const POINT along = Drawn(p, 6);
  EXPECT_NEAR(along.x, before.x, 3);
  EXPECT_NEAR(along.y, before.y, 3);
  EXPECT_EQ(p->GetRotation(), nRotation);
  // Across it (up and left): the end line grows.
  Drag(p, 2, -10, -10);
  const POINT across = Drawn(p, 6);
  EXPECT_GT(Distance(across.x, across.y, Drawn(p, 4).x, Drawn(p, 4).y),
            Distance(before.x, before.y, Drawn(p, 4).x, Drawn(p, 4).y) + 100);
  EXPECT_EQ(p->GetRotation(), nRotation);
}

// ---- Diameter and radius ----

TEST_F(DimensionMarkTest, DiameterAndRadiusOfACircleWithTheirSigns) {
  CDrawObject_Basic_Circle* pCircle = AddCircle(5000, 5000);
  ASSERT_EQ(pCircle->m_nWidth, 3000);
  auto* pDiameter = AddMark<CDrawObject_Geometry_Dimension_Diameter>(7000, 3000, {pCircle});
  auto* pRadius = AddMark<CDrawObject_Geometry_Dimension_Radius>(2000, 5000, {pCircle});
  EXPECT_EQ(TextOf(pDiameter), "f30.0");
  EXPECT_EQ(TextOf(pRadius), "r15.0");
  // The diameter's sign in the Symbol face, the digits in the area's font.
  const CFontDescr* pSign = doc->GetFontDescr(pDiameter->GetArea()->m_arrAttr[0]);
  const CFontDescr* pDigit = doc->GetFontDescr(pDiameter->GetArea()->m_arrAttr[1]);
  ASSERT_NE(pSign, nullptr);
  ASSERT_NE(pDigit, nullptr);
  EXPECT_STREQ(pSign->m_lf.lfFaceName, "Symbol");
  EXPECT_STRNE(pDigit->m_lf.lfFaceName, "Symbol");
  EXPECT_EQ(pSign->m_nSize, pDigit->m_nSize);
  EXPECT_STRNE(doc->GetFontDescr(pRadius->GetArea()->m_arrAttr[0])->m_lf.lfFaceName, "Symbol");

  // Clicked to the upper right: a diameter through the centre rising to the right, its text
  // turned with it.
  const POINT d4 = At(pDiameter, 4), d5 = At(pDiameter, 5);
  EXPECT_LT(d4.x, d5.x);
  EXPECT_GT(d4.y, d5.y);
  EXPECT_NEAR((d4.x + d5.x) / 2, 5000, 1);
  EXPECT_NEAR((d4.y + d5.y) / 2, 5000, 1);
  EXPECT_NEAR(Distance(d4.x, d4.y, d5.x, d5.y), 3000, 2);
  const int nTurn = pDiameter->GetTextRotation(nullptr);
  EXPECT_GT(nTurn, 0);
  EXPECT_LT(nTurn, 9000);
  EXPECT_EQ(pDiameter->m_LineStyle.m_nDash, 0u);

  // The radius from the centre towards the click, to the left.
  EXPECT_EQ(At(pRadius, 4).x, 5000);
  EXPECT_EQ(At(pRadius, 4).y, 5000);
  EXPECT_EQ(At(pRadius, 5).x, 3500);
  EXPECT_EQ(At(pRadius, 5).y, 5000);
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(DimensionMarkTest, TheDiameterStaysThroughTheCentreWhicheverHandleIsDragged) {
  CDrawObject_Basic_Circle* pCircle = AddCircle(5000, 5000);
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Diameter>(7000, 3000, {pCircle});
  for (int nHandle : {0, 1, 0}) {
    SCOPED_TRACE(nHandle);
    // Down and to the left, past the circle.
    Drag(p, nHandle, -60, 35);
    const POINT a = At(p, 4), b = At(p, 5);
    EXPECT_LE(a.x, b.x);
    EXPECT_NEAR((a.x + b.x) / 2.0, 5000, 1);
    EXPECT_NEAR((a.y + b.y) / 2.0, 5000, 1);
    EXPECT_NEAR(Distance(a.x, a.y, 5000, 5000), 1500, 2);
    EXPECT_EQ(TextOf(p), "f30.0");
  }
  // Dropped on the centre: the direction stays.
  const double dBefore = AngleOfLine(At(p, 4).x, At(p, 4).y, At(p, 5).x, At(p, 5).y);
  const CPoint c4 = p->DocToCanvasPoint(At(p, 4).x, At(p, 4).y);
  const CPoint cc = p->DocToCanvasPoint(5000, 5000);
  Drag(p, 0, cc.x - c4.x, cc.y - c4.y);
  EXPECT_NEAR(AngleOfLine(At(p, 4).x, At(p, 4).y, At(p, 5).x, At(p, 5).y), dBefore, 0.01);
}

TEST_F(DimensionMarkTest, ACircleOfNoWidthGivesAMarkOfNoSize) {
  CDrawObject_Basic_Circle* pCircle = AddCircle(5000, 5000);
  pCircle->m_nWidth = pCircle->m_nHeight = 0;
  for (int i = 0; i < pCircle->GetPointCount(); ++i) pCircle->m_pPoints[i] = POINT{0, 0};
  pCircle->MakeAbsolutePoints();
  auto* pDiameter = AddMark<CDrawObject_Geometry_Dimension_Diameter>(7000, 3000, {pCircle});
  auto* pRadius = AddMark<CDrawObject_Geometry_Dimension_Radius>(7000, 3000, {pCircle});
  EXPECT_EQ(TextOf(pDiameter), "f0.0");
  EXPECT_EQ(TextOf(pRadius), "r0.0");
  EXPECT_EQ(pDiameter->m_nWidth, 0);
  EXPECT_EQ(pRadius->m_nHeight, 0);
  Drag(pCircle, DRAG_HANDLE_MOVE, 10, 10);
  EXPECT_EQ(TextOf(pDiameter), "f0.0");
}

// ---- Angle ----

TEST_F(DimensionMarkTest, TheAngleMarkLiesInTheClickedAngleAndMovesIntoTheNeighbouringOne) {
  // A horizontal line and one rising at 60 degrees, crossing at (5000, 5000).
  CDrawObject_Basic_Line* a = AddLine(2000, 5000, 8000, 5000);
  CDrawObject_Basic_Line* b = AddLine(4000, 6732, 6000, 3268);
  // Clicked at 30 degrees, 2000 from the vertex: inside the 60 degree angle.
  const POINT click{5000 + 1732, 5000 - 1000};
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Angle>(click.x, click.y, {a, b});
  EXPECT_EQ(TextOf(p), "60\xB0");
  const CPaibanArea* pArea = p->GetArea();
  EXPECT_STREQ(doc->GetFontDescr(pArea->m_arrAttr[2])->m_lf.lfFaceName, "Symbol");
  EXPECT_STRNE(doc->GetFontDescr(pArea->m_arrAttr[0])->m_lf.lfFaceName, "Symbol");
  const POINT v = At(p, 4);
  EXPECT_NEAR(v.x, 5000, 1);
  EXPECT_NEAR(v.y, 5000, 1);
  EXPECT_NEAR(Distance(v.x, v.y, At(p, 5).x, At(p, 5).y), 2000, 2);
  EXPECT_NEAR(AngleOfLine(v.x, v.y, At(p, 5).x, At(p, 5).y) * 180 / kPi, 30, 0.1);
  for (int i : {6, 7}) EXPECT_NEAR(Distance(v.x, v.y, At(p, i).x, At(p, i).y), 2000, 2);
  // The text box beyond P5, its bottom-left corner there (30 degrees).
  EXPECT_EQ(At(p, 3).x, At(p, 5).x);
  EXPECT_EQ(At(p, 3).y, At(p, 5).y);

  // The handle dragged up past the sloping line: the neighbouring angle of 120 degrees.
  const CPoint from = p->DocToCanvasPoint(At(p, 5).x, At(p, 5).y);
  const CPoint to = p->DocToCanvasPoint(5000 - 1000, 5000 - 1000);
  Drag(p, 0, to.x - from.x, to.y - from.y);
  EXPECT_EQ(TextOf(p), "120\xB0");
  EXPECT_NEAR(AngleOfLine(At(p, 4).x, At(p, 4).y, At(p, 5).x, At(p, 5).y) * 180 / kPi, 120, 0.1);
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(DimensionMarkTest, ParallelLinesLeaveTheAngleMarkUndrawnUntilTheyCrossAgain) {
  CDrawObject_Basic_Line* a = AddLine(2000, 5000, 8000, 5000);
  CDrawObject_Basic_Line* b = AddLine(5000, 2000, 5000, 8000);
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Angle>(6000, 4000, {a, b});
  EXPECT_EQ(TextOf(p), "90\xB0");
  EXPECT_FALSE(DrawMark(p).strokes.empty());

  // The vertical line turned level: no vertex, nothing drawn, nothing computed.
  const CRect rcBefore = [&] {
    CRect rc;
    return p->GetRect(rc);
  }();
  auto setUpperEnd = [&](POINT q) {
    CRect rc;
    b->GetRect(rc);
    b->m_pWorkPoints[0] = q;
    b->m_pWorkPoints[1] = POINT{b->m_pPoints[1].x + rc.left, b->m_pPoints[1].y + rc.top};
    b->ApplyAbsolutePoints();
    // The mark follows its moved line as in any drag.
    p->MakeAbsolutePoints();
    p->MoveHandle(doc->GetSelection().GetDragState(), 0, 0);
    p->ApplyAbsolutePoints();
  };
  setUpperEnd(POINT{2000, 8000});
  ASSERT_EQ(At(b, 0).y, At(b, 1).y);
  EXPECT_FALSE(p->HasVertex());
  DrawnMark none = DrawMark(p);
  EXPECT_TRUE(none.strokes.empty());
  EXPECT_TRUE(none.fills.empty());
  CRect rc;
  EXPECT_EQ(p->GetRect(rc), rcBefore);
  EXPECT_EQ(TextOf(p), "90\xB0");
  EXPECT_NE(p->m_x, (LONG)NO_POINT_MARKER);

  // Back up: the mark returns on the new vertex.
  setUpperEnd(POINT{5000, 2000});
  EXPECT_TRUE(p->HasVertex());
  EXPECT_FALSE(DrawMark(p).strokes.empty());
  EXPECT_EQ(TextOf(p), "90\xB0");
}

TEST_F(DimensionMarkTest, ASmallArcTiltsItsHeadsByAtMostAnEighthOfAHalfTurn) {
  // Two lines 4 degrees apart, clicked far out: a long thin arc.
  CDrawObject_Basic_Line* a = AddLine(1000, 5000, 9000, 5000);
  CDrawObject_Basic_Line* b = AddLine(1000, 5000 + 280, 9000, 5000 - 280);
  auto* p = AddMark<CDrawObject_Geometry_Dimension_Angle>(9000, 4990, {a, b});
  const DrawnMark d = DrawMark(p);
  ASSERT_EQ(d.fills.size(), 2u);
  // Each head's axis: from its tip to the middle of its base.
  const POINT tips[2] = {p->DocToCanvasPoint(At(p, 6).x, At(p, 6).y), p->DocToCanvasPoint(At(p, 7).x, At(p, 7).y)};
  const POINT v = p->DocToCanvasPoint(At(p, 4).x, At(p, 4).y);
  for (int k = 0; k < 2; ++k) {
    double sx = 0, sy = 0;
    int n = 0;
    for (POINT q : d.fills[k].points)
      if (std::abs(q.x - tips[k].x) + std::abs(q.y - tips[k].y) > 1) {
        sx += q.x;
        sy += q.y;
        ++n;
      }
    ASSERT_GT(n, 0);
    const double dAxis = AngleOfLineF(tips[k].x, tips[k].y, sx / n, sy / n);
    // Against the tangent at the tip.
    const double dRadial = AngleOfLine(v.x, v.y, tips[k].x, tips[k].y);
    const double dTangent = k == 0 ? dRadial - kPi / 2 : dRadial + kPi / 2;
    const double dTilt = std::fabs(NormalizeAngle(dAxis - dTangent, 0));
    EXPECT_LE(dTilt, kPi / 8 + 0.05) << k;
  }
}

// ---- Files and copies ----

TEST_F(DimensionMarkTest, MarksAndTheirFiguresComeBackFromTheFileAndCopiesKeepTheirHeads) {
  CDrawObject_Basic_Line* pLine = AddLine(1000, 1000, 5000, 2000);
  auto* pHorz = AddMark<CDrawObject_Geometry_Dimension_Horz>(1500, 3000, {pLine});
  auto* pVert = AddMark<CDrawObject_Geometry_Dimension_Vert>(6000, 1500, {pLine});
  auto* pBevel = AddMark<CDrawObject_Geometry_Dimension_Bevel>(2000, 500, {pLine});
  CTestDimensionPage page;
  pHorz->GetPropertyData(DIMENSION_PAGE_BASIC, &page);
  page.m_nOutside = 1;
  page.m_nOutsidePosition = DIMENSION_OUTSIDE_RIGHT_BELOW;
  page.m_dGap = 0.5;
  pHorz->SetPropertyData(DIMENSION_PAGE_BASIC, &page);
  CDrawObject_Basic_Circle* pCircle = AddCircle(8000, 6000);
  auto* pDiameter = AddMark<CDrawObject_Geometry_Dimension_Diameter>(9000, 4000, {pCircle});
  auto* pRadius = AddMark<CDrawObject_Geometry_Dimension_Radius>(6000, 8000, {pCircle});
  CDrawObject_Basic_Line* a = AddLine(2000, 6000, 6000, 6000);
  CDrawObject_Basic_Line* b = AddLine(4000, 4000, 4000, 8000);
  auto* pAngle = AddMark<CDrawObject_Geometry_Dimension_Angle>(5000, 5000, {a, b});
  auto* pFree = DrawFree<CDrawObject_Basic_Dimension_Bevel>(100, 500, 200, 450);
  (void)pVert;
  (void)pBevel;
  (void)pRadius;
  (void)pFree;

  // Heads of another kind, copied with each mark.
  tagArrowStyle head;
  head.m_nShape = 3;
  head.m_nLength = 350;
  head.m_nWidth = 120;
  head.m_crColor = 0xFF2040A0;
  CTestArrowPage arrow;
  arrow.m_Arrow = head;
  pHorz->SetPropertyData(DIMENSION_PAGE_ARROW, &arrow);
  pDiameter->SetPropertyData(ROUND_DIMENSION_PAGE_ARROW, &arrow);
  pAngle->SetPropertyData(ROUND_DIMENSION_PAGE_ARROW, &arrow);
  CDrawObject_Geometry_Dimension_Horz copyHorz;
  copyHorz.CopyFrom(pHorz);
  EXPECT_TRUE(copyHorz.m_ArrowStyle.IsEqual(head));
  EXPECT_EQ(copyHorz.m_nPlacement, 1);
  EXPECT_EQ(copyHorz.m_arrDistances[DIMENSION_GAP], 50);
  CDrawObject_Geometry_Dimension_Diameter copyDiameter;
  copyDiameter.CopyFrom(pDiameter);
  EXPECT_TRUE(copyDiameter.m_ArrowStyle.IsEqual(head));
  CDrawObject_Geometry_Dimension_Angle copyAngle;
  copyAngle.CopyFrom(pAngle);
  EXPECT_TRUE(copyAngle.m_ArrowStyle.IsEqual(head));

  EXPECT_MODEL_VALID(*doc);
  const std::string path = "/tmp/dimensionmark_" + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  CMemFile first;
  WriteDocument(*doc, &first);
  auto again = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 600);
  CString strError;
  const bool bOpened = OpenDocumentFile(*again, path.c_str(), strError);
  ASSERT_TRUE(bOpened) << strError.str();
  unlink(path.c_str());
  CMemFile second;
  WriteDocument(*again, &second);
  const Bytes bytesFirst(first.GetData(), first.GetData() + first.GetLength());
  const Bytes bytesSecond(second.GetData(), second.GetData() + second.GetLength());
  EXPECT_EQ(bytesFirst.size(), bytesSecond.size());
  for (size_t i = 0; i < bytesFirst.size() && i < bytesSecond.size(); ++i)
    if (bytesFirst[i] != bytesSecond[i]) {
      ADD_FAILURE() << "first difference at byte " << i << " of " << bytesFirst.size();
      break;
    }
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "dimension_marks.svf", bytesFirst);

  // Every kind is back on its parents, with its settings and its text.
  int nKinds = 0;
  for (int i = 0; i < again->m_arrFrontObjects.GetSize(); ++i) {
    auto* pObject = static_cast<CDrawObject*>(again->m_arrFrontObjects[i]);
    auto* pMark = dynamic_cast<CDrawObject_Geometry_Label*>(pObject);
    if (pMark == nullptr) continue;
    ++nKinds;
    if (pObject->GetObjectType() == ObjectTypeId::Basic_Dimension_Bevel) continue;
    EXPECT_GE(pMark->GetParentCount(), 1) << pObject->GetObjectType();
    if (auto* h = dynamic_cast<CDrawObject_Geometry_Dimension_Horz*>(pObject);
        h != nullptr && pObject->GetObjectType() == ObjectTypeId::Geometry_Dimension_Horz) {
      EXPECT_EQ(h->m_nPlacement, 1);
      EXPECT_EQ(h->m_nTextPosition, DIMENSION_OUTSIDE_RIGHT_BELOW);
      EXPECT_TRUE(h->m_ArrowStyle.IsEqual(head));
      EXPECT_EQ(TextOf(h), "40.0");
    }
    if (auto* d = dynamic_cast<CDrawObject_Geometry_Dimension_Diameter*>(pObject);
        d != nullptr && pObject->GetObjectType() == ObjectTypeId::Geometry_Dimension_Diameter) {
      EXPECT_TRUE(d->m_ArrowStyle.IsEqual(head));
      EXPECT_EQ(TextOf(d), "f30.0");
    }
  }
  EXPECT_EQ(nKinds, 7);
}

// ---- On the screen ----

// The marks in a document shown in a window.
class DimensionMarkPaintTest : public DimensionMarkTest {
 protected:
  void SetUp() override {
    HeadlessInit();
    view = painttest::MakeView(900, 600);
    ASSERT_TRUE(view);
    doc = painttest::MakeDocument(view.get(), 900, 600, {{"\r", painttest::FONT_SONG}});
    origin = OriginOf(*doc);
  }
  void TearDown() override {
    DimensionMarkTest::TearDown();
    if (view) view->DestroyWindow();
  }
  void Paint() {
    view->Invalidate(FALSE);
    view->UpdateWindow();
  }
  // The pixels of the document rectangle as the window shows it.
  std::vector<COLORREF> PixelsOf(CRect rc) const {
    doc->DocRectToCanvas(rc);
    rc.NormalizeRect();
    rc.OffsetRect(-doc->GetView().GetHScroll(), -doc->GetView().GetVScroll());
    std::vector<COLORREF> px;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) px.push_back(HeadlessWindowPixel(view->GetSafeHwnd(), x, y));
    return px;
  }
  // The text box of the mark in the document.
  static CRect TextBoxOf(const CGeometryObject* p) { return CRect(At(p, 0), At(p, 2)); }

  painttest::CRulerReset reset;
  std::unique_ptr<painttest::CEngineView> view;
};

TEST_F(DimensionMarkPaintTest, TheMarksOnTheScreenWithTheirSignsInTheSymbolFace) {
  CDrawObject_Basic_Line* pLine = AddLine(1500, 1500, 6500, 1500);
  AddMark<CDrawObject_Geometry_Dimension_Horz>(2500, 2600, {pLine});
  CDrawObject_Basic_Line* pShort = AddLine(1500, 4000, 3500, 5200);
  AddMark<CDrawObject_Geometry_Dimension_Vert>(4500, 4500, {pShort});
  auto* pBevel = AddMark<CDrawObject_Geometry_Dimension_Bevel>(2000, 3800, {pShort});
  CTestDimensionPage page;
  pBevel->GetPropertyData(DIMENSION_PAGE_BASIC, &page);
  page.m_nOutside = 1;
  page.m_nOutsidePosition = DIMENSION_OUTSIDE_RIGHT_ABOVE;
  pBevel->SetPropertyData(DIMENSION_PAGE_BASIC, &page);
  CDrawObject_Basic_Circle* pCircle = AddCircle(11000, 3000);
  // Clicked level with the centre: a horizontal diameter, its text upright above it.
  auto* pDiameter = AddMark<CDrawObject_Geometry_Dimension_Diameter>(8000, 3000, {pCircle});
  CDrawObject_Basic_Circle* pSecond = AddCircle(15500, 3000);
  AddMark<CDrawObject_Geometry_Dimension_Radius>(17500, 1500, {pSecond});
  CDrawObject_Basic_Line* a = AddLine(9000, 8000, 15000, 8000);
  CDrawObject_Basic_Line* b = AddLine(10500, 10000, 13500, 5500);
  auto* pAngle = AddMark<CDrawObject_Geometry_Dimension_Angle>(14000, 7000, {a, b});
  ASSERT_EQ(TextOf(pDiameter), "f30.0");
  ASSERT_EQ(pDiameter->GetTextRotation(nullptr), 0);
  const std::string strAngle = TextOf(pAngle);
  ASSERT_EQ((BYTE)strAngle.back(), 0xB0);
  Paint();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/dimension_marks.png";
  ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
  EXPECT_TRUE(HeadlessSaveWindowPng(view->GetSafeHwnd(), path.c_str()));

  // The signs drawn in the Symbol face differ from the same bytes in the text's own font.
  struct SignCase {
    const char* pszName;
    CDrawObject_Geometry_AbstractFloatPaibanFrame* pMark;
    int nSign;
  } kCases[] = {{"diameter", pDiameter, 0}, {"degree", pAngle, (int)strAngle.size() - 1}};
  for (const SignCase& c : kCases) {
    SCOPED_TRACE(c.pszName);
    auto* pGeometry = dynamic_cast<CGeometryObject*>(c.pMark);
    const std::vector<COLORREF> symbol = PixelsOf(TextBoxOf(pGeometry));
    int nInk = 0;
    for (COLORREF px : symbol) nInk += GetRValue(px) < 160 && GetGValue(px) < 160 && GetBValue(px) < 160;
    EXPECT_GT(nInk, 20) << "the text shows";
    CPaibanArea* pArea = c.pMark->GetArea();
    const WORD nSymbol = pArea->m_arrAttr[c.nSign];
    pArea->m_arrAttr[c.nSign] = pArea->m_arrAttr[c.nSign == 0 ? 1 : 0];
    Paint();
    EXPECT_NE(PixelsOf(TextBoxOf(pGeometry)), symbol);
    pArea->m_arrAttr[c.nSign] = nSymbol;
    Paint();
    EXPECT_EQ(PixelsOf(TextBoxOf(pGeometry)), symbol);
  }
}

}  // namespace

}  // namespace dimensionmark_test
