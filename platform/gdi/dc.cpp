// Device contexts: creation, attributes, mapping modes and transforms, clipping, saved
// states, object selection and device capabilities.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/vectordc.h"

namespace gdi {

namespace {

// Keeps a DcRecord per handle, whose DcState holds the selected objects, mapping and clip that
// SaveDC copies and RestoreDC puts back. Creation goes through NewDC, then fields are filled in,
// then Finish counts the holds and registers the handle; DeleteDC undoes this in reverse. Setters
// look the record up, pass the call to an attached recorder and then change the state. Drawing
// code brackets its pixel access with DcBeginDraw and DcEndDraw, or takes a cairo context that is
// already translated and clipped. The screen callbacks, reported colour depth and fallback surface
// are shared by the whole process.
ScreenProvider g_screen;
int g_nScreenBitsPerPixel = 32;
cairo_surface_t* g_ownScreen = nullptr;  // used until the window layer provides the screen

// Asks the provider for its current surface or for its canvas. A missing callback and a callback
// returning null both end at the private fallback. That fallback is created once, at the screen
// size of that moment, and is not resized if the size changes later.
cairo_surface_t* ScreenSurface(bool upToDate) {
  cairo_surface_t* (*get)() = upToDate ? g_screen.surface : g_screen.canvas;
  if (get) {
    if (cairo_surface_t* s = get()) return s;
  }
  if (!g_ownScreen) {
    SIZE sz = ScreenSize();
    g_ownScreen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sz.cx, sz.cy);
  }
  return g_ownScreen;
}

// Brings a screen DC's pixels up to date before they are first drawn or read.
void SyncScreenDC(DcRecord* dc) {
  // GdiGetScreenDC marks a DC stale when the provider has a canvas callback. The switch to the
  // up-to-date surface waits for the first read or draw, so a DC used just for measuring does not
  // pay for it, and it happens once per DC.
  if (!dc->screenStale) return;
  dc->screenStale = false;
  dc->surface = ScreenSurface(true);
}

}  // namespace

void SetScreenProvider(const ScreenProvider& p) { g_screen = p; }

// A count rather than a flag, so guards can nest: with two alive, destroying the inner one leaves
// 1 and recording stays off. Being thread local, a guard on one thread does not silence recorders
// used on another.
static thread_local int t_noRecord = 0;
NoRecord::NoRecord() { ++t_noRecord; }
NoRecord::~NoRecord() { --t_noRecord; }
// Setters go through this instead of reading dc->recorder, so that calls made while a NoRecord
// guard is alive are left out of the recording.
DcRecorder* RecorderOf(const DcRecord* dc) { return dc && t_noRecord == 0 ? dc->recorder.get() : nullptr; }

// Zero and negative depths fall back to 32. The value is what GetDeviceCaps reports for BITSPIXEL;
// the surfaces created here do not change format with it.
void SetScreenBitsPerPixel(int bits) { g_nScreenBitsPerPixel = bits > 0 ? bits : 32; }
int ScreenBitsPerPixel() { return g_nScreenBitsPerPixel; }

SIZE ScreenSize() {
  if (g_screen.size) return g_screen.size();
  return {1024, 768};
}

// Thresholds on the sum of the channels, with 384 being three times 128: 0x808080 adds up to 384
// and turns white, 0x7F7F7F adds up to 381 and turns black. The top byte of the result is zero
// either way.
uint32_t MonoPixel(uint32_t p) {
  unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r + g + b >= 384 ? 0x00FFFFFFu : 0u;
}

// Each state, current or saved, counts once on every object it names. Whoever copies, drops or
// replaces a state must call this with the matching sign, or the counts drift. Handles that do not
// resolve, such as the bitmap of a DC without one, are skipped.
void HoldState(const DcState& st, int delta) {
  HGDIOBJ objs[] = {st.pen, st.brush, st.font, st.bitmap, st.palette};
  for (HGDIOBJ h : objs)
    if (GdiObject* o = LookupObject(h)) o->selected += delta;
}

Region DcRecord::EffectiveClip() const {
  Region r(visible);
  if (st.clip) r.IntersectWith(*st.clip);
  return r;
}

// Works out the overlap with plain min and max unless the clip is complex, which spares building
// regions for the common case. The rectangle may arrive with its edges swapped. With visible
// {0,0,40,40} and no clip, {50,50,10,10} gives {10,10,40,40}; no overlap gives an empty list.
std::vector<RECT> DcRecord::ClipRects(const RECT& r) const {
  if (st.clip && st.clip->Kind() == COMPLEXREGION) return Region::Combine(EffectiveClip(), Region(r), RGN_AND).Rects();
  RECT out{std::max(std::min(r.left, r.right), std::min(visible.left, visible.right)),
           std::max(std::min(r.top, r.bottom), std::min(visible.top, visible.bottom)),
           std::min(std::max(r.left, r.right), std::max(visible.left, visible.right)),
           std::min(std::max(r.top, r.bottom), std::max(visible.top, visible.bottom))};
  if (st.clip) {
    if (st.clip->IsEmpty()) return {};
    RECT c = st.clip->Box();
    out = {std::max(out.left, c.left), std::max(out.top, c.top), std::min(out.right, c.right),
           std::min(out.bottom, c.bottom)};
  }
  if (out.left >= out.right || out.top >= out.bottom) return {};
  return {out};
}

