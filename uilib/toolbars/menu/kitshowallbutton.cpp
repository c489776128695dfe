/*
 * Paints, measures and reacts for the row that expands a shortened popup menu, leaving the look
 * and the height to the visual manager. An immediate click goes through the parent menu bar to its
 * popup and expands it at once, while a delayed one only asks that bar to schedule the opening.
 * The button therefore works only inside a popup menu bar and answers FALSE elsewhere.
 */
#include "uilib/toolbars/menu/kitshowallbutton.h"

#include <cstdlib>
#include <cstring>

#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitkeyhelper.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CKitShowAllButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr UINT kIdsExpand = 16025;  // "Expand (%s)"
}

void CKitShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                               BOOL /*bCustomizeMode*/, BOOL bHighlight, BOOL /*bDrawBorder*/,
                               BOOL /*bGrayDisabledButtons*/) {
  if (pDC == nullptr) return;
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  m_bHighlightedForLook = bHighlight;
  CRect rectItem = rect;
  rectItem.DeflateRect(1, 1);
  FillInterior(pDC, rectItem, bHighlight);
  const BOOL bPushed = (m_nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)) != 0;
  // Highlight wins over pushed here, but the border below puts pushed first: a row that is both
  // gets state 2 for its face and state 1 for its border.
  pLook->OnDrawShowAllMenuItems(pDC, rectItem, bHighlight ? 2 : (bPushed ? 1 : 0));
  if (bPushed)
    pLook->OnDrawButtonBorder(pDC, this, rectItem, 1);
  else if (bHighlight)
    pLook->OnDrawButtonBorder(pDC, this, rectItem, 2);
}

SIZE CKitShowAllButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL /*bHorz*/) {
  return CSize(50, CKitVisualManager::GetInstance()->GetShowAllMenuItemsHeight(pDC, sizeDefault));
}

BOOL CKitShowAllButton::OnClick(CWnd* /*pWnd*/, BOOL bDelay) {
  CKitPopupMenuBar* pBar = GetParentMenuBar();
  if (pBar == nullptr) return FALSE;
  if (!bDelay) {
    CKitPopupMenu* pPopup = pBar->GetParentPopup();
    if (pPopup == nullptr) return FALSE;
    pPopup->ShowAllCommands();
    return TRUE;
  }
  // TRUE is returned even when the setting is off, so resting on the row counts as handled though
  // nothing is scheduled.
  if (CKitToolBar::s_bShowAllMenusAfterDelay) pBar->ScheduleSubmenuOpen(this, 2);
  return TRUE;
}

BOOL CKitShowAllButton::OnToolHitTest(const CWnd* /*pWnd*/, tagTOOLINFOA* pTI) {
  if (pTI == nullptr) return FALSE;
  ACCEL accel{};
  accel.fVirt = FVIRTKEY | FCONTROL;
  accel.key = VK_DOWN;
  CKitKeyHelper helper(&accel);
  CString strKey;
  helper.ToText(strKey);
  CString strFormat;
  // Used when the string resource cannot be loaded, so the tooltip still has a format with one %s.
  if (!strFormat.LoadString(kIdsExpand)) strFormat = "Expand (%s)";
  CString strText;
  strText.Format(strFormat, (LPCSTR)strKey);
  const int nLen = strText.GetLength();
  char* psz = static_cast<char*>(std::malloc((size_t)nLen + 1));
  if (psz == nullptr) return FALSE;
  // Copies nLen + 1 bytes to take the terminator along.
  std::memcpy(psz, (LPCSTR)strText, (size_t)nLen + 1);
  pTI->lpszText = psz;
  pTI->uId = 0;
  return TRUE;
}
