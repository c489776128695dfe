// The stroke-order tests' shared pieces: temporary program and user data folders for the
// stroke-order file (the program folder holding the stroke outline file the build made, in the
// tests), and files of records written by hand.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "model/drawcontext.h"
#include "objects/formula/strokefile.h"
#include "platform/core/winfile.h"

namespace stroketest {

namespace fs = std::filesystem;

#ifdef TAVERIX_TEST_OUTPUT
// The stroke outline file the build made, beside the programs (the build folder).
inline fs::path BuiltOutlineFile() { return fs::path(TAVERIX_TEST_OUTPUT).parent_path() / "strokeoutline.dat"; }
#endif

// Points the program folder and the user's data folder at fresh temporary folders and puts
// both back afterwards. The program folder is named in the form the program itself names it
// ("\tmp\...\program\", from the module's path), so that every file beside the program is
// reached through the file layer as in the program. In the tests the program folder holds the
// build's stroke outline file (a link to it) unless bOutlines is false; the characters are then
// drawn from the Kai face.
class StrokeFolders {
 public:
  explicit StrokeFolders(bool bOutlines = true) {
    static int nSerial = 0;
    m_root = fs::temp_directory_path() /
             ("taverix-stroke-" + std::to_string(::getpid()) + "-" + std::to_string(++nSerial));
    fs::create_directories(m_root / "program");
    fs::create_directories(m_root / "data");
    m_strProgram = GetProgramDirectory();
    const char* pszData = std::getenv("XDG_DATA_HOME");
    m_bHadData = pszData != nullptr;
    if (m_bHadData) m_strData = pszData;
    SetProgramDirectory(HostPathToWin((m_root / "program").string() + "/"));
    setenv("XDG_DATA_HOME", (m_root / "data").string().c_str(), 1);
#ifdef TAVERIX_TEST_OUTPUT
    if (bOutlines) fs::create_symlink(BuiltOutlineFile(), m_root / "program" / "strokeoutline.dat");
#else
    (void)bOutlines;
#endif
  }
  ~StrokeFolders() {
    SetProgramDirectory(m_strProgram.c_str());
    if (m_bHadData)
      setenv("XDG_DATA_HOME", m_strData.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  fs::path ProgramFile() const { return m_root / "program" / "stroke.dat"; }
  fs::path UserFile() const { return m_root / "data" / "taverix" / "stroke.dat"; }
  fs::path OutlineFile() const { return m_root / "program" / "strokeoutline.dat"; }

 private:
  fs::path m_root;
  std::string m_strProgram, m_strData;
  bool m_bHadData = false;
};

using Record = std::array<int, STROKE_ORDER_LENGTH>;

// A file of nRecords records, each the identity order except those given.
inline void WriteStrokeFile(const fs::path& path, int nRecords, const std::vector<std::pair<int, Record>>& records) {
  fs::create_directories(path.parent_path());
  std::vector<BYTE> bytes((size_t)nRecords * STROKE_RECORD_SIZE);
  for (int i = 0; i < nRecords; ++i) {
    Record r;
    for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) r[k] = k;
    for (const auto& given : records)
      if (given.first == i) r = given.second;
    for (int w = 0; w < STROKE_RECORD_WORDS; ++w) {
      const DWORD v = PackStrokeWord(r.data() + 6 * w);
      for (int b = 0; b < 4; ++b) bytes[(size_t)i * STROKE_RECORD_SIZE + 4 * w + b] = (BYTE)(v >> (8 * b));
    }
  }
  std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

}  // namespace stroketest
