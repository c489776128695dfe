// Feeds arbitrary bytes as the registry store file itself, which every program start reads:
// a damaged store must be set aside and the program must start with an empty registry; a
// store that reads must give a tree the UI library's registry access and managers can walk
// and load from. Half of the inputs are wrapped in the store's header and checksum so that
// the key and value records behind them are reached.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"

namespace {

std::string g_folder;

uint32_t Crc32(const std::string& s) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : s) {
    crc ^= c;
    for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void RemoveFolderFiles() {
  if (DIR* d = opendir(g_folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") unlink((g_folder + "/" + name).c_str());
    }
    closedir(d);
  }
}

// Walks the keys below a key (depth and breadth bounded) and reads every value as text,
// integer and binary.
void Walk(const CString& path, int depth) {
  if (depth > 6) return;
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, TRUE);
  if (!path.IsEmpty() && !r.Open(path)) return;
  CStringArray values, subKeys;
  r.ReadKeyValues(values);
  for (INT_PTR i = 0; i < values.GetSize() && i < 64; i++) {
    CString str;
    DWORD dw = 0;
    BYTE* p = nullptr;
    UINT n = 0;
    CRect rect;
    CPoint pt;
    CWordArray words;
    r.ReadString(values[i], str);
    r.Read(values[i], dw);
    if (r.ReadBinary(values[i], p, n)) delete[] p;
    r.ReadRect(values[i], rect);
    r.ReadPoint(values[i], pt);
    r.ReadWordArray(values[i], words);
  }
  r.ReadSubKeys(subKeys);
  for (INT_PTR i = 0; i < subKeys.GetSize() && i < 16; i++)
    Walk(path.IsEmpty() ? subKeys[i] : path + "\\" + subKeys[i], depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessInit();
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_folder = std::string(base) + "/fuzz_registry_store_" + std::to_string(getpid());
  mkdir(g_folder.c_str(), 0700);
  RegSetStoreFolderForTesting(g_folder.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes;
  if (size > 0 && (data[0] & 1)) {
    bytes.assign("TVXREG\x01\n", 8);
    bytes.append((const char*)data + 1, size - 1);
    uint32_t crc = Crc32(bytes);
    for (int i = 0; i < 4; i++) bytes += (char)(crc >> (8 * i));
  } else {
    bytes.assign((const char*)data, size);
  }
  RemoveFolderFiles();
  std::string path = g_folder + "/registry.dat";
  if (FILE* f = fopen(path.c_str(), "wb")) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  } else {
    abort();
  }
  RegDiscardAndReloadForTesting();
  // A damaged store was set aside: the registry is empty and the store file gone.
  if (access(path.c_str(), F_OK) != 0) {
    CKitRegistryPtr reg;
    CStringArray subKeys;
    reg.Create(FALSE, TRUE);
    if (reg->ReadSubKeys(subKeys)) abort();
  }
  Walk("", 0);
  const char* section = "Software\\Sorvanta\\TAVERIX\\Settings_d\\";
  {
    CKitMouseManager mouse;
    mouse.LoadState(section);
  }
  {
    CKitUserToolsManager tools(20200, 14911, 14920, RUNTIME_CLASS(CKitUserTool));
    tools.LoadState(section);
  }
  {
    CKitKeyboardManager keyboard;
    HACCEL h = nullptr;
    if (keyboard.LoadAccelTable(section, 0, h)) ::DestroyAcceleratorTable(h);
  }
  return 0;
}
