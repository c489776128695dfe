// The base look's painter of grid (report control) elements: the bodies of the look's slots marked
// "base look: ribbon, planner, grid" that kitvm_grid.cpp draws. The look (CKitVisualManager) makes
// a painter for each call of such a slot and hands it the call; the painter asks the look back
// through its slots and settings, so that a derived look's versions of them take part. Each
// operation is described where the look declares its slot.
#pragma once

#include "uilib/base/kitvisualmanager.h"

class CKitLookGridPainter {
 public:
  explicit CKitLookGridPainter(CKitVisualManager& look) : m_look(look) {}

  void OnFillGridBackground(CDC* pDC, CRect rect);
  void OnDrawGridFrame(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine);
  void OnFillGridHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect);
  BOOL OnDrawGridHeaderBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect);
  void OnDrawGridSortArrow(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp);
  COLORREF OnFillGridGroupRow(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill);
  void OnFillGridSelection(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect);
  void OnFillGridItem(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected, BOOL bActiveItem,
                      BOOL bSortedColumn);
  void OnDrawGridItemBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectBorder, BOOL bBarColors);
  COLORREF OnFillGridRowHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected);
  COLORREF OnDrawGridExpandBox(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected);
  COLORREF GetGridItemTextColor(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected, BOOL bHighlighted);

 private:
  CKitVisualManager& m_look;
};
