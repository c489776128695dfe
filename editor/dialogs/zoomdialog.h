// "显示比例": the zoom of the view, one of four fixed percentages, the page width, the whole page,
// the text width or a percentage of the user's own (10 to 600).
#pragma once

#include "platform/app/dialog.h"

struct tagNMHDR;

enum : int {
  IDC_ZOOM_200 = 1055,
  IDC_ZOOM_150 = 1056,
  IDC_ZOOM_100 = 1057,
  IDC_ZOOM_75 = 1058,
  IDC_ZOOM_PAGE_WIDTH = 1059,
  IDC_ZOOM_WHOLE_PAGE = 1061,
  IDC_ZOOM_TEXT_WIDTH = 1306,
  IDC_ZOOM_PERCENT_MODE = 1305,
  IDC_ZOOM_PERCENT = 1309,
  IDC_ZOOM_PERCENT_SPIN = 1308,
  IDC_ZOOM_PERCENT_LABEL = 1310,
};

class CZoomDialog : public CDialog {
 public:
  // Modes: 0 200 %, 1 150 %, 2 100 %, 3 75 %, 4 page width, 5 whole page, 6 text width,
  // 7 the percentage. The choice shown comes from the view's zoom mode (4 to 6 are kept) or
  // else from its zoom factor.
  CZoomDialog(int nMode, double dZoom, CWnd* pParent = nullptr);

  int m_nMode;
  short m_nPercent;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnModeClicked();
  // The up-down steps the typed percentage by one within 25 to 600 (a typed value from 10
  // to 24 is taken to 25 first): the upper arrow, a change of 0 or less, adds one. The dialog
  // alone writes the edit; the up-down has no range of its own set and no number buddy.
  afx_msg void OnSpinPercent(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};
