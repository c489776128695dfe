/*
 * Compiles the text of a table formula into postfix bytecode, and converts cell references between
 * text and stored 4-byte items. Translate drives one recursive descent from ParseExpression
 * through the operator levels to ParsePrimary, which writes the operands; each operator follows
 * its operands. The parsers share one token buffer, one token value and one saved position, so a
 * scan overwrites what the last one left and only the latest token can be put back. Failures
 * travel up as false, with the code in a global. Translate does not reset m_bAbsolute, m_nRow,
 * m_nColumn or m_pVariables, so they are set before it runs.
 */
#include "objects/table/transexpr.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "objects/table/formulafunctions.h"
#include "platform/core/crt.h"

WORD g_nExprError = 0;
CString g_strExprError;

// Entry i has to hold code 32768 + i, because ExprErrorText uses the code minus 32768 as the index
// and does not compare nCode.
const tagExprErrorMessage g_ExprErrorMessages[23] = {
    {32768, "语法错误"},       {32769, "表达式过长"},       {32770, "应为表达式"},   {32771, "应为)"},
    {32772, "应为成员函数"},   {32773, "函数名后必须为("},  {32774, "函数未定义"},   {32775, "参数个数不正确"},
    {32776, "应为]"},          {32777, "变量'%s'未定义"},   {32778, "数组维数不正确"}, {32779, "应为表元坐标"},
    {32780, "字符串常量未结束"}, {32781, "应为,"},          {32782, "出现非法字符"}, {32783, "应为:"},
    {32784, "赋值语句错误"},   {32785, "应为("},            {32786, "应为{"},        {32787, "应为;"},
    {32788, "应为while语句"},  {32789, "break语句位置错"},  {32790, "continue语句位置错"},
};

const char* ExprErrorText(WORD nCode) {
  if (nCode < 32768 || nCode > 32790) nCode = 32768;
  return g_ExprErrorMessages[nCode - 32768].pszText;
}

namespace {

bool IsLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
// Gives 0 to 25 for either case; the argument must already have passed IsLetter.
int UpperLetter(BYTE c) { return c >= 'a' ? c - 'a' : c - 'A'; }

// One cell of a reference: "$"? letters "$"? digits. Returns the bytes read, 0 when malformed.
int ParseOneCell(const char* p, BYTE* pItem, BOOL bAbsolute, WORD nRow, WORD nColumn) {
  int i = 0;
  bool bRowFixed = false, bColumnFixed = false;
  if (p[i] == '$') bRowFixed = true, ++i;
  int nLetters = 0, nCol = 0;
  while (IsLetter((BYTE)p[i]) && nLetters < 4) nCol = nCol * 26 + UpperLetter((BYTE)p[i]) + 1, ++i, ++nLetters;
  // Letters count in base 26 with A as 1, so AA is 27 and the last column accepted is IU, 255. A
  // word such as SUM exceeds that and is left for the scanner to read as a name.
  if (nLetters == 0 || IsLetter((BYTE)p[i]) || nCol > 255) return 0;
  if (p[i] == '$') bColumnFixed = true, ++i;
  int nDigits = 0;
  long nNumber = 0;
  while (IsDigit((BYTE)p[i]) && nDigits < 6) nNumber = nNumber * 10 + (p[i] - '0'), ++i, ++nDigits;
  // Row 0, a seventh digit and rows above 32767 are refused, which keeps the row within the signed
  // 16 bits it is stored in.
  if (nDigits == 0 || IsDigit((BYTE)p[i]) || nNumber < 1 || nNumber > 32767) return 0;
  const int nCellRow = (int)nNumber - 1, nCellColumn = nCol - 1;
  if (bAbsolute) bRowFixed = bColumnFixed = true;
  // A part that is not fixed is stored as its distance from the formula's own cell. B3 is row 2,
  // column 1; seen from nRow 4 and nColumn 3 it becomes -2 and -2, stored as the bytes FE FF FE
  // with flags 11 hex.
  const int nStoredRow = bRowFixed ? nCellRow : nCellRow - (int)nRow;
  const int nStoredColumn = bColumnFixed ? nCellColumn : nCellColumn - (int)nColumn;
  const WORD w = (WORD)(SHORT)nStoredRow;
  pItem[0] = (BYTE)(w & 0xFF);
  pItem[1] = (BYTE)(w >> 8);
  pItem[2] = (BYTE)(nStoredColumn & 0xFF);
  pItem[3] = (BYTE)((bColumnFixed ? 0 : 0x01) | (bRowFixed ? 0 : 0x10));
  return i;
}

// The scanner takes the first entry that the text starts with, so "<<=" has to stand before "<<"
// and "<". Two spellings may share a token, as "!=" and "<>" do.
struct tagOperator {
  const char* pszText;
  int nToken;
};
// Longest first.
const tagOperator g_Operators[] = {
    {"<<=", 172}, {">>=", 173}, {"!=", 15},  {"<>", 15},  {"<=", 16},  {">=", 17},  {"&&", 20},  {"||", 21},
    {"==", 23},   {"<<", 158},  {">>", 159}, {"+=", 164}, {"-=", 165}, {"*=", 166}, {"/=", 167}, {"%=", 168},
    {"++", 174},  {"--", 175},  {"+", 9},    {"-", 10},   {"*", 11},   {"/", 12},   {"%", 13},   {"=", 14},
    {"<", 18},    {">", 19},    {"!", 22},   {";", 32},   {",", 33},   {":", 34},   {".", 35},   {"{", 36},
    {"}", 37},    {"[", 38},    {"]", 39},   {"(", 40},   {")", 41},   {"~", 154},  {"&", 155},  {"|", 156},
    {"^", 157},
};

// The operators of the two-operand levels 3 (bitwise or) to 10 (multiplicative).
const int g_LevelOperators[11][4] = {
    {}, {}, {}, {156}, {157}, {155}, {14, 23, 15}, {18, 16, 19, 17}, {158, 159}, {9, 10}, {11, 12, 13},
};

}  // namespace

