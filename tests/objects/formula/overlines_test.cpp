// Over and under marks: sizes, slot places and baselines of every kind at two font sizes,
// the mark boxes shrunk at large zooms, the arc from flat to a half circle, files reopening
// unchanged, and the marks' ink above or below the slot.
#include "tests/objects/formula/formula_testdoc.h"

#include <cmath>

#include "objects/formula/overlines.h"
#include "platform/gdi/gdiplus.h"

namespace overlines_test {

using namespace formulatest;

namespace {

struct MarkKind {
  LONG id;
  int top, bottom;
};

const MarkKind kMarks[] = {{1600, 0, 0},   {1601, 100, 0}, {1602, 100, 0}, {1603, 0, 100},
                           {1604, 0, 100}, {1610, 106, 0}, {1621, 150, 0}, {1622, 150, 0},
                           {1623, 150, 0}, {1631, 0, 150}, {1632, 0, 150}, {1633, 0, 150}};

void ExpectMarkLayout(const CDrawObject_Formula* f, const MarkKind& k, const std::string& what) {
  const CPaibanArea* s = f->GetSlot(0);
  ASSERT_NE(nullptr, s) << what;
  EXPECT_EQ(FORMULA_CHAR_AREA_TYPE_ID, s->GetObjectType()) << what;
  EXPECT_EQ(s->m_nWidth, f->m_nWidth) << what;
  EXPECT_EQ(k.top + s->m_nHeight + k.bottom, f->m_nHeight) << what;
  EXPECT_EQ(0, s->m_x - f->m_x) << what;
  EXPECT_EQ(k.top, s->m_y - f->m_y) << what;
  int nKind = 0;
  EXPECT_EQ(s->GetLineAscent(0) + k.top, f->GetBaseline(&nKind)) << what;
  EXPECT_EQ(3, nKind) << what;
}

TEST_F(FormulaTest, EveryMarkSitsInItsMarginAtTwoSizes) {
  for (WORD nFont : {FONT_12, FONT_24}) {
    for (const MarkKind& k : kMarks) {
      m_e = MakeDocument();
      E().GetTyping().SetTypingFont(nFont);
      CDrawObject_Formula* f = Insert(E(), k.id);
      ASSERT_NE(nullptr, f) << k.id;
      const std::string what = std::to_string(k.id) + " at font " + std::to_string(nFont);
      ExpectMarkLayout(f, k, what + " empty");
      if (nFont == FONT_12) {
        EXPECT_EQ(211, f->m_nWidth) << what << ": half the font height";
      }
      Type(E(), "AB");
      ExpectMarkLayout(f, k, what + " typed");
      CheckTemplates(m_e.get());
    }
  }
}

TEST(FormulaMarks, BoxesTallerThan25PixelsLose12AtTopAndBottom) {
  const struct {
    CRect in, out;
  } cases[] = {
      {CRect(0, 0, 50, 25), CRect(0, 0, 50, 25)},
      {CRect(0, 10, 50, 36), CRect(0, 22, 50, 24)},
      {CRect(3, 100, 90, 156), CRect(3, 112, 90, 144)},
      {CRect(0, 0, 50, 5), CRect(0, 0, 50, 5)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, ShrinkMarkBox(c.in)) << c.in.Height();
}

TEST(FormulaMarks, TheArcIsFlatOverAWideSlotAndNearlyAHalfCircleOverANarrowOne) {
  tagMarkArc arc;
  // Wide: a large circle, a short sweep about the top.
  ASSERT_TRUE(ComputeMarkArc(0, 0, 400, 6, arc));
  EXPECT_LT(arc.sweep, 10.0);
  EXPECT_GT(arc.side, 5000.0);
  EXPECT_NEAR(270.0, arc.start + arc.sweep / 2, 1e-9) << "centred on the top";
  // Narrow: the chord as wide as twice the height gives a half circle.
  ASSERT_TRUE(ComputeMarkArc(10, 0, 22, 6, arc));
  EXPECT_NEAR(180.0, arc.sweep, 1e-9);
  EXPECT_NEAR(12.0, arc.side, 1e-9);
  EXPECT_NEAR(10.0, arc.x, 1e-9);
  EXPECT_NEAR(160.0, (ComputeMarkArc(0, 0, 14, 6, arc), arc.sweep), 5.0) << "nearly a half circle";
  // The arc ends at the box's lower corners: the chord at the circle's bottom ends.
  ASSERT_TRUE(ComputeMarkArc(0, 0, 100, 10, arc));
  const double R = arc.side / 2;
  const double cx = arc.x + R;
  const double cy = arc.y + R;
  const double a = arc.start * 3.14159265358979323846 / 180;
  EXPECT_NEAR(0.0, cx + R * std::cos(a), 0.5);
  EXPECT_NEAR(10.0, cy + R * std::sin(a), 0.5);
  EXPECT_FALSE(ComputeMarkArc(0, 5, 10, 5, arc));
  EXPECT_FALSE(ComputeMarkArc(5, 0, 5, 5, arc));
}

// An over-arrow that keeps the box it was given.
class CRecordingArrow : public CDrawObject_Formula_Line_TopArrowR {
 public:
  void DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int l, int t, int r,
                   int b) override {
    m_rcBox.SetRect(l, t, r, b);
    CDrawObject_Formula_Line_TopArrowR::DrawTopMark(pGraphics, pPen, pBrush, l, t, r, b);
  }
  CRect m_rcBox;
};

TEST_F(FormulaTest, AtALargeZoomTheArrowsBoxLoses12PixelsAtTopAndBottom) {
  auto* p = new CRecordingArrow;
  p->m_pParent = &E();
  int nSize = 240;
  ASSERT_TRUE(p->InitAfterInsert(&nSize));
  p->Remeasure();
  ASSERT_TRUE(E().InsertObjectAtCaret(p));
  for (double dZoom : {1.0, 6.0}) {
    E().SetZoom(dZoom);
    Gdiplus::Bitmap bmp(64, 64);
    Gdiplus::Graphics g(&bmp);
    p->Draw(&g, 0);
    CRect rc;
    p->GetRect(rc);
    const CPoint a = p->DocToCanvas(rc.left, rc.top);
    const CPoint b = p->DocToCanvas(rc.right, rc.top + 150);
    const int h = b.y - a.y;
    if (dZoom == 1.0) {
      ASSERT_LE(h, 25);
      EXPECT_EQ(CRect(a.x, a.y, b.x, b.y), p->m_rcBox);
    } else {
      ASSERT_GT(h, 25);
      EXPECT_EQ(CRect(a.x, a.y + 12, b.x, b.y - 12), p->m_rcBox) << "heads 24 pixels lower than the margin";
    }
  }
}

TEST_F(FormulaTest, DocumentsWithEveryMarkReopenUnchanged) {
  for (const MarkKind& k : kMarks) {
    ASSERT_NE(nullptr, Insert(E(), k.id)) << k.id;
    Type(E(), "AB");
    E().SetCurrentArea(&E());
  }
  ExpectReopensUnchanged(E(), "every-mark.svf");
}

TEST_F(TemplateBodyTest, MarkBodiesWithTheWrongSlotsAreRefused) {
  CDrawObject_Formula* bar = Insert(E(), 1601);
  ASSERT_NE(nullptr, bar);
  E().SetCurrentArea(&E());
  CDrawObject_Formula* paren = Insert(E(), 1202);
  ASSERT_NE(nullptr, paren);
  E().SetCurrentArea(&E());
  CDrawObject_Formula* frac = Insert(E(), 1001);
  ASSERT_NE(nullptr, frac);
  EXPECT_EQ(0, LoadCause(1633, SaveBody(bar)));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1610, SaveBody(paren))) << "a multi-line slot";
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1601, SaveBody(frac))) << "two slots";
}

