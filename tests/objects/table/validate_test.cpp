// Code from documents is checked before it runs: crafted code is refused, and whatever passes
// runs inside its bounds (the sanitizers watch every access).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "exprtest.h"
#include "objects/table/formulafunctions.h"
#include "tests/support/seedcorpus.h"

namespace validate_test {

namespace {

// Follows formulas from text to compiled bytes to a result, with the focus on the check between
// the bytes and their run. Hand-written and mutated code goes to ValidateExpressionCode first, and
// there RunCode follows only on a yes, since it gets a pointer and no length. Further tests cover
// copying and storing code, copying variables, and double-byte text. The curve test relies on
// replaced global allocation functions, which serve the whole program and count through two shared
// globals, so counting is switched on just around the measured runs.
struct CodeCase {
  std::vector<BYTE> code;
  bool valid;
  const char* why;
};

// Calls carry a two-byte function number, low byte first. A count byte follows only where the
// number of arguments varies: sum has one, pi() and mod do not.
TEST(ExprValidate, CraftedCode) {
  std::vector<BYTE> tooDeep;
  for (int i = 0; i < 65; ++i) tooDeep.insert(tooDeep.end(), {5, 1, 0});
  // In the jump rows the target is the index of the distance byte plus its value. The accepted row
  // has 5 at index 5 and lands on the end byte at index 10; 3 lands on index 8, inside an operand,
  // and 6 on index 11, past the last byte. Distance 7 reaches index 12 with one value on the
  // stack, where the straight path arrives with three.
  const CodeCase cases[] = {
      {{5, 1, 0, 26}, true, "a number"},
      {{}, false, "no code"},
      {{26}, false, "nothing to give"},
      {{5, 1, 0}, false, "no end"},
      {{5, 1}, false, "operand past the end"},
      {{6, 10, 'a', 26}, false, "text past the end"},
      {{27, 5, 'x', 26}, false, "name past the end"},
      {{6}, false, "length byte past the end"},
      {{5, 1, 0, 26, 26}, false, "end before the last byte"},
      {{5, 1, 0, 5, 1, 0, 26}, false, "two values left"},
      {{9, 26}, false, "operator without operands"},
      {{5, 1, 0, 8, 22, 154, 26}, true, "one-operand operators"},
      {{5, 1, 0, 9, 26}, false, "one operand short"},
      {{7, 26}, false, "unknown opcode"},
      {{5, 1, 0, 200, 26}, false, "opcode above the table"},
      {{5, 1, 0, 25, 21, 5, 5, 2, 0, 21, 26}, true, "a jump behind the chain"},
      {{5, 1, 0, 25, 21, 3, 5, 2, 0, 21, 26}, false, "a jump into an operand"},
      {{5, 1, 0, 25, 21, 6, 5, 2, 0, 21, 26}, false, "a jump past the end"},
      {{5, 1, 0, 25, 21, 0, 5, 2, 0, 21, 26}, false, "a jump onto itself"},
      {{5, 1, 0, 25, 9, 5, 5, 2, 0, 21, 26}, false, "a jump of no kind"},
      {{5, 1, 0, 25, 21, 7, 5, 2, 0, 5, 3, 0, 21, 9, 26}, false, "a jump that brings another depth"},
      {{29, 8, 0, 26}, true, "pi()"},
      {{29, 0, 0, 26}, false, "function 0"},
      {{29, 101, 0, 26}, false, "function 101"},
      {{5, 1, 0, 29, 48, 0, 1, 26}, true, "sum of one"},
      {{5, 1, 0, 29, 48, 0, 0, 26}, false, "count below the minimum"},
      {{5, 1, 0, 29, 48, 0, 2, 26}, false, "more arguments than values"},
      {{5, 1, 0, 29, 17, 0, 26}, false, "mod of one value"},
      {{5, 1, 0, 29, 42, 0, 3, 26}, false, "count above the maximum"},
      {{5, 1, 0, 29, 42}, false, "call cut short"},
      {tooDeep, false, "65 values"},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(ValidateExpressionCode(c.code.data(), (int)c.code.size()) != 0, c.valid) << c.why;
    if (c.valid) {
      const ExprOutcome out = RunCode(c.code.data());
      EXPECT_NE(out.result, 0) << c.why;
    }
  }
  std::vector<BYTE> longCode(EXPR_CODE_LIMIT, 4);
  // The three bytes in front make the code EXPR_CODE_LIMIT + 3 long; the last filler byte then
  // becomes the end byte.
  longCode.insert(longCode.begin(), {5, 1, 0});
  longCode.back() = 26;
  EXPECT_FALSE(ValidateExpressionCode(longCode.data(), (int)longCode.size()));
  EXPECT_FALSE(ValidateExpressionCode(nullptr, 4));
}

TEST(ExprValidate, StackNeverOverflowsForTranslatedCode) {
  // The translator accepts a sum of seventy numbers; its code needs 70 stack entries.
  std::string source = "sum(1";
  for (int i = 1; i < 70; ++i) source += ",1";
  source += ")";
  const std::vector<BYTE> code = Translate(source.c_str());
  ASSERT_FALSE(code.empty());
  EXPECT_FALSE(ValidateExpressionCode(code.data(), (int)code.size()));
  // Run despite the refusal: the interpreter has a stack check of its own and answers with a
  // failure and a message.
  const ExprOutcome out = RunCode(code.data());
  EXPECT_EQ(out.result, EXPR_RESULT_FAILED);
  EXPECT_EQ(out.message, "表达式过于复杂,计算栈不够用");
  // Sixty-four values still fit.
  source = "sum(1";
  for (int i = 1; i < 64; ++i) source += ",1";
  source += ")";
  EXPECT_EQ(Evaluate(source.c_str()).number, 64);
}

// Every truncation and every one-byte change of translated code is either refused or runs
// within its bounds.
TEST(ExprValidate, MutatedCodeIsRefusedOrRunsSafely) {
  CMockTable table;
  table.SetNumber(0, 0, 2);
  table.SetText(1, 0, "abc");
  table.m_nRows = 8;
  table.m_nColumns = 8;
  CVariableArray vars;
  CVariable x("x", CVariable::typeNumber);
  vars.Add(x);
  ExprPlace place;
  place.host = &table;
  place.row = 2;
  place.column = 1;
  place.variables = &vars;
  // Together these cover cell ranges, short-circuit jumps, double-byte text, a division by zero in
  // an argument that is not chosen, and 70000, which does not fit a two-byte operand.
  const char* sources[] = {"sum(A1:B3, A1>1) + len(mid('abcdef', 2, 3))",
                           "(x>1)||(x<0)&&iff(x=2, 'a', 'b')='a'",
                           "sprintf('%d-%s', 5, left('中文', 2)) + string(x*3.5, 2)",
                           "choose(2, 1/0, 70000, 2.5) + ~A1 << 3"};
  // The fixed seed gives the same mutations on each run, so a failure can be repeated.
  std::mt19937 random(7);
  int nRun = 0;
  for (const char* s : sources) {
    const std::vector<BYTE> code = Translate(s, place);
    ASSERT_FALSE(code.empty()) << s;
    for (size_t n = 0; n <= code.size(); ++n) {
      if (ValidateExpressionCode(code.data(), (int)n)) RunCode(code.data(), place), ++nRun;
    }
    for (size_t i = 0; i < code.size(); ++i) {
      for (int k = 0; k < 24; ++k) {
        std::vector<BYTE> mutated = code;
        // The first eight tries shift the byte by -4 to +3, wrapping at the ends (2 - 4 becomes
        // 254), to reach neighbouring opcodes, lengths and distances; the other sixteen are
        // random.
        mutated[i] = k < 8 ? (BYTE)(code[i] + k - 4) : (BYTE)random();
        if (ValidateExpressionCode(mutated.data(), (int)mutated.size())) RunCode(mutated.data(), place), ++nRun;
      }
    }
  }
  // Without this the test would also pass if the validator refused everything.
  EXPECT_GT(nRun, 0);
}

TEST(ExprValidate, CopyAndStoreCode) {
  const std::vector<BYTE> code = Translate("1+2*3");  // 5 1 0, 5 2 0, 5 3 0, 11, 9, 26
  BYTE out[EXPR_CODE_BUFFER];
  // The range is from 3 up to but not including 10: seven bytes. The end byte appended to the copy
  // is not part of the returned length.
  EXPECT_EQ(CopyExpressionCode(out, code.data(), 3, 10), 7);
  EXPECT_EQ(Hex(std::vector<BYTE>(out, out + 8)), "5 2 0 5 3 0 11 26");
  EXPECT_EQ(CopyExpressionCode(out, code.data(), 3, 9), 6);
  // Index 4 is inside the operand of the second number, so nothing is copied.
  EXPECT_EQ(CopyExpressionCode(out, code.data(), 4, 10), 0);
  // An end beyond the code stops at the end byte: 3 + 3 + 3 + 1 + 1 = 11.
  EXPECT_EQ(CopyExpressionCode(out, code.data(), 0, 200), 11);
  BYTE op = 0;
  EXPECT_EQ(GetInstructionLength(code.data(), 9, &op), 1);
  EXPECT_EQ(op, 11);

  WORD nLength = 0;
  BYTE* pBuffer = nullptr;
  StoreCompiledExpression(nLength, pBuffer, (int)code.size(), code.data());
  ASSERT_NE(pBuffer, nullptr);
  EXPECT_EQ(nLength, code.size());
  EXPECT_EQ(std::memcmp(pBuffer, code.data(), code.size()), 0);
  StoreCompiledExpression(nLength, pBuffer, 4, code.data());
  EXPECT_EQ(nLength, 4);
  // Length 0 clears the stored expression: the pointer becomes null along with the length.
  StoreCompiledExpression(nLength, pBuffer, 0, nullptr);
  EXPECT_EQ(pBuffer, nullptr);
  EXPECT_EQ(nLength, 0);
}

TEST(ExprValidate, VariablesCopyTheirValues) {
  CVariable t("T", CVariable::typeText);
  t.m_value.pszText = ExprNewText("abc");
  CVariable copy;
  copy = t;
  // Each variable needs its own text; with a shared pointer, changing or freeing one would affect
  // the other.
  ASSERT_NE(copy.m_value.pszText, t.m_value.pszText);
  EXPECT_STREQ(copy.m_value.pszText, "abc");
  EXPECT_EQ(copy.m_strName, "T");
  CVariable arr("A", CVariable::typeText);
  arr.m_bArray = 1;
  arr.m_value.nDimensions = 2;
  arr.m_value.pSizes = new WORD[2]{2, 3};
  // The parentheses zero the elements, so the five that get no text hold null pointers when the
  // array is copied. Sizes 2 and 3 give 6 elements, and the text sits in the last one to show that
  // the copy reaches the end.
  arr.m_value.pElements = new tagVariableValue[6]();
  arr.m_value.pElements[5].pszText = ExprNewText("z");
  EXPECT_EQ(arr.GetElementCount(), 6);
  CVariable arrCopy(arr);
  EXPECT_STREQ(arrCopy.m_value.pElements[5].pszText, "z");
  EXPECT_NE(arrCopy.m_value.pElements, arr.m_value.pElements);
}

TEST(ExprText, DoubleByteHelpers) {
  EXPECT_EQ(FindTextMbcs("中文", "\xD0\xCE", 0), -1);  // the bytes across two characters
  // Positions are byte offsets: the double-byte character takes 1 and 2, so the next "a" is at 3.
  EXPECT_EQ(FindTextMbcs("a中a", "a", 1), 3);
  EXPECT_TRUE(IsTrailBytePosition("a中", 2));
  EXPECT_FALSE(IsTrailBytePosition("a中", 1));
  char s[] = "\t a\t ";
  TrimRightBlanks(s);
  EXPECT_STREQ(s, "\t a");
  TrimLeftBlanks(s);
  EXPECT_STREQ(s, "a");
  int nMin = 0, nMax = 0;
  EXPECT_EQ(LookupFormulaFunction("MESSAGEBOX", &nMin, &nMax), 100);
  EXPECT_EQ(nMin, 1);
  EXPECT_EQ(nMax, 3);
  // The byte A0 ends the name, so this is still sum, while "summ" below is a different name and
  // gives 0. Both range pointers may be null.
  EXPECT_EQ(LookupFormulaFunction("sum\xA0x", nullptr, nullptr), 48);
  EXPECT_EQ(LookupFormulaFunction("summ", nullptr, nullptr), 0);
  EXPECT_EQ(LookupFormulaFunction("dateinteval", nullptr, nullptr), 97);
}

// A curve evaluates its function once per pixel: a run of a ten-operator expression of one
// variable allocates nothing.
std::atomic<long> g_nAllocations{0};
// Off by default, so that allocations by the test framework and the other tests are not counted.
bool g_bCountAllocations = false;

}  // namespace

}  // namespace validate_test

