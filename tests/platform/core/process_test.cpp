/*
 * Checks how command lines are split and joined, how programs and documents are started, and how
 * threads and locks behave. The launch tests start real shell scripts in a temporary folder; each
 * script writes down the arguments it received, and the test waits for that record and compares
 * it. Text is GBK inside the program and UTF-8 where it meets the system. The thread tests use
 * real threads, and either wait on a handle or poll with a time limit.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/process.h"
#include "platform/core/thread.h"
#include "platform/core/winfile.h"

namespace process_test {

namespace {

// Plain strings compare with the expected lists and print readably when a check fails.
std::vector<std::string> Strings(const std::vector<CString>& v) {
  std::vector<std::string> r;
  for (const auto& s : v) r.push_back(s.str());
  return r;
}

// ---- Splitting and joining ---------------------------------------------------------------
TEST(CommandLineTest, ArgumentsSplitAsTheRunTimeSplitsThem) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"p a b", {"a", "b"}},
      {"p  \t a \t ", {"a"}},
      {"p \"a b\" c", {"a b", "c"}},
      {"p a\\\\b", {"a\\\\b"}},          // backslashes not before a quote are literal
      {"p a\\\\\"b c\"", {"a\\b c"}},    // 2 backslashes + quote: one backslash, quote toggles
      {"p a\\\"b", {"a\"b"}},            // 1 backslash + quote: a literal quote
      {"p a\\\\\\\"b", {"a\\\"b"}},      // 3 backslashes + quote: one backslash, literal quote
      {"p \"dir\\\\\" x", {"dir\\", "x"}},
      {"p \"a\"\"b\"", {"a\"b"}},        // two quotes inside quotes: one literal quote
      {"p \"open to the end", {"open to the end"}},
      {"p \"\" x", {"", "x"}},
      {"p a\"b c\"d", {"ab cd"}},
      // 0x5C as the trail byte of a double-byte character is no backslash.
      {"p \"\x81\x5C\" x", {"\x81\x5C", "x"}},
      {"p \x81\x5C\"a b\"", {"\x81\x5C" "a b"}},
      {"p \"C:\\表格\\中文 档.svf\"", {"C:\\表格\\中文 档.svf"}},
  };
  for (const auto& c : cases) {
    // TRUE says that the line begins with a program name, here always p, which is checked and
    // removed before comparing.
    auto args = Strings(AfxSplitCommandLine(c.line, TRUE));
    ASSERT_FALSE(args.empty()) << c.line;
    EXPECT_EQ(args[0], "p") << c.line;
    args.erase(args.begin());
    EXPECT_EQ(args, c.args) << c.line;
    // Without a program name the same rules apply to every argument.
    std::vector<std::string> all = Strings(AfxSplitCommandLine(c.line + 2, FALSE));
    // Skipping two characters drops the p and one blank; blanks left in front, as in the second
    // row, must not produce an empty argument.
    EXPECT_EQ(all, c.args) << c.line;
  }
}

TEST(CommandLineTest, TheProgramNameKnowsNoEscapes) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"\"C:\\Program Files\\X\\Stagorix.exe\" \"C:\\Temp\\~SVF_09140507042_T_1.SVF\"",
       {"C:\\Program Files\\X\\Stagorix.exe", "C:\\Temp\\~SVF_09140507042_T_1.SVF"}},
      {"C:\\dir\\p.exe arg", {"C:\\dir\\p.exe", "arg"}},
      {"\"C:\\a\\\"b", {"C:\\a\\", "b"}},
      {"  prog", {"prog"}},
      {"", {}},
  };
  // In the program name a backslash never escapes a quote: "C:\a\"b ends the name at the second
  // quote, and b starts the next argument even without a blank. An empty line gives no arguments
  // at all, not one empty one.
  for (const auto& c : cases) EXPECT_EQ(Strings(AfxSplitCommandLine(c.line, TRUE)), c.args) << c.line;
}

TEST(CommandLineTest, JoiningQuotesOnlyWhatNeedsItAndSplitsBack) {
  struct Case {
    std::vector<const char*> args;
    const char* line;
  } cases[] = {
      {{"/usr/bin/stagorix", "/tmp/中文 a.svf"}, "/usr/bin/stagorix \"/tmp/中文 a.svf\""},
      {{"x", "plain", "C:\\dir\\"}, "x plain C:\\dir\\"},
      {{"x", ""}, "x \"\""},
      {{"x", "a b\\"}, "x \"a b\\\\\""},
      {{"x", "say \"hi\""}, "x \"say \\\"hi\\\"\""},
      {{"x", "a\\\"b"}, "x \"a\\\\\\\"b\""},
      {{"x", "\x81\x5C b"}, "x \"\x81\x5C b\""},
  };
  for (const auto& c : cases) {
    CString line = AfxJoinCommandLine((int)c.args.size(), c.args.data());
    EXPECT_EQ(line.str(), c.line);
    std::vector<std::string> want(c.args.begin(), c.args.end());
    EXPECT_EQ(Strings(AfxSplitCommandLine(line, TRUE)), want) << c.line;
  }
}

TEST(CommandLineTest, TheProcessCommandLineIsTheJoinOfItsArgumentsInGbk) {
  // The document's path is UTF-8, as the system passes it, while the expected text below is GBK.
  const char* argv[] = {"/opt/taverix/stagorix", (const char*)u8"/tmp/中文 a.svf"};
  AfxInitCommandLine(2, argv);
  EXPECT_STREQ(GetCommandLineA(), "/opt/taverix/stagorix \"/tmp/中文 a.svf\"");
  // The player takes this, drops one leading and one trailing quote, and has its path.
  EXPECT_STREQ(AfxGetCommandLineArguments(), "\"/tmp/中文 a.svf\"");
  // Only the first entry counts now, and having no arguments gives an empty string.
  AfxInitCommandLine(1, argv);
  EXPECT_STREQ(AfxGetCommandLineArguments(), "");
}

// ---- Starting programs -------------------------------------------------------------------
class LaunchTest : public ::testing::Test {
 protected:
  // Every test gets its own new folder, so no record of an earlier test can be taken for its own.
  void SetUp() override {
    char tmpl[] = "/tmp/taverix-launch-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // Each recorder writes its arguments one per line, then renames the file into place so
    // that a reader never sees half of it.
    Script("stagorix", "cd \"$(dirname \"$0\")\"; printf '%s\\n' \"$@\" > rec.tmp; mv rec.tmp player.txt");
    // Stands in for the desktop's opener and records what it is asked to open.
    Script("opener", "cd \"$(dirname \"$0\")\"; printf '%s\\n' \"$@\" > rec.tmp; mv rec.tmp opened.txt");
    mkdir((dir_ + "/sub").c_str(), 0700);
    // Writes its working folder before its arguments, so that a test can check both.
    Script("tool", "printf '%s\\n' \"$PWD\" \"$@\" > \"$(dirname \"$0\")/rec.tmp\"; "
                   "mv \"$(dirname \"$0\")/rec.tmp\" \"$(dirname \"$0\")/tool.txt\"");
    // Exists but is not executable, so it can be opened as a document and not started as a
    // program.
    std::ofstream(dir_ + "/doc.svf") << "document";
    // Makes the scripts in this folder the programs found beside the running one.
    AfxSetProgramFolderOverride(dir_.c_str());
    AfxSetDocumentOpenerForTesting((dir_ + "/opener").c_str());
  }
  // Runs after each test of this fixture, so an unreaped child fails the test that left it, even
  // if the test body never looks.
  void TearDown() override {
    WaitForNoZombies();
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)system(cmd.c_str());
  }
  // The temporary stream is closed at the end of its statement, so the script is complete before
  // it becomes executable.
  void Script(const char* name, const std::string& body) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }
  // The recorded lines once the file appears (empty after 10 s).
  std::vector<std::string> WaitForRecord(const char* name) {
    std::string path = dir_ + "/" + name;
    for (int i = 0; i < 1000; ++i) {
      std::ifstream in(path);
      if (in) {
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
      }
      usleep(10000);
    }
    // An empty result lets the caller's size check fail instead of waiting for ever.
    return {};
  }
  // Counts this process's own children in state Z by reading each stat file under /proc. Entries
  // without a readable stat line are skipped.
  static int ZombieChildren() {
    int n = 0;
    DIR* d = opendir("/proc");
    while (dirent* e = d ? readdir(d) : nullptr) {
      std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
      std::string stat;
      if (!in || !std::getline(in, stat)) continue;
      // The command name stands in brackets and may itself hold blanks or brackets, so the fields
      // are read after the last one: in "12 (a) b) Z 7" the state is Z and the parent 7. The entry
      // "." leads to /proc/stat, whose first line has no bracket, and is skipped below.
      size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      int ppid = 0;
      if (sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() && state == 'Z') ++n;
    }
    if (d) closedir(d);
    return n;
  }
  // A started program that ends is reaped at once, but one still running at the test's end may
  // end at any moment and stand as a zombie for the instant before its reaper takes it: what
  // fails is a zombie that stays (a look after the first clear one could catch that instant).
  static void WaitForNoZombies() {
    // 500 looks 10 ms apart, about five seconds.
    for (int i = 0; i < 500; ++i) {
      if (ZombieChildren() == 0) return;
      usleep(10000);
    }
    ADD_FAILURE() << "a started program was not reaped";
  }

  std::string dir_;
};

TEST_F(LaunchTest, StagorixExeStartsThePlayerBesideTheProgramWithoutAShell) {
  // The editor's command line: the player in quotes, a blank, the document in quotes. The
  // document name holds characters a shell would act on; they must arrive unchanged.
  const std::string doc = "/tmp/中文 a;$(touch pwned)`x`.svf";
  // The named folder need not exist: the program is found by its file name, whatever its case, in
  // the folder set by SetUp.
  std::string line = "\"C:\\Program Files\\Sorvanta\\STAGORIX.exe\" \"" + doc + "\"";
  // WinExec reports success with a value above 31; smaller values are error codes.
  EXPECT_GT(WinExec(line.c_str(), 5), 31u);
  auto lines = WaitForRecord("player.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], GbkToUtf8(doc));  // arguments reach the program in UTF-8
  EXPECT_NE(access((dir_ + "/pwned").c_str(), F_OK), 0);
  WaitForNoZombies();
}

TEST_F(LaunchTest, WinExecReportsWhatCannotBeStarted) {
  EXPECT_EQ(WinExec("", 5), (UINT)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(WinExec("/nonexistent/folder/prog arg", 5), (UINT)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(WinExec("taverix-no-such-program-anywhere", 5), (UINT)ERROR_FILE_NOT_FOUND);
  std::string notProgram = dir_ + "/doc.svf";
  // The file is there but cannot be executed, which is reported differently from a missing one.
  EXPECT_EQ(WinExec(notProgram.c_str(), 5), (UINT)ERROR_ACCESS_DENIED);
}

TEST_F(LaunchTest, ShellExecuteOpensDocumentsAndUrlsAndStartsPrograms) {
  EXPECT_GT((INT_PTR)ShellExecuteA(nullptr, nullptr, "https://example.com/a?b=1&c=2", nullptr, nullptr, 1), 32);
  auto opened = WaitForRecord("opened.txt");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.com/a?b=1&c=2");
  // Without this the next wait would find the old record at once and read the URL again.
  unlink((dir_ + "/opened.txt").c_str());

  // The relative name is resolved against the folder argument, and the opener receives the full
  // path.
  EXPECT_GT((INT_PTR)ShellExecuteA(nullptr, "open", "doc.svf", nullptr, dir_.c_str(), 1), 32);
  opened = WaitForRecord("opened.txt");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], dir_ + "/doc.svf");

  std::string tool = dir_ + "/tool";
  std::string sub = dir_ + "/sub";
  // An executable file is started itself, not handed to the opener. Its parameters are split by
  // the quoting rules, so "a b" c arrives as two arguments, and sub becomes its working folder.
  EXPECT_GT((INT_PTR)ShellExecuteA(nullptr, nullptr, tool.c_str(), "\"a b\" c", sub.c_str(), 1), 32);
  auto ran = WaitForRecord("tool.txt");
  EXPECT_EQ(ran, (std::vector<std::string>{sub, "a b", "c"}));
}

TEST_F(LaunchTest, ShellExecuteFailuresAreThirtyTwoOrLess) {
  std::string doc = dir_ + "/doc.svf";
  std::string missing = dir_ + "/missing.svf";
  std::string noFolder = dir_ + "/no/such/file.svf";
  struct Case {
    const char* verb;
    const char* file;
    INT_PTR want;
  } cases[] = {
      {"print", doc.c_str(), SE_ERR_NOASSOC},
      {nullptr, missing.c_str(), SE_ERR_FNF},
      {nullptr, noFolder.c_str(), SE_ERR_PNF},
      {nullptr, "", SE_ERR_FNF},
  };
  // A missing file and a missing folder have different codes, and an unsupported verb fails
  // although the document exists.
  for (const auto& c : cases)
    EXPECT_EQ((INT_PTR)ShellExecuteA(nullptr, c.verb, c.file, nullptr, nullptr, 1), c.want) << c.file;
  // The document exists, so only the opener can be the cause of the failure; SetUp sets a working
  // one again for the next test.
  AfxSetDocumentOpenerForTesting("/nonexistent/opener");
  EXPECT_EQ((INT_PTR)ShellExecuteA(nullptr, nullptr, doc.c_str(), nullptr, nullptr, 1), SE_ERR_NOASSOC);
}

// ---- Threads -----------------------------------------------------------------------------
DWORD WINAPI ReturnSeven(LPVOID p) {
  *(DWORD*)p = GetCurrentThreadId();
  // Its own id is stored first, so that the creator can compare it with the id CreateThread gave
  // out.
  return 7;
}

TEST(ThreadTest, AThreadCanBeWaitedForAndGivesItsExitCode) {
  DWORD seen = 0, id = 0;
  HANDLE h = CreateThread(nullptr, 0, ReturnSeven, &seen, 0, &id);
  ASSERT_NE(h, nullptr);
  // The wait also makes seen readable without a lock, because the thread that wrote it has ended.
  EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(h, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(seen, id);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_TRUE(CloseHandle(h));  // the common close serves thread handles too
  // Once closed, the handle is refused by both close functions and by the wait.
  EXPECT_FALSE(AfxCloseThreadHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

TEST(ThreadTest, ASuspendedThreadRunsOnlyAfterResume) {
  std::atomic<int> ran{0};
  HANDLE h = CreateThread(
      nullptr, 0, [](LPVOID p) -> DWORD { return (DWORD)++*(std::atomic<int>*)p; }, &ran, CREATE_SUSPENDED,
      nullptr);
  ASSERT_NE(h, nullptr);
  // The time-out shows that the thread has not run; until it ends its exit code reads
  // STILL_ACTIVE.
  EXPECT_EQ(WaitForSingleObject(h, 50), WAIT_TIMEOUT);
  EXPECT_EQ(ran.load(), 0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(h, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  // The result is the suspend count before the call, so 1 means that the thread now runs.
  EXPECT_EQ(ResumeThread(h), 1u);
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(ran.load(), 1);
  AfxCloseThreadHandle(h);
}

TEST(ThreadTest, RuntimeThreadHandlesCloseThemselvesWhenTheThreadEnds) {
  // Static, because a lambda without captures can use it, and reset below in case the test is
  // repeated. The thread waits for it, which keeps the handle valid during the priority checks.
  static std::atomic<bool> go{false};
  go = false;
  uintptr_t h = _beginthread([](void*) {
    while (!go) Sleep(1);
  }, 0, nullptr);
  // _beginthread reports failure as -1, not as null.
  ASSERT_NE(h, (uintptr_t)-1);
  // What the menu-sound start does with it while the thread runs.
  EXPECT_TRUE(SetThreadPriority((HANDLE)h, THREAD_PRIORITY_BELOW_NORMAL));
  EXPECT_EQ(GetThreadPriority((HANDLE)h), THREAD_PRIORITY_BELOW_NORMAL);
  go = true;
  // Polled for up to about five seconds, since the handle closes itself and must not be closed
  // here.
  for (int i = 0; i < 500 && AfxIsThreadHandle((HANDLE)h); ++i) Sleep(10);
  EXPECT_FALSE(AfxIsThreadHandle((HANDLE)h));
}

TEST(ThreadTest, WorkerThreadObjectsDeleteThemselvesUnlessAskedNotTo) {
  static std::atomic<int> count{0};
  count = 0;
  auto proc = [](LPVOID) -> UINT {
    ++count;
    return 3;
  };
  // Started suspended so that m_bAutoDelete is cleared before the thread can end; otherwise the
  // object might be gone before the line that clears it.
  CWinThread* kept = AfxBeginThread(proc, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(kept, nullptr);
  kept->m_bAutoDelete = FALSE;
  kept->ResumeThread();
  EXPECT_EQ(WaitForSingleObject(kept->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(*kept, &code));
  EXPECT_EQ(code, 3u);
  // With automatic deletion off, the object and its handle outlive the thread, and the test must
  // delete it.
  delete kept;

  // Left to itself the object goes away when the thread ends (the leak checker would
  // report it otherwise).
  ASSERT_NE(AfxBeginThread(proc, nullptr), nullptr);
  // The kept thread counted 1, so 2 means that this one ran too.
  for (int i = 0; i < 500 && count < 2; ++i) Sleep(10);
  EXPECT_EQ(count.load(), 2);
  // The count rises before the thread has finished; this leaves it time to delete its object.
  Sleep(20);
}

TEST(ThreadTest, CriticalSectionsAreRecursiveAndExclusive) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);  // the same thread may enter again
  struct Probe {
    CRITICAL_SECTION* cs;
    BOOL got;
  } probe{&cs, TRUE};
  // Runs in a second thread, because the owner's own attempt would succeed. got starts as TRUE, so
  // a FALSE shows that the thread really tried and was refused.
  auto tryEnter = [](LPVOID p) -> DWORD {
    auto* pr = (Probe*)p;
    pr->got = TryEnterCriticalSection(pr->cs);
    if (pr->got) LeaveCriticalSection(pr->cs);
    return 0;
  };
  HANDLE h = CreateThread(nullptr, 0, tryEnter, &probe, 0, nullptr);
  WaitForSingleObject(h, INFINITE);
  AfxCloseThreadHandle(h);
  EXPECT_FALSE(probe.got);
  LeaveCriticalSection(&cs);
  h = CreateThread(nullptr, 0, tryEnter, &probe, 0, nullptr);  // still held once
  WaitForSingleObject(h, INFINITE);
  AfxCloseThreadHandle(h);
  EXPECT_FALSE(probe.got);
  // Two entries need two leaves; only now can another thread get in.
  LeaveCriticalSection(&cs);
  h = CreateThread(nullptr, 0, tryEnter, &probe, 0, nullptr);
  WaitForSingleObject(h, INFINITE);
  AfxCloseThreadHandle(h);
  EXPECT_TRUE(probe.got);
  DeleteCriticalSection(&cs);
}

TEST(ThreadTest, CountersStayExactUnderContention) {
  struct Shared {
    CCriticalSection lock;
    long plain = 0;
    LONG volatile atomic = 0;
  } shared;
  // Four threads add 20000 each, so both counters must reach 80000: plain is protected by the
  // lock, atomic by the interlocked call. A lost update would leave a smaller total.
  auto work = [](LPVOID p) -> DWORD {
    auto* s = (Shared*)p;
    for (int i = 0; i < 20000; ++i) {
      s->lock.Lock();
      ++s->plain;
      s->lock.Unlock();
      InterlockedIncrement(&s->atomic);
    }
    return 0;
  };
  HANDLE hs[4];
  for (auto& h : hs) h = CreateThread(nullptr, 0, work, &shared, 0, nullptr);
  for (auto h : hs) {
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    AfxCloseThreadHandle(h);
  }
  EXPECT_EQ(shared.plain, 80000);
  EXPECT_EQ(shared.atomic, 80000);
}

TEST(ThreadTest, InterlockedOperationsReturnTheDocumentedValues) {
  // Increment and decrement return the new value, the exchange calls the old one. v goes 5, 6, 5,
  // -2, 9, 12.
  LONG v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchange(&v, -2), 5);  // the old value
  EXPECT_EQ(v, -2);
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, 0), -2);  // no match: unchanged
  EXPECT_EQ(v, -2);
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, -2), -2);  // match: swapped
  EXPECT_EQ(v, 9);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 3), 9);
  EXPECT_EQ(v, 12);
}

TEST(ThreadTest, TheTickCountAdvancesWithSleep) {
  DWORD t0 = GetTickCount();
  Sleep(30);
  // For example, from 0xFFFFFFF0 to 0x0000000E the difference is 30.
  DWORD elapsed = GetTickCount() - t0;  // unsigned difference, correct across a wrap
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 5000u);
  EXPECT_LT(GetTickCount64(), 24ull * 3600 * 1000);  // counted from the program's start
}

}  // namespace

}  // namespace process_test
