// The base look's drawing of control bars (background, border, gripper, separator), toolbar
// buttons, the menu bar's system buttons, popup menus (frame, shadow, label, tear-off caption,
// scroll buttons, highlight, check marks, split line, show-all button), mini frame borders and
// the customization command list. Everything is the classic Windows 3D style: flat fills and
// one-pixel 3D rectangles in the system colours kept by the global data, plus the 9 x 9 menu
// glyphs.
//
// Colour conventions: a bar whose parent is a dialog ("dialog bar") uses the button colours
// where an ordinary bar uses the bar colours (which a look may replace).
#include "uilib/base/kitvm_bars.h"

#include <algorithm>

#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"

namespace {

// Frame colours of a bar: the button colours for a dialog bar, else the bar colours.
COLORREF BarLight(CKitLookBar* pBar) {
  return (pBar && pBar->IsDialogControl()) ? g_KitGlobalData.colorBtnHighlight : g_KitGlobalData.colorBarHighlight;
}
COLORREF BarDark(CKitLookBar* pBar) {
  return (pBar && pBar->IsDialogControl()) ? g_KitGlobalData.colorBtnShadow : g_KitGlobalData.colorBarShadow;
}

UINT ButtonStyle(CKitLookButton* pButton) { return pButton ? pButton->GetButtonStyle() : 0; }

// Toolbar button states handed to the look.
constexpr int kBarStatePushed = 1;
constexpr int kBarStateHighlighted = 2;

// Colours of the mini frame's outer frame while it is moved (1) or sized (2).
constexpr COLORREF kMovingFrame = 0x00007F;  // dark red
constexpr COLORREF kSizingFrame = 0x7F0000;  // dark blue

}  // namespace

// ---- Bars ----------------------------------------------------------------------------------------

void CKitLookBarsPainter::OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip,
                                              BOOL /*bNCArea*/) {
  if (!pDC) return;
  if (pBar) {
    if (pBar->IsRebarHosted()) {
      m_look.FillRebarPaneWinXP(pDC, pBar->GetLookWnd(), rectClient);
      return;
    }
    if (pBar->IsOutlookBarPane()) {
      pBar->FillOutlookPaneBackground(pDC, rectClient);
      return;
    }
    if (CKitLookCaptionBar* pCaption = pBar->AsCaptionBar()) {
      if (pCaption->IsMessageBarMode()) {
        pDC->FillRect(&rectClient, &g_KitGlobalData.brushBarFace);
      } else {
        COLORREF clr = pCaption->GetCaptionBarBkColor();
        pDC->FillSolidRect(&rectClient, clr == (COLORREF)-1 ? g_KitGlobalData.colorBarShadow : clr);
      }
      return;
    }
    if (pBar->IsPopupMenuBar() && pBar->IsDropDownListMenuBar()) {
      pDC->FillRect(&rectClient, &g_KitGlobalData.brushWindow);
      return;
    }
  }
  const CRect& rectFill = rectClip.IsRectEmpty() ? rectClient : rectClip;
  CBrush* pBrush = (pBar && pBar->IsDialogControl()) ? &g_KitGlobalData.brushBtnFace : &g_KitGlobalData.brushBarFace;
  pDC->FillRect(&rectFill, pBrush);
}

void CKitLookBarsPainter::OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect) {
  if (!pDC || !pBar || pBar->IsFloating()) return;
  const DWORD dwStyle = pBar->GetBarStyle();
  if ((dwStyle & 0xF00) == 0) return;

  const COLORREF clrOldBk = pDC->GetBkColor();  // the solid fills change it
  const COLORREF clrLight = BarLight(pBar);
  const COLORREF clrDark = BarDark(pBar);
  const int x = rect.left, y = rect.top, w = rect.Width(), h = rect.Height();

  if (dwStyle & 0x100) pDC->FillSolidRect(x, y, 1, h - 1, clrLight);              // left
  if (dwStyle & 0x200) pDC->FillSolidRect(x, y, w - 1, 1, clrLight);              // top
  if (dwStyle & 0x400) pDC->FillSolidRect(x + w - 1, y, 1, h, clrDark);           // right
  if (dwStyle & 0x800) pDC->FillSolidRect(x, y + h - 1, w - 1, 1, clrDark);       // bottom

  // A bar that cannot float sits fixed under the menu: a double line meshes it with the frame.
  if (!pBar->CanFloat()) {
    pDC->FillSolidRect(x, y, w, 1, clrDark);
    pDC->FillSolidRect(x, y + 1, w, 1, clrLight);
  }

  if (dwStyle & 0x100) ++rect.left;
  if (dwStyle & 0x200) ++rect.top;
  if (dwStyle & 0x400) --rect.right;
  if (dwStyle & 0x800) --rect.bottom;

  pDC->SetBkColor(clrOldBk);
}

