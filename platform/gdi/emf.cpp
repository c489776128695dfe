// Enhanced metafiles: record data (reader, writer, header), handles, the recorder behind
// metafile DCs, and playback through the public GDI functions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/core/gbk.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/livehandles.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/text.h"

namespace {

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

}  // namespace

// ---- Record data ------------------------------------------------------------------------------

bool EmfRecordReader::Next(EmfRecord& rec) {
  if (m_done || m_damaged) return false;
  if (m_pos >= m_n) {
    m_done = true;  // data ended without EMR_EOF: what was read stands
    return false;
  }
  if (m_n - m_pos < 8) {
    m_damaged = true;
    return false;
  }
  const BYTE* p = m_p + m_pos;
  DWORD type = Rd32(p), size = Rd32(p + 4);
  if (size < 8 || (size & 3) || size > m_n - m_pos || (m_pos == 0 && type != EMR_HEADER)) {
    m_damaged = true;
    return false;
  }
  rec.type = type;
  rec.size = size;
  rec.data = p;
  m_pos += size;
  if (type == EMR_EOF) m_done = true;
  return true;
}

bool ParseEnhMetaHeader(const BYTE* data, size_t size, ENHMETAHEADER& h) {
  memset(&h, 0, sizeof(h));
  if (!data || size < kHeaderMin) return false;
  Rec r{data, size};
  if (r.U(0) != EMR_HEADER || r.U(40) != ENHMETA_SIGNATURE) return false;
  DWORD nSize = r.U(4);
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
  if (nSize >= 100) {
    h.cbPixelFormat = r.U(88);
    h.offPixelFormat = r.U(92);
    h.bOpenGL = r.U(96);
  }
  if (nSize >= kHeaderFull) h.szlMicrometers = {r.L(100), r.L(104)};
  // A description that does not lie inside the header record is dropped.
  if (h.nDescription && (h.offDescription < kHeaderMin || !r.Has(h.offDescription, size_t(h.nDescription) * 2) ||
                         h.offDescription + size_t(h.nDescription) * 2 > nSize)) {
    h.nDescription = 0;
    h.offDescription = 0;
  }
  return true;
}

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
  if (n) b.insert(b.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
  return *this;
}
EmfWriter::Params& EmfWriter::Params::Pad4() {
  while (b.size() & 3) b.push_back(0);
  return *this;
}

void EmfWriter::Add(DWORD type, const Params& params) {
  size_t len = (params.b.size() + 3) & ~size_t(3);
  Params head;
  head.U32(type).U32(DWORD(8 + len));
  m_body.insert(m_body.end(), head.b.begin(), head.b.end());
  m_body.insert(m_body.end(), params.b.begin(), params.b.end());
  m_body.resize(m_body.size() + (len - params.b.size()), 0);
  ++m_records;
}

