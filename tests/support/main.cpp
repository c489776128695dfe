// The main of every test program: Google Test with the state guard around each test suite and
// each test. The snapshot of a test is taken after its suite's set-up and put back after the
// test's fixture is gone; the suite's after its tear-down.
#include <gtest/gtest.h>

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
  return RUN_ALL_TESTS();
}
