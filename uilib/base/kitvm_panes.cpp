// The base look's drawing of docking-bar and mini-frame captions and their buttons, the
// sliders and auto-hide buttons of docked panes, tab windows (trapezoid, VS2005, OneNote-like
// and plain 3D tabs), the caption bar, the status bar (pane borders, progress, size box), the
// Outlook bar, the tasks pane and the application desktop bar.
//
// Everything is the classic Windows 3D style in the colours of the global data plus the 9 x 9
// menu glyphs. Every operation leaves the device context's pen, brush, font, colours, modes and
// clipping as it found them.
#include "uilib/base/kitvm_panes.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_draw_internal.h"

namespace {

using kitdraw::WriteText;

using kitdraw::Glyph;
using kitdraw::FillSolid;
using kitdraw::FillBrushColor;
using kitdraw::SavedDC;

// A one-pixel polyline in one colour.
void PolyLine(CDC* pDC, COLORREF clr, std::initializer_list<CPoint> pts) {
  // With fewer than two points there is nothing to draw, and an empty list has no first point to
  // dereference below.
  if (pts.size() < 2) return;
  CPen pen(PS_SOLID, 1, clr);
  CPen* pOld = pDC->SelectObject(&pen);
  auto it = pts.begin();
  pDC->MoveTo(*it);
  // LineTo leaves out the end pixel of a line. Inner corners are drawn as the start of the next
  // segment, but the last point of the list stays unpainted, so callers choose their end points
  // with that in mind.
  for (++it; it != pts.end(); ++it) pDC->LineTo(*it);
  // The pen is local, so it must be out of the device context before its destructor deletes it.
  pDC->SelectObject(pOld);
}

// Groups the two OneNote-like kinds, which share shape, fill and label alignment. Where they
// differ, as in the slant of the active tab, the code asks for the shared-scroll kind separately.
BOOL IsOneNote(CKitLookTabWnd* pTabWnd) { return pTabWnd->IsOneNoteStyle() || pTabWnd->IsOneNoteSharedScroll(); }

// Writes text transparent in a colour and font; everything is restored.

}  // namespace

// ---- Docking captions, caption buttons and mini frames --------------------------------------------

COLORREF CKitLookPanesPainter::OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* /*pBar*/, BOOL bActive, CRect rectCaption,
                                                       CRect /*rectButtons*/) {
  // Paints the background and hands back the text colour that goes with it; the caption text
  // itself is not drawn here. One flag picks both colours, so they stay a matching pair.
  const CKitGlobalData& g = g_KitGlobalData;
  FillBrushColor(pDC, rectCaption, bActive ? g.colorActiveCaption : g.colorInactiveCaption);
  return bActive ? g.colorCaptionText : g.colorInactiveCaptionText;
}

// Draws the glyph first and the border over it. The pressed state moves the glyph by a pixel while
// the border stays on the button's own rectangle. A null button draws nothing.
void CKitLookPanesPainter::OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                               BOOL bMaximized, BOOL bDisabled, int nImageID) {
  if (pButton == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  CRect rect = pButton->GetRect();
  // -1 stands for "no particular image": the button then picks its glyph from the bar's
  // orientation and maximized state.
  if (nImageID == -1) nImageID = pButton->GetIconID(bHorz, bMaximized);
  const BOOL bPushed = pButton->IsPushed();
  const BOOL bHighlighted = pButton->IsHighlighted();
  const BOOL bFocused = pButton->IsFocused();
  // A disabled button never looks pressed.
  const BOOL bDown = !bDisabled && bPushed && (bHighlighted || bFocused);

  CRect rectImage = rect;
  // The glyph moves right and down with the press. It works on a copy because the border below
  // needs the unshifted rectangle.
  if (bDown) rectImage.OffsetRect(1, 1);

  int nColorState = CKitMenuGlyphs::ImageBlack;
  if (bDisabled) {
    nColorState = CKitMenuGlyphs::ImageGray;
    // Embossed as a disabled toolbar image is: a highlight copy one pixel right and down under
    // the glyph, here dark grey, so that it stands out on a grey caption (a grey glyph was lost
    // on the inactive caption, which is the same grey).
    if (m_look.IsEmbossDisabledImage()) {
      CRect rectHighlight = rectImage;
      rectHighlight.OffsetRect(1, 1);
      Glyph(pDC, nImageID, rectHighlight, CKitMenuGlyphs::ImageWhite);
      nColorState = CKitMenuGlyphs::ImageDkGray;
    }
  } else {
    const COLORREF clrFore = pButton->GetForegroundColor();
    // -1 means the button has no foreground colour of its own, so the glyph follows the caption:
    // white on an active one, black on an inactive one.
    if (clrFore == (COLORREF)-1) {
      nColorState = bActive ? CKitMenuGlyphs::ImageWhite : CKitMenuGlyphs::ImageBlack;
    } else {
      // Glyphs come in fixed colours, so the button's colour is reduced to white or black. White
      // needs all three channels at 193 or more: RGB(192, 192, 192) gives black, and so does
      // RGB(255, 255, 0) because of its blue channel.
      const BOOL bLight = GetRValue(clrFore) >= 193 && GetGValue(clrFore) >= 193 && GetBValue(clrFore) >= 193;
      nColorState = bLight ? CKitMenuGlyphs::ImageWhite : CKitMenuGlyphs::ImageBlack;
    }
  }
  Glyph(pDC, nImageID, rectImage, nColorState);

  // A disabled button ends here, with a glyph and no border in either look.
  if (bDisabled) return;
  // Two nested one-pixel frames make the sunken border, and likewise the raised one in the next
  // branch. With m_bLook2000 set, an idle button stays flat and a highlighted, pushed or focused
  // one that is not down gets a single thin raised frame.
  if (bDown) {
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarLight);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarHighlight);
  } else if (!m_look.m_bLook2000) {
    pDC->Draw3dRect(&rect, g.colorBarLight, g.colorBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  } else if (bHighlighted || bPushed || bFocused) {
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  }
}

// Fills the caption and returns the text colour for it. The frame may be null, in which case
// bActive is taken as passed.
COLORREF CKitLookPanesPainter::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd,
                                                      BOOL bActive) {
  // A floating toolbar's caption always looks active.
  if (pFrameWnd != nullptr && pFrameWnd->HostsToolBar()) bActive = TRUE;
  const CKitGlobalData& g = g_KitGlobalData;
  FillBrushColor(pDC, rectCaption, bActive ? g.colorActiveCaption : g.colorInactiveCaption);
  return bActive ? g.colorCaptionText : g.colorInactiveCaptionText;
}

