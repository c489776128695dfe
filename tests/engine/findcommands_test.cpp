// Find, find next and replace with their dialogs scripted: the start option, the climb out of
// a text box, the way through a formula's slots, the message when nothing is found, the scroll rule, Cancel in the
// replace dialog, and replace itself (one undo step, the protected range, the options).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/findpattern.h"
#include "engine/inserttables.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "objects/formula/formula.h"
#include "objects/geometry/floatbox.h"
#include "platform/core/msgbox.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"

namespace findcommands_test {
namespace {

using Range = std::pair<LONG, LONG>;

// Runs the find and replace commands against a test engine, with the dialogs answered by lambdas
// and message boxes recorded instead of shown. A test puts text in the body, fills the global
// pattern document g_FindPattern, starts a command and then reads the selection, the current area
// and the recorded boxes. The dialogs are skipped where a test sets g_bHasFindPattern itself,
// since FindNext acts only once that flag is set. Positions are byte offsets, so a double-byte
// character takes two, and failed searches are recognised by the exact text of the message below.
const char kNotFound[] = "未找到符合条件的对象";

class FindTest : public mousetest::MouseTest {
 protected:
  // The model check runs while the engine still exists, before the base class takes the fixture
  // down, and so covers each test in this group.
  void TearDown() override {
    EXPECT_MODEL_VALID(E());
    MouseTest::TearDown();
  }

  // The body's text with the second bytes of double-byte characters marked.
  void SetGbkText(const std::string& text) {
    SetText(text);
    // The trail bytes are marked before the lines are laid out, so that the layout knows which
    // byte pairs belong together and does not split them.
    E().MarkTrailBytes(0, 0);
    E().LayoutLines(-1000000, 0);
  }
  // The search pattern: plain text in the pattern document's first font.
  static void SetPattern(const std::string& text) {
    // The pattern document is global, so it is emptied first; otherwise the text would be added to
    // the pattern of the call before. Each byte gets attribute 0.
    g_FindPattern.InitNewDocument();
    AreaInsertBytes(&g_FindPattern, 0, text, std::vector<WORD>(text.size(), 0));
    g_FindPattern.MarkTrailBytes(0, 0);
    g_FindPattern.ShiftPositions(static_cast<int>(text.size()), 0);
  }
  // The selection of the current area as [low, high), or (-1, -1).
  Range Selection() {
    // Falls back to the engine when the caret has no current area, because the body is then the
    // area that holds the caret.
    CPaibanArea* p = E().GetCaret().GetCurArea() != nullptr ? E().GetCaret().GetCurArea() : &E();
    if (E().GetTyping().GetEditAnchor() < 0) return {-1, -1};
    // The anchor may lie on either side of the caret, so the ends are sorted: anchor 10 with caret
    // 7 gives (7, 10) as well.
    return {std::min<LONG>(E().GetTyping().GetEditAnchor(), p->m_nCaret),
            std::max<LONG>(E().GetTyping().GetEditAnchor(), p->m_nCaret)};
  }
  // Sets anchor and caret directly and makes the body current; nFrom -1 leaves no selection and
  // only places the caret at nTo.
  void Select(LONG nFrom, LONG nTo) {
    E().SetCurrentArea(&E());
    E().GetTyping().SetEditAnchor(nFrom);
    E().m_nCaret = nTo;
  }
  std::string Text() { return std::string(E().m_strText.str()); }
  // Counts only boxes with the not-found text, so another message cannot pass for it.
  size_t NotFoundBoxes() {
    size_t n = 0;
    for (const auto& box : m_boxes.Boxes()) n += box.text == kNotFound ? 1 : 0;
    return n;
  }

