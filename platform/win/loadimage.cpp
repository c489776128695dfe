// LoadImage and friends over the program's resource tables and over picture files, and the
// resource hooks of the lower layers, installed before main.
#include "platform/win/loadimage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/resource.h"
#include "platform/core/winfile.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/imagecodec.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"

namespace {

// Files larger than this are not pictures the program loads by name.
constexpr size_t kMaxImageFile = size_t(64) << 20;

uint16_t Rd16(const BYTE* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Rd32(const BYTE* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void Wr16(std::vector<BYTE>& v, uint32_t x) {
  v.push_back(BYTE(x));
  v.push_back(BYTE(x >> 8));
}
void Wr32(std::vector<BYTE>& v, uint32_t x) {
  Wr16(v, x & 0xFFFF);
  Wr16(v, x >> 16);
}

HANDLE Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

// ---- Packed DIBs --------------------------------------------------------------------------------

// A checked view of a packed DIB: header, colour table (or bit-field masks) and bits.
struct Dib {
  int width = 0, height = 0;  // height as stored (negative: top-down)
  int bpp = 0;
  uint32_t compression = 0;
  size_t headerSize = 0;   // information header
  size_t tableBytes = 0;   // colour table or masks after the header
  size_t bitsOffset = 0;   // from the start of the DIB
  size_t bitsBytes = 0;
  int colors = 0;          // colour table entries
};

// Checks a packed DIB of n bytes. bitsOffset: where the bits start when a file header says
// so (0: right after the colour table).
bool ParseLoadedDib(const BYTE* p, size_t n, size_t bitsOffset, Dib& d) {
  if (n < 40) return false;
  d.headerSize = Rd32(p);
  if (d.headerSize < 40 || d.headerSize > n) return false;
  d.width = int32_t(Rd32(p + 4));
  d.height = int32_t(Rd32(p + 8));
  d.bpp = Rd16(p + 14);
  d.compression = Rd32(p + 16);
  uint32_t clrUsed = Rd32(p + 32);
  if (d.width <= 0 || d.height == 0 || d.height == INT32_MIN || d.width > kMaxImageSide ||
      std::abs(d.height) > kMaxImageSide)
    return false;
  if (int64_t(d.width) * std::abs(d.height) > kMaxImagePixels) return false;
  switch (d.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (d.compression == 3 /*BI_BITFIELDS*/) {
    if (d.bpp != 16 && d.bpp != 32) return false;
    d.tableBytes = d.headerSize == 40 ? 12 : 0;
  } else if (d.compression != 0 /*BI_RGB*/) {
    return false;  // compressed resources are not produced by our tools
  }
  if (d.bpp <= 8) {
    uint32_t max = 1u << d.bpp;
    d.colors = int(clrUsed == 0 || clrUsed > max ? max : clrUsed);
    d.tableBytes = size_t(d.colors) * 4;
  }
  size_t stride = ((size_t(d.width) * d.bpp + 31) / 32) * 4;
  d.bitsBytes = stride * size_t(std::abs(d.height));
  d.bitsOffset = bitsOffset ? bitsOffset : d.headerSize + d.tableBytes;
  if (d.bitsOffset < d.headerSize + d.tableBytes) return false;
  return d.bitsOffset <= n && d.bitsBytes <= n - d.bitsOffset;
}

COLORREF Rgbq(const BYTE* q) { return RGB(q[2], q[1], q[0]); }
void SetRgbq(BYTE* q, COLORREF c) {
  q[0] = GetBValue(c);
  q[1] = GetGValue(c);
  q[2] = GetRValue(c);
}

// LR_LOADMAP3DCOLORS and LR_LOADTRANSPARENT work on the colour table, as they always have:
// images of more than 8 bits per pixel keep their colours (the toolbar code maps those itself).
void MapColorTable(std::vector<BYTE>& dib, const Dib& d, UINT flags) {
  if (d.colors == 0 || !(flags & (LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT))) return;
  BYTE* table = dib.data() + d.headerSize;
  int transparent = -1;
  if (flags & LR_LOADTRANSPARENT) {
    // The first pixel of the bits (the bottom-left corner of a bottom-up DIB).
    BYTE first = dib[d.bitsOffset];
    transparent = d.bpp == 8 ? first : d.bpp == 4 ? first >> 4 : first >> 7;
    if (transparent >= d.colors) transparent = -1;
  }
  for (int i = 0; i < d.colors; ++i) {
    BYTE* q = table + 4 * i;
    if (i == transparent) {
      SetRgbq(q, GetSysColor((flags & LR_LOADMAP3DCOLORS) ? COLOR_3DFACE : COLOR_WINDOW));
      continue;
    }
    if (!(flags & LR_LOADMAP3DCOLORS)) continue;
    COLORREF c = Rgbq(q);
    if (c == RGB(128, 128, 128)) SetRgbq(q, GetSysColor(COLOR_3DSHADOW));
    else if (c == RGB(192, 192, 192)) SetRgbq(q, GetSysColor(COLOR_3DFACE));
    else if (c == RGB(223, 223, 223)) SetRgbq(q, GetSysColor(COLOR_3DLIGHT));
  }
}

// A bitmap from a packed DIB (copied, so the source may be read-only resource data).
HBITMAP LoadedBitmapFromDib(const BYTE* p, size_t n, size_t bitsOffset, int cx, int cy, UINT flags) {
  Dib d;
  if (!ParseLoadedDib(p, n, bitsOffset, d)) return (HBITMAP)Fail(ERROR_INVALID_DATA);
  // Header and table, aligned for BITMAPINFO, followed by the bits.
  std::vector<BYTE> dib(d.headerSize + d.tableBytes);
  memcpy(dib.data(), p, dib.size());
  dib.insert(dib.end(), p + d.bitsOffset, p + d.bitsOffset + d.bitsBytes);
  Dib m = d;
  m.bitsOffset = d.headerSize + d.tableBytes;
  MapColorTable(dib, m, flags);
  std::vector<DWORD> info((m.bitsOffset + 3) / 4 + 1, 0);
  memcpy(info.data(), dib.data(), m.bitsOffset);
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);  // later header versions add nothing we use
  if (d.headerSize != sizeof(BITMAPINFOHEADER)) {
    // Move the table up behind the shortened header.
    memmove(reinterpret_cast<BYTE*>(info.data()) + sizeof(BITMAPINFOHEADER), dib.data() + d.headerSize,
            d.tableBytes);
  }
  const BYTE* bits = dib.data() + m.bitsOffset;
  HBITMAP h;
  if (flags & LR_CREATEDIBSECTION) {
    void* out = nullptr;
    h = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &out, nullptr, 0);
    if (h && out) memcpy(out, bits, d.bitsBytes);
  } else {
    h = CreateDIBitmap(nullptr, &bmi->bmiHeader, CBM_INIT, bits, bmi, DIB_RGB_COLORS);
  }
  if (!h) return (HBITMAP)Fail(ERROR_NOT_ENOUGH_MEMORY);
  if (flags & LR_MONOCHROME) {
    cx = cx > 0 ? cx : d.width;
    cy = cy > 0 ? cy : std::abs(d.height);
  }
  if ((cx > 0 && cx != d.width) || (cy > 0 && cy != std::abs(d.height)) || (flags & LR_MONOCHROME)) {
    UINT copy = LR_COPYDELETEORG | (flags & (LR_CREATEDIBSECTION | LR_MONOCHROME));
    h = (HBITMAP)CopyImage(h, IMAGE_BITMAP, cx, cy, copy);
  }
  return h;
}

// ---- Icons and cursors ----------------------------------------------------------------------

int DefaultSize(BOOL fIcon, bool height) {
  int v = GetSystemMetrics(fIcon ? (height ? SM_CYICON : SM_CXICON) : (height ? SM_CYCURSOR : SM_CXCURSOR));
  return v > 0 ? v : 32;
}

// Decodes one icon image (a DIB with its AND mask, or a PNG file) into BGRA pixels by wrapping
// it in a one-entry icon directory for the picture decoder.
bool DecodeIconImage(const BYTE* p, size_t n, DecodedImage& out) {
  if (n < 8 || n > kMaxImageFile) return false;
  std::vector<BYTE> ico;
  Wr16(ico, 0);
  Wr16(ico, 1);
  Wr16(ico, 1);
  int w = 0, h = 0, bpp = 32;
  if (n >= 40 && Rd32(p) >= 40) {
    w = int32_t(Rd32(p + 4));
    h = int32_t(Rd32(p + 8)) / 2;
    bpp = Rd16(p + 14);
  }
  ico.push_back(BYTE(w > 0 && w < 256 ? w : 0));
  ico.push_back(BYTE(h > 0 && h < 256 ? h : 0));
  ico.push_back(0);
  ico.push_back(0);
  Wr16(ico, 1);
  Wr16(ico, uint32_t(bpp));
  Wr32(ico, uint32_t(n));
  Wr32(ico, 22);
  ico.insert(ico.end(), p, p + n);
  return DecodeImage(ico.data(), ico.size(), out) == ImageStatus::Ok && !out.IsEmpty();
}

HICON IconFromPixels(const DecodedImage& img, BOOL fIcon, int hx, int hy, int cx, int cy) {
  const int w = cx, h = cy;
  const int maskRow = ((w + 15) / 16) * 2;
  std::vector<BYTE> mask(size_t(maskRow) * h, 0);
  std::vector<uint32_t> color(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    int sy = int((2LL * y + 1) * img.height / (2LL * h));
    for (int x = 0; x < w; ++x) {
      int sx = int((2LL * x + 1) * img.width / (2LL * w));
      const uint8_t* s = img.Row(sy) + size_t(sx) * 4;
      if (s[3] == 0) {
        mask[size_t(y) * maskRow + x / 8] |= BYTE(0x80 >> (x % 8));  // the screen shows through
        continue;
      }
      color[size_t(y) * w + x] = uint32_t(s[3]) << 24 | uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0];
    }
  }
  HBITMAP hm = CreateBitmap(w, h, 1, 1, mask.data());
  HBITMAP hc = CreateBitmap(w, h, 1, 32, color.data());
  HICON icon = nullptr;
  if (hm && hc) {
    ICONINFO ii{fIcon, DWORD(int64_t(hx) * w / img.width), DWORD(int64_t(hy) * h / img.height), hm, hc};
    icon = CreateIconIndirect(&ii);
  }
  if (hm) DeleteObject(hm);
  if (hc) DeleteObject(hc);
  if (!icon) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return icon;
}

struct DirEntry {
  int w, h, bpp, index;
};

// The entry that fits cx x cy best: exact size first, else the smallest distance with the
// larger image winning a tie, then the most bits per pixel.
int BestEntry(const std::vector<DirEntry>& entries, int cx, int cy) {
  int best = -1;
  long bestDist = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const DirEntry& e = entries[i];
    long dist = std::labs(long(e.w) - cx) + std::labs(long(e.h) - cy);
    bool better;
    if (best < 0) {
      better = true;
    } else {
      const DirEntry& b = entries[size_t(best)];
      if (dist != bestDist) better = dist < bestDist;
      else if (e.w != b.w) better = e.w > b.w;
      else better = e.bpp > b.bpp;
    }
    if (better) {
      best = int(i);
      bestDist = dist;
    }
  }
  return best;
}

