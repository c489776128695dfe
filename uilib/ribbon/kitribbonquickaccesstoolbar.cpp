/*
 * Keeps copies of ribbon commands in a row that ends with a customize button, and gives access to
 * those that do not fit. After each layout the toolbar collects the commands left with an empty
 * rectangle into the button's m_lstInvisibleButtons. That list decides the button's glyph,
 * tooltip, key tip and click: with hidden commands it opens a popup of them, without any it opens
 * the customize menu. The code relies on the button staying last in m_arButtons, so commands are
 * inserted before it and loops over commands stop one short.
 */
#include "uilib/ribbon/kitribbonquickaccesstoolbar.h"

#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"

IMPLEMENT_DYNCREATE(CKitRibbonQuickAccessCustomizeButton, CKitRibbonButton)
IMPLEMENT_DYNCREATE(CKitRibbonQuickAccessToolbar, CKitRibbonButtonsGroup)

// ---- The customize button ----

CKitRibbonQuickAccessCustomizeButton::CKitRibbonQuickAccessCustomizeButton() {
  m_strMoreButtonsToolTip.LoadString(kMoreButtonsText);
}

CString CKitRibbonQuickAccessCustomizeButton::GetToolTipText() const {
  if (m_bIsDroppedDown) return CString();
  if (m_lstInvisibleButtons.GetSize() > 0) return m_strMoreButtonsToolTip;
  return CKitRibbonButton::GetToolTipText();
}

// The size is the same for small and large. Scaling rounds to the nearest pixel: a glyph 9 wide at
// a scale of 1.5 gives 13.5 + 0.5, so 14.
CSize CKitRibbonQuickAccessCustomizeButton::GetImageSize(BOOL /*bSmall*/) const {
  CSize size(CKitMenuGlyphs::m_nGlyphWidth, CKitMenuGlyphs::m_nGlyphHeight);
  const double dScale = g_KitGlobalData.imageScale;
  if (g_KitGlobalData.scaleImages && dScale != 1.0) {
    size.cx = (int)(dScale * size.cx + 0.5);
    size.cy = (int)(dScale * size.cy + 0.5);
  }
  return size;
}

// Leaves 2 pixels on either side of the glyph and doubles its height: 9 by 9 becomes 13 by 18.
CSize CKitRibbonQuickAccessCustomizeButton::GetCompactSize(CDC* /*pDC*/) {
  const CSize sizeGlyph = GetImageSize(TRUE);
  return CSize(sizeGlyph.cx + 4, 2 * sizeGlyph.cy);
}

// The arrow for hidden commands points the other way in a right-to-left ribbon. Without a ribbon
// window the left-to-right glyph is used.
int CKitRibbonQuickAccessCustomizeButton::GetGlyph() const {
  if (m_lstInvisibleButtons.GetSize() == 0) return CKitMenuGlyphs::IdCustomizeArowDown;
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  const BOOL bRTL = pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  return bRTL ? CKitMenuGlyphs::IdArowPageLeft : CKitMenuGlyphs::IdCustomizeMoreButtonsHorz;
}

// Painting also refreshes the key tip, so a change of the hidden list reaches the keys with the
// next paint.
void CKitRibbonQuickAccessCustomizeButton::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  CKitVisualManager* pVM = CKitVisualManager::GetInstance();
  pVM->OnFillRibbonButton(pDC, this, m_rect);
  // Hidden commands make the button a key-tip target of its own.
  SetKeys(m_lstInvisibleButtons.GetSize() > 0 ? "00" : "");
  const int nGlyph = GetGlyph();
  CRect rectShadow = m_rect;
  // The light copy, 1 pixel lower, is drawn first so that the black glyph lies over its own
  // shadow.
  rectShadow.OffsetRect(0, 1);
  CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectShadow, CKitMenuGlyphs::ImageLtGray);
  CKitMenuGlyphs::DrawCentered(pDC, nGlyph, m_rect, CKitMenuGlyphs::ImageBlack);
  pVM->OnDrawRibbonButtonBorder(pDC, this, m_rect);
}

// The tip hangs from the button's vertical middle at its left edge: a button from 2 to 24 puts the
// tip's top at 13. Inside a popup the button shows no tip.
CRect CKitRibbonQuickAccessCustomizeButton::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/) {
  const CSize size = GetKeyTipSize(pDC);
  if (size == CSize(0, 0) || m_rect.IsRectEmpty() || m_pParentMenu != nullptr) return CRect(0, 0, 0, 0);
  const int y = (m_rect.top + m_rect.bottom) / 2;
  return CRect(m_rect.left, y, m_rect.left + size.cx, y + size.cy);
}

