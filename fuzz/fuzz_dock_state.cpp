// Feeds arbitrary bytes to the reading of the docking layout. The first byte chooses what reads
// them: the dock manager's archive "DockingCBAndSliders" (tabbed bars, docking records, floating
// frames, auto-hide records, hidden tabbed documents), applied to a frame with docked and
// floating bars and three panes when it was read whole; or a floating mini frame's own record,
// bare (the frame's fields) or as an object record with its class (which must name the mini
// frame class or one derived from it, such as the frame of several panes with its tree of
// panes, sliders and tabbed bars); or the record of a container tree of panes alone, read into
// a manager of the frame and laid out at two sizes. Damage must be refused by the archive's read-error path
// or give frames whose rectangles are in order and no larger than the virtual screen; frames
// read back that find no bar go. Never a crash, a hang or a leak.
// Seeds: the multi-pane frame tests write a layout and a frame record, the auto-hide tests a
// layout with auto-hidden panes, to
// <build>/test-output/fuzz_dock_state_seeds/; copy them into the corpus folder
// (build/fuzz/corpus/fuzz_dock_state/) before a run.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

// A library frame with a dock manager, the owner of the frames read back.
class DockSite : public CKitMDIFrameWnd {
 public:
  CKitDockManager dockManager;
  CKitDockManager* GetDockManager() override { return &dockManager; }
  void PostNcDestroy() override {}
};

class Bar : public CKitControlBar {
 public:
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(120, 24); }
  void PostNcDestroy() override {}
};

class Pane : public CKitDockingControlBar {
 public:
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(90, 70); }
  void PostNcDestroy() override {}
};

DockSite* g_pSite = nullptr;

BOOL FrameInOrder(CWnd* pFrame) {
  CRect rect;
  pFrame->GetWindowRect(&rect);
  return rect.Width() >= 0 && rect.Height() >= 0 && rect.Width() <= ::GetSystemMetrics(SM_CXVIRTUALSCREEN) &&
         rect.Height() <= ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

// The whole archive, read into a frame of its own and applied.
void ReadDockState(const uint8_t* data, size_t size) {
  auto* pSite = new DockSite;
  if (!pSite->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) abort();
  CKitDockManager& manager = pSite->dockManager;
  manager.Create(pSite);
  if (!manager.EnableDocking(CBRS_ALIGN_ANY)) abort();
  // The edge bars of auto-hidden panes.
  for (DWORD dwSide : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
    if (!manager.AddDockBar(dwSide, RUNTIME_CLASS(CKitAutoHideDockBar))) abort();
  std::vector<std::unique_ptr<CKitControlBar>> bars;
  for (UINT nID = 0xE901; nID <= 0xE904; ++nID) {
    auto pBar = std::make_unique<Bar>();
    if (!pBar->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 24), pSite, nID,
                        KIT_CBRS_FLOAT)) {
      abort();
    }
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    manager.DockControlBar(pBar.get(), KIT_IDW_DOCKBAR_TOP);
    pBar->SetRestoredFromRegistry(nID % 2);
    bars.push_back(std::move(pBar));
  }
  bars[3]->FloatControlBar(CRect(300, 300, 420, 324), KIT_DM_UNKNOWN, true);
  for (UINT nID = 0xE950; nID <= 0xE953; ++nID) {
    auto pPane = std::make_unique<Pane>();
    if (!pPane->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 70), pSite, nID,
                         KIT_CBRS_FLOAT | KIT_CBRS_CLOSE | KIT_CBRS_AUTOHIDE)) {
      abort();
    }
    manager.AddControlBar(pPane.get());
    bars.push_back(std::move(pPane));
  }

  if (manager.ReadStateArchive(data, (UINT)size)) {
    for (POSITION pos = manager.GetLoadedMiniFrames().GetHeadPosition(); pos;) {
      if (!FrameInOrder(static_cast<CWnd*>(manager.GetLoadedMiniFrames().GetNext(pos)))) abort();
    }
  } else if (!manager.IsLayoutInvalid() || !manager.GetLoadedBars().IsEmpty() ||
             !manager.GetLoadedMiniFrames().IsEmpty()) {
    abort();
  }
  manager.SetDockState();
  HeadlessRunUntilIdle();
  pSite->DestroyWindow();
  HeadlessRunUntilIdle();
  delete pSite;
}

