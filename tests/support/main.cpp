// The main of every test program: Google Test with the state guard around each test suite and
// each test. The snapshot of a test is taken after its suite's set-up and put back after the
// test's fixture is gone; the suite's after its tear-down.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/skips.h"
#include "tests/support/stateguard.h"

namespace {

class StateGuardListener : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite&) override { testsupport::StateGuard::Save(); }
  void OnTestStart(const ::testing::TestInfo&) override { testsupport::StateGuard::Save(); }
  void OnTestEnd(const ::testing::TestInfo&) override { testsupport::StateGuard::Restore(); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { testsupport::StateGuard::Restore(); }
};

// In a run that allows no skips, a skipped test fails, saying why it was skipped: a tool or a
// device it wanted was missing, and what it checks went unchecked. A desktop test skipped in a
// headless process is the exception: its own process runs it (and fails on a skip there).
class NoSkipsListener : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ::testing::TestResult& result = *info.result();
    if (!result.Skipped()) return;
    std::string why;
    for (int i = 0; i < result.total_part_count(); ++i) {
      const ::testing::TestPartResult& part = result.GetTestPartResult(i);
      if (part.skipped()) why += part.message();
    }
    if (why.find(testsupport::kDesktopTestElsewhere) != std::string::npos) return;
    ADD_FAILURE() << "skipped in a run that allows no skips (TAVERIX_NO_SKIPS=1 or CI=true): " << why;
  }
};

}  // namespace

bool testsupport::NoSkipsAllowed() {
  const char* pszNoSkips = getenv("TAVERIX_NO_SKIPS");
  const char* pszCi = getenv("CI");
  return (pszNoSkips != nullptr && std::string(pszNoSkips) == "1") || (pszCi != nullptr && std::string(pszCi) == "true");
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateGuardListener);
  if (testsupport::NoSkipsAllowed()) ::testing::UnitTest::GetInstance()->listeners().Append(new NoSkipsListener);
  // Each test program keeps its registry store and settings in a folder of its own, so that
  // programs run side by side never read what another one stored, and prints what it prints
  // there instead of into the user's documents folder.
  const char* pszOuter = getenv("XDG_CONFIG_HOME");
  std::string folder = std::string(pszOuter != nullptr && *pszOuter != 0 ? pszOuter : "/tmp") + "/test-config-XXXXXX";
  if (mkdtemp(folder.data()) != nullptr) {
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const std::string documents = folder + "/documents";
    std::error_code ec;
    std::filesystem::create_directories(documents, ec);
    if (getenv("XDG_DOCUMENTS_DIR") == nullptr) setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  }
  // Temporary files of the tests (the test framework's temporary folder) go into a folder of
  // the process's own as well: the shards of one program, and programs run side by side, use
  // the same file names.
  std::string temp = "/tmp/test-temp-XXXXXX";
  const bool bOwnTemp = mkdtemp(temp.data()) != nullptr;
  if (bOwnTemp) setenv("TEST_TMPDIR", (temp + "/").c_str(), 1);
  const int nResult = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (bOwnTemp) std::filesystem::remove_all(temp, ec);
  return nResult;
}
