// CKitTabWnd: painting. The frame round the window area, the strip background, the tabs (drawn
// by the look) with the active tab last and on top, the splitter of the shared scroll bar, the
// resize edge and the resize tracker.
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/controls/kittabwnd.h"

namespace {

// Uses whichever pen is selected. LineTo leaves out the end point, so a line from y 22 to y 2
// paints rows 22 down to 3.
void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

// The ring between the outer rectangle and the window area: left column B wide, top row B
// high, right column B + 1 wide and the band between the window area and the outer rectangle on
// the strip side.
void FillRing(CDC* pDC, const CRect& rectOuter, const CRect& rectWnd, int B, BOOL bTop, CBrush* pBrush) {
  pDC->FillRect(CRect(rectOuter.left, rectOuter.top, rectOuter.left + B, rectOuter.bottom), pBrush);
  pDC->FillRect(CRect(rectOuter.left, rectOuter.top, rectOuter.right, rectOuter.top + B), pBrush);
  pDC->FillRect(CRect(rectOuter.right - B - 1, rectOuter.top, rectOuter.right, rectOuter.bottom), pBrush);
  if (bTop)
    pDC->FillRect(CRect(rectOuter.left, rectOuter.top, rectOuter.right, rectWnd.top), pBrush);
  else
    pDC->FillRect(CRect(rectOuter.left, rectWnd.bottom, rectOuter.right, rectOuter.bottom), pBrush);
}

}  // namespace

// Passes m_iCurTab to the look, so the caller must set it first. A slanted tab that starts left of
// the strip is not drawn at all, and a tab wholly outside the clip box is skipped. An empty
// m_rectCurrClip switches the clip test off.
void CKitTabWnd::DrawTab(CDC* pDC, CKitTabInfo* pTab, BOOL bActive) {
  if (!pTab->m_bVisible) return;
  if (IsSlanted() && pTab->m_rect.left < m_rectTabsArea.left) return;
  if (!m_rectCurrClip.IsRectEmpty()) {
    CRect rectInter;
    if (!rectInter.IntersectRect(m_rectCurrClip, pTab->m_rect)) return;
  }
  CKitVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
}

void CKitTabWnd::DrawTabUnclipped(CDC* pDC, CKitTabInfo* pTab, BOOL bActive) {
  if (!pTab->m_bVisible) return;
  CKitVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
}

// Works in screen coordinates, because the device context is that of the desktop window. The bar
// is half the resize edge plus one thick, so a 6 pixel edge gives 4. An empty old rectangle means
// that no earlier tracker has to be wiped, hence the null pointer.
void CKitTabWnd::DrawResizeTracker(const CRect& rectNew, const CRect& rectOld) {
  CWindowDC dc(CWnd::GetDesktopWindow());
  const int nThickness = (m_ResizeMode == RESIZE_VERT ? m_rectResize.Width() : m_rectResize.Height()) / 2 + 1;
  const CSize size(nThickness, nThickness);
  dc.DrawDragRect(rectNew, size, rectOld.IsRectEmpty() ? nullptr : &rectOld, size);
}

