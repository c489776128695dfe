// Stored expression code from a document: arbitrary bytes go through the check that owners run
// on loading, and code that passes runs against a small table and a variable list.
#include <cstdint>

#include "fuzz/exprfuzz_host.h"
#include "objects/table/exprcode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size >= EXPR_CODE_LIMIT) return 0;
  // The code as an owner holds it: a buffer of exactly its length.
  BYTE* code = new BYTE[size];
  for (size_t i = 0; i < size; ++i) code[i] = data[i];
  if (ValidateExpressionCode(code, (int)size)) {
    static CVariableArray* pVars = [] {
      auto* p = new CVariableArray;
      CVariable x("x", CVariable::typeNumber);
      p->Add(x);
      CVariable k("k", 9);
      p->Add(k);
      return p;
    }();
    CFuzzTable table;
    tagExprEnv env;
    env.Clear();
    env.pVariables = pVars;
    env.nRow = 3;
    env.nColumn = 2;
    env.pCell = &table;
    tagVariableValue result{};
    if (RunExpressionCode(&env, code, &result) == EXPR_RESULT_TEXT) ExprFreeText(result.pszText);
  }
  delete[] code;
  return 0;
}
