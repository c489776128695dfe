/*
 * Starts programs, documents and URLs through Windows-style calls on a POSIX system, and keeps
 * this process's own command line as GBK text. Callers pass GBK strings; these are split with the
 * Windows quoting rules, turned into host paths and UTF-8 arguments, and handed to one spawn
 * helper that returns an errno, which each entry point maps to its own result codes. Splitting and
 * joining mirror each other's quoting, and both step over two-byte characters whole. The command
 * line is built on first request or by the init call and is kept under a mutex; the document
 * opener is a separate shared setting.
 */
#include "platform/core/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/gbk.h"
#include "platform/core/winfile.h"

extern char** environ;

namespace {

// True for the first byte of a two-byte GBK character. The second byte can be 0x5C, the code of a
// backslash, so scanners must take both bytes together or they would see a separator or an escape
// inside a character. Requiring a nonzero p[1] keeps a two-byte step from passing the terminator;
// a lone lead byte at the end counts as an ordinary character.
inline bool IsCommandLead(const char* p) { return (unsigned char)p[0] >= 0x81 && (unsigned char)p[0] <= 0xFE && p[1]; }
inline bool IsCommandBlank(char c) { return c == ' ' || c == '\t'; }

// ---- The process's own command line ------------------------------------------------------
struct CommandLine {
  // Held while the fields below are built or replaced. SetCommandLine and EnsureCommandLine do not
  // lock, so their callers must.
  std::mutex mutex;
  // Becomes true even when no arguments could be read, so the system's record is consulted at most
  // once.
  bool set = false;
  std::string whole;
  std::string arguments;
};
CommandLine& TheCommandLine() {
  static CommandLine c;
  return c;
}

// The pointers borrow from gbkArgs, which must stay unchanged until both joins are done. The
// arguments are joined again from the second one on instead of being cut out of the whole line, so
// a quoted program name needs no parsing: "my app" and "x y" give the arguments text "x y", still
// in its quotes.
void SetCommandLine(CommandLine& c, const std::vector<std::string>& gbkArgs) {
  std::vector<const char*> ptrs;
  for (const auto& a : gbkArgs) ptrs.push_back(a.c_str());
  c.whole = AfxJoinCommandLine((int)ptrs.size(), ptrs.data()).str();
  c.arguments = ptrs.size() > 1 ? AfxJoinCommandLine((int)ptrs.size() - 1, ptrs.data() + 1).str() : std::string();
  c.set = true;
}

// Without an init call the arguments come from the system's record of them.
void EnsureCommandLine(CommandLine& c) {
  if (c.set) return;
  std::vector<std::string> args;
  int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    std::string data;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) data.append(buf, (size_t)n);
    close(fd);
    // Each argument in the record ends with a NUL. The bytes app, NUL, NUL, b, NUL give "app", an
    // empty argument and "b"; the last NUL adds no further argument because start then equals the
    // size.
    size_t start = 0;
    while (start < data.size()) {
      size_t end = data.find('\0', start);
      if (end == std::string::npos) end = data.size();
      args.push_back(Utf8ToGbk(std::string_view(data).substr(start, end - start)));
      start = end + 1;
    }
  }
  SetCommandLine(c, args);
}

// ---- Starting programs -------------------------------------------------------------------
std::string& DocumentOpener() {
  static std::string opener = "xdg-open";
  return opener;
}

// The file name part of a GBK path (after the last "\" or "/" that starts a character).
std::string FileNamePart(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size();) {
    if (IsCommandLead(path.c_str() + i)) {
      i += 2;
      continue;
    }
    if (path[i] == '\\' || path[i] == '/') start = i + 1;
    ++i;
  }
  return path.substr(start);
}

// This system's own programs are started from the running program's folder.
bool OwnProgram(const std::string& gbkPath, std::string& hostPath) {
  std::string name = FileNamePart(gbkPath);
  const char* own = nullptr;
  if (_stricmp(name.c_str(), "Stagorix.exe") == 0) own = "stagorix";
  else if (_stricmp(name.c_str(), "Taverix.exe") == 0) own = "taverix";
  if (!own) return false;
  hostPath = WinPathToHost(AfxGetProgramFolder());
  if (hostPath.empty() || hostPath.back() != '/') hostPath += '/';
  hostPath += own;
  return true;
}