// ---- Sliders and auto-hide buttons -------------------------------------------------------------------

void CKitLookPanesPainter::OnDrawSlider(CDC* pDC, CKitLookBar* pSlider, CRect rect, BOOL bAutoHideMode) {
  const CKitGlobalData& g = g_KitGlobalData;
  // The background continues the bars' fill from the work area's left edge so that a pattern
  // or gradient of a derived look lines up with the neighbouring bars.
  CRect rectWorkArea = g.workArea;
  // The work area is in screen coordinates and the fill needs the slider's client coordinates.
  // Without a window there is nothing to convert by, and the rectangle is used as it is.
  CWnd* pWnd = pSlider != nullptr ? pSlider->GetLookWnd() : nullptr;
  if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) pWnd->ScreenToClient(&rectWorkArea);
  CRect rectClient = rect;
  // For a slider window whose client area starts at screen x 300, a work area beginning at 0
  // becomes -300, so the fill is laid out from -300 although only rect is painted. The minimum
  // keeps the layout from starting to the right of rect.
  rectClient.left = std::min(rect.left, rectWorkArea.left);
  m_look.OnFillBarBackground(pDC, pSlider, rectClient, rect);

  // The edge line below belongs to auto-hide mode; an ordinary slider is just background.
  if (!bAutoHideMode || pSlider == nullptr) return;
  // The mask keeps the four alignment bits of the bar style. The line goes on the side facing away
  // from the edge the bar is aligned to: a left-aligned bar gets it on its right. Right and bottom
  // sides are dark and left and top sides light, which gives a raised look.
  const DWORD dwAlign = pSlider->GetBarStyle() & 0xF000;
  if (dwAlign & 0x1000)  // left
    FillSolid(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), g.colorBarDkShadow);
  else if (dwAlign & 0x4000)  // right
    FillSolid(pDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom), g.colorBarHighlight);
  else if (dwAlign & 0x2000)  // top
    FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), g.colorBarDkShadow);
  else if (dwAlign & 0x8000)  // bottom
    FillSolid(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), g.colorBarHighlight);
}

void CKitLookPanesPainter::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* /*pButton*/) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
}

void CKitLookPanesPainter::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                                      CKitAutoHideButton* /*pButton*/) {
  const COLORREF clrTextOld = pDC->GetTextColor();
  const COLORREF clr = g_KitGlobalData.colorBarShadow;
  const CRect& r = rectBounds;
  // rectBorderSize holds four widths, not a position. A width of 0 or less leaves that side
  // without a line. The strips overlap in the corners, which does not show because they share one
  // colour.
  if (rectBorderSize.left > 0) FillSolid(pDC, CRect(r.left, r.top, r.left + rectBorderSize.left, r.bottom), clr);
  if (rectBorderSize.top > 0) FillSolid(pDC, CRect(r.left, r.top, r.right, r.top + rectBorderSize.top), clr);
  if (rectBorderSize.right > 0) FillSolid(pDC, CRect(r.right - rectBorderSize.right, r.top, r.right, r.bottom), clr);
  if (rectBorderSize.bottom > 0)
    FillSolid(pDC, CRect(r.left, r.bottom - rectBorderSize.bottom, r.right, r.bottom), clr);
  pDC->SetTextColor(clrTextOld);
}

// ---- Tab windows ---------------------------------------------------------------------------------------

void CKitLookPanesPainter::OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* /*pTabWnd*/) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
}

