// CKitToolBar: measuring, wrapping, sizing to a length and placing the buttons.
#include <algorithm>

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

// Measures the buttons, breaks them into rows and gives each one a rectangle. Every size comes
// from a button's OnCalculateSize. WrapToolBar records the row breaks in m_bWrap, SizeToLength
// tries widths until one suits, and CalcSize adds up the rows those marks describe. CalcSize also
// relies on m_nMaxBtnHeight and m_bDrawTextLabels, so CalcLayout and CalcSizeForLength refresh
// them first. AdjustLayout then sizes the window before AdjustLocations places the buttons,
// because placing reads the client area.
constexpr int kStretched = 32767;
// Rows of a wrapped bar stand this far apart beyond the row height.
constexpr int kRowGap = 5;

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
  // Without an owned context there is nothing to restore or delete, so pDC is left as it is.
  if (pOwned == nullptr) return;
  // The shared font must leave the context before the context is destroyed.
  pDC->SelectObject(pOldFont);
  delete pOwned;
}

// Finds the tallest button with its label below, for CalcSize to use as the height of every
// button. The result is 0 when labels are off or the bar is vertical. Callers store it in
// m_nMaxBtnHeight, while the tall-row flag is set here as a side effect.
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
  // Rows count as tall only when a label really needs more than the button height: with 22-pixel
  // buttons a maximum of 38 sets the flag, a maximum of 22 does not.
  m_bDrawTextLabels = nMax > sizeButton.cy;
  return nMax;
}

// Fills rows greedily, marks the last button of each full row with m_bWrap and returns the number
// of rows. The marks stay on the buttons, so the latest call decides what CalcSize and
// AdjustLocations see. With a width of 50 and three 23-pixel buttons, the third would reach 69, so
// the second gets the mark and the result is 2.
int CKitToolBar::WrapToolBar(int nWidth, int nHeight, CDC* pDCIn, int nColumnWidth, int nRowHeight) {
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = pDCIn != nullptr ? pDCIn : PrepareMeasureDC(pOwned, pOldFont);
  if (nColumnWidth < 0) nColumnWidth = GetColumnWidth();
  if (nRowHeight < 0) nRowHeight = GetRowHeight();
  const BOOL bHorz = IsHorizontal();
  const BOOL bFloating = IsFloating();
  // A docked horizontal bar keeps room for its chevron, so the buttons wrap at a smaller width
  // than the caller passed.
  if (bHorz && !bFloating && m_pCustomizeBtn != nullptr)
    nWidth -= m_pCustomizeBtn->OnCalculateSize(pDC, CSize(nColumnWidth, nRowHeight), TRUE).cx;
  const int nLimit = bFloating ? kStretched : nHeight;

  int nResult = 0, x = 0, y = 0;
  CKitToolbarButton* pPrev = nullptr;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p == m_pCustomizeBtn && pos == nullptr) break;
    // Cleared before the visibility test, so an invisible button does not keep a break from an
    // earlier wrap.
    p->m_bWrap = FALSE;
    if (!p->IsVisible()) continue;
    CSize size = p->OnCalculateSize(pDC, CSize(nColumnWidth, nRowHeight), bHorz);
    if (x == 0 && IsLayoutSeparator(p)) size = CSize(0, 0);
    // A separator never starts a new row; it may run past the width instead. The first visible
    // button never breaks either, as there is no previous button to carry the mark. When the
    // height limit is reached, the remaining buttons stay on the current row.
    if (x + size.cx > nWidth && !IsLayoutSeparator(p) && y + size.cy < nLimit && pPrev != nullptr) {
      pPrev->m_bWrap = TRUE;
      ++nResult;
      y += size.cy + kRowGap;
      x = 0;
    }
    x += size.cx;
    pPrev = p;
  }
  if (pOwned != nullptr) ReleaseMeasureDC(pOwned, pDC, pOldFont);
  return nResult + 1;
}

