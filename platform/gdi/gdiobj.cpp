// GDI objects: the handle table, stock objects, pens, brushes, fonts, palettes, and the
// generic GetObject / DeleteObject / GetObjectType calls.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/gdi/dc_internal.h"

namespace gdi {

namespace {

// A handle is simply the address of its record, and it is valid as long as that address is in one
// of these sets. Lookups compare addresses without reading through them, so a stale or arbitrary
// value is refused rather than dereferenced. The mutex guards the sets, not the contents of the
// records.
struct HandleTable {
  std::mutex mu;
  std::unordered_set<GdiObject*> objects;
  std::unordered_set<DcRecord*> dcs;
  // Icons are kept apart from the GDI objects, so LookupObject and DeleteObject do not accept an
  // HICON.
  std::unordered_set<IconObj*> icons;
};

HandleTable& ObjectTable() {
  static HandleTable* t = new HandleTable;  // never destroyed: handles may outlive static destructors
  return *t;
}

// Filled once by InitStock. Index 9 has no object and stays null, so users of this table must
// expect null even within the range.
GdiObject* g_stock[STOCK_LAST + 1];
std::once_flag g_stockOnce;

// The stock flag is set before the object is registered, so DeleteObject can never see it as an
// ordinary object.
template <class T>
T* MakeStock(int index, T* o) {
  o->stock = true;
  RegisterObject(o);
  g_stock[index] = o;
  return o;
}

void DefaultFont(LOGFONTA& lf, LONG height, BYTE pitch, const char* face) {
  // The cleared record makes the copy below safe to leave unterminated: strncpy writes at most
  // LF_FACESIZE - 1 bytes, so the last byte remains 0.
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWeight = 400;
  lf.lfCharSet = 134;  // GB2312_CHARSET: the system's text is GBK
  lf.lfPitchAndFamily = pitch;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

// Runs inside call_once. It must not call StockObject or anything else that leads back to
// EnsureStock, which would wait on itself.
void InitStock() {
  const struct { int index; COLORREF c; } brushes[] = {{WHITE_BRUSH, 0xFFFFFF}, {LTGRAY_BRUSH, 0xC0C0C0},
                                                       {GRAY_BRUSH, 0x808080},  {DKGRAY_BRUSH, 0x404040},
                                                       {BLACK_BRUSH, 0x000000}, {DC_BRUSH, 0xFFFFFF}};
  for (auto& b : brushes) {
    auto* o = new BrushObj;
    o->color = b.c;
    MakeStock(b.index, o);
  }
  auto* nb = new BrushObj;
  nb->style = BS_NULL;
  MakeStock(NULL_BRUSH, nb);
  const struct { int index; int style; COLORREF c; } pens[] = {
      {WHITE_PEN, PS_SOLID, 0xFFFFFF}, {BLACK_PEN, PS_SOLID, 0}, {NULL_PEN, PS_NULL, 0}, {DC_PEN, PS_SOLID, 0}};
  for (auto& p : pens) {
    auto* o = new PenObj;
    o->style = (DWORD)p.style;
    o->color = p.c;
    MakeStock(p.index, o);
  }
  // Fonts: "宋体" (SimSun) is the GUI font of the Chinese system; the text code may refine them.
  const char* song = "\xCB\xCE\xCC\xE5";
  const struct { int index; LONG h; BYTE pitch; const char* face; } fonts[] = {
      {OEM_FIXED_FONT, -12, 0x31, song},      {ANSI_FIXED_FONT, -12, 0x31, song},
      {ANSI_VAR_FONT, -12, 0x22, song},       {SYSTEM_FONT, -16, 0x22, "System"},
      {DEVICE_DEFAULT_FONT, -16, 0x22, "System"}, {SYSTEM_FIXED_FONT, -16, 0x31, "Fixedsys"},
      {DEFAULT_GUI_FONT, -12, 0x22, song}};
  for (auto& f : fonts) {
    auto* o = new FontObj;
    DefaultFont(o->lf, f.h, f.pitch, f.face);
    MakeStock(f.index, o);
  }
  auto* pal = new PaletteObj;
  // The 20 static colours of the default palette.
  static const COLORREF sys[20] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                   0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
                                   0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // A COLORREF has red in the low byte, so 0xF0CAA6 is stored as red 0xA6, green 0xCA and blue
  // 0xF0.
  for (COLORREF c : sys) pal->entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), 0});
  MakeStock(DEFAULT_PALETTE, pal);
}

