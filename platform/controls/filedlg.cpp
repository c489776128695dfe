// The open / save file dialog.
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/commdlg_internal.h"
#include "platform/controls/controls.h"
#include "platform/controls/shell.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"

namespace fs = std::filesystem;

// Lets the user pick files to open or a name to save under, and writes the choice back into m_ofn
// for the caller. DoModal settles the filters and the starting folder, then OnInitDialog fills the
// controls and ShowFolder lists the folder. Browsing returns to ShowFolder or FillList, which
// rebuild m_entries in the order of the list items, so a list index is also an index into
// m_entries. OnOK reads the name box as a pattern, a folder or file names, and AcceptNames checks
// the names and stores them. Paths are GBK, turned into UTF-8 for file system calls.
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

std::string U8(const std::string& gbk) { return GbkToUtf8(std::string_view(gbk)); }
std::string G(const std::string& utf8) { return Utf8ToGbk(std::string_view(utf8)); }

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// read counts as none.
bool IsDirU8(const std::string& utf8) {
  struct stat st;
  return stat(utf8.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool ExistsU8(const std::string& utf8) {
  struct stat st;
  return stat(utf8.c_str(), &st) == 0;
}

// An absolute, normalised GBK path for a name typed relative to `folder` (GBK).
std::string Resolve(const std::string& folder, std::string name) {
  // The work is done in UTF-8 and turned back at the end. With folder "/home/u", the name "../x/"
  // gives "/home/x".
  std::string u = U8(name);
  if (u == "~" || u.compare(0, 2, "~/") == 0) {
    // substr(1) drops just the tilde, so "~/x" becomes the home folder followed by "/x".
    u = U8(std::string((LPCSTR)AfxShellHomeFolder())) + u.substr(1);
  } else if (u.empty() || u[0] != '/') {
    u = U8(folder) + "/" + u;
  }
  // This works on the text alone and never looks at the disk, so ".." after a symbolic link
  // removes the link's name instead of going to the parent of its target.
  std::string n = fs::path(u).lexically_normal().string();
  while (n.size() > 1 && n.back() == '/') n.pop_back();
  return G(n);
}

// A path the program gives in the window system's form ("\a\b", "C:\a\b") in the dialog's
// own ("/a/b"); other text as it is.
std::string SlashFormOfPath(const std::string& gbk) {
  // The cast matters because GBK lead bytes are negative as plain char, which isalpha must not be
  // given. The backslash is required, so "C:name" is left as it is.
  const bool bDrive = gbk.size() > 2 && std::isalpha((unsigned char)gbk[0]) && gbk[1] == ':' && gbk[2] == '\\';
  if (gbk.empty() || (gbk[0] != '\\' && !bDrive)) return gbk;
  return std::string((LPCSTR)AfxDisplayPath(gbk.c_str()));
}

// A byte search for '/' works in GBK because the second byte of a two-byte character is never as
// low as 0x2F; the same holds for '.' in ExtOffset.
std::string NamePart(const std::string& gbkPath) {
  size_t slash = gbkPath.rfind('/');
  return slash == std::string::npos ? gbkPath : gbkPath.substr(slash + 1);
}
// "/a/b" gives "/a" and "/a" gives "/". The root gives itself, so a loop that climbs with this
// must stop at "/" on its own. A bare name gives an empty string.
std::string FolderPart(const std::string& gbkPath) {
  size_t slash = gbkPath.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : gbkPath.substr(0, slash);
}
// Offset of the extension (after the dot) in a GBK name, npos without one.
size_t ExtOffset(const std::string& gbkName) {
  size_t dot = gbkName.rfind('.');
  // A leading dot marks a hidden name, not an extension, and a trailing dot has nothing after it,
  // so ".profile" and "note." both have none.
  if (dot == std::string::npos || dot == 0 || dot + 1 == gbkName.size()) return std::string::npos;
  return dot + 1;
}

// Matches a file name against "*.txt;*.log" (without case; "*.*" matches every name).
bool MatchesAny(const std::string& utf8Name, const std::vector<std::string>& patterns) {
  // No patterns means no filter, which is the case when the type box has no selection.
  if (patterns.empty()) return true;
  for (std::string p : patterns) {
    // "*.*" is taken out before fnmatch, which would demand a real dot and so drop a name such as
    // "README".
    if (p == "*.*" || p == "*") return true;
    if (fnmatch(U8(p).c_str(), utf8Name.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

// Splits at semicolons, strips blanks around each piece and drops empty pieces: "*.txt; *.log;"
// gives "*.txt" and "*.log".
std::vector<std::string> SplitPatterns(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find(';', i);
    if (j == std::string::npos) j = s.size();
    std::string p = s.substr(i, j - i);
    while (!p.empty() && p.front() == ' ') p.erase(p.begin());
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (!p.empty()) out.push_back(p);
    // When no semicolon is left, j is the text's length, so i ends one past it and the loop stops.
    i = j + 1;
  }
  return out;
}

// "a.txt" "b c.txt" → the quoted names; a text without quotes is one name.
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  if (text.find('"') == std::string::npos) {
    out.push_back(text);
    return out;
  }
  size_t i = 0;
  while ((i = text.find('"', i)) != std::string::npos) {
    size_t j = text.find('"', i + 1);
    // A quote that is never closed takes the rest of the text as its name.
    if (j == std::string::npos) j = text.size();
    std::string n = text.substr(i + 1, j - i - 1);
    if (!n.empty()) out.push_back(n);
    i = j + 1;
    if (i >= text.size()) break;
  }
  return out;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::string CurrentDirGbk() {
  char buf[4096];
  // getcwd fails when the path does not fit the buffer or the directory is gone; the home folder
  // then stands in.
  if (getcwd(buf, sizeof(buf))) return G(buf);
  return std::string((LPCSTR)AfxShellHomeFolder());
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
  memset(&m_ofn, 0, sizeof(m_ofn));
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  // Room for several names when several may be chosen.
  m_fileBuf.assign((dwFlags & OFN_ALLOWMULTISELECT) ? 32768 : MAX_PATH, 0);
  if (lpszFileName) lstrcpynA(m_fileBuf.data(), lpszFileName, (int)m_fileBuf.size());
  // m_ofn points into m_fileBuf, m_defExt and m_filterStore, so those members must not be resized
  // or reassigned while these pointers are in use.
  m_ofn.lpstrFile = m_fileBuf.data();
  m_ofn.nMaxFile = (DWORD)m_fileBuf.size();
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
  if (lpszDefExt) {
    m_defExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_defExt.c_str();
  }
  if (lpszFilter) {
    // "a|b|c|d||" → "a\0b\0c\0d\0\0".
    m_filterStore = lpszFilter;
    for (char& c : m_filterStore)
      if (c == '|') c = '\0';
    // The two extra zeros end the list even when the filter text does not finish with "||";
    // DoModal stops at the first empty description.
    m_filterStore.push_back('\0');
    m_filterStore.push_back('\0');
    m_ofn.lpstrFilter = m_filterStore.c_str();
  }
  // The filter index counts from 1, while the combo box counts from 0; OnInitDialog and
  // AcceptNames convert between them.
  m_ofn.nFilterIndex = 1;
}

CFileDialog::~CFileDialog() = default;

// Lays out the dialog from the current flags, so it runs on each DoModal, after the caller has had
// the chance to change m_ofn. Each label comes just before its control because a label's access
// key moves the focus to the control that follows it.
void CFileDialog::BuildTemplate() {
  const bool readOnlyBox = m_bOpenFileDialog && !(m_ofn.Flags & OFN_HIDEREADONLY);
  const bool multi = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
  CDialogTemplateWriter w;
  // The title is kept in a member because the message boxes shown later use it as their caption.
  m_title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "打开" : "另存为");
  // The taller form makes room for the read-only box, which ends at 176 + 10 = 186 and would not
  // fit in 180.
  commdlg::SetDialogHeader(w, m_title.c_str(), 300, readOnlyBox ? 194 : 180);
  w.AddItem(0x0082, stc4, m_bOpenFileDialog ? "查找范围(&I):" : "保存在(&I):", WS_CHILD | WS_VISIBLE, 7, 8, 52, 10);
  w.AddItem(0x0085, cmb2, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 60, 6, 180, 150);
  w.AddItem(0x0080, IDC_FILEDLG_UP, "上一级", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 245, 5, 48, 14);
  w.AddItem(WC_LISTVIEWA, lst1, "",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS |
                (multi ? 0 : LVS_SINGLESEL),
            7, 24, 286, 110);
  w.AddItem(0x0082, stc3, "文件名(&N):", WS_CHILD | WS_VISIBLE, 7, 142, 52, 10);
  w.AddItem(0x0081, edt1, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 140, 176, 13);
  w.AddItem(0x0080, IDOK, m_bOpenFileDialog ? "打开(&O)" : "保存(&S)",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 243, 139, 50, 14);
  w.AddItem(0x0082, stc2, m_bOpenFileDialog ? "文件类型(&T):" : "保存类型(&T):", WS_CHILD | WS_VISIBLE, 7, 160, 52, 10);
  w.AddItem(0x0085, cmb1, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 60, 158, 176, 100);
  w.AddItem(0x0080, IDCANCEL, "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 243, 157, 50, 14);
  if (readOnlyBox)
    w.AddItem(0x0080, chx1, "以只读方式打开(&R)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 60, 176, 120,
              10);
  m_template = w.Build();
}

// Prepares everything the template and OnInitDialog read, then runs the dialog. Results, filters,
// folder and typed pattern are reset first, so one object can be run again.
INT_PTR CFileDialog::DoModal() {
  m_results.clear();
  m_typedPattern.clear();
  // The filters of lpstrFilter (which the caller may have set directly).
  m_filters.clear();
  if (const char* p = m_ofn.lpstrFilter) {
    while (*p) {
      std::string desc = p;
      // Steps over the text and its zero to the next string. Strings come in pairs, and a
      // description with no pattern after it ends the list.
      p += desc.size() + 1;
      if (!*p) break;
      std::string pat = p;
      p += pat.size() + 1;
      m_filters.emplace_back(desc, pat);
    }
  }
  // The starting folder: the folder of an absolute initial name, the initial folder, or the
  // current directory.
  std::string initial = m_ofn.lpstrFile ? SlashFormOfPath(m_ofn.lpstrFile) : std::string();
  m_folder.clear();
  // Just an absolute or "~" name can choose the starting folder; a relative name goes to the name
  // box unchanged.
  if (!initial.empty() && (initial[0] == '/' || initial[0] == '~')) {
    std::string full = Resolve("/", initial);
    // A name that is itself a folder is opened and leaves the name box empty. Otherwise "/a/b.txt"
    // opens "/a" with "b.txt" in the box, or keeps just "b.txt" when "/a" does not exist.
    if (IsDirU8(U8(full))) {
      m_folder = full;
      initial.clear();
    } else if (IsDirU8(U8(FolderPart(full)))) {
      m_folder = FolderPart(full);
      initial = NamePart(full);
    } else {
      initial = NamePart(full);
    }
  }
  if (m_folder.empty() && m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir) {
    // A relative initial folder is taken from the current directory. One that does not exist is
    // ignored, and the current directory is used.
    std::string dir = Resolve(CurrentDirGbk(), SlashFormOfPath(m_ofn.lpstrInitialDir));
    if (IsDirU8(U8(dir))) m_folder = dir;
  }
  if (m_folder.empty()) m_folder = CurrentDirGbk();
  // The shortened name goes back into the caller's buffer because OnInitDialog fills the name box
  // from there.
  if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) lstrcpynA(m_ofn.lpstrFile, initial.c_str(), (int)m_ofn.nMaxFile);
  BuildTemplate();
  return RunFromTemplate();
}

// The type box must be filled and its selection set before ShowFolder, since FillList asks
// CurrentPatterns for the selected filter.
BOOL CFileDialog::OnInitDialog() {
  CCommonDialog::OnInitDialog();
  HWND list = ::GetDlgItem(m_hWnd, lst1);
  ::SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)AfxGetSystemImageList(TRUE));
  ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  static const struct {
    const char* text;
    int cx;
    int fmt;
  } cols[] = {{"名称", 230, LVCFMT_LEFT}, {"大小", 70, LVCFMT_RIGHT}, {"类型", 110, LVCFMT_LEFT}};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    c.pszText = (LPSTR)cols[i].text;
    c.cx = cols[i].cx;
    c.fmt = cols[i].fmt;
    c.iSubItem = i;
    ::SendMessageA(list, LVM_INSERTCOLUMNA, i, (LPARAM)&c);
  }
  HWND types = ::GetDlgItem(m_hWnd, cmb1);
  for (const auto& f : m_filters) ::SendMessageA(types, CB_ADDSTRING, 0, (LPARAM)f.first.c_str());
  // An index of 0 or beyond the list falls back to the first filter; index 2 of 3 becomes combo
  // entry 1.
  int index = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= m_filters.size() ? (int)m_ofn.nFilterIndex - 1 : 0;
  ::SendMessageA(types, CB_SETCURSEL, m_filters.empty() ? -1 : index, 0);
  if (m_ofn.Flags & OFN_READONLY) ::CheckDlgButton(m_hWnd, chx1, BST_CHECKED);
  ::SetDlgItemTextA(m_hWnd, edt1, m_ofn.lpstrFile ? m_ofn.lpstrFile : "");
  ShowFolder(m_folder);
  GotoDlgCtrl(GetDlgItem(edt1));
  // FALSE tells the dialog manager that the focus has already been placed, here in the name box.
  return FALSE;
}

// A pattern typed in the name box outranks the type box until it is cleared. An empty result means
// that no filter applies.
std::vector<std::string> CFileDialog::CurrentPatterns() const {
  if (!m_typedPattern.empty()) return SplitPatterns(m_typedPattern);
  int sel = (int)::SendDlgItemMessageA(m_hWnd, cmb1, CB_GETCURSEL, 0, 0);
  if (sel < 0 || sel >= (int)m_filters.size()) return {};
  return SplitPatterns(m_filters[sel].second);
}

// The single place that moves the dialog to another folder: it sets m_folder, then brings the
// folder box, the Up button and the list into line. It expects an absolute path without a trailing
// slash, as Resolve returns it.
void CFileDialog::ShowFolder(const std::string& gbkFolder) {
  m_folder = gbkFolder;
  // The folder box: the folder and each folder above it, the root first.
  HWND box = ::GetDlgItem(m_hWnd, cmb2);
  ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
  std::vector<std::string> chain;
  // For "/a/b" this collects "/a/b", "/a" and "/". The test for "/" ends the loop, because
  // FolderPart("/") is "/" again.
  for (std::string f = m_folder; !f.empty(); f = (f == "/" ? std::string() : FolderPart(f))) chain.push_back(f);
  std::reverse(chain.begin(), chain.end());
  for (const std::string& f : chain) ::SendMessageA(box, CB_ADDSTRING, 0, (LPARAM)f.c_str());
  ::SendMessageA(box, CB_SETCURSEL, (WPARAM)chain.size() - 1, 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FILEDLG_UP), m_folder != "/");
  FillList();
}

