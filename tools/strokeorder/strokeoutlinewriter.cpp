/*
 * Packs strokes into bytes as they are added and assembles the file at the end. Add checks a
 * character and encodes it into a body of its own; GetBytes then writes the header, a table of
 * code, offset and length, and the bodies in the same order. Numbers wider than a byte go lowest
 * byte first.
 */
#include "tools/strokeorder/strokeoutlinewriter.h"

#include <cstdlib>

namespace {

void PutU16(std::vector<BYTE>& out, UINT v) {
  out.push_back((BYTE)v);
  out.push_back((BYTE)(v >> 8));
}

void PutU32(std::vector<BYTE>& out, DWORD v) {
  for (int b = 0; b < 4; ++b) out.push_back((BYTE)(v >> (8 * b)));
}

// A zigzag varint: 0, -1, 1, -2 ... as 0, 1, 2, 3 ..., seven bits a byte, the lowest first.
void PutDelta(std::vector<BYTE>& out, int v) {
  // 100 becomes 200 and is written as 0xC8, 0x01; -1 becomes 1. Adding 1 before negating keeps the
  // lowest int from overflowing.
  DWORD n = v < 0 ? ((DWORD)(-(v + 1)) << 1) | 1 : (DWORD)v << 1;
  while (n >= 0x80) {
    out.push_back((BYTE)(n | 0x80));
    n >>= 7;
  }
  out.push_back((BYTE)n);
}

}  // namespace

BOOL CStrokeOutlineWriter::Add(UINT nCode, const std::vector<StrokeSegments>& strokes) {
  if (nCode > 0xFFFF || strokes.empty() || strokes.size() > (size_t)STROKE_OUTLINE_MAX_STROKES) return FALSE;
  if (!m_Characters.empty() && nCode <= m_Characters.back().nCode) return FALSE;
  // Built in a local, so a stroke refused halfway leaves m_Characters as it was.
  tagCharacter c{nCode, {}};
  std::vector<BYTE>& body = c.body;
  body.push_back((BYTE)strokes.size());
  for (const StrokeSegments& stroke : strokes) {
    if (stroke.size() < 2 || stroke.size() > (size_t)STROKE_OUTLINE_MAX_SEGMENTS) return FALSE;
    PutU16(body, (UINT)stroke.size());
    for (size_t s = 0; s < stroke.size(); s += 4) {
      BYTE nKinds = 0;
      for (size_t k = s; k < s + 4 && k < stroke.size(); ++k) {
        if ((stroke[k].nKind == STROKE_SEGMENT_MOVE) != (k == 0) || stroke[k].nKind > STROKE_SEGMENT_CUBIC)
          return FALSE;
        // Two bits a segment, four segments a byte, the first in the lowest bits.
        nKinds |= (BYTE)(stroke[k].nKind << (2 * (k - s)));
      }
      body.push_back(nKinds);
    }
    // Each stroke starts again from 0, 0, and control points take part in the chain of differences
    // too.
    int x = 0, y = 0;
    for (const tagStrokeSegment& seg : stroke) {
      for (int k = 0; k < CStrokeOutlineFile::PointCount(seg.nKind); ++k) {
        if (std::abs(seg.x[k]) > STROKE_OUTLINE_MAX_COORD || std::abs(seg.y[k]) > STROKE_OUTLINE_MAX_COORD)
          return FALSE;
        PutDelta(body, seg.x[k] - x);
        PutDelta(body, seg.y[k] - y);
        x = seg.x[k];
        y = seg.y[k];
      }
    }
  }
  m_Characters.push_back(std::move(c));
  return TRUE;
}

std::vector<BYTE> CStrokeOutlineWriter::GetBytes() const {
  std::vector<BYTE> out;
  out.push_back('T');
  out.push_back('X');
  out.push_back('S');
  out.push_back('O');
  PutU16(out, STROKE_OUTLINE_VERSION);
  PutU16(out, STROKE_OUTLINE_UNITS);
  PutU16(out, (UINT)m_Characters.size());
  // The header takes 10 bytes and each table entry 2 + 4 + 4, so with two characters the first
  // body starts at 30.
  DWORD nOffset = 10 + 10 * (DWORD)m_Characters.size();
  for (const tagCharacter& c : m_Characters) {
    PutU16(out, c.nCode);
    PutU32(out, nOffset);
    PutU32(out, (DWORD)c.body.size());
    nOffset += (DWORD)c.body.size();
  }
  for (const tagCharacter& c : m_Characters) out.insert(out.end(), c.body.begin(), c.body.end());
  return out;
}
