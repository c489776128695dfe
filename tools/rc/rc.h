// The resource compiler: reads a resource script (UTF-8 source) and produces the program's
// resources in their standard binary layouts, ready to be written out as a C++ source that
// registers them at start.
//
// Text encodings of the produced data:
//  - string tables (RT_STRING blocks and the LoadString table): GBK byte strings; each block
//    entry is a 16-bit byte count followed by that many GBK bytes (no terminator);
//  - menus, dialogs: UTF-16 text, as the standard templates lay it out;
//  - dialog initialisation data (combo and list items): GBK with a terminating NUL;
//  - RCDATA and custom inline data: strings as GBK bytes without terminator.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// A resource type or name: a 16-bit id, or a name (stored upper-case, as lookups ignore case).
struct ResId {
  bool isName = false;
  uint16_t id = 0;
  std::string name;
  static ResId Id(uint16_t v) { ResId r; r.id = v; return r; }
  static ResId Name(std::string n);
  bool operator==(const ResId& o) const { return isName == o.isName && id == o.id && name == o.name; }
};

struct Resource {
  ResId type;
  ResId name;
  std::vector<uint8_t> data;
};

struct StringItem {
  uint32_t id;
  std::string gbk;
};

struct Output {
  std::vector<Resource> resources;   // in script order (cursor/icon images before their groups)
  std::vector<StringItem> strings;   // sorted by id
  std::vector<std::string> files;    // every file read (script, includes, images)
  const Resource* Find(const ResId& type, const ResId& name) const;
};

// A fault in the script: the message reads "file(line): text".
struct Error : std::runtime_error {
  std::string file;
  int line;
  Error(const std::string& f, int l, const std::string& msg)
      : std::runtime_error(f + "(" + std::to_string(l) + "): " + msg), file(f), line(l) {}
};

// Compiles a script file; images and includes are found relative to the script's folder.
// Files the script names (images, cursors, icons) are looked for first in `imageDirs`, in
// order (the build writes generated pictures there), then beside the script.
Output CompileFile(const std::string& path, const std::vector<std::string>& imageDirs = {});
// Compiles script text; fileName is used in messages, baseDir to find included files.
Output CompileText(const std::string& text, const std::string& fileName, const std::string& baseDir,
                   const std::vector<std::string>& imageDirs = {});

// The C++ source that holds the resources and registers them (and the string table) at start.
std::string GenerateSource(const Output& out);

// Image conversions used for BITMAP, CURSOR and ICON (exposed for tests).
struct Rgba {
  int width = 0, height = 0;
  std::vector<uint8_t> px;  // RGBA, top-down
};
Rgba ReadPng(const std::string& path);  // throws std::runtime_error
// A packed DIB (BITMAPINFOHEADER, colour table, bottom-up rows) at 1, 4, 8, 24 or 32 bits.
std::vector<uint8_t> MakePackedDib(const Rgba& img, int bpp);
// One icon or cursor image: BITMAPINFOHEADER of double height, 32-bit colour, 1-bit AND mask.
std::vector<uint8_t> MakeIconImage(const Rgba& img);

}  // namespace rc
