// Feeds arbitrary bytes to the MDI client area as its stored "MDITabsState", on a hidden library
// MDI frame that reopens the first few documents a state names (as document windows of its own)
// and opens nothing for the rest. Damage must be refused whole: FALSE, every document closed, no
// tab left and the client no longer restoring. A state read in full leaves one tab per shown
// document and a valid active tab. Never a crash, a hang, a leak or an allocation sized from a
// stored count.
#include <cstdint>
#include <cstdlib>

#include "platform/win/headless.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

constexpr int kMaxDocuments = 6;

class Frame : public CKitMDIFrameWnd {
 public:
  int nOpened = 0;
  CMDIChildWnd* Open(LPCSTR lpszName) {
    if (nOpened >= kMaxDocuments) return nullptr;
    nOpened++;
    auto* pChild = new CKitMDIChildWnd;
    if (!pChild->Create(nullptr, lpszName, WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, CFrameWnd::rectDefault,
                        this))
      return nullptr;
    pChild->ActivateFrame();
    return pChild;
  }
  CMDIChildWnd* CreateDocumentWindow(LPCSTR lpszDocName, CObject*) override { return Open(lpszDocName); }
  CMDIChildWnd* CreateNewWindow(LPCSTR lpszDocName, CObject*) override { return Open(lpszDocName); }
  void PostNcDestroy() override {}
};

Frame* g_pFrame = nullptr;

int CountChildren() {
  int n = 0;
  for (HWND h = ::GetWindow(g_pFrame->m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    if ((::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) != 0) n++;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  g_pFrame = new Frame;
  if (!g_pFrame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) abort();
  atexit([] {
    g_pFrame->DestroyWindow();
    delete g_pFrame;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CKitMainClientAreaWnd& client = g_pFrame->GetClientAreaWnd();
  // Every run starts with MDI tabs on and one document open, which the load closes first.
  if (!client.AreMDITabs()) g_pFrame->EnableMDITabs(TRUE, TRUE, 1, TRUE, 4);
  g_pFrame->nOpened = 0;
  g_pFrame->Open("before");
  g_pFrame->nOpened = 0;
  const BOOL bLoaded = client.LoadStateFrom(data, (UINT)size);
  HeadlessRunUntilIdle();
  if (client.IsRestoring()) abort();
  CKitTabWnd& tabs = client.GetMDITabs();
  if (!bLoaded) {
    if (::GetWindow(g_pFrame->m_hWndMDIClient, GW_CHILD) != nullptr || tabs.GetTabsNum() != 0) abort();
  } else if (client.AreMDITabs()) {
    if (tabs.GetTabsNum() != CountChildren()) abort();
    const int iActive = tabs.GetActiveTab();
    if (tabs.GetTabsNum() > 0 ? (iActive < 0 || iActive >= tabs.GetTabsNum()) : iActive != -1) abort();
  }
  client.CloseAllWindows(nullptr);
  HeadlessRunUntilIdle();
  return 0;
}
