// The VS2005 look: construction, its scheme handling and the elements it draws differently
// from the Office 2003 look (docking captions and caption buttons, tabs, toolbar separators,
// auto-hide buttons).
#include "uilib/base/kitvm_vs2005.h"

#include <algorithm>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_draw_internal.h"

// Adapts the Office 2003 look by refreshing a palette and then reading it in the drawing
// overrides. The colour refresh first lets the 2003 look fill in its colours, then adjusts them
// for the current Windows XP scheme and remakes the brushes and the tab pen that depend on them,
// so it has to run before drawing; the constructor does this itself. Each drawing override handles
// the cases that differ here and passes the others to the 2003 or the XP version, sometimes
// skipping the 2003 one on purpose. Auto-hide buttons take both their fill and their border from
// one outline routine, which keeps the two shapes matched.
IMPLEMENT_DYNCREATE(CKitVisualManagerVS2005, CKitVisualManager2003)

int g_nKitTabbedBarTabStyle = 0;
// Chooses between the slanted and the plain auto-hide outline. When it is FALSE the background
// override also returns without painting.
BOOL g_bKitAutoHideButtonOverlapping = TRUE;
int g_nKitAutoHideButtonMargin = 0;

namespace {

using kitdraw::Remake;
using kitdraw::SavedDC;

using DM = CKitDrawManager;

constexpr int kVs2005Window = 5;     // COLOR_WINDOW
constexpr int kHighlight = 13;       // COLOR_HIGHLIGHT
constexpr int kGradientActive = 27;  // COLOR_GRADIENTACTIVECAPTION
// Compared with g_nKitTabbedBarTabStyle, whose initial 0 means that docking tabs start out with
// borders.
constexpr int kVS2005TabStyle = 6;   // tabbed docking panes drawn as VS2005 tabs without borders

// Plain 3D tabs: a 3D tab window that is neither trapezoid, OneNote-like nor VS2005-like.
BOOL Is3DTabWnd(CKitLookTabWnd* p) {
  // A window that doesn't offer the XP interface gives null here and is judged by its style flags
  // alone. The pointer itself must not be null, so callers test it first.
  CKitLookTabWndXP* pXP = dynamic_cast<CKitLookTabWndXP*>(p);
  if (pXP != nullptr && !pXP->Is3DStyle()) return FALSE;
  return !p->IsFlatTab() && !p->IsOneNoteStyle() && !p->IsOneNoteSharedScroll() && !p->IsVS2005Style();
}

// A tab window seen through another: the active tab shows the bar window colour (the tab
// window's own colours stay untouched).
class ActiveTabOnWindowColor : public CKitLookTabWnd {
 public:
  // Borrows the tab window without owning it, so the view must not outlive it. OnDrawTab keeps the
  // view on the stack for a single base call.
  ActiveTabOnWindowColor(CKitLookTabWnd* p, int iActive) : m_p(p), m_iActive(iActive) {}
  CWnd* GetLookWnd() override { return m_p->GetLookWnd(); }
  int GetTabsNum() override { return m_p->GetTabsNum(); }
  int GetActiveTab() override { return m_p->GetActiveTab(); }
  CRect GetTabRect(int i) override { return m_p->GetTabRect(i); }
  CRect GetTabsArea() override { return m_p->GetTabsArea(); }
  CString GetTabLabel(int i) override { return m_p->GetTabLabel(i); }
  // The one answer that differs from the real window. The index is compared with the tab being
  // drawn, as given to the constructor, and not with GetActiveTab().
  COLORREF GetTabBkColor(int i) override {
    return i == m_iActive ? g_KitGlobalData.colorBarWindow : m_p->GetTabBkColor(i);
  }
  CSize GetTabImageSize(int i) override { return m_p->GetTabImageSize(i); }
  void DrawTabImage(CDC* pDC, int i, CPoint pt) override { m_p->DrawTabImage(pDC, i, pt); }
  int GetTabsHeight() override { return m_p->GetTabsHeight(); }
  BOOL IsLocationBottom() override { return m_p->IsLocationBottom(); }
  int GetTabHorzMargin() override { return m_p->GetTabHorzMargin(); }
  BOOL IsHiddenPrefix() override { return m_p->IsHiddenPrefix(); }
  BOOL IsDialogControl() override { return m_p->IsDialogControl(); }
  BOOL IsFlatTab() override { return m_p->IsFlatTab(); }
  BOOL IsActiveTabCloseButton() override { return m_p->IsActiveTabCloseButton(); }
  BOOL IsOneNoteStyle() override { return m_p->IsOneNoteStyle(); }
  BOOL IsOneNoteSharedScroll() override { return m_p->IsOneNoteSharedScroll(); }
  BOOL IsVS2005Style() override { return m_p->IsVS2005Style(); }
  CRect GetTabCloseButtonRect() override { return m_p->GetTabCloseButtonRect(); }
  BOOL IsTabCloseButtonHighlighted() override { return m_p->IsTabCloseButtonHighlighted(); }
  BOOL IsTabCloseButtonPressed() override { return m_p->IsTabCloseButtonPressed(); }

