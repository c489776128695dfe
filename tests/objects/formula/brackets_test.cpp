// Brackets and frames: margins of every kind at two font sizes, slot places and baselines,
// the bra-ket on the inline fraction's layout, files reopening unchanged, and the ink of the
// delimiters: a parenthesis spanning its slot's height, a frame with only two sides.
#include "tests/objects/formula/formula_testdoc.h"

#include <algorithm>

#include "objects/formula/brackets.h"

namespace brackets_test {

using namespace formulatest;

namespace {

// What a side's margin is: none, 60, the bracket margin, the narrow bar margin, 100.
enum Margin { M0, M60, MW, MN, M100 };

// One bracket or frame kind with the class of margin on each side. The classes stay symbolic
// because some depend on the slot's font; MarginValue turns them into numbers once the font height
// is known.
struct BracketKind {
  LONG id;
  Margin left, right;
};

// Kinds with a single slot only; 1229 has two and is tested by itself. From 1213 to 1224 the open
// side alternates, right for odd ids and left for even ones. The order matters: the three-line
// test takes the entry for 1203 by its index, 2.
const BracketKind kBrackets[] = {
    {1201, M60, M60}, {1202, MW, MW},  {1203, MW, MW},   {1204, MW, MW},   {1205, MW, MW},   {1206, MN, MN},
    {1207, MW, MW},   {1208, MW, MW},  {1209, MW, MW},   {1210, MW, MW},   {1211, MW, MW},   {1212, MW, MW},
    {1213, MW, M0},   {1214, M0, MW},  {1215, MW, M0},   {1216, M0, MW},   {1217, MW, M0},   {1218, M0, MW},
    {1219, MW, M0},   {1220, M0, MW},  {1221, MW, M0},   {1222, M0, MW},   {1223, MW, M0},   {1224, M0, MW},
    {1225, MW, MW},   {1226, MW, MW},  {1227, MW, MW},   {1228, MW, MW},   {1250, M100, M100}, {1251, M100, M100},
    {1252, M100, M100}, {1253, M100, M100}, {1254, M100, M100},
};

// The margin for a font height, with integer division. At 12 pt the height is 423, so MW is
// max(211, 211) = 211 and MN is max(105, 105) = 105; at 24 pt it is 847, which gives 423 and 211.
int MarginValue(Margin m, int nFont) {
  switch (m) {
    case M0: return 0;
    case M60: return 60;
    case MW: return std::max(211, nFont / 2);
    case MN: return std::max(105, nFont / 4);
    case M100: return 100;
  }
  return -1;
}

// Works out the layout afresh from the slot's present size and font and compares the template with
// it, so it can be called again after each change of the text. The slot's own width and height are
// taken as given; only what the template adds around them is tested.
void ExpectBracketLayout(const CDrawObject_Formula* f, const BracketKind& k, const std::string& what) {
  const CPaibanArea* s = f->GetSlot(0);
  ASSERT_NE(nullptr, s) << what;
  EXPECT_EQ(FORMULA_LINE_AREA_TYPE_ID, s->GetObjectType()) << what;
  const int nFont = s->GetContextFontHeight();
  const int l = MarginValue(k.left, nFont);
  const int r = MarginValue(k.right, nFont);
  // The space above and below is 100 for the frames, ids from 1250, and 60 for the brackets,
  // whatever the font.
  const int v = k.id >= 1250 ? 100 : 60;
  EXPECT_EQ(l + s->m_nWidth + r, f->m_nWidth) << what;
  EXPECT_EQ(v + s->m_nHeight + v, f->m_nHeight) << what;
  EXPECT_EQ(l, s->m_x - f->m_x) << what;
  EXPECT_EQ(v, s->m_y - f->m_y) << what;
  int nKind = 0;
  const int nBase = f->GetBaseline(&nKind);
  // With several lines the baseline is half the template's height and its kind is 1. With one line
  // it is that line's ascent plus the top margin, and its kind is 3.
  if (s->GetLineCount() > 1) {
    EXPECT_EQ(1, nKind) << what;
    EXPECT_EQ(f->m_nHeight / 2, nBase) << what;
  } else {
    EXPECT_EQ(3, nKind) << what;
    EXPECT_EQ(s->GetLineAscent(0) + v, nBase) << what;
  }
}

TEST_F(FormulaTest, EveryBracketAndFrameKeepsItsMarginsAtTwoSizes) {
  for (WORD nFont : {FONT_12, FONT_24}) {
    for (const BracketKind& k : kBrackets) {
      // A new document each time, so that every kind is measured alone and in the font under test.
      m_e = MakeDocument();
      E().GetTyping().SetTypingFont(nFont);
      CDrawObject_Formula* f = Insert(E(), k.id);
      ASSERT_NE(nullptr, f) << k.id;
      const std::string what = std::to_string(k.id) + " at font " + std::to_string(nFont);
      EXPECT_EQ(nFont == FONT_12 ? 423 : 847, f->GetSlot(0)->GetContextFontHeight()) << what;
      // Checked empty and again after typing, because the margins must hold while the slot grows.
      // The insertion leaves the caret in the slot, so the text goes there.
      ExpectBracketLayout(f, k, what + " empty");
      Type(E(), "x+1");
      ExpectBracketLayout(f, k, what + " typed");
      CheckTemplates(m_e.get());
    }
  }
}

TEST_F(FormulaTest, BracketMarginsOfTheExamples) {
  // An empty parenthesis at 12 pt: 211 + 211 + 211 wide.
  CDrawObject_Formula* f = Insert(E(), 1202);
  ASSERT_NE(nullptr, f);
  // The empty slot is itself 211 wide, which makes 633 with the two margins.
  EXPECT_EQ(3 * 211, f->m_nWidth);
  EXPECT_EQ(120 + f->GetSlot(0)->m_nHeight, f->m_nHeight);
  auto* yuan = dynamic_cast<CDrawObject_Formula_Blanket_Yuan*>(f);
  ASSERT_NE(nullptr, yuan);
  // One bar on the left keeps the bracket margin; the pair of bars has the narrow one.
  E().SetCurrentArea(&E());
  // The caret was put back in the main text first; otherwise this template would be nested in the
  // one before.
  auto* shuLeft = dynamic_cast<CDrawObject_Formula_Blanket_Null*>(Insert(E(), 1221));
  E().SetCurrentArea(&E());
  auto* shu = dynamic_cast<CDrawObject_Formula_Blanket_Null*>(Insert(E(), 1206));
  ASSERT_TRUE(shuLeft != nullptr && shu != nullptr);
  EXPECT_EQ(211, shuLeft->GetLeftMargin());
  EXPECT_EQ(0, shuLeft->GetRightMargin());
  EXPECT_EQ(105, shu->GetLeftMargin());
  EXPECT_EQ(105, shu->GetRightMargin());
  // One-sided: the slot reaches the open side.
  E().SetCurrentArea(&E());
  CDrawObject_Formula* left = Insert(E(), 1213);
  ASSERT_NE(nullptr, left);
  // The right margin is 0, so the right edges of slot and template coincide.
  EXPECT_EQ(left->m_x + left->m_nWidth, left->GetSlot(0)->m_x + left->GetSlot(0)->m_nWidth);
  // A 24 pt slot widens the parentheses' margins to 423.
  E().SetCurrentArea(&E());
  E().GetTyping().SetTypingFont(FONT_24);
  auto* big = dynamic_cast<CDrawObject_Formula_Blanket_Null*>(Insert(E(), 1202));
  ASSERT_NE(nullptr, big);
  // Half of 847 is 423, more than the least margin of 211.
  EXPECT_EQ(423, big->GetLeftMargin());
  EXPECT_EQ(423, big->GetRightMargin());
}

TEST_F(FormulaTest, ABracketAroundThreeLinesSitsOnTheMathAxis) {
  CDrawObject_Formula* f = Insert(E(), 1203);
  ASSERT_NE(nullptr, f);
  Type(E(), "a");
  int nKind = 0;
  const int nOne = f->GetBaseline(&nKind);
  EXPECT_EQ(3, nKind);
  EXPECT_EQ(f->GetSlot(0)->GetLineAscent(0) + 60, nOne);
  // Both breaks go into the same slot, so the template keeps one slot, now of three lines, and its
  // baseline rule changes.
  Type(E(), "\rb\rc");
  ASSERT_EQ(3, f->GetSlot(0)->GetLineCount());
  EXPECT_EQ(f->m_nHeight / 2, f->GetBaseline(&nKind));
  EXPECT_EQ(1, nKind);
  // Index 2 is the entry for 1203, the kind inserted above.
  ExpectBracketLayout(f, kBrackets[2], "three lines");
  RoundTrip(E(), "bracket-three-lines.svf");
}

TEST_F(FormulaTest, TheBraKetLaysOutAsTheInlineFraction) {
  for (WORD nFont : {FONT_12, FONT_24}) {
    m_e = MakeDocument();
    E().GetTyping().SetTypingFont(nFont);
    CDrawObject_Formula* f = Insert(E(), 1229);
    ASSERT_NE(nullptr, f);
    Type(E(), "psi");
    // Right at the end of the first slot enters the second.
    Key(E(), VK_RIGHT);
    Type(E(), "phi+1");
    const CPaibanArea* a = f->GetSlot(0);
    const CPaibanArea* b = f->GetSlot(1);
    ASSERT_EQ(FORMULA_LINE_AREA_TYPE_ID, a->GetObjectType());
    ASSERT_EQ(FORMULA_LINE_AREA_TYPE_ID, b->GetObjectType());
    // Half the font height is 211 at 12 pt and 423 at 24 pt, so the limit of 211 gives the same
    // margin at both sizes.
    const int m = std::min({211, a->GetContextFontHeight() / 2, b->GetContextFontHeight() / 2});
    EXPECT_EQ(211, m) << "the smallest of half the font heights and 211";
    // Three equal gaps: before the first slot, between the two, and after the second.
    EXPECT_EQ(a->m_nWidth + b->m_nWidth + 3 * m, f->m_nWidth);
    EXPECT_EQ(std::max(a->m_nHeight, b->m_nHeight), f->m_nHeight);
    EXPECT_EQ(m, a->m_x - f->m_x);
    EXPECT_EQ(a->m_x + a->m_nWidth + m, b->m_x);
    // The slot is centred in the height, which is that of the taller slot.
    EXPECT_EQ((f->m_nHeight - a->m_nHeight) / 2, a->m_y - f->m_y);
    int nKind = 0;
    EXPECT_EQ(std::max(a->GetLineAscent(0), b->GetLineAscent(0)), f->GetBaseline(&nKind));
    EXPECT_EQ(3, nKind);
    CheckTemplates(m_e.get());
  }
}

TEST_F(FormulaTest, DocumentsWithEveryBracketReopenUnchanged) {
  for (const BracketKind& k : kBrackets) {
    CDrawObject_Formula* f = Insert(E(), k.id);
    ASSERT_NE(nullptr, f) << k.id;
    Type(E(), "a");
    // Leaves the slot, so the templates follow one another in the main text instead of nesting.
    E().SetCurrentArea(&E());
  }
  CDrawObject_Formula* f = Insert(E(), 1229);
  ASSERT_NE(nullptr, f);
  Type(E(), "x");
  Key(E(), VK_RIGHT);
  Type(E(), "y");
  E().SetCurrentArea(&E());
  ExpectReopensUnchanged(E(), "every-bracket.svf");
}

TEST_F(TemplateBodyTest, BracketBodiesWithTheWrongSlotsAreRefused) {
  // Three sources of slots: the fraction has one-line slots, the parenthesis has one multi-line
  // slot and the bra-ket has two.
  CDrawObject_Formula* fraction = Insert(E(), 1001);
  ASSERT_NE(nullptr, fraction);
  E().SetCurrentArea(&E());
  CDrawObject_Formula* paren = Insert(E(), 1202);
  ASSERT_NE(nullptr, paren);
  E().SetCurrentArea(&E());
  CDrawObject_Formula* braket = Insert(E(), 1229);
  ASSERT_NE(nullptr, braket);
  // The kind is given to LoadCause separately, so the same bytes can be read back as different
  // kinds.
  const Bytes one = SaveBody(paren);
  const Bytes two = SaveBody(braket);
  EXPECT_EQ(0, LoadCause(1202, one));
  // A frame accepts a parenthesis's body, as both have a single slot of the same type.
  EXPECT_EQ(0, LoadCause(1250, one));
  EXPECT_EQ(0, LoadCause(1229, two));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1229, one)) << "one slot where the bra-ket has two";
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1202, two)) << "two slots where a bracket has one";
  // Here the slot type alone must cause the refusal, where the two checks above vary the count.
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1229, SaveBody(fraction))) << "one-line slots";
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1203, SaveBody(fraction)));
}

