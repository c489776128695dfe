// The class library's GDI wrappers.
#include "platform/gdi/afxgdi.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/core/exceptions.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

// Wraps GDI handles and device contexts in C++ objects that forward to the Win32 calls of the same
// purpose. Objects made by the Create methods go through Attach(), which records the wrapper in a
// per-thread map; FromHandle() searches that map and otherwise makes a temporary wrapper that
// never deletes its handle. Destructors delete whatever handle is still attached, so a caller that
// keeps the handle must call Detach() first. CDC holds two handles, one for output and one for
// attributes: drawing goes to the output DC, most queries go to the attribute DC, and most state
// changes go to both when they differ.
HBITMAP (*AfxLoadBitmapResource)(LPCSTR name) = nullptr;

// The macros register run-time class information and creation without arguments, so each class
// needs a default constructor, and the second argument must name its real base class.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CPalette, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Handle maps of one thread: wrappers that own their handle (permanent) and wrappers made by
// FromHandle for handles nobody attached (temporary).
struct GdiMaps {
  // Filled by Attach() and emptied by Detach(). The map doesn't own these wrappers, so the GdiMaps
  // destructor leaves them alone.
  std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
  // Filled by CGdiObject::FromHandle(). The map owns these wrappers: DeleteTempMap() or the end of
  // the thread deletes them, but not their handles.
  std::unordered_map<HGDIOBJ, CGdiObject*> temporary;
  // DC counterpart of permanent, kept apart because CDC doesn't derive from CGdiObject.
  std::unordered_map<HDC, CDC*> permanentDC;
  // DC counterpart of temporary, with the same ownership: the CDC object belongs to the map and
  // the HDC to someone else.
  std::unordered_map<HDC, CDC*> temporaryDC;
  ~GdiMaps() {
    for (auto& [h, o] : temporary) {
      // Clearing the handle first makes the wrapper's DeleteObject() return at once. Otherwise the
      // destructor would delete a GDI object this map doesn't own.
      o->m_hObject = nullptr;
      delete o;
    }
    for (auto& [h, d] : temporaryDC) {
      // ~CDC deletes the DC when m_hDC is set, so both handles are cleared before the delete.
      d->m_hDC = d->m_hAttribDC = nullptr;
      delete d;
    }
  }
};

// Each thread gets its own maps, so no lock is needed. In return, a wrapper attached on one thread
// is unknown to FromHandle() on another, which makes a temporary wrapper for the same handle.
GdiMaps& Maps() {
  thread_local GdiMaps maps;
  return maps;
}

// Picks the class from the handle's real type. The casts in CDC's SelectObject() overloads and
// GetCurrent methods, such as (CPen*), depend on this choice, so a new wrapper class needs a case
// here too.
CGdiObject* NewWrapper(HGDIOBJ h) {
  switch (::GetObjectType(h)) {
    case OBJ_PEN: case OBJ_EXTPEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    case OBJ_PAL: return new CPalette;
    // Also taken when GetObjectType() returns 0 for a handle it doesn't recognise.
    default: return new CGdiObject;
  }
}

}  // namespace

// ---- CGdiObject -------------------------------------------------------------------------------------
CGdiObject::~CGdiObject() { DeleteObject(); }

// Returns the same wrapper for repeated calls with one handle, until DeleteTempMap() runs. The
// caller must not delete a temporary result or keep the pointer for later, because the map owns
// it.
CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ h) {
  if (!h) return nullptr;
  GdiMaps& m = Maps();
  // Attached wrappers are searched first, so code that has a CPen of its own gets that very object
  // back and not a second wrapper.
  auto it = m.permanent.find(h);
  if (it != m.permanent.end()) return it->second;
  it = m.temporary.find(h);
  if (it != m.temporary.end()) return it->second;
  CGdiObject* o = NewWrapper(h);
  // The handle is set directly and not through Attach(), which would enter the wrapper in the
  // permanent map as an owner.
  o->m_hObject = h;
  m.temporary[h] = o;
  return o;
}

// Ends the life of the pointers FromHandle() made on the calling thread; use one afterwards and it
// points to freed memory. Attached wrappers and the GDI objects themselves stay as they are.
void PASCAL CGdiObject::DeleteTempMap() {
  GdiMaps& m = Maps();
  for (auto& [h, o] : m.temporary) {
    o->m_hObject = nullptr;  // temporary wrappers never delete the handle
    delete o;
  }
  m.temporary.clear();
}

// Takes ownership of h. A null handle returns FALSE and changes nothing, which is how the Create
// methods report failure: they pass the result of the GDI call straight in.
BOOL CGdiObject::Attach(HGDIOBJ h) {
  if (!h) return FALSE;
  GdiMaps& m = Maps();
  // The former handle only leaves the map and isn't deleted here. Call DeleteObject() before
  // attaching again if this wrapper is its last owner.
  if (m_hObject) m.permanent.erase(m_hObject);
  m_hObject = h;
  m.permanent[h] = this;
  return TRUE;
}

// Gives the handle back to the caller, who then has to delete it. The wrapper is empty afterwards
// and its destructor does nothing.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) {
    GdiMaps& m = Maps();
    auto it = m.permanent.find(h);
    // The entry is erased only if it names this object. Another wrapper may have attached the same
    // handle since, and its entry has to survive.
    if (it != m.permanent.end() && it->second == this) m.permanent.erase(it);
  }
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach() runs before the GDI call, so the map no longer holds the handle once it is deleted
  // and GDI may reuse its value. The wrapper is empty afterwards, whatever the call returns.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int count, LPVOID obj) const { return ::GetObjectA(m_hObject, count, obj); }
