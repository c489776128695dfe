// The Office XP look: construction, colours, its own operations, and the drawing of bars,
// popup menus and toolbar buttons. Captions, tabs and the other controls are drawn in
// kitvm_xp_panes.cpp.
//
// The base look's settings this look changes, and why:
//   - m_bLook2000 on: one-line grippers and flat caption buttons; the user may not switch it
//     (IsLook2000Allowed answers FALSE);
//   - m_bMenuFlatLook on (flat frames: an open menu button keeps its own border, combo boxes
//     get one frame) and m_bShadowHighlightedImage on (hot images get a shadow copy);
//   - m_bEmbossDisabledImage off: disabled images are drawn flat in one colour
//     (GetToolbarDisabledImageColor) instead of embossed;
//   - m_bFadeInactiveImage on: icons are faded until hovered;
//   - m_bFillAllCheckedButtons stays on: every pressed, hot and checked button is filled.
#include "uilib/base/kitvm_xp.h"

#include <algorithm>

#include "platform/app/wnd.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_draw_internal.h"
#include "uilib/base/kitvm_xp_internal.h"

using namespace kitxp;

// Computes the Office XP colours from the system colours and paints bars, popup menus and toolbar
// buttons with them. Colours come first: the constructor and OnUpdateSystemColors both end in
// UpdateXPSystemColors, which fills the colour members and the brushes and pens made from them,
// and the drawing methods then use these without recalculating. What a method needs to know about
// a bar or button beyond the base interface comes from casting it to its XP interface; a failed
// cast gives default behaviour. Several bar methods pass dialog controls and special bars back to
// the base look. An open menu button, its menu and the menu's shadow are drawn by separate methods
// that must agree on rectangles and fill.
IMPLEMENT_DYNCREATE(CKitVisualManagerXP, CKitVisualManager)

KitVisualManagerXPHooks g_KitVisualManagerXPHooks;
BOOL g_bKitToolbarEditBoxFlat = TRUE;

namespace {

using kitdraw::Remake;

// Gives -1 for a null brush or one whose description can't be read. The result is a usable colour
// for solid brushes, which is what OnFillXPArea relies on when it paints by colour instead of by
// brush.
COLORREF BrushColor(CBrush* pBrush) {
  LOGBRUSH lb{};
  if (pBrush == nullptr || pBrush->GetLogBrush(&lb) == 0) return (COLORREF)-1;
  return lb.lbColor;
}

// Per channel (a * wa + b * wb) / (wa + wb) with truncation.
COLORREF Mix(COLORREF a, int wa, COLORREF b, int wb) {
  // The weights need not add up to a fixed total, but their sum must not be zero. With channels
  // 200 and 100 and weights 215 and 40 the result is (43000 + 4000) / 255 = 184.
  const int w = wa + wb;
  return RGB((GetRValue(a) * wa + GetRValue(b) * wb) / w, (GetGValue(a) * wa + GetGValue(b) * wb) / w,
             (GetBValue(a) * wa + GetBValue(b) * wb) / w);
}

// In these modes blended colours are avoided: a palette display can't show them faithfully, and in
// high contrast the user's own system colours must stay recognisable.
BOOL IsLowColor() { return g_KitGlobalData.bitsPerPixel <= 8 || g_KitGlobalData.IsHighContrastMode(); }

// Fills rect with a pattern brush in two colours (the monochrome pattern takes the text and
// background colours of the device context).
void FillPattern(CDC* pDC, const CRect& rect, CBrush* pBrush, COLORREF clrFore, COLORREF clrBack) {
  // A brush without a handle is skipped, so callers need not check whether
  // CreateMenuHighlightBrush managed to create its pattern.
  if (rect.IsRectEmpty() || pBrush == nullptr || pBrush->GetSafeHandle() == nullptr) return;
  const COLORREF clrOldText = pDC->SetTextColor(clrFore);
  const COLORREF clrOldBk = pDC->SetBkColor(clrBack);
  pDC->FillRect(&rect, pBrush);
  pDC->SetBkColor(clrOldBk);
  pDC->SetTextColor(clrOldText);
}

// LineTo leaves out the end point, so x2 and y2 are exclusive, like the right and bottom of a
// rectangle. The old pen is selected back before returning, which lets a caller pass a pen that
// lives on its own stack.
void Line(CDC* pDC, CPen* pPen, int x1, int y1, int x2, int y2) {
  CPen* pOld = pDC->SelectObject(pPen);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  pDC->SelectObject(pOld);
}

// Image width and whether the extended image column shows, for a popup menu bar.
void MenuImageInfo(CKitLookBar* pBar, int& nImageWidth, BOOL& bExtended) {
  // Defaults are set first and stay in force for a bar that does not offer the XP interface.
  nImageWidth = kDefaultMenuImage;
  bExtended = FALSE;
  if (CKitLookBarXP* pXP = As<CKitLookBarXP>(pBar)) {
    nImageWidth = pXP->GetMenuImageSize().cx;
    bExtended = pXP->HasExtendedImageColumn();
  }
}

}  // namespace

// ---- Construction and colours ----------------------------------------------------------------------

CKitVisualManagerXP::CKitVisualManagerXP(BOOL bTemporary) : CKitVisualManager(bTemporary) {
  m_bLook2000 = TRUE;
  // Used for the shadow beside an open toolbar button as well, in OnDrawButtonBorder.
  m_nMenuShadowDepth = 4;
  m_bMenuFlatLook = TRUE;
  m_bShadowHighlightedImage = TRUE;
  m_bEmbossDisabledImage = FALSE;
  m_bFadeInactiveImage = TRUE;
  m_bFillAllCheckedButtons = TRUE;
  m_nTasksPaneHorzMargin = 4;
  m_nTasksPaneVertMargin = 4;
  m_nTasksGroupHorzOffset = 4;
  m_nTasksGroupVertOffset = 0;
  m_nTasksGroupCaptionHorzOffset = 0;
  m_nTasksGroupCaptionVertOffset = 0;
  m_nTasksHorzOffset = 12;
  m_nTasksIconHorzOffset = 5;
  m_nTasksIconVertOffset = 4;
  m_bOffice2003Option = FALSE;
  m_bConnectedPopup = TRUE;
  m_nMenuRowMargin = 1;
  // OnDrawMenuBorder reads this before it opens the menu's border towards its button; the next
  // flag is read by OnDrawButtonBorder for the shadow beside the button.
  connectMenuToButton = TRUE;
  shadowBesideOpenButton = TRUE;
  separatorAfterLastTab = TRUE;

  // Must come before the colour update, which reads the shared system colours to derive its own.
  g_KitGlobalData.UpdateSysColors();
  // While this constructor runs, virtual calls do not reach a derived class, so a derived look has
  // to compute its own colours in its own constructor.
  CKitVisualManagerXP::OnUpdateSystemColors();
}

