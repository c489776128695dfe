// The Office 2003 look's drawing: gradient bars, grippers of dots, separators, highlighted and
// pressed buttons, docking captions, tabs, combo and browse buttons, the Outlook bar, auto-hide
// buttons, the status bar, header controls, and the tasks pane, planner, grid and ribbon parts
// in the same palette. Every gradient path falls back to the Office XP drawing at 8 bits per
// pixel or less and in high contrast. The device context is left as it was found.
#include <algorithm>

#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_draw_internal.h"

namespace {

using kitdraw::SavedDC;
using kitdraw::FillBrushColor;
using kitdraw::Line;

using DM = CKitDrawManager;

// These two values are what the button handlers below compare nState with. Any other value is
// drawn as the idle state.
constexpr int kStatePushed = 1;
constexpr int kStateHighlighted = 2;

// A one-pixel rectangle outline.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr) {
  if (rect.IsRectEmpty()) return;
  // Draw3dRect paints solid strips through the background colour, so the caller's colour is saved
  // here and put back. Text drawn later in opaque mode would otherwise get the frame colour behind
  // it.
  const COLORREF clrBk = pDC->GetBkColor();
  pDC->Draw3dRect(&rect, clr, clr);
  pDC->SetBkColor(clrBk);
}

// The three casts below cross from a look class to an optional interface that the same object may
// also derive from. They give null both for a null pointer and for an object without the
// interface, so callers may pass an unchecked pointer but must test the result.
CKitLookBarXP* BarXP(CKitLookBar* pBar) { return dynamic_cast<CKitLookBarXP*>(pBar); }
CKitLookBar2003* Bar2003(CKitLookBar* pBar) { return dynamic_cast<CKitLookBar2003*>(pBar); }
CKitLookButtonXP* ButtonXP(CKitLookButton* pButton) { return dynamic_cast<CKitLookButtonXP*>(pButton); }

// Accepts null: a null bar, or one without the CKitLookBarXP interface, counts as KitBarOther and
// so ends up with the Office XP drawing in the callers that ask for a gradient kind.
int BarKind(CKitLookBar* pBar) {
  CKitLookBarXP* pXP = BarXP(pBar);
  return pXP != nullptr ? pXP->GetLookBarKind() : KitBarOther;
}

// The bar's own answer wins. Without it the docking nibble of the bar style decides: 0x1000 and
// 0x4000 are the bits in the mask 0x5000, so a style of 0x4000 gives a vertical bar, while 0x2000,
// 0x8000 and no docking at all give a horizontal one. A null bar counts as horizontal.
BOOL IsBarHorizontal(CKitLookBar* pBar) {
  if (CKitLookBar2003* p = Bar2003(pBar)) return p->IsHorizontal();
  const DWORD dwAlign = pBar != nullptr ? (pBar->GetBarStyle() & 0xF000) : 0;
  return (dwAlign & 0x5000) == 0;  // left or right docking makes a vertical bar
}

// A true result also proves that ButtonXP returns non-null for this button, which
// OnFillButtonInterior relies on when it uses the cast pointer without a test.
BOOL IsCustomizeButton(CKitLookButton* pButton) {
  CKitLookButtonXP* p = ButtonXP(pButton);
  return p != nullptr && p->IsCustomizeButton();
}

// Plain 3D tabs: a 3D tab window that is neither trapezoid, OneNote-like nor VS2005-like.
BOOL IsPlain3DTabs(CKitLookTabWnd* p) {
  // The pointer is dereferenced below without a test, so callers check it for null first. A window
  // without the CKitLookTabWndXP interface skips the 3D question and is judged by the other style
  // flags alone.
  CKitLookTabWndXP* pXP = dynamic_cast<CKitLookTabWndXP*>(p);
  if (pXP != nullptr && !pXP->Is3DStyle()) return FALSE;
  return !p->IsFlatTab() && !p->IsOneNoteStyle() && !p->IsOneNoteSharedScroll() && !p->IsVS2005Style();
}

// Wider than IsPlain3DTabs: OneNote-like and VS2005-like windows pass as well when they report the
// 3D style, and a window without the interface counts as 3D.
BOOL Is3DTabs(CKitLookTabWnd* p) {
  CKitLookTabWndXP* pXP = dynamic_cast<CKitLookTabWndXP*>(p);
  return pXP == nullptr || pXP->Is3DStyle();
}

// True for a menu button outside a popup menu whose menu is down. The null test on the cast result
// also covers pButton, because a null button casts to null and stops the expression before pButton
// is used.
BOOL IsOpenMenuButton(CKitLookButton* pButton) {
  CKitLookButtonXP* p = ButtonXP(pButton);
  return p != nullptr && p->IsMenuButton() && pButton->IsDroppedDown() && !pButton->IsInPopupMenu();
}

}  // namespace

// ---- Tab and caption gradient ------------------------------------------------------------------------

void CKitVisualManager2003::OnFillTabGradient(CDC* pDC, CRect rect, BOOL bHorz, BOOL bActive, BOOL bFarSideBottom) {
  // Builds a six-point outline, clips to it and runs one gradient over the whole rectangle. It
  // serves the tabs (through OnFillTab) and the customize button of a bar (through
  // OnFillButtonInterior).
  if (pDC == nullptr || rect.IsRectEmpty()) return;
  const COLORREF clrTop = bActive ? colorHighlightGradientTop : colorCaptionGradientLight;
  const COLORREF clrBottom = bActive ? colorHighlightGradientBottom : colorCaptionGradientDark;
  // The flat version fills the full rectangle, corners included, in the single colour that would
  // lie on the far side.
  if (IsLowColor()) {
    FillBrushColor(pDC, rect, clrTop);
    return;
  }
  // The shape: the corners on the far side cut by three pixels.
  const int c = std::min<int>(3, std::min(rect.Width(), rect.Height()) / 2);
  CPoint pts[6];
  if (bHorz) {
    // Near is the edge that touches the tab row and stays square, far is the edge with the cut
    // corners. The sign of d turns the cut inwards from the far edge. For a rectangle 0,0,60,20
    // with the far side on top, c is 3 and the points are (0,20), (0,3), (3,0), (57,0), (60,3),
    // (60,20).
    const int yFar = bFarSideBottom ? rect.bottom : rect.top;
    const int yNear = bFarSideBottom ? rect.top : rect.bottom;
    const int d = bFarSideBottom ? -c : c;
    pts[0] = CPoint(rect.left, yNear);
    pts[1] = CPoint(rect.left, yFar + d);
    pts[2] = CPoint(rect.left + c, yFar);
    pts[3] = CPoint(rect.right - c, yFar);
    pts[4] = CPoint(rect.right, yFar + d);
    pts[5] = CPoint(rect.right, yNear);
  } else {
    // The same outline turned by a quarter: here the far edge is the left or right one and the
    // cuts lie at its top and bottom ends.
    const int xFar = bFarSideBottom ? rect.right : rect.left;
    const int xNear = bFarSideBottom ? rect.left : rect.right;
    const int d = bFarSideBottom ? -c : c;
    pts[0] = CPoint(xNear, rect.top);
    pts[1] = CPoint(xFar + d, rect.top);
    pts[2] = CPoint(xFar, rect.top + c);
    pts[3] = CPoint(xFar, rect.bottom - c);
    pts[4] = CPoint(xFar + d, rect.bottom);
    pts[5] = CPoint(xNear, rect.bottom);
  }
  // The clip set below must not outlive this call, so it is made inside a saved device context
  // state.
  SavedDC saved(pDC);
  CRgn rgn;
  rgn.CreatePolygonRgn(pts, 6, WINDING);
  // RGN_AND narrows the clip the caller already has. Replacing it would let the gradient paint
  // outside the area being redrawn. GDI works on a copy of the region, so rgn may be destroyed
  // when the function ends.
  pDC->SelectClipRgn(&rgn, RGN_AND);
  // The light colour lies on the far side.
  if (bHorz)
    Gradient(pDC, rect, bFarSideBottom ? clrTop : clrBottom, bFarSideBottom ? clrBottom : clrTop, TRUE);
  else
    Gradient(pDC, rect, bFarSideBottom ? clrBottom : clrTop, bFarSideBottom ? clrTop : clrBottom, FALSE);
}

