// CColorPage1 and CColorPage2: the colour dialog's "Standard" and "Custom" pages.
#include "uilib/controls/kitcolorpages.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/ddx.h"
#include "platform/controls/cmnwrap.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/controls/kitcolordialog.h"

namespace {
// These numbers must match the controls in the dialog templates 16962 and 16963, since both the
// data exchange and the command routing go by them.
constexpr int kIdHex = 16974;
constexpr int kIdGrey = 16972;
constexpr int kIdPicker = 16662;
constexpr int kIdLum = 16973;
constexpr int kIdRed = 16964, kIdGreen = 16965, kIdBlue = 16966;
constexpr int kIdLumEdit = 16967, kIdSat = 16968, kIdHue = 16969;
constexpr int kRGBIds[3] = {kIdRed, kIdGreen, kIdBlue};
// ReadFields() fills its result in this order, so OnHLSChanged() finds hue in v[0], saturation in
// v[1] and luminance in v[2].
constexpr int kHSLIds[3] = {kIdHue, kIdSat, kIdLumEdit};

// A 0..1 value as a field value 0..255.
int ToField(double v) { return std::min(255, (int)(v * 255.0 + 0.5)); }
}  // namespace

// ---- CColorPage1 -----------------------------------------------------------------------------

CColorPage1::CColorPage1() : CPropertyPage(16962) {}

void CColorPage1::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kIdHex, m_hexpicker);
  DDX_Control(pDX, kIdGrey, m_hexpicker_greyscale);
}

// The base call comes first because its data exchange attaches the two picker members to their
// windows. The palette is set before any cells are needed, as a cell fixes its drawing colour when
// it is constructed.
BOOL CColorPage1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CPalette* pPalette = m_pDialog != nullptr ? m_pDialog->GetPalette() : nullptr;
  m_hexpicker.SetPalette(pPalette);
  m_hexpicker.SetKind(CKitColorPickerCtrl::HEX);
  m_hexpicker_greyscale.SetPalette(pPalette);
  m_hexpicker_greyscale.SetKind(CKitColorPickerCtrl::HEX_GREYSCALE);
  return TRUE;
}

// Passes a pick on to the dialog's preview, the custom page and the other picker. None of these
// calls sends a click back from the other picker, because SetRGB() does not notify.
BOOL CColorPage1::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if ((nID == kIdHex || nID == kIdGrey) && m_pDialog != nullptr) {
    if (nCode == BN_CLICKED) {
      CKitColorPickerCtrl& from = nID == kIdHex ? m_hexpicker : m_hexpicker_greyscale;
      CKitColorPickerCtrl& other = nID == kIdHex ? m_hexpicker_greyscale : m_hexpicker;
      const COLORREF color = from.GetColor();
      m_pDialog->ShowNewColor(color);
      m_pDialog->SetCustomPageColor(GetRValue(color), GetGValue(color), GetBValue(color));
      // The other picker frames its own cell of that colour if it has one: white exists in both,
      // so picking it in the honeycomb also marks the white cell of the greys.
      other.SetRGB(GetRValue(color), GetGValue(color), GetBValue(color));
      return TRUE;
    }
    if (nCode == BN_DOUBLECLICKED) {
      // The picker sends BN_CLICKED for the second press before this code, so the dialog already
      // holds the chosen colour when it closes.
      m_pDialog->EndDialog(IDOK);
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- CColorPage2 -----------------------------------------------------------------------------

CColorPage2::CColorPage2() : CPropertyPage(16963) {}

void CColorPage2::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kIdLum, m_wndLum);
  DDX_Control(pDX, kIdPicker, m_wndColorPicker);
  DDX_Text(pDX, kIdRed, m_r);
  DDX_Text(pDX, kIdGreen, m_g);
  DDX_Text(pDX, kIdBlue, m_b);
  DDX_Text(pDX, kIdHue, m_h);
  DDX_Text(pDX, kIdSat, m_s);
  DDX_Text(pDX, kIdLumEdit, m_l);
}

