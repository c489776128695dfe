/*
 * Exercises a file-backed implementation of the Windows registry calls, and the application
 * profile built on top of it, through their public functions and a few testing hooks. The fixture
 * points the store at a fresh temporary folder, and the tests write through key handles, drop the
 * in-memory state to imitate a restart or crash, then read back what the store file holds. Closing
 * or flushing a changed key, or changing a predefined root directly, is what brings data to disk,
 * so the order of close, discard and read matters throughout. Other tests build store files by
 * hand, count store writes, or kill a forked writer to check what is left on disk.
 */
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/profile.h"
#include "platform/core/registry.h"
#include "tests/support/seedcorpus.h"

namespace registry_test {

namespace {

// Names starting with a dot are skipped, which drops "." and ".." as well as hidden files. A
// folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// A file that is missing or cannot be opened reads as an empty string, so a caller that needs the
// file to exist has to check for that itself.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

// Bitwise CRC-32 in its common reflected form: start with all ones, take the low bit first, invert
// at the end. The text "123456789" gives 0xCBF43926. It lets handmade stores carry a matching
// checksum, so that their refusal has to come from the structure and not from the sum.
uint32_t Crc32(const std::string& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    // The bit shifted out decides whether the polynomial is mixed in; eight rounds use up one
    // byte.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// Appends the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += (char)(v >> (8 * i));
}

// Every registry test works on a store in a folder of its own.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/taverix-reg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder_ = tmpl;
    // Has to come before the test's first registry call, so that the store is read and written in
    // the new folder.
    RegSetStoreFolderForTesting(folder_.c_str());
  }
  void TearDown() override {
    // The reload must also precede the deletions: a file written after them would make rmdir fail,
    // since it removes only empty folders.
    RegReloadStoreForTesting();  // writes what is pending, so nothing is written at exit
    for (const auto& n : ListFolder(folder_)) unlink((folder_ + "/" + n).c_str());
    rmdir(folder_.c_str());
  }
  std::string StorePath() const { return folder_ + "/registry.dat"; }

  // Reads a value whole; the type goes to *type.
  static LSTATUS Read(HKEY root, LPCSTR path, LPCSTR name, std::string* data, DWORD* type) {
    // Two queries: the first, without a buffer, gets the size, and the second fetches the bytes.
    // If the open or the first query fails, *data keeps its old content, so callers must look at
    // the status first.
    HKEY h;
    LSTATUS st = RegOpenKeyExA(root, path, 0, KEY_READ, &h);
    if (st != ERROR_SUCCESS) return st;
    DWORD cb = 0;
    st = RegQueryValueExA(h, name, nullptr, type, nullptr, &cb);
    if (st == ERROR_SUCCESS) {
      data->assign(cb, '\0');
      st = RegQueryValueExA(h, name, nullptr, type, (LPBYTE)data->data(), &cb);
      // The second query reports its own byte count in cb, and the string is cut to that.
      data->resize(cb);
    }
    RegCloseKey(h);
    return st;
  }
  // Creates the missing keys along the path. The status of the close is passed on as well, because
  // closing is when the change goes to disk; an error from setting the value takes precedence.
  static LSTATUS WriteDword(HKEY root, LPCSTR path, LPCSTR name, DWORD v) {
    HKEY h;
    LSTATUS st = RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
    if (st != ERROR_SUCCESS) return st;
    st = RegSetValueExA(h, name, 0, REG_DWORD, (const BYTE*)&v, 4);
    LSTATUS cs = RegCloseKey(h);
    return st != ERROR_SUCCESS ? st : cs;
  }
  // Opens without creating, so the check leaves the registry unchanged. Any failure to open counts
  // as "does not exist".
  static bool KeyExists(HKEY root, LPCSTR path) {
    HKEY h;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }

