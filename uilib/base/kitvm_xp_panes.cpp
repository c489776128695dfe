// The Office XP look's drawing of captions and caption buttons, the menu bar's system buttons,
// the status bar, toolbar combo and edit boxes, the caption bar, tab windows, mini frames and
// the smaller controls (spin, browse and calculator buttons, editable list, property lists,
// splitters, tasks pane, planner and ribbon elements): flat fills in the look's colours inside
// one-pixel frames instead of 3D edges.
#include <algorithm>

#include "platform/app/wnd.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_draw_internal.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/base/kitvm_xp_internal.h"

using namespace kitxp;

namespace {

using kitdraw::WriteText;

using kitdraw::Glyph;
using kitdraw::Line;

// A frame that keeps alpha while the alpha-drawing switch is on.
void FrameAlpha(CDC* pDC, const CRect& rect, COLORREF clr) {
  // The -1 stands where other DrawRect calls here pass a fill colour. This frame goes over
  // finished buttons: OnDrawSpinButtons calls it after the fill and the arrow, so it must leave
  // the interior alone.
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, (COLORREF)-1, clr);
  } else {
    Frame(pDC, rect, clr);
  }
}

// A null pointer, or a tab window that is not a CKitLookTabWndXP, counts as 3D, which sends
// OnEraseTabsArea and OnDrawTab to the base look. FALSE therefore also means that pTabWnd is
// valid, and callers dereference it on that branch without a check of their own.
BOOL IsXPPanes3DTabs(CKitLookTabWnd* pTabWnd) {
  CKitLookTabWndXP* pXP = As<CKitLookTabWndXP>(pTabWnd);
  return pXP == nullptr || pXP->Is3DStyle();
}

}  // namespace

// ---- Docking captions, caption buttons and the menu bar's system buttons ------------------------------

COLORREF CKitVisualManagerXP::OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* /*pBar*/, BOOL bActive,
                                                      CRect rectCaption, CRect /*rectButtons*/) {
  const CKitGlobalData& g = g_KitGlobalData;
  // Without a device context nothing is painted, but the caller still gets the text colour that
  // goes with the active state.
  if (pDC != nullptr) {
    CPen pen(PS_SOLID, 1, bActive ? g.colorBarLight : g.colorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush =
        pDC->SelectObject(bActive ? &g_KitGlobalData.brushActiveCaption : &g_KitGlobalData.brushBarFace);
    CRect rect = rectCaption;
    // RoundRect leaves out the right and bottom coordinates, so growing the rectangle by one puts
    // the outline just outside the caption. A caption of 0,0,100,18 becomes -1,-1,101,19, with its
    // outline in columns -1 and 100 and rows -1 and 18. An inactive caption has its outline inside
    // rectCaption.
    if (bActive) rect.InflateRect(1, 1);
    pDC->RoundRect(rect.left, rect.top, rect.right, rect.bottom, 2, 2);
    // Both old objects go back before the block ends, because pen is a local and its GDI object
    // must not be deleted while still selected into the device context.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
  }
  return bActive ? g.colorCaptionText : g.colorBarText;
}

// Paints in three layers: the state fill, then the call that gets the centred image position, then
// the frame. A button that is neither pushed nor highlighted gets no fill and no frame, so the
// caption behind it stays visible.
void CKitVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                              BOOL bMaximized, BOOL bDisabled, int nImageID) {
  if (pDC == nullptr || pButton == nullptr) return;
  const CRect rect = pButton->GetRect();
  // An image ID of -1 means the caller leaves the choice to the button, which picks its icon from
  // the orientation and the maximized state.
  if (nImageID == -1) nImageID = pButton->GetIconID(bHorz, bMaximized);
  const BOOL bPushed = pButton->IsPushed();
  const BOOL bHot = pButton->IsHighlighted();

  // The pressed brush needs pushed and highlighted together on an enabled button. Any other mix
  // with at least one of the two flags gets the plain highlight brush, for example a button that
  // is pushed but not highlighted.
  if (bPushed && bHot && !bDisabled)
    OnFillXPArea(pDC, rect, &brushXPHighlightPressed, nullptr);
  else if (bHot || bPushed)
    OnFillXPArea(pDC, rect, &brushXPHighlight, nullptr);

  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  // Centres the glyph and clamps the offset at zero. A button 20 wide with a glyph 9 wide gives an
  // offset of 5; with a glyph wider than the button the glyph starts at the left edge instead of
  // before it. The cast to int is needed because std::max takes two arguments of one type.
  const int x = rect.left + std::max(0, (rect.Width() - (int)sizeGlyph.cx) / 2);
  const int y = rect.top + std::max(0, (rect.Height() - (int)sizeGlyph.cy) / 2);
  GetCaptionButtonHighlightColor(pDC, pButton, nImageID, bActive, bDisabled, x, y);

  if (bHot || bPushed) Frame(pDC, rect, g_KitGlobalData.colorBarDkShadow);
}

// The last argument is the highlighted flag: disabled and pushed come in the style bits.
void CKitVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                 BOOL bHighlight) {
  if (pDC == nullptr) return;
  int nImage;
  switch (uiSystemCommand) {
    case SC_MINIMIZE:
      nImage = CKitMenuGlyphs::IdMinimize;
      break;
    case SC_CLOSE:
      nImage = CKitMenuGlyphs::IdClose;
      break;
    case SC_RESTORE:
      nImage = CKitMenuGlyphs::IdRestore;
      break;
    // Any other system command draws nothing at all, not even the highlight.
    default:
      return;
  }
  const BOOL bDisabled = (nStyle & KIT_TBBS_DISABLED) != 0;
  int nColor = bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack;
  // The pressed style bit matters only inside this block, so a pressed button without the
  // highlight gets just the black glyph. A disabled button keeps the gray glyph and no fill even
  // when bHighlight is set.
  if (bHighlight && !bDisabled) {
    OnFillXPArea(pDC, rect, (nStyle & KIT_TBBS_PRESSED) ? &brushXPHighlightPressed : &brushXPHighlight, nullptr);
    Frame(pDC, rect, colorHighlightBorder);
    nColor = CKitMenuGlyphs::ImageWhite;
  }
  // Drawn last, because the highlight fill would cover it.
  Glyph(pDC, nImage, rect, nColor);
}

