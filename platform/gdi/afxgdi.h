// The class library's GDI wrappers: CGdiObject and its pens, brushes, fonts, bitmaps, regions
// and palettes, and CDC with the device-context calls as members.
//
// Handles and wrappers: Attach makes a wrapper the permanent owner of a handle; FromHandle
// returns that wrapper, or a temporary one (kept in a per-thread map until
// DeleteTempMap) for handles nobody attached. Temporary wrappers never delete their handle.
//
// CDC has an output DC (m_hDC) and an attribute DC (m_hAttribDC), the same handle except in
// print preview: drawing goes to m_hDC, queries ask m_hAttribDC, and attribute setters change
// both. Text members forward to the text functions (text.h).
//
// CClientDC, CWindowDC and CPaintDC are declared here and implemented by the window layer
// (with IMPLEMENT_DYNAMIC for each), which knows windows and paint cycles.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/gdi/gdi.h"

// These names are needed here because CBrush takes a CBitmap pointer and CFont a CDC pointer
// before either class is declared. CWnd stays incomplete in this header, which is enough for the
// pointer parameters of the window DCs.
class CWnd;
class CDC;
class CBitmap;

// The handle is the whole state of a wrapper: the six classes derived from it below add typed
// calls and conversions but no fields. Give a new derived class fields of its own and the plain
// casts in the FromHandle members would no longer describe what the base class returned.
class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  // Null means that the wrapper holds nothing. The field is public, but writing it directly goes
  // round Attach and Detach, and with them the link by which FromHandle finds a permanent wrapper.
  HGDIOBJ m_hObject = nullptr;

  CGdiObject() = default;
  ~CGdiObject() override;
  // Copying is deleted because a copy would leave two wrappers that both count as the owner of one
  // handle. Pass wrappers by pointer or reference, or move the handle with Detach and Attach.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  operator HGDIOBJ() const { return m_hObject; }
  // Reads the member directly, as the conversion above does, so it must be called on a real object
  // and not through a null wrapper pointer.
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Do not store the result for a handle that nobody attached: the pointer dangles after the next
  // DeleteTempMap. Keep the handle instead and ask again.
  static CGdiObject* PASCAL FromHandle(HGDIOBJ h);
  static void PASCAL DeleteTempMap();  // frees the temporary wrappers of this thread
  BOOL Attach(HGDIOBJ h);
  HGDIOBJ Detach();
  BOOL DeleteObject();  // deletes the handle (if any) and detaches
  int GetObject(int count, LPVOID obj) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int index);
  BOOL UnrealizeObject();
  // Compares handles, not contents. Two pens made with the same style, width and colour are
  // unequal, while two empty wrappers are equal because both hold null.
  BOOL operator==(const CGdiObject& o) const { return m_hObject == o.m_hObject; }
  BOOL operator!=(const CGdiObject& o) const { return m_hObject != o.m_hObject; }
};

class CPen : public CGdiObject {
  DECLARE_DYNCREATE(CPen)
 public:
  CPen() = default;
  // A constructor cannot return a result. Code that must know whether the pen was made uses the
  // default constructor followed by CreatePen, which returns a BOOL.
  CPen(int style, int width, COLORREF color);
  CPen(int style, int width, const LOGBRUSH* lb, int nStyle = 0, const DWORD* styles = nullptr);
  // The cast is unchecked, so the handle type of the parameter is what ensures that the wrapper
  // fits. A handle forced to HPEN by a cast of its own would come back as a CPen whatever it is.
  // The FromHandle members of the other classes work in the same way.
  static CPen* PASCAL FromHandle(HPEN h) { return (CPen*)CGdiObject::FromHandle(h); }
  operator HPEN() const { return (HPEN)m_hObject; }
  BOOL CreatePen(int style, int width, COLORREF color);
  BOOL CreatePen(int style, int width, const LOGBRUSH* lb, int nStyle = 0, const DWORD* styles = nullptr);
  BOOL CreatePenIndirect(LPLOGPEN lp);
  int GetLogPen(LOGPEN* lp);
  int GetExtLogPen(EXTLOGPEN* lp);
};

