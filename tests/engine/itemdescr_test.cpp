// Numbering styles and numbering templates: every style with its range ends and the values
// just outside (decimal), templates with literal percent signs, multi-level labels with parts
// counted back, and damaged templates from documents.
#include "engine/itemdescr.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/tolvex.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/seedcorpus.h"
#include "engine/docfile.h"
#include "model/chunk.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "model/paraarea.h"

namespace itemdescr_test {

namespace {

// One row of the style table. The style is a plain int, so a row can hold codes that no style has,
// such as 17, -1 and 1000, where the number is expected back in decimal.
struct StyleCase {
  int nStyle;
  int n;
  const char* pszText;
};

// Narrow literals are GBK, as the labels are.
const StyleCase kStyleCases[] = {
    {0, 0, "0"}, {0, -5, "-5"}, {0, 123456789, "123456789"},
    {1, 1, "I"}, {1, 4, "IV"}, {1, 9, "IX"}, {1, 14, "XIV"}, {1, 40, "XL"}, {1, 90, "XC"}, {1, 400, "CD"},
    {1, 944, "CMXLIV"}, {1, 3999, "MMMCMXCIX"}, {1, 10000, "MMMMMMMMMM"}, {1, 10001, "10001"}, {1, 0, "0"},
    {1, -3, "-3"}, {2, 3999, "mmmcmxcix"}, {2, 1, "i"}, {2, 0, "0"},
    {3, 1, "A"}, {3, 26, "Z"}, {3, 27, "AA"}, {3, 52, "ZZ"}, {3, 53, "AAA"},
    {3, 780, "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}, {3, 781, "781"}, {3, 0, "0"}, {4, 28, "bb"}, {4, -1, "-1"},
    {5, 0, "零"}, {5, 10, "十"}, {5, 15, "十五"}, {5, 20, "二十"}, {5, 105, "一百零五"}, {5, 110, "一百一十"},
    {5, 115, "一百一十五"}, {5, 1000, "一千"}, {5, 1005, "一千零五"}, {5, 1015, "一千零十五"},
    {5, 1100, "一千一百"}, {5, 9999, "九千九百九十九"}, {5, 10000, "一万"}, {5, 10005, "一万零五"},
    {5, 10010, "一万零十"}, {5, 11000, "一万一千"}, {5, 100000, "十万"}, {5, 150000, "十五万"},
    {5, 99999999, "九千九百九十九万九千九百九十九"}, {5, 100000000, "100000000"}, {5, -1, "-1"},
    {6, 123456, "拾贰万叁仟肆佰伍拾陆"}, {6, 0, "零"}, {6, 115, "壹佰壹拾伍"}, {6, 10203, "壹万零贰佰零叁"},
    {7, 1, "甲"}, {7, 10, "癸"}, {7, 11, "11"}, {7, 13, "13"}, {7, 0, "0"},
    {8, 1, "子"}, {8, 12, "亥"}, {8, 13, "13"},
    {9, 1, "①"}, {9, 10, "⑩"}, {9, 11, "11"}, {9, 0, "0"},
    {10, 1, "⑴"}, {10, 20, "⒇"}, {10, 21, "21"},
    {11, 1, "⒈"}, {11, 20, "⒛"}, {11, 21, "21"},
    {12, 0, "0th"}, {12, 1, "1st"}, {12, 2, "2nd"}, {12, 3, "3rd"}, {12, 4, "4th"}, {12, 11, "11th"},
    {12, 12, "12th"}, {12, 13, "13th"}, {12, 21, "21st"}, {12, 112, "112th"}, {12, 122, "122nd"}, {12, -1, "-1"},
    {13, 0, "Zero"}, {13, 1, "One"}, {13, 19, "Nineteen"}, {13, 20, "Twenty"}, {13, 21, "Twenty-one"},
    {13, 100, "One hundred"}, {13, 321, "Three hundred twenty-one"}, {13, 1000, "One thousand"},
    {13, 1005, "One thousand five"}, {13, 21040, "Twenty-one thousand forty"},
    {13, 999999, "Nine hundred ninety-nine thousand nine hundred ninety-nine"}, {13, 1000000, "1000000"},
    {13, -2, "-2"},
    {14, 0, "Zeroth"}, {14, 1, "First"}, {14, 12, "Twelfth"}, {14, 20, "Twentieth"}, {14, 21, "Twenty-first"},
    {14, 100, "One hundredth"}, {14, 342, "Three hundred forty-second"}, {14, 2000, "Two thousandth"},
    {14, 2003, "Two thousand third"}, {14, 1000000, "1000000"},
    {15, 0, "00"}, {15, 7, "07"}, {15, 123, "123"}, {15, -1, "-1"},
    {16, 7, "007"}, {16, 1234, "1234"},
    {17, 5, "5"}, {-1, 5, "5"}, {1000, 42, "42"},
};

// EXPECT_EQ and not ASSERT_EQ, so one wrong row does not hide the rows after it, and the message
// names style and number. In the letter styles the letter repeats once more every 26 numbers: 53
// is 2 * 26 + 1 and gives AAA, 780 is 30 * 26 and gives thirty Z, and 781 falls back to decimal.
TEST(NumberStyleTest, EveryStyle) {
  for (const StyleCase& c : kStyleCases)
    EXPECT_EQ(FormatNumberByStyle(c.nStyle, c.n).str(), std::string(c.pszText)) << "style " << c.nStyle << " n " << c.n;
}

// One sign is two GBK bytes, and the second byte depends on the number. The casts are needed
// because a plain char may be signed, and 0xA2 would then compare as a negative number.
TEST(NumberStyleTest, EnclosedNumbersAreGbkPairs) {
  const std::string s = FormatNumberByStyle(NUMBER_STYLE_PARENTHESIZED, 3).str();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ((unsigned char)s[0], 0xA2);
  EXPECT_EQ((unsigned char)s[1], 0xC7);
  EXPECT_EQ((unsigned char)FormatNumberByStyle(NUMBER_STYLE_FULL_STOP, 20).str()[1], 0xB1 + 19);
}

// The helpers drop the high digits of a number that is too large, where FormatNumberByStyle falls
// back to decimal, so a caller that wants the whole number has to check the range first.
TEST(NumberStyleTest, WordHelpers) {
  EXPECT_EQ(FormatChineseNumber(0, FALSE).str(), "");
  // Only the last four digits count: 12345 is reduced to 2345 before the words are built.
  EXPECT_EQ(FormatChineseNumber(12345, FALSE).str(), std::string("二千三百四十五"));
  EXPECT_EQ(FormatEnglishCardinal(15, FALSE).str(), "fifteen");
  EXPECT_EQ(FormatEnglishOrdinal(300, TRUE).str(), "Three hundredth");
  EXPECT_EQ(FormatEnglishOrdinal(90, FALSE).str(), "ninetieth");
  // The sign is dropped after the reduction, so the most negative int has words too.
  EXPECT_EQ(FormatEnglishCardinal(INT_MIN, FALSE).str(), "six hundred forty-eight");
  EXPECT_EQ(FormatEnglishOrdinal(INT_MIN, FALSE).str(), "six hundred forty-eighth");
  EXPECT_EQ(FormatChineseNumber(INT_MIN, FALSE).str(), std::string("三千六百四十八"));
  EXPECT_EQ(FormatNumberByStyle(NUMBER_STYLE_CHINESE, INT_MIN).str(), "-2147483648");
}

// Sets the kind as well as the text, because a fresh item is a symbol and the template functions
// refuse to parse symbols. The other fields keep the constructor's values.
CItemDescr NumberItem(const char* pszText) {
  CItemDescr item;
  item.m_nKind = ITEM_KIND_NUMBER;
  item.m_strText = pszText;
  return item;
}

TEST(ItemTemplateTest, PercentInPrefixAndSuffixSurvives) {
  // Built as the dialogs build it: every "%" of prefix and suffix doubled.
  CString strTemplate;
  // Gives 50%%(%5%)%%#. Each %% in the format writes one percent sign beside the style code, and
  // the arguments are copied as they stand, so their doubled signs stay doubled for the parser to
  // fold.
  strTemplate.Format("%s%%%d%%%s", "50%%(", NUMBER_STYLE_CHINESE, ")%%#");
  CItemDescr item = NumberItem("");
  item.m_strText = strTemplate + "x%0.0%";
  CString strPrefix, strSuffix, strRest;
  EXPECT_EQ(item.ParseNumberTemplate(item.m_strText, strPrefix, strSuffix), NUMBER_STYLE_CHINESE);
  EXPECT_EQ(strPrefix.str(), "50%(");
  EXPECT_EQ(strSuffix.str(), ")%");
  EXPECT_EQ(item.FormatItemText(3).str(), std::string("50%(三)%"));
  // Own level 1 asking for level 1 means the own part. The rest starts with the # that ends this
  // part, not behind it.
  EXPECT_EQ(item.ParseLevelPart(1, 1, strPrefix, strSuffix, strRest), NUMBER_STYLE_CHINESE);
  EXPECT_EQ(strRest.str(), "#x%0.0%");
}

// An item that is not a number leaves the outputs alone, so prefix and suffix keep what the caller
// had in them. ParseNumberTemplate returns 0, which is also the code of the decimal style, so the
// result alone does not tell a refusal from a decimal template.
TEST(ItemTemplateTest, OtherKindsParseNothing) {
  CItemDescr item;  // a symbol
  CString strPrefix = "keep", strSuffix = "this", strRest;
  EXPECT_EQ(item.ParseNumberTemplate(CString("a%3%b"), strPrefix, strSuffix), 0);
  EXPECT_EQ(strPrefix.str(), "keep");
  EXPECT_EQ(strSuffix.str(), "this");
  EXPECT_EQ(item.ParseLevelPart(2, 0, strPrefix, strSuffix, strRest), -1);
  EXPECT_EQ(item.FormatNumber(NUMBER_STYLE_ROMAN_UPPER, 3).str(), "");
}

TEST(ItemTemplateTest, GetItemText) {
  CItemDescr symbol;
  EXPECT_EQ(symbol.GetItemText().str(), std::string("※"));
  CItemDescr number = NumberItem("第%5%章#%0.0%.");
  // The start number is the one shown: 3 in style 5 gives 三, and the part behind # is left out.
  number.m_nStart = 3;
  EXPECT_EQ(number.GetItemText().str(), std::string("第三章"));
  CItemDescr unused = NumberItem("%0%.");
  unused.m_nKind = ITEM_KIND_UNUSED;
  EXPECT_EQ(unused.GetItemText().str(), "");
}

TEST(ItemTemplateTest, MultiLevelShowsEarlierLevelsFirst) {
  const int numbers[ENGINE_LEVEL_COUNT] = {1, 2, 3};
  // Own part first in the stored text; parts by absolute level and counted back.
  const CItemDescr absolute = NumberItem("%0%#%0.0%.#%0.1%.");
  // The own level is 2 and its number 3. The parts for levels 0 and 1 give 1. and 2. and go in
  // front of the own part, though they are stored behind it.
  EXPECT_EQ(absolute.FormatMultiLevelText(3, 2, numbers).str(), "1.2.3");
  // A negative level counts back from the own level: at level 2, -2 is level 0 and gives I-, -1 is
  // level 1 and gives 二, and the own part gives (C).
  const CItemDescr relative = NumberItem("(%3%)#%1.-2%-#%5.-1%");
  EXPECT_EQ(relative.FormatMultiLevelText(3, 2, numbers).str(), std::string("I-二(C)"));
  // Without a level only the own part shows.
  EXPECT_EQ(absolute.FormatMultiLevelText(3, -1, numbers).str(), "3");
  CString strPrefix, strSuffix, strRest;
  EXPECT_EQ(relative.ParseLevelPart(2, 1, strPrefix, strSuffix, strRest), NUMBER_STYLE_CHINESE);
  EXPECT_EQ(strRest.str(), "");
  EXPECT_EQ(relative.ParseLevelPart(2, 0, strPrefix, strSuffix, strRest), NUMBER_STYLE_ROMAN_UPPER);
  EXPECT_EQ(strSuffix.str(), "-");
  EXPECT_EQ(strRest.str(), "#%5.-1%");
  EXPECT_EQ(relative.ParseLevelPart(2, 5, strPrefix, strSuffix, strRest), -1);
}

// In each row the own number is 4 and levels 0 and 1 count 7 and 8; the template and the own level
// vary. A part's level picks a count, so a level outside the array has to be dropped before the
// count is read.
TEST(ItemTemplateTest, DamagedTemplatesStayInsideTheLevels) {
  const int numbers[ENGINE_LEVEL_COUNT] = {7, 8};
  struct Case {
    const char* pszTemplate;
    int nOwn;
    const char* pszLabel;
  };
  // The third row traced: %77.0%: names level 0 and gives 7 with a colon, then the own part %99%
  // gives 4. An own part with no field, as in the fourth row, shows its text without a number,
  // while the lone % of the fifth still shows 4.
  const Case cases[] = {
      {"%0%#%0.32%.#%0.-9%.#%0.1%/", 3, "8/4"},       // levels 32 and -6 are left out
      {"%0%#%0.99999999999%#%0.-99999999999%", 0, "4"},  // huge numbers do not overflow
      {"%99%#%77.0%:", 1, "7:4"},                       // unknown styles are decimal
      {"no field#%0%#", 1, "no field"},                 // parts without a level are left out
      {"%", 0, "4"},                                   // a field that never closes
      {"##%%#%", 5, ""},                                 // an empty own part
  };
  for (const Case& c : cases) {
    const CItemDescr item = NumberItem(c.pszTemplate);
    EXPECT_EQ(item.FormatMultiLevelText(4, c.nOwn, numbers).str(), c.pszLabel) << c.pszTemplate;
  }
}

// IsEqual does the checking, so a field is covered only if it is compared there and set here to
// something other than the constructor's value. A field added to the item needs a line in this
// list.
TEST(ItemTemplateTest, CopyFromCopiesEveryField) {
  CItemDescr a = NumberItem("%1%");
  a.m_nStart = 7;
  a.m_nAlign = 3;
  a.m_nHangIndent = 0;
  a.m_nLabelLength = 410;
  a.m_nTextIndent = 20;
  a.m_nFont = 2;
  a.m_nPara = 5;
  a.m_nInstance = 9;
  CItemDescr b;
  b.CopyFrom(a);
  EXPECT_TRUE(b.IsEqual(a));
}

// The document's headings: each label in its level's style, earlier levels first.
TEST(ItemTemplateTest, EngineLabelsShowStylesAndEarlierLevels) {
  using namespace painttest;
  auto p = MakeDocument(nullptr, 800, 600, {{"A\r", FONT_SONG}, {"B\r", FONT_SONG}, {"C\r", FONT_SONG}, {"D\r", FONT_SONG}},
                        {{0, PARA_FORMAT_HEADING_BASE}, {1, PARA_FORMAT_HEADING_BASE + 1},
                         {2, PARA_FORMAT_HEADING_BASE + 2}, {3, PARA_FORMAT_HEADING_BASE + 2}});
  p->GetStyles().LevelItems()[0] = NumberItem("第%5%章");
  p->GetStyles().LevelItems()[1] = NumberItem("%0%#%5.0%.");
  p->GetStyles().LevelItems()[2] = NumberItem("(%3%)#%5.-2%.#%0.-1%.");
  p->GetStyles().LevelItems()[2].m_nAlign = 2;  // nothing after the label
  p->RecalcLayout();
  const char* const expected[] = {"第一章　", "一.1　", "一.1.(A)", "一.1.(B)"};
  for (int i = 0; i < 4; ++i) {
    CString strLabel;
    int nOffset = 0;
    CSize size;
    // Each paragraph is two bytes, a letter and its mark, so paragraph i starts at position 2 * i.
    const int nLine = p->LineFromPosition(2 * i);
    ASSERT_TRUE(p->BuildNumberingLabel(nLine, strLabel, nOffset, size)) << i;
    EXPECT_EQ(strLabel.str(), std::string(expected[i])) << i;
  }
  // A document that begins at level 1: level 0 has not begun and counts 0.
  p->m_arrRunFormat.SetAt(0, PARA_FORMAT_HEADING_BASE + 1);
  p->RecalcLayout();
  CString strLabel;
  int nOffset = 0;
  CSize size;
  ASSERT_TRUE(p->BuildNumberingLabel(0, strLabel, nOffset, size));
  EXPECT_EQ(strLabel.str(), std::string("零.1　"));
}


// ---- The stored record and the comparisons ----

std::vector<BYTE> WriteRecord(const CItemDescr& item) {
  CMemFile f;
  item.Write(&f);
  std::vector<BYTE> bytes((size_t)f.GetLength());
  // Write leaves the position at the end of the memory file; without this the read would return
  // nothing.
  f.SeekToBegin();
  if (!bytes.empty()) f.Read(bytes.data(), (UINT)bytes.size());
  return bytes;
}

// The record read back from the bytes; FALSE when the reader refuses them.
BOOL ReadRecord(const std::vector<BYTE>& bytes, CItemDescr& item) {
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  f.SeekToBegin();
  // Read reports damage by throwing a CFileException pointer, which the handler has to free with
  // Delete. An exception of another type is not caught here and fails the test.
  try {
    item.Read(&f);
  } catch (CFileException* e) {
    e->Delete();
    return FALSE;
  }
  return f.GetPosition() == f.GetLength();
}

CItemDescr AllFieldsSet(const char* pszText) {
  CItemDescr item;
  item.m_nKind = ITEM_KIND_NUMBER;
  item.m_strText = pszText;
  item.m_nStart = 32000;
  item.m_nAlign = 7;
  item.m_nHangIndent = 0;
  item.m_nLabelLength = 1235;
  item.m_nTextIndent = 420;
  item.m_nFont = 3;
  item.m_nPara = 2;
  item.m_nInstance = 9;
  return item;
}

TEST(ItemRecordTest, RecordsWithAnEmptyAShortAndTheLongestTextReadBackEqual) {
  // The length byte holds the text size plus one, so 254 characters give 255, the most a byte can
  // hold.
  const std::string longest(254, 'x');
  for (const std::string& text : {std::string(), std::string("%0%."), longest}) {
    const CItemDescr item = AllFieldsSet(text.c_str());
    const std::vector<BYTE> bytes = WriteRecord(item);
    testsupport::KeepFuzzSeed("fuzz_item_record_seeds", "record-" + std::to_string(text.size()), bytes);
    // kind, the text with its length byte, 14 bytes of numbers and the end tag.
    EXPECT_EQ(1 + (text.empty() ? 1 : text.size() + 2) + 14 + 2, bytes.size()) << text.size();
    EXPECT_EQ(text.empty() ? 0 : text.size() + 1, bytes[1]) << "the length byte";
    CItemDescr back;
    // The flag is global, so it is cleared before each read; otherwise a value from an earlier
    // test would fail the check below.
    g_bUnknownContent = 0;
    ASSERT_TRUE(ReadRecord(bytes, back)) << text.size();
    EXPECT_TRUE(back.IsEqual(item)) << text.size();
    EXPECT_EQ(0, g_bUnknownContent);
  }
}

TEST(ItemRecordTest, AnUnknownChunkBeforeTheEndTagIsSkippedAndReported) {
  const CItemDescr item = AllFieldsSet("※");
  std::vector<BYTE> bytes = WriteRecord(item);
  // Tag 5 as a two-byte word, the length 2 as a four-byte value, both low byte first, then two
  // bytes of content.
  const std::vector<BYTE> chunk = {5, 0, 2, 0, 0, 0, 'a', 'b'};
  // The end tag is the last two bytes, so this puts the chunk where the reader still expects
  // chunks.
  bytes.insert(bytes.end() - 2, chunk.begin(), chunk.end());
  CItemDescr back;
  g_bUnknownContent = 0;
  ASSERT_TRUE(ReadRecord(bytes, back));
  EXPECT_TRUE(back.IsEqual(item));
  EXPECT_EQ(1, g_bUnknownContent);
  g_bUnknownContent = 0;
  // Cut short anywhere, the record is damage.
  const std::vector<BYTE> whole = WriteRecord(item);
  // The loop stops before the full size, since the whole record would be accepted. From n = 0, the
  // empty file, on, each shorter copy has to be refused.
  for (size_t n = 0; n < whole.size(); ++n) {
    CItemDescr cut;
    EXPECT_FALSE(ReadRecord(std::vector<BYTE>(whole.begin(), whole.begin() + (long)n), cut)) << n;
  }
}

TEST(ItemRecordTest, EqualityNeedsEveryFieldAndMatchesAnyOneField) {
  const CItemDescr base = AllFieldsSet("(%0%)");
  // Each row changes fields of a copy; what the two comparisons answer.
  const struct {
    const char* what;
    void (*change)(CItemDescr&);
    bool bEqual;
    bool bMatches;
  } cases[] = {
      {"the same", [](CItemDescr&) {}, true, true},
      {"only the list instance differs", [](CItemDescr& i) { i.m_nInstance = 10; }, false, true},
      {"only the text differs", [](CItemDescr& i) { i.m_strText = "(%0%）"; }, false, true},
      {"only the start number is shared",
       [](CItemDescr& i) {
         i = CItemDescr();
         // The same 32000 as in the base. Kind and text come from a fresh item and the other
         // numbers are 1, which no field of the base holds, so this is the only match.
         i.m_nStart = 32000;
         i.m_nAlign = 1;
         i.m_nHangIndent = 1;
         i.m_nLabelLength = 1;
         i.m_nTextIndent = 1;
         i.m_nFont = 1;
         i.m_nPara = 1;
         i.m_nInstance = 1;
       },
       false, true},
      {"every field differs",
       [](CItemDescr& i) {
         i.m_nKind = ITEM_KIND_SYMBOL;
         i.m_strText = "※";
         i.m_nStart = 1;
         i.m_nAlign = 1;
         i.m_nHangIndent = 1;
         i.m_nLabelLength = 1;
         i.m_nTextIndent = 1;
         i.m_nFont = 1;
         i.m_nPara = 1;
         i.m_nInstance = 1;
       },
       false, false},
  };
  for (const auto& c : cases) {
    CItemDescr other(base);
    c.change(other);
    EXPECT_EQ(c.bEqual, base.IsEqual(other) != FALSE) << c.what;
    EXPECT_EQ(c.bMatches, base.MatchesAny(other) != FALSE) << c.what;
    EXPECT_EQ(c.bMatches, other.MatchesAny(base) != FALSE) << c.what;
  }
}

TEST(ItemRecordTest, NumberingRecordsPointingPastTheTablesTakeTheFirstEntries) {
  CTolvex written;
  written.GetStyles().Fonts().Add(new CFontDescr);
  written.GetStyles().Fonts().Add(new CFontDescr);
  written.GetStyles().Paras().Add(new CParaDescr);
  CItemDescr* pItem = new CItemDescr(AllFieldsSet("%0%."));
  pItem->m_nFont = 1;
  // Two fonts and one paragraph style were added, so font 1 is within its table and paragraph
  // style 7 is past the end.
  pItem->m_nPara = 7;
  written.GetStyles().Items().Add(pItem);
  written.GetStyles().LevelItems()[3].m_nKind = ITEM_KIND_NUMBER;
  written.GetStyles().LevelItems()[3].m_nFont = 40;
  CMemFile f;
  WriteStyleTables(written, &f, FALSE);
  f.SeekToBegin();
  CTolvex read;
  WORD nTag = 0;
  DWORD nLength = 0;
  CChunkReader reader;
  reader.Reset();
  // This consumes the tag and length in front of the tables, since ReadStyleTables starts at the
  // content behind them.
  ASSERT_TRUE(reader.NextChunk(&f, nTag, nLength));
  ReadStyleTables(read, &f);
  ASSERT_EQ(1, read.GetStyles().Items().GetSize());
  EXPECT_EQ(1, read.GetStyles().Items()[0]->m_nFont) << "inside the font table: kept";
  EXPECT_EQ(0, read.GetStyles().Items()[0]->m_nPara);
  EXPECT_EQ(0, read.GetStyles().LevelItems()[3].m_nFont);
}

}  // namespace

}  // namespace itemdescr_test
