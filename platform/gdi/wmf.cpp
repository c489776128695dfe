// Windows metafiles: handles, playback of the common records into a DC, and rendering of
// either metafile kind to a picture.
//
// A WMF record is a 32-bit size in 16-bit words (at least 3), a 16-bit function number and
// its parameters, 16-bit words whose order is the reverse of the function's arguments for
// most records (META_LINETO holds y, then x). Coordinates are 16-bit logical units played
// into the DC's own mapping: the metafile's window records set the DC's window.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/core/winfile.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/livehandles.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/text.h"

namespace {

// Both readers build the value byte by byte, low byte first, so they work at odd addresses and on
// hosts of either byte order. The caller checks that the bytes exist.
inline WORD Rd16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
inline DWORD Rd32(const BYTE* p) {
  return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

constexpr size_t kPlaceableSize = 22;
// 18 bytes are 9 words, the header size ParseWmf insists on. The first record therefore starts at
// byte 18 of the stored bytes.
constexpr size_t kHeaderSize = 18;

// A parsed metafile. The placeable header is cut off before `bytes` is filled and survives as the
// three fields after it, so offsets into `bytes` count from the standard header.
struct MetaFileObj {
  std::vector<BYTE> bytes;  // standard metafile: header and records
  bool placeable = false;
  RECT bbox{0, 0, 0, 0};    // placeable header: picture bounds in logical units
  int inch = 0;             // placeable header: logical units per inch
};

// The table behind the HMETAFILE values this file hands out. SetMetaFileBitsEx adds objects to it
// and DeleteMetaFile takes them out; being a local static, it is built at first use.
gdi::LiveHandles<MetaFileObj>& LiveWmfs() {
  static gdi::LiveHandles<MetaFileObj> live;
  return live;
}

MetaFileObj* LookupWmf(HMETAFILE h) { return LiveWmfs().Lookup(h); }

// Splits off a placeable header and checks the standard header; false when the bytes are
// no Windows metafile.
bool ParseWmf(const BYTE* p, size_t n, MetaFileObj& o) {
  if (!p) return false;
  if (n >= 4 && Rd32(p) == WMF_PLACEABLE_KEY) {
    // Both headers must fit, since the fields below are read at fixed offsets without further
    // checks.
    if (n < kPlaceableSize + kHeaderSize) return false;
    o.placeable = true;
    // The corners are signed 16-bit values, so the casts keep negative ones: the bytes F6 FF
    // become -10 and not 65526. The units per inch that follow stay unsigned.
    o.bbox = {int16_t(Rd16(p + 6)), int16_t(Rd16(p + 8)), int16_t(Rd16(p + 10)), int16_t(Rd16(p + 12))};
    o.inch = Rd16(p + 14);
    p += kPlaceableSize;
    n -= kPlaceableSize;
  }
  if (n < kHeaderSize) return false;
  WORD type = Rd16(p), headerWords = Rd16(p + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return false;
  // The stated size may be wrong; the records themselves say where the data ends.
  o.bytes.assign(p, p + n);
  return true;
}

// Plays the records of one metafile into a DC. Play walks the records and points m_rec and m_words
// at the current one; Record then reads its parameters through W, S, D and ParamBytes, which check
// against m_words. The player keeps a bare pointer to the bytes, so the vector must outlive it.
class WmfPlayer {
 public:
  WmfPlayer(HDC hdc, const std::vector<BYTE>& bytes) : m_hdc(hdc), m_p(bytes.data()), m_n(bytes.size()) {
    // The header's object count only presizes the table. AddObject grows it when a metafile
    // creates more objects than it announced.
    WORD objects = m_n >= kHeaderSize ? Rd16(m_p + 10) : 0;
    m_table.assign(objects, nullptr);
    m_used.assign(objects, false);
  }
  bool Play();

 private:
  // Parameter word i of the current record (0 beyond its end).
  WORD W(size_t i) const { return i < m_words ? Rd16(m_rec + 6 + 2 * i) : 0; }
  // Signed reading of a parameter word, for coordinates and sizes: FFFF is -1 here and 65535
  // through W.
  int S(size_t i) const { return int16_t(W(i)); }
  // A 32-bit parameter lies low word first, unlike the reversed argument order: the words 5678,
  // 1234 (hex) give 12345678.
  DWORD D(size_t i) const { return DWORD(W(i)) | (DWORD(W(i + 1)) << 16); }
  // Address of `len` bytes starting at a parameter word, or null when they run past the record.
  // The bound is tested by subtraction after wordIndex is known to fit, so it cannot wrap. A `len`
  // of 0 just asks where the rest of the record begins.
  const BYTE* ParamBytes(size_t wordIndex, size_t len) const {
    return wordIndex <= m_words && len <= (m_words - wordIndex) * 2 ? m_rec + 6 + 2 * wordIndex : nullptr;
  }
  void Record(WORD func);
  // Guards against coordinates the DC's mapping blows up beyond what drawing can handle.
  bool Sane(std::initializer_list<POINT> pts) const { return emf::DevicePointsSane(m_hdc, pts.begin(), pts.size()); }
  bool Sane(const std::vector<POINT>& pts) const { return emf::DevicePointsSane(m_hdc, pts.data(), pts.size()); }
  void AddObject(HGDIOBJ obj);
  // Reads x, y pairs, which lie in natural order here. W would give 0 for words past the end, so
  // callers first check that the record holds 2 * count words from `first`.
  void Points(size_t first, size_t count, std::vector<POINT>& pts) const {
    pts.resize(count);
    for (size_t i = 0; i < count; ++i) pts[i] = {S(first + 2 * i), S(first + 2 * i + 1)};
  }
  void Dib(size_t wordIndex, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, DWORD rop, UINT usage);
  void Finish();

  HDC m_hdc;
  const BYTE* m_p;
  size_t m_n;
  const BYTE* m_rec = nullptr;
  // Parameter words of the current record, without the three words of size and function number.
  size_t m_words = 0;
  // Objects by metafile index; this player owns them and deletes what is left at the end of Play.
  // A slot can be null while m_used marks it as taken, so test m_used to learn whether it is free.
  std::vector<HGDIOBJ> m_table;
  std::vector<bool> m_used;  // a slot taken, possibly by an object not played (palette, region)
  HGDIOBJ m_origPen = nullptr, m_origBrush = nullptr, m_origFont = nullptr;
  // Saves made by the metafile itself and not yet restored; the save Play makes around the whole
  // playback is not counted.
  int m_depth = 0;
};

void WmfPlayer::AddObject(HGDIOBJ obj) {
  // Objects take the lowest free slot; records that create what is not played still take
  // one, so that later indices stay right.
  size_t i = 0;
  while (i < m_used.size() && m_used[i]) ++i;
  // Indices in the records are 16-bit words, so the table stops growing here. The object was
  // handed over to this method, which therefore has to delete it.
  if (i >= 65535) {
    if (obj) DeleteObject(obj);
    return;
  }
  if (i >= m_used.size()) {
    m_used.resize(i + 1, false);
    m_table.resize(i + 1, nullptr);
  }
  m_used[i] = true;
  m_table[i] = obj;
}

void WmfPlayer::Dib(size_t wordIndex, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, DWORD rop,
                    UINT usage) {
  // The bitmap fills the record from wordIndex to its end, so the length is left open here and
  // computed from m_words for the copy.
  const BYTE* dib = ParamBytes(wordIndex, 0);
  if (!dib || !Sane({{xd, yd}, {xd + wd, yd + hd}})) return;
  // The copy is held in 32-bit units because the record is aligned to 2 bytes at best, while
  // BITMAPINFO is read through 32-bit fields.
  std::vector<uint32_t> copy;
  if (!emf::CopyPackedDib(dib, (m_words - wordIndex) * 2, usage, copy)) return;
  const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(copy.data());
  ::StretchDIBits(m_hdc, xd, yd, wd, hd, xs, ys, ws, hs,
                  reinterpret_cast<const BYTE*>(copy.data()) + emf::DibInfoBytes(bmi, usage), bmi, usage, rop);
}

// Carries out one record. Because parameters are stored last argument first, the highest word
// index is usually the first argument: a rectangle holds bottom, right, top, left in words 0 to 3
// and is drawn as S(3), S(2), S(1), S(0). Short records read as zeros through W, so cases that
// copy arrays, text or bitmaps check the length themselves.
void WmfPlayer::Record(WORD func) {
  switch (func) {
    case META_SETBKCOLOR: ::SetBkColor(m_hdc, D(0)); break;
    case META_SETTEXTCOLOR: ::SetTextColor(m_hdc, D(0)); break;
    case META_SETBKMODE: ::SetBkMode(m_hdc, W(0)); break;
    case META_SETMAPMODE: ::SetMapMode(m_hdc, W(0)); break;
    case META_SETROP2: ::SetROP2(m_hdc, W(0)); break;
    case META_SETPOLYFILLMODE: ::SetPolyFillMode(m_hdc, W(0)); break;
    case META_SETSTRETCHBLTMODE: ::SetStretchBltMode(m_hdc, W(0)); break;
    case META_SETTEXTALIGN: ::SetTextAlign(m_hdc, W(0)); break;
    case META_SETWINDOWORG: ::SetWindowOrgEx(m_hdc, S(1), S(0), nullptr); break;
    case META_SETWINDOWEXT: ::SetWindowExtEx(m_hdc, S(1), S(0), nullptr); break;
    case META_SETVIEWPORTORG: ::SetViewportOrgEx(m_hdc, S(1), S(0), nullptr); break;
    case META_SETVIEWPORTEXT: ::SetViewportExtEx(m_hdc, S(1), S(0), nullptr); break;
    case META_OFFSETWINDOWORG: ::OffsetWindowOrgEx(m_hdc, S(1), S(0), nullptr); break;
    case META_MOVETO: if (Sane({{S(1), S(0)}})) ::MoveToEx(m_hdc, S(1), S(0), nullptr); break;
    case META_LINETO: if (Sane({{S(1), S(0)}})) ::LineTo(m_hdc, S(1), S(0)); break;
    // The colour takes words 0 and 1, which moves y to word 2 and x to word 3.
    case META_SETPIXEL: ::SetPixelV(m_hdc, S(3), S(2), D(0)); break;
    case META_EXCLUDECLIPRECT: ::ExcludeClipRect(m_hdc, S(3), S(2), S(1), S(0)); break;
    case META_INTERSECTCLIPRECT: ::IntersectClipRect(m_hdc, S(3), S(2), S(1), S(0)); break;
    case META_RECTANGLE: if (Sane({{S(3), S(2)}, {S(1), S(0)}})) ::Rectangle(m_hdc, S(3), S(2), S(1), S(0)); break;
    case META_ELLIPSE: if (Sane({{S(3), S(2)}, {S(1), S(0)}})) ::Ellipse(m_hdc, S(3), S(2), S(1), S(0)); break;
    case META_ROUNDRECT: if (Sane({{S(5), S(4)}, {S(3), S(2)}})) ::RoundRect(m_hdc, S(5), S(4), S(3), S(2), S(1), S(0)); break;
    case META_ARC: if (Sane({{S(7), S(6)}, {S(5), S(4)}})) ::Arc(m_hdc, S(7), S(6), S(5), S(4), S(3), S(2), S(1), S(0)); break;
    case META_PIE: if (Sane({{S(7), S(6)}, {S(5), S(4)}})) ::Pie(m_hdc, S(7), S(6), S(5), S(4), S(3), S(2), S(1), S(0)); break;
    case META_CHORD: if (Sane({{S(7), S(6)}, {S(5), S(4)}})) ::Chord(m_hdc, S(7), S(6), S(5), S(4), S(3), S(2), S(1), S(0)); break;
    case META_SAVEDC:
      if (::SaveDC(m_hdc)) ++m_depth;
      break;
    case META_RESTOREDC: {
      int n = S(0);
      // Only relative restores within the metafile's own saves are obeyed. With m_depth 2, -1
      // restores one level and leaves 1, while -3 is ignored, since it would undo the save Play
      // made and lose the caller's state.
      if (n < 0 && -n <= m_depth) {
        ::RestoreDC(m_hdc, n);
        m_depth += n;
      }
      break;
    }
    case META_POLYGON:
    case META_POLYLINE: {
      size_t n = W(0);
      // One count word and two words per point must fit: 3 points need 7 parameter words. Fewer
      // than 2 points draw nothing.
      if (n < 2 || 1 + 2 * n > m_words) break;
      std::vector<POINT> pts;
      Points(1, n, pts);
      if (!Sane(pts)) break;
      if (func == META_POLYGON) ::Polygon(m_hdc, pts.data(), int(n));
      else ::Polyline(m_hdc, pts.data(), int(n));
      break;
    }
    case META_POLYPOLYGON: {
      size_t polys = W(0);
      // The counts must lie within the record before they are read; this also bounds the size of
      // the vector below.
      if (polys == 0 || 1 + polys > m_words) break;
      std::vector<INT> counts(polys);
      size_t total = 0;
      for (size_t i = 0; i < polys; ++i) total += counts[i] = W(1 + i);
      // All counts come first, then the points of all polygons in one run. Two polygons of 3 and 4
      // points need 1 + 2 + 14 = 17 words.
      if (1 + polys + 2 * total > m_words) break;
      std::vector<POINT> pts;
      Points(1 + polys, total, pts);
      if (!Sane(pts)) break;
      ::PolyPolygon(m_hdc, pts.data(), counts.data(), int(polys));
      break;
    }
    case META_TEXTOUT: {
      size_t count = W(0);
      // The string is padded to whole words and the position follows it, y before x. For 5
      // characters it takes 3 words, so y is word 4, x is word 5 and the record needs 6 parameter
      // words.
      size_t strWords = (count + 1) / 2;
      const BYTE* s = ParamBytes(1, count);
      if (!s || 1 + strWords + 2 > m_words || !Sane({{S(2 + strWords), S(1 + strWords)}})) break;
      ::TextOutA(m_hdc, S(2 + strWords), S(1 + strWords), reinterpret_cast<const char*>(s), int(count));
      break;
    }
    case META_EXTTEXTOUT: {
      int y = S(0), x = S(1);
      size_t count = W(2);
      UINT options = W(3);
      size_t at = 4;
      RECT rc{0, 0, 0, 0};
      const RECT* prc = nullptr;
      // The rectangle is stored only when one of these options asks for it, and in natural order
      // (left, top, right, bottom). It moves the string from word 4 to word 8.
      if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
        rc = {S(4), S(5), S(6), S(7)};
        prc = &rc;
        at = 8;
      }
      const BYTE* s = ParamBytes(at, count);
      if (!s || !Sane({{x, y}})) break;
      size_t dxAt = at + (count + 1) / 2;
      std::vector<INT> dx;
      // The advances are optional. With 5 characters and no rectangle they would start at word 4 +
      // 3 = 7; if fewer than 5 words remain there, none are used and the font's own advances
      // apply.
      if (dxAt + count <= m_words)
        for (size_t i = 0; i < count; ++i) dx.push_back(S(dxAt + i));
      ::ExtTextOutA(m_hdc, x, y, options & ~UINT(ETO_GLYPH_INDEX), prc, reinterpret_cast<const char*>(s), UINT(count),
                    dx.empty() ? nullptr : dx.data());
      break;
    }
    case META_CREATEPENINDIRECT:
      // The width is stored as a point, x in word 1 and y in word 2; y is not used, and the colour
      // starts at word 3. A record that is too short still takes a slot.
      AddObject(m_words >= 5 ? CreatePen(W(0), std::max(0, S(1)), D(3)) : nullptr);
      break;
    case META_CREATEBRUSHINDIRECT: {
      LOGBRUSH lb{W(0), D(1), W(3)};
      // Pattern styles need a bitmap, which this record does not carry, so any style other than
      // solid, null or hatched becomes a solid brush of the stated colour.
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      AddObject(m_words >= 4 ? CreateBrushIndirect(&lb) : nullptr);
      break;
    }
    case META_CREATEFONTINDIRECT: {
      // Five words of numbers and eight single-byte fields make 9 words; the face name takes up
      // whatever follows.
      if (m_words < 9) {
        AddObject(nullptr);
        break;
      }
      LOGFONTA lf{};
      lf.lfHeight = S(0);
      lf.lfWidth = S(1);
      lf.lfEscapement = S(2);
      lf.lfOrientation = S(3);
      lf.lfWeight = S(4);
      const BYTE* b = ParamBytes(5, 8);
      emf::ReadLogFontBytes(b, &lf);
      // At most LF_FACESIZE - 1 bytes are taken, so the zeros `lf` was filled with always end the
      // name, even when the record has no terminator.
      size_t faceBytes = std::min<size_t>((m_words - 9) * 2, LF_FACESIZE - 1);
      const BYTE* face = ParamBytes(9, faceBytes);
      if (face) {
        size_t len = 0;
        while (len < faceBytes && face[len]) ++len;
        memcpy(lf.lfFaceName, face, len);
      }
      AddObject(CreateFontIndirectA(&lf));
      break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
      std::vector<uint32_t> dib;
      const BYTE* p = ParamBytes(2, 0);
      // Word 0 is the brush style and word 1 the colour usage, so the bitmap starts at word 2. If
      // it cannot be used, a black brush takes the slot instead and later selections still find an
      // object.
      if (W(0) != BS_PATTERN && p && emf::CopyPackedDib(p, (m_words - 2) * 2, W(1), dib))
        AddObject(CreateDIBPatternBrushPt(dib.data(), W(1)));
      else
        AddObject(CreateSolidBrush(0));
      break;
    }
    case META_CREATEPALETTE:
    case META_CREATEREGION:
    case 0x01F9:  // META_CREATEPATTERNBRUSH
      AddObject(nullptr);
      break;
    case META_SELECTOBJECT: {
      size_t i = W(0);
      // An empty slot, or one whose object was not played, leaves the current selection alone.
      if (i < m_table.size() && m_table[i]) ::SelectObject(m_hdc, m_table[i]);
      break;
    }
    case META_DELETEOBJECT: {
      size_t i = W(0);
      if (i >= m_table.size() || !m_used[i]) break;
      if (HGDIOBJ obj = m_table[i]) {
        // An object still selected into the DC has to be replaced before it is deleted, so the one
        // the DC had before playback goes back in. Extended pens count as pens when asking for the
        // current object.
        DWORD t = GetObjectType(obj);
        if (GetCurrentObject(m_hdc, t == OBJ_EXTPEN ? OBJ_PEN : t) == obj)
          ::SelectObject(m_hdc, t == OBJ_FONT ? m_origFont : t == OBJ_BRUSH ? m_origBrush : m_origPen);
        ::DeleteObject(obj);
      }
      m_table[i] = nullptr;
      // The slot is free again, and the next record that creates an object may reuse this index.
      m_used[i] = false;
      break;
    }
    case META_PATBLT: if (Sane({{S(5), S(4)}, {S(5) + S(3), S(4) + S(2)}})) ::PatBlt(m_hdc, S(5), S(4), S(3), S(2), D(0)); break;
    case META_DIBBITBLT:
      // Without a bitmap the record holds a spare word at index 4, which shifts the sizes and
      // position up by one: 9 words in all, with x in word 8. With a bitmap x is word 7 and the
      // bitmap starts at word 8.
      if (m_words == 9)  // no bitmap: a pattern operation
        ::PatBlt(m_hdc, S(8), S(7), S(6), S(5), D(0));
      else
        Dib(8, S(7), S(6), S(5), S(4), S(3), S(2), S(5), S(4), D(0), DIB_RGB_COLORS);
      break;
    case META_DIBSTRETCHBLT:
      // As above, the form without a bitmap has one spare word, here at index 6, so x is word 10
      // instead of word 9.
      if (m_words == 11)
        ::PatBlt(m_hdc, S(10), S(9), S(8), S(7), D(0));
      else
        Dib(10, S(9), S(8), S(7), S(6), S(5), S(4), S(3), S(2), D(0), DIB_RGB_COLORS);
      break;
    case META_STRETCHDIB: Dib(11, S(10), S(9), S(8), S(7), S(6), S(5), S(4), S(3), D(0), W(2)); break;
    // Played through the stretching call with the same width and height for source and
    // destination.
    case META_SETDIBTODEV: Dib(9, S(8), S(7), S(6), S(5), S(4), S(3), S(6), S(5), SRCCOPY, W(0)); break;
    default: break;  // escapes, palettes and anything unknown: skipped
  }
}

// Walks the records from the end of the header until the end record, the end of the data or a bad
// size. False means a damaged record stopped it; what was drawn before that stays drawn.
bool WmfPlayer::Play() {
  if (m_n < kHeaderSize) return false;
  // Remembered before anything is selected, because DELETEOBJECT records and the clean-up below
  // put these back in place of the metafile's own objects.
  m_origPen = GetCurrentObject(m_hdc, OBJ_PEN);
  m_origBrush = GetCurrentObject(m_hdc, OBJ_BRUSH);
  m_origFont = GetCurrentObject(m_hdc, OBJ_FONT);
  int saved = ::SaveDC(m_hdc);
  size_t pos = size_t(Rd16(m_p + 2)) * 2;
  bool ok = true;
  while (pos < m_n) {
    if (m_n - pos < 6) {
      ok = false;
      break;
    }
    DWORD size = Rd32(m_p + pos);
    WORD func = Rd16(m_p + pos + 4);
    // The size counts words and includes its own three, so less than 3 could stall the loop.
    // Dividing the bytes left, instead of doubling the size, keeps a huge value from overflowing
    // the test.
    if (size < 3 || size > (m_n - pos) / 2) {
      ok = false;  // a wrong size field: stop here
      break;
    }
    if (func == 0) break;  // end of metafile
    m_rec = m_p + pos;
    m_words = size - 3;
    Record(func);
    pos += size_t(size) * 2;
  }
  // Leave the DC as it was; the caller's own mapping (origins, extents) comes back too.
  ::SelectObject(m_hdc, m_origPen);
  ::SelectObject(m_hdc, m_origBrush);
  ::SelectObject(m_hdc, m_origFont);
  // Done after the original objects are selected again, so that the DC no longer uses what is
  // deleted here.
  for (HGDIOBJ& o : m_table)
    if (o) {
      ::DeleteObject(o);
      o = nullptr;
    }
  // Restoring to the saved level by number also drops any saves the metafile made and never
  // restored.
  if (saved) ::RestoreDC(m_hdc, saved);
  return ok;
}

// Window origin and extent the records set, for a metafile without placeable header.
bool ScanWindow(const std::vector<BYTE>& b, RECT& box) {
  bool org = false, ext = false;
  POINT o{0, 0};
  SIZE e{0, 0};
  size_t pos = size_t(Rd16(b.data() + 2)) * 2;
  while (pos + 6 <= b.size()) {
    DWORD size = Rd32(b.data() + pos);
    WORD func = Rd16(b.data() + pos + 4);
    if (size < 3 || size > (b.size() - pos) / 2 || func == 0) break;
    if (size >= 5 && (func == META_SETWINDOWORG || func == META_SETWINDOWEXT)) {
      int y = int16_t(Rd16(b.data() + pos + 6)), x = int16_t(Rd16(b.data() + pos + 8));
      // The first origin and the first extent count; later ones may only serve parts of the
      // picture. Without an origin record the box starts at 0, 0.
      if (func == META_SETWINDOWORG && !org) o = {x, y}, org = true;
      if (func == META_SETWINDOWEXT && !ext) e = {x, y}, ext = true;
    }
    pos += size_t(size) * 2;
  }
  if (!ext || e.cx == 0 || e.cy == 0) return false;
  // A negative extent gives a box that runs backwards: origin 100 and extent -50 make left 100,
  // right 50. The renderer relies on this to keep the picture's direction, and size calculations
  // take the absolute value.
  box = {o.x, o.y, o.x + e.cx, o.y + e.cy};
  return true;
}

}  // namespace

// Accepts data with or without a placeable header and copies it, so the caller's buffer may go
// away afterwards. The handle owns the object until DeleteMetaFile.
HMETAFILE SetMetaFileBitsEx(UINT cbBuffer, const BYTE* lpData) {
  auto* o = new MetaFileObj;
  if (!ParseWmf(lpData, cbBuffer, *o)) {
    delete o;
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return reinterpret_cast<HMETAFILE>(LiveWmfs().Add(o));
}

HMETAFILE GetMetaFileA(LPCSTR lpName) {
  std::vector<uint8_t> bytes;
  if (!lpName || !ReadWholeFile(WinPathToHost(lpName).c_str(), bytes)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return SetMetaFileBitsEx(UINT(bytes.size()), bytes.data());
}

// With a null buffer it reports the size needed; a buffer that is too small gets nothing and the
// result is 0. The bytes start at the standard header, so a placeable header does not come back.
UINT GetMetaFileBitsEx(HMETAFILE hmf, UINT cbBuffer, LPVOID lpData) {
  MetaFileObj* o = LookupWmf(hmf);
  if (!o) return 0;
  if (!lpData) return UINT(o->bytes.size());
  if (cbBuffer < o->bytes.size()) return 0;
  memcpy(lpData, o->bytes.data(), o->bytes.size());
  return UINT(o->bytes.size());
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf) {
  MetaFileObj* o = LookupWmf(hmf);
  if (!o || !hdc) return FALSE;
  WmfPlayer player(hdc, o->bytes);
  return player.Play() ? TRUE : FALSE;
}

BOOL DeleteMetaFile(HMETAFILE hmf) { return LiveWmfs().Delete(hmf) ? TRUE : FALSE; }

// ---- Metafiles as pictures ---------------------------------------------------------------------

ImageFormat DetectMetafile(const void* data, size_t size) {
  ImageFormat f = DetectImageFormat(data, size);
  return f == ImageFormat::Emf || f == ImageFormat::Wmf ? f : ImageFormat::Unknown;
}

namespace {

// Physical size of a metafile picture in inches, when it has one.
bool PhysicalInches(const void* data, size_t size, double& w, double& h) {
  const BYTE* p = static_cast<const BYTE*>(data);
  if (DetectMetafile(data, size) == ImageFormat::Emf) {
    ENHMETAHEADER hdr;
    if (!ParseEnhMetaHeader(p, size, hdr)) return false;
    w = (double(hdr.rclFrame.right) - hdr.rclFrame.left) / 2540.0;
    h = (double(hdr.rclFrame.bottom) - hdr.rclFrame.top) / 2540.0;
    return w > 0 && h > 0;
  }
  MetaFileObj o;
  if (!ParseWmf(p, size, o) || !o.placeable || o.inch <= 0) return false;
  w = std::abs(o.bbox.right - o.bbox.left) / double(o.inch);
  h = std::abs(o.bbox.bottom - o.bbox.top) / double(o.inch);
  return w > 0 && h > 0;
}

}  // namespace

bool GetMetafileNaturalSize(const void* data, size_t size, SIZE& px) {
  double w, h;
  if (PhysicalInches(data, size, w, h)) {
    // Converted at 96 pixels per inch: 2 inches give 192. A picture that rounds to 0 on either
    // side is reported as having no size.
    px = {LONG(std::lround(w * 96)), LONG(std::lround(h * 96))};
    return px.cx > 0 && px.cy > 0;
  }
  MetaFileObj o;
  RECT box;
  if (DetectMetafile(data, size) == ImageFormat::Wmf && ParseWmf(static_cast<const BYTE*>(data), size, o) &&
      ScanWindow(o.bytes, box)) {
    // With no physical size to go by, one logical unit of the window counts as one pixel.
    px = {std::abs(box.right - box.left), std::abs(box.bottom - box.top)};
    return true;
  }
  return false;
}

// Renders either metafile kind, stretched to width by height, into 32-bit pixels with alpha. `out`
// is emptied first and stays empty on failure. From the creation of the handles on, failures in
// the drawing part must run through the shared clean-up near the end.
ImageStatus RenderMetafileToImage(const void* data, size_t size, int width, int height, DecodedImage& out) {
  out = DecodedImage();
  if (!data || !size || width <= 0 || height <= 0) return ImageStatus::InvalidParameter;
  // Widened before multiplying, since the product of two ints could overflow before the limit is
  // tested.
  if (int64_t(width) * height > kMaxImagePixels || width > kMaxImageSide || height > kMaxImageSide)
    return ImageStatus::TooLarge;
  const BYTE* p = static_cast<const BYTE*>(data);
  ImageFormat kind = DetectMetafile(data, size);
  HENHMETAFILE emf = nullptr;
  HMETAFILE wmf = nullptr;
  RECT wmfBox{0, 0, 0, 0};
  if (kind == ImageFormat::Emf) {
    emf = SetEnhMetaFileBits(UINT(std::min<size_t>(size, 0xFFFFFFFFu)), p);
  } else if (kind == ImageFormat::Wmf) {
    wmf = SetMetaFileBitsEx(UINT(std::min<size_t>(size, 0xFFFFFFFFu)), p);
    MetaFileObj* o = LookupWmf(wmf);
    // The picture's bounds in logical units, from the best source available: the placeable header,
    // then the window records, then the output size itself, which maps units to pixels one to one.
    if (o && o->placeable) wmfBox = o->bbox;
    else if (o && !ScanWindow(o->bytes, wmfBox)) wmfBox = {0, 0, width, height};
  } else {
    return ImageStatus::UnknownFormat;
  }
  if (!emf && !wmf) return ImageStatus::Corrupt;

  // Drawn twice, on white and on black: where the two differ the picture let the ground show
  // through, which gives each pixel's alpha; the colour is what was drawn over black.
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down, so pixel i of the bitmap is pixel i of
  // the output. At 32 bits the rows have no padding, which the n * 4 byte sizes below count on.
  bmi.bmiHeader.biHeight = -height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = dc ? CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  ImageStatus st = ImageStatus::Ok;
  if (!dc || !bmp || !bits || !out.Allocate(width, height)) {
    st = ImageStatus::TooLarge;
  } else {
    HGDIOBJ old = SelectObject(dc, bmp);
    const size_t n = size_t(width) * size_t(height);
    std::vector<uint32_t> onWhite(n);
    for (int pass = 0; pass < 2; ++pass) {
      // GDI may batch drawing, so it is flushed before the bitmap's memory is touched directly,
      // and again before the result is read.
      GdiFlush();
      memset(bits, pass == 0 ? 0xFF : 0x00, n * 4);
      // Saved and restored around each pass, so that both start from the same DC state and differ
      // in their background alone.
      int saved = SaveDC(dc);
      if (emf) {
        RECT rc{0, 0, width, height};
        PlayEnhMetaFile(dc, emf, &rc);
      } else {
        // The window is the picture's box and the viewport the whole bitmap. The mode is set first
        // because the fixed mapping modes ignore extents. A zero extent becomes 1, since it could
        // not be mapped.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrgEx(dc, wmfBox.left, wmfBox.top, nullptr);
        SetWindowExtEx(dc, wmfBox.right - wmfBox.left ? wmfBox.right - wmfBox.left : 1,
                       wmfBox.bottom - wmfBox.top ? wmfBox.bottom - wmfBox.top : 1, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetViewportExtEx(dc, width, height, nullptr);
        PlayMetaFile(dc, wmf);
      }
      RestoreDC(dc, saved);
      GdiFlush();
      const uint32_t* px = static_cast<const uint32_t*>(bits);
      if (pass == 0) {
        memcpy(onWhite.data(), px, n * 4);
        continue;
      }
      for (size_t i = 0; i < n; ++i) {
        uint32_t w = onWhite[i], b = px[i];
        // The largest difference over the three colour channels decides. Untouched ground gives
        // 255 - 0, so alpha is 0; an opaque pixel is equal in both passes and gets 255. A raster
        // operation can make the white pass darker than the black one, and the clamp then treats
        // the pixel as opaque.
        int diff = 0;
        for (int c = 0; c < 3; ++c)
          diff = std::max(diff, int((w >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF));
        int a = 255 - std::clamp(diff, 0, 255);
        uint8_t* d = out.pixels.data() + 4 * i;
        for (int c = 0; c < 3; ++c) {
          int v = int((b >> (8 * c)) & 0xFF);
          // Over black, the colour was scaled by alpha, so it is divided out again with rounding.
          // Half-covered red reads 128 over black and its green 127 over white: alpha is 128 and
          // red becomes (128 * 255 + 64) / 128 = 255. Alpha 0 gives 0 and avoids the division.
          d[c] = uint8_t(a ? std::min(255, (v * 255 + a / 2) / a) : 0);
        }
        d[3] = uint8_t(a);
      }
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
  }
  if (bmp) DeleteObject(bmp);
  if (dc) DeleteDC(dc);
  if (emf) DeleteEnhMetaFile(emf);
  if (wmf) DeleteMetaFile(wmf);
  if (st != ImageStatus::Ok) {
    out = DecodedImage();
    return st;
  }
  double wi, hi;
  if (PhysicalInches(data, size, wi, hi)) {
    // The resolution at which the rendered pixels have the metafile's physical size: 600 pixels
    // for 2 inches are 300 per inch. The axes differ when the output was stretched unevenly.
    out.dpiX = width / wi;
    out.dpiY = height / hi;
  }
  out.format = kind;
  out.pixelFormat = ImagePixelFormat::Argb32;
  return ImageStatus::Ok;
}
