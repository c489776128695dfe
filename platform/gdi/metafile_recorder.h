// The recording side of enhanced metafiles, for the graphics layer (not for the system's own
// code): the recorder behind a DC made by CreateEnhMetaFileA, and the page-transform state
// shared by recording (to compute bounds) and playback.
//
// A metafile DC is an ordinary memory DC whose DcRecord::recorder holds an EmfRecorder.
// Each GDI function below, given such a DC, calls the recorder method of the same name with
// its own arguments (logical coordinates, as the caller passed them) and then does its usual
// work, which keeps the DC's state (current position, selected objects, mapping) answering
// queries as a metafile DC does:
//   MoveToEx LineTo Polyline PolylineTo Polygon PolyPolygon PolyPolyline PolyBezier
//   PolyBezierTo Rectangle Ellipse RoundRect Arc ArcTo Pie Chord SetPixelV/SetPixel
//   SelectObject DeleteObject SetTextColor SetBkColor SetBkMode SetPolyFillMode SetROP2
//   SetTextAlign SetStretchBltMode SetArcDirection SetMapMode SetWindowExtEx SetWindowOrgEx
//   SetViewportExtEx SetViewportOrgEx SaveDC RestoreDC SetWorldTransform
//   ModifyWorldTransform IntersectClipRect ExcludeClipRect ExtSelectClipRgn/SelectClipRgn
//   BeginPath EndPath CloseFigure FillPath StrokePath StrokeAndFillPath AbortPath
//   ExtTextOutA/TextOutA BitBlt StretchBlt PatBlt FillRect StretchDIBits SetDIBitsToDevice
//   FillRgn PaintRgn
// EmfRecorderOf(hdc) returns the recorder of a metafile DC and nullptr for any other DC.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/metafile.h"

namespace emf {

// An affine transform: x' = x * m11 + y * m21 + dx, y' = x * m12 + y * m22 + dy.
struct Xform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  void Apply(double x, double y, double& ox, double& oy) const {
    ox = x * m11 + y * m21 + dx;
    oy = x * m12 + y * m22 + dy;
  }
  double Det() const { return m11 * m22 - m12 * m21; }
  // this, then b.
  Xform Then(const Xform& b) const;
};

// World and page transform of a metafile's logical coordinates into the pixels of its
// reference device, following the state records as they come.
class PageState {
 public:
  PageState(SIZEL devicePixels, SIZEL deviceMm);
  // Applies a state record (mapping, world transform, SaveDC/RestoreDC); other records are
  // ignored. Parameters are read inside the record only.
  void ApplyRecord(const EmfRecord& rec);
  // Logical -> reference-device pixels.
  Xform ToDevice() const;
  // A change since the last call.
  bool TakeChanged() {
    bool c = m_changed;
    m_changed = false;
    return c;
  }
  int Depth() const { return int(m_saved.size()); }

 private:
  struct State {
    int mapMode = MM_TEXT;
    double wox = 0, woy = 0, wex = 1, wey = 1;  // window origin and extent
    double vox = 0, voy = 0, vex = 1, vey = 1;  // viewport origin and extent
    Xform world;
  };
  State m_cur;
  std::vector<State> m_saved;
  double m_pxPerMmX, m_pxPerMmY;
  bool m_changed = true;
};

// A DIB from untrusted bytes: header (any size from 40 bytes), colour table or bit-field
// masks, and bits, copied into aligned storage as a 40-byte header, table and bits, after
// checking every size. Uncompressed 1/4/8/16/24/32-bit DIBs only. CopyPackedDib takes
// header, table and bits in one block, as Windows metafiles store them.
bool CopyDib(const BYTE* bmi, size_t cbBmi, const BYTE* bits, size_t cbBits, UINT usage, std::vector<uint32_t>& out);
bool CopyPackedDib(const BYTE* p, size_t n, UINT usage, std::vector<uint32_t>& out);
// Whether logical points of the DC land within the device coordinates playback draws
// (about a million pixels either way); metafile players skip primitives beyond.
bool DevicePointsSane(HDC hdc, const POINT* pts, size_t n);
// Bytes of header and colour table of a DIB made by CopyDib.
size_t DibInfoBytes(const BITMAPINFO* bmi, UINT usage);
// Sets the eight one-byte fields of a font, italic to pitch and family, from the bytes both
// metafile formats store them in, in that order.
void ReadLogFontBytes(const BYTE* b, LOGFONTA* lf);

}  // namespace emf

