/*
 * Runs the ribbon strip of a frame window: it lays out the tab row, the active category, the quick
 * access row and the bar's own items, paints them and turns mouse and keyboard messages into calls
 * on them. RecalcLayout sets the rectangles that painting, hit testing and tooltips read, so it
 * must run after a change of categories, state or size. The frame reaches a bar through hook
 * functions that look it up in a list of live bars. Key tips form a small state machine over
 * m_nKeyTipLevel: -1 is off, 0 the top level, 1 a category or panel.
 */
#include "uilib/ribbon/kitribbonbar.h"

#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/ribbon/kitribbonfloaty.h"
#include "uilib/ribbon/kitribbonquickaccesstoolbar.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/frames/kitframeribbonhooks.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/ribbon/kitribboncaptionbutton.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribboncmdui.h"
#include "uilib/ribbon/kitribbonkeytip.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbontab.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_DYNAMIC(CKitRibbonBar, CKitControlBar)

namespace {
// The text a tooltip request of the bar answers with; kept until the next request.
CString g_strRibbonBarTipText;
// The quick access toolbar's row under the category, and the room a tab leaves around its name.
constexpr int kRibbonQATRowHeight = 26;
constexpr int kRibbonTabTextMargin = 12;
}  // namespace

namespace {
// Posted to the bar once a popup that Escape closed is gone: its tips go back one level.
UINT RibbonKeyTipsBackMessage() {
  // The static registers the name on the first call only. The id is known only at run time, so
  // WindowProc compares it in its default branch; it can't be a case label.
  static const UINT nMessage = ::RegisterWindowMessage("KitRibbonKeyTipsBack");
  return nMessage;
}
}  // namespace

namespace {
// The frame's calls reach its visible ribbon bar, if it has one.
BOOL RibbonSysKeyDown(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam) {
  CKitRibbonBar* pBar = CKitRibbonBar::FindVisibleBar(pFrame);
  return pBar != nullptr && pBar->OnSysKeyDown(pFrame, wParam, lParam);
}
BOOL RibbonSysKeyUp(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam) {
  CKitRibbonBar* pBar = CKitRibbonBar::FindVisibleBar(pFrame);
  return pBar != nullptr && pBar->OnSysKeyUp(pFrame, wParam, lParam);
}
BOOL RibbonToggleMinimizeState(CFrameWnd* pFrame) {
  CKitRibbonBar* pBar = CKitRibbonBar::FindVisibleBar(pFrame);
  if (pBar == nullptr) return FALSE;
  pBar->ToggleMinimizeState();
  return TRUE;
}
// ExitKeyTipMode gets FALSE so that the focus isn't pulled back to a frame that is just losing its
// activation.
BOOL RibbonNcDeactivate(CFrameWnd* pFrame) {
  CKitRibbonBar* pBar = CKitRibbonBar::FindVisibleBar(pFrame);
  if (pBar == nullptr) return FALSE;
  pBar->HideKeyTips();
  pBar->ExitKeyTipMode(FALSE);
  return TRUE;
}
// Goes further than RibbonNcDeactivate: CancelInteraction also drops a press, the highlight, the
// tooltip and a pending step back of the key tips.
BOOL RibbonDeactivateApp(CFrameWnd* pFrame) {
  CKitRibbonBar* pBar = CKitRibbonBar::FindVisibleBar(pFrame);
  if (pBar == nullptr) return FALSE;
  pBar->HideKeyTips();
  pBar->CancelInteraction();
  return TRUE;
}
BOOL RibbonSetActiveMDIChild(CFrameWnd* pFrame, CWnd* pChild) {
  CKitRibbonBar* pBar = CKitRibbonBar::FindVisibleBar(pFrame);
  if (pBar == nullptr) return FALSE;
  pBar->SetActiveMDIChild(pChild);
  return TRUE;
}
BOOL RibbonSetMaximizeMode(CFrameWnd* pFrame, BOOL bMaximized, CWnd* pChild) {
  CKitRibbonBar* pBar = CKitRibbonBar::FindVisibleBar(pFrame);
  if (pBar == nullptr) return FALSE;
  pBar->SetMaximizeMode(bMaximized, pChild);
  return TRUE;
}
// This hook and the next one receive the bar's window itself, not the frame, so they don't search
// the live bars. The cast gives null both for a null pointer and for a window of another class,
// and both answer FALSE.
BOOL RibbonSetPrintPreviewMode(CWnd* pWnd, BOOL bPreview) {
  auto* pBar = dynamic_cast<CKitRibbonBar*>(pWnd);
  if (pBar == nullptr) return FALSE;
  pBar->SetPrintPreviewMode(bPreview);
  return TRUE;
}
BOOL RibbonSetPreviewPagesText(CWnd* pWnd, LPCSTR lpszText) {
  auto* pBar = dynamic_cast<CKitRibbonBar*>(pWnd);
  CKitRibbonCategory* pPreview = pBar != nullptr ? pBar->GetPrintPreviewCategory() : nullptr;
  CKitBaseRibbonElement* pButton = pPreview != nullptr ? pPreview->FindByID(AFX_ID_PREVIEW_NUMPAGE, FALSE) : nullptr;
  if (pButton == nullptr) return FALSE;
  // The text is compared first so that a repeated call with the same page text causes no redraw.
  // The answer is TRUE either way, because the button was found.
  if (pButton->GetText() != lpszText) {
    pButton->SetText(lpszText);
    pButton->Redraw();
  }
  return TRUE;
}
}  // namespace

// Every bar stores the same function addresses, so constructing a second bar changes nothing for
// the first. The hooks hold no bar pointer, and the destructor leaves them set: once no bar is
// alive, those that look up a frame's bar find none and return FALSE.
CKitRibbonBar::CKitRibbonBar() {
  RegisterLiveBar(TRUE);
  g_KitFrameRibbonHooks.pfnOnSysKeyDown = &RibbonSysKeyDown;
  g_KitFrameRibbonHooks.pfnOnSysKeyUp = &RibbonSysKeyUp;
  g_KitFrameRibbonHooks.pfnToggleMinimizeState = &RibbonToggleMinimizeState;
  g_KitFrameRibbonHooks.pfnOnNcDeactivate = &RibbonNcDeactivate;
  g_KitFrameRibbonHooks.pfnOnDeactivateApp = &RibbonDeactivateApp;
  g_KitFrameRibbonHooks.pfnSetActiveMDIChild = &RibbonSetActiveMDIChild;
  g_KitFrameRibbonHooks.pfnSetMaximizeMode = &RibbonSetMaximizeMode;
  g_KitFrameRibbonHooks.pfnSetPrintPreviewMode = &RibbonSetPrintPreviewMode;
  g_KitFrameRibbonHooks.pfnSetPreviewPagesText = &RibbonSetPreviewPagesText;
}