// Starts a program without waiting; a background thread reaps it when it ends.
// Returns 0 or the errno of the failure.
int Spawn(const std::string& program, bool searchPath, const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<char*> argv;
  // The pointers borrow from args, and the list must end with a null pointer. The cast is needed
  // for the C signature; posix_spawn does not modify the strings.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return ENOMEM;
  }
  int err = 0;
  // The folder change happens in the child, so this process's current folder is untouched. If the
  // action cannot be added, the spawn below is skipped and the error is returned after cleanup.
  if (!cwd.empty()) err = posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  // The child starts with no blocked signals and default handling of the ones a program
  // commonly ignores, whatever this process did with them.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Without these flags the mask and the default-signal set stored above would be ignored.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (err == 0)
    err = searchPath ? posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                     : posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // The posix_spawn calls return the error number directly, so errno is not consulted here.
  if (err != 0) return err;
  try {
    // pid is captured by value because the detached thread outlives this call. waitpid is repeated
    // when a signal interrupts it, since otherwise the child would stay a zombie.
    std::thread([pid] {
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // No thread for the reaper: wait here rather than leave a zombie.
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return 0;
}

std::vector<std::string> ToUtf8(const std::vector<CString>& args, size_t from) {
  std::vector<std::string> out;
  for (size_t i = from; i < args.size(); ++i) out.push_back(GbkToUtf8(args[i]));
  return out;
}

bool IsUrl(const char* s) {
  // scheme ":" with a scheme of at least two characters (so that "C:\..." is a path).
  const char* p = s;
  if (!((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))) return false;
  while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '+' ||
         *p == '-' || *p == '.')
    ++p;
  return *p == ':' && p - s >= 2;
}

// The regular-file test matters because folders usually carry the execute bit too.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A bare name looked up in PATH; empty when no executable of that name is found.
std::string SearchPath(const std::string& name) {
  const char* path = getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The comparison includes the end so that a trailing colon still yields its empty entry: with
  // "/bin:" the second pass starts at 5, the size, and tries the current folder.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // An empty entry is the current folder.
    const std::string candidate = (end > start ? dirs.substr(start, end - start) : std::string(".")) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::string();
}

HINSTANCE ShellResult(INT_PTR v) { return (HINSTANCE)v; }

// These codes are all 32 or less, which callers of the shell functions read as failure; success is
// reported as 33.
INT_PTR ShellErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return SE_ERR_FNF;
    case ENOTDIR: return SE_ERR_PNF;
    case EACCES:
    case EPERM: return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case EAGAIN: return SE_ERR_OOM;
    default: return SE_ERR_NOASSOC;
  }
}

// An opener name without a slash is looked up in PATH, otherwise it is used as a path. A result of
// 33 means the opener was started; its exit status is not examined, so a target it cannot open
// goes unreported.
INT_PTR OpenWithOpener(const std::string& target, const std::string& cwd) {
  int err = Spawn(DocumentOpener(), DocumentOpener().find('/') == std::string::npos,
                  {DocumentOpener(), target}, cwd);
  if (err == 0) return 33;
  SetLastError(ERROR_NO_ASSOCIATION);
  return err == ENOMEM || err == EAGAIN ? SE_ERR_OOM : SE_ERR_NOASSOC;
}

}  // namespace

// ---- Splitting and joining ---------------------------------------------------------------
std::vector<CString> AfxSplitCommandLine(LPCSTR lpszCmdLine, BOOL bProgramFirst) {
  std::vector<CString> out;
  if (!lpszCmdLine) return out;
  const char* p = lpszCmdLine;
  while (IsCommandBlank(*p)) ++p;
  if (bProgramFirst && *p) {
    std::string prog;
    if (*p == '"') {
      ++p;
      while (*p && *p != '"') {
        if (IsCommandLead(p)) prog += *p++;
        prog += *p++;
      }
      if (*p == '"') ++p;
    } else {
      while (*p && !IsCommandBlank(*p)) {
        if (IsCommandLead(p)) prog += *p++;
        prog += *p++;
      }
    }
    out.emplace_back(prog);
  }
  for (;;) {
    while (IsCommandBlank(*p)) ++p;
    if (!*p) break;
    std::string arg;
    // Quotes switch this state and are dropped, so they may open in the middle of a word. An
    // argument written as two quotes alone comes out as an empty string.
    bool quoted = false;
    while (*p && (quoted || !IsCommandBlank(*p))) {
      if (IsCommandLead(p)) {
        arg += *p++;
        arg += *p++;
      } else if (*p == '\\') {
        size_t n = 0;
        while (p[n] == '\\') ++n;
        // Backslashes are special only in front of a quote: each pair gives one, and an odd one
        // left over makes the quote literal. Three backslashes and a quote give one backslash and
        // a quote; two and a quote give one backslash, and the quote then opens or closes.
        if (p[n] == '"') {
          arg.append(n / 2, '\\');
          if (n % 2) {
            arg += '"';
            p += n + 1;
          } else {
            p += n;  // the quote is handled next
          }
        } else {
          arg.append(n, '\\');
          p += n;
        }
      } else if (*p == '"') {
        // A doubled quote inside quotes gives one literal quote and leaves the quoted state on.
        if (quoted && p[1] == '"') {
          arg += '"';
          p += 2;
        } else {
          quoted = !quoted;
          ++p;
        }
      } else {
        arg += *p++;
      }
    }
    out.emplace_back(arg);
  }
  return out;
}

