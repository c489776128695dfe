// Measuring and drawing of the menu button: as a drop-down or split button on a toolbar, and as
// a menu item inside a popup menu's item bar.
#include <algorithm>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

// Two forms share one set of members, and m_bMenuMode picks between them: the toolbar form is
// painted in OnDraw itself, the menu row in DrawMenuItem. Measuring matters to painting beyond the
// size, since OnCalculateSize rewrites the shortcut part of m_strText and DrawMenuItem later
// splits that text at its tab. OnDraw leaves m_rectArrow behind, and DrawMenuItem may leave
// m_rectButton. Backgrounds, borders and item colours come from the visual manager, and fonts and
// text settings selected into the DC are put back before returning.
CKitVisualManager* MenuButtonDrawLook() { return CKitVisualManager::GetInstance(); }

// Serves the toolbar form in both measuring and drawing, so the room added for the arrow follows
// the same doubling as the room cut from the face. Menu rows call GetMenuGlyphSize directly and
// stay unscaled.
CSize MenuGlyphSize() {
  CSize size;
  GetMenuGlyphSize(size);
  if (CKitToolBar::IsLargeIcons()) size = CSize(size.cx * 2, size.cy * 2);
  return size;
}

// The frame whose accelerators a menu item shows: the parent's top-level frame, else the
// application's main frame.
CFrameWnd* OwnerFrame(CWnd* pWndParent) {
  CFrameWnd* pFrame = nullptr;
  if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
    // For an item bar the popup is asked first; the bar's own top-level frame is the fallback when
    // there is no popup or the popup has no frame.
    CKitPopupMenuBar* pBar = dynamic_cast<CKitPopupMenuBar*>(pWndParent);
    CKitPopupMenu* pPopup = pBar != nullptr ? pBar->GetParentPopup() : nullptr;
    if (pPopup != nullptr) pFrame = pPopup->GetTopLevelFrame();
    if (pFrame == nullptr) pFrame = pWndParent->GetTopLevelFrame();
  }
  // The cast gives null when there is no main window or it is not a frame, so callers must check
  // the result.
  if (pFrame == nullptr) pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return pFrame;
}

}  // namespace

void CKitToolbarMenuButton::GetImageRect(CRect& rectImage) const {
  rectImage = m_rect;
  // The column starts one margin in and is one margin wider than the image: with m_rect.left 0,
  // margin 2 and 16-pixel images it runs from 2 to 20.
  rectImage.left += MenuButtonDrawLook()->GetMenuImageMargin();
  rectImage.right = rectImage.left + CKitToolBar::MenuImageSize().cx + MenuButtonDrawLook()->GetMenuImageMargin();
}

void CKitToolbarMenuButton::GetTextHorzOffset(int& xOffset, int& cxTextOffset) {
  // Half the image width plus 3, so 16-pixel images give 11.
  xOffset = CKitToolBar::MenuImageSize().cx / 2 + 3;
  CSize size;
  GetMenuGlyphSize(size);
  cxTextOffset = size.cx;
}

void CKitToolbarMenuButton::DrawCommandIcon(CDC* pDC, const CRect& rect, HICON hIcon) {
  if (pDC == nullptr || hIcon == nullptr) return;
  int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
  // If either side is too small, both dimensions come from rect and the icon fills it; otherwise
  // the system's small icon size is kept and centred.
  if (rect.Width() < cx || rect.Height() < cy) {
    cx = rect.Width();
    cy = rect.Height();
  }
  ::DrawIconEx(pDC->GetSafeHdc(), rect.left + (rect.Width() - cx) / 2, rect.top + (rect.Height() - cy) / 2, hIcon, cx,
               cy, 0, nullptr, DI_NORMAL);
}

