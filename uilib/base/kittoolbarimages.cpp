// The image strip: shared resources, loading from resources and files, building, copies,
// colour changes and writing back to a file. The drawing pass is in kittoolbarimages_draw.cpp.
#include "uilib/base/kittoolbarimages.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/core/file.h"
#include "platform/core/module.h"
#include "platform/core/resource.h"
#include "platform/core/winfile.h"
#include "platform/gdi/imagecodec.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/loadimage.h"
#include "uilib/base/kitcommandimages.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages_internal.h"
#include "uilib/base/kitvisualmanager.h"

// Read whenever images are appended or reloaded. LoadResourceImage switches it off for a moment
// during a reload, so it must be put back on the way out.
BOOL CKitToolBarImages::s_bMirror = FALSE;
BOOL CKitToolBarImages::s_bAlphaEverything = FALSE;

namespace kitimages {

// Built on first call, so that a strip constructed during static initialisation finds it ready.
SharedResources& Shared() {
  static SharedResources shared;
  return shared;
}

// Makes only what is still missing, so it may be called before each use. After
// ReleaseSharedResources the next call builds everything again, and a library that failed to load
// is tried again.
void EnsureShared() {
  SharedResources& s = Shared();
  if (s.hdcGlyphs == nullptr) s.hdcGlyphs = ::CreateCompatibleDC(nullptr);
  if (s.hdcMono == nullptr) s.hdcMono = ::CreateCompatibleDC(nullptr);
  if (s.hmodMsimg == nullptr && CKitToolBarImages::IsAlphaBitmapSupported()) {
    s.hmodMsimg = ::LoadLibraryA("msimg32.dll");
    if (s.hmodMsimg != nullptr) {
      s.pfnAlphaBlend = reinterpret_cast<KIT_ALPHABLEND>(reinterpret_cast<void (*)()>(::GetProcAddress(s.hmodMsimg, "AlphaBlend")));
      // On Windows 9x the pointer stays null although the library is loaded, so whoever uses it
      // must test it separately from pfnAlphaBlend.
      if (!g_KitGlobalData.isWin9x)
        s.pfnTransparentBlt = reinterpret_cast<TRANSPARENTBLT>(
            reinterpret_cast<void (*)()>(::GetProcAddress(s.hmodMsimg, "TransparentBlt")));
    }
  }
  // Published for the draw manager while the library is bound.
  if (s.pfnAlphaBlend != nullptr) g_pfnKitAlphaBlend = s.pfnAlphaBlend;
}

// The helpers from here on ask the current visual manager and fix the answer for when there is
// none: no shadow, disabled images embossed, no tone (-1) and the bar face colour.
BOOL LookShadowsHighlighted() {
  CKitVisualManager* pLook = CKitVisualManager::GetCurrent();
  return pLook != nullptr && pLook->m_bShadowHighlightedImage;
}
BOOL LookEmbossesDisabled() {
  CKitVisualManager* pLook = CKitVisualManager::GetCurrent();
  return pLook == nullptr || pLook->IsEmbossDisabledImage();
}
COLORREF LookDisabledImageTone() {
  CKitVisualManager* pLook = CKitVisualManager::GetCurrent();
  return pLook != nullptr ? pLook->GetToolbarDisabledImageTone() : (COLORREF)-1;
}
COLORREF LookDisabledImageColor() {
  CKitVisualManager* pLook = CKitVisualManager::GetCurrent();
  return pLook != nullptr ? pLook->GetToolbarDisabledImageColor() : g_KitGlobalData.colorBarFace;
}

// Makes a 32-bit bitmap that the caller must delete. A size of zero or less gives null, and then
// *ppBits is null too, so callers can test either one.
HBITMAP NewDib(int cx, int cy, DWORD** ppBits) {
  if (ppBits) *ppBits = nullptr;
  if (cx <= 0 || cy <= 0) return nullptr;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  // A negative height means top-down rows. With 32 bits per pixel and no padding, pixel (x, y) is
  // at bits[y * cx + x], which the pixel loops in this code rely on.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (hbm == nullptr || bits == nullptr) {
    if (hbm) ::DeleteObject(hbm);
    return nullptr;
  }
  // The bits of a new DIB section are all 0.
  if (ppBits) *ppBits = static_cast<DWORD*>(bits);
  return hbm;
}

// Gives direct access to the pixels, or null for anything but a 32-bit bitmap with its own memory;
// the sizes are then left untouched. GDI may still hold batched drawing, so it is flushed before
// the pointer is handed out. Fetch the pointer again after drawing with GDI.
DWORD* DibBits(HBITMAP hbm, int* pcx, int* pcy) {
  BITMAP bm{};
  if (hbm == nullptr || !::GetObject(hbm, sizeof(bm), &bm) || bm.bmBits == nullptr || bm.bmBitsPixel != 32)
    return nullptr;
  ::GdiFlush();
  if (pcx) *pcx = bm.bmWidth;
  if (pcy) *pcy = bm.bmHeight;
  return static_cast<DWORD*>(bm.bmBits);
}

// Converts a bitmap of any depth into a new 32-bit one that the caller owns; the source is not
// changed. pBpp receives the source's depth, which later decides whether the high byte counts as
// alpha.
HBITMAP ToDib32(HBITMAP hbmSrc, int* pBpp) {
  BITMAP bm{};
  if (hbmSrc == nullptr || !::GetObject(hbmSrc, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight == 0) return nullptr;
  const int cx = bm.bmWidth, cy = std::abs(bm.bmHeight);
  DWORD* bits = nullptr;
  HBITMAP hbm = NewDib(cx, cy, &bits);
  if (hbm == nullptr) return nullptr;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  HDC hdc = ::CreateCompatibleDC(nullptr);
  const int lines = ::GetDIBits(hdc, hbmSrc, 0, cy, bits, &bmi, DIB_RGB_COLORS);
  ::DeleteDC(hdc);
  // A conversion that read only some of the rows is thrown away as a whole.
  if (lines != cy) {
    ::DeleteObject(hbm);
    return nullptr;
  }
  // Planes multiply the depth: four planes of 1 bit count as 4 bits.
  const int bpp = bm.bmBitsPixel * std::max<int>(bm.bmPlanes, 1);
  // A source below 32 bits has no alpha, so the high byte is cleared and such pixels can be
  // compared and mapped as plain colours.
  if (bpp < 32)
    for (size_t i = 0; i < size_t(cx) * cy; ++i) bits[i] &= 0x00FFFFFFu;
  if (pBpp) *pBpp = bpp;
  return hbm;
}

// Alpha for the pixels of an image without it: opaque, and transparent where the pixel is the
// background colour.
void GiveOpaqueAlpha(HBITMAP hbm, COLORREF clrBack) {
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbm, &cx, &cy);
  if (bits == nullptr) return;
  // A COLORREF holds red in its low byte, a pixel holds blue there: RGB(255, 128, 0) becomes
  // 0x00FF8000.
  const DWORD back = DWORD(GetRValue(clrBack)) << 16 | DWORD(GetGValue(clrBack)) << 8 | GetBValue(clrBack);
  for (size_t i = 0; i < size_t(cx) * cy; ++i) {
    const DWORD rgb = bits[i] & 0x00FFFFFFu;
    // Background pixels lose their colour along with their alpha, since a premultiplied pixel of
    // alpha 0 must be 0 in every channel.
    bits[i] = rgb == back ? 0 : (rgb | 0xFF000000u);
  }
}

// The copy belongs to the caller. Null comes back for a missing or unsuitable source as well as
// for lack of memory.
HBITMAP CopyDib(HBITMAP hbm) {
  int cx = 0, cy = 0;
  DWORD* src = DibBits(hbm, &cx, &cy);
  if (src == nullptr) return nullptr;
  DWORD* dst = nullptr;
  HBITMAP copy = NewDib(cx, cy, &dst);
  if (copy) std::memcpy(dst, src, size_t(cx) * cy * 4);
  return copy;
}

// Reverses the pixels within each cell, so the images flip but keep their order. With cells of 3,
// a row a b c d e f g becomes c b a f e d g: a partial cell at the end stays as it is.
void MirrorDib(HBITMAP hbm, int nCell) {
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbm, &cx, &cy);
  if (bits == nullptr || nCell <= 0) return;
  for (int y = 0; y < cy; ++y) {
    DWORD* row = bits + size_t(y) * cx;
    for (int left = 0; left + nCell <= cx; left += nCell) std::reverse(row + left, row + left + nCell);
  }
}

}  // namespace kitimages

