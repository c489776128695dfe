// The base look's painter of docking-bar and mini-frame captions and their buttons, pane sliders,
// auto-hide buttons, tab windows, the caption bar, the status bar, the Outlook bar, the tasks pane
// and the application desktop bar: the bodies of the look's slots marked "base look: captions,
// tabs, panes" that kitvm_panes.cpp draws. The look (CKitVisualManager) makes a painter for each
// call of such a slot and hands it the call; the painter asks the look back through its slots and
// settings, so that a derived look's versions of them take part. Each operation is described where
// the look declares its slot.
#pragma once

#include "uilib/base/kitvisualmanager.h"

class CKitLookPanesPainter {
 public:
  explicit CKitLookPanesPainter(CKitVisualManager& look) : m_look(look) {}

  COLORREF OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption, CRect rectButtons);
  void OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                           BOOL bDisabled, int nImageID);
  COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd, BOOL bActive);
  void OnDrawSlider(CDC* pDC, CKitLookBar* pSlider, CRect rect, BOOL bAutoHideMode);
  void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* pButton);
  void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize, CKitAutoHideButton* pButton);
  void OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd);
  void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd);
  void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd);
  void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd, COLORREF clrText);
  void OnDrawTabCloseButton(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd, BOOL bIsHighlighted, BOOL bIsPressed,
                            BOOL bIsDisabled);
  void OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookTabWnd* pWndTab);
  void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState);
  BOOL OnEraseTabsFrame(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd);
  void OnDrawCaptionBarInfoArea(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect);
  void OnDrawCaptionBarBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, COLORREF clrBarBorder, BOOL bFlatBorder);
  COLORREF OnFillCaptionBarButton(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                  BOOL bIsDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton);
  void OnDrawCaptionBarButtonBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                    BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton);
  void OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle);
  void OnDrawStatusBarProgress(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal, int nProgressCurr,
                               COLORREF clrBar, COLORREF clrProgressBarDest, COLORREF clrProgressText,
                               BOOL bProgressText);
  void OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatusBar, CRect rectSizeBox);
  void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed, COLORREF& clrText);
  void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
  void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
  void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
  void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
  void OnDrawTasksGroupCaption(CDC* pDC, CKitLookTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected,
                               BOOL bCanCollapse);
  void OnDrawTasksGroupIcon(CDC* pDC, CKitLookTasksGroup* pGroup, int nIconHOffset, BOOL bIsHighlighted,
                            BOOL bIsSelected, BOOL bCanCollapse);
  void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle);
  void OnDrawTask(CDC* pDC, CKitLookTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsSelected);
  void OnDrawScrollButtons(CDC* pDC, const CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);
  void OnDrawTasksPaneBorder(CDC* pDC, CRect rect);
  void OnDrawAppBarBorder(CDC* pDC, CKitAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize);
  void OnDrawAppBarCaption(CDC* pDC, CKitAppBarWnd* pAppBarWnd, CRect rectCaption, CString strCaption);

 private:
  CKitVisualManager& m_look;
};
