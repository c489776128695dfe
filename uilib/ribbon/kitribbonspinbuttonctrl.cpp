#include "uilib/ribbon/kitribbonspinbuttonctrl.h"

#include "platform/controls/commctrl.h"
#include "uilib/ribbon/kitribbonedit.h"

IMPLEMENT_DYNAMIC(CKitRibbonSpinButtonCtrl, CKitSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CKitRibbonSpinButtonCtrl, CKitSpinButtonCtrl)
ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CKitRibbonSpinButtonCtrl::OnDeltaPos)
ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

CKitRibbonSpinButtonCtrl::CKitRibbonSpinButtonCtrl(CKitRibbonEdit& edit) : m_edit(edit) {}

// A step about to be taken: the item commits the box's text and posts its command.
void CKitRibbonSpinButtonCtrl::OnDeltaPos(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  if (CWnd* pBuddy = GetBuddy(); pBuddy != nullptr && pBuddy->GetSafeHwnd() != nullptr) {
    CString strText;
    pBuddy->GetWindowText(strText);
    m_edit.SetEditText(strText);
  }
  m_edit.NotifyCommand(TRUE);
  *pResult = 0;
}

// The step is taken and the box shows the new number: the other boxes of the command show it
// too (the item already has it from the box's change). Without this they would stay one step
// behind.
void CKitRibbonSpinButtonCtrl::VScroll(UINT nSBCode, UINT /*nPos*/) {
  if (nSBCode != SB_THUMBPOSITION) return;
  CWnd* pBuddy = GetBuddy();
  if (pBuddy == nullptr || pBuddy->GetSafeHwnd() == nullptr) return;
  CString strText;
  pBuddy->GetWindowText(strText);
  m_edit.SetEditText(strText);
}
