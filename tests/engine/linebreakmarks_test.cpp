// Line breaks by the rules of Chinese typesetting: a closing mark (，。、” …) never begins a line
// and takes the character before it down with it, an opening mark (“（ …) never ends one, the
// blank after a closing quote stays on its line, a superscript stays with its base, while a
// row of pinyin labels still breaks between the labels; a spread line opens no gap inside what
// is kept together. Each document is laid out, checked against a whole layout and the model's
// rules, and saved and opened again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/inserttables.h"
#include "engine/pelmora.h"
#include "model/objecttypeid.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace linebreakmarks_test {

namespace {

using namespace painttest;

// A text written with markers, read character by character (a GBK pair is never taken for a
// marker): '|' where the narrowed line ends, '^' where the next line must start, '{' and '}'
// two positions between which no spread gap may open; '*' a superscript, '<' an attached left
// script, '%' a fraction and '~' a pinyin label, each inserted there as an object.
struct CMarked {
  std::string text;
  int nBandEnd = -1;
  int nNextStart = -1;
  int nFrom = -1;
  int nTo = -1;
  std::vector<std::pair<int, LONG>> objects;  // positions in the final text, ascending
};

CMarked Parse(const std::string& s) {
  CMarked m;
  int nPos = 0;  // position in the text with the objects in it
  for (size_t i = 0; i < s.size(); ++i) {
    const BYTE b = static_cast<BYTE>(s[i]);
    if (b >= 0x81 && i + 1 < s.size()) {
      m.text += s.substr(i, 2);
      ++i;
      nPos += 2;
      continue;
    }
    switch (s[i]) {
      case '|': m.nBandEnd = nPos; break;
      case '^': m.nNextStart = nPos; break;
      case '{': m.nFrom = nPos; break;
      case '}': m.nTo = nPos; break;
      case '*': m.objects.emplace_back(nPos++, ObjectTypeId::Formula_Label0_RightUp); break;
      case '<': m.objects.emplace_back(nPos++, ObjectTypeId::Formula_Label0_LeftUp); break;
      case '%': m.objects.emplace_back(nPos++, ObjectTypeId::Formula_Fenshi); break;
      case '~': m.objects.emplace_back(nPos++, ObjectTypeId::Formula_Label_Up_Pinyin); break;
      default: m.text += s[i]; ++nPos;
    }
  }
  return m;
}

// A justified one-paragraph document of the text with its objects inserted, laid out whole.
std::unique_ptr<CPelmora> Build(const CMarked& m) {
  auto doc = MakeDocument(nullptr, 800, 600, {{m.text, FONT_SONG}});
  for (const auto& [nPos, nType] : m.objects) {
    doc->SetCurrentArea(doc.get());
    doc->m_nCaret = nPos;
    EXPECT_TRUE(BeginInsertObject(doc.get(), nType, LAYOUT_INLINE)) << nType;
  }
  doc->SetCurrentArea(doc.get());
  doc->m_nCaret = 0;
  doc->LayoutLines(-1000000, 0);
  return doc;
}

// Narrows the paragraph (its right indent) so that its lines are nWidthPx wide, and lays it
// out whole again.
void NarrowTo(CPelmora& doc, int nWidthPx) {
  CRect rc;
  doc.GetLineRect(0, rc);
  const int nWidth = doc.PixelsToHimetric(nWidthPx);
  ASSERT_EQ(nWidthPx, doc.HimetricToPixels(nWidth));
  CParaDescr* pPara = doc.GetParaDescr(0);
  ASSERT_NE(nullptr, pPara);
  pPara->m_nRightIndent = static_cast<SHORT>(pPara->m_nRightIndent + rc.Width() - nWidth);
  doc.LayoutLines(-1000000, 0);
}

int WidthPx(CPelmora& doc, int nStart, int nEnd) {
  CSize size;
  doc.MeasureRange(size, nStart, nEnd - nStart, nullptr, nullptr, FALSE);
  return size.cx;
}

void ExpectSoundAndReopened(CPelmora& doc, const char* pszName) {
  EXPECT_MODEL_VALID(doc);
  EXPECT_LAID_OUT_AS_WHOLE(doc);
  enginetest::ExpectReopensIdentical(doc, pszName);
}

struct BreakCase {
  const char* name;
  const char* text;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// The line is narrowed to hold exactly the text up to '|': the break a line may not take falls
// there, and the next line must start at '^'.
const BreakCase kBreakCases[] = {
    {"comma", "排版系统中文^字|，后面还有一些文字。"},
    {"full_stop", "排版系统中文^字|。后面还有一些文字。"},
    {"enumeration_comma", "排版系统中文^字|、后面还有一些文字。"},
    {"latin_comma", "排版系统中文^字|,后面还有一些文字。"},
    {"closing_quote", "排版系统“引^号|”后面还有一些文字。"},
    {"closing_quote_after_full_stop", "排版系统“引^号|。”后面还有一些文字。"},
    {"opening_quote", "排版系统中文^“|引号”后面还有一些文字。"},
    {"opening_bracket", "排版系统中文^（|括号）后面还有一些文字。"},
    {"blank_after_closing_quote", "排版系统“引^号”| after the quote 后面还有一些文字。"},
    {"superscript", "排版系统中文^kg/m|*后面还有一些文字。"},
    {"superscript_on_a_character", "排版系统中^文|*后面还有一些文字。"},
    {"superscript_on_a_fraction", "排版系统中文 ^%|*后面还有一些文字。"},
    {"left_script", "排版系统中文 ^<|C后面还有一些文字。"},
    // Other objects keep units of their own: a row of labels breaks between them.
    {"pinyin_labels", "排版系统中文~|^~~~~~~~~~~~~~~~~~~~"},
};

class LineBreakMarksTest : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakMarksTest, TheNextLineStartsWhereTheRulesAllow) {
  const CMarked m = Parse(GetParam().text);
  ASSERT_GE(m.nBandEnd, 0);
  ASSERT_GE(m.nNextStart, 0);
  auto doc = Build(m);
  const int nFits = WidthPx(*doc, 0, m.nBandEnd);
  ASSERT_LT(nFits, WidthPx(*doc, 0, m.nBandEnd + (doc->IsLeadByteAt(m.nBandEnd) ? 2 : 1)));
  NarrowTo(*doc, nFits);
  ASSERT_GE(doc->GetLineCount(), 2);
  EXPECT_EQ(m.nNextStart, doc->GetLineStart(1)) << "the first line ends at " << doc->GetLineEnd(0);
  ExpectSoundAndReopened(*doc, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineBreakMarksTest, testing::ValuesIn(kBreakCases),
                         [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// The first line holds the text up to the long word, which goes down, and is spread over the
// rest of its width: no gap may open between '{' and '}', while one opens after '}'.
const BreakCase kGapCases[] = {
    {"opening_quote_and_its_word", "甲{“}引号”乙丙 "},
    {"word_and_closing_quote", "甲“引{号}”乙丙 "},
    {"character_and_comma", "甲乙{丙}，丁戊 "},
    {"base_and_superscript", "甲乙 {kg/m}*丁戊 "},
};

class SpreadGapTest : public testing::TestWithParam<BreakCase> {};

TEST_P(SpreadGapTest, NoGapOpensInsideAUnitKeptTogether) {
  const CMarked m = Parse(std::string(GetParam().text) + "Typesettingsystemsforteachersandexampapers end");
  ASSERT_GE(m.nFrom, 0);
  ASSERT_GT(m.nTo, m.nFrom);
  auto doc = Build(m);
  const int nWordStart = static_cast<int>(doc->m_strText.str().find("Typesetting"));
  NarrowTo(*doc, WidthPx(*doc, 0, nWordStart) + 60);
  ASSERT_EQ(nWordStart, doc->GetLineStart(1)) << "the long word goes down";
  int nLine = -1;
  CPoint from, to, after;
  doc->PositionToPoint(from, m.nFrom, &nLine, FALSE);
  ASSERT_EQ(0, nLine);
  doc->PositionToPoint(to, m.nTo, nullptr, FALSE);
  const int nAfter = m.nTo + (doc->IsLeadByteAt(m.nTo) ? 2 : 1);
  doc->PositionToPoint(after, nAfter, nullptr, FALSE);
  const int nWidth = doc->PixelsToHimetric(WidthPx(*doc, m.nFrom, m.nTo));
  const int nOnePixel = doc->PixelsToHimetric(1);
  EXPECT_LE(std::abs(to.x - from.x - nWidth), nOnePixel) << "a gap opened inside the unit";
  const int nNextWidth = doc->PixelsToHimetric(WidthPx(*doc, m.nTo, nAfter));
  EXPECT_GT(after.x - to.x - nNextWidth, 2 * nOnePixel) << "the line is spread";
  ExpectSoundAndReopened(*doc, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpreadGapTest, testing::ValuesIn(kGapCases),
                         [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace linebreakmarks_test
