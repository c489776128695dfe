/*
 * Checks in-memory, shared-global, disk and text files, the global memory calls and file searching
 * against the Windows class library's conventions: growth, positions, sharing, line ends and error
 * causes. Helpers at the top catch exceptions thrown by pointer and read a whole file back through
 * the CFile interface, so memory and disk files are compared the same way. The disk tests run in a
 * fixture that makes a fresh temporary folder for each test and removes it afterwards. They hand
 * the classes backslash paths but prepare and inspect files through the host's own streams, so a
 * result is not judged by the code that produced it.
 */
#include "platform/core/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "platform/core/globalmem.h"
#include "platform/core/winfile.h"

namespace file_test {

namespace fs = std::filesystem;

namespace {

// Runs `f`, expecting a CFileException* with the given cause; deletes it.
template <class F>
void ExpectFileException(F f, int cause, const char* what) {
  // Adds the label to failures reported inside this helper, which would otherwise point at the
  // same lines for every caller.
  SCOPED_TRACE(what);
  try {
    f();
    ADD_FAILURE() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, cause);
    // These exceptions arrive as pointers, so whoever catches one must release it with Delete().
    e->Delete();
  } catch (CException* e) {
    // The general handler has to come second: a CFileException is also a CException and would be
    // caught here first, with its cause never compared.
    ADD_FAILURE() << "another exception: " << e->GetRuntimeClass()->m_lpszClassName;
    e->Delete();
  }
}

// Like ExpectFileException, but the type alone decides, since there is no cause to compare.
template <class F>
void ExpectMemoryException(F f) {
  try {
    f();
    ADD_FAILURE() << "no exception";
  } catch (CMemoryException* e) {
    e->Delete();
  } catch (CException* e) {
    ADD_FAILURE() << "another exception: " << e->GetRuntimeClass()->m_lpszClassName;
    e->Delete();
  }
}

// Reads from the start whatever the position was, and leaves the position at the end; several
// tests rely on that side effect. An empty file skips the read.
std::string ReadAll(CFile& f) {
  f.SeekToBegin();
  std::string s((size_t)f.GetLength(), '\0');
  if (!s.empty()) { EXPECT_EQ(f.Read(s.data(), (UINT)s.size()), s.size()); }
  return s;
}

// ---- CMemFile ---------------------------------------------------------------------------
class ProbeMemFile : public CMemFile {
 public:
  using CMemFile::CMemFile;
  // Exposes the protected capacity, which can exceed GetLength() because the block grows ahead of
  // the content.
  SIZE_T BufferSize() const { return m_nBufferSize; }
  int m_nReallocs = 0;

