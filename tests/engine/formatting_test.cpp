// Character and paragraph formatting commands: the tables of a new document, the caret font
// and selection formats of the font dialog and the format toolbar, math mode, alignment, the
// paragraph dialog, bullets and numbering with list instances and free slots, the paragraph
// style box, heading numbering, the decoding of format words and the style-table look-ups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/macrochangefont.h"
#include "engine/macrochangepara.h"
#include "engine/macromodifyselection.h"
#include "engine/macronumberingrecords.h"
#include "engine/pelmorawnd.h"
#include "engine/tolvex.h"
#include "engine/undo.h"
#include "model/descriptors.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/model_invariants.h"

// Runs the engine's formatting commands on small documents held in memory and checks the text
// attributes, paragraph runs, style tables and undo records they leave. A typical test builds a
// document, fills its body, sets caret and anchor, calls a command and compares text dumps; in a
// run dump such as "30000@2,0@4," each entry is a format word and the offset where its run ends. A
// format word indexes a table: below 30000 a paragraph descriptor, from 30000 a list item, from
// 60000 a heading level, from 61000 a contents level. Commands that open a dialog need a
// ScriptedDialogs object alive while they run, because its hooks give the user's answer.
class CPelmora;

namespace formatting_test {

namespace {

using fmttest::CaretToParagraph;
using fmttest::FontWith;
using fmttest::MakeItem;
using fmttest::NewDoc;
using fmttest::SetBody;
using fmttest::SetFonts;
using fmttest::Snapshot;

// Takes a callable so that the call under test runs inside the try block. A missing exception is a
// non-fatal failure, so the later look-ups of the same test still run; an exception of another
// type is not caught here and fails the whole test.
template <class F>
void ExpectInvalidArgument(F fn, const char* what) {
  try {
    fn();
    ADD_FAILURE() << what << ": no exception";
  } catch (CInvalidArgException* e) {
    // The exception is thrown as a pointer, so the catcher has to release it with Delete; leaving
    // the handler without this would leak the object.
    e->Delete();
  }
}

// Puts math mode back as a new process has it.
struct CMathModeReset {
  // The mode is a global and outlives every document. Resetting it in a destructor also covers a
  // test that returns early from a failed ASSERT, which would otherwise hand its mode to the tests
  // after it.
  ~CMathModeReset() { g_bMathMode = FALSE; }
};

}  // namespace

// ---- A new document ----

TEST(FormattingNewDocument, HasOneFontTwoParagraphStylesAndTheLevelRecords) {
  auto doc = NewDoc();
  // The sizes are ASSERTs because the lines after them index the tables; with a wrong size the
  // test has to stop before it reads past the end.
  ASSERT_EQ(doc->GetStyles().Fonts().GetSize(), 1);
  EXPECT_TRUE(doc->GetStyles().Fonts()[0]->IsEqual(CFontDescr()));
  ASSERT_EQ(doc->GetStyles().Paras().GetSize(), 2);
  EXPECT_EQ(doc->GetStyles().Paras()[0]->m_strName.str(), std::string("正文"));
  EXPECT_EQ(doc->GetStyles().Paras()[0]->m_nLineSpacing, 300);
  EXPECT_EQ(doc->GetStyles().Paras()[0]->m_nAlign, PARA_ALIGN_JUSTIFY);
  EXPECT_TRUE(doc->GetStyles().Paras()[1]->m_strName.IsEmpty());
  EXPECT_EQ(doc->GetStyles().Paras()[1]->m_nLineSpacing, 0);
  EXPECT_EQ(doc->GetStyles().Items().GetSize(), 0);

  // Shared by both level tables: the heading levels use all three texts, the contents levels only
  // the first two. In a drawn label "%5%" becomes a Chinese numeral and "%0%" a decimal one, so
  // the first headings of levels 0 and 1 read "一、" and "1.".
  const char* texts[3] = {"%5%、", "%0%.", "(%0%)"};
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    SCOPED_TRACE(i);
    if (i < 3) {
      EXPECT_EQ(doc->GetStyles().LevelItems()[i].m_nKind, ITEM_KIND_NUMBER);
      EXPECT_EQ(doc->GetStyles().LevelItems()[i].m_nAlign, 2);
      EXPECT_EQ(doc->GetStyles().LevelItems()[i].m_strText.str(), std::string(texts[i]));
    } else {
      EXPECT_EQ(doc->GetStyles().LevelItems()[i].m_nKind, ITEM_KIND_UNUSED);
    }
    // The contents levels are checked in the same pass, but their limit is 2 and not 3: contents
    // level 2 is unused although heading level 2 has a text.
    if (i < 2) {
      EXPECT_EQ(doc->GetStyles().ContentItems()[i].m_nKind, ITEM_KIND_NUMBER);
      EXPECT_EQ(doc->GetStyles().ContentItems()[i].m_nAlign, 2);
      EXPECT_EQ(doc->GetStyles().ContentItems()[i].m_strText.str(), std::string(texts[i]));
    } else {
      EXPECT_EQ(doc->GetStyles().ContentItems()[i].m_nKind, ITEM_KIND_UNUSED);
    }
  }
  // An empty body in the first font and paragraph style.
  EXPECT_EQ(doc->m_strText.str(), "\r");
  // The attribute dump has one entry per byte of text, the paragraph mark included, so a body of
  // just "\r" gives one entry; the run dump says that word 0 holds up to offset 1.
  EXPECT_EQ(fmttest::Attrs(*doc), "0,");
  EXPECT_EQ(fmttest::Runs(*doc), "0@1,");
  EXPECT_EQ(doc->GetUndo().GetCount(), 0);
}

TEST(FormattingNewDocument, MakingADocumentNewAgainLeavesNoOldTablesOrHistory) {
  auto doc = NewDoc();
  // Everything up to the next InitNewDocument leaves a trace in a different place: a second
  // paragraph format, an undo record, a list item, a heading level and an object.
  SetBody(*doc, {{"abc"}, {"def", 1}});
  doc->GetTyping().SetEditAnchor(0);
  doc->m_nCaret = 2;
  doc->ApplyCharFormat(FONT_ATTR_BOLD);
  doc->GetStyles().Items().Add(new CItemDescr);
  doc->GetStyles().LevelItems()[7].m_nKind = ITEM_KIND_NUMBER;
  // With the text "abc\rdef\r" offset 5 is the "e" of the second paragraph, clear of the selection
  // 0 to 2 that was made bold.
  fmttest::PutObject(*doc, 5);
  // Makes sure there is a history to lose; with an empty one the comparison below would prove
  // nothing about the undo list.
  ASSERT_GT(doc->GetUndo().GetCount(), 0);

  doc->InitNewDocument();
  // Comparing with a document that was never used catches any leftover the snapshot covers,
  // without listing the expected values again. The objects and the anchor are checked on their own
  // after it, where -1 stands for no selection.
  EXPECT_EQ(Snapshot(*doc), Snapshot(*NewDoc()));
  EXPECT_EQ(doc->m_arrObjects.GetSize(), 0);
  EXPECT_EQ(doc->GetTyping().GetEditAnchor(), -1);
}

// ---- Character formats without a selection: the caret font ----

TEST(FormattingCaretFont, BoldTogglesTheCaretFontAndTheSecondPressFindsTheFirstFont) {
  auto doc = NewDoc();
  SetBody(*doc, {{"abc"}});
  doc->m_nCaret = 1;

  doc->ApplyCharFormat(FONT_ATTR_BOLD);
  // Font 0 is the only one in a new document, so the bold variant is appended as font 1. The
  // ASSERT protects the look-up of that entry in the next line.
  ASSERT_EQ(doc->GetTyping().GetTypingFont(), 1);
  EXPECT_EQ(doc->GetFontDescr(1)->m_lf.lfWeight, 700);
  ASSERT_EQ(doc->GetUndo().GetCount(), 1);
  auto* pRecord = dynamic_cast<CMacroChangeFont*>(doc->GetUndo().GetRecord(0));
  ASSERT_NE(pRecord, nullptr);
  // The record keeps both indexes, the font before and the font after, so undo and redo only have
  // to choose between them and need not work out the bold variant again.
  EXPECT_EQ(pRecord->m_nFontA, 0);
  EXPECT_EQ(pRecord->m_nFontB, 1);
  EXPECT_EQ(pRecord->m_pArea, doc.get());

  doc->ApplyCharFormat(FONT_ATTR_BOLD);
  // Toggling bold off builds the normal font again, and the look-up matches it with entry 0. A
  // command that appended without looking would leave 2 here and three fonts in the table.
  EXPECT_EQ(doc->GetTyping().GetTypingFont(), 0);
  EXPECT_EQ(doc->GetStyles().Fonts().GetSize(), 2);  // found, not added again
  ASSERT_EQ(doc->GetUndo().GetCount(), 2);
  EXPECT_NE(dynamic_cast<CMacroChangeFont*>(doc->GetUndo().GetRecord(1)), nullptr);
  // The text did not change.
  EXPECT_EQ(fmttest::Attrs(*doc), "0,0,0,0,");
}

TEST(FormattingCaretFont, TheChosenFontSurvivesACaretUpdateAndTypedTextGetsIt) {
  auto doc = NewDoc();
  SetBody(*doc, {{"abc"}});
  doc->m_nCaret = 3;  // no caret update has read the caret font here yet
  doc->ApplyCharFormat(FONT_ATTR_BOLD);
  const WORD nBold = doc->GetTyping().GetTypingFont();
  ASSERT_NE(nBold, 0);
  // A caret update at the same place keeps the chosen font.
  doc->UpdateCaret();
  EXPECT_EQ(doc->GetTyping().GetTypingFont(), nBold);
  // The character goes in through the current area, as typed text does. It lands at offset 3, in
  // front of the paragraph mark, so its attribute is the fourth word.
  doc->GetCaret().GetCurArea()->OnChar('x');
  EXPECT_EQ(doc->m_strText.str(), "abcx\r");
  EXPECT_EQ(doc->m_arrAttr[3], nBold);
}

TEST(FormattingCaretFont, UndoPutsTheFormerCaretFontBack) {
  auto doc = NewDoc();
  SetBody(*doc, {{"abc"}});
  doc->ApplyCharFormat(FONT_ATTR_ITALIC);
  const WORD nItalic = doc->GetTyping().GetTypingFont();
  ASSERT_NE(nItalic, 0);
  // Only the caret font changed, so there is no text to compare; undo and redo are seen through
  // the typing font alone.
  doc->UndoLastGroup();
  EXPECT_EQ(doc->GetTyping().GetTypingFont(), 0);
  doc->RedoNextGroup();
  EXPECT_EQ(doc->GetTyping().GetTypingFont(), nItalic);
}