class CBrush : public CGdiObject {
  DECLARE_DYNCREATE(CBrush)
 public:
  CBrush() = default;
  // Explicit, because a COLORREF is a plain integer: without it a number passed where a CBrush is
  // expected would silently become a temporary brush.
  explicit CBrush(COLORREF color);
  // The hatch style comes first. Both parameters are integer types, so swapped arguments still
  // compile.
  CBrush(int hatch, COLORREF color);
  explicit CBrush(CBitmap* bitmap);
  static CBrush* PASCAL FromHandle(HBRUSH h) { return (CBrush*)CGdiObject::FromHandle(h); }
  operator HBRUSH() const { return (HBRUSH)m_hObject; }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int hatch, COLORREF color);
  BOOL CreateBrushIndirect(const LOGBRUSH* lb);
  BOOL CreatePatternBrush(CBitmap* bitmap);
  // The usage value says how the colour table behind the header is read: DIB_RGB_COLORS for
  // RGBQUAD entries, DIB_PAL_COLORS for 16-bit palette indexes.
  BOOL CreateDIBPatternBrush(const void* packedDib, UINT usage);
  BOOL CreateSysColorBrush(int index);
  int GetLogBrush(LOGBRUSH* lb);
};

// Has no constructor that creates a font. An object starts empty and gets its handle from one of
// the Create calls or from Attach; CBitmap, CRgn and CPalette below follow the same two steps.
class CFont : public CGdiObject {
  DECLARE_DYNCREATE(CFont)
 public:
  static CFont* PASCAL FromHandle(HFONT h) { return (CFont*)CGdiObject::FromHandle(h); }
  operator HFONT() const { return (HFONT)m_hObject; }
  BOOL CreateFontIndirect(const LOGFONTA* lf);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR face);
  // Size in tenths of a point, at the DPI of pDC (of the screen when null), converted to
  // pDC's logical units.
  BOOL CreatePointFont(int pointSize, LPCSTR face, CDC* pDC = nullptr);
  // The structure is const, so the caller's lfHeight stays in tenths of a point. A value of 120
  // means 12 points, which is 12 * 96 / 72 = 16 pixels at 96 DPI. Set the mapping mode of pDC
  // first, since the result is in its logical units.
  BOOL CreatePointFontIndirect(const LOGFONTA* lf, CDC* pDC = nullptr);  // lfHeight in tenths of a point
  int GetLogFont(LOGFONTA* lf);
};

// Loader of bitmap resources (by name or MAKEINTRESOURCE id), set by the resource layer;
// until then CBitmap::LoadBitmap fails.
extern HBITMAP (*AfxLoadBitmapResource)(LPCSTR name);

class CBitmap : public CGdiObject {
  DECLARE_DYNCREATE(CBitmap)
 public:
  static CBitmap* PASCAL FromHandle(HBITMAP h) { return (CBitmap*)CGdiObject::FromHandle(h); }
  operator HBITMAP() const { return (HBITMAP)m_hObject; }
  BOOL LoadBitmap(LPCSTR name);
  // MAKEINTRESOURCE puts the number into the pointer value itself, so both forms share one path.
  // The loader must test for such a value before it reads the name as a string.
  BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
  BOOL CreateBitmapIndirect(LPBITMAP bm);
  // The global function of this name gives a monochrome bitmap when the DC holds a monochrome one.
  // For a colour bitmap, pass the DC that the picture will finally be drawn to rather than a new
  // memory DC.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateDiscardableBitmap(CDC* dc, int width, int height);
  int GetBitmap(BITMAP* bm);
  DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
  DWORD SetBitmapBits(DWORD count, const void* bits);
  // The dimension is a pair of numbers stored with the bitmap for the caller's use. It is not the
  // size in pixels, which GetBitmap reports.
  CSize GetBitmapDimension() const;
  CSize SetBitmapDimension(int w, int h);
};

