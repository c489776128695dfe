// The editor's main frame: a headless start of the program up to the first painted document
// (application set-up, the frame with its ten toolbars and 39 palette toolbars, the layout
// restored from the store the previous start saved, a new document laid out and painted), and
// one idle update of every toolbar while the drawing toolbar shows a construction tail for a
// selected object.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "editor/drawingtoolbar.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogapp.h"
#include "editor/pelmoraprogview.h"
#include "engine/pelmora.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "objects/shapes/rect.h"
#include "platform/app/afxmsg.h"
#include "platform/win/headless.h"

namespace {

char g_program[] = "taverix";
char* g_argv[] = {g_program, nullptr};

CPelmoraProgApp* Start() {
  auto* pApp = new CPelmoraProgApp;
  AfxWinInit(1, g_argv);
  if (!pApp->InitInstance()) abort();
  HeadlessRunUntilIdle();
  return pApp;
}

void Stop(CPelmoraProgApp* pApp) {
  if (pApp->m_pMainWnd != nullptr) {
    for (POSITION pos = pApp->m_pDocTemplate->GetFirstDocPosition(); pos != nullptr;)
      pApp->m_pDocTemplate->GetNextDoc(pos)->SetModifiedFlag(FALSE);
    pApp->m_pMainWnd->DestroyWindow();
  }
  pApp->m_pMainWnd = nullptr;
  HeadlessRunUntilIdle();
  pApp->ExitInstance();
  HeadlessClearQueue();
  while (pApp->OnIdle(1)) {
  }
  delete pApp;
}

void BM_StartToFirstPaintedDocument(benchmark::State& state) {
  Stop(Start());  // the first start saves the layout the timed starts restore
  for (auto _ : state) {
    CPelmoraProgApp* pApp = Start();
    state.PauseTiming();
    Stop(pApp);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstPaintedDocument)->Unit(benchmark::kMillisecond);

void BM_IdleUpdateOfAllToolbarsWithAConstructionTail(benchmark::State& state) {
  CPelmoraProgApp* pApp = Start();
  auto* pFrame = static_cast<CMainFrame*>(pApp->m_pMainWnd);
  auto* pView = static_cast<CPelmoraProgView*>(pFrame->MDIGetActive()->GetActiveView());
  // A rectangle: the congruent and the similar polygon join the toolbar.
  CDrawObject_Basic_Rect selected;
  pView->GetEngine()->GetSelection().SetSelectedObject(&selected);
  UpdateDrawingToolBar();
  for (auto _ : state) pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  state.counters["drawing toolbar buttons"] = pFrame->GetToolBar(TOOLBAR_DRAWING)->GetCount();
  pView->GetEngine()->GetSelection().SetSelectedObject(nullptr);
  UpdateDrawingToolBar();
  Stop(pApp);
}
BENCHMARK(BM_IdleUpdateOfAllToolbarsWithAConstructionTail)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // A store of its own: the user's layout is neither read nor changed.
  char folder[] = "/tmp/editor_frame_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  setenv("XDG_CONFIG_HOME", folder, 1);
  setenv("TAVERIX_BACKEND", "headless", 1);
  HeadlessInit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::system((std::string("rm -rf '") + folder + "'").c_str());
  return 0;
}