SIZE CKitToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  m_bHorz = bHorz;
  if (!IsVisible()) return CSize(0, 0);

  // The arrow's room.
  int nArrow = 0;
  if (m_bDrawDownArrow || m_bMenuMode) {
    if (m_bMenuMode) {
      // Stays zeroed without a DC: the margin is then 2, nArrow becomes 0 + 2, and the subtraction
      // below brings it to 0.
      TEXTMETRIC tm{};
      if (pDC != nullptr) {
        CFont* pOld = pDC->SelectObject(&KitGlobalData().fontRegular);
        pDC->GetTextMetrics(&tm);
        pDC->SelectObject(pOld);
      }
      // With a font height of 13 and a widest character of 20, a horizontal item gets 20 + 2 - 2 =
      // 20 pixels; from height 15 up the margin is 5.
      const int nMargin = tm.tmHeight < 15 ? 2 : 5;
      nArrow = (bHorz ? tm.tmMaxCharWidth : tm.tmHeight) + nMargin;
    } else {
      const CSize sizeGlyph = MenuGlyphSize();
      nArrow = bHorz ? sizeGlyph.cx : sizeGlyph.cy;
    }
    nArrow -= 2;
  }

  // The shortcut the keyboard manager holds replaces the one the label brings.
  if (m_bMenuMode && g_pKeyboardManager != nullptr && !KitIsSystemCommand(m_nID) && m_nID != 0 &&
      m_nID != (UINT)-1) {
    // The old shortcut goes before the lookup, so measuring repeatedly does not pile up shortcuts.
    // If no accelerator is found, "Save\tCtrl+S" stays as "Save".
    const int nTab = m_strText.Find('\t');
    if (nTab >= 0) m_strText = m_strText.Left(nTab);
    CFrameWnd* pFrame = OwnerFrame(m_pWndParent);
    CString strAccel;
    BOOL bFound = pFrame != nullptr && CKitKeyboardManager::FindDefaultAccelerator(m_nID, strAccel, pFrame, TRUE);
    // In an MDI application the accelerator may belong to the active child frame. GetActiveFrame
    // returns the frame itself when no child is active, and the comparison avoids searching that
    // one twice.
    if (!bFound && pFrame != nullptr) {
      CFrameWnd* pActive = pFrame->GetActiveFrame();
      if (pActive != nullptr && pActive != pFrame)
        bFound = CKitKeyboardManager::FindDefaultAccelerator(m_nID, strAccel, pActive, FALSE);
    }
    if (bFound) m_strText += "\t" + strAccel;
  }

  CFont* pOldFont = nullptr;
  // Label items are drawn in bold by DrawMenuItem, so they must be measured in bold too.
  if (m_nID == (UINT)-2 && pDC != nullptr) pOldFont = pDC->SelectObject(&KitGlobalData().fontBold);
  CSize size = CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);

  CKitPopupMenuBar* pParentMenu = GetParentMenuBar();
  // Inside an item bar the row height comes from the bar, not from the text. Width adds up as base
  // 80 + arrow 20 + default 22 + 6 = 128. The early return keeps the toolbar margins below out of
  // it.
  if (pParentMenu != nullptr && m_bMenuMode) {
    size.cy = pParentMenu->GetRowHeight();
    size.cx += nArrow + sizeDefault.cx + 6;
    return size;
  }
  // Arrow and margins grow the button along the bar's direction: on a horizontal bar a base width
  // of 23, a 9-pixel glyph (7 after the subtraction) and margin 2 give 23 + 7 + 4 = 34.
  if (bHorz)
    size.cx += nArrow;
  else
    size.cy += nArrow;
  if (bHorz)
    size.cx += 2 * MenuButtonDrawLook()->GetMenuImageMargin();
  else
    size.cy += 2 * MenuButtonDrawLook()->GetMenuImageMargin();
  return size;
}

void CKitToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                   BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                   BOOL bGrayDisabledButtons) {
  if (pDC == nullptr) return;
  // Cleared up front so that no rectangle survives from an earlier draw; a menu row leaves
  // m_rectArrow empty.
  m_rectArrow.SetRectEmpty();
  m_rectButton.SetRectEmpty();
  if (m_bMenuMode) {
    DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
    return;
  }
  CKitVisualManager* pLook = MenuButtonDrawLook();
  // m_nStyle is changed for the duration of the drawing and restored before the borders. A return
  // added in between would leave the button with a false state.
  const UINT nStyleSaved = m_nStyle;
  if (m_bMenuPaletteMode) m_nStyle &= ~KIT_TBBS_CHECKED;
  // An open menu keeps the background highlighted even after the mouse has left the button.
  FillInterior(pDC, rect, bHighlight || IsDroppedDown());

  const CSize sizeGlyph = MenuGlyphSize();
  CRect rectParent = rect;
  if (m_bExtraSize) {
    const CSize sizeExtra = pLook->GetButtonExtraBorder();
    rectParent.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
  }
  // Starts as the whole button inside the extra border, and remains so when no drop-down arrow is
  // drawn.
  m_rectArrow = rectParent;
  CRect rectFace = rectParent;
  const int nMargin = pLook->GetMenuImageMargin();
  if (bHorz)
    rectFace.DeflateRect(nMargin, 0);
  else
    rectFace.DeflateRect(0, nMargin);

  if (m_bDrawDownArrow) {
    if (bHorz) {
      // With a button from 0 to 40, margin 2 and a 9-pixel glyph, the face runs from 2 to 29 and
      // the arrow part from 30 to 40.
      rectFace.right -= sizeGlyph.cx;
      m_rectArrow.left = rectFace.right + 1;
    } else {
      rectFace.bottom -= sizeGlyph.cy + 1;
      m_rectArrow.top = rectFace.bottom;
    }
  }

  // A split button needs a command of its own: separators, pure sub-menus and menu-only buttons do
  // not count.
  const BOOL bSplit = m_nID != 0 && m_nID != (UINT)-1 && !m_bMenuOnly;
  const BOOL bFlat = pLook->m_bMenuFlatLook;
  // The face's look depends on the case. Flat looks drop checked and pressed altogether, a split
  // button clicked on its arrow keeps its face up, and otherwise an open menu shows the face
  // pressed.
  UINT nStyleDraw = m_nStyle;
  if (bFlat) {
    nStyleDraw &= ~(KIT_TBBS_CHECKED | KIT_TBBS_PRESSED);
  } else if (bSplit && m_bClickedOnMenu) {
    nStyleDraw &= ~KIT_TBBS_PRESSED;
  } else if (m_pPopupMenu != nullptr) {
    nStyleDraw |= KIT_TBBS_PRESSED;
  }
  m_nStyle = nStyleDraw;
  // The interior is already filled over the full rect, so filling is switched off for the base
  // call and must be switched on again after it. The base call also gets FALSE for its border, as
  // borders are drawn at the end around the whole button or its parts.
  m_bDisableFill = TRUE;
  CKitToolbarButton::OnDraw(pDC, rectFace, pImages, bHorz, bCustomizeMode, bHighlight, FALSE, bGrayDisabledButtons);
  m_bDisableFill = FALSE;

  // Reads the adjusted style, not the saved one, so an open menu can count as pushed here, while
  // in a flat look this is false.
  const BOOL bPushed = (m_nStyle & KIT_TBBS_PRESSED) != 0;
  CRect rectArrow = m_rectArrow;
  if (bPushed && !bFlat) rectArrow.OffsetRect(1, 1);
  // Draws a two-pixel divider at the edge where the arrow part begins. It is skipped after a click
  // on the arrow.
  if (bSplit && (bHighlight || bPushed || m_pPopupMenu != nullptr) && !m_bClickedOnMenu && m_bDrawDownArrow) {
    CRect rectSplit = rectArrow;
    if (bHorz)
      rectSplit.right = rectSplit.left + 2;
    else
      rectSplit.bottom = rectSplit.top + 2;
    pLook->OnDrawMenuButtonBorder(pDC, this, rectSplit, 0);
  }
  if (m_bDrawDownArrow) {
    const int nGlyph = (bHorz && !(m_bMenuOnly && !bHorz)) ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowRight;
    const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & KIT_TBBS_DISABLED) != 0;
    CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectArrow,
                                 bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
  }
  // Restored before the borders so that the hover test below sees the real checked state; bPushed
  // still holds the state that was drawn.
  m_nStyle = nStyleSaved;

  if (!bCustomizeMode && bDrawBorder) {
    // A split button opened by its arrow gets two borders: the face takes the kind used for
    // hovering, the arrow the kind used for pressing. The face ends one pixel past the arrow's
    // left edge, so the two borders share a column.
    if ((bPushed || m_pPopupMenu != nullptr) && bSplit && m_bClickedOnMenu && !bFlat) {
      CRect rectFaceBorder = rectParent;
      rectFaceBorder.right = m_rectArrow.left + 1;
      pLook->OnDrawButtonBorder(pDC, this, rectFaceBorder, 2);
      pLook->OnDrawButtonBorder(pDC, this, m_rectArrow, 1);
    } else if (bPushed || m_pPopupMenu != nullptr) {
      pLook->OnDrawButtonBorder(pDC, this, rect, 1);
    } else if (bHighlight && !(m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_DISABLED | KIT_TBBS_INDETERMINATE))) {
      pLook->OnDrawButtonBorder(pDC, this, rect, 2);
    }
  }
}

void CKitToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages,
                                         BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons,
                                         BOOL bContentOnly) {
  if (pDC == nullptr) return;
  CKitVisualManager* pLook = MenuButtonDrawLook();
  m_bHighlightedForLook = bHighlight;

  // A label item.
  if (m_nID == (UINT)-2) {
    const COLORREF clrText = pLook->OnDrawMenuLabel(pDC, rect);
    CFont* pOld = pDC->SelectObject(&KitGlobalData().fontBold);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    rectText.DeflateRect(3, 0, 3, 2);
    pDC->DrawText(m_strText, &rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOld);
    return;
  }

  const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & KIT_TBBS_DISABLED) != 0;
  // An item whose sub-menu is open stays highlighted wherever the mouse is, unless it is marked
  // for closing. The flag for the look is then set again, since it must match the changed value.
  if (m_pPopupMenu != nullptr && !m_bToBeClosed) bHighlight = TRUE;
  m_bHighlightedForLook = bHighlight;
  COLORREF clrText = pLook->GetMenuItemTextColor(this, bHighlight, bDisabled);
  const BOOL bWholeHighlight = pLook->IsHighlightWholeMenuItem();
  // Tells whether the image column gets a frame of its own. That is so in looks that do not
  // highlight the whole row, and for a checked item unless the look draws its own check.
  BOOL bColumnHighlight = !bWholeHighlight;
  if (bWholeHighlight && bHighlight && !bContentOnly) pLook->OnHighlightMenuItem(pDC, this, rect, clrText);
  const BOOL bChecked = (m_nStyle & KIT_TBBS_CHECKED) != 0;
  if (bChecked && !pLook->IsOwnerDrawMenuCheck()) bColumnHighlight = TRUE;

  CKitPopupMenuBar* pParentBar = GetParentMenuBar();
  CFont* pOldFont = nullptr;
  // The bar's default command is shown in bold. The font stays selected to the end, so the width
  // tests for shortening the label use it too.
  if (pParentBar != nullptr && m_nID != 0 && m_nID == pParentBar->GetDefaultMenuId() && !m_bMenuOnly)
    pOldFont = pDC->SelectObject(&KitGlobalData().fontBold);

  CRect rectImage;
  GetImageRect(rectImage);
  // All four sides are replaced from rect, so the column follows the area being painted even where
  // that differs from m_rect.
  rectImage.top = rect.top;
  rectImage.bottom = rect.bottom;
  rectImage.left = rect.left + pLook->GetMenuImageMargin();
  rectImage.right = rectImage.left + CKitToolBar::MenuImageSize().cx + pLook->GetMenuImageMargin();
  CRect rectFrame = rectImage;
  if (bWholeHighlight)
    rectFrame = CRect(rect.left + 2, rect.top + 1, rectImage.right, rect.bottom - 2);
  else
    rectFrame.InflateRect(1, -1);

  // The image: the user image, then the standard one.
  BOOL bImageDrawn = FALSE;
  int iImage = GetImage();
  CKitToolBarImages* pStrip = pImages;
  // The order is GetImage, then m_iImage, then the command's own image. The last is skipped for
  // commands registered as having none.
  if (iImage < 0 && m_iImage >= 0) iImage = m_iImage;
  if (iImage < 0 && m_nID != 0 && m_nID != (UINT)-1 && !GetCommandManager()->IsMenuItemWithoutImage(m_nID)) {
    // A menu item shows its command's image whatever its own flags say: the user image first.
    const int iUser = GetCmdImage(m_nID, TRUE);
    // Index and strip must change together, because a user image index counts into the user strip.
    // Without that strip the standard index into pImages is used.
    if (iUser >= 0 && CKitToolBar::GetUserImages() != nullptr) {
      iImage = iUser;
      pStrip = CKitToolBar::GetUserImages();
    } else {
      iImage = GetCmdImage(m_nID, FALSE);
    }
  }
  // These two commands take no strip image, which leaves the column to the frame hook below.
  if (m_nID == 17020 || m_nID == 17021) iImage = -1;
  // An index outside the strip draws nothing and leaves bImageDrawn false, so the later fallbacks
  // still get their turn.
  if (iImage >= 0 && pStrip != nullptr && iImage < pStrip->GetCount()) {
    const CSize sizeImage = pStrip->GetImageSize();
    const int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
    const int y = rectImage.top + (rectImage.Height() - sizeImage.cy) / 2;
    CKitDrawState ds;
    // EndDrawImages belongs to a successful prepare; on failure both the drawing and the end call
    // are skipped.
    if (pStrip->PrepareDrawImages(ds, CSize(0, 0), !bHighlight && pLook->m_bFadeInactiveImage)) {
      const BOOL bShadow = bHighlight && !bCustomizeMode && !(m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_DISABLED)) &&
                           pLook->m_bShadowHighlightedImage && !KitGlobalData().IsHighContrastMode();
      // The shadow goes down first, one pixel right and below, then the image one pixel left and
      // above, so the image covers the shadow and seems raised.
      if (bShadow) {
        pStrip->DrawImage(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
        pStrip->DrawImage(pDC, x - 1, y - 1, iImage, FALSE, FALSE);
      } else {
        pStrip->DrawImage(pDC, x, y, iImage, FALSE,
                          bDisabled && !(m_nStyle & KIT_TBBS_PRESSED) && !bCustomizeMode && bGrayDisabledButtons,
                          FALSE, FALSE, !bHighlight && pLook->m_bFadeInactiveImage);
      }
      pStrip->EndDrawImages(ds);
      bImageDrawn = TRUE;
    }
  }
  // The hook's result counts as an image: if it reports drawing one, the check mark and the system
  // glyph are left out.
  if (!bImageDrawn && g_KitPopupMenuFrameHooks.pfnOnDrawMenuImage != nullptr) {
    CFrameWnd* pFrame = OwnerFrame(m_pWndParent);
    if (pFrame != nullptr) bImageDrawn = g_KitPopupMenuFrameHooks.pfnOnDrawMenuImage(pFrame, pDC, this, rectImage);
  }

  // The check mark or radio dot.
  if (bChecked) {
    if (bColumnHighlight) {
      // The style is put back after the look's call, so a change made during it does not last.
      UINT nStyleSaved = m_nStyle;
      pLook->OnDrawButtonBorder(pDC, this, rectFrame, 1);
      m_nStyle = nStyleSaved;
    }
    // The mark would cover the image, so it is drawn in an empty column only.
    if (!bImageDrawn) pLook->OnDrawMenuCheck(pDC, this, rectFrame, bHighlight, m_bIsRadio);
  } else if (bHighlight && bImageDrawn && bColumnHighlight && !bContentOnly) {
    pLook->OnDrawButtonBorder(pDC, this, rectFrame, 2);
  }

  // System commands without an image draw their glyph.
  BOOL bSystemGlyph = FALSE;
  if (!bImageDrawn) {
    int nGlyph = -1;
    // The cases are the Windows ids SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE and SC_RESTORE; other ids
    // keep nGlyph at -1 and draw nothing.
    switch (m_nID) {
      case 0xF020: nGlyph = CKitMenuGlyphs::IdMinimize; break;
      case 0xF030: nGlyph = CKitMenuGlyphs::IdMaximize; break;
      case 0xF060: nGlyph = CKitMenuGlyphs::IdClose; break;
      case 0xF120: nGlyph = CKitMenuGlyphs::IdRestore; break;
      default: break;
    }
    if (nGlyph >= 0) {
      CRect rectGlyph = rectImage;
      rectGlyph.DeflateRect(pLook->GetMenuImageMargin(), pLook->GetMenuImageMargin());
      CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectGlyph,
                                   bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
      bSystemGlyph = TRUE;
    }
  }

  CRect rectText = rect;
  // With rect.left 0, margin 2 and 16-pixel images, the frame ends at 21 and the text starts at
  // 28; in whole-row looks it is 20 and 27.
  rectText.left = rectFrame.right + pLook->GetMenuImageMargin() + 5;

  // The row highlight of the looks that leave the image column alone.
  if (bHighlight && !bWholeHighlight) {
    if (bContentOnly) {
      clrText = pLook->GetHighlightedMenuItemTextColor(this);
    } else {
      CRect rectHighlight(rectFrame.left, rectFrame.top, rect.right - 1, rectFrame.bottom);
      // The column is already painted at this point, so when it holds something the highlight
      // starts just before the text instead of covering it.
      if (bImageDrawn || bChecked || bSystemGlyph) rectHighlight.left = rectText.left - 1;
      pLook->OnHighlightMenuItem(pDC, this, rectHighlight, clrText);
    }
  }

  // The label and the shortcut.
  CString strLabel = m_strText, strShortcut;
  const int nTab = strLabel.Find('\t');
  if (nTab >= 0) {
    strShortcut = strLabel.Mid(nTab + 1);
    strLabel = strLabel.Left(nTab);
  }
  if (!m_bWholeText) {
    const int nMax = rectText.Width();
    if (pDC->GetTextExtent(StripMnemonics(strLabel)).cx > nMax) {
      // Widths are taken without the mnemonic marks, as those are not drawn as characters. One
      // character is dropped per pass until the label and dots fit; in a very narrow row just
      // "..." is left.
      while (!strLabel.IsEmpty() && pDC->GetTextExtent(StripMnemonics(strLabel) + "...").cx > nMax)
        strLabel = strLabel.Left(strLabel.GetLength() - 1);
      strLabel += "...";
    }
  }
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  // The embossed effect is a light copy one pixel right and below, with the normal text drawn over
  // it.
  if (bDisabled && !bHighlight && pLook->IsEmbossDisabledImage()) {
    CRect rectShadow = rectText;
    rectShadow.OffsetRect(1, 1);
    pDC->SetTextColor(KitGlobalData().GetColor(COLOR_3DHILIGHT));
    pDC->DrawText(strLabel, &rectShadow, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrText);
  }
  pDC->DrawText(strLabel, &rectText, DT_SINGLELINE | DT_VCENTER);
  if (!strShortcut.IsEmpty()) {
    CSize sizeGlyph;
    GetMenuGlyphSize(sizeGlyph);
    CRect rectShortcut = rectText;
    // Keeps the sub-menu arrow's place free: with a 9-pixel glyph the shortcut ends 12 pixels
    // before the row's right edge.
    rectShortcut.right -= sizeGlyph.cx + 3;
    pDC->DrawText(strShortcut, &rectShortcut, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }

  // The sub-menu arrow.
  if (m_nID == (UINT)-1 || m_bDrawDownArrow || m_bMenuOnly) {
    CFont* pOld = pDC->SelectObject(&KitGlobalData().fontMarlett);
    const BOOL bRTL = m_pWndParent != nullptr && (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL);
    // In the Marlett font these digits are arrows: "6" points down, "3" left and "4" right. A
    // right-to-left parent window turns the sub-menu arrow to the left.
    const char* pszArrow = m_bQuickCustomMode ? "6" : (bRTL ? "3" : "4");
    CRect rectArrow = rect;
    pDC->DrawText(pszArrow, &rectArrow, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    pDC->SelectObject(pOld);
    // HasButton is FALSE in this class, so m_rectButton is set just for derived items that
    // override it; for other rows it stays empty as OnDraw left it.
    if (HasButton()) {
      CSize sizeArrow = pDC->GetTextExtent(pszArrow);
      m_rectButton = rect;
      m_rectButton.left = rect.right - sizeArrow.cx;
      pLook->OnDrawMenuSplitLine(pDC, this, m_rectButton, FALSE);
    }
  }
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}

int CKitToolbarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  const int nResult = CKitToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
  // The arrow marks entries that lead to a menu: no command id, a filled sub-item list, or a
  // separate button part.
  if (m_nID == 0 || !m_listCommands.IsEmpty() || HasButton())
    MenuButtonDrawLook()->OnDrawMenuArrowOnCustomizeList(pDC, rect, bSelected);
  (void)nResult;
  // The base call is made for its drawing; the reported width is the full row, not the base's
  // result.
  return rect.Width();
}