// The bar leaves the live list first, so a hook called during the teardown can't find a
// half-destroyed bar. It owns its elements and categories. The quick access toolbar is one of
// m_arElements and is deleted with them, so it must not be deleted a second time through
// m_pQAToolbar.
CKitRibbonBar::~CKitRibbonBar() {
  RegisterLiveBar(FALSE);
  DestroyKeyTips();
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i) delete m_arElements[i];
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) delete m_arCategories[i];
}

// The tooltip control is made only after the bar's window exists, since it is created for that
// window. When the window can't be created, the answer is FALSE and there is no tooltip.
BOOL CKitRibbonBar::CreateBar(CWnd* pParentWnd, const CRect& rect, UINT nID) {
  if (!Create(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CBRS_TOP, rect, pParentWnd, nID, 0)) return FALSE;
  CKitToolTipManager::CreateToolTip(m_pToolTip, this, kToolTipKind);
  return TRUE;
}

// The bar takes ownership of the new category. The first one added becomes active at once, so a
// bar with categories has an active one without a call to SetActiveCategory.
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

// The pointer is only compared with the bar's own categories before it is used, so an unknown one
// is refused without being dereferenced. The old category gets OnCancelMode while it is still
// active, to drop a press or highlight before it is switched off. Layout and redraw run even when
// the category was already active.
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
  // Text is measured in the font selected into the DC, so the bar's font goes in before the
  // category measures. The old font goes back before the DC is released.
  CFont* pOldFont = dc.SelectObject(GetFont());
  const int nHeight = m_pActiveCategory->GetPanelHeight(&dc);
  dc.SelectObject(pOldFont);
  return nHeight;
}

// The tab row is the text height plus 8, the same formula as in RecalcLayout; change both together
// or the bar's height and its layout disagree. With a text height of 13, the row is 21; a
// minimised bar with the quick access row below is 21 + 0 + 26 = 47 high. Without a window the
// height is 0.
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
  // The three areas are emptied before the early return, so a bar without a window or categories
  // keeps no stale rectangles that hit tests could still match.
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
  // Tabs run from left to right, starting 6 pixels in, with 2 pixels between them. With a client
  // area starting at 0, a name 40 wide gives a tab of 40 + 2 * 12 = 64, from 6 to 70, and the next
  // tab starts at 72.
  int x = rectClient.left + 6;
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) {
    CKitRibbonCategory* pCategory = m_arCategories[i];
    CKitRibbonTab& tab = pCategory->GetTab();
    // A hidden category's tab gets an empty rectangle, which TabFromPoint skips, and takes no room
    // in the row.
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
    // The active category is laid out in its full rectangle even when the bar is minimised; only
    // afterwards is the rectangle taken away. m_rectCategory then stays empty, and this is what
    // the mouse handlers test to know that no category area is shown.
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
  // Both calls need the work above: one reads m_rectQAT, the other m_rectTabs, and both measure
  // with the bar's font that is still selected.
  PlaceQuickAccessToolbar(&dc);
  PlaceCaptionButtons(&dc);
  dc.SelectObject(pOldFont);
}

// ---- Quick access toolbar and floaty ----

CKitRibbonQuickAccessToolbar* CKitRibbonBar::GetQuickAccessToolbar() {
  // Created on first use and owned through m_arElements. The member is set before RecalcLayout,
  // because PlaceQuickAccessToolbar does nothing while it is null.
  if (m_pQAToolbar == nullptr) {
    m_pQAToolbar = new CKitRibbonQuickAccessToolbar;
    m_pQAToolbar->SetParentRibbonBar(this);
    // First of the items: the caption buttons stay the last ones.
    m_arElements.InsertAt(0, m_pQAToolbar);
    RecalcLayout();
  }
  return m_pQAToolbar;
}

// When the toolbar has no row of its own, m_rectQAT is empty and the toolbar gets an empty
// rectangle, so the bar neither draws nor hits it. Otherwise its width is its regular width plus
// 8, cut to the row: 120 gives 128, but only 100 in a row 100 wide.
void CKitRibbonBar::PlaceQuickAccessToolbar(CDC* pDC) {
  if (m_pQAToolbar == nullptr) return;
  CRect rect;
  if (!m_rectQAT.IsRectEmpty()) {
    // The commands begin 2 pixels in and the customize button stands 6 pixels after them.
    const int nWidth = std::min<int>(m_pQAToolbar->GetRegularSize(pDC).cx + 8, m_rectQAT.Width());
    rect.SetRect(m_rectQAT.left, m_rectQAT.top, m_rectQAT.left + nWidth, m_rectQAT.bottom);
  }
  m_pQAToolbar->SetRect(rect);
  m_pQAToolbar->OnAfterChangeRect(pDC);
}

CKitRibbonFloaty* CKitRibbonBar::ShowFloaty(const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arElements,
                                            CPoint ptScreen, BOOL bContextMenuMode) {
  if (GetSafeHwnd() == nullptr) return nullptr;
  auto* pFloaty = new CKitRibbonFloaty;
  pFloaty->GetPanelMenuBar().FillFromElements(this, arElements, TRUE);
  pFloaty->m_bContextMenuMode = bContextMenuMode;
  if (bContextMenuMode && g_pContextMenuManager != nullptr) g_pContextMenuManager->m_bFloatyActive = TRUE;
  // The application's main window owns the floaty; without one the bar's top-level frame does.
  CWnd* pOwner = AfxGetMainWnd();
  if (pOwner == nullptr) pOwner = GetTopLevelFrame();
  if (!pFloaty->Create(pOwner, ptScreen.x, ptScreen.y, nullptr, FALSE, FALSE)) return nullptr;
  // It becomes the current floaty only once its window exists.
  CKitRibbonFloaty::SetCurrentFloaty(pFloaty);
  return pFloaty;
}

// Works from the right edge leftwards, starting with the last button, so index order reads from
// left to right on screen. With the tab row ending at 800 and three buttons 20 wide, button 2
// takes 778 to 798, button 1 takes 758 to 778 and button 0 takes 738 to 758. Each is centred
// vertically in the row.
void CKitRibbonBar::PlaceCaptionButtons(CDC* pDC) {
  int x = m_rectTabs.right - 2;
  for (int i = m_nSystemButtonsNum - 1; i >= 0; --i) {
    CKitBaseRibbonElement* pButton = GetCaptionButton(i);
    const CSize size = pButton->GetRegularSize(pDC);
    const int y = m_rectTabs.top + (m_rectTabs.Height() - size.cy) / 2;
    pButton->SetRect(CRect(x - size.cx, y, x, y + size.cy));
    pButton->OnAfterChangeRect(pDC);
    x -= size.cx;
  }
}

