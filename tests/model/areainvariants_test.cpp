// The model's rule check: a sound laid-out document passes, and each kind of damage is
// named in the first broken rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/areainvariants.h"
#include "model/chararea.h"
#include "tests/support/model/layout_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace areainvariants_test {

namespace {

using layout_testing::CBox;
using layout_testing::CTestDoc;

// A box that owns one one-line area, as a formula template owns its slots.
class CAreaBox : public CBox {
 public:
  // The slot's text is three bytes long, so it gets exactly three attribute words. RemoveAll comes
  // first so that no earlier word adds to that count. The "slot damaged" case relies on it: one
  // more word makes 4 for 3.
  CAreaBox() : CBox(1500, 500), m_slot(this) {
    m_slot.InitAfterInsert(nullptr);
    m_slot.m_strText = "pq\r";
    m_slot.m_arrAttr.RemoveAll();
    for (int i = 0; i < 3; ++i) m_slot.m_arrAttr.Add(0);
  }
  BOOL HasChildAreas() const override { return TRUE; }
  // Index 0 is the only slot, and any other index gives null. The cast is needed because this
  // const method hands out a non-const pointer to its own member.
  CPaibanArea* GetChildArea(int nIndex) const override {
    return nIndex == 0 ? const_cast<CCharPaibanArea*>(&m_slot) : nullptr;
  }
  CCharPaibanArea m_slot;
};

// Two paragraphs of Chinese and Latin text, an inline box with an area, a wrapped box, two
// columns in a second section, laid out.
class AreaInvariantsTest : public ::testing::Test {
 protected:
  // The text is 21 bytes: 0 and 1 hold the first character, 2 and 3 "ab", 4 the placeholder and 5
  // the first paragraph mark. The damage cases name these offsets, so changing the text means
  // changing them too. The literal is split after \xD0 because the hex escape would otherwise take
  // "ab" as further digits.
  void SetUp() override {
    // "中ab" + placeholder + "\r" + "第二段 text\r" + "三\r"
    doc.SetText("\xD6\xD0" "ab \r\xB5\xDA\xB6\xFE\xB6\xCE text\r\xC8\xFD\r");
    pInline = new CAreaBox();
    pInline->m_pParent = &doc;
    doc.m_arrObjects.Add(pInline);
    // Byte 4 becomes a placeholder: its word is ATTR_OBJECT plus the box's index in m_arrObjects,
    // here 0.
    doc.m_arrAttr[4] = ATTR_OBJECT + 0;
    pWrapped = new CBox(2000, 2000, 0x10);
    pWrapped->m_pParent = &doc;
    // The wrapped box is listed and its wrap blocks are updated before LayoutLines runs, so the
    // lines are laid out with the blocks in place.
    doc.AddFloatingObject(pWrapped);
    doc.UpdateAroundBlocks(pWrapped, 0);
    doc.LayoutLines(-1000000, 0);
    // The caret stands after both bytes of the first character. Position 1 would split it, which
    // is what one of the cases does.
    doc.m_nCaret = 1 + 1;
  }

