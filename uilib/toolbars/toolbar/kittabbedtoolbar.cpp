/*
 * Hosts a tab window inside a docking bar and lets whole toolbars be its pages. OnCreate makes the
 * tab window along with the bar's own window, AddToolbarTab hands toolbars to it, and RecalcLayout
 * sizes it to its largest page and then has the surrounding mini frame or frame lay out again.
 * CalcFixedLayout reports the tab window's present size plus borders, so RecalcLayout has to run
 * first. At load time the code also tells the tab window how to recognise such a parent and a
 * dragged button.
 */
#include "uilib/toolbars/toolbar/kittabbedtoolbar.h"

#include <memory>

#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitminiframewnd.h"

IMPLEMENT_SERIAL(CKitTabbedToolbar, CKitToolBar, VERSIONABLE_SCHEMA | 1)

namespace {

// A tabbed toolbar's tab window takes toolbar buttons dropped during customization.
const bool g_bTabHooksInstalled = [] {
  g_KitTabWndHooks.pfnIsTabbedToolbar = [](CWnd* pParent) -> BOOL {
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitTabbedToolbar));
  };
  g_KitTabWndHooks.pfnHasToolbarButton = [](COleDataObject* pDataObject) -> BOOL {
    std::unique_ptr<CKitToolbarButton> pButton(CKitToolbarButton::CreateFromOleData(pDataObject));
    return pButton != nullptr;
  };
  return true;
}();

}  // namespace

BEGIN_MESSAGE_MAP(CKitTabbedToolbar, CKitToolBar)
ON_WM_CREATE()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CKitTabbedToolbar::~CKitTabbedToolbar() {
  delete m_pTabWnd;
  m_pTabWnd = nullptr;
}

BOOL CKitTabbedToolbar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwKitStyle) {
  if (dwKitStyle & 1) dwStyle |= CBRS_GRIPPER;
  // Docked at the top or the bottom only.
  dwStyle &= ~(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT);
  SetBarAlignment(dwStyle & CBRS_ALL);
  m_dwStyle = dwStyle & CBRS_ALL;
  const CString strClass = KitGlobalData().RegisterWindowClass("KitTabbedToolBar");
  return CKitControlBar::Create(strClass, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID, dwKitStyle);
}

int CKitTabbedToolbar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  m_pTabWnd = new CKitTabWnd;
  const CRect rect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
  // Returning -1 makes Windows give up the bar's window too; the pointer is nulled so that neither
  // OnNcDestroy nor the destructor frees the object again.
  if (!m_pTabWnd->Create(CKitTabWnd::STYLE_3D, rect, this, kTabWindowID, CKitBaseTabWnd::LOCATION_TOP, FALSE)) {
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
    return -1;
  }
  // A single toolbar still shows its tab, and no frame is drawn around the toolbars.
  m_pTabWnd->SetHideSingleTab(FALSE);
  m_pTabWnd->SetFrameDrawing(FALSE);
  return 0;
}

void CKitTabbedToolbar::OnNcDestroy() {
  delete m_pTabWnd;
  m_pTabWnd = nullptr;
  CKitToolBar::OnNcDestroy();
}

BOOL CKitTabbedToolbar::AddToolbarTab(CKitToolBar* pToolBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable) {
  if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr || pToolBar == nullptr) return FALSE;
  pToolBar->SetParent(m_pTabWnd);
  // The tab window is now the parent, but the frame becomes the owner, because the toolbar's
  // buttons send their commands to the owner first.
  pToolBar->SetOwner(GetParentFrame());
  pToolBar->SetBarStyle(pToolBar->GetBarStyle() & ~CBRS_GRIPPER);
  CString strLabel;
  pToolBar->GetWindowText(strLabel);
  const int iTab = m_pTabWnd->AddTab(pToolBar, strLabel, (UINT)-1, bDetachable);
  if (iTab < 0) return FALSE;
  if (bSetActive) m_pTabWnd->SetActiveTab(iTab);
  m_pTabWnd->ShowTab(iTab, bVisible, TRUE);
  RecalcLayout();
  return TRUE;
}

void CKitTabbedToolbar::RecalcLayout() {
  if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
    CSize sizeMax;
    m_pTabWnd->GetMaxWndSize(sizeMax);
    const int b = m_pTabWnd->GetBorderWidth();
    CRect rectOld;
    m_pTabWnd->GetWindowRect(&rectOld);
    const int cx = sizeMax.cx + 2 * b;
    // With a largest page of 200 x 24, a border of 1 and tabs 20 high, the window becomes 202 wide
    // and 24 + 2 + 20 + 2 = 48 high.
    const int cy = sizeMax.cy + 2 * b + m_pTabWnd->GetTabsHeight() + 2;
    m_pTabWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pTabWnd->RecalcLayout();
    if (cx != rectOld.Width()) {
      HDWP hdwp = nullptr;
      StretchBar(cx - rectOld.Width(), hdwp);
    }
    if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
      pMiniFrame->SizeToContent();
    else if (CFrameWnd* pFrame = GetParentFrame())
      pFrame->RecalcLayout();
  }
  CKitControlBar::RecalcLayout();
}

CSize CKitTabbedToolbar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) {
  if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) return CSize(0, 0);
  CRect rectTab;
  m_pTabWnd->GetWindowRect(&rectTab);
  CRect rectInside(0, 0, 0, 0);
  CalcInsideRect(rectInside, bHorz);
  // The rectangle starts empty, so borders taken off it leave a negative width and height, and
  // subtracting those adds the borders to the tab window's size.
  return CSize(rectTab.Width() - rectInside.Width(), rectTab.Height() - rectInside.Height());
}
