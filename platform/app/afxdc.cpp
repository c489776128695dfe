// Device contexts of windows: the client area (CClientDC), the whole window (CWindowDC)
// and the painting context between BeginPaint and EndPaint (CPaintDC).
#include "platform/core/exceptions.h"
#include "platform/gdi/afxgdi.h"
#include "platform/app/wnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

// A null window means the screen (the desktop's DC), as with the window layer's GetDC.
CClientDC::CClientDC(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

CPaintDC::CPaintDC(CWnd* pWnd) {
  m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}
