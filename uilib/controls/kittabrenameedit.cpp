// CKitTabRenameEdit: the box of a tab renamed in place.
#include "uilib/controls/kittabrenameedit.h"

#include "platform/win/winuser.h"

CKitTabRenameEdit::~CKitTabRenameEdit() { delete m_pEdit; }

BOOL CKitTabRenameEdit::Open(CWnd* pParent, const CRect& rect, const CString& strLabel, CFont* pFont, int iTab) {
  // An open box is closed first, because the pointer to it is overwritten next and the old edit
  // would leak.
  Close();
  m_pEdit = new CEdit;
  if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, pParent, 1)) {
    delete m_pEdit;
    m_pEdit = nullptr;
    return FALSE;
  }
  m_pEdit->SetWindowText(strLabel);
  m_pEdit->SetFont(pFont);
  m_pEdit->SetSel(0, -1);
  m_pEdit->SetFocus();
  // Recorded after Create has succeeded, so a failed Open leaves the tab at -1.
  m_iTab = iTab;
  return TRUE;
}

void CKitTabRenameEdit::Close() {
  if (m_pEdit == nullptr) return;
  CEdit* pEdit = m_pEdit;
  // Cleared before DestroyWindow, which sends messages while it runs: a handler that calls Close
  // again then finds no box, and the edit is not deleted twice.
  m_pEdit = nullptr;
  if (pEdit->GetSafeHwnd()) pEdit->DestroyWindow();
  delete pEdit;
  m_iTab = -1;
}

CString CKitTabRenameEdit::GetText() const {
  CString strText;
  if (m_pEdit != nullptr) m_pEdit->GetWindowText(strText);
  return strText;
}

CKitTabRenameEdit::Route CKitTabRenameEdit::RouteMessage(UINT message, WPARAM wParam, BOOL bOverBox) {
  // Characters and key releases fall in this range too, so the release of Enter is routed as an
  // ordinary key.
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) return ROUTE_RENAME;
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) return ROUTE_CANCEL;
    return ROUTE_KEY;
  }
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    if (bOverBox) return ROUTE_TO_EDIT;
    return message == WM_MOUSEMOVE ? ROUTE_SWALLOW : ROUTE_CLOSE;
  }
  return ROUTE_NONE;
}
