/*
 * Checks that CString and the text functions near it work on whole GBK characters, not on single
 * bytes, and that formatting, substrings and buffer access keep to their limits. The inputs are
 * mostly characters whose second byte equals a backslash or a letter, so a byte-wise search, trim
 * or case change gives a visibly different result. Bytes turns each result into a std::string for
 * comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/strings_table.h"

namespace cstring_test {

// GBK characters whose trail byte looks like an ASCII character:
//   "誠" D5 5C (backslash), "誂" D5 41 ('A'), "誥" D5 61 ('a'), "郃" E0 41 ('A').
// "　" is the full-width blank A1 A1, "，" the full-width comma A3 AC.

namespace {
// A std::string compares by length, so zero bytes inside the text count as well.
std::string Bytes(const CString& s) { return s.str(); }
}  // namespace

// The other tests rely on the literals being compiled as GBK. In another encoding their trail
// bytes would not look like ASCII, and the cases would no longer test what they are meant to.
TEST(CStringTest, FixtureCharactersHaveAsciiLikeTrailBytes) {
  EXPECT_EQ(Bytes("誠"), std::string("\xD5\x5C"));
  EXPECT_EQ(Bytes("誂"), std::string("\xD5\x41"));
  EXPECT_EQ(Bytes("誥"), std::string("\xD5\x61"));
}

TEST(CStringTest, CaseChangesLeaveDoubleByteCharactersWhole) {
  // Raising every byte would turn the trail byte 61 into 41 and so make one character into
  // another. A lead byte without a trail byte stays as it is.
  struct {
    const char* in;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"誥a誂B", "誥A誂B", "誥a誂b"},
      {"abc", "ABC", "abc"},
      {"宋体Arial", "宋体ARIAL", "宋体arial"},
      {"x\xD5", "X\xD5", "x\xD5"},  // a lone lead byte at the end
  };
  for (auto& c : cases) {
    CString u(c.in), l(c.in);
    u.MakeUpper();
    l.MakeLower();
    EXPECT_EQ(Bytes(u), std::string(c.upper)) << c.in;
    EXPECT_EQ(Bytes(l), std::string(c.lower)) << c.in;
  }
}

TEST(CStringTest, CompareNoCaseFoldsOnlyAsciiCharacters) {
  struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"abc誂", "ABC誂", 0},
      {"誂", "誥", -1},  // D5 41 < D5 61: the trail bytes are not folded
      {"誥", "誂", 1},
      {"Sorvanta Document", "SORVANTA DOCUMENT", 0},
      {"a", "ab", -1},
      {"", "", 0},
  };
  for (auto& c : cases) {
    // Only the sign of the result is fixed, so it is reduced to -1, 0 or 1 before comparing.
    int r = CString(c.a).CompareNoCase(c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
  }
  EXPECT_NE(_stricmp("誂", "誥"), 0);
  // The third characters differ, but the limit of 2 ends the comparison before them.
  EXPECT_EQ(_strnicmp("ABx", "abY", 2), 0);
}

TEST(CStringTest, SearchesNeverMatchATrailByte) {
  CString s("誠\\誂A");  // D5 5C 5C D5 41 41
  // Results are byte offsets. The characters start at 0, 2, 3 and 5, so a byte-wise search would
  // report the backslash at 1 and the letter at 4.
  EXPECT_EQ(s.Find('\\'), 2);
  EXPECT_EQ(s.Find('A'), 5);
  EXPECT_EQ(s.Find("\\誂"), 2);
  EXPECT_EQ(s.Find("\\\\"), -1);  // bytes 1-2 are "\\" only by the trail byte
  EXPECT_EQ(s.ReverseFind('\\'), 2);
  EXPECT_EQ(CString("a\\誠").ReverseFind('\\'), 1);
  EXPECT_EQ(CString("誠/").FindOneOf("\\/"), 2);
  EXPECT_EQ(CString("誠x").FindOneOf("\\"), -1);
  EXPECT_EQ(CString("ab，c").FindOneOf("，"), 2);
  EXPECT_EQ(CString("誂A").Find("A"), 2);
  EXPECT_EQ(s.Find('A', 3), 5);
  // The separators stand at 2 and 6; the byte 5C at offset 8 belongs to the last character.
  const char* path = "c:\\dir\\誠";
  EXPECT_EQ(_tcsrchr(path, '\\'), path + 6);
}

TEST(CStringTest, EditsStepOverDoubleByteCharacters) {
  CString a("誠\\x");
  EXPECT_EQ(a.Replace('\\', '/'), 1);
  EXPECT_EQ(Bytes(a), std::string("誠/x"));

  // The bytes are D5 5C 5C D5 5C. Three of them are 5C, but only the middle one is a character,
  // hence a count of 1.
  CString b("誠\\誠");
  EXPECT_EQ(b.Remove('\\'), 1);
  EXPECT_EQ(Bytes(b), std::string("誠誠"));

  CString c("誠A");  // D5 5C 41: "\\A" appears only across the character boundary
  EXPECT_EQ(c.Replace("\\A", "x"), 0);
  EXPECT_EQ(Bytes(c), std::string("誠A"));
  CString d("a\\Ab\\A");
  EXPECT_EQ(d.Replace("\\A", "誠"), 2);
  EXPECT_EQ(Bytes(d), std::string("a誠b誠"));

  // The order of the characters is reversed, while the two bytes within each keep theirs.
  CString r("ab誠郃");
  r.MakeReverse();
  EXPECT_EQ(Bytes(r), std::string("郃誠ba"));

  EXPECT_EQ(Bytes(CString("誠\\x").SpanExcluding("\\")), std::string("誠"));
  EXPECT_EQ(Bytes(CString("\\\\誠").SpanIncluding("\\")), std::string("\\\\"));
  EXPECT_EQ(Bytes(CString("  誠 ").SpanIncluding(" ")), std::string("  "));
}

TEST(CStringTest, TrimKeepsTrailBytesAndTrimsDoubleByteTargets) {
  // The last byte is 5C, but it is a trail byte; cutting it would leave a lone lead byte.
  CString a("誠");
  a.TrimRight('\\');
  EXPECT_EQ(Bytes(a), std::string("誠"));
  a.TrimRight("\\/");
  EXPECT_EQ(Bytes(a), std::string("誠"));

  // The set holds the full-width and the ASCII blank, and mixed runs of both go at either end.
  CString b("　 誠 　");
  b.Trim("　 ");
  EXPECT_EQ(Bytes(b), std::string("誠"));

  CString c(" \t誠\t ");
  c.Trim();
  EXPECT_EQ(Bytes(c), std::string("誠"));
  CString d("\\\\誠");
  d.TrimLeft('\\');
  EXPECT_EQ(Bytes(d), std::string("誠"));
}

TEST(CStringTest, TokenizeSplitsOnWholeCharacters) {
  // Neighbouring separators give no empty token, so the doubled comma still leaves three parts. An
  // empty set of separators returns the whole text as one token.
  struct {
    const char* text;
    const char* tokens;
    std::vector<std::string> want;
  } cases[] = {
      {"誠\\郃\\b", "\\", {"誠", "郃", "b"}},
      {"甲，乙，，丙", "，", {"甲", "乙", "丙"}},
      {"  a b  ", " ", {"a", "b"}},
      {"", " ", {}},
      {"abc", "", {"abc"}},
  };
  for (auto& c : cases) {
    CString s(c.text);
    std::vector<std::string> got;
    // Tokenize keeps its place in pos and makes it negative once no token is left, so pos must be
    // checked before the returned text is used. The guard ends the loop if that never happens.
    int pos = 0;
    for (int guard = 0; guard < 10; ++guard) {
      CString t = s.Tokenize(c.tokens, pos);
      if (pos < 0) break;
      got.push_back(Bytes(t));
    }
    EXPECT_EQ(got, c.want) << c.text;
  }
}

TEST(CStringTest, IndexOutOfRangeThrowsInvalidArgument) {
  CString s("ab");
  EXPECT_EQ(s.GetAt(1), 'b');
  EXPECT_EQ(s[0], 'a');
  // Index 2 equals the length, so even the place of the terminator is refused.
  for (int i : {-1, 2, 100}) {
    bool thrown = false;
    try {
      s.GetAt(i);
    } catch (CException* e) {
      thrown = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
      e->Delete();
    }
    EXPECT_TRUE(thrown) << i;
    thrown = false;
    try {
      s.SetAt(i, 'x');
    } catch (CException* e) {
      thrown = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
      e->Delete();
    }
    EXPECT_TRUE(thrown) << i;
  }
  EXPECT_EQ(Bytes(s), "ab");
}

TEST(CStringTest, SubstringsClampToTheText) {
  CString s("abcdef");
  EXPECT_EQ(Bytes(s.Mid(2, 2)), "cd");
  EXPECT_EQ(Bytes(s.Mid(4)), "ef");
  EXPECT_EQ(Bytes(s.Mid(10)), "");
  // A negative start is raised to 0 without shortening the count, so two characters still come
  // back.
  EXPECT_EQ(Bytes(s.Mid(-3, 2)), "ab");
  EXPECT_EQ(Bytes(s.Mid(3, 100)), "def");
  EXPECT_EQ(Bytes(s.Left(-1)), "");
  EXPECT_EQ(Bytes(s.Left(100)), "abcdef");
  EXPECT_EQ(Bytes(s.Right(2)), "ef");
  CString d("abcdef");
  d.Delete(4, 100);
  EXPECT_EQ(Bytes(d), "abcd");
  d.Insert(100, "xy");
  EXPECT_EQ(Bytes(d), "abcdxy");
  // With a length the bytes go in as they are, NULs included.
  d.Insert(2, "\0z", 2);
  EXPECT_EQ(Bytes(d), std::string("ab\0zcdxy", 8));
  // The position is raised to 0 and the length 1 takes only the "q". A null text changes nothing,
  // even with a length of 3.
  d.Insert(-3, "q!", 1);
  d.Insert(100, nullptr, 3);
  EXPECT_EQ(Bytes(d), std::string("qab\0zcdxy", 9));
}

// "%ld" with a LONG and "%I64d" are the original platform's forms; the compiler's check
// knows only the forms of the C library here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
TEST(CStringTest, FormatTakesTextObjectsAndThirtyTwoBitLongs) {
  CString name("宋体"), s;
  s.Format("%s-%d", name, 5);  // a CString passed directly
  EXPECT_EQ(Bytes(s), std::string("宋体-5"));
  s.Format("[%s|%s]", std::string("ab"), (LPCSTR)name);
  EXPECT_EQ(Bytes(s), "[ab|宋体]");

  LONG minusOne = -1;
  DWORD all = 0xFFFFFFFFu;
  // LONG and DWORD are 32 bits wide, so "%ld" must read just that much. 2.25 is an exact tie and
  // rounds to the even digit, 2.2, which the width pads to five places.
  s.Format("%ld %lu %lx %5.1lf", minusOne, all, all, 2.25);
  EXPECT_EQ(Bytes(s), "-1 4294967295 ffffffff   2.2");
  LONGLONG big = -1234567890123LL;
  s.Format("%I64d|%.2d|%02X|%g", big, 7, 0xAB, 0.5);
  EXPECT_EQ(Bytes(s), "-1234567890123|07|AB|0.5");
  s.Format("ZADRebar-%ld", (LONG)59392);
  EXPECT_EQ(Bytes(s), "ZADRebar-59392");
}
#pragma GCC diagnostic pop

TEST(CStringTest, FormatMayUseTheStringItself) {
  CString s("%d页");
  // Format and arguments may point into the text being replaced, so the old text has to stay
  // readable until the result is complete.
  s.Format(s, 3);
  EXPECT_EQ(Bytes(s), std::string("3页"));
  CString t("ab");
  t.Format("%s%s", (LPCSTR)t, (LPCSTR)t);
  EXPECT_EQ(Bytes(t), "abab");
  // The appended part is built from "abab" as it stood before the call, giving "abab" + "abab!".
  t.AppendFormat("%s!", (LPCSTR)t);
  EXPECT_EQ(Bytes(t), "abababab!");
  CString u("x");
  u.AppendFormat("%s", u);
  EXPECT_EQ(Bytes(u), "xx");
}

TEST(CStringTest, FormatLongOutputAndPercentN) {
  CString s;
  std::string longText(1000, 'z');
  // 1000 letters and two brackets make 1002; the result must not be cut to some fixed size.
  s.Format("<%s>", longText.c_str());
  EXPECT_EQ(s.GetLength(), 1002);
  EXPECT_EQ(Bytes(s).substr(0, 3), "<zz");

  // A C library would store 1 here, the count after the "a", so 12345 shows that nothing was
  // written.
  int written = 12345;
  CString fmt("a%nb");  // "%n" writes nothing: the count stays untouched
  s.Format(fmt, &written);
  EXPECT_EQ(Bytes(s), "ab");
  EXPECT_EQ(written, 12345);
  s.Format("100%%");
  EXPECT_EQ(Bytes(s), "100%");
}

TEST(CStringTest, FormatFromStringTable) {
  static const StringTableEntry table[] = {{100, "共%d页"}, {101, "文件 %s 格式已损坏"}};
  AfxSetStringTable(table, 2);
  CString s;
  // The unsigned number picks the overload that looks the format up in the string table.
  s.Format(100u, 12);
  EXPECT_EQ(Bytes(s), std::string("共12页"));
  s.Format(101u, CString("a.svf"));
  EXPECT_EQ(Bytes(s), std::string("文件 a.svf 格式已损坏"));
  // An unknown number fails and also empties the string, which still held the text from before.
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_TRUE(s.IsEmpty());
  AfxSetStringTable(nullptr, 0);
}

TEST(CStringTest, BufferAccessTakesTheWrittenLength) {
  CString s("old");
  char* p = s.GetBuffer(10);
  strcpy(p, "abcdefgh");
  // Without a length, the text ends at the first zero byte, which is why the zero stored at index
  // 2 below shortens it to "ab".
  s.ReleaseBuffer();
  EXPECT_EQ(Bytes(s), "abcdefgh");
  p = s.GetBuffer(0);
  p[2] = 0;
  s.ReleaseBuffer();
  EXPECT_EQ(Bytes(s), "ab");
  p = s.GetBufferSetLength(4);
  memcpy(p, "wxyz", 4);
  // A given length decides instead: three of the four bytes stay, although no terminator was
  // written.
  s.ReleaseBuffer(3);
  EXPECT_EQ(Bytes(s), "wxy");
}

TEST(CStringTest, WideTextIsConvertedToGbk) {
  // The last character takes two UTF-16 units and has no GBK form; the pair becomes a single
  // question mark, not two.
  CString s(u"宋体A\U0001F600");
  EXPECT_EQ(Bytes(s), std::string("宋体A?"));
  EXPECT_TRUE(CString((LPCWSTR) nullptr).IsEmpty());
}

}  // namespace cstring_test
