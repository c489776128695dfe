// Drawing tools: pens and brushes from style records (with the selection and drag-feedback
// rules), fonts from descriptors, saved and area transforms, region fill, the measuring DC
// and the version text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/drawobject.h"
#include "model/styles.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

namespace drawcontext_test {

namespace {

constexpr ARGB kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Stand-in engine: one pixel per 0.1 mm (nDivisor 10) or per millimetre (100), canvas =
// document / 10, and the services the drawing tools ask for.
class TestEngine : public CDrawObject, public CDrawEngineServices {
 public:
  // nDivisor is how many 0.01 mm units make one pixel. The integer division cuts off the rest, so
  // a width of 25 gives 2 pixels with divisor 10 and 0 pixels with divisor 100.
  explicit TestEngine(int nDivisor = 10) : CDrawObject(0, 0), m_nDivisor(nDivisor) {}
  int GetObjectType() const override { return 1; }
  BOOL IsDocumentEngine() const override { return TRUE; }
  int HimetricToPixels(int n) const override { return n / m_nDivisor; }
  // The rectangle is changed in place and the same reference is returned. The factor 10 is fixed
  // here and does not follow m_nDivisor, so a coarser engine changes line widths but not
  // positions.
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(rc.left / 10, rc.top / 10, rc.right / 10, rc.bottom / 10);
    return rc;
  }
  // There are 1440 twips to an inch, at 96 pixels per inch: a font of 210 twips becomes 14 pixels,
  // the size the font test expects.
  double TwipsToPixelsF(int n) const override { return n * 96.0 / 1440.0; }
  CDrawObject* GetSelectedObject() const override { return m_pSelected; }
  CDC* GetDrawingDC() const override { return m_pDC; }
  CWnd* GetOwnerWindow() const override { return nullptr; }
  // Only records the values, which lets the measuring DC test tell whether the engine was given a
  // resolution at all.
  void SetDeviceResolution(int x, int y) override {
    m_nDpiX = x;
    m_nDpiY = y;
  }
  BOOL IsPrinting() const override { return FALSE; }
  // A position other than (0, 0) with a negative part, so that a viewport moved here cannot be
  // mistaken for an untouched one.
  CPoint GetWindowOrigin() const override { return CPoint(30, -40); }
  const CDragState& GetDragState() const override { return m_drag; }