CKitVisualManagerXP::~CKitVisualManagerXP() = default;

// The base look updates first, then the XP colours are derived, so this look has the last word on
// any value both of them set.
void CKitVisualManagerXP::OnUpdateSystemColors() {
  CKitVisualManager::OnUpdateSystemColors();
  UpdateXPSystemColors();
}

// Works in three steps: drop the old brushes and pens, compute the colours in one of two branches,
// then make new brushes and pens from the results. The two stripe brushes are left alone because
// they hold no colours of their own; FillPattern supplies those at drawing time.
void CKitVisualManagerXP::UpdateXPSystemColors() {
  const CKitGlobalData& g = g_KitGlobalData;
  for (CBrush* pBrush : {&brushBarBkgnd, &brushBarBkgndDark, &brushMenuLight, &brushTabBack, &brushXPHighlight,
                         &brushXPHighlightPressed, &brushXPHighlightChecked, &brushFloatingBorder})
    pBrush->DeleteObject();
  penSeparator.DeleteObject();
  penHighlightBorder.DeleteObject();

  COLORREF clrTabBack;
  COLORREF clrFloatingBorder;
  // The first branch blends colours; the other takes system colours as they are. Both must set
  // each colour that the brushes and pens below are made from.
  if (!IsLowColor()) {
    const COLORREF clrWindow = GetWindowColor();
    const COLORREF clrFace = g.colorBarFace;
    // The weights add up to 255, so this is about 86% window colour. With a window channel of 255
    // and a face channel of 212 it gives (55845 + 7632) / 255 = 248.
    colorMenuLight = Mix(clrWindow, 219, clrFace, 36);

    double H, S, L;
    CKitDrawManager::RGBtoHSL(clrFace, &H, &S, &L);
    // Moves the lightness halfway to white, so 0.8 becomes 0.9.
    const double L2 = std::min(1.0, L + (1.0 - L) * 0.5);
    double S2;
    // A pure grey has no meaningful hue, so it stays grey; adding saturation would tint it. A
    // faint colour gains 0.1 (0.05 becomes 0.15) and a stronger one is doubled (0.3 becomes 0.6),
    // capped at 1.
    if (S == 0)
      S2 = 0;
    else if (S < 0.1)
      S2 = std::min(1.0, S + 0.1);
    else
      S2 = std::min(1.0, 2 * S);
    // Takes lightness before saturation, while RGBtoHSL above returns saturation before lightness.
    // Swapping them compiles but gives a wrong colour.
    clrTabBack = CKitDrawManager::HLStoRGB(H, L2, S2);

    // About 84% face colour and 16% window colour. The dark variant on the next line is derived
    // from this result, so the order matters.
    colorBarBkgnd = Mix(clrFace, 215, clrWindow, 40);
    colorBarBkgndDark = CKitDrawManager::ColorPercent(colorBarBkgnd, 94);
    colorInactiveTabText = CKitDrawManager::ColorPercent(clrFace, 55);

    double Hh, Sh, Lh;
    CKitDrawManager::RGBtoHSL(g.colorHighlight, &Hh, &Sh, &Lh);
    // About 70% menu background and 30% system highlight, the common base for the hot and pressed
    // fills.
    const COLORREF clrBlend = Mix(colorMenuLight, 178, g.colorHighlight, 77);
    // A very pale system highlight gets its own percentages, and its border is derived from it
    // rather than being the highlight itself.
    if (Lh > 0.8) {
      colorXPHighlight = CKitDrawManager::ColorPercent(clrBlend, 91);
      colorXPHighlightPressed = CKitDrawManager::ColorPercent(clrBlend, 98);
      colorHighlightBorder = CKitDrawManager::ColorPercent(g.colorHighlight, 84);
    } else {
      colorXPHighlight = CKitDrawManager::ColorPercent(clrBlend, 102);
      // Built from the finished hot fill, not from the blend as in the pale case, so
      // colorXPHighlight has to be set before this line.
      colorXPHighlightPressed = CKitDrawManager::ColorPercent(colorXPHighlight, 87);
      colorHighlightBorder = g.colorHighlight;
    }
    // One part highlight to five parts menu background. Channels 49 and 248 give (49 + 1240) / 6 =
    // 214, a much weaker tint than the hot fill.
    colorXPHighlightChecked = CKitDrawManager::ColorPercent(Mix(g.colorHighlight, 1, colorMenuLight, 5), 100);

    colorSeparator = CKitDrawManager::ColorByRatio(clrFace, 0.86, 0.86, 0.86);
    colorPaneBorder = g.colorBarShadow;
    colorMenuBorder = CKitDrawManager::ColorPercent(clrFace, 55);
    clrFloatingBorder = CKitDrawManager::ColorByRatio(g.colorBarShadow, 0.85, 0.85, 0.85);
    colorGripper = CKitDrawManager::ColorPercent(g.colorBarShadow, 110);
  } else {
    colorMenuLight = g.colorBarWindow;
    colorBarBkgnd = g.colorBtnFace;
    if (g.isBlackHighContrast) {
      // On a black high contrast scheme hot, pressed and checked share one fill, so the fill alone
      // does not tell these states apart.
      colorXPHighlight = colorXPHighlightPressed = colorXPHighlightChecked = g.colorHighlight;
      colorBarBkgndDark = g.colorBtnFace;
    } else {
      // Hot and pressed fills equal the bar background set above, so on a toolbar in this mode the
      // frame is what shows the state.
      colorXPHighlight = colorXPHighlightPressed = g.colorBtnFace;
      colorXPHighlightChecked = g.colorBarWindow;
      colorBarBkgndDark = g.colorBarLight;
    }
    colorInactiveTabText = g.colorBtnDkShadow;
    clrTabBack = g.colorBtnFace;
    colorSeparator = colorGripper = colorPaneBorder = clrFloatingBorder = g.colorBtnShadow;
    colorMenuBorder = g.colorBtnDkShadow;
    colorHighlightBorder = g.IsHighContrastMode() ? g.colorBtnDkShadow : g.colorHighlight;
  }

  // Done once the colours of either branch are final. Drawing code uses the brush in one place and
  // the colour in another for the same surface, so a later change to one of these colours needs
  // its brush or pen remade too.
  Remake(brushBarBkgnd, colorBarBkgnd);
  Remake(brushBarBkgndDark, colorBarBkgndDark);
  Remake(brushMenuLight, colorMenuLight);
  Remake(brushTabBack, clrTabBack);
  Remake(brushXPHighlight, colorXPHighlight);
  Remake(brushXPHighlightPressed, colorXPHighlightPressed);
  Remake(brushXPHighlightChecked, colorXPHighlightChecked);
  Remake(brushFloatingBorder, clrFloatingBorder);
  Remake(penSeparator, colorSeparator);
  Remake(penHighlightBorder, colorHighlightBorder);
  // -1 means no separate border for pressed buttons; OnDrawButtonBorder then keeps the highlight
  // border. It is reset at each colour update, so a look that wants one must set it again after
  // this method has run.
  colorPressedBorder = (COLORREF)-1;
}