  // Answers the dialogs the commands open; a test assigns the find or replace member to script the
  // reply.
  enginetest::ScriptedDialogs m_dialogs;
  CMessageBoxRecorder m_boxes;
};

// ---- Find ----

TEST_F(FindTest, FindNextBeforeAnyFindDoesNothing) {
  SetGbkText("abc abc\r");
  SetPattern("abc");
  E().m_nCaret = 2;
  // The pattern is there but no find has been confirmed, so the call returns without a move or a
  // message.
  E().FindNext(0);
  EXPECT_EQ(Range(-1, -1), Selection());
  EXPECT_EQ(2, E().m_nCaret);
  EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(FindTest, FromTheBeginningTheFirstSearchStartsAtZeroAndFindNextGoesOnFromTheCaret) {
  SetGbkText("abc xx abc yy\r");
  SetPattern("abc");
  // The caret stands inside the second occurrence, so a search from the caret could not give the
  // range 0 to 3 expected first.
  E().m_nCaret = 9;
  m_dialogs.find = [](int& nDirection) {
    nDirection = FIND_SCOPE_FROM_START;
    return TRUE;
  };
  E().OnFind();
  EXPECT_EQ(1, g_bHasFindPattern);
  EXPECT_EQ(Range(0, 3), Selection()) << "the first search starts at position 0";
  E().FindNext(0);
  EXPECT_EQ(Range(7, 10), Selection()) << "find next goes on from the caret";
  // The caret is now at 10 and only " yy" follows: the search does not wrap round to the first
  // occurrence.
  E().FindNext(0);
  EXPECT_EQ(1u, NotFoundBoxes());
  EXPECT_EQ(Range(7, 10), Selection()) << "nothing found: the selection stays";
}

TEST_F(FindTest, ForwardTheFirstSearchStartsAtTheCaretAndUpwardGoesBack) {
  SetGbkText("abc xx abc yy abc\r");
  SetPattern("abc");
  // From 5 the next occurrence is at 7; the one at 0 lies behind the caret and is not taken.
  E().m_nCaret = 5;
  m_dialogs.find = [](int& nDirection) {
    nDirection = 0;
    return TRUE;
  };
  E().OnFind();
  EXPECT_EQ(Range(7, 10), Selection());
  g_nFindScope = FIND_SCOPE_UP;
  // The search goes back from the selection at 7 to 10 and must not find that same text again, so
  // the next hit is at 0 and the call after it finds nothing.
  E().FindNext(0);
  EXPECT_EQ(Range(0, 3), Selection()) << "upward, before the selection";
  E().FindNext(0);
  EXPECT_EQ(1u, NotFoundBoxes());
}

TEST_F(FindTest, ACancelledFindDialogStartsNoSearch) {
  SetGbkText("abc\r");
  SetPattern("abc");
  // No find script is set, and the flag stays 0 as after a cancelled dialog, so a later FindNext
  // would do nothing either.
  E().OnFind();
  EXPECT_EQ(0, g_bHasFindPattern);
  EXPECT_EQ(Range(-1, -1), Selection());
}

TEST_F(FindTest, ASearchInATextBoxClimbsOutToTheBody) {
  SetGbkText("xx abc\r");
  auto* pBox = floatframetest::AddFrame<CDrawObject_Geometry_Textbox>(E(), 2000, 8000);
  CPaibanArea* pBoxArea = pBox->GetArea();
  E().SetCurrentArea(pBoxArea);
  // Typed characters go to the current area, so this text lands in the box and the body keeps "xx
  // abc".
  for (char c : std::string("no match here")) E().OnChar(static_cast<BYTE>(c), 1, 0);
  // Back to the start of the box, so that its whole text is searched before the search climbs out.
  pBoxArea->m_nCaret = 0;
  E().GetTyping().SetEditAnchor(-1);
  SetPattern("abc");
  // Stands in for a confirmed find dialog, so that FindNext works at once.
  g_bHasFindPattern = 1;
  E().FindNext(0);
  EXPECT_EQ(static_cast<CPaibanArea*>(&E()), E().GetCaret().GetCurArea()) << "found in the body";
  EXPECT_EQ(Range(3, 6), Selection());

  // A pattern found nowhere: the message, and the caret stays in the text box.
  SetPattern("zzz");
  E().SetCurrentArea(pBoxArea);
  pBoxArea->m_nCaret = 2;
  E().GetTyping().SetEditAnchor(-1);
  // The climb passes through the body and fails there too, so area and caret have to be put back
  // to where the search began.
  E().FindNext(0);
  EXPECT_EQ(1u, NotFoundBoxes());
  EXPECT_EQ(pBoxArea, E().GetCaret().GetCurArea());
  EXPECT_EQ(2, pBoxArea->m_nCaret);
  enginetest::ExpectReopensIdentical(E(), "find_textbox");
}

TEST_F(FindTest, TheSearchDescendsIntoAFormulaGoesThroughItsSlotsAndClimbsOut) {
  SetGbkText("q \r");
  E().m_nCaret = 2;
  OnInsertPaletteObject(&E(), 36001);  // a fraction: numerator and denominator
  ASSERT_EQ(1, E().m_arrObjects.GetSize());
  auto* pFraction = dynamic_cast<CDrawObject_Formula*>(E().GetObjectAt(2));
  ASSERT_NE(nullptr, pFraction);
  CPaibanArea* pNumerator = pFraction->GetSlot(0);
  CPaibanArea* pDenominator = pFraction->GetSlot(1);
  // Inserting the fraction has moved the caret into its first slot, so these letters go into the
  // numerator; the denominator has to be made current by hand.
  for (char c : std::string("abc")) E().OnChar(static_cast<BYTE>(c), 1, 0);
  E().SetCurrentArea(pDenominator);
  for (char c : std::string("abc")) E().OnChar(static_cast<BYTE>(c), 1, 0);
  E().SetCurrentArea(&E());
  // The fraction takes one byte of the body at position 2, so 3 is just behind it.
  E().m_nCaret = 3;
  for (char c : std::string(" abc")) E().OnChar(static_cast<BYTE>(c), 1, 0);
  // The fraction's byte reads as a blank, which is why three blanks follow the q and the body's
  // "abc" starts at 4.
  ASSERT_EQ("q   abc\r", Text());
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  E().GetTyping().SetEditAnchor(-1);
  SetPattern("abc");
  g_bHasFindPattern = 1;
  struct Hit {
    CPaibanArea* pArea;
    Range range;
  };
  // Hits come in reading order: the slots lie at position 2 of the body and so come before the
  // text at 4. Ranges are relative to the area that holds the hit.
  const Hit hits[] = {{pNumerator, Range(0, 3)}, {pDenominator, Range(0, 3)}, {&E(), Range(4, 7)}};
  for (const Hit& hit : hits) {
    E().FindNext(0);
    EXPECT_EQ(hit.pArea, E().GetCaret().GetCurArea());
    EXPECT_EQ(hit.range, Selection());
  }
  EXPECT_EQ(0u, NotFoundBoxes());
  E().FindNext(0);
  EXPECT_EQ(1u, NotFoundBoxes());
  enginetest::ExpectReopensIdentical(E(), "find_formula");
}

TEST_F(FindTest, AVisibleHitDoesNotScrollAndAHitBelowTheWindowIsCentred) {
  std::string text;
  // 1500 words of five bytes are enough to push the target below the window.
  for (int i = 0; i < 1500; ++i) text += "word ";
  text += "target\r";
  SetGbkText("abc " + text);
  SetPattern("abc");
  g_bHasFindPattern = 1;
  const LONG nScroll = E().GetView().GetVScroll();
  E().FindNext(0);
  EXPECT_EQ(Range(0, 3), Selection());
  EXPECT_EQ(nScroll, E().GetView().GetVScroll()) << "a visible hit does not scroll";

  SetPattern("target");
  E().FindNext(0);
  // The text is 7507 bytes long, "abc " adds 4 in front and "target\r" is the last 7, so the hit
  // starts at 7504.
  const LONG nStart = static_cast<LONG>(text.size()) + 4 - 7;
  ASSERT_EQ(Range(nStart, nStart + 6), Selection());
  CRect rcLine;
  E().GetLineRect(E().LineFromPosition(E().m_nCaret), rcLine);
  // The canvas position minus the scroll offset gives the position in the window, which is where
  // centring can be judged.
  const int nTop = E().DocToCanvasY(rcLine.top) - E().GetView().GetVScroll();
  const int nBottom = E().DocToCanvasY(rcLine.bottom) - E().GetView().GetVScroll();
  const int nClient = E().GetView().GetClientRect().Height();
  EXPECT_NE(nScroll, E().GetView().GetVScroll());
  // Equal space above and below the line puts its top at half of what is left of the client
  // height; the 2 pixels allow for rounding.
  EXPECT_NEAR((nClient - (nBottom - nTop)) / 2, nTop, 2) << "the hit line stands in the middle";
}

TEST_F(FindTest, ObjectPatternsSelectTheEqualObject) {
  SetGbkText("abc\r");
  auto* pRect = AddRect(CPoint(3000, 20000));
  auto* pPattern = new mousetest::CMouseTestRect;
  // The pattern is a separate object with copied contents, so the search has to compare by value
  // and then select the one in the body.
  pPattern->CopyFrom(pRect);
  pPattern->m_pParent = &g_FindPattern;
  g_FindPattern.m_arrFrontObjects.Add(pPattern);
  m_dialogs.find = [](int& nDirection) {
    nDirection = FIND_SCOPE_FROM_START;
    return TRUE;
  };
  E().OnFind();
  EXPECT_EQ(static_cast<CDrawObject*>(pRect), E().GetSelection().GetSelected());
  EXPECT_EQ(0u, NotFoundBoxes());
  // The pattern document outlives the test, so the object is taken out before it is deleted and no
  // dangling pointer stays behind.
  g_FindPattern.m_arrFrontObjects.RemoveAll();
  delete pPattern;
}

// ---- Replace ----

TEST_F(FindTest, CancelInTheReplaceDialogFindsWithTheLastPattern) {
  SetGbkText("xx abc abc\r");
  SetPattern("abc");
  m_dialogs.replace = [](tagReplaceValues&) { return FALSE; };
  E().OnReplace();
  // Cancel leaves 2 where a confirmed find leaves 1; either value lets the search go ahead.
  EXPECT_EQ(2, g_bHasFindPattern);
  EXPECT_EQ(Range(3, 6), Selection());
  EXPECT_EQ("xx abc abc\r", Text()) << "nothing replaced";
}

TEST_F(FindTest, OkReplacesEveryOccurrenceInItsOwnFontAndOneUndoRestoresThemAll) {
  SetGbkText("one two one two\r");
  // A second font at index 1, given to the first "one" only, so the two occurrences differ in font
  // and the replacements can be told apart.
  auto* pBold = new CFontDescr(*E().GetStyles().Fonts()[0]);
  pBold->m_lf.lfWeight = 700;
  E().GetStyles().Fonts().Add(pBold);
  for (int i = 0; i < 3; ++i) E().m_arrAttr[i] = 1;
  // The selected occurrence is replaced too, although the caret stands behind it at 3.
  Select(0, 3);
  m_dialogs.replace = [](tagReplaceValues& v) {
    v.strFind = "one";
    v.strReplace = "三个";
    return TRUE;
  };
  E().OnReplace();
  EXPECT_EQ("三个 two 三个 two\r", Text());
  EXPECT_EQ(1, E().m_arrAttr[0]) << "the first occurrence's font";
  // The second byte of each character carries the trail mark instead of a font, so the font is
  // checked at 0 and 2 only.
  EXPECT_EQ(ATTR_TRAIL_BYTE, E().m_arrAttr[1]);
  EXPECT_EQ(1, E().m_arrAttr[2]);
  EXPECT_EQ(0, E().m_arrAttr[4]);
  EXPECT_EQ(0, E().m_arrAttr[9]) << "the second occurrence's font";
  EXPECT_EQ(Range(-1, -1), Selection());
  // Each replacement is four bytes: the second covers 9 to 12, so the caret stands at 13.
  EXPECT_EQ(13, E().m_nCaret) << "behind the last replacement";
  EXPECT_EQ(0u, NotFoundBoxes());
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "replace_all");
  E().UndoLastGroup();
  EXPECT_EQ("one two one two\r", Text()) << "one undo step";
  EXPECT_EQ(1, E().m_arrAttr[0]);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "replace_undone");
}

TEST_F(FindTest, OccurrencesInTheProtectedRangeStay) {
  SetGbkText("abc abc abc\r");
  // The range 4 to 8 covers the second occurrence and the blank behind it.
  E().GetTyping().SetProtectedRange(4, 8);
  m_dialogs.replace = [](tagReplaceValues& v) {
    v.strFind = "abc";
    v.strReplace = "X";
    return TRUE;
  };
  Select(0, 3);
  E().OnReplace();
  EXPECT_EQ("X abc X\r", Text()) << "the occurrence in the range is passed over";
  // Replacing "abc" by "X" in front of the range removes two bytes, so its start moves from 4 to
  // 2.
  EXPECT_EQ(2, E().GetTyping().GetProtectStart()) << "the range moves with the text before it";
  EXPECT_EQ(0u, NotFoundBoxes());
  // Only the occurrence in the range is left: nothing to replace.
  Select(-1, 0);
  E().OnReplace();
  EXPECT_EQ("X abc X\r", Text());
  EXPECT_EQ(1u, NotFoundBoxes()) << "no occurrence left outside the range";
  E().GetTyping().SetProtectedRange(-1, -1);
  enginetest::ExpectReopensIdentical(E(), "replace_protected");
}

TEST_F(FindTest, TheOptionsAndTheDirectionChooseTheOccurrencesReplaced) {
  struct Case {
    const char* name;
    std::string text;
    std::string find;
    BOOL bCase, bWord, bWidth;
    int nDirection;
    LONG nCaret;         // -1: the start downward, the end upward
    std::string result;  // the text afterwards; the same text: nothing found
  };
  // Each row changes one condition. In the row with raw bytes, the find text is the second byte of
  // one character and the first of the next, so it matches bytes but no character. From caret 4
  // downward the occurrence starting at 4 counts, and up to 7 the one ending there does.
  const Case cases[] = {
      {"case folds", "xABCx abc\r", "abc", FALSE, FALSE, FALSE, 0, -1, "xZx Z\r"},
      {"case must match", "xABCx abc\r", "abc", TRUE, FALSE, FALSE, 0, -1, "xABCx Z\r"},
      {"whole word", "xabc abc\r", "abc", FALSE, TRUE, FALSE, 0, -1, "xabc Z\r"},
      {"whole word nowhere", "xabc abcd\r", "abc", FALSE, TRUE, FALSE, 0, -1, "xabc abcd\r"},
      {"full width reads as half width", "ＡＢＣ abc\r", "abc", FALSE, FALSE, FALSE, 0, -1, "Z Z\r"},
      {"width must match", "ＡＢＣ abc\r", "abc", FALSE, FALSE, TRUE, 0, -1, "ＡＢＣ Z\r"},
      {"full width in the find text", "ab abc\r", "ａｂｃ", FALSE, FALSE, FALSE, 0, -1, "ab Z\r"},
      {"hanzi never fold", "中文中abc\r", "文中", TRUE, TRUE, TRUE, 0, -1, "中Zabc\r"},
      {"never between a character's bytes", "中文\r", "\xD0\xCE", FALSE, FALSE, FALSE, 0, -1, "中文\r"},
      {"overlapping occurrences once each", "aaaa\r", "aa", FALSE, FALSE, FALSE, 0, -1, "ZZ\r"},
      {"upward", "abc abc xx\r", "abc", FALSE, FALSE, FALSE, 1, -1, "Z Z xx\r"},
      {"downward from the caret", "abc abc abc\r", "abc", FALSE, FALSE, FALSE, 0, 4, "abc Z Z\r"},
      {"upward to the caret", "abc abc abc\r", "abc", FALSE, FALSE, FALSE, 1, 7, "Z Z abc\r"},
      {"nothing after the caret", "abc abc\r", "abc", FALSE, FALSE, FALSE, 0, 5, "abc abc\r"},
  };
  for (const Case& c : cases) {
    SetGbkText(c.text);
    // Upward the default start is just before the closing '\r', so the whole text lies in the
    // search direction.
    E().m_nCaret = c.nCaret >= 0 ? c.nCaret : c.nDirection == 1 ? E().GetTextLength() - 1 : 0;
    E().GetTyping().SetEditAnchor(-1);
    // The fixture lives through all rows, so boxes from earlier rows are dropped and the count
    // below is for this row alone.
    m_boxes.Clear();
    // Capturing by reference is enough because the dialog runs inside OnReplace, in the same round
    // of the loop.
    m_dialogs.replace = [&](tagReplaceValues& v) {
      v.strFind = c.find.c_str();
      v.strReplace = "Z";
      v.bMatchCase = c.bCase;
      v.bWholeWord = c.bWord;
      v.bMatchWidth = c.bWidth;
      v.nDirection = c.nDirection;
      return TRUE;
    };
    E().OnReplace();
    EXPECT_EQ(c.result, Text()) << c.name;
    // An unchanged text means that nothing was replaced, and exactly then one message is expected.
    EXPECT_EQ(c.result == c.text ? 1u : 0u, NotFoundBoxes()) << c.name;
    EXPECT_MODEL_VALID(E());
    // Nothing was replaced in this row, so there is no step of its own to undo.
    if (c.result == c.text) continue;
    E().UndoLastGroup();
    EXPECT_EQ(c.text, Text()) << c.name << ": one undo step";
    EXPECT_MODEL_VALID(E());
  }
}

}  // namespace
}  // namespace findcommands_test
