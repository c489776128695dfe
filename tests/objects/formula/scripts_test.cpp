// Scripts: the vertical labels centred in the widest slot, side scripts with their own base
// overlapping it by 40 % and 60 %, left scripts right-aligned against the base, attached
// scripts taking the height and ascent of their neighbour in the text, label slots taking
// typing as typed, and files reopening unchanged.
#include "tests/objects/formula/formula_testdoc.h"

#include <algorithm>

#include "objects/formula/fraction.h"
#include "objects/formula/scripts.h"

namespace scripts_test {

using namespace formulatest;

namespace {

// The slot set depends on the id: 1301 has a base and an upper label, 1302 a base and a lower one,
// 1303 all three. ExpectVerticalLayout picks its slots by these numbers.
const LONG kVertical[] = {1301, 1302, 1303};
// 1310 is not in the list. The kinds from 1311 on own no base slot and take their base size from a
// neighbour in the text.
const LONG kSide[] = {1304, 1305, 1306, 1307, 1308, 1309, 1311, 1312, 1313, 1314, 1315, 1316};

// A slot that a kind lacks is passed as null and measures 0, so the layout checks can take the
// widest slot or add up heights without asking which slots exist.
int W(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nWidth) : 0; }
int H(const CPaibanArea* p) { return p != nullptr ? static_cast<int>(p->m_nHeight) : 0; }

// Offset of a slot from its template's top-left.
CPoint Offset(const CDrawObject_Formula* f, const CPaibanArea* p) { return CPoint(p->m_x - f->m_x, p->m_y - f->m_y); }

// Recomputes the expected layout from the slots' own sizes and compares it with the size, offsets
// and baseline the template reports. It holds for empty and filled slots alike.
void ExpectVerticalLayout(const CDrawObject_Formula* f, const std::string& what) {
  const CPaibanArea* b = f->GetSlot(0);
  // Slot 0 is the base and the upper label comes before the lower one. With no upper label in
  // 1302, the lower label moves up to slot 1; in 1303 it is slot 2.
  const CPaibanArea* u = f->GetObjectType() == 1302 ? nullptr : f->GetSlot(1);
  const CPaibanArea* d = f->GetObjectType() == 1301 ? nullptr : f->GetSlot(f->GetObjectType() == 1302 ? 1 : 2);
  const int wide = std::max({W(b), W(u), W(d)});
  EXPECT_EQ(wide, f->m_nWidth) << what;
  EXPECT_EQ(H(b) + H(u) + H(d), f->m_nHeight) << what;
  for (int i = 0; i < f->GetSlotCount(); ++i) {
    EXPECT_TRUE(f->IsCharSlot(i)) << what;
    // The halving is an integer division, so an odd remainder leaves the extra unit on the right:
    // a slot 50 wide in a template 101 wide starts at 51 / 2 = 25.
    EXPECT_EQ((wide - W(f->GetSlot(i))) / 2, Offset(f, f->GetSlot(i)).x) << what << " slot " << i;
  }
  if (u != nullptr) {
    EXPECT_EQ(0, Offset(f, u).y) << what;
  }
  // Without an upper label H(u) is 0 and the base must start at the very top.
  EXPECT_EQ(H(u), Offset(f, b).y) << what;
  if (d != nullptr) {
    EXPECT_EQ(H(u) + H(b), Offset(f, d).y) << what;
  }
  int nKind = 0;
  // The baseline is that of the base's first line, pushed down by the upper label; the lower label
  // has no influence on it.
  EXPECT_EQ(b->GetLineAscent(0) + H(u), f->GetBaseline(&nKind)) << what;
  EXPECT_EQ(3, nKind) << what;
}

// The side-script layout, from the slots, the base height and ascent and the kind's flags.
void ExpectSideLayout(const CDrawObject_Formula_Label_LR* f, const std::string& what) {
  // The base is null for the attached kinds. The first script is the upper one if the kind has
  // one, otherwise the lower one; the second exists only beside an upper script.
  const CPaibanArea* b = f->GetBaseSlot();
  const CPaibanArea* s1 = f->GetFirstScript();
  const CPaibanArea* s2 = f->GetSecondScript();
  int a = 0;
  // Gives the height and ascent to build on whether the base is an own slot or a neighbour in the
  // text, so the sums below serve both sorts.
  const int h = f->GetBaseHeight(&a);
  // Each overlap is cut to a whole unit by itself. For a height of 423 the upper one is 16920 /
  // 100 = 169 and the lower one 25380 / 100 = 253, together one less than the height.
  const int up = f->HasUpperScript() ? h * 40 / 100 : 0;
  const int dn = f->HasLowerScript() ? h * 60 / 100 : 0;
  const int k = std::max(W(s1), W(s2));
  EXPECT_EQ(W(b) + k, f->m_nWidth) << what;
  // Each overlap is counted once in the base and once in the script, hence the subtraction. With a
  // base of 480 and both scripts, 192 + 288 cancel the base and leave just the two script heights.
  EXPECT_EQ(h + H(s1) + H(s2) - up - dn, f->m_nHeight) << what;
  // Everything relative to the base's top.
  const int nBaseTop = f->HasUpperScript() ? H(s1) - up : 0;
  if (b != nullptr) {
    EXPECT_EQ(h, H(b)) << what;
    EXPECT_EQ(nBaseTop, Offset(f, b).y) << what;
    EXPECT_EQ(f->IsLeftScript() ? k : 0, Offset(f, b).x) << what;
  }
  // An attached right script has no base slot, so W(b) is 0 and it starts at the template's left
  // edge.
  const int xScripts = f->IsLeftScript() ? k : W(b);
  for (const CPaibanArea* s : {s1, s2}) {
    if (s == nullptr) continue;
    // Left scripts end where the base begins; right scripts begin where it ends.
    if (f->IsLeftScript())
      EXPECT_EQ(xScripts, Offset(f, s).x + W(s)) << what;
    else
      EXPECT_EQ(xScripts, Offset(f, s).x) << what;
  }
  if (f->HasUpperScript()) {
    EXPECT_EQ(0, Offset(f, s1).y) << what;
    // The superscript's bottom edge, measured down from the base's top, must equal the upper
    // overlap.
    EXPECT_EQ(up, Offset(f, s1).y + H(s1) - nBaseTop) << what << ": the superscript overlaps the base";
  }
  // A lone lower script is the first script; beside an upper one it is the second. For a kind with
  // just an upper script this ends up null and the check is skipped.
  const CPaibanArea* sub = f->HasUpperScript() ? s2 : s1;
  if (sub != nullptr) {
    EXPECT_EQ(dn, nBaseTop + h - Offset(f, sub).y) << what << ": the subscript overlaps the base";
  }
  int nKind = 0;
  EXPECT_EQ(nBaseTop + a, f->GetBaseline(&nKind)) << what;
  EXPECT_EQ(3, nKind) << what;
}

TEST_F(FormulaTest, VerticalLabelsCentreEverySlotInTheWidest) {
  for (WORD nFont : {FONT_12, FONT_24}) {
    for (LONG id : kVertical) {
      m_e = MakeDocument();
      E().GetTyping().SetTypingFont(nFont);
      CDrawObject_Formula* f = Insert(E(), id);
      ASSERT_NE(nullptr, f) << id;
      const std::string what = std::to_string(id) + " at font " + std::to_string(nFont);
      ExpectVerticalLayout(f, what + " empty");
      Type(E(), "x+1");
      Key(E(), VK_RIGHT);
      Type(E(), "n");
      ExpectVerticalLayout(f, what + " base wider");
      Key(E(), VK_LEFT);
      for (int i = 0; i < f->GetSlotCount(); ++i) {
        if (f->GetSlot(i) == E().GetCaret().GetCurArea()) continue;
        E().SetCurrentArea(f->GetSlot(i));
        Type(E(), "abcdefgh");
      }
      ExpectVerticalLayout(f, what + " labels wider");
      CheckTemplates(m_e.get());
    }
  }
}

TEST_F(FormulaTest, SideScriptsOverlapTheirBaseAtTwoSizes) {
  for (WORD nFont : {FONT_12, FONT_24}) {
    for (LONG id : kSide) {
      m_e = MakeDocument();
      // Covers the letters a and b and the paragraph end. The attached kinds read their
      // neighbour's font, so the text must have the tested size before the insertion, and the
      // lines are laid out again to match.
      for (int i = 0; i < 3; ++i) E().m_arrAttr[i] = nFont;
      E().LayoutLines(-1000000, 0);
      // Between a and b, so that an attached kind finds the letter a in front of it.
      E().m_nCaret = 1;
      E().GetTyping().SetTypingFont(nFont);
      auto* f = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), id));
      ASSERT_NE(nullptr, f) << id;
      const std::string what = std::to_string(id) + " at font " + std::to_string(nFont);
      ExpectSideLayout(f, what + " empty");
      for (int i = 0; i < f->GetSlotCount(); ++i) {
        E().SetCurrentArea(f->GetSlot(i));
        // Later slots get longer text, two letters in slot 1 and four in slot 2, so paired scripts
        // differ in width and the wider one has to decide the template's width.
        Type(E(), i == 0 ? "x+1" : std::string(i * 2, 'n'));
      }
      ExpectSideLayout(f, what + " typed");
      CheckTemplates(m_e.get());
    }
  }
}

