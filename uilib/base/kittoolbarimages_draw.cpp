// The image strip's drawing pass (PrepareDrawImages, DrawImage, EndDrawImages), its masks, the
// transparent copy, regions, icons and the clipboard copy.
#include <algorithm>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/clipboard.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kittoolbarimages_internal.h"
#include "uilib/base/kitvisualmanager.h"

using namespace kitimages;

namespace {

// Ternary raster operations of the mask path (the mask's ink bits are 0, its background 1).
constexpr DWORD kRopBrushOnInk = 0x00B8074A;         // PSDPxax: brush where the mask is 0
constexpr DWORD kRopBrushOnBackground = 0x00E20746;  // DSPDxax: brush where the mask is 1

constexpr UINT kIdsCantCopyBitmap = 16010;
constexpr UINT kIdsInternalError = 16008;

}  // namespace

void CKitToolBarImages::FillDitheredRect(CDC* pDC, const CRect& rect) {
  if (pDC != nullptr && rect.Width() > 0 && rect.Height() > 0) pDC->FillRect(&rect, &g_KitGlobalData.brushLight);
}

HDC CKitToolBarImages::GlyphDC() const { return Shared().hdcGlyphs; }

// Opens a pass: builds the derived copies it may need, selects a strip bitmap into the shared
// glyph DC and a fresh mask into the mask DC, and makes a work area when images are scaled or have
// a transparent colour. FALSE comes back before anything is selected or allocated, so a failed
// call needs no EndDrawImages.
BOOL CKitToolBarImages::PrepareDrawImages(CKitDrawState& ds, CSize sizeImageDest, BOOL bFadeInactive) {
  if (Well() == nullptr) return FALSE;
  EnsureShared();
  SharedResources& s = Shared();

  if (bFadeInactive && m_nBitsPerPixel < 32 && m_hbmImageLight == nullptr) CreateFadedImage(FALSE);
  // Without this copy DrawImage still draws shadows, but through the mask path with a solid brush
  // of m_clrImageShadow.
  if (m_nBitsPerPixel < 32 && m_hbmImageShadow == nullptr && LookShadowsHighlighted() &&
      !g_KitGlobalData.IsHighContrastMode())
    CreateFadedImage(TRUE);
  // A 32-bit strip can always fade, by a lower blend alpha. Below that the faded copy is needed
  // and the depth must be 1 to 4, so an 8-bit or 24-bit strip draws its inactive images unfaded
  // unless SetFadeAllDepths was set.
  m_bFadeInactive = bFadeInactive && ((m_hbmImageLight != nullptr &&
                                       ((m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 4) || m_bAlwaysLight)) ||
                                      m_nBitsPerPixel == 32);

  HBITMAP hbmSelect = (m_bFadeInactive && m_nBitsPerPixel < 32) ? m_hbmImageLight : Well();
  ds.hbmOldGlyphs = (HBITMAP)::SelectObject(s.hdcGlyphs, hbmSelect);
  ds.hbmMono = nullptr;
  ds.hbmMonoOld = nullptr;
  if (m_bCreateMonoDC) {
    // Two pixels larger than the image each way (18 x 17 for a 16 x 15 image), which leaves room
    // for the mask shifted one pixel right and down.
    ds.hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, nullptr);
    if (ds.hbmMono != nullptr) ds.hbmMonoOld = (HBITMAP)::SelectObject(s.hdcMono, ds.hbmMono);
  }

  // A destination below 1 in either direction, such as the default (0, 0), means the natural size.
  m_sizeImageDest = (sizeImageDest.cx < 1 || sizeImageDest.cy < 1) ? m_sizeImage : sizeImageDest;
  // AlphaBlend takes care of transparency for a 32-bit strip, so a transparent colour calls for
  // the work area only at other depths or when AlphaBlend was not bound.
  const BOOL bTransparent =
      m_clrTransparent != (COLORREF)-1 && !(m_nBitsPerPixel == 32 && s.pfnAlphaBlend != nullptr);
  m_bStretch = FALSE;
  if (m_sizeImageDest != m_sizeImage || bTransparent) {
    m_bStretch = m_sizeImageDest != m_sizeImage;
    m_pDCWork = new CDC;
    m_pDCWork->CreateCompatibleDC(nullptr);
    // The work bitmap takes its format from the screen: one compatible with the new memory DC
    // would be monochrome, as that DC still holds its default 1 x 1 bitmap.
    CWindowDC dcScreen(nullptr);
    m_hbmWork = ::CreateCompatibleBitmap(dcScreen.GetSafeHdc(), m_sizeImage.cx + 2, m_sizeImage.cy + 2);
    m_hbmWorkOld = ::SelectObject(m_pDCWork->GetSafeHdc(), m_hbmWork);
  }
  return TRUE;
}

