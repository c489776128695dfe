// Painting a screen of the document engine: a 900 x 760 window full of justified Chinese
// text with some Latin words (about 40 lines on the first page), painted through the
// engine's back buffer with rulers, page and text, as the view's WM_PAINT does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/pelmorawnd.h"
#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "platform/app/wnd.h"
#include "platform/gdi/glyphcache.h"
#include "platform/win/headless.h"

namespace {

CFontDescr* Font(const char* pszFace, BYTE nCharSet, WORD nSize) {
  auto* p = new CFontDescr;
  std::memset(p->m_lf.lfFaceName, 0, sizeof(p->m_lf.lfFaceName));
  std::strncpy(p->m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  p->m_lf.lfCharSet = nCharSet;
  p->m_lf.lfWeight = 400;
  p->m_nSize = nSize;
  return p;
}

void BM_PaintScreen(benchmark::State& state) {
  gdi::glyphcache::SetEnabled(state.range(0) != 0);
  HeadlessInit();
  CPelmoraWnd view;
  view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 900, 760, nullptr, nullptr);
  CTolvex engine(&view, 0, 0, 900, 760);
  view.SetEngine(&engine);
  engine.GetStyles().Fonts().Add(Font("宋体", 134, 210));
  auto* pPara = new CParaDescr;
  pPara->m_nAlign = 3;
  pPara->m_nLineSpacing = 150;
  engine.GetStyles().Paras().Add(pPara);
  engine.InitAfterInsert(nullptr);
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += "这是一段用来测量绘制速度的中文正文，其中夹有 English words 和数字 2026，一直写到行末为止。\r";
  engine.SetCurrentArea(&engine);
  for (char c : text) engine.OnChar(static_cast<BYTE>(c));
  engine.GetUndo().Clear();
  engine.RecalcLayout();
  state.counters["lines"] = engine.GetLineCount();
  for (auto _ : state) {
    view.Invalidate(FALSE);
    view.UpdateWindow();
  }
  view.SetEngine(nullptr);
  view.DestroyWindow();
  gdi::glyphcache::SetEnabled(true);
}
// Argument 1: with the glyph cache (as the programs run); 0: every glyph rasterised anew.
BENCHMARK(BM_PaintScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
