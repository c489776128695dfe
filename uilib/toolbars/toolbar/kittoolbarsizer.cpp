// CKitToolBarSizer: measuring a toolbar's buttons into its layout (CKitToolBarLayout), which
// wraps and places them, and sizing the bar and its frame to the result.
#include "uilib/toolbars/toolbar/kittoolbarsizer.h"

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
CDC* CKitToolBarSizer::PrepareMeasureDC(CClientDC*& pOwned, CFont*& pOldFont) {
  // The caller owns the DC and hands it back to ReleaseMeasureDC together with the old font. The
  // returned pointer is the same object as pOwned.
  pOwned = new CClientDC(m_bar.GetSafeHwnd() != nullptr ? &m_bar : nullptr);
  CFont* pFont = m_bar.IsHorizontal() ? &KitGlobalData().fontRegular : &KitGlobalData().fontVert;
  pOldFont = pOwned->SelectObject(pFont);
  return pOwned;
}

void CKitToolBarSizer::ReleaseMeasureDC(CClientDC* pOwned, CDC* pDC, CFont* pOldFont) {
  if (pOwned == nullptr) return;
  // The bar's font is a shared one, so it is taken out of the DC before the DC is deleted.
  pDC->SelectObject(pOldFont);
  delete pOwned;
}

// Measures the buttons that carry their text below the image and returns the greatest height, or 0
// for a bar without labels or a vertical one. It also decides m_bDrawTextLabels, which the sizing
// methods read, so it has to run before them.
int CKitToolBarSizer::CalcMaxButtonHeight() {
  m_bar.m_bDrawTextLabels = FALSE;
  if (!m_bar.m_bTextLabels || !m_bar.IsHorizontal()) return 0;
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const CSize sizeButton = m_bar.GetButtonSize();
  int nMax = 0;
  for (POSITION pos = m_bar.GetAllButtons().GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_bar.GetAllButtons().GetNext(pos));
    if (!p->m_bTextBelow) continue;
    // An empty label would be measured too low, so the default text is asked for first.
    if (p->m_strText.IsEmpty()) m_bar.OnSetDefaultButtonText(p);
    nMax = std::max<int>(nMax, p->OnCalculateSize(pDC, sizeButton, TRUE).cy);
  }
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  // Labels count only when they make a button higher than the plain size: with buttons 22 high, a
  // tallest measure of 35 turns the flag on, while 22 leaves it off although 22 is still returned.
  m_bar.m_bDrawTextLabels = nMax > sizeButton.cy;
  return nMax;
}

// Refills the layout from the bar's button list. The returned pointers stand in the same order as
// m_Layout.Buttons(), so callers match the two by index; the chevron is in neither. Cell size and
// label height are not touched here, and callers that need them set them afterwards.
std::vector<CKitToolbarButton*> CKitToolBarSizer::MeasureLayout(CDC* pDC, const CSize& sizeDefault, BOOL bHorzSizes,
                                                           BOOL bVertSizes) {
  const BOOL bHorz = m_bar.IsHorizontal();
  m_Layout.SetHorizontal(bHorz);
  m_Layout.SetFloating(m_bar.IsFloating());
  m_Layout.Buttons().clear();
  m_Layout.SetChevron(nullptr);
  std::vector<CKitToolbarButton*> buttons;
  for (POSITION pos = m_bar.GetAllButtons().GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_bar.GetAllButtons().GetNext(pos));
    CKitToolBarLayout::Button button;
    // The bar's own orientation is measured last: a measure leaves the text-below size the
    // button draws with.
    const BOOL bOther = bHorz ? bVertSizes : bHorzSizes;
    const BOOL bOwn = bHorz ? bHorzSizes : bVertSizes;
    if (bOther) (bHorz ? button.sizeVert : button.sizeHorz) = p->OnCalculateSize(pDC, sizeDefault, !bHorz);
    if (bOwn) (bHorz ? button.sizeHorz : button.sizeVert) = p->OnCalculateSize(pDC, sizeDefault, bHorz);
    button.bSeparator = (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0;
    // Carries over the wraps of the last run, because CalcSize measures the rows as they stand
    // without wrapping again.
    button.bWrap = p->m_bWrap;
    // The customize button counts as the chevron only at the end of the list, where GetNext has
    // left pos null; elsewhere it is laid out like the other buttons.
    if (p == m_bar.GetCustomizeButton() && pos == nullptr) {
      m_Layout.SetChevron(&button);  // takes the room it measures, shown or not
    } else {
      button.bVisible = p->IsVisible();
      m_Layout.Buttons().push_back(button);
      buttons.push_back(p);
    }
  }
  return buttons;
}