// A parenthesis, a square bracket and a frame open on two sides around a slot of three lines,
// drawn at 100 % and 200 %: each delimiter's ink runs the slot's whole height in its margin;
// the frame has ink on its top and right sides only.
TEST(FormulaPicture, BracketInkSpansTheSlotAndFramesDrawTheirSides) {
  HeadlessInit();
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 700, nullptr,
                            nullptr));
  auto e = MakeDocument(&view, 700, 700);
  view.m_pEngine = e.get();
  std::vector<CDrawObject_Formula*> all;
  for (LONG id : {1202L, 1203L, 1252L}) {
    CDrawObject_Formula* f = Insert(*e, id);
    ASSERT_NE(nullptr, f) << id;
    Type(*e, "x\ry\rz");
    // The document owns the templates; these pointers hold only while it lives.
    all.push_back(f);
    e->SetCurrentArea(e.get());
    e->m_nCaret = e->GetTextLength() - 1;
  }
  const CInk ink{view.GetSafeHwnd()};
  for (int nZoom : {100, 200}) {
    SCOPED_TRACE(testing::Message() << nZoom << " %");
    e->SetZoom(nZoom / 100.0);
    // Invalidating and updating paints at once, so the pixels read below belong to the new zoom.
    view.Invalidate(FALSE);
    view.UpdateWindow();
    const std::string path = TempPath(("brackets_" + std::to_string(nZoom) + ".png").c_str());
    EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), path.c_str()));
    // Only the parenthesis and the square bracket; the frame has sides of its own and is checked
    // after the loop.
    for (int n = 0; n < 2; ++n) {
      auto* f = dynamic_cast<CDrawObject_Formula_Blanket_Null*>(all[n]);
      const CRect rc = CanvasRect(*e, f);
      const CRect rcSlot = CanvasRect(*e, f->GetSlot(0));
      // Every row of the slot has ink in the left margin and in the right margin.
      const CRect left(rc.left, 0, rcSlot.left, 0);
      // Only the left and right of these two rectangles are used; the rows come from the loop.
      const CRect right(rcSlot.right, 0, rc.right, 0);
      // Row by row, so that a gap of a single pixel row in a delimiter fails, which a total over
      // the margin would hide.
      for (int y = rcSlot.top; y < rcSlot.bottom; ++y) {
        EXPECT_GT(ink.Count(CRect(left.left, y, left.right, y + 1)), 0) << f->GetObjectType() << " row " << y;
        EXPECT_GT(ink.Count(CRect(right.left, y, right.right, y + 1)), 0) << f->GetObjectType() << " row " << y;
      }
      // Nothing above or below the template (beyond half the pen).
      EXPECT_EQ(0, ink.Count(CRect(left.left, rc.top - 6, left.right, rc.top - 1)));
      // The strip starts 2 pixels below the edge, which leaves room for the pen's own width.
      EXPECT_EQ(0, ink.Count(CRect(left.left, rc.bottom + 2, left.right, rc.bottom + 6)));
    }
    const CRect rc = CanvasRect(*e, all[2]);
    const CRect rcSlot = CanvasRect(*e, all[2]->GetSlot(0));
    // The frame: no left side, no bottom side; a top side and a right side.
    EXPECT_EQ(0, ink.Count(CRect(rc.left, rcSlot.top, rcSlot.left, rcSlot.bottom))) << "left side";
    // A rectangle excludes its bottom row, so one is added to take in the template's lower edge.
    EXPECT_EQ(0, ink.Count(CRect(rcSlot.left, rcSlot.bottom, rcSlot.right, rc.bottom + 1))) << "bottom side";
    // A line one pixel thick across the slot already gives as many inked pixels as the slot is
    // wide.
    EXPECT_GE(ink.Count(CRect(rcSlot.left, rc.top, rcSlot.right, rcSlot.top)), rcSlot.Width()) << "top side";
    EXPECT_GE(ink.Count(CRect(rcSlot.right, rcSlot.top, rc.right, rcSlot.bottom)), rcSlot.Height()) << "right side";
  }
  // Detached while the engine still exists, since the engine is destroyed before the view.
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace

}  // namespace brackets_test
