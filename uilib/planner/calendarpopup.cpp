// CCalendarPopup: the calendar menu button's drop-down and its tear-off bar.
#include "uilib/planner/calendarpopup.h"

#include "uilib/planner/kitcalendarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_DYNAMIC(CCalendarPopup, CKitPopupMenu)

BEGIN_MESSAGE_MAP(CCalendarPopup, CKitPopupMenu)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT uiCommandID)
    : CKitPopupMenu(m_wndCalendarBar), m_wndCalendarBar(date, uiCommandID) {}

CCalendarPopup::~CCalendarPopup() {
  // The bar is a member and dies with the popup, so its window must be gone first.
  if (m_wndCalendarBar.GetSafeHwnd() != nullptr) m_wndCalendarBar.DestroyWindow();
}

BOOL CCalendarPopup::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL /*bLocked*/, BOOL bOwnMessage) {
  // The caller's lock argument is ignored and TRUE is passed on.
  return CKitPopupMenu::Create(pWndParent, x, y, hMenu, TRUE, bOwnMessage);
}

int CCalendarPopup::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Answering -1 makes the window's creation fail, which is how the popup refuses to open.
  if (g_bKitToolbarCustomizeMode && !m_bAllowInCustomize) return -1;
  // Calls the mini frame's handler and passes over that of CKitPopupMenu, so the bar is created
  // below.
  if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  DWORD dwStyle = WS_CHILD | CBRS_GRIPPER | CBRS_HIDE_INPLACE | CBRS_ALIGN_TOP;
  // Until the opening animation is done the bar starts hidden, except in customize mode.
  if (m_bAnimationIsDone || g_bKitToolbarCustomizeMode) dwStyle |= WS_VISIBLE;
  // One month, no week numbers, single selection.
  m_wndCalendarBar.SetCalendarStyle(0x18);
  if (!m_wndCalendarBar.Create(this, dwStyle | CBRS_TOOLTIPS | CBRS_FLYBY, 1, FALSE)) return -1;
  // The owner is the popup's parent, so the bar's notifications go there and not to the popup.
  m_wndCalendarBar.SetOwner(GetParent());
  m_wndCalendarBar.SetBarStyle(m_wndCalendarBar.GetBarStyle() | CBRS_TOOLTIPS);
  ActivatePopupMenu(GetTopLevelFrame(), this);
  RecalcLayout();
  return 0;
}

CKitControlBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) {
  auto* pButton = dynamic_cast<CKitCalendarMenuButton*>(m_pParentBtn);
  if (pButton == nullptr) return nullptr;
  // Built from the popup's bar but under the button's command; on success the caller receives the
  // new bar, on failure it is deleted here.
  auto* pBar = new CKitCalendarBar(m_wndCalendarBar, pButton->m_nID, FALSE);
  if (!pBar->Create(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_HIDE_INPLACE | CBRS_ALIGN_TOP, uiID, FALSE)) {
    delete pBar;
    return nullptr;
  }
  pBar->SetWindowText(lpszName);
  pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}
