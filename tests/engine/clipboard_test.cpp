// Clipboard exchange of the engine through the process clipboard: what a copy puts there
// (the exchange block's chunks, the plain text with CR LF line ends), what may not be copied,
// pasting text of other programs (line ends, GBK pairs, the caret's font), pasting between
// documents with different font tables, undo of pastes, slide paper, pictures from
// metafiles and bitmaps, and damaged clipboard data.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/pelmorafiles.h"
#include "engine/setup.h"
#include "engine/tolvex.h"
#include "engine/undo.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "objects/formula/fraction.h"
#include "objects/geometry/picture.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "tests/support/engine/clipboard_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/undo_testengine.h"
#include "tests/support/seedcorpus.h"
#include "tests/support/model/model_invariants.h"

class CPelmora;

namespace clipboard_test {

namespace {

using namespace cliptest;
using painttest::FONT_RED;
using painttest::FONT_SONG;
using painttest::FONT_SONG_LARGE;
using painttest::FONT_TIMES;
using painttest::FONT_TIMES_ITALIC;

// Exchange blocks the tests make become seeds of the paste fuzzer (fuzz/fuzz_exchange.cpp).
void KeepAsSeed(const std::string& name, const Bytes& block) {
  testsupport::KeepFuzzSeed("fuzz_exchange_seeds", name, block);
}

// "ab c" whose space is the placeholder of an inline shape, laid out.
std::unique_ptr<CPelmora> MakeSourceWithInlineShape(CClipShape*& pInline) {
  auto source = MakeDoc({{"ab c\r", FONT_SONG}});
  pInline = new CClipShape;
  pInline->SetLayoutMode(LAYOUT_INLINE);
  pInline->m_pParent = source.get();
  source->m_arrObjects.Add(pInline);
  source->m_arrAttr[2] = ATTR_OBJECT;
  source->LayoutLines(-1000000, 0);
  return source;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    RegisterExchangeFormat();
    ClearClipboard();
  }
};

DWORD U32(const Bytes& b, size_t at) {
  return (DWORD)b[at] | ((DWORD)b[at + 1] << 8) | ((DWORD)b[at + 2] << 16) | ((DWORD)b[at + 3] << 24);
}
WORD U16(const Bytes& b, size_t at) { return (WORD)(b[at] | (b[at + 1] << 8)); }

// The top-level chunks of an exchange block: (tag, payload offset, payload length); the
// offset of the end tag comes back in nEnd.
struct Chunk {
  WORD tag;
  size_t at;
  DWORD length;
};
std::vector<Chunk> TopLevelChunks(const Bytes& block, size_t& nEnd) {
  std::vector<Chunk> chunks;
  size_t p = 4;
  while (p + 2 <= block.size()) {
    const WORD tag = U16(block, p);
    if (tag == 0) break;
    const DWORD len = U32(block, p + 2);
    chunks.push_back({tag, p + 6, len});
    p += 6 + len;
  }
  nEnd = p;
  return chunks;
}

// ---- Copy ----

TEST_F(ClipboardTest, CopyOfASelectedGeometryObjectPutsChunks2And1031AndAnEmptyText) {
  auto doc = MakeDoc({{"正文abc\r", FONT_SONG}});
  CClipShape* s = AddShape(*doc, 2000, 3000);
  doc->GetSelection().SetSelected(s);
  ASSERT_TRUE(doc->CopyToClipboard());

  Bytes block;
  ASSERT_TRUE(GetBytes(g_cfExchangeFormat, block));
  KeepAsSeed("object", block);
  ASSERT_GE(block.size(), 4u);
  EXPECT_EQ(U32(block, 0) + 4, block.size());
  size_t nEnd = 0;
  const std::vector<Chunk> chunks = TopLevelChunks(block, nEnd);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0].tag, 2);
  EXPECT_EQ(chunks[1].tag, 1031);
  // The object travels as one chunk 1036 with its type id, then the list's end tag.
  EXPECT_EQ(U16(block, chunks[1].at), 1036);
  EXPECT_EQ((LONG)U32(block, chunks[1].at + 6), CClipShape::TypeId());
  EXPECT_EQ(U16(block, chunks[1].at + chunks[1].length - 2), 0);
  // The block's end tag closes it exactly.
  EXPECT_EQ(nEnd + 2, block.size());
  EXPECT_EQ(U16(block, nEnd), 0);

  Bytes text;
  ASSERT_TRUE(GetBytes(CF_TEXT, text));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], 0);
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(ClipboardTest, AConstructionOnALineCannotBeCopiedOrCutButAFigureMemberCan) {
  struct Case {
    const char* name;
    bool bParentIsFigure;
    bool bCopies;
  } cases[] = {{"parent is a line", false, false}, {"parent is a figure group", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = MakeDoc({{"abc\r", FONT_SONG}});
    CClipShape* pLine = AddShape(*doc, 1000, 1000);
    CClipShape* pConstruction = AddShape(*doc, 4000, 1000);
    CGeometryCombo* pFigure = nullptr;
    if (c.bParentIsFigure) {
      pFigure = new CGeometryCombo;
      pFigure->LinkDependent(pConstruction);
      pFigure->m_pParent = doc.get();
      doc->AddFloatingObject(pFigure);
    } else {
      pLine->LinkDependent(pConstruction);
    }
    doc->GetSelection().SetSelected(pConstruction);
    PutText("keep");
    const DWORD nSequence = GetClipboardSequenceNumber();

    EXPECT_EQ(doc->CopyToClipboard() != FALSE, c.bCopies);
    if (!c.bCopies) {
      EXPECT_EQ(GetClipboardSequenceNumber(), nSequence);
      EXPECT_EQ(GetText(), "keep");
      const int nFront = doc->m_arrFrontObjects.GetSize();
      doc->CutToClipboard();
      EXPECT_EQ(doc->m_arrFrontObjects.GetSize(), nFront);
      EXPECT_EQ(doc->GetSelection().GetSelected(), pConstruction);
      EXPECT_EQ(GetText(), "keep");
    } else {
      Bytes block;
      EXPECT_TRUE(GetBytes(g_cfExchangeFormat, block));
    }
  }
}

TEST_F(ClipboardTest, NothingSelectedCopiesNothing) {
  auto doc = MakeDoc({{"abc\r", FONT_SONG}});
  PutText("keep");
  doc->GetTyping().SetEditAnchor(2);
  doc->m_nCaret = 2;  // an anchor on the caret selects nothing
  EXPECT_FALSE(doc->CopyToClipboard());
  EXPECT_EQ(GetText(), "keep");
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(ClipboardTest, PlainTextOfACopyHasCrLfLineEndsAndBlanksForObjects) {
  auto doc = MakeDoc({{"第一段\r第二 段\rend\r", FONT_SONG}});
  // The blank after "第二" holds an inline object's place.
  const int nBlank = (int)std::string("第一段\r第二").size();
  auto* pInline = new CClipShape;
  pInline->SetLayoutMode(LAYOUT_INLINE);
  pInline->m_pParent = doc.get();
  doc->m_arrObjects.Add(pInline);
  doc->m_arrAttr[nBlank] = ATTR_OBJECT;
  doc->LayoutLines(-1000000, 0);

  doc->GetTyping().SetEditAnchor(0);
  doc->m_nCaret = doc->m_strText.GetLength() - 1;
  ASSERT_TRUE(doc->CopyToClipboard());
  EXPECT_EQ(GetText(), "第一段\r\n第二 段\r\nend");

  // The exchange block carries the range, and the range holds the object.
  Bytes block;
  ASSERT_TRUE(GetBytes(g_cfExchangeFormat, block));
  KeepAsSeed("range_with_object", block);
  size_t nEnd = 0;
  const std::vector<Chunk> chunks = TopLevelChunks(block, nEnd);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[1].tag, 10);

  // Pasted into another document, the object comes along at its place.
  auto target = MakeSmallDoc("");
  target->PasteFromClipboard();
  EXPECT_EQ(Text(*target), "第一段\r第二 段\rend\r");
  ASSERT_EQ(target->m_arrObjects.GetSize(), 1);
  EXPECT_EQ(target->m_arrAttr[nBlank], ATTR_OBJECT);
  EXPECT_EQ(static_cast<CDrawObject*>(target->m_arrObjects[0])->m_pParent, target.get());
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(ClipboardTest, CutDeletesTheCopiedSelection) {
  auto doc = MakeDoc({{"hello world\r", FONT_SONG}});
  doc->GetTyping().SetEditAnchor(5);
  doc->m_nCaret = 11;
  doc->CutToClipboard();
  EXPECT_EQ(GetText(), " world");
  EXPECT_EQ(Text(*doc), "hello\r");
  EXPECT_MODEL_VALID(*doc);
}

// ---- Plain text from other programs ----

TEST_F(ClipboardTest, RunsOfLineEndsBecomeOneParagraphEnd) {
  struct Case {
    std::string pasted;
    std::string body;
  } cases[] = {
      {"ab\r\n\r\nc", "ab\rc\r"},
      {"a\n\nb", "a\rb\r"},
      {"a\r\rb\n", "a\rb\r\r"},
      {"\r\nx", "\rx\r"},
      {"plain", "plain\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    auto doc = MakeSmallDoc("");
    PutText(c.pasted);
    doc->PasteFromClipboard();
    EXPECT_EQ(Text(*doc), c.body);
    EXPECT_EQ(doc->m_nCaret, (LONG)c.body.size() - 1);
    EXPECT_EQ(doc->m_arrAttr.GetSize(), (int)c.body.size());
  }
}

TEST_F(ClipboardTest, GbkPairsTakeTheCaretCharactersWordAndOnlyHighPairsBecomeCharacters) {
  auto doc = MakeDoc({{"x", FONT_SONG}, {"y", FONT_TIMES}, {"\r", FONT_SONG}});
  doc->m_nCaret = 1;  // before "y" (Times)
  // 0x81 0x40 and 0x9F 0xA1: lead bytes below 0xA0 stay single bytes (and the 0xA1 of the
  // second pair is no lead byte for the 0xB0 behind it); 0xB0 0xA1 is "啊"; 0xA1 0x41: a
  // second byte below 0xA0 stays single too.
  const std::string pasted = "\x81\x40\x9F\xA1\xB0\xA1\xA1\x41";
  PutText(pasted);
  doc->PasteFromClipboard();
  ASSERT_EQ(Text(*doc), "x" + pasted + "y\r");
  const WORD T = FONT_TIMES;
  const std::vector<WORD> expected = {T, T, T, T, T, ATTR_TRAIL_BYTE, T, T};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(doc->m_arrAttr[1 + (int)i], expected[i]) << "byte " << i;
  EXPECT_EQ(doc->m_nCaret, 1 + (LONG)pasted.size());
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(ClipboardTest, TextPastedOnATrailByteOrAPlaceholderTakesTheFontInEffect) {
  // "啊" in the large font; the caret stands on its trail byte.
  auto doc = MakeDoc({{"啊", FONT_SONG_LARGE}, {" ", FONT_SONG_LARGE}, {"z\r", FONT_SONG}});
  doc->m_nCaret = 1;
  PutText("q");
  doc->PasteFromClipboard();
  EXPECT_EQ(Text(*doc), "q啊 z\r") << "the text goes in before the character, not between its bytes";
  EXPECT_EQ(doc->m_arrAttr[1], FONT_SONG_LARGE);

  // The caret on an object's placeholder.
  auto doc2 = MakeDoc({{"ab", FONT_RED}, {" ", FONT_SONG}, {"c\r", FONT_SONG}});
  auto* pInline = new CClipShape;
  pInline->SetLayoutMode(LAYOUT_INLINE);
  pInline->m_pParent = doc2.get();
  doc2->m_arrObjects.Add(pInline);
  doc2->m_arrAttr[2] = ATTR_OBJECT;
  doc2->LayoutLines(-1000000, 0);
  doc2->m_nCaret = 2;
  doc2->PasteFromClipboard();
  EXPECT_EQ(Text(*doc2), "abq c\r");
  EXPECT_EQ(doc2->m_arrAttr[2], FONT_RED);
  EXPECT_EQ(doc2->m_arrAttr[3], ATTR_OBJECT);
  EXPECT_MODEL_VALID(*doc);
  EXPECT_MODEL_VALID(*doc2);
}

TEST_F(ClipboardTest, TextWithoutItsNulEndsWithItsBlock) {
  auto doc = MakeSmallDoc("");
  PutBytes(CF_TEXT, "abc", 3);
  doc->PasteFromClipboard();
  EXPECT_EQ(Text(*doc), "abc\r");
}

TEST_F(ClipboardTest, OemTextIsPastedWhenThereIsNoText) {
  auto doc = MakeSmallDoc("");
  const char oem[] = "oem\r\n";
  PutBytes(CF_OEMTEXT, oem, sizeof oem);
  doc->PasteFromClipboard();
  EXPECT_EQ(Text(*doc), "oem\r\r");
}

// Unicode text another program left, with characters GBK lacks (² ³ ₁ and phonetic symbols):
// a message names them before anything goes in; 确定 pastes the text with "?" in their place,
// 取消 pastes nothing (a selection stays). Text set as GBK, or Unicode GBK holds, asks nothing.
TEST_F(ClipboardTest, UnicodeTextWithCharactersGbkLacksIsPastedOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* what;
    std::u16string unicode;  // empty: GBK text set as CF_TEXT
    std::string gbk;
    int answer;        // 0: no message expected
    std::string body;  // after the paste, before the closing paragraph mark
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"units, answered OK", u"kg/m\u00B3, R\u2081\u00B2", "", IDOK, "[kg/m?, R??]", {"U+00B3", "U+2081", "U+00B2"}},
      {"phonetics, answered OK",
       u"/\u02C8bju\u02D0t\u026Afl/",
       "",
       IDOK,
       "[/?bju?t?fl/]",
       {"U+02C8", "U+02D0", "U+026A"}},
      {"units, cancelled", u"kg/m\u00B3", "", IDCANCEL, "[sel]", {"U+00B3"}},
      {"symbols GBK holds", u"\u2103\u03BC\u03A9\u03C1\u00D7\u00F7\u2248\u2264\u2192", "", 0, "[℃μΩρ×÷≈≤→]", {}},
      {"GBK text", u"", "啊\xA1\x41", 0, "[啊\xA1\x41]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "[sel]" with "sel" selected: the paste replaces it.
    auto doc = MakeSmallDoc("[sel]");
    doc->m_nCaret = 4;
    doc->GetTyping().SetEditAnchor(1);
    if (c.unicode.empty()) {
      PutText(c.gbk);
    } else {
      const std::u16string withNul = c.unicode + u'\0';
      PutBytes(CF_UNICODETEXT, withNul.data(), withNul.size() * sizeof(char16_t));
    }
    const int nUndo = doc->GetUndo().GetCount();
    CMessageBoxRecorder boxes;
    if (c.answer != 0) boxes.QueueAnswer(c.answer);
    doc->PasteFromClipboard();
    EXPECT_EQ(Text(*doc), c.body + "\r");
    if (c.answer == 0) {
      EXPECT_EQ(boxes.Count(), 0u);
    } else {
      ASSERT_EQ(boxes.Count(), 1u);
      EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_OKCANCEL);
      for (const std::string& name : c.named) EXPECT_NE(boxes.Last().text.find(name), std::string::npos) << name;
      size_t nNamed = 0;
      for (size_t at = boxes.Last().text.find("U+"); at != std::string::npos; at = boxes.Last().text.find("U+", at + 1))
        ++nNamed;
      EXPECT_EQ(nNamed, c.named.size()) << "only what GBK lacks, each once";
    }
    if (c.answer == IDCANCEL) {
      EXPECT_EQ(doc->GetUndo().GetCount(), nUndo) << "nothing recorded";
    }
    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "paste_unicode_lacks");
  }
}

// ---- Between documents ----

TEST_F(ClipboardTest, PasteIntoADocumentWithOtherFontsAppendsTheMissingOnes) {
  auto source = MakeDoc({{"A", FONT_SONG}, {"红字", FONT_RED}, {"i", FONT_TIMES_ITALIC}, {"\r", FONT_SONG}});
  source->GetTyping().SetEditAnchor(0);
  source->m_nCaret = source->m_strText.GetLength() - 1;
  ASSERT_TRUE(source->CopyToClipboard());

  auto target = MakeSmallDoc("");
  ASSERT_EQ(target->GetStyles().GetFontCount(), 1);
  target->PasteFromClipboard();
  ASSERT_EQ(Text(*target), "A红字i\r");
  // The source's five fonts: its first is the target's only one, the others are appended.
  EXPECT_EQ(target->GetStyles().GetFontCount(), 5);
  const int nPositions[] = {0, 1, 3, 5};
  for (int p : nPositions) {
    SCOPED_TRACE(p);
    const WORD w = target->m_arrAttr[p];
    ASSERT_LT((int)w, target->GetStyles().GetFontCount());
    EXPECT_TRUE(target->GetFontDescr(w)->IsEqual(*source->GetFontDescr(source->m_arrAttr[p])));
  }
  EXPECT_EQ(target->m_arrAttr[2], ATTR_TRAIL_BYTE);
  EXPECT_EQ(target->m_arrAttr[0], 0);
  EXPECT_NE(target->m_arrAttr[1], 0);

  // A second paste finds the fonts it appended the first time.
  target->PasteFromClipboard();
  EXPECT_EQ(target->GetStyles().GetFontCount(), 5);
  EXPECT_EQ(Text(*target), "A红字iA红字i\r");
  EXPECT_MODEL_VALID(*source);
}

TEST_F(ClipboardTest, AnObjectCopiedInOneDocumentIsPastedSelectedIntoAnother) {
  auto source = MakeDoc({{"abc\r", FONT_SONG}});
  CClipShape* s = AddShape(*source, 2000, 3000);
  s->m_nWidth = 2500;
  source->GetSelection().SetSelected(s);
  ASSERT_TRUE(source->CopyToClipboard());

  auto target = MakeSmallDoc("xyz");
  target->PasteFromClipboard();
  ASSERT_EQ(target->m_arrFrontObjects.GetSize(), 1);
  auto* pPasted = dynamic_cast<CClipShape*>(static_cast<CObject*>(target->m_arrFrontObjects[0]));
  ASSERT_NE(pPasted, nullptr);
  EXPECT_EQ(pPasted->m_nWidth, 2500);
  EXPECT_EQ(pPasted->m_pParent, target.get());
  EXPECT_EQ(target->GetSelection().GetSelected(), pPasted);
  EXPECT_EQ(Text(*target), "xyz\r");

  // The insertion is one undo step.
  target->UndoLastGroup();
  EXPECT_EQ(target->m_arrFrontObjects.GetSize(), 0);
  EXPECT_MODEL_VALID(*source);
}

TEST_F(ClipboardTest, AFigureGroupTravelsWithItsMembers) {
  auto source = MakeDoc({{"abc\r", FONT_SONG}});
  CClipShape* pA = AddShape(*source, 2000, 3000);
  CClipShape* pB = AddShape(*source, 5000, 3000);
  auto* pGroup = new CGeometryCombo;
  pGroup->LinkDependent(pA);
  pGroup->LinkDependent(pB);
  pGroup->m_pParent = source.get();
  pGroup->UpdateBounds();
  source->AddFloatingObject(pGroup);
  source->GetSelection().SetSelected(pGroup);
  ASSERT_TRUE(source->CopyToClipboard());

  auto target = MakeSmallDoc("");
  target->PasteFromClipboard();
  ASSERT_EQ(target->m_arrFrontObjects.GetSize(), 3);
  auto* pPastedGroup = dynamic_cast<CGeometryCombo*>(static_cast<CObject*>(target->m_arrFrontObjects[2]));
  ASSERT_NE(pPastedGroup, nullptr);
  ASSERT_EQ(pPastedGroup->GetDependentCount(), 2);
  EXPECT_EQ(pPastedGroup->GetDependent(0), target->m_arrFrontObjects[0]);
  EXPECT_EQ(pPastedGroup->GetDependent(1), target->m_arrFrontObjects[1]);
  EXPECT_EQ(target->GetSelection().GetSelected(), pPastedGroup);
  // The members keep their distance.
  CRect rcA, rcB;
  pPastedGroup->GetDependent(0)->GetRect(rcA);
  pPastedGroup->GetDependent(1)->GetRect(rcB);
  EXPECT_EQ(rcB.left - rcA.left, 3000);
  EXPECT_MODEL_VALID(*source);
}

TEST_F(ClipboardTest, CutOfASelectedObjectTakesItOut) {
  auto doc = MakeDoc({{"abc\r", FONT_SONG}});
  doc->GetSelection().SetSelected(AddShape(*doc, 2000, 3000));
  doc->CutToClipboard();
  EXPECT_EQ(doc->m_arrFrontObjects.GetSize(), 0);
  EXPECT_EQ(doc->GetSelection().GetSelected(), nullptr);
  Bytes block;
  EXPECT_TRUE(GetBytes(g_cfExchangeFormat, block));
  // And it comes back by paste.
  doc->PasteFromClipboard();
  EXPECT_EQ(doc->m_arrFrontObjects.GetSize(), 1);
  EXPECT_MODEL_VALID(*doc);
}

TEST_F(ClipboardTest, AnInlineObjectCopiedAloneGoesIntoTheTextAtTheCaret) {
  CClipShape* pInline = nullptr;
  auto source = MakeSourceWithInlineShape(pInline);
  source->GetSelection().SetSelected(pInline);
  ASSERT_TRUE(source->CopyToClipboard());

  auto target = MakeSmallDoc("xyz");
  target->m_nCaret = 1;
  target->PasteFromClipboard();
  EXPECT_EQ(target->m_arrFrontObjects.GetSize(), 0);
  ASSERT_EQ(target->m_arrObjects.GetSize(), 1);
  EXPECT_EQ(Text(*target), "x yz\r");
  EXPECT_EQ(target->m_arrAttr[1], ATTR_OBJECT);
  EXPECT_EQ(static_cast<CDrawObject*>(target->m_arrObjects[0])->m_pParent, target.get());
  target->UndoLastGroup();
  EXPECT_EQ(Text(*target), "xyz\r");
  EXPECT_EQ(target->m_arrObjects.GetSize(), 0);
  EXPECT_MODEL_VALID(*source);
}

// ---- Undo ----

// Undoing a paste takes its objects out, and redoing it brings back copies: a later change
// recorded against a pasted object must never replay against the freed original.
TEST_F(ClipboardTest, AChangeToAPastedObjectSurvivesUndoingAndRedoingThePaste) {
  CClipShape* pInline = nullptr;
  auto source = MakeSourceWithInlineShape(pInline);
  source->GetTyping().SetEditAnchor(0);
  source->m_nCaret = 4;
  ASSERT_TRUE(source->CopyToClipboard());

  auto target = MakeSmallDoc("xyz");
  target->m_nCaret = 1;
  target->PasteFromClipboard();
  ASSERT_EQ(target->m_arrObjects.GetSize(), 1);
  auto* pPasted = static_cast<CDrawObject*>(target->m_arrObjects[0]);
  target->GetSelection().SetSelected(pPasted);
  ASSERT_TRUE(target->SetObjectTextRelation(LAYOUT_IN_FRONT));
  ASSERT_EQ(target->m_arrFrontObjects.GetSize(), 1);

  target->UndoLastGroup();
  target->UndoLastGroup();
  EXPECT_EQ(Text(*target), "xyz\r");
  EXPECT_EQ(target->m_arrObjects.GetSize() + target->m_arrFrontObjects.GetSize(), 0);
  // The paste comes back with a copy of its object; the change, recorded against the freed
  // original, can no longer be redone.
  target->RedoNextGroup();
  target->RedoNextGroup();
  EXPECT_EQ(Text(*target), "xab cyz\r");
  EXPECT_EQ(target->m_arrObjects.GetSize(), 1);
  EXPECT_EQ(target->m_arrFrontObjects.GetSize(), 0);
  EXPECT_MODEL_VALID(*target);
  target->UndoLastGroup();
  EXPECT_EQ(Text(*target), "xyz\r");
  target->RedoNextGroup();
  EXPECT_MODEL_VALID(*target);
  enginetest::ExpectReopensIdentical(*target, "paste_changed_object");
}

// Typing in a slot of a pasted formula is recorded against the slot. Neither undoing the
// paste nor deleting the formula may leave that record naming a freed slot: undo and redo
// all the way replay cleanly, whatever steps the history gives up for it.
TEST_F(ClipboardTest, TypingInAPastedFormulaReplaysAfterThePasteOrTheFormulaIsUndone) {
  struct Case {
    const char* pszName;
    bool bDeleteTheFormula;  // else the paste and the typing are undone and redone
  } cases[] = {{"undo the paste", false}, {"delete the formula", true}};
  for (const Case& c : cases) {
    ClearClipboard();
    undo_testing::CUndoTestEngine source;
    source.Type("ab");
    source.m_nCaret = 1;
    OnInsertPaletteObject(&source, 36001);
    ASSERT_EQ(source.m_arrObjects.GetSize(), 1) << c.pszName;
    source.Type("1");
    source.Select(0, 3);
    ASSERT_TRUE(source.CopyToClipboard()) << c.pszName;

    undo_testing::CUndoTestEngine target;
    target.Type("xy");
    target.m_nCaret = 1;
    target.PasteFromClipboard();
    ASSERT_EQ(target.m_arrObjects.GetSize(), 1) << c.pszName;
    auto* pFraction = dynamic_cast<CDrawObject_Formula_Fenshi*>(static_cast<CDrawObject*>(target.m_arrObjects[0]));
    ASSERT_NE(pFraction, nullptr) << c.pszName;
    target.SetCurrentArea(pFraction->GetSlot(0));
    pFraction->GetSlot(0)->m_nCaret = 0;
    target.Type("2");
    if (c.bDeleteTheFormula) {
      target.Select(0, target.GetTextLength() - 1);
      target.Type("z");
      ASSERT_EQ(target.Text(), "z\r") << c.pszName;
    }
    const std::string last = target.Snapshot();
    for (int i = target.GetUndo().GetCount(); i > 0; --i) target.UndoLastGroup();
    for (int i = target.GetUndo().GetCount(); i > 0; --i) target.RedoNextGroup();
    EXPECT_EQ(target.Snapshot(), last) << c.pszName;
    EXPECT_MODEL_VALID(target);
    enginetest::ExpectReopensIdentical(target, "paste_formula_typing");
  }
}

TEST_F(ClipboardTest, PlainTextOverASelectionUndoesInTwoStepsExchangeDataInOne) {
  // Plain text: the insertion is its own step.
  {
    auto doc = MakeSmallDoc("hello world");
    doc->GetTyping().SetEditAnchor(6);
    doc->m_nCaret = 11;
    PutText("X");
    doc->PasteFromClipboard();
    ASSERT_EQ(Text(*doc), "hello X\r");
    doc->UndoLastGroup();
    EXPECT_EQ(Text(*doc), "hello \r");
    doc->UndoLastGroup();
    EXPECT_EQ(Text(*doc), "hello world\r");
  }
  // The exchange format: deleting the selection and inserting go together.
  {
    auto source = MakeSmallDoc("XY");
    source->GetTyping().SetEditAnchor(0);
    source->m_nCaret = 2;
    ASSERT_TRUE(source->CopyToClipboard());
    auto doc = MakeSmallDoc("hello world");
    doc->GetTyping().SetEditAnchor(6);
    doc->m_nCaret = 11;
    doc->PasteFromClipboard();
    ASSERT_EQ(Text(*doc), "hello XY\r");
    doc->UndoLastGroup();
    EXPECT_EQ(Text(*doc), "hello world\r");
    doc->RedoNextGroup();
    EXPECT_EQ(Text(*doc), "hello XY\r");
  }
}

// A paste over a selection of several lines that puts no text in (objects only, or plain
// text that is empty) leaves the document laid out: its pages end at its lines.
TEST_F(ClipboardTest, APasteOverLinesThatInsertsNoTextLeavesThePagesOnTheLines) {
  struct Case {
    const char* name;
    bool bShape;
    const char* expected;
  } cases[] = {{"a copied shape", true, "ad\r"}, {"empty plain text", false, "ad\r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bShape) {
      auto source = MakeDoc({{"abc\r", FONT_SONG}});
      source->GetSelection().SetSelected(AddShape(*source, 2000, 3000));
      ASSERT_TRUE(source->CopyToClipboard());
    } else {
      PutText("");
    }
    auto doc = MakeSmallDoc("ab\rc\rd");
    ASSERT_EQ(doc->GetLineCount(), 3);
    doc->GetTyping().SetEditAnchor(1);
    doc->m_nCaret = 5;
    doc->PasteFromClipboard();
    EXPECT_EQ(Text(*doc), c.expected);
    EXPECT_EQ(doc->m_arrFrontObjects.GetSize(), c.bShape ? 1 : 0);
    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "paste_no_text");
  }
}

