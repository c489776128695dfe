// The Office 2003 look: bars, captions, tabs and highlighted items painted with two-colour
// gradients whose colours follow the Windows XP colour scheme in use (blue, olive or silver)
// or, without one, the system colours. It keeps everything of the Office XP look and adds a
// palette of scheme colours; the VS2005 look (the one the application selects) derives from it.
//
// On a display of 8 bits per pixel or less, and in a high-contrast scheme, every gradient path
// falls back to the flat Office XP drawing.
//
// Settings of the base look this look changes again after the Office XP constructor (by name):
//   tasks-pane metrics 8, 8, 8, 18, 3, 3, 8, 5, 4 and m_bOffice2003Option on,
//   m_nMenuShadowDepth 3, m_bShadowHighlightedImage off and m_bFadeInactiveImage off (the
//   Office 2003 toolbars show their images neither shadowed when hot nor faded when idle).
#pragma once

#include "uilib/base/kitvm_xp.h"

// Theme colour properties read here (visual-styles property ids).
#define KIT_TMT_BORDERCOLOR 3801
#define KIT_TMT_FILLCOLOR 3802
#define KIT_TMT_TEXTCOLOR 3803
#define KIT_TMT_GRADIENTCOLOR1 3810
#define KIT_TMT_GRADIENTCOLOR2 3811
#define KIT_TMT_FILLCOLORHINT 3821
#define KIT_TMT_BORDERCOLORHINT 3822
#define KIT_TMT_ACCENTCOLORHINT 3823

// The Windows XP colour schemes (colorScheme).
#define KIT_XPSCHEME_UNKNOWN (-1)
#define KIT_XPSCHEME_NONE 0
#define KIT_XPSCHEME_BLUE 1
#define KIT_XPSCHEME_OLIVE 2
#define KIT_XPSCHEME_SILVER 3

// ---- Optional query interfaces of the gradient looks -----------------------------------------
// A bar that wants the 2003 drawing of its kind derives from this interface as well as from
// CKitLookBar (and CKitLookBarXP); a bar without it is drawn as the defaults describe.
class CKitLookBar2003 {
 public:
  virtual ~CKitLookBar2003() = default;
  // A docked bar: its dock row in the bar's client coordinates, so that the gradient runs
  // across the whole row (empty: the bar's own rectangle).
  virtual CRect GetDockRowRect() { return CRect(); }
  // The bar is painted with the second toolbar gradient pair.
  virtual BOOL UseAltGradient() { return FALSE; }
  // A horizontal bar (gradients run across it from top to bottom).
  virtual BOOL IsHorizontal() { return TRUE; }
  // Toolbars: the size of a row and of a button (the gripper and separators centre on them).
  virtual CSize GetRowSize() { return CSize(0, 0); }
  virtual CSize GetLookButtonSize() { return CSize(0, 0); }
};

// Tab windows: the docking pane that hosts the tab window (null for any other tab window).
class CKitLookTabWnd2003 {
 public:
  virtual ~CKitLookTabWnd2003() = default;
  virtual CKitLookBar* GetOwnerDockingBar() { return nullptr; }
};

// Services of the docking code that the gradient looks call; the docking code installs them
// when it starts, a missing entry answers the default.
struct KitVisualManager2003Hooks {
  // Alignment word of an auto-hide button (its high nibble: 0x1000 left, 0x2000 top, 0x4000
  // right, 0x8000 bottom). Without the entry a button counts as docked at the bottom.
  DWORD (*pfnAutoHideButtonAlignment)(CKitAutoHideButton* pButton) = nullptr;
};
extern KitVisualManager2003Hooks g_KitVisualManager2003Hooks;

// ---- The look ----------------------------------------------------------------------------------

class CKitVisualManager2003 : public CKitVisualManagerXP {
  DECLARE_DYNCREATE(CKitVisualManager2003)

 public:
  explicit CKitVisualManager2003(BOOL bTemporary = FALSE);
  ~CKitVisualManager2003() override;

  // ---- Class-wide switches (all on by default) ----------------------------------------------------
  // Follow the system's XP colour scheme (off: a scheme is taken only while the main window is
  // themed).
  static BOOL s_bFollowSystemScheme;
  // Use the scheme colours at all (off: the scheme counts as none; the VS2005 look switches it).
  static BOOL s_bUseSchemeColors;
  // The status bar and bars draw through the open themes where they can.
  static BOOL s_bThemedStatusBar;