void CFileDialog::FillList() {
  HWND list = ::GetDlgItem(m_hWnd, lst1);
  ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  m_entries.clear();
  const bool hidden = (m_ofn.Flags & OFN_FORCESHOWHIDDEN) != 0;
  std::vector<std::string> patterns = CurrentPatterns();
  std::vector<Entry> folders, files;
  std::error_code ec;
  std::string base = U8(m_folder);
  // The error_code forms keep an unreadable folder from throwing; the list then stays empty or
  // holds what was read up to the error.
  for (fs::directory_iterator it(fs::path(base), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || (name[0] == '.' && !hidden)) continue;
    // Folders are listed whatever the filter is, so the user can still walk through them; just
    // files are matched against the patterns.
    if (IsDirU8(it->path().string())) {
      folders.push_back({G(name), true});
    } else if (MatchesAny(name, patterns)) {
      files.push_back({G(name), false});
    }
  }
  auto byName = [](const Entry& a, const Entry& b) {
    int r = lstrcmpiA(a.gbk.c_str(), b.gbk.c_str());
    // Names that differ just in case are ordered by their bytes, so the order is the same on each
    // refresh.
    return r != 0 ? r < 0 : a.gbk < b.gbk;
  };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  m_entries = folders;
  m_entries.insert(m_entries.end(), files.begin(), files.end());
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    // The root is replaced by an empty string here, which avoids "//name".
    std::string full = (m_folder == "/" ? "" : m_folder) + "/" + e.gbk;
    SHFILEINFOA info{};
    SHGetFileInfoA(full.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_TYPENAME);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = (int)i;
    item.pszText = (LPSTR)e.gbk.c_str();
    item.iImage = info.iIcon;
    item.lParam = (LPARAM)i;
    // The items must stay in this order: the selection and double-click code looks up m_entries by
    // item position, so a sorted list control would pick the wrong entry.
    int at = (int)::SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
    char size[32] = "";
    if (!e.folder) {
      struct stat st;
      if (stat(U8(full).c_str(), &st) == 0)
        snprintf(size, sizeof(size), "%llu KB", (unsigned long long)((st.st_size + 1023) / 1024));
    }
    LVITEMA sub{};
    sub.iSubItem = 1;
    sub.pszText = size;
    ::SendMessageA(list, LVM_SETITEMTEXTA, at, (LPARAM)&sub);
    sub.iSubItem = 2;
    sub.pszText = info.szTypeName;
    ::SendMessageA(list, LVM_SETITEMTEXTA, at, (LPARAM)&sub);
  }
}