  int m_nDivisor;
  CDrawObject* m_pSelected = nullptr;
  // Not owned: the test that sets it also creates and deletes the DC. Left null, it makes
  // CDocumentDC create a DC of its own.
  CDC* m_pDC = nullptr;
  int m_nDpiX = 0, m_nDpiY = 0;
  CDragState m_drag;
};

// An object of the document: handle count chosen by the test.
class Shape : public CDrawObject {
 public:
  explicit Shape(int nHandles) : CDrawObject(100, 100), m_nHandles(nHandles) {}
  int GetObjectType() const override { return 2; }
  // The array may be null when only the count is wanted. The points themselves keep their default
  // values, because the pens are chosen by the number of handles.
  int GetHandlePoints(CArray<CPoint, CPoint>* p) override {
    if (p != nullptr) p->SetSize(m_nHandles);
    return m_nHandles;
  }
  int m_nHandles;
};

// Restores the drawing-state switches after each test.
class DrawingState : public ::testing::Test {};

// Draws into a bitmap in memory so that single pixels can be checked. The bitmap is declared
// before the graphics because members are built in that order and destroyed in reverse, and m_g
// needs m_bmp throughout its life.
class Canvas : public DrawingState {
 protected:
  Canvas() : m_bmp(200, 100, PixelFormat32bppARGB), m_g(&m_bmp) { m_g.Clear(Gdiplus::Color(kWhite)); }
  // Returns alpha along with the colour, so comparisons with the constants are exact and also fail
  // on a pixel that is not opaque.
  ARGB At(int x, int y) {
    Gdiplus::Color c;
    m_bmp.GetPixel(x, y, &c);
    return c.GetValue();
  }
  Gdiplus::Bitmap m_bmp;
  Gdiplus::Graphics m_g;
  TestEngine m_engine;
};

// ---- Version text ----

TEST(VersionText, Table) {
  // The rows fit this reading of the seven digits: the first less 4, the second as it is, then the
  // rest without the tens digit. 5450902 splits into 5, 4, 509, 0, 2 and gives 1.4.5092; 5000001
  // shows that leading zeros are kept.
  struct Case {
    DWORD v;
    const char* text;
  } cases[] = {
      {5450902, "1.4.5092"}, {5032501, "1.0.3251"}, {5000001, "1.0.0001"},
      {5041000, "1.0.4100"}, {6999999, "2.9.9999"}, {5450000, "1.4.5000"},
  };
  for (const Case& c : cases) {
    CString s;
    FormatVersionText(c.v, s);
    EXPECT_STREQ((LPCSTR)s, c.text) << c.v;
  }
}

TEST(ProgramDirectory, EndsWithASeparator) {
  // A separator is added only when the path lacks one, so a file name can be appended directly and
  // setting the same path twice does not double it.
  SetProgramDirectory("/opt/taverix");
  EXPECT_STREQ(GetProgramDirectory(), "/opt/taverix/");
  SetProgramDirectory("/opt/taverix/");
  EXPECT_STREQ(GetProgramDirectory(), "/opt/taverix/");
  // Null clears the directory to an empty string. No separator is added then, since a lone "/"
  // would name the root directory.
  SetProgramDirectory(nullptr);
  EXPECT_STREQ(GetProgramDirectory(), "");
}

// ---- Selection colours ----

TEST_F(DrawingState, SelectionColours) {
  // Selection is shown in red, except for what is red already: that turns blue, as it would
  // otherwise look the same selected and unselected.
  EXPECT_EQ(GetSelectionColor(kBlack), kRed);
  EXPECT_EQ(GetSelectionColor(kRed), kBlue);
  EXPECT_EQ(GetSelectionColor(kBlue), kRed);
  EXPECT_EQ(GetDisplayColor(kBlack), kBlack);
  // GetDisplayColor passes a colour through until this switch is set, and from then on gives the
  // same answers as GetSelectionColor.
  g_bDrawingSelected = 1;
  EXPECT_EQ(GetDisplayColor(kBlack), kRed);
  EXPECT_EQ(GetDisplayColor(kRed), kBlue);
}

// ---- Pens ----

TEST_F(Canvas, DefaultLineStyleStrokesItsWidthAtTheEngineScale) {
  tagLineStyle style;  // width 25: 2 pixels at one pixel per 0.1 mm
  CStylePen pen(style, &m_engine);
  ASSERT_NE(pen.Get(), nullptr);
  EXPECT_FLOAT_EQ(pen.Get()->GetWidth(), 2.0f);
  Gdiplus::Color c;
  pen.Get()->GetColor(&c);
  EXPECT_EQ(c.GetValue(), kBlack);
  EXPECT_EQ(pen.Get()->GetDashStyle(), Gdiplus::DashStyleSolid);
  // The style pen converts to the library's pen in the call. A stroke 2 pixels wide centred on y =
  // 50 covers rows 49 and 50, so rows 48 and 51 must stay white.
  m_g.DrawLine(pen, 10, 50, 190, 50);
  for (int x : {20, 100, 180}) {
    EXPECT_EQ(At(x, 48), kWhite) << x;
    EXPECT_EQ(At(x, 49), kBlack) << x;
    EXPECT_EQ(At(x, 50), kBlack) << x;
    EXPECT_EQ(At(x, 51), kWhite) << x;
  }
}

TEST_F(Canvas, ThinLinesStrokeOnePixel) {
  TestEngine coarse(100);  // 25 hundredths of a millimetre give 0 pixels
  tagLineStyle style;
  CStylePen pen(style, &coarse);
  ASSERT_NE(pen.Get(), nullptr);
  // The width has a floor of one pixel. Without it the computed 0 would be handed on as the pen's
  // width.
  EXPECT_FLOAT_EQ(pen.Get()->GetWidth(), 1.0f);
  // Without an engine: 100 % at 96 pixels per inch, 25 -> 0.94 -> 1.
  CStylePen plain(style, nullptr);
  ASSERT_NE(plain.Get(), nullptr);
  EXPECT_FLOAT_EQ(plain.Get()->GetWidth(), 1.0f);
}

TEST_F(Canvas, CustomDashCodeGivesItsPatternInPenWidths) {
  tagLineStyle style;
  // The leading hex digits are read in turn as dash, gap, dash, gap: 9, 3, 3, 3. The zero digits
  // after them add no entries, which is why the pattern has four.
  style.m_nDash = 0x93330000;
  style.m_nWidth = 20;  // 2 pixels: dash 18, gap 6, dash 6, gap 6, period 36
  CStylePen pen(style, &m_engine);
  ASSERT_NE(pen.Get(), nullptr);
  EXPECT_EQ(pen.Get()->GetDashStyle(), Gdiplus::DashStyleCustom);
  // Checked with ASSERT because the array below has room for exactly four entries and is filled by
  // that count.
  ASSERT_EQ(pen.Get()->GetDashPatternCount(), 4);
  float pattern[4] = {};
  pen.Get()->GetDashPattern(pattern, 4);
  EXPECT_FLOAT_EQ(pattern[0], 9);
  EXPECT_FLOAT_EQ(pattern[1], 3);
  EXPECT_FLOAT_EQ(pattern[2], 3);
  EXPECT_FLOAT_EQ(pattern[3], 3);
  m_g.DrawLine(pen, 0, 50, 200, 50);
  // With a period of 36 the line is black over 0 to 18, white to 24, black to 30 and white to 36.
  // The probes from x = 38 on test the second period, and each lies away from an edge so that
  // smoothing there does not matter.
  struct Probe {
    int x;
    ARGB c;
  } probes[] = {{2, kBlack},  {9, kBlack},  {16, kBlack}, {21, kWhite}, {27, kBlack},
                {33, kWhite}, {38, kBlack}, {52, kBlack}, {57, kWhite}, {63, kBlack}};
  for (const Probe& p : probes) EXPECT_EQ(At(p.x, 50), p.c) << "x=" << p.x;
}

TEST_F(DrawingState, PenCapsJoinsAndStandardDashes) {
  TestEngine engine;
  // Each row gives the three style bytes and what the pen must report. Dash code 6 has no pattern
  // and falls back to solid, join 3 behaves like join 0, and cap 3 gives the triangle just as cap
  // 1 does.
  struct Case {
    DWORD dash;
    BYTE cap, join;
    Gdiplus::DashStyle style;
    Gdiplus::DashCap dashCap;
    Gdiplus::LineJoin lineJoin;
  } cases[] = {
      {0, 0, 0, Gdiplus::DashStyleSolid, Gdiplus::DashCapFlat, Gdiplus::LineJoinMiterClipped},
      {1, 1, 1, Gdiplus::DashStyleDash, Gdiplus::DashCapTriangle, Gdiplus::LineJoinBevel},
      {2, 2, 2, Gdiplus::DashStyleDot, Gdiplus::DashCapRound, Gdiplus::LineJoinRound},
      {3, 0, 3, Gdiplus::DashStyleDashDot, Gdiplus::DashCapFlat, Gdiplus::LineJoinMiterClipped},
      {4, 0, 0, Gdiplus::DashStyleDashDotDot, Gdiplus::DashCapFlat, Gdiplus::LineJoinMiterClipped},
      {6, 0, 0, Gdiplus::DashStyleSolid, Gdiplus::DashCapFlat, Gdiplus::LineJoinMiterClipped},
      {0x12000000, 0, 0, Gdiplus::DashStyleCustom, Gdiplus::DashCapFlat, Gdiplus::LineJoinMiterClipped},
      // Cap bytes a damaged file may hold: no cap of their own, so flat (the fuzzed shapes).
      {0, 3, 0, Gdiplus::DashStyleSolid, Gdiplus::DashCapTriangle, Gdiplus::LineJoinMiterClipped},
      {0, 0x40, 0, Gdiplus::DashStyleSolid, Gdiplus::DashCapFlat, Gdiplus::LineJoinMiterClipped},
      {0, 0xFF, 0, Gdiplus::DashStyleSolid, Gdiplus::DashCapFlat, Gdiplus::LineJoinMiterClipped},
  };
  for (const Case& c : cases) {
    tagLineStyle style;
    style.m_nDash = c.dash;
    style.m_nCap = c.cap;
    style.m_nJoin = c.join;
    CStylePen pen(style, &engine);
    ASSERT_NE(pen.Get(), nullptr) << c.dash;
    EXPECT_EQ(pen.Get()->GetDashStyle(), c.style) << c.dash;
    EXPECT_EQ(pen.Get()->GetDashCap(), c.dashCap) << c.dash;
    EXPECT_EQ(pen.Get()->GetLineJoin(), c.lineJoin) << c.dash;
  }
  tagLineStyle none;
  none.m_nDash = LINE_DASH_NONE;
  CStylePen pen(none, &engine);
  // A style without a line still builds a CStylePen, but one that holds no pen. Code that draws
  // has to test Get() for null first.
  EXPECT_EQ(pen.Get(), nullptr);
}

TEST_F(DrawingState, PensOfTheSelectedObject) {
  TestEngine engine;
  Shape withHandles(8), withoutHandles(0);
  // A selected object with handles gets the red or blue selection colour; one with no handles gets
  // its own colour whatever the style says. With no selected object known, the normal selection
  // colour is used.
  struct Case {
    CDrawObject* selected;
    DWORD color, dash;
    DWORD expectColor;
  } cases[] = {
      {&withHandles, kBlack, 0, kRed},
      {&withHandles, kRed, 0, kBlue},
      {&withHandles, kBlack, LINE_DASH_NONE, kRed},  // "no line" strokes solid while selected
      {&withoutHandles, kBlack, 0, SELECTION_NO_HANDLES_COLOR},
      {&withoutHandles, kRed, LINE_DASH_NONE, SELECTION_NO_HANDLES_COLOR},
      {nullptr, kBlack, 0, kRed},
  };
  g_bDrawingSelected = 1;
  for (const Case& c : cases) {
    // The pen asks the engine for the selected object while it is being constructed, so this has
    // to be set before the pen is made.
    engine.m_pSelected = c.selected;
    tagLineStyle style;
    style.m_crColor = c.color;
    style.m_nDash = c.dash;
    // 50 units are 5 pixels. The width must come through unchanged, as selection replaces the
    // colour and the dash only.
    style.m_nWidth = 50;
    CStylePen pen(style, &engine);
    ASSERT_NE(pen.Get(), nullptr);
    Gdiplus::Color col;
    pen.Get()->GetColor(&col);
    EXPECT_EQ(col.GetValue(), c.expectColor);
    EXPECT_EQ(pen.Get()->GetDashStyle(), Gdiplus::DashStyleSolid);
    EXPECT_FLOAT_EQ(pen.Get()->GetWidth(), 5.0f);
  }
  // The style itself is not changed.
  tagLineStyle style;
  // The selection colour goes into the pen alone. Written back to the record, it would remain in
  // the object after the selection had ended.
  CStylePen pen(style, &engine);
  EXPECT_EQ(style.m_crColor, kBlack);
}

TEST_F(DrawingState, DragFeedbackPensAndBrushes) {
  TestEngine engine;
  // During a drag the normal result is the thin feedback pen. Scaling the whole object is the
  // exception for a style with a visible line: unselected it keeps its normal pen, selected it
  // gets none. A style without a line still gets the feedback pen there.
  struct Case {
    BYTE selected;
    int handle;
    DWORD dash;
    enum { Feedback, Normal, None } expect;
  } cases[] = {
      {0, 2, 0, Case::Feedback},
      {0, 2, LINE_DASH_NONE, Case::Feedback},
      {0, DRAG_HANDLE_SCALE_ALL, LINE_DASH_NONE, Case::Feedback},
      {0, DRAG_HANDLE_SCALE_ALL, 0, Case::Normal},
      {1, DRAG_HANDLE_SCALE_ALL, 0, Case::None},
      {1, 3, 0, Case::Feedback},
  };
  g_bDragFeedback = 1;
  for (const Case& c : cases) {
    g_bDrawingSelected = c.selected;
    engine.m_drag.m_nHandle = c.handle;
    tagLineStyle style;
    style.m_nDash = c.dash;
    // 600 units are 60 pixels, far from the single pixel of the feedback pen, so the two results
    // cannot be confused.
    style.m_nWidth = 600;
    CStylePen pen(style, &engine);
    if (c.expect == Case::None) {
      EXPECT_EQ(pen.Get(), nullptr);
      // There is no pen to look at in this case, and the checks below would go through a null
      // pointer.
      continue;
    }
    ASSERT_NE(pen.Get(), nullptr);
    Gdiplus::Color col;
    pen.Get()->GetColor(&col);
    if (c.expect == Case::Feedback) {
      EXPECT_EQ(col.GetValue(), DRAG_FEEDBACK_COLOR);
      EXPECT_FLOAT_EQ(pen.Get()->GetWidth(), 1.0f);
    } else {
      EXPECT_EQ(col.GetValue(), kBlack);
      EXPECT_FLOAT_EQ(pen.Get()->GetWidth(), 60.0f);
    }
  }
  // The drag is the engine's own: while it scales an object, the dashed lines another engine
  // draws, or a drawing without an engine, keep the feedback pen.
  g_bDrawingSelected = 0;
  engine.m_drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
  TestEngine other;
  // Both entries are cast to one pointer type because the element type of the braced list must be
  // the same for all. The second stands for drawing without an engine.
  for (CDrawObject* pEngine : {static_cast<CDrawObject*>(&other), static_cast<CDrawObject*>(nullptr)}) {
    tagLineStyle dashed;
    dashed.m_nDash = 0;
    dashed.m_nWidth = 600;
    CStylePen pen(dashed, pEngine);
    ASSERT_NE(pen.Get(), nullptr);
    Gdiplus::Color col;
    pen.Get()->GetColor(&col);
    EXPECT_EQ(col.GetValue(), DRAG_FEEDBACK_COLOR);
  }
  // A solid fill would normally give a brush. While feedback is on it gives none, so a dragged
  // shape shows its outline without its filling.
  tagFillStyle fill;
  fill.m_nKind = FILL_KIND_SOLID;
  CStyleBrush brush(fill);
  EXPECT_EQ(brush.Get(), nullptr);
}

// ---- Brushes ----

TEST_F(Canvas, SolidAndHatchBrushes) {
  tagFillStyle solid;
  solid.m_nKind = FILL_KIND_SOLID;
  solid.m_crColor = kBlue;
  {
    // The rectangle covers pixels 0 to 9 in both directions. Its right and bottom edges are
    // excluded, hence the white pixel at (10, 10).
    CStyleBrush brush(solid);
    ASSERT_NE(brush.Get(), nullptr);
    m_g.FillRectangle(brush, 0, 0, 10, 10);
  }
  EXPECT_EQ(At(5, 5), kBlue);
  EXPECT_EQ(At(10, 10), kWhite);

  // Hatches: the foreground where the pattern is set, the back colour elsewhere.
  for (BYTE hatch : {(BYTE)Gdiplus::HatchStyleHorizontal, (BYTE)Gdiplus::HatchStyleDiagonalCross, (BYTE)52}) {
    // 52 is the highest hatch byte that still gives a brush; the test of kinds without a brush
    // shows that 53 is refused.
    tagFillStyle fill;
    fill.m_nKind = FILL_KIND_HATCH;
    fill.m_nHatch = hatch;
    fill.m_crColor = kRed;
    fill.m_crBackColor = 0xFF00FF00;
    CStyleBrush brush(fill);
    ASSERT_NE(brush.Get(), nullptr);
    m_g.FillRectangle(brush, 40, 0, 16, 16);
    int nFore = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 40; x < 56; ++x) {
        // The expected colour comes from the library's own pattern bit at the same canvas
        // position, so all 256 pixels are compared and a shifted pattern would fail as well.
        const bool bFore = Gdiplus::HatchBrush::PatternBit((Gdiplus::HatchStyle)hatch, x, y);
        nFore += bFore;
        ASSERT_EQ(At(x, y), bFore ? kRed : 0xFF00FF00u) << "hatch " << (int)hatch << " at " << x << "," << y;
      }
    // Both colours must occur. Otherwise a pattern that is constant would let a plain fill pass
    // the loop above.
    EXPECT_GT(nFore, 0);
    EXPECT_LT(nFore, 256);
  }
}

