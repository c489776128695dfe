/*
 * Adds the Outlook commands to the base class's drop-down menu and draws the button that opens it.
 * Each time the menu is made, the page window is asked whether more or fewer buttons can be shown,
 * so the disabled states fit that moment; with no page window set, the three commands are
 * disabled.
 */
#include "uilib/outlook/koutlookcustomizebutton.h"

#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_SERIAL(COutlookCustomizeButton, CCustomizeButton, VERSIONABLE_SCHEMA | 1)

CKitPopupMenu* COutlookCustomizeButton::CreatePopupMenu() {
  CKitPopupMenu* pPopup = CCustomizeButton::CreatePopupMenu();
  if (pPopup == nullptr) return nullptr;
  // The separator is needed just when the base menu already lists icons; otherwise the menu would
  // open with a line at its top.
  if (pPopup->GetMenuItemCount() > 0) pPopup->InsertSeparator();
  struct Item {
    UINT nID;
    UINT nString;
    BOOL bEnabled;
  } items[] = {
      {ID_KIT_OUTLOOK_SHOW_MORE, 17029, m_pWndParentBar != nullptr && m_pWndParentBar->CanShowMoreButtons()},
      {ID_KIT_OUTLOOK_SHOW_FEWER, 17030, m_pWndParentBar != nullptr && m_pWndParentBar->CanShowFewerButtons()},
      {ID_KIT_OUTLOOK_OPTIONS, 17031, m_pWndParentBar != nullptr},
  };
  for (const Item& item : items) {
    CString strText;
    {
      // The inner block ends this object's life right after the string is loaded.
      [[maybe_unused]] CKitLocalResource local;
      strText.LoadString(item.nString);
    }
    CKitToolbarMenuButton button(item.nID, nullptr, -1, strText);
    if (!item.bEnabled) button.m_nStyle |= KIT_TBBS_DISABLED;
    pPopup->InsertItem(button);
  }
  return pPopup;
}

void COutlookCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                     BOOL /*bCustomizeMode*/, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                     BOOL /*bGrayDisabledButtons*/) {
  if (pDC == nullptr) return;
  // An open menu keeps the button in its hot look, even after the mouse has left it.
  const BOOL bHot = bHighlight || IsDroppedDown();
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pLook->OnFillButtonInterior(pDC, this, rect, bHot ? 2 : 0);
  if (bHot) pLook->OnDrawButtonBorder(pDC, this, rect, 2);
  // The "more" glyph above the arrow, the pair centred.
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  const int x = rect.left + (rect.Width() - sizeGlyph.cx) / 2;
  // With a rectangle 30 high and glyphs 9 high, the first glyph starts at 6 and the arrow at 15.
  const int y = rect.top + (rect.Height() - 2 * sizeGlyph.cy) / 2;
  CKitMenuGlyphs::Draw(pDC, CKitMenuGlyphs::IdMoreButtons, CPoint(x, y));
  CKitMenuGlyphs::Draw(pDC, CKitMenuGlyphs::IdArowDown, CPoint(x, y + sizeGlyph.cy));
}
