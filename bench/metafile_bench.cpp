// Drawing a small enhanced metafile at its natural size (100 x 80 pixels): a path of thirty
// Bezier curves, stroked and filled, once with its curves inside the picture and once with
// control points a million units beyond it (about a kilobyte of metafile either way). Filling
// a path costs its edges and the rows it covers on the device, and curves are flattened to a
// bounded number of segments, so both draw in milliseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "tests/support/platform/gdi/bezier_path_metafile.h"

namespace {

void DrawAtNaturalSize(benchmark::State& state, LONG reach) {
  HDC ref = CreateCompatibleDC(nullptr);
  const std::vector<BYTE> emf = testsupport::BezierPathMetafile(ref, reach);
  DeleteDC(ref);
  DecodedImage img;
  for (auto _ : state) {
    if (RenderMetafileToImage(emf.data(), emf.size(), 100, 80, img) != ImageStatus::Ok) {
      state.SkipWithError("the metafile did not draw");
      return;
    }
  }
  state.counters["bytes"] = double(emf.size());
}

void BM_BezierPathInside(benchmark::State& state) { DrawAtNaturalSize(state, 40); }
void BM_BezierPathReachingAMillionOut(benchmark::State& state) { DrawAtNaturalSize(state, 1000000); }

}  // namespace

BENCHMARK(BM_BezierPathInside)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BezierPathReachingAMillionOut)->Unit(benchmark::kMillisecond);
