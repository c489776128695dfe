/*
 * Runs a page window that owns its tool buttons, has a windowless layout object place them, and
 * turns mouse input into a selection, a hot mark and calls to the holding toolbox. Once the window
 * exists, changes to the tools, images, mode or scroll rows end in LayoutTools, which stores one
 * rectangle per button; hit testing, redrawing and the tooltips work from those rectangles.
 * WindowProc starts the rest: creation brings the tips, a resize scrolls back to the top, and
 * clicks and moves are passed on as client points.
 */
#include "uilib/outlook/kittoolboxpage.h"

#include "platform/controls/cmnwrap.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/outlook/kittoolbox.h"
#include "uilib/outlook/kittoolboxbutton.h"
#include "uilib/outlook/kittoolboxpageowner.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_DYNCREATE(CKitToolBoxPage, CKitControlBar)

CKitToolBoxPage::CKitToolBoxPage() = default;

CKitToolBoxPage::~CKitToolBoxPage() {
  // The toolbox that shows the page must not keep showing it: its tab or group goes first.
  CKitToolBoxPageOwner* owners[] = {m_pToolBox, m_pToolBoxEx};
  // Both pointers are cleared before the owners are called, so a layout that OnDeletePage sets off
  // does not call back into a toolbox that is letting the page go.
  m_pToolBox = nullptr;
  m_pToolBoxEx = nullptr;
  for (CKitToolBoxPageOwner* pOwner : owners)
    if (pOwner != nullptr) pOwner->OnDeletePage(this);
  // The window goes while the page still handles its messages: its tooltips go with it.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
  // The buttons go after the window, because messages handled during its destruction may still
  // walk the list.
  for (CKitToolBoxButton* pButton : m_Buttons) delete pButton;
  m_Buttons.clear();
}

BOOL CKitToolBoxPage::Create(CWnd* pParentWnd, UINT nID) {
  const CRect rectEmpty;
  return CKitControlBar::CreateEx(0, (LPCSTR) nullptr, (LPCSTR) nullptr, (DWORD)WS_CHILD, rectEmpty, pParentWnd, nID,
                                  (DWORD)0, nullptr);
}

// ---- Tools ----

BOOL CKitToolBoxPage::LoadImages(UINT uiResID, CSize sizeImage) {
  m_Images.Clear();
  m_Images.SetImageSize(sizeImage);
  if (!m_Images.Load(uiResID)) return FALSE;
  // Taken over only after a successful load, so a failed one leaves the layout on the former cell
  // size.
  m_sizeImage = sizeImage;
  if (GetSafeHwnd() != nullptr) LayoutTools();
  return TRUE;
}

int CKitToolBoxPage::AddTool(LPCSTR lpszLabel, int iImage, UINT nToolID) {
  m_Buttons.push_back(new CKitToolBoxButton(this, lpszLabel, iImage, nToolID));
  // Before the tip control exists nothing is registered here; CreateToolTips later adds the tools
  // already in the list. The rectangle starts empty and LayoutTools supplies the real one, while
  // the callback text makes the control ask for the label through OnNeedToolTipText.
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
    const CRect rectEmpty;
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rectEmpty, nToolID);
  }
  if (GetSafeHwnd() != nullptr) LayoutTools();
  return (int)m_Buttons.size() - 1;
}

CKitToolBoxButton* CKitToolBoxPage::GetTool(int nTool) const {
  // An index out of range gives null, and SetSelected, HighlightTool and RedrawTool rely on that
  // to accept -1 as no tool.
  return nTool >= 0 && nTool < GetToolCount() ? m_Buttons[nTool] : nullptr;
}

CKitToolBoxButton* CKitToolBoxPage::FindToolByID(UINT nToolID) const {
  for (CKitToolBoxButton* pButton : m_Buttons)
    if (pButton->GetToolID() == nToolID) return pButton;
  return nullptr;
}

