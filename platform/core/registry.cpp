/*
 * Implements the registry calls on an in-memory tree of keys and values that is loaded from one
 * file on first use and written back whole. A call takes the store's lock, turns its handle into a
 * tree node through Resolve, checks what it needs to and works on that node. Changes through a
 * predefined root and deletions of keys go to disk at once; others wait for the last changed
 * handle to close, a flush or the program's end. Names are compared in folded form but keep the
 * case they were created with. A damaged file is set aside and an empty tree takes its place.
 */
#include "platform/core/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A store file must start with these 8 bytes; Load treats a file with another start as damaged, so
// changing them shuts out existing stores.
constexpr char kMagic[8] = {'T', 'V', 'X', 'R', 'E', 'G', 0x01, '\n'};
constexpr const char* kStoreName = "registry.dat";
// Followed by the writer's process id in decimal, which RemoveStaleTemps reads back from the file
// name.
constexpr const char* kTempPrefix = "registry.dat.tmp.";
// Also bounds the recursion of MarkDeleted, WriteNode and ReadNode, which go one call deeper per
// key level.
constexpr int kMaxDepth = 512;          // nesting limit of keys, in memory and on disk
// Tested both when a key is created and when the file is read, so a tree that was accepted in
// memory can be loaded again.
constexpr size_t kMaxKeyName = 255;     // bytes of one key name
constexpr size_t kMaxValueName = 16383; // bytes of one value name

// ---- Names -------------------------------------------------------------------------------
// Case-folded form of a name: ASCII letters lowered, double-byte characters copied whole.
std::string Fold(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    // The second byte of a double-byte character can lie in the range of A to Z, and lowering it
    // would give another character: 0x81 0x41 stays as it is, while a lone 0x41 becomes 0x61. A
    // lead byte at the very end has no partner and is copied alone.
    if (c >= 0x81 && c <= 0xFE && i + 1 < s.size()) {
      r += s[i];
      r += s[++i];
    } else {
      r += (c >= 'A' && c <= 'Z') ? (char)(c + 32) : (char)c;
    }
  }
  return r;
}