void CKitLookBarsPainter::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar) {
  if (!pDC) return;
  const COLORREF clrLight = BarLight(pBar);
  const COLORREF clrDark = BarDark(pBar);
  const BOOL bClassic = !m_look.m_bLook2000;
  const int nLines = bClassic ? 2 : 1;
  const int nInset = bClassic ? 2 : 3;
  const int nCenterOffset = bClassic ? 2 : 1;
  const int nThickness = 3;
  const int nStep = 4;

  CRect rect = rectGripper;
  if (bHorz) {
    // Vertical grip lines across a horizontal bar.
    rect.DeflateRect(0, nInset);
    int xLeft = (rect.left + rect.right) / 2 - nCenterOffset;
    for (int i = 0; i < nLines; ++i, xLeft += nStep) {
      CRect line(xLeft, rect.top, xLeft + nThickness, rect.bottom);
      pDC->Draw3dRect(&line, clrLight, clrDark);
      if (bClassic) pDC->SetPixel(line.left, line.bottom - 1, clrLight);
    }
  } else {
    // Horizontal grip lines across a vertical bar.
    if (bClassic) ++rect.top;
    rect.DeflateRect(nInset, 0);
    int yTop = (rect.top + rect.bottom) / 2 - nCenterOffset;
    for (int i = 0; i < nLines; ++i, yTop += nStep) {
      CRect line(rect.left, yTop, rect.right, yTop + nThickness);
      pDC->Draw3dRect(&line, clrLight, clrDark);
      if (bClassic) pDC->SetPixel(line.right - 1, line.top, clrLight);
    }
  }
}

void CKitLookBarsPainter::OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) {
  if (!pDC) return;
  CRect line = rect;
  if (bIsHoriz) {
    line.left = rect.left + rect.Width() / 2 - 1;
    line.right = line.left + 2;
  } else {
    line.top = rect.top + rect.Height() / 2 - 1;
    line.bottom = line.top + 2;
  }
  const BOOL bDialog = pBar && pBar->IsDialogControl();
  pDC->Draw3dRect(&line, bDialog ? g_KitGlobalData.colorBtnShadow : g_KitGlobalData.colorBarShadow,
                  bDialog ? g_KitGlobalData.colorBtnHighlight : g_KitGlobalData.colorBarHighlight);
}

void CKitLookBarsPainter::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                 BOOL /*bDisabled*/) {
  if (!pDC) return;
  UINT uiState;
  switch (uiSystemCommand) {
    case SC_MINIMIZE:
      uiState = DFCS_CAPTIONMIN;
      break;
    case SC_RESTORE:
      uiState = DFCS_CAPTIONRESTORE;
      break;
    case SC_CLOSE:
      uiState = DFCS_CAPTIONCLOSE;
      break;
    default:
      return;
  }
  if (nStyle & KIT_TBBS_DISABLED) uiState |= DFCS_INACTIVE;
  if (nStyle & KIT_TBBS_PRESSED) uiState |= DFCS_PUSHED;
  pDC->DrawFrameControl(&rect, DFC_CAPTION, uiState);
}

void CKitLookBarsPainter::OnDrawMiniFrameBorder(CDC* pDC, CKitLookMiniFrame* pFrameWnd, CRect rectBorder,
                                                CRect rectBorderSize) {
  if (!pDC) return;
  const CRect rectOuter = rectBorder;
  const int nState = pFrameWnd ? pFrameWnd->GetTrackingState() : 0;
  if (nState == 1 || nState == 2) {
    const COLORREF clrTrack = nState == 1 ? kMovingFrame : kSizingFrame;
    pDC->Draw3dRect(&rectBorder, clrTrack, g_KitGlobalData.colorBarDkShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBorder, g_KitGlobalData.colorBarHighlight, clrTrack);
  } else {
    pDC->Draw3dRect(&rectBorder, g_KitGlobalData.colorBarFace, g_KitGlobalData.colorBarDkShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBorder, g_KitGlobalData.colorBarHighlight, g_KitGlobalData.colorBarShadow);
  }

  // The rest of the border (inside the two frames just drawn) gets the face colour: a frame
  // at the inner edge of the border and one a pixel further out. A frame that would overlap
  // the outline frames or leave the window (a border of fewer than four pixels) is skipped.
  const CRect rectInside(rectOuter.left + 2, rectOuter.top + 2, rectOuter.right - 2, rectOuter.bottom - 2);
  auto drawInside = [&](const CRect& r) {
    if (r.left >= rectInside.left && r.top >= rectInside.top && r.right <= rectInside.right &&
        r.bottom <= rectInside.bottom && r.Width() > 0 && r.Height() > 0)
      pDC->Draw3dRect(&r, g_KitGlobalData.colorBarFace, g_KitGlobalData.colorBarFace);
  };
  CRect rectFace = rectBorder;
  rectFace.DeflateRect(rectBorderSize.left - 2, rectBorderSize.top - 2, rectBorderSize.right - 2,
                       rectBorderSize.bottom - 2);
  drawInside(rectFace);
  rectFace.InflateRect(1, 1);
  drawInside(rectFace);
}