// Chooses a wrap width for the given length and leaves the matching m_bWrap marks behind. The
// length is a height or a width, and both cases measure the bar in horizontal rows.
void CKitToolBar::SizeToLength(int nLength, BOOL bLengthIsHeight) {
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const int nColumnWidth = GetColumnWidth();
  const int nRowHeight = GetRowHeight();
  int nWidth;
  if (bLengthIsHeight) {
    WrapToolBar(kStretched, kStretched, pDC, nColumnWidth, nRowHeight);
    CSize size = CalcSize(FALSE);
    nWidth = size.cx;
    // One long row is the lowest layout. If it is lower than the wanted height, the width grows
    // from one button in button-sized steps, and the first layout that is low enough wins. The
    // second exit condition ends the search once the width has passed that of the single row.
    if (size.cy < nLength) {
      const int nStep = std::max<int>(1, GetButtonSize().cx);
      for (int nTry = nStep;; nTry += nStep) {
        WrapToolBar(nTry, kStretched, pDC, nColumnWidth, nRowHeight);
        size = CalcSize(FALSE);
        if (size.cy <= nLength || nTry > nWidth + nStep) break;
      }
      nWidth = size.cx;
    }
  } else {
    const int nRowsAtZero = WrapToolBar(0, kStretched, pDC, nColumnWidth, nRowHeight);
    const int nRows = WrapToolBar(nLength, kStretched, pDC, nColumnWidth, nRowHeight);
    // Width 0 gives the most rows. If the requested width gives just as many, there is nothing to
    // narrow and its marks stand.
    if (nRowsAtZero != nRows) {
      // Binary search for the narrowest width that still gives nRows, which trims empty space at
      // the right. With three 23-pixel buttons, no chevron and a length of 60, there are two rows;
      // the search tries 30, 45, 52, 48 and 46, then 45 again, and settles on 46.
      int nLow = 0, nHigh = nLength;
      while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        if (WrapToolBar(nMid, kStretched, pDC, nColumnWidth, nRowHeight) == nRows) {
          nHigh = nMid;
        } else if (nLow == nMid) {
          // The bounds are adjacent and the last trial used the failing width, so the marks must
          // be made again at nHigh before CalcSize reads them.
          WrapToolBar(nHigh, kStretched, pDC, nColumnWidth, nRowHeight);
          break;
        } else {
          nLow = nMid;
        }
      }
    }
    nWidth = CalcSize(FALSE).cx;
  }
  WrapToolBar(nWidth, kStretched, pDC, nColumnWidth, nRowHeight);
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
}

// Adds up the layout from the existing m_bWrap marks without changing them, so the bar must be
// wrapped first. Docked vertically it is a single column and the marks are ignored. The result is
// at least one column by one row, and an empty bar takes the size of one button.
CSize CKitToolBar::CalcSize(BOOL bVertDock) {
  if (m_Buttons.IsEmpty()) return GetButtonSize();
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const int nColumnWidth = GetColumnWidth();
  const int nRowHeight = GetRowHeight();
  // With tall rows the buttons are measured against the plain button size, as in
  // CalcMaxButtonHeight, and their height is then replaced by the common maximum.
  const CSize sizeDefault(nColumnWidth, m_bDrawTextLabels ? GetButtonSize().cy : nRowHeight);
  CSize sizeResult(nColumnWidth, nRowHeight);
  // The flow starts one pixel in, matching nStart in AdjustLocations; change both together.
  int nFlow = 1, nRowTop = 0;
  const BOOL bFloating = IsFloating();
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    // A floating bar shows no chevron, so its size leaves it out.
    if (bFloating && p == m_pCustomizeBtn && pos == nullptr) break;
    CSize size = p->OnCalculateSize(pDC, sizeDefault, !bVertDock);
    if (m_bDrawTextLabels) size.cy = m_nMaxBtnHeight;
    if (bVertDock) {
      sizeResult.cx = std::max<LONG>(sizeResult.cx, size.cx);
      sizeResult.cy = std::max<LONG>(sizeResult.cy, nFlow + size.cy);
      nFlow += size.cy;
    } else {
      // A separator that opens a row or ends one takes no room.
      if (IsLayoutSeparator(p) && (nFlow == 1 || p->m_bWrap)) size = CSize(0, 0);
      nFlow += size.cx;
      sizeResult.cx = std::max<LONG>(sizeResult.cx, nFlow);
      sizeResult.cy = std::max<LONG>(sizeResult.cy, nRowTop + size.cy);
      if (p->m_bWrap) {
        // Same row step as in AdjustLocations: with a row height of 22 the second row starts at
        // 27, so two rows of 22-pixel buttons are 49 high.
        nRowTop += nRowHeight + kRowGap;
        nFlow = 1;
      }
    }
  }
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  return sizeResult;
}