// ---- Bars ------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip,
                                                BOOL bNCArea) {
  // BarKind is asked before the null test of pBar, which works because it maps a null bar to
  // KitBarOther.
  const int nKind = BarKind(pBar);
  const BOOL bGradientKind = nKind == KitBarToolBar || nKind == KitBarMenuBar || nKind == KitBarDockingPane;
  // Just toolbars, menu bars and docking panes get a gradient, and not when they sit in a dialog
  // or a rebar, belong to a popup menu, or are caption bars or Outlook bar panes. All of those go
  // to the Office XP fill with their arguments unchanged.
  if (pDC == nullptr || pBar == nullptr || IsLowColor() || !bGradientKind || pBar->IsDialogControl() ||
      pBar->IsRebarHosted() || pBar->IsPopupMenuBar() || pBar->AsCaptionBar() != nullptr ||
      (pBar->IsOutlookBarPane())) {
    CKitVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
    return;
  }

  COLORREF clrDark = colorToolbarGradientDark;
  COLORREF clrLight = colorToolbarGradientLight;
  CKitLookBar2003* p2003 = Bar2003(pBar);
  // The pane test comes first, so a docking pane keeps the pane colours even if it asks for the
  // alternative gradient.
  if (nKind == KitBarDockingPane) {
    clrDark = colorPaneGradientDark;
    clrLight = colorPaneGradientLight;
  } else if (p2003 != nullptr && p2003->UseAltGradient()) {
    clrDark = colorBarGradientAltDark;
    clrLight = colorBarGradientAltLight;
  }

  const BOOL bHorz = IsBarHorizontal(pBar);
  // rectFill is the span the gradient is computed over and may be larger than the bar. What gets
  // painted is limited by the clip to rectClient further down.
  CRect rectFill = rectClient;
  if (!pBar->IsFloating() && p2003 != nullptr && !p2003->GetDockRowRect().IsRectEmpty()) {
    // A docked bar takes its share of one gradient running across the whole dock row.
    const CRect rectRow = p2003->GetDockRowRect();
    // Just the direction the gradient runs in is stretched to the row. If a bar has client rows 0
    // to 26 in a dock row reaching from -26 to 52, the gradient spans all 78 pixels and this bar
    // shows its middle third, so it joins up with its neighbours.
    if (bHorz) {
      rectFill.top = rectRow.top;
      rectFill.bottom = rectRow.bottom;
    } else {
      rectFill.left = rectRow.left;
      rectFill.right = rectRow.right;
    }
  }
  {
    // The block ends the clipping before the rounded edge is drawn. The clip to rectClient is
    // required because rectFill can reach beyond the bar; an empty rectClip means no further
    // limit, as intersecting with it would hide everything.
    SavedDC saved(pDC);
    pDC->IntersectClipRect(&rectClient);
    if (!rectClip.IsRectEmpty()) pDC->IntersectClipRect(&rectClip);
    // Gradient takes the bottom or left colour first. A horizontal bar is therefore dark at the
    // bottom, and a vertical one, with the arguments swapped, dark on the right.
    if (bHorz)
      Gradient(pDC, rectFill, clrDark, clrLight, TRUE);
    else
      Gradient(pDC, rectFill, clrLight, clrDark, FALSE);
  }

  // Rounded ends of a docked toolbar: the long far edge and its corners in the bar border pen.
  if (nKind == KitBarToolBar && !pBar->IsFloating() && IsToolbarRoundShape(pBar)) {
    // GDI lines leave out their end point, so the bottom line covers left + 2 to right - 3 and the
    // right line top + 2 to bottom - 3. The single pixel at (right - 2, bottom - 2) joins them
    // into a rounded corner.
    const CRect& r = rectClient;
    CPen* pOld = pDC->SelectObject(&penBarBorder);
    if (bHorz) {
      pDC->MoveTo(r.left + 2, r.bottom - 1);
      pDC->LineTo(r.right - 2, r.bottom - 1);
      pDC->MoveTo(r.right - 1, r.top + 2);
      pDC->LineTo(r.right - 1, r.bottom - 2);
      pDC->SetPixel(r.right - 2, r.bottom - 2, colorBarBorder);
    } else {
      pDC->MoveTo(r.right - 1, r.top + 2);
      pDC->LineTo(r.right - 1, r.bottom - 2);
      pDC->MoveTo(r.left + 2, r.bottom - 1);
      pDC->LineTo(r.right - 2, r.bottom - 1);
      pDC->SetPixel(r.right - 2, r.bottom - 2, colorBarBorder);
    }
    // The pen is a member that can be remade when the colours change, and a pen still selected
    // into a device context can't be deleted, so the old one goes back at once.
    pDC->SelectObject(pOld);
  }
}

// Bars of the three gradient kinds get no border and leave rect as it came in. Other bars, dialog
// bars and low-colour displays take the Office XP border.
void CKitVisualManager2003::OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect) {
  const int nKind = BarKind(pBar);
  const BOOL bGradientBar = (nKind == KitBarToolBar || nKind == KitBarMenuBar || nKind == KitBarDockingPane) &&
                            pBar != nullptr && !pBar->IsDialogControl() && !IsLowColor();
  if (bGradientBar) return;
  CKitVisualManagerXP::OnDrawBarBorder(pDC, pBar, rect);
}

// Draws the gripper as one row of dots. The area is first narrowed to a strip at most four pixels
// thick, for a toolbar then centred on the button size, and the dots are spread evenly along what
// remains. A null bar is allowed and is treated as a bar that is no toolbar.
void CKitVisualManager2003::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar) {
  if (pDC == nullptr || IsLowColor() || (pBar != nullptr && pBar->IsDialogControl())) {
    CKitVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
    return;
  }
  CRect rect = rectGripper;
  CKitLookBar2003* p2003 = Bar2003(pBar);
  const CSize sizeButton = p2003 != nullptr ? p2003->GetLookButtonSize() : CSize(0, 0);
  const BOOL bToolBar = BarKind(pBar) == KitBarToolBar;
  // Here bHorz speaks of the bar, so the gripper itself stands upright: the strip is the last four
  // columns and the dots run downwards.
  if (bHorz) {
    rect.left = std::max(rect.left, rect.right - 4);
    // A button size of zero, or one that doesn't fit, leaves the full length in use. With a strip
    // 26 high and buttons 22 high, the top moves down by 2 and the remaining length is 22.
    if (bToolBar && sizeButton.cy > 0 && sizeButton.cy < rect.Height()) {
      rect.top += (rect.Height() - sizeButton.cy) / 2;
      rect.bottom = rect.top + sizeButton.cy;
    }
  } else {
    rect.top = std::max(rect.top, rect.bottom - 4);
    if (bToolBar && sizeButton.cx > 0 && sizeButton.cx < rect.Width()) {
      rect.left += (rect.Width() - sizeButton.cx) / 2;
      rect.right = rect.left + sizeButton.cx;
    }
  }
  const int nLength = bHorz ? rect.Height() : rect.Width();
  // Keeps the remainder arithmetic below away from negative numbers. Lengths from 4 to 7 pass this
  // test but yield no dot.
  if (nLength < 4) return;
  // Each dot takes a step of four pixels and four pixels are kept free for the ends. A length of
  // 22 gives 18 / 4 = 4 dots and an offset of (2 + 4) / 2 = 3, so dots start at 3, 7, 11 and 15;
  // the last ends at 18, leaving 4 free after it.
  const int nDots = (nLength - 4) / 4;
  const int nOffset = ((nLength - 4) % 4 + 4) / 2;
  // FillSolidRect changes the background colour, so it is saved around the whole loop instead of
  // around each dot.
  const COLORREF clrBk = pDC->GetBkColor();
  for (int i = 0; i < nDots; ++i) {
    const int x = bHorz ? rect.left : rect.left + nOffset + 4 * i;
    const int y = bHorz ? rect.top + nOffset + 4 * i : rect.top;
    // The light square goes first, one pixel to the right and down; the dark one then covers their
    // overlap. In the other order the dark dot would lose its lower right pixel.
    pDC->FillSolidRect(x + 1, y + 1, 2, 2, g_KitGlobalData.colorBtnHighlight);
    pDC->FillSolidRect(x, y, 2, 2, colorGripperDark);
  }
  pDC->SetBkColor(clrBk);
}