  CTestDoc doc;
  CAreaBox* pInline = nullptr;
  CBox* pWrapped = nullptr;
};

TEST_F(AreaInvariantsTest, ALaidOutDocumentKeepsEveryRule) {
  EXPECT_MODEL_VALID(doc);
  // The text starts out non-empty so that the check has to clear it on success, not merely leave
  // it alone.
  CString strWhy = "untouched";
  EXPECT_TRUE(CheckAreaInvariants(doc, &strWhy));
  EXPECT_EQ(strWhy.str(), "");
}

TEST_F(AreaInvariantsTest, EachDamageIsNamed) {
  struct Case {
    const char* pszDamage;
    std::function<void(CTestDoc&, CAreaBox*, CBox*)> damage;
    const char* pszExpected;
  };
  // Each expected text is only a part of the message. The offsets follow from the fixture's bytes:
  // a trail mark at 3 follows 'a' (0x61) at 2, while one at 2 follows the genuine trail mark at 1.
  // With ATTR_OBJECT at 3 as well, the scan meets object 0 there first, so the placeholder at 4 is
  // the one reported as second.
  const Case cases[] = {
      {"last byte", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_strText.SetAt(d.m_strText.GetLength() - 1, 'x'); },
       "does not end with a paragraph mark"},
      {"word dropped", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrAttr.RemoveAt(0); }, "attribute words for"},
      {"NUL", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_strText.SetAt(2, '\0'); }, "NUL byte at 2"},
      {"caret inside a character", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_nCaret = 1; },
       "caret 1 between the two bytes"},
      {"trail mark on ASCII", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrAttr[3] = ATTR_TRAIL_BYTE; },
       "trail mark at 3 follows byte 0x61"},
      {"trail mark after trail mark", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrAttr[2] = ATTR_TRAIL_BYTE; },
       "trail mark at 2 follows another trail mark"},
      {"font index", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrAttr[2] = 7; }, "font index 7 at 2"},
      {"placeholder past the list", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrAttr[3] = ATTR_OBJECT + 1; },
       "placeholder at 3 names object 1 of 1"},
      {"second placeholder", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrAttr[3] = ATTR_OBJECT; },
       "object 0 has a second placeholder at 4"},
      {"placeholder gone", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrAttr[4] = 0; },
       "object 0 has no placeholder"},
      {"caret past the text", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_nCaret = d.m_strText.GetLength(); },
       "caret"},
      {"wrong parent", [](CTestDoc&, CAreaBox* p, CBox*) { p->m_pParent = &p->m_slot; },
       "inline object 0 has another parent"},
      {"wrong list", [](CTestDoc&, CAreaBox*, CBox* p) { p->m_nMode = 64; }, "belongs in the front list"},
      {"slot damaged", [](CTestDoc&, CAreaBox* p, CBox*) { p->m_slot.m_arrAttr.Add(0); },
       "inline object 0 > area 0: 4 attribute words for 3"},
      {"line ends past the text", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrLineEnd[d.GetLineCount() - 1] += 1; },
       "past the text"},
      {"line over a paragraph mark", [](CTestDoc& d, CAreaBox*, CBox*) {
         d.m_arrLineEnd.RemoveAt(0);
         d.m_arrLineTop.RemoveAt(0);
         d.m_arrLineHeight.RemoveAt(0);
         d.m_arrLineAscent.RemoveAt(0);
       },
       "line 0 runs on past the paragraph mark"},
      {"line table short", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrLineAscent.RemoveAt(0); },
       "line tables of different lengths"},
      {"line above the one before", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrLineTop[1] = d.m_arrLineTop[0] - 1; },
       "line 1 (top"},
      {"run inside a paragraph", [](CTestDoc& d, CAreaBox*, CBox*) {
         // Offset 2 lies inside the first paragraph, whose mark is at 5, so a valid run end there
         // would be 6. The format word is inserted too, to keep both run arrays equally long.
         d.m_arrRunEnd.InsertAt(0, 2);
         d.m_arrRunFormat.InsertAt(0, (WORD)0);
       },
       "run 0 ends at 2, not just after a paragraph mark"},
      {"format word names no style", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrRunFormat[1] = 9; },
       "run 1 has format word 9: no paragraph style 9 of 4"},
      {"heading level out of range", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrRunFormat[0] = 60000 + 40; },
       "heading level 40"},
      {"wrap segment words", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrWrapSegment.Add(0); },
       "wrap segment words for"},
      {"wrap block names a lost object", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrWrapObjects.RemoveAll(); },
       "which the wrap list lacks"},
      {"page ends short", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrPageEnd[d.GetPageCount() - 1] -= 1; },
       "the pages end at line"},
      {"slide settings", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrSlideInfo.RemoveAll(); },
       "slide settings for"},
      {"section past the lines", [](CTestDoc& d, CAreaBox*, CBox*) {
         d.m_arrSectionEnd.InsertAt(0, d.GetLineCount());
         d.m_arrSectionLayout.InsertAt(0, (CColumnAreaInfo*)nullptr);
       },
       "section 0 ends at line"},
      {"column word", [](CTestDoc& d, CAreaBox*, CBox*) { d.m_arrLineColumn[0] = 1; },
       "line 0 stands in column 1 of a section of 1 columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszDamage);
    // The damage is done to the fixture's own document, and the copies below serve to undo it. A
    // new case that changes some other member needs a save and a restore for it here.
    CTestDoc& d = doc;
    // Each case damages a fresh copy of the fixture's state and puts it back.
    const CString strText = d.m_strText;
    CGapWordArray attr;
    attr.Copy(d.m_arrAttr);
    CLineTable ends, tops, heights, ascents, runEnds, pageEnds, sectionEnds;
    ends.Copy(d.m_arrLineEnd);
    tops.Copy(d.m_arrLineTop);
    heights.Copy(d.m_arrLineHeight);
    ascents.Copy(d.m_arrLineAscent);
    runEnds.Copy(d.m_arrRunEnd);
    pageEnds.Copy(d.m_arrPageEnd);
    sectionEnds.Copy(d.m_arrSectionEnd);
    CWordArray runWords;
    CGapWordArray wrapWords, columns;
    runWords.Copy(d.m_arrRunFormat);
    wrapWords.Copy(d.m_arrWrapSegment);
    columns.Copy(d.m_arrLineColumn);
    // This array holds plain pointers, so emptying it in a case does not destroy the boxes, and
    // copying the pointers back is enough.
    CObArray wrapObjects;
    wrapObjects.Copy(d.m_arrWrapObjects);
    const auto slides = d.m_arrSlideInfo.GetSize();
    const LONG nCaret = d.m_nCaret;

    // A leftover from the previous case stops the test here, before it could be blamed on this
    // one.
    ASSERT_MODEL_VALID(d);
    c.damage(d, pInline, pWrapped);
    CString strWhy;
    // These two checks do not end the test on failure, so the restore below still runs and the
    // remaining cases start from a sound document.
    EXPECT_FALSE(CheckAreaInvariants(d, &strWhy));
    EXPECT_NE(strWhy.str().find(c.pszExpected), std::string::npos) << strWhy.str();

    d.m_strText = strText;
    d.m_arrAttr.Copy(attr);
    d.m_arrLineEnd.Copy(ends);
    d.m_arrLineTop.Copy(tops);
    d.m_arrLineHeight.Copy(heights);
    d.m_arrLineAscent.Copy(ascents);
    d.m_arrRunEnd.Copy(runEnds);
    d.m_arrPageEnd.Copy(pageEnds);
    d.m_arrSectionEnd.Copy(sectionEnds);
    d.m_arrSectionLayout.SetSize(sectionEnds.GetSize());
    d.m_arrRunFormat.Copy(runWords);
    d.m_arrWrapSegment.Copy(wrapWords);
    d.m_arrLineColumn.Copy(columns);
    d.m_arrWrapObjects.Copy(wrapObjects);
    // Only the number of slide settings was saved. Missing entries are refilled with default ones,
    // which satisfies the count rule.
    tagSlidePageInfo info;
    while (d.m_arrSlideInfo.GetSize() < slides) d.m_arrSlideInfo.Add(info);
    d.m_nCaret = nCaret;
    // These members have no saved copy; they are set back to the values the fixture and CAreaBox
    // gave them.
    pInline->m_pParent = &d;
    pInline->m_slot.m_arrAttr.SetSize(3);
    pWrapped->m_nMode = 0x10;
  }
  EXPECT_MODEL_VALID(doc);
}

}  // namespace

}  // namespace areainvariants_test
