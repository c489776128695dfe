// The rectangular and circular magnetic fields: the grid of crosses and dots and where it
// starts, the arrowed field lines, a field narrower than its spacing, marks under 2 pixels,
// stored spacings and sizes outside the pages' ranges, marks outside the visible part left
// out, the circular field's grid on its centre and cut by its circle, and their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/drawcontext.h"
#include "model/measurepagerecords.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/fieldmarks.h"
#include "objects/physics/magneticcirclefield.h"
#include "objects/physics/magneticfield.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace magneticfield_test {

namespace {

using testsupport::Reloaded;

struct CFieldPage : CObject, CMagneticFieldPageRecord {};
struct CArrowPage : CObject, CArrowPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};
struct CFillPage : CObject, CFillPageRecord {};
struct CAnglePage : CObject, CAnglePageRecord {};

using Field = CDrawObject_Physics_MagneticField_In;
using CircleField = CDrawObject_Physics_MagneticCircleField_In;

// 0.01 mm to pixels at 100 % without an engine.
int Pix(int n) { return CDrawObject::DefaultHimetricToPixels(n); }

// The device frame of a new field at 100 %, its top-left corner at (10, 10).
struct Frame {
  explicit Frame(int w = 3000, int h = 3000) {
    const int x = 10 + Pix(w), y = 10 + Pix(h);
    d[0] = {10, 10}, d[1] = {x, 10}, d[2] = {x, y}, d[3] = {10, y};
  }
  POINT d[4];
};

// The segments of the crosses drawn: the marks of a field are one stroked path of two-point
// lines, in pairs of points.
std::vector<std::pair<POINT, POINT>> CrossSegments(const gditest::RecordingGraphics& g) {
  std::vector<std::pair<POINT, POINT>> out;
  for (const auto& s : g.Strokes())
    for (size_t i = 0; i + 1 < s.points.size(); i += 2) out.emplace_back(s.points[i], s.points[i + 1]);
  return out;
}

bool HasCrossSegment(const gditest::RecordingGraphics& g, POINT a, POINT b) {
  auto same = [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; };
  for (const auto& [p, q] : CrossSegments(g))
    if ((same(p, a) && same(q, b)) || (same(p, b) && same(q, a))) return true;
  return false;
}

// Sets the stored frame to w x h.
void Resize(CGeometryObject& o, int w, int h) {
  const POINT c[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int i = 0; i < 4; ++i) o.m_pPoints[i] = o.m_pWorkPoints[i] = c[i];
}

TEST(MagneticFieldTest, ANewFieldIntoThePageShowsSevenBySevenCrossesFourMillimetresApart) {
  Field field;
  const Frame f;
  gditest::RecordingGraphics g(400);
  field.Draw(&g, f.d);
  // All of them in one stroke.
  ASSERT_EQ(g.Strokes().size(), 1u);
  ASSERT_EQ(CrossSegments(g).size(), 7u * 7u * 2u) << g.Describe();
  const int a = Pix(150) / 2;
  // The first cross 2 mm from the corner, the next ones 4 mm on.
  for (int i : {0, 1, 6}) {
    const int c = 10 + Pix(400 * i + 200);
    EXPECT_TRUE(HasCrossSegment(g, {c - a, 10 + Pix(200) - a}, {c + a, 10 + Pix(200) + a})) << i << g.Describe();
    EXPECT_TRUE(HasCrossSegment(g, {10 + Pix(200) - a, c + a}, {10 + Pix(200) + a, c - a})) << i;
  }
  // Out of the page: 49 dots in one fill, half-size 1 (0.25 mm is one pixel), the first 2 mm in.
  CDrawObject_Physics_MagneticField_Out out;
  gditest::RecordingGraphics dots(400);
  out.Draw(&dots, f.d);
  EXPECT_TRUE(dots.Strokes().empty());
  ASSERT_EQ(dots.Paths().size(), 1u);
  LONG left = 1000, top = 1000;
  for (const POINT& p : dots.Paths()[0].points) left = std::min(left, p.x), top = std::min(top, p.y);
  EXPECT_EQ(left, 10 + Pix(200) - 1);
  EXPECT_EQ(top, 10 + Pix(200) - 1);
}