  std::string folder_;
};

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveARestartByteForByte) {
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += (char)i;
  // The text has 24 characters and 76 zeros follow, 100 bytes in all. A store that stopped at the
  // first zero of a string value would lose 75 of them.
  const std::string hundred = std::string("Sorvanta Tolvex Document") + std::string(100 - 24, '\0');
  struct Case {
    const char* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"blob", REG_BINARY, allBytes},
      {"empty", REG_BINARY, ""},
      {"", REG_SZ, hundred},  // the default value, written from a zero-filled buffer
      {"text", REG_SZ, std::string("中文\0", 5)},
      {"multi", REG_MULTI_SZ, std::string("a\0bc\0\0", 6)},
      {"expand", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9)},
      {"dword", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
      {"名字", 0x12345678u, "odd type"},
  };
  HKEY h;
  DWORD disp = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX\\Settings_d\\中文", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &h, &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, (DWORD)REG_CREATED_NEW_KEY);
  for (auto& c : cases)
    ASSERT_EQ(RegSetValueExA(h, c.name, 0, c.type, (const BYTE*)c.data.data(), (DWORD)c.data.size()), ERROR_SUCCESS);
  // Nothing may be left pending here, because the reload below throws away what has not been
  // written.
  ASSERT_EQ(RegCloseKey(h), ERROR_SUCCESS);

  // What a crashed program leaves: the store file as last written (a seed of the store harness).
  RegDiscardAndReloadForTesting();
  testsupport::KeepFuzzSeed("fuzz_registry_store_seeds", "values-of-every-type", ReadFile(StorePath()));
  for (auto& c : cases) {
    std::string data;
    DWORD type = 0;
    // The path differs from the created one in the case of its ASCII letters, so this lookup also
    // checks case folding after a reload.
    ASSERT_EQ(Read(HKEY_CURRENT_USER, "SOFTWARE\\sorvanta\\taverix\\SETTINGS_D\\中文", c.name, &data, &type),
              ERROR_SUCCESS)
        << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    // Comparing std::string objects includes the length, so lost or added trailing zeros show up,
    // and the empty blob must come back with zero bytes.
    EXPECT_EQ(data, c.data) << c.name;
  }
  // Names keep the case they were created with.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\sorvanta", 0, KEY_READ, &h), ERROR_SUCCESS);
  char name[64];
  // On entry the count is the room in the buffer including the terminating zero; on return it is
  // the name's length without it, 7 for "TAVERIX".
  DWORD cch = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(h, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "TAVERIX");
  EXPECT_EQ(cch, 7u);
  RegCloseKey(h);
}

