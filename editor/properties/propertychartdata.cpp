/*
 * Edits the chart's data series through one name edit and one values edit that show whichever
 * series the combo has selected. The names, the values and the combo items run in parallel, so one
 * index must mean the same series in all three. Typing goes straight into the arrays through the
 * change handlers, and code that fills the edits triggers those handlers too, so the combo
 * selection has to be set first. Picking from the document stores the series index and ends the
 * sheet; the next set-up of the page reads the selection into that series.
 */
#include "editor/properties/propertychartdata.h"

#include <algorithm>

#include "editor/properties/dlgproperty.h"
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "objects/table/table.h"
#include "objects/table/transexpr.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyChartData, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyChartData, CObjectPerpertySheet)
  ON_CBN_SELCHANGE(CPropertyChartData::IDC_SERIES, &CPropertyChartData::OnSeriesChanged)
  ON_BN_CLICKED(CPropertyChartData::IDC_ADD, &CPropertyChartData::OnAdd)
  ON_BN_CLICKED(CPropertyChartData::IDC_DELETE, &CPropertyChartData::OnDelete)
  ON_EN_CHANGE(CPropertyChartData::IDC_NAME, &CPropertyChartData::OnNameChanged)
  ON_EN_CHANGE(CPropertyChartData::IDC_VALUES, &CPropertyChartData::OnValuesChanged)
  ON_BN_CLICKED(CPropertyChartData::IDC_PICK, &CPropertyChartData::OnPick)
END_MESSAGE_MAP()

namespace {
constexpr UINT kIdsSeriesName = 6110;     // "数据组%d"
constexpr UINT kIdsTooManySeries = 6111;  // "统计图最多只能添加６组数据"
constexpr UINT kIdsLastSeries = 6112;     // "统计图至少要保留１组数据"
constexpr char kPickTooltip[] = "选择单元格";
}  // namespace

CPropertyChartData::CPropertyChartData() : CObjectPerpertySheet(IDD, 0) {}

// Positions count from 1 in the text, so an unnamed series at index 0 reads "数据组1".
CString CPropertyChartData::SeriesItemText(int nIndex) const {
  if (nIndex >= 0 && nIndex < (int)m_arrNames.size() && !m_arrNames[nIndex].IsEmpty()) return m_arrNames[nIndex];
  CString strFormat, str;
  strFormat.LoadString(kIdsSeriesName);
  str.Format(strFormat, nIndex + 1);
  return str;
}

