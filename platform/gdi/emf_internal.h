// Shared by the enhanced-metafile sources (emf.cpp, emf_recorder.cpp, emf_player.cpp):
// reading record bytes, the metafile handles' objects and small conversions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"

namespace emf {

inline DWORD Rd32(const BYTE* p) {
  return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}
inline LONG RdL(const BYTE* p) { return LONG(Rd32(p)); }
inline WORD Rd16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
inline float RdF(const BYTE* p) {
  DWORD v = Rd32(p);
  float f;
  memcpy(&f, &v, 4);
  return std::isfinite(f) ? f : 0.0f;
}

constexpr size_t kHeaderMin = 88;       // header without the OpenGL and micrometre fields
constexpr size_t kHeaderFull = 108;
constexpr DWORD kMaxObjects = 65535;

// Bounds-checked view of one record's bytes.
struct Rec {
  const BYTE* p;
  size_t n;
  bool Has(size_t off, size_t len) const { return off <= n && len <= n - off; }
  DWORD U(size_t off) const { return Has(off, 4) ? Rd32(p + off) : 0; }
  LONG L(size_t off) const { return LONG(U(off)); }
  float F(size_t off) const { return Has(off, 4) ? RdF(p + off) : 0.0f; }
  int16_t S(size_t off) const { return Has(off, 2) ? int16_t(Rd16(p + off)) : 0; }
};

struct EnhMetaObj {
  std::vector<BYTE> bytes;
  ENHMETAHEADER header;
};

EnhMetaObj* LookupEmf(HENHMETAFILE h);
// Takes bytes that passed the header check; trims them to the size the header gives.
HENHMETAFILE MakeEmf(std::vector<BYTE> bytes);

inline int RoundI(double v) {
  if (!(v > -2e9)) return -2000000000;
  if (!(v < 2e9)) return 2000000000;
  return int(std::lround(v));
}

// Colour table entries that follow a BITMAPINFOHEADER of these fields.
inline size_t ColourTableEntries(WORD bitCount, DWORD compression, DWORD clrUsed) {
  if (compression == BI_BITFIELDS) return 3;
  if (bitCount <= 8) return clrUsed ? std::min<DWORD>(clrUsed, 1u << bitCount) : (1u << bitCount);
  return clrUsed <= 256 ? clrUsed : 0;
}

}  // namespace emf
