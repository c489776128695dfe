// The base look's painter of ribbon elements: the bodies of the look's slots marked "base look:
// ribbon, planner, grid" that kitvm_ribbon.cpp draws. The look (CKitVisualManager) makes a painter
// for each call of such a slot and hands it the call; the painter asks the look back through its
// slots and settings, so that a derived look's versions of them take part. Each operation is
// described where the look declares its slot.
#pragma once

#include "uilib/base/kitvisualmanager.h"

// Draws ribbon elements for the base look from nothing but the arguments of each call and the look
// behind the reference. The painter has no other state, so nothing can be remembered here between
// two calls; whatever must last belongs in the look or in the element being drawn. A call brings
// the device context, the bar, category, panel or element concerned, its rectangle and flags for
// its state. Methods returning COLORREF also hand a colour back through the look to its caller,
// while the void ones just draw. Rectangles come by value, so a body may shrink or shift its own
// copy freely.
class CKitLookRibbonPainter {
 public:
  // Keeps a reference and copies nothing, so the look must outlive the painter. Being explicit, it
  // stops a look from turning silently into a painter where one is expected.
  explicit CKitLookRibbonPainter(CKitVisualManager& look) : m_look(look) {}

  COLORREF OnDrawRibbonCaption(CDC* pDC, CKitRibbonBar* pBar, CRect rectCaption, CRect rectText);
  void OnDrawRibbonCaptionText(CDC* pDC, CKitRibbonElement* pElement, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed,
                               BOOL bIsFocused);
  void OnDrawRibbonCategory(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectCategory);
  COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectTab, BOOL bIsActive,
                                   BOOL bIsHighlighted, int nAnimationStep);
  COLORREF OnDrawRibbonPanel(CDC* pDC, CKitLookRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption,
                             BOOL bIsHighlighted);
  void OnDrawRibbonProgressBar(CDC* pDC, CKitRibbonElement* pElement, CRect rect, BOOL bActive, const CString& strText);
  void OnDrawRibbonPanelCaption(CDC* pDC, CKitLookRibbonPanel* pPanel, CRect rectCaption);
  // Unlike its neighbours it takes no rectangle, so the place to draw has to be found from the
  // button or the panel.
  void OnDrawRibbonLaunchButton(CDC* pDC, CKitRibbonElement* pButton, CKitLookRibbonPanel* pPanel);
  void OnDrawRibbonLaunchButtonImage(CDC* pDC, CKitRibbonElement* pButton, CRect rectImage);
  void OnDrawRibbonDefaultPaneButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  COLORREF OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  void OnDrawRibbonEdit(CDC* pDC, CKitRibbonElement* pEdit, CRect rect);
  void OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  void OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  void OnFillRibbonMenuFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  void OnDrawRibbonMenuFrameBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  void OnDrawRibbonMainButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  void OnDrawRibbonCaptionButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect, UINT nCommand, BOOL bDisabled);
  COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CKitRibbonElement* pGroup, CRect rectGroup);
  // No element is passed, so the result can depend on no more than the rectangle, the disabled
  // flag and the look.
  void OnDrawRibbonDefaultImage(CDC* pDC, CRect rectImage, BOOL bIsDisabled);
  void OnDrawRibbonSeparatorLine(CDC* pDC, CRect rect);
  void OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* pBar, CRect rect);
  void OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* pBar, CRect rect);
  void OnDrawRibbonLabel(CDC* pDC, CKitRibbonElement* pLabel, CRect rect);
  void OnDrawRibbonPaletteButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect);
  void OnDrawRibbonPaletteBorder(CDC* pDC, CKitRibbonElement* pPalette, CRect rect);
  COLORREF OnDrawRibbonSliderZoomButton(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                        BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
  COLORREF OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bVert);
  void OnDrawRibbonSliderThumb(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed,
                               BOOL bIsDisabled);
  void OnDrawRibbonStatusBarPane(CDC* pDC, CKitRibbonElement* pPane, CRect rect);
  // Both colours come from the caller, so the frame can be drawn without an element to ask.
  void OnDrawRibbonProgressBarFrame(CDC* pDC, CRect rect, COLORREF clrFill, COLORREF clrFrame);
  void OnFillRibbonStatusBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect, CRect rectExtended);
  void OnFillRibbonPanelMenuBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect);
  void OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect);
  // The text is passed by value, so a body can edit it for display without touching the caller's
  // string.
  void OnDrawRibbonKeyTip(CDC* pDC, CKitRibbonElement* pElement, CRect rect, CString str, BOOL bIsDisabled);
  void OnDrawRibbonCheckBoxOnList(CDC* pDC, CKitRibbonElement* pCheckBox, CRect rect);
  void OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* pPalette, CRect rect, COLORREF color, BOOL bDrawTopEdge,
                                   BOOL bDrawBottomEdge, BOOL bIsHighlighted, BOOL bIsChecked, BOOL bIsDisabled);
  void OnDrawRibbonRecentFilesFrame(CDC* pDC, CKitRibbonElement* pElement, CRect rect);

 private:
  // Not owned. As a reference it can't be null or be pointed at another look, and it leaves the
  // class without a usable copy assignment.
  CKitVisualManager& m_look;
};
