#include "uilib/ribbon/kitribbonbar.h"

#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/ribbon/kitribboncategory.h"

IMPLEMENT_DYNAMIC(CKitRibbonBar, CKitControlBar)

namespace {
// The text a tooltip request of the bar answers with; kept until the next request.
CString g_strRibbonBarTipText;
}  // namespace

CKitRibbonBar::CKitRibbonBar() = default;

CKitRibbonBar::~CKitRibbonBar() {
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i) delete m_arElements[i];
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) delete m_arCategories[i];
}

BOOL CKitRibbonBar::CreateBar(CWnd* pParentWnd, const CRect& rect, UINT nID) {
  if (!Create(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CBRS_TOP, rect, pParentWnd, nID, 0)) return FALSE;
  CKitToolTipManager::CreateToolTip(m_pToolTip, this, kToolTipKind);
  return TRUE;
}

CKitRibbonCategory* CKitRibbonBar::AddCategory(LPCSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                               CSize sizeSmallImage, CSize sizeLargeImage) {
  auto* pCategory =
      new CKitRibbonCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
  m_arCategories.Add(pCategory);
  if (m_pActiveCategory == nullptr) m_pActiveCategory = pCategory;
  return pCategory;
}

CKitRibbonCategory* CKitRibbonBar::GetCategory(int nIndex) const {
  return nIndex >= 0 && nIndex < (int)m_arCategories.GetSize() ? m_arCategories[nIndex] : nullptr;
}

void CKitRibbonBar::AddElement(CKitBaseRibbonElement* pElement, CPoint pt, int nHeight) {
  if (pElement == nullptr) return;
  pElement->SetParentRibbonBar(this);
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(GetFont());
  pElement->OnCalcTextSize(&dc);
  CSize size = pElement->GetSize(&dc);
  dc.SelectObject(pOldFont);
  if (nHeight > 0) size.cy = nHeight;
  AddElement(pElement, CRect(pt, size));
}

void CKitRibbonBar::AddElement(CKitBaseRibbonElement* pElement, const CRect& rect) {
  if (pElement == nullptr) return;
  pElement->SetParentRibbonBar(this);
  bool bKnown = false;
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i) bKnown = bKnown || m_arElements[i] == pElement;
  if (!bKnown) m_arElements.Add(pElement);
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(GetFont());
  pElement->OnCalcTextSize(&dc);
  pElement->SetRect(rect);
  pElement->OnAfterChangeRect(&dc);
  dc.SelectObject(pOldFont);
  UpdateToolTips();
  Invalidate();
}

CKitBaseRibbonElement* CKitRibbonBar::GetElement(int nIndex) const {
  return nIndex >= 0 && nIndex < (int)m_arElements.GetSize() ? m_arElements[nIndex] : nullptr;
}

CKitBaseRibbonElement* CKitRibbonBar::HitTest(CPoint point) const {
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i) {
    CKitBaseRibbonElement* pElement = m_arElements[i];
    if (!pElement->m_rect.IsRectEmpty() && pElement->m_rect.PtInRect(point)) return pElement->HitTest(point);
  }
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonBar::GetDroppedDown() const {
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i)
    if (CKitBaseRibbonElement* pDroppedDown = m_arElements[i]->GetDroppedDown()) return pDroppedDown;
  return nullptr;
}

CFont* CKitRibbonBar::GetFont() const { return m_pFont != nullptr ? m_pFont : &g_KitGlobalData.fontRegular; }

CSize CKitRibbonBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  CRect rect;
  GetWindowRect(&rect);
  return rect.Size();
}

void CKitRibbonBar::DoPaint(CDC* pDC) {
  CRect rectClient;
  GetClientRect(&rectClient);
  pDC->FillRect(&rectClient, &g_KitGlobalData.brushBarFace);
  CFont* pOldFont = pDC->SelectObject(GetFont());
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOldText = pDC->SetTextColor(g_KitGlobalData.colorBarText);
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i)
    if (!m_arElements[i]->m_rect.IsRectEmpty()) m_arElements[i]->OnDraw(pDC);
  pDC->SetTextColor(clrOldText);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}

// Every shown item is a tool of the bar's tooltip, its text asked for when the tip shows.
void CKitRibbonBar::UpdateToolTips() {
  if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr) return;
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i) {
    m_pToolTip->DelTool(this, (UINT_PTR)(i + 1));
    const CRect rect = m_arElements[i]->m_rect;
    if (!rect.IsRectEmpty()) m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rect, (UINT_PTR)(i + 1));
  }
}