TEST_F(RegistryTest, QueryFollowsTheSizeConventions) {
  HKEY h;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Sorvanta\\Sorvanta Tolvex", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &h, nullptr),
            ERROR_SUCCESS);
  const char version[] = "2.0.17 build 5 long";  // 20 bytes with its zero
  ASSERT_EQ(RegSetValueExA(h, "version_d", 0, REG_SZ, (const BYTE*)version, sizeof version), ERROR_SUCCESS);

  DWORD type = 0, cb = 0;
  // Without a data buffer the call only reports size and type. The changed case shows that value
  // names are matched without regard to ASCII case, as key names are.
  EXPECT_EQ(RegQueryValueExA(h, "VERSION_D", nullptr, &type, nullptr, &cb), ERROR_SUCCESS);
  EXPECT_EQ(cb, sizeof version);  // the terminating zero counts
  EXPECT_EQ(type, (DWORD)REG_SZ);

  // The start-up check reads into 16 bytes with a limit of 15: too long, nothing written.
  char buf[16] = {};
  cb = 15;
  EXPECT_EQ(RegQueryValueExA(h, "version_d", nullptr, &type, (LPBYTE)buf, &cb), ERROR_MORE_DATA);
  // Even on failure the needed size is returned: 15 goes in, 20 comes out, so a caller can
  // allocate and try again.
  EXPECT_EQ(cb, sizeof version);
  EXPECT_EQ(std::string(buf, 16), std::string(16, '\0'));

  cb = sizeof buf;
  EXPECT_EQ(RegQueryValueExA(h, "missing", nullptr, &type, (LPBYTE)buf, &cb), ERROR_FILE_NOT_FOUND);
  // A buffer without a size is refused because its capacity is unknown, while the next call, with
  // neither, is a plain existence test.
  EXPECT_EQ(RegQueryValueExA(h, "version_d", nullptr, &type, (LPBYTE)buf, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(h, "version_d", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);  // exists
  // A null data pointer is refused when the length, here 4, is not zero.
  EXPECT_EQ(RegSetValueExA(h, "x", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  RegCloseKey(h);
}

TEST_F(RegistryTest, NamesFoldOnlyAsciiLettersAndKeepDoubleByteCharactersWhole) {
  // "\x81\x41" and "\x81\x61" are two different characters whose trail bytes are 'A' and
  // 'a'; "\x81\x5C" ends in the byte of a backslash but is one character, not a separator.
  const char* a = "K\x81\x41";
  const char* b = "K\x81\x61";
  const char* slash = "X\x81\x5C" "Y";
  HKEY h;
  // Each create must report a new key. If the trail byte were folded like a letter, the second
  // name would open the first key instead.
  for (const char* name : {a, b, slash}) {
    DWORD disp = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, &disp),
              ERROR_SUCCESS);
    EXPECT_EQ(disp, (DWORD)REG_CREATED_NEW_KEY) << name;
    RegCloseKey(h);
  }
  DWORD subkeys = 0;
  ASSERT_EQ(RegQueryInfoKeyA(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 3u);
  // Splitting at the 0x5C byte would have created this key with a sub-key "Y". The count above
  // would still be 3, so this needs a check of its own.
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "X\x81"));
  // Opening with ASCII case changed finds the key; a trailing backslash is ignored.
  DWORD disp = 0;
  // Only the leading "k" is folded; the pair 81 41 has to match exactly, which selects the first
  // key and not the one ending in 81 61.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "k\x81\x41\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, (DWORD)REG_OPENED_EXISTING_KEY);
  RegCloseKey(h);
}

TEST_F(RegistryTest, DeletingAKeyRemovesEverythingBelowIt) {
  ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\Sorvanta Tolvex\\Settings_d\\A\\B", "v", 1),
            ERROR_SUCCESS);
  ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\Sorvanta Tolvex\\Settings_d\\C", "v", 2),
            ERROR_SUCCESS);
  ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\TAVERIX\\Settings_d", "keep", 3), ERROR_SUCCESS);

  // This handle stays open inside the subtree that is about to be deleted.
  HKEY inside;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\Sorvanta Tolvex\\Settings_d\\A", 0, KEY_ALL_ACCESS,
                          &inside),
            ERROR_SUCCESS);
  HKEY h;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\Sorvanta Tolvex", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &h, nullptr),
            ERROR_SUCCESS);
  // The key still has the sub-keys A\B and C. RegDeleteKeyA on Windows NT refuses such a key,
  // whereas here the whole subtree goes with it.
  EXPECT_EQ(RegDeleteKeyA(h, "settings_D"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(h, "Settings_d"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(h);

  // A handle left open on a deleted key fails instead of writing into nowhere.
  DWORD v = 5;
  EXPECT_EQ(RegSetValueExA(inside, "w", 0, REG_DWORD, (const BYTE*)&v, 4), ERROR_KEY_DELETED);
  // A handle to a deleted key is still a valid handle and has to be closed like any other.
  EXPECT_EQ(RegCloseKey(inside), ERROR_SUCCESS);

  // The deletion is durable at once, and the other program's layout key is untouched.
  RegDiscardAndReloadForTesting();
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\Sorvanta Tolvex\\Settings_d"));
  // Only the named key and what is below it disappear; its parent remains.
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\Sorvanta Tolvex"));
  std::string data;
  DWORD type;
  EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX\\Settings_d", "keep", &data, &type), ERROR_SUCCESS);

  ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "X\\Y\\Z", "v", 1), ERROR_SUCCESS);
  EXPECT_EQ(SHDeleteKeyA(HKEY_CURRENT_USER, "x"), ERROR_SUCCESS);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "X"));
  // An empty name stands for the key of the handle itself, here a predefined root.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);  // a root stays
}

