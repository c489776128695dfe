// Feeds arbitrary bytes to a tab window as its tab set in the docking layout. Damage must end
// as an archive exception that leaves nothing to apply; a set read in full is applied to a
// tab window of three tabs (made once, put back before each input), which must keep its tabs
// and end with a valid active tab (or none when no tab is visible). The host stays hidden so
// that nothing is painted. Never a crash, a hang, a leak or an allocation sized from the
// stored count.
#include <cstdint>
#include <cstdlib>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kittabwnd.h"

namespace {

CWnd* g_pHost = nullptr;
CKitTabWnd* g_pTabs = nullptr;
CWnd g_pages[3];

// Back to three visible tabs in their first order, the first one active.
void Reset(CKitTabWnd& tabs) {
  for (int i = 0; i < 3; i++) {
    const int iTab = tabs.GetTabFromHwnd(g_pages[i].GetSafeHwnd());
    if (iTab != i) tabs.SwapTabs(iTab, i);
  }
  for (int i = 0; i < 3; i++) {
    tabs.ShowTab(i, TRUE, FALSE);
    tabs.SetTabLabel(i, "Tab");
    tabs.SetTabBkColor(i);
    tabs.SetTabTextColor(i);
  }
  tabs.SetActiveTab(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  g_pHost = new CWnd;
  if (!g_pHost->CreateEx(0, AfxRegisterWndClass(0), "Host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr)) abort();
  g_pTabs = new CKitTabWnd;
  if (!g_pTabs->Create(CKitTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 400, 300), g_pHost, 1, CKitBaseTabWnd::LOCATION_TOP))
    abort();
  for (int i = 0; i < 3; i++) {
    g_pages[i].Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), g_pTabs, 200 + i);
    g_pTabs->AddTab(&g_pages[i], "Tab", (UINT)-1, FALSE);
  }
  atexit([] {
    g_pTabs->DestroyWindow();
    delete g_pTabs;
    g_pHost->DestroyWindow();
    delete g_pHost;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKitTabWnd& tabs = *g_pTabs;
  Reset(tabs);
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  bool bLoaded = true;
  {
    CArchive ar(&file, CArchive::load);
    try {
      tabs.Serialize(ar);
    } catch (CException* e) {
      e->Delete();
      bLoaded = false;
    }
  }
  if (!bLoaded && !tabs.GetRestoredTabs().empty()) abort();
  tabs.ApplyRestoredTabInfo(size > 0 && (data[size - 1] & 1));
  if (tabs.GetTabsNum() != 3) abort();
  const int iActive = tabs.GetActiveTabIndex();
  if (iActive < -1 || iActive >= 3) abort();
  // With a visible tab, the active one is visible.
  if (bLoaded && tabs.GetVisibleTabsNum() > 0 && (iActive == -1 || !tabs.IsTabVisible(iActive))) abort();
  HeadlessRunUntilIdle();
  return 0;
}
