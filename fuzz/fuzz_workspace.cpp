// Builds a UI layout key from arbitrary bytes and loads it through the workspace with a main
// frame: the version stamp, the window placement, the managers' values and the framework dock
// state, each of any type and size. A damaged store must leave every reader at its defaults
// (or at what it could read whole), never crash, hang or leak; the load still succeeds and
// reports the current version afterwards.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitframeservices.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/kitworkspace.h"

// The frame implementation as the workspace sees it: the frame it belongs to.
class CKitFrameImpl {
 public:
  CFrameWnd* pFrame = nullptr;
};

namespace {

constexpr const char* kLayout = "SOFTWARE\\Sorvanta\\TAVERIX\\Settings_d\\";

struct Slot {
  const char* key;  // below the layout key ("" for the key itself), or a profile section
  const char* name;
  bool profile;     // under the application key instead of the layout key
};
const Slot kSlots[] = {
    {"MarvolinVersion", "Major", false},         {"MarvolinVersion", "Minor", false},
    {"WindowPlacement", "MainWindowRect", false}, {"WindowPlacement", "Flags", false},
    {"WindowPlacement", "ShowCmd", false},        {"", "Mouse", false},
    {"", "Tools", false},                         {"ZADKeyboard-0", "Accelerators", false},
    {"Settings_d\\ControlBars\\Summary", "Bars", true},
    {"Settings_d\\ControlBars\\Bar0", "BarID", true},
    {"Settings_d\\ControlBars\\Bar0", "Visible", true},
    {"Settings_d\\ControlBars\\Bar0", "Docking", true},
};
const DWORD kTypes[] = {REG_DWORD, REG_BINARY, REG_SZ, REG_QWORD};

CWinApp* g_pApp = nullptr;
CFrameWnd* g_pFrame = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/fuzz_workspace_" + std::to_string(getpid());
  RegSetStoreFolderForTesting(folder.c_str());
  g_pApp = new CWinApp("TAVERIX");
  g_pApp->SetRegistryKey("Sorvanta");
  g_pFrame = new CFrameWnd;
  if (!g_pFrame->Create(nullptr, "fuzz", WS_OVERLAPPEDWINDOW, CRect(10, 10, 400, 300))) abort();
  g_pApp->m_pMainWnd = g_pFrame;
  g_KitFrameServices.pfnGetFrame = [](CKitFrameImpl* p) { return p->pFrame; };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    CKitRegistryPtr reg;
    reg.Create(FALSE, FALSE).DeleteKey("SOFTWARE\\Sorvanta");
  }
  // Records: slot, type, length, bytes.
  size_t i = 0;
  while (i + 3 <= size) {
    const Slot& slot = kSlots[data[i] % (sizeof(kSlots) / sizeof(kSlots[0]))];
    DWORD type = kTypes[data[i + 1] % 4];
    size_t n = data[i + 2];
    i += 3;
    if (n > size - i) n = size - i;
    std::string key = slot.profile ? std::string("SOFTWARE\\Sorvanta\\TAVERIX\\") + slot.key
                                   : std::string(kLayout) + slot.key;
    HKEY h = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
      abort();
    ::RegSetValueExA(h, slot.name, 0, type, data + i, (DWORD)n);
    ::RegCloseKey(h);
    i += n;
  }

  {
    CKitWorkspace ws(TRUE);
    ws.SetRegistryBase("Settings_d");
    ws.InitMouseManager();
    ws.InitKeyboardManager();
    ws.EnableUserTools(20200, 14911, 14920, RUNTIME_CLASS(CKitUserTool));
    CKitFrameImpl impl{g_pFrame};
    if (!ws.LoadState(nullptr, &impl)) abort();
    if (ws.GetDataVersion() != 0x90550) abort();
    if (g_pUserToolsManager->GetUserTools().GetCount() > 10) abort();
  }
  CKitKeyboardManager::FreeAcceleratorCaches();
  return 0;
}
