// The cache folder named for the X library's compose table.
#include "platform/win/sdl_composecache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace sdl_composecache_test {

namespace {

// Sets (or unsets) environment variables for one test and puts them back after it.
class Env {
 public:
  // Runs on early returns from a failed ASSERT too, so later tests in the process see the original
  // environment.
  ~Env() {
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const char* value) {
    // Only the first Set of a name records its old value. The case loop sets XDG_CACHE_HOME again
    // and again, and a later save would keep a test value as the original.
    if (!saved_.count(name)) {
      const char* now = getenv(name.c_str());
      // Copied into a string because a later setenv may invalidate getenv's pointer. nullopt means
      // the variable was unset, which differs from set but empty.
      saved_[name] = now ? std::optional<std::string>(now) : std::nullopt;
    }
    if (value) setenv(name.c_str(), value, 1);
    else unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(SdlComposeCache, NamesTheUsersCacheFolderWhereTheLibraryKeepsNone) {
  if (std::filesystem::is_directory("/var/cache/libx11/compose")) GTEST_SKIP() << "the system keeps compose tables";
  // A writable array, since mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/composecache.XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string root = tmpl;
  const std::string home = root + "/home", cache = root + "/cache";
  std::filesystem::create_directories(home);
  Env env;
  env.Set("XCOMPOSECACHE", nullptr);
  env.Set("HOME", home.c_str());

  // An empty want means that no folder may be named.
  struct Case {
    const char* what;
    const char* xdgCache;     // XDG_CACHE_HOME (nullptr: unset)
    const char* named;        // XCOMPOSECACHE (nullptr: unset)
    bool homeCache;           // ~/.compose-cache exists
    bool superuser;
    std::string want;
  } cases[] = {
      {"the cache home", cache.c_str(), nullptr, false, false, cache + "/taverix/compose"},
      {"no cache home", nullptr, nullptr, false, false, home + "/.cache/taverix/compose"},
      {"a relative cache home", "rel/cache", nullptr, false, false, home + "/.cache/taverix/compose"},
      {"a folder of the user's own", cache.c_str(), "/somewhere", false, false, ""},
      {"an empty one of the user's own", cache.c_str(), "", false, false, ""},
      {"the library's folder in the home", cache.c_str(), nullptr, true, false, ""},
      {"the superuser", cache.c_str(), nullptr, false, true, ""},
  };
  for (const Case& c : cases) {
    // Every case starts without leftovers. The .compose-cache made for one case would otherwise
    // also give the superuser case its empty result, whatever the superuser flag did.
    std::filesystem::remove_all(cache);
    std::filesystem::remove_all(home + "/.cache");
    std::filesystem::remove_all(home + "/.compose-cache");
    if (c.homeCache) std::filesystem::create_directories(home + "/.compose-cache");
    env.Set("XDG_CACHE_HOME", c.xdgCache);
    env.Set("XCOMPOSECACHE", c.named);
    const std::string folder = win::SdlComposeCacheFolder(c.superuser);
    EXPECT_EQ(folder, c.want) << c.what;
    if (c.want.empty()) {
      EXPECT_FALSE(std::filesystem::exists(cache + "/taverix")) << c.what << ": nothing is made";
      continue;
    }
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0) << c.what;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
    // The mask drops the file type bits. The folder was removed above, so these permissions come
    // from the call under test.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what << ": the user's alone";
  }
  // A cache home that cannot hold a folder (a file stands there): nothing is named.
  std::filesystem::remove_all(cache);
  { FILE* f = fopen(cache.c_str(), "w"); ASSERT_NE(f, nullptr); fclose(f); }
  // The path is now a regular file, so no folder can be made below it. HOME is still usable, so
  // the empty result also shows that there is no fallback to ~/.cache.
  env.Set("XDG_CACHE_HOME", cache.c_str());
  env.Set("XCOMPOSECACHE", nullptr);
  EXPECT_EQ(win::SdlComposeCacheFolder(false), "");
  std::filesystem::remove_all(root);
}

}  // namespace sdl_composecache_test
