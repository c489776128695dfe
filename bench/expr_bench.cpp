// The expression language as a curve uses it: one translated function of x evaluated once per
// pixel. The expression has ten operators and one variable.
#include <benchmark/benchmark.h>

#include "objects/table/exprcode.h"
#include "objects/table/transexpr.h"

static void BM_CurveEvaluation(benchmark::State& state) {
  CVariableArray vars;
  CVariable x("x", CVariable::typeNumber);
  vars.Add(x);
  BYTE code[EXPR_CODE_BUFFER];
  CTransExpr trans("x*x*x-2*x*x+3*x-4/(x+1)+x*0.5", code);
  trans.m_pVariables = &vars;
  if (trans.Translate() == 0) {
    state.SkipWithError("translation failed");
    return;
  }
  tagExprEnv env;
  env.Clear();
  env.pVariables = &vars;
  double dX = 0;
  for (auto _ : state) {
    vars[0].m_value.dNumber = dX;
    dX += 0.001;
    tagVariableValue result{};
    benchmark::DoNotOptimize(RunExpressionCode(&env, code, &result));
    benchmark::DoNotOptimize(result.dNumber);
  }
}
BENCHMARK(BM_CurveEvaluation);

static void BM_Translation(benchmark::State& state) {
  CVariableArray vars;
  CVariable x("x", CVariable::typeNumber);
  vars.Add(x);
  BYTE code[EXPR_CODE_BUFFER];
  for (auto _ : state) {
    CTransExpr trans("x*x*x-2*x*x+3*x-4/(x+1)+x*0.5", code);
    trans.m_pVariables = &vars;
    benchmark::DoNotOptimize(trans.Translate());
  }
}
BENCHMARK(BM_Translation);