// ---- Cells ------------------------------------------------------------------------------------

int ParseCellReference(const char* pszText, BYTE* pItems, int* pCount, BOOL bAbsolute, WORD nRow, WORD nColumn) {
  if (pszText == nullptr || !(IsLetter((BYTE)pszText[0]) || pszText[0] == '$')) return 0;
  const int n = ParseOneCell(pszText, pItems, bAbsolute, nRow, nColumn);
  if (n == 0) return 0;
  if (pszText[n] == ':') {
    // A colon without a valid cell behind it makes the whole text no reference, instead of
    // yielding the first cell alone. The first four bytes of pItems are already written by then.
    const int n2 = ParseOneCell(pszText + n + 1, pItems + 4, bAbsolute, nRow, nColumn);
    if (n2 == 0) return 0;
    if (pCount != nullptr) *pCount = 2;
    return n + 1 + n2;
  }
  if (pCount != nullptr) *pCount = 1;
  return n;
}

// Undoes the storage of ParseOneCell: a relative row is added to the base modulo 65536, a relative
// column modulo 256. FE FF FE 11 with base row 4 and column 3 gives 0xFFFE + 4 = 2 and 0xFE + 3 =
// 1, which is B3 again; with base row 5 the reference moves down to row 3.
void DecodeCellItem(const BYTE* pItem, WORD nBaseRow, WORD nBaseColumn, int* pRow, int* pColumn) {
  const WORD wRow = (WORD)(pItem[0] | (pItem[1] << 8));
  const BYTE nFlags = pItem[3];
  *pRow = (nFlags & 0x10) ? (WORD)(wRow + nBaseRow) : (int)(SHORT)wRow;
  *pColumn = (nFlags & 0x01) ? (BYTE)(pItem[2] + nBaseColumn) : pItem[2];
}

void DecodeCellRange(const BYTE* pItems, WORD nBaseRow, WORD nBaseColumn, int* pRow1, int* pColumn1, int* pRow2,
                     int* pColumn2) {
  // Rows and columns are sorted separately, so the resulting corners need not be the stored cells:
  // B1:A3 comes out as rows 0 to 2 and columns 0 to 1.
  int r1, c1, r2, c2;
  DecodeCellItem(pItems, nBaseRow, nBaseColumn, &r1, &c1);
  DecodeCellItem(pItems + 4, nBaseRow, nBaseColumn, &r2, &c2);
  *pRow1 = r1 < r2 ? r1 : r2;
  *pRow2 = r1 < r2 ? r2 : r1;
  *pColumn1 = c1 < c2 ? c1 : c2;
  *pColumn2 = c1 < c2 ? c2 : c1;
}

