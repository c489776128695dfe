// Neutral bodies for the base look's ribbon, planner and grid slots until that drawing group
// lands: every slot draws nothing and answers the neutral value (FALSE, 0 or -1).
#include "uilib/base/kitvisualmanager.h"

// ribbon, planner, grid
COLORREF CKitVisualManager::OnFillPlannerCaption(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/,
                                                 BOOL /*bIsToday*/, BOOL /*bIsSelected*/, BOOL /*bNoBorder*/,
                                                 BOOL /*bHorz*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnDrawPlannerAppointment(CDC* /*pDC*/, CRect /*rect*/, const CString& /*strText*/,
                                                 UINT /*nFormat*/, BOOL /*bHighlighted*/, COLORREF /*clrText*/) {}
void CKitVisualManager::OnDrawPlannerTimeBar(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/,
                                             BOOL /*bDrawTimeLine*/) {}
COLORREF CKitVisualManager::OnDrawPlannerDayCaption(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/,
                                                    BOOL /*bIsToday*/, COLORREF& /*clrLine*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnFillPlannerWorkingHours(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawPlannerMonthDayCaption(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawPlannerMonthDayMarker(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawPlannerTimeLine(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawPlannerAllDayArea(CDC* /*pDC*/, CKitPlannerView* /*pView*/, CRect /*rect*/,
                                                BOOL /*bIsSelected*/) {}
void CKitVisualManager::OnFillGridBackground(CDC* /*pDC*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawGridFrame(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsOpened*/, COLORREF /*clrLine*/) {}
void CKitVisualManager::OnFillGridHeader(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/) {}
BOOL CKitVisualManager::OnDrawGridHeaderBorder(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/) { return FALSE; }
void CKitVisualManager::OnDrawGridSortArrow(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectArrow*/,
                                            BOOL /*bIsUp*/) {}
