// Feeds arbitrary bytes to the UI library's managers as the values they read back from the
// registry at start-up: "Mouse" (double-click bindings), "Tools" (the user tool list, objects
// with class records), "Accelerators" (an accelerator table), and to the command usage
// counter's archive form. Damage must end as a refused load, never as a crash, a hang, a leak
// or an allocation sized from an unchecked count. Tools are loaded, never launched.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"

namespace {

constexpr const char* kSection = "Software\\TaverixFuzz\\Layout\\";

void PutValue(const char* key, const char* name, const uint8_t* data, size_t size) {
  HKEY h = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
    abort();
  ::RegSetValueExA(h, name, 0, REG_BINARY, data, (DWORD)size);
  ::RegCloseKey(h);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/fuzz_kitmanagers_" + std::to_string(getpid());
  RegSetStoreFolderForTesting(folder.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutValue(kSection, "Mouse", data, size);
  PutValue(kSection, "Tools", data, size);
  PutValue((std::string(kSection) + "ZADKeyboard-0").c_str(), "Accelerators", data, size);

  {
    CKitMouseManager mouse;
    mouse.SetDoubleClickCommand(1, 2);
    if (!mouse.LoadState(kSection) && mouse.FindDoubleClickCommand(1) != 2) abort();  // a failed load changes nothing
  }
  {
    CKitUserToolsManager tools(20200, 14911, 14920, RUNTIME_CLASS(CKitUserTool));
    if (tools.LoadState(kSection)) {
      if (tools.GetUserTools().GetCount() > 10) abort();
      tools.SaveState(kSection);  // what was taken can be written again
    } else if (!tools.GetUserTools().IsEmpty()) {
      abort();
    }
  }
  {
    CKitKeyboardManager keyboard;
    HACCEL h = nullptr;
    if (keyboard.LoadAccelTable(kSection, 0, h)) {
      if (::CopyAcceleratorTableA(h, nullptr, 0) != (int)(size / 6)) abort();
      ::DestroyAcceleratorTable(h);
    } else if (size >= 6) {
      abort();
    }
  }
  {
    CCmdUsageCount counter;
    std::string bytes((const char*)data, size);
    try {
      CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
      CArchive ar(&file, CArchive::load);
      counter.Serialize(ar);
    } catch (CException* e) {
      e->Delete();
      if (counter.GetTotal() != 0) abort();  // a damaged form changes nothing
    }
  }
  return 0;
}
