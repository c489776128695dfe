// Feeds arbitrary bytes to a tasks pane as its stored "Settings" value: the docking pane's record,
// then the nine metrics, the active page, the page names and the caption. The first byte chooses
// the UI state's data version (none, or one before the metrics, before the caption, the one that
// carries neither, or the current one). A pane with three pages, set back to its first settings,
// reads each input (two panes are made once: making one per input is slow). Whatever
// was read, the pane keeps its three pages with one of them active and lays itself out; a record
// read whole and written again reads back to the same settings. Never a crash, a hang, a leak or
// an allocation sized from a stored count.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/fuzz_flags.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/outlook/kittaskspane.h"

namespace {

class DockSite : public CKitMDIFrameWnd {
 public:
  CKitDockManager dockManager;
  CKitDockManager* GetDockManager() override { return &dockManager; }
  void PostNcDestroy() override {}
};

class Workspace : public CKitWorkspace {
 public:
  void SetVersion(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

class Pane : public CKitTasksPane {
 public:
  void PostNcDestroy() override {}
};

DockSite* g_pSite = nullptr;

std::vector<BYTE> Store(CKitTasksPane& pane) {
  CMemFile file(256);
  {
    CArchive ar(&file, CArchive::store);
    pane.Serialize(ar);
    ar.Close();
  }
  const UINT nBytes = (UINT)file.GetLength();
  BYTE* pData = file.Detach();
  std::vector<BYTE> bytes(pData, pData + nBytes);
  free(pData);
  return bytes;
}

Pane* g_pPane = nullptr;
Pane* g_pAgain = nullptr;

Pane* NewPane(UINT nID) {
  auto* pPane = new Pane;
  if (!pPane->Create("Tasks", g_pSite, CSize(200, 300), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) abort();
  pPane->AddPage("Second");
  pPane->AddPage("Third");
  pPane->AddTask(pPane->AddGroup("Files"), "Open", -1, 100);
  return pPane;
}

// Back to the settings the pane was made with.
void Reset(Pane& pane) {
  for (int i = 0; i < CKitTasksLayout::MetricCount; ++i) pane.SetMetric((CKitTasksLayout::Metric)i, -1);
  const char* const names[] = {"Tasks", "Second", "Third"};
  for (int i = 0; i < 3; ++i) pane.GetPage(i)->m_strName = names[i];
  pane.SetActivePage(0);
  pane.SetCaption("Tasks");
}

void CheckPane(CKitTasksPane& pane) {
  if (pane.GetPageCount() != 3) abort();
  if (pane.GetActivePage() < 0 || pane.GetActivePage() >= 3) abort();
  pane.RecalcLayout(TRUE);
  if (pane.GetScrollPos() < 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzflags::AddDefaultFlag(argc, argv, "entropic", "0");
  HeadlessInit();
  g_pSite = new DockSite;
  if (!g_pSite->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) abort();
  g_pSite->dockManager.Create(g_pSite);
  g_pPane = NewPane(0xE970);
  g_pAgain = NewPane(0xE971);
  atexit([] {
    for (Pane* p : {g_pPane, g_pAgain}) {
      p->DestroyWindow();
      delete p;
    }
    g_pSite->DestroyWindow();
    delete g_pSite;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const int versions[][2] = {{6, 2}, {6, 21}, {6, 5}, {7, 0}, {9, 55}};
  const int nChoice = data[0] % 6;
  std::unique_ptr<Workspace> pWorkspace;
  if (nChoice < 5) {
    pWorkspace = std::make_unique<Workspace>();
    pWorkspace->SetVersion(versions[nChoice][0], versions[nChoice][1]);
  }
  Pane* pPane = g_pPane;
  Reset(*pPane);
  const BOOL bWhole = pPane->ReadSettings(data + 1, (UINT)(size - 1));
  CheckPane(*pPane);
  if (bWhole) {
    // What was read, written again, reads back the same.
    const std::vector<BYTE> bytes = Store(*pPane);
    Pane* pAgain = g_pAgain;
    Reset(*pAgain);
    if (!pAgain->ReadSettings(bytes.data(), (UINT)bytes.size())) abort();
    CheckPane(*pAgain);
    const BOOL bPages = nChoice == 5 || nChoice == 1 || nChoice == 2 || nChoice == 4;
    if (bPages) {
      for (int i = 0; i < CKitTasksLayout::MetricCount; ++i)
        if (pAgain->GetOwnMetrics().n[i] != pPane->GetOwnMetrics().n[i]) abort();
      if (pAgain->GetActivePage() != pPane->GetActivePage()) abort();
      for (int i = 0; i < 3; ++i)
        if (pAgain->GetPage(i)->m_strName != pPane->GetPage(i)->m_strName) abort();
    }
    if (bPages && nChoice != 1 && pAgain->GetCaption() != pPane->GetCaption()) abort();
  }
  HeadlessRunUntilIdle();
  return 0;
}