// Draws one tab in one of three shapes: trapezoid, VS2005, or plain 3D and OneNote-like. The last
// two send their fill through the look's OnFillTab, and all three end in OnDrawTabContent, so a
// derived look can replace either step. rectTab is a copy that the branches trim as they go; what
// remains is the rectangle for the content.
void CKitLookPanesPainter::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) {
  if (pTabWnd == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  // -1 means the tab has no colour of its own; the tests against it below choose between this
  // colour and the look's default.
  const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
  const BOOL bBottom = pTabWnd->IsLocationBottom();
  CRect rectClip;
  // Taken before any drawing, so that the content at the end can be limited to the area the
  // caller's clipping allowed.
  pDC->GetClipBox(&rectClip);

  if (pTabWnd->IsFlatTab()) {
    // Trapezoid: slanted sides a quarter of the tabs' height wide.
    const int nSlope = pTabWnd->GetTabsHeight() / 2 / 2;
    // The four corners run from the narrow far side to the wide base and back. For a tabs' height
    // of 22 the slope is 22 / 2 / 2 = 5 pixels, with integer division at both steps.
    CPoint pts[4];
    if (bBottom) {
      // Polygon draws its outline through the given points, while a rectangle's bottom is one past
      // its last row. Stepping back by one keeps the outline inside the tab.
      rectTab.bottom--;
      rectTab.left += 2;
      pts[0] = CPoint(rectTab.left + nSlope, rectTab.bottom);
      pts[1] = CPoint(rectTab.left, rectTab.top);
      pts[2] = CPoint(rectTab.right, rectTab.top);
      pts[3] = CPoint(rectTab.right - nSlope, rectTab.bottom);
    } else {
      rectTab.top++;
      rectTab.left += 2;
      pts[0] = CPoint(rectTab.left + nSlope, rectTab.top);
      pts[1] = CPoint(rectTab.left, rectTab.bottom);
      pts[2] = CPoint(rectTab.right, rectTab.bottom);
      pts[3] = CPoint(rectTab.right - nSlope, rectTab.top);
    }
    CBrush brTab;
    CBrush* pOldBrush = nullptr;
    // Only an inactive tab with its own colour brings a brush. Otherwise Polygon fills with the
    // brush the caller left selected, and the outline uses the caller's pen in both cases, so the
    // caller must select them beforehand.
    if (!bIsActive && clrTab != (COLORREF)-1) {
      brTab.CreateSolidBrush(clrTab);
      pOldBrush = pDC->SelectObject(&brTab);
    }
    pDC->Polygon(pts, 4);
    // Puts the caller's brush back before brTab is destroyed at the end of this branch.
    if (pOldBrush != nullptr) pDC->SelectObject(pOldBrush);
  } else if (pTabWnd->IsVS2005Style()) {
    // The leading edge climbs two pixels for each pixel across until it is 4 pixels from the
    // far edge, then one pixel per pixel; the far side is square.
    const int nHeight = rectTab.Height();
    // For a tab 20 pixels high the steep part climbs 16 pixels over a width of 8, and the last 4
    // pixels climb over another 4, which makes the slope 12 wide. A tab less than 4 high has no
    // steep part, and its slope is as wide as the tab is high.
    const int nSteep = std::max(0, nHeight - 4);
    const int nSteepWidth = (nSteep + 1) / 2;
    const int nSlopeWidth = nSteepWidth + std::min(4, nHeight);
    // The base is the side toward the page: the top for bottom tabs, the bottom for top tabs. With
    // dir giving the direction, one set of formulas serves both locations.
    const int yBase = bBottom ? rectTab.top : rectTab.bottom;
    const int yFar = bBottom ? rectTab.bottom - 1 : rectTab.top;
    const int dir = bBottom ? 1 : -1;  // from the base toward the far edge
    const int yKnee = yBase + dir * nSteep;
    CPoint pts[5] = {CPoint(rectTab.left, yBase), CPoint(rectTab.left + nSteepWidth, yKnee),
                     CPoint(rectTab.left + nSlopeWidth, yFar), CPoint(rectTab.right, yFar),
                     CPoint(rectTab.right, yBase)};
    {
      SavedDC saved(pDC);
      CRgn rgn;
      rgn.CreatePolygonRgn(pts, 5, WINDING);
      // OnFillTab is given the whole rectangle, so the region keeps the fill off the triangle
      // outside the slope. RGN_AND narrows the caller's clipping instead of replacing it. The
      // block ends before the outline is drawn so that this clip does not cut the lines.
      pDC->SelectClipRgn(&rgn, RGN_AND);
      CBrush brFill(clrTab == (COLORREF)-1 ? g.colorBtnFace : clrTab);
      m_look.OnFillTab(pDC, rectTab, &brFill, iTab, bIsActive, pTabWnd);
    }
    // The stepped edge: every second step of the climb, then the gentle part, in bar shadow.
    CPen pen(PS_SOLID, 1, g.colorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Continuing the 20-pixel example, i takes 0, 2, 4 and 6, and the upright strokes cover 0 to
    // 4, 4 to 8, 8 to 12 and 12 to 16 pixels from the base, ending at the knee where the gentle
    // part takes over.
    for (int i = 0; i < nSteepWidth; i += 2) {
      const int x = rectTab.left + i;
      const int y = yBase + dir * 2 * i;
      pDC->MoveTo(x, y);
      pDC->LineTo(x, y + dir * 4);
    }
    pDC->MoveTo(pts[1]);
    pDC->LineTo(pts[2]);
    // pts[3] lies one past the last column, and LineTo omits it, so the far edge ends exactly on
    // the tab's last column. The next call draws the square side in that same column.
    pDC->LineTo(pts[3]);
    pDC->SelectObject(pOldPen);
    PolyLine(pDC, g.colorBarShadow, {CPoint(rectTab.right - 1, yFar), CPoint(rectTab.right - 1, yBase)});
    // The slope is taken off the left so that image and label start on the full-height part of the
    // tab.
    rectTab.left += nSlopeWidth;
  } else {
    // Plain 3D and OneNote-like tabs. A tab that would show less than 10 pixels of itself in
    // the tab area (scrolled away) is not drawn.
    CRect rectArea = pTabWnd->GetTabsArea();
    if (!rectArea.IsRectEmpty()) {
      // The overlap of the tab with the tab area. A tab from 95 to 150 in an area that ends at 100
      // has 5 visible pixels, and the return below skips its content as well as its shape. An
      // empty area switches the test off.
      const int nVisible = std::min(rectTab.right, rectArea.right) - std::max(rectTab.left, rectArea.left);
      if (nVisible < 10) return;
    }
    const BOOL bOneNote = IsOneNote(pTabWnd);
    const COLORREF clrFar = m_look.m_bDarkTabEdges ? g.colorBarDkShadow : g.colorBarShadow;
    // Unlike in the VS2005 branch, yBase is here the last row inside the tab for top tabs, because
    // it serves for drawn lines. The region further down moves such points out by one.
    const int yBase = bBottom ? rectTab.top : rectTab.bottom - 1;  // the open side
    const int yFar = bBottom ? rectTab.bottom - 1 : rectTab.top;
    const int dir = bBottom ? 1 : -1;

    // OneNote-like tabs: a slanted leading edge as long as the tab is high (three quarters of
    // it for the active tab of the shared-scroll kind).
    int nSlant = 0;
    if (bOneNote) {
      nSlant = rectTab.Height();
      // A tab 20 high slants over 20 pixels, or over 15 when it is the active tab of the
      // shared-scroll kind.
      if (bIsActive && pTabWnd->IsOneNoteSharedScroll()) nSlant = nSlant * 3 / 4;
      // A narrow tab limits the slant to its width less 6: one 22 wide gets at most 16. This keeps
      // the slanted corner to the left of the far edge's end at right - 3, so the outline does not
      // fold over itself.
      nSlant = std::min(nSlant, std::max(0, rectTab.Width() - 6));
    }
    const CPoint ptLead0(rectTab.left, yBase);
    const CPoint ptLead1(rectTab.left + nSlant, yFar + (bOneNote ? 0 : -dir * 2));
    // The outline runs from the base up the leading side, along the far edge and down the trailing
    // side. A plain tab has its far corners cut by two pixels. For a OneNote-like tab the second
    // and third points coincide, since its slant runs straight to the far edge.
    CPoint ptsFill[6] = {ptLead0,
                         ptLead1,
                         CPoint(rectTab.left + (bOneNote ? nSlant : 2), yFar),
                         CPoint(rectTab.right - 3, yFar),
                         CPoint(rectTab.right - 1, yFar - dir * 2),
                         CPoint(rectTab.right - 1, yBase)};

    // An inactive tab without its own colour is filled only if the look asks for it; otherwise the
    // background already there shows through.
    if (bIsActive || clrTab != (COLORREF)-1 || m_look.m_bFillInactiveTabs) {
      SavedDC saved(pDC);
      CRgn rgn;
      CPoint ptsRgn[6];
      std::copy(ptsFill, ptsFill + 6, ptsRgn);
      // Region edges are exclusive on the right and bottom.
      for (CPoint& pt : ptsRgn) {
        if (pt.x == rectTab.right - 1) pt.x = rectTab.right;
        if (pt.y == rectTab.bottom - 1) pt.y = rectTab.bottom;
      }
      rgn.CreatePolygonRgn(ptsRgn, 6, WINDING);
      pDC->SelectClipRgn(&rgn, RGN_AND);
      CBrush brTab;
      // brTab is created only for a tab with its own colour. The call below repeats the same test,
      // so an empty brush is not passed on.
      if (clrTab != (COLORREF)-1) brTab.CreateSolidBrush(clrTab);
      m_look.OnFillTab(pDC, rectTab, clrTab != (COLORREF)-1 ? &brTab : &g_KitGlobalData.brushBarFace, iTab, bIsActive,
                       pTabWnd);
    }

    // Leading edges in highlight, the far edge dark with a shadow line inside it.
    PolyLine(pDC, g.colorBarHighlight, {ptLead0, ptLead1, ptsFill[2], ptsFill[3]});
    // Both trailing lines stop two rows short of the base. On a top tab with its bottom at 20,
    // yBase is 19 and the end point 18 is left out, so 17 is the last row painted and rows 18 and
    // 19 stay free. The active tab's strip below covers the same two rows.
    PolyLine(pDC, clrFar, {ptsFill[3], ptsFill[4], CPoint(rectTab.right - 1, yBase + dir)});
    PolyLine(pDC, g.colorBarShadow,
             {CPoint(rectTab.right - 2, yFar - dir * 2), CPoint(rectTab.right - 2, yBase + dir)});
    // Only bottom tabs get this shadow line, one row inside the far edge, which on them is the
    // lower side.
    if (bBottom) PolyLine(pDC, g.colorBarShadow, {CPoint(ptsFill[2].x, yFar - 1), CPoint(rectTab.right - 3, yFar - 1)});

    if (bIsActive) {
      // The open side joins the tab to the page below it.
      CRect rectStrip(rectTab.left + 1 + nSlant / 2, 0, rectTab.right - 2, 0);
      // The strip is two rows high at the base, rows 18 and 19 for a top tab ending at 20. It
      // comes after the outline so that it also paints over the foot of the leading edge where
      // they meet.
      rectStrip.top = bBottom ? rectTab.top : rectTab.bottom - 2;
      rectStrip.bottom = rectStrip.top + 2;
      if (clrTab != (COLORREF)-1)
        FillBrushColor(pDC, rectStrip, clrTab);
      else if (bOneNote)
        FillBrushColor(pDC, rectStrip, g.colorBarWindow);
      else
        pDC->FillRect(&rectStrip, &g_KitGlobalData.brushBarFace);
    }
    // The content gives way by half the slant: at middle height, where the label sits, the slanted
    // edge has come in about that far.
    if (bOneNote) rectTab.left += nSlant / 2;
  }

  // The content, clipped to what the caller allowed.
  const COLORREF clrTextOld = pDC->GetTextColor();
  {
    SavedDC saved(pDC);
    // The content is held to the clip box saved at the start, so the label of a partly hidden tab
    // does not run outside it, even when a derived look draws the content.
    pDC->IntersectClipRect(&rectClip);
    m_look.OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd);
  }
  // Restored here as well, because a derived look's OnDrawTabContent may change the text colour.
  pDC->SetTextColor(clrTextOld);
}

// An active OneNote-like or VS2005 tab without its own colour disregards the brush passed in and
// takes the window colour. High contrast mode switches this exception off. In the remaining cases
// the given brush is used, with bar face standing in for a null one.
void CKitLookPanesPainter::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                     CKitLookTabWnd* pTabWnd) {
  CBrush* pBrush = pbrFill;
  if (pTabWnd != nullptr && bIsActive && (IsOneNote(pTabWnd) || pTabWnd->IsVS2005Style()) &&
      pTabWnd->GetTabBkColor(iTab) == (COLORREF)-1 && !g_KitGlobalData.IsHighContrastMode())
    pBrush = &g_KitGlobalData.brushWindow;
  if (pBrush == nullptr) pBrush = &g_KitGlobalData.brushBarFace;
  pDC->FillRect(&rectFill, pBrush);
}