// Writes arguments so that the splitting rules for later words give them back. A null entry is
// treated as empty, and an empty argument is written as a pair of quotes because it would
// otherwise vanish.
CString AfxJoinCommandLine(int argc, const char* const* argv) {
  std::string out;
  for (int i = 0; i < argc; ++i) {
    const char* a = argv[i] ? argv[i] : "";
    if (i) out += ' ';
    bool needQuotes = !*a;
    for (const char* q = a; *q; ++q) {
      if (IsCommandLead(q)) {
        // Together with the loop's own increment this skips both bytes of the character.
        ++q;
        continue;
      }
      if (IsCommandBlank(*q) || *q == '"' || *q == '\n' || *q == '\v') needQuotes = true;
    }
    // Backslashes need no doubling here, because the argument holds no quote and gets none around
    // it.
    if (!needQuotes) {
      out += a;
      continue;
    }
    out += '"';
    const char* q = a;
    while (*q) {
      if (IsCommandLead(q)) {
        out += *q++;
        out += *q++;
        continue;
      }
      size_t n = 0;
      while (q[n] == '\\') ++n;
      if (!q[n]) {
        out.append(2 * n, '\\');  // before the closing quote
        q += n;
      } else if (q[n] == '"') {
        // Doubling keeps the n backslashes and the extra one makes the quote literal: one
        // backslash before a quote becomes three.
        out.append(2 * n + 1, '\\');
        out += '"';
        q += n + 1;
      } else {
        out.append(n, '\\');
        q += n;
        // Here q points at a character that is neither a backslash, a quote nor the end, so at
        // least one byte is copied and the loop moves on even when n is 0.
        if (IsCommandLead(q)) out += *q++;
        out += *q++;
      }
    }
    out += '"';
  }
  return CString(out);
}

// Takes UTF-8 arguments and replaces whatever was stored before, including text already built from
// the system's record. Pointers handed out earlier by the two getters must not be used after this.
void AfxInitCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(Utf8ToGbk(std::string_view(argv[i] ? argv[i] : "")));
  CommandLine& c = TheCommandLine();
  std::lock_guard<std::mutex> lock(c.mutex);
  SetCommandLine(c, args);
}

// The pointer leads into the shared string itself, not a copy, so edits through it are seen by
// later callers.
LPSTR GetCommandLineA() {
  CommandLine& c = TheCommandLine();
  std::lock_guard<std::mutex> lock(c.mutex);
  EnsureCommandLine(c);
  return c.whole.data();
}

LPSTR AfxGetCommandLineArguments() {
  CommandLine& c = TheCommandLine();
  std::lock_guard<std::mutex> lock(c.mutex);
  EnsureCommandLine(c);
  return c.arguments.data();
}

