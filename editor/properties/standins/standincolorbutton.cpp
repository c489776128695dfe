/*
 * Turns a push button into a colour chooser: a press opens the colour dialog, and the parent gets
 * BN_CLICKED only once a colour has been stored. WindowProc catches the mouse and space bar,
 * OpenPopup runs the dialog, and Pick or PickAutomatic store the result and call NotifyParent.
 * m_crColor holds either a plain colour or (COLORREF)-1 for automatic, and the drawing and the
 * dialog then use m_crAutomatic in its place.
 */
#include "editor/properties/standins/standincolorbutton.h"

#include "platform/app/afxmsg.h"
#include "platform/controls/commdlg.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CStandInColorButton, CButton)

void CStandInColorButton::EnableAutomaticButton(LPCSTR pszLabel, COLORREF crAutomatic) {
  m_bAutomatic = TRUE;
  m_strAutomatic = pszLabel != nullptr ? pszLabel : "";
  m_crAutomatic = crAutomatic;
}

void CStandInColorButton::EnableOtherButton(LPCSTR pszLabel, BOOL, BOOL bEnable) {
  m_bOther = bEnable;
  m_strOther = pszLabel != nullptr ? pszLabel : "";
}

// Stores the value unmasked so that (COLORREF)-1 survives as the automatic marker. The parent is
// not told, so code can set a colour without setting off its click handler.
void CStandInColorButton::SetColor(COLORREF cr) {
  m_crColor = cr;
  if (m_hWnd != nullptr) Invalidate();
}

void CStandInColorButton::SetPalette(CPalette* pPalette) {
  // Only the number of entries is kept, 0 for a null palette or one without a handle.
  m_nPaletteSize = pPalette != nullptr && pPalette->GetSafeHandle() != nullptr ? pPalette->GetEntryCount() : 0;
}

void CStandInColorButton::Pick(COLORREF cr) {
  // The mask keeps a picked colour apart from the automatic marker: 0xFFFFFFFF would be stored as
  // 0x00FFFFFF, plain white.
  SetColor(cr & 0x00FFFFFFu);
  NotifyParent();
}

void CStandInColorButton::PickAutomatic() {
  SetColor((COLORREF)-1);
  NotifyParent();
}

void CStandInColorButton::NotifyParent() {
  HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  if (hParent == nullptr) return;
  const int nId = ::GetDlgCtrlID(m_hWnd);
  ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)m_hWnd);
}

void CStandInColorButton::OpenPopup() {
  // With the other entry disabled there is no dialog to open, so a press has no effect.
  if (!m_bOther) return;
  // The marker is no real colour, so the dialog starts from the automatic colour when the marker
  // is set. Cancelling leaves the colour alone and sends nothing.
  CColorDialog dlg(m_crColor == (COLORREF)-1 ? m_crAutomatic : m_crColor, CC_FULLOPEN, GetParent());
  if (dlg.DoModal() == IDOK) Pick(dlg.GetColor());
}

LRESULT CStandInColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The button's own press (mouse, space bar or BM_CLICK) never reaches the parent as a
  // click: it opens the popup, and only a pick there tells the parent.
  switch (message) {
    // The base class does not see the press, so the focus it would have taken is set here. The
    // dialog opens on release.
    case WM_LBUTTONDOWN:
      ::SetFocus(m_hWnd);
      return 0;
    case WM_LBUTTONUP:
    case BM_CLICK:
      OpenPopup();
      return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
      // Space is swallowed on the way down and acts on release, so the repeats of a held key do
      // not open the dialog.
      if (wParam == VK_SPACE) return 0;
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE) {
        OpenPopup();
        return 0;
      }
      break;
    default: break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

void CStandInColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  // The swatch on the left, the text beside it.
  const int nSwatch = rc.Height() - 8;
  // The swatch is twice as wide as it is high: a button 24 pixels high gives nSwatch = 16 and a
  // swatch of 32 by 16.
  CRect rcSwatch(rc.left + 4, rc.top + 4, rc.left + 4 + nSwatch * 2, rc.bottom - 4);
  const COLORREF cr = m_crColor == (COLORREF)-1 ? m_crAutomatic : m_crColor;
  pDC->FillSolidRect(&rcSwatch, cr);
  pDC->Draw3dRect(&rcSwatch, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  CString strText;
  GetWindowText(strText);
  // The automatic label replaces the window text only while the marker is set and the entry was
  // enabled.
  if (m_crColor == (COLORREF)-1 && m_bAutomatic) strText = m_strAutomatic;
  CRect rcText(rcSwatch.right + 6, rc.top, rc.right - 4, rc.bottom);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  CFont* pOld = pDC->SelectObject(GetParent() != nullptr ? GetParent()->GetFont() : nullptr);
  pDC->DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The device context belongs to the caller, so its former font goes back in.
  if (pOld != nullptr) pDC->SelectObject(pOld);
  if (lpDIS->itemState & ODS_FOCUS) {
    CRect rcFocus(rc);
    rcFocus.DeflateRect(2, 2);
    pDC->DrawFocusRect(&rcFocus);
  }
}