// Column 0 is A, 25 is Z, 26 is AA and 255 is IV; two letters reach as far as 701, ZZ. A negative
// column is shown as A.
void FormatColumnName(int nColumn, char* pszOut) {
  if (nColumn < 0) nColumn = 0;
  int i = 0;
  if (nColumn >= 26) pszOut[i++] = (char)('A' + nColumn / 26 - 1);
  pszOut[i++] = (char)('A' + nColumn % 26);
  pszOut[i] = '\0';
}

void FormatCellName(char* pszOut, int nRow, int nColumn) {
  FormatColumnName(nColumn, pszOut);
  std::sprintf(pszOut + std::strlen(pszOut), "%d", nRow + 1);
}

void FormatCellRange(char* pszOut, int nRow1, int nColumn1, int nRow2, int nColumn2) {
  FormatCellName(pszOut, nRow1 < nRow2 ? nRow1 : nRow2, nColumn1 < nColumn2 ? nColumn1 : nColumn2);
  std::strcat(pszOut, ":");
  FormatCellName(pszOut + std::strlen(pszOut), nRow1 < nRow2 ? nRow2 : nRow1, nColumn1 < nColumn2 ? nColumn2 : nColumn1);
}

// ---- Translator ---------------------------------------------------------------------------------

CTransExpr::CTransExpr(const char* pszSource, BYTE* pCodeBuffer)
    : m_pszSource(pszSource),
      m_pCode(pCodeBuffer),
      m_bAbsolute(FALSE),
      m_nRow(0),
      m_nColumn(0),
      m_nScanPos(0),
      m_nMarkPos(0),
      m_nCodePos(0),
      m_dTokenValue(0),
      m_pVariables(nullptr) {
  // The error state is global, so constructing another translator wipes the result of the previous
  // one; read the error before that.
  g_nExprError = 0;
  g_strExprError.Empty();
}

void CTransExpr::SkipBlanks() {
  while (m_pszSource[m_nScanPos] != '\0' && (BYTE)m_pszSource[m_nScanPos] < 33) ++m_nScanPos;
}

// What m_dTokenValue means depends on the token: the number of cells (1 or 2), the length of a
// name or string, or the number itself. Operators leave it unchanged. A refused token does not
// advance past its start, so scanning again meets the same error.
int CTransExpr::ScanExpressionToken(BYTE* pToken) {
  SkipBlanks();
  MarkPosition();
  const char* p = m_pszSource + m_nScanPos;
  const BYTE c = (BYTE)*p;
  pToken[0] = 0;
  if (IsLetter(c) || c == '$' || c == '_' || c >= 0xA0) {
    int nCount = 0;
    // Cells are tried before names, so A1 is a cell and A1:B2 a single token, while text that is
    // no valid reference goes on to be read as a name.
    const int n = ParseCellReference(p, pToken, &nCount, m_bAbsolute, m_nRow, m_nColumn);
    if (n > 0) {
      m_nScanPos = (WORD)(m_nScanPos + n);
      m_dTokenValue = nCount;
      return EXPR_TOK_CELL;
    }
    if (c == '$') {
      g_nExprError = EXPR_ERR_CHARACTER;
      return EXPR_TOK_ERROR;
    }
    int i = 0;
    while (true) {
      const BYTE b = (BYTE)p[i];
      if (i > 0 && !(IsLetter(b) || IsDigit(b) || b == '_' || b >= 0xA0)) break;
      if (i == EXPR_MAX_NAME) {
        g_nExprError = EXPR_ERR_NAME_TOO_LONG;
        return EXPR_TOK_ERROR;
      }
      pToken[i] = b;
      ++i;
    }
    pToken[i] = 0;
    m_nScanPos = (WORD)(m_nScanPos + i);
    m_dTokenValue = i;
    return EXPR_TOK_IDENT;
  }
  if (IsDigit(c) || c == '.') {
    const int n = MatchNumberLiteral(p);
    if (n > 0) {
      const std::string number(p, (size_t)n);
      m_dTokenValue = AfxAtof(number.c_str());
      m_nScanPos = (WORD)(m_nScanPos + n);
      return EXPR_TOK_NUMBER;
    }
  }
  if (c == '\0') return EXPR_TOK_END;
  if (c == '"' || c == '\'') {
    // The whole literal is read; the token buffer keeps at most 255 bytes of it (and the token
    // value its full length), which no code buffer could hold anyway.
    int i = 1, nLength = 0;
    while (true) {
      BYTE b = (BYTE)p[i];
      if (b == '\0') {
        g_nExprError = EXPR_ERR_OPEN_STRING;
        return EXPR_TOK_ERROR;
      }
      if (b == c) break;
      // A backslash escapes only the literal's own quote or another backslash; in front of
      // anything else it stays in the text.
      if (b == '\\' && ((BYTE)p[i + 1] == c || p[i + 1] == '\\')) b = (BYTE)p[++i];
      if (b < 32) b = ' ';
      if (nLength < 255) pToken[nLength] = b;
      ++nLength;
      ++i;
    }
    pToken[nLength < 255 ? nLength : 255] = 0;
    m_nScanPos = (WORD)(m_nScanPos + i + 1);
    m_dTokenValue = nLength;
    return EXPR_TOK_STRING;
  }
  for (const tagOperator& op : g_Operators) {
    const size_t n = std::strlen(op.pszText);
    if (std::strncmp(p, op.pszText, n) == 0) {
      m_nScanPos = (WORD)(m_nScanPos + n);
      return op.nToken;
    }
  }
  g_nExprError = EXPR_ERR_CHARACTER;
  return EXPR_TOK_ERROR;
}

