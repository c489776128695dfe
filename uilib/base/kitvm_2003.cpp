// The Office 2003 look: construction, the scheme palette and the answers. The drawing is in
// kitvm_2003_draw.cpp.
#include "uilib/base/kitvm_2003.h"

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvm_draw_internal.h"

// Builds every colour from one base colour, read from the window theme or else the shared bar
// face, and keeps the results in members, pens and brushes that the answers hand out.
// Update2003SystemColors is the one path that fills them: it picks the scheme, writes the bar
// colours in g_KitGlobalData, runs the XP update, then derives the gradients and GDI objects in
// that order. The constructor and OnUpdateSystemColors both go through it. The global bar colours
// are shared state, so a rebuild changes them for other readers too. Low colour and high contrast
// take a separate flat palette, and several answers then fall back to the XP look.
IMPLEMENT_DYNCREATE(CKitVisualManager2003, CKitVisualManagerXP)

KitVisualManager2003Hooks g_KitVisualManager2003Hooks;

// When TRUE, the scheme comes from GetStandardWinXPTheme without looking at the main window. When
// FALSE, the main window must exist and have a theme handle. It is read while the palette is
// built, so a change shows only after the next Update2003SystemColors.
BOOL CKitVisualManager2003::s_bFollowSystemScheme = TRUE;
// FALSE turns any recognised scheme into KIT_XPSCHEME_NONE during the next palette build, while
// KIT_XPSCHEME_UNKNOWN stays as it is.
BOOL CKitVisualManager2003::s_bUseSchemeColors = TRUE;
BOOL CKitVisualManager2003::s_bThemedStatusBar = TRUE;

namespace {

using kitdraw::Remake;

using DM = CKitDrawManager;

// The system colour indexes read through the themes.
constexpr int kWindow = 5;         // COLOR_WINDOW
constexpr int kActiveCaption = 2;  // COLOR_ACTIVECAPTION
constexpr int kBtnFace = 15;       // COLOR_3DFACE
constexpr int kBtnShadow = 16;     // COLOR_3DSHADOW
constexpr int kBtnHighlight = 20;  // COLOR_3DHIGHLIGHT
constexpr int kBtnDkShadow = 21;   // COLOR_3DDKSHADOW
constexpr int kBtnLight = 22;      // COLOR_3DLIGHT
constexpr int kMenuHilight = 29;   // COLOR_MENUHILIGHT

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

CKitVisualManager2003::CKitVisualManager2003(BOOL bTemporary) : CKitVisualManagerXP(bTemporary) {
  colorScheme = KIT_XPSCHEME_UNKNOWN;

  // The base constructor has already run, so these assignments replace whatever layout values it
  // chose.
  m_nTasksPaneHorzMargin = 8;
  m_nTasksPaneVertMargin = 8;
  m_nTasksGroupHorzOffset = 8;
  m_nTasksGroupVertOffset = 18;
  m_nTasksGroupCaptionHorzOffset = 3;
  m_nTasksGroupCaptionVertOffset = 3;
  m_nTasksHorzOffset = 8;
  m_nTasksIconHorzOffset = 5;
  m_nTasksIconVertOffset = 4;
  m_bOffice2003Option = TRUE;
  m_nMenuShadowDepth = 3;
  // Office 2003 toolbar images are neither shadowed when hot nor faded when idle.
  m_bShadowHighlightedImage = FALSE;
  m_bFadeInactiveImage = FALSE;

  // Comes last because it needs the theme handles and function pointers of the constructed base.
  // From here on the colour members can be used without waiting for a system colour change.
  Update2003SystemColors();
}

CKitVisualManager2003::~CKitVisualManager2003() = default;

// ---- Theme reads -------------------------------------------------------------------------------

COLORREF CKitVisualManager2003::ThemeSysColor(HTHEME hTheme, int nColor) const {
  // Both the handle and the function pointer are needed. Without either one the index is looked up
  // in the shared system colours, so callers may pass a null handle.
  if (hTheme != nullptr && m_pfGetThemeSysColor != nullptr) return m_pfGetThemeSysColor(hTheme, nColor);
  return g_KitGlobalData.GetColor(nColor);
}

// Reads one theme property and gives back clrDefault when there is no theme, no reader function,
// or the read does not return S_OK. Callers therefore never see the zero placed in clr beforehand,
// unless the theme itself reports it.
COLORREF CKitVisualManager2003::ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF clrDefault) const {
  if (hTheme == nullptr || m_pfGetThemeColor == nullptr) return clrDefault;
  COLORREF clr = 0;
  if (m_pfGetThemeColor(hTheme, nPart, nState, nProp, &clr) != S_OK) return clrDefault;
  return clr;
}

