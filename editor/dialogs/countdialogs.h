// The small count dialogs objects ask before they are set up: the left and right counts of a
// circuit link ("电路连接组件"), the branch count of a link line ("电路连接线") and the rows and
// columns of a matrix formula ("设置维数"). The caller sets the counts, runs the dialog and reads
// them back after OK.
#pragma once

#include "platform/app/dialog.h"

struct tagNMHDR;

enum : int {
  IDC_COUNT_FIRST = 1004,       // left count, line count, matrix columns
  IDC_COUNT_SECOND = 1006,      // right count, matrix rows
  IDC_COUNT_FIRST_SPIN = 1487,
  IDC_COUNT_SECOND_SPIN = 1488,
};

// "电路连接组件": left and right counts, 1 to 32 each, together at least 3.
class CCircuitLinkCountDialog : public CDialog {
 public:
  explicit CCircuitLinkCountDialog(CWnd* pParent = nullptr);

  int m_nLeft;
  int m_nRight;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// "电路连接线": the number of lines a link line leads out, 2 to 32.
class CCircuitLinkUMCountDialog : public CDialog {
 public:
  explicit CCircuitLinkUMCountDialog(CWnd* pParent = nullptr);

  int m_nCount;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// "设置维数": columns and rows of a matrix, 1 to 24 each. A count below 1 when the dialog opens
// fixes that dimension at 1 (its field shows "1" and cannot be changed).
class CDimensionDialog : public CDialog {
 public:
  explicit CDimensionDialog(CWnd* pParent = nullptr);

  short m_nColumns;
  short m_nRows;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
