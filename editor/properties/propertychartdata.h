// CPropertyChartData: the data page of a statistical chart (dialog 313). It edits up to six
// data series, each a name and a text of values, the X-axis labels, and whether data and
// legend are shown and where the legend stands.
//
// The values can come from the document: the cell-pick button ends the sheet (result 1447)
// with this page to come back on; the user selects table cells or text, and when the sheet is
// shown again the picked series takes its values from the selection, every time the page is
// set up from then on.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/chartpagerecords.h"
#include "resources/resource.h"
#include "uilib/controls/kitbutton.h"

class CPelmora;

class CPropertyChartData : public CObjectPerpertySheet, public CChartDataPageRecord {
  DECLARE_DYNCREATE(CPropertyChartData)
 public:
  enum : UINT {
    IDD = 313,
    IDC_SERIES = 1332,
    IDC_NAME = 1097,
    IDC_ADD = 1333,
    IDC_DELETE = 1339,
    IDC_VALUES = 1331,
    IDC_PICK = 1447,
    IDC_X_LABELS = 1334,
    IDC_SHOW_DATA = 1337,
    IDC_RESELECT = 1347,
    IDC_SHOW_LEGEND = 1343,
    IDC_LEGEND_POS = 1329,
  };
  CPropertyChartData();

  BOOL OnInitDialog() override;
  // The labels, the legend position and the two check boxes; the series are kept up to date by
  // the handlers.
  void DoDataExchange(CDataExchange* pDX) override;

  // The list text of series nIndex: its name, or "数据组%d" with its position when unnamed.
  CString SeriesItemText(int nIndex) const;
  // The values text the document's selection gives: the picked table cells as ranges joined
  // by one blank, or else the selected text of the caret's area up to the first paragraph end.
  // FALSE when neither exists.
  static BOOL ValuesFromSelection(CPelmora* pEngine, CString& strValues);

  afx_msg void OnSeriesChanged();
  afx_msg void OnAdd();
  afx_msg void OnDelete();
  afx_msg void OnNameChanged();
  afx_msg void OnValuesChanged();
  afx_msg void OnPick();

  CComboBox m_cbSeries;
  CKitButton m_btnPick;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void ShowSeries(int nIndex);
};
