// Enhanced metafiles: playback through the public GDI functions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/core/gbk.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/emf_internal.h"
#include "platform/gdi/livehandles.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/text.h"

using namespace emf;

// ---- Playback ----------------------------------------------------------------------------------

namespace {

// Plays one metafile onto one DC. Record coordinates are transformed here, through the metafile's
// own mapping (m_page) and then the fit into the destination (m_play); the target's mapping modes
// are left alone and apply on top. Objects that records create live in m_table under the index the
// record gives. Play saves the DC state and Finish puts it back, so a player serves a single Play
// call.
class EmfPlayer {
 public:
  EmfPlayer(HDC hdc, const ENHMETAHEADER& h, const RECT& dest)
      : m_hdc(hdc), m_page(h.szlDevice, h.szlMillimeters), m_table(size_t(std::max<WORD>(h.nHandles, 1)), nullptr) {
    // Frame (0.01 mm) in reference-device pixels, rounded as the recorder's frame came from
    // whole pixels; then mapped onto the destination rectangle.
    double umX = h.szlMicrometers.cx > 0 ? h.szlMicrometers.cx : h.szlMillimeters.cx * 1000.0;
    double umY = h.szlMicrometers.cy > 0 ? h.szlMicrometers.cy : h.szlMillimeters.cy * 1000.0;
    // A length of 0.01 mm is 10 micrometres, hence the factor 10. With 1920 px over 508000
    // micrometres this is 0.0378 px, so a frame edge at 25400 (254 mm) lies at pixel 960.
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
    // Bounds with right = left - 1 still give zero width after the fallback; the divisions below
    // need a nonzero extent.
    if (fr == fl) fr = fl + 1;
    if (fb == ft) fb = ft + 1;
    // Maps the frame's left edge to dest.left and its right edge to dest.right: 960 frame pixels
    // onto a width of 480 give 0.5. A destination with swapped edges gives a negative scale and so
    // a mirrored picture.
    m_play.m11 = (double(dest.right) - dest.left) / (fr - fl);
    m_play.m22 = (double(dest.bottom) - dest.top) / (fb - ft);
    m_play.dx = dest.left - fl * m_play.m11;
    m_play.dy = dest.top - ft * m_play.m22;
    m_xf = m_page.ToDevice().Then(m_play);
  }

  // Plays every record; false when a damaged record stopped it.
  bool Play(const BYTE* data, size_t size);

 private:
  // Takes record coordinates to the target's logical units. RoundI limits the result to about two
  // billion either way, so that the conversion to int stays defined for huge values.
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
  // The square root of the area factor suits lengths without a direction, such as pen widths: axis
  // scales of 2 and 8 give 4.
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
  void AlphaBlendRecord(const Rec& r);
  HRGN RegionFrom(const Rec& r, size_t off, size_t len, bool deviceUnits);
  void Finish();