// Threads that arrive during the first call wait until the table is complete; later calls pass
// straight through.
void EnsureStock() { std::call_once(g_stockOnce, InitStock); }

}  // namespace

// Takes the table lock, which is not recursive, so the caller must not hold it. From here on the
// object lives until DeleteObject frees it.
void RegisterObject(GdiObject* obj) {
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  t.objects.insert(obj);
}

// Handles are made by casting the derived object's pointer, so the GdiObject part has to stay at
// the start of each derived type for this address comparison to match.
GdiObject* LookupObject(HGDIOBJ h) {
  if (!h) return nullptr;
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.objects.find(static_cast<GdiObject*>(h));
  return it == t.objects.end() ? nullptr : *it;
}

HDC RegisterDC(DcRecord* dc) {
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  t.dcs.insert(dc);
  return (HDC)dc;
}

DcRecord* LookupDC(HDC h) {
  if (!h) return nullptr;
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.dcs.find(reinterpret_cast<DcRecord*>(h));
  return it == t.dcs.end() ? nullptr : *it;
}

// Only takes the DC out of the table and leaves freeing to the caller. False means it was not
// registered, for example on a second deletion.
bool UnregisterDC(DcRecord* dc) {
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  return t.dcs.erase(dc) != 0;
}

IconObj* LookupIcon(HICON h) {
  if (!h) return nullptr;
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.icons.find(reinterpret_cast<IconObj*>(h));
  return it == t.icons.end() ? nullptr : *it;
}

HICON RegisterIcon(IconObj* icon) {
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  t.icons.insert(icon);
  return (HICON)icon;
}

bool UnregisterIcon(IconObj* icon) {
  HandleTable& t = ObjectTable();
  std::lock_guard<std::mutex> lock(t.mu);
  return t.icons.erase(icon) != 0;
}

void SetStockFontLogFont(int index, const LOGFONTA& lf) {
  EnsureStock();
  if (index < 0 || index > STOCK_LAST) return;
  // The cast gives null both for an empty slot and for a stock object that is no font, so such
  // indices are ignored. The font is changed in place and its handle stays the same, which is why
  // the engine belonging to the old record has to be dropped.
  if (auto* f = dynamic_cast<FontObj*>(g_stock[index])) {
    f->lf = lf;
    f->engine.reset();
  }
}

HGDIOBJ StockObject(int index) {
  EnsureStock();
  if (index < 0 || index > STOCK_LAST) return nullptr;
  return g_stock[index];
}

// Returns a plain value that is not in the handle table: it needs no DeleteObject, and its address
// must not be passed off as a handle.
BrushObj SolidBrush(COLORREF c) {
  BrushObj b;
  b.color = c;
  return b;
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

// ---- Pens ---------------------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  auto* p = new PenObj;
  // A pen wider than one pixel only has the solid, null and inside-frame styles.
  p->style = (DWORD)((width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT) ? PS_SOLID : style);
  // A negative width becomes 0 and is not an error.
  p->width = std::max(0, width);
  // Keeps the three colour channels and drops the high byte, so 0x02FF0000 is stored as
  // 0x00FF0000.
  p->color = color & 0x00FFFFFF;
  RegisterObject(p);
  return (HPEN)p;
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  return CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD nStyle, const DWORD* styles) {
  if (!lb) return nullptr;
  DWORD dash = style & PS_STYLE_MASK;
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  if (dash > PS_ALTERNATE) return nullptr;
  if (!geometric && width != 1) return nullptr;  // cosmetic pens are one pixel wide
  // A user style needs 1 to 16 lengths and an array; with the other styles both the count and the
  // pointer must be empty. All checks come before the allocation, so a refused call leaves nothing
  // behind.
  if (dash == PS_USERSTYLE) {
    if (nStyle == 0 || nStyle > 16 || !styles) return nullptr;
  } else if (nStyle != 0 || styles) {
    return nullptr;
  }
  if (dash == PS_ALTERNATE && geometric) return nullptr;
  if (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL && lb->lbStyle != BS_HATCHED) {
    if (!geometric) return nullptr;
  }
  auto* p = new PenObj;
  p->extended = true;
  p->type = OBJ_EXTPEN;
  p->style = style;
  p->width = (int)width;
  p->color = lb->lbColor & 0x00FFFFFF;
  p->brushStyle = lb->lbStyle;
  p->hatch = lb->lbHatch;
  // A null brush makes the whole pen invisible. Only the style bits change, while type, cap and
  // join are kept: 0x00010201 becomes 0x00010205.
  if (lb->lbStyle == BS_NULL) p->style = (style & ~PS_STYLE_MASK) | PS_NULL;
  if (dash == PS_USERSTYLE) p->userStyle.assign(styles, styles + nStyle);
  RegisterObject(p);
  return (HPEN)p;
}

