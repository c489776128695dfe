// The RTF reader on its own: nesting limits, keyword parameters and fixed values, hex escapes,
// optional destinations, the font and colour tables, text that ends inside a word, and binary
// data that holds RTF syntax.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/pelmorastyles.h"
#include "engine/rtf/rtfparse.h"
#include "engine/tolvex.h"
#include "model/descriptors.h"

namespace rtfparse_test {

struct Parsed {
  int nError;
  int nOffset;
  std::string strText;
};

Parsed ParseText(const std::string& text, CRtfParse** ppKeep = nullptr) {
  auto* p = new CRtfParse(nullptr, text.c_str());
  const int nError = p->Parse(0, -1, 0, nullptr);
  Parsed r{nError, p->GetErrorOffset(), p->m_strOut};
  if (ppKeep != nullptr)
    *ppKeep = p;
  else
    delete p;
  return r;
}

TEST(RtfParse, TablesHaveTheirSizes) {
  EXPECT_STREQ("rtf", g_RtfKeywordTable[0].m_pszKeyword);
  EXPECT_STREQ("trowd", g_RtfKeywordTable[RTF_KEYWORD_COUNT - 1].m_pszKeyword);
}

TEST(RtfParse, SixtyThreeGroupsNestAndTheNextOneFails) {
  const std::string ok = std::string(63, '{') + "x" + std::string(63, '}');
  const Parsed a = ParseText(ok);
  EXPECT_EQ(RTF_OK, a.nError);
  EXPECT_EQ("x", a.strText);

  const Parsed b = ParseText(std::string(64, '{') + "x" + std::string(64, '}'));
  EXPECT_EQ(RTF_ERROR_NESTING, b.nError);
  EXPECT_EQ(63, b.nOffset);
}

TEST(RtfParse, BraceErrors) {
  EXPECT_EQ(RTF_ERROR_UNMATCHED_CLOSE, ParseText("{a}}b").nError);
  EXPECT_EQ(3, ParseText("{a}}b").nOffset);
  const Parsed open = ParseText("{a{b}");
  EXPECT_EQ(RTF_ERROR_OPEN_GROUPS, open.nError);
  EXPECT_EQ("ab", open.strText);
}

TEST(RtfParse, PropertyValues) {
  struct Case {
    const char* text;
    int field;  // character field, or 100 + section field
    int value;
  } cases[] = {
      {"\\b", CHP_BOLD, 1},
      {"\\b\\b0", CHP_BOLD, 0},
      {"\\B", CHP_BOLD, 1},
      {"\\ul\\ulnone", CHP_UNDERLINE, 0},
      {"\\fs-4", CHP_SIZE, -4},
      {"\\f", CHP_FONT, 1},
      {"\\cf3\\plain", CHP_FORE, 0},
      {"\\sbkpage5", 100 + SEP_BREAK, 4},
      {"\\cols", 100 + SEP_COLUMNS, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CRtfParse* p = nullptr;
    // A word at the very end of the text would end inside it: a blank follows.
    EXPECT_EQ(RTF_OK, ParseText(std::string(c.text) + " ", &p).nError);
    EXPECT_EQ(c.value, c.field >= 100 ? p->m_sep[c.field - 100] : p->m_chp[c.field]);
    delete p;
  }
}

TEST(RtfParse, HexEscapes) {
  EXPECT_EQ("\xC4\xE3", ParseText("\\'c4\\'e3").strText);
  // A digit that is not hexadecimal adds nothing: "gc" is the byte 0x0C (a page break).
  EXPECT_EQ("\x0C", ParseText("\\'gc").strText);
  // An escape cut short by a brace leaves the brace to the group.
  const Parsed cut = ParseText("{a\\'4}b");
  EXPECT_EQ(RTF_OK, cut.nError);
  EXPECT_EQ("ab", cut.strText);
}

TEST(RtfParse, UnicodeCharactersBecomeGbkAndTheirFallbackIsPassedOver) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"\\u20013?\\u25991?", "\xD6\xD0\xCE\xC4"},
      {"\\u8220 ?x", "\xA1\xB0x"},
      // Units above 32767 are written negative.
      {"\\u-28641?", "\xCB\xD9"},
      // Two fallback characters, here hexadecimal escapes; a control word counts as one.
      {"\\uc2\\u20013\\'3f\\'3fx", "\xD6\xD0x"},
      {"\\uc2\\u20013\\tab ?x", "\xD6\xD0x"},
      // The count is kept per group.
      {"{\\uc0\\u20013}?", "\xD6\xD0?"},
      {"{\\uc3 a}\\u20013??", "a\xD6\xD0?"},
      // A brace ends the fallback early; line breaks of the text do not count.
      {"{\\u20013}b",
       "\xD6\xD0"
       "b"},
      {"\\u20013\r\n?b",
       "\xD6\xD0"
       "b"},
      // A character GBK cannot hold (a surrogate pair) becomes one replacement character.
      {"\\u-10179?\\u-8704?b", "?b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed r = ParseText(c.text);
    EXPECT_EQ(RTF_OK, r.nError);
    EXPECT_EQ(c.expected, r.strText);
  }
  // A fallback cut by the text's end inside a word is the reader's end-of-text error.
  EXPECT_EQ(RTF_ERROR_END_OF_TEXT, ParseText("\\u20013\\").nError);
}