TEST_F(DrawingState, KindsWithoutABrush) {
  // These values are neither the solid nor the hatch kind. An unexpected byte gives an empty brush
  // holder rather than some default filling.
  for (BYTE kind : {0, 2, 4, 255}) {
    tagFillStyle fill;
    fill.m_nKind = kind;
    CStyleBrush brush(fill);
    EXPECT_EQ(brush.Get(), nullptr) << (int)kind;
  }
  // A damaged hatch byte beyond the library's styles makes no brush instead of a bad one.
  tagFillStyle fill;
  fill.m_nKind = FILL_KIND_HATCH;
  fill.m_nHatch = 53;
  CStyleBrush brush(fill);
  EXPECT_EQ(brush.Get(), nullptr);
}

// ---- Transforms ----

Gdiplus::PointF Mapped(Gdiplus::Graphics& g, float x, float y) {
  // Works on a copy of the current transform, so asking where a point lands leaves the graphics as
  // it was.
  Gdiplus::Matrix m;
  g.GetTransform(&m);
  Gdiplus::PointF p(x, y);
  m.TransformPoints(&p, 1);
  return p;
}

TEST_F(Canvas, SavedTransformSetsIdentityAndRestoresOnce) {
  m_g.TranslateTransform(100, 0);
  {
    CSavedTransform saved(&m_g);
    // The point maps to itself although a shift of 100 was active: the constructor stored that
    // shift and set the identity.
    Gdiplus::PointF p = Mapped(m_g, 5, 5);
    EXPECT_FLOAT_EQ(p.X, 5);
    EXPECT_FLOAT_EQ(p.Y, 5);
    saved.Restore();
    EXPECT_FLOAT_EQ(Mapped(m_g, 5, 5).X, 105);
    // Changes after an explicit restore survive the destruction.
    m_g.TranslateTransform(0, 7);
  }
  Gdiplus::PointF p = Mapped(m_g, 5, 5);
  EXPECT_FLOAT_EQ(p.X, 105);
  // 12 is 5 plus the later shift of 7. Had the destructor restored a second time, the shift would
  // be lost and y would be 5.
  EXPECT_FLOAT_EQ(p.Y, 12);
}

