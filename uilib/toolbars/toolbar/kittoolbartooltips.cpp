#include "platform/app/frame.h"
#include "platform/controls/cmnwrap.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/docking/kitcontrolbarimpl.h"
#include "uilib/toolbars/toolbar/coldtoolcmdui.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

namespace {

// The tooltip part of a command's string ("prompt\ntooltip\n..."): empty without one.
CString TooltipPartOf(UINT nID) {
  CString str;
  if (!str.LoadString(nID)) return CString();
  const int iNewLine = str.Find('\n');
  if (iNewLine < 0) return CString();
  str = str.Mid(iNewLine + 1);
  const int iNext = str.Find('\n');
  if (iNext >= 0) str = str.Left(iNext);
  return str.Left(256);
}

CKitUserTool* UserToolOf(UINT nID) {
  return g_pUserToolsManager != nullptr ? g_pUserToolsManager->ToolForCommand(nID) : nullptr;
}

// The text all toolbars hand to their tooltip controls, kept until the next request.
CString g_strToolTipText;

}  // namespace

// ---- Tooltips ----

// The one place where the bar makes its tooltip control: through the library's tooltip
// helpers, which give toolbars the control class and parameters of their kind.
void CKitToolBar::CreateToolTip() {
  CKitToolTipManager::CreateToolTip(m_pToolTip, this, CKitToolTipManager::kToolbarKind);
  m_nTooltipsCount = 0;
}

void CKitToolBar::DestroyToolTip() {
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  m_nTooltipsCount = 0;
}

void CKitToolBar::RelayToolTipEvent(MSG* pMsg) {
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) m_pToolTip->RelayEvent(pMsg);
}

void CKitToolBar::UpdateTooltips() {
  if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr) return;
  // Tool ids are button index + 1: every id the previous pass may have given goes.
  for (int i = 1; i <= m_nTooltipsCount; ++i) m_pToolTip->DelTool(this, (UINT_PTR)i);
  m_nTooltipsCount = 0;
  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p->m_nStyle == KIT_TBBS_SEPARATOR) continue;
    CString strText = TooltipPartOf(p->m_nID);
    if (!p->OnUpdateToolTip(this, i, m_pToolTip, strText)) {
      const CRect rect = p->Rect();
      m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rect, (UINT_PTR)(i + 1));
    }
    m_nTooltipsCount = i + 1;
  }
}

BOOL CKitToolBar::OnUserToolTip(CKitToolbarButton* /*pButton*/, CString& /*strTTText*/) const {
  // The library's frames answer through their tooltip-text hooks, which give no text here.
  return FALSE;
}

int CKitToolBar::GetToolTipText(CPoint point, CString& strText) const {
  strText.Empty();
  auto* pThis = const_cast<CKitToolBar*>(this);
  const int iHit = pThis->HitTest(point);
  CKitToolbarButton* p = GetButton(iHit);
  if (p == nullptr) return -1;
  const UINT nID = p->m_nID;
  const BOOL bValidID = nID != 0 && nID != (UINT)-1;
  if (!OnUserToolTip(p, strText)) {
    if ((!p->m_bUserButton && bValidID) || p->m_strText.IsEmpty()) {
      if (CKitUserTool* pTool = UserToolOf(nID))
        strText = pTool->m_strLabel;
      else
        strText = TooltipPartOf(nID);
    } else {
      strText = p->m_strText;
      strText.Remove('&');
    }
  }
  if (strText.IsEmpty()) return -1;
  if (s_bShowShortcutKeys && bValidID) {
    CString strKey;
    CFrameWnd* pTop = GetTopLevelFrame();
    BOOL bFound = pTop != nullptr && CKitKeyboardManager::FindDefaultAccelerator(nID, strKey, pTop, TRUE);
    if (!bFound && pTop != nullptr && pTop->GetActiveFrame() != nullptr)
      bFound = CKitKeyboardManager::FindDefaultAccelerator(nID, strKey, pTop->GetActiveFrame(), FALSE);
    if (bFound) strText += " (" + strKey + ")";
  }
  return iHit;
}

INT_PTR CKitToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (!s_bShowTooltips) return -1;
  const INT_PTR nChild = CKitBaseToolBar::OnToolHitTest(point, pTI);
  if (nChild != -1) return nChild;
  CString strText;
  const int iHit = GetToolTipText(point, strText);
  if (iHit < 0) return -1;
  const UINT nID = GetButton(iHit)->m_nID;
  const INT_PTR nResult = nID == (UINT)-1 ? 0 : (INT_PTR)nID;
  if (pTI != nullptr) {
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)nResult;
    GetItemRect(iHit, &pTI->rect);
    // The caller frees the text, as for every tool hit test.
    pTI->lpszText = static_cast<LPSTR>(malloc((size_t)strText.GetLength() + 1));
    if (pTI->lpszText != nullptr) memcpy(pTI->lpszText, (LPCSTR)strText, (size_t)strText.GetLength() + 1);
  }
  return nResult;
}

LRESULT CKitToolBar::OnNeedToolTipText(NMHDR* pNMH) {
  if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd()) return FALSE;
  if (!s_bShowTooltips) return FALSE;
  // A menu of the bar is open: a tooltip would cover it (no text shows none).
  if (GetDroppedDownMenu() != nullptr) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  CString strText;
  if (GetToolTipText(point, strText) < 0) return FALSE;
  g_strToolTipText = strText;
  reinterpret_cast<NMTTDISPINFOA*>(pNMH)->lpszText = const_cast<LPSTR>((LPCSTR)g_strToolTipText);
  m_pToolTip->SetFont(&KitGlobalData().fontRegular, FALSE);
  return TRUE;
}

