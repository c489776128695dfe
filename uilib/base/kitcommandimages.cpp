/*
 * Lays the images drawn by one installed source over the pixels of a toolbar strip.
 * KitApplyCommandImages walks the commands from the strip's left edge and has DrawCommandImageAt
 * render each into a scratch image, then copy or blend it in. With no source installed, both leave
 * the strip alone.
 */
#include "uilib/base/kitcommandimages.h"

#include <algorithm>
#include <vector>

#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kittoolbarimages_internal.h"

namespace {
CKitCommandImages* g_pCommandImages = nullptr;
}  // namespace

CKitCommandImages* KitSetCommandImages(CKitCommandImages* pSource) {
  CKitCommandImages* pOld = g_pCommandImages;
  // The images strips keep waiting are those of the source installed when they loaded.
  if (pSource != pOld) CKitToolBarImages::DrawEveryPendingCommandImage();
  // Switched only after the pending images are drawn, since drawing reads this pointer.
  g_pCommandImages = pSource;
  return pOld;
}

CKitCommandImages* KitGetCommandImages() { return g_pCommandImages; }

namespace kitimages {

BOOL DrawCommandImageAt(DWORD* pStrip, int nWidth, int nRows, int x0, UINT nCommand, int cx, int cy, BOOL bAlpha,
                        COLORREF clrFace) {
  if (g_pCommandImages == nullptr || pStrip == nullptr || cx <= 0 || cy <= 0 || x0 < 0 || x0 + cx > nWidth)
    return FALSE;
  std::vector<DWORD> image(size_t(cx) * cy, 0);
  // The source draws into the scratch image, so a refusal leaves the strip's own picture whole.
  if (!g_pCommandImages->DrawCommandImage(nCommand, cx, cy, image.data())) return FALSE;
  const DWORD face[3] = {GetBValue(clrFace), GetGValue(clrFace), GetRValue(clrFace)};
  for (int y = 0; y < cy && y < nRows; ++y) {
    DWORD* pRow = pStrip + size_t(y) * nWidth + size_t(x0);
    for (int x = 0; x < cx; ++x) {
      const DWORD p = image[size_t(y) * cx + x];
      if (bAlpha) {
        pRow[x] = p;
        continue;
      }
      // Over the face colour: the smoothed edges blend into the face the strip is keyed on.
      const DWORD a = p >> 24;
      DWORD c = 0;
      // The colour is already multiplied by alpha, so only the face is scaled: channel 64 at alpha
      // 128 over face 200 gives 64 + 99 = 163.
      for (int k = 0; k < 3; ++k) c |= (((p >> (8 * k)) & 0xFF) + face[k] * (255 - a) / 255) << (8 * k);
      pRow[x] = c;  // alpha 0, as every strip below 32 bits keeps it
    }
  }
  return TRUE;
}

}  // namespace kitimages

int KitApplyCommandImages(HBITMAP hbmStrip, const UINT* pCommands, int nCount, int cx, int cy, BOOL bAlpha,
                          COLORREF clrFace) {
  if (g_pCommandImages == nullptr || pCommands == nullptr || cx <= 0 || cy <= 0) return 0;
  int nWidth = 0, nHeight = 0;
  DWORD* pStrip = kitimages::DibBits(hbmStrip, &nWidth, &nHeight);
  if (pStrip == nullptr) return 0;
  int nDrawn = 0;
  // Stops at the first image that would not fit whole: a strip 40 wide takes two images of 16.
  for (int i = 0; i < nCount && (i + 1) * cx <= nWidth; ++i)
    if (kitimages::DrawCommandImageAt(pStrip, nWidth, nHeight, i * cx, pCommands[i], cx, cy, bAlpha, clrFace)) ++nDrawn;
  return nDrawn;
}