 private:
  CKitLookTabWnd* m_p;
  int m_iActive;
};

// Gives just the alignment bits of a button. Without a hook it answers 0x8000, which the outline
// routine treats as the bottom edge.
DWORD AutoHideAlignment(CKitAutoHideButton* pButton) {
  if (g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment == nullptr) return 0x8000;
  return g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment(pButton) & 0xF000;
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------

CKitVisualManagerVS2005::CKitVisualManagerVS2005(BOOL bTemporary) : CKitVisualManager2003(bTemporary) {
  m_bFillInactiveTabs = TRUE;
  m_bDarkTabEdges = FALSE;
  shadowBesideOpenButton = TRUE;
  separatorAfterLastTab = FALSE;
  // The value -1 means that there is no tab border colour; the refresh then makes no tab pen and
  // GetTabFrameColors leaves the dark colour alone.
  colorTabBorder = (COLORREF)-1;
  m_bCheckedMenuImageOption = TRUE;
  // These settings are shared by the whole program, so a temporary manager must leave them as they
  // are.
  if (!bTemporary) {
    g_bKitDockingCaptionButtonsSwitch = TRUE;
    if (g_KitVisualManagerHooks.pfnSetDockMode != nullptr) g_KitVisualManagerHooks.pfnSetDockMode(KIT_DOCK_MODE_SMART);
    g_bKitAutoHideButtonShowText = FALSE;
  }
  // A manager made directly (not through GetInstance) also gets this look's own colours.
  UpdateVS2005SystemColors();
}

CKitVisualManagerVS2005::~CKitVisualManagerVS2005() = default;

// ---- Colours -------------------------------------------------------------------------------------

void CKitVisualManagerVS2005::OnUpdateSystemColors() { UpdateVS2005SystemColors(); }

// Rebuilds all of this look's derived colours and drawing objects. The steps build on each other,
// so moving one changes the colours that later steps start from.
void CKitVisualManagerVS2005::UpdateVS2005SystemColors() {
  CKitGlobalData& g = g_KitGlobalData;
  // Reset first, because it gets a real colour further down only when scheme colours are in use
  // and the display isn't low colour.
  colorPressedBorder = (COLORREF)-1;
  // Kept as a member since the caption and button fills later choose their branch by it.
  standardScheme = GetStandardWinXPTheme();

  // Only the silver scheme keeps the Office 2003 scheme palette.
  const BOOL bUseSchemeColors = s_bUseSchemeColors;
  // The flag is shared, so it is switched off just for the base refresh and put back right after;
  // the local copy still steers the code below.
  if (standardScheme != KIT_XPSCHEME_SILVER) s_bUseSchemeColors = FALSE;
  // Must come before the adjustments, which scale and mix the colours that this call leaves
  // behind.
  CKitVisualManager2003::OnUpdateSystemColors();
  s_bUseSchemeColors = bUseSchemeColors;

  // With the silver scheme, or any other value, both flags are false and just the steps common to
  // all schemes apply.
  const BOOL bBlue = standardScheme == KIT_XPSCHEME_BLUE;
  const BOOL bOlive = standardScheme == KIT_XPSCHEME_OLIVE;
  // Becomes TRUE only when scheme colours are used on a display that isn't low colour; the brushes
  // at the end depend on it.
  BOOL bSchemeBrushes = FALSE;
  if (bUseSchemeColors) {
    colorTabBorder = ThemeColor(m_hThemeComboBox, 5, 0, KIT_TMT_BORDERCOLOR, (COLORREF)-1);
    if (!IsLowColor()) {
      bSchemeBrushes = TRUE;
      // Mixed from the dark end before the blue and olive branches change that end, so moving this
      // below them would shift the light end too.
      colorCaptionGradientLight = DM::SmartMixColors(colorCaptionGradientDark, g.colorBarFace, 1.5, 1, 1);
      if (bBlue || bOlive) {
        colorToolbarGradientDark = DM::ColorPercent(colorToolbarGradientDark, 83);
        colorToolbarGradientLight =
            DM::SmartMixColors(IsDefaultWinXPColors(), ThemeSysColor(m_hThemeWindow, kVs2005Window), 1, 3, 2);
      }
      if (bBlue) {
        colorCaptionGradientDark = DM::ColorPercent(colorCaptionGradientDark, 90);
        colorCaptionGradientLight = DM::ColorPercent(colorCaptionGradientLight, 115);
        colorBarBorder = DM::ColorPercent(colorBarBorder, 85);
      }
      if (bOlive) {
        colorBarBorder = DM::ColorPercent(colorBarBorder, 110);
        // Takes the bar border just raised to 110 percent. This has to happen before the border is
        // overwritten with the toolbar colour below.
        colorCaptionGradientDark = colorBarBorder;
        colorCaptionGradientLight = DM::ColorPercent(colorCaptionGradientLight, 120);
        colorXPHighlightPressed = g.colorHighlight;
        colorXPHighlight = DM::ColorPercent(g.colorHighlight, 124);
        colorXPHighlightChecked = DM::ColorPercent(ThemeSysColor(m_hThemeWindow, kGradientActive), 98);
        // A brush keeps the colour it was created with, so changing the colour members isn't
        // enough and the three brushes are made again.
        Remake(brushXPHighlightPressed, colorXPHighlightPressed);
        Remake(brushXPHighlight, colorXPHighlight);
        Remake(brushXPHighlightChecked, colorXPHighlightChecked);
      }
      // Uses the toolbar's dark end after its scaling to 83 percent for blue and olive. It comes
      // after the olive branch, which still needs the earlier border for its caption.
      if (standardScheme != KIT_XPSCHEME_SILVER) colorBarBorder = colorToolbarGradientDark;
      if (bBlue || bOlive) {
        // Derived from the toolbar's light end as recomputed above, so the pane and the toolbar
        // stay in step.
        colorPaneGradientLight = DM::ColorPercent(colorToolbarGradientLight, 95);
        colorPaneGradientDark = DM::ColorPercent(colorPaneGradientDark, 97);
      }
      colorDisabledImageTone = DM::SmartMixColors(colorToolbarGradientDark, colorToolbarGradientLight, 0.92, 1, 2);
      colorPressedBorder = DM::SmartMixColors(colorHighlightBorder, g.colorBarDkShadow, 0.8, 1, 2);
    }
  }

  // The bar background is taken at 107 percent with scheme brushes and unchanged otherwise.
  // OnFillXPArea uses this brush for an open menu button.
  Remake(brushBarBkgndLight, bSchemeBrushes ? DM::ColorPercent(colorBarBkgnd, 107) : colorBarBkgnd);
  // Used for checked items in popup menus, where the blue and olive schemes replace the pressed
  // brush with this one.
  Remake(brushThemeHighlight,
         bSchemeBrushes ? ThemeSysColor(m_hThemeWindow, kHighlight) : colorXPHighlightPressed);
  // The old pen must go before CreatePen can attach a new one. If there is no border colour the
  // pen stays without a handle, which OnDrawTab tests for.
  penTabBorder.DeleteObject();
  if (colorTabBorder != (COLORREF)-1) penTabBorder.CreatePen(PS_SOLID, 1, colorTabBorder);
  colorInactiveTabText = g.colorBarDkShadow;
  // On a low-colour display the separator keeps the colour that the base refresh gave it.
  if (!IsLowColor()) colorSeparator = DM::ColorPercent(g.colorBarFace, 84);
  // Comes last, when the colours above have their final values.
  RemakeOwnedObjects();
}

// ---- Docking captions and caption buttons -----------------------------------------------------------

COLORREF CKitVisualManagerVS2005::OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption,
                                                          CRect rectButtons) {
  // Goes straight to the XP version, past the 2003 one, when there is nothing to draw on or too
  // few colours for this style.
  if (pDC == nullptr || IsLowColor())
    return CKitVisualManagerXP::OnDrawDockingBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
  const CKitGlobalData& g = g_KitGlobalData;
  if (bActive) {
    // A range test, so it relies on the scheme constants being numbered in order from blue to
    // silver. Other values get the plain active caption brush.
    if (standardScheme >= KIT_XPSCHEME_BLUE && standardScheme <= KIT_XPSCHEME_SILVER) {
      Gradient(pDC, rectCaption, g.colorHighlight, DM::ColorPercent(g.colorHighlight, 130));
      return g.colorHighlightText;
    }
    pDC->FillRect(&rectCaption, &g_KitGlobalData.brushActiveCaption);
    return g.colorCaptionText;
  }
  CRect rect = rectCaption;
  // An inactive caption is filled and framed one pixel row lower than the rectangle passed in; the
  // caller's copy is not changed.
  rect.bottom++;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
  // Draw3dRect fills with solid colours and so changes the background colour of the device
  // context; it is saved here and put back afterwards.
  const COLORREF clrBk = pDC->GetBkColor();
  pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarShadow);
  pDC->SetBkColor(clrBk);
  const COLORREF clrTone = DM::ColorPercent(colorPaneGradientDark, 87);
  // One bright channel is enough for black text. A tone of RGB(200, 100, 100) gives black, while
  // RGB(192, 192, 192) gives white because the comparison is strict.
  const BOOL bLight = GetRValue(clrTone) > 192 || GetGValue(clrTone) > 192 || GetBValue(clrTone) > 192;
  return bLight ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void CKitVisualManagerVS2005::OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                                  BOOL bMaximized, BOOL bDisabled, int nImageID) {
  // What remains for the code below is an inactive caption's button without a foreground colour of
  // its own.
  if (pDC == nullptr || pButton == nullptr || bActive || pButton->GetForegroundColor() != (COLORREF)-1) {
    CKitVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
    return;
  }
  const CRect rect = pButton->GetRect();
  // With -1 the caller leaves the choice of image to the button, which picks it by orientation and
  // maximized state.
  if (nImageID == -1) nImageID = pButton->GetIconID(bHorz, bMaximized);
  // A disabled button gets no frame, even while the mouse is over it or it is held down.
  if (!bDisabled && (pButton->IsHighlighted() || pButton->IsPushed())) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
    const COLORREF clrBk = pDC->GetBkColor();
    pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarDkShadow, g_KitGlobalData.colorBarDkShadow);
    pDC->SetBkColor(clrBk);
  }
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  // Centres the glyph with whole pixels: a 9 pixel glyph in a 16 pixel button starts 3 pixels from
  // the left, and the odd pixel falls on the right.
  const int x = rect.left + (rect.Width() - sizeGlyph.cx) / 2;
  const int y = rect.top + (rect.Height() - sizeGlyph.cy) / 2;
  GetCaptionButtonHighlightColor(pDC, pButton, nImageID, FALSE, bDisabled, x, y);
}