// The order matters here: background, frame, inactive tabs, active tab, then the splitter and the
// resize edge, each painting over what came before. The frame and the backgrounds are drawn with
// the window area clipped out.
void CKitTabWnd::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();
  dcPaint.GetClipBox(m_rectCurrClip);

  CKitVisualManager* pVM = CKitVisualManager::GetInstance();
  COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
  CBrush* pbrFace = nullptr;
  CBrush* pbrBlack = nullptr;
  pVM->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
  CPen penDark(PS_SOLID, 1, clrDark), penBlack(PS_SOLID, 1, clrBlack), penHighlight(PS_SOLID, 1, clrHighlight);
  CBrush* pOldBrush = pDC->SelectObject(pbrFace);
  CPen* pOldPen = pDC->SelectObject(&penDark);
  const int B = GetBorderWidth();
  const BOOL bTop = m_location == LOCATION_TOP;

  CRect rectClient;
  GetClientRect(rectClient);
  CRect rectBand = rectClient;
  if (bTop)
    rectBand.bottom = m_rectTabsArea.bottom;
  else
    rectBand.top = m_rectTabsArea.top;

  pDC->ExcludeClipRect(m_rectWndArea);
  const BOOL bFrameErased = pVM->OnEraseTabsFrame(pDC, rectClient, this);
  // Without a drawn frame DrawFrame does not fill the ring, so the whole client area gets the face
  // colour here, unless the look has erased it already.
  if (!bFrameErased && !m_bDrawFrame) pDC->FillRect(rectClient, pbrFace);
  pVM->OnEraseTabsArea(pDC, rectBand, this);

  DrawFrame(pDC, rectClient, bFrameErased, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
            pbrBlack, penDark, penBlack, penHighlight);

  // Left, top and right sides as one continuous line; the side towards the window area stays open.
  if (bTop && m_bIsMDITabbedGroup) {
    pDC->SelectObject(&penDark);
    pDC->MoveTo(rectClient.left, m_rectTabsArea.bottom);
    pDC->LineTo(rectClient.left, rectClient.top);
    pDC->LineTo(rectClient.right - 1, rectClient.top);
    pDC->LineTo(rectClient.right - 1, m_rectTabsArea.bottom);
  }

  CFont* pOldFont = pDC->SelectObject(GetTabFont(FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(g_KitGlobalData.colorBarText);

  if (m_rectTabsArea.Width() > 5 && m_rectTabsArea.Height() > 5) {
    // SelectClipRgn replaces the clipping set so far, including the excluded window area. The
    // margin of 1 sideways and B up and down lets the active tab's joining line reach past the
    // strip: with B = 2, a strip from y 0 to 22 is clipped from -2 to 24.
    CRect rectClip = m_rectTabsArea;
    rectClip.InflateRect(1, B);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectClip);
    pDC->SelectClipRgn(&rgn);
    // Running backwards puts a tab with a lower index over its right-hand neighbour where the two
    // overlap.
    for (int i = m_iTabsNum - 1; i >= 0; i--) {
      if (i == m_iActiveTab) continue;
      CKitTabInfo* pTab = m_arTabs[i];
      if (!pTab->m_bVisible) continue;
      // The look receives this index through DrawTab, so it has to change before each call.
      m_iCurTab = i;
      if (m_bFlat) {
        pDC->SelectObject(&penBlack);
        DrawTabUnclipped(pDC, pTab, FALSE);
      } else {
        DrawTab(pDC, pTab, FALSE);
      }
    }
    if (IsValidTab(m_iActiveTab) && m_arTabs[m_iActiveTab]->m_bVisible) {
      CKitTabInfo* pTab = m_arTabs[m_iActiveTab];
      m_iCurTab = m_iActiveTab;
      pDC->SetTextColor(g_KitGlobalData.colorWindowText);
      if (m_bFlat) {
        // The brush is made on first use and kept. A changed active colour shows in it only after
        // its handle has been deleted.
        if (!m_brActiveTab.GetSafeHandle()) m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
        pDC->SelectObject(&m_brActiveTab);
        pDC->SelectObject(&m_fntTabsBold);
        pDC->SetTextColor(GetActiveTabTextColor());
        pDC->SelectObject(&penBlack);
        DrawTabUnclipped(pDC, pTab, TRUE);
        // The active tab opens into the window area.
        CPen penActive(PS_SOLID, 1, GetActiveTabColor());
        pDC->SelectObject(&penActive);
        const int y = bTop ? pTab->m_rect.bottom : pTab->m_rect.top;
        // A tab scrolled partly out on the left starts its line at the strip instead: with the tab
        // at -30 and the strip at 4, the line starts at 5.
        Line(pDC, std::max(pTab->m_rect.left, m_rectTabsArea.left) + 1, y, pTab->m_rect.right, y);
        // penActive ends with this block, so another pen must be selected before it is destroyed.
        pDC->SelectObject(&penBlack);
      } else {
        if (m_bIsActiveTabBold && GetMDIClientParent() == nullptr) pDC->SelectObject(&g_KitGlobalData.fontBold);
        DrawTab(pDC, pTab, TRUE);
      }
    }
    // Outside the tab loop no tab is current. The clip region is then dropped and the window area
    // excluded again for the drawing that follows.
    m_iCurTab = -1;
    pDC->SelectClipRgn(nullptr);
    pDC->ExcludeClipRect(m_rectWndArea);
  }

  if (!m_rectTabSplitter.IsRectEmpty()) {
    CRect rect = m_rectTabSplitter;
    pDC->FillRect(rect, pbrFace);
    pDC->Draw3dRect(rect, clrDarkShadow, clrDark);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clrHighlight, clrDark);
  }

  // With the flat tabs scrolled, a dark line just left of the strip marks where they are cut off.
  if (m_bFlat && m_nTabsHorzOffset > 0) {
    pDC->SelectObject(&penDark);
    const int x = m_rectTabsArea.left - 1;
    if (bTop)
      Line(pDC, x, m_rectTabsArea.bottom, x, m_rectTabsArea.top + 2);
    else
      Line(pDC, x, m_rectTabsArea.top + 1, x, m_rectTabsArea.bottom - 2);
  }

  if (!m_rectResize.IsRectEmpty()) {
    pDC->FillRect(m_rectResize, pbrFace);
    pDC->SelectObject(&penDark);
    if (m_ResizeMode == RESIZE_VERT)
      Line(pDC, m_rectResize.left, m_rectResize.top, m_rectResize.left, m_rectResize.bottom);
    else
      Line(pDC, m_rectResize.left, m_rectResize.top, m_rectResize.right, m_rectResize.top);
  }

  // memDC was declared before the pens and outlives them, so the old objects go back in before the
  // local pens are destroyed.
  pDC->SelectObject(pOldFont);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
  // The exclusion made on the memory DC does not limit dcPaint, so it is repeated there before
  // memDC goes out of scope.
  if (memDC.IsMemDC()) dcPaint.ExcludeClipRect(m_rectWndArea);
  // Leaves the clip test in DrawTab switched off for calls made outside painting.
  m_rectCurrClip.SetRectEmpty();
}

