/*
 * Fits a row of panels into the category's rectangle and hands hit tests, mouse input, drawing and
 * commands to them. RecalcLayout measures panels that have no widths yet, picks a width index for
 * each through the two Fit methods, then places them from left to right. Hit tests and mouse
 * handling rely on the rectangles it leaves behind. m_nLastCategoryWidth lets it skip a row whose
 * width has not changed, so code that alters the panels sets it to -1. The minimised bit in the
 * bar's state is shared with ShowElements, SetActive and the layout.
 */
#include "uilib/ribbon/kitribboncategory.h"

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "platform/app/frame.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonpanel.h"

IMPLEMENT_DYNCREATE(CKitRibbonCategory, CObject)

CKitRibbonCategory::CKitRibbonCategory(CKitRibbonBar* pParentRibbonBar, LPCSTR lpszName, UINT uiSmallImagesResID,
                                       UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage)
    : m_pParentRibbonBar(pParentRibbonBar) {
  m_Tab.SetParentCategory(this);
  if (sizeSmallImage != CSize(0, 0)) m_SmallImages.SetImageSize(sizeSmallImage);
  if (sizeLargeImage != CSize(0, 0)) m_LargeImages.SetImageSize(sizeLargeImage);
  if (uiSmallImagesResID != 0) m_SmallImages.Load(uiSmallImagesResID);
  if (uiLargeImagesResID != 0) m_LargeImages.Load(uiLargeImagesResID);
  SetName(lpszName);
  // A line break in the name gives the tab its keys.
  const int nLineBreak = m_strName.Find('\n');
  // Runs after SetName, so keys behind the break replace those from "&" marks: "&Home\nZ" first
  // gives key "H", then ends as name "Home" with key "Z".
  if (nLineBreak >= 0) {
    m_Tab.SetKeys(m_strName.Mid(nLineBreak + 1));
    m_strName = m_strName.Left(nLineBreak);
  }
}

void CKitRibbonCategory::SetName(LPCSTR lpszName) {
  // A null name counts as an empty one.
  const CString strName = lpszName != nullptr ? lpszName : "";
  m_strName.Empty();
  CString strKeys;
  for (int i = 0; i < strName.GetLength(); ++i) {
    if (strName[i] != '&') {
      m_strName += strName[i];
      continue;
    }
    // A lone "&" at the end has no character to mark and is dropped.
    if (i + 1 >= strName.GetLength()) break;
    // The marked character stays in the name and becomes a key.
    ++i;
    m_strName += strName[i];
    strKeys += strName[i];
  }
  // The keys are replaced even when none were marked, so a new name never keeps the keys of the
  // old one.
  m_Tab.SetKeys(strKeys);
}

CSize CKitRibbonCategory::GetImageSize(BOOL bIsLarge) const {
  CSize size = bIsLarge ? m_LargeImages.GetImageSize() : m_SmallImages.GetImageSize();
  const double dScale = g_KitGlobalData.imageScale;
  if (g_KitGlobalData.scaleImages && dScale != 1.0) {
    // Adding 0.5 rounds to the nearest pixel where the cast alone would cut off: 16 at a scale of
    // 1.3 is 20.8 and becomes 21, not 20.
    size.cx = (int)(0.5 + dScale * size.cx);
    size.cy = (int)(0.5 + dScale * size.cy);
  }
  return size;
}

BOOL CKitRibbonCategory::DrawImage(CDC* pDC, CRect rect, CKitBaseRibbonElement* pElement, BOOL bIsLargeImage,
                                   int nImageIndex, BOOL bCenter) {
  CKitToolBarImages& images = bIsLargeImage ? m_LargeImages : m_SmallImages;
  if (nImageIndex < 0 || nImageIndex >= images.GetCount()) return FALSE;
  const CSize sizeImage = GetImageSize(bIsLargeImage);
  CPoint pt = rect.TopLeft();
  if (bCenter) {
    // An image larger than the rectangle starts at its top left corner instead of outside it: in a
    // width of 20 an image of 16 moves right by 2, one of 32 by 0.
    pt.x += std::max(0, (rect.Width() - sizeImage.cx) / 2);
    pt.y += std::max(0, (rect.Height() - sizeImage.cy) / 2);
  }
  // A change of the display's colour depth rebuilds the faded images.
  if (m_nBitsPerPixel != g_KitGlobalData.bitsPerPixel) {
    // Both lists share this one stamp, so they are rebuilt together whichever of them is being
    // drawn.
    m_nBitsPerPixel = g_KitGlobalData.bitsPerPixel;
    m_SmallImages.CreateFadedImage(FALSE);
    m_SmallImages.CreateFadedImage(TRUE);
    m_LargeImages.CreateFadedImage(FALSE);
    m_LargeImages.CreateFadedImage(TRUE);
  }
  const BOOL bScaled = g_KitGlobalData.scaleImages && g_KitGlobalData.imageScale != 1.0;
  CKitDrawState ds;
  // A size of (0, 0) is passed when no scaling applies; otherwise the images are prepared at the
  // same scaled size that the centring used.
  images.PrepareDrawImages(ds, bScaled ? sizeImage : CSize(0, 0));
  images.DrawImage(pDC, pt.x, pt.y, nImageIndex, FALSE, pElement != nullptr && pElement->IsDisabled());
  images.EndDrawImages(ds);
  return TRUE;
}