// Expects the list MeasureLayout returned for the layout's present contents, since the two are
// paired by index.
void CKitToolBarSizer::ApplyLayoutWraps(const std::vector<CKitToolbarButton*>& buttons) {
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->m_bWrap = m_Layout.Buttons()[i].bWrap;
}

// A negative column width or row height stands for the bar's own. A DC passed in is used with the
// font it has selected and is not released here; without one, a measuring DC is made and freed
// again.
int CKitToolBarSizer::Wrap(int nWidth, int nHeight, CDC* pDCIn, int nColumnWidth, int nRowHeight) {
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = pDCIn != nullptr ? pDCIn : PrepareMeasureDC(pOwned, pOldFont);
  if (nColumnWidth < 0) nColumnWidth = m_bar.GetColumnWidth();
  if (nRowHeight < 0) nRowHeight = m_bar.GetRowHeight();
  const BOOL bHorz = m_bar.IsHorizontal();
  const auto buttons = MeasureLayout(pDC, CSize(nColumnWidth, nRowHeight), bHorz, !bHorz);
  const int nRows = m_Layout.Wrap(nWidth, nHeight);
  ApplyLayoutWraps(buttons);
  if (pOwned != nullptr) ReleaseMeasureDC(pOwned, pDC, pOldFont);
  return nRows;
}

void CKitToolBarSizer::SizeToLength(int nLength, BOOL bLengthIsHeight) {
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const int nColumnWidth = m_bar.GetColumnWidth();
  const int nRowHeight = m_bar.GetRowHeight();
  // Both orientations are needed even for one bar: the layout wraps with the sizes of the bar's
  // own orientation, but WrapToLength reads the result with CalcSize(FALSE), which adds up the
  // horizontal ones.
  const auto buttons = MeasureLayout(pDC, CSize(nColumnWidth, nRowHeight), TRUE, TRUE);
  // Has to come before WrapToLength, whose search calls CalcSize and so depends on the cell size
  // and label height.
  m_Layout.SetCellSize(nColumnWidth, nRowHeight);
  m_Layout.SetLabelHeight(m_bar.m_bDrawTextLabels ? m_bar.m_nMaxBtnHeight : 0);
  // When the length is a height, the search widens the bar by one button width at a time.
  m_Layout.WrapToLength(nLength, bLengthIsHeight, m_bar.GetButtonSize().cx);
  ApplyLayoutWraps(buttons);
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
}

// Measures the bar with the wraps its buttons have now and changes none of them, so the list
// MeasureLayout returns is not needed. Only the orientation asked for is measured, which need not
// be the bar's own.
CSize CKitToolBarSizer::CalcSize(BOOL bVertDock) {
  if (m_bar.GetAllButtons().IsEmpty()) return m_bar.GetButtonSize();
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const int nColumnWidth = m_bar.GetColumnWidth();
  const int nRowHeight = m_bar.GetRowHeight();
  // With labels on, the plain button height is enough as the default, because the layout replaces
  // each height by the label height.
  const CSize sizeDefault(nColumnWidth, m_bar.m_bDrawTextLabels ? m_bar.GetButtonSize().cy : nRowHeight);
  MeasureLayout(pDC, sizeDefault, !bVertDock, bVertDock);
  m_Layout.SetCellSize(nColumnWidth, nRowHeight);
  m_Layout.SetLabelHeight(m_bar.m_bDrawTextLabels ? m_bar.m_nMaxBtnHeight : 0);
  const CSize size = m_Layout.CalcSize(bVertDock);
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  return size;
}

