// The translator: source texts and the code bytes or the error they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exprtest.h"
#include "objects/table/transexpr.h"

namespace transexpr_test {

namespace {

// One source and its expected outcome. `error` decides which half counts: at 0 `code` must match
// byte for byte and `message` stays unread, otherwise no code may come back and `message` must
// match the error text.
struct TranslationCase {
  const char* source;
  const char* code;     // decimal bytes, when the translation succeeds
  WORD error;           // else the error code
  const char* message;  // and its text
  // Zero-based place of the cell the formula stands in. Relative references are stored as
  // distances from it, so "A1" seen from row 3, column 2 gives row -3 (253 255) and column -2
  // (254).
  WORD row = 0;
  WORD column = 0;
};

// The code is postfix and ends with 26. Byte 5 leads a 16-bit number and 3 a 32-bit one, low byte
// first: 70000 is 112 17 1 0. After 0 come the eight bytes of a double, after 6 or 27 a length and
// the characters of a string or variable. In a cell reference the last byte holds the relative
// parts, 16 for the row and 1 for the column. A short-circuit offset counts from its own byte: in
// "a||b||c" the 12 at index 5 and the 5 at index 12 both lead to index 17.
const TranslationCase kTranslations[] = {
    // Primaries.
    {"1+2*3", "5 1 0 5 2 0 5 3 0 11 9 26", 0, ""},
    {"(1+2)*3", "5 1 0 5 2 0 9 4 5 3 0 11 26", 0, ""},
    {"2.5", "0 0 0 0 0 0 0 4 64 26", 0, ""},
    {"70000", "3 112 17 1 0 26", 0, ""},
    {"-5", "5 5 0 8 26", 0, ""},
    {"32767", "5 255 127 26", 0, ""},
    {"32768", "3 0 128 0 0 26", 0, ""},
    {"5.", "5 5 0 26", 0, ""},
    {".5e1", "5 5 0 26", 0, ""},
    {"1e", "", 32768, "语法错误"},  // the number ends before the "e", which names no variable
    {"'ab'", "6 2 97 98 26", 0, ""},
    {"\"a\\\"b\"", "6 3 97 34 98 26", 0, ""},
    {"'a\\\\b'", "6 3 97 92 98 26", 0, ""},
    {"'a\\nb'", "6 4 97 92 110 98 26", 0, ""},
    {"'a\tb'", "6 3 97 32 98 26", 0, ""},
    {"''", "6 0 26", 0, ""},
    {"x", "27 1 120 26", 0, ""},
    {"x_1", "27 3 120 95 49 26", 0, ""},  // no cell shape: a variable
    // Operators by precedence and associativity.
    {"1|2^3&4", "5 1 0 5 2 0 5 3 0 5 4 0 155 157 156 26", 0, ""},
    {"1=2<3", "5 1 0 5 2 0 5 3 0 18 14 26", 0, ""},
    {"1<<2+3", "5 1 0 5 2 0 5 3 0 9 158 26", 0, ""},
    {"8-2-1", "5 8 0 5 2 0 10 5 1 0 10 26", 0, ""},
    {"8/2%3", "5 8 0 5 2 0 12 5 3 0 13 26", 0, ""},
    {"1==2!=3<>4", "5 1 0 5 2 0 23 5 3 0 15 5 4 0 15 26", 0, ""},
    {"1<=2>=3>4>>5", "5 1 0 5 2 0 16 5 3 0 17 5 4 0 5 5 0 159 19 26", 0, ""},
    {"~1", "5 1 0 154 26", 0, ""},
    {"+1", "5 1 0 26", 0, ""},
    {"!x", "27 1 120 22 26", 0, ""},
    {"-(-5)", "5 5 0 8 4 8 26", 0, ""},
    {"--5", "", 32768, "语法错误"},
    {"- -5", "", 32768, "语法错误"},
    // Short-circuit chains: every offset leads behind the chain's last operator.
    {"a||b||c", "27 1 97 25 21 12 27 1 98 21 25 21 5 27 1 99 21 26", 0, ""},
    {"a&&b", "27 1 97 25 20 5 27 1 98 20 26", 0, ""},
    {"a||b&&c", "27 1 97 25 21 12 27 1 98 25 20 5 27 1 99 20 21 26", 0, ""},
    // Calls with and without the count byte.
    {"pi()", "29 8 0 26", 0, ""},
    {"mod(7,3)", "5 7 0 5 3 0 29 17 0 26", 0, ""},
    {"string(1)", "5 1 0 29 42 0 1 26", 0, ""},
    {"SUM_total(1)", "5 1 0 29 48 0 1 26", 0, ""},
    {"Log10(1)", "5 1 0 29 6 0 26", 0, ""},
    {"sum(A1:A3)", "2 0 0 0 17 2 0 0 17 29 48 0 1 26", 0, ""},
    // Cell references: relative, absolute, mixed (a "$" before the letters fixes the row).
    {"A1", "1 253 255 254 17 26", 0, "", 3, 2},
    {"$A$1", "1 0 0 0 0 26", 0, "", 3, 2},
    {"$A1", "1 0 0 254 1 26", 0, "", 3, 2},
    {"A$1", "1 253 255 0 16 26", 0, "", 3, 2},
    {"ab12", "1 11 0 27 17 26", 0, ""},
    {"IU32767", "1 254 127 254 17 26", 0, ""},
    {"b2:a1", "2 1 0 1 17 0 0 0 17 26", 0, ""},
    // Errors.
    {"1+", "", 32768, "语法错误"},
    {"", "", 32768, "语法错误"},
    {"(1", "", 32771, "应为)"},
    {"foo(1)", "", 32774, "函数未定义"},
    {"mod(1)", "", 32775, "参数个数不正确"},
    {"pi(1)", "", 32775, "参数个数不正确"},
    {"y", "", 32777, "变量'y'未定义"},
    {"1 'abc", "", 32780, "字符串常量未结束"},
    {"'abc", "", 32768, "语法错误"},
    {"mod(1 2)", "", 32781, "应为,"},
    {"1 # 2", "", 32782, "出现非法字符"},
    {"#", "", 32768, "语法错误"},
    {"1 $", "", 32782, "出现非法字符"},
    {"$", "", 32768, "语法错误"},
    {"1;2", "", 32768, "语法错误"},
    {"1 2", "", 32768, "语法错误"},
    {"x += 1", "", 32768, "语法错误"},
    {"IV1", "", 32777, "变量'IV1'未定义"},  // column 256: no cell
};

// Turns the decimal text of a table row into bytes. The text must end right after its last digit
// and hold only numbers parted by blanks: where strtol finds no number it leaves `end` at `p`, and
// the loop would not advance. An empty text gives no bytes.
std::vector<BYTE> Bytes(const char* decimal) {
  std::vector<BYTE> out;
  const char* p = decimal;
  while (*p != '\0') {
    char* end = nullptr;
    out.push_back((BYTE)std::strtol(p, &end, 10));
    p = end;
  }
  return out;
}

TEST(ExprTranslate, TableOfSourcesGivesCodeOrError) {
  CVariableArray vars;
  // "X_1" is listed in capitals while the table asks for "x_1": the lookup ignores case, but the
  // code keeps the spelling of the source (120 is a small x). The names "y" and "IV1" must stay
  // out of this list, since their rows expect an undefined variable.
  for (const char* name : {"x", "a", "b", "c", "X_1"}) {
    CVariable v(name, CVariable::typeNumber);
    vars.Add(v);
  }
  for (const TranslationCase& c : kTranslations) {
    ExprPlace place;
    place.row = c.row;
    place.column = c.column;
    place.variables = &vars;
    const std::vector<BYTE> code = Translate(c.source, place);
    if (c.error == 0) {
      EXPECT_EQ(Hex(code), Hex(Bytes(c.code))) << c.source;
      // Failing rows stand before succeeding ones in the table, so this also shows that a success
      // clears the error left by an earlier translation.
      EXPECT_EQ(g_nExprError, 0) << c.source;
      EXPECT_TRUE(ValidateExpressionCode(code.data(), (int)code.size())) << c.source;
    } else {
      EXPECT_TRUE(code.empty()) << c.source;
      EXPECT_EQ(g_nExprError, c.error) << c.source;
      EXPECT_STREQ((const char*)g_strExprError, c.message) << c.source;
    }
  }
}

TEST(ExprTranslate, VariableWithoutListNamesTheVariable) {
  EXPECT_TRUE(Translate("x+1").empty());
  EXPECT_EQ(g_nExprError, 32777);
  EXPECT_STREQ((const char*)g_strExprError, "变量'x'未定义");
}

TEST(ExprTranslate, IdentifierAndStringLimits) {
  CVariableArray vars;
  const std::string name22(22, 'q'), name23(23, 'q');
  CVariable v(name22.c_str(), CVariable::typeNumber);
  vars.Add(v);
  ExprPlace place;
  place.variables = &vars;
  // 25 bytes are the variable byte, the length, 22 characters and the end byte.
  EXPECT_EQ(Translate(name22.c_str(), place).size(), 25u);
  EXPECT_TRUE(Translate(name23.c_str(), place).empty());
  EXPECT_EQ(g_nExprError, 32768);  // 32791 lies outside the table
  EXPECT_TRUE(Translate(("1+" + name23).c_str(), place).empty());
  EXPECT_EQ(g_nExprError, 32768);

  const std::string s236 = "'" + std::string(236, 'z') + "'";
  const std::string s237 = "'" + std::string(237, 'z') + "'";
  // 239 bytes are the string byte, the length, 236 characters and the end byte. One character more
  // would make 240, which is refused as too long.
  EXPECT_EQ(Translate(s236.c_str()).size(), 239u);
  EXPECT_TRUE(Translate(s237.c_str()).empty());
  EXPECT_EQ(g_nExprError, 32769);
  EXPECT_STREQ((const char*)g_strExprError, "表达式过长");
  // Literals longer than the token buffer are read whole and refused as too long.
  const std::string s2000 = "'" + std::string(2000, 'z') + "'";
  EXPECT_TRUE(Translate(s2000.c_str()).empty());
  EXPECT_EQ(g_nExprError, 32769);
}

TEST(ExprTranslate, CodeNeverPassesItsRoom) {
  // 81 numbers of three bytes, 80 additions and the end byte would need 324 bytes.
  std::string sum = "1";
  for (int i = 0; i < 80; ++i) sum += "+1";
  BYTE code[EXPR_CODE_BUFFER];
  // The fill makes a write behind the limit visible in the loop below.
  std::memset(code, 0xEE, sizeof code);
  CTransExpr trans(sum.c_str(), code);
  EXPECT_EQ(trans.Translate(), 0);
  EXPECT_EQ(g_nExprError, 32769);
  for (int i = EXPR_CODE_LIMIT; i < EXPR_CODE_BUFFER; ++i) EXPECT_EQ(code[i], 0xEE) << i;

  // Deep nesting fails as too long instead of exhausting the stack.
  const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_TRUE(Translate(deep.c_str()).empty());
  EXPECT_EQ(g_nExprError, 32769);
  // A text beyond 16-bit positions.
  const std::string huge(70000, ' ');
  // Blanks alone would be a syntax error like the empty text, so 32769 shows that the length is
  // what gets refused.
  EXPECT_TRUE(Translate(huge.c_str()).empty());
  EXPECT_EQ(g_nExprError, 32769);
}

// One translator is run three times with a new source each time. Every run has to start from the
// beginning of its source and of the code buffer, and replace the error number and text of the run
// before.
TEST(ExprTranslate, LaterFailureShowsItsOwnMessage) {
  BYTE code[EXPR_CODE_BUFFER];
  CTransExpr trans("zz", code);
  EXPECT_EQ(trans.Translate(), 0);
  EXPECT_STREQ((const char*)g_strExprError, "变量'zz'未定义");
  trans.m_pszSource = "(1";
  EXPECT_EQ(trans.Translate(), 0);
  EXPECT_EQ(g_nExprError, 32771);
  EXPECT_STREQ((const char*)g_strExprError, "应为)");
  trans.m_pszSource = "1+1";
  // Two numbers of three bytes, the addition and the end byte make 8.
  EXPECT_EQ(trans.Translate(), 8);
  EXPECT_EQ(g_nExprError, 0);
  EXPECT_TRUE(g_strExprError.IsEmpty());
}

TEST(ExprTranslate, AbsoluteFlagStoresEveryReferenceAbsolute) {
  BYTE code[EXPR_CODE_BUFFER];
  CTransExpr trans("B3", code);
  // Without the flag, B3 seen from row 7, column 5 would be stored as -5 and -4. With it the row 2
  // and column 1 go in as they are, and the last byte of the reference is 0.
  trans.m_bAbsolute = TRUE;
  trans.m_nRow = 7;
  trans.m_nColumn = 5;
  ASSERT_EQ(trans.Translate(), 6);
  EXPECT_EQ(Hex(std::vector<BYTE>(code, code + 6)), "1 2 0 1 0 26");
}

// The longest operator wins, so "<<=" is 172 and not 158 followed by 14. Binary operators such as
// "+" (9) and "<<" (158) have the same number here as in the finished code. 0 stands for text that
// forms no token.
TEST(ExprTranslate, ScannerTokenCodes) {
  struct {
    const char* text;
    int token;
  } cases[] = {
      {"", 1},     {"abc", 2},  {"12", 3},   {"'s'", 4},  {"A1", 8},   {"+", 9},    {"-", 10},   {"*", 11},
      {"/", 12},   {"%", 13},   {"=", 14},   {"!=", 15},  {"<>", 15},  {"<=", 16},  {">=", 17},  {"<", 18},
      {">", 19},   {"&&", 20},  {"||", 21},  {"!", 22},   {"==", 23},  {";", 32},   {",", 33},   {":", 34},
      {".", 35},   {"{", 36},   {"}", 37},   {"[", 38},   {"]", 39},   {"(", 40},   {")", 41},   {"~", 154},
      {"&", 155},  {"|", 156},  {"^", 157},  {"<<", 158}, {">>", 159}, {"+=", 164}, {"-=", 165}, {"*=", 166},
      {"/=", 167}, {"%=", 168}, {"<<=", 172}, {">>=", 173}, {"++", 174}, {"--", 175}, {"@", 0},   {"$x", 0},
      {"中", 2},
  };
  BYTE token[EXPR_CODE_BUFFER];
  for (const auto& c : cases) {
    // A new translator for each text makes the scan start at its first character.
    CTransExpr trans(c.text, token);
    EXPECT_EQ(trans.ScanExpressionToken(token), c.token) << c.text;
  }
}

TEST(ExprCells, NamesAndReferences) {
  // Rows and columns count from 0, and letters count in base 26 without a zero digit: "zz" is 26 *
  // 26 + 26 - 1 = 701.
  struct {
    const char* text;
    int ok, row, column;
  } names[] = {{"A1", 1, 0, 0}, {"b3", 1, 2, 1}, {"Z10", 1, 9, 25}, {"AA1", 1, 0, 26}, {"zz2", 1, 1, 701},
               {"A0", 0, 0, 0}, {"1A", 0, 0, 0}, {"", 0, 0, 0}};
  for (const auto& n : names) {
    int r = -1, c = -1;
    EXPECT_EQ(ParseCellName(n.text, &r, &c), n.ok) << n.text;
    if (n.ok) {
      EXPECT_EQ(r, n.row) << n.text;
      EXPECT_EQ(c, n.column) << n.text;
    }
  }
  char sz[32];
  struct {
    int column;
    const char* name;
  } columns[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {254, "IU"}};
  for (const auto& c : columns) {
    FormatColumnName(c.column, sz);
    EXPECT_STREQ(sz, c.name);
  }
  FormatCellName(sz, 2, 1);
  EXPECT_STREQ(sz, "B3");
  // The corners are given in reverse, and the name still starts with the upper left one.
  FormatCellRange(sz, 1, 1, 0, 0);
  EXPECT_STREQ(sz, "A1:B2");

  // A reference's items decode back to the cells, from any current cell.
  BYTE items[8];
  int count = 0;
  // The result is the number of characters read, here the 7 of "C5:$B$2", and reading stops before
  // "+1".
  EXPECT_EQ(ParseCellReference("C5:$B$2+1", items, &count, FALSE, 10, 20), 7);
  EXPECT_EQ(count, 2);
  int r1, c1, r2, c2;
  // C5 was stored relative to row 10, column 20, so decoding needs the same place to find it
  // again. The corners come back in order: B2 (1, 1) first, then C5 (4, 2).
  DecodeCellRange(items, 10, 20, &r1, &c1, &r2, &c2);
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(r2, 4);
  EXPECT_EQ(c2, 2);
  EXPECT_EQ(ParseCellReference("A1:", items, &count, FALSE, 0, 0), 0);  // malformed second cell
  EXPECT_EQ(ParseCellReference("A1:B", items, &count, FALSE, 0, 0), 0);
  EXPECT_EQ(ParseCellReference("A32768", items, &count, FALSE, 0, 0), 0);
  EXPECT_EQ(ParseCellReference("A1234567", items, &count, FALSE, 0, 0), 0);
  EXPECT_EQ(ParseCellReference("ABCDE1", items, &count, FALSE, 0, 0), 0);
  EXPECT_EQ(ParseCellReference("_A1", items, &count, FALSE, 0, 0), 0);
}

// The result is the length of the longest number at the start of the text. An exponent counts only
// with digits, so "1e" matches just the "1", while "2e-3x" matches 4 characters. A sign or a point
// alone matches nothing.
TEST(ExprCells, NumberLiterals) {
  struct {
    const char* text;
    int length;
  } cases[] = {{"12", 2}, {"+1.5", 4}, {"-.5", 3}, {"5.", 2}, {".", 0}, {"1e5", 3}, {"1e", 1}, {"1E+", 1},
               {"2e-3x", 4}, {"x1", 0}, {"", 0}, {"+", 0}};
  for (const auto& c : cases) EXPECT_EQ(MatchNumberLiteral(c.text), c.length) << c.text;
}

}  // namespace

}  // namespace transexpr_test