// Reads an .ico or .cur file and builds the image that fits cx x cy best.
HICON IconFromFile(const std::vector<BYTE>& f, BOOL fIcon, int cx, int cy, UINT flags) {
  if (f.size() < 6 || Rd16(f.data()) != 0) return (HICON)Fail(ERROR_INVALID_DATA);
  const int type = Rd16(f.data() + 2), count = Rd16(f.data() + 4);
  if ((type != 1 && type != 2) || count == 0 || f.size() < 6 + size_t(count) * 16)
    return (HICON)Fail(ERROR_INVALID_DATA);
  std::vector<DirEntry> entries;
  for (int i = 0; i < count; ++i) {
    const BYTE* e = f.data() + 6 + 16 * i;
    uint32_t bytes = Rd32(e + 8), off = Rd32(e + 12);
    if (off > f.size() || bytes > f.size() - off || bytes < 8) continue;
    int bpp = type == 1 ? Rd16(e + 6) : 32;
    entries.push_back({e[0] ? e[0] : 256, e[1] ? e[1] : 256, bpp, i});
  }
  int wantW = cx > 0 ? cx : DefaultSize(fIcon, false), wantH = cy > 0 ? cy : DefaultSize(fIcon, true);
  int best = BestEntry(entries, wantW, wantH);
  if (best < 0) return (HICON)Fail(ERROR_INVALID_DATA);
  const BYTE* e = f.data() + 6 + 16 * entries[size_t(best)].index;
  // A cursor file keeps the hotspot where an icon file has planes and bit count.
  std::vector<BYTE> res;
  if (!fIcon) {
    Wr16(res, type == 2 ? Rd16(e + 4) : 0);
    Wr16(res, type == 2 ? Rd16(e + 6) : 0);
  }
  res.insert(res.end(), f.data() + Rd32(e + 12), f.data() + Rd32(e + 12) + Rd32(e + 8));
  return CreateIconFromResourceEx(res.data(), DWORD(res.size()), fIcon, 0x00030000, cx, cy, flags);
}

