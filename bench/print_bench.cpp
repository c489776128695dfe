// Printing the layout benchmark's generated 300-page document (and its 3,000-page one) (mixed Chinese and Latin text,
// numbered paragraphs, two-column sections, wrapped objects) through the engine's own print
// path to the PDF printer at 300 dpi, as the view's print command does: the whole job from
// StartDoc to the finished file, with the size of the PDF.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/pdfprint.h"
#include "tests/engine/generated_engine_doc.h"

using namespace enginedoc;
using pdfprint::PrintAll;

namespace {

void BM_PrintDocumentToPdf(benchmark::State& state) {
  std::unique_ptr<CPelmora> pEngine = MakeEngineDocument(static_cast<int>(state.range(1)));
  char tmpl[] = "/tmp/print_bench_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string path = dir + "/bench.pdf";
  for (auto _ : state) {
    if (!PrintAll(pEngine.get(), path, static_cast<int>(state.range(0)))) state.SkipWithError("printing failed");
  }
  struct stat st {};
  stat(path.c_str(), &st);
  state.counters["pages"] = pEngine->GetPageCount();
  // The job's time a page, in milliseconds.
  state.counters["ms/page"] =
      benchmark::Counter(pEngine->GetPageCount() * 1e-3 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["MB"] = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
  if (const char* keep = std::getenv("PRINT_BENCH_KEEP")) rename(path.c_str(), keep);
  unlink(path.c_str());
  rmdir(dir.c_str());
}
// Arguments: the resolution, and the document's length in the layout benchmark's pages (the
// second shows whether a page's cost grows with the document).
BENCHMARK(BM_PrintDocumentToPdf)->Args({300, 300})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintDocumentToPdf)->Args({300, 3000})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
