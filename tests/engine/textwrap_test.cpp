// The layout mode of a selected drawing between the text flow, in front of and behind the text
// and the wrap modes: the placeholder leaves and enters the text, the object keeps its place
// on the page, and every change is one undoable step. The text-wrap dialog is scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/pelmoratables.h"
#include "engine/undo.h"
#include "model/objecttypeid.h"
#include "objects/geometry/floatbox.h"
#include "objects/table/table.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/area_body_util.h"

namespace textwrap_test {
namespace {

// A rectangle that the text can flow around.
class CWrapRect : public mousetest::CMouseTestRect {
 public:
  BOOL SupportsTextWrap() const override { return TRUE; }
};

class TextWrapTest : public mousetest::MouseTest {
 protected:
  void TearDown() override {
    // The selection is dropped before the model check and the base teardown, so neither runs with
    // an object still selected.
    E().GetSelection().SetSelected(nullptr);
    EXPECT_MODEL_VALID(E());
    MouseTest::TearDown();
  }

  std::string Text() { return std::string(E().m_strText.str()); }
  std::vector<BYTE> Body() { return areatest::SaveBody(E()); }
  // Takes the corner from the object's own rectangle. Tests read it before and after a change of
  // mode, and equal points show that the object did not move.
  CPoint TopLeft(CDrawObject* p) {
    CRect rc;
    p->GetRect(rc);
    return rc.TopLeft();
  }

  // A rectangle in the text at the position, selected.
  CWrapRect* InlineRect(int nPos) {
    auto* p = new CWrapRect;
    p->SetLayoutMode(LAYOUT_INLINE);
    // InsertObjectAtCaret takes no position, so the caret has to be set first; it decides where
    // the placeholder goes.
    E().m_nCaret = nPos;
    EXPECT_TRUE(InsertObjectAtCaret(&E(), p));
    // The layout has to run before a test reads the rectangle's corner, because an inline object
    // gets its place from the text around it.
    E().LayoutLines(-1000000, 0);
    E().GetSelection().SetSelected(p);
    return p;
  }

  // A table of nColumns x nRows after "ab", its rows r1 .. r2 selected whole, laid out.
  void MakeSelectedTable(int nColumns, int nRows, int r1, int r2) {
    SetText("ab\r");
    // The rows go in at position 2, between "ab" and its paragraph end. A failed ASSERT here
    // leaves only this helper; the calling test runs on.
    ASSERT_NE(nullptr, E().InsertTableRows(2, nColumns, nRows, TRUE));
    E().LayoutLines(-1000000, 0);
    for (int r = r1; r <= r2; ++r) {
      CTable* pRow = AsTable(E().GetTableRow(r));
      ASSERT_NE(nullptr, pRow);
      // The selection is written straight into the rows: from cell 0 over all cells of the row.
      // Rows outside r1 .. r2 are not touched, so with three rows and 0 .. 1 the third stays
      // unselected.
      pRow->m_nSelFirst = 0;
      pRow->m_nSelCount = (BYTE)pRow->m_nCellCount;
    }
    // The marks in the rows are not enough alone: the tables part of the engine also holds a
    // selected row, here the first one, and the tests look at it to see whether a table is still
    // selected.
    E().GetTables().SetSelectedTableRow(AsTable(E().GetTableRow(r1)));
  }
  // Gives null unless the list holds exactly one object and that object is a table box, so callers
  // assert on the result before they use it.
  CDrawObject_Geometry_TableBox* OnlyBox(CObArray& list) {
    EXPECT_EQ(1, list.GetSize());
    return list.GetSize() == 1 ? dynamic_cast<CDrawObject_Geometry_TableBox*>(static_cast<CObject*>(list[0])) : nullptr;
  }
  void ExpectRoundTrip() { enginetest::ExpectReopensIdentical(E(), "textwrap"); }