// ---- Brushes ------------------------------------------------------------------------------------
HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new BrushObj;
  b->color = color & 0x00FFFFFF;
  RegisterObject(b);
  return (HBRUSH)b;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto* b = new BrushObj;
  b->style = BS_HATCHED;
  b->color = color & 0x00FFFFFF;
  b->hatch = (ULONG_PTR)hatch;
  RegisterObject(b);
  return (HBRUSH)b;
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
  BitmapObj* bm = LookupBitmap(hbm);
  if (!bm) return nullptr;
  auto* b = new BrushObj;
  b->style = BS_PATTERN;
  b->patternBitmap = hbm;
  // The pattern is the bitmap's top-left 8x8 pixels (or less); the brush keeps a copy.
  b->patW = std::min(bm->width, 8);
  b->patH = std::min(bm->height, 8);
  // Monochrome patterns are stored as 0 and 1 instead of colours, and this flag tells the two
  // forms apart.
  b->patMono = bm->Mono();
  // Must run before the rows are read, or the pattern could miss what the DIB memory holds.
  if (bm->dibSync) bm->ImportDibBits();
  for (int y = 0; y < b->patH; ++y)
    for (int x = 0; x < b->patW; ++x) {
      uint32_t px = bm->Row(y)[x] & 0x00FFFFFF;
      // Entries are appended row by row, so pixel (x, y) is at y * patW + x. A 12 x 4 bitmap gives
      // patW 8, patH 4 and 32 entries.
      b->pattern.push_back(b->patMono ? (px ? 1u : 0u) : px);
    }
  RegisterObject(b);
  return (HBRUSH)b;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // Returns the shared stock brush instead of a new one. The caller may still pass it to
    // DeleteObject, which reports success and leaves it alone.
    case BS_NULL: return (HBRUSH)GetStockObject(NULL_BRUSH);
    case BS_HATCHED: return CreateHatchBrush((int)lb->lbHatch, lb->lbColor);
    case BS_PATTERN: case BS_PATTERN8X8: return CreatePatternBrush((HBITMAP)lb->lbHatch);
    case BS_DIBPATTERNPT: case BS_DIBPATTERN8X8:
      return CreateDIBPatternBrushPt((const void*)lb->lbHatch, LOWORD(lb->lbColor));
    default: return nullptr;
  }
}

// Goes through a temporary bitmap and CreatePatternBrush, then rewrites the brush so that it has
// DIB rules and no tie to that bitmap.
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
  if (!packedDib) return nullptr;
  const auto* bmi = (const BITMAPINFO*)packedDib;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0) return nullptr;
  int colors = h.biClrUsed ? (int)h.biClrUsed : (h.biBitCount <= 8 ? 1 << h.biBitCount : 0);
  if (h.biCompression == BI_BITFIELDS) colors = 3;
  // The pixels follow the header and the colour table. A 4-bit DIB with a 40-byte header and
  // biClrUsed 0 has 16 entries, so they start at 40 + 64 = 104, or at 40 + 32 = 72 with 2-byte
  // palette indices.
  const char* bits = (const char*)packedDib + h.biSize + colors * (usage == DIB_PAL_COLORS ? 2 : 4);
  HBITMAP hbm = CreateDIBitmap(nullptr, &h, CBM_INIT, bits, bmi, usage);
  if (!hbm) return nullptr;
  HBRUSH br = CreatePatternBrush(hbm);
  if (BrushObj* b = LookupBrush(br)) {
    b->style = BS_DIBPATTERN;
    // The bitmap is deleted below, so its handle must not remain in the brush.
    b->patternBitmap = nullptr;
    b->patMono = false;  // DIB patterns keep their own colours
    BitmapObj* bm = LookupBitmap(hbm);
    // The pixels are read again because CreatePatternBrush may have reduced them to 0 and 1.
    b->pattern.clear();
    for (int y = 0; y < b->patH; ++y)
      for (int x = 0; x < b->patW; ++x) b->pattern.push_back(bm->Row(y)[x] & 0x00FFFFFF);
  }
  DeleteObject(hbm);
  return br;
}