std::vector<BYTE> EmfWriter::Finish(const RECTL& bounds, const RECTL& frame, SIZEL devPx, SIZEL devMm, WORD handles,
                                    const std::u16string& description) const {
  const size_t descBytes = description.size() * 2;
  const size_t headerSize = kHeaderFull + ((descBytes + 3) & ~size_t(3));
  const size_t eofSize = 20;
  const size_t total = headerSize + m_body.size() + eofSize;
  Params h;
  h.U32(EMR_HEADER).U32(DWORD(headerSize)).Rect(bounds).Rect(frame).U32(ENHMETA_SIGNATURE).U32(0x10000);
  h.U32(DWORD(total)).U32(DWORD(m_records + 2));
  h.U32(DWORD(handles ? handles : 1));  // nHandles (16 bits) + sReserved
  h.U32(DWORD(description.size())).U32(description.empty() ? 0 : DWORD(kHeaderFull)).U32(0);
  h.I32(devPx.cx).I32(devPx.cy).I32(devMm.cx).I32(devMm.cy);
  h.U32(0).U32(0).U32(0);
  h.I32(LONG(std::min<int64_t>(int64_t(devMm.cx) * 1000, INT32_MAX)));
  h.I32(LONG(std::min<int64_t>(int64_t(devMm.cy) * 1000, INT32_MAX)));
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

void PageState::ApplyRecord(const EmfRecord& rec) {
  Rec r{rec.data, rec.size};
  State& s = m_cur;
  switch (rec.type) {
    case EMR_SETMAPMODE: {
      int mode = int(r.U(8));
      if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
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
      ex = ex * xn / xd;
      ey = ey * yn / yd;
      break;
    }
    case EMR_SAVEDC:
      if (m_saved.size() < 10000) m_saved.push_back(s);
      break;
    case EMR_RESTOREDC: {
      LONG n = r.L(8);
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

Xform PageState::ToDevice() const {
  const State& s = m_cur;
  double sx = 1, sy = 1;
  if (double u = UnitMm(s.mapMode)) {
    sx = u * m_pxPerMmX;
    sy = -u * m_pxPerMmY;
  } else if (s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC) {
    sx = s.vex / s.wex;
    sy = s.vey / s.wey;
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

struct EnhMetaObj {
  std::vector<BYTE> bytes;
  ENHMETAHEADER header;
};

gdi::LiveHandles<EnhMetaObj>& LiveEmfs() {
  static gdi::LiveHandles<EnhMetaObj> live;
  return live;
}

EnhMetaObj* LookupEmf(HENHMETAFILE h) { return LiveEmfs().Lookup(h); }

// Takes bytes that passed the header check; trims them to the size the header gives.
HENHMETAFILE MakeEmf(std::vector<BYTE> bytes) {
  auto* obj = new EnhMetaObj;
  if (!ParseEnhMetaHeader(bytes.data(), bytes.size(), obj->header)) {
    delete obj;
    return nullptr;
  }
  if (obj->header.nBytes >= obj->header.nSize && obj->header.nBytes < bytes.size()) bytes.resize(obj->header.nBytes);
  obj->bytes = std::move(bytes);
  return reinterpret_cast<HENHMETAFILE>(LiveEmfs().Add(obj));
}

}  // namespace

HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb) {
  if (!pb || nSize < kHeaderMin) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HENHMETAFILE h = MakeEmf(std::vector<BYTE>(pb, pb + nSize));
  if (!h) SetLastError(ERROR_INVALID_DATA);
  return h;
}

HENHMETAFILE GetEnhMetaFileA(LPCSTR lpName) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(lpName, bytes)) {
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
  UINT n = std::min<UINT>(nSize, sizeof(ENHMETAHEADER));
  memcpy(peh, &copy, n);
  return std::min(n, full);
}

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
  if (lpFileName && !WriteWholeFile(lpFileName, bytes.data(), bytes.size())) {
    SetLastError(ERROR_CANTWRITE);
    return nullptr;
  }
  return MakeEmf(std::move(bytes));
}

// ---- Recording ---------------------------------------------------------------------------------

namespace {

int RoundI(double v) {
  if (!(v > -2e9)) return -2000000000;
  if (!(v < 2e9)) return 2000000000;
  return int(std::lround(v));
}

int StockIndexOf(HGDIOBJ h) {
  if (!h) return -1;
  for (int i = 0; i <= STOCK_LAST; ++i)
    if (GetStockObject(i) == h) return i;
  return -1;
}

// Colour table entries that follow a BITMAPINFOHEADER of these fields.
size_t ColourTableEntries(WORD bitCount, DWORD compression, DWORD clrUsed) {
  if (compression == BI_BITFIELDS) return 3;
  if (bitCount <= 8) return clrUsed ? std::min<DWORD>(clrUsed, 1u << bitCount) : (1u << bitCount);
  return clrUsed <= 256 ? clrUsed : 0;
}

}  // namespace

EmfRecorder::EmfRecorder(SIZEL devPx, SIZEL devMm, const RECT* frame, std::u16string description,
                         std::string fileName)
    : m_page(devPx, devMm),
      m_devPx(devPx),
      m_devMm(devMm),
      m_hasFrame(frame != nullptr),
      m_frame(frame ? *frame : RECT{0, 0, 0, 0}),
      m_description(std::move(description)),
      m_fileName(std::move(fileName)),
      m_used(1, true) {}

void EmfRecorder::Add(DWORD type, const EmfWriter::Params& p) {
  // Keep the page state in step so that bounds are in reference-device pixels.
  std::vector<BYTE> rec;
  EmfWriter::Params head;
  head.U32(type).U32(DWORD(8 + ((p.b.size() + 3) & ~size_t(3))));
  rec = head.b;
  rec.insert(rec.end(), p.b.begin(), p.b.end());
  rec.resize(8 + ((p.b.size() + 3) & ~size_t(3)), 0);
  EmfRecord view{type, DWORD(rec.size()), rec.data()};
  m_page.ApplyRecord(view);
  m_writer.Add(type, p);
}

void EmfRecorder::U32Record(DWORD type, DWORD v) {
  EmfWriter::Params p;
  p.U32(v);
  Add(type, p);
}

void EmfRecorder::PairRecord(DWORD type, int x, int y) {
  EmfWriter::Params p;
  p.Point(x, y);
  Add(type, p);
}

void EmfRecorder::Include(double x, double y) {
  double dx, dy;
  m_page.ToDevice().Apply(x, y, dx, dy);
  if (!m_hasBounds) {
    m_bl = m_br = dx;
    m_bt = m_bb = dy;
    m_hasBounds = true;
    return;
  }
  m_bl = std::min(m_bl, dx);
  m_br = std::max(m_br, dx);
  m_bt = std::min(m_bt, dy);
  m_bb = std::max(m_bb, dy);
}

void EmfRecorder::IncludeBox(int l, int t, int r, int b) {
  Include(l, t);
  Include(r, t);
  Include(l, b);
  Include(r, b);
}

RECT EmfRecorder::BoundsOf(const POINT* pts, size_t n) {
  RECT rc{0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    if (i == 0) rc = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    rc.left = std::min(rc.left, pts[i].x);
    rc.top = std::min(rc.top, pts[i].y);
    rc.right = std::max(rc.right, pts[i].x);
    rc.bottom = std::max(rc.bottom, pts[i].y);
    Include(pts[i].x, pts[i].y);
  }
  return rc;
}

void EmfRecorder::PolyRecord(DWORD type, DWORD type16, const POINT* pts, size_t n) {
  if (!pts || n == 0) return;
  RECT rc = BoundsOf(pts, n);
  bool small = rc.left >= -32768 && rc.top >= -32768 && rc.right <= 32767 && rc.bottom <= 32767;
  EmfWriter::Params p;
  p.Rect(rc).U32(DWORD(n));
  for (size_t i = 0; i < n; ++i) {
    if (small) {
      p.b.push_back(BYTE(pts[i].x));
      p.b.push_back(BYTE(pts[i].x >> 8));
      p.b.push_back(BYTE(pts[i].y));
      p.b.push_back(BYTE(pts[i].y >> 8));
    } else {
      p.Point(pts[i].x, pts[i].y);
    }
  }
  Add(small ? type16 : type, p);
}

void EmfRecorder::MoveToEx(int x, int y) {
  PairRecord(EMR_MOVETOEX, x, y);
  m_curX = x;
  m_curY = y;
}

void EmfRecorder::LineTo(int x, int y) {
  Include(m_curX, m_curY);
  Include(x, y);
  PairRecord(EMR_LINETO, x, y);
  m_curX = x;
  m_curY = y;
}

void EmfRecorder::Polyline(const POINT* pts, int n) {
  if (n > 0) PolyRecord(EMR_POLYLINE, EMR_POLYLINE16, pts, size_t(n));
}
void EmfRecorder::PolylineTo(const POINT* pts, DWORD n) {
  if (!pts || !n) return;
  Include(m_curX, m_curY);
  PolyRecord(EMR_POLYLINETO, EMR_POLYLINETO16, pts, n);
  m_curX = pts[n - 1].x;
  m_curY = pts[n - 1].y;
}
void EmfRecorder::Polygon(const POINT* pts, int n) {
  if (n > 0) PolyRecord(EMR_POLYGON, EMR_POLYGON16, pts, size_t(n));
}
void EmfRecorder::PolyBezier(const POINT* pts, DWORD n) { PolyRecord(EMR_POLYBEZIER, EMR_POLYBEZIER16, pts, n); }
void EmfRecorder::PolyBezierTo(const POINT* pts, DWORD n) {
  if (!pts || !n) return;
  Include(m_curX, m_curY);
  PolyRecord(EMR_POLYBEZIERTO, EMR_POLYBEZIERTO16, pts, n);
  m_curX = pts[n - 1].x;
  m_curY = pts[n - 1].y;
}

void EmfRecorder::PolyPolygon(const POINT* pts, const INT* counts, int n) {
  if (!pts || !counts || n <= 0) return;
  size_t total = 0;
  for (int i = 0; i < n; ++i) {
    if (counts[i] < 0) return;
    total += size_t(counts[i]);
  }
  RECT rc = BoundsOf(pts, total);
  EmfWriter::Params p;
  p.Rect(rc).U32(DWORD(n)).U32(DWORD(total));
  for (int i = 0; i < n; ++i) p.U32(DWORD(counts[i]));
  for (size_t i = 0; i < total; ++i) p.Point(pts[i].x, pts[i].y);
  Add(EMR_POLYPOLYGON, p);
}

void EmfRecorder::PolyPolyline(const POINT* pts, const DWORD* counts, DWORD n) {
  if (!pts || !counts || n == 0) return;
  size_t total = 0;
  for (DWORD i = 0; i < n; ++i) total += counts[i];
  RECT rc = BoundsOf(pts, total);
  EmfWriter::Params p;
  p.Rect(rc).U32(n).U32(DWORD(total));
  for (DWORD i = 0; i < n; ++i) p.U32(counts[i]);
  for (size_t i = 0; i < total; ++i) p.Point(pts[i].x, pts[i].y);
  Add(EMR_POLYPOLYLINE, p);
}

void EmfRecorder::BoxRecord(DWORD type, int l, int t, int r, int b) {
  IncludeBox(l, t, r, b);
  EmfWriter::Params p;
  p.Rect(RECT{l, t, r, b});
  Add(type, p);
}

void EmfRecorder::Rectangle(int l, int t, int r, int b) { BoxRecord(EMR_RECTANGLE, l, t, r, b); }
void EmfRecorder::Ellipse(int l, int t, int r, int b) { BoxRecord(EMR_ELLIPSE, l, t, r, b); }
void EmfRecorder::RoundRect(int l, int t, int r, int b, int w, int h) {
  IncludeBox(l, t, r, b);
  EmfWriter::Params p;
  p.Rect(RECT{l, t, r, b}).Point(w, h);
  Add(EMR_ROUNDRECT, p);
}

void EmfRecorder::ArcRecord(DWORD type, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  IncludeBox(l, t, r, b);
  EmfWriter::Params p;
  p.Rect(RECT{l, t, r, b}).Point(xs, ys).Point(xe, ye);
  Add(type, p);
}
void EmfRecorder::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { ArcRecord(EMR_ARC, l, t, r, b, xs, ys, xe, ye); }
void EmfRecorder::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { ArcRecord(EMR_ARCTO, l, t, r, b, xs, ys, xe, ye); }
void EmfRecorder::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { ArcRecord(EMR_PIE, l, t, r, b, xs, ys, xe, ye); }
void EmfRecorder::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { ArcRecord(EMR_CHORD, l, t, r, b, xs, ys, xe, ye); }

void EmfRecorder::SetPixelV(int x, int y, COLORREF c) {
  Include(x, y);
  EmfWriter::Params p;
  p.Point(x, y).U32(c);
  Add(EMR_SETPIXELV, p);
}

void EmfRecorder::SetWorldTransform(const XFORM& xf) {
  EmfWriter::Params p;
  p.F32(xf.eM11).F32(xf.eM12).F32(xf.eM21).F32(xf.eM22).F32(xf.eDx).F32(xf.eDy);
  Add(EMR_SETWORLDTRANSFORM, p);
}

void EmfRecorder::ModifyWorldTransform(const XFORM* xf, DWORD mode) {
  XFORM id{1, 0, 0, 1, 0, 0};
  const XFORM& x = xf ? *xf : id;
  EmfWriter::Params p;
  p.F32(x.eM11).F32(x.eM12).F32(x.eM21).F32(x.eM22).F32(x.eDx).F32(x.eDy).U32(mode);
  Add(EMR_MODIFYWORLDTRANSFORM, p);
}

void EmfRecorder::IntersectClipRect(int l, int t, int r, int b) {
  EmfWriter::Params p;
  p.Rect(RECT{l, t, r, b});
  Add(EMR_INTERSECTCLIPRECT, p);
}

void EmfRecorder::ExcludeClipRect(int l, int t, int r, int b) {
  EmfWriter::Params p;
  p.Rect(RECT{l, t, r, b});
  Add(EMR_EXCLUDECLIPRECT, p);
}

void EmfRecorder::RegionRecord(DWORD type, HRGN rgn, DWORD extra, bool withBrush, DWORD brushIndex) {
  std::vector<BYTE> data;
  if (rgn) {
    DWORD size = GetRegionData(rgn, 0, nullptr);
    if (size) {
      data.resize(size);
      if (GetRegionData(rgn, size, reinterpret_cast<LPRGNDATA>(data.data())) == 0) data.clear();
    }
  }
  EmfWriter::Params p;
  if (type == EMR_EXTSELECTCLIPRGN) {
    p.U32(DWORD(data.size())).U32(extra);
  } else {
    RECT box{0, 0, 0, 0};
    if (rgn) GetRgnBox(rgn, &box);
    IncludeBox(box.left, box.top, box.right, box.bottom);
    p.Rect(box).U32(DWORD(data.size()));
    if (withBrush) p.U32(brushIndex);
  }
  // Region data is stored field by field: the header, then the rectangles.
  if (data.size() >= sizeof(RGNDATAHEADER)) {
    const RGNDATA* rd = reinterpret_cast<const RGNDATA*>(data.data());
    p.U32(32).U32(rd->rdh.iType).U32(rd->rdh.nCount).U32(rd->rdh.nRgnSize).Rect(rd->rdh.rcBound);
    const RECT* rects = reinterpret_cast<const RECT*>(rd->Buffer);
    size_t fit = (data.size() - sizeof(RGNDATAHEADER)) / sizeof(RECT);
    for (size_t i = 0; i < std::min<size_t>(rd->rdh.nCount, fit); ++i) p.Rect(rects[i]);
  }
  Add(type, p);
}

void EmfRecorder::ExtSelectClipRgn(HRGN rgn, int mode) { RegionRecord(EMR_EXTSELECTCLIPRGN, rgn, DWORD(mode), false, 0); }
void EmfRecorder::FillRgn(HRGN rgn, HBRUSH br) {
  DWORD ih = 0;
  int stock = StockIndexOf(br);
  if (stock >= 0) ih = ENHMETA_STOCK_OBJECT | DWORD(stock);
  else ih = HandleFor(br);
  if (!ih) return;
  RegionRecord(EMR_FILLRGN, rgn, 0, true, ih);
}
void EmfRecorder::PaintRgn(HRGN rgn) { RegionRecord(EMR_PAINTRGN, rgn, 0, false, 0); }

void EmfRecorder::PathDraw(DWORD type) {
  EmfWriter::Params p;
  p.Rect(RECT{0, 0, -1, -1});
  Add(type, p);
}

namespace {

// What an object is now: its type and logical record. A handle deleted and then reused for
// a new object is told apart from the object the metafile already holds.
std::vector<BYTE> ObjectSignature(HGDIOBJ h) {
  DWORD type = GetObjectType(h);
  int size = GetObjectA(h, 0, nullptr);
  if (size <= 0 || size > 4096) size = 64;
  std::vector<BYTE> sig(size_t(size) + 4, 0);
  memcpy(sig.data(), &type, 4);
  GetObjectA(h, size, sig.data() + 4);
  return sig;
}

}  // namespace

DWORD EmfRecorder::HandleFor(HGDIOBJ h) {
  std::vector<BYTE> sig = ObjectSignature(h);
  auto it = m_handles.find(h);
  if (it != m_handles.end()) {
    if (m_signatures[h] == sig) return it->second;
    m_handles.erase(it);  // a new object under an old handle: the metafile's copy stays
  }
  DWORD type = GetObjectType(h);
  if (type != OBJ_PEN && type != OBJ_EXTPEN && type != OBJ_BRUSH && type != OBJ_FONT) return 0;
  size_t index = 1;
  while (index < m_used.size() && m_used[index]) ++index;
  if (index >= kMaxObjects) return 0;
  EmfWriter::Params p;
  p.U32(DWORD(index));
  DWORD recType = 0;
  if (type == OBJ_PEN) {
    LOGPEN lp{};
    if (!GetObjectA(h, sizeof(lp), &lp)) return 0;
    p.U32(lp.lopnStyle).I32(lp.lopnWidth.x).I32(0).U32(lp.lopnColor);
    recType = EMR_CREATEPEN;
  } else if (type == OBJ_EXTPEN) {
    int size = GetObjectA(h, 0, nullptr);
    if (size < int(sizeof(EXTLOGPEN)) - int(sizeof(DWORD))) return 0;
    std::vector<BYTE> buf(size_t(size) + sizeof(EXTLOGPEN));
    if (!GetObjectA(h, size, buf.data())) return 0;
    EXTLOGPEN elp;
    memcpy(&elp, buf.data(), std::min(sizeof(elp), buf.size()));
    DWORD entries = std::min<DWORD>(elp.elpNumEntries, 16);
    p.U32(0).U32(0).U32(0).U32(0);  // no brush bitmap
    p.U32(elp.elpPenStyle).U32(elp.elpWidth).U32(elp.elpBrushStyle).U32(elp.elpColor).U32(DWORD(elp.elpHatch));
    p.U32(entries);
    const BYTE* styles = buf.data() + offsetof(EXTLOGPEN, elpStyleEntry);
    for (DWORD i = 0; i < entries; ++i) {
      DWORD v;
      memcpy(&v, styles + 4 * i, 4);
      p.U32(v);
    }
    recType = EMR_EXTCREATEPEN;
  } else if (type == OBJ_BRUSH) {
    LOGBRUSH lb{};
    if (!GetObjectA(h, sizeof(lb), &lb)) return 0;
    gdi::BrushObj* bo = gdi::LookupBrush(h);
    if ((lb.lbStyle == BS_PATTERN || lb.lbStyle == BS_DIBPATTERN || lb.lbStyle == BS_DIBPATTERNPT) && bo &&
        bo->patW > 0 && bo->patH > 0 && size_t(bo->patW) * size_t(bo->patH) == bo->pattern.size()) {
      // Pattern brushes are stored as a 32-bit DIB, bottom-up.
      p.U32(DIB_RGB_COLORS).U32(32).U32(40).U32(72).U32(DWORD(bo->pattern.size() * 4));
      p.U32(40).I32(bo->patW).I32(bo->patH).U32(1 | (32u << 16)).U32(BI_RGB).U32(0).U32(0).U32(0).U32(0).U32(0);
      for (int y = bo->patH - 1; y >= 0; --y)
        for (int x = 0; x < bo->patW; ++x) {
          uint32_t v = bo->pattern[size_t(y) * size_t(bo->patW) + size_t(x)];
          if (bo->patMono) {
            COLORREF c = v ? 0xFFFFFF : 0;
            v = gdi::ColorToPixel(c);
          }
          p.U32(v & 0xFFFFFF);
        }
      recType = EMR_CREATEDIBPATTERNBRUSHPT;
    } else {
      UINT style = lb.lbStyle == BS_SOLID || lb.lbStyle == BS_NULL || lb.lbStyle == BS_HATCHED ? lb.lbStyle : BS_SOLID;
      p.U32(style).U32(lb.lbColor).U32(DWORD(lb.lbHatch));
      recType = EMR_CREATEBRUSHINDIRECT;
    }
  } else {
    LOGFONTA lf{};
    if (!GetObjectA(h, sizeof(lf), &lf)) return 0;
    p.I32(lf.lfHeight).I32(lf.lfWidth).I32(lf.lfEscapement).I32(lf.lfOrientation).I32(lf.lfWeight);
    p.b.insert(p.b.end(), {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                           lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily});
    std::u16string face = GbkToUtf16(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
    face.resize(LF_FACESIZE, u'\0');
    face[LF_FACESIZE - 1] = u'\0';
    for (char16_t c : face) p.b.push_back(BYTE(c)), p.b.push_back(BYTE(c >> 8));
    recType = EMR_EXTCREATEFONTINDIRECTW;
  }
  if (index >= m_used.size()) m_used.resize(index + 1, false);
  m_used[index] = true;
  m_maxHandles = std::max(m_maxHandles, index + 1);
  m_handles[h] = DWORD(index);
  m_signatures[h] = std::move(sig);
  Add(recType, p);
  return DWORD(index);
}

void EmfRecorder::SelectObject(HGDIOBJ h) {
  DWORD type = GetObjectType(h);
  int stock = StockIndexOf(h);
  DWORD ih = stock >= 0 ? (ENHMETA_STOCK_OBJECT | DWORD(stock)) : HandleFor(h);
  if (!ih) return;
  if (type == OBJ_BRUSH) m_brush = h;
  U32Record(EMR_SELECTOBJECT, ih);
}

void EmfRecorder::DeleteObject(HGDIOBJ h) {
  auto it = m_handles.find(h);
  if (it == m_handles.end()) return;
  U32Record(EMR_DELETEOBJECT, it->second);
  if (it->second < m_used.size()) m_used[it->second] = false;
  m_handles.erase(it);
  m_signatures.erase(h);
}

void EmfRecorder::ExtTextOutA(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  if (!text && count) return;
  std::string_view bytes(text ? text : "", count);
  std::u16string wide;
  std::vector<INT> adv;
  bool haveDx = dx != nullptr;
  // One UTF-16 unit per GBK character, its advance the sum of its bytes' advances.
  for (size_t i = 0; i < bytes.size();) {
    size_t len = (BYTE(bytes[i]) >= 0x81 && BYTE(bytes[i]) <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
    std::u16string w = GbkToUtf16(bytes.substr(i, len));
    INT a = 0;
    if (haveDx) {
      for (size_t k = 0; k < len; ++k) a += dx[i + k];
    }
    for (size_t k = 0; k < w.size(); ++k) {
      wide.push_back(w[k]);
      adv.push_back(k == 0 ? a : 0);
    }
    i += len;
  }
  Include(x, y);
  if (rect) IncludeBox(rect->left, rect->top, rect->right, rect->bottom);
  const size_t strOff = 76;
  const size_t strBytes = (wide.size() * 2 + 3) & ~size_t(3);
  EmfWriter::Params p;
  RECT bounds{0, 0, -1, -1};
  p.Rect(bounds).U32(GM_COMPATIBLE).F32(1).F32(1);
  p.Point(x, y).U32(DWORD(wide.size())).U32(DWORD(strOff)).U32(options);
  p.Rect(rect ? *rect : RECT{0, 0, -1, -1});
  p.U32(haveDx && !wide.empty() ? DWORD(strOff + strBytes) : 0);
  for (char16_t c : wide) p.b.push_back(BYTE(c)), p.b.push_back(BYTE(c >> 8));
  p.Pad4();
  if (haveDx)
    for (INT a : adv) p.I32(a);
  Add(EMR_EXTTEXTOUTW, p);
}

namespace {

// The source DC's pixels in (xs, ys, w, h) as a 24-bit bottom-up DIB; pixels outside the
// source are white.
bool SourceDib(HDC src, int xs, int ys, int w, int h, std::vector<BYTE>& bmi, std::vector<BYTE>& bits) {
  if (w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 26)) return false;
  gdi::DcRecord* dc = gdi::DcBeginDraw(src);
  if (!dc) return false;
  EmfWriter::Params hp;
  hp.U32(40).I32(w).I32(h).U32(1 | (24u << 16)).U32(BI_RGB).U32(0).U32(0).U32(0).U32(0).U32(0);
  bmi = hp.b;
  const size_t stride = size_t(DibRowBytes(w, 24));
  bits.assign(stride * size_t(h), 0xFF);
  for (int row = 0; row < h; ++row) {
    BYTE* d = bits.data() + stride * size_t(h - 1 - row);
    for (int x = 0; x < w; ++x) {
      POINT pt = dc->ToDevice(xs + x, ys + row);
      if (pt.x < dc->visible.left || pt.x >= dc->visible.right || pt.y < dc->visible.top || pt.y >= dc->visible.bottom ||
          !dc->surface)
        continue;
      uint32_t v = *dc->Pixel(pt.x, pt.y);
      d[3 * x] = BYTE(v);
      d[3 * x + 1] = BYTE(v >> 8);
      d[3 * x + 2] = BYTE(v >> 16);
    }
  }
  gdi::DcEndDraw(dc);
  return true;
}

bool RopUsesSource(DWORD rop) { return ((rop >> 2) & 0x330033) != (rop & 0x330033); }

}  // namespace

void EmfRecorder::StretchBlt(int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop) {
  const bool stretch = ws != w || hs != h;
  std::vector<BYTE> bmi, bits;
  if (src && RopUsesSource(rop) && !SourceDib(src, xs, ys, ws, hs, bmi, bits)) return;
  IncludeBox(x, y, x + w, y + h);
  const size_t head = stretch ? 108 : 100;
  EmfWriter::Params p;
  p.Rect(RECT{x, y, x + w - 1, y + h - 1}).I32(x).I32(y).I32(w).I32(h).U32(rop).I32(0).I32(0);
  p.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);  // source transform
  p.U32(0).U32(DIB_RGB_COLORS);
  p.U32(bmi.empty() ? 0 : DWORD(head)).U32(DWORD(bmi.size()));
  p.U32(bits.empty() ? 0 : DWORD(head + bmi.size())).U32(DWORD(bits.size()));
  if (stretch) p.I32(ws).I32(hs);
  p.Bytes(bmi.data(), bmi.size()).Bytes(bits.data(), bits.size());
  Add(stretch ? EMR_STRETCHBLT : EMR_BITBLT, p);
}

void EmfRecorder::BitBlt(int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop) {
  StretchBlt(x, y, w, h, src, xs, ys, w, h, rop);
}

void EmfRecorder::FillRect(const RECT* rc, HBRUSH br) {
  if (!rc) return;
  HGDIOBJ old = m_brush;
  int stock = StockIndexOf(br);
  DWORD ih = stock >= 0 ? (ENHMETA_STOCK_OBJECT | DWORD(stock)) : HandleFor(br);
  if (!ih) return;  // a system-colour index is no object the metafile can hold
  U32Record(EMR_SELECTOBJECT, ih);
  BitBlt(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, nullptr, 0, 0, PATCOPY);
  if (old) SelectObject(old);
  else U32Record(EMR_SELECTOBJECT, ENHMETA_STOCK_OBJECT | WHITE_BRUSH);
  m_brush = old;
}

namespace {

// Size of the header plus colour table, and of the bits, of a packed DIB; false when the
// header is unusable.
bool DibSizes(const BITMAPINFO* bmi, UINT usage, UINT lines, size_t& infoBytes, size_t& bitsBytes) {
  if (!bmi) return false;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < 40 || h.biSize > 124 || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768) return false;
  size_t entries = ColourTableEntries(h.biBitCount, h.biCompression, h.biClrUsed);
  size_t entry = usage == DIB_RGB_COLORS ? 4 : 2;
  if (h.biCompression == BI_BITFIELDS) entry = 4;
  infoBytes = h.biSize + entries * entry;
  int64_t rows = std::llabs(int64_t(h.biHeight));
  if (lines && lines < rows) rows = lines;
  if (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS)
    bitsBytes = size_t(DibRowBytes(h.biWidth, h.biBitCount)) * size_t(rows);
  else
    bitsBytes = h.biSizeImage;
  return bitsBytes > 0 && bitsBytes < (size_t(1) << 28);
}

}  // namespace

void EmfRecorder::StretchDIBits(int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, const void* bits,
                                const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  size_t infoBytes = 0, bitsBytes = 0;
  if (!bits || !DibSizes(bmi, usage, 0, infoBytes, bitsBytes)) return;
  IncludeBox(xd, yd, xd + wd, yd + hd);
  const size_t head = 80;
  EmfWriter::Params p;
  p.Rect(RECT{xd, yd, xd + wd - 1, yd + hd - 1}).I32(xd).I32(yd).I32(xs).I32(ys).I32(ws).I32(hs);
  p.U32(DWORD(head)).U32(DWORD(infoBytes)).U32(DWORD(head + infoBytes)).U32(DWORD(bitsBytes));
  p.U32(usage).U32(rop).I32(wd).I32(hd);
  p.Bytes(bmi, infoBytes).Bytes(bits, bitsBytes);
  Add(EMR_STRETCHDIBITS, p);
}

void EmfRecorder::SetDIBitsToDevice(int xd, int yd, DWORD w, DWORD h, int xs, int ys, UINT start, UINT lines,
                                    const void* bits, const BITMAPINFO* bmi, UINT usage) {
  size_t infoBytes = 0, bitsBytes = 0;
  if (!bits || !DibSizes(bmi, usage, lines, infoBytes, bitsBytes)) return;
  IncludeBox(xd, yd, xd + int(w), yd + int(h));
  const size_t head = 76;
  EmfWriter::Params p;
  p.Rect(RECT{xd, yd, xd + int(w) - 1, yd + int(h) - 1}).I32(xd).I32(yd).I32(xs).I32(ys).U32(w).U32(h);
  p.U32(DWORD(head)).U32(DWORD(infoBytes)).U32(DWORD(head + infoBytes)).U32(DWORD(bitsBytes));
  p.U32(usage).U32(start).U32(lines);
  p.Bytes(bmi, infoBytes).Bytes(bits, bitsBytes);
  Add(EMR_SETDIBITSTODEVICE, p);
}

std::vector<BYTE> EmfRecorder::Finish() {
  RECTL bounds{0, 0, -1, -1};
  if (m_hasBounds)
    bounds = {LONG(std::floor(m_bl)), LONG(std::floor(m_bt)), LONG(std::ceil(m_br)), LONG(std::ceil(m_bb))};
  RECTL frame = m_frame;
  if (!m_hasFrame) {
    // The frame of a picture drawn without one: its bounds in 0.01 mm.
    double fx = m_devPx.cx > 0 ? 100.0 * m_devMm.cx / m_devPx.cx : 2540.0 / 96;
    double fy = m_devPx.cy > 0 ? 100.0 * m_devMm.cy / m_devPx.cy : 2540.0 / 96;
    frame = m_hasBounds ? RECTL{RoundI(bounds.left * fx), RoundI(bounds.top * fy), RoundI((bounds.right + 1) * fx),
                                RoundI((bounds.bottom + 1) * fy)}
                        : RECTL{0, 0, 0, 0};
  }
  return m_writer.Finish(bounds, frame, m_devPx, m_devMm, WORD(std::min<size_t>(m_maxHandles, kMaxObjects)),
                         m_description);
}

EmfRecorder* EmfRecorderOf(HDC hdc) {
  gdi::DcRecord* dc = gdi::LookupDC(hdc);
  return dc ? dynamic_cast<EmfRecorder*>(dc->recorder.get()) : nullptr;
}

HDC CreateEnhMetaFileA(HDC hdcRef, LPCSTR lpFilename, const RECT* lpRect, LPCSTR lpDescription) {
  HDC ref = hdcRef ? hdcRef : GdiGetScreenDC();
  SIZEL px{ref ? GetDeviceCaps(ref, HORZRES) : 0, ref ? GetDeviceCaps(ref, VERTRES) : 0};
  SIZEL mm{ref ? GetDeviceCaps(ref, HORZSIZE) : 0, ref ? GetDeviceCaps(ref, VERTSIZE) : 0};
  if (!hdcRef && ref) GdiReleaseDC(ref);
  if (px.cx <= 0 || px.cy <= 0) px = {1024, 768};
  if (mm.cx <= 0 || mm.cy <= 0) mm = {LONG(px.cx * 25.4 / 96 + 0.5), LONG(px.cy * 25.4 / 96 + 0.5)};
  if (lpFilename) {
    // Fail now, as the original does, when the file cannot be created.
    FILE* f = fopen(lpFilename, "wb");
    if (!f) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return nullptr;
    }
    fclose(f);
  }
  // "Application\0Title\0\0": up to the double NUL.
  std::u16string desc;
  if (lpDescription) {
    const char* p = lpDescription;
    for (int part = 0; part < 2 && *p; ++part) {
      size_t len = strlen(p);
      desc += GbkToUtf16(std::string_view(p, len));
      desc.push_back(u'\0');
      p += len + 1;
    }
    if (!desc.empty()) desc.push_back(u'\0');
  }
  HDC dc = CreateCompatibleDC(hdcRef);
  gdi::DcRecord* rec = gdi::LookupDC(dc);
  if (!rec) {
    if (dc) DeleteDC(dc);
    return nullptr;
  }
  rec->recorder = std::make_unique<EmfRecorder>(px, mm, lpRect, std::move(desc), lpFilename ? lpFilename : "");
  return dc;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  EmfRecorder* r = EmfRecorderOf(hdc);
  if (!r) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::vector<BYTE> bytes = r->Finish();
  std::string file = r->FileName();
  DeleteDC(hdc);
  if (!file.empty() && !WriteWholeFile(file.c_str(), bytes.data(), bytes.size())) {
    SetLastError(ERROR_CANTWRITE);
    return nullptr;
  }
  return MakeEmf(std::move(bytes));
}

