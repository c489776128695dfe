/*
 * Works out size, drawing and commands for the buttons that stand in for a maximised MDI child's
 * own caption controls. The icon button holds a borrowed system menu handle. When its menu is
 * built, the check and gray marks are read from that handle; once the popup exists, its messages
 * are pointed at the active child, and a double click sends a system command straight to that
 * child. The other button class carries one system command and leaves its look to the visual
 * manager. Neither class keeps a pointer to the child: it is looked up through the MDI frame when
 * needed.
 */
#include "uilib/toolbars/menu/kittoolbarsystemmenubutton.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/menu.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_SERIAL(CKitToolbarSystemMenuButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitToolbarMenuButtonsButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The MDI frame that holds the bar of a button (a floating bar's frame gives its parent).
CMDIFrameWnd* HoldingMDIFrame(CWnd* pWndParent) {
  if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr) return nullptr;
  CFrameWnd* pFrame = pWndParent->GetParentFrame();
  while (pFrame != nullptr && dynamic_cast<CMDIFrameWnd*>(pFrame) == nullptr) pFrame = pFrame->GetParentFrame();
  // The loop stops on an MDI frame or on null, and dynamic_cast turns null into null, so both
  // endings are covered here.
  return dynamic_cast<CMDIFrameWnd*>(pFrame);
}

}  // namespace

// ---- The system menu icon ----------------------------------------------------------------------

CKitToolbarSystemMenuButton::CKitToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : m_hSysMenuIcon(hSystemIcon) {
  Initialize(0, hSystemMenu, -1);
}

// Left empty on purpose to match CanBeStored returning FALSE: not even the base class's fields go
// through the archive.
void CKitToolbarSystemMenuButton::Serialize(CArchive& /*ar*/) {}

void CKitToolbarSystemMenuButton::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarMenuButton::CopyFrom(s);
  if (const auto* pSrc = dynamic_cast<const CKitToolbarSystemMenuButton*>(&s)) {
    // Both handles are shared with the source button, not duplicated. Neither button owns them, so
    // neither may destroy them.
    m_hSysMenuIcon = pSrc->m_hSysMenuIcon;
    m_hSystemMenu = pSrc->m_hSystemMenu;
  }
}

// Keeps just the handle and copies no items, so CreateMenu sees the item states as they are at the
// time it runs.
void CKitToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu) { m_hSystemMenu = hMenu; }

HMENU CKitToolbarSystemMenuButton::CreateMenu() const {
  HMENU hMenu = CKitToolbarMenuButton::CreateMenu();
  // The handle is borrowed and its window may be gone by now, hence the IsMenu test. Without a
  // live system menu the base class's menu is returned unmarked.
  if (hMenu == nullptr || m_hSystemMenu == nullptr || !::IsMenu(m_hSystemMenu)) return hMenu;
  const int nCount = ::GetMenuItemCount(m_hSystemMenu);
  for (int i = 0; i < nCount; ++i) {
    const UINT uiID = ::GetMenuItemID(m_hSystemMenu, i);
    const UINT uiState = ::GetMenuState(m_hSystemMenu, (UINT)i, MF_BYPOSITION);
    if (uiState & MF_CHECKED) ::CheckMenuItem(hMenu, uiID, MF_CHECKED);
    if (uiState & MF_DISABLED) ::EnableMenuItem(hMenu, uiID, MF_DISABLED);
    // Gray is applied after disabled because each call replaces the item's enabled state: an item
    // with both flags ends up grayed.
    if (uiState & MF_GRAYED) ::EnableMenuItem(hMenu, uiID, MF_GRAYED);
  }
  return hMenu;
}

void CKitToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                         BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/, BOOL /*bDrawBorder*/,
                                         BOOL /*bGrayDisabledButtons*/) {
  if (pDC == nullptr || m_hSysMenuIcon == nullptr) return;
  // The smaller of the two metrics keeps the icon inside the button: a 16 pixel icon in a 19 pixel
  // wide button stays 16, while an 18 pixel one in a 15 pixel button shrinks to 15.
  const int cx = std::min(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CXMENUSIZE));
  const int cy = std::min(::GetSystemMetrics(SM_CYSMICON), ::GetSystemMetrics(SM_CYMENUSIZE));
  ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysMenuIcon, cx, cy, 0, nullptr,
               DI_NORMAL);
}

