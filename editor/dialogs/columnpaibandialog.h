// CColumnPaibanDialog: "分栏", how many columns, how wide each is and the gap after it, and
// whether the layout applies to the selected paragraphs, replaces the caret's column section or
// starts a new section at the caret. Lengths are 0.01 mm; the fields show millimetres. Three
// rows show three columns at a time; with more unequal columns a scroll bar moves them. After
// OK the caller reads m_nAction and m_ColumnInfo (one column: no column record is wanted).
#pragma once

#include "model/columnarea.h"
#include "platform/app/dialog.h"

class CPelmora;
class CScrollBar;
struct tagNMHDR;

enum : int {
  IDC_COLUMNS_ACTION = 1197,
  IDC_COLUMNS_ONE = 1055,
  IDC_COLUMNS_TWO = 1056,
  IDC_COLUMNS_THREE = 1057,
  IDC_COLUMNS_LEFT = 1058,
  IDC_COLUMNS_RIGHT = 1059,
  IDC_COLUMNS_COUNTED = 1061,
  IDC_COLUMNS_COUNT = 1226,
  IDC_COLUMNS_COUNT_SPIN = 1225,
  IDC_COLUMNS_SCROLL = 1215,
  IDC_COLUMNS_EQUAL = 1063,
};

// Controls of the three rows.
extern const int kColumnRowLabels[3];
extern const int kColumnRowWidths[3];
extern const int kColumnRowWidthSpins[3];
extern const int kColumnRowGaps[3];
extern const int kColumnRowGapSpins[3];

// The narrowest column, and the room a column takes at least when the page's capacity is
// counted (the column and a gap).
enum : int { COLUMN_MIN_WIDTH = 1300, COLUMN_MIN_ROOM = 1450, COLUMN_MAX_COUNT = 64 };

class CColumnPaibanDialog : public CDialog {
 public:
  CColumnPaibanDialog(CPelmora* pEngine, CWnd* pParent = nullptr);

  CPelmora* m_pEngine;
  CColumnAreaInfo m_ColumnInfo;   // the result
  int m_nFirstRow;                // column shown in the first row
  int m_Widths[COLUMN_MAX_COUNT];
  int m_Gaps[COLUMN_MAX_COUNT];   // gap after each column
  int m_nAction;
  int m_nPreset;
  int m_bEqualWidths;
  int m_nColumns;

  // The text width the columns share: the page width less the side margins.
  int TextWidth() const;
  // How many columns the text width holds, 1 to 64.
  int Capacity() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnPresetChanged();
  afx_msg void OnLayoutChanged();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnCountSpin(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRowFieldKillFocus(UINT nID);
  afx_msg void OnRowSpin(UINT nID, tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  // A row's field was changed (row 0 to 2, the gap field or the width field).
  void OnRowValueChanged(int nRow, BOOL bGap);
  void ShowRows();
  // The rows again with the widths and gaps as they are (after a refused value).
  void ShowLayout();

 private:
  void ShowValue(int nID, int nValue);
  void EnableRow(int nRow, BOOL bWidth, BOOL bGap);
  BOOL Checked(int nID) const { return IsDlgButtonChecked(nID) != 0; }
};