// ---- Tabs ---------------------------------------------------------------------------------------------

void CKitVisualManagerVS2005::OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) {
  // The null tests must stay ahead of Is3DTabWnd, which uses the pointer at once.
  if (pDC == nullptr || pTabWnd == nullptr || Is3DTabWnd(pTabWnd) || IsLowColor()) {
    CKitVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
    return;
  }
  const CKitGlobalData& g = g_KitGlobalData;
  if (pTabWnd->IsFlatTab() || pTabWnd->IsOneNoteSharedScroll()) {
    pDC->FillRect(&rect, pTabWnd->IsDialogControl() ? &g_KitGlobalData.brushBtnFace : &g_KitGlobalData.brushBarFace);
    return;
  }
  // The owning bar can be asked for only through the 2003 interface. Without that interface or
  // without an owner, the area gets the button face brush at the end.
  CKitLookTabWnd2003* p2003 = dynamic_cast<CKitLookTabWnd2003*>(pTabWnd);
  CKitLookBar* pOwner = p2003 != nullptr ? p2003->GetOwnerDockingBar() : nullptr;
  if (pOwner != nullptr) {
    // The owning pane's background continues under the tabs, lined up with the work area.
    CRect rectWorkArea = g.workArea;
    CWnd* pWnd = pTabWnd->GetLookWnd();
    // The work area is in screen coordinates and the fill needs those of the tab window. Without a
    // window the rectangle is used unconverted.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) pWnd->ScreenToClient(&rectWorkArea);
    const CRect rectTabs = pTabWnd->GetTabsArea();
    CRect rectFill = rectWorkArea;
    // The fill begins at whichever left edge lies further out. With the work area at -200 and the
    // tabs at 4 it starts at -200, so the background lines up with its neighbours.
    rectFill.left = std::min(rectWorkArea.left, rectTabs.IsRectEmpty() ? rect.left : rectTabs.left);
    SavedDC saved(pDC);
    // The fill rectangle can be far larger than the tabs area, so clipping keeps the painting
    // inside the part to be erased.
    pDC->IntersectClipRect(&rect);
    OnFillBarBackground(pDC, pOwner, rectFill, rect);
    return;
  }
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
}

