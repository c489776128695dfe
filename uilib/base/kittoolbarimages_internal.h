// What the image strip's loading and drawing files share: the library-wide DCs and entry
// points, and the 32-bit pixel helpers over the strip's DIB sections.
#pragma once

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitdrawmanager.h"

namespace kitimages {

typedef BOOL(WINAPI* TRANSPARENTBLT)(HDC hdcDest, int xDest, int yDest, int cxDest, int cyDest, HDC hdcSrc, int xSrc,
                                     int ySrc, int cxSrc, int cySrc, UINT crTransparent);

// Made by the first strip, freed by CKitToolBarImages::ReleaseSharedResources.
struct SharedResources {
  HDC hdcGlyphs = nullptr;  // holds the strip of the current pass
  HDC hdcMono = nullptr;    // holds the pass's one-bit mask
  HMODULE hmodMsimg = nullptr;
  KIT_ALPHABLEND pfnAlphaBlend = nullptr;
  TRANSPARENTBLT pfnTransparentBlt = nullptr;
};
SharedResources& Shared();
// Makes the DCs and binds "msimg32.dll" when they are missing; publishes AlphaBlend.
void EnsureShared();

// What the current look says about images; the base look's answers while no look is made
// (asking for the look would make one, and a new look refreshes the colours).
BOOL LookShadowsHighlighted();
BOOL LookEmbossesDisabled();
COLORREF LookDisabledImageTone();
COLORREF LookDisabledImageColor();

// Pixels are 0xAARRGGBB; colours 0x00BBGGRR.
inline DWORD ToPixel(COLORREF c) { return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c); }
inline COLORREF ToColor(DWORD p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
// Exchanges red and blue (COLORREF and RGBQUAD order).
inline COLORREF SwapRB(COLORREF c) { return RGB(GetBValue(c), GetGValue(c), GetRValue(c)); }

// A new top-down 32-bit DIB section, zero-filled; *ppBits receives its pixels.
HBITMAP NewDib(int cx, int cy, DWORD** ppBits);
// The pixels of a 32-bit DIB section and its size; null for any other bitmap.
DWORD* DibBits(HBITMAP hbm, int* pcx = nullptr, int* pcy = nullptr);
// Any bitmap as a new top-down 32-bit DIB section; *pBpp receives the source's depth. Below
// 32 bits the alpha bytes are 0, as the system's own copies have them. Null when the bitmap cannot be read.
HBITMAP ToDib32(HBITMAP hbmSrc, int* pBpp);
// A copy of a 32-bit DIB section.
HBITMAP CopyDib(HBITMAP hbm);
// Mirrors each cell of width nCell left to right.
void MirrorDib(HBITMAP hbm, int nCell);

// Draws the installed command-image source's image of the command over the cx x cy image at
// column x of a strip's pixels (nWidth wide; rows below nRows only): with bAlpha as it is
// (colour multiplied by alpha), otherwise laid over clrFace with alpha 0. FALSE, the strip left
// alone, when the source has no image of the command or the image does not fit.
BOOL DrawCommandImageAt(DWORD* pStrip, int nWidth, int nRows, int x, UINT nCommand, int cx, int cy, BOOL bAlpha,
                        COLORREF clrFace);

}  // namespace kitimages