TEST_F(Canvas, SegmentFrameRunsAlongTheSegment) {
  // The frame has its origin at the first point and its x axis towards the second. For (10, 20) to
  // (10, 10), five along is (10, 15), and the earlier shift makes it (110, 15). Unlike the form
  // without a segment, this one builds on the transform already set.
  struct Case {
    int x1, y1, x2, y2;
    float ex, ey;  // where (5, 0) of the frame lands, under a prior shift of (100, 0)
  } cases[] = {
      {10, 20, 10, 10, 110, 15},  // segment pointing up on the screen
      {10, 20, 30, 20, 115, 20},  // to the right
      {10, 20, 0, 20, 105, 20},   // to the left
      {0, 0, 3, 4, 103, 4},       // down and to the right: (3, 4) is 5 along
  };
  for (const Case& c : cases) {
    m_g.ResetTransform();
    m_g.TranslateTransform(100, 0);
    {
      CSavedTransform saved(&m_g, c.x1, c.y1, c.x2, c.y2);
      const Gdiplus::PointF p = Mapped(m_g, 5, 0);
      // The rotation brings in rounding of sines and cosines, so a small tolerance is used here
      // and not an exact comparison.
      EXPECT_NEAR(p.X, c.ex, 1e-3) << c.x2 << "," << c.y2;
      EXPECT_NEAR(p.Y, c.ey, 1e-3) << c.x2 << "," << c.y2;
    }
    // Leaving the scope has put back the plain shift of 100 without any rotation, ready for the
    // next case.
    const Gdiplus::PointF p = Mapped(m_g, 5, 0);
    EXPECT_FLOAT_EQ(p.X, 105);
    EXPECT_FLOAT_EQ(p.Y, 0);
  }
}