  // ---- Members (brushes and pens owned) ------------------------------------------------------------
  int colorScheme = KIT_XPSCHEME_UNKNOWN;  // 1 blue, 2 olive, 3 silver, 0 none, -1 unknown
  COLORREF colorPaneGradientDark = 0;
  COLORREF colorPaneGradientLight = 0;
  COLORREF colorToolbarGradientDark = 0;
  COLORREF colorToolbarGradientLight = 0;
  COLORREF colorDisabledImageTone = 0;
  COLORREF colorBarGradientAltLight = 0;
  COLORREF colorBarGradientAltDark = 0;
  COLORREF colorCaptionGradientDark = 0;
  COLORREF colorCaptionGradientLight = 0;
  COLORREF colorBarBorder = 0;
  CPen penBarBorder;
  COLORREF colorBarShade1 = 0;
  COLORREF colorBarShade2 = 0;
  COLORREF colorMenuItemHighlight = (COLORREF)-1;  // solid fill of popup menu items, -1 none
  COLORREF colorHighlightGradientTop = 0;
  COLORREF colorHighlightGradientBottom = 0;
  COLORREF colorPressedGradientTop = 0;
  COLORREF colorPressedGradientBottom = 0;
  COLORREF colorCheckedGradientTop = 0;
  COLORREF colorCheckedGradientBottom = 0;
  CPen penBarHighlight;
  COLORREF colorGripperDark = 0;
  COLORREF colorOutlookCaptionLight = 0;
  COLORREF colorOutlookCaptionDark = 0;
  CBrush brushBarFace2003;
  CBrush brushToolbarLight;
  // Tasks pane colours.
  COLORREF colorTasksPaneGradientDark = 0;
  COLORREF colorTasksPaneGradientLight = 0;
  COLORREF colorTasksGroupCaptionDark = 0;
  COLORREF colorTasksGroupCaptionLight = 0;
  COLORREF colorTasksGroupCaptionSpecialDark = 0;
  COLORREF colorTasksGroupCaptionSpecialLight = 0;
  COLORREF colorTasksGroupAreaLight = 0;
  COLORREF colorTasksGroupAreaDark = 0;
  COLORREF colorTasksGroupAreaSpecialLight = 0;
  COLORREF colorTasksGroupAreaSpecialDark = 0;
  COLORREF colorTasksGroupBorder = 0;
  CPen penTasksGroupBorder;
  CPen penTasksGroupSpecialBorder;
  CPen penGridExpandBoxLight;
  CPen penGridExpandBoxDark;
  COLORREF colorPlannerHighlight = 0;
  CPen penPlannerHighlight;
  BOOL useSchemeColors = FALSE;  // colorScheme is 1, 2 or 3

  // ---- New operations ------------------------------------------------------------------------------
  // The base colour of the scheme: the WINDOW theme's menu-highlight colour with scheme colours,
  // else the global bar face.
  virtual COLORREF IsDefaultWinXPColors();
  // Fills a tab or caption shape with the active (highlight) or inactive (caption) gradient; the
  // corners on the side away from the tab row are cut by three pixels. bHorz: a horizontal tab
  // row (the gradient runs top to bottom); bFarSideBottom: the far side is the bottom (tabs at
  // the bottom) or, for a vertical row, the right side.
  virtual void OnFillTabGradient(CDC* pDC, CRect rect, BOOL bHorz, BOOL bActive, BOOL bFarSideBottom);
  virtual COLORREF GetBaseThemeColor();
  virtual COLORREF GetThemeColorShade(COLORREF color);
  virtual COLORREF GetTabColorOfBar(CKitLookPlannerView* pView);
  virtual COLORREF GetTabColorOfBarDefault(CKitLookPlannerView* pView);
  virtual COLORREF GetSmartDockingHighlightColor(CKitLookPlannerView* pView);
  // Recomputes the global bar colours from the scheme.
  virtual void UpdateOffice2003Colors();

  // ---- Overrides ------------------------------------------------------------------------------------
  BOOL IsWindowsThemingActive() const override;
  void OnUpdateSystemColors() override;
  COLORREF GetWindowColor() const override;