UINT CGdiObject::GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }
BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

// ---- CPen / CBrush / CFont -----------------------------------------------------------------------------
CPen::CPen(int style, int width, COLORREF color) {
  // A constructor has no return value, so failure to create the object becomes a resource
  // exception. The default constructor followed by CreatePen() reports the same failure as FALSE.
  if (!CreatePen(style, width, color)) AfxThrowResourceException();
}
CPen::CPen(int style, int width, const LOGBRUSH* lb, int nStyle, const DWORD* styles) {
  if (!CreatePen(style, width, lb, nStyle, styles)) AfxThrowResourceException();
}
BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* lb, int nStyle, const DWORD* styles) {
  // nStyle is the number of entries in styles, the dash and gap lengths, and not a pen style; that
  // is passed in style.
  return Attach(::ExtCreatePen((DWORD)style, (DWORD)width, lb, (DWORD)nStyle, styles));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lp) { return Attach(::CreatePenIndirect(lp)); }
int CPen::GetLogPen(LOGPEN* lp) { return ::GetObjectA(m_hObject, sizeof(LOGPEN), lp); }
int CPen::GetExtLogPen(EXTLOGPEN* lp) { return ::GetObjectA(m_hObject, sizeof(EXTLOGPEN), lp); }

CBrush::CBrush(COLORREF color) {
  if (!CreateSolidBrush(color)) AfxThrowResourceException();
}
CBrush::CBrush(int hatch, COLORREF color) {
  if (!CreateHatchBrush(hatch, color)) AfxThrowResourceException();
}
CBrush::CBrush(CBitmap* bitmap) {
  // A null bitmap also ends in the exception, since CreatePatternBrush() returns FALSE for it.
  if (!CreatePatternBrush(bitmap)) AfxThrowResourceException();
}
BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb) { return Attach(::CreateBrushIndirect(lb)); }
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap && Attach(::CreatePatternBrush((HBITMAP)bitmap->m_hObject));
}
BOOL CBrush::CreateDIBPatternBrush(const void* packedDib, UINT usage) {
  return Attach(::CreateDIBPatternBrushPt(packedDib, usage));
}
// Makes a new brush from the colour's present value. The wrapper can therefore delete it like its
// other brushes, but the brush doesn't follow later changes of the system colour.
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(GetSysColor(index))); }
int CBrush::GetLogBrush(LOGBRUSH* lb) { return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), lb); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* lf) { return Attach(::CreateFontIndirectA(lf)); }
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, face));
}
// pointSize is in tenths of a point, so 120 asks for 12 points. It travels in lfHeight until
// CreatePointFontIndirect() converts it.
BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, CDC* pDC) {
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = pointSize;
  // Copies at most LF_FACESIZE - 1 characters. The structure starts zeroed, so the last byte stays
  // 0 and a longer name is cut but still terminated.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}
// Expects lfHeight in tenths of a point, unlike CreateFontIndirect(), which takes logical units.
// The caller's structure isn't changed; the conversion works on a copy.
BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lf, CDC* pDC) {
  if (!lf) return FALSE;
  // Without a usable DC the screen's resolution and mapping are used. That borrowed DC is released
  // below, while the caller's is not.
  HDC hdc = pDC && pDC->m_hAttribDC ? pDC->m_hAttribDC : GdiGetScreenDC();
  LOGFONTA l = *lf;
  // Tenths of a point to device pixels, then to the DC's logical units.
  POINT pt[2] = {{0, 0}, {0, MulDiv(l.lfHeight, ::GetDeviceCaps(hdc, LOGPIXELSY), 720)}};
  ::DPtoLP(hdc, pt, 2);
  // Subtracting the two converted points cancels any origin offset of the DC. The negative sign
  // asks GDI for character height, not cell height. For 120 at 96 pixels per inch, 120 * 96 / 720
  // = 16 pixels, which gives -16 in MM_TEXT.
  l.lfHeight = -std::abs((int)(pt[1].y - pt[0].y));
  if (!(pDC && pDC->m_hAttribDC)) GdiReleaseDC(hdc);
  return CreateFontIndirect(&l);
}
int CFont::GetLogFont(LOGFONTA* lf) { return ::GetObjectA(m_hObject, sizeof(LOGFONTA), lf); }

