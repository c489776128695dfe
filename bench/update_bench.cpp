// The editor's idle update: one pass that asks the document view for the state of every
// command the view maps (as the frame does for its menus and toolbars while idle), on the
// layout benchmark's 300-page document with the caret in its text and a word selected.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "editor/pelmoraprogdoc.h"
#include "editor/pelmoraprogview.h"
#include "engine/inserttables.h"
#include "tests/engine/generated_engine_doc.h"
#include "platform/app/afxmsg.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"

namespace {

// A command state that only remembers what it was told.
class CBenchCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  BOOL m_bEnabled = FALSE;
  int m_nCheck = 0;
};

struct Fixture {
  CPelmoraProgDoc* pDoc = nullptr;
  CPelmoraProgView* pView = nullptr;
  std::vector<UINT> ids;

  Fixture() {
    HeadlessInit();
    pDoc = new CPelmoraProgDoc;
    pView = new CPelmoraProgView;
    if (!pView->CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 900, 760, nullptr,
                         nullptr))
      abort();
    pDoc->AddView(pView);
    CPelmora* e = enginedoc::MakeEngineDocument(300).release();
    e->GetView().SetOwner(pView);
    e->GetView().SetClientRect(CRect(0, 0, 900, 760));
    e->RecalcLayout();
    // The caret in the middle of the text with a few bytes selected.
    e->m_nCaret = e->m_strText.GetLength() / 2;
    e->GetTyping().SetEditAnchor(e->m_nCaret + 8);
    pDoc->m_pEngine = e;

    // Every command the view maps; of the large ranges the commands that the palettes and the
    // drawing toolbar show.
    const CCmdTarget* pTarget = pView;
    for (const AFX_MSGMAP_ENTRY* p = pTarget->GetMessageMap()->lpEntries; p->nSig != AfxSig_end; ++p) {
      if (p->nMessage != WM_COMMAND || p->nCode != CN_COMMAND || p->nLastID - p->nID > 200) continue;
      for (UINT id = p->nID; id <= p->nLastID; ++id) ids.push_back(id);
    }
    for (const tagInsertCommandEntry& entry : g_PaletteObjectTable) ids.push_back(entry.nCommand);
    for (const tagInsertCommandEntry& entry : g_ConstructionTable) ids.push_back(entry.nCommand);
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_IdleUpdatePass(benchmark::State& state) {
  Fixture& f = Shared();
  int nEnabled = 0;
  for (auto _ : state) {
    nEnabled = 0;
    for (UINT id : f.ids) {
      CBenchCmdUI ui;
      ui.m_nID = id;
      ui.DoUpdate(f.pView, TRUE);
      nEnabled += ui.m_bEnabled ? 1 : 0;
    }
    benchmark::DoNotOptimize(nEnabled);
  }
  state.counters["commands"] = (double)f.ids.size();
  state.counters["enabled"] = nEnabled;
  state.counters["pages"] = f.pDoc->m_pEngine->GetPageCount();
}
BENCHMARK(BM_IdleUpdatePass)->Unit(benchmark::kMicrosecond);

}  // namespace