// The click handler ignores its point, so a key press can pass a dummy one and take the same path
// as the mouse.
BOOL CKitRibbonQuickAccessCustomizeButton::OnKey(BOOL /*bIsMenuKey*/) {
  OnLButtonDown(CPoint(-1, -1));
  return FALSE;
}

void CKitRibbonQuickAccessCustomizeButton::OnShowPopupMenu() { OnLButtonDown(m_rect.TopLeft()); }

void CKitRibbonQuickAccessCustomizeButton::OnLButtonDown(CPoint /*point*/) {
  // A press while the menu is open restores the highlight and must not open a second menu.
  if (m_bIsDroppedDown) {
    m_bIsHighlighted = TRUE;
    Redraw();
    return;
  }
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  // m_rect is in the client coordinates of the window that hosts the button, a popup or the
  // ribbon, so that window has to do the conversion to the screen.
  CWnd* pWnd = m_pParentMenu != nullptr ? (CWnd*)m_pParentMenu : (CWnd*)pBar;
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  CRect rect = m_rect;
  pWnd->ClientToScreen(&rect);
  const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  const int x = bRTL ? rect.right : rect.left, y = rect.bottom;

  if (m_lstInvisibleButtons.GetSize() > 0) {
    auto* pMenu = new CKitRibbonPanelMenu(pBar, m_lstInvisibleButtons);
    // The popup's modes are set before Create, which makes the window.
    pMenu->GetPanelMenuBar().m_bIsQATPopup = TRUE;
    // One row, not the columns of a ribbon panel.
    pMenu->GetPanelMenuBar().GetPanel()->m_bAlignByColumns = FALSE;
    pMenu->SetParentRibbonElement(this);
    // The button is marked as dropped down only after the popup exists, so a failed Create leaves
    // its state unchanged.
    if (!pMenu->Create(pBar, x, y, nullptr, FALSE, FALSE)) return;
    SetDroppedDownMenu(pMenu);
    if (pBar->GetKeyTipLevel() >= 0) pBar->RedrawWindow();
    return;
  }
  m_bIsDroppedDown = TRUE;
  m_bIsHighlighted = TRUE;
  Redraw();
  // The handle is read before the call because the window may be gone afterwards. In that case no
  // member is touched; otherwise a FALSE result takes back the dropped-down state set above.
  const HWND hWnd = pWnd->GetSafeHwnd();
  if (!pBar->ShowQATCustomizeMenu(pWnd, x, y, this) && ::IsWindow(hWnd)) {
    m_bIsDroppedDown = FALSE;
    Redraw();
  }
}

// A source of another class gives just the common button fields. The hidden list is not among the
// fields copied here.
void CKitRibbonQuickAccessCustomizeButton::CopyFrom(const CKitBaseRibbonElement& s) {
  CKitRibbonButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitRibbonQuickAccessCustomizeButton*>(&s);
  if (pSrc == nullptr) return;
  m_pRibbonBar = pSrc->m_pRibbonBar;
  m_strMoreButtonsToolTip = pSrc->m_strMoreButtonsToolTip;
}

// ---- The toolbar ----

CKitRibbonQuickAccessToolbar::CKitRibbonQuickAccessToolbar() {
  m_pRibbonBar = nullptr;
  // The customize button goes in first; Add then inserts in front of it, which keeps it last.
  AddButton(new CKitRibbonQuickAccessCustomizeButton);
}

CKitRibbonQuickAccessToolbar::~CKitRibbonQuickAccessToolbar() {
  m_DefaultState.m_arCommands.RemoveAll();
  m_DefaultState.m_arValues.RemoveAll();
}

CKitRibbonQuickAccessCustomizeButton* CKitRibbonQuickAccessToolbar::GetCustomizeButton() const {
  const int nCount = GetCount();
  return nCount > 0 ? dynamic_cast<CKitRibbonQuickAccessCustomizeButton*>(m_arButtons[nCount - 1]) : nullptr;
}

