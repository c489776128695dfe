/*
 * Measures, draws and activates the button that stands for one auto-hidden pane. Create ties it to
 * a toolbar and a pane, and the side bits given there choose the horizontal or vertical branch in
 * all later work. GetTextSize feeds GetSize, and OnDraw calls GetSize again before it paints, so
 * measuring and drawing must agree on when the text shows. Fills, borders and the text colour come
 * from the current CKitVisualManager, whose button margin selects between two layouts.
 * ShowAttachedWindow slides the pane and hands the new state to the toolbar, where IsActive reads
 * it.
 */
#include "uilib/docking/kitautohidebutton.h"

#include <algorithm>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitglobalutils.h"

IMPLEMENT_DYNCREATE(CKitAutoHideButton, CObject)

// The looks (a lower floor of the library) keep the storage; the switches are the button's.
BOOL& CKitAutoHideButton::m_bTextOnActiveOnly = g_bKitAutoHideButtonShowText;
BOOL& CKitAutoHideButton::m_bOverlappingTabs = g_bKitAutoHideButtonOverlapping;
int& CKitAutoHideButton::m_nButtonMargin = g_nKitAutoHideButtonMargin;

namespace {

// The gradient looks draw a button by its side.
const bool g_bAutoHideButtonHookInstalled = [] {
  // The constant exists so that this runs during static initialisation, before any call. A null
  // button is answered with the bottom side.
  g_KitVisualManager2003Hooks.pfnAutoHideButtonAlignment = [](CKitAutoHideButton* pButton) -> DWORD {
    return pButton != nullptr ? pButton->GetAlignment() : 0x8000;
  };
  return true;
}();

// Gap between the icon and the text when the look gives buttons a margin.
constexpr int kIconGapMarginHorz = 5;
constexpr int kIconGapMarginVert = 7;

// Null stands for "no icon" in GetTextSize, GetSize and OnDraw alike, and a pane that has no
// window yet counts as one without an icon.
HICON PaneSmallIcon(CKitDockingControlBar* pPane) {
  return pPane != nullptr && pPane->GetSafeHwnd() != nullptr ? pPane->GetIcon(FALSE) : nullptr;
}

}  // namespace

BOOL CKitAutoHideButton::Create(CKitAutoHideToolBar* pParentBar, CKitDockingControlBar* pAutoHideWnd,
                                DWORD dwAlignment) {
  m_pParentBar = pParentBar;
  m_pAutoHideWindow = pAutoHideWnd;
  // Other bar style bits in the argument are dropped, so GetAlignment returns side bits only.
  m_dwAlignment = dwAlignment & CBRS_ALIGN_ANY;
  if (pAutoHideWnd != nullptr) pAutoHideWnd->SetAutoHideButtonData(this, pParentBar);
  // GetSize reads the toolbar, the pane and the alignment, so the rectangle can be computed only
  // after these are set.
  m_rect = CRect(CPoint(0, 0), GetSize());
  m_bVisible = TRUE;
  return TRUE;
}

BOOL CKitAutoHideButton::IsActive() const { return m_pParentBar != nullptr && m_pParentBar->m_bRecentState; }

CSize CKitAutoHideButton::GetTextSize() const {
  if (m_pAutoHideWindow == nullptr || m_pParentBar == nullptr || m_pAutoHideWindow->GetSafeHwnd() == nullptr)
    return CSize(0, 0);
  CString strText;
  m_pAutoHideWindow->GetWindowText(strText);
  if (strText.IsEmpty()) return CSize(0, 0);
  CSize size(0, 0);
  {
    // Without a toolbar window the text is measured on the screen's device context. The inner
    // block releases the context as soon as the extent is known.
    CWindowDC dc(m_pParentBar->GetSafeHwnd() != nullptr ? static_cast<CWnd*>(m_pParentBar) : nullptr);
    CFont* pOldFont = dc.SelectObject(IsHorizontal() ? &g_KitGlobalData.fontRegular : &g_KitGlobalData.fontVert);
    size = dc.GetTextExtent(strText);
    dc.SelectObject(pOldFont);
  }
  // The margin is added once to each direction before the swap: a text of 60 by 13 becomes 62 by
  // 15, and 15 by 62 on a vertical button.
  size.cx += m_nMarginSize;
  size.cy += m_nMarginSize;
  // A vertical button's text runs along its height.
  if (!IsHorizontal()) std::swap(size.cx, size.cy);
  // An inactive button keeps only its icon; one without an icon shows its text all the same
  // and keeps the room for it.
  if (!IsActive() && m_bTextOnActiveOnly && PaneSmallIcon(m_pAutoHideWindow) != nullptr) {
    // Only the length goes to 0, as from 62 by 15 to 0 by 15; the thickness stays, so the text
    // does not make a button thinner when its toolbar turns inactive.
    if (IsHorizontal())
      size.cx = 0;
    else
      size.cy = 0;
  }
  return size;
}

