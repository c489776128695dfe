/*
 * Answers the two test folders from macros set at build time.
 */
#include "tests/support/testpaths.h"

namespace testsupport {

const char* TestDataDir() { return TAVERIX_TEST_DATA_DIR; }
const char* TestOutputDir() { return TAVERIX_TEST_OUTPUT_DIR; }

}  // namespace testsupport
