// CKitPropertyPage: the library's property page.
#include "uilib/controls/kitpropertypage.h"

#include "uilib/controls/kitpropertysheet.h"

IMPLEMENT_DYNCREATE(CKitPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CKitPropertyPage, CPropertyPage)
  ON_WM_ACTIVATE()
  ON_WM_NCACTIVATE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKitPropertyPage::CKitPropertyPage() : m_Impl(*this) {}

CKitPropertyPage::CKitPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_Impl(*this) {}

CKitPropertyPage::~CKitPropertyPage() = default;

// Null under a parent that isn't a library sheet, so callers test the result before using it.
CKitPropertySheet* CKitPropertyPage::GetKitSheet() const { return dynamic_cast<CKitPropertySheet*>(GetParent()); }

BOOL CKitPropertyPage::OnInitDialog() {
  const BOOL bResult = CPropertyPage::OnInitDialog();
  // A sheet with a header band moves the page's controls below it.
  CKitPropertySheet* pSheet = GetKitSheet();
  if (pSheet != nullptr && pSheet->GetHeaderHeight() > 0) {
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
      CRect rect;
      pChild->GetWindowRect(rect);
      ScreenToClient(rect);
      // Only the position changes, the zero sizes being ignored: with a 40 pixel header a control
      // at top 12 goes to 52. This happens once, so the sheet's header height has to be set before
      // the page is initialised.
      pChild->SetWindowPos(nullptr, rect.left, rect.top + pSheet->GetHeaderHeight(), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return bResult;
}

BOOL CKitPropertyPage::OnSetActive() {
  // The sheet moves its navigation to this page before the base handler runs and whatever that
  // handler returns.
  if (CKitPropertySheet* pSheet = GetKitSheet()) pSheet->OnActivatePage(this);
  return CPropertyPage::OnSetActive();
}

BOOL CKitPropertyPage::PreTranslateMessage(MSG* pMsg) {
  // The companion sees the message first, and one it consumes doesn't reach the framework's page.
  if (m_Impl.PreTranslateMessage(pMsg)) return TRUE;
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CKitPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_Impl.OnCommand(wParam, lParam)) return TRUE;
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitPropertyPage::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  m_Impl.OnActivate(nState, pWndOther);
  CPropertyPage::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CKitPropertyPage::OnNcActivate(BOOL bActive) { return m_Impl.OnNcActivate(bActive); }

BOOL CKitPropertyPage::OnEraseBkgnd(CDC* pDC) {
  // The background goes first, as erasing after the header would paint over it. The band is the
  // strip that OnInitDialog cleared by moving the controls down.
  const BOOL bResult = CPropertyPage::OnEraseBkgnd(pDC);
  CKitPropertySheet* pSheet = GetKitSheet();
  if (pSheet != nullptr && pSheet->GetHeaderHeight() > 0) {
    CRect rect;
    GetClientRect(rect);
    rect.bottom = rect.top + pSheet->GetHeaderHeight();
    pSheet->OnDrawPageHeader(pDC, pSheet->GetPageIndex(this), rect);
  }
  return bResult;
}
