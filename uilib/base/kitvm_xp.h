// The Office XP look: flat bars on a light background mixed from the button face and the
// window colour, a pale menu with a darker image gutter on the left, and highlighted buttons
// and menu items drawn as a flat tinted rectangle inside a one-pixel frame of the highlight
// colour instead of 3D edges. The Office 2003 look derives from it, and the VS2005 look from
// that; most of what the user sees in menus, toolbars and tabs is drawn here.
//
// Settings of the base look this look changes (set by name in the constructor):
//   m_bLook2000 on, m_nMenuShadowDepth 4, m_bMenuFlatLook on, m_bShadowHighlightedImage on,
//   m_bEmbossDisabledImage off, m_bFadeInactiveImage on, m_bFillAllCheckedButtons on,
//   tasks-pane metrics 4, 4, 4, 0, 0, 0, 12, 5, 4, m_bOffice2003Option off,
//   m_bConnectedPopup (IsMenuShadowEnabled) on, m_nMenuRowMargin (GetMenuShadowDepth) 1.
// (kitvm_xp.cpp explains how each switch was chosen.)
//
// The looks learn more about a control than the base look's query interfaces answer through
// the optional interfaces below: a control that wants the XP drawing derives from the XP
// interface of its kind as well (the look reaches it with dynamic_cast); a control without it
// is drawn as the interface's defaults describe.
#pragma once

#include "uilib/base/kitvisualmanager.h"

// ---- Optional query interfaces of the XP looks ----------------------------------------------

// Kinds of bars the XP looks fill differently.
enum KitLookBarKind {
  KitBarOther = 0,
  KitBarToolBar = 1,        // a toolbar (not a menu bar)
  KitBarMenuBar = 2,        // the frame's menu bar
  KitBarColorBar = 3,       // colour picker bar
  KitBarCalculator = 4,     // calculator bar
  KitBarCalendar = 5,       // calendar bar
  KitBarAutoHideDock = 6,   // the dock bar that holds auto-hide buttons
  KitBarDockingPane = 7,    // a docking pane (gripper carries its text)
};

class CKitLookBarXP {
 public:
  virtual ~CKitLookBarXP() = default;
  virtual int GetLookBarKind() { return KitBarOther; }
  // A colour bar that belongs to a popup (drop-down colour picker).
  virtual BOOL IsInPopup() { return FALSE; }
  // The bar paints its own gripper (the look leaves it to the base look).
  virtual BOOL HasOwnGripper() { return FALSE; }
  // Popup menu bars: a palette menu (no image gutter), the image size of its items and whether
  // it shows the extended (double-width) image column.
  virtual BOOL IsPaletteMenu() { return FALSE; }
  virtual CSize GetMenuImageSize() { return CSize(16, 16); }
  virtual BOOL HasExtendedImageColumn() { return FALSE; }
  // The bar's client rectangle in the coordinates it paints in (empty: none known).
  virtual CRect GetLookClientRect() { return CRect(); }
  // The text a docking pane shows in its gripper.
  virtual CString GetGripperText() { return CString(); }
};

// Buttons: what the XP looks ask of a toolbar or menu button beyond CKitLookButton.
class CKitLookButtonXP {
 public:
  virtual ~CKitLookButtonXP() = default;
  // A button that opens a popup menu (IsDroppedDown then says whether that menu is open).
  virtual BOOL IsMenuButton() { return FALSE; }
  // The toolbar's customize (chevron) button.
  virtual BOOL IsCustomizeButton() { return FALSE; }
  // The owning toolbar's client rectangle in the button's coordinates (empty: none).
  virtual CRect GetParentBarRect() { return CRect(); }
  // Alignment bits of the owning bar (0x1000 left, 0x2000 top, 0x4000 right, 0x8000 bottom).
  virtual DWORD GetParentBarAlignment() { return 0x2000; }
  // The open popup menu's rectangle in the button's coordinates (empty: no menu open).
  virtual CRect GetOpenMenuRect() { return CRect(); }
  // In toolbar customization mode: the button chosen for editing.
  virtual BOOL IsSelectedForCustomize() { return FALSE; }
  // The tab window a tab-strip button belongs to (null: none known).
  virtual CKitLookTabWnd* GetParentTabWnd() { return nullptr; }
};

