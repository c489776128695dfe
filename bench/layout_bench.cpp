// The layout engine on a generated 300-page document (mixed Chinese and Latin text, numbered
// paragraphs, two-column sections, wrapped objects): a full layout, and the relayout after
// one typed character in the middle of the document, at two document lengths to show that
// the keystroke cost does not grow with the document.
#include <benchmark/benchmark.h>

#include "tests/model/layout_testdoc.h"

using namespace layout_testing;

namespace {

void BM_FullLayout(benchmark::State& state) {
  CTestDoc doc;
  BuildGeneratedDocument(doc, static_cast<int>(state.range(0)), 1);
  for (auto _ : state) benchmark::DoNotOptimize(doc.LayoutLines(-1000000, 0));
  state.counters["pages"] = doc.GetPageCount();
  state.counters["lines"] = doc.GetLineCount();
}
BENCHMARK(BM_FullLayout)->Arg(300)->Unit(benchmark::kMillisecond);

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
  CTestDoc doc;
  BuildGeneratedDocument(doc, static_cast<int>(state.range(0)), 1);
  const int nPos = FindTypingPosition(doc);
  long nMeasures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    doc.m_strText.Insert(nPos, CString("x", 1));
    doc.m_arrAttr.InsertAt(nPos, static_cast<WORD>(FONT_TIMES));
    const int nLine = doc.LineFromPosition(nPos);
    doc.ShiftPositions(1, nPos);
    const long nBefore = g_nLayoutMeasureCalls;
    state.ResumeTiming();
    doc.LayoutLines(nLine, 0);
    state.PauseTiming();
    nMeasures += g_nLayoutMeasureCalls - nBefore;
    // The document goes back to what it was, so that every keystroke meets the same text.
    doc.Erase(nPos, 1);
    state.ResumeTiming();
  }
  state.counters["measures/keystroke"] =
      benchmark::Counter(static_cast<double>(nMeasures) / static_cast<double>(state.iterations()));
  state.counters["pages"] = doc.GetPageCount();
}
BENCHMARK(BM_RelayoutAfterKeystroke)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// The whole keystroke as the test document types: the text insertion (which moves the bytes,
// attribute words, line ends and paragraph runs behind the position) and the relayout.
void BM_TypeAndRelayout(benchmark::State& state) {
  CTestDoc doc;
  BuildGeneratedDocument(doc, static_cast<int>(state.range(0)), 1);
  const int nPos = FindTypingPosition(doc);
  for (auto _ : state) {
    doc.Type(nPos, "x", FONT_TIMES);
    state.PauseTiming();
    doc.Erase(nPos, 1);
    state.ResumeTiming();
  }
  state.counters["pages"] = doc.GetPageCount();
}
BENCHMARK(BM_TypeAndRelayout)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
