/*
 * Exchanges page controls so that a value the user did not touch comes back exactly as it was
 * given. Loading records what the control shows; saving compares the control with that record and
 * converts only on a difference. The record belongs to the caller and must live from the load to
 * the save.
 */
#include "editor/properties/keptnumber.h"

#include <cmath>

#include "platform/app/wnd.h"
#include "platform/controls/controls.h"
#include "platform/win/winuser.h"

namespace {

// The value at the nearest multiple of the step, computed as a whole count divided by the
// steps per unit so that 12.34 at 0.1 prints as 12.3 and not 12.300000000000001.
double Rounded(double value, double dStep) {
  // A step that is zero, negative or not a number turns rounding off, as does an infinite value.
  if (!(dStep > 0) || !std::isfinite(value)) return value;
  const double dPerUnit = std::round(1.0 / dStep);
  // At step 0.1 there are 10 steps per unit: 12.34 becomes floor(123.9) = 123, then 123 / 10 =
  // 12.3. A step of 5 gives 0 per unit and takes the last line instead.
  if (dPerUnit >= 1) return std::floor(value * dPerUnit + 0.5) / dPerUnit;
  return std::floor(value / dStep + 0.5) * dStep;
}

CString EditText(CDataExchange* pDX, int nIDC) {
  CString s;
  if (CWnd* pEdit = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC))) pEdit->GetWindowText(s);
  return s;
}

}  // namespace

void DDX_TextKept(CDataExchange* pDX, int nIDC, double& value, double dStep, CString& strShown) {
  if (!pDX->m_bSaveAndValidate) {
    // Rounding works on a local copy, so loading never alters the caller's exact value.
    double shown = Rounded(value, dStep);
    DDX_Text(pDX, nIDC, shown);
    strShown = EditText(pDX, nIDC);
    return;
  }
  const CString strNow = EditText(pDX, nIDC);
  if (strNow != strShown) DDX_Text(pDX, nIDC, value);
  strShown = strNow;
}

void DDX_TextKept(CDataExchange* pDX, int nIDC, float& value, CString& strShown) {
  if (!pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, nIDC, value);
    strShown = EditText(pDX, nIDC);
    return;
  }
  const CString strNow = EditText(pDX, nIDC);
  if (strNow != strShown) DDX_Text(pDX, nIDC, value);
  strShown = strNow;
}

void DDX_CBIndexKept(CDataExchange* pDX, int nIDC, int& value, int& nShown) {
  // When saving, DDX_CBIndex overwrites this start value. With value 7 shown as item 0, an
  // untouched list keeps 7, while choosing item 2 stores 2.
  int nSel = nShown;
  DDX_CBIndex(pDX, nIDC, nSel);
  if (!pDX->m_bSaveAndValidate) return;
  if (nSel != nShown) value = nSel;
  nShown = nSel;
}

BOOL DDX_CBStringKept(CDataExchange* pDX, int nIDC, CString& value, CString& strShown) {
  DDX_CBString(pDX, nIDC, value);
  if (!pDX->m_bSaveAndValidate) {
    // What saving would read back: the shown text, else the selected item.
    HWND hList = pDX->PrepareCtrl(nIDC);
    char sz[256] = {};
    ::GetWindowTextA(hList, sz, (int)sizeof sz);
    const int nSel = (int)::SendMessageA(hList, CB_GETCURSEL, 0, 0);
    // The length is checked before copying because CB_GETLBTEXT takes no buffer size; less than
    // 256 leaves room for the closing zero.
    if (sz[0] == 0 && nSel >= 0 && ::SendMessageA(hList, CB_GETLBTEXTLEN, (WPARAM)nSel, 0) < (LRESULT)sizeof sz)
      ::SendMessageA(hList, CB_GETLBTEXT, (WPARAM)nSel, (LPARAM)sz);
    strShown = sz;
    return FALSE;
  }
  const BOOL bChanged = value != strShown;
  strShown = value;
  return bChanged;
}