// ---- CBitmap -----------------------------------------------------------------------------------------
BOOL CBitmap::LoadBitmap(LPCSTR name) {
  // Resource loading is supplied through the function pointer AfxLoadBitmapResource. Until the
  // program sets it, this method returns FALSE; a loader that returns null gives FALSE as well,
  // through Attach().
  if (!AfxLoadBitmapResource) return FALSE;
  return Attach(AfxLoadBitmapResource(name));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  return Attach(::CreateBitmap(width, height, planes, bitCount, bits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP bm) { return Attach(::CreateBitmapIndirect(bm)); }
// Uses the output DC's format. A memory DC that still holds its initial 1x1 bitmap is monochrome,
// so pass the DC of the real target to get a colour bitmap.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* dc, int width, int height) {
  return dc && Attach(::CreateDiscardableBitmap(dc->m_hDC, width, height));
}
int CBitmap::GetBitmap(BITMAP* bm) { return ::GetObjectA(m_hObject, sizeof(BITMAP), bm); }
DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const {
  return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)count, bits);
}
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, count, bits);
}
// Reads the optional size stored by SetBitmapDimension(), not the width and height in pixels;
// GetBitmap() gives those. The result is 0 by 0 if none was set.
CSize CBitmap::GetBitmapDimension() const {
  SIZE s{0, 0};
  ::GetBitmapDimensionEx((HBITMAP)m_hObject, &s);
  return s;
}
// Returns the dimension that was stored before the call.
CSize CBitmap::SetBitmapDimension(int w, int h) {
  SIZE s{0, 0};
  ::SetBitmapDimensionEx((HBITMAP)m_hObject, w, h, &s);
  return s;
}

// ---- CRgn ----------------------------------------------------------------------------------------------
BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rc) { return Attach(::CreateRectRgnIndirect(rc)); }
BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rc) { return Attach(::CreateEllipticRgnIndirect(rc)); }
BOOL CRgn::CreatePolygonRgn(const POINT* pts, int n, int mode) { return Attach(::CreatePolygonRgn(pts, n, mode)); }
BOOL CRgn::CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int n, int mode) {
  return Attach(::CreatePolyPolygonRgn(pts, counts, n, mode));
}
BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
}
// Needs a finished path in the output DC. PathToRegion() uses the path up and gives a region in
// device coordinates.
BOOL CRgn::CreateFromPath(CDC* dc) { return dc && Attach(::PathToRegion(dc->m_hDC)); }
// count is the size of data in bytes, not the number of rectangles.
BOOL CRgn::CreateFromData(const XFORM* xf, int count, const RGNDATA* data) {
  return Attach(::ExtCreateRegion(xf, (DWORD)count, data));
}
// Changes the region already held and creates none, so one of the Create methods must have
// succeeded before.
void CRgn::SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn((HRGN)m_hObject, l, t, r, b); }
void CRgn::SetRectRgn(LPCRECT rc) { SetRectRgn(rc->left, rc->top, rc->right, rc->bottom); }
// Stores the result in this object's region, which must already exist; an empty one from
// CreateRectRgn(0, 0, 0, 0) will do. This object may also be one of the sources.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  return ::CombineRgn((HRGN)m_hObject, a ? (HRGN)a->m_hObject : nullptr, b ? (HRGN)b->m_hObject : nullptr, mode);
}
int CRgn::CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
BOOL CRgn::EqualRgn(const CRgn* o) const { return o && ::EqualRgn((HRGN)m_hObject, (HRGN)o->m_hObject); }
int CRgn::OffsetRgn(int dx, int dy) { return ::OffsetRgn((HRGN)m_hObject, dx, dy); }
int CRgn::GetRgnBox(LPRECT rc) const { return ::GetRgnBox((HRGN)m_hObject, rc); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
BOOL CRgn::RectInRegion(LPCRECT rc) const { return ::RectInRegion((HRGN)m_hObject, rc); }
// A call with null data returns the buffer size in bytes that a second call needs.
int CRgn::GetRegionData(LPRGNDATA data, int count) const {
  return (int)::GetRegionData((HRGN)m_hObject, (DWORD)count, data);
}

// ---- CPalette -----------------------------------------------------------------------------------------
BOOL CPalette::CreatePalette(LPLOGPALETTE lp) { return Attach(::CreatePalette(lp)); }
BOOL CPalette::CreateHalftonePalette(CDC* dc) { return Attach(::CreateHalftonePalette(dc ? dc->m_hDC : nullptr)); }
int CPalette::GetEntryCount() {
  // For a palette GetObject() writes only a WORD, the number of entries. n stays 0 if the call
  // fails.
  WORD n = 0;
  ::GetObjectA(m_hObject, sizeof n, &n);
  return n;
}
UINT CPalette::GetPaletteEntries(UINT start, UINT n, LPPALETTEENTRY e) const {
  return ::GetPaletteEntries((HPALETTE)m_hObject, start, n, e);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT n, LPPALETTEENTRY e) {
  return ::SetPaletteEntries((HPALETTE)m_hObject, start, n, e);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF c) const { return ::GetNearestPaletteIndex((HPALETTE)m_hObject, c); }

// ---- CDC -------------------------------------------------------------------------------------------------
CDC::~CDC() {
  // Ends the DC with ::DeleteDC(), which suits DCs from CreateDC() or CreateCompatibleDC(). One
  // borrowed from a window has to be detached before this object goes, because it must be released
  // instead.
  if (m_hDC) ::DeleteDC(Detach());
}

// Works like CGdiObject::FromHandle(): attached objects first, then the temporary ones, then a new
// temporary one that the map owns.
CDC* PASCAL CDC::FromHandle(HDC h) {
  if (!h) return nullptr;
  GdiMaps& m = Maps();
  auto it = m.permanentDC.find(h);
  if (it != m.permanentDC.end()) return it->second;
  it = m.temporaryDC.find(h);
  if (it != m.temporaryDC.end()) return it->second;
  CDC* d = new CDC;
  // Both handles get the same value, so the methods that serve two DCs make just one call.
  d->m_hDC = d->m_hAttribDC = h;
  m.temporaryDC[h] = d;
  return d;
}

// CDC pointers that FromHandle() made on this thread are invalid after this call; the DCs
// themselves stay open.
void PASCAL CDC::DeleteTempMap() {
  GdiMaps& m = Maps();
  for (auto& [h, d] : m.temporaryDC) {
    d->m_hDC = d->m_hAttribDC = nullptr;
    delete d;
  }
  m.temporaryDC.clear();
}

// Takes ownership of h for output and passes the same handle on as the attribute DC. A null
// handle, such as a failed CreateDCA() result, returns FALSE and leaves the object as it was.
BOOL CDC::Attach(HDC h) {
  if (!h) return FALSE;
  GdiMaps& m = Maps();
  m_hDC = h;
  m.permanentDC[h] = this;
  SetAttribDC(h);
  return TRUE;
}

HDC CDC::Detach() {
  // The handle is saved before the two release calls, so that it can still be returned to the
  // caller.
  HDC h = m_hDC;
  if (h) {
    GdiMaps& m = Maps();
    auto it = m.permanentDC.find(h);
    if (it != m.permanentDC.end() && it->second == this) m.permanentDC.erase(it);
  }
  ReleaseAttribDC();
  ReleaseOutputDC();
  return h;
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  return Attach(::CreateDCA(driver, device, output, init));
}
BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  return Attach(::CreateICA(driver, device, output, init));
}
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

