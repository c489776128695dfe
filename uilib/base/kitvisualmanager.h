// The visual manager: the one object per process that draws every element of the UI library's
// controls (bars, toolbars, menus, buttons, tabs, captions, status bar, docking panes, Outlook
// bar, tasks pane, ribbon, planner, grid). A control never keeps the manager; at every paint it
// asks CKitVisualManager::GetInstance() and calls one virtual operation on it. CKitVisualManager
// declares the whole interface and is itself the base (classic 3D) look; other looks derive
// from it and replace what they draw differently.
//
// The application chooses a look once by naming its class (SetDefaultManager); the manager is
// created lazily by the next GetInstance. A look change tells every registered frame window
// (registered message "KITM_CHANGEVISUALMANAGER") and redraws frames, toolbars and mini frames.
//
// The controls the looks draw for are reached through the small query interfaces below
// (CKitLook...): each library control derives from the interface of its kind and answers what
// the looks ask of it. Controls whose pointer a slot only passes along are forward declared.
//
// Where a slot body lives: slots marked "// base look: bars", "// base look: buttons",
// "// base look: captions, tabs, panes" or "// base look: ribbon, planner, grid" hand the call
// to the base look's painter of that drawing group (CKitLookBarsPainter, CKitLookControlsPainter,
// CKitLookPanesPainter, and CKitLookRibbonPainter, CKitLookPlannerPainter, CKitLookGridPainter,
// in kitvm_bars.cpp, kitvm_controls.cpp, kitvm_panes.cpp, kitvm_ribbon.cpp, kitvm_planner.cpp
// and kitvm_grid.cpp), which draws through this look's slots; every other slot (answers,
// settings, instance machinery) is defined in kitvisualmanager.cpp.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kittheme.h"

class CDC;
class CWnd;
class CBitmap;
class CBrush;
class CImageList;
class CObList;

// Controls that the slots only pass along (the base look asks nothing of them).
class CKitPopupMenu;
class CKitAutoHideButton;
class CKitPropertySheet;
class CKitSpinButtonCtrl;
class CKitCalculator;
class CKitAppBarWnd;
class CKitRibbonBar;
class CKitRibbonSlider;
class CKitGridItem;
class CKitGridRow;

// ---- Query interfaces the looks use ----------------------------------------------------------

class CKitLookCaptionBar;

// Control bars of every kind (toolbars, menu bars, caption bars, docking panes, sliders, dock
// bars, popup menu bars). The answers of the base versions describe a plain docked bar.
class CKitLookBar {
 public:
  virtual ~CKitLookBar() = default;
  // The bar's window (null for a bar without one).
  virtual CWnd* GetLookWnd() { return nullptr; }
  // CBRS style word: border bits 0x100 left, 0x200 top, 0x400 right, 0x800 bottom;
  // alignment bits 0xF000 (CBRS_ALIGN_LEFT 0x1000, TOP 0x2000, RIGHT 0x4000, BOTTOM 0x8000).
  virtual DWORD GetBarStyle() { return 0; }
  virtual BOOL IsFloating() { return FALSE; }
  virtual BOOL CanFloat() { return TRUE; }
  // The bar's parent window is a dialog: the looks use the button colours.
  virtual BOOL IsDialogControl() { return FALSE; }
  // The bar is a rebar or lives in one.
  virtual BOOL IsRebarHosted() { return FALSE; }
  // An Outlook bar pane paints its own background (FillOutlookPaneBackground).
  virtual BOOL IsOutlookBarPane() { return FALSE; }
  virtual void FillOutlookPaneBackground(CDC* /*pDC*/, CRect /*rectClient*/) {}
  // The menu bar of a popup menu (and whether that popup serves a drop-down list).
  virtual BOOL IsPopupMenuBar() { return FALSE; }
  virtual BOOL IsDropDownListMenuBar() { return FALSE; }
  // A caption bar answers its caption-bar queries here; null for other bars.
  virtual CKitLookCaptionBar* AsCaptionBar() { return nullptr; }
  // Called on every registered live toolbar after a look change.
  virtual void OnChangeVisualManager() {}
};

// The caption (message) bar.
class CKitLookCaptionBar : public CKitLookBar {
 public:
  CKitLookCaptionBar* AsCaptionBar() override { return this; }
  virtual BOOL IsMessageBarMode() { return FALSE; }
  // Background colour, -1 for none.
  virtual COLORREF GetCaptionBarBkColor() { return (COLORREF)-1; }
};

// Toolbar buttons (and the buttons of tab strips, button groups, the calculator and the
// editable list, which answer the state flags).
class CKitLookButton {
 public:
  virtual ~CKitLookButton() = default;
  // Style bits 0x10000 checked, 0x20000 pressed, 0x40000 disabled, 0x100000 indeterminate.
  virtual UINT GetButtonStyle() { return 0; }
  virtual BOOL IsDroppedDown() { return FALSE; }
  virtual BOOL IsEditable() { return TRUE; }
  virtual BOOL IsHighlighted() { return FALSE; }
  virtual BOOL IsPressed() { return FALSE; }
  // The popup menu's show-all-items button.
  virtual BOOL IsShowAllButton() { return FALSE; }
  // A menu button whose parent is a popup menu bar.
  virtual BOOL IsInPopupMenu() { return FALSE; }
  virtual BOOL IsOutlookBarButton() { return FALSE; }
  // The owning toolbar's highlighted-button text colour.
  virtual COLORREF GetHotTextColor();
};

// Toolbar button style bits the looks read.
#define KIT_TBBS_CHECKED 0x10000
#define KIT_TBBS_PRESSED 0x20000
#define KIT_TBBS_DISABLED 0x40000
#define KIT_TBBS_INDETERMINATE 0x100000

// Floating mini frames.
class CKitLookMiniFrame {
 public:
  virtual ~CKitLookMiniFrame() = default;
  virtual CWnd* GetLookWnd() { return nullptr; }
  // 0 idle, 1 moving (framed dark red), 2 sizing (framed dark blue).
  virtual int GetTrackingState() { return 0; }
  virtual BOOL HostsToolBar() { return FALSE; }
};