// Differs from EffectiveClip in starting from DrawArea() instead of the visible rectangle;
// DcCreateCairo clips with this one.
Region DcRecord::DrawClip() const {
  Region r(DrawArea());
  if (st.clip) r.IntersectWith(*st.clip);
  return r;
}

// Applies the world transform first, then the window to viewport mapping. Both world results are
// computed before x and y are overwritten, since each needs the original pair. With window extents
// {1000,1000}, viewport extents {96,-96}, window origin 0 and viewport origin {0,500}, the point
// (500,500) lands on (48,452). Window extents must not be zero.
void DcRecord::ToDeviceF(double x, double y, double& dx, double& dy) const {
  if (st.graphicsMode == GM_ADVANCED) {
    const XFORM& w = st.world;
    double wx = x * w.eM11 + y * w.eM21 + w.eDx;
    double wy = x * w.eM12 + y * w.eM22 + w.eDy;
    x = wx;
    y = wy;
  }
  dx = (x - st.windowOrg.x) * st.viewportExt.cx / (double)st.windowExt.cx + st.viewportOrg.x;
  dy = (y - st.windowOrg.y) * st.viewportExt.cy / (double)st.windowExt.cy + st.viewportOrg.y;
}

// Device coordinates are kept within +-2^29 so that no later arithmetic overflows.
static LONG DeviceCoord(double v) {
  // Rounds halves upwards for either sign, so 2.5 becomes 3 and -2.5 becomes -2. Rounding toward
  // zero instead would make shapes shift by a pixel as they cross the origin.
  v = std::floor(v + 0.5);
  // Written as a negated comparison because every comparison with NaN is false; the plain form
  // would let NaN through to the integer cast, which is undefined for it.
  if (!(v > -536870912.0)) return -536870912;  // also NaN
  if (v > 536870912.0) return 536870912;
  return (LONG)v;
}

POINT DcRecord::ToDevice(double x, double y) const {
  double dx, dy;
  ToDeviceF(x, y, dx, dy);
  return {DeviceCoord(dx), DeviceCoord(dy)};
}

// Undoes ToDeviceF in the opposite order: viewport to window first, then the inverse of the world
// matrix. The result is rounded, so a round trip through both mappings need not give back the
// exact starting point.
POINT DcRecord::ToLogical(int x, int y) const {
  double lx = (x - st.viewportOrg.x) * (double)st.windowExt.cx / st.viewportExt.cx + st.windowOrg.x;
  double ly = (y - st.viewportOrg.y) * (double)st.windowExt.cy / st.viewportExt.cy + st.windowOrg.y;
  if (st.graphicsMode == GM_ADVANCED) {
    const XFORM& w = st.world;
    double det = (double)w.eM11 * w.eM22 - (double)w.eM12 * w.eM21;
    // A matrix with a zero determinant has no inverse; the point is then returned with just the
    // window and viewport mapping undone.
    if (det != 0) {
      double px = lx - w.eDx, py = ly - w.eDy;
      double ix = (px * w.eM22 - py * w.eM21) / det;
      double iy = (py * w.eM11 - px * w.eM12) / det;
      lx = ix;
      ly = iy;
    }
  }
  return {DeviceCoord(lx), DeviceCoord(ly)};
}

// Measures how long one logical x unit becomes on the device, ignoring direction. The hypot takes
// the length of the transformed x axis, so a quarter turn with eM11 0 and eM12 1 still scales by 1
// and not by 0.
double DcRecord::ScaleX() const {
  double s = std::fabs(st.viewportExt.cx / (double)st.windowExt.cx);
  if (st.graphicsMode == GM_ADVANCED) s *= std::hypot(st.world.eM11, st.world.eM12);
  return s;
}

double DcRecord::ScaleY() const {
  double s = std::fabs(st.viewportExt.cy / (double)st.windowExt.cy);
  if (st.graphicsMode == GM_ADVANCED) s *= std::hypot(st.world.eM21, st.world.eM22);
  return s;
}

// Takes DC coordinates and adds the origin to find the place on the surface. The stride counts
// bytes, so the row is stepped on the byte pointer before the cast to 32-bit pixels. The surface
// must be an image surface and the shifted point must lie on it, as no bounds are checked.
uint32_t* DcRecord::Pixel(int x, int y) const {
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  return (uint32_t*)(data + (ptrdiff_t)(origin.y + y) * stride) + (origin.x + x);
}

BrushObj* CurrentBrush(const DcRecord* dc) { return LookupBrush(dc->st.brush); }
PenObj* CurrentPen(const DcRecord* dc) { return LookupPen(dc->st.pen); }

// Entry point for reading pixels: it makes a stale screen DC current before its surface pointer is
// used. An unknown handle gives null.
DcRecord* DcBeginRead(HDC h) {
  DcRecord* dc = LookupDC(h);
  if (dc) SyncScreenDC(dc);
  return dc;
}

// Must be paired with DcEndDraw. A DC without a surface, such as a vector one, is still returned,
// so callers have to check for a surface before touching pixels.
DcRecord* DcBeginDraw(HDC h) {
  DcRecord* dc = DcBeginRead(h);
  if (!dc || !dc->surface) return dc;
  // For a bitmap with dibSync set, the DIB bits are brought in before drawing and written back by
  // DcEndDraw. Without the import, drawing would start from old pixels and the export would then
  // overwrite newer DIB bits.
  if (BitmapObj* bm = LookupBitmap(dc->st.bitmap))
    if (bm->dibSync) bm->ImportDibBits();
  // Cairo may still hold pending drawing for the surface; it has to be finished before pixels are
  // accessed directly.
  cairo_surface_flush(dc->surface);
  return dc;
}

