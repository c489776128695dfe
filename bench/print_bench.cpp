// Printing the layout benchmark's generated 300-page document (mixed Chinese and Latin text,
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
  std::unique_ptr<CPelmora> pEngine = MakeEngineDocument(300);
  char tmpl[] = "/tmp/print_bench_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string path = dir + "/bench.pdf";
  for (auto _ : state) {
    if (!PrintAll(pEngine.get(), path, static_cast<int>(state.range(0)))) state.SkipWithError("printing failed");
  }
  struct stat st {};
  stat(path.c_str(), &st);
  state.counters["pages"] = pEngine->GetPageCount();
  state.counters["MB"] = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
  if (const char* keep = std::getenv("PRINT_BENCH_KEEP")) rename(path.c_str(), keep);
  unlink(path.c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_PrintDocumentToPdf)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
