// The shell namespace over a temporary home folder: item id lists, folders, enumeration with
// GBK names, display names, attributes, special folders, file information and the context menu.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/shell.h"
#include "platform/core/gbk.h"
#include "platform/core/globalmem.h"
#include "platform/core/winfile.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

namespace shell_test {

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh home folder with a small known tree and points the environment at it, so
// the expected listings do not depend on the machine. Tests add further entries themselves;
// TearDown removes the whole folder.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a string literal.
    char tmpl[] = "/tmp/taverix_shell_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home = tmpl;
    homeGbk = Utf8ToGbk(std::string_view(home));
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    // Folders come before the files in them, because an ofstream does not create missing folders.
    // The names are chosen for the listings: a folder and files below 文档, and at the top one
    // visible and one hidden file.
    Mkdir(u8"文档");
    Mkdir(u8"文档/作业");
    Touch(u8"文档/试卷.svf", "12345");
    Touch(u8"文档/说明.txt", std::string(1500, 'x'));
    Touch(u8"a.png");
    Touch(u8".hidden");
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed removal cannot end the test run
    // with an exception.
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  // Paths on disk are UTF-8, while the plain literals in these tests are compared as GBK. Names
  // for the file system are therefore written as u8 literals, and char8_t needs the cast to join a
  // std::string.
  void Mkdir(const char8_t* rel) { fs::create_directories(home + "/" + reinterpret_cast<const char*>(rel)); }
  void Touch(const char8_t* rel, const std::string& content = "x") {
    // The temporary stream is closed at the end of the statement, so the content is on disk when
    // Touch returns.
    std::ofstream(home + "/" + reinterpret_cast<const char*>(rel)) << content;
  }

  // Names (GBK, SHGDN_NORMAL) of a folder's items in enumeration order.
  static std::vector<std::string> Enumerate(IShellFolder* folder, DWORD flags) {
    std::vector<std::string> out;
    IEnumIDList* e = nullptr;
    EXPECT_EQ(folder->EnumObjects(nullptr, flags, &e), S_OK);
    // EXPECT does not stop the function, so a failed EnumObjects must be caught here before e is
    // used.
    if (!e) return out;
    LPITEMIDLIST pidl;
    ULONG got;
    // At the end of the items Next answers S_FALSE, not an error code; comparing with S_OK ends
    // the loop for both.
    while (e->Next(1, &pidl, &got) == S_OK) {
      STRRET sr;
      char buf[MAX_PATH];
      EXPECT_EQ(folder->GetDisplayNameOf(pidl, SHGDN_NORMAL, &sr), S_OK);
      // A STRRET may hold just an offset into the item, so the conversion gets pidl as well and
      // has to come before ILFree.
      StrRetToBufA(&sr, pidl, buf, sizeof(buf));
      out.push_back(buf);
      ILFree(pidl);
    }
    e->Release();
    return out;
  }

  // The same folder in two encodings: home for the file system and the environment, homeGbk for
  // paths passed to or returned by the shell functions.
  std::string home, homeGbk;
};

TEST(ShellIdList, SizesCombiningCloningAndRemovingFollowTheLayout) {
  // Two items built by hand: cb, kind, name, 0.
  BYTE raw[] = {6, 0, SHID_FOLDER, 'a', 'b', 0, 5, 0, SHID_FILE, 'c', 0, 0, 0};
  auto pidl = (LPCITEMIDLIST)raw;
  // The size includes the closing zero count: 6 + 5 + 2 = 13 bytes. A null list has size 0,
  // without even a terminator.
  EXPECT_EQ(ILGetSize(pidl), sizeof(raw));
  EXPECT_EQ(ILGetSize(nullptr), 0u);
  EXPECT_EQ((BYTE*)ILGetNext(pidl), raw + 6);
  // Past the last item the answer is null, not a pointer to the terminator, so a loop over the
  // items can stop on null.
  EXPECT_EQ(ILGetNext(ILGetNext(pidl)), nullptr);
  EXPECT_EQ((BYTE*)ILFindLastID(pidl), raw + 6);

  // The first item with its own terminator: 6 + 2 = 8 bytes. Joined with the second item it gives
  // the 13 bytes of the original again.
  LPITEMIDLIST first = ILCloneFirst(pidl);
  EXPECT_EQ(ILGetSize(first), 8u);
  LPITEMIDLIST joined = ILCombine(first, ILGetNext(pidl));
  EXPECT_TRUE(ILIsEqual(joined, pidl));
  // Removal cuts the list in place: 13 bytes, then 8, then the bare terminator. On the empty list
  // there is nothing left to cut and the call returns FALSE.
  EXPECT_TRUE(ILRemoveLastID(joined));
  EXPECT_TRUE(ILIsEqual(joined, first));
  EXPECT_TRUE(ILRemoveLastID(joined));
  EXPECT_TRUE(ILIsEmpty(joined));
  EXPECT_FALSE(ILRemoveLastID(joined));
  LPITEMIDLIST copy = ILClone(pidl);
  EXPECT_NE(copy, pidl);
  EXPECT_TRUE(ILIsEqual(copy, pidl));
  EXPECT_EQ(ILCombine(nullptr, nullptr), nullptr);
  ILFree(first);
  ILFree(joined);
  ILFree(copy);
  ILFree(nullptr);
}