// Caption buttons of docking bars and mini frames (close, pin, maximize, menu).
class CKitLookCaptionButton {
 public:
  virtual ~CKitLookCaptionButton() = default;
  virtual CRect GetRect() { return CRect(); }
  // The glyph for a horizontal or vertical caption and a maximized frame.
  virtual int GetIconID(BOOL /*bHorz*/, BOOL /*bMaximized*/) { return 5; }
  virtual BOOL IsPushed() { return FALSE; }
  virtual BOOL IsHighlighted() { return FALSE; }
  virtual BOOL IsFocused() { return FALSE; }
  // Foreground colour, -1 for none.
  virtual COLORREF GetForegroundColor() { return (COLORREF)-1; }
};

// Tab windows (MDI tabs, docking tabs, Outlook tabs).
class CKitLookTabWnd {
 public:
  virtual ~CKitLookTabWnd() = default;
  virtual CWnd* GetLookWnd() { return nullptr; }
  virtual int GetTabsNum() { return 0; }
  virtual int GetActiveTab() { return -1; }
  virtual CRect GetTabRect(int /*iTab*/) { return CRect(); }
  // The strip that holds the tabs.
  virtual CRect GetTabsArea() { return CRect(); }
  virtual CString GetTabLabel(int /*iTab*/) { return CString(); }
  // Background colour of a tab, -1 for none.
  virtual COLORREF GetTabBkColor(int /*iTab*/) { return (COLORREF)-1; }
  // The tab's image (icon or image-list image): its size ((0, 0) for none) and drawing.
  virtual CSize GetTabImageSize(int /*iTab*/) { return CSize(0, 0); }
  virtual void DrawTabImage(CDC* /*pDC*/, int /*iTab*/, CPoint /*ptTopLeft*/) {}
  virtual int GetTabsHeight() { return 0; }
  virtual BOOL IsLocationBottom() { return FALSE; }
  virtual int GetTabHorzMargin() { return 0; }
  virtual BOOL IsHiddenPrefix() { return FALSE; }  // labels written without prefix characters
  virtual BOOL IsDialogControl() { return FALSE; }
  // Style answers: trapezoid tabs, close button on the active tab, OneNote-like tabs,
  // OneNote-like tabs with a shared scroll area, VS2005 tabs. None of the trapezoid,
  // OneNote-like or VS2005 answers: plain 3D tabs.
  virtual BOOL IsFlatTab() { return FALSE; }
  virtual BOOL IsActiveTabCloseButton() { return FALSE; }
  virtual BOOL IsOneNoteStyle() { return FALSE; }
  virtual BOOL IsOneNoteSharedScroll() { return FALSE; }
  virtual BOOL IsVS2005Style() { return FALSE; }
  // The active tab's close button.
  virtual CRect GetTabCloseButtonRect() { return CRect(); }
  virtual BOOL IsTabCloseButtonHighlighted() { return FALSE; }
  virtual BOOL IsTabCloseButtonPressed() { return FALSE; }
};

// One pane of a status bar as the looks see it.
struct CKitLookStatusPane {
  UINT nID = 0;
  UINT nStyle = 0;                  // 0x100 no border, 0x200 pop-out, 0x4000000 disabled
  COLORREF clrText = (COLORREF)-1;  // -1: none
};
#define KIT_SBPS_NOBORDERS 0x100
#define KIT_SBPS_POPOUT 0x200
#define KIT_SBPS_DISABLED 0x4000000

// Header controls and property lists: dialog colours instead of bar colours.
class CKitLookHeader {
 public:
  virtual ~CKitLookHeader() = default;
  virtual BOOL IsDialogControl() { return FALSE; }
};
class CKitLookPropList {
 public:
  virtual ~CKitLookPropList() = default;
  virtual BOOL IsDialogControl() { return FALSE; }
};

// The editable list box.
class CKitLookEditList {
 public:
  virtual ~CKitLookEditList() = default;
  virtual CWnd* GetLookWnd() { return nullptr; }
  virtual BOOL HasOwnBackground() { return FALSE; }
};

// Tasks pane groups and tasks.
class CKitLookTasksGroup {
 public:
  virtual ~CKitLookTasksGroup() = default;
  virtual CRect GetCaptionRect() { return CRect(); }
  virtual CString GetName() { return CString(); }
  virtual HICON GetIcon() { return nullptr; }
  virtual CSize GetIconSize() { return CSize(0, 0); }
  virtual BOOL IsSpecial() { return FALSE; }
  virtual BOOL IsCollapsed() { return FALSE; }
  virtual COLORREF GetTextColor() { return (COLORREF)-1; }
  virtual COLORREF GetTextHotColor() { return (COLORREF)-1; }
  // The group lives in a toolbox pane (captions with an expand box).
  virtual BOOL IsInToolBox() { return FALSE; }
  // The pane's caption text offsets, -1 for the look's own.
  virtual int GetCaptionTextHorzOffset() { return -1; }
  virtual int GetCaptionTextVertOffset() { return -1; }
};
class CKitLookTask {
 public:
  virtual ~CKitLookTask() = default;
  virtual CRect GetRect() { return CRect(); }
  virtual BOOL IsSeparator() { return FALSE; }
  virtual int GetImageIndex() { return -1; }
  virtual CString GetName() { return CString(); }
  // A task with a command (first flag) and whether that command is enabled (second flag).
  virtual BOOL HasCommand() { return FALSE; }
  virtual BOOL IsCommandEnabled() { return FALSE; }
  virtual BOOL IsBold() { return FALSE; }
  virtual COLORREF GetTextColor() { return (COLORREF)-1; }
  virtual COLORREF GetTextHotColor() { return (COLORREF)-1; }
  // The pane's gap between icon and text, -1 for the look's own.
  virtual int GetIconTextGap() { return -1; }
  // The pane's word-wrap setting for this kind of task.
  virtual BOOL IsWrapText() { return FALSE; }
};

