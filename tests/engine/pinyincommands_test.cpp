// The pinyin commands on a selection of the body, with the options dialog, the reading choice
// and the frame's property sheet scripted: labels between a prefix and a suffix undone in one
// step, a cancelled choice, selections without hanzi, the run that ends at an object, the
// words of one frame, and the display options of the labels on screen and in print.
#include <gtest/gtest.h>

#include <string>

#include "engine/inserttables.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/pinyin.h"
#include "objects/formula/pinyinlookup.h"
#include "objects/geometry/picture.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/headless.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"

namespace pinyincommands_test {
namespace {

using Range = std::pair<LONG, LONG>;

// The reading choice answers nAnswer (-1: Cancel); the frame's sheet answers OK.
class ScriptedFormulaDialogs : public CFormulaDialogs {
 public:
  // Construction installs this object and keeps the one it replaces, which the destructor puts
  // back. Instances must therefore end in the reverse order of their creation.
  ScriptedFormulaDialogs() : m_pPrevious(SetFormulaDialogs(this)) {}
  ~ScriptedFormulaDialogs() override { SetFormulaDialogs(m_pPrevious); }
  // An answer outside 0 to nCount - 1 counts as Cancel and leaves nChosen untouched. The call is
  // counted before that, so cancelled choices show in nChoices too.
  BOOL RunSelectPinyinDialog(CWnd*, const CString&, const CString*, int nCount, int& nChosen) override {
    ++nChoices;
    if (nAnswer < 0 || nAnswer >= nCount) return FALSE;
    nChosen = nAnswer;
    return TRUE;
  }
  int RunPropertySheet(CDrawObject*) override { return IDOK; }
  int nAnswer = 0;
  int nChoices = 0;
  CFormulaDialogs* m_pPrevious;
};

// Tests assert this count up front: a character with one reading is converted without a question,
// one with several brings up the choice. A changed reading table then fails at the assertion and
// not somewhere further on.
int Readings(const char* pszChar) {
  int indexes[PINYIN_MAX_CHOICES];
  return FindPinyinReadings(CString(pszChar), indexes, PINYIN_MAX_CHOICES);
}

// "?" stands for an object that is no formula or lacks the slot. Slot texts end in a carriage
// return, so the comparison fails cleanly instead of following a null pointer.
std::string SlotText(CDrawObject* pObject, int nSlot) {
  auto* pFormula = dynamic_cast<CDrawObject_Formula*>(pObject);
  if (pFormula == nullptr || pFormula->GetSlot(nSlot) == nullptr) return "?";
  return std::string(pFormula->GetSlot(nSlot)->m_strText.str());
}

class PinyinCommandTest : public mousetest::MouseTest {
 protected:
  // The model is checked while the document still exists, so each test ends with this check
  // whatever else it asserts.
  void TearDown() override {
    EXPECT_MODEL_VALID(E());
    MouseTest::TearDown();
  }
  // A hanzi takes two bytes in GBK, and the second has to carry ATTR_TRAIL_BYTE in the attribute
  // array. The marks are set after the text and before the layout.
  void SetGbkText(const std::string& text) {
    SetText(text);
    E().MarkTrailBytes(0, 0);
    E().LayoutLines(-1000000, 0);
  }
  // Positions count bytes, not characters: all of "a我b你" is 0 to 6.
  void Select(LONG nFrom, LONG nTo) {
    E().SetCurrentArea(&E());
    E().GetTyping().SetEditAnchor(nFrom);
    E().m_nCaret = nTo;
  }
  // The mode picks what the labels show: 0 hanzi and reading, 1 the reading alone, 2 both but
  // hidden in print. The lambda copies the two pointers and not the text, so the strings must live
  // until the dialog runs; literals do.
  void Options(int nMode, const char* pszPrefix, const char* pszSuffix) {
    m_dialogs.pinyinOption = [=](tagPinyinOptionValues& v) {
      v.nMode = nMode;
      v.strPrefix = pszPrefix;
      v.strSuffix = pszSuffix;
      return TRUE;
    };
  }
  std::string Text() { return std::string(E().m_strText.str()); }
  CDrawObject* Object(int i) { return static_cast<CDrawObject*>(E().m_arrObjects[i]); }