TEST_F(ShellTest, DesktopIsTheHomeFolderAndListsGbkNamesFoldersFirst) {
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
  // The computer item stands before the real folders, and files follow. .hidden is missing until
  // SHCONTF_INCLUDEHIDDEN is given.
  EXPECT_EQ(Enumerate(desktop, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS),
            (std::vector<std::string>{"计算机", "文档", "a.png"}));
  EXPECT_EQ(Enumerate(desktop, SHCONTF_NONFOLDERS), (std::vector<std::string>{"a.png"}));
  EXPECT_EQ(Enumerate(desktop, SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN),
            (std::vector<std::string>{".hidden", "a.png"}));

  // Parse a path into a list and bind to the folder.
  std::u16string path = GbkToUtf16(homeGbk + "/文档");
  LPITEMIDLIST docs = nullptr;
  // Goes in as the question and comes back as the answer: of the bits asked for, those that hold
  // stay set. Below, the same question about a file loses SFGAO_FOLDER.
  ULONG attrs = SFGAO_FOLDER | SFGAO_FILESYSTEM;
  ASSERT_EQ(desktop->ParseDisplayName(nullptr, nullptr, (LPOLESTR)path.c_str(), nullptr, &docs, &attrs), S_OK);
  EXPECT_EQ(attrs, (ULONG)(SFGAO_FOLDER | SFGAO_FILESYSTEM));
  IShellFolder* folder = nullptr;
  ASSERT_EQ(desktop->BindToObject(docs, nullptr, IID_IShellFolder, (void**)&folder), S_OK);
  EXPECT_EQ(Enumerate(folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS),
            (std::vector<std::string>{"作业", "试卷.svf", "说明.txt"}));

  // Display names of a child: in-folder name and full path.
  IEnumIDList* e = nullptr;
  // Folders are left out, so the first item is 试卷.svf and not 作业.
  ASSERT_EQ(folder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, &e), S_OK);
  LPITEMIDLIST child = nullptr;
  ASSERT_EQ(e->Next(1, &child, nullptr), S_OK);
  e->Release();
  STRRET sr;
  char buf[MAX_PATH];
  ASSERT_EQ(folder->GetDisplayNameOf(child, SHGDN_FORPARSING, &sr), S_OK);
  StrRetToBufA(&sr, child, buf, sizeof(buf));
  EXPECT_EQ(std::string(buf), homeGbk + "/文档/试卷.svf");
  ASSERT_EQ(folder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &sr), S_OK);
  StrRetToBufA(&sr, child, buf, sizeof(buf));
  EXPECT_STREQ(buf, "试卷.svf");
  ULONG a = SFGAO_FOLDER | SFGAO_FILESYSTEM;
  LPCITEMIDLIST one = child;
  EXPECT_EQ(folder->GetAttributesOf(1, &one, &a), S_OK);
  EXPECT_EQ(a, (ULONG)SFGAO_FILESYSTEM);

  // The absolute list of the file gives its path back.
  LPITEMIDLIST abs = ILCombine(docs, child);
  // docs is relative to the desktop and child to its folder, so only the two joined name the file
  // from the root. Path to list and back must then give an equal list.
  ASSERT_TRUE(SHGetPathFromIDListA(abs, buf));
  EXPECT_EQ(std::string(buf), homeGbk + "/文档/试卷.svf");
  LPITEMIDLIST viaPath = ILCreateFromPathA(buf);
  EXPECT_TRUE(ILIsEqual(viaPath, abs));

  ILFree(viaPath);
  ILFree(abs);
  ILFree(child);
  ILFree(docs);
  folder->Release();
  desktop->Release();
}