TEST_F(RegistryTest, EnumerationListsKeysByNameAndValuesInCreationOrder) {
  HKEY h;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".svf", &h), ERROR_SUCCESS);
  for (const char* k : {"shell", "DefaultIcon", "abc"}) {
    HKEY c;
    ASSERT_EQ(RegCreateKeyA(h, k, &c), ERROR_SUCCESS);
    RegCloseKey(c);
  }
  DWORD one = 1;
  for (const char* v : {"zeta", "Alpha", "mid-length name"})
    ASSERT_EQ(RegSetValueExA(h, v, 0, REG_DWORD, (const BYTE*)&one, 4), ERROR_SUCCESS);

  std::vector<std::string> keys, values;
  char name[32];
  for (DWORD i = 0; RegEnumKeyA(h, i, name, sizeof name) == ERROR_SUCCESS; ++i) keys.push_back(name);
  // Sorting ignores case: by plain byte values "DefaultIcon" would come first, as 'D' (0x44) is
  // below 'a' (0x61). The keys were created in yet another order.
  EXPECT_EQ(keys, (std::vector<std::string>{"abc", "DefaultIcon", "shell"}));
  for (DWORD i = 0;; ++i) {
    // Both sizes are overwritten by the call, so they are set again on each pass. Otherwise the 4
    // returned for "zeta" would be the room offered for "Alpha".
    DWORD cch = sizeof name, type = 0, data = 0, cb = sizeof data;
    LSTATUS st = RegEnumValueA(h, i, name, &cch, nullptr, &type, (LPBYTE)&data, &cb);
    if (st == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(st, ERROR_SUCCESS);
    EXPECT_EQ(cb, 4u);
    values.push_back(name);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"zeta", "Alpha", "mid-length name"}));

  DWORD cch = 5;  // "DefaultIcon" needs 12 with its zero
  EXPECT_EQ(RegEnumKeyExA(h, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // Three sub-keys have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(RegEnumKeyA(h, 3, name, sizeof name), ERROR_NO_MORE_ITEMS);

  DWORD subkeys, maxKey, nValues, maxName, maxData;
  ASSERT_EQ(RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, &subkeys, &maxKey, nullptr, &nValues, &maxName, &maxData,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 3u);
  // The longest names are counted without their zero: "DefaultIcon" has 11 characters and
  // "mid-length name" 15.
  EXPECT_EQ(maxKey, 11u);
  EXPECT_EQ(nValues, 3u);
  EXPECT_EQ(maxName, 15u);
  EXPECT_EQ(maxData, 4u);

  // The default value through the old text calls.
  ASSERT_EQ(RegSetValueA(h, "shell\\open\\command", REG_SZ, "\"/opt/taverix\"   \"%1\"", 0), ERROR_SUCCESS);
  char text[64];
  LONG cbText = sizeof text;
  ASSERT_EQ(RegQueryValueA(h, "Shell\\Open\\Command", text, &cbText), ERROR_SUCCESS);
  EXPECT_STREQ(text, "\"/opt/taverix\"   \"%1\"");
  // Unlike the name lengths above, this size includes the terminating zero.
  EXPECT_EQ(cbText, (LONG)strlen(text) + 1);
  cbText = sizeof text;
  ASSERT_EQ(RegQueryValueA(h, "abc", text, &cbText), ERROR_SUCCESS);  // no default value: empty
  EXPECT_STREQ(text, "");
  RegCloseKey(h);
}

TEST_F(RegistryTest, HandlesAreCheckedForValidityAndRights) {
  HKEY h;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &h), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(h, "MenuShowDelay", 0, REG_SZ, (const BYTE*)"400", 4), ERROR_SUCCESS);
  RegCloseKey(h);
  // The variable still holds the old handle value, and both a second close and a query through it
  // must be recognised as stale.
  EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
  DWORD cb = 0;
  EXPECT_EQ(RegQueryValueExA(h, "MenuShowDelay", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE);

  // Query, enumerate and notify rights only (what a read-only registry object asks for).
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, 0x19, &h), ERROR_SUCCESS);
  char buf[8];
  cb = sizeof buf;
  EXPECT_EQ(RegQueryValueExA(h, "MenuShowDelay", nullptr, nullptr, (LPBYTE)buf, &cb), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(h, "MenuShowDelay", 0, REG_SZ, (const BYTE*)"1", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(h, "MenuShowDelay"), ERROR_ACCESS_DENIED);
  RegCloseKey(h);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Missing", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
  // A failed open sets the result to null, replacing the closed handle that h held.
  EXPECT_EQ(h, nullptr);

  // The file type is registered below the classes root opened for reading; the new key
  // gets the rights asked for it.
  HKEY root, svf;
  // A null sub-key opens the root itself as an ordinary handle, which is limited to the rights
  // asked for, here reading.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &root), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyExA(root, ".svf", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &svf, nullptr), ERROR_SUCCESS);
  char type[100] = "Sorvanta Tolvex Document";
  // A null name addresses the default value. All 100 bytes of the array are passed, the text and
  // its zero padding.
  EXPECT_EQ(RegSetValueExA(svf, nullptr, 0, REG_SZ, (const BYTE*)type, sizeof type), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(root, "x", 0, REG_SZ, (const BYTE*)type, 2), ERROR_ACCESS_DENIED);
  RegCloseKey(svf);
  RegCloseKey(root);
}