COLORREF CKitVisualManager::OnFillGridGroupRow(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectFill*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnFillGridSelection(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/) {}
void CKitVisualManager::OnFillGridItem(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectFill*/, BOOL /*bSelected*/,
                                       BOOL /*bActiveItem*/, BOOL /*bSortedColumn*/) {}
void CKitVisualManager::OnDrawGridItemBorder(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectBorder*/,
                                             BOOL /*bBarColors*/) {}
COLORREF CKitVisualManager::OnFillGridRowHeader(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectFill*/,
                                                BOOL /*bSelected*/) {
  return (COLORREF)-1;
}
COLORREF CKitVisualManager::OnDrawGridExpandBox(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectFill*/,
                                                BOOL /*bSelected*/) {
  return (COLORREF)-1;
}
COLORREF CKitVisualManager::GetGridItemTextColor(CKitGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectFill*/,
                                                 BOOL /*bSelected*/, BOOL /*bHighlighted*/) {
  return (COLORREF)-1;
}
COLORREF CKitVisualManager::OnDrawRibbonCaption(CDC* /*pDC*/, CKitRibbonBar* /*pBar*/, CRect /*rectCaption*/,
                                                CRect /*rectText*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnDrawRibbonCaptionText(CDC* /*pDC*/, CKitRibbonElement* /*pElement*/, CRect /*rect*/,
                                                BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/, BOOL /*bIsFocused*/) {}
void CKitVisualManager::OnDrawRibbonCategory(CDC* /*pDC*/, CKitRibbonCategory* /*pCategory*/, CRect /*rectCategory*/) {}
COLORREF CKitVisualManager::OnDrawRibbonCategoryTab(CDC* /*pDC*/, CKitRibbonCategory* /*pCategory*/, CRect /*rectTab*/,
                                                    BOOL /*bIsActive*/, BOOL /*bIsHighlighted*/,
                                                    int /*nAnimationStep*/) {
  return (COLORREF)-1;
}
COLORREF CKitVisualManager::OnDrawRibbonPanel(CDC* /*pDC*/, CKitRibbonPanel* /*pPanel*/, CRect /*rectPanel*/,
                                              CRect /*rectCaption*/, BOOL /*bIsHighlighted*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnDrawRibbonProgressBar(CDC* /*pDC*/, CKitRibbonElement* /*pElement*/, CRect /*rect*/,
                                                BOOL /*bActive*/, const CString& /*strText*/) {}
void CKitVisualManager::OnDrawRibbonPanelCaption(CDC* /*pDC*/, CKitRibbonPanel* /*pPanel*/, CRect /*rectCaption*/) {}
void CKitVisualManager::OnDrawRibbonLaunchButton(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/,
                                                 CKitRibbonPanel* /*pPanel*/) {}
void CKitVisualManager::OnDrawRibbonLaunchButtonImage(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/,
                                                      CRect /*rectImage*/) {}
void CKitVisualManager::OnDrawRibbonDefaultPaneButton(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {}
COLORREF CKitVisualManager::OnFillRibbonButton(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnDrawRibbonEdit(CDC* /*pDC*/, CKitRibbonElement* /*pEdit*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonButtonBorder(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonMenuCheckFrame(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {}
void CKitVisualManager::OnFillRibbonMenuFrame(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonMenuFrameBorder(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonMainButton(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonCaptionButton(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/,
                                                  UINT /*nCommand*/, BOOL /*bDisabled*/) {}
COLORREF CKitVisualManager::OnDrawRibbonButtonsGroup(CDC* /*pDC*/, CKitRibbonElement* /*pGroup*/, CRect /*rectGroup*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnDrawRibbonDefaultImage(CDC* /*pDC*/, CRect /*rectImage*/, BOOL /*bIsDisabled*/) {}
void CKitVisualManager::OnDrawRibbonSeparatorLine(CDC* /*pDC*/, CRect /*rect*/) {}
void CKitVisualManager::OnFillRibbonQAT(CDC* /*pDC*/, CKitRibbonBar* /*pBar*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonQATBorder(CDC* /*pDC*/, CKitRibbonBar* /*pBar*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonLabel(CDC* /*pDC*/, CKitRibbonElement* /*pLabel*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonPaletteButton(CDC* /*pDC*/, CKitRibbonElement* /*pButton*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonPaletteBorder(CDC* /*pDC*/, CKitRibbonElement* /*pPalette*/, CRect /*rect*/) {}
COLORREF CKitVisualManager::OnDrawRibbonSliderZoomButton(CDC* /*pDC*/, CKitRibbonSlider* /*pSlider*/, CRect /*rect*/,
                                                         BOOL /*bIsZoomOut*/, BOOL /*bIsHighlighted*/,
                                                         BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/) {
  return (COLORREF)-1;
}
COLORREF CKitVisualManager::OnDrawRibbonSliderChannel(CDC* /*pDC*/, CKitRibbonSlider* /*pSlider*/, CRect /*rect*/,
                                                      BOOL /*bVert*/) {
  return (COLORREF)-1;
}
void CKitVisualManager::OnDrawRibbonSliderThumb(CDC* /*pDC*/, CKitRibbonSlider* /*pSlider*/, CRect /*rect*/,
                                                BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/) {}
void CKitVisualManager::OnDrawRibbonStatusBarPane(CDC* /*pDC*/, CKitRibbonElement* /*pPane*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonProgressBarFrame(CDC* /*pDC*/, CRect /*rect*/, COLORREF /*clrFill*/,
                                                     COLORREF /*clrFrame*/) {}
void CKitVisualManager::OnFillRibbonStatusBar(CDC* /*pDC*/, CKitRibbonBar* /*pBar*/, CRect /*rect*/,
                                              CRect /*rectExtended*/) {}
void CKitVisualManager::OnFillRibbonPanelMenuBar(CDC* /*pDC*/, CKitRibbonBar* /*pBar*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonMenuSeparator(CDC* /*pDC*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonKeyTip(CDC* /*pDC*/, CKitRibbonElement* /*pElement*/, CRect /*rect*/,
                                           CString /*str*/, BOOL /*bIsDisabled*/) {}
void CKitVisualManager::OnDrawRibbonCheckBoxOnList(CDC* /*pDC*/, CKitRibbonElement* /*pCheckBox*/, CRect /*rect*/) {}
void CKitVisualManager::OnDrawRibbonColorPaletteBox(CDC* /*pDC*/, CKitRibbonElement* /*pPalette*/, CRect /*rect*/,
                                                    COLORREF /*color*/, BOOL /*bDrawTopEdge*/, BOOL /*bDrawBottomEdge*/,
                                                    BOOL /*bIsHighlighted*/, BOOL /*bIsChecked*/,
                                                    BOOL /*bIsDisabled*/) {}
void CKitVisualManager::OnDrawRibbonRecentFilesFrame(CDC* /*pDC*/, CKitRibbonElement* /*pElement*/, CRect /*rect*/) {}