CKitRibbonCategory* CKitRibbonBar::GetCategory(int nIndex) const {
  return nIndex >= 0 && nIndex < (int)m_arCategories.GetSize() ? m_arCategories[nIndex] : nullptr;
}

// Measures the item and passes it to the rectangle overload. The parent bar and the text sizes are
// set before GetSize, so the item can rely on them. A height of 0 or less keeps the measured one.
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

// The bar owns the item from here on. Adding an item it already holds only moves it: the array
// keeps one entry, so the destructor deletes it once. The tooltips are renewed afterwards because
// they store the item's rectangle.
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

// The first item in array order whose rectangle holds the point decides; later ones under the same
// point aren't asked. The item's own HitTest gives the result, so it can be an inner item or null.
// Tabs and panel items aren't searched here.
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

// Answers with the window's present size and ignores both arguments, so a layout pass keeps the
// size the bar was given.
CSize CKitRibbonBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  CRect rect;
  GetWindowRect(&rect);
  return rect.Size();
}

// Paints from back to front: background, tabs, active category, then the bar's items, which can
// lie over the tab row. The text colour is set again before the items because tabs and categories
// draw with the same DC and may leave another colour in it.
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
    // A tool's id is the item's index plus 1, so item 0 is tool 1; the TTN_NEEDTEXTA branch of
    // WindowProc subtracts the 1 again. The old tool goes first because its rectangle may have
    // changed, and an item with an empty rectangle gets no new one.
    m_pToolTip->DelTool(this, (UINT_PTR)(i + 1));
    const CRect rect = m_arElements[i]->m_rect;
    if (!rect.IsRectEmpty()) m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rect, (UINT_PTR)(i + 1));
  }
}

void CKitRibbonBar::OnMouseMoveItems(CPoint point) {
  if (!m_bTracked) {
    // Windows reports one WM_MOUSELEAVE for each request, so tracking is asked for again on the
    // first move after a leave. m_bTracked keeps it from being asked for on every move.
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    m_bTracked = TrackMouseLeave(&tme);
  }
  CKitBaseRibbonElement* pHit = HitTest(point);
  // While an item is pressed only that item is highlighted, and only while the mouse is on it.
  if (m_pPressed != nullptr && pHit != m_pPressed) pHit = nullptr;
  // The old item loses its highlight before the new one gets it, so at most one of the bar's items
  // is highlighted through m_pHighlighted. The flag is set before OnHighlight, which therefore
  // sees the new state.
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
  // An item that dropped its highlight itself (its popup closed) gets it back.
  if (pHit != nullptr && !pHit->m_bIsHighlighted) {
    pHit->m_bIsHighlighted = TRUE;
    pHit->Redraw();
  }
  if (pHit != nullptr) pHit->OnMouseMove(point);
}

void CKitRibbonBar::OnLButtonDownItems(CPoint point) {
  CKitBaseRibbonElement* pHit = HitTest(point);
  if (pHit == nullptr) return;
  // A click can come without a move before it, so the highlight is brought to the clicked item
  // first.
  if (pHit != m_pHighlighted) OnMouseMoveItems(point);
  // A disabled item is neither marked as pressed nor given the capture, but it still receives
  // OnLButtonDown. For an enabled one the capture brings the button-up to the bar even when the
  // mouse has left it by then.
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
  // OnLButtonUp runs while m_bIsPressed is still set, so the item can tell the end of its own
  // press. The capture is already released, so whatever the item starts doesn't find the mouse
  // held by the bar. The final OnMouseMoveItems, with m_pPressed cleared, lets the item now under
  // the mouse take the highlight.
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

// Moves the tab highlight and passes the mouse on to the active category. While a category item is
// pressed, no tab lights up and the category gets the real point even outside its area. The point
// (-32000, -32000) stands for "nowhere", since no panel lies there. The answer tells whether the
// mouse is over a tab or the category area.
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

// Tabs come first, then the category area. The answer is TRUE for a click anywhere in the
// category, even between items, so the caller doesn't offer it to the bar's own items.
BOOL CKitRibbonBar::OnLButtonDownRibbon(CPoint point) {
  if (CKitRibbonTab* pTab = TabFromPoint(point)) {
    pTab->OnLButtonDown(point);
    // A minimised ribbon drops the clicked category down.
    CKitRibbonCategory* pCategory = pTab->GetParentCategory();
    if ((m_dwState & kStateMinimized) && pCategory != nullptr && pCategory == m_pActiveCategory &&
        !pTab->IsDroppedDown())
      ShowCategoryPopup(pCategory);
    return TRUE;
  }
  if (m_pActiveCategory == nullptr || !m_rectCategory.PtInRect(point)) return FALSE;
  // Brings the category's highlight to the clicked point before the press, in case no move came
  // first.
  m_pActiveCategory->OnMouseMove(point);
  if (m_pActiveCategory->OnLButtonDown(point) != nullptr && GetSafeHwnd() != nullptr) {
    // Only a press that an item took is tracked with the capture. OnLButtonUpRibbon acts on this
    // flag alone, so a button-up after a click on empty space or on a tab isn't taken as the end
    // of a press.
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
    // After the press the highlight is worked out afresh, because the mouse may have been released
    // outside the category.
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

// The leave has used up the tracking request, so m_bTracked is cleared for the next move to ask
// again. A pressed item stays in m_pHighlighted; OnLButtonUpItems sorts that out when the button
// comes up.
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

BOOL CKitRibbonBar::PreTranslateMessage(MSG* pMsg) {
  // Escape belongs to the key tips (an open popup takes it through the frame): the dialog keys
  // of a control bar would make it a cancel command for the frame.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && pMsg->hwnd == m_hWnd && m_nKeyTipLevel >= 0 &&
      CKitPopupMenu::GetActiveMenu() == nullptr) {
    KeyTipsBack();
    return TRUE;
  }
  return CKitControlBar::PreTranslateMessage(pMsg);
}

LRESULT CKitRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign, because under capture the mouse can be left of or above the
  // bar. An x of -5 arrives as 0xFFFB, which would read as 65531 without the cast.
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
      // The bar's own items win over tabs and category, since the caption buttons lie in the tab
      // row. If neither the items nor the ribbon areas are hit, OnLButtonDownItems finds nothing
      // and returns.
      if (HitTest(point) != nullptr || !OnLButtonDownRibbon(point)) OnLButtonDownItems(point);
      return 0;
    case WM_LBUTTONUP:
      if (!OnLButtonUpRibbon(point)) OnLButtonUpItems(point);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (HitTest(point) == nullptr && OnLButtonDblClkRibbon(point)) return 0;
      break;
    case WM_SIZE: {
      // The base class handles the new size first, and the layout then works from the final client
      // area.
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      RecalcLayout();
      Invalidate();
      return lResult;
    }
    case WM_MOUSELEAVE: {
      // The mouse went onto a text box of one of the bar's items (or its spin buttons): the
      // item stays highlighted, and the bar watches on until the mouse leaves the box too.
      CPoint ptCursor;
      ::GetCursorPos(&ptCursor);
      const HWND hUnder = ::WindowFromPoint(ptCursor);
      if (hUnder != nullptr && hUnder != m_hWnd && ::IsChild(m_hWnd, hUnder)) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracked = TrackMouseLeave(&tme);
        return 0;
      }
      OnMouseLeaveItems();
      return 0;
    }
    case WM_TIMER:
      if (wParam == kTimerAltHeld) {
        // The timer repeats by itself, so it is killed to fire once. A negative GetKeyState means
        // the key is down: if Alt was released meanwhile, no tips show from here.
        KillTimer(kTimerAltHeld);
        if (::GetKeyState(VK_MENU) < 0) ShowKeyTips(nullptr, FALSE);
        return 0;
      }
      break;
    case WM_SETFOCUS: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      // The focus comes through Alt or F10: the top level's tips show.
      if (m_nKeyTipLevel < 0) ShowKeyTips(nullptr, FALSE);
      return lResult;
    }
    case WM_KILLFOCUS: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      // A popup the tips opened keeps them.
      if (CKitPopupMenu::GetActiveMenu() == nullptr) ExitKeyTipMode(FALSE);
      return lResult;
    }
    case WM_KEYDOWN:
      if (m_nKeyTipLevel >= 0 && wParam == VK_ESCAPE) {
        KeyTipsBack();
        return 0;
      }
      if (m_nKeyTipLevel >= 0 && ProcessKeyTipKey((UINT)wParam)) return 0;
      break;
    case WM_GETFONT: return (LRESULT)GetFont()->GetSafeHandle();
    case WM_CANCELMODE:
      // Ends a press without OnLButtonUp, so a cancelled press runs no command. The base class
      // still gets the message.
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
          // The tooltip also learns which item it shows and its description, when it is of the
          // class that can display them.
          pKitTip->SetRibbonElement(pElement);
          pKitTip->SetDetailText(pElement->GetDescription());
        }
        m_pToolTip->SetFont(GetFont(), FALSE);
        reinterpret_cast<NMTTDISPINFOA*>(pNMH)->lpszText = const_cast<LPSTR>((LPCSTR)g_strRibbonBarTipText);
        return TRUE;
      }
      break;
    }
    default:
      if (message == RibbonKeyTipsBackMessage()) {
        // CancelInteraction may have cleared the flag after the message was posted; the late
        // message is then dropped instead of bringing tips back.
        if (m_bKeyTipsBackPosted) ShowKeyTipsBack();
        return 0;
      }
      break;
  }
  return CKitControlBar::WindowProc(message, wParam, lParam);
}