  enginetest::ScriptedDialogs m_dialogs;
};

TEST_F(TextWrapTest, BetweenTheTwoInlineModesOnlyTheModeChanges) {
  SetText("abcd\r");
  CWrapRect* p = InlineRect(2);
  const std::string text = Text();
  // The insertion before this may have left records of its own, so the count is kept and only the
  // difference is compared.
  const int nRecords = (int)E().GetUndo().GetCount();
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_INLINE_BLOCK));
  EXPECT_EQ(LAYOUT_INLINE_BLOCK, p->GetLayoutMode());
  EXPECT_EQ(text, Text()) << "the placeholder stays";
  EXPECT_EQ(1, E().m_arrObjects.GetSize());
  EXPECT_EQ(nRecords + 1, (int)E().GetUndo().GetCount());
  EXPECT_FALSE(E().SetObjectTextRelation(LAYOUT_INLINE_BLOCK)) << "the same mode again changes nothing";
  // A single undo reaches the first mode again, which also shows that the refused second call left
  // no record on top of the real change.
  E().UndoLastGroup();
  EXPECT_EQ(LAYOUT_INLINE, p->GetLayoutMode());
}

TEST_F(TextWrapTest, InFrontKeepsThePlaceOnThePageAndBackInlineTheTextUnderTheCornerTakesThePlaceholder) {
  SetText("abcd efgh\r");
  CWrapRect* p = InlineRect(2);
  const std::string withPlaceholder = Text();
  // The saved bytes are compared as well as the text, since equal text alone would not show that
  // the objects came back the same.
  const std::vector<BYTE> inlineBody = Body();
  const CPoint at = TopLeft(p);

  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_IN_FRONT));
  EXPECT_EQ("abcd efgh\r", Text());
  // An inline object is listed in m_arrObjects as long as its placeholder is in the text; leaving
  // the text takes it out of there and into the list of its new mode.
  EXPECT_EQ(0, E().m_arrObjects.GetSize());
  ASSERT_EQ(1, E().m_arrFrontObjects.GetSize());
  EXPECT_EQ(p, E().m_arrFrontObjects[0]);
  EXPECT_EQ(at, TopLeft(p)) << "the object stays where it stood";
  EXPECT_MODEL_VALID(E());
  const std::vector<BYTE> frontBody = Body();

  // Undo puts text and object back as they were; redo takes them out again.
  E().UndoLastGroup();
  EXPECT_EQ(withPlaceholder, Text());
  // The test goes on using p after undo and redo, so it relies on these steps giving back the same
  // object and not a new one.
  EXPECT_EQ(LAYOUT_INLINE, p->GetLayoutMode());
  EXPECT_EQ(inlineBody, Body());
  E().RedoNextGroup();
  EXPECT_EQ(frontBody, Body());

  // Back inline: the placeholder goes where the corner stands.
  E().GetSelection().SetSelected(p);
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_INLINE));
  EXPECT_EQ(withPlaceholder, Text());
  EXPECT_EQ(0, E().m_arrFrontObjects.GetSize());
  // The position is found from the place on the page: the rectangle still has the corner it got at
  // position 2, so the placeholder lands behind "ab" again.
  EXPECT_EQ(2, E().FindObjectPosition(p));
  E().UndoLastGroup();
  EXPECT_EQ(frontBody, Body());
}