// Tests the display state on every call instead of a stored flag. At 8 bits per pixel there are at
// most 256 colours, too few for smooth gradients, and high contrast must keep the user's own
// colours.
BOOL CKitVisualManager2003::IsLowColor() {
  return g_KitGlobalData.bitsPerPixel <= 8 || g_KitGlobalData.IsHighContrastMode();
}

void CKitVisualManager2003::Gradient(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz) {
  // An empty rectangle includes one with zero or negative width or height, so a reversed rectangle
  // paints nothing. The null test must come before the reference to *pDC below.
  if (pDC == nullptr || rect.IsRectEmpty()) return;
  CKitDrawManager dm(*pDC);
  dm.FillGradient(rect, a, b, bHorz);
}

// One open handle out of these six is enough for TRUE, so a caller must still check the particular
// handle it wants to draw with.
BOOL CKitVisualManager2003::IsWindowsThemingActive() const {
  return m_hThemeWindow != nullptr || m_hThemeButton != nullptr || m_hThemeToolBar != nullptr ||
         m_hThemeStatusBar != nullptr || m_hThemeComboBox != nullptr || m_hThemeRebar != nullptr;
}

// Returns a colour, not a flag: the base from which the palette is mixed. With scheme colours and
// a window theme it is the menu highlight; otherwise it is the current bar face, so the result
// then depends on whether UpdateOffice2003Colors has already run.
COLORREF CKitVisualManager2003::IsDefaultWinXPColors() {
  if (useSchemeColors && m_hThemeWindow != nullptr) return ThemeSysColor(m_hThemeWindow, kMenuHilight);
  return g_KitGlobalData.colorBarFace;
}

COLORREF CKitVisualManager2003::GetWindowColor() const { return ThemeSysColor(m_hThemeWindow, kWindow); }

// ---- The palette -------------------------------------------------------------------------------

void CKitVisualManager2003::UpdateOffice2003Colors() {
  // Reads colorScheme and useSchemeColors, so both must be settled before this is called.
  CKitGlobalData& g = g_KitGlobalData;
  // The same test as IsLowColor, plus the case without a scheme. All three cases take plain system
  // colours, read through the button theme when it is open.
  if (g.bitsPerPixel <= 8 || !useSchemeColors || g.IsHighContrastMode()) {
    g.colorBarFace = ThemeSysColor(m_hThemeButton, kBtnFace);
    g.colorBarShadow = ThemeSysColor(m_hThemeButton, kBtnShadow);
    g.colorBarHighlight = ThemeSysColor(m_hThemeButton, kBtnHighlight);
    g.colorBarDkShadow = ThemeSysColor(m_hThemeButton, kBtnDkShadow);
    g.colorBarLight = ThemeSysColor(m_hThemeButton, kBtnLight);
  } else {
    const COLORREF b = IsDefaultWinXPColors();
    const COLORREF w = ThemeSysColor(m_hThemeWindow, kWindow);
    COLORREF face;
    switch (colorScheme) {
      case KIT_XPSCHEME_OLIVE:
        // Olive mixes the same two colours that Update2003SystemColors later stores as the dark
        // and light toolbar gradient. Those members are not set yet at this point, so the formulas
        // are repeated; a change to one place needs the same change in the other.
        face = DM::SmartMixColors(DM::ColorPercent(b, 120), DM::SmartMixColors(b, w, 1, 2, 1), 1, 2, 1);
        break;
      case KIT_XPSCHEME_SILVER:
        // Silver mixes its dark toolbar colour with its light pane colour, again by the formulas
        // used later in Update2003SystemColors, and then takes 95 percent of the result.
        face = DM::ColorPercent(
            DM::SmartMixColors(DM::SmartMixColors(b, ThemeSysColor(m_hThemeWindow, kBtnFace), 0.75, 2, 1),
                               DM::SmartMixColors(b, w, 1.03, 1, 1), 1, 1, 1),
            95);
        break;
      default:
        // Reached for blue, since this branch runs only with scheme colours. It asks for the menu
        // highlight directly instead of using b, so without a window theme it gets the system
        // colour and not the earlier bar face.
        face = DM::SmartMixColors(ThemeSysColor(m_hThemeWindow, kMenuHilight), w, 1, 1, 1);
        break;
    }
    g.colorBarFace = face;
    // The edge colours are percentages of the face: 70 and 50 for the shadows, 130 and 110 for the
    // highlights. With a scheme above low colour, Update2003SystemColors later replaces the dark
    // shadow, and the plain shadow too except in silver.
    g.colorBarShadow = DM::ColorPercent(face, 70);
    g.colorBarHighlight = DM::ColorPercent(face, 130);
    g.colorBarDkShadow = DM::ColorPercent(face, 50);
    g.colorBarLight = DM::ColorPercent(face, 110);
  }
  // A GDI brush keeps the colour it was created with, so the shared brush has to be made again
  // whenever the face changes.
  Remake(g.brushBarFace, g.colorBarFace);
}

