/*
 * Draws the chemical bond kinds as small pictures in a combo box. FillItems stores each kind's
 * number as item data, DrawItem passes that number on, and DrawBondItem paints the background and
 * selection frame before DrawSample adds the shape. DrawSample and its line helpers set no pen or
 * brush: they use the black ones DrawBondItem has selected by then. A kind without a case in
 * DrawSample shows an empty row.
 */
#include "editor/properties/comboboxchemistrybond.h"

#include "model/chemistrypagerecords.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CComboBoxChemistryBond, CComboBox)

namespace {

void HLine(CDC* pDC, int x0, int x1, int y) {
  pDC->MoveTo(x0, y);
  pDC->LineTo(x1, y);
}

void VLine(CDC* pDC, int x, int y0, int y1) {
  pDC->MoveTo(x, y0);
  pDC->LineTo(x, y1);
}

// Dashes of three pixels with one pixel between them along y.
void Dashes(CDC* pDC, int x0, int x1, int y) {
  // LineTo leaves out its end point, so a dash paints x and x + 1 and the next one starts at x +
  // 4. From 20 to 68 the dashes start at 20, 24 and so on up to 64.
  for (int x = x0; x < x1 - 2; x += 4) HLine(pDC, x, x + 2, y);
}

void DrawSample(CDC* pDC, int nKind, int x0, int x1, int y) {
  const int m = (x0 + x1) / 2;
  switch (nKind) {
    case 0: HLine(pDC, x0, x1, y); break;
    case 1:
      HLine(pDC, x0, x1, y - 2);
      HLine(pDC, x0, x1, y + 1);
      break;
    case 2:
      HLine(pDC, x0, x1, y);
      HLine(pDC, x0, x1, y + 3);
      HLine(pDC, x0, x1, y - 3);
      break;
    // Rectangle leaves out its right and bottom edges, so this is a filled bar on the rows y - 2
    // to y.
    case 3: pDC->Rectangle(x0, y - 2, x1, y + 1); break;
    case 4:
      pDC->Rectangle(x0, y - 3, x1, y);
      HLine(pDC, x0, x1, y + 2);
      break;
    case 5: {
      HLine(pDC, x0, x1, y);
      const POINT head[3] = {{x1, y}, {x1 - 8, y - 4}, {x1 - 8, y + 4}};
      pDC->Polygon(head, 3);
      break;
    }
    case 6:
    case 7: {
      const POINT wedge[3] = {{x0, y}, {x1, y - 4}, {x1, y + 4}};
      if (nKind == 6) {
        pDC->Polygon(wedge, 3);
      } else {
        // Polyline does not close its figure as Polygon does, so the first corner is repeated at
        // the end.
        const POINT outline[4] = {wedge[0], wedge[1], wedge[2], wedge[0]};
        pDC->Polyline(outline, 4);
      }
      break;
    }
    case 8:
      for (int x = x0; x < x1; x += 6) pDC->Ellipse(x, y - 2, x + 4, y + 2);
      break;
    case 9: Dashes(pDC, x0, x1, y); break;
    case 10:
      Dashes(pDC, x0, x1, y);
      Dashes(pDC, x0, x1, y + 3);
      break;
    case 11:
      HLine(pDC, x0, x1, y);
      Dashes(pDC, x0, x1, y + 3);
      break;
    case 12:
      for (int x = x0; x <= x1; x += 3) VLine(pDC, x, y - 4, y + 4);
      break;
    case 13:
      for (int x = x0; x <= x1; x += 3) {
        // Half the bar height grows from 0 at x0 to 5 at x1. With x0 = 20 and x1 = 68, the bar at
        // 44 gets 24 * 5 / 48 = 2 and runs from y - 3 to y + 3.
        const int h = (x - x0) * 5 / (x1 - x0);
        VLine(pDC, x, y - h - 1, y + h + 1);
      }
      break;
    case 14: {
      const int n = (x1 - x0) / 6;
      // The wave length stays fractional so that n waves end at x1 even when the width is no
      // multiple of 6; 48 pixels give 8 waves of 6.
      const double d = (double)(x1 - x0) / n;
      for (int i = 0; i < n; ++i) {
        const double x = x0 + i * d;
        const int l = (int)x, mid = (int)(x + d / 2), r = (int)(x + d);
        // Upper half from the right end to the left end counter-clockwise, lower half from the
        // left end of the second ellipse round to its right end.
        pDC->Arc(l, y - 3, mid, y + 3, mid, y, l, y);
        pDC->Arc(mid, y - 3, r, y + 3, mid, y, r, y);
      }
      break;
    }
    case 15:
      pDC->MoveTo(x0, y + 4);
      pDC->LineTo(x1, y - 4);
      pDC->MoveTo(x1, y + 4);
      pDC->LineTo(x0, y - 4);
      break;
    case 16:
    case 17: {
      HLine(pDC, x0, x1, y);
      const int s = nKind == 16 ? 1 : -1;
      // s mirrors the bracket about m. The last point of a Polyline is not painted, so the lower
      // arm is given 3 pixels to come out as long as the upper one with 2.
      const POINT bracket[4] = {{m + 2 * s, y - 6}, {m, y - 6}, {m, y + 6}, {m + 3 * s, y + 6}};
      pDC->Polyline(bracket, 4);
      break;
    }
    default: break;
  }
}

}  // namespace

void CComboBoxChemistryBond::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = ITEM_HEIGHT; }

int CComboBoxChemistryBond::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

void CComboBoxChemistryBond::FillItems() {
  ResetContent();
  for (int i = 0; i < BOND_KIND_COUNT; ++i) {
    // The number goes in place of a string pointer, which works only in an owner-drawn list
    // without CBS_HASSTRINGS; with that style it would be read as an address.
    const int nItem = AddString(reinterpret_cast<LPCSTR>((DWORD_PTR)i));
    if (nItem >= 0) SetItemData(nItem, (DWORD_PTR)i);
  }
  // Index -1 sets the height of the selection field, index 0 that of the rows in a list of fixed
  // height.
  SetItemHeight(-1, ITEM_HEIGHT);
  SetItemHeight(0, ITEM_HEIGHT);
}

void CComboBoxChemistryBond::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // An empty combo box is drawn with item -1, which has no kind to show.
  if ((int)lpDIS->itemID < 0) return;
  DrawBondItem(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem, (int)lpDIS->itemData,
               (lpDIS->itemState & ODS_SELECTED) != 0);
}

void CComboBoxChemistryBond::DrawBondItem(CDC* pDC, const RECT& rc, int nKind, BOOL bSelected) {
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush brushBlack(RGB(0, 0, 0));
  CPen* pOldPen = nullptr;
  CBrush* pOldBrush = nullptr;
  if (bSelected) {
    CPen penBlue(PS_SOLID, 1, RGB(0, 0, 255));
    pOldPen = pDC->SelectObject(&penBlue);
    pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rc.left + 2, rc.top, rc.right - 2, rc.bottom - 1);
    // The blue pen must be out of the device context before it is destroyed at the end of this
    // block.
    pDC->SelectObject(&penBlack);
  } else {
    pOldPen = pDC->SelectObject(&penBlack);
  }
  CBrush* pWas = pDC->SelectObject(&brushBlack);
  // When the item is selected, pWas is only the stock null brush; the brush to restore was already
  // saved when the frame was drawn.
  if (pOldBrush == nullptr) pOldBrush = pWas;
  DrawSample(pDC, nKind, rc.left + 20, rc.left + 68, (rc.top + rc.bottom) / 2);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}