TEST_F(FormulaTest, ASuperscriptOnA480HighBaseOverlapsItBy192) {
  auto* f = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), 1307));
  ASSERT_NE(nullptr, f);
  // The height is set by hand to get round numbers: 480 * 40 / 100 = 192. Remeasure then places
  // the script from this height; without it the positions would still belong to the old one.
  f->GetBaseSlot()->m_nHeight = 480;
  f->Remeasure();
  const CPaibanArea* b = f->GetBaseSlot();
  const CPaibanArea* s = f->GetFirstScript();
  EXPECT_EQ(192, s->m_y + s->m_nHeight - b->m_y);
  EXPECT_EQ(480 + s->m_nHeight - 192, f->m_nHeight);
  EXPECT_EQ(b->m_x + b->m_nWidth, s->m_x);
}

TEST_F(FormulaTest, TwoRightScriptsMakeTheTemplateAsWideAsTheBaseAndTheWiderScript) {
  auto* f = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), 1309));
  ASSERT_NE(nullptr, f);
  Type(E(), "x");
  Key(E(), VK_RIGHT);
  Type(E(), "2");
  Key(E(), VK_RIGHT);
  Type(E(), "i+j+k");
  // Makes sure the second script is the wider one; otherwise the width check below would also pass
  // for a template that looks at the first script alone.
  EXPECT_GT(W(f->GetSecondScript()), W(f->GetFirstScript()));
  EXPECT_EQ(W(f->GetBaseSlot()) + W(f->GetSecondScript()), f->m_nWidth);
}

