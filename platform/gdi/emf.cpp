// Enhanced metafiles: record data (reader, writer, header), transforms and handles. (The
// recorder behind metafile DCs: emf_recorder.cpp; playback: emf_player.cpp.)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/core/gbk.h"
#include "platform/core/winfile.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/emf_internal.h"
#include "platform/gdi/livehandles.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/text.h"

using namespace emf;

// ---- Record data ------------------------------------------------------------------------------

bool EmfRecordReader::Next(EmfRecord& rec) {
  // Both flags are latches: after the end or after damage, further calls return false and leave
  // rec untouched.
  if (m_done || m_damaged) return false;
  if (m_pos >= m_n) {
    m_done = true;  // data ended without EMR_EOF: what was read stands
    return false;
  }
  // Type and size need 8 bytes. A tail of 1 to 7 bytes is therefore damage, while data that stops
  // exactly on a record boundary counts as a normal end.
  if (m_n - m_pos < 8) {
    m_damaged = true;
    return false;
  }
  const BYTE* p = m_p + m_pos;
  DWORD type = Rd32(p), size = Rd32(p + 4);
  // The size includes its own 8-byte prefix, so a smaller value would stop the loop from advancing
  // properly; zero would repeat the same record forever. Comparing with the bytes left avoids an
  // overflowing sum: with 20 bytes left, 20 is accepted and 24 is damage.
  if (size < 8 || (size & 3) || size > m_n - m_pos || (m_pos == 0 && type != EMR_HEADER)) {
    m_damaged = true;
    return false;
  }
  rec.type = type;
  rec.size = size;
  // The record points into the reader's data and is no copy, so it is valid only while those bytes
  // stay in place.
  rec.data = p;
  m_pos += size;
  // The EOF record itself is still handed out; the next call returns false, and bytes after it are
  // not looked at.
  if (type == EMR_EOF) m_done = true;
  return true;
}

// Clears h first, so a rejected header leaves it zeroed, and fields that a short header lacks read
// as zero.
bool ParseEnhMetaHeader(const BYTE* data, size_t size, ENHMETAHEADER& h) {
  memset(&h, 0, sizeof(h));
  if (!data || size < kHeaderMin) return false;
  Rec r{data, size};
  if (r.U(0) != EMR_HEADER || r.U(40) != ENHMETA_SIGNATURE) return false;
  DWORD nSize = r.U(4);
  // The whole header record has to lie in the data. MakeEmf and the description reader rely on
  // that later.
  if (nSize < kHeaderMin || nSize > size || (nSize & 3)) return false;
  h.iType = EMR_HEADER;
  h.nSize = nSize;
  h.rclBounds = {r.L(8), r.L(12), r.L(16), r.L(20)};
  h.rclFrame = {r.L(24), r.L(28), r.L(32), r.L(36)};
  h.dSignature = ENHMETA_SIGNATURE;
  h.nVersion = r.U(44);
  h.nBytes = r.U(48);
  h.nRecords = r.U(52);
  h.nHandles = Rd16(data + 56);
  h.nDescription = r.U(60);
  h.offDescription = r.U(64);
  h.nPalEntries = r.U(68);
  h.szlDevice = {r.L(72), r.L(76)};
  h.szlMillimeters = {r.L(80), r.L(84)};
  // The optional groups depend on the stated header size: 88 has neither, 100 adds the pixel
  // format fields, and 108 adds the micrometres. A size of 104 gets the pixel format fields alone.
  if (nSize >= 100) {
    h.cbPixelFormat = r.U(88);
    h.offPixelFormat = r.U(92);
    h.bOpenGL = r.U(96);
  }
  if (nSize >= kHeaderFull) h.szlMicrometers = {r.L(100), r.L(104)};
  // A description that does not lie inside the header record is dropped.
  if (h.nDescription && (h.offDescription < kHeaderMin || !r.Has(h.offDescription, size_t(h.nDescription) * 2) ||
                         h.offDescription + size_t(h.nDescription) * 2 > nSize)) {
    // GetEnhMetaFileDescriptionA tests just the count and then reads without further checks, so a
    // bad range must end up as count zero here. With nSize 108, offset 108 and 5 characters, the
    // end at 118 lies past the record.
    h.nDescription = 0;
    h.offDescription = 0;
  }
  return true;
}