// The selected files' names go to the name box (quoted when there are several).
void CFileDialog::SyncNameFromSelection() {
  HWND list = ::GetDlgItem(m_hWnd, lst1);
  std::vector<std::string> names;
  // Starting at -1 makes the search include item 0; each further call looks after the item found
  // last.
  for (int i = -1; (i = (int)::SendMessageA(list, LVM_GETNEXTITEM, i, LVNI_SELECTED)) >= 0;) {
    if (i < (int)m_entries.size() && !m_entries[i].folder) names.push_back(m_entries[i].gbk);
  }
  // With just folders selected, the text already in the name box is kept.
  if (names.empty()) return;
  std::string text;
  if (names.size() == 1) {
    text = names[0];
  } else {
    // Two files give "a.txt" "b.txt" with the quotes, the form SplitNames takes apart in OnOK. A
    // single name stays unquoted, so it also works when several names are not allowed.
    for (const std::string& n : names) text += (text.empty() ? "\"" : " \"") + n + "\"";
  }
  ::SetDlgItemTextA(m_hWnd, edt1, text.c_str());
}

// Opens the selected folder when exactly one folder is selected.
bool CFileDialog::OpenSelectedFolder() {
  HWND list = ::GetDlgItem(m_hWnd, lst1);
  if (::SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) != 1) return false;
  int i = (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
  if (i < 0 || i >= (int)m_entries.size() || !m_entries[i].folder) return false;
  std::string target = Resolve(m_folder, m_entries[i].gbk);
  // The typed pattern has to go before ShowFolder, because the refill reads it and would filter
  // the new folder by it.
  m_typedPattern.clear();
  ShowFolder(target);
  ::SetDlgItemTextA(m_hWnd, edt1, "");
  return true;
}

