// The table commands' dialogs: "插入表格" (the size of a new table), "拆分单元格" (how many
// cells one cell becomes) and "公式" (a cell's formula, with the button that lets the user pick
// cells in the document while the dialog waits hidden).
#pragma once

#include "objects/table/exprcode.h"
#include "objects/table/tableformulahost.h"
#include "platform/app/dialog.h"
#include "platform/controls/cmnwrap.h"
#include "platform/gdi/afxgdi.h"

enum : int {
  IDC_TABLE_ROWS = 1265,
  IDC_TABLE_ROWS_SPIN = 1266,
  IDC_TABLE_COLUMNS = 1267,
  IDC_TABLE_COLUMNS_SPIN = 1268,
  IDC_FORMULA_TEXT = 1004,
  IDC_FORMULA_AS_FORMULA = 1063,
  IDC_FORMULA_PICK = 1447,
};

class CInsertTableDialog : public CDialog {
 public:
  explicit CInsertTableDialog(CWnd* pParent = nullptr);

  UINT m_nColumns;  // 5 in a new dialog
  UINT m_nRows;     // 2

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CSpinButtonCtrl m_spinColumns;
  CSpinButtonCtrl m_spinRows;
};

class CTableSplitCellDialog : public CDialog {
 public:
  explicit CTableSplitCellDialog(CWnd* pParent = nullptr);

  UINT m_nColumns;    // 2 in a new dialog
  UINT m_nRows;       // 1
  UINT m_nSpanLimit;  // rows the cell to split covers; set by the split command

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CSpinButtonCtrl m_spinColumns;
  CSpinButtonCtrl m_spinRows;
};

class CTableFormulaDialog : public CDialog {
  DECLARE_DYNAMIC(CTableFormulaDialog)
 public:
  explicit CTableFormulaDialog(CWnd* pParent = nullptr);

  CString m_strText;       // the formula as written
  BOOL m_bAsFormula;       // set in a new dialog
  BYTE m_code[EXPR_CODE_BUFFER];
  WORD m_nCodeLength;
  CString m_strSource;     // the translated text: trimmed, without a leading "="
  WORD m_nRow;             // the cell whose formula is edited, for relative cell items
  WORD m_nColumn;
  int m_nSelStart;         // the edit's selection when a pick started; -1 none
  int m_nSelEnd;
  CString m_strPick;       // the picked cell name or range

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnPickCell();
  DECLARE_MESSAGE_MAP()

  CBitmap m_bmpPick;
};
