// Object packages: the read-only data files beside the program ("physics.dat",
// "chemistry.dat") that carry the preset pictures and apparatus sets of the physics and
// chemistry palettes, each entry the whole content of one named file.
//
// Layout, little-endian, offsets from the start of the file:
//   0   6 bytes  "SVOPKG" (any letter case)
//   6   u32      format version, 0x01000000
//   10  u32      entry count (signed; 0 or less: no entries)
//   14  u32      total size: the largest offset an entry may start at
//   18  50 bytes per entry, the directory:
//         42 bytes  entry name, GBK, NUL-terminated inside the 42 bytes
//         u32       offset of the entry's bytes (at least 18, at most the total size)
//         u32       length of the entry's bytes
//   the entries' bytes follow the directory.
#pragma once

#include "platform/core/types.h"

class CFile;

inline constexpr char OBJECT_PACKAGE_MAGIC[] = "SVOPKG";
enum : DWORD {
  OBJECT_PACKAGE_MAGIC_SIZE = 6,
  OBJECT_PACKAGE_VERSION = 0x01000000,
  OBJECT_PACKAGE_HEADER_SIZE = 18,
  OBJECT_PACKAGE_RECORD_SIZE = 50,
  OBJECT_PACKAGE_NAME_SIZE = 42,  // with the name's NUL: 41 bytes of text at most
};

// Opens the package at pszPath in file, finds the entry named pszEntry and leaves the file at
// its first byte; returns the entry's length. 0 when it cannot: a file that does not open, a
// wrong magic or a wrong version is said in a message box naming the path; a missing entry,
// one starting outside 18 .. total size or reaching beyond the file's end is refused
// silently. The file may be left open; its owner closes it.
//
// Names compare ignoring the letter case of ASCII letters only: the two bytes of a GBK
// character compare exactly (a trail byte may look like an ASCII letter). A directory name
// without its NUL inside the 42 bytes matches nothing.
DWORD OpenPackageEntry(CFile& file, LPCSTR pszPath, LPCSTR pszEntry);

// Whether two GBK names are equal when ASCII letters are folded to one case.
bool SamePackageEntryName(LPCSTR pszA, LPCSTR pszB);

// The whole entry pszEntry of the package file pszFileName in the program's folder
// (OpenPackageEntry's messages and refusals), read into a new[] block the caller frees; null
// with nLength 0 when it cannot be read whole.
BYTE* LoadProgramPackageEntry(LPCSTR pszFileName, LPCSTR pszEntry, DWORD& nLength);