  HDC m_hdc;
  emf::PageState m_page;
  // m_play is fixed by the constructor. m_xf is m_page's transform followed by m_play and has to
  // be rebuilt whenever m_page changes.
  emf::Xform m_play, m_xf;
  // Owns the objects in it. The header's handle count sets just the starting size, and slot 0
  // stays empty.
  std::vector<HGDIOBJ> m_table;
  // What the caller had selected. These are selected again before a metafile object is deleted,
  // because GDI does not delete an object that is still selected into a DC.
  HGDIOBJ m_origPen = nullptr, m_origBrush = nullptr, m_origFont = nullptr;
  int m_savedTarget = 0;
  int m_depth = 0;  // SaveDC records played on the target
  // Our own copy of the caller's clip region; its contents count only when m_hadClip is set.
  HRGN m_initialClip = nullptr;
  bool m_hadClip = false;
};

// The ENHMETA_STOCK_OBJECT bit marks a stock object number instead of a table index. Unknown
// indexes and empty slots give null, which callers skip.
HGDIOBJ EmfPlayer::Object(DWORD index) const {
  if (index & ENHMETA_STOCK_OBJECT) {
    DWORD stock = index & ~ENHMETA_STOCK_OBJECT;
    return stock <= STOCK_LAST ? GetStockObject(int(stock)) : nullptr;
  }
  return index < m_table.size() ? m_table[index] : nullptr;
}

// Takes ownership of obj on every path: it is stored, or deleted at once if the index cannot be
// used.
void EmfPlayer::SetObject(DWORD index, HGDIOBJ obj) {
  if (!obj) return;
  if (index == 0 || index >= kMaxObjects) {
    DeleteObject(obj);
    return;
  }
  // Records may use indexes beyond the header's count. The kMaxObjects test above bounds this
  // growth.
  if (index >= m_table.size()) m_table.resize(index + 1, nullptr);
  if (m_table[index]) {
    // Replacing a live object: deselect it first so it can really be deleted.
    HGDIOBJ old = m_table[index];
    DWORD t = GetObjectType(old);
    // GetObjectType reports extended pens as OBJ_EXTPEN, but GetCurrentObject knows the selected
    // pen only as OBJ_PEN.
    if (GetCurrentObject(m_hdc, t == OBJ_EXTPEN ? OBJ_PEN : t) == old)
      SelectObject(m_hdc, t == OBJ_FONT ? m_origFont : t == OBJ_BRUSH ? m_origBrush : m_origPen);
    DeleteObject(old);
  }
  m_table[index] = obj;
}

// Points start at offset 28, after the bounds and the count, with 4 bytes for each 16-bit point
// and 8 for each 32-bit one. The caller has already turned a 16-bit record type into its 32-bit
// counterpart.
void EmfPlayer::Poly(const Rec& r, DWORD type, bool small) {
  DWORD count = r.U(24);
  size_t each = small ? 4 : 8;
  // Checked before the vector is allocated, so a false count cannot ask for gigabytes.
  if (!r.Has(28, size_t(count) * each)) return;
  std::vector<POINT> pts(count);
  for (DWORD i = 0; i < count; ++i)
    pts[i] = small ? T(r.S(28 + 4 * i), r.S(30 + 4 * i)) : T(r.L(28 + 8 * i), r.L(32 + 8 * i));
  if (!Sane(pts.data(), pts.size())) return;
  // The To variants continue from the target's current position, which is why EMR_MOVETOEX and
  // EMR_LINETO are played on the DC itself.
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
  // One count per polygon precedes the points: with 2 polygons the points begin at 32 + 8 = 40.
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
  // GDI trusts the counts and would read past pts if they came to more than total. The 64-bit sum
  // keeps large counts from wrapping round to a matching value: 3 and 4 must come with a total of
  // 7.
  if (sum != total) return;
  std::vector<POINT> pts(total);
  for (DWORD i = 0; i < total; ++i)
    pts[i] = small ? T(r.S(ptOff + 4 * i), r.S(ptOff + 2 + 4 * i)) : T(r.L(ptOff + 8 * i), r.L(ptOff + 4 + 8 * i));
  if (!Sane(pts.data(), pts.size())) return;
  // PolyPolygon takes signed counts and PolyPolyline unsigned ones, hence the two arrays.
  if (type == EMR_POLYPOLYGON) ::PolyPolygon(m_hdc, pts.data(), counts.data(), int(polys));
  else ::PolyPolyline(m_hdc, pts.data(), ucounts.data(), polys);
}

void EmfPlayer::Box(const Rec& r, DWORD type) {
  if (!r.Has(8, 16)) return;
  // Mapped corners may come out in swapped order under a flipping transform. Corner ellipse sizes
  // are lengths, so they are scaled without the translation T would add.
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
  // The 32 bytes are the bounding box and the two points whose directions from the centre give the
  // start and end of the arc.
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

// Checks a DIB from untrusted bytes and rebuilds it in out as a 40-byte header, the masks or
// colour table, and then the bits with no gap. Fields are read one by one because p need not be
// aligned. On failure out is left as it was.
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
  // A negative height means rows stored top-down and is allowed. The area cap of 2^26 pixels lets
  // 8192 x 8192 through and refuses 16384 x 8192, which also keeps the size computations below
  // small.
  if (h.biSize < 40 || h.biSize > cbBmi || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
      h.biWidth > 32768 || std::llabs(int64_t(h.biHeight)) > 32768 ||
      int64_t(h.biWidth) * std::llabs(int64_t(h.biHeight)) > (int64_t(1) << 26))
    return false;
  WORD bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return false;
  const size_t storedSize = h.biSize;
  size_t entries = ColourTableEntries(bpp, h.biCompression, h.biClrUsed);
  // Masks and RGB entries take 4 bytes; with DIB_PAL_COLORS the table holds 16-bit palette
  // indexes.
  size_t entrySize = h.biCompression == BI_BITFIELDS || usage == DIB_RGB_COLORS ? 4 : 2;
  // Bit-field masks sit inside headers of 52 bytes and more, else after the header.
  const bool masksInside = h.biCompression == BI_BITFIELDS && storedSize >= 52;
  size_t tableFrom = masksInside ? 40 : storedSize;
  // With 8 bits per pixel and biClrUsed 0 the table has 256 entries, so a 40-byte header needs
  // cbBmi of at least 40 + 1024 = 1064.
  if (tableFrom + entries * entrySize > cbBmi) return false;
  // DibInfoBytes computes this same offset from the finished copy to find the bits. The two must
  // change together.
  size_t info = 40 + entries * entrySize;
  size_t need = size_t(DibRowBytes(h.biWidth, bpp)) * size_t(std::llabs(int64_t(h.biHeight)));
  if (!bitsIn || cbBits < need) return false;
  // Copied into aligned storage with a 40-byte header in host layout.
  out.assign((info + need + 3) / 4, 0);
  BYTE* o = reinterpret_cast<BYTE*>(out.data());
  // The copy drops whatever a longer header holds beyond 40 bytes, so its size field must say 40,
  // or GDI would look for the table in the wrong place.
  h.biSize = 40;
  memcpy(o, &h, sizeof(h));
  if (entries) memcpy(o + 40, p + tableFrom, entries * entrySize);
  memcpy(o + info, bitsIn, need);
  return true;
}

// For a DIB whose bits follow the header and table directly: works out where the bits start and
// leaves the remaining checks to CopyDib.
bool CopyPackedDib(const BYTE* p, size_t n, UINT usage, std::vector<uint32_t>& out) {
  if (!p || n < 40) return false;
  DWORD size = Rd32(p);
  WORD bpp = Rd16(p + 14);
  DWORD compression = Rd32(p + 16), clrUsed = Rd32(p + 32);
  if (size < 40 || size > n) return false;
  size_t entrySize = compression == BI_BITFIELDS || usage == DIB_RGB_COLORS ? 4 : 2;
  // Headers of 52 bytes and more already contain the masks, so nothing is added for them. A
  // 40-byte header with 4 bits per pixel and biClrUsed 0 has 16 * 4 = 64 table bytes, which puts
  // the bits at 104.
  size_t table = (compression == BI_BITFIELDS && size >= 52) ? 0 : ColourTableEntries(bpp, compression, clrUsed) * entrySize;
  size_t bitsOff = size + table;
  if (bitsOff > n) return false;
  return CopyDib(p, bitsOff, p + bitsOff, n - bitsOff, usage, out);
}

// Meant for the layout CopyDib produces: it assumes a 40-byte header and ignores biSize. usage
// must be the value given to CopyDib, since it decides the entry size.
size_t DibInfoBytes(const BITMAPINFO* bmi, UINT usage) {
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  size_t entrySize = h.biCompression == BI_BITFIELDS || usage == DIB_RGB_COLORS ? 4 : 2;
  return 40 + ColourTableEntries(h.biBitCount, h.biCompression, h.biClrUsed) * entrySize;
}

// These eight one-byte fields have the same order in the ANSI and wide LOGFONT, so b can point
// into a wide one.
void ReadLogFontBytes(const BYTE* b, LOGFONTA* lf) {
  lf->lfItalic = b[0];
  lf->lfUnderline = b[1];
  lf->lfStrikeOut = b[2];
  lf->lfCharSet = b[3];
  lf->lfOutPrecision = b[4];
  lf->lfClipPrecision = b[5];
  lf->lfQuality = b[6];
  lf->lfPitchAndFamily = b[7];
}

bool DevicePointsSane(HDC hdc, const POINT* pts, size_t n) {
  constexpr LONG kLimit = 1 << 20;
  if (n == 0) return true;
  // Converts a copy, so the caller's points stay in logical units. The limit applies to device
  // units because the target's own mapping may enlarge what the player computed.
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
  // Offsets and lengths come from the record, so both ranges are checked before a pointer is
  // formed from them.
  if (!r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits)) return false;
  return emf::CopyDib(r.p + offBmi, cbBmi, r.p + offBits, cbBits, usage, out);
}