 protected:
  // Counts the calls and lets the base class do the work, so the file behaves exactly as an
  // unprobed one.
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override {
    ++m_nReallocs;
    return CMemFile::Realloc(lpMem, nBytes);
  }
};

// Nothing is allocated until the first write. With a step of 100, 1 byte takes 100 and 251 bytes
// take 300, so small files keep a capacity that is a multiple of the step.
TEST(MemFileTest, GrowsInWholeStepsOfTheGrowthSize) {
  ProbeMemFile f(100);
  EXPECT_EQ(f.BufferSize(), 0u);
  f.Write("a", 1);
  EXPECT_EQ(f.BufferSize(), 100u);
  std::string big(250, 'x');
  f.Write(big.data(), (UINT)big.size());  // to 251 bytes: three steps
  EXPECT_EQ(f.BufferSize(), 300u);
  EXPECT_EQ(f.GetLength(), 251u);
  EXPECT_EQ(f.GetPosition(), 251u);
  EXPECT_EQ(ReadAll(f), "a" + big);
}

// Four megabytes written two bytes at a time (as a large paste is saved for undo): the block
// grows by doubling, so it is copied a few times in all, not once per kilobyte.
TEST(MemFileTest, AFileWrittenInSmallPiecesIsCopiedAFewTimesInAll) {
  ProbeMemFile f(1024);
  const char piece[2] = {'\x12', '\x34'};
  // 2 << 20 rounds of two bytes make 4,194,304 bytes, the 4u << 20 expected below.
  for (int i = 0; i < (2 << 20); ++i) f.Write(piece, 2);
  EXPECT_EQ(f.GetLength(), 4u << 20);
  // From 1024 bytes to 4 MB is twelve doublings, so 16 leaves a little room, while growth by a
  // fixed 1024 would need about four thousand calls.
  EXPECT_LE(f.m_nReallocs, 16);
  // Doubling may overshoot, but to no more than twice the content, and the capacity must still be
  // a whole number of growth steps.
  EXPECT_LE(f.BufferSize(), 8u << 20);
  EXPECT_EQ(f.BufferSize() % 1024, 0u);
  char back[2] = {};
  // An even offset near the middle, so the two bytes read line up with one written piece and show
  // that the content survived the moves.
  f.Seek((2 << 20) - 2, CFile::begin);
  EXPECT_EQ(f.Read(back, 2), 2u);
  EXPECT_EQ(std::string(back, 2), std::string(piece, 2));
}

TEST(MemFileTest, SeekPastTheEndThenWriteFillsTheGapWithZeros) {
  CMemFile f(16);
  f.Write("abc", 3);
  EXPECT_EQ(f.Seek(10, CFile::begin), 10u);
  EXPECT_EQ(f.GetLength(), 3u);  // a seek alone does not lengthen the file
  char c;
  EXPECT_EQ(f.Read(&c, 1), 0u);
  f.Write("Z", 1);
  EXPECT_EQ(f.GetLength(), 11u);
  // The explicit length keeps the embedded zeros: three letters, seven zeros for offsets 3 to 9,
  // then Z at offset 10.
  EXPECT_EQ(ReadAll(f), std::string("abc\0\0\0\0\0\0\0Z", 11));

  // The gap is zero even where the block held other bytes before (shortened, then rewritten).
  f.SetLength(1);
  f.Seek(5, CFile::begin);
  f.Write("Q", 1);
  // Offsets 1 and 2 held 'b' and 'c' before the file was shortened, so stale bytes would show up
  // here.
  EXPECT_EQ(ReadAll(f), std::string("a\0\0\0\0Q", 6));

  // The length is 6, so two back from the end is 4 and one further is 5. Six back from 5 would be
  // -1, which is refused and leaves the position at 5.
  EXPECT_EQ(f.Seek(-2, CFile::end), 4u);
  EXPECT_EQ(f.Seek(1, CFile::current), 5u);
  ExpectFileException([&] { f.Seek(-6, CFile::current); }, CFileException::badSeek, "before the start");
  EXPECT_EQ(f.GetPosition(), 5u);
}

TEST(MemFileTest, SetLengthZeroFillsAndClampsThePosition) {
  CMemFile f;
  f.Write("hello", 5);
  f.SetLength(8);
  EXPECT_EQ(ReadAll(f), std::string("hello\0\0\0", 8));
  // ReadAll left the position at 8, beyond the new end, so shortening has to pull it back to 2.
  f.SetLength(2);
  EXPECT_EQ(f.GetPosition(), 2u);
  EXPECT_EQ(ReadAll(f), "he");
}

TEST(MemFileTest, FixedBlockHoldsTheContentAndCannotGrow) {
  BYTE block[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
  // Without a growth size the block counts as existing content, so the length is 8 at once, unlike
  // the growable block attached in a later test.
  CMemFile f(block, sizeof block);
  EXPECT_EQ(f.GetLength(), 8u);
  char buf[4];
  EXPECT_EQ(f.Read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "1234");
  // The read left the position at 4, so this overwrites '5' and '6' in the caller's own array.
  f.Write("ab", 2);
  EXPECT_EQ(block[4], 'a');
  // Past the end of a fixed block: a memory exception, nothing written beyond it.
  ExpectMemoryException([&] { f.Write("xyz", 3); });
  // The refused write began at 6 and needed 9 bytes in all, one more than the block has; the
  // length must not change.
  EXPECT_EQ(f.GetLength(), 8u);
  ExpectMemoryException([&] { f.SetLength(9); });
  EXPECT_EQ(f.Detach(), block);  // the caller's block, not freed by the file
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(MemFileTest, AttachedGrowableBlockStartsEmptyAndIsHandedBack) {
  // Comes from malloc because the file takes the block over and may reallocate it to grow.
  BYTE* block = static_cast<BYTE*>(malloc(4));
  CMemFile f;
  f.Attach(block, 4, 8);
  EXPECT_EQ(f.GetLength(), 0u);
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetLength(), 10u);
  // Ten bytes do not fit in four, so the block may have moved. From here on use only the pointer
  // Detach returns, not `block`; the caller now owns it and frees it.
  BYTE* out = f.Detach();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 10), "0123456789");
  free(out);
}