void CKitVisualManagerVS2005::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) {
  if (pDC == nullptr || pTabWnd == nullptr) return;
  // These styles keep the 2003 drawing; what passes this test is drawn by the XP version further
  // down.
  if (Is3DTabWnd(pTabWnd) || pTabWnd->IsFlatTab() || pTabWnd->IsOneNoteSharedScroll()) {
    // The pen has no handle when there is no border colour, and the tab is then drawn with
    // whatever pen is already selected.
    if (bIsActive && pTabWnd->IsOneNoteSharedScroll() && penTabBorder.GetSafeHandle() != nullptr) {
      CPen* pOld = pDC->SelectObject(&penTabBorder);
      CKitVisualManager2003::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
      // The member pen must not stay selected, since the next colour refresh deletes it.
      pDC->SelectObject(pOld);
      return;
    }
    CKitVisualManager2003::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
    return;
  }
  if (!bIsActive) {
    CKitVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
    return;
  }
  // The active tab: window text on the bar window colour.
  ActiveTabOnWindowColor view(pTabWnd, iTab);
  const COLORREF clrOld = pDC->SetTextColor(g_KitGlobalData.colorWindowText);
  // Passes the view instead of the real window, so the XP code picks up the changed background
  // colour without any change to the window's own colours.
  CKitVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, &view);
  pDC->SetTextColor(clrOld);
}

