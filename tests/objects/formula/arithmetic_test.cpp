// Column arithmetic templates: margins from the operator font, right-aligned rows as numbers
// grow, the sign beside its operator row, the factor room of the multiplications, the row gap
// of multi-line rows, the rules, files and damaged slot counts.
#include "tests/objects/formula/formula_testdoc.h"

#include "objects/formula/arithmetic.h"
#include "objects/formula/arithmeticslotareas.h"
#include "tests/support/model/model_invariants.h"

namespace arithmetic_test {

using namespace formulatest;

using Arithmetic = CDrawObject_Formula_Arithmetic_General_TwoNumber;

class ArithmeticTest : public TemplateBodyTest {
 protected:
  Arithmetic* InsertArithmetic(LONG nTypeId) { return dynamic_cast<Arithmetic*>(Insert(E(), nTypeId)); }
  void TypeInto(CDrawObject_Formula* f, int nSlot, const std::string& s) {
    E().SetCurrentArea(f->GetSlot(nSlot));
    Type(E(), s);
  }
  // Every row's right edge against the right margin.
  static void ExpectRightAligned(const Arithmetic* f) {
    for (int i = 0; i < f->GetSlotCount(); ++i) {
      const CPaibanArea* p = f->GetSlot(i);
      EXPECT_EQ(f->m_x + f->m_nWidth - f->GetRightMargin(), p->m_x + p->m_nWidth) << "row " << i;
    }
  }
};

TEST_F(ArithmeticTest, EveryKindMakesItsRowsAndMarginsAt12Points) {
  struct Case {
    LONG id;
    const char* rows;  // M multi-line, C one-line
    int nLeft;         // at 12 pt: H = 423
    int nOperatorRow;
    int nResultRow;
  };
  const Case cases[] = {
      {1800, "MCC", 140, 1, 2},   {1909, "MC", 140, 1, -1},      {1801, "MCC", 703, 1, 2},
      {1802, "MCCC", 703, 2, 3},  {1803, "MCC", 703, 1, 2},      {1804, "MCC", 703, 1, 2},
      {1805, "CCCMC", 140, 1, 4}, {1806, "CCCMMC", 140, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Arithmetic* f = InsertArithmetic(c.id);
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(static_cast<int>(std::strlen(c.rows)), f->GetSlotCount());
    for (int i = 0; c.rows[i] != 0; ++i)
      EXPECT_EQ(c.rows[i] == 'M' ? FORMULA_ARITHMETIC_LINE_AREA_TYPE_ID : FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID,
                f->GetSlot(i)->GetObjectType());
    EXPECT_EQ(423, f->GetOperatorFontHeight());
    EXPECT_EQ(c.nLeft, f->GetLeftMargin());
    EXPECT_EQ(c.nOperatorRow, f->GetOperatorRow());
    EXPECT_EQ(c.nResultRow, f->GetResultRow());
    EXPECT_EQ(f->MeasureHeight(), f->m_nHeight);
    ExpectRightAligned(f);
    int nKind = 0;
    EXPECT_EQ(f->RowTop(c.nOperatorRow) + f->GetSlot(c.nOperatorRow)->GetLineAscent(0), f->GetBaseline(&nKind));
    EXPECT_EQ(3, nKind);
  }
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "arithmetic_kinds.svf");
}

TEST_F(ArithmeticTest, RowsStayRightAlignedAsNumbersGrow) {
  Arithmetic* f = InsertArithmetic(1801);
  ASSERT_NE(nullptr, f);
  const LONG nStart = f->m_nWidth;
  TypeInto(f, 0, "123");
  TypeInto(f, 1, "45");
  ExpectRightAligned(f);
  const LONG nThree = f->m_nWidth;
  EXPECT_GT(nThree, nStart);
  TypeInto(f, 2, "1234567");
  EXPECT_GT(f->m_nWidth, nThree) << "the longer result widens the template";
  ExpectRightAligned(f);
  EXPECT_EQ(f->GetSlot(2)->m_nWidth + f->GetLeftMargin() + f->GetRightMargin(), f->m_nWidth);
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "arithmetic_grow.svf");
}

