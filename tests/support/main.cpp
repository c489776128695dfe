// The main of every test program: Google Test with the state guard around each test suite and
// each test. The snapshot of a test is taken after its suite's set-up and put back after the
// test's fixture is gone; the suite's after its tear-down.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/stateguard.h"

namespace {

class StateGuardListener : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite&) override { testsupport::StateGuard::Save(); }
  void OnTestStart(const ::testing::TestInfo&) override { testsupport::StateGuard::Save(); }
  void OnTestEnd(const ::testing::TestInfo&) override { testsupport::StateGuard::Restore(); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { testsupport::StateGuard::Restore(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateGuardListener);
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