// Closes the pass that filled ds. Each bitmap is taken out of its DC before it is deleted, since
// GDI does not free a selected one. The mask is released only while m_bCreateMonoDC is still set,
// so EnableMask must not be switched off during a pass.
void CKitToolBarImages::EndDrawImages(CKitDrawState& ds) {
  SharedResources& s = Shared();
  if (m_bCreateMonoDC && ds.hbmMono != nullptr) {
    if (s.hdcMono) ::SelectObject(s.hdcMono, ds.hbmMonoOld);
    ::DeleteObject(ds.hbmMono);
  }
  ds.hbmMono = ds.hbmMonoOld = nullptr;
  if (s.hdcGlyphs) ::SelectObject(s.hdcGlyphs, ds.hbmOldGlyphs);
  ds.hbmOldGlyphs = nullptr;
  // From here GetImageSize(TRUE) is 0 x 0 and GetLastImageRect is empty; callers must read both
  // before the pass ends.
  m_sizeImageDest = CSize(0, 0);
  m_rectLastDraw.SetRectEmpty();
  if (m_pDCWork != nullptr) {
    ::SelectObject(m_pDCWork->GetSafeHdc(), m_hbmWorkOld);
    delete m_pDCWork;
    m_pDCWork = nullptr;
  }
  if (m_hbmWork != nullptr) ::DeleteObject(m_hbmWork);
  m_hbmWork = nullptr;
  m_hbmWorkOld = nullptr;
  m_bFadeInactive = FALSE;
}

// Relies on GDI's colour to monochrome copy: source pixels equal to the source DC's background
// colour become 1, all others 0. The background colour set on the glyph DC thus decides what
// counts as background. With bHilite the pixels of the button highlight colour count as background
// too.
void CKitToolBarImages::BuildImageMask(int iImage, BOOL bHilite, BOOL bHiliteShadow) {
  SharedResources& s = Shared();
  const CSize size = m_rectSubImage.IsRectEmpty() ? m_sizeImage : m_rectSubImage.Size();
  const int xSrc = iImage * m_sizeImage.cx + m_rectSubImage.left, ySrc = m_rectSubImage.top;
  ::PatBlt(s.hdcMono, 0, 0, m_sizeImage.cx + 2, m_sizeImage.cy + 2, WHITENESS);
  const COLORREF clrTransparent = (m_clrTransparent == (COLORREF)-1 || m_nBitsPerPixel == 32)
                                      ? g_KitGlobalData.colorBtnFace
                                      : m_clrTransparent;
  // The old background colour is put back below, because the glyph DC is shared by all strips.
  const COLORREF clrOldBk = ::SetBkColor(s.hdcGlyphs, clrTransparent);
  ::BitBlt(s.hdcMono, 0, 0, size.cx, size.cy, s.hdcGlyphs, xSrc, ySrc, SRCCOPY);
  if (bHilite) {
    ::SetBkColor(s.hdcGlyphs, g_KitGlobalData.colorBtnHighlight);
    ::BitBlt(s.hdcMono, 0, 0, size.cx, size.cy, s.hdcGlyphs, xSrc, ySrc, SRCPAINT);
  }
  ::SetBkColor(s.hdcGlyphs, clrOldBk);
  // ANDs the mask with itself moved by (1, 1), so ink at (3, 3) also marks (4, 4). This covers the
  // embossed highlight of a disabled image, and the dither painted on the background then leaves
  // it alone.
  if (bHiliteShadow) ::BitBlt(s.hdcMono, 1, 1, m_sizeImage.cx + 1, m_sizeImage.cy + 1, s.hdcMono, 0, 0, SRCAND);
}

