/*
 * Turns one character's JSON file into stroke segments in two stages: ParseStrokeTexts cuts the
 * quoted path texts out of the "strokes" array by plain text search, and ParsePath reads each text
 * into moves, lines and curves. ReadCharacter joins the two and refuses the whole character if one
 * stroke fails. The parsing steps share an index that moves past whatever has been read.
 */
#include "tools/strokeorder/strokedataset.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/gbk.h"

namespace {

// Commas count as spaces, so "1,2" and "1 2" read alike, and the commas between the texts of the
// array need no step of their own.
void SkipSpaces(const std::string& s, size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == ',' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
}

// A number of the path, rounded to a whole unit.
bool PathNumber(const std::string& s, size_t& at, short& v) {
  SkipSpaces(s, at);
  if (at >= s.size()) return false;
  const char* pBegin = s.c_str() + at;
  char* pEnd = nullptr;
  const double d = std::strtod(pBegin, &pEnd);
  // strtod also accepts words such as "inf" and "nan", hence the finite test; the range is checked
  // before the value is rounded and narrowed to short.
  if (pEnd == pBegin || !std::isfinite(d) || std::fabs(d) > STROKE_OUTLINE_MAX_COORD) return false;
  at += (size_t)(pEnd - pBegin);
  v = (short)std::lround(d);
  return true;
}

}  // namespace

BOOL CStrokeDataSet::ParseStrokeTexts(const std::string& strJson, std::vector<std::string>& texts) {
  texts.clear();
  size_t at = strJson.find("\"strokes\"");
  if (at == std::string::npos) return FALSE;
  // 9 is the length of the key with both its quotes.
  at += 9;
  SkipSpaces(strJson, at);
  if (at >= strJson.size() || strJson[at] != ':') return FALSE;
  ++at;
  SkipSpaces(strJson, at);
  if (at >= strJson.size() || strJson[at] != '[') return FALSE;
  ++at;
  for (;;) {
    SkipSpaces(strJson, at);
    if (at >= strJson.size()) return FALSE;
    if (strJson[at] == ']') return TRUE;
    if (strJson[at] != '"') return FALSE;
    const size_t end = strJson.find('"', at + 1);
    if (end == std::string::npos) return FALSE;
    const std::string text = strJson.substr(at + 1, end - at - 1);
    // Path texts hold no escapes.
    if (text.find('\\') != std::string::npos) return FALSE;
    texts.push_back(text);
    at = end + 1;
  }
}

BOOL CStrokeDataSet::ParsePath(const std::string& strPath, StrokeSegments& segments) {
  segments.clear();
  size_t at = 0;
  bool bClosed = false;
  for (;;) {
    SkipSpaces(strPath, at);
    if (at >= strPath.size()) break;
    const char c = strPath[at++];
    if (bClosed) return FALSE;  // nothing after the close
    tagStrokeSegment seg;
    switch (c) {
      case 'M': seg.nKind = STROKE_SEGMENT_MOVE; break;
      case 'L': seg.nKind = STROKE_SEGMENT_LINE; break;
      case 'Q': seg.nKind = STROKE_SEGMENT_QUADRATIC; break;
      case 'C': seg.nKind = STROKE_SEGMENT_CUBIC; break;
      case 'Z': bClosed = true; continue;
      default: return FALSE;
    }
    // True for a move that is not first and for a first segment that is not a move, so one test
    // enforces both rules.
    if ((seg.nKind == STROKE_SEGMENT_MOVE) != segments.empty()) return FALSE;
    for (int k = 0; k < CStrokeOutlineFile::PointCount(seg.nKind); ++k)
      if (!PathNumber(strPath, at, seg.x[k]) || !PathNumber(strPath, at, seg.y[k])) return FALSE;
    segments.push_back(seg);
  }
  // The shortest stroke is a move and one line or curve; the close itself adds no segment.
  return bClosed && segments.size() >= 2 && segments.size() <= STROKE_OUTLINE_MAX_SEGMENTS;
}

BOOL CStrokeDataSet::ReadCharacter(const BYTE* pChar, std::vector<StrokeSegments>& strokes,
                                   std::string& strError) const {
  strokes.clear();
  const char sz[3] = {(char)pChar[0], (char)pChar[1], 0};
  const std::string strFile = m_strFolder + "/" + GbkToUtf8(sz) + ".json";
  std::ifstream in(strFile, std::ios::binary);
  // strError stays untouched here, which is how the caller tells an absent file from a bad one, so
  // it must pass in an empty string.
  if (!in) return FALSE;
  const std::string strJson((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> texts;
  if (!ParseStrokeTexts(strJson, texts) || texts.empty() || texts.size() > (size_t)STROKE_OUTLINE_MAX_STROKES) {
    strError = strFile + ": no strokes, or more than the 30 a stroke-order record holds";
    return FALSE;
  }
  strokes.resize(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!ParsePath(texts[i], strokes[i])) {
      strError = strFile + ": stroke " + std::to_string(i + 1) + " is not a closed outline of lines and curves";
      strokes.clear();
      return FALSE;
    }
  }
  return TRUE;
}
