/*
 * Holds the run-time side of the expression language: owned texts, variables, helpers that walk
 * compiled code, a validator and a stack interpreter. RunExpressionCode sets up a CExprRun, whose
 * Run loop reads one instruction after another and hands operators to Arithmetic and functions to
 * Call. Failures take two ways: an error value carries an error number on through later
 * operations, while Stop ends the run at once. Either way, a failed run leaves its texts in
 * g_szExprMessage and g_szExprDetail, which the next run clears. Code is expected to end with
 * EXPR_OP_END, because the interpreter is given no length.
 */
#include "objects/table/exprcode.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "objects/table/exprhost.h"
#include "objects/table/formulafunctions.h"
#include "objects/table/transexpr.h"

// Both buffers are shared by all runs, so a caller must read them before it starts another one.
// Call also takes the texts of a failed formula function from here.
char g_szExprMessage[256];
char g_szExprDetail[256];

// ---- Texts and names ---------------------------------------------------------------------------

char* ExprNewText(const char* psz, int nLength) {
  // A negative length means that psz ends with a NUL. An empty text is represented by null, so
  // readers must treat null as a text of length 0. The caller owns the result and releases it with
  // ExprFreeText.
  if (psz == nullptr) return nullptr;
  if (nLength < 0) nLength = (int)std::strlen(psz);
  if (nLength == 0) return nullptr;
  char* p = new char[(size_t)nLength + 1];
  std::memcpy(p, psz, (size_t)nLength);
  p[nLength] = '\0';
  return p;
}

void ExprFreeText(char*& psz) {
  delete[] psz;
  // Clearing the pointer makes a second release harmless, which the interpreter relies on:
  // Arithmetic may free an operand that Run frees again.
  psz = nullptr;
}

// The buffer is written only for an unknown type and must hold 32 bytes. A message that names two
// types needs two buffers, or the second name would overwrite the first.
const char* ExprTypeName(int nType, char* pszBuffer) {
  switch (nType) {
    case EXPR_TYPE_NUMBER: return "数字型";
    case EXPR_TYPE_TEXT: return "文字型";
    case EXPR_TYPE_LOGICAL: return "逻辑型";
    case EXPR_TYPE_CELL: return "表元坐标";
    case EXPR_TYPE_RANGE: return "表元区域";
    case EXPR_TYPE_UNDEFINED: return "未定义变量";
    default: std::snprintf(pszBuffer, 32, "代号#%x", (unsigned)nType); return pszBuffer;
  }
}

const char* ExprOperatorName(int nOpcode) {
  switch (nOpcode) {
    case EXPR_OP_NEGATE: return "-";
    case EXPR_OP_ADD: return "+";
    case EXPR_OP_SUB: return "-";
    case EXPR_OP_MUL: return "*";
    case EXPR_OP_DIV: return "/";
    case EXPR_OP_MOD: return "%";
    case EXPR_OP_EQ: return "=";
    case EXPR_OP_NE: return "<>";
    case EXPR_OP_LE: return "<=";
    case EXPR_OP_GE: return ">=";
    case EXPR_OP_LT: return "<";
    case EXPR_OP_GT: return ">";
    case EXPR_OP_AND: return "&&";
    case EXPR_OP_OR: return "||";
    case EXPR_OP_NOT: return "!";
    case EXPR_OP_SAME: return "==";
    case EXPR_OP_BITNOT: return "~";
    case EXPR_OP_BITAND: return "&";
    case EXPR_OP_BITOR: return "|";
    case EXPR_OP_BITXOR: return "^";
    case EXPR_OP_SHL: return "<<";
    case EXPR_OP_SHR: return ">>";
    default: return "?";
  }
}

// ---- Variables ----------------------------------------------------------------------------------

namespace {

void FreeArea(tagVariableValue& v, BYTE nType, bool bArray, int nElements) {
  // Element texts must go before the array that holds their pointers. nElements has to be counted
  // beforehand, because pSizes is deleted here too.
  if (bArray && v.pElements != nullptr) {
    if (nType == CVariable::typeText)
      for (int i = 0; i < nElements; ++i) ExprFreeText(v.pElements[i].pszText);
    delete[] v.pElements;
    v.pElements = nullptr;
  }
  delete[] v.pSizes;
  v.pSizes = nullptr;
  if (nType == CVariable::typeText) ExprFreeText(v.pszText);
}

}  // namespace

CVariable::CVariable() : m_nType(0), m_bArray(0), m_value{} {}

CVariable::CVariable(LPCSTR pszName, BYTE nType) : m_nType(0), m_bArray(0), m_value{} { Init(pszName, nType); }

// The members are emptied first, because the assignment begins by freeing whatever the object
// holds.
CVariable::CVariable(const CVariable& other) : CObject(), m_nType(0), m_bArray(0), m_value{} { *this = other; }

CVariable::~CVariable() { FreeValue(); }

void CVariable::Init(LPCSTR pszName, BYTE nType) {
  // A null name keeps the present one. Nothing is released, and pSizes and pElements are left as
  // they are, so the variable must not own a value when this is called.
  if (pszName != nullptr) m_strName = pszName;
  m_nType = nType;
  m_bArray = 0;
  m_value.nDimensions = 0;
  if (nType == typeText) m_value.pszText = nullptr;
  else m_value.dNumber = 0;
}