// Draws one image by one of three ways: a copy or blend of its pixels, a copy from the shadow
// bitmap, or brushes painted through its mask. TRUE means the request was accepted, not that
// pixels changed: a shadow on a display of 8 bits or less, or of a 32-bit strip with AlphaBlend,
// draws nothing. A bad index or missing DC gives FALSE.
BOOL CKitToolBarImages::DrawImage(CDC* pDC, int x, int y, int iImage, BOOL bHilite, BOOL bDisabled,
                                  BOOL bIndeterminate, BOOL bShadow, BOOL bInactive, BYTE alphaSrc) {
  if (iImage < 0 || iImage >= m_iCount || pDC == nullptr || pDC->GetSafeHdc() == nullptr) return FALSE;
  if (bShadow && g_KitGlobalData.bitsPerPixel <= 8) return TRUE;
  SharedResources& s = Shared();
  if (s.hdcGlyphs == nullptr) return FALSE;
  // The end column is exclusive: image 2 of a 16-pixel strip asks for columns 32 to 48. Waiting
  // images must be in the bitmap before anything below reads it.
  DrawPendingCommandImages(iImage * m_sizeImage.cx, (iImage + 1) * m_sizeImage.cx);

  m_rectLastDraw = CRect(CPoint(x, y), m_sizeImageDest);
  // A scaled pass ignores the hilite and indeterminate states; disabled and shadow still count.
  if (m_bStretch) {
    bHilite = FALSE;
    bIndeterminate = FALSE;
  }

  // A fading pass takes active and disabled images from the strip itself.
  HGDIOBJ hbmOldGlyphs = nullptr;
  if (m_bFadeInactive && m_nBitsPerPixel < 32 && (!bInactive || bDisabled))
    hbmOldGlyphs = ::SelectObject(s.hdcGlyphs, Well());

  // With s_bAlphaEverything a strip below 32 bits is blended as well. Blending goes straight to
  // the target, so the transparent colour is dropped here and the work area stays unused.
  const BOOL bAlpha = (m_nBitsPerPixel == 32 || s_bAlphaEverything) && s.pfnAlphaBlend != nullptr;
  COLORREF clrTransparent = bAlpha ? (COLORREF)-1 : m_clrTransparent;
  const BOOL bUseWork = m_pDCWork != nullptr && !bAlpha && (m_bStretch || clrTransparent != (COLORREF)-1);
  HDC hdcDest = pDC->GetSafeHdc();
  int xDest = x, yDest = y;
  // The image is composed at natural size in the work area, which is first filled with the
  // transparent colour. Whatever the image leaves uncovered, the two extra pixels included, then
  // drops out in the final TransparentCopy.
  if (bUseWork) {
    hdcDest = m_pDCWork->GetSafeHdc();
    xDest = yDest = 0;
    const CRect rectWork(0, 0, m_sizeImage.cx + 2, m_sizeImage.cy + 2);
    if (clrTransparent == (COLORREF)-1 || clrTransparent == g_KitGlobalData.colorBtnFace) {
      ::FillRect(hdcDest, &rectWork, (HBRUSH)g_KitGlobalData.brushBtnFace.GetSafeHandle());
    } else {
      CBrush brush(clrTransparent);
      ::FillRect(hdcDest, &rectWork, (HBRUSH)brush.GetSafeHandle());
    }
    // The work area's own rounding of the colour, so that it still matches afterwards.
    if (g_KitGlobalData.bitsPerPixel == 16 && bDisabled) clrTransparent = ::GetPixel(hdcDest, 0, 0);
  }
  const COLORREF clrMaskTransparent =
      clrTransparent == (COLORREF)-1 ? g_KitGlobalData.colorBtnFace : clrTransparent;

  // Image 3 of a 16-pixel strip with a source rectangle starting at 2 is read from column 3 * 16 +
  // 2 = 50.
  const int xSrc = iImage * m_sizeImage.cx + m_rectSubImage.left, ySrc = m_rectSubImage.top;
  const CSize sizeSrc = m_rectSubImage.IsRectEmpty() ? m_sizeImage : m_rectSubImage.Size();

  BOOL bIsTrueColorDisabled = FALSE;
  // From 24 bits up a disabled image keeps its own pixels and is toned down afterwards. Clearing
  // bDisabled keeps it off the mask path, which would reduce it to a silhouette.
  if (bDisabled && m_nBitsPerPixel >= 24) {
    bIsTrueColorDisabled = TRUE;
    bDisabled = FALSE;
  }
  BOOL bDone = FALSE;
  if (bShadow && m_nBitsPerPixel == 32 && s.pfnAlphaBlend != nullptr) bDone = TRUE;  // no shadow for alpha images

  // bIndeterminate is not tested here: alone it leaves the image on this plain path, and it has an
  // effect only together with a state that leads to the mask path.
  if (!bDone && !bHilite && !bDisabled && !bShadow) {
    BOOL bBlended = FALSE;
    if (bAlpha) {
      // The disabled alpha goes before the faded one, and either replaces the caller's alphaSrc.
      // At 127 an opaque pixel contributes about half of the result.
      BYTE alpha = alphaSrc;
      if (bIsTrueColorDisabled) alpha = kDisabledImageAlpha;
      else if (bInactive && m_bFadeInactive) alpha = kFadedImageAlpha;
      const BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
      if (m_nBitsPerPixel == 32) {
        bBlended = s.pfnAlphaBlend(pDC->GetSafeHdc(), x, y, m_sizeImageDest.cx, m_sizeImageDest.cy, s.hdcGlyphs, xSrc,
                                   ySrc, sizeSrc.cx, sizeSrc.cy, bf);
      } else {
        // A strip without alpha: opaque pixels, the transparent colour fully transparent.
        DWORD* bits = nullptr;
        HBITMAP hbmTemp = NewDib(sizeSrc.cx, sizeSrc.cy, &bits);
        if (hbmTemp != nullptr) {
          HDC hdcTemp = ::CreateCompatibleDC(nullptr);
          HGDIOBJ hOld = ::SelectObject(hdcTemp, hbmTemp);
          ::BitBlt(hdcTemp, 0, 0, sizeSrc.cx, sizeSrc.cy, s.hdcGlyphs, xSrc, ySrc, SRCCOPY);
          ::GdiFlush();
          // AC_SRC_ALPHA needs premultiplied pixels. An opaque pixel 0x00102030 becomes 0xFF102030
          // with its channels unchanged, while a transparent one must be 0 throughout, since
          // colour left under alpha 0 would be added to the target.
          for (int i = 0; i < sizeSrc.cx * sizeSrc.cy; ++i) {
            const DWORD c = bits[i] & 0x00FFFFFF;
            bits[i] = (m_clrTransparent != (COLORREF)-1 && ToColor(c) == m_clrTransparent) ? 0 : (c | 0xFF000000u);
          }
          bBlended = s.pfnAlphaBlend(pDC->GetSafeHdc(), x, y, m_sizeImageDest.cx, m_sizeImageDest.cy, hdcTemp, 0, 0,
                                     sizeSrc.cx, sizeSrc.cy, bf);
          ::SelectObject(hdcTemp, hOld);
          ::DeleteDC(hdcTemp);
          ::DeleteObject(hbmTemp);
        }
      }
    }
    // When AlphaBlend is not bound or fails, the image is still drawn by the plain copy below.
    if (bBlended) {
      bDone = TRUE;
    } else {
      // Scaling happens here only when drawing straight to the target; in the work area the image
      // keeps its size and TransparentCopy stretches it.
      if (!bUseWork && m_bStretch)
        ::StretchBlt(hdcDest, xDest, yDest, m_sizeImageDest.cx, m_sizeImageDest.cy, s.hdcGlyphs, xSrc, ySrc,
                     sizeSrc.cx, sizeSrc.cy, SRCCOPY);
      else
        ::BitBlt(hdcDest, xDest, yDest, sizeSrc.cx, sizeSrc.cy, s.hdcGlyphs, xSrc, ySrc, SRCCOPY);
      if (bIsTrueColorDisabled) {
        CDC* pDest = CDC::FromHandle(hdcDest);
        CKitDrawManager dm(*pDest);
        // Works on pixels already drawn, so it must follow the copy. It is given the same
        // transparent colour that TransparentCopy leaves out later.
        dm.GrayRect(CRect(xDest, yDest, xDest + m_sizeImage.cx + 2, yDest + m_sizeImage.cy + 2), -1,
                    clrMaskTransparent, LookDisabledImageTone());
      }
    }
  } else if (!bDone && bShadow && m_hbmImageShadow != nullptr) {
    // The shadow copy is laid out like the strip, so the same source position applies. The strip
    // goes back into the DC for the next image.
    HGDIOBJ hOld = ::SelectObject(s.hdcGlyphs, m_hbmImageShadow);
    ::BitBlt(hdcDest, xDest, yDest, sizeSrc.cx, sizeSrc.cy, s.hdcGlyphs, xSrc, ySrc, SRCCOPY);
    ::SelectObject(s.hdcGlyphs, hOld);
  } else if (!bDone) {
    // The mask path: the image's own pixels are never copied.
    const COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
    // A monochrome source is expanded with the target's text colour for 0 and background colour
    // for 1. Both raster operations need ink black and background white, whatever colours the
    // caller had set.
    const COLORREF clrOldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
    if (bDisabled || bIndeterminate || bShadow) {
      BuildImageMask(iImage, TRUE, FALSE);
      // The highlight is painted first, one pixel right and down, and the shadow colour then
      // covers it at the image's own place. Only the edge that sticks out stays light, which gives
      // the embossed look; the other order would paint over the ink.
      if (bDisabled && LookEmbossesDisabled()) {
        HGDIOBJ hbrOld = ::SelectObject(hdcDest, g_KitGlobalData.sysBrushBtnHighlight
                                                     ? (HGDIOBJ)g_KitGlobalData.sysBrushBtnHighlight
                                                     : g_KitGlobalData.brushHighlight.GetSafeHandle());
        ::BitBlt(hdcDest, xDest + 1, yDest + 1, m_sizeImage.cx + 2, m_sizeImage.cy + 2, s.hdcMono, 0, 0,
                 kRopBrushOnInk);
        ::SelectObject(hdcDest, hbrOld);
      }
      CBrush brShadow(bShadow ? m_clrImageShadow : g_KitGlobalData.colorBtnShadow);
      HGDIOBJ hbrOld = ::SelectObject(hdcDest, brShadow.GetSafeHandle());
      ::BitBlt(hdcDest, xDest, yDest, m_sizeImage.cx + 2, m_sizeImage.cy + 2, s.hdcMono, 0, 0, kRopBrushOnInk);
      ::SelectObject(hdcDest, hbrOld);
    }
    if (bHilite || bIndeterminate) {
      // The mask is built again because it differs from the one above: for an indeterminate image
      // the highlight-coloured pixels stay ink, so the dither goes around them; for a hilited one
      // they are dithered too.
      BuildImageMask(iImage, !bIndeterminate, bDisabled);
      HGDIOBJ hbrOld = ::SelectObject(hdcDest, g_KitGlobalData.brushLight.GetSafeHandle());
      ::BitBlt(hdcDest, xDest, yDest, m_sizeImage.cx + 2, m_sizeImage.cy + 2, s.hdcMono, 0, 0,
               kRopBrushOnBackground);
      ::SelectObject(hdcDest, hbrOld);
    }
    ::SetTextColor(hdcDest, clrOldText);
    ::SetBkColor(hdcDest, clrOldBk);
  }

  // Moves the finished work area to the target, scaled if the pass asks for it.
  if (bUseWork && !(bDone && bAlpha)) {
    if (m_bStretch)
      TransparentCopy(pDC->GetSafeHdc(), x, y, m_sizeImage.cx, m_sizeImage.cy, hdcDest, 0, 0, clrMaskTransparent,
                      m_sizeImageDest.cx, m_sizeImageDest.cy);
    else
      TransparentCopy(pDC->GetSafeHdc(), x, y, m_sizeImage.cx, m_sizeImage.cy, hdcDest, 0, 0, clrMaskTransparent);
  }
  // Selects the faded copy again, which the next inactive image of the pass expects.
  if (hbmOldGlyphs != nullptr) ::SelectObject(s.hdcGlyphs, hbmOldGlyphs);
  return TRUE;
}

