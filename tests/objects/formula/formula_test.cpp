// Formula templates in a real document: slot set-up, sizes, slot positions and baselines of
// every kind computed from the slots' measured sizes, typing that widens a template and
// relayouts every level up to the text line, a template grown too wide put back and the
// keystroke undone, caret walks between slots, copies keeping their colour, saved documents
// reopening byte for byte, damaged template bodies refused, and reference pictures.
#include "tests/objects/formula/formula_testdoc.h"

#include "objects/formula/radical.h"
#include "tests/support/model/model_invariants.h"

namespace formula_test {

using namespace formulatest;

namespace {

TEST(FormulaHelpers, MaxAndMinOfThreeAndFour) {
  EXPECT_EQ(7, Max3(7, -2, 3));
  EXPECT_EQ(-2, Min3(7, -2, 3));
  EXPECT_EQ(9, Max4(1, 2, 9, 3));
  EXPECT_EQ(-5, Min4(1, -5, 9, 3));
  EXPECT_EQ(4, Max4(4, 4, 4, 4));
}

TEST(FormulaHelpers, RadicalSignWidth) {
  const int cases[][2] = {{250, 175}, {300, 210}, {503, 304}, {800, 375}, {1000, 375}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(c[1], RadicalSignWidth(c[0])) << c[0];
}

// ---- Slot areas ----

TEST_F(FormulaTest, NewSlotsStartInTheSlotFaceAtTheirSize) {
  CDrawObject_Formula* f = Insert(E(), 1001);
  ASSERT_NE(nullptr, f);
  CPaibanArea* pSlot = f->GetSlot(0);
  ASSERT_EQ(FORMULA_CHAR_AREA_TYPE_ID, pSlot->GetObjectType());
  const CFontDescr* pFont = E().GetFontDescr(pSlot->m_arrAttr[0]);
  ASSERT_NE(nullptr, pFont);
  EXPECT_STREQ("Times New Roman", pFont->m_lf.lfFaceName) << "even though the text is 宋体";
  EXPECT_EQ(240, pFont->m_nSize);
  EXPECT_EQ(423, pSlot->GetContextFontHeight());
  EXPECT_EQ(211, pSlot->m_nWidth);
  EXPECT_EQ(pSlot->MeasureLine(0), pSlot->m_nHeight);
  EXPECT_GT(pSlot->GetLineAscent(0), 0);
  EXPECT_LT(pSlot->GetLineAscent(0), pSlot->m_nHeight);
  EXPECT_TRUE(pSlot->IsMathInput());
  EXPECT_EQ(&E(), pSlot->GetParentArea()) << "the template's parent area";

  // A small fraction: both slots at three fifths of 240 twips.
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  CDrawObject_Formula* s = Insert(E(), 1002);
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(144, E().GetFontDescr(s->GetSlot(0)->m_arrAttr[0])->m_nSize);
  EXPECT_EQ(127, s->GetSlot(0)->m_nWidth);
}

TEST_F(FormulaTest, MultiLineSlotsSpaceTheirLinesByHalfTheTemplateGap) {
  CDrawObject_Formula* f = Insert(E(), 1098);
  ASSERT_NE(nullptr, f);
  auto* pSlot = dynamic_cast<CFormulaLinePaibanArea*>(f->GetSlot(1));
  ASSERT_NE(nullptr, pSlot);
  EXPECT_EQ(0, pSlot->GetLineTop(0));
  EXPECT_EQ(pSlot->GetLineHeight(0), pSlot->m_nHeight);
  EXPECT_FALSE(pSlot->ShowsParagraphMark(0));
  // Three lines: 300 between lines, none above the first or below the last.
  pSlot->InsertLine(1, 1, 400, 300);
  pSlot->InsertLine(2, 1, 400, 300);
  int above = -1, prev = -1, below = -1;
  const int expected[][3] = {{0, 0, 150}, {150, 150, 150}, {150, 150, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i][0] + expected[i][2], pSlot->GetLineSpacing(i, &above, &prev, &below)) << i;
    EXPECT_EQ(expected[i][0], above) << i;
    EXPECT_EQ(expected[i][1], prev) << i;
    EXPECT_EQ(expected[i][2], below) << i;
  }
  pSlot->RemoveLines(1, 2);
}

// ---- Sizes, slot positions and baselines of every kind ----

struct Expect {
  int w, h, baseKind, base;
  std::vector<CPoint> slots;  // offsets of the slots from the template's top-left
};

// What the layouts say, from the slots' measured sizes.
Expect Expected(const CDrawObject_Formula* f) {
  Expect x;
  const LONG id = f->GetObjectType();
  auto W = [&](int i) { return (int)f->GetSlot(i)->m_nWidth; };
  auto H = [&](int i) { return (int)f->GetSlot(i)->m_nHeight; };
  auto A = [&](int i) { return f->GetSlot(i)->GetLineAscent(0); };
  if (id == 1100 || id == 1101) {
    x.h = H(0) + 80;
    const int sign = RadicalSignWidth(x.h);
    x.baseKind = 3;
    x.base = A(0) + 80;
    if (id == 1101) {
      x.w = sign + W(0) + 10;
      x.slots = {CPoint(sign, 80)};
    } else {
      x.w = sign / 2 + W(1) + W(0) + 10;
      x.slots = {CPoint(sign / 2 + W(1), 80), CPoint(0, 0)};
    }
    return x;
  }
  const auto* fr = dynamic_cast<const CDrawObject_Formula_Fenshi*>(f);
  const int g = fr->GetBarGap();
  const int pl = fr->GetLeftPad(), pr = fr->GetRightPad();
  if (id == 1003 || id == 1004) {
    x.w = g + W(0) + W(1);
    x.h = g + H(0) + H(1);
    x.baseKind = 1;
    x.base = H(0) + g / 2;
    x.slots = {CPoint(0, 0), CPoint(W(0) + g, H(0) + g)};
    return x;
  }
  if (id == 1005) {
    x.h = std::max(H(0), H(1));
    x.w = g + W(0) + W(1);
    x.baseKind = 3;
    x.base = std::max(A(0), A(1));
    x.slots = {CPoint(0, (x.h - H(0)) / 2), CPoint(W(0) + g, (x.h - H(1)) / 2)};
    return x;
  }
  // Stacked.
  const int n = f->GetSlotCount();
  const bool bUpper = fr->HasUpperSlot();
  int wMax = 0;
  for (int i = 0; i < n; ++i) wMax = std::max(wMax, W(i));
  x.w = wMax + pl + pr;
  x.h = g;
  for (int i = 0; i < n; ++i) x.h += H(i);
  const int upperH = bUpper ? H(0) : 0;
  const bool bBrace = id == 1098 || id == 1099;
  x.baseKind = bBrace ? 3 : 1;
  x.base = upperH + g / 2;
  for (int i = 0; i < n; ++i) {
    const bool bThisUpper = bUpper && i == 0;
    x.slots.push_back(CPoint((pl - pr) / 2 + (x.w - W(i)) / 2, bThisUpper ? 0 : upperH + g));
  }
  return x;
}

void ExpectLayout(const CDrawObject_Formula* f, const std::string& what) {
  const Expect x = Expected(f);
  EXPECT_EQ(x.w, f->m_nWidth) << what;
  EXPECT_EQ(x.h, f->m_nHeight) << what;
  int nKind = 0;
  EXPECT_EQ(x.base, f->GetBaseline(&nKind)) << what;
  EXPECT_EQ(x.baseKind, nKind) << what;
  ASSERT_EQ((int)x.slots.size(), f->GetSlotCount()) << what;
  for (int i = 0; i < f->GetSlotCount(); ++i) {
    EXPECT_EQ(x.slots[i].x, f->GetSlot(i)->m_x - f->m_x) << what << " slot " << i;
    EXPECT_EQ(x.slots[i].y, f->GetSlot(i)->m_y - f->m_y) << what << " slot " << i;
  }
}

const LONG kKinds[] = {1001, 1002, 1003, 1004, 1005, 1081, 1082, 1083, 1084, 1085, 1086, 1087,
                       1088, 1089, 1090, 1091, 1092, 1098, 1099, 1100, 1101};

TEST_F(FormulaTest, EveryKindLaysOutFromItsSlotsEmptyAndAfterTyping) {
  for (WORD nFont : {FONT_12, FONT_24}) {
    for (LONG id : kKinds) {
      m_e = MakeDocument();
      for (int i = 0; i < 3; ++i) E().m_arrAttr[i] = nFont;
      E().LayoutLines(-1000000, 0);
      CDrawObject_Formula* f = Insert(E(), id);
      ASSERT_NE(nullptr, f) << id;
      const std::string what = std::to_string(id) + " at font " + std::to_string(nFont);
      ExpectLayout(f, what + " empty");
      EXPECT_EQ(f->GetSlot(0), E().GetCaret().GetCurArea()) << what;
      Type(E(), "x+1");
      if (f->GetSlotCount() > 1) {
        Key(E(), VK_RIGHT);  // the end of slot 0: on into slot 1
        EXPECT_EQ(f->GetSlot(1), E().GetCaret().GetCurArea()) << what;
        Type(E(), "y");
      }
      ExpectLayout(f, what + " typed");
      EXPECT_GT(f->GetSlot(0)->m_nWidth, f->GetSlot(0)->GetContextFontHeight() / 2) << what;
      CheckTemplates(m_e.get());
    }
  }
}

TEST_F(FormulaTest, TheExamplesOfTheLayouts) {
  CDrawObject_Formula* f = Insert(E(), 1001);
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(491, f->m_nWidth);
  EXPECT_EQ(2 * f->GetSlot(0)->m_nHeight + 150, f->m_nHeight);
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  CDrawObject_Formula* x = Insert(E(), 1003);
  ASSERT_NE(nullptr, x);
  EXPECT_EQ(572, x->m_nWidth);
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  CDrawObject_Formula* b = Insert(E(), 1098);
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(633, b->m_nWidth);
  // A radicand 423 high: 503 high, sign 304 wide.
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  auto* r = dynamic_cast<CDrawObject_Formula_Genshi2*>(Insert(E(), 1101));
  ASSERT_NE(nullptr, r);
  r->GetRadicand()->m_nHeight = 423;
  r->Remeasure();
  EXPECT_EQ(503, r->m_nHeight);
  EXPECT_EQ(304 + r->GetRadicand()->m_nWidth + 10, r->m_nWidth);
  // The index of a new root is half the radicand high and half the sign wide.
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  auto* n = dynamic_cast<CDrawObject_Formula_Genshi*>(Insert(E(), 1100));
  ASSERT_NE(nullptr, n);
  EXPECT_EQ(n->GetRadicand()->m_nHeight / 2, n->GetIndex()->m_nHeight);
}

// ---- Editing ----

TEST_F(FormulaTest, TypingIntoTheNumeratorKeepsTheDenominatorCentred) {
  CDrawObject_Formula* f = Insert(E(), 1001);
  ASSERT_NE(nullptr, f);
  const LONG nWidth = f->m_nWidth;
  Type(E(), "12345");
  EXPECT_GT(f->m_nWidth, nWidth);
  CPaibanArea* pUp = f->GetSlot(0);
  CPaibanArea* pDn = f->GetSlot(1);
  EXPECT_EQ(pUp->m_nWidth + 280, f->m_nWidth);
  EXPECT_EQ(f->m_x + 140, pUp->m_x);
  EXPECT_EQ(f->m_x + (f->m_nWidth - pDn->m_nWidth) / 2, pDn->m_x) << "centred under the bar";
  // The text after the template moved on: the line was laid out again.
  CPoint pt;
  E().PositionToPoint(pt, 2, nullptr, FALSE);
  CRect rc;
  f->GetRect(rc);
  EXPECT_GE(pt.x, rc.right);
  const Bytes a = SaveBytes(E());
  RoundTrip(E(), "typed.svf");
  EXPECT_FALSE(a.empty());
}

TEST_F(FormulaTest, AFractionInARadicandInAnArrowLabelRelaysOutUpToTheLine) {
  CDrawObject_Formula* arrow = Insert(E(), 1083);
  ASSERT_NE(nullptr, arrow);
  CDrawObject_Formula* root = Insert(E(), 1101);
  ASSERT_NE(nullptr, root);
  ASSERT_EQ(arrow->GetSlot(0), root->m_pParent);
  const LONG nArrowH = arrow->m_nHeight;
  const LONG nRootH = root->m_nHeight;
  const LONG nArrowW = arrow->m_nWidth;
  const int nLineHeight = E().GetLineHeight(0);
  CDrawObject_Formula* frac = Insert(E(), 1001);
  ASSERT_NE(nullptr, frac);
  ASSERT_EQ(root->GetSlot(0), frac->m_pParent);
  EXPECT_GT(root->m_nHeight, nRootH) << "the radicand grew taller";
  EXPECT_GT(arrow->m_nHeight, nArrowH) << "and the label with it";
  Type(E(), "1234567");
  EXPECT_GT(arrow->m_nWidth, nArrowW);
  ExpectLayout(arrow, "arrow");
  ExpectLayout(root, "root");
  ExpectLayout(frac, "fraction");
  EXPECT_GT(E().GetLineHeight(0), nLineHeight) << "the text line grew with the arrow";
  CPoint pt;
  E().PositionToPoint(pt, 2, nullptr, FALSE);
  CRect rc;
  arrow->GetRect(rc);
  EXPECT_GE(pt.x, rc.right);
  RoundTrip(E(), "nested.svf");
}

// A first character narrower than the slot's least width leaves the template's size and its
// baseline as they were: the new slot's line already has the ascent a layout gives it (the
// ascent of the end mark's font), the one the line keeps with the character in that font. The
// template stands on its text line by that baseline, as a layout of the whole document would
// place it. (The new slot once took its line's height for its ascent, so the first character
// moved the baseline; only a change of the size laid the text line out again, and a document
// saved then, opened and laid out again saved another y: the random-operation run, seed 9494,
// found it. A template inserted from the palette stood apart from a whole layout of its line
// until its slot was typed into.)
TEST_F(FormulaTest, ANarrowFirstCharacterKeepsTheTemplateOnItsLine) {
  for (LONG id : {1604, 1632, 1201, 1250}) {
    SCOPED_TRACE(id);
    m_e = MakeDocument();
    // Text of 10.5 points, the size of most documents.
    E().GetStyles().Fonts()[FONT_12]->m_nSize = 210;
    E().LayoutLines(-1000000, 0);
    CDrawObject_Formula* f = Insert(E(), id);
    ASSERT_NE(nullptr, f);
    const LONG nWidth = f->m_nWidth;
    const LONG nHeight = f->m_nHeight;
    const int nEmpty = f->GetBaseline(nullptr);
    Type(E(), "i");
    ASSERT_EQ("i\r", f->GetSlot(0)->m_strText.str());
    ASSERT_EQ(nWidth, f->m_nWidth) << "the slot keeps its least width";
    ASSERT_EQ(nHeight, f->m_nHeight);
    ASSERT_EQ(nEmpty, f->GetBaseline(nullptr)) << "the empty slot's line had the ascent its laid-out line has";
    const int nPos = E().FindObjectPosition(f);
    EXPECT_EQ(-f->GetBaselineOffset(E().GetFontIndexAt(nPos)), f->m_y);
    const Bytes typed = SaveBytes(E());
    E().LayoutLines(-1000000, 0);
    EXPECT_TRUE(typed == SaveBytes(E())) << "a layout of the document leaves the template where it stands";
    EXPECT_MODEL_VALID(E());
    RoundTrip(E(), "narrow.svf");
  }
}

TEST_F(FormulaTest, ATemplateTypedWiderThanItsLineKeepsItsSizeAndTheKeystrokeIsUndone) {
  m_e = MakeDocument(nullptr, 200, 600);
  CDrawObject_Formula* f = Insert(E(), 1001);
  ASSERT_NE(nullptr, f);
  const LONG nLine = E().GetLineContentWidth(0);
  ASSERT_GT(nLine, 0);
  std::string typed;
  LONG nWidth = f->m_nWidth;
  LONG nSlot = f->GetSlot(0)->m_nWidth;
  for (int i = 0; i < 400 && f->m_nWidth <= nLine; ++i) {
    nWidth = f->m_nWidth;
    nSlot = f->GetSlot(0)->m_nWidth;
    const std::string before = f->GetSlot(0)->m_strText.str();
    Type(E(), "m");
    if (f->GetSlot(0)->m_strText.str() != before && f->m_nWidth == nWidth) {
      // The keystroke that did not fit: the sizes stayed, the handler of the notice undoes it.
      EXPECT_EQ(nSlot, f->GetSlot(0)->m_nWidth);
      E().UndoLastGroup();
      EXPECT_EQ(before, f->GetSlot(0)->m_strText.str());
      EXPECT_LE(f->m_nWidth, nLine);
      return;
    }
  }
  FAIL() << "the template never reached the line's width";
}

TEST_F(FormulaTest, ArrowKeysWalkFromSlotToSlotAndLeaveTheTemplate) {
  CDrawObject_Formula* f = Insert(E(), 1100);
  ASSERT_NE(nullptr, f);
  ASSERT_EQ(f->GetSlot(0), E().GetCaret().GetCurArea());
  Key(E(), VK_RIGHT);
  EXPECT_EQ(f->GetSlot(1), E().GetCaret().GetCurArea());
  Key(E(), VK_RIGHT);
  EXPECT_EQ(&E(), E().GetCaret().GetCurArea()) << "after the last slot";
  Key(E(), VK_LEFT);
  EXPECT_EQ(f->GetSlot(1), E().GetCaret().GetCurArea()) << "back in from the right: the last slot";
  Key(E(), VK_LEFT);
  EXPECT_EQ(f->GetSlot(0), E().GetCaret().GetCurArea());
  Key(E(), VK_LEFT);
  EXPECT_EQ(&E(), E().GetCaret().GetCurArea()) << "before the first slot";
  // Entering: forward keys land in slot 0, backward keys in the last slot.
  E().SetCurrentArea(&E());
  EXPECT_EQ(f->GetSlot(0), f->GetCaretTargetArea(VK_END, TRUE));
  EXPECT_EQ(f->GetSlot(1), f->GetCaretTargetArea(VK_HOME, TRUE));
  EXPECT_EQ(nullptr, f->GetCaretTargetArea(VK_RIGHT, FALSE)) << "the caret is in no slot";
}

TEST_F(FormulaTest, CopiesKeepTheColourAndUndoOfAColourChangeRestoresIt) {
  CDrawObject_Formula* f = Insert(E(), 1001);
  ASSERT_NE(nullptr, f);
  Type(E(), "ab");
  tagFontAttributeValues v;
  v.crColor = 0xFFFF0000;
  f->ChangeFontAttribute(FONT_ATTR_COLOR, v);
  EXPECT_EQ(0xFFFF0000u, f->m_crColor);
  const CFontDescr* pFont = E().GetFontDescr(f->GetSlot(0)->m_arrAttr[0]);
  ASSERT_NE(nullptr, pFont);
  EXPECT_EQ(0xFFFF0000u, pFont->m_crColor) << "the slots' text takes the colour too";
  std::unique_ptr<CDrawObject> copy(CreateObjectCopy(f));
  ASSERT_NE(nullptr, copy);
  copy->CopyFrom(f);
  auto* c = dynamic_cast<CDrawObject_Formula*>(copy.get());
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(0xFFFF0000u, c->m_crColor);
  EXPECT_TRUE(c->IsEqual(f));
  EXPECT_EQ(c, c->GetSlot(0)->m_pParent);
  EXPECT_NE(f->GetSlot(0), c->GetSlot(0));
}

// ---- Files ----

TEST_F(FormulaTest, DocumentsWithNestedTemplatesOfEveryKindReopenByteForByte) {
  for (LONG id : kKinds) {
    CDrawObject_Formula* f = Insert(E(), id);
    ASSERT_NE(nullptr, f) << id;
    Type(E(), "a");
    CDrawObject_Formula* inner = Insert(E(), id == 1001 ? 1101 : 1001);
    ASSERT_NE(nullptr, inner) << id;
    Type(E(), "b");
    E().SetCurrentArea(&E());
    E().m_nCaret = E().GetTextLength() - 1;
  }
  tagFontAttributeValues v;
  v.crColor = 0xFF0000FF;
  static_cast<CDrawObject*>(E().m_arrObjects[0])->ChangeFontAttribute(FONT_ATTR_COLOR, v);
  auto reread = ExpectReopensUnchanged(E(), "every-kind.svf");
  EXPECT_EQ(0xFF0000FFu, static_cast<CDrawObject_Formula*>(static_cast<CDrawObject*>(reread->m_arrObjects[0]))->m_crColor);
}

TEST_F(TemplateBodyTest, DamagedBodiesAreRefused) {
  CDrawObject_Formula* f = Insert(E(), 1001);
  ASSERT_NE(nullptr, f);
  const Bytes good = SaveBody(f);
  EXPECT_EQ(0, LoadCause(1001, good));
  // The same body as a square root: two slots where one belongs.
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1101, good));
  // As a root with an index it fits (two one-line slots).
  EXPECT_EQ(0, LoadCause(1100, good));
  // As an over-brace: one-line slots where multi-line ones belong.
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1098, good));
  // A slot tag naming no class, or no typesetting area (a fraction): content of a newer
  // program in a file a newer program wrote, damage in a file of this version (it once asked
  // for a newer program whatever the file's version).
  const size_t at = FirstSlotTag(good, 9820);
  ASSERT_LT(at, good.size());
  for (WORD nSlotTag : {(WORD)9785, (WORD)1001}) {
    Bytes bad = good;
    bad[at] = (BYTE)(nSlotTag & 0xFF);
    bad[at + 1] = (BYTE)(nSlotTag >> 8);
    const std::pair<LONG, int> versions[] = {{PROGRAM_VERSION + 1, FILE_ERROR_NEWER_VERSION},
                                             {PROGRAM_VERSION, FILE_ERROR_DAMAGED}};
    for (const auto& [nVersion, nCause] : versions) {
      g_nFileVersion = nVersion;
      EXPECT_EQ(nCause, LoadCause(1001, bad)) << nSlotTag << " in a file of version " << nVersion;
    }
  }
  // Cut short.
  for (size_t n : {good.size() - 1, good.size() / 2, size_t(30)})
    EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1001, Bytes(good.begin(), good.begin() + (long)n))) << n;
}

