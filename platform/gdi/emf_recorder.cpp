// Enhanced metafiles: the recorder behind metafile DCs.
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

// ---- Recording ---------------------------------------------------------------------------------

namespace {

// Searches the stock table by comparing handles and gives -1 when h is not a stock object. The
// null test comes first because GetStockObject can itself yield null for an unassigned index,
// which a null h would match.
int StockIndexOf(HGDIOBJ h) {
  if (!h) return -1;
  for (int i = 0; i <= STOCK_LAST; ++i)
    if (GetStockObject(i) == h) return i;
  return -1;
}

}  // namespace

// Slot 0 of m_used starts out taken, because index 0 of a metafile's handle table stands for the
// metafile itself. That also leaves 0 free to mean "no object" in HandleFor. A null frame is
// remembered in m_hasFrame, so that Finish works one out from the bounds.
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

// p holds only the bytes after the 8-byte type and size. The record is assembled once here as a
// temporary copy for m_page to read, while m_writer gets the bare parameters.
void EmfRecorder::Add(DWORD type, const EmfWriter::Params& p) {
  // Keep the page state in step so that bounds are in reference-device pixels.
  std::vector<BYTE> rec;
  EmfWriter::Params head;
  // The size counts the 8-byte head plus the parameters rounded up to a multiple of 4: 5 parameter
  // bytes give 8 + 8 = 16.
  head.U32(type).U32(DWORD(8 + ((p.b.size() + 3) & ~size_t(3))));
  rec = head.b;
  rec.insert(rec.end(), p.b.begin(), p.b.end());
  rec.resize(8 + ((p.b.size() + 3) & ~size_t(3)), 0);
  EmfRecord view{type, DWORD(rec.size()), rec.data()};
  // Drawing methods call Include before Add, so their points are mapped with the state in force
  // before their own record. A transform or mapping record takes effect here, for the points that
  // follow it.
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

// Maps a logical point through the current page state and widens the picture's bounds. They stay
// in doubles until Finish rounds them, so no error builds up from point to point.
void EmfRecorder::Include(double x, double y) {
  double dx, dy;
  m_page.ToDevice().Apply(x, y, dx, dy);
  // The first point sets all four edges. Starting from zeros instead would pull the origin into
  // each picture.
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

// All four corners are mapped, because under a rotation, shear or flipped axis any of them may
// become the extreme one in device space.
void EmfRecorder::IncludeBox(int l, int t, int r, int b) {
  Include(l, t);
  Include(r, t);
  Include(l, b);
  Include(r, b);
}

// Does two jobs in one pass: returns the box of the points in logical units, for the record, and
// feeds each point to Include for the picture's bounds. With n of 0 it returns a zero box and
// leaves the bounds alone.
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

// Writes the compact 16-bit form when it can hold all the points, otherwise the 32-bit form. Null
// or empty input records nothing.
void EmfRecorder::PolyRecord(DWORD type, DWORD type16, const POINT* pts, size_t n) {
  if (!pts || n == 0) return;
  RECT rc = BoundsOf(pts, n);
  // Testing the box is enough, since it encloses each point. One x of 40000 exceeds 32767 and
  // turns the whole record to 32-bit points.
  bool small = rc.left >= -32768 && rc.top >= -32768 && rc.right <= 32767 && rc.bottom <= 32767;
  EmfWriter::Params p;
  p.Rect(rc).U32(DWORD(n));
  for (size_t i = 0; i < n; ++i) {
    if (small) {
      // Each coordinate goes out low byte first in two's complement: -2 is 0xFFFE and becomes FE
      // FF.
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

// The current position is kept in logical units. A move draws nothing, so it does not touch the
// bounds; the line or curve that starts here includes the point itself.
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
  // The sign is tested before the cast, since a negative n would turn into a huge size_t.
  if (n > 0) PolyRecord(EMR_POLYLINE, EMR_POLYLINE16, pts, size_t(n));
}
// The curve starts at the current position, which is not among pts, so it is included separately.
// The early return also guards the pts[n - 1] reads that move the position to the last point.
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
// Handled like PolylineTo: the start point comes from the current position, and the last point
// given becomes the new one.
void EmfRecorder::PolyBezierTo(const POINT* pts, DWORD n) {
  if (!pts || !n) return;
  Include(m_curX, m_curY);
  PolyRecord(EMR_POLYBEZIERTO, EMR_POLYBEZIERTO16, pts, n);
  m_curX = pts[n - 1].x;
  m_curY = pts[n - 1].y;
}

// Writes the box, the number of polygons, the total number of points, the counts, then the points.
// Counts of {3, 4} make n 2 and total 7. The points are written in 32 bits whatever their range.
void EmfRecorder::PolyPolygon(const POINT* pts, const INT* counts, int n) {
  if (!pts || !counts || n <= 0) return;
  size_t total = 0;
  for (int i = 0; i < n; ++i) {
    // Counts are signed here. A negative one drops the call before the bounds or the metafile have
    // changed.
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

// Same layout as PolyPolygon, but the counts are unsigned, so there is no sign to check.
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

// The whole box counts towards the bounds, even if the arc covers only part of it. The two radial
// points do not, since they only give the directions in which the arc starts and ends.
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

// Nothing is stored here: Add hands the record to m_page, and later Include calls map their points
// through the new transform.
void EmfRecorder::SetWorldTransform(const XFORM& xf) {
  EmfWriter::Params p;
  p.F32(xf.eM11).F32(xf.eM12).F32(xf.eM21).F32(xf.eM22).F32(xf.eDx).F32(xf.eDy);
  Add(EMR_SETWORLDTRANSFORM, p);
}

void EmfRecorder::ModifyWorldTransform(const XFORM* xf, DWORD mode) {
  // The matrix may be null when the mode ignores it, as MWT_IDENTITY does. The record still needs
  // six floats, so the identity fills them.
  XFORM id{1, 0, 0, 1, 0, 0};
  const XFORM& x = xf ? *xf : id;
  EmfWriter::Params p;
  p.F32(x.eM11).F32(x.eM12).F32(x.eM21).F32(x.eM22).F32(x.eDx).F32(x.eDy).U32(mode);
  Add(EMR_MODIFYWORLDTRANSFORM, p);
}

// Clipping draws nothing, so the picture's bounds are left as they are.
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

// Shared by the clip, fill and paint records, whose heads differ: a clip record has the data size
// and the mode in extra, the others have a box, the size and, for a fill, the brush index.
void EmfRecorder::RegionRecord(DWORD type, HRGN rgn, DWORD extra, bool withBrush, DWORD brushIndex) {
  std::vector<BYTE> data;
  if (rgn) {
    // The first call asks for the size and the second fills the buffer. If either fails, data
    // stays empty and the record carries a region size of 0.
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
    // The header is rewritten with a size of 32: four DWORDs and one rectangle.
    const RGNDATA* rd = reinterpret_cast<const RGNDATA*>(data.data());
    p.U32(32).U32(rd->rdh.iType).U32(rd->rdh.nCount).U32(rd->rdh.nRgnSize).Rect(rd->rdh.rcBound);
    const RECT* rects = reinterpret_cast<const RECT*>(rd->Buffer);
    // Trusts nCount only as far as the buffer reaches. With a 32-byte header and 16-byte
    // rectangles, 80 bytes of data have room for 3.
    size_t fit = (data.size() - sizeof(RGNDATAHEADER)) / sizeof(RECT);
    for (size_t i = 0; i < std::min<size_t>(rd->rdh.nCount, fit); ++i) p.Rect(rects[i]);
  }
  Add(type, p);
}

void EmfRecorder::ExtSelectClipRgn(HRGN rgn, int mode) { RegionRecord(EMR_EXTSELECTCLIPRGN, rgn, DWORD(mode), false, 0); }
// Stock brushes are named by index with the ENHMETA_STOCK_OBJECT bit set, which keeps ih non-zero
// even for stock index 0. For other brushes HandleFor may first write a create record, which has
// to precede the fill that uses it.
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
  // An empty rectangle is written with right and bottom below left and top, as -1 against 0.
  p.Rect(RECT{0, 0, -1, -1});
  Add(type, p);
}

namespace {

// What an object is now: its type and logical record. A handle deleted and then reused for
// a new object is told apart from the object the metafile already holds.
std::vector<BYTE> ObjectSignature(HGDIOBJ h) {
  DWORD type = GetObjectType(h);
  int size = GetObjectA(h, 0, nullptr);
  // An object that reports no size, or an implausible one, gets a 64-byte buffer. It is
  // zero-filled, so bytes that GetObjectA leaves unwritten still compare equal from call to call.
  if (size <= 0 || size > 4096) size = 64;
  std::vector<BYTE> sig(size_t(size) + 4, 0);
  memcpy(sig.data(), &type, 4);
  GetObjectA(h, size, sig.data() + 4);
  return sig;
}

}  // namespace

// Returns the object's index in the metafile's table, writing a create record the first time an
// object is seen. Returns 0 for a kind of object that cannot be recorded, a failed read or a full
// table; callers then record nothing.
DWORD EmfRecorder::HandleFor(HGDIOBJ h) {
  std::vector<BYTE> sig = ObjectSignature(h);
  auto it = m_handles.find(h);
  if (it != m_handles.end()) {
    if (m_signatures[h] == sig) return it->second;
    // Only the mapping goes. The old index stays marked in m_used, because no delete record was
    // written and the metafile still holds that object.
    m_handles.erase(it);  // a new object under an old handle: the metafile's copy stays
  }
  DWORD type = GetObjectType(h);
  if (type != OBJ_PEN && type != OBJ_EXTPEN && type != OBJ_BRUSH && type != OBJ_FONT) return 0;
  // Takes the lowest free slot, so an index released by DeleteObject is used again. With slots 0,
  // 1 and 3 taken, the new object gets 2.
  size_t index = 1;
  while (index < m_used.size() && m_used[index]) ++index;
  if (index >= kMaxObjects) return 0;
  EmfWriter::Params p;
  p.U32(DWORD(index));
  DWORD recType = 0;
  if (type == OBJ_PEN) {
    LOGPEN lp{};
    if (!GetObjectA(h, sizeof(lp), &lp)) return 0;
    // A pen's width is stored as a point of which only x has a meaning, so y is written as 0.
    p.U32(lp.lopnStyle).I32(lp.lopnWidth.x).I32(0).U32(lp.lopnColor);
    recType = EMR_CREATEPEN;
  } else if (type == OBJ_EXTPEN) {
    int size = GetObjectA(h, 0, nullptr);
    // EXTLOGPEN declares one style entry, but a pen without a user style may report a size that is
    // one DWORD shorter; that is still valid.
    if (size < int(sizeof(EXTLOGPEN)) - int(sizeof(DWORD))) return 0;
    // The extra zeroed bytes let the fixed-size copy into elp stay inside the buffer for such a
    // short pen.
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
    // The pixel count must match the pattern's size, since the loops below index by it. A pattern
    // brush that fails the test takes the plain branch and is stored as solid.
    if ((lb.lbStyle == BS_PATTERN || lb.lbStyle == BS_DIBPATTERN || lb.lbStyle == BS_DIBPATTERNPT) && bo &&
        bo->patW > 0 && bo->patH > 0 && size_t(bo->patW) * size_t(bo->patH) == bo->pattern.size()) {
      // Pattern brushes are stored as a 32-bit DIB, bottom-up.
      p.U32(DIB_RGB_COLORS).U32(32).U32(40).U32(72).U32(DWORD(bo->pattern.size() * 4));
      // The bitmap header begins at 32, after the 8-byte head and six DWORDs. Its 40 bytes put the
      // pixels at 72. Planes (1) and bit depth (32) share one DWORD.
      p.U32(40).I32(bo->patW).I32(bo->patH).U32(1 | (32u << 16)).U32(BI_RGB).U32(0).U32(0).U32(0).U32(0).U32(0);
      for (int y = bo->patH - 1; y >= 0; --y)
        for (int x = 0; x < bo->patW; ++x) {
          uint32_t v = bo->pattern[size_t(y) * size_t(bo->patW) + size_t(x)];
          // A monochrome pattern holds on/off values and not colours, so they are turned into
          // white and black pixels first.
          if (bo->patMono) {
            COLORREF c = v ? 0xFFFFFF : 0;
            v = gdi::ColorToPixel(c);
          }
          p.U32(v & 0xFFFFFF);
        }
      recType = EMR_CREATEDIBPATTERNBRUSHPT;
    } else {
      // Styles that this record cannot express fall back to a solid brush of lbColor.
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
    // strnlen stops at the end of the field, in case the name fills it without a terminating NUL.
    std::u16string face = GbkToUtf16(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
    // The wide record has a fixed field of LF_FACESIZE units, so the name is padded or cut to that
    // length and its last unit is forced to NUL.
    face.resize(LF_FACESIZE, u'\0');
    face[LF_FACESIZE - 1] = u'\0';
    for (char16_t c : face) p.b.push_back(BYTE(c)), p.b.push_back(BYTE(c >> 8));
    recType = EMR_EXTCREATEFONTINDIRECTW;
  }
  // The slot is claimed only now that all reads have succeeded; the early returns above leave no
  // index reserved without a create record.
  if (index >= m_used.size()) m_used.resize(index + 1, false);
  m_used[index] = true;
  // Keeps the highest table size ever needed, slot 0 included: index 3 needs 4 entries. Deleting
  // objects does not lower it, and Finish puts it in the header.
  m_maxHandles = std::max(m_maxHandles, index + 1);
  m_handles[h] = DWORD(index);
  m_signatures[h] = std::move(sig);
  Add(recType, p);
  return DWORD(index);
}

// HandleFor runs before the select record is written, so a new object's create record comes first.
// Only the brush is remembered, because FillRect has to put it back.
void EmfRecorder::SelectObject(HGDIOBJ h) {
  DWORD type = GetObjectType(h);
  int stock = StockIndexOf(h);
  DWORD ih = stock >= 0 ? (ENHMETA_STOCK_OBJECT | DWORD(stock)) : HandleFor(h);
  if (!ih) return;
  if (type == OBJ_BRUSH) m_brush = h;
  U32Record(EMR_SELECTOBJECT, ih);
}

// An object the metafile never received has nothing to delete. Otherwise the delete record is
// written before the slot is freed, so playback empties the index before a later create record
// fills it again.
void EmfRecorder::DeleteObject(HGDIOBJ h) {
  auto it = m_handles.find(h);
  if (it == m_handles.end()) return;
  U32Record(EMR_DELETEOBJECT, it->second);
  if (it->second < m_used.size()) m_used[it->second] = false;
  m_handles.erase(it);
  m_signatures.erase(h);
}

// Records the text as UTF-16. Null text is accepted only with a count of 0, for calls that just
// fill or clip to the rectangle.
void EmfRecorder::ExtTextOutA(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  if (!text && count) return;
  std::string_view bytes(text ? text : "", count);
  std::u16string wide;
  std::vector<INT> adv;
  bool haveDx = dx != nullptr;
  // One UTF-16 unit per GBK character, its advance the sum of its bytes' advances.
  for (size_t i = 0; i < bytes.size();) {
    // A byte from 0x81 to 0xFE leads a two-byte character. If it is the last byte of the string,
    // it is taken alone and nothing past the end is read.
    size_t len = (BYTE(bytes[i]) >= 0x81 && BYTE(bytes[i]) <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
    std::u16string w = GbkToUtf16(bytes.substr(i, len));
    INT a = 0;
    if (haveDx) {
      // dx has one entry per byte, so a two-byte character with advances 6 and 6 gets 12.
      for (size_t k = 0; k < len; ++k) a += dx[i + k];
    }
    for (size_t k = 0; k < w.size(); ++k) {
      wide.push_back(w[k]);
      // If a character converts to several units, the first carries the whole advance and the rest
      // 0. This keeps adv as long as wide and the total width unchanged.
      adv.push_back(k == 0 ? a : 0);
    }
    i += len;
  }
  Include(x, y);
  if (rect) IncludeBox(rect->left, rect->top, rect->right, rect->bottom);
  // The string follows the fixed part: 8 bytes of head, 16 of bounds, 12 of mode and scales, 8 of
  // position, 12 of count, offset and options, 16 of rectangle and 4 for the advance offset, 76 in
  // all.
  const size_t strOff = 76;
  // The string is padded so that the advances start on a DWORD: 5 units take 10 bytes, padded to
  // 12, and the advances start at 88.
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
  // Refuses empty areas and those above 2^26 pixels. The product is taken in 64 bits, so large
  // sides cannot overflow an int and slip through.
  if (w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 26)) return false;
  gdi::DcRecord* dc = gdi::DcBeginDraw(src);
  if (!dc) return false;
  EmfWriter::Params hp;
  hp.U32(40).I32(w).I32(h).U32(1 | (24u << 16)).U32(BI_RGB).U32(0).U32(0).U32(0).U32(0).U32(0);
  bmi = hp.b;
  const size_t stride = size_t(DibRowBytes(w, 24));
  // Starting from 0xFF makes each pixel that the loop skips white.
  bits.assign(stride * size_t(h), 0xFF);
  for (int row = 0; row < h; ++row) {
    // Rows are stored bottom-up, so source row 0 lands in the last row of the buffer.
    BYTE* d = bits.data() + stride * size_t(h - 1 - row);
    for (int x = 0; x < w; ++x) {
      // Each pixel is mapped on its own, so the source DC's mapping is honoured and the clip test
      // is made in device pixels.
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

// Writes both blit records: equal source and destination sizes give EMR_BITBLT, otherwise
// EMR_STRETCHBLT. With no source DC, the bitmap offsets and sizes are all 0.
void EmfRecorder::StretchBlt(int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop) {
  const bool stretch = ws != w || hs != h;
  std::vector<BYTE> bmi, bits;
  // Pixels are copied while recording, so playback does not need the source DC. This comes before
  // IncludeBox, so a source that cannot be read leaves the bounds unchanged.
  if (src && RopUsesSource(rop) && !SourceDib(src, xs, ys, ws, hs, bmi, bits)) return;
  IncludeBox(x, y, x + w, y + h);
  // The fixed part is 100 bytes; the stretch form adds the source width and height, 8 more.
  const size_t head = stretch ? 108 : 100;
  EmfWriter::Params p;
  // The recorded source origin is 0, 0 because SourceDib has already cut out the area at xs, ys.
  // The bounds are inclusive, hence the -1.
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

// Written as three steps: select the brush, do a PATCOPY blit without a source, then select the
// former brush again, so that later shapes in the metafile keep their fill.
void EmfRecorder::FillRect(const RECT* rc, HBRUSH br) {
  if (!rc) return;
  HGDIOBJ old = m_brush;
  int stock = StockIndexOf(br);
  DWORD ih = stock >= 0 ? (ENHMETA_STOCK_OBJECT | DWORD(stock)) : HandleFor(br);
  if (!ih) return;  // a system-colour index is no object the metafile can hold
  U32Record(EMR_SELECTOBJECT, ih);
  BitBlt(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, nullptr, 0, 0, PATCOPY);
  // If no brush was ever selected, the metafile is still on the default of a new DC, the white
  // stock brush, and that one is restored.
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
  // Accepts header sizes from the 40-byte BITMAPINFOHEADER to the 124-byte V5 one. A negative
  // height marks a top-down DIB and is allowed.
  if (h.biSize < 40 || h.biSize > 124 || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768) return false;
  size_t entries = ColourTableEntries(h.biBitCount, h.biCompression, h.biClrUsed);
  // Table entries are 4-byte colours, or 2-byte palette indices for other usages. Bit-field masks
  // are DWORDs in both cases, which the next line enforces.
  size_t entry = usage == DIB_RGB_COLORS ? 4 : 2;
  if (h.biCompression == BI_BITFIELDS) entry = 4;
  infoBytes = h.biSize + entries * entry;
  // Widened before taking the absolute value, since the most negative 32-bit height has no
  // positive counterpart in 32 bits.
  int64_t rows = std::llabs(int64_t(h.biHeight));
  // The caller may supply only a band of the image; then only that many rows are counted. A lines
  // value of 0 means the full height.
  if (lines && lines < rows) rows = lines;
  if (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS)
    bitsBytes = size_t(DibRowBytes(h.biWidth, h.biBitCount)) * size_t(rows);
  else
    bitsBytes = h.biSizeImage;
  // A compressed image takes its size from biSizeImage, so one that leaves it 0 is refused here,
  // as is anything of 2^28 bytes or more.
  return bitsBytes > 0 && bitsBytes < (size_t(1) << 28);
}

}  // namespace

void EmfRecorder::StretchDIBits(int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, const void* bits,
                                const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  size_t infoBytes = 0, bitsBytes = 0;
  if (!bits || !DibSizes(bmi, usage, 0, infoBytes, bitsBytes)) return;
  IncludeBox(xd, yd, xd + wd, yd + hd);
  // 8 bytes of head, 16 of bounds and fourteen DWORDs make 80. The header goes there and the
  // pixels directly after it.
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
  // Passing lines limits the copy to the scan lines that the caller actually supplied, so bits is
  // not read beyond them.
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

// pixels holds bw by bh values, top row first; the record scales them to w by h. Null or empty
// input records nothing.
void EmfRecorder::AlphaBlendPixels(int x, int y, int w, int h, const uint32_t* pixels, int bw, int bh) {
  if (!pixels || bw <= 0 || bh <= 0 || w <= 0 || h <= 0) return;
  // A bottom-up 32-bit DIB of the pixels.
  std::vector<BYTE> bmi(40, 0), bits(size_t(bw) * size_t(bh) * 4);
  // Fills header fields by byte offset, low byte first: size at 0, width at 4, height at 8 and
  // image size at 20. Planes and bit depth are 16-bit fields at 12 and 14.
  auto put32 = [&](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) bmi[at + i] = BYTE(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, DWORD(bw));
  put32(8, DWORD(bh));
  bmi[12] = 1;
  bmi[14] = 32;
  put32(20, DWORD(bits.size()));
  for (int row = 0; row < bh; ++row) {
    const uint32_t* src = pixels + size_t(bh - 1 - row) * size_t(bw);
    BYTE* dst = bits.data() + size_t(row) * size_t(bw) * 4;
    for (int col = 0; col < bw; ++col) {
      const uint32_t v = src[col];
      dst[4 * col] = BYTE(v);
      dst[4 * col + 1] = BYTE(v >> 8);
      dst[4 * col + 2] = BYTE(v >> 16);
      // The alpha byte is kept, because the blend below relies on it.
      dst[4 * col + 3] = BYTE(v >> 24);
    }
  }
  IncludeBox(x, y, x + w, y + h);
  const size_t head = 108;
  EmfWriter::Params p;
  p.Rect(RECT{x, y, x + w - 1, y + h - 1}).I32(x).I32(y).I32(w).I32(h);
  // The blend function packed in one DWORD: operation, flags of 0, constant alpha and alpha
  // format. The constant alpha of 255 leaves the pixels' own alpha as the only transparency.
  p.U32(DWORD(AC_SRC_OVER) | (255u << 16) | (DWORD(AC_SRC_ALPHA) << 24)).I32(0).I32(0);
  p.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);  // source transform
  p.U32(0).U32(DIB_RGB_COLORS);
  p.U32(DWORD(head)).U32(DWORD(bmi.size())).U32(DWORD(head + bmi.size())).U32(DWORD(bits.size()));
  p.I32(bw).I32(bh);
  p.Bytes(bmi.data(), bmi.size()).Bytes(bits.data(), bits.size());
  Add(EMR_ALPHABLEND, p);
}

std::vector<BYTE> EmfRecorder::Finish() {
  RECTL bounds{0, 0, -1, -1};
  // Rounds outwards so that no partly covered pixel is lost: 10.2 to 19.5 becomes 10 to 20.
  // Without any drawing, the bounds keep the empty rectangle.
  if (m_hasBounds)
    bounds = {LONG(std::floor(m_bl)), LONG(std::floor(m_bt)), LONG(std::ceil(m_br)), LONG(std::ceil(m_bb))};
  RECTL frame = m_frame;
  if (!m_hasFrame) {
    // The frame of a picture drawn without one: its bounds in 0.01 mm.
    double fx = m_devPx.cx > 0 ? 100.0 * m_devMm.cx / m_devPx.cx : 2540.0 / 96;
    // Hundredths of a millimetre per pixel: 320 mm over 1280 pixels gives 25. A missing device
    // size falls back to 96 pixels per inch.
    double fy = m_devPx.cy > 0 ? 100.0 * m_devMm.cy / m_devPx.cy : 2540.0 / 96;
    // Bounds are inclusive, so the far edge is one pixel further on: pixels 10 to 19 at 25 units
    // each give a frame from 250 to 500.
    frame = m_hasBounds ? RECTL{RoundI(bounds.left * fx), RoundI(bounds.top * fy), RoundI((bounds.right + 1) * fx),
                                RoundI((bounds.bottom + 1) * fy)}
                        : RECTL{0, 0, 0, 0};
  }
  return m_writer.Finish(bounds, frame, m_devPx, m_devMm, WORD(std::min<size_t>(m_maxHandles, kMaxObjects)),
                         m_description);
}

// Gives null for an unknown DC, a DC without a recorder, and one whose recorder is of another
// kind.
EmfRecorder* EmfRecorderOf(HDC hdc) {
  gdi::DcRecord* dc = gdi::LookupDC(hdc);
  return dc ? dynamic_cast<EmfRecorder*>(dc->recorder.get()) : nullptr;
}

HDC CreateEnhMetaFileA(HDC hdcRef, LPCSTR lpFilename, const RECT* lpRect, LPCSTR lpDescription) {
  HDC ref = hdcRef ? hdcRef : GdiGetScreenDC();
  SIZEL px{ref ? GetDeviceCaps(ref, HORZRES) : 0, ref ? GetDeviceCaps(ref, VERTRES) : 0};
  SIZEL mm{ref ? GetDeviceCaps(ref, HORZSIZE) : 0, ref ? GetDeviceCaps(ref, VERTSIZE) : 0};
  // Only the screen DC obtained here is released; the caller's reference DC stays the caller's.
  if (!hdcRef && ref) GdiReleaseDC(ref);
  if (px.cx <= 0 || px.cy <= 0) px = {1024, 768};
  // Assumes 96 pixels per inch and rounds to the nearest: 1024 pixels give 270.9, so 271 mm.
  if (mm.cx <= 0 || mm.cy <= 0) mm = {LONG(px.cx * 25.4 / 96 + 0.5), LONG(px.cy * 25.4 / 96 + 0.5)};
  // The file's name as the host knows it (the caller names it as the window system does).
  const std::string hostFile = lpFilename ? WinPathToHost(lpFilename) : std::string();
  if (lpFilename) {
    // Fail now when the file cannot be created.
    FILE* f = hostFile.empty() ? nullptr : fopen(hostFile.c_str(), "wb");
    // Opening for writing also empties an existing file, which stays empty until CloseEnhMetaFile
    // writes the finished bytes.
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
    // Takes at most two strings and stops early at an empty one, so nothing is read after the
    // double NUL.
    for (int part = 0; part < 2 && *p; ++part) {
      size_t len = strlen(p);
      desc += GbkToUtf16(std::string_view(p, len));
      desc.push_back(u'\0');
      p += len + 1;
    }
    // Each part already ends in one NUL; this adds the second. "A" and "B" become A, NUL, B, NUL,
    // NUL. An empty description stays empty.
    if (!desc.empty()) desc.push_back(u'\0');
  }
  HDC dc = CreateCompatibleDC(hdcRef);
  gdi::DcRecord* rec = gdi::LookupDC(dc);
  if (!rec) {
    if (dc) DeleteDC(dc);
    return nullptr;
  }
  // The DC record owns the recorder from here on, so the recorder lives only as long as the DC.
  rec->recorder = std::make_unique<EmfRecorder>(px, mm, lpRect, std::move(desc), hostFile);
  return dc;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  EmfRecorder* r = EmfRecorderOf(hdc);
  if (!r) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The bytes and the file name are copied out before DeleteDC, since r belongs to the DC and must
  // not be used afterwards.
  std::vector<BYTE> bytes = r->Finish();
  std::string file = r->FileName();
  DeleteDC(hdc);
  // The DC is already gone at this point, so after a failed write the caller gets null and cannot
  // close it a second time.
  if (!file.empty() && !WriteWholeFile(file.c_str(), bytes.data(), bytes.size())) {
    SetLastError(ERROR_CANTWRITE);
    return nullptr;
  }
  return MakeEmf(std::move(bytes));
}
