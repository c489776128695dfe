// The VS2005 look: the look the application installs at start-up, so every library control of
// the editor and the slide player draws through it. It is the Office 2003 look with its own
// scheme handling (the scheme palette only for the silver scheme), darker docking captions with
// flat caption buttons, filled tabs for docking panes, slanted auto-hide buttons, and smart
// docking requested from the dock manager.
//
// Settings of the base look this look changes again after the Office 2003 constructor (by
// name): m_bFillInactiveTabs on and m_bDarkTabEdges off (VS2005 tabs are all filled and have
// no dark far edge), m_bCheckedMenuImageOption on; of the Office XP look: shadowBesideOpenButton
// on, separatorAfterLastTab off. A manager that is not temporary also turns the docking
// captions' window-position button switch on (g_bKitDockingCaptionButtonsSwitch), the auto-hide
// buttons' text switch off (g_bKitAutoHideButtonShowText) and asks the dock manager for smart
// docking (KIT_DOCK_MODE_SMART, which the dock manager stores as smart with immediate docking).
#pragma once

#include "uilib/base/kitvm_2003.h"

// Smart docking, requested through g_KitVisualManagerHooks.pfnSetDockMode.
#define KIT_DOCK_MODE_SMART 128

// Library-wide values of the docking panes that this look reads (the docking code owns and
// may change them): the tab style of tabbed docking panes (6: VS2005 tabs without borders),
// whether auto-hide buttons are slanted overlapping tabs, and the auto-hide button margin.
extern int g_nKitTabbedBarTabStyle;
extern BOOL g_bKitAutoHideButtonOverlapping;
extern int g_nKitAutoHideButtonMargin;

class CKitVisualManagerVS2005 : public CKitVisualManager2003 {
  DECLARE_DYNCREATE(CKitVisualManagerVS2005)

 public:
  explicit CKitVisualManagerVS2005(BOOL bTemporary = FALSE);
  ~CKitVisualManagerVS2005() override;

  // ---- Members ----------------------------------------------------------------------------------
  COLORREF colorTabBorder = (COLORREF)-1;  // border of the COMBOBOX theme's part 5, -1 none
  CPen penTabBorder;                       // made only when colorTabBorder is set
  CBrush brushBarBkgndLight;
  CBrush brushThemeHighlight;
  int standardScheme = KIT_XPSCHEME_UNKNOWN;  // the XP scheme the theme wrapper reports

  // The outline of an auto-hide button for its rectangle and alignment word (high nibble:
  // 0x1000 left, 0x2000 top, 0x4000 right, 0x8000 bottom), as a list of points from the
  // edge that faces the pane to the far side and back.
  static int GetAutoHideButtonOutline(const CRect& rect, DWORD dwAlign, BOOL bOverlapping, CPoint* pts, int nMaxPoints);

  // ---- Overrides -------------------------------------------------------------------------------------
  void OnUpdateSystemColors() override;
  COLORREF OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption,
                                   CRect rectButtons) override;
  void OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                           BOOL bDisabled, int nImageID = -1) override;
  void OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) override;
  void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) override;
  void GetTabFrameColors(CKitLookTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight,
                         COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                         CBrush*& pbrBlack) override;
  int GetDockingTabsBordersSize() override;
  int GetMDITabsBordersSize() override;
  void OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) override;
  void OnFillXPArea(CDC* pDC, CRect rect, CBrush* pBrush, CKitLookButton* pButton) override;
  COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd, BOOL bActive) override;
  COLORREF GetPropListGroupColor(CKitLookPropList* pPropList) override;
  void OnDrawTasksPaneBorder(CDC* pDC, CRect rect) override;
  int GetAutoHideButtonMargin() const override;
  void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* pButton) override;
  void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                  CKitAutoHideButton* pButton) override;

 private:
  void UpdateVS2005SystemColors();
};