void DcEndDraw(DcRecord* dc) {
  if (!dc || !dc->surface) return;
  // Tells cairo that the pixels may have changed behind its back, so that it drops anything it
  // cached from them. This is the counterpart of the flush in DcBeginDraw.
  cairo_surface_mark_dirty(dc->surface);
  if (BitmapObj* bm = LookupBitmap(dc->st.bitmap))
    if (bm->dibSync) bm->ExportDibBits();
}

// Prefers the vector surface when there is one. The caller owns the returned context and must
// destroy it; null means the DC is null or has nothing to draw on.
cairo_t* DcCreateCairo(DcRecord* dc) {
  if (!dc || !(dc->vector || dc->surface)) return nullptr;
  if (dc->vector) VectorFlush(dc);  // text waiting to go out stays beneath what follows
  cairo_t* cr = cairo_create(dc->vector ? dc->vector : dc->surface);
  // The clip rectangles are in DC coordinates, so the translation has to come before them or the
  // clip would be off by the origin. An empty clip adds no rectangles, and clipping to an empty
  // path shuts out all drawing.
  cairo_translate(cr, dc->origin.x, dc->origin.y);
  for (const RECT& r : dc->DrawClip().Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  return cr;
}

namespace {

// Attaches a bitmap's pixels to a memory DC.
void BindBitmap(DcRecord* dc, BitmapObj* bm) {
  dc->surface = bm->surface;
  dc->origin = {0, 0};
  dc->visible = {0, 0, bm->width, bm->height};
  dc->bitCount = bm->Mono() ? 1 : 32;
}

// Fills in stock objects but counts no holds and registers nothing. The record is not usable as a
// handle until Finish has run.
DcRecord* NewDC(DcKind kind) {
  auto* dc = new DcRecord;
  dc->kind = kind;
  dc->st.pen = (HPEN)StockObject(BLACK_PEN);
  dc->st.brush = (HBRUSH)StockObject(WHITE_BRUSH);
  dc->st.font = (HFONT)StockObject(SYSTEM_FONT);
  dc->st.palette = (HPALETTE)StockObject(DEFAULT_PALETTE);
  SIZE scr = ScreenSize();
  dc->horzRes = scr.cx;
  dc->vertRes = scr.cy;
  return dc;
}

// Called last, once the state is complete: the holds are taken on whatever the state names now,
// and DeleteDC later releases what it names then. An object put into the state after this must be
// counted by hand, as SelectObject does.
HDC Finish(DcRecord* dc) {
  HoldState(dc->st, +1);
  return RegisterDC(dc);
}

// Makes both axes scale alike by shrinking the viewport extent of the larger scale, keeping its
// sign so that a flipped axis stays flipped. With window {100,100} and viewport {300,200} the
// scales are 3 and 2, and the viewport becomes {200,200}.
void FixIsotropic(DcState& st) {
  if (st.mapMode != MM_ISOTROPIC) return;
  double xr = std::fabs((double)st.viewportExt.cx / st.windowExt.cx);
  double yr = std::fabs((double)st.viewportExt.cy / st.windowExt.cy);
  if (xr < yr) {
    long v = std::lround(std::fabs((double)st.windowExt.cy * xr));
    st.viewportExt.cy = st.viewportExt.cy < 0 ? -v : v;
  } else if (yr < xr) {
    long v = std::lround(std::fabs((double)st.windowExt.cx * yr));
    st.viewportExt.cx = st.viewportExt.cx < 0 ? -v : v;
  }
  // Shrinking can round to zero: window {1000,1} with viewport {100,1} gives a height of 0.1,
  // rounded to 0. ToLogical divides by these extents, so 1 is the smallest allowed.
  if (st.viewportExt.cx == 0) st.viewportExt.cx = 1;
  if (st.viewportExt.cy == 0) st.viewportExt.cy = 1;
}

// Extents of the metric and English mapping modes: logical units per device size.
void FixedExtents(const DcRecord* dc, int mode, DcState& st) {
  // Millimetres covered by the device at its own resolution (a printer's is not 96 dpi).
  HDC h = (HDC)const_cast<DcRecord*>(dc);
  int dpiX = GetDeviceCaps(h, LOGPIXELSX), dpiY = GetDeviceCaps(h, LOGPIXELSY);
  if (dpiX <= 0) dpiX = 96;
  if (dpiY <= 0) dpiY = 96;
  // Pixels to millimetres at 25.4 to the inch. A 1024 x 768 device at 96 dpi measures about 270.9
  // x 203.2 mm, so MM_LOMETRIC, at ten units a millimetre, gets window extents {2709,2032}.
  double hsize = dc->horzRes * 25.4 / dpiX, vsize = dc->vertRes * 25.4 / dpiY;
  double f = 1;
  switch (mode) {
    case MM_LOMETRIC: f = 10; break;
    case MM_HIMETRIC: f = 100; break;
    case MM_LOENGLISH: f = 100 / 25.4; break;
    case MM_HIENGLISH: f = 1000 / 25.4; break;
    case MM_TWIPS: f = 1440 / 25.4; break;
  }
  st.windowExt = {(LONG)std::lround(hsize * f), (LONG)std::lround(vsize * f)};
  // The negative height makes logical y grow upwards in these modes, while device y grows
  // downwards.
  st.viewportExt = {dc->horzRes, -dc->vertRes};
}

// The corners are sorted after mapping because a negative extent swaps them; unsorted, a rectangle
// in a metric mode would come out with top below bottom.
RECT LogicalRectToDevice(const DcRecord* dc, int l, int t, int r, int b) {
  POINT a = dc->ToDevice(l, t), c = dc->ToDevice(r, b);
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

int ClipKind(const DcRecord* dc) { return dc->EffectiveClip().Kind(); }

}  // namespace

HBITMAP DefaultBitmap();

HDC GdiCreateDCForSurface(cairo_surface_t* surface, POINT origin, const RECT& clip) {
  // Image surfaces only, because Pixel and the width and height calls below work on nothing else.
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  DcRecord* dc = NewDC(DcKind::Surface);
  dc->surface = surface;
  dc->origin = origin;
  // Never beyond the surface.
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // The surface's own corner lies at minus the origin in DC coordinates. For a surface 100 wide
  // with origin.x 20, x may run from -20 to 80, so a clip of 0 to 200 is cut to 0 to 80.
  dc->visible = {std::max<LONG>(clip.left, -origin.x), std::max<LONG>(clip.top, -origin.y),
                 std::min<LONG>(clip.right, w - origin.x), std::min<LONG>(clip.bottom, h - origin.y)};
  // A clip entirely off the surface comes out inverted, such as left 120 and right 80; it is
  // collapsed to an empty rectangle so that later code sees no negative sizes.
  if (dc->visible.right < dc->visible.left) dc->visible.right = dc->visible.left;
  if (dc->visible.bottom < dc->visible.top) dc->visible.bottom = dc->visible.top;
  return Finish(dc);
}

}  // namespace gdi

using namespace gdi;

namespace {

// Copies one field of a DC's state out; FALSE for an unknown DC or a null destination.
template <class V>
BOOL GetStateField(HDC hdc, V* out, V DcState::*field) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->st.*field;
  return TRUE;
}

}  // namespace

