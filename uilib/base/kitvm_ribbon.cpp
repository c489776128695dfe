// The base look's drawing of ribbon elements: the caption, categories and their tabs, panels
// and their launch buttons, buttons (fill and border, split and menu rows), edit boxes, the
// quick access toolbar, galleries and colour cells, the zoom slider, the ribbon status bar,
// key tips and the recent-files list.
//
// The classic 3D style in the colours of the global data and the 9 x 9 menu glyphs. While the
// library's alpha-drawing flag is on (the ribbon paints on a composited frame), frames and
// fills that the classic path draws with GDI are drawn through CKitDrawManager::DrawRect so
// that they keep an opaque alpha. Every operation leaves the device context's pen, brush,
// font, colours and modes as it found them.
#include "uilib/base/kitvm_ribbon.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_draw_internal.h"

namespace {

using kitdraw::SavedDC;
using kitdraw::FillBrushColor;
using kitdraw::FillDithered;
using kitdraw::Line;

// Every channel at least 193: text in such a colour needs a white glyph beside it.
BOOL RibbonIsLightColor(COLORREF clr) {
  return GetRValue(clr) >= 193 && GetGValue(clr) >= 193 && GetBValue(clr) >= 193;
}

// The size of an icon's image; (0, 0) when it cannot be read.
CSize IconSize(HICON hIcon) {
  ICONINFO info{};
  if (hIcon == nullptr || !::GetIconInfo(hIcon, &info)) return CSize(0, 0);
  CSize size(0, 0);
  BITMAP bm{};
  if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bm), &bm) != 0) {
    size = CSize(bm.bmWidth, bm.bmHeight);
  } else if (info.hbmMask != nullptr && ::GetObject(info.hbmMask, sizeof(bm), &bm) != 0) {
    // A monochrome icon keeps its AND and XOR masks one above the other.
    size = CSize(bm.bmWidth, bm.bmHeight / 2);
  }
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  return size;
}

// The glyph of a caption button's system command; -1 for any other command.
int CaptionButtonGlyph(UINT nCommand) {
  switch (nCommand & 0xFFF0) {
    case SC_MINIMIZE:
      return CKitMenuGlyphs::IdMinimize;
    case SC_MAXIMIZE:
      return CKitMenuGlyphs::IdMaximize;
    case SC_CLOSE:
      return CKitMenuGlyphs::IdClose;
    case SC_RESTORE:
      return CKitMenuGlyphs::IdRestore;
    default:
      return -1;
  }
}

}  // namespace

// ---- Caption, categories and panels ------------------------------------------------------------

COLORREF CKitLookRibbonPainter::OnDrawRibbonCaption(CDC* pDC, CKitRibbonBar* /*pBar*/, CRect rectCaption,
                                                    CRect /*rectText*/) {
  if (rectCaption.Width() > 0) {
    const COLORREF clrBkOld = pDC->GetBkColor();
    pDC->FillSolidRect(rectCaption.left, rectCaption.top, rectCaption.Width(), 1, g_KitGlobalData.colorBarShadow);
    pDC->SetBkColor(clrBkOld);
  }
  return (COLORREF)-1;
}

void CKitLookRibbonPainter::OnDrawRibbonCaptionText(CDC* pDC, CKitRibbonElement* pElement, CRect rect,
                                                    BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsFocused) {
  const CKitGlobalData& g = g_KitGlobalData;
  CRect rectEllipse = pElement != nullptr ? pElement->GetRect() : rect;
  rectEllipse.DeflateRect(2, 2);
  if (rectEllipse.IsRectEmpty()) return;
  CKitDrawManager dm(*pDC);
  dm.DrawEllipse(rectEllipse, bIsHighlighted || bIsPressed ? g.colorBarLight : g.colorBarFace,
                 bIsFocused ? g.colorBarDkShadow : g.colorBarShadow);
}

void CKitLookRibbonPainter::OnDrawRibbonCategory(CDC* pDC, CKitLookRibbonCategory* /*pCategory*/, CRect rectCategory) {
  if (rectCategory.IsRectEmpty()) return;
  pDC->FillRect(&rectCategory, &g_KitGlobalData.brushBarFace);
  pDC->Draw3dRect(&rectCategory, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarShadow);
  CKitDrawManager dm(*pDC);
  dm.DrawShadow(rectCategory, 2, 100, 75, nullptr, nullptr, m_look.m_clrRibbonCategory, TRUE);
}