  void OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip,
                           BOOL bNCArea = FALSE) override;
  void OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect) override;
  void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar) override;
  void OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) override;
  void OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) override;
  void OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) override;
  void OnFillXPArea(CDC* pDC, CRect rect, CBrush* pBrush, CKitLookButton* pButton) override;
  void OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) override;
  COLORREF OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption,
                                   CRect rectButtons) override;
  void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                             CKitLookButton* pButton) override;
  void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                         CKitLookButton* pButton) override;
  BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* pEdit, int nState, BOOL bIsHighlighted) override;
  BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* pButton, int nState,
                              CKitCalculator* pCalculator = nullptr) override;
  void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
  void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int nState) override;
  int GetShowAllMenuItemsHeight(CDC* pDC, const CSize& sizeDefault) override;
  void OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed) override;
  void OnDrawMenuImageRectBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) override;

  void OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) override;
  void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) override;
  void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) override;
  BOOL OnEraseTabsFrame(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) override;
  void OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookTabWnd* pWndTab) override;
  void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState) override;
  void GetTabFrameColors(CKitLookTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight,
                         COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                         CBrush*& pbrBlack) override;
  BOOL AlwaysHighlight3DTabs() const override;
  BOOL IsDockingTabHasBorder() override;

  BOOL IsToolbarRoundShape(CKitLookBar* pToolBar) override;
  COLORREF GetToolbarDisabledImageTone() override;
  int GetCustomizeButtonMargin() const override;
  BOOL IsEmbossDisabledImage() const override;

  void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                               COLORREF& clrText) override;
  void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed) override;
  void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) override;
  void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override;

  void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* pButton) override;
  void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                  CKitAutoHideButton* pButton) override;

  void OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
  void OnDrawStatusBarProgress(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal, int nProgressCurr,
                               COLORREF clrBar, COLORREF clrProgressBarDest, COLORREF clrProgressText,
                               BOOL bProgressText) override;
  void OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatusBar, CRect rectSizeBox) override;
  void OnDrawCaptionBarBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                              BOOL bFlatBorder) override;

  void OnFillHeaderCtrlBackground(CKitLookHeader* pCtrl, CDC* pDC, CRect rect) override;
  void OnDrawHeaderCtrlBorder(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                              BOOL bIsHighlighted) override;

  void GetSmartDockingBaseMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;
  COLORREF GetSmartDockingMarkerToneColor() override;
  void GetCalendarColors(COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrSelectedBackground,
                         COLORREF& clrSelectedText, COLORREF& clrToday) override;
  COLORREF GetPropListGroupColor(CKitLookPropList* pPropList) override;
  COLORREF GetPropListGroupTextColor(CKitLookPropList* pPropList) override;

  void OnFillEditListCaption(CDC* pDC, CRect rect) override;
  void OnDrawEditListCaptionBorder(CDC* pDC, CRect rect) override;
  COLORREF OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* pButton) override;
  void OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookEditList* pList) override;
  void OnDrawEditListFrame(CDC* pDC, CRect rect, CKitLookButton* pButton) override;
  BOOL OnFillButtonsGroup(CDC* pDC, CRect rect, CKitLookButton* pButton) override;
  BOOL OnDrawButtonsGroupBorder(CDC* pDC, CRect rect, CKitLookButton* pButton) override;
  void OnDrawSplitterBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) override;
  BOOL GetToolTipParams(CKitToolTipParams& params, UINT nType = (UINT)-1) override;

  // Tasks pane, planner, grid and ribbon: the same palette.
  void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) override;
  void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) override;
  void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE) override;
  COLORREF OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday, BOOL bIsSelected,
                                BOOL bNoBorder = FALSE, BOOL bHorz = TRUE) override;
  void OnDrawPlannerTimeBar(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bDrawTimeLine) override;
  COLORREF GetPlannerHourLineColor(CKitLookPlannerView* pView, BOOL bWorkingHours, BOOL bHour) override;
  void OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* pView, CRect rect) override;
  void OnDrawGridFrame(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) override;
  void OnFillGridHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
  BOOL OnDrawGridHeaderBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
  COLORREF GetGridLineColor(CKitGridCtrl* pCtrl) override;
  COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectTab, BOOL bIsActive,
                                   BOOL bIsHighlighted, int nAnimationStep) override;
  COLORREF OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) override;
  void OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) override;
  void OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect) override;
  COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CKitRibbonElement* pGroup, CRect rectGroup) override;
  void OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* pBar, CRect rect) override;
  void OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* pBar, CRect rect) override;
  COLORREF OnDrawRibbonSliderZoomButton(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                        BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) override;
  COLORREF OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bVert) override;
  void GetRibbonSliderColors(CKitRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                             COLORREF& clrLine, COLORREF& clrFill) override;
  void OnDrawRibbonSliderThumb(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed,
                               BOOL bIsDisabled) override;
  void OnDrawRibbonStatusBarPane(CDC* pDC, CKitRibbonElement* pPane, CRect rect) override;
  void OnDrawRibbonProgressBarFrame(CDC* pDC, CRect rect, COLORREF clrFill, COLORREF clrFrame) override;
  void OnFillRibbonStatusBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect, CRect rectExtended) override;
  void OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect) override;
  void OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* pPalette, CRect rect, COLORREF color, BOOL bDrawTopEdge,
                                   BOOL bDrawBottomEdge, BOOL bIsHighlighted, BOOL bIsChecked,
                                   BOOL bIsDisabled) override;

  BOOL OnDrawPushButtonThemed(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState) override;
  BOOL OnDrawComboDropButtonThemed(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CWnd* pCombo) override;
  BOOL OnDrawComboBorderThemed(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CWnd* pCombo) override;

 protected:
  // Theme colour i of a theme: its system colour when the theme and the entry point exist,
  // else the cached system colour.
  COLORREF ThemeSysColor(HTHEME hTheme, int nColor) const;
  // A colour property of a theme part; clrDefault when the theme, the entry point or the
  // property is missing.
  COLORREF ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF clrDefault) const;
  // Low colour (8 bits per pixel or less) or high contrast: no gradients.
  static BOOL IsLowColor();
  // Gradient from a (bottom or left) to b (top or right).
  static void Gradient(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz = TRUE);
  // A button fill by state: the pressed gradient, the highlight gradient, or the toolbar
  // gradient; pressed and highlighted buttons get a frame of the highlight border.
  void FillStateButton(CDC* pDC, const CRect& rect, BOOL bPressed, BOOL bHighlighted);
  // Remakes the brushes and pens made from the palette (after a derived look changed colours).
  void RemakeOwnedObjects();

 private:
  // The colours of this class only (the constructor must not reach a derived look's version).
  void Update2003SystemColors();
};