void CKitToolBoxPage::SetMode(int nMode) {
  // Any value other than kIcons becomes the list mode, so m_nMode holds one of the two modes.
  m_nMode = nMode == CKitToolBoxLayout::kIcons ? CKitToolBoxLayout::kIcons : CKitToolBoxLayout::kList;
  if (GetSafeHwnd() != nullptr) LayoutTools();
}

CKitToolBoxLayout CKitToolBoxPage::GetLayout() const {
  // Built anew on each call, so that the mode, the image size and the global text height are the
  // present ones.
  return CKitToolBoxLayout(m_nMode, m_sizeImage, g_KitGlobalData.textHeightHorz);
}

// ---- Selection and hot tool ----

int CKitToolBoxPage::HitTest(CPoint point) {
  if (GetSafeHwnd() == nullptr) return -1;
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  // While the page holds the capture it also gets moves over other windows; those points must
  // count as no tool, or the page would not notice the mouse leaving.
  if (::WindowFromPoint(ptScreen) != m_hWnd) return -1;
  for (int i = 0; i < GetToolCount(); ++i)
    if (m_Buttons[i]->m_rect.PtInRect(point)) return i;
  return -1;
}

BOOL CKitToolBoxPage::SetSelected(int nTool) {
  if (nTool >= GetToolCount()) return FALSE;
  if (nTool < 0) nTool = -1;
  // A repeated selection succeeds without a redraw. Any negative index has become -1 by now, so
  // clearing twice ends here too.
  if (nTool == m_nSelected) return TRUE;
  if (CKitToolBoxButton* pOld = GetTool(m_nSelected)) {
    pOld->m_bIsSelected = FALSE;
    RedrawTool(m_nSelected);
  }
  if (CKitToolBoxButton* pNew = GetTool(nTool)) {
    pNew->m_bIsSelected = TRUE;
    RedrawTool(nTool);
  }
  // RedrawTool just invalidates, so the painting comes later, when both button flags and the index
  // agree.
  m_nSelected = nTool;
  return TRUE;
}

void CKitToolBoxPage::HighlightTool(int nTool) {
  const BOOL bWindow = GetSafeHwnd() != nullptr;
  for (CKitToolBoxButton* pButton : m_Buttons) {
    // The loop goes by the flags and not by m_nHot, since OnClick and OnToolboxContextMenu reset
    // m_nHot without clearing the mark on the button.
    if (!pButton->m_bIsHot) continue;
    pButton->m_bIsHot = FALSE;
    if (bWindow) InvalidateRect(pButton->m_rect, TRUE);
  }
  if (CKitToolBoxButton* pHot = GetTool(nTool)) {
    pHot->m_bIsHot = TRUE;
    if (bWindow) InvalidateRect(pHot->m_rect, TRUE);
  }
  if (bWindow) UpdateWindow();
}

void CKitToolBoxPage::ClearSelection() {
  SetSelected(-1);
  m_nHot = -1;
  HighlightTool(-1);
}