TEST(MemFileTest, DirectBufferAccess) {
  CMemFile f(64);
  void *start = nullptr, *max = nullptr;
  EXPECT_EQ(f.GetBufferPtr(CMemFile::bufferCheck), 1u);
  // Reserves room and returns the address to fill. The length follows only with bufferCommit,
  // which says how many bytes were really written.
  UINT n = f.GetBufferPtr(CMemFile::bufferWrite, 5, &start, &max);
  EXPECT_EQ(n, 5u);
  memcpy(start, "12345", 5);
  f.GetBufferPtr(CMemFile::bufferCommit, 5);
  EXPECT_EQ(f.GetLength(), 5u);
  f.SeekToBegin();
  // Asks for 100 but gets the 5 that exist. A direct read advances the position by itself and
  // needs no commit.
  n = f.GetBufferPtr(CMemFile::bufferRead, 100, &start, &max);
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(static_cast<BYTE*>(max) - static_cast<BYTE*>(start), 5);
  EXPECT_EQ(f.GetPosition(), 5u);
}

TEST(MemFileTest, DuplicateIsNotSupported) {
  CMemFile f;
  try {
    // The delete only matters if Duplicate unexpectedly returns an object, which would otherwise
    // leak.
    delete f.Duplicate();
    ADD_FAILURE();
  } catch (CNotSupportedException* e) {
    e->Delete();
  }
}

// ---- Global memory and CSharedFile ------------------------------------------------------
TEST(GlobalMemoryTest, FixedBlocksAreTheirOwnHandles) {
  HGLOBAL h = GlobalAlloc(GPTR, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), h);
  EXPECT_EQ(static_cast<BYTE*>(h)[15], 0);  // zero-filled
  EXPECT_EQ(GlobalSize(h), 16u);
  EXPECT_EQ(GlobalHandle(h), h);
  // A fixed block cannot move without leave, so it cannot grow; it can shrink.
  EXPECT_EQ(GlobalReAlloc(h, 64, 0), nullptr);
  EXPECT_EQ(GlobalReAlloc(h, 8, 0), h);
  EXPECT_EQ(GlobalSize(h), 8u);
  // GMEM_MOVEABLE gives the leave to move that the earlier attempt lacked. The old handle must not
  // be used after success; the bytes added beyond the first 8 are zeroed.
  HGLOBAL moved = GlobalReAlloc(h, 64, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GlobalSize(moved), 64u);
  EXPECT_EQ(static_cast<BYTE*>(moved)[63], 0);
  EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemoryTest, MoveableBlocksCountLocks) {
  HGLOBAL h = GlobalAlloc(GHND, 10);
  ASSERT_NE(h, nullptr);
  BYTE* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  // A moveable handle is not the address of its data, so callers must go through GlobalLock; a
  // second lock returns the same address and raises the count.
  EXPECT_NE(static_cast<void*>(p), h);
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_TRUE(GlobalUnlock(h));  // still locked once
  EXPECT_FALSE(GlobalUnlock(h));
  // Unlocking returns FALSE both when the count reaches zero and when the block was not locked;
  // only the last error tells the two apart.
  EXPECT_EQ(GetLastError(), (DWORD)NO_ERROR);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_LOCKED);

  memcpy(GlobalLock(h), "0123456789", 10);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalReAlloc(h, 20, GMEM_ZEROINIT), h);  // the handle stays
  // The handle stays but the data may have moved, so the address is fetched again instead of
  // reusing `p`.
  BYTE* q = static_cast<BYTE*>(GlobalLock(h));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(q), 10), "0123456789");
  EXPECT_EQ(q[19], 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);

  // A freed handle is refused everywhere, never used.
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  EXPECT_EQ(GlobalSize(h), 0u);
  // GlobalFree returns null on success and the handle itself on failure, the reverse of what a
  // pointer result usually suggests.
  EXPECT_EQ(GlobalFree(h), h);
  EXPECT_EQ(GlobalReAlloc(h, 4, 0), nullptr);
  EXPECT_EQ(GlobalHandle(q), nullptr);
}