void CKitLookBarsPainter::OnDrawFloatingToolbarBorder(CDC* pDC, CKitLookBar* /*pToolBar*/, CRect rectBorder,
                                                      CRect /*rectBorderSize*/) {
  if (!pDC) return;
  pDC->Draw3dRect(&rectBorder, g_KitGlobalData.colorBarFace, g_KitGlobalData.colorBarDkShadow);
  rectBorder.DeflateRect(1, 1);
  pDC->Draw3dRect(&rectBorder, g_KitGlobalData.colorBarHighlight, g_KitGlobalData.colorBarShadow);
  rectBorder.DeflateRect(1, 1);
  pDC->Draw3dRect(&rectBorder, g_KitGlobalData.colorBarFace, g_KitGlobalData.colorBarFace);
}

// ---- Toolbar buttons ------------------------------------------------------------------------------

void CKitLookBarsPainter::OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (!pDC || !pButton) return;

  if (pButton->IsShowAllButton()) {
    if (nState == kBarStateHighlighted) {
      CKitDrawManager dm(*pDC);
      dm.HighlightRect(rect, -1);
    }
    return;
  }

  if (!m_look.m_bFillAllCheckedButtons && !pButton->IsInPopupMenu()) return;

  const UINT nStyle = pButton->GetButtonStyle();
  if (!pButton->IsOutlookBarButton() && !g_bKitToolbarCustomizeMode && nState != kBarStateHighlighted &&
      (nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_INDETERMINATE))) {
    rect.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
    if (rect.Width() > 0 && rect.Height() > 0) pDC->FillRect(&rect, &g_KitGlobalData.brushLight);
  }
}

void CKitLookBarsPainter::OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (!pDC) return;
  const COLORREF clrDark = (pButton && pButton->IsOutlookBarButton()) ? g_KitGlobalData.colorBarDkShadow
                                                                      : g_KitGlobalData.colorBarShadow;
  switch (nState) {
    case kBarStatePushed: pDC->Draw3dRect(&rect, clrDark, g_KitGlobalData.colorBarHighlight); break;
    case kBarStateHighlighted: pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarHighlight, clrDark); break;
    default:
      break;
  }
}

void CKitLookBarsPainter::OnDrawMenuButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  // With flat frames a dropped-down menu button is joined to its open popup: no border.
  if (m_look.m_bMenuFlatLook && pButton && pButton->IsDroppedDown()) return;
  m_look.OnDrawButtonBorder(pDC, pButton, rect, nState);
}

// ---- Popup menus and the menu bar ---------------------------------------------------------------

void CKitLookBarsPainter::OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* /*pMenu*/, CRect rect) {
  if (!pDC) return;
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarLight, g_KitGlobalData.colorBarDkShadow);
  rect.DeflateRect(1, 1);
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarHighlight, g_KitGlobalData.colorBarShadow);
}

void CKitLookBarsPainter::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& /*rectExclude*/, int nDepth,
                                           int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                           CBitmap* pBmpSaveRight, BOOL bRTL) {
  if (!pDC) return;
  CKitDrawManager dm(*pDC);
  dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight, (COLORREF)-1,
                !bRTL);
}

COLORREF CKitLookBarsPainter::OnDrawMenuLabel(CDC* pDC, CRect rect) {
  if (pDC) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
    CRect rectLine(rect.left, rect.bottom - 2, rect.right, rect.bottom);
    pDC->Draw3dRect(&rectLine, g_KitGlobalData.colorBtnShadow, g_KitGlobalData.colorBtnHighlight);
  }
  return g_KitGlobalData.colorBtnText;
}

void CKitLookBarsPainter::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
  if (!pDC) return;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  rect.DeflateRect(2, 1);
  pDC->FillSolidRect(&rect, bIsActive ? g_KitGlobalData.colorActiveCaption : g_KitGlobalData.colorInactiveCaption);
}