// ---- Starting programs -------------------------------------------------------------------
UINT WinExec(LPCSTR lpCmdLine, UINT) {
  std::vector<CString> args = AfxSplitCommandLine(lpCmdLine, TRUE);
  if (args.empty() || args[0].IsEmpty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return ERROR_FILE_NOT_FOUND;
  }
  std::string program;
  bool search = false;
  if (!OwnProgram(args[0].str(), program)) {
    program = WinPathToHost(args[0]);
    search = program.find('/') == std::string::npos;
  }
  std::vector<std::string> argv = ToUtf8(args, 1);
  // By convention argument 0 is the program, so the resolved path takes the place of the name that
  // was skipped.
  argv.insert(argv.begin(), program);
  int err = Spawn(program, search, argv, std::string());
  if (err == 0) return 33;
  UINT result;
  switch (err) {
    case ENOENT: result = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR: result = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM: result = ERROR_ACCESS_DENIED; break;
    case ENOEXEC: result = ERROR_BAD_FORMAT; break;
    case ENOMEM:
    case EAGAIN: result = 0; break;
    default: result = ERROR_FILE_NOT_FOUND; break;
  }
  // Running out of memory is returned as 0, which as a last error would mean success, so a real
  // code is stored instead.
  SetLastError(result ? result : (UINT)ERROR_NOT_ENOUGH_MEMORY);
  return result;
}

// Tries the file as a URL, then as one of this system's own programs, then as a path or PATH name.
// "open", "explore", null and an empty operation are handled alike. Parameters reach programs but
// are not passed on when the opener handles the target.
HINSTANCE ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT) {
  if (lpOperation && *lpOperation && _stricmp(lpOperation, "open") != 0 && _stricmp(lpOperation, "explore") != 0) {
    SetLastError(ERROR_NO_ASSOCIATION);
    return ShellResult(SE_ERR_NOASSOC);
  }
  if (!lpFile || !*lpFile) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return ShellResult(SE_ERR_FNF);
  }
  std::string cwd = lpDirectory && *lpDirectory ? WinPathToHost(lpDirectory) : std::string();
  // Tested before any path conversion, because a URL's slashes and colon are not those of a file
  // path.
  if (IsUrl(lpFile)) return ShellResult(OpenWithOpener(GbkToUtf8(std::string_view(lpFile)), cwd));

  std::vector<std::string> params = ToUtf8(AfxSplitCommandLine(lpParameters ? lpParameters : "", FALSE), 0);
  std::string program;
  if (OwnProgram(lpFile, program)) {
    params.insert(params.begin(), program);
    int err = Spawn(program, false, params, cwd);
    if (err) SetLastError(ERROR_FILE_NOT_FOUND);
    return ShellResult(err ? ShellErrorFromErrno(err) : 33);
  }

  std::string host = WinPathToHost(lpFile);
  std::string path = host;
  if (!path.empty() && path[0] != '/' && !cwd.empty()) path = cwd + "/" + path;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // Saved at once, since the stat calls in SearchPath may overwrite errno.
    int err = errno;
    // PATH is the fallback for bare names, so a file of that name in the working folder wins.
    std::string found = host.find('/') == std::string::npos ? SearchPath(host) : std::string();
    if (found.empty()) {
      SetLastError(err == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
      // A missing folder on the way is a path error, as on the original platform.
      std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
      struct stat fst;
      // For "/a/b/c.txt" the folder "/a/b" is checked. It is empty for "/c.txt" and for a bare
      // name, which therefore report a missing file.
      if (err == ENOTDIR || (!folder.empty() && stat(folder.c_str(), &fst) != 0)) return ShellResult(SE_ERR_PNF);
      return ShellResult(SE_ERR_FNF);
    }
    path = found;
  }
  if (IsExecutableFile(path)) {
    params.insert(params.begin(), path);
    int err = Spawn(path, false, params, cwd);
    if (err == 0) return ShellResult(33);
    // ENOEXEC is the one spawn error that does not end the call here.
    if (err != ENOEXEC) {
      SetLastError(err == EACCES || err == EPERM ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
      return ShellResult(ShellErrorFromErrno(err));
    }
    // Marked executable but no program: open it as a document.
  }
  // A name starting with "-" must not be taken for an option of the opener.
  if (!path.empty() && path[0] == '-') path = "./" + path;
  return ShellResult(OpenWithOpener(path, cwd));
}

BOOL AfxIsExecutableFile(LPCSTR lpszPath) {
  if (lpszPath == nullptr || *lpszPath == '\0') return FALSE;
  return IsExecutableFile(WinPathToHost(lpszPath)) ? TRUE : FALSE;
}

// Null or an empty string restores the default opener.
void AfxSetDocumentOpenerForTesting(LPCSTR lpszProgram) {
  DocumentOpener() = lpszProgram && *lpszProgram ? lpszProgram : "xdg-open";
}