void CKitVisualManager2003::OnUpdateSystemColors() { Update2003SystemColors(); }

// Rebuilds the whole palette. The order is fixed: themes, scheme, shared bar colours, XP update,
// then this look's own colours, because each stage reads what the earlier ones wrote.
void CKitVisualManager2003::Update2003SystemColors() {
  CKitGlobalData& g = g_KitGlobalData;

  // The scheme in use.
  ReopenThemes();
  // If the system scheme is not followed and the window theme function is missing, this stays
  // FALSE and the scheme ends up unknown. The same happens when the palette is built before a main
  // window exists.
  BOOL bTakeScheme = s_bFollowSystemScheme;
  if (!bTakeScheme && m_pfGetWindowTheme != nullptr) {
    CWnd* pMain = ::AfxGetMainWnd();
    bTakeScheme =
        pMain != nullptr && pMain->GetSafeHwnd() != nullptr && m_pfGetWindowTheme(pMain->GetSafeHwnd()) != nullptr;
  }
  colorScheme = bTakeScheme ? GetStandardWinXPTheme() : KIT_XPSCHEME_UNKNOWN;
  if (!s_bUseSchemeColors && colorScheme != KIT_XPSCHEME_UNKNOWN) colorScheme = KIT_XPSCHEME_NONE;
  // Depends on the order of the enumerators: blue, olive and silver must stay within this range,
  // and the unknown and none values outside it.
  useSchemeColors = colorScheme >= KIT_XPSCHEME_BLUE && colorScheme <= KIT_XPSCHEME_SILVER;

  // Must follow the two assignments above, and precede the XP update so that the update runs with
  // the new bar colours in place.
  UpdateOffice2003Colors();
  // The class qualifier is essential: an unqualified call would reach this class's override, which
  // calls back into this function without end. The colorXPHighlight members used below must be
  // current by the time this returns.
  CKitVisualManagerXP::OnUpdateSystemColors();
  // GetTabColorOfBar falls back to this colour. COLORREF holds red in the lowest byte, so the
  // value is red 255, green 255, blue 213.
  m_clrPlannerMarker = 0x00D5FFFF;

  if (IsLowColor()) {
    // Each gradient pair receives one and the same colour, so code that still draws from dark to
    // light produces a flat fill.
    colorTasksPaneGradientDark = colorTasksPaneGradientLight = g.colorBarFace;
    colorTasksGroupCaptionDark = colorTasksGroupCaptionLight = g.colorBarFace;
    colorTasksGroupCaptionSpecialDark = colorTasksGroupCaptionSpecialLight = g.colorBarFace;
    colorTasksGroupAreaLight = colorTasksGroupAreaDark = g.colorBarWindow;
    colorTasksGroupAreaSpecialLight = colorTasksGroupAreaSpecialDark = g.colorBarWindow;
    colorTasksGroupBorder = g.colorBtnShadow;
    colorToolbarGradientLight = colorPaneGradientLight = g.colorBarLight;
    // The other gradient colours are not used without gradients; they take flat bar colours so
    // that nothing is painted from stale values.
    colorToolbarGradientDark = colorPaneGradientDark = g.colorBarFace;
    colorBarGradientAltLight = colorToolbarGradientLight;
    colorBarGradientAltDark = colorToolbarGradientDark;
    colorBarBorder = colorGripperDark = g.colorBarShadow;
    colorCaptionGradientDark = colorCaptionGradientLight = g.colorBarShadow;
    colorHighlightGradientTop = colorHighlightGradientBottom = colorXPHighlight;
    colorPressedGradientTop = colorPressedGradientBottom = colorXPHighlightPressed;
    colorCheckedGradientTop = colorCheckedGradientBottom = colorXPHighlightChecked;
    // This value means that there is no menu item colour. GetGridLineColor tests for it, but
    // GetBaseThemeColor returns it unchanged, so its callers must be ready for it.
    colorMenuItemHighlight = (COLORREF)-1;
    colorOutlookCaptionLight = g.colorBarShadow;
    colorOutlookCaptionDark = g.colorBarDkShadow;
    colorPlannerHighlight = colorXPHighlight;
    colorDisabledImageTone = g.colorBtnHighlight;
    Remake(penTasksGroupBorder, g.colorBtnShadow);
    Remake(penGridExpandBoxLight, g.colorBtnLight);
    Remake(penGridExpandBoxDark, g.colorBtnShadow);
    // The early return skips the second call at the end of the function, so this path has to
    // refresh the pens and brushes itself.
    RemakeOwnedObjects();
    return;
  }

  // Without scheme colours this is the bar face, which UpdateOffice2003Colors has refreshed by
  // now; with them and a window theme it is the menu highlight.
  const COLORREF b = IsDefaultWinXPColors();
  auto win = [this](int i) { return ThemeSysColor(m_hThemeWindow, i); };

  switch (colorScheme) {
    case KIT_XPSCHEME_OLIVE:
      colorToolbarGradientDark = DM::ColorPercent(b, 120);
      colorPaneGradientDark = DM::SmartMixColors(b, win(kBtnFace), 0.87, 1, 3);
      colorToolbarGradientLight = DM::SmartMixColors(b, win(kWindow), 1, 2, 1);
      colorPaneGradientLight = DM::SmartMixColors(b, win(kWindow), 1.03, 1, 1);
      break;
    case KIT_XPSCHEME_SILVER:
      colorToolbarGradientDark = DM::SmartMixColors(b, win(kBtnFace), 0.75, 2, 1);
      colorPaneGradientDark = DM::ColorPercent(b, 120);
      colorToolbarGradientLight = DM::SmartMixColors(b, win(kBtnHighlight), 0.98, 1, 1);
      colorPaneGradientLight = DM::SmartMixColors(b, win(kWindow), 1.03, 1, 1);
      break;
    // Serves blue as well as the case without a scheme. The light colour is mixed with arguments
    // 1.03, 1, 1 for blue and 1.0, 1, 4 otherwise, and the toolbar and pane share it.
    default: {
      const BOOL bBlue = colorScheme == KIT_XPSCHEME_BLUE;
      colorToolbarGradientDark = DM::SmartMixColors(b, win(kBtnFace), 0.93, 2, 1);
      colorPaneGradientDark = DM::SmartMixColors(b, win(kBtnLight), 0.99, 2, 1);
      colorToolbarGradientLight = colorPaneGradientLight =
          DM::SmartMixColors(b, win(kWindow), bBlue ? 1.03 : 1.0, 1, bBlue ? 1 : 4);
      break;
    }
  }
  colorBarGradientAltLight = colorToolbarGradientLight;
  colorBarGradientAltDark = DM::ColorPercent(colorToolbarGradientDark, 98);

  if (useSchemeColors) {
    // Each read brings its own fallback colour, so a theme that lacks one of these properties
    // still gives a complete palette.
    const COLORREF a1 = ThemeColor(m_hThemeButton, 1, 0, KIT_TMT_ACCENTCOLORHINT, g.colorHighlight);
    const COLORREF a2 = ThemeColor(m_hThemeButton, 2, 0, KIT_TMT_ACCENTCOLORHINT, g.colorHighlight);
    const COLORREF a3 = ThemeColor(m_hThemeWindow, 18, 0, KIT_TMT_FILLCOLORHINT, g.colorBarWindow);
    colorMenuItemHighlight = DM::SmartMixColors(a1, a2, 1.3, 1, 1);
    colorHighlightGradientTop = DM::SmartMixColors(a1, a3, 1.55, 2, 1);
    colorHighlightGradientBottom = DM::SmartMixColors(a1, a2, 1.03, 2, 1);
    colorPressedGradientTop = DM::SmartMixColors(a1, a3, 1.03, 1, 2);
    // This read and accent5 fall back to g.colorBarShadow, so both must happen before that colour
    // is overwritten further down.
    const COLORREF hint = ThemeColor(m_hThemeButton, 2, 0, KIT_TMT_BORDERCOLORHINT, g.colorBarShadow);
    Remake(brushFloatingBorder, DM::SmartMixColors(hint, b, 0.84, 1, 4));
    const COLORREF accent5 = ThemeColor(m_hThemeButton, 1, 5, KIT_TMT_ACCENTCOLORHINT, g.colorBarShadow);
    if (colorScheme == KIT_XPSCHEME_OLIVE) {
      colorCaptionGradientDark = DM::SmartMixColors(hint, b, 0.63, 1, 3);
      colorCaptionGradientLight = DM::SmartMixColors(accent5, b, 1.2, 1, 3);
    } else {
      colorCaptionGradientDark = DM::ColorPercent(win(kActiveCaption), 60);
      // Mixed from the dark caption colour set just above, so the two assignments cannot change
      // places.
      colorCaptionGradientLight =
          DM::SmartMixColors(colorCaptionGradientDark, b, colorScheme == KIT_XPSCHEME_BLUE ? 1.61 : 1.0, 3, 1);
    }
    // Overwrites the percentages from UpdateOffice2003Colors. RemakeOwnedObjects and later readers
    // of the shared colours see the new values, while anything the XP update derived earlier was
    // based on the old ones.
    g.colorBarDkShadow = colorCaptionGradientDark;
    if (colorScheme != KIT_XPSCHEME_SILVER) g.colorBarShadow = DM::SmartMixColors(accent5, b, 1.4, 1, 3);
    colorBarBorder = DM::ColorPercent(colorToolbarGradientDark, colorScheme == KIT_XPSCHEME_SILVER ? 80 : 50);
    colorBarShade1 = DM::ColorPercent(colorToolbarGradientLight, 92);
    colorBarShade2 = DM::ColorPercent(colorToolbarGradientDark, 97);
    // Starts from colorBarGradientAltDark, which is already 98 percent of the dark toolbar colour,
    // so the two percentages apply one after the other.
    colorGripperDark = DM::ColorPercent(colorBarGradientAltDark, 40);
    colorSeparator = DM::ColorPercent(colorBarGradientAltDark, 81);
    colorHighlightBorder = colorGripperDark;
    colorMenuBorder = DM::ColorPercent(b, 80);
    colorOutlookCaptionDark = colorCaptionGradientDark;
    colorOutlookCaptionLight = colorCaptionGradientLight;
    colorPlannerHighlight = 0x005FCBF9;
    Remake(penPlannerHighlight, 0x000355BB);
    colorMenuLight = DM::ColorByRatio(g.colorBarWindow, 0.96, 0.96, 0.96);
  } else {
    colorMenuItemHighlight = (COLORREF)-1;
    // Without a scheme the hot and pressed colours come from the XP look, which is why its update
    // has to run before this point.
    colorHighlightGradientBottom = colorXPHighlightPressed;
    colorHighlightGradientTop = colorXPHighlight;
    colorPressedGradientTop = DM::ColorPercent(colorXPHighlight, 120);
    colorCaptionGradientDark = g.colorBarShadow;
    colorCaptionGradientLight = DM::SmartMixColors(g.colorBarShadow, g.colorBarFace, 1, 1, 1);
    colorBarBorder = DM::ColorPercent(colorToolbarGradientDark, 75);
    colorBarShade2 = colorToolbarGradientDark;
    colorBarShade1 = g.colorBarLight;
    colorGripperDark = g.colorBarShadow;
    colorSeparator = g.colorBarShadow;
    colorOutlookCaptionLight = g.colorBarShadow;
    colorOutlookCaptionDark = g.colorBarDkShadow;
    colorPlannerHighlight = colorXPHighlight;
    Remake(penPlannerHighlight, colorHighlightBorder);
  }

  // These lines join the two branches. The lower end of the hot gradient also ends the pressed
  // gradient and starts the checked one, so changing it in either branch alters all three states.
  colorPressedGradientBottom = colorHighlightGradientBottom;
  colorCheckedGradientTop = colorHighlightGradientBottom;
  // Without a scheme the pressed top is itself 120 percent of colorXPHighlight, so the checked
  // bottom has that step applied twice.
  colorCheckedGradientBottom = DM::ColorPercent(colorPressedGradientTop, 120);
  colorMenuShadowBase = g.colorBarFace;
  colorDisabledImageTone = DM::SmartMixColors(colorToolbarGradientDark, colorToolbarGradientLight, 0.92, 1, 1);

  // Tasks pane.
  if (useSchemeColors && m_hThemeExplorerBar != nullptr) {
    HTHEME t = m_hThemeExplorerBar;
    colorTasksPaneGradientDark = ThemeColor(t, 0, 0, KIT_TMT_GRADIENTCOLOR2, colorPaneGradientDark);
    colorTasksPaneGradientLight = ThemeColor(t, 0, 0, KIT_TMT_GRADIENTCOLOR1, colorPaneGradientLight);
    colorTasksGroupCaptionDark = ThemeColor(t, 8, 0, KIT_TMT_GRADIENTCOLOR2, colorToolbarGradientDark);
    colorTasksGroupCaptionLight = ThemeColor(t, 8, 0, KIT_TMT_GRADIENTCOLOR1, colorToolbarGradientLight);
    colorTasksGroupCaptionSpecialDark = ThemeColor(t, 12, 0, KIT_TMT_GRADIENTCOLOR2, colorCaptionGradientDark);
    colorTasksGroupCaptionSpecialLight = ThemeColor(t, 12, 0, KIT_TMT_GRADIENTCOLOR1, colorCaptionGradientLight);
    colorTasksGroupAreaLight = ThemeColor(t, 5, 0, KIT_TMT_FILLCOLOR, colorToolbarGradientLight);
    // The theme supplies one fill colour per group area, so both ends are equal and the area is
    // flat. The branch without this theme uses two different colours instead.
    colorTasksGroupAreaDark = colorTasksGroupAreaLight;
    colorTasksGroupAreaSpecialLight = ThemeColor(t, 9, 0, KIT_TMT_FILLCOLOR, colorToolbarGradientLight);
    colorTasksGroupAreaSpecialDark = colorTasksGroupAreaSpecialLight;
    colorTasksGroupBorder = ThemeColor(t, 5, 0, KIT_TMT_BORDERCOLOR, colorBarBorder);
  } else {
    colorTasksPaneGradientDark = colorPaneGradientDark;
    colorTasksPaneGradientLight = colorPaneGradientLight;
    colorTasksGroupCaptionDark = colorToolbarGradientDark;
    colorTasksGroupCaptionLight = colorToolbarGradientLight;
    colorTasksGroupCaptionSpecialDark = colorCaptionGradientDark;
    colorTasksGroupCaptionSpecialLight = colorCaptionGradientLight;
    colorTasksGroupAreaLight = colorToolbarGradientLight;
    colorTasksGroupAreaDark = DM::ColorPercent(colorToolbarGradientLight, 97);
    colorTasksGroupAreaSpecialLight = colorToolbarGradientLight;
    colorTasksGroupAreaSpecialDark = colorPaneGradientDark;
    colorTasksGroupBorder = colorBarBorder;
  }
  Remake(penTasksGroupBorder, colorTasksGroupBorder);
  Remake(penGridExpandBoxLight, DM::ColorPercent(colorBarBorder, 210));
  Remake(penGridExpandBoxDark, DM::ColorPercent(colorBarBorder, 75));
  RemakeOwnedObjects();
}

