// Division templates and map frames: the step count asked and Cancel, slots and rules per
// step, the brackets' ends, the short division's staircase; map frames' slots, arrows and
// heads, the shape through files; the box column; damaged slot counts.
#include "tests/objects/formula/formula_testdoc.h"

#include "objects/formula/arithmeticslotareas.h"
#include "objects/formula/division.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/mapframe.h"
#include "tests/support/model/model_invariants.h"

namespace division_mapframe_test {

using namespace formulatest;

// Scripted answers: the count question and the map-frame dialog answer what they are told,
// 0 standing for Cancel.
class ScriptedDialogs : public CFormulaDialogs {
 public:
  ScriptedDialogs() : m_pPrevious(SetFormulaDialogs(this)) {}
  ~ScriptedDialogs() override { SetFormulaDialogs(m_pPrevious); }
  int AskCountByStringId(CWnd*, UINT nTitle, UINT nPrompt, int nMin, int nMax, int nStart) override {
    m_nTitle = nTitle;
    m_nPrompt = nPrompt;
    m_nMin = nMin;
    m_nMax = nMax;
    m_nStart = nStart;
    return m_nCount > 0 ? m_nCount : nMin - 1;
  }
  BOOL RunMapFrameCountDialog(CWnd*, int& nCount, int& nShape) override {
    if (m_nCount == 0) return FALSE;
    nCount = m_nCount;
    nShape = m_nShape;
    return TRUE;
  }
  int m_nCount = 1;
  int m_nShape = 0;
  UINT m_nTitle = 0, m_nPrompt = 0;
  int m_nMin = 0, m_nMax = 0, m_nStart = 0;
  CFormulaDialogs* m_pPrevious;
};

class DivisionTest : public TemplateBodyTest {
 protected:
  // Back in the text at its end, out of the slot the last insertion left the caret in.
  void BackToText() {
    E().SetCurrentArea(&E());
    E().m_nCaret = E().GetTextLength() - 1;
  }
  ScriptedDialogs m_dialogs;
};

TEST_F(DivisionTest, TheLongDivisionAsksItsStepsAndMakesTwoSlotsAndARulePerStep) {
  for (int k : {1, 3}) {
    m_dialogs.m_nCount = k;
    auto* f = dynamic_cast<CDrawObject_Formula_Arithmetic_Division*>(Insert(E(), 1807));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(IDS_STEP_COUNT_TITLE, m_dialogs.m_nTitle);
    EXPECT_EQ(IDS_STEP_COUNT_PROMPT, m_dialogs.m_nPrompt);
    EXPECT_EQ(1, m_dialogs.m_nMin);
    EXPECT_EQ(16, m_dialogs.m_nMax);
    EXPECT_EQ(1, m_dialogs.m_nStart);
    EXPECT_EQ(2 * k + 3, f->GetSlotCount());
    EXPECT_EQ(k, f->GetStepCount());
    std::vector<int> rules(static_cast<size_t>(k + 1));
    f->GetRuleTops(rules.data());
    // One rule over the dividend and one in the rule gap above each remainder.
    EXPECT_EQ(f->GetSlot(1)->m_nHeight + f->GetRuleGap() / 2, rules[0]);
    for (int j = 0; j < k; ++j) {
      const CPaibanArea* pRemainder = f->GetSlot(4 + 2 * j);
      EXPECT_EQ(pRemainder->m_y - f->m_y - f->GetRuleGap() / 2, rules[j + 1]) << "step " << j;
    }
    // The quotient, the dividend and the steps stand in one column.
    for (int i = 2; i < f->GetSlotCount(); ++i) EXPECT_EQ(f->GetSlot(1)->m_x, f->GetSlot(i)->m_x);
    // Divisor and dividend on one baseline.
    EXPECT_EQ(f->GetSlot(0)->m_y + f->GetSlot(0)->GetLineAscent(0), f->GetSlot(2)->m_y + f->GetSlot(2)->GetLineAscent(0));
  }
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "long_division.svf");
}

