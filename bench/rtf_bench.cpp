// RTF export and import on the generated 300-page document of the layout benchmark (mixed
// Chinese and Latin text, numbered paragraphs, two-column sections, wrapped objects), moved
// into a document engine: the body written by the areas' writers, the whole file imported
// into a new document (read, put into the area, laid out), and that document's full layout
// for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/rtf/rtfimport.h"
#include "engine/tolvex.h"
#include "platform/core/msgbox.h"
#include "tests/engine/generated_engine_doc.h"
#include "tests/support/engine/rtf_testdoc.h"

class CPelmora;

using namespace enginedoc;

namespace {

struct Fixture {
  std::unique_ptr<CPelmora> doc;
  std::string rtf;
  Fixture() {
    doc = MakeEngineDocument(300);
    rtf = enginetest::DocumentRtf(*doc);
    AfxSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_ExportRtf(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    CString strBody;
    CDWordArray colors;
    f.doc->WriteRtf(strBody, nullptr, colors);
    benchmark::DoNotOptimize(strBody.GetLength());
  }
  state.counters["bytes"] = (double)f.rtf.size();
  state.counters["pages"] = f.doc->GetPageCount();
}
BENCHMARK(BM_ExportRtf)->Unit(benchmark::kMillisecond);

void BM_ImportRtf(benchmark::State& state) {
  Fixture& f = Shared();
  int nPages = 0;
  for (auto _ : state) {
    CTolvex engine;
    engine.InitNewDocument();
    engine.ClearText();
    if (!ImportRtf(engine, f.rtf.c_str())) state.SkipWithError("import failed");
    nPages = engine.GetPageCount();
  }
  state.counters["pages"] = nPages;
}
BENCHMARK(BM_ImportRtf)->Unit(benchmark::kMillisecond);

void BM_FullLayoutOfTheDocument(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(f.doc->LayoutLines(-1000000, 0));
}
BENCHMARK(BM_FullLayoutOfTheDocument)->Unit(benchmark::kMillisecond);

}  // namespace