// ---- Fonts ----------------------------------------------------------------------------------------
HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  auto* f = new FontObj;
  f->lf = *lf;
  // Forces a terminator in case the caller filled the whole face name array.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  RegisterObject(f);
  return (HFONT)f;
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = (BYTE)italic;
  lf.lfUnderline = (BYTE)underline;
  lf.lfStrikeOut = (BYTE)strikeOut;
  lf.lfCharSet = (BYTE)charSet;
  lf.lfOutPrecision = (BYTE)outPrecision;
  lf.lfClipPrecision = (BYTE)clipPrecision;
  lf.lfQuality = (BYTE)quality;
  lf.lfPitchAndFamily = (BYTE)pitchAndFamily;
  // Without a face the name stays empty; with one, the zeroed last byte ends it even when the name
  // is cut.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

// ---- Palettes -----------------------------------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0) return nullptr;
  auto* p = new PaletteObj;
  p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  RegisterObject(p);
  return (HPALETTE)p;
}

HPALETTE CreateHalftonePalette(HDC) {
  auto* p = new PaletteObj;
  // Six levels per channel in steps of 51 give 216 colours, with (r, g, b) at index 36r + 6g + b.
  // (5, 0, 2) is entry 182, red 255, green 0, blue 102.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) p->entries.push_back({(BYTE)(r * 51), (BYTE)(g * 51), (BYTE)(b * 51), 0});
  RegisterObject(p);
  return (HPALETTE)p;
}

UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT n, LPPALETTEENTRY out) {
  PaletteObj* p = LookupPalette(pal);
  if (!p) return 0;
  // A null buffer asks for the number of entries, whatever start and n are.
  if (!out) return (UINT)p->entries.size();
  if (start >= p->entries.size()) return 0;
  // The check above keeps this subtraction from wrapping round. With 20 entries, start 18 and n 5,
  // two entries are copied.
  n = std::min<UINT>(n, (UINT)p->entries.size() - start);
  std::copy_n(p->entries.begin() + start, n, out);
  return n;
}

UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT n, const PALETTEENTRY* in) {
  PaletteObj* p = LookupPalette(pal);
  // Stock palettes are shared by all users and therefore cannot be changed.
  if (!p || !in || p->stock || start >= p->entries.size()) return 0;
  n = std::min<UINT>(n, (UINT)p->entries.size() - start);
  std::copy_n(in, n, p->entries.begin() + start);
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF c) {
  PaletteObj* p = LookupPalette(pal);
  if (!p || p->entries.empty()) return CLR_INVALID;
  UINT best = 0;
  long bestD = -1;
  for (size_t i = 0; i < p->entries.size(); ++i) {
    const PALETTEENTRY& e = p->entries[i];
    long dr = e.peRed - (long)GetRValue(c), dg = e.peGreen - (long)GetGValue(c), db = e.peBlue - (long)GetBValue(c);
    long d = dr * dr + dg * dg + db * db;
    // Only a strictly smaller distance replaces the best one, so of equal colours the lowest index
    // wins. The -1 start value makes the first entry count in any case.
    if (bestD < 0 || d < bestD) { bestD = d; best = (UINT)i; }
  }
  return best;
}

UINT GetSystemPaletteEntries(HDC, UINT, UINT, LPPALETTEENTRY) { return 0; }  // true-colour display

