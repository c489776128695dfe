// Area editing: typing GBK pairs and math input, deleting characters, ranges and objects, the
// range form, inserting another area's text, symbols, caret keys, search and fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/areaedit.h"
#include "model/chararea.h"
#include "model/chunk.h"
#include "model/documentengine.h"
#include "model/paraarea.h"
#include "model/symbols.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/model/areaedit_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace areaedit_test {

using namespace areaedit_testing;
using layout_testing::FONT_SONG;
using layout_testing::FONT_TIMES;

namespace {

class AreaEditTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_MODEL_VALID(doc); }
  CEditDoc doc;
};

}  // namespace

TEST_F(AreaEditTest, GbkPairIsStoredWithTrailMarkAndOneRecord) {
  doc.SetText("ab");
  doc.Layout();
  doc.m_nCaret = 1;
  doc.m_nTypingFont = FONT_TIMES;
  doc.OnChar(0xD6);
  // The lead byte alone changes nothing.
  EXPECT_EQ(doc.Text(), "ab\r");
  EXPECT_TRUE(doc.m_undo.empty());
  EXPECT_EQ(doc.m_nLead, 0xD6);
  doc.OnChar(0xD0);
  EXPECT_EQ(doc.Text(), "a\xD6\xD0" "b\r");
  EXPECT_EQ(doc.Words(), (std::vector<WORD>{FONT_SONG, FONT_TIMES, ATTR_TRAIL_BYTE, FONT_SONG, FONT_SONG}));
  EXPECT_EQ(doc.m_nCaret, 3);
  EXPECT_EQ(doc.m_nLead, 0);
  ASSERT_EQ(doc.m_undo.size(), 1u);
  const UndoCall& u = doc.m_undo[0];
  EXPECT_EQ(u.kind, UndoCall::CHAR);
  EXPECT_EQ(u.nPos, 1);
  EXPECT_EQ(u.nLead, 0xD6);
  EXPECT_EQ(u.nTrail, 0xD0);
  EXPECT_FALSE(u.bDeletion);
  EXPECT_TRUE(u.bGroupStart);
  EXPECT_EQ(doc.GetLineEnd(doc.GetLineCount() - 1), 5);
}

TEST_F(AreaEditTest, LeadByteFollowedByNonTrailIsDropped) {
  doc.SetText("");
  doc.Layout();
  doc.OnChar(0xD6);
  doc.OnChar('1' - 0x10);  // 0x21: no GBK trail byte
  EXPECT_EQ(doc.Text(), "!\r");
  EXPECT_EQ(doc.m_nLead, 0);
  ASSERT_EQ(doc.m_undo.size(), 1u);
  EXPECT_EQ(doc.m_undo[0].nTrail, 0);
}

TEST_F(AreaEditTest, ControlBytesOtherThanTheEditingOnesAreIgnored) {
  doc.SetText("ab");
  doc.Layout();
  doc.m_nCaret = 1;
  for (UINT c : {1u, 9u, 10u, 27u, 31u}) EXPECT_FALSE(doc.OnChar(c)) << c;
  EXPECT_EQ(doc.Text(), "ab\r");
  EXPECT_TRUE(doc.m_undo.empty());
}

TEST_F(AreaEditTest, EnterSplitsParagraphButNotInOneLineArea) {
  doc.SetText("ab");
  doc.Layout();
  doc.m_nCaret = 1;
  EXPECT_TRUE(doc.OnChar(CHAR_ENTER));
  EXPECT_EQ(doc.Text(), "a\rb\r");
  EXPECT_EQ(doc.GetLineCount(), 2);

  CCharPaibanArea slot(&doc);
  slot.InitAfterInsert(nullptr);
  doc.SetCurrentArea(&slot);
  slot.OnChar('x');
  ASSERT_EQ(slot.m_strText.str(), "x\r");
  const size_t nRecords = doc.m_undo.size();
  EXPECT_FALSE(slot.OnChar(CHAR_ENTER));
  EXPECT_EQ(slot.m_strText.str(), "x\r");
  EXPECT_EQ(doc.m_undo.size(), nRecords);
}

struct MathCase {
  char ch;
  const char* bytes;
  bool italic;
  const char* face;
};