// Brushes and pens made from the colours above (also the XP members this look recoloured).
void CKitVisualManager2003::RemakeOwnedObjects() {
  CKitGlobalData& g = g_KitGlobalData;
  // In low colour brushTabBack is left untouched here, so it stays as the XP update left it.
  if (!IsLowColor()) Remake(brushTabBack, colorToolbarGradientLight);
  Remake(penBarHighlight, g.colorBarHighlight);
  Remake(brushBarFace2003, g.colorBarFace);
  Remake(brushToolbarLight, colorToolbarGradientLight);
  Remake(penSeparator, colorSeparator);
  Remake(penBarBorder, colorBarBorder);
  Remake(penHighlightBorder, colorHighlightBorder);
  Remake(penTasksGroupSpecialBorder, colorTasksGroupBorder);
  Remake(brushMenuLight, colorMenuLight);
  // Above low colour the pen has already been made in either branch, and this line must not
  // replace it. It supplies a pen only when none exists, as when the first palette built is the
  // low colour one.
  if (penPlannerHighlight.GetSafeHandle() == nullptr) Remake(penPlannerHighlight, colorHighlightBorder);
}

// ---- Answers -------------------------------------------------------------------------------------

COLORREF CKitVisualManager2003::GetBaseThemeColor() { return colorMenuItemHighlight; }