// Draws the grooved separator of toolbars and menu bars. The kind test already sends a null bar to
// the Office XP drawing, as do popup menu bars, dialog bars and low colour.
void CKitVisualManager2003::OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) {
  const BOOL bToolBar = BarKind(pBar) == KitBarToolBar || BarKind(pBar) == KitBarMenuBar;
  if (pDC == nullptr || pBar == nullptr || !bToolBar || pBar->IsPopupMenuBar() || pBar->IsDialogControl() ||
      IsLowColor()) {
    CKitVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
    return;
  }
  // Two lines through the middle, inset like the buttons: the separator colour one pixel
  // before it and the bar highlight at it, starting one pixel later.
  CPen* pOld = pDC->SelectObject(&penSeparator);
  // A horizontal bar has upright separators. In a rectangle 6 wide and 22 high at the origin, the
  // separator colour covers column 2 from row 2 to 19 and the highlight column 3 from row 3 to 20.
  if (bIsHoriz) {
    const int x = rect.left + rect.Width() / 2;
    pDC->MoveTo(x - 1, rect.top + 2);
    pDC->LineTo(x - 1, rect.bottom - 2);
    pDC->SelectObject(&penBarHighlight);
    pDC->MoveTo(x, rect.top + 3);
    pDC->LineTo(x, rect.bottom - 1);
  } else {
    const int y = rect.top + rect.Height() / 2;
    pDC->MoveTo(rect.left + 2, y - 1);
    pDC->LineTo(rect.right - 2, y - 1);
    pDC->SelectObject(&penBarHighlight);
    pDC->MoveTo(rect.left + 3, y);
    pDC->LineTo(rect.right - 1, y);
  }
  pDC->SelectObject(pOld);
}

void CKitVisualManager2003::OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) {
  CKitVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
}

// ---- Buttons ------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (pDC != nullptr && IsCustomizeButton(pButton) && !IsLowColor()) {
    // The customize button at the bar's end: a caption gradient across the bar's width.
    CKitLookButtonXP* pXP = ButtonXP(pButton);
    // The cast can't be null here because IsCustomizeButton was true. The button's own rectangle
    // is stretched over the bar's full height or width so that its fill joins the bar's edges; an
    // empty bar rectangle leaves it as it is.
    const CRect rectBar = pXP->GetParentBarRect();
    const DWORD dwAlign = pXP->GetParentBarAlignment();
    const BOOL bHorzBar = (dwAlign & 0x5000) == 0;
    if (!rectBar.IsRectEmpty()) {
      if (bHorzBar) {
        rect.top = rectBar.top;
        rect.bottom = rectBar.bottom;
      } else {
        rect.left = rectBar.left;
        rect.right = rectBar.right;
      }
    }
    // The direction flag is inverted on purpose: the button closes the bar's end, so on a
    // horizontal bar the cut corners belong on the right, and on a vertical bar at the bottom. Hot
    // and pushed both use the highlight gradient, since OnFillTabGradient knows just an active and
    // an inactive state.
    OnFillTabGradient(pDC, rect, !bHorzBar, nState == kStateHighlighted || nState == kStatePushed, TRUE);
    return;
  }
  CKitVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, nState);
}

// Swaps the flat Office XP highlight fills for gradients. The brush serves as a tag for the kind
// of fill: it is compared by address with the brush members of the base look, so another brush of
// the same colour is not recognised and gets the plain base fill.
void CKitVisualManager2003::OnFillXPArea(CDC* pDC, CRect rect, CBrush* pBrush, CKitLookButton* pButton) {
  // While g_bKitAlphaDrawing is set the work is left to the base look, like at low colour.
  if (pDC == nullptr || IsLowColor() || g_bKitAlphaDrawing) {
    CKitVisualManagerXP::OnFillXPArea(pDC, rect, pBrush, pButton);
    return;
  }
  // Tested before the brushes, so a bar button with its menu open shows the bar's own gradient
  // whatever brush was passed, with or without a colour scheme.
  if (IsOpenMenuButton(pButton)) {
    Gradient(pDC, rect, DM::ColorPercent(colorToolbarGradientDark, useSchemeColors ? 101 : 120),
             DM::ColorPercent(colorToolbarGradientLight, 110));
    return;
  }
  // Without one of the three colour schemes the highlight brushes aren't replaced and the base
  // look fills with pBrush.
  if (useSchemeColors) {
    const BOOL bPopupItem = pButton != nullptr && pButton->IsInPopupMenu();
    // Items in a popup menu get a solid colour instead of a gradient. If colorMenuItemHighlight is
    // -1, meaning none, the bottom colour of the highlight gradient stands in. A null button
    // counts as not being in a popup menu.
    if (pBrush == &brushXPHighlight) {
      if (bPopupItem) {
        FillBrushColor(pDC, rect,
                       colorMenuItemHighlight != (COLORREF)-1 ? colorMenuItemHighlight : colorHighlightGradientBottom);
      } else {
        Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop);
      }
      return;
    }
    if (pBrush == &brushXPHighlightPressed) {
      Gradient(pDC, rect, colorPressedGradientBottom, colorPressedGradientTop);
      return;
    }
    if (pBrush == &brushXPHighlightChecked) {
      Gradient(pDC, rect, colorCheckedGradientBottom, colorCheckedGradientTop);
      return;
    }
  }
  CKitVisualManagerXP::OnFillXPArea(pDC, rect, pBrush, pButton);
}

// The customize button stays without a border, because OnFillButtonInterior paints it over the
// bar's full height or width and not just inside rect.
void CKitVisualManager2003::OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (IsCustomizeButton(pButton)) return;
  CKitVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, nState);
}

// ---- Docking captions -------------------------------------------------------------------------------------------

COLORREF CKitVisualManager2003::OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption,
                                                        CRect rectButtons) {
  if (pDC == nullptr || IsLowColor())
    return CKitVisualManagerXP::OnDrawDockingBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
  // An inactive caption uses the toolbar gradient rather than the caption gradient colours. The
  // returned colour is the text colour for the title and is the same for both states.
  if (bActive)
    Gradient(pDC, rectCaption, colorHighlightGradientBottom, colorHighlightGradientTop);
  else
    Gradient(pDC, rectCaption, colorToolbarGradientDark, colorToolbarGradientLight);
  return g_KitGlobalData.colorBarText;
}

// ---- Combo, browse and calculator buttons -------------------------------------------------------------------------

void CKitVisualManager2003::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                  BOOL bIsHighlighted, CKitLookButton* pButton) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
    return;
  }
  // Dropped is tested first, so an open combo looks pressed even while the mouse is over it. The
  // disabled flag doesn't change the fill, just the variant of the arrow below.
  if (bIsDropped) {
    Gradient(pDC, rect, colorPressedGradientBottom, colorPressedGradientTop);
  } else if (bIsHighlighted) {
    Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop);
  } else {
    Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
  }
  // The one-pixel line on the left parts the button from the edit field. An idle button has none
  // and blends into the combo.
  if (bIsDropped || bIsHighlighted) Line(pDC, colorHighlightBorder, rect.left, rect.top, rect.left, rect.bottom);
  const int nVariant = bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack;
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowDown, rect, nVariant);
}

void CKitVisualManager2003::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                              BOOL bIsHighlighted, CKitLookButton* pButton) {
  if (pDC == nullptr) return;
  // The frame lies one pixel inside rect. An idle combo normally gets none; at 8 bits per pixel or
  // less it gets one in the shadow colour.
  if (bIsDropped || bIsHighlighted) {
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, colorHighlightBorder);
  } else if (g_KitGlobalData.bitsPerPixel <= 8) {
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g_KitGlobalData.colorBtnShadow);
  }
  (void)bDisabled;
  (void)pButton;
}

// The low-colour test is left to the callers: OnDrawBrowseButton and OnDrawCalculatorButton make
// it before they come here. Pressed is looked at before highlighted, so a button that is both
// looks pressed.
void CKitVisualManager2003::FillStateButton(CDC* pDC, const CRect& rect, BOOL bPressed, BOOL bHighlighted) {
  if (bPressed)
    Gradient(pDC, rect, colorPressedGradientBottom, colorPressedGradientTop);
  else if (bHighlighted)
    Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop);
  else
    Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
  if (bPressed || bHighlighted) Frame(pDC, rect, colorHighlightBorder);
}

