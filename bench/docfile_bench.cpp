// Document files on the generated 300-page document of the layout benchmark (mixed Chinese
// and Latin text, numbered paragraphs, two-column sections, wrapped objects), moved into a
// document engine: opening the saved file, and saving (the whole write through a flushed
// temporary file renamed over the target, and the serialisation into memory alone).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "model/geometry.h"
#include "model/typetable.h"
#include "platform/core/file.h"
#include "tests/engine/generated_engine_doc.h"

class CPelmora;

using namespace enginedoc;

namespace {

struct Fixture {
  std::unique_ptr<CPelmora> doc;
  std::string dir;
  std::string path;
  Fixture() {
    doc = MakeEngineDocument(300);
    char tmpl[] = "/tmp/docfile_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/bench.svf";
    if (!SaveDocumentFile(*doc, path.c_str())) abort();
    // The document must come back as it was written.
    CTolvex again;
    CString strError;
    if (!OpenDocumentFile(again, path.c_str(), strError)) abort();
    CMemFile a, b;
    WriteDocument(*doc, &a);
    WriteDocument(again, &b);
    if (a.GetLength() != b.GetLength() || memcmp(a.GetData(), b.GetData(), (size_t)a.GetLength()) != 0) abort();
  }
  ~Fixture() {
    std::remove(path.c_str());
    rmdir(dir.c_str());
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_OpenDocument(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    CTolvex engine;
    CString strError;
    if (!OpenDocumentFile(engine, f.path.c_str(), strError)) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(engine.GetLineCount());
  }
  state.counters["pages"] = f.doc->GetPageCount();
  state.counters["bytes"] = (double)(f.doc->m_strText.GetLength());
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state)
    if (!SaveDocumentFile(*f.doc, f.path.c_str())) state.SkipWithError("save failed");
  state.counters["pages"] = f.doc->GetPageCount();
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_WriteDocumentToMemory(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    CMemFile stream(64 * 1024);
    WriteDocument(*f.doc, &stream);
    benchmark::DoNotOptimize(stream.GetLength());
  }
}
BENCHMARK(BM_WriteDocumentToMemory)->Unit(benchmark::kMillisecond);

}  // namespace
