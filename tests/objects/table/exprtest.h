// Shared fixtures of the expression language tests: a table of cells standing in for the one a
// formula runs in, and translate-and-run helpers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "objects/table/exprcode.h"
#include "objects/table/exprhost.h"
#include "objects/table/transexpr.h"

// Cells by zero-based (row, column): kind 0 number, 1 text, 2 logical, 3 failed formula; absent
// cells answer 4. Every question is counted.
class CMockTable : public CExprCellHost {
 public:
  struct Cell {
    int kind;
    double number;
    std::string text;
  };
  void SetNumber(int r, int c, double d) { m_cells[{r, c}] = {0, d, ""}; }
  void SetText(int r, int c, const std::string& s) { m_cells[{r, c}] = {1, 0, s}; }
  void SetLogical(int r, int c, bool b) { m_cells[{r, c}] = {2, b ? 1.0 : 0.0, ""}; }
  void SetFailed(int r, int c) { m_cells[{r, c}] = {3, 0, ""}; }
  int GetTableCellValue(double* pValue, int nRow, int nColumn, CString** ppText) const override {
    ++m_nQuestions;
    *pValue = 0;
    *ppText = nullptr;
    auto it = m_cells.find({nRow, nColumn});
    if (it == m_cells.end()) return 4;
    if (it->second.kind == 1) *ppText = new CString(it->second.text.c_str());
    else *pValue = it->second.number;
    return it->second.kind;
  }
  void GetTableExtent(int* pRows, int* pColumns) const override {
    *pRows = m_nRows;
    *pColumns = m_nColumns;
  }
  int m_nRows = 32767;
  int m_nColumns = 256;
  mutable long m_nQuestions = 0;

 private:
  std::map<std::pair<int, int>, Cell> m_cells;
};

struct ExprOutcome {
  WORD result = 0;  // 3 number, 4 text, 5 logical, 6 failed; 0 when the translation failed
  double number = 0;
  std::string text;
  std::string message;
  std::string detail;
  WORD error = 0;  // translation error
};

// Where and with what an expression runs: a table cell (row, column, host) or a curve
// (variables).
struct ExprPlace {
  CExprCellHost* host = nullptr;
  WORD row = 0;
  WORD column = 0;
  CVariableArray* variables = nullptr;
};

inline std::vector<BYTE> Translate(const char* source, const ExprPlace& place = {}) {
  BYTE code[EXPR_CODE_BUFFER];
  CTransExpr trans(source, code);
  trans.m_nRow = place.row;
  trans.m_nColumn = place.column;
  trans.m_pVariables = place.variables;
  const WORD n = trans.Translate();
  return std::vector<BYTE>(code, code + n);
}

inline ExprOutcome RunCode(const BYTE* code, const ExprPlace& place = {}) {
  tagExprEnv env;
  env.Clear();
  env.pVariables = place.variables;
  env.nRow = place.row;
  env.nColumn = place.column;
  env.pCell = place.host;
  tagVariableValue value{};
  ExprOutcome out;
  out.result = RunExpressionCode(&env, code, &value);
  out.number = value.dNumber;
  if (out.result == EXPR_RESULT_TEXT && value.pszText != nullptr) {
    out.text = value.pszText;
    ExprFreeText(value.pszText);
  }
  if (out.result == EXPR_RESULT_FAILED) {
    out.message = g_szExprMessage;
    out.detail = g_szExprDetail;
  }
  return out;
}

// Translates and runs; the translated code must also pass the validator.
inline ExprOutcome Evaluate(const char* source, const ExprPlace& place = {}) {
  const std::vector<BYTE> code = Translate(source, place);
  if (code.empty()) {
    ExprOutcome out;
    out.error = g_nExprError;
    out.message = (const char*)g_strExprError;
    return out;
  }
  EXPECT_TRUE(ValidateExpressionCode(code.data(), (int)code.size())) << source;
  return RunCode(code.data(), place);
}

inline std::string Hex(const std::vector<BYTE>& bytes) {
  std::string s;
  char sz[8];
  for (BYTE b : bytes) {
    std::snprintf(sz, sizeof sz, "%s%d", s.empty() ? "" : " ", b);
    s += sz;
  }
  return s;
}
