/*
 * Draws one gallery cell and turns mouse input on it into calls on the gallery behind m_pOwner,
 * which supplies its size, texts, window and command id. The sign of m_nIndex picks the behaviour:
 * items are painted by the gallery and report highlight and clicks, while negative indexes draw an
 * arrow glyph. A click goes first to the gallery's OnClickPaletteIcon; for an item the command
 * then leaves through the popup's menu bar or, without one, straight from the gallery. Most
 * methods fall back to the base button or do nothing when m_pOwner is null.
 */
#include "uilib/ribbon/kitribbonpaletteicon.h"

#include "platform/win/winuser.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"

IMPLEMENT_DYNCREATE(CKitRibbonPaletteIcon, CKitRibbonButton)

namespace {
// The scroll cells repeat every 100 ms while held.
constexpr int kPaletteIconRepeatDelay = 100;
}  // namespace

CKitRibbonPaletteIcon::CKitRibbonPaletteIcon(CKitRibbonPaletteButton* pOwner, int nIndex)
    : m_nIndex(nIndex), m_pOwner(pOwner) {
  if (pOwner != nullptr) m_pParent = pOwner->GetParentCategory();
}

CString CKitRibbonPaletteIcon::GetToolTipText() const {
  return m_pOwner != nullptr ? m_pOwner->GetIconToolTip(this) : CKitRibbonButton::GetToolTipText();
}

CString CKitRibbonPaletteIcon::GetDescription() const {
  return m_pOwner != nullptr ? m_pOwner->GetIconDescription(this) : CKitRibbonButton::GetDescription();
}

CSize CKitRibbonPaletteIcon::GetRegularSize(CDC* /*pDC*/) {
  if (m_pOwner == nullptr) return CSize(0, 0);
  CSize size = m_pOwner->GetIconSize();
  // Large icons get 8 extra pixels in both directions, so a 32x32 icon makes a 40x40 cell.
  if (!m_pOwner->m_bSmallIcons) size += CSize(8, 8);
  return size;
}

CWnd* CKitRibbonPaletteIcon::GetParentWnd() const {
  return m_pOwner != nullptr ? m_pOwner->GetParentWnd() : CKitRibbonButton::GetParentWnd();
}

// nDelay is written just for the two scroll cells; on FALSE the caller's value stays untouched.
BOOL CKitRibbonPaletteIcon::IsAutoRepeatMode(int& nDelay) const {
  if (m_nIndex != kScrollUp && m_nIndex != kScrollDown) return FALSE;
  nDelay = kPaletteIconRepeatDelay;
  return TRUE;
}

BOOL CKitRibbonPaletteIcon::OnAutoRepeat() {
  if (IsDisabled() || m_pOwner == nullptr) return FALSE;
  m_pOwner->OnClickPaletteIcon(this);
  return TRUE;
}

void CKitRibbonPaletteIcon::CopyFrom(const CKitBaseRibbonElement& s) {
  CKitRibbonButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitRibbonPaletteIcon*>(&s);
  if (pSrc == nullptr) return;
  m_nIndex = pSrc->m_nIndex;
  m_pOwner = pSrc->m_pOwner;
  m_bIsChecked = pSrc->m_bIsChecked;
}

BOOL CKitRibbonPaletteIcon::AddToCustomizeMenu(CKitRibbonButton* pMenu) {
  return m_pOwner != nullptr && m_pOwner->AddToCustomizeMenu(pMenu);
}

UINT CKitRibbonPaletteIcon::GetNotifyID() { return m_pOwner != nullptr ? m_pOwner->m_nID : m_nID; }

BOOL CKitRibbonPaletteIcon::IsIconWithoutPalette() const {
  return m_pOwner == nullptr || !m_pOwner->HasMenuLookIcons();
}

