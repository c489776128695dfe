/*
 * Keeps a table of named modules and their function pointers in memory and answers the
 * module-loading calls from it, reading nothing from disk. AfxRegisterProcAddress fills the table;
 * LoadLibraryA then hands out a module's handle and counts the load, GetProcAddress resolves names
 * through that handle, and FreeLibrary takes one load back. One non-recursive mutex guards the
 * table and the resource handle, so code that holds it must not call another function here that
 * locks it.
 */
#include "platform/core/module.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/core/cstring.h"

namespace {

const HINSTANCE kInstance = (HINSTANCE)(ULONG_PTR)0x00400000;

struct Module {
  std::map<std::string, FARPROC> procs;
  int loadCount = 0;
  bool alwaysLoaded = false;
  HMODULE handle = nullptr;
};

struct Modules {
  std::mutex mutex;
  std::map<std::string, Module> byName;  // by canonical name
  ULONG_PTR nextHandle = 0x10000000;
  HINSTANCE resource = kInstance;

  Modules() {
    // Runs inside the first TheModules() call, before anyone else can reach the table, so Get
    // needs no lock here. kernel32 receives handle 0x10000000, user32 0x10010000 and gdi32
    // 0x10020000.
    for (const char* n : {"kernel32", "user32", "gdi32"}) Get(n).alwaysLoaded = true;
  }
  Module& Get(const std::string& name) {
    // operator[] creates a missing entry. Entries are never erased, so a name keeps its handle and
    // no handle value is given out twice.
    Module& m = byName[name];
    if (!m.handle) {
      m.handle = (HMODULE)nextHandle;
      nextHandle += 0x10000;
    }
    return m;
  }
  Module* Find(const std::string& name) {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
  }
  Module* FindHandle(HMODULE h) {
    for (auto& [n, m] : byName)
      if (m.handle == h) return &m;
    return nullptr;
  }
  // A module can be loaded when it is always present or someone registered entry points.
  static bool Loadable(const Module& m) { return m.alwaysLoaded || !m.procs.empty(); }
};

Modules& TheModules() {
  static Modules m;
  return m;
}

// "C:\Windows\System32\MSIMG32.DLL" -> "msimg32".
std::string Canonical(LPCSTR name) {
  std::string s = name ? name : "";
  size_t slash = s.find_last_of("\\/");
  if (slash != std::string::npos) s = s.substr(slash + 1);
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = (char)(c + 32);
  // The length must exceed 4, so a bare ".dll" keeps its text instead of becoming an empty name.
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".dll") == 0) s.resize(s.size() - 4);
  return s;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  std::string name = Canonical(lpLibFileName);
  Modules& ms = TheModules();
  std::lock_guard<std::mutex> lock(ms.mutex);
  // Find rather than Get, so that asking for an unknown name leaves no entry behind.
  Module* m = name.empty() ? nullptr : ms.Find(name);
  if (!m || !Modules::Loadable(*m)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ++m->loadCount;
  return m->handle;
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return kInstance;
  Modules& ms = TheModules();
  std::lock_guard<std::mutex> lock(ms.mutex);
  Module* m = ms.Find(Canonical(lpModuleName));
  if (!m || !(m->alwaysLoaded || m->loadCount > 0)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return m->handle;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  Modules& ms = TheModules();
  std::lock_guard<std::mutex> lock(ms.mutex);
  Module* m = hModule ? ms.FindHandle(hModule) : nullptr;
  if (m && !m->alwaysLoaded && m->loadCount == 0) m = nullptr;  // freed: the handle is stale
  if (!m) {
    // The program's own handle is a real one but has no entry in the table, hence the different
    // error.
    SetLastError(hModule == kInstance ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!lpProcName || IS_INTRESOURCE(lpProcName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  auto it = m->procs.find(lpProcName);
  if (it == m->procs.end()) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return it->second;
}

BOOL FreeLibrary(HMODULE hLibModule) {
  if (hLibModule == kInstance) return TRUE;
  Modules& ms = TheModules();
  std::lock_guard<std::mutex> lock(ms.mutex);
  Module* m = hLibModule ? ms.FindHandle(hLibModule) : nullptr;
  if (!m || (!m->alwaysLoaded && m->loadCount == 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Freeing an always-present module that has no counted load succeeds, and the count stays at
  // zero.
  if (m->loadCount > 0) --m->loadCount;
  return TRUE;
}

void AfxRegisterProcAddress(LPCSTR lpszModule, LPCSTR lpszName, FARPROC pfn) {
  std::string name = Canonical(lpszModule);
  if (name.empty() || !lpszName) return;
  Modules& ms = TheModules();
  std::lock_guard<std::mutex> lock(ms.mutex);
  Module& m = ms.Get(name);
  // Removing the last entry point makes later LoadLibraryA calls fail unless the module is always
  // present; a handle already loaded stays valid until it is freed.
  if (pfn)
    m.procs[lpszName] = pfn;
  else
    m.procs.erase(lpszName);
}

HINSTANCE AfxGetInstanceHandle() { return kInstance; }

HINSTANCE AfxGetResourceHandle() {
  Modules& ms = TheModules();
  std::lock_guard<std::mutex> lock(ms.mutex);
  return ms.resource;
}

void AfxSetResourceHandle(HINSTANCE h) {
  Modules& ms = TheModules();
  std::lock_guard<std::mutex> lock(ms.mutex);
  ms.resource = h ? h : kInstance;
}
