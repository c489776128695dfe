// The engine's temporary files: names, exclusive creation in the private temporary folder,
// and deletion of the engine's own files only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/pelmora.h"
#include "engine/pelmorafiles.h"
#include "platform/core/time.h"
#include "platform/core/winfile.h"

namespace pelmorafiles_test {

namespace {

CString TempFolder() {
  char sz[MAX_PATH + 1] = {};
  GetTempPathA(sizeof(sz), sz);
  return CString(sz);
}

bool Exists(const CString& strPath) {
  struct stat st;
  return lstat(WinPathToHost(strPath).c_str(), &st) == 0;
}

bool IsLink(const CString& strPath) {
  struct stat st;
  return lstat(WinPathToHost(strPath).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void WriteHostFile(const std::string& path, const char* pszText) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fputs(pszText, f);
  fclose(f);
}

std::string ReadHostFile(const std::string& path) {
  std::string s;
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return s;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) s.append(buf, n);
  fclose(f);
  return s;
}

// Freezes the clock so that an engine gets a known creation time.
class FrozenClock {
 public:
  FrozenClock(WORD wDay, WORD wHour, WORD wMinute, WORD wSecond, WORD wMs) {
    SYSTEMTIME st = {};
    st.wYear = 2026;
    st.wMonth = 3;
    st.wDay = wDay;
    st.wHour = wHour;
    st.wMinute = wMinute;
    st.wSecond = wSecond;
    st.wMilliseconds = wMs;
    AfxSetFixedTimeForTesting(&st);
  }
  ~FrozenClock() { AfxSetFixedTimeForTesting(nullptr); }
};

TEST(EngineTempFiles, NamesCarryTheCreationTimeAndTheCounter) {
  FrozenClock clock(7, 8, 9, 5, 42);
  CPelmora engine;
  EXPECT_EQ(engine.GetFiles().GetTempFilePrefix(), CString("~SVF_0708090504"
                                                           "2_"));
  g_nTempFileCounter = 0;  // as at the start of a process
  CString strFirst, strSecond, strDots;
  ASSERT_TRUE(engine.GetFiles().MakeTempFileName(strFirst, "SVF"));
  ASSERT_TRUE(engine.GetFiles().MakeTempFileName(strSecond, "SVF"));
  EXPECT_EQ(strFirst, TempFolder() + "~SVF_07080905042_T_1.SVF");
  EXPECT_EQ(strSecond, TempFolder() + "~SVF_07080905042_T_2.SVF");
  ASSERT_TRUE(engine.GetFiles().MakeTempFileName(strDots, "..svf"));
  EXPECT_EQ(strDots, TempFolder() + "~SVF_07080905042_T_3.svf");
  EXPECT_TRUE(Exists(strFirst));
  EXPECT_TRUE(Exists(strSecond));

  CString strLink, strAgain;
  ASSERT_TRUE(engine.GetFiles().MakeLinkTempFileName(strLink, 4, "pdf"));
  EXPECT_EQ(strLink, TempFolder() + "~SVF_07080905042_L_4.pdf");
  // The engine's own link file is handed out again for the same number.
  ASSERT_TRUE(engine.GetFiles().MakeLinkTempFileName(strAgain, 4, "pdf"));
  EXPECT_EQ(strAgain, strLink);
}

TEST(EngineTempFiles, FilesLiveInThePrivateFolder) {
  const CString strFolder = TempFolder();
  ASSERT_FALSE(strFolder.IsEmpty());
  struct stat st;
  std::string host = WinPathToHost(strFolder);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  ASSERT_EQ(lstat(host.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_EQ(st.st_mode & 077, 0u) << "closed to others";
}

TEST(EngineTempFiles, ExtensionsCannotLeaveTheFolder) {
  CPelmora engine;
  CString strPath = "x";
  for (LPCSTR pszExt : {"../../etc", "a/b", "a\\b", "c:x"}) {
    EXPECT_FALSE(engine.GetFiles().MakeTempFileName(strPath, pszExt)) << pszExt;
    EXPECT_TRUE(strPath.IsEmpty());
    EXPECT_FALSE(engine.GetFiles().MakeLinkTempFileName(strPath, 1, pszExt)) << pszExt;
  }
}

TEST(EngineTempFiles, TakenNamesAreSkippedAndNeverWrittenThrough) {
  FrozenClock clock(11, 12, 13, 14, 150);
  const CString strFolder = TempFolder();
  const CString strPlanted = strFolder + "~SVF_1112131415" "0_T_1.SVF";
  const CString strLinkName = strFolder + "~SVF_1112131415" "0_T_2.SVF";
  const CString strLinkL = strFolder + "~SVF_1112131415" "0_L_1.bmp";
  // A file somebody else placed under the first name, and links under the next ones that
  // point at a victim file outside the folder.
  char szVictim[] = "/tmp/engine_victim_XXXXXX";
  const int fd = mkstemp(szVictim);
  ASSERT_GE(fd, 0);
  close(fd);
  WriteHostFile(szVictim, "victim");
  WriteHostFile(WinPathToHost(strPlanted), "planted");
  ASSERT_EQ(symlink(szVictim, WinPathToHost(strLinkName).c_str()), 0);
  ASSERT_EQ(symlink(szVictim, WinPathToHost(strLinkL).c_str()), 0);

  CString strMine;
  {
    CPelmora engine;
    g_nTempFileCounter = 0;
    ASSERT_TRUE(engine.GetFiles().MakeTempFileName(strMine, "SVF"));
    EXPECT_EQ(strMine, strFolder + "~SVF_1112131415" "0_T_3.SVF");
    EXPECT_EQ(g_nTempFileCounter, 3);
    // The link-target name is taken by a link: refused, the link not followed.
    CString strL = "x";
    EXPECT_FALSE(engine.GetFiles().MakeLinkTempFileName(strL, 1, "bmp"));
    EXPECT_TRUE(strL.IsEmpty());
    EXPECT_TRUE(Exists(strMine));
  }
  // The engine deleted its own file, and nothing else of its prefix.
  EXPECT_FALSE(Exists(strMine));
  EXPECT_TRUE(Exists(strPlanted));
  EXPECT_EQ(ReadHostFile(WinPathToHost(strPlanted)), "planted");
  EXPECT_TRUE(IsLink(strLinkName));
  EXPECT_TRUE(IsLink(strLinkL));
  EXPECT_EQ(ReadHostFile(szVictim), "victim");

  DeleteFileA(strPlanted);
  unlink(WinPathToHost(strLinkName).c_str());
  unlink(WinPathToHost(strLinkL).c_str());
  unlink(szVictim);
}

TEST(EngineTempFiles, DestroyingAnEngineLeavesOtherEnginesFiles) {
  std::unique_ptr<CPelmora> pFirst;
  std::unique_ptr<CPelmora> pSecond;
  {
    FrozenClock clock(1, 2, 3, 4, 5);
    pFirst = std::make_unique<CPelmora>();
  }
  {
    FrozenClock clock(1, 2, 3, 4, 6);
    pSecond = std::make_unique<CPelmora>();
  }
  ASSERT_NE(pFirst->GetFiles().GetTempFilePrefix(), pSecond->GetFiles().GetTempFilePrefix());
  CString a1, a2, b1, b2;
  ASSERT_TRUE(pFirst->GetFiles().MakeTempFileName(a1, "SVF"));
  ASSERT_TRUE(pFirst->GetFiles().MakeLinkTempFileName(a2, 1, "doc"));
  ASSERT_TRUE(pSecond->GetFiles().MakeTempFileName(b1, "SVF"));
  ASSERT_TRUE(pSecond->GetFiles().MakeLinkTempFileName(b2, 1, "doc"));
  pFirst.reset();
  EXPECT_FALSE(Exists(a1));
  EXPECT_FALSE(Exists(a2));
  EXPECT_TRUE(Exists(b1));
  EXPECT_TRUE(Exists(b2));
  pSecond.reset();
  EXPECT_FALSE(Exists(b1));
  EXPECT_FALSE(Exists(b2));
}

TEST(EngineTempFiles, AFileWrittenByTheCallerIsKeptUntilTheEngineGoes) {
  CString strPath;
  {
    CPelmora engine;
    ASSERT_TRUE(engine.GetFiles().MakeTempFileName(strPath, "EMF"));
    // The caller writes the content into the name it was given.
    HANDLE h = CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD nWritten = 0;
    WriteFile(h, "abc", 3, &nWritten, nullptr);
    CloseHandle(h);
    EXPECT_EQ(ReadHostFile(WinPathToHost(strPath)), "abc");
  }
  EXPECT_FALSE(Exists(strPath));
}

// The files on their own, without an engine: deleting one file by its path removes only a
// name they made; what they still hold goes with them.
TEST(EngineFiles, DeletingOneFileTouchesOnlyANameTheyMade) {
  CString strForeign;
  strForeign.Format("%sengine_files_foreign_%d.EMF", (LPCSTR)TempFolder(), (int)getpid());
  WriteHostFile(WinPathToHost(strForeign), "foreign");
  CString strMine, strKept;
  {
    CPelmoraFiles files;
    ASSERT_TRUE(files.MakeTempFileName(strMine, "EMF"));
    ASSERT_TRUE(files.MakeTempFileName(strKept, "EMF"));
    files.DeleteTempFile(strForeign);
    EXPECT_EQ(ReadHostFile(WinPathToHost(strForeign)), "foreign") << "a name the files did not make";
    files.DeleteTempFile(strMine);
    EXPECT_FALSE(Exists(strMine));
    ASSERT_EQ(files.GetTempFiles().GetSize(), 1);
    EXPECT_EQ(files.GetTempFiles()[0], strKept);
    EXPECT_TRUE(Exists(strKept));
  }
  EXPECT_FALSE(Exists(strKept));
  EXPECT_TRUE(Exists(strForeign));
  DeleteFileA(strForeign);
}

}  // namespace

}  // namespace pelmorafiles_test