// The tab is a rectangle open at the bottom with its two top corners cut by one pixel.
COLORREF CKitLookRibbonPainter::OnDrawRibbonCategoryTab(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectTab,
                                                        BOOL bIsActive, BOOL bIsHighlighted, int nAnimationStep) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (rectTab.Width() < 4 || rectTab.Height() < 3) return g.colorBarText;
  SavedDC saved(pDC);

  const int l = rectTab.left, t = rectTab.top, r = rectTab.right - 1, b = rectTab.bottom - 1;
  const POINT outline[6] = {{l, b}, {l, t + 2}, {l + 2, t}, {r - 2, t}, {r, t + 2}, {r, b}};

  COLORREF clrFill = (COLORREF)-1;
  if (bIsActive)
    clrFill = g.colorBarHighlight;
  else if (pCategory != nullptr)
    clrFill = m_look.GetRibbonPaletteColor(pCategory->GetTabColor());
  if (clrFill != (COLORREF)-1) {
    CBrush br(clrFill);
    CPen pen(PS_SOLID, 1, clrFill);
    pDC->SelectObject(&br);
    pDC->SelectObject(&pen);
    pDC->Polygon(outline, 6);
  }

  CPen penOutline(PS_SOLID, 1, g.colorBarShadow);
  pDC->SelectObject(&penOutline);
  pDC->Polyline(outline, 6);

  if (bIsHighlighted) {
    // The inner line darkens as the highlight animation runs.
    const int nStep = std::max(nAnimationStep, 0);
    const int nPercent = nStep >= 182 ? 10 : 100 - nStep / 2;
    CPen penInner(PS_SOLID, 1, CKitDrawManager::ColorPercent(g.colorBarFace, nPercent));
    pDC->SelectObject(&penInner);
    const POINT inner[6] = {{l + 1, b}, {l + 1, t + 2}, {l + 2, t + 1}, {r - 2, t + 1}, {r - 1, t + 2}, {r - 1, b}};
    pDC->Polyline(inner, 6);
  }
  return g.colorBarText;
}

// An etched frame: highlight on the panel's rectangle, shadow one pixel up and to the left.
COLORREF CKitLookRibbonPainter::OnDrawRibbonPanel(CDC* pDC, CKitLookRibbonPanel* /*pPanel*/, CRect rectPanel,
                                                  CRect /*rectCaption*/, BOOL bIsHighlighted) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (bIsHighlighted) {
    CKitDrawManager dm(*pDC);
    dm.HighlightRect(rectPanel, -1);
  }
  pDC->Draw3dRect(&rectPanel, g.colorBarHighlight, g.colorBarHighlight);
  CRect rectShadow = rectPanel;
  rectShadow.OffsetRect(-1, -1);
  pDC->Draw3dRect(&rectShadow, g.colorBarShadow, g.colorBarShadow);
  return g.colorBarText;
}