TEST_F(DivisionTest, TheBracketsEnd201And262LeftOfTheirRules) {
  m_dialogs.m_nCount = 1;
  auto* pLong = dynamic_cast<CDrawObject_Formula_Arithmetic_Division*>(Insert(E(), 1807));
  ASSERT_NE(nullptr, pLong);
  E().SetCurrentArea(pLong->GetSlot(0));
  Type(E(), "13");
  int x = 0, y0 = 0, x2 = 0, y1 = 0;
  pLong->GetBracket(x, y0, x2, y1);
  CRect rc;
  pLong->GetRect(rc);
  EXPECT_EQ(201, x - x2);
  // The rules start 105 left of the number column; the bracket reaches the dividend's bottom
  // and half a rule gap more.
  EXPECT_EQ(pLong->GetSlot(2)->m_x - pLong->m_x + rc.left - 105, x);
  EXPECT_EQ(rc.top + pLong->GetSlot(1)->m_nHeight + 75, y0);
  EXPECT_EQ(y0 + pLong->GetSlot(2)->m_nHeight + 75, y1);
  for (LONG id : {1261L, 1262L}) {
    BackToText();
    auto* f = dynamic_cast<CDrawObject_Formula_ChuShi1*>(Insert(E(), id));
    ASSERT_NE(nullptr, f);
    f->GetBracket(x, y0, x2, y1);
    f->GetRect(rc);
    EXPECT_EQ(262, x - x2) << id;
    EXPECT_EQ(rc.left + 245, x) << id;
    EXPECT_EQ(rc.bottom, y1) << id;
    EXPECT_EQ(f->GetSlot(0)->m_y - f->m_y + rc.top - 75, y0) << id << ": the rule halfway up the gap";
  }
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "division_brackets.svf");
}

TEST_F(DivisionTest, CancelInsertsNothing) {
  m_dialogs.m_nCount = 0;
  for (LONG id : {1807L, 1808L, 1910L, 1900L, 1902L}) {
    const int nBefore = E().m_arrObjects.GetSize();
    const CString strBefore = E().m_strText;
    BeginInsertObject(&E(), id, LAYOUT_INLINE);
    EXPECT_EQ(nBefore, E().m_arrObjects.GetSize()) << id;
    EXPECT_EQ(strBefore, E().m_strText) << id;
  }
  EXPECT_MODEL_VALID(E());
}

TEST_F(DivisionTest, AWiderDivisorMovesTheNumberColumn) {
  m_dialogs.m_nCount = 2;
  auto* f = dynamic_cast<CDrawObject_Formula_Arithmetic_Division*>(Insert(E(), 1807));
  ASSERT_NE(nullptr, f);
  const LONG x = f->GetSlot(2)->m_x;
  E().SetCurrentArea(f->GetSlot(0));
  Type(E(), "12345");
  EXPECT_GT(f->GetSlot(2)->m_x, x);
  EXPECT_EQ(f->GetSlot(0)->m_x + f->GetSlot(0)->m_nWidth + f->GetBracketGap(), f->GetSlot(2)->m_x);
}

TEST_F(DivisionTest, TheShortDivisionsDivisorsStepRightBy200) {
  m_dialogs.m_nCount = 3;
  auto* f = dynamic_cast<CDrawObject_Formula_Arithmetic_BriefDivision*>(Insert(E(), 1808));
  ASSERT_NE(nullptr, f);
  ASSERT_EQ(7, f->GetSlotCount());
  E().SetCurrentArea(f->GetSlot(0));
  Type(E(), "12");
  E().SetCurrentArea(f->GetSlot(1));
  Type(E(), "360");
  const int e = f->GetLeftExtent();
  for (int j = 0; j < 3; ++j) {
    const CPaibanArea* p = f->GetSlot(2 * j);
    EXPECT_EQ(f->GetLeftMargin() + e + 200 * j, p->m_x + p->m_nWidth - f->m_x) << "divisor " << j;
  }
  // The rows add up to the template's height.
  int h = f->GetSlot(6)->m_nHeight;
  for (int j = 0; j < 3; ++j) h += f->GetRuleGap() + f->GetRowAscent(j) + f->GetRowDescent(j);
  EXPECT_EQ(h, f->m_nHeight);
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "short_division.svf");
}

