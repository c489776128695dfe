// Inputs the tests make (saved documents, copied exchange blocks) kept as seeds of a fuzz
// harness: written under the test output folder, in a folder per harness, so that a fuzzing
// run starts from real files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// Writes the bytes to <test output>/<corpus>/<name>, replacing an older file of that name. The
// folder of harness fuzz_<what> is "fuzz_<what>_seeds": scripts/fuzz seeds its corpus from there.
void KeepFuzzSeed(const std::string& corpus, const std::string& name, const void* data, size_t size);

template <class Bytes>
void KeepFuzzSeed(const std::string& corpus, const std::string& name, const Bytes& bytes) {
  KeepFuzzSeed(corpus, name, bytes.data(), bytes.size() * sizeof(bytes[0]));
}

}  // namespace testsupport
