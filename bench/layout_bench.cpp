// The layout engine on generated documents (mixed Chinese and Latin text, numbered
// paragraphs, two-column sections, wrapped objects) of several lengths: a full layout, the
// relayout after one typed character in the middle of the document, the whole keystroke
// (insertion and relayout) and the column command on a few paragraphs (also above a page
// break typed into the text), to show that a full layout grows with the length and a
// keystroke or a column section does not.
//
//   layout_bench [PAGES...] [benchmark options]
//
// runs the documents of the given page counts (30, 250 to 3000 in steps of 250, and 10000,
// when none is given).
// Before timing, each document is laid out once more and must come out the same: a layout
// that moved its own lines would make every figure below meaningless.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/model/layout_testdoc.h"

using namespace layout_testing;

namespace {

// The rounds that the whole layout placing the wrapped objects took, by page count.
std::map<int, int> g_firstRounds;
// Whether that layout ended on the guard against two layouts taking turns, by page count.
std::map<int, long> g_firstAlternationStops;

// One document per page count, built on first use and shared by the benchmarks (building the
// long ones takes longer than measuring them). The keystroke benchmarks put it back as it was.
// Without wrapped objects when bWrapped is false (the column benchmarks run both).
CTestDoc& GeneratedDocument(int nPages, bool bWrapped = true) {
  static std::map<std::pair<int, bool>, std::unique_ptr<CTestDoc>> docs;
  std::unique_ptr<CTestDoc>& p = docs[{nPages, bWrapped}];
  if (!p) {
    p = std::make_unique<CTestDoc>();
    const long nStops = g_nLayoutAlternationStops;
    BuildGeneratedDocument(*p, nPages, 1, bWrapped);
    if (!bWrapped) return *p;
    g_firstRounds[nPages] = g_nLayoutWholeRounds;
    g_firstAlternationStops[nPages] = g_nLayoutAlternationStops - nStops;
  }
  return *p;
}

// Laying out the laid-out document again changes nothing.
bool SettlesAtOnce(CTestDoc& doc) {
  const auto lines = doc.Lines();
  const auto pages = doc.Pages();
  doc.LayoutLines(-1000000, 0);
  return doc.Lines() == lines && doc.Pages() == pages;
}

void BM_FullLayout(benchmark::State& state) {
  CTestDoc& doc = GeneratedDocument(static_cast<int>(state.range(0)));
  if (!SettlesAtOnce(doc)) {
    state.SkipWithError("a second full layout moved lines");
    return;
  }
  if (g_firstAlternationStops[static_cast<int>(state.range(0))] != 0) {
    state.SkipWithError("the first layout ended on the guard against two layouts taking turns");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(doc.LayoutLines(-1000000, 0));
  state.counters["pages"] = doc.GetPageCount();
  state.counters["lines"] = doc.GetLineCount();
  state.counters["first_rounds"] = g_firstRounds[static_cast<int>(state.range(0))];
  state.counters["wrap_blocks"] = doc.m_arrAroundBlocks.GetSize();
  state.counters["alternation_stops"] = g_firstAlternationStops[static_cast<int>(state.range(0))];
}

// The end of a plain paragraph in the middle of the document whose last line has room:
// typing there, as one does at the end of a sentence.
int FindTypingPosition(const CTestDoc& doc) {
  int nLine = doc.GetLineCount() / 2;
  for (; nLine + 1 < doc.GetLineCount(); ++nLine) {
    CRect rc;
    doc.GetLineRect(nLine, rc);
    const bool bPlain = doc.GetColumnInfo(nLine) == nullptr && doc.GetLineWrapWord(nLine) == 0 &&
                        doc.FindAroundBlock(doc.GetLineTop(nLine), -1) == nullptr;
    if (bPlain && doc.LineEndsParagraph(nLine) && doc.PixelsToHimetric(doc.LineTextWidth(nLine)) < rc.Width() / 2) break;
  }
  return doc.GetLineEnd(nLine) - 1;
}

// The relayout alone: the character is put into the text outside the timing (that part is
// the editing code's, and moves the bytes and line ends behind the position), then
// LayoutLines runs from its line as typing calls it.
void BM_RelayoutAfterKeystroke(benchmark::State& state) {
  CTestDoc& doc = GeneratedDocument(static_cast<int>(state.range(0)));
  const int nPos = FindTypingPosition(doc);
  long nMeasures = 0;
  long nPlaced = 0;
  const long nSignaturesBefore = g_nNumberingSignaturesCounted;
  for (auto _ : state) {
    state.PauseTiming();
    AreaInsertBytes(&doc, nPos, "x", {static_cast<WORD>(FONT_TIMES)});
    const int nLine = doc.LineFromPosition(nPos);
    doc.ShiftPositions(1, nPos);
    const long nBefore = g_nLayoutMeasureCalls;
    const long nPlacedBefore = g_nLayoutLinesPlaced;
    state.ResumeTiming();
    doc.LayoutLines(nLine, 0);
    state.PauseTiming();
    nMeasures += g_nLayoutMeasureCalls - nBefore;
    nPlaced += g_nLayoutLinesPlaced - nPlacedBefore;
    // The document goes back to what it was, so that every keystroke meets the same text.
    doc.Erase(nPos, 1);
    state.ResumeTiming();
  }
  state.counters["measures/keystroke"] =
      benchmark::Counter(static_cast<double>(nMeasures) / static_cast<double>(state.iterations()));
  // The lines the relayout placed one by one: broken again or only moved.
  state.counters["lines/keystroke"] =
      benchmark::Counter(static_cast<double>(nPlaced) / static_cast<double>(state.iterations()));
  // The numbering labels' signature counted over the whole text (none when typing a letter).
  state.counters["signatures/keystroke"] = benchmark::Counter(
      static_cast<double>(g_nNumberingSignaturesCounted - nSignaturesBefore) / static_cast<double>(state.iterations()));
  state.counters["pages"] = doc.GetPageCount();
}

// The whole keystroke as the test document types: the text insertion (which moves the bytes,
// attribute words, line ends and paragraph runs behind the position) and the relayout.
void BM_TypeAndRelayout(benchmark::State& state) {
  CTestDoc& doc = GeneratedDocument(static_cast<int>(state.range(0)));
  const int nPos = FindTypingPosition(doc);
  for (auto _ : state) {
    doc.Type(nPos, "x", FONT_TIMES);
    state.PauseTiming();
    doc.Erase(nPos, 1);
    state.ResumeTiming();
  }
  state.counters["pages"] = doc.GetPageCount();
  state.counters["bytes"] = doc.m_strText.GetLength();
}

// A few plain paragraphs in the middle of the document (or at its start, where a section of
// another height moves every page of the document), outside its column sections: the
// selection the column benchmark turns into a section of two columns.
void FindColumnSelection(const CTestDoc& doc, bool bAtStart, int& nStart, int& nStop) {
  int nLine = bAtStart ? 1 : doc.GetLineCount() / 2;
  while (nLine + 40 < doc.GetLineCount() && (doc.GetColumnInfo(nLine) != nullptr || !doc.LineEndsParagraph(nLine - 1)))
    ++nLine;
  int nLast = nLine + 12;
  while (nLast + 1 < doc.GetLineCount() && !doc.LineEndsParagraph(nLast)) ++nLast;
  nStart = doc.GetLineStart(bAtStart ? 0 : nLine);
  nStop = doc.GetLineEnd(nLast) - 1;
}

// The document without wrapped objects with a page break typed at the start of a paragraph
// about two pages below the column benchmark's selection in its middle: the pages below the
// break start with the lines they started with whatever the section's height.
CTestDoc& DocumentWithPageBreak(int nPages) {
  static std::map<int, std::unique_ptr<CTestDoc>> docs;
  std::unique_ptr<CTestDoc>& p = docs[nPages];
  if (!p) {
    p = std::make_unique<CTestDoc>();
    BuildGeneratedDocument(*p, nPages, 1, false);
    int nStart = 0;
    int nStop = 0;
    FindColumnSelection(*p, false, nStart, nStop);
    int nLine = p->LineFromPosition(nStop) + 80;
    while (nLine + 1 < p->GetLineCount() && (!p->LineEndsParagraph(nLine - 1) || p->GetColumnInfo(nLine) != nullptr ||
                                             p->GetColumnInfo(nLine - 1) != nullptr))
      ++nLine;
    p->Type(p->GetLineStart(nLine), "\f");
    p->LayoutLines(-1000000, 0);
  }
  return *p;
}

// The column command on a selection of a few paragraphs: two columns (BM_ApplyColumns) or one
// column again (BM_RemoveColumns), the other step untimed, so that every command meets the
// document as it was.
void RunColumnCommands(benchmark::State& state, bool bTimeTwo, bool bAtStart = false, bool bBreakBelow = false) {
  CTestDoc& doc = bBreakBelow ? DocumentWithPageBreak(static_cast<int>(state.range(0)))
                              : GeneratedDocument(static_cast<int>(state.range(0)), state.range(1) != 0);
  int nStart = 0;
  int nStop = 0;
  FindColumnSelection(doc, bAtStart, nStart, nStop);
  CColumnAreaInfo two;
  two.AddColumn(7000, 0);
  two.AddColumn(7000, 660);
  auto apply = [&](const CColumnAreaInfo* pLayout) {
    doc.m_nCaret = nStart;
    doc.m_nAnchor = nStop;
    doc.ApplyColumns(COLUMNS_SELECTION, pLayout);
    doc.m_nAnchor = -1;
  };
  long nMeasures = 0;
  long nPlaced = 0;
  for (auto _ : state) {
    for (const bool bTwo : {true, false}) {
      if (bTwo != bTimeTwo) state.PauseTiming();
      const long nBefore = g_nLayoutMeasureCalls;
      const long nPlacedBefore = g_nLayoutLinesPlaced;
      apply(bTwo ? &two : nullptr);
      if (bTwo == bTimeTwo) nMeasures += g_nLayoutMeasureCalls - nBefore;
      if (bTwo == bTimeTwo) nPlaced += g_nLayoutLinesPlaced - nPlacedBefore;
      if (bTwo != bTimeTwo) state.ResumeTiming();
    }
  }
  state.counters["measures/command"] =
      benchmark::Counter(static_cast<double>(nMeasures) / static_cast<double>(state.iterations()));
  state.counters["lines/command"] =
      benchmark::Counter(static_cast<double>(nPlaced) / static_cast<double>(state.iterations()));
  state.counters["pages"] = doc.GetPageCount();
}
void BM_ApplyColumns(benchmark::State& state) { RunColumnCommands(state, true); }
void BM_RemoveColumns(benchmark::State& state) { RunColumnCommands(state, false); }
void BM_ApplyColumnsAtStart(benchmark::State& state) { RunColumnCommands(state, true, true); }
void BM_ApplyColumnsAbovePageBreak(benchmark::State& state) { RunColumnCommands(state, true, false, true); }
void BM_RemoveColumnsAbovePageBreak(benchmark::State& state) { RunColumnCommands(state, false, false, true); }

}  // namespace

int main(int argc, char** argv) {
  // Leading plain numbers are page counts; the rest goes to the benchmark library.
  std::vector<int> pages;
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    char* pEnd = nullptr;
    const long n = std::strtol(argv[i], &pEnd, 10);
    if (pEnd != argv[i] && *pEnd == '\0' && n > 0) {
      pages.push_back(static_cast<int>(n));
    } else {
      args.push_back(argv[i]);
    }
  }
  if (pages.empty()) {
    pages.push_back(30);
    for (int n = 250; n <= 3000; n += 250) pages.push_back(n);
    pages.push_back(10000);
  }
  for (int n : pages) {
    benchmark::RegisterBenchmark("BM_FullLayout", BM_FullLayout)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RelayoutAfterKeystroke", BM_RelayoutAfterKeystroke)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TypeAndRelayout", BM_TypeAndRelayout)->Arg(n)->Unit(benchmark::kMicrosecond);
    // The second argument: 1 with the wrapped objects, 0 without them.
    for (int nWrapped : {0, 1}) {
      benchmark::RegisterBenchmark("BM_ApplyColumns", BM_ApplyColumns)
          ->Args({n, nWrapped})
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("BM_RemoveColumns", BM_RemoveColumns)
          ->Args({n, nWrapped})
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("BM_ApplyColumnsAtStart", BM_ApplyColumnsAtStart)
          ->Args({n, nWrapped})
          ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_ApplyColumnsAbovePageBreak", BM_ApplyColumnsAbovePageBreak)
        ->Args({n, 0})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RemoveColumnsAbovePageBreak", BM_RemoveColumnsAbovePageBreak)
        ->Args({n, 0})
        ->Unit(benchmark::kMicrosecond);
  }
  int nArgs = static_cast<int>(args.size());
  benchmark::Initialize(&nArgs, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
