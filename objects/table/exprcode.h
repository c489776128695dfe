// Compiled expressions: the bytecode that the translator writes and that table cells and curve
// definitions store, the values and variables it works on, and the interpreter.
//
// A compiled expression is a byte string of at most 239 bytes: instructions, each an opcode
// followed by its little-endian operands, the last one the end instruction (26).
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CExprCellHost;

// ---- Opcodes ------------------------------------------------------------------------------------
enum : BYTE {
  EXPR_OP_DOUBLE = 0,     // 8-byte double
  EXPR_OP_CELL = 1,       // one 4-byte cell item
  EXPR_OP_RANGE = 2,      // two cell items
  EXPR_OP_LONG = 3,       // signed 32-bit integer
  EXPR_OP_PAREN = 4,      // after a parenthesised expression; does nothing
  EXPR_OP_SHORT = 5,      // signed 16-bit integer
  EXPR_OP_TEXT = 6,       // length byte and the bytes
  EXPR_OP_NEGATE = 8,
  EXPR_OP_ADD = 9,
  EXPR_OP_SUB = 10,
  EXPR_OP_MUL = 11,
  EXPR_OP_DIV = 12,
  EXPR_OP_MOD = 13,
  EXPR_OP_EQ = 14,        // "=": equal (texts: the left begins with the right)
  EXPR_OP_NE = 15,
  EXPR_OP_LE = 16,
  EXPR_OP_GE = 17,
  EXPR_OP_LT = 18,
  EXPR_OP_GT = 19,
  EXPR_OP_AND = 20,
  EXPR_OP_OR = 21,
  EXPR_OP_NOT = 22,
  EXPR_OP_SAME = 23,      // "==": equal (texts: whole texts)
  EXPR_OP_JUMP = 25,      // kind byte (20 or 21), offset byte
  EXPR_OP_END = 26,
  EXPR_OP_VARIABLE = 27,  // length byte and the name
  EXPR_OP_CALL = 29,      // u16 function number, count byte when the count may vary
  EXPR_OP_BITNOT = 154,
  EXPR_OP_BITAND = 155,
  EXPR_OP_BITOR = 156,
  EXPR_OP_BITXOR = 157,
  EXPR_OP_SHL = 158,
  EXPR_OP_SHR = 159,
};

// The code is shorter than this many bytes; the buffers that hold it have 256.
#define EXPR_CODE_LIMIT 240
#define EXPR_CODE_BUFFER 256
// Entries of the value stack.
#define EXPR_STACK_SIZE 64

// ---- Values ---------------------------------------------------------------------------------------
enum : BYTE {
  EXPR_TYPE_NUMBER = 0,
  EXPR_TYPE_CELL = 1,
  EXPR_TYPE_RANGE = 2,
  EXPR_TYPE_LOGICAL = 5,
  EXPR_TYPE_TEXT = 6,
  EXPR_TYPE_UNDEFINED = 27,  // an undefined variable, only as an error value
  EXPR_TYPE_ANY = 255,       // in the function table: any type
};

// One entry of the interpreter's stack.
struct tagExprValue {
  double dNumber;      // logical values: 1 or 0
  char* pszText;       // owned (ExprNewText), NUL-terminated GBK; null is the empty text
  BYTE nType;
  BYTE nCodeStart;     // low byte of the code position at which the value's code begins
  WORD nError;         // 0 sound, else the 1-based index of the error in the run's error list
  BYTE aItems[8];      // a range's two cell items
};

// Texts of values and variables are allocated and freed by these two.
char* ExprNewText(const char* psz, int nLength = -1);
void ExprFreeText(char*& psz);

// Name of a value type in messages ("数字型", "文字型" ...; "代号#%x" for an unknown code).
// The buffer must hold 32 bytes.
const char* ExprTypeName(int nType, char* pszBuffer);
// Name of an operator in messages, by opcode.
const char* ExprOperatorName(int nOpcode);

// ---- Variables --------------------------------------------------------------------------------------
// A variable's value: a number, an owned text and, for arrays, the dimensions and the elements.
struct tagVariableValue {
  double dNumber;
  char* pszText;                 // owned
  BYTE nDimensions;
  WORD* pSizes;                  // owned, nDimensions entries
  tagVariableValue* pElements;   // owned, the product of the sizes
};

class CVariable : public CObject {
 public:
  enum { typeNumber = 0, typeText = 1, typeLogical = 2 };

  CVariable();
  CVariable(LPCSTR pszName, BYTE nType);
  CVariable(const CVariable& other);
  ~CVariable() override;
  CVariable& operator=(const CVariable& other);

  // Sets the name (when one is given) and the type, clears the array flag and the
  // dimensions, and the text (type 1) or the number (other types).
  void Init(LPCSTR pszName, BYTE nType);
  // Frees the text (type 1) or, for an array, every element's text and the elements.
  void FreeValue();
  int GetElementCount() const;

  CString m_strName;   // compared ignoring ASCII case
  BYTE m_nType;        // 0 number, 1 text, 2 logical; others are class variables
  BYTE m_bArray;
  tagVariableValue m_value;
};

typedef CArray<CVariable, CVariable&> CVariableArray;

// ---- Environment and running -------------------------------------------------------------------------
struct tagExprEnv {
  CVariableArray* pVariables;  // or null
  WORD nRow;                   // the cell that relative cell items refer to
  WORD nColumn;
  CExprCellHost* pCell;        // the table cell whose formula runs; null outside tables
  void Clear();
};

// What a run answers.
enum : WORD { EXPR_RESULT_NUMBER = 3, EXPR_RESULT_TEXT = 4, EXPR_RESULT_LOGICAL = 5, EXPR_RESULT_FAILED = 6 };

// Message and detail of the last failed run (or failed built-in function), 256 bytes each.
extern char g_szExprMessage[256];
extern char g_szExprDetail[256];

// Runs translated or validated code. Result 3 or 5: the number is in pResult->dNumber;
// 4: pResult->pszText is the text (null for the empty text), which the caller frees with
// ExprFreeText; 6: failure, the number is 0 and g_szExprMessage / g_szExprDetail say why.
WORD RunExpressionCode(const tagExprEnv* pEnv, const BYTE* pCode, tagVariableValue* pResult);

// Code that comes from a document is checked before it runs: the instructions lie inside the
// length and the last one is the end; every operand lies inside the code; jumps land forward
// on instruction boundaries; function numbers are 1 to 100 with counts in their range; the
// stack never holds more than 64 values nor fewer than an instruction takes, and exactly one
// at the end. Code that fails must not be run.
BOOL ValidateExpressionCode(const BYTE* pCode, int nLength);

// Keeps a copy of n code bytes in an owner's buffer (n = 0 frees it).
void StoreCompiledExpression(WORD& nLength, BYTE*& pBuffer, int n, const BYTE* pBytes);
// The opcode at the position and its instruction's length.
int GetInstructionLength(const BYTE* pCode, int nPos, BYTE* pOpcode = nullptr);
// Copies the whole instructions from nFrom until the next would start at or behind nTo (or is
// the end), appends the end instruction and returns the bytes copied before it; 0 when nFrom
// is no instruction boundary. pOut must hold 256 bytes.
int CopyExpressionCode(BYTE* pOut, const BYTE* pCode, int nFrom, int nTo);