COLORREF CKitVisualManager2003::GetThemeColorShade(COLORREF color) {
  // White has no saturation, so the formula below would only turn it into a grey; the button face
  // is used instead.
  if (color == RGB(255, 255, 255)) return g_KitGlobalData.colorBtnFace;
  double h = 0, s = 0, l = 0;
  DM::RGBtoHSL(color, &h, &s, &l);
  // Below full saturation only the lightness drops: 0.50 becomes 0.42. Note the argument order,
  // since RGBtoHSL yields hue, saturation, lightness while HLStoRGB takes hue, lightness,
  // saturation.
  if (s != 1.0) return DM::HLStoRGB(h, l * 0.84, s);
  // At full saturation the hue moves as well: hue 0.50 becomes 0.42, and lightness 0.50 becomes
  // 0.475.
  return DM::HLStoRGB(h * 0.84, l * 0.95, s);
}

COLORREF CKitVisualManager2003::GetTabColorOfBar(CKitLookPlannerView* pView) {
  // A null view and a view without its own background both end as KIT_PLANNER_NO_COLOR, so the
  // next line handles them alike.
  const COLORREF clr = pView != nullptr ? pView->GetBackgroundColor() : KIT_PLANNER_NO_COLOR;
  return clr == KIT_PLANNER_NO_COLOR ? m_clrPlannerMarker : clr;
}