// Selected table cells take precedence, and the caret's text is looked at only when no table row
// is selected. On FALSE strValues is left untouched.
BOOL CPropertyChartData::ValuesFromSelection(CPelmora* pEngine, CString& strValues) {
  if (pEngine == nullptr) return FALSE;
  if (CTable* pRow = pEngine->GetTables().GetSelectedTableRow()) {
    // The run of rows with selected cells around the selected row.
    CTable* pFirst = pRow;
    for (CTable* p = pFirst->GetRowAbove(); p != nullptr && p->m_nSelCount != 0; p = p->GetRowAbove()) pFirst = p;
    // Consecutive rows whose selections start in the same column and span as many columns
    // form one rectangle.
    CString str;
    CTable* p = pFirst;
    // Each pass emits one rectangle and goes on at the row that did not fit. Three rows selected
    // from the same column with 2, 2 and 3 cells give two ranges: the first two rows together,
    // then the third.
    while (p != nullptr && p->m_nSelCount != 0) {
      CTable* pLast = p;
      CTable* pNext = p->GetRowBelow();
      while (pNext != nullptr && pNext->m_nSelCount != 0 && pNext->m_nSelFirst == p->m_nSelFirst &&
             pNext->m_nSelCount == p->m_nSelCount) {
        pLast = pNext;
        pNext = pNext->GetRowBelow();
      }
      char szRange[64] = {};
      // Both corners are inclusive: a selection starting at column 2 with 3 cells ends at column
      // 4. A row is given by the number of rows above it.
      FormatCellRange(szRange, p->CountRowsAbove(), p->m_nSelFirst, pLast->CountRowsAbove(),
                      p->m_nSelFirst + p->m_nSelCount - 1);
      if (!str.IsEmpty()) str += ' ';
      str += szRange;
      p = pNext;
    }
    strValues = str;
    return TRUE;
  }
  CPaibanArea* pArea = pEngine->GetCaret().GetCaretArea();
  // A negative anchor, or one equal to the caret, means that no text is selected.
  if (pArea == nullptr || pEngine->GetTyping().GetEditAnchor() < 0 ||
      pEngine->GetTyping().GetEditAnchor() == pArea->m_nCaret)
    return FALSE;
  const int nLength = pArea->m_strText.GetLength();
  // The caret may stand on either side of the anchor, and both are held within the text. Anchor 8
  // and caret 3 in a text of length 6 give the range 3 to 6, three characters.
  const int nFrom = std::clamp<int>(std::min<LONG>(pEngine->GetTyping().GetEditAnchor(), pArea->m_nCaret), 0, nLength);
  const int nTo = std::clamp<int>(std::max<LONG>(pEngine->GetTyping().GetEditAnchor(), pArea->m_nCaret), 0, nLength);
  CString str = pArea->m_strText.Mid(nFrom, nTo - nFrom);
  // A selection that begins with a paragraph end therefore yields an empty text, and still TRUE.
  const int nParaEnd = str.Find('\r');
  if (nParaEnd >= 0) str = str.Left(nParaEnd);
  strValues = str;
  return TRUE;
}

BOOL CPropertyChartData::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  // Gives every name a values entry, since the handlers use one index for both arrays.
  m_arrValues.resize(m_arrNames.size());
  m_cbSeries.ResetContent();
  for (int i = 0; i < (int)m_arrNames.size(); ++i) m_cbSeries.AddString(SeriesItemText(i));
  // A pick index outside the series, such as -1, counts as no pick, and the page opens on series
  // 0.
  const BOOL bPicked = m_nPickIndex >= 0 && m_nPickIndex < (int)m_arrNames.size();
  const int nSel = bPicked ? m_nPickIndex : 0;
  m_cbSeries.SetCurSel(nSel);
  if (bPicked && m_pObject != nullptr) {
    CString strValues;
    // A document of another class casts to null, which ValuesFromSelection answers with FALSE, so
    // the stored values stay.
    if (ValuesFromSelection(dynamic_cast<CPelmora*>(m_pObject->GetDocument()), strValues)) {
      m_arrValues[m_nPickIndex] = strValues;
      SetPageChanged();
    }
  }
  // Comes after the pick has been stored, so that the values edit shows the new text.
  ShowSeries(nSel);
  m_btnPick.SetImage(IDB_CELL_PICK);
  m_btnPick.SetTooltip(kPickTooltip);
  return TRUE;
}

void CPropertyChartData::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SERIES, m_cbSeries);
  DDX_Control(pDX, IDC_PICK, m_btnPick);
  DDX_Text(pDX, IDC_X_LABELS, m_strXLabels);
  DDX_CBIndex(pDX, IDC_LEGEND_POS, m_nLegendPos);
  DDX_Check(pDX, IDC_SHOW_DATA, m_bShowData);
  DDX_Check(pDX, IDC_SHOW_LEGEND, m_bShowLegend);
}

void CPropertyChartData::ShowSeries(int nIndex) {
  if (nIndex < 0 || nIndex >= (int)m_arrNames.size()) return;
  // Copies: setting the name edit renames the series through its change handler.
  const CString strName = m_arrNames[nIndex];
  const CString strValues = m_arrValues[nIndex];
  // Setting the edits fires their change handlers, which store the texts into the combo's current
  // series. That must already be nIndex, or another series would be overwritten.
  SetDlgItemText(IDC_NAME, strName);
  SetDlgItemText(IDC_VALUES, strValues);
}