class EmfRecorder : public gdi::DcRecorder {
 public:
  // frame01mm: the picture frame in 0.01 mm, or nullptr to take it from the drawing's bounds.
  EmfRecorder(SIZEL devicePixels, SIZEL deviceMm, const RECT* frame01mm, std::u16string description,
              std::string fileName);

  void MoveToEx(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(const POINT* pts, int n) override;
  void PolylineTo(const POINT* pts, DWORD n) override;
  void Polygon(const POINT* pts, int n) override;
  void PolyPolygon(const POINT* pts, const INT* counts, int n) override;
  void PolyPolyline(const POINT* pts, const DWORD* counts, DWORD n) override;
  void PolyBezier(const POINT* pts, DWORD n) override;
  void PolyBezierTo(const POINT* pts, DWORD n) override;
  void Rectangle(int l, int t, int r, int b) override;
  void Ellipse(int l, int t, int r, int b) override;
  void RoundRect(int l, int t, int r, int b, int w, int h) override;
  void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void SetPixelV(int x, int y, COLORREF c) override;

  // Objects: the first selection of a pen, brush or font writes its creation record.
  void SelectObject(HGDIOBJ h) override;
  void DeleteObject(HGDIOBJ h) override;

  void SetTextColor(COLORREF c) override { U32Record(EMR_SETTEXTCOLOR, c); }
  void SetBkColor(COLORREF c) override { U32Record(EMR_SETBKCOLOR, c); }
  void SetBkMode(int m) override { U32Record(EMR_SETBKMODE, DWORD(m)); }
  void SetPolyFillMode(int m) override { U32Record(EMR_SETPOLYFILLMODE, DWORD(m)); }
  void SetROP2(int m) override { U32Record(EMR_SETROP2, DWORD(m)); }
  void SetTextAlign(UINT a) override { U32Record(EMR_SETTEXTALIGN, a); }
  void SetStretchBltMode(int m) override { U32Record(EMR_SETSTRETCHBLTMODE, DWORD(m)); }
  void SetArcDirection(int d) override { U32Record(EMR_SETARCDIRECTION, DWORD(d)); }
  void SetMapMode(int m) override { U32Record(EMR_SETMAPMODE, DWORD(m)); }
  void SetWindowExtEx(int x, int y) override { PairRecord(EMR_SETWINDOWEXTEX, x, y); }
  void SetWindowOrgEx(int x, int y) override { PairRecord(EMR_SETWINDOWORGEX, x, y); }
  void SetViewportExtEx(int x, int y) override { PairRecord(EMR_SETVIEWPORTEXTEX, x, y); }
  void SetViewportOrgEx(int x, int y) override { PairRecord(EMR_SETVIEWPORTORGEX, x, y); }
  void SaveDC() override { Add(EMR_SAVEDC, EmfWriter::Params()); }
  void RestoreDC(int n) override { U32Record(EMR_RESTOREDC, DWORD(n)); }
  void SetWorldTransform(const XFORM& xf) override;
  void ModifyWorldTransform(const XFORM* xf, DWORD mode) override;
  void IntersectClipRect(int l, int t, int r, int b) override;
  void ExcludeClipRect(int l, int t, int r, int b) override;
  // Region in device coordinates of the metafile DC; NULL with RGN_COPY resets the clip.
  void ExtSelectClipRgn(HRGN rgn, int mode) override;
  void BeginPath() override { Add(EMR_BEGINPATH, EmfWriter::Params()); }
  void EndPath() override { Add(EMR_ENDPATH, EmfWriter::Params()); }
  void CloseFigure() override { Add(EMR_CLOSEFIGURE, EmfWriter::Params()); }
  void AbortPath() override { Add(EMR_ABORTPATH, EmfWriter::Params()); }
  void FillPath() override { PathDraw(EMR_FILLPATH); }
  void StrokePath() override { PathDraw(EMR_STROKEPATH); }
  void StrokeAndFillPath() override { PathDraw(EMR_STROKEANDFILLPATH); }
  // Text in GBK, written as EMR_EXTTEXTOUTW (UTF-16) with one advance per character.
  void ExtTextOutA(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) override;
  // Blits: the source DC's pixels are stored as a 24-bit DIB; no source (PatBlt) stores none.
  void BitBlt(int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop) override;
  void StretchBlt(int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop) override;
  void PatBlt(int x, int y, int w, int h, DWORD rop) override { BitBlt(x, y, w, h, nullptr, 0, 0, rop); }
  void FillRect(const RECT* rc, HBRUSH br) override;
  void StretchDIBits(int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, const void* bits,
                     const BITMAPINFO* bmi, UINT usage, DWORD rop) override;
  void SetDIBitsToDevice(int xd, int yd, DWORD w, DWORD h, int xs, int ys, UINT start, UINT lines,
                         const void* bits, const BITMAPINFO* bmi, UINT usage) override;
  // A picture blended over what lies below (EMR_ALPHABLEND): bw x bh pixels of 32-bit
  // premultiplied BGRA, top row first, stretched over the logical rectangle. Drawing that has
  // no records of its own (the graphics library's) is kept this way.
  void AlphaBlendPixels(int x, int y, int w, int h, const uint32_t* pixels, int bw, int bh);
  void FillRgn(HRGN rgn, HBRUSH br) override;
  void PaintRgn(HRGN rgn) override;

  // The finished metafile (header, records, EOF); the file name given at creation.
  std::vector<BYTE> Finish();
  const std::string& FileName() const { return m_fileName; }

 private:
  void Add(DWORD type, const EmfWriter::Params& p);
  void U32Record(DWORD type, DWORD v);
  void PairRecord(DWORD type, int x, int y);
  void PolyRecord(DWORD type, DWORD type16, const POINT* pts, size_t n);
  void BoxRecord(DWORD type, int l, int t, int r, int b);
  void ArcRecord(DWORD type, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
  void PathDraw(DWORD type);
  void Include(double x, double y);  // logical point into the bounds
  void IncludeBox(int l, int t, int r, int b);
  RECT BoundsOf(const POINT* pts, size_t n);
  DWORD HandleFor(HGDIOBJ h);  // writes the creation record on first use; 0 when unsupported
  void RegionRecord(DWORD type, HRGN rgn, DWORD extra, bool withBrush, DWORD brushIndex);

  EmfWriter m_writer;
  emf::PageState m_page;
  SIZEL m_devPx, m_devMm;
  bool m_hasFrame;
  RECT m_frame;
  std::u16string m_description;
  std::string m_fileName;
  bool m_hasBounds = false;
  double m_bl = 0, m_bt = 0, m_br = 0, m_bb = 0;
  double m_curX = 0, m_curY = 0;  // current position (logical) for bounds of LineTo
  std::map<HGDIOBJ, DWORD> m_handles;  // objects written to the metafile -> table index
  std::map<HGDIOBJ, std::vector<BYTE>> m_signatures;  // what each was when written
  std::vector<bool> m_used;            // table slots in use (0 reserved)
  size_t m_maxHandles = 1;
  HGDIOBJ m_brush = nullptr;           // currently selected brush, for FillRect
};

// The recorder of a metafile DC; nullptr for any other DC.
EmfRecorder* EmfRecorderOf(HDC hdc);
