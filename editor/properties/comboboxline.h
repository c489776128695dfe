// The owner-drawn lists of line kinds and line widths: CComboBoxLineBase and its two lists,
// CComboBoxLineType (the dash codes of g_LineDashCodes) and CComboBoxLineWidth (the widths of
// g_LineWidths). Items carry no strings; an item's data is its index into the table. The line
// page, the line-arrow page and the line dialogs build on them.
#pragma once

#include "platform/controls/ctlwrap.h"

class CDC;

class CComboBoxLineBase : public CComboBox {
  DECLARE_DYNAMIC(CComboBoxLineBase)
 public:
  enum : int { ITEM_HEIGHT = 24 };
  CComboBoxLineBase() = default;

  // Every item is 24 pixels high.
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  // The lists are never sorted: every pair compares equal.
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
  // Fills the list with nCount items (data = index) and sets the item heights.
  void FillItems(int nCount);

  // The item's background (the selection's or the menu's colour) and the foreground colour
  // to draw it in.
  static COLORREF DrawItemBackground(CDC* pDC, const RECT& rc, BOOL bSelected);
};

class CComboBoxLineType : public CComboBoxLineBase {
  DECLARE_DYNAMIC(CComboBoxLineType)
 public:
  CComboBoxLineType() = default;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Draws item nIndex into rc (what DrawItem does; also for other lists of dash kinds).
  static void DrawLineTypeItem(CDC* pDC, const RECT& rc, int nIndex, BOOL bSelected);
};

class CComboBoxLineWidth : public CComboBoxLineBase {
  DECLARE_DYNAMIC(CComboBoxLineWidth)
 public:
  CComboBoxLineWidth() = default;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  static void DrawLineWidthItem(CDC* pDC, const RECT& rc, int nIndex, BOOL bSelected);
  // The number of bars a width item shows: width / 50, at least 1.
  static int BarCount(int nWidth);
  // The item's text: the width in millimetres, "%4.2f毫米".
  static CString WidthText(int nWidth);
};

// The text of the line-type list's first item ("空线（无线条颜色）").
enum : UINT { IDS_LINE_TYPE_NONE = 9702 };