// With one shared handle the result is GDI's own save level, for example 1 for the first save. Two
// separate DCs may be at different levels, so no single level would fit both, and -1 stands for
// the latest save of each. Pass the result unchanged to RestoreDC().
int CDC::SaveDC() {
  int r = 0;
  if (m_hAttribDC) r = ::SaveDC(m_hAttribDC);
  if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0) r = -1;  // -1: restore the latest of both
  return r;
}

BOOL CDC::RestoreDC(int saved) {
  BOOL ok = TRUE;
  if (m_hDC != m_hAttribDC) ok = ::RestoreDC(m_hDC, saved);
  // The GDI call stands before && ok on purpose: in the other order a failure on the output DC
  // would skip the restore of the attribute DC.
  if (m_hAttribDC) ok = ::RestoreDC(m_hAttribDC, saved) && ok;
  return ok;
}

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

// Selecting into both DCs; the previous object is the output DC's.
HGDIOBJ CDC::SelectObject(HGDIOBJ h) {
  HGDIOBJ old = nullptr;
  if (m_hDC != m_hAttribDC) old = ::SelectObject(m_hDC, h);
  // When both calls run, this result replaces the output DC's, so the handle returned is the one
  // the attribute DC held before.
  if (m_hAttribDC) old = ::SelectObject(m_hAttribDC, h);
  return old;
}
// The previous pen comes back through FromHandle(): the caller's own CPen if it is attached on
// this thread, otherwise a temporary wrapper that lasts until DeleteTempMap(). Select it back
// before deleting the new pen.
CPen* CDC::SelectObject(CPen* pen) { return (CPen*)CGdiObject::FromHandle(SelectObject(pen ? pen->m_hObject : nullptr)); }
CBrush* CDC::SelectObject(CBrush* brush) {
  return (CBrush*)CGdiObject::FromHandle(SelectObject(brush ? brush->m_hObject : nullptr));
}
CFont* CDC::SelectObject(CFont* font) {
  return (CFont*)CGdiObject::FromHandle(SelectObject(font ? font->m_hObject : nullptr));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // A bitmap goes into the output DC only.
  return (CBitmap*)CGdiObject::FromHandle(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr));
}
// A region is not swapped like a pen. It becomes the clip region, and the result is a region type
// code instead of the previous object.
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }
CGdiObject* CDC::SelectObject(CGdiObject* obj) {
  return CGdiObject::FromHandle(SelectObject(obj ? obj->m_hObject : nullptr));
}
CGdiObject* CDC::SelectStockObject(int index) { return CGdiObject::FromHandle(SelectObject(::GetStockObject(index))); }
// Palettes are selected and realized on the output DC only, and the previous palette comes back as
// a wrapper.
CPalette* CDC::SelectPalette(CPalette* pal, BOOL force) {
  return (CPalette*)CGdiObject::FromHandle(::SelectPalette(m_hDC, pal ? (HPALETTE)pal->m_hObject : nullptr, force));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
// Asks the output DC, whose current objects can differ from the attribute DC's while the two are
// separate.
CPen* CDC::GetCurrentPen() const { return (CPen*)CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return (CBrush*)CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return (CFont*)CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const {
  return (CBitmap*)CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BITMAP));
}
CPalette* CDC::GetCurrentPalette() const {
  return (CPalette*)CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PAL));
}

// Setters change both DCs and return the attribute DC's previous value.
#define BOTH(call)                                           \
  auto old = decltype(call(m_hAttribDC)){};                  \
  if (m_hDC != m_hAttribDC && m_hDC) old = call(m_hDC);      \
  if (m_hAttribDC) old = call(m_hAttribDC);                  \
  return old;