// Wraps the rows for the given mode, measures them, then adjusts the result for borders and
// stretching. The steps depend on each other: the chevron is expanded and the label height renewed
// before the wrapping, and the size is read only after it. A bar of fixed size skips the wrapping
// and keeps its rows.
CSize CKitToolBarSizer::CalcLayout(DWORD dwMode, int nLength) {
  if (m_bar.GetCustomizeButton() != nullptr) m_bar.GetChevron()->SetCollapsed(FALSE);
  m_bar.m_nMaxBtnHeight = m_bar.CalcMaxButtonHeight();
  const BOOL bHorz = (dwMode & LM_HORZ) != 0;
  if (!(m_bar.GetBarStyle() & CBRS_SIZE_FIXED)) {
    if (!(m_bar.GetBarStyle() & CBRS_SIZE_DYNAMIC)) {
      // kStretched keeps the buttons in one row, while 0 ends a row as early as possible.
      SizeToLength(bHorz ? kStretched : 0, FALSE);
    } else if (dwMode & LM_MRUWIDTH) {
      SizeToLength(m_bar.GetMRUWidth(), FALSE);
    } else if (dwMode & LM_HORZDOCK) {
      SizeToLength(kStretched, FALSE);
    } else if (dwMode & LM_VERTDOCK) {
      SizeToLength(0, FALSE);
    } else if (nLength != -1) {
      CRect rectInside(0, 0, 0, 0);
      // Starting from an empty rectangle leaves just the borders' effect: borders of 2 on each
      // side shrink it to a width of -4. Adding that to the length takes the borders off, and
      // subtracting it from the size further down puts them on.
      m_bar.CalcInsideRect(rectInside, bHorz);
      const BOOL bHeight = (dwMode & LM_LENGTHY) != 0;
      SizeToLength(nLength + (bHeight ? rectInside.Height() : rectInside.Width()), bHeight);
    } else {
      SizeToLength((m_bar.GetBarStyle() & CBRS_FLOATING) ? m_bar.GetMRUWidth() : (bHorz ? kStretched : 0), FALSE);
    }
  }
  CSize size = m_bar.CalcSize(!bHorz);
  if (m_bar.GetCustomizeButton() != nullptr && m_bar.GetChevron()->GetCustomizeCmdId() <= 0 &&
      m_bar.GetChevron()->GetInvisibleButtons().IsEmpty()) {
    // The list of invisible buttons comes from the last PlaceButtons. With nothing in it and no
    // command the chevron has no use, so it is collapsed and the size is taken again without its
    // full room.
    m_bar.GetChevron()->SetCollapsed(TRUE);
    size = m_bar.CalcSize(!bHorz);
  }
  // Stored before the borders are added, because SizeToLength takes this width back as a length
  // without borders.
  if ((dwMode & LM_COMMIT) && (m_bar.GetBarStyle() & CBRS_FLOATING) && (m_bar.GetBarStyle() & CBRS_SIZE_DYNAMIC) && bHorz)
    m_bar.SetMRUWidth(size.cx);
  CRect rectInside(0, 0, 0, 0);
  m_bar.CalcInsideRect(rectInside, bHorz);
  size.cx -= rectInside.Width();
  size.cy -= rectInside.Height();
  // kStretched in the result means as long as the parent allows; FitToParent looks for exactly
  // this value and replaces it.
  if (dwMode & LM_STRETCH) {
    if (bHorz)
      size.cx = std::max<LONG>(size.cx, kStretched);
    else
      size.cy = std::max<LONG>(size.cy, kStretched);
  }
  m_bar.UpdateAccelKeys();
  return size;
}

