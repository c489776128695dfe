// The expression translator: compiles the text of one expression into the postfix bytecode of
// exprcode.h in a single recursive-descent pass, and the cell-name helpers of table formulas.
#pragma once

#include "model/numberliteral.h"  // MatchNumberLiteral: the table reads cell texts with it too
#include "model/cellname.h"       // ParseCellName: charts read cell names too
#include "objects/table/exprcode.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// ---- Translation errors -----------------------------------------------------------------------
// The last translation's error code (0 none, else 32768 to 32790) and its text.
extern WORD g_nExprError;
extern CString g_strExprError;

enum : WORD {
  EXPR_ERR_SYNTAX = 32768,
  EXPR_ERR_TOO_LONG = 32769,
  EXPR_ERR_RPAREN = 32771,
  EXPR_ERR_NO_FUNCTION = 32774,
  EXPR_ERR_ARG_COUNT = 32775,
  EXPR_ERR_NO_VARIABLE = 32777,
  EXPR_ERR_OPEN_STRING = 32780,
  EXPR_ERR_COMMA = 32781,
  EXPR_ERR_CHARACTER = 32782,
  EXPR_ERR_NAME_TOO_LONG = 32791,
};

struct tagExprErrorMessage {
  WORD nCode;
  const char* pszText;
};
// Codes 32768 to 32790 and their texts.
extern const tagExprErrorMessage g_ExprErrorMessages[23];
// The text of a code; any code outside the table is given 32768's.
const char* ExprErrorText(WORD nCode);

// ---- Tokens -------------------------------------------------------------------------------------
enum : int {
  EXPR_TOK_ERROR = 0,
  EXPR_TOK_END = 1,
  EXPR_TOK_IDENT = 2,
  EXPR_TOK_NUMBER = 3,
  EXPR_TOK_STRING = 4,
  EXPR_TOK_CELL = 8,
  // 9 to 23 and 154 to 159 are the operators' opcodes.
  EXPR_TOK_SEMICOLON = 32,
  EXPR_TOK_COMMA = 33,
  EXPR_TOK_COLON = 34,
  EXPR_TOK_DOT = 35,
  EXPR_TOK_LBRACE = 36,
  EXPR_TOK_RBRACE = 37,
  EXPR_TOK_LBRACKET = 38,
  EXPR_TOK_RBRACKET = 39,
  EXPR_TOK_LPAREN = 40,
  EXPR_TOK_RPAREN = 41,
  // 164 to 175: the assignment, increment and decrement operators.
};

#define EXPR_MAX_NAME 22  // bytes of an identifier

class CTransExpr {
 public:
  CTransExpr(const char* pszSource, BYTE* pCodeBuffer);
  virtual ~CTransExpr() = default;

  // Compiles the whole source: the code length with the end instruction (4 to 239), or 0 with
  // g_nExprError and g_strExprError set.
  WORD Translate();
  // Reads one token into a 256-byte buffer; 0 when the text is refused (g_nExprError set).
  int ScanExpressionToken(BYTE* pToken);

  virtual void SkipBlanks();
  virtual void MarkPosition() { m_nMarkPos = m_nScanPos; }
  virtual void RestorePosition() { m_nScanPos = m_nMarkPos; }

  const char* m_pszSource;
  BYTE* m_pCode;
  BOOL m_bAbsolute;
  WORD m_nRow;
  WORD m_nColumn;
  WORD m_nScanPos;
  WORD m_nMarkPos;
  WORD m_nCodePos;
  double m_dTokenValue;
  CVariableArray* m_pVariables;

 private:
  bool Fail(WORD nCode);
  bool Room(int nBytes);
  bool Emit(BYTE b);
  bool ParseExpression();
  bool ParseShortCircuit(int nLevel);
  bool ParseBinary(int nLevel);
  bool ParseUnary();
  bool ParsePrimary();
  bool ParseCall(const char* pszName);
  bool ParseArguments(int* pCount);
  bool EmitNumber(double d);
  bool EmitVariable(const char* pszName, int nLength);

  int m_nDepth = 0;                  // nesting of expressions being parsed
  BYTE m_token[EXPR_CODE_BUFFER];    // the last token's text, name or cell items
};

// ---- Numbers and cells -------------------------------------------------------------------------------
// Reads a cell reference or range at the start of the text into 4-byte items (8 bytes for a
// range); the bytes consumed, 0 when the text starts with none. A "$" before the letters fixes
// the row, a "$" before the digits the column.
int ParseCellReference(const char* pszText, BYTE* pItems, int* pCount, BOOL bAbsolute, WORD nRow, WORD nColumn);
void DecodeCellItem(const BYTE* pItem, WORD nBaseRow, WORD nBaseColumn, int* pRow, int* pColumn);
// Both corners of a range, ordered so that the first row and column are the smaller.
void DecodeCellRange(const BYTE* pItems, WORD nBaseRow, WORD nBaseColumn, int* pRow1, int* pColumn1, int* pRow2,
                     int* pColumn2);
void FormatColumnName(int nColumn, char* pszOut);
void FormatCellName(char* pszOut, int nRow, int nColumn);
void FormatCellRange(char* pszOut, int nRow1, int nColumn1, int nRow2, int nColumn2);