BOOL CColorPage2::OnInitDialog() {
  // The base call writes the six fields, and each write can raise EN_CHANGE. The flag keeps those
  // from being taken as user input before the pickers are set up.
  m_bInUpdate = TRUE;
  CPropertyPage::OnInitDialog();
  CPalette* pPalette = m_pDialog != nullptr ? m_pDialog->GetPalette() : nullptr;
  m_wndColorPicker.SetPalette(pPalette);
  m_wndColorPicker.SetKind(CKitColorPickerCtrl::PICKER);
  m_wndLum.SetPalette(pPalette);
  m_wndLum.SetKind(CKitColorPickerCtrl::LUMINANCE);
  // No repaint is asked for here because SetLuminanceBarWidth() on the next line repaints the bar.
  m_wndLum.SetHLS(m_wndColorPicker.GetHue(), m_wndColorPicker.GetLuminance(), m_wndColorPicker.GetSaturation(), FALSE);
  m_wndLum.SetLuminanceBarWidth(14);
  // Limits the up-down controls to the fields' range of 0 to 255; an ID without a control is
  // skipped.
  for (int nSpin = 16976; nSpin <= 16981; ++nSpin) {
    if (CWnd* pSpin = GetDlgItem(nSpin)) pSpin->SendMessage(UDM_SETRANGE32, 0, 255);
  }
  m_bInUpdate = FALSE;
  m_bIsReady = TRUE;
  return TRUE;
}

void CColorPage2::SetHLSFromPicker() {
  m_h = ToField(m_wndColorPicker.GetHue());
  m_l = ToField(m_wndColorPicker.GetLuminance());
  m_s = ToField(m_wndColorPicker.GetSaturation());
}

// Writes the members into the six edit fields without setting off the change handlers. The earlier
// flag value is put back instead of FALSE, so a handler that is still updating stays guarded.
// Before the page has a window the members simply keep the values, and OnInitDialog() shows them
// later.
void CColorPage2::ShowFields() {
  if (m_hWnd == nullptr) return;
  const BOOL bWasUpdating = m_bInUpdate;
  m_bInUpdate = TRUE;
  UpdateData(FALSE);
  m_bInUpdate = bWasUpdating;
}

// Works before the page is created too, as the pickers store their values without a window. For
// RGB(255, 0, 0) hue is 0, saturation 1 and luminance 0.5, so the fields get 0, 255 and
// (int)(127.5 + 0.5) = 128.
void CColorPage2::SetRGB(BYTE r, BYTE g, BYTE b) {
  double H = 0, S = 0, L = 0;
  CKitDrawManager::RGBtoHSL(RGB(r, g, b), &H, &S, &L);
  m_wndColorPicker.SetHLS(H, L, S);
  m_wndLum.SetHLS(H, L, S);
  m_r = r;
  m_g = g;
  m_b = b;
  m_h = ToField(H);
  m_s = ToField(S);
  m_l = ToField(L);
  ShowFields();
}

BOOL CColorPage2::ReadFields(const int* ids, int* values) {
  for (int i = 0; i < 3; ++i) {
    CString text;
    GetDlgItemText(ids[i], text);
    text.Trim();
    if (text.IsEmpty()) return FALSE;
    char* end = nullptr;
    const long v = std::strtol((LPCSTR)text, &end, 10);
    // Trailing characters reject the field, so "12a" fails as a whole instead of being read as 12.
    if (end == nullptr || *end != '\0') return FALSE;
    // Keeps the value within int while leaving it recognisably out of range: "-5" becomes -1 and a
    // huge number becomes 100000. The callers then apply their own limits.
    values[i] = (int)std::clamp(v, -1L, 100000L);
  }
  return TRUE;
}