using namespace kitimages;

namespace {

// The classic colours and the system colours that stand for them.
struct ColorPair {
  COLORREF standard;
  int sysIndex;
};
// The order matters for SystemToStandardColor, which takes the first match. If the button face and
// the highlight are both white, white goes back to RGB(192, 192, 192).
const ColorPair kColorMap[] = {
    {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW},
    {RGB(192, 192, 192), COLOR_BTNFACE},
    {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
};

// Maps the colour of every pixel (alpha kept) through fn.
template <class FN>
void MapPixels(HBITMAP hbm, FN fn) {
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbm, &cx, &cy);
  if (bits == nullptr) return;
  for (size_t i = 0; i < size_t(cx) * cy; ++i) {
    const DWORD a = bits[i] & 0xFF000000u;
    bits[i] = a | ToPixel(fn(ToColor(bits[i])));
  }
}

// Maps the classic colours to the system colours that stand for them in every pixel (alpha
// kept): StandardToSystemColor of each pixel, with the system colours looked up once.
void MapStandardColors(HBITMAP hbm) {
  DWORD from[std::size(kColorMap)], to[std::size(kColorMap)];
  size_t n = 0;
  for (const ColorPair& p : kColorMap) {
    from[n] = ToPixel(p.standard);
    to[n] = ToPixel(::GetSysColor(p.sysIndex));
    // A pair that maps to itself does not advance n, so the next pair overwrites its slot.
    if (from[n] != to[n]) ++n;  // a colour that stays needs no look
  }
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbm, &cx, &cy);
  if (bits == nullptr || n == 0) return;
  for (DWORD *p = bits, *end = bits + size_t(cx) * cy; p != end; ++p) {
    // Compared as it was before the write, so a colour that has just been mapped is not mapped a
    // second time by a later pair.
    const DWORD rgb = *p & 0x00FFFFFFu;
    for (size_t k = 0; k < n; ++k)
      if (rgb == from[k]) {
        *p = (*p & 0xFF000000u) | to[k];
        break;
      }
  }
}

// The strips that keep command images waiting to be drawn. Never destroyed: the library's static
// strips leave it as they are destroyed at the program's end, in no set order with it.
std::set<CKitToolBarImages*>& StripsWithPendingImages() {
  // Holds bare pointers. DropPendingCommandImages removes the strip, and the destructor reaches it
  // through Clear, so no destroyed strip stays in the set.
  static auto* strips = new std::set<CKitToolBarImages*>;
  return *strips;
}

// The folder of the program file, with its trailing separator.
CString ProgramFolder() {
  // The extra zero byte ends the string even when the path fills all of MAX_PATH.
  char path[MAX_PATH + 1] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  CString s(path);
  int n = std::max(s.ReverseFind('\\'), s.ReverseFind('/'));
  // Without a separator the folder is empty, and a file name appended to it stays relative.
  return n >= 0 ? s.Left(n + 1) : CString();
}

}  // namespace

// ---- Construction and state ---------------------------------------------------------------------

// The shared DCs and entry points are made by the first strip that loads or draws: strips
// may be built while the library's global data is still being built.
CKitToolBarImages::CKitToolBarImages() : m_clrImageShadow(::GetSysColor(COLOR_BTNSHADOW)) {}

CKitToolBarImages::~CKitToolBarImages() { Clear(); }

// The function pointers lead into the library being freed, so they are cleared with it, the draw
// manager's published copy included.
void CKitToolBarImages::ReleaseSharedResources() {
  SharedResources& s = Shared();
  if (s.hdcGlyphs) ::DeleteDC(s.hdcGlyphs);
  if (s.hdcMono) ::DeleteDC(s.hdcMono);
  s.hdcGlyphs = s.hdcMono = nullptr;
  if (s.hmodMsimg) ::FreeLibrary(s.hmodMsimg);
  s.hmodMsimg = nullptr;
  s.pfnAlphaBlend = nullptr;
  s.pfnTransparentBlt = nullptr;
  g_pfnKitAlphaBlend = nullptr;
}

BOOL CKitToolBarImages::IsAlphaBitmapSupported() {
  return g_KitGlobalData.isWin98OrNT5 && !g_KitGlobalData.isWinNT4OrOlder;
}

// Strips that are already loaded keep their pixels; the switch takes effect when images are
// appended or a strip is reloaded.
void CKitToolBarImages::SetMirrorImages(BOOL bMirror) { s_bMirror = bMirror; }

// With bUpdateCount FALSE the caller sets the image count itself, as UseWholeBitmapAsImage does.
void CKitToolBarImages::SetImageSize(SIZE sizeImage, BOOL bUpdateCount) {
  m_sizeImage = sizeImage;
  m_nWidth = sizeImage.cx;
  m_nHeight = sizeImage.cy;
  if (bUpdateCount) UpdateCount();
}

// Only whole cells count: a strip 330 wide with images 16 wide holds 20, and the last 10 columns
// belong to none. An image width of 0 gives a count of 0.
void CKitToolBarImages::UpdateCount() {
  const int cx = StripWidth();
  m_iCount = m_sizeImage.cx > 0 ? cx / m_sizeImage.cx : 0;
}

// The light and shadow copies are made from the strip's pixels, so methods that change the pixels
// or the size call this afterwards.
void CKitToolBarImages::DropDerived() {
  if (m_bIsShared) {
    m_hbmImageLight = m_hbmImageShadow = nullptr;
    return;
  }
  if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
  if (m_hbmImageShadow) ::DeleteObject(m_hbmImageShadow);
  m_hbmImageLight = m_hbmImageShadow = nullptr;
}

// Relies on m_bIsShared still being as it was: a shared copy forgets its bitmap, while an owner
// deletes it.
void CKitToolBarImages::FreeBitmaps() {
  DropPendingCommandImages();
  DropDerived();
  DropAppended();
  if (m_hbmWell && !m_bIsShared) ::DeleteObject(m_hbmWell);
  m_hbmWell = nullptr;
}

// Joins the queued images on first read, so that many appends cost one copy of the strip instead
// of one each. The join deletes the old bitmap, so a handle or pixel pointer taken earlier is
// invalid after an append followed by this call.
HBITMAP CKitToolBarImages::Well() const {
  if (m_appended.empty()) return m_hbmWell;
  // Every piece keeps the rows that each later append kept of it, as appending them one by
  // one would: the strip is as high as the last image appended.
  std::vector<HBITMAP> pieces;
  pieces.reserve(m_appended.size() + 1);
  if (m_hbmWell != nullptr) pieces.push_back(m_hbmWell);
  pieces.insert(pieces.end(), m_appended.begin(), m_appended.end());
  std::vector<int> keptRows(pieces.size());
  int cxTotal = 0, cyStrip = 0;
  // Runs backwards because each piece is cut by those after it. For heights 16, 15 and 18 the
  // strip is 18 high and the pieces keep 15, 15 and 18 rows; the rows without pixels stay 0.
  for (size_t i = pieces.size(); i-- > 0;) {
    int cx = 0, cy = 0;
    DibBits(pieces[i], &cx, &cy);
    if (i + 1 == pieces.size()) cyStrip = cy;
    keptRows[i] = i + 1 == pieces.size() ? cy : std::min(cy, keptRows[i + 1]);
    cxTotal += cx;
  }
  DWORD* pDst = nullptr;
  HBITMAP hbmStrip = NewDib(cxTotal, cyStrip, &pDst);
  if (hbmStrip == nullptr) return m_hbmWell;  // out of memory: the images stay queued
  int xAt = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    int cx = 0, cy = 0;
    const DWORD* pSrc = DibBits(pieces[i], &cx, &cy);
    for (int y = 0; pSrc != nullptr && y < keptRows[i]; ++y)
      std::memcpy(pDst + size_t(y) * cxTotal + xAt, pSrc + size_t(y) * cx, size_t(cx) * 4);
    m_nJoinedPixels += size_t(cx) * size_t(std::max(keptRows[i], 0));
    xAt += cx;
  }
  // The queue is freed only now that its pixels are copied. Its width moves into the joined
  // bitmap, so StripWidth gives the same answer before and after.
  DropAppended();
  if (m_hbmWell != nullptr) ::DeleteObject(m_hbmWell);
  m_hbmWell = hbmStrip;
  return m_hbmWell;
}

