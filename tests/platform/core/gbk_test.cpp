#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "platform/core/gbk.h"
#include "platform/core/gbkloss.h"
#include "platform/core/msgbox.h"

namespace gbk_test {

// Narrow literals in this file are GBK bytes; u8 literals are UTF-8 and u literals UTF-16.

namespace {
std::string U8(std::u8string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }
}  // namespace

TEST(GbkTest, ChineseTextRoundTrips) {
  struct {
    const char* gbk;
    std::u8string_view utf8;
    std::u16string_view utf16;
  } cases[] = {
      {"宋体", u8"宋体", u"宋体"},
      {"嗯", u8"嗯", u"嗯"},
      {"誠\\A", u8"誠\\A", u"誠\\A"},  // a trail byte 0x5C
      {"\xA8\xBF", u8"ǹ", u"ǹ"},      // missing from some GBK tables
      {"TAVERIX试卷、教案", u8"TAVERIX试卷、教案", u"TAVERIX试卷、教案"},
      {"", u8"", u""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(GbkToUtf8(c.gbk), U8(c.utf8)) << c.gbk;
    EXPECT_EQ(Utf8ToGbk(c.utf8), std::string(c.gbk)) << c.gbk;
    EXPECT_EQ(GbkToUtf16(c.gbk), c.utf16) << c.gbk;
    EXPECT_EQ(Utf16ToGbk(c.utf16), std::string(c.gbk)) << c.gbk;
  }
}

TEST(GbkTest, EveryGbkPairRoundTripsAsTwoBytes) {
  int checked = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      std::string pair{(char)lead, (char)trail};
      std::u16string u = GbkToUtf16(pair);
      ASSERT_TRUE(u.size() == 1 || u.size() == 2) << std::hex << lead << trail;  // 2: beyond the BMP
      ASSERT_NE(u[0], u'\uFFFD') << std::hex << lead << trail;
      ASSERT_EQ(Utf16ToGbk(u), pair) << std::hex << lead << trail;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 126 * 190);
}

TEST(GbkTest, EveryPairIsTheCharacterTheConverterGivesItAlone) {
  // The code tables are built a whole lead byte at a time: each pair must still get the
  // character the C library's converter gives that pair on its own.
  iconv_t cd = iconv_open("UTF-32LE", "GB18030");
  ASSERT_NE(cd, (iconv_t)-1);
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      char in[2] = {(char)lead, (char)trail};
      char32_t out[4] = {};
      char* pin = in;
      char* pout = reinterpret_cast<char*>(out);
      size_t nin = 2, nout = sizeof(out);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(iconv(cd, &pin, &nin, &pout, &nout), (size_t)-1) << std::hex << lead << trail;
      ASSERT_EQ(sizeof(out) - nout, sizeof(char32_t)) << std::hex << lead << trail;
      ASSERT_EQ(GbkPairCharacter((unsigned char)lead, (unsigned char)trail), out[0]) << std::hex << lead << trail;
    }
  }
  iconv_close(cd);
  EXPECT_EQ(GbkPairCharacter(0x81, 0x7F), 0u);
  EXPECT_EQ(GbkPairCharacter(0x80, 0x40), 0u);
  EXPECT_EQ(GbkPairCharacter(0xB0, 0x39), 0u);
}

TEST(GbkTest, CodeTablesTakeOneConversionPerLeadByte) {
  // The tables are made at the first text converted, in every program's start: one call of the
  // converter per pair (24,000) made them a tenth of a start.
  EXPECT_EQ(GbkToUtf16("宋体"), u"宋体");
  EXPECT_GT(GbkTableConverterCalls(), 0);
  EXPECT_LE(GbkTableConverterCalls(), 0xFE - 0x81 + 1);
}

TEST(GbkTest, CharactersOutsideGbkBecomeTheReplacement) {
  struct {
    std::u16string_view in;
    const char* want;
  } cases[] = {
      {u"a\U0001F600b", "a?b"},     // emoji: one replacement for the surrogate pair
      {u"\U00020000", "?"},         // CJK Extension B
      {u"x\xD800y", "x?y"},         // lone high surrogate
      {u"\xDC00", "?"},             // lone low surrogate
      {u"\x0080", "?"},             // a control character GBK lacks
      {u"\x20AC", "\xA2\xE3"},      // the euro sign as a double-byte character
  };
  for (auto& c : cases) EXPECT_EQ(Utf16ToGbk(c.in), std::string(c.want));
  const char8_t* withEmoji = u8"宋😀体";  // (kept out of the macro, whose text is GBK)
  EXPECT_EQ(Utf8ToGbk(withEmoji), std::string("宋?体"));
}