// Writes the low byte first whatever the host's byte order: 0x10000 becomes 00 00 01 00.
EmfWriter::Params& EmfWriter::Params::U32(DWORD v) {
  for (int i = 0; i < 4; ++i) b.push_back(BYTE(v >> (8 * i)));
  return *this;
}
EmfWriter::Params& EmfWriter::Params::F32(float v) {
  DWORD d;
  memcpy(&d, &v, 4);
  return U32(d);
}
EmfWriter::Params& EmfWriter::Params::Bytes(const void* p, size_t n) {
  // With n zero, p is not used and may be null.
  if (n) b.insert(b.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
  return *this;
}
EmfWriter::Params& EmfWriter::Params::Pad4() {
  while (b.size() & 3) b.push_back(0);
  return *this;
}

// The stored size covers the prefix and the padding: 6 parameter bytes are padded to 8, giving a
// record size of 16. The reader refuses sizes that are not multiples of 4.
void EmfWriter::Add(DWORD type, const Params& params) {
  size_t len = (params.b.size() + 3) & ~size_t(3);
  Params head;
  head.U32(type).U32(DWORD(8 + len));
  m_body.insert(m_body.end(), head.b.begin(), head.b.end());
  m_body.insert(m_body.end(), params.b.begin(), params.b.end());
  m_body.resize(m_body.size() + (len - params.b.size()), 0);
  ++m_records;
}

// Builds the header last because it holds totals known only once the body is complete. The writer
// is left unchanged.
std::vector<BYTE> EmfWriter::Finish(const RECTL& bounds, const RECTL& frame, SIZEL devPx, SIZEL devMm, WORD handles,
                                    const std::u16string& description) const {
  const size_t descBytes = description.size() * 2;
  // The description sits inside the header record: 5 characters take 10 bytes, padded to 12, so
  // the header size is 120.
  const size_t headerSize = kHeaderFull + ((descBytes + 3) & ~size_t(3));
  const size_t eofSize = 20;
  const size_t total = headerSize + m_body.size() + eofSize;
  Params h;
  h.U32(EMR_HEADER).U32(DWORD(headerSize)).Rect(bounds).Rect(frame).U32(ENHMETA_SIGNATURE).U32(0x10000);
  // m_records counts what Add appended; the 2 are the header and the EOF record written here.
  h.U32(DWORD(total)).U32(DWORD(m_records + 2));
  // A WORD written as 32 bits leaves the reserved upper half zero. The count is at least 1 because
  // slot 0 is counted although objects do not use it.
  h.U32(DWORD(handles ? handles : 1));  // nHandles (16 bits) + sReserved
  h.U32(DWORD(description.size())).U32(description.empty() ? 0 : DWORD(kHeaderFull)).U32(0);
  h.I32(devPx.cx).I32(devPx.cy).I32(devMm.cx).I32(devMm.cy);
  h.U32(0).U32(0).U32(0);
  // The product is formed in 64 bits and capped, as a LONG would overflow above 2147483 mm. 320 mm
  // gives 320000.
  h.I32(LONG(std::min<int64_t>(int64_t(devMm.cx) * 1000, INT32_MAX)));
  h.I32(LONG(std::min<int64_t>(int64_t(devMm.cy) * 1000, INT32_MAX)));
  // The fields written so far add up to exactly kHeaderFull bytes, which is the description offset
  // stored above. Adding a field means changing that constant too.
  for (char16_t c : description) h.b.push_back(BYTE(c)), h.b.push_back(BYTE(c >> 8));
  h.Pad4();
  std::vector<BYTE> out = std::move(h.b);
  out.insert(out.end(), m_body.begin(), m_body.end());
  Params eof;
  eof.U32(EMR_EOF).U32(DWORD(eofSize)).U32(0).U32(16).U32(DWORD(eofSize));
  out.insert(out.end(), eof.b.begin(), eof.b.end());
  return out;
}

// ---- Transforms ----------------------------------------------------------------------------

namespace emf {

// Applies this transform first and b second, so order matters. Scaling by 2 and then shifting by
// 10 takes x = 3 to 16; the other order gives 26.
Xform Xform::Then(const Xform& b) const {
  Xform r;
  r.m11 = m11 * b.m11 + m12 * b.m21;
  r.m12 = m11 * b.m12 + m12 * b.m22;
  r.m21 = m21 * b.m11 + m22 * b.m21;
  r.m22 = m21 * b.m12 + m22 * b.m22;
  r.dx = dx * b.m11 + dy * b.m21 + b.dx;
  r.dy = dx * b.m12 + dy * b.m22 + b.dy;
  return r;
}

// Falls back to 96 dpi when a size is missing or not positive. A device of 1920 px over 508 mm
// gives the same 3.78 px per mm.
PageState::PageState(SIZEL px, SIZEL mm) {
  m_pxPerMmX = px.cx > 0 && mm.cx > 0 ? double(px.cx) / mm.cx : 96 / 25.4;
  m_pxPerMmY = px.cy > 0 && mm.cy > 0 ? double(px.cy) / mm.cy : 96 / 25.4;
}

namespace {

// Size of one logical unit in millimetres for the fixed mapping modes; 0 for the others.
double UnitMm(int mode) {
  switch (mode) {
    case MM_LOMETRIC: return 0.1;
    case MM_HIMETRIC: return 0.01;
    case MM_LOENGLISH: return 0.254;
    case MM_HIENGLISH: return 0.0254;
    case MM_TWIPS: return 25.4 / 1440;
    default: return 0;
  }
}

Xform XformFromRecord(const Rec& r, size_t off) {
  Xform x;
  x.m11 = r.F(off);
  x.m12 = r.F(off + 4);
  x.m21 = r.F(off + 8);
  x.m22 = r.F(off + 12);
  x.dx = r.F(off + 16);
  x.dy = r.F(off + 20);
  return x;
}

}  // namespace

// A record that is refused returns early and leaves m_changed alone, so the player does not
// recompute its transform for it.
void PageState::ApplyRecord(const EmfRecord& rec) {
  Rec r{rec.data, rec.size};
  State& s = m_cur;
  switch (rec.type) {
    case EMR_SETMAPMODE: {
      int mode = int(r.U(8));
      if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
      // The extents are set so that ToDevice gives the old scale again: from MM_LOMETRIC at 96
      // dpi, vex / wex is 0.1 * 3.78 = 0.378, with y negative. Switching between the two scalable
      // modes keeps the extents already there.
      if ((mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && s.mapMode != MM_ISOTROPIC &&
          s.mapMode != MM_ANISOTROPIC) {
        // Entering a scalable mode keeps the scale of the mode left behind.
        double u = UnitMm(s.mapMode);
        s.wex = s.wey = 1;
        s.vex = u ? u * m_pxPerMmX : 1;
        s.vey = u ? -u * m_pxPerMmY : 1;
      }
      s.mapMode = mode;
      break;
    }
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX: {
      if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return;
      LONG x = r.L(8), y = r.L(12);
      // ToDevice divides by the window extent, so zero must not get in.
      if (x == 0 || y == 0) return;
      if (rec.type == EMR_SETWINDOWEXTEX) s.wex = x, s.wey = y;
      else s.vex = x, s.vey = y;
      break;
    }
    case EMR_SETWINDOWORGEX: s.wox = r.L(8), s.woy = r.L(12); break;
    case EMR_SETVIEWPORTORGEX: s.vox = r.L(8), s.voy = r.L(12); break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
      if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return;
      LONG xn = r.L(8), xd = r.L(12), yn = r.L(16), yd = r.L(20);
      if (!xn || !xd || !yn || !yd) return;
      double& ex = rec.type == EMR_SCALEWINDOWEXTEX ? s.wex : s.vex;
      double& ey = rec.type == EMR_SCALEWINDOWEXTEX ? s.wey : s.vey;
      // The extents are doubles: the product cannot overflow a LONG, and 1 scaled by 1/3 stays
      // 0.333 instead of becoming 0.
      ex = ex * xn / xd;
      ey = ey * yn / yd;
      break;
    }
    case EMR_SAVEDC:
      if (m_saved.size() < 10000) m_saved.push_back(s);
      break;
    case EMR_RESTOREDC: {
      LONG n = r.L(8);
      // A negative n counts back from the newest level, a positive n names a level from the
      // oldest. With 3 saved, -1 restores the third and keeps 2, while 1 restores the first and
      // keeps none. Negating in 64 bits copes with the smallest LONG.
      if (n < 0 && size_t(-int64_t(n)) <= m_saved.size()) {
        size_t keep = m_saved.size() - size_t(-int64_t(n));
        s = m_saved[keep];
        m_saved.resize(keep);
      } else if (n > 0 && size_t(n) <= m_saved.size()) {
        s = m_saved[size_t(n) - 1];
        m_saved.resize(size_t(n) - 1);
      } else {
        return;
      }
      break;
    }
    case EMR_SETWORLDTRANSFORM: s.world = XformFromRecord(r, 8); break;
    case EMR_MODIFYWORLDTRANSFORM: {
      Xform x = XformFromRecord(r, 8);
      switch (r.U(32)) {
        case MWT_IDENTITY: s.world = Xform(); break;
        // Left multiplication applies the record's transform before the current one, right
        // multiplication after it.
        case MWT_LEFTMULTIPLY: s.world = x.Then(s.world); break;
        case MWT_RIGHTMULTIPLY: s.world = s.world.Then(x); break;
        case MWT_SET: s.world = x; break;
        default: return;
      }
      break;
    }
    default: return;
  }
  m_changed = true;
}

// Applies the world transform, then (x - window origin) * scale + viewport origin. With origins
// 100 and 10 and scale 2, dx is 10 - 200 = -190, so x = 100 lands on 10.
Xform PageState::ToDevice() const {
  const State& s = m_cur;
  double sx = 1, sy = 1;
  if (double u = UnitMm(s.mapMode)) {
    sx = u * m_pxPerMmX;
    sy = -u * m_pxPerMmY;
  } else if (s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC) {
    sx = s.vex / s.wex;
    sy = s.vey / s.wey;
    // Both axes take the smaller scale but keep their signs: 2 and -0.5 become 0.5 and -0.5. The
    // stored extents stay as the records gave them.
    if (s.mapMode == MM_ISOTROPIC) {
      double m = std::min(std::fabs(sx), std::fabs(sy));
      sx = std::copysign(m, sx);
      sy = std::copysign(m, sy);
    }
  }
  Xform page;
  page.m11 = sx;
  page.m22 = sy;
  page.dx = s.vox - s.wox * sx;
  page.dy = s.voy - s.woy * sy;
  return s.world.Then(page);
}

}  // namespace emf

// ---- Handles --------------------------------------------------------------------------------

namespace {

gdi::LiveHandles<EnhMetaObj>& LiveEmfs() {
  static gdi::LiveHandles<EnhMetaObj> live;
  return live;
}

}  // namespace

namespace emf {

EnhMetaObj* LookupEmf(HENHMETAFILE h) { return LiveEmfs().Lookup(h); }

// Takes bytes that passed the header check; trims them to the size the header gives.
HENHMETAFILE MakeEmf(std::vector<BYTE> bytes) {
  // The object belongs to this function until Add takes it into the handle table, hence the delete
  // when parsing fails.
  auto* obj = new EnhMetaObj;
  if (!ParseEnhMetaHeader(bytes.data(), bytes.size(), obj->header)) {
    delete obj;
    return nullptr;
  }
  // Trims only if the stated size still covers the header record, so the description stays
  // readable. Of 500 bytes with nBytes 400, 400 are kept; with nBytes 600, all 500.
  if (obj->header.nBytes >= obj->header.nSize && obj->header.nBytes < bytes.size()) bytes.resize(obj->header.nBytes);
  obj->bytes = std::move(bytes);
  return reinterpret_cast<HENHMETAFILE>(LiveEmfs().Add(obj));
}

}  // namespace emf

HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb) {
  if (!pb || nSize < kHeaderMin) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HENHMETAFILE h = MakeEmf(std::vector<BYTE>(pb, pb + nSize));
  if (!h) SetLastError(ERROR_INVALID_DATA);
  return h;
}