// Follows the list: a newly selected file is copied to the name box, and a double click opens a
// folder or accepts a file.
BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = (NMHDR*)lParam;
  if (hdr && hdr->idFrom == lst1) {
    if (hdr->code == LVN_ITEMCHANGED) {
      auto* nm = (NMLISTVIEW*)lParam;
      // Reacts when an item becomes selected, not when it loses the selection, so emptying the
      // selection does not touch a name the user typed.
      if ((nm->uChanged & LVIF_STATE) && ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED) &&
          (nm->uNewState & LVIS_SELECTED))
        SyncNameFromSelection();
    } else if (hdr->code == NM_DBLCLK) {
      auto* nm = (NMITEMACTIVATE*)lParam;
      if (nm->iItem >= 0 && nm->iItem < (int)m_entries.size()) {
        if (m_entries[nm->iItem].folder) {
          OpenSelectedFolder();
        } else {
          // The name box is refreshed first because OnOK takes the names from there and not from
          // the list.
          SyncNameFromSelection();
          OnOK();
        }
      }
      if (pResult) *pResult = 0;
      return TRUE;
    }
  }
  return CCommonDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == cmb1 && code == CBN_SELCHANGE) {
    // Choosing a type drops the typed pattern, which would otherwise still outrank the choice.
    m_typedPattern.clear();
    FillList();
    return TRUE;
  }
  if (id == cmb2 && code == CBN_SELCHANGE) {
    HWND box = ::GetDlgItem(m_hWnd, cmb2);
    int sel = (int)::SendMessageA(box, CB_GETCURSEL, 0, 0);
    char buf[4096] = "";
    // The reported length leaves out the final zero, so it must be below the buffer size. The text
    // is copied out because ShowFolder empties this box.
    if (sel >= 0 && ::SendMessageA(box, CB_GETLBTEXTLEN, sel, 0) < (LRESULT)sizeof(buf)) {
      ::SendMessageA(box, CB_GETLBTEXT, sel, (LPARAM)buf);
      if (buf[0] && buf != m_folder) ShowFolder(buf);
    }
    return TRUE;
  }
  if (id == IDC_FILEDLG_UP && code == BN_CLICKED) {
    if (m_folder != "/") ShowFolder(FolderPart(m_folder));
    return TRUE;
  }
  return CCommonDialog::OnCommand(wParam, lParam);
}