CSize CKitToolBar::CalcLayout(DWORD dwMode, int nLength) {
  // The chevron is expanded first so that it is measured at its full size; it may be collapsed
  // again below.
  if (m_pCustomizeBtn != nullptr) GetChevron()->SetCollapsed(FALSE);
  m_nMaxBtnHeight = CalcMaxButtonHeight();
  const BOOL bHorz = (dwMode & LM_HORZ) != 0;
  // A bar of fixed size skips the wrapping and keeps the marks it already has.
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
      // An empty rectangle sent through CalcInsideRect gives the border sizes as its width and
      // height. They are added here to turn a window length into a content length, and subtracted
      // at the end to turn the content size back into a window size, so the two signs must stay
      // opposite.
      CRect rectInside(0, 0, 0, 0);
      CalcInsideRect(rectInside, bHorz);
      const BOOL bHeight = (dwMode & LM_LENGTHY) != 0;
      SizeToLength(nLength + (bHeight ? rectInside.Height() : rectInside.Width()), bHeight);
    } else {
      SizeToLength((m_dwStyle & CBRS_FLOATING) ? m_nMRUWidth : (bHorz ? kStretched : 0), FALSE);
    }
  }
  CSize size = CalcSize(!bHorz);
  // A chevron with no command and no hidden buttons has nothing to offer, so it collapses and the
  // bar is measured again without its full width.
  if (m_pCustomizeBtn != nullptr && GetChevron()->GetCustomizeCmdId() <= 0 &&
      GetChevron()->GetInvisibleButtons().IsEmpty()) {
    GetChevron()->SetCollapsed(TRUE);
    size = CalcSize(!bHorz);
  }
  // Only a committed layout of a floating, dynamic, horizontal bar is remembered. The width is
  // stored before the borders are applied, since SizeToLength takes a content width.
  if ((dwMode & LM_COMMIT) && (m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC) && bHorz)
    m_nMRUWidth = size.cx;
  CRect rectInside(0, 0, 0, 0);
  CalcInsideRect(rectInside, bHorz);
  size.cx -= rectInside.Width();
  size.cy -= rectInside.Height();
  // The stretched side becomes at least 32767, the value AdjustSize looks for and replaces with
  // the parent's extent.
  if (dwMode & LM_STRETCH) {
    if (bHorz)
      size.cx = std::max<LONG>(size.cx, kStretched);
    else
      size.cy = std::max<LONG>(size.cy, kStretched);
  }
  UpdateAccelKeys();
  return size;
}

// Passes no length and no docking flags, so a dynamic bar falls to the last choice in CalcLayout:
// its remembered width when floating, otherwise one row or one column.
CSize CKitToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

// Prepares the measurements as CalcLayout does, but answers the content size without borders and
// leaves the chevron expanded. A bar outside a dock bar also remembers the result, as a width when
// horizontal and as a height when vertical.
void CKitToolBar::CalcSizeForLength(CSize& size, int nLength, BOOL bLengthIsHeight) {
  if (m_pCustomizeBtn != nullptr) GetChevron()->SetCollapsed(FALSE);
  m_nMaxBtnHeight = CalcMaxButtonHeight();
  SizeToLength(nLength, bLengthIsHeight);
  size = CalcSize(!IsHorizontal());
  if (GetParentDockBar() == nullptr) m_nMRUWidth = IsHorizontal() ? size.cx : size.cy;
}

