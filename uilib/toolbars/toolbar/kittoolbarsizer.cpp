// CKitToolBar: measuring its buttons into its layout (CKitToolBarLayout), which wraps and
// places them, and sizing the bar and its frame to the result.
#include <algorithm>
#include <vector>

#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

namespace {

constexpr int kStretched = CKitToolBarLayout::kStretched;

BOOL IsLayoutSeparator(const CKitToolbarButton* p) { return (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0; }

}  // namespace

// A device context for measuring with the bar's font: the bar's own client DC when it has a
// window, else a screen DC.
CDC* CKitToolBar::PrepareMeasureDC(CClientDC*& pOwned, CFont*& pOldFont) {
  pOwned = new CClientDC(GetSafeHwnd() != nullptr ? this : nullptr);
  CFont* pFont = IsHorizontal() ? &KitGlobalData().fontRegular : &KitGlobalData().fontVert;
  pOldFont = pOwned->SelectObject(pFont);
  return pOwned;
}

void CKitToolBar::ReleaseMeasureDC(CClientDC* pOwned, CDC* pDC, CFont* pOldFont) {
  if (pOwned == nullptr) return;
  pDC->SelectObject(pOldFont);
  delete pOwned;
}

int CKitToolBar::CalcMaxButtonHeight() {
  m_bDrawTextLabels = FALSE;
  if (!m_bTextLabels || !IsHorizontal()) return 0;
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const CSize sizeButton = GetButtonSize();
  int nMax = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (!p->m_bTextBelow) continue;
    if (p->m_strText.IsEmpty()) OnSetDefaultButtonText(p);
    nMax = std::max<int>(nMax, p->OnCalculateSize(pDC, sizeButton, TRUE).cy);
  }
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  m_bDrawTextLabels = nMax > sizeButton.cy;
  return nMax;
}

std::vector<CKitToolbarButton*> CKitToolBar::MeasureLayout(CDC* pDC, const CSize& sizeDefault, BOOL bHorzSizes,
                                                           BOOL bVertSizes) {
  const BOOL bHorz = IsHorizontal();
  m_Layout.SetHorizontal(bHorz);
  m_Layout.SetFloating(IsFloating());
  m_Layout.Buttons().clear();
  m_Layout.SetChevron(nullptr);
  std::vector<CKitToolbarButton*> buttons;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    CKitToolBarLayout::Button button;
    // The bar's own orientation is measured last: a measure leaves the text-below size the
    // button draws with.
    const BOOL bOther = bHorz ? bVertSizes : bHorzSizes;
    const BOOL bOwn = bHorz ? bHorzSizes : bVertSizes;
    if (bOther) (bHorz ? button.sizeVert : button.sizeHorz) = p->OnCalculateSize(pDC, sizeDefault, !bHorz);
    if (bOwn) (bHorz ? button.sizeHorz : button.sizeVert) = p->OnCalculateSize(pDC, sizeDefault, bHorz);
    button.bSeparator = (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0;
    button.bWrap = p->m_bWrap;
    if (p == m_pCustomizeBtn && pos == nullptr) {
      m_Layout.SetChevron(&button);  // takes the room it measures, shown or not
    } else {
      button.bVisible = p->IsVisible();
      m_Layout.Buttons().push_back(button);
      buttons.push_back(p);
    }
  }
  return buttons;
}

void CKitToolBar::ApplyLayoutWraps(const std::vector<CKitToolbarButton*>& buttons) {
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->m_bWrap = m_Layout.Buttons()[i].bWrap;
}

int CKitToolBar::WrapToolBar(int nWidth, int nHeight, CDC* pDCIn, int nColumnWidth, int nRowHeight) {
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = pDCIn != nullptr ? pDCIn : PrepareMeasureDC(pOwned, pOldFont);
  if (nColumnWidth < 0) nColumnWidth = GetColumnWidth();
  if (nRowHeight < 0) nRowHeight = GetRowHeight();
  const BOOL bHorz = IsHorizontal();
  const auto buttons = MeasureLayout(pDC, CSize(nColumnWidth, nRowHeight), bHorz, !bHorz);
  const int nRows = m_Layout.Wrap(nWidth, nHeight);
  ApplyLayoutWraps(buttons);
  if (pOwned != nullptr) ReleaseMeasureDC(pOwned, pDC, pOldFont);
  return nRows;
}