TEST_F(DivisionTest, SlotCountsOutsideTheStepLayoutAreDamage) {
  struct Case {
    LONG id;
    int nSlots;
    bool bValid;
  };
  // Bodies of one-line arithmetic slots, the count varied.
  const Case cases[] = {{1807, 5, true}, {1807, 4, false}, {1807, 3, false}, {1807, 35, true}, {1807, 37, false},
                        {1808, 3, true}, {1808, 2, false}, {1808, 33, true}, {1808, 35, false},
                        {1261, 1, true}, {1261, 2, false}, {1262, 2, true},  {1910, 16, true}, {1910, 17, false}};
  for (const Case& c : cases) {
    CMemFile file;
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(c.id));
    p->Save(&file);
    Bytes b(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(b.data(), static_cast<UINT>(b.size()));
    // The empty template's body ends with the end tag: slots go before it.
    ASSERT_GE(b.size(), 2u);
    b.resize(b.size() - 2);
    CFormulaArithmeticCharPaibanArea slot(nullptr);
    slot.m_pParent = p.get();
    int nSize = 240;
    slot.InitAfterInsert(&nSize);
    CMemFile slotFile;
    slot.Save(&slotFile);
    Bytes s(static_cast<size_t>(slotFile.GetLength()));
    slotFile.SeekToBegin();
    slotFile.Read(s.data(), static_cast<UINT>(s.size()));
    for (int i = 0; i < c.nSlots; ++i) {
      const DWORD n = static_cast<DWORD>(s.size());
      b.insert(b.end(), {FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID & 0xFF, FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID >> 8, static_cast<BYTE>(n), static_cast<BYTE>(n >> 8), static_cast<BYTE>(n >> 16),
                         static_cast<BYTE>(n >> 24)});
      b.insert(b.end(), s.begin(), s.end());
    }
    b.insert(b.end(), {0, 0});
    EXPECT_EQ(c.bValid ? 0 : FILE_ERROR_DAMAGED, LoadCause(c.id, b)) << c.id << " with " << c.nSlots;
  }
}

// ---- Map frames ----

using MapFrame = CDrawObject_Formula_MapFrame_One;

TEST_F(DivisionTest, MapFramesMakeColumnMajorSlotsAndOneArrowPerRowAndGap) {
  struct Case {
    LONG id;
    int nSlots;  // for 3 rows
    int nArrows;
    int nHead;   // head slot of the first gap, -1 none
  };
  const Case cases[] = {{1900, 3, 0, -1}, {1901, 6, 3, -1}, {1902, 7, 3, 3}, {1903, 9, 6, -1}, {1904, 11, 6, 3}};
  m_dialogs.m_nCount = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto* f = dynamic_cast<MapFrame*>(Insert(E(), c.id));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(c.nSlots, f->GetSlotCount());
    EXPECT_EQ(3, f->GetRowCount());
    int x0[64], x1[64], y[64];
    EXPECT_EQ(c.nArrows, f->GetArrows(x0, x1, y, 64));
    for (int i = 0; i < c.nArrows; ++i) EXPECT_LT(x0[i], x1[i]) << "arrows point to the right";
    EXPECT_EQ(c.nHead, f->GetHeadSlot(0));
    if (c.nHead >= 0) {
      // The head is centred over the gap and stands on the first row.
      const CPaibanArea* pHead = f->GetSlot(c.nHead);
      const int nGapMiddle = (x0[0] + x1[0]) / 2;
      CRect rc;
      f->GetRect(rc);
      EXPECT_NEAR(nGapMiddle - rc.left, pHead->m_x - f->m_x + pHead->m_nWidth / 2,
                  f->GetFramePaddingX() / 2 + 2);
    }
  }
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "map_frames.svf");
}