// The record kinds keep their fields at different offsets, but they share one path: map two
// opposite corners, check them, rebuild the DIB and stretch it between them. Under a flip b - a is
// negative, and the stretch mirrors the image.
void EmfPlayer::Blit(const Rec& r, DWORD type) {
  std::vector<uint32_t> dib;
  if (type == EMR_BITBLT || type == EMR_STRETCHBLT) {
    // Both fixed parts begin alike; EMR_STRETCHBLT adds the source width and height at 100 and
    // 104, so it needs 8 more bytes.
    if (!r.Has(8, type == EMR_STRETCHBLT ? 100 : 92)) return;
    LONG x = r.L(24), y = r.L(28), w = r.L(32), h = r.L(36);
    DWORD rop = r.U(40);
    LONG xs = r.L(44), ys = r.L(48);
    UINT usage = r.U(80);
    DWORD offBmi = r.U(84), cbBmi = r.U(88), offBits = r.U(92), cbBits = r.U(96);
    // EMR_BITBLT has no source size of its own, so the destination size before mapping is used for
    // both.
    LONG ws = type == EMR_STRETCHBLT ? r.L(100) : w, hs = type == EMR_STRETCHBLT ? r.L(104) : h;
    // Adding as doubles avoids overflow when the position and the size are both near the LONG
    // limit.
    POINT a = T(x, y), b = T(double(x) + w, double(y) + h);
    POINT box[2] = {a, b};
    if (!Sane(box, 2)) return;
    // Without a bitmap the record is a pattern operation, which uses the brush selected in the
    // target.
    if (cbBmi == 0) {
      ::PatBlt(m_hdc, a.x, a.y, b.x - a.x, b.y - a.y, rop);
      return;
    }
    if (!PackedDib(r, offBmi, cbBmi, offBits, cbBits, usage, dib)) return;
    // bmi and bits point into dib, which has to stay unchanged until the drawing call returns.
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
    // Here the destination size comes at the end of the fixed part, after the raster operation,
    // not beside the position.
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
  // One width and height serve as source and destination size. The record carries no raster
  // operation, so the call below passes SRCCOPY.
  POINT a = T(x, y), b = T(double(x) + w, double(y) + h);
  POINT box[2] = {a, b};
  if (!Sane(box, 2)) return;
  ::StretchDIBits(m_hdc, a.x, a.y, b.x - a.x, b.y - a.y, xs, ys, w, h, reinterpret_cast<const BYTE*>(dib.data()) + info,
                  bmi, usage, SRCCOPY);
}

// A 32-bit picture with per-pixel alpha blended over the target.
void EmfPlayer::AlphaBlendRecord(const Rec& r) {
  if (!r.Has(8, 100)) return;
  LONG x = r.L(24), y = r.L(28), w = r.L(32), h = r.L(36);
  // One DWORD packs the operation, flags, constant alpha and alpha format, lowest byte first.
  // 0x01FF0000 means source-over, constant alpha 255 and per-pixel alpha.
  const DWORD blendWord = r.U(40);
  LONG xs = r.L(44), ys = r.L(48);
  UINT usage = r.U(80);
  DWORD offBmi = r.U(84), cbBmi = r.U(88), offBits = r.U(92), cbBits = r.U(96);
  LONG ws = r.L(100), hs = r.L(104);
  std::vector<uint32_t> dib;
  if (cbBmi == 0 || !PackedDib(r, offBmi, cbBmi, offBits, cbBits, usage, dib)) return;
  const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(dib.data());
  const BITMAPINFOHEADER& hdr = bmi->bmiHeader;
  // The copy below counts 4 bytes per pixel without row padding, which holds for 32-bit images
  // alone.
  if (hdr.biBitCount != 32 || hdr.biWidth <= 0 || hdr.biHeight == 0) return;
  POINT a = T(x, y), b = T(double(x) + w, double(y) + h);
  POINT box[2] = {a, b};
  if (!Sane(box, 2)) return;
  void* pBits = nullptr;
  // AlphaBlend reads from a DC, so the pixels go through a temporary bitmap. The section is made
  // from the same header, including the sign of the height, so the row order matches and one
  // memcpy is enough.
  HBITMAP hbm = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (!hbm || !pBits) {
    if (hbm) DeleteObject(hbm);
    return;
  }
  const size_t rows = size_t(hdr.biHeight < 0 ? -hdr.biHeight : hdr.biHeight);
  const size_t bytes = size_t(hdr.biWidth) * rows * 4;
  const BYTE* src = reinterpret_cast<const BYTE*>(dib.data()) + DibInfoBytes(bmi, usage);
  std::memcpy(pBits, src, bytes);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, hbm);
  BLENDFUNCTION blend;
  blend.BlendOp = BYTE(blendWord);
  blend.BlendFlags = 0;
  blend.SourceConstantAlpha = BYTE(blendWord >> 16);
  blend.AlphaFormat = BYTE(blendWord >> 24);
  ::AlphaBlend(m_hdc, a.x, a.y, b.x - a.x, b.y - a.y, mem, xs, ys, ws, hs, blend);
  // The bitmap has to be deselected before it can be deleted, so the old one goes back first.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(hbm);
}