void CKitToolBarImages::TransparentCopy(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc,
                                        int nXSrc, int nYSrc, COLORREF colorTransparent, int nWidthDest,
                                        int nHeightDest) {
  if (nWidthDest == -1) nWidthDest = nWidth;
  if (nHeightDest == -1) nHeightDest = nHeight;
  EnsureShared();
  SharedResources& s = Shared();
  // Mirrored strips, and systems where TransparentBlt was not bound, take the two-mask way below.
  if (s.pfnTransparentBlt != nullptr && !s_bMirror) {
    s.pfnTransparentBlt(hdcDest, nXDest, nYDest, nWidthDest, nHeightDest, hdcSrc, nXSrc, nYSrc, nWidth, nHeight,
                        colorTransparent);
    return;
  }
  // The source at the destination size, blackened where transparent; the destination cut out
  // where the image has ink, then the two ORed.
  HDC hdcImage = ::CreateCompatibleDC(hdcDest);
  HDC hdcMask = ::CreateCompatibleDC(hdcDest);
  HBITMAP hbmImage = ::CreateCompatibleBitmap(hdcDest, nWidthDest, nHeightDest);
  HBITMAP hbmMask = ::CreateBitmap(nWidthDest, nHeightDest, 1, 1, nullptr);
  HGDIOBJ hOldImage = ::SelectObject(hdcImage, hbmImage);
  HGDIOBJ hOldMask = ::SelectObject(hdcMask, hbmMask);
  if (nWidth == nWidthDest && nHeight == nHeightDest)
    ::BitBlt(hdcImage, 0, 0, nWidth, nHeight, hdcSrc, nXSrc, nYSrc, SRCCOPY);
  else
    ::StretchBlt(hdcImage, 0, 0, nWidthDest, nHeightDest, hdcSrc, nXSrc, nYSrc, nWidth, nHeight, SRCCOPY);
  ::SetBkColor(hdcImage, colorTransparent);
  ::BitBlt(hdcMask, 0, 0, nWidthDest, nHeightDest, hdcImage, 0, 0, SRCCOPY);
  ::SetBkColor(hdcImage, RGB(0, 0, 0));
  ::SetTextColor(hdcImage, RGB(255, 255, 255));
  ::BitBlt(hdcImage, 0, 0, nWidthDest, nHeightDest, hdcMask, 0, 0, SRCAND);
  // With these colours the AND keeps the target where the mask is 1 and clears it to black where
  // it is 0. The OR then adds the image, which is black where transparent: a transparent pixel
  // gives target OR 0, an ink pixel 0 OR image.
  const COLORREF clrOldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
  const COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
  ::BitBlt(hdcDest, nXDest, nYDest, nWidthDest, nHeightDest, hdcMask, 0, 0, SRCAND);
  ::BitBlt(hdcDest, nXDest, nYDest, nWidthDest, nHeightDest, hdcImage, 0, 0, SRCPAINT);
  ::SetBkColor(hdcDest, clrOldBk);
  ::SetTextColor(hdcDest, clrOldText);
  ::SelectObject(hdcImage, hOldImage);
  ::SelectObject(hdcMask, hOldMask);
  ::DeleteObject(hbmImage);
  ::DeleteObject(hbmMask);
  ::DeleteDC(hdcImage);
  ::DeleteDC(hdcMask);
}