// Frame windows (for the window region of a frame whose ribbon replaces the caption).
class CKitLookFrame {
 public:
  virtual ~CKitLookFrame() = default;
  virtual CWnd* GetLookWnd() { return nullptr; }
  // The frame's ribbon bar exists, is visible and replaces the caption.
  virtual BOOL HasRibbonCaption() { return FALSE; }
};

// Ribbon elements of every kind (buttons, split and menu buttons, edit boxes, labels, launch
// and collapsed-panel buttons, gallery and colour cells, caption buttons, status-bar panes,
// the main button): their rectangle, their states and the little the looks draw of them.
class CKitLookRibbonElement {
 public:
  virtual ~CKitLookRibbonElement() = default;
  virtual CRect GetRect() { return CRect(); }
  virtual BOOL IsHighlighted() { return FALSE; }
  virtual BOOL IsPressed() { return FALSE; }
  virtual BOOL IsFocused() { return FALSE; }
  virtual BOOL IsDisabled() { return FALSE; }
  virtual BOOL IsChecked() { return FALSE; }
  // An edit box: the button fill and border leave it to OnDrawRibbonEdit.
  virtual BOOL IsEditElement() { return FALSE; }
  // A row of a popup shown as a menu.
  virtual BOOL IsMenuMode() { return FALSE; }
  // A copy placed on the quick access toolbar.
  virtual BOOL IsQuickAccessMode() { return FALSE; }
  // The menu-arrow part of a split button; empty for a button that is not split.
  virtual CRect GetMenuRect() { return CRect(); }
  virtual CString GetText() { return CString(); }
  // Draws the element's image with its top-left corner in rectImage.
  virtual void DrawImage(CDC* /*pDC*/, CRect /*rectImage*/) {}
  // The element's own drawing (image and text), used where a look leaves the element alone.
  virtual void DrawDefault(CDC* /*pDC*/) {}
  // The main button's icon; null for none.
  virtual HICON GetIcon() { return nullptr; }
};

// A ribbon category (one page of the ribbon, shown by its tab).
class CKitLookRibbonCategory {
 public:
  virtual ~CKitLookRibbonCategory() = default;
  // Colour index of a contextual category's tab, 1 to 7 (GetRibbonPaletteColor); 0 for none.
  virtual int GetTabColor() { return 0; }
};

// A ribbon panel (a captioned group of elements inside a category).
class CKitLookRibbonPanel {
 public:
  virtual ~CKitLookRibbonPanel() = default;
  // The dialog launcher at the caption's right end; null for none.
  virtual CKitLookRibbonElement* GetLaunchButton() { return nullptr; }
  // The colour the panel writes its caption in; -1: the bar text colour.
  virtual COLORREF GetCaptionTextColor() { return (COLORREF)-1; }
};

// Planner views (day, work-week, week and month views).
#define KIT_PLANNER_NO_COLOR 0xFF000000
class CKitLookPlannerView {
 public:
  virtual ~CKitLookPlannerView() = default;
  // The view's own background colour; KIT_PLANNER_NO_COLOR for none.
  virtual COLORREF GetBackgroundColor() { return KIT_PLANNER_NO_COLOR; }
  virtual BOOL IsMonthView() { return FALSE; }
  // Number of day columns of a day view (work-week and week views count as day views too);
  // 0 for a view that is not a day view.
  virtual int GetDayColumns() { return 0; }
  // The day or the work-week view (time rows per day column).
  virtual BOOL IsDayView() { return FALSE; }
};

// Grid (report) controls.
class CKitLookGridCtrl {
 public:
  virtual ~CKitLookGridCtrl() = default;
  // The grid paints with the bar colours (else the button colours).
  virtual BOOL IsControlBarColors() { return FALSE; }
  // The grid window has the keyboard focus (selected items show the highlight colour).
  virtual BOOL IsFocused() { return FALSE; }
  // Selected row headers are filled with the highlight colour.
  virtual BOOL IsHighlightRowHeader() { return FALSE; }
  // A read-only grid writes its row headers in the shadow colour.
  virtual BOOL IsReadOnly() { return FALSE; }
  // The grid's own background colour, -1 for none (the window colour).
  virtual COLORREF GetBackgroundColor() { return (COLORREF)-1; }
};

// The slots below name these controls by the short names; each stands for its query interface.
using CKitRibbonElement = CKitLookRibbonElement;
using CKitGridCtrl = CKitLookGridCtrl;

// The tooltip control's look parameters, thirteen 32-bit words in this order.
struct CKitToolTipParams {
  int bBoldLabel = 0;
  int bDrawDescription = 0;
  int bDrawIcon = 0;
  int nMaxDescrWidth = 0;
  int bRoundedCorners = 0;
  int bDrawSeparator = 0;
  int nGradientAngle = 0;
  COLORREF clrFill = 0;  // -1: system default colour (also below)
  COLORREF clrFillGradient = 0;
  COLORREF clrText = 0;
  COLORREF clrBorder = 0;
  int bVisualManagerTheme = 0;
  int bBalloonTooltip = 0;
};

// Services of the docking and toolbar parts of the library that look selection calls;
// each of them installs its entry when it starts, a missing entry is skipped.
struct KitVisualManagerHooks {
  void (*pfnSetDockMode)(int nMode) = nullptr;  // default docking mode of all bars
  void (*pfnTabbedBarsChanged)() = nullptr;     // tabbed docking bars re-apply the look's tab settings
  void (*pfnUpdateAllToolTips)() = nullptr;     // only installed while a tooltip manager exists
};
extern KitVisualManagerHooks g_KitVisualManagerHooks;

// Process-wide switches of the docking code that each look sets in its constructor: the first
// read by auto-hide buttons when they lay out their labels, the second by docking captions
// when they lay out their buttons.
extern BOOL g_bKitAutoHideButtonShowText;
extern BOOL g_bKitDockingCaptionButtonsSwitch;

