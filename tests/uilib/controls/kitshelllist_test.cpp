// The shell manager's item id lists and folder choice, and the shell list over a folder of
// Chinese-named files: names, sizes, types, dates, sorting, opening and moving up.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/shell.h"
#include "platform/core/file.h"
#include "platform/core/gbk.h"
#include "platform/core/oledate.h"
#include "platform/win/headless.h"
#include "uilib/controls/kitshelllist.h"
#include "uilib/controls/kitshellmanager.h"

namespace kitshelllist_test {

namespace fs = std::filesystem;

namespace {

// The parent records the list's registered messages.
class CRecordingParent : public CWnd {
 public:
  int nFolderChanges = 0;
  std::vector<WPARAM> commands;
  // Both messages are only noted and still go on to CWnd, so recording them does not change how
  // the parent handles them.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitShellList::WM_CHANGE_CURRENT_FOLDER) nFolderChanges++;
    if (message == CKitShellList::WM_AFTER_SHELL_COMMAND) commands.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The open hook set in SetUp is a lambda that captures nothing, so it cannot reach the fixture and
// records here instead. The list outlives each test, which is why SetUp clears it.
std::vector<std::string>& Opened() {
  static std::vector<std::string> v;
  return v;
}

// Each test gets a fresh temporary folder as HOME, and the shell's desktop stands for that folder.
// The members are constructed before SetUp changes HOME, so the tests depend on the manager
// looking the home folder up after its construction.
class KitShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/taverix_shelllist_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home = tmpl;
    // The manager and the list take GBK paths, while the disk holds UTF-8 names. Tests therefore
    // append plain literals to homeGbk for the shell calls and pass u8 literals to U8, Mkdir and
    // File.
    homeGbk = Utf8ToGbk(std::string_view(home));
    setenv("HOME", home.c_str(), 1);
    Opened().clear();
    AfxSetShellOpenHook([](HWND, LPCSTR path) -> BOOL {
      Opened().push_back(path);
      return TRUE;
    });
  }
  void TearDown() override {
    // With an error code, remove_all reports a failure without throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  std::string U8(const char8_t* rel) { return home + "/" + reinterpret_cast<const char*>(rel); }
  void Mkdir(const char8_t* rel) { fs::create_directories(U8(rel)); }
  void File(const char8_t* rel, size_t size, time_t mtime) {
    std::string p = U8(rel);
    { std::ofstream(p) << std::string(size, 'x'); }
    // The time is set after the write, which would otherwise replace it. The file clock may count
    // from another epoch than time_t, so the age is carried over rather than the value: an mtime
    // of now - 400 becomes the file clock's now minus 400 seconds.
    fs::last_write_time(p, fs::file_time_type::clock::now() -
                               std::chrono::seconds(time(nullptr) - mtime));  // close enough for ordering
  }
  // The list is a local of the test, so it is destroyed before the fixture's parent and manager,
  // which it depends on.
  void MakeList(CKitShellList& list) {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "文件", WS_POPUP | WS_VISIBLE, 0, 0, 520, 320, nullptr,
                                nullptr));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 500, 300), &parent, 1));
  }
  static std::vector<std::string> Column(CKitShellList& list, int iColumn) {
    std::vector<std::string> v;
    for (int i = 0; i < list.GetItemCount(); i++) v.push_back((LPCSTR)list.GetItemText(i, iColumn));
    return v;
  }
  // Compares the whole name in the first column and gives -1 when no row has it. The index holds
  // only until the next sort or change of folder.
  static int Find(CKitShellList& list, const char* name) {
    for (int i = 0; i < list.GetItemCount(); i++)
      if (list.GetItemText(i, 0) == name) return i;
    return -1;
  }

  std::string home, homeGbk;
  // Held by pointer so that NoManagerNoList can destroy the manager while the fixture is still
  // alive.
  std::unique_ptr<CKitShellManager> pManager = std::make_unique<CKitShellManager>();
  // Must stay declared after pManager, since members are initialised in declaration order. It may
  // not be used once pManager has been reset.
  CKitShellManager& manager = *pManager;
  CRecordingParent parent;
};