TEST(MagneticFieldTest, ANewUpFieldShowsSevenLinesWithTipsThreeMillimetresAboveTheMiddle) {
  const Frame f;
  const int mid = (f.d[0].y + f.d[3].y) / 2, nHead = Pix(300);
  struct Case {
    int nType;
    bool bVertical;
    int nTipOffset;  // from the middle, along the lines
  } cases[] = {{3603, true, -nHead}, {3604, true, nHead}, {3605, false, -nHead}, {3606, false, nHead}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<Field> field(dynamic_cast<Field*>(CreateObjectByTypeId(c.nType)));
    gditest::RecordingGraphics g(400);
    field->Draw(&g, f.d);
    std::vector<gditest::DrawnPath> heads;
    for (const auto& p : g.Paths())
      if (!p.bStroke) heads.push_back(p);
    ASSERT_EQ(g.Strokes().size(), 7u);
    ASSERT_EQ(heads.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      const int k = 10 + Pix(400 * i + 200);
      // The line across the whole frame; the head's tip, its farthest point from the middle.
      if (c.bVertical) {
        EXPECT_TRUE(g.HasSegment({k, f.d[0].y}, {k, f.d[3].y})) << i;
        int tip = c.nTipOffset < 0 ? 1000 : -1000;
        for (const POINT& q : heads[i].points)
          tip = c.nTipOffset < 0 ? std::min<int>(tip, q.y) : std::max<int>(tip, q.y);
        EXPECT_NEAR(tip, mid + c.nTipOffset, 1) << i;
      } else {
        EXPECT_TRUE(g.HasSegment({f.d[0].x, k}, {f.d[1].x, k})) << i;
        int tip = c.nTipOffset < 0 ? 1000 : -1000;
        for (const POINT& q : heads[i].points)
          tip = c.nTipOffset < 0 ? std::min<int>(tip, q.x) : std::max<int>(tip, q.x);
        EXPECT_NEAR(tip, (f.d[0].x + f.d[1].x) / 2 + c.nTipOffset, 1) << i;
      }
    }
  }
}

TEST(MagneticFieldTest, AFieldNarrowerThanOneSpacingDrawsNothingAndAnOutlineOnlyItsFrame) {
  for (int nType = 3601; nType <= 3606; ++nType) {
    std::unique_ptr<Field> field(dynamic_cast<Field*>(CreateObjectByTypeId(nType)));
    Resize(*field, 399, 399);
    const Frame f(399, 399);
    gditest::RecordingGraphics g(400);
    field->Draw(&g, f.d);
    EXPECT_TRUE(g.Paths().empty()) << nType << g.Describe();
    // While dragged: the frame alone, whatever the kind.
    Resize(*field, 3000, 3000);
    gditest::RecordingGraphics outline(400);
    g_bDragFeedback = 1;
    field->Draw(&outline, Frame().d);
    g_bDragFeedback = 0;
    ASSERT_EQ(outline.Strokes().size(), 1u) << nType << outline.Describe();
    EXPECT_TRUE(outline.Strokes()[0].bClosed);
  }
}

TEST(MagneticFieldTest, StoredSizesAndSpacingsAreDrawnWithinThePagesRanges) {
  struct Case {
    WORD nSize, nSpacing;
    int nHalf;    // the cross's half-size in pixels
    int nPerRow;  // marks in a row of the 10 mm field
  } cases[] = {
      {0, 0, 1, 10},    // 0.1 mm marks 0.5 mm apart (under 2 pixels: every other one); nothing divides by 0
      {10, 400, 1, 2},  // under 2 pixels: still half-size 1
      {65535, 65535, Pix(1000) / 2, 0},  // 10 mm marks 50 mm apart: none in 10 mm
      {150, 1000, Pix(150) / 2, 1},
  };

  for (const Case& c : cases) {
    Field field;
    field.m_nMarkSize = c.nSize;
    field.m_nSpacing = c.nSpacing;
    Resize(field, 1000, 1000);
    gditest::RecordingGraphics g(400);
    field.Draw(&g, Frame(1000, 1000).d);
    const auto segments = CrossSegments(g);
    ASSERT_EQ(segments.size(), (size_t)(2 * c.nPerRow * c.nPerRow)) << c.nSize << " " << c.nSpacing;
    if (c.nPerRow > 0) {
      EXPECT_EQ(std::abs(segments[0].second.x - segments[0].first.x), 2 * c.nHalf) << c.nSize;
    }
    // The stored values stay as read.
    auto again = Reloaded(field);
    EXPECT_EQ(again->m_nMarkSize, c.nSize);
    EXPECT_EQ(again->m_nSpacing, c.nSpacing);
  }
}