void CKitLookBarsPainter::OnFillPopupMenuStrip(CDC* pDC, CRect rect, int /*nState*/) {
  if (!pDC) return;
  pDC->FillSolidRect(&rect, g_KitGlobalData.colorInactiveCaption);
}

void CKitLookBarsPainter::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                 BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/) {
  if (!pDC) return;
  rect.top -= 2;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  CKitMenuGlyphs::DrawCentered(pDC, bIsScrollDown ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowUp, rect,
                               CKitMenuGlyphs::ImageBlack);
  if (bIsHighlited) pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarHighlight, g_KitGlobalData.colorBarShadow);
}

void CKitLookBarsPainter::OnHighlightMenuItem(CDC* pDC, CKitLookButton* /*pButton*/, CRect rect,
                                              COLORREF& /*clrText*/) {
  if (!pDC) return;
  pDC->FillRect(&rect, &g_KitGlobalData.brushHighlight);
}

void CKitLookBarsPainter::OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed) {
  if (!pDC) return;
  {
    CKitDrawManager dm(*pDC);
    dm.HighlightRect(rectRarelyUsed, -1);
  }
  pDC->Draw3dRect(&rectRarelyUsed, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarHighlight);
}

void CKitLookBarsPainter::OnDrawMenuCheck(CDC* pDC, CKitLookButton* pButton, CRect rect, BOOL /*bHighlight*/,
                                          BOOL bIsRadio) {
  if (!pDC) return;
  const int nImage = bIsRadio ? CKitMenuGlyphs::IdRadio : CKitMenuGlyphs::IdCheck;
  const int nColorState =
      (ButtonStyle(pButton) & KIT_TBBS_DISABLED) ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack;
  CKitMenuGlyphs::DrawCentered(pDC, nImage, rect, nColorState);
}

void CKitLookBarsPainter::OnDrawMenuSplitLine(CDC* pDC, CKitLookButton* /*pButton*/, CRect rect, BOOL bShortLine) {
  if (!pDC) return;
  CRect line(rect.left - 1, rect.top, rect.left + 1, rect.bottom);
  line.DeflateRect(0, bShortLine ? 1 : 4);
  if (line.Height() <= 0) return;
  pDC->Draw3dRect(&line, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarHighlight);
}

void CKitLookBarsPainter::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int /*nState*/) {
  if (!pDC) return;
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowShowAll, rect, CKitMenuGlyphs::ImageBlack);
}

// ---- Customization command list -----------------------------------------------------------------

COLORREF CKitLookBarsPainter::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
  if (!bIsSelected) {
    if (pDC) pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
    return g_KitGlobalData.colorBarText;
  }
  if (pDC) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushHighlight);
    rect.DeflateRect(1, 1);
    const int w = rect.Width(), h = rect.Height();
    if (w > 1 && h > 1) {
      // A dotted focus frame, inverted so that it shows on any highlight colour. The
      // checkerboard brush takes its two colours from the text and background colours: black
      // and white make every other pixel invert and leave the rest. The four edges do not
      // overlap, so no corner is inverted twice.
      const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
      const COLORREF clrOldBk = pDC->SetBkColor(RGB(255, 255, 255));
      CBrush* pOldBrush = pDC->SelectObject(CDC::GetHalftoneBrush());
      pDC->PatBlt(rect.left, rect.top, w - 1, 1, PATINVERT);               // top
      pDC->PatBlt(rect.right - 1, rect.top, 1, h - 1, PATINVERT);          // right
      pDC->PatBlt(rect.left + 1, rect.bottom - 1, w - 1, 1, PATINVERT);    // bottom
      pDC->PatBlt(rect.left, rect.top + 1, 1, h - 1, PATINVERT);           // left
      pDC->SelectObject(pOldBrush);
      pDC->SetBkColor(clrOldBk);
      pDC->SetTextColor(clrOldText);
    }
  }
  return g_KitGlobalData.colorHighlightText;
}

void CKitLookBarsPainter::OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL bSelected) {
  if (!pDC) return;
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);

  CRect rectArrow = rectCommand;
  rectArrow.left = rectArrow.right - sizeGlyph.cx;
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowRightLarge, rectArrow,
                               bSelected ? CKitMenuGlyphs::ImageWhite : CKitMenuGlyphs::ImageBlack);

  CRect rectLine(rectArrow.left - 3, rectCommand.top, rectArrow.left - 1, rectCommand.bottom);
  rectLine.DeflateRect(0, 2);
  if (rectLine.Height() > 0)
    pDC->Draw3dRect(&rectLine, g_KitGlobalData.colorBtnShadow, g_KitGlobalData.colorBtnHighlight);
}