// A write killed after the new store went to its temporary file, before it replaced the
// old one, leaves the old store as it was.
TEST_F(RegistryTest, ACrashInTheMiddleOfAWriteLeavesTheOldStore) {
  ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX", "value", 1), ERROR_SUCCESS);
  const std::string before = ReadFile(StorePath());
  // ReadFile gives an empty string for a missing file, so without this check the later comparison
  // could succeed with no store at all.
  ASSERT_FALSE(before.empty());

  // The child gets its own copy of the registry in memory but shares the folder, so what it does
  // can reach the parent only through files.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // SIGKILL cannot be caught, so no cleanup or exit handler runs in the child, as in a real
    // crash.
    RegSetWriteHookForTesting([](const char*) { raise(SIGKILL); });
    DWORD v = 2;
    // Through the predefined root: written at once, so the hook fires inside this call.
    RegSetValueExA(HKEY_CURRENT_USER, "value", 0, REG_DWORD, (const BYTE*)&v, 4);
    // Leaves without exit handlers, so the child neither goes on as a second test run nor does any
    // work at exit. The parent sees a normal exit and fails the signal check.
    _exit(0);  // not reached when the hook fires
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write did not reach its temporary file";
  bool tempLeft = false;
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  for (const auto& n : ListFolder(folder_)) tempLeft |= n.rfind("registry.dat.tmp.", 0) == 0;
  EXPECT_TRUE(tempLeft);

  // The child set its value on the root itself, so it is this comparison of the whole file that
  // would reveal it; the read below shows that the old store still loads.
  EXPECT_EQ(ReadFile(StorePath()), before);
  RegDiscardAndReloadForTesting();
  std::string data;
  DWORD type;
  ASSERT_EQ(Read(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX", "value", &data, &type), ERROR_SUCCESS);
  EXPECT_EQ(data, std::string("\1\0\0\0", 4));
  // The dead writer's temporary file is cleared away on loading.
  for (const auto& n : ListFolder(folder_)) EXPECT_EQ(n.rfind("registry.dat.tmp.", 0), std::string::npos) << n;
}

TEST_F(RegistryTest, ADamagedStoreIsSetAsideAndTheProgramStartsEmpty) {
  ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "Software\\A", "v", 7), ERROR_SUCCESS);
  const std::string good = ReadFile(StorePath());

  std::string flipped = good;
  // Flips a single bit in the middle and leaves the stored checksum as it was.
  flipped[flipped.size() / 2] ^= 0x40;
  // Deeply nested keys with a correct checksum: must be refused without exhausting the stack.
  std::string deep("TVXREG\x01\n", 8);
  PutU32(deep, 3);
  // An empty root takes three numbers, all zero here: name length, value count and sub-key count.
  for (int root = 0; root < 2; ++root) {
    PutU32(deep, 0); PutU32(deep, 0); PutU32(deep, 0);
  }
  PutU32(deep, 0);  // third root: no name, no values, one sub-key chain
  PutU32(deep, 0);
  PutU32(deep, 1);
  // Each level is 13 bytes: name length 1, the letter, no values, one sub-key. That makes
  // 1,300,000 bytes for 100,000 levels, and the last one announces a child that does not follow.
  for (int i = 0; i < 100000; ++i) {
    PutU32(deep, 1);
    deep += 'k';
    PutU32(deep, 0);
    PutU32(deep, 1);
  }
  // The sum covers all bytes so far, including the signature, and is computed before its own four
  // bytes are appended.
  PutU32(deep, Crc32(deep));
  std::string hugeCount("TVXREG\x01\n", 8);
  PutU32(hugeCount, 3);
  PutU32(hugeCount, 0);
  // The whole file is 24 bytes long, so the count has to be checked against the data that is left
  // before anything is allocated or read for it.
  PutU32(hugeCount, 0xFFFFFFF0u);  // values claimed far beyond the file
  PutU32(hugeCount, Crc32(hugeCount));

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"garbage", "this is not a registry store at all"},
      {"flipped byte", flipped},
      {"truncated", good.substr(0, good.size() - 7)},
      {"empty file", ""},
      {"nested too deep", deep},
      {"huge count", hugeCount},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left, its set-aside file and its fresh store, so that the
    // count of one file below holds.
    for (const auto& n : ListFolder(folder_)) unlink((folder_ + "/" + n).c_str());
    WriteFile(StorePath(), c.bytes);
    testing::internal::CaptureStderr();
    // Discarding matters here: the reload used in TearDown writes pending changes first, which
    // could replace the bytes just placed in the store file.
    RegDiscardAndReloadForTesting();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;

    std::vector<std::string> names = ListFolder(folder_);
    // One file means that the bad store was renamed, not copied, and that loading alone does not
    // write a new one.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("registry.dat.damaged-", 0), 0u) << names[0];
    EXPECT_EQ(ReadFile(folder_ + "/" + names[0]), c.bytes);
    // This key was in memory until the reload, so its absence shows that nothing was carried over
    // from before or from the damaged file.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\A"));

    // The empty registry works and writes a fresh store.
    ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "Software\\B", "v", 1), ERROR_SUCCESS);
    RegDiscardAndReloadForTesting();
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\B"));
  }
}

