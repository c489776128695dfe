// CKitColorDialog: the UI library's other-colours dialog. A "Standard" page (hexagon cells and
// greys) and a "Custom" page (spectrum, luminance bar and numeric fields) in an embedded
// property sheet, a preview of the new colour over the current one, and "S&elect..." that picks
// a colour anywhere on the screen. Ctrl+C (or Ctrl+Insert) puts "RGB (r, g, b)" of the new
// colour on the clipboard. On displays of fewer than 8 bits per pixel the system colour dialog
// runs instead.
#pragma once

#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolorpickerctrl.h"
#include "uilib/controls/kitdialog.h"

class CColorPage1;
class CColorPage2;
class CPropertySheetCtrl;
class CScreenWnd;

class CKitColorDialog : public CKitDialog {
  DECLARE_DYNAMIC(CKitColorDialog)
 public:
  enum { IDD = 16961 };

  explicit CKitColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr,
                           HPALETTE hPal = nullptr);
  ~CKitColorDialog() override;

  COLORREF GetColor() const { return m_NewColor; }
  COLORREF GetCurrentColor() const { return m_CurrentColor; }
  void ShowNewColor(COLORREF color);
  void SetStandardPageColor(BYTE r, BYTE g, BYTE b);
  void SetCustomPageColor(BYTE r, BYTE g, BYTE b);
  CPalette* GetPalette() const { return m_pPalette; }
  BOOL IsPicking() const { return m_bPickerMode; }

  CColorPage1* GetStandardPage() const { return m_pColourSheetOne; }
  CColorPage2* GetCustomPage() const { return m_pColourSheetTwo; }
  CKitColorPickerCtrl& GetPreview() { return m_wndColors; }
  CPropertySheetCtrl* GetPropertySheet() const { return m_pPropSheet; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void RebuildPalette();
  void OnSelectFromScreen();
  // The colour of the screen pixel under a point of the dialog's client area.
  void PickAt(CPoint ptClient);
  void CopyColorToClipboard();
  // Ctrl+C or Ctrl+Insert pressed.
  static BOOL IsCopyKey(const MSG& msg);
  void RunSystemDialog();

  CKitButton m_btnColorSelect;
  CStatic m_wndStaticPlaceHolder;
  CKitColorPickerCtrl m_wndColors;
  CPropertySheetCtrl* m_pPropSheet = nullptr;
  CColorPage1* m_pColourSheetOne = nullptr;
  CColorPage2* m_pColourSheetTwo = nullptr;
  COLORREF m_CurrentColor;
  COLORREF m_NewColor;
  CPalette* m_pPalette = nullptr;
  BOOL m_bIsMyPalette = TRUE;
  BOOL m_bPickerMode = FALSE;
  HCURSOR m_hcurPicker = nullptr;
  CScreenWnd* m_pScreenWnd = nullptr;
};
