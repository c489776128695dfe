// Feeds arbitrary bytes to a floating mini frame as its record in the docking layout: the first
// byte chooses whether the record is read bare (the frame's own fields) or as an object record
// with its class (which must name the mini frame class or one derived from it). Damage must be
// refused by an archive exception or give a frame whose rectangle is in order and no larger than
// the virtual screen; a frame read back finds no bar to take and goes. Never a crash, a hang or
// a leak.
#include <cstdint>
#include <cstdlib>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "uilib/frames/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitminiframewnd.h"

namespace {

// A library frame with a dock manager, the owner of the frames read back.
class DockSite : public CKitMDIFrameWnd {
 public:
  CKitDockManager dockManager;
  CKitDockManager* GetDockManager() override { return &dockManager; }
  void PostNcDestroy() override {}
};

DockSite* g_pSite = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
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
  const bool bObject = (data[0] & 1) != 0;
  CMemFile file(const_cast<BYTE*>(data + 1), (UINT)(size - 1));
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
    CRect rect;
    pFrame->GetWindowRect(&rect);
    if (rect.Width() < 0 || rect.Height() < 0) abort();
    if (rect.Width() > ::GetSystemMetrics(SM_CXVIRTUALSCREEN) || rect.Height() > ::GetSystemMetrics(SM_CYVIRTUALSCREEN))
      abort();
    HWND hFrame = pFrame->GetSafeHwnd();
    pFrame->ReattachRecentBar(&g_pSite->dockManager);
    if (::IsWindow(hFrame)) abort();
  } else if (pFrame) {
    delete pFrame;
  }
  HeadlessRunUntilIdle();
  if (!g_pSite->dockManager.GetMiniFrames().IsEmpty()) abort();
  return 0;
}