bool CTransExpr::Fail(WORD nCode) {
  g_nExprError = nCode;
  return false;
}

bool CTransExpr::Room(int nBytes) {
  if (m_nCodePos + nBytes > EXPR_CODE_LIMIT) return Fail(EXPR_ERR_TOO_LONG);
  return true;
}

bool CTransExpr::Emit(BYTE b) {
  if (!Room(1)) return false;
  m_pCode[m_nCodePos++] = b;
  return true;
}

WORD CTransExpr::Translate() {
  g_nExprError = 0;
  g_strExprError.Empty();
  m_nScanPos = m_nMarkPos = 0;
  m_nCodePos = 0;
  m_nDepth = 0;
  // Positions are 16-bit; a longer text could never give code that fits anyway.
  if (m_pszSource != nullptr && std::strlen(m_pszSource) >= 65535) g_nExprError = EXPR_ERR_TOO_LONG;
  bool bOk = g_nExprError == 0 && m_pszSource != nullptr && m_pCode != nullptr && ParseExpression();
  if (bOk) {
    BYTE* token = m_token;
    // ParseExpression stops at the first token it cannot use, so trailing text, as in "1 2", is
    // only noticed here.
    if (ScanExpressionToken(token) != EXPR_TOK_END) {
      if (g_nExprError == 0) g_nExprError = EXPR_ERR_SYNTAX;
      bOk = false;
    }
  }
  // Room lets the code fill the buffer right up to the limit, but a finished length equal to the
  // limit is refused, hence the second comparison.
  if (bOk && Emit(EXPR_OP_END) && m_nCodePos < EXPR_CODE_LIMIT) return m_nCodePos;
  if (bOk) g_nExprError = EXPR_ERR_TOO_LONG;
  // EmitVariable has already built a text with the variable's name, which must not be replaced.
  // Otherwise a code without a table entry, such as 0 after a null source or
  // EXPR_ERR_NAME_TOO_LONG, becomes a syntax error.
  if (g_strExprError.IsEmpty()) {
    if (g_nExprError < 32768 || g_nExprError > 32790) g_nExprError = EXPR_ERR_SYNTAX;
    g_strExprError = ExprErrorText(g_nExprError);
  }
  return 0;
}

// Every level of nesting writes at least one byte of code, so nesting deeper than the code can
// be long fails as too long before it can exhaust the machine's stack.
bool CTransExpr::ParseExpression() {
  // This early return leaves the counter raised; Translate sets it back to 0 at its start.
  if (++m_nDepth > EXPR_CODE_LIMIT) return Fail(EXPR_ERR_TOO_LONG);
  const bool bOk = ParseShortCircuit(1);
  --m_nDepth;
  return bOk;
}