void CKitVisualManagerVS2005::GetTabFrameColors(CKitLookTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                                COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                                COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack) {
  // Fills all the output values first; the lines below then replace just two of the colours.
  CKitVisualManager2003::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                           pbrFace, pbrBlack);
  if (pTabWnd != nullptr && pTabWnd->IsOneNoteSharedScroll() && colorTabBorder != (COLORREF)-1)
    clrDark = colorTabBorder;
  // With the highlight equal to the face colour, a highlight edge no longer stands out against the
  // tab.
  clrHighlight = clrFace;
}

// Gives no border when the tab style is 6 and 3 for every other style.
int CKitVisualManagerVS2005::GetDockingTabsBordersSize() { return g_nKitTabbedBarTabStyle == kVS2005TabStyle ? 0 : 3; }
int CKitVisualManagerVS2005::GetMDITabsBordersSize() { return 1; }

// ---- Toolbars and menus -----------------------------------------------------------------------------

void CKitVisualManagerVS2005::OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) {
  // A null bar or one without these interfaces makes the casts null, and the separator is then
  // drawn in the rectangle as given.
  CKitLookBarXP* pXP = dynamic_cast<CKitLookBarXP*>(pBar);
  CKitLookBar2003* p2003 = dynamic_cast<CKitLookBar2003*>(pBar);
  if (pXP != nullptr && pXP->GetLookBarKind() == KitBarToolBar && p2003 != nullptr) {
    // Centre the separator on the buttons of a row taller (or wider) than they are.
    const CSize sizeRow = p2003->GetRowSize();
    const CSize sizeButton = p2003->GetLookButtonSize();
    if (bIsHoriz) {
      // For a row 30 high with buttons 22 high the top moves down by 4. The bottom stays, so the
      // rectangle gets shorter, and a row no taller than its buttons changes nothing.
      const int nHalf = (sizeRow.cy - sizeButton.cy) / 2;
      if (nHalf > 0) rect.top += nHalf;
    } else {
      // The same rule for the other direction, with widths and the left edge.
      const int nHalf = (sizeRow.cx - sizeButton.cx) / 2;
      if (nHalf > 0) rect.left += nHalf;
    }
  }
  CKitVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}

