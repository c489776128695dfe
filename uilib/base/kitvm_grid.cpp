// The base look's drawing of grid (report control) elements: background, header and its
// borders, sort arrow, group rows, the selection frame, items and their borders, row headers
// and the fill of items by selection.
//
// The classic 3D style in the button colours of the global data, the bar colours where a grid
// asks for them. Every operation leaves the device context's pen, brush and colours as it
// found them.
#include "uilib/base/kitvm_grid.h"

#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvm_draw_internal.h"

// The header control's sort arrow, shared with the grid (base look: buttons).
void KitDrawSortArrow(CDC* pDC, CRect rect, BOOL bIsUp, BOOL bDlgCtrl);

namespace {

using kitdraw::FillBrushColor;

}  // namespace

// ---- Grid ----------------------------------------------------------------------------------------

void CKitLookGridPainter::OnFillGridBackground(CDC* pDC, CRect rect) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushWindow);
}

void CKitLookGridPainter::OnDrawGridFrame(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) {
  m_look.OnDrawSplitterBorder(pDC, rect, bIsOpened, clrLine);
}

void CKitLookGridPainter::OnFillGridHeader(CKitGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
}

BOOL CKitLookGridPainter::OnDrawGridHeaderBorder(CKitGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect) {
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBtnHighlight, g_KitGlobalData.colorBtnDkShadow);
  return TRUE;
}

void CKitLookGridPainter::OnDrawGridSortArrow(CKitGridCtrl* /*pCtrl*/, CDC* pDC, CRect rectArrow, BOOL bIsUp) {
  KitDrawSortArrow(pDC, rectArrow, bIsUp, TRUE);
}

COLORREF CKitLookGridPainter::OnFillGridGroupRow(CKitGridCtrl* /*pCtrl*/, CDC* pDC, CRect rectFill) {
  FillBrushColor(pDC, rectFill, g_KitGlobalData.colorBtnShadow);
  return g_KitGlobalData.colorBarText;
}

// The frame of the selected block: a raised double frame on the face colour.
void CKitLookGridPainter::OnFillGridSelection(CKitGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
  pDC->Draw3dRect(&rect, g.colorWindow, g.colorBtnText);
  rect.right--;
  rect.bottom--;
  pDC->Draw3dRect(&rect, g.colorWindow, g.colorBtnShadow);
}

void CKitLookGridPainter::OnFillGridItem(CKitGridCtrl* /*pCtrl*/, CDC* pDC, CRect rectFill, BOOL /*bSelected*/,
                                         BOOL /*bActiveItem*/, BOOL /*bSortedColumn*/) {
  pDC->FillRect(&rectFill, &g_KitGlobalData.brushWindow);
}

void CKitLookGridPainter::OnDrawGridItemBorder(CKitGridCtrl* /*pCtrl*/, CDC* pDC, CRect rectBorder, BOOL bBarColors) {
  const COLORREF clr = bBarColors ? g_KitGlobalData.colorBarShadow : g_KitGlobalData.colorBtnShadow;
  pDC->Draw3dRect(&rectBorder, clr, clr);
}

// A row header: the highlight colour for a selected row of a grid that highlights its row
// headers, else the face. The text is the highlight text on the highlight, the shadow colour
// in a read-only grid, the link colour for a selected row and the window text otherwise.
COLORREF CKitLookGridPainter::OnFillGridRowHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected) {
  const CKitGlobalData& g = g_KitGlobalData;
  const BOOL bBarColors = pCtrl != nullptr && pCtrl->IsControlBarColors();
  if (bSelected && pCtrl != nullptr && pCtrl->IsHighlightRowHeader()) {
    pDC->FillRect(&rectFill, &g_KitGlobalData.brushHighlight);
    return g.colorHighlightText;
  }
  pDC->FillRect(&rectFill, bBarColors ? &g_KitGlobalData.brushBarFace : &g_KitGlobalData.brushBtnFace);
  if (pCtrl != nullptr && pCtrl->IsReadOnly()) return bBarColors ? g.colorBarShadow : g.colorBtnShadow;
  return bSelected ? g.colorLinkText : g.colorWindowText;
}

// An item by its selection: selected items take the highlight in a focused grid and the face
// otherwise; other items the grid's own colour or the window colour (text colour -1, the
// caller's default).
COLORREF CKitLookGridPainter::OnDrawGridExpandBox(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected) {
  const CKitGlobalData& g = g_KitGlobalData;
  const BOOL bBarColors = pCtrl != nullptr && pCtrl->IsControlBarColors();
  if (bSelected) {
    if (pCtrl != nullptr && pCtrl->IsFocused()) {
      pDC->FillRect(&rectFill, &g_KitGlobalData.brushHighlight);
      return g.colorHighlightText;
    }
    pDC->FillRect(&rectFill, bBarColors ? &g_KitGlobalData.brushBarFace : &g_KitGlobalData.brushBtnFace);
    return g.colorBtnText;
  }
  const COLORREF clrOwn = pCtrl != nullptr ? pCtrl->GetBackgroundColor() : (COLORREF)-1;
  if (clrOwn != (COLORREF)-1)
    FillBrushColor(pDC, rectFill, clrOwn);
  else
    pDC->FillRect(&rectFill, &g_KitGlobalData.brushWindow);
  return (COLORREF)-1;
}

// Unselected items are not filled: a highlighted one is written in the highlight colour, the
// others in the caller's default (-1). Selected items are filled like selected expand boxes.
COLORREF CKitLookGridPainter::GetGridItemTextColor(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected,
                                                   BOOL bHighlighted) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (!bSelected) return bHighlighted ? g.colorHighlight : (COLORREF)-1;
  if (pCtrl != nullptr && pCtrl->IsFocused()) {
    pDC->FillRect(&rectFill, &g_KitGlobalData.brushHighlight);
    return g.colorHighlightText;
  }
  const BOOL bBarColors = pCtrl != nullptr && pCtrl->IsControlBarColors();
  pDC->FillRect(&rectFill, bBarColors ? &g_KitGlobalData.brushBarFace : &g_KitGlobalData.brushBtnFace);
  return g.colorHighlight;
}