// Draws the close button of the active tab, then image and label. clrText lets a derived look
// force a text colour; -1 leaves the choice to the tab's kind. Trapezoid tabs show the label
// alone, centred and without an image.
void CKitLookPanesPainter::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd,
                                            COLORREF clrText) {
  if (pTabWnd == nullptr) return;
  if (bIsActive && pTabWnd->IsActiveTabCloseButton()) {
    m_look.OnDrawTabCloseButton(pDC, pTabWnd->GetTabCloseButtonRect(), pTabWnd, pTabWnd->IsTabCloseButtonHighlighted(),
                                pTabWnd->IsTabCloseButtonPressed(), FALSE);
  }
  // With DT_NOPREFIX an ampersand in the label is shown as a character; without it, it underlines
  // the letter that follows.
  const UINT nNoPrefix = pTabWnd->IsHiddenPrefix() ? DT_NOPREFIX : 0;
  const CString strLabel = pTabWnd->GetTabLabel(iTab);
  const COLORREF clrTextOld = pDC->GetTextColor();
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);

  if (pTabWnd->IsFlatTab()) {
    // With -1 a trapezoid label keeps the text colour the caller selected; GetTabTextColor is
    // asked only for the other shapes.
    if (clrText != (COLORREF)-1) pDC->SetTextColor(clrText);
    pDC->DrawText(strLabel, &rectTab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | nNoPrefix);
  } else {
    const CSize sizeImage = pTabWnd->GetTabImageSize(iTab);
    CRect rectText = rectTab;
    // The image is shown only if it fits between both margins: 16 pixels with a margin of 4 needs
    // a tab at least 24 wide. A narrower tab drops the image and gives its whole width, less 4
    // pixels on the left, to the label.
    if (sizeImage.cx > 0 && rectTab.Width() >= sizeImage.cx + 2 * pTabWnd->GetTabHorzMargin()) {
      const CPoint ptImage(rectTab.left + 4, rectTab.top + (rectTab.Height() - sizeImage.cy) / 2);
      pTabWnd->DrawTabImage(pDC, iTab, ptImage);
      // A 16-pixel image puts the label 4 + 16 + 6 = 26 pixels from the left. In a tab 50 wide
      // that leaves 24, less than twice the image, so except in VS2005 style the next line takes 3
      // more off the right.
      rectText.left = ptImage.x + sizeImage.cx + 6;
      if (rectText.Width() < 2 * sizeImage.cx && !pTabWnd->IsVS2005Style()) rectText.right -= 3;
    } else {
      rectText.left += 4;
    }
    // The look may answer -1 as well; the text colour already in the device context then stays in
    // use.
    if (clrText == (COLORREF)-1) clrText = m_look.GetTabTextColor(pTabWnd, iTab, bIsActive);
    if (clrText != (COLORREF)-1) pDC->SetTextColor(clrText);
    UINT nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | nNoPrefix;
    if (IsOneNote(pTabWnd)) nFormat |= DT_CENTER;
    // On a very narrow tab the offsets above can use up the width, and there is then no room to
    // draw into.
    if (rectText.Width() > 0) pDC->DrawText(strLabel, &rectText, nFormat);
  }
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrTextOld);
}