TEST_F(FormulaTest, LeftScriptsOfDifferentWidthsAreRightAlignedAgainstTheBase) {
  auto* f = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), 1306));
  ASSERT_NE(nullptr, f);
  Type(E(), "C");
  Key(E(), VK_RIGHT);
  Type(E(), "235");
  Key(E(), VK_RIGHT);
  Type(E(), "9");
  const CPaibanArea* b = f->GetBaseSlot();
  const CPaibanArea* up = f->GetFirstScript();
  const CPaibanArea* dn = f->GetSecondScript();
  ASSERT_GT(W(up), W(dn));
  EXPECT_EQ(b->m_x, up->m_x + up->m_nWidth);
  EXPECT_EQ(b->m_x, dn->m_x + dn->m_nWidth);
  // The wider script fills the whole script column and so touches the template's left edge, while
  // the narrower one is indented by the difference.
  EXPECT_EQ(f->m_x, up->m_x);
  RoundTrip(E(), "left-scripts.svf");
}

// The height and ascent of a character's font as an attached script takes them.
void FontSize(CPelmora& e, WORD nFont, int& h, int& a) {
  const CFontDescr* pFont = e.GetFontDescr(nFont);
  h = CDrawObject::TwipsToHimetric(pFont->m_nSize);
  const int nPixels = e.GetFontAscentPixels(*pFont);
  // A negative pixel count means no ascent is available; the full font height then stands in for
  // it.
  a = nPixels >= 0 ? e.PixelsToHimetric(nPixels) : h;
}

