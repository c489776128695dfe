// CColorPage1 and CColorPage2: the "Standard" and "Custom" pages of the library's colour
// dialog. The standard page holds a honeycomb of colour cells and a row of greys; the custom
// page a hue/saturation spectrum, a luminance bar and six fields for hue, saturation,
// lightness, red, green and blue (each 0..255). Both report to the dialog they point back to.
#pragma once

#include "platform/app/propsheet.h"
#include "uilib/controls/kitcolorpickerctrl.h"

class CKitColorDialog;

class CColorPage1 : public CPropertyPage {
 public:
  CColorPage1();
  CKitColorDialog* m_pDialog = nullptr;
  CKitColorPickerCtrl m_hexpicker;
  CKitColorPickerCtrl m_hexpicker_greyscale;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CColorPage2 : public CPropertyPage {
 public:
  CColorPage2();
  // Pickers and the six fields from the colour.
  void SetRGB(BYTE r, BYTE g, BYTE b);

  CKitColorDialog* m_pDialog = nullptr;
  CKitColorPickerCtrl m_wndLum;
  CKitColorPickerCtrl m_wndColorPicker;
  int m_r = 0, m_g = 0, m_b = 0;
  int m_h = 0, m_l = 0, m_s = 0;
  BOOL m_bIsReady = FALSE;
  BOOL m_bInUpdate = FALSE;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnLumChanged();
  void OnPickerChanged();
  void OnRGBChanged();
  void OnHLSChanged();
  // Reads three fields; FALSE when one is empty or not a number.
  BOOL ReadFields(const int* ids, int* values);
  void ShowFields();
  void SetHLSFromPicker();
};
