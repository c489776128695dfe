// The table commands' dialogs.
#include "editor/dialogs/tabledialogs.h"

#include <cstdio>

#include "objects/table/transexpr.h"
#include "platform/app/ddx.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

namespace {

// The largest table the insert command makes: fewer than 64 rows and 16 columns.
enum : UINT { MAX_TABLE_ROWS = 64, MAX_TABLE_COLUMNS = 16, MAX_SPLIT_PARTS = 63 };

// Tells the user why the input is refused, then puts the focus in the control and selects its
// whole text, so that the next keystroke replaces the bad value. The message comes first because
// closing its box moves the focus. The dialog stays open only if the caller then returns without
// EndDialog.
void RefuseAndFocus(CDialog* pDialog, LPCSTR pszMessage, int nControl) {
  AfxMessageBox(pszMessage, MB_ICONEXCLAMATION);
  CWnd* pControl = pDialog->GetDlgItem(nControl);
  if (pControl != nullptr) {
    pControl->SetFocus();
    ::SendMessageA(pControl->GetSafeHwnd(), EM_SETSEL, 0, -1);
  }
}

}  // namespace

// ---- Insert table ----

CInsertTableDialog::CInsertTableDialog(CWnd* pParent)
    : CDialog(IDD_INSERT_TABLE, pParent), m_nColumns(5), m_nRows(2) {}

// The base call runs the data exchange that attaches the two up-downs, so the ranges can be set
// only after it.
BOOL CInsertTableDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_spinColumns.SetRange(1, MAX_TABLE_COLUMNS - 1);
  m_spinRows.SetRange(1, MAX_TABLE_ROWS - 1);
  return TRUE;
}

void CInsertTableDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TABLE_COLUMNS_SPIN, m_spinColumns);
  DDX_Control(pDX, IDC_TABLE_ROWS_SPIN, m_spinRows);
  // A table has at least one column and one row: 0 gets the range message, each right after
  // its edit so that the focus goes there. Too many are refused on OK with their own messages.
  DDX_Text(pDX, IDC_TABLE_COLUMNS, m_nColumns);
  if (m_nColumns < 1) DDV_MinMaxUInt(pDX, m_nColumns, 1, MAX_TABLE_COLUMNS - 1);
  DDX_Text(pDX, IDC_TABLE_ROWS, m_nRows);
  if (m_nRows < 1) DDV_MinMaxUInt(pDX, m_nRows, 1, MAX_TABLE_ROWS - 1);
  // 1 by 1 is refused here, while 1 by 2 and 2 by 1 pass. The save test keeps the message away
  // while the dialog is being filled. Fail leaves the exchange by an exception, which makes
  // UpdateData return FALSE in OnOK.
  if (pDX->m_bSaveAndValidate && m_nRows < 2 && m_nColumns < 2) {
    AfxMessageBox(IDS_TABLE_TOO_SMALL, MB_ICONEXCLAMATION);
    pDX->Fail();
  }
}

// Rows are tested before columns, so 64 by 16 reports the rows alone. UpdateData has already
// stored the fields, hence EndDialog directly rather than the base OnOK, which would run the
// exchange again.
void CInsertTableDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nRows >= MAX_TABLE_ROWS) {
    RefuseAndFocus(this, "行数应小于64", IDC_TABLE_ROWS);
    return;
  }
  if (m_nColumns >= MAX_TABLE_COLUMNS) {
    RefuseAndFocus(this, "列数应小于16", IDC_TABLE_COLUMNS);
    return;
  }
  EndDialog(IDOK);
}

// ---- Split cell ----

CTableSplitCellDialog::CTableSplitCellDialog(CWnd* pParent)
    : CDialog(IDD_TABLE_SPLIT_CELL, pParent), m_nColumns(2), m_nRows(1), m_nSpanLimit(1) {}

BOOL CTableSplitCellDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_spinColumns.SetRange(1, MAX_SPLIT_PARTS);
  // A cell covering 4 rows gets an up-down from 1 to 4; one covering a single row may be cut into
  // up to 63.
  m_spinRows.SetRange(1, m_nSpanLimit > 1 ? (int)m_nSpanLimit : (int)MAX_SPLIT_PARTS);
  return TRUE;
}

void CTableSplitCellDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TABLE_COLUMNS_SPIN, m_spinColumns);
  DDX_Control(pDX, IDC_TABLE_ROWS_SPIN, m_spinRows);
  DDX_Text(pDX, IDC_TABLE_COLUMNS, m_nColumns);
  DDV_MinMaxUInt(pDX, m_nColumns, 1, MAX_SPLIT_PARTS);
  DDX_Text(pDX, IDC_TABLE_ROWS, m_nRows);
  // m_nSpanLimit must be at least 1 when the dialog runs: 0 would leave no valid row count.
  DDV_MinMaxUInt(pDX, m_nRows, 1, m_nSpanLimit == 1 ? (UINT)MAX_SPLIT_PARTS : m_nSpanLimit);
  if (!pDX->m_bSaveAndValidate) return;
  // A cell over several rows is split along the existing row borders, so the parts must share them
  // evenly: 6 rows allow 1, 2, 3 or 6 parts, but 4 fails as 6 % 4 is 2.
  if (m_nRows > 1 && m_nSpanLimit > 1 && m_nSpanLimit % m_nRows != 0) {
    CString strText;
    strText.LoadString(IDS_SPLIT_ROWS_DIVISOR);
    char szMessage[128];
    // The resource text is the format string and the span its one argument, so an edited text may
    // hold no conversion other than a single int.
    std::snprintf(szMessage, sizeof(szMessage), static_cast<LPCSTR>(strText), (int)m_nSpanLimit);
    AfxMessageBox(szMessage, MB_ICONEXCLAMATION);
    pDX->Fail();
  }
  if (m_nRows == 1 && m_nColumns == 1) {
    AfxMessageBox(IDS_SPLIT_NOT_ONE_BY_ONE, MB_ICONEXCLAMATION);
    pDX->Fail();
  }
}