TEST_F(ShellTest, PathsOutsideHomeLiveBelowTheComputerItem) {
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
  // The home folder itself lies in /tmp, so /tmp is its parent and cannot be expressed as an item
  // below the desktop folder.
  std::u16string tmp = u"/tmp";
  LPITEMIDLIST pidl = nullptr;
  ASSERT_EQ(desktop->ParseDisplayName(nullptr, nullptr, (LPOLESTR)tmp.c_str(), nullptr, &pidl, nullptr), S_OK);
  LPITEMIDLIST drives = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives), S_OK);
  LPITEMIDLIST first = ILCloneFirst(pidl);
  EXPECT_TRUE(ILIsEqual(first, drives));
  char buf[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDListA(pidl, buf));
  EXPECT_STREQ(buf, "/tmp");
  ASSERT_TRUE(SHGetPathFromIDListA(drives, buf));
  EXPECT_STREQ(buf, "/");
  // A missing path is an error, not a list.
  std::u16string missing = u"/no/such/folder/here";
  // Starts as a non-null value so that the check below proves the failing call clears it. A caller
  // may then test or free the pointer without looking at the result first.
  LPITEMIDLIST none = (LPITEMIDLIST)1;
  EXPECT_TRUE(FAILED(desktop->ParseDisplayName(nullptr, nullptr, (LPOLESTR)missing.c_str(), nullptr, &none, nullptr)));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(ILCreateFromPathA("/no/such/folder/here"), nullptr);
  ILFree(first);
  ILFree(drives);
  ILFree(pidl);
  desktop->Release();
}

TEST_F(ShellTest, CompareIDsOrdersFoldersFirstThenNamesWithoutCase) {
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
  // Parses a name relative to the desktop folder; the caller frees the list. The item must exist,
  // which is why B.txt is created before it is parsed.
  auto parse = [&](const std::string& gbk) {
    std::u16string w = GbkToUtf16(gbk);
    LPITEMIDLIST p = nullptr;
    EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, (LPOLESTR)w.c_str(), nullptr, &p, nullptr), S_OK) << gbk;
    return p;
  };
  Touch(u8"B.txt");
  LPITEMIDLIST folder = parse("文档"), png = parse("a.png"), b = parse("B.txt");
  struct Case {
    LPITEMIDLIST x, y;
    short expect;
  } cases[] = {{folder, png, -1}, {png, folder, 1}, {png, b, -1}, {b, png, 1}, {b, b, 0}};
  // The order comes back in the low 16 bits of the HRESULT and is signed: -1 arrives as 0xFFFF, so
  // the cast to short is needed. By bytes 'B' (66) would precede 'a' (97); a.png coming first
  // shows that case is ignored.
  for (const Case& c : cases) EXPECT_EQ((short)HRESULT_CODE(desktop->CompareIDs(0, c.x, c.y)), c.expect);
  ILFree(folder);
  ILFree(png);
  ILFree(b);
  desktop->Release();
}

TEST_F(ShellTest, SpecialFoldersComeFromXdgUserDirectories) {
  fs::create_directories(home + "/.config");
  // The entries cover a comment line, a path with $HOME to expand, and an absolute path that does
  // not exist. The name is written in UTF-8, while the results below are GBK.
  std::ofstream(home + "/.config/user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/" << reinterpret_cast<const char*>(u8"我的文档")
                                                  << "\"\nXDG_PICTURES_DIR=\"/nonexistent/pics\"\n";
  char buf[MAX_PATH];
  EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, buf, CSIDL_PERSONAL, FALSE));  // not there yet
  // The create flag makes the folder. The later lookup of CSIDL_PERSONAL by list depends on this,
  // as it expects an existing folder.
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, buf, CSIDL_PERSONAL, TRUE));
  EXPECT_EQ(std::string(buf), homeGbk + "/我的文档");
  EXPECT_TRUE(fs::is_directory(home + "/" + reinterpret_cast<const char*>(u8"我的文档")));
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, buf, CSIDL_DESKTOP, FALSE));
  EXPECT_EQ(std::string(buf), homeGbk);
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, buf, CSIDL_APPDATA, FALSE));
  EXPECT_EQ(std::string(buf), homeGbk + "/.config");
  // The computer has no path through this call, although SHGetPathFromIDListA turns its list into
  // "/".
  EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, buf, CSIDL_DRIVES, FALSE));

  LPITEMIDLIST pidl = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &pidl), S_OK);
  ASSERT_TRUE(SHGetPathFromIDListA(pidl, buf));
  EXPECT_EQ(std::string(buf), homeGbk + "/我的文档");
  ILFree(pidl);
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl), S_OK);
  EXPECT_TRUE(ILIsEmpty(pidl));
  ILFree(pidl);
  // A known id whose folder is missing gives E_FAIL, an unknown id E_INVALIDARG.
  EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_MYPICTURES, &pidl), E_FAIL);
  EXPECT_EQ(pidl, nullptr);
  EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, 0x7F, &pidl), E_INVALIDARG);
}