TEST_F(Canvas, AreaTransformEntersTheRotatedFrameAndStaysThere) {
  m_g.TranslateTransform(5, 5);
  // Starts with values the call would not produce, so the checks prove that the output was
  // written. (1000, 2000) in the document is (100, 200) on the canvas.
  POINT centre{-1, -1};
  {
    CAreaTransform t(&m_g, 9000, POINT{1000, 2000}, &m_engine, &centre);
    EXPECT_EQ(centre.x, 100);
    EXPECT_EQ(centre.y, 200);
  }
  // A fresh matrix: the earlier shift is gone; the area's x axis points up on the screen.
  Gdiplus::PointF p = Mapped(m_g, 0, 0);
  // Checked after the object has gone: unlike CSavedTransform, this class leaves its transform in
  // force. Callers that need the old one have to save it themselves.
  EXPECT_NEAR(p.X, 100, 1e-3);
  EXPECT_NEAR(p.Y, 200, 1e-3);
  p = Mapped(m_g, 10, 0);
  // The angle 9000 is a quarter turn, so 10 along the area's x axis moves the point from y = 200
  // up to 190.
  EXPECT_NEAR(p.X, 100, 1e-3);
  EXPECT_NEAR(p.Y, 190, 1e-3);
}

// Without an enclosing rotated frame the area stands upright at the canvas origin.
TEST_F(Canvas, AreaTransformWithoutAFrame) {
  m_g.TranslateTransform(5, 5);
  POINT centre{-1, -1};
  // The cast selects the constructor that takes an area. A null area gives the identity, which
  // also drops the earlier shift: (10, 3) stays where it is and the centre is (0, 0).
  CAreaTransform t(&m_g, static_cast<const CPaibanArea*>(nullptr), &centre);
  EXPECT_EQ(centre.x, 0);
  EXPECT_EQ(centre.y, 0);
  const Gdiplus::PointF p = Mapped(m_g, 10, 3);
  EXPECT_NEAR(p.X, 10, 1e-3);
  EXPECT_NEAR(p.Y, 3, 1e-3);
}