// Takes the bitmap over without freeing the previous one. Callers delete or forget the old bitmap
// first; otherwise it would leak.
void CKitToolBarImages::SetWell(HBITMAP hbm) {
  DropAppended();
  m_hbmWell = hbm;
}

// Const because Well calls it while it joins; what the strip shows is not meant to change.
void CKitToolBarImages::DropAppended() const {
  for (HBITMAP hbm : m_appended) ::DeleteObject(hbm);
  m_appended.clear();
  m_cxAppended = 0;
}

// Adds the queued width instead of joining, so counting images after an append stays cheap.
int CKitToolBarImages::StripWidth() const {
  int cx = 0;
  BITMAP bm{};
  if (m_hbmWell != nullptr && ::GetObject(m_hbmWell, sizeof(bm), &bm)) cx = bm.bmWidth;
  return cx + m_cxAppended;
}

// The handle leaves the class here, so the waiting command images are drawn first and the caller
// sees finished pixels.
HBITMAP CKitToolBarImages::GetImageWell() const {
  DrawPendingCommandImages();
  return Well();
}

// Draws only the waiting images that cover column x, so asking for one pixel does not draw the
// whole strip. A point outside the strip gives -1.
COLORREF CKitToolBarImages::GetPixel(int x, int y) const {
  DrawPendingCommandImages(x, x + 1);
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(Well(), &cx, &cy);
  if (bits == nullptr || x < 0 || y < 0 || x >= cx || y >= cy) return (COLORREF)-1;
  return ToColor(bits[size_t(y) * cx + x]);
}

int CKitToolBarImages::GetAlpha(int x, int y) const {
  DrawPendingCommandImages(x, x + 1);
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(Well(), &cx, &cy);
  if (bits == nullptr || x < 0 || y < 0 || x >= cx || y >= cy) return -1;
  // Below 32 bits the stored high byte carries no meaning, so such strips report their pixels as
  // opaque.
  return m_nBitsPerPixel == 32 ? int(bits[size_t(y) * cx + x] >> 24) : 255;
}

COLORREF CKitToolBarImages::SetTransparentColor(COLORREF clrTransparent) {
  const COLORREF clrOld = m_clrTransparent;
  if (clrTransparent != m_clrTransparent) {
    m_clrTransparent = clrTransparent;
    // Both copies were derived with the old transparent colour in mind, so they are rebuilt at
    // once.
    CreateFadedImage(FALSE);
    CreateFadedImage(TRUE);
  }
  return clrOld;
}

// The offset is the index of the resource's first image in the strip, or -1 when the id was not
// loaded.
int CKitToolBarImages::GetResourceOffset(UINT uiResId) const {
  int nOffset = -1;
  return m_mapOrigResOffsets.Lookup(uiResId, nOffset) ? nOffset : -1;
}

// ---- Colour mapping -----------------------------------------------------------------------------

COLORREF CKitToolBarImages::StandardToSystemColor(COLORREF clr, BOOL bUseRGBQUAD) {
  // RGBQUAD order has red and blue exchanged, so the colour is swapped for the lookup and the
  // answer is swapped back. A colour outside the table is returned as it came.
  const COLORREF c = bUseRGBQUAD ? SwapRB(clr) : clr;
  for (const ColorPair& p : kColorMap)
    if (p.standard == c) {
      const COLORREF sys = ::GetSysColor(p.sysIndex);
      return bUseRGBQUAD ? SwapRB(sys) : sys;
    }
  return clr;
}

COLORREF CKitToolBarImages::SystemToStandardColor(COLORREF clr, BOOL bUseRGBQUAD) {
  const COLORREF c = bUseRGBQUAD ? SwapRB(clr) : clr;
  for (const ColorPair& p : kColorMap)
    if (::GetSysColor(p.sysIndex) == c) return bUseRGBQUAD ? SwapRB(p.standard) : p.standard;
  return clr;
}

// Works in two ways: with clrSrc -1 the four classic colours are mapped to system colours,
// otherwise clrSrc alone becomes clrDest. A source without a destination is refused, and so is a
// shared copy, whose pixels belong to another strip.
BOOL CKitToolBarImages::MapImageColors(BOOL bUseRGBQUAD, COLORREF clrSrc, COLORREF clrDest) {
  if (Well() == nullptr || m_bIsShared) return FALSE;
  if (clrSrc != (COLORREF)-1 && clrDest == (COLORREF)-1) return FALSE;
  DrawPendingCommandImages();
  // The change is made on a copy that replaces the bitmap only at the end, so running out of
  // memory leaves the strip as it was.
  HBITMAP hbmCopy = CopyDib(Well());
  if (hbmCopy == nullptr) return FALSE;
  if (clrSrc == (COLORREF)-1) {
    MapStandardColors(hbmCopy);
  } else {
    const COLORREF from = bUseRGBQUAD ? SwapRB(clrSrc) : clrSrc;
    const COLORREF to = bUseRGBQUAD ? SwapRB(clrDest) : clrDest;
    MapPixels(hbmCopy, [from, to](COLORREF c) { return c == from ? to : c; });
  }
  ::DeleteObject(Well());
  SetWell(hbmCopy);
  DropDerived();
  return TRUE;
}

