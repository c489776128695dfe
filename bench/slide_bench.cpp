// The slide player's page change: an A4 page full of Chinese text with a few shapes, drawn at
// the zoom that fits a 1920 x 1080 screen into the document's back buffer and copied to the
// slide view, as a key, a click or the timer turns the page.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "model/descriptors.h"
#include "model/typetable.h"
#include "model/geometry.h"
#include "player/slidedialog.h"
#include "player/slidepelmora.h"
#include "player/slideview.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"

namespace {

CFontDescr* SongFont() {
  auto* p = new CFontDescr;
  std::memset(p->m_lf.lfFaceName, 0, sizeof(p->m_lf.lfFaceName));
  std::strncpy(p->m_lf.lfFaceName, "宋体", LF_FACESIZE - 1);
  p->m_lf.lfCharSet = 134;
  p->m_lf.lfWeight = 400;
  p->m_nSize = 210;
  return p;
}

void BM_SlidePageChange(benchmark::State& state) {
  HeadlessInit();
  HeadlessSetScreenSize(1920, 1080);
  CWnd screen;
  screen.CreateEx(0, AfxRegisterWndClass(0), "slides", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr);
  CSlideDialog dlg;
  CSlidePelmora& doc = *dlg.m_pDocument;
  doc.GetStyles().Fonts().Add(SongFont());
  doc.GetStyles().Paras().Add(new CParaDescr);
  doc.InitAfterInsert(nullptr);
  doc.SetCurrentArea(&doc);
  // Two pages of text.
  std::string text;
  for (int i = 0; i < 90; ++i) text += "这是一段用来测量翻页速度的中文正文，其中夹有 English words 和数字 2026。\r";
  for (char c : text) doc.OnChar(static_cast<BYTE>(c));
  doc.GetUndo().Clear();
  // Rectangles and ellipses in front of the text on both pages.
  for (int i = 0; i < 12; ++i) {
    auto* p = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(i % 2 == 0 ? 100 : 122));
    if (p == nullptr) continue;
    p->m_pParent = &doc;
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    doc.AddFloatingObject(p);
    doc.AnchorObjectAt(2000 + (i % 4) * 3500, 5000 + (i / 4) * 20000, p);
    p->MakeAbsolutePoints();
  }
  CSlideView& view = dlg.m_wndView;
  view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &screen, 108);
  view.m_pDocument = &doc;
  doc.GetView().SetOwner(&view);
  doc.GetView().SetClientRect(CRect(0, 0, 1920, 1080));
  doc.SetZoom(dlg.FitZoom(1920, 1080));
  doc.FitPageToWindow();
  state.counters["pages"] = doc.GetPageCount();
  int nPage = 0;
  for (auto _ : state) {
    nPage = nPage == 0 ? 1 : 0;
    view.ShowPage(nPage);
  }
  view.m_pDocument = nullptr;
  view.DestroyWindow();
  screen.DestroyWindow();
}
BENCHMARK(BM_SlidePageChange)->Unit(benchmark::kMillisecond);

}  // namespace