// BOTH supplies the whole body, including the return. The output DC is set first and the attribute
// DC last, so the latter's old value wins; with no DC the result is zero. The lambda is one macro
// argument because its commas stand inside parentheses.
COLORREF CDC::SetBkColor(COLORREF c) { BOTH([&](HDC h) { return ::SetBkColor(h, c); }) }
int CDC::SetBkMode(int mode) { BOTH([&](HDC h) { return ::SetBkMode(h, mode); }) }
COLORREF CDC::SetTextColor(COLORREF c) { BOTH([&](HDC h) { return ::SetTextColor(h, c); }) }
int CDC::SetROP2(int mode) { BOTH([&](HDC h) { return ::SetROP2(h, mode); }) }
int CDC::SetPolyFillMode(int mode) { BOTH([&](HDC h) { return ::SetPolyFillMode(h, mode); }) }
int CDC::SetStretchBltMode(int mode) { BOTH([&](HDC h) { return ::SetStretchBltMode(h, mode); }) }
UINT CDC::SetTextAlign(UINT flags) { BOTH([&](HDC h) { return ::SetTextAlign(h, flags); }) }
int CDC::SetTextCharacterExtra(int extra) { BOTH([&](HDC h) { return ::SetTextCharacterExtra(h, extra); }) }
int CDC::SetArcDirection(int dir) { BOTH([&](HDC h) { return ::SetArcDirection(h, dir); }) }
int CDC::SetGraphicsMode(int mode) { BOTH([&](HDC h) { return ::SetGraphicsMode(h, mode); }) }
// Here the value returned is the success of the call, not a previous transform. GDI refuses it
// unless SetGraphicsMode(GM_ADVANCED) was called before.
BOOL CDC::SetWorldTransform(const XFORM* xf) { BOTH([&](HDC h) { return ::SetWorldTransform(h, xf); }) }
BOOL CDC::ModifyWorldTransform(const XFORM* xf, DWORD mode) {
  BOTH([&](HDC h) { return ::ModifyWorldTransform(h, xf, mode); })
}
int CDC::SetMapMode(int mode) { BOTH([&](HDC h) { return ::SetMapMode(h, mode); }) }
#undef BOTH

CPoint CDC::GetBrushOrg() const {
  POINT p{0, 0};
  ::GetBrushOrgEx(m_hDC, &p);
  return p;
}
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT p{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &p);
  return p;
}

#define POINT_BOTH(Api, a, b)                               \
  POINT p{0, 0};                                            \
  if (m_hDC != m_hAttribDC && m_hDC) ::Api(m_hDC, a, b, &p); \
  if (m_hAttribDC) ::Api(m_hAttribDC, a, b, &p);            \
  return p;

// POINT_BOTH lets both calls write the same point, so the attribute DC's former origin is what
// remains. The point starts at (0, 0) in case no call fills it.
CPoint CDC::SetViewportOrg(int x, int y) { POINT_BOTH(SetViewportOrgEx, x, y) }
CPoint CDC::OffsetViewportOrg(int dx, int dy) { POINT_BOTH(OffsetViewportOrgEx, dx, dy) }
CPoint CDC::SetWindowOrg(int x, int y) { POINT_BOTH(SetWindowOrgEx, x, y) }
CPoint CDC::OffsetWindowOrg(int dx, int dy) { POINT_BOTH(OffsetWindowOrgEx, dx, dy) }
#undef POINT_BOTH

#define SIZE_BOTH(Api, ...)                                     \
  SIZE s{0, 0};                                                 \
  if (m_hDC != m_hAttribDC && m_hDC) ::Api(m_hDC, __VA_ARGS__, &s); \
  if (m_hAttribDC) ::Api(m_hAttribDC, __VA_ARGS__, &s);         \
  return s;

CSize CDC::SetViewportExt(int cx, int cy) { SIZE_BOTH(SetViewportExtEx, cx, cy) }
// SIZE_BOTH takes a variable argument list so that it serves these four factors as well as the two
// extents above.
CSize CDC::ScaleViewportExt(int xn, int xd, int yn, int yd) { SIZE_BOTH(ScaleViewportExtEx, xn, xd, yn, yd) }
CSize CDC::SetWindowExt(int cx, int cy) { SIZE_BOTH(SetWindowExtEx, cx, cy) }
CSize CDC::ScaleWindowExt(int xn, int xd, int yn, int yd) { SIZE_BOTH(ScaleWindowExtEx, xn, xd, yn, yd) }
#undef SIZE_BOTH

CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hAttribDC, &p);
  return p;
}
CPoint CDC::GetWindowOrg() const {
  POINT p{0, 0};
  ::GetWindowOrgEx(m_hAttribDC, &p);
  return p;
}
CSize CDC::GetViewportExt() const {
  SIZE s{0, 0};
  ::GetViewportExtEx(m_hAttribDC, &s);
  return s;
}
CSize CDC::GetWindowExt() const {
  SIZE s{0, 0};
  ::GetWindowExtEx(m_hAttribDC, &s);
  return s;
}

void CDC::DPtoLP(LPPOINT pts, int n) const { ::DPtoLP(m_hAttribDC, pts, n); }
// A RECT is laid out as two POINTs, left/top and right/bottom, so two points are converted in
// place. If the mapping turns the y axis round, top can end up greater than bottom.
void CDC::DPtoLP(LPRECT rc) const { ::DPtoLP(m_hAttribDC, (LPPOINT)rc, 2); }
void CDC::LPtoDP(LPPOINT pts, int n) const { ::LPtoDP(m_hAttribDC, pts, n); }
void CDC::LPtoDP(LPRECT rc) const { ::LPtoDP(m_hAttribDC, (LPPOINT)rc, 2); }