TEST_F(AreaEditTest, MathInputConvertsOperatorsAndSlantsLetters) {
  const MathCase cases[] = {
      {'a', "a", true, "Times New Roman"},     {'Z', "Z", true, "Times New Roman"},
      {'2', "2", false, "Times New Roman"},    {'*', "\xA1\xC1", false, "宋体"},
      {'/', "\xA1\xC2", false, "宋体"},         {':', "\xA1\xC3", false, "宋体"},
      {'+', "\xA3\xAB", false, "宋体"},         {'-', "\xA3\xAD", false, "宋体"},
      {'=', "\xA3\xBD", false, "宋体"},
  };
  g_bMathMode = TRUE;
  for (const MathCase& c : cases) {
    doc.SetText("");
    doc.Layout();
    doc.m_nCaret = 0;
    doc.m_nTypingFont = FONT_SONG;  // a Chinese face: letters get Times New Roman
    doc.OnChar(static_cast<BYTE>(c.ch));
    EXPECT_EQ(doc.Text(), std::string(c.bytes) + "\r") << c.ch;
    const CFontDescr* pFont = doc.GetFontDescr(doc.m_arrAttr[0]);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->m_lf.lfItalic != 0, c.italic) << c.ch;
    EXPECT_STREQ(pFont->m_lf.lfFaceName, c.face) << c.ch;
    EXPECT_EQ(doc.m_nTypingFont, doc.m_arrAttr[0]) << c.ch;
    if (std::strlen(c.bytes) == 2) {
      EXPECT_EQ(doc.m_arrAttr[1], ATTR_TRAIL_BYTE);
    }
  }
}

TEST_F(AreaEditTest, TypingOverSelectionJoinsTheRangeDeletionGroup) {
  doc.SetText("abcdef");
  doc.Layout();
  doc.m_nCaret = 4;
  doc.m_nAnchor = 1;
  doc.OnChar('X');
  EXPECT_EQ(doc.Text(), "aXef\r");
  EXPECT_EQ(doc.m_nAnchor, -1);
  EXPECT_EQ(doc.m_nCaret, 2);
  ASSERT_EQ(doc.m_undo.size(), 2u);
  EXPECT_EQ(doc.m_undo[0].kind, UndoCall::RANGE);
  EXPECT_TRUE(doc.m_undo[0].bDeletion);
  EXPECT_TRUE(doc.m_undo[0].bGroupStart);
  EXPECT_EQ(doc.m_undo[1].kind, UndoCall::CHAR);
  EXPECT_FALSE(doc.m_undo[1].bGroupStart);
}

TEST_F(AreaEditTest, BackspaceAndDeleteRemoveWholeCharacters) {
  doc.SetText("a\xD6\xD0" "b");
  doc.Layout();
  doc.m_nCaret = 3;
  doc.OnChar(CHAR_BACKSPACE);
  EXPECT_EQ(doc.Text(), "ab\r");
  EXPECT_EQ(doc.m_nCaret, 1);
  ASSERT_EQ(doc.m_undo.size(), 1u);
  EXPECT_TRUE(doc.m_undo[0].bDeletion);
  EXPECT_EQ(doc.m_undo[0].nPos, 1);
  EXPECT_EQ(doc.m_undo[0].nLead, 0xD6);
  EXPECT_EQ(doc.m_undo[0].nTrail, 0xD0);

  doc.OnChar(CHAR_DELETE);
  EXPECT_EQ(doc.Text(), "a\r");
  // Delete on the final paragraph mark and Backspace at 0 do nothing.
  EXPECT_FALSE(doc.OnChar(CHAR_DELETE));
  doc.m_nCaret = 0;
  EXPECT_FALSE(doc.OnChar(CHAR_BACKSPACE));
  EXPECT_EQ(doc.Text(), "a\r");
  EXPECT_EQ(doc.GetLineEnd(doc.GetLineCount() - 1), 2);
}

TEST_F(AreaEditTest, BackspaceAfterEmbeddedObjectDeletesObjectAndPlaceholder) {
  doc.SetText("abc");
  CBox* pFirst = doc.InsertBox(1);
  CBox* pSecond = doc.InsertBox(3);  // "a" box "b" box "c"
  doc.Layout();
  doc.m_nCaret = 2;
  doc.OnChar(CHAR_BACKSPACE);
  EXPECT_EQ(doc.Text(), "ab c\r");
  ASSERT_EQ(doc.m_arrObjects.GetSize(), 1);
  EXPECT_EQ(doc.m_arrObjects[0], pSecond);
  // The remaining placeholder names the remaining object.
  EXPECT_EQ(doc.m_arrAttr[2], ATTR_OBJECT + 0);
  EXPECT_EQ(doc.m_nCaret, 1);
  ASSERT_EQ(doc.m_undo.size(), 1u);
  EXPECT_EQ(doc.m_undo[0].kind, UndoCall::OBJECT);
  EXPECT_EQ(doc.m_undo[0].pObject, pFirst);
  EXPECT_EQ(doc.GetSelectedObject(), nullptr);
}