COLORREF CKitVisualManager2003::GetTabColorOfBarDefault(CKitLookPlannerView* pView) { return GetTabColorOfBar(pView); }

COLORREF CKitVisualManager2003::GetSmartDockingHighlightColor(CKitLookPlannerView* pView) {
  // With a null view this is the shade of m_clrPlannerMarker.
  return GetThemeColorShade(GetTabColorOfBarDefault(pView));
}

BOOL CKitVisualManager2003::AlwaysHighlight3DTabs() const { return TRUE; }
BOOL CKitVisualManager2003::IsDockingTabHasBorder() { return FALSE; }
BOOL CKitVisualManager2003::IsToolbarRoundShape(CKitLookBar* /*pToolBar*/) { return TRUE; }
COLORREF CKitVisualManager2003::GetToolbarDisabledImageTone() { return colorDisabledImageTone; }
int CKitVisualManager2003::GetCustomizeButtonMargin() const { return 1; }
BOOL CKitVisualManager2003::IsEmbossDisabledImage() const { return FALSE; }

void CKitVisualManager2003::GetSmartDockingBaseMarkerColors(COLORREF& clrBaseGroupBackground,
                                                            COLORREF& clrBaseGroupBorder) {
  // The condition under which UpdateOffice2003Colors takes plain system colours. The XP answer is
  // used then, so markers are tinted only when a scheme supplied the palette.
  if (IsLowColor() || !useSchemeColors) {
    CKitVisualManagerXP::GetSmartDockingBaseMarkerColors(clrBaseGroupBackground, clrBaseGroupBorder);
    return;
  }
  clrBaseGroupBackground = colorToolbarGradientLight;
  clrBaseGroupBorder = colorBarBorder;
}