// Draws one of three frames: a single outline when the border width is 0, a flat frame, or a 3D
// frame with nested edges. F starts as the client area and shrinks as the layers are drawn
// inwards.
void CKitTabWnd::DrawFrame(CDC* pDC, const CRect& rectClient, BOOL bFrameErased, COLORREF clrDark, COLORREF,
                           COLORREF clrHighlight, COLORREF clrFace, COLORREF clrDarkShadow, COLORREF clrLight,
                           CBrush* pbrFace, CBrush* pbrDarkShadow, CPen& penDark, CPen& penBlack, CPen& penHighlight) {
  const int B = GetBorderWidth();
  const BOOL bTop = m_location == LOCATION_TOP;
  CRect F = rectClient;
  // The outline takes in one row of the strip, so a strip ending at 22 puts its top at 21.
  if (B == 0) {
    if (bTop)
      F.top = m_rectTabsArea.bottom - 1;
    else
      F.bottom = m_rectTabsArea.top + 1;
    pDC->FrameRect(F, m_bFlat ? pbrDarkShadow : pbrFace);
    return;
  }
  // Tabs that are not flat stand outside the frame, so it begins where the strip ends; with flat
  // tabs it encloses the strip too.
  if (!m_bFlat) {
    if (bTop)
      F.top = m_rectTabsArea.bottom;
    else
      F.bottom = m_rectTabsArea.top;
  }
  if (m_bFlatFrame) {
    CRect G = F;
    if (m_bFlat) {
      if (bTop)
        G.top = m_rectTabsArea.bottom - 1;
      else
        G.bottom = m_rectTabsArea.top + 1;
    }
    // G keeps the outline's rectangle while F moves inside it, so the ring does not cover the
    // outline's pixels.
    F.DeflateRect(1, 1);
    if (m_bDrawFrame && !bFrameErased && !F.IsRectEmpty()) FillRing(pDC, F, m_rectWndArea, B, bTop, pbrFace);
    if (m_bFlat) {
      pDC->SelectObject(&penBlack);
      const int y = bTop ? m_rectTabsArea.bottom - 1 : m_rectTabsArea.top;
      Line(pDC, F.left + B, y, F.right - B, y);
    }
    // The outline is painted in the face colour first, and that is all that remains when the strip
    // has no height or the frame is off.
    CBrush brFace(clrFace);
    pDC->FrameRect(G, &brFace);
    if (m_nTabsHeight <= 0 || m_rectTabsArea.Height() <= 0) return;
    if (m_bDrawFrame) {
      CBrush brDark(clrDark);
      pDC->FrameRect(G, &brDark);
    }
    if (!m_bIsOneNoteStyle) {
      // With G.right = 200 and B = 2 the end is 199 with a frame and 197 without one, and the end
      // pixel itself is not drawn.
      const int xEnd = G.right - 1 - (m_bDrawFrame ? 0 : B);
      if (bTop) {
        pDC->SelectObject(&penHighlight);
        Line(pDC, G.left, G.top, xEnd, G.top);
      } else {
        pDC->SelectObject(&penBlack);
        Line(pDC, G.left, G.bottom - 1, xEnd, G.bottom - 1);
      }
    }
    // Puts back the pen that OnPaint had selected before the call.
    pDC->SelectObject(&penDark);
    return;
  }
  if (!m_bDrawFrame) return;
  pDC->Draw3dRect(F, clrHighlight, clrDarkShadow);
  F.DeflateRect(1, 1);
  pDC->Draw3dRect(F, clrLight, clrDark);
  F.DeflateRect(1, 1);
  if (bFrameErased || F.IsRectEmpty()) {
    F.DeflateRect(2, 2);
    return;
  }
  FillRing(pDC, F, m_rectWndArea, B, bTop, pbrFace);
  if (m_bFlat) {
    pDC->SelectObject(&penBlack);
    const int y = bTop ? m_rectTabsArea.bottom - 1 : m_rectTabsArea.top;
    Line(pDC, F.left + B, y, F.right - B, y);
  }
  // F is already two pixels in, so B - 2 more puts the inner edge B pixels from the outside: with
  // B = 4, two more. Its colours are swapped against the outer edge, which makes the window area
  // look sunken.
  if (B > 2) F.DeflateRect(B - 2, B - 2);
  if (!F.IsRectEmpty()) pDC->Draw3dRect(F, clrDarkShadow, clrHighlight);
  pDC->SelectObject(&penDark);
}
