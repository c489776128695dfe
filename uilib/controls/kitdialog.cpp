// CKitDialog: the library's dialog base.
#include "uilib/controls/kitdialog.h"

#include <new>

#include "platform/app/app.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitlocalresource.h"

// Puts a menu companion and a painted background on top of the framework's dialog. Messages,
// commands and activation go to m_Impl first, and the framework sees a message or command only
// when the companion declines it. A resource scope spans the loading of the template: DoModal
// opens it and PreInitDialog closes it. Painting and static control colours both depend on
// m_brBkgr and m_hBkgrBitmap; with neither set, the framework's behaviour applies.
IMPLEMENT_DYNAMIC(CKitDialog, CDialog)

BEGIN_MESSAGE_MAP(CKitDialog, CDialog)
ON_WM_ACTIVATE()
ON_WM_NCACTIVATE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CKitDialog::CKitDialog() : m_Impl(*this) { ResetMembers(); }

CKitDialog::CKitDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_Impl(*this) {
  ResetMembers();
}

CKitDialog::CKitDialog(LPCSTR lpszTemplateName, CWnd* pParent) : CDialog(lpszTemplateName, pParent), m_Impl(*this) {
  ResetMembers();
}

CKitDialog::~CKitDialog() {
  delete m_pLocaRes;
  m_brBkgr.DeleteObject();
}

void CKitDialog::ResetMembers() {
  m_hBkgrBitmap = nullptr;
  m_sizeBkgrBitmap = CSize(0, 0);
  m_nBkgrLocation = -1;
  m_bAutoDestroyBmp = FALSE;
  m_bIsLocal = FALSE;
  m_pLocaRes = nullptr;
}

// The scope must exist before the framework loads the template, so it is created ahead of the base
// call. If the allocation fails, the pointer stays null and the dialog still opens, without the
// scope.
INT_PTR CKitDialog::DoModal() {
  if (m_bIsLocal && !m_pLocaRes) m_pLocaRes = new (std::nothrow) CKitLocalResource;
  return CDialog::DoModal();
}

// The framework calls this once the window exists, so the template is loaded and the scope can
// end. Clearing the pointer keeps the destructor from deleting it again and lets a later DoModal
// create a fresh one.
void CKitDialog::PreInitDialog() {
  delete m_pLocaRes;
  m_pLocaRes = nullptr;
}

BOOL CKitDialog::PreTranslateMessage(MSG* pMsg) {
  // The companion comes first because the framework's keyboard handling would otherwise take
  // Escape or Enter for the dialog while a menu is open.
  if (m_Impl.PreTranslateMessage(pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKitDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_Impl.OnCommand(wParam, lParam)) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

void CKitDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL) { m_Impl.OnActivate(nState, pWndOther); }

BOOL CKitDialog::OnNcActivate(BOOL bActive) { return m_Impl.OnNcActivate(bActive); }

BOOL CKitDialog::OnEraseBkgnd(CDC* pDC) {
  if (m_brBkgr.GetSafeHandle() == nullptr && m_hBkgrBitmap == nullptr) return CDialog::OnEraseBkgnd(pDC);
  CRect rectClient;
  GetClientRect(rectClient);
  // A tiled bitmap covers the client area by itself; at a single position it leaves the rest bare,
  // so the brush or the default fill goes underneath.
  if (m_nBkgrLocation != BACKGR_TILE || m_hBkgrBitmap == nullptr) {
    if (m_brBkgr.GetSafeHandle() != nullptr)
      pDC->FillRect(rectClient, &m_brBkgr);
    else
      CDialog::OnEraseBkgnd(pDC);
  }
  if (m_hBkgrBitmap != nullptr) {
    const CSize size = m_sizeBkgrBitmap;
    auto draw = [&](int x, int y) { pDC->DrawState(CPoint(x, y), size, m_hBkgrBitmap, DSS_NORMAL); };
    if (m_nBkgrLocation == BACKGR_TILE) {
      // A bitmap without a size would never advance: it is drawn once.
      if (size.cx <= 0 || size.cy <= 0) {
        draw(rectClient.left, rectClient.top);
      } else {
        // The client rectangle starts at 0, so its width and height serve as end coordinates. A
        // client 100 wide with a bitmap 40 wide draws at 0, 40 and 80, and the last column is
        // clipped.
        for (int x = rectClient.left; x < rectClient.Width(); x += size.cx)
          for (int y = rectClient.top; y < rectClient.Height(); y += size.cy) draw(x, y);
      }
    } else if (m_nBkgrLocation == BACKGR_TOPRIGHT) {
      draw(rectClient.right - size.cx, rectClient.top);
    } else if (m_nBkgrLocation == BACKGR_BOTTOMLEFT) {
      draw(rectClient.left, rectClient.bottom - size.cy);
    } else if (m_nBkgrLocation == BACKGR_BOTTOMRIGHT) {
      draw(rectClient.right - size.cx, rectClient.bottom - size.cy);
    } else {
      // The initial location -1 also ends up here, so a bitmap set without a location appears at
      // the top left.
      draw(rectClient.left, rectClient.top);
    }
  }
  return TRUE;
}

void CKitDialog::OnDestroy() {
  if (m_bAutoDestroyBmp && m_hBkgrBitmap != nullptr) {
    ::DeleteObject(m_hBkgrBitmap);
    // The object can outlive its window, so the deleted handle must not remain for a second
    // destruction or a later painting.
    m_hBkgrBitmap = nullptr;
  }
  m_Impl.OnDestroy();
  CDialog::OnDestroy();
}

HBRUSH CKitDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if ((m_brBkgr.GetSafeHandle() != nullptr || m_hBkgrBitmap != nullptr) && nCtlColor == CTLCOLOR_STATIC && pWnd) {
    char szClassName[256] = {};
    ::GetClassNameA(pWnd->GetSafeHwnd(), szClassName, 255);
    if (strcmp(szClassName, "Static") == 0 || strcmp(szClassName, "Button") == 0) {
      pDC->SetBkMode(TRANSPARENT);
      // The hollow brush leaves the dialog's background visible behind the control. It is a stock
      // object, so nobody has to delete it.
      return (HBRUSH)::GetStockObject(NULL_BRUSH);
    }
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CKitDialog::OnSysColorChange() {
  CDialog::OnSysColorChange();
  // The colours are shared by the whole library, so the main window alone refreshes them.
  if (::AfxGetMainWnd() == this) g_KitGlobalData.UpdateSysColors();
}