// ---- Slide paper ----

TEST_F(ClipboardTest, TextIsNotPastedIntoTheBodyOfASlidePaperDocument) {
  auto source = MakeSmallDoc("XY");
  source->GetTyping().SetEditAnchor(0);
  source->m_nCaret = 2;
  ASSERT_TRUE(source->CopyToClipboard());
  struct Case {
    const char* name;
    bool bPlainOnly;
  } cases[] = {{"exchange format", false}, {"plain text", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bPlainOnly) PutText("XY");
    auto doc = MakeSmallDoc("slide");
    doc->GetPageSetup().SetPaperCode(PAPER_SLIDE);
    doc->GetTyping().SetEditAnchor(0);
    doc->m_nCaret = 2;
    doc->PasteFromClipboard();
    EXPECT_EQ(Text(*doc), "slide\r");
    EXPECT_EQ(doc->GetTyping().GetEditAnchor(), 0);  // the selection stays
    EXPECT_EQ(doc->GetUndo().GetCount(), 0);
    EXPECT_EQ(doc->GetStyles().GetFontCount(), 1);
  }
}

// ---- The protected range ----

// Text does not go into the body's protected range (the table of contents), as typing does
// not: neither at a caret inside it nor over a selection reaching into it. Outside it the
// paste works.
TEST_F(ClipboardTest, TextIsNotPastedIntoTheProtectedRange) {
  struct Case {
    const char* name;
    bool bPlainOnly;
    LONG nAnchor;
    LONG nCaret;
    const char* expected;
  } cases[] = {
      {"caret inside, exchange format", false, -1, 3, "contents\r"},
      {"caret inside, plain text", true, -1, 3, "contents\r"},
      {"selection reaching in", true, 0, 3, "contents\r"},
      {"caret behind the range", true, -1, 6, "contenXYts\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = MakeSmallDoc("XY");
    source->GetTyping().SetEditAnchor(0);
    source->m_nCaret = 2;
    ASSERT_TRUE(source->CopyToClipboard());
    if (c.bPlainOnly) PutText("XY");
    auto doc = MakeSmallDoc("contents");
    doc->GetTyping().SetProtectedRange(2, 5);
    doc->GetTyping().SetEditAnchor(c.nAnchor);
    doc->m_nCaret = c.nCaret;
    doc->PasteFromClipboard();
    EXPECT_EQ(Text(*doc), c.expected);
  }
}

// ---- Pictures ----

std::set<std::string> TempFolderNames() {
  std::set<std::string> names;
  char szPath[1024];
  if (GetTempPathA(sizeof szPath, szPath) == 0) return names;
  if (DIR* d = opendir(szPath)) {
    while (dirent* e = readdir(d)) names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

HENHMETAFILE MakeMetafile() {
  RECT rc = {0, 0, 2000, 1000};
  HDC hdc = CreateEnhMetaFileA(nullptr, nullptr, &rc, nullptr);
  if (hdc == nullptr) return nullptr;
  Rectangle(hdc, 10, 10, 60, 40);
  return CloseEnhMetaFile(hdc);
}

TEST_F(ClipboardTest, AMetafileBecomesOneFloatingPictureAtTheTopLeftOfTheVisibleArea) {
  auto doc = MakeSmallDoc("text");
  // The view shows the document from its second page on.
  doc->GetView().SetVScroll(doc->DocToCanvasY(doc->GetPageSetup().GetPageHeight() + 5000));
  HENHMETAFILE hEmf = MakeMetafile();
  ASSERT_NE(hEmf, nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_ENHMETAFILE, hEmf), nullptr);
  CloseClipboard();
  const std::set<std::string> before = TempFolderNames();
  const CString strPrefix = doc->GetFiles().GetTempFilePrefix();
  const LONG nCounter = g_nTempFileCounter;

  doc->PasteFromClipboard();

  ASSERT_EQ(doc->m_arrFrontObjects.GetSize(), 1);
  auto* pPicture =
      dynamic_cast<CDrawObject_Geometry_Picture*>(static_cast<CObject*>(doc->m_arrFrontObjects[0]));
  ASSERT_NE(pPicture, nullptr);
  EXPECT_EQ(pPicture->GetLayoutMode(), LAYOUT_IN_FRONT);
  EXPECT_EQ(pPicture->m_pParent, doc.get());
  EXPECT_GT(pPicture->GetDataSize(), 0u);
  EXPECT_EQ(pPicture->GetExtension().CompareNoCase(".EMF"), 0);
  CRect rc;
  pPicture->GetRect(rc);
  const CPoint ptTopLeft = doc->CanvasToDoc(CPoint(doc->GetView().GetHScroll() + doc->GetVertRulerWidth(),
                                                   doc->GetView().GetVScroll() + doc->GetHorzRulerHeight()));
  EXPECT_NEAR(rc.top, ptTopLeft.y, 2);
  EXPECT_NEAR(rc.left, std::max<LONG>(ptTopLeft.x, 0), 2);
  EXPECT_GT(rc.top, doc->GetPageSetup().GetPageHeight());
  // The temporary metafile is gone, and the engine no longer lists it.
  EXPECT_GT(g_nTempFileCounter, nCounter);  // one was made
  for (const std::string& name : TempFolderNames()) {
    if (before.count(name) != 0) continue;
    EXPECT_EQ(name.find(strPrefix.str()), std::string::npos) << name;
  }
  for (int i = 0; i < doc->GetFiles().GetTempFiles().GetSize(); ++i)
    EXPECT_EQ(doc->GetFiles().GetTempFiles()[i].Find(".EMF"), -1);
}

TEST_F(ClipboardTest, ABitmapBecomesABmpPicture) {
  auto doc = MakeSmallDoc("text");
  HDC hdcScreen = GetDC(nullptr);
  HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 24, 16);
  ReleaseDC(nullptr, hdcScreen);
  ASSERT_NE(hbm, nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_BITMAP, hbm), nullptr);
  CloseClipboard();

  doc->PasteFromClipboard();
  ASSERT_EQ(doc->m_arrFrontObjects.GetSize(), 1);
  auto* pPicture =
      dynamic_cast<CDrawObject_Geometry_Picture*>(static_cast<CObject*>(doc->m_arrFrontObjects[0]));
  ASSERT_NE(pPicture, nullptr);
  EXPECT_EQ(pPicture->GetExtension(), ".BMP");
  ASSERT_GT(pPicture->GetDataSize(), 54u);
  EXPECT_EQ(pPicture->GetData()[0], 'B');
  EXPECT_EQ(pPicture->GetData()[1], 'M');
  EXPECT_NE(pPicture->GetImage(), nullptr);
}

