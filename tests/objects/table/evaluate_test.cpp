// The interpreter and the built-in functions: expressions and the result, value and message
// they give, in a table cell of a small table and with a curve's variables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "exprtest.h"
#include "objects/table/date.h"
#include "objects/table/formulafunctions.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "platform/core/time.h"
#include "platform/win/headless.h"

namespace evaluate_test {

namespace {

// The values match the result codes that Evaluate returns, since Check compares them directly.
// They must change together with the interpreter's codes.
enum { NUM = 3, TXT = 4, LOG = 5, ERR = 6 };

// One row of a table that Check runs. The expected result selects the fields that count: number
// for NUM and LOG, text for TXT, and text as the message for ERR. An ERR row ignores its own
// number, because Check requires 0 there in any case.
struct EvalCase {
  const char* source;
  int result;
  double number;        // results 3 and 5
  const char* text;     // result 4: the text; result 6: the message
  const char* detail;   // result 6: the detail, when not null
};

// The table: A1 1, A2 "text", A3 3, B1 2, B2 logical true, A4 a failed formula; formulas run
// in E10. Variables: x 2, t "Hi", ok logical true, k a class variable.
class ExprEvaluate : public ::testing::Test {
 protected:
  // The setters take a zero-based row, then a zero-based column, then the value, so (2, 0) is A3
  // and (0, 1) is B1. The place below follows the same order: row 9 and column 4 are E10. The
  // expected numbers in the tables depend on these cells, so a changed cell means recomputing the
  // rows that read it.
  void SetUp() override {
    m_table.SetNumber(0, 0, 1);
    m_table.SetText(1, 0, "text");
    m_table.SetNumber(2, 0, 3);
    m_table.SetNumber(0, 1, 2);
    m_table.SetLogical(1, 1, true);
    m_table.SetFailed(3, 0);
    CVariable x("x", CVariable::typeNumber);
    x.m_value.dNumber = 2;
    m_vars.Add(x);
    CVariable t("t", CVariable::typeText);
    // The variable holds a block made by ExprNewText, so a test that puts another text here first
    // releases this one with ExprFreeText, as TextJoinLimit does.
    t.m_value.pszText = ExprNewText("Hi");
    m_vars.Add(t);
    CVariable ok("ok", CVariable::typeLogical);
    ok.m_value.dNumber = 1;
    m_vars.Add(ok);
    // Type 7 makes this the class variable, which has a name the translator finds but no value a
    // formula can use. The row for k in kOperators expects the error for it.
    CVariable k("k", 7);
    m_vars.Add(k);
    // The place holds addresses, not copies. A test can therefore change m_table or m_vars after
    // SetUp, and the next Evaluate sees the change; the same holds for clearing the host to leave
    // the table.
    m_place.host = &m_table;
    m_place.row = 9;
    m_place.column = 4;
    m_place.variables = &m_vars;
  }

  // Runs the rows one after another against the current m_place, so a test sets up its place first
  // and then calls this. EXPECT is used throughout, with the source as the message, so one wrong
  // row does not hide the rows after it.
  void Check(const EvalCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const EvalCase& c = cases[i];
      const ExprOutcome out = Evaluate(c.source, m_place);
      EXPECT_EQ(out.error, 0) << c.source << ": " << out.message;
      // A nonzero error means that no result was computed, so comparing the other fields would
      // only add misleading failures for the same row.
      if (out.error != 0) continue;
      EXPECT_EQ(out.result, c.result) << c.source << ": " << out.message;
      if (c.result == NUM || c.result == LOG) {
        // The tolerance grows with the expected value but is at least 1e-9. For 0.785 it is 1e-9,
        // and for a date such as 20090101 it is about 0.02, which still tells two neighbouring
        // days apart.
        EXPECT_NEAR(out.number, c.number, 1e-9 * std::max(1.0, std::fabs(c.number))) << c.source;
      } else if (c.result == TXT) {
        EXPECT_EQ(out.text, c.text) << c.source;
      } else {
        EXPECT_EQ(out.message, c.text) << c.source;
        // An error must leave the number at 0, so that no half-computed value travels along with
        // the message.
        EXPECT_EQ(out.number, 0) << c.source;
        // A null detail leaves the detail unchecked, while an empty string demands that there is
        // none.
        if (c.detail != nullptr) {
          EXPECT_EQ(out.detail, c.detail) << c.source;
        }
      }
    }
  }