TEST_F(TemplateBodyTest, OldVersionsStoredTheColourAsBgr) {
  CDrawObject_Formula* f = Insert(E(), 1001);
  ASSERT_NE(nullptr, f);
  f->m_crColor = 0x000000FF;
  const Bytes body = SaveBody(f);
  const LONG nSaved = g_nFileVersion;
  const std::pair<LONG, DWORD> cases[] = {{5040999, 0xFFFF0000}, {5000001, 0xFFFF0000}, {5041000, 0x000000FF}};
  for (const auto& c : cases) {
    g_nFileVersion = c.first;
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(1001));
    p->m_pParent = &E();
    CMemFile file;
    file.Write(body.data(), static_cast<UINT>(body.size()));
    file.SeekToBegin();
    p->Load(&file);
    EXPECT_EQ(c.second, static_cast<CDrawObject_Formula*>(p.get())->m_crColor) << c.first;
  }
  g_nFileVersion = nSaved;
}

}  // namespace

namespace {

// A fraction, a root with its index and an arrow with a condition in a line of text, with the
// caret in the denominator, written out for a look at 100 % and 200 %.
TEST(FormulaPicture, AFractionAndARadicalInALineOfText) {
  HeadlessInit();
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 300, nullptr,
                            nullptr));
  auto e = MakeDocument(&view, 700, 300);
  view.m_pEngine = e.get();
  CDrawObject_Formula* f = Insert(*e, 1001);
  ASSERT_NE(nullptr, f);
  Type(*e, "a+b");
  e->SetCurrentArea(e.get());
  e->m_nCaret = e->GetTextLength() - 1;
  CDrawObject_Formula* r = Insert(*e, 1100);
  ASSERT_NE(nullptr, r);
  Type(*e, "x");
  tagFontAttributeValues v;
  v.crColor = 0xFF0000C0;
  r->ChangeFontAttribute(FONT_ATTR_COLOR, v);
  e->SetCurrentArea(e.get());
  e->m_nCaret = e->GetTextLength() - 1;
  ASSERT_NE(nullptr, Insert(*e, 1083));
  Type(*e, "t");
  e->SetCurrentArea(f->GetSlot(1));
  f->GetSlot(1)->m_nCaret = 0;
  Type(*e, "2");
  for (int nZoom : {100, 200}) {
    e->SetZoom(nZoom / 100.0);
    view.Invalidate(FALSE);
    view.UpdateWindow();
    const std::string path = TempPath(("formula_line_" + std::to_string(nZoom) + ".png").c_str());
    EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), path.c_str()));
  }
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace

namespace {

// The slots' text is drawn where the template's glyph is: a fraction's numerator above its bar
// and its denominator below, a radicand under the root sign's top stroke, an arrow's condition
// above the arrow; no ink of any template lies in the band of the template's own height above
// it (where the slots once landed).
TEST(FormulaPicture, SlotTextSitsWithTheTemplatesGlyph) {
  HeadlessInit();
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 300, nullptr,
                            nullptr));
  auto e = MakeDocument(&view, 700, 300);
  view.m_pEngine = e.get();
  CDrawObject_Formula* f = Insert(*e, 1001);
  ASSERT_NE(nullptr, f);
  Type(*e, "8");
  e->SetCurrentArea(f->GetSlot(1));
  f->GetSlot(1)->m_nCaret = 0;
  Type(*e, "8");
  e->SetCurrentArea(e.get());
  e->m_nCaret = e->GetTextLength() - 1;
  CDrawObject_Formula* r = Insert(*e, 1100);
  ASSERT_NE(nullptr, r);
  Type(*e, "8");
  e->SetCurrentArea(e.get());
  e->m_nCaret = e->GetTextLength() - 1;
  CDrawObject_Formula* a = Insert(*e, 1083);
  ASSERT_NE(nullptr, a);
  Type(*e, "8");
  // The caret leaves the templates, so no slot frame is drawn.
  e->SetCurrentArea(e.get());
  e->m_nCaret = e->GetTextLength() - 1;
  const CInk ink{view.GetSafeHwnd()};
  for (int nZoom : {100, 200}) {
    SCOPED_TRACE(testing::Message() << nZoom << " %");
    e->SetZoom(nZoom / 100.0);
    view.Invalidate(FALSE);
    view.UpdateWindow();
    for (CDrawObject_Formula* p : {f, r, a}) {
      const CRect rc = CanvasRect(*e, p);
      EXPECT_GT(ink.Count(rc), 0) << p->GetObjectType();
      EXPECT_EQ(0, ink.Count(CRect(rc.left, rc.top - rc.Height(), rc.right, rc.top - 1))) << p->GetObjectType();
      for (int i = 0; i < p->GetSlotCount(); ++i) {
        const CRect rcSlot = CanvasRect(*e, p->GetSlot(i));
        EXPECT_TRUE(rcSlot.left >= rc.left && rcSlot.right <= rc.right && rcSlot.top >= rc.top &&
                    rcSlot.bottom <= rc.bottom)
            << p->GetObjectType() << " slot " << i;
      }
    }
    // The fraction: its longest row is the bar; each slot's ink lies wholly on its side of it.
    const CRect rcF = CanvasRect(*e, f);
    const int yBar = ink.LongestRow(rcF);
    const CRect rcUpper = CanvasRect(*e, f->GetSlot(0));
    const CRect rcLower = CanvasRect(*e, f->GetSlot(1));
    EXPECT_GT(ink.Count(CRect(rcUpper.left, rcF.top, rcUpper.right, yBar - 1)), 0);
    EXPECT_GT(ink.Count(CRect(rcLower.left, yBar + 2, rcLower.right, rcF.bottom)), 0);
    EXPECT_LT(rcUpper.bottom, yBar + 2);
    EXPECT_GT(rcLower.top, yBar - 2);
    // The root: its top stroke is its longest row; the radicand's ink lies below it.
    const CRect rcR = CanvasRect(*e, r);
    const int yStroke = ink.LongestRow(rcR);
    const CRect rcRadicand = CanvasRect(*e, r->GetSlot(0));
    EXPECT_LT(yStroke, rcR.top + 3);
    int yFirst = rcR.top - rcR.Height();
    while (yFirst < rcR.bottom && ink.Count(CRect(rcRadicand.left, yFirst, rcRadicand.right, yFirst + 1)) == 0)
      ++yFirst;
    EXPECT_GE(yFirst, yStroke - 2);
    EXPECT_GT(ink.Count(CRect(rcRadicand.left, yStroke + 3, rcRadicand.right, rcR.bottom)), 0);
    // The arrow: its shaft is its longest row; the condition's ink lies above it.
    const CRect rcA = CanvasRect(*e, a);
    const int yShaft = ink.LongestRow(rcA);
    const CRect rcCond = CanvasRect(*e, a->GetSlot(0));
    EXPECT_GT(ink.Count(CRect(rcCond.left, rcA.top, rcCond.right, yShaft - 1)), 0);
  }
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace

}  // namespace formula_test