// A bar and an arrow over, a bar and an arrow under: the mark's ink lies in its margin, on
// its side of the slot, and the arrows' heads are filled.
TEST(FormulaPicture, MarksStandInTheirMargins) {
  HeadlessInit();
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                            nullptr));
  auto e = MakeDocument(&view, 700, 500);
  view.m_pEngine = e.get();
  std::vector<CDrawObject_Formula*> all;
  for (LONG id : {1601L, 1622L, 1610L, 1603L, 1633L}) {
    CDrawObject_Formula* f = Insert(*e, id);
    ASSERT_NE(nullptr, f) << id;
    Type(*e, "ABC");
    all.push_back(f);
    e->SetCurrentArea(e.get());
    e->m_nCaret = e->GetTextLength() - 1;
  }
  e->UpdateCaret();
  const CInk ink{view.GetSafeHwnd()};
  for (int nZoom : {100, 200}) {
    SCOPED_TRACE(testing::Message() << nZoom << " %");
    e->SetZoom(nZoom / 100.0);
    view.Invalidate(FALSE);
    view.UpdateWindow();
    const std::string path = TempPath(("marks_" + std::to_string(nZoom) + ".png").c_str());
    EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), path.c_str()));
    for (CDrawObject_Formula* f : all) {
      auto* line = dynamic_cast<CDrawObject_Formula_Line_Null*>(f);
      const CRect rc = CanvasRect(*e, f);
      const CRect rcSlot = CanvasRect(*e, f->GetSlot(0));
      const bool bTop = line->GetTopMargin() > 0;
      // Ink across the margin's width on the mark's side.
      const CRect margin = bTop ? CRect(rc.left, rc.top, rc.right, rcSlot.top + 1)
                                : CRect(rc.left, rcSlot.bottom - 1, rc.right, rc.bottom + 1);
      EXPECT_GE(ink.Count(margin), rc.Width() * 3 / 4) << f->GetObjectType();
      // Nothing beyond the template on that side.
      const CRect beyond = bTop ? CRect(rc.left, rc.top - 8, rc.right, rc.top - 1)
                                : CRect(rc.left, rc.bottom + 2, rc.right, rc.bottom + 8);
      EXPECT_EQ(0, ink.Count(beyond)) << f->GetObjectType();
    }
    // The arrow heads are filled: the column a few pixels in from the right end of the
    // over-arrow has more ink than the shaft alone.
    const CRect rcArrow = CanvasRect(*e, all[1]);
    const CRect rcSlot = CanvasRect(*e, all[1]->GetSlot(0));
    const int x = rcArrow.right - 3;
    EXPECT_GE(ink.Count(CRect(x, rcArrow.top, x + 1, rcSlot.top)), 2);
  }
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace

}  // namespace overlines_test