// Multiplies each colour channel by its alpha, in place. With bCheck an image that looks
// premultiplied already is left alone.
BOOL CKitToolBarImages::PremultiplyAlpha(HBITMAP hbmp, BOOL bCheck) {
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbmp, &cx, &cy);
  if (bits == nullptr) return FALSE;
  const size_t n = size_t(cx) * cy;
  if (bCheck) {
    bool premultiplied = true;
    for (size_t i = 0; i < n && premultiplied; ++i) {
      const DWORD p = bits[i], a = p >> 24;
      // In premultiplied pixels no channel exceeds the alpha. A single pixel with alpha 128 and
      // red 200 therefore marks the whole image as not yet multiplied.
      premultiplied = ((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a;
    }
    if (premultiplied) return TRUE;
  }
  for (size_t i = 0; i < n; ++i) {
    const DWORD p = bits[i], a = p >> 24;
    // Rounds down: red 200 at alpha 128 becomes 100. The result never exceeds the alpha, so a
    // later check recognises the image as done.
    const DWORD r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
    bits[i] = a << 24 | r << 16 | g << 8 | b;
  }
  return TRUE;
}

// ---- Loading ------------------------------------------------------------------------------------

BOOL CKitToolBarImages::Load(UINT uiResId, HINSTANCE hinstRes, BOOL bAdd) {
  return LoadResource(MAKEINTRESOURCE(uiResId), hinstRes, bAdd);
}

BOOL CKitToolBarImages::LoadResource(LPCSTR lpszResourceName, HINSTANCE hinstRes, BOOL bAdd) {
  if (m_bIsShared || lpszResourceName == nullptr) return FALSE;
  return LoadResourceImage(lpszResourceName, hinstRes, bAdd, FALSE);
}

// The common path of first loads, appends and reloads: read the image, bring its colours or alpha
// into the strip's form, install or append it, then record where it came from. bReload is set by
// ReloadImages, which mirrors the finished strip itself.
BOOL CKitToolBarImages::LoadResourceImage(LPCSTR lpszResourceName, HINSTANCE hinst, BOOL bAdd, BOOL bReload) {
  EnsureShared();
  // A resource loaded by name has id 0. It is not recorded, so it gets no command images and
  // ReloadImages does not bring it back.
  const UINT uiResId = IS_INTRESOURCE(lpszResourceName) ? (UINT)(ULONG_PTR)lpszResourceName : 0;
  if (!bAdd) {
    // A replacing load gives up the old images before the new one is read, so a failure does not
    // restore them.
    FreeBitmaps();
    m_lstOrigResIds.RemoveAll();
    m_lstOrigResInstances.RemoveAll();
    m_mapOrigResOffsets.RemoveAll();
  } else if (uiResId != 0 && m_lstOrigResIds.Find(uiResId) != nullptr) {
    // The id is in the strip already: that counts as success, and its images are not added twice.
    return TRUE;
  }

  const BOOL bBlackHC = g_KitGlobalData.isBlackHighContrast;
  HBITMAP hbmp = nullptr;
  int nBpp = 0;
  // A PNG resource first, decoded by the platform's picture decoder.
  if (HRSRC hrsrc = ::FindResourceA(hinst, lpszResourceName, "PNG")) {
    const void* data = ::LockResource(::LoadResource(hinst, hrsrc));
    DecodedImage img;
    if (data != nullptr &&
        DecodeImage(data, ::SizeofResource(hinst, hrsrc), img) == ImageStatus::Ok && !img.IsEmpty()) {
      DWORD* bits = nullptr;
      hbmp = NewDib(img.width, img.height, &bits);
      if (hbmp != nullptr) {
        // Each decoded pixel is four bytes in the order blue, green, red, alpha, packed here with
        // blue in the low byte.
        for (int y = 0; y < img.height; ++y) {
          const uint8_t* s = img.Row(y);
          for (int x = 0; x < img.width; ++x, s += 4)
            bits[size_t(y) * img.width + x] = DWORD(s[3]) << 24 | DWORD(s[2]) << 16 | DWORD(s[1]) << 8 | s[0];
        }
        nBpp = 32;
      }
    }
  }
  // Reached when there is no PNG resource of this name, or when it could not be decoded.
  if (hbmp == nullptr) {
    // A DIB section keeps the depth stored in the resource, so nBpp tells the image's own depth
    // and not the display's.
    UINT uiFlags = LR_CREATEDIBSECTION;
    // A first load skips the mapping only for the black high-contrast scheme, a reload for any
    // high-contrast mode.
    const BOOL bMap3D = bReload ? (m_bMapTo3DColors && !g_KitGlobalData.IsHighContrastMode())
                                : (m_bMapTo3DColors && !bBlackHC);
    if (bMap3D) uiFlags |= LR_LOADMAP3DCOLORS;
    HBITMAP hbmLoaded = (HBITMAP)::LoadImageA(hinst, lpszResourceName, IMAGE_BITMAP, 0, 0, uiFlags);
    if (hbmLoaded == nullptr) return FALSE;
    hbmp = ToDib32(hbmLoaded, &nBpp);
    ::DeleteObject(hbmLoaded);
    if (hbmp == nullptr) return FALSE;
  }

  // Images with alpha are never colour-mapped here. At 8 bits or less the loader's own mapping has
  // done the work, so only deeper images are mapped below; the black high-contrast scheme maps
  // every depth under 32.
  if (nBpp == 32) {
    PremultiplyAlpha(hbmp, m_bAutoCheckPremlt);
  } else if ((nBpp > 8 && m_bMapTo3DColors) || bBlackHC) {
    MapStandardColors(hbmp);
  }
  // A strip that mixes images with and without alpha is drawn as one with alpha: the images
  // without it become opaque, but for their background colour.
  // The new images then hold alpha too, and the images drawn over them for their commands
  // keep their own coverage instead of being laid over the face colour.
  BOOL bImagesAlpha = nBpp == 32;
  if (bAdd && IsValid() && nBpp != m_nBitsPerPixel && (nBpp == 32 || m_nBitsPerPixel == 32)) {
    const COLORREF clrBack = m_clrTransparent != (COLORREF)-1 ? m_clrTransparent : g_KitGlobalData.colorBtnFace;
    if (nBpp == 32) DrawPendingCommandImages();  // drawn as they would have been before
    // The side that lacks alpha is converted: the existing strip when the new image has 32 bits,
    // otherwise the new image.
    GiveOpaqueAlpha(nBpp == 32 ? Well() : hbmp, clrBack);
    bImagesAlpha = TRUE;
  }
  // While appending, the depth only grows: a 24-bit image added to a 32-bit strip leaves it at 32,
  // which fits because that image has just been given alpha.
  m_nBitsPerPixel = std::max(m_nBitsPerPixel, nBpp);
  // The command images of the toolbar of the same id: drawn when first asked for, but at once
  // when the strip is mirrored as it is appended (a mirrored image is drawn mirrored).
  std::vector<UINT> commands;
  CSize sizeCommandImage;
  if (uiResId != 0 && KitGetCommandImages() != nullptr) commands = ToolbarCommands(hinst, uiResId, &sizeCommandImage);
  const COLORREF clrCommandFace = m_clrTransparent != (COLORREF)-1 ? m_clrTransparent : g_KitGlobalData.colorBtnFace;
  int nLoadedHeight = 0;
  DibBits(hbmp, nullptr, &nLoadedHeight);
  const BOOL bDrawNow = bAdd && s_bMirror && !bReload;
  if (bDrawNow && !commands.empty())
    KitApplyCommandImages(hbmp, commands.data(), int(commands.size()), sizeCommandImage.cx, sizeCommandImage.cy,
                          bImagesAlpha, clrCommandFace);
  int xFirst = 0;
  // Taken before AddImage widens the strip: this is the column where the new images begin.
  if (bAdd) xFirst = StripWidth();

  if (bAdd) {
    // m_iCount is still the old count here, which makes it the index of the first new image.
    if (uiResId != 0) m_mapOrigResOffsets.SetAt(uiResId, m_iCount);
    // A reload mirrors the whole strip once at its end.
    const BOOL bMirror = s_bMirror;
    if (bReload) s_bMirror = FALSE;
    // Everything is converted to 32 bits by now, so AddImage must not take the depth from this
    // bitmap; it was settled above.
    const int nIndex = AddImage(hbmp, FALSE);
    s_bMirror = bMirror;
    ::DeleteObject(hbmp);
    if (nIndex < 0) return FALSE;
    // AddImage marks the strip as changed, but loading a resource is no edit that needs saving.
    m_bModified = FALSE;
  } else {
    // The strip now owns hbmp, which is why this branch does not delete it.
    SetWell(hbmp);
    if (uiResId != 0) m_mapOrigResOffsets.SetAt(uiResId, 0);
  }
  if (!bDrawNow && !commands.empty())
    NotePendingCommandImages(commands, sizeCommandImage, xFirst, nLoadedHeight, bImagesAlpha, clrCommandFace);
  if (uiResId != 0) {
    // The two lists grow together, since ReloadImages walks them side by side to pair each id with
    // its module.
    m_lstOrigResIds.AddTail(uiResId);
    m_lstOrigResInstances.AddTail(hinst);
  }
  UpdateCount();
  DropDerived();
  return TRUE;
}

// Reads the command ids of the toolbar resource that shares the bitmap's id. Without such a
// resource the list is empty and *pSizeImage is left alone.
std::vector<UINT> CKitToolBarImages::ToolbarCommands(HINSTANCE hinst, UINT uiResId, CSize* pSizeImage) {
  std::vector<UINT> commands;
  HRSRC hrsrc = ::FindResourceA(hinst, MAKEINTRESOURCE(uiResId), RT_TOOLBAR);
  if (hrsrc == nullptr) return commands;
  // The toolbar resource: version, image width and height, item count, then the items' command
  // ids (0 for a separator, which has no image).
  const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(hinst, hrsrc)));
  const DWORD nSize = ::SizeofResource(hinst, hrsrc);
  // The words are stored low byte first. The lambda checks no bounds, so the size is tested before
  // its first use.
  auto word = [p](DWORD at) { return UINT(p[at] | p[at + 1] << 8); };
  if (p == nullptr || nSize < 8 || word(0) != 1) return commands;
  *pSizeImage = CSize(int(word(2)), int(word(4)));
  // Stops at the end of the resource even if the count promises more. Items 101, 0, 102 sit at
  // offsets 8, 10 and 12 and give two commands, so the list index matches the image index.
  for (DWORD i = 0, n = word(6); i < n && 8 + 2 * i + 1 < nSize; ++i)
    if (UINT id = word(8 + 2 * i)) commands.push_back(id);
  return commands;
}

void CKitToolBarImages::NotePendingCommandImages(const std::vector<UINT>& commands, CSize sizeImage, int xFirst,
                                                 int nRows, BOOL bAlpha, COLORREF clrFace) {
  if (sizeImage.cx <= 0 || sizeImage.cy <= 0) return;
  const int nWidth = StripWidth();  // appended images still queued count too
  for (size_t i = 0; i < commands.size(); ++i) {
    PendingCommandImage image;
    // The toolbar's own image size sets the spacing: with xFirst 48 and images 16 wide, the second
    // command's image starts at 64.
    image.x = xFirst + int(i) * sizeImage.cx;
    if (image.x + sizeImage.cx > nWidth) break;  // past the loaded bitmap's end
    image.cx = sizeImage.cx;
    image.cy = sizeImage.cy;
    image.nRows = nRows;
    image.nCommand = commands[i];
    image.bAlpha = bAlpha;
    image.clrFace = clrFace;
    m_pendingCommandImages.push_back(image);
  }
  if (!m_pendingCommandImages.empty()) StripsWithPendingImages().insert(this);
}