BOOL CKitVisualManager2003::OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* pEdit, int nState, BOOL bIsHighlighted) {
  if (pDC == nullptr || IsLowColor())
    return CKitVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, nState, bIsHighlighted);
  // The pushed state comes from nState, but being hot comes from the separate flag, so nState
  // equal to kStateHighlighted alone doesn't light up the button.
  FillStateButton(pDC, rect, nState == kStatePushed, bIsHighlighted);
  return TRUE;
}

BOOL CKitVisualManager2003::OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* pButton, int nState,
                                                   CKitCalculator* pCalculator) {
  if (pDC == nullptr || IsLowColor())
    return CKitVisualManagerXP::OnDrawCalculatorButton(pDC, rect, pButton, nState, pCalculator);
  FillStateButton(pDC, rect, nState == kStatePushed, nState == kStateHighlighted);
  // FillStateButton frames just pressed and highlighted buttons. The calculator button wants a
  // frame in every state, so the idle one is added here.
  if (nState != kStatePushed && nState != kStateHighlighted) Frame(pDC, rect, colorHighlightBorder);
  return TRUE;
}

// ---- Popup menus ---------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
  if (pDC == nullptr) return;
  pDC->FillRect(&rect, &brushMenuLight);
  CRect rectInner = rect;
  rectInner.DeflateRect(1, 1);
  if (bIsActive) {
    // With a null button the fill takes neither the open-menu nor the popup-item path, so under a
    // colour scheme the bar shows the highlight gradient and not the solid menu item colour. Low
    // colour is handled inside OnFillXPArea.
    OnFillXPArea(pDC, rectInner, &brushXPHighlight, nullptr);
    Frame(pDC, rectInner, colorMenuBorder);
  }
  // The gripper block in the middle.
  const int nWidth = std::min<int>(rectInner.Width(), std::max(20, rectInner.Width() / 4));
  const int nHeight = std::min<int>(rectInner.Height(), 3);
  CRect rectBlock(CPoint(rectInner.CenterPoint().x - nWidth / 2, rectInner.CenterPoint().y - nHeight / 2),
                  CSize(nWidth, nHeight));
  pDC->FillRect(&rectBlock, &brushBarFace2003);
}

// Two pixels are added to the base height, the same amount by which OnDrawShowAllMenuItems keeps
// its badge smaller than the row.
int CKitVisualManager2003::GetShowAllMenuItemsHeight(CDC* pDC, const CSize& sizeDefault) {
  return CKitVisualManagerXP::GetShowAllMenuItemsHeight(pDC, sizeDefault) + 2;
}

void CKitVisualManager2003::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int nState) {
  if (pDC == nullptr) return;
  if (IsLowColor()) {
    CKitVisualManagerXP::OnDrawShowAllMenuItems(pDC, rect, nState);
    return;
  }
  // On the menu's light colour a round badge of the dark toolbar colour (the highlight while
  // hot) carrying the white double arrow.
  FillBrushColor(pDC, rect, colorMenuLight);
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  // The badge is the glyph height plus 6, limited so that it stays inside the row. A 9 pixel glyph
  // in a 20 pixel row gives min(18, 15) = 15.
  const int d = std::min<int>(rect.Height() - 2, sizeGlyph.cy + 6);
  const CPoint c = rect.CenterPoint();
  // Right and bottom are worked out as the left or top edge plus d, not as centre plus d / 2, so
  // that an odd size stays exact: for 15 the box runs from centre - 7 to centre + 8. With two
  // halves it would be 14 and the circle uneven.
  CRect rectBadge(c.x - d / 2, c.y - d / 2, c.x - d / 2 + d, c.y - d / 2 + d);
  const COLORREF clrBadge = nState == kStateHighlighted ? colorHighlightGradientBottom : colorToolbarGradientDark;
  CKitDrawManager dm(*pDC);
  dm.DrawEllipse(rectBadge, clrBadge, clrBadge);
  CKitMenuGlyphs::DrawCentered(pDC, CKitMenuGlyphs::IdArowShowAll, rectBadge, CKitMenuGlyphs::ImageWhite);
}

void CKitVisualManager2003::OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnHighlightRarelyUsedItems(pDC, rectRarelyUsed);
    return;
  }
  // The image gutter of the rarely used items, a shade darker than the usual gutter.
  CRect rectGutter = rectRarelyUsed;
  // The left edge moves first and the right edge is measured from the moved one. With an image
  // margin of 3 the gutter is 2 * 3 + 16 + 2 = 24 pixels wide and starts one pixel before the
  // items.
  rectGutter.left -= 1;
  rectGutter.right = rectGutter.left + 2 * GetMenuImageMargin() + 16 + 2;
  // The last argument turns the gradient sideways, from 95 percent of the dark toolbar colour on
  // the left to 85 percent on the right.
  Gradient(pDC, rectGutter, DM::ColorPercent(colorToolbarGradientDark, 95),
           DM::ColorPercent(colorToolbarGradientDark, 85), FALSE);
}

// Paints the whole rectangle and not just its border, so the image has to be drawn after this
// call. The button and its state have no influence on the result.
void CKitVisualManager2003::OnDrawMenuImageRectBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  if (pDC == nullptr) return;
  if (useSchemeColors && !IsLowColor())
    FillBrushColor(pDC, rect, colorToolbarGradientLight);
  else
    pDC->FillRect(&rect, &brushBarBkgnd);
  Frame(pDC, rect, colorMenuBorder);
  (void)pButton;
  (void)nState;
}

// ---- Tabs
// --------------------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) {
  // The null test of pTabWnd has to come before the style questions. Flat tabs, tab windows in
  // dialogs and windows without the 3D style keep the Office XP background.
  if (pDC == nullptr || pTabWnd == nullptr || IsLowColor() || pTabWnd->IsDialogControl() || pTabWnd->IsFlatTab() ||
      !Is3DTabs(pTabWnd)) {
    CKitVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
    return;
  }
  // The dark end lies on the side of the page in both cases: at the top of the strip when the tabs
  // are at the bottom, at the bottom of the strip when they are on top.
  if (pTabWnd->IsLocationBottom())
    Gradient(pDC, rect, colorToolbarGradientLight, colorToolbarGradientDark);
  else
    Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
}

// Draws a plain 3D tab in three steps that must stay in this order: the fill clipped to the
// slanted shape, the outline over its edge, then the icon and text through OnDrawTabContent. Other
// tab styles go to the Office XP drawing.
void CKitVisualManager2003::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) {
  if (pDC == nullptr || pTabWnd == nullptr || IsLowColor() || !IsPlain3DTabs(pTabWnd) || pTabWnd->IsDialogControl()) {
    CKitVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
    return;
  }
  // A slanted tab: the leading edge rises across half the tab's height.
  const BOOL bBottom = pTabWnd->IsLocationBottom();
  // The limit of a third of the width keeps narrow tabs usable: a tab 90 by 20 slants over 10
  // pixels, one 24 by 20 over 8.
  const int nSlant = std::min<int>(rectTab.Height() / 2, rectTab.Width() / 3);
  // yBase is the edge towards the page and yFar the outer edge. For tabs at the bottom the outer
  // edge is bottom - 1, the last row inside the rectangle, since the outline is drawn on that row.
  const int yBase = bBottom ? rectTab.top : rectTab.bottom;
  const int yFar = bBottom ? rectTab.bottom - 1 : rectTab.top;
  CPoint pts[4] = {CPoint(rectTab.left, yBase), CPoint(rectTab.left + nSlant, yFar), CPoint(rectTab.right - 1, yFar),
                   CPoint(rectTab.right - 1, yBase)};
  {
    // This scope removes the clip before the outline is drawn; otherwise the slanted edge would be
    // partly cut off.
    SavedDC saved(pDC);
    // A polygon region leaves out its right and bottom boundary, so it is built up to right and
    // bottom, while the outline points lie one pixel further in. Using the outline points for both
    // would leave an unfilled strip along those edges.
    CPoint ptsRgn[4] = {pts[0], CPoint(pts[1].x, bBottom ? rectTab.bottom : yFar),
                        CPoint(rectTab.right, bBottom ? rectTab.bottom : yFar), CPoint(rectTab.right, yBase)};
    CRgn rgn;
    rgn.CreatePolygonRgn(ptsRgn, 4, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    CBrush* pbrFace = &g_KitGlobalData.brushBarFace;
    // The brush matters just when OnFillTab hands over to the base look, for instance for a tab
    // with a colour of its own. The gradient path ignores it.
    OnFillTab(pDC, rectTab, pbrFace, iTab, bIsActive, pTabWnd);
  }
  CPen pen(PS_SOLID, 1, g_KitGlobalData.colorBarShadow);
  CPen* pOld = pDC->SelectObject(&pen);
  // Leading edge, outer edge and trailing edge are drawn; the side towards the page stays open so
  // that the tab runs into it.
  pDC->MoveTo(pts[0]);
  pDC->LineTo(pts[1]);
  pDC->LineTo(pts[2]);
  pDC->LineTo(pts[3]);
  // The pen is a local object and must be out of the device context before its destructor deletes
  // it.
  pDC->SelectObject(pOld);

  CRect rectContent = rectTab;
  // The content moves by half the slant, 5 pixels for a slant of 10, to keep the icon and text
  // clear of the sloping edge.
  rectContent.left += nSlant / 2;
  OnDrawTabContent(pDC, rectContent, iTab, bIsActive, pTabWnd, g_KitGlobalData.colorBarText);
}

// Called by OnDrawTab with the slanted clip in place, so the cut corners made by OnFillTabGradient
// come on top of that shape. A tab whose background colour isn't -1 has its own colour and keeps
// the base fill.
void CKitVisualManager2003::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                      CKitLookTabWnd* pTabWnd) {
  if (pDC == nullptr || pTabWnd == nullptr || IsLowColor() || !IsPlain3DTabs(pTabWnd) ||
      pTabWnd->GetTabBkColor(iTab) != (COLORREF)-1) {
    CKitVisualManagerXP::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
    return;
  }
  OnFillTabGradient(pDC, rectFill, TRUE, bIsActive, pTabWnd->IsLocationBottom());
}

