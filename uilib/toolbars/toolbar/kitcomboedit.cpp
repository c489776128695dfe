/*
 * Turns keyboard, mouse and focus events of the edit into actions of the combo box button that
 * holds it. Keys are caught in PreTranslateMessage before the edit sees them, and go to the
 * dropped list, to the button's command or to a focus change. Text and focus changes are reported
 * through the button's NotifyCommand as if the combo box had sent them. The combo box may be
 * missing while the edit still gets messages, so it is fetched anew and tested for null.
 */
#include "uilib/toolbars/toolbar/kitcomboedit.h"

#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

IMPLEMENT_DYNAMIC(CKitComboEdit, CEdit)

BOOL CKitComboEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(pMsg);
  CComboBox* pCombo = m_combo.GetComboBox();
  // GetKeyState is negative while a key is down. With Alt or Ctrl held, Enter and the list keys
  // skip this block.
  const BOOL bAltOrCtrl = ::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_CONTROL) < 0;
  const UINT nKey = (UINT)pMsg->wParam;
  if (!bAltOrCtrl && pCombo != nullptr && pCombo->GetSafeHwnd() != nullptr) {
    const BOOL bDropped = pCombo->GetDroppedState();
    const BOOL bListKey =
        nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_END || nKey == VK_HOME || nKey == VK_UP || nKey == VK_DOWN;
    if (nKey == VK_RETURN || (bDropped && bListKey)) {
      SetFocus();
      if (bDropped) {
        pCombo->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
      } else {
        // Enter with the list closed: what was typed is the text, whether an item or not.
        GetWindowText(m_combo.m_strEdit);
        // The text taken is shown from its first character, all of it selected: typing may
        // have scrolled a narrow box so that only its end showed.
        SetSel(m_combo.m_strEdit.GetLength(), 0);
        SendMessage(EM_SCROLLCARET);
        CWnd* pOwner = pCombo->GetOwner() != nullptr ? pCombo->GetOwner() : pCombo->GetParent();
        // Posted, so the command runs after this key message is finished and may freely rebuild
        // the bar or destroy the edit.
        if (pOwner != nullptr) pOwner->PostMessage(WM_COMMAND, m_combo.m_nID, (LPARAM)pCombo->GetSafeHwnd());
      }
      return TRUE;
    }
  }
  switch (nKey) {
    case VK_TAB:
      if (CWnd* pParent = GetParent()) {
        if (CWnd* pNext = pParent->GetNextDlgTabItem(this)) pNext->SetFocus();
      }
      return TRUE;
    case VK_ESCAPE:
      if (pCombo != nullptr) pCombo->ShowDropDown(FALSE);
      if (CFrameWnd* pFrame = GetTopLevelFrame()) pFrame->SetFocus();
      return TRUE;
    case VK_UP:
    case VK_DOWN:
      // A dropped list has already taken these keys above, so a plain Up or Down that gets here
      // normally finds the list closed and opens it. With Alt or Ctrl the edit handles the key
      // itself.
      if (!bAltOrCtrl && pCombo != nullptr) {
        if (!pCombo->GetDroppedState()) {
          pCombo->ShowDropDown(TRUE);
          m_combo.InvalidateBox();
        }
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CEdit::PreTranslateMessage(pMsg);
}

BOOL CKitComboEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
    // The edit's own change notice is translated to the combo box's one; TRUE then marks it as
    // handled.
    m_combo.NotifyCommand(CBN_EDITCHANGE);
    if (pResult != nullptr) *pResult = 0;
    return TRUE;
  }
  return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CKitComboEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      // The edit finishes its own focus handling first, so that handlers reached through
      // NotifyCommand find it in its new state.
      const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
      m_combo.SetHot(TRUE);
      m_combo.NotifyCommand(CBN_SETFOCUS);
      return lResult;
    }
    case WM_KILLFOCUS: {
      const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
      if (m_combo.GetComboBox() != nullptr) {
        m_combo.SetHot(FALSE);
        m_combo.NotifyCommand(CBN_KILLFOCUS);
      }
      return lResult;
    }
    case WM_MOUSEMOVE:
      m_combo.SetHot(TRUE);
      // One leave request is enough until WM_MOUSELEAVE arrives; the system drops the request
      // then, so that case clears the flag.
      if (!m_bTracked) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTracked = TrackMouseLeave(&tme);
      }
      break;
    case WM_MOUSELEAVE:
      m_bTracked = FALSE;
      // Focus alone keeps the box hot after the mouse has left.
      if (::GetFocus() != m_hWnd) m_combo.SetHot(FALSE);
      break;
    case WM_MOUSEWHEEL:
      if (CComboBox* pCombo = m_combo.GetComboBox(); pCombo != nullptr && pCombo->GetDroppedState())
        return pCombo->SendMessage(message, wParam, lParam);
      break;
    case WM_CONTEXTMENU:
      if (m_combo.m_uiMenuResID != 0) {
        CMenu menu;
        if (menu.LoadMenu(m_combo.m_uiMenuResID)) {
          if (CMenu* pPopup = menu.GetSubMenu(0)) {
            // The shorts keep the sign of screen coordinates: 0xFFF6 on a monitor to the left of
            // the main one is -10, not 65526.
            CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
            pPopup->TrackPopupMenu(TPM_CENTERALIGN, pt.x, pt.y, GetParent());
          }
        }
        return 0;
      }
      break;
    case WM_PAINT: {
      const CString strPrompt = m_combo.GetPrompt();
      // This must be decided before CPaintDC is made: its constructor validates the window, and
      // the edit's own painting would then have nothing left to draw.
      if (strPrompt.IsEmpty() || GetWindowTextLength() > 0 || ::GetFocus() == m_hWnd) break;
      CPaintDC dc(this);
      CRect rect;
      GetClientRect(&rect);
      dc.FillRect(rect, CBrush::FromHandle(KitGlobalData().sysBrushWindow));
      CFont* pOldFont = dc.SelectObject(&KitGlobalData().fontRegular);
      dc.SetTextColor(KitGlobalData().colorGrayText);
      dc.SetBkMode(TRANSPARENT);
      dc.DrawText(strPrompt, &rect, DT_SINGLELINE | DT_VCENTER);
      dc.SelectObject(pOldFont);
      return 0;
    }
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