// Panels and extra elements are owned here and deleted with the category; the ribbon bar and menu
// bar are only referred to.
CKitRibbonCategory::~CKitRibbonCategory() {
  for (int i = 0; i < GetPanelCount(); ++i) delete m_arPanels[i];
  for (int i = 0; i < (int)m_arExtraElements.GetSize(); ++i) delete m_arExtraElements[i];
}

CKitRibbonPanel* CKitRibbonCategory::AddPanel(LPCSTR lpszPanelName, HICON hIcon) {
  auto* pPanel = new CKitRibbonPanel(lpszPanelName, hIcon);
  pPanel->SetParentCategory(this);
  m_arPanels.Add(pPanel);
  // Without this reset the next RecalcLayout would return early at an unchanged width and leave
  // the new panel unplaced.
  m_nLastCategoryWidth = -1;
  return pPanel;
}

CKitRibbonPanel* CKitRibbonCategory::GetPanel(int nIndex) const { return m_arPanels[nIndex]; }

CKitRibbonPanel* CKitRibbonCategory::PanelFromPoint(CPoint point) const {
  for (int i = 0; i < GetPanelCount(); ++i)
    if (m_arPanels[i]->GetRect().PtInRect(point)) return m_arPanels[i];
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonCategory::HitTest(CPoint point, BOOL bCheckPanelCaption) const {
  CKitRibbonPanel* pPanel = PanelFromPoint(point);
  return pPanel != nullptr ? pPanel->HitTest(point, bCheckPanelCaption) : nullptr;
}

int CKitRibbonCategory::HitTestIndex(CPoint point) const {
  CKitRibbonPanel* pPanel = PanelFromPoint(point);
  return pPanel != nullptr ? pPanel->HitTestIndex(point) : -1;
}

CKitBaseRibbonElement* CKitRibbonCategory::FindByID(UINT uiCmdID, BOOL bVisibleOnly) const {
  // Extra elements are searched only on request, and then before the panels, so an extra element
  // wins over a panel element with the same id.
  if (!bVisibleOnly)
    for (int i = 0; i < (int)m_arExtraElements.GetSize(); ++i)
      if (m_arExtraElements[i]->GetID() == uiCmdID) return m_arExtraElements[i];
  for (int i = 0; i < GetPanelCount(); ++i)
    if (CKitBaseRibbonElement* pFound = m_arPanels[i]->FindByID(uiCmdID)) return pFound;
  return nullptr;
}

// Appends to the list and keeps what the caller already has in it, unlike GetElements, which
// empties the list first.
void CKitRibbonCategory::GetElementsByID(UINT uiCmdID, CObList& lstElements) {
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->GetElementsByID(uiCmdID, lstElements);
  for (int i = 0; i < (int)m_arExtraElements.GetSize(); ++i)
    if (m_arExtraElements[i]->GetID() == uiCmdID) lstElements.AddTail(m_arExtraElements[i]);
}

void CKitRibbonCategory::GetElements(CObList& lstElements) {
  lstElements.RemoveAll();
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->GetElements(lstElements);
  for (int i = 0; i < (int)m_arExtraElements.GetSize(); ++i) lstElements.AddTail(m_arExtraElements[i]);
}

CKitRibbonPanel* CKitRibbonCategory::FindParentPanel(const CKitBaseRibbonElement* pElement) const {
  for (int i = 0; i < GetPanelCount(); ++i)
    if (m_arPanels[i]->HasElement(pElement)) return m_arPanels[i];
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonCategory::GetDroppedDown() {
  for (int i = 0; i < GetPanelCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arPanels[i]->GetDroppedDown()) return p;
  return nullptr;
}

int CKitRibbonCategory::GetPanelHeight(CDC* pDC) const {
  int nHeight = 0;
  for (int i = 0; i < GetPanelCount(); ++i) nHeight = std::max(nHeight, m_arPanels[i]->GetHeight(pDC));
  // The name is measured with the font currently selected into pDC, so the caller's font choice
  // affects the height.
  return nHeight + pDC->GetTextExtent(m_strName).cy + 7;
}

void CKitRibbonCategory::CleanUpSizes() {
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->CleanUpSizes();
  m_nLastCategoryWidth = -1;
}

// Only the minimised bit is touched: the bar's other state bits stay as they are.
void CKitRibbonCategory::ShowElements(BOOL bShow) {
  if (m_pParentRibbonBar != nullptr) {
    const DWORD dwState = m_pParentRibbonBar->GetState();
    m_pParentRibbonBar->SetState(bShow ? dwState & ~CKitRibbonBar::kStateMinimized
                                       : dwState | CKitRibbonBar::kStateMinimized);
  }
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->ShowElements(bShow);
  // The frame lays itself out last, after the bar's state and the panels have changed, and only
  // once the bar has a window.
  if (m_pParentRibbonBar != nullptr && m_pParentRibbonBar->GetSafeHwnd() != nullptr)
    if (CFrameWnd* pFrame = m_pParentRibbonBar->GetParentFrame()) pFrame->RecalcLayout();
}

void CKitRibbonCategory::SetActive(BOOL bIsActive) {
  if (m_bIsActive == bIsActive) return;
  // While the bar is minimised only the flag changes, because ShowElements(TRUE) would clear the
  // minimised bit and open the ribbon.
  if (m_pParentRibbonBar != nullptr && (m_pParentRibbonBar->GetState() & CKitRibbonBar::kStateMinimized)) {
    m_bIsActive = bIsActive;
    return;
  }
  ShowElements(TRUE);
  m_bIsActive = bIsActive;
  // Deactivation hides the panels directly; ShowElements(FALSE) would also set the bar's minimised
  // bit.
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->ShowElements(bIsActive);
}

// ---- Layout ----

BOOL CKitRibbonCategory::PanelsFit(int nAvailWidth) {
  int nTotal = 0;
  BOOL bFits = TRUE;
  for (int i = 0; i < GetPanelCount(); ++i) {
    CKitRibbonPanel* pPanel = m_arPanels[i];
    // Each panel takes its current width, a margin on both sides and a gap of 2, the same steps by
    // which RecalcLayout places the row. The gap is counted after the last panel too.
    nTotal += pPanel->GetWidth(pPanel->m_nCurrentWidthIndex) + 2 * pPanel->m_nXMargin + 2;
    if (nTotal > nAvailWidth) {
      bFits = FALSE;
      break;
    }
    const int nWidths = pPanel->GetWidthCount();
    // A panel standing at the last of several widths is marked as collapsed; one that offers a
    // single width never is. The mark is set as a side effect of testing the fit.
    pPanel->m_bForceCollapse = nWidths > 1 && pPanel->m_nCurrentWidthIndex == nWidths - 1;
  }
  return bFits;
}

BOOL CKitRibbonCategory::FitByCollapseOrder(int nAvailWidth) {
  const int nEntries = (int)m_arCollapseOrder.GetSize();
  for (int i = 0; i < nEntries; ++i) {
    if (PanelsFit(nAvailWidth)) return TRUE;
    const int nPanel = m_arCollapseOrder[i];
    // An entry that names no panel ends the attempt, and RecalcLayout then starts again with the
    // default order.
    if (nPanel < 0 || nPanel >= GetPanelCount()) return FALSE;
    CKitRibbonPanel* pPanel = m_arPanels[nPanel];
    const int nLast = pPanel->GetWidthCount() - 1;
    // With the order 2, 0, -1 panel 2 first goes one width further, then panel 0 jumps to its last
    // width and the -1 is skipped. The fit is tested before each step, so no panel is reduced more
    // than needed.
    if (i + 1 < nEntries && m_arCollapseOrder[i + 1] == -1) {
      pPanel->m_nCurrentWidthIndex = nLast;
      ++i;
    } else if (pPanel->m_nCurrentWidthIndex < nLast) {
      ++pPanel->m_nCurrentWidthIndex;
    }
  }
  return PanelsFit(nAvailWidth);
}

// The panel with the most reductions left goes one width further; ties go to the rightmost.
void CKitRibbonCategory::FitByDefaultOrder(int nAvailWidth) {
  while (!PanelsFit(nAvailWidth)) {
    int nBest = -1, nBestLeft = 0;
    for (int i = 0; i < GetPanelCount(); ++i) {
      CKitRibbonPanel* pPanel = m_arPanels[i];
      const int nLeft = pPanel->GetWidthCount() - pPanel->m_nCurrentWidthIndex - 1;
      // Three panels with 3, 3 and 2 widths have 2, 2 and 1 reductions left. The ">=" picks panel
      // 1, then panel 0 with 2 left, then panel 2 from the tie at 1.
      if (nLeft > 0 && nLeft >= nBestLeft) {
        nBest = i;
        nBestLeft = nLeft;
      }
    }
    // Every panel is at its last width, so the row stays too wide and RecalcLayout clips the last
    // panel.
    if (nBest == -1) return;
    ++m_arPanels[nBest]->m_nCurrentWidthIndex;
  }
}

void CKitRibbonCategory::RecalcLayout(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  if (m_pParentMenuBar != nullptr)
    for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->CleanUpSizes();
  int nPanelHeight = -1;
  for (int i = 0; i < GetPanelCount(); ++i) {
    CKitRibbonPanel* pPanel = m_arPanels[i];
    if (pPanel->GetWidthCount() != 0) continue;
    // The common height is worked out at most once per layout, when the first unmeasured panel
    // needs it.
    if (nPanelHeight == -1) nPanelHeight = GetPanelHeight(pDC);
    pPanel->RecalcWidths(pDC, nPanelHeight);
    m_nLastCategoryWidth = -1;
  }
  if (GetPanelCount() == 0) return;
  // Minimised (not keyboard-only): the panels are hidden.
  if (m_pParentMenuBar == nullptr && m_pParentRibbonBar != nullptr &&
      (m_pParentRibbonBar->GetState() & CKitRibbonBar::kStateMinimized)) {
    for (int i = 0; i < GetPanelCount(); ++i) {
      // An empty rectangle contains no point, so PanelFromPoint cannot find a hidden panel.
      // Resetting the width below forces a full layout when the ribbon opens again.
      m_arPanels[i]->Reposition(pDC, CRect(0, 0, 0, 0));
      m_arPanels[i]->ShowElements(FALSE);
    }
    m_nLastCategoryWidth = -1;
    return;
  }
  // SetRect does not touch the stored width, so a caller that needs a new layout at the same width
  // must first reset it, as CleanUpSizes does.
  if (m_rect.Width() == m_nLastCategoryWidth) return;
  m_nLastCategoryWidth = m_rect.Width();

  CRect rectWork = m_rect;
  rectWork.DeflateRect(4, 3, 4, 4);
  const int nAvail = rectWork.Width();
  for (int i = 0; i < GetPanelCount(); ++i) {
    // Every fit starts from the first width, which lets panels reduced earlier grow back when the
    // category gets wider.
    m_arPanels[i]->m_nCurrentWidthIndex = 0;
    m_arPanels[i]->m_bClippedToRight = FALSE;
  }
  BOOL bFitted = FALSE;
  if (m_arCollapseOrder.GetSize() > 0) {
    bFitted = FitByCollapseOrder(nAvail);
    // The failed attempt has already moved some indexes on, so the default order starts afresh.
    if (!bFitted)
      for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->m_nCurrentWidthIndex = 0;
  }
  if (!bFitted) FitByDefaultOrder(nAvail);

  int x = rectWork.left;
  for (int i = 0; i < GetPanelCount(); ++i) {
    CKitRibbonPanel* pPanel = m_arPanels[i];
    const CRect rectPanel(x, rectWork.top, x + pPanel->GetWidth(pPanel->m_nCurrentWidthIndex) + 2 * pPanel->m_nXMargin,
                          rectWork.bottom);
    pPanel->Reposition(pDC, rectPanel);
    x = pPanel->GetRect().right;
    // A row that passed PanelsFit normally ends at least 2 short of the edge because of the
    // counted last gap: in 792, panels of 400 and 388 end at 790. Reaching the edge therefore
    // means the row did not fit, and the last panel is cut there.
    if (i == GetPanelCount() - 1 && x >= rectWork.right) {
      pPanel->m_bClippedToRight = TRUE;
      const CRect rectClipped(pPanel->GetRect().left, pPanel->GetRect().top, rectWork.right, pPanel->GetRect().bottom);
      pPanel->Reposition(pDC, rectClipped);
    }
    pPanel->OnAfterChangeRect(pDC);
    x += 2;
  }
}

// ---- Drawing and input ----

void CKitRibbonCategory::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  // The background goes first so that the panels are painted over it.
  CKitVisualManager::GetInstance()->OnDrawRibbonCategory(pDC, this, m_rect);
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->OnDraw(pDC);
}

void CKitRibbonCategory::OnCancelMode() {
  m_bMouseIsPressed = FALSE;
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->ResetHighlight();
}

CKitBaseRibbonElement* CKitRibbonCategory::OnLButtonDown(CPoint point) {
  CKitRibbonPanel* pPanel = PanelFromPoint(point);
  if (pPanel == nullptr) return nullptr;
  m_bMouseIsPressed = TRUE;
  return pPanel->OnLButtonDown(point);
}

void CKitRibbonCategory::OnLButtonUp(CPoint point) {
  CKitRibbonPanel* pPanel = PanelFromPoint(point);
  if (pPanel == nullptr) return;
  m_bMouseIsPressed = FALSE;
  pPanel->OnLButtonUp(point);
}

CKitRibbonPanel* CKitRibbonCategory::OnMouseMove(CPoint point) {
  CKitRibbonPanel* pPanelOver = PanelFromPoint(point);
  CKitRibbonPanel* pWasHighlighted = nullptr;
  // The old highlight is removed before the new one is set, so two panels are not left
  // highlighted. The returned panel may be the one still under the mouse.
  for (int i = 0; i < GetPanelCount(); ++i) {
    CKitRibbonPanel* pPanel = m_arPanels[i];
    if (!pPanel->IsHighlighted()) continue;
    pWasHighlighted = pPanel;
    if (pPanel != pPanelOver) pPanel->Highlight(FALSE, point);
  }
  if (pPanelOver != nullptr) pPanelOver->Highlight(TRUE, point);
  CWnd* pWnd = m_pParentMenuBar != nullptr ? (CWnd*)m_pParentMenuBar : (CWnd*)m_pParentRibbonBar;
  // Repaints at once instead of waiting for the next paint message; the menu bar's window is
  // preferred when the category is shown in one.
  if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) pWnd->UpdateWindow();
  return pWasHighlighted;
}