HDC GdiGetScreenDC() {
  DcRecord* dc = NewDC(DcKind::Screen);
  dc->surface = ScreenSurface(false);
  // Without a canvas callback there is nothing cheaper than the real surface to start from, so the
  // DC is not marked for a later switch.
  dc->screenStale = g_screen.canvas != nullptr;
  int w = cairo_image_surface_get_width(dc->surface), h = cairo_image_surface_get_height(dc->surface);
  dc->visible = {0, 0, w, h};
  return Finish(dc);
}

// GdiGetScreenDC makes a new record on each call, so releasing one destroys it.
int GdiReleaseDC(HDC hdc) { return DeleteDC(hdc) ? 1 : 0; }

HDC CreateCompatibleDC(HDC hdc) {
  // A null handle is accepted, while an unknown one is refused. The source DC is just checked;
  // none of its attributes are copied into the new one.
  if (hdc && !LookupDC(hdc)) return nullptr;
  DcRecord* dc = NewDC(DcKind::Memory);
  HBITMAP def = DefaultBitmap();
  dc->st.bitmap = def;
  BindBitmap(dc, LookupBitmap(def));
  return Finish(dc);
}

// "DISPLAY" is the screen; every other driver (or a device name alone) is a printer.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* pdm) {
  if (driver && strcasecmp(driver, "DISPLAY") == 0) return GdiGetScreenDC();
  return PrinterCreateDC(driver, device, port, pdm, false);
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* pdm) {
  if (!(driver && strcasecmp(driver, "DISPLAY") == 0)) return PrinterCreateDC(driver, device, port, pdm, true);
  HDC h = GdiGetScreenDC();
  if (DcRecord* dc = LookupDC(h)) {
    // The resolution fields set by NewDC are kept, so GetDeviceCaps still reports the full screen
    // size for this DC.
    dc->kind = DcKind::Info;
    dc->visible = {0, 0, 0, 0};  // an information context does not draw
  }
  return h;
}

BOOL DeleteDC(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  // Unregistering comes before any hold is released, so a refusal leaves the DC as it was.
  if (!dc || !UnregisterDC(dc)) return FALSE;
  HoldState(dc->st, -1);
  for (const DcState& s : dc->saved) HoldState(s, -1);
  if (BitmapObj* bm = LookupBitmap(dc->st.bitmap))
    if (bm->selectedInto == hdc) bm->selectedInto = nullptr;
  // Bitmaps named by saved states can still point to this DC as well. If selectedInto kept the
  // dead handle, SelectObject would refuse the bitmap for other DCs.
  for (const DcState& s : dc->saved)
    if (BitmapObj* bm = LookupBitmap(s.bitmap))
      if (bm->selectedInto == hdc) bm->selectedInto = nullptr;
  delete dc;
  return TRUE;
}

int SaveDC(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return 0;
  if (DcRecorder* r = RecorderOf(dc)) r->SaveDC();
  // The copy names the same objects as the current state, so they are held once more. The returned
  // depth is the level that RestoreDC accepts to come back to this point.
  dc->saved.push_back(dc->st);
  HoldState(dc->st, +1);
  return (int)dc->saved.size();
}