// The state shows only under the mouse: then there is a background below the glyph and a frame
// over it, sunken while pressed. A button pressed but not highlighted looks idle.
void CKitLookPanesPainter::OnDrawTabCloseButton(CDC* pDC, CRect rect, CKitLookTabWnd* /*pTabWnd*/, BOOL bIsHighlighted,
                                                BOOL bIsPressed, BOOL /*bIsDisabled*/) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (bIsHighlighted) pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  Glyph(pDC, CKitMenuGlyphs::IdClose, rect, CKitMenuGlyphs::ImageBlack);
  if (bIsHighlighted) {
    if (bIsPressed)
      pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarHighlight);
    else
      pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarDkShadow);
  }
}

void CKitLookPanesPainter::OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* /*pButton*/,
                                             CKitLookTabWnd* /*pWndTab*/) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
}

// Draws the border and returns the inside through rect, for the button's content. A rectangle from
// 0 to 20 both ways comes back as 2 to 18 when raised, and as 4 to 18 when pressed, which moves
// centred content right and down.
void CKitLookPanesPainter::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState) {
  const CKitGlobalData& g = g_KitGlobalData;
  const BOOL bPushed = pButton != nullptr && pButton->IsPressed() && pButton->IsHighlighted();
  // Bit 1 of uiState gives the sunken look on its own, even without a button object.
  if (bPushed || (uiState & 1)) {
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarHighlight);
    rect.left += 2;
    rect.top += 2;
  } else {
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarDkShadow);
  }
  rect.DeflateRect(2, 2);
}

// TRUE tells the caller that the frame has been filled in the active tab's own colour. On FALSE
// nothing was painted: there is no tab window, or the active tab has no colour of its own.
BOOL CKitLookPanesPainter::OnEraseTabsFrame(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) {
  if (pTabWnd == nullptr) return FALSE;
  const COLORREF clrActive = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
  if (clrActive == (COLORREF)-1) return FALSE;
  FillSolid(pDC, rect, clrActive);
  return TRUE;
}

// ---- Caption bar ----------------------------------------------------------------------------------------

void CKitLookPanesPainter::OnDrawCaptionBarInfoArea(CDC* pDC, CKitLookCaptionBar* /*pBar*/, CRect rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  // The brush belongs to the system, so it is only wrapped for this call and must not be deleted.
  pDC->FillRect(&rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));
  pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  rect.DeflateRect(1, 1);
  // A raised frame directly inside a sunken one reads as a line engraved around the area.
  pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
}

// Despite its parameter name, clrBarBorder colours the whole rectangle and not just its edge, so
// this must come before the bar's content. The thin raised frame is added unless the border is
// flat.
void CKitLookPanesPainter::OnDrawCaptionBarBorder(CDC* pDC, CKitLookCaptionBar* /*pBar*/, CRect rect,
                                                  COLORREF clrBarBorder, BOOL bFlatBorder) {
  if (clrBarBorder == (COLORREF)-1)
    pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  else
    FillBrushColor(pDC, rect, clrBarBorder);
  if (!bFlatBorder) pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarHighlight, g_KitGlobalData.colorBarShadow);
}

COLORREF CKitLookPanesPainter::OnFillCaptionBarButton(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect,
                                                      BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/, BOOL bIsDisabled,
                                                      BOOL /*bHasDropDownArrow*/, BOOL /*bIsSysButton*/) {
  // Outside message-bar mode the button gets no background of its own; -1 tells the caller that no
  // text colour was chosen either.
  if (pBar == nullptr || !pBar->IsMessageBarMode()) return (COLORREF)-1;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  return bIsDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorBarText;
}

void CKitLookPanesPainter::OnDrawCaptionBarButtonBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                                        BOOL bIsHighlighted, BOOL /*bIsDisabled*/,
                                                        BOOL /*bHasDropDownArrow*/, BOOL /*bIsSysButton*/) {
  // The pressed state goes first. In message-bar mode a button has a raised frame even when idle;
  // elsewhere the frame appears only while it is highlighted or pressed.
  const CKitGlobalData& g = g_KitGlobalData;
  if (bIsPressed)
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarHighlight);
  else if (bIsHighlighted || (pBar != nullptr && pBar->IsMessageBarMode()))
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarDkShadow);
}

// ---- Status bar -------------------------------------------------------------------------------------------

void CKitLookPanesPainter::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* /*pBar*/, CRect rectPane, UINT /*uiID*/,
                                                     UINT nStyle) {
  const CKitGlobalData& g = g_KitGlobalData;
  // The no-borders flag is tested first and so wins over the pop-out flag when both are set.
  if (nStyle & KIT_SBPS_NOBORDERS) return;
  if (nStyle & KIT_SBPS_POPOUT)
    pDC->Draw3dRect(&rectPane, g.colorBarHighlight, g.colorBarShadow);
  else
    pDC->Draw3dRect(&rectPane, g.colorBarShadow, g.colorBarHighlight);
}