// ---- Playback ----------------------------------------------------------------------------------

namespace {

class EmfPlayer {
 public:
  EmfPlayer(HDC hdc, const ENHMETAHEADER& h, const RECT& dest)
      : m_hdc(hdc), m_page(h.szlDevice, h.szlMillimeters), m_table(size_t(std::max<WORD>(h.nHandles, 1)), nullptr) {
    // Frame (0.01 mm) in reference-device pixels, rounded as the recorder's frame came from
    // whole pixels; then mapped onto the destination rectangle.
    double umX = h.szlMicrometers.cx > 0 ? h.szlMicrometers.cx : h.szlMillimeters.cx * 1000.0;
    double umY = h.szlMicrometers.cy > 0 ? h.szlMicrometers.cy : h.szlMillimeters.cy * 1000.0;
    double pxPer01X = umX > 0 && h.szlDevice.cx > 0 ? h.szlDevice.cx * 10.0 / umX : 96 / 2540.0;
    double pxPer01Y = umY > 0 && h.szlDevice.cy > 0 ? h.szlDevice.cy * 10.0 / umY : 96 / 2540.0;
    double fl = std::round(h.rclFrame.left * pxPer01X), ft = std::round(h.rclFrame.top * pxPer01Y);
    double fr = std::round(h.rclFrame.right * pxPer01X), fb = std::round(h.rclFrame.bottom * pxPer01Y);
    if (fr == fl || fb == ft) {
      // No usable frame: use the bounds (inclusive pixels).
      fl = h.rclBounds.left;
      ft = h.rclBounds.top;
      fr = h.rclBounds.right + 1.0;
      fb = h.rclBounds.bottom + 1.0;
    }
    if (fr == fl) fr = fl + 1;
    if (fb == ft) fb = ft + 1;
    m_play.m11 = (double(dest.right) - dest.left) / (fr - fl);
    m_play.m22 = (double(dest.bottom) - dest.top) / (fb - ft);
    m_play.dx = dest.left - fl * m_play.m11;
    m_play.dy = dest.top - ft * m_play.m22;
    m_xf = m_page.ToDevice().Then(m_play);
  }

