// CPropertyFillSolidDialog: the solid panel of the fill page (template 20306): no fill or a
// solid colour from the colour bar with a transparency in percent (scroll bar, edit, spin).
#pragma once

#include "uilib/toolbars/menu/kitcolorbar.h"
#include "model/styles.h"
#include "platform/app/dialog.h"

class CObjectPerpertySheet;

class CPropertyFillSolidDialog : public CDialog {
  DECLARE_DYNAMIC(CPropertyFillSolidDialog)
 public:
  enum : UINT {
    IDD = 20306,
    IDC_TRANSPARENCY = 1004,
    IDC_NO_FILL = 1055,
    IDC_SOLID_FILL = 1056,
    IDC_TRANSPARENCY_SCROLL = 1215,
    IDC_TRANSPARENCY_SPIN = 1487,
    IDC_COLOR_BAR = 1537,
  };
  CPropertyFillSolidDialog();

  // Transparency in percent of an alpha byte (100 - alpha x 100 / 255, rounded half up) and
  // the alpha byte of a transparency ((100 - t) x 255 / 100, rounded half up).
  static int TransparencyOfAlpha(BYTE nAlpha);
  static BYTE AlphaOfTransparency(int nTransparency);

  tagFillStyle m_FillStyle;
  int m_nTransparency = 0;
  // The page the panel belongs to: told of every change the user makes.
  CObjectPerpertySheet* m_pOwnerPage = nullptr;
  CKitColorBar m_bar;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnNoFill();
  afx_msg void OnSolidFill();
  afx_msg void OnTransparencyChanged();
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bSettingUp = FALSE;
  BOOL m_bTransparencyEdited = FALSE;
  void EnableColorControls(BOOL bEnable);
  void SetTransparencyText(int nTransparency);
};