// A document holding pasted pictures (a metafile and a bitmap) is saved, opened again and
// saved to the same bytes; the pictures come back with their bytes and draw again. The file
// is kept as a seed of the document fuzzer.
TEST_F(ClipboardTest, PastedPicturesSaveAndOpenWithTheDocument) {
  auto doc = MakeSmallDoc("text");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_ENHMETAFILE, MakeMetafile()), nullptr);
  CloseClipboard();
  doc->PasteFromClipboard();
  HDC hdcScreen = GetDC(nullptr);
  HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 24, 16);
  ReleaseDC(nullptr, hdcScreen);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_BITMAP, hbm), nullptr);
  CloseClipboard();
  doc->PasteFromClipboard();
  ASSERT_EQ(doc->m_arrFrontObjects.GetSize(), 2);

  char szDir[1024];
  ASSERT_NE(GetTempPathA(sizeof szDir, szDir), 0u);
  const std::string path = std::string(szDir) + "clipboard_pictures_" + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  CMemFile first;
  WriteDocument(*doc, &first);

  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  CMemFile second;
  WriteDocument(again, &second);
  const Bytes a(first.GetData(), first.GetData() + first.GetLength());
  const Bytes b(second.GetData(), second.GetData() + second.GetLength());
  EXPECT_EQ(a, b);
  ASSERT_EQ(again.m_arrFrontObjects.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(static_cast<CObject*>(again.m_arrFrontObjects[i]));
    ASSERT_NE(pPicture, nullptr);
    EXPECT_GT(pPicture->GetDataSize(), 0u);
    EXPECT_NE(pPicture->GetImage(), nullptr);
  }
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "pictures.svf", a);
  DeleteFileA(path.c_str());
}