TEST_F(AreaEditTest, DeleteSelectionTakesObjectsAndRenumbersTheRest) {
  doc.SetText("abcdef");
  CBox* pInside = doc.InsertBox(2);
  CBox* pAfter = doc.InsertBox(5);  // "ab" box "cd" box "ef"
  doc.Layout();
  doc.m_nAnchor = 1;
  doc.m_nCaret = 4;
  doc.DeleteSelection();
  EXPECT_EQ(doc.Text(), "ad ef\r");
  ASSERT_EQ(doc.m_arrObjects.GetSize(), 1);
  EXPECT_EQ(doc.m_arrObjects[0], pAfter);
  EXPECT_EQ(doc.m_arrAttr[2], ATTR_OBJECT + 0);
  EXPECT_EQ(doc.m_nCaret, 1);
  EXPECT_EQ(doc.m_nAnchor, -1);
  ASSERT_EQ(doc.m_undo.size(), 1u);
  EXPECT_EQ(doc.m_undo[0].nPos, 4);
  EXPECT_EQ(doc.m_undo[0].nEnd, 1);
  (void)pInside;  // deleted with the range
}

TEST_F(AreaEditTest, RangeFormLoadsIntoFreshAreaAndInsertsBackExactly) {
  doc.SetText("hello\rworld");
  // An embedded one-line area stands for an object the type table knows.
  CCharPaibanArea* pSlot = new CCharPaibanArea(&doc);
  pSlot->InitAfterInsert(nullptr);
  doc.m_arrObjects.Add(pSlot);
  doc.m_strText.Insert(3, ' ');
  doc.m_arrAttr.InsertAt(3, static_cast<WORD>(ATTR_OBJECT + 0));
  doc.ShiftPositions(1, 3);  // "hel" slot "lo\rworld\r"
  doc.Layout();
  CMemFile file;
  doc.SaveRange(&file, 2, 9, FALSE);  // "l" box "lo\rwo"
  file.SeekToBegin();
  CParaPaibanArea area;
  area.Load(&file);
  EXPECT_EQ(area.m_strText.str(), std::string("l lo\rwo\r"));
  ASSERT_EQ(area.m_arrObjects.GetSize(), 1);
  EXPECT_EQ(area.m_arrAttr[1], ATTR_OBJECT + 0);

  // Inserting it into another document brings back the range's bytes, no more.
  CEditDoc other;
  other.SetText("XY");
  other.Layout();
  other.m_nCaret = 1;
  ASSERT_TRUE(other.InsertAreaText(&area, TRUE));
  EXPECT_EQ(other.Text(), "Xl lo\rwoY\r");
  EXPECT_EQ(other.m_nCaret, 8);
  ASSERT_EQ(other.m_arrObjects.GetSize(), 1);
  EXPECT_EQ(other.m_arrAttr[2], ATTR_OBJECT + 0);
  EXPECT_EQ(static_cast<CDrawObject*>(other.m_arrObjects[0])->m_pParent, &other);
  EXPECT_EQ(area.m_arrObjects.GetSize(), 0);
  ASSERT_EQ(other.m_undo.size(), 1u);
  EXPECT_EQ(other.m_undo[0].kind, UndoCall::RANGE);
  EXPECT_EQ(other.m_undo[0].nPos, 1);
  EXPECT_EQ(other.m_undo[0].nEnd, 8);
  EXPECT_EQ(other.GetLineCount(), 2);
}