int CVariable::GetElementCount() const {
  // The count is the product of the dimensions, so sizes of 3 and 4 give 12; without a size table
  // it is 0.
  if (m_value.pSizes == nullptr) return 0;
  int n = 1;
  for (int i = 0; i < m_value.nDimensions; ++i) n *= m_value.pSizes[i];
  return n;
}

void CVariable::FreeValue() { FreeArea(m_value, m_nType, m_bArray != 0, GetElementCount()); }

CVariable& CVariable::operator=(const CVariable& other) {
  // Without this test a self-assignment would free the value it is about to copy.
  if (this == &other) return *this;
  FreeValue();
  m_nType = other.m_nType;
  m_bArray = other.m_bArray;
  m_strName = other.m_strName;
  m_value = tagVariableValue{};
  m_value.dNumber = other.m_value.dNumber;
  m_value.nDimensions = other.m_value.nDimensions;
  if (m_nType == typeText) m_value.pszText = ExprNewText(other.m_value.pszText);
  if (other.m_value.pSizes != nullptr) {
    m_value.pSizes = new WORD[other.m_value.nDimensions];
    std::memcpy(m_value.pSizes, other.m_value.pSizes, sizeof(WORD) * other.m_value.nDimensions);
  }
  if (m_bArray && other.m_value.pElements != nullptr) {
    const int n = other.GetElementCount();
    // The elements start zeroed, then each text gets its own copy, so that the two variables never
    // free the same memory.
    m_value.pElements = new tagVariableValue[(size_t)n]();
    for (int i = 0; i < n; ++i) {
      m_value.pElements[i].dNumber = other.m_value.pElements[i].dNumber;
      if (m_nType == typeText) m_value.pElements[i].pszText = ExprNewText(other.m_value.pElements[i].pszText);
    }
  }
  return *this;
}

void tagExprEnv::Clear() {
  pVariables = nullptr;
  nRow = 0;
  nColumn = 0;
  pCell = nullptr;
}

// ---- Code helpers ------------------------------------------------------------------------------------

int GetInstructionLength(const BYTE* pCode, int nPos, BYTE* pOpcode) {
  // Operand bytes are read to find the length, so they must lie inside the code. A text of three
  // bytes takes 5: opcode, length byte and the text. A call takes 3 bytes, and a fourth for the
  // argument count when the function accepts a varying number. An unknown opcode counts as 1,
  // which keeps a walk moving forward.
  const BYTE op = pCode[nPos];
  if (pOpcode != nullptr) *pOpcode = op;
  switch (op) {
    case EXPR_OP_DOUBLE:
    case EXPR_OP_RANGE: return 9;
    case EXPR_OP_CELL:
    case EXPR_OP_LONG: return 5;
    case EXPR_OP_SHORT:
    case EXPR_OP_JUMP: return 3;
    case EXPR_OP_TEXT:
    case EXPR_OP_VARIABLE: return pCode[nPos + 1] + 2;
    case EXPR_OP_CALL: {
      const int nFunction = pCode[nPos + 1] | (pCode[nPos + 2] << 8);
      if (nFunction < 1 || nFunction > EXPR_FUNCTION_COUNT) return 3;
      const tagFormulaFunction& f = g_FormulaFunctions[nFunction];
      return f.nMinArgs == f.nMaxArgs ? 3 : 4;
    }
    default: return 1;
  }
}

void StoreCompiledExpression(WORD& nLength, BYTE*& pBuffer, int n, const BYTE* pBytes) {
  if (n <= 0) {
    delete[] pBuffer;
    pBuffer = nullptr;
    nLength = 0;
    return;
  }
  // A buffer of the right length is reused. Otherwise the old one is deleted before the copy, so
  // pBytes must not point into it. The length is kept in a WORD, which limits n to 65535.
  if (n != nLength || pBuffer == nullptr) {
    delete[] pBuffer;
    pBuffer = new BYTE[(size_t)n];
  }
  std::memcpy(pBuffer, pBytes, (size_t)n);
  nLength = (WORD)n;
}

int CopyExpressionCode(BYTE* pOut, const BYTE* pCode, int nFrom, int nTo) {
  int pos = 0;
  // An instruction start cannot be recognised from the middle of the code, so the walk begins at
  // 0. If nFrom is not a start or lies beyond the end, the answer is 0 and pOut is left untouched.
  while (pos != nFrom) {
    if (pos > nFrom || pCode[pos] == EXPR_OP_END) return 0;
    pos += GetInstructionLength(pCode, pos);
  }
  int k = 0;
  while (pos < nTo && pCode[pos] != EXPR_OP_END) {
    const int n = GetInstructionLength(pCode, pos);
    // Instructions are copied whole, even when nTo falls inside the last one. The >= keeps one
    // byte free for the closing EXPR_OP_END, which the returned length does not count.
    if (k + n >= EXPR_CODE_BUFFER) break;
    std::memcpy(pOut + k, pCode + pos, (size_t)n);
    k += n;
    pos += n;
  }
  pOut[k] = EXPR_OP_END;
  return k;
}