// Set by the toolbar code while the customization sheet is open: the looks then draw no
// checked fill and treat buttons that are not editable as disabled.
extern BOOL g_bKitToolbarCustomizeMode;

// Docking mode that look selection gives all bars (standard docking).
#define KIT_DOCK_MODE_STANDARD 2

// ---- The visual manager -----------------------------------------------------------------------

class CKitVisualManager : public CKitWinXPThemeManager {
  DECLARE_DYNCREATE(CKitVisualManager)
  // The ribbon painter writes the recent-files list with the look's button theme.
  friend class CKitLookRibbonPainter;

 public:
  explicit CKitVisualManager(BOOL bTemporary = FALSE);
  ~CKitVisualManager() override;

  // ---- Process-wide selection --------------------------------------------------------------
  // The current manager; creates it (from the remembered look class, else the base look) when
  // there is none. Never null.
  static CKitVisualManager* GetInstance();
  // Chooses the look for the next GetInstance (null: the base look); deletes the current
  // manager and tells and redraws every window. A class that is not a visual manager is
  // ignored.
  static void SetDefaultManager(CRuntimeClass* pRTIDefault);
  // Deletes the current manager (with bAutoCreatedOnly, only one that GetInstance created).
  static void DestroyInstance(BOOL bAutoCreatedOnly = FALSE);
  // The current manager without creating one (null when there is none).
  static CKitVisualManager* GetCurrent();
  static CRuntimeClass* GetDefaultManagerClass();

  // The registered message sent to every frame on a look change.
  static UINT GetChangeMessage();

  // Registries the library's windows add themselves to (on creation) and leave (on
  // destruction). Adding twice keeps one entry; removing an absent entry does nothing.
  static void AddFrame(CWnd* pFrame);
  static void RemoveFrame(CWnd* pFrame);
  static void AddToolBar(CKitLookBar* pToolBar);
  static void RemoveToolBar(CKitLookBar* pToolBar);
  static void AddMiniFrame(CWnd* pMiniFrame);
  static void RemoveMiniFrame(CWnd* pMiniFrame);

  // Change notifications used by look selection.
  static void RedrawAll();
  static void NotifyFramesOfChange();
  static void NotifyToolbarsOfChange();

  void SetLook2000(BOOL bLook2000 = TRUE);
  BOOL IsLook2000() const { return m_bLook2000; }
  BOOL IsTemporary() const { return m_bTemporary; }
  BOOL IsAutoCreated() const { return m_bAutoCreated; }

  // ---- Theme state and colours ---------------------------------------------------------------
  virtual BOOL IsWindowsThemingActive() const;
  virtual void OnUpdateSystemColors();

