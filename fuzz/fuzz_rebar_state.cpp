// Feeds arbitrary "RBI" and "IDs" values to the loading of a frame's rebar bands: the first two
// bytes give the length of the band records, the rest of the input is split into the records
// and the ids, both written under the rebar's key before the frame's rebars load their state.
// Damage must leave the rebar with its three bands and their child windows; never a crash, a
// hang or a leak.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/ctlwrap.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/docking/kitrebar.h"
#include "uilib/docking/kitrebarstate.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

constexpr const char* kProfile = "Software\\TaverixFuzz\\Rebars\\";
constexpr UINT kRebarID = 0xE811;

class Site : public CKitMDIFrameWnd {
 public:
  void PostNcDestroy() override {}
};

Site* g_pSite = nullptr;
CKitReBar* g_pRebar = nullptr;
std::vector<std::unique_ptr<CStatic>> g_children;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  g_pSite = new Site;
  if (!g_pSite->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) abort();
  g_pRebar = new CKitReBar;
  if (!g_pRebar->Create(g_pSite, WS_VISIBLE, CRect(0, 0, 600, 30), kRebarID)) abort();
  for (UINT i = 0; i < 3; ++i) {
    auto child = std::make_unique<CStatic>();
    if (!child->Create("band", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 22), g_pRebar, 100 + i)) abort();
    if (!g_pRebar->AddBar(child.get(), i == 1 ? RBBS_FIXEDSIZE : 0, CSize(40, 22), 120)) abort();
    g_children.push_back(std::move(child));
  }
  atexit([] {
    g_pSite->DestroyWindow();
    g_children.clear();
    delete g_pRebar;
    delete g_pSite;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t nRecords = std::min<size_t>((size_t)data[0] | ((size_t)data[1] << 8), size - 2);
  {
    CKitRegistryPtr reg;
    CString key;
    key.Format("%sZADRebar-%u", kProfile, kRebarID);
    if (!reg.Create(FALSE, FALSE).CreateKey(key)) abort();
    reg->WriteBinary("RBI", data + 2, (UINT)nRecords);
    reg->WriteBinary("IDs", data + 2 + nRecords, (UINT)(size - 2 - nRecords));
  }
  LoadRebarsState(g_pSite, kProfile);
  if (g_pRebar->GetBandCount() != 3) abort();
  for (int i = 0; i < 3; ++i) {
    REBARBANDINFOA band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD;
    if (!g_pRebar->SendMessage(RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&band) || band.hwndChild == nullptr) abort();
  }
  HeadlessRunUntilIdle();
  return 0;
}