BOOL CKitVisualManager2003::OnEraseTabsFrame(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) {
  // The base look is asked first and its answer stands if it erased the frame. The light toolbar
  // colour is used just when it declined; for low colour, dialogs and null pointers the refusal is
  // passed on.
  if (CKitVisualManagerXP::OnEraseTabsFrame(pDC, rect, pTabWnd)) return TRUE;
  if (pDC == nullptr || pTabWnd == nullptr || IsLowColor() || pTabWnd->IsDialogControl()) return FALSE;
  pDC->FillRect(&rect, &brushToolbarLight);
  return TRUE;
}

void CKitVisualManager2003::OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookTabWnd* pWndTab) {
  if (pDC == nullptr || pButton == nullptr || IsLowColor() || (pWndTab != nullptr && pWndTab->IsDialogControl())) {
    CKitVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
    return;
  }
  const BOOL bHot = pButton->IsHighlighted();
  const BOOL bPushed = pButton->IsPressed();
  // Pressed and hot together show the pressed gradient. One of them alone, such as a button held
  // down with the mouse moved off it, shows the highlight, and an idle button takes the base
  // background.
  if (bPushed && bHot)
    Gradient(pDC, rect, colorPressedGradientBottom, colorPressedGradientTop);
  else if (bHot || bPushed)
    Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop);
  else
    CKitVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
}

void CKitVisualManager2003::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState) {
  if (pDC == nullptr || pButton == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState);
    return;
  }
  // The lowest bit of uiState asks for the frame even when the button is neither hot nor pressed.
  // Otherwise an idle button stays without a border.
  if (pButton->IsHighlighted() || pButton->IsPressed() || (uiState & 1)) Frame(pDC, rect, colorHighlightBorder);
}

void CKitVisualManager2003::GetTabFrameColors(CKitLookTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                              COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                              COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack) {
  // The base call has to come first: it sets all eight outputs, and the lines below replace just
  // five of them. clrFace and the two brushes keep their base values.
  CKitVisualManagerXP::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                         pbrFace, pbrBlack);
  // The early return leaves the base colours complete, so low colour and dialogs need no further
  // handling. Unlike in most methods here, pTabWnd may be null on the normal path.
  if (IsLowColor() || (pTabWnd != nullptr && pTabWnd->IsDialogControl())) return;
  const CKitGlobalData& g = g_KitGlobalData;
  clrDark = g.colorBarShadow;
  clrBlack = g.colorBarDkShadow;
  clrDarkShadow = g.colorBarDkShadow;
  clrLight = g.colorBarLight;
  clrHighlight = g.colorBarWindow;
}

// ---- Outlook bar
// -------------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                                    COLORREF& clrText) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    return;
  }
  // Pressed takes precedence over highlighted. The text colour is handed back through clrText in
  // each of the three cases and doesn't depend on the state.
  if (bIsPressed)
    Gradient(pDC, rect, colorPressedGradientBottom, colorPressedGradientTop);
  else if (bIsHighlighted)
    Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop);
  else
    Gradient(pDC, rect, colorPaneGradientDark, colorPaneGradientLight);
  clrText = g_KitGlobalData.colorBarText;
}

void CKitVisualManager2003::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                          BOOL bIsPressed) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
    return;
  }
  // A raised edge, light at the top and left and dark at the bottom and right. Both state flags
  // are ignored, so hot and pressed buttons differ by their fill alone.
  pDC->Draw3dRect(&rectBtn, g_KitGlobalData.colorBtnHighlight, colorGripperDark);
}

void CKitVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawOutlookBarSplitter(pDC, rectSplitter);
    return;
  }
  Gradient(pDC, rectSplitter, colorOutlookCaptionDark, colorOutlookCaptionLight);
  // Drawn after the gradient because it lies on the splitter's last row, which the gradient covers
  // too.
  Line(pDC, colorGripperDark, rectSplitter.left, rectSplitter.bottom - 1, rectSplitter.right, rectSplitter.bottom - 1);
}

void CKitVisualManager2003::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
    return;
  }
  Gradient(pDC, rectCaption, colorOutlookCaptionDark, colorOutlookCaptionLight);
  // The text is white in every scheme and doesn't follow the bar text colour used by the page
  // buttons.
  clrText = RGB(255, 255, 255);
}

// ---- Auto-hide buttons
// -----------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* pButton) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillAutoHideButtonBackground(pDC, rect, pButton);
    return;
  }
  // Just the high nibble counts. Without the docking code's hook the value is 0x8000, a button at
  // the bottom, and the gradient runs from top to bottom.
  const DWORD dwAlign = g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment != nullptr
                            ? g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment(pButton) & 0xF000
                            : 0x8000;
  // 0x1000 (left) and 0x4000 (right) are the bits in the mask. Buttons on either side get the same
  // gradient, light on the left and dark on the right; it isn't mirrored.
  const BOOL bVertEdge = (dwAlign & 0x5000) != 0;
  if (bVertEdge)
    Gradient(pDC, rect, colorPaneGradientLight, colorPaneGradientDark, FALSE);
  else
    Gradient(pDC, rect, colorPaneGradientDark, colorPaneGradientLight, TRUE);
}

void CKitVisualManager2003::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                                       CKitAutoHideButton* pButton) {
  // The base look's border strips are already drawn in the bar shadow.
  CKitVisualManagerXP::OnDrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize, pButton);
}

// ---- Status bar and caption bar
// ----------------------------------------------------------------------------------------

void CKitVisualManager2003::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle) {
  if (pDC == nullptr) return;
  // Both conditions are needed: the theme handle and the drawing function are obtained separately,
  // and the function pointer is called directly below.
  const BOOL bThemed = m_hThemeStatusBar != nullptr && m_pfDrawThemeBackground != nullptr;
  if (!s_bThemedStatusBar || !bThemed)
    CKitVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
  if (bThemed && (nStyle & KIT_SBPS_NOBORDERS) == 0)
    m_pfDrawThemeBackground(m_hThemeStatusBar, pDC->GetSafeHdc(), 1, 0, &rectPane, nullptr);
}

void CKitVisualManager2003::OnDrawStatusBarProgress(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal,
                                                    int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                                    COLORREF clrProgressText, BOOL bProgressText) {
  // The themed version reports whether it drew anything. If it didn't, the call goes by name to
  // CKitVisualManager, two levels up, and so passes over whatever the Office XP look does for
  // progress bars.
  if (DrawStatusBarProgressWinXP(pDC, pStatusBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                 clrProgressBarDest, clrProgressText, bProgressText))
    return;
  CKitVisualManager::OnDrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                             clrProgressBarDest, clrProgressText, bProgressText);
}