void CKitVisualManagerVS2005::OnFillXPArea(CDC* pDC, CRect rect, CBrush* pBrush, CKitLookButton* pButton) {
  // Just the blue and olive schemes swap brushes here; for the others the call goes on to the 2003
  // version.
  if (pDC != nullptr && pButton != nullptr &&
      (standardScheme == KIT_XPSCHEME_BLUE || standardScheme == KIT_XPSCHEME_OLIVE)) {
    // Compares the brush's address and not its colour, so the swap happens only if the caller
    // passes this very member.
    if (pBrush == &brushXPHighlightPressed && pButton->IsInPopupMenu() &&
        (pButton->GetButtonStyle() & KIT_TBBS_CHECKED) != 0) {
      CKitVisualManagerXP::OnFillXPArea(pDC, rect, &brushThemeHighlight, pButton);
      return;
    }
    CKitLookButtonXP* pXP = dynamic_cast<CKitLookButtonXP*>(pButton);
    // Meant for a menu button on a bar whose menu is open; items inside a popup menu are left out.
    if (pXP != nullptr && pXP->IsMenuButton() && pButton->IsDroppedDown() && !pButton->IsInPopupMenu()) {
      CKitVisualManagerXP::OnFillXPArea(pDC, rect, &brushBarBkgndLight, pButton);
      return;
    }
  }
  CKitVisualManager2003::OnFillXPArea(pDC, rect, pBrush, pButton);
}

COLORREF CKitVisualManagerVS2005::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd,
                                                         BOOL bActive) {
  if (pDC != nullptr && pFrameWnd != nullptr && pFrameWnd->HostsToolBar()) {
    // The system owns this brush and FromHandle merely wraps it, so nothing has to be deleted. The
    // active state makes no difference for a frame with a toolbar.
    pDC->FillRect(&rectCaption, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNSHADOW)));
    return g_KitGlobalData.colorCaptionText;
  }
  return CKitVisualManagerXP::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
}

