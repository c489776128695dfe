/*
 * Writes a program's desktop entry, MIME definitions and icons below the user's data folder and
 * has the desktop's caches rebuilt where needed. Register drives it all: it settles the folder,
 * passes the entry through PointAtProgram so that it starts the running executable, and hands each
 * file to WriteIfDifferent. The WriteResult that comes back decides whether a cache tool runs and
 * whether the call reports failure. One failed file does not stop the others, and the outcome of a
 * cache tool does not affect the result.
 */
#include "platform/app/desktopregistration.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace {

enum class WriteResult { Unchanged, Written, Failed };

// Succeeds only when the end of the file is reached, so an empty file gives true with empty bytes.
// After a read error the bytes may hold a partial content and must not be used.
bool ReadFile(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buf[16384];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return n == 0;
    }
    bytes.append(buf, (size_t)n);
  }
}

// Writes the file through a fresh temporary file renamed over it, so that a reader never sees
// half a file and a link standing at the name is replaced, not followed.
WriteResult WriteIfDifferent(const std::string& path, const std::string& bytes) {
  std::string old;
  // A file that is missing or cannot be read counts as different and goes on to be written.
  if (ReadFile(path, old) && old == bytes) return WriteResult::Unchanged;
  std::error_code ec;
  // An error here is not examined, because mkstemp fails in turn when the folder does not exist.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The temporary file lies in the target's own folder, since rename cannot cross file systems.
  // mkstemp replaces the X's inside this string, so temp afterwards holds the real name.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return WriteResult::Failed;
  // mkstemp creates the file readable by its owner only; the mode is widened before the file takes
  // its final name.
  bool ok = fchmod(fd, 0644) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress counts as a failure, which also keeps the loop from running
    // forever.
    if (n <= 0) ok = false;
    else done += (size_t)n;
  }
  // close stands first so that the descriptor is released even after a failed write; its own
  // result counts because some file systems report write errors only then.
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return WriteResult::Failed;
  }
  return WriteResult::Written;
}