  enginetest::ScriptedDialogs m_dialogs;
  ScriptedFormulaDialogs m_formulaDialogs;
};

// ---- Automatic pinyin ----

TEST_F(PinyinCommandTest, BracketsGoAroundEveryLabelAndOneUndoRestoresTheSelection) {
  ASSERT_EQ(1, Readings("我"));
  ASSERT_EQ(1, Readings("你"));
  SetGbkText("a我b你\r");
  Options(0, "(", ")");
  Select(0, 6);
  E().OnAutoPinyin();
  // A label takes one byte of the text, a space whose attribute is ATTR_OBJECT plus the object's
  // index. With the brackets the placeholders land at 2 and 6.
  EXPECT_EQ("a( )b( )\r", Text());
  ASSERT_EQ(2, E().m_arrObjects.GetSize());
  for (int i = 0; i < 2; ++i) {
    auto* pLabel = dynamic_cast<CDrawObject_Formula_Label_Up_Pinyin*>(Object(i));
    ASSERT_NE(nullptr, pLabel);
    EXPECT_EQ(0, pLabel->m_bHideWhenPrinting);
    EXPECT_EQ(static_cast<WORD>(ATTR_OBJECT + i), E().m_arrAttr[i == 0 ? 2 : 6]);
  }
  // Slot 0 holds the hanzi and slot 1 its reading, both closed by a carriage return of their own.
  EXPECT_EQ("我\r", SlotText(Object(0), 0));
  EXPECT_EQ(std::string(LookupPinyin(CString("我"), 1).str()) + "\r", SlotText(Object(0), 1));
  EXPECT_EQ("你\r", SlotText(Object(1), 0));
  // Anchor and caret may lie either way round, so they are sorted first. The range grows from 6 to
  // 8 because two bytes of hanzi become the three of "( )" twice.
  EXPECT_EQ(Range(0, 8), Range(std::min<LONG>(E().GetTyping().GetEditAnchor(), E().m_nCaret),
                               std::max<LONG>(E().GetTyping().GetEditAnchor(), E().m_nCaret)))
      << "the selection covers the converted text";
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "autopinyin");

  E().UndoLastGroup();
  EXPECT_EQ("a我b你\r", Text());
  EXPECT_EQ(0, E().m_arrObjects.GetSize());
  // Byte 2 was a placeholder and is the second half of 我 again, so undo has to restore the
  // attributes along with the text.
  EXPECT_EQ(ATTR_TRAIL_BYTE, E().m_arrAttr[2]);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "autopinyin_undone");
  E().RedoNextGroup();
  EXPECT_EQ("a( )b( )\r", Text());
  EXPECT_EQ(2, E().m_arrObjects.GetSize());
}

TEST_F(PinyinCommandTest, CancellingTheThirdReadingKeepsTheFirstTwoConverted) {
  ASSERT_EQ(1, Readings("我"));
  ASSERT_EQ(1, Readings("你"));
  ASSERT_GT(Readings("和"), 1);
  SetGbkText("我你和他\r");
  Options(0, "", "");
  // 和 is the first character with more than one reading, so the cancel falls on it. The single
  // choice counted below shows that the command stops there and does not go on to 他.
  m_formulaDialogs.nAnswer = -1;
  Select(0, 8);
  E().OnAutoPinyin();
  EXPECT_EQ(1, m_formulaDialogs.nChoices);
  EXPECT_EQ("  和他\r", Text());
  EXPECT_EQ(2, E().m_arrObjects.GetSize());
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "autopinyin_cancelled");
  // The part converted before the cancel is one undo group as well.
  E().UndoLastGroup();
  EXPECT_EQ("我你和他\r", Text());
}

TEST_F(PinyinCommandTest, ASelectionWithoutHanziChangesNothingInEitherCommand) {
  SetGbkText("ab，。c\r");  // full-width comma and full stop: symbols, not hanzi
  Options(0, "(", ")");
  Select(0, 7);
  E().OnAutoPinyin();
  EXPECT_EQ(1, m_dialogs.nRuns) << "the options are asked first";
  EXPECT_EQ("ab，。c\r", Text());
  // A command that changes nothing must not leave an empty step for the user to undo.
  EXPECT_EQ(0, E().GetUndo().GetCount());
  Select(0, 7);
  EXPECT_EQ(0, E().OnHanziToPinyin());
  EXPECT_EQ("ab，。c\r", Text());
  EXPECT_EQ(0, E().GetUndo().GetCount());
  EXPECT_EQ(0, E().m_arrObjects.GetSize());
}