  // Plays every record; false when a damaged record stopped it.
  bool Play(const BYTE* data, size_t size);

 private:
  POINT T(double x, double y) const {
    double ox, oy;
    m_xf.Apply(x, y, ox, oy);
    return POINT{RoundI(ox), RoundI(oy)};
  }
  // Whether a primitive with these corner or vertex points stays within device coordinates
  // that drawing can handle: damaged or hostile metafiles give coordinates of billions,
  // whose curves alone would take minutes to flatten.
  bool Sane(const POINT* pts, size_t n) const { return emf::DevicePointsSane(m_hdc, pts, n); }
  // Length scale of the current transform (pen widths, font sizes).
  double ScaleX() const { return std::hypot(m_xf.m11, m_xf.m12); }
  double ScaleY() const { return std::hypot(m_xf.m21, m_xf.m22); }
  double Scale() const { return std::sqrt(std::fabs(m_xf.Det())); }
  int ScaleLen(double v, double s) const { return RoundI(v * s); }
  void Record(const EmfRecord& rec);
  void Poly(const Rec& r, DWORD type, bool small);
  void PolyPoly(const Rec& r, DWORD type, bool small);
  void Box(const Rec& r, DWORD type);
  void ArcLike(const Rec& r, DWORD type);
  void SetObject(DWORD index, HGDIOBJ obj);
  HGDIOBJ Object(DWORD index) const;
  void Text(const Rec& r, bool wide);
  void Blit(const Rec& r, DWORD type);
  HRGN RegionFrom(const Rec& r, size_t off, size_t len, bool deviceUnits);
  void Finish();