TEST_F(FormulaTest, AttachedScriptsTakeTheirNeighboursSize) {
  // After the letter a (12 pt): its font's size and ascent.
  int h12 = 0, a12 = 0, h24 = 0, a24 = 0;
  FontSize(E(), FONT_12, h12, a12);
  FontSize(E(), FONT_24, h24, a24);
  // Pins the helper to a known value, since the later checks compare against its results: 12 pt
  // are 240 twips, and 240 * 2540 / 1440 gives 423 hundredths of a millimetre.
  ASSERT_EQ(423, h12);
  auto* sup = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), 1314));
  ASSERT_NE(nullptr, sup);
  int a = 0;
  EXPECT_EQ(h12, sup->GetBaseHeight(&a));
  EXPECT_EQ(a12, a);
  ExpectSideLayout(sup, "after a letter");
  // A second script right after it skips it and hangs on the same letter.
  E().SetCurrentArea(&E());
  // The text now reads a, superscript, b, so position 2 is right behind the superscript.
  E().m_nCaret = 2;
  auto* sub = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), 1315));
  ASSERT_NE(nullptr, sub);
  EXPECT_EQ(h12, sub->GetBaseHeight(&a));
  EXPECT_EQ(a12, a);
  // After a fraction: the fraction's height and baseline offset.
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  CDrawObject_Formula* frac = Insert(E(), 1001);
  ASSERT_NE(nullptr, frac);
  Type(E(), "1");
  // Insert works in the current area, so the caret must leave the fraction's slot first or the
  // script would land inside the numerator.
  E().SetCurrentArea(&E());
  E().m_nCaret = 1;
  auto* onFrac = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), 1314));
  ASSERT_NE(nullptr, onFrac);
  EXPECT_EQ(frac->m_nHeight, onFrac->GetBaseHeight(&a));
  EXPECT_EQ(frac->GetBaselineOffset(FONT_12), a);
  ExpectSideLayout(onFrac, "after a fraction");
  // The template's baseline meets the fraction's: the scripts stand on the same text line.
  EXPECT_EQ(frac->m_y + frac->GetBaselineOffset(FONT_12), onFrac->m_y + onFrac->GetBaselineOffset(FONT_12));
  RoundTrip(E(), "attached-scripts.svf");
}

TEST_F(FormulaTest, AttachedScriptsAtTheParagraphsStartHangOnWhatFollows) {
  // "ab" with a in 24 pt: scripts at the start attach to it, left or right ones alike.
  E().m_arrAttr[0] = FONT_24;
  E().LayoutLines(-1000000, 0);
  int h24 = 0, a24 = 0;
  FontSize(E(), FONT_24, h24, a24);
  // Both go in at position 0, so 1314 ends up in front of 1312 and must look past it to reach the
  // letter a.
  for (LONG id : {1312L, 1314L}) {
    E().SetCurrentArea(&E());
    E().m_nCaret = 0;
    auto* f = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), id));
    ASSERT_NE(nullptr, f) << id;
    int a = 0;
    EXPECT_EQ(h24, f->GetBaseHeight(&a)) << id;
    EXPECT_EQ(a24, a) << id;
  }
  // A right script after them scans back over both and starts again forward.
  E().SetCurrentArea(&E());
  E().m_nCaret = 2;
  auto* f = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(E(), 1315));
  ASSERT_NE(nullptr, f);
  ASSERT_EQ(2, E().FindObjectPosition(f));
  int a = 0;
  EXPECT_EQ(h24, f->GetBaseHeight(&a));
  EXPECT_EQ(a24, a);
}

TEST_F(FormulaTest, LabelSlotsTakeTypingAsTyped) {
  CDrawObject_Formula* frac = Insert(E(), 1001);
  ASSERT_NE(nullptr, frac);
  Type(E(), "*");
  // The counter-check: the same key in a fraction's slot yields a two-byte character. Without it,
  // the label checks below would also pass if nothing were ever converted.
  EXPECT_EQ(std::string("\xA1\xC1"), frac->GetSlot(0)->m_strText.str().substr(0, 2)) << "a formula slot converts";
  for (LONG id : {1301L, 1307L, 1314L}) {
    E().SetCurrentArea(&E());
    E().m_nCaret = 0;
    CDrawObject_Formula* f = Insert(E(), id);
    ASSERT_NE(nullptr, f) << id;
    EXPECT_FALSE(f->GetSlot(0)->IsMathInput()) << id;
    Type(E(), "*");
    EXPECT_EQ('*', f->GetSlot(0)->m_strText.str()[0]) << id;
  }
}

TEST_F(TemplateBodyTest, ScriptBodiesWithTheWrongSlotsAreRefused) {
  CDrawObject_Formula* up = Insert(E(), 1301);
  ASSERT_NE(nullptr, up);
  // A body with two slots, loaded below under other type ids. Kinds that also have two slots
  // accept it, those with three or one report damage.
  const Bytes two = SaveBody(up);
  EXPECT_EQ(0, LoadCause(1301, two));
  EXPECT_EQ(0, LoadCause(1307, two));
  EXPECT_EQ(0, LoadCause(1313, two)) << "two scripts without a base";
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1303, two));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1309, two));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1314, two));
  E().SetCurrentArea(&E());
  CDrawObject_Formula* paren = Insert(E(), 1202);
  ASSERT_NE(nullptr, paren);
  // The slot's sort counts as well as the number of slots: a script refuses the multi-line slot
  // saved from the parentheses.
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1314, SaveBody(paren))) << "a multi-line slot";
}