// The byte-level edit under typing and deleting: the words arrive in their order at every
// place, nothing else moves, and a long run of single-byte insertions (which outgrows the
// storage many times) leaves the text and words a whole insertion would.
TEST_F(AreaEditTest, InsertAndRemoveBytesKeepTextAndWordsTogether) {
  struct Case {
    const char* name;
    int nPos;
    std::string text;
    std::vector<WORD> words;
  };
  const Case cases[] = {
      {"start", 0, "XYab\r", {FONT_TIMES, 7, FONT_SONG, FONT_SONG, FONT_SONG}},
      {"middle", 1, "aXYb\r", {FONT_SONG, FONT_TIMES, 7, FONT_SONG, FONT_SONG}},
      {"before the mark", 2, "abXY\r", {FONT_SONG, FONT_SONG, FONT_TIMES, 7, FONT_SONG}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEditDoc d;
    d.SetText("ab");
    AreaInsertBytes(&d, c.nPos, "XY", {FONT_TIMES, 7});
    EXPECT_EQ(d.Text(), c.text);
    EXPECT_EQ(d.Words(), c.words);
    AreaRemoveBytes(&d, c.nPos, 2);
    EXPECT_EQ(d.Text(), "ab\r");
    EXPECT_EQ(d.Words(), (std::vector<WORD>{FONT_SONG, FONT_SONG, FONT_SONG}));
  }
  // Bytes with a NUL among them go in whole; positions outside the text are refused.
  CEditDoc d;
  d.SetText("ab");
  AreaInsertBytes(&d, 1, std::string("\0z", 2), {0, 0});
  EXPECT_EQ(d.Text(), std::string("a\0zb\r", 5));
  AreaRemoveBytes(&d, 1, 2);
  auto expectInvalid = [](auto fn, const char* what) {
    try {
      fn();
      ADD_FAILURE() << what;
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  };
  expectInvalid([&] { AreaInsertBytes(&d, -1, "x", {0}); }, "insertion before the text");
  expectInvalid([&] { AreaInsertBytes(&d, 4, "x", {0}); }, "insertion behind the text");
  expectInvalid([&] { AreaRemoveBytes(&d, 2, 2); }, "removal past the end");
  EXPECT_EQ(d.Text(), "ab\r");

  // Typing byte by byte at one place in a long paragraph, then laid out and stored.
  std::string text;
  while (text.size() < 5000) text += "word ";
  doc.SetText(text);
  std::string expected = text;
  std::vector<WORD> expectedWords(text.size() + 1, FONT_SONG);
  for (int i = 0; i < 3000; ++i) {
    const int nPos = 2500 + i;
    const WORD nWord = static_cast<WORD>(FONT_TIMES + i % 2);
    AreaInsertBytes(&doc, nPos, "b", {nWord});
    doc.ShiftPositions(1, nPos);
    expected.insert(static_cast<size_t>(nPos), 1, 'b');
    expectedWords.insert(expectedWords.begin() + nPos, nWord);
  }
  EXPECT_EQ(doc.Text(), expected + "\r");
  EXPECT_EQ(doc.Words(), expectedWords);
  doc.Layout();
  CMemFile file;
  doc.Save(&file);
  file.SeekToBegin();
  CParaPaibanArea loaded;
  loaded.Load(&file);
  EXPECT_EQ(loaded.m_strText.str(), doc.Text());
  std::vector<WORD> loadedWords(loaded.m_arrAttr.GetData(), loaded.m_arrAttr.GetData() + loaded.m_arrAttr.GetSize());
  EXPECT_EQ(loadedWords, expectedWords);
}

TEST_F(AreaEditTest, TypingPairsAtPlacesAroundEachOtherKeepsTextAndWordsTogether) {
  // The words keep a gap where the last edit was; typing jumps behind it, before it, to both
  // ends and back, with a layout (which measures by index) after every character.
  std::string text;
  while (text.size() < 3000) text += "ab cd ";
  doc.SetText(text);
  doc.Layout();
  doc.m_nTypingFont = FONT_TIMES;
  const std::string typed = "\xD6\xD0x\xCE\xC4";
  std::string expected = text + "\r";
  for (int nPlace : {1500, 1505, 1497, 0, -1, 2200, 1500, 5}) {
    const int nPos = nPlace < 0 ? static_cast<int>(expected.size()) - 1 : nPlace;
    doc.m_nCaret = nPos;
    for (char c : typed) {
      doc.OnChar(static_cast<BYTE>(c));
      doc.Layout();
    }
    expected.insert(static_cast<size_t>(nPos), typed);
  }
  // A backspace behind a pair takes both bytes and their words.
  const size_t nPair = expected.find("\xD6\xD0", 1400);
  doc.m_nCaret = static_cast<LONG>(nPair + 2);
  doc.OnChar(CHAR_BACKSPACE);
  expected.erase(nPair, 2);
  ASSERT_EQ(doc.Text(), expected);
  std::vector<WORD> words = doc.Words();
  ASSERT_EQ(words.size(), expected.size());
  for (size_t i = 0; i + 1 < expected.size(); ++i) {
    const BYTE b = static_cast<BYTE>(expected[i]);
    if (b == 0xD6 || b == 0xCE) {
      EXPECT_EQ(words[i], FONT_TIMES) << i;
      EXPECT_EQ(words[i + 1], ATTR_TRAIL_BYTE) << i;
      ++i;
    } else {
      EXPECT_EQ(words[i], expected[i] == 'x' ? FONT_TIMES : FONT_SONG) << i;
    }
  }
  // The laid-out area is what a whole layout makes of its text, and stores exactly.
  const auto lines = doc.Lines();
  doc.Layout();
  EXPECT_EQ(doc.Lines(), lines);
  CMemFile file;
  doc.Save(&file);
  file.SeekToBegin();
  CParaPaibanArea loaded;
  loaded.Load(&file);
  EXPECT_EQ(loaded.m_strText.str(), expected);
  std::vector<WORD> loadedWords;
  for (int i = 0; i < loaded.m_arrAttr.GetSize(); ++i) loadedWords.push_back(loaded.m_arrAttr[i]);
  EXPECT_EQ(loadedWords, words);
}

TEST_F(AreaEditTest, RangeFormOfTheSelection) {
  doc.SetText("abcdef");
  doc.Layout();
  doc.m_nAnchor = 4;
  doc.m_nCaret = 2;
  CMemFile file;
  doc.SaveRange(&file, -1, -1, FALSE);
  file.SeekToBegin();
  CParaPaibanArea area;
  area.Load(&file);
  EXPECT_EQ(area.m_strText.str(), "cd\r");
}

TEST_F(AreaEditTest, InsertSymbolTypesInTheSymbolFaceAndRestoresTheFont) {
  doc.SetText("");
  doc.Layout();
  doc.m_nTypingFont = FONT_TIMES;
  ASSERT_TRUE(doc.InsertSymbol(37003));  // "≤" in Symbol
  ASSERT_TRUE(doc.InsertSymbol(37611));  // "∞" in 宋体
  EXPECT_EQ(doc.Text(), "\xA3\xA1\xDE\r");
  const CFontDescr* pSymbol = doc.GetFontDescr(doc.m_arrAttr[0]);
  ASSERT_NE(pSymbol, nullptr);
  EXPECT_STREQ(pSymbol->m_lf.lfFaceName, "Symbol");
  EXPECT_EQ(pSymbol->m_lf.lfWeight, 400);
  EXPECT_STREQ(doc.GetFontDescr(doc.m_arrAttr[1])->m_lf.lfFaceName, "宋体");
  EXPECT_EQ(doc.m_arrAttr[2], ATTR_TRAIL_BYTE);
  EXPECT_EQ(doc.m_nTypingFont, FONT_TIMES);
  EXPECT_EQ(doc.m_nLead, 0);
  EXPECT_FALSE(doc.InsertSymbol(37000));
  EXPECT_FALSE(doc.InsertSymbol(40001));
}

TEST_F(AreaEditTest, InsertSymbolIsNotConvertedByMathInput) {
  g_bMathMode = TRUE;
  doc.SetText("");
  doc.Layout();
  ASSERT_TRUE(doc.InsertSymbol(37201));  // "+" in Symbol
  EXPECT_EQ(doc.Text(), "+\r");
  EXPECT_TRUE(g_bMathMode);
}

TEST_F(AreaEditTest, CaretKeysStepOverDoubleByteCharacters) {
  doc.SetText("a\xD6\xD0" "b");
  doc.Layout();
  doc.m_nCaret = 1;
  doc.OnKeyDown(VK_RIGHT, FALSE);
  EXPECT_EQ(doc.m_nCaret, 3);
  doc.OnKeyDown(VK_LEFT, FALSE);
  EXPECT_EQ(doc.m_nCaret, 1);
  doc.OnKeyDown(VK_END, FALSE);
  EXPECT_EQ(doc.m_nCaret, 4);
  doc.OnKeyDown(VK_HOME, FALSE);
  EXPECT_EQ(doc.m_nCaret, 0);
  // Right on the last position stays (the document has no parent to pass it to).
  doc.m_nCaret = 4;
  doc.OnKeyDown(VK_RIGHT, FALSE);
  EXPECT_EQ(doc.m_nCaret, 4);
}

TEST_F(AreaEditTest, ShiftKeysSelectButNotPastTheDocumentEdge) {
  doc.SetText("abc");
  doc.Layout();
  doc.m_nCaret = 3;
  {
    CKeysDown shift({VK_SHIFT});
    doc.OnKeyDown(VK_RIGHT, FALSE);
  }
  EXPECT_EQ(doc.m_nAnchor, -1);
  {
    CKeysDown shift({VK_SHIFT});
    doc.OnKeyDown(VK_LEFT, FALSE);
    doc.OnKeyDown(VK_LEFT, FALSE);
  }
  EXPECT_EQ(doc.m_nAnchor, 3);
  EXPECT_EQ(doc.m_nCaret, 1);
  // Left without Shift collapses toward the start.
  doc.OnKeyDown(VK_RIGHT, FALSE);
  EXPECT_EQ(doc.m_nAnchor, -1);
  EXPECT_EQ(doc.m_nCaret, 3);
}

TEST_F(AreaEditTest, VerticalKeysKeepTheRememberedColumn) {
  doc.SetText("abcdef\rabcdef\rab");
  doc.Layout();
  ASSERT_EQ(doc.GetLineCount(), 3);
  doc.m_nCaret = 3;
  CPoint pt;
  doc.PositionToPoint(pt, 3, nullptr, TRUE);
  doc.m_ptCaret = pt;
  doc.OnKeyDown(VK_DOWN, FALSE);
  EXPECT_EQ(doc.m_nCaret, 10);
  doc.OnKeyDown(VK_DOWN, FALSE);
  EXPECT_EQ(doc.m_nCaret, 16);  // the short last line ends before the column
  // Page Down on the last line goes to the end; Page Up on line 0 to the start.
  doc.OnKeyDown(VK_NEXT, FALSE);
  EXPECT_EQ(doc.m_nCaret, 16);
  doc.m_nCaret = 2;
  doc.OnKeyDown(VK_PRIOR, FALSE);
  EXPECT_EQ(doc.m_nCaret, 0);
}

TEST_F(AreaEditTest, FindTextSelectsTheOccurrence) {
  doc.SetText("abc\xD6\xD0" "bcbc");
  doc.Layout();
  CParaPaibanArea pattern;
  pattern.InitAfterInsert(nullptr);
  pattern.m_strText = "bc\r";
  pattern.m_arrAttr.RemoveAll();
  for (int i = 0; i < 3; ++i) pattern.m_arrAttr.Add(0);
  ASSERT_TRUE(doc.FindText(&pattern, 2));
  EXPECT_EQ(doc.m_nAnchor, 5);
  EXPECT_EQ(doc.m_nCaret, 7);
  ASSERT_TRUE(doc.FindText(&pattern, doc.m_nCaret));
  EXPECT_EQ(doc.m_nAnchor, 7);
  EXPECT_FALSE(doc.FindText(&pattern, 8));
  // Upward: the occurrence at or before the start, caret at its start.
  doc.m_nFindScope = FIND_SCOPE_UP;
  ASSERT_TRUE(doc.FindText(&pattern, 4));
  EXPECT_EQ(doc.m_nCaret, 1);
  EXPECT_EQ(doc.m_nAnchor, 3);
}

// The pattern of the find command: a whole document, reached through the model's interface of
// the engine.
class CPatternDocument : public CParaPaibanArea, public CDocumentEngine {
 public:
  CDocumentEngine* AsEngine() override { return this; }
  CPaibanArea* GetRootArea() override { return this; }
};

// A slot box that searches its slot's text.
class CSearchingSlotBox : public CSlotBox {
 public:
  int FindText(CPaibanArea* pPattern, int nStart) override { return m_slot.FindText(pPattern, nStart); }
};

TEST_F(AreaEditTest, FindTextAsksEmbeddedObjectsForTheWholeDocumentsPattern) {
  doc.SetText("ab");
  auto* pBox = new CSearchingSlotBox;  // "a" slot "b"; the slot holds "pq"
  pBox->m_pParent = &doc;
  const int nIndex = doc.m_arrObjects.Add(pBox);
  doc.m_strText.Insert(1, ' ');
  doc.m_arrAttr.InsertAt(1, static_cast<WORD>(ATTR_OBJECT + nIndex));
  doc.ShiftPositions(1, 1);
  doc.Layout();
  CPatternDocument document;
  CParaPaibanArea area;
  for (CParaPaibanArea* p : {static_cast<CParaPaibanArea*>(&document), &area}) {
    p->InitAfterInsert(nullptr);
    p->m_strText = "pq\r";
    p->m_arrAttr.RemoveAll();
    for (int i = 0; i < 3; ++i) p->m_arrAttr.Add(0);
  }
  ASSERT_EQ(static_cast<CDrawObject&>(document).AsEngine()->GetRootArea(), &document);
  // A pattern area that is no document searches the document's own text alone.
  EXPECT_FALSE(doc.FindText(&area, 0));
  EXPECT_EQ(doc.Current(), &doc);
  // The document's pattern is found in the slot: the slot is current with the occurrence
  // selected, the caret of the document stands on the object.
  ASSERT_TRUE(doc.FindText(&document, 0));
  EXPECT_EQ(doc.m_nCaret, 1);
  EXPECT_EQ(doc.Current(), &pBox->m_slot);
  EXPECT_EQ(pBox->m_slot.m_nCaret, 2);
  EXPECT_EQ(doc.m_nAnchor, 0);
}

TEST_F(AreaEditTest, FontChangesApplyToTheSelectionOnly) {
  doc.SetText("abcd");
  doc.Layout();
  doc.m_nAnchor = 1;
  doc.m_nCaret = 3;
  tagFontAttributeValues v;
  v.bBold = TRUE;
  doc.ChangeFontAttribute(FONT_ATTR_BOLD, v, FALSE);
  const WORD nBold = doc.m_arrAttr[1];
  EXPECT_NE(nBold, FONT_SONG);
  EXPECT_EQ(doc.m_arrAttr[2], nBold);
  EXPECT_EQ(doc.m_arrAttr[0], FONT_SONG);
  EXPECT_EQ(doc.m_arrAttr[3], FONT_SONG);
  EXPECT_GE(doc.GetFontDescr(nBold)->m_lf.lfWeight, 700);

  CFontDescr times = *doc.GetFontDescr(FONT_TIMES);
  doc.ApplyFont(&times);
  EXPECT_EQ(doc.m_arrAttr[1], FONT_TIMES);
  EXPECT_EQ(doc.m_arrAttr[2], FONT_TIMES);
  // Without a selection nothing changes.
  doc.m_nAnchor = -1;
  doc.ApplyFont(doc.GetFontDescr(FONT_SONG));
  EXPECT_EQ(doc.m_arrAttr[1], FONT_TIMES);
}

TEST_F(AreaEditTest, TableRowPlaceholderGoesToTheParagraphStart) {
  doc.SetText("ab\rcd");
  doc.Layout();
  CBox* pRow = new CBox(1000, 500);
  doc.InsertTableRowAt(4, pRow);
  EXPECT_EQ(doc.Text(), "ab\r \rcd\r");
  EXPECT_EQ(doc.m_arrAttr[3], ATTR_OBJECT + 0);
  EXPECT_EQ(doc.m_arrAttr[4], 0);
  EXPECT_EQ(pRow->m_pParent, &doc);
  CBox* pEnd = new CBox(1000, 500);
  doc.InsertTableRowAt(100, pEnd);
  EXPECT_EQ(doc.Text(), "ab\r \rcd\r \r");
  // The import that inserts rows lays the text out when it is done.
  doc.Layout();
}

TEST_F(AreaEditTest, CaretEntersAndLeavesAnObjectsArea) {
  doc.SetText("ab");
  CSlotBox* pBox = doc.InsertSlotBox(1);  // "a" slot "b"
  doc.Layout();
  doc.m_nCaret = 1;
  // Right on the placeholder enters the slot at its start.
  doc.OnKeyDown(VK_RIGHT, FALSE);
  ASSERT_EQ(doc.Current(), &pBox->m_slot);
  EXPECT_EQ(pBox->m_slot.m_nCaret, 0);
  // Typing goes into the slot.
  doc.TypeBytes("x");
  EXPECT_EQ(pBox->m_slot.m_strText.str(), "xpq\r");
  // Right at the slot's end leaves the object: the caret stands after its placeholder.
  pBox->m_slot.OnKeyDown(VK_RIGHT, FALSE);
  pBox->m_slot.OnKeyDown(VK_RIGHT, FALSE);
  EXPECT_EQ(doc.Current(), &pBox->m_slot);
  pBox->m_slot.OnKeyDown(VK_RIGHT, FALSE);
  EXPECT_EQ(doc.Current(), &doc);
  EXPECT_EQ(doc.m_nCaret, 2);
  // Left from after the object enters it at its end; Left at its start leaves before it.
  doc.OnKeyDown(VK_LEFT, FALSE);
  ASSERT_EQ(doc.Current(), &pBox->m_slot);
  EXPECT_EQ(pBox->m_slot.m_nCaret, 3);
  pBox->m_slot.m_nCaret = 0;
  pBox->m_slot.OnKeyDown(VK_LEFT, FALSE);
  EXPECT_EQ(doc.Current(), &doc);
  EXPECT_EQ(doc.m_nCaret, 1);
}

TEST_F(AreaEditTest, ShiftRightAtASlotsEndSelectsTheObjectInTheParent) {
  doc.SetText("ab");
  CSlotBox* pBox = doc.InsertSlotBox(1);
  doc.Layout();
  doc.SetCurrentArea(&pBox->m_slot);
  pBox->m_slot.m_nCaret = 2;
  {
    CKeysDown shift({VK_SHIFT});
    pBox->m_slot.OnKeyDown(VK_RIGHT, FALSE);
  }
  EXPECT_EQ(doc.Current(), &doc);
  EXPECT_EQ(doc.m_nAnchor, 1);
  EXPECT_EQ(doc.m_nCaret, 2);
}

TEST_F(AreaEditTest, BackspaceAtANumberedParagraphsStartRemovesTheNumbering) {
  doc.SetText("ab\rcd", FONT_SONG, {0, PARA_FORMAT_ITEM_BASE});
  doc.Layout();
  ASSERT_EQ(doc.GetLineCount(), 2);
  ASSERT_EQ(doc.GetParaFormat(1, nullptr, nullptr, nullptr), PARA_FORMAT_ITEM_BASE);
  doc.m_nCaret = 3;
  doc.OnChar(CHAR_BACKSPACE);
  EXPECT_EQ(doc.Text(), "ab\rcd\r");
  EXPECT_LT(doc.GetParaFormat(1, nullptr, nullptr, nullptr), PARA_FORMAT_ITEM_BASE);
  // Without numbering the same key joins the paragraphs.
  doc.m_nCaret = 3;
  doc.OnChar(CHAR_BACKSPACE);
  EXPECT_EQ(doc.Text(), "abcd\r");
}

TEST_F(AreaEditTest, ScrollToLineMovesTheViewOnlyForHiddenLines) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "line\r";
  doc.SetText(text);
  doc.Layout();
  ASSERT_GE(doc.GetLineCount(), 80);
  doc.m_nClientHeight = 300;
  doc.m_nViewY = 0;
  CRect rc;
  doc.GetLineRect(2, rc);
  doc.m_ptCaret = CPoint(0, rc.top);
  doc.ScrollToLine(2, TRUE);
  EXPECT_EQ(doc.m_nViewY, 0);
  // A line below the window: the view moves so that it stands where the caret row was.
  doc.GetLineRect(60, rc);
  doc.ScrollToLine(60, TRUE);
  EXPECT_EQ(doc.m_nViewY, doc.HimetricToPixels(rc.top) - doc.HimetricToPixels(doc.m_ptCaret.y));
  // Line 0 of the document without the flag goes fully up.
  doc.ScrollToLine(0, FALSE);
  EXPECT_EQ(doc.m_nViewY, 0);
}

TEST_F(AreaEditTest, SelectionReachingTheFinalMarkKeepsIt) {
  doc.SetText("abc");
  doc.Layout();
  doc.m_nAnchor = 1;
  doc.m_nCaret = 4;  // past the final paragraph mark
  doc.DeleteSelection();
  EXPECT_EQ(doc.Text(), "a\r");
  EXPECT_EQ(doc.Words().size(), 2u);
  EXPECT_EQ(doc.m_nCaret, 1);
  ASSERT_EQ(doc.m_undo.size(), 1u);
  EXPECT_EQ(doc.m_undo[0].nPos, 3);
  EXPECT_EQ(doc.GetLineEnd(doc.GetLineCount() - 1), 2);
}

TEST_F(AreaEditTest, DeleteOnAPlaceholderAtTheStartRemovesObjectAndPlaceholder) {
  doc.SetText("ab");
  CBox* pBox = doc.InsertBox(0);  // box "ab"
  doc.Layout();
  doc.m_nCaret = 0;
  doc.OnChar(CHAR_DELETE);
  EXPECT_EQ(doc.Text(), "ab\r");
  EXPECT_EQ(doc.m_arrObjects.GetSize(), 0);
  EXPECT_EQ(doc.Words(), (std::vector<WORD>{FONT_SONG, FONT_SONG, FONT_SONG}));
  ASSERT_EQ(doc.m_undo.size(), 1u);
  EXPECT_EQ(doc.m_undo[0].pObject, pBox);
}

}  // namespace areaedit_test