BOOL ValidateExpressionCode(const BYTE* pCode, int nLength) {
  // The limit on nLength also keeps each position inside the two tables below. One forward pass
  // then follows the stack depth without running anything.
  if (pCode == nullptr || nLength < 1 || nLength >= EXPR_CODE_LIMIT) return FALSE;
  short aExpected[EXPR_CODE_LIMIT];  // stack depth that a jump brings to a position, -1 none
  bool aBoundary[EXPR_CODE_LIMIT] = {};
  std::vector<int> targets;
  for (short& e : aExpected) e = -1;
  int nDepth = 0;
  for (int pos = 0; pos < nLength;) {
    // A position reached both by a jump and by falling through must have the same depth on both
    // ways, or the code after it would find a different stack.
    if (aExpected[pos] >= 0 && aExpected[pos] != nDepth) return FALSE;
    aBoundary[pos] = true;
    const BYTE op = pCode[pos];
    // GetInstructionLength reads bytes behind these opcodes, so their presence is checked before
    // it is called.
    if ((op == EXPR_OP_TEXT || op == EXPR_OP_VARIABLE || op == EXPR_OP_CALL || op == EXPR_OP_JUMP) &&
        pos + 1 >= nLength)
      return FALSE;
    if (op == EXPR_OP_CALL && pos + 2 >= nLength) return FALSE;
    const int n = GetInstructionLength(pCode, pos);
    if (pos + n > nLength) return FALSE;
    switch (op) {
      case EXPR_OP_DOUBLE:
      case EXPR_OP_CELL:
      case EXPR_OP_RANGE:
      case EXPR_OP_LONG:
      case EXPR_OP_SHORT:
      case EXPR_OP_TEXT:
      case EXPR_OP_VARIABLE: ++nDepth; break;
      case EXPR_OP_PAREN: break;
      case EXPR_OP_NEGATE:
      case EXPR_OP_NOT:
      case EXPR_OP_BITNOT:
        if (nDepth < 1) return FALSE;
        break;
      case EXPR_OP_JUMP: {
        if (nDepth < 1 || (pCode[pos + 1] != EXPR_OP_AND && pCode[pos + 1] != EXPR_OP_OR)) return FALSE;
        // The offset counts from its own byte. A jump at 10 with offset 5 goes to 12 + 5 = 17 and
        // skips 13 to 16; offset 1 is simply the next instruction. An offset of 0 is refused, so
        // jumps lead forward and the code cannot loop.
        const int nTarget = pos + 2 + pCode[pos + 2];
        if (nTarget <= pos + 2 || nTarget >= nLength) return FALSE;
        if (aExpected[nTarget] >= 0 && aExpected[nTarget] != nDepth) return FALSE;
        // The tested value stays on the stack. For a left operand, a jump, a right operand and the
        // operator, the depth runs 1, 1, 2, 1, so the target just behind the operator agrees with
        // the jump.
        aExpected[nTarget] = (short)nDepth;
        targets.push_back(nTarget);
        break;
      }
      case EXPR_OP_END:
        // The end mark must be the last byte and leave exactly one value. Jump targets can be
        // checked only now, since they lay ahead when they were noted; one inside an instruction
        // fails.
        if (pos + 1 != nLength || nDepth != 1) return FALSE;
        for (int t : targets)
          if (!aBoundary[t]) return FALSE;
        return TRUE;
      case EXPR_OP_CALL: {
        const int nFunction = pCode[pos + 1] | (pCode[pos + 2] << 8);
        if (nFunction < 1 || nFunction > EXPR_FUNCTION_COUNT) return FALSE;
        const tagFormulaFunction& f = g_FormulaFunctions[nFunction];
        const int nCount = f.nMinArgs == f.nMaxArgs ? f.nMinArgs : pCode[pos + 3];
        if (nCount < f.nMinArgs || nCount > f.nMaxArgs || nCount > nDepth) return FALSE;
        // The arguments give way to one result, so three arguments lower the depth by 2 and a call
        // without arguments raises it by 1.
        nDepth = nDepth - nCount + 1;
        break;
      }
      default:
        if ((op >= EXPR_OP_ADD && op <= EXPR_OP_OR) || op == EXPR_OP_SAME ||
            (op >= EXPR_OP_BITAND && op <= EXPR_OP_SHR)) {
          if (nDepth < 2) return FALSE;
          --nDepth;
          break;
        }
        return FALSE;
    }
    if (nDepth > EXPR_STACK_SIZE) return FALSE;
    pos += n;
  }
  return FALSE;
}

// ---- Interpreter -------------------------------------------------------------------------------------