  HDC m_hdc;
  emf::PageState m_page;
  emf::Xform m_play, m_xf;
  std::vector<HGDIOBJ> m_table;
  HGDIOBJ m_origPen = nullptr, m_origBrush = nullptr, m_origFont = nullptr;
  int m_savedTarget = 0;
  int m_depth = 0;  // SaveDC records played on the target
  HRGN m_initialClip = nullptr;
  bool m_hadClip = false;
};

HGDIOBJ EmfPlayer::Object(DWORD index) const {
  if (index & ENHMETA_STOCK_OBJECT) {
    DWORD stock = index & ~ENHMETA_STOCK_OBJECT;
    return stock <= STOCK_LAST ? GetStockObject(int(stock)) : nullptr;
  }
  return index < m_table.size() ? m_table[index] : nullptr;
}

void EmfPlayer::SetObject(DWORD index, HGDIOBJ obj) {
  if (!obj) return;
  if (index == 0 || index >= kMaxObjects) {
    DeleteObject(obj);
    return;
  }
  if (index >= m_table.size()) m_table.resize(index + 1, nullptr);
  if (m_table[index]) {
    // Replacing a live object: deselect it first so it can really be deleted.
    HGDIOBJ old = m_table[index];
    DWORD t = GetObjectType(old);
    if (GetCurrentObject(m_hdc, t == OBJ_EXTPEN ? OBJ_PEN : t) == old)
      SelectObject(m_hdc, t == OBJ_FONT ? m_origFont : t == OBJ_BRUSH ? m_origBrush : m_origPen);
    DeleteObject(old);
  }
  m_table[index] = obj;
}

void EmfPlayer::Poly(const Rec& r, DWORD type, bool small) {
  DWORD count = r.U(24);
  size_t each = small ? 4 : 8;
  if (!r.Has(28, size_t(count) * each)) return;
  std::vector<POINT> pts(count);
  for (DWORD i = 0; i < count; ++i)
    pts[i] = small ? T(r.S(28 + 4 * i), r.S(30 + 4 * i)) : T(r.L(28 + 8 * i), r.L(32 + 8 * i));
  if (!Sane(pts.data(), pts.size())) return;
  switch (type) {
    case EMR_POLYBEZIER: ::PolyBezier(m_hdc, pts.data(), count); break;
    case EMR_POLYGON: ::Polygon(m_hdc, pts.data(), int(count)); break;
    case EMR_POLYLINE: ::Polyline(m_hdc, pts.data(), int(count)); break;
    case EMR_POLYBEZIERTO: ::PolyBezierTo(m_hdc, pts.data(), count); break;
    case EMR_POLYLINETO: ::PolylineTo(m_hdc, pts.data(), count); break;
  }
}

void EmfPlayer::PolyPoly(const Rec& r, DWORD type, bool small) {
  DWORD polys = r.U(24), total = r.U(28);
  size_t each = small ? 4 : 8;
  if (!r.Has(32, size_t(polys) * 4)) return;
  size_t ptOff = 32 + size_t(polys) * 4;
  if (!r.Has(ptOff, size_t(total) * each)) return;
  std::vector<INT> counts(polys);
  std::vector<DWORD> ucounts(polys);
  uint64_t sum = 0;
  for (DWORD i = 0; i < polys; ++i) {
    ucounts[i] = r.U(32 + 4 * i);
    counts[i] = INT(std::min<DWORD>(ucounts[i], 0x7FFFFFFF));
    sum += ucounts[i];
  }
  if (sum != total) return;
  std::vector<POINT> pts(total);
  for (DWORD i = 0; i < total; ++i)
    pts[i] = small ? T(r.S(ptOff + 4 * i), r.S(ptOff + 2 + 4 * i)) : T(r.L(ptOff + 8 * i), r.L(ptOff + 4 + 8 * i));
  if (!Sane(pts.data(), pts.size())) return;
  if (type == EMR_POLYPOLYGON) ::PolyPolygon(m_hdc, pts.data(), counts.data(), int(polys));
  else ::PolyPolyline(m_hdc, pts.data(), ucounts.data(), polys);
}

void EmfPlayer::Box(const Rec& r, DWORD type) {
  if (!r.Has(8, 16)) return;
  POINT a = T(r.L(8), r.L(12)), b = T(r.L(16), r.L(20));
  POINT box[2] = {a, b};
  if (!Sane(box, 2)) return;
  switch (type) {
    case EMR_RECTANGLE: ::Rectangle(m_hdc, a.x, a.y, b.x, b.y); break;
    case EMR_ELLIPSE: ::Ellipse(m_hdc, a.x, a.y, b.x, b.y); break;
    case EMR_ROUNDRECT:
      if (r.Has(24, 8))
        ::RoundRect(m_hdc, a.x, a.y, b.x, b.y, ScaleLen(r.L(24), ScaleX()), ScaleLen(r.L(28), ScaleY()));
      break;
  }
}

void EmfPlayer::ArcLike(const Rec& r, DWORD type) {
  if (!r.Has(8, 32)) return;
  POINT a = T(r.L(8), r.L(12)), b = T(r.L(16), r.L(20));
  POINT s = T(r.L(24), r.L(28)), e = T(r.L(32), r.L(36));
  POINT box[2] = {a, b};
  if (!Sane(box, 2)) return;
  // A mirroring transform turns counter-clockwise into clockwise: swap the ends.
  if (m_xf.Det() < 0) std::swap(s, e);
  switch (type) {
    case EMR_ARC: ::Arc(m_hdc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y); break;
    case EMR_ARCTO: ::ArcTo(m_hdc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y); break;
    case EMR_PIE: ::Pie(m_hdc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y); break;
    case EMR_CHORD: ::Chord(m_hdc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y); break;
  }
}

}  // namespace

