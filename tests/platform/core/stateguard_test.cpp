// The state guard of the test programs: what it registers is put back level by level, the
// latest registration first, and the platform core's pieces (the environment, the string table,
// the resource tables) come back as they were.
#include "tests/support/stateguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/resource.h"
#include "platform/core/strings_table.h"

namespace stateguard_test {

namespace {

// The tests expect these starting values, so a value left changed by one test would fail another.
int g_first = 1;
int g_second = 10;
std::vector<std::string> g_order;

// Built at file scope, so the two variables and the clean-up step are registered before a test
// calls Save.
testsupport::StateRegistration g_registration([] {
  testsupport::StateGuard::Track("state guard test: first", g_first);
  testsupport::StateGuard::Track("state guard test: second", g_second);
  testsupport::StateGuard::AfterEachTest("state guard test: order", [] { g_order.push_back("cleanup"); });
});

// The outer level sees 1 and 10, the inner one 2 and 10. Going back through the inner level must
// therefore give 2, and only the outer one gives 1 again.
TEST(StateGuard, LevelsNestAndEachPutsBackWhatItSaw) {
  testsupport::StateGuard::Save();
  g_first = 2;
  testsupport::StateGuard::Save();
  g_first = 3;
  g_second = 30;
  // Rewind puts the values back but leaves the inner level open, which is why a change made after
  // it is still undone by the Restore that follows.
  testsupport::StateGuard::Rewind();
  EXPECT_EQ(g_first, 2);
  EXPECT_EQ(g_second, 10);
  g_second = 31;
  testsupport::StateGuard::Restore();
  EXPECT_EQ(g_first, 2);
  EXPECT_EQ(g_second, 10);
  testsupport::StateGuard::Restore();
  EXPECT_EQ(g_first, 1);
}

TEST(StateGuard, PiecesRegisteredLaterArePutBackFirst) {
  const std::vector<std::string> names = testsupport::StateGuard::Names();
  // Gives the position of a name in registration order, or the list size if it is absent; the two
  // ASSERT_LT lines rule out the latter before positions are compared.
  auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  ASSERT_LT(at("environment"), std::ssize(names));
  ASSERT_LT(at("state guard test: first"), std::ssize(names));
  EXPECT_LT(at("environment"), at("state guard test: first")) << "the support library registers before the test";
  // The static keeps the registration to one even if the test is repeated in the same process; a
  // second one would add another "late" to the order.
  static const bool registered = [] {
    testsupport::StateGuard::AfterEachTest("state guard test: late", [] { g_order.push_back("late"); });
    return true;
  }();
  ASSERT_TRUE(registered);
  // Earlier restores may already have added entries, so the list starts empty for this one.
  g_order.clear();
  testsupport::StateGuard::Save();
  testsupport::StateGuard::Restore();
  EXPECT_EQ(g_order, (std::vector<std::string>{"late", "cleanup"}));
}

TEST(StateGuard, EnvironmentStringTableAndResourceTablesComeBack) {
  static const StringTableEntry kStrings[] = {{1, "one"}};
  static const ResourceEntry kTable[] = {{4, nullptr, 7, nullptr, "x", 1}};
  const char* home = getenv("HOME");
  // Copied into a string because setenv below may invalidate the pointer that getenv returned.
  const std::string savedHome = home ? home : "";
  const bool hadZone = getenv("TZ") != nullptr;
  // With no buffer the call just counts. The count is compared with itself later, so tables
  // registered elsewhere do not matter.
  size_t nTables = AfxGetRegisteredResources(nullptr, nullptr, 0);

  testsupport::StateGuard::Save();
  setenv("HOME", "/nowhere", 1);
  setenv("TZ", "Asia/Shanghai", 1);
  setenv("TAVERIX_STATE_GUARD_TEST", "1", 1);
  AfxSetStringTable(kStrings, 1);
  AfxRegisterResources(kTable, 1);
  EXPECT_STREQ(AfxLookupString(1), "one");
  testsupport::StateGuard::Restore();

  // An unset HOME and an empty one count as equal here, and TZ is compared only for being set or
  // not.
  EXPECT_EQ(getenv("HOME") ? std::string(getenv("HOME")) : std::string(), savedHome);
  EXPECT_EQ(getenv("TZ") != nullptr, hadZone);
  EXPECT_EQ(getenv("TAVERIX_STATE_GUARD_TEST"), nullptr);
  EXPECT_EQ(AfxLookupString(1), nullptr);
  EXPECT_EQ(AfxGetRegisteredResources(nullptr, nullptr, 0), nTables);
}

}  // namespace

}  // namespace stateguard_test