// ---- Live bars ----

namespace {
// Every ribbon bar that exists, for the frame's hooks.
CArray<CKitRibbonBar*, CKitRibbonBar*>& LiveRibbonBars() {
  // Built on first use, so a bar constructed during static initialisation already finds the list
  // ready.
  static CArray<CKitRibbonBar*, CKitRibbonBar*> s_arBars;
  return s_arBars;
}
}  // namespace

// Takes the first live bar that has a window, is visible and whose parent frame is exactly this
// frame; null if there is none. The window is tested first because a bar is on the list from its
// constructor on, before CreateBar.
CKitRibbonBar* CKitRibbonBar::FindVisibleBar(CFrameWnd* pFrame) {
  if (pFrame == nullptr) return nullptr;
  CArray<CKitRibbonBar*, CKitRibbonBar*>& arBars = LiveRibbonBars();
  for (int i = 0; i < (int)arBars.GetSize(); ++i) {
    CKitRibbonBar* pBar = arBars[i];
    if (pBar->GetSafeHwnd() != nullptr && pBar->IsWindowVisible() && pBar->GetParentFrame() == pFrame) return pBar;
  }
  return nullptr;
}

// Serves both directions with one search. A bar already listed isn't added twice, and the return
// straight after RemoveAt means the shortened array isn't walked further.
void CKitRibbonBar::RegisterLiveBar(BOOL bLive) {
  CArray<CKitRibbonBar*, CKitRibbonBar*>& arBars = LiveRibbonBars();
  for (int i = 0; i < (int)arBars.GetSize(); ++i)
    if (arBars[i] == this) {
      if (!bLive) arBars.RemoveAt(i);
      return;
    }
  if (bLive) arBars.Add(this);
}

// ---- Key tips ----

CKitRibbonKeyTip* CKitRibbonBar::GetKeyTip(int nIndex) const {
  return nIndex >= 0 && nIndex < (int)m_arKeyTips.GetSize() ? m_arKeyTips[nIndex] : nullptr;
}

UINT CKitRibbonBar::TranslateKeyTipChar(UINT nChar) { return CKitKeyboardManager::TranslateCharToUpper(nChar); }

// TRUE tells the caller that the bar took the key. With key tips turned off, Alt and F10 are still
// claimed and do nothing. Any other system key stops the wait for a held Alt, so Alt with a letter
// doesn't bring up the tips through the timer.
BOOL CKitRibbonBar::OnSysKeyDown(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM lParam) {
  const BOOL bAltOrF10 = wParam == VK_F10 || wParam == VK_MENU;
  if (!m_bKeyTips) return bAltOrF10;
  if (!bAltOrF10) {
    KillTimer(kTimerAltHeld);
    return FALSE;
  }
  if (CKitPopupMenu::GetActiveMenu() != nullptr || (m_dwState & kStateNoKeyTips)) return FALSE;
  if (wParam == VK_F10) {
    // F10 with Ctrl or Shift is left to others; Shift+F10 is the usual context menu key.
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0) return FALSE;
    // Bit 30 of lParam says that the key was already down. A first press toggles the focus between
    // bar and frame; the repeats of a held F10 find the bit set and keep the focus on the bar, so
    // it doesn't flip back and forth.
    if (::GetFocus() == GetSafeHwnd() && (lParam & (1 << 30)) == 0) {
      if (pFrameWnd != nullptr) pFrameWnd->SetFocus();
    } else {
      SetFocus();
    }
    return TRUE;
  }
  // Holding Alt for 200 ms shows the tips through the timer. A shorter tap ends in OnSysKeyUp,
  // which kills the timer and moves the focus instead.
  if (m_nKeyTipLevel < 0) SetTimer(kTimerAltHeld, 200, nullptr);
  return TRUE;
}

