/*
 * Shows one toolbar button as a checkable menu item, and shows, hides or restores that button when
 * the item is clicked. The same class also serves as separator, reset item and rows item, and most
 * methods branch on that first. All items work on one shared toolbar, s_pCustomizedToolbar, which
 * must be set before SetItemIndex and before any click. SetItemIndex ties an item to its button; a
 * click changes the toolbar, corrects the indexes of the neighbouring items if a button was
 * inserted, and lets RelayoutToolbar arrange the frame again.
 */
#include "uilib/toolbars/menu/kitcustomizemenubutton.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CKitCustomizeMenuButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CKitToolBar* CKitCustomizeMenuButton::s_pCustomizedToolbar = nullptr;
// Optional hook. While it is null no toolbar counts as a user toolbar, and SetItemIndex leaves the
// reset item enabled.
BOOL (*CKitCustomizeMenuButton::s_pfnIsUserToolbarId)(UINT nID) = nullptr;

namespace {

CKitVisualManager* CustomizeButtonLook() { return CKitVisualManager::GetInstance(); }

// Accepts null, so the result of GetButton for an index past the end can be passed straight in.
BOOL IsCustomizeSeparator(const CKitToolbarButton* p) {
  return p != nullptr && (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0;
}

// The tooltip part of a command's prompt string: after its first line break, up to the next.
CString CustomizePromptToolTip(UINT nID) {
  CString str;
  if (nID == 0 || nID == (UINT)-1 || !str.LoadString(nID)) return CString();
  const int iNewLine = str.Find('\n');
  if (iNewLine < 0) return CString();
  str = str.Mid(iNewLine + 1);
  const int iEnd = str.Find('\n');
  return iEnd >= 0 ? str.Left(iEnd) : str;
}

}  // namespace

CKitCustomizeMenuButton::CKitCustomizeMenuButton() = default;

CKitCustomizeMenuButton::CKitCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText, BOOL bUserButton)
    : CKitToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton) {}

UINT CKitCustomizeMenuButton::GetResetPromptMessage() {
  // Registered once, at the first call. Windows chooses the number at run time, so a receiver has
  // to compare with this function's result and cannot use it as a case label. The text identifies
  // the message: changing a letter makes it another message.
  static const UINT msg = ::RegisterWindowMessageA("KITTOOLBAR_RESETRPROMPT");
  return msg;
}

void CKitCustomizeMenuButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  // A source of another class leaves the fields below as they were.
  if (const auto* p = dynamic_cast<const CKitCustomizeMenuButton*>(&src)) {
    m_uiIndex = p->m_uiIndex;
    m_bShow = p->m_bShow;
    m_bSeparator = p->m_bSeparator;
    m_bExist = p->m_bExist;
    m_bAddSpr = p->m_bAddSpr;
    m_bIsEnabled = p->m_bIsEnabled;
    m_bRowsItem = p->m_bRowsItem;
  }
}

// The index has two meanings. With bExists it counts in the toolbar's present buttons; without it,
// in the toolbar's original buttons, from which a click restores the removed one. m_bSeparator
// must be set before this call, because it decides the branch taken.
void CKitCustomizeMenuButton::SetItemIndex(UINT uiIndex, BOOL bExists, BOOL bAddSeparator) {
  m_uiIndex = uiIndex;
  m_bExist = bExists;
  m_bAddSpr = bAddSeparator;
  CKitToolBar* pBar = s_pCustomizedToolbar;
  if (uiIndex == kResetItemIndex || m_bSeparator || !bExists) {
    m_bShow = FALSE;
    // The reset item is switched off for a toolbar whose control id the hook recognises as a user
    // toolbar's. Nothing here switches it on again.
    if (uiIndex == kResetItemIndex && pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
        s_pfnIsUserToolbarId != nullptr && s_pfnIsUserToolbarId((UINT)pBar->GetDlgCtrlID()))
      m_bIsEnabled = FALSE;
    return;
  }
  CKitToolbarButton* pButton = pBar != nullptr ? pBar->GetButton((int)uiIndex) : nullptr;
  // The check mark follows the button's visibility; an index without a button shows as unchecked.
  m_bShow = pButton != nullptr && pButton->IsVisible();
}