// Sizes convert as the difference of two converted points, keeping their sign.
void CDC::DPtoLP(LPSIZE sz) const {
  // Converting the size as a single point would add the origin offset. With a viewport origin of
  // (10, 20) in MM_TEXT, a size of (5, 5) gives the points (-10, -20) and (-5, -15), and their
  // difference is (5, 5) again.
  POINT p[2] = {{0, 0}, {sz->cx, sz->cy}};
  ::DPtoLP(m_hAttribDC, p, 2);
  sz->cx = p[1].x - p[0].x;
  sz->cy = p[1].y - p[0].y;
}
void CDC::LPtoDP(LPSIZE sz) const {
  POINT p[2] = {{0, 0}, {sz->cx, sz->cy}};
  ::LPtoDP(m_hAttribDC, p, 2);
  sz->cx = p[1].x - p[0].x;
  sz->cy = p[1].y - p[0].y;
}

// HIMETRIC (0.01 mm) and device pixels at the DC's pixels per inch.
void CDC::DPtoHIMETRIC(LPSIZE sz) const {
  int dx = GetDeviceCaps(LOGPIXELSX), dy = GetDeviceCaps(LOGPIXELSY);
  // An inch has 2540 units of 0.01 mm, so 48 pixels at 96 per inch become 48 * 2540 / 96 = 1270.
  // MulDiv() rounds to the nearest unit. The fallback of 96 avoids a division by zero when the DC
  // reports no resolution.
  sz->cx = MulDiv(sz->cx, 2540, dx ? dx : 96);
  sz->cy = MulDiv(sz->cy, 2540, dy ? dy : 96);
}
void CDC::HIMETRICtoDP(LPSIZE sz) const {
  int dx = GetDeviceCaps(LOGPIXELSX), dy = GetDeviceCaps(LOGPIXELSY);
  sz->cx = MulDiv(sz->cx, dx ? dx : 96, 2540);
  sz->cy = MulDiv(sz->cy, dy ? dy : 96, 2540);
}
void CDC::LPtoHIMETRIC(LPSIZE sz) const {
  // Device pixels are the step in between: the DC's mapping mode is applied first, then its
  // resolution. HIMETRICtoLP() takes the same two steps in reverse.
  LPtoDP(sz);
  DPtoHIMETRIC(sz);
}
void CDC::HIMETRICtoLP(LPSIZE sz) const {
  HIMETRICtoDP(sz);
  DPtoLP(sz);
}

int CDC::GetClipBox(LPRECT rc) const { return ::GetClipBox(m_hDC, rc); }
// RGN_COPY replaces the clip region, and a null rgn removes it. With the other modes GDI needs a
// real region.
int CDC::SelectClipRgn(CRgn* rgn) { return SelectClipRgn(rgn, RGN_COPY); }
int CDC::SelectClipRgn(CRgn* rgn, int mode) {
  HRGN h = rgn ? (HRGN)rgn->m_hObject : nullptr;
  // This value is returned if the object has no DC at all. With two DCs the attribute DC's region
  // type is the one returned.
  int r = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) r = ::ExtSelectClipRgn(m_hDC, h, mode);
  if (m_hAttribDC) r = ::ExtSelectClipRgn(m_hAttribDC, h, mode);
  return r;
}
int CDC::ExcludeClipRect(int l, int t, int r, int b) {
  int k = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) k = ::ExcludeClipRect(m_hDC, l, t, r, b);
  if (m_hAttribDC) k = ::ExcludeClipRect(m_hAttribDC, l, t, r, b);
  return k;
}
int CDC::IntersectClipRect(int l, int t, int r, int b) {
  int k = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) k = ::IntersectClipRect(m_hDC, l, t, r, b);
  if (m_hAttribDC) k = ::IntersectClipRect(m_hAttribDC, l, t, r, b);
  return k;
}
int CDC::OffsetClipRgn(int dx, int dy) {
  int k = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) k = ::OffsetClipRgn(m_hDC, dx, dy);
  if (m_hAttribDC) k = ::OffsetClipRgn(m_hAttribDC, dx, dy);
  return k;
}

CPoint CDC::GetCurrentPosition() const {
  POINT p{0, 0};
  ::GetCurrentPositionEx(m_hAttribDC, &p);
  return p;
}
// Moves the position in both DCs, so that GetCurrentPosition(), which asks the attribute DC,
// agrees with where output continues. Returns the former position.
CPoint CDC::MoveTo(int x, int y) {
  POINT p{0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::MoveToEx(m_hDC, x, y, &p);
  if (m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, &p);
  return p;
}

void CDC::FillRect(LPCRECT rc, CBrush* brush) { ::FillRect(m_hDC, rc, brush ? (HBRUSH)brush->m_hObject : nullptr); }
void CDC::FrameRect(LPCRECT rc, CBrush* brush) {
  ::FrameRect(m_hDC, rc, brush ? (HBRUSH)brush->m_hObject : nullptr);
}
BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush) {
  // A missing region or brush returns FALSE before any GDI call.
  return rgn && brush && ::FillRgn(m_hDC, (HRGN)rgn->m_hObject, (HBRUSH)brush->m_hObject);
}
BOOL CDC::FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) {
  return rgn && brush && ::FrameRgn(m_hDC, (HRGN)rgn->m_hObject, (HBRUSH)brush->m_hObject, w, h);
}
BOOL CDC::InvertRgn(CRgn* rgn) { return rgn && ::InvertRgn(m_hDC, (HRGN)rgn->m_hObject); }
BOOL CDC::PaintRgn(CRgn* rgn) { return rgn && ::PaintRgn(m_hDC, (HRGN)rgn->m_hObject); }

