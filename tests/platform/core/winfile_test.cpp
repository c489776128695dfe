/*
 * Exercises a Windows-style file API running on a POSIX host, from opening and sharing handles to
 * path conversion, searches and temporary files. Most tests work in a fresh folder under /tmp:
 * they pass the API backslash paths in GBK, then look at the same file through the standard
 * library under its UTF-8 name, so a wrong conversion shows up as a difference between the two
 * views. GetLastError is read straight after the call it belongs to, because a later call may
 * replace the code. Tests that alter the current folder, an environment variable or the program
 * folder put it back before they finish, as the whole process shares these.
 */
#include "platform/core/winfile.h"

#include "platform/core/thread.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace winfile_test {

namespace fs = std::filesystem;

namespace {

// A fresh folder per test. `Win(name)` is its GBK path joined with "\", as the system's code
// builds paths; `Host(u8name)` is the same file as the host sees it.
class WinFileTest : public ::testing::Test {
 protected:
  // mkdtemp writes the chosen letters over the XXXXXX, so the template has to be a writable array
  // and not a string literal. If it fails, the ASSERT leaves dir_ empty and GoogleTest skips the
  // test body.
  void SetUp() override {
    char templ[] = "/tmp/tvx-winfile-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  // The owner's rights come back first, since a folder without write and search permission cannot
  // be emptied. The error_code overloads keep a failed cleanup from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  // Only the slashes of dir_ are turned; gbkName is appended byte for byte because a 0x5C in it
  // may be half of a character. Win("") gives the folder with a closing backslash, which several
  // tests use as a prefix.
  std::string Win(const char* gbkName) const {
    std::string d = dir_;
    for (char& c : d)
      if (c == '/') c = '\\';
    return d + "\\" + gbkName;
  }
  // The char8_t type makes fs::path read the name as UTF-8, whatever encoding plain string
  // literals have.
  fs::path Host(const char8_t* name) const { return fs::path(dir_) / fs::path(name); }
  // Replaces the content of an existing file. The stream is a temporary and so is closed when the
  // statement ends, which puts the bytes in the file before the API opens it.
  void MakeFile(const char8_t* name, const std::string& content) const {
    std::ofstream(Host(name), std::ios::binary) << content;
  }
  // A missing file reads as an empty string here, so a test that must tell the two apart also asks
  // fs::exists.
  std::string ReadHost(const char8_t* name) const {
    std::ifstream in(Host(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Host form with forward slashes and no closing slash; tests append "/name" to it directly.
  std::string dir_;
};

// The default share of 0 makes the handle exclusive: while it is open, another open of the same
// file is refused. Tests that need two handles on one file pass a share mode. The caller closes
// the result.
HANDLE Open(const std::string& path, DWORD access, DWORD disp, DWORD share = 0, DWORD flags = 0) {
  return CreateFileA(path.c_str(), access, share, nullptr, disp, flags, nullptr);
}

// Runs the five dispositions against an absent and a present file, ten rows in all. An open that
// finds an existing file still succeeds under CREATE_ALWAYS and OPEN_ALWAYS but reports
// ERROR_ALREADY_EXISTS, so the error code alone does not mean failure.
TEST_F(WinFileTest, CreateDispositionsFollowThePlatformRules) {
  struct Case {
    DWORD disposition;
    bool existsBefore;
    bool opens;
    DWORD error;          // GetLastError after the call
    const char* content;  // file content afterwards ("" = empty, nullptr = no file)
  } cases[] = {
      {CREATE_NEW, false, true, NO_ERROR, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, NO_ERROR, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, NO_ERROR, "old"},
      {OPEN_ALWAYS, false, true, NO_ERROR, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, NO_ERROR, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << " exists " << c.existsBefore);
    // Removing an absent file is no error, so each row starts from a known state whatever the row
    // before it left.
    fs::remove(Host(u8"f.bin"));
    if (c.existsBefore) MakeFile(u8"f.bin", "old");
    // A marker value: a successful open has to write NO_ERROR itself, and one that left the old
    // code in place would show 12345.
    SetLastError(12345);
    HANDLE h = Open(Win("f.bin"), GENERIC_READ | GENERIC_WRITE, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    // Checked before CloseHandle, which may set a code of its own.
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) { EXPECT_TRUE(CloseHandle(h)); }
    if (c.content) EXPECT_EQ(ReadHost(u8"f.bin"), c.content);
    else EXPECT_FALSE(fs::exists(Host(u8"f.bin")));
  }
}

// The code depends on which part of the path fails. A missing last name gives
// ERROR_FILE_NOT_FOUND, while a missing parent, or a plain file used as a parent, gives
// ERROR_PATH_NOT_FOUND. A folder opened as a file counts as denied access.
TEST_F(WinFileTest, OpenErrorsNameTheCause) {
  MakeFile(u8"ro.txt", "keep");
  // Without a perm_options argument the mode is replaced, not added to, so no write bit remains.
  fs::permissions(Host(u8"ro.txt"), fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(Host(u8"sub"));
  struct Case {
    const char* name;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {"missing.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"nofolder\\x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"nofolder\\x.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"ro.txt\\x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      // A read-only file refuses writing even to the superuser, as on the original platform.
      {"ro.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"ro.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
      {"sub", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"sub", GENERIC_WRITE, OPEN_ALWAYS, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Open(Win(c.name), c.access, c.disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)c.error);
  }
  EXPECT_EQ(ReadHost(u8"ro.txt"), "keep");  // the refused CREATE_ALWAYS truncated nothing
  // An empty and a null name must both come back as a failed open; the error code is left open
  // here.
  EXPECT_EQ(Open("", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  // A malformed GBK name (a lead byte with no trail byte) is refused, not guessed at.
  EXPECT_EQ(Open(Win("bad\x81"), GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_NAME);
}

// Follows one handle through writes, seeks and size changes, so each step depends on the position
// the step before it left.
TEST_F(WinFileTest, ReadWriteSeekAndSize) {
  HANDLE h = Open(Win("data.bin"), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  EXPECT_EQ(GetFileSize(h, nullptr), 11u);
  // Five back from the end of 11 bytes is position 6, where "world" begins.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  // Zero-filled so that the five bytes read are followed by a NUL and can be compared as a string.
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 5u);
  EXPECT_STREQ(buf, "world");
  // At the end a read succeeds with no bytes.
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 0u);

  // A seek before the start fails and leaves the position alone.
  EXPECT_EQ(SetFilePointer(h, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  // INVALID_SET_FILE_POINTER can also be the low half of a real position, so the error code is
  // what confirms the failure.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
  // A move of 0 from the current position changes nothing and just reports where the handle
  // stands.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 11u);

  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
  // The file ends at the current position, so the seek to 5 cuts 11 bytes down to 5.
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 5u);

  // Positions beyond 4 GB go through the high part.
  LONG high = 1;
  // The high part is both input and output: 1 and 16 together mean 4294967296 + 16 = 4294967312,
  // and the new position comes back split the same way.
  EXPECT_EQ(SetFilePointer(h, 16, &high, FILE_BEGIN), 16u);
  EXPECT_EQ(high, 1);
  // The same call also lengthens a file, here from 5 bytes to 4294967312, which GetFileSize then
  // reports as high 1 and low 16.
  ASSERT_TRUE(SetEndOfFile(h));
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(h, &sizeHigh), 16u);
  EXPECT_EQ(sizeHigh, 1u);
  EXPECT_TRUE(CloseHandle(h));

  // A closed handle is refused, not reused.
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

// The access asked for at opening limits what a handle can do later, even though the file's own
// mode would allow more. Each handle is closed before the next open because Open shares nothing by
// default.
TEST_F(WinFileTest, AccessRightsOfAHandleAreEnforced) {
  MakeFile(u8"a.txt", "abc");
  HANDLE r = Open(Win("a.txt"), GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(r, INVALID_HANDLE_VALUE);
  // Starts away from 0 so the check below proves that a refused write clears the count.
  DWORD n = 99;
  EXPECT_FALSE(WriteFile(r, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(n, 0u);
  // Changing the length needs write access too.
  EXPECT_FALSE(SetEndOfFile(r));
  CloseHandle(r);
  HANDLE w = Open(Win("a.txt"), GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  char c;
  EXPECT_FALSE(ReadFile(w, &c, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  CloseHandle(w);
  // Truncating needs GENERIC_WRITE. The request is turned down as a bad parameter before the file
  // is touched, so "abc" is still there afterwards.
  EXPECT_EQ(Open(Win("a.txt"), GENERIC_READ, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  EXPECT_EQ(ReadHost(u8"a.txt"), "abc");
}

TEST_F(WinFileTest, DeleteOnCloseRemovesTheFileWithItsLastHandle) {
  HANDLE h = Open(Win("t.tmp"), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, 0,
                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n;
  ASSERT_TRUE(WriteFile(h, "abc", 3, &n, nullptr));
  // Both handles stand for one open file, so deletion waits until the second of them is closed.
  HANDLE dup = DuplicateFileHandle(h);
  ASSERT_NE(dup, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(fs::exists(Host(u8"t.tmp")));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_TRUE(fs::exists(Host(u8"t.tmp")));  // the duplicate still holds it
  // The duplicate shares the position (3, after the write).
  EXPECT_EQ(SetFilePointer(dup, 0, nullptr, FILE_CURRENT), 3u);
  EXPECT_TRUE(CloseHandle(dup));
  EXPECT_FALSE(fs::exists(Host(u8"t.tmp")));
}

// A new open must suit the handles already open on the file, and the same bookkeeping guards
// deleting, moving and copying over it. POSIX would let these through, so the API has to refuse
// them itself.
TEST_F(WinFileTest, ShareModesAreEnforcedWithinTheProcess) {
  MakeFile(u8"doc.svf", "document");
  HANDLE excl = Open(Win("doc.svf"), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 0);
  ASSERT_NE(excl, INVALID_HANDLE_VALUE);
  // The newcomer offers to share everything; it is the holder's share mode of 0 that decides.
  EXPECT_EQ(Open(Win("doc.svf"), GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  // A refused CREATE_ALWAYS must not have cut the file held by the other handle.
  EXPECT_EQ(Open(Win("doc.svf"), GENERIC_WRITE, CREATE_ALWAYS, FILE_SHARE_READ | FILE_SHARE_WRITE),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadHost(u8"doc.svf"), "document");
  // Deleting, moving or overwriting a file that is held open is refused too.
  EXPECT_FALSE(DeleteFileA(Win("doc.svf").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(MoveFileA(Win("doc.svf").c_str(), Win("moved.svf").c_str()));
  MakeFile(u8"other.svf", "other");
  EXPECT_FALSE(CopyFileA(Win("other.svf").c_str(), Win("doc.svf").c_str(), FALSE));
  EXPECT_EQ(ReadHost(u8"doc.svf"), "document");
  CloseHandle(excl);

  // Two readers that both allow reading get along; a writer then does not.
  HANDLE r1 = Open(Win("doc.svf"), GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
  HANDLE r2 = Open(Win("doc.svf"), GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
  EXPECT_NE(r1, INVALID_HANDLE_VALUE);
  EXPECT_NE(r2, INVALID_HANDLE_VALUE);
  // The writer would let the readers go on reading. It is refused because r1 and r2 allowed only
  // other readers.
  EXPECT_EQ(Open(Win("doc.svf"), GENERIC_WRITE, OPEN_EXISTING, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  CloseHandle(r1);
  CloseHandle(r2);
  // Succeeds only if closing r1 and r2 also released their claims on the file.
  EXPECT_TRUE(DeleteFileA(Win("doc.svf").c_str()));
}

TEST_F(WinFileTest, GbkNamesAreUtf8OnDisk) {
  // "中文乗.txt": 乗 is 0x81 0x5C in GBK, its trail byte the backslash.
  const char* gbk = "中文乗.txt";
  // The first two characters take bytes 0 to 3 and 乗 takes 4 and 5, so the backslash byte is at 5.
  // This also proves that plain literals are compiled as GBK, which the tests with Chinese names
  // rely on; the UTF-8 form holds no such byte.
  ASSERT_EQ(std::string(gbk).find('\x5C'), 5u);
  HANDLE h = Open(Win(gbk), GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(fs::is_regular_file(Host(u8"中文乗.txt")));

  WIN32_FIND_DATAA fd;
  HANDLE f = FindFirstFileA(Win("*.txt").c_str(), &fd);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  // The name on disk is UTF-8, so the search has to convert it back to GBK before handing it out.
  EXPECT_STREQ(fd.cFileName, gbk);
  FindClose(f);
  EXPECT_NE(GetFileAttributesA(Win(gbk).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WinFileTest, TrailByteBackslashIsNeverASeparator) {
  // A folder "乗" (81 5C) with a file in it: the path must not be cut inside the character.
  std::string folder = Win("乗");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  EXPECT_TRUE(fs::is_directory(Host(u8"乗")));
  std::string file = folder + "\\亅.txt";  // 亅 is 0x81 0x7C: a trail byte "|"
  HANDLE h = Open(file, GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(fs::is_regular_file(Host(u8"乗/亅.txt")));

  // The result is the byte offset of the last name. "a\乗" is the bytes 61 5C 81 5C: the separator
  // is at 1, so the name starts at 2, while a plain search for the last backslash would give 4.
  EXPECT_EQ(WinPathNameStart("a\\乗"), 2);
  EXPECT_EQ(WinPathNameStart("乗"), 0);
  EXPECT_EQ(WinPathNameStart("C:乗"), 2);
  char title[32];
  EXPECT_EQ(GetFileTitleA("C:\\x\\乗.svf", title, sizeof title), 0);
  EXPECT_STREQ(title, "乗");
  EXPECT_EQ(GetFileTitleA(file.c_str(), title, sizeof title), 0);
  EXPECT_STREQ(title, "亅");
  EXPECT_EQ(WinPathToHost("a\\乗\\b"), std::string(reinterpret_cast<const char*>(u8"a/乗/b")));
  EXPECT_EQ(HostPathToWin(reinterpret_cast<const char*>(u8"/x/乗")), "\\x\\乗");
}

// The drive is dropped where a separator follows it, as in "C:\dir\x.svf". "C:乗" contains no real
// separator and comes back unchanged.
TEST(WinFileDisplayTest, PathsShowAsTheFileSystemNamesThem) {
  const struct {
    const char* path;
    const char* shown;
  } cases[] = {
      {"\\home\\用户\\期末试卷.svf", "/home/用户/期末试卷.svf"},
      {"C:\\dir\\x.svf", "/dir/x.svf"},
      {"/home/a/b.svf", "/home/a/b.svf"},
      {"rel\\x.svf", "rel/x.svf"},
      {"x.svf", "x.svf"},
      {"", ""},
      // 乗 is 0x81 0x5C: its trail byte is no separator.
      {"\\a\\乗\\乗.svf", "/a/乗/乗.svf"},
      {"C:乗", "C:乗"},
  };
  for (const auto& c : cases) EXPECT_STREQ(AfxDisplayPath(c.path), c.shown) << c.path;
  EXPECT_STREQ(AfxDisplayPath(nullptr), "");
}

// A drive letter has no counterpart on the host, so "C:" in front of an absolute path names the
// same file as the path without it.
TEST_F(WinFileTest, DrivesAreDroppedAndBothSeparatorsWork) {
  EXPECT_EQ(WinPathToHost("C:\\dir\\x.svf"), "/dir/x.svf");
  EXPECT_EQ(WinPathToHost("d:/dir\\x"), "/dir/x");
  EXPECT_EQ(WinPathToHost("rel\\x"), "rel/x");
  MakeFile(u8"m.txt", "z");
  std::string mixed = dir_ + "/m.txt";
  EXPECT_TRUE(PathFileExistsA(mixed.c_str()));
  EXPECT_TRUE(PathFileExistsA(("C:" + Win("m.txt")).c_str()));
  EXPECT_FALSE(PathFileExistsA(Win("nope").c_str()));
}

// Each refused copy or move is followed by a look at the files themselves, since an error code
// alone would not show that the target had already been cut.
TEST_F(WinFileTest, CopyAndMoveNeverLoseData) {
  MakeFile(u8"a.txt", "AAA");
  MakeFile(u8"b.txt", "BBB");
  // The last argument, TRUE, asks the copy to fail when the target exists.
  EXPECT_FALSE(CopyFileA(Win("a.txt").c_str(), Win("b.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
  EXPECT_EQ(ReadHost(u8"b.txt"), "BBB");
  EXPECT_TRUE(CopyFileA(Win("a.txt").c_str(), Win("b.txt").c_str(), FALSE));
  EXPECT_EQ(ReadHost(u8"b.txt"), "AAA");
  // Onto itself: refused, and the file keeps its content.
  EXPECT_FALSE(CopyFileA(Win("a.txt").c_str(), (dir_ + "/./a.txt").c_str(), FALSE));
  EXPECT_EQ(ReadHost(u8"a.txt"), "AAA");
  EXPECT_FALSE(CopyFileA(Win("none").c_str(), Win("c.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);

  // Makes the two files differ again, so a move that wrongly replaced the target would show.
  MakeFile(u8"b.txt", "BBB");
  // Unlike POSIX rename, which replaces an existing target, this move has to refuse.
  EXPECT_FALSE(MoveFileA(Win("a.txt").c_str(), Win("b.txt").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_EQ(ReadHost(u8"a.txt"), "AAA");
  EXPECT_EQ(ReadHost(u8"b.txt"), "BBB");
  EXPECT_TRUE(MoveFileA(Win("a.txt").c_str(), Win("c.txt").c_str()));
  EXPECT_FALSE(fs::exists(Host(u8"a.txt")));
  EXPECT_EQ(ReadHost(u8"c.txt"), "AAA");
  EXPECT_FALSE(MoveFileA(Win("a.txt").c_str(), Win("d.txt").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST_F(WinFileTest, FoldersAndDeletion) {
  std::string sub = Win("sub");
  EXPECT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryA(Win("no\\deeper").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA(sub.c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);

  MakeFile(u8"sub/f.txt", "x");
  EXPECT_FALSE(RemoveDirectoryA(sub.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(DeleteFileA(sub.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  // POSIX lets a file be unlinked when its folder is writable, whatever the file's own mode, so
  // refusing a read-only file is a check the API must make itself.
  fs::permissions(Host(u8"sub/f.txt"), fs::perms::owner_read);
  EXPECT_EQ(GetFileAttributesA((sub + "\\f.txt").c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(DeleteFileA((sub + "\\f.txt").c_str()));  // read-only
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  fs::permissions(Host(u8"sub/f.txt"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(DeleteFileA((sub + "\\f.txt").c_str()));
  EXPECT_FALSE(DeleteFileA((sub + "\\f.txt").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // Works now because the only file in the folder is gone.
  EXPECT_TRUE(RemoveDirectoryA(sub.c_str()));
  EXPECT_EQ(GetFileAttributesA(sub.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

// Collects the names in the order the search gives them. When the search cannot start, the list is
// empty and the error goes to firstError if one was passed; otherwise firstError is left alone.
std::vector<std::string> FindAll(const std::string& pattern, DWORD* firstError = nullptr) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) {
    if (firstError) *firstError = GetLastError();
    return names;
  }
  // FindFirstFileA has already filled fd with the first match, so the name is stored before the
  // next one is fetched.
  do names.push_back(fd.cFileName);
  while (FindNextFileA(h, &fd));
  // The loop also stops when a call fails for another reason; this code shows that the listing
  // really reached its end.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  return names;
}

// The vectors are compared in order, so sorting is part of the contract: "." and ".." first, then
// names without regard to case, which puts "B.TXT" between "ab.doc" and "c.doc". "*.*" also
// matches names without a dot, such as "noext", and "?" stands for exactly one character, so
// "?.doc" leaves out "ab.doc".
TEST_F(WinFileTest, FindMatchesWildcardsWithoutCase) {
  MakeFile(u8"a.txt", "1");
  MakeFile(u8"B.TXT", "22");
  MakeFile(u8"c.doc", "");
  MakeFile(u8"ab.doc", "");
  MakeFile(u8"noext", "");
  fs::create_directory(Host(u8"sub"));
  using V = std::vector<std::string>;
  struct Case {
    const char* mask;
    V names;
  } cases[] = {
      {"*.txt", {"a.txt", "B.TXT"}},
      {"?.doc", {"c.doc"}},
      {"a*", {"a.txt", "ab.doc"}},
      {"*.*", {".", "..", "a.txt", "ab.doc", "B.TXT", "c.doc", "noext", "sub"}},
      {"*", {".", "..", "a.txt", "ab.doc", "B.TXT", "c.doc", "noext", "sub"}},
      {"NOEXT", {"noext"}},
      {"*b*", {"ab.doc", "B.TXT", "sub"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(FindAll(Win(c.mask)), c.names);
  }
  DWORD err = 0;
  EXPECT_TRUE(FindAll(Win("zz*"), &err).empty());
  EXPECT_EQ(err, (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(FindAll(Win("nofolder\\*"), &err).empty());
  EXPECT_EQ(err, (DWORD)ERROR_PATH_NOT_FOUND);

  WIN32_FIND_DATAA fd;
  // A name without wildcards is matched without case as well: "B.txt" finds "B.TXT", whose two
  // bytes are checked next.
  HANDLE h = FindFirstFileA(Win("B.txt").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.nFileSizeLow, 2u);
  EXPECT_EQ(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // A file time counts 100 ns steps from 1601: today is well past 2020.
  ULONGLONG t = ((ULONGLONG)fd.ftLastWriteTime.dwHighDateTime << 32) | fd.ftLastWriteTime.dwLowDateTime;
  // The start of 2020 is 1577836800 seconds after 1970, and 1970 is 11644473600 seconds after
  // 1601; their sum times 10000000 steps per second gives this bound.
  EXPECT_GT(t, 132223104000000000ull);
  FindClose(h);
  EXPECT_FALSE(FindClose(h));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

// The drive goes, ".." at the root stays at the root, and a relative path is joined to the current
// folder. A path ending in a separator keeps it and has no file part.
TEST_F(WinFileTest, FullPathsResolveDotsAndUseBackslashes) {
  char cwdHost[4096];
  ASSERT_NE(getcwd(cwdHost, sizeof cwdHost), nullptr);
  std::string cwd = HostPathToWin(cwdHost).str();
  struct Case {
    std::string in, out, filePart;
  } cases[] = {
      {"C:\\a\\b\\..\\c.txt", "\\a\\c.txt", "c.txt"},
      {"/a/./b/", "\\a\\b\\", ""},
      {"\\..\\..\\x", "\\x", "x"},
      {"x\\y.svf", cwd + "\\x\\y.svf", "y.svf"},
      {"乗\\..\\z", cwd + "\\z", "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char buf[512];
    LPSTR part = nullptr;
    DWORD n = GetFullPathNameA(c.in.c_str(), sizeof buf, buf, &part);
    EXPECT_EQ(n, c.out.size());
    EXPECT_EQ(std::string(buf), c.out);
    // A null part pointer is treated as an empty string, which is what the row ending in a
    // separator expects.
    EXPECT_EQ(part ? std::string(part) : std::string(), c.filePart);
  }
  char tiny[4];
  // On success the count leaves out the NUL, but a short buffer gets the size to allocate: 8
  // characters plus the NUL make 9.
  EXPECT_EQ(GetFullPathNameA("\\abc\\def", sizeof tiny, tiny, nullptr), 9u);  // size with the NUL
}

TEST_F(WinFileTest, CurrentFolderRoundTrip) {
  char before[1024];
  DWORD n = GetCurrentDirectoryA(sizeof before, before);
  ASSERT_GT(n, 0u);
  // Offset 600 serves as scratch space, so the saved path at the front of the buffer, needed again
  // at the end, is not overwritten.
  EXPECT_EQ(GetCurrentDirectoryA(2, before + 600), n + 1);
  fs::create_directory(Host(u8"乗"));
  ASSERT_TRUE(SetCurrentDirectoryA(Win("乗").c_str()));
  char now[1024];
  GetCurrentDirectoryA(sizeof now, now);
  // canonical resolves links on the way, as the system does when it reports the current folder;
  // without it the test would fail where /tmp is a link.
  EXPECT_EQ(std::string(now), HostPathToWin(fs::canonical(Host(u8"乗")).string()).str());
  MakeFile(u8"乗/rel.txt", "r");
  EXPECT_TRUE(PathFileExistsA("rel.txt"));
  EXPECT_FALSE(SetCurrentDirectoryA(Win("missing").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // Has to happen before TearDown deletes the folder the process is standing in; other tests also
  // build their expected paths from the current folder.
  ASSERT_TRUE(SetCurrentDirectoryA(before));
}

// Puts an environment variable back when the scope ends, including when an ASSERT returns early. A
// variable that was unset is unset again, not left empty. The name pointer is kept without a copy,
// so it must outlive the guard; a literal does.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = getenv(name);
    had_ = v != nullptr;
    // Copied because a later setenv may invalidate the pointer getenv returned.
    if (had_) old_ = v;
  }
  ~EnvGuard() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST_F(WinFileTest, TempFolderIsPrivateAndNeverALink) {
  EnvGuard guard("XDG_RUNTIME_DIR");
  fs::create_directory(Host(u8"run"));
  setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
  char buf[MAX_PATH];
  DWORD n = GetTempPathA(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  // The closing separator lets callers append a file name directly.
  EXPECT_EQ(buf[n - 1], '\\');
  EXPECT_EQ(std::string(buf), HostPathToWin(dir_ + "/run/taverix/").str());
  struct stat st;
  // lstat does not follow a link at the end of the path, so a link to a folder would not pass as
  // the folder itself.
  ASSERT_EQ(lstat((dir_ + "/run/taverix").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Opened up by someone: narrowed again.
  chmod((dir_ + "/run/taverix").c_str(), 0777);
  ASSERT_GT(GetTempPathA(sizeof buf, buf), 0u);
  ASSERT_EQ(stat((dir_ + "/run/taverix").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A link planted in its place is not followed: another private folder is used.
  fs::remove_all(dir_ + "/run/taverix");
  fs::create_directory(Host(u8"elsewhere"));
  fs::create_directory_symlink(dir_ + "/elsewhere", dir_ + "/run/taverix");
  n = GetTempPathA(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  std::string host = WinPathToHost(buf);
  // The test's root must not occur in the result at all, which rules out both the link and the
  // folder it points to.
  EXPECT_EQ(host.find(dir_), std::string::npos) << host;
  ASSERT_EQ(lstat(host.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());

  EXPECT_EQ(GetTempPathA(1, buf), n + 1);  // too small: the size needed
  // It lies outside dir_, so TearDown would leave it behind.
  fs::remove_all(host);  // the stand-in folder is not needed after this test
}

TEST_F(WinFileTest, TempFileNamesAreUniqueAndCreatedExclusively) {
  char name1[MAX_PATH], name2[MAX_PATH], name3[MAX_PATH];
  std::string folder = Win("");
  // Only the first three letters of the prefix are used. The number 0 asks the call to choose one
  // and create the file.
  UINT n1 = GetTempFileNameA(folder.c_str(), "ZADXYZ", 0, name1);
  ASSERT_NE(n1, 0u);
  std::string s1 = name1;
  // rfind with position 0 tests only the start of the string, so this is a "starts with" check.
  EXPECT_EQ(s1.rfind(folder + "ZAD", 0), 0u) << s1;
  EXPECT_EQ(s1.substr(s1.size() - 4), ".TMP");
  EXPECT_TRUE(PathFileExistsA(name1));

  // Plant a link where the next name will be: it is skipped and its target never created.
  char planted[MAX_PATH];
  // The numbers are 16 bits wide and pass over 0, which means failure as a result and "choose one"
  // as an argument. After 0x1A2B comes 0x1A2C; after 0xFFFF the sum masks to 0 and 1 is used.
  UINT next = (n1 + 1) & 0xFFFF ? (n1 + 1) & 0xFFFF : 1;
  ASSERT_EQ(GetTempFileNameA(folder.c_str(), "ZAD", next, planted), next);
  EXPECT_FALSE(PathFileExistsA(planted));  // a given number only builds the name
  std::string victim = dir_ + "/victim";
  // The link's target does not exist, so a create that followed the link would bring "victim" into
  // being.
  ASSERT_EQ(symlink(victim.c_str(), WinPathToHost(planted).c_str()), 0);
  UINT n2 = GetTempFileNameA(folder.c_str(), "ZAD", 0, name2);
  ASSERT_NE(n2, 0u);
  EXPECT_NE(n2, next);
  EXPECT_STRNE(name1, name2);
  EXPECT_FALSE(fs::exists(victim));
  struct stat st;
  ASSERT_EQ(lstat(WinPathToHost(name2).c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_EQ(GetTempFileNameA("C:\\no\\such\\folder", "ZAD", 0, name3), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  // A given number is written into the name as hexadecimal digits and returned unchanged.
  EXPECT_EQ(GetTempFileNameA(folder.c_str(), "ZAD", 0x1A2B, name3), 0x1A2Bu);
  EXPECT_EQ(std::string(name3), folder + "ZAD1A2B.TMP");
}

TEST_F(WinFileTest, ProgramFolderAndModulePath) {
  char module[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, module, sizeof module);
  ASSERT_GT(n, 0u);
  std::string path = module;
  EXPECT_EQ(path[0], '\\');
  std::string exeName = path.substr(WinPathNameStart(module));
  // The program folder ends in a backslash, so folder and name join without adding one.
  EXPECT_EQ(std::string(AfxGetProgramFolder()) + exeName, path);

  char small[5];
  // A short buffer receives as much as fits, four characters and the NUL, and the result equals
  // the buffer size. The error code marks the path as cut.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(strlen(small), 4u);

  MakeFile(u8"stroke.dat", "s");
  // The override changes the reported folder but keeps the real executable name, so the module
  // path becomes the test folder plus exeName. Passing null later brings the real folder back.
  AfxSetProgramFolderOverride(dir_.c_str());
  EXPECT_EQ(std::string(AfxGetProgramFolder()), Win(""));
  GetModuleFileNameA(nullptr, module, sizeof module);
  EXPECT_EQ(std::string(module), Win(exeName.c_str()));
  std::string stroke = std::string(AfxGetProgramFolder()) + "stroke.dat";
  EXPECT_TRUE(PathFileExistsA(stroke.c_str()));
  // The program folder comes first in a search.
  char found[MAX_PATH];
  LPSTR part = nullptr;
  // A null folder list uses the default search order, and ".dat" is added because "stroke" has no
  // extension.
  EXPECT_EQ(SearchPathA(nullptr, "stroke", ".dat", sizeof found, found, &part), Win("stroke.dat").size());
  EXPECT_EQ(std::string(found), Win("stroke.dat"));
  EXPECT_STREQ(part, "stroke.dat");
  AfxSetProgramFolderOverride(nullptr);
  EXPECT_EQ(std::string(AfxGetProgramFolder()) + exeName, path);
}

TEST_F(WinFileTest, SearchPathLooksInTheGivenFolders) {
  fs::create_directory(Host(u8"one"));
  fs::create_directory(Host(u8"two"));
  MakeFile(u8"two/tool.exe", "t");
  // The folders are separated by semicolons and tried in turn; "one" holds no tool, so the search
  // has to go on to "two".
  std::string list = Win("one") + ";" + Win("two");
  char buf[MAX_PATH];
  EXPECT_EQ(SearchPathA(list.c_str(), "tool", ".exe", sizeof buf, buf, nullptr), Win("two\\tool.exe").size());
  EXPECT_EQ(std::string(buf), Win("two\\tool.exe"));
  EXPECT_EQ(SearchPathA(list.c_str(), "tool.exe", nullptr, sizeof buf, buf, nullptr), Win("two\\tool.exe").size());
  EXPECT_EQ(SearchPathA(list.c_str(), "tool.com", ".exe", sizeof buf, buf, nullptr), 0u);  // has an extension
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SearchPathA(list.c_str(), "one", nullptr, sizeof buf, buf, nullptr), 0u);  // folders are not found
  // With too little room the result is the size needed including the NUL, one more than the length
  // returned on success.
  EXPECT_EQ(SearchPathA(list.c_str(), "tool", ".exe", 3, buf, nullptr), Win("two\\tool.exe").size() + 1);
}

// Only the last extension goes, so "a.b.c" gives "a.b", and a dot at the very start does not begin
// an extension. A path with no name at its end, or with a wildcard in it, gives -1.
TEST(WinFileTitleTest, TitlesDropFolderAndExtension) {
  struct Case {
    const char* path;
    short result;
    const char* title;
  } cases[] = {
      {"C:\\docs\\lesson.svf", 0, "lesson"},
      {"docs/a.b.c", 0, "a.b"},
      {"plain", 0, "plain"},
      {".profile", 0, ".profile"},
      {"C:\\docs\\", -1, nullptr},
      {"a*b.txt", -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char buf[64] = "unchanged";
    EXPECT_EQ(GetFileTitleA(c.path, buf, sizeof buf), c.result);
    if (c.title) { EXPECT_STREQ(buf, c.title); }
  }
  char two[2];
  // "lesson" has 6 characters, and the NUL makes 7. A positive result thus means the buffer was
  // too small, while 0 is success.
  EXPECT_EQ(GetFileTitleA("lesson.svf", two, sizeof two), 7);  // size needed with the NUL
}

// CloseHandle serves files and threads alike, so it has to recognise which kind it was given and
// refuse a thread handle that is already closed.
TEST(WinFileHandleTest, CloseHandleAlsoClosesThreadHandles) {
  HANDLE t = CreateThread(nullptr, 0, [](LPVOID) -> DWORD { return 7; }, nullptr, 0, nullptr);
  // A failed CreateThread gives null, unlike CreateFileA, which gives INVALID_HANDLE_VALUE.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(t));
  EXPECT_FALSE(CloseHandle(t));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

}  // namespace

}  // namespace winfile_test
