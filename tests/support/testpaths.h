// The folders the tests read their data from (tests/data of the source tree) and write what
// they draw into (test-output of the build). Every source of the test code is compiled with
// this header first. The folders themselves are compiled into testpaths.cpp alone: no other
// test source names a folder of its tree, so that its object is the same in every clone of the
// tree and the compiler cache finds it whatever folder the clone is in.
#pragma once

namespace testsupport {

const char* TestDataDir();
const char* TestOutputDir();

}  // namespace testsupport

#define TAVERIX_TEST_DATA (::testsupport::TestDataDir())
#define TAVERIX_TEST_OUTPUT (::testsupport::TestOutputDir())