TEST(SharedFileTest, DetachedBlockCarriesExactlyTheContent) {
  CSharedFile out(GMEM_MOVEABLE, 4096);
  std::string text = "Sorvanta clipboard bytes";
  out.Write(text.data(), (UINT)text.size());
  HGLOBAL h = out.Detach();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(out.GetLength(), 0u);
  // The file grows in steps of 4096, yet the detached block is cut to the 24 bytes written. A
  // reader that takes the length from the block's size, as `in` does below, would otherwise see
  // trailing junk.
  EXPECT_EQ(GlobalSize(h), text.size());
  EXPECT_EQ(std::string(static_cast<char*>(GlobalLock(h)), text.size()), text);
  GlobalUnlock(h);

  {
    CSharedFile in;
    // FALSE forbids growth, so the write at the end must fail although the block is moveable.
    in.SetHandle(h, FALSE);
    EXPECT_EQ(ReadAll(in), text);
    ExpectMemoryException([&] { in.SeekToEnd(), in.Write("more", 4); });
    // The file holds one lock while attached and gives it up when it is destroyed, as the check
    // after this scope shows.
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  }
  // The block belongs to the caller: still valid, unlocked, freed by the caller.
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalSize(h), text.size());
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(SharedFileTest, GrowsItsGlobalBlockWhenAllowed) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 3);
  memcpy(GlobalLock(h), "abc", 3);
  GlobalUnlock(h);
  CSharedFile f;
  f.SetHandle(h, TRUE);
  f.SeekToEnd();
  f.Write("defgh", 5);
  EXPECT_EQ(ReadAll(f), "abcdefgh");
  HGLOBAL back = f.Detach();
  EXPECT_EQ(back, h);  // moveable: the handle survives growth
  EXPECT_EQ(GlobalSize(back), 8u);
  GlobalFree(back);
}

// ---- CFile --------------------------------------------------------------------------------
class FileTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so the template must be a writable array. A failed ASSERT
  // here keeps the test body from running.
  void SetUp() override {
    char templ[] = "/tmp/tvx-file-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports trouble without throwing, so cleanup cannot raise an
    // exception out of the test.
    fs::remove_all(dir_, ec);
  }
  // Turns the host folder into a backslash path without a drive letter, e.g. /tmp/d and "a.svf"
  // give \tmp\d\a.svf. `name` is appended unchanged, so it may hold backslashes of its own or be
  // empty for the folder itself.
  CString Win(const char* name) const {
    std::string d = dir_;
    for (char& c : d)
      if (c == '/') c = '\\';
    return CString((d + "\\" + name).c_str());
  }
  void MakeFile(const char* name, const std::string& content) const {
    // The stream is a temporary, flushed and closed at the end of this statement, before a test
    // opens the file through CFile.
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
  }
  // Returns raw bytes with no line-end translation. A missing file also gives an empty string, so
  // comparing with "" does not prove that the file exists.
  std::string ReadHost(const char* name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir_;
};