// Treats the text in turn as a selected folder to open, a pattern, a folder name and at last file
// names. The first three change the view and keep the dialog open.
void CFileDialog::OnOK() {
  HWND list = ::GetDlgItem(m_hWnd, lst1);
  CString typed;
  GetDlgItemText(edt1, typed);
  std::string text = Trim(std::string((LPCSTR)typed));
  // Enter on a selected folder in the list (or with an empty name) opens the folder.
  if ((::GetFocus() == list || text.empty()) && OpenSelectedFolder()) return;
  if (text.empty()) return;
  const bool multi = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
  // Without multiple selection the text is one name as it stands, quotes included.
  std::vector<std::string> names = multi ? SplitNames(text) : std::vector<std::string>{text};
  if (names.empty()) return;
  if (names.size() == 1) {
    const std::string& n = names[0];
    // A pattern filters the list.
    if (n.find_first_of("*?") != std::string::npos && NamePart(n).find_first_of("*?") != std::string::npos) {
      std::string folder = FolderPart(n);
      if (!folder.empty()) {
        std::string target = Resolve(m_folder, folder);
        if (!IsDirU8(U8(target))) {
          ::MessageBoxA(m_hWnd, (n + "\n路径不存在。\n请检查路径是否正确。").c_str(), m_title.c_str(),
                      MB_OK | MB_ICONWARNING);
          return;
        }
        m_folder = target;
      }
      m_typedPattern = NamePart(n);
      ShowFolder(m_folder);
      ::SetDlgItemTextA(m_hWnd, edt1, m_typedPattern.c_str());
      return;
    }
    // A folder opens.
    std::string full = Resolve(m_folder, n);
    if (IsDirU8(U8(full))) {
      m_typedPattern.clear();
      ShowFolder(full);
      ::SetDlgItemTextA(m_hWnd, edt1, "");
      return;
    }
  }
  if (!AcceptNames(names)) return;
  // AcceptNames also returns true when the result did not fit the caller's buffer; the error code
  // it left then ends the dialog as cancelled.
  EndDialog(commdlg::g_lastError ? IDCANCEL : IDOK);
}

