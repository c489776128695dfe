// Planted skips, disabled: only tests/scripts/no-skips-test runs them, to show that a run which
// allows no skips fails a skipped test and lets a desktop test skipped in a headless process pass.
#include <gtest/gtest.h>

#include "tests/support/skips.h"

namespace plantedskip_test {

TEST(DISABLED_PlantedSkip, ForAMissingTool) { GTEST_SKIP() << "planted: the tool is not installed"; }

TEST(DISABLED_PlantedSkip, ForADesktopTestRunElsewhere) { GTEST_SKIP() << testsupport::kDesktopTestElsewhere; }

}  // namespace plantedskip_test