// Which characters of a teacher's text GBK lacks (they would become "?"): superscripts,
// subscripts, fractions and the phonetic symbols of English words; not the physics symbols,
// Greek letters and arrows GBK holds. Each is reported once, in the order it first comes.
TEST(GbkTest, CharactersGbkLacksAreReportedOnceInTheirOrder) {
  struct {
    const char* what;
    std::u16string_view in;
    std::u32string_view lacked;
  } cases[] = {
      {"units: cubed, subscript one, one half", u"kg/m\u00B3 R\u2081 \u00BD", U"\u00B3\u2081\u00BD"},
      {"squares and cubes", u"x\u00B2+y\u00B3=z\u00B2", U"\u00B2\u00B3"},
      {"subscripts", u"H\u2082O R\u2081R\u2082", U"\u2082\u2081"},
      {"the phonetic spelling of beautiful", u"/\u02C8bju\u02D0t\u026Afl/", U"\u02C8\u02D0\u026A"},
      {"more phonetic vowels and consonants", u"\u028C\u0283\u0259\u00E6\u014B", U"\u028C\u0283\u0259\u00E6\u014B"},
      {"℃ μ Ω ρ × ÷ ≈ ≤ → (GBK holds them)", u"\u2103\u03BC\u03A9\u03C1\u00D7\u00F7\u2248\u2264\u2192", U""},
      {"Chinese and the pinyin letters GBK has", u"\u4E2D\u6587 \u0101\u00E1\u01CE\u00E0 \u0251\u0261", U""},
      {"an emoji", u"a\U0001F600b", U"\U0001F600"},
      {"a lone surrogate", u"x\xD800y", U"\xD800"},
      {"plain ASCII", u"abc?", U""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharactersGbkLacks(c.in), std::u32string(c.lacked)) << c.what;
    // The same from UTF-8, and the conversion writes "?" exactly for them.
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(c.in.data()), (int)c.in.size(), nullptr,
                                         0, nullptr, nullptr),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(c.in.data()), (int)c.in.size(), utf8.data(),
                        (int)utf8.size(), nullptr, nullptr);
    if (c.lacked.find(U'\xD800') == std::u32string_view::npos) {
      EXPECT_EQ(CharactersGbkLacks(std::string_view(utf8)), std::u32string(c.lacked)) << c.what;
    }
  }
}

// The message names each character by its code, the first twelve, and counts the rest; the
// answer decides (确定 goes on, 取消 stops) and text GBK holds asks nothing.
TEST(GbkTest, ALossIsConfirmedByAMessageNamingTheCharacters) {
  const CString message = GbkLossMessage(U"\u00B3\u2081");
  EXPECT_NE(std::string(message).find("U+00B3、U+2081"), std::string::npos) << (LPCSTR)message;
  EXPECT_NE(std::string(message).find("“?”"), std::string::npos);
  std::u32string many;
  for (char32_t c = 0x2070; c < 0x2070 + 15; ++c) many += c;
  const std::string manyMessage(GbkLossMessage(many));
  EXPECT_NE(manyMessage.find("U+207B 等15个"), std::string::npos) << manyMessage;
  EXPECT_EQ(manyMessage.find("U+207C"), std::string::npos);

  CMessageBoxRecorder boxes;
  boxes.QueueAnswer(IDOK);
  EXPECT_TRUE(ConfirmGbkLoss(std::u16string_view(u"m\u00B3")));
  boxes.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(ConfirmGbkLoss(std::string_view("m\xC2\xB3")));  // UTF-8 of "m³"
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_OKCANCEL);
  EXPECT_TRUE(ConfirmGbkLoss(std::u16string_view(u"\u2103\u4E2D")));
  EXPECT_EQ(boxes.Count(), 2u) << "nothing lost, nothing asked";
}

