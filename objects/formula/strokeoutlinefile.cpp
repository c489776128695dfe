/*
 * Reads a binary file of character stroke outlines and decodes one character at a time. Parse
 * checks the header and index and keeps the raw bytes; GetStrokes finds the code in the index and
 * decodes its body through a cursor that cannot run past the end. Open loads a path and hands the
 * bytes to Parse, and Installed shares one object for the program folder's file. A failure leaves
 * the object or the output empty, never half filled.
 */
#include "objects/formula/strokeoutlinefile.h"

#include <algorithm>
#include <cstdlib>

#include "model/drawcontext.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/winfile.h"

namespace {

constexpr size_t kOutlineHeaderSize = 10, kOutlineEntrySize = 10;

// Put together byte by byte: an index entry is ten bytes long, so its 32-bit fields need not lie
// on an aligned address.
WORD OutlineU16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
DWORD OutlineU32(const BYTE* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24); }

// Reads a body field by field, never past its end.
class BodyCursor {
 public:
  BodyCursor(const BYTE* p, size_t n) : m_p(p), m_n(n) {}
  bool Byte(BYTE& v) {
    if (m_at >= m_n) return false;
    v = m_p[m_at++];
    return true;
  }
  bool Word(WORD& v) {
    BYTE lo = 0, hi = 0;
    if (!Byte(lo) || !Byte(hi)) return false;
    v = (WORD)(lo | (hi << 8));
    return true;
  }
  // A zigzag varint of at most three bytes.
  bool Delta(int& v) {
    // Seven bits a byte, the low ones first, then the sign from bit 0: 0x85 0x01 gives 5 + 128 =
    // 133, which is odd, so the result is -66 - 1 = -67.
    DWORD n = 0;
    for (int k = 0;; ++k) {
      BYTE b = 0;
      if (k == 3 || !Byte(b)) return false;
      n |= (DWORD)(b & 0x7F) << (7 * k);
      if ((b & 0x80) == 0) break;
    }
    v = (n & 1) != 0 ? -(int)(n >> 1) - 1 : (int)(n >> 1);
    return true;
  }
  bool AtEnd() const { return m_at == m_n; }

 private:
  const BYTE* m_p;
  size_t m_n, m_at = 0;
};

}  // namespace

void CStrokeOutlineFile::Clear() {
  m_Bytes.clear();
  m_Index.clear();
}

BOOL CStrokeOutlineFile::Parse(std::vector<BYTE> bytes) {
  Clear();
  if (bytes.size() < kOutlineHeaderSize || bytes[0] != 'T' || bytes[1] != 'X' || bytes[2] != 'S' || bytes[3] != 'O')
    return FALSE;
  if (OutlineU16(bytes.data() + 4) != STROKE_OUTLINE_VERSION || OutlineU16(bytes.data() + 6) != STROKE_OUTLINE_UNITS)
    return FALSE;
  const size_t nCount = OutlineU16(bytes.data() + 8);
  // Checked before the index is sized: 35 bytes have room for (35 - 10) / 10 = 2 entries, so a
  // count of 3 fails.
  if ((bytes.size() - kOutlineHeaderSize) / kOutlineEntrySize < nCount) return FALSE;
  std::vector<tagEntry> index(nCount);
  for (size_t i = 0; i < nCount; ++i) {
    const BYTE* p = bytes.data() + kOutlineHeaderSize + i * kOutlineEntrySize;
    tagEntry& e = index[i];
    e.nCode = OutlineU16(p);
    e.nOffset = OutlineU32(p + 2);
    e.nLength = OutlineU32(p + 6);
    // Ascending codes (looked up by halving), bodies inside the file.
    if (i > 0 && e.nCode <= index[i - 1].nCode) return FALSE;
    // The offset is tested first, which keeps the subtraction from wrapping; a sum of offset and
    // length could wrap in 32 bits.
    if (e.nOffset > bytes.size() || e.nLength > bytes.size() - e.nOffset) return FALSE;
  }
  m_Bytes = std::move(bytes);
  m_Index = std::move(index);
  return TRUE;
}