TEST_F(KitShellTest, PidlsJoinSplitAndCount) {
  Mkdir(u8"甲/乙");
  LPITEMIDLIST pidl = nullptr;
  ASSERT_EQ(manager.PidlFromPath((homeGbk + "/甲/乙").c_str(), pidl), S_OK);
  // Items are counted from the desktop, which is the home folder here, so only the two folders
  // below it count and not the parts of the temporary path.
  EXPECT_EQ(manager.CountPidlItems(pidl), 2);
  EXPECT_EQ(manager.PidlByteSize(pidl), ILGetSize(pidl));
  EXPECT_EQ(manager.CountPidlItems(nullptr), 0);
  EXPECT_EQ(manager.PidlByteSize(nullptr), 0u);
  EXPECT_EQ(manager.NextPidlItem(nullptr), nullptr);

  LPITEMIDLIST parentPidl = nullptr;
  // The result tells what kind of parent was found: 1 for a list that still has items, 0 when the
  // parent is the empty desktop list, and -1 when the desktop itself is asked, which leaves the
  // output null.
  EXPECT_EQ(manager.ParentPidl(pidl, parentPidl), 1);
  EXPECT_EQ(manager.CountPidlItems(parentPidl), 1);
  LPITEMIDLIST desktop = nullptr;
  EXPECT_EQ(manager.ParentPidl(parentPidl, desktop), 0);  // one item: the desktop
  ASSERT_NE(desktop, nullptr);
  EXPECT_TRUE(ILIsEmpty(desktop));
  LPITEMIDLIST none = nullptr;
  EXPECT_EQ(manager.ParentPidl(desktop, none), -1);
  EXPECT_EQ(none, nullptr);

  // Joining gives the items of both; with no first list a copy of the second.
  LPITEMIDLIST last = ILFindLastID(pidl);
  // ILFindLastID points into pidl and makes no copy, so last is valid only while pidl lives and is
  // missing from the lists freed at the end.
  LPITEMIDLIST joined = manager.JoinPidls(parentPidl, last);
  EXPECT_TRUE(ILIsEqual(joined, pidl));
  LPITEMIDLIST copy = manager.JoinPidls(nullptr, pidl);
  EXPECT_TRUE(ILIsEqual(copy, pidl));
  EXPECT_NE(copy, pidl);
  LPITEMIDLIST dup = manager.DuplicatePidl(pidl);
  EXPECT_TRUE(ILIsEqual(dup, pidl));
  EXPECT_EQ(manager.DuplicatePidl(nullptr), nullptr);
  // Each of these is an allocation of its own, even the empty desktop list, and is freed exactly
  // once.
  for (LPITEMIDLIST p : {pidl, parentPidl, desktop, joined, copy, dup}) manager.FreePidl(p);
  manager.FreePidl(nullptr);
}

TEST_F(KitShellTest, SizesFollowTheLocale) {
  CKitShellList list;  // no window needed
  struct Case {
    ULONGLONG size;
    const char* text;
  };
  // Any size but zero shows its whole kilobytes plus one, so exact multiples go up too: 1023 gives
  // 0 + 1 = 1, 1024 gives 1 + 1 = 2, and 1048576 gives 1024 + 1 = 1,025.
  const Case cases[] = {{0, "0 KB"},
                        {1, "1 KB"},
                        {1023, "1 KB"},
                        {1024, "2 KB"},
                        {1025, "2 KB"},
                        {2047, "2 KB"},
                        {2048, "3 KB"},
                        {1048576, "1,025 KB"},
                        {0x80000000ull, "2,097,153 KB"},
                        {0x100000005ull, "4,194,305 KB"}};  // its low 32 bits alone would say 1 KB
  for (const Case& c : cases) {
    CString str;
    list.FormatSizeText(c.size, str);
    EXPECT_EQ(str, CString(c.text)) << c.size;
  }
}