void CKitVisualManager2003::OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatusBar, CRect rectSizeBox) {
  // The size box is a part of the scroll bar theme, not of the status bar theme, hence the other
  // handle. As with the progress bar, the fallback goes straight to CKitVisualManager.
  if (pDC != nullptr && m_hThemeScrollBar != nullptr && m_pfDrawThemeBackground != nullptr) {
    m_pfDrawThemeBackground(m_hThemeScrollBar, pDC->GetSafeHdc(), 10, 1, &rectSizeBox, nullptr);
    return;
  }
  CKitVisualManager::OnDrawStatusBarSizeBox(pDC, pStatusBar, rectSizeBox);
}

void CKitVisualManager2003::OnDrawCaptionBarBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect,
                                                   COLORREF clrBarBorder, BOOL bFlatBorder) {
  if (pDC == nullptr) return;
  // The whole rectangle is filled before it is framed, so this call must come before the caption
  // bar's content is drawn. The border colour and the flat flag passed in have no effect in this
  // look.
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  Frame(pDC, rect, colorBarBorder);
  (void)pBar;
  (void)clrBarBorder;
  (void)bFlatBorder;
}

// ---- Header controls
// ------------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnFillHeaderCtrlBackground(CKitLookHeader* pCtrl, CDC* pDC, CRect rect) {
  if (pDC == nullptr || IsLowColor() || (pCtrl != nullptr && pCtrl->IsDialogControl())) {
    CKitVisualManagerXP::OnFillHeaderCtrlBackground(pCtrl, pDC, rect);
    return;
  }
  Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
}

void CKitVisualManager2003::OnDrawHeaderCtrlBorder(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                   BOOL bIsHighlighted) {
  if (pDC == nullptr || IsLowColor() || (pCtrl != nullptr && pCtrl->IsDialogControl())) {
    CKitVisualManagerXP::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
    return;
  }
  if (bIsPressed || bIsHighlighted) {
    CRect rectFill = rect;
    // The last column and row stay free for the divider lines drawn below. An idle header gets no
    // fill here and keeps the gradient from OnFillHeaderCtrlBackground.
    rectFill.DeflateRect(0, 0, 1, 1);
    Gradient(pDC, rectFill, bIsPressed ? colorPressedGradientBottom : colorHighlightGradientBottom,
             bIsPressed ? colorPressedGradientTop : colorHighlightGradientTop);
  }
  const COLORREF clr = g_KitGlobalData.colorBarShadow;
  // The divider between columns stops two pixels short at the top and bottom, while the bottom
  // line runs the full width, so neighbouring items form one continuous strip.
  Line(pDC, clr, rect.right - 1, rect.top + 2, rect.right - 1, rect.bottom - 2);
  Line(pDC, clr, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
  // rect is the caller's own rectangle. Moving its top left corner by one pixel shifts whatever
  // the caller lays out in it, which gives the pushed-in look; the lines above must therefore be
  // drawn before this.
  if (bIsPressed) {
    rect.left++;
    rect.top++;
  }
}

// ---- Editable list, button groups and expand boxes
// ------------------------------------------------------------------------

void CKitVisualManager2003::OnFillEditListCaption(CDC* pDC, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillEditListCaption(pDC, rect);
    return;
  }
  Gradient(pDC, rect, colorPaneGradientDark, colorPaneGradientLight);
}

void CKitVisualManager2003::OnDrawEditListCaptionBorder(CDC* pDC, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawEditListCaptionBorder(pDC, rect);
    return;
  }
  Frame(pDC, rect, colorBarBorder);
}

COLORREF CKitVisualManager2003::OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  if (pDC == nullptr || IsLowColor()) return CKitVisualManagerXP::OnFillEditListButton(pDC, rect, pButton);
  const BOOL bHot = pButton != nullptr && pButton->IsHighlighted();
  const BOOL bPushed = pButton != nullptr && pButton->IsPressed();
  // A pushed button uses the pressed colours whether or not it is hot. A null button is drawn as
  // idle.
  if (bHot || bPushed)
    Gradient(pDC, rect, bPushed ? colorPressedGradientBottom : colorHighlightGradientBottom,
             bPushed ? colorPressedGradientTop : colorHighlightGradientTop);
  else
    Gradient(pDC, rect, colorPaneGradientDark, colorPaneGradientLight);
  return g_KitGlobalData.colorBarText;
}

void CKitVisualManager2003::OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* pButton,
                                                       CKitLookEditList* pList) {
  const BOOL bHot = pButton != nullptr && pButton->IsHighlighted();
  const BOOL bPushed = pButton != nullptr && pButton->IsPressed();
  // An idle button, and a null one, also takes the Office XP border. The highlight frame replaces
  // it just while the button is hot or pressed.
  if (pDC == nullptr || IsLowColor() || !(bHot || bPushed)) {
    CKitVisualManagerXP::OnDrawEditListButtonBorder(pDC, rect, pButton, pList);
    return;
  }
  Frame(pDC, rect, colorHighlightBorder);
}

void CKitVisualManager2003::OnDrawEditListFrame(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawEditListFrame(pDC, rect, pButton);
    return;
  }
  Frame(pDC, rect, colorBarBorder);
}

BOOL CKitVisualManager2003::OnFillButtonsGroup(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  if (pDC == nullptr || IsLowColor()) return CKitVisualManagerXP::OnFillButtonsGroup(pDC, rect, pButton);
  Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
  return TRUE;
}

BOOL CKitVisualManager2003::OnDrawButtonsGroupBorder(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  if (pDC == nullptr || IsLowColor()) return CKitVisualManagerXP::OnDrawButtonsGroupBorder(pDC, rect, pButton);
  Frame(pDC, rect, colorBarBorder);
  return TRUE;
}

// The expand box (plus while closed, minus while open) of lists and grids.
void CKitVisualManager2003::OnDrawSplitterBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawSplitterBorder(pDC, rect, bIsOpened, clrLine);
    return;
  }
  Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
  Frame(pDC, rect, colorBarBorder);
  // The sign's arm is half the width less 2, and at least 1, so that a tiny box still shows one. A
  // box 9 wide has its centre at 4 and an arm of 2, so the strokes run from 3 to 6. The width sets
  // both strokes, which suits a square box.
  const CPoint c = rect.CenterPoint();
  const int r = std::max(1, rect.Width() / 2 - 2);
  Line(pDC, clrLine, c.x - r + 1, c.y, c.x + r, c.y);
  if (!bIsOpened) Line(pDC, clrLine, c.x, c.y - r + 1, c.x, c.y + r);
}

// ---- Tasks pane
// -----------------------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillTasksPaneBackground(pDC, rectWorkArea);
    return;
  }
  Gradient(pDC, rectWorkArea, colorTasksPaneGradientDark, colorTasksPaneGradientLight);
}

void CKitVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
    return;
  }
  if (bSpecial)
    Gradient(pDC, rect, colorTasksGroupAreaSpecialDark, colorTasksGroupAreaSpecialLight);
  else
    Gradient(pDC, rect, colorTasksGroupAreaDark, colorTasksGroupAreaLight);
}

void CKitVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawTasksGroupAreaBorder(pDC, rect, bSpecial, bNoTitle);
    return;
  }
  // Three sides are drawn in one go, because the group's title normally closes the top. The last
  // LineTo aims one row above rect.top, since GDI leaves out the end point and the corner pixel
  // would be missing otherwise.
  CPen* pOld = pDC->SelectObject(bSpecial ? &penTasksGroupSpecialBorder : &penTasksGroupBorder);
  pDC->MoveTo(rect.left, rect.top);
  pDC->LineTo(rect.left, rect.bottom - 1);
  pDC->LineTo(rect.right - 1, rect.bottom - 1);
  pDC->LineTo(rect.right - 1, rect.top - 1);
  // Without a title nothing closes the top, so that side is drawn too. It ends before the last
  // column, whose top pixel the right side has already drawn.
  if (bNoTitle) {
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
  }
  pDC->SelectObject(pOld);
}

// ---- Planner
// ------------------------------------------------------------------------------------------------------------------------