BOOL CStrokeOutlineFile::Open(const std::string& strPath) {
  Clear();
  // Through the file layer: the program names its folder as the window system does.
  std::vector<BYTE> bytes;
  try {
    CFile file;
    if (!file.Open(strPath.c_str(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return FALSE;
    const ULONGLONG nLength = file.GetLength();
    // The bound keeps the length within the UINT that Read takes.
    if (nLength > 0x7FFFFFFF) return FALSE;
    bytes.resize((size_t)nLength);
    if (nLength > 0 && file.Read(bytes.data(), (UINT)nLength) != (UINT)nLength) return FALSE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return Parse(std::move(bytes));
}

int CStrokeOutlineFile::Find(UINT nCode) const {
  // Relies on the strictly ascending codes Parse insists on. The entry found may have a greater
  // code, hence the second test.
  const auto at =
      std::lower_bound(m_Index.begin(), m_Index.end(), nCode, [](const tagEntry& e, UINT n) { return e.nCode < n; });
  return at != m_Index.end() && at->nCode == nCode ? (int)(at - m_Index.begin()) : -1;
}

BOOL CStrokeOutlineFile::GetStrokes(UINT nCode, std::vector<StrokeSegments>& strokes) const {
  strokes.clear();
  const int i = Find(nCode);
  if (i < 0) return FALSE;
  BodyCursor body(m_Bytes.data() + m_Index[i].nOffset, m_Index[i].nLength);
  BYTE nStrokes = 0;
  if (!body.Byte(nStrokes) || nStrokes < 1 || nStrokes > STROKE_OUTLINE_MAX_STROKES) return FALSE;
  strokes.resize(nStrokes);
  for (StrokeSegments& stroke : strokes) {
    WORD nSegments = 0;
    if (!body.Word(nSegments) || nSegments < 2 || nSegments > STROKE_OUTLINE_MAX_SEGMENTS)
      return strokes.clear(), FALSE;
    stroke.resize(nSegments);
    BYTE nKinds = 0;
    for (int s = 0; s < nSegments; ++s) {
      // One byte holds the kinds of four segments: 0x64 gives 0, 1, 2, 1, that is move, line,
      // quadratic, line.
      if (s % 4 == 0 && !body.Byte(nKinds)) return strokes.clear(), FALSE;
      stroke[s].nKind = (BYTE)((nKinds >> (2 * (s % 4))) & 3);
      // One move, at the start: a stroke is one contour.
      if ((stroke[s].nKind == STROKE_SEGMENT_MOVE) != (s == 0)) return strokes.clear(), FALSE;
    }
    // The running point starts at (0, 0) for each stroke and moves on over control points too.
    int x = 0, y = 0;
    for (tagStrokeSegment& seg : stroke) {
      for (int k = 0; k < PointCount(seg.nKind); ++k) {
        int dx = 0, dy = 0;
        if (!body.Delta(dx) || !body.Delta(dy)) return strokes.clear(), FALSE;
        x += dx;
        y += dy;
        // Tested before the casts, as a larger sum might not fit a short.
        if (std::abs(x) > STROKE_OUTLINE_MAX_COORD || std::abs(y) > STROKE_OUTLINE_MAX_COORD)
          return strokes.clear(), FALSE;
        seg.x[k] = (short)x;
        seg.y[k] = (short)y;
      }
    }
  }
  if (!body.AtEnd()) return strokes.clear(), FALSE;
  return TRUE;
}

std::string CStrokeOutlineFile::GetInstalledPath() { return std::string(GetProgramDirectory()) + "strokeoutline.dat"; }

// Callers share the one object behind the reference, so a later call may replace its characters.
const CStrokeOutlineFile& CStrokeOutlineFile::Installed() {
  static CStrokeOutlineFile s_file;
  // The file last read: its path, size and time of change (a file put in its place is read
  // again; a missing one is looked for at every call).
  static std::string s_strPath;
  static ULONGLONG s_nSize = 0, s_nTime = 0;
  const std::string strPath = GetInstalledPath();
  WIN32_FIND_DATAA fd{};
  const HANDLE hFind = FindFirstFileA(strPath.c_str(), &fd);
  if (hFind == INVALID_HANDLE_VALUE || (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    if (hFind != INVALID_HANDLE_VALUE) FindClose(hFind);
    s_file.Clear();
    // Forgetting the path makes a file that comes back be read even if its size and time are the
    // old ones.
    s_strPath.clear();
    return s_file;
  }
  FindClose(hFind);
  const ULONGLONG nSize = ((ULONGLONG)fd.nFileSizeHigh << 32) | fd.nFileSizeLow;
  const ULONGLONG nTime = ((ULONGLONG)fd.ftLastWriteTime.dwHighDateTime << 32) | fd.ftLastWriteTime.dwLowDateTime;
  // The key is kept whatever Open returns: a file it refuses leaves the object empty and is not
  // read again until its path, size or time changes.
  if (strPath != s_strPath || nSize != s_nSize || nTime != s_nTime) {
    s_strPath = strPath;
    s_nSize = nSize;
    s_nTime = nTime;
    s_file.Open(strPath);
  }
  return s_file;
}
