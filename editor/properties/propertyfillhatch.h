// CPropertyFillHatchDialog: the pattern panel of the fill page (template 20305): a grid of the
// 53 hatch styles painted by the panel itself (8 columns, 7 rows; the chosen cell framed in
// blue), picked by a click, and the foreground and background colour buttons.
#pragma once

#include "uilib/controls/kitcolorbutton.h"
#include "model/styles.h"
#include "platform/app/dialog.h"

class CObjectPerpertySheet;

class CPropertyFillHatchDialog : public CDialog {
  DECLARE_DYNAMIC(CPropertyFillHatchDialog)
 public:
  enum : UINT {
    IDD = 20305,
    IDC_HATCH_GRID = 1302,
    IDC_FORE_COLOR = 1051,
    IDC_BACK_COLOR = 1048,
  };
  enum : int { HATCH_COUNT = 53, GRID_COLUMNS = 8, GRID_ROWS = 7 };
  CPropertyFillHatchDialog();

  // The cell under a point of the grid rectangle (edges included), row-major; -1 outside.
  // Points on the right or bottom edge belong to the last column or row.
  static int CellAt(const CRect& rcGrid, CPoint pt);
  // A cell's hatch rectangle (its frame lies around it).
  static CRect CellRect(const CRect& rcGrid, int nCell);

  tagFillStyle m_FillStyle;
  CRect m_rcGrid;
  CObjectPerpertySheet* m_pOwnerPage = nullptr;
  CKitColorButton m_btnFore;
  CKitColorButton m_btnBack;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  afx_msg void OnForeColor();
  afx_msg void OnBackColor();
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