namespace {

LONGLONG TruncToInt64(double d) {
  // A NaN is unequal to itself and becomes 0. Values beyond the range are cut, because converting
  // them to an integer is undefined.
  if (!(d == d)) return 0;
  if (d >= 9.2e18) return (LONGLONG)9.2e18;
  if (d <= -9.2e18) return -(LONGLONG)9.2e18;
  return (LONGLONG)d;
}

int FoldByte(BYTE c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// Compares texts ignoring ASCII case, byte by byte; null is the empty text.
int CompareNoCase(const char* a, const char* b, size_t nMax = (size_t)-1) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (size_t i = 0; i < nMax; ++i) {
    const int ca = FoldByte((BYTE)a[i]), cb = FoldByte((BYTE)b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

size_t TextLength(const char* p) { return p == nullptr ? 0 : std::strlen(p); }

bool IsComparison(BYTE op) { return (op >= EXPR_OP_EQ && op <= EXPR_OP_GT) || op == EXPR_OP_SAME; }

// The state of one run. Entries below m_nSp are live and own their texts; an entry must give up
// its text before it is popped, since Push overwrites the pointer without freeing it.
struct CExprRun {
  const tagExprEnv* m_pEnv;
  const BYTE* m_pCode;
  tagExprValue m_stack[EXPR_STACK_SIZE];
  int m_nSp = 0;
  std::vector<std::string> m_messages;
  std::vector<std::string> m_details;
  char m_szType1[32], m_szType2[32];

  const char* TypeName1(int t) { return ExprTypeName(t, m_szType1); }
  const char* TypeName2(int t) { return ExprTypeName(t, m_szType2); }

  WORD AddError(const char* pszMessage, const char* pszDetail = "") {
    m_messages.emplace_back(pszMessage);
    m_details.emplace_back(pszDetail);
    // The number is the count after adding, so the first error is 1 and 0 can mean no error. The
    // reader subtracts 1 to find the texts.
    return (WORD)(m_messages.size() > 0xFFFF ? 0xFFFF : m_messages.size());
  }
  // v becomes number 0 (or another type) as an error value with a new error.
  void SetError(tagExprValue& v, BYTE nType, const char* pszMessage, const char* pszDetail = "") {
    ExprFreeText(v.pszText);
    v.nType = nType;
    v.dNumber = 0;
    v.nError = AddError(pszMessage, pszDetail);
  }

  // Ends the run: the texts are copied out, then each live entry is released. Operands must
  // therefore still be on the stack when this is called, and must not be used afterwards.
  WORD Stop(tagVariableValue* pResult, const char* pszMessage, const char* pszDetail = "") {
    std::snprintf(g_szExprMessage, sizeof g_szExprMessage, "%s", pszMessage);
    std::snprintf(g_szExprDetail, sizeof g_szExprDetail, "%s", pszDetail);
    for (int i = 0; i < m_nSp; ++i) ExprFreeText(m_stack[i].pszText);
    m_nSp = 0;
    pResult->dNumber = 0;
    pResult->pszText = nullptr;
    return EXPR_RESULT_FAILED;
  }
  WORD StopBadCode(tagVariableValue* pResult, BYTE op) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "出现非法的运算符#%x", (unsigned)op);
    return Stop(pResult, sz);
  }

  tagExprValue* Push(BYTE nStart) {
    // A null answer means that the stack is full, and each caller turns it into a stop. Otherwise
    // the new entry is the number 0 without an error.
    if (m_nSp >= EXPR_STACK_SIZE) return nullptr;
    tagExprValue& v = m_stack[m_nSp++];
    v.dNumber = 0;
    v.pszText = nullptr;
    v.nType = EXPR_TYPE_NUMBER;
    v.nCodeStart = nStart;
    v.nError = 0;
    return &v;
  }

  WORD Run(tagVariableValue* pResult);
  // Two-operand operators; false when the run stops (the texts are then set).
  bool Arithmetic(BYTE op, tagExprValue& a, tagExprValue& b, tagVariableValue* pResult, WORD* pCode);
  bool Call(int pos, int* pPc, tagVariableValue* pResult, WORD* pCode);
};

const char* kStackFull = "表达式过于复杂,计算栈不够用";
const char* kNotInTable = "公式不在表格中,不能引用表元";

bool CExprRun::Arithmetic(BYTE op, tagExprValue& a, tagExprValue& b, tagVariableValue* pResult, WORD* pCode) {
  char sz[256];
  const bool bCompare = IsComparison(op);
  // The result of an operator replaces a, and the caller pops b. When both operands carry errors,
  // the left one is reported. A comparison still answers a logical type, so the operators that
  // follow see the type they would have had.
  if (a.nError != 0 || b.nError != 0) {
    const tagExprValue& e = a.nError != 0 ? a : b;
    const WORD nError = e.nError;
    const BYTE nType = bCompare ? (BYTE)EXPR_TYPE_LOGICAL : e.nType;
    ExprFreeText(a.pszText);
    ExprFreeText(b.pszText);
    a.dNumber = 0, a.nType = nType, a.nError = nError;
    return true;
  }
  if (a.nType == EXPR_TYPE_NUMBER && b.nType == EXPR_TYPE_NUMBER) {
    const double x = a.dNumber, y = b.dNumber;
    switch (op) {
      case EXPR_OP_ADD: a.dNumber = x + y; return true;
      case EXPR_OP_SUB: a.dNumber = x - y; return true;
      case EXPR_OP_MUL: a.dNumber = x * y; return true;
      case EXPR_OP_DIV:
        if (y == 0) SetError(a, EXPR_TYPE_NUMBER, "除法(/)运算中除数不能为0");
        else a.dNumber = x / y;
        return true;
      case EXPR_OP_MOD:
        if (y == 0) SetError(a, EXPR_TYPE_NUMBER, "模(%)运算中除数不能为0");
        else a.dNumber = std::fmod(x, y);
        return true;
      default: break;
    }
    // The arithmetic operators have returned above, so just the comparisons remain, with > as the
    // default.
    bool r = false;
    switch (op) {
      case EXPR_OP_EQ:
      case EXPR_OP_SAME: r = x == y; break;
      case EXPR_OP_NE: r = x != y; break;
      case EXPR_OP_LE: r = x <= y; break;
      case EXPR_OP_GE: r = x >= y; break;
      case EXPR_OP_LT: r = x < y; break;
      default: r = x > y; break;
    }
    a.nType = EXPR_TYPE_LOGICAL, a.dNumber = r ? 1 : 0;
    return true;
  }
  if (a.nType == EXPR_TYPE_LOGICAL && b.nType == EXPR_TYPE_LOGICAL) {
    if (op != EXPR_OP_EQ && op != EXPR_OP_SAME && op != EXPR_OP_NE) {
      std::snprintf(sz, sizeof sz, "不能对两个逻辑值作%s运算", ExprOperatorName(op));
      *pCode = Stop(pResult, sz);
      return false;
    }
    // Equality is compared with what the operator wants. For 1 <> 0 both sides are false, so the
    // result is true.
    const bool r = (a.dNumber == b.dNumber) == (op != EXPR_OP_NE);
    a.dNumber = r ? 1 : 0;
    return true;
  }
  if (a.nType == EXPR_TYPE_TEXT && b.nType == EXPR_TYPE_TEXT) {
    const size_t na = TextLength(a.pszText), nb = TextLength(b.pszText);
    if (op == EXPR_OP_ADD) {
      // The joined text may have 254 bytes without its NUL: 200 + 54 passes, 200 + 55 stops the
      // run. Both operands are still on the stack, so Stop frees them.
      if (na + nb > 254) {
        *pCode = Stop(pResult, "两个文字串进行+运算之后生成的字符串结果太长", "字符串不能超过254字节");
        return false;
      }
      if (nb > 0) {
        char* p = new char[na + nb + 1];
        if (na > 0) std::memcpy(p, a.pszText, na);
        std::memcpy(p + na, b.pszText, nb + 1);
        ExprFreeText(a.pszText);
        a.pszText = p;
      }
      ExprFreeText(b.pszText);
      return true;
    }
    if (!bCompare) {
      ExprFreeText(b.pszText);
      std::snprintf(sz, sizeof sz, "不能对两个文字串作%s运算", ExprOperatorName(op));
      SetError(a, EXPR_TYPE_TEXT, sz);
      return true;
    }
    bool r = false;
    const int c = CompareNoCase(a.pszText, b.pszText);
    switch (op) {
      // On texts, = asks whether a begins with b, ignoring ASCII case, while == needs the whole
      // text to match. "abc" = "AB" holds and "ab" = "abc" does not. An empty b matches every a.
      case EXPR_OP_EQ: r = na >= nb && CompareNoCase(a.pszText, b.pszText, nb) == 0; break;
      case EXPR_OP_SAME: r = c == 0; break;
      case EXPR_OP_NE: r = c != 0; break;
      case EXPR_OP_LE: r = c <= 0; break;
      case EXPR_OP_GE: r = c >= 0; break;
      case EXPR_OP_LT: r = c < 0; break;
      default: r = c > 0; break;
    }
    ExprFreeText(a.pszText);
    ExprFreeText(b.pszText);
    a.nType = EXPR_TYPE_LOGICAL, a.dNumber = r ? 1 : 0;
    return true;
  }
  std::snprintf(sz, sizeof sz, "%s与%s不能进行%s运算", TypeName1(a.nType), TypeName2(b.nType), ExprOperatorName(op));
  // A mismatch that involves a text becomes an error value and the run goes on; other mixed types,
  // such as a number with a logical, stop it.
  if (a.nType == EXPR_TYPE_TEXT || b.nType == EXPR_TYPE_TEXT) {
    ExprFreeText(b.pszText);
    SetError(a, bCompare ? EXPR_TYPE_LOGICAL : EXPR_TYPE_NUMBER, sz);
    return true;
  }
  *pCode = Stop(pResult, sz);
  return false;
}

bool CExprRun::Call(int pos, int* pPc, tagVariableValue* pResult, WORD* pCode) {
  char sz[256], szDetail[256];
  const int nFunction = m_pCode[pos + 1] | (m_pCode[pos + 2] << 8);
  if (nFunction < 1 || nFunction > EXPR_FUNCTION_COUNT) {
    std::snprintf(sz, sizeof sz, "出现本版本不支持的函数,代号#%x", (unsigned)nFunction);
    *pCode = Stop(pResult, sz);
    return false;
  }
  const tagFormulaFunction& f = g_FormulaFunctions[nFunction];
  int nCount = f.nMinArgs;
  *pPc = pos + 3;
  if (f.nMinArgs != f.nMaxArgs) nCount = m_pCode[(*pPc)++];
  if (nCount < f.nMinArgs || nCount > f.nMaxArgs) {
    char szExpected[32];
    if (f.nMinArgs == f.nMaxArgs) std::snprintf(szExpected, sizeof szExpected, "%d", f.nMinArgs);
    else std::snprintf(szExpected, sizeof szExpected, "%d到%d", f.nMinArgs, f.nMaxArgs);
    std::snprintf(sz, sizeof sz, "函数%s的参数", f.pszName);
    std::snprintf(szDetail, sizeof szDetail, "应为%s,实为%d个", szExpected, nCount);
    *pCode = Stop(pResult, sz, szDetail);
    return false;
  }
  if (nCount > m_nSp) {
    *pCode = StopBadCode(pResult, EXPR_OP_CALL);
    return false;
  }
  // The arguments are the top nCount entries in order, and the result takes the place of the
  // first. A call without arguments pushes an entry for it.
  tagExprValue* pArgs = &m_stack[m_nSp - nCount];
  if (nCount == 0) {
    pArgs = Push((BYTE)pos);
    if (pArgs == nullptr) {
      *pCode = Stop(pResult, kStackFull);
      return false;
    }
  }
  auto finish = [&]() {
    // Pops all arguments but the first, which now holds the result: with three arguments m_nSp
    // falls by 2. The entry pushed for a call without arguments stays.
    for (int i = 1; i < nCount; ++i) ExprFreeText(pArgs[i].pszText);
    if (nCount > 0) m_nSp -= nCount - 1;
  };
  // These functions receive arguments that carry errors and deal with them themselves. For the
  // others, the first error found becomes the result and the function is not called.
  const bool bRunsOnErrors =
      nFunction == EXPR_FN_CHOOSE || nFunction == EXPR_FN_IFF || (nFunction >= EXPR_FN_LEFT && nFunction <= EXPR_FN_POW10);
  if (!bRunsOnErrors) {
    for (int i = 0; i < nCount; ++i) {
      if (pArgs[i].nError != 0) {
        const WORD nError = pArgs[i].nError;
        ExprFreeText(pArgs[0].pszText);
        pArgs[0].nType = EXPR_TYPE_NUMBER, pArgs[0].dNumber = 0, pArgs[0].nError = nError;
        finish();
        return true;
      }
    }
  }
  // The table gives types for three arguments at most, so from the fourth on they reach the
  // function unchecked.
  for (int i = 0; i < nCount && i < 3; ++i) {
    const BYTE nExpected = f.aTypes[i];
    if (nExpected != EXPR_TYPE_ANY && nExpected != pArgs[i].nType) {
      std::snprintf(sz, sizeof sz, "函数%s第%u个参数类型不匹配", f.pszName, (unsigned)(i + 1));
      std::snprintf(szDetail, sizeof szDetail, "应为%s,实为%s", TypeName1(nExpected), TypeName2(pArgs[i].nType));
      SetError(pArgs[0], EXPR_TYPE_NUMBER, sz, szDetail);
      finish();
      return true;
    }
  }
  const tagExprCallSite site = {m_pCode, pos};
  // A nonzero answer means that the function has left its texts in the shared buffers. SetError
  // copies them into this run's lists, so the error can travel on as a value.
  if (CallFormulaFunction(m_pEnv, nFunction, nCount, pArgs, &site) != 0) {
    SetError(pArgs[0], EXPR_TYPE_NUMBER, g_szExprMessage, g_szExprDetail);
  }
  finish();
  return true;
}

WORD CExprRun::Run(tagVariableValue* pResult) {
  int pc = 0;
  WORD nCode = 0;
  char sz[256];
  while (true) {
    const int pos = pc;
    const BYTE nStart = (BYTE)pos;
    const BYTE op = m_pCode[pc++];
    switch (op) {
      case EXPR_OP_DOUBLE:
      case EXPR_OP_LONG:
      case EXPR_OP_SHORT: {
        tagExprValue* v = Push(nStart);
        if (v == nullptr) return Stop(pResult, kStackFull);
        const BYTE* p = m_pCode + pc;
        if (op == EXPR_OP_SHORT) {
          // The bytes are stored low first, and the cast to SHORT restores the sign: FE FF is
          // 0xFFFE and gives -2.
          v->dNumber = (SHORT)(WORD)(p[0] | (p[1] << 8));
          pc += 2;
        } else if (op == EXPR_OP_LONG) {
          v->dNumber = (LONG)(DWORD)(p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24));
          pc += 4;
        } else {
          ULONGLONG bits = 0;
          for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
          std::memcpy(&v->dNumber, &bits, 8);
          pc += 8;
        }
        break;
      }
      case EXPR_OP_TEXT: {
        tagExprValue* v = Push(nStart);
        if (v == nullptr) return Stop(pResult, kStackFull);
        const int n = m_pCode[pc];
        v->nType = EXPR_TYPE_TEXT;
        v->pszText = ExprNewText((const char*)m_pCode + pc + 1, n);
        pc += n + 1;
        break;
      }
      case EXPR_OP_CELL: {
        // A cell reference needs a host cell, both to resolve the coded position against its row
        // and column and to fetch the value.
        if (m_pEnv->pCell == nullptr) return Stop(pResult, kNotInTable);
        tagExprValue* v = Push(nStart);
        if (v == nullptr) return Stop(pResult, kStackFull);
        int nRow = 0, nColumn = 0;
        DecodeCellItem(m_pCode + pc, m_pEnv->nRow, m_pEnv->nColumn, &nRow, &nColumn);
        pc += 4;
        double d = 0;
        CString* pText = nullptr;
        const int nKind = m_pEnv->pCell->GetTableCellValue(&d, nRow, nColumn, &pText);
        // The kinds are 0 for a number, 1 for text, 2 for a logical, 3 for a cell whose formula is
        // wrong; others are reported as a cell not found. The last two give an error value, not a
        // stop.
        if (nKind == 0 || nKind == 2) {
          v->dNumber = d;
          v->nType = nKind == 0 ? EXPR_TYPE_NUMBER : EXPR_TYPE_LOGICAL;
        } else if (nKind == 1) {
          v->nType = EXPR_TYPE_TEXT;
          if (pText != nullptr) v->pszText = ExprNewText(pText->GetString(), pText->GetLength());
        } else {
          char szName[32];
          FormatCellName(szName, nRow, nColumn);
          std::snprintf(sz, sizeof sz, nKind == 3 ? "所引用的表元%s含有错误公式" : "表元%s未找到", szName);
          SetError(*v, EXPR_TYPE_NUMBER, sz);
        }
        // The text object belongs to this code after the call. Its content has been copied to the
        // stack, so it is deleted whatever the kind.
        delete pText;
        break;
      }
      case EXPR_OP_RANGE: {
        tagExprValue* v = Push(nStart);
        if (v == nullptr) return Stop(pResult, kStackFull);
        v->nType = EXPR_TYPE_RANGE;
        // A range stays in its coded form of 8 bytes. It can serve as a function argument, but as
        // the final result it is refused at EXPR_OP_END.
        std::memcpy(v->aItems, m_pCode + pc, 8);
        pc += 8;
        break;
      }
      case EXPR_OP_PAREN: break;
      case EXPR_OP_VARIABLE: {
        const int n = m_pCode[pc];
        const char* pszName = (const char*)m_pCode + pc + 1;
        pc += n + 1;
        const CVariable* pFound = nullptr;
        if (m_pEnv->pVariables != nullptr) {
          // The first variable whose name matches wins. Lengths are compared first, so a name that
          // is merely the beginning of another does not match, and ASCII case is ignored.
          for (int i = 0; i < m_pEnv->pVariables->GetSize() && pFound == nullptr; ++i) {
            const CVariable& var = m_pEnv->pVariables->GetAt(i);
            const std::string& name = var.m_strName.str();
            if ((int)name.size() != n) continue;
            int k = 0;
            while (k < n && FoldByte((BYTE)name[(size_t)k]) == FoldByte((BYTE)pszName[k])) ++k;
            if (k == n) pFound = &var;
          }
        }
        const std::string strName(pszName, (size_t)n);
        if (pFound != nullptr && pFound->m_nType > CVariable::typeLogical) {
          std::snprintf(sz, sizeof sz, "不能引用类变量\"%s\"", strName.c_str());
          return Stop(pResult, sz);
        }
        tagExprValue* v = Push(nStart);
        if (v == nullptr) return Stop(pResult, kStackFull);
        if (pFound == nullptr) {
          std::snprintf(sz, sizeof sz, "变量\"%s\"未定义,不能引用", strName.c_str());
          // An undefined variable does not stop the run; it becomes an error value with a type of
          // its own, which is reported if it reaches the end.
          SetError(*v, EXPR_TYPE_UNDEFINED, sz);
        } else if (pFound->m_nType == CVariable::typeText) {
          v->nType = EXPR_TYPE_TEXT;
          v->pszText = ExprNewText(pFound->m_value.pszText);
        } else {
          v->nType = pFound->m_nType == CVariable::typeLogical ? EXPR_TYPE_LOGICAL : EXPR_TYPE_NUMBER;
          v->dNumber = pFound->m_value.dNumber;
        }
        break;
      }
      case EXPR_OP_NEGATE:
      case EXPR_OP_NOT:
      case EXPR_OP_BITNOT: {
        if (m_nSp < 1) return StopBadCode(pResult, op);
        tagExprValue& v = m_stack[m_nSp - 1];
        // An operand with an error passes through unchanged, so the first message is kept.
        if (v.nError != 0) break;
        if (op == EXPR_OP_NEGATE) {
          if (v.nType == EXPR_TYPE_NUMBER) v.dNumber = -v.dNumber;
          else if (v.nType == EXPR_TYPE_TEXT) SetError(v, EXPR_TYPE_NUMBER, "不能对字符串作负号操作");
          else {
            std::snprintf(sz, sizeof sz, "不能对%s作负号操作", TypeName1(v.nType));
            return Stop(pResult, sz);
          }
        } else if (op == EXPR_OP_NOT) {
          if (v.nType == EXPR_TYPE_LOGICAL) v.dNumber = v.dNumber == 0 ? 1 : 0;
          else {
            std::snprintf(sz, sizeof sz, "不能对%s作逻辑非操作", TypeName1(v.nType));
            SetError(v, EXPR_TYPE_LOGICAL, sz);
          }
        } else {
          // Works on the low 32 bits and answers an unsigned number: ~5 gives 4294967290, not -6.
          if (v.nType == EXPR_TYPE_NUMBER) v.dNumber = (double)(DWORD)~(DWORD)TruncToInt64(v.dNumber);
          else {
            std::snprintf(sz, sizeof sz, "不能对%s作按位非操作", TypeName1(v.nType));
            SetError(v, EXPR_TYPE_NUMBER, sz);
          }
        }
        break;
      }
      case EXPR_OP_AND:
      case EXPR_OP_OR: {
        if (m_nSp < 2) return StopBadCode(pResult, op);
        tagExprValue& a = m_stack[m_nSp - 2];
        tagExprValue& b = m_stack[m_nSp - 1];
        if (a.nError != 0 || b.nError != 0) {
          // As in Arithmetic, the left error goes first, and the result keeps the logical type.
          const WORD nError = a.nError != 0 ? a.nError : b.nError;
          ExprFreeText(a.pszText);
          a.nType = EXPR_TYPE_LOGICAL, a.dNumber = 0, a.nError = nError;
        } else if (a.nType == EXPR_TYPE_LOGICAL && b.nType == EXPR_TYPE_LOGICAL) {
          a.dNumber = op == EXPR_OP_AND ? (a.dNumber != 0 && b.dNumber != 0) : (a.dNumber != 0 || b.dNumber != 0);
        } else {
          std::snprintf(sz, sizeof sz, op == EXPR_OP_AND ? "不能对%s和%s作逻辑与操作" : "不能对%s和%s作逻辑或操作",
                        TypeName1(a.nType), TypeName2(b.nType));
          SetError(a, EXPR_TYPE_LOGICAL, sz);
        }
        ExprFreeText(b.pszText);
        --m_nSp;
        break;
      }
      case EXPR_OP_JUMP: {
        if (m_nSp < 1) return StopBadCode(pResult, op);
        const BYTE nKind = m_pCode[pc];
        const int nOffsetPos = pc + 1;
        pc += 2;
        const double d = m_stack[m_nSp - 1].dNumber;
        // The left operand decides alone when it is 1 before || or 0 before &&; it then stays on
        // the stack as the result and the right side is skipped. Otherwise the right side runs and
        // the operator combines the two. An error value holds 0, so before && it skips the right
        // side and keeps its error.
        if ((nKind == EXPR_OP_OR && d == 1) || (nKind == EXPR_OP_AND && d == 0)) pc = nOffsetPos + m_pCode[nOffsetPos];
        break;
      }
      case EXPR_OP_CALL:
        if (!Call(pos, &pc, pResult, &nCode)) return nCode;
        break;
      case EXPR_OP_END: {
        if (m_nSp < 1) return StopBadCode(pResult, op);
        for (int i = 1; i < m_nSp; ++i) ExprFreeText(m_stack[i].pszText);
        m_nSp = 1;
        tagExprValue& v = m_stack[0];
        if (v.nError != 0) {
          // Only here is an error value that reached the result turned into a failed run, with the
          // texts noted when it arose.
          return Stop(pResult, m_messages[v.nError - 1].c_str(), m_details[v.nError - 1].c_str());
        }
        pResult->pszText = nullptr;
        pResult->dNumber = 0;
        if (v.nType == EXPR_TYPE_TEXT) {
          // The text passes to the caller, who must free it; clearing the entry's pointer keeps
          // the stack from owning it as well.
          pResult->pszText = v.pszText;
          v.pszText = nullptr;
          m_nSp = 0;
          return EXPR_RESULT_TEXT;
        }
        if (v.nType == EXPR_TYPE_LOGICAL || v.nType == EXPR_TYPE_NUMBER) {
          pResult->dNumber = v.dNumber;
          m_nSp = 0;
          return v.nType == EXPR_TYPE_LOGICAL ? EXPR_RESULT_LOGICAL : EXPR_RESULT_NUMBER;
        }
        std::snprintf(sz, sizeof sz, "出现非法的计算结果类型#%x", (unsigned)v.nType);
        return Stop(pResult, sz, "请重新编译后再运行");
      }
      default: {
        const bool bBinary = (op >= EXPR_OP_ADD && op <= EXPR_OP_GT) || op == EXPR_OP_SAME;
        const bool bBitwise = op >= EXPR_OP_BITAND && op <= EXPR_OP_SHR;
        if (!bBinary && !bBitwise) return StopBadCode(pResult, op);
        if (m_nSp < 2) return StopBadCode(pResult, op);
        tagExprValue& a = m_stack[m_nSp - 2];
        tagExprValue& b = m_stack[m_nSp - 1];
        if (bBinary) {
          if (!Arithmetic(op, a, b, pResult, &nCode)) return nCode;
        } else if (a.nError != 0 || b.nError != 0) {
          const WORD nError = a.nError != 0 ? a.nError : b.nError;
          ExprFreeText(a.pszText);
          a.nType = EXPR_TYPE_NUMBER, a.dNumber = 0, a.nError = nError;
        } else if (a.nType == EXPR_TYPE_NUMBER && b.nType == EXPR_TYPE_NUMBER) {
          // Negative numbers keep their low 32 bits, so -1 becomes 0xFFFFFFFF. Shifts use the
          // count modulo 32 and fill with zeros: 1 << 33 gives 2, and -1 >> 28 gives 15.
          const DWORD x = (DWORD)TruncToInt64(a.dNumber), y = (DWORD)TruncToInt64(b.dNumber);
          DWORD r = 0;
          switch (op) {
            case EXPR_OP_BITAND: r = x & y; break;
            case EXPR_OP_BITOR: r = x | y; break;
            case EXPR_OP_BITXOR: r = x ^ y; break;
            case EXPR_OP_SHL: r = x << (y & 31); break;
            default: r = x >> (y & 31); break;
          }
          a.dNumber = r;
        } else {
          std::snprintf(sz, sizeof sz, "%s与%s不能进行%s运算", TypeName1(a.nType), TypeName2(b.nType),
                        ExprOperatorName(op));
          return Stop(pResult, sz);
        }
        // This is shared by both operator groups: the result is already in a, so b is released and
        // popped.
        ExprFreeText(b.pszText);
        --m_nSp;
        break;
      }
    }
  }
}

}  // namespace

WORD RunExpressionCode(const tagExprEnv* pEnv, const BYTE* pCode, tagVariableValue* pResult) {
  tagExprEnv empty;
  // Without an environment the code can still use constants and functions; a variable is then
  // undefined and a cell reference stops the run.
  if (pEnv == nullptr) {
    empty.Clear();
    pEnv = &empty;
  }
  CExprRun run;
  run.m_pEnv = pEnv;
  run.m_pCode = pCode;
  g_szExprMessage[0] = '\0';
  g_szExprDetail[0] = '\0';
  return run.Run(pResult);
}
