// Drawing a small enhanced metafile at its natural size (100 x 80 pixels): a path of thirty
// Bezier curves, stroked and filled, once with its curves inside the picture and once with
// control points a million units beyond it (about a kilobyte of metafile either way). Filling
// a path costs its edges and the rows it covers on the device, and curves are flattened to a
// bounded number of segments, so both draw in milliseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"

namespace {

std::vector<BYTE> BezierPathMetafile(LONG reach) {
  HDC ref = CreateCompatibleDC(nullptr);
  const double mx = GetDeviceCaps(ref, HORZSIZE) * 100.0 / GetDeviceCaps(ref, HORZRES);
  const double my = GetDeviceCaps(ref, VERTSIZE) * 100.0 / GetDeviceCaps(ref, VERTRES);
  const RECT frame{0, 0, LONG(100 * mx + 0.5), LONG(80 * my + 0.5)};
  HDC mdc = CreateEnhMetaFileA(ref, nullptr, &frame, nullptr);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 220));
  HGDIOBJ op = SelectObject(mdc, pen), ob = SelectObject(mdc, brush);
  BeginPath(mdc);
  MoveToEx(mdc, 50, 40, nullptr);
  std::vector<POINT> pts;
  for (int i = 0; i < 30; ++i) {
    const LONG far = i % 2 ? reach : -reach;
    pts.push_back({50 + far, 40 - far});
    pts.push_back({50 - far, 40 + far});
    pts.push_back({10 + 3 * i, 70 - 2 * i});
  }
  PolyBezierTo(mdc, pts.data(), DWORD(pts.size()));
  CloseFigure(mdc);
  EndPath(mdc);
  StrokeAndFillPath(mdc);
  SelectObject(mdc, op);
  SelectObject(mdc, ob);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
  GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
  DeleteEnhMetaFile(h);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteDC(ref);
  return bytes;
}

void DrawAtNaturalSize(benchmark::State& state, LONG reach) {
  const std::vector<BYTE> emf = BezierPathMetafile(reach);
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