// A null name and a failed read give the same error. A file too short for a header is refused by
// SetEnhMetaFileBits with its own error code.
HENHMETAFILE GetEnhMetaFileA(LPCSTR lpName) {
  std::vector<uint8_t> bytes;
  if (!lpName || !ReadWholeFile(WinPathToHost(lpName).c_str(), bytes)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
}

UINT GetEnhMetaFileBits(HENHMETAFILE hemf, UINT nSize, LPBYTE pb) {
  EnhMetaObj* o = LookupEmf(hemf);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!pb) return UINT(o->bytes.size());
  // All or nothing: a buffer that is too small gets no partial data. A null pb asks for the size.
  if (nSize < o->bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(pb, o->bytes.data(), o->bytes.size());
  return UINT(o->bytes.size());
}

UINT GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, LPENHMETAHEADER peh) {
  EnhMetaObj* o = LookupEmf(hemf);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  UINT full = UINT(std::min<size_t>(o->header.nSize, sizeof(ENHMETAHEADER)));
  if (!peh) return full;
  if (nSize < kHeaderMin) return 0;
  ENHMETAHEADER copy = o->header;
  // The copy may be longer than the returned count. For a metafile with an 88-byte header and a
  // 108-byte buffer, 108 bytes are written, the last 20 of them zero, and 88 is returned.
  UINT n = std::min<UINT>(nSize, sizeof(ENHMETAHEADER));
  memcpy(peh, &copy, n);
  return std::min(n, full);
}