// Dark pixels of the label drawn alone into the white window, on screen or as printed.
int LabelInk(CWnd& wnd, CDrawObject* pLabel, bool bPrinted) {
  CRect rcClient;
  wnd.GetClientRect(&rcClient);
  HDC hdc = ::GetDC(wnd.GetSafeHwnd());
  HBRUSH hWhite = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(hdc, &rcClient, hWhite);
  DeleteObject(hWhite);
  const RECT all = {-1000000, -1000000, 1000000, 1000000};
  // A clip rectangle that is set makes the label draw as in print. This one is so large that it
  // cuts nothing off. It is a local variable, so the global must be cleared before the function
  // returns.
  if (bPrinted) g_pRenderClipRect = &all;
  {
    // The inner block ends the Graphics object, and with it any drawing still pending, before the
    // DC is released and the pixels are read.
    Gdiplus::Graphics g(hdc);
    pLabel->Draw(&g, 0);
  }
  g_pRenderClipRect = nullptr;
  ::ReleaseDC(wnd.GetSafeHwnd(), hdc);
  int n = 0;
  for (int y = rcClient.top; y < rcClient.bottom; ++y)
    for (int x = rcClient.left; x < rcClient.right; ++x) {
      const COLORREF c = HeadlessWindowPixel(wnd.GetSafeHwnd(), x, y);
      // A pixel counts as dark when its channels average below 128: a sum of 383 counts, 384 does
      // not.
      n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 384 ? 1 : 0;
    }
  return n;
}

TEST_F(PinyinCommandTest, TheDisplayOptionsHoldOnScreenAndInPrint) {
  struct Case {
    int nMode;
    BYTE bHidden;
    const char* base;
  };
  const Case cases[] = {{0, 0, "我\r"}, {1, 0, "\r"}, {2, 1, "我\r"}};
  int screen[3] = {0, 0, 0};
  int printed[3] = {0, 0, 0};
  for (const Case& c : cases) {
    SetGbkText("我\r");
    Options(c.nMode, "", "");
    Select(0, 2);
    E().OnAutoPinyin();
    ASSERT_EQ(1, E().m_arrObjects.GetSize()) << c.nMode;
    auto* pLabel = dynamic_cast<CDrawObject_Formula_Label_Up_Pinyin*>(Object(0));
    ASSERT_NE(nullptr, pLabel) << c.nMode;
    EXPECT_EQ(c.bHidden, pLabel->m_bHideWhenPrinting) << c.nMode;
    EXPECT_EQ(c.base, SlotText(pLabel, 0)) << c.nMode;
    // Both drawings are made before the undo below takes the label out of the document. Clearing
    // the undo list afterwards lets the next mode start afresh.
    screen[c.nMode] = LabelInk(*m_wnd, pLabel, false);
    printed[c.nMode] = LabelInk(*m_wnd, pLabel, true);
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "autopinyin_mode");
    E().UndoLastGroup();
    E().GetUndo().Clear();
  }
  // Shown and printed; neither (the reading alone); shown but not printed.
  EXPECT_GT(printed[0], 0);
  EXPECT_EQ(screen[0], printed[0]);
  EXPECT_LT(screen[1], screen[0]);
  EXPECT_EQ(screen[1], printed[1]);
  EXPECT_EQ(screen[2], screen[0]);
  EXPECT_LT(printed[2], screen[2]);
}

// ---- Hanzi to pinyin ----