// ---- The look's own operations ---------------------------------------------------------------------

void CKitVisualManagerXP::OnDrawMenuImageRectBorder(CDC* pDC, CKitLookButton* /*pButton*/, CRect rect,
                                                    int /*nState*/) {
  if (pDC == nullptr) return;
  pDC->FillRect(&rect, &brushBarBkgnd);
  Frame(pDC, rect, colorMenuBorder);
}

// Despite its name this draws the caption button's glyph and returns nothing. The glyph colour is
// picked by priority: a pushed or hot button first, then disabled, then the button's own
// foreground colour, and last whether the caption is highlighted.
void CKitVisualManagerXP::GetCaptionButtonHighlightColor(CDC* pDC, CKitLookCaptionButton* pButton, int nImageID,
                                                         BOOL bHighlighted, BOOL bDisabled, int x, int y) {
  if (pDC == nullptr) return;
  int nColor = CKitMenuGlyphs::ImageBlack;
  const BOOL bPushed = pButton != nullptr && pButton->IsPushed();
  const BOOL bHot = pButton != nullptr && pButton->IsHighlighted();
  if (bPushed || bHot) {
    const COLORREF clrFill = bPushed ? colorXPHighlightPressed : colorXPHighlight;
    // The glyph lies on the hot or pressed fill here, so it is chosen to contrast with that fill
    // and the caption's own colours do not matter.
    nColor = IsLightColor(clrFill) ? CKitMenuGlyphs::ImageBlack : CKitMenuGlyphs::ImageWhite;
  } else if (bDisabled) {
    nColor = CKitMenuGlyphs::ImageGray;
  } else {
    // A foreground colour is the colour wanted for the glyph itself, so a light one selects the
    // white glyph, the reverse of the fill test above. -1 means the button sets none.
    const COLORREF clrFore = pButton != nullptr ? pButton->GetForegroundColor() : (COLORREF)-1;
    if (clrFore != (COLORREF)-1)
      nColor = IsLightColor(clrFore) ? CKitMenuGlyphs::ImageWhite : CKitMenuGlyphs::ImageBlack;
    else
      nColor = bHighlighted ? CKitMenuGlyphs::ImageWhite : CKitMenuGlyphs::ImageBlack;
  }
  CKitMenuGlyphs::Draw(pDC, nImageID, CPoint(x, y), nColor);
}

// Creates the two stripe pattern brushes, not a highlight brush. Each drawing method that needs
// stripes calls it first; once the handles exist, further calls create nothing.
void CKitVisualManagerXP::CreateMenuHighlightBrush() {
  // Monochrome rows are padded to 16 bits.
  BYTE bitsHorz[16], bitsVert[16];
  // Eight rows of two bytes each, the second byte being padding. Alternating 0xFF and 0x00 rows
  // give horizontal stripes; 0xAA, binary 10101010, in each row gives vertical ones.
  for (int row = 0; row < 8; ++row) {
    bitsHorz[2 * row] = (row % 2 == 0) ? 0xFF : 0x00;
    bitsHorz[2 * row + 1] = 0;
    bitsVert[2 * row] = 0xAA;
    bitsVert[2 * row + 1] = 0;
  }
  if (brushStripesHorz.GetSafeHandle() == nullptr) {
    CBitmap bmp;
    // If either creation step fails the brush stays without a handle, FillPattern then draws
    // nothing, and the next call tries again.
    if (bmp.CreateBitmap(8, 8, 1, 1, bitsHorz)) brushStripesHorz.CreatePatternBrush(&bmp);
  }
  if (brushStripesVert.GetSafeHandle() == nullptr) {
    CBitmap bmp;
    if (bmp.CreateBitmap(8, 8, 1, 1, bitsVert)) brushStripesVert.CreatePatternBrush(&bmp);
  }
}