void CColorPage2::OnLumChanged() {
  m_bInUpdate = TRUE;
  // -1 leaves hue and saturation as they are. The spectrum needs no repaint, because it is drawn
  // at a fixed luminance and its marker depends on hue and saturation alone.
  m_wndColorPicker.SetHLS(-1, m_wndLum.GetLuminance(), -1, FALSE);
  SetHLSFromPicker();
  const COLORREF color = CKitDrawManager::HLStoRGB(m_wndColorPicker.GetHue(), m_wndColorPicker.GetLuminance(),
                                                   m_wndColorPicker.GetSaturation());
  if (m_pDialog != nullptr) m_pDialog->ShowNewColor(color);
  m_r = GetRValue(color);
  m_g = GetGValue(color);
  m_b = GetBValue(color);
  if (m_pDialog != nullptr) m_pDialog->SetStandardPageColor((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
  ShowFields();
  m_bInUpdate = FALSE;
}

void CColorPage2::OnPickerChanged() {
  m_bInUpdate = TRUE;
  // The bar keeps its own luminance but takes the new hue and saturation, and must repaint because
  // its gradient is made from them.
  m_wndLum.SetHLS(m_wndColorPicker.GetHue(), -1, m_wndColorPicker.GetSaturation(), TRUE);
  const COLORREF picked = m_wndColorPicker.GetColor();
  m_r = GetRValue(picked);
  m_g = GetGValue(picked);
  m_b = GetBValue(picked);
  SetHLSFromPicker();
  const COLORREF color = CKitDrawManager::HLStoRGB(m_wndColorPicker.GetHue(), m_wndColorPicker.GetLuminance(),
                                                   m_wndColorPicker.GetSaturation());
  if (m_pDialog != nullptr) {
    m_pDialog->ShowNewColor(color);
    m_pDialog->SetStandardPageColor((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
  }
  ShowFields();
  m_bInUpdate = FALSE;
}

void CColorPage2::OnRGBChanged() {
  // Drops the changes that the page's own writes raise, and those that arrive before
  // OnInitDialog() has finished.
  if (m_bInUpdate || !m_bIsReady) return;
  int v[3];
  if (!ReadFields(kRGBIds, v)) return;  // an empty field leaves the colour as it is
  m_bInUpdate = TRUE;
  // The limited value goes back into the field, so 300 typed for red turns into 255.
  m_r = std::clamp(v[0], 0, 255);
  m_g = std::clamp(v[1], 0, 255);
  m_b = std::clamp(v[2], 0, 255);
  const COLORREF color = RGB(m_r, m_g, m_b);
  if (m_pDialog != nullptr) {
    m_pDialog->ShowNewColor(color);
    m_pDialog->SetStandardPageColor((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
  }
  double H = 0, S = 0, L = 0;
  CKitDrawManager::RGBtoHSL(color, &H, &S, &L);
  m_h = ToField(H);
  m_s = ToField(S);
  m_l = ToField(L);
  ShowFields();
  m_wndColorPicker.SetHLS(H, L, S);
  m_wndLum.SetHLS(H, L, S);
  m_bInUpdate = FALSE;
}

void CColorPage2::OnHLSChanged() {
  if (m_bInUpdate || !m_bIsReady) return;
  int v[3];
  if (!ReadFields(kHSLIds, v)) return;
  m_bInUpdate = TRUE;
  // 0 to 254 are kept and anything else becomes 255, so 300 ends as 255.
  for (int& x : v)
    if (x > 254 || x < 0) x = 255;
  m_h = v[0];
  m_s = v[1];
  m_l = v[2];
  // A field value stands for the middle of its step: 128 gives 128.5 / 255 = 0.504. The minimum is
  // needed for 255, where 255.5 / 255 would exceed 1.
  const double H = std::min(1.0, (m_h + 0.5) / 255.0);
  const double S = std::min(1.0, (m_s + 0.5) / 255.0);
  const double L = std::min(1.0, (m_l + 0.5) / 255.0);
  const COLORREF color = CKitDrawManager::HLStoRGB(H, L, S);
  m_r = GetRValue(color);
  m_g = GetGValue(color);
  m_b = GetBValue(color);
  ShowFields();
  if (m_pDialog != nullptr) {
    m_pDialog->ShowNewColor(color);
    m_pDialog->SetStandardPageColor((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
  }
  m_wndColorPicker.SetHLS(H, L, S);
  m_wndLum.SetHLS(H, L, S);
  m_bInUpdate = FALSE;
}

// Both picker clicks and field edits arrive here as WM_COMMAND. A drag in a picker sends
// BN_CLICKED for each mouse move, so these handlers run repeatedly during it.
BOOL CColorPage2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nID == (UINT)kIdLum && nCode == BN_CLICKED) {
    OnLumChanged();
    return TRUE;
  }
  if (nID == (UINT)kIdPicker && nCode == BN_CLICKED) {
    OnPickerChanged();
    return TRUE;
  }
  if (nID == (UINT)kIdPicker && nCode == BN_DOUBLECLICKED) {
    if (m_pDialog != nullptr) m_pDialog->EndDialog(IDOK);
    return TRUE;
  }
  if (nCode == EN_CHANGE && (nID == (UINT)kIdRed || nID == (UINT)kIdGreen || nID == (UINT)kIdBlue)) {
    OnRGBChanged();
    return TRUE;
  }
  if (nCode == EN_CHANGE && (nID == (UINT)kIdHue || nID == (UINT)kIdSat || nID == (UINT)kIdLumEdit)) {
    OnHLSChanged();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