TEST(RtfParse, UnicodeFaceNames) {
  CRtfParse* p = nullptr;
  ParseText("{\\fonttbl{\\f0\\fnil\\fcharset134 \\u23435?\\u20307?;}{\\f1 \\uc2\\u23435\\'cb\\'ce;}}", &p);
  ASSERT_EQ(2u, p->m_fonts.size());
  EXPECT_STREQ("\xCB\xCE\xCC\xE5", p->m_fonts[0].m_szFace);
  EXPECT_STREQ("\xCB\xCE", p->m_fonts[1].m_szFace);
  delete p;
}

TEST(RtfParse, OptionalDestinationsAreSkippedUnknownWordsKeepTheirText) {
  const Parsed r = ParseText("{\\*\\unknown skipped {nested} text}kept{\\unknown own}");
  EXPECT_EQ(RTF_OK, r.nError);
  EXPECT_EQ("keptown", r.strText);
}

TEST(RtfParse, FontTableEntry) {
  CRtfParse* p = nullptr;
  const Parsed r =
      ParseText("{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset134\\fprq2{\\*\\panose 02}SimSun;}}x", &p);
  EXPECT_EQ(RTF_OK, r.nError);
  EXPECT_EQ("x", r.strText);
  ASSERT_EQ(2u, p->m_fonts.size());
  EXPECT_EQ(1, p->m_fonts[1].m_nNumber);
  EXPECT_EQ(134, p->m_fonts[1].m_nCharSet);
  EXPECT_EQ(18, p->m_fonts[1].m_nPitch + p->m_fonts[1].m_nFamily);
  EXPECT_STREQ("SimSun", p->m_fonts[1].m_szFace);
  delete p;
}

TEST(RtfParse, LongFaceNamesAreCut) {
  CRtfParse* p = nullptr;
  ParseText("{\\fonttbl{\\f0 " + std::string(200, 'N') + ";}}", &p);
  ASSERT_EQ(1u, p->m_fonts.size());
  EXPECT_EQ(std::string(RTF_FACE_NAME_MAX, 'N'), p->m_fonts[0].m_szFace);
  delete p;
}

TEST(RtfParse, ColourTableAndFallbacks) {
  CRtfParse* p = nullptr;
  ParseText("{\\colortbl;\\red255\\green0\\blue0;}\\cf1", &p);
  ASSERT_EQ(1u, p->m_colors.size());
  CFontDescr font;
  p->BuildFont(font);
  EXPECT_EQ(0xFFFF0000u, font.m_crColor);
  // Index 0 and an index beyond the table give opaque black.
  for (int n : {0, 2, -5}) {
    p->m_chp[CHP_FORE] = n;
    p->BuildFont(font);
    EXPECT_EQ(0xFF000000u, font.m_crColor) << n;
  }
  delete p;
}

TEST(RtfParse, TextEndingInsideAWord) {
  EXPECT_EQ(RTF_ERROR_END_OF_TEXT, ParseText("{\\rtf1 \\b").nError);
  EXPECT_EQ(RTF_ERROR_END_OF_TEXT, ParseText("{\\rtf1 \\").nError);
  EXPECT_EQ(RTF_ERROR_END_OF_TEXT, ParseText("{\\fonttbl{\\f0 Ari").nError);
}