// Returns -1 for a bad handle, 0 without a description, and otherwise a count of GBK bytes, not
// characters. The copy is cut at cch, and no terminator is added.
UINT GetEnhMetaFileDescriptionA(HENHMETAFILE hemf, UINT cch, LPSTR out) {
  EnhMetaObj* o = LookupEmf(hemf);
  if (!o) return UINT(-1);
  const ENHMETAHEADER& h = o->header;
  if (!h.nDescription) return 0;
  std::u16string desc;
  for (DWORD i = 0; i < h.nDescription; ++i) desc.push_back(char16_t(Rd16(o->bytes.data() + h.offDescription + 2 * i)));
  std::string gbk = Utf16ToGbk(desc);  // NUL separators stay
  if (!out) return UINT(gbk.size());
  UINT n = std::min<UINT>(cch, UINT(gbk.size()));
  memcpy(out, gbk.data(), n);
  return n;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE hemf) { return LiveEmfs().Delete(hemf) ? TRUE : FALSE; }

HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE hemf, LPCSTR lpFileName) {
  EnhMetaObj* o = LookupEmf(hemf);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::vector<BYTE> bytes = o->bytes;
  // The file is written before the new handle is made, so a failed write leaves no handle behind.
  // Without a file name the copy exists in memory only.
  if (lpFileName && !WriteWholeFile(WinPathToHost(lpFileName).c_str(), bytes.data(), bytes.size())) {
    SetLastError(ERROR_CANTWRITE);
    return nullptr;
  }
  return MakeEmf(std::move(bytes));
}
