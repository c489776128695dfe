// One toolbar paint's worth of image drawing: forty 16 x 15 images of one strip drawn in one
// pass into a 32-bit surface, in mixed states (normal, disabled, faded inactive, shadowed), as
// a toolbar draws its buttons. A 24-bit strip drawn with its gray background (faded copies made
// for every depth) and the same strip with the gray as its transparent colour.
#include <benchmark/benchmark.h>

#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"

namespace {

constexpr int kImages = 40;

// A strip of forty images: a framed square of a colour of its own on the classic gray.
void MakeStrip(CKitToolBarImages& strip, BOOL bTransparent) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 16 * kImages;
  bmi.bmiHeader.biHeight = 15;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  CBitmap bmp;
  bmp.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 16 * kImages, 15, RGB(192, 192, 192));
  for (int i = 0; i < kImages; ++i) {
    dc.FillSolidRect(i * 16 + 2, 2, 12, 11, RGB(0, 0, 0));
    dc.FillSolidRect(i * 16 + 3, 3, 10, 9, RGB(40 + i * 5, 200 - i * 4, 90 + i * 3));
  }
  dc.SelectObject(pOld);
  strip.AddImage((HBITMAP)bmp.GetSafeHandle(), TRUE);
  strip.SetFadeAllDepths(TRUE);
  if (bTransparent) strip.SetTransparentColor(RGB(192, 192, 192));
}

void DrawPass(benchmark::State& state, BOOL bTransparent) {
  HeadlessInit();
  CKitToolBarImages strip;
  MakeStrip(strip, bTransparent);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap surface;
  surface.CreateBitmap(kImages * 23, 22, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&surface);
  for (auto _ : state) {
    CKitDrawState ds;
    strip.PrepareDrawImages(ds, CSize(0, 0), TRUE);
    for (int i = 0; i < kImages; ++i) {
      const int kind = i % 4;
      strip.DrawImage(&dc, i * 23 + 3, 3, i, FALSE, kind == 1, FALSE, kind == 3, kind == 2);
    }
    strip.EndDrawImages(ds);
    benchmark::ClobberMemory();
  }
  dc.SelectObject(pOld);
  state.SetItemsProcessed(state.iterations() * kImages);
}

void BM_ToolbarPassGrayBackground(benchmark::State& state) { DrawPass(state, FALSE); }
void BM_ToolbarPassTransparent(benchmark::State& state) { DrawPass(state, TRUE); }

}  // namespace

BENCHMARK(BM_ToolbarPassGrayBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolbarPassTransparent)->Unit(benchmark::kMicrosecond);
