// The platform core's process-wide state under the state guard: the environment, the clock,
// the registry's write hook, the message box hook and caption, the string table, the registered
// resource tables, the user's locale and the test overrides of files and processes.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/core/crt.h"
#include "platform/core/locale.h"
#include "platform/core/msgbox.h"
#include "platform/core/process.h"
#include "platform/core/registry.h"
#include "platform/core/resource.h"
#include "platform/core/strings_table.h"
#include "platform/core/time.h"
#include "platform/core/winfile.h"
#include "tests/support/stateguard.h"

extern char** environ;

namespace testsupport {
namespace {

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> env;
  for (char** p = environ; p && *p; ++p) {
    const char* eq = strchr(*p, '=');
    if (eq) env[std::string(*p, (size_t)(eq - *p))] = eq + 1;
  }
  return env;
}

// Tests point HOME, XDG_CONFIG_HOME, XDG_DOCUMENTS_DIR or TZ elsewhere for a while.
void TrackEnvironment() {
  StateGuard::Register("environment", []() -> StateGuard::Restorer {
    return [saved = Environment()]() {
      const auto now = Environment();
      bool zoneChanged = false;
      for (const auto& [name, value] : now)
        if (!saved.count(name)) {
          unsetenv(name.c_str());
          zoneChanged |= name == "TZ";
        }
      for (const auto& [name, value] : saved) {
        auto it = now.find(name);
        if (it != now.end() && it->second == value) continue;
        setenv(name.c_str(), value.c_str(), 1);
        zoneChanged |= name == "TZ";
      }
      if (zoneChanged) tzset();
    };
  });
}

void TrackResources() {
  StateGuard::Register("registered resource tables", []() -> StateGuard::Restorer {
    const ResourceEntry* entries[64];
    size_t counts[64];
    const size_t n = AfxGetRegisteredResources(entries, counts, 64);
    std::vector<std::pair<const ResourceEntry*, size_t>> saved;
    for (size_t i = 0; i < n && i < 64; ++i) saved.emplace_back(entries[i], counts[i]);
    return [saved]() {
      const ResourceEntry* now[64];
      size_t nowCounts[64];
      const size_t m = AfxGetRegisteredResources(now, nowCounts, 64);
      bool same = m == saved.size();
      for (size_t i = 0; same && i < m; ++i) same = now[i] == saved[i].first && nowCounts[i] == saved[i].second;
      if (same) return;
      for (size_t i = 0; i < m && i < 64; ++i) AfxUnregisterResources(now[i]);
      for (const auto& [e, count] : saved) AfxRegisterResources(e, count);
    };
  });
}

// The store is loaded on first use, so the guard does not ask for its path (that would load it
// before a test chose its folder); tests that point it at a folder of their own put it back.
void TrackRegistry() {
  StateGuard::AfterEachTest("registry write hook", [] { RegSetWriteHookForTesting(nullptr); });
}

StateRegistration registration(Layer::PlatformCore, [] {
  TrackEnvironment();
  // Every "now" reads the system clock again.
  StateGuard::AfterEachTest("wall clock", [] { AfxSetClockForTesting(nullptr); });
  TrackRegistry();
  StateGuard::TrackExchange("message box hook", &AfxSetMessageBoxHook);
  StateGuard::TrackAccessors(
      "message box caption", [] { return std::string(AfxGetMessageBoxCaption()); },
      [](const std::string& s) { AfxSetMessageBoxCaption(s.c_str()); });
  StateGuard::TrackAccessors(
      "string table",
      [] {
        size_t n = 0;
        const StringTableEntry* p = AfxGetStringTable(&n);
        return std::make_pair(p, n);
      },
      [](std::pair<const StringTableEntry*, size_t> t) { AfxSetStringTable(t.first, t.second); });
  TrackResources();
  StateGuard::TrackExchange("math error handler", &AfxSetMathErrorHandler);
  StateGuard::TrackAccessors("user locale", [] { return GetUserDefaultLCID(); },
                             [](LCID lcid) { AfxSetUserDefaultLocale(lcid); });
  StateGuard::AfterEachTest("program folder and document opener overrides", [] {
    AfxSetProgramFolderOverride(nullptr);
    AfxSetDocumentOpenerForTesting(nullptr);
  });
});

}  // namespace
}  // namespace testsupport