COLORREF CKitVisualManager2003::GetSmartDockingMarkerToneColor() {
  if (IsLowColor() || !useSchemeColors) return CKitVisualManagerXP::GetSmartDockingMarkerToneColor();
  return colorCaptionGradientDark;
}

void CKitVisualManager2003::GetCalendarColors(COLORREF& clrBackground, COLORREF& clrText,
                                              COLORREF& clrSelectedBackground, COLORREF& clrSelectedText,
                                              COLORREF& clrToday) {
  // The XP call comes first because only three of the five values are replaced below; the text and
  // today colours stay as that call left them.
  CKitVisualManagerXP::GetCalendarColors(clrBackground, clrText, clrSelectedBackground, clrSelectedText, clrToday);
  if (IsLowColor()) return;
  clrBackground = colorToolbarGradientLight;
  clrSelectedBackground = colorHighlightGradientBottom;
  clrSelectedText = g_KitGlobalData.colorBarText;
}

// The property list keeps the base look's group colours (the Office XP change is undone).
COLORREF CKitVisualManager2003::GetPropListGroupColor(CKitLookPropList* pPropList) {
  return CKitVisualManager::GetPropListGroupColor(pPropList);
}
COLORREF CKitVisualManager2003::GetPropListGroupTextColor(CKitLookPropList* pPropList) {
  return CKitVisualManager::GetPropListGroupTextColor(pPropList);
}