class CRgn : public CGdiObject {
  DECLARE_DYNCREATE(CRgn)
 public:
  static CRgn* PASCAL FromHandle(HRGN h) { return (CRgn*)CGdiObject::FromHandle(h); }
  operator HRGN() const { return (HRGN)m_hObject; }
  BOOL CreateRectRgn(int l, int t, int r, int b);
  BOOL CreateRectRgnIndirect(LPCRECT rc);
  BOOL CreateEllipticRgn(int l, int t, int r, int b);
  BOOL CreateEllipticRgnIndirect(LPCRECT rc);
  BOOL CreatePolygonRgn(const POINT* pts, int n, int mode);
  BOOL CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int n, int mode);
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
  BOOL CreateFromPath(CDC* dc);
  BOOL CreateFromData(const XFORM* xf, int count, const RGNDATA* data);
  void SetRectRgn(int l, int t, int r, int b);
  void SetRectRgn(LPCRECT rc);
  // Stores the result in this object's region, which under the Win32 rules must exist beforehand,
  // for example from CreateRectRgn(0, 0, 0, 0). The return value is the kind of region that
  // results, so an empty intersection is NULLREGION and not an error.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* src);
  BOOL EqualRgn(const CRgn* o) const;
  int OffsetRgn(int dx, int dy);
  int OffsetRgn(POINT pt) { return OffsetRgn(pt.x, pt.y); }
  int GetRgnBox(LPRECT rc) const;
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT pt) const { return PtInRegion(pt.x, pt.y); }
  BOOL RectInRegion(LPCRECT rc) const;
  // Takes the buffer first and its size second, the reverse of the global GetRegionData. By the
  // Win32 convention a null buffer asks for the size needed.
  int GetRegionData(LPRGNDATA data, int count) const;
};

class CPalette : public CGdiObject {
  DECLARE_DYNCREATE(CPalette)
 public:
  static CPalette* PASCAL FromHandle(HPALETTE h) { return (CPalette*)CGdiObject::FromHandle(h); }
  operator HPALETTE() const { return (HPALETTE)m_hObject; }
  BOOL CreatePalette(LPLOGPALETTE lp);
  BOOL CreateHalftonePalette(CDC* dc);
  int GetEntryCount();
  UINT GetPaletteEntries(UINT start, UINT n, LPPALETTEENTRY entries) const;
  UINT SetPaletteEntries(UINT start, UINT n, LPPALETTEENTRY entries);
  UINT GetNearestPaletteIndex(COLORREF color) const;
};