// Checks the names and stores the result; false keeps the dialog open.
bool CFileDialog::AcceptNames(const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const std::string& n : names) {
    std::string full = Resolve(m_folder, n);
    std::string name = NamePart(full);
    // The typed text is tested for a final slash because Resolve has already removed it from the
    // full path.
    if (name.empty() || n.back() == '/') {
      ::MessageBoxA(m_hWnd, (n + "\n文件名无效。").c_str(), m_title.c_str(), MB_OK | MB_ICONWARNING);
      return false;
    }
    // The default extension for a name without one (an open dialog only adds it when the
    // name without it does not exist).
    if (!m_defExt.empty() && ExtOffset(name) == std::string::npos) {
      std::string with = full + "." + m_defExt;
      // With the default extension "txt", saving "note" gives "note.txt". When opening, an
      // existing "README" is kept as typed.
      if (!m_bOpenFileDialog || !ExistsU8(U8(full))) full = with;
    }
    std::string folder = FolderPart(full);
    if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && !IsDirU8(U8(folder))) {
      ::MessageBoxA(m_hWnd, (n + "\n路径不存在。\n请检查路径是否正确。").c_str(), m_title.c_str(),
                  MB_OK | MB_ICONWARNING);
      return false;
    }
    // This looks at the path with the extension added, so saving "note" asks about replacing
    // "note.txt".
    const bool exists = ExistsU8(U8(full));
    if (m_bOpenFileDialog && !exists && (m_ofn.Flags & OFN_FILEMUSTEXIST)) {
      ::MessageBoxA(m_hWnd, (NamePart(full) + "\n找不到文件。\n请检查文件名是否正确。").c_str(), m_title.c_str(),
                  MB_OK | MB_ICONWARNING);
      return false;
    }
    // A file that must exist has been refused above, so with both flags set this question is not
    // reached.
    if (m_bOpenFileDialog && !exists && (m_ofn.Flags & OFN_CREATEPROMPT)) {
      if (::MessageBoxA(m_hWnd, (NamePart(full) + "\n该文件不存在。\n要创建该文件吗?").c_str(), m_title.c_str(),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    }
    if (!m_bOpenFileDialog && exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT)) {
      if (::MessageBoxA(m_hWnd, (NamePart(full) + " 已存在。\n要替换它吗?").c_str(), m_title.c_str(),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    }
    // The result for several names holds the folder once, so all the names have to share it.
    if (!paths.empty() && FolderPart(full) != FolderPart(paths[0])) {
      ::MessageBoxA(m_hWnd, (n + "\n所选文件必须在同一个文件夹中。").c_str(), m_title.c_str(), MB_OK | MB_ICONWARNING);
      return false;
    }
    paths.push_back(full);
  }
  // The result in lpstrFile: the path, or (several names) the folder and the names, each
  // ended by a 0, with a final 0.
  std::string out;
  WORD fileOffset = 0, extOffset = 0;
  if (paths.size() == 1) {
    out = paths[0];
    // For "/a/b.txt" the file offset is 8 - 5 = 3 and the extension offset is 3 + 2 = 5. An
    // extension offset of 0 means there is none.
    fileOffset = (WORD)(out.size() - NamePart(out).size());
    size_t e = ExtOffset(NamePart(out));
    extOffset = e == std::string::npos ? 0 : (WORD)(fileOffset + e);
    out.push_back('\0');
  } else {
    out = FolderPart(paths[0]);
    out.push_back('\0');
    // The names "x" and "y" in "/a" give "/a", "x" and "y", each followed by a zero; the file
    // offset is 3, the start of "x".
    fileOffset = (WORD)out.size();
    for (const std::string& p : paths) {
      out += NamePart(p);
      out.push_back('\0');
    }
  }
  out.push_back('\0');
  commdlg::g_lastError = 0;
  // The size counts the closing zeros, so a single path needs its length plus 2 bytes.
  if (!m_ofn.lpstrFile || out.size() > m_ofn.nMaxFile) {
    commdlg::g_lastError = FNERR_BUFFERTOOSMALL;
    if (m_ofn.lpstrFile && m_ofn.nMaxFile >= 2) {
      // The first two bytes tell the caller the size needed, low byte first: 300 is stored as
      // 0x2C, 0x01.
      m_ofn.lpstrFile[0] = (char)(out.size() & 0xFF);
      m_ofn.lpstrFile[1] = (char)((out.size() >> 8) & 0xFF);
    }
    m_results.clear();
    return true;
  }
  memcpy(m_ofn.lpstrFile, out.data(), out.size());
  m_ofn.nFileOffset = fileOffset;
  m_ofn.nFileExtension = extOffset;
  if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0)
    lstrcpynA(m_ofn.lpstrFileTitle, NamePart(paths[0]).c_str(), (int)m_ofn.nMaxFileTitle);
  int sel = (int)::SendDlgItemMessageA(m_hWnd, cmb1, CB_GETCURSEL, 0, 0);
  if (sel >= 0) m_ofn.nFilterIndex = (DWORD)sel + 1;
  if (!m_defExt.empty()) {
    size_t e = ExtOffset(NamePart(paths[0]));
    std::string ext = e == std::string::npos ? "" : NamePart(paths[0]).substr(e);
    // Compared without case, so "LOG" equals "log". A name without an extension counts as
    // different.
    if (lstrcmpiA(ext.c_str(), m_defExt.c_str()) != 0)
      m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    else
      m_ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
  }
  if (::IsDlgButtonChecked(m_hWnd, chx1) == BST_CHECKED)
    m_ofn.Flags |= OFN_READONLY;
  else if (::GetDlgItem(m_hWnd, chx1))
    m_ofn.Flags &= ~OFN_READONLY;
  // Stored before OnFileNameOK so that an override can already call GetPathName and the other
  // getters. A nonzero answer rejects the choice, clears the results and keeps the dialog open.
  m_results = paths;
  if (OnFileNameOK()) {
    m_results.clear();
    return false;
  }
  return true;
}