// ---- Generic object calls -----------------------------------------------------------------------------
DWORD GetObjectType(HGDIOBJ h) {
  if (GdiObject* o = LookupObject(h)) return o->type;
  if (DcRecord* dc = LookupDC((HDC)h)) return dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

int GetObjectA(HANDLE h, int size, LPVOID out) {
  GdiObject* o = LookupObject(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Shared size rule of the cases below: a null buffer returns the full size, a short one receives
  // the first bytes, and the result is the number of bytes copied.
  auto give = [&](const void* src, int n) -> int {
    if (!out) return n;
    if (size <= 0) return 0;
    int c = std::min(size, n);
    std::memcpy(out, src, (size_t)c);
    return c;
  };
  switch (o->type) {
    case OBJ_PEN: {
      auto* p = static_cast<PenObj*>(o);
      LOGPEN lp{p->style, {p->width, 0}, p->color};
      return give(&lp, sizeof lp);
    }
    case OBJ_EXTPEN: {
      auto* p = static_cast<PenObj*>(o);
      // Room for at least one style entry is reserved, so that the buffer covers the structure's
      // declared array even for pens without a user style.
      size_t n = offsetof(EXTLOGPEN, elpStyleEntry) + std::max<size_t>(1, p->userStyle.size()) * sizeof(DWORD);
      std::vector<char> buf(n, 0);
      auto* e = (EXTLOGPEN*)buf.data();
      e->elpPenStyle = p->style;
      e->elpWidth = (DWORD)p->width;
      e->elpBrushStyle = p->brushStyle;
      e->elpColor = p->color;
      e->elpHatch = p->hatch;
      e->elpNumEntries = (DWORD)p->userStyle.size();
      if (!p->userStyle.empty())
        std::memcpy((char*)e + offsetof(EXTLOGPEN, elpStyleEntry), p->userStyle.data(),
                    p->userStyle.size() * sizeof(DWORD));
      size_t used = offsetof(EXTLOGPEN, elpStyleEntry) + p->userStyle.size() * sizeof(DWORD);
      // Reports only the entries in use. With an 8-byte ULONG_PTR the fixed part is 28 bytes, so
      // three entries give 40 and none gives 28.
      return give(buf.data(), (int)std::max(used, sizeof(EXTLOGPEN) - sizeof(DWORD)));
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<BrushObj*>(o);
      LOGBRUSH lb{b->style, b->color, b->style == BS_PATTERN ? (ULONG_PTR)b->patternBitmap : b->hatch};
      return give(&lb, sizeof lb);
    }
    case OBJ_FONT: {
      auto* f = static_cast<FontObj*>(o);
      return give(&f->lf, sizeof f->lf);
    }
    case OBJ_BITMAP: {
      auto* b = static_cast<BitmapObj*>(o);
      BITMAP bm{};
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = (WORD)b->bitCount;
      bm.bmWidthBytes = b->dib ? DibRowBytes(b->width, b->bitCount) : ((b->width * b->bitCount + 15) / 16) * 2;
      bm.bmBits = b->dib ? b->dibBits : nullptr;
      return give(&bm, sizeof bm);
    }
    case OBJ_PAL: {
      // Only the count is returned for a palette; the colours come from GetPaletteEntries.
      WORD n = (WORD)static_cast<PaletteObj*>(o)->entries.size();
      return give(&n, sizeof n);
    }
    default:
      return 0;
  }
}

BOOL DeleteObject(HGDIOBJ h) {
  GdiObject* o = LookupObject(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (o->stock) return TRUE;  // stock objects stay
  // The checks come first and change nothing, so after a refusal the handle is still valid and can
  // be deleted later, once it is deselected.
  if (o->selected > 0) return FALSE;  // still selected into a DC (or a saved DC state)
  if (o->type == OBJ_BITMAP && static_cast<BitmapObj*>(o)->selectedInto) return FALSE;
  // Recording DCs learn that the handle is gone (it may come back for another object).
  std::vector<DcRecord*> recording;
  {
    HandleTable& t = ObjectTable();
    std::lock_guard<std::mutex> lock(t.mu);
    // The DCs are only collected under the lock and notified after it is released, because a
    // lookup made while it is held would block on the same mutex.
    for (DcRecord* dc : t.dcs)
      if (dc->recorder) recording.push_back(dc);
  }
  for (DcRecord* dc : recording)
    if (DcRecorder* r = RecorderOf(dc)) r->DeleteObject(h);
  {
    HandleTable& t = ObjectTable();
    std::lock_guard<std::mutex> lock(t.mu);
    // Out of the table before the memory is freed, so that no lookup can return a dangling
    // pointer.
    t.objects.erase(o);
  }
  delete o;
  return TRUE;
}

// Does nothing to the object; the result only tells whether the handle is valid.
BOOL UnrealizeObject(HGDIOBJ h) { return LookupObject(h) != nullptr; }
