// CKitTabFrame: the tab window's frame.
#include "uilib/controls/kittabframe.h"

namespace {

void TabFrameLine(CDC* pDC, int x1, int y1, int x2, int y2) {
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

}  // namespace

void CKitTabFrame::FillRing(CDC* pDC, const CRect& rectOuter) const {
  const int B = nBorder;
  pDC->FillRect(CRect(rectOuter.left, rectOuter.top, rectOuter.left + B, rectOuter.bottom), pbrFace);
  pDC->FillRect(CRect(rectOuter.left, rectOuter.top, rectOuter.right, rectOuter.top + B), pbrFace);
  pDC->FillRect(CRect(rectOuter.right - B - 1, rectOuter.top, rectOuter.right, rectOuter.bottom), pbrFace);
  // On the side of the tabs the fill runs up to rectWnd rather than stopping after B pixels, which
  // covers the gap there whatever its depth.
  if (bTop)
    pDC->FillRect(CRect(rectOuter.left, rectOuter.top, rectOuter.right, rectWnd.top), pbrFace);
  else
    pDC->FillRect(CRect(rectOuter.left, rectWnd.bottom, rectOuter.right, rectOuter.bottom), pbrFace);
}

void CKitTabFrame::Draw(CDC* pDC, BOOL bFrameErased) const {
  const int B = nBorder;
  CRect F = rectClient;
  // Without a border a single one-pixel frame is drawn, sharing the strip's edge row: with
  // rectTabs.bottom at 24, its top row is 23.
  if (B == 0) {
    if (bTop)
      F.top = rectTabs.bottom - 1;
    else
      F.bottom = rectTabs.top + 1;
    pDC->FrameRect(F, bFlatTabs ? pbrDarkShadow : pbrFace);
    return;
  }
  if (!bFlatTabs) {
    if (bTop)
      F.top = rectTabs.bottom;
    else
      F.bottom = rectTabs.top;
  }
  if (bFlatFrame) {
    // G is the outline, F the ring one pixel inside it. With flat tabs F still spans the strip, so
    // FillRing can cover what was drawn there before.
    CRect G = F;
    if (bFlatTabs) {
      if (bTop)
        G.top = rectTabs.bottom - 1;
      else
        G.bottom = rectTabs.top + 1;
    }
    F.DeflateRect(1, 1);
    if (bDrawFrame && !bFrameErased && !F.IsRectEmpty()) FillRing(pDC, F);
    if (bFlatTabs) {
      pDC->SelectObject(pPenBlack);
      const int y = bTop ? rectTabs.bottom - 1 : rectTabs.top;
      TabFrameLine(pDC, F.left + B, y, F.right - B, y);
    }
    CBrush brFace(clrFace);
    pDC->FrameRect(G, &brFace);
    if (nTabsHeight <= 0 || rectTabs.Height() <= 0) return;
    if (bDrawFrame) {
      CBrush brDark(clrDark);
      pDC->FrameRect(G, &brDark);
    }
    if (!bOneNote) {
      // LineTo leaves out its end point: with G.right at 100 and a drawn frame the last pixel is
      // 98, sparing the dark right edge at 99.
      const int xEnd = G.right - 1 - (bDrawFrame ? 0 : B);
      if (bTop) {
        pDC->SelectObject(pPenHighlight);
        TabFrameLine(pDC, G.left, G.top, xEnd, G.top);
      } else {
        pDC->SelectObject(pPenBlack);
        TabFrameLine(pDC, G.left, G.bottom - 1, xEnd, G.bottom - 1);
      }
    }
    // The DC goes back with pPenDark selected, not the pen it came with.
    pDC->SelectObject(pPenDark);
    return;
  }
  if (!bDrawFrame) return;
  pDC->Draw3dRect(F, clrHighlight, clrDarkShadow);
  F.DeflateRect(1, 1);
  pDC->Draw3dRect(F, clrLight, clrDark);
  F.DeflateRect(1, 1);
  if (bFrameErased || F.IsRectEmpty()) return;
  FillRing(pDC, F);
  if (bFlatTabs) {
    pDC->SelectObject(pPenBlack);
    const int y = bTop ? rectTabs.bottom - 1 : rectTabs.top;
    TabFrameLine(pDC, F.left + B, y, F.right - B, y);
  }
  // Two pixels are already taken by the outer edges, so with B = 4 the inner edge lies 4 pixels
  // in. It must follow FillRing, which paints over that place.
  if (B > 2) F.DeflateRect(B - 2, B - 2);
  if (!F.IsRectEmpty()) pDC->Draw3dRect(F, clrDarkShadow, clrHighlight);
  pDC->SelectObject(pPenDark);
}