COLORREF CKitVisualManager2003::OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday,
                                                     BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz) {
  if (pDC == nullptr || IsLowColor())
    return CKitVisualManagerXP::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
  // Today is tested before the selection, so today's caption keeps the planner highlight even when
  // selected. It runs from 85 percent of that colour at the bottom or left to the full colour.
  if (bIsToday) {
    Gradient(pDC, rect, DM::ColorPercent(colorPlannerHighlight, 85), colorPlannerHighlight, bHorz);
    CPen* pOld = pDC->SelectObject(&penPlannerHighlight);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOld);
  } else if (bIsSelected) {
    Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop, bHorz);
  } else {
    Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight, bHorz);
  }
  // The frame goes on after every fill because it covers the outermost pixels of the same
  // rectangle.
  if (!bNoBorder) Frame(pDC, rect, colorBarBorder);
  return g_KitGlobalData.colorBarText;
}

void CKitVisualManager2003::OnDrawPlannerTimeBar(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bDrawTimeLine) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawPlannerTimeBar(pDC, pView, rect, bDrawTimeLine);
    return;
  }
  pDC->FillRect(&rect, &brushToolbarLight);
  // Parts the time bar from the appointment area on its right; it comes after the fill, which
  // covers the same column.
  Line(pDC, colorBarBorder, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
  if (bDrawTimeLine) {
    CPen* pOld = pDC->SelectObject(&penPlannerHighlight);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOld);
  }
}

void CKitVisualManager2003::OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* pView, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillPlannerWorkingHours(pDC, pView, rect);
    return;
  }
  // The colour comes from the virtual GetTabColorOfBar, which takes a planner view in spite of its
  // name, so a derived look that overrides it changes the working hours as well.
  FillBrushColor(pDC, rect, GetTabColorOfBar(pView));
}

// ---- Grid
// -----------------------------------------------------------------------------------------------------------------------------

void CKitVisualManager2003::OnDrawGridFrame(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawGridFrame(pDC, rect, bIsOpened, clrLine);
    return;
  }
  pDC->FillRect(&rect, &brushToolbarLight);
  // One continuous line in two pens gives the raised edge: light up the left side and along the
  // top, then dark down the right side and back along the bottom. Changing the pen doesn't move
  // the current position, so the dark part starts exactly where the light one stopped.
  CPen* pOld = pDC->SelectObject(&penGridExpandBoxLight);
  pDC->MoveTo(rect.left, rect.bottom - 1);
  pDC->LineTo(rect.left, rect.top);
  pDC->LineTo(rect.right - 1, rect.top);
  pDC->SelectObject(&penGridExpandBoxDark);
  pDC->LineTo(rect.right - 1, rect.bottom - 1);
  pDC->LineTo(rect.left, rect.bottom - 1);
  pDC->SelectObject(pOld);
  // The same measures as in OnDrawSplitterBorder, so that both kinds of expand box show a sign of
  // equal size: an arm of half the width less 2, with the upright stroke just while closed.
  const CPoint c = rect.CenterPoint();
  const int r = std::max(1, rect.Width() / 2 - 2);
  Line(pDC, clrLine, c.x - r + 1, c.y, c.x + r, c.y);
  if (!bIsOpened) Line(pDC, clrLine, c.x, c.y - r + 1, c.x, c.y + r);
}

void CKitVisualManager2003::OnFillGridHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillGridHeader(pCtrl, pDC, rect);
    return;
  }
  Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
}

BOOL CKitVisualManager2003::OnDrawGridHeaderBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect) {
  if (pDC == nullptr || IsLowColor()) return CKitVisualManagerXP::OnDrawGridHeaderBorder(pCtrl, pDC, rect);
  // The divider and bottom line match those of OnDrawHeaderCtrlBorder, which makes grid and list
  // headers look alike.
  const COLORREF clr = g_KitGlobalData.colorBarShadow;
  Line(pDC, clr, rect.right - 1, rect.top + 2, rect.right - 1, rect.bottom - 2);
  Line(pDC, clr, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
  return TRUE;
}

// ---- Ribbon
// -------------------------------------------------------------------------------------------------------------------------------

COLORREF CKitVisualManager2003::OnDrawRibbonCategoryTab(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectTab,
                                                        BOOL bIsActive, BOOL bIsHighlighted, int nAnimationStep) {
  if (pDC == nullptr || IsLowColor())
    return CKitVisualManagerXP::OnDrawRibbonCategoryTab(pDC, pCategory, rectTab, bIsActive, bIsHighlighted,
                                                        nAnimationStep);
  CRect rect = rectTab;
  // One pixel is left free on each side so that the frames of neighbouring tabs don't touch.
  rect.DeflateRect(1, 0);
  if (bIsActive) {
    // Both ends have the same colour, so the active tab is flat. Its frame reaches one pixel below
    // the tab, which puts the frame's bottom line outside the tab's own area. An idle tab isn't
    // painted at all, and the animation step matters just to the base look.
    Gradient(pDC, rect, colorToolbarGradientLight, colorToolbarGradientLight);
    Frame(pDC, CRect(rect.left, rect.top, rect.right, rect.bottom + 1), colorBarBorder);
  } else if (bIsHighlighted) {
    Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop);
    Frame(pDC, rect, colorHighlightBorder);
  }
  return g_KitGlobalData.colorBarText;
}

COLORREF CKitVisualManager2003::OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  if (pDC == nullptr || pButton == nullptr || IsLowColor() || pButton->IsEditElement())
    return CKitVisualManagerXP::OnFillRibbonButton(pDC, pButton, rect);
  // A disabled button gets no fill, even if it is checked; OnDrawRibbonButtonBorder leaves out its
  // border in the same way.
  if (pButton->IsDisabled()) return (COLORREF)-1;
  // Checked counts as pressed and keyboard focus as hot. Both together give the pressed gradient,
  // hot alone the highlight, and pressed or checked alone the calmer checked gradient; an idle
  // button shows the background behind it.
  const BOOL bPressed = pButton->IsPressed() || pButton->IsChecked();
  const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
  if (bPressed && bHot)
    Gradient(pDC, rect, colorPressedGradientBottom, colorPressedGradientTop);
  else if (bHot)
    Gradient(pDC, rect, colorHighlightGradientBottom, colorHighlightGradientTop);
  else if (bPressed)
    Gradient(pDC, rect, colorCheckedGradientBottom, colorCheckedGradientTop);
  return (COLORREF)-1;
}

void CKitVisualManager2003::OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  if (pDC == nullptr || pButton == nullptr || IsLowColor() || pButton->IsEditElement()) {
    CKitVisualManagerXP::OnDrawRibbonButtonBorder(pDC, pButton, rect);
    return;
  }
  if (pButton->IsDisabled()) return;
  // The same four conditions that make OnFillRibbonButton paint a fill, so a filled button has a
  // frame and an unfilled one has none.
  if (pButton->IsHighlighted() || pButton->IsPressed() || pButton->IsChecked() || pButton->IsFocused()) {
    Frame(pDC, rect, colorHighlightBorder);
    // A button with a separate menu part reports its rectangle. The divider takes its position
    // from there but its height from the whole button, so it meets the frame at both ends. An
    // empty rectangle means there is no such part.
    const CRect rectMenu = pButton->GetMenuRect();
    if (!rectMenu.IsRectEmpty()) Line(pDC, colorHighlightBorder, rectMenu.left, rect.top, rectMenu.left, rect.bottom);
  }
}

void CKitVisualManager2003::OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawRibbonMenuCheckFrame(pDC, pButton, rect);
    return;
  }
  Gradient(pDC, rect, colorCheckedGradientBottom, colorCheckedGradientTop);
  Frame(pDC, rect, colorHighlightBorder);
}

COLORREF CKitVisualManager2003::OnDrawRibbonButtonsGroup(CDC* pDC, CKitRibbonElement* pGroup, CRect rectGroup) {
  if (pDC == nullptr || IsLowColor()) return CKitVisualManagerXP::OnDrawRibbonButtonsGroup(pDC, pGroup, rectGroup);
  Gradient(pDC, rectGroup, colorToolbarGradientDark, colorToolbarGradientLight);
  Frame(pDC, rectGroup, colorBarBorder);
  return (COLORREF)-1;
}

void CKitVisualManager2003::OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* pBar, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillRibbonQAT(pDC, pBar, rect);
    return;
  }
  Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
}

void CKitVisualManager2003::OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* pBar, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawRibbonQATBorder(pDC, pBar, rect);
    return;
  }
  Frame(pDC, rect, colorBarBorder);
}