  CMockTable m_table;
  CVariableArray m_vars;
  ExprPlace m_place;
};

// The comparison of texts with a single = is not symmetric: it asks whether the left text begins
// with the right one. So 'Hello'='hE' is true, 'hE'='Hello' is false, and 'a'='' is true. The
// operator == compares whole texts, and both ignore case. When both operands carry an error, the
// left one is reported, as in (1/0)+(7%0). An error in a branch that iff or choose does not select
// has no effect: choose(2, 1/0, 5) is 5.
const EvalCase kOperators[] = {
    // Numbers.
    {"1+2", NUM, 3, "", nullptr},
    {"7/2", NUM, 3.5, "", nullptr},
    {"2*3-10", NUM, -4, "", nullptr},
    {"1/0", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"7%0", ERR, 0, "模(%)运算中除数不能为0", ""},
    {"-7%3", NUM, -1, "", nullptr},
    {"7.5%2", NUM, 1.5, "", nullptr},
    {"1<2", LOG, 1, "", nullptr},
    {"2<=2", LOG, 1, "", nullptr},
    {"2>=3", LOG, 0, "", nullptr},
    {"3>2", LOG, 1, "", nullptr},
    {"2=2", LOG, 1, "", nullptr},
    {"2==3", LOG, 0, "", nullptr},
    {"2<>3", LOG, 1, "", nullptr},
    {"2!=2", LOG, 0, "", nullptr},
    // Logical values.
    {"(1<2)=(2<3)", LOG, 1, "", nullptr},
    {"(1<2)==(2>3)", LOG, 0, "", nullptr},
    {"(1<2)<>(2>3)", LOG, 1, "", nullptr},
    {"(1<2)+(2<3)", ERR, 0, "不能对两个逻辑值作+运算", ""},
    {"(1<2)<(2<3)", ERR, 0, "不能对两个逻辑值作<运算", ""},
    // Texts.
    {"'ab'+'cd'", TXT, 0, "abcd", nullptr},
    {"''+'x'", TXT, 0, "x", nullptr},
    {"'x'+''", TXT, 0, "x", nullptr},
    {"''+''", TXT, 0, "", nullptr},
    {"'Hello'='hE'", LOG, 1, "", nullptr},
    {"'Hello'=='hE'", LOG, 0, "", nullptr},
    {"'abc'=='ABC'", LOG, 1, "", nullptr},
    {"'abc'='ABC'", LOG, 1, "", nullptr},
    {"'abc'<>'ABC'", LOG, 0, "", nullptr},
    {"'hE'='Hello'", LOG, 0, "", nullptr},
    {"''<'a'", LOG, 1, "", nullptr},
    {"'a'=''", LOG, 1, "", nullptr},
    {"''='a'", LOG, 0, "", nullptr},
    {"'abc'<'abd'", LOG, 1, "", nullptr},
    {"'b'>'A'", LOG, 1, "", nullptr},
    {"'B'<='b'", LOG, 1, "", nullptr},
    {"'ab'>='abc'", LOG, 0, "", nullptr},
    {"'a'*'b'", ERR, 0, "不能对两个文字串作*运算", ""},
    {"'a'-'b'", ERR, 0, "不能对两个文字串作-运算", ""},
    // Mixed types.
    {"1+'a'", ERR, 0, "数字型与文字型不能进行+运算", ""},
    {"'a'<1", ERR, 0, "文字型与数字型不能进行<运算", ""},
    {"'a'=(1>0)", ERR, 0, "文字型与逻辑型不能进行=运算", ""},
    {"(1>0)+1", ERR, 0, "逻辑型与数字型不能进行+运算", ""},
    {"1=(1>0)", ERR, 0, "数字型与逻辑型不能进行=运算", ""},
    {"A1:B2+1", ERR, 0, "表元区域与数字型不能进行+运算", ""},
    {"A1:B2", ERR, 0, "出现非法的计算结果类型#2", "请重新编译后再运行"},
    // Error values are carried, and only the one that reaches the result is reported.
    {"(1/0)+'a'", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"'a'+(7%0)", ERR, 0, "模(%)运算中除数不能为0", ""},
    {"(1/0)<1", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"(1/0)+(7%0)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"(1/0)|1", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"-(1/0)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"!(1/0>0)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"abs(1/0)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"iff(1=1, 2, 1/0)", NUM, 2, "", nullptr},
    {"iff(1=2, 2, 1/0)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"iff(1=2, 'no', 'yes')", TXT, 0, "yes", nullptr},
    {"choose(2, 1/0, 5)", NUM, 5, "", nullptr},
    {"choose(1/0, 1, 2)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"iff(1/0>0, 2, 3)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"choose(1, 1/0, 5)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    {"choose(3, 1, 2, 'c')", TXT, 0, "c", nullptr},
    {"choose(0, 1, 2)", ERR, 0, "函数choose第1个参数定义域错误", "该值应在1与2之间,现在却是0"},
    {"(1/0>0)&&(1>0)", ERR, 0, "除法(/)运算中除数不能为0", ""},
    // One-operand operators.
    {"-'a'", ERR, 0, "不能对字符串作负号操作", ""},
    {"-(1>0)", ERR, 0, "不能对逻辑型作负号操作", ""},
    {"!1", ERR, 0, "不能对数字型作逻辑非操作", ""},
    {"!(1>2)", LOG, 1, "", nullptr},
    {"~0", NUM, 4294967295.0, "", nullptr},
    {"~(-1)", NUM, 0, "", nullptr},
    {"~'a'", ERR, 0, "不能对文字型作按位非操作", ""},
    // Bitwise operators on the low 32 bits.
    {"-1>>28", NUM, 15, "", nullptr},
    {"1<<33", NUM, 2, "", nullptr},
    {"1<<31", NUM, 2147483648.0, "", nullptr},
    {"6&3", NUM, 2, "", nullptr},
    {"6|3", NUM, 7, "", nullptr},
    {"6^3", NUM, 5, "", nullptr},
    {"4294967297&3", NUM, 1, "", nullptr},
    {"'a'&1", ERR, 0, "文字型与数字型不能进行&运算", ""},
    // Logical operators and short-circuit jumps.
    {"1&&1", ERR, 0, "不能对数字型和数字型作逻辑与操作", ""},
    {"(1>0)&&(2>1)", LOG, 1, "", nullptr},
    {"(1>0)&&(2<1)", LOG, 0, "", nullptr},
    {"(1>0)||(1/0>0)", LOG, 1, "", nullptr},
    {"(1<0)&&(1/0>0)", LOG, 0, "", nullptr},
    {"(1<0)||(2>1)", LOG, 1, "", nullptr},
    {"(1<0)||(2<1)||(3>2)", LOG, 1, "", nullptr},
    {"1||'a'", NUM, 1, "", nullptr},
    {"1||x", NUM, 1, "", nullptr},
    {"(1<0)||'x'", ERR, 0, "不能对逻辑型和文字型作逻辑或操作", ""},
    {"0&&x", NUM, 0, "", nullptr},
    // Variables.
    {"x*3", NUM, 6, "", nullptr},
    {"X+1", NUM, 3, "", nullptr},
    {"t+'!'", TXT, 0, "Hi!", nullptr},
    {"ok", LOG, 1, "", nullptr},
    {"k", ERR, 0, "不能引用类变量\"k\"", ""},
    // Cells.
    {"A1+B1", NUM, 3, "", nullptr},
    {"A2+'!'", TXT, 0, "text!", nullptr},
    {"B2", LOG, 1, "", nullptr},
    {"A4", ERR, 0, "所引用的表元A4含有错误公式", ""},
    {"Z9+1", ERR, 0, "表元Z9未找到", ""},
    {"$A$3*2", NUM, 6, "", nullptr},
};

// The bitwise rows work on unsigned 32-bit values: 4294967297 is 2 to the 32nd plus 1, so only its
// low 1 takes part, and -1>>28 leaves the top four bits, 15. A shift count wraps at 32, so 1<<33
// equals 1<<1. The logical rows show that a deciding left operand is returned as it stands, before
// any type check: 1||'a' is the number 1, whereas 1&&1 goes on to the operator and fails because
// numbers are not logical values.
TEST_F(ExprEvaluate, Operators) { Check(kOperators, std::size(kOperators)); }

// Text positions and lengths are counted in bytes from 1, and a Chinese character takes two. One
// that is cut is taken whole: mid('中文', 2, 2) starts inside the first character and yields 中, and
// left('a中', 2) yields three bytes. The function mod takes the sign of its divisor, so mod(-7, 3)
// is 2, while the operator in -7%3 keeps the sign of the dividend and gives -1. Likewise int
// rounds down, so int(-2.5) is -3, and trunc cuts towards zero, giving -2.
const EvalCase kFunctions[] = {
    {"err()", ERR, 0, "出现用户自己定义的错误", ""},
    {"int(-2.5)", NUM, -3, "", nullptr},
    {"int(2.5)", NUM, 2, "", nullptr},
    {"int(-3)", NUM, -3, "", nullptr},
    {"trunc(-2.5)", NUM, -2, "", nullptr},
    {"abs(-3)", NUM, 3, "", nullptr},
    {"sign(-3)", NUM, -1, "", nullptr},
    {"sign(0)", NUM, 0, "", nullptr},
    {"pi()", NUM, 3.141592653589793, "", nullptr},
    {"degrees(pi())", NUM, 180, "", nullptr},
    {"radians(90)", NUM, 1.5707963267948966, "", nullptr},
    // Math functions and the library's error kinds.
    {"sqrt(16)", NUM, 4, "", nullptr},
    {"sqrt(-1)", ERR, 0, "数学函数sqrt定义域错误", ""},
    {"ln(0)", ERR, 0, "数学函数ln参数异常", ""},
    {"log10(1000)", NUM, 3, "", nullptr},
    {"exp(1000)", ERR, 0, "数学函数exp数值上溢错误", ""},
    {"asin(2)", ERR, 0, "数学函数asin定义域错误", ""},
    {"atan2(1, 1)", NUM, 0.7853981633974483, "", nullptr},
    {"pow(2, 10)", NUM, 1024, "", nullptr},
    {"pow(0, -1)", ERR, 0, "数学函数pow参数异常", ""},
    {"pow10(2)", NUM, 100, "", nullptr},
    {"sinh(0)+cosh(0)+tanh(0)", NUM, 1, "", nullptr},
    {"asinh(0)", NUM, 0, "", nullptr},
    {"acosh(1)", NUM, 0, "", nullptr},
    {"acosh(0.5)", ERR, 0, "数学函数acosh定义域错误", ""},
    {"atanh(0)", NUM, 0, "", nullptr},
    {"atanh(1)", ERR, 0, "数学函数atanh定义域错误", ""},
    {"log(100)", NUM, 2, "", nullptr},
    {"log(8, 2)", NUM, 3, "", nullptr},
    {"log(5, 1)", ERR, 0, "数学函数log定义域错误", ""},
    // Rounding.
    {"mod(7, -3)", NUM, -2, "", nullptr},
    {"mod(-7, 3)", NUM, 2, "", nullptr},
    {"mod(6, -3)", NUM, 0, "", nullptr},
    {"mod(-6, 3)", NUM, 0, "", nullptr},
    {"mod(5, 0)", ERR, 0, "函数mod第2个参数不能为0", ""},
    {"round(2.5, 0)", NUM, 3, "", nullptr},
    {"round(-2.5, 0)", NUM, -3, "", nullptr},
    {"round(1.005, 2)", NUM, 1.01, "", nullptr},
    {"round(1234, -2)", NUM, 1200, "", nullptr},
    {"round(1, 9)", ERR, 0, "函数round第2个参数定义域错误", "该值应在-8与8之间,现在却是9"},
    {"roundup(1.21, 1)", NUM, 1.3, "", nullptr},
    {"roundup(-1.21, 1)", NUM, -1.3, "", nullptr},
    {"rounddown(-1.29, 1)", NUM, -1.2, "", nullptr},
    {"mround(10, 3)", NUM, 9, "", nullptr},
    {"mround(-10, -4)", NUM, -12, "", nullptr},
    {"mround(10, -3)", ERR, 0, "函数mround两个参数的正负符必须相同", "而现在第1个参数为10,第2个参数为-3"},
    {"mround(1, 0)", ERR, 0, "函数mround第2个参数不能为0", ""},
    {"floor(2.5, 1)", NUM, 2, "", nullptr},
    {"ceiling(2.5, 1)", NUM, 3, "", nullptr},
    {"floor(-2.5, -1)", NUM, -2, "", nullptr},
    {"ceiling(-2.5, -2)", NUM, -4, "", nullptr},
    {"ceiling(0, 3)", NUM, 0, "", nullptr},
    {"floor(1, 0)", ERR, 0, "函数floor第2个参数不能为0", ""},
    {"ceiling(-1, 2)", ERR, 0, "函数ceiling两个参数的正负符必须相同", nullptr},
    // Types and argument checks.
    {"isnumber(1)", LOG, 1, "", nullptr},
    {"isnumber('1')", LOG, 0, "", nullptr},
    {"isstring('a')", LOG, 1, "", nullptr},
    {"isrange(A1:B2)", LOG, 1, "", nullptr},
    {"isrange(A1)", LOG, 0, "", nullptr},
    {"islogical(1>0)", LOG, 1, "", nullptr},
    {"iff(1, 2, 3)", ERR, 0, "函数iff第1个参数类型不匹配", "应为逻辑型,实为数字型"},
    {"iff(1>0, 2, 3)", NUM, 2, "", nullptr},
    {"len(1)", ERR, 0, "函数len第1个参数类型不匹配", "应为文字型,实为数字型"},
    {"getdate(1)", ERR, 0, "出现本版本不支持的函数,代号#4a", ""},
    {"sscanf('a', 'b', 1)", ERR, 0, "出现本版本不支持的函数,代号#4c", ""},
    // Aggregates.
    {"sum(A1:A3)", NUM, 4, "", nullptr},
    {"count(A1:A3)", NUM, 2, "", nullptr},
    {"avg(A1:A3)", NUM, 2, "", nullptr},
    {"sum(A1:A3, A1>1)", NUM, 3, "", nullptr},
    {"count(A1:A3, A1>1)", NUM, 1, "", nullptr},
    {"sum(A1:B3, A1>=1)", NUM, 6, "", nullptr},
    {"sum(A1:A3, A1>1, 10)", NUM, 13, "", nullptr},
    {"sum(A1:A3, 1>0)", NUM, 4, "", nullptr},
    {"min(3, 1, 2)", NUM, 1, "", nullptr},
    {"max(3, 1, 2)", NUM, 3, "", nullptr},
    {"min(A6:A9)", NUM, 0, "", nullptr},
    {"count(1, 0, 2)", NUM, 2, "", nullptr},
    {"count(1>0, 1<0)", NUM, 1, "", nullptr},
    {"var(2, 4)", NUM, 2, "", nullptr},
    {"varp(2, 4)", NUM, 1, "", nullptr},
    {"stdev(2, 4)", NUM, 1.4142135623730951, "", nullptr},
    {"stdevp(2, 4)", NUM, 1, "", nullptr},
    {"var(1)", ERR, 0, "参与函数var的数据个数不能小于2", "否则计算过程中会出现除0错误"},
    {"stdev(1)", ERR, 0, "参与函数stdev的数据个数不能小于2", "否则计算过程中会出现除0错误"},
    {"varp(A6:A9)", ERR, 0, "参与函数varp的数据个数不能为0", "否则计算过程中会出现除0错误"},
    {"stdevp(A6:A9)", ERR, 0, "参与函数stdevp的数据个数不能为0", "否则计算过程中会出现除0错误"},
    {"avg(A6:A9)", ERR, 0, "参与函数avg的数据个数不能为0", "否则计算过程中会出现除0错误"},
    {"sum('a')", ERR, 0, "函数sum第1个参数类型不匹配", "应为数字或表元区域,现在为文字型"},
    // Texts.
    {"len('中a')", NUM, 3, "", nullptr},
    {"len('')", NUM, 0, "", nullptr},
    {"value('3.5e1')", NUM, 35, "", nullptr},
    {"value('')", NUM, 0, "", nullptr},
    {"string(3.14159, 2)", TXT, 0, "3.14", nullptr},
    {"string(2)", TXT, 0, "2", nullptr},
    {"string(1, 20)", TXT, 0, "1.0000000000", nullptr},
    {"string(1, -1)", ERR, 0, "函数string第2个参数的值", "应大于或等于0,而现在是-1"},
    {"mid('abcdef', 2, 3)", TXT, 0, "bcd", nullptr},
    {"mid('abc', 2, 9)", TXT, 0, "bc", nullptr},
    {"mid('abc', 5, 1)", TXT, 0, "", nullptr},
    {"mid('abc', 0, 1)", ERR, 0, "函数mid第2个参数的值应大于0", "而现在是0"},
    {"mid('abc', 1, -1)", ERR, 0, "函数mid第3个参数的值应大于0", "而现在是-1"},
    {"mid('中文', 2, 2)", TXT, 0, "中", nullptr},
    {"mid('a中文', 1, 2)", TXT, 0, "a中", nullptr},
    {"char(65)", TXT, 0, "A", nullptr},
    {"char(31)", ERR, 0, "函数char第1个参数定义域错误", "该值应在32与126之间,现在却是31"},
    {"code('中')", NUM, 0xD6D0, "", nullptr},
    {"code('A')", NUM, 65, "", nullptr},
    {"code('')", NUM, 0, "", nullptr},
    {"find('b', 'abc')", NUM, 2, "", nullptr},
    {"find('b', 'abcb', 3)", NUM, 4, "", nullptr},
    {"find('x', 'abc')", NUM, 0, "", nullptr},
    {"find('', 'abc')", NUM, 0, "", nullptr},
    {"find('a', 'abc', 4)", NUM, 0, "", nullptr},
    {"find('中', '文中')", NUM, 3, "", nullptr},
    {"find('中', '文中', 2)", NUM, 3, "", nullptr},
    {"exact('a', 'A')", LOG, 0, "", nullptr},
    {"exact('a', 'a')", LOG, 1, "", nullptr},
    {"upper('ab中c')", TXT, 0, "AB中C", nullptr},
    {"lower('AB中C')", TXT, 0, "ab中c", nullptr},
    {"rept('ab', 3)", TXT, 0, "ababab", nullptr},
    {"rept('ab', 1)", TXT, 0, "ab", nullptr},
    {"rept('ab', 0)", TXT, 0, "", nullptr},
    {"rept('ab', -1)", TXT, 0, "", nullptr},
    {"rept('ab', 200)", ERR, 0, "函数rept生成的字符串结果太长", "字符串不能超过254字节"},
    {"left('a中', 2)", TXT, 0, "a中", nullptr},
    {"left('abc', 2)", TXT, 0, "ab", nullptr},
    {"left('abc', 5)", TXT, 0, "abc", nullptr},
    {"left('abc', 0)", ERR, 0, "函数left第2个参数的值应大于0", "而现在是0"},
    {"right('中a', 2)", TXT, 0, "中a", nullptr},
    {"right('abc', 2)", TXT, 0, "bc", nullptr},
    {"right('abc', 0)", ERR, 0, "函数right第2个参数的值应大于0", "而现在是0"},
    {"replace('abcdef', 2, 3, 'X')", TXT, 0, "aXef", nullptr},
    {"replace('abc', 9, 1, 'X')", TXT, 0, "abcX", nullptr},
    {"replace('a中b', 3, 1, 'X')", TXT, 0, "aXb", nullptr},
    {"replace('abc', 1, 1, 5)", ERR, 0, "函数replace第4个参数类型不匹配", "应为文字型,实为数字型"},
    {"replace('abc', 0, 1, 'X')", ERR, 0, "函数replace第2个参数的值应大于0", "而现在是0"},
    {"replace('abc', 1, -1, 'X')", ERR, 0, "函数replace第3个参数的值应大于等于0", "而现在是-1"},
    {"trim('  a b  ')", TXT, 0, "a b", nullptr},
    {"ltrim('\t a ')", TXT, 0, "a ", nullptr},
    {"rtrim('\ta\t')", TXT, 0, " a", nullptr},  // the translator stores the tab as a blank
    {"asc('ＡＢ中')", TXT, 0, "AB中", nullptr},
    {"gb('A b')", TXT, 0, "Ａ  ｂ", nullptr},
    {"substitute('a-b-c', '-', '+')", TXT, 0, "a+b+c", nullptr},
    {"substitute('a-b-c', '-', '+', 2)", TXT, 0, "a-b+c", nullptr},
    {"substitute('a-b-c', '-', '+', 3)", TXT, 0, "a-b-c", nullptr},
    {"substitute('a-b', '-', '+', -1)", ERR, 0, "函数substitue第4个参数不能小于0", ""},
    {"substitute('a-b', '-', '+', 'x')", ERR, 0, "函数substitute第4个参数类型不匹配", "应为数字型,实为文字型"},
    {"sprintf('%5.2f', 3.14159)", TXT, 0, " 3.14", nullptr},
    {"sprintf('%d%%', 5)", TXT, 0, "5%", nullptr},
    {"sprintf('100%% %d', 5)", TXT, 0, "100%% 5", nullptr},
    {"sprintf('%s-%d', 'ab', 3.9)", TXT, 0, "ab-3", nullptr},
    {"sprintf('%d', 'x')", TXT, 0, "%d", nullptr},
    {"sprintf('%d and %d', 1)", TXT, 0, "1 and %d", nullptr},
    {"sprintf('%x', -1)", TXT, 0, "ffffffff", nullptr},
    {"sprintf('%.10f', 0.1)", TXT, 0, "0.1000000015", nullptr},
    {"sprintf('%.10lf', 0.1)", TXT, 0, "0.1000000000", nullptr},
    {"sprintf('%d', 1>0)", TXT, 0, "1", nullptr},
    {"sprintf('%300d', 1)", ERR, 0, "函数sprintf生成的字符串结果太长", "字符串不能超过254字节"},
    {"sprintf('%.999999999f', 1)", ERR, 0, "函数sprintf生成的字符串结果太长", "字符串不能超过254字节"},
    {"sprintf('%200f%200f', 1, 2)", ERR, 0, "函数sprintf生成的字符串结果太长", "字符串不能超过254字节"},
    {"sprintf('', 1)", ERR, 0, "函数sprintf运行错误", "第1个参数的内容不能为空"},
    {"sprintf('%d', A1:A2)", ERR, 0, "函数sprintf第2个参数类型不匹配", "应为数字,文字或逻辑型,而现在是表元区域"},
    // Chinese numerals and money.
    {"rmbupper(1001)", TXT, 0, "壹仟壹元整", nullptr},
    {"rmbupper(10000)", TXT, 0, "壹万整", nullptr},
    {"rmbupper(0.5)", TXT, 0, "伍角", nullptr},
    {"rmbupper(1.05)", TXT, 0, "壹元伍分", nullptr},
    {"rmbupper(100.5)", TXT, 0, "壹佰元伍角", nullptr},
    {"rmbupper(10)", TXT, 0, "壹拾元整", nullptr},
    {"rmbupper(100010000)", TXT, 0, "壹亿壹万整", nullptr},
    {"rmbupper(0)", TXT, 0, "零元整", nullptr},
    {"rmbupper(1e16)", ERR, 0, "函数rmbupper的参数值应在0到1e16之间", "而现在是1e+16"},
    {"rmbupper(-1)", ERR, 0, "函数rmbupper的参数值应在0到1e16之间", "而现在是-1"},
    {"cnumber(0)", TXT, 0, "○", nullptr},
    {"cnumber(2008)", TXT, 0, "二○○八", nullptr},
    {"cnumber(-1)", ERR, 0, "函数cnumber第1个参数定义域错误", nullptr},
    // Dates and times.
    {"date(2008, 13, 1)", NUM, 20090101, "", nullptr},
    {"date(2008, 0, 1)", NUM, 20071201, "", nullptr},
    {"date(2008, 3, 0)", NUM, 20080229, "", nullptr},
    {"date(2008, 1, 32)", NUM, 20080201, "", nullptr},
    {"date(2008, -13, 1)", NUM, 20061101, "", nullptr},
    {"date(2100, 1, 1)", ERR, 0, "函数date返回了非法的日期值21000101", ""},
    {"time(9, 30, 5)", NUM, 93005, "", nullptr},
    {"time(0, 0, -1)", NUM, 235959, "", nullptr},
    {"time(25, 0, 0)", NUM, 10000, "", nullptr},
    {"time(0, 0, 3600)", NUM, 10000, "", nullptr},
    {"time(0, -60, 0)", NUM, 230000, "", nullptr},
    {"hour(93005)", NUM, 9, "", nullptr},
    {"minute(93005)", NUM, 30, "", nullptr},
    {"second(93005)", NUM, 5, "", nullptr},
    {"hour(0)", NUM, 0, "", nullptr},
    {"hour(250000)", ERR, 0, "函数hour的第1个参数", "出现非法的时间值250000"},
    {"day(20081230)", NUM, 30, "", nullptr},
    {"month(20081230)", NUM, 12, "", nullptr},
    {"year(20081230)", NUM, 2008, "", nullptr},
    {"day(20070229)", ERR, 0, "函数day的第1个参数", "出现非法的日期值20070229"},
    {"isdate(20080229)", LOG, 1, "", nullptr},
    {"isdate(20080229.5)", LOG, 0, "", nullptr},
    {"isdate(20070229)", LOG, 0, "", nullptr},
    {"istime(235959)", LOG, 1, "", nullptr},
    {"istime(235960)", LOG, 0, "", nullptr},
    {"istime(-1)", LOG, 0, "", nullptr},
    {"dateplus(20991231, 1)", NUM, 20991231, "", nullptr},
    {"dateplus(20081231, 1)", NUM, 20090101, "", nullptr},
    {"dateplus(19010101, -5)", NUM, 19010101, "", nullptr},
    {"dateplus(0, 5)", NUM, 0, "", nullptr},
    {"dateplus(20070229, 1)", ERR, 0, "函数dateplus的第1个参数", "出现非法的日期值20070229"},
    {"dateminus(19010101, 1)", NUM, 19010101, "", nullptr},
    {"dateminus(20090101, 1)", NUM, 20081231, "", nullptr},
    {"dateminus(20991231, -5)", NUM, 20991231, "", nullptr},
    {"dateinteval(20090101, 20081231)", NUM, 1, "", nullptr},
    {"dateinteval(20081231, 0)", NUM, 0, "", nullptr},
    {"dateinteval(0, 20081231)", NUM, 0, "", nullptr},
    {"dateinteval(20081231, 5)", ERR, 0, "函数dateinteval的第2个参数", "出现非法的日期值5"},
    {"weekday(19010101)", NUM, 2, "", nullptr},
    {"weekday(20081231)", NUM, 3, "", nullptr},
    {"weekday(20081228)", NUM, 7, "", nullptr},
    {"weekday(0)", NUM, 7, "", nullptr},
    {"cweekday(20081231)", TXT, 0, "星期三", nullptr},
    {"cweekday(0)", TXT, 0, "星期日", nullptr},
    {"datestring(20081230, 'YY年M月D日')", TXT, 0, "二○○八年十二月三十日", nullptr},
    {"datestring(20080105, 'Y/yy/y/m/d')", TXT, 0, "○八/2008/8/1/5", nullptr},
    {"datestring(20070229, 'yy')", ERR, 0, "函数datestring的第1个参数", "出现非法的日期值20070229"},
    {"datestring(20081230, '')", TXT, 0, "", nullptr},
    {"timestring(93005, 'H时M分S秒')", TXT, 0, "九时三十分五秒", nullptr},
    {"timestring(93005, 'h:m:s')", TXT, 0, "9:30:5", nullptr},
    {"timestring(0, 'H')", TXT, 0, "○", nullptr},
    {"timestring(236000, 'H')", ERR, 0, "函数timestring的第1个参数", "出现非法的时间值236000"},
};

// Some aggregate rows need working out. For 2 and 4 the mean is 3 and the squared deviations add
// up to 2; var divides by 1 and varp by 2. In sum(A1:B3, A1>=1) the logical cell B2 is left out,
// since comparing it with a number gives an error and not true, which leaves 1 + 3 + 2 = 6. Dates
// and times differ at their limits: dateplus stops at the calendar's ends, while time wraps round
// midnight, so time(0, 0, -1) is 235959.
TEST_F(ExprEvaluate, Functions) { Check(kFunctions, std::size(kFunctions)); }

// Evaluated outside a table: cells cannot be read, and the functions that act on the program
// fail without acting.
const EvalCase kOutsideTable[] = {
    {"A1+1", ERR, 0, "公式不在表格中,不能引用表元", ""},
    {"sum(A1:A3)", ERR, 0, "公式不在表格中,不能引用表元", ""},
    {"sum(1, 2)", NUM, 3, "", nullptr},
    {"bell()", ERR, 0, "函数bell只能在表格公式中使用", ""},
    {"MessageBox('hi')", ERR, 0, "函数MessageBox只能在表格公式中使用", ""},
    {"quit()", ERR, 0, "函数quit只能在表格公式中使用", ""},
    {"today()", NUM, 0, "", nullptr},
};

// A null host is what marks a formula as standing outside a table. Functions that need no cell
// still work, such as sum(1, 2), while one range argument is enough to make sum fail. The test
// then confirms that the refused functions had no side effect, which their error result alone
// would not show.
TEST_F(ExprEvaluate, OutsideATable) {
  m_place.host = nullptr;
  // The recorder has to exist before the formulas run, so that a box opened by mistake is counted.
  CMessageBoxRecorder boxes;
  // The beep counter is not reset between tests, so it is compared with its value from before the
  // run and not with 0.
  const int nBeeps = HeadlessBeepCount();
  Check(kOutsideTable, std::size(kOutsideTable));
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_EQ(HeadlessBeepCount(), nBeeps);
}

// In a cell the same functions act. MessageBox returns its first argument as the value of the
// formula, and the optional second and third arguments become the caption and the type of the box.
TEST_F(ExprEvaluate, MessageBoxAndQuitInATableCell) {
  CMessageBoxRecorder boxes;
  ExprOutcome out = Evaluate("MessageBox('hello')", m_place);
  EXPECT_EQ(out.result, TXT);
  EXPECT_EQ(out.text, "hello");
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "hello");
  out = Evaluate("MessageBox('t', 'cap', 48)", m_place);
  EXPECT_EQ(out.text, "t");
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Last().caption, "cap");
  EXPECT_EQ(boxes.Last().type, 48u);
  // The test creates no main window, and the box is expected to have no owner.
  EXPECT_EQ(boxes.Last().hWnd, nullptr);
  out = Evaluate("quit()", m_place);
  EXPECT_EQ(out.result, ERR);
  // In a table quit() also ends in an error result, but with an empty message and detail. That
  // tells it apart from the refusal outside a table, which names the function.
  EXPECT_EQ(out.message, "");
  EXPECT_EQ(out.detail, "");
  const int nBeeps = HeadlessBeepCount();
  EXPECT_EQ(Evaluate("bell()", m_place).result, NUM);
  EXPECT_EQ(HeadlessBeepCount(), nBeeps + 1);
}

// Here a real application object and window exist, so the posted command can be read back from the
// window's queue. The place without a table is tried first; in the other order a message left by
// the table cell could be mistaken for one it had posted.
TEST_F(ExprEvaluate, QuitPostsExitToTheMainWindowOnlyFromATableCell) {
  CWinApp app("exprquit");
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  app.m_pMainWnd = &wnd;
  MSG msg = {};
  ExprPlace curve;
  EXPECT_EQ(Evaluate("quit()", curve).result, ERR);
  // The filter lets only WM_COMMAND for this window through, so other messages from creating the
  // window cannot disturb the check.
  EXPECT_FALSE(PeekMessageA(&msg, wnd.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  const ExprOutcome out = Evaluate("quit()", m_place);
  EXPECT_EQ(out.result, ERR);
  EXPECT_EQ(out.message, "");
  ASSERT_TRUE(PeekMessageA(&msg, wnd.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  // The whole wParam is compared. The command number fits in the low word, so the high word has to
  // be zero.
  EXPECT_EQ(msg.wParam, 57665u);
  // The window is a local object, so the application must let go of its address before the window
  // is destroyed and goes out of scope.
  app.m_pMainWnd = nullptr;
  wnd.DestroyWindow();
}

// While a range is walked, relative references in its condition shift by the same rows and columns
// as the visited cell. For A1 the condition reads B1, for A2 it reads B2, and so on.
TEST_F(ExprEvaluate, ConditionMovesWithEachCell) {
  // A column of 1..6 beside a column of flags; sum the numbers whose flag cell says so.
  CMockTable table;
  for (int r = 0; r < 6; ++r) {
    table.SetNumber(r, 0, r + 1);
    // Rows 0 to 5 get the flags 0, 1, 0, 1, 0, 1, so the flagged cells are A2, A4 and A6, which
    // hold 2, 4 and 6.
    table.SetNumber(r, 1, r % 2);
  }
  ExprPlace place;
  place.host = &table;
  // The formula stands in A8, just clear of the six rows it adds up.
  place.row = 7;
  place.column = 0;
  EXPECT_EQ(Evaluate("sum(A1:A6, B1=1)", place).number, 2 + 4 + 6);
  EXPECT_EQ(Evaluate("sum(A1:A6, A1>3)", place).number, 4 + 5 + 6);
  // A condition belongs to the range before it, so B1:B6 is counted without one. The first range
  // gives the cells with 2, 3 and 4; the second gives the three flags that are 1, because count
  // passes over zeros.
  EXPECT_EQ(Evaluate("count(A1:A6, (A1>1)&&(A1<5), B1:B6)", place).number, 3 + 3);
  // An absolute reference does not move.
  EXPECT_EQ(Evaluate("sum(A1:A6, $A$2=2)", place).number, 21);
  // Text results of the condition take no cell.
  EXPECT_EQ(Evaluate("sum(A1:A6, iff(A1>3, 'y', 1>0))", place).number, 1 + 2 + 3);
}

// A formula may name far more cells than the table has, so the walk must be cut to the table's
// size. The mock counts how often it is asked for a cell, which makes the cost testable without
// measuring time.
TEST_F(ExprEvaluate, RangesAreVisitedOnlyInsideTheTable) {
  // With three rows the failed cell A4 falls outside the table, so its error cannot reach the sums
  // below.
  m_table.m_nRows = 3;
  m_table.m_nColumns = 2;
  m_table.m_nQuestions = 0;
  // The logical true in B2 adds the last 1, and the text in A2 adds nothing. The table has 3 * 2 =
  // 6 cells, hence the limit of six questions.
  EXPECT_EQ(Evaluate("sum(A1:IU32767)", m_place).number, 1 + 3 + 2 + 1);
  EXPECT_LE(m_table.m_nQuestions, 6);
  // A condition that itself sums a range costs the table's size, not the range's.
  m_table.m_nQuestions = 0;
  // The absolute inner range stays in place while the outer one moves, so the inner sum is the
  // same for each visited cell. The limit allows eight questions for each of the six cells, 48 in
  // all. Walking the named range would take 255 * 32767 steps, and that once more for each outer
  // cell.
  EXPECT_EQ(Evaluate("count(A1:IU32767, sum($A$1:$IU$32767)>0)", m_place).number, 4);
  EXPECT_LE(m_table.m_nQuestions, 6 * 8);
  // Rows before the first (an absolute row read as negative) hold no cells.
  const BYTE code[] = {2, 0x06, 0xBB, 0, 0, 0, 0, 1, 0, 29, 48, 0, 1, 26};
  // The code has to pass validation, or the run below would not test how the interpreter itself
  // treats such a row.
  ASSERT_TRUE(ValidateExpressionCode(code, sizeof code));
  m_table.m_nQuestions = 0;
  // Only the first row is left of the range, which gives A1 and B1, and the table may be asked for
  // no more than those two cells.
  EXPECT_EQ(RunCode(code, m_place).number, 1 + 2);
  EXPECT_LE(m_table.m_nQuestions, 2);
}

// The interpreter gets the date and the version through an installed object, so the test can
// supply fixed ones. The rest of the test deals with the clock and with random numbers.
TEST_F(ExprEvaluate, ProgramDateAndVersionThroughTheInstalledInfo) {
  struct CFakeInfo : CExprProgramInfo {
    LONG GetTodayDate() const override { return 20081230; }
    LONG GetProgramVersion() const override { return 5450902; }
  } info;
  const CExprProgramInfo* pOld = SetExprProgramInfo(&info);
  EXPECT_EQ(Evaluate("today()", m_place).number, 20081230);
  // Only the leading part of the version number is returned: 5450902 gives 5.
  EXPECT_EQ(Evaluate("version()", m_place).number, 5);
  // The installed object is a local variable of this test, so the previous one must be put back
  // before the function returns, or later formulas would use a dangling pointer.
  SetExprProgramInfo(pOld);

  SYSTEMTIME utc = {};
  utc.wYear = 2008, utc.wMonth = 12, utc.wDay = 30, utc.wHour = 9, utc.wMinute = 30, utc.wSecond = 5;
  AfxSetFixedTimeForTesting(&utc);
  SYSTEMTIME local = {};
  // The clock is fixed in UTC but now() gives local time. The expected value is therefore built
  // from GetLocalTime, and the test holds in any time zone. If local time equals UTC, the number
  // is 93005.
  GetLocalTime(&local);
  EXPECT_EQ(Evaluate("now()", m_place).number, local.wHour * 10000 + local.wMinute * 100 + local.wSecond);
  // The fixed time affects the whole process and must be lifted again for the tests that follow.
  AfxSetFixedTimeForTesting(nullptr);

  // The value differs from call to call, so only its range is checked, with both ends allowed.
  const double r = Evaluate("rand()", m_place).number;
  EXPECT_GE(r, 0);
  EXPECT_LE(r, 1);
}

// A joined text may have at most 254 bytes. The two joins sit on either side of that limit: 127 +
// 127 = 254 is accepted, and 127 + 128 = 255 gives an error instead of a shortened text.
TEST_F(ExprEvaluate, TextJoinLimit) {
  // Two literals of that size do not fit in one code; a variable holds one of them.
  ExprFreeText(m_vars[1].m_value.pszText);
  m_vars[1].m_value.pszText = ExprNewText(std::string(127, 'b').c_str());
  const std::string a127 = "'" + std::string(127, 'a') + "'";
  const std::string a128 = "'" + std::string(128, 'a') + "'";
  ExprOutcome out = Evaluate(("t+" + a127).c_str(), m_place);
  EXPECT_EQ(out.result, TXT);
  EXPECT_EQ(out.text.size(), 254u);
  out = Evaluate(("t+" + a128).c_str(), m_place);
  EXPECT_EQ(out.result, ERR);
  EXPECT_EQ(out.message, "两个文字串进行+运算之后生成的字符串结果太长");
  EXPECT_EQ(out.detail, "字符串不能超过254字节");
}

// The format is read by characters and not by bytes. Otherwise the second byte of a double-byte
// character could be taken for a format letter and replaced, which would destroy the character.
TEST_F(ExprEvaluate, DateFormatCopiesDoubleByteCharactersWhole) {
  // 0x81 0x4D is one character whose second byte is the letter M.
  char out[256];
  FormatChineseDate(20081230, out, "\x81\x4D" "m");
  // The literal is split because a hexadecimal escape takes in all the hexadecimal digits that
  // follow; written in one piece, the 1 and 2 would become part of the escape.
  EXPECT_STREQ(out, "\x81\x4D" "12");
  FormatChineseTime(93005, out, "\x81\x48" "H");
  EXPECT_STREQ(out, "\x81\x48" "九");
  // Writing stops at 240 bytes.
  const std::string many(300, 'D');
  // Each D writes 三十, which is four bytes, so 300 letters would need 1200 bytes and overrun the
  // buffer of 256. The limit is reached after 60 letters, and the return value is the number of
  // bytes written.
  EXPECT_EQ(FormatChineseDate(20081230, out, many.c_str()), 240);
}

}  // namespace

}  // namespace evaluate_test