// ---- Damaged exchange data ----

Bytes CopiedBlock(CPelmora& source) {
  source.GetTyping().SetEditAnchor(0);
  source.m_nCaret = source.m_strText.GetLength() - 1;
  EXPECT_TRUE(source.CopyToClipboard());
  Bytes block;
  EXPECT_TRUE(GetBytes(g_cfExchangeFormat, block));
  return block;
}

Bytes CopiedBlock(const std::string& text) { return CopiedBlock(*MakeSmallDoc(text)); }

TEST_F(ClipboardTest, ExchangeDataThatDoesNotFitOrDoesNotReadGivesWayToThePlainText) {
  const Bytes good = CopiedBlock("XY");
  struct Case {
    const char* name;
    Bytes block;
  } cases[] = {
      {"size beyond the block", good},
      {"block shorter than its size field", Bytes{1, 0}},
      {"truncated chunk", good},
      {"text without style tables", CopiedBlock(*MakeDoc({{"XY", FONT_TIMES}}))},
  };
  // n says 100 bytes more than there are.
  {
    Bytes& b = cases[0].block;
    const DWORD n = U32(b, 0) + 100;
    for (int i = 0; i < 4; ++i) b[(size_t)i] = (BYTE)(n >> (8 * i));
  }
  // The text chunk claims more than the block holds.
  {
    Bytes& b = cases[2].block;
    size_t nEnd = 0;
    const std::vector<Chunk> chunks = TopLevelChunks(b, nEnd);
    ASSERT_EQ(chunks.size(), 2u);
    const size_t at = chunks[1].at - 4;
    const DWORD len = chunks[1].length + 1000;
    for (int i = 0; i < 4; ++i) b[at + (size_t)i] = (BYTE)(len >> (8 * i));
  }
  // The style tables' chunk is turned into an unknown one: the text names a font (1) that the
  // block no longer brings.
  {
    Bytes& b = cases[3].block;
    b[4] = 0x77;
    b[5] = 0x77;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = MakeSmallDoc("doc");
    doc->GetTyping().SetEditAnchor(0);
    doc->m_nCaret = 3;
    PutBytes(g_cfExchangeFormat, c.block.data(), c.block.size());
    PutText("plain", false);
    doc->PasteFromClipboard();
    EXPECT_EQ(Text(*doc), "plain\r");
    EXPECT_EQ(doc->GetStyles().GetFontCount(), 1);
  }
}