void CKitToolBoxPage::RedrawTool(int nTool) {
  CKitToolBoxButton* pButton = GetTool(nTool);
  if (pButton == nullptr || GetSafeHwnd() == nullptr) return;
  RedrawWindow(pButton->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// ---- Scrolling and layout ----

void CKitToolBoxPage::SetScrollOffset(int nPixels) {
  // The rows are those the page shows in its mode, so that the hidden part and the rows
  // scrolled away agree in either mode.
  if (GetLayout().GetRowHeight() <= 0) return;
  // With rows of 30 pixels, 40 hidden pixels scroll 2 rows away.
  m_nScrollRows = GetLayout().RowsForPixels(nPixels);
  LayoutTools();
}

void CKitToolBoxPage::SetScrollRows(int nRows) {
  m_nScrollRows = nRows > 0 ? nRows : 0;
  LayoutTools();
}

int CKitToolBoxPage::GetRequiredHeight() const {
  CRect rectClient;
  if (GetSafeHwnd() != nullptr) GetClientRect(&rectClient);
  return GetLayout().GetRequiredHeight(rectClient.Width(), GetToolCount());
}

void CKitToolBoxPage::LayoutTools() {
  // Reset before the window check, so a page without a window reports no rows below.
  m_nRowsBelow = 0;
  if (GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  std::vector<CRect> rects;
  m_nRowsBelow = GetLayout().Layout(rectClient, GetToolCount(), m_nScrollRows, rects);
  const BOOL bTips = m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr;
  for (int i = 0; i < GetToolCount(); ++i) {
    m_Buttons[i]->m_rect = rects[i];
    // The tip control gets the same rectangle as the button; a tool scrolled out of sight thus has
    // an empty tip area.
    if (bTips) m_pToolTip->SetToolRect(this, m_Buttons[i]->GetToolID(), &rects[i]);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CKitToolBoxPage::AdjustLayout() {
  // WM_SIZE ends here, so a resize drops the scroll position; the row counts are fresh before the
  // toolbox is told.
  m_nScrollRows = 0;
  m_nRowsBelow = 0;
  LayoutTools();
  // Only the page on show drives the toolbox's scroll buttons.
  if (m_pToolBox != nullptr) {
    const int nPage = m_pToolBox->GetActivePage();
    if (nPage >= 0 && m_pToolBox->GetPage(nPage) == this) m_pToolBox->OnActivatePage(nPage);
  }
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// ---- Painting ----

void CKitToolBoxPage::DoPaint(CDC* pDC) {
  CKitMemDC memDC(*pDC, this);
  CDC& dc = memDC.GetDC();
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager::GetInstance()->OnFillBarBackground(&dc, this, rectClient, rectClient, FALSE);
  if (g_KitGlobalData.colorBtnFace != m_Images.GetTransparentColor())
    m_Images.SetTransparentColor(g_KitGlobalData.colorBtnFace);
  CKitDrawState ds;
  const BOOL bImages = m_Images.GetCount() > 0 && m_Images.PrepareDrawImages(ds);
  dc.SetBkMode(TRANSPARENT);
  CFont* pOldFont = dc.SelectObject(&g_KitGlobalData.fontRegular);
  for (CKitToolBoxButton* pButton : m_Buttons) pButton->OnDraw(&dc);
  // The shared font must be out of the memory DC before memDC goes out of scope.
  dc.SelectObject(pOldFont);
  // Paired with PrepareDrawImages, and so skipped when the strip is empty or could not be
  // prepared.
  if (bImages) m_Images.EndDrawImages(ds);
}

// ---- Tooltips ----

void CKitToolBoxPage::CreateToolTips() {
  // Runs at creation and again on the manager's update message; a new tip control knows no tools,
  // so the whole list is registered each time and LayoutTools then replaces the empty rectangles.
  if (!CKitToolTipManager::CreateToolTip(m_pToolTip, this, kToolTipKind) || m_pToolTip == nullptr) return;
  const CRect rectEmpty;
  for (CKitToolBoxButton* pButton : m_Buttons)
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rectEmpty, pButton->GetToolID());
  LayoutTools();
}

LRESULT CKitToolBoxPage::OnNeedToolTipText(LPARAM lParam) {
  auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
  // Only icons need their labels as tips; none while a menu is open.
  if (m_nMode != CKitToolBoxLayout::kIcons || m_pToolTip == nullptr || pHdr->hwndFrom != m_pToolTip->GetSafeHwnd() ||
      CKitPopupMenu::GetActiveMenu() != nullptr)
    return 0;
  const CKitToolBoxButton* pButton = FindToolByID((UINT)pHdr->idFrom);
  if (pButton == nullptr) return 0;
  // One text for every page of the process: the tip copies it before another is asked for.
  static CString s_strTipText;
  // The control is handed a bare pointer, so the text has to outlive this call; a local string
  // would be gone on return.
  s_strTipText = pButton->GetLabel();
  auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
  pInfo->lpszText = const_cast<LPSTR>((LPCSTR)s_strTipText);
  return 1;
}

BOOL CKitToolBoxPage::PreTranslateMessage(MSG* pMsg) {
  // The tips hear the mouse and keys, on the frame of the page too.
  CKitToolTipManager::RelayCaptionEvent(m_pToolTip, pMsg);
  return CKitControlBar::PreTranslateMessage(pMsg);
}

// ---- Mouse ----

void CKitToolBoxPage::OnClick(CPoint point) {
  if (GetSafeHwnd() == nullptr) return;
  SetFocus();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // The capture has been released, so the hot tool is forgotten as well: the next move over a tool
  // then counts as coming from none and OnHover takes the capture again.
  m_nHot = -1;
  const int nTool = HitTest(point);
  if (nTool < 0) return;
  // Selected before the toolbox is told, so its click handler finds the new selection in place.
  SetSelected(nTool);
  if (m_pToolBox != nullptr) m_pToolBox->OnClickTool(m_pToolBox->GetPageNumber(this), nTool);
  if (m_pToolBoxEx != nullptr) m_pToolBoxEx->OnClickTool(m_pToolBoxEx->GetPageNumber(this), nTool);
}

void CKitToolBoxPage::OnHover(CPoint point) {
  const int nTool = HitTest(point);
  if (nTool == m_nHot) return;
  const BOOL bFromNone = m_nHot < 0;
  m_nHot = nTool;
  HighlightTool(nTool);
  // The page holds the mouse while it is over a tool, to see it leave.
  if (nTool < 0) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  } else if (bFromNone) {
    SetCapture();
  }
}

void CKitToolBoxPage::OnToolboxContextMenu(CPoint ptScreen, WPARAM wParam, LPARAM lParam) {
  CPoint ptClient = ptScreen;
  ScreenToClient(&ptClient);
  const int nTool = HitTest(ptClient);
  // Released before the menu is shown, so that the page does not hold the mouse while the menu
  // needs it.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_nHot = -1;
  // A right click selects the tool under it, and one beside the tools clears the selection.
  SetSelected(nTool);
  BOOL bHandled = FALSE;
  if (m_pToolBox != nullptr)
    bHandled = m_pToolBox->OnShowToolboxContextMenu(ptScreen, this, nTool);
  else if (m_pToolBoxEx != nullptr)
    bHandled = m_pToolBoxEx->OnShowToolboxContextMenu(ptScreen, this, nTool);
  // Calls the base class directly; this page's own WindowProc would lead back into this method.
  if (!bHandled) CKitControlBar::WindowProc(WM_CONTEXTMENU, wParam, lParam);
}

LRESULT CKitToolBoxPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CKitToolTipManager::GetUpdateMessage()) {
    if (wParam & kToolTipKind) CreateToolTips();
    return 0;
  }
  switch (message) {
    case WM_CREATE: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      // Icons show their labels only as tips: the page has its tips from the start.
      if (lResult != -1) CreateToolTips();
      return lResult;
    }
    case WM_LBUTTONDOWN: {
      Default();
      OnClick(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      return 0;
    }
    case WM_MOUSEMOVE: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      // The casts to short keep the sign: under capture a point 5 pixels left of the page arrives
      // as 0xFFFB and must become -5, not 65531.
      OnHover(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      return lResult;
    }
    case WM_CONTEXTMENU:
      OnToolboxContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)), wParam, lParam);
      return 0;
    case WM_NOTIFY: {
      auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
      if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTA) return OnNeedToolTipText(lParam);
      break;
    }
    case WM_DESTROY: CKitToolTipManager::DeleteToolTip(m_pToolTip); break;
    case WM_SIZE: {
      const LRESULT lResult = CKitControlBar::WindowProc(message, wParam, lParam);
      // After the base class has handled the new size, as the layout reads the client rectangle.
      AdjustLayout();
      return lResult;
    }
    default: break;
  }
  return CKitControlBar::WindowProc(message, wParam, lParam);
}