// ---- Status bar ------------------------------------------------------------------------------------------

void CKitVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* /*pBar*/, CRect rectPane, UINT /*uiID*/,
                                                    UINT nStyle) {
  if (pDC == nullptr || (nStyle & KIT_SBPS_NOBORDERS)) return;
  // The highlight is applied before the frame, so the frame goes on top of it in colorPaneBorder.
  if (nStyle & KIT_SBPS_POPOUT) {
    CKitDrawManager dm(*pDC);
    dm.HighlightRect(rectPane);
  }
  Frame(pDC, rectPane, colorPaneBorder);
}

// ---- Toolbar combo and edit boxes --------------------------------------------------------------------------

void CKitVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                BOOL bIsHighlighted, CKitLookButton* pButton) {
  if (pDC == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  // The caller's text colour is saved here and put back at the end, so that whatever the fill and
  // glyph calls do to it does not reach the caller.
  const COLORREF clrTextOld = pDC->GetTextColor();
  if (bIsDropped || bIsHighlighted) {
    // Dropped takes precedence over highlighted: an open combo has the pressed brush whether or
    // not it is also highlighted.
    OnFillXPArea(pDC, rect, bIsDropped ? &brushXPHighlightPressed : &brushXPHighlight, pButton);
    if (g_bKitAlphaDrawing) {
      CKitDrawManager dm(*pDC);
      // A single line on the left edge parts the button from the text field. The two branches give
      // its end differently: with rect.bottom at 21 DrawLine gets row 20, the last one inside,
      // while Line gets 21, one past the end as LineTo takes it.
      dm.DrawLine(rect.left, rect.top, rect.left, rect.bottom - 1, colorHighlightBorder);
    } else {
      Line(pDC, colorHighlightBorder, rect.left, rect.top, rect.left, rect.bottom);
    }
  } else if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, g.colorBarFace, g.colorBarWindow);
  } else {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
    Frame(pDC, rect, g.colorWindow);
  }
  int nColor = CKitMenuGlyphs::ImageBlack;
  // Disabled is tested first and wins over the other flags. White needs dropped and highlighted
  // together; a combo that is dropped without the highlight keeps the black arrow although its
  // fill is the pressed one.
  if (bDisabled)
    nColor = CKitMenuGlyphs::ImageGray;
  else if (bIsDropped && bIsHighlighted)
    nColor = CKitMenuGlyphs::ImageWhite;
  Glyph(pDC, CKitMenuGlyphs::IdArowDown, rect, nColor);
  pDC->SetTextColor(clrTextOld);
}

// At rest a combo has no border from this look. When it is dropped or highlighted, the frame goes
// one pixel in: for 0,0,100,22 it is drawn on 1,1,99,21 and the outermost ring stays as it was.
// The rectangle is a copy, so the caller's one does not shrink.
void CKitVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                            BOOL bIsHighlighted, CKitLookButton* /*pButton*/) {
  if (pDC == nullptr || !(bIsDropped || bIsHighlighted)) return;
  rect.DeflateRect(1, 1);
  Frame(pDC, rect, colorHighlightBorder);
}

// With the flat switch off the whole border is left to the base look. With it on, a box without
// the highlight gets no border, and a highlighted one is framed on rect itself, not one pixel in
// as OnDrawComboBorder does it.
void CKitVisualManagerXP::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                           CKitLookButton* pButton) {
  if (pDC == nullptr) return;
  if (!g_bKitToolbarEditBoxFlat) {
    CKitVisualManager::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
    return;
  }
  if (bIsHighlighted) Frame(pDC, rect, colorHighlightBorder);
}

// ---- Caption bar -----------------------------------------------------------------------------------------------

void CKitVisualManagerXP::OnDrawCaptionBarInfoArea(CDC* pDC, CKitLookCaptionBar* /*pBar*/, CRect rect) {
  if (pDC == nullptr) return;
  // GetSysColorBrush returns a brush that the system owns and that must not be deleted. FromHandle
  // wraps it in a temporary object that does not own the handle, so no cleanup is needed here.
  pDC->FillRect(&rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_INFOBK)));
  Frame(pDC, rect, g_KitGlobalData.colorBarShadow);
}

// The flat button of a message bar is its system (close) button.
COLORREF CKitVisualManagerXP::OnFillCaptionBarButton(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect,
                                                     BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                     BOOL bHasDropDownArrow, BOOL bIsSysButton) {
  // A missing bar is treated like one that is not in message bar mode, so the base look has to
  // cope with a null pBar. OnDrawCaptionBarButtonBorder makes the same split, which keeps fill and
  // border in one style.
  if (pBar == nullptr || !pBar->IsMessageBarMode())
    return CKitVisualManager::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                     bHasDropDownArrow, bIsSysButton);
  // A disabled button is not filled, and -1 is returned in place of a text colour.
  if (bIsDisabled) return (COLORREF)-1;
  if (bIsPressed || bIsHighlighted) {
    if (pDC != nullptr) OnFillXPArea(pDC, rect, &brushXPHighlight, nullptr);
    // The text colour is picked to contrast with the fill just made, so it has to be tested
    // against the colour of that same brush. A highlight of RGB(100,180,255) has a channel below
    // 129 and gives white text; RGB(193,210,238) has none and gives black.
    return IsDarkFill(colorXPHighlight) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  // At rest a system button gets no fill and lets the bar show through, while the other buttons
  // get the light menu colour.
  if (!bIsSysButton && pDC != nullptr) pDC->FillRect(&rect, &brushMenuLight);
  return g_KitGlobalData.colorBarText;
}

