/*
 * Carries out what an update handler asks for on the item in m_pUpdated. The setters leave early
 * when there is no item or the state already matches; otherwise they store the state, inform the
 * item and repaint it.
 */
#include "uilib/ribbon/kitribboncmdui.h"

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/ribbon/kitbaseribbonelement.h"

void CKitRibbonCmdUI::RepaintItem() {
  CWnd* pWnd = m_pOther != nullptr ? m_pOther : m_pUpdated->GetParentWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || m_pUpdated->m_rect.IsRectEmpty()) return;
  pWnd->RedrawWindow(m_pUpdated->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKitRibbonCmdUI::Enable(BOOL bOn) {
  // Set before the early return, because it records that a handler has decided on enabling, even
  // when the item keeps its state.
  m_bEnableChanged = TRUE;
  if (m_pUpdated == nullptr || m_pUpdated->m_bIsDisabled == !bOn) return;
  m_pUpdated->m_bIsDisabled = !bOn;
  m_pUpdated->OnEnable(bOn);
  RepaintItem();
}

void CKitRibbonCmdUI::SetCheck(int nCheck) {
  if (m_pUpdated == nullptr || (m_pUpdated->IsChecked() != FALSE) == (nCheck != 0)) return;
  m_pUpdated->m_bIsChecked = nCheck != 0;
  m_pUpdated->OnCheck(nCheck != 0);
  RepaintItem();
}

void CKitRibbonCmdUI::SetRadio(BOOL bOn) {
  if (m_pUpdated == nullptr) return;
  m_pUpdated->m_bIsRadio = bOn;
  SetCheck(bOn);
}

void CKitRibbonCmdUI::SetText(LPCSTR lpszText) {
  if (m_pUpdated == nullptr || lpszText == nullptr || m_pUpdated->m_strText == lpszText) return;
  m_pUpdated->SetText(lpszText);
  RepaintItem();
}
