// The base look's painter of small controls (combo and edit boxes, check boxes, the header
// control, spin buttons, button groups, splitters, the calculator, the editable list box): the
// bodies of the look's slots marked "base look: buttons" that kitvm_controls.cpp draws. The look
// (CKitVisualManager) makes a painter for each call of such a slot and hands it the call; the
// painter asks the look back through its slots and settings, so that a derived look's versions of
// them take part. Each operation is described where the look declares its slot.
#pragma once

#include "uilib/base/kitvisualmanager.h"

class CKitLookControlsPainter {
 public:
  explicit CKitLookControlsPainter(CKitVisualManager& look) : m_look(look) {}

  void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                             CKitLookButton* pButton);
  void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                         CKitLookButton* pButton);
  void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted, CKitLookButton* pButton);
  void OnDrawControlBorder(CWnd* pWndCtrl);
  void OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
  void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled);
  COLORREF OnDrawCheckBoxFrame(CDC* pDC, CRect rect);
  void OnFillHeaderCtrlBackground(CKitLookHeader* pCtrl, CDC* pDC, CRect rect);
  void OnDrawHeaderCtrlBorder(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL bIsHighlighted);
  void OnDrawHeaderCtrlSortArrow(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);
  COLORREF OnDrawPropSheetListItem(CDC* pDC, CKitPropertySheet* pParent, CRect rect, BOOL bIsHighlihted,
                                   BOOL bIsSelected);
  void OnDrawSplitterBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine);
  void OnDrawSplitterBox(CDC* pDC, CWnd* pSplitterWnd, CRect& rect);
  void OnDrawSplitterBar(CDC* pDC, CWnd* pSplitterWnd, CRect& rect);
  void OnFillSplitterBackground(CDC* pDC, CWnd* pSplitterWnd, CRect rect);
  BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* pButton, int nState, CKitCalculator* pCalculator);
  BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, CKitCalculator* pCalculator);
  BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* pEdit, int nState, BOOL bIsHighlighted);
  void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation, CKitSpinButtonCtrl* pSpinCtrl);
  BOOL OnFillButtonsGroup(CDC* pDC, CRect rect, CKitLookButton* pButton);
  BOOL OnDrawButtonsGroupBorder(CDC* pDC, CRect rect, CKitLookButton* pButton);
  void OnFillEditListCaption(CDC* pDC, CRect rect);
  void OnDrawEditListCaptionBorder(CDC* pDC, CRect rect);
  COLORREF OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* pButton);
  void OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookEditList* pList);
  void OnDrawEditListFrame(CDC* pDC, CRect rect, CKitLookButton* pButton);

 private:
  CKitVisualManager& m_look;
};