COLORREF CKitVisualManagerVS2005::GetPropListGroupColor(CKitLookPropList* pPropList) {
  // Calls the root class directly, past both the 2003 and the XP look.
  if (s_bUseSchemeColors) return CKitVisualManager::GetPropListGroupColor(pPropList);
  // A missing list counts as one on a bar, so null is allowed and gives the light bar colour.
  const BOOL bBarColors = pPropList == nullptr || !pPropList->IsDialogControl();
  return bBarColors ? g_KitGlobalData.colorBarLight : g_KitGlobalData.colorBtnLight;
}

void CKitVisualManagerVS2005::OnDrawTasksPaneBorder(CDC* pDC, CRect rect) {
  if (pDC == nullptr) return;
  // Saved because drawing the frame changes it, as in the docking caption.
  const COLORREF clrBk = pDC->GetBkColor();
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarShadow);
  pDC->SetBkColor(clrBk);
}

// ---- Auto-hide buttons ----------------------------------------------------------------------------------

int CKitVisualManagerVS2005::GetAutoHideButtonMargin() const { return g_nKitAutoHideButtonMargin; }

// Writes the outline as an open line into pts and returns the number of points. It starts and ends
// on the side facing the pane. An empty rectangle or room for fewer than six points, the size of
// the plain shape, gives 0.
int CKitVisualManagerVS2005::GetAutoHideButtonOutline(const CRect& rect, DWORD dwAlign, BOOL bOverlapping, CPoint* pts,
                                                      int nMaxPoints) {
  dwAlign &= 0xF000;
  // The mask 0x5000 joins the left value 0x1000 and the right value 0x4000.
  const BOOL bVertEdge = (dwAlign & 0x5000) != 0;  // left or right: the button runs down
  // Work in a frame where the button runs along x, the edge facing the pane is at "base" and
  // the far side (toward the frame's edge) at "far"; then map back.
  const int nLength = bVertEdge ? rect.Height() : rect.Width();
  const int nDepth = bVertEdge ? rect.Width() : rect.Height();
  if (nLength <= 0 || nDepth <= 0 || nMaxPoints < 6) return 0;

  // Canonical points: u along the button from 0 to nLength - 1, v across from the base 0 to
  // the far side nDepth - 1.
  std::vector<CPoint> canon;
  // The last pixel row counted from 0, so a depth of 10 gives 9.
  const int nFar = nDepth - 1;
  if (bOverlapping) {
    // A slanted leading edge like a VS2005 tab: from the corner on the pane's side it climbs
    // two pixels toward the far side for each pixel along while more than four pixels from
    // the far side, then one pixel per pixel.
    int u = 0, v = 0;
    canon.emplace_back(u, v);
    // For depth 10 and length 30 the steps reach (0,2), (1,2), (1,4), (2,4), (2,6) and (3,6),
    // where 3 pixels remain and the loop ends. The next loop adds (4,7), (5,8) and (6,9).
    while (nFar - v > 4 && u + 1 < nLength) {
      v = std::min(v + 2, nFar);
      canon.emplace_back(u, v);
      ++u;
      canon.emplace_back(u, v);
    }
    // Also stops at the end of a short button. With depth 10 and length 4 it adds nothing, and the
    // far side then runs at 6 instead of 9.
    while (v < nFar && u + 1 < nLength) {
      ++u;
      ++v;
      canon.emplace_back(u, v);
    }
    canon.emplace_back(nLength - 1, v);
    canon.emplace_back(nLength - 1, 0);
  } else {
    // The corners are cut by 2 pixels, or less on a small button so that the two cuts can't cross:
    // a length of 4 gives 1 and a length of 2 gives none.
    const int c = std::min(2, std::min(nFar, (nLength - 1) / 2));
    canon.emplace_back(0, 0);
    canon.emplace_back(0, nFar - c);
    canon.emplace_back(c, nFar);
    canon.emplace_back(nLength - 1 - c, nFar);
    canon.emplace_back(nLength - 1, nFar - c);
    canon.emplace_back(nLength - 1, 0);
  }

  // The far side lies toward the frame edge the button is docked at.
  int n = 0;
  for (const CPoint& p : canon) {
    // An outline with more points than the buffer holds loses its last ones, so callers should
    // pass ample room.
    if (n >= nMaxPoints) break;
    CPoint q;
    switch (dwAlign) {
      case 0x1000:  // left: far side at the left
        // In a rectangle 10 wide at the origin, the base point (0,0) lands at x 9 and the far
        // point (6,9) at (0,6).
        q = CPoint(rect.right - 1 - p.y, rect.top + p.x);
        break;
      case 0x4000:  // right: far side at the right
        q = CPoint(rect.left + p.y, rect.top + p.x);
        break;
      case 0x2000:  // top: far side at the top
        q = CPoint(rect.left + p.x, rect.bottom - 1 - p.y);
        break;
      default:  // bottom: far side at the bottom
        q = CPoint(rect.left + p.x, rect.top + p.y);
        break;
    }
    pts[n++] = q;
  }
  return n;
}

