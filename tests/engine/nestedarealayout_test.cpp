// Areas inside a line whose height changes as they are edited (a table's cells, a formula's
// slots, a text frame standing in the text, a pinyin label): typing, Enter, Backspace, a
// pasted sentence, undo and redo, each step compared with a whole layout of the same
// document (line tops, heights and page breaks of every area). The teachers' worksheet: a
// cell's text wrapping and a cell's Enter make their row taller and push the rows below
// (pictures nestedarea_row_wraps.png and nestedarea_row_enter.png), and a table pushed onto
// the next page by a cell's growth comes back when the growth is undone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "model/pagearea.h"
#include "objects/chemistry/electronformula.h"
#include "objects/formula/formula.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/pinyin.h"
#include "objects/geometry/floattext.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/win/headless.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/model_invariants.h"

namespace nestedarealayout_test {
namespace {

using painttest::FONT_SONG;

// The worksheet's font: 宋体 小四 (12 points).
constexpr WORD FONT_XIAOSI = 5;

// Steps of a case: bytes are typed (GBK characters byte by byte, '\r' Enter, '\b' Backspace);
// these three stand for the commands.
constexpr char STEP_UNDO = '\x01';
constexpr char STEP_REDO = '\x02';
constexpr char STEP_PASTE = '\x03';

const char* const kLongSentence =
    "春天来了，桃花开了，燕子从南方飞回来了，大雁排着整齐的队伍向北方飞去，田野里到处是忙着春耕的农民。";

class NestedAreaLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_view = painttest::MakeView(800, 600);
    ASSERT_TRUE(m_view);
  }
  void TearDown() override {
    m_engine.reset();
    if (m_view) m_view->DestroyWindow();
  }

  CPelmora& E() { return *m_engine; }

  // A document of the paragraphs (the worksheet's font added) laid out, caret at the end.
  void MakeDoc(const std::string& text, int nPageHeight = 0) {
    m_engine = painttest::MakeDocument(m_view.get(), 800, 600, {{text, FONT_SONG}});
    E().GetStyles().Fonts().Add(new CFontDescr(painttest::MakeFont("宋体", 134, 240)));
    if (nPageHeight > 0) {
      tagPageSetup setup;
      E().GetPageSetup(setup);
      setup.nPageHeight = nPageHeight;
      setup.nTopMargin = 1500;
      setup.nBottomMargin = 1500;
      E().SetPageSetup(&setup);
    }
    E().LayoutLines(-1000000, 0);
    E().RecalcLayout();
    E().SetCurrentArea(&E());
    E().m_nCaret = E().GetTextLength() - 1;
  }

  // The insert-table command at the body's caret, as the dialog answers it.
  CTable* InsertTable(int nColumns, int nRows) {
    enginetest::ScriptedDialogs dialogs;
    dialogs.insertTable = [=](int& c, int& r) {
      c = nColumns;
      r = nRows;
      return TRUE;
    };
    E().OnInsertTable();
    E().ClearTableSelection();
    return Row(0);
  }
  CTable* Row(int r) { return AsTable(E().GetTableRow(r)); }

  // A click into the cell, near its top-left corner, as the window delivers it.
  CPaibanArea* ClickIntoCell(int r, int c) {
    CRect rc;
    Row(r)->GetCellRect(rc, c);
    E().DocRectToCanvas(rc);
    const CPoint pt(rc.left + 4 - E().GetView().GetHScroll(), rc.top + 4 - E().GetView().GetVScroll());
    E().OnLButtonDown(MK_LBUTTON, pt);
    E().OnLButtonUp(0, pt);
    E().GetTyping().SetTypingFont(FONT_XIAOSI);
    return E().GetCaret().GetCurArea();
  }