TEST(FormattingCaretFont, EachKindChangesItsAttributeOfTheCaretFont) {
  struct Case {
    const char* name;
    int nKind;
    LPCSTR pszFace;
    int nSize;
    DWORD crColor;
    // The check gets only the new descriptor. The face and colour cases also look at the size, 240
    // as in the default font, because the size argument 0 passed with them must not end up in the
    // font.
    std::function<bool(const CFontDescr&)> check;
  } cases[] = {
      {"face", FONT_ATTR_FACE, "Times New Roman", 0, 0,
       [](const CFontDescr& f) {
         return std::string(f.m_lf.lfFaceName) == "Times New Roman" && f.m_lf.lfCharSet == 1 &&
                f.m_lf.lfPitchAndFamily == 18 && f.m_nSize == 240;
       }},
      {"size", FONT_ATTR_SIZE, nullptr, 420, 0, [](const CFontDescr& f) { return f.m_nSize == 420; }},
      {"colour", FONT_ATTR_COLOR, nullptr, 0, 0xFFFF0000,
       [](const CFontDescr& f) { return f.m_crColor == 0xFFFF0000 && f.m_nSize == 240; }},
      {"bold", FONT_ATTR_BOLD, nullptr, 0, 0, [](const CFontDescr& f) { return f.m_lf.lfWeight == 700; }},
      {"italic", FONT_ATTR_ITALIC, nullptr, 0, 0, [](const CFontDescr& f) { return f.m_lf.lfItalic == 1; }},
      {"underline", FONT_ATTR_UNDERLINE, nullptr, 0, 0, [](const CFontDescr& f) { return f.m_lf.lfUnderline == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    SetBody(*doc, {{"abc"}});
    // Every kind is given charset 1 and pitch 18, the values the face case expects to find in its
    // descriptor. The other cases check only their own attribute.
    doc->ApplyCharFormat(c.nKind, c.pszFace, c.nSize, c.crColor, 1, 18);
    ASSERT_EQ(doc->GetTyping().GetTypingFont(), 1);
    EXPECT_TRUE(c.check(*doc->GetFontDescr(1)));
    EXPECT_EQ(doc->GetUndo().GetCount(), 1);
  }
}

TEST(FormattingCaretFont, AWeightOtherThanNormalTurnsBoldOff) {
  auto doc = NewDoc();
  SetBody(*doc, {{"abc"}});
  // Weight 600 is neither normal (400) nor the 700 that the bold command sets. Any weight other
  // than normal counts as bold, so the press goes back to 400, which is font 0, and not up to 700.
  doc->GetTyping().SetTypingFont(FontWith(*doc, 600));
  doc->ApplyCharFormat(FONT_ATTR_BOLD);
  EXPECT_EQ(doc->GetTyping().GetTypingFont(), 0);
}

TEST(FormattingCaretFont, UnusableToolbarValuesChangeNothing) {
  struct Case {
    const char* name;
    int nKind;
    LPCSTR pszFace;
    int nSize;
  } cases[] = {
      {"unknown kind", 6, nullptr, 0},
      {"negative kind", -1, nullptr, 0},
      {"face without a name", FONT_ATTR_FACE, nullptr, 0},
      {"empty face", FONT_ATTR_FACE, "", 0},
      {"size 0", FONT_ATTR_SIZE, nullptr, 0},
      {"negative size", FONT_ATTR_SIZE, nullptr, -240},
      {"size beyond a word", FONT_ATTR_SIZE, nullptr, 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    SetBody(*doc, {{"abc"}});
    // One snapshot serves both halves, first without and then with a selection. That works because
    // the first call must change nothing and because setting the anchor and the caret does not
    // show in the snapshot.
    const std::string before = Snapshot(*doc);
    doc->ApplyCharFormat(c.nKind, c.pszFace, c.nSize);
    EXPECT_EQ(Snapshot(*doc), before);
    doc->GetTyping().SetEditAnchor(0);
    doc->m_nCaret = 3;
    doc->ApplyCharFormat(c.nKind, c.pszFace, c.nSize);
    EXPECT_EQ(Snapshot(*doc), before);
  }
}

// ---- Character formats of a selection ----

TEST(FormattingSelection, TheFirstCharacterDecidesTheOneValueTheWholeSelectionGets) {
  struct Case {
    const char* name;
    int nKind;
    bool bFirstHasIt;   // the first selected character has the attribute
    bool bReversed;     // the anchor after the caret
  } cases[] = {
      {"bold first: all normal", FONT_ATTR_BOLD, true, false},
      {"normal first: all bold", FONT_ATTR_BOLD, false, false},
      {"bold first, selected backwards", FONT_ATTR_BOLD, true, true},
      {"italic first: all upright", FONT_ATTR_ITALIC, true, false},
      {"upright first: all italic", FONT_ATTR_ITALIC, false, true},
      {"underlined first: none underlined", FONT_ATTR_UNDERLINE, true, false},
      {"plain first: all underlined", FONT_ATTR_UNDERLINE, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    SetBody(*doc, {{"xabcdefy"}});
    const bool bBold = c.nKind == FONT_ATTR_BOLD;
    const bool bItalic = c.nKind == FONT_ATTR_ITALIC;
    const bool bUnder = c.nKind == FONT_ATTR_UNDERLINE;
    // The font with the attribute is put in the table first, so the command has to find this very
    // entry. That is why the result can be compared by index: 0 without the attribute, nWith with
    // it.
    const WORD nWith = FontWith(*doc, bBold ? 700 : 400, bItalic, bUnder);
    // Selected: "abcdef" (1 .. 7); the first two and the fifth carry the attribute when the
    // first does, else only the third and fourth.
    if (c.bFirstHasIt) {
      // Ranges are half-open: 1 to 3 marks bytes 1 and 2, and 5 to 6 marks byte 5. The selection
      // is therefore mixed, and a command that toggled each character by itself would give a mixed
      // result.
      SetFonts(*doc, 1, 3, nWith);
      SetFonts(*doc, 5, 6, nWith);
    } else {
      SetFonts(*doc, 3, 5, nWith);
    }
    // The first character is the one at the lower offset, whichever end the anchor is on. With the
    // anchor at 7 and the caret at 1, byte 1 still decides.
    doc->GetTyping().SetEditAnchor(c.bReversed ? 7 : 1);
    doc->m_nCaret = c.bReversed ? 1 : 7;
    const std::string attrsBefore = fmttest::Attrs(*doc);

    doc->ApplyCharFormat(c.nKind);
    for (int i = 1; i < 7; ++i) {
      const CFontDescr* f = doc->GetFontDescr(doc->m_arrAttr[i]);
      ASSERT_NE(f, nullptr);
      const bool bHas = bBold ? f->m_lf.lfWeight == 700 : bItalic ? f->m_lf.lfItalic != 0 : f->m_lf.lfUnderline != 0;
      // The selection ends up with the opposite of what its first character had. Bold on bytes 1,
      // 2 and 5 gives no bold at all; bold on bytes 3 and 4 gives bold on bytes 1 to 6.
      EXPECT_EQ(bHas, !c.bFirstHasIt) << "byte " << i;
      EXPECT_EQ(doc->m_arrAttr[i], c.bFirstHasIt ? 0 : nWith) << "byte " << i;
    }
    // Outside the selection nothing changed.
    EXPECT_EQ(doc->m_arrAttr[0], 0);
    EXPECT_EQ(doc->m_arrAttr[7], 0);
    // One record covers the whole selection although it held several stretches of different fonts,
    // so a single undo takes the command back.
    ASSERT_EQ(doc->GetUndo().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CMacroModifySelection*>(doc->GetUndo().GetRecord(0)), nullptr);
    EXPECT_EQ(doc->GetTyping().GetTypingFont(), 0);  // the caret font is not the selection's business

    // Undo restores the attribute words byte for byte; redo applies the change again.
    const std::string attrsAfter = fmttest::Attrs(*doc);
    doc->UndoLastGroup();
    EXPECT_EQ(fmttest::Attrs(*doc), attrsBefore);
    EXPECT_EQ(doc->m_strText.str(), "xabcdefy\r");
    doc->RedoNextGroup();
    EXPECT_EQ(fmttest::Attrs(*doc), attrsAfter);
  }
}

TEST(FormattingSelection, ASelectionStartingWithAnObjectIsDecidedByTheTextFontBeforeIt) {
  struct Case {
    const char* name;
    bool bBoldBefore;
  } cases[] = {{"bold text before the object: all normal", true}, {"normal text before: all bold", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    SetBody(*doc, {{"ab cd"}});
    const WORD nBold = FontWith(*doc, 700);
    // The object takes byte 2, between "ab" and "cd". The font ranges set after it, 0 to 2 and 3
    // to 5, leave out that byte, since a font index there would overwrite the object's mark.
    fmttest::PutObject(*doc, 2);
    // The text after the object is the opposite of the text before it.
    SetFonts(*doc, 0, 2, c.bBoldBefore ? nBold : 0);
    // Opposite fonts on the two sides tell the two possible rules apart. With bold before and
    // normal after, going by the text before gives normal, while going by the first selected text
    // would give bold.
    SetFonts(*doc, 3, 5, c.bBoldBefore ? 0 : nBold);
    doc->GetTyping().SetEditAnchor(2);
    doc->m_nCaret = 5;
    const std::string attrsBefore = fmttest::Attrs(*doc);

    doc->ApplyCharFormat(FONT_ATTR_BOLD);
    const WORD nExpected = c.bBoldBefore ? 0 : nBold;
    // The object's attribute word is a mark and not a font index, so the command must step over
    // it; overwriting it would turn the placeholder into an ordinary character.
    EXPECT_EQ(doc->m_arrAttr[2], ATTR_OBJECT);
    EXPECT_EQ(doc->m_arrAttr[3], nExpected);
    EXPECT_EQ(doc->m_arrAttr[4], nExpected);
    EXPECT_EQ(doc->m_arrAttr[0], c.bBoldBefore ? nBold : 0);  // before the selection: as it was

    doc->UndoLastGroup();
    EXPECT_EQ(fmttest::Attrs(*doc), attrsBefore);
    // The object has to survive both the command and its undo, since undo puts back attribute
    // words that refer to it.
    EXPECT_EQ(doc->m_arrObjects.GetSize(), 1);
  }
}

TEST(FormattingSelection, FaceSizeAndColourChangeOnlyTheSelectedCharacters) {
  auto doc = NewDoc();
  SetBody(*doc, {{"中文ab"}, {"cd"}});
  const WORD nBold = FontWith(*doc, 700);
  // A Chinese character takes two bytes here: "中" is 0 and 1, "文" 2 and 3, then "a" 4, "b" 5, the
  // paragraph mark 6, "c" 7 and "d" 8. The selection 2 to 5 thus holds one double-byte and one
  // single-byte character.
  SetFonts(*doc, 4, 5, nBold);  // "a" bold
  // "文a" and nothing else.
  doc->GetTyping().SetEditAnchor(2);
  doc->m_nCaret = 5;
  const std::string before = fmttest::Attrs(*doc);
  doc->ApplyCharFormat(FONT_ATTR_SIZE, nullptr, 420);
  EXPECT_EQ(doc->m_arrAttr[3], ATTR_TRAIL_BYTE);  // trail marks stay
  // Only lead bytes and single bytes carry a font index, so the fonts are read at 2 and 4. They
  // are two different entries, because each keeps its own weight and takes the new size.
  const CFontDescr* pWen = doc->GetFontDescr(doc->m_arrAttr[2]);
  const CFontDescr* pA = doc->GetFontDescr(doc->m_arrAttr[4]);
  ASSERT_NE(pWen, nullptr);
  ASSERT_NE(pA, nullptr);
  EXPECT_EQ(pWen->m_nSize, 420);
  EXPECT_EQ(pWen->m_lf.lfWeight, 400);
  EXPECT_EQ(pA->m_nSize, 420);
  EXPECT_EQ(pA->m_lf.lfWeight, 700);  // only the size changed
  // Byte 1 is left out on purpose: it is the trail byte of "中" and holds the trail mark, not font
  // 0.
  for (int i : {0, 5, 6, 7, 8}) EXPECT_EQ(doc->m_arrAttr[i], 0) << i;
  ASSERT_EQ(doc->GetUndo().GetCount(), 1);
  doc->UndoLastGroup();
  EXPECT_EQ(fmttest::Attrs(*doc), before);
}

// A face and then a size from the format bar are two steps: undo takes back the size and
// keeps the face, a second undo the face; redo brings both back in their order.
TEST(FormattingSelection, FaceThenSizeAreUndoneOneAtATime) {
  auto doc = NewDoc();
  SetBody(*doc, {{"one"}, {"two"}});
  doc->GetTyping().SetEditAnchor(0);
  doc->m_nCaret = 3;
  const std::string before = fmttest::Attrs(*doc);
  // Read before any command runs, as the size that must come back when the second step alone is
  // undone.
  const WORD nOldSize = doc->GetFontDescr(0)->m_nSize;
  doc->ApplyCharFormat(FONT_ATTR_FACE, "\xBA\xDA\xCC\xE5", 0, 0, 134, 0);  // 黑体
  doc->ApplyCharFormat(FONT_ATTR_SIZE, nullptr, 300);
  // Both helpers look up the font of byte 1 at every call. The index there changes with each
  // command, undo and redo, so a descriptor pointer fetched once would go on showing an old font.
  auto face = [&] { return std::string(doc->GetFontDescr(doc->m_arrAttr[1])->m_lf.lfFaceName); };
  auto size = [&] { return doc->GetFontDescr(doc->m_arrAttr[1])->m_nSize; };
  EXPECT_EQ("\xBA\xDA\xCC\xE5", face());
  EXPECT_EQ(300, size());
  doc->UndoLastGroup();
  EXPECT_EQ("\xBA\xDA\xCC\xE5", face()) << "the face stays";
  EXPECT_EQ(nOldSize, size());
  doc->UndoLastGroup();
  EXPECT_EQ(before, fmttest::Attrs(*doc));
  doc->RedoNextGroup();
  EXPECT_EQ("\xBA\xDA\xCC\xE5", face());
  // The first redo brings back the face alone. If it already gave 300, the two commands would have
  // been joined into one undo group.
  EXPECT_EQ(nOldSize, size());
  doc->RedoNextGroup();
  EXPECT_EQ(300, size());
  EXPECT_PRED_FORMAT1(testsupport::ModelIsValid, *doc);
  enginetest::ExpectReopensIdentical(*doc, "face_then_size");
}

// ---- The font dialog ----

TEST(FormattingFontDialog, WithoutASelectionTheDialogEditsTheCaretFont) {
  auto doc = NewDoc();
  SetBody(*doc, {{"abc"}});
  doc->GetTyping().SetTypingFont(FontWith(*doc, 700));
  // Has to exist before the command opens its dialog. The hook gets the descriptor by reference,
  // edits it as the user would and returns TRUE for OK.
  enginetest::ScriptedDialogs dialogs;
  LONG nSeenWeight = 0;
  dialogs.font = [&](CFontDescr& f) {
    nSeenWeight = f.m_lf.lfWeight;
    f.m_nSize = 600;
    return TRUE;
  };
  doc->OnFontDialog();
  // The value seen in the hook shows that the dialog started from the caret font and not from font
  // 0, whose weight is 400.
  EXPECT_EQ(nSeenWeight, 700);
  const CFontDescr* pNew = doc->GetFontDescr(doc->GetTyping().GetTypingFont());
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->m_nSize, 600);
  EXPECT_EQ(pNew->m_lf.lfWeight, 700);
  ASSERT_EQ(doc->GetUndo().GetCount(), 1);
  auto* pRecord = dynamic_cast<CMacroChangeFont*>(doc->GetUndo().GetRecord(0));
  ASSERT_NE(pRecord, nullptr);
  // FontWith added the bold font as entry 1, and that was the caret font when the dialog opened,
  // so undo has to return to 1 and not to 0.
  EXPECT_EQ(pRecord->m_nFontA, 1);
  EXPECT_EQ(pRecord->m_nFontB, doc->GetTyping().GetTypingFont());
  EXPECT_EQ(fmttest::Attrs(*doc), "0,0,0,0,");
}

TEST(FormattingFontDialog, WithASelectionTheDialogStartsFromTheAnchorAndFormatsTheSelection) {
  struct Case {
    const char* name;
    int nAnchor;
    int nCaret;
    bool bAnchorOnObject;
  } cases[] = {
      {"anchor on a bold character", 3, 0, false},
      {"anchor on an object after bold text", 1, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    SetBody(*doc, {{"a def"}});
    const WORD nBold = FontWith(*doc, 700);
    if (c.bAnchorOnObject) {
      fmttest::PutObject(*doc, 1);
      SetFonts(*doc, 0, 1, nBold);
    } else {
      SetFonts(*doc, 3, 4, nBold);
    }
    doc->GetTyping().SetEditAnchor(c.nAnchor);
    doc->m_nCaret = c.nCaret;
    const std::string before = fmttest::Attrs(*doc);
    enginetest::ScriptedDialogs dialogs;
    LONG nSeenWeight = 0;
    dialogs.font = [&](CFontDescr& f) {
      nSeenWeight = f.m_lf.lfWeight;
      f.m_lf.lfItalic = 1;
      return TRUE;
    };
    doc->OnFontDialog();
    EXPECT_EQ(nSeenWeight, 700);
    // The anchor may be on either side of the caret, so the range is put in order before the loop;
    // the first case has it at 3 with the caret at 0.
    const int nFrom = std::min(c.nAnchor, c.nCaret);
    const int nTo = std::max(c.nAnchor, c.nCaret);
    for (int i = nFrom; i < nTo; ++i) {
      if (doc->m_arrAttr[i] >= ATTR_OBJECT) continue;  // objects keep their placeholder
      const CFontDescr* f = doc->GetFontDescr(doc->m_arrAttr[i]);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->m_lf.lfItalic, 1) << i;
      EXPECT_EQ(f->m_lf.lfWeight, 700) << i;
    }
    // Byte 4 is outside both selections, 0 to 3 and 1 to 4, so it has to keep font 0 in each case.
    EXPECT_EQ(doc->m_arrAttr[4], 0);
    ASSERT_EQ(doc->GetUndo().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CMacroModifySelection*>(doc->GetUndo().GetRecord(0)), nullptr);
    doc->UndoLastGroup();
    EXPECT_EQ(fmttest::Attrs(*doc), before);
  }
}

// ---- The document window ----

class FormattingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The windowing layer is set up before the first window is made, as both CreateEx calls below
    // depend on it.
    HeadlessInit();
    m_wnd = std::make_unique<CPelmoraWnd>();
    ASSERT_TRUE(m_wnd->CreateEx(0, AfxRegisterWndClass(0), "doc", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr));
    // A second window exists only to hold the keyboard focus, so that a test can see the focus
    // come back to the document's window.
    m_other = std::make_unique<CWnd>();
    ASSERT_TRUE(m_other->CreateEx(0, AfxRegisterWndClass(0), "toolbar", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                  nullptr));
    m_doc = std::make_unique<CTolvex>(m_wnd.get(), 0, 0, 800, 600);
    m_doc->InitNewDocument();
    SetBody(*m_doc, {{"abc"}});
    m_doc->m_nCaret = 1;
    // The window gets its engine last, when the document has its tables, text and caret.
    m_wnd->SetEngine(m_doc.get());
  }
  void TearDown() override {
    if (m_doc) {
      EXPECT_MODEL_VALID(*m_doc);
    }
    // The window lets go of its engine before the document is destroyed, so that no message can
    // reach a deleted engine. The windows go after the document because it was built on m_wnd.
    m_wnd->SetEngine(nullptr);
    m_doc.reset();
    m_other->DestroyWindow();
    m_wnd->DestroyWindow();
  }
  std::unique_ptr<CPelmoraWnd> m_wnd;
  std::unique_ptr<CWnd> m_other;
  std::unique_ptr<CTolvex> m_doc;
};

TEST_F(FormattingWindowTest, TheFontDialogHidesTheCaretWhileItIsOpenAndTheNewFontSizesIt) {
  m_wnd->SetFocus();
  m_doc->UpdateCaret();
  const RECT before = HeadlessCaretRect();
  // A right edge of 0 is read as no caret on screen. The caret has to be visible here, or finding
  // it hidden inside the dialog would say nothing about the command.
  ASSERT_NE(before.right, 0);
  enginetest::ScriptedDialogs dialogs;
  // Starts as true, so a dialog that never ran fails the check below and does not pass by default.
  bool bCaretWhileOpen = true;
  dialogs.font = [&](CFontDescr& f) {
    bCaretWhileOpen = HeadlessCaretRect().right != 0;
    f.m_nSize = 720;
    return TRUE;
  };
  m_doc->OnFontDialog();
  EXPECT_FALSE(bCaretWhileOpen);
  const RECT after = HeadlessCaretRect();
  ASSERT_NE(after.right, 0);
  EXPECT_GT(after.bottom - after.top, before.bottom - before.top);  // the caret of the larger font

  // A cancelled dialog shows the caret again too.
  dialogs.font = nullptr;
  m_doc->OnFontDialog();
  EXPECT_NE(HeadlessCaretRect().right, 0);
}

// Both paths of the command are tried: without a selection it changes the caret font, with one it
// changes the text, and each has to return the focus by itself.
TEST_F(FormattingWindowTest, AToolbarFormatGivesTheKeyboardBackToTheDocument) {
  m_other->SetFocus();
  ASSERT_EQ(::GetFocus(), m_other->GetSafeHwnd());
  m_doc->ApplyCharFormat(FONT_ATTR_UNDERLINE);
  EXPECT_EQ(::GetFocus(), m_wnd->GetSafeHwnd());
  // The first command has already moved the focus to the document, so it is taken away again;
  // otherwise the second check would hold whatever the command did.
  m_other->SetFocus();
  m_doc->GetTyping().SetEditAnchor(0);
  m_doc->m_nCaret = 2;
  m_doc->ApplyCharFormat(FONT_ATTR_COLOR, nullptr, 0, 0xFF0000FF);
  EXPECT_EQ(::GetFocus(), m_wnd->GetSafeHwnd());
}

// ---- Every dialog's Cancel ----

TEST(FormattingDialogs, CancelChangesNothingAndRecordsNothing) {
  struct Case {
    const char* name;
    std::function<void(CPelmora&)> run;
  } cases[] = {
      {"font dialog", [](CPelmora& e) { e.OnFontDialog(); }},
      {"paragraph dialog", [](CPelmora& e) { e.OnParagraphDialog(); }},
      {"bullets and numbering", [](CPelmora& e) { e.OnBulletsNumbering(); }},
      {"heading numbering", [](CPelmora& e) { e.OnHeadingNumbering(); }},
  };
  for (const Case& c : cases) {
    for (bool bSelection : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bSelection ? " with a selection" : ""));
      auto doc = NewDoc();
      // The body's first paragraph uses word 30000, which names item 0, so that item is added
      // before the body is set.
      doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
      SetBody(*doc, {{"abc", PARA_FORMAT_ITEM_BASE}, {"def"}});
      // Anchor 5 is inside "def" and the caret at 1 inside "abc", so the selection runs backwards
      // and covers both the list paragraph and the plain one.
      if (bSelection) doc->GetTyping().SetEditAnchor(5);
      doc->m_nCaret = 1;
      const std::string before = Snapshot(*doc);
      enginetest::ScriptedDialogs dialogs;  // nothing scripted: every dialog is cancelled
      c.run(*doc);
      // Shows that the command got as far as its dialog; without this an early return would pass
      // as a clean cancel.
      EXPECT_EQ(dialogs.nRuns, 1);
      EXPECT_EQ(Snapshot(*doc), before);
    }
  }
}

