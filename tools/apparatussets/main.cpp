// The apparatus sets' generator, run by the build: builds every set of the chemistry package
// (tools/apparatussets/apparatussets.h) and writes its object-group file into OUTPUT-FOLDER,
// for the package writer to collect.
// Usage: taverix_apparatussets OUTPUT-FOLDER
#include <cstdio>
#include <string>

#include "tools/apparatussets/apparatussets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  for (const ApparatusSet& set : ApparatusSets()) {
    const std::string path = std::string(argv[1]) + "/" + set.pszFile;
    if (!WriteApparatusSet(set, path.c_str())) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