  // Runs the steps in the current area, comparing the layout with a whole layout after each.
  void RunSteps(const std::string& steps, const std::string& what) {
    bool bLead = false;
    for (size_t i = 0; i < steps.size(); ++i) {
      const BYTE c = static_cast<BYTE>(steps[i]);
      if (c == STEP_UNDO)
        E().UndoLastGroup();
      else if (c == STEP_REDO)
        E().RedoNextGroup();
      else if (c == STEP_PASTE)
        E().PasteFromClipboard();
      else
        E().OnChar(c, 1, 0);
      // The lead byte of a character waits for its trail byte: nothing changed yet.
      bLead = !bLead && c >= 0xA1;
      if (bLead) continue;
      EXPECT_LAID_OUT_AS_WHOLE(E()) << what << ", after step " << i;
      EXPECT_MODEL_VALID(E()) << what << ", after step " << i;
    }
  }

  // The body's text in the clipboard: the long sentence typed into the body, copied and taken
  // out again.
  void CopySentence() {
    const LONG nStart = E().m_nCaret;
    for (unsigned char c : std::string(kLongSentence)) E().OnChar(c, 1, 0);
    E().GetTyping().SetEditAnchor(nStart);
    ASSERT_TRUE(E().CopyToClipboard());
    E().OnChar(CHAR_BACKSPACE, 1, 0);
    E().GetTyping().SetEditAnchor(-1);
  }

  void Finish(const char* pszName) {
    EXPECT_LAID_OUT_AS_WHOLE(E());
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), pszName);
  }

  // The view scrolled to the table's first row, drawn into the picture.
  void Picture(const char* pszName) {
    CRect rc;
    Row(0)->GetRect(rc);
    E().DocRectToCanvas(rc);
    E().GetView().SetVScroll(std::max(0, (int)rc.top - 120));
    ::DestroyCaret();
    m_view->Invalidate(FALSE);
    m_view->UpdateWindow();
    const std::string dir = std::string(TAVERIX_TEST_OUTPUT);
    ASSERT_EQ(0, system(("mkdir -p '" + dir + "'").c_str()));
    EXPECT_TRUE(HeadlessSaveWindowPng(m_view->GetSafeHwnd(), (dir + "/" + pszName).c_str()));
  }

  // The distance from a row's top to the next row's top.
  int RowPitch(int r) { return E().GetLineTop(Row(r + 1)->m_nAnchorLine) - E().GetLineTop(Row(r)->m_nAnchorLine); }

  std::unique_ptr<painttest::CEngineView> m_view;
  std::unique_ptr<CPelmora> m_engine;
};

std::string Undos(int n) { return std::string(n, STEP_UNDO); }
std::string Redos(int n) { return std::string(n, STEP_REDO); }

// The worksheet: thirteen characters typed one by one into the first cell of a 3 x 3 table
// wrap onto a second line; the row grows with the cell and the rows below move down, as in a
// whole layout, and undoing them one by one takes the row back.
TEST_F(NestedAreaLayoutTest, ACellWrappingItsTypedTextMakesItsRowTaller) {
  MakeDoc("季节与物候\r");
  ASSERT_NE(nullptr, InsertTable(3, 3));
  ASSERT_NE(nullptr, Row(2));
  const int nPitchBefore = RowPitch(0);
  CPaibanArea* pCell = ClickIntoCell(0, 0);
  ASSERT_EQ(Row(0)->GetCell(0), pCell);
  const std::string text = "季节花鸟春天桃花燕子大雁来";
  RunSteps(text, "typing into the cell");
  ASSERT_GE(pCell->GetLineCount(), 2) << "the text wraps in its cell";
  EXPECT_GT(RowPitch(0), nPitchBefore) << "the row grew with its cell";
  Picture("nestedarea_row_wraps.png");
  // Every character undone and done again.
  RunSteps(Undos(13), "undoing the characters");
  EXPECT_EQ(nPitchBefore, RowPitch(0));
  RunSteps(Redos(13), "redoing the characters");
  EXPECT_GT(RowPitch(0), nPitchBefore);
  Finish("nestedarea_wraps");
}