void CPropertyChartData::OnSeriesChanged() { ShowSeries(m_cbSeries.GetCurSel()); }

void CPropertyChartData::OnAdd() {
  if ((int)m_arrNames.size() >= CHART_MAX_SERIES) {
    AfxMessageBox(kIdsTooManySeries, MB_OK);
    return;
  }
  m_arrNames.push_back(CString());
  m_arrValues.push_back(CString());
  const int nItem = m_cbSeries.AddString(SeriesItemText((int)m_arrNames.size() - 1));
  // The new series is selected before the edits are cleared; otherwise their change handlers would
  // blank the series shown until now.
  m_cbSeries.SetCurSel(nItem);
  SetDlgItemText(IDC_NAME, "");
  SetDlgItemText(IDC_VALUES, "");
}

void CPropertyChartData::OnDelete() {
  if ((int)m_arrNames.size() <= 1) {
    AfxMessageBox(kIdsLastSeries, MB_OK);
    return;
  }
  const int n = m_cbSeries.GetCurSel();
  if (n < 0 || n >= (int)m_arrNames.size()) return;
  // Item, name and values go at the same index to keep the three in step.
  m_cbSeries.DeleteString(n);
  m_arrNames.erase(m_arrNames.begin() + n);
  m_arrValues.erase(m_arrValues.begin() + n);
  // Unnamed series after it are listed by their new positions.
  for (int i = n; i < (int)m_arrNames.size(); ++i)
    if (m_arrNames[i].IsEmpty()) {
      // Deleting the first of three unnamed series leaves "数据组2" and "数据组3", which become "数据组1"
      // and "数据组2" here.
      m_cbSeries.DeleteString(i);
      m_cbSeries.InsertString(i, SeriesItemText(i));
    }
  // The series that moved into the gap is selected, or the new last one when the end was deleted:
  // removing index 2 of three selects index 1.
  const int nSel = n < (int)m_arrNames.size() ? n : n - 1;
  m_cbSeries.SetCurSel(nSel);
  ShowSeries(nSel);
}

void CPropertyChartData::OnNameChanged() {
  // Changes that arrive before the combo is attached, or while nothing is selected, are ignored.
  const int n = m_cbSeries.GetSafeHwnd() != nullptr ? m_cbSeries.GetCurSel() : -1;
  if (n < 0 || n >= (int)m_arrNames.size()) return;
  CString str;
  GetDlgItemText(IDC_NAME, str);
  // A name of blanks only becomes empty, so the list falls back to the numbered text.
  str.Trim();
  m_arrNames[n] = str;
  const CString strItem = SeriesItemText(n);
  CString strNow;
  m_cbSeries.GetLBText(n, strNow);
  // A combo item's text cannot be changed in place, so a rename deletes and reinserts it, which
  // loses the selection. An unchanged text avoids that work.
  if (strNow == strItem) return;
  m_cbSeries.DeleteString(n);
  m_cbSeries.InsertString(n, strItem);
  m_cbSeries.SetCurSel(n);
}

void CPropertyChartData::OnValuesChanged() {
  const int n = m_cbSeries.GetSafeHwnd() != nullptr ? m_cbSeries.GetCurSel() : -1;
  if (n < 0 || n >= (int)m_arrValues.size()) return;
  GetDlgItemText(IDC_VALUES, m_arrValues[n]);
}

void CPropertyChartData::OnPick() {
  // Stored before the sheet ends, because OnInitDialog uses it to decide which series takes the
  // selection.
  m_nPickIndex = m_cbSeries.GetCurSel();
  CDlgProperty* pSheet = dynamic_cast<CDlgProperty*>(GetParent());
  if (pSheet == nullptr) return;
  pSheet->EndForPick(pSheet->GetPageIndex(this));
}