TEST(RtfParse, BinaryDataIsNeverParsed) {
  const Parsed r = ParseText("{a\\bin4 {}\\}b}");
  EXPECT_EQ(RTF_OK, r.nError);
  EXPECT_EQ("ab", r.strText);
  // Inside a skipped destination too.
  const Parsed skipped = ParseText("{\\*\\blob \\bin3 }}{}c");
  EXPECT_EQ(RTF_OK, skipped.nError);
  EXPECT_EQ("c", skipped.strText);
  // A count beyond the text stops at its end.
  EXPECT_EQ(RTF_ERROR_OPEN_GROUPS, ParseText("{a\\bin999999999 xyz").nError);
}

TEST(RtfParse, ParagraphsAndCharacters) {
  CRtfParse* p = nullptr;
  const Parsed r = ParseText("a\\tab b\\par\\page\\ldblquote\\{\\\\\\}\x01 ", &p);
  EXPECT_EQ("a\tb\r\x0C\"{\\} ", r.strText);
  EXPECT_EQ(1u, p->m_paraWords.size());
  delete p;
  EXPECT_EQ(5080, CRtfParse::TwipsToHimetric(2880));
  EXPECT_EQ(-1, CRtfParse::TwipsToHimetric(-1));
  EXPECT_EQ(0, CRtfParse::TwipsToHimetric(-0));
}

// Texts of n runs or paragraphs that each need a record of their own (a colour, a face, an
// indent of their own) or share one: the records the reader looks at to find the style records
// and the font-table entries grow in proportion to the text, a text twice as long costing about
// twice as much; each distinct run or paragraph gets its own record and equal ones share it.
TEST(RtfParse, LookupsGrowWithTheTextNotWithItsSquare) {
  const struct Case {
    const char* what;
    std::function<std::string(int)> text;
    int nNewFonts;  // records the text adds to the font table, per run
    int nNewParas;  // to the paragraph table, per paragraph
  } cases[] = {
      {"a colour of its own per run",
       [](int n) {
         std::string s = "{\\colortbl;";
         for (int i = 0; i < n; ++i)
           s += "\\red" + std::to_string(i % 256) + "\\green" + std::to_string(i / 256) + "\\blue7;";
         s += "}";
         for (int i = 0; i < n; ++i) s += "{\\cf" + std::to_string(i + 1) + " ab}";
         return s;
       },
       1, 0},
      {"a face of its own per run",
       [](int n) {
         std::string s = "{\\fonttbl";
         for (int i = 0; i < n; ++i) s += "{\\f" + std::to_string(i) + " Face" + std::to_string(i) + ";}";
         s += "}";
         for (int i = 0; i < n; ++i) s += "{\\f" + std::to_string(i) + " ab}";
         return s;
       },
       1, 0},
      {"an indent of its own per paragraph",
       [](int n) {
         std::string s;
         for (int i = 0; i < n; ++i) s += "\\pard\\li" + std::to_string(i + 1) + " ab\\par ";
         return s;
       },
       0, 1},
      {"one bold run repeated",
       [](int n) {
         std::string s;
         for (int i = 0; i < n; ++i) s += "{\\b ab}\\par ";
         return s;
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t lookups[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const int n = 1000 << k;
      CTolvex engine;
      engine.InitNewDocument();
      const int nFonts = engine.GetStyles().Fonts().GetSize(), nParas = engine.GetStyles().Paras().GetSize();
      const std::string text = "{\\rtf1\\ansi " + c.text(n) + "}";
      CRtfParse parse(&engine, text.c_str());
      ASSERT_EQ(RTF_OK, parse.Parse(0, -1, 0, nullptr));
      lookups[k] = parse.GetLookupCount();
      // The default run and paragraph may take one record each besides.
      EXPECT_NEAR(engine.GetStyles().Fonts().GetSize() - nFonts, c.nNewFonts * n, 2);
      EXPECT_NEAR(engine.GetStyles().Paras().GetSize() - nParas, c.nNewParas * n, 2);
    }
    EXPECT_LE(lookups[1], lookups[0] * 5 / 2) << lookups[0] << " for 1000, " << lookups[1] << " for 2000";
  }
}

}  // namespace rtfparse_test