TEST(MagneticFieldTest, AMarksPenIsNoWiderThanTheMark) {
  // A stored line 65 mm wide: the crosses are stroked 1.5 mm wide, their own size, instead of
  // as blobs forty times their size (which took minutes for a page of them).
  Field field;
  field.m_LineStyle.m_nWidth = 6537;
  CircleField circle;
  circle.m_MarkLine.m_nWidth = 6537;
  const POINT c[2] = {{60, 60}, {60 + Pix(1500), 60}};
  for (CGeometryObject* o : {(CGeometryObject*)&field, (CGeometryObject*)&circle}) {
    gditest::RecordingGraphics g(400);
    o->Draw(&g, o == &field ? Frame().d : c);
    ASSERT_FALSE(g.Strokes().empty());
    EXPECT_EQ(g.Strokes()[0].fPenWidth, (float)Pix(150)) << g.Describe();
  }
}

TEST(MagneticFieldTest, ADrawingStrokesABoundedNumberOfMarks) {
  // Rows by columns of marks, as a view or a field's own size gives them: the stride grows
  // until at most FIELD_MAX_MARKS are left, and stays 1 (or as given) when they are fewer.
  struct Case {
    FieldIndexRange rows, cols;
    long long k, want;
  } cases[] = {
      {{0, 99}, {0, 99}, 1, 1},   {{0, 999}, {0, 999}, 1, 4},
      {{0, 999}, {0, 999}, 2, 4}, {{-40000000, 40000000}, {-40000000, 40000000}, 1, 1LL << 19},
      {{0, 9}, {5, 4}, 3, 3},  // nothing to draw
  };
  for (const Case& c : cases) {
    const long long k = FieldStrideWithinBudget(c.k, c.rows, c.cols);
    EXPECT_EQ(k, c.want) << c.rows.last << " x " << c.cols.last;
    if (c.cols.first <= c.cols.last) {
      EXPECT_LE((double)((c.rows.last - c.rows.first) / k + 1) * (double)((c.cols.last - c.cols.first) / k + 1),
                (double)FIELD_MAX_MARKS);
    }
  }
}

TEST(MagneticFieldTest, MarksOutsideTheVisiblePartAreLeftOut) {
  // A field 10 m square of 0.5 mm marks (four hundred million) on a 64-pixel view: only the
  // marks in view are drawn, at once.
  Field field;
  field.m_nSpacing = 50;
  Resize(field, 1000000, 1000000);
  const POINT d[4] = {{-20000, -20000}, {17800, -20000}, {17800, 17800}, {-20000, 17800}};
  gditest::RecordingGraphics g(64);
  field.Draw(&g, d);
  const size_t n = CrossSegments(g).size();
  // Marks about 1.9 pixels apart, drawn every other one: some 17 a row in view, a few more
  // either side.
  EXPECT_GT(n, 2u * 17 * 17);
  EXPECT_LT(n, 2u * 24 * 24);
  // Every cross drawn is within a mark and a step of the view.
  for (const auto& s : g.Strokes())
    for (const POINT& q : s.points) EXPECT_TRUE(q.x > -13 && q.x < 77 && q.y > -13 && q.y < 77) << s.Describe();
}

TEST(MagneticFieldTest, TheTypePageExchangesKindSizeAndSpacingInMillimetres) {
  Field field;
  CFieldPage page;
  field.GetPropertyData(FIELD_PAGE_TYPE, static_cast<CObject*>(&page));
  EXPECT_EQ(page.m_nKind, 0);
  EXPECT_DOUBLE_EQ(page.m_dSize, 1.5);
  EXPECT_DOUBLE_EQ(page.m_dSpacing, 4.0);
  page.m_nKind = MAGNETIC_LEFT;
  page.m_dSize = 0.27;
  page.m_dSpacing = 12.345;
  EXPECT_TRUE(field.SetPropertyData(FIELD_PAGE_TYPE, static_cast<CObject*>(&page)));
  EXPECT_EQ(field.m_nKind, MAGNETIC_LEFT);
  EXPECT_EQ(field.m_nMarkSize, 27);
  EXPECT_EQ(field.m_nSpacing, 1235);
  // The arrowhead and the rotation pages.
  CArrowPage arrow;
  field.GetPropertyData(FIELD_PAGE_ARROW, static_cast<CObject*>(&arrow));
  EXPECT_EQ(arrow.m_Arrow.m_nShape, ARROW_TRIANGLE);
  EXPECT_EQ(arrow.m_Arrow.m_nLength, 300);
  arrow.m_Arrow.m_nShape = ARROW_OPEN;
  arrow.m_Arrow.m_crColor = 0xFF0000FF;
  field.SetPropertyData(FIELD_PAGE_ARROW, static_cast<CObject*>(&arrow));
  CAnglePage angle;
  angle.m_dDegrees = 45.5;
  field.SetPropertyData(FIELD_PAGE_ROTATE, static_cast<CObject*>(&angle));
  EXPECT_NEAR(field.GetRotation(), 4550, 5);
  // All of it survives a save and a copy.
  auto again = Reloaded(field);
  EXPECT_EQ(again->m_nKind, MAGNETIC_LEFT);
  EXPECT_EQ(again->m_nSpacing, 1235);
  EXPECT_TRUE(again->m_Arrow.IsEqual(field.m_Arrow));
  CDrawObject_Physics_MagneticField_Up copy;
  copy.CopyFrom(&field);
  EXPECT_EQ(copy.m_nKind, MAGNETIC_LEFT);
  EXPECT_EQ(copy.m_nMarkSize, 27);
  EXPECT_EQ(copy.GetObjectType(), 3603);
}

