// The layout mode of a selected drawing between the text flow, in front of and behind the text
// and the wrap modes: the placeholder leaves and enters the text, the object keeps its place
// on the page, and every change is one undoable step. The text-wrap dialog is scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/undo.h"
#include "tests/support/engine/mouse_testengine.h"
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
    E().m_pSelObject = nullptr;
    EXPECT_MODEL_VALID(E());
    MouseTest::TearDown();
  }

  std::string Text() { return std::string(E().m_strText.str()); }
  std::vector<BYTE> Body() { return areatest::SaveBody(E()); }
  CPoint TopLeft(CDrawObject* p) {
    CRect rc;
    p->GetRect(rc);
    return rc.TopLeft();
  }

  // A rectangle in the text at the position, selected.
  CWrapRect* InlineRect(int nPos) {
    auto* p = new CWrapRect;
    p->SetLayoutMode(LAYOUT_INLINE);
    E().m_nCaret = nPos;
    EXPECT_TRUE(InsertObjectAtCaret(&E(), p));
    E().LayoutLines(-1000000, 0);
    E().m_pSelObject = p;
    return p;
  }

  enginetest::ScriptedDialogs m_dialogs;
};

TEST_F(TextWrapTest, BetweenTheTwoInlineModesOnlyTheModeChanges) {
  SetText("abcd\r");
  CWrapRect* p = InlineRect(2);
  const std::string text = Text();
  const int nRecords = (int)E().m_arrUndo.GetSize();
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_INLINE_BLOCK));
  EXPECT_EQ(LAYOUT_INLINE_BLOCK, p->GetLayoutMode());
  EXPECT_EQ(text, Text()) << "the placeholder stays";
  EXPECT_EQ(1, E().m_arrObjects.GetSize());
  EXPECT_EQ(nRecords + 1, (int)E().m_arrUndo.GetSize());
  EXPECT_FALSE(E().SetObjectTextRelation(LAYOUT_INLINE_BLOCK)) << "the same mode again changes nothing";
  E().UndoLastGroup();
  EXPECT_EQ(LAYOUT_INLINE, p->GetLayoutMode());
}

TEST_F(TextWrapTest, InFrontKeepsThePlaceOnThePageAndBackInlineTheTextUnderTheCornerTakesThePlaceholder) {
  SetText("abcd efgh\r");
  CWrapRect* p = InlineRect(2);
  const std::string withPlaceholder = Text();
  const std::vector<BYTE> inlineBody = Body();
  const CPoint at = TopLeft(p);

  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_IN_FRONT));
  EXPECT_EQ("abcd efgh\r", Text());
  EXPECT_EQ(0, E().m_arrObjects.GetSize());
  ASSERT_EQ(1, E().m_arrFrontObjects.GetSize());
  EXPECT_EQ(p, E().m_arrFrontObjects[0]);
  EXPECT_EQ(at, TopLeft(p)) << "the object stays where it stood";
  EXPECT_MODEL_VALID(E());
  const std::vector<BYTE> frontBody = Body();

  // Undo puts text and object back as they were; redo takes them out again.
  E().UndoLastGroup();
  EXPECT_EQ(withPlaceholder, Text());
  EXPECT_EQ(LAYOUT_INLINE, p->GetLayoutMode());
  EXPECT_EQ(inlineBody, Body());
  E().RedoNextGroup();
  EXPECT_EQ(frontBody, Body());

  // Back inline: the placeholder goes where the corner stands.
  E().m_pSelObject = p;
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_INLINE));
  EXPECT_EQ(withPlaceholder, Text());
  EXPECT_EQ(0, E().m_arrFrontObjects.GetSize());
  EXPECT_EQ(2, E().FindObjectPosition(p));
  E().UndoLastGroup();
  EXPECT_EQ(frontBody, Body());
}

TEST_F(TextWrapTest, InFrontToBehindMovesOnlyBetweenTheListsAndTheDialogChoosesTheWrapModes) {
  SetText("abcd\r");
  CWrapRect* p = AddRect<CWrapRect>(CPoint(2000, 1000));
  E().m_pSelObject = p;
  const std::string text = Text();
  const CPoint at = TopLeft(p);
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_BEHIND));
  EXPECT_EQ(0, E().m_arrFrontObjects.GetSize());
  ASSERT_EQ(1, E().m_arrBehindObjects.GetSize());
  EXPECT_EQ(text, Text());
  EXPECT_EQ(at, TopLeft(p));

  // Through the dialog: it shows the present mode and the choice is applied.
  int nShown = 0;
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

  E().UndoLastGroup();
  EXPECT_EQ(LAYOUT_BEHIND, p->GetLayoutMode());
  EXPECT_EQ(nullptr, E().FindObjectAroundBlock(p));
  E().UndoLastGroup();
  EXPECT_EQ(LAYOUT_IN_FRONT, p->GetLayoutMode());
  EXPECT_EQ(1, E().m_arrFrontObjects.GetSize());
}

}  // namespace
}  // namespace textwrap_test