// Highlighted buttons get the highlight frame. Without the highlight an ordinary button gets a
// dark frame and a system button gets none, even while it is pressed.
void CKitVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect,
                                                       BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                       BOOL bHasDropDownArrow, BOOL bIsSysButton) {
  if (pBar == nullptr || !pBar->IsMessageBarMode()) {
    CKitVisualManager::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                    bHasDropDownArrow, bIsSysButton);
    return;
  }
  if (pDC == nullptr) return;
  if (bIsHighlighted) {
    COLORREF clr = colorHighlightBorder;
    // The pressed border colour is optional: -1 means that the look has none, and the frame then
    // stays in the highlight border colour.
    if (bIsSysButton && bIsPressed && colorPressedBorder != (COLORREF)-1) clr = colorPressedBorder;
    Frame(pDC, rect, clr);
  } else if (!bIsSysButton) {
    Frame(pDC, rect, g_KitGlobalData.colorBarDkShadow);
  }
}

// ---- Tab windows ---------------------------------------------------------------------------------------------------

void CKitVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) {
  if (pDC == nullptr) return;
  if (IsXPPanes3DTabs(pTabWnd)) {
    CKitVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
    return;
  }
  // The test above has already dealt with a null pTabWnd, so it can be dereferenced here.
  pDC->FillRect(&rect, pTabWnd->IsDialogControl() ? &g_KitGlobalData.brushBtnFace : &brushTabBack);
}

// Draws the separator, the body and edges of the active tab, and then the content. An inactive tab
// is not filled here, so it shows what was painted behind it, such as the background from
// OnEraseTabsArea. 3D, flat, OneNote and VS2005 tabs go to the base look as a whole.
void CKitVisualManagerXP::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) {
  if (pDC == nullptr || pTabWnd == nullptr) return;
  if (IsXPPanes3DTabs(pTabWnd) || pTabWnd->IsFlatTab() || pTabWnd->IsOneNoteStyle() ||
      pTabWnd->IsOneNoteSharedScroll() || pTabWnd->IsVS2005Style()) {
    CKitVisualManager::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
    return;
  }
  COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
  CBrush* pbrFace = nullptr;
  CBrush* pbrBlack = nullptr;
  // Fills in all the colours and brushes by reference, though this method uses just clrDark,
  // clrHighlight, clrDarkShadow and pbrFace. A face brush left null is acceptable, because
  // OnFillTab falls back to the bar face brush.
  GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
  const BOOL bBottom = pTabWnd->IsLocationBottom();
  const int nTabs = pTabWnd->GetTabsNum();
  const int iActive = pTabWnd->GetActiveTab();

  // The separator after the tab, unless the next tab is the active one.
  const BOOL bLast = iTab == nTabs - 1;
  // With four tabs and tab 2 active, tab 0 gets a separator, tab 1 does not because 1 + 1 is the
  // active index, tab 2 does not because it is active, and tab 3 gets one only when
  // separatorAfterLastTab is set.
  if (!bIsActive && iTab + 1 != iActive && (!bLast || separatorAfterLastTab))
    Line(pDC, clrDark, rectTab.right - 1, rectTab.top + 3, rectTab.right - 1, rectTab.bottom - 3);

  if (bIsActive) {
    // The fill goes first, since the edge lines below lie on the border pixels of the same
    // rectangle.
    OnFillTab(pDC, rectTab, pbrFace, iTab, TRUE, pTabWnd);
    const int l = rectTab.left, r = rectTab.right - 1;
    // Tabs below the page get a left, bottom and right edge. The top stays open so that the active
    // tab runs into the page above it.
    if (bBottom) {
      const int b = rectTab.bottom - 1;
      Line(pDC, clrHighlight, l, rectTab.top, l, b);
      Line(pDC, clrDarkShadow, l, b, r, b);
      // This line runs upwards and its end point is not drawn, so it has to end at top - 1 for the
      // top row to be included.
      Line(pDC, clrDarkShadow, r, b, r, rectTab.top - 1);
    } else {
      // Tabs above the page are the mirror case: left, top and right edges, with the bottom left
      // open towards the page.
      const int t = rectTab.top;
      Line(pDC, clrHighlight, l, rectTab.bottom, l, t);
      Line(pDC, clrHighlight, l, t, r, t);
      Line(pDC, clrDarkShadow, r, t, r, rectTab.bottom);
    }
  }

  const CKitGlobalData& g = g_KitGlobalData;
  COLORREF clrText = colorInactiveTabText;
  // Dialog control is tested before the active state, so on a dialog every tab has the button text
  // colour and the active one differs by its fill and edges alone.
  if (pTabWnd->IsDialogControl())
    clrText = g.colorBtnText;
  else if (bIsActive)
    clrText = g.colorBarText;
  const COLORREF clrTextOld = pDC->GetTextColor();
  OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
  pDC->SetTextColor(clrTextOld);
}

// An inactive tab with a colour of its own is filled with it, and this is tested before the tab
// style, so it holds for flat and VS2005 tabs too. The active tab does not use its own colour
// here. OnDrawTab calls this for the active tab only.
void CKitVisualManagerXP::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                    CKitLookTabWnd* pTabWnd) {
  if (pDC == nullptr) return;
  if (pTabWnd != nullptr && !bIsActive) {
    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    if (clrTab != (COLORREF)-1) {
      // The tab's colour is not one of the look's stock brushes, so a brush is made for this one
      // fill and freed on leaving the block.
      CBrush br(clrTab);
      pDC->FillRect(&rectFill, &br);
      return;
    }
  }
  if (pTabWnd != nullptr && (pTabWnd->IsFlatTab() || pTabWnd->IsOneNoteSharedScroll() || pTabWnd->IsVS2005Style())) {
    CKitVisualManager::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
    return;
  }
  // An inactive tab that gets this far is left unpainted. For the active one a null pbrFill means
  // the bar face brush.
  if (bIsActive) pDC->FillRect(&rectFill, pbrFill != nullptr ? pbrFill : &g_KitGlobalData.brushBarFace);
}

void CKitVisualManagerXP::OnDrawTabCloseButton(CDC* pDC, CRect rect, CKitLookTabWnd* /*pTabWnd*/,
                                               BOOL bIsHighlighted, BOOL bIsPressed, BOOL /*bIsDisabled*/) {
  if (pDC == nullptr) return;
  // Pressed counts only together with highlighted; a press without the highlight looks like a
  // button at rest.
  if (bIsHighlighted) OnFillXPArea(pDC, rect, bIsPressed ? &brushXPHighlightPressed : &brushXPHighlight, nullptr);
  Glyph(pDC, CKitMenuGlyphs::IdClose, rect, CKitMenuGlyphs::ImageBlack);
  if (bIsHighlighted) Frame(pDC, rect, colorHighlightBorder);
}