BOOL RestoreDC(HDC hdc, int n) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  int depth = (int)dc->saved.size();
  // Turns relative levels into absolute ones: with three saves, -1 is level 3 and -3 is level 1.
  // Zero and levels outside 1 to the depth are refused before anything is recorded or changed.
  int level = n < 0 ? depth + 1 + n : n;  // -1 is the most recent save
  if (n == 0 || level < 1 || level > depth) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->RestoreDC(n);
  // Drop the states saved after `level`, then make that one current.
  while ((int)dc->saved.size() > level) {
    HoldState(dc->saved.back(), -1);
    dc->saved.pop_back();
  }
  HBITMAP oldBmp = dc->st.bitmap;
  HoldState(dc->st, -1);
  dc->st = dc->saved.back();
  dc->saved.pop_back();  // its hold passes to the current state
  // Surface, origin, visible area and bit depth live in the record and not in the saved state, so
  // a change of bitmap has to be bound again by hand.
  if (dc->kind == DcKind::Memory && dc->st.bitmap != oldBmp) {
    if (BitmapObj* old = LookupBitmap(oldBmp))
      if (old->selectedInto == hdc) {
        // An earlier save that is still on the stack may name the old bitmap. It then remains tied
        // to this DC, because a later RestoreDC can make it current again.
        bool stillHeld = false;
        for (const DcState& s : dc->saved) stillHeld |= s.bitmap == oldBmp;
        if (!stillHeld) old->selectedInto = nullptr;
      }
    if (BitmapObj* bm = LookupBitmap(dc->st.bitmap)) {
      bm->selectedInto = hdc;
      BindBitmap(dc, bm);
    }
  }
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DcRecord* dc = LookupDC(hdc);
  GdiObject* o = LookupObject(h);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ* slot = nullptr;
  // Just these types are recorded here. A region reaches the recorder through ExtSelectClipRgn, so
  // recording it here too would enter it twice.
  if (o->type == OBJ_PEN || o->type == OBJ_EXTPEN || o->type == OBJ_BRUSH || o->type == OBJ_FONT)
    if (DcRecorder* r = RecorderOf(dc)) r->SelectObject(h);
  switch (o->type) {
    case OBJ_PEN: case OBJ_EXTPEN: slot = (HGDIOBJ*)&dc->st.pen; break;
    case OBJ_BRUSH: slot = (HGDIOBJ*)&dc->st.brush; break;
    case OBJ_FONT: slot = (HGDIOBJ*)&dc->st.font; break;
    case OBJ_PAL: return nullptr;  // palettes go through SelectPalette
    case OBJ_REGION: {
      // For a region the result is the kind of the resulting clip cast to a handle, not a previous
      // object, so it must not be selected back.
      int k = SelectClipRgn(hdc, (HRGN)h);
      return (HGDIOBJ)(INT_PTR)k;
    }
    case OBJ_BITMAP: {
      if (dc->kind != DcKind::Memory) return nullptr;
      auto* bm = static_cast<BitmapObj*>(o);
      if (bm->selectedInto && bm->selectedInto != hdc) return nullptr;  // one DC at a time
      // A colour bitmap needs a colour DC and vice versa only on palette devices; here any goes.
      HBITMAP old = dc->st.bitmap;
      // Returning early for the bitmap already selected keeps its count and owner unchanged.
      if (old == h) return old;
      if (BitmapObj* ob = LookupBitmap(old)) {
        bool stillHeld = false;
        for (const DcState& s : dc->saved) stillHeld |= s.bitmap == old;
        if (!stillHeld) ob->selectedInto = nullptr;
        ob->selected--;
      }
      dc->st.bitmap = (HBITMAP)h;
      bm->selected++;
      bm->selectedInto = hdc;
      BindBitmap(dc, bm);
      return old;
    }
    default: return nullptr;
  }
  HGDIOBJ old = *slot;
  if (old == h) return old;
  if (GdiObject* oo = LookupObject(old)) oo->selected--;
  *slot = h;
  o->selected++;
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: case OBJ_EXTPEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_BITMAP: return dc->st.bitmap;
    case OBJ_PAL: return dc->st.palette;
    default: return nullptr;
  }
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL) {
  DcRecord* dc = LookupDC(hdc);
  PaletteObj* p = LookupPalette(pal);
  if (!dc || !p) return nullptr;
  HPALETTE old = dc->st.palette;
  // Releasing the old palette before counting the new one also works when both are the same: the
  // count goes down and up again.
  if (GdiObject* oo = LookupObject(old)) oo->selected--;
  dc->st.palette = pal;
  p->selected++;
  return old;
}

UINT RealizePalette(HDC hdc) { return LookupDC(hdc) ? 0 : GDI_ERROR; }  // true colour: nothing to map

COLORREF GetNearestColor(HDC hdc, COLORREF c) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  // A monochrome DC can show just black and white, so the colour goes through the MonoPixel
  // threshold: channels 200, 100 and 50 add up to 350 and give black.
  if (dc->Mono()) return PixelToColor(MonoPixel(ColorToPixel(c)));
  return c & 0x00FFFFFF;
}

BOOL GdiFlush() { return TRUE; }

