// The physics pictures' generator, run by the build: draws every picture of the physics
// package (tools/physicspictures/pictures.h) into OUTPUT-FOLDER, metafiles through a
// metafile DC and JPEG files rendered at 96 dpi, for the package writer to collect.
// Usage: taverix_physicspictures OUTPUT-FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "tools/physicspictures/render.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  for (const PhysicsPicture& pic : PhysicsPictures()) {
    const std::string name(pic.pszFile);
    std::vector<BYTE> bytes;
    if (!RenderPhysicsPicture(pic, bytes)) {
      std::fprintf(stderr, "%s: cannot draw %s\n", argv[0], pic.pszFile);
      return 1;
    }
    const std::string path = std::string(argv[1]) + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
