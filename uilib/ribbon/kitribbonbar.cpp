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
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbontab.h"

IMPLEMENT_DYNAMIC(CKitRibbonBar, CKitControlBar)

namespace {
// The text a tooltip request of the bar answers with; kept until the next request.
CString g_strRibbonBarTipText;
// The quick access toolbar's row under the category, and the room a tab leaves around its name.
constexpr int kRibbonQATRowHeight = 26;
constexpr int kRibbonTabTextMargin = 12;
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
  if (m_pActiveCategory == nullptr) {
    m_pActiveCategory = pCategory;
    pCategory->SetActive(TRUE);
  }
  RecalcLayout();
  return pCategory;
}

BOOL CKitRibbonBar::SetActiveCategory(CKitRibbonCategory* pCategory, BOOL /*bForceRestore*/) {
  bool bKnown = false;
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) bKnown = bKnown || m_arCategories[i] == pCategory;
  if (!bKnown) return FALSE;
  if (pCategory != m_pActiveCategory) {
    if (m_pActiveCategory != nullptr) {
      m_pActiveCategory->OnCancelMode();
      m_pActiveCategory->SetActive(FALSE);
    }
    m_pActiveCategory = pCategory;
    pCategory->SetActive(TRUE);
  }
  RecalcLayout();
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  return TRUE;
}

void CKitRibbonBar::PopToolTip() {
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) m_pToolTip->Pop();
}

int CKitRibbonBar::GetPanelHeight() {
  if (m_pActiveCategory == nullptr || GetSafeHwnd() == nullptr) return 0;
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(GetFont());
  const int nHeight = m_pActiveCategory->GetPanelHeight(&dc);
  dc.SelectObject(pOldFont);
  return nHeight;
}

int CKitRibbonBar::GetRibbonHeight() {
  if (GetSafeHwnd() == nullptr) return 0;
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(GetFont());
  const int nTabHeight = dc.GetTextExtent("Ag").cy + 8;
  dc.SelectObject(pOldFont);
  const BOOL bMinimized = (m_dwState & kStateMinimized) != 0;
  return nTabHeight + (bMinimized ? 0 : GetPanelHeight()) + (IsQuickAccessToolbarOnTop() ? 0 : kRibbonQATRowHeight);
}

void CKitRibbonBar::RecalcLayout() {
  CKitControlBar::RecalcLayout();
  m_rectTabs.SetRectEmpty();
  m_rectCategory.SetRectEmpty();
  m_rectQAT.SetRectEmpty();
  if (GetSafeHwnd() == nullptr || m_arCategories.GetSize() == 0) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(GetFont());
  const int nTabHeight = dc.GetTextExtent("Ag").cy + 8;
  m_rectTabs.SetRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + nTabHeight);
  int x = rectClient.left + 6;
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) {
    CKitRibbonCategory* pCategory = m_arCategories[i];
    CKitRibbonTab& tab = pCategory->GetTab();
    if (!pCategory->IsVisible()) {
      tab.m_rect.SetRectEmpty();
      continue;
    }
    const int nWidth = dc.GetTextExtent(pCategory->GetName()).cx + 2 * kRibbonTabTextMargin;
    tab.m_rect.SetRect(x, m_rectTabs.top + 2, x + nWidth, m_rectTabs.bottom);
    x += nWidth + 2;
  }
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i)
    if (m_arCategories[i] != m_pActiveCategory) m_arCategories[i]->SetRect(CRect(0, 0, 0, 0));
  int nBottom = m_rectTabs.bottom;
  if (m_pActiveCategory != nullptr) {
    const CRect rectCategory(rectClient.left, m_rectTabs.bottom, rectClient.right,
                             m_rectTabs.bottom + m_pActiveCategory->GetPanelHeight(&dc));
    m_pActiveCategory->SetRect(rectCategory);
    m_pActiveCategory->RecalcLayout(&dc);
    if (m_dwState & kStateMinimized) {
      // Only the tabs show; the category's panels were hidden by its layout.
      m_pActiveCategory->SetRect(CRect(0, 0, 0, 0));
    } else {
      m_rectCategory = rectCategory;
      nBottom = rectCategory.bottom;
    }
  }
  if (!IsQuickAccessToolbarOnTop())
    m_rectQAT.SetRect(rectClient.left, nBottom, rectClient.right, nBottom + kRibbonQATRowHeight);
  dc.SelectObject(pOldFont);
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
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) m_arCategories[i]->GetTab().OnDraw(pDC);
  if (m_pActiveCategory != nullptr) m_pActiveCategory->OnDraw(pDC);
  pDC->SetTextColor(g_KitGlobalData.colorBarText);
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