// Inserts a copy made through the element's runtime class, so that class must support dynamic
// creation; otherwise nothing is added. Duplicates are not checked for.
void CKitRibbonQuickAccessToolbar::Add(CKitBaseRibbonElement* pElem) {
  if (pElem == nullptr) return;
  auto* pCopy = dynamic_cast<CKitBaseRibbonElement*>(pElem->GetRuntimeClass()->CreateObject());
  if (pCopy == nullptr) return;
  pCopy->CopyFrom(*pElem);
  pCopy->SetParentRibbonBar(m_pRibbonBar);
  // A copy of a copy refers to the first original, so the chain stays one step long.
  pCopy->SetOriginal(pElem->GetOriginal() != nullptr ? pElem->GetOriginal() : pElem);
  pCopy->SetQuickAccessMode(TRUE);
  pCopy->SetParentCategory(m_pParent);
  pCopy->m_pParentGroup = this;
  // With two commands and the customize button the count is 3, so the copy goes in at index 2 and
  // the button moves to 3.
  m_arButtons.InsertAt(std::max(0, GetCount() - 1), pCopy);
  SetKeyTips();
}

// Indices 0 to 8 give 1 to 9, 9 to 17 count down from 09 to 01, and 18 to 43 give 0a to 0z. Others
// get an empty string. The customize button's 00 stays free.
CString CKitRibbonQuickAccessToolbar::KeyTipForIndex(int nIndex) {
  CString strKey;
  if (nIndex < 0 || nIndex >= 44) return strKey;
  if (nIndex < 9)
    strKey.Format("%d", nIndex + 1);
  else if (nIndex < 18)
    strKey.Format("0%d", 18 - nIndex);
  else
    strKey.Format("0%c", 'a' + (nIndex - 18));
  return strKey;
}

void CKitRibbonQuickAccessToolbar::SetKeyTips() {
  for (int i = 0; i < GetCount() - 1; ++i) m_arButtons[i]->SetKeys(KeyTipForIndex(i));
}

CSize CKitRibbonQuickAccessToolbar::GetRegularSize(CDC* pDC) {
  CSize size = CKitRibbonButtonsGroup::GetRegularSize(pDC);
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  const BOOL bOnTop = pBar != nullptr && pBar->IsQuickAccessToolbarOnTop();
  if (bOnTop && GetCount() > 1) {
    const int nMargin = CKitVisualManager::GetInstance()->GetRibbonQATRightMargin();
    // Widens the toolbar by at least 6 pixels when it holds a command, as OnAfterChangeRect moves
    // the customize button to the right.
    size.cx += nMargin > 5 ? nMargin : 6;
  }
  size.cy += bOnTop ? 1 : 3;
  return size;
}

// The list holds pointers to the toolbar's own elements and is rebuilt from scratch, so it has to
// be refreshed when they change. Outside a popup the customize button joins at the end, which
// keeps it reachable from the popup of hidden commands.
void CKitRibbonQuickAccessToolbar::RebuildHiddenElements() {
  CKitRibbonQuickAccessCustomizeButton* pCustomize = GetCustomizeButton();
  if (pCustomize == nullptr) return;
  pCustomize->m_lstInvisibleButtons.RemoveAll();
  for (int i = 0; i < GetCount() - 1; ++i)
    if (m_arButtons[i]->m_rect.IsRectEmpty()) pCustomize->m_lstInvisibleButtons.Add(m_arButtons[i]);
  if (pCustomize->m_lstInvisibleButtons.GetSize() > 0 && m_pParentMenu == nullptr)
    pCustomize->m_lstInvisibleButtons.Add(pCustomize);
}

// The base class goes first, as the hidden list is read from the rectangles. The button's shifts
// below are relative, so its rectangle has to be set afresh before each call.
void CKitRibbonQuickAccessToolbar::OnAfterChangeRect(CDC* pDC) {
  CKitRibbonButtonsGroup::OnAfterChangeRect(pDC);
  RebuildHiddenElements();
  CKitRibbonQuickAccessCustomizeButton* pCustomize = GetCustomizeButton();
  if (pCustomize == nullptr) return;
  m_rectCommands = m_rect;
  // Taken before the button is shifted, so the commands' area ends where the button stood
  // originally.
  m_rectCommands.right = pCustomize->m_rect.left;
  if (GetCount() <= 1) return;
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  CKitVisualManager* pVM = CKitVisualManager::GetInstance();
  if (pBar != nullptr && pBar->IsQuickAccessToolbarOnTop()) {
    pCustomize->m_rect.OffsetRect(pVM->GetRibbonQATRightMargin(), 0);
    if (pVM->GetRibbonQATChevronOffset() > 0) {
      // The button moves up and grows by 1 pixel: 4 to 26 becomes 2 to 25.
      pCustomize->m_rect.top -= 2;
      pCustomize->m_rect.bottom -= 1;
    }
  } else {
    pCustomize->m_rect.OffsetRect(6, 0);
    pCustomize->m_rect.bottom += 1;
  }
  // The button's rectangle has changed since the base class ran, so it is told again.
  pCustomize->OnAfterChangeRect(pDC);
}