void CKitRibbonPaletteIcon::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty() || m_pOwner == nullptr) return;
  if (IsItem()) {
    if (m_pOwner->IsDisabled()) return;
    // The frame is left out when the gallery draws its own items and m_bDrawItemFrames is off. No
    // background is filled then, and -1 is passed in place of a text colour.
    const BOOL bFrame = m_pOwner->m_bDrawItemFrames || !m_pOwner->m_bOwnerDrawItems;
    const COLORREF clrText = bFrame ? OnFillBackground(pDC) : (COLORREF)-1;
    m_pOwner->OnDrawPaletteIcon(pDC, m_rect, m_nIndex, this, clrText);
    if (bFrame) OnDrawBorder(pDC);
    return;
  }
  CKitVisualManager::GetInstance()->OnDrawRibbonPaletteButton(pDC, this, m_rect);
  const int nGlyph = m_nIndex == kScrollUp     ? CKitMenuGlyphs::IdArowUp
                     : m_nIndex == kScrollDown ? CKitMenuGlyphs::IdArowDown
                                               : CKitMenuGlyphs::IdCustomizeArowDown;
  CRect rectGlyph = m_rect;
  // A tall drop-down cell keeps its arrow near the top: a cell 12 wide and 60 high gets a glyph
  // box 14 high.
  if (m_nIndex == kDropDown && rectGlyph.Height() > rectGlyph.Width() + 2)
    rectGlyph.bottom = rectGlyph.top + rectGlyph.Width() + 2;
  CRect rectShadow = rectGlyph;
  rectShadow.OffsetRect(0, 1);
  // The white copy, one pixel lower, must be drawn first so that the real glyph lies on top of it.
  CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectShadow, CKitMenuGlyphs::ImageWhite);
  CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectGlyph,
                               IsDisabled() ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
}

void CKitRibbonPaletteIcon::OnLButtonDown(CPoint point) {
  if (m_nIndex != kDropDown || m_pOwner == nullptr) {
    CKitRibbonButton::OnLButtonDown(point);
    return;
  }
  // Pressed and highlighted states are cleared and repainted before the popup opens, so the cell
  // does not stay drawn as pressed beneath it.
  m_bIsPressed = FALSE;
  m_bIsHighlighted = FALSE;
  Redraw();
  m_pOwner->OnShowPopupMenu();
}

void CKitRibbonPaletteIcon::OnHighlight(BOOL bHighlight) {
  if (m_pOwner == nullptr) return;
  if (!bHighlight) {
    // The highlight moving onto another item is reported by that item.
    CPoint pt;
    ::GetCursorPos(&pt);
    CKitBaseRibbonElement* pHit = nullptr;
    if (auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu)) {
      if (pMenuBar->GetSafeHwnd() != nullptr) {
        pMenuBar->ScreenToClient(&pt);
        pHit = pMenuBar->HitTestElement(pt);
      }
    } else if (CWnd* pWnd = m_pOwner->GetParentWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
      pWnd->ScreenToClient(&pt);
      pHit = m_pOwner->HitTest(pt);
    }
    auto* pHitIcon = dynamic_cast<CKitRibbonPaletteIcon*>(pHit);
    if (pHitIcon != nullptr && pHitIcon->IsItem() && pHitIcon->m_pOwner != nullptr) return;
  }
  // An index of -1 tells the gallery that the highlight has left its items; navigation cells
  // report nothing.
  if (IsItem()) m_pOwner->NotifyHighlightListItem(bHighlight ? m_nIndex : -1);
}

void CKitRibbonPaletteIcon::OnClick(CPoint point) {
  if (m_pOwner == nullptr) {
    CKitRibbonButton::OnClick(point);
    return;
  }
  // A cell copied into a popup passes on the cell it was copied from, so the gallery sees its own
  // cell.
  auto* pTarget = dynamic_cast<CKitRibbonPaletteIcon*>(m_pOriginal);
  m_pOwner->OnClickPaletteIcon(pTarget != nullptr ? pTarget : this);
  if (!IsItem()) return;
  auto* pMenuBar =
      dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu != nullptr ? m_pParentMenu : m_pOwner->GetParentMenuBar());
  if (pMenuBar == nullptr) {
    m_pOwner->NotifyCommand(FALSE);
    return;
  }
  // The flag has to be set before OnClickButton, which is handed the gallery and not this cell.
  if (m_pOwner->m_nPaletteID != 0) m_pOwner->SetNotifyPaletteID(TRUE);
  pMenuBar->OnClickButton(m_pOwner, point);
}