TEST_F(RegistryTest, AChangeIsDurableOnceItsKeyIsClosedOrFlushed) {
  HKEY h;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Flush", &h), ERROR_SUCCESS);
  DWORD v = 9;
  ASSERT_EQ(RegSetValueExA(h, "v", 0, REG_DWORD, (const BYTE*)&v, 4), ERROR_SUCCESS);
  // The handle is still open, so the flush alone has to bring the value to disk.
  ASSERT_EQ(RegFlushKey(h), ERROR_SUCCESS);
  RegDiscardAndReloadForTesting();  // the handle is gone with the old program
  std::string data;
  DWORD type;
  EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software\\Flush", "v", &data, &type), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_DWORD);

  // Through a predefined root a change is written at once.
  ASSERT_EQ(RegSetValueExA(HKEY_LOCAL_MACHINE, "direct", 0, REG_DWORD, (const BYTE*)&v, 4), ERROR_SUCCESS);
  RegDiscardAndReloadForTesting();
  // An empty path opens the root itself, where the value was set.
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "", "direct", &data, &type), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(HKEY_LOCAL_MACHINE, "direct"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(HKEY_LOCAL_MACHINE, "direct"), ERROR_FILE_NOT_FOUND);
  RegDiscardAndReloadForTesting();
  // The deletion through the root was written at once too; otherwise the value would be back after
  // the reload.
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "", "direct", &data, &type), ERROR_FILE_NOT_FOUND);
}