void CKitLookRibbonPainter::OnDrawRibbonProgressBar(CDC* pDC, CKitRibbonElement* /*pElement*/, CRect rect, BOOL bActive,
                                                    const CString& strText) {
  const CKitGlobalData& g = g_KitGlobalData;
  SavedDC saved(pDC);
  FillBrushColor(pDC, rect, bActive ? g.colorActiveCaption : g.colorInactiveCaption);
  if (strText.IsEmpty()) return;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(g.colorCaptionText);
  CRect rectText = rect;
  pDC->DrawText(strText, &rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The panel's launch button (the slot keeps its name): its fill, the launch mark (glyph 35)
// and its border.
void CKitLookRibbonPainter::OnDrawRibbonPanelCaption(CDC* pDC, CKitLookRibbonPanel* pPanel, CRect /*rectCaption*/) {
  CKitRibbonElement* pButton = pPanel != nullptr ? pPanel->GetLaunchButton() : nullptr;
  if (pButton == nullptr) return;
  const CRect rect = pButton->GetRect();
  if (rect.IsRectEmpty()) return;

  m_look.OnFillRibbonButton(pDC, pButton, rect);

  COLORREF clrCaption = pPanel->GetCaptionTextColor();
  if (clrCaption == (COLORREF)-1) clrCaption = g_KitGlobalData.colorBarText;
  int nState = CKitMenuGlyphs::ImageBlack;
  if (pButton->IsDisabled())
    nState = CKitMenuGlyphs::ImageGray;
  else if (!pButton->IsHighlighted() && RibbonIsLightColor(clrCaption))
    nState = CKitMenuGlyphs::ImageWhite;
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdLaunchArrow, rect, nState);

  m_look.OnDrawRibbonButtonBorder(pDC, pButton, rect);
}

// A collapsed-panel button (the slot keeps its name): on the quick access toolbar its fill,
// its image over the whole button and its border; elsewhere only its image and label.
void CKitLookRibbonPainter::OnDrawRibbonLaunchButton(CDC* pDC, CKitRibbonElement* pButton,
                                                     CKitLookRibbonPanel* /*pPanel*/) {
  if (pButton == nullptr) return;
  const CRect rect = pButton->GetRect();
  if (!pButton->IsQuickAccessMode()) {
    m_look.OnDrawRibbonLaunchButtonImage(pDC, pButton, rect);
    return;
  }
  m_look.OnFillRibbonButton(pDC, pButton, rect);
  m_look.OnDrawRibbonLaunchButtonImage(pDC, pButton, rect);
  m_look.OnDrawRibbonButtonBorder(pDC, pButton, rect);
}

// A collapsed-panel button's image: on the quick access toolbar in the whole rectangle;
// elsewhere the button draws its image 10 pixels below its top and its label under it.
void CKitLookRibbonPainter::OnDrawRibbonLaunchButtonImage(CDC* pDC, CKitRibbonElement* pButton, CRect rectImage) {
  if (pButton == nullptr) return;
  if (pButton->IsQuickAccessMode())
    pButton->DrawImage(pDC, rectImage);
  else
    pButton->DrawDefault(pDC);
}

// The marker of a collapsed panel in a list: a framed face with a down arrow that has a white
// shadow one pixel below it.
void CKitLookRibbonPainter::OnDrawRibbonDefaultPaneButton(CDC* pDC, CKitRibbonElement* /*pButton*/, CRect rect) {
  rect.DeflateRect(1, 1);
  if (rect.IsRectEmpty()) return;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarShadow);
  CRect rectShadow = rect;
  rectShadow.OffsetRect(0, 1);
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowDown, rectShadow, CKitMenuGlyphs::ImageWhite);
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowDown, rect, CKitMenuGlyphs::ImageBlack);
}

// ---- Buttons -----------------------------------------------------------------------------------

// A button in its normal state keeps the background the ribbon painted. Pressed buttons, and
// checked buttons under the mouse, get the window colour; a highlighted button is brightened;
// a checked one gets the dithered fill; a highlighted or focused row of a menu-mode popup gets
// the highlight colour and its text the highlight text colour.
COLORREF CKitLookRibbonPainter::OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  if (pButton == nullptr || pButton->IsEditElement() || rect.IsRectEmpty()) return (COLORREF)-1;
  const CKitGlobalData& g = g_KitGlobalData;
  const BOOL bHighlighted = pButton->IsHighlighted();
  const BOOL bPressed = pButton->IsPressed();
  const BOOL bChecked = pButton->IsChecked();
  const BOOL bMenuRow = pButton->IsMenuMode() && (pButton->IsFocused() || bHighlighted);
  if (!bHighlighted && !bPressed && !bChecked && !bMenuRow) return (COLORREF)-1;

  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, g.colorBarWindow, g.colorBarShadow);
    return (COLORREF)-1;
  }
  if (bMenuRow) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushHighlight);
    return g.colorHighlightText;
  }
  if (bPressed || (bChecked && bHighlighted)) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushWindow);
  } else if (bHighlighted) {
    CKitDrawManager dm(*pDC);
    dm.HighlightRect(rect, -1);
  } else {
    FillDithered(pDC, rect);
  }
  return (COLORREF)-1;
}

// A text box: the face colour while disabled or without focus, the window colour while it has
// the focus; under the mouse a brightened face frame around a window-coloured inside.
void CKitLookRibbonPainter::OnDrawRibbonEdit(CDC* pDC, CKitRibbonElement* pEdit, CRect rect) {
  if (rect.IsRectEmpty()) return;
  const CKitGlobalData& g = g_KitGlobalData;
  const BOOL bDisabled = pEdit != nullptr && pEdit->IsDisabled();
  const BOOL bFocused = pEdit != nullptr && pEdit->IsFocused();
  const BOOL bHighlighted = pEdit != nullptr && pEdit->IsHighlighted();
  if (bHighlighted && !bDisabled) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
    CKitDrawManager dm(*pDC);
    dm.HighlightRect(rect, -1);
    CRect rectInside = rect;
    rectInside.DeflateRect(1, 1);
    if (!rectInside.IsRectEmpty()) pDC->FillRect(&rectInside, &g_KitGlobalData.brushWindow);
    return;
  }
  CKitDrawManager dm(*pDC);
  dm.DrawRect(rect, bDisabled || !bFocused ? g.colorBarFace : g.colorBarWindow, g.colorBarShadow);
}