// Does the same preparation as CalcLayout for a length given directly, but adds no borders and
// leaves the chevron expanded. The new length is remembered only for a bar that is not in a dock
// bar.
void CKitToolBarSizer::CalcSizeForLength(CSize& size, int nLength, BOOL bLengthIsHeight) {
  if (m_bar.GetCustomizeButton() != nullptr) m_bar.GetChevron()->SetCollapsed(FALSE);
  m_bar.m_nMaxBtnHeight = m_bar.CalcMaxButtonHeight();
  SizeToLength(nLength, bLengthIsHeight);
  size = m_bar.CalcSize(!m_bar.IsHorizontal());
  if (m_bar.GetParentDockBar() == nullptr) m_bar.SetMRUWidth(m_bar.IsHorizontal() ? size.cx : size.cy);
}

// Measures the buttons, lets the layout place them in the present client rectangle and copies the
// rectangles and hidden flags back. It relies on the wraps already set and does not renew them, so
// the window has to be sized and the rows wrapped before this runs.
void CKitToolBarSizer::PlaceButtons() {
  if (m_bar.GetSafeHwnd() == nullptr) return;
  if (m_bar.GetAllButtons().IsEmpty()) {
    m_bar.UpdateTooltips();
    return;
  }
  CRect rectClient;
  m_bar.GetClientRect(&rectClient);
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  const BOOL bHorz = m_bar.IsHorizontal();
  const BOOL bFloating = m_bar.IsFloating();
  const int nRowHeight = m_bar.GetRowHeight();
  const int nColumnWidth = m_bar.GetColumnWidth();
  const auto buttons = MeasureLayout(pDC, CSize(nColumnWidth, nRowHeight), bHorz, !bHorz);
  m_Layout.SetCellSize(nColumnWidth, nRowHeight);
  // A label below the image fits in the row.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->m_bTextBelow && bHorz) m_Layout.Buttons()[i].sizeHorz.cy = nRowHeight;

  CKitToolBarLayout::Placing placing;
  placing.rectClient = rectClient;
  // Buttons move into the chevron only in a docked bar outside customization; in the other cases
  // bNoChevron hides the chevron, and the buttons are placed even where they do not fit.
  placing.bOverflow = !bFloating && !g_bKitToolbarCustomizeMode && m_bar.GetCustomizeButton() != nullptr;
  placing.bNoChevron = bFloating || g_bKitToolbarCustomizeMode;
  placing.bCenterRows = bFloating && m_bar.m_bTextLabels;
  if (m_bar.GetCustomizeButton() != nullptr) placing.bChevronHasCommand = m_bar.GetChevron()->GetCustomizeCmdId() > 0;
  if (placing.bOverflow) {
    // The list is filled anew after Place, so the old entries have to go or buttons would appear
    // twice. The chevron is expanded before it is measured, since a collapsed one would reserve
    // too little room.
    m_bar.GetChevron()->GetInvisibleButtons().RemoveAll();
    m_bar.GetChevron()->SetCollapsed(FALSE);
    placing.sizeChevron = m_bar.GetCustomizeButton()->OnCalculateSize(
        pDC, bHorz ? CSize(rectClient.Width(), nRowHeight) : CSize(nColumnWidth, rectClient.Height()), bHorz);
  }
  m_Layout.Place(placing);

  for (size_t i = 0; i < buttons.size(); ++i) {
    CKitToolbarButton* p = buttons[i];
    const CKitToolBarLayout::Button& placed = m_Layout.Buttons()[i];
    // The layout sets bHidden only with bOverflow, so the list being added to is the one just
    // emptied above.
    if (placed.bHidden) m_bar.GetChevron()->GetInvisibleButtons().AddTail(p);
    p->SetHidden(placed.bHidden);
    if (placed.rect != p->Rect()) p->SetRect(placed.rect);
  }
  if (m_bar.GetCustomizeButton() != nullptr) {
    m_bar.GetCustomizeButton()->SetHidden(m_Layout.IsChevronHidden());
    m_bar.GetCustomizeButton()->SetRect(m_Layout.GetChevronRect());
  }
  ReleaseMeasureDC(pOwned, pDC, pOldFont);
  m_bar.UpdateTooltips();
  m_bar.RedrawCustomizeButton();
}