// ---- Circular fields ----

TEST(MagneticCircleFieldTest, TheGridHasAMarkOnTheCentreAndIsCutByTheCircle) {
  // Red crosses, no outline; circles of radius 15, 3 and 1 mm.
  for (int r : {1500, 300, 100}) {
    SCOPED_TRACE(r);
    CircleField field;
    field.m_MarkLine.m_crColor = 0xFFFF0000;
    field.m_LineStyle.m_nDash = LINE_DASH_NONE;
    field.m_pPoints[1].x = field.m_pPoints[0].x + r;
    uitest::KitCanvas canvas(160, 160, RGB(255, 255, 255));
    const POINT d[2] = {{80, 80}, {80 + Pix(r), 80}};
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      field.Draw(&g, d);
    }
    EXPECT_EQ(canvas.At(80, 80), RGB(255, 0, 0)) << "the centre's mark";
    // Nothing outside the circle; the marks 4 mm either side of the centre inside it.
    const int R = Pix(r);
    int nOutside = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x)
        if ((x - 80) * (x - 80) + (y - 80) * (y - 80) > (R + 1) * (R + 1) && canvas.At(x, y) != RGB(255, 255, 255))
          ++nOutside;
    EXPECT_EQ(nOutside, 0);
    const bool bInside = Pix(400) + Pix(150) / 2 < R;
    EXPECT_EQ(canvas.At(80 + Pix(400), 80) == RGB(255, 0, 0), bInside);
    EXPECT_EQ(canvas.At(80, 80 - Pix(400)) == RGB(255, 0, 0), bInside);
  }
}

TEST(MagneticCircleFieldTest, ItsPagesExchangeKindMarksCircleAndFill) {
  CDrawObject_Physics_MagneticCircleField_Out field;
  CFieldPage kind;
  field.GetPropertyData(CIRCLE_FIELD_PAGE_TYPE, static_cast<CObject*>(&kind));
  EXPECT_EQ(kind.m_nKind, MAGNETIC_OUT);
  EXPECT_DOUBLE_EQ(kind.m_dSize, 0.25);
  kind.m_nKind = MAGNETIC_IN;
  kind.m_dSize = 2;
  field.SetPropertyData(CIRCLE_FIELD_PAGE_TYPE, static_cast<CObject*>(&kind));
  CLinePage marks, circle;
  marks.m_LineStyle.m_crColor = 0xFF00FF00;
  circle.m_LineStyle.m_crColor = 0xFF0000FF;
  field.SetPropertyData(CIRCLE_FIELD_PAGE_MARKS, static_cast<CObject*>(&marks));
  field.SetPropertyData(CIRCLE_FIELD_PAGE_CIRCLE, static_cast<CObject*>(&circle));
  CFillPage fill;
  fill.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  fill.m_FillStyle.m_crColor = 0xFFFFFF00;
  field.SetPropertyData(CIRCLE_FIELD_PAGE_FILL, static_cast<CObject*>(&fill));
  auto again = Reloaded(field);
  EXPECT_EQ(again->m_nKind, MAGNETIC_IN);
  EXPECT_EQ(again->m_nMarkSize, 200);
  EXPECT_EQ(again->m_MarkLine.m_crColor, 0xFF00FF00u);
  EXPECT_EQ(again->m_LineStyle.m_crColor, 0xFF0000FFu);
  EXPECT_EQ(again->m_FillStyle.m_crColor, 0xFFFFFF00u);
  CLinePage back;
  again->GetPropertyData(CIRCLE_FIELD_PAGE_MARKS, static_cast<CObject*>(&back));
  EXPECT_EQ(back.m_LineStyle.m_crColor, 0xFF00FF00u);
  EXPECT_EQ(again->GetObjectType(), 3632);
}

}  // namespace

}  // namespace magneticfield_test