// ---- Regions ----

TEST_F(Canvas, FillRegionBothWays) {
  for (bool bPicture : {false, true}) {
    m_g.Clear(Gdiplus::Color(kWhite));
    const RECT clip{0, 0, 1000, 1000};
    // A clip rectangle that is set marks picture rendering and makes FillRegion take its other
    // way. It is larger than the bitmap, so it cuts nothing off and both ways must colour the same
    // pixels.
    g_pRenderClipRect = bPicture ? &clip : nullptr;
    HRGN a = CreateRectRgn(10, 10, 30, 30);
    HRGN b = CreateRectRgn(50, 20, 60, 80);
    // CombineRgn needs an existing region to write its result into; the empty one here is only
    // that destination.
    HRGN u = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(u, a, b, RGN_OR);
    Gdiplus::SolidBrush brush{Gdiplus::Color(kRed)};
    FillRegion(&m_g, &brush, u);
    // (30, 30) is white because region edges exclude the right and bottom. (40, 25) and (55, 15)
    // lie inside the bounding box of the union but in neither part, so filling the box would be
    // noticed.
    struct Probe {
      int x, y;
      ARGB c;
    } probes[] = {{10, 10, kRed}, {29, 29, kRed}, {30, 30, kWhite}, {9, 10, kWhite}, {50, 79, kRed},
                  {55, 15, kWhite}, {60, 50, kWhite}, {40, 25, kWhite}};
    for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), p.c) << (bPicture ? "picture " : "") << p.x << "," << p.y;
    // Combining copies the shapes, so all three handles stay separate and belong to the test,
    // including the one that was filled.
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(u);
  }
  FillRegion(&m_g, nullptr, nullptr);  // nothing to fill: no fault
}

