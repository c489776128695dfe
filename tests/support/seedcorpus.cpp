/*
 * Writes one seed file after making the output folder and then the corpus folder inside it; a
 * folder that already exists is left as it is.
 */
#include "tests/support/seedcorpus.h"

#include <sys/stat.h>

#include <fstream>

namespace testsupport {

void KeepFuzzSeed(const std::string& corpus, const std::string& name, const void* data, size_t size) {
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/" + corpus;
  mkdir(TAVERIX_TEST_OUTPUT, 0755);
  mkdir(dir.c_str(), 0755);
  std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), (std::streamsize)size);
}

}  // namespace testsupport