// Level 1 "||" and level 2 "&&": after each left operand a jump (25, the operator, an open
// offset), the right operand and the operator; at the chain's end every open offset is set to
// lead right behind the chain's last operator byte.
bool CTransExpr::ParseShortCircuit(int nLevel) {
  const int nOperator = nLevel == 1 ? EXPR_OP_OR : EXPR_OP_AND;
  auto operand = [&]() { return nLevel == 1 ? ParseShortCircuit(2) : ParseBinary(3); };
  if (!operand()) return false;
  // Each pass of the loop writes at least the three jump bytes, so Room fails before this array
  // can overflow.
  int aOpen[EXPR_CODE_LIMIT / 3 + 1];
  int nOpen = 0;
  BYTE* token = m_token;
  while (true) {
    const int t = ScanExpressionToken(token);
    if (t != nOperator) {
      RestorePosition();
      break;
    }
    if (!Emit(EXPR_OP_JUMP) || !Emit((BYTE)nOperator) || !Emit(0)) return false;
    aOpen[nOpen++] = m_nCodePos - 1;
    if (!operand() || !Emit((BYTE)nOperator)) return false;
  }
  // The offset counts from its own byte. In "1||0" the first constant takes bytes 0 to 2, the jump
  // 3 to 5, the second constant 6 to 8 and the operator 9, so byte 5 receives 10 - 5 = 5.
  for (int i = 0; i < nOpen; ++i) m_pCode[aOpen[i]] = (BYTE)(m_nCodePos - aOpen[i]);
  return true;
}

bool CTransExpr::ParseBinary(int nLevel) {
  auto operand = [&]() { return nLevel == 10 ? ParseUnary() : ParseBinary(nLevel + 1); };
  if (!operand()) return false;
  BYTE* token = m_token;
  while (true) {
    const int t = ScanExpressionToken(token);
    bool bMine = false;
    // The table rows are padded with 0, which is also EXPR_TOK_ERROR; without the test for 0 a
    // refused token would pass as an operator.
    for (int op : g_LevelOperators[nLevel])
      if (op != 0 && op == t) bMine = true;
    if (!bMine) {
      RestorePosition();
      return true;
    }
    // The right operand is parsed one level tighter and the loop takes further operators of this
    // level, so they group from the left: "1-2-3" becomes 1 2 - 3 -, and "1+2*3" becomes 1 2 3 *
    // +.
    if (!operand() || !Emit((BYTE)t)) return false;
  }
}

// Accepts at most one prefix operator and writes its opcode behind the operand; a plus sign is
// consumed without code. It binds tighter than the two-operand levels, so "-2*3" negates the 2
// first.
bool CTransExpr::ParseUnary() {
  BYTE* token = m_token;
  const int t = ScanExpressionToken(token);
  BYTE nOpcode = 0;
  if (t == EXPR_OP_SUB) nOpcode = EXPR_OP_NEGATE;
  else if (t == EXPR_OP_NOT) nOpcode = EXPR_OP_NOT;
  else if (t == EXPR_OP_BITNOT) nOpcode = EXPR_OP_BITNOT;
  else if (t != EXPR_OP_ADD) RestorePosition();
  if (!ParsePrimary()) return false;
  return nOpcode == 0 || Emit(nOpcode);
}

bool CTransExpr::EmitNumber(double d) {
  // Room is requested for the longest form before the form is chosen. 5 is written as a 3-byte
  // short, 40000 as a 5-byte long (40 9C 00 00 behind the opcode) and 0.5 as a 9-byte double, all
  // low byte first.
  if (!Room(9)) return false;
  BYTE* p = m_pCode + m_nCodePos;
  if (std::trunc(d) == d && d >= -32768 && d <= 32767) {
    const WORD w = (WORD)(SHORT)d;
    p[0] = EXPR_OP_SHORT, p[1] = (BYTE)w, p[2] = (BYTE)(w >> 8);
    m_nCodePos += 3;
  } else if (std::trunc(d) == d && d >= -2147483648.0 && d <= 2147483647.0) {
    const DWORD v = (DWORD)(LONG)d;
    p[0] = EXPR_OP_LONG;
    for (int i = 0; i < 4; ++i) p[1 + i] = (BYTE)(v >> (8 * i));
    m_nCodePos += 5;
  } else {
    ULONGLONG bits;
    std::memcpy(&bits, &d, 8);
    p[0] = EXPR_OP_DOUBLE;
    for (int i = 0; i < 8; ++i) p[1 + i] = (BYTE)(bits >> (8 * i));
    m_nCodePos += 9;
  }
  return true;
}