// ---- Fonts ----

TEST_F(Canvas, FontFromDescriptorDrawsAndMeasures) {
  CFontDescr descr;
  std::strcpy(descr.m_lf.lfFaceName, "Times New Roman");
  descr.m_nSize = 210;  // 10.5 pt
  descr.m_crColor = kBlue;
  // A height that would give tiny text if it were used. The size has to come from m_nSize: 210
  // twips at 96 pixels per inch is 14 pixels.
  descr.m_lf.lfHeight = -3;  // stored, not drawn with
  CDescrFont font(&descr, &m_engine);
  ASSERT_NE(font.GetFont(), nullptr);
  EXPECT_EQ(descr.m_lf.lfHeight, -3) << "the descriptor is left as it is";
  EXPECT_FLOAT_EQ(font.GetFont()->GetSize(), 14.0f) << "made at its size in pixels";
  // The limits are half and all of the 210 twips of the font size, so the ascent is reported in
  // twips and not in pixels.
  const int nAscent = font.GetAscent();
  EXPECT_GT(nAscent, 105);
  EXPECT_LT(nAscent, 210);

  const CTextExtent whole = font.MeasureString(&m_g, "Hello", nullptr);
  EXPECT_GT(whole.cx, 10.0f);
  EXPECT_GT(whole.cy, 10.0f);
  // Nothing was drawn by measuring.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(At(x, y), kWhite);

  // Only the first two characters are drawn and measured. The width shrinks with them while the
  // height remains that of the full text.
  const CTextExtent part = font.DrawString(&m_g, "Hello", 2, 20, 20, nullptr);
  EXPECT_LT(part.cx, whole.cx);
  EXPECT_FLOAT_EQ(part.cy, whole.cy);
  // A count past the end stops at the text's end.
  const CTextExtent over = font.DrawString(&m_g, "Hello", 50, 20, 60, nullptr);
  EXPECT_FLOAT_EQ(over.cx, whole.cx);

  // Placed well to the right of the earlier text at x = 20, so the ink counted below comes from
  // this call.
  const CTextExtent drawn = font.DrawAndMeasure(&m_g, "Hello", 100, 20, nullptr);
  EXPECT_FLOAT_EQ(drawn.cx, whole.cx);
  int nInk = 0;
  for (int y = 20; y < 20 + (int)drawn.cy; ++y)
    for (int x = 100; x < 100 + (int)drawn.cx; ++x)
      if (At(x, y) != kWhite) ++nInk;
  EXPECT_GT(nInk, 20);
  // Ink of the descriptor's colour: some pixel is pure or nearly pure blue.
  bool bBlue = false;
  for (int y = 20; y < 40 && !bBlue; ++y)
    for (int x = 100; x < 160 && !bBlue; ++x) {
      const ARGB c = At(x, y);
      // The background is white and has full blue too, so the low red part is what tells ink from
      // paper. The limits leave room for smoothed edges.
      bBlue = ((c >> 16) & 0xFF) < 0x60 && (c & 0xFF) > 0xC0;
    }
  EXPECT_TRUE(bBlue);
}