namespace emf {

bool CopyDib(const BYTE* p, size_t cbBmi, const BYTE* bitsIn, size_t cbBits, UINT usage, std::vector<uint32_t>& out) {
  if (!p || cbBmi < 40) return false;
  BITMAPINFOHEADER h;
  h.biSize = Rd32(p);
  h.biWidth = RdL(p + 4);
  h.biHeight = RdL(p + 8);
  h.biPlanes = Rd16(p + 12);
  h.biBitCount = Rd16(p + 14);
  h.biCompression = Rd32(p + 16);
  h.biSizeImage = Rd32(p + 20);
  h.biXPelsPerMeter = RdL(p + 24);
  h.biYPelsPerMeter = RdL(p + 28);
  h.biClrUsed = Rd32(p + 32);
  h.biClrImportant = Rd32(p + 36);
  if (h.biSize < 40 || h.biSize > cbBmi || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
      h.biWidth > 32768 || std::llabs(int64_t(h.biHeight)) > 32768 ||
      int64_t(h.biWidth) * std::llabs(int64_t(h.biHeight)) > (int64_t(1) << 26))
    return false;
  WORD bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return false;
  const size_t storedSize = h.biSize;
  size_t entries = ColourTableEntries(bpp, h.biCompression, h.biClrUsed);
  size_t entrySize = h.biCompression == BI_BITFIELDS || usage == DIB_RGB_COLORS ? 4 : 2;
  // Bit-field masks sit inside headers of 52 bytes and more, else after the header.
  const bool masksInside = h.biCompression == BI_BITFIELDS && storedSize >= 52;
  size_t tableFrom = masksInside ? 40 : storedSize;
  if (tableFrom + entries * entrySize > cbBmi) return false;
  size_t info = 40 + entries * entrySize;
  size_t need = size_t(DibRowBytes(h.biWidth, bpp)) * size_t(std::llabs(int64_t(h.biHeight)));
  if (!bitsIn || cbBits < need) return false;
  // Copied into aligned storage with a 40-byte header in host layout.
  out.assign((info + need + 3) / 4, 0);
  BYTE* o = reinterpret_cast<BYTE*>(out.data());
  h.biSize = 40;
  memcpy(o, &h, sizeof(h));
  if (entries) memcpy(o + 40, p + tableFrom, entries * entrySize);
  memcpy(o + info, bitsIn, need);
  return true;
}

bool CopyPackedDib(const BYTE* p, size_t n, UINT usage, std::vector<uint32_t>& out) {
  if (!p || n < 40) return false;
  DWORD size = Rd32(p);
  WORD bpp = Rd16(p + 14);
  DWORD compression = Rd32(p + 16), clrUsed = Rd32(p + 32);
  if (size < 40 || size > n) return false;
  size_t entrySize = compression == BI_BITFIELDS || usage == DIB_RGB_COLORS ? 4 : 2;
  size_t table = (compression == BI_BITFIELDS && size >= 52) ? 0 : ColourTableEntries(bpp, compression, clrUsed) * entrySize;
  size_t bitsOff = size + table;
  if (bitsOff > n) return false;
  return CopyDib(p, bitsOff, p + bitsOff, n - bitsOff, usage, out);
}

size_t DibInfoBytes(const BITMAPINFO* bmi, UINT usage) {
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  size_t entrySize = h.biCompression == BI_BITFIELDS || usage == DIB_RGB_COLORS ? 4 : 2;
  return 40 + ColourTableEntries(h.biBitCount, h.biCompression, h.biClrUsed) * entrySize;
}

bool DevicePointsSane(HDC hdc, const POINT* pts, size_t n) {
  constexpr LONG kLimit = 1 << 20;
  if (n == 0) return true;
  std::vector<POINT> dev(pts, pts + n);
  if (!LPtoDP(hdc, dev.data(), int(n))) return false;
  for (const POINT& p : dev)
    if (p.x < -kLimit || p.x > kLimit || p.y < -kLimit || p.y > kLimit) return false;
  return true;
}

}  // namespace emf

namespace {

using emf::DibInfoBytes;

// A DIB stored in a record at the given offsets, checked to lie inside the record.
bool PackedDib(const Rec& r, DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits, UINT usage,
               std::vector<uint32_t>& out) {
  if (!r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits)) return false;
  return emf::CopyDib(r.p + offBmi, cbBmi, r.p + offBits, cbBits, usage, out);
}

