#include "uilib/toolbars/toolbar/coldtoolcmdui.h"

#include "uilib/base/kitvisualmanager.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

CString UpToTab(const CString& str) {
  const int iTab = str.Find('\t');
  return iTab >= 0 ? str.Left(iTab) : str;
}

}  // namespace

void COldToolCmdUI::Enable(BOOL bOn) {
  m_bEnableChanged = TRUE;
  auto* pBar = static_cast<CKitToolBar*>(m_pOther);
  UINT nNewStyle = pBar->GetButtonStyle((int)m_nIndex) & ~KIT_TBBS_DISABLED;
  if (!bOn) nNewStyle |= KIT_TBBS_DISABLED;
  pBar->SetButtonStyle((int)m_nIndex, nNewStyle);
}

void COldToolCmdUI::SetCheck(int nCheck) {
  if (nCheck > 2) nCheck = 1;
  auto* pBar = static_cast<CKitToolBar*>(m_pOther);
  UINT nNewStyle = pBar->GetButtonStyle((int)m_nIndex) & ~(KIT_TBBS_CHECKED | KIT_TBBS_INDETERMINATE);
  if (nCheck == 1) nNewStyle |= KIT_TBBS_CHECKED;
  if (nCheck == 2) nNewStyle |= KIT_TBBS_INDETERMINATE;
  pBar->SetButtonStyle((int)m_nIndex, nNewStyle | KIT_TBBS_CHECKBOX);
}

void COldToolCmdUI::SetRadio(BOOL bOn) {
  SetCheck(bOn ? 1 : 0);
  auto* pBar = static_cast<CKitToolBar*>(m_pOther);
  if (CKitToolbarButton* pButton = pBar->GetButton((int)m_nIndex)) pButton->SetRadio();
}

void COldToolCmdUI::SetText(LPCSTR lpszText) {
  auto* pBar = static_cast<CKitToolBar*>(m_pOther);
  if (pBar->m_bFixedLabels) return;
  CKitToolbarButton* pButton = pBar->GetButton((int)m_nIndex);
  if (pButton == nullptr) return;
  const CString strNew = UpToTab(CString(lpszText != nullptr ? lpszText : ""));
  if (strNew == UpToTab(pButton->m_strText)) return;
  pButton->m_strText = strNew;
  pBar->AdjustLayout();
}
