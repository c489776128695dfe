// CKitToolBarTooltips: the tools of a toolbar's buttons and the texts they show.
#include "uilib/toolbars/toolbar/kittoolbartooltips.h"

#include <cstdlib>

#include "platform/app/frame.h"
#include "platform/controls/cmnwrap.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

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

CKitUserTool* UserToolOfTip(UINT nID) {
  return g_pUserToolsManager != nullptr ? g_pUserToolsManager->ToolForCommand(nID) : nullptr;
}

// The text all toolbars hand to their tooltip controls, kept until the next request.
CString g_strToolTipText;

}  // namespace

void CKitToolBarTooltips::Update() {
  CToolTipCtrl* pToolTip = m_bar.GetToolTip();
  if (pToolTip == nullptr || pToolTip->GetSafeHwnd() == nullptr) return;
  // Tool ids are button index + 1: every id the previous pass may have given goes.
  for (int i = 1; i <= m_nCount; ++i) pToolTip->DelTool(&m_bar, (UINT_PTR)i);
  m_nCount = 0;
  int i = 0;
  const CObList& buttons = m_bar.GetAllButtons();
  for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(buttons.GetNext(pos));
    if (p->m_nStyle == KIT_TBBS_SEPARATOR) continue;
    CString strText = TooltipPartOf(p->m_nID);
    if (!p->OnUpdateToolTip(&m_bar, i, pToolTip, strText)) {
      const CRect rect = p->Rect();
      pToolTip->AddTool(&m_bar, LPSTR_TEXTCALLBACKA, &rect, (UINT_PTR)(i + 1));
    }
    m_nCount = i + 1;
  }
}

int CKitToolBarTooltips::GetText(CPoint point, CString& strText) const {
  strText.Empty();
  const int iHit = m_bar.HitTest(point);
  CKitToolbarButton* p = m_bar.GetButton(iHit);
  if (p == nullptr) return -1;
  const UINT nID = p->m_nID;
  const BOOL bValidID = nID != 0 && nID != (UINT)-1;
  if (!m_bar.OnUserToolTip(p, strText)) {
    if ((!p->m_bUserButton && bValidID) || p->m_strText.IsEmpty()) {
      if (CKitUserTool* pTool = UserToolOfTip(nID))
        strText = pTool->m_strLabel;
      else
        strText = TooltipPartOf(nID);
    } else {
      strText = p->m_strText;
      strText.Remove('&');
    }
  }
  if (strText.IsEmpty()) return -1;
  if (CKitToolBar::s_bShowShortcutKeys && bValidID) {
    CString strKey;
    CFrameWnd* pTop = m_bar.GetTopLevelFrame();
    BOOL bFound = pTop != nullptr && CKitKeyboardManager::FindDefaultAccelerator(nID, strKey, pTop, TRUE);
    if (!bFound && pTop != nullptr && pTop->GetActiveFrame() != nullptr)
      bFound = CKitKeyboardManager::FindDefaultAccelerator(nID, strKey, pTop->GetActiveFrame(), FALSE);
    if (bFound) strText += " (" + strKey + ")";
  }
  return iHit;
}

LRESULT CKitToolBarTooltips::OnNeedText(NMHDR* pNMH) {
  CToolTipCtrl* pToolTip = m_bar.GetToolTip();
  if (pToolTip == nullptr || pNMH->hwndFrom != pToolTip->GetSafeHwnd()) return FALSE;
  if (!CKitToolBar::s_bShowTooltips) return FALSE;
  // A menu of the bar is open: a tooltip would cover it (no text shows none).
  if (m_bar.GetDroppedDownMenu() != nullptr) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  m_bar.ScreenToClient(&point);
  // The bar's tool hit test names the text (a popup menu's item bar asks its items).
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  const INT_PTR nHit = m_bar.OnToolHitTest(point, &ti);
  LPSTR pszText = ti.lpszText;
  const BOOL bOwnText = pszText != nullptr && pszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(pszText);
  const BOOL bShow = nHit != -1 && bOwnText && *pszText != '\0';
  if (bShow) g_strToolTipText = pszText;
  // The hit test hands over a heap copy of the text.
  if (bOwnText) std::free(pszText);
  if (!bShow) return FALSE;
  reinterpret_cast<NMTTDISPINFOA*>(pNMH)->lpszText = const_cast<LPSTR>((LPCSTR)g_strToolTipText);
  pToolTip->SetFont(&KitGlobalData().fontRegular, FALSE);
  return TRUE;
}