// ---- Application profile -----------------------------------------------------------------
TEST_F(RegistryTest, ProfileValuesRoundTripUnderTheApplicationKey) {
  CWinAppProfile app("TAVERIX");
  app.SetRegistryKey("Sorvanta");
  EXPECT_STREQ(app.m_pszRegistryKey, "Sorvanta");
  EXPECT_STREQ(app.m_pszProfileName, "TAVERIX");

  EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", -5));
  EXPECT_TRUE(app.WriteProfileString("Recent File List", "File1", "C:\\文档\\a.svf"));
  BYTE blob[300];
  // The product is cut to a byte, so the pattern wraps: index 37 gives 259, stored as 3. The 300
  // bytes thus include zeros and high values.
  for (int i = 0; i < 300; ++i) blob[i] = (BYTE)(i * 7);
  EXPECT_TRUE(app.WriteProfileBinary("Settings", "Blob", blob, sizeof blob));
  RegDiscardAndReloadForTesting();

  // The getter returns an unsigned number, so -5 comes back as 0xFFFFFFFB and the cast restores
  // the sign.
  EXPECT_EQ((int)app.GetProfileInt("Settings", "Count", 3), -5);
  EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 3), 3u);
  EXPECT_EQ(app.GetProfileInt("Recent File List", "File1", 4), 4u);  // text, not a number
  EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), "C:\\文档\\a.svf");
  EXPECT_EQ(app.GetProfileString("Recent File List", "File9", "none"), "none");
  LPBYTE data = nullptr;
  UINT n = 0;
  // On success the caller owns the returned array and frees it with delete[]. On failure the
  // pointer is null and the size 0, so there is nothing to free.
  ASSERT_TRUE(app.GetProfileBinary("Settings", "Blob", &data, &n));
  ASSERT_EQ(n, sizeof blob);
  EXPECT_EQ(memcmp(data, blob, n), 0);
  delete[] data;
  EXPECT_FALSE(app.GetProfileBinary("Settings", "Nothing", &data, &n));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(n, 0u);

  // The same key, as the UI library spells its path.
  std::string raw;
  DWORD type;
  // The path is "Software", the registry key, the profile name and the section, in that order. The
  // value is a plain DWORD, -5 with its low byte first.
  ASSERT_EQ(Read(HKEY_CURRENT_USER, "SOFTWARE\\Sorvanta\\TAVERIX\\Settings", "Count", &raw, &type), ERROR_SUCCESS);
  EXPECT_EQ(raw, std::string("\xFB\xFF\xFF\xFF", 4));
  EXPECT_EQ(type, (DWORD)REG_DWORD);
}