// Besides measuring, this completes m_strText with the tooltip text and the accelerator, which
// OnDraw later splits again at the tab.
SIZE CKitCustomizeMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  if (m_bSeparator) return CSize(0, 4);
  if (m_bRowsItem) return CKitToolbarMenuButton::OnCalculateSize(pDC, sizeDefault, bHorz);

  if (m_strText.IsEmpty()) m_strText = CustomizePromptToolTip(m_nID);
  // The accelerator of an earlier measuring is cut off first; otherwise each call would append it
  // once more.
  const int iTab = m_strText.Find('\t');
  if (iTab >= 0) m_strText = m_strText.Left(iTab);
  CWnd* pParent = GetParentWnd();
  // Commands from 0xF000 to 0xF1EF get no accelerator text.
  if (g_pKeyboardManager != nullptr && pParent != nullptr && (m_nID < 0xF000 || m_nID >= 0xF1F0)) {
    CFrameWnd* pFrame = pParent->GetTopLevelFrame();
    if (pFrame == nullptr) pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CString strAccel;
    BOOL bFound = pFrame != nullptr && CKitKeyboardManager::FindDefaultAccelerator(m_nID, strAccel, pFrame, TRUE);
    // The top-level frame's keys come first; the active frame inside it is asked only when they
    // hold none for this command.
    if (!bFound && pFrame != nullptr) {
      CFrameWnd* pActive = pFrame->GetActiveFrame();
      bFound = pActive != nullptr && CKitKeyboardManager::FindDefaultAccelerator(m_nID, strAccel, pActive, FALSE);
    }
    if (bFound) m_strText += "\t" + strAccel;
  }

  int nAveChar = 7;
  if (pDC != nullptr) {
    TEXTMETRICA tm{};
    if (pDC->GetTextMetrics(&tm)) nAveChar = tm.tmAveCharWidth;
  }
  const CSize sizeMenuImage = CKitToolBar::MenuImageSize();
  const int nMargin = CustomizeButtonLook()->GetMenuImageMargin();
  // An estimate from the average character width, not a measured text. Ten characters of 6 pixels,
  // images 16 wide and a margin of 2 give 60 + 32 + 6 + 50 = 148. The tab and the accelerator are
  // part of the length by now.
  const int cx = m_strText.GetLength() * nAveChar + 2 * sizeMenuImage.cx + 3 * nMargin + 50;
  int cy = CKitToolBar::GetMenuButtonSize().cy + 2;
  if (pParent == nullptr) cy += nMargin;
  return CSize(cx, cy);
}

// A hidden button leaves its check box empty. The rectangle is passed by value, so the inset does
// not reach the caller's layout.
void CKitCustomizeMenuButton::DrawVisibilityCheck(CDC* pDC, CRect rectCheck, BOOL bHighlight) {
  if (!m_bShow) return;
  rectCheck.top++;
  rectCheck.right--;
  rectCheck.bottom--;
  CKitVisualManager* pLook = CustomizeButtonLook();
  if (!pLook->IsOwnerDrawMenuCheck()) {
    // The checked style is lent to the item only while the background and border are drawn, and is
    // then put back. A look that draws the whole check itself skips this part.
    const UINT nStyle = m_nStyle;
    m_nStyle |= KIT_TBBS_CHECKED;
    FillInterior(pDC, rectCheck, bHighlight);
    pLook->OnDrawButtonBorder(pDC, this, rectCheck, 1);
    m_nStyle = nStyle;
  }
  pLook->OnDrawMenuCheck(pDC, this, rectCheck, bHighlight, FALSE);
}