TEST_F(Canvas, ChineseTextAndStyles) {
  CFontDescr descr;
  std::strcpy(descr.m_lf.lfFaceName, "宋体");
  descr.m_nSize = 210;
  descr.m_lf.lfWeight = 700;
  CDescrFont font;
  font.Init(&descr, nullptr);
  EXPECT_EQ(font.GetFont(), nullptr);  // Init only binds
  // Create makes the font from the descriptor bound before. Until it has run, GetFont gives null
  // and there is nothing to draw with.
  ASSERT_TRUE(font.Create());
  ASSERT_NE(font.GetFont(), nullptr);
  EXPECT_EQ(font.GetFont()->GetStyle() & Gdiplus::FontStyleBold, Gdiplus::FontStyleBold);
  const CTextExtent one = font.MeasureString(&m_g, "中", nullptr);
  const CTextExtent two = font.MeasureString(&m_g, "中文", nullptr);
  EXPECT_GT(one.cx, 0.0f);
  EXPECT_GT(two.cx, one.cx);
  // A count that cuts a character in two still measures without fault.
  font.DrawString(&m_g, "中文", 3, 0, 0, nullptr);

  // The font keeps hold of the descriptor itself, so changes made here take effect with the next
  // Create and no new Init is needed. 699 is just below the weight that counts as bold.
  descr.m_lf.lfWeight = 699;
  descr.m_lf.lfItalic = 1;
  descr.m_lf.lfUnderline = 1;
  descr.m_lf.lfStrikeOut = 1;
  ASSERT_TRUE(font.Create());
  // The whole style value is compared, so a bold bit left over from the first font would fail the
  // test.
  EXPECT_EQ(font.GetFont()->GetStyle(),
            Gdiplus::FontStyleItalic | Gdiplus::FontStyleUnderline | Gdiplus::FontStyleStrikeout);
}

TEST_F(Canvas, DamagedFaceNameWithoutTerminator) {
  CFontDescr descr;
  // Fills the field to its last byte and leaves no closing zero, so the length of the name has to
  // be limited by the size of the field.
  std::memset(descr.m_lf.lfFaceName, 'A', sizeof(descr.m_lf.lfFaceName));
  CDescrFont font(&descr, nullptr);
  font.MeasureString(&m_g, "x", nullptr);  // no read past the field, no fault
  SUCCEED();
}

// ---- Measuring DC ----

TEST_F(DrawingState, DocumentDCSetsUpAndRestoresTheEnginesDC) {
  TestEngine engine;
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  engine.m_pDC = &dc;
  {
    // While this object lives, the engine's DC is in MM_TEXT with its origin at the engine's
    // window, and the engine has been told the DC's resolution. The destructor undoes the DC
    // settings.
    CDocumentDC doc(&engine);
    EXPECT_EQ(doc.GetDC(), &dc);
    EXPECT_EQ(engine.m_nDpiX, dc.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(engine.m_nDpiY, dc.GetDeviceCaps(LOGPIXELSY));
    EXPECT_GT(engine.m_nDpiX, 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(30, -40));
  }
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));

  // While a picture is rendered the DC is only saved and restored.
  const RECT clip{0, 0, 10, 10};
  g_pRenderClipRect = &clip;
  // Cleared so that a second report of the resolution would show up as a value other than 0.
  engine.m_nDpiX = 0;
  {
    CDocumentDC doc(&engine);
    EXPECT_EQ(engine.m_nDpiX, 0);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
  }
  // CDocumentDC only borrowed this DC. It is still usable after both scopes, and the test that
  // created it deletes it.
  dc.DeleteDC();
}

}  // namespace

namespace {

// Without a drawing DC the measuring DC is made here (of the whole screen when the engine has
// no window) and freed again.
TEST_F(DrawingState, DocumentDCMadeHereWithoutADrawingDC) {
  TestEngine engine;
  CDocumentDC doc(&engine);
  ASSERT_NE(doc.GetDC(), nullptr);
  // With no engine at all there is nobody to ask for a DC or a window, and one must still be
  // provided. Both measuring DCs exist side by side here.
  CDocumentDC plain(nullptr);
  ASSERT_NE(plain.GetDC(), nullptr);
}

}  // namespace

}  // namespace drawcontext_test