TEST_F(KitShellTest, ListsNamesSizesTypesAndDatesAndSortsByEachColumn) {
  Mkdir(u8"资料/子目录");
  const time_t now = time(nullptr);
  File(u8"资料/空.txt", 0, now - 400);
  File(u8"资料/一字节.svf", 1, now - 300);
  File(u8"资料/千.png", 1024, now - 200);
  File(u8"资料/多.txt", 3000, now - 100);
  // Above 2 GiB without using the disk.
  {
    std::string big = U8(u8"资料/大文件.bin");
    { std::ofstream f(big); }
    // 0xC0000000 is 3 GiB, or 3,145,728 KB, which the list shows as 3,145,729 KB. Read as a signed
    // 32-bit number it would be negative and would sort before the small files.
    ASSERT_EQ(truncate(big.c_str(), 0xC0000000ll), 0);
  }
  // A name GBK cannot write: listed, but its status cannot be read through a GBK path.
  File(u8"资料/表情😀.txt", 7, now);

  CKitShellList list;
  MakeList(list);
  EXPECT_TRUE(list.IsDesktop());
  // Cleared so that only the notification from the next call is counted.
  parent.nFolderChanges = 0;
  ASSERT_EQ(list.ShowFolderByPath((homeGbk + "/资料").c_str()), S_OK);
  EXPECT_FALSE(list.IsDesktop());
  EXPECT_EQ(parent.nFolderChanges, 1);
  CString folder;
  ASSERT_TRUE(list.GetFolderPathText(folder));
  EXPECT_EQ(folder, CString((homeGbk + "/资料").c_str()));

  // Sorted by name at first: folders first.
  ASSERT_EQ(list.GetItemCount(), 7);
  // The seven rows are one subfolder and six files.
  EXPECT_EQ(list.GetItemText(0, 0), CString("子目录"));
  EXPECT_EQ(list.GetSortHeader().GetColumnState(0), 1);

  struct Row {
    const char* name;
    const char* size;
    const char* type;
  };
  // A folder has no size text. The svf and bin files have no type name of their own and show their
  // extension in capitals followed by 文件.
  const Row rows[] = {{"子目录", "", "文件夹"},          {"空.txt", "0 KB", "文本文档"},
                      {"一字节.svf", "1 KB", "SVF 文件"}, {"千.png", "2 KB", "PNG 图像"},
                      {"多.txt", "3 KB", "文本文档"},    {"大文件.bin", "3,145,729 KB", "BIN 文件"}};
  for (const Row& r : rows) {
    int i = Find(list, r.name);
    ASSERT_GE(i, 0) << r.name;
    EXPECT_EQ(list.GetItemText(i, 1), CString(r.size)) << r.name;
    EXPECT_EQ(list.GetItemText(i, 2), CString(r.type)) << r.name;
    CString path;
    EXPECT_TRUE(list.GetItemPathText(path, i));
    EXPECT_EQ(path, CString((homeGbk + "/资料/" + r.name).c_str()));
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    // The expected text is built from the file's own status, so the check does not depend on the
    // time zone or on when the test runs.
    EXPECT_EQ(list.GetItemText(i, 3), COleDateTime((time_t)status.m_mtime.GetTime()).Format(0, LOCALE_USER_DEFAULT));
    EXPECT_FALSE(list.GetItemText(i, 3).IsEmpty());
  }
  // The name outside GBK is listed with a replacement, but hands out no path.
  int iOdd = -1;
  // Matched by the start of the name, so the test does not fix which replacement stands for the
  // emoji.
  for (int i = 0; i < list.GetItemCount(); i++)
    if (list.GetItemText(i, 0).Find("表情") == 0) iOdd = i;
  ASSERT_GE(iOdd, 0);
  EXPECT_EQ(list.GetItemText(iOdd, 1), CString(""));
  // The type needs only the extension, so it is shown even though the size and date, which need
  // the file's status, stay blank.
  EXPECT_EQ(list.GetItemText(iOdd, 2), CString("文本文档"));
  EXPECT_EQ(list.GetItemText(iOdd, 3), CString(""));
  // Starts out filled to show that the failing call empties it.
  CString oddPath = "x";
  EXPECT_FALSE(list.GetItemPathText(oddPath, iOdd));
  EXPECT_TRUE(oddPath.IsEmpty());

  // By size: those without a readable status first, then the files by their whole size.
  list.SortByColumn(1, TRUE);
  std::vector<std::string> bySize = Column(list, 0);
  // rfind limited to position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(bySize[0].rfind("表情", 0), 0u) << bySize[0];
  auto pos = [&](const char* n) { return std::find(bySize.begin(), bySize.end(), n) - bySize.begin(); };
  EXPECT_LT(pos("空.txt"), pos("一字节.svf"));
  EXPECT_LT(pos("一字节.svf"), pos("千.png"));
  EXPECT_LT(pos("千.png"), pos("多.txt"));
  EXPECT_EQ(bySize.back(), "大文件.bin");

  list.SortByColumn(1, FALSE);
  EXPECT_EQ(Column(list, 0).front(), "大文件.bin");

  // By modification time.
  list.SortByColumn(3, TRUE);
  // The rows were last sorted by size with the largest first, so the rising order expected here
  // cannot be left over from that sort.
  std::vector<std::string> byDate = Column(list, 0);
  auto dpos = [&](const char* n) { return std::find(byDate.begin(), byDate.end(), n) - byDate.begin(); };
  EXPECT_LT(dpos("空.txt"), dpos("一字节.svf"));
  EXPECT_LT(dpos("一字节.svf"), dpos("千.png"));
  EXPECT_LT(dpos("千.png"), dpos("多.txt"));

  // By type name, without case.
  list.SortByColumn(2, TRUE);
  std::vector<std::string> types = Column(list, 2);
  std::vector<std::string> named;
  for (const std::string& t : types)
    if (!t.empty()) named.push_back(t);
  // Neighbours with equal types pass, as the two text documents must. The comparison ignores case,
  // as the list's own sort does.
  EXPECT_TRUE(std::is_sorted(named.begin(), named.end(),
                             [](const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) < 0; }));

  // By name again, descending: the folder comes last.
  list.SortByColumn(0, FALSE);
  EXPECT_EQ(Column(list, 0).back(), "子目录");
}

