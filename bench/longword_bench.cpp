// The line breaker on one unbroken word (a pasted web address, a run of digits) of 1,000,
// 10,000 and 100,000 letters, beside the same letters with a space after every ninth: a full
// layout of each, and the relayout after one letter typed into the middle of the word. Every
// line cut inside the word is measured only as far as it reaches, so both grow linearly with
// the length.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/model/layout_testdoc.h"

using namespace layout_testing;

namespace {

std::string Letters(int nLength, bool bSpaced) {
  std::string s;
  s.reserve(static_cast<size_t>(nLength));
  for (int i = 0; i < nLength; ++i) s.push_back(bSpaced && i % 10 == 9 ? ' ' : static_cast<char>('a' + i % 26));
  return s;
}

void LayoutText(benchmark::State& state, bool bSpaced) {
  CTestDoc doc;
  doc.SetText(Letters(static_cast<int>(state.range(0)), bSpaced), FONT_TIMES, {PARA_TIGHT});
  for (auto _ : state) {
    state.PauseTiming();
    doc.ResetLines();
    state.ResumeTiming();
    doc.LayoutLines(-1000000, 0);
  }
  state.counters["lines"] = doc.GetLineCount();
  state.SetComplexityN(state.range(0));
}

void BM_LayoutOneWord(benchmark::State& state) { LayoutText(state, false); }
void BM_LayoutSpacedLetters(benchmark::State& state) { LayoutText(state, true); }

// A letter typed into the middle of the word and taken out again, each followed by its relayout.
void BM_TypeIntoTheWord(benchmark::State& state) {
  CTestDoc doc;
  doc.SetText(Letters(static_cast<int>(state.range(0)), false), FONT_TIMES, {PARA_TIGHT});
  doc.LayoutLines(-1000000, 0);
  const int nPos = static_cast<int>(state.range(0)) / 2;
  for (auto _ : state) {
    doc.Type(nPos, "x", FONT_TIMES);
    doc.Erase(nPos, 1);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LayoutOneWord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayoutSpacedLetters)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_TypeIntoTheWord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