void CKitRibbonCategory::OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

BOOL CKitRibbonCategory::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The first panel that handles the command ends the search; later panels do not see it.
  for (int i = 0; i < GetPanelCount(); ++i)
    if (m_arPanels[i]->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

void CKitRibbonCategory::CopyFrom(CKitRibbonCategory& src) {
  m_strName = src.m_strName;
  m_bIsActive = src.m_bIsActive;
  m_bIsVisible = src.m_bIsVisible;
  for (int i = 0; i < src.GetPanelCount(); ++i) {
    CKitRibbonPanel* pSrcPanel = src.m_arPanels[i];
    // Creating the copy from the source's runtime class keeps a derived panel type. The copies are
    // added behind any panels already here, and this category owns them.
    auto* pPanel = dynamic_cast<CKitRibbonPanel*>(pSrcPanel->GetRuntimeClass()->CreateObject());
    if (pPanel == nullptr) continue;
    pPanel->CopyFrom(*pSrcPanel);
    pPanel->GetDefaultButton().CopyFrom(pSrcPanel->GetDefaultButton());
    pPanel->GetDefaultButton().SetOriginal(&pSrcPanel->GetDefaultButton());
    m_arPanels.Add(pPanel);
  }
  m_pParentRibbonBar = src.m_pParentRibbonBar;
  m_rect = src.m_rect;
  m_Tab.CopyFrom(src.m_Tab);
  // Set after the copy so that the tab refers to this category, whatever the copying brought
  // along.
  m_Tab.SetParentCategory(this);
  m_nExtraData1 = src.m_nExtraData1;
  m_nExtraData2 = src.m_nExtraData2;
  m_pParentMenuBar = src.m_pParentMenuBar;
  src.m_SmallImages.CopyTo(m_SmallImages);
  src.m_LargeImages.CopyTo(m_LargeImages);
  m_arCollapseOrder.Copy(src.m_arCollapseOrder);
}

void CKitRibbonCategory::OnRTLChanged(BOOL bIsRTL) {
  for (int i = 0; i < GetPanelCount(); ++i) m_arPanels[i]->OnRTLChanged(bIsRTL);
  for (int i = 0; i < (int)m_arExtraElements.GetSize(); ++i) m_arExtraElements[i]->OnRTLChanged(bIsRTL);
  // The width is the same after a change of direction, so only this reset makes the next layout
  // place the panels anew.
  m_nLastCategoryWidth = -1;
}