void CKitToolBar::SizeToLength(int nLength, BOOL bLengthIsHeight) {
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const int nColumnWidth = GetColumnWidth();
  const int nRowHeight = GetRowHeight();
  const auto buttons = MeasureLayout(pDC, CSize(nColumnWidth, nRowHeight), TRUE, TRUE);
  m_Layout.SetCellSize(nColumnWidth, nRowHeight);
  m_Layout.SetLabelHeight(m_bDrawTextLabels ? m_nMaxBtnHeight : 0);
  m_Layout.WrapToLength(nLength, bLengthIsHeight, GetButtonSize().cx);
  ApplyLayoutWraps(buttons);
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
}

CSize CKitToolBar::CalcSize(BOOL bVertDock) {
  if (m_Buttons.IsEmpty()) return GetButtonSize();
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const int nColumnWidth = GetColumnWidth();
  const int nRowHeight = GetRowHeight();
  const CSize sizeDefault(nColumnWidth, m_bDrawTextLabels ? GetButtonSize().cy : nRowHeight);
  MeasureLayout(pDC, sizeDefault, !bVertDock, bVertDock);
  m_Layout.SetCellSize(nColumnWidth, nRowHeight);
  m_Layout.SetLabelHeight(m_bDrawTextLabels ? m_nMaxBtnHeight : 0);
  const CSize size = m_Layout.CalcSize(bVertDock);
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  return size;
}

CSize CKitToolBar::CalcLayout(DWORD dwMode, int nLength) {
  if (m_pCustomizeBtn != nullptr) GetChevron()->SetCollapsed(FALSE);
  m_nMaxBtnHeight = CalcMaxButtonHeight();
  const BOOL bHorz = (dwMode & LM_HORZ) != 0;
  if (!(m_dwStyle & CBRS_SIZE_FIXED)) {
    if (!(m_dwStyle & CBRS_SIZE_DYNAMIC)) {
      SizeToLength(bHorz ? kStretched : 0, FALSE);
    } else if (dwMode & LM_MRUWIDTH) {
      SizeToLength(m_nMRUWidth, FALSE);
    } else if (dwMode & LM_HORZDOCK) {
      SizeToLength(kStretched, FALSE);
    } else if (dwMode & LM_VERTDOCK) {
      SizeToLength(0, FALSE);
    } else if (nLength != -1) {
      CRect rectInside(0, 0, 0, 0);
      CalcInsideRect(rectInside, bHorz);
      const BOOL bHeight = (dwMode & LM_LENGTHY) != 0;
      SizeToLength(nLength + (bHeight ? rectInside.Height() : rectInside.Width()), bHeight);
    } else {
      SizeToLength((m_dwStyle & CBRS_FLOATING) ? m_nMRUWidth : (bHorz ? kStretched : 0), FALSE);
    }
  }
  CSize size = CalcSize(!bHorz);
  if (m_pCustomizeBtn != nullptr && GetChevron()->GetCustomizeCmdId() <= 0 &&
      GetChevron()->GetInvisibleButtons().IsEmpty()) {
    GetChevron()->SetCollapsed(TRUE);
    size = CalcSize(!bHorz);
  }
  if ((dwMode & LM_COMMIT) && (m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC) && bHorz)
    m_nMRUWidth = size.cx;
  CRect rectInside(0, 0, 0, 0);
  CalcInsideRect(rectInside, bHorz);
  size.cx -= rectInside.Width();
  size.cy -= rectInside.Height();
  if (dwMode & LM_STRETCH) {
    if (bHorz)
      size.cx = std::max<LONG>(size.cx, kStretched);
    else
      size.cy = std::max<LONG>(size.cy, kStretched);
  }
  UpdateAccelKeys();
  return size;
}

CSize CKitToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

void CKitToolBar::CalcSizeForLength(CSize& size, int nLength, BOOL bLengthIsHeight) {
  if (m_pCustomizeBtn != nullptr) GetChevron()->SetCollapsed(FALSE);
  m_nMaxBtnHeight = CalcMaxButtonHeight();
  SizeToLength(nLength, bLengthIsHeight);
  size = CalcSize(!IsHorizontal());
  if (GetParentDockBar() == nullptr) m_nMRUWidth = IsHorizontal() ? size.cx : size.cy;
}

