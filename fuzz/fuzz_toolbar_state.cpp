// Feeds arbitrary bytes to a toolbar as its stored "Buttons" value: the bar reads its base
// part, its button list (class-tagged buttons, counted), the text-labels flag, its name and
// its width. The first byte chooses a locked or unlocked bar and the data version the
// workspace reports (none, before the stored width, current). Damage must put the bar back to
// its resource or leave it as it was, never crash, hang or leak; what is read saves again.
// With bit 3 of the first byte set, the bytes are instead the stored object of a torn-off
// toolbar ("State" under "ControlBars-TearOff-0"), which the frame reads back: only toolbars
// may come out of it, and anything else ends the loading. With bit 4 set (and bit 3 clear), the
// bytes are the menu bar's stored titles of its default menu (the resource script's menu 110):
// what cannot be read is built from the menu again, and the bar keeps showing that menu.
// The month calendar's classes are linked in: calendar menu buttons in a button list and a
// calendar bar as a torn-off toolbar are read as any other class-tagged button or bar.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/menu.h"
#include "platform/core/module.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr const char* kProfile = "Software\\TaverixFuzz\\Toolbar\\";

class VersionedWorkspace : public CKitWorkspace {
 public:
  void SetVersion(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

CKitMDIFrameWnd* g_pFrame = nullptr;

void LoadTearOff(const uint8_t* data, size_t size) {
  CKitFrameImpl& impl = g_pFrame->GetFrameImpl();
  const CString strKey = CKitFrameImpl::TearOffPath() + "-0";
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (!registry.CreateKey(strKey) || !registry.WriteInt("ID", 0xE820) || !registry.WriteString("Name", "Bar") ||
        !registry.WriteBinary("State", data, (UINT)size))
      abort();
  }
  impl.LoadTearOffBars();
  const CObList& bars = impl.GetTearOffBars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;)
    if (!bars.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CKitToolBar))) abort();
  impl.SaveTearOffBars();
  {
    CKitRegistryPtr reg;
    reg.Create(FALSE, FALSE).DeleteKey(strKey);
  }
  // Nothing stored: the bars read are destroyed and none comes back.
  impl.LoadTearOffBars();
  if (!bars.IsEmpty()) abort();
}

void LoadMenuBar(const uint8_t* data, size_t size) {
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    // A bar without a window stores its default menu under control id 0 and bar id 0.
    const CString strKey = CString(kProfile) + "ZADToolBar-00";
    if (!registry.CreateKey(strKey) || !registry.WriteBinary("Buttons", data, (UINT)size)) abort();
  }
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(110));
  if (hMenu == nullptr) abort();
  {
    CKitMenuBar bar;
    bar.CreateFromMenu(hMenu, TRUE);
    bar.LoadState(kProfile);
    if (bar.GetHMenu() != hMenu || bar.GetCount() == 0) abort();
    for (int i = 0; i < bar.GetCount(); ++i) {
      CKitToolbarButton* p = bar.GetButton(i);
      if (p == nullptr || !p->IsKindOf(RUNTIME_CLASS(CKitToolbarButton))) abort();
    }
    bar.SaveState(kProfile);
  }
  g_menuHash.CloseAll();
  ::DestroyMenu(hMenu);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/fuzz_toolbar_state_" + std::to_string(getpid());
  RegSetStoreFolderForTesting(folder.c_str());
  g_pFrame = new CKitMDIFrameWnd;
  if (!g_pFrame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480))) abort();
  // The frame goes (and deletes itself) before the leak check at exit.
  atexit([] { g_pFrame->DestroyWindow(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 0x8) {
    LoadTearOff(data + 1, size - 1);
    CKitToolBar::ReleaseGlobalImages();
    return 0;
  }
  if (data[0] & 0x10) {
    LoadMenuBar(data + 1, size - 1);
    CKitToolBar::ReleaseGlobalImages();
    return 0;
  }
  const BOOL bLocked = (data[0] & 0x4) != 0;
  VersionedWorkspace* pWorkspace = nullptr;
  if (data[0] % 3 != 0) {
    pWorkspace = new VersionedWorkspace;
    if (data[0] % 3 == 1) pWorkspace->SetVersion(6, 1);
  }
  ++data;
  --size;
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    const CString strKey = CString(kProfile) + "ZADToolBar-1";
    if (!registry.CreateKey(strKey) || !registry.WriteBinary("Buttons", data, (UINT)size)) abort();
  }
  {
    CKitToolBar bar;
    if (!bar.LoadToolBar(110, 0, 0, bLocked)) abort();
    bar.LoadState(kProfile, 1);
    for (int i = 0; i < bar.GetCount(); ++i) {
      CKitToolbarButton* p = bar.GetButton(i);
      if (p == nullptr || !p->IsKindOf(RUNTIME_CLASS(CKitToolbarButton))) abort();
      if (p->m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_PRESSED)) abort();
    }
    bar.SaveState(kProfile, 2);
  }
  CKitToolBar::ReleaseGlobalImages();
  delete pWorkspace;
  return 0;
}