// Draws the waiting images that touch the columns from x0 up to, but not including, x1; the others
// go on waiting. It is const because reading methods trigger it.
void CKitToolBarImages::DrawPendingCommandImages(int x0, int x1) const {
  if (m_pendingCommandImages.empty()) return;
  // Taken out of the list before they are drawn: the source is asked once for each.
  std::vector<PendingCommandImage> images;
  std::vector<PendingCommandImage>& pending = m_pendingCommandImages;
  auto it = std::stable_partition(pending.begin(), pending.end(), [x0, x1](const PendingCommandImage& image) {
    // TRUE means the image keeps waiting. For columns 20 to 21 an image covering 16 to 32 is
    // drawn, while one starting at 32 stays in the list.
    return image.x >= x1 || image.x + image.cx <= x0;
  });
  images.assign(it, pending.end());
  pending.erase(it, pending.end());
  if (pending.empty()) StripsWithPendingImages().erase(const_cast<CKitToolBarImages*>(this));
  int nWidth = 0, nHeight = 0;
  DWORD* pBits = DibBits(Well(), &nWidth, &nHeight);
  if (pBits == nullptr) return;
  // The strip may have become lower since the image was noted, so the rows are limited to the
  // bitmap's height. Where something was drawn, the same columns of the light and shadow copies
  // are made anew.
  for (const PendingCommandImage& image : images)
    if (DrawCommandImageAt(pBits, nWidth, std::min(image.nRows, nHeight), image.x, image.nCommand, image.cx, image.cy,
                           image.bAlpha, image.clrFace))
      RederiveColumns(image.x, image.x + image.cx);
}

void CKitToolBarImages::DropPendingCommandImages() const {
  m_pendingCommandImages.clear();
  StripsWithPendingImages().erase(const_cast<CKitToolBarImages*>(this));
}

void CKitToolBarImages::DrawEveryPendingCommandImage() {
  // Loops over a copy of the set, because each strip removes itself from the original once nothing
  // is waiting.
  const std::set<CKitToolBarImages*> strips = StripsWithPendingImages();
  for (CKitToolBarImages* pStrip : strips) pStrip->DrawPendingCommandImages();
}

// Draws command images over nCount existing images from iFirst on, and returns how many were
// drawn. A range beyond the strip is refused as a whole.
int CKitToolBarImages::ApplyCommandImages(int iFirst, const UINT* pCommands, int nCount) {
  if (Well() == nullptr || m_bIsShared || iFirst < 0 || iFirst + nCount > m_iCount) return 0;
  DrawPendingCommandImages();
  int cx = 0, cy = 0;
  DWORD* bits = kitimages::DibBits(Well(), &cx, &cy);
  if (bits == nullptr) return 0;
  // The images from iFirst on, as a strip of their own.
  HBITMAP hbmPart = kitimages::NewDib(nCount * m_sizeImage.cx, m_sizeImage.cy, nullptr);
  DWORD* part = kitimages::DibBits(hbmPart);
  if (part == nullptr) return 0;
  // The part has rows of w pixels and the strip rows of cx, so both copies go row by row; x0 is
  // the first column of image iFirst.
  const int w = nCount * m_sizeImage.cx, x0 = iFirst * m_sizeImage.cx;
  for (int y = 0; y < m_sizeImage.cy && y < cy; ++y)
    std::memcpy(part + size_t(y) * w, bits + size_t(y) * cx + x0, size_t(w) * sizeof(DWORD));
  const COLORREF clrFace = m_clrTransparent != (COLORREF)-1 ? m_clrTransparent : g_KitGlobalData.colorBtnFace;
  const int nDrawn =
      KitApplyCommandImages(hbmPart, pCommands, nCount, m_sizeImage.cx, m_sizeImage.cy, m_nBitsPerPixel == 32, clrFace);
  for (int y = 0; y < m_sizeImage.cy && y < cy; ++y)
    std::memcpy(bits + size_t(y) * cx + x0, part + size_t(y) * w, size_t(w) * sizeof(DWORD));
  ::DeleteObject(hbmPart);
  // Pixels that nothing was drawn over are written back as they were, so the derived copies stay
  // valid when the count is 0.
  if (nDrawn > 0) DropDerived();
  return nDrawn;
}

BOOL CKitToolBarImages::LoadFromFile(LPCSTR lpszBmpFileName) {
  if (m_bIsShared || lpszBmpFileName == nullptr) return FALSE;
  CString strPath = lpszBmpFileName;
  // A bare name such as "tools.bmp" is looked for beside the program file, not in the current
  // directory. A name with a separator or drive is used as given.
  if (strPath.FindOneOf("\\/:") < 0) strPath = ProgramFolder() + strPath;

  EnsureShared();
  FreeBitmaps();
  UINT uiFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
  if (m_bMapTo3DColors) uiFlags |= LR_LOADMAP3DCOLORS;
  HBITMAP hbmLoaded = (HBITMAP)::LoadImageA(nullptr, strPath, IMAGE_BITMAP, 0, 0, uiFlags);
  if (hbmLoaded == nullptr) return FALSE;
  int nBpp = 0;
  HBITMAP hbmp = ToDib32(hbmLoaded, &nBpp);
  ::DeleteObject(hbmLoaded);
  if (hbmp == nullptr) return FALSE;

  m_bUserImagesList = TRUE;
  // Kept for ReloadImages, which reads the file again, and for SaveToFile, which writes back to it
  // when no other name is given.
  m_strUDLPath = strPath;
  const DWORD dwAttr = ::GetFileAttributesA(strPath);
  m_bReadOnly = dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY) != 0;
  m_nBitsPerPixel = nBpp;
  // Images of 8 bits or less were left to the loader's own mapping, which m_bMapTo3DColors
  // switches on above.
  if (nBpp > 8 && nBpp < 32) {
    MapStandardColors(hbmp);
  } else if (nBpp == 32) {
    // A file this strip wrote holds premultiplied pixels already: never premultiply twice.
    PremultiplyAlpha(hbmp, TRUE);
  }
  SetWell(hbmp);
  m_bModified = FALSE;
  UpdateCount();
  DropDerived();
  return TRUE;
}

// ---- Building -----------------------------------------------------------------------------------

int CKitToolBarImages::AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel) {
  // The caller keeps hbmp, since only a converted copy is stored. The result is the index of the
  // last image in the strip, so a bitmap holding several images does not report its first; -1
  // means nothing was added.
  if (m_bIsShared || hbmp == nullptr) return -1;
  int nBpp = 0;
  HBITMAP hbmNew = ToDib32(hbmp, &nBpp);
  if (hbmNew == nullptr) return -1;
  // Mirrored on its own before it is queued, so the images already in the strip are not flipped
  // again.
  if (s_bMirror) MirrorDib(hbmNew, m_sizeImage.cx);

  int cxNew = 0, cyNew = 0;
  if (DibBits(hbmNew, &cxNew, &cyNew) == nullptr) {
    ::DeleteObject(hbmNew);
    return -1;
  }
  // Queued, joined to the strip when its bitmap is first read (Well).
  m_appended.push_back(hbmNew);
  // Must match the queued bitmaps: UpdateCount and StripWidth count from it without joining
  // anything.
  m_cxAppended += cxNew;
  // The images waiting keep the rows the longer strip keeps of them.
  for (PendingCommandImage& image : m_pendingCommandImages) image.nRows = std::min(image.nRows, cyNew);
  if (bSetBitPerPixel) m_nBitsPerPixel = nBpp;
  m_bModified = TRUE;
  UpdateCount();
  DropDerived();
  return m_iCount - 1;
}