// Reads region data: a 32-byte header with the rectangle count at offset 8, then 16 bytes per
// rectangle. deviceUnits is true for clip regions, whose result is in the target's device units,
// and false for regions to paint, which stay logical. The caller deletes the result; null means
// the data was too short or no region could be created.
HRGN EmfPlayer::RegionFrom(const Rec& r, size_t off, size_t len, bool deviceUnits) {
  if (len < 32 || !r.Has(off, len)) return nullptr;
  DWORD count = r.U(off + 8);
  // A count larger than the data is cut down: 64 bytes hold (64 - 32) / 16 = 2 rectangles.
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
    // A rectangle out of range is left out, and the others still count.
    if (!Sane(pts, 2)) continue;
    if (deviceUnits) LPtoDP(m_hdc, pts, 2);
    // A flipping transform swaps the edges, so they are put in order again.
    HRGN one = CreateRectRgn(std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
                             std::max(pts[0].y, pts[1].y));
    if (one) {
      CombineRgn(rgn, rgn, one, RGN_OR);
      DeleteObject(one);
    }
  }
  return rgn;
}

// Converts the string and its advances to what ExtTextOutA takes: GBK bytes with one advance per
// byte. String and advance offsets count from the start of the record.
void EmfPlayer::Text(const Rec& r, bool wide) {
  if (!r.Has(8, 68)) return;
  LONG x = r.L(36), y = r.L(40);
  DWORD nChars = r.U(44), offString = r.U(48), options = r.U(52);
  RECT rc{r.L(56), r.L(60), r.L(64), r.L(68)};
  DWORD offDx = r.U(72);
  if (nChars > 0x100000 || !r.Has(offString, size_t(nChars) * (wide ? 2 : 1))) return;
  std::string text;
  std::vector<INT> charDx;
  // A missing or cut-off advance array is not an error: the text is still drawn, with the font's
  // own spacing.
  bool haveDx = offDx != 0 && r.Has(offDx, size_t(nChars) * 4);
  const double sx = ScaleX();
  if (wide) {
    std::u16string w;
    for (DWORD i = 0; i < nChars; ++i) w.push_back(char16_t(Rd16(r.p + offString + 2 * i)));
    // Each UTF-16 unit becomes one or two GBK bytes; its advance goes on the first byte.
    for (DWORD i = 0; i < nChars; ++i) {
      // Converting unit by unit keeps charDx in step with the bytes. A character of two GBK bytes
      // with a scaled advance of 20 yields the entries 20 and 0.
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
  // The rectangle matters only for filling or clipping; otherwise a null pointer is passed.
  if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
    POINT a = T(rc.left, rc.top), b = T(rc.right, rc.bottom);
    trc = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    prc = &trc;
  }
  ::ExtTextOutA(m_hdc, ref.x, ref.y, options & ~UINT(ETO_GLYPH_INDEX), prc, text.data(), UINT(text.size()),
                haveDx ? charDx.data() : nullptr);
}

// Carries out one record. Drawing records use m_xf as earlier records left it; mapping records
// change m_page, and the last line then rebuilds m_xf.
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
    // The 16-bit types follow the same order as the 32-bit ones, so subtracting the fixed distance
    // turns EMR_POLYGON16 into EMR_POLYGON, which the switch in Poly expects.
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
    // Mapping records reach m_page alone. Setting them on the target as well would apply the
    // mapping twice, because T already includes it.
    case EMR_MODIFYWORLDTRANSFORM: m_page.ApplyRecord(rec); break;
    case EMR_SAVEDC:
      m_page.ApplyRecord(rec);
      // SaveDC is also played on the target, since colours, selected objects and clipping are kept
      // there and not in m_page.
      if (::SaveDC(m_hdc)) ++m_depth;
      break;
    case EMR_RESTOREDC: {
      // The page state resolves relative and absolute levels, and the difference in depth is
      // replayed as a relative restore. With 3 levels saved, a restore to level 1 leaves depth 0
      // and gives RestoreDC(-3). An absolute number would be off, because the DC also holds the
      // level Play saved.
      int before = m_page.Depth();
      m_page.ApplyRecord(rec);
      int levels = before - m_page.Depth();
      // Staying within m_depth keeps a record from popping Play's own saved state, which Finish
      // needs.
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
      // Stock object indexes have their top bit set and so lie beyond the table; deleting one does
      // nothing.
      if (i && i < m_table.size() && m_table[i]) {
        HGDIOBJ obj = m_table[i];
        DWORD t = GetObjectType(obj);
        if (GetCurrentObject(m_hdc, t == OBJ_EXTPEN ? OBJ_PEN : t) == obj)
          ::SelectObject(m_hdc, t == OBJ_FONT ? m_origFont : t == OBJ_BRUSH ? m_origBrush : m_origPen);
        ::DeleteObject(obj);
        // Emptied so that Finish does not delete the object a second time.
        m_table[i] = nullptr;
      }
      break;
    }
    case EMR_CREATEPEN: {
      if (!r.Has(8, 20)) break;
      // A width of 3 at scale 0.5 gives 1.5, rounded to 2. A result of 0 is allowed and means a
      // pen one pixel wide.
      int width = std::clamp(ScaleLen(r.L(16), Scale()), 0, 1 << 16);
      SetObject(r.U(8), CreatePen(int(r.U(12)), width, r.U(24)));
      break;
    }
    case EMR_EXTCREATEPEN: {
      if (!r.Has(8, 44)) break;
      // The dash count at offset 52 lies just past the range checked above; U returns 0 when the
      // record ends there, which means no dashes.
      DWORD style = r.U(28), width = r.U(32), entries = r.U(52);
      LOGBRUSH lb{r.U(36), r.U(40), r.U(44)};
      // Pattern styles would need a bitmap that is not passed on here, so the pen is made solid in
      // the recorded colour.
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      std::vector<DWORD> dashes;
      // Dash lengths are scaled but kept at 1 or more, so a small picture does not lose them. A
      // user style without a usable dash array becomes a solid pen.
      if ((style & PS_STYLE_MASK) == PS_USERSTYLE && entries && entries <= 16 && r.Has(56, entries * 4))
        for (DWORD i = 0; i < entries; ++i) dashes.push_back(DWORD(std::max(1, ScaleLen(r.U(56 + 4 * i), Scale()))));
      else if ((style & PS_STYLE_MASK) == PS_USERSTYLE)
        style = (style & ~DWORD(PS_STYLE_MASK)) | PS_SOLID;
      // Geometric widths are in logical units and scale with the picture; cosmetic widths are in
      // device units and are just capped.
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
      // The rebuilt copy is a packed DIB, with the bits right after the table, which is the form
      // CreateDIBPatternBrushPt takes.
      if (PackedDib(r, r.U(16), r.U(20), r.U(24), r.U(28), r.U(12), dib))
        SetObject(r.U(8), CreateDIBPatternBrushPt(dib.data(), r.U(12)));
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      // The wide LOGFONT starts at 12: five LONGs, eight single bytes and 32 UTF-16 units of face
      // name make 20 + 8 + 64 = 92 bytes.
      if (!r.Has(12, 92)) break;
      LOGFONTA lf{};
      // The sign survives scaling and has to: a negative height asks for character height, a
      // positive one for cell height.
      lf.lfHeight = std::clamp(ScaleLen(r.L(12), ScaleY()), -(1 << 16), 1 << 16);
      lf.lfWidth = std::clamp(ScaleLen(r.L(16), ScaleX()), -(1 << 16), 1 << 16);
      lf.lfEscapement = r.L(20);
      lf.lfOrientation = r.L(24);
      lf.lfWeight = r.L(28);
      const BYTE* b = r.p + 32;
      emf::ReadLogFontBytes(b, &lf);
      std::u16string face;
      for (int i = 0; i < LF_FACESIZE; ++i) {
        char16_t c = char16_t(Rd16(r.p + 40 + 2 * i));
        if (!c) break;
        face.push_back(c);
      }
      std::string g = Utf16ToGbk(face);
      // The GBK name can be longer than the UTF-16 one. Cutting it to LF_FACESIZE - 1 leaves the
      // last byte of the zeroed lf as terminator.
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
      // Zero bytes of region data have a meaning with RGN_COPY, where they remove the metafile's
      // own clipping. With the other modes such a record does nothing.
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
      // EMR_FILLRGN has a brush index at 28 in front of the region data, so its data starts 4
      // bytes later.
      size_t off = rec.type == EMR_FILLRGN ? 32 : 28;
      HRGN rgn = RegionFrom(r, off, cb, false);
      if (!rgn) break;
      if (rec.type == EMR_FILLRGN) {
        HGDIOBJ br = Object(r.U(28));
        // The index may name a pen or a font; the type is checked before the cast to a brush.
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
    case EMR_ALPHABLEND: AlphaBlendRecord(r); break;
    default: break;  // comments, palettes, miter limit and anything unknown: skipped
  }
  // Reading the flag through TakeChanged limits the matrix work to records that changed the
  // mapping.
  if (m_page.TakeChanged()) m_xf = m_page.ToDevice().Then(m_play);
}

// The DC state is saved before anything else, and the caller's objects and clip region are noted
// before the first record can replace them.
bool EmfPlayer::Play(const BYTE* data, size_t size) {
  m_savedTarget = ::SaveDC(m_hdc);
  m_origPen = GetCurrentObject(m_hdc, OBJ_PEN);
  m_origBrush = GetCurrentObject(m_hdc, OBJ_BRUSH);
  m_origFont = GetCurrentObject(m_hdc, OBJ_FONT);
  m_initialClip = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 only if the DC has a clip region; 0 means none and -1 an error, and both
  // leave m_hadClip false.
  m_hadClip = m_initialClip && GetClipRgn(m_hdc, m_initialClip) == 1;
  EmfRecordReader reader(data, size);
  EmfRecord rec;
  while (reader.Next(rec)) {
    // The constructor has already used the parsed header, so the record itself draws nothing.
    if (rec.type == EMR_HEADER) continue;
    if (rec.type == EMR_EOF) break;
    Record(rec);
  }
  Finish();
  // Records ahead of the damage stay drawn, and the DC has been restored by now in either case.
  return !reader.Damaged();
}

void EmfPlayer::Finish() {
  // Leave the DC as it was: original objects selected, state restored, our objects gone.
  ::SelectObject(m_hdc, m_origPen);
  ::SelectObject(m_hdc, m_origBrush);
  ::SelectObject(m_hdc, m_origFont);
  // Restoring to the exact level from SaveDC also drops levels the metafile saved but did not
  // restore.
  if (m_savedTarget) ::RestoreDC(m_hdc, m_savedTarget);
  // Comes after the restore, when the metafile's objects are no longer selected and can really be
  // deleted.
  for (HGDIOBJ& o : m_table)
    if (o) {
      ::DeleteObject(o);
      o = nullptr;
    }
  if (m_initialClip) DeleteObject(m_initialClip);
}

}  // namespace

// Draws the metafile scaled into lpRect, given in the logical units of hdc. FALSE can mean bad
// arguments, with nothing drawn, or a damaged record after part of the picture was drawn; the last
// error is set here for bad arguments.
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* lpRect) {
  EnhMetaObj* o = LookupEmf(hemf);
  if (!o || !lpRect || !hdc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The player reads the bytes in place, so the metafile must not be deleted during playback.
  EmfPlayer player(hdc, o->header, *lpRect);
  return player.Play(o->bytes.data(), o->bytes.size()) ? TRUE : FALSE;
}