void CKitVisualManagerXP::OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookTabWnd* pWndTab) {
  if (pDC == nullptr) return;
  if (!IsXPPanes3DTabs(pWndTab)) {
    // Flat tabs get no highlight fill here; their buttons show their state through the edges that
    // OnDrawTabsButtonBorder draws. The dereference relies on IsXPPanes3DTabs having returned
    // FALSE.
    pDC->FillRect(&rect, pWndTab->IsDialogControl() ? &g_KitGlobalData.brushBtnFace : &brushTabBack);
    return;
  }
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  // The highlight goes over the bar face fill. Pressed is looked at only for a highlighted button,
  // so a pressed one without the highlight keeps the plain face.
  if (pButton != nullptr && pButton->IsHighlighted())
    OnFillXPArea(pDC, rect, pButton->IsPressed() ? &brushXPHighlightPressed : &brushXPHighlight, pButton);
}

// Completes OnEraseTabsButton: 3D tabs get a plain dark frame around the highlight fill, flat tabs
// a two-colour edge that tells pressed from raised. A button at rest gets no border in either
// style.
void CKitVisualManagerXP::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState) {
  if (pDC == nullptr) return;
  // Bit 0 of uiState marks the button as pushed as well, so this can be true even when pButton is
  // null.
  const BOOL bPushed = (pButton != nullptr && pButton->IsPressed()) || (uiState & 1);
  const BOOL bHot = pButton != nullptr && pButton->IsHighlighted();
  CKitLookButtonXP* pXP = As<CKitLookButtonXP>(pButton);
  // A button that is not a CKitLookButtonXP has no tab window to ask, and the null passed on then
  // counts as 3D.
  const BOOL b3D = IsXPPanes3DTabs(pXP != nullptr ? pXP->GetParentTabWnd() : nullptr);
  const CKitGlobalData& g = g_KitGlobalData;
  if (b3D) {
    if (bPushed || bHot) Frame(pDC, rect, g.colorBarDkShadow);
    return;
  }
  // Draw3dRect takes the top-left colour first. Pushed and highlighted together put the dark
  // shadow at the top left, which looks sunken; either flag alone swaps the two colours and looks
  // raised.
  if (bPushed && bHot)
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, colorGripper);
  else if (bPushed || bHot)
    pDC->Draw3dRect(&rect, colorGripper, g.colorBarDkShadow);
}

// ---- Mini frames and the application bar ----------------------------------------------------------------------------

COLORREF CKitVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd,
                                                     BOOL bActive) {
  const CKitGlobalData& g = g_KitGlobalData;
  CKitLookMiniFrameXP* pXP = As<CKitLookMiniFrameXP>(pFrameWnd);
  // The toolbar test comes first, so a frame hosting a toolbar gets the floating border brush
  // whatever else it is, and bActive has no effect on it. The same holds for a tasks pane frame in
  // the next test. The text colour is returned even without a device context.
  if (pFrameWnd != nullptr && pFrameWnd->HostsToolBar()) {
    if (pDC != nullptr) pDC->FillRect(&rectCaption, &brushFloatingBorder);
    return g.colorCaptionText;
  }
  if (pXP != nullptr && pXP->IsTasksPaneFrame()) {
    if (pDC != nullptr) pDC->FillRect(&rectCaption, &g_KitGlobalData.brushBarFace);
    return g.colorBarText;
  }
  if (pDC != nullptr)
    pDC->FillRect(&rectCaption,
                  bActive ? &g_KitGlobalData.brushActiveCaption : &g_KitGlobalData.brushInactiveCaption);
  return g.colorCaptionText;
}

namespace {

// The XP border: the strips (widths given per side) in the outer brush, then the part of
// them two pixels in with the inner brush, each inner strip one pixel short at both ends.
void DrawTwoLayerBorder(CDC* pDC, CRect rect, const CRect& size, CBrush* pOuter, CBrush* pInner) {
  // The members of size are widths per side, not coordinates. PatBlt paints with the selected
  // brush, so the caller's brush is remembered and put back at the end. Neither pDC nor the
  // brushes are checked, so callers must test pDC first.
  CBrush* pOld = pDC->SelectObject(pOuter);
  pDC->PatBlt(rect.left, rect.top, size.left, rect.Height(), PATCOPY);
  pDC->PatBlt(rect.left, rect.top, rect.Width(), size.top, PATCOPY);
  pDC->PatBlt(rect.right - size.right, rect.top, size.right, rect.Height(), PATCOPY);
  pDC->PatBlt(rect.left, rect.bottom - size.bottom, rect.Width(), size.bottom, PATCOPY);

  pDC->SelectObject(pInner);
  // From here on rect is the inner rectangle, and the strips below are placed relative to it. This
  // works on the method's own copy.
  rect.DeflateRect(2, 2);
  // The outer brush keeps the outermost two pixels of a side. A side 4 wide leaves an inner strip
  // of 2; a side of 2 or less gives 0 and gets no inner strip.
  const int l = std::max(0, (int)size.left - 2), t = std::max(0, (int)size.top - 2);
  const int r = std::max(0, (int)size.right - 2), b = std::max(0, (int)size.bottom - 2);
  // For 0,0,100,60 with sides of 4 the inner rectangle is 2,2,98,58 and this strip covers columns
  // 2 and 3, rows 3 to 56. Row 2 of column 2 is left out here and by the top strip, so the corner
  // pixel keeps the outer brush.
  if (l > 0) pDC->PatBlt(rect.left, rect.top + 1, l, rect.Height() - 2, PATCOPY);
  if (t > 0) pDC->PatBlt(rect.left + 1, rect.top, rect.Width() - 2, t, PATCOPY);
  if (r > 0) pDC->PatBlt(rect.right - r, rect.top + 1, r, rect.Height() - 2, PATCOPY);
  if (b > 0) pDC->PatBlt(rect.left + 1, rect.bottom - b, rect.Width() - 2, b, PATCOPY);
  pDC->SelectObject(pOld);
}

}  // namespace

void CKitVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CKitLookBar* /*pToolBar*/, CRect rectBorder,
                                                      CRect rectBorderSize) {
  if (pDC == nullptr) return;
  DrawTwoLayerBorder(pDC, rectBorder, rectBorderSize, &brushFloatingBorder, &g_KitGlobalData.brushBarFace);
}

void CKitVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CKitLookMiniFrame* pFrameWnd, CRect rectBorder,
                                                CRect rectBorderSize) {
  if (pDC == nullptr) return;
  CKitLookMiniFrameXP* pXP = As<CKitLookMiniFrameXP>(pFrameWnd);
  // Frames that are not of the XP class, including a null pointer, fail this test and go to the
  // base look with the original pFrameWnd.
  if (pXP != nullptr && pXP->IsTasksPaneFrame()) {
    DrawTwoLayerBorder(pDC, rectBorder, rectBorderSize, &brushFloatingBorder, &g_KitGlobalData.brushLight);
    return;
  }
  CKitVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
}

void CKitVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CKitAppBarWnd* /*pAppBarWnd*/, CRect rectBorder,
                                             CRect rectBorderSize) {
  if (pDC == nullptr) return;
  DrawTwoLayerBorder(pDC, rectBorder, rectBorderSize, &brushFloatingBorder, &g_KitGlobalData.brushLight);
}

// ---- Property sheet list, property list, splitters, calendar ---------------------------------------------------------

COLORREF CKitVisualManagerXP::OnDrawPropSheetListItem(CDC* pDC, CKitPropertySheet* /*pParent*/, CRect rect,
                                                      BOOL bIsHighlihted, BOOL bIsSelected) {
  // A null brush stands for an item at rest, which gets neither fill nor frame. Selected and
  // highlighted together use the pressed brush, selected alone the checked one. The text colour
  // returned is the same in all cases.
  CBrush* pBrush = nullptr;
  if (bIsSelected && bIsHighlihted)
    pBrush = &brushXPHighlightPressed;
  else if (bIsSelected)
    pBrush = &brushXPHighlightChecked;
  else if (bIsHighlihted)
    pBrush = &brushXPHighlight;
  if (pDC != nullptr && pBrush != nullptr) {
    OnFillXPArea(pDC, rect, pBrush, nullptr);
    Frame(pDC, rect, colorHighlightBorder);
  }
  return g_KitGlobalData.colorBtnText;
}

COLORREF CKitVisualManagerXP::GetPropListGroupColor(CKitLookPropList* pPropList) {
  const CKitGlobalData& g = g_KitGlobalData;
  // A display with 8 bits per pixel or fewer has at most 256 colours, so the shade computed below
  // is skipped and the base look's colour is used.
  if (g.bitsPerPixel <= 8) return CKitVisualManager::GetPropListGroupColor(pPropList);
  // A missing list is treated as one outside a dialog and takes the bar colours.
  // GetPropListGroupTextColor uses the same rule, so background and text come from the same colour
  // set.
  const BOOL bBarColors = pPropList == nullptr || !pPropList->IsDialogControl();
  return CKitDrawManager::ColorPercent(bBarColors ? g.colorBarFace : g.colorBtnFace, 94);
}

COLORREF CKitVisualManagerXP::GetPropListGroupTextColor(CKitLookPropList* pPropList) {
  const BOOL bBarColors = pPropList == nullptr || !pPropList->IsDialogControl();
  return bBarColors ? g_KitGlobalData.colorBarShadow : g_KitGlobalData.colorBtnShadow;
}

void CKitVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CWnd* /*pSplitterWnd*/, CRect& rect) {
  if (pDC == nullptr) return;
  Frame(pDC, rect, g_KitGlobalData.colorBarShadow);
  // rect is a reference to the caller's rectangle, so the inner frame is worked out on a copy. The
  // area inside both frames is not painted.
  CRect rectInner = rect;
  rectInner.DeflateRect(1, 1);
  Frame(pDC, rectInner, g_KitGlobalData.colorBarFace);
}

void CKitVisualManagerXP::OnDrawSplitterBar(CDC* pDC, CWnd* /*pSplitterWnd*/, CRect& rect) {
  if (pDC == nullptr) return;
  Frame(pDC, rect, g_KitGlobalData.colorBarFace);
}

void CKitVisualManagerXP::GetCalendarColors(COLORREF& clrBackground, COLORREF& clrText,
                                            COLORREF& clrSelectedBackground, COLORREF& clrSelectedText,
                                            COLORREF& clrToday) {
  // The base look sets all five colours first and the override follows. In the other order the
  // base call could overwrite the selection colour.
  CKitVisualManager::GetCalendarColors(clrBackground, clrText, clrSelectedBackground, clrSelectedText, clrToday);
  clrSelectedBackground = colorXPHighlight;
}

// ---- Tasks pane ------------------------------------------------------------------------------------------------------

void CKitVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, CKitLookTasksGroup* pGroup, BOOL bIsHighlighted,
                                                  BOOL /*bIsSelected*/, BOOL bCanCollapse) {
  if (pDC == nullptr || pGroup == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  CRect rect = pGroup->GetCaptionRect();
  if (pGroup->IsSpecial()) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  } else {
    CBrush br(g.colorBarWindow);
    pDC->FillRect(&rect, &br);
  }
  if (bIsHighlighted) {
    OnFillXPArea(pDC, rect, &brushXPHighlight, nullptr);
    Frame(pDC, rect, colorHighlightBorder);
  }
  CRect rectText = rect;
  // The text is inset on both sides by the group's caption offset plus 4 pixels; the right side is
  // replaced below if there is an arrow.
  rectText.DeflateRect(m_nTasksGroupCaptionHorzOffset + 4, 0);
  if (bCanCollapse) {
    CSize sizeGlyph;
    GetMenuGlyphSize(sizeGlyph);
    // The arrow box is the glyph width plus 4, ending 2 pixels before the right edge. With
    // rect.right at 200 and a glyph 9 wide it spans 185 to 198, and the text then ends at 185, so
    // a long name gets its ellipsis before the arrow.
    CRect rectArrow(rect.right - sizeGlyph.cx - 6, rect.top, rect.right - 2, rect.bottom);
    Glyph(pDC, pGroup->IsCollapsed() ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowUp, rectArrow,
          CKitMenuGlyphs::ImageBlack);
    rectText.right = rectArrow.left;
  }
  COLORREF clrText = bIsHighlighted ? pGroup->GetTextHotColor() : pGroup->GetTextColor();
  // A colour of -1 means that the group has none of its own for this state.
  if (clrText == (COLORREF)-1) clrText = g.colorWindowText;
  WriteText(pDC, pGroup->GetName(), rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, clrText,
            &g_KitGlobalData.fontBold);
}

