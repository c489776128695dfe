// The stroke files' generator, run by the build: turns the GB2312 hanzi of the stroke data set
// (tools/strokeorder/strokedataset.h) into the stroke outline file
// (objects/formula/strokeoutlinefile.h), then writes "stroke.dat" in the data set's writing
// order (objects/formula/strokeordering.h).
// Usage: taverix_strokeorder STROKE-FILE OUTLINE-FILE DATA-SET-FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "objects/formula/strokeordering.h"
#include "objects/formula/strokeoutlinefile.h"
#include "tools/strokeorder/strokedataset.h"
#include "tools/strokeorder/strokeoutlinewriter.h"

namespace {

// Written beside the target and renamed over it, so that a broken run leaves no half file.
bool WriteFile(const char* pszProgram, const std::string& strFile, const std::vector<BYTE>& bytes) {
  const std::string strTemp = strFile + ".tmp";
  std::FILE* f = std::fopen(strTemp.c_str(), "wb");
  const bool bWritten = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f != nullptr && std::fclose(f) != 0) f = nullptr;
  if (!bWritten || f == nullptr || std::rename(strTemp.c_str(), strFile.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", pszProgram, strFile.c_str());
    std::remove(strTemp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s STROKE-FILE OUTLINE-FILE DATA-SET-FOLDER\n", argv[0]);
    return 2;
  }
  const CStrokeDataSet dataSet(argv[3]);
  CStrokeOutlineWriter writer;
  for (int i = 0; i < STROKE_RECORD_COUNT; ++i) {
    const CString strChar = StrokeIndexToChar(i);
    std::vector<StrokeSegments> strokes;
    std::string strError;
    if (!dataSet.ReadCharacter((const BYTE*)(LPCSTR)strChar, strokes, strError)) {
      if (strError.empty()) continue;  // not in the set: the face's strokes stand in
      std::fprintf(stderr, "%s: %s\n", argv[0], strError.c_str());
      return 1;
    }
    writer.Add((UINT)(BYTE)strChar[0] * 256 + (BYTE)strChar[1], strokes);
  }
  if (writer.GetCharacterCount() == 0) {
    std::fprintf(stderr, "%s: no character of GB2312 in %s (see scripts/install-deps)\n", argv[0], argv[3]);
    return 1;
  }
  CStrokeOutlineFile outlines;
  const std::vector<BYTE> outlineBytes = writer.GetBytes();
  if (!outlines.Parse(outlineBytes)) {
    std::fprintf(stderr, "%s: the outline file made does not read back\n", argv[0]);
    return 1;
  }
  if (!WriteFile(argv[0], argv[2], outlineBytes)) return 1;
  return WriteFile(argv[0], argv[1], BuildStrokeOrderFile(outlines)) ? 0 : 1;
}