// ---- Attributes ----------------------------------------------------------------------------------------
#define DC_ATTR(Set, Get, field, type, invalid, check, record) \
  type Set(HDC hdc, type v) {                                   \
    DcRecord* dc = LookupDC(hdc);                               \
    if (!dc || !(check)) return invalid;                        \
    if (DcRecorder* r = RecorderOf(dc)) record;                 \
    type old = dc->st.field;                                    \
    dc->st.field = v;                                           \
    return old;                                                 \
  }                                                             \
  type Get(HDC hdc) {                                           \
    DcRecord* dc = LookupDC(hdc);                               \
    return dc ? dc->st.field : invalid;                         \
  }

// Each generated setter checks the value, records the call, then stores the value and returns the
// previous one; a rejected value is neither recorded nor stored. Entries with (void)r are not
// recorded. Character spacing reports failure as 0x80000000 because 0 is an ordinary spacing.
DC_ATTR(SetBkColor, GetBkColor, bkColor, COLORREF, CLR_INVALID, true, r->SetBkColor(v))
DC_ATTR(SetTextColor, GetTextColor, textColor, COLORREF, CLR_INVALID, true, r->SetTextColor(v))
DC_ATTR(SetBkMode, GetBkMode, bkMode, int, 0, v == TRANSPARENT || v == OPAQUE, r->SetBkMode(v))
DC_ATTR(SetTextAlign, GetTextAlign, textAlign, UINT, GDI_ERROR, true, r->SetTextAlign(v))
DC_ATTR(SetTextCharacterExtra, GetTextCharacterExtra, charExtra, int, (int)0x80000000, true, (void)r)
DC_ATTR(SetROP2, GetROP2, rop2, int, 0, v >= R2_BLACK && v <= R2_WHITE, r->SetROP2(v))
DC_ATTR(SetStretchBltMode, GetStretchBltMode, stretchMode, int, 0, v >= BLACKONWHITE && v <= HALFTONE,
        r->SetStretchBltMode(v))
DC_ATTR(SetPolyFillMode, GetPolyFillMode, polyFillMode, int, 0, v == ALTERNATE || v == WINDING,
        r->SetPolyFillMode(v))
DC_ATTR(SetArcDirection, GetArcDirection, arcDirection, int, 0, v == AD_COUNTERCLOCKWISE || v == AD_CLOCKWISE,
        r->SetArcDirection(v))
DC_ATTR(SetGraphicsMode, GetGraphicsMode, graphicsMode, int, 0, v == GM_COMPATIBLE || v == GM_ADVANCED, (void)r)
#undef DC_ATTR

COLORREF SetDCBrushColor(HDC hdc, COLORREF c) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.dcBrushColor;
  // The high byte is masked off so that just the three colour channels are kept.
  dc->st.dcBrushColor = c & 0x00FFFFFF;
  return old;
}

COLORREF SetDCPenColor(HDC hdc, COLORREF c) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->st.dcPenColor;
  dc->st.dcPenColor = c & 0x00FFFFFF;
  return old;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.brushOrg;
  dc->st.brushOrg = {x, y};
  return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt) { return GetStateField(hdc, pt, &DcState::brushOrg); }

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt) { return GetStateField(hdc, pt, &DcState::curPos); }

// ---- Mapping ------------------------------------------------------------------------------------------
int SetMapMode(HDC hdc, int mode) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = dc->st.mapMode;
  if (DcRecorder* r = RecorderOf(dc)) r->SetMapMode(mode);
  // Selecting the mode already in force must not reset extents that the caller has set since.
  if (mode == old) return old;
  DcState& st = dc->st;
  if (mode == MM_TEXT) {
    st.windowExt = {1, 1};
    st.viewportExt = {1, 1};
  } else if (mode == MM_ISOTROPIC) {
    // Switching to isotropic starts from the low-metric extents.
    FixedExtents(dc, MM_LOMETRIC, st);
  } else if (mode != MM_ANISOTROPIC) {
    // MM_ANISOTROPIC gets no extents of its own and carries on with those of the previous mode.
    FixedExtents(dc, mode, st);
  }
  st.mapMode = mode;
  // FixIsotropic tests the stored mode, so it has to run after the assignment above.
  FixIsotropic(st);
  return old;
}

int GetMapMode(HDC hdc) {
  DcRecord* dc = LookupDC(hdc);
  return dc ? dc->st.mapMode : 0;
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.windowExt;
  // In the other modes the call succeeds without changing or recording anything, even for zero
  // extents; the old value has already been handed out.
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return TRUE;  // fixed extents
  if (x == 0 || y == 0) return FALSE;
  // The recorder gets the values as passed, before any isotropic adjustment.
  if (DcRecorder* r = RecorderOf(dc)) r->SetWindowExtEx(x, y);
  dc->st.windowExt = {x, y};
  // It is the viewport that shrinks to fit the new window, and nothing grows it back. In
  // MM_ISOTROPIC the window extents therefore belong before the viewport extents.
  FixIsotropic(dc->st);
  return TRUE;
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.viewportExt;
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->SetViewportExtEx(x, y);
  dc->st.viewportExt = {x, y};
  FixIsotropic(dc->st);
  return TRUE;
}

// Multiplies before dividing to keep precision, and the division truncates: 100 scaled by 1/3
// gives 33. A result of zero, such as 1 scaled by 1/2, is refused by SetWindowExtEx in the modes
// with free extents.
BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || xd == 0 || yd == 0) return FALSE;
  SIZE e = dc->st.windowExt;
  return SetWindowExtEx(hdc, e.cx * xn / xd, e.cy * yn / yd, old);
}