TEST_F(PinyinCommandTest, TwoAdjacentHanziBecomeTwoWordsWithASpaceInOneFrame) {
  SetGbkText("x我你\r");
  Select(1, 5);
  EXPECT_EQ(1, E().OnHanziToPinyin());
  ASSERT_EQ(1, E().m_arrObjects.GetSize());
  auto* pFrame = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(Object(0));
  ASSERT_NE(nullptr, pFrame);
  // The four bytes of the two hanzi shrink to the one placeholder of the frame.
  EXPECT_EQ("x \r", Text());
  CPaibanArea* pRun = pFrame->GetSlot(0);
  ASSERT_EQ(2, pRun->m_arrObjects.GetSize());
  // Placeholders and the real space look alike in the text, so only the attributes tell word,
  // space and word apart.
  EXPECT_EQ("   \r", std::string(pRun->m_strText.str()));
  EXPECT_GE(pRun->m_arrAttr[0], ATTR_OBJECT);
  EXPECT_LT(pRun->m_arrAttr[1], ATTR_TRAIL_BYTE) << "the space between the words";
  EXPECT_GE(pRun->m_arrAttr[2], ATTR_OBJECT);
  const char* chars[2] = {"我", "你"};
  for (int i = 0; i < 2; ++i) {
    auto* pWord = dynamic_cast<CDrawObject_Formula_Pinyin_Word*>(static_cast<CDrawObject*>(pRun->m_arrObjects[i]));
    ASSERT_NE(nullptr, pWord);
    EXPECT_EQ(std::string(chars[i]), std::string(reinterpret_cast<const char*>(pWord->m_szChar)));
    EXPECT_EQ(std::string(LookupPinyin(CString(chars[i]), 1).str()) + "\r", SlotText(pWord, 0));
  }
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "hanzitopinyin");
}

TEST_F(PinyinCommandTest, HanziToPinyinStopsAtTheFirstEmbeddedObject) {
  SetGbkText("我你\r");
  E().m_nCaret = 2;
  auto* pPicture = new CDrawObject_Geometry_Picture(4, 500, 400);
  pPicture->m_nLayoutMode = LAYOUT_INLINE;
  ASSERT_TRUE(InsertObjectAtCaret(&E(), pPicture));
  E().DeselectObject();
  ASSERT_EQ("我 你\r", Text());
  Select(0, 5);
  EXPECT_EQ(1, E().OnHanziToPinyin());
  ASSERT_EQ(2, E().m_arrObjects.GetSize());
  EXPECT_EQ("  你\r", Text()) << "the frame, then the picture and the rest as they were";
  EXPECT_NE(nullptr, dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(E().GetObjectAt(0)));
  // The picture was the sole object, at index 0. The frame stands before it in the text and so
  // takes that index, moving the picture to 1.
  EXPECT_EQ(static_cast<CDrawObject*>(pPicture), E().GetObjectAt(1));
  // Frame and picture take bytes 0 and 1, so 你 lies at 2 and 3 with its trail byte at 3.
  EXPECT_EQ(ATTR_TRAIL_BYTE, E().m_arrAttr[3]);
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "hanzitopinyin_object");
}

TEST_F(PinyinCommandTest, HanziToPinyinEndsTheRunAtAParagraphEnd) {
  SetGbkText("我\r你\r");
  // The format runs are rebuilt to give each paragraph its own. Their ends are offsets just past
  // the carriage returns: 我 and its return fill bytes 0 to 2, so 3, and the second paragraph ends
  // at 6. The lines are then laid out again to match.
  E().m_arrRunFormat.RemoveAll();
  E().m_arrRunEnd.RemoveAll();
  E().m_arrRunFormat.Add(0);
  E().m_arrRunEnd.Add(3);
  E().m_arrRunFormat.Add(0);
  E().m_arrRunEnd.Add(6);
  E().LayoutLines(-1000000, 0);
  Select(0, 5);
  EXPECT_EQ(1, E().OnHanziToPinyin());
  EXPECT_EQ(" \r你\r", Text()) << "the frame holds the first paragraph's text only";
  auto* pFrame = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(E().GetObjectAt(0));
  ASSERT_NE(nullptr, pFrame);
  EXPECT_EQ(" \r", std::string(pFrame->GetSlot(0)->m_strText.str()));
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "hanzitopinyin_paragraphs");
}

TEST_F(PinyinCommandTest, AffixesKeepWholeCharacters) {
  SetGbkText("我\r");
  Options(0, "（（（", "a（（");
  Select(0, 2);
  E().OnAutoPinyin();
  // The prefix of three full-width brackets is six bytes and is cut to two brackets. Four bytes of
  // the suffix would split its second bracket, so three remain: "a" and one bracket.
  EXPECT_EQ("（（ a（\r", Text()) << "at most four bytes, whole characters";
  EXPECT_MODEL_VALID(E());
}

}  // namespace
}  // namespace pinyincommands_test