// The mathematics paper: a, Enter, b, Enter, c in the first cell of a new 2 x 3 table stand in
// one cell of a taller row, not over the rows below; Backspace joining the lines takes the row
// back, and so does undo.
TEST_F(NestedAreaLayoutTest, EnterInACellMakesItsRowTallerAndBackspaceTakesItBack) {
  MakeDoc("一、计算\r");
  ASSERT_NE(nullptr, InsertTable(2, 3));
  const int nPitchBefore = RowPitch(0);
  CPaibanArea* pCell = ClickIntoCell(0, 0);
  ASSERT_EQ(Row(0)->GetCell(0), pCell);
  RunSteps("a\rb\rc", "a, Enter, b, Enter, c");
  ASSERT_EQ(3, pCell->GetLineCount());
  EXPECT_GT(RowPitch(0), nPitchBefore);
  Picture("nestedarea_row_enter.png");
  // Backspace: c goes, then the paragraph mark joins the lines.
  RunSteps("\b\b", "Backspace joining two lines");
  EXPECT_EQ(2, pCell->GetLineCount());
  RunSteps(Undos(2) + Redos(2) + Undos(7) + Redos(5), "undo and redo");
  EXPECT_EQ(3, pCell->GetLineCount());
  Finish("nestedarea_enter");
}

TEST_F(NestedAreaLayoutTest, ALongSentencePastedIntoACellMakesItsRowTaller) {
  MakeDoc("阅读\r");
  CopySentence();
  ASSERT_NE(nullptr, InsertTable(3, 3));
  const int nPitchBefore = RowPitch(1);
  CPaibanArea* pCell = ClickIntoCell(1, 1);
  ASSERT_EQ(Row(1)->GetCell(1), pCell);
  RunSteps(std::string(1, STEP_PASTE), "the pasted sentence");
  EXPECT_GT(pCell->GetLineCount(), 3);
  EXPECT_GT(RowPitch(1), nPitchBefore);
  RunSteps(Undos(1) + Redos(1) + Undos(1), "the paste undone and redone");
  EXPECT_EQ(nPitchBefore, RowPitch(1));
  Finish("nestedarea_paste");
}

// A cell merged over two rows: its growth is carried by the lower row, and the row below the
// merge moves down by it.
TEST_F(NestedAreaLayoutTest, ACellSpanningTwoRowsGrowingMovesTheRowBelowTheMerge) {
  MakeDoc("合并\r");
  ASSERT_NE(nullptr, InsertTable(3, 3));
  for (int r = 0; r < 2; ++r) {
    Row(r)->m_nSelFirst = 0;
    Row(r)->m_nSelCount = 1;
  }
  E().GetTables().SetSelectedTableRow(Row(0));
  E().MergeCells();
  E().ClearTableSelection();
  EXPECT_LAID_OUT_AS_WHOLE(E());
  const int nTopBefore = E().GetLineTop(Row(2)->m_nAnchorLine);
  CPaibanArea* pCell = ClickIntoCell(0, 0);
  ASSERT_EQ(Row(0)->GetCell(0), pCell);
  RunSteps("a\rb\rc\rd\re", "Enter in the merged cell");
  EXPECT_GT(E().GetLineTop(Row(2)->m_nAnchorLine), nTopBefore) << "the row below the merge moved down";
  RunSteps(Undos(9) + Redos(4), "undo and redo in the merged cell");
  Finish("nestedarea_merged");
}