// Returns the full path of the chosen file, or of the first one when there are several;
// GetNextPathName gives the others.
CString CFileDialog::GetPathName() const {
  if (!m_results.empty()) return CString(m_results[0].c_str());
  // A dialog that did not run: what lpstrFile holds.
  return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const { return CString(NamePart(std::string((LPCSTR)GetPathName())).c_str()); }

CString CFileDialog::GetFileExt() const {
  std::string name = NamePart(std::string((LPCSTR)GetPathName()));
  size_t e = ExtOffset(name);
  return CString(e == std::string::npos ? "" : name.substr(e).c_str());
}

CString CFileDialog::GetFileTitle() const {
  std::string name = NamePart(std::string((LPCSTR)GetPathName()));
  size_t e = ExtOffset(name);
  // e is the offset after the dot, so e - 1 cuts the dot as well: "a.tar.gz" has e = 6 and gives
  // "a.tar".
  return CString(e == std::string::npos ? name.c_str() : name.substr(0, e - 1).c_str());
}

// This is the folder last shown in the list; accepting a typed path that lies elsewhere does not
// change it.
CString CFileDialog::GetFolderPath() const { return CString(m_folder.c_str()); }

// A position is the index plus 1, because a null position has to mean the end.
POSITION CFileDialog::GetStartPosition() const { return m_results.empty() ? nullptr : (POSITION)(INT_PTR)1; }

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  size_t i = (size_t)(INT_PTR)pos;
  if (i == 0 || i > m_results.size()) {
    pos = nullptr;
    return CString();
  }
  // With two results, position 1 returns the first and moves to 2; position 2 returns the second
  // and becomes null.
  pos = i < m_results.size() ? (POSITION)(INT_PTR)(i + 1) : nullptr;
  return CString(m_results[i - 1].c_str());
}