int CKitToolBarImages::AddIcon(HICON hIcon, BOOL bAlphaBlend) {
  if (m_bIsShared) return -1;
  // Without an icon there is nothing that could supply alpha, so the new image becomes a plain
  // cell in the face colour.
  const BOOL bAlpha = bAlphaBlend && hIcon != nullptr;
  DWORD* bits = nullptr;
  HBITMAP hbmp = NewDib(m_sizeImage.cx, m_sizeImage.cy, &bits);
  if (hbmp == nullptr) return -1;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
  // An icon added without alpha is laid over the button face, which then shows through its
  // transparent parts.
  if (!bAlpha) dc.FillRect(CRect(CPoint(0, 0), m_sizeImage), &g_KitGlobalData.brushBtnFace);
  if (hIcon != nullptr)
    ::DrawIconEx(dc.GetSafeHdc(), 0, 0, hIcon, m_sizeImage.cx, m_sizeImage.cy, 0, nullptr, DI_NORMAL);
  ::SelectObject(dc.GetSafeHdc(), hOld);
  if (bAlpha) {
    // Set here because AddImage is told not to touch the depth. The check below leaves pixels that
    // are premultiplied already as they are.
    m_nBitsPerPixel = 32;
    PremultiplyAlpha(hbmp, TRUE);
  }
  const int nIndex = AddImage(hbmp, FALSE);
  ::DeleteObject(hbmp);
  return nIndex;
}

// Overwrites one image of a strip loaded from a user file; other strips refuse. The caller keeps
// hbmp.
BOOL CKitToolBarImages::ReplaceImage(int iImage, HBITMAP hbmp) {
  if (!m_bUserImagesList || m_bIsShared || hbmp == nullptr || iImage < 0 || iImage >= m_iCount) return FALSE;
  DrawPendingCommandImages();
  HBITMAP hbmSrc = ToDib32(hbmp, nullptr);
  int cxSrc = 0, cySrc = 0, cx = 0, cy = 0;
  DWORD* pSrc = DibBits(hbmSrc, &cxSrc, &cySrc);
  DWORD* pDst = DibBits(Well(), &cx, &cy);
  if (pSrc == nullptr || pDst == nullptr) {
    if (hbmSrc) ::DeleteObject(hbmSrc);
    return FALSE;
  }
  // Nothing is scaled. For a 16 x 15 image a 24 x 24 source gives its top-left 16 x 15 pixels, and
  // a smaller source leaves the rest of the old image in place.
  const int w = std::min<int>(m_sizeImage.cx, cxSrc), h = std::min<int>({(int)m_sizeImage.cy, cySrc, cy});
  for (int y = 0; y < h; ++y)
    std::memcpy(pDst + size_t(y) * cx + size_t(iImage) * m_sizeImage.cx, pSrc + size_t(y) * cxSrc, size_t(w) * 4);
  ::DeleteObject(hbmSrc);
  m_bModified = TRUE;
  DropDerived();
  return TRUE;
}

void CKitToolBarImages::UseWholeBitmapAsImage() {
  BITMAP bm{};
  if (Well() == nullptr || !::GetObject(Well(), sizeof(bm), &bm)) return;
  DrawPendingCommandImages();
  // The count is not derived from the size here; the next line sets it to the one image the strip
  // now is.
  SetImageSize(CSize(bm.bmWidth, bm.bmHeight), FALSE);
  m_iCount = 1;
  CreateFadedImage(FALSE);
  CreateFadedImage(TRUE);
}

void CKitToolBarImages::Clear() {
  // Must come before m_bIsShared is reset, or a shared copy would delete its owner's bitmap. The
  // image size and the transparent colour outlive Clear, so the strip can be loaded again without
  // setting them anew.
  FreeBitmaps();
  m_bIsShared = FALSE;
  m_bReadOnly = FALSE;
  m_lstOrigResIds.RemoveAll();
  m_lstOrigResInstances.RemoveAll();
  m_mapOrigResOffsets.RemoveAll();
  m_strUDLPath.Empty();
  m_bUserImagesList = FALSE;
  m_iCount = 0;
  m_bModified = FALSE;
  m_bIsGray = FALSE;
  m_nGrayPercentage = 0;
}

// Makes an independent copy with its own pixels and resource records. Waiting command images are
// drawn first, so that the target starts complete; the light and shadow copies are not carried
// over.
BOOL CKitToolBarImages::CopyTo(CKitToolBarImages& imageList) {
  if (&imageList == this || imageList.m_bIsShared) return FALSE;
  DrawPendingCommandImages();
  imageList.Clear();
  if (Well() != nullptr) {
    imageList.SetWell(CopyDib(Well()));
    if (imageList.m_hbmWell == nullptr) return FALSE;
  }
  imageList.m_sizeImage = m_sizeImage;
  imageList.m_nWidth = m_nWidth;
  imageList.m_nHeight = m_nHeight;
  imageList.m_sizeImageDest = m_sizeImageDest;
  imageList.m_bUserImagesList = m_bUserImagesList;
  imageList.m_strUDLPath = m_strUDLPath;
  imageList.m_bModified = m_bModified;
  imageList.m_iCount = m_iCount;
  imageList.m_clrTransparent = m_clrTransparent;
  imageList.m_bReadOnly = m_bReadOnly;
  imageList.m_clrImageShadow = m_clrImageShadow;
  imageList.m_bFadeInactive = m_bFadeInactive;
  imageList.m_nBitsPerPixel = m_nBitsPerPixel;
  for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != nullptr;)
    imageList.m_lstOrigResIds.AddTail(m_lstOrigResIds.GetNext(pos));
  for (POSITION pos = m_lstOrigResInstances.GetHeadPosition(); pos != nullptr;)
    imageList.m_lstOrigResInstances.AddTail(m_lstOrigResInstances.GetNext(pos));
  for (POSITION pos = m_mapOrigResOffsets.GetStartPosition(); pos != nullptr;) {
    UINT uiId = 0;
    int nOffset = 0;
    m_mapOrigResOffsets.GetNextAssoc(pos, uiId, nOffset);
    imageList.m_mapOrigResOffsets.SetAt(uiId, nOffset);
  }
  return TRUE;
}

// Makes imageList borrow this strip's bitmap. The borrower must not be used once this strip has
// replaced or freed that bitmap, as an append, a reload or a recolouring does.
BOOL CKitToolBarImages::MakeSharedCopy(CKitToolBarImages& imageList) {
  if (&imageList == this) return FALSE;
  DrawPendingCommandImages();  // the copy draws from the same bitmap
  imageList.Clear();
  // Set after Clear, which resets it. From here on the borrower deletes nothing and refuses
  // changes to the pixels.
  imageList.m_bIsShared = TRUE;
  imageList.m_sizeImage = m_sizeImage;
  imageList.m_nWidth = m_nWidth;
  imageList.m_nHeight = m_nHeight;
  imageList.m_sizeImageDest = m_sizeImageDest;
  // The derived copies are not shared: this strip may rebuild or free them at any time.
  imageList.SetWell(Well());
  imageList.m_bUserImagesList = m_bUserImagesList;
  imageList.m_iCount = m_iCount;
  imageList.m_nBitsPerPixel = m_nBitsPerPixel;
  imageList.m_bReadOnly = TRUE;
  return TRUE;
}

void CKitToolBarImages::ReloadImages() {
  if (m_bIsShared) return;
  if (m_bUserImagesList) {
    if (!m_strUDLPath.IsEmpty()) {
      // Passed on as a copy of its own, because LoadFromFile assigns to m_strUDLPath.
      const CString strPath = m_strUDLPath;
      LoadFromFile(strPath);
    }
  } else if (!m_lstOrigResIds.IsEmpty()) {
    // Gathered first: the lists are emptied below and filled again by each load.
    std::vector<std::pair<UINT, HINSTANCE>> resources;
    POSITION posInst = m_lstOrigResInstances.GetHeadPosition();
    for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != nullptr;) {
      const UINT uiId = m_lstOrigResIds.GetNext(pos);
      HINSTANCE hinst = posInst != nullptr ? m_lstOrigResInstances.GetNext(posInst) : nullptr;
      resources.emplace_back(uiId, hinst);
    }
    FreeBitmaps();
    m_lstOrigResIds.RemoveAll();
    m_lstOrigResInstances.RemoveAll();
    m_mapOrigResOffsets.RemoveAll();
    // The first append records m_iCount as its offset, so the count has to restart at 0.
    m_iCount = 0;
    // The resources are appended one after another in their old order. One that no longer loads is
    // left out, and the offsets of those after it are recorded anew.
    for (const auto& r : resources) LoadResourceImage(MAKEINTRESOURCE(r.first), r.second, TRUE, TRUE);
  }
  UpdateCount();
  // Neither way of loading has mirrored anything yet: the appends suspend it during a reload, and
  // LoadFromFile leaves it out.
  if (s_bMirror) Mirror();
  DropDerived();
  if (m_bIsGray) GrayImages(m_nGrayPercentage);
  m_clrImageShadow = g_KitGlobalData.colorBtnShadow;
}