void EmfPlayer::Blit(const Rec& r, DWORD type) {
  std::vector<uint32_t> dib;
  if (type == EMR_BITBLT || type == EMR_STRETCHBLT) {
    if (!r.Has(8, type == EMR_STRETCHBLT ? 100 : 92)) return;
    LONG x = r.L(24), y = r.L(28), w = r.L(32), h = r.L(36);
    DWORD rop = r.U(40);
    LONG xs = r.L(44), ys = r.L(48);
    UINT usage = r.U(80);
    DWORD offBmi = r.U(84), cbBmi = r.U(88), offBits = r.U(92), cbBits = r.U(96);
    LONG ws = type == EMR_STRETCHBLT ? r.L(100) : w, hs = type == EMR_STRETCHBLT ? r.L(104) : h;
    POINT a = T(x, y), b = T(double(x) + w, double(y) + h);
    POINT box[2] = {a, b};
    if (!Sane(box, 2)) return;
    if (cbBmi == 0) {
      ::PatBlt(m_hdc, a.x, a.y, b.x - a.x, b.y - a.y, rop);
      return;
    }
    if (!PackedDib(r, offBmi, cbBmi, offBits, cbBits, usage, dib)) return;
    const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const BYTE* bits = reinterpret_cast<const BYTE*>(dib.data()) + DibInfoBytes(bmi, usage);
    ::StretchDIBits(m_hdc, a.x, a.y, b.x - a.x, b.y - a.y, xs, ys, ws, hs, bits, bmi, usage, rop);
    return;
  }
  if (type == EMR_STRETCHDIBITS) {
    if (!r.Has(8, 72)) return;
    LONG x = r.L(24), y = r.L(28), xs = r.L(32), ys = r.L(36), ws = r.L(40), hs = r.L(44);
    DWORD offBmi = r.U(48), cbBmi = r.U(52), offBits = r.U(56), cbBits = r.U(60);
    UINT usage = r.U(64);
    DWORD rop = r.U(68);
    LONG wd = r.L(72), hd = r.L(76);
    if (!PackedDib(r, offBmi, cbBmi, offBits, cbBits, usage, dib)) return;
    const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(dib.data());
    size_t info = DibInfoBytes(bmi, usage);
    POINT a = T(x, y), b = T(double(x) + wd, double(y) + hd);
    POINT box[2] = {a, b};
    if (!Sane(box, 2)) return;
    ::StretchDIBits(m_hdc, a.x, a.y, b.x - a.x, b.y - a.y, xs, ys, ws, hs,
                    reinterpret_cast<const BYTE*>(dib.data()) + info, bmi, usage, rop);
    return;
  }
  // EMR_SETDIBITSTODEVICE: the bits hold cScans rows from iStartScan; drawn 1:1 in logical
  // units, scaled like everything else.
  if (!r.Has(8, 68)) return;
  LONG x = r.L(24), y = r.L(28), xs = r.L(32), ys = r.L(36), w = r.L(40), h = r.L(44);
  DWORD offBmi = r.U(48), cbBmi = r.U(52), offBits = r.U(56), cbBits = r.U(60);
  UINT usage = r.U(64);
  if (!PackedDib(r, offBmi, cbBmi, offBits, cbBits, usage, dib)) return;
  const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(dib.data());
  size_t info = DibInfoBytes(bmi, usage);
  POINT a = T(x, y), b = T(double(x) + w, double(y) + h);
  POINT box[2] = {a, b};
  if (!Sane(box, 2)) return;
  ::StretchDIBits(m_hdc, a.x, a.y, b.x - a.x, b.y - a.y, xs, ys, w, h, reinterpret_cast<const BYTE*>(dib.data()) + info,
                  bmi, usage, SRCCOPY);
}

HRGN EmfPlayer::RegionFrom(const Rec& r, size_t off, size_t len, bool deviceUnits) {
  if (len < 32 || !r.Has(off, len)) return nullptr;
  DWORD count = r.U(off + 8);
  if (count > (len - 32) / 16) count = DWORD((len - 32) / 16);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  if (!rgn) return nullptr;
  for (DWORD i = 0; i < count; ++i) {
    size_t o = off + 32 + 16 * size_t(i);
    double l = r.L(o), t = r.L(o + 4), rr = r.L(o + 8), b = r.L(o + 12);
    double ax, ay, bx, by;
    if (deviceUnits) {
      // Device units of the reference device: the playback mapping only, then the target's
      // own logical-to-device mapping.
      m_play.Apply(l, t, ax, ay);
      m_play.Apply(rr, b, bx, by);
    } else {
      m_xf.Apply(l, t, ax, ay);
      m_xf.Apply(rr, b, bx, by);
    }
    POINT pts[2] = {{RoundI(ax), RoundI(ay)}, {RoundI(bx), RoundI(by)}};
    if (!Sane(pts, 2)) continue;
    if (deviceUnits) LPtoDP(m_hdc, pts, 2);
    HRGN one = CreateRectRgn(std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
                             std::max(pts[0].y, pts[1].y));
    if (one) {
      CombineRgn(rgn, rgn, one, RGN_OR);
      DeleteObject(one);
    }
  }
  return rgn;
}

void EmfPlayer::Text(const Rec& r, bool wide) {
  if (!r.Has(8, 68)) return;
  LONG x = r.L(36), y = r.L(40);
  DWORD nChars = r.U(44), offString = r.U(48), options = r.U(52);
  RECT rc{r.L(56), r.L(60), r.L(64), r.L(68)};
  DWORD offDx = r.U(72);
  if (nChars > 0x100000 || !r.Has(offString, size_t(nChars) * (wide ? 2 : 1))) return;
  std::string text;
  std::vector<INT> charDx;
  bool haveDx = offDx != 0 && r.Has(offDx, size_t(nChars) * 4);
  const double sx = ScaleX();
  if (wide) {
    std::u16string w;
    for (DWORD i = 0; i < nChars; ++i) w.push_back(char16_t(Rd16(r.p + offString + 2 * i)));
    // Each UTF-16 unit becomes one or two GBK bytes; its advance goes on the first byte.
    for (DWORD i = 0; i < nChars; ++i) {
      std::string g = Utf16ToGbk(std::u16string_view(&w[i], 1));
      INT adv = haveDx ? ScaleLen(r.L(offDx + 4 * i), sx) : 0;
      for (size_t k = 0; k < g.size(); ++k) {
        text.push_back(g[k]);
        charDx.push_back(k == 0 ? adv : 0);
      }
    }
  } else {
    text.assign(reinterpret_cast<const char*>(r.p + offString), nChars);
    for (DWORD i = 0; i < nChars && haveDx; ++i) charDx.push_back(ScaleLen(r.L(offDx + 4 * i), sx));
  }
  POINT ref = T(x, y);
  if (!Sane(&ref, 1)) return;
  RECT trc{0, 0, 0, 0};
  const RECT* prc = nullptr;
  if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
    POINT a = T(rc.left, rc.top), b = T(rc.right, rc.bottom);
    trc = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    prc = &trc;
  }
  ::ExtTextOutA(m_hdc, ref.x, ref.y, options & ~UINT(ETO_GLYPH_INDEX), prc, text.data(), UINT(text.size()),
                haveDx ? charDx.data() : nullptr);
}