// Splits a key path at backslashes that start a character (a 0x5C trail byte of a
// double-byte character is part of the name). Empty parts are skipped.
std::vector<std::string> SplitPath(const char* p) {
  std::vector<std::string> parts;
  std::string cur;
  // No path gives no parts, which Walk and the callers take as the key itself.
  if (!p) return parts;
  while (*p) {
    unsigned char c = (unsigned char)*p;
    // The test of p[1] keeps a lead byte at the end of the string from pulling in the terminating
    // zero and stepping past it.
    if (c >= 0x81 && c <= 0xFE && p[1]) {
      cur += p[0];
      cur += p[1];
      p += 2;
      continue;
    }
    if (c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += (char)c;
    }
    ++p;
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// ---- The tree ----------------------------------------------------------------------------
struct RegValue {
  // The name keeps the case of its first writing, and an empty name is the key's default value.
  // The data are raw bytes and may hold zeros.
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

// Parents own their children through subkeys, and the way back is a plain pointer, so no ownership
// cycle arises. An open handle shares ownership of its node, which can therefore outlive its
// removal from the tree; the deleted flag marks such a node.
struct Node {
  std::string name;
  Node* parent = nullptr;
  bool deleted = false;
  bool isRoot = false;
  std::map<std::string, std::shared_ptr<Node>> subkeys;  // by folded name
  std::vector<RegValue> values;                          // in creation order

  // A root has depth 0 and a key directly below it depth 1.
  int Depth() const {
    int d = 0;
    for (const Node* n = this; n->parent; n = n->parent) ++d;
    return d;
  }
  // The result points into the values vector, so it must not be used after a value has been added
  // or erased.
  RegValue* FindValue(const std::string& nm) {
    std::string f = Fold(nm);
    for (auto& v : values)
      if (Fold(v.name) == f) return &v;
    return nullptr;
  }
};

// The whole subtree is marked, because a handle may be open on a key far below the one being
// deleted.
void MarkDeleted(Node* n) {
  n->deleted = true;
  for (auto& [k, child] : n->subkeys) MarkDeleted(child.get());
}

struct OpenKey {
  std::shared_ptr<Node> node;
  REGSAM access = 0;
  bool changed = false;  // a change made through this handle waits to be written
};

struct Store {
  std::recursive_mutex mutex;
  std::shared_ptr<Node> roots[3];
  std::map<uintptr_t, OpenKey> handles;
  // Numbers go up by 4 and are not set back on a reload, so a handle from before the reload is
  // reported as invalid instead of reaching some new key.
  uintptr_t nextHandle = 0x1000;
  bool loaded = false;
  bool dirty = false;
  std::string folderOverride;
  bool hasOverride = false;
  std::string path;  // the store file in use
  void (*writeHook)(const char*) = nullptr;
  long writes = 0;  // store files written since the program started

  // Dirty is still set here when a changed handle was never closed or an earlier write failed.
  ~Store() {
    // Normal program end: write what is pending.
    if (loaded && dirty) Persist();
  }

  std::string Folder() const {
    // An override is used as it stands, without the "/taverix" ending.
    if (hasOverride) return folderOverride;
    const char* xdg = getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored. With HOME set to /home/u the folder is then
    // /home/u/.config/taverix.
    if (xdg && xdg[0] == '/') {
      base = xdg;
    } else {
      const char* home = getenv("HOME");
      base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return base + "/taverix";
  }

  void ResetTree() {
    // The order must agree with RootIndex and with the order of the roots in the store file.
    static const char* const kRootNames[3] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
    for (int i = 0; i < 3; ++i) {
      if (roots[i]) MarkDeleted(roots[i].get());
      roots[i] = std::make_shared<Node>();
      roots[i]->name = kRootNames[i];
      roots[i]->isRoot = true;
    }
    // Open handles point into the old tree, which is now marked deleted; forget them.
    handles.clear();
    // Unsaved changes of the old tree are dropped here; a caller that wants to keep them calls
    // Persist first.
    dirty = false;
  }

  void EnsureLoaded() {
    if (!loaded) Load();
  }

  void Load();
  bool Persist();
  void RemoveStaleTemps(const std::string& folder);
};

Store& TheStore() {
  // Built on the first call and destroyed at normal program end, when the destructor writes what
  // is pending.
  static Store store;
  return store;
}

// ---- Serialisation -----------------------------------------------------------------------
uint32_t Crc32(const unsigned char* p, size_t n) {
  // Remainders for each possible byte value under the reflected CRC-32 polynomial, computed on the
  // first call. The ready flag is a plain bool, so the exported functions rely on the store's lock
  // here.
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  // Starting from all ones and inverting the end result is the usual CRC-32 form: the text
  // "123456789" gives 0xCBF43926.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The byte order is fixed whatever the host uses: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += (char)((v >> (8 * i)) & 0xFF);
}
// The length goes first, so the bytes may include zeros.
void PutBytes(std::string& out, const std::string& s) {
  PutU32(out, (uint32_t)s.size());
  out += s;
}

// The order of the fields is the file format and must match Reader::ReadNode. The folded names
// used as map keys are not stored, since reading computes them again.
void WriteNode(std::string& out, const Node& n) {
  PutBytes(out, n.name);
  PutU32(out, (uint32_t)n.values.size());
  for (const auto& v : n.values) {
    PutBytes(out, v.name);
    PutU32(out, v.type);
    PutBytes(out, v.data);
  }
  PutU32(out, (uint32_t)n.subkeys.size());
  for (const auto& [k, child] : n.subkeys) WriteNode(out, *child);
}

// A cursor over the loaded bytes: p and left move together, and each read tests left first. A
// failure returns false up through the whole recursion.
struct Reader {
  const unsigned char* p;
  size_t left;
  std::string error;

  bool U32(uint32_t& v) {
    if (left < 4) return Fail("truncated");
    v = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
    p += 4;
    left -= 4;
    return true;
  }
  bool Bytes(std::string& s, size_t maxLen) {
    uint32_t n;
    if (!U32(n)) return false;
    // Tested before the copy, so a damaged length can neither read past the end nor ask for a huge
    // string.
    if (n > left) return Fail("truncated");
    if (n > maxLen) return Fail("name too long");
    s.assign((const char*)p, n);
    p += n;
    left -= n;
    return true;
  }
  bool Fail(const char* why) {
    // The first reason is kept, as it is the one nearest to the damage.
    if (error.empty()) error = why;
    return false;
  }
  bool ReadNode(Node& n, int depth) {
    // Tested before anything is read, so a damaged file cannot drive the recursion deeper than the
    // tree allows.
    if (depth > kMaxDepth) return Fail("keys nested too deep");
    // Depth 0 is a root, whose stored name Load replaces afterwards, so it has a limit of its own.
    if (!Bytes(n.name, depth == 0 ? 64 : kMaxKeyName)) return false;
    if (depth > 0 && n.name.empty()) return Fail("empty key name");
    uint32_t nv;
    if (!U32(nv)) return false;
    // Every value record takes at least 12 bytes: a count beyond that is damage.
    if (nv > left / 12) return Fail("bad value count");
    n.values.reserve(nv);
    for (uint32_t i = 0; i < nv; ++i) {
      RegValue v;
      if (!Bytes(v.name, kMaxValueName) || !U32(v.type) || !Bytes(v.data, SIZE_MAX)) return false;
      // FindValue compares folded names, so "Size" and "SIZE" in one key count as damage; the
      // second could never be found by name.
      if (n.FindValue(v.name)) return Fail("duplicate value name");
      n.values.push_back(std::move(v));
    }
    uint32_t nk;
    if (!U32(nk)) return false;
    // A key record has at least a name length, a value count and a key count, 4 bytes each. With
    // 120 bytes left, a count above 10 is therefore refused before the loop starts.
    if (nk > left / 12) return Fail("bad key count");
    for (uint32_t i = 0; i < nk; ++i) {
      auto child = std::make_shared<Node>();
      if (!ReadNode(*child, depth + 1)) return false;
      std::string f = Fold(child->name);
      if (n.subkeys.count(f)) return Fail("duplicate key name");
      // The address of n stays valid because nodes live in shared_ptr allocations and are never
      // moved.
      child->parent = &n;
      n.subkeys.emplace(f, std::move(child));
    }
    return true;
  }
};

bool ReadWholeFile(const std::string& path, std::string& out, int& err) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The error number lets Load tell a missing file, which is normal on a first run, from one
    // that cannot be read.
    err = errno;
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, (size_t)n);
  }
  close(fd);
  return true;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // A write may take only part of the data, so the next round goes on from the bytes already
    // done.
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += (size_t)n;
  }
  return true;
}