// Clips to the slanted outline and then fills the whole rectangle, so the gradient itself needs no
// knowledge of the shape.
void CKitVisualManagerVS2005::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* pButton) {
  if (pDC == nullptr || !g_bKitAutoHideButtonOverlapping) return;
  const DWORD dwAlign = AutoHideAlignment(pButton);
  CPoint pts[256];
  const int n = GetAutoHideButtonOutline(rect, dwAlign, TRUE, pts, 256);
  // A region needs at least three points; an empty rectangle also ends here with 0.
  if (n < 3) return;
  // Region edges are exclusive on the right and bottom: widen the outline by one there.
  CPoint ptsRgn[256];
  for (int i = 0; i < n; ++i) {
    ptsRgn[i] = pts[i];
    // With a right edge at 30 the outline's last column is 29 and becomes 30 here; otherwise the
    // fill would stop a pixel short of the border.
    if (ptsRgn[i].x == rect.right - 1) ptsRgn[i].x = rect.right;
    if (ptsRgn[i].y == rect.bottom - 1) ptsRgn[i].y = rect.bottom;
  }
  SavedDC saved(pDC);
  CRgn rgn;
  rgn.CreatePolygonRgn(ptsRgn, n, WINDING);
  // RGN_AND narrows the clip already in force, so parts that the caller has excluded stay
  // untouched.
  pDC->SelectClipRgn(&rgn, RGN_AND);
  // The 2003 version paints under the clip set above, so its fill gets the slanted shape too.
  if (IsLowColor()) {
    CKitVisualManager2003::OnFillAutoHideButtonBackground(pDC, rect, pButton);
    return;
  }
  const BOOL bVertEdge = dwAlign == 0x1000 || dwAlign == 0x4000;
  // The last argument depends on the edge, so buttons on the left and right are filled along the
  // other axis than those at the top and bottom.
  Gradient(pDC, rect, colorPaneGradientDark, colorPaneGradientLight, !bVertEdge);
}

void CKitVisualManagerVS2005::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect /*rectBorderSize*/,
                                                         CKitAutoHideButton* pButton) {
  if (pDC == nullptr) return;
  CPoint pts[256];
  // Unlike the fill, the border is drawn with overlapping off as well, and then follows the plain
  // shape with cut corners.
  const int n =
      GetAutoHideButtonOutline(rectBounds, AutoHideAlignment(pButton), g_bKitAutoHideButtonOverlapping, pts, 256);
  if (n < 2) return;
  CPen pen(PS_SOLID, 1, g_KitGlobalData.colorBarShadow);
  CPen* pOld = pDC->SelectObject(&pen);
  // The line isn't closed, so the side facing the pane stays without a border.
  pDC->Polyline(pts, n);
  // Polyline leaves the last point out; it belongs to the outline.
  pDC->SetPixel(pts[n - 1], g_KitGlobalData.colorBarShadow);
  // The local pen must be deselected before it is destroyed at the end of the method.
  pDC->SelectObject(pOld);
}