// A mini frame's own record, bare or as an object.
void ReadMiniFrameRecord(bool bObject, const uint8_t* data, size_t size) {
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  CKitMiniFrameWnd::m_pWndRecentParent = g_pSite;
  CKitMiniFrameWnd* pFrame = nullptr;
  {
    CArchive ar(&file, CArchive::load);
    if (bObject) {
      try {
        ar >> pFrame;
      } catch (CException* e) {
        e->Delete();
        pFrame = nullptr;
      }
    } else {
      pFrame = new CKitMiniFrameWnd;
      try {
        pFrame->Serialize(ar);
      } catch (CException* e) {
        e->Delete();
        if (pFrame->GetSafeHwnd()) pFrame->DestroyWindow();
        else delete pFrame;
        pFrame = nullptr;
      }
    }
  }
  CKitMiniFrameWnd::m_pWndRecentParent = nullptr;
  if (pFrame && pFrame->GetSafeHwnd()) {
    if (!FrameInOrder(pFrame)) abort();
    HWND hFrame = pFrame->GetSafeHwnd();
    pFrame->ReattachRecentBar(&g_pSite->dockManager);
    // A frame of several panes goes by its posted empty check.
    HeadlessRunUntilIdle();
    if (::IsWindow(hFrame)) abort();
  } else if (pFrame) {
    delete pFrame;
  }
  HeadlessRunUntilIdle();
  if (!g_pSite->dockManager.GetMiniFrames().IsEmpty()) abort();
}

// A container tree with its pane list, read into a manager of a window of the frame, whose panes
// it names; the window goes with everything the record made in it.
void ReadContainerTree(const uint8_t* data, size_t size) {
  CWnd host;
  if (!host.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), g_pSite, 0))
    abort();
  std::vector<std::unique_ptr<Pane>> panes;
  for (UINT nID = 0xE950; nID <= 0xE953; ++nID) {
    auto pPane = std::make_unique<Pane>();
    if (!pPane->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 70), &host, nID,
                         KIT_CBRS_FLOAT | KIT_CBRS_CLOSE)) {
      abort();
    }
    g_pSite->dockManager.AddControlBar(pPane.get());
    panes.push_back(std::move(pPane));
  }
  {
    CKitBarContainerManager manager;
    manager.Create(&host, &g_pSite->dockManager);
    CMemFile file(const_cast<BYTE*>(data), (UINT)size);
    bool bRead = true;
    {
      CArchive ar(&file, CArchive::load);
      try {
        manager.Serialize(ar);
      } catch (CException* e) {
        e->Delete();
        bRead = false;
      }
    }
    if (bRead) {
      // Laid out, the panes stay inside the rectangle; the tree is written again.
      for (const CRect& rect : {CRect(0, 0, 600, 400), CRect(0, 0, 150, 90)}) {
        manager.ResizeBarContainers(rect);
        for (POSITION pos = manager.GetBars().GetHeadPosition(); pos != nullptr;) {
          auto* pBar = static_cast<CWnd*>(manager.GetBars().GetNext(pos));
          if (!(pBar->GetStyle() & WS_VISIBLE)) continue;
          CRect rectBar;
          pBar->GetWindowRect(&rectBar);
          host.ScreenToClient(&rectBar);
          if (rectBar.Width() < 0 || rectBar.Height() < 0 || rectBar.Width() > 600 || rectBar.Height() > 400) abort();
        }
      }
      CMemFile out;
      CArchive ar(&out, CArchive::store);
      manager.Serialize(ar);
      ar.Close();
    }
    manager.RemoveAll();
  }
  for (auto& pPane : panes) g_pSite->dockManager.RemoveControlBar(pPane.get());
  host.DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  // A workspace of the current version: the archive's hidden tabbed documents are read.
  static CKitWorkspace workspace;
  workspace.LoadState("Software\\TaverixFuzz\\");
  g_pSite = new DockSite;
  if (!g_pSite->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) abort();
  g_pSite->dockManager.Create(g_pSite);
  atexit([] {
    g_pSite->DestroyWindow();
    delete g_pSite;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 4) {
    case 0:
      ReadDockState(data + 1, size - 1);
      break;
    case 3: ReadContainerTree(data + 1, size - 1); break;
    default: ReadMiniFrameRecord(data[0] % 4 == 2, data + 1, size - 1); break;
  }
  return 0;
}