// Paints a single shadow line along the top and leaves the rest of the rectangle as it is. LineTo
// leaves out its end point, so rect.right is not touched.
void CKitVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL /*bSpecial*/) {
  if (pDC == nullptr) return;
  CPen* pOld = pDC->SelectObject(&g_KitGlobalData.penBarShadow);
  pDC->MoveTo(rect.left, rect.top);
  pDC->LineTo(rect.right, rect.top);
  pDC->SelectObject(pOld);
}

// The empty body replaces the base look's drawing, so the area of a tasks group has no border.
void CKitVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/,
                                                     BOOL /*bNoTitle*/) {}

void CKitVisualManagerXP::OnDrawTask(CDC* pDC, CKitLookTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                     BOOL bIsSelected) {
  if (pDC == nullptr || pTask == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  CRect rect = pTask->GetRect();
  if (pTask->IsSeparator()) {
    CPen* pOld = pDC->SelectObject(&g_KitGlobalData.penBarShadow);
    const int y = rect.CenterPoint().y;
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(rect.right, y);
    pDC->SelectObject(pOld);
    return;
  }
  // A task without a command counts as enabled, so its text is not grayed, but it cannot be hot.
  // The highlight needs a command that is also enabled.
  const BOOL bEnabled = !pTask->HasCommand() || pTask->IsCommandEnabled();
  const BOOL bHot = bIsHighlighted && bEnabled && pTask->HasCommand();
  if (bHot) {
    OnFillXPArea(pDC, rect, &brushXPHighlight, nullptr);
    Frame(pDC, rect, colorHighlightBorder);
  }
  // This branch returns before the text code below, so the base look draws both icon and name of
  // such a task. It gets FALSE for the highlighted flag because the highlight has already been
  // painted above.
  if (pIcons != nullptr && pTask->GetImageIndex() >= 0) {
    // The base look knows how to place the icon; the text is written here in the XP colours.
    CKitVisualManager::OnDrawTask(pDC, pTask, pIcons, FALSE, bIsSelected);
    return;
  }
  COLORREF clrText = bHot ? pTask->GetTextHotColor() : pTask->GetTextColor();
  // Disabled overrides a colour set on the task: a task with its own red text is gray while its
  // command is disabled. An enabled task falls back to the window text colour when its own is -1.
  if (clrText == (COLORREF)-1 || !bEnabled) clrText = bEnabled ? g.colorWindowText : g.colorGrayText;
  CRect rectText = rect;
  rectText.DeflateRect(4, 0);
  // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top of the
  // rectangle.
  const UINT nFormat = pTask->IsWrapText() ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  WriteText(pDC, pTask->GetName(), rectText, nFormat, clrText,
            pTask->IsBold() ? &g_KitGlobalData.fontBold : &g_KitGlobalData.fontRegular);
}

void CKitVisualManagerXP::OnDrawScrollButtons(CDC* pDC, const CRect& rect, const int nBorderSize, int iImage,
                                              BOOL bHilited) {
  if (pDC == nullptr) return;
  pDC->FillRect(&rect, &g_KitGlobalData.brushWindow);
  // The whole rectangle has been filled with the window colour, while highlight, frame and glyph
  // use the inner one. A ring nBorderSize wide therefore stays plain.
  CRect rectInner = rect;
  rectInner.DeflateRect(nBorderSize, nBorderSize);
  if (bHilited) {
    OnFillXPArea(pDC, rectInner, &brushXPHighlight, nullptr);
    Frame(pDC, rectInner, colorHighlightBorder);
  }
  Glyph(pDC, iImage, rectInner, CKitMenuGlyphs::ImageBlack);
}

COLORREF CKitVisualManagerXP::GetAutoHideButtonTextColor(CKitAutoHideButton* /*pButton*/) {
  return g_KitGlobalData.colorBarDkShadow;
}

void CKitVisualManagerXP::GetSmartDockingBaseMarkerColors(COLORREF& clrBaseGroupBackground,
                                                          COLORREF& clrBaseGroupBorder) {
  clrBaseGroupBackground = colorBarBkgnd;
  clrBaseGroupBorder = colorMenuBorder;
}

// ---- Calculator, browse and spin buttons ----------------------------------------------------------------------------------

BOOL CKitVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* pButton, int nState,
                                                 CKitCalculator* /*pCalculator*/) {
  if (pDC == nullptr) return TRUE;
  // The state is compared as a whole value and not bit by bit. Any value other than these two gets
  // the frame without a fill.
  if (nState == kStatePushed) {
    OnFillXPArea(pDC, rect, &brushXPHighlightPressed, pButton);
    // The text colour is not put back on return, so text drawn next on this device context has it.
    // OnDrawBrowseButton does the same for its pressed state.
    pDC->SetTextColor(g_KitGlobalData.colorBarWindow);
  } else if (nState == kStateHighlighted) {
    OnFillXPArea(pDC, rect, &brushXPHighlight, pButton);
  }
  Frame(pDC, rect, colorHighlightBorder);
  return TRUE;
}

BOOL CKitVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, CKitCalculator* /*pCalculator*/) {
  if (pDC == nullptr) return TRUE;
  pDC->FillRect(&rect, &g_KitGlobalData.brushWindow);
  Frame(pDC, rect, colorHighlightBorder);
  return TRUE;
}