TEST_F(ArithmeticTest, TheThreeNumberAdditionsSignStandsBesideItsThirdRow) {
  Arithmetic* f = InsertArithmetic(1802);
  ASSERT_NE(nullptr, f);
  TypeInto(f, 0, "12");
  TypeInto(f, 1, "34");
  TypeInto(f, 2, "56");
  // The sign's anchor (the bottom of the operator row) is the bottom less the rule gap and
  // the result.
  EXPECT_EQ(f->RowTop(2) + f->GetSlot(2)->m_nHeight, f->m_nHeight - f->GetRuleGap() - f->ResultRowHeight());
  EXPECT_EQ(f->GetRuleGap(), f->GetGapBelow(2)) << "the rule under the third row";
  EXPECT_EQ(f->GetRowGap(), f->GetGapBelow(0));
  EXPECT_EQ(f->GetRowGap(), f->GetGapBelow(1));
}

TEST_F(ArithmeticTest, TheTwoDigitMultiplicationsSignStaysNextToTheWidestRow) {
  Arithmetic* f = InsertArithmetic(1805);
  ASSERT_NE(nullptr, f);
  TypeInto(f, 0, "12");
  TypeInto(f, 1, "34");
  TypeInto(f, 3, "1234567");
  const int h = f->GetOperatorFontHeight();
  // The partial products are wider than the factors and the sign's room: the widest row
  // starts at the left margin, and the sign (at M_L + H / 2) stands at its left end, not at
  // the second factor.
  const CPaibanArea* pWide = f->GetSlot(3);
  EXPECT_EQ(f->m_x + f->GetLeftMargin(), pWide->m_x);
  EXPECT_GT(f->GetSlot(1)->m_x, f->m_x + f->GetLeftMargin() + h);
  // Narrow products: the factors keep room for the sign on their left.
  Arithmetic* g = InsertArithmetic(1805);
  ASSERT_NE(nullptr, g);
  TypeInto(g, 0, "1234");
  const int nFactor = std::max(g->GetSlot(0)->m_nWidth, g->GetSlot(1)->m_nWidth) + h + g->GetLeftMargin();
  EXPECT_EQ(nFactor + g->GetLeftMargin() + g->GetRightMargin(), g->m_nWidth);
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "arithmetic_multiplication.svf");
}

TEST_F(ArithmeticTest, TwoLinesOfAMultiLineRowAreTheRowGapApart) {
  Arithmetic* f = InsertArithmetic(1801);
  ASSERT_NE(nullptr, f);
  TypeInto(f, 0, "12");
  E().OnChar('\r', 1, 0);
  Type(E(), "34");
  CPaibanArea* p = f->GetSlot(0);
  ASSERT_EQ(2, p->GetLineCount());
  EXPECT_EQ(100, p->GetLineTop(1) - p->GetLineTop(0) - p->GetLineHeight(0));
  ExpectRightAligned(f);
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "arithmetic_two_lines.svf");
}

TEST_F(ArithmeticTest, ASlotCountThatDoesNotFitTheKindIsDamage) {
  Arithmetic* f = InsertArithmetic(1801);
  ASSERT_NE(nullptr, f);
  Bytes b = SaveBody(f);
  EXPECT_EQ(0, LoadCause(1801, b));
  // The same body read as the three-number addition has a row too few.
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1802, b));
  // A multi-line row where a one-line row belongs.
  const size_t at = FirstSlotTag(b, FORMULA_ARITHMETIC_LINE_AREA_TYPE_ID);
  ASSERT_LT(at, b.size());
  b[at] = FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID & 0xFF;
  EXPECT_NE(0, LoadCause(1801, b));
}

TEST_F(ArithmeticTest, TheRulesRun35InsideBothEdges) {
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr,
                            nullptr));
  m_e = MakeDocument(&view, 600, 300);
  view.m_pEngine = m_e.get();
  Arithmetic* f = InsertArithmetic(1909);
  ASSERT_NE(nullptr, f);
  TypeInto(f, 0, "9999");
  TypeInto(f, 1, "1");
  E().SetCurrentArea(&E());
  view.Invalidate(FALSE);
  view.UpdateWindow();
  const CRect rc = CanvasRect(E(), f);
  // Without a result the rule lies 75 above the bottom edge, with nothing below it.
  CInk ink{view.GetSafeHwnd()};
  const int nRule = ink.LongestRow(CRect(rc.left, rc.bottom - 8, rc.right, rc.bottom));
  EXPECT_NEAR(rc.bottom - E().HimetricToPixels(75), nRule, 1);
  EXPECT_EQ(0, ink.Count(CRect(rc.left, rc.top, rc.left + E().HimetricToPixels(35) - 1, rc.bottom)))
      << "nothing left of the rule's start";
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

}  // namespace arithmetic_test