TEST_F(DivisionTest, ATallHeadRaisesTheFrames) {
  m_dialogs.m_nCount = 3;
  auto* f = dynamic_cast<MapFrame*>(Insert(E(), 1902));
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(0, f->HeadOverhang());
  const LONG nHeight = f->m_nHeight;
  E().SetCurrentArea(f->GetSlot(3));
  // A head in the 24-point font is taller than the rows.
  E().GetTyping().SetTypingFont(FONT_24);
  Type(E(), "f");
  const int nOver = f->GetSlot(3)->m_nHeight - f->AverageRowHeight();
  ASSERT_GT(nOver, 0);
  EXPECT_EQ(nOver, f->HeadOverhang());
  EXPECT_EQ(nHeight + nOver, f->m_nHeight);
  EXPECT_EQ(f->m_y + nOver + f->AverageRowHeight() + f->RowHeight(0) / 2 - f->GetSlot(0)->m_nHeight / 2,
            f->GetSlot(0)->m_y);
  EXPECT_MODEL_VALID(E());
}

TEST_F(DivisionTest, TheShapeSurvivesFilesAndDefaultFramesSaveAsBefore) {
  m_dialogs.m_nCount = 2;
  m_dialogs.m_nShape = MAP_FRAME_ELLIPSE;
  auto* pEllipse = dynamic_cast<MapFrame*>(Insert(E(), 1901));
  ASSERT_NE(nullptr, pEllipse);
  EXPECT_EQ(MAP_FRAME_ELLIPSE, pEllipse->m_nShape);
  m_dialogs.m_nShape = MAP_FRAME_STADIUM;
  BackToText();
  auto* pStadium = dynamic_cast<MapFrame*>(Insert(E(), 1901));
  ASSERT_NE(nullptr, pStadium);
  // The default frame's body is the template body alone: it ends with the slots' end tag and
  // holds no shape chunk.
  const Bytes b = SaveBody(pStadium);
  EXPECT_EQ(b.size(), FirstSlotTag(b, MAP_FRAME_SHAPE_CHUNK));
  const Bytes be = SaveBody(pEllipse);
  EXPECT_LT(FirstSlotTag(be, MAP_FRAME_SHAPE_CHUNK), be.size());
  // Through a document, with a template after the frames.
  m_dialogs.m_nCount = 1;
  BackToText();
  ASSERT_NE(nullptr, Insert(E(), 1807));
  auto reread = ExpectReopensUnchanged(E(), "map_frame_shapes.svf");
  ASSERT_EQ(3, reread->m_arrObjects.GetSize());
  EXPECT_EQ(MAP_FRAME_ELLIPSE, dynamic_cast<MapFrame*>(static_cast<CDrawObject*>(reread->m_arrObjects[0]))->m_nShape);
  EXPECT_EQ(MAP_FRAME_STADIUM, dynamic_cast<MapFrame*>(static_cast<CDrawObject*>(reread->m_arrObjects[1]))->m_nShape);
  EXPECT_EQ(0, g_bUnknownContent);
  // A headed frame's body with its head taken away (an even count) is damaged.
  m_dialogs.m_nCount = 3;
  auto* pHeaded = Insert(E(), 1902);
  ASSERT_NE(nullptr, pHeaded);
  EXPECT_EQ(0, LoadCause(1902, SaveBody(pHeaded)));
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1901, SaveBody(pHeaded)));
}

TEST_F(DivisionTest, TheBoxColumnAsksItsBoxesAndStacksThem) {
  m_dialogs.m_nCount = 3;
  auto* f = dynamic_cast<CDrawObject_Formula_MapFrame_VertRect*>(Insert(E(), 1910));
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(3, m_dialogs.m_nStart);
  EXPECT_EQ(16, m_dialogs.m_nMax);
  ASSERT_EQ(3, f->GetSlotCount());
  int y = f->m_y + f->GetCellPaddingY();
  for (int i = 0; i < 3; ++i) {
    const CPaibanArea* p = f->GetSlot(i);
    EXPECT_EQ(FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID, p->GetObjectType());
    EXPECT_EQ(y, p->m_y);
    EXPECT_NEAR(f->m_x + f->m_nWidth / 2, p->m_x + p->m_nWidth / 2, 1);
    y += p->m_nHeight + 2 * f->GetCellPaddingY();
  }
  EXPECT_EQ(y - f->m_y - f->GetCellPaddingY(), f->m_nHeight);
  EXPECT_MODEL_VALID(E());
  ExpectReopensUnchanged(E(), "box_column.svf");
}

}  // namespace division_mapframe_test