// The tool's path in PATH; empty when it is not installed.
std::string FindTool(const char* name) {
  const char* path = getenv("PATH");
  std::string_view list = path != nullptr ? path : "/usr/bin:/bin";
  while (!list.empty()) {
    const size_t colon = list.find(':');
    const std::string_view dir = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    // An empty or relative entry would depend on the current directory, so it is passed over.
    if (dir.empty() || dir[0] != '/') continue;
    std::string candidate = std::string(dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::string();
}

// Runs a cache tool when it is installed and waits for it; its output is dropped.
void RunTool(const char* name, const std::vector<std::string>& args) {
  const std::string tool = FindTool(name);
  if (tool.empty()) return;
  std::vector<char*> argv;
  std::string program = name;
  argv.push_back(program.data());
  // argv needs writable strings, and its pointers lead into these copies; the vector must not
  // change once they are taken.
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // Waiting collects the child, so no zombie remains; a signal only restarts the wait. The exit
    // status is not looked at.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

// A path below the data folder: relative, without "." or ".." parts.
bool IsPlainRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  // A trailing slash shows up as an empty last part, so "48x48/apps/" is refused.
  for (const auto& part : std::filesystem::path(path))
    if (part == "." || part == ".." || part.empty()) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The first argument of an Exec value as the file holds it: its length (with its quotes). The
// file's "\\" is one backslash of the value, and in the value a backslash inside quotes escapes
// the character after it.
size_t FirstArgumentLength(std::string_view value) {
  // The value's characters, each with the end of its spelling in the file.
  std::vector<std::pair<char, size_t>> chars;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    chars.emplace_back(value[i], i + 1);
  }
  if (chars.empty()) return 0;
  if (chars[0].first != '"') {
    // For /usr/bin/app %U the blank has the end 13, so the length is 12 and " %U" is left over.
    for (const auto& [c, end] : chars)
      if (c == ' ' || c == '\t') return end - 1;
    return value.size();
  }
  // For "/opt/my app" %f the closing quote is at index 12 and the result is 13. A quote that is
  // never closed makes the whole value the argument.
  for (size_t k = 1; k < chars.size(); ++k) {
    if (chars[k].first == '\\') {
      ++k;
      continue;
    }
    if (chars[k].first == '"') return chars[k].second;
  }
  return value.size();
}

}  // namespace

std::string CDesktopRegistration::DataFolder() {
  const char* data = getenv("XDG_DATA_HOME");
  std::string folder;
  if (data != nullptr && data[0] == '/') {
    folder = data;
  } else {
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] != '/') return std::string();
    folder = std::string(home) + "/.local/share";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string CDesktopRegistration::ProgramPath() {
  char buf[4096];
  // readlink adds no terminating zero, so the string is built from the returned count.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, (size_t)n) : std::string();
}

std::string CDesktopRegistration::QuoteExecArgument(const std::string& strArgument) {
  std::string value;
  const bool bQuote = strArgument.empty() || strArgument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
  if (!bQuote) {
    value = strArgument;
  } else {
    value = "\"";
    for (char c : strArgument) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') value += '\\';
      value += c;
    }
    value += '"';
  }
  // A "%" is a field code unless doubled; then the string value's own escape of "\".
  std::string out;
  // The path /opt/a$b was quoted as "/opt/a\$b" and leaves here as "/opt/a\\$b"; /opt/50% needs no
  // quotes and becomes /opt/50%%.
  for (char c : value) {
    if (c == '%') out += '%';
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string CDesktopRegistration::PointAtProgram(const std::string& strEntry, const std::string& strProgram) {
  std::string tryExec;
  for (char c : strProgram) {
    if (c == '\\') tryExec += '\\';
    tryExec += c;
  }
  std::string out;
  bool bInMainGroup = false;
  size_t pos = 0;
  while (pos < strEntry.size()) {
    size_t end = strEntry.find('\n', pos);
    const size_t next = end == std::string::npos ? strEntry.size() : end + 1;
    if (end == std::string::npos) end = strEntry.size();
    std::string line = strEntry.substr(pos, end - pos);
    pos = next;
    if (!line.empty() && line[0] == '[') {
      bInMainGroup = line == "[Desktop Entry]";
      out += line + "\n";
      // TryExec goes directly below the group's header, and an existing TryExec line of that group
      // is dropped further down, so the new one is not contradicted.
      if (bInMainGroup) out += "TryExec=" + tryExec + "\n";
      continue;
    }
    if (bInMainGroup && line.rfind("TryExec=", 0) == 0) continue;
    // Exec lines of every group are redirected, including those of additional actions. Only the
    // first argument is exchanged: Exec=old %U becomes Exec=/usr/bin/new %U.
    if (line.rfind("Exec=", 0) == 0) {
      std::string_view value = std::string_view(line).substr(5);
      const size_t n = FirstArgumentLength(value);
      line = "Exec=" + QuoteExecArgument(strProgram) + std::string(value.substr(n));
    }
    out += line + "\n";
  }
  return out;
}

std::string CDesktopRegistration::MimeTypeOfFileTypeId(const std::string& strFileTypeId) {
  std::string type = "application/x-";
  for (char c : strFileTypeId) {
    // Plain ASCII ranges keep the result independent of the locale. Each byte of a multi-byte
    // character becomes its own "-".
    if (c >= 'A' && c <= 'Z') type += (char)(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) type += c;
    else type += '-';
  }
  return type;
}

BOOL CDesktopRegistration::Register() const {
  const std::string folder = DataFolder();
  // The id becomes part of file names, so a slash, which would lead into another folder, and a
  // leading dot, which would hide the file, are refused before anything is written.
  if (folder.empty() || m_strId.empty() || m_strId.find('/') != std::string::npos || m_strId[0] == '.') return FALSE;
  BOOL bOk = TRUE;
  const std::string apps = folder + "/applications";
  if (!m_strDesktopEntry.empty()) {
    const WriteResult r =
        WriteIfDifferent(apps + "/" + m_strId + ".desktop", PointAtProgram(m_strDesktopEntry, ProgramPath()));
    if (r == WriteResult::Failed) bOk = FALSE;
    // An unchanged entry still gets its cache built when there is none, for instance because the
    // tool was not installed at the previous registration.
    if (r == WriteResult::Written || (r == WriteResult::Unchanged && !Exists(apps + "/mimeinfo.cache")))
      RunTool("update-desktop-database", {"-q", apps});
  }
  const std::string mime = folder + "/mime";
  if (!m_strMimeInfo.empty()) {
    const WriteResult r = WriteIfDifferent(mime + "/packages/" + m_strId + ".xml", m_strMimeInfo);
    if (r == WriteResult::Failed) bOk = FALSE;
    if (r == WriteResult::Written || (r == WriteResult::Unchanged && !Exists(mime + "/mime.cache")))
      RunTool("update-mime-database", {mime});
  }
  for (const Icon& icon : m_icons) {
    // The path is checked before it is joined to the folder; a refused icon makes the result
    // FALSE, but the remaining icons are still written.
    if (!IsPlainRelativePath(icon.strPath) ||
        WriteIfDifferent(folder + "/icons/hicolor/" + icon.strPath, icon.bytes) == WriteResult::Failed)
      bOk = FALSE;
  }
  return bOk;
}