TEST_F(TextWrapTest, InFrontToBehindMovesOnlyBetweenTheListsAndTheDialogChoosesTheWrapModes) {
  SetText("abcd\r");
  // AddRect gives a floating rectangle that starts in front of the text; the last undo of this
  // test comes back to that mode.
  CWrapRect* p = AddRect<CWrapRect>(CPoint(2000, 1000));
  E().GetSelection().SetSelected(p);
  const std::string text = Text();
  const CPoint at = TopLeft(p);
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_BEHIND));
  EXPECT_EQ(0, E().m_arrFrontObjects.GetSize());
  ASSERT_EQ(1, E().m_arrBehindObjects.GetSize());
  EXPECT_EQ(text, Text());
  EXPECT_EQ(at, TopLeft(p));

  // Through the dialog: it shows the present mode and the choice is applied.
  int nShown = 0;
  // The script stands in for the user: nMode comes in with the mode shown and goes out with the
  // mode chosen, and TRUE confirms the dialog.
  m_dialogs.textWrap = [&](int& nMode) {
    nShown = nMode;
    nMode = LAYOUT_WRAP_BOTH;
    return TRUE;
  };
  E().OnTextWrap();
  EXPECT_EQ(LAYOUT_BEHIND, nShown);
  EXPECT_EQ(LAYOUT_WRAP_BOTH, p->GetLayoutMode());
  EXPECT_EQ(0, E().m_arrBehindObjects.GetSize());
  ASSERT_EQ(1, E().m_arrWrapObjects.GetSize());
  EXPECT_NE(nullptr, E().FindObjectAroundBlock(p)) << "the text flows around it";

  // The two changes are taken back in reverse order, one undo each: from wrapping to behind, then
  // from behind to in front. The flow block has to go with the first one.
  E().UndoLastGroup();
  EXPECT_EQ(LAYOUT_BEHIND, p->GetLayoutMode());
  EXPECT_EQ(nullptr, E().FindObjectAroundBlock(p));
  E().UndoLastGroup();
  EXPECT_EQ(LAYOUT_IN_FRONT, p->GetLayoutMode());
  EXPECT_EQ(1, E().m_arrFrontObjects.GetSize());
}

// ---- Table boxes ----

TEST_F(TextWrapTest, AWrappedTableBoxStandsWhereItsFirstRowStoodAndAnyChosenModeReturnsItsRows) {
  MakeSelectedTable(3, 3, 0, 1);
  const std::string text = Text();  // "ab\r" + three rows + "\r"
  CTable* pFirst = AsTable(E().GetTableRow(0));
  CTable* pSecond = AsTable(E().GetTableRow(1));
  CTable* pThird = AsTable(E().GetTableRow(2));
  CRect rcLine;
  E().GetLineRect(pFirst->m_nAnchorLine, rcLine);
  // The line and both row rectangles are read now, because boxing moves the rows out of this text
  // and the box is measured against their old places.
  CRect rcFirst, rcSecond;
  pFirst->GetRect(rcFirst);
  pSecond->GetRect(rcSecond);

  // The two selected rows float in a box; the third stays in the text.
  int nShown = -1;
  m_dialogs.textWrap = [&](int& nMode) {
    nShown = nMode;
    nMode = LAYOUT_WRAP_BOTH;
    return TRUE;
  };
  E().OnTextWrap();
  EXPECT_EQ(LAYOUT_INLINE, nShown) << "a table is offered the text flow";
  CDrawObject_Geometry_TableBox* pBox = OnlyBox(E().m_arrWrapObjects);
  ASSERT_NE(nullptr, pBox);
  EXPECT_EQ(pBox, E().GetSelection().GetSelected());
  EXPECT_EQ(nullptr, E().GetTables().GetSelectedTableRow());
  EXPECT_NE(nullptr, E().FindObjectAroundBlock(pBox)) << "the text flows around it";
  EXPECT_EQ(rcLine.TopLeft(), TopLeft(pBox)) << "anchored where the first row stood";
  CRect rcBox;
  pBox->GetRect(rcBox);
  // The rows are stacked in the box: it is as wide as the wider row and as high as both together.
  EXPECT_EQ(std::max(rcFirst.Width(), rcSecond.Width()), rcBox.Width());
  EXPECT_EQ(rcFirst.Height() + rcSecond.Height(), rcBox.Height());
  EXPECT_EQ("ab\r \r\r", Text()) << "only the third row is left in the text";
  // Rows are counted by what is left in the text, so the former third row now answers to index 0.
  EXPECT_EQ(pThird, E().GetTableRow(0));
  auto* pBoxArea = dynamic_cast<CParaPaibanArea*>(pBox->GetTextArea());
  ASSERT_NE(nullptr, pBoxArea);
  EXPECT_EQ(" \r \r", std::string(pBoxArea->m_strText.str())) << "row, row, the area's own paragraph end";
  // The rows are moved and not copied: the same CTable objects now belong to the box's area, and
  // their parent pointer has to follow.
  EXPECT_EQ(pFirst, pBoxArea->GetTableRow(0));
  EXPECT_EQ(pSecond, pBoxArea->GetTableRow(1));
  EXPECT_EQ(pBoxArea, pFirst->m_pParent);
  EXPECT_EQ(0, pFirst->m_nSelCount);
  EXPECT_EQ(0, E().GetUndo().GetCount()) << "older records would replay against moved text";
  EXPECT_MODEL_VALID(E());
  ExpectRoundTrip();

  // Any mode chosen for the box puts its rows back at the start of its anchor line.
  m_dialogs.textWrap = [&](int& nMode) {
    nShown = nMode;
    nMode = LAYOUT_BEHIND;
    return TRUE;
  };
  // The first call left the box selected, and that selection is what this second call works on.
  E().OnTextWrap();
  EXPECT_EQ(LAYOUT_WRAP_BOTH, nShown);
  EXPECT_EQ(0, E().m_arrWrapObjects.GetSize());
  // The chosen mode is not applied to the box: although the script picks LAYOUT_BEHIND, neither
  // list holds it afterwards. pBox is not used from here on.
  EXPECT_EQ(0, E().m_arrBehindObjects.GetSize());
  EXPECT_EQ(nullptr, E().GetSelection().GetSelected());
  EXPECT_EQ(text, Text());
  EXPECT_EQ(pFirst, E().GetTableRow(0));
  EXPECT_EQ(pSecond, E().GetTableRow(1));
  EXPECT_EQ(pThird, E().GetTableRow(2));
  EXPECT_EQ(&E(), pFirst->m_pParent);
  EXPECT_EQ(0, E().GetUndo().GetCount());
  ExpectRoundTrip();
}