  // ---- Bars and popup menus ------------------------------------------------------------------
  // base look: bars
  virtual void OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea = FALSE);
  // base look: bars
  virtual void OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect);
  // base look: bars
  virtual void OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect);
  // base look: bars
  virtual void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                                int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight,
                                BOOL bRTL);
  // base look: bars
  virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar);
  // base look: bars
  virtual void OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz);
  // base look: bars
  virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);

  // ---- Docking captions and caption buttons ----------------------------------------------------
  // base look: captions, tabs, panes
  virtual COLORREF OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption,
                                           CRect rectButtons);
  // base look: captions, tabs, panes
  virtual void OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                                   BOOL bDisabled, int nImageID = -1);

  // ---- Menu bar system buttons ---------------------------------------------------------------
  // base look: bars
  // uiSystemCommand: SC_MINIMIZE, SC_RESTORE or SC_CLOSE; nStyle bits: 0x40000 disabled, 0x20000 pushed.
  virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bDisabled);

  // ---- Status bar --------------------------------------------------------------------------
  // base look: captions, tabs, panes
  virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle);
  virtual COLORREF GetStatusBarPaneTextColor(CWnd* pStatusBar, const CKitLookStatusPane* pPane);
  // base look: captions, tabs, panes
  virtual void OnDrawStatusBarProgress(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal,
                                       int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                       COLORREF clrProgressText, BOOL bProgressText);
  // base look: captions, tabs, panes
  virtual void OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatusBar, CRect rectSizeBox);

  // ---- Toolbar combo and edit boxes ----------------------------------------------------------
  // base look: buttons
  virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                     CKitLookButton* pButton);
  // base look: buttons
  virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                 CKitLookButton* pButton);
  // base look: buttons
  virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted, CKitLookButton* pButton);

  // ---- Popup menus and toolbar buttons ---------------------------------------------------------
  // base look: bars
  virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
  // base look: bars
  virtual void OnFillPopupMenuStrip(CDC* pDC, CRect rect, int nState);
  // base look: bars
  virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited, BOOL bIsPressed,
                                      BOOL bIsDisabled);
  // base look: bars
  // nState: 0 normal, 1 pushed, 2 highlighted (also for the slots below that take a state).
  virtual void OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState);
  // base look: bars
  virtual void OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState);
  // base look: bars
  virtual void OnDrawMenuButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState);
  // base look: bars
  virtual void OnHighlightMenuItem(CDC* pDC, CKitLookButton* pButton, CRect rect, COLORREF& clrText);
  virtual COLORREF GetHighlightedMenuItemTextColor(CKitLookButton* pButton);
  virtual BOOL IsHighlightWholeMenuItem();
  virtual COLORREF GetMenuItemTextColor(CKitLookButton* pButton, BOOL bHighlighted, BOOL bDisabled);
  // base look: bars
  virtual void OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed);
  // base look: bars
  virtual void OnDrawMenuCheck(CDC* pDC, CKitLookButton* pButton, CRect rect, BOOL bHighlight, BOOL bIsRadio);
  // base look: bars
  virtual void OnDrawMenuSplitLine(CDC* pDC, CKitLookButton* pButton, CRect rect, BOOL bShortLine);
  virtual BOOL IsOwnerDrawMenuCheck();
  virtual COLORREF GetToolbarButtonTextColor(CKitLookButton* pButton, int nState);
  virtual COLORREF GetToolbarDisabledImageTone();
  virtual BOOL IsToolbarRoundShape(CKitLookBar* pToolBar);
  virtual COLORREF GetToolbarDisabledImageColor();
  virtual COLORREF GetToolbarDisabledTextColor();

  // ---- Docking captions ------------------------------------------------------------------------
  virtual int GetDockingBarCaptionExtraHeight() const;

  // ---- Caption bar ---------------------------------------------------------------------------
  virtual COLORREF GetCaptionBarTextColor(CKitLookCaptionBar* pBar);
  // base look: captions, tabs, panes
  virtual void OnDrawCaptionBarInfoArea(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect);
  // base look: captions, tabs, panes
  virtual void OnDrawCaptionBarBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                      BOOL bFlatBorder);
  // base look: captions, tabs, panes
  // -1 (nothing drawn) outside message-bar mode.
  virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                          BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                          BOOL bIsSysButton);
  // base look: captions, tabs, panes
  virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);

  // ---- Outlook bar ---------------------------------------------------------------------------
  // base look: captions, tabs, panes
  virtual void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                       COLORREF& clrText);
  // base look: captions, tabs, panes
  virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
  // base look: captions, tabs, panes
  virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
  // base look: captions, tabs, panes
  virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);

  // ---- Tab windows -----------------------------------------------------------------------------
  // base look: captions, tabs, panes
  virtual void OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd);
  // base look: captions, tabs, panes
  virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd);
  // base look: captions, tabs, panes
  virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd);
  // base look: captions, tabs, panes
  virtual void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd,
                                COLORREF clrText = (COLORREF)-1);
  // base look: captions, tabs, panes
  virtual void OnDrawTabCloseButton(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd, BOOL bIsHighlighted, BOOL bIsPressed,
                                    BOOL bIsDisabled);
  // base look: captions, tabs, panes
  virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookTabWnd* pWndTab);
  // base look: captions, tabs, panes
  // uiItemState: owner-draw item state (bit 1: selected).
  virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState);
  virtual void GetTabFrameColors(CKitLookTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight,
                                 COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                 CBrush*& pbrBlack);
  // base look: captions, tabs, panes
  // TRUE when the frame was filled with the active tab's own colour.
  virtual BOOL OnEraseTabsFrame(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd);
  virtual BOOL AlwaysHighlight3DTabs() const;
  virtual BOOL IsHighlightOneNoteTabs() const;
  virtual COLORREF GetTabTextColor(CKitLookTabWnd* pTabWnd, int iTab, BOOL bIsActive);
  virtual int GetTabHorzMargin(CKitLookTabWnd* pTabWnd);
  virtual int GetMDITabsBordersSize();
  virtual int GetDockingTabsBordersSize();
  virtual BOOL IsDockingTabHasBorder();

  // ---- Customization list and extra button sizes ------------------------------------------------
  // base look: bars
  virtual COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected = FALSE);
  // base look: bars
  virtual void OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL bSelected);
  virtual CSize GetButtonExtraBorder() const;
  virtual CSize GetCaptionButtonExtraBorder() const;

  // ---- Mini frames -----------------------------------------------------------------------------
  // base look: captions, tabs, panes
  virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd, BOOL bActive);
  // base look: bars
  // Border of a mini frame that hosts a toolbar (the mini frame calls it for toolbars).
  virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CKitLookBar* pToolBar, CRect rectBorder, CRect rectBorderSize);
  // base look: bars
  // Border of a mini frame that hosts any other bar; framed by its tracking state.
  virtual void OnDrawMiniFrameBorder(CDC* pDC, CKitLookMiniFrame* pFrameWnd, CRect rectBorder, CRect rectBorderSize);

  // ---- Header control and list-style property sheet -----------------------------------------------
  // base look: buttons
  virtual void OnFillHeaderCtrlBackground(CKitLookHeader* pCtrl, CDC* pDC, CRect rect);
  // base look: buttons
  // A pressed item moves rect's left and top in by one so that the label shifts.
  virtual void OnDrawHeaderCtrlBorder(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                      BOOL bIsHighlighted);
  // base look: buttons
  virtual void OnDrawHeaderCtrlSortArrow(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);
  // base look: buttons
  virtual COLORREF OnDrawPropSheetListItem(CDC* pDC, CKitPropertySheet* pParent, CRect rect, BOOL bIsHighlihted,
                                           BOOL bIsSelected);

  // ---- Tasks pane --------------------------------------------------------------------------------
  // base look: captions, tabs, panes
  virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
  // base look: captions, tabs, panes
  virtual void OnDrawTasksGroupCaption(CDC* pDC, CKitLookTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                       BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
  // base look: captions, tabs, panes
  virtual void OnDrawTasksGroupIcon(CDC* pDC, CKitLookTasksGroup* pGroup, int nIconHOffset = 5,
                                    BOOL bIsHighlighted = FALSE, BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
  virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE);
  // base look: captions, tabs, panes
  virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE);
  // base look: captions, tabs, panes
  virtual void OnDrawTask(CDC* pDC, CKitLookTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                          BOOL bIsSelected = FALSE);
  // base look: captions, tabs, panes
  virtual void OnDrawScrollButtons(CDC* pDC, const CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);
  // base look: captions, tabs, panes
  virtual void OnDrawTasksPaneBorder(CDC* pDC, CRect rect);

  // ---- Sliders, expand box, property list and splitters -----------------------------------------
  // base look: captions, tabs, panes
  virtual void OnDrawSlider(CDC* pDC, CKitLookBar* pSlider, CRect rect, BOOL bAutoHideMode);
  // base look: buttons
  // Draws a plus or minus expand box (not a splitter border).
  virtual void OnDrawSplitterBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine);
  virtual COLORREF GetPropListGroupColor(CKitLookPropList* pPropList);
  virtual COLORREF GetPropListGroupTextColor(CKitLookPropList* pPropList);
  // base look: buttons
  virtual void OnDrawSplitterBox(CDC* pDC, CWnd* pSplitterWnd, CRect& rect);
  // base look: buttons
  virtual void OnDrawSplitterBar(CDC* pDC, CWnd* pSplitterWnd, CRect& rect);
  // base look: buttons
  virtual void OnFillSplitterBackground(CDC* pDC, CWnd* pSplitterWnd, CRect rect);

  // ---- Check boxes, calendar colours and control borders ------------------------------------------
  // base look: buttons
  // Fills an inactive-caption area and returns its text colour (not a check box frame).
  virtual COLORREF OnDrawCheckBoxFrame(CDC* pDC, CRect rect);
  // Month calendar colours: out face, text, selection face, selection text and today colour.
  virtual void GetCalendarColors(COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrSelectedBackground,
                                 COLORREF& clrSelectedText, COLORREF& clrToday);
  // base look: buttons
  virtual void OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
  // base look: buttons
  // nState: 0 unchecked, 1 checked, 2 indeterminate.
  virtual void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled);
  // base look: buttons
  virtual void OnDrawControlBorder(CWnd* pWndCtrl);

  // ---- Auto-hide buttons -------------------------------------------------------------------------
  virtual int GetAutoHideButtonMargin() const;
  // base look: captions, tabs, panes
  virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* pButton);
  // base look: captions, tabs, panes
  // rectBorderSize holds the border widths: left, top, right, bottom.
  virtual void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                          CKitAutoHideButton* pButton);
  virtual COLORREF GetAutoHideButtonTextColor(CKitAutoHideButton* pButton);

  // ---- Calculator, browse and spin buttons ---------------------------------------------------------
  // base look: buttons
  virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* pButton, int nState,
                                      CKitCalculator* pCalculator = nullptr);
  // base look: buttons
  virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, CKitCalculator* pCalculator);
  // base look: buttons
  // nState 1: pressed.
  virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* pEdit, int nState, BOOL bIsHighlighted);
  // base look: buttons
  // nState bits: 1 first button pressed, 2 second button pressed, 0x10 disabled.
  virtual void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                 CKitSpinButtonCtrl* pSpinCtrl);

  // ---- Application desktop bar -----------------------------------------------------------------
  // base look: captions, tabs, panes
  // rectBorderSize holds the border widths: left, top, right, bottom.
  virtual void OnDrawAppBarBorder(CDC* pDC, CKitAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize);
  // base look: captions, tabs, panes
  virtual void OnDrawAppBarCaption(CDC* pDC, CKitAppBarWnd* pAppBarWnd, CRect rectCaption, CString strCaption);

  // ---- Themed buttons and button groups ------------------------------------------------------------
  // The base look declines these three (FALSE) so that the control draws itself.
  virtual BOOL OnDrawPushButtonThemed(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState);
  virtual BOOL OnDrawComboDropButtonThemed(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                           CWnd* pCombo);
  virtual BOOL OnDrawComboBorderThemed(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CWnd* pCombo);
  // base look: buttons
  virtual BOOL OnFillButtonsGroup(CDC* pDC, CRect rect, CKitLookButton* pButton);
  // base look: buttons
  virtual BOOL OnDrawButtonsGroupBorder(CDC* pDC, CRect rect, CKitLookButton* pButton);

  // ---- Smart docking ---------------------------------------------------------------------------
  virtual void GetSmartDockingBaseMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder);
  virtual COLORREF GetSmartDockingMarkerToneColor();

  // ---- Editable list box ---------------------------------------------------------------------------
  // base look: buttons
  virtual void OnFillEditListCaption(CDC* pDC, CRect rect);
  // base look: buttons
  virtual void OnDrawEditListCaptionBorder(CDC* pDC, CRect rect);
  // base look: buttons
  virtual COLORREF OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* pButton);
  // base look: buttons
  // Paints the area under a list button: the button face in the list's own-background mode,
  // else the caption fill of the parent's client rectangle.
  virtual void OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookEditList* pList);
  // base look: buttons
  virtual void OnDrawEditListFrame(CDC* pDC, CRect rect, CKitLookButton* pButton);
  virtual int OnDrawEditListItemExtra(CKitLookEditList* pList);

  // ---- Planner ---------------------------------------------------------------------------------
  // base look: ribbon, planner, grid
  virtual COLORREF OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday, BOOL bIsSelected,
                                        BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
  // base look: ribbon, planner, grid
  // Writes a caption text, with a highlight box behind it when highlighted.
  virtual void OnDrawPlannerAppointment(CDC* pDC, CRect rect, const CString& strText, UINT nFormat, BOOL bHighlighted,
                                        COLORREF clrText);
  // base look: ribbon, planner, grid
  virtual void OnDrawPlannerTimeBar(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bDrawTimeLine);
  // Adjusts an appointment box's colours (fill and text start as the appointment's own, 0xFF000000
  // for none); dwDrawFlags are the planner's drawing flags. Answers the frame colour.
  virtual COLORREF GetPlannerAppointmentColors(CKitLookPlannerView* pView, BOOL bSelected, BOOL bShort,
                                               DWORD dwDrawFlags, COLORREF& clrBack1, COLORREF& clrBack2,
                                               COLORREF& clrFrame1, COLORREF& clrFrame2, COLORREF& clrText);
  virtual COLORREF GetPlannerViewBackgroundColor(CKitLookPlannerView* pView);
  virtual COLORREF GetPlannerHourLineColor(CKitLookPlannerView* pView, BOOL bWorkingHours, BOOL bHour);
  // base look: ribbon, planner, grid
  virtual COLORREF OnDrawPlannerDayCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday,
                                           COLORREF& clrLine);
  // base look: ribbon, planner, grid
  virtual void OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  virtual COLORREF GetPlannerSelectionColor(CKitLookPlannerView* pView);
  // Answers the look's planner marker colour.
  virtual COLORREF GetPlannerViewManager(CKitLookPlannerView* pView);
  // base look: ribbon, planner, grid
  virtual void OnDrawPlannerMonthDayCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawPlannerMonthDayMarker(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawPlannerTimeLine(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawPlannerAllDayArea(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsSelected);
  virtual COLORREF GetPlannerSeparatorColor(CKitLookPlannerView* pView);
  virtual COLORREF GetPlannerTextColor(CKitLookPlannerView* pView);
  // Clears the first two planner state values; 0.
  virtual int OnPlannerPrepare(CKitLookPlannerView* pView);
  virtual void SetPlannerPrintMode(int nMode);

  // ---- Grid -------------------------------------------------------------------------------------
  // base look: ribbon, planner, grid
  virtual void OnFillGridBackground(CDC* pDC, CRect rect);
  // base look: ribbon, planner, grid
  // Draws the grid's expand box.
  virtual void OnDrawGridFrame(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine);
  // base look: ribbon, planner, grid
  virtual void OnFillGridHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect);
  // base look: ribbon, planner, grid
  virtual BOOL OnDrawGridHeaderBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawGridSortArrow(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp);
  // base look: ribbon, planner, grid
  virtual COLORREF OnFillGridGroupRow(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill);
  virtual COLORREF GetGridTextColor(CKitGridCtrl* pCtrl);
  // base look: ribbon, planner, grid
  virtual void OnFillGridSelection(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect);
  virtual COLORREF GetGridLeftOffsetColor(CKitGridCtrl* pCtrl, BOOL bBarColors);
  // clrGroup: the grid's group colour, -1 for none.
  virtual COLORREF GetGridGroupColor(CKitGridCtrl* pCtrl, COLORREF clrGroup);
  // base look: ribbon, planner, grid
  virtual void OnFillGridItem(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected, BOOL bActiveItem,
                              BOOL bSortedColumn);
  // base look: ribbon, planner, grid
  virtual void OnDrawGridItemBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectBorder, BOOL bBarColors);
  // base look: ribbon, planner, grid
  virtual COLORREF OnFillGridRowHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected);
  // base look: ribbon, planner, grid
  // Fills an item by its selection state and returns its text colour (not an expand box).
  virtual COLORREF OnDrawGridExpandBox(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected);
  virtual COLORREF GetGridLineColor(CKitGridCtrl* pCtrl);
  // base look: ribbon, planner, grid
  // Fills a selected item and answers the item text colour.
  virtual COLORREF GetGridItemTextColor(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected,
                                        BOOL bHighlighted);

  // ---- Frame non-client area ----------------------------------------------------------------------
  virtual BOOL IsOwnerDrawCaption();
  // Rounded top corners for a frame whose ribbon replaces the caption; FALSE otherwise and
  // under desktop composition.
  virtual BOOL OnSetWindowRegion(CKitLookFrame* pFrame, CSize sizeWindow);
  virtual void OnActivateApp(CWnd* pWnd, BOOL bActive);
  // Paints a frame's non-client area with its caption buttons (CKitLookCaptionButton objects)
  // and caption band (window coordinates); FALSE when the look leaves it to the system.
  virtual BOOL OnNcPaint(CWnd* pFrame, const CObList& lstSysButtons, CRect rectCaption);
  virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive);
  virtual CSize GetNcBtnSize(BOOL bSmall) const;

  // ---- Ribbon --------------------------------------------------------------------------------------
  // base look: ribbon, planner, grid
  virtual COLORREF OnDrawRibbonCaption(CDC* pDC, CKitRibbonBar* pBar, CRect rectCaption, CRect rectText);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonCaptionText(CDC* pDC, CKitRibbonElement* pElement, CRect rect, BOOL bIsHighlighted,
                                       BOOL bIsPressed, BOOL bIsFocused);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonCategory(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectCategory);
  // base look: ribbon, planner, grid
  virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectTab, BOOL bIsActive,
                                           BOOL bIsHighlighted, int nAnimationStep);
  // base look: ribbon, planner, grid
  virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CKitLookRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption,
                                     BOOL bIsHighlighted);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonProgressBar(CDC* pDC, CKitRibbonElement* pElement, CRect rect, BOOL bActive,
                                       const CString& strText);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonPanelCaption(CDC* pDC, CKitLookRibbonPanel* pPanel, CRect rectCaption);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonLaunchButton(CDC* pDC, CKitRibbonElement* pButton, CKitLookRibbonPanel* pPanel);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonLaunchButtonImage(CDC* pDC, CKitRibbonElement* pButton, CRect rectImage);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonDefaultPaneButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  // base look: ribbon, planner, grid
  virtual COLORREF OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonEdit(CDC* pDC, CKitRibbonElement* pEdit, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnFillRibbonMenuFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonMenuFrameBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonMainButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  virtual int GetRibbonQATRightMargin();
  virtual int GetRibbonQATChevronOffset();
  virtual COLORREF GetRibbonButtonTextColor(CKitRibbonElement* pButton, BOOL bDisabled);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonCaptionButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect, UINT nCommand,
                                         BOOL bDisabled);
  // base look: ribbon, planner, grid
  virtual COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CKitRibbonElement* pGroup, CRect rectGroup);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonDefaultImage(CDC* pDC, CRect rectImage, BOOL bIsDisabled);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonSeparatorLine(CDC* pDC, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* pBar, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* pBar, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonLabel(CDC* pDC, CKitRibbonElement* pLabel, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonPaletteButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonPaletteBorder(CDC* pDC, CKitRibbonElement* pPalette, CRect rect);
  // Colour of a category colour index 1 to 7; -1 for other indexes.
  virtual COLORREF GetRibbonPaletteColor(int nColorIndex);
  // base look: ribbon, planner, grid
  virtual COLORREF OnDrawRibbonSliderZoomButton(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                                BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
  // base look: ribbon, planner, grid
  virtual COLORREF OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bVert);
  virtual void GetRibbonSliderColors(CKitRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                                     COLORREF& clrLine, COLORREF& clrFill);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonSliderThumb(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                       BOOL bIsPressed, BOOL bIsDisabled);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonStatusBarPane(CDC* pDC, CKitRibbonElement* pPane, CRect rect);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonProgressBarFrame(CDC* pDC, CRect rect, COLORREF clrFill, COLORREF clrFrame);
  // base look: ribbon, planner, grid
  virtual void OnFillRibbonStatusBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect, CRect rectExtended);
  // base look: ribbon, planner, grid
  virtual void OnFillRibbonPanelMenuBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect);
  virtual int GetRibbonMenuShadowDepth();
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect);
  virtual BOOL IsLayeredRibbonKeyTip() const;
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonKeyTip(CDC* pDC, CKitRibbonElement* pElement, CRect rect, CString str, BOOL bIsDisabled);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonCheckBoxOnList(CDC* pDC, CKitRibbonElement* pCheckBox, CRect rect);
  virtual COLORREF GetRibbonEditTextColor(CKitRibbonElement* pEdit, BOOL bDisabled, BOOL bHighlighted);
  virtual COLORREF GetRibbonHyperlinkColor(CKitRibbonElement* pHyperLink);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* pPalette, CRect rect, COLORREF color,
                                           BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted,
                                           BOOL bIsChecked, BOOL bIsDisabled);
  // base look: ribbon, planner, grid
  virtual void OnDrawRibbonRecentFilesFrame(CDC* pDC, CKitRibbonElement* pElement, CRect rect);

  // ---- MDI client, tooltips and scroll bars ---------------------------------------------------------
  virtual BOOL OnEraseMDIClientArea(CDC* pDC, CRect rectClient);
  // Fills the tooltip parameters; TRUE.
  virtual BOOL GetToolTipParams(CKitToolTipParams& params, UINT nType = (UINT)-1);
  virtual BOOL IsOwnerDrawScrollBar() const;
  virtual void OnScrollBarDrawThumb(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                    BOOL bPressed, BOOL bDisabled);
  virtual void OnScrollBarDrawButton(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                     BOOL bPressed, BOOL bFirst, BOOL bDisabled);
  virtual void OnScrollBarFillBackground(CDC* pDC, CWnd* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                                         BOOL bPressed, BOOL bFirst, BOOL bDisabled);

  // ---- Menus and images -------------------------------------------------------------------------
  virtual int GetMenuImageMargin() const;
  virtual int GetSubMenuOffset() const;
  virtual BOOL IsLook2000Allowed() const;
  virtual int GetCustomizeButtonMargin() const;
  virtual BOOL IsEmbossDisabledImage() const;
  // Whether a popup opened from the menu bar is drawn joined to its menu-bar button.
  virtual BOOL IsMenuShadowEnabled() const;
  // The margin a popup menu adds twice to the glyph height for its minimum row height.
  virtual int GetMenuShadowDepth() const;
  // The glyph height plus 6.
  virtual int GetShowAllMenuItemsHeight(CDC* pDC, const CSize& sizeDefault);
  // base look: bars
  virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int nState);

  // ---- Settings (a derived look may change them in its own constructor) ------------------------------
  BOOL m_bLook2000 = FALSE;                // flat caption buttons, one-line grippers; saved as "Look2000"
  int m_nMenuShadowDepth = 6;              // popup menu shadow depth in pixels
  BOOL m_bMenuFlatLook = FALSE;            // flat frames (menu buttons, combo boxes, colour bars)
  BOOL m_bShadowHighlightedImage = FALSE;  // shadow copy under highlighted toolbar images
  BOOL m_bEmbossDisabledImage = TRUE;      // light copy under disabled toolbar images
  BOOL m_bFadeInactiveImage = FALSE;       // the toolbar image strip's fade flag
  BOOL m_bFillAllCheckedButtons = TRUE;    // FALSE: only menu buttons in popups get the checked fill
  BOOL m_bCheckedMenuImageOption = FALSE;  // read by the popup menu for checked items' images
  BOOL m_bTemporary = FALSE;               // never becomes nor clears the current manager
  // Tasks pane metrics.
  int m_nTasksPaneHorzMargin = 12;
  int m_nTasksPaneVertMargin = 12;
  int m_nTasksGroupHorzOffset = 15;
  int m_nTasksGroupVertOffset = 25;
  int m_nTasksGroupCaptionHorzOffset = 13;  // group caption text's left offset
  int m_nTasksGroupCaptionVertOffset = 7;   // group caption text's top offset
  int m_nTasksHorzOffset = 12;
  int m_nTasksIconHorzOffset = 5;  // gap between a task's icon and its text
  int m_nTasksIconVertOffset = 4;
  BOOL m_bOffice2003Option = TRUE;  // read by the Office 2003 look
  BOOL m_bConnectedPopup = FALSE;   // answer of IsMenuShadowEnabled
  int m_nMenuRowMargin = 2;         // answer of GetMenuShadowDepth
  BOOL m_bFillInactiveTabs = FALSE;
  BOOL m_bDarkTabEdges = TRUE;  // tab far edges in the dark-shadow pen
  COLORREF m_clrRibbonCategory = (COLORREF)-1;
  COLORREF m_clrPlannerMarker = 0x00FFFF;
  COLORREF m_clrPlannerHourLine = 0x808080;
  CBrush m_brPlannerPattern;           // created on first use
  int m_nPlannerState[3] = {0, 0, 0};  // reset by OnPlannerPrepare; [2] is the print mode
  BOOL m_bAutoCreated = FALSE;         // GetInstance created this manager

 private:
  // The colours of this class only (the constructor must not reach a derived look's version).
  void UpdateBaseSystemColors();
};

// Redraw flags used by look changes.
#define KIT_RDW_FRAMES 0x585    // invalidate, erase, all children, update now, frame
#define KIT_RDW_TOOLBARS 0x185  // invalidate, erase, all children, update now
#define KIT_RDW_LOOK2000 0x781  // invalidate, all children, update now, erase now, frame