// ---- Formula ----

IMPLEMENT_DYNAMIC(CTableFormulaDialog, CDialog)

BEGIN_MESSAGE_MAP(CTableFormulaDialog, CDialog)
  ON_BN_CLICKED(IDC_FORMULA_PICK, &CTableFormulaDialog::OnPickCell)
END_MESSAGE_MAP()

CTableFormulaDialog::CTableFormulaDialog(CWnd* pParent)
    : CDialog(IDD_TABLE_FORMULA, pParent),
      m_bAsFormula(TRUE),
      m_code{},
      m_nCodeLength(0),
      m_nRow(0),
      m_nColumn(0),
      m_nSelStart(-1),
      m_nSelEnd(-1) {}

// Runs again each time a kept dialog is reopened after a pick. The base call refills the edit from
// m_strText first; otherwise that would overwrite the picked cell inserted below.
BOOL CTableFormulaDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The pick button shows its picture; its text is the tooltip "选择单元格".
  if (CWnd* pButton = GetDlgItem(IDC_FORMULA_PICK)) {
    // The bitmap is a member and survives from one run to the next, so it is loaded once per
    // dialog object.
    if (m_bmpPick.GetSafeHandle() == nullptr) m_bmpPick.LoadBitmap(IDB_CELL_PICK);
    if (m_bmpPick.GetSafeHandle() != nullptr)
      ::SendMessageA(pButton->GetSafeHwnd(), BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)m_bmpPick.GetSafeHandle());
  }
  // Puts the pick in place of the text selected when the pick began: with 3 to 5 selected in
  // "A1+B2", the pick "C4" gives "A1+C4". An empty selection inserts at the caret.
  if (m_nSelStart != -1) {
    CWnd* pEdit = GetDlgItem(IDC_FORMULA_TEXT);
    if (pEdit != nullptr) {
      ::SendMessageA(pEdit->GetSafeHwnd(), EM_SETSEL, (WPARAM)m_nSelStart, (LPARAM)m_nSelEnd);
      ::SendMessageA(pEdit->GetSafeHwnd(), EM_SCROLLCARET, 0, 0);
      ::SendMessageA(pEdit->GetSafeHwnd(), EM_REPLACESEL, TRUE, (LPARAM) static_cast<LPCSTR>(m_strPick));
    }
  }
  return TRUE;
}

void CTableFormulaDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FORMULA_TEXT, m_strText);
  DDX_Check(pDX, IDC_FORMULA_AS_FORMULA, m_bAsFormula);
}

// Closing destroys the edit, so its text and selection are saved in members first. The distinct
// result lets the caller tell a pick from OK or cancel and run this same object again.
void CTableFormulaDialog::OnPickCell() {
  if (!UpdateData(TRUE)) return;
  DWORD nStart = 0;
  DWORD nEnd = 0;
  if (CWnd* pEdit = GetDlgItem(IDC_FORMULA_TEXT))
    ::SendMessageA(pEdit->GetSafeHwnd(), EM_GETSEL, (WPARAM)&nStart, (LPARAM)&nEnd);
  m_nSelStart = (int)nStart;
  m_nSelEnd = (int)nEnd;
  EndDialog(FORMULA_DIALOG_PICK);
}

// With the formula box off, the text is accepted without translation. Otherwise a failed
// translation keeps the dialog open.
void CTableFormulaDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_bAsFormula) {
    CString strText = m_strText;
    strText.Trim();
    LPCSTR psz = strText;
    // One "=" is dropped after trimming: " =A1+1 " becomes "A1+1". m_strText keeps what the user
    // typed.
    if (*psz == '=') ++psz;
    m_strSource = psz;
    CTransExpr trans(m_strSource, m_code);
    // The cell position has to be in place before Translate runs.
    trans.m_nRow = m_nRow;
    trans.m_nColumn = m_nColumn;
    m_nCodeLength = trans.Translate();
    if (m_nCodeLength == 0) {
      CString strCaption;
      strCaption.LoadString(IDS_SYNTAX_ERROR);
      // Error numbers above 32768 are shown with the text in g_strExprError; the others get the
      // general syntax message.
      if (g_nExprError > 32768)
        ::MessageBoxA(GetSafeHwnd(), g_strExprError, strCaption, MB_ICONINFORMATION);
      else
        AfxMessageBox(IDS_SYNTAX_ERROR);
      return;
    }
  }
  EndDialog(IDOK);
}