// ---- Resources ----------------------------------------------------------------------------------

const BYTE* ResourceBytes(LPCSTR name, LPCSTR type, DWORD& size) {
  HRSRC r = FindResourceA(nullptr, name, type);
  if (!r) return nullptr;
  size = SizeofResource(nullptr, r);
  return static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r)));
}

HANDLE LoadFromResource(LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  DWORD size = 0;
  if (type == IMAGE_BITMAP) {
    const BYTE* p = ResourceBytes(name, RT_BITMAP, size);
    if (!p) return nullptr;  // FindResource set the error
    return LoadedBitmapFromDib(p, size, 0, cx, cy, flags);
  }
  const BOOL fIcon = type == IMAGE_ICON;
  const BYTE* dir = ResourceBytes(name, fIcon ? RT_GROUP_ICON : RT_GROUP_CURSOR, size);
  if (!dir) return nullptr;
  if (size < 6 || size < 6 + size_t(Rd16(dir + 4)) * 14) return Fail(ERROR_INVALID_DATA);
  int id = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(dir), fIcon, cx, cy, flags);
  if (id == 0) return Fail(ERROR_INVALID_DATA);
  const BYTE* img = ResourceBytes(MAKEINTRESOURCE(id), fIcon ? RT_ICON : RT_CURSOR, size);
  if (!img) return nullptr;
  return CreateIconFromResourceEx(const_cast<PBYTE>(img), size, fIcon, 0x00030000, cx, cy, flags);
}

