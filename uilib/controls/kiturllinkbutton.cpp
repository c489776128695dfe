// CKitURLLinkButton: a button that looks and acts like a hyperlink.
#include "uilib/controls/kiturllinkbutton.h"

#include "platform/core/process.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"

IMPLEMENT_DYNCREATE(CKitURLLinkButton, CKitButton)

BEGIN_MESSAGE_MAP(CKitURLLinkButton, CKitButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CKitURLLinkButton::OnClicked)
END_MESSAGE_MAP()

CKitURLLinkButton::CKitURLLinkButton() {
  m_nFlatStyle = BUTTONSTYLE_NOBORDERS;
  m_bTransparent = TRUE;
  m_sizePushOffset = CSize(0, 0);
  UseHandCursor();
}

// With the prefix "mailto:", no address and the caption "info" the result is "mailto:info". Before
// the window exists there is no caption to read, and the prefix stands alone.
CString CKitURLLinkButton::GetTarget() const {
  CString strTarget = m_strURL;
  if (strTarget.IsEmpty() && GetSafeHwnd()) GetWindowText(strTarget);
  return m_strPrefix + strTarget;
}

void CKitURLLinkButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // OnDraw and OnDrawFocusRect ignore the rectangle they are passed and use this one, so it must
  // be set before the base class draws.
  if (lpDIS) m_rectItem = lpDIS->rcItem;
  CKitButton::DrawItem(lpDIS);
}

void CKitURLLinkButton::OnDraw(CDC* pDC, const CRect&, UINT) {
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontUnderline);
  pDC->SetTextColor(m_bHover ? g_KitGlobalData.colorLinkTextHot : g_KitGlobalData.colorLinkText);
  pDC->SetBkMode(TRANSPARENT);
  CString strText;
  GetWindowText(strText);
  CRect rectText = m_rectItem;
  pDC->DrawText(strText, rectText, DT_SINGLELINE);
  pDC->SelectObject(pOldFont);
}

void CKitURLLinkButton::OnDrawFocusRect(CDC* pDC, const CRect&) { pDC->DrawFocusRect(m_rectItem); }

BOOL CKitURLLinkButton::OnClicked() {
  // For a reflected _EX handler TRUE means handled: the parent window gets no BN_CLICKED from this
  // button.
  if (!IsWindowEnabled()) return TRUE;
  const HCURSOR hOld = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
  ::ShellExecuteA(nullptr, nullptr, GetTarget(), nullptr, nullptr, 0);
  ::SetCursor(hOld);
  // The repaint is immediate, so the link is back in its normal colour when the handler returns.
  m_bHover = FALSE;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return TRUE;
}

BOOL CKitURLLinkButton::PreTranslateMessage(MSG* pMsg) {
  // Both keys are swallowed on the way down, so holding Enter does not open the target repeatedly;
  // Enter acts on release and Space does nothing.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_SPACE || pMsg->wParam == VK_RETURN)) return TRUE;
  if (pMsg->message == WM_KEYUP) {
    if (pMsg->wParam == VK_SPACE) return TRUE;
    if (pMsg->wParam == VK_RETURN) {
      OnClicked();
      return TRUE;
    }
  }
  return CKitButton::PreTranslateMessage(pMsg);
}

CSize CKitURLLinkButton::SizeToContent(BOOL bVCenter, BOOL bHCenter) {
  if (m_sizeImage.cx != 0) return CKitButton::SizeToContent(FALSE);
  CRect rectClient;
  GetClientRect(rectClient);
  CString strText;
  GetWindowText(strText);
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(&g_KitGlobalData.fontUnderline);
  CRect rectText = rectClient;
  // DT_CALCRECT draws nothing and shrinks the rectangle to the text; a text of 80 by 16 then gives
  // a button of 86 by 22.
  dc.DrawText(strText, rectText, DT_SINGLELINE | DT_CALCRECT);
  dc.SelectObject(pOldFont);
  rectText.InflateRect(3, 3);
  const CSize size = rectText.Size();
  if (bVCenter || bHCenter) {
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // SetWindowPos expects a child's position in the parent's client coordinates, not the
    // screen's.
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(rectWindow);
    int x = rectWindow.left, y = rectWindow.top;
    // A window 100 wide shrinking to 60 moves right by 20 and so keeps its centre; one that grows
    // moves left.
    if (bHCenter) x += (rectWindow.Width() - size.cx) / 2;
    if (bVCenter) y += (rectWindow.Height() - size.cy) / 2;
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return size;
}
