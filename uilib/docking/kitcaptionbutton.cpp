/*
 * Sizes, places and draws the glyph buttons of a caption, leaving the look to the visual manager.
 * GetCaptionButtonSize gives the one size behind both the button's rectangle and the spot where
 * its menu opens, so the two stay in step. ShowMenu is synchronous: it sets the pressed flags,
 * repaints, waits for the choice, stores it, clears the flags and repaints again.
 */
#include "uilib/docking/kitcaptionbutton.h"

#include "platform/gdi/afxgdi.h"
#include "platform/app/menu.h"
#include "platform/app/wnd.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/commands/kittoolbarservices.h"

CSize GetCaptionButtonSize() {
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  const CSize sizeExtra = CKitVisualManager::GetInstance()->GetCaptionButtonExtraBorder();
  // With an extra border of 2 by 2 and a glyph of 9 by 9, the button is 2 + 6 + 9 = 17 wide and 2
  // + 8 + 9 = 19 high.
  return CSize(sizeExtra.cx + 2 * 3 + sizeGlyph.cx, sizeExtra.cy + 2 * 4 + sizeGlyph.cy);
}

CRect CKitCaptionButton::GetRect() {
  if (m_bHidden) return CRect(m_ptOrg, CSize(0, 0));
  return CRect(m_ptOrg, GetCaptionButtonSize());
}

int CKitCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) {
  switch (m_nHit) {
    case KIT_HT_WINDOW_MENU:
      if (bHorz) return bMaximized ? CKitMenuGlyphs::IdArowLeft : CKitMenuGlyphs::IdArowRight;
      return bMaximized ? CKitMenuGlyphs::IdArowDownLarge : CKitMenuGlyphs::IdArowUp;
    case KIT_HT_PIN:
      return bMaximized ? CKitMenuGlyphs::IdPinHorz : CKitMenuGlyphs::IdPinVert;
    case KIT_HT_PANE_CLOSE:
    case KIT_HT_CLOSE:
      return CKitMenuGlyphs::IdClose;
    case KIT_HT_SCROLL_LEFT: return CKitMenuGlyphs::IdArowBack;
    case KIT_HT_SCROLL_RIGHT: return CKitMenuGlyphs::IdArowForward;
    case KIT_HT_MENU:
      return CKitMenuGlyphs::IdArowDownLarge;
    default:
      return -1;
  }
}

void CKitCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL /*bHorz*/, BOOL bMaximized, BOOL bDisabled) {
  if (m_bHidden) return;
  // The horizontal flag is not passed on: FALSE takes its place, unlike in
  // CKitCaptionMenuButton::OnDraw.
  CKitVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                        bDisabled || !m_bEnabled, -1);
}

void CKitCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled) {
  if (m_bHidden) return;
  CKitVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, bHorz, bMaximized,
                                                        bDisabled || !m_bEnabled, -1);
}

void CKitCaptionMenuButton::ShowMenu(HMENU hMenu, CWnd* pWndOwner) {
  if (pWndOwner == nullptr || pWndOwner->GetSafeHwnd() == nullptr) return;
  CRect rectWindow;
  pWndOwner->GetWindowRect(&rectWindow);
  const CSize size = GetCaptionButtonSize();
  // m_ptOrg counts from the window's corner, not the client area's, so the window rectangle is
  // added. A window at (100, 200) with the button at (50, 4), 17 by 19 in size, opens the menu at
  // (167, 223).
  const CPoint pt(rectWindow.left + m_ptOrg.x + size.cx, rectWindow.top + m_ptOrg.y + size.cy);
  auto redraw = [&] {
    CRect rect = GetRect();
    pWndOwner->InvalidateRect(&rect);
    // InvalidateRect reaches only the client area; a button in the window's frame needs this
    // message to be repainted.
    pWndOwner->SendMessage(WM_NCPAINT);
  };
  m_bMenuIsActive = TRUE;
  m_bPushed = TRUE;
  redraw();
  const KitToolbarServices& s = g_KitToolbarServices;
  UINT nCmd = 0;
  if (m_bOSMenu || g_pContextMenuManager == nullptr || s.pfnTrackPopupMenu == nullptr) {
    // TPM_RETURNCMD makes the call answer the chosen command, 0 when dismissed, instead of sending
    // it to the owner.
    nCmd = (UINT)::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, 0,
                                  pWndOwner->GetSafeHwnd(), nullptr);
  } else {
    nCmd = s.pfnTrackPopupMenu(g_pContextMenuManager, hMenu, pt.x, pt.y, pWndOwner, TRUE);
  }
  m_nMenuResult = (int)nCmd;
  m_bMenuIsActive = FALSE;
  m_bPushed = FALSE;
  redraw();
}