// Gives each button its final rectangle inside the current client area, following the m_bWrap
// marks, and rebuilds the chevron's hidden list. It needs a window, and the window should already
// have its new size.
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
  const int nStart = bHorz ? rectClient.left + 1 : rectClient.top + 1;
  int nFlow = nStart, nRowTop = rectClient.top;
  const int nRowHeight = GetRowHeight();
  const int nColumnWidth = GetColumnWidth();
  const CSize sizeDefault(nColumnWidth, nRowHeight);

  // Buttons are hidden only on a docked bar with a chevron, outside customization. In every other
  // case they keep their place even beyond the client edge.
  const BOOL bOverflow = !bFloating && !g_bKitToolbarCustomizeMode && m_pCustomizeBtn != nullptr;
  CSize sizeCustomize(0, 0);
  if (bOverflow) {
    GetChevron()->GetInvisibleButtons().RemoveAll();
    GetChevron()->SetCollapsed(FALSE);
    sizeCustomize = m_pCustomizeBtn->OnCalculateSize(
        pDC, bHorz ? CSize(rectClient.Width(), nRowHeight) : CSize(nColumnWidth, rectClient.Height()), bHorz);
  }

  BOOL bPrevSeparator = TRUE;  // the flow's start counts as a separator
  POSITION posRowStart = m_Buttons.GetHeadPosition();
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p == m_pCustomizeBtn) break;
    CSize size = p->OnCalculateSize(pDC, sizeDefault, bHorz);
    if (p->m_bTextBelow && bHorz) size.cy = nRowHeight;
    const BOOL bSep = IsLayoutSeparator(p);
    // Separators at the start of a row, or directly after another separator, shrink to nothing.
    if (bSep && (nFlow == nStart || bPrevSeparator)) size = CSize(0, 0);
    // Invisible and zero-sized items do not count here, so two separators with only invisible
    // buttons between them still show as one.
    if (p->IsVisible() && size != CSize(0, 0)) bPrevSeparator = bSep;

    BOOL bHide = FALSE;
    if (bOverflow) {
      // A chevron without command and with nothing hidden yet takes no room for this button.
      CSize sizeChevron = sizeCustomize;
      // pos is already the next entry, so this holds for the last button before the chevron. That
      // button may use the chevron's room if nothing has been hidden so far.
      if (GetChevron()->GetCustomizeCmdId() <= 0 && GetChevron()->GetInvisibleButtons().IsEmpty() &&
          pos == m_Buttons.GetTailPosition())
        sizeChevron = CSize(0, 0);
      // A hidden button does not advance the flow, so a narrower one after it can still be placed.
      // With a right edge of 100 and a chevron of 12 the limit is 88: from 70 a 23-pixel button is
      // hidden, while a 6-pixel separator still fits.
      if (bHorz ? nFlow + size.cx > rectClient.right - sizeChevron.cx
                : nFlow + size.cy > rectClient.bottom - sizeChevron.cy)
        bHide = TRUE;
    }
    CRect rect;
    if (bHide) {
      GetChevron()->GetInvisibleButtons().AddTail(p);
      rect.SetRectEmpty();
    } else if (bHorz) {
      rect.SetRect(nFlow, nRowTop, nFlow + size.cx, nRowTop + size.cy);
      nFlow += size.cx;
    } else {
      rect.SetRect(rectClient.left, nFlow, rectClient.left + size.cx, nFlow + size.cy);
      nFlow += size.cy;
    }
    p->SetHidden(bHide);
    if (rect != p->Rect()) p->SetRect(rect);

    const BOOL bLast = pos == nullptr || m_Buttons.GetAt(pos) == m_pCustomizeBtn;
    if (bHorz && (p->m_bWrap || bLast)) {
      if (bFloating && m_bTextLabels) {
        // Centres the finished row of a floating bar with labels. For a right edge of 100, a start
        // of 1 and buttons 46 wide in total, the row moves (100 - 46 - 1) / 2 = 26 pixels.
        const int nShift = (rectClient.right - (nFlow - nStart) - nStart) / 2;
        if (nShift > 0) {
          for (POSITION posShift = posRowStart; posShift != nullptr;) {
            auto* q = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(posShift));
            CRect r = q->Rect();
            r.OffsetRect(nShift, 0);
            q->SetRect(r);
            if (q == p) break;
          }
        }
      }
      nRowTop += nRowHeight + kRowGap;
      nFlow = nStart;
      bPrevSeparator = TRUE;
      posRowStart = pos;
    }
  }

  if (m_pCustomizeBtn != nullptr) {
    // Decided after the loop, because only then is it known whether any button was hidden.
    const BOOL bHideChevron =
        (GetChevron()->GetCustomizeCmdId() <= 0 && GetChevron()->GetInvisibleButtons().IsEmpty()) || bFloating ||
        g_bKitToolbarCustomizeMode;
    CRect rect;
    if (bHideChevron) {
      rect.SetRectEmpty();
    } else if (bHorz) {
      rect.SetRect(rectClient.right - sizeCustomize.cx, rectClient.top, rectClient.right - 1, rectClient.bottom);
    } else {
      rect.SetRect(rectClient.left, rectClient.bottom - 1 - sizeCustomize.cy, rectClient.right, rectClient.bottom - 1);
    }
    m_pCustomizeBtn->SetHidden(bHideChevron);
    m_pCustomizeBtn->SetRect(rect);
  }
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  UpdateTooltips();
}

// Sets the label position on the buttons before anything is measured, since it affects their size,
// and does so even when there is no window yet. Then it fits the window, places the buttons and
// repaints at once.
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

// Fits the window to its layout, then lets whatever holds the bar adapt: the dock row, the mini
// frame or the main frame. Nothing happens while the bar has no parent or parent frame.
void CKitToolBar::AdjustSize() {
  CWnd* pParent = GetParent();
  CFrameWnd* pFrame = GetParentFrame();
  if (pParent == nullptr || pFrame == nullptr) return;
  const BOOL bHorz = IsHorizontal();
  CSize size = CalcFixedLayout(GetParentDockBar() == nullptr, bHorz);
  CRect rectParent;
  pParent->GetClientRect(&rectParent);
  // A stretched side takes the parent's extent, limited by m_nMaxLen when that is set: a maximum
  // of 300 in a parent 800 wide gives 300.
  if (size.cx == kStretched)
    size.cx = m_nMaxLen > 0 ? std::min<int>(m_nMaxLen, rectParent.Width()) : rectParent.Width();
  if (size.cy == kStretched)
    size.cy = m_nMaxLen > 0 ? std::min<int>(m_nMaxLen, rectParent.Height()) : rectParent.Height();

  CRect rectWnd;
  GetWindowRect(&rectWnd);
  if ((bHorz ? rectWnd.Height() != size.cy : rectWnd.Width() != size.cx) || rectWnd.Size() != size) {
    // During customization the minimum size is not enforced, so the bar can shrink to its buttons.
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
  // A dock row only needs the bar's thickness: its height when horizontal, its width when
  // vertical.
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