// Tab windows: the 3D tab strips (the default) keep the base look's drawing; the flat
// strips of Office XP (Outlook-style tab windows) answer FALSE and are drawn by the look.
class CKitLookTabWndXP {
 public:
  virtual ~CKitLookTabWndXP() = default;
  virtual BOOL Is3DStyle() { return TRUE; }
};

// Mini frames: the tasks pane's own floating frame.
class CKitLookMiniFrameXP {
 public:
  virtual ~CKitLookMiniFrameXP() = default;
  virtual BOOL IsTasksPaneFrame() { return FALSE; }
};

// What a popup menu tells the looks about the toolbar menu button that opened it.
struct KitLookMenuOpener {
  BOOL bFromToolbarButton = FALSE;  // opened from a toolbar (or menu bar) menu button
  CRect rectButton;                 // that button, in the popup menu's window coordinates
  DWORD dwBarAlignment = 0x2000;    // the button's bar alignment (0x1000 left … 0x8000 bottom)
  BOOL bRTL = FALSE;                // right-to-left layout
  BOOL bBarIsMenuBar = FALSE;       // the button's bar is a popup menu bar (a sub-menu)
};

// Services of the popup menu that the XP looks call; the popup menu installs them when it
// starts, a missing entry means "no opener".
// The state of a ribbon element as the looks see it.
struct KitLookRibbonState {
  BOOL bHighlighted = FALSE;
  BOOL bPressed = FALSE;
  BOOL bChecked = FALSE;
  BOOL bDisabled = FALSE;
};

// Services of the popup menu and the ribbon that the XP looks call; each installs its entry
// when it starts, a missing entry means "no opener" and "a plain element".
struct KitVisualManagerXPHooks {
  BOOL (*pfnGetMenuOpener)(CKitPopupMenu* pMenu, KitLookMenuOpener* pOpener) = nullptr;
  void (*pfnGetRibbonElementState)(CKitRibbonElement* pElement, KitLookRibbonState* pState) = nullptr;
};
extern KitVisualManagerXPHooks g_KitVisualManagerXPHooks;

// The flat option of the toolbar's edit boxes (on by default): while it is off the looks draw
// edit box borders the classic way.
extern BOOL g_bKitToolbarEditBoxFlat;

// ---- The look ---------------------------------------------------------------------------------

class CKitVisualManagerXP : public CKitVisualManager {
  DECLARE_DYNCREATE(CKitVisualManagerXP)

 public:
  explicit CKitVisualManagerXP(BOOL bTemporary = FALSE);
  ~CKitVisualManagerXP() override;

  // ---- Members (brushes and pens owned; made by OnUpdateSystemColors unless said) -------------
  CBrush brushStripesHorz;  // made on first use by CreateMenuHighlightBrush
  CBrush brushStripesVert;
  COLORREF colorBarBkgnd = 0;
  CBrush brushBarBkgnd;
  COLORREF colorBarBkgndDark = 0;
  CBrush brushBarBkgndDark;
  COLORREF colorMenuLight = 0;
  CBrush brushMenuLight;
  COLORREF colorInactiveTabText = 0;
  CBrush brushTabBack;
  COLORREF colorXPHighlight = 0;
  CBrush brushXPHighlight;
  COLORREF colorXPHighlightPressed = 0;
  CBrush brushXPHighlightPressed;
  COLORREF colorXPHighlightChecked = 0;
  CBrush brushXPHighlightChecked;
  COLORREF colorPressedBorder = (COLORREF)-1;  // none; the VS2005 look sets it
  COLORREF colorGripper = 0;
  COLORREF colorSeparator = 0;
  CPen penSeparator;
  COLORREF colorPaneBorder = 0;
  COLORREF colorMenuBorder = 0;
  COLORREF colorHighlightBorder = 0;
  CPen penHighlightBorder;
  CBrush brushFloatingBorder;
  BOOL connectMenuToButton = TRUE;     // a popup menu is joined to the button that opened it
  BOOL shadowBesideOpenButton = TRUE;  // a menu button whose menu is open gets a shadow
  BOOL separatorAfterLastTab = TRUE;   // the separator is also drawn after the last tab
  // Base colour the menu and open-button shadows are tinted toward (-1: none); the Office
  // 2003 look sets it to the bar face.
  COLORREF colorMenuShadowBase = (COLORREF)-1;

