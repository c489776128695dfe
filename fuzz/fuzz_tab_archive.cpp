// Feeds arbitrary bytes to a tab window as its tab set in the docking layout. Damage must end
// as an archive exception that leaves nothing to apply; a set read in full is applied to a
// tab window of three tabs, which must keep its tabs and end with a valid active tab (or none
// when no tab is visible). Never a crash, a hang, a leak or an allocation sized from the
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  g_pHost = new CWnd;
  if (!g_pHost->CreateEx(0, AfxRegisterWndClass(0), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr))
    abort();
  atexit([] {
    g_pHost->DestroyWindow();
    delete g_pHost;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKitTabWnd tabs;
  if (!tabs.Create(CKitTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 400, 300), g_pHost, 1, CKitBaseTabWnd::LOCATION_TOP))
    abort();
  CWnd pages[3];
  for (int i = 0; i < 3; i++) {
    pages[i].Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 200 + i);
    tabs.AddTab(&pages[i], "Tab", (UINT)-1, FALSE);
  }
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
  tabs.DestroyWindow();
  HeadlessRunUntilIdle();
  return 0;
}