void CKitToolBar::AdjustLocations() {
  if (GetSafeHwnd() == nullptr) return;
  if (m_Buttons.IsEmpty()) {
    UpdateTooltips();
    return;
  }
  CRect rectClient;
  GetClientRect(&rectClient);
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const BOOL bHorz = IsHorizontal();
  const BOOL bFloating = IsFloating();
  const int nRowHeight = GetRowHeight();
  const int nColumnWidth = GetColumnWidth();
  const auto buttons = MeasureLayout(pDC, CSize(nColumnWidth, nRowHeight), bHorz, !bHorz);
  m_Layout.SetCellSize(nColumnWidth, nRowHeight);
  // A label below the image fits in the row.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->m_bTextBelow && bHorz) m_Layout.Buttons()[i].sizeHorz.cy = nRowHeight;

  CKitToolBarLayout::Placing placing;
  placing.rectClient = rectClient;
  placing.bOverflow = !bFloating && !g_bKitToolbarCustomizeMode && m_pCustomizeBtn != nullptr;
  placing.bNoChevron = bFloating || g_bKitToolbarCustomizeMode;
  placing.bCenterRows = bFloating && m_bTextLabels;
  if (m_pCustomizeBtn != nullptr) placing.bChevronHasCommand = GetChevron()->GetCustomizeCmdId() > 0;
  if (placing.bOverflow) {
    GetChevron()->GetInvisibleButtons().RemoveAll();
    GetChevron()->SetCollapsed(FALSE);
    placing.sizeChevron = m_pCustomizeBtn->OnCalculateSize(
        pDC, bHorz ? CSize(rectClient.Width(), nRowHeight) : CSize(nColumnWidth, rectClient.Height()), bHorz);
  }
  m_Layout.Place(placing);

  for (size_t i = 0; i < buttons.size(); ++i) {
    CKitToolbarButton* p = buttons[i];
    const CKitToolBarLayout::Button& placed = m_Layout.Buttons()[i];
    if (placed.bHidden) GetChevron()->GetInvisibleButtons().AddTail(p);
    p->SetHidden(placed.bHidden);
    if (placed.rect != p->Rect()) p->SetRect(placed.rect);
  }
  if (m_pCustomizeBtn != nullptr) {
    m_pCustomizeBtn->SetHidden(m_Layout.IsChevronHidden());
    m_pCustomizeBtn->SetRect(m_Layout.GetChevronRect());
  }
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  UpdateTooltips();
}

void CKitToolBar::AdjustLayout() {
  const BOOL bHorz = IsHorizontal();
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (!IsLayoutSeparator(p)) p->m_bTextBelow = m_bTextLabels && bHorz;
  }
  if (GetSafeHwnd() == nullptr) return;
  // A rebar host sizes its band itself; every other host is fitted here.
  if (!IsRebarHosted()) AdjustSize();
  AdjustLocations();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CKitToolBar::AdjustSize() {
  CWnd* pParent = GetParent();
  CFrameWnd* pFrame = GetParentFrame();
  if (pParent == nullptr || pFrame == nullptr) return;
  const BOOL bHorz = IsHorizontal();
  CSize size = CalcFixedLayout(GetParentDockBar() == nullptr, bHorz);
  CRect rectParent;
  pParent->GetClientRect(&rectParent);
  if (size.cx == kStretched)
    size.cx = m_nMaxLen > 0 ? std::min<int>(m_nMaxLen, rectParent.Width()) : rectParent.Width();
  if (size.cy == kStretched)
    size.cy = m_nMaxLen > 0 ? std::min<int>(m_nMaxLen, rectParent.Height()) : rectParent.Height();

  CRect rectWnd;
  GetWindowRect(&rectWnd);
  if ((bHorz ? rectWnd.Height() != size.cy : rectWnd.Width() != size.cx) || rectWnd.Size() != size) {
    if (!g_bKitToolbarCustomizeMode) {
      CSize sizeMin;
      GetMinSize(sizeMin);
      size.cx = std::max(size.cx, sizeMin.cx);
      size.cy = std::max(size.cy, sizeMin.cy);
    }
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    StoreFullSizeRect();
  }
  CKitDockBar* pDockBar = GetParentDockBar();
  if (pDockBar != nullptr && GetDockBarRow() != nullptr && IsVisible()) {
    pDockBar->ResizeRow(GetDockBarRow(), bHorz ? size.cy : size.cx);
    return;
  }
  auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pParent);
  if (pMiniFrame != nullptr && g_bKitToolbarCustomizeMode) {
    // While the bars are customized a floating bar's frame is fitted to the bar's buttons, which
    // the user adds and removes; otherwise the frame keeps the size it was given.
    pMiniFrame->SizeToContent();
    pMiniFrame->RecalcLayout();
    pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  if (pParent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
    pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return;
  }
  pFrame->RecalcLayout();
}

void CKitToolBar::AdjustLayoutNow() {
  if (IsFloating())
    AdjustLayout();
  else
    ResetSize(TRUE);
}
