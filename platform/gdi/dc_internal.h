// Internal records behind the GDI handles, shared by the graphics sources (drawing, text,
// pictures, metafiles) and the window layer. Not for the system's own code.
//
// Handles: every GDI object and every DC is a heap record whose address is the handle. Live
// handles are kept in a table; the Lookup* functions validate a handle (type included) and
// return nullptr for anything else, so a stale or foreign handle fails instead of crashing.
//
// Pixels: every DC draws into a cairo image surface of format CAIRO_FORMAT_RGB24 (32-bit words
// 0x00RRGGBB, the top byte is not interpreted by cairo and holds the alpha byte of 32-bit DIBs).
// Our own drawing writes whole words with the top byte 0, as GDI does; SRCCOPY blits copy
// the words whole so that per-pixel alpha of DIB sections survives for AlphaBlend.
// Coordinates: device pixel (x, y) of a DC is surface pixel (origin.x + x, origin.y + y);
// only device pixels inside `visible` (device coordinates) may be touched.
//
// Text and other code that draws with cairo directly must bracket its work with
// DcBeginDraw / DcEndDraw (bitmaps that are not 32 bits per pixel are kept in a 32-bit working
// copy that is synchronised there) and must honour DcRecord::EffectiveClip().
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace gdi {

struct GdiObject {
  explicit GdiObject(DWORD t) : type(t) {}
  virtual ~GdiObject() = default;
  DWORD type;           // OBJ_PEN, OBJ_EXTPEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION, OBJ_PAL
  bool stock = false;   // stock objects are never deleted
  int selected = 0;     // number of DCs (and saved DC states) holding it
};

struct PenObj : GdiObject {
  PenObj() : GdiObject(OBJ_PEN) {}
  DWORD style = PS_SOLID;   // full style word (type, cap, join, dash style)
  int width = 0;            // logical width; 0 = one device pixel
  COLORREF color = 0;
  UINT brushStyle = BS_SOLID;  // extended pens: the brush of the pen
  ULONG_PTR hatch = 0;
  std::vector<DWORD> userStyle;  // PS_USERSTYLE dash lengths
  bool extended = false;         // made by ExtCreatePen (GetObject fills EXTLOGPEN)
  int DashStyle() const { return (int)(style & PS_STYLE_MASK); }
  bool Geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

struct BrushObj : GdiObject {
  BrushObj() : GdiObject(OBJ_BRUSH) {}
  UINT style = BS_SOLID;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN, BS_DIBPATTERN...
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  HBITMAP patternBitmap = nullptr;  // the bitmap given to CreatePatternBrush (not owned)
  // Pattern (BS_PATTERN / BS_DIBPATTERN): a copy of the pixels, row-major top-down.
  int patW = 0, patH = 0;
  bool patMono = false;            // mono pattern: 0 words = text colour, 1 = background colour
  std::vector<uint32_t> pattern;   // 0x00RRGGBB, or 0 / 1 for mono patterns
};

struct FontObj : GdiObject {
  FontObj() : GdiObject(OBJ_FONT) {}
  LOGFONTA lf{};
  // Realised data of the text engine (faces, metrics cache), attached by the text code.
  std::shared_ptr<void> engine;
};

struct BitmapObj : GdiObject {
  BitmapObj() : GdiObject(OBJ_BITMAP) {}
  ~BitmapObj() override;
  int width = 0, height = 0;
  int bitCount = 32;   // 1, 24 or 32 as reported; pixels always live in `surface` as 32-bit words
  cairo_surface_t* surface = nullptr;  // RGB24 surface; for 32-bit DIB sections it wraps `dibBits`
  uint8_t* data = nullptr;             // first row (top) of `surface`
  int stride = 0;                      // bytes between rows (negative for bottom-up DIBs)
  // DIB sections.
  bool dib = false;
  bool topDown = false;
  void* dibBits = nullptr;       // the caller-visible bits (owned)
  bool dibSync = false;          // dibBits are not the surface (24 bits): copy at Begin/EndDraw
  BITMAPINFOHEADER dibHeader{};
  std::vector<RGBQUAD> dibColors;
  SIZE dimension{0, 0};          // SetBitmapDimensionEx
  HDC selectedInto = nullptr;    // a bitmap is selected into one DC at most

  uint32_t* Row(int y) const { return (uint32_t*)(data + (ptrdiff_t)y * stride); }
  void ImportDibBits();  // dibBits -> surface (24-bit DIB sections)
  void ExportDibBits();  // surface -> dibBits
  bool Mono() const { return bitCount == 1 && !dib; }
};

struct RegionObj : GdiObject {
  RegionObj() : GdiObject(OBJ_REGION) {}
  Region rgn;
};

struct PaletteObj : GdiObject {
  PaletteObj() : GdiObject(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;
};

// Icons and cursors (HICON): colour image and AND mask, both owned copies.
struct IconObj {
  DWORD magic = 0x4E4F4349;  // "ICON"
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0, yHotspot = 0;
  HBITMAP mask = nullptr;   // 1 bpp; for colourless icons twice the height (AND then XOR)
  HBITMAP color = nullptr;  // may be null
  int width = 0, height = 0;
};

// Path under construction (BeginPath .. EndPath), in device coordinates as doubles.
struct PathFigure {
  std::vector<POINT> pts;  // flattened
  bool closed = false;
};

// One saved or current state of a DC.
struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF dcBrushColor = 0xFFFFFF;
  COLORREF dcPenColor = 0x000000;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  int graphicsMode = GM_COMPATIBLE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int charExtra = 0;
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  XFORM world{1, 0, 0, 1, 0, 0};
  POINT brushOrg{0, 0};   // device coordinates
  POINT curPos{0, 0};     // logical coordinates
  std::optional<Region> clip;  // device coordinates; none = the whole visible area
};

enum class DcKind { Memory, Surface, Screen, Info };

// A hook for DCs that record what is drawn on them (metafile DCs). Each GDI function given a
// DC with a recorder first calls the recorder's method of the same name with the arguments as
// the caller passed them (logical coordinates), then does its usual work on the DC's surface.
// Offset/Scale calls of the mapping are reported as the Set call of the resulting value.
// Calls a GDI function makes internally are not reported (see NoRecord). DeleteObject is
// reported to every recording DC before the object goes.
struct DcRecorder {
  virtual ~DcRecorder() = default;
  virtual void MoveToEx(int, int) {}
  virtual void LineTo(int, int) {}
  virtual void Polyline(const POINT*, int) {}
  virtual void PolylineTo(const POINT*, DWORD) {}
  virtual void Polygon(const POINT*, int) {}
  virtual void PolyPolygon(const POINT*, const INT*, int) {}
  virtual void PolyPolyline(const POINT*, const DWORD*, DWORD) {}
  virtual void PolyBezier(const POINT*, DWORD) {}
  virtual void PolyBezierTo(const POINT*, DWORD) {}
  virtual void Rectangle(int, int, int, int) {}
  virtual void Ellipse(int, int, int, int) {}
  virtual void RoundRect(int, int, int, int, int, int) {}
  virtual void Arc(int, int, int, int, int, int, int, int) {}
  virtual void ArcTo(int, int, int, int, int, int, int, int) {}
  virtual void Pie(int, int, int, int, int, int, int, int) {}
  virtual void Chord(int, int, int, int, int, int, int, int) {}
  virtual void SetPixelV(int, int, COLORREF) {}
  virtual void SelectObject(HGDIOBJ) {}
  virtual void DeleteObject(HGDIOBJ) {}
  virtual void SetTextColor(COLORREF) {}
  virtual void SetBkColor(COLORREF) {}
  virtual void SetBkMode(int) {}
  virtual void SetPolyFillMode(int) {}
  virtual void SetROP2(int) {}
  virtual void SetTextAlign(UINT) {}
  virtual void SetStretchBltMode(int) {}
  virtual void SetArcDirection(int) {}
  virtual void SetMapMode(int) {}
  virtual void SetWindowExtEx(int, int) {}
  virtual void SetWindowOrgEx(int, int) {}
  virtual void SetViewportExtEx(int, int) {}
  virtual void SetViewportOrgEx(int, int) {}
  virtual void SaveDC() {}
  virtual void RestoreDC(int) {}
  virtual void SetWorldTransform(const XFORM&) {}
  virtual void ModifyWorldTransform(const XFORM*, DWORD) {}
  virtual void IntersectClipRect(int, int, int, int) {}
  virtual void ExcludeClipRect(int, int, int, int) {}
  virtual void ExtSelectClipRgn(HRGN, int) {}  // region in device coordinates
  virtual void BeginPath() {}
  virtual void EndPath() {}
  virtual void CloseFigure() {}
  virtual void AbortPath() {}
  virtual void FillPath() {}
  virtual void StrokePath() {}
  virtual void StrokeAndFillPath() {}
  // Reported by the text functions (TextOutA as ExtTextOutA without options).
  virtual void ExtTextOutA(int, int, UINT, const RECT*, LPCSTR, UINT, const INT*) {}
  virtual void BitBlt(int, int, int, int, HDC, int, int, DWORD) {}
  virtual void StretchBlt(int, int, int, int, HDC, int, int, int, int, DWORD) {}
  virtual void PatBlt(int, int, int, int, DWORD) {}
  virtual void FillRect(const RECT*, HBRUSH) {}
  virtual void StretchDIBits(int, int, int, int, int, int, int, int, const void*, const BITMAPINFO*, UINT, DWORD) {}
  virtual void SetDIBitsToDevice(int, int, DWORD, DWORD, int, int, UINT, UINT, const void*, const BITMAPINFO*,
                                 UINT) {}
  virtual void FillRgn(HRGN, HBRUSH) {}
  virtual void PaintRgn(HRGN) {}
};

struct DcRecord {
  DWORD magic = 0x43444447;  // "GDDC"
  DcKind kind = DcKind::Memory;
  DcState st;
  std::vector<DcState> saved;  // SaveDC stack
  cairo_surface_t* surface = nullptr;  // target (memory DC: the selected bitmap's surface)
  POINT origin{0, 0};                  // device (0, 0) in the surface
  RECT visible{0, 0, 0, 0};            // device rectangle that may be drawn
  int bitCount = 32;                   // 1 for a DC holding a monochrome bitmap
  int horzRes = 0, vertRes = 0;        // device size for GetDeviceCaps
  // Vector target (the pages of printer DCs): when set, drawing goes onto this surface as
  // paths, text and images (see vectordc.h), `surface` is a placeholder with nothing
  // `visible`, and `vectorArea` is the device rectangle of the page. The surface's own
  // device scale makes one unit of its user space one device pixel.
  cairo_surface_t* vector = nullptr;
  RECT vectorArea{0, 0, 0, 0};
  // Path.
  bool pathOpen = false;
  bool pathDone = false;
  std::vector<PathFigure> path;
  // Recorder (metafile DCs) and free data for the layer that made the DC.
  std::unique_ptr<DcRecorder> recorder;
  void* owner = nullptr;
  HWND hwnd = nullptr;
  // A screen DC whose pixels are not yet brought up to date (see ScreenProvider).
  bool screenStale = false;

  // Region that bounds drawing: `visible` intersected with the clip region.
  Region EffectiveClip() const;
  // The parts of a device rectangle (its corners in any order) inside EffectiveClip(), without
  // building regions when the clip is one rectangle.
  std::vector<RECT> ClipRects(const RECT& r) const;
  // The device rectangle drawn on (the vector page or `visible`) and its clipped region.
  RECT DrawArea() const { return vector ? vectorArea : visible; }
  Region DrawClip() const;
  bool Mono() const { return bitCount == 1; }
  // Logical <-> device (rounded to the nearest pixel).
  POINT ToDevice(double x, double y) const;
  void ToDeviceF(double x, double y, double& dx, double& dy) const;
  POINT ToLogical(int x, int y) const;
  // Scale of logical lengths to device lengths (absolute values), for pen widths and radii.
  double ScaleX() const;
  double ScaleY() const;
  // Pixel word at device (x, y); caller checks bounds against `visible`.
  uint32_t* Pixel(int x, int y) const;
};

// The recorder to report a call to: none for ordinary DCs and while a NoRecord is alive on
// this thread (calls made inside another GDI call).
DcRecorder* RecorderOf(const DcRecord* dc);
struct NoRecord {
  NoRecord();
  ~NoRecord();
  NoRecord(const NoRecord&) = delete;
  NoRecord& operator=(const NoRecord&) = delete;
};

// ---- Handle table ---------------------------------------------------------------------------------
void RegisterObject(GdiObject* obj);  // after construction; the table then owns it
GdiObject* LookupObject(HGDIOBJ h);
template <class T>
T* Lookup(HGDIOBJ h, DWORD type) {
  GdiObject* o = LookupObject(h);
  return o && o->type == type ? static_cast<T*>(o) : nullptr;
}
inline PenObj* LookupPen(HGDIOBJ h) {
  GdiObject* o = LookupObject(h);
  return o && (o->type == OBJ_PEN || o->type == OBJ_EXTPEN) ? static_cast<PenObj*>(o) : nullptr;
}
inline BrushObj* LookupBrush(HGDIOBJ h) { return Lookup<BrushObj>(h, OBJ_BRUSH); }
inline FontObj* LookupFont(HGDIOBJ h) { return Lookup<FontObj>(h, OBJ_FONT); }
inline BitmapObj* LookupBitmap(HGDIOBJ h) { return Lookup<BitmapObj>(h, OBJ_BITMAP); }
inline RegionObj* LookupRegion(HGDIOBJ h) { return Lookup<RegionObj>(h, OBJ_REGION); }
inline PaletteObj* LookupPalette(HGDIOBJ h) { return Lookup<PaletteObj>(h, OBJ_PAL); }
DcRecord* LookupDC(HDC h);
IconObj* LookupIcon(HICON h);
HDC RegisterDC(DcRecord* dc);  // the table owns it; DeleteDC frees it
bool UnregisterDC(DcRecord* dc);
HICON RegisterIcon(IconObj* icon);
bool UnregisterIcon(IconObj* icon);
HGDIOBJ StockObject(int index);
// The 1x1 monochrome bitmap every new memory DC holds.
HBITMAP DefaultBitmap();
// A new bitmap of 32-bit words (monochrome when bitCount is 1); null when too large or empty.
BitmapObj* NewBitmap(int width, int height, int bitCount);
// Decodes rows of a DIB into 0x00RRGGBB words (32-bit DIBs keep their alpha byte), top-down.
// Returns false for unsupported formats. `rows` is |biHeight| rows unless `lines` limits it.
bool DecodeDib(const BITMAPINFO* bmi, const void* bits, UINT usage, std::vector<uint32_t>& out, int& width,
               int& height);
// Selection bookkeeping of the objects a DC state holds.
void HoldState(const DcState& st, int delta);

// Sets the LOGFONTA of a stock font (SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT ...), for the
// text code that knows the fonts installed.
void SetStockFontLogFont(int index, const LOGFONTA& lf);

// ---- Drawing access for code outside this layer ------------------------------------------------------
// Validates the DC and synchronises the pixels of a bitmap that is kept in a working copy.
DcRecord* DcBeginDraw(HDC h);
// The DC as a source of pixels (LookupDC, with a screen DC's pixels brought up to date).
DcRecord* DcBeginRead(HDC h);
void DcEndDraw(DcRecord* dc);  // writes back into DIB bits and marks the surface dirty
// A cairo context on the DC's surface (its vector surface when it has one), translated so
// that user space is device space and clipped to DrawClip(); the caller destroys it
// (cairo_destroy) before DcEndDraw.
cairo_t* DcCreateCairo(DcRecord* dc);

// ---- Surfaces from the window layer ------------------------------------------------------------------------
// A DC drawing into a surface owned by someone else (a window's part of the virtual screen):
// device (0, 0) is `origin` in the surface and only `clip` (device coordinates) is drawn.
// Deleted with DeleteDC (or GdiReleaseDC); the surface is not destroyed.
HDC GdiCreateDCForSurface(cairo_surface_t* surface, POINT origin, const RECT& clip);
// Provider of the screen: when set, GetDC(NULL) / GdiGetScreenDC() draws into its surface.
struct ScreenProvider {
  cairo_surface_t* (*surface)() = nullptr;  // whole virtual screen, brought up to date
  // The same surface as it stands: a screen DC takes it when made and has `surface` bring it up
  // to date only when its pixels are first drawn or read (most screen DCs only measure text).
  cairo_surface_t* (*canvas)() = nullptr;
  SIZE (*size)() = nullptr;                 // screen size in pixels
};
void SetScreenProvider(const ScreenProvider& p);
SIZE ScreenSize();  // 1024 x 768 until a provider says otherwise
// Bits per pixel the display's DCs answer (GetDeviceCaps BITSPIXEL): 32 until the window layer
// says otherwise. The pixels themselves stay 32-bit whatever the depth; only what programs learn
// of the display changes (a headless test plays an 8-bit display this way).
void SetScreenBitsPerPixel(int bits);
int ScreenBitsPerPixel();

// ---- Pixel painting shared by the drawing sources ------------------------------------------------------
// Binary raster operation (R2_*) on pixel words: bit = table bit (P << 1 | D) of (rop2 - 1).
uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d);
// Ternary raster operation: op is bits 16..23 of the ROP code; bit = op bit (P << 2 | S << 1 | D).
uint32_t ApplyRop3(uint8_t op, uint32_t p, uint32_t s, uint32_t d);
// The brush's pixel at device (x, y) (pattern aligned to the brush origin). Returns false for
// pixels left alone: the null brush, and hatch background when `transparentBk` is true.
bool BrushPixel(const DcRecord* dc, const BrushObj* br, int x, int y, bool transparentBk, uint32_t& out);
// Writes the brush's pixels of row y from x0 to x1 (BrushPixel without a transparent background)
// into `row`, the row's first word.
void BrushSpan(const DcRecord* dc, const BrushObj* br, int y, int x0, int x1, uint32_t* row);
// The 8x8 hatch pattern: true where the hatch line is.
bool HatchBit(int hatch, int x, int y);
// Fills a device region (clipped to the DC) with the brush through the DC's ROP2.
// `fillMode`: false for PatBlt-like fills (hatch background always drawn), true for shapes (the
// background mode decides).
void PaintRegion(DcRecord* dc, const Region& rgn, const BrushObj* br, bool shapeFill);
// Writes one pixel through the DC's ROP2 when it is inside the clip (`clip` from EffectiveClip).
void PlotPixel(DcRecord* dc, const Region& clip, int x, int y, uint32_t color);
BrushObj* CurrentBrush(const DcRecord* dc);
PenObj* CurrentPen(const DcRecord* dc);

// How the dashes of a geometric pen are stroked, in device lengths: the screen and the pages
// that keep lines as lines (printing) share it, so that a dashed line prints as it shows.
struct GeometricDashes {
  std::vector<double> lengths;  // on, off, ...; empty = solid
  double offset = 0;            // into the pattern where the line starts
  DWORD caps = PS_ENDCAP_FLAT;  // the ends every dash is drawn with
};
// The pen's pattern for a stroke `width` device pixels wide on a DC whose logical lengths are
// `scale` device pixels: the standard styles scale with the width, user styles are logical
// lengths. Round and square ends lie inside the dashes (a dash is as long as its pattern
// entry and a gap keeps its length); under two pixels, where no end shape can show, dashes
// are flat.
GeometricDashes GeometricPenDashes(const PenObj* p, double width, double scale);
// Solid brush for a colour (not registered; for internal fills).
BrushObj SolidBrush(COLORREF c);

// Colour helpers.
inline uint32_t ColorToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// A colour as a monochrome device shows it: 0x000000 or 0xFFFFFF (nearest by brightness).
uint32_t MonoPixel(uint32_t p);

// Sets n pixel words to v: the first word, then copies of what is written, doubling, so that a
// long run costs a few block copies instead of a store per pixel.
inline void FillPixels(uint32_t* p, size_t n, uint32_t v) {
  if (n == 0) return;
  p[0] = v;
  for (size_t done = 1; done < n;) {
    size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof(uint32_t));
    done += k;
  }
}

}  // namespace gdi