// Sets where each button's text goes, then fits the window, then places the buttons. The text
// position comes first because CalcMaxButtonHeight and the measuring depend on it; a bar without a
// window stops after that step.
void CKitToolBarSizer::AdjustLayout() {
  const BOOL bHorz = m_bar.IsHorizontal();
  for (POSITION pos = m_bar.GetAllButtons().GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_bar.GetAllButtons().GetNext(pos));
    if (!IsLayoutSeparator(p)) p->m_bTextBelow = m_bar.m_bTextLabels && bHorz;
  }
  if (m_bar.GetSafeHwnd() == nullptr) return;
  // A rebar host sizes its band itself; every other host is fitted here.
  if (!m_bar.IsRebarHosted()) FitToParent();
  // Comes after the fitting, which can change the client rectangle the buttons have to fit in.
  m_bar.AdjustLocations();
  m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

// Resizes the bar's window to its layout and then lets the host follow: the dock bar's row, a mini
// frame, or else the parent frame. Without a parent or a frame it does nothing.
void CKitToolBarSizer::FitToParent() {
  CWnd* pParent = m_bar.GetParent();
  CFrameWnd* pFrame = m_bar.GetParentFrame();
  if (pParent == nullptr || pFrame == nullptr) return;
  const BOOL bHorz = m_bar.IsHorizontal();
  CSize size = m_bar.CalcFixedLayout(m_bar.GetParentDockBar() == nullptr, bHorz);
  CRect rectParent;
  pParent->GetClientRect(&rectParent);
  // A stretched side takes the parent's length, cut at m_nMaxLen when that is set: a maximum of
  // 300 gives 300 in a parent 500 wide and 200 in one 200 wide.
  if (size.cx == kStretched)
    size.cx = m_bar.m_nMaxLen > 0 ? std::min<int>(m_bar.m_nMaxLen, rectParent.Width()) : rectParent.Width();
  if (size.cy == kStretched)
    size.cy = m_bar.m_nMaxLen > 0 ? std::min<int>(m_bar.m_nMaxLen, rectParent.Height()) : rectParent.Height();

  CRect rectWnd;
  m_bar.GetWindowRect(&rectWnd);
  if ((bHorz ? rectWnd.Height() != size.cy : rectWnd.Width() != size.cx) || rectWnd.Size() != size) {
    // The minimum size is not enforced during customization, so the window can then shrink with
    // its buttons.
    if (!g_bKitToolbarCustomizeMode) {
      CSize sizeMin;
      m_bar.GetMinSize(sizeMin);
      size.cx = std::max(size.cx, sizeMin.cx);
      size.cy = std::max(size.cy, sizeMin.cy);
    }
    m_bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bar.StoreFullSizeRect();
  }
  CKitDockBar* pDockBar = m_bar.GetParentDockBar();
  if (pDockBar != nullptr && m_bar.GetDockBarRow() != nullptr && m_bar.IsVisible()) {
    // The row gets the bar's thickness, which is its height when horizontal and its width when
    // vertical. The frame's own layout is not run in this case.
    pDockBar->ResizeRow(m_bar.GetDockBarRow(), bHorz ? size.cy : size.cx);
    return;
  }
  // The cast gives null for a parent of another class, which then goes on to the tests below.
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
  // Reached by a bar directly in a frame, and also by one in a dock bar that has no row yet or is
  // not visible.
  pFrame->RecalcLayout();
}
