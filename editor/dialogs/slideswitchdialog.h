// "幻灯片切换": which slides a transition setting applies to (all, the default for new slides, the
// current one), whether the current slides follow the default, and how a slide advances (on a
// click, after a number of seconds).
#pragma once

#include "platform/app/dialog.h"

enum : int {
  IDC_SLIDE_APPLY_TO = 1423,
  IDC_SLIDE_USE_DEFAULT = 1424,
  IDC_SLIDE_ON_CLICK = 1420,
  IDC_SLIDE_EVERY = 1421,
  IDC_SLIDE_SECONDS = 1425,
  IDC_SLIDE_SECONDS_SPIN = 1422,
  IDC_SLIDE_SECONDS_LABEL = 1426,
};

class CSlideSwitchDialog : public CDialog {
 public:
  explicit CSlideSwitchDialog(CWnd* pParent = nullptr);

  int m_nApplyTo;     // 0 every page, 1 the default page, 2 the current page
  int m_bUseDefault;
  int m_bOnClick;
  int m_bEvery;
  short m_nSeconds;   // 0 to 240

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDefaultClicked();
  afx_msg void OnApplyToChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void EnableTiming(BOOL bEnable);
};
