// Painting a screen of Chinese text into a memory DC as the document engine paints its back
// buffer: 49 lines of 40 characters in a Song face at 10.5 pt (14 pixels at 96 DPI), one
// character per TextOut call on whole device pixels, baseline-aligned, transparent background.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/glyphcache.h"
#include "platform/gdi/text.h"

namespace {

constexpr int kW = 800, kH = 1100, kLines = 49, kPerLine = 40;

struct Screen {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ oldBmp = nullptr, oldFont = nullptr;
  HFONT font = nullptr;
  Screen() {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    oldBmp = SelectObject(dc, bmp);
    LOGFONTA lf{};
    lf.lfHeight = -14;  // 10.5 pt at 96 DPI
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    std::string face = "宋体";  // GBK bytes at run time
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    font = CreateFontIndirectA(&lf);
    oldFont = SelectObject(dc, font);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  ~Screen() {
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    DeleteObject(font);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

// A paragraph of common GBK characters, repeated to fill the lines.
const char kText[] =
    "教师排版系统的文档引擎逐字绘制中文正文每个字符调用一次输出函数数学公式化学方程式物理实验习题与答案"
    "几何作图语文阅读第一章绪论本节介绍函数的概念与性质以及它们在实际问题中的应用请同学们认真完成练习";

// mode 0: glyph cache on (warm after the first screen); 1: cache emptied before every screen
// (first paint); 2: cache off (every glyph filled with cairo).
void PaintScreens(benchmark::State& state, int mode) {
  Screen s;
  const int nChars = (int)(sizeof kText - 1) / 2;
  RECT all{0, 0, kW, kH};
  HBRUSH white = (HBRUSH)GetStockObject(WHITE_BRUSH);
  gdi::glyphcache::SetEnabled(mode != 2);
  for (auto _ : state) {
    if (mode == 1) gdi::glyphcache::Clear();
    FillRect(s.dc, &all, white);
    int k = 0;
    for (int line = 0; line < kLines; ++line) {
      int y = 20 + line * 22;
      for (int i = 0; i < kPerLine; ++i, ++k) {
        const char* ch = kText + 2 * (k % nChars);
        TextOutA(s.dc, 10 + i * 14, y, ch, 2);
      }
    }
    benchmark::ClobberMemory();
  }
  gdi::glyphcache::SetEnabled(true);
  // Microseconds per glyph (the time of clearing the screen included).
  state.counters["us_per_glyph"] = benchmark::Counter((double)kLines * kPerLine * state.iterations() / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScreenOfChinese(benchmark::State& state) { PaintScreens(state, 0); }
void BM_ScreenOfChinese_FirstPaint(benchmark::State& state) { PaintScreens(state, 1); }
void BM_ScreenOfChinese_CacheOff(benchmark::State& state) { PaintScreens(state, 2); }
BENCHMARK(BM_ScreenOfChinese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenOfChinese_FirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenOfChinese_CacheOff)->Unit(benchmark::kMillisecond);

}  // namespace