  // ---- New operations ----------------------------------------------------------------------------
  // Fills the box behind a checked menu image with brushBarBkgnd and frames it.
  virtual void OnDrawMenuImageRectBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState);
  // Draws the caption button's glyph at (x, y), dark or white by the fill beneath it.
  virtual void GetCaptionButtonHighlightColor(CDC* pDC, CKitLookCaptionButton* pButton, int nImageID,
                                              BOOL bHighlighted, BOOL bDisabled, int x, int y);
  // Creates the two striped pattern brushes.
  virtual void CreateMenuHighlightBrush();
  // Joins a menu button whose menu is open to its menu; the extra size (1 or 4).
  virtual int OnFillHighlightedArea(CKitLookButton* pButton, CRect& rect);
  virtual COLORREF GetWindowColor() const;
  // Fills rect with the brush (alpha-preserving while the alpha-drawing switch is on).
  virtual void OnFillXPArea(CDC* pDC, CRect rect, CBrush* pBrush, CKitLookButton* pButton);

  // ---- Theme state and colours --------------------------------------------------------------------
  void OnUpdateSystemColors() override;

  // ---- Bars and popup menus -----------------------------------------------------------------------
  void OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip,
                           BOOL bNCArea = FALSE) override;
  void OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect) override;
  void OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) override;
  void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness,
                        int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL) override;
  void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar) override;
  void OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) override;
  COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;

  // ---- Docking captions and caption buttons ---------------------------------------------------------
  COLORREF OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption,
                                   CRect rectButtons) override;
  void OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                           BOOL bDisabled, int nImageID = -1) override;

  // ---- Menu bar system buttons ---------------------------------------------------------------------
  void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bDisabled) override;

  // ---- Status bar ----------------------------------------------------------------------------------
  void OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;

  // ---- Toolbar combo and edit boxes ----------------------------------------------------------------
  void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                             CKitLookButton* pButton) override;
  void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                         CKitLookButton* pButton) override;
  void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted, CKitLookButton* pButton) override;

  // ---- Popup menus and toolbar buttons -------------------------------------------------------------
  void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
  void OnFillPopupMenuStrip(CDC* pDC, CRect rect, int nState) override;
  void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited, BOOL bIsPressed,
                              BOOL bIsDisabled) override;
  void OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) override;
  void OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) override;
  void OnDrawMenuButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) override;
  void OnHighlightMenuItem(CDC* pDC, CKitLookButton* pButton, CRect rect, COLORREF& clrText) override;
  COLORREF GetHighlightedMenuItemTextColor(CKitLookButton* pButton) override;
  BOOL IsHighlightWholeMenuItem() override;
  void OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed) override;
  COLORREF GetToolbarButtonTextColor(CKitLookButton* pButton, int nState) override;
  COLORREF GetToolbarDisabledImageColor() override;

  // ---- Caption bar ---------------------------------------------------------------------------------
  void OnDrawCaptionBarInfoArea(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect) override;
  COLORREF OnFillCaptionBarButton(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                  BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                  BOOL bIsSysButton) override;
  void OnDrawCaptionBarButtonBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                    BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                    BOOL bIsSysButton) override;

  // ---- Tab windows -----------------------------------------------------------------------------------
  void OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) override;
  void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) override;
  void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                 CKitLookTabWnd* pTabWnd) override;
  void OnDrawTabCloseButton(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd, BOOL bIsHighlighted, BOOL bIsPressed,
                            BOOL bIsDisabled) override;
  void OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookTabWnd* pWndTab) override;
  void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState) override;

  // ---- Customization list ----------------------------------------------------------------------------
  COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected = FALSE) override;
  void OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL bSelected) override;

  // ---- Mini frames -------------------------------------------------------------------------------------
  COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd, BOOL bActive) override;
  void OnDrawFloatingToolbarBorder(CDC* pDC, CKitLookBar* pToolBar, CRect rectBorder, CRect rectBorderSize) override;
  void OnDrawMiniFrameBorder(CDC* pDC, CKitLookMiniFrame* pFrameWnd, CRect rectBorder, CRect rectBorderSize) override;

  // ---- List-style property sheet -------------------------------------------------------------------------
  COLORREF OnDrawPropSheetListItem(CDC* pDC, CKitPropertySheet* pParent, CRect rect, BOOL bIsHighlihted,
                                   BOOL bIsSelected) override;

  // ---- Tasks pane -----------------------------------------------------------------------------------------
  void OnDrawTasksGroupCaption(CDC* pDC, CKitLookTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                               BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE) override;
  void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) override;
  void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE) override;
  void OnDrawTask(CDC* pDC, CKitLookTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                  BOOL bIsSelected = FALSE) override;
  void OnDrawScrollButtons(CDC* pDC, const CRect& rect, const int nBorderSize, int iImage, BOOL bHilited) override;

  // ---- Property list and splitters --------------------------------------------------------------------------
  COLORREF GetPropListGroupColor(CKitLookPropList* pPropList) override;
  COLORREF GetPropListGroupTextColor(CKitLookPropList* pPropList) override;
  void OnDrawSplitterBox(CDC* pDC, CWnd* pSplitterWnd, CRect& rect) override;
  void OnDrawSplitterBar(CDC* pDC, CWnd* pSplitterWnd, CRect& rect) override;

  // ---- Calendar colours ----------------------------------------------------------------------------------------
  void GetCalendarColors(COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrSelectedBackground,
                         COLORREF& clrSelectedText, COLORREF& clrToday) override;

  // ---- Auto-hide buttons -------------------------------------------------------------------------------------------
  COLORREF GetAutoHideButtonTextColor(CKitAutoHideButton* pButton) override;

  // ---- Calculator, browse and spin buttons ---------------------------------------------------------------------------
  BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* pButton, int nState,
                              CKitCalculator* pCalculator = nullptr) override;
  BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, CKitCalculator* pCalculator) override;
  BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* pEdit, int nState, BOOL bIsHighlighted) override;
  void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                         CKitSpinButtonCtrl* pSpinCtrl) override;

  // ---- Application desktop bar ---------------------------------------------------------------------------------------
  void OnDrawAppBarBorder(CDC* pDC, CKitAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize) override;

  // ---- Smart docking ---------------------------------------------------------------------------------------------------
  void GetSmartDockingBaseMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;

  // ---- Editable list box -------------------------------------------------------------------------------------------------
  void OnFillEditListCaption(CDC* pDC, CRect rect) override;
  void OnDrawEditListCaptionBorder(CDC* pDC, CRect rect) override;
  COLORREF OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* pButton) override;
  void OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookEditList* pList) override;

  // ---- Planner -------------------------------------------------------------------------------------------------------------
  COLORREF OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday, BOOL bIsSelected,
                                BOOL bNoBorder = FALSE, BOOL bHorz = TRUE) override;
  void OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* pView, CRect rect) override;

  // ---- Ribbon ---------------------------------------------------------------------------------------------------------------
  COLORREF OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) override;
  void OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) override;
  void OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect) override;
  void OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* pBar, CRect rect) override;
  void OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* pBar, CRect rect) override;
  COLORREF OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bVert) override;
  void GetRibbonSliderColors(CKitRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                             COLORREF& clrLine, COLORREF& clrFill) override;
  void OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect) override;
  void OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* pPalette, CRect rect, COLORREF color,
                                   BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted, BOOL bIsChecked,
                                   BOOL bIsDisabled) override;

  // ---- Menus and images -------------------------------------------------------------------------------------------------------
  int GetMenuImageMargin() const override;
  int GetSubMenuOffset() const override;
  BOOL IsLook2000Allowed() const override;

 private:
  // The colours of this class only (the constructor must not reach a derived look's version).
  void UpdateXPSystemColors();
};