// ---- Changing the images ------------------------------------------------------------------------

BOOL CKitToolBarImages::GrayImages(int nGrayPercentage) {
  // Recorded before the checks below, so ReloadImages applies the gray even if there was no bitmap
  // at the time.
  m_bIsGray = TRUE;
  m_nGrayPercentage = nGrayPercentage;
  if (Well() == nullptr || m_bIsShared) return FALSE;
  // On such displays the request counts as done, but the pixels stay as they are.
  if (g_KitGlobalData.bitsPerPixel <= 8 || g_KitGlobalData.isWin9x) return TRUE;
  DrawPendingCommandImages();
  HBITMAP hbmCopy = CopyDib(Well());
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbmCopy, &cx, &cy);
  if (bits == nullptr) {
    if (hbmCopy) ::DeleteObject(hbmCopy);
    return FALSE;
  }
  const int nPercent = nGrayPercentage <= 0 ? 130 : nGrayPercentage;
  if (m_nBitsPerPixel == 32 && Shared().pfnAlphaBlend != nullptr) {
    for (size_t i = 0; i < size_t(cx) * cy; ++i) {
      const DWORD p = bits[i], a = p >> 24;
      // A fully transparent pixel has no colour to restore, and dividing by its alpha would fail.
      if (a == 0) continue;
      // The lightness of the pixel's own colour (the stored one is multiplied by alpha).
      COLORREF straight = RGB(std::min<DWORD>(255, ((p >> 16) & 0xFF) * 255 / a),
                              std::min<DWORD>(255, ((p >> 8) & 0xFF) * 255 / a), std::min<DWORD>(255, (p & 0xFF) * 255 / a));
      double H = 0, S = 0, L = 0;
      CKitDrawManager::RGBtoHSL(straight, &H, &S, &L);
      // Saturation 0 leaves only the lightness, which the percentage then brightens or darkens.
      // The colour was restored first: stored red 64 at alpha 128 stands for 127.
      COLORREF gray = CKitDrawManager::ColorByRatio(CKitDrawManager::HLStoRGB(H, L, 0), nPercent / 100.0);
      bits[i] = a << 24 | (GetRValue(gray) * a / 255) << 16 | (GetGValue(gray) * a / 255) << 8 | GetBValue(gray) * a / 255;
    }
  } else {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmCopy);
    {
      // The inner block ends the draw manager while its bitmap is still selected into dc.
      CKitDrawManager dm(dc);
      dm.GrayRect(CRect(0, 0, cx, cy), nPercent,
                  m_clrTransparent == (COLORREF)-1 ? g_KitGlobalData.colorBtnFace : m_clrTransparent);
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
  }
  ::DeleteObject(Well());
  SetWell(hbmCopy);
  DropDerived();
  return TRUE;
}

// Moves the colours by the distance between clrBase and clrTone in hue, saturation and lightness,
// so shades of the base become matching shades of the tone.
void CKitToolBarImages::ShiftImageColors(COLORREF clrBase, COLORREF clrTone) {
  if (Well() == nullptr || m_bIsShared) return;
  DrawPendingCommandImages();
  HBITMAP hbmCopy = CopyDib(Well());
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbmCopy, &cx, &cy);
  if (bits == nullptr) {
    if (hbmCopy) ::DeleteObject(hbmCopy);
    return;
  }
  double hBase = 0, sBase = 0, lBase = 0, hTone = 0, sTone = 0, lTone = 0;
  CKitDrawManager::RGBtoHSL(clrBase, &hBase, &sBase, &lBase);
  CKitDrawManager::RGBtoHSL(clrTone, &hTone, &sTone, &lTone);
  const double dH = hTone - hBase, dS = sTone - sBase, dL = lTone - lBase;
  auto shift = [&](COLORREF c) {
    double H = 0, S = 0, L = 0;
    CKitDrawManager::RGBtoHSL(c, &H, &S, &L);
    // Each component stops at its limit and the hue does not wrap: lightness 0.9 shifted by 0.2
    // gives 1.0. HLStoRGB takes lightness before saturation, the reverse of RGBtoHSL.
    return CKitDrawManager::HLStoRGB(std::clamp(H + dH, 0.0, 1.0), std::clamp(L + dL, 0.0, 1.0),
                                     std::clamp(S + dS, 0.0, 1.0));
  };
  const size_t n = size_t(cx) * cy;
  if (m_nBitsPerPixel == 32) {
    for (size_t i = 0; i < n; ++i) {
      const DWORD p = bits[i], a = p >> 24;
      if (a == 0) continue;
      // The pixel's own colour (the stored one is multiplied by alpha), shifted and multiplied
      // again.
      const COLORREF straight =
          RGB(std::min<DWORD>(255, ((p >> 16) & 0xFF) * 255 / a), std::min<DWORD>(255, ((p >> 8) & 0xFF) * 255 / a),
              std::min<DWORD>(255, (p & 0xFF) * 255 / a));
      const COLORREF c = shift(straight);
      bits[i] = a << 24 | (GetRValue(c) * a / 255) << 16 | (GetGValue(c) * a / 255) << 8 | GetBValue(c) * a / 255;
    }
  } else {
    const COLORREF clrTransparent = m_clrTransparent == (COLORREF)-1 ? g_KitGlobalData.colorBtnFace : m_clrTransparent;
    // The transparent colour is held fixed, since a shifted background would no longer be
    // recognised as transparent.
    MapPixels(hbmCopy, [&](COLORREF c) { return c == clrTransparent ? c : shift(c); });
  }
  ::DeleteObject(Well());
  SetWell(hbmCopy);
  DropDerived();
}

// Works in place on the strip and on its derived copies, so these stay matched without being
// rebuilt. A second call turns the images back.
BOOL CKitToolBarImages::Mirror() {
  if (Well() == nullptr || m_bIsShared) return FALSE;
  DrawPendingCommandImages();
  MirrorDib(Well(), m_sizeImage.cx);
  if (m_hbmImageLight) MirrorDib(m_hbmImageLight, m_sizeImage.cx);
  if (m_hbmImageShadow) MirrorDib(m_hbmImageShadow, m_sizeImage.cx);
  return TRUE;
}

// Rebuilds the shadow copy or the light one from the strip and always drops the old copy first,
// except on a shared strip, which is left alone.
BOOL CKitToolBarImages::CreateFadedImage(BOOL bShadow) {
  if (m_bIsShared) return FALSE;
  HBITMAP& hbmTarget = bShadow ? m_hbmImageShadow : m_hbmImageLight;
  if (hbmTarget) ::DeleteObject(hbmTarget);
  hbmTarget = nullptr;
  if (Well() == nullptr) return FALSE;
  // TRUE does not promise a copy: with 8 bits or less, or on Windows 9x, there is none, so the
  // target must still be tested for null.
  if (g_KitGlobalData.bitsPerPixel <= 8 || g_KitGlobalData.isWin9x) return TRUE;
  // Light copies are made only for strips of 1 to 4 bits, unless m_bAlwaysLight asks for one. A
  // 24-bit strip therefore normally has only a shadow copy.
  if (!bShadow && !(m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 4) && !m_bAlwaysLight) return FALSE;

  // Images still waiting for their command's drawing join the copy when they are drawn.
  HBITMAP hbmCopy = CopyDib(Well());
  if (DibBits(hbmCopy) == nullptr) {
    if (hbmCopy) ::DeleteObject(hbmCopy);
    return FALSE;
  }
  // The colours and percentage used are kept in the strip, so RederiveColumns can later redo some
  // columns to match the rest, even if the look has changed since.
  DerivedLook& look = bShadow ? m_shadowLook : m_lightLook;
  look.clrTransparent =
      (m_clrTransparent == (COLORREF)-1 || m_nBitsPerPixel == 32) ? g_KitGlobalData.colorBtnFace : m_clrTransparent;
  if (bShadow)
    look.clrTone = g_KitGlobalData.bitsPerPixel > 8 ? CKitDrawManager::ColorPercent(LookDisabledImageColor(), 67)
                                                    : g_KitGlobalData.colorBtnShadow;
  look.nPercent = m_nLightPercentage;
  DeriveDib(hbmCopy, bShadow, look);
  hbmTarget = hbmCopy;
  return TRUE;
}

