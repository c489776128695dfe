/*
 * Shows the key tip of a ribbon element in a small topmost popup window that never takes the
 * activation when shown. Show makes the window on first use, from a rectangle the element
 * measures, and later calls only show it again; Hide keeps it for reuse. The element draws the
 * contents, and menu shadows under the tip are refreshed when it goes away.
 */
#include "uilib/ribbon/kitribbonkeytip.h"

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_DYNAMIC(CKitRibbonKeyTip, CWnd)

BEGIN_MESSAGE_MAP(CKitRibbonKeyTip, CWnd)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKitRibbonKeyTip::CKitRibbonKeyTip(CKitBaseRibbonElement* pElement, BOOL bIsMenu)
    : m_pElement(pElement), m_bIsMenu(bIsMenu) {}

// Destroyed here, while the object is still of this class, so that OnDestroy runs; in the base
// destructor its message map would no longer apply.
CKitRibbonKeyTip::~CKitRibbonKeyTip() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

// Show measures and OnPaint draws with this same font, so the text fits the window.
CFont* CKitRibbonKeyTip::GetKeyTipFont() { return &g_KitGlobalData.fontRegular; }

CString CKitRibbonKeyTip::GetKeys() const {
  if (m_pElement == nullptr) return CString();
  CString strKeys = m_bIsMenu ? m_pElement->GetMenuKeys() : m_pElement->GetKeys();
  strKeys.MakeUpper();
  return strKeys;
}

// Moves the rectangle without resizing it: with a work area ending at 1920, a tip from 1900 to
// 1930 shifts by -10 to 1890 to 1920.
void CKitRibbonKeyTip::KeepOnWorkArea(CRect& rect) {
  CRect rectWork;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (::GetMonitorInfo(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
    rectWork = mi.rcWork;
  else
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
  if (rect.right > rectWork.right)
    rect.OffsetRect(rectWork.right - rect.right, 0);
  else if (rect.left < rectWork.left)
    rect.OffsetRect(rectWork.left - rect.left, 0);
  if (rect.bottom > rectWork.bottom)
    rect.OffsetRect(0, rectWork.bottom - rect.bottom);
  else if (rect.top < rectWork.top)
    rect.OffsetRect(0, rectWork.top - rect.top);
}

BOOL CKitRibbonKeyTip::Show() {
  // An existing window keeps the place and opacity it was made with; the element is not measured
  // again.
  if (GetSafeHwnd() != nullptr) {
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
  }
  if (m_pElement == nullptr) return FALSE;
  CWnd* pWndParent = m_pElement->GetParentWnd();
  if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr) return FALSE;

  CRect rect;
  {
    CClientDC dc(pWndParent);
    CFont* pOldFont = dc.SelectObject(GetKeyTipFont());
    rect = m_pElement->GetKeyTipRect(&dc, m_bIsMenu);
    dc.SelectObject(pOldFont);
  }
  if (rect.IsRectEmpty()) return FALSE;
  pWndParent->ClientToScreen(&rect);
  KeepOnWorkArea(rect);

  static CString s_strClassName;
  if (s_strClassName.IsEmpty())
    s_strClassName = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                         (HBRUSH)(COLOR_BTNFACE + 1), nullptr);

  DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  const BOOL bLayered = m_pElement->IsDisabled() && CKitVisualManager::GetInstance()->IsLayeredRibbonKeyTip();
  if (bLayered) dwExStyle |= WS_EX_LAYERED;
  if (!CreateEx(dwExStyle, s_strClassName, "", WS_POPUP, rect, nullptr, 0)) return FALSE;
  // The window was created hidden, so the opacity of 128 out of 255 is in force before
  // SetWindowPos shows it.
  if (bLayered) g_KitGlobalData.SetLayeredAttrib(GetSafeHwnd(), 0, 128, LWA_ALPHA);
  // Kept for UpdateMenuShadows, which does nothing while this rectangle is empty.
  m_rectScreen = rect;
  SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return TRUE;
}

void CKitRibbonKeyTip::UpdateMenuShadows() {
  if (CKitPopupMenu::GetActiveMenu() != nullptr && !m_rectScreen.IsRectEmpty())
    CKitPopupMenu::UpdateAllShadows(m_rectScreen);
}

void CKitRibbonKeyTip::Hide() {
  // A tip that is already hidden returns here, so the shadows are not refreshed twice.
  if (GetSafeHwnd() == nullptr || !IsWindowVisible()) return;
  ShowWindow(SW_HIDE);
  UpdateMenuShadows();
}

void CKitRibbonKeyTip::OnDestroy() {
  UpdateMenuShadows();
  CWnd::OnDestroy();
}

// OnPaint covers the client area from a memory bitmap, so erasing first would only add flicker.
BOOL CKitRibbonKeyTip::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CKitRibbonKeyTip::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  CDC* pDC = &memDC.GetDC();
  CRect rectClient;
  GetClientRect(&rectClient);
  CFont* pOldFont = pDC->SelectObject(GetKeyTipFont());
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  if (m_pElement != nullptr) m_pElement->OnDrawKeyTip(pDC, rectClient, m_bIsMenu);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}