TEST_F(TextWrapTest, TheTwoInlineModesLeaveATableInTheTextAndABoxInFrontOrBehindTakesAllItsRows) {
  MakeSelectedTable(2, 2, 0, 1);
  const std::vector<BYTE> before = Body();
  for (BYTE nMode : {LAYOUT_INLINE, LAYOUT_INLINE_BLOCK}) {
    // TRUE does not mean that a box was made: for the inline modes the call succeeds, and the body
    // and the table selection stay as they were.
    EXPECT_TRUE(E().TextToTableBox(nMode));
    EXPECT_EQ(before, Body());
    EXPECT_NE(nullptr, E().GetTables().GetSelectedTableRow());
  }
  EXPECT_FALSE(E().TableBoxToText(nullptr));

  ASSERT_TRUE(E().TextToTableBox(LAYOUT_BEHIND));
  CDrawObject_Geometry_TableBox* pBox = OnlyBox(E().m_arrBehindObjects);
  ASSERT_NE(nullptr, pBox);
  EXPECT_EQ(nullptr, E().GetTableRow(0));
  // Each row took a space and a paragraph end in the text. With both gone, "ab" with its end and
  // the closing empty paragraph remain.
  EXPECT_EQ("ab\r\r", Text());
  EXPECT_MODEL_VALID(E());
  ExpectRoundTrip();
  EXPECT_FALSE(E().TextToTableBox(LAYOUT_IN_FRONT)) << "no table is selected any more";

  // Called directly, without the dialog; the body has to match the bytes saved before the box was
  // made.
  ASSERT_TRUE(E().TableBoxToText(pBox));
  EXPECT_EQ(before, Body());
}

