// The shell namespace over the local file system (see shell.h for the layout of item ids).
#include "platform/controls/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/core/gbk.h"
#include "platform/core/winfile.h"
#include "platform/core/globalmem.h"
#include "platform/core/process.h"
#include "platform/core/registry.h"
#include "platform/gdi/gdi.h"
#include "platform/win/clipboard.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

namespace fs = std::filesystem;

// These ids are compared in QueryInterface, BindToObject and GetUIObjectOf below; a different id
// is answered with E_NOINTERFACE.
const IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumIDList = {0x000214F2, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IContextMenu = {0x000214E4, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IContextMenu2 = {0x000214F4, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// ---- Item ids -------------------------------------------------------------------------------
struct ShellItem {
  BYTE kind = SHID_FILE;
  std::string name;  // on-disk bytes (UTF-8); empty for the root
};

// Read byte by byte, low byte first, because items have odd and even sizes and the next size field
// may lie at an unaligned address.
WORD ReadWord(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

// Splits a list into its items; false for a malformed item (size below the header).
bool SplitList(LPCITEMIDLIST pidl, std::vector<ShellItem>* out) {
  // A null list is refused, while a list holding only the terminator succeeds with no items, which
  // callers take as the folder itself. After a malformed item, out still holds the items before it
  // and must not be used.
  out->clear();
  if (!pidl) return false;
  const BYTE* p = (const BYTE*)pidl;
  for (;;) {
    WORD cb = ReadWord(p);
    if (cb == 0) return true;
    if (cb < 4) return false;  // WORD size, kind, terminating 0
    ShellItem it;
    it.kind = p[2];
    const char* name = (const char*)p + 3;
    // The length is bounded by the item, so a name without its terminating 0 cannot run into the
    // next item.
    it.name.assign(name, strnlen(name, cb - 3));
    out->push_back(std::move(it));
    p += cb;
  }
}

void AppendItem(std::vector<BYTE>* bytes, const ShellItem& it) {
  // Size word, kind, name and terminating 0. A folder named "abc" takes 2 + 1 + 3 + 1 = 7 bytes,
  // and the stored size counts itself, so adding it to the item's address gives the next one.
  size_t cb = 2 + 1 + it.name.size() + 1;
  bytes->push_back((BYTE)(cb & 0xFF));
  bytes->push_back((BYTE)(cb >> 8));
  bytes->push_back(it.kind);
  bytes->insert(bytes->end(), it.name.begin(), it.name.end());
  bytes->push_back(0);
}

// Builds the list in CoTaskMemAlloc memory, owned by the caller and released with ILFree. No items
// give the two zero bytes of an empty list, not null; null means the allocation failed.
LPITEMIDLIST MakeList(const std::vector<ShellItem>& items) {
  std::vector<BYTE> bytes;
  for (const ShellItem& it : items) AppendItem(&bytes, it);
  bytes.push_back(0);
  bytes.push_back(0);
  void* p = CoTaskMemAlloc(bytes.size());
  if (!p) return nullptr;
  memcpy(p, bytes.data(), bytes.size());
  return (LPITEMIDLIST)p;
}

// Reads HOME on each call and falls back to "/". Trailing slashes are dropped so the prefix tests
// in ItemsOfAbsolute match, but a lone "/" stays.
std::string HomeUtf8() {
  const char* h = getenv("HOME");
  std::string home = h && *h ? h : "/";
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

// The on-disk path of a list relative to a folder whose path is `base`.
std::string PathOf(const std::string& base, const std::vector<ShellItem>& items) {
  std::string path = base;
  for (const ShellItem& it : items) {
    // A root item discards everything before it. From base "/home/u", the items root, "etc" give
    // "/etc", while "a", "b" give "/home/u/a/b".
    if (it.kind == SHID_ROOT) {
      // (Assigned as one character: g++ 12 at -O3 warns of an overlap in assigning "/".)
      path.assign(1, '/');
      continue;
    }
    // No second slash is added after the root, so "/" and "etc" do not become "//etc".
    if (path.empty() || path.back() != '/') path += '/';
    path += it.name;
  }
  return path;
}

// stat follows symbolic links, so a link to a directory counts as a folder, and in Exists a link
// with a missing target counts as absent.
bool IsDir(const std::string& utf8) {
  struct stat st;
  return stat(utf8.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool Exists(const std::string& utf8) {
  struct stat st;
  return stat(utf8.c_str(), &st) == 0;
}

// Works on the text only: "/a/./b/../c/" becomes "/a/c" without touching the disk, and links are
// not resolved. ItemsOfAbsolute relies on this form for its prefix comparison.
std::string Normalize(const std::string& utf8) {
  std::string n = fs::path(utf8).lexically_normal().string();
  while (n.size() > 1 && n.back() == '/') n.pop_back();
  return n;
}

// The items of an absolute on-disk path as the desktop sees it: below the home folder
// relative to it, elsewhere below the root item.
std::vector<ShellItem> ItemsOfAbsolute(const std::string& normalized) {
  std::vector<ShellItem> items;
  std::string home = HomeUtf8();
  std::string rest;
  // The slash is part of the comparison, so with home "/home/u" the path "/home/user2" is not
  // taken as lying below it. The home folder itself gives an empty list, the desktop. If home is
  // "/", paths go below the root item.
  if (home != "/" && (normalized == home || normalized.compare(0, home.size() + 1, home + "/") == 0)) {
    rest = normalized.substr(home.size());
  } else {
    items.push_back({SHID_ROOT, ""});
    rest = normalized;
  }
  // Starts as the part already covered: the home path, or nothing below the root. It grows by one
  // component per turn, so IsDir is asked about the full path of each item.
  std::string cur = normalized.substr(0, normalized.size() - rest.size());
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == '/') ++i;
    size_t j = rest.find('/', i);
    if (j == std::string::npos) j = rest.size();
    if (j > i) {
      std::string comp = rest.substr(i, j - i);
      cur += "/" + comp;
      items.push_back({(BYTE)(IsDir(cur) ? SHID_FOLDER : SHID_FILE), comp});
    }
    i = j;
  }
  return items;
}

std::string ToGbk(const std::string& utf8) { return Utf8ToGbk(std::string_view(utf8)); }

std::string DisplayNameOf(const ShellItem& it) { return it.kind == SHID_ROOT ? std::string("计算机") : ToGbk(it.name); }

// Folders (the root first) before files, then by name without case, then exactly.
int CompareItems(const ShellItem& a, const ShellItem& b) {
  // Lower rank sorts first. The kind stored in the item decides, so comparing does not touch the
  // disk.
  auto rank = [](const ShellItem& i) { return i.kind == SHID_ROOT ? 0 : i.kind == SHID_FOLDER ? 1 : 2; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  std::string ga = ToGbk(a.name), gb = ToGbk(b.name);
  int r = lstrcmpiA(ga.c_str(), gb.c_str());
  // Names that differ only in case are separate files on disk. The byte comparison gives them a
  // fixed order and keeps CompareIDs from calling them equal.
  if (r == 0) r = a.name.compare(b.name);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Flags come from the disk, not from the stored kind, except for the root. GetAttributesOf and
// ParseDisplayName combine the result with the caller's mask.
ULONG AttributesOf(const ShellItem& it, const std::string& path) {
  if (it.kind == SHID_ROOT)
    return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_FILESYSTEM;
  struct stat st;
  ULONG a = SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK | SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_HASPROPSHEET |
            SFGAO_FILESYSTEM;
  // A path that cannot be examined still gets the general file flags, so an item deleted after it
  // was listed does not turn into an error.
  if (stat(path.c_str(), &st) != 0) return a;
  if (S_ISDIR(st.st_mode)) a |= SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
  struct stat lst;
  // stat above has followed the link, so lstat is needed to see the link itself. A link to a
  // folder gets both the folder flags and SFGAO_LINK.
  if (lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) a |= SFGAO_LINK;
  if (!it.name.empty() && it.name[0] == '.') a |= SFGAO_HIDDEN | SFGAO_GHOSTED;
  if (access(path.c_str(), W_OK) != 0) a |= SFGAO_READONLY;
  return a;
}

HRESULT FillStrRet(const std::string& gbk, STRRET* out) {
  if (!out) return E_INVALIDARG;
  // Names below MAX_PATH bytes fit with their terminator in the inline buffer. Longer ones go out
  // as an allocated wide string that the receiver must free; StrRetToBufA and StrRetToStrA do so.
  if (gbk.size() < MAX_PATH) {
    out->uType = STRRET_CSTR;
    memcpy(out->cStr, gbk.c_str(), gbk.size() + 1);
    return S_OK;
  }
  std::u16string w = GbkToUtf16(std::string_view(gbk));
  auto* p = (LPWSTR)CoTaskMemAlloc((w.size() + 1) * sizeof(WCHAR));
  if (!p) return E_OUTOFMEMORY;
  memcpy(p, w.c_str(), (w.size() + 1) * sizeof(WCHAR));
  out->uType = STRRET_WSTR;
  out->pOleStr = p;
  return S_OK;
}

// ---- Reference counting base ------------------------------------------------------------------
template <class Iface>
class ComObject : public Iface {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The count is kept in a local because m_refs no longer exists after delete.
    ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

 protected:
  virtual ~ComObject() = default;
  std::atomic<ULONG> m_refs{1};
};

// ---- Enumerator -------------------------------------------------------------------------------
class EnumIDList final : public ComObject<IEnumIDList> {
 public:
  explicit EnumIDList(std::vector<ShellItem> items) : m_items(std::move(items)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IEnumIDList) {
      *ppv = static_cast<IEnumIDList*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT Next(ULONG celt, LPITEMIDLIST* rgelt, ULONG* pceltFetched) override {
    // Without pceltFetched a caller asking for several lists could not tell how many slots were
    // filled, so it may be left out only for a single one.
    if (!rgelt || (celt > 1 && !pceltFetched)) return E_POINTER;
    // Each slot receives its own one-item list, relative to the enumerated folder, which the
    // caller frees. Fewer lists than asked for are reported by S_FALSE: with 3 items left and celt
    // 5, n is 3.
    ULONG n = 0;
    while (n < celt && m_pos < m_items.size()) rgelt[n++] = MakeList({m_items[m_pos++]});
    if (pceltFetched) *pceltFetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    size_t left = m_items.size() - m_pos;
    // Stops at the end even if more is asked for, so m_pos never exceeds the item count and the
    // subtraction above cannot wrap.
    m_pos += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    m_pos = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumIDList** pp) override {
    if (!pp) return E_POINTER;
    auto* e = new EnumIDList(m_items);
    // The copy continues at the same place, then moves independently of the original.
    e->m_pos = m_pos;
    *pp = e;
    return S_OK;
  }

 private:
  std::vector<ShellItem> m_items;
  size_t m_pos = 0;
};

// ---- Context menu ---------------------------------------------------------------------------
AFX_SHELL_OPEN_HOOK g_openHook = nullptr;

BOOL DefaultOpen(HWND hwnd, LPCSTR path) {
  // ShellExecute reports success by a value above 32; smaller values are error codes.
  return (INT_PTR)ShellExecuteA(hwnd, "open", path, nullptr, nullptr, SW_SHOWNORMAL) > 32;
}

class ContextMenu final : public ComObject<IContextMenu2> {
 public:
  explicit ContextMenu(std::vector<std::string> gbkPaths) : m_paths(std::move(gbkPaths)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IContextMenu || riid == IID_IContextMenu2) {
      *ppv = static_cast<IContextMenu2*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryContextMenu(HMENU hmenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast, UINT uFlags) override {
    if (!IsMenu(hmenu) || idCmdLast < idCmdFirst) return E_INVALIDARG;
    // The command ids are offsets from idCmdFirst, the same offsets InvokeCommand and
    // GetCommandString expect back.
    if (!InsertMenuA(hmenu, indexMenu, MF_BYPOSITION | MF_STRING, idCmdFirst + SHCMD_OPEN, "打开(&O)")) return E_FAIL;
    SetMenuDefaultItem(hmenu, idCmdFirst + SHCMD_OPEN, FALSE);
    UINT used = 1;
    // The second command is added only if the caller wants more than the default and its id still
    // fits the range granted by the caller.
    if (!(uFlags & CMF_DEFAULTONLY) && idCmdLast >= idCmdFirst + SHCMD_COPYPATH) {
      InsertMenuA(hmenu, indexMenu + 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
      InsertMenuA(hmenu, indexMenu + 2, MF_BYPOSITION | MF_STRING, idCmdFirst + SHCMD_COPYPATH, "复制路径(&C)");
      used = 2;
    }
    // The code part of the result tells the caller how many ids were taken, so it can number the
    // next menu's commands after them. The separator takes none.
    return MAKE_HRESULT(0, 0, used);
  }
  HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO pici) override {
    if (!pici) return E_INVALIDARG;
    int cmd = -1;
    // lpVerb holds either a small command offset or a pointer to a verb string. A zero high part
    // marks the offset, and such a value must not be read as a string.
    if (((UINT_PTR)pici->lpVerb >> 16) == 0) {
      cmd = (int)(UINT_PTR)pici->lpVerb;
    } else if (!strcmp(pici->lpVerb, "open")) {
      cmd = SHCMD_OPEN;
    } else if (!strcmp(pici->lpVerb, "copypath")) {
      cmd = SHCMD_COPYPATH;
    }
    if (cmd == SHCMD_OPEN) {
      AFX_SHELL_OPEN_HOOK open = g_openHook ? g_openHook : DefaultOpen;
      // Paths are opened in order, and the first failure ends the run; those already opened stay
      // open.
      for (const std::string& p : m_paths)
        if (!open(pici->hwnd, p.c_str())) return E_FAIL;
      return S_OK;
    }
    if (cmd == SHCMD_COPYPATH) {
      std::string text;
      // Paths are joined by line breaks with none after the last, so copying a single path gives
      // just that path.
      for (const std::string& p : m_paths) text += (text.empty() ? "" : "\r\n") + p;
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
      if (!h) return E_OUTOFMEMORY;
      memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
      GlobalUnlock(h);
      if (!OpenClipboard(pici->hwnd)) {
        GlobalFree(h);
        return E_FAIL;
      }
      EmptyClipboard();
      // On success the clipboard owns the memory and it must not be freed here. On each failure
      // path it still belongs to this method.
      bool ok = SetClipboardData(CF_TEXT, h) != nullptr;
      CloseClipboard();
      if (!ok) {
        GlobalFree(h);
        return E_FAIL;
      }
      return S_OK;
    }
    return E_INVALIDARG;
  }
  HRESULT GetCommandString(UINT_PTR idCmd, UINT uType, UINT*, LPSTR pszName, UINT cchMax) override {
    if (idCmd > SHCMD_COPYPATH) return E_INVALIDARG;
    // A validity query needs no buffer, so it is answered before the buffer is checked.
    if (uType == GCS_VALIDATEA) return S_OK;
    if (!pszName || cchMax == 0) return E_INVALIDARG;
    const char* s = uType == GCS_VERBA ? (idCmd == SHCMD_OPEN ? "open" : "copypath")
                                       : (idCmd == SHCMD_OPEN ? "打开所选项目" : "把所选项目的路径复制到剪贴板");
    lstrcpynA(pszName, s, (int)cchMax);
    return S_OK;
  }
  HRESULT HandleMenuMsg(UINT, WPARAM, LPARAM) override { return S_OK; }

 private:
  std::vector<std::string> m_paths;
};

// ---- Folders --------------------------------------------------------------------------------
class ShellFolder final : public ComObject<IShellFolder> {
 public:
  // `abs`: the absolute items of this folder (empty for the desktop).
  explicit ShellFolder(std::vector<ShellItem> abs) : m_abs(std::move(abs)) { m_path = PathOf(HomeUtf8(), m_abs); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IShellFolder) {
      *ppv = static_cast<IShellFolder*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT ParseDisplayName(HWND, LPBC, LPOLESTR pszDisplayName, ULONG* pchEaten, LPITEMIDLIST* ppidl,
                           ULONG* pdwAttributes) override {
    if (!ppidl) return E_POINTER;
    *ppidl = nullptr;
    if (!pszDisplayName) return E_INVALIDARG;
    std::u16string w((const char16_t*)pszDisplayName);
    std::string gbk = Utf16ToGbk(w);
    std::string utf8 = GbkToUtf8(std::string_view(gbk));
    if (utf8.empty()) return E_INVALIDARG;
    // A name without a leading slash is taken relative to this folder.
    if (utf8[0] != '/') utf8 = m_path + "/" + utf8;
    std::string norm = Normalize(utf8);
    if (!Exists(norm)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    std::vector<ShellItem> items;
    // The desktop accepts the whole list, including one starting with the root item. Other folders
    // must return items relative to themselves.
    if (m_abs.empty()) {
      items = ItemsOfAbsolute(norm);
    } else {
      // For "/" the base is made empty so the prefix tested below is "/" and not "//".
      std::string base = m_path == "/" ? std::string() : m_path;
      if (norm != m_path && norm.compare(0, base.size() + 1, base + "/") != 0) return E_INVALIDARG;
      std::vector<ShellItem> all = ItemsOfAbsolute(norm);
      // The same path written through the desktop: keep what lies below this folder.
      std::vector<ShellItem> mine = ItemsOfAbsolute(m_path);
      // Both lists are written as the desktop sees them, so the folder's own items can be cut off
      // by count. For folder "/home/u/a" and path "/home/u/a/b" the lists are a, b and a, which
      // leaves b.
      if (all.size() < mine.size()) return E_INVALIDARG;
      items.assign(all.begin() + (long)mine.size(), all.end());
    }
    if (pchEaten) *pchEaten = (ULONG)w.size();
    *ppidl = MakeList(items);
    if (!*ppidl) return E_OUTOFMEMORY;
    // The caller passes in the flags it is interested in and gets back those that apply. If the
    // path is this folder itself the list is empty and the mask stays as it was.
    if (pdwAttributes && !items.empty()) *pdwAttributes &= AttributesOf(items.back(), norm);
    return S_OK;
  }

  HRESULT EnumObjects(HWND, DWORD grfFlags, IEnumIDList** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    std::vector<ShellItem> items;
    std::error_code ec;
    fs::directory_iterator it(fs::path(m_path), ec);
    // Only a folder that cannot be opened is an error. If reading fails later, the loop ends and
    // the entries found so far are returned.
    if (ec) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      std::string name = it->path().filename().string();
      // Names starting with a dot are the hidden files, listed only on request.
      if (name.empty() || (name[0] == '.' && !(grfFlags & SHCONTF_INCLUDEHIDDEN))) continue;
      bool dir = IsDir(it->path().string());
      if (dir ? !(grfFlags & SHCONTF_FOLDERS) : !(grfFlags & SHCONTF_NONFOLDERS)) continue;
      items.push_back({(BYTE)(dir ? SHID_FOLDER : SHID_FILE), name});
    }
    // The root item appears on the desktop alone. With home "/" it would lead back to the same
    // folder, so it is left out.
    if (m_abs.empty() && (grfFlags & SHCONTF_FOLDERS) && HomeUtf8() != "/") items.push_back({SHID_ROOT, ""});
    std::sort(items.begin(), items.end(),
              [](const ShellItem& a, const ShellItem& b) { return CompareItems(a, b) < 0; });
    *pp = new EnumIDList(std::move(items));
    return S_OK;
  }

  HRESULT BindToObject(LPCITEMIDLIST pidl, LPBC, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    std::vector<ShellItem> rel;
    // An empty list would mean this folder itself, which is refused here.
    if (!SplitList(pidl, &rel) || rel.empty()) return E_INVALIDARG;
    if (riid != IID_IShellFolder) return E_NOINTERFACE;
    std::vector<ShellItem> abs = m_abs;
    for (ShellItem& i : rel) {
      // The root item is absolute, so everything collected before it is dropped, as PathOf does
      // with the path. Lists of several levels are bound in one step.
      if (i.kind == SHID_ROOT) abs.clear();
      abs.push_back(i);
    }
    // The stored kind may be out of date, so the disk is asked again before a folder object is
    // made.
    if (!IsDir(PathOf(HomeUtf8(), abs))) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    *ppv = static_cast<IShellFolder*>(new ShellFolder(std::move(abs)));
    return S_OK;
  }
  HRESULT BindToStorage(LPCITEMIDLIST, LPBC, REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOTIMPL;
  }

  HRESULT CompareIDs(LPARAM, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) override {
    std::vector<ShellItem> a, b;
    if (!SplitList(pidl1, &a) || !SplitList(pidl2, &b)) return E_INVALIDARG;
    int r = 0;
    size_t n = std::min(a.size(), b.size());
    // Levels are compared from the top and the first difference decides. If one list is the
    // beginning of the other, the shorter sorts first, so a folder comes before its contents.
    for (size_t i = 0; i < n && r == 0; ++i) r = CompareItems(a[i], b[i]);
    if (r == 0 && a.size() != b.size()) r = a.size() < b.size() ? -1 : 1;
    // The sign travels in the low 16 bits: -1 becomes 0xFFFF. Callers must read the code as a
    // short, since the result as a whole still counts as success.
    return MAKE_HRESULT(0, 0, (WORD)(short)r);
  }

  HRESULT CreateViewObject(HWND, REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOTIMPL;
  }

  HRESULT GetAttributesOf(UINT cidl, LPCITEMIDLIST* apidl, ULONG* rgfInOut) override {
    if (!rgfInOut) return E_POINTER;
    if (cidl == 0) {  // the folder itself
      *rgfInOut &= SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
      return S_OK;
    }
    if (!apidl) return E_INVALIDARG;
    // Starts with all bits set and keeps those shared by the selected items. A folder and a file
    // selected together thus lose SFGAO_FOLDER.
    ULONG all = ~(ULONG)0;
    for (UINT i = 0; i < cidl; ++i) {
      std::vector<ShellItem> rel;
      if (!SplitList(apidl[i], &rel) || rel.empty()) return E_INVALIDARG;
      all &= AttributesOf(rel.back(), PathOf(m_path, rel));
    }
    *rgfInOut &= all;
    return S_OK;
  }

  HRESULT GetUIObjectOf(HWND, UINT cidl, LPCITEMIDLIST* apidl, REFIID riid, UINT*, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (cidl == 0 || !apidl) return E_INVALIDARG;
    if (riid != IID_IContextMenu && riid != IID_IContextMenu2) return E_NOINTERFACE;
    std::vector<std::string> paths;
    // The menu object gets finished GBK paths, so it needs neither the caller's item lists nor
    // this folder afterwards.
    for (UINT i = 0; i < cidl; ++i) {
      std::vector<ShellItem> rel;
      if (!SplitList(apidl[i], &rel) || rel.empty()) return E_INVALIDARG;
      paths.push_back(ToGbk(PathOf(m_path, rel)));
    }
    *ppv = static_cast<IContextMenu2*>(new ContextMenu(std::move(paths)));
    return S_OK;
  }

  HRESULT GetDisplayNameOf(LPCITEMIDLIST pidl, DWORD uFlags, STRRET* pName) override {
    std::vector<ShellItem> rel;
    if (!pName) return E_POINTER;
    if (!SplitList(pidl, &rel)) return E_INVALIDARG;
    if (rel.empty()) {  // this folder itself
      if (uFlags & SHGDN_FORPARSING) return FillStrRet(ToGbk(m_path), pName);
      return FillStrRet(m_abs.empty() ? std::string("桌面") : DisplayNameOf(m_abs.back()), pName);
    }
    // The full path is given only for parsing outside the folder's context. With SHGDN_INFOLDER,
    // or without SHGDN_FORPARSING, the last item's name alone is returned.
    if ((uFlags & SHGDN_FORPARSING) && !(uFlags & SHGDN_INFOLDER)) return FillStrRet(ToGbk(PathOf(m_path, rel)), pName);
    return FillStrRet(DisplayNameOf(rel.back()), pName);
  }

  HRESULT SetNameOf(HWND, LPCITEMIDLIST pidl, LPCOLESTR pszName, DWORD, LPITEMIDLIST* ppidlOut) override {
    if (ppidlOut) *ppidlOut = nullptr;
    std::vector<ShellItem> rel;
    if (!SplitList(pidl, &rel) || rel.size() != 1 || rel[0].kind == SHID_ROOT || !pszName) return E_INVALIDARG;
    std::string newName = GbkToUtf8(std::string_view(Utf16ToGbk(std::u16string((const char16_t*)pszName))));
    // A slash would turn the rename into a move to another folder.
    if (newName.empty() || newName.find('/') != std::string::npos) return E_INVALIDARG;
    std::string from = PathOf(m_path, rel);
    std::string to = PathOf(m_path, {ShellItem{rel[0].kind, newName}});
    // rename would silently replace an existing file of that name, so it is refused first.
    if (Exists(to)) return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    if (rename(from.c_str(), to.c_str()) != 0) return E_FAIL;
    if (ppidlOut) *ppidlOut = MakeList({ShellItem{rel[0].kind, newName}});
    return S_OK;
  }

 private:
  std::vector<ShellItem> m_abs;
  std::string m_path;  // on-disk path (UTF-8)
};

// ---- Special folders ---------------------------------------------------------------------------
std::string XdgEnv(const char* var, const char* fallbackBelowHome) {
  const char* v = getenv(var);
  // Only an absolute value is accepted; an unset, empty or relative one gives the fallback below
  // home.
  if (v && *v == '/') return Normalize(v);
  return HomeUtf8() + "/" + fallbackBelowHome;
}

// XDG_<key>_DIR from user-dirs.dirs ("$HOME/…" or an absolute path), else the default.
std::string XdgUserDir(const char* key, const char* fallback) {
  std::ifstream in(XdgEnv("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  std::string want = std::string("XDG_") + key + "_DIR=", line;
  while (std::getline(in, line)) {
    // The name must stand at the very start of the line, which also passes over lines commented
    // out with "#".
    if (line.compare(0, want.size(), want) != 0) continue;
    std::string v = line.substr(want.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // The rest of the value already starts with its slash. With home "/home/u", the line
    // XDG_MUSIC_DIR="$HOME/M" gives "/home/u/M".
    if (v.compare(0, 5, "$HOME") == 0) v = HomeUtf8() + v.substr(5);
    // A value that is not absolute by now is ignored and the search goes on, so the default is
    // used only if no usable line follows.
    if (!v.empty() && v[0] == '/') return Normalize(v);
  }
  return HomeUtf8() + "/" + fallback;
}

// The on-disk path of a special folder; empty for unknown ids and for CSIDL_DRIVES.
bool SpecialPath(int csidl, std::string* out) {
  // The mask removes flag bits such as CSIDL_FLAG_CREATE, which callers pass in the same number.
  // Whether the folder exists is left for the callers to check.
  switch (csidl & 0xFF) {
    case CSIDL_DESKTOP:
    case CSIDL_PROFILE: *out = HomeUtf8(); return true;
    case CSIDL_PERSONAL: *out = XdgUserDir("DOCUMENTS", "Documents"); return true;
    case CSIDL_MYPICTURES: *out = XdgUserDir("PICTURES", "Pictures"); return true;
    case CSIDL_MYMUSIC: *out = XdgUserDir("MUSIC", "Music"); return true;
    case CSIDL_MYVIDEO: *out = XdgUserDir("VIDEOS", "Videos"); return true;
    case CSIDL_DESKTOPDIRECTORY: *out = XdgUserDir("DESKTOP", "Desktop"); return true;
    case CSIDL_TEMPLATES: *out = XdgUserDir("TEMPLATES", "Templates"); return true;
    case CSIDL_APPDATA: *out = XdgEnv("XDG_CONFIG_HOME", ".config"); return true;
    case CSIDL_LOCAL_APPDATA: *out = XdgEnv("XDG_DATA_HOME", ".local/share"); return true;
    case CSIDL_RECENT: *out = XdgEnv("XDG_DATA_HOME", ".local/share") + "/recent"; return true;
    case CSIDL_FONTS: *out = XdgEnv("XDG_DATA_HOME", ".local/share") + "/fonts"; return true;
    case CSIDL_COMMON_APPDATA: *out = "/etc/xdg"; return true;
    case CSIDL_WINDOWS: *out = "/usr"; return true;
    case CSIDL_SYSTEM: *out = "/usr/lib"; return true;
    case CSIDL_PROGRAM_FILES: *out = "/opt"; return true;
    default: return false;
  }
}

// ---- File types and icons ----------------------------------------------------------------------
std::string LowerExt(const std::string& utf8Name) {
  size_t dot = utf8Name.rfind('.');
  // A leading dot marks a hidden file and not an extension, and a dot in a directory name does not
  // count. "A.TXT" gives "txt", while ".profile" and "a.d/file" give an empty string.
  if (dot == std::string::npos || dot == 0 || utf8Name.find('/', dot) != std::string::npos) return "";
  std::string e = utf8Name.substr(dot + 1);
  for (char& c : e) c = (char)tolower((unsigned char)c);
  return e;
}

// Expects the lower-case form made by LowerExt. A known extension wins over the execute
// permission, so an executable "a.txt" keeps the text icon.
int IconIndexFor(const std::string& ext, bool executable) {
  static const char* const text[] = {"txt", "log", "ini", "csv", "xml", "htm", "html"};
  static const char* const image[] = {"png", "jpg", "jpeg", "bmp", "gif", "tif", "tiff", "ico", "wmf", "emf"};
  static const char* const prog[] = {"exe", "com", "bat", "sh"};
  static const char* const doc[] = {"svf", "svo", "rtf", "doc", "pdf"};
  for (const char* e : text)
    if (ext == e) return SHIL_INDEX_TEXT;
  for (const char* e : image)
    if (ext == e) return SHIL_INDEX_IMAGE;
  for (const char* e : prog)
    if (ext == e) return SHIL_INDEX_PROGRAM;
  for (const char* e : doc)
    if (ext == e) return SHIL_INDEX_DOCUMENT;
  return executable ? SHIL_INDEX_PROGRAM : SHIL_INDEX_FILE;
}

// The type name of a file: the registered class's name (HKEY_CLASSES_ROOT\.ext → class →
// its default value), a few well-known types, else "EXT 文件".
std::string TypeNameFor(const std::string& ext) {
  if (ext.empty()) return "文件";
  std::string key = "." + ext;
  char cls[256] = {};
  LONG cb = sizeof(cls);
  if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), cls, &cb) == ERROR_SUCCESS && cls[0]) {
    char name[256] = {};
    // The size is both input and output, and the first query has overwritten cb, so the second one
    // gets a fresh variable.
    LONG cb2 = sizeof(name);
    if (RegQueryValueA(HKEY_CLASSES_ROOT, cls, name, &cb2) == ERROR_SUCCESS && name[0]) return name;
  }
  static const struct {
    const char* ext;
    const char* name;
  } known[] = {{"txt", "文本文档"}, {"rtf", "RTF 格式"},     {"bmp", "BMP 图像"}, {"png", "PNG 图像"},
               {"jpg", "JPEG 图像"}, {"jpeg", "JPEG 图像"}, {"gif", "GIF 图像"}, {"exe", "应用程序"},
               {"htm", "HTML 文档"}, {"html", "HTML 文档"}, {"ini", "配置设置"}, {"pdf", "PDF 文档"}};
  for (const auto& k : known)
    if (ext == k.ext) return k.name;
  std::string up = ToGbk(ext);
  for (char& c : up) c = (char)toupper((unsigned char)c);
  return up + " 文件";
}

// Draws one icon on a 16-unit grid scaled to s pixels: at s = 32 the page from (2,1) to (14,16)
// covers (4,2) to (28,32). Areas left unpainted keep the key colour of MakeSystemList and become
// transparent.
void DrawIcon(HDC dc, int index, int s) {
  auto R = [&](int l, int t, int r, int b, COLORREF fill, COLORREF line) {
    HBRUSH br = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, line);
    HGDIOBJ ob = SelectObject(dc, br), op = SelectObject(dc, pen);
    Rectangle(dc, l * s / 16, t * s / 16, r * s / 16, b * s / 16);
    // The old brush and pen go back first, since GDI objects must not be deleted while selected in
    // a device context.
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(br);
    DeleteObject(pen);
  };
  auto Page = [&](COLORREF band) {
    R(2, 1, 14, 16, RGB(255, 255, 255), RGB(0, 0, 0));
    if (band != RGB(255, 255, 255)) R(4, 3, 12, 6, band, band);
  };
  switch (index) {
    case SHIL_INDEX_FILE: Page(RGB(255, 255, 255)); break;
    case SHIL_INDEX_FOLDER:
      R(1, 3, 7, 6, RGB(230, 180, 60), RGB(128, 96, 0));
      R(1, 5, 15, 14, RGB(250, 210, 90), RGB(128, 96, 0));
      break;
    case SHIL_INDEX_FOLDER_OPEN:
      R(1, 3, 7, 6, RGB(230, 180, 60), RGB(128, 96, 0));
      R(1, 5, 15, 14, RGB(255, 235, 150), RGB(128, 96, 0));
      break;
    case SHIL_INDEX_COMPUTER:
      R(1, 2, 15, 11, RGB(192, 192, 192), RGB(0, 0, 0));
      R(3, 4, 13, 9, RGB(0, 0, 128), RGB(0, 0, 128));
      R(4, 12, 12, 15, RGB(192, 192, 192), RGB(0, 0, 0));
      break;
    case SHIL_INDEX_DESKTOP:
      R(1, 2, 15, 14, RGB(0, 128, 128), RGB(0, 0, 0));
      R(3, 4, 7, 8, RGB(250, 210, 90), RGB(128, 96, 0));
      break;
    case SHIL_INDEX_TEXT:
      Page(RGB(255, 255, 255));
      for (int y = 4; y <= 12; y += 3) R(4, y, 12, y + 1, RGB(0, 0, 0), RGB(0, 0, 0));
      break;
    case SHIL_INDEX_IMAGE:
      Page(RGB(255, 255, 255));
      R(3, 4, 13, 13, RGB(80, 160, 255), RGB(0, 0, 128));
      R(3, 9, 13, 13, RGB(40, 160, 40), RGB(0, 96, 0));
      break;
    case SHIL_INDEX_PROGRAM:
      R(1, 2, 15, 14, RGB(255, 255, 255), RGB(0, 0, 0));
      R(1, 2, 15, 5, RGB(0, 0, 128), RGB(0, 0, 0));
      break;
    case SHIL_INDEX_DOCUMENT: Page(RGB(192, 0, 0)); break;
    // This and the next image fill only one corner, because they are laid over another icon.
    case SHIL_INDEX_SHARE:  // a hand at the bottom left
      R(0, 10, 8, 16, RGB(0, 0, 192), RGB(0, 0, 0));
      R(1, 11, 7, 15, RGB(255, 220, 180), RGB(0, 0, 0));
      break;
    case SHIL_INDEX_LINK:  // an arrow box at the bottom left
      R(0, 9, 7, 16, RGB(255, 255, 255), RGB(0, 0, 0));
      R(2, 11, 5, 14, RGB(0, 0, 0), RGB(0, 0, 0));
      break;
  }
}

HIMAGELIST MakeSystemList(int size) {
  HIMAGELIST il = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, SHIL_INDEX_COUNT, 4);
  if (!il) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  const COLORREF key = RGB(255, 0, 255);
  // Images are added in index order, so a SHIL_INDEX value is at the same time the image's
  // position in the list. A new icon needs both its constant and a case in DrawIcon.
  for (int i = 0; i < SHIL_INDEX_COUNT; ++i) {
    HBITMAP bmp = CreateBitmap(size, size, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT rc = {0, 0, size, size};
    HBRUSH bg = CreateSolidBrush(key);
    FillRect(dc, &rc, bg);
    DeleteObject(bg);
    DrawIcon(dc, i, size);
    // The bitmap must leave the device context before the image list can read it.
    SelectObject(dc, old);
    ImageList_AddMasked(il, bmp, key);
    DeleteObject(bmp);
  }
  DeleteDC(dc);
  ImageList_SetOverlayImage(il, SHIL_INDEX_SHARE, 1);
  // The overlay number 2 is what SHGetFileInfoA passes to INDEXTOOVERLAYMASK for links; the two
  // must change together.
  ImageList_SetOverlayImage(il, SHIL_INDEX_LINK, 2);
  return il;
}

}  // namespace

// ---- Item id lists ----------------------------------------------------------------------------
UINT ILGetSize(LPCITEMIDLIST pidl) {
  if (!pidl) return 0;
  const BYTE* p = (const BYTE*)pidl;
  // Counts the two bytes of the terminator. A list with the single item "abc" has 7 + 2 = 9 bytes,
  // and an empty one has 2.
  UINT total = 2;
  for (WORD cb; (cb = ReadWord(p)) != 0; p += cb) total += cb;
  return total;
}

LPITEMIDLIST ILGetNext(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  WORD cb = ReadWord((const BYTE*)pidl);
  if (cb == 0) return nullptr;
  const BYTE* next = (const BYTE*)pidl + cb;
  // After the last item the answer is null and not a pointer to the terminator, so a loop can
  // simply run until null.
  return ReadWord(next) == 0 ? nullptr : (LPITEMIDLIST)next;
}

LPITEMIDLIST ILFindLastID(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  const BYTE* p = (const BYTE*)pidl;
  // For an empty list this stays on the terminator, so the result is not null. The pointer leads
  // into the caller's list and must not be freed.
  const BYTE* last = p;
  for (WORD cb; (cb = ReadWord(p)) != 0; p += cb) last = p;
  return (LPITEMIDLIST)last;
}

BOOL ILIsEmpty(LPCITEMIDLIST pidl) { return !pidl || ReadWord((const BYTE*)pidl) == 0; }

LPITEMIDLIST ILClone(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  UINT n = ILGetSize(pidl);
  void* p = CoTaskMemAlloc(n);
  if (p) memcpy(p, pidl, n);
  return (LPITEMIDLIST)p;
}

LPITEMIDLIST ILCloneFirst(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  WORD cb = ReadWord((const BYTE*)pidl);
  // Two extra bytes hold the new terminator. An empty input has cb 0 and yields a valid empty
  // list.
  auto* p = (BYTE*)CoTaskMemAlloc(cb + 2u);
  if (!p) return nullptr;
  memcpy(p, pidl, cb);
  p[cb] = p[cb + 1] = 0;
  return (LPITEMIDLIST)p;
}

LPITEMIDLIST ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  if (!pidl1 && !pidl2) return nullptr;
  if (!pidl1) return ILClone(pidl2);
  if (!pidl2) return ILClone(pidl1);
  // The first list gives up its terminator and the second brings its own. Lists of 9 and 7 bytes
  // combine to 7 + 7 = 14.
  UINT n1 = ILGetSize(pidl1) - 2, n2 = ILGetSize(pidl2);
  auto* p = (BYTE*)CoTaskMemAlloc(n1 + n2);
  if (!p) return nullptr;
  memcpy(p, pidl1, n1);
  memcpy(p + n1, pidl2, n2);
  return (LPITEMIDLIST)p;
}

BOOL ILRemoveLastID(LPITEMIDLIST pidl) {
  if (ILIsEmpty(pidl)) return FALSE;
  BYTE* last = (BYTE*)ILFindLastID(pidl);
  // A zero size turns the last item into the terminator, which shortens the list in place. The
  // allocation keeps its size, and pointers to that item now see an empty list.
  last[0] = last[1] = 0;
  return TRUE;
}

BOOL ILIsEqual(LPCITEMIDLIST a, LPCITEMIDLIST b) {
  if (!a || !b) return a == b;
  // Compares bytes, so upper and lower case differ, and so do a file item and a folder item of the
  // same name. CompareIDs is the one to use for ordering.
  UINT n = ILGetSize(a);
  return n == ILGetSize(b) && memcmp(a, b, n) == 0;
}

void ILFree(LPITEMIDLIST pidl) { CoTaskMemFree(pidl); }

LPITEMIDLIST ILCreateFromPathA(LPCSTR pszPath) {
  if (!pszPath || !*pszPath) return nullptr;
  std::string utf8 = GbkToUtf8(pszPath);
  // Only absolute paths are accepted, because there is no folder here to resolve a relative one
  // against. The path must also exist.
  if (utf8[0] != '/') return nullptr;
  std::string norm = Normalize(utf8);
  if (!Exists(norm)) return nullptr;
  return MakeList(ItemsOfAbsolute(norm));
}

// ---- Display names ----------------------------------------------------------------------------
HRESULT StrRetToBufA(STRRET* pstr, LPCITEMIDLIST pidl, LPSTR pszBuf, UINT cchBuf) {
  if (!pstr || !pszBuf || cchBuf == 0) return E_INVALIDARG;
  std::string s;
  switch (pstr->uType) {
    case STRRET_CSTR: s = pstr->cStr; break;
    case STRRET_OFFSET:
      if (!pidl) return E_INVALIDARG;
      s = (const char*)pidl + pstr->uOffset;
      break;
    case STRRET_WSTR:
      if (!pstr->pOleStr) return E_INVALIDARG;
      s = Utf16ToGbk(std::u16string((const char16_t*)pstr->pOleStr));
      // The wide string is freed once converted and the pointer cleared, so a STRRET of this type
      // can be converted only once; a second call gets E_INVALIDARG.
      CoTaskMemFree(pstr->pOleStr);
      pstr->pOleStr = nullptr;
      break;
    default: return E_INVALIDARG;
  }
  lstrcpynA(pszBuf, s.c_str(), (int)cchBuf);
  return S_OK;
}

HRESULT StrRetToStrA(STRRET* pstr, LPCITEMIDLIST pidl, LPSTR* ppsz) {
  if (!ppsz) return E_INVALIDARG;
  *ppsz = nullptr;
  if (!pstr) return E_INVALIDARG;
  std::string s;
  if (pstr->uType == STRRET_WSTR) {
    if (!pstr->pOleStr) return E_INVALIDARG;
    s = Utf16ToGbk(std::u16string((const char16_t*)pstr->pOleStr));
    CoTaskMemFree(pstr->pOleStr);
    pstr->pOleStr = nullptr;
  } else if (pstr->uType == STRRET_CSTR) {
    s = pstr->cStr;
  } else if (pstr->uType == STRRET_OFFSET && pidl) {
    s = (const char*)pidl + pstr->uOffset;
  } else {
    return E_INVALIDARG;
  }
  // The result belongs to the caller, who frees it with CoTaskMemFree. Unlike StrRetToBufA this
  // form never cuts the text short.
  auto* p = (LPSTR)CoTaskMemAlloc(s.size() + 1);
  if (!p) return E_OUTOFMEMORY;
  memcpy(p, s.c_str(), s.size() + 1);
  *ppsz = p;
  return S_OK;
}

// Setting null brings back DefaultOpen, since InvokeCommand falls back to it. The previous hook is
// returned so a caller can restore it.
AFX_SHELL_OPEN_HOOK AfxSetShellOpenHook(AFX_SHELL_OPEN_HOOK hook) {
  AFX_SHELL_OPEN_HOOK old = g_openHook;
  g_openHook = hook;
  return old;
}

// ---- Folders ----------------------------------------------------------------------------------
HRESULT SHGetDesktopFolder(IShellFolder** ppshf) {
  if (!ppshf) return E_POINTER;
  *ppshf = new ShellFolder({});
  return S_OK;
}

HRESULT SHGetSpecialFolderLocation(HWND, int nFolder, LPITEMIDLIST* ppidl) {
  if (!ppidl) return E_POINTER;
  *ppidl = nullptr;
  int id = nFolder & 0xFF;
  // The desktop is the empty list and the computer a lone root item. Neither is looked up as a
  // path, so both succeed whatever is on disk.
  if (id == CSIDL_DESKTOP) {
    *ppidl = MakeList({});
    return *ppidl ? S_OK : E_OUTOFMEMORY;
  }
  if (id == CSIDL_DRIVES) {
    *ppidl = MakeList({ShellItem{SHID_ROOT, ""}});
    return *ppidl ? S_OK : E_OUTOFMEMORY;
  }
  std::string path;
  if (!SpecialPath(id, &path)) return E_INVALIDARG;
  if (!IsDir(path)) {
    std::error_code ec;
    // A missing folder is created only when the flag asks for it, with its missing parents;
    // otherwise the call fails instead of returning a list to nowhere.
    if (!(nFolder & CSIDL_FLAG_CREATE) || !fs::create_directories(path, ec)) return E_FAIL;
  }
  *ppidl = MakeList(ItemsOfAbsolute(Normalize(path)));
  return *ppidl ? S_OK : E_OUTOFMEMORY;
}

BOOL SHGetSpecialFolderPathA(HWND, LPSTR pszPath, int csidl, BOOL fCreate) {
  if (!pszPath) return FALSE;
  *pszPath = 0;
  std::string path;
  if (!SpecialPath(csidl, &path)) return FALSE;
  if (!IsDir(path)) {
    std::error_code ec;
    if (!(fCreate || (csidl & CSIDL_FLAG_CREATE)) || !fs::create_directories(path, ec)) return FALSE;
  }
  std::string gbk = ToGbk(path);
  // The caller's buffer is taken to hold MAX_PATH bytes. A longer path fails and leaves the empty
  // string set above, as a cut path could name another file.
  if (gbk.size() >= MAX_PATH) return FALSE;
  memcpy(pszPath, gbk.c_str(), gbk.size() + 1);
  return TRUE;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath) {
  if (!pszPath) return FALSE;
  *pszPath = 0;
  std::vector<ShellItem> items;
  if (!SplitList(pidl, &items)) return FALSE;
  std::string gbk = ToGbk(PathOf(HomeUtf8(), items));
  if (gbk.size() >= MAX_PATH) return FALSE;
  memcpy(pszPath, gbk.c_str(), gbk.size() + 1);
  return TRUE;
}

CString AfxShellHomeFolder() { return CString(ToGbk(HomeUtf8()).c_str()); }

// ---- File information -----------------------------------------------------------------------
HIMAGELIST AfxGetSystemImageList(BOOL bSmall) {
  static HIMAGELIST large = nullptr, small = nullptr;
  // Each size is built at first use and then shared by later callers, so the returned list must
  // not be destroyed. After a failed build the handle stays null and the next call tries again.
  HIMAGELIST& l = bSmall ? small : large;
  if (!l) l = MakeSystemList(bSmall ? 16 : 32);
  return l;
}

DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo, UINT uFlags) {
  if (!pszPath) return 0;
  // A structure smaller than the one written below is refused before anything is stored in it.
  if (psfi && cbFileInfo < sizeof(SHFILEINFOA)) return 0;
  std::string path, name;
  bool dir = false, exec = false, link = false, special = false;
  int icon = SHIL_INDEX_FILE;
  std::string type;
  std::string display;
  if (uFlags & SHGFI_PIDL) {
    std::vector<ShellItem> items;
    // With SHGFI_PIDL the path argument is really an item list, counted from the desktop.
    if (!SplitList((LPCITEMIDLIST)pszPath, &items)) return 0;
    path = PathOf(HomeUtf8(), items);
    if (items.empty()) {
      special = true, dir = true, icon = SHIL_INDEX_DESKTOP, display = "桌面", type = "系统文件夹";
    } else if (items.back().kind == SHID_ROOT) {
      special = true, dir = true, icon = SHIL_INDEX_COMPUTER, display = "计算机", type = "系统文件夹";
    }
  } else {
    // Paths as the file calls write them ("\" separators, as SearchPath gives) or host paths.
    path = WinPathToHost(pszPath);
    if (path.size() > 1 && path.back() == '/') path.pop_back();
  }
  if (!special) {
    struct stat st;
    // The caller describes the file itself, so it need not exist. The execute and link states
    // remain false in this case.
    if (uFlags & SHGFI_USEFILEATTRIBUTES) {
      dir = (dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    } else {
      if (stat(path.c_str(), &st) != 0) return 0;
      dir = S_ISDIR(st.st_mode);
      exec = !dir && (st.st_mode & S_IXUSR);
      struct stat lst;
      link = lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
    }
    size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The path "/" has nothing after its slash and would otherwise show an empty name.
    if (name.empty()) name = path;
    display = ToGbk(name);
    if (dir) {
      icon = (uFlags & SHGFI_OPENICON) ? SHIL_INDEX_FOLDER_OPEN : SHIL_INDEX_FOLDER;
      type = "文件夹";
    } else {
      std::string ext = LowerExt(name);
      icon = IconIndexFor(ext, exec);
      type = TypeNameFor(ext);
    }
  }
  HIMAGELIST list = AfxGetSystemImageList((uFlags & SHGFI_SMALLICON) != 0);
  if (psfi) {
    if (uFlags & (SHGFI_SYSICONINDEX | SHGFI_ICON)) psfi->iIcon = icon;
    if (uFlags & SHGFI_DISPLAYNAME) lstrcpynA(psfi->szDisplayName, display.c_str(), MAX_PATH);
    if (uFlags & SHGFI_TYPENAME) lstrcpynA(psfi->szTypeName, type.c_str(), (int)sizeof(psfi->szTypeName));
    if (uFlags & SHGFI_ATTRIBUTES) {
      ULONG a = special ? (SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_FILESYSTEM)
                        : AttributesOf(ShellItem{(BYTE)(dir ? SHID_FOLDER : SHID_FILE), name}, path);
      // With SHGFI_ATTR_SPECIFIED the field holds the wanted flags on entry and is narrowed to
      // those that apply; otherwise it is overwritten.
      psfi->dwAttributes = (uFlags & SHGFI_ATTR_SPECIFIED) ? (psfi->dwAttributes & a) : a;
    }
    if (uFlags & SHGFI_ICON) {
      UINT style = ILD_NORMAL;
      if ((uFlags & SHGFI_LINKOVERLAY) && link) style |= INDEXTOOVERLAYMASK(2);
      // This creates a separate icon that the caller has to destroy, unlike the shared image list
      // returned below.
      psfi->hIcon = list ? ImageList_GetIcon(list, icon, style) : nullptr;
    }
  }
  // The return value is the list handle when an index was asked for, and iIcon is a position in
  // that list. Otherwise 1 simply means success.
  if (uFlags & SHGFI_SYSICONINDEX) return (DWORD_PTR)list;
  return 1;
}