BOOL CKitRibbonBar::OnSysKeyUp(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM /*lParam*/) {
  if (!m_bKeyTips) return wParam == VK_F10 || wParam == VK_MENU;
  KillTimer(kTimerAltHeld);
  if (wParam != VK_MENU) return FALSE;
  // Releasing Alt toggles the focus. Going to the bar, WM_SETFOCUS shows the top-level tips unless
  // the timer already did; going back to the frame, WM_KILLFOCUS ends the mode. An open popup
  // keeps the focus where it is.
  if (::GetFocus() != GetSafeHwnd()) {
    SetFocus();
  } else if (CKitPopupMenu::GetActiveMenu() == nullptr && pFrameWnd != nullptr) {
    pFrameWnd->SetFocus();
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return TRUE;
}

void CKitRibbonBar::AddKeyTipsOf(CObject* pObject) {
  if (auto* pCategory = dynamic_cast<CKitRibbonCategory*>(pObject)) {
    // A minimised ribbon shows a category's items only in its popup.
    if (m_dwState != 0 && pCategory->GetParentMenuBar() == nullptr) return;
    for (int i = 0; i < pCategory->GetPanelCount(); ++i) {
      CKitRibbonPanel* pPanel = pCategory->GetPanel(i);
      // A collapsed panel doesn't show its items, so only its default button gets a tip; that
      // button leads to them.
      if (pPanel->IsCollapsed()) {
        pPanel->GetDefaultButton().AddToKeyList(m_arKeyTips);
        continue;
      }
      for (int j = 0; j < pPanel->GetCount(); ++j) pPanel->GetElement(j)->AddToKeyList(m_arKeyTips);
      pPanel->GetLaunchButtonElement().AddToKeyList(m_arKeyTips);
    }
    m_nKeyTipLevel = 1;
  } else if (auto* pPanel = dynamic_cast<CKitRibbonPanel*>(pObject)) {
    for (int j = 0; j < pPanel->GetCount(); ++j) pPanel->GetElement(j)->AddToKeyList(m_arKeyTips);
    // Escape goes back to what opened the popup, or to the panel's collapsed-panel button.
    if (pPanel->m_pParentMenuBar != nullptr) {
      m_pKeyTipBackObject = pPanel->GetParentButton();
    } else if (!pPanel->GetDefaultButton().m_rect.IsRectEmpty()) {
      m_pKeyTipBackObject = &pPanel->GetDefaultButton();
    }
    m_nKeyTipLevel = 1;
  }
}

BOOL CKitRibbonBar::ShowKeyTips(CObject* pObject, BOOL bSetFocus) {
  if (!m_bKeyTips || (m_dwState & kStateNoKeyTips) || GetSafeHwnd() == nullptr) return FALSE;
  // The focus moves before the old tips are destroyed, because WM_SETFOCUS may itself build the
  // top-level tips. DestroyKeyTips then clears those too, and each tip is in the list once.
  if (bSetFocus) SetFocus();
  DestroyKeyTips();
  m_nPendingKeyTipChar = 0;
  m_pKeyTipBackObject = nullptr;
  m_pKeyTipObject = pObject;

  CFrameWnd* pFrame = GetParentFrame();
  const HWND hFocus = ::GetFocus();
  // Tips show only while the focus is on the frame or inside it. Otherwise the answer is FALSE,
  // with the old tips already gone.
  if (pFrame == nullptr || hFocus == nullptr ||
      (hFocus != pFrame->GetSafeHwnd() && !::IsChild(pFrame->GetSafeHwnd(), hFocus)))
    return FALSE;

  if (pObject != nullptr) {
    AddKeyTipsOf(pObject);
  } else {
    // A null object means the top level: main button, the tabs of visible categories and the bar's
    // own items.
    m_nKeyTipLevel = 0;
    if (m_pMainButton != nullptr) m_pMainButton->AddToKeyList(m_arKeyTips);
    for (int i = 0; i < (int)m_arCategories.GetSize(); ++i)
      if (m_arCategories[i]->IsVisible()) m_arCategories[i]->GetTab().AddToKeyList(m_arKeyTips);
    for (int i = 0; i < (int)m_arElements.GetSize(); ++i) m_arElements[i]->AddToKeyList(m_arKeyTips);
  }
  UpdateKeyTips();
  return RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// With no pending character every tip shows. After a first character only longer keys starting
// with it stay: with FA, FB and H, typing F keeps FA and FB and hides H.
void CKitRibbonBar::UpdateKeyTips() {
  for (int i = 0; i < (int)m_arKeyTips.GetSize(); ++i) {
    CKitRibbonKeyTip* pKeyTip = m_arKeyTips[i];
    if (m_nPendingKeyTipChar == 0) {
      pKeyTip->Show();
      continue;
    }
    const CString strKeys = pKeyTip->GetKeys();
    if (strKeys.GetLength() > 1 && (BYTE)strKeys[0] == m_nPendingKeyTipChar)
      pKeyTip->Show();
    else
      pKeyTip->Hide();
  }
  // The tips just shown are windows of their own and could cover a visible tooltip, so it is
  // raised again without moving or activating it.
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && m_pToolTip->IsWindowVisible())
    m_pToolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Matches one typed character against the tips in list order; the first match wins. For a tip FA,
// typing F stores it as pending and narrows the tips, and A then matches the second character.
// Without a match the answer is FALSE and a pending character stays, so the user can try another
// second one or press Escape.
BOOL CKitRibbonBar::ProcessKeyTipKey(UINT nChar) {
  nChar = TranslateKeyTipChar(nChar);
  if (nChar == 0) return FALSE;
  for (int i = 0; i < (int)m_arKeyTips.GetSize(); ++i) {
    CKitRibbonKeyTip* pKeyTip = m_arKeyTips[i];
    const CString strKeys = pKeyTip->GetKeys();
    if (strKeys.IsEmpty()) continue;
    if (m_nPendingKeyTipChar != 0) {
      if (strKeys.GetLength() < 2 || (BYTE)strKeys[0] != m_nPendingKeyTipChar || (BYTE)strKeys[1] != nChar) continue;
    } else {
      if ((BYTE)strKeys[0] != nChar) continue;
      if (strKeys.GetLength() > 1) {
        m_nPendingKeyTipChar = nChar;
        UpdateKeyTips();
        return TRUE;
      }
    }
    // The item may show other tips (and so delete this one) before it answers.
    CKitBaseRibbonElement* pElement = pKeyTip->GetElement();
    // Both values are read from the tip before SetFocus and OnKey, as the tip may no longer exist
    // afterwards. If OnKey answers TRUE, the mode ends and the frame gets the focus; otherwise the
    // tips now on show remain in use.
    const BOOL bIsMenu = pKeyTip->IsMenuKey();
    if (::GetFocus() != GetSafeHwnd()) SetFocus();
    if (pElement != nullptr && pElement->OnKey(bIsMenu)) ExitKeyTipMode(TRUE);
    return TRUE;
  }
  return FALSE;
}

// One Escape undoes one step: first a half-typed key, then a level, then the mode itself. FALSE
// means either that no tips are active or that an open popup still has to close itself.
BOOL CKitRibbonBar::KeyTipsBack() {
  if (m_nKeyTipLevel < 0) return FALSE;
  if (m_nPendingKeyTipChar != 0) {
    m_nPendingKeyTipChar = 0;
    UpdateKeyTips();
    return TRUE;
  }
  auto* pCategory = dynamic_cast<CKitRibbonCategory*>(m_pKeyTipObject);
  auto* pPanel = dynamic_cast<CKitRibbonPanel*>(m_pKeyTipObject);
  // A popup's tips: the popup closes itself on Escape; its opener's level shows afterwards.
  const BOOL bInPopup = (pPanel != nullptr && pPanel->m_pParentMenuBar != nullptr) ||
                        (pCategory != nullptr && pCategory->GetParentMenuBar() != nullptr);
  // Where to go back to is noted now, because the popup may be gone when it is needed. A menu bar
  // is kept as a window handle, which can be checked later, and a category as a pointer that is
  // only compared.
  m_hWndKeyTipsBackMenuBar = nullptr;
  m_pKeyTipsBackCategory = nullptr;
  if (pPanel != nullptr) {
    auto* pOpener = dynamic_cast<CKitBaseRibbonElement*>(m_pKeyTipBackObject);
    if (pOpener != nullptr && pOpener->GetParentMenuBar() != nullptr)
      m_hWndKeyTipsBackMenuBar = ((CWnd*)pOpener->GetParentMenuBar())->GetSafeHwnd();
    else if (pOpener != nullptr)
      m_pKeyTipsBackCategory = pOpener->GetParentCategory();
    else
      m_pKeyTipsBackCategory = pPanel->GetParentCategory();
  }
  if (bInPopup) {
    // The tips disappear at once, but the step back is posted, so the popup can close on this
    // Escape before the opener's tips are built.
    HideKeyTips();
    m_bKeyTipsBackPosted = TRUE;
    PostMessage(RibbonKeyTipsBackMessage());
    return FALSE;
  }
  if (m_nKeyTipLevel == 0 || m_pKeyTipObject == nullptr) {
    ExitKeyTipMode(TRUE);
    return TRUE;
  }
  ShowKeyTipsBack();
  return TRUE;
}

void CKitRibbonBar::ShowKeyTipsBack() {
  // What the tips go back to may have gone meanwhile: a popup's window, a category of the bar.
  CObject* pObject = nullptr;
  // The handle counts only if it still belongs to a living panel menu bar. The category pointer is
  // compared with the bar's present categories and not dereferenced, so a deleted one does no
  // harm. If neither is found, pObject stays null and the top level shows.
  if (m_hWndKeyTipsBackMenuBar != nullptr) {
    auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(CWnd::FromHandlePermanent(m_hWndKeyTipsBackMenuBar));
    if (pMenuBar != nullptr && ::IsWindow(m_hWndKeyTipsBackMenuBar)) pObject = pMenuBar->GetPanel();
  } else {
    for (int i = 0; i < (int)m_arCategories.GetSize(); ++i)
      if (m_arCategories[i] == m_pKeyTipsBackCategory) pObject = m_pKeyTipsBackCategory;
  }
  m_hWndKeyTipsBackMenuBar = nullptr;
  m_pKeyTipsBackCategory = nullptr;
  m_bKeyTipsBackPosted = FALSE;
  // Not when the frame lost its activation meanwhile.
  CFrameWnd* pFrame = GetTopLevelFrame();
  // The notes were cleared before this test, so a step skipped because the frame is inactive
  // doesn't stay pending.
  if (GetSafeHwnd() == nullptr || pFrame == nullptr || ::GetActiveWindow() != pFrame->GetSafeHwnd()) return;
  if (::GetFocus() != GetSafeHwnd()) SetFocus();
  ShowKeyTips(pObject, FALSE);
  if (pObject != nullptr) {
    // The opener of a popup that is still open answers Escape next.
    if (auto* pPanel = dynamic_cast<CKitRibbonPanel*>(pObject))
      if (pPanel->m_pParentMenuBar != nullptr) m_pKeyTipBackObject = pPanel->GetParentButton();
  }
}

// Only hides the windows; the list, the level and a pending character stay, unlike in
// ExitKeyTipMode.
void CKitRibbonBar::HideKeyTips() {
  for (int i = 0; i < (int)m_arKeyTips.GetSize(); ++i) m_arKeyTips[i]->Hide();
}

void CKitRibbonBar::DestroyKeyTips() {
  // The list is emptied first: a window's destruction may reach the bar again.
  CArray<CKitRibbonKeyTip*, CKitRibbonKeyTip*> arKeyTips;
  arKeyTips.Copy(m_arKeyTips);
  m_arKeyTips.RemoveAll();
  for (int i = 0; i < (int)arKeyTips.GetSize(); ++i) {
    // Each window is destroyed before its object is deleted. The bar owns the tips that
    // AddToKeyList put in the list.
    if (arKeyTips[i]->GetSafeHwnd() != nullptr) arKeyTips[i]->DestroyWindow();
    delete arKeyTips[i];
  }
}

void CKitRibbonBar::ExitKeyTipMode(BOOL bSetFocus) {
  DestroyKeyTips();
  m_nPendingKeyTipChar = 0;
  if (m_nKeyTipLevel < 0) return;
  // The level goes to -1 before the focus moves. SetFocus on the frame sends WM_KILLFOCUS to the
  // bar, which calls this method again; that inner call then stops at the level test.
  m_nKeyTipLevel = -1;
  m_pKeyTipObject = nullptr;
  m_pKeyTipBackObject = nullptr;
  if (GetSafeHwnd() == nullptr) return;
  if (bSetFocus)
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetFocus();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Members the frame and the items call ----

void CKitRibbonBar::ToggleMinimizeState() {
  if (m_pActiveCategory == nullptr) return;
  // Only the minimised bit changes; the keyboard bit stays.
  m_pActiveCategory->ShowElements((m_dwState & kStateMinimized) != 0);
  // Runs after the switch, since RecalcLayout decides by the minimised bit whether the category
  // gets an area.
  RecalcLayout();
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// An index out of range is ignored. No layout is done here, so that SetPrintPreviewMode can
// restore several categories and lay out once at the end.
void CKitRibbonBar::ShowCategory(int nIndex, BOOL bShow) {
  if (nIndex < 0 || nIndex >= (int)m_arCategories.GetSize()) return;
  m_arCategories[nIndex]->SetVisible(bShow);
}

// Searches the quick access toolbar, the main category, the categories and then the bar's other
// items, and returns the first match. bVisibleOnly filters only the categories. The last loop
// passes over the toolbar, which was either searched already or is to be skipped.
CKitBaseRibbonElement* CKitRibbonBar::FindElementByCommand(UINT uiCmdID, BOOL bVisibleOnly, BOOL bSkipQAT) const {
  if (m_pQAToolbar != nullptr && !bSkipQAT)
    if (CKitBaseRibbonElement* pFound = m_pQAToolbar->FindByID(uiCmdID)) return pFound;
  if (m_pMainCategory != nullptr)
    if (CKitBaseRibbonElement* pFound = m_pMainCategory->FindByID(uiCmdID, FALSE)) return pFound;
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) {
    CKitRibbonCategory* pCategory = m_arCategories[i];
    if (bVisibleOnly && !pCategory->IsVisible()) continue;
    if (CKitBaseRibbonElement* pFound = pCategory->FindByID(uiCmdID, FALSE)) return pFound;
  }
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i) {
    if (m_arElements[i] == m_pQAToolbar) continue;
    if (CKitBaseRibbonElement* pFound = m_arElements[i]->FindByID(uiCmdID)) return pFound;
  }
  return nullptr;
}

// Collects every match and doesn't look at visibility. The caller's list is emptied first, so
// earlier contents are lost.
void CKitRibbonBar::GetElementsByID(UINT uiCmdID, CObList& lstElements) {
  lstElements.RemoveAll();
  if (m_pMainCategory != nullptr) m_pMainCategory->GetElementsByID(uiCmdID, lstElements);
  for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) m_arCategories[i]->GetElementsByID(uiCmdID, lstElements);
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i) m_arElements[i]->GetElementsByID(uiCmdID, lstElements);
}

