// The stroke-order file's generator, run by the build: writes "stroke.dat" for the Kai face
// the programs draw with (see objects/formula/strokeordering.h).
// Usage: taverix_strokeorder OUTPUT-FILE
#include <cstdio>
#include <string>
#include <vector>

#include "objects/formula/strokeordering.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FILE\n", argv[0]);
    return 2;
  }
  const std::vector<BYTE> bytes = BuildStrokeOrderFile();
  // Written beside the target and renamed over it, so that a broken run leaves no half file.
  const std::string strTemp = std::string(argv[1]) + ".tmp";
  std::FILE* f = std::fopen(strTemp.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], strTemp.c_str());
    std::remove(strTemp.c_str());
    return 1;
  }
  if (std::rename(strTemp.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    std::remove(strTemp.c_str());
    return 1;
  }
  return 0;
}