void CKitLookPanesPainter::OnDrawStatusBarProgress(CDC* pDC, CWnd* /*pStatusBar*/, CRect rectProgress,
                                                   int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                                   COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                   BOOL bProgressText) {
  // A total of 0 (or a meaningless negative one) shows nothing; a current value outside
  // 0..total is held to the ends so that the bar never leaves its pane. The arithmetic is done
  // in 64 bits: width * current overflows 32 bits for large totals.
  if (nProgressTotal <= 0) return;
  // The clamp also supports the percentage below: with the value inside 0 to total, the result
  // stays between 0 and 100.
  const long long nCurr = std::clamp<long long>(nProgressCurr, 0, nProgressTotal);
  CRect rectComplete = rectProgress;
  // The division rounds down: 1 of 3 in a pane 200 wide fills 66 pixels. The bar reaches the full
  // width only when the current value equals the total.
  rectComplete.right = rectProgress.left + (LONG)((long long)rectProgress.Width() * nCurr / nProgressTotal);

  if (rectComplete.Width() > 0) {
    // Without a destination colour the bar is plain; with one it is a gradient from clrBar to that
    // colour.
    if (clrProgressBarDest == (COLORREF)-1) {
      FillSolid(pDC, rectComplete, clrBar);
    } else {
      CKitDrawManager dm(*pDC);
      dm.FillGradient(rectComplete, clrBar, clrProgressBarDest, FALSE);
    }
  }
  if (!bProgressText) return;

  char szText[16];
  // Rounded down like the bar, so 999 of 1000 shows 99% and 100% waits for the end. The longest
  // text, "100%", fits the buffer easily.
  std::snprintf(szText, sizeof(szText), "%d%%", (int)(nCurr * 100 / nProgressTotal));
  const CString strText(szText);
  const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const COLORREF clrTextOld = pDC->GetTextColor();
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(g_KitGlobalData.colorBarText);
  CRect rectText = rectProgress;
  pDC->DrawText(strText, &rectText, nFormat);
  if (rectComplete.Width() > 0) {
    // The part over the bar again, in the contrasting colour.
    SavedDC saved(pDC);
    pDC->IntersectClipRect(&rectComplete);
    pDC->SetTextColor(clrProgressText == (COLORREF)-1 ? g_KitGlobalData.colorHighlightText : clrProgressText);
    // The second pass must centre the text in the whole pane again, not in the finished part, so
    // that the letters fall exactly on those of the first pass and merely change colour where the
    // bar ends.
    rectText = rectProgress;
    pDC->DrawText(strText, &rectText, nFormat);
  }
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrTextOld);
}

void CKitLookPanesPainter::OnDrawStatusBarSizeBox(CDC* pDC, CWnd* /*pStatusBar*/, CRect rectSizeBox) {
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontMarlett);
  // With this alignment the coordinates passed to ExtTextOut mean the lower right corner of the
  // character, which pins the grip to the corner of the box whatever the font's size.
  const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
  const COLORREF clrTextOld = pDC->SetTextColor(g_KitGlobalData.colorBarShadow);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  // "o" is the size grip of the Marlett symbol font.
  pDC->ExtTextOut(rectSizeBox.right, rectSizeBox.bottom, ETO_CLIPPED, &rectSizeBox, "o", 1, nullptr);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrTextOld);
  pDC->SetTextAlign(nOldAlign);
  pDC->SelectObject(pOldFont);
}

// ---- Outlook bar ------------------------------------------------------------------------------------------

void CKitLookPanesPainter::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL /*bIsHighlighted*/,
                                                   BOOL /*bIsPressed*/, COLORREF& clrText) {
  // The fill is the same in every state; the state shows in OnDrawOutlookPageButtonBorder. The
  // text colour goes back through clrText.
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  clrText = g_KitGlobalData.colorBarText;
}

// Sunken when highlighted and pressed, thinly raised when neither, and more strongly raised when
// just one of the two holds. rectBtn returns the space inside: 0 to 20 becomes 1 to 19 for the
// thin frame and 2 to 18 for the double ones.
void CKitLookPanesPainter::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                         BOOL bIsPressed) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (bIsHighlighted && bIsPressed) {
    pDC->Draw3dRect(&rectBtn, g.colorBarDkShadow, g.colorBarFace);
    rectBtn.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBtn, g.colorBarShadow, g.colorBarHighlight);
  } else if (!bIsHighlighted && !bIsPressed) {
    pDC->Draw3dRect(&rectBtn, g.colorBarHighlight, g.colorBarShadow);
  } else {
    pDC->Draw3dRect(&rectBtn, g.colorBarFace, g.colorBarDkShadow);
    rectBtn.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBtn, g.colorBarHighlight, g.colorBarShadow);
  }
  rectBtn.DeflateRect(1, 1);
}

void CKitLookPanesPainter::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) {
  pDC->FillRect(&rectSplitter, &g_KitGlobalData.brushBarFace);
  pDC->Draw3dRect(&rectSplitter, g_KitGlobalData.colorBarHighlight, g_KitGlobalData.colorBarShadow);
}

void CKitLookPanesPainter::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) {
  // The text colour returned is the light counterpart of this dark fill, so the two should be
  // changed together.
  FillSolid(pDC, rectCaption, g_KitGlobalData.colorBarShadow);
  clrText = g_KitGlobalData.colorBarHighlight;
}

// ---- Tasks pane ----------------------------------------------------------------------------------------------

void CKitLookPanesPainter::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) {
  pDC->FillRect(&rectWorkArea, &g_KitGlobalData.brushWindow);
}

