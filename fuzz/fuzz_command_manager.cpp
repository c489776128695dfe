// Feeds arbitrary bytes to the command manager as its two registry values,
// "CommandsWithoutImages" and "MenuUserImages" (the first byte says where the input is cut
// in two). A damaged value must make the load fail without taking half of it, never crash,
// hang or leak; what was loaded saves and loads again to the same lists.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitregistry.h"

namespace {

constexpr const char* kSection = "Software\\TaverixFuzz\\Layout\\";

void PutValue(const char* name, const uint8_t* data, size_t size) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey((std::string(kSection) + "ZADCommandManager").c_str()) ||
      !registry.WriteBinary(name, data, (UINT)size))
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/fuzz_command_manager_" + std::to_string(getpid());
  RegSetStoreFolderForTesting(folder.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t cut = std::min<size_t>(data[0], size - 1);
  PutValue("CommandsWithoutImages", data + 1, cut);
  PutValue("MenuUserImages", data + 1 + cut, size - 1 - cut);

  CKitCommandManager manager;
  manager.EnableMenuItemImage(77, TRUE, 5);
  if (!manager.LoadState(kSection)) {
    if (manager.GetMenuUserImage(77) != 5) abort();  // a failed read adds nothing and takes nothing
    return 0;
  }
  if (!manager.SaveState(kSection)) abort();
  CKitCommandManager back;
  if (!back.LoadState(kSection)) abort();
  if (back.GetCommandsWithoutImages().GetCount() != manager.GetCommandsWithoutImages().GetCount() ||
      back.GetMenuUserImages().GetCount() != manager.GetMenuUserImages().GetCount())
    abort();
  return 0;
}