TEST_F(FormulaTest, DocumentsWithEveryScriptReopenUnchanged) {
  for (LONG id : kVertical) {
    ASSERT_NE(nullptr, Insert(E(), id)) << id;
    Type(E(), "a");
    E().SetCurrentArea(&E());
  }
  for (LONG id : kSide) {
    ASSERT_NE(nullptr, Insert(E(), id)) << id;
    Type(E(), "2");
    E().SetCurrentArea(&E());
  }
  ExpectReopensUnchanged(E(), "every-script.svf");
}

// A superscript and a subscript on a base, and attached ones on a letter: the ink of each
// script lies above or below the base's middle as its slot says.
TEST(FormulaPicture, ScriptInkStandsAboveAndBelowTheBase) {
  HeadlessInit();
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                            nullptr));
  auto e = MakeDocument(&view, 700, 500);
  view.m_pEngine = e.get();
  auto* f = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(*e, 1309));
  ASSERT_NE(nullptr, f);
  Type(*e, "X");
  Key(*e, VK_RIGHT);
  Type(*e, "2");
  Key(*e, VK_RIGHT);
  Type(*e, "7");
  e->SetCurrentArea(e.get());
  e->m_nCaret = 1;  // after the letter a
  auto* g = dynamic_cast<CDrawObject_Formula_Label_LR*>(Insert(*e, 1316));
  ASSERT_NE(nullptr, g);
  Type(*e, "2");
  Key(*e, VK_RIGHT);
  Type(*e, "7");
  e->SetCurrentArea(e.get());
  e->m_nCaret = e->GetTextLength() - 1;
  const CInk ink{view.GetSafeHwnd()};
  for (int nZoom : {100, 200}) {
    SCOPED_TRACE(testing::Message() << nZoom << " %");
    e->SetZoom(nZoom / 100.0);
    view.Invalidate(FALSE);
    // Paints at once instead of waiting for the message loop, so the picture and the ink counts
    // belong to the zoom just set.
    view.UpdateWindow();
    const std::string path = TempPath(("scripts_" + std::to_string(nZoom) + ".png").c_str());
    EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), path.c_str()));
    // The first and last rows with ink inside a rectangle.
    auto inkRows = [&](const CRect& rc) {
      int nFirst = -1;
      int nLast = -1;
      for (int y = rc.top; y < rc.bottom; ++y) {
        // Tests one pixel row at a time, as a rectangle's bottom edge is exclusive. If no row has
        // ink both results stay -1, which the callers assert against before comparing.
        if (ink.Count(CRect(rc.left, y, rc.right, y + 1)) == 0) continue;
        if (nFirst < 0) nFirst = y;
        nLast = y;
      }
      return std::make_pair(nFirst, nLast);
    };
    for (auto* t : {f, g}) {
      const auto up = inkRows(CanvasRect(*e, t->GetFirstScript()));
      const auto dn = inkRows(CanvasRect(*e, t->GetSecondScript()));
      ASSERT_GE(up.first, 0) << t->GetObjectType();
      ASSERT_GE(dn.first, 0) << t->GetObjectType();
      // The slots can meet but hardly overlap: on a base of 480 the superscript ends 192 below the
      // base's top, and the subscript starts at 480 - 288 = 192.
      EXPECT_LT(up.second, dn.first) << t->GetObjectType();
    }
    // The scripts reach out over the top and under the bottom of the base letter's ink.
    const auto base = inkRows(CanvasRect(*e, f->GetBaseSlot()));
    EXPECT_LT(inkRows(CanvasRect(*e, f->GetFirstScript())).first, base.first);
    EXPECT_GT(inkRows(CanvasRect(*e, f->GetSecondScript())).second, base.second);
    EXPECT_GT(inkRows(CanvasRect(*e, f->GetFirstScript())).second, base.first) << "the superscript overlaps the base";
  }
  // The engine is declared after the view and is destroyed before it, so the view must let go of
  // the pointer first.
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace

}  // namespace scripts_test
