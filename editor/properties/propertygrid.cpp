/*
 * Moves the numbers of two grid pages between their edits and records, and lets up-down buttons
 * step the edits. One page pairs cell counts with a total size, the other a cell size with a total
 * size. DoDataExchange attaches the edit members, then exchanges each number and checks its range.
 * The spin handlers are given an attached edit, not the record field, so a stepped number reaches
 * the record with the next saving exchange and is checked there like a typed one.
 */
#include "editor/properties/propertygrid.h"

#include "editor/properties/keptnumber.h"
#include "engine/spinedit.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"

IMPLEMENT_DYNCREATE(CPropertyGridFixCount, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyGridFixUnit, CObjectPerpertySheet)

namespace {

// Ranges of the edits on OK and of their up-down buttons.
constexpr int kMaxCount = 5000;
// Upper limits in millimetres, shared by the exchanges and the spin handlers. The lower limit 1 is
// written out in both places, so a change to it has to be made in both.
constexpr double kMaxTotal = 5000, kMaxCell = 300;

// The cast works because an up-down notification structure begins with its NMHDR; use it only for
// UDN_DELTAPOS, as the message maps here do.
NM_UPDOWN* UpDown(tagNMHDR* pNMHDR) { return reinterpret_cast<NM_UPDOWN*>(pNMHDR); }

}  // namespace

// ---- Fixed number of cells ----

BEGIN_MESSAGE_MAP(CPropertyGridFixCount, CObjectPerpertySheet)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixCount::IDC_COLUMNS_SPIN, &CPropertyGridFixCount::OnSpinColumns)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixCount::IDC_ROWS_SPIN, &CPropertyGridFixCount::OnSpinRows)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixCount::IDC_TOTAL_WIDTH_SPIN, &CPropertyGridFixCount::OnSpinWidth)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixCount::IDC_TOTAL_HEIGHT_SPIN, &CPropertyGridFixCount::OnSpinHeight)
END_MESSAGE_MAP()

CPropertyGridFixCount::CPropertyGridFixCount() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyGridFixCount::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COLUMNS, m_editColumns);
  DDX_Control(pDX, IDC_ROWS, m_editRows);
  DDX_Control(pDX, IDC_TOTAL_WIDTH, m_editWidth);
  DDX_Control(pDX, IDC_TOTAL_HEIGHT, m_editHeight);
  DDX_Text(pDX, IDC_COLUMNS, m_nColumns);
  // The check directly follows the exchange of its own edit: when saving, a failed check points
  // the user to the control exchanged last and abandons the rest of the exchange.
  DDV_MinMaxInt(pDX, m_nColumns, 0, kMaxCount);
  DDX_Text(pDX, IDC_ROWS, m_nRows);
  DDV_MinMaxInt(pDX, m_nRows, 0, kMaxCount);
  // The text member lets an untouched edit be told from a typed number. A width of 123.456 is
  // shown only to 0.1, so reading the display back would lose the difference.
  DDX_TextKept(pDX, IDC_TOTAL_WIDTH, m_dWidth, 0.1, m_strWidth);
  DDV_MinMaxDouble(pDX, m_dWidth, 1, kMaxTotal);
  DDX_TextKept(pDX, IDC_TOTAL_HEIGHT, m_dHeight, 0.1, m_strHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 1, kMaxTotal);
}

void CPropertyGridFixCount::OnSpinColumns(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditInt(UpDown(pNMHDR), &m_editColumns, 1, kMaxCount, pResult, 1);
}

void CPropertyGridFixCount::OnSpinRows(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditInt(UpDown(pNMHDR), &m_editRows, 1, kMaxCount, pResult, 1);
}

void CPropertyGridFixCount::OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditDouble(UpDown(pNMHDR), &m_editWidth, 1, kMaxTotal, pResult, 1);
}

void CPropertyGridFixCount::OnSpinHeight(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditDouble(UpDown(pNMHDR), &m_editHeight, 1, kMaxTotal, pResult, 1);
}

// ---- Fixed cell size ----

BEGIN_MESSAGE_MAP(CPropertyGridFixUnit, CObjectPerpertySheet)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixUnit::IDC_CELL_WIDTH_SPIN, &CPropertyGridFixUnit::OnSpinCellWidth)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixUnit::IDC_CELL_HEIGHT_SPIN, &CPropertyGridFixUnit::OnSpinCellHeight)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixUnit::IDC_TOTAL_WIDTH_SPIN, &CPropertyGridFixUnit::OnSpinWidth)
  ON_NOTIFY(UDN_DELTAPOS, CPropertyGridFixUnit::IDC_TOTAL_HEIGHT_SPIN, &CPropertyGridFixUnit::OnSpinHeight)
END_MESSAGE_MAP()

CPropertyGridFixUnit::CPropertyGridFixUnit() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyGridFixUnit::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CELL_WIDTH, m_editCellWidth);
  DDX_Control(pDX, IDC_CELL_HEIGHT, m_editCellHeight);
  DDX_Control(pDX, IDC_TOTAL_WIDTH, m_editWidth);
  DDX_Control(pDX, IDC_TOTAL_HEIGHT, m_editHeight);
  DDX_TextKept(pDX, IDC_CELL_WIDTH, m_dCellWidth, 0, m_strCellWidth);
  // Cell size and total size are checked independently: a cell width of 300 with a total width of
  // 200 passes both checks, and nothing here adjusts one to the other.
  DDV_MinMaxDouble(pDX, m_dCellWidth, 1, kMaxCell);
  DDX_TextKept(pDX, IDC_CELL_HEIGHT, m_dCellHeight, 0, m_strCellHeight);
  DDV_MinMaxDouble(pDX, m_dCellHeight, 1, kMaxCell);
  DDX_TextKept(pDX, IDC_TOTAL_WIDTH, m_dWidth, 0.1, m_strWidth);
  DDV_MinMaxDouble(pDX, m_dWidth, 1, kMaxTotal);
  DDX_TextKept(pDX, IDC_TOTAL_HEIGHT, m_dHeight, 0.1, m_strHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 1, kMaxTotal);
}

void CPropertyGridFixUnit::OnSpinCellWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditDouble(UpDown(pNMHDR), &m_editCellWidth, 1, kMaxCell, pResult, 1);
}

void CPropertyGridFixUnit::OnSpinCellHeight(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditDouble(UpDown(pNMHDR), &m_editCellHeight, 1, kMaxCell, pResult, 1);
}

void CPropertyGridFixUnit::OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditDouble(UpDown(pNMHDR), &m_editWidth, 1, kMaxTotal, pResult, 1);
}

void CPropertyGridFixUnit::OnSpinHeight(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinEditDouble(UpDown(pNMHDR), &m_editHeight, 1, kMaxTotal, pResult, 1);
}
