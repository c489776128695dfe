// "设置多边形边数": the number of sides of a regular polygon, pyramid or prism, 3 to 64.
#pragma once

#include "platform/app/dialog.h"

class CPolygonBorderCountDialog : public CDialog {
 public:
  enum : int { IDC_SIDE_COUNT = 1004, IDC_SIDE_COUNT_SPIN = 1487, MIN_SIDES = 3, MAX_SIDES = 64 };
  explicit CPolygonBorderCountDialog(CWnd* pParent = nullptr);

  // Asks for the number of sides starting from nSides; TRUE on OK with nSides set, FALSE
  // (nSides unchanged) on Cancel.
  static BOOL AskSideCount(CWnd* pParent, int& nSides);

  int m_nSides;  // 6 in a new dialog

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