TEST_F(ShellTest, FileInfoGivesSystemIconsAndTypeNames) {
  struct Case {
    std::string path;
    UINT extra;
    DWORD attrs;
    int icon;
    const char* type;
    const char* name;
  };
  // Types without a name of their own are built from the extension in capitals, so .svf gives "SVF
  // 文件". The last path does not exist: with SHGFI_USEFILEATTRIBUTES the passed attributes stand in
  // for the file.
  const Case cases[] = {
      {homeGbk + "/文档", 0, 0, SHIL_INDEX_FOLDER, "文件夹", "文档"},
      {homeGbk + "/文档", SHGFI_OPENICON, 0, SHIL_INDEX_FOLDER_OPEN, "文件夹", "文档"},
      {homeGbk + "/文档/说明.txt", 0, 0, SHIL_INDEX_TEXT, "文本文档", "说明.txt"},
      {homeGbk + "/a.png", 0, 0, SHIL_INDEX_IMAGE, "PNG 图像", "a.png"},
      {homeGbk + "/文档/试卷.svf", 0, 0, SHIL_INDEX_DOCUMENT, "SVF 文件", "试卷.svf"},
      {"/nowhere/记录.xyz", SHGFI_USEFILEATTRIBUTES, FILE_ATTRIBUTE_NORMAL, SHIL_INDEX_FILE, "XYZ 文件", "记录.xyz"},
  };
  for (const Case& c : cases) {
    SHFILEINFOA info{};
    // With SHGFI_SYSICONINDEX the return value is the image list itself and iIcon an index into
    // it, so no icon is created that would need destroying.
    DWORD_PTR r = SHGetFileInfoA(c.path.c_str(), c.attrs, &info, sizeof(info),
                                 SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_TYPENAME | SHGFI_DISPLAYNAME | c.extra);
    EXPECT_EQ((HIMAGELIST)r, AfxGetSystemImageList(TRUE)) << c.path;
    EXPECT_EQ(info.iIcon, c.icon) << c.path;
    EXPECT_STREQ(info.szTypeName, c.type) << c.path;
    EXPECT_STREQ(info.szDisplayName, c.name) << c.path;
  }
  SHFILEINFOA info{};
  EXPECT_EQ(SHGetFileInfoA("/no/such/file.txt", 0, &info, sizeof(info), SHGFI_TYPENAME), 0u);
  // The desktop and the computer by list.
  LPITEMIDLIST desk = nullptr, drives = nullptr;
  SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desk);
  SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives);
  // SHGFI_PIDL makes the first argument an item list, hence the cast of a list to a string
  // pointer.
  SHGetFileInfoA((LPCSTR)desk, 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX);
  EXPECT_STREQ(info.szDisplayName, "桌面");
  EXPECT_EQ(info.iIcon, SHIL_INDEX_DESKTOP);
  SHGetFileInfoA((LPCSTR)drives, 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX);
  EXPECT_STREQ(info.szDisplayName, "计算机");
  EXPECT_EQ(info.iIcon, SHIL_INDEX_COMPUTER);
  ILFree(desk);
  ILFree(drives);
  // An icon handle of the small size (flags 0x105).
  ASSERT_NE(SHGetFileInfoA((homeGbk + "/a.png").c_str(), 0, &info, sizeof(info), 0x105), 0u);
  ASSERT_NE(info.hIcon, nullptr);
  DestroyIcon(info.hIcon);
}

TEST_F(ShellTest, SystemImageListsHoldEveryIconWithOverlays) {
  for (BOOL small : {TRUE, FALSE}) {
    HIMAGELIST il = AfxGetSystemImageList(small);
    ASSERT_NE(il, nullptr);
    // Repeated calls return the same shared list, so the test must not destroy it.
    EXPECT_EQ(il, AfxGetSystemImageList(small));
    EXPECT_EQ(ImageList_GetImageCount(il), SHIL_INDEX_COUNT);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(il, &cx, &cy);
    EXPECT_EQ(cx, small ? 16 : 32);
    EXPECT_EQ(cy, cx);
  }
}