// Works in two layouts. A toolbox group gets a dark strip with a small expand box on the left and
// returns early. A tasks pane group is laid out from both ends, the icon or offset on the left and
// the collapse glyph on the right, and the name takes what is left between them.
void CKitLookPanesPainter::OnDrawTasksGroupCaption(CDC* pDC, CKitLookTasksGroup* pGroup, BOOL bIsHighlighted,
                                                   BOOL /*bIsSelected*/, BOOL bCanCollapse) {
  if (pGroup == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  const CRect rectGroup = pGroup->GetCaptionRect();
  const CString strName = pGroup->GetName();
  CFont* pFontBold = &g_KitGlobalData.fontBold;
  const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

  if (pGroup->IsInToolBox()) {
    CRect rectFill = rectGroup;
    // Leaves one pixel free at the left, right and bottom, so that toolbox captions below one
    // another stay visibly apart.
    rectFill.DeflateRect(1, 0, 1, 1);
    FillSolid(pDC, rectFill, g.colorBarShadow);
    CRect rectText = rectFill;
    if (bCanCollapse) {
      const int yMid = rectFill.CenterPoint().y;
      // A box of 9 by 9 pixels around the middle row, from yMid - 4 up to but not including yMid +
      // 5. With 6 pixels on either side of it the name starts 21 pixels into the strip; without a
      // box it starts 6 pixels in.
      CRect rectBox(rectFill.left + 6, yMid - 4, rectFill.left + 6 + 9, yMid + 5);
      FillSolid(pDC, rectBox, g.colorBarFace);
      m_look.OnDrawSplitterBorder(pDC, rectBox, !pGroup->IsCollapsed(), g.colorBarText);
      rectText.left = rectBox.right + 6;
    } else {
      rectText.left += 6;
    }
    WriteText(pDC, strName, rectText, nFormat, g.colorBarWindow, pFontBold);
    return;
  }

  const BOOL bSpecial = pGroup->IsSpecial();
  FillSolid(pDC, rectGroup, bSpecial ? g.colorHighlight : g.colorBarFace);

  // For both offsets -1 in the group means "not set", and the look's own setting applies. An
  // offset of 0 is therefore a real value.
  const int nHorzOffset = pGroup->GetCaptionTextHorzOffset() != -1 ? pGroup->GetCaptionTextHorzOffset()
                                                                   : m_look.m_nTasksGroupCaptionHorzOffset;
  const int nVertOffset = pGroup->GetCaptionTextVertOffset() != -1 ? pGroup->GetCaptionTextVertOffset()
                                                                   : m_look.m_nTasksGroupCaptionVertOffset;

  CRect rectText = rectGroup;
  rectText.left += nHorzOffset;
  const CSize sizeIcon = pGroup->GetIconSize();
  // The icon is left out when it and its 5-pixel indent would not fit in the caption. When shown,
  // it replaces the horizontal text offset: with an icon 16 wide the name starts at 5 + 16 + 5 =
  // 26. The 5 passed to OnDrawTasksGroupIcon must agree with the one in this sum.
  if (pGroup->GetIcon() != nullptr && sizeIcon.cx > 0 && sizeIcon.cx + 5 < rectGroup.Width()) {
    m_look.OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, FALSE, bCanCollapse);
    rectText.left = rectGroup.left + 5 + sizeIcon.cx + 5;
  }
  // Only the top moves, and the text is centred vertically, so an offset of 4 lowers it by 2
  // pixels. The collapse glyph is placed from the same rectangle and moves along.
  rectText.top += nVertOffset;

  // The collapse glyph in a glyph-sized box at the right end.
  CRect rectButton;
  // A group without a name shows no collapse glyph, even if it can collapse.
  const BOOL bShowButton = bCanCollapse && !strName.IsEmpty();
  if (bShowButton) {
    CSize sizeGlyph;
    GetMenuGlyphSize(sizeGlyph);
    const int yMid = rectText.CenterPoint().y;
    // The bottom is computed from the top plus the full height, not from the middle plus half.
    // This keeps an odd size intact: a glyph 9 high runs from yMid - 4 to yMid + 5.
    rectButton = CRect(rectGroup.right - sizeGlyph.cx - 6, yMid - sizeGlyph.cy / 2, rectGroup.right - 6,
                       yMid - sizeGlyph.cy / 2 + sizeGlyph.cy);
    // The name ends 4 pixels before the glyph, and a longer one is cut with an ellipsis instead of
    // running under it.
    rectText.right = rectButton.left - 4;
  }

  // The hot colour signals that the caption reacts to a click, so it is used only for a group that
  // can collapse.
  COLORREF clrText = (bIsHighlighted && bCanCollapse) ? pGroup->GetTextHotColor() : pGroup->GetTextColor();
  // Both text getters may answer -1; the default is then chosen to suit the fill, window colour on
  // the highlight of a special group and window text on bar face.
  if (clrText == (COLORREF)-1) clrText = bSpecial ? g.colorBarWindow : g.colorWindowText;
  WriteText(pDC, strName, rectText, nFormat, clrText, pFontBold);

  if (bShowButton) {
    // The arrow shows what a click would do: down to open a collapsed group, up to close an open
    // one.
    Glyph(pDC, pGroup->IsCollapsed() ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowUp, rectButton,
          CKitMenuGlyphs::ImageBlack);
    if (bIsHighlighted) {
      CRect rectFrame = rectButton;
      // The hot frame lies 2 pixels outside the glyph, which still leaves 2 of the 4 pixels kept
      // free beside the name.
      rectFrame.InflateRect(2, 2);
      pDC->Draw3dRect(&rectFrame, g.colorBarWindow, g.colorBarShadow);
    }
  }
}

void CKitLookPanesPainter::OnDrawTasksGroupIcon(CDC* pDC, CKitLookTasksGroup* pGroup, int nIconHOffset,
                                                BOOL /*bIsHighlighted*/, BOOL /*bIsSelected*/, BOOL /*bCanCollapse*/) {
  if (pGroup == nullptr) return;
  HICON hIcon = pGroup->GetIcon();
  if (hIcon == nullptr) return;
  const CSize sizeIcon = pGroup->GetIconSize();
  const CRect rectCaption = pGroup->GetCaptionRect();
  // Bottom-aligned in the caption: an icon taller than the caption rises above it, as the
  // pane leaves room for it.
  const int x = rectCaption.left + nIconHOffset;
  // The icon is drawn with a width and height of 0 and without DI_DEFAULTSIZE, which means its own
  // size. The alignment thus holds as long as GetIconSize reports that size.
  const int y = rectCaption.bottom - sizeIcon.cy;
  ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

// Draws left, bottom and right, in that order, and closes the top only for a group without a
// title; otherwise the caption forms the upper edge. The pens correspond to the caption fills of
// OnDrawTasksGroupCaption: highlight for special groups, bar face for others.
void CKitLookPanesPainter::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) {
  CPen* pOldPen = pDC->SelectObject(bSpecial ? &g_KitGlobalData.penHighlight : &g_KitGlobalData.penBarFace);
  pDC->MoveTo(rect.left, rect.top);
  pDC->LineTo(rect.left, rect.bottom - 1);
  pDC->LineTo(rect.right - 1, rect.bottom - 1);
  pDC->LineTo(rect.right - 1, rect.top);
  if (bNoTitle) pDC->LineTo(rect.left, rect.top);
  pDC->SelectObject(pOldPen);
}