TEST(GbkTest, InvalidBytesDecodeToReplacementCharacter) {
  struct {
    std::string in;
    std::u16string want;
  } cases[] = {
      {"\xD5", u"\uFFFD"},                   // a lead byte at the end
      {"\xD5" "A", u"誂"},                   // (valid: A is a trail byte)
      {std::string("\xD5\x7F", 2), u"\uFFFD\x7F"},  // 0x7F is no trail byte: kept as itself
      {"\xD5" "0x", u"\uFFFD" "0x"},         // a four-byte GB18030 start is not GBK
      {"\xFF" "a", u"\uFFFD" "a"},
      {"\x80", u"\x20AC"},                   // the single-byte euro sign
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (auto& c : cases) EXPECT_EQ(GbkToUtf16(c.in), c.want);
  EXPECT_EQ(GbkToUtf8("\xD5"), U8(u8"\uFFFD"));
  // Ill-formed UTF-8: truncated, overlong, surrogate, continuation without start.
  EXPECT_EQ(Utf8ToGbk(std::string_view("\xE5\xAE", 2)), "??");
  EXPECT_EQ(Utf8ToGbk(std::string_view("\xC0\xAF" "a", 3)), "??a");
  EXPECT_EQ(Utf8ToGbk(std::string_view("\xED\xA0\x80", 3)), "???");
  EXPECT_EQ(Utf8ToGbk(std::string_view("\x80", 1)), "?");
}

TEST(GbkTest, MultiByteToWideCharConventions) {
  const char* text = "宋体";
  for (UINT cp : {(UINT)CP_ACP, (UINT)CP_OEMCP, (UINT)936}) {
    EXPECT_EQ(MultiByteToWideChar(cp, 0, text, -1, nullptr, 0), 3) << cp;  // NUL counted
    EXPECT_EQ(MultiByteToWideChar(cp, 0, text, 4, nullptr, 0), 2) << cp;
  }
  WCHAR buf[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, buf, 8), 3);
  EXPECT_EQ(std::u16string(buf), u"宋体");

  WCHAR small[2] = {u'x', u'x'};
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);

  const char* utf8 = reinterpret_cast<const char*>(u8"宋体");
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buf, 8), 3);
  EXPECT_EQ(std::u16string(buf), u"宋体");

  struct {
    UINT cp;
    LPCSTR src;
    int cb;
    int cch;
  } bad[] = {{CP_ACP, nullptr, -1, 0},
             {CP_ACP, text, 0, 0},
             {12345, text, -1, 0},
             {CP_ACP, text, -2, 0},
             {CP_ACP, text, -1, -1}};
  for (auto& b : bad) {
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(b.cp, 0, b.src, b.cb, nullptr, b.cch), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  }

  // The code pages files of other systems declare decode too: single-byte pages by byte, the
  // double-byte ones by pair; a byte that is no character is invalid.
  struct {
    UINT cp;
    const char* src;
    std::u16string want;
  } foreign[] = {{1252, "caf\xE9 \x80", u"café €"},
                 {1251, "\xCF\xF0\xE8", u"При"},
                 {1253, "\xE1\xE2", u"αβ"},
                 {932,
                  "\x82\xA0"
                  "a",
                  u"あa"},
                 {950, "\xA4\xA4", u"中"},
                 {437, "\x82", u"é"}};
  for (auto& f : foreign) {
    WCHAR out[16] = {};
    const int n = MultiByteToWideChar(f.cp, MB_ERR_INVALID_CHARS, f.src, (int)strlen(f.src), out, 16);
    EXPECT_EQ(std::u16string(out, n > 0 ? n : 0), f.want) << f.cp;
  }
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, "a\x81", 2, buf, 8), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a", 1, nullptr, 0, nullptr, nullptr), 0);  // decoding only

  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "a\xFF", -1, buf, 8), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "a\xFF", 2, buf, 8), 2);
  EXPECT_EQ(buf[1], u'\uFFFD');
}

TEST(GbkTest, WideCharToMultiByteConventions) {
  const WCHAR* text = u"宋体";
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 5);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 2, nullptr, 0, nullptr, nullptr), 4);
  char buf[16] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, buf, 16, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(buf), "宋体");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, 16, nullptr, nullptr), 7);
  EXPECT_EQ(std::string(buf), U8(u8"宋体"));

  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, buf, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);

  BOOL used = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a", 1, buf, 16, nullptr, &used), 1);
  EXPECT_FALSE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\U0001F600", 3, buf, 16, "*", &used), 2);
  EXPECT_TRUE(used);
  EXPECT_EQ(std::string(buf, 2), "a*");

  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, 16, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"\xD800", 1, buf, 16, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\xD800", 1, buf, 16, nullptr, nullptr), 3);  // U+FFFD
}

}  // namespace gbk_test