// The caption buttons must be the last m_nSystemButtonsNum entries of m_arElements, as their
// position is counted from the end. With 5 elements and 3 buttons, index 0 is element 5 - 3 + 0 =
// 2.
CKitBaseRibbonElement* CKitRibbonBar::GetCaptionButton(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nSystemButtonsNum) return nullptr;
  return m_arElements[m_arElements.GetSize() - m_nSystemButtonsNum + nIndex];
}

// Removes the caption buttons and, for a maximised child with a system menu, builds new ones from
// its style. A call with the state already set changes nothing.
void CKitRibbonBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd) {
  if (m_bMaximizeMode == bMax) return;
  for (int i = 0; i < m_nSystemButtonsNum && m_arElements.GetSize() > 0; ++i) {
    const INT_PTR nLast = m_arElements.GetSize() - 1;
    CKitBaseRibbonElement* pButton = m_arElements[nLast];
    m_arElements.RemoveAt(nLast);
    // The mouse pointers into the array are cleared before the delete, so no later mouse message
    // reaches a deleted button.
    if (m_pHighlighted == pButton) m_pHighlighted = nullptr;
    if (m_pPressed == pButton) m_pPressed = nullptr;
    delete pButton;
  }
  m_nSystemButtonsNum = 0;

  if (bMax && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
    const HWND hwndChild = pWnd->GetSafeHwnd();
    const HMENU hSysMenu = ::GetSystemMenu(hwndChild, FALSE);
    const DWORD dwStyle = pWnd->GetStyle();
    if (hSysMenu != nullptr && ::IsMenu(hSysMenu) && (dwStyle & WS_SYSMENU)) {
      auto add = [&](UINT uiCmd, BOOL bDisabled) {
        auto* pButton = new CKitRibbonCaptionButton(uiCmd, hwndChild);
        pButton->SetParentRibbonBar(this);
        pButton->m_bIsDisabled = bDisabled;
        m_arElements.Add(pButton);
        ++m_nSystemButtonsNum;
      };
      // The order of the calls is the order on screen, with close on the far right.
      if (dwStyle & WS_MINIMIZEBOX) add(SC_MINIMIZE, FALSE);
      if (dwStyle & WS_MAXIMIZEBOX) add(SC_RESTORE, FALSE);
      MENUITEMINFO mii{};
      mii.cbSize = sizeof(mii);
      mii.fMask = MIIM_STATE;
      // The close button follows the child's system menu: it is disabled when SC_CLOSE is grayed
      // or isn't in the menu at all.
      const BOOL bKnown = ::GetMenuItemInfo(hSysMenu, SC_CLOSE, FALSE, &mii);
      add(SC_CLOSE, !bKnown || (mii.fState & MFS_GRAYED) != 0);
    }
  }
  m_bMaximizeMode = bMax;
  m_pHighlighted = nullptr;
  m_pPressed = nullptr;
  // The layout comes before the tooltips, which copy the rectangles it sets.
  RecalcLayout();
  UpdateToolTips();
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Points the existing caption buttons at another child instead of building them anew. A null
// window gives them a null target.
void CKitRibbonBar::SetActiveMDIChild(CWnd* pWnd) {
  const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
  for (int i = 0; i < m_nSystemButtonsNum; ++i)
    if (auto* pButton = dynamic_cast<CKitRibbonCaptionButton*>(GetCaptionButton(i))) pButton->SetTargetWnd(hwnd);
}

void CKitRibbonBar::SetPreviewPanels(CKitRibbonPanel* p1, CKitRibbonPanel* p2, CKitRibbonPanel* p3) {
  m_arPreviewPanels[0] = p1;
  m_arPreviewPanels[1] = p2;
  m_arPreviewPanels[2] = p3;
}

CKitRibbonPanel* CKitRibbonBar::GetPreviewPanel(int nIndex) const {
  return nIndex >= 0 && nIndex < 3 ? m_arPreviewPanels[nIndex] : nullptr;
}

void CKitRibbonBar::SetPrintPreviewMode(BOOL bSet) {
  if (!m_bIsPrintPreviewEnabled || m_pPrintPreviewCategory == nullptr) return;
  m_bPrintPreviewMode = bSet;
  if (bSet) {
    CKitRibbonCategory* pPreview = m_pPrintPreviewCategory;
    // Gives null for a panel the preview category doesn't have, so fewer than three panels are
    // fine.
    auto panel = [pPreview](int i) { return i < pPreview->GetPanelCount() ? pPreview->GetPanel(i) : nullptr; };
    SetPreviewPanels(panel(0), panel(1), panel(2));
    m_arVisibleCategoriesSave.RemoveAll();
    // Notes the indices of the visible categories while hiding them: with 0, 1 and 3 visible, the
    // list becomes 0, 1, 3. As these are positions, the categories mustn't be reordered until the
    // preview ends. The preview category is shown only after the loop, which could otherwise hide
    // it again.
    for (int i = 0; i < (int)m_arCategories.GetSize(); ++i) {
      if (!m_arCategories[i]->IsVisible()) continue;
      m_arCategories[i]->SetVisible(FALSE);
      m_arVisibleCategoriesSave.Add(i);
    }
    pPreview->SetVisible(TRUE);
    if (m_pActiveCategory != nullptr && m_pActiveCategory != pPreview) m_pActiveCategory->SetActive(FALSE);
    // If the preview category is already active, the earlier saved category is kept; otherwise
    // leaving the preview would lead back to the preview itself.
    m_pPrintPreviewSavedCategory = m_pActiveCategory != pPreview ? m_pActiveCategory : m_pPrintPreviewSavedCategory;
    m_pActiveCategory = pPreview;
    pPreview->SetActive(TRUE);
  } else {
    for (int i = 0; i < (int)m_arVisibleCategoriesSave.GetSize(); ++i) ShowCategory(m_arVisibleCategoriesSave[i]);
    m_arVisibleCategoriesSave.RemoveAll();
    m_pPrintPreviewCategory->SetVisible(FALSE);
    if (m_pPrintPreviewSavedCategory != nullptr) {
      m_pPrintPreviewCategory->SetActive(FALSE);
      m_pActiveCategory = m_pPrintPreviewSavedCategory;
      m_pActiveCategory->SetActive(TRUE);
      m_pPrintPreviewSavedCategory = nullptr;
    }
  }
  RecalcLayout();
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// An item can be highlighted and pressed at once, so both pointers are handled, and both are null
// afterwards.
void CKitRibbonBar::ClearHighlightAndPress() {
  if (m_pHighlighted != nullptr) {
    m_pHighlighted->OnHighlight(FALSE);
    m_pHighlighted->m_bIsHighlighted = FALSE;
    m_pHighlighted->m_bIsPressed = FALSE;
    m_pHighlighted->Redraw();
  }
  if (m_pPressed != nullptr) {
    m_pPressed->m_bIsPressed = FALSE;
    m_pPressed->Redraw();
  }
  m_pHighlighted = nullptr;
  m_pPressed = nullptr;
}

// Brings the bar to rest without moving the focus. SendMessage is synchronous, so the press is
// already cancelled when the next lines run.
void CKitRibbonBar::CancelInteraction() {
  if (GetSafeHwnd() == nullptr) return;
  SendMessage(WM_CANCELMODE);
  ExitKeyTipMode(FALSE);
  if (m_bIsTimerOneRunning) {
    KillTimer(kTimerOne);
    m_bIsTimerOneRunning = FALSE;
  }
  m_bKeyboardActivated = FALSE;
  m_hWndKeyTipsBackMenuBar = nullptr;
  m_pKeyTipsBackCategory = nullptr;
  // A step back that was posted earlier finds this flag cleared when it arrives and does nothing.
  m_bKeyTipsBackPosted = FALSE;
  PopToolTip();
  if (m_pActiveCategory != nullptr) m_pActiveCategory->OnCancelMode();
  ClearHighlightAndPress();
}

// One command object serves all items in turn. Of the ordinary categories only the active one is
// updated, so the others are brought up to date only once they are active.
void CKitRibbonBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CKitRibbonCmdUI cmdUI;
  cmdUI.m_pOther = this;
  if (m_pMainCategory != nullptr) m_pMainCategory->OnUpdateCmdUI(&cmdUI, pTarget, bDisableIfNoHndler);
  if (m_pActiveCategory != nullptr) m_pActiveCategory->OnUpdateCmdUI(&cmdUI, pTarget, bDisableIfNoHndler);
  for (int i = 0; i < (int)m_arElements.GetSize(); ++i)
    m_arElements[i]->OnUpdateCmdUI(&cmdUI, pTarget, bDisableIfNoHndler);
}

void CKitRibbonBar::OnShowRibbonContextMenu(CWnd* /*pWnd*/, int /*x*/, int /*y*/, CKitBaseRibbonElement* /*pHit*/) {}

// Shows a category of a minimised ribbon in a popup. The popup works on a copy, so setting parents
// and showing elements there leaves the hidden original as it is.
void CKitRibbonBar::ShowCategoryPopup(CKitRibbonCategory* pCategory) {
  if (GetSafeHwnd() == nullptr || pCategory == nullptr) return;
  // The copy is created through the runtime class, so a derived category is copied as its own
  // type. A class that can't be created this way gives null, and no popup opens.
  auto* pCopy = dynamic_cast<CKitRibbonCategory*>(pCategory->GetRuntimeClass()->CreateObject());
  if (pCopy == nullptr) return;
  pCopy->CopyFrom(*pCategory);
  auto* pMenu = new CKitRibbonPanelMenu;
  CKitRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
  // The menu bar comes with a panel of its own; it is deleted because the category takes its
  // place.
  delete menuBar.m_pPanel;
  menuBar.m_pPanel = nullptr;
  menuBar.m_pCategory = pCopy;
  menuBar.m_pRibbonBar = this;
  // Category, panels, buttons and items all learn their menu bar. AddKeyTipsOf and KeyTipsBack
  // recognise a popup by these links, so a missing one would make the tips treat it as part of the
  // bar.
  pCopy->SetParentMenuBar(&menuBar);
  for (int i = 0; i < pCopy->GetPanelCount(); ++i) {
    CKitRibbonPanel* pPanel = pCopy->GetPanel(i);
    pPanel->m_pParentMenuBar = &menuBar;
    pPanel->GetDefaultButton().SetParentMenuBar(&menuBar);
    pPanel->GetLaunchButtonElement().SetParentMenuBar(&menuBar);
    for (int j = 0; j < pPanel->GetCount(); ++j) pPanel->GetElement(j)->SetParentMenuBar(&menuBar);
    pPanel->ShowElements(TRUE);
  }
  {
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetFont());
    // The popup is as wide as the tab row and as high as the original category's panels, measured
    // in the bar's font.
    menuBar.m_sizeCategory = CSize(m_rectTabs.Width(), pCategory->GetPanelHeight(&dc));
    dc.SelectObject(pOldFont);
  }
  CKitRibbonTab& tab = pCategory->GetTab();
  pMenu->SetParentRibbonElement(&tab);
  // The popup opens at the lower left corner of the tab row, converted to the screen coordinates
  // that Create is given.
  CPoint pt(m_rectTabs.left, m_rectTabs.bottom);
  ClientToScreen(&pt);
  CWnd* pOwner = AfxGetMainWnd();
  if (pOwner == nullptr) pOwner = GetTopLevelFrame();
  if (!pMenu->Create(pOwner, pt.x, pt.y, nullptr, FALSE, FALSE)) return;
  // The tab is linked only to a menu that was really created. OnLButtonDownRibbon asks the tab
  // whether it is dropped down before opening another popup.
  tab.SetDroppedDownMenu(pMenu);
}