// Draws the row from left to right: check box, image, label and, at the right edge, the
// accelerator. Separator and rows item leave early, before any state is changed.
void CKitCustomizeMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                     BOOL bGrayDisabledButtons) {
  if (pDC == nullptr) return;
  CKitVisualManager* pLook = CustomizeButtonLook();
  const CSize sizeMenuImage = CKitToolBar::MenuImageSize();
  const int nMargin = pLook->GetMenuImageMargin();
  if (m_bSeparator) {
    CRect rectSeparator = rect;
    // The line starts to the right of the check box and image columns.
    rectSeparator.left += nMargin + 2 * sizeMenuImage.cx;
    pLook->OnDrawSeparator(pDC, dynamic_cast<CKitLookBar*>(GetParentWnd()), rectSeparator, FALSE);
    return;
  }
  if (m_bRowsItem) {
    CKitToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
    return;
  }

  // m_nStyle is changed for the look during the drawing and restored on the last line; a return
  // added in between must restore it too.
  const UINT nStyle = m_nStyle;
  if (m_bIsEnabled) {
    if (bHighlight && m_bShow) m_nStyle |= KIT_TBBS_CHECKED;
  } else {
    m_nStyle |= KIT_TBBS_DISABLED;
    // A disabled item never shows as highlighted, so its text keeps the gray colour chosen below.
    bHighlight = FALSE;
  }
  COLORREF clrText = m_bIsEnabled ? g_KitGlobalData.colorBtnText : g_KitGlobalData.colorGrayText;
  if (bHighlight) {
    // The label is then drawn as a highlighted menu item's.
    clrText = pLook->GetHighlightedMenuItemTextColor(this);
    CRect rectHighlight(rect.left + 2, rect.top, rect.right - 1, rect.bottom);
    // A look that does not highlight whole rows leaves the check box and the image free and marks
    // only the label. The reset item has neither, so its whole row is marked.
    if (!pLook->IsHighlightWholeMenuItem() && m_uiIndex != kResetItemIndex)
      rectHighlight.left += 5 * nMargin + 2 * sizeMenuImage.cx;
    m_bHighlightedForLook = TRUE;
    pLook->OnHighlightMenuItem(pDC, this, rectHighlight, clrText);
    m_bHighlightedForLook = FALSE;
  }
  // With images 16 wide, a margin of 2 and a row starting at 0, the check box covers 3 to 23, the
  // image 25 to 41, and the text starts at 45.
  const int nCheck = nMargin + sizeMenuImage.cx + 2;
  const CRect rectCheck(rect.left + nMargin + 1, rect.top, rect.left + nMargin + 1 + nCheck, rect.bottom - 2);
  DrawVisibilityCheck(pDC, rectCheck, bHighlight);

  // The image (none for the reset item) and the text, as a menu row right of the check box.
  CRect rectImage(rectCheck.right + nMargin, rect.top, rectCheck.right + nMargin + sizeMenuImage.cx, rect.bottom);
  if (m_uiIndex != kResetItemIndex && pImages != nullptr && GetImage() >= 0) {
    CKitDrawState ds;
    // EndDrawImages belongs only to a preparation that succeeded, so it stays inside this branch.
    if (pImages->PrepareDrawImages(ds, sizeMenuImage)) {
      pImages->DrawImage(pDC, rectImage.left, rectImage.CenterPoint().y - sizeMenuImage.cy / 2, GetImage(), FALSE,
                         !m_bIsEnabled);
      pImages->EndDrawImages(ds);
    }
  }
  CRect rectText(rectImage.right + 2 * nMargin, rect.top, rect.right - nMargin, rect.bottom);
  // "Cut\tCtrl+X" is drawn as "Cut" at the left and "Ctrl+X" at the right of the same rectangle.
  CString strLabel = m_strText, strAccel;
  const int iTab = strLabel.Find('\t');
  if (iTab >= 0) {
    strAccel = strLabel.Mid(iTab + 1);
    strLabel = strLabel.Left(iTab);
  }
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontRegular);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!strAccel.IsEmpty()) pDC->DrawText(strAccel, rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  // The device context belongs to the caller, so its text colour, background mode and font are put
  // back.
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
  m_nStyle = nStyle;
}