void CKitRibbonBar::OnMouseMoveItems(CPoint point) {
  if (!m_bTracked) {
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    m_bTracked = TrackMouseLeave(&tme);
  }
  CKitBaseRibbonElement* pHit = HitTest(point);
  // While an item is pressed only that item is highlighted, and only while the mouse is on it.
  if (m_pPressed != nullptr && pHit != m_pPressed) pHit = nullptr;
  if (pHit != m_pHighlighted) {
    if (m_pHighlighted != nullptr) {
      m_pHighlighted->m_bIsHighlighted = FALSE;
      m_pHighlighted->OnHighlight(FALSE);
      m_pHighlighted->Redraw();
    }
    m_pHighlighted = pHit;
    if (pHit != nullptr) {
      pHit->m_bIsHighlighted = TRUE;
      pHit->OnHighlight(TRUE);
      pHit->Redraw();
    }
  }
  if (pHit != nullptr) pHit->OnMouseMove(point);
}

void CKitRibbonBar::OnLButtonDownItems(CPoint point) {
  CKitBaseRibbonElement* pHit = HitTest(point);
  if (pHit == nullptr) return;
  if (pHit != m_pHighlighted) OnMouseMoveItems(point);
  if (!pHit->IsDisabled()) {
    m_pPressed = pHit;
    pHit->m_bIsPressed = TRUE;
    SetCapture();
  }
  pHit->OnLButtonDown(point);
  pHit->Redraw();
}

void CKitRibbonBar::OnLButtonUpItems(CPoint point) {
  CKitBaseRibbonElement* pPressed = m_pPressed;
  if (GetCapture() == this) ReleaseCapture();
  if (pPressed == nullptr) return;
  pPressed->OnLButtonUp(point);
  pPressed->m_bIsPressed = FALSE;
  m_pPressed = nullptr;
  pPressed->Redraw();
  OnMouseMoveItems(point);
}

void CKitRibbonBar::OnMouseLeaveItems() {
  m_bTracked = FALSE;
  if (m_pPressed != nullptr || m_pHighlighted == nullptr) return;
  CKitBaseRibbonElement* pOld = m_pHighlighted;
  m_pHighlighted = nullptr;
  pOld->m_bIsHighlighted = FALSE;
  pOld->OnHighlight(FALSE);
  pOld->Redraw();
}

LRESULT CKitRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
      MSG msg{m_hWnd, message, wParam, lParam, 0, {point.x, point.y}};
      m_pToolTip->RelayEvent(&msg);
    }
  }
  switch (message) {
    case WM_MOUSEMOVE: OnMouseMoveItems(point); return 0;
    case WM_LBUTTONDOWN: OnLButtonDownItems(point); return 0;
    case WM_LBUTTONUP: OnLButtonUpItems(point); return 0;
    case WM_MOUSELEAVE: OnMouseLeaveItems(); return 0;
    case WM_CANCELMODE:
      if (m_pPressed != nullptr) {
        m_pPressed->m_bIsPressed = FALSE;
        m_pPressed->Redraw();
        m_pPressed = nullptr;
      }
      break;
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      if (pNMH != nullptr && pNMH->code == TTN_NEEDTEXTA && m_pToolTip != nullptr &&
          pNMH->hwndFrom == m_pToolTip->GetSafeHwnd()) {
        CKitBaseRibbonElement* pElement = GetElement((int)pNMH->idFrom - 1);
        if (pElement == nullptr) return FALSE;
        g_strRibbonBarTipText = pElement->GetToolTipText();
        if (g_strRibbonBarTipText.IsEmpty()) return FALSE;
        if (auto* pKitTip = dynamic_cast<CKitToolTipCtrl*>(m_pToolTip)) {
          pKitTip->SetRibbonElement(pElement);
          pKitTip->SetDetailText(pElement->GetDescription());
        }
        m_pToolTip->SetFont(GetFont(), FALSE);
        reinterpret_cast<NMTTDISPINFOA*>(pNMH)->lpszText = const_cast<LPSTR>((LPCSTR)g_strRibbonBarTipText);
        return TRUE;
      }
      break;
    }
    default: break;
  }
  return CKitControlBar::WindowProc(message, wParam, lParam);
}