CKitRibbonTab* CKitRibbonBar::TabFromPoint(CPoint point) const {
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) {
    CKitRibbonTab& tab = m_arCategories[i]->GetTab();
    if (!tab.m_rect.IsRectEmpty() && tab.m_rect.PtInRect(point)) return &tab;
  }
  return nullptr;
}

BOOL CKitRibbonBar::OnMouseMoveRibbon(CPoint point) {
  CKitRibbonTab* pTab = m_bCategoryPressed ? nullptr : TabFromPoint(point);
  if (pTab != m_pHighlightedTab) {
    if (m_pHighlightedTab != nullptr) {
      m_pHighlightedTab->m_bIsHighlighted = FALSE;
      RedrawWindow(m_pHighlightedTab->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    m_pHighlightedTab = pTab;
    if (pTab != nullptr) {
      pTab->m_bIsHighlighted = TRUE;
      RedrawWindow(pTab->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
  }
  if (m_pActiveCategory != nullptr && !m_rectCategory.IsRectEmpty()) {
    // Off the category every panel loses its highlight.
    const BOOL bOver = m_rectCategory.PtInRect(point) || m_bCategoryPressed;
    m_pActiveCategory->OnMouseMove(bOver ? point : CPoint(-32000, -32000));
  }
  return pTab != nullptr || m_rectCategory.PtInRect(point);
}

BOOL CKitRibbonBar::OnLButtonDownRibbon(CPoint point) {
  if (CKitRibbonTab* pTab = TabFromPoint(point)) {
    pTab->OnLButtonDown(point);
    return TRUE;
  }
  if (m_pActiveCategory == nullptr || !m_rectCategory.PtInRect(point)) return FALSE;
  m_pActiveCategory->OnMouseMove(point);
  if (m_pActiveCategory->OnLButtonDown(point) != nullptr && GetSafeHwnd() != nullptr) {
    m_bCategoryPressed = TRUE;
    SetCapture();
  }
  return TRUE;
}

BOOL CKitRibbonBar::OnLButtonUpRibbon(CPoint point) {
  if (!m_bCategoryPressed) return FALSE;
  m_bCategoryPressed = FALSE;
  if (GetCapture() == this) ReleaseCapture();
  if (m_pActiveCategory != nullptr) {
    m_pActiveCategory->OnLButtonUp(point);
    m_pActiveCategory->OnMouseMove(m_rectCategory.PtInRect(point) ? point : CPoint(-32000, -32000));
  }
  return TRUE;
}

BOOL CKitRibbonBar::OnLButtonDblClkRibbon(CPoint point) {
  CKitRibbonTab* pTab = TabFromPoint(point);
  if (pTab == nullptr) return FALSE;
  pTab->OnLButtonDblClk(point);
  return TRUE;
}

void CKitRibbonBar::OnMouseLeaveItems() {
  m_bTracked = FALSE;
  if (!m_bCategoryPressed) OnMouseMoveRibbon(CPoint(-32000, -32000));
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
    case WM_MOUSEMOVE:
      OnMouseMoveItems(point);
      if (m_pPressed == nullptr) OnMouseMoveRibbon(point);
      return 0;
    case WM_LBUTTONDOWN:
      if (HitTest(point) != nullptr || !OnLButtonDownRibbon(point)) OnLButtonDownItems(point);
      return 0;
    case WM_LBUTTONUP:
      if (!OnLButtonUpRibbon(point)) OnLButtonUpItems(point);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (HitTest(point) == nullptr && OnLButtonDblClkRibbon(point)) return 0;
      break;
    case WM_SIZE: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      RecalcLayout();
      Invalidate();
      return lResult;
    }
    case WM_MOUSELEAVE: OnMouseLeaveItems(); return 0;
    case WM_GETFONT: return (LRESULT)GetFont()->GetSafeHandle();
    case WM_CANCELMODE:
      m_bCategoryPressed = FALSE;
      if (m_pActiveCategory != nullptr) m_pActiveCategory->OnCancelMode();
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