// Starts from the full rectangle and cuts out the transparent pixels, row by row. It works on a
// 32-bit conversion that it deletes itself; the region belongs to the caller.
HRGN CKitToolBarImages::CreateRegionFromImage(HBITMAP bmp, COLORREF clrTransparent) {
  HBITMAP hbm = ToDib32(bmp, nullptr);
  int cx = 0, cy = 0;
  DWORD* bits = DibBits(hbm, &cx, &cy);
  if (bits == nullptr) {
    if (hbm) ::DeleteObject(hbm);
    return nullptr;
  }
  HRGN hrgn = ::CreateRectRgn(0, 0, cx, cy);
  // Brought into the pixel order of the DIB; alpha is masked off in the comparisons, so it plays
  // no part.
  const DWORD transparent = ToPixel(clrTransparent);
  for (int y = 0; y < cy && hrgn != nullptr; ++y) {
    const DWORD* row = bits + size_t(y) * cx;
    for (int x = 0; x < cx;) {
      if ((row[x] & 0x00FFFFFF) != transparent) {
        ++x;
        continue;
      }
      // A whole run is cut out at once: transparent pixels 2 to 5 of row y become the rectangle
      // (2, y, 6, y + 1), one region operation instead of four.
      int xEnd = x;
      while (xEnd < cx && (row[xEnd] & 0x00FFFFFF) == transparent) ++xEnd;
      HRGN hrgnRun = ::CreateRectRgn(x, y, xEnd, y + 1);
      ::CombineRgn(hrgn, hrgn, hrgnRun, RGN_DIFF);
      ::DeleteObject(hrgnRun);
      x = xEnd;
    }
  }
  ::DeleteObject(hbm);
  return hrgn;
}