SIZE CKitToolbarSystemMenuButton::OnCalculateSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/) {
  return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

void CKitToolbarSystemMenuButton::OnDblClk(CWnd* /*pWnd*/) {
  if (g_bKitToolbarCustomizeMode) return;
  // The button lets go of its popup before the child gets the command, so no menu of that child
  // stays attached to it.
  OnCancelMode();
  CMDIFrameWnd* pFrame = HoldingMDIFrame(m_pWndParent);
  if (pFrame == nullptr) return;
  CMDIChildWnd* pChild = pFrame->MDIGetActive();
  if (pChild == nullptr) return;
  HMENU hSys = ::GetSystemMenu(pChild->GetSafeHwnd(), FALSE);
  if (hSys != nullptr) {
    // GetMenuState answers (UINT)-1 for a missing item. That value has every bit set, so it must
    // be ruled out before the mask, or a missing item would count as grayed and block the command.
    const UINT uiState = ::GetMenuState(hSys, 0xF060, MF_BYCOMMAND);
    if (uiState != (UINT)-1 && (uiState & (MF_GRAYED | MF_DISABLED))) return;
  }
  // Sent, not posted: the child may be gone when this returns, so nothing after it may use pChild.
  pChild->SendMessage(WM_SYSCOMMAND, 0xF060);
}

void CKitToolbarSystemMenuButton::OnCancelMode() {
  // A popup that is busy with a command is not closed here; the button merely drops its pointer to
  // it below.
  if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd()) && !m_pPopupMenu->IsInCommand()) {
    m_pPopupMenu->SaveItemsToParentButton();
    CKitPopupMenu* pPopup = m_pPopupMenu;
    // Cut before CloseMenu so that the closing popup has no way back to this button, but after the
    // items were saved, while the link still existed.
    pPopup->m_pParentBtn = nullptr;
    pPopup->CloseMenu(FALSE);
  }
  m_pPopupMenu = nullptr;
  m_bToBeClosed = FALSE;
}

void CKitToolbarSystemMenuButton::OnAfterCreatePopupMenu() {
  if (m_pPopupMenu == nullptr || m_pPopupMenu->GetSafeHwnd() == nullptr) return;
  // If the popup's top level frame is not an MDI frame, or has no active child, the popup keeps
  // the message window it already has.
  CMDIFrameWnd* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pPopupMenu->GetTopLevelFrame());
  if (pFrame == nullptr) return;
  if (CMDIChildWnd* pChild = pFrame->MDIGetActive()) m_pPopupMenu->SetMessageWnd(pChild);
}

// ---- The MDI child's minimise, restore and close buttons ------------------------------------------

CKitToolbarMenuButtonsButton::CKitToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId) {}

void CKitToolbarMenuButtonsButton::Serialize(CArchive& /*ar*/) {}

void CKitToolbarMenuButtonsButton::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarButton::CopyFrom(s);
  if (const auto* pSrc = dynamic_cast<const CKitToolbarMenuButtonsButton*>(&s))
    m_uiSystemCommand = pSrc->m_uiSystemCommand;
}

void CKitToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                          BOOL /*bCustomizeMode*/, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                          BOOL /*bGrayDisabledButtons*/) {
  if (pDC == nullptr) return;
  m_bHighlightedForLook = bHighlight;
  CKitVisualManager::GetInstance()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle, bHighlight);
}

// The size comes from the system metrics alone; the bar's default size is ignored, unlike in the
// icon button, which takes its height from it.
SIZE CKitToolbarMenuButtonsButton::OnCalculateSize(CDC* /*pDC*/, const CSize& /*sizeDefault*/, BOOL /*bHorz*/) {
  return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}