// Fills nothing: it adjusts rect so that an open menu button reaches its menu.
// OnFillButtonInterior and OnDrawButtonBorder both pass their rectangle through it, which keeps
// fill and frame the same size. Both use only the changed rect and ignore the return value.
int CKitVisualManagerXP::OnFillHighlightedArea(CKitLookButton* pButton, CRect& rect) {
  CKitLookButtonXP* pXP = As<CKitLookButtonXP>(pButton);
  if (pXP == nullptr) return 0;

  if (pXP->IsCustomizeButton()) {
    // The customize button is cut to its bar whether or not its menu is open. An empty bar
    // rectangle is ignored, since intersecting with it would make the button vanish.
    const CRect rectBar = pXP->GetParentBarRect();
    if (!rectBar.IsRectEmpty()) rect.IntersectRect(&rect, &rectBar);
  }
  if (!pXP->IsMenuButton() || !pButton->IsDroppedDown()) return 0;
  // Without a rectangle for the open menu there is nothing to reach, so the button keeps its size.
  const CRect rectMenu = pXP->GetOpenMenuRect();
  if (rectMenu.IsRectEmpty()) return 0;

  // A menu narrower than the button needs a smaller extension on horizontal bars. On a top bar, a
  // 60 pixel button with a 200 pixel menu grows down by 4, with a 40 pixel menu by 1.
  const BOOL bNarrower = rectMenu.Width() < rect.Width();
  const int nExtra = bNarrower ? 1 : 4;
  switch (pXP->GetParentBarAlignment() & 0xF000) {
    case 0x2000:  // top: the menu opens below
      rect.bottom += nExtra;
      break;
    case 0x8000:  // bottom: the menu opens above
      rect.top -= nExtra;
      break;
    case 0x1000:  // left: the menu opens to the right
      rect.right += bNarrower ? 7 : 4;
      break;
    case 0x4000:  // right: the menu opens to the left
      rect.left -= bNarrower ? 7 : 4;
      break;
    default:
      break;
  }
  return nExtra;
}

// Enters the blends for the menu and bar backgrounds, and through the menu background the
// highlight fills, so another value here shifts most of the look.
COLORREF CKitVisualManagerXP::GetWindowColor() const { return g_KitGlobalData.colorBarWindow; }

// The common fill for highlighted areas, so a derived look can change them in one place by
// overriding it. With alpha drawing on, just the brush's colour is used, so a pattern would be
// lost; pass solid brushes.
void CKitVisualManagerXP::OnFillXPArea(CDC* pDC, CRect rect, CBrush* pBrush, CKitLookButton* /*pButton*/) {
  if (pDC == nullptr || pBrush == nullptr || rect.IsRectEmpty()) return;
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, BrushColor(pBrush), (COLORREF)-1);
  } else {
    pDC->FillRect(&rect, pBrush);
  }
}

// ---- Bars ------------------------------------------------------------------------------------------

void CKitVisualManagerXP::OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip,
                                              BOOL bNCArea) {
  if (pDC == nullptr) return;
  CKitLookBarXP* pXP = As<CKitLookBarXP>(pBar);
  const int nKind = pXP != nullptr ? pXP->GetLookBarKind() : KitBarOther;
  // These bars keep the base look's background. The test comes first so that no later rule claims
  // them, and it also means pBar is not null from here on.
  if (pBar == nullptr || pBar->IsRebarHosted() || nKind == KitBarMenuBar || pBar->IsOutlookBarPane()) {
    CKitVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
    return;
  }
  // An empty clip rectangle means the whole client area is painted.
  const CRect rectFill = rectClip.IsRectEmpty() ? rectClient : rectClip;
  const BOOL bDialog = pBar->IsDialogControl();

  // A kind other than KitBarOther can come only from the XP interface, so pXP is valid in this
  // branch. Inside a dialog a colour bar, calculator or toolbar is skipped by these rules and
  // reaches the base look, while a calendar gets the menu background everywhere.
  if (nKind == KitBarColorBar && !bDialog) {
    pDC->FillRect(&rectFill, pXP->IsInPopup() ? &brushBarBkgnd : &brushMenuLight);
    return;
  }
  if ((nKind == KitBarCalculator && !bDialog) || nKind == KitBarCalendar) {
    pDC->FillRect(&rectFill, &brushMenuLight);
    return;
  }
  if (pBar->IsPopupMenuBar()) {
    pDC->FillRect(&rectFill, &brushMenuLight);
    // The body is painted first and the image gutter over its left part. Palette menus have no
    // gutter.
    if (pXP == nullptr || !pXP->IsPaletteMenu()) {
      int nImageWidth;
      BOOL bExtended;
      MenuImageInfo(pBar, nImageWidth, bExtended);
      // Measured from the client area rather than the clip rectangle, so the gutter keeps its
      // place and width when just a part of the menu is repainted.
      CRect rectGutter = rectClient;
      rectGutter.right = rectGutter.left + GutterWidth(nImageWidth, GetMenuImageMargin(), bExtended);
      // Leaves one row of the lighter menu background above and below the gutter.
      rectGutter.DeflateRect(0, 1);
      pDC->FillRect(&rectGutter, &brushBarBkgnd);
    }
    return;
  }
  if (nKind == KitBarToolBar && !bDialog) {
    pDC->FillRect(&rectFill, &brushBarBkgnd);
    return;
  }
  if (nKind == KitBarAutoHideDock) {
    pDC->FillRect(&rectFill, &brushTabBack);
    return;
  }
  CKitVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

// Paints a one pixel edge in the face colour for each side set in the bar style (0x100 left, 0x200
// top, 0x400 right, 0x800 bottom) and shrinks rect by those sides for the caller. A rect of
// 0,0,100,20 with left and bottom set comes back as 1,0,100,19.
void CKitVisualManagerXP::OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect) {
  if (pDC == nullptr || pBar == nullptr) return;
  if (pBar->IsDialogControl()) {
    CKitVisualManager::OnDrawBarBorder(pDC, pBar, rect);
    return;
  }
  const DWORD dwStyle = pBar->GetBarStyle();
  const COLORREF clrFace = g_KitGlobalData.colorBarFace;
  const int x = rect.left, y = rect.top, w = rect.Width(), h = rect.Height();
  if (dwStyle & 0x100) FillSolid(pDC, CRect(x, y, x + 1, y + h - 1), clrFace);
  if (dwStyle & 0x200) FillSolid(pDC, CRect(x, y, x + w - 1, y + 1), clrFace);
  if (dwStyle & 0x400) FillSolid(pDC, CRect(x + w - 1, y, x + w, y + h), clrFace);
  if (dwStyle & 0x800) FillSolid(pDC, CRect(x, y + h - 1, x + w - 1, y + h), clrFace);
  if (dwStyle & 0x100) ++rect.left;
  if (dwStyle & 0x200) ++rect.top;
  if (dwStyle & 0x400) --rect.right;
  if (dwStyle & 0x800) --rect.bottom;
}

void CKitVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar) {
  if (pDC == nullptr) return;
  CKitLookBarXP* pXP = As<CKitLookBarXP>(pBar);
  // A bar that brings its own gripper is left to the base look, before any brush is created.
  if (pXP != nullptr && pXP->HasOwnGripper()) {
    CKitVisualManager::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
    return;
  }
  CreateMenuHighlightBrush();
  const int nKind = pXP != nullptr ? pXP->GetLookBarKind() : KitBarOther;
  const BOOL bDockingPane = nKind == KitBarDockingPane;

  CRect rectBand = rectGripper;
  // The band is three pixels thick and centred across the gripper: for a gripper from 0 to 10 the
  // centre is 5 and the band covers 4 to 6. On a horizontal bar it also stays five pixels clear of
  // both ends.
  if (bHorz) {
    const int xCenter = rectGripper.CenterPoint().x;
    rectBand.left = xCenter - 1;
    rectBand.right = xCenter + 2;
    rectBand.DeflateRect(0, 5);
  } else {
    const int yCenter = rectGripper.CenterPoint().y;
    rectBand.top = yCenter - 1;
    rectBand.bottom = yCenter + 2;
  }
  const COLORREF clrBack =
      (bDockingPane || nKind != KitBarMenuBar) ? g_KitGlobalData.colorBarFace : colorBarBkgnd;
  FillPattern(pDC, rectBand, bHorz ? &brushStripesVert : &brushStripesHorz, colorGripper, clrBack);

  if (bDockingPane) {
    const CString strText = pXP->GetGripperText();
    if (strText.IsEmpty()) return;
    // Opaque text paints its own background, which blanks the stripes behind the letters. The
    // empty text case returns above, before any device context state has been changed.
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    const COLORREF clrOldBk = pDC->SetBkColor(clrBack);
    const COLORREF clrOldText = pDC->SetTextColor(g_KitGlobalData.colorBarText);
    if (bHorz) {
      CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontVert);
      // The extent is measured as if the text were horizontal, so cx is the length along the text.
      // For the rotated font it therefore centres vertically and cy horizontally.
      const CSize size = pDC->GetTextExtent(strText);
      // Rotated text runs upward from its origin.
      pDC->TextOut(rectGripper.CenterPoint().x - size.cy / 2, rectGripper.CenterPoint().y + size.cx / 2, strText);
      pDC->SelectObject(pOldFont);
    } else {
      CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontRegular);
      CRect rectText = rectGripper;
      const CSize size = pDC->GetTextExtent(strText);
      // Two spare pixels on each side of the text: with the centre at 100 and a 40 pixel wide text
      // the box runs from 78 to 122.
      rectText.left = rectGripper.CenterPoint().x - size.cx / 2 - 2;
      rectText.right = rectText.left + size.cx + 4;
      pDC->DrawText(strText, &rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      pDC->SelectObject(pOldFont);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
    pDC->SetBkMode(nOldMode);
  }
}

void CKitVisualManagerXP::OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) {
  if (pDC == nullptr) return;
  if (pBar != nullptr && pBar->IsDialogControl()) {
    CKitVisualManager::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
    return;
  }
  // bIsHoriz describes the bar, not the line: a horizontal bar gets a vertical separator.
  if (bIsHoriz) {
    const int x = rect.left + rect.Width() / 2;
    Line(pDC, &penSeparator, x, rect.top, x, rect.bottom - 1);
    return;
  }
  const int y = rect.top + rect.Height() / 2;
  int xStart = rect.left, xEnd = rect.right;
  if (pBar != nullptr && pBar->IsPopupMenuBar()) {
    CKitLookBarXP* pXP = As<CKitLookBarXP>(pBar);
    const CRect rectClient = pXP != nullptr ? pXP->GetLookClientRect() : CRect();
    int nImageWidth;
    BOOL bExtended;
    MenuImageInfo(pBar, nImageWidth, bExtended);
    const int xLeft = rectClient.IsRectEmpty() ? rect.left : rectClient.left;
    // In a popup menu the line begins four pixels after the image gutter, so it does not cross the
    // images. The gutter width comes from the same inputs as in OnFillBarBackground and has to
    // match it.
    xStart = std::max(rect.left, xLeft + GutterWidth(nImageWidth, GetMenuImageMargin(), bExtended) + 4);
    // A separator ending less than 50 pixels from the client edge is drawn up to that edge;
    // otherwise it keeps its own end. With the edge at 200, an end at 190 becomes 200, while an
    // end at 120 stays.
    if (!rectClient.IsRectEmpty() && rectClient.right - rect.right < 50) xEnd = rectClient.right;
  }
  if (xEnd > xStart) Line(pDC, &penSeparator, xStart, y, xEnd, y);
}

// The text colour is returned even without a device context, so a caller can ask for it without
// drawing. The rectangle at the bottom is two pixels high, which turns the 3D frame into a dark
// row above a light one, an etched line.
COLORREF CKitVisualManagerXP::OnDrawMenuLabel(CDC* pDC, CRect rect) {
  if (pDC != nullptr) {
    pDC->FillRect(&rect, &brushBarBkgnd);
    CRect rectLine(rect.left, rect.bottom - 2, rect.right, rect.bottom);
    pDC->Draw3dRect(&rectLine, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarHighlight);
  }
  return g_KitGlobalData.colorBarText;
}

// ---- Popup menus -------------------------------------------------------------------------------------

void CKitVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) {
  // The border is two pixels thick: an outer frame in the border colour and an inner one in the
  // menu background. Its left inner column is then repainted in the gutter colour, so the gutter
  // runs up to the outer frame.
  if (pDC == nullptr) return;
  const CRect rectOuter = rect;
  Frame(pDC, rect, colorMenuBorder);
  rect.DeflateRect(1, 1);
  Frame(pDC, rect, colorMenuLight);
  CRect rectStrip(rectOuter.left + 1, rectOuter.top + 1, rectOuter.left + 2, rectOuter.bottom - 1);
  pDC->FillRect(&rectStrip, &brushBarBkgnd);

  // A menu opened from a toolbar button is joined to it: the border segment facing the
  // button, as far as button and menu overlap and one pixel short at each end, takes the
  // button's fill.
  KitLookMenuOpener opener;
  // The hook is optional. Without it, or when it finds no opener, the menu keeps its closed
  // border.
  if (pMenu == nullptr || g_KitVisualManagerXPHooks.pfnGetMenuOpener == nullptr ||
      !g_KitVisualManagerXPHooks.pfnGetMenuOpener(pMenu, &opener))
    return;
  if (!opener.bFromToolbarButton || opener.bRTL || opener.bBarIsMenuBar) return;
  if (!connectMenuToButton || g_bKitToolbarCustomizeMode) return;

  const CRect& b = opener.rectButton;
  CRect rectSeg;
  switch (opener.dwBarAlignment & 0xF000) {
    case 0x2000:  // button above the menu: top edge
    case 0x8000: {  // button below the menu: bottom edge
      // The segment spans the overlap of button and menu. A button from 10 to 60 over a menu from
      // 10 to 200 gives 11 to 59, leaving the corner pixels so that both frames stay connected.
      const int x1 = std::max(b.left, rectOuter.left) + 1;
      const int x2 = std::min(b.right, rectOuter.right) - 1;
      if (x2 <= x1) return;
      // Two pixels deep, to cover the outer and the inner frame together.
      const int y = (opener.dwBarAlignment & 0x2000) ? rectOuter.top : rectOuter.bottom - 2;
      rectSeg.SetRect(x1, y, x2, y + 2);
      break;
    }
    case 0x1000:  // button left of the menu: left edge
    case 0x4000: {  // button right of the menu: right edge
      const int y1 = std::max(b.top, rectOuter.top) + 1;
      const int y2 = std::min(b.bottom, rectOuter.bottom) - 1;
      if (y2 <= y1) return;
      const int x = (opener.dwBarAlignment & 0x1000) ? rectOuter.left : rectOuter.right - 2;
      rectSeg.SetRect(x, y1, x + 2, y2);
      break;
    }
    default:
      return;
  }
  // OnFillButtonInterior fills the open button with this same brush; if the two differed, the seam
  // would show.
  pDC->FillRect(&rectSeg, &brushBarBkgnd);
}

void CKitVisualManagerXP::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                                           int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                           CBitmap* pBmpSaveRight, BOOL bRTL) {
  if (pDC == nullptr) return;
  // With nothing to protect, the shadow goes straight onto the target.
  if (rectExclude.IsRectNull() || rectExclude.IsRectEmpty()) {
    CKitDrawManager dm(*pDC);
    dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                  colorMenuShadowBase, !bRTL);
    return;
  }
  // Composed off-screen so that the opening button keeps its own pixels.
  CRect rectTotal = rectClient;
  // The off-screen area covers the menu plus its shadow, which lies below and to the right, or to
  // the left in a right-to-left layout.
  rectTotal.bottom += nDepth;
  if (bRTL)
    rectTotal.left -= nDepth;
  else
    rectTotal.right += nDepth;
  CDC dcMem;
  CBitmap bmp;
  // If the off-screen surface can't be made, the shadow is still drawn, but directly, so it may
  // fall on the opening button.
  if (!dcMem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rectTotal.Width(), rectTotal.Height())) {
    CKitDrawManager dm(*pDC);
    dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                  colorMenuShadowBase, !bRTL);
    return;
  }
  CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
  // The existing pixels are copied in first because the shadow darkens what is already there.
  dcMem.BitBlt(0, 0, rectTotal.Width(), rectTotal.Height(), pDC, rectTotal.left, rectTotal.top, SRCCOPY);
  {
    CRect rectLocal = rectClient;
    // Converts to bitmap coordinates. In a right-to-left layout with the menu at 100 and depth 4,
    // the area starts at 96 and the menu at 4 within it.
    rectLocal.OffsetRect(-rectTotal.left, -rectTotal.top);
    CKitDrawManager dm(dcMem);
    dm.DrawShadow(rectLocal, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                  colorMenuShadowBase, !bRTL);
  }
  CRect rectKeep;
  // The target has not been written to yet, so it still holds the button's original pixels; they
  // are copied over the shadow in the bitmap before it goes back in one step.
  if (rectKeep.IntersectRect(&rectExclude, &rectTotal)) {
    dcMem.BitBlt(rectKeep.left - rectTotal.left, rectKeep.top - rectTotal.top, rectKeep.Width(), rectKeep.Height(),
                 pDC, rectKeep.left, rectKeep.top, SRCCOPY);
  }
  pDC->BitBlt(rectTotal.left, rectTotal.top, rectTotal.Width(), rectTotal.Height(), &dcMem, 0, 0, SRCCOPY);
  // The bitmap must leave the memory device context before it is destroyed, and it is destroyed
  // first because it was declared last.
  dcMem.SelectObject(pOldBmp);
}

void CKitVisualManagerXP::OnFillPopupMenuStrip(CDC* pDC, CRect rect, int nState) {
  if (pDC == nullptr) return;
  CreateMenuHighlightBrush();
  pDC->FillRect(&rect, &brushMenuLight);
  CRect rectInner = rect;
  rectInner.DeflateRect(1, 1);
  OnFillXPArea(pDC, rectInner, &brushBarBkgnd, nullptr);

  // A square striped block two pixels inside the strip's end, or centred.
  const BOOL bHorz = rectInner.Width() >= rectInner.Height();
  // The side is the shorter dimension less two pixels at each edge, so a strip with an inner
  // height of 12 gets a block of 8. A strip too thin for that gets no block.
  const int nSide = std::max(0, (bHorz ? rectInner.Height() : rectInner.Width()) - 4);
  if (nSide <= 0) return;
  CRect rectBlock;
  // State 0 puts the block at the left or top end; any other state centres it.
  if (nState == 0) {
    rectBlock.SetRect(rectInner.left + 2, rectInner.top + 2, rectInner.left + 2 + nSide, rectInner.top + 2 + nSide);
  } else {
    const CPoint c = rectInner.CenterPoint();
    rectBlock.SetRect(c.x - nSide / 2, c.y - nSide / 2, c.x - nSide / 2 + nSide, c.y - nSide / 2 + nSide);
  }
  FillPattern(pDC, rectBlock, &brushStripesHorz, g_KitGlobalData.colorBarShadow, colorBarBkgnd);
}

void CKitVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
  if (pDC == nullptr) return;
  CreateMenuHighlightBrush();
  pDC->FillRect(&rect, &brushMenuLight);
  CRect rectInner = rect;
  rectInner.DeflateRect(1, 1);
  OnFillXPArea(pDC, rectInner, bIsActive ? &brushXPHighlight : &brushBarBkgnd, nullptr);

  // At least 20 pixels or two default images wide, but never wider than the caption itself.
  const int nWidth = std::min(rectInner.Width(), std::max(20, 2 * kDefaultMenuImage));
  // The right edge is a placeholder until the next line sets it from the left edge and the width.
  CRect rectBlock(rectInner.CenterPoint().x - nWidth / 2, rectInner.top + 1, 0, rectInner.bottom - 1);
  rectBlock.right = rectBlock.left + nWidth;
  if (bIsActive) rectBlock.DeflateRect(0, 1);
  FillPattern(pDC, rectBlock, &brushStripesHorz,
              bIsActive ? g_KitGlobalData.colorBarDkShadow : g_KitGlobalData.colorBarShadow,
              bIsActive ? colorXPHighlight : colorBarBkgnd);
  if (bIsActive) Frame(pDC, rectInner, g_KitGlobalData.colorBarDkShadow);
}

void CKitVisualManagerXP::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                 BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/) {
  if (pDC == nullptr) return;
  // Grows the button up by one row, so the row above it is painted as well.
  rect.top--;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  CKitMenuGlyphs::DrawCentered(pDC, bIsScrollDown ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowUp, rect,
                               CKitMenuGlyphs::ImageBlack);
  // Hovering adds just a rounded outline. The null brush keeps RoundRect from filling over the
  // arrow drawn before it.
  if (bIsHighlited) {
    CRect rectFrame = rect;
    rectFrame.DeflateRect(1, 1);
    CPen pen(PS_SOLID, 1, g_KitGlobalData.colorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rectFrame.left, rectFrame.top, rectFrame.right, rectFrame.bottom, 2, 2);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
  }
}

// A disabled item gets the plain menu background inside the frame, so it can be tracked without
// looking active. clrText is an output for the caller's text drawing and stays unchanged when
// there is no device context.
void CKitVisualManagerXP::OnHighlightMenuItem(CDC* pDC, CKitLookButton* pButton, CRect rect, COLORREF& clrText) {
  if (pDC == nullptr) return;
  const BOOL bDisabled = pButton != nullptr && (pButton->GetButtonStyle() & KIT_TBBS_DISABLED);
  rect.DeflateRect(1, 0);
  OnFillXPArea(pDC, rect, bDisabled ? &brushMenuLight : &brushXPHighlight, pButton);
  Frame(pDC, rect, colorHighlightBorder);
  clrText = GetHighlightedMenuItemTextColor(pButton);
}

COLORREF CKitVisualManagerXP::GetHighlightedMenuItemTextColor(CKitLookButton* pButton) {
  if (pButton != nullptr && (pButton->GetButtonStyle() & KIT_TBBS_DISABLED)) return g_KitGlobalData.colorGrayText;
  return IsDarkFill(colorXPHighlight) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

BOOL CKitVisualManagerXP::IsHighlightWholeMenuItem() { return TRUE; }

// Darkens the image gutter beside the rarely used items, not the whole rows. The width is the
// default image plus a margin on each side and two pixels, measured after the left edge has moved
// out by one.
void CKitVisualManagerXP::OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed) {
  if (pDC == nullptr) return;
  CRect rect = rectRarelyUsed;
  rect.left--;
  rect.right = rect.left + 2 * GetMenuImageMargin() + kDefaultMenuImage + 2;
  pDC->FillRect(&rect, &brushBarBkgndDark);
}

// Goes into the gutter width for menu backgrounds, separators and the command list alike, so these
// stay aligned when it changes.
int CKitVisualManagerXP::GetMenuImageMargin() const { return 3; }
int CKitVisualManagerXP::GetSubMenuOffset() const { return 0; }
BOOL CKitVisualManagerXP::IsLook2000Allowed() const { return FALSE; }

// ---- Toolbar buttons -----------------------------------------------------------------------------------

void CKitVisualManagerXP::OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (pDC == nullptr || pButton == nullptr) return;
  CKitLookButtonXP* pXP = As<CKitLookButtonXP>(pButton);
  const UINT nStyle = pButton->GetButtonStyle();
  const BOOL bChecked = (nStyle & KIT_TBBS_CHECKED) != 0;
  const BOOL bInPopup = pButton->IsInPopupMenu();
  const BOOL bMenuButton = pXP != nullptr && pXP->IsMenuButton();

  // A button at rest is not filled unless it is checked.
  if (nState != kStatePushed && nState != kStateHighlighted && !bChecked) return;
  // While customizing, hover and press feedback is off and just the button selected for
  // customizing is filled.
  if (g_bKitToolbarCustomizeMode && (pXP == nullptr || !pXP->IsSelectedForCustomize())) return;
  if (!bInPopup && !m_bFillAllCheckedButtons) return;

  // The brush is chosen in steps where later tests override earlier ones: pressed or hot, then
  // open menu button or checked, and last disabled.
  CBrush* pBrush = ((nStyle & KIT_TBBS_PRESSED) && !bInPopup) ? &brushXPHighlightPressed : &brushXPHighlight;
  if (bMenuButton && !bInPopup && pButton->IsDroppedDown()) {
    // Stretches the fill towards the menu, as OnDrawButtonBorder does with the frame.
    OnFillHighlightedArea(pButton, rect);
    pBrush = &brushBarBkgnd;
  } else if (bChecked) {
    // A checked button under the mouse takes the pressed fill, so it still reacts visibly to
    // hovering.
    pBrush = nState == kStateHighlighted ? &brushXPHighlightPressed : &brushXPHighlightChecked;
  }
  if ((nStyle & KIT_TBBS_DISABLED) && (bMenuButton || bInPopup)) pBrush = &brushMenuLight;
  // An unchecked button leaves one pixel all round for its frame; a checked one is filled to the
  // edge.
  if (!bChecked) rect.DeflateRect(1, 1);
  OnFillXPArea(pDC, rect, pBrush, pButton);
}

void CKitVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (pDC == nullptr) return;
  const UINT nStyle = pButton != nullptr ? pButton->GetButtonStyle() : 0;
  const BOOL bChecked = (nStyle & KIT_TBBS_CHECKED) != 0;
  if (nState != kStatePushed && nState != kStateHighlighted && !bChecked) return;
  CKitLookButtonXP* pXP = As<CKitLookButtonXP>(pButton);
  const BOOL bInPopup = pButton != nullptr && pButton->IsInPopupMenu();

  COLORREF clr = colorHighlightBorder;
  if (pXP != nullptr && pXP->IsMenuButton() && !bInPopup && pButton->IsDroppedDown()) {
    // An open menu button wears the menu's border colour instead of the highlight border, so
    // button and menu read as one outline.
    clr = colorMenuBorder;
    OnFillHighlightedArea(pButton, rect);
    // The shadow needs menu shadows enabled and more than 8 bits per pixel, and is left out in
    // high contrast and while customizing. It is drawn before the frame, which then lies on top.
    if (shadowBesideOpenButton && IsMenuShadowEnabled() && !g_bKitToolbarCustomizeMode &&
        g_KitGlobalData.bitsPerPixel > 8 && !g_KitGlobalData.IsHighContrastMode()) {
      CKitDrawManager dm(*pDC);
      dm.DrawShadow(rect, m_nMenuShadowDepth, 100, 75, nullptr, nullptr, colorMenuShadowBase);
    }
  } else if (nState == kStatePushed && !bInPopup && rect.Width() > 5 && rect.Height() > 5 &&
             colorPressedBorder != (COLORREF)-1) {
    clr = colorPressedBorder;
  }
  if (bChecked && bInPopup) {
    rect.bottom++;
    if ((nStyle & 0x800000) && colorPressedBorder != (COLORREF)-1) clr = colorPressedBorder;
  }
  Frame(pDC, rect, clr);
}

void CKitVisualManagerXP::OnDrawMenuButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (pDC == nullptr || (nState != kStatePushed && nState != kStateHighlighted)) return;
  CKitLookButtonXP* pXP = As<CKitLookButtonXP>(pButton);
  // A button without the XP interface is treated as lying on a top bar. Bars at the left or right
  // get a vertical line at the left edge, others a horizontal line at the top edge.
  const DWORD dwAlign = pXP != nullptr ? (pXP->GetParentBarAlignment() & 0xF000) : 0x2000;
  const BOOL bVert = dwAlign == 0x1000 || dwAlign == 0x4000;
  if (bVert)
    Line(pDC, &penHighlightBorder, rect.left, rect.top, rect.left, rect.bottom);
  else
    Line(pDC, &penHighlightBorder, rect.left, rect.top, rect.right, rect.top);
}

COLORREF CKitVisualManagerXP::GetToolbarButtonTextColor(CKitLookButton* pButton, int nState) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (pButton != nullptr && pButton->IsOutlookBarButton()) {
    // High contrast is tested before the disabled style, so there even a disabled button uses the
    // window text colour.
    if (g.IsHighContrastMode()) return g.colorWindowText;
    return (pButton->GetButtonStyle() & KIT_TBBS_DISABLED) ? g.colorGrayText : g.colorBarText;
  }
  // Needs both the hot state and a checked or pressed style; a button that is merely hot keeps the
  // base look's text colour.
  if (pButton != nullptr && nState == kStateHighlighted &&
      (pButton->GetButtonStyle() & (KIT_TBBS_CHECKED | KIT_TBBS_PRESSED)))
    return g.colorHighlightText;
  return CKitVisualManager::GetToolbarButtonTextColor(pButton, nState);
}

COLORREF CKitVisualManagerXP::GetToolbarDisabledImageColor() { return colorXPHighlight; }

// ---- Customization command list ----------------------------------------------------------------------

COLORREF CKitVisualManagerXP::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
  // Uses the default image width, since this list has no popup menu bar to ask. As with menu
  // labels, the text colour is returned even when there is no device context to draw on.
  const int nGutter = GutterWidth(kDefaultMenuImage, GetMenuImageMargin(), FALSE);
  if (bIsSelected) {
    if (pDC != nullptr) {
      CRect rectFill = rect;
      // The highlight covers the icon gutter too, unless filling of checked buttons is off; then
      // it starts right of the gutter.
      if (!m_bFillAllCheckedButtons) rectFill.left += nGutter;
      OnFillXPArea(pDC, rectFill, &brushXPHighlight, nullptr);
      Frame(pDC, rectFill, colorHighlightBorder);
    }
    return IsDarkFill(colorXPHighlight) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  if (pDC != nullptr) {
    pDC->FillRect(&rect, &brushMenuLight);
    CRect rectGutter = rect;
    rectGutter.right = rectGutter.left + nGutter;
    pDC->FillRect(&rectGutter, &brushBarBkgnd);
  }
  return g_KitGlobalData.colorBarText;
}

void CKitVisualManagerXP::OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL /*bSelected*/) {
  if (pDC == nullptr) return;
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  CRect rectArrow = rectCommand;
  rectArrow.left = rectArrow.right - sizeGlyph.cx;
  // All three channels must reach 128 to count as light. A fill of (200, 200, 100) fails on blue
  // and gets the white arrow and line.
  const BOOL bLight =
      GetRValue(colorXPHighlight) >= 128 && GetGValue(colorXPHighlight) >= 128 && GetBValue(colorXPHighlight) >= 128;
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowRightLarge, rectArrow,
                               bLight ? CKitMenuGlyphs::ImageBlack : CKitMenuGlyphs::ImageWhite);
  CPen pen(PS_SOLID, 1, bLight ? RGB(0, 0, 0) : RGB(255, 255, 255));
  // Marks off the arrow column, starting two pixels below the row's top and stopping short of its
  // bottom.
  Line(pDC, &pen, rectArrow.left, rectCommand.top + 2, rectArrow.left, rectCommand.bottom - 2);
}