BOOL ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || xd == 0 || yd == 0) return FALSE;
  SIZE e = dc->st.viewportExt;
  return SetViewportExtEx(hdc, e.cx * xn / xd, e.cy * yn / yd, old);
}

// The recorder is given the resulting origin, not the argument, so an offset is recorded as an
// absolute set: origin 10 moved by 5 is recorded as 15. The previous point is copied to p first
// because the offset expressions build on it.
#define DC_POINT(Name, field, expr, Record)  \
  BOOL Name(HDC hdc, int x, int y, LPPOINT old) { \
    DcRecord* dc = LookupDC(hdc);                \
    if (!dc) return FALSE;                       \
    if (old) *old = dc->st.field;                \
    POINT p = dc->st.field;                      \
    (void)p;                                     \
    dc->st.field = expr;                         \
    if (DcRecorder* r = RecorderOf(dc)) r->Record(dc->st.field.x, dc->st.field.y); \
    return TRUE;                                 \
  }
DC_POINT(SetWindowOrgEx, windowOrg, (POINT{x, y}), SetWindowOrgEx)
DC_POINT(SetViewportOrgEx, viewportOrg, (POINT{x, y}), SetViewportOrgEx)
DC_POINT(OffsetWindowOrgEx, windowOrg, (POINT{p.x + x, p.y + y}), SetWindowOrgEx)
DC_POINT(OffsetViewportOrgEx, viewportOrg, (POINT{p.x + x, p.y + y}), SetViewportOrgEx)
#undef DC_POINT

BOOL GetWindowExtEx(HDC hdc, LPSIZE s) { return GetStateField(hdc, s, &DcState::windowExt); }
BOOL GetViewportExtEx(HDC hdc, LPSIZE s) { return GetStateField(hdc, s, &DcState::viewportExt); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT p) { return GetStateField(hdc, p, &DcState::windowOrg); }
BOOL GetViewportOrgEx(HDC hdc, LPPOINT p) { return GetStateField(hdc, p, &DcState::viewportOrg); }

BOOL LPtoDP(HDC hdc, LPPOINT pts, int n) {
  DcRecord* dc = LookupDC(hdc);
  // A null array is accepted when there are no points to convert.
  if (!dc || (!pts && n > 0)) return FALSE;
  for (int i = 0; i < n; ++i) pts[i] = dc->ToDevice(pts[i].x, pts[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT pts, int n) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || (!pts && n > 0)) return FALSE;
  for (int i = 0; i < n; ++i) pts[i] = dc->ToLogical(pts[i].x, pts[i].y);
  return TRUE;
}

BOOL CombineTransform(LPXFORM out, const XFORM* a, const XFORM* b) {
  if (!out || !a || !b) return FALSE;
  // Built in a local because out may be the same matrix as a or b, as in ModifyWorldTransform;
  // writing in place would spoil terms still to be read. The result applies a first, then b:
  // doubling followed by a shift of 10 takes 3 to 16, the other order takes it to 26.
  XFORM r;
  r.eM11 = a->eM11 * b->eM11 + a->eM12 * b->eM21;
  r.eM12 = a->eM11 * b->eM12 + a->eM12 * b->eM22;
  r.eM21 = a->eM21 * b->eM11 + a->eM22 * b->eM21;
  r.eM22 = a->eM21 * b->eM12 + a->eM22 * b->eM22;
  r.eDx = a->eDx * b->eM11 + a->eDy * b->eM21 + b->eDx;
  r.eDy = a->eDx * b->eM12 + a->eDy * b->eM22 + b->eDy;
  *out = r;
  return TRUE;
}

BOOL SetWorldTransform(HDC hdc, const XFORM* xf) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !xf || dc->st.graphicsMode != GM_ADVANCED) return FALSE;
  // A matrix that flattens the plane cannot be inverted, which ToLogical needs.
  if (xf->eM11 * xf->eM22 - xf->eM12 * xf->eM21 == 0) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->SetWorldTransform(*xf);
  dc->st.world = *xf;
  return TRUE;
}

BOOL GetWorldTransform(HDC hdc, LPXFORM xf) { return GetStateField(hdc, xf, &DcState::world); }

BOOL ModifyWorldTransform(HDC hdc, const XFORM* xf, DWORD mode) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || dc->st.graphicsMode != GM_ADVANCED) return FALSE;
  if (mode < MWT_IDENTITY || mode > MWT_RIGHTMULTIPLY || (mode != MWT_IDENTITY && !xf)) return FALSE;
  if (DcRecorder* r = RecorderOf(dc)) r->ModifyWorldTransform(xf, mode);
  switch (mode) {
    case MWT_IDENTITY: dc->st.world = {1, 0, 0, 1, 0, 0}; return TRUE;
    // Left multiplication makes the new matrix act before the current one, right multiplication
    // after it.
    case MWT_LEFTMULTIPLY: return xf && CombineTransform(&dc->st.world, xf, &dc->st.world);
    case MWT_RIGHTMULTIPLY: return xf && CombineTransform(&dc->st.world, &dc->st.world, xf);
    default: return FALSE;
  }
}