TEST_F(ShellTest, ContextMenuOffersOpenAsDefaultAndRunsItsCommands) {
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
  std::u16string w = GbkToUtf16(std::string("a.png"));
  LPITEMIDLIST item = nullptr;
  ASSERT_EQ(desktop->ParseDisplayName(nullptr, nullptr, (LPOLESTR)w.c_str(), nullptr, &item, nullptr), S_OK);
  LPCITEMIDLIST items[] = {item};
  IContextMenu* menu = nullptr;
  ASSERT_EQ(desktop->GetUIObjectOf(nullptr, 1, items, IID_IContextMenu, nullptr, (void**)&menu), S_OK);
  IContextMenu2* menu2 = nullptr;
  ASSERT_EQ(menu->QueryInterface(IID_IContextMenu2, (void**)&menu2), S_OK);

  HMENU popup = CreatePopupMenu();
  // Ids start at 1, and the result code is the highest used offset plus one. With the default
  // command alone that is 1, and the item has id 1.
  HRESULT hr = menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_DEFAULTONLY | CMF_EXPLORE);
  EXPECT_EQ(HRESULT_CODE(hr), 1);
  EXPECT_EQ(GetMenuItemCount(popup), 1);
  EXPECT_EQ(GetMenuDefaultItem(popup, FALSE, 0), 1u);
  DestroyMenu(popup);
  popup = CreatePopupMenu();
  hr = menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_EXPLORE);
  // Two command ids but three entries in the menu: one entry is not counted among the commands, so
  // the code cannot be used as the item count.
  EXPECT_EQ(HRESULT_CODE(hr), 2);
  EXPECT_EQ(GetMenuItemCount(popup), 3);
  DestroyMenu(popup);

  // The hook is a lambda without captures, so the list it fills must be static. It is cleared
  // because a static keeps its content if the test is repeated in one process.
  static std::vector<std::string> opened;
  opened.clear();
  // The hook takes the place of really opening the file and records the path. The previous hook is
  // put back below so that later tests are not affected.
  AFX_SHELL_OPEN_HOOK old = AfxSetShellOpenHook([](HWND, LPCSTR p) {
    opened.push_back(p);
    return TRUE;
  });
  CMINVOKECOMMANDINFO ici{};
  ici.cbSize = sizeof(ici);
  ici.lpVerb = (LPCSTR)(UINT_PTR)SHCMD_OPEN;  // item id 1 - 1
  ici.nShow = SW_SHOWNORMAL;
  EXPECT_EQ(menu->InvokeCommand(&ici), S_OK);
  EXPECT_EQ(opened, (std::vector<std::string>{homeGbk + "/a.png"}));
  AfxSetShellOpenHook(old);

  // A verb may also be a string; a small number in the pointer is taken as a command offset
  // instead.
  ici.lpVerb = "copypath";
  ASSERT_EQ(menu->InvokeCommand(&ici), S_OK);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard keeps ownership of the handle: it is locked and read while the clipboard is
  // open, and not freed here.
  HANDLE h = GetClipboardData(CF_TEXT);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::string((const char*)GlobalLock(h)), homeGbk + "/a.png");
  GlobalUnlock(h);
  CloseClipboard();

  ici.lpVerb = (LPCSTR)(UINT_PTR)7;
  EXPECT_EQ(menu->InvokeCommand(&ici), E_INVALIDARG);
  EXPECT_EQ(menu2->HandleMenuMsg(WM_INITMENUPOPUP, 0, 0), S_OK);
  // QueryInterface added a reference, so menu2 and menu are released separately.
  menu2->Release();
  menu->Release();
  ILFree(item);
  desktop->Release();
}

TEST_F(ShellTest, StrRetConversionsFreeWideStrings) {
  std::u16string w = u"长名称";
  STRRET sr{};
  sr.uType = STRRET_WSTR;
  sr.pOleStr = (LPWSTR)CoTaskMemAlloc((w.size() + 1) * 2);
  memcpy(sr.pOleStr, w.c_str(), (w.size() + 1) * 2);
  // Each of these characters takes two bytes in GBK. Five bytes hold two of them and the
  // terminator; the cut falls between characters, never inside one.
  char buf[5];
  ASSERT_EQ(StrRetToBufA(&sr, nullptr, buf, sizeof(buf)), S_OK);
  EXPECT_STREQ(buf, "长名");  // cut to the buffer
  // The conversion frees the wide string and clears the pointer, so sr can be reused below without
  // a leak or a second free.
  EXPECT_EQ(sr.pOleStr, nullptr);
  sr.uType = STRRET_CSTR;
  strcpy(sr.cStr, "名称");
  LPSTR s = nullptr;
  // This form allocates the result, which the caller gives back with CoTaskMemFree.
  ASSERT_EQ(StrRetToStrA(&sr, nullptr, &s), S_OK);
  EXPECT_STREQ(s, "名称");
  CoTaskMemFree(s);
}

}  // namespace

}  // namespace shell_test