void CKitLookRibbonPainter::OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  if (pButton == nullptr || pButton->IsEditElement() || rect.IsRectEmpty()) return;
  const CKitGlobalData& g = g_KitGlobalData;
  const BOOL bPressed = pButton->IsPressed();
  const BOOL bChecked = pButton->IsChecked();
  if (!pButton->IsHighlighted() && !bPressed && !bChecked) return;

  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, (COLORREF)-1, g.colorBarShadow);
  } else if (bPressed || bChecked) {
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  } else {
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  }

  // A split button: a line between the command part and the menu-arrow part, across the
  // button when the arrow part lies below the command part, else from top to bottom.
  const CRect rectMenu = pButton->GetMenuRect();
  if (rectMenu.IsRectEmpty()) return;
  int x1, y1, x2, y2;
  if (rectMenu.Width() >= rect.Width()) {
    x1 = rect.left + 1;
    x2 = rect.right - 1;
    y1 = y2 = rectMenu.top;
  } else {
    x1 = x2 = rectMenu.left;
    y1 = rect.top + 1;
    y2 = rect.bottom - 1;
  }
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawLine(x1, y1, x2, y2, g.colorBarShadow);
  } else {
    CPen* pOld = pDC->SelectObject(&g_KitGlobalData.penBarShadow);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
  }
}

void CKitLookRibbonPainter::OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* /*pButton*/, CRect rect) {
  if (rect.IsRectEmpty()) return;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBtnShadow, g_KitGlobalData.colorBtnHighlight);
}

void CKitLookRibbonPainter::OnFillRibbonMenuFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  m_look.OnFillRibbonButton(pDC, pButton, rect);
}

void CKitLookRibbonPainter::OnDrawRibbonMenuFrameBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  m_look.OnDrawRibbonButtonBorder(pDC, pButton, rect);
}

// The application's icon centred in the main button, scaled down to fit its height.
void CKitLookRibbonPainter::OnDrawRibbonMainButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  HICON hIcon = pButton != nullptr ? pButton->GetIcon() : nullptr;
  if (hIcon == nullptr || rect.IsRectEmpty()) return;
  CSize size = IconSize(hIcon);
  if (size.cx <= 0 || size.cy <= 0) return;
  if (size.cy > rect.Height()) {
    size.cx = std::max(1, ::MulDiv(size.cx, rect.Height(), size.cy));
    size.cy = rect.Height();
  }
  const int x = rect.left + (rect.Width() - size.cx) / 2;
  const int y = rect.top + (rect.Height() - size.cy) / 2;
  ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

void CKitLookRibbonPainter::OnDrawRibbonCaptionButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect, UINT nCommand,
                                                      BOOL bDisabled) {
  const int nGlyph = CaptionButtonGlyph(nCommand);
  if (nGlyph < 0) return;
  m_look.OnFillRibbonButton(pDC, pButton, rect);
  CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rect, bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
  m_look.OnDrawRibbonButtonBorder(pDC, pButton, rect);
}

COLORREF CKitLookRibbonPainter::OnDrawRibbonButtonsGroup(CDC* /*pDC*/, CKitRibbonElement* /*pGroup*/,
                                                         CRect /*rectGroup*/) {
  return (COLORREF)-1;
}

// The stand-in image of an element without one: a gray ellipse; a plain solid ellipse where
// shading cannot show (few colours, high contrast, Windows 9x).
void CKitLookRibbonPainter::OnDrawRibbonDefaultImage(CDC* pDC, CRect rectImage, BOOL bIsDisabled) {
  const CKitGlobalData& g = g_KitGlobalData;
  CRect rect = rectImage;
  rect.DeflateRect(1, 1);
  if (rect.IsRectEmpty()) return;
  if (g.bitsPerPixel <= 8 || g.IsHighContrastMode() || g.isWin9x) {
    const COLORREF clr = bIsDisabled ? g.colorGrayText : RGB(0, 0x7F, 0);
    SavedDC saved(pDC);
    CBrush br(clr);
    CPen pen(PS_SOLID, 1, clr);
    pDC->SelectObject(&br);
    pDC->SelectObject(&pen);
    pDC->Ellipse(&rect);
    return;
  }
  CKitDrawManager dm(*pDC);
  if (bIsDisabled)
    dm.DrawEllipse(rect, RGB(224, 224, 224), RGB(176, 176, 176));
  else
    dm.DrawEllipse(rect, RGB(176, 176, 176), RGB(96, 96, 96));
}

