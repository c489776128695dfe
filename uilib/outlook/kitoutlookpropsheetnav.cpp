/*
 * Builds the button navigation of a property sheet from two nested windows: a bar created as a
 * child of the sheet, and one pane of buttons added to it as a tab. Create has to succeed before
 * page buttons are added or measured, since the other methods work on the pane. Buttons are
 * addressed by zero-based index. Sheets get their instance through a maker function held in a
 * static pointer of the base class.
 */
#include "uilib/outlook/kitoutlookpropsheetnav.h"

#include "uilib/controls/kitpropertysheet.h"
#include "uilib/outlook/kitoutlookwnd.h"

namespace {

std::unique_ptr<CKitPropSheetOutlookNav> MakeNavigation() { return std::make_unique<CKitOutlookPropSheetNav>(); }

// The lambda runs as a static initializer, so the maker is set without an explicit call.
const bool g_bInstalled = [] {
  CKitOutlookPropSheetNav::Install();
  return true;
}();

}  // namespace

void CKitOutlookPropSheetNav::Install() {
  (void)g_bInstalled;
  CKitPropSheetOutlookNav::s_pfnMake = &MakeNavigation;
}

CKitOutlookPropSheetNav::~CKitOutlookPropSheetNav() {
  // The pane lives in the bar's tab window: it goes first.
  if (m_wndPane.GetSafeHwnd() != nullptr) m_wndPane.DestroyWindow();
  if (m_wndBar.GetSafeHwnd() != nullptr) m_wndBar.DestroyWindow();
}

CWnd* CKitOutlookPropSheetNav::Create(CKitPropertySheet* pSheet) {
  if (pSheet == nullptr || pSheet->GetSafeHwnd() == nullptr) return nullptr;
  if (!m_wndBar.Create("", pSheet, CRect(0, 0, 100, 100), CKitPropertySheet::kOutlookBarId,
                       WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
    return nullptr;
  // One page: no page button.
  if (CKitBaseTabWnd* pTabs = m_wndBar.GetUnderlyingTabWnd()) pTabs->SetHideSingleTab(TRUE);
  // A failure here leaves the bar window in existence; the destructor destroys it.
  if (!m_wndPane.Create(&m_wndBar, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, kPaneId, 0)) return nullptr;
  m_wndBar.AddTab(&m_wndPane, TRUE, TRUE, FALSE);
  m_wndPane.EnableTextLabels(TRUE);
  m_wndPane.SetOwner(pSheet);
  m_wndPane.m_pParent = pSheet;
  return &m_wndBar;
}

void CKitOutlookPropSheetNav::AddPageButton(LPCSTR lpszLabel, HICON hIcon, BOOL bAlphaBlend) {
  if (hIcon != nullptr)
    m_wndPane.AddButton(hIcon, lpszLabel, 0, -1, bAlphaBlend);
  else
    m_wndPane.AddButton(-1, lpszLabel, 0, -1);
}

CRect CKitOutlookPropSheetNav::GetButtonRect(int iButton) const {
  CRect rect(0, 0, 0, 0);
  // A bad index or missing pane gives the empty rectangle, still unconverted; other results are in
  // screen coordinates.
  if (m_wndPane.GetSafeHwnd() == nullptr || iButton < 0 || iButton >= m_wndPane.GetCount()) return rect;
  m_wndPane.GetItemRect(iButton, &rect);
  m_wndPane.ClientToScreen(&rect);
  return rect;
}

void CKitOutlookPropSheetNav::SetButtonChecked(int iButton, BOOL bChecked) {
  if (iButton < 0 || iButton >= m_wndPane.GetCount()) return;
  // The whole style is passed, either the checked bit alone or zero.
  m_wndPane.SetButtonStyle(iButton, bChecked ? KIT_TBBS_CHECKED : 0);
}

BOOL CKitOutlookPropSheetNav::IsButtonChecked(int iButton) const {
  if (iButton < 0 || iButton >= m_wndPane.GetCount()) return FALSE;
  return (m_wndPane.GetButtonStyle(iButton) & KIT_TBBS_CHECKED) != 0;
}

void CKitOutlookPropSheetNav::ScrollToButton(int iButton) {
  if (m_wndPane.GetSafeHwnd() == nullptr || iButton < 0 || iButton >= m_wndPane.GetCount()) return;
  CRect rectClient;
  m_wndPane.GetClientRect(&rectClient);
  CRect rectButton;
  m_wndPane.GetItemRect(iButton, &rectButton);
  // A button at least as tall as the pane can never fit, so the loop below would have no reachable
  // goal.
  if (rectButton.Height() >= rectClient.Height()) return;
  // One step at a time in one direction, until the button is in sight or the pane scrolls no
  // further.
  const BOOL bUp = rectButton.top < rectClient.top;
  if (!bUp && rectButton.bottom <= rectClient.bottom) return;
  while (bUp ? rectButton.top < rectClient.top : rectButton.bottom > rectClient.bottom) {
    const int nOffset = m_wndPane.GetScrollOffset();
    if (bUp)
      m_wndPane.ScrollUp();
    else
      m_wndPane.ScrollDown();
    // An unchanged offset means the pane is at its end; without this exit the loop would not
    // finish.
    if (m_wndPane.GetScrollOffset() == nOffset) break;
    m_wndPane.GetItemRect(iButton, &rectButton);
  }
}