TEST_F(FileTest, OpenFailuresFillTheException) {
  MakeFile("ro.svf", "x");
  chmod((dir_ + "/ro.svf").c_str(), 0444);
  mkdir((dir_ + "/sub").c_str(), 0755);
  // Each case pairs the library's cause with the Windows error code. A missing file and a missing
  // folder are told apart, and opening a folder as a file counts as access denied.
  struct Case {
    const char* name;
    UINT flags;
    int cause;
    LONG osError;
  } cases[] = {
      {"missing.svf", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
      {"nofolder\\a.svf", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {"ro.svf", CFile::modeWrite, CFileException::accessDenied, ERROR_ACCESS_DENIED},
      {"sub", CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(Win(c.name), c.flags, &e));
    EXPECT_EQ(e.m_cause, c.cause);
    EXPECT_EQ(e.m_lOsError, c.osError);
    EXPECT_EQ(e.m_strFileName, Win(c.name));
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    // The same object is opened again after a failure, so a failed Open must leave it closed and
    // reusable.
    EXPECT_FALSE(f.Open(Win(c.name), c.flags));  // no exception object: just FALSE
  }
  ExpectFileException([&] { CFile f(Win("missing.svf"), CFile::modeRead); }, CFileException::fileNotFound,
                      "throwing constructor");
}

TEST_F(FileTest, WriteReadSeekAndLength) {
  CFile f;
  ASSERT_TRUE(f.Open(Win("doc.svf"), CFile::modeCreate | CFile::modeReadWrite));
  EXPECT_EQ(f.GetFilePath(), Win("doc.svf"));
  EXPECT_EQ(f.GetFileName(), "doc.svf");
  EXPECT_EQ(f.GetFileTitle(), "doc");
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetLength(), 10u);
  EXPECT_EQ(f.GetPosition(), 10u);
  EXPECT_EQ(f.Seek(-3, CFile::end), 7u);
  char buf[8] = {};
  // Only three bytes remain after offset 7, so the read is short rather than an error. `buf`
  // starts zeroed, which ends the string for the comparison.
  EXPECT_EQ(f.Read(buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "789");
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  ExpectFileException([&] { f.Seek(-1, CFile::begin); }, CFileException::badSeek, "negative seek");
  EXPECT_EQ(f.GetPosition(), 10u);
  f.SetLength(4);
  EXPECT_EQ(f.GetLength(), 4u);
  EXPECT_EQ(f.GetPosition(), 4u);
  f.Seek(2, CFile::begin);
  f.SetLength(100);
  EXPECT_EQ(f.GetPosition(), 100u);  // left at the new end, as the class library does
  EXPECT_EQ(f.SeekToEnd(), 100u);
  f.Close();
  EXPECT_EQ(f.m_hFile, CFile::hFileNull);
  // Compares only the four bytes kept by the first SetLength; what fills the extension up to 100
  // is not checked.
  EXPECT_EQ(ReadHost("doc.svf").substr(0, 4), "0123");
}

TEST_F(FileTest, CreateTruncatesUnlessToldNotTo) {
  MakeFile("a.svf", "content");
  {
    CFile f(Win("a.svf"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    // The file is opened with its seven bytes in place. The scope closes it before the host reads
    // it back.
    EXPECT_EQ(f.GetLength(), 7u);
  }
  EXPECT_EQ(ReadHost("a.svf"), "content");
  {
    CFile f(Win("a.svf"), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(f.GetLength(), 0u);
  }
  EXPECT_EQ(ReadHost("a.svf"), "");
}

TEST_F(FileTest, WritingToAReadOnlyOpenFails) {
  MakeFile("a.svf", "abc");
  CFile f(Win("a.svf"), CFile::modeRead);
  ExpectFileException([&] { f.Write("x", 1); }, CFileException::accessDenied, "write on read-only open");
  // SetLength normally leaves the position at the new end, so starting from 1 shows that a refused
  // call puts the position back.
  f.Seek(1, CFile::begin);
  ExpectFileException([&] { f.SetLength(0); }, CFileException::accessDenied, "truncate on read-only open");
  EXPECT_EQ(f.GetPosition(), 1u);
  EXPECT_EQ(ReadAll(f), "abc");
}

TEST_F(FileTest, DefaultShareModeIsExclusive) {
  MakeFile("a.svf", "abc");
  CFile first(Win("a.svf"), CFile::modeRead);
  CFile second;
  CFileException e;
  // The first opener named no share mode, which means exclusive. The second is refused even though
  // it would share, because the existing holder's mode counts too.
  EXPECT_FALSE(second.Open(Win("a.svf"), CFile::modeRead | CFile::shareDenyNone, &e));
  EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
  // The exclusive handle must go before the next two opens. Those both read and deny only writing,
  // so they can coexist.
  first.Close();
  CFile a(Win("a.svf"), CFile::modeRead | CFile::shareDenyWrite);
  CFile b(Win("a.svf"), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(ReadAll(b), "abc");
}

TEST_F(FileTest, DuplicateSharesThePosition) {
  CFile f(Win("a.svf"), CFile::modeCreate | CFile::modeReadWrite);
  f.Write("abcdef", 6);
  f.Seek(2, CFile::begin);
  // The duplicate is a separate object the caller must delete, but both refer to one open file:
  // reading 'c' at offset 2 through `d` moves `f` to 3.
  std::unique_ptr<CFile> d(f.Duplicate());
  EXPECT_EQ(d->GetPosition(), 2u);
  char c;
  d->Read(&c, 1);
  EXPECT_EQ(c, 'c');
  EXPECT_EQ(f.GetPosition(), 3u);
  EXPECT_EQ(d->GetFilePath(), f.GetFilePath());
}

TEST_F(FileTest, WrappedHandleIsNotClosedByTheObject) {
  // Delete-on-close makes the file's presence a probe: it exists while the handle is open and
  // vanishes when the handle is closed.
  HANDLE h = CreateFileA(Win("h.bin"), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  {
    CFile f(h);
    f.Write("xyz", 3);
    EXPECT_EQ(f.GetLength(), 3u);
  }
  // The CFile is gone, but it was built from a bare handle and must not have closed it; only the
  // CloseHandle below removes the file.
  EXPECT_TRUE(fs::exists(dir_ + "/h.bin"));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(fs::exists(dir_ + "/h.bin"));
}

TEST_F(FileTest, RemoveRenameAndStatus) {
  MakeFile("a.svf", "12345");
  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(Win("a.svf"), st));
  EXPECT_EQ(st.m_size, 5u);
  EXPECT_EQ(st.m_attribute & CFile::directory, 0);
  // Allows a minute either way, since the file was written moments ago and clock and timestamp
  // need not agree exactly.
  EXPECT_LE(std::llabs((long long)(st.m_mtime.GetTime() - time(nullptr))), 60);
  EXPECT_EQ(CString(st.m_szFullName), Win("a.svf"));
  EXPECT_FALSE(CFile::GetStatus(Win("none.svf"), st));
  // An empty name leaves a path ending in a backslash, which must still resolve to the folder.
  ASSERT_TRUE(CFile::GetStatus(Win(""), st));
  EXPECT_NE(st.m_attribute & CFile::directory, 0);

  MakeFile("b.svf", "other");
  // Renaming must not replace an existing target, unlike the POSIX rename call, which overwrites
  // silently.
  ExpectFileException([&] { CFile::Rename(Win("a.svf"), Win("b.svf")); }, CFileException::accessDenied,
                      "rename onto an existing file");
  EXPECT_EQ(ReadHost("b.svf"), "other");
  CFile::Rename(Win("a.svf"), Win("c.svf"));
  EXPECT_EQ(ReadHost("c.svf"), "12345");
  CFile::Remove(Win("c.svf"));
  EXPECT_FALSE(fs::exists(dir_ + "/c.svf"));
  ExpectFileException([&] { CFile::Remove(Win("c.svf")); }, CFileException::fileNotFound, "remove missing");
  ExpectFileException([&] { CFile::Remove(Win("x\\c.svf")); }, CFileException::badPath, "remove in missing folder");

  CFile f(Win("b.svf"), CFile::modeRead);
  ASSERT_TRUE(f.GetStatus(st));
  EXPECT_EQ(st.m_size, 5u);
}

TEST_F(FileTest, GbkNamedFileRoundTrip) {
  // The last character before the dot is 0x81 0x5C in GBK, and its second byte equals a backslash.
  // Splitting the path byte by byte would cut the name there.
  CString name = Win("课件乗.svf");
  {
    CFile f(name, CFile::modeCreate | CFile::modeWrite);
    f.Write("gbk", 3);
    EXPECT_EQ(f.GetFileName(), "课件乗.svf");
    EXPECT_EQ(f.GetFileTitle(), "课件乗");
  }
  // The u8 literal shows that the name on disk is UTF-8, although the program passes GBK.
  EXPECT_EQ(ReadHost(reinterpret_cast<const char*>(u8"课件乗.svf")), "gbk");
  CFile f(name, CFile::modeRead);
  EXPECT_EQ(ReadAll(f), "gbk");
}

// ---- CStdioFile ---------------------------------------------------------------------------
TEST_F(FileTest, TextModeWritesCrLfAndReadsLines) {
  {
    CStdioFile f(Win("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString("第一行\n");
    // The leading line feed ends an empty line, and "last" has no line end; the reader must return
    // both as lines.
    f.WriteString("\nlast");
  }
  EXPECT_EQ(ReadHost("t.txt"), std::string("第一行\r\n\r\nlast"));
  CStdioFile f(Win("t.txt"), CFile::modeRead | CFile::typeText);
  CString line;
  std::vector<std::string> lines;
  while (f.ReadString(line)) lines.push_back(line.str());
  EXPECT_EQ(lines, (std::vector<std::string>{"第一行", "", "last"}));
  // At the end ReadString returns FALSE and also clears the string, so the previous line does not
  // linger.
  EXPECT_FALSE(f.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, BinaryModeLeavesBytesAlone) {
  {
    CStdioFile f(Win("b.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteString("a\nb\r\n");
  }
  EXPECT_EQ(ReadHost("b.txt"), "a\nb\r\n");
  CStdioFile f(Win("b.txt"), CFile::modeRead | CFile::typeBinary);
  char buf[16];
  EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
  EXPECT_EQ(std::string(buf, 5), "a\nb\r\n");
  f.SeekToBegin();
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "b");  // a Windows line end is stripped in binary mode too
  EXPECT_FALSE(f.ReadString(line));
}

TEST_F(FileTest, TextReaderKeepsPositionsAcrossItsReadAhead) {
  // A "\r\n" split across the reader's 4096-byte read-ahead, and a lone "\r".
  std::string first(4095, 'x');
  // The x's fill offsets 0 to 4094, "\r" is the last byte of the first 4096 and "\n" the first of
  // the next block. The second line therefore starts at 4097.
  MakeFile("long.txt", first + "\r\ny\rz\r\n");
  CStdioFile f(Win("long.txt"), CFile::modeReadWrite | CFile::typeText);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line.GetLength(), 4095);
  EXPECT_EQ(f.GetPosition(), 4097u);  // the raw offset of the next line
  char buf[8];
  // The buffer form keeps the line end as a single "\n", while the CString form drops it. The lone
  // "\r" is ordinary data and does not split the line.
  EXPECT_STREQ(f.ReadString(buf, sizeof buf), "y\rz\n");
  EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);

  // A write after reading lands at the reader's place, not after its read-ahead.
  f.SeekToBegin();
  ASSERT_TRUE(f.ReadString(line));
  // The reader has already fetched past 4097, so the write must first return to the logical
  // position; Q then replaces 'y'.
  f.Write("Q", 1);
  f.Close();
  EXPECT_EQ(ReadHost("long.txt"), first + "\r\nQ\rz\r\n");
}

// ---- CFileFind ----------------------------------------------------------------------------
TEST_F(FileTest, FindFileWalksMatchesInOrder) {
  MakeFile("a.svf", "1");
  MakeFile("b.svf", "22");
  MakeFile("c.txt", "");
  mkdir((dir_ + "/folder.svf").c_str(), 0755);
  CFileFind find;
  ASSERT_TRUE(find.FindFile(Win("*.svf")));
  std::vector<std::string> names;
  BOOL more = TRUE;
  // FindNextFile loads an entry and returns whether another follows, so it gives FALSE for the
  // last valid one. The entry must be used before the result is tested, or the last match is lost.
  while (more) {
    more = find.FindNextFile();
    names.push_back(find.GetFileName().str());
    if (find.GetFileName() == "b.svf") {
      EXPECT_EQ(find.GetLength(), 2u);
      EXPECT_EQ(find.GetFilePath(), Win("b.svf"));
      EXPECT_EQ(find.GetFileTitle(), "b");
      EXPECT_FALSE(find.IsDirectory());
      CTime t;
      ASSERT_TRUE(find.GetLastWriteTime(t));
      EXPECT_LE(std::llabs((long long)(t.GetTime() - time(nullptr))), 60);
    }
    if (find.GetFileName() == "folder.svf") { EXPECT_TRUE(find.IsDirectory()); }
  }
  // The folder matches the pattern and is listed with the files, while c.txt is left out; the
  // comparison also fixes the order.
  EXPECT_EQ(names, (std::vector<std::string>{"a.svf", "b.svf", "folder.svf"}));
  find.Close();

  ASSERT_TRUE(find.FindFile(Win("*.*")));
  int dots = 0, total = 0;
  do {
    more = find.FindNextFile();
    ++total;
    if (find.IsDots()) ++dots;
  } while (more);
  EXPECT_EQ(dots, 2);
  // Three files, one folder and the two dot entries.
  EXPECT_EQ(total, 6);
  EXPECT_FALSE(find.FindFile(Win("*.doc")));
  // After a search without matches there is no entry to load, so the next call must fail too.
  EXPECT_FALSE(find.FindNextFile());
}

}  // namespace

}  // namespace file_test