void CKitLookRibbonPainter::OnDrawRibbonSeparatorLine(CDC* pDC, CRect rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarShadow);
  rect.InflateRect(1, 1);
  pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarHighlight);
}

// ---- Quick access toolbar, labels and galleries --------------------------------------------------

void CKitLookRibbonPainter::OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* /*pBar*/, CRect rect) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushWindow);
}

// The face, with a sunken frame around the lower half where the toolbar meets the ribbon.
void CKitLookRibbonPainter::OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* /*pBar*/, CRect rect) {
  if (rect.IsRectEmpty()) return;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
  CRect rectBottom = rect;
  rectBottom.top = rect.top + rect.Height() / 2;
  pDC->Draw3dRect(&rectBottom, g_KitGlobalData.colorBtnShadow, g_KitGlobalData.colorBtnHighlight);
}

void CKitLookRibbonPainter::OnDrawRibbonLabel(CDC* /*pDC*/, CKitRibbonElement* /*pLabel*/, CRect /*rect*/) {}

void CKitLookRibbonPainter::OnDrawRibbonPaletteButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  m_look.OnFillRibbonButton(pDC, pButton, rect);
  m_look.OnDrawRibbonButtonBorder(pDC, pButton, rect);
}

void CKitLookRibbonPainter::OnDrawRibbonPaletteBorder(CDC* pDC, CKitRibbonElement* /*pPalette*/, CRect rect) {
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarShadow);
}

// ---- Zoom slider -------------------------------------------------------------------------------

COLORREF CKitLookRibbonPainter::OnDrawRibbonSliderZoomButton(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect,
                                                             BOOL /*bIsZoomOut*/, BOOL bIsHighlighted, BOOL bIsPressed,
                                                             BOOL bIsDisabled) {
  COLORREF clrLine = (COLORREF)-1, clrFill = (COLORREF)-1;
  m_look.GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
  if (clrFill != (COLORREF)-1 && !rect.IsRectEmpty()) FillBrushColor(pDC, rect, clrFill);
  return g_KitGlobalData.colorBarText;
}

COLORREF CKitLookRibbonPainter::OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* /*pSlider*/, CRect rect,
                                                          BOOL bVert) {
  const CKitGlobalData& g = g_KitGlobalData;
  rect.DeflateRect(1, 1);
  if (rect.IsRectEmpty()) return (COLORREF)-1;
  if (bVert)
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  else
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  return (COLORREF)-1;
}

// An ellipse with a mark down its middle, in the look's slider colours for the state.
void CKitLookRibbonPainter::OnDrawRibbonSliderThumb(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect,
                                                    BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) {
  if (rect.Width() < 3 || rect.Height() < 3) return;
  COLORREF clrLine = (COLORREF)-1, clrFill = (COLORREF)-1;
  m_look.GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
  CKitDrawManager dm(*pDC);
  dm.DrawEllipse(rect, clrFill, clrLine);
  const int x = rect.left + rect.Width() / 2;
  const int nInset = std::max(2, rect.Height() / 4);
  if (rect.Height() > 2 * nInset) dm.DrawLine(x, rect.top + nInset, x, rect.bottom - nInset, clrLine);
}

// ---- Ribbon status bar --------------------------------------------------------------------------

void CKitLookRibbonPainter::OnDrawRibbonStatusBarPane(CDC* pDC, CKitRibbonElement* /*pPane*/, CRect rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  rect.InflateRect(0, 1);
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, (COLORREF)-1, g.colorBarShadow);
  } else {
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  }
}

void CKitLookRibbonPainter::OnDrawRibbonProgressBarFrame(CDC* pDC, CRect rect, COLORREF clrFill, COLORREF clrFrame) {
  if (rect.IsRectEmpty()) return;
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, clrFill, clrFrame);
    return;
  }
  if (clrFill != (COLORREF)-1) FillBrushColor(pDC, rect, clrFill);
  if (clrFrame != (COLORREF)-1) {
    SavedDC saved(pDC);
    CPen pen(PS_SOLID, 1, clrFrame);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rect);
  }
}