// The class library fills with the background colour (an opaque text-output box), so the
// output DC's background colour is left set to the fill colour; callers may rely on that.
void CDC::FillSolidRect(LPCRECT rc, COLORREF color) {
  // A null rectangle returns before SetBkColor(), so the background colour isn't touched either.
  if (!rc) return;
  ::SetBkColor(m_hDC, color);
  // A raw handle is enough for one fill: it never enters the handle maps and is deleted right
  // after use.
  HBRUSH b = ::CreateSolidBrush(color);
  ::FillRect(m_hDC, rc, b);
  ::DeleteObject(b);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}
void CDC::Draw3dRect(LPCRECT rc, COLORREF tl, COLORREF br) {
  Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, tl, br);
}
// Draws four strips one unit thick. For a 10 by 5 box at (0, 0) the top strip covers x 0 to 8 and
// the left strip y 0 to 3, which leaves the top right and bottom left corners to the br colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
  FillSolidRect(x, y, cx - 1, 1, tl);
  FillSolidRect(x, y, 1, cy - 1, tl);
  // The width of -1 makes a rectangle from x + cx back to x + cx - 1, the last column inside the
  // box. The bottom strip does the same with its height, so both rely on ::FillRect() accepting
  // edges in reverse order.
  FillSolidRect(x + cx, y, -1, cy, br);
  FillSolidRect(x, y + cy, cx, -1, br);
}

CBrush* PASCAL CDC::GetHalftoneBrush() {
  // 50 % gray: a checkerboard of single pixels, kept for the life of the program.
  static CBrush* brush = [] {
    WORD rows[8];
    // Even rows are 0x5555 and odd rows 0x5555 << 1 = 0xAAAA, so each row is shifted by one pixel
    // against its neighbours. Rows are WORDs because CreateBitmap() expects word-aligned lines,
    // though only 8 bits of each are used.
    for (int i = 0; i < 8; ++i) rows[i] = (WORD)(0x5555 << (i & 1));
    // The pattern brush keeps its own copy of the pattern, so the bitmap can be deleted as soon as
    // the brush exists.
    HBITMAP bm = ::CreateBitmap(8, 8, 1, 1, rows);
    auto* b = new CBrush;
    b->Attach(::CreatePatternBrush(bm));
    ::DeleteObject(bm);
    return b;
  }();
  return brush;
}