// ---- Clipping -------------------------------------------------------------------------------------------
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  RegionObj* r = LookupRegion(rgn);
  // Filters out the calls refused below, so that the recording holds just clip changes that take
  // effect.
  if (r || (!rgn && mode == RGN_COPY))
    if (DcRecorder* rec = RecorderOf(dc)) rec->ExtSelectClipRgn(rgn, mode);
  if (!r) {
    if (mode != RGN_COPY || rgn) return ERROR;
    dc->st.clip.reset();  // NULL with RGN_COPY removes the clip region
    return ClipKind(dc);
  }
  if (mode == RGN_COPY || !dc->st.clip) {
    // With no clip set, the combining modes start from the whole visible area; RGN_DIFF, for
    // instance, needs something to cut from. Unlike the rectangle calls below, the region is taken
    // in device coordinates without mapping.
    gdi::Region base = dc->st.clip ? *dc->st.clip : gdi::Region(dc->visible);
    // The region's contents are assigned, not its handle, so HoldState has no clip region to
    // count.
    dc->st.clip = mode == RGN_COPY ? r->rgn : gdi::Region::Combine(base, r->rgn, mode);
  } else {
    dc->st.clip = gdi::Region::Combine(*dc->st.clip, r->rgn, mode);
  }
  return ClipKind(dc);
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  if (DcRecorder* rec = RecorderOf(dc)) rec->IntersectClipRect(l, t, r, b);
  gdi::Region rc(LogicalRectToDevice(dc, l, t, r, b));
  // The first rectangle becomes the clip as it is, even where it reaches past the visible area;
  // EffectiveClip cuts it there when it is used.
  dc->st.clip = dc->st.clip ? gdi::Region::Combine(*dc->st.clip, rc, RGN_AND) : rc;
  return ClipKind(dc);
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  if (DcRecorder* rec = RecorderOf(dc)) rec->ExcludeClipRect(l, t, r, b);
  gdi::Region rc(LogicalRectToDevice(dc, l, t, r, b));
  gdi::Region base = dc->st.clip ? *dc->st.clip : gdi::Region(dc->visible);
  dc->st.clip = gdi::Region::Combine(base, rc, RGN_DIFF);
  return ClipKind(dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  if (dc->st.clip) {
    // Mapping two points and subtracting cancels the origins, leaving a pure distance: at scale 2
    // with viewport origin 30, an offset of 5 gives 40 - 30 = 10 pixels.
    POINT a = dc->ToDevice(0, 0), b = dc->ToDevice(dx, dy);
    dc->st.clip->Offset(b.x - a.x, b.y - a.y);
  }
  return ClipKind(dc);
}

int GetClipRgn(HDC hdc, HRGN rgn) {
  DcRecord* dc = LookupDC(hdc);
  RegionObj* r = LookupRegion(rgn);
  if (!dc || !r) return -1;
  // Zero means that no clip is set and leaves the caller's region untouched; -1 is the error
  // value.
  if (!dc->st.clip) return 0;
  r->rgn = *dc->st.clip;
  return 1;
}

int GetClipBox(HDC hdc, LPRECT rc) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !rc) return ERROR;
  gdi::Region clip = dc->EffectiveClip();
  RECT b = clip.Box();
  // Modes with y growing upwards swap top and bottom on the way back, so the corners are sorted
  // again in logical units.
  POINT p1 = dc->ToLogical(b.left, b.top), p2 = dc->ToLogical(b.right, b.bottom);
  *rc = {std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
  return clip.Kind();
}

BOOL RectVisible(HDC hdc, const RECT* rc) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc || !rc) return FALSE;
  return dc->EffectiveClip().IntersectsRect(LogicalRectToDevice(dc, rc->left, rc->top, rc->right, rc->bottom));
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  POINT p = dc->ToDevice(x, y);
  return dc->EffectiveClip().Contains(p.x, p.y);
}

// ---- Capabilities ---------------------------------------------------------------------------------------
int GetDeviceCaps(HDC hdc, int index) {
  DcRecord* dc = LookupDC(hdc);
  if (!dc) return 0;
  int printerValue;
  // Printer DCs get the first say; the values below describe a display at 96 dpi.
  if (PrinterDeviceCaps(dc, index, printerValue)) return printerValue;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // 254/960 is 25.4 mm over 96 pixels, scaled by ten to stay in integers. MulDiv rounds to
    // nearest, so 1024 pixels give 271 mm.
    case HORZSIZE: return MulDiv(dc->horzRes, 254, 960);
    case VERTSIZE: return MulDiv(dc->vertRes, 254, 960);
    case HORZRES: case DESKTOPHORZRES: return dc->horzRes;
    case VERTRES: case DESKTOPVERTRES: return dc->vertRes;
    case BITSPIXEL: return ScreenBitsPerPixel();
    case PLANES: return 1;
    case NUMBRUSHES: case NUMPENS: case NUMCOLORS: return -1;  // more than 8 bits per pixel
    case NUMFONTS: return 0;
    case ASPECTX: case ASPECTY: return 36;
    // The diagonal of the 36 x 36 aspect above: 36 times the square root of 2 is about 50.9.
    case ASPECTXY: return 51;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case SIZEPALETTE: case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
             RC_FLOODFILL | RC_STRETCHDIB;
    case CURVECAPS: case LINECAPS: case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7FFF;
    case CLIPCAPS: return 1;
    case PHYSICALWIDTH: case PHYSICALHEIGHT: case PHYSICALOFFSETX: case PHYSICALOFFSETY:
    case SCALINGFACTORX: case SCALINGFACTORY: return 0;  // not a printer
    case VREFRESH: return 60;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return 0x7F;
    default: return 0;
  }
}