// The extended (right-hand) part of the status bar: the highlight colour in a sunken frame.
void CKitLookRibbonPainter::OnFillRibbonStatusBar(CDC* pDC, CKitRibbonBar* /*pBar*/, CRect /*rect*/,
                                                  CRect rectExtended) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (rectExtended.IsRectEmpty()) return;
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rectExtended, g.colorHighlight, g.colorBarShadow);
    return;
  }
  pDC->FillRect(&rectExtended, &g_KitGlobalData.brushHighlight);
  pDC->Draw3dRect(&rectExtended, g.colorBarShadow, g.colorBarHighlight);
}

void CKitLookRibbonPainter::OnFillRibbonPanelMenuBar(CDC* pDC, CKitRibbonBar* /*pBar*/, CRect rect) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
}

void CKitLookRibbonPainter::OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, (COLORREF)-1, g.colorBtnShadow);
  } else {
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  }
}

// ---- Key tips, lists and colour cells ------------------------------------------------------------

// A tooltip-coloured box framed in the tooltip text colour, the keys centred in it.
void CKitLookRibbonPainter::OnDrawRibbonKeyTip(CDC* pDC, CKitRibbonElement* /*pElement*/, CRect rect, CString str,
                                               BOOL bIsDisabled) {
  if (rect.IsRectEmpty()) return;
  SavedDC saved(pDC);
  const COLORREF clrInfoText = ::GetSysColor(COLOR_INFOTEXT);
  pDC->FillRect(&rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));
  pDC->Draw3dRect(&rect, clrInfoText, clrInfoText);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(bIsDisabled ? g_KitGlobalData.colorGrayText : clrInfoText);
  CRect rectText = rect;
  pDC->DrawText(str, &rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CKitLookRibbonPainter::OnDrawRibbonCheckBoxOnList(CDC* pDC, CKitRibbonElement* /*pCheckBox*/, CRect rect) {
  CRect rectShadow = rect;
  rectShadow.OffsetRect(1, 1);
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdCheck, rectShadow, CKitMenuGlyphs::ImageWhite);
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdCheck, rect, CKitMenuGlyphs::ImageBlack);
}

// One cell of a colour gallery. Neighbouring cells of a column share their top and bottom
// edges, so those are drawn only when asked. A highlighted or checked cell shows a dithered
// ring between its colour and a raised (highlighted) or sunken (checked) frame.
void CKitLookRibbonPainter::OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* /*pPalette*/, CRect rect,
                                                        COLORREF color, BOOL bDrawTopEdge, BOOL bDrawBottomEdge,
                                                        BOOL bIsHighlighted, BOOL bIsChecked, BOOL bIsDisabled) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (rect.IsRectEmpty()) return;
  const BOOL bMarked = (bIsHighlighted || bIsChecked) && !bIsDisabled;
  CRect rectColor = rect;
  if (bMarked) {
    FillDithered(pDC, rect);
    rectColor.DeflateRect(2, 2);
  }
  if (color != (COLORREF)-1 && !rectColor.IsRectEmpty()) FillBrushColor(pDC, rectColor, color);

  if (bMarked) {
    if (bIsChecked)
      pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
    else
      pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
    return;
  }
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  Line(pDC, g.colorBtnShadow, l, t, l, b + 1);
  Line(pDC, g.colorBtnShadow, r, t, r, b + 1);
  if (bDrawTopEdge) Line(pDC, g.colorBtnShadow, l, t, r + 1, t);
  if (bDrawBottomEdge) Line(pDC, g.colorBtnShadow, l, b, r + 1, b);
}

// A line of the recent-files list: the element's text on glass (plain text without desktop
// composition), written in black.
void CKitLookRibbonPainter::OnDrawRibbonRecentFilesFrame(CDC* pDC, CKitRibbonElement* pElement, CRect rect) {
  if (pElement == nullptr) return;
  const CString strText = pElement->GetText();
  if (strText.IsEmpty() || rect.IsRectEmpty()) return;
  const COLORREF clrOld = pDC->SetTextColor(RGB(0, 0, 0));
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  g_KitGlobalData.DrawTextOnGlass(m_look.m_hThemeButton, pDC, BP_PUSHBUTTON, PBS_NORMAL, strText, rect,
                                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrOld);
}
