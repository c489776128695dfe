/*
 * Turns a manifest of names and files into the bytes of one package. ReadPackageManifest loads the
 * entries, and BuildObjectPackage checks them and lays out header, directory and data in a single
 * buffer. Both report failure as false with a reason in strError. Repeated and empty names pass
 * the reader and are refused only by the builder, so the two belong together.
 */
#include "tools/objpackage/packagewriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "objects/geometry/objectpackage.h"
#include "platform/core/gbk.h"

namespace {

// Low byte first: 0x01020304 is stored as 04 03 02 01. The caller must have sized the buffer to at
// least nAt + 4.
void PutPackageU32(std::vector<BYTE>& out, size_t nAt, DWORD v) {
  for (int i = 0; i < 4; ++i) out[nAt + i] = BYTE(v >> (8 * i));
}

// An empty file succeeds with no data; only a failed open or a stream error gives false.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<BYTE>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool BuildObjectPackage(const std::vector<PackageWriterEntry>& entries, std::vector<BYTE>& out, std::string& strError) {
  out.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = entries[i].strName;
    // At least one byte of the name field must stay free, so a stored name is always followed by a
    // zero.
    if (name.empty() || name.size() >= OBJECT_PACKAGE_NAME_SIZE || name.find('\0') != std::string::npos) {
      strError = "entry name \"" + GbkToUtf8(name) + "\" must have 1 to 41 bytes in GBK";
      return false;
    }
    for (size_t k = 0; k < i; ++k)
      if (SamePackageEntryName(entries[k].strName.c_str(), name.c_str())) {
        strError = "entry name \"" + GbkToUtf8(name) + "\" is given twice";
        return false;
      }
  }
  // Summed in 64 bits, so a total above 32 bits is noticed before the casts to DWORD below could
  // cut it.
  ULONGLONG nSize = OBJECT_PACKAGE_HEADER_SIZE + ULONGLONG(OBJECT_PACKAGE_RECORD_SIZE) * entries.size();
  for (const PackageWriterEntry& e : entries) nSize += e.data.size();
  if (nSize > 0xFFFFFFFFull || entries.size() > 0x7FFFFFFFull) {
    strError = "the package would be larger than 4 GiB";
    return false;
  }
  // The zero fill also pads the names, which are copied without a terminator.
  out.assign((size_t)nSize, 0);
  std::copy(OBJECT_PACKAGE_MAGIC, OBJECT_PACKAGE_MAGIC + OBJECT_PACKAGE_MAGIC_SIZE, out.begin());
  PutPackageU32(out, 6, OBJECT_PACKAGE_VERSION);
  PutPackageU32(out, 10, (DWORD)entries.size());
  PutPackageU32(out, 14, (DWORD)nSize);
  // Data starts right behind the directory. With entries of 100 and 50 bytes, the second offset is
  // 100 above the first, and the final nOffset equals nSize.
  size_t nOffset = OBJECT_PACKAGE_HEADER_SIZE + OBJECT_PACKAGE_RECORD_SIZE * entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t nRecord = OBJECT_PACKAGE_HEADER_SIZE + OBJECT_PACKAGE_RECORD_SIZE * i;
    std::copy(entries[i].strName.begin(), entries[i].strName.end(), out.begin() + nRecord);
    PutPackageU32(out, nRecord + OBJECT_PACKAGE_NAME_SIZE, (DWORD)nOffset);
    PutPackageU32(out, nRecord + OBJECT_PACKAGE_NAME_SIZE + 4, (DWORD)entries[i].data.size());
    std::copy(entries[i].data.begin(), entries[i].data.end(), out.begin() + nOffset);
    nOffset += entries[i].data.size();
  }
  return true;
}

bool ReadPackageManifest(const std::string& strManifest, std::vector<PackageWriterEntry>& entries,
                         std::string& strError, const std::string& strFolder) {
  entries.clear();
  std::ifstream in(strManifest, std::ios::binary);
  if (!in) {
    strError = "cannot read " + strManifest;
    return false;
  }
  const std::filesystem::path folder =
      strFolder.empty() ? std::filesystem::path(strManifest).parent_path() : std::filesystem::path(strFolder);
  std::string line;
  int nLine = 0;
  while (std::getline(in, line)) {
    // Skipped lines count too, so messages give the line an editor shows.
    ++nLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = strManifest + ":" + std::to_string(nLine) + ": ";
    const size_t nTab = line.find('\t');
    if (nTab == std::string::npos) {
      strError = where + "no tab between the entry name and its file";
      return false;
    }
    PackageWriterEntry entry;
    const std::string utf8 = line.substr(0, nTab);
    entry.strName = Utf8ToGbk(utf8);
    // The round trip back to UTF-8 reveals characters lost in the conversion.
    if (GbkToUtf8(entry.strName) != utf8) {
      strError = where + "the name \"" + utf8 + "\" has characters GBK cannot hold";
      return false;
    }
    // Only the first tab separates, so a later one belongs to the path.
    std::filesystem::path source(line.substr(nTab + 1));
    if (source.is_relative()) source = folder / source;
    if (!ReadWholeFile(source, entry.data)) {
      strError = where + "cannot read " + source.string();
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}