// The inline drawing members are not virtual and go straight to m_hDC. A derived DC can therefore
// replace TextOut or SetMapMode, but a call to LineTo or Rectangle through this class does not
// reach it.
class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  HDC m_hDC = nullptr;
  // The inline queries pass this handle on unchecked, so it must be set before GetTextColor,
  // GetMapMode and the like can give a useful answer, even when m_hDC is already valid.
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;

  CDC() = default;
  ~CDC() override;  // deletes an attached DC
  // Copying is deleted because the destructor deletes the attached DC: two copies would delete the
  // same handle twice.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Converts to the output DC. A global query such as ::GetTextColor(dc) therefore asks m_hDC,
  // while the member of the same name asks m_hAttribDC; where the two handles differ, so can the
  // answers.
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* PASCAL FromHandle(HDC h);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HDC h);
  HDC Detach();
  // Changes one of the two handles and leaves the other alone. The previous handle is overwritten
  // without being deleted, so whoever supplied it must still dispose of it.
  virtual void SetAttribDC(HDC h) { m_hAttribDC = h; }
  virtual void SetOutputDC(HDC h) { m_hDC = h; }
  // Forgets the handle without deleting or releasing it, despite the name. The owner of the DC
  // must keep its own copy of the handle.
  virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
  virtual void ReleaseOutputDC() { m_hDC = nullptr; }
  BOOL IsPrinting() const { return m_bPrinting; }

  BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
  BOOL CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  virtual int SaveDC();
  // Takes the number that SaveDC returned, or a negative count from the top, so that -1 undoes the
  // latest save. Going back to an earlier level also drops the levels saved after it.
  virtual BOOL RestoreDC(int saved);
  int GetDeviceCaps(int index) const;

  // Objects
  CPen* SelectObject(CPen* pen);
  // Returns the brush selected before. Select that one again before deleting the new brush,
  // because an object must not be deleted while a DC holds it. The result may be a temporary
  // wrapper, so it should not outlive DeleteTempMap.
  CBrush* SelectObject(CBrush* brush);
  // Virtual, unlike the pen, brush and bitmap overloads, so that a derived DC can step in when the
  // font changes. An override hides the other SelectObject overloads in that class unless a using
  // declaration brings them back.
  virtual CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // Returns the kind of the resulting clip region and not a previous object. Clipping works on a
  // copy, so the caller keeps the region and may delete it at once.
  int SelectObject(CRgn* rgn);
  CGdiObject* SelectObject(CGdiObject* obj);
  HGDIOBJ SelectObject(HGDIOBJ h);
  virtual CGdiObject* SelectStockObject(int index);
  CPalette* SelectPalette(CPalette* pal, BOOL forceBackground);
  // Selecting a palette does not yet map its colours to the device; call SelectPalette first and
  // then this.
  UINT RealizePalette();
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CPalette* GetCurrentPalette() const;
  COLORREF GetNearestColor(COLORREF c) const { return ::GetNearestColor(m_hAttribDC, c); }

  // Attributes
  COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
  // The setters have bodies elsewhere because they must change both DCs, whereas a getter needs to
  // ask m_hAttribDC alone. A new attribute setter has to reach both handles too, or measuring and
  // drawing drift apart in preview.
  virtual COLORREF SetBkColor(COLORREF c);
  int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
  int SetBkMode(int mode);
  COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
  virtual COLORREF SetTextColor(COLORREF c);
  int GetROP2() const { return ::GetROP2(m_hAttribDC); }
  int SetROP2(int mode);
  int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
  int SetPolyFillMode(int mode);
  int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
  int SetStretchBltMode(int mode);
  UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
  UINT SetTextAlign(UINT flags);
  int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
  int SetTextCharacterExtra(int extra);
  int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
  int SetArcDirection(int dir);
  int GetGraphicsMode() const { return ::GetGraphicsMode(m_hAttribDC); }
  int SetGraphicsMode(int mode);
  // Under the Win32 rules a world transform needs the advanced graphics mode, so call
  // SetGraphicsMode(GM_ADVANCED) first.
  BOOL SetWorldTransform(const XFORM* xf);
  BOOL ModifyWorldTransform(const XFORM* xf, DWORD mode);
  BOOL GetWorldTransform(XFORM* xf) const { return ::GetWorldTransform(m_hAttribDC, xf); }
  CPoint GetBrushOrg() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT pt) { return SetBrushOrg(pt.x, pt.y); }

  // Mapping
  int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
  virtual int SetMapMode(int mode);
  CPoint GetViewportOrg() const;
  virtual CPoint SetViewportOrg(int x, int y);
  // Forwards to the virtual form with two integers, so an override of that one covers this call as
  // well. The SIZE overloads of the extent setters rely on the same pattern.
  CPoint SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
  virtual CPoint OffsetViewportOrg(int dx, int dy);
  CSize GetViewportExt() const;
  // In MM_ISOTROPIC mode set the window extent before this one: the viewport is adjusted to keep
  // both axes at the same scale, which needs the final window extent.
  virtual CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  // Multiplies by the first number of each pair and divides by the second, so neither xd nor yd
  // may be 0. A horizontal extent of 200 scaled by 3 and 2 becomes 300.
  virtual CSize ScaleViewportExt(int xn, int xd, int yn, int yd);
  CPoint GetWindowOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT pt) { return SetWindowOrg(pt.x, pt.y); }
  CPoint OffsetWindowOrg(int dx, int dy);
  CSize GetWindowExt() const;
  virtual CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  virtual CSize ScaleWindowExt(int xn, int xd, int yn, int yd);
  void DPtoLP(LPPOINT pts, int n = 1) const;
  // Converts the rectangle in place, as the other overloads do with their argument. Copy it first
  // if the device coordinates are still needed.
  void DPtoLP(LPRECT rc) const;
  void DPtoLP(LPSIZE sz) const;
  void LPtoDP(LPPOINT pts, int n = 1) const;
  void LPtoDP(LPRECT rc) const;
  void LPtoDP(LPSIZE sz) const;
  // HIMETRIC units are hundredths of a millimetre, so one inch is 2540 of them: 96 pixels at 96
  // DPI correspond to 2540.
  void DPtoHIMETRIC(LPSIZE sz) const;
  void HIMETRICtoDP(LPSIZE sz) const;
  void LPtoHIMETRIC(LPSIZE sz) const;
  void HIMETRICtoLP(LPSIZE sz) const;

  // Clipping
  virtual int GetClipBox(LPRECT rc) const;
  // By the Win32 rules the region is in device coordinates and a null region removes the clipping,
  // whereas ExcludeClipRect and IntersectClipRect take logical coordinates.
  int SelectClipRgn(CRgn* rgn);
  int SelectClipRgn(CRgn* rgn, int mode);
  int ExcludeClipRect(int l, int t, int r, int b);
  int ExcludeClipRect(LPCRECT rc) { return ExcludeClipRect(rc->left, rc->top, rc->right, rc->bottom); }
  int IntersectClipRect(int l, int t, int r, int b);
  int IntersectClipRect(LPCRECT rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
  int OffsetClipRgn(int dx, int dy);
  int OffsetClipRgn(SIZE s) { return OffsetClipRgn(s.cx, s.cy); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL PtVisible(POINT pt) const { return PtVisible(pt.x, pt.y); }
  // Asks the output DC, as PtVisible does, although it is a query: what counts is the clipping of
  // the DC that will be drawn on.
  BOOL RectVisible(LPCRECT rc) const { return ::RectVisible(m_hDC, rc); }

  // Lines and shapes
  CPoint GetCurrentPosition() const;
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
  // Draws from the current position and leaves that position at the new end point, so a chain of
  // calls needs a single MoveTo at its start.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
  // The last two points need not lie on the ellipse. They give the directions from its centre at
  // which the arc starts and ends.
  BOOL Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) { return ::Arc(m_hDC, l, t, r, b, x3, y3, x4, y4); }
  BOOL Arc(LPCRECT rc, POINT s, POINT e) { return Arc(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y); }
  BOOL ArcTo(int l, int t, int r, int b, int x3, int y3, int x4, int y4) { return ::ArcTo(m_hDC, l, t, r, b, x3, y3, x4, y4); }
  BOOL ArcTo(LPCRECT rc, POINT s, POINT e) { return ArcTo(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y); }
  // The radius is cast to DWORD, so it must not be negative. The angles are in degrees.
  BOOL AngleArc(int x, int y, int r, float start, float sweep) { return ::AngleArc(m_hDC, x, y, (DWORD)r, start, sweep); }
  BOOL Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) { return ::Chord(m_hDC, l, t, r, b, x3, y3, x4, y4); }
  BOOL Chord(LPCRECT rc, POINT s, POINT e) { return Chord(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y); }
  BOOL Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) { return ::Pie(m_hDC, l, t, r, b, x3, y3, x4, y4); }
  BOOL Pie(LPCRECT rc, POINT s, POINT e) { return Pie(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y); }
  BOOL Polyline(const POINT* pts, int n) { return ::Polyline(m_hDC, pts, n); }
  // The count is cast to DWORD, so -1 would turn into 4294967295 points; callers must pass a count
  // that is not negative.
  BOOL PolylineTo(const POINT* pts, int n) { return ::PolylineTo(m_hDC, pts, (DWORD)n); }
  BOOL PolyPolyline(const POINT* pts, const DWORD* counts, int n) { return ::PolyPolyline(m_hDC, pts, counts, (DWORD)n); }
  // Needs a start point plus three points for each curve, so 4, 7 or 10 points. PolyBezierTo
  // starts at the current position and takes 3, 6 or 9.
  BOOL PolyBezier(const POINT* pts, int n) { return ::PolyBezier(m_hDC, pts, (DWORD)n); }
  BOOL PolyBezierTo(const POINT* pts, int n) { return ::PolyBezierTo(m_hDC, pts, (DWORD)n); }
  BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
  // Here n is the number of polygons, not of points. The points of one polygon follow those of the
  // previous one, split up by counts, which is INT here but DWORD in PolyPolyline.
  BOOL PolyPolygon(const POINT* pts, const INT* counts, int n) { return ::PolyPolygon(m_hDC, pts, counts, n); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT rc) { return Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL RoundRect(LPCRECT rc, POINT pt) { return RoundRect(rc->left, rc->top, rc->right, rc->bottom, pt.x, pt.y); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT rc) { return Ellipse(rc->left, rc->top, rc->right, rc->bottom); }

  // Fills and frames
  void FillRect(LPCRECT rc, CBrush* brush);
  void FrameRect(LPCRECT rc, CBrush* brush);
  void InvertRect(LPCRECT rc) { ::InvertRect(m_hDC, rc); }
  BOOL FillRgn(CRgn* rgn, CBrush* brush);
  BOOL FrameRgn(CRgn* rgn, CBrush* brush, int w, int h);
  BOOL InvertRgn(CRgn* rgn);
  BOOL PaintRgn(CRgn* rgn);
  void FillSolidRect(LPCRECT rc, COLORREF color);
  // Takes a width and height where the other overload takes edges: 10, 10, 30, 20 is the rectangle
  // with right edge 40 and bottom edge 30.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void Draw3dRect(LPCRECT rc, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  // Works by inverting, so a second call with the same rectangle removes the frame again.
  void DrawFocusRect(LPCRECT rc) { ::DrawFocusRect(m_hDC, rc); }
  // The rectangle is not const: with BF_ADJUST in the flags it is shrunk to the area inside the
  // edge.
  BOOL DrawEdge(LPRECT rc, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rc, edge, flags); }
  BOOL DrawFrameControl(LPRECT rc, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rc, type, state); }
  // The tracking frame of docking: the frames of lpRect (border `size`) and of lpRectLast
  // (border `sizeLast`) are inverted with a brush (the 50 % halftone brush by default), only
  // where they differ, so that calling it with the old and new positions moves the frame.
  void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* brush = nullptr,
                    CBrush* brushLast = nullptr);
  static CBrush* PASCAL GetHalftoneBrush();
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT pt, HICON icon) { return DrawIcon(pt.x, pt.y, icon); }
  BOOL DrawState(CPoint pt, CSize size, HBITMAP bmp, UINT flags, HBRUSH brush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, CBitmap* bmp, UINT flags, CBrush* brush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr);
  // The brush has no default here because the HBRUSH overload above already has one; with both, a
  // call that leaves out the brush would be ambiguous. The text overloads below are split for the
  // same reason.
  BOOL DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* brush);
  BOOL DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText = TRUE, int textLen = 0,
                 HBRUSH brush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int textLen, CBrush* brush);
  BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC proc, LPARAM data, UINT flags, HBRUSH brush = nullptr);

  // Pixels and blits
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT pt) const { return GetPixel(pt.x, pt.y); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT pt, COLORREF c) { return SetPixel(pt.x, pt.y, c); }
  // Reports success where SetPixel returns the colour really set, so use this one when that colour
  // is of no interest.
  BOOL SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
  BOOL SetPixelV(POINT pt, COLORREF c) { return SetPixelV(pt.x, pt.y, c); }
  BOOL FloodFill(int x, int y, COLORREF c) { return ::FloodFill(m_hDC, x, y, c); }
  BOOL ExtFloodFill(int x, int y, COLORREF c, UINT type) { return ::ExtFloodFill(m_hDC, x, y, c, type); }
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop);
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop);
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  // Turns edges into the width and height that the other overload expects: left 10 and right 50
  // give a width of 40.
  BOOL PatBlt(LPCRECT rc, DWORD rop) { return PatBlt(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, rop); }
  BOOL MaskBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, CBitmap& mask, int xm, int ym, DWORD rop);
  BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, UINT transparent);
  BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, BLENDFUNCTION blend);
  // The mode decides what mesh points to, GRADIENT_RECT or GRADIENT_TRIANGLE elements, and the
  // void pointer leaves a mismatch unnoticed by the compiler. The number nm counts those elements,
  // not vertices.
  BOOL GradientFill(TRIVERTEX* v, ULONG nv, void* mesh, ULONG nm, DWORD mode) {
    return ::GradientFill(m_hDC, v, nv, mesh, nm, mode);
  }

  // Paths
  BOOL BeginPath() { return ::BeginPath(m_hDC); }
  // The fill, stroke and clip calls below need a finished path: BeginPath, the drawing calls,
  // EndPath, then one of them.
  BOOL EndPath() { return ::EndPath(m_hDC); }
  BOOL AbortPath() { return ::AbortPath(m_hDC); }
  BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
  BOOL FillPath() { return ::FillPath(m_hDC); }
  BOOL StrokePath() { return ::StrokePath(m_hDC); }
  // Not the same as FillPath followed by StrokePath, because the first of those uses up the path
  // and leaves nothing for the second.
  BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
  BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
  BOOL SelectClipPath(int mode) { return ::SelectClipPath(m_hDC, mode); }

  // Text (forwarded to the text functions)
  virtual BOOL TextOut(int x, int y, LPCSTR text, int count);
  // Passes the stored length instead of searching for a terminator, then goes through the virtual
  // overload, so a derived DC that replaces that one also receives strings.
  BOOL TextOut(int x, int y, const CString& s) { return TextOut(x, y, (LPCSTR)s, s.GetLength()); }
  virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCSTR text, UINT count, LPINT dx);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rc, const CString& s, LPINT dx) {
    return ExtTextOut(x, y, options, rc, (LPCSTR)s, (UINT)s.GetLength(), dx);
  }
  // The rectangle is written to when the format contains DT_CALCRECT, which measures the text
  // instead of drawing it.
  virtual int DrawText(LPCSTR text, int count, LPRECT rc, UINT format);
  int DrawText(const CString& s, LPRECT rc, UINT format) { return DrawText((LPCSTR)s, s.GetLength(), rc, format); }
  CSize GetTextExtent(LPCSTR text, int count) const;
  CSize GetTextExtent(const CString& s) const { return GetTextExtent((LPCSTR)s, s.GetLength()); }
  // Measures on the output DC, where GetTextExtent uses the attribute DC. The two can differ when
  // the handles do, as in print preview.
  CSize GetOutputTextExtent(LPCSTR text, int count) const;
  CSize GetOutputTextExtent(const CString& s) const { return GetOutputTextExtent((LPCSTR)s, s.GetLength()); }
  BOOL GetTextMetrics(LPTEXTMETRICA tm) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRICA tm) const;
  int GetTextFace(int count, LPSTR face) const;
  int GetTextFace(CString& face) const;
  // The array needs last - first + 1 elements, so 26 for the codes 65 to 90.
  BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const;
  BOOL GetCharABCWidths(UINT first, UINT last, LPABC abc) const;
};

// Declared DYNAMIC and not DYNCREATE, since creation by runtime class needs a default constructor
// and this class must be given its window. The same holds for the two classes below.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  // Kept beside the DC because the system call that gives a window DC back takes both the window
  // handle and the DC handle.
  HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// Meant for the handling of WM_PAINT, since the paint cycle it stands for also validates the
// update region. Outside that message use CClientDC.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

  // Public so that a paint handler can read rcPaint and limit its drawing to the part that needs
  // it. BeginPaint fills the structure and EndPaint must get the same one back.
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};