// Near a page's foot: a 2 x 6 table at the bottom of page 1 goes over to page 2 as ten Enters
// make its first row taller than the room left, and comes back as they are undone.
TEST_F(NestedAreaLayoutTest, ATablePushedOntoTheNextPageByItsCellComesBackWhenTheGrowthIsUndone) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "第" + std::to_string(i + 1) + "题。\r";
  MakeDoc(text, 12000);
  ASSERT_NE(nullptr, InsertTable(2, 6));
  ASSERT_EQ(0, E().GetPageOfLine(Row(0)->m_nAnchorLine));
  CPaibanArea* pCell = ClickIntoCell(0, 0);
  ASSERT_EQ(Row(0)->GetCell(0), pCell);
  RunSteps("a" + std::string(10, '\r'), "ten Enters in A1");
  // Every row ends above the bottom margin of its page (a frame running past the margin was
  // the fault), unless it is taller than the page itself.
  for (int r = 0; r < 6; ++r) {
    const int nLine = Row(r)->m_nAnchorLine;
    const int nBottom = E().GetLineTop(nLine) + E().GetLineHeight(nLine);
    const int nPageTop = E().GetPageOfLine(nLine) * 12000;
    EXPECT_LE(nBottom - nPageTop, 12000 - 1500) << "row " << r;
  }
  EXPECT_EQ(1, E().GetPageOfLine(Row(0)->m_nAnchorLine)) << "the grown row went over to page 2";
  RunSteps(Undos(11), "the Enters undone");
  EXPECT_EQ(0, E().GetPageOfLine(Row(0)->m_nAnchorLine)) << "the table came back to page 1";
  RunSteps(Redos(11) + Undos(11), "redone and undone again");
  Finish("nestedarea_pagefoot");
}

// A fraction in the text: its numerator typed, a second fraction typed into it (the line
// grows), undone and done again.
TEST_F(NestedAreaLayoutTest, AFormulaSlotGrowingMovesTheLinesBelow) {
  MakeDoc("x = \r下一行\r再下一行\r");
  E().m_nCaret = 4;
  OnInsertPaletteObject(&E(), 36001);
  auto* pFraction = dynamic_cast<CDrawObject_Formula*>(E().GetObjectAt(4));
  ASSERT_NE(nullptr, pFraction);
  CPaibanArea* pNumerator = pFraction->GetSlot(0);
  // Clicked into: the body's caret stays where it was, on another line.
  E().m_nCaret = E().GetTextLength() - 1;
  E().SetCurrentArea(pNumerator);
  RunSteps("a+b", "typing into the numerator");
  OnInsertPaletteObject(&E(), 36001);
  CPaibanArea* pInner = E().GetCaret().GetCurArea();
  ASSERT_NE(pNumerator, pInner) << "the inner fraction's slot";
  RunSteps("c", "typing into the inner numerator");
  RunSteps(Undos(2) + Redos(2) + "\b", "undo and redo in the slots");
  Finish("nestedarea_formula");
}

// A text frame standing in the text: Enter in its text makes it, and its line, taller.
TEST_F(NestedAreaLayoutTest, ATextFrameInTheTextGrowingMovesTheLinesBelow) {
  MakeDoc("框前\r下一行\r再下一行\r");
  E().m_nCaret = 2;
  auto* pFrame = new CDrawObject_Geometry_FloatText;
  pFrame->m_pParent = &E();
  pFrame->SetLayoutMode(LAYOUT_INLINE);
  pFrame->InitAfterInsert(nullptr);
  ASSERT_TRUE(E().InsertObjectAtCaret(pFrame));
  E().m_nCaret = E().GetTextLength() - 1;
  E().SetCurrentArea(pFrame->GetEditArea());
  E().GetTyping().SetTypingFont(FONT_XIAOSI);
  RunSteps("ab\rcd\ref", "lines typed into the frame");
  RunSteps("\b\b\b" + Undos(3) + Redos(3) + Undos(5), "Backspace, undo and redo in the frame");
  Finish("nestedarea_frame");
}

