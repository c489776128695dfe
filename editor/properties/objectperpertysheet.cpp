#include "editor/properties/objectperpertysheet.h"

#include <strings.h>

#include "engine/setup.h"
#include "uilib/controls/kitcolorbutton.h"
#include "platform/app/afxmsg.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/core/cstring.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CObjectPerpertySheet, CKitPropertyPage)

namespace {
constexpr UINT kIdsAutomatic = 9600;    // "自动"
constexpr UINT kIdsOtherColors = 9601;  // "更多颜色..."
}  // namespace

BOOL IsEditNotification(UINT nCode) {
  switch (nCode) {
    case BN_CLICKED:      // also a colour pick of a colour button or bar
    case CBN_SELCHANGE:   // also LBN_SELCHANGE
    case CBN_EDITCHANGE:  // also BN_DOUBLECLICKED
    case EN_CHANGE:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL IsListBoxFocusLoss(HWND hControl, UINT nCode) {
  // A list box's LBN_KILLFOCUS has the code of a combo box's CBN_EDITCHANGE.
  if (nCode != LBN_KILLFOCUS) return FALSE;
  char szClass[16] = {};
  ::GetClassNameA(hControl, szClass, (int)sizeof szClass);
  return strcasecmp(szClass, "ListBox") == 0;
}

CObjectPerpertySheet::CObjectPerpertySheet(UINT nIDTemplate, UINT nIDCaption)
    : CKitPropertyPage(nIDTemplate, nIDCaption) {}

COLORREF CObjectPerpertySheet::ColorRefFromArgb(DWORD crArgb) {
  return RGB((crArgb >> 16) & 0xFF, (crArgb >> 8) & 0xFF, crArgb & 0xFF);
}

DWORD CObjectPerpertySheet::OpaqueArgbFromColorRef(COLORREF cr) {
  if (cr == (COLORREF)-1) return 0xFF000000u;
  return 0xFF000000u | ((DWORD)GetRValue(cr) << 16) | ((DWORD)GetGValue(cr) << 8) | GetBValue(cr);
}

void CObjectPerpertySheet::SetupColorButton(CKitColorButton& button, BOOL bAutomatic, DWORD crArgb) {
  CString str;
  if (bAutomatic) {
    str.LoadString(kIdsAutomatic);
    button.EnableAutomaticButton(str, RGB(0, 0, 0));
  }
  str.LoadString(kIdsOtherColors);
  button.EnableOtherButton(str, TRUE, TRUE);
  button.m_nColumns = 8;
  button.SetColor(ColorRefFromArgb(crArgb));
  InitStandardColors();
  button.SetPalette(&g_StandardPalette);
}

BOOL CObjectPerpertySheet::OnInitDialog() {
  // The set-up of the controls is no edit of the user's; derived pages set their controls
  // up after calling this, so the guard stays until the page's own OnInitDialog is done
  // (WindowProc clears it).
  m_bSettingUp = TRUE;
  return CKitPropertyPage::OnInitDialog();
}

BOOL CObjectPerpertySheet::OnSetActive() {
  const BOOL bWas = m_bSettingUp;
  m_bSettingUp = TRUE;
  const BOOL b = CKitPropertyPage::OnSetActive();
  m_bSettingUp = bWas;
  return b;
}

LRESULT CObjectPerpertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A scroll bar control moved by the user.
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0 && !m_bSettingUp) m_bPageChanged = TRUE;
  if (message != WM_INITDIALOG) return CKitPropertyPage::WindowProc(message, wParam, lParam);
  m_bSettingUp = TRUE;
  const LRESULT r = CKitPropertyPage::WindowProc(message, wParam, lParam);
  m_bSettingUp = FALSE;
  return r;
}

BOOL CObjectPerpertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!m_bSettingUp && lParam != 0 && IsEditNotification(HIWORD(wParam)) &&
      !IsListBoxFocusLoss(reinterpret_cast<HWND>(lParam), HIWORD(wParam)))
    m_bPageChanged = TRUE;
  return CKitPropertyPage::OnCommand(wParam, lParam);
}

BOOL CObjectPerpertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!m_bSettingUp && pHdr != nullptr && pHdr->code == UDN_DELTAPOS) m_bPageChanged = TRUE;
  return CKitPropertyPage::OnNotify(wParam, lParam, pResult);
}
