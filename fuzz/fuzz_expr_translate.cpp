// The expression translator on arbitrary text: it never writes past its buffers, whatever it
// accepts passes the stored-code check, and running it (in a table cell and as a curve) stays
// inside its stack.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/exprfuzz_host.h"
#include "objects/table/exprcode.h"
#include "objects/table/transexpr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  static CVariableArray* pVars = [] {
    auto* p = new CVariableArray;
    CVariable x("x", CVariable::typeNumber);
    x.m_value.dNumber = 1.5;
    p->Add(x);
    CVariable t("t", CVariable::typeText);
    t.m_value.pszText = ExprNewText("ab");
    p->Add(t);
    return p;
  }();
  BYTE code[EXPR_CODE_BUFFER];
  CTransExpr trans(source.c_str(), code);
  trans.m_nRow = 2;
  trans.m_nColumn = 1;
  trans.m_pVariables = pVars;
  const WORD n = trans.Translate();
  if (n == 0) return 0;
  if (n >= EXPR_CODE_LIMIT) std::abort();
  CFuzzTable table;
  tagExprEnv env;
  env.Clear();
  env.pVariables = pVars;
  env.nRow = 2;
  env.nColumn = 1;
  env.pCell = &table;
  for (int pass = 0; pass < 2; ++pass) {
    tagVariableValue result{};
    if (RunExpressionCode(&env, code, &result) == EXPR_RESULT_TEXT) ExprFreeText(result.pszText);
    env.pCell = nullptr;  // then as a curve
  }
  return 0;
}
