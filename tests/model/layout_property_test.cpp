// Properties of the layout over generated documents (mixed Chinese and Latin text, numbered
// paragraphs, two-column sections, wrapped objects): every line fits its rectangle and its
// page, no text lies on a wrapped object, and edits keep these properties. The documents
// here have 12 and 30 pages (long enough for neighbouring wrap blocks to meet and for blocks
// to drift if their anchoring were unstable) so that the test stays fast under the
// sanitizers; the benchmark lays out the 300-page document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/model/area_body_util.h"
#include "tests/support/model/layout_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace layout_property_test {

using namespace layout_testing;

namespace {

void CheckLayout(const CTestDoc& doc, const char* pszWhat) {
  EXPECT_MODEL_VALID(doc) << pszWhat;
  const int nLines = doc.GetLineCount();
  ASSERT_GT(nLines, 0) << pszWhat;
  EXPECT_EQ(doc.GetLineEnd(nLines - 1), doc.m_strText.GetLength()) << pszWhat;
  EXPECT_EQ(doc.GetPageEnd(doc.GetPageCount() - 1), nLines) << pszWhat;
  CRect rcArea;
  doc.GetRect(rcArea);
  int nFailures = 0;
  for (int i = 0; i < nLines && nFailures < 5; ++i) {
    if (i > 0 && doc.GetLineEnd(i) <= doc.GetLineEnd(i - 1)) {
      ADD_FAILURE() << pszWhat << ": line ends do not rise at " << i;
      ++nFailures;
    }
    CRect rc;
    doc.GetLineRect(i, rc);
    int s = 0;
    int e = 0;
    doc.GetLineTextRange(i, s, e);
    const int nWidth = doc.PixelsToHimetric(doc.LineTextWidth(i));
    // The text stays inside its rectangle (one character may overhang a band narrower than
    // itself; pixel rounding allows one pixel).
    const bool bSingle = e - s <= 2;
    if (!bSingle && nWidth > rc.Width() + 27) {
      ADD_FAILURE() << pszWhat << ": line " << i << " is " << nWidth << " wide in a rectangle of " << rc.Width()
                    << " (top " << doc.GetLineTop(i) << ", height " << doc.GetLineHeight(i) << ", wrap "
                    << doc.GetLineWrapWord(i) << ", column " << doc.GetLineColumn(i) << ")";
      ++nFailures;
    }
    if (rc.left < rcArea.left || rc.right > rcArea.right) {
      ADD_FAILURE() << pszWhat << ": line " << i << " leaves the area";
      ++nFailures;
    }
    // Inside its page: below the top margin, above the bottom margin unless it is the first
    // line of its page.
    const int nPage = doc.GetLineTop(i) / doc.m_nPageHeight;
    const int nInPage = doc.GetLineTop(i) - nPage * doc.m_nPageHeight;
    int nFirst = 0;
    int nEnd = 0;
    doc.GetPageLineRange(std::min(nPage, doc.GetPageCount() - 1), nFirst, nEnd);
    if (nInPage < doc.m_nTopMargin) {
      ADD_FAILURE() << pszWhat << ": line " << i << " starts in the top margin";
      ++nFailures;
    }
    if (i != nFirst && nInPage + doc.GetLineHeight(i) >= doc.m_nPageHeight - doc.m_nBottomMargin) {
      ADD_FAILURE() << pszWhat << ": line " << i << " reaches the bottom margin";
      ++nFailures;
    }
    if (i < nFirst || i >= nEnd) {
      ADD_FAILURE() << pszWhat << ": line " << i << " is not in the page list's page " << nPage;
      ++nFailures;
    }
    if (e <= s) continue;
    const CRect rcText(rc.left, rc.top, rc.left + nWidth, rc.bottom);
    for (int k = 0; k < doc.m_arrWrapObjects.GetSize(); ++k) {
      CRect ro;
      static_cast<CDrawObject*>(doc.m_arrWrapObjects[k])->GetRect(ro);
      if (rcText.left < ro.right && ro.left < rcText.right && rcText.top < ro.bottom && ro.top < rcText.bottom) {
        ADD_FAILURE() << pszWhat << ": line " << i << " lies on wrapped object " << k;
        ++nFailures;
      }
    }
  }
}

// Floating objects (wrapped, in front, behind) and the wrap blocks, as a layout leaves them.
struct tagObjectState {
  LONG x, y, anchor;  // an object's left, top and bottom; a block's top, bottom and segments
  bool operator==(const tagObjectState& o) const { return x == o.x && y == o.y && anchor == o.anchor; }
};
std::vector<tagObjectState> WrapObjects(const CTestDoc& doc) {
  std::vector<tagObjectState> v;
  for (const CObArray* pList : {&doc.m_arrWrapObjects, &doc.m_arrFrontObjects, &doc.m_arrBehindObjects}) {
    for (int k = 0; k < pList->GetSize(); ++k) {
      CRect rc;
      static_cast<const CDrawObject*>(pList->GetAt(k))->GetDrawBounds(rc);
      v.push_back({rc.left, rc.top, rc.bottom});
    }
  }
  for (int b = 0; b < doc.m_arrAroundBlocks.GetSize(); ++b) {
    int nTop = 0;
    int nBottom = 0;
    doc.m_arrAroundBlocks[b].GetExtent(&doc, nTop, nBottom);
    v.push_back({nTop, nBottom, doc.m_arrAroundBlocks[b].GetSegmentCount()});
  }
  return v;
}

// Shapes in front of the text and behind it on some pages (they keep no text off).
void AddFloatingShapes(CTestDoc& doc, uint32_t nSeed) {
  Lcg rng(nSeed * 13 + 5);
  for (int nPage = 0; nPage < doc.GetPageCount(); ++nPage) {
    if (rng.Range(0, 2) == 0) continue;
    const int w = rng.Range(1000, 4000);
    const int h = rng.Range(1000, 4000);
    auto* pBox = new CBox(w, h, rng.Range(0, 1) == 0 ? LAYOUT_IN_FRONT : LAYOUT_BEHIND);
    pBox->m_pParent = &doc;
    doc.AddFloatingObject(pBox);
    doc.AnchorObjectAt(
        rng.Range(0, doc.m_nWidth - w),
        nPage * doc.m_nPageHeight + rng.Range(doc.m_nTopMargin, doc.m_nPageHeight - doc.m_nBottomMargin - h), pBox);
  }
  doc.LayoutLines(-1000000, 0);
}

// Every shape in front of the text or behind it: where the text of its anchor line starts,
// and its top's distance to the top of that line. (A wrapped object's block is anchored anew
// on the line nearest its band after a layout, where text comes to flow beside it.)
struct tagAnchored {
  const CDrawObject* pObject;
  int nPos;
  LONG nDistance;
};
std::vector<tagAnchored> AnchoredObjects(const CTestDoc& doc) {
  std::vector<tagAnchored> v;
  for (const CObArray* pList : {&doc.m_arrFrontObjects, &doc.m_arrBehindObjects}) {
    for (int k = 0; k < pList->GetSize(); ++k) {
      const auto* pObject = static_cast<const CDrawObject*>(pList->GetAt(k));
      CRect rc;
      pObject->GetDrawBounds(rc);
      CRect rcLine;
      doc.GetLineRect(pObject->m_nAnchorLine, rcLine);
      v.push_back({pObject, doc.GetLineStart(pObject->m_nAnchorLine), rc.top - rcLine.top});
    }
  }
  return v;
}

// After nBytes went in at nAt (taken out when negative): a shape anchored behind them whose
// line still starts with the same text stands as far from that line as it stood, give or take
// a line (it went down or up with its text; near a page's end it may have come to a line of
// its own next to it). A paste of many lines moves the text further than that.
void ExpectObjectsFollowTheirLines(const CTestDoc& doc, const std::vector<tagAnchored>& before, int nAt, int nBytes,
                                   const char* pszWhat) {
  int nFailures = 0;
  for (const tagAnchored& a : before) {
    if (a.nPos <= nAt - std::min(nBytes, 0)) continue;
    const int nPos = a.nPos + nBytes;
    const int nLine = doc.LineFromPosition(nPos);
    // (The lines of column sections are laid out over the old ones as they come.)
    if (doc.GetLineStart(nLine) != nPos || doc.GetColumnInfo(nLine) != nullptr ||
        doc.GetColumnInfo(a.pObject->m_nAnchorLine) != nullptr)
      continue;
    CRect rc;
    a.pObject->GetDrawBounds(rc);
    CRect rcLine;
    doc.GetLineRect(nLine, rcLine);
    if (std::abs(rc.top - rcLine.top - a.nDistance) > 1000 && ++nFailures <= 3)
      ADD_FAILURE() << pszWhat << ": the object anchored at " << a.nPos << " stands " << rc.top - rcLine.top
                    << " from its line, was " << a.nDistance;
  }
}

// Laying out a laid-out document again changes nothing: not a line, not a page, not an object.
void ExpectSettled(CTestDoc& doc, const char* pszWhat) {
  const auto lines = doc.Lines();
  const auto pages = doc.Pages();
  const auto objects = WrapObjects(doc);
  doc.LayoutLines(-1000000, 0);
  EXPECT_MODEL_VALID(doc) << pszWhat;
  EXPECT_EQ(doc.Pages(), pages) << pszWhat;
  const auto objectsNow = WrapObjects(doc);
  EXPECT_EQ(objectsNow.size(), objects.size()) << pszWhat;
  for (size_t i = 0; i < std::min(objects.size(), objectsNow.size()); ++i) {
    if (!(objectsNow[i] == objects[i])) {
      ADD_FAILURE() << pszWhat << ": wrapped object or block " << i << " is at " << objectsNow[i].x << ","
                    << objectsNow[i].y << "," << objectsNow[i].anchor << ", was at " << objects[i].x << ","
                    << objects[i].y << "," << objects[i].anchor;
      break;
    }
  }
  const auto now = doc.Lines();
  ASSERT_EQ(now.size(), lines.size()) << pszWhat;
  for (size_t i = 0; i < now.size(); ++i) {
    if (!(now[i] == lines[i])) {
      ADD_FAILURE() << pszWhat << ": line " << i << " is " << testing::PrintToString(now[i]) << ", was "
                    << testing::PrintToString(lines[i]);
      break;
    }
  }
}

// A character typed at the end of a paragraph whose last line has room: the relayout stops
// at the first unchanged line, and every line and page below it (which it does not visit)
// stays as it was, the line ends moved by the one byte.
TEST(LayoutPropertyTest, KeystrokeLeavesTheLinesAndPagesBelowAsTheyWere) {
  CTestDoc doc;
  BuildGeneratedDocument(doc, 12, 3);
  for (int nLine : {doc.GetLineCount() / 3, doc.GetLineCount() / 2, doc.GetLineCount() - 3}) {
    for (; nLine + 1 < doc.GetLineCount(); ++nLine) {
      CRect rc;
      doc.GetLineRect(nLine, rc);
      const bool bPlain = doc.GetColumnInfo(nLine) == nullptr && doc.GetLineWrapWord(nLine) == 0 &&
                          doc.FindAroundBlock(doc.GetLineTop(nLine), -1) == nullptr;
      if (bPlain && doc.LineEndsParagraph(nLine) && doc.PixelsToHimetric(doc.LineTextWidth(nLine)) < rc.Width() / 2)
        break;
    }
    const auto lines = doc.Lines();
    const auto pages = doc.Pages();
    const int nPos = doc.GetLineEnd(nLine) - 1;
    const long nBefore = g_nLayoutMeasureCalls;
    const long nSignaturesBefore = g_nNumberingSignaturesCounted;
    // In the font of the text before, so that the line keeps its height.
    const WORD nFont = doc.m_arrAttr[nPos - 1] < ATTR_TRAIL_BYTE ? doc.m_arrAttr[nPos - 1] : (WORD)FONT_SONG;
    doc.Type(nPos, "x", nFont);
    EXPECT_LT(g_nLayoutMeasureCalls - nBefore, 500) << "line " << nLine << " of " << doc.GetLineCount();
    // A letter moves no paragraph mark between the numbered runs: what the labels count from
    // is not read again over the whole text.
    EXPECT_EQ(g_nNumberingSignaturesCounted, nSignaturesBefore) << "line " << nLine;
    const auto now = doc.Lines();
    ASSERT_EQ(now.size(), lines.size()) << "line " << nLine;
    EXPECT_EQ(now[nLine].end, lines[nLine].end + 1);
    for (size_t i = nLine + 1; i < now.size(); ++i) {
      CTestDoc::LineState was = lines[i];
      ++was.end;
      if (!(now[i] == was)) {
        ADD_FAILURE() << "typed at line " << nLine << ": line " << i << " is " << testing::PrintToString(now[i])
                      << ", was " << testing::PrintToString(lines[i]);
        break;
      }
    }
    EXPECT_EQ(doc.Pages(), pages) << "line " << nLine;
    CheckLayout(doc, "after typing");
  }
  // A paragraph mark typed in the middle changes what the labels below count from: the layout
  // counts it again, and comes out as a whole layout does.
  const long nSignaturesBefore = g_nNumberingSignaturesCounted;
  doc.Type(doc.GetLineStart(doc.GetLineCount() / 2), "\r");
  EXPECT_GT(g_nNumberingSignaturesCounted, nSignaturesBefore);
  CheckLayout(doc, "after a paragraph mark");
  ExpectSettled(doc, "after a paragraph mark");
}

// Where an edit of the table below takes place.
enum tagEditPlace { AT_MIDDLE, AT_LAST, AT_NEXT_MARK, AT_LINE, AT_START, AT_END };

struct tagEdit {
  const char* pszWhat;
  tagEditPlace nPlace;
  int nOffset;  // bytes from that place
  int nErase;   // bytes removed there (-1: the whole line); then pszTyped is typed
  const char* pszTyped;
};

// Edits that move the edit point about, as a writer does: at the previous edit point (where
// the line ends, tops and runs behind it keep their pending shift), just before and just
// behind it, across a paragraph mark (runs join), at a new line and a removed line, at both
// ends of the text and back in the middle.
const tagEdit kEdits[] = {
    {"typed in the middle", AT_MIDDLE, 0, 0, "x"},
    {"typed at the edit point", AT_LAST, 0, 0, "字"},
    {"typed again at the edit point", AT_LAST, 0, 0, "ab"},
    {"deleted just before the edit point", AT_LAST, -1, 1, ""},
    {"typed just behind the edit point", AT_LAST, 2, 0, "y"},
    {"deleted across a paragraph mark", AT_NEXT_MARK, -1, 3, ""},
    {"a paragraph mark typed", AT_LAST, 0, 0, "\r"},
    {"lines typed", AT_LAST, 0, 0, "many more words typed here, many more words typed here, and more words "},
    {"a whole line deleted", AT_LINE, 0, -1, ""},
    {"typed at the start", AT_START, 0, 0, "z"},
    {"deleted at the start", AT_START, 0, 1, ""},
    {"typed before the last mark", AT_END, 0, 0, "w"},
    {"replaced in the middle again", AT_MIDDLE, 3, 4, "字x"},
};

// A position on a character's first byte (not on the second byte of a double-byte one).
int CharacterStart(const CTestDoc& doc, int nPos) {
  while (nPos > 0 && doc.m_arrAttr[nPos] >= ATTR_TRAIL_BYTE) --nPos;
  return nPos;
}

// Runs the edit table and then a long stretch of typing and deleting about one place; after
// each edit of the table the layout is sound and what a whole layout gives.
void RunEditTable(CTestDoc& doc) {
  int nLast = 0;
  for (const tagEdit& e : kEdits) {
    const int nLength = doc.m_strText.GetLength();
    int nPos = 0;
    switch (e.nPlace) {
      case AT_MIDDLE: nPos = doc.GetLineStart(doc.GetLineCount() / 2); break;
      case AT_LAST: nPos = nLast; break;
      case AT_NEXT_MARK:
        nPos = nLast;
        while (nPos + 1 < nLength && doc.m_strText[nPos] != '\r') ++nPos;
        break;
      case AT_LINE: nPos = doc.GetLineStart(doc.LineFromPosition(nLast)); break;
      case AT_START: nPos = 0; break;
      case AT_END: nPos = nLength - 1; break;
    }
    nPos = CharacterStart(doc, std::clamp(nPos + e.nOffset, 0, nLength - 1));
    int nErase = e.nErase < 0 ? doc.GetLineEnd(doc.LineFromPosition(nPos)) - nPos : e.nErase;
    // Whole characters, and never the text's last paragraph mark.
    nErase = std::min(nErase, nLength - 1 - nPos);
    while (nErase > 0 && nPos + nErase < nLength && doc.m_arrAttr[nPos + nErase] >= ATTR_TRAIL_BYTE) ++nErase;
    if (nErase > 0) doc.Erase(nPos, nErase);
    if (*e.pszTyped != '\0') doc.Type(nPos, e.pszTyped, FONT_SONG);
    nLast = nPos + static_cast<int>(std::string(e.pszTyped).size());
    CheckLayout(doc, e.pszWhat);
    ExpectSettled(doc, (std::string(e.pszWhat) + ", laid out whole").c_str());
  }
  // Many keystrokes about one place: characters typed, some taken back, the place moving by
  // a character now and then.
  Lcg rng(5);
  int nPos = CharacterStart(doc, doc.GetLineStart(doc.GetLineCount() / 3));
  for (int k = 0; k < 300; ++k) {
    switch (rng.Range(0, 5)) {
      case 0:
        if (nPos > 2) {
          const int nStart = CharacterStart(doc, nPos - 1);
          doc.Erase(nStart, nPos - nStart);
          nPos = nStart;
        }
        break;
      case 1: nPos = CharacterStart(doc, std::min(nPos + 2, doc.m_strText.GetLength() - 1)); break;
      case 2:
        doc.Type(nPos, "字", FONT_SONG);
        nPos += 2;
        break;
      default:
        doc.Type(nPos, "e", FONT_TIMES);
        ++nPos;
        break;
    }
  }
  CheckLayout(doc, "after many keystrokes");
  ExpectSettled(doc, "after many keystrokes, laid out whole");
}

TEST(LayoutPropertyTest, EditsAboutThePreviousEditPointAgreeWithAWholeLayout) {
  CTestDoc doc;
  BuildGeneratedDocument(doc, 12, 2);
  RunEditTable(doc);
}

void ExpectSavedAndLoadedAsItIs(const CTestDoc& doc);

// The same edits in a document without wrapped objects (whose test boxes a file cannot hold):
// the edited document saved and loaded again is the same document, line for line and byte
// for byte.
TEST(LayoutPropertyTest, EditedTablesSaveAndLoadAsTheyAre) {
  CTestDoc doc;
  Lcg rng(9);
  std::vector<CTestDoc::Piece> pieces;
  std::vector<WORD> paraWords;
  for (int p = 0; p < 150; ++p) {
    for (int w = rng.Range(3, 40); w > 0; --w)
      pieces.push_back(rng.Range(0, 2) == 0 ? CTestDoc::Piece{"words ", FONT_TIMES}
                                            : CTestDoc::Piece{"排版", FONT_SONG});
    pieces.push_back({"\r", FONT_SONG});
    paraWords.push_back(p % 5 == 0 ? static_cast<WORD>(PARA_FORMAT_ITEM_BASE) : static_cast<WORD>(p % 4));
  }
  doc.SetContent(pieces, paraWords);
  doc.LayoutLines(-1000000, 0);
  ASSERT_GE(doc.GetPageCount(), 3);
  RunEditTable(doc);

  ExpectSavedAndLoadedAsItIs(doc);
}

// The column command on a few paragraphs at a time, with each kind of layout in turn: two
// columns as wide, two of different widths, and one column again. The
// paragraphs stand apart from the document's multi-column sections (neither in one nor next
// to one).
void RunColumnCommands(CTestDoc& doc, uint32_t nSeed) {
  CColumnAreaInfo two;
  two.AddColumn(7000, 0);
  two.AddColumn(7000, 660);
  CColumnAreaInfo uneven;
  uneven.AddColumn(5000, 0);
  uneven.AddColumn(9000, 660);
  const CColumnAreaInfo* const kLayouts[] = {&two, &uneven, nullptr};
  Lcg rng(nSeed * 5 + 3);
  for (int k = 0; k < 9; ++k) {
    auto apart = [&doc](int nAt) { return nAt < 0 || nAt >= doc.GetLineCount() || doc.GetColumnInfo(nAt) == nullptr; };
    // The first paragraph start apart from the sections from a line on, from the top when none.
    auto suitable = [&](int nAt) {
      return apart(nAt - 1) && apart(nAt) && apart(nAt + 1) && doc.LineEndsParagraph(nAt - 1);
    };
    int nLine = rng.Range(1, doc.GetLineCount() - 2);
    while (nLine + 1 < doc.GetLineCount() && !suitable(nLine)) ++nLine;
    if (!suitable(nLine)) nLine = 1;
    while (nLine + 1 < doc.GetLineCount() && !suitable(nLine)) ++nLine;
    int nLast = nLine;
    for (int nWanted = nLine + rng.Range(0, 30); nLast < nWanted && nLast + 2 < doc.GetLineCount() && apart(nLast + 2);)
      ++nLast;
    while (nLast > nLine && !doc.LineEndsParagraph(nLast)) --nLast;
    ASSERT_TRUE(apart(nLine) && apart(nLast + 1)) << "no paragraphs apart from the sections at " << nLine;
    doc.m_nCaret = doc.GetLineStart(nLine);
    doc.m_nAnchor = doc.GetLineEnd(nLast) - 1;
    doc.ApplyColumns(COLUMNS_SELECTION, kLayouts[k % 3]);
    doc.m_nAnchor = -1;
    const std::string what = "columns " + std::to_string(k) + " from line " + std::to_string(nLine);
    CheckLayout(doc, what.c_str());
    ExpectSettled(doc, (what + ", laid out whole").c_str());
  }
}

// Without wrapped objects (whose test boxes a file cannot hold) the document with its new
// sections is saved and loaded as it is.
TEST(LayoutPropertyTest, ColumnSectionsSaveAndLoadAsTheyAre) {
  CTestDoc doc;
  BuildGeneratedDocument(doc, 30, 4, false);
  RunColumnCommands(doc, 4);
  ExpectSavedAndLoadedAsItIs(doc);
}

// Loaded into a bare column area (a test document would add its loaded pages and sections
// to the page and section it starts with): the same document, line for line and byte for byte.
void ExpectSavedAndLoadedAsItIs(const CTestDoc& doc) {
  const std::vector<BYTE> saved = areatest::SaveBody(doc);
  CColumnPaibanArea loaded;
  ASSERT_EQ(0, areatest::LoadInto(loaded, saved));
  EXPECT_MODEL_VALID(loaded);
  EXPECT_EQ(areatest::Runs(loaded), areatest::Runs(doc));
  ASSERT_EQ(loaded.GetLineCount(), doc.GetLineCount());
  for (int i = 0; i < doc.GetLineCount(); ++i) {
    ASSERT_EQ(loaded.GetLineEnd(i), doc.GetLineEnd(i)) << "line " << i;
    ASSERT_EQ(loaded.GetLineTop(i), doc.GetLineTop(i)) << "line " << i;
  }
  EXPECT_EQ(areatest::SaveBody(loaded), saved);
}

// Where a column edit of the table below takes place.
enum tagColumnPlace { COLUMNS_AT_START, COLUMNS_AT_END, COLUMNS_ON_A_SECTION };

struct tagColumnEdit {
  const char* pszWhat;
  tagColumnPlace nPlace;
  int nMode;     // the command's mode
  int nLayout;   // 0 two columns as wide, 1 two of different widths, 2 one column
};

// Column edits at the places a long document makes costly (its first paragraphs, whose new
// height moves every page below; its last ones) and on a section the document has, each taken
// back by the command that puts the earlier layout back.
const tagColumnEdit kColumnEdits[] = {
    {"two columns on the first paragraphs", COLUMNS_AT_START, COLUMNS_SELECTION, 0},
    {"uneven columns on the first paragraphs", COLUMNS_AT_START, COLUMNS_SELECTION, 1},
    {"two columns on the last paragraphs", COLUMNS_AT_END, COLUMNS_SELECTION, 0},
    {"a section's columns made uneven", COLUMNS_ON_A_SECTION, COLUMNS_CARET_SECTION, 1},
    {"a section made one column", COLUMNS_ON_A_SECTION, COLUMNS_CARET_SECTION, 2},
    {"a section's paragraphs made one column", COLUMNS_ON_A_SECTION, COLUMNS_SELECTION, 2},
};

// The paragraphs of a column edit: from the start of the document, up to its end, or those of
// the document's first multi-column section; the selection covers them.
void SelectColumnEditPlace(CTestDoc& doc, tagColumnPlace nPlace) {
  const int nLines = doc.GetLineCount();
  int nFirst = 0;
  int nLast = 0;
  if (nPlace == COLUMNS_AT_START) {
    nLast = 10;
    while (nLast + 1 < nLines && (!doc.LineEndsParagraph(nLast) || doc.GetColumnInfo(nLast + 1) != nullptr)) ++nLast;
  } else if (nPlace == COLUMNS_AT_END) {
    nLast = nLines - 1;
    nFirst = nLines - 8;
    while (nFirst > 0 && !doc.LineEndsParagraph(nFirst - 1)) --nFirst;
  } else {
    while (nFirst < nLines && doc.GetColumnInfo(nFirst) == nullptr) ++nFirst;
    ASSERT_LT(nFirst, nLines) << "the document has no multi-column section";
    const int nSection = doc.GetColumnSection(nFirst);
    nLast = doc.GetSectionEnd(nSection) - 1;
  }
  ASSERT_EQ(nPlace == COLUMNS_AT_START, nFirst == 0);
  doc.m_nCaret = doc.GetLineStart(nFirst);
  doc.m_nAnchor = doc.GetLineEnd(nLast) - 1;
}

// Each column edit, and the command that takes it back, keeps the layout sound and leaves what
// a whole layout of the document gives: lines, pages and the shapes in front of the text and
// behind it.
TEST(LayoutPropertyTest, ColumnEditsAndTheirTakingBackAgreeWithAWholeLayout) {
  CColumnAreaInfo two;
  two.AddColumn(7000, 0);
  two.AddColumn(7000, 660);
  CColumnAreaInfo uneven;
  uneven.AddColumn(5000, 0);
  uneven.AddColumn(9000, 660);
  const CColumnAreaInfo* const kLayouts[] = {&two, &uneven, nullptr};
  for (const uint32_t nSeed : {1u, 2u, 5u}) {
    CTestDoc doc;
    BuildGeneratedDocument(doc, 12, nSeed, false);
    // With shapes in front of the text and behind it, but for one document that is then saved
    // (a file cannot hold the test shapes).
    const bool bShapes = nSeed != 5;
    if (bShapes) AddFloatingShapes(doc, nSeed);
    for (const tagColumnEdit& e : kColumnEdits) {
      const std::string what = std::string(e.pszWhat) + ", seed " + std::to_string(nSeed);
      SelectColumnEditPlace(doc, e.nPlace);
      const int nStart = doc.m_nCaret;
      const int nStop = doc.m_nAnchor;
      const CColumnAreaInfo* pOld = doc.GetColumnInfo(doc.LineFromPosition(nStart));
      CColumnAreaInfo old;
      if (pOld != nullptr) old.CopyFrom(*pOld);
      if (e.nMode == COLUMNS_CARET_SECTION) doc.m_nAnchor = -1;
      doc.ApplyColumns(e.nMode, kLayouts[e.nLayout]);
      doc.m_nAnchor = -1;
      CheckLayout(doc, what.c_str());
      ExpectSettled(doc, (what + ", laid out whole").c_str());

      // Taken back: the same paragraphs get their earlier layout again.
      doc.m_nCaret = nStart;
      doc.m_nAnchor = e.nMode == COLUMNS_CARET_SECTION ? -1 : nStop;
      doc.ApplyColumns(e.nMode, pOld != nullptr ? &old : nullptr);
      doc.m_nAnchor = -1;
      const std::string back = what + ", taken back";
      CheckLayout(doc, back.c_str());
      ExpectSettled(doc, (back + ", laid out whole").c_str());
    }
    if (!bShapes) ExpectSavedAndLoadedAsItIs(doc);
  }
}

// Column edits above a page break typed into the text. Below the break the pages start with
// the lines they started with before the edit, so the relayout stops at the first of them and
// moves the lines below by whole pages; it must leave what a whole layout gives (lines, pages,
// the shapes in front of the text and behind it anchored below the break) and place no line
// past the page after the break. Beside wrapped objects it goes on down as before.
struct tagBreakCase {
  const char* pszWhat;
  int nParagraphsBelow;  // paragraphs between the section and the break (0: the break ends the section)
  int nLayout;           // 0 two columns as wide, 1 two of different widths
  bool bShapes;          // shapes in front of the text and behind it
  bool bWrapped;         // wrapped objects (the relayout does not stop)
};
const tagBreakCase kBreakCases[] = {
    {"two columns, a break a page below", 8, 0, false, false},
    {"uneven columns, a break two pages below", 16, 1, false, false},
    {"two columns ending at a break", 0, 0, false, false},
    {"two columns over a break in the next paragraph", 1, 0, false, false},
    {"two columns, shapes anchored below the break", 8, 0, true, false},
    {"uneven columns, wrapped objects below the break", 8, 1, false, true},
};

TEST(LayoutPropertyTest, ColumnEditsAboveAPageBreakStopBelowIt) {
  CColumnAreaInfo two;
  two.AddColumn(7000, 0);
  two.AddColumn(7000, 660);
  CColumnAreaInfo uneven;
  uneven.AddColumn(5000, 0);
  uneven.AddColumn(9000, 660);
  const CColumnAreaInfo* const kLayouts[] = {&two, &uneven};
  for (const tagBreakCase& c : kBreakCases) {
    for (const uint32_t nSeed : {1u, 3u}) {
      const std::string what = std::string(c.pszWhat) + ", seed " + std::to_string(nSeed);
      CTestDoc doc;
      BuildGeneratedDocument(doc, 12, nSeed, c.bWrapped);
      if (c.bShapes) AddFloatingShapes(doc, nSeed);
      auto plain = [&doc](int nAt) {
        return nAt < 0 || nAt >= doc.GetLineCount() || doc.GetColumnInfo(nAt) == nullptr;
      };
      // A few paragraphs from the second page on, apart from the document's sections.
      int nFirst = 44;
      int nLast = 0;
      for (;; ++nFirst) {
        ASSERT_LT(nFirst + 200, doc.GetLineCount()) << what;
        if (!doc.LineEndsParagraph(nFirst - 1)) continue;
        nLast = nFirst + 8;
        while (!doc.LineEndsParagraph(nLast)) ++nLast;
        bool bApart = true;
        for (int i = nFirst - 1; i <= nLast + 1; ++i) bApart = bApart && plain(i);
        if (bApart) break;
      }
      // The break: at the start of a paragraph below them, outside the sections.
      int nBreakLine = nLast + 1;
      for (int k = 0; k < c.nParagraphsBelow || !plain(nBreakLine) || !plain(nBreakLine - 1) ||
                      !doc.LineEndsParagraph(nBreakLine - 1);
           ++nBreakLine)
        if (doc.LineEndsParagraph(nBreakLine)) ++k;
      ASSERT_LT(nBreakLine + 100, doc.GetLineCount()) << what;
      const int nBreakPos = doc.GetLineStart(nBreakLine);
      doc.Type(nBreakPos, "\f");
      // (Typed at a paragraph's start, the break joins the line above, which the test document's
      // typing does not lay out again: the document is laid out whole.)
      doc.LayoutLines(-1000000, 0);
      const int nStart = doc.GetLineStart(nFirst);
      const int nStop = doc.GetLineEnd(nLast) - 1;

      for (const CColumnAreaInfo* pLayout : {kLayouts[c.nLayout], static_cast<const CColumnAreaInfo*>(nullptr)}) {
        const std::string step = what + (pLayout != nullptr ? ", columns" : ", one column again");
        doc.m_nCaret = nStart;
        doc.m_nAnchor = nStop;
        const long nBefore = g_nLayoutLinesPlaced;
        doc.ApplyColumns(COLUMNS_SELECTION, pLayout);
        const long nPlaced = g_nLayoutLinesPlaced - nBefore;
        doc.m_nAnchor = -1;
        // The line after the break starts a page; the one after that page is the furthest the
        // relayout may go (a line leaving a column section is broken again).
        const int nAfterBreak = doc.LineFromPosition(nBreakPos + 1);
        ASSERT_EQ(doc.GetLineStart(nAfterBreak), nBreakPos + 1) << step;
        const int nPage = doc.GetPageOfLine(nAfterBreak);
        ASSERT_EQ(doc.GetPageEnd(nPage - 1), nAfterBreak) << step;
        const int nLimit = doc.GetPageEnd(std::min(nPage + 1, doc.GetPageCount() - 1));
        const int nSectionStart = doc.LineFromPosition(nStart);
        if (!c.bWrapped) {
          EXPECT_LE(nPlaced, nLimit - nSectionStart + 3)
              << step << ": placed " << nPlaced << " lines of " << doc.GetLineCount();
        }
        CheckLayout(doc, step.c_str());
        ExpectSettled(doc, (step + ", laid out whole").c_str());
      }
    }
  }
}

// Column edits whose section's new height moves every page start below it to another line,
// down to the end of the document (no page break below brings the pages back into step). The
// relayout moves the lines that stood together on a page (or a column of a page) of the last
// layout together; it must leave what a whole layout gives (lines with their columns, pages,
// the shapes in front of the text and behind it) and place few lines one by one: those of the
// section, those of sections of uneven columns below (broken again) and a few a page where a
// page or column starts or a page of the last layout ends.
struct tagDriftCase {
  const char* pszWhat;
  bool bAtStart;  // the first paragraphs (else a few in the middle)
  int nLayout;    // 0 two columns as wide, 1 two of different widths
  bool bShapes;   // shapes in front of the text and behind it
};
const tagDriftCase kDriftCases[] = {
    {"two columns in the middle", false, 0, false},
    {"uneven columns on the first paragraphs", true, 1, false},
    {"two columns on the first paragraphs, with shapes", true, 0, true},
};

TEST(LayoutPropertyTest, ColumnEditsMoveTheLinesOfDriftingPagesTogether) {
  CColumnAreaInfo two;
  two.AddColumn(7000, 0);
  two.AddColumn(7000, 660);
  CColumnAreaInfo uneven;
  uneven.AddColumn(5000, 0);
  uneven.AddColumn(9000, 660);
  const CColumnAreaInfo* const kLayouts[] = {&two, &uneven};
  for (const tagDriftCase& c : kDriftCases) {
    for (const uint32_t nSeed : {1u, 2u, 3u}) {
      const std::string what = std::string(c.pszWhat) + ", seed " + std::to_string(nSeed);
      CTestDoc doc;
      BuildGeneratedDocument(doc, 12, nSeed, false);
      if (c.bShapes) AddFloatingShapes(doc, nSeed);
      auto plain = [&doc](int nAt) {
        return nAt < 0 || nAt >= doc.GetLineCount() || doc.GetColumnInfo(nAt) == nullptr;
      };
      // Paragraphs of seventeen lines or more apart from the document's sections: set in two
      // columns as wide, a few lines come out about as high as they were (each column holds
      // half the lines, broken twice as often), and the pages below can stay in step.
      int nFirst = c.bAtStart ? 0 : doc.GetLineCount() / 2;
      int nLast = 0;
      for (;; ++nFirst) {
        ASSERT_LT(nFirst + 100, doc.GetLineCount()) << what;
        if (nFirst > 0 && !doc.LineEndsParagraph(nFirst - 1)) continue;
        nLast = nFirst + 16;
        while (!doc.LineEndsParagraph(nLast)) ++nLast;
        bool bApart = true;
        for (int i = nFirst - 1; i <= nLast + 1; ++i) bApart = bApart && plain(i);
        if (bApart) break;
      }
      const int nStart = doc.GetLineStart(nFirst);
      const int nStop = doc.GetLineEnd(nLast) - 1;
      for (const CColumnAreaInfo* pLayout : {kLayouts[c.nLayout], static_cast<const CColumnAreaInfo*>(nullptr)}) {
        const std::string step = what + (pLayout != nullptr ? ", columns" : ", one column again");
        const std::vector<LONG> pagesBefore = doc.Pages();
        doc.m_nCaret = nStart;
        doc.m_nAnchor = nStop;
        const long nBefore = g_nLayoutLinesPlaced;
        doc.ApplyColumns(COLUMNS_SELECTION, pLayout);
        const long nPlaced = g_nLayoutLinesPlaced - nBefore;
        doc.m_nAnchor = -1;
        CheckLayout(doc, step.c_str());
        ExpectSettled(doc, (step + ", laid out whole").c_str());
        // The pages below the section start with other lines than before, to the end.
        const int nSectionEnd = doc.LineFromPosition(nStop) + 1;
        const int nPage = doc.GetPageOfLine(nSectionEnd);
        ASSERT_LT(nPage + 3, doc.GetPageCount()) << step;
        const int nDelta = doc.GetLineCount() - static_cast<int>(pagesBefore.back());
        int nMoved = 0;
        for (int p = nPage; p + 1 < doc.GetPageCount(); ++p)
          if (std::find(pagesBefore.begin(), pagesBefore.end(), doc.GetPageEnd(p) - nDelta) == pagesBefore.end())
            ++nMoved;
        EXPECT_GE(nMoved, (doc.GetPageCount() - nPage) / 2) << step << ": the pages below came back into step";
        // Lines broken again: the section's and those of the sections of uneven columns below.
        int nBroken = nSectionEnd - doc.LineFromPosition(nStart);
        for (int i = nSectionEnd; i < doc.GetLineCount(); ++i) {
          const CColumnAreaInfo* pInfo = doc.GetColumnInfo(i);
          if (pInfo == nullptr) continue;
          bool bEqual = true;
          for (int k = 1; k < pInfo->GetColumnCount(); ++k)
            bEqual = bEqual && pInfo->m_arrWidths[k] == pInfo->m_arrWidths[0];
          if (!bEqual) ++nBroken;
        }
        EXPECT_LE(nPlaced, nBroken + 6 * (doc.GetPageCount() - nPage) + 10)
            << step << ": placed " << nPlaced << " lines of " << doc.GetLineCount() << ", " << nBroken
            << " broken again, " << doc.GetPageCount() - nPage << " pages below";
      }
    }
  }
}

// Pages of the generated document and the seed of its generator.
struct tagGenerated {
  int nPages;
  uint32_t nSeed;
  friend void PrintTo(const tagGenerated& g, std::ostream* os) { *os << g.nPages << " pages, seed " << g.nSeed; }
};

class LayoutPropertyTest : public testing::TestWithParam<tagGenerated> {};

// The column command keeps the layout sound, and leaves what a whole layout of the document
// with its new sections gives: lines, pages and the shapes in front of the text and behind it.
TEST(LayoutPropertyTest, ColumnSectionsAgreeWithAWholeLayout) {
  for (const tagGenerated param : {tagGenerated{12, 1}, tagGenerated{12, 2}, tagGenerated{12, 3}, tagGenerated{12, 4},
                                   tagGenerated{30, 1}, tagGenerated{30, 2}, tagGenerated{30, 8}}) {
    SCOPED_TRACE(testing::PrintToString(param));
    CTestDoc doc;
    BuildGeneratedDocument(doc, param.nPages, param.nSeed, false);
    AddFloatingShapes(doc, param.nSeed);
    RunColumnCommands(doc, param.nSeed);
  }
}

TEST_P(LayoutPropertyTest, GeneratedDocumentsLayOutSoundly) {
  const tagGenerated param = GetParam();
  CTestDoc doc;
  BuildGeneratedDocument(doc, param.nPages, param.nSeed);
  ASSERT_GE(doc.GetPageCount(), param.nPages * 2 / 3);
  EXPECT_GT(doc.m_arrWrapObjects.GetSize(), 0);
  CheckLayout(doc, "after the full layout");

  // Typing and paragraph marks at random places keep the layout sound, and the relayout
  // after each edit leaves what a whole layout of the edited document gives.
  Lcg rng(param.nSeed * 7 + 1);
  for (int k = 0; k < 16; ++k) {
    const int nLine = rng.Range(0, doc.GetLineCount() - 1);
    const int nPos = doc.GetLineStart(nLine);
    const char* const kTyped[] = {"x", "字", "\r", "many more words typed here "};
    doc.Type(nPos, kTyped[k % 4], k % 2 == 0 ? FONT_TIMES : FONT_SONG);
    const std::string what = "after edit " + std::to_string(k) + " at line " + std::to_string(nLine);
    CheckLayout(doc, what.c_str());
    ExpectSettled(doc, (what + ", laid out whole").c_str());
  }
}

// Long pastes (about 1,500 bytes, one or two paragraphs) at random paragraph starts of a
// document with wrapped, front and behind shapes, each taken out again as an undo does: the
// layout is sound, and the shapes behind the paste go down with their lines and come back up
// with them.
TEST_P(LayoutPropertyTest, LongPastesAndTheirUndoKeepTheObjectsWithTheirLines) {
  const tagGenerated param = GetParam();
  CTestDoc doc;
  BuildGeneratedDocument(doc, param.nPages, param.nSeed);
  AddFloatingShapes(doc, param.nSeed);
  ASSERT_GT(doc.m_arrFrontObjects.GetSize() + doc.m_arrBehindObjects.GetSize(), 0);
  std::string paragraph;
  while (paragraph.size() < 700) paragraph += "粘贴的一段文字 pasted words of a long paragraph ";
  const std::string kPasted[] = {paragraph + paragraph + "\r", paragraph + "\r" + paragraph + "\r"};
  Lcg rng(param.nSeed * 3 + 11);
  for (int k = 0; k < 4; ++k) {
    const auto anchored = AnchoredObjects(doc);
    int nAt = doc.GetLineStart(rng.Range(0, doc.GetLineCount() - 2));
    while (nAt > 0 && doc.m_strText[nAt - 1] != '\r') --nAt;
    const std::string& pasted = kPasted[k % 2];
    const int nBytes = static_cast<int>(pasted.size());
    doc.Type(nAt, pasted, FONT_SONG);
    const std::string what = "paste " + std::to_string(k) + " at " + std::to_string(nAt);
    CheckLayout(doc, what.c_str());
    ExpectObjectsFollowTheirLines(doc, anchored, nAt, nBytes, what.c_str());
    const auto pastedAnchors = AnchoredObjects(doc);
    doc.Erase(nAt, nBytes);
    const std::string undone = what + " taken out";
    CheckLayout(doc, undone.c_str());
    ExpectObjectsFollowTheirLines(doc, pastedAnchors, nAt + nBytes, -nBytes, undone.c_str());
  }
}

TEST_P(LayoutPropertyTest, LayingOutAgainChangesNothing) {
  const tagGenerated param = GetParam();
  CTestDoc doc;
  BuildGeneratedDocument(doc, param.nPages, param.nSeed);
  // The last whole layout placed the wrapped objects' blocks for the first time: its first
  // round is final (the round after it changes nothing).
  EXPECT_EQ(g_nLayoutWholeRounds, 1) << "the first layout of the generated document took more than one round";
  const long nStops = g_nLayoutAlternationStops;
  ExpectSettled(doc, "the generated document");
  EXPECT_EQ(g_nLayoutWholeRounds, 0);
  EXPECT_EQ(g_nLayoutAlternationStops, nStops);
}

// Long generated documents at lengths where the layout went back and forth between two
// layouts (a block hanging on a line beside the block above it, or just below it, moved with the
// lines that it moved): the first whole layout ends because a round changes nothing, not on the
// guard against layouts taking turns; its first round is final (a first round that leaves what
// the next one moves costs the whole document another round); and laying the document out again
// changes nothing in its first round. The benchmark runs every length from 250 to 3,000 pages in
// steps of 250, and 10,000 pages, and reports the same (wrap_test holds a small document shaped
// like the place where the 2,750- and 10,000-page documents took turns).
class LayoutLongDocumentTest : public testing::TestWithParam<int> {};

TEST_P(LayoutLongDocumentTest, SettlesWithoutTheAlternationGuard) {
  const long nStops = g_nLayoutAlternationStops;
  CTestDoc doc;
  BuildGeneratedDocument(doc, GetParam(), 1);
  EXPECT_EQ(g_nLayoutAlternationStops, nStops);
  EXPECT_EQ(g_nLayoutWholeRounds, 1);
  ExpectSettled(doc, "the long document");
  EXPECT_EQ(g_nLayoutWholeRounds, 0);
  EXPECT_EQ(g_nLayoutAlternationStops, nStops);
  EXPECT_MODEL_VALID(doc);
}

INSTANTIATE_TEST_SUITE_P(GeneratedLengths, LayoutLongDocumentTest, testing::Values(1750, 2250));

INSTANTIATE_TEST_SUITE_P(TwelvePages, LayoutPropertyTest,
                         testing::Values(tagGenerated{12, 1}, tagGenerated{12, 2}, tagGenerated{12, 3},
                                         tagGenerated{12, 4}, tagGenerated{12, 5}, tagGenerated{12, 6}));
INSTANTIATE_TEST_SUITE_P(ThirtyPages, LayoutPropertyTest,
                         testing::Values(tagGenerated{30, 1}, tagGenerated{30, 2}, tagGenerated{30, 3},
                                         tagGenerated{30, 4}, tagGenerated{30, 5}, tagGenerated{30, 6},
                                         tagGenerated{30, 7}, tagGenerated{30, 8}, tagGenerated{30, 9},
                                         tagGenerated{30, 14}, tagGenerated{30, 17}, tagGenerated{30, 18}));

// Two columns on a few paragraphs at a time down the generated documents (taken back each
// time). Narrower lines end before the ends of the lines they replace: a line still holding its
// old end that reached past its paragraph's mark must not count that mark for the label of its
// numbered paragraph (a wider label breaks a long word at another character). The command
// leaves what a whole layout gives, at every place.
TEST(LayoutPropertyTest, ColumnEditsOverNumberedParagraphsBreakTheirLinesAsAWholeLayout) {
  CColumnAreaInfo two;
  two.AddColumn(7000, 0);
  two.AddColumn(7000, 660);
  for (const uint32_t nSeed : {1u, 2u}) {
    CTestDoc doc;
    BuildGeneratedDocument(doc, 12, nSeed, false);
    for (int nFirst = 100; nFirst < 240; nFirst += 10) {
      const std::string what = "seed " + std::to_string(nSeed) + ", columns on lines " + std::to_string(nFirst) +
                                " to " + std::to_string(nFirst + 6);
      const int nStart = doc.GetLineStart(nFirst);
      const int nStop = doc.GetLineEnd(nFirst + 6) - 1;
      if (doc.GetColumnInfo(nFirst) != nullptr || doc.GetColumnInfo(nFirst + 6) != nullptr) continue;
      for (const CColumnAreaInfo* pLayout : {static_cast<const CColumnAreaInfo*>(&two),
                                             static_cast<const CColumnAreaInfo*>(nullptr)}) {
        const std::string step = what + (pLayout != nullptr ? "" : ", taken back");
        doc.m_nCaret = nStart;
        doc.m_nAnchor = nStop;
        doc.ApplyColumns(COLUMNS_SELECTION, pLayout);
        doc.m_nAnchor = -1;
        CheckLayout(doc, step.c_str());
        ExpectSettled(doc, (step + ", laid out whole").c_str());
      }
    }
    ExpectSavedAndLoadedAsItIs(doc);
  }
}


// A character of a taller font typed at the end of a paragraph makes its line taller: the lines
// below it on its page move down and keep their breaks. A wrap block elsewhere in the document
// makes the keystroke break no more lines than without it (the line after the taller one stood
// as far below it as its old height asked, which is not a line pushed down by a block).
TEST(LayoutPropertyTest, KeystrokeThatMakesItsLineTallerBreaksNoLineBelowIt) {
  long nMeasures[2] = {0, 0};
  for (const bool bBlock : {false, true}) {
    const std::string what = bBlock ? "with a wrap block pages below" : "without a wrap block";
    CTestDoc doc;
    std::string s;
    for (int i = 0; i < 60; ++i) {
      for (int k = 0; k < 30; ++k) s += "教师排版";
      s += "\r";
    }
    doc.SetText(s, FONT_SONG, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    ASSERT_GT(doc.GetPageCount(), 4);
    if (bBlock) {
      CBox* pBox = new CBox(3000, 3000, LAYOUT_WRAP_LEFT);
      pBox->m_pParent = &doc;
      doc.AddFloatingObject(pBox);
      doc.AnchorObjectAt(2000, 3 * doc.m_nPageHeight + doc.m_nTopMargin + 5000, pBox);
      doc.UpdateAroundBlocks(pBox, 0);
      doc.LayoutLines(-1000000, 0);
      ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
    }
    int nLine = 5;
    while (!doc.LineEndsParagraph(nLine)) ++nLine;
    const int nHeight = doc.GetLineHeight(nLine);
    const long nBefore = g_nLayoutMeasureCalls;
    doc.Type(doc.GetLineEnd(nLine) - 1, "x", FONT_TIMES);
    nMeasures[bBlock] = g_nLayoutMeasureCalls - nBefore;
    ASSERT_GT(doc.GetLineHeight(nLine), nHeight) << what;
    CheckLayout(doc, what.c_str());
    ExpectSettled(doc, what.c_str());
    if (!bBlock) ExpectSavedAndLoadedAsItIs(doc);
  }
  EXPECT_GT(nMeasures[0], 0);
  EXPECT_EQ(nMeasures[1], nMeasures[0]);
}

// The line that starts the next page stood at that page's top and stays there: the relayout
// moves the lines below the taller one down to the page's end and keeps that line's break. A
// block anchored a few lines further down the next page stays where it was for the check: moved
// up as far as the line would have moved had it stayed on the page before, it came onto the line,
// which was broken there and again at the next page's top.
TEST(LayoutPropertyTest, KeystrokeBreaksNoLineAtTheNextPageTopAboveABlock) {
  long nMeasures[2] = {0, 0};
  for (const bool bBlock : {false, true}) {
    const std::string what = bBlock ? "with a wrap block below the next page's top" : "without a wrap block";
    CTestDoc doc;
    std::string s;
    for (int i = 0; i < 60; ++i) {
      for (int k = 0; k < 30; ++k) s += "教师排版";
      s += "\r";
    }
    doc.SetText(s, FONT_SONG, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    ASSERT_GT(doc.GetPageCount(), 4);
    if (bBlock) {
      CBox* pBox = new CBox(3000, 3000, LAYOUT_WRAP_LEFT);
      pBox->m_pParent = &doc;
      doc.AddFloatingObject(pBox);
      doc.AnchorObjectAt(2000, 4 * doc.m_nPageHeight + doc.m_nTopMargin + 3500, pBox);
      doc.UpdateAroundBlocks(pBox, 0);
      doc.LayoutLines(-1000000, 0);
      ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
    }
    // A paragraph end near the top of the page before.
    int nFirst = 0;
    int nEnd = 0;
    doc.GetPageLineRange(3, nFirst, nEnd);
    int nLine = nFirst;
    for (int i = nFirst; i < nFirst + 5; ++i)
      if (doc.LineEndsParagraph(i)) nLine = i;
    ASSERT_GT(nLine, nFirst);
    doc.GetPageLineRange(4, nFirst, nEnd);
    const int nNextPageTop = doc.GetLineTop(nFirst);
    const int nHeight = doc.GetLineHeight(nLine);
    const long nBefore = g_nLayoutMeasureCalls;
    doc.Type(doc.GetLineEnd(nLine) - 1, "x", FONT_TIMES);
    nMeasures[bBlock] = g_nLayoutMeasureCalls - nBefore;
    ASSERT_GT(doc.GetLineHeight(nLine), nHeight) << what;
    int nFirstNow = 0;
    doc.GetPageLineRange(4, nFirstNow, nEnd);
    ASSERT_EQ(nFirstNow, nFirst) << what;
    ASSERT_EQ(doc.GetLineTop(nFirst), nNextPageTop) << what;
    CheckLayout(doc, what.c_str());
    ExpectSettled(doc, what.c_str());
    if (!bBlock) ExpectSavedAndLoadedAsItIs(doc);
  }
  EXPECT_GT(nMeasures[0], 0);
  EXPECT_EQ(nMeasures[1], nMeasures[0]);
}

std::string Repeated(const std::string& text, int nTimes) {
  std::string s;
  for (int i = 0; i < nTimes; ++i) s += text;
  return s;
}

// A keystroke on a line beside a wrapped object lays out again the lines above it beside the
// object (from the first line that meets its band, where the band's segments are found). Those
// take their old breaks where their band is the one they were broken in, and are broken anew
// where the object was made wider or narrower since without a layout (their band changed):
// either way the relayout leaves the lines a whole layout gives, each within its band.
TEST(LayoutPropertyTest, AKeystrokeBesideABlockBreaksTheLinesAboveItInTheirBand) {
  const struct {
    const char* pszWhat;
    int nWiden;  // added to the object's width before the keystroke
  } kCases[] = {{"the band as it was", 0}, {"a narrower band", 2500}, {"a wider band", -2500}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszWhat);
    CTestDoc doc;
    doc.SetText("a first paragraph\r" + Repeated("a paragraph beside an object, ", 60) + "\rthe last line\r",
                FONT_TIMES, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    CBox* pBox = new CBox(6000, 5000, LAYOUT_WRAP_BOTH);
    pBox->m_pParent = &doc;
    doc.AddFloatingObject(pBox);
    doc.AnchorObjectAt(0, doc.GetLineTop(3), pBox);
    doc.UpdateAroundBlocks(pBox, 0);
    doc.LayoutLines(-1000000, 0);
    int nFirst = 0;
    while (nFirst < doc.GetLineCount() && doc.GetLineWrapWord(nFirst) == 0 &&
           doc.FindAroundBlock(doc.GetLineTop(nFirst), -1) == nullptr)
      ++nFirst;
    const int nLine = nFirst + 5;
    ASSERT_LT(nLine + 1, doc.GetLineCount());
    ASSERT_TRUE(doc.FindAroundBlock(doc.GetLineTop(nLine), -1) != nullptr) << "line " << nLine;
    if (c.nWiden != 0) {
      pBox->m_nWidth += c.nWiden;
      doc.UpdateAroundBlocks(pBox, 2);
    }
    doc.Type(doc.GetLineStart(nLine) + 3, "x", FONT_TIMES);
    CheckLayout(doc, c.pszWhat);
    ExpectSettled(doc, c.pszWhat);
    // (The test object cannot be saved: the round trip is left out.)
  }
}

// A wrapped object whose band starts less than two line pitches below another's hangs on the
// other's anchor line (anchored on a line beside or just below the other, it would move with
// the lines it places, and two layouts could take turns); one further below keeps its own line.
// A line's pitch is its height and its spacing: the paragraphs' line spacing counts, so an
// object a little more than two line heights below (but within two pitches) hangs too. A
// keystroke above the objects leaves what a whole layout gives.
TEST(LayoutPropertyTest, AnObjectJustBelowAnotherHangsOnItsAnchorLine) {
  const struct {
    const char* pszWhat;
    int nGap;  // between the two objects' bands, in line heights
    bool bHangs;
  } kCases[] = {{"half a line below", 1, true}, {"two and a half lines below", 5, true}, {"six lines below", 12, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszWhat);
    CTestDoc doc;
    doc.SetText(Repeated("a paragraph beside two objects, ", 80) + "\rthe last line\r", FONT_TIMES, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    const int nHeight = doc.GetLineHeight(1);
    CBox* pAbove = new CBox(6000, 3000, LAYOUT_WRAP_BOTH);
    pAbove->m_pParent = &doc;
    doc.AddFloatingObject(pAbove);
    doc.AnchorObjectAt(0, doc.GetLineTop(3), pAbove);
    doc.UpdateAroundBlocks(pAbove, 0);
    doc.LayoutLines(-1000000, 0);
    ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 1);
    int nAboveTop = 0;
    int nAboveBottom = 0;
    doc.m_arrAroundBlocks[0].GetExtent(&doc, nAboveTop, nAboveBottom);
    CBox* pBelow = new CBox(6000, 3000, LAYOUT_WRAP_BOTH);
    pBelow->m_pParent = &doc;
    doc.AddFloatingObject(pBelow);
    doc.AnchorObjectAt(0, nAboveBottom + c.nGap * nHeight / 2, pBelow);
    doc.UpdateAroundBlocks(pBelow, 0);
    doc.LayoutLines(-1000000, 0);
    ASSERT_EQ(doc.m_arrAroundBlocks.GetSize(), 2);
    EXPECT_EQ(doc.m_arrAroundBlocks[1].m_nAnchorLine == doc.m_arrAroundBlocks[0].m_nAnchorLine, c.bHangs)
        << "anchored on lines " << doc.m_arrAroundBlocks[0].m_nAnchorLine << " and "
        << doc.m_arrAroundBlocks[1].m_nAnchorLine;
    doc.Type(doc.GetLineStart(2) + 3, "x", FONT_TIMES);
    EXPECT_EQ(doc.m_arrAroundBlocks[1].m_nAnchorLine == doc.m_arrAroundBlocks[0].m_nAnchorLine, c.bHangs);
    CheckLayout(doc, c.pszWhat);
    ExpectSettled(doc, c.pszWhat);
    // (The test objects cannot be saved: the round trip is left out.)
  }
}

// The measuring cache outlives a layout: a keystroke's layout takes up the widths the last one
// measured. A run's font changed between two keystrokes (its size in the font table, as a
// style changes it, or the run set in another font) is measured anew: the run's lines fit
// their rectangles as measured without a cache, and are what a whole layout gives.
TEST(LayoutPropertyTest, AFontChangedBetweenTwoKeystrokesIsMeasuredAnew) {
  enum : WORD { FONT_RUN = 3 };
  const struct {
    const char* pszWhat;
    void (*change)(CTestDoc& doc, int nStart, int nEnd);
  } kCases[] = {
      {"the run's font made larger", [](CTestDoc& doc, int, int) { doc.m_fonts[FONT_RUN].m_nSize = 420; }},
      {"the run's font made smaller", [](CTestDoc& doc, int, int) { doc.m_fonts[FONT_RUN].m_nSize = 150; }},
      {"the run set in a larger font",
       [](CTestDoc& doc, int nStart, int nEnd) {
         for (int i = nStart; i < nEnd; ++i) doc.m_arrAttr[i] = FONT_BIG;
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszWhat);
    CTestDoc doc;
    doc.m_fonts.push_back(MakeFont("Times New Roman", 0, 210));
    const std::string first = "a first paragraph\r";
    const std::string run = Repeated("a run of words in a font of its own ", 12);
    doc.SetContent({{first, FONT_SONG}, {run, FONT_RUN}, {"\rthe last paragraph\r", FONT_SONG}}, {PARA_NORMAL});
    doc.LayoutLines(-1000000, 0);
    const int nStart = static_cast<int>(first.size());
    doc.Type(nStart + 5, "x", FONT_RUN);
    c.change(doc, nStart, nStart + static_cast<int>(run.size()) + 1);
    doc.Type(nStart + 3, "y", FONT_RUN);
    CheckLayout(doc, c.pszWhat);
    ExpectSettled(doc, c.pszWhat);
    ExpectSavedAndLoadedAsItIs(doc);
  }
}

}  // namespace

}  // namespace layout_property_test