CSize CKitAutoHideButton::GetSize() const {
  const int b = m_nBorderSize, t = m_nMarginSize;
  // Border and margin make 4 by 4 to begin with; this is also the whole size of a button without a
  // pane.
  CSize size(t + 2 * b, t + 2 * b);
  if (m_pAutoHideWindow == nullptr) return size;
  const int g = CKitVisualManager::GetInstance()->GetAutoHideButtonMargin();
  const CSize sizeIcon = PaneSmallIcon(m_pAutoHideWindow) != nullptr ? g_KitGlobalData.smallIconSize : CSize(0, 0);
  const CSize sizeText = GetTextSize();
  const BOOL bHorz = IsHorizontal();
  const BOOL bIcon = sizeIcon.cx > 0 || sizeIcon.cy > 0;
  int nExtra = 0;
  if (g != 0) {
    // Here the extra length grows with the thickness, because OnDraw insets the content at both
    // ends in proportion to its height. With a start of 4 and content 16 thick it is 40 / 3 = 13
    // plus the text height.
    const int nStart = bHorz ? size.cy : size.cx;
    const int m = bHorz ? std::max(sizeIcon.cy, sizeText.cy) : std::max(sizeIcon.cx, sizeText.cx);
    nExtra = (2 * (nStart + m)) / 3 + g_KitGlobalData.textHeightHorz;
  } else if (bIcon) {
    const int nTextAlong = bHorz ? sizeText.cx : sizeText.cy;
    // With a 16 by 16 icon and a text of 62 by 15, a horizontal button gets 10 + 16 = 26 extra and
    // is 4 + 62 + 16 + 26 = 108 long. With the text hidden the extra is 3 and the length 23.
    nExtra = nTextAlong > 0 ? m_nTextMargin + (bHorz ? sizeIcon.cx : sizeIcon.cy) : t + 1;
  } else {
    nExtra = t + m_nTextSizeNoIcon;
  }
  if (bHorz) {
    size.cx += sizeText.cx + sizeIcon.cx + nExtra;
    size.cy += std::max(sizeIcon.cy, sizeText.cy);
  } else {
    size.cx += std::max(sizeIcon.cx, sizeText.cx);
    size.cy += sizeText.cy + sizeIcon.cy + nExtra;
  }
  // In a row the button is as thick as the row's thickest bar.
  CKitDockBar* pDockBar = m_pParentBar != nullptr ? m_pParentBar->GetParentDockBar() : nullptr;
  if (CKitDockBarRow* pRow = pDockBar != nullptr ? pDockBar->FindRowOfBar(m_pParentBar) : nullptr) {
    // The row's extra space is not part of the button: in a row with a maximum of 24 and 2 extra,
    // a button 20 thick becomes 22.
    const int nRowThickness = pRow->GetMaxBarThickness() - pRow->GetExtraSpace();
    if (bHorz)
      size.cy = std::max<LONG>(size.cy, nRowThickness);
    else
      size.cx = std::max<LONG>(size.cx, nRowThickness);
  }
  return size;
}