TEST_F(ClipboardTest, ADamagedObjectBlockLeavesTheDocumentAndItsHistoryAlone) {
  auto source = MakeDoc({{"abc\r", FONT_SONG}});
  source->GetSelection().SetSelected(AddShape(*source, 2000, 3000));
  ASSERT_TRUE(source->CopyToClipboard());
  Bytes block;
  ASSERT_TRUE(GetBytes(g_cfExchangeFormat, block));
  // A chunk behind the object chunk that claims more than the block holds: the object has
  // been read (and recorded) when the damage is met.
  ASSERT_GE(block.size(), 6u);
  block.resize(block.size() - 2);
  const Bytes tail = {0x55, 0x55, 0xFF, 0xFF, 0, 0};
  block.insert(block.end(), tail.begin(), tail.end());
  const DWORD n = (DWORD)block.size() - 4;
  for (int i = 0; i < 4; ++i) block[(size_t)i] = (BYTE)(n >> (8 * i));

  auto doc = MakeSmallDoc("doc");
  doc->GetCaret().GetCurArea()->OnChar('!');
  const int nUndo = doc->GetUndo().GetCount();
  PutBytes(g_cfExchangeFormat, block.data(), block.size());
  doc->PasteFromClipboard();
  EXPECT_EQ(doc->m_arrFrontObjects.GetSize(), 0);
  EXPECT_EQ(doc->GetUndo().GetCount(), nUndo);
  EXPECT_EQ(doc->GetSelection().GetSelected(), nullptr);
  doc->UndoLastGroup();
  EXPECT_EQ(Text(*doc), "doc\r");
  EXPECT_MODEL_VALID(*source);
}

TEST_F(ClipboardTest, UnknownChunksOfABlockAreSkippedAndNoted) {
  Bytes block = CopiedBlock("XY");
  // An unknown chunk in front of the end tag.
  block.resize(block.size() - 2);
  const Bytes extra = {0x39, 0x30, 3, 0, 0, 0, 'a', 'b', 'c', 0, 0};
  block.insert(block.end(), extra.begin(), extra.end());
  const DWORD n = (DWORD)block.size() - 4;
  for (int i = 0; i < 4; ++i) block[(size_t)i] = (BYTE)(n >> (8 * i));
  auto doc = MakeSmallDoc("");
  PutBytes(g_cfExchangeFormat, block.data(), block.size());
  doc->PasteFromClipboard();
  EXPECT_EQ(Text(*doc), "XY\r");
  EXPECT_EQ(g_bUnknownContent, 1);
  g_bUnknownContent = 0;
}

}  // namespace

}  // namespace clipboard_test