BOOL CKitVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* /*pEdit*/, int nState,
                                             BOOL bIsHighlighted) {
  if (pDC == nullptr) return TRUE;
  const BOOL bPressed = nState == kStatePushed;
  if (bPressed || bIsHighlighted) {
    if (bPressed) {
      OnFillXPArea(pDC, rect, &brushXPHighlightPressed, nullptr);
      pDC->SetTextColor(g_KitGlobalData.colorBarWindow);
    } else {
      OnFillXPArea(pDC, rect, &brushXPHighlight, nullptr);
    }
    // The frame is moved one pixel out at the top, right and bottom, but not at the left:
    // 80,2,98,20 becomes 80,1,99,21. It thus paints outside rect, which a clip region set to rect
    // would cut off.
    CRect rectFrame = rect;
    rectFrame.top--;
    rectFrame.right++;
    rectFrame.bottom++;
    Frame(pDC, rectFrame, colorHighlightBorder);
  } else {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
    Frame(pDC, rect, g_KitGlobalData.colorBarHighlight);
  }
  return TRUE;
}

void CKitVisualManagerXP::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                            CKitSpinButtonCtrl* /*pSpinCtrl*/) {
  if (pDC == nullptr) return;
  const CKitGlobalData& g = g_KitGlobalData;
  // Both halves start as the full rectangle and are then cut at the middle. The division rounds
  // down, so an odd pixel goes to the second button: a width of 15 gives 7 and 8.
  CRect rects[2] = {rectSpin, rectSpin};
  if (bOrientation) {
    rects[0].right = rectSpin.left + rectSpin.Width() / 2;
    rects[1].left = rects[0].right;
  } else {
    rects[0].bottom = rectSpin.top + rectSpin.Height() / 2;
    rects[1].top = rects[0].bottom;
  }
  // The low two bits hold the pressed button counted from 1, so 0 gives -1 and matches neither
  // button, 1 gives the first and 2 the second.
  const int iPressed = (nState & 3) - 1;
  const BOOL bDisabled = (nState & 0x10) != 0;
  const int nImages[2] = {bOrientation ? CKitMenuGlyphs::IdArowLeft : CKitMenuGlyphs::IdArowUp,
                          bOrientation ? CKitMenuGlyphs::IdArowRight : CKitMenuGlyphs::IdArowDown};
  for (int i = 0; i < 2; ++i) {
    // Bit 0x4 is the highlight of the first button and 0x8 that of the second. A state of 0x9
    // shows the first as pressed and the second as highlighted. Pressed is tested first, so a
    // button with both gets the pressed fill and, further down, the highlight frame.
    const BOOL bHot = (nState & (i == 0 ? 0x4 : 0x8)) != 0;
    if (i == iPressed) {
      OnFillXPArea(pDC, rects[i], &brushXPHighlightPressed, nullptr);
    } else if (bHot) {
      OnFillXPArea(pDC, rects[i], &brushXPHighlight, nullptr);
    } else if (g_bKitAlphaDrawing) {
      CKitDrawManager dm(*pDC);
      dm.DrawRect(rects[i], g.colorBarFace, g.colorBarHighlight);
    } else {
      pDC->FillRect(&rects[i], &g_KitGlobalData.brushBarFace);
      Frame(pDC, rects[i], g.colorBarHighlight);
    }
    // The disabled bit changes nothing but the arrow's colour; the fills are chosen without it.
    Glyph(pDC, nImages[i], rects[i], bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
    // The frame is drawn last, over the fill and the arrow. A button that is pressed but not
    // highlighted gets none.
    if (bHot) FrameAlpha(pDC, rects[i], colorHighlightBorder);
  }
}

// ---- Editable list box ---------------------------------------------------------------------------------------------

void CKitVisualManagerXP::OnFillEditListCaption(CDC* pDC, CRect rect) {
  if (pDC != nullptr) pDC->FillRect(&rect, &brushMenuLight);
}

void CKitVisualManagerXP::OnDrawEditListCaptionBorder(CDC* pDC, CRect rect) {
  if (pDC == nullptr) return;
  // Two nested frames, the dark one outside. Shrinking rect affects just this method's copy.
  Frame(pDC, rect, colorMenuBorder);
  rect.DeflateRect(1, 1);
  Frame(pDC, rect, colorMenuLight);
}

COLORREF CKitVisualManagerXP::OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* /*pButton*/) {
  if (pDC != nullptr) pDC->FillRect(&rect, &brushXPHighlight);
  return g_KitGlobalData.colorBarText;
}

// Fills the button's rectangle according to its state, so it covers what OnFillEditListButton
// painted there, and draws no outline. What belongs on top of the button has to be drawn after
// this call.
void CKitVisualManagerXP::OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* pButton,
                                                     CKitLookEditList* pList) {
  if (pDC == nullptr) return;
  const BOOL bPushed = pButton != nullptr && pButton->IsPressed();
  const BOOL bHot = pButton != nullptr && pButton->IsHighlighted();
  if (bPushed && bHot) {
    FillSolid(pDC, rect, colorXPHighlightPressed);
  } else if (bPushed || bHot) {
    FillSolid(pDC, rect, colorXPHighlight);
  } else {
    // At rest the caption background is painted again. It is filled over the whole client area of
    // the list's window, which can reach beyond the button; without a list or a live window the
    // button's own rectangle is used.
    CRect rectParent = rect;
    CWnd* pWnd = pList != nullptr ? pList->GetLookWnd() : nullptr;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) pWnd->GetClientRect(&rectParent);
    OnFillEditListCaption(pDC, rectParent);
  }
}

// ---- Planner -----------------------------------------------------------------------------------------------------