TEST_F(KitShellTest, DoubleClickEntersFoldersAndOpensDocuments) {
  Mkdir(u8"资料/子目录");
  File(u8"资料/子目录/作业.svf", 10, time(nullptr));
  CKitShellList list;
  MakeList(list);
  ASSERT_EQ(list.ShowFolderByPath((homeGbk + "/资料").c_str()), S_OK);
  auto doubleClick = [&](int iItem) {
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(iItem, rect, LVIR_LABEL));
    list.ClientToScreen(rect);
    // A second passes on the virtual clock so that the first click cannot pair with one from an
    // earlier double click.
    HeadlessAdvanceClock(1000);
    HeadlessClick(rect.left + 4, rect.CenterPoint().y);
    HeadlessClick(rect.left + 4, rect.CenterPoint().y);
    HeadlessRunUntilIdle();
  };
  parent.nFolderChanges = 0;
  doubleClick(Find(list, "子目录"));
  CString folder;
  ASSERT_TRUE(list.GetFolderPathText(folder));
  EXPECT_EQ(folder, CString((homeGbk + "/资料/子目录").c_str()));
  EXPECT_EQ(parent.nFolderChanges, 1);
  ASSERT_EQ(list.GetItemCount(), 1);

  doubleClick(0);
  // Exactly one path after two double clicks shows that entering the folder did not go through the
  // open hook.
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], homeGbk + "/资料/子目录/作业.svf");
  EXPECT_EQ(parent.commands, (std::vector<WPARAM>{1}));  // the default item, "open"

  // Up to the desktop, which has no parent.
  EXPECT_EQ(list.ShowParentFolder(), S_OK);
  ASSERT_TRUE(list.GetFolderPathText(folder));
  EXPECT_EQ(folder, CString((homeGbk + "/资料").c_str()));
  EXPECT_EQ(list.ShowParentFolder(), S_OK);
  EXPECT_TRUE(list.IsDesktop());
  EXPECT_GE(Find(list, "资料"), 0);
  EXPECT_EQ(list.ShowParentFolder(), E_FAIL);

  // Outside the home folder the way up passes the computer item.
  ASSERT_EQ(list.ShowFolderByPath("/tmp"), S_OK);
  EXPECT_EQ(list.ShowParentFolder(), S_OK);  // the computer item
  EXPECT_FALSE(list.IsDesktop());
  // The computer item lists the root of the file system, so tmp is one of its rows.
  EXPECT_GE(Find(list, "tmp"), 0);
  EXPECT_EQ(list.ShowParentFolder(), S_OK);
  EXPECT_TRUE(list.IsDesktop());
}

TEST_F(KitShellTest, ContextMenuOnlyOverItemsAndOnlyWhenEnabled) {
  Mkdir(u8"资料");
  File(u8"资料/作业.svf", 10, time(nullptr));
  CKitShellList list;
  MakeList(list);
  ASSERT_EQ(list.ShowFolderByPath((homeGbk + "/资料").c_str()), S_OK);
  // A right click below the items shows no menu (the menu's loop would wait for input).
  CRect client;
  list.GetClientRect(client);
  // The one item sits at the top of a list 300 pixels high, so a point 5 pixels above the bottom
  // edge is clear of it. WM_CONTEXTMENU carries screen coordinates, hence the conversion.
  CPoint below(client.CenterPoint().x, client.bottom - 5);
  list.ClientToScreen(&below);
  list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.m_hWnd, MAKELPARAM(below.x, below.y));
  EXPECT_TRUE(parent.commands.empty());
  // From the keyboard with nothing selected: no menu either.
  list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.m_hWnd, MAKELPARAM(-1, -1));
  EXPECT_TRUE(parent.commands.empty());
  list.EnableShellMenu(FALSE);
  EXPECT_FALSE(list.IsShellMenuEnabled());
}

TEST_F(KitShellTest, NoManagerNoList) {
  // Without a shell manager the list cannot be created.
  pManager.reset();
  // Destroying the manager also clears the global pointer to it.
  EXPECT_EQ(g_pShellManager, nullptr);
  CKitShellList list;
  // The parent needs no shell manager and is created normally, so the failure that follows belongs
  // to the list alone.
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  EXPECT_FALSE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 50, 50), &parent, 1));
  EXPECT_EQ(list.ShowFolder(nullptr), E_FAIL);
}

}  // namespace

}  // namespace kitshelllist_test