// Changes hbm in place. The shadow is a flat silhouette in which everything but the transparent
// colour takes the tone; the light copy is brightened by the draw manager.
void CKitToolBarImages::DeriveDib(HBITMAP hbm, BOOL bShadow, const DerivedLook& look) {
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbm, &cx, &cy);
  if (bits == nullptr) return;
  if (bShadow) {
    // (A colour with a flag in its high byte matches no pixel.)
    const DWORD tone = ToPixel(look.clrTone);
    const DWORD transparent = (look.clrTransparent & 0xFF000000u) ? 0xFFFFFFFFu : ToPixel(look.clrTransparent);
    for (DWORD *p = bits, *end = bits + size_t(cx) * cy; p != end; ++p)
      if ((*p & 0x00FFFFFFu) != transparent) *p = tone;
  } else {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    {
      CKitDrawManager dm(dc);
      dm.HighlightRect(CRect(0, 0, cx, cy), look.nPercent, look.clrTransparent);
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
  }
}

// Brings the light and shadow copies up to date for the columns x0 to x1 after a command image was
// drawn there. The range is cut to the strip, and an empty one does nothing.
void CKitToolBarImages::RederiveColumns(int x0, int x1) const {
  int cx = 0, cy = 0;
  const DWORD* src = DibBits(Well(), &cx, &cy);
  x0 = std::max(x0, 0);
  x1 = std::min(x1, cx);
  if (src == nullptr || x0 >= x1) return;
  for (const BOOL bShadow : {FALSE, TRUE}) {
    HBITMAP hbmTarget = bShadow ? m_hbmImageShadow : m_hbmImageLight;
    int cxTarget = 0, cyTarget = 0;
    DWORD* dst = DibBits(hbmTarget, &cxTarget, &cyTarget);
    // A copy that is missing or has another size does not belong to the present strip and is
    // skipped.
    if (dst == nullptr || cxTarget != cx || cyTarget != cy) continue;
    // The columns are derived apart (the copy may be selected for drawing) and copied in.
    const int w = x1 - x0;
    DWORD* part = nullptr;
    HBITMAP hbmPart = NewDib(w, cy, &part);
    if (hbmPart == nullptr) continue;
    for (int y = 0; y < cy; ++y) std::memcpy(part + size_t(y) * w, src + size_t(y) * cx + x0, size_t(w) * 4);
    DeriveDib(hbmPart, bShadow, bShadow ? m_shadowLook : m_lightLook);
    // Asked for again because DeriveDib may have drawn with GDI, and DibBits flushes that before
    // the pixels are read.
    part = DibBits(hbmPart);
    for (int y = 0; y < cy; ++y) std::memcpy(dst + size_t(y) * cx + x0, part + size_t(y) * w, size_t(w) * 4);
    ::DeleteObject(hbmPart);
  }
}

// ---- Writing the file ---------------------------------------------------------------------------

namespace {

// Writes the low byte first whatever the processor's own order, as the bitmap file format wants
// it.
void Put16(std::vector<BYTE>& v, uint32_t x) {
  v.push_back(BYTE(x));
  v.push_back(BYTE(x >> 8));
}
void Put32(std::vector<BYTE>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

// The packed DIB of the strip (bottom-up rows): 8 bits with a colour table of the strip's own
// colours mapped back to the classic ones for strips of 8 bits or less (24 bits when they hold
// more than 256 colours), 32 bits for alpha strips, 24 bits for the rest.
std::vector<BYTE> PackedDib(const DWORD* bits, int cx, int cy, int nStripBpp) {
  int nBits = nStripBpp == 32 ? 32 : 24;
  std::vector<DWORD> palette;
  std::map<DWORD, int> index;
  if (nStripBpp <= 8) {
    // Stops as soon as a 257th colour turns up; the palette is then too large and the strip is
    // written with 24 bits.
    for (size_t i = 0; i < size_t(cx) * cy && palette.size() <= 256; ++i) {
      const DWORD c = bits[i] & 0x00FFFFFF;
      // A colour seen before is not inserted again, so each palette position stays the index
      // stored in the map.
      if (index.emplace(c, int(palette.size())).second) palette.push_back(c);
    }
    if (palette.size() <= 256) nBits = 8;
  }
  const int nColors = nBits == 8 ? int(palette.size()) : 0;
  // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, rounded up to 256, which
  // makes 32 bytes with 2 of padding.
  const uint32_t stride = ((uint32_t(cx) * nBits + 31) & ~31u) / 8;
  std::vector<BYTE> dib;
  // The fields of a BITMAPINFOHEADER in order. SaveToFile reads the colour count back from byte
  // 32, so their sizes and order must stay.
  Put32(dib, 40);
  Put32(dib, uint32_t(cx));
  Put32(dib, uint32_t(cy));
  Put16(dib, 1);
  Put16(dib, uint32_t(nBits));
  Put32(dib, 0);  // BI_RGB
  Put32(dib, stride * uint32_t(cy));
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, uint32_t(nColors));
  Put32(dib, 0);
  for (int i = 0; i < nColors; ++i) {
    // RGBQUAD order: the pixel value is blue first already.
    Put32(dib, CKitToolBarImages::SystemToStandardColor(palette[size_t(i)], TRUE) & 0x00FFFFFF);
  }
  // The strip is stored top-down but the header has a positive height, which means bottom-up, so
  // the last row is written first.
  for (int y = cy - 1; y >= 0; --y) {
    const DWORD* row = bits + size_t(y) * cx;
    const size_t start = dib.size();
    for (int x = 0; x < cx; ++x) {
      const DWORD p = row[x];
      if (nBits == 8) {
        dib.push_back(BYTE(index[p & 0x00FFFFFF]));
      } else {
        dib.push_back(BYTE(p));
        dib.push_back(BYTE(p >> 8));
        dib.push_back(BYTE(p >> 16));
        if (nBits == 32) dib.push_back(BYTE(p >> 24));
      }
    }
    // Fills the row with zeros up to the stride.
    dib.resize(start + stride, 0);
  }
  return dib;
}

}  // namespace

BOOL CKitToolBarImages::SaveToFile(LPCSTR lpszBmpFileName) {
  // Only strips loaded from a user file can be saved. Shared copies are marked read-only and are
  // refused as well.
  if (!m_bUserImagesList || Well() == nullptr || m_bReadOnly) return FALSE;
  const CString strFile = lpszBmpFileName != nullptr ? CString(lpszBmpFileName) : m_strUDLPath;
  if (strFile.IsEmpty()) return FALSE;
  // Nothing has changed since the file was read or written, so there is nothing to do. Another
  // file name is always written.
  if (!m_bModified && strFile == m_strUDLPath) return TRUE;
  const DWORD dwAttr = ::GetFileAttributesA(strFile);
  if (dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY) != 0) return FALSE;

  DrawPendingCommandImages();
  int cx = 0, cy = 0;
  const DWORD* bits = DibBits(Well(), &cx, &cy);
  if (bits == nullptr) return FALSE;
  const std::vector<BYTE> dib = PackedDib(bits, cx, cy, m_nBitsPerPixel);
  const uint32_t nColors = uint32_t(dib[32] | dib[33] << 8 | dib[34] << 16 | dib[35] << 24);
  std::vector<BYTE> file;
  Put16(file, 0x4D42);
  Put32(file, uint32_t(dib.size() + 14));
  Put16(file, 0);
  Put16(file, 0);
  // The offset of the pixels: file header, info header and colour table. With 16 colours that is
  // 14 + 40 + 64 = 118.
  Put32(file, 40 + 4 * nColors + 14);
  file.insert(file.end(), dib.begin(), dib.end());

  // The new file is written beside the old one and takes its place only once complete.
  const CString strTemp = strFile + ".new";
  try {
    CFile f(strTemp, CFile::modeCreate | CFile::modeWrite);
    f.Write(file.data(), (UINT)file.size());
    f.Close();
    // A rename never replaces a file: the old one goes once the new one is complete.
    if (::GetFileAttributesA(strFile) != INVALID_FILE_ATTRIBUTES && !::DeleteFileA(strFile)) {
      ::DeleteFileA(strTemp);
      return FALSE;
    }
    CFile::Rename(strTemp, strFile);
  } catch (CException* e) {
    // The catcher owns a framework exception and has to delete it. m_bModified stays set, so a
    // later call tries to save again.
    e->Delete();
    ::DeleteFileA(strTemp);
    return FALSE;
  }
  m_bModified = FALSE;
  return TRUE;
}