COLORREF CKitVisualManager2003::GetPlannerHourLineColor(CKitLookPlannerView* pView, BOOL bWorkingHours, BOOL bHour) {
  if (IsLowColor()) return CKitVisualManagerXP::GetPlannerHourLineColor(pView, bWorkingHours, bHour);
  const COLORREF clrBase = GetTabColorOfBar(pView);
  // Hour lines take 80 percent of the view's colour and the lines between them 92 percent, so full
  // hours stand out. Working hours make no difference here, only in the low colour answer.
  return bHour ? DM::ColorPercent(clrBase, 80) : DM::ColorPercent(clrBase, 92);
}

// Without scheme colours there is no menu-item colour (-1): the grid then keeps the base look's
// line colour instead of drawing with "no colour".
COLORREF CKitVisualManager2003::GetGridLineColor(CKitGridCtrl* pCtrl) {
  if (colorMenuItemHighlight == (COLORREF)-1) return CKitVisualManagerXP::GetGridLineColor(pCtrl);
  return colorMenuItemHighlight;
}

BOOL CKitVisualManager2003::GetToolTipParams(CKitToolTipParams& params, UINT nType) {
  // Runs first so that fields not assigned below keep the XP settings. Its return value is
  // ignored, and this method reports TRUE on both paths.
  CKitVisualManagerXP::GetToolTipParams(params, nType);
  if (IsLowColor()) return TRUE;
  params.clrFill = RGB(255, 255, 255);
  params.clrFillGradient = colorToolbarGradientLight;
  params.nGradientAngle = 90;
  params.clrText = g_KitGlobalData.colorBarText;
  params.clrBorder = colorBarBorder;
  return TRUE;
}