// Creates the levels from left to right: for /a/b the empty first part is skipped, then /a and
// /a/b are made. Folders made here are open to the owner alone.
bool MakeFolders(const std::string& folder) {
  std::string cur;
  size_t i = 0;
  while (i <= folder.size()) {
    size_t j = folder.find('/', i);
    if (j == std::string::npos) j = folder.size();
    cur = folder.substr(0, j);
    if (!cur.empty() && mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
    i = j + 1;
  }
  struct stat st;
  // EEXIST is also reported for a plain file of that name, so the end result is checked to be a
  // folder.
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Temporary files left by a writer that died before renaming are removed; those of a
// writer still running are left alone.
void Store::RemoveStaleTemps(const std::string& folder) {
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  size_t plen = strlen(kTempPrefix);
  while (struct dirent* e = readdir(d)) {
    if (strncmp(e->d_name, kTempPrefix, plen) != 0) continue;
    char* end = nullptr;
    long pid = strtol(e->d_name + plen, &end, 10);
    // The rest of the name must be a positive number and nothing else. Zero and negative values
    // have to go, because kill takes them as process groups.
    if (!end || *end || pid <= 0) continue;
    // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves that it
    // is gone; another error, such as EPERM, can come from a writer that is still running.
    if (pid != (long)getpid() && kill((pid_t)pid, 0) != 0 && errno == ESRCH)
      unlink((folder + "/" + e->d_name).c_str());
  }
  closedir(d);
}

void Store::Load() {
  // Resetting first means that each early return below leaves three usable empty roots.
  ResetTree();
  // Set before the file is read, so a failed load is not tried again, and reported again, on each
  // later call.
  loaded = true;
  std::string folder = Folder();
  path = folder + "/" + kStoreName;
  RemoveStaleTemps(folder);

  std::string data;
  int err = 0;
  if (!ReadWholeFile(path, data, err)) {
    if (err != ENOENT)
      fprintf(stderr, "taverix: cannot read the registry store %s (%s); starting with an empty registry\n",
              path.c_str(), strerror(err));
    return;
  }

  const char* why = nullptr;
  std::string reason;
  const unsigned char* bytes = (const unsigned char*)data.data();
  // The smallest size accepted is 16 bytes: 8 of magic, 4 for the root count and 4 for the
  // checksum.
  if (data.size() < sizeof kMagic + 8 || memcmp(bytes, kMagic, sizeof kMagic) != 0) {
    why = "not a registry store";
  } else {
    // The checksum is the last 4 bytes and covers everything before it, the magic included.
    size_t body = data.size() - 4;
    uint32_t stored = (uint32_t)bytes[body] | ((uint32_t)bytes[body + 1] << 8) |
                      ((uint32_t)bytes[body + 2] << 16) | ((uint32_t)bytes[body + 3] << 24);
    if (Crc32(bytes, body) != stored) {
      why = "checksum mismatch";
    } else {
      // The reader gets the bytes between magic and checksum, so no length or count in the file
      // can reach into the checksum.
      Reader r{bytes + sizeof kMagic, body - sizeof kMagic, {}};
      uint32_t nroots = 0;
      // The file is read into separate roots that replace the empty ones only after all of it
      // proved good, so a half-read tree is never used.
      std::shared_ptr<Node> loadedRoots[3];
      bool ok = r.U32(nroots);
      if (ok && nroots != 3) ok = r.Fail("bad root count");
      for (int i = 0; ok && i < 3; ++i) {
        loadedRoots[i] = std::make_shared<Node>();
        ok = r.ReadNode(*loadedRoots[i], 0);
      }
      if (ok && r.left != 0) ok = r.Fail("trailing bytes");
      if (ok) {
        for (int i = 0; i < 3; ++i) {
          // The fixed names win over whatever the file says.
          loadedRoots[i]->name = roots[i]->name;
          loadedRoots[i]->isRoot = true;
          roots[i] = loadedRoots[i];
        }
        return;
      }
      // Copied because r ends with this block, while why is still needed for the messages below.
      reason = r.error;
      why = reason.c_str();
    }
  }

  // Damaged: set the file aside so that the next write does not destroy the evidence.
  char stamp[32];
  time_t now = time(nullptr);
  struct tm tmv;
  localtime_r(&now, &tmv);
  strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
  std::string aside = path + ".damaged-" + stamp;
  if (rename(path.c_str(), aside.c_str()) == 0)
    fprintf(stderr, "taverix: the registry store %s is damaged (%s); set aside as %s, starting with an empty registry\n",
            path.c_str(), why, aside.c_str());
  else
    fprintf(stderr, "taverix: the registry store %s is damaged (%s) and cannot be set aside (%s); starting with an empty registry\n",
            path.c_str(), why, strerror(errno));
}

// Writes the whole tree to a temporary file next to the store and renames it over the old one, so
// a reader finds either the old store or the new one complete. On failure dirty stays set, and the
// changes go out with the next successful write.
bool Store::Persist() {
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, 3);
  for (auto& r : roots) WriteNode(out, *r);
  // The checksum is computed before its own 4 bytes are appended, which is what Load expects.
  PutU32(out, Crc32((const unsigned char*)out.data(), out.size()));

  std::string folder = Folder();
  if (!MakeFolders(folder)) {
    fprintf(stderr, "taverix: cannot create the registry folder %s (%s)\n", folder.c_str(), strerror(errno));
    return false;
  }
  // The process id in the name keeps two programs that save at the same time from writing into one
  // temporary file.
  std::string temp = folder + "/" + kTempPrefix + std::to_string((long)getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  int err = ok ? 0 : errno;
  // The data must be on disk before the rename; otherwise a power loss could leave the store's
  // name on a file without its contents.
  if (ok && (!WriteAll(fd, out) || fsync(fd) != 0)) {
    ok = false;
    err = errno;
  }
  // The file is closed even after a failed write, but the test of ok keeps the first error for the
  // message.
  if (fd >= 0 && close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  // Called at the moment when the new file is complete and the old store is still in place.
  if (ok && writeHook) writeHook(temp.c_str());
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    fprintf(stderr, "taverix: cannot write the registry store %s (%s); the previous store is kept\n", path.c_str(),
            strerror(err));
    return false;
  }
  // Make the rename itself durable.
  int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened or synced does not fail the call, because the new store is
  // already in place.
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  dirty = false;
  // The file now holds the changes of all handles, so closing them later needs no further write.
  for (auto& [id, key] : handles) key.changed = false;
  ++writes;
  return true;
}

// ---- Handles -----------------------------------------------------------------------------
int RootIndex(HKEY h) {
  // The result is the position in Store::roots.
  if (h == HKEY_CLASSES_ROOT) return 0;
  if (h == HKEY_CURRENT_USER) return 1;
  if (h == HKEY_LOCAL_MACHINE) return 2;
  return -1;
}

// Looks up a handle; predefined roots have every right.
LSTATUS Resolve(Store& s, HKEY h, std::shared_ptr<Node>& node, REGSAM& access) {
  s.EnsureLoaded();
  int r = RootIndex(h);
  if (r >= 0) {
    node = s.roots[r];
    access = KEY_ALL_ACCESS;
    return ERROR_SUCCESS;
  }
  auto it = s.handles.find((uintptr_t)h);
  if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
  node = it->second.node;
  access = it->second.access;
  // The node is still valid memory, since the handle shares its ownership. RegCloseKey does not
  // come through here, so a handle on a deleted key can still be closed.
  if (node->deleted) return ERROR_KEY_DELETED;
  return ERROR_SUCCESS;
}

// A key handle resolved under the store's lock, which is held while the object lives.
struct LockedKey {
  explicit LockedKey(HKEY h) : store(TheStore()), lock(store.mutex) { status = Resolve(store, h, node, access); }
  // Why the handle cannot be used: Resolve's failure, or ERROR_ACCESS_DENIED when it was
  // opened without the right `need` (none asked: any open key will do).
  LSTATUS Check(REGSAM need = 0) const {
    if (status != ERROR_SUCCESS) return status;
    // Callers ask for a single right; with several bits in need, having one of them would be
    // enough.
    return need && !(access & need) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
  }

  // The order of these members matters: lock needs store, and node comes after lock so that its
  // reference is released while the lock is still held.
  Store& store;
  std::lock_guard<std::recursive_mutex> lock;
  std::shared_ptr<Node> node;
  REGSAM access = 0;
  LSTATUS status = ERROR_SUCCESS;
};

bool IsPredefined(HKEY h) { return RootIndex(h) >= 0; }

HKEY NewHandle(Store& s, const std::shared_ptr<Node>& node, REGSAM access) {
  uintptr_t id = s.nextHandle;
  s.nextHandle += 4;
  // Each open gets its own entry, so two handles on one key have separate rights and separate
  // change marks.
  s.handles[id] = OpenKey{node, access};
  return (HKEY)id;
}

// Finds the key below `from` along `parts`; nullptr when a part is missing.
std::shared_ptr<Node> Walk(std::shared_ptr<Node> from, const std::vector<std::string>& parts) {
  for (const auto& p : parts) {
    auto it = from->subkeys.find(Fold(p));
    // With no parts the loop does not run and the starting key itself is returned.
    if (it == from->subkeys.end()) return nullptr;
    from = it->second;
  }
  return from;
}

// Runs before the tree is touched, so a refused path leaves no half-made keys behind. From a key
// at depth 510 a path of two parts is accepted and one of three is refused.
LSTATUS CheckNames(const std::vector<std::string>& parts, int baseDepth) {
  for (const auto& p : parts)
    if (p.size() > kMaxKeyName) return ERROR_INVALID_PARAMETER;
  if (baseDepth + (int)parts.size() > kMaxDepth) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

// A change through a predefined root handle is written at once; one through an opened handle
// when the last handle with changes is closed.
LSTATUS Changed(Store& s, HKEY via) {
  s.dirty = true;
  // If the write fails, the change stays in memory although the caller gets ERROR_CANTWRITE.
  if (IsPredefined(via)) return s.Persist() ? ERROR_SUCCESS : ERROR_CANTWRITE;
  auto it = s.handles.find((uintptr_t)via);
  if (it != s.handles.end()) it->second.changed = true;
  return ERROR_SUCCESS;
}

bool AnyHandleChanged(const Store& s) {
  for (const auto& [id, key] : s.handles)
    if (key.changed) return true;
  return false;
}

void CopyOut(LPBYTE dst, const std::string& src) {
  if (!src.empty()) memcpy(dst, src.data(), src.size());
}

// Removes a key with everything below it and writes the store at once, even through an opened
// handle. An empty path means the key hKey stands on.
LSTATUS DeleteTree(Store& s, HKEY hKey, LPCSTR lpSubKey) {
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  std::shared_ptr<Node> base;
  REGSAM access;
  LSTATUS st = Resolve(s, hKey, base, access);
  if (st != ERROR_SUCCESS) return st;
  auto target = Walk(base, SplitPath(lpSubKey));
  if (!target) return ERROR_FILE_NOT_FOUND;
  // Reached when the path is empty and the handle stands on a root, which has no parent to be
  // removed from.
  if (target->isRoot) return ERROR_ACCESS_DENIED;
  Node* parent = target->parent;
  // The local shared_ptr keeps the node alive after the erase, and marking comes first so that
  // open handles below it see the deletion. The parent pointer is cleared last, as the node no
  // longer belongs to a key.
  MarkDeleted(target.get());
  parent->subkeys.erase(Fold(target->name));
  target->parent = nullptr;
  s.dirty = true;
  return s.Persist() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

}  // namespace

// ---- Keys --------------------------------------------------------------------------------
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  std::shared_ptr<Node> base;
  REGSAM access;
  LSTATUS st = Resolve(s, hKey, base, access);
  if (st != ERROR_SUCCESS) return st;
  auto parts = SplitPath(lpSubKey);
  if ((st = CheckNames(parts, base->Depth())) != ERROR_SUCCESS) return st;
  auto node = Walk(base, parts);
  // Opening never creates a key, which is what lets a caller test for one without changing the
  // store.
  if (!node) return ERROR_FILE_NOT_FOUND;
  *phkResult = NewHandle(s, node, samDesired == MAXIMUM_ALLOWED ? KEY_ALL_ACCESS : samDesired);
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  return RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired, void*, PHKEY phkResult,
                        LPDWORD lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  LockedKey key(hKey);  // the parent's rights do not matter: any open key can have sub-keys created
  LSTATUS st = key.Check();
  if (st != ERROR_SUCCESS) return st;
  Store& s = key.store;
  std::shared_ptr<Node>& node = key.node;
  auto parts = SplitPath(lpSubKey);
  if ((st = CheckNames(parts, node->Depth())) != ERROR_SUCCESS) return st;
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  for (const auto& p : parts) {
    std::string f = Fold(p);
    auto it = node->subkeys.find(f);
    if (it == node->subkeys.end()) {
      auto child = std::make_shared<Node>();
      child->name = p;
      child->parent = node.get();
      it = node->subkeys.emplace(f, std::move(child)).first;
      // One new level is enough: for a\b with a present and b missing, the result is
      // REG_CREATED_NEW_KEY.
      disposition = REG_CREATED_NEW_KEY;
      s.dirty = true;
    }
    node = it->second;
  }
  if (lpdwDisposition) *lpdwDisposition = disposition;
  *phkResult = NewHandle(s, node, samDesired == MAXIMUM_ALLOWED ? KEY_ALL_ACCESS : samDesired);
  // A new key is a change of the handle that stands on it, written when that handle closes.
  if (disposition == REG_CREATED_NEW_KEY) return Changed(s, *phkResult);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  return RegCreateKeyExA(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, phkResult,
                         nullptr);
}

LSTATUS RegCloseKey(HKEY hKey) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // The predefined roots have no entry in the handle table, so there is nothing to release.
  if (IsPredefined(hKey)) return ERROR_SUCCESS;
  s.EnsureLoaded();
  auto it = s.handles.find((uintptr_t)hKey);
  if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
  const bool changed = it->second.changed;
  // The flag is copied first because erasing destroys it, and the erase must come before
  // AnyHandleChanged, or this handle would count itself. With changes through handles A and B,
  // closing A writes nothing and closing B writes both.
  s.handles.erase(it);
  // The changes are written together when the last handle that made some is closed.
  if (changed && s.dirty && !AnyHandleChanged(s) && !s.Persist()) return ERROR_CANTWRITE;
  return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY hKey) {
  LockedKey key(hKey);
  if (LSTATUS st = key.Check()) return st;
  Store& s = key.store;
  // The file is written whole, so this saves pending changes made through other handles as well.
  if (s.dirty && !s.Persist()) return ERROR_CANTWRITE;
  return ERROR_SUCCESS;
}

// ---- Values ------------------------------------------------------------------------------
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  LockedKey key(hKey);
  if (LSTATUS st = key.Check(KEY_QUERY_VALUE)) return st;
  std::shared_ptr<Node>& node = key.node;
  // A null name means the default value, stored under the empty name.
  RegValue* v = node->FindValue(lpValueName ? lpValueName : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (lpType) *lpType = v->type;
  if (!lpcbData) return ERROR_SUCCESS;
  DWORD need = (DWORD)v->data.size();
  // With a buffer that is too small, the caller gets the needed size and no data. A null lpData
  // skips this test and just asks for the size.
  if (lpData && *lpcbData < need) {
    *lpcbData = need;
    return ERROR_MORE_DATA;
  }
  if (lpData) CopyOut(lpData, v->data);
  *lpcbData = need;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  std::string name = lpValueName ? lpValueName : "";
  if (name.size() > kMaxValueName) return ERROR_INVALID_PARAMETER;
  LockedKey key(hKey);
  if (LSTATUS st = key.Check(KEY_SET_VALUE)) return st;
  Store& s = key.store;
  std::shared_ptr<Node>& node = key.node;
  // The search ignores case, so writing "SIZE" over an existing "Size" changes the data and keeps
  // the old spelling.
  RegValue* v = node->FindValue(name);
  // The length is given explicitly, so zeros inside the data take part in the comparison.
  const std::string_view data(lpData ? (const char*)lpData : "", lpData ? cbData : 0);
  // Writing a value as it is already stored changes nothing (and writes nothing).
  if (v && v->type == dwType && v->data == data) return ERROR_SUCCESS;
  if (!v) {
    node->values.push_back(RegValue{name, dwType, {}});
    // Taken after push_back, which may move the whole vector.
    v = &node->values.back();
  }
  v->type = dwType;
  v->data.assign((const char*)lpData, lpData ? cbData : 0);
  return Changed(s, hKey);
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  LockedKey key(hKey);
  if (LSTATUS st = key.Check(KEY_SET_VALUE)) return st;
  Store& s = key.store;
  std::shared_ptr<Node>& node = key.node;
  std::string f = Fold(lpValueName ? lpValueName : "");
  for (auto it = node->values.begin(); it != node->values.end(); ++it) {
    if (Fold(it->name) == f) {
      node->values.erase(it);
      // Must return at once, as the erase has invalidated the iterator. Later values move down one
      // place, which also shifts the indexes that RegEnumValueA takes.
      return Changed(s, hKey);
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

// Sets the default value of hKey or of a sub-key, which is created when missing. The last
// parameter is ignored, and the length comes from the text itself.
LSTATUS RegSetValueA(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD) {
  if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
  HKEY target = hKey;
  bool opened = false;
  if (lpSubKey && *lpSubKey) {
    LSTATUS st = RegCreateKeyExA(hKey, lpSubKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &target, nullptr);
    if (st != ERROR_SUCCESS) return st;
    opened = true;
  }
  LSTATUS st = RegSetValueExA(target, nullptr, 0, REG_SZ, (const BYTE*)lpData, (DWORD)strlen(lpData) + 1);
  if (opened) {
    // Closing is what writes the change, so its result counts unless setting the value has already
    // failed.
    LSTATUS cs = RegCloseKey(target);
    if (st == ERROR_SUCCESS) st = cs;
  }
  return st;
}

LSTATUS RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, LPLONG lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  HKEY target = hKey;
  bool opened = false;
  if (lpSubKey && *lpSubKey) {
    LSTATUS st = RegOpenKeyExA(hKey, lpSubKey, 0, KEY_QUERY_VALUE, &target);
    if (st != ERROR_SUCCESS) return st;
    opened = true;
  }
  DWORD type = 0, cb = 0;
  // The first query only learns the size; the second one fills a buffer of exactly that size.
  LSTATUS st = RegQueryValueExA(target, nullptr, nullptr, &type, nullptr, &cb);
  std::string text;
  if (st == ERROR_SUCCESS) {
    text.resize(cb);
    st = RegQueryValueExA(target, nullptr, nullptr, &type, (LPBYTE)text.data(), &cb);
    text.resize(cb);
    // A default value that is not text is reported as if it were missing.
    if (st == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) st = ERROR_FILE_NOT_FOUND;
  } else if (st == ERROR_FILE_NOT_FOUND) {
    st = ERROR_SUCCESS;  // no default value: the empty string
    text.clear();
  }
  if (opened) RegCloseKey(target);
  if (st != ERROR_SUCCESS) return st;
  // The text up to its first zero, plus a terminating zero.
  size_t len = strnlen(text.data(), text.size());
  // Text "abc" gives len 3 and need 4, whether or not its terminating zero was stored.
  LONG need = (LONG)len + 1;
  if (!lpcbData) return ERROR_SUCCESS;
  if (lpData && *lpcbData < need) {
    *lpcbData = need;
    return ERROR_MORE_DATA;
  }
  if (lpData) {
    memcpy(lpData, text.data(), len);
    lpData[len] = 0;
  }
  *lpcbData = need;
  return ERROR_SUCCESS;
}

// ---- Enumeration -------------------------------------------------------------------------
LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                      LPDWORD lpcchClass, LPFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
  LockedKey key(hKey);
  if (LSTATUS st = key.Check(KEY_ENUMERATE_SUB_KEYS)) return st;
  std::shared_ptr<Node>& node = key.node;
  if (dwIndex >= node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  // Sub-keys come in the order of their folded names, not of their creation. Creating or deleting
  // one between two calls can shift the indexes that follow.
  auto it = node->subkeys.begin();
  std::advance(it, dwIndex);
  const std::string& name = it->second->name;
  // Equality is refused too, because the terminating zero needs room: a name of 5 bytes takes a
  // buffer of 6.
  if (*lpcchName <= name.size()) {
    *lpcchName = (DWORD)name.size();  // what the name needs, without the terminating zero
    return ERROR_MORE_DATA;
  }
  memcpy(lpName, name.c_str(), name.size() + 1);
  *lpcchName = (DWORD)name.size();
  // Key classes are not stored, so the class is always the empty string; likewise the write time
  // below is always zero.
  if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = 0;
  if (lpcchClass) *lpcchClass = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName) {
  // A local copy, so the caller does not learn the needed length when the buffer is too small.
  DWORD cch = cchName;
  return RegEnumKeyExA(hKey, dwIndex, lpName, &cch, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                      LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  LockedKey key(hKey);
  if (LSTATUS st = key.Check(KEY_QUERY_VALUE)) return st;
  std::shared_ptr<Node>& node = key.node;
  if (dwIndex >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const RegValue& v = node->values[dwIndex];
  // Both the name and the data sizes are checked before anything is copied, so ERROR_MORE_DATA
  // leaves both buffers untouched.
  if (*lpcchValueName <= v.name.size()) {
    *lpcchValueName = (DWORD)v.name.size();
    return ERROR_MORE_DATA;
  }
  DWORD need = (DWORD)v.data.size();
  if (lpData && *lpcbData < need) {
    *lpcbData = need;
    return ERROR_MORE_DATA;
  }
  memcpy(lpValueName, v.name.c_str(), v.name.size() + 1);
  *lpcchValueName = (DWORD)v.name.size();
  if (lpType) *lpType = v.type;
  if (lpData) CopyOut(lpData, v.data);
  if (lpcbData) *lpcbData = need;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         LPFILETIME lpftLastWriteTime) {
  LockedKey key(hKey);
  if (LSTATUS st = key.Check()) return st;
  std::shared_ptr<Node>& node = key.node;
  // The name maxima leave out the terminating zero: if the longest key name has 3 bytes,
  // RegEnumKeyExA needs a buffer of 4. The data maximum counts the stored bytes as they are.
  DWORD maxKey = 0, maxName = 0, maxData = 0;
  for (const auto& [k, child] : node->subkeys) maxKey = std::max<DWORD>(maxKey, (DWORD)child->name.size());
  for (const auto& v : node->values) {
    maxName = std::max<DWORD>(maxName, (DWORD)v.name.size());
    maxData = std::max<DWORD>(maxData, (DWORD)v.data.size());
  }
  if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = 0;
  if (lpcchClass) *lpcchClass = 0;
  if (lpcSubKeys) *lpcSubKeys = (DWORD)node->subkeys.size();
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxKey;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = (DWORD)node->values.size();
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

// ---- Deletion ----------------------------------------------------------------------------
LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) { return DeleteTree(TheStore(), hKey, lpSubKey); }

// Does the same as RegDeleteKeyA, which also takes the sub-keys along.
LSTATUS SHDeleteKeyA(HKEY hKey, LPCSTR pszSubKey) { return DeleteTree(TheStore(), hKey, pszSubKey); }

// ---- Test support ------------------------------------------------------------------------
void RegSetStoreFolderForTesting(LPCSTR pszFolder) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // Pending changes must be written before the override changes, so that they land in the folder
  // they belong to.
  if (s.loaded && s.dirty) s.Persist();
  s.hasOverride = pszFolder != nullptr;
  s.folderOverride = pszFolder ? pszFolder : "";
  s.Load();
}

void RegReloadStoreForTesting() {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  if (s.loaded && s.dirty) s.Persist();
  s.Load();
}

void RegDiscardAndReloadForTesting() {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // Unlike the reload above, this drops unsaved changes, as if the program had ended without
  // writing them.
  s.Load();
}

const char* RegGetStorePathForTesting() {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.EnsureLoaded();
  // The pointer refers to the store's own string and holds only until the next load sets the path
  // again.
  return s.path.c_str();
}

long RegGetStoreWriteCountForTesting() {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  return s.writes;
}

void RegSetWriteHookForTesting(void (*pfnHook)(const char*)) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // A null pointer turns the hook off, since Persist tests it before calling.
  s.writeHook = pfnHook;
}