bool CTransExpr::EmitVariable(const char* pszName, int nLength) {
  bool bFound = false;
  if (m_pVariables != nullptr)
    for (int i = 0; i < m_pVariables->GetSize() && !bFound; ++i)
      bFound = m_pVariables->GetAt(i).m_strName.CompareNoCase(pszName) == 0;
  // The comparison ignores case, but the code receives the name as typed. Without a variable array
  // every name is undefined.
  if (!bFound) {
    char szText[128];
    std::snprintf(szText, sizeof szText, ExprErrorText(EXPR_ERR_NO_VARIABLE), pszName);
    g_strExprError = szText;
    return Fail(EXPR_ERR_NO_VARIABLE);
  }
  if (!Room(nLength + 2)) return false;
  m_pCode[m_nCodePos++] = EXPR_OP_VARIABLE;
  m_pCode[m_nCodePos++] = (BYTE)nLength;
  std::memcpy(m_pCode + m_nCodePos, pszName, (size_t)nLength);
  m_nCodePos = (WORD)(m_nCodePos + nLength);
  return true;
}

bool CTransExpr::ParseArguments(int* pCount) {
  BYTE* token = m_token;
  *pCount = 0;
  // An empty list "()" ends here; any other token is put back, since it begins the first argument.
  if (ScanExpressionToken(token) == EXPR_TOK_RPAREN) return true;
  RestorePosition();
  while (true) {
    if (!ParseExpression()) return false;
    ++*pCount;
    const int t = ScanExpressionToken(token);
    if (t == EXPR_TOK_RPAREN) return true;
    if (t != EXPR_TOK_COMMA) return Fail(EXPR_ERR_COMMA);
  }
}

bool CTransExpr::ParseCall(const char* pszName) {
  int nMin = 0, nMax = 0;
  const int nFunction = LookupFormulaFunction(pszName, &nMin, &nMax);
  // The name is checked before the arguments are parsed, so an unknown function is reported ahead
  // of errors inside its parentheses.
  if (nFunction == 0) return Fail(EXPR_ERR_NO_FUNCTION);
  int nCount = 0;
  if (!ParseArguments(&nCount)) return false;
  if (nCount < nMin || nCount > nMax) return Fail(EXPR_ERR_ARG_COUNT);
  if (!Emit(EXPR_OP_CALL) || !Emit((BYTE)nFunction) || !Emit((BYTE)(nFunction >> 8))) return false;
  // The argument count is written only for functions that accept a varying number; with a fixed
  // number the function alone determines it.
  return nMin == nMax || Emit((BYTE)nCount);
}

bool CTransExpr::ParsePrimary() {
  BYTE* token = m_token;
  const int t = ScanExpressionToken(token);
  switch (t) {
    case EXPR_TOK_NUMBER:
      return EmitNumber(m_dTokenValue);
    case EXPR_TOK_STRING: {
      const int n = (int)m_dTokenValue;
      // The full length is checked, so a literal that was cut at 255 bytes in the token buffer is
      // refused rather than copied.
      if (!Room(n + 2)) return false;
      m_pCode[m_nCodePos++] = EXPR_OP_TEXT;
      m_pCode[m_nCodePos++] = (BYTE)n;
      std::memcpy(m_pCode + m_nCodePos, token, (size_t)n);
      m_nCodePos = (WORD)(m_nCodePos + n);
      return true;
    }
    case EXPR_TOK_CELL: {
      const int nItems = (int)m_dTokenValue;
      if (!Room(1 + 4 * nItems)) return false;
      m_pCode[m_nCodePos++] = nItems == 2 ? EXPR_OP_RANGE : EXPR_OP_CELL;
      std::memcpy(m_pCode + m_nCodePos, token, (size_t)(4 * nItems));
      m_nCodePos = (WORD)(m_nCodePos + 4 * nItems);
      return true;
    }
    case EXPR_TOK_IDENT: {
      char szName[EXPR_MAX_NAME + 1];
      // The name and its length are saved first, because the look-ahead for "(" and the parsing of
      // arguments overwrite both m_token and m_dTokenValue.
      std::memcpy(szName, token, EXPR_MAX_NAME + 1);
      const int nLength = (int)m_dTokenValue;
      if (ScanExpressionToken(m_token) == EXPR_TOK_LPAREN) return ParseCall(szName);
      RestorePosition();
      return EmitVariable(szName, nLength);
    }
    case EXPR_TOK_LPAREN: {
      if (!ParseExpression()) return false;
      if (ScanExpressionToken(token) != EXPR_TOK_RPAREN) return Fail(EXPR_ERR_RPAREN);
      // The parentheses leave an opcode of their own, which provides the byte per nesting level
      // that ParseExpression's depth limit counts on.
      return Emit(EXPR_OP_PAREN);
    }
    default:
      return Fail(EXPR_ERR_SYNTAX);
  }
}