COLORREF CKitVisualManagerXP::OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday,
                                                   BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz) {
  if (!bIsToday) return CKitVisualManager::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
  if (pDC != nullptr) {
    // The fill leaves a ring one pixel wide around it. For 0,0,100,20 it covers 1,1,99,19 and the
    // line lies on row 18, the last row of the fill.
    rect.DeflateRect(1, 1);
    pDC->FillRect(&rect, &brushXPHighlight);
    Line(pDC, colorHighlightBorder, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
  }
  return g_KitGlobalData.colorBtnText;
}

void CKitVisualManagerXP::OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* /*pView*/, CRect rect) {
  if (pDC == nullptr) return;
  pDC->FillRect(&rect, &brushXPHighlight);
  // The separator lies on the last row of the cell's own rectangle, so cells stacked one below the
  // other have one line between them.
  CPen* pOld = pDC->SelectObject(&penSeparator);
  pDC->MoveTo(rect.left, rect.bottom - 1);
  pDC->LineTo(rect.right, rect.bottom - 1);
  pDC->SelectObject(pOld);
}

// ---- Ribbon elements ------------------------------------------------------------------------------------------------

namespace {

// The state comes from a callback that fills it through the pointer. With no element or no
// callback installed, the state is returned just as it was constructed, and the ribbon methods
// below then draw from that.
KitLookRibbonState RibbonState(CKitRibbonElement* pElement) {
  KitLookRibbonState state;
  if (pElement != nullptr && g_KitVisualManagerXPHooks.pfnGetRibbonElementState != nullptr)
    g_KitVisualManagerXPHooks.pfnGetRibbonElementState(pElement, &state);
  return state;
}

}  // namespace

COLORREF CKitVisualManagerXP::OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  const KitLookRibbonState s = RibbonState(pButton);
  if (pDC == nullptr || s.bDisabled) return (COLORREF)-1;
  // Highlighted wins over checked, so a checked button changes its fill under the pointer. Pressed
  // without highlighted has no fill of its own and shows the checked brush or nothing. The return
  // value is -1 in all cases, so this method never supplies a text colour.
  if (s.bPressed && s.bHighlighted)
    OnFillXPArea(pDC, rect, &brushXPHighlightPressed, nullptr);
  else if (s.bHighlighted)
    OnFillXPArea(pDC, rect, &brushXPHighlight, nullptr);
  else if (s.bChecked)
    OnFillXPArea(pDC, rect, &brushXPHighlightChecked, nullptr);
  return (COLORREF)-1;
}

void CKitVisualManagerXP::OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  const KitLookRibbonState s = RibbonState(pButton);
  if (pDC == nullptr || s.bDisabled) return;
  // The frame appears for any one of the three states, so a button that is pressed but not
  // highlighted is framed even where OnFillRibbonButton left it unfilled.
  if (s.bHighlighted || s.bPressed || s.bChecked) Frame(pDC, rect, colorHighlightBorder);
}

void CKitVisualManagerXP::OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* /*pButton*/, CRect rect) {
  if (pDC == nullptr) return;
  OnFillXPArea(pDC, rect, &brushXPHighlightChecked, nullptr);
  Frame(pDC, rect, colorHighlightBorder);
}

void CKitVisualManagerXP::OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* /*pBar*/, CRect rect) {
  if (pDC != nullptr) pDC->FillRect(&rect, &brushMenuLight);
}

void CKitVisualManagerXP::OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* /*pBar*/, CRect rect) {
  if (pDC != nullptr) Frame(pDC, rect, colorMenuBorder);
}

COLORREF CKitVisualManagerXP::OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* /*pSlider*/, CRect rect,
                                                        BOOL /*bVert*/) {
  if (pDC != nullptr) {
    pDC->FillRect(&rect, &brushBarBkgnd);
    Frame(pDC, rect, colorMenuBorder);
  }
  return (COLORREF)-1;
}

void CKitVisualManagerXP::GetRibbonSliderColors(CKitRibbonSlider* /*pSlider*/, BOOL bIsHighlighted, BOOL bIsPressed,
                                                BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill) {
  // Draws nothing itself and just hands back the two colours. Disabled overrides the other flags
  // for line and fill alike, and pressed comes before highlighted for the fill.
  clrLine = (bIsHighlighted || bIsPressed) && !bIsDisabled ? colorHighlightBorder : colorMenuBorder;
  if (bIsDisabled)
    clrFill = colorMenuLight;
  else if (bIsPressed)
    clrFill = colorXPHighlightPressed;
  else if (bIsHighlighted)
    clrFill = colorXPHighlight;
  else
    clrFill = colorBarBkgnd;
}

void CKitVisualManagerXP::OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect) {
  if (pDC == nullptr) return;
  CPen* pOld = pDC->SelectObject(&penSeparator);
  const int y = rect.CenterPoint().y;
  pDC->MoveTo(rect.left, y);
  pDC->LineTo(rect.right, y);
  pDC->SelectObject(pOld);
}

void CKitVisualManagerXP::OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* /*pPalette*/, CRect rect,
                                                      COLORREF color, BOOL bDrawTopEdge, BOOL bDrawBottomEdge,
                                                      BOOL bIsHighlighted, BOOL bIsChecked, BOOL bIsDisabled) {
  if (pDC == nullptr) return;
  // A fixed gray, independent of the look's colours. Its three channels are equal, so the byte
  // order of COLORREF makes no difference.
  const COLORREF kBoxFrame = 0x00C5C5C5;
  // A colour of -1 or a disabled box leaves the interior unpainted, while the edges are still
  // drawn.
  if (color != (COLORREF)-1 && !bIsDisabled) FillSolid(pDC, rect, color);
  // The sides always, the top and bottom edges only where the palette asks for them.
  Line(pDC, kBoxFrame, rect.left, rect.top, rect.left, rect.bottom);
  Line(pDC, kBoxFrame, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
  if (bDrawTopEdge) Line(pDC, kBoxFrame, rect.left, rect.top, rect.right, rect.top);
  if (bDrawBottomEdge) Line(pDC, kBoxFrame, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
  // These frames come last and cover the gray edges on all four sides, including a top or bottom
  // edge that the palette did not ask for. The second ring one pixel in tells the states apart,
  // with checked winning over highlighted.
  if (bIsHighlighted || bIsChecked) {
    Frame(pDC, rect, colorHighlightBorder);
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    Frame(pDC, rectInner, bIsChecked ? colorXPHighlightPressed : colorXPHighlight);
  }
}