COLORREF CKitVisualManager2003::OnDrawRibbonSliderZoomButton(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect,
                                                             BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                             BOOL bIsDisabled) {
  if (pDC == nullptr || IsLowColor())
    return CKitVisualManagerXP::OnDrawRibbonSliderZoomButton(pDC, pSlider, rect, bIsZoomOut, bIsHighlighted, bIsPressed,
                                                             bIsDisabled);
  COLORREF clrLine, clrFill;
  // Sets both colours, which are uninitialised until then. The thumb gets its colours from the
  // same method, so the two stay in step.
  GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
  CRect rectBox = rect;
  // The circle is two pixels smaller than the shorter side, and below 3 nothing is drawn. In a 16
  // by 16 rectangle d is 14 and r is 5, so the horizontal stroke runs from centre - 4 to centre +
  // 5.
  const int d = std::min(rect.Width(), rect.Height()) - 2;
  if (d < 3) return (COLORREF)-1;
  rectBox = CRect(CPoint(rect.CenterPoint().x - d / 2, rect.CenterPoint().y - d / 2), CSize(d, d));
  CKitDrawManager dm(*pDC);
  dm.DrawEllipse(rectBox, clrFill, clrLine);
  const CPoint c = rectBox.CenterPoint();
  const int r = std::max(1, d / 2 - 2);
  const COLORREF clrSign = bIsDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorBarText;
  Line(pDC, clrSign, c.x - r + 1, c.y, c.x + r, c.y);
  // Zooming out shows a minus; the second stroke turns it into a plus.
  if (!bIsZoomOut) Line(pDC, clrSign, c.x, c.y - r + 1, c.x, c.y + r);
  return (COLORREF)-1;
}

COLORREF CKitVisualManager2003::OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bVert) {
  if (pDC == nullptr || IsLowColor()) return CKitVisualManagerXP::OnDrawRibbonSliderChannel(pDC, pSlider, rect, bVert);
  // The channel looks the same in both directions, so bVert is passed on to the base look but not
  // used here.
  pDC->FillRect(&rect, &brushToolbarLight);
  Frame(pDC, rect, colorBarBorder);
  return (COLORREF)-1;
}

void CKitVisualManager2003::GetRibbonSliderColors(CKitRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                                  BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill) {
  // There is no device context to test here, just the colour depth and contrast. Both outputs are
  // set on every path, which callers with uninitialised variables depend on.
  if (IsLowColor()) {
    CKitVisualManagerXP::GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
    return;
  }
  // Disabled comes first for the line, so a disabled slider never gets the highlight border. The
  // fill is chosen from pressed and highlighted alone, in that order.
  clrLine = bIsDisabled ? g_KitGlobalData.colorBarShadow
                        : (bIsHighlighted || bIsPressed ? colorHighlightBorder : colorBarBorder);
  if (bIsPressed)
    clrFill = colorPressedGradientTop;
  else if (bIsHighlighted)
    clrFill = colorHighlightGradientTop;
  else
    clrFill = colorToolbarGradientLight;
}

void CKitVisualManager2003::OnDrawRibbonSliderThumb(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect,
                                                    BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawRibbonSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled);
    return;
  }
  COLORREF clrLine, clrFill;
  GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
  // Fill before frame, as the fill covers the frame's pixels too.
  FillBrushColor(pDC, rect, clrFill);
  Frame(pDC, rect, clrLine);
}

void CKitVisualManager2003::OnDrawRibbonStatusBarPane(CDC* pDC, CKitRibbonElement* pPane, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawRibbonStatusBarPane(pDC, pPane, rect);
    return;
  }
  // An idle pane, or a null one, keeps the status bar's own background. The divider on the right
  // is drawn in every state.
  if (pPane != nullptr && (pPane->IsHighlighted() || pPane->IsPressed()))
    Gradient(pDC, rect, pPane->IsPressed() ? colorPressedGradientBottom : colorHighlightGradientBottom,
             pPane->IsPressed() ? colorPressedGradientTop : colorHighlightGradientTop);
  Line(pDC, colorBarBorder, rect.right - 1, rect.top + 2, rect.right - 1, rect.bottom - 2);
}

void CKitVisualManager2003::OnDrawRibbonProgressBarFrame(CDC* pDC, CRect rect, COLORREF clrFill, COLORREF clrFrame) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawRibbonProgressBarFrame(pDC, rect, clrFill, clrFrame);
    return;
  }
  // -1 stands for no colour given, and each of the two is replaced on its own, so a caller may set
  // just the fill or just the frame.
  FillBrushColor(pDC, rect, clrFill == (COLORREF)-1 ? colorToolbarGradientLight : clrFill);
  Frame(pDC, rect, clrFrame == (COLORREF)-1 ? colorBarBorder : clrFrame);
}

void CKitVisualManager2003::OnFillRibbonStatusBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect, CRect rectExtended) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnFillRibbonStatusBar(pDC, pBar, rect, rectExtended);
    return;
  }
  Gradient(pDC, rect, colorToolbarGradientDark, colorToolbarGradientLight);
  // The extended part is painted second and so lies on top where the two rectangles overlap. An
  // empty rectangle means there is none.
  if (!rectExtended.IsRectEmpty()) Gradient(pDC, rectExtended, colorPaneGradientDark, colorPaneGradientLight);
}

void CKitVisualManager2003::OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect) {
  if (pDC == nullptr || IsLowColor()) {
    CKitVisualManagerXP::OnDrawRibbonMenuSeparator(pDC, rect);
    return;
  }
  const int y = rect.top + rect.Height() / 2;
  CPen* pOld = pDC->SelectObject(&penSeparator);
  pDC->MoveTo(rect.left, y);
  pDC->LineTo(rect.right, y);
  pDC->SelectObject(pOld);
}

void CKitVisualManager2003::OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* pPalette, CRect rect,
                                                        COLORREF color, BOOL bDrawTopEdge, BOOL bDrawBottomEdge,
                                                        BOOL bIsHighlighted, BOOL bIsChecked, BOOL bIsDisabled) {
  // Idle and disabled cells are left to the base look. The two edge flags matter just there,
  // because a hot or checked cell has a frame on all four sides.
  if (pDC == nullptr || IsLowColor() || !(bIsHighlighted || bIsChecked) || bIsDisabled) {
    CKitVisualManagerXP::OnDrawRibbonColorPaletteBox(pDC, pPalette, rect, color, bDrawTopEdge, bDrawBottomEdge,
                                                     bIsHighlighted, bIsChecked, bIsDisabled);
    return;
  }
  // A hot or checked cell: the colour inside a frame of the highlight border and a light ring
  // of the highlight gradient's top colour.
  FillBrushColor(pDC, rect, color);
  Frame(pDC, rect, colorHighlightBorder);
  CRect rectInner = rect;
  rectInner.DeflateRect(1, 1);
  // The ring lies one pixel inside the outer frame. Checked is looked at first, so a checked cell
  // keeps its ring colour while the mouse is over it.
  Frame(pDC, rectInner, bIsChecked ? colorPressedGradientTop : colorHighlightGradientTop);
}

// ---- Themed controls
// --------------------------------------------------------------------------------------------------------

BOOL CKitVisualManager2003::OnDrawPushButtonThemed(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState) {
  // The question goes through this look's own override of IsWindowsThemingActive. The three
  // methods from here on follow one pattern: the Office XP look without theming, otherwise the
  // theme drawing routine, whose result is returned as it is.
  if (!IsWindowsThemingActive()) return CKitVisualManagerXP::OnDrawPushButtonThemed(pDC, rect, pButton, uiState);
  return DrawPushButtonWinXP(pDC, rect, pButton, uiState);
}

BOOL CKitVisualManager2003::OnDrawComboDropButtonThemed(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                        BOOL bIsHighlighted, CWnd* pCombo) {
  if (!IsWindowsThemingActive())
    return CKitVisualManagerXP::OnDrawComboDropButtonThemed(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pCombo);
  return DrawComboDropButtonWinXP(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pCombo);
}

BOOL CKitVisualManager2003::OnDrawComboBorderThemed(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                    BOOL bIsHighlighted, CWnd* pCombo) {
  if (!IsWindowsThemingActive())
    return CKitVisualManagerXP::OnDrawComboBorderThemed(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pCombo);
  return DrawComboBorderWinXP(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pCombo);
}