// A separator is a line across the middle of its rectangle and needs nothing else. Other tasks get
// their image first, which decides where the text starts, and then the name in a font and colour
// chosen by state.
void CKitLookPanesPainter::OnDrawTask(CDC* pDC, CKitLookTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                      BOOL /*bIsSelected*/) {
  if (pTask == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  CRect rectText = pTask->GetRect();

  if (pTask->IsSeparator()) {
    CPen* pOldPen = pDC->SelectObject(&g_KitGlobalData.penBarFace);
    const int y = rectText.CenterPoint().y;
    pDC->MoveTo(rectText.left, y);
    pDC->LineTo(rectText.right, y);
    pDC->SelectObject(pOldPen);
    return;
  }

  int cxImage = 0, cyImage = 0;
  // With no usable image list cxImage stays 0, and the name starts at the left edge of the task.
  if (pIcons != nullptr && pIcons->GetSafeHandle() != nullptr && pIcons->GetImageCount() > 0)
    pIcons->GetIconSize(&cxImage, &cyImage);
  if (cxImage > 0) {
    const int nImage = pTask->GetImageIndex();
    // An index outside the list draws no image, but the space for it is still kept below, so that
    // such a task lines up with its neighbours.
    if (nImage >= 0 && nImage < pIcons->GetImageCount())
      pIcons->Draw(pDC, nImage, rectText.TopLeft(), ILD_TRANSPARENT);
    const int nGap = pTask->GetIconTextGap() != -1 ? pTask->GetIconTextGap() : m_look.m_nTasksIconHorzOffset;
    rectText.left += cxImage + nGap;
  }

  CFont* pFont = &g_KitGlobalData.fontRegular;
  COLORREF clrText = pTask->GetTextColor();
  // A disabled command is grey even under the mouse, and an enabled one turns into an underlined
  // link while highlighted. Bold is considered only for tasks without a command, which do not
  // react to the mouse here.
  if (pTask->HasCommand()) {
    if (!pTask->IsCommandEnabled()) {
      clrText = g.colorGrayText;
    } else if (bIsHighlighted) {
      pFont = &g_KitGlobalData.fontUnderline;
      clrText = pTask->GetTextHotColor();
    }
  } else if (pTask->IsBold()) {
    pFont = &g_KitGlobalData.fontBold;
  }
  // Covers -1 from either the normal or the hot colour getter.
  if (clrText == (COLORREF)-1) clrText = g.colorWindowText;

  // Wrapped text starts at the top of the rectangle, since DT_VCENTER works only together with
  // DT_SINGLELINE.
  const UINT nFormat = pTask->IsWrapText() ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  WriteText(pDC, pTask->GetName(), rectText, nFormat, clrText, pFont);
}

void CKitLookPanesPainter::OnDrawScrollButtons(CDC* pDC, const CRect& rect, const int nBorderSize, int iImage,
                                               BOOL bHilited) {
  CRect rectFill = rect;
  // The background reaches nBorderSize pixels above the button to cover the border strip there;
  // highlight, frame and glyph keep to the button itself.
  rectFill.top -= nBorderSize;
  pDC->FillRect(&rectFill, &g_KitGlobalData.brushBarFace);
  if (bHilited) {
    CKitDrawManager dm(*pDC);
    dm.HighlightRect(rect);
    pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarHighlight, g_KitGlobalData.colorBarDkShadow);
  }
  // Drawn last so that neither the fill nor the highlight covers it.
  Glyph(pDC, iImage, rect, CKitMenuGlyphs::ImageBlack);
}

void CKitLookPanesPainter::OnDrawTasksPaneBorder(CDC* pDC, CRect rect) {
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarFace, g_KitGlobalData.colorBarFace);
}

// ---- Application desktop bar ---------------------------------------------------------------------------------

void CKitLookPanesPainter::OnDrawAppBarBorder(CDC* pDC, CKitAppBarWnd* /*pAppBarWnd*/, CRect rectBorder,
                                              CRect rectBorderSize) {
  // Four strips of the given widths along the edges, described by their widths.
  auto paintStrips = [pDC](const CRect& r, const CRect& w, int nInset) {
    // PatBlt with PATCOPY paints in the brush currently selected, so the caller of this helper
    // sets the colour. The inset shortens a strip at both ends, and a side with width 0 is
    // skipped.
    if (w.left > 0) pDC->PatBlt(r.left, r.top + nInset, w.left, r.Height() - 2 * nInset, PATCOPY);
    if (w.top > 0) pDC->PatBlt(r.left + nInset, r.top, r.Width() - 2 * nInset, w.top, PATCOPY);
    if (w.right > 0) pDC->PatBlt(r.right - w.right, r.top + nInset, w.right, r.Height() - 2 * nInset, PATCOPY);
    if (w.bottom > 0) pDC->PatBlt(r.left + nInset, r.bottom - w.bottom, r.Width() - 2 * nInset, w.bottom, PATCOPY);
  };
  // Two passes: first the full border in button face, then a lighter band within it. The old brush
  // is kept from this first selection and restored after the second pass.
  CBrush* pOldBrush = pDC->SelectObject(&g_KitGlobalData.brushBtnFace);
  paintStrips(rectBorder, rectBorderSize, 0);

  rectBorder.DeflateRect(2, 2);
  // The band starts 2 pixels in, so each width loses 2. A border 4 wide gets a band of 2, while
  // one of 2 or less comes out as 0 and stays plain button face.
  rectBorderSize.left = std::max<LONG>(0, rectBorderSize.left - 2);
  rectBorderSize.top = std::max<LONG>(0, rectBorderSize.top - 2);
  rectBorderSize.right = std::max<LONG>(0, rectBorderSize.right - 2);
  rectBorderSize.bottom = std::max<LONG>(0, rectBorderSize.bottom - 2);
  pDC->SelectObject(&g_KitGlobalData.brushLight);
  paintStrips(rectBorder, rectBorderSize, 1);
  pDC->SelectObject(pOldBrush);
}

void CKitLookPanesPainter::OnDrawAppBarCaption(CDC* pDC, CKitAppBarWnd* /*pAppBarWnd*/, CRect rectCaption,
                                               CString strCaption) {
  pDC->FillRect(&rectCaption, &g_KitGlobalData.brushBarFace);
  // Only the text is indented, by 2 pixels on each side; the fill before it covers the full width.
  rectCaption.DeflateRect(2, 0);
  WriteText(pDC, strCaption, rectCaption, DT_SINGLELINE | DT_VCENTER, g_KitGlobalData.colorBarText,
            &g_KitGlobalData.fontBold);
}