// Lets the toolbar and then its frame arrange themselves after a button was changed, with the menu
// out of the way. Without a customized toolbar that has a window it does nothing.
void CKitCustomizeMenuButton::RelayoutToolbar() {
  CKitToolBar* pBar = s_pCustomizedToolbar;
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return;
  // The outermost popup menu of this item's chain hides while the frame lays itself out.
  CKitPopupMenu* pOutermost = nullptr;
  if (CKitPopupMenuBar* pItemBar = GetParentMenuBar())
    for (CKitPopupMenu* p = pItemBar->GetParentPopup(); p != nullptr; p = p->GetParentPopupMenu()) pOutermost = p;
  // Only a popup that is visible now is hidden, so one that was hidden before is not shown by the
  // last step.
  const BOOL bHide = pOutermost != nullptr && pOutermost->GetSafeHwnd() != nullptr && pOutermost->IsWindowVisible();
  if (bHide) pOutermost->ShowWindow(SW_HIDE);

  pBar->AdjustLayout();
  if (CFrameWnd* pFrame = pBar->GetParentFrame()) {
    pFrame->RecalcLayout();
    // RDW_UPDATENOW repaints before the call returns, so the frame is drawn before the popup comes
    // back.
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

  // The window is tested again, since it may have gone during the layout.
  if (bHide && pOutermost->GetSafeHwnd() != nullptr) {
    // Shown again without the activation, kept within the work area of its monitor.
    CRect rect;
    pOutermost->GetWindowRect(&rect);
    MONITORINFO mi{};
    // GetMonitorInfo fails unless the structure's size is filled in.
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != nullptr && ::GetMonitorInfoA(hMonitor, &mi)) {
      const CRect rectWork(mi.rcWork);
      // On a work area from 0 to 1920 a popup 300 wide at 1700 moves to 1620. The outer max makes
      // the left edge win when the popup is wider than the area; the same holds for the top.
      const int x =
          std::max<int>((int)rectWork.left, std::min<int>((int)rect.left, (int)rectWork.right - rect.Width()));
      const int y =
          std::max<int>((int)rectWork.top, std::min<int>((int)rect.top, (int)rectWork.bottom - rect.Height()));
      if (x != rect.left || y != rect.top)
        pOutermost->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pOutermost->ShowWindow(SW_SHOWNOACTIVATE);
  }
}

// TRUE comes back for a click that did nothing and for one that showed, hid or restored a button;
// FALSE for the rows item and the reset item.
BOOL CKitCustomizeMenuButton::OnClickMenuItem() {
  if (m_bSeparator || !m_bIsEnabled) return TRUE;
  CWnd* pItemBar = GetParentWnd();
  CKitToolBar* pBar = s_pCustomizedToolbar;
  if (pItemBar != nullptr && pItemBar->GetSafeHwnd() != nullptr) pItemBar->InvalidateRect(m_rect);

  if (m_bRowsItem) {
    if (pBar != nullptr) {
      if (pBar->IsOneRowWithSibling())
        pBar->SetTwoRowsWithSibling();
      else
        pBar->SetOneRowWithSibling();
    }
    return FALSE;
  }
  if (m_uiIndex == kResetItemIndex) {
    // Posted, so the toolbar gets the message only after this click has been dealt with.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) pBar->PostMessage(GetResetPromptMessage());
    return FALSE;
  }
  if (pBar == nullptr) return TRUE;

  if (m_bExist) {
    CKitToolbarButton* pButton = pBar->GetButton((int)m_uiIndex);
    if (pButton == nullptr) return TRUE;
    pButton->SetVisible(!pButton->IsVisible());
    m_bShow = pButton->IsVisible();
    // The separator right after the button is switched along with it: a click for button 3 also
    // switches a separator at index 4. The chevron is left alone, even when it is the next button.
    CKitToolbarButton* pNext = pBar->GetButton((int)m_uiIndex + 1);
    if (IsCustomizeSeparator(pNext) && pNext != (CKitToolbarButton*)pBar->GetCustomizeButton())
      pNext->SetVisible(!pNext->IsVisible());
    RelayoutToolbar();
    if (pItemBar != nullptr && pItemBar->GetSafeHwnd() != nullptr) pItemBar->Invalidate();
    return TRUE;
  }

  // A removed button comes back from the toolbar's original layout.
  const CObList& orig = pBar->GetOrigButtons();
  // The index is checked against the count before FindIndex, and an index outside the original
  // layout changes nothing.
  POSITION posOrig = m_uiIndex < (UINT)orig.GetCount() ? orig.FindIndex((INT_PTR)m_uiIndex) : nullptr;
  if (posOrig == nullptr) return TRUE;
  const auto* pOrig = static_cast<const CKitToolbarButton*>(orig.GetAt(posOrig));
  int iNew = pBar->InsertButton(*pOrig, (int)m_uiIndex);
  // If the original position is refused, the insertion is tried once more with -1. From here on
  // iNew, not m_uiIndex, tells where the button stands.
  if (iNew < 0) iNew = pBar->InsertButton(*pOrig, -1);
  if (iNew < 0) return TRUE;

  // The items of the buttons that moved along count on.
  int nShift = iNew == (int)m_uiIndex ? 1 : 0;
  BOOL bSeparatorAdded = FALSE;
  // A separator is added only if none follows already. When the new button is last, or only the
  // chevron comes after it, the separator is inserted with -1.
  if (m_bAddSpr && !IsCustomizeSeparator(pBar->GetButton(iNew + 1))) {
    const BOOL bLast =
        iNew + 1 >= pBar->GetCount() || pBar->GetButton(iNew + 1) == (CKitToolbarButton*)pBar->GetCustomizeButton();
    bSeparatorAdded = pBar->InsertSeparator(bLast ? -1 : iNew + 1) >= 0;
  }
  CObList items;
  if (pItemBar != nullptr && g_KitToolbarServices.pfnGetBarButtons != nullptr)
    g_KitToolbarServices.pfnGetBarButtons(pItemBar, items, nullptr);
  for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
    auto* pItem = dynamic_cast<CKitCustomizeMenuButton*>(static_cast<CObject*>(items.GetNext(pos)));
    // Only items with a button on the toolbar are renumbered. Items of removed buttons count in
    // the original layout, which an insertion does not change.
    if (pItem == nullptr || pItem == this || !pItem->m_bExist || pItem->m_uiIndex == kResetItemIndex ||
        pItem->m_bSeparator || pItem->m_bRowsItem)
      continue;
    // A separator restored with the button moves everything after the button by one more.
    if (nShift && pItem->m_uiIndex >= (UINT)iNew)
      pItem->m_uiIndex += 1 + (bSeparatorAdded ? 1 : 0);
    else if (bSeparatorAdded && pItem->m_uiIndex > (UINT)iNew)
      pItem->m_uiIndex++;
  }
  // Set after the loop, which skips this item. The index now counts in the present buttons, and
  // with m_bExist set below the next click hides the button instead of inserting it again.
  m_uiIndex = (UINT)iNew;
  RelayoutToolbar();
  m_bExist = TRUE;
  m_bShow = TRUE;
  if (pItemBar != nullptr && pItemBar->GetSafeHwnd() != nullptr) pItemBar->Invalidate();
  return TRUE;
}