HANDLE LoadFromFile(LPCSTR path, UINT type, int cx, int cy, UINT flags) {
  if (IS_INTRESOURCE(path) || !*path) return Fail(ERROR_INVALID_PARAMETER);
  std::vector<uint8_t> f;
  if (!ReadWholeFile(WinPathToHost(path).c_str(), f, kMaxImageFile)) return Fail(ERROR_FILE_NOT_FOUND);
  if (type == IMAGE_BITMAP) {
    // A file header ("BM", size, two reserved words, offset of the bits), then the DIB.
    if (f.size() < 14 + 40 || f[0] != 'B' || f[1] != 'M') return Fail(ERROR_INVALID_DATA);
    uint32_t off = Rd32(f.data() + 10);
    if (off < 14 + 40 || off > f.size()) return Fail(ERROR_INVALID_DATA);
    return LoadedBitmapFromDib(f.data() + 14, f.size() - 14, off - 14, cx, cy, flags);
  }
  return IconFromFile(f, type == IMAGE_ICON, cx, cy, flags);
}

bool Alive(HANDLE h, UINT type) {
  if (type == IMAGE_BITMAP) return GetObjectType(h) == OBJ_BITMAP;
  return gdi::LookupIcon((HICON)h) != nullptr;
}

// Shared handles by request: type, name (id or upper-case name or file path), size and flags.
std::map<std::string, HANDLE>& Shared() {
  static std::map<std::string, HANDLE> shared;
  return shared;
}

std::string SharedKey(LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  std::string key = std::to_string(type) + "|" + std::to_string(cx) + "|" + std::to_string(cy) + "|" +
                    std::to_string(flags & ~UINT(LR_SHARED)) + "|";
  if (IS_INTRESOURCE(name)) return key + "#" + std::to_string((ULONG_PTR)name);
  std::string s = name;
  if (!(flags & LR_LOADFROMFILE))
    for (char& c : s) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
  return key + s;
}

// ---- Hooks of the lower layers ------------------------------------------------------------------

HBITMAP LoadBitmapHook(LPCSTR name) { return LoadBitmapA(nullptr, name); }

