#include "platform/win/sdl_composecache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace win {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and those above it that are missing (each for the user alone).
bool MakeFolders(const std::string& path) {
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  return IsFolder(path);
}

}  // namespace

std::string SdlComposeCacheFolder(bool bSuperuser) {
  if (bSuperuser) return {};
  if (getenv("XCOMPOSECACHE") != nullptr) return {};  // the user's own choice, even an empty one
  if (IsFolder("/var/cache/libx11/compose")) return {};
  const char* home = getenv("HOME");
  if (home && *home && IsFolder(std::string(home) + "/.compose-cache")) return {};
  std::string base;
  if (const char* cache = getenv("XDG_CACHE_HOME"); cache && *cache == '/') base = cache;
  else if (home && *home == '/') base = std::string(home) + "/.cache";
  else return {};
  const std::string folder = base + "/taverix/compose";
  return MakeFolders(folder) ? folder : std::string();
}

}  // namespace win