TEST_F(RegistryTest, ProfileWritesOfNullDeleteEntriesAndSections) {
  CWinAppProfile app("TAVERIX");
  app.SetRegistryKey("Sorvanta");
  ASSERT_TRUE(app.WriteProfileString("Sec", "a", "1"));
  ASSERT_TRUE(app.WriteProfileString("Sec", "b", "2"));
  // A key below the section, so that deleting the section has to remove more than its values.
  ASSERT_EQ(WriteDword(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX\\Sec\\Nested", "v", 1), ERROR_SUCCESS);

  // A null text deletes just this entry, after which the getter falls back to its default; a null
  // entry name, further down, deletes the whole section.
  EXPECT_TRUE(app.WriteProfileString("Sec", "a", nullptr));
  EXPECT_EQ(app.GetProfileString("Sec", "a", "gone"), "gone");
  EXPECT_EQ(app.GetProfileString("Sec", "b"), "2");

  EXPECT_TRUE(app.WriteProfileString("Sec", nullptr, nullptr));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX\\Sec"));
  EXPECT_FALSE(app.WriteProfileString("Sec", nullptr, nullptr));  // nothing left to delete
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX"));

  // Asking for a section's key creates the section if it is missing, and the caller has to close
  // the handle.
  HKEY h = app.GetSectionKey("Other");
  ASSERT_NE(h, nullptr);
  RegCloseKey(h);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Sorvanta\\TAVERIX\\Other"));
}

// Reading settings never writes the store, on an empty profile (where nothing is created) or a
// full one; a change through nested handles (the application key, its section) is written once,
// and writing a value as it is stored writes nothing.
TEST_F(RegistryTest, ReadsWriteNothingAndAChangeSetIsWrittenOnce) {
  CWinAppProfile app("TAVERIX");
  app.SetRegistryKey("Sorvanta");
  // Performs one read of each kind and ignores the results, so it can run on an empty profile and
  // on a full one.
  auto reads = [&app] {
    app.GetProfileInt("Settings", "Count", 3);
    app.GetProfileString("Recent File List", "File1", "none");
    LPBYTE data = nullptr;
    UINT n = 0;
    if (app.GetProfileBinary("Settings", "Blob", &data, &n)) delete[] data;
  };
  // The counter is compared only with a value taken just before, so writes made earlier do not
  // matter.
  long nBefore = RegGetStoreWriteCountForTesting();
  reads();
  EXPECT_EQ(RegGetStoreWriteCountForTesting(), nBefore) << "reading an empty profile";
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software"));

  nBefore = RegGetStoreWriteCountForTesting();
  EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", 7));
  // The new keys are Software, Sorvanta, TAVERIX and Settings. Closing their nested handles one
  // after another must add up to a single write.
  EXPECT_EQ(RegGetStoreWriteCountForTesting(), nBefore + 1) << "the first setting, with its four new keys";
  EXPECT_TRUE(app.WriteProfileString("Recent File List", "File1", "a.svf"));
  BYTE blob[3] = {1, 2, 3};
  EXPECT_TRUE(app.WriteProfileBinary("Settings", "Blob", blob, sizeof blob));
  RegDiscardAndReloadForTesting();  // all of it was written

  nBefore = RegGetStoreWriteCountForTesting();
  reads();
  EXPECT_EQ((int)app.GetProfileInt("Settings", "Count", 3), 7);
  EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", 7));  // as stored
  HKEY h = nullptr;
  // Opened with full rights but not changed: it is an actual change, not the right to make one,
  // that causes a write on closing.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Sorvanta", 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
  RegCloseKey(h);
  EXPECT_EQ(RegGetStoreWriteCountForTesting(), nBefore) << "reading a full profile";

  // A handle that changed nothing closes without a write while one with changes stays open.
  HKEY hChanged = nullptr;
  // Creating the key is itself a change, and it stays pending until this handle is closed.
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Batch", &hChanged), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &h), ERROR_SUCCESS);
  RegCloseKey(h);
  EXPECT_EQ(RegGetStoreWriteCountForTesting(), nBefore);
  RegCloseKey(hChanged);
  EXPECT_EQ(RegGetStoreWriteCountForTesting(), nBefore + 1);
}

// Without SetRegistryKey the profile has no place to store anything: writes report failure, reads
// return the caller's default, and no key is created on the way.
TEST_F(RegistryTest, WithoutARegistryKeyThereIsNoProfile) {
  CWinAppProfile app("STAGORIX");
  EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
  EXPECT_FALSE(app.WriteProfileInt("S", "e", 1));
  EXPECT_EQ(app.GetProfileInt("S", "e", 42), 42u);
  EXPECT_EQ(app.GetProfileString("S", "e", "d"), "d");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software"));
}

}  // namespace

}  // namespace registry_test