HCURSOR LoadCursorHook(HINSTANCE inst, LPCSTR name) {
  return (HCURSOR)LoadImageA(inst, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
}

HICON LoadIconHook(HINSTANCE inst, LPCSTR name) {
  return (HICON)LoadImageA(inst, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
}

// The picture classes read a bitmap resource as a .bmp file; a resource of type "PNG" by the
// same name is handed over as it is.
bool PictureResourceHook(HINSTANCE, const WCHAR* name, std::vector<uint8_t>& bytes) {
  if (!name) return false;
  std::string narrow;
  LPCSTR n;
  if (IS_INTRESOURCE(name)) {
    n = reinterpret_cast<LPCSTR>(name);
  } else {
    for (const WCHAR* w = name; *w; ++w) {
      if (*w >= 0x80) return false;  // resource names are plain ASCII
      narrow.push_back(char(*w));
    }
    n = narrow.c_str();
  }
  DWORD size = 0;
  if (const BYTE* p = ResourceBytes(n, RT_BITMAP, size)) {
    Dib d;
    if (!ParseLoadedDib(p, size, 0, d)) return false;
    bytes.clear();
    bytes.push_back('B');
    bytes.push_back('M');
    Wr32(bytes, uint32_t(14 + size));
    Wr32(bytes, 0);
    Wr32(bytes, uint32_t(14 + d.bitsOffset));
    bytes.insert(bytes.end(), p, p + size);
    return true;
  }
  if (const BYTE* p = ResourceBytes(n, "PNG", size)) {
    bytes.assign(p, p + size);
    return true;
  }
  return false;
}

struct InstallHooks {
  InstallHooks() {
    AfxLoadBitmapResource = LoadBitmapHook;
    AfxLoadCursorResource = LoadCursorHook;
    AfxLoadIconResource = LoadIconHook;
    Gdiplus::Bitmap::SetResourceLoader(PictureResourceHook);
  }
} g_installHooks;

}  // namespace

HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVersion, int cx, int cy,
                               UINT flags) {
  if (!presbits || dwVersion != 0x00030000 || dwResSize < (fIcon ? 8u : 12u) || cx < 0 || cy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int hx = 0, hy = 0;
  const BYTE* p = presbits;
  size_t n = dwResSize;
  if (!fIcon) {
    hx = Rd16(p);
    hy = Rd16(p + 2);
    p += 4;
    n -= 4;
  }
  DecodedImage img;
  if (!DecodeIconImage(p, n, img)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  if (hx >= img.width) hx = img.width - 1;
  if (hy >= img.height) hy = img.height - 1;
  int w = cx > 0 ? cx : (flags & LR_DEFAULTSIZE) ? DefaultSize(fIcon, false) : img.width;
  int h = cy > 0 ? cy : (flags & LR_DEFAULTSIZE) ? DefaultSize(fIcon, true) : img.height;
  if (w > 256 || h > 256) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return IconFromPixels(img, fIcon, hx, hy, w, h);
}

HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVersion) {
  return CreateIconFromResourceEx(presbits, dwResSize, fIcon, dwVersion, 0, 0, LR_DEFAULTSIZE);
}

int LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT) {
  if (!presbits || Rd16(presbits) != 0 || Rd16(presbits + 2) != (fIcon ? 1 : 2)) return 0;
  const int count = Rd16(presbits + 4);
  std::vector<DirEntry> entries;
  for (int i = 0; i < count; ++i) {
    const BYTE* e = presbits + 6 + 14 * i;
    if (fIcon) {
      entries.push_back({e[0] ? e[0] : 256, e[1] ? e[1] : 256, Rd16(e + 6), i});
    } else {
      // Cursor entries hold 16-bit sizes, the height counting the mask too.
      entries.push_back({Rd16(e), Rd16(e + 2) / 2, Rd16(e + 6), i});
    }
  }
  int cx = cxDesired > 0 ? cxDesired : DefaultSize(fIcon, false);
  int cy = cyDesired > 0 ? cyDesired : DefaultSize(fIcon, true);
  int best = BestEntry(entries, cx, cy);
  if (best < 0) return 0;
  return Rd16(presbits + 6 + 14 * best + 12);
}

int LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon) {
  return LookupIconIdFromDirectoryEx(presbits, fIcon, 0, 0, LR_DEFAULTCOLOR);
}

HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!name || (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR) || cx < 0 || cy < 0)
    return Fail(ERROR_INVALID_PARAMETER);
  // The system's own cursors and icons, by id without a module: always shared.
  if (!hInst && !(flags & LR_LOADFROMFILE) && IS_INTRESOURCE(name) && type != IMAGE_BITMAP &&
      (ULONG_PTR)name >= 32512 && (ULONG_PTR)name <= 32651) {
    return type == IMAGE_CURSOR ? (HANDLE)LoadCursorA(nullptr, name) : (HANDLE)LoadIconA(nullptr, name);
  }
  std::string key;
  if (flags & LR_SHARED) {
    key = SharedKey(name, type, cx, cy, flags);
    auto it = Shared().find(key);
    if (it != Shared().end()) {
      if (Alive(it->second, type)) return it->second;
      Shared().erase(it);
    }
  }
  HANDLE h = (flags & LR_LOADFROMFILE) ? LoadFromFile(name, type, cx, cy, flags)
                                       : LoadFromResource(name, type, cx, cy, flags);
  if (h && (flags & LR_SHARED)) Shared()[key] = h;
  return h;
}

HBITMAP LoadBitmapA(HINSTANCE hInst, LPCSTR name) { return (HBITMAP)LoadImageA(hInst, name, IMAGE_BITMAP, 0, 0, 0); }