// ---- Math mode ----

TEST(FormattingMathMode, LeavingMathModeEndsItalicTypingAndEnteringChangesNoFont) {
  CMathModeReset reset;
  struct Case {
    const char* name;
    BOOL bModeBefore;
    bool bItalicCaret;
    // A value of -1 toggles the mode, 0 clears it, 1 or 5 sets it, and -2 leaves it alone. When
    // the command ends with the mode off, an italic caret font becomes upright, even if the mode
    // was off before; switching the mode on never touches the font.
    int nValue;
    BOOL bModeAfter;
    bool bUprightAfter;   // the caret font became upright (one record)
  } cases[] = {
      {"toggle off while italic", TRUE, true, -1, FALSE, true},
      {"clear while italic", TRUE, true, 0, FALSE, true},
      {"clear when already off, italic", FALSE, true, 0, FALSE, true},
      {"toggle on while italic", FALSE, true, -1, TRUE, false},
      {"set while italic", FALSE, true, 1, TRUE, false},
      {"set with 5", FALSE, false, 5, TRUE, false},
      {"toggle off, upright", TRUE, false, -1, FALSE, false},
      {"unknown value", TRUE, true, -2, TRUE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    SetBody(*doc, {{"abc"}});
    const WORD nItalic = FontWith(*doc, 400, 1);
    doc->GetTyping().SetTypingFont(c.bItalicCaret ? nItalic : 0);
    g_bMathMode = c.bModeBefore;
    doc->SetMathMode(c.nValue);
    EXPECT_EQ(g_bMathMode, c.bModeAfter);
    if (c.bUprightAfter) {
      // The upright form of the italic font equals entry 0 and is found there, so the caret font
      // returns to 0.
      EXPECT_EQ(doc->GetTyping().GetTypingFont(), 0);
      EXPECT_EQ(doc->GetUndo().GetCount(), 1);
    } else {
      EXPECT_EQ(doc->GetTyping().GetTypingFont(), c.bItalicCaret ? nItalic : 0);
      EXPECT_EQ(doc->GetUndo().GetCount(), 0);
    }
    EXPECT_EQ(fmttest::Attrs(*doc), "0,0,0,0,");
  }
}

// ---- Alignment ----

TEST(FormattingAlignment, APlainParagraphGetsADescriptorWithTheAlignment) {
  auto doc = NewDoc();
  SetBody(*doc, {{"one"}, {"two"}, {"three"}});
  CaretToParagraph(*doc, 1);
  const std::string runsBefore = fmttest::Runs(*doc);
  doc->SetParagraphAlignment(PARA_ALIGN_CENTER);
  // A new document has descriptors 0 and 1, so the centred copy of the body style becomes entry 2,
  // which is also the format word the paragraph gets.
  ASSERT_EQ(doc->GetStyles().Paras().GetSize(), 3);
  const CParaDescr* pNew = doc->GetStyles().Paras()[2];
  EXPECT_EQ(pNew->m_nAlign, PARA_ALIGN_CENTER);
  EXPECT_EQ(pNew->m_nLineSpacing, 300);  // the rest of the body style stays
  // The paragraphs end at 4, 8 and 14, the offsets just after their marks. Only the middle one
  // takes word 2, so the single run is split into three.
  EXPECT_EQ(fmttest::Runs(*doc), "0@4,2@8,0@14,");
  ASSERT_EQ(doc->GetUndo().GetCount(), 1);
  EXPECT_NE(dynamic_cast<CMacroChangePara*>(doc->GetUndo().GetRecord(0)), nullptr);

  // Back to justified: the body style is found again, nothing is added.
  doc->SetParagraphAlignment(PARA_ALIGN_JUSTIFY);
  EXPECT_EQ(doc->GetStyles().Paras().GetSize(), 3);
  // With word 0 back in the middle paragraph its neighbours have the same format again, and the
  // three runs join into one.
  EXPECT_EQ(fmttest::Runs(*doc), "0@14,");
  doc->UndoLastGroup();
  doc->UndoLastGroup();
  EXPECT_EQ(fmttest::Runs(*doc), runsBefore);
}

TEST(FormattingAlignment, CentringANumberedParagraphCentresItsWholeListAndKeepsTheNumbering) {
  auto doc = NewDoc();
  // Both items start with paragraph descriptor 0, the one the plain paragraph "b" also uses. The
  // alignment must therefore go to a new descriptor for the list and not into the shared entry,
  // which would realign "b" and "d" too.
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("#")));
  const WORD nList = PARA_FORMAT_ITEM_BASE;
  const WORD nOther = PARA_FORMAT_ITEM_BASE + 1;
  SetBody(*doc, {{"a", nList}, {"b"}, {"c", nList}, {"d", nOther}});
  CaretToParagraph(*doc, 0);
  doc->SetParagraphAlignment(PARA_ALIGN_RIGHT);

  // The words are as before: the alignment is stored with item 0, not in the paragraph. That is
  // why "c", which was not selected, is aligned as well.
  EXPECT_EQ(fmttest::Runs(*doc), "30000@2,0@4,30000@6,30001@8,");
  EXPECT_EQ(doc->GetParaDescrOfFormat(nList)->m_nAlign, PARA_ALIGN_RIGHT);
  EXPECT_EQ(doc->GetParaDescrOfFormat(0)->m_nAlign, PARA_ALIGN_JUSTIFY);
  EXPECT_EQ(doc->GetParaDescrOfFormat(nOther)->m_nAlign, PARA_ALIGN_JUSTIFY);
  // The line of the list's second paragraph is drawn right-aligned.
  int nOffset = 0;
  // Offset 4 is the start of "c", after "a\r" and "b\r". The outputs that are not wanted are
  // passed as null.
  doc->ComputeLineAlignment(doc->LineFromPosition(4), &nOffset, nullptr, nullptr, nullptr, nullptr);
  EXPECT_GT(nOffset, 100);
}

