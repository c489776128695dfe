/*
 * Carries the answers of command-update handlers into toolbar button styles and labels.
 * UpdateButtons walks a bar with one shared state object, points it at a button and lets DoUpdate
 * route the question to the target; the handler then calls Enable, SetCheck, SetRadio or SetText,
 * which find the button through m_pOther and m_nIndex. Both must therefore be set before routing
 * starts.
 */
#include "uilib/toolbars/toolbar/coldtoolcmdui.h"

#include "platform/app/frame.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

// Cuts off the shortcut part of a label: "Open\tCtrl+O" becomes "Open", and text without a tab is
// returned whole.
CString UpToTab(const CString& str) {
  const int iTab = str.Find('\t');
  return iTab >= 0 ? str.Left(iTab) : str;
}

}  // namespace

void COldToolCmdUI::Enable(BOOL bOn) {
  // Records that an answer was given; UpdateButtons clears the flag before it moves on to the next
  // button.
  m_bEnableChanged = TRUE;
  auto* pBar = static_cast<CKitToolBar*>(m_pOther);
  UINT nNewStyle = pBar->GetButtonStyle((int)m_nIndex) & ~KIT_TBBS_DISABLED;
  if (!bOn) nNewStyle |= KIT_TBBS_DISABLED;
  pBar->SetButtonStyle((int)m_nIndex, nNewStyle);
}

void COldToolCmdUI::SetCheck(int nCheck) {
  if (nCheck > 2) nCheck = 1;
  auto* pBar = static_cast<CKitToolBar*>(m_pOther);
  // Both state bits are cleared first, so checked and indeterminate cannot be set together. A
  // value of 0 or below leaves both off.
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
  // The update pass is repeated often, so an unchanged label must not trigger a new layout.
  if (strNew == UpToTab(pButton->m_strText)) return;
  pButton->m_strText = strNew;
  pBar->AdjustLayout();
}

namespace {

// Rejects 0, the range 0xF000 to 0xF1EF and everything from 0xFF00 up, which also covers (UINT)-1.
// 0xF1F0, for example, is still updated.
BOOL IsUpdatableCommand(UINT nID) { return nID != 0 && !(nID >= 0xF000 && nID <= 0xF1EF) && nID < 0xFF00; }

CKitUserTool* UserToolOf(UINT nID) {
  return g_pUserToolsManager != nullptr ? g_pUserToolsManager->ToolForCommand(nID) : nullptr;
}

}  // namespace

void COldToolCmdUI::UpdateButtons(CKitToolBar& bar, CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  COldToolCmdUI state;
  state.m_pOther = &bar;
  state.m_nIndexMax = (UINT)bar.GetCount();
  for (int i = 0; i < (int)state.m_nIndexMax; ++i) {
    CKitToolbarButton* p = bar.GetButton(i);
    // The count was taken before the loop, and handlers run inside it; a null button ends the
    // pass.
    if (p == nullptr) break;
    if ((p->m_nStyle & KIT_TBBS_SEPARATOR) || !IsUpdatableCommand(p->m_nID)) continue;
    state.m_nIndex = (UINT)i;
    state.m_nID = p->m_nID;
    state.m_bEnableChanged = FALSE;
    state.m_bContinueRouting = FALSE;
    // A user tool runs without a handler of its own: never disabled for the lack of one.
    state.DoUpdate(pTarget, bDisableIfNoHndler && UserToolOf(p->m_nID) == nullptr);
  }
}

void COldToolCmdUI::UpdateButton(CKitToolBar& bar, int iIndex) {
  CWnd* pTarget = bar.GetCommandTarget();
  CKitToolbarButton* p = bar.GetButton(iIndex);
  if (pTarget == nullptr || p == nullptr) return;
  if ((p->m_nStyle & KIT_TBBS_SEPARATOR) || !IsUpdatableCommand(p->m_nID)) return;
  COldToolCmdUI state;
  state.m_pOther = &bar;
  state.m_nIndex = (UINT)iIndex;
  state.m_nIndexMax = (UINT)bar.GetCount();
  state.m_nID = p->m_nID;
  // A target that is not a frame window does not get its buttons disabled for lack of a handler;
  // for a frame, m_bAutoMenuEnable decides.
  const BOOL bAuto = pTarget->IsFrameWnd() && static_cast<CFrameWnd*>(pTarget)->m_bAutoMenuEnable;
  state.DoUpdate(pTarget, bAuto && UserToolOf(p->m_nID) == nullptr);
}