// A new text frame placed in front of the text: its empty text line is as high, and has the
// baseline, a layout of it gives (the line's height once came out a unit short of the
// layout's, which rounds the ascent and the descent apart).
TEST_F(NestedAreaLayoutTest, ANewTextFrameLineIsAsALayoutMakesIt) {
  MakeDoc("框前\r下一行\r");
  auto* pFrame = new CDrawObject_Geometry_FloatText;
  pFrame->m_pParent = &E();
  pFrame->SetLayoutMode(LAYOUT_IN_FRONT);
  ASSERT_TRUE(pFrame->InitAfterInsert(nullptr));
  E().m_arrFrontObjects.Add(pFrame);
  CPaibanArea* pText = pFrame->GetEditArea();
  ASSERT_NE(nullptr, pText);
  EXPECT_LAID_OUT_AS_WHOLE(E());
  const int nHeight = pText->GetLineHeight(0);
  const int nAscent = pText->GetLineAscent(0);
  pText->LayoutLines(-1000001, -1);
  EXPECT_EQ(pText->GetLineHeight(0), nHeight);
  EXPECT_EQ(pText->GetLineAscent(0), nAscent);
  Finish("nestedarea_newframe");
}

// A pinyin label near the end of a full line: hanzi typed into its base widen it, and the
// line's last words go over to the next line.
TEST_F(NestedAreaLayoutTest, APinyinLabelGrowingMovesTheTextAfterIt) {
  std::string line;
  for (int i = 0; i < 6; ++i) line += "春天来了，桃花开了，";
  MakeDoc(line + "我看见燕子飞回来了。\r下一行\r");
  enginetest::ScriptedDialogs dialogs;
  dialogs.pinyinOption = [](tagPinyinOptionValues& v) {
    v.nMode = 0;
    v.strPrefix = "";
    v.strSuffix = "";
    return TRUE;
  };
  const LONG nAt = static_cast<LONG>(line.size());
  E().GetTyping().SetEditAnchor(nAt);
  E().m_nCaret = nAt + 2;
  E().OnAutoPinyin();
  E().GetTyping().SetEditAnchor(-1);
  ASSERT_EQ(1, E().m_arrObjects.GetSize());
  auto* pLabel = dynamic_cast<CDrawObject_Formula*>(E().m_arrObjects[0]);
  ASSERT_NE(nullptr, pLabel);
  EXPECT_LAID_OUT_AS_WHOLE(E());
  CPaibanArea* pBase = pLabel->GetSlot(0);
  E().m_nCaret = E().GetTextLength() - 1;
  E().SetCurrentArea(pBase);
  pBase->m_nCaret = pBase->GetTextLength() - 1;
  RunSteps("们的学校里", "hanzi typed into the label's base");
  RunSteps(Undos(5) + Redos(5) + "\b\b", "undo, redo and Backspace in the label");
  Finish("nestedarea_pinyin");
}

// Templates inserted from the formula palette into the middle of a line, as the palette does
// it (the caret then in the template's first slot): the line holding the template, and the
// lines of its empty slots, are where a whole layout puts them: an empty slot's line takes
// the height and ascent a layout gives it, and the template's baseline with it, whatever the
// zoom of the view. The fraction (centred on its bar) stands as a control; an electron-dot
// formula (a chemistry slot) and an integral inserted in a zoomed view, too.
// A palette command, or (command 0) an object inserted inline by its type id as the
// chemistry menu does it.
struct tagTemplateCase {
  UINT nCommand;
  UINT nInside = 0;  // a template inserted first, whose first slot receives the one tested
  LONG nTypeId = 0;
  WORD nTextSize = 0;  // the line's text in a font of this size (twips), else the document's
  double dZoom = 1.0;  // the view's zoom while the template goes in
};

// The set-up page of a template (the electron-dot formula's) answered with OK as it stands.
class CAcceptingFormulaDialogs : public CFormulaDialogs {
 public:
  int RunPropertySheet(CDrawObject*) override { return IDOK; }
};

class TemplateInsertLayoutTest : public NestedAreaLayoutTest, public ::testing::WithParamInterface<tagTemplateCase> {};