void EmfPlayer::Record(const EmfRecord& rec) {
  Rec r{rec.data, rec.size};
  switch (rec.type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO: Poly(r, rec.type, false); break;
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: Poly(r, rec.type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER), true); break;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE: PolyPoly(r, rec.type, false); break;
    case EMR_POLYPOLYGON16:
    case EMR_POLYPOLYLINE16: PolyPoly(r, rec.type - (EMR_POLYPOLYLINE16 - EMR_POLYPOLYLINE), true); break;
    case EMR_MOVETOEX: {
      POINT p = T(r.L(8), r.L(12));
      if (!Sane(&p, 1)) break;
      ::MoveToEx(m_hdc, p.x, p.y, nullptr);
      break;
    }
    case EMR_LINETO: {
      POINT p = T(r.L(8), r.L(12));
      if (!Sane(&p, 1)) break;
      ::LineTo(m_hdc, p.x, p.y);
      break;
    }
    case EMR_SETPIXELV: {
      POINT p = T(r.L(8), r.L(12));
      ::SetPixelV(m_hdc, p.x, p.y, r.U(16));
      break;
    }
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT: Box(r, rec.type); break;
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_PIE:
    case EMR_CHORD: ArcLike(r, rec.type); break;
    case EMR_SETTEXTCOLOR: ::SetTextColor(m_hdc, r.U(8)); break;
    case EMR_SETBKCOLOR: ::SetBkColor(m_hdc, r.U(8)); break;
    case EMR_SETBKMODE: ::SetBkMode(m_hdc, int(r.U(8))); break;
    case EMR_SETPOLYFILLMODE: ::SetPolyFillMode(m_hdc, int(r.U(8))); break;
    case EMR_SETROP2: ::SetROP2(m_hdc, int(r.U(8))); break;
    case EMR_SETSTRETCHBLTMODE: ::SetStretchBltMode(m_hdc, int(r.U(8))); break;
    case EMR_SETARCDIRECTION: ::SetArcDirection(m_hdc, int(r.U(8))); break;
    case EMR_SETTEXTALIGN: ::SetTextAlign(m_hdc, r.U(8)); break;
    case EMR_SETMAPMODE:
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: m_page.ApplyRecord(rec); break;
    case EMR_SAVEDC:
      m_page.ApplyRecord(rec);
      if (::SaveDC(m_hdc)) ++m_depth;
      break;
    case EMR_RESTOREDC: {
      int before = m_page.Depth();
      m_page.ApplyRecord(rec);
      int levels = before - m_page.Depth();
      if (levels > 0 && levels <= m_depth) {
        ::RestoreDC(m_hdc, -levels);
        m_depth -= levels;
      }
      break;
    }
    case EMR_SELECTOBJECT: {
      HGDIOBJ obj = Object(r.U(8));
      if (obj) ::SelectObject(m_hdc, obj);
      break;
    }
    case EMR_DELETEOBJECT: {
      DWORD i = r.U(8);
      if (i && i < m_table.size() && m_table[i]) {
        HGDIOBJ obj = m_table[i];
        DWORD t = GetObjectType(obj);
        if (GetCurrentObject(m_hdc, t == OBJ_EXTPEN ? OBJ_PEN : t) == obj)
          ::SelectObject(m_hdc, t == OBJ_FONT ? m_origFont : t == OBJ_BRUSH ? m_origBrush : m_origPen);
        ::DeleteObject(obj);
        m_table[i] = nullptr;
      }
      break;
    }
    case EMR_CREATEPEN: {
      if (!r.Has(8, 20)) break;
      int width = std::clamp(ScaleLen(r.L(16), Scale()), 0, 1 << 16);
      SetObject(r.U(8), CreatePen(int(r.U(12)), width, r.U(24)));
      break;
    }
    case EMR_EXTCREATEPEN: {
      if (!r.Has(8, 44)) break;
      DWORD style = r.U(28), width = r.U(32), entries = r.U(52);
      LOGBRUSH lb{r.U(36), r.U(40), r.U(44)};
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      std::vector<DWORD> dashes;
      if ((style & PS_STYLE_MASK) == PS_USERSTYLE && entries && entries <= 16 && r.Has(56, entries * 4))
        for (DWORD i = 0; i < entries; ++i) dashes.push_back(DWORD(std::max(1, ScaleLen(r.U(56 + 4 * i), Scale()))));
      else if ((style & PS_STYLE_MASK) == PS_USERSTYLE)
        style = (style & ~DWORD(PS_STYLE_MASK)) | PS_SOLID;
      DWORD w = (style & PS_TYPE_MASK) == PS_GEOMETRIC ? DWORD(std::clamp(ScaleLen(double(width), Scale()), 0, 1 << 16))
                                                       : std::min<DWORD>(width, 1 << 16);
      SetObject(r.U(8), ExtCreatePen(style, w, &lb, DWORD(dashes.size()), dashes.empty() ? nullptr : dashes.data()));
      break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
      if (!r.Has(8, 16)) break;
      LOGBRUSH lb{r.U(12), r.U(16), r.U(20)};
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      SetObject(r.U(8), CreateBrushIndirect(&lb));
      break;
    }
    case EMR_CREATEDIBPATTERNBRUSHPT: {
      std::vector<uint32_t> dib;
      if (PackedDib(r, r.U(16), r.U(20), r.U(24), r.U(28), r.U(12), dib))
        SetObject(r.U(8), CreateDIBPatternBrushPt(dib.data(), r.U(12)));
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      if (!r.Has(12, 92)) break;
      LOGFONTA lf{};
      lf.lfHeight = std::clamp(ScaleLen(r.L(12), ScaleY()), -(1 << 16), 1 << 16);
      lf.lfWidth = std::clamp(ScaleLen(r.L(16), ScaleX()), -(1 << 16), 1 << 16);
      lf.lfEscapement = r.L(20);
      lf.lfOrientation = r.L(24);
      lf.lfWeight = r.L(28);
      const BYTE* b = r.p + 32;
      lf.lfItalic = b[0];
      lf.lfUnderline = b[1];
      lf.lfStrikeOut = b[2];
      lf.lfCharSet = b[3];
      lf.lfOutPrecision = b[4];
      lf.lfClipPrecision = b[5];
      lf.lfQuality = b[6];
      lf.lfPitchAndFamily = b[7];
      std::u16string face;
      for (int i = 0; i < LF_FACESIZE; ++i) {
        char16_t c = char16_t(Rd16(r.p + 40 + 2 * i));
        if (!c) break;
        face.push_back(c);
      }
      std::string g = Utf16ToGbk(face);
      if (g.size() >= LF_FACESIZE) g.resize(LF_FACESIZE - 1);
      memcpy(lf.lfFaceName, g.data(), g.size());
      SetObject(r.U(8), CreateFontIndirectA(&lf));
      break;
    }
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
      if (!r.Has(8, 16)) break;
      POINT a = T(r.L(8), r.L(12)), b = T(r.L(16), r.L(20));
      int l = std::min(a.x, b.x), t = std::min(a.y, b.y), rr = std::max(a.x, b.x), bb = std::max(a.y, b.y);
      if (rec.type == EMR_INTERSECTCLIPRECT) ::IntersectClipRect(m_hdc, l, t, rr, bb);
      else ::ExcludeClipRect(m_hdc, l, t, rr, bb);
      break;
    }
    case EMR_EXTSELECTCLIPRGN: {
      DWORD cb = r.U(8);
      int mode = int(r.U(12));
      if (mode < RGN_MIN || mode > RGN_MAX) break;
      HRGN rgn = cb ? RegionFrom(r, 16, cb, true) : nullptr;
      if (cb && !rgn) break;
      if (mode == RGN_COPY) {
        // Back to the clipping the caller had, then narrowed by the region.
        ::SelectClipRgn(m_hdc, m_hadClip ? m_initialClip : nullptr);
        if (rgn) ::ExtSelectClipRgn(m_hdc, rgn, RGN_AND);
      } else if (rgn) {
        ::ExtSelectClipRgn(m_hdc, rgn, mode);
      }
      if (rgn) DeleteObject(rgn);
      break;
    }
    case EMR_FILLRGN:
    case EMR_PAINTRGN: {
      DWORD cb = r.U(24);
      size_t off = rec.type == EMR_FILLRGN ? 32 : 28;
      HRGN rgn = RegionFrom(r, off, cb, false);
      if (!rgn) break;
      if (rec.type == EMR_FILLRGN) {
        HGDIOBJ br = Object(r.U(28));
        if (br && GetObjectType(br) == OBJ_BRUSH) ::FillRgn(m_hdc, rgn, static_cast<HBRUSH>(br));
      } else {
        ::PaintRgn(m_hdc, rgn);
      }
      DeleteObject(rgn);
      break;
    }
    case EMR_BEGINPATH: ::BeginPath(m_hdc); break;
    case EMR_ENDPATH: ::EndPath(m_hdc); break;
    case EMR_CLOSEFIGURE: ::CloseFigure(m_hdc); break;
    case EMR_ABORTPATH: ::AbortPath(m_hdc); break;
    case EMR_FILLPATH: ::FillPath(m_hdc); break;
    case EMR_STROKEPATH: ::StrokePath(m_hdc); break;
    case EMR_STROKEANDFILLPATH: ::StrokeAndFillPath(m_hdc); break;
    case EMR_EXTTEXTOUTA: Text(r, false); break;
    case EMR_EXTTEXTOUTW: Text(r, true); break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_STRETCHDIBITS:
    case EMR_SETDIBITSTODEVICE: Blit(r, rec.type); break;
    default: break;  // comments, palettes, miter limit and anything unknown: skipped
  }
  if (m_page.TakeChanged()) m_xf = m_page.ToDevice().Then(m_play);
}

bool EmfPlayer::Play(const BYTE* data, size_t size) {
  m_savedTarget = ::SaveDC(m_hdc);
  m_origPen = GetCurrentObject(m_hdc, OBJ_PEN);
  m_origBrush = GetCurrentObject(m_hdc, OBJ_BRUSH);
  m_origFont = GetCurrentObject(m_hdc, OBJ_FONT);
  m_initialClip = CreateRectRgn(0, 0, 0, 0);
  m_hadClip = m_initialClip && GetClipRgn(m_hdc, m_initialClip) == 1;
  EmfRecordReader reader(data, size);
  EmfRecord rec;
  while (reader.Next(rec)) {
    if (rec.type == EMR_HEADER) continue;
    if (rec.type == EMR_EOF) break;
    Record(rec);
  }
  Finish();
  return !reader.Damaged();
}

void EmfPlayer::Finish() {
  // Leave the DC as it was: original objects selected, state restored, our objects gone.
  ::SelectObject(m_hdc, m_origPen);
  ::SelectObject(m_hdc, m_origBrush);
  ::SelectObject(m_hdc, m_origFont);
  if (m_savedTarget) ::RestoreDC(m_hdc, m_savedTarget);
  for (HGDIOBJ& o : m_table)
    if (o) {
      ::DeleteObject(o);
      o = nullptr;
    }
  if (m_initialClip) DeleteObject(m_initialClip);
}

}  // namespace

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* lpRect) {
  EnhMetaObj* o = LookupEmf(hemf);
  if (!o || !lpRect || !hdc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  EmfPlayer player(hdc, o->header, *lpRect);
  return player.Play(o->bytes.data(), o->bytes.size()) ? TRUE : FALSE;
}
