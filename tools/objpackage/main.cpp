// The object-package writer, run by hand or by the build: makes a package file ("physics.dat",
// "chemistry.dat") from a manifest of entry names and files (tools/objpackage/packagewriter.h).
// Usage: taverix_objpackage MANIFEST OUTPUT-FILE [SOURCE-FOLDER]
// (the files the manifest names are looked for in SOURCE-FOLDER, else beside the manifest)
#include <cstdio>
#include <string>
#include <vector>

#include "tools/objpackage/packagewriter.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s MANIFEST OUTPUT-FILE [SOURCE-FOLDER]\n", argv[0]);
    return 2;
  }
  std::vector<PackageWriterEntry> entries;
  std::vector<BYTE> bytes;
  std::string strError;
  if (!ReadPackageManifest(argv[1], entries, strError, argc == 4 ? argv[3] : "") ||
      !BuildObjectPackage(entries, bytes, strError)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], strError.c_str());
    return 1;
  }
  // Written beside the target and renamed over it, so that a broken run leaves no half file.
  const std::string strTemp = std::string(argv[2]) + ".tmp";
  std::FILE* f = std::fopen(strTemp.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], strTemp.c_str());
    std::remove(strTemp.c_str());
    return 1;
  }
  if (std::rename(strTemp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    std::remove(strTemp.c_str());
    return 1;
  }
  return 0;
}