void CKitAutoHideButton::OnDraw(CDC* pDC) {
  if (pDC == nullptr) return;
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  const int g = pLook->GetAutoHideButtonMargin();
  const BOOL bHorz = IsHorizontal();
  const int nGap = g != 0 ? (bHorz ? kIconGapMarginHorz : kIconGapMarginVert) : m_nTextMargin;
  const int t = m_nMarginSize;
  // The size is taken afresh on every paint, because the toolbar's state and the pane's title may
  // have changed since Create.
  m_rect = CRect(CPoint(0, 0), GetSize());

  // The side facing the frame's edge has no border.
  int l = m_nBorderSize, tp = 0, r = m_nBorderSize, bt = m_nBorderSize;
  // The widths start as those of a top button, with the 0 at the top, and are turned for the other
  // three sides.
  if (IsLeft()) CKitGlobalUtils::RotateMargins(l, tp, r, bt, -90);
  if (IsRight()) CKitGlobalUtils::RotateMargins(l, tp, r, bt, 90);
  if (IsBottom()) CKitGlobalUtils::RotateMargins(l, tp, r, bt, 180);
  const CRect rectBorder(l, tp, r, bt);

  if (g != 0 && m_pParentBar != nullptr && !m_pParentBar->m_bFirstInGroup) {
    // The piece that joins the button to the previous toolbar's.
    CRect rectJoin = m_rect;
    // For a button 20 high the piece lies 10 further right; the left and right borders are equal
    // there and cancel out.
    if (bHorz)
      rectJoin.OffsetRect(m_rect.Height() / 2 + rectBorder.left - rectBorder.right, 0);
    else
      rectJoin.OffsetRect(0, rectBorder.top + m_rect.Width() / 2 - rectBorder.bottom);
    // The piece is painted first, so the button's own fill and border cover the part where the two
    // overlap.
    OnFillBackground(pDC, rectJoin);
    OnDrawBorder(pDC, rectJoin, rectBorder);
  }
  OnFillBackground(pDC, m_rect);
  OnDrawBorder(pDC, m_rect, rectBorder);

  CRect rectContent = m_rect;
  if (g == 0) {
    rectContent.left += rectBorder.left;
    rectContent.top += rectBorder.top;
    rectContent.right -= rectBorder.right;
    rectContent.bottom -= rectBorder.bottom;
  }
  rectContent.DeflateRect(t, t);
  if (g != 0) {
    // Content 16 high loses 16 * 2 / 3 = 10 at each end.
    if (bHorz)
      rectContent.DeflateRect(rectContent.Height() * 2 / 3, 0);
    else
      rectContent.DeflateRect(0, rectContent.Width() * 2 / 3);
  }

  const HICON hIcon = PaneSmallIcon(m_pAutoHideWindow);
  if (hIcon != nullptr) {
    const CSize sizeIcon = g_KitGlobalData.smallIconSize;
    if (bHorz) {
      ::DrawIconEx(pDC->GetSafeHdc(), rectContent.left, rectContent.CenterPoint().y - sizeIcon.cy / 2, hIcon,
                   sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
      // The text starts where the icon and gap end: 26 further on for a 16 wide icon when the
      // look's margin is 0.
      rectContent.left += sizeIcon.cx + nGap;
    } else {
      ::DrawIconEx(pDC->GetSafeHdc(), rectContent.CenterPoint().x - sizeIcon.cx / 2, rectContent.top, hIcon,
                   sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
      rectContent.top += sizeIcon.cy + nGap;
    }
  } else if (bHorz) {
    rectContent.left += t;
  } else {
    rectContent.top += t;
  }

  CString strText;
  if (m_pAutoHideWindow != nullptr && m_pAutoHideWindow->GetSafeHwnd() != nullptr)
    m_pAutoHideWindow->GetWindowText(strText);
  // This is the counterpart of the test in GetTextSize that sets the length to 0. The two must
  // change together, or text is drawn without room for it.
  if (strText.IsEmpty() || !(IsActive() || hIcon == nullptr || !m_bTextOnActiveOnly)) return;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOld = pDC->SetTextColor(pLook->GetAutoHideButtonTextColor(this));
  // A turned font lays its line out along the rectangle's height, centred across it.
  CFont* pOldFont = pDC->SelectObject(bHorz ? &g_KitGlobalData.fontRegular : &g_KitGlobalData.fontVert);
  // Horizontal text that is too long is cut off at the content rectangle; only the turned text is
  // drawn unclipped.
  pDC->DrawText(strText, &rectContent, DT_SINGLELINE | DT_VCENTER | (bHorz ? 0 : DT_NOCLIP));
  pDC->SelectObject(pOldFont);
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);
}

void CKitAutoHideButton::OnFillBackground(CDC* pDC, CRect rect) {
  CKitVisualManager::GetInstance()->OnFillAutoHideButtonBackground(pDC, rect, this);
}

void CKitAutoHideButton::OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize) {
  CKitVisualManager::GetInstance()->OnDrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize, this);
}

void CKitAutoHideButton::UnSetAutoHideMode(CKitDockingControlBar* pFirstBarInGroup) {
  if (m_pAutoHideWindow != nullptr) m_pAutoHideWindow->UnSetAutoHideMode(pFirstBarInGroup);
}

void CKitAutoHideButton::ShowAttachedWindow(BOOL bShow) {
  CKitDockingControlBar* pPane = m_pAutoHideWindow;
  if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr || m_pParentBar == nullptr) return;
  // The style bit is the pane's own state; IsWindowVisible would also say no when a parent is
  // hidden.
  const BOOL bVisible = (pPane->GetStyle() & WS_VISIBLE) != 0;
  const HWND hBar = m_pParentBar->GetSafeHwnd();
  // Both sides are reduced to true or false first, so any nonzero bShow equals a visible pane. The
  // toolbar's state is set below even when no slide was needed.
  if ((bVisible != FALSE) != (bShow != FALSE)) pPane->Slide(bShow, TRUE);
  // The slide may have ended the toolbar (its pane left auto-hide mode meanwhile).
  if (hBar != nullptr && ::IsWindow(hBar)) m_pParentBar->SetRecentState(bShow);
}