// The format word of paragraph n of the body.
WORD ParagraphWord(CPelmora& doc, int n) {
  // Moves the caret as a side effect, so a test that needs a caret or a selection has to set it
  // again after calling this.
  CaretToParagraph(doc, n);
  return doc.GetParaFormatWord(doc.ParagraphFromPosition(doc.m_nCaret));
}

// The label drawn in front of a line, or "" without one.
std::string LineLabel(CPelmora& doc, int nParagraph) {
  // Moves the caret to the paragraph, whose start is on its first line, the one that carries the
  // label. As with ParagraphWord, the caller's caret position is lost.
  CaretToParagraph(doc, nParagraph);
  CString label;
  doc.ComputeLineAlignment(doc.LineFromPosition(doc.m_nCaret), nullptr, nullptr, nullptr, nullptr, &label);
  return label.str();
}

TEST(FormattingAlignment, EachSelectedParagraphTakesTheAlignmentAndKeepsItsOwnFormat) {
  auto doc = NewDoc();
  // A centred caption, a heading of each of two levels, body text with an indent of its own.
  CParaDescr centred(*doc->GetStyles().Paras()[0]);
  centred.m_nAlign = PARA_ALIGN_CENTER;
  // For a plain paragraph the index in the descriptor table is itself the format word, so the
  // result can go straight into the body.
  const WORD nCaption = (WORD)doc->FindOrAddParaDescr(centred, TRUE);
  CParaDescr indented(*doc->GetStyles().Paras()[0]);
  indented.m_nLeftIndent = 700;
  const WORD nIndented = (WORD)doc->FindOrAddParaDescr(indented, TRUE);
  const WORD nHead1 = PARA_FORMAT_HEADING_BASE;
  const WORD nHead2 = PARA_FORMAT_HEADING_BASE + 1;
  SetBody(*doc, {{"title", nCaption},
                 {"caption", nCaption},
                 {"theory", nHead1},
                 {"body", nIndented},
                 {"point", nHead2},
                 {"more"},
                 {"after", nHead1}});
  const std::string labelsBefore = LineLabel(*doc, 2) + "|" + LineLabel(*doc, 4) + "|" + LineLabel(*doc, 6);
  // Fixes the starting labels, so that a later match cannot mean that all of them were empty. The
  // two headings of level 0 count 一 and 二, and the level 1 heading between them counts 1.
  ASSERT_EQ(labelsBefore, "一、|1.|二、");
  const std::string wordsBefore = fmttest::ParagraphWords(*doc);

  struct Case {
    const char* name;
    int nAlign;
  } cases[] = {{"right", PARA_ALIGN_RIGHT}, {"justify", PARA_ALIGN_JUSTIFY}, {"left", PARA_ALIGN_LEFT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From inside the caption down into the paragraph after the second heading.
    doc->SetCurrentArea(doc.get());
    // The paragraphs start at 0, 6, 14, 21, 26, 32 and 37. Offset 8 is inside "caption" and 34
    // inside "more", so paragraphs 1 to 5 are touched, the first and the last of them only in
    // part.
    doc->GetTyping().SetEditAnchor(8);
    doc->m_nCaret = 34;
    doc->SetParagraphAlignment(c.nAlign);
    // The selection is dropped before the checks because their helpers move the caret; with the
    // anchor still at 8 each move would make a new selection.
    doc->GetTyping().SetEditAnchor(-1);
    // The title before the selection and the heading after it are untouched.
    EXPECT_EQ(doc->GetParaDescrOfFormat(ParagraphWord(*doc, 0))->m_nAlign, PARA_ALIGN_CENTER);
    for (int p : {1, 2, 3, 4, 5}) EXPECT_EQ(doc->GetParaDescrOfFormat(ParagraphWord(*doc, p))->m_nAlign, c.nAlign) << p;
    // The headings keep their level and number, the body its indent.
    EXPECT_EQ(ParagraphWord(*doc, 2), nHead1);
    EXPECT_EQ(ParagraphWord(*doc, 4), nHead2);
    // Only the word and the label of the last heading are checked. It shares level 0 with
    // paragraph 2, and the descriptor is found through the word, so the two headings have the same
    // alignment.
    EXPECT_EQ(ParagraphWord(*doc, 6), nHead1);
    EXPECT_EQ(LineLabel(*doc, 2) + "|" + LineLabel(*doc, 4) + "|" + LineLabel(*doc, 6), labelsBefore);
    EXPECT_EQ(doc->GetParaDescrOfFormat(ParagraphWord(*doc, 3))->m_nLeftIndent, 700);
    // Paragraph 5 had no indent of its own. A value of 700 here would mean that one paragraph's
    // descriptor had been given to the whole selection.
    EXPECT_EQ(doc->GetParaDescrOfFormat(ParagraphWord(*doc, 5))->m_nLeftIndent, 0);
  }
  EXPECT_MODEL_VALID(*doc);
  enginetest::ExpectReopensIdentical(*doc, "align_each_paragraph");

  // Undo gives every paragraph and record its format back, the tables keep what was added.
  for (size_t i = 0; i < std::size(cases); ++i) doc->UndoLastGroup();
  // Each pass of the loop was one command, so one undo per case leads back to the words from
  // before the first.
  EXPECT_EQ(fmttest::ParagraphWords(*doc), wordsBefore);
  EXPECT_EQ(LineLabel(*doc, 2) + "|" + LineLabel(*doc, 4) + "|" + LineLabel(*doc, 6), labelsBefore);
  // Aligning a heading stores the new descriptor in the level's record, since the paragraph's word
  // stays the same. Comparing words alone would miss a record that undo forgot, so the records are
  // read directly.
  EXPECT_EQ(doc->GetStyles().LevelItems()[0].m_nPara, 0);
  EXPECT_EQ(doc->GetStyles().LevelItems()[1].m_nPara, 0);
  doc->LayoutLines(-1000000, 0);
  EXPECT_MODEL_VALID(*doc);
  enginetest::ExpectReopensIdentical(*doc, "align_each_paragraph_undone");
}

// The labels of the body's paragraphs ("-" for none), joined by "|".
std::string BodyLabels(CPelmora& doc) {
  std::string s;
  const std::string text = doc.m_strText.str();
  int n = 0;
  // Relies on the text ending with a paragraph mark: for "ab\rc\r" the start goes 0, 3, 5 and the
  // loop ends at the size. Without a last mark find returns npos, and npos + 1 wraps round to 0
  // and starts over.
  for (size_t at = 0; at < text.size(); at = text.find('\r', at) + 1, ++n) {
    const std::string label = LineLabel(doc, n);
    s += (label.empty() ? std::string("-") : label) + "|";
  }
  return s;
}

TEST(FormattingHeadings, AHeadingKeepsItsStyleAndNumberWhenAnEmptyParagraphIsMadeOrRemovedBesideIt) {
  struct Case {
    const char* name;
    std::function<void(CPelmora&)> edit;
    const char* labels;
  } cases[] = {
      // 格式 ▸ 分栏 ▸ 在当前点处插入新的分栏 with the caret at the second heading's start: two
      // empty paragraphs, neither a heading.
      {"new column section at a heading's start",
       [](CPelmora& d) {
         // The section is inserted in front of "second", which pushes the heading down by two
         // paragraphs. In the expected labels it is the fifth entry, still numbered 二.
         CaretToParagraph(d, 2);
         d.ApplyColumns(0, nullptr);
       },
       "一、|-|-|-|二、|-|三、|"},
      {"new column section at the end of a heading",
       [](CPelmora& d) {
         CaretToParagraph(d, 2);
         // Six characters on is the end of "second", so the two new paragraphs follow the heading;
         // they must not copy its format and count as headings.
         d.m_nCaret += 6;
         d.ApplyColumns(0, nullptr);
       },
       "一、|-|二、|-|-|-|三、|"},
      {"Delete on the empty line above a heading",
       [](CPelmora& d) {
         CaretToParagraph(d, 1);
         // Four characters on is the end of "text". Enter there makes an empty paragraph, and
         // Delete on it then joins it with the heading below, which has to keep its own format.
         d.m_nCaret += 4;
         d.OnChar('\r', 1, 0);
         d.UpdateCaret();
         d.OnKeyDown(VK_DELETE, 1, 0);
       },
       "一、|-|二、|-|三、|"},
      {"Backspace at a heading's start below an empty line",
       [](CPelmora& d) {
         CaretToParagraph(d, 1);
         d.m_nCaret += 4;
         d.OnChar('\r', 1, 0);
         // After the Enter the paragraphs are "first", "text", the empty one and "second", so the
         // heading is now number 3.
         CaretToParagraph(d, 3);
         d.UpdateCaret();
         d.OnKeyDown(VK_BACK, 1, 0);
         // The Backspace key sends a key-down message and then the character 8, so both are passed
         // on. The Delete key sends no character, which is why the case above has only the
         // key-down.
         d.OnChar(8, 1, 0);
       },
       "一、|-|二、|-|三、|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    CParaDescr centred(*doc->GetStyles().Paras()[0]);
    // The paragraph above the second heading has a format unlike both the heading and the body
    // text, so a heading that took over its neighbour's format would show a different word.
    centred.m_nAlign = PARA_ALIGN_CENTER;
    const WORD nCentred = (WORD)doc->FindOrAddParaDescr(centred, TRUE);
    SetBody(*doc, {{"first", PARA_FORMAT_HEADING_BASE},
                   {"text", nCentred},
                   {"second", PARA_FORMAT_HEADING_BASE},
                   {"more"},
                   {"third", PARA_FORMAT_HEADING_BASE}});
    ASSERT_EQ(BodyLabels(*doc), "一、|-|二、|-|三、|");
    c.edit(*doc);
    EXPECT_EQ(BodyLabels(*doc), c.labels);
    // The headings are still headings of level 0 in the body style of their level.
    const std::string text = doc->m_strText.str();
    int n = 0;
    // Walks the paragraphs like BodyLabels. The headings are recognised by their text because the
    // edits change their position: "second" is paragraph 2 in one case and 4 in another.
    for (size_t at = 0; at < text.size(); at = text.find('\r', at) + 1, ++n) {
      const std::string para = text.substr(at, text.find('\r', at) - at);
      const WORD nWord = ParagraphWord(*doc, n);
      if (para == "first" || para == "second" || para == "third")
        EXPECT_EQ(nWord, PARA_FORMAT_HEADING_BASE) << para;
      else
        EXPECT_LT(nWord, PARA_FORMAT_ITEM_BASE) << n;
    }
    doc->LayoutLines(-1000000, 0);
    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "heading_beside_empty");
  }
}

TEST(FormattingParagraphs, CommandsDoNothingOnAParagraphWithoutADescriptor) {
  struct Case {
    const char* name;
    std::function<void(CPelmora&)> run;
  } cases[] = {
      {"alignment", [](CPelmora& e) { e.SetParagraphAlignment(PARA_ALIGN_CENTER); }},
      {"paragraph dialog", [](CPelmora& e) { e.OnParagraphDialog(); }},
      {"bullets and numbering", [](CPelmora& e) { e.OnBulletsNumbering(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    // Word 9 names no descriptor: the paragraph answers -1, as a table line does.
    SetBody(*doc, {{"abc", 9}});
    const std::string before = Snapshot(*doc);
    enginetest::ScriptedDialogs dialogs;
    // The hooks answer OK and ask for a change, so a command that did open its dialog would alter
    // the document; the run count of 0 shows that it stopped earlier.
    dialogs.paragraph = [](CParaDescr&) { return TRUE; };
    dialogs.bullets = [](const CItemDescr*, int, int& nAction, CItemDescr&) {
      nAction = 1;
      return TRUE;
    };
    c.run(*doc);
    EXPECT_EQ(dialogs.nRuns, 0);
    EXPECT_EQ(Snapshot(*doc), before);
  }
}

// ---- The paragraph dialog ----

TEST(FormattingParagraphDialog, OkFormatsTheSelectedParagraphsAndUndoRestoresTheRuns) {
  auto doc = NewDoc();
  SetBody(*doc, {{"one", 1}, {"two"}, {"three"}, {"four"}});
  // From inside the first paragraph into the third.
  doc->GetTyping().SetEditAnchor(2);
  doc->m_nCaret = 10;
  enginetest::ScriptedDialogs dialogs;
  SHORT nSeenSpacing = -1;
  dialogs.paragraph = [&](CParaDescr& p) {
    nSeenSpacing = p.m_nLineSpacing;
    p.m_nLeftIndent = 500;
    return TRUE;
  };
  const std::string runsBefore = fmttest::Runs(*doc);
  doc->OnParagraphDialog();
  EXPECT_EQ(nSeenSpacing, 0);  // descriptor 1 of the first selected paragraph
  ASSERT_EQ(doc->GetStyles().Paras().GetSize(), 3);
  EXPECT_EQ(doc->GetStyles().Paras()[2]->m_nLeftIndent, 500);
  EXPECT_EQ(fmttest::Runs(*doc), "2@14,0@19,");
  // Undo gives back the runs but leaves the new descriptor in the table. The second OK then finds
  // it there, and the table still has 3 entries.
  doc->UndoLastGroup();
  EXPECT_EQ(fmttest::Runs(*doc), runsBefore);

  // The same values again find the descriptor.
  doc->OnParagraphDialog();
  EXPECT_EQ(doc->GetStyles().Paras().GetSize(), 3);
}

// On a numbered paragraph the dialog's descriptor goes to the list's item, as the alignment
// buttons do: the paragraph keeps its numbering and the whole list takes the descriptor.
TEST(FormattingParagraphDialog, ANumberedParagraphKeepsItsNumberingAndItsListTakesTheDescriptor) {
  auto doc = NewDoc();
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
  const WORD nList = PARA_FORMAT_ITEM_BASE;
  SetBody(*doc, {{"a", nList}, {"b"}, {"c", nList}});
  CaretToParagraph(*doc, 0);
  enginetest::ScriptedDialogs dialogs;
  dialogs.paragraph = [](CParaDescr& p) {
    p.m_nLeftIndent = 700;
    return TRUE;
  };
  // The words are compared as well as the descriptor: the indent has to arrive through item 0
  // while every paragraph keeps 30000 or 0.
  const std::string words = fmttest::ParagraphWords(*doc);
  doc->OnParagraphDialog();
  EXPECT_EQ(fmttest::ParagraphWords(*doc), words);
  EXPECT_EQ(doc->GetParaDescrOfFormat(nList)->m_nLeftIndent, 700);
  EXPECT_EQ(doc->GetParaDescrOfFormat(0)->m_nLeftIndent, 0);
  doc->UndoLastGroup();
  EXPECT_EQ(doc->GetParaDescrOfFormat(nList)->m_nLeftIndent, 0);
}

// ---- Bullets and numbering ----

TEST(FormattingBullets, TheDialogModeAndItemFollowTheParagraphAndWhatComesBefore) {
  const WORD I0 = PARA_FORMAT_ITEM_BASE;
  const WORD I1 = PARA_FORMAT_ITEM_BASE + 1;
  const WORD H1 = PARA_FORMAT_HEADING_BASE + 1;
  // The modes in the table: 2 is a plain paragraph with no list to continue, 3 a plain one after a
  // list, 0 a numbered one with nothing numbered before it, 1 a numbered one after a list or
  // heading, and 10 the level 1 heading. For a plain paragraph a heading in between cuts off the
  // earlier list, so mode 2 comes back with no item.
  struct Case {
    const char* name;
    std::vector<fmttest::CPara> body;
    int nCaretParagraph;
    int nMode;       // -1: no dialog
    int nItem;       // index of the item offered (-1 none, 100 + n heading level n)
  } cases[] = {
      {"plain, nothing before", {{"a"}, {"b"}}, 1, 2, -1},
      {"plain after a list", {{"a", I0}, {"b"}, {"c"}}, 2, 3, 0},
      {"plain after a heading after a list", {{"a", I0}, {"h", H1}, {"c"}}, 2, 2, -1},
      {"numbered, nothing numbered before", {{"a"}, {"b", I1}}, 1, 0, 1},
      {"numbered after another list", {{"a", I0}, {"b"}, {"c", I1}}, 2, 1, 1},
      {"numbered after a heading", {{"h", H1}, {"c", I1}}, 1, 1, 1},
      {"heading", {{"a", I0}, {"h", H1}}, 1, 10, 101},
      {"contents entry", {{"a"}, {"t", PARA_FORMAT_CONTENTS_BASE}}, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
    doc->GetStyles().Items().Add(new CItemDescr(MakeItem("#")));
    SetBody(*doc, c.body);
    CaretToParagraph(*doc, c.nCaretParagraph);
    enginetest::ScriptedDialogs dialogs;
    int nMode = -1;
    const CItemDescr* pSeen = nullptr;
    std::string editedStart;
    // Only notes what the dialog was given and then cancels, so the pointer can still be compared
    // with the table entries afterwards.
    dialogs.bullets = [&](const CItemDescr* pItem, int m, int&, CItemDescr& item) {
      nMode = m;
      pSeen = pItem;
      editedStart = fmttest::Item(item);
      return FALSE;
    };
    doc->OnBulletsNumbering();
    EXPECT_EQ(nMode, c.nMode);
    // A contents entry opens no dialog, so the hook has recorded nothing to compare.
    if (c.nMode < 0) continue;
    const CItemDescr* pExpected = c.nItem < 0      ? nullptr
                                  : c.nItem >= 100 ? &doc->GetStyles().LevelItems()[c.nItem - 100]
                                                   : doc->GetStyles().Items()[c.nItem];
    // Compares addresses and not contents, so the dialog must be given the table's own record and
    // not a copy that looks the same.
    EXPECT_EQ(pSeen, pExpected);
    // The dialog edits a copy of that item (a default item without one).
    EXPECT_EQ(editedStart, fmttest::Item(pExpected != nullptr ? *pExpected : CItemDescr()));
  }
}

TEST(FormattingBullets, CreatingAListAppendsAnItemTheParagraphsTake) {
  auto doc = NewDoc();
  SetBody(*doc, {{"a"}, {"b"}, {"c"}});
  doc->GetTyping().SetEditAnchor(0);
  // Offset 3 is the mark of "b", since "b" begins at 2. The list thus covers both paragraphs up to
  // offset 4, and "c" stays plain.
  doc->m_nCaret = 3;  // paragraphs a and b
  enginetest::ScriptedDialogs dialogs;
  dialogs.bullets = [](const CItemDescr*, int, int& nAction, CItemDescr& item) {
    nAction = 1;
    item = MakeItem("%0%)", 0, ITEM_KIND_NUMBER);
    return TRUE;
  };
  doc->OnBulletsNumbering();
  ASSERT_EQ(doc->GetStyles().Items().GetSize(), 1);
  EXPECT_EQ(fmttest::Item(*doc->GetStyles().Items()[0]), fmttest::Item(MakeItem("%0%)", 0, ITEM_KIND_NUMBER)));
  EXPECT_EQ(fmttest::Runs(*doc), "30000@4,0@6,");
  doc->UndoLastGroup();
  EXPECT_EQ(fmttest::Runs(*doc), "0@6,");
}

TEST(FormattingBullets, StartingANewListWithTheSameStyleGivesTheNextListInstance) {
  auto doc = NewDoc();
  const CItemDescr style = MakeItem("*");
  doc->GetStyles().Items().Add(new CItemDescr(style));
  SetBody(*doc, {{"a", PARA_FORMAT_ITEM_BASE}, {"b", PARA_FORMAT_ITEM_BASE}});
  CaretToParagraph(*doc, 0);
  enginetest::ScriptedDialogs dialogs;
  dialogs.bullets = [](const CItemDescr*, int nMode, int& nAction, CItemDescr&) {
    EXPECT_EQ(nMode, 0);
    // The item is not edited, so the new list has the same style as the old one and only its
    // instance number can tell them apart.
    nAction = 5;  // "开始新的项目符号和编号", the style left as it is
    return TRUE;
  };
  doc->OnBulletsNumbering();
  ASSERT_EQ(doc->GetStyles().Items().GetSize(), 2);
  CItemDescr first(*doc->GetStyles().Items()[0]);
  const CItemDescr& second = *doc->GetStyles().Items()[1];
  EXPECT_EQ(first.m_nInstance, 0);
  EXPECT_EQ(second.m_nInstance, 1);
  // The copy is given the other's instance number and must then be equal, which shows that no
  // other field was changed.
  first.m_nInstance = 1;
  EXPECT_TRUE(first.IsEqual(second));  // they differ only in the list instance
  // Only the caret's paragraph starts the new list.
  EXPECT_EQ(fmttest::Runs(*doc), "30001@2,30000@4,");
}

TEST(FormattingBullets, TwoSeparateParagraphsGivenOneStyleCountAsTwoLists) {
  auto doc = NewDoc();
  SetBody(*doc, {{"a"}, {"b"}, {"c"}});
  const CItemDescr style = MakeItem("%0%.", 0, ITEM_KIND_NUMBER);
  CaretToParagraph(*doc, 0);
  doc->AddNumberingItem(style);
  CaretToParagraph(*doc, 2);
  // The same style is added again, but the table already has a list of it with instance 0. The
  // paragraph gets an item of its own with instance 1, not the existing item 0, so its numbering
  // does not go on from the first list.
  doc->AddNumberingItem(style);
  ASSERT_EQ(doc->GetStyles().Items().GetSize(), 2);
  EXPECT_EQ(doc->GetStyles().Items()[0]->m_nInstance, 0);
  EXPECT_EQ(doc->GetStyles().Items()[1]->m_nInstance, 1);
  EXPECT_EQ(fmttest::Runs(*doc), "30000@2,0@4,30001@6,");
}

TEST(FormattingBullets, TheNewInstanceLiesAboveEveryListOfTheStyleWhateverTheirOrder) {
  auto doc = NewDoc();
  const CItemDescr style = MakeItem("*");
  CItemDescr later(style);
  later.m_nInstance = 1;
  doc->GetStyles().Items().Add(new CItemDescr(later));  // instance 1 listed first
  doc->GetStyles().Items().Add(new CItemDescr(style));  // instance 0
  CItemDescr other = MakeItem("#");
  // The high number belongs to another style. If it were counted, the new list would get 8.
  other.m_nInstance = 7;
  doc->GetStyles().Items().Add(new CItemDescr(other));  // another style does not count
  SetBody(*doc, {{"a"}});
  doc->AddNumberingItem(style);
  ASSERT_EQ(doc->GetStyles().Items().GetSize(), 4);
  // The highest instance of this style is 1, so the new one is 2. Going by the last matching
  // entry, whose instance is 0, would give 1 a second time and make two lists equal.
  EXPECT_EQ(doc->GetStyles().Items()[3]->m_nInstance, 2);
}

TEST(FormattingBullets, ContinuingThePreviousListLeavesAFreeSlotTheNextItemReuses) {
  auto doc = NewDoc();
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("#")));
  SetBody(*doc, {{"a", PARA_FORMAT_ITEM_BASE}, {"b", PARA_FORMAT_ITEM_BASE + 1}, {"c"}});
  CaretToParagraph(*doc, 1);
  enginetest::ScriptedDialogs dialogs;
  dialogs.bullets = [](const CItemDescr*, int nMode, int& nAction, CItemDescr&) {
    EXPECT_EQ(nMode, 1);
    nAction = 6;  // "续接前段项目符号和编号"
    return TRUE;
  };
  doc->OnBulletsNumbering();
  // No paragraph uses item 1 once "b" has joined item 0. The entry is marked unused and not
  // removed, because removal would shift the items after it and break the words that name them by
  // index.
  EXPECT_EQ(doc->GetStyles().Items()[1]->m_nKind, ITEM_KIND_UNUSED);
  EXPECT_EQ(fmttest::ParagraphWords(*doc), "30000,30000,0,");

  // The next new item goes into the free slot.
  CaretToParagraph(*doc, 2);
  doc->AddNumberingItem(MakeItem("+"));
  // The size is still 2: the new item fills slot 1, and the paragraph gets word 30001.
  ASSERT_EQ(doc->GetStyles().Items().GetSize(), 2);
  EXPECT_EQ(doc->GetStyles().Items()[1]->m_strText.str(), "+");
  EXPECT_EQ(doc->GetStyles().Items()[1]->m_nKind, ITEM_KIND_SYMBOL);
  EXPECT_EQ(fmttest::ParagraphWords(*doc), "30000,30000,30001,");
}

TEST(FormattingBullets, ActionsOnTheParagraphsRecord) {
  const WORD I0 = PARA_FORMAT_ITEM_BASE;
  const WORD H0 = PARA_FORMAT_HEADING_BASE;
  // Item 0 names paragraph descriptor 1. Removing the numbering gives the caret's paragraph that
  // descriptor, so its word turns from 30000 into 1; a heading taken off level 0 becomes 0 and
  // joins the run of "b".
  struct Case {
    const char* name;
    std::vector<fmttest::CPara> body;
    int nCaretParagraph;
    int nAction;
    std::string runsAfter;
    std::string changedRecord;  // "item0", "level0" or "" (no record changed)
  } cases[] = {
      {"remove: the paragraphs take the item's descriptor", {{"a", I0}, {"b", I0}}, 0, 0, "1@2,30000@4,", ""},
      {"remove a heading's numbering", {{"h", H0}, {"b"}}, 0, 0, "0@4,", ""},
      {"change the related paragraphs", {{"a", I0}, {"b"}, {"c", I0}}, 0, 3, "30000@2,0@4,30000@6,", "item0"},
      {"continue the list above", {{"a", I0}, {"b"}}, 1, 4, "30000@4,", "item0"},
      {"change the heading level", {{"h", H0}, {"b", H0}}, 0, 8, "60000@4,", "level0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*", 1)));
    SetBody(*doc, c.body);
    CaretToParagraph(*doc, c.nCaretParagraph);
    const std::string levelBefore = fmttest::Item(doc->GetStyles().LevelItems()[0]);
    const std::string itemBefore = fmttest::Item(*doc->GetStyles().Items()[0]);
    // The edited item is given back in every case, also where the action must ignore it: after a
    // removal neither record may have changed. Where an existing list or level is changed, the
    // record itself is rewritten, and all its paragraphs follow without new words.
    const CItemDescr edited = MakeItem("%0%>", 1, ITEM_KIND_NUMBER);
    enginetest::ScriptedDialogs dialogs;
    dialogs.bullets = [&](const CItemDescr*, int, int& nAction, CItemDescr& item) {
      nAction = c.nAction;
      item = edited;
      return TRUE;
    };
    doc->OnBulletsNumbering();
    EXPECT_EQ(fmttest::Runs(*doc), c.runsAfter);
    EXPECT_EQ(fmttest::Item(*doc->GetStyles().Items()[0]),
              c.changedRecord == "item0" ? fmttest::Item(edited) : itemBefore);
    EXPECT_EQ(fmttest::Item(doc->GetStyles().LevelItems()[0]),
              c.changedRecord == "level0" ? fmttest::Item(edited) : levelBefore);
    // None of these actions makes a new list, so the table has to stay at one item even after an
    // edit.
    EXPECT_EQ(doc->GetStyles().Items().GetSize(), 1);
  }
}

TEST(FormattingBullets, AnActionTheModeDoesNotOfferChangesNothing) {
  struct Case {
    const char* name;
    WORD nWord;
    int nAction;
  } cases[] = {
      {"continue above on a plain first paragraph", 0, 4},
      {"remove on a plain paragraph", 0, 0},
      {"heading action on an item", PARA_FORMAT_ITEM_BASE, 8},
      {"out of range", PARA_FORMAT_ITEM_BASE, 9},
      {"negative", PARA_FORMAT_HEADING_BASE, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
    SetBody(*doc, {{"a", c.nWord}});
    const std::string before = Snapshot(*doc);
    enginetest::ScriptedDialogs dialogs;
    // The hook returns OK with an action that does not fit the paragraph, so the command itself
    // has to turn it down. Action 4, for example, needs a list above, and here the paragraph is
    // the first.
    dialogs.bullets = [&](const CItemDescr*, int, int& nAction, CItemDescr&) {
      nAction = c.nAction;
      return TRUE;
    };
    doc->OnBulletsNumbering();
    EXPECT_EQ(Snapshot(*doc), before);
  }
}

// ---- The paragraph style box ----

TEST(FormattingParagraphStyle, DescriptorsAndLevelsApplyDirectlyAndItemsStartANewList) {
  auto doc = NewDoc();
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
  SetBody(*doc, {{"a", PARA_FORMAT_ITEM_BASE}, {"b", PARA_FORMAT_ITEM_BASE}, {"c"}});

  CaretToParagraph(*doc, 1);
  doc->ApplyParagraphStyle(1);
  EXPECT_EQ(fmttest::Runs(*doc), "30000@2,1@4,0@6,");  // only the paragraph, not the list

  CaretToParagraph(*doc, 2);
  doc->ApplyParagraphStyle(PARA_FORMAT_HEADING_BASE + 1);
  EXPECT_EQ(fmttest::Runs(*doc), "30000@2,1@4,60001@6,");

  CaretToParagraph(*doc, 1);
  // The word names item 0, but the paragraph is not added to that list. A new item with the same
  // style and instance 1 is made, so the paragraph's word becomes 30001.
  doc->ApplyParagraphStyle(PARA_FORMAT_ITEM_BASE);
  ASSERT_EQ(doc->GetStyles().Items().GetSize(), 2);
  EXPECT_EQ(doc->GetStyles().Items()[1]->m_nInstance, 1);
  EXPECT_EQ(fmttest::Runs(*doc), "30000@2,30001@4,60001@6,");
}

TEST(FormattingParagraphStyle, AWordNamingNothingIsNoStyle) {
  // Each word lies past the end of its table: there are two descriptors, so 2 is the first without
  // an entry, and with one item the same holds for the item base plus 1. The level tables have 32
  // entries.
  for (WORD nWord : {(WORD)2, (WORD)(PARA_FORMAT_ITEM_BASE + 1), (WORD)(PARA_FORMAT_HEADING_BASE + 40),
                     (WORD)(PARA_FORMAT_CONTENTS_BASE + 32)}) {
    SCOPED_TRACE(nWord);
    auto doc = NewDoc();
    doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
    SetBody(*doc, {{"a"}});
    const std::string before = Snapshot(*doc);
    doc->ApplyParagraphStyle(nWord);
    EXPECT_EQ(Snapshot(*doc), before);
  }
}

TEST(FormattingParagraphStyle, TheDefaultEntryMakesAHeadingAndTheParagraphTypedAfterItPlainAgain) {
  auto doc = NewDoc();
  SetBody(*doc, {{"ab"}, {"c"}});
  CaretToParagraph(*doc, 0);
  doc->ApplyParagraphStyle(PARA_FORMAT_HEADING_BASE);
  EXPECT_EQ(fmttest::ParagraphWords(*doc), "60000,0,");
  // Enter at the heading's end: the new paragraph is typed in the heading's run and is a
  // heading as well, as the style box then shows.
  doc->m_nCaret = 2;
  doc->OnChar('\r');
  doc->OnChar('d');
  EXPECT_EQ(fmttest::ParagraphWords(*doc), "60000,60000,0,");
  // The box's first entry, "默认的正文段落", has the value -1 and makes it plain text.
  doc->ApplyParagraphStyle(-1);
  EXPECT_EQ(fmttest::ParagraphWords(*doc), "60000,0,0,");
  EXPECT_EQ(std::string(doc->m_strText.str()), "ab\rd\rc\r");
  doc->LayoutLines(-1000000, 0);
  EXPECT_MODEL_VALID(*doc);
  enginetest::ExpectReopensIdentical(*doc, "heading_style");
}

// ---- Heading numbering ----

TEST(FormattingHeadingNumbering, OkKeepsTheRecordsTheDialogWroteAndLaysTheHeadingsOut) {
  auto doc = NewDoc();
  SetBody(*doc, {{"h", PARA_FORMAT_HEADING_BASE}, {"text"}});
  enginetest::ScriptedDialogs dialogs;
  CPelmora* pSeen = nullptr;
  dialogs.headingNumbering = [&](CPelmora* pEngine) {
    pSeen = pEngine;
    // The hook writes into the level table of the engine itself, as this dialog has no copy of the
    // records to hand back. OK therefore has to keep the values and lay the headings out again.
    pEngine->GetStyles().LevelItems()[0].m_strText = "%0%)";
    return TRUE;
  };
  doc->OnHeadingNumbering();
  EXPECT_EQ(pSeen, doc.get());
  EXPECT_EQ(doc->GetStyles().LevelItems()[0].m_strText.str(), "%0%)");
  CString label;
  int nOffset = 0;
  CSize size;
  ASSERT_TRUE(doc->BuildNumberingLabel(0, label, nOffset, size));
  // The first heading counts 1 and the new text puts a bracket after it. With the old text of
  // level 0 the label would still be "一、".
  EXPECT_EQ(label.str(), "1)");
}

// ---- Undo of numbering records ----

// Commands that change numbering records undo them with the paragraph formats in one step,
// and redo gives them back: a centred list, a continued list (its item freed), a new list in
// a reused slot, and the heading levels.
TEST(FormattingNumberingUndo, RecordsComeBackWithTheParagraphsInOneStep) {
  struct Case {
    const char* name;
    std::function<void(CPelmora&)> command;
  };
  const std::vector<Case> cases = {
      {"centre a list", [](CPelmora& d) { d.SetParagraphAlignment(PARA_ALIGN_CENTER); }},
      {"continue the previous list",
       [](CPelmora& d) {
         enginetest::ScriptedDialogs dialogs;
         dialogs.bullets = [](const CItemDescr*, int, int& nAction, CItemDescr&) {
           nAction = 6;
           return TRUE;
         };
         d.OnBulletsNumbering();
       }},
      {"a new list", [](CPelmora& d) { d.AddNumberingItem(MakeItem("+")); }},
      {"heading levels",
       [](CPelmora& d) {
         enginetest::ScriptedDialogs dialogs;
         dialogs.headingNumbering = [](CPelmora* pEngine) {
           pEngine->GetStyles().LevelItems()[0].m_strText = "%0%)";
           pEngine->GetStyles().LevelItems()[5].m_nKind = ITEM_KIND_NUMBER;
           return TRUE;
         };
         d.OnHeadingNumbering();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc();
    doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*")));
    doc->GetStyles().Items().Add(new CItemDescr(MakeItem("#")));
    SetBody(*doc, {{"h", PARA_FORMAT_HEADING_BASE}, {"a", PARA_FORMAT_ITEM_BASE}, {"b", PARA_FORMAT_ITEM_BASE + 1},
                   {"c"}});
    // Paragraph 2 is the only one in item 1, so a command that takes it out of that list leaves
    // the item without paragraphs.
    CaretToParagraph(*doc, 2);
    // Used here only to compare: the object holds the numbering records as they are now, and
    // IsUnchanged tells later whether the document still has the same ones. It is never added to
    // the undo list.
    const CMacroNumberingRecords before(doc.get(), 1);
    const std::string wordsBefore = fmttest::ParagraphWords(*doc);
    const int nRecords = doc->GetUndo().GetCount();

    c.command(*doc);
    // Each command has to change some record. Without this check, a command that did nothing would
    // pass the undo comparison below.
    ASSERT_FALSE(before.IsUnchanged(doc.get()));
    const CMacroNumberingRecords after(doc.get(), 1);
    const std::string wordsAfter = fmttest::ParagraphWords(*doc);
    EXPECT_GT(doc->GetUndo().GetCount(), nRecords);

    // One call has to bring back both the records and the paragraph words. If they were in
    // separate groups, one of the two checks below would fail.
    doc->UndoLastGroup();
    EXPECT_TRUE(before.IsUnchanged(doc.get()));
    EXPECT_EQ(fmttest::ParagraphWords(*doc), wordsBefore);
    doc->RedoNextGroup();
    EXPECT_TRUE(after.IsUnchanged(doc.get()));
    EXPECT_EQ(fmttest::ParagraphWords(*doc), wordsAfter);
  }
}

// A command that leaves the records as they were records no numbering change.
TEST(FormattingNumberingUndo, UnchangedRecordsAreNotRecorded) {
  auto doc = NewDoc();
  SetBody(*doc, {{"a"}, {"b"}});
  CaretToParagraph(*doc, 0);
  // The paragraph is plain, so centring it changes only the runs and the descriptor table, not an
  // item or a level. Every record left by the command is then looked at, whatever its position in
  // the group.
  doc->SetParagraphAlignment(PARA_ALIGN_CENTER);
  for (int i = 0; i < doc->GetUndo().GetCount(); ++i)
    EXPECT_EQ(dynamic_cast<CMacroNumberingRecords*>(doc->GetUndo().GetRecord(i)), nullptr);
}

// ---- Decoding format words ----

TEST(FormattingParaDescrOfFormat, EachWordRangeNamesItsRecordsDescriptor) {
  auto doc = NewDoc();
  // This default descriptor has the same values as entry 0, so the test below compares pointers:
  // only the address shows that word 2 led to entry 2 and not to its equal.
  doc->GetStyles().Paras().Add(new CParaDescr);  // 2
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*", 2)));
  doc->GetStyles().LevelItems()[2].m_nPara = 1;
  doc->GetStyles().ContentItems()[1].m_nPara = 2;
  doc->GetStyles().ContentItems()[31].m_nPara = 1;
  struct Case {
    int nWord;
    int nDescr;  // -1: null
  } cases[] = {
      {0, 0}, {1, 1}, {2, 2}, {30000, 2}, {60000, 0}, {60002, 1}, {61001, 2}, {61031, 1}, {-5, -1}, {-1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nWord);
    const CParaDescr* p = doc->GetParaDescrOfFormat(c.nWord);
    EXPECT_EQ(p, c.nDescr < 0 ? nullptr : doc->GetStyles().Paras()[c.nDescr]);
  }
}

TEST(FormattingParaDescrOfFormat, IndexesOutsideTheTablesAreInvalidArguments) {
  auto doc = NewDoc();
  // There are two ways to fail: the word itself may point past its table, as 30001 does with one
  // item, or it may name a record whose descriptor index is too high, as item 0 does with 5.
  doc->GetStyles().Items().Add(new CItemDescr(MakeItem("*", 5)));  // names no descriptor
  doc->GetStyles().LevelItems()[4].m_nPara = 9;
  ExpectInvalidArgument([&] { doc->GetParaDescrOfFormat(2); }, "descriptor 2");
  // This is the last word below the item range, so it is still looked up as a descriptor index and
  // fails there.
  ExpectInvalidArgument([&] { doc->GetParaDescrOfFormat(29999); }, "descriptor 29999");
  ExpectInvalidArgument([&] { doc->GetParaDescrOfFormat(30000); }, "item naming descriptor 5");
  ExpectInvalidArgument([&] { doc->GetParaDescrOfFormat(30001); }, "item 1");
  ExpectInvalidArgument([&] { doc->GetParaDescrOfFormat(60004); }, "level naming descriptor 9");
  ExpectInvalidArgument([&] { doc->GetParaDescrOfFormat(60032); }, "level 32");
  // The same bits as -1 in a word, but passed as a positive number: it is out of range and throws,
  // while -1 itself gives null.
  ExpectInvalidArgument([&] { doc->GetParaDescrOfFormat(65535); }, "word 65535");
}

// ---- Style-table look-ups ----

TEST(FormattingStyleTables, FindOrAddParaDescrFindsEqualDescriptorsWhateverTheirName) {
  auto doc = NewDoc();
  CParaDescr body;  // the default: equal to "正文" apart from the name
  EXPECT_EQ(doc->FindOrAddParaDescr(body, FALSE), 0);
  CParaDescr tight;
  tight.m_nLineSpacing = 0;
  tight.m_strName = "other";
  // The descriptor equals entry 1 in all but the name, so it is found although adding is allowed;
  // a comparison that included the name would return 2.
  EXPECT_EQ(doc->FindOrAddParaDescr(tight, TRUE), 1);
  CParaDescr indented;
  indented.m_nFirstIndent = 740;
  // With FALSE the function only searches: it answers -1 for no match, and the size check after it
  // shows that nothing was added.
  EXPECT_EQ(doc->FindOrAddParaDescr(indented, FALSE), -1);
  EXPECT_EQ(doc->GetStyles().Paras().GetSize(), 2);
  EXPECT_EQ(doc->FindOrAddParaDescr(indented, TRUE), 2);
  ASSERT_EQ(doc->GetStyles().Paras().GetSize(), 3);
  // The table must not keep the address of the caller's local object, which is gone when the test
  // returns.
  EXPECT_NE(doc->GetStyles().Paras()[2], &indented);  // a copy
  EXPECT_EQ(doc->GetStyles().Paras()[2]->m_nFirstIndent, 740);
  EXPECT_EQ(doc->FindOrAddParaDescr(indented, TRUE), 2);
}

TEST(FormattingStyleTables, FindOrAddItemDescrComparesEveryFieldTheInstanceIncluded) {
  auto doc = NewDoc();
  const CItemDescr star = MakeItem("*");
  EXPECT_EQ(doc->FindOrAddItemDescr(star, FALSE), -1);
  EXPECT_EQ(doc->GetStyles().Items().GetSize(), 0);
  EXPECT_EQ(doc->FindOrAddItemDescr(star, TRUE), 0);
  CItemDescr second(star);
  second.m_nInstance = 1;
  // Here the instance number is part of the comparison, unlike the name of a paragraph descriptor.
  // Without it two separate lists of one style would share an item and be numbered as one.
  EXPECT_EQ(doc->FindOrAddItemDescr(second, FALSE), -1);
  EXPECT_EQ(doc->FindOrAddItemDescr(second, TRUE), 1);
  EXPECT_EQ(doc->FindOrAddItemDescr(star, TRUE), 0);
  CItemDescr font(star);
  font.m_nFont = 3;
  // Only the font differs, and that is enough for no match. As this is a search alone, the table
  // keeps its two items.
  EXPECT_EQ(doc->FindOrAddItemDescr(font, FALSE), -1);
  ASSERT_EQ(doc->GetStyles().Items().GetSize(), 2);
  EXPECT_NE(doc->GetStyles().Items()[0], &star);
}

TEST(FormattingStyleTables, FontSelectionUsesTheFontAtThePositionOrTheTableEntry) {
  auto doc = NewDoc();
  SetBody(*doc, {{"ab"}});
  const WORD nBold = FontWith(*doc, 700);
  SetFonts(*doc, 1, 2, nBold);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  {
    // Each font has a block of its own and is deselected before the block ends, because a GDI
    // object should not be destroyed while it is still selected into a device context.
    CFont font;
    CFont* pOld = doc->SelectFontAt(&dc, &font, doc.get(), 1, TA_BASELINE, 0);
    // The attributes are read back from the font that was made, so the check covers the way from
    // the text position through the table entry to the real font.
    LOGFONTA lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 700);
    dc.SelectObject(pOld);
  }
  {
    CFont font;
    CFont* pOld = doc->SelectFontByIndex(&dc, &font, 0, TA_BASELINE, 0);
    LOGFONTA lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(std::string(lf.lfFaceName), "宋体");
    dc.SelectObject(pOld);
  }
  CFont unused;
  // FontWith added one font, so the valid indexes are 0 and 1, and 2 is the first past the end.
  // The call throws, so there is no former font to select back.
  ExpectInvalidArgument([&] { doc->SelectFontByIndex(&dc, &unused, 2, TA_BASELINE, 0); }, "font 2");
  ExpectInvalidArgument([&] { doc->SelectFontByIndex(&dc, &unused, -1, TA_BASELINE, 0); }, "font -1");
}

}  // namespace formatting_test