// Counts allocations while a test asks for it.
void* operator new(size_t n) {
  if (validate_test::g_bCountAllocations) ++validate_test::g_nAllocations;
  // malloc may return null for size 0, but operator new must not, so at least one byte is
  // requested.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// Memory from the replaced operator new comes from malloc, so each form of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
// Calls malloc directly instead of the single-object form, so an array counts once.
void* operator new[](size_t n) {
  if (validate_test::g_bCountAllocations) ++validate_test::g_nAllocations;
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace validate_test {

namespace {

TEST(ExprCurve, EvaluationAllocatesNothing) {
  CVariableArray vars;
  CVariable x("x", CVariable::typeNumber);
  vars.Add(x);
  ExprPlace place;
  place.variables = &vars;
  const std::vector<BYTE> code = Translate("x*x*x-2*x*x+3*x-4/(x+1)+sin(x)*cos(x)", place);
  ASSERT_FALSE(code.empty());
  // Done before counting starts, because building the strings allocates.
  testsupport::KeepFuzzSeed("fuzz_expr_translate_seeds", "curve", std::string("x*x*x-2*x*x+3*x-4/(x+1)+sin(x)*cos(x)"));
  testsupport::KeepFuzzSeed("fuzz_expr_run_seeds", "curve", code);
  tagExprEnv env;
  env.Clear();
  env.pVariables = &vars;
  double dSum = 0;
  g_nAllocations = 0;
  g_bCountAllocations = true;
  delete new int(1);  // the counter sees allocations
  ASSERT_EQ(g_nAllocations.load(), 1);
  g_nAllocations = 0;
  for (int i = 0; i < 1000; ++i) {
    // Only the value changes between runs; the code is translated once. x goes from 0 to 9.99, so
    // x+1 is never zero.
    vars[0].m_value.dNumber = i * 0.01;
    tagVariableValue result{};
    if (RunExpressionCode(&env, code.data(), &result) == EXPR_RESULT_NUMBER) dSum += result.dNumber;
  }
  // Stop before the checks below, which may allocate themselves.
  g_bCountAllocations = false;
  EXPECT_EQ(g_nAllocations.load(), 0);
  // Shows that runs gave numbers; runs that failed early could also allocate nothing.
  EXPECT_NE(dSum, 0);
}

}  // namespace

}  // namespace validate_test