TEST_P(TemplateInsertLayoutTest, AnInsertedTemplateIsLaidOutAsAWholeLayout) {
  MakeDoc("前面的文字 = 后面的文字\r下一行\r");
  const tagTemplateCase& c = GetParam();
  if (c.nTextSize != 0) {
    // A line whose text stands taller than the template: the template's part below the
    // baseline is what makes the line as high as it is.
    const int nFont = E().GetStyles().Fonts().Add(new CFontDescr(painttest::MakeFont("宋体", 134, c.nTextSize)));
    const int nEnd = E().GetLineEnd(0);
    for (int i = 0; i < nEnd - 1; ++i)
      if (E().m_arrAttr[i] != ATTR_TRAIL_BYTE) E().m_arrAttr[i] = static_cast<WORD>(nFont);
    E().LayoutLines(-1000000, 0);
  }
  E().m_nCaret = 6;
  E().SetZoom(c.dZoom);
  enginetest::ScriptedDialogs dialogs;
  if (c.nInside != 0) {
    OnInsertPaletteObject(&E(), c.nInside);
    ASSERT_NE(nullptr, E().GetObjectAt(6)) << "command " << c.nInside;
    ASSERT_NE(&E(), E().GetCaret().GetCurArea()) << "the caret in the first template's slot";
  }
  CAcceptingFormulaDialogs accepting;
  CFormulaDialogs* pPrevious = SetFormulaDialogs(&accepting);
  if (c.nCommand != 0)
    OnInsertPaletteObject(&E(), c.nCommand);
  else
    BeginInsertObject(&E(), c.nTypeId, LAYOUT_INLINE);
  SetFormulaDialogs(pPrevious);
  const std::string strWhat = "command " + std::to_string(c.nCommand) + ", type " + std::to_string(c.nTypeId);
  ASSERT_NE(nullptr, E().GetCaret().GetCurArea()->m_pParent) << strWhat;
  EXPECT_LAID_OUT_AS_WHOLE(E()) << strWhat;
  E().SetZoom(1.0);
  // The template's baseline hangs on its slots' line ascents: each is what a layout of the
  // slot gives it.
  CDrawObject* pTemplate = E().GetCaret().GetCurArea()->m_pParent;
  for (int i = 0; CPaibanArea* pSlot = pTemplate->GetChildArea(i); ++i) {
    const int nAscent = pSlot->GetLineAscent(0);
    const int nHeight = pSlot->GetLineHeight(0);
    pSlot->LayoutLines(-1000001, -1);
    EXPECT_EQ(pSlot->GetLineAscent(0), nAscent) << strWhat << ", slot " << i << " laid out";
    EXPECT_EQ(pSlot->GetLineHeight(0), nHeight) << strWhat << ", slot " << i << " laid out";
  }
  Finish(("nestedarea_template_" + std::to_string(c.nInside) + "_" + std::to_string(c.nCommand) + "_" +
          std::to_string(c.nTypeId))
             .c_str());
}

INSTANTIATE_TEST_SUITE_P(PaletteTemplates, TemplateInsertLayoutTest,
                         ::testing::Values(tagTemplateCase{36001}, tagTemplateCase{36104}, tagTemplateCase{36020},
                                           tagTemplateCase{36121}, tagTemplateCase{36127}, tagTemplateCase{36203},
                                           tagTemplateCase{36413}, tagTemplateCase{36500},
                                           tagTemplateCase{36203, 36213},
                                           tagTemplateCase{0, 0, ELECTRON_FORMULA_TYPE_ID, 720},
                                           tagTemplateCase{36313, 0, 0, 0, 0.75}),
                         [](const ::testing::TestParamInfo<tagTemplateCase>& info) {
                           if (info.param.nCommand == 0) return "Type" + std::to_string(info.param.nTypeId);
                           return "Command" + std::to_string(info.param.nCommand) +
                                  (info.param.nInside != 0 ? "In" + std::to_string(info.param.nInside) : "") +
                                  (info.param.dZoom != 1.0 ? "Zoomed" : "");
                         });

}  // namespace
}  // namespace nestedarealayout_test
