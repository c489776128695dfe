/*
 * Carries out Win32-style file, folder, search and path calls on a POSIX file system. A caller's
 * GBK path loses its drive, gets "/" separators and becomes UTF-8 before a system call sees it;
 * names coming back take the opposite way. Open files and folder searches live in one
 * mutex-guarded table keyed by handle value, and calls that take a handle look it up there first.
 * Share modes are enforced from that table, so they bind this process and not others. A failed
 * system call's errno is turned into a Win32 code and left in the last error. Folder override and
 * temporary-folder fallback sit in globals under a second mutex.
 */
#include "platform/core/winfile.h"

#include "platform/core/gbk.h"
#include "platform/core/thread.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#ifndef ERROR_DIRECTORY
#define ERROR_DIRECTORY 267L
#endif
#ifndef ERROR_BUFFER_OVERFLOW
#define ERROR_BUFFER_OVERFLOW 111L
#endif

// ---- Encoding ----------------------------------------------------------------------------
namespace {

// A caller's path must be well-formed GBK: a lead byte followed by a trail byte
// (0x40-0xFE, not 0x7F); a stray byte would otherwise turn into a different name on disk.
bool ValidGbk(const std::string& s) {
  // The byte 0x80 lies outside the lead range and passes as a single character. A four-byte
  // sequence such as 81 30 81 30 is refused, because 0x30 is below the trail range.
  for (size_t i = 0; i < s.size(); ++i) {
    BYTE c = (BYTE)s[i];
    if (c == 0xFF) return false;
    if (c >= 0x81 && c <= 0xFE) {
      if (i + 1 >= s.size()) return false;
      // Moving i here consumes the trail byte, which may itself lie in the lead range and must not
      // be tested as the start of another character.
      BYTE t = (BYTE)s[++i];
      if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
    }
  }
  return true;
}

// On false the output string is left untouched, since validation comes before the conversion.
bool GbkToHost(const std::string& gbk, std::string& utf8) {
  if (!ValidGbk(gbk)) return false;
  utf8 = GbkToUtf8(std::string_view(gbk));
  return true;
}
std::string HostToGbk(const std::string& utf8) { return Utf8ToGbk(std::string_view(utf8)); }

// Compares one byte, so callers walking GBK text must first know that the byte is a whole
// character: 0x5C, the code of "\", also occurs as a trail byte.
inline bool IsSep(char c) { return c == '\\' || c == '/'; }

// Byte length of the GBK character at p (a lead byte followed by a trail byte is one
// character of two bytes).
inline int CharLen(const char* p) { return (IsDBCSLeadByte((BYTE)p[0]) && p[1] != '\0') ? 2 : 1; }

// Skips a leading drive ("C:").
const char* SkipDrive(const char* p) {
  // Reading p[1] is allowed because p[0] is a letter and therefore not the NUL.
  if (((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':') return p + 2;
  return p;
}

// Splits a GBK path into its components; `absolute` tells whether it began with a separator.
std::vector<std::string> FileSplitPath(const char* p, bool& absolute) {
  // The drive is dropped before the separator test, so "C:\a" is absolute while "C:a" is relative.
  // Both give the single component "a".
  p = SkipDrive(p);
  absolute = IsSep(*p);
  std::vector<std::string> parts;
  std::string cur;
  while (*p) {
    int n = CharLen(p);
    if (n == 1 && IsSep(*p)) {
      // Empty components are not stored, so doubled, leading and trailing separators leave no
      // trace: "\a\\b\" gives "a" and "b". A caller that cares about a trailing separator has to
      // test for it, as FullPath does.
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.append(p, n);
    }
    p += n;
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// Converts a caller's path to the host form; false (ERROR_PATH_NOT_FOUND or
// ERROR_INVALID_NAME set) when there is none.
bool ToHost(LPCSTR path, std::string& host) {
  // Null and empty paths are refused here, so a successful conversion leaves a non-empty host path
  // for the system calls.
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // With the drive gone, "C:dir\f" becomes "dir/f", relative to the current folder, and "D:\f" and
  // "C:\f" both become "/f".
  const char* p = SkipDrive(path);
  std::string mapped;
  if (!*p) mapped = ".";  // a bare drive: its current folder
  while (*p) {
    int n = CharLen(p);
    // Only a one-byte "\" is a separator. Replacing the byte inside a double-byte character would
    // change the character and make the path fail the GBK check below.
    if (n == 1 && *p == '\\') mapped += '/';
    else mapped.append(p, n);
    p += n;
  }
  if (!GbkToHost(mapped, host)) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  return true;
}

std::string ParentOf(const std::string& host) {
  // Trailing slashes are stripped first, so "a/b/" yields "a" and not "a/b". A name without a
  // slash yields "." and a name directly under the root yields "/". Works on the host form, where
  // "/" is the separator.
  std::string s = host;
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  size_t k = s.rfind('/');
  if (k == std::string::npos) return ".";
  if (k == 0) return "/";
  return s.substr(0, k);
}

// The error for a failed call on a path: a missing file in an existing folder is
// ERROR_FILE_NOT_FOUND, a missing folder on the way ERROR_PATH_NOT_FOUND.
DWORD PathError(int err, const std::string& host) {
  if (err == ENOENT) {
    struct stat st;
    // ENOENT alone does not say which part is missing, so the parent is looked up. For
    // "a/b/c.txt", an existing folder "a/b" gives the file error; a missing "a/b", or one that is
    // no folder, gives the path error. The extra stat may overwrite errno, which is why the
    // original value is passed in as err.
    std::string parent = ParentOf(host);
    if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
    return ERROR_FILE_NOT_FOUND;
  }
  return ErrnoToWin32Error(err);
}

// Returns FALSE so that a BOOL function can set the error and leave in a single return statement.
BOOL FailPath(int err, const std::string& host) {
  SetLastError(PathError(err, host));
  return FALSE;
}

// Copies a result into a caller's buffer with the usual contract: the length without the
// NUL when it fits, else the size needed with the NUL.
DWORD FileCopyOut(const std::string& s, DWORD n, LPSTR buf) {
  // For "abc" a buffer of 4 is filled and 3 is returned; a buffer of 3 is left untouched and 4 is
  // returned. Callers recognise success by a result equal to the text's length.
  if (!buf || n < s.size() + 1) return (DWORD)s.size() + 1;
  memcpy(buf, s.c_str(), s.size() + 1);
  return (DWORD)s.size();
}

FILETIME ToFileTime(const struct timespec& ts) {
  // 100 ns steps since 1601-01-01.
  LONGLONG v = ((LONGLONG)ts.tv_sec + 11644473600LL) * 10000000LL + ts.tv_nsec / 100;
  // A time before 1601 would wrap to a huge unsigned value when split into halves, so it is
  // clamped to zero.
  if (v < 0) v = 0;
  FILETIME ft;
  ft.dwLowDateTime = (DWORD)(v & 0xFFFFFFFF);
  ft.dwHighDateTime = (DWORD)((ULONGLONG)v >> 32);
  return ft;
}

// A file without the owner's write permission is the original platform's read-only file.
DWORD AttributesOf(const struct stat& st, const std::string& gbkName) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  else a |= FILE_ATTRIBUTE_ARCHIVE;
  // Looks at the owner's write bit in the mode and not at what the current user may do, so the
  // answer is the same for every user. CreateFileA, DeleteFileA and CopyContent test the same bit.
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  // Dot names count as hidden except the two folder links "." and "..". An empty name, which a
  // path ending in a separator produces, is not hidden.
  if (!gbkName.empty() && gbkName[0] == '.' && gbkName != "." && gbkName != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a;
}

// ---- Handle table ------------------------------------------------------------------------
struct OpenFile {
  // State shared by all handles duplicated from one open; the last shared_ptr to go closes it.
  // While fd is -1 the destructor closes nothing, which CreateFileA relies on when it refuses an
  // open late.
  int fd = -1;
  DWORD access = 0;
  // Sharing the opener granted to others; later opens in this process are checked against it, and
  // FILE_SHARE_DELETE decides whether the file may be deleted or renamed meanwhile.
  DWORD share = 0;
  bool deleteOnClose = false;
  std::string hostPath;
  // The path as the caller wrote it, not made absolute; GetFileHandlePath hands it back.
  CString winPath;
  // Device and inode identify the file itself, so share checks also catch it under another
  // spelling, a symbolic link or a second hard link.
  dev_t dev = 0;
  ino_t ino = 0;
  // The path is unlinked after the descriptor is closed. hostPath may be relative, so it is
  // resolved against the folder that is current at this moment.
  ~OpenFile() {
    if (fd >= 0) close(fd);
    if (deleteOnClose) unlink(hostPath.c_str());
  }
};

struct FindState {
  // A snapshot of the matches, filled and sorted by FindFirstFileA. Files added or removed later
  // do not change a running search.
  std::vector<WIN32_FIND_DATAA> entries;
  // Index of the entry that the next FindNextFileA delivers.
  size_t next = 0;
};

// One of the two pointers is set and the other is null. Lookups test the pointer they need, so a
// search handle passed to a file call, or the reverse, is reported as invalid.
struct Entry {
  std::shared_ptr<OpenFile> file;  // file handles
  std::shared_ptr<FindState> find;  // find handles
};

// The mutex guards all other members. It is not recursive: code holding it must not call FileOf or
// HeldOpen, which lock it themselves.
struct HandleTable {
  std::mutex mutex;
  std::map<uintptr_t, Entry> entries;
  uintptr_t nextId = 0;
  bool exitHookSet = false;
};

HandleTable& Handles() {
  static HandleTable* t = new HandleTable;  // survives static destruction (exit hook below)
  return *t;
}

// Handle values: a range of their own (apart from thread handles and global memory),
// never 0 or INVALID_HANDLE_VALUE, never reused.
HANDLE NewFileHandle(HandleTable& t, Entry e) {
  // The counter is raised before use and shifted by four bits, so values are 16 apart: the first
  // handle is 0x20000014, the second 0x20000024.
  uintptr_t key = 0x20000000u + (++t.nextId << 4) + 4;
  t.entries[key] = std::move(e);
  return reinterpret_cast<HANDLE>(key);
}

// Returns a counted reference, so the descriptor stays open for a caller in the middle of a
// transfer even if another thread closes the handle. The lock covers the lookup and not the later
// I/O.
std::shared_ptr<OpenFile> FileOf(HANDLE h) {
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(h));
  if (it == t.entries.end() || !it->second.file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second.file;
}

// Files still open at a normal exit that were to be removed on close are removed then.
void RemoveDeleteOnCloseFiles() {
  // Runs from atexit. The table is never destroyed, so the OpenFile destructors of handles still
  // open do not run at exit, and the names are unlinked here instead.
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& [key, e] : t.entries)
    if (e.file && e.file->deleteOnClose) unlink(e.file->hostPath.c_str());
}

// Whether an open handle of this process on the file (dev, ino) forbids an open with the
// given access and share mode (or is forbidden by it).
bool ShareConflict(HandleTable& t, dev_t dev, ino_t ino, DWORD access, DWORD share) {
  // The caller holds t.mutex. The test runs both ways: if the first open reads and shares reading,
  // a second open for writing fails because the first did not share writing. A second open for
  // reading that shares nothing fails too, because the first is already reading.
  for (auto& [key, e] : t.entries) {
    if (!e.file || e.file->dev != dev || e.file->ino != ino) continue;
    const OpenFile& o = *e.file;
    if ((access & GENERIC_READ) && !(o.share & FILE_SHARE_READ)) return true;
    if ((access & GENERIC_WRITE) && !(o.share & FILE_SHARE_WRITE)) return true;
    if ((o.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return true;
    if ((o.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return true;
  }
  return false;
}

// Whether a file is held open by this process without leave to delete or rename it.
bool HeldOpen(const std::string& host) {
  // Follows symbolic links, so a link to an open file counts as that file. A path that cannot be
  // looked up is reported as not held, and the caller's own system call then produces the error.
  // Takes the table lock, so it must not be called with the lock held.
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return false;
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& [key, e] : t.entries)
    if (e.file && e.file->dev == st.st_dev && e.file->ino == st.st_ino && !(e.file->share & FILE_SHARE_DELETE))
      return true;
  return false;
}

bool MatchMask(const char* name, const char* mask) {
  // Characters are whole GBK characters; ASCII letters compare without case.
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
  // Walks name and mask in step. For "*.txt" against "a.b.TXT" the star tries the rest of the mask
  // at each character; ".b.TXT" fails at "b", and ".TXT" then matches without regard to case.
  while (*mask) {
    if (*mask == '*') {
      while (*mask == '*') ++mask;
      if (!*mask) return true;
      // The tail of the name at its NUL need not be tried: the rest of the mask is non-empty and
      // starts with something other than "*", so it needs at least one character.
      for (const char* p = name; *p; p += CharLen(p))
        if (MatchMask(p, mask)) return true;
      return false;
    }
    if (!*name) return false;
    int nn = CharLen(name), nm = CharLen(mask);
    // "?" takes one whole character, so a double-byte character uses up one "?" and not two. It
    // does not match the end of the name.
    if (*mask == '?' && nm == 1) {
      name += nn;
      mask += 1;
      continue;
    }
    if (nn != nm) return false;
    // Double-byte characters compare byte for byte. Folding them would alter trail bytes that
    // happen to fall in the range of the small letters.
    if (nn == 1 ? fold(*name) != fold(*mask) : memcmp(name, mask, 2) != 0) return false;
    name += nn;
    mask += nm;
  }
  return *name == '\0';
}

bool FillFindData(const std::string& hostPath, const std::string& gbkName, WIN32_FIND_DATAA& fd) {
  struct stat st;
  // stat follows links; when the target is missing, lstat describes the link itself, so a dangling
  // link is still listed. False means that the entry has vanished or cannot be read, and the
  // search leaves it out.
  if (stat(hostPath.c_str(), &st) != 0 && lstat(hostPath.c_str(), &st) != 0) return false;
  // cFileName has to hold the name and its NUL, so a name of MAX_PATH bytes or more is left out
  // and not cut.
  if (gbkName.size() >= MAX_PATH) return false;
  memset(&fd, 0, sizeof fd);
  fd.dwFileAttributes = AttributesOf(st, gbkName);
  fd.ftCreationTime = ToFileTime(st.st_ctim);
  fd.ftLastAccessTime = ToFileTime(st.st_atim);
  fd.ftLastWriteTime = ToFileTime(st.st_mtim);
  // Folders report size zero. A file of 5 GiB (0x140000000 bytes) is split into high 1 and low
  // 0x40000000.
  ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : (ULONGLONG)st.st_size;
  fd.nFileSizeHigh = (DWORD)(size >> 32);
  fd.nFileSizeLow = (DWORD)(size & 0xFFFFFFFF);
  memcpy(fd.cFileName, gbkName.c_str(), gbkName.size() + 1);
  return true;
}

// Guards the two strings below. Do not call AfxGetProgramFolder or PrivateTempFolder while holding
// it, as both lock it.
std::mutex g_folderMutex;
std::string g_programFolderOverride;  // GBK, with a trailing "\"
std::string g_tempFallback;           // host path of a private folder made by mkdtemp

std::string HostExecutablePath() {
  char buf[4096];
  // readlink writes no NUL, so the string is built from the returned length. An empty result means
  // the link could not be read.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, n);
}

// Opens a folder that must be ours alone: a real folder (not a link), owned by this user,
// closed to others (its mode is narrowed to 0700 if it is wider).
bool VerifyPrivateFolder(const std::string& host) {
  // The checks and the mode change go through this one descriptor, so they concern the same folder
  // even if the name is given to something else meanwhile. O_NOFOLLOW makes the open fail when the
  // last component is a link.
  int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
  // A mode of 0755 leaves 055 under the mask and is narrowed to 0700; a folder already at 0700 is
  // not touched.
  if (ok && (st.st_mode & 077)) ok = fchmod(fd, 0700) == 0;
  close(fd);
  return ok;
}

bool PrivateTempFolder(std::string& host) {
  std::string base;
  // A relative value is ignored, because the result would then depend on the current folder.
  const char* rt = getenv("XDG_RUNTIME_DIR");
  if (rt && rt[0] == '/') base = std::string(rt) + "/taverix";
  else base = "/tmp/taverix-" + std::to_string((unsigned long)geteuid());
  // An existing folder is as good as a new one at this point; whether it may be used is decided by
  // the check that follows.
  if (mkdir(base.c_str(), 0700) == 0 || errno == EEXIST) {
    if (VerifyPrivateFolder(base)) {
      host = base;
      return true;
    }
  }
  // The usual folder is taken by someone else or is not a folder: use a fresh one.
  std::lock_guard<std::mutex> lock(g_folderMutex);
  // The fallback is kept for later calls, so one process does not make a new folder per call. It
  // is verified again because it may have been removed or changed since.
  if (!g_tempFallback.empty() && VerifyPrivateFolder(g_tempFallback)) {
    host = g_tempFallback;
    return true;
  }
  std::string templ = "/tmp/taverix-" + std::to_string((unsigned long)geteuid()) + "-XXXXXX";
  // mkdtemp replaces the X characters in place and needs a writable, NUL-terminated buffer.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return false;
  g_tempFallback = buf.data();
  host = g_tempFallback;
  return true;
}

// The full GBK path of a caller's path: made absolute against the current folder, "." and
// ".." resolved, "\" separators; a trailing separator is kept.
bool FullPath(LPCSTR path, std::string& out) {
  // Works on the text plus the current folder and does not ask whether the target exists. With the
  // current folder "\a\b", the path "..\c" becomes "\a\c"; "C:\x" becomes "\x", because the drive
  // is dropped.
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  bool absolute = false;
  std::vector<std::string> parts = FileSplitPath(path, absolute);
  std::vector<std::string> all;
  if (!absolute) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) {
      SetLastError(ErrnoToWin32Error(errno));
      return false;
    }
    bool dummy;
    all = FileSplitPath(HostPathToWin(cwd), dummy);
  }
  for (auto& p : parts) {
    if (p == ".") continue;
    if (p == "..") {
      // At the root ".." has nothing to remove and is ignored, so "\..\a" gives "\a".
      if (!all.empty()) all.pop_back();
      continue;
    }
    all.push_back(p);
  }
  out.clear();
  for (auto& p : all) out += "\\" + p;
  size_t len = strlen(path);
  // The last byte alone could be the trail byte of a double-byte character. WinPathNameStart
  // equals the length when the path ends in a real separator, so both tests are needed.
  bool trailing = len > 0 && IsSep(path[len - 1]) && WinPathNameStart(path) == (int)len;
  // No components left means the root, which is written as a single separator.
  if (out.empty() || trailing) out += "\\";
  return true;
}

}  // namespace

// ---- Path mapping ------------------------------------------------------------------------
std::string WinPathToHost(LPCSTR lpszPath) {
  std::string host;
  if (!ToHost(lpszPath, host)) return std::string();
  return host;
}

CString HostPathToWin(const std::string& hostPath) {
  std::string gbk = HostToGbk(hostPath);
  // "/" never occurs as a trail byte of GBK, so a plain byte swap is safe here.
  std::replace(gbk.begin(), gbk.end(), '/', '\\');
  return CString(gbk);
}

CString AfxDisplayPath(LPCSTR lpszPath) {
  if (!lpszPath) return CString();
  const char* p = lpszPath;
  // "C:\..." names the same place as "\...": the file system has no drives.
  if (((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':' && IsSep(p[2])) p += 2;
  std::string shown;
  shown.reserve(strlen(p));
  while (*p) {
    const int n = CharLen(p);
    // A "\" inside a double-byte character is its trail byte, never a separator.
    shown.push_back(n == 1 && *p == '\\' ? '/' : *p);
    if (n == 2) shown.push_back(p[1]);
    p += n;
  }
  return CString(shown.c_str());
}

// Returns the index just past the last separator or the drive: 5 for "C:\a\b.txt", 2 for
// "C:b.txt", 0 for "b.txt". For a path ending in a separator it equals the length, which callers
// use to test for one without being misled by trail bytes.
int WinPathNameStart(LPCSTR lpszPath) {
  if (!lpszPath) return 0;
  int start = 0;
  const char* p = lpszPath;
  if (SkipDrive(p) != p) {
    start = 2;
    p += 2;
  }
  while (*p) {
    int n = CharLen(p);
    if (n == 1 && IsSep(*p)) start = (int)(p - lpszPath) + 1;
    p += n;
  }
  return start;
}

// Maps without context. PathError refines ENOENT, and callers that know more override single
// cases, for example WriteFile, which reports EIO as a write fault and not as the read fault given
// here. Values not listed become ERROR_INVALID_FUNCTION.
DWORD ErrnoToWin32Error(int e) {
  switch (e) {
    case 0: return NO_ERROR;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ESPIPE: return ERROR_SEEK;
    case EILSEQ: return ERROR_INVALID_NAME;
    case EIO: return ERROR_READ_FAULT;
    default: return ERROR_INVALID_FUNCTION;
  }
}

// ---- Handles and file I/O ----------------------------------------------------------------
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
  std::string host;
  if (!ToHost(lpFileName, host)) return INVALID_HANDLE_VALUE;
  // GENERIC_ALL is expanded before the access is stored, because the later checks for transfers
  // and sharing look at the read and write bits.
  if (dwDesiredAccess & GENERIC_ALL) dwDesiredAccess |= GENERIC_READ | GENERIC_WRITE;
  const bool wantRead = (dwDesiredAccess & (GENERIC_READ | GENERIC_EXECUTE)) != 0;
  const bool wantWrite = (dwDesiredAccess & GENERIC_WRITE) != 0;
  // The range test relies on the five dispositions being consecutive numbers. Truncating changes
  // the file, so it needs write access.
  if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING ||
      (dwCreationDisposition == TRUNCATE_EXISTING && !wantWrite)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  int flags = O_CLOEXEC | O_NONBLOCK;  // no waiting on a pipe at open; cleared below
  flags |= wantWrite ? (wantRead ? O_RDWR : O_WRONLY) : O_RDONLY;
  // The mode applies to a file created by this call. A new read-only file can still be written
  // through the handle that created it, since the permission is checked at later opens.
  const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

  bool existed = false;
  int fd = -1;
  switch (dwCreationDisposition) {
    case CREATE_NEW:
      fd = open(host.c_str(), flags | O_CREAT | O_EXCL, mode);
      break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      // Exclusive creation comes first because its outcome tells whether the file was there, which
      // decides the share check, the truncation and the final error code. If the file disappears
      // between the two opens, the pair is repeated, up to four times.
      for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        fd = open(host.c_str(), flags | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST) break;
        fd = open(host.c_str(), flags);
        if (fd >= 0) existed = true;
        else if (errno != ENOENT) break;  // removed in between: try creating again
      }
      break;
    default:  // OPEN_EXISTING, TRUNCATE_EXISTING
      fd = open(host.c_str(), flags);
      existed = true;
      break;
  }
  if (fd < 0) {
    DWORD err = PathError(errno, host);
    if (errno == EEXIST) err = ERROR_FILE_EXISTS;
    SetLastError(err);
    return INVALID_HANDLE_VALUE;
  }
  // Blocking mode is restored so that later reads and writes on a pipe wait for data or room.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int e = errno;
    close(fd);
    SetLastError(ErrnoToWin32Error(e));
    return INVALID_HANDLE_VALUE;
  }
  // A folder is not a file; a read-only file cannot be opened for writing, not even by an
  // all-powerful user (the original platform's read-only attribute binds everyone).
  if ((S_ISDIR(st.st_mode) && !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) ||
      (existed && wantWrite && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }

  auto file = std::make_shared<OpenFile>();
  file->access = dwDesiredAccess;
  file->share = dwShareMode;
  file->hostPath = host;
  file->winPath = lpFileName;
  file->dev = st.st_dev;
  file->ino = st.st_ino;

  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  // The check and the insertion of the new handle happen under one lock, so two threads cannot
  // both pass the check and then both open the file in conflicting modes.
  if (existed && ShareConflict(t, st.st_dev, st.st_ino, dwDesiredAccess, dwShareMode)) {
    close(fd);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  // Truncation only after the share check, so that a refused open leaves the file alone.
  if (existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING) &&
      S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) {
    int e = errno;
    close(fd);
    SetLastError(ErrnoToWin32Error(e));
    return INVALID_HANDLE_VALUE;
  }
  // The descriptor is handed over after the last refusal. Until then the error paths close it
  // themselves, and the OpenFile destructor, seeing -1, does not close it twice. The delete flag
  // is also set this late, so a refused open does not remove the file.
  file->fd = fd;
  if (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) {
    file->deleteOnClose = true;
    // One exit hook serves all such files, because it walks the whole table; the flag is protected
    // by the lock held here.
    if (!t.exitHookSet) {
      t.exitHookSet = true;
      atexit(RemoveDeleteOnCloseFiles);
    }
  }
  HANDLE h = NewFileHandle(t, Entry{file, nullptr});
  // The last error is set on success too: a valid handle with ERROR_ALREADY_EXISTS tells the
  // caller that the file was there before. The handle, not the last error, shows whether the open
  // worked.
  SetLastError((existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS))
                   ? ERROR_ALREADY_EXISTS
                   : NO_ERROR);
  return h;
}

namespace {

// The open file behind a handle for a transfer of n bytes through buf: null, with the error
// set, for a bad handle, a handle opened without any of `rights`, or no buffer for n > 0.
std::shared_ptr<OpenFile> FileForTransfer(HANDLE h, DWORD rights, const void* buf, DWORD n) {
  auto f = FileOf(h);
  if (!f) return nullptr;
  // One matching bit is enough, which lets ReadFile accept either read or execute access.
  if (!(f->access & rights)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // A transfer of zero bytes may come with a null buffer; it succeeds without a system call.
  if (n && !buf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return f;
}

}  // namespace

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nToRead, LPDWORD lpRead, LPOVERLAPPED) {
  if (lpRead) *lpRead = 0;
  auto f = FileForTransfer(hFile, GENERIC_READ | GENERIC_EXECUTE, lpBuffer, nToRead);
  if (!f) return FALSE;
  DWORD done = 0;
  // read may return fewer bytes than asked, so the loop goes on until the request is filled or the
  // file ends. TRUE with a smaller count, possibly zero, is how the end of the file shows.
  while (done < nToRead) {
    ssize_t n = read(f->fd, static_cast<char*>(lpBuffer) + done, nToRead - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes already transferred are reported along with the failure, and the file position has
      // moved past them.
      if (lpRead) *lpRead = done;
      SetLastError(errno == EISDIR ? ERROR_ACCESS_DENIED : errno == EIO ? ERROR_READ_FAULT : ErrnoToWin32Error(errno));
      return FALSE;
    }
    if (n == 0) break;
    done += (DWORD)n;
  }
  if (lpRead) *lpRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nToWrite, LPDWORD lpWritten, LPOVERLAPPED) {
  if (lpWritten) *lpWritten = 0;
  auto f = FileForTransfer(hFile, GENERIC_WRITE, lpBuffer, nToWrite);
  if (!f) return FALSE;
  DWORD done = 0;
  while (done < nToWrite) {
    ssize_t n = write(f->fd, static_cast<const char*>(lpBuffer) + done, nToWrite - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (lpWritten) *lpWritten = done;
      SetLastError(errno == EIO ? ERROR_WRITE_FAULT : ErrnoToWin32Error(errno));
      return FALSE;
    }
    // Without this branch a write that accepts nothing would repeat forever.
    if (n == 0) {
      if (lpWritten) *lpWritten = done;
      SetLastError(ERROR_DISK_FULL);
      return FALSE;
    }
    done += (DWORD)n;
  }
  if (lpWritten) *lpWritten = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistance, LONG* lpHigh, DWORD dwMoveMethod) {
  auto f = FileOf(hFile);
  if (!f) return INVALID_SET_FILE_POINTER;
  // With lpHigh the two halves form one signed 64-bit distance: high -1 and low -10 give
  // 0xFFFFFFFFFFFFFFF6, which is -10. The low half passes through DWORD so that its sign does not
  // spill into the high half. Without lpHigh the 32-bit value is sign-extended.
  LONGLONG dist = lpHigh ? (LONGLONG)(((ULONGLONG)(DWORD)*lpHigh << 32) | (DWORD)lDistance) : (LONGLONG)lDistance;
  int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
             : dwMoveMethod == FILE_END   ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // Refuse a negative target ourselves: the position must stay where it was.
  off_t base = 0;
  if (whence == SEEK_CUR) base = lseek(f->fd, 0, SEEK_CUR);
  else if (whence == SEEK_END) {
    struct stat st;
    base = fstat(f->fd, &st) == 0 ? st.st_size : 0;
  }
  // A negative base means that the current position could not be read, as on a pipe, and errno
  // holds the reason. Otherwise a distance of -10 from position 4 gives -6 and is refused before
  // anything moves.
  if (base < 0 || (dist < 0 && base + dist < 0)) {
    SetLastError(base < 0 ? ErrnoToWin32Error(errno) : ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  off_t pos = lseek(f->fd, base + dist, SEEK_SET);
  if (pos < 0) {
    SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrnoToWin32Error(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (lpHigh) *lpHigh = (LONG)((ULONGLONG)pos >> 32);
  // A valid position can have a low half equal to INVALID_SET_FILE_POINTER. Clearing the last
  // error lets the caller tell that case from a failure.
  SetLastError(NO_ERROR);
  return (DWORD)((ULONGLONG)pos & 0xFFFFFFFF);
}

BOOL SetEndOfFile(HANDLE hFile) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  if (!(f->access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The current position becomes the file's length: data beyond it is cut off, and a position past
  // the end extends the file with zero bytes. The position itself stays.
  off_t pos = lseek(f->fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd, pos) != 0) {
    SetLastError(ErrnoToWin32Error(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  if (!(f->access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // EINVAL and EROFS come from objects that cannot be synchronised, such as pipes, and count as
  // success because there is nothing to flush.
  if (fsync(f->fd) != 0 && errno != EINVAL && errno != EROFS) {
    SetLastError(errno == EIO ? ERROR_WRITE_FAULT : ErrnoToWin32Error(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpHigh) {
  auto f = FileOf(hFile);
  if (!f) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    SetLastError(ErrnoToWin32Error(errno));
    return INVALID_FILE_SIZE;
  }
  ULONGLONG size = (ULONGLONG)st.st_size;
  if (lpHigh) *lpHigh = (DWORD)(size >> 32);
  // As in SetFilePointer, a size whose low half equals the failure value is told apart by the
  // cleared last error.
  SetLastError(NO_ERROR);
  return (DWORD)(size & 0xFFFFFFFF);
}

BOOL CloseHandle(HANDLE hObject) {
  // Declared before the lock and so destroyed after it: closing and unlinking, which may take
  // time, run without holding up other handle calls.
  std::shared_ptr<OpenFile> last;  // released (file closed) after the lock
  HandleTable& t = Handles();
  std::unique_lock<std::mutex> lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(hObject));
  if (it == t.entries.end() || !it->second.file) {
    // The table lock is released before the thread code is asked, so the two are not nested. A
    // search handle also lands here, since its file pointer is null; it has to be closed with
    // FindClose.
    lock.unlock();
    // Thread handles are closed here too, as the original platform's CloseHandle does.
    if (AfxIsThreadHandle(hObject)) return AfxCloseThreadHandle(hObject);
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  last = std::move(it->second.file);
  t.entries.erase(it);
  return TRUE;  // the file closes (and a delete-on-close file goes) with its last handle
}

HANDLE DuplicateFileHandle(HANDLE hFile) {
  // The lookup is written out and does not use FileOf, which would lock the same mutex again.
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(hFile));
  if (it == t.entries.end() || !it->second.file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
  }
  // Both handles refer to one OpenFile, so they share access, share mode and file position:
  // reading through one moves the other. The file stays open until both are closed.
  return NewFileHandle(t, Entry{it->second.file, nullptr});
}

CString GetFileHandlePath(HANDLE hFile) {
  auto f = FileOf(hFile);
  return f ? f->winPath : CString();
}

// ---- Files and folders -------------------------------------------------------------------
BOOL DeleteFileA(LPCSTR lpFileName) {
  std::string host;
  if (!ToHost(lpFileName, host)) return FALSE;
  struct stat st;
  // lstat looks at the name itself, so a symbolic link is judged and removed as a link and not
  // through its target.
  if (lstat(host.c_str(), &st) != 0) return FailPath(errno, host);
  // POSIX would let a read-only file be unlinked when its folder is writable; the test gives the
  // read-only attribute its Win32 effect.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (HeldOpen(host)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (unlink(host.c_str()) != 0) return FailPath(errno, host);
  return TRUE;
}

namespace {
// Copies a regular file's bytes to a new or truncated file; a partly written copy is removed.
BOOL CopyContent(const std::string& src, const std::string& dst, bool failIfExists) {
  int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailPath(errno, src);
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat dst_st;
  // These refusals must come before the open below, which truncates. Copying a file onto itself,
  // also through another name or a hard link, would otherwise empty the source before a byte is
  // read.
  if (stat(dst.c_str(), &dst_st) == 0) {
    DWORD err = 0;
    if (failIfExists) err = ERROR_FILE_EXISTS;
    else if (dst_st.st_dev == st.st_dev && dst_st.st_ino == st.st_ino) err = ERROR_SHARING_VIOLATION;
    else if (S_ISDIR(dst_st.st_mode) || !(dst_st.st_mode & S_IWUSR)) err = ERROR_ACCESS_DENIED;
    else if (HeldOpen(dst)) err = ERROR_SHARING_VIOLATION;
    if (err) {
      close(in);
      SetLastError(err);
      return FALSE;
    }
  }
  // O_EXCL repeats the existence test within the open itself, so a file that appears after the
  // check above is still not overwritten.
  int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC), st.st_mode & 0777);
  if (out < 0) {
    int e = errno;
    close(in);
    SetLastError(e == EEXIST ? ERROR_FILE_EXISTS : PathError(e, dst));
    return FALSE;
  }
  char buf[65536];
  bool ok = true;
  int err = 0;
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      err = errno;
      break;
    }
    if (n == 0) break;
    // write may take part of the block, so the rest is offered again. A result of zero is treated
    // as a full disk and ends the copy.
    for (ssize_t off = 0; off < n;) {
      ssize_t w = write(out, buf + off, n - off);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        err = w < 0 ? errno : ENOSPC;
        break;
      }
      off += w;
    }
    if (!ok) break;
  }
  close(in);
  // The mode given to open is reduced by the umask and has no effect on an existing file, so the
  // source's permissions are set explicitly. This waits until the data is written.
  fchmod(out, st.st_mode & 0777);
  // Some file systems report a delayed write error at close, so its result decides over success
  // too; an earlier error is not replaced.
  if (close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(dst.c_str());
    SetLastError(ErrnoToWin32Error(err));
    return FALSE;
  }
  return TRUE;
}
}  // namespace

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  std::string src, dst;
  // The paths are converted in order, so the last error belongs to the first one that fails.
  if (!ToHost(lpExistingFileName, src) || !ToHost(lpNewFileName, dst)) return FALSE;
  return CopyContent(src, dst, bFailIfExists != FALSE);
}

BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  std::string src, dst;
  if (!ToHost(lpExistingFileName, src) || !ToHost(lpNewFileName, dst)) return FALSE;
  struct stat st;
  if (lstat(src.c_str(), &st) != 0) return FailPath(errno, src);
  if (HeldOpen(src)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  // Refusing an existing target and renaming are one step in the kernel, so a file that appears at
  // the last moment is not replaced.
  if (renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  if (errno == EINVAL || errno == ENOSYS) {
    // The file system cannot rename without replacing: check first.
    struct stat dst_st;
    if (lstat(dst.c_str(), &dst_st) == 0) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (rename(src.c_str(), dst.c_str()) == 0) return TRUE;
  }
  // errno comes from whichever rename ran last, the first one or the fallback, and the tests below
  // decide on it.
  if (errno == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // Folders are not copied across file systems; they fall through to ERROR_NOT_SAME_DEVICE.
  if (errno == EXDEV && S_ISREG(st.st_mode)) {
    // Another file system: copy, then remove the original.
    if (!CopyContent(src, dst, true)) return FALSE;
    if (unlink(src.c_str()) != 0) {
      // The original could not be removed, so the copy is taken back and the move leaves one file,
      // not two. errno is saved first because the unlink may change it.
      int e = errno;
      unlink(dst.c_str());
      SetLastError(ErrnoToWin32Error(e));
      return FALSE;
    }
    return TRUE;
  }
  // The source was found above, so ENOENT now points to the destination's folder, and PathError is
  // given that path to examine.
  return FailPath(errno, errno == ENOENT ? dst : src);
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  std::string host;
  if (!ToHost(lpPathName, host)) return FALSE;
  // Makes one level. ENOENT therefore means that a folder on the way is missing, which is reported
  // as ERROR_PATH_NOT_FOUND.
  if (mkdir(host.c_str(), 0777) != 0) {
    if (errno == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrnoToWin32Error(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR lpPathName) {
  std::string host;
  if (!ToHost(lpPathName, host)) return FALSE;
  if (rmdir(host.c_str()) != 0) {
    if (errno == ENOTDIR) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    return FailPath(errno, host);
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR lpFileName) {
  std::string host;
  if (!ToHost(lpFileName, host)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (stat(host.c_str(), &st) != 0) {
    FailPath(errno, host);
    return INVALID_FILE_ATTRIBUTES;
  }
  // The hidden attribute depends on the name, so the last component is passed in as the caller
  // wrote it, in GBK.
  std::string name = lpFileName + WinPathNameStart(lpFileName);
  return AttributesOf(st, name);
}

BOOL PathFileExistsA(LPCSTR pszPath) {
  std::string host;
  if (!ToHost(pszPath, host)) return FALSE;
  struct stat st;
  // A FALSE result leaves the reason in the last error, so a missing file can be told from a
  // missing folder.
  if (stat(host.c_str(), &st) != 0) return FailPath(errno, host);
  return TRUE;
}

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  if (!lpFileName || !lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Splits "dir\*.txt" into the folder "dir\" and the mask "*.txt". Wildcards are honoured in the
  // last component and not in the folder part.
  int nameStart = WinPathNameStart(lpFileName);
  std::string mask = lpFileName + nameStart;
  std::string folder(lpFileName, nameStart);
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string hostFolder = ".";
  if (!folder.empty() && !ToHost(folder.c_str(), hostFolder)) return INVALID_HANDLE_VALUE;
  if (!hostFolder.empty() && hostFolder.back() != '/') hostFolder += '/';

  // These two masks take every name. "*.*" needs this case because MatchMask, going by the
  // characters, would demand a dot and miss a name like "README".
  const bool allNames = mask == "*.*" || mask == "*";
  auto state = std::make_shared<FindState>();
  DIR* dir = opendir(hostFolder.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrnoToWin32Error(errno));
    return INVALID_HANDLE_VALUE;
  }
  while (struct dirent* de = readdir(dir)) {
    std::string gbkName = HostToGbk(de->d_name);
    if (!allNames && !MatchMask(gbkName.c_str(), mask.c_str())) continue;
    WIN32_FIND_DATAA fd;
    // The file is looked up by the raw name from the folder and not by one converted to GBK and
    // back, which could differ. Entries that cannot be described are skipped without ending the
    // search.
    if (FillFindData(hostFolder + de->d_name, gbkName, fd)) state->entries.push_back(fd);
  }
  closedir(dir);
  if (state->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir gives no useful order, so entries are sorted: "." first, then "..", then names without
  // regard to case. Names equal in that comparison, such as "A" and "a", are ordered by their
  // bytes, which keeps the result the same from call to call.
  auto rank = [](const char* n) { return strcmp(n, ".") == 0 ? 0 : strcmp(n, "..") == 0 ? 1 : 2; };
  std::sort(state->entries.begin(), state->entries.end(), [&](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
    int ra = rank(a.cFileName), rb = rank(b.cFileName);
    if (ra != rb) return ra < rb;
    int c = _mbsicmp((const unsigned char*)a.cFileName, (const unsigned char*)b.cFileName);
    return c != 0 ? c < 0 : strcmp(a.cFileName, b.cFileName) < 0;
  });
  *lpFindFileData = state->entries[0];
  // Entry 0 is delivered by this call, so the handle continues with entry 1.
  state->next = 1;
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  HANDLE h = NewFileHandle(t, Entry{nullptr, state});
  SetLastError(NO_ERROR);
  return h;
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(hFindFile));
  if (it == t.entries.end() || !it->second.find) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The lock stays held while the entry is copied and the index moves, so two threads using one
  // handle get different entries. At the end the handle remains valid until FindClose.
  FindState& s = *it->second.find;
  if (s.next >= s.entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  if (lpFindFileData) *lpFindFileData = s.entries[s.next];
  ++s.next;
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(hFindFile));
  if (it == t.entries.end() || !it->second.find) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  t.entries.erase(it);
  return TRUE;
}

// ---- Paths -------------------------------------------------------------------------------
DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) {
    SetLastError(ErrnoToWin32Error(errno));
    return 0;
  }
  return FileCopyOut(HostPathToWin(cwd).str(), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName) {
  std::string host;
  if (!ToHost(lpPathName, host)) return FALSE;
  // The current folder belongs to the whole process, so this changes how relative paths resolve in
  // all threads.
  if (chdir(host.c_str()) != 0) return FailPath(errno, host);
  return TRUE;
}

DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  if (lpFilePart) *lpFilePart = nullptr;
  std::string full;
  if (!FullPath(lpFileName, full)) return 0;
  DWORD r = FileCopyOut(full, nBufferLength, lpBuffer);
  // Equality means the buffer was filled; otherwise the result is one larger, and lpBuffer may be
  // null or unfilled. A path ending in a separator has no file part, so the pointer stays null.
  if (r == full.size() && lpFilePart) {
    int start = WinPathNameStart(lpBuffer);
    *lpFilePart = lpBuffer[start] ? lpBuffer + start : nullptr;
  }
  return r;
}

DWORD SearchPathA(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                  LPSTR* lpFilePart) {
  if (lpFilePart) *lpFilePart = nullptr;
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name = lpFileName;
  int nameStart = WinPathNameStart(lpFileName);
  // The dot is looked for in the last component, so "a.b\prog" still gets the extension. The byte
  // value of "." lies below the GBK trail range, which makes a plain strchr sufficient.
  if (lpExtension && *lpExtension && !strchr(lpFileName + nameStart, '.')) name += lpExtension;

  std::vector<std::string> folders;  // GBK, each ending with a separator (or empty)
  if (nameStart > 0 || SkipDrive(lpFileName) != lpFileName) {
    folders.push_back("");  // a name with a folder is looked up there only
  } else if (lpPath) {
    std::string list = lpPath, cur;
    // The loop runs one step past the end so that the last item is stored like the others. "a;;b"
    // gives "a\" and "b\"; the empty item is skipped.
    for (size_t i = 0; i <= list.size(); ++i) {
      if (i == list.size() || list[i] == ';') {
        if (!cur.empty()) folders.push_back(cur + "\\");
        cur.clear();
      } else {
        cur += list[i];
      }
    }
  } else {
    // Without a given list the order is the program's folder, the current folder (the empty
    // prefix), then the entries of PATH. The first match wins, so this order decides between files
    // of the same name.
    folders.push_back(AfxGetProgramFolder().str());
    folders.push_back("");
    if (const char* path = getenv("PATH")) {
      std::string list = path, cur;
      for (size_t i = 0; i <= list.size(); ++i) {
        // PATH is a host list, split at ":" and converted item by item, while lpPath above is GBK
        // and split at ";".
        if (i == list.size() || list[i] == ':') {
          if (!cur.empty()) folders.push_back(HostPathToWin(cur + "/").str());
          cur.clear();
        } else {
          cur += list[i];
        }
      }
    }
  }
  for (auto& folder : folders) {
    std::string candidate = folder + name;
    std::string host;
    struct stat st;
    if (!ToHost(candidate.c_str(), host) || stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    std::string full;
    if (!FullPath(candidate.c_str(), full)) continue;
    // A buffer that is too small ends the search as well: the size needed for this match is
    // returned, and later folders are not tried.
    DWORD r = FileCopyOut(full, nBufferLength, lpBuffer);
    if (r == full.size() && lpFilePart) *lpFilePart = lpBuffer + WinPathNameStart(lpBuffer);
    return r;
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

// Returns 0 when the title was copied, -1 for a path without a usable name, and otherwise the
// buffer size needed with the NUL. "C:\a\b.tar.gz" has the title "b.tar" and needs 6 bytes.
short GetFileTitleA(LPCSTR lpszFile, LPSTR lpszTitle, WORD cchSize) {
  if (!lpszFile) return -1;
  const char* name = lpszFile + WinPathNameStart(lpszFile);
  if (!*name) return -1;
  // Characters no file name may hold ("|" is also a trail byte, so whole characters are
  // looked at).
  for (const char* p = name; *p; p += CharLen(p))
    if (CharLen(p) == 1 && strchr("*?\"<>|", *p)) return -1;
  // The extension starts at the last "." of the name; a name that is only an extension
  // (".profile") keeps it.
  const char* dot = nullptr;
  for (const char* p = name; *p; p += CharLen(p))
    if (*p == '.') dot = p;
  size_t len = (dot && dot != name) ? (size_t)(dot - name) : strlen(name);
  // The size needed is returned as a short, so a length that would turn negative is refused.
  if (len + 1 > 0x7FFF) return -1;
  if (!lpszTitle || cchSize < len + 1) return (short)(len + 1);
  memcpy(lpszTitle, name, len);
  lpszTitle[len] = '\0';
  return 0;
}

DWORD GetModuleFileNameA(HMODULE, LPSTR lpFilename, DWORD nSize) {
  std::string exe = HostExecutablePath();
  if (exe.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  std::string path;
  {
    // The lock covers the reading of the override alone. With one set, the result joins that
    // folder and the executable's real file name.
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (!g_programFolderOverride.empty())
      path = g_programFolderOverride + HostToGbk(exe.substr(exe.rfind('/') + 1));
  }
  if (path.empty()) path = HostPathToWin(exe).str();
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() + 1 > nSize) {
    // Truncate without splitting a double-byte character.
    size_t keep = 0;
    for (const char* p = path.c_str(); *p;) {
      size_t n = (size_t)CharLen(p);
      // One byte is kept for the NUL. With nSize 4 and a path of "ab" followed by a double-byte
      // character, the character would need bytes 3 and 4 of 3 available, so "ab" is kept.
      if (keep + n > nSize - 1) break;
      keep += n;
      p += n;
    }
    memcpy(lpFilename, path.data(), keep);
    lpFilename[keep] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // A cut path is reported by returning nSize, even when fewer bytes were kept to spare a
    // double-byte character; a complete path returns a smaller number.
    return nSize;
  }
  memcpy(lpFilename, path.c_str(), path.size() + 1);
  SetLastError(NO_ERROR);
  return (DWORD)path.size();
}

CString AfxGetProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (!g_programFolderOverride.empty()) return CString(g_programFolderOverride);
  }
  std::string exe = HostExecutablePath();
  // The cut keeps the last slash, so "/opt/x/app" gives "\opt\x\" and callers can append a name
  // directly. If the executable is unknown, the current folder is used.
  std::string folder = exe.empty() ? std::string("./") : exe.substr(0, exe.rfind('/') + 1);
  return HostPathToWin(folder);
}

void AfxSetProgramFolderOverride(LPCSTR lpszFolder) {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_programFolderOverride.clear();
  // A null or empty folder removes the override, which was cleared just before, and the
  // executable's own folder applies again.
  if (!lpszFolder || !*lpszFolder) return;
  std::string s = lpszFolder;
  for (size_t i = 0; i < s.size();) {  // "/" -> "\" (never a trail byte)
    size_t n = (size_t)CharLen(s.c_str() + i);
    if (n == 1 && s[i] == '/') s[i] = '\\';
    i += n;
  }
  // The separator is added unless the text already ends in a real one; a final byte 0x5C that
  // belongs to a double-byte character does not count.
  if (WinPathNameStart(s.c_str()) != (int)s.size()) s += "\\";
  g_programFolderOverride = s;
}

DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
  std::string host;
  // Asking for the path also creates the folder when needed, so the returned path can be used at
  // once.
  if (!PrivateTempFolder(host)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  return FileCopyOut(HostPathToWin(host + "/").str(), nBufferLength, lpBuffer);
}

UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string base = lpPathName;
  if (!base.empty() && WinPathNameStart(base.c_str()) != (int)base.size()) base += "\\";
  if (lpPrefixString) {
    // Up to three bytes of the prefix, never half a double-byte character.
    const char* p = lpPrefixString;
    size_t used = 0;
    // With the prefix "abcdef" the bytes "abc" are used. After two single bytes a double-byte
    // character would make four and is left out whole.
    while (*p && used + CharLen(p) <= 3) {
      int n = CharLen(p);
      base.append(p, n);
      used += n;
      p += n;
    }
  }
  auto nameFor = [&](UINT n) {
    char hex[16];
    // The low 16 bits are written in hexadecimal without leading zeros: 0x1A2B gives "1A2B.TMP".
    snprintf(hex, sizeof hex, "%X.TMP", n & 0xFFFF);
    return base + hex;
  };
  // With a number given by the caller the name is composed and nothing is created or checked on
  // disk.
  if (uUnique != 0) {
    std::string name = nameFor(uUnique);
    // The caller's buffer is taken to hold MAX_PATH bytes, so the name must leave room for its
    // NUL.
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return uUnique & 0xFFFF;
  }
  static std::mutex counterMutex;
  static UINT counter = 0;
  UINT start;
  {
    std::lock_guard<std::mutex> lock(counterMutex);
    // The first search starts at a point mixed from time and process number, so processes started
    // together tend not to try the same names. Later calls go on from the last number used.
    if (counter == 0) counter = (UINT)(time(nullptr) ^ ((UINT)getpid() << 4));
    start = ++counter;
  }
  // Tries each 16-bit number at most once, wrapping after 0xFFFF. Zero is skipped because a result
  // of 0 means failure.
  for (UINT i = 0; i < 0x10000; ++i) {
    UINT n = (start + i) & 0xFFFF;
    if (n == 0) continue;
    std::string name = nameFor(n);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    std::string host;
    if (!ToHost(name.c_str(), host)) return 0;
    // O_EXCL makes creation the test for a free name, so two callers cannot receive the same one.
    // The empty file is left in place to reserve it, and the caller has to remove it.
    int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      memcpy(lpTempFileName, name.c_str(), name.size() + 1);
      std::lock_guard<std::mutex> lock(counterMutex);
      counter = n;
      return n;
    }
    // An existing file leads to the next number; other errors, such as a missing folder, would
    // repeat for each name and end the search.
    if (errno != EEXIST) {
      FailPath(errno, host);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