// Splits a copy of the strip into a temporary image list and takes the icon from that. The caller
// must destroy the icon.
HICON CKitToolBarImages::ExtractIcon(int nIndex) {
  if (nIndex < 0 || nIndex >= m_iCount || Well() == nullptr) return nullptr;
  // All waiting images are drawn, not just this one, because the whole strip goes into the list.
  DrawPendingCommandImages();
  UINT nFlags;
  switch (m_nBitsPerPixel) {
    case 8: nFlags = ILC_COLOR8; break;
    case 16: nFlags = ILC_COLOR16; break;
    case 24: nFlags = ILC_COLOR24; break;
    case 32: nFlags = ILC_COLOR32; break;
    default: nFlags = ILC_COLOR4; break;
  }
  // A 32-bit image brings its own alpha; other depths need a mask for the transparent colour.
  if (m_nBitsPerPixel != 32) nFlags |= ILC_MASK;
  HIMAGELIST himl = ::ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, nFlags, 0, 0);
  if (himl == nullptr) return nullptr;
  HICON hIcon = nullptr;
  // ImageList_AddMasked changes the bitmap it is given, blackening the masked pixels, so it must
  // not get the strip itself.
  HBITMAP hbmCopy = CopyDib(Well());
  if (hbmCopy != nullptr) {
    const COLORREF clrMask = m_clrTransparent == (COLORREF)-1 ? g_KitGlobalData.colorBtnFace : m_clrTransparent;
    if (::ImageList_AddMasked(himl, hbmCopy, clrMask) >= 0) hIcon = ::ImageList_GetIcon(himl, nIndex, ILD_NORMAL);
    ::DeleteObject(hbmCopy);
  }
  ::ImageList_Destroy(himl);
  return hIcon;
}

