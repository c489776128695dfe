// CComboBoxChemistryBond: the owner-drawn list of the 18 chemical bond kinds. Every item is 24
// pixels high and shows a small black picture of its kind on white; item k carries k as its
// data.
#pragma once

#include "platform/controls/ctlwrap.h"

class CDC;

class CComboBoxChemistryBond : public CComboBox {
  DECLARE_DYNAMIC(CComboBoxChemistryBond)
 public:
  enum : int { ITEM_HEIGHT = 24 };
  CComboBoxChemistryBond() = default;

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // The list is never sorted: every pair compares equal.
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
  // Fills the list with the 18 kinds.
  void FillItems();
  // Draws the picture of bond kind nKind into rc: white, a blue frame when selected, and the
  // kind's sample in black from 20 to 68 pixels right of the left edge, on the middle line.
  static void DrawBondItem(CDC* pDC, const RECT& rc, int nKind, BOOL bSelected);
};
