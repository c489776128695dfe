// The pages of a statistical chart: its type with a preview picture (dialog 312) and its
// titles and axes (314). The data page is CPropertyChartData (propertychartdata.h).
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "editor/properties/propertychartdata.h"
#include "model/chartpagerecords.h"

class CPropertyChartType : public CObjectPerpertySheet, public CChartTypePageRecord {
  DECLARE_DYNCREATE(CPropertyChartType)
 public:
  enum : UINT { IDD = 312, IDC_TYPES = 1351, IDC_PREVIEW = 1352 };
  enum : int { PREVIEW_BITMAP_SIZE = 80 };
  CPropertyChartType();

  // Lists the types and opens on the last one with the chart's type code.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The preview square within the hidden frame 1352, in the page's client coordinates.
  CRect GetPreviewSquare() const;
  // Draws the preview of type nIndex into the square: white, a sunken frame, and the type's
  // 80 x 80 picture in the middle.
  static void DrawPreview(CDC* pDC, const CRect& rcSquare, int nIndex);

  afx_msg void OnTypeChanged();
  afx_msg void OnPaint();

 protected:
  DECLARE_MESSAGE_MAP()
};

class CPropertyChartAxis : public CObjectPerpertySheet, public CChartAxisPageRecord {
  DECLARE_DYNCREATE(CPropertyChartAxis)
 public:
  enum : UINT {
    IDD = 314,
    IDC_X_CAPTION = 1344,
    IDC_Y_CAPTION = 1345,
    IDC_TITLE = 1350,
    IDC_SHOW_X = 1346,
    IDC_SHOW_Y = 1064,
    IDC_X_MAJOR = 1335,
    IDC_X_MINOR = 1340,
    IDC_Y_MAJOR = 1341,
    IDC_Y_MINOR = 1342,
  };
  CPropertyChartAxis();
  void DoDataExchange(CDataExchange* pDX) override;
};