// Draws the image on the button face, which therefore shows through its transparent parts. It runs
// a drawing pass of its own and so must not be called between another PrepareDrawImages and its
// EndDrawImages.
BOOL CKitToolBarImages::CopyImageToClipboard(int iImage) {
  try {
    CWindowDC dc(nullptr);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, m_sizeImage.cx, m_sizeImage.cy)) {
      AfxMessageBox(kIdsCantCopyBitmap);
      return FALSE;
    }
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    memDC.FillRect(CRect(CPoint(0, 0), m_sizeImage), &g_KitGlobalData.brushBtnFace);
    CKitDrawState ds;
    if (!PrepareDrawImages(ds)) {
      memDC.SelectObject(pOldBitmap);
      AfxMessageBox(kIdsCantCopyBitmap);
      return FALSE;
    }
    DrawImage(&memDC, 0, 0, iImage);
    EndDrawImages(ds);
    // The bitmap has to be out of the DC before the clipboard can take it.
    memDC.SelectObject(pOldBitmap);

    CWnd* pMainWnd = AfxGetMainWnd();
    if (!::OpenClipboard(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr)) {
      AfxMessageBox(kIdsCantCopyBitmap);
      return FALSE;
    }
    if (!::EmptyClipboard()) {
      AfxMessageBox(kIdsCantCopyBitmap);
      ::CloseClipboard();
      return FALSE;
    }
    // After a successful call the system owns the bitmap; Detach keeps the CBitmap destructor from
    // deleting it.
    HANDLE hclipData = ::SetClipboardData(CF_BITMAP, bitmap.Detach());
    ::CloseClipboard();
    return hclipData != nullptr;
  } catch (CException* e) {
    e->Delete();
    AfxMessageBox(kIdsInternalError);
    return FALSE;
  }
}