// A shape the RTF reader makes floating: its own points as given, anchored on the line at its
// top, in the list of its mode, and the text flowing around it in the wrap modes.
TEST_F(TextWrapTest, AFloatingShapeMadeByTypeStandsOnItsLineWithItsPoints) {
  // The mode asked for and the mode taken can differ: wrapping on both sides and inline both end
  // in front of the text, without a flow block.
  const struct {
    BYTE nMode;
    BYTE nLaidOut;  // the mode it takes (a parallelogram cannot wrap on both sides)
    bool bWrapped;
  } cases[] = {{LAYOUT_WRAP_LEFT, LAYOUT_WRAP_LEFT, true}, {LAYOUT_WRAP_RIGHT, LAYOUT_WRAP_RIGHT, true},
               {LAYOUT_WRAP_BOTH, LAYOUT_IN_FRONT, false}, {LAYOUT_BEHIND, LAYOUT_BEHIND, false},
               {LAYOUT_IN_FRONT, LAYOUT_IN_FRONT, false},  {LAYOUT_INLINE, LAYOUT_IN_FRONT, false}};
  for (const auto& c : cases) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "line of text " + std::to_string(i) + "\r";
    SetText(text);
    E().LayoutLines(-1000000, 0);
    CRect rcArea;
    E().GetRect(rcArea);
    const int nLine = 6;
    const int nLeft = rcArea.left + 3000, nTop = rcArea.top + E().GetLineTop(nLine) + 10;
    // The points count from the shape's own corner and fill the 4000 by 1500 rectangle passed
    // below: the first one, {500, 0}, stands at nLeft + 500 on the page.
    const POINT points[4] = {{500, 0}, {4000, 0}, {3500, 1500}, {0, 1500}};
    CDrawObject* p = E().CreateFloatingObject(ObjectTypeId::Basic_Parallelogram, c.nMode, 0, nLeft, nTop, nLeft + 4000,
                                              nTop + 1500, points);
    ASSERT_NE(nullptr, p) << (int)c.nMode;
    EXPECT_EQ(c.nLaidOut, p->GetLayoutMode()) << (int)c.nMode;
    auto* pShape = dynamic_cast<CGeometryObject*>(p);
    ASSERT_NE(nullptr, pShape);
    ASSERT_EQ(4, pShape->m_nPointCount);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(points[i].x, pShape->m_pPoints[i].x) << (int)c.nMode << " point " << i;
      EXPECT_EQ(points[i].y, pShape->m_pPoints[i].y) << (int)c.nMode << " point " << i;
    }
    EXPECT_EQ(nLine, p->m_nAnchorLine) << (int)c.nMode;
    EXPECT_EQ(CPoint(nLeft, nTop), TopLeft(p)) << (int)c.nMode;
    CObArray* pList = c.bWrapped                    ? &E().m_arrWrapObjects
                      : c.nLaidOut == LAYOUT_BEHIND ? &E().m_arrBehindObjects
                                                    : &E().m_arrFrontObjects;
    ASSERT_EQ(1, pList->GetSize()) << (int)c.nMode;
    ASSERT_EQ(p, static_cast<CDrawObject*>(pList->GetAt(0)));
    EXPECT_EQ(c.bWrapped, E().FindObjectAroundBlock(p) != nullptr) << (int)c.nMode;
    E().LayoutLines(-1000000, 0);
    EXPECT_EQ(CPoint(nLeft, nTop), TopLeft(p)) << (int)c.nMode << ": the layout keeps it there";
    EXPECT_MODEL_VALID(E());
    ExpectRoundTrip();
    // Taken away again for the next case.
    if (c.bWrapped) E().UpdateAroundBlocks(p, 1);
    // RemoveAt takes out only the pointer, so the object is deleted separately; index 0 is p, as
    // asserted above.
    pList->RemoveAt(0);
    delete p;
    // Lays the text out again without the shape, before the next case sets its own text.
    E().LayoutLines(-1000000, 0);
  }
}

}  // namespace
}  // namespace textwrap_test