// Moves a drag frame by inverting pixels: inverting the same pixels twice with the same brush
// brings the old picture back. The caller therefore passes the rectangle, size and brush of the
// previous call as the last ones, and a null lpRectLast for the first frame. A null lpRect draws
// and erases nothing.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* brush,
                       CBrush* brushLast) {
  if (!lpRect) return;
  if (!brush) brush = GetHalftoneBrush();
  // Falling back to the same pointer also leads to the combined drawing below, because that choice
  // compares the two pointers.
  if (!brushLast) brushLast = brush;
  // The frame regions (logical coordinates turned into device ones for the clip region).
  auto frame = [this](LPCRECT rc, SIZE sz) {
    RECT outer = *rc;
    // The frame is the outer rectangle without this inner one. For (0, 0, 100, 50) and a size of 2
    // by 2 the inner one is (2, 2, 98, 48).
    RECT inner{rc->left + sz.cx, rc->top + sz.cy, rc->right - sz.cx, rc->bottom - sz.cy};
    LPtoDP(&outer);
    LPtoDP(&inner);
    HRGN o = ::CreateRectRgnIndirect(&outer);
    HRGN i = ::CreateRectRgn(0, 0, 0, 0);
    // A size too large for the rectangle makes the inner edges cross: 60 by 60 in the example
    // gives left 60 and right 40. The inner region then stays empty and the whole rectangle counts
    // as frame.
    if (inner.right > inner.left && inner.bottom > inner.top) ::SetRectRgn(i, inner.left, inner.top, inner.right, inner.bottom);
    ::CombineRgn(o, o, i, RGN_XOR);
    ::DeleteObject(i);
    return o;
  };
  auto invert = [this](HRGN rgn, CBrush* b) {
    // The save covers the clip region, which is narrowed next. RGN_AND keeps the clipping already
    // in force, and RestoreDC() brings it back.
    int saved = ::SaveDC(m_hDC);
    ::ExtSelectClipRgn(m_hDC, rgn, RGN_AND);
    RECT box;
    // PatBlt() takes logical coordinates, and GetClipBox() returns them, while the region itself
    // is in device units. The box may cover more than the frame, but the clip region limits what
    // is inverted.
    GetClipBox(&box);
    HGDIOBJ old = ::SelectObject(m_hDC, b->m_hObject);
    ::PatBlt(m_hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::SelectObject(m_hDC, old);
    ::RestoreDC(m_hDC, saved);
  };
  HRGN now = frame(lpRect, size);
  if (lpRectLast && brushLast != brush) {
    // Different brushes: take the old frame away and draw the new one whole.
    HRGN last = frame(lpRectLast, sizeLast);
    // The old frame disappears only if it is inverted with the brush that drew it, so the two
    // frames can't be merged into one region here.
    invert(last, brushLast);
    invert(now, brush);
    ::DeleteObject(last);
  } else if (lpRectLast) {
    // With one brush, XOR leaves just the pixels that belong to one of the two frames. Inverting
    // those erases the old frame and draws the new one in a single step, and shared pixels don't
    // flicker. If both frames are equal, the region is empty and nothing changes.
    HRGN last = frame(lpRectLast, sizeLast);
    ::CombineRgn(now, now, last, RGN_XOR);
    ::DeleteObject(last);
    invert(now, brush);
  } else {
    invert(now, brush);
  }
  ::DeleteObject(now);
}

// The DrawState() overloads add the DST_ type themselves, so flags should carry only the state,
// such as DSS_DISABLED. The bitmap handle travels in the LPARAM.
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP bmp, UINT flags, HBRUSH brush) {
  return ::DrawStateA(m_hDC, brush, nullptr, (LPARAM)bmp, 0, pt.x, pt.y, size.cx, size.cy, flags | DST_BITMAP);
}
BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* bmp, UINT flags, CBrush* brush) {
  return DrawState(pt, size, bmp ? (HBITMAP)bmp->m_hObject : nullptr, flags,
                   brush ? (HBRUSH)brush->m_hObject : nullptr);
}
BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, HBRUSH brush) {
  return ::DrawStateA(m_hDC, brush, nullptr, (LPARAM)icon, 0, pt.x, pt.y, size.cx, size.cy, flags | DST_ICON);
}
BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* brush) {
  return DrawState(pt, size, icon, flags, brush ? (HBRUSH)brush->m_hObject : nullptr);
}
BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int textLen, HBRUSH brush) {
  // textLen goes in the WPARAM; 0 lets the system count a null-terminated string. prefixText
  // decides whether an ampersand marks the next character as a mnemonic or is drawn as it is.
  return ::DrawStateA(m_hDC, brush, nullptr, (LPARAM)text, (WPARAM)textLen, pt.x, pt.y, size.cx, size.cy,
                      flags | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
}
BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int textLen, CBrush* brush) {
  return DrawState(pt, size, text, flags, prefixText, textLen, brush ? (HBRUSH)brush->m_hObject : nullptr);
}
BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC proc, LPARAM data, UINT flags, HBRUSH brush) {
  // For DST_COMPLEX the callback does the drawing and receives data unchanged.
  return ::DrawStateA(m_hDC, brush, proc, data, 0, pt.x, pt.y, size.cx, size.cy, flags | DST_COMPLEX);
}

// src may be null for raster operations that use no source, such as PATCOPY or BLACKNESS.
// TransparentBlt() and AlphaBlend() below need a source and return FALSE without one.
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
}
BOOL CDC::MaskBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, CBitmap& mask, int xm, int ym, DWORD rop) {
  return ::MaskBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, (HBITMAP)mask.m_hObject, xm, ym, rop);
}
BOOL CDC::TransparentBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, UINT transparent) {
  return src && ::TransparentBlt(m_hDC, x, y, w, h, src->m_hDC, xs, ys, ws, hs, transparent);
}
BOOL CDC::AlphaBlend(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, BLENDFUNCTION blend) {
  return src && ::AlphaBlend(m_hDC, x, y, w, h, src->m_hDC, xs, ys, ws, hs, blend);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCSTR text, UINT count, LPINT dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rc, text, count, dx);
}
int CDC::DrawText(LPCSTR text, int count, LPRECT rc, UINT format) { return ::DrawTextA(m_hDC, text, count, rc, format); }
// Measures with the font of the attribute DC. GetOutputTextExtent() asks the output DC instead,
// and the results can differ while the two DCs are separate.
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC, text, count, &s);
  return s;
}
CSize CDC::GetOutputTextExtent(LPCSTR text, int count) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32A(m_hDC, text, count, &s);
  return s;
}
BOOL CDC::GetTextMetrics(LPTEXTMETRICA tm) const { return ::GetTextMetricsA(m_hAttribDC, tm); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRICA tm) const { return ::GetTextMetricsA(m_hDC, tm); }
int CDC::GetTextFace(int count, LPSTR face) const { return ::GetTextFaceA(m_hAttribDC, count, face); }
int CDC::GetTextFace(CString& face) const {
  // With a null buffer GetTextFaceA() returns the length needed including the terminator, so n is
  // large enough for the second call. If there is no name to read, the string is emptied and 0
  // returned.
  int n = ::GetTextFaceA(m_hAttribDC, 0, nullptr);
  if (n <= 0) {
    face.Empty();
    return 0;
  }
  int r = ::GetTextFaceA(m_hAttribDC, n, face.GetBuffer(n));
  // Has to follow GetBuffer() once the name is written, to give control of the buffer back to the
  // string.
  face.ReleaseBuffer();
  return r;
}
// widths needs last - first + 1 entries, for example 26 for 'A' to 'Z'.
BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const {
  return ::GetCharWidth32A(m_hAttribDC, first, last, widths);
}
BOOL CDC::GetCharABCWidths(UINT first, UINT last, LPABC abc) const {
  return ::GetCharABCWidthsA(m_hAttribDC, first, last, abc);
}
