/*
 * Lays out, draws and runs a toolbar's chevron, together with the popup menu it opens. The
 * toolbar's layout fills m_lstInvisible; GetHiddenButtonItems turns that list into new menu items,
 * and CreatePopupMenu inserts them before anything else. A chosen item is later traced back by its
 * position alone: InvokeHiddenButton finds its index on the menu bar and walks m_lstInvisible by
 * the same count, so the hidden items must stay first in the menu and in list order. Drawing,
 * sizing and the menu all depend on m_pWndParentToolbar, which OnChangeParentWnd sets.
 */
#include "uilib/toolbars/menu/kitcustomizebutton.h"

#include <memory>

#include "platform/app/frame.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/menu.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/toolbars/menu/kitcustomizemenubutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CCustomizeButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

CKitVisualManager* Look() { return CKitVisualManager::GetInstance(); }

BOOL IsSeparator(const CKitToolbarButton* p) { return (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0; }

// The menu glyph size, twice as large with large icons.
CSize GlyphSize() {
  // With a 9 pixel wide glyph this gives 9, or 18 with large icons. Sizing and drawing both take
  // the glyph from here, so the room reserved and the room drawn agree.
  CSize size;
  GetMenuGlyphSize(size);
  if (CKitToolBar::IsLargeIcons()) size = CSize(size.cx * 2, size.cy * 2);
  return size;
}

// The tooltip part of a command's prompt string: after its first line break, up to the next.
CString PromptToolTip(UINT nID) {
  // The ids 0 and -1 name no command and are never looked up. "Copy the selection\nCopy\nmore"
  // gives "Copy"; a string without a line break gives an empty text, not the whole prompt.
  CString str;
  if (nID == 0 || nID == (UINT)-1 || !str.LoadString(nID)) return CString();
  const int iNewLine = str.Find('\n');
  if (iNewLine < 0) return CString();
  str = str.Mid(iNewLine + 1);
  const int iEnd = str.Find('\n');
  return iEnd >= 0 ? str.Left(iEnd) : str;
}

}  // namespace

// m_iCustomizeCmdId stays 0 here, so until SetCustomizeCmdId gives a positive id the chevron draws
// no customize glyph and its menu gets no customize items.
CCustomizeButton::CCustomizeButton() : CKitToolbarMenuButton((UINT)-1, nullptr, -1) {}

CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
    : CKitToolbarMenuButton((UINT)-1, nullptr, -1, strCustomizeText),
      m_iCustomizeCmdId(iCustomizeCmdId),
      m_strCustomizeText(strCustomizeText) {}

// The parent toolbar, the rebar flag, the extra size and the list of hidden buttons are not taken
// over by this override. The first two follow from the window the copy is put on, and the list
// points to buttons that belong to the source's toolbar.
void CCustomizeButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  if (const auto* p = dynamic_cast<const CCustomizeButton*>(&src)) {
    m_iCustomizeCmdId = p->m_iCustomizeCmdId;
    m_strCustomizeText = p->m_strCustomizeText;
    m_bIsEmpty = p->m_bIsEmpty;
    m_bIsPipeStyle = p->m_bIsPipeStyle;
    m_bMenuRightAlign = p->m_bMenuRightAlign;
  }
}

// A margin of 2 and a glyph 9 wide make 2 * 2 + 9 = 13 pixels.
int CCustomizeButton::GetChevronSize() { return 2 * Look()->GetCustomizeButtonMargin() + GlyphSize().cx; }

// Any parent that is not a CKitToolBar, and a null one, leaves m_pWndParentToolbar null; the other
// methods test for that. The collapsed state is dropped here too, so SetCollapsed has to be called
// again after a change of parent.
void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
  m_pWndParentToolbar = pWndParent != nullptr && pWndParent->IsKindOf(RUNTIME_CLASS(CKitToolBar))
                            ? static_cast<CKitToolBar*>(pWndParent)
                            : nullptr;
  m_bText = FALSE;
  m_bIsEmpty = FALSE;
  // The rebar question is put only to a toolbar that has its window already, so a chevron attached
  // earlier keeps FALSE until the next change of parent.
  m_bOnRebar = m_pWndParentToolbar != nullptr && m_pWndParentToolbar->GetSafeHwnd() != nullptr &&
               m_pWndParentToolbar->IsRebarHosted();
}

// A collapsed chevron and one on a floating toolbar take no room. The missing text is loaded
// before the floating test, so the chevron of a floating toolbar still gets its text although its
// size is zero.
SIZE CCustomizeButton::OnCalculateSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL bHorz) {
  if (m_bIsEmpty) return CSize(0, 0);
  if (m_strText.IsEmpty()) {
    [[maybe_unused]] CKitLocalResource local;
    m_strText.LoadString(17017);  // "Toolbar Options"
  }
  if (m_pWndParentToolbar != nullptr && m_pWndParentToolbar->IsFloating()) return CSize(0, 0);
  const int nSize = GetChevronSize();
  // The chevron's own size counts along the bar and the default button size across it: with 13 and
  // a default of 23 x 22 the result is 13 x 22 on a horizontal bar and 23 x 13 on a vertical one.
  return bHorz ? CSize(nSize, sizeDefault.cy) : CSize(sizeDefault.cx, nSize);
}

// Fills the background, then draws up to two glyphs and last the border, so that the border lies
// on top. A chevron with its menu open is drawn as pressed even when the mouse is elsewhere.
void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* /*pImages*/, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                              BOOL /*bGrayDisabledButtons*/) {
  if (pDC == nullptr || m_bIsEmpty || IsInPopupMenu()) return;
  CKitVisualManager* pLook = Look();
  m_bHorz = bHorz;
  // Set before FillInterior and tested after it: code that calls SetDefaultDraw(FALSE) during the
  // fill suppresses both glyphs, but not the border. The flag starts afresh with each drawing.
  m_bDefaultDraw = TRUE;
  const BOOL bMenuOpen = IsDroppedDown();
  // Holds only while this drawing runs and is cleared at the end; an early return added in between
  // would leave the chevron marked as highlighted.
  m_bHighlightedForLook = bHighlight || bMenuOpen;
  FillInterior(pDC, rect, bHighlight || bMenuOpen);
  if (m_bDefaultDraw) {
    const int nBox = 2 * pLook->GetCustomizeButtonMargin() + GlyphSize().cx;
    const BOOL bPushed = (m_nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)) || bMenuOpen;
    // The look's pressed offset, as ordinary toolbar buttons take it.
    const BOOL bOffset = bPushed && !pLook->m_bShadowHighlightedImage && pLook->IsEmbossDisabledImage();
    const CSize sizeGlyph = GlyphSize();
    // The customize glyph sits in a box at the bottom of a horizontal bar's chevron, or at the
    // left of a vertical one's. For a chevron 22 high and a box of 13 that is the range 9 to 22.
    if (m_iCustomizeCmdId > 0) {
      CRect rectGlyph = rect;
      if (bHorz)
        rectGlyph.top = rectGlyph.bottom - nBox;
      else
        rectGlyph.right = rectGlyph.left + nBox;
      if (bOffset) rectGlyph.OffsetRect(1, 1);
      CKitMenuGlyphs::DrawCentered(pDC, bHorz ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowLeft, rectGlyph,
                                   CKitMenuGlyphs::ImageBlack, sizeGlyph);
    }
    // The mark for hidden buttons takes the opposite end, top or right, so both glyphs can show at
    // once.
    if (!m_lstInvisible.IsEmpty()) {
      CRect rectGlyph = rect;
      if (bHorz)
        rectGlyph.bottom = rectGlyph.top + nBox;
      else
        rectGlyph.left = rectGlyph.right - nBox;
      if (bOffset) rectGlyph.OffsetRect(1, 1);
      CKitMenuGlyphs::DrawCentered(pDC, bHorz ? CKitMenuGlyphs::IdMoreButtons : CKitMenuGlyphs::IdArowShowAll,
                                   rectGlyph, CKitMenuGlyphs::ImageBlack, sizeGlyph);
    }
  }
  // In customize mode no border is drawn. Otherwise pressed, checked or open wins over
  // highlighted, and a disabled or indeterminate chevron gets no highlight border.
  if (!bCustomizeMode) {
    if ((m_nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)) || bMenuOpen)
      pLook->OnDrawButtonBorder(pDC, this, rect, 1);
    else if (bHighlight && !(m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_DISABLED | KIT_TBBS_INDETERMINATE)))
      pLook->OnDrawButtonBorder(pDC, this, rect, 2);
  }
  m_bHighlightedForLook = FALSE;
}

void CCustomizeButton::OnCancelMode() {
  CKitToolbarMenuButton::OnCancelMode();
  // Only a chevron with an extra size asks for a repaint of its own here, and only while the
  // toolbar has a window to repaint.
  if ((m_sizeExtra.cx != 0 || m_sizeExtra.cy != 0) && m_pWndParentToolbar != nullptr &&
      m_pWndParentToolbar->GetSafeHwnd() != nullptr)
    m_pWndParentToolbar->InvalidateRect(m_rect);
}

// Walks the hidden buttons once and appends new items to lstItems, which is not emptied first.
// Buttons with id 0 are treated like separators.
BOOL CCustomizeButton::GetHiddenButtonItems(CObList& lstItems) const {
  if (g_bKitToolbarCustomizeMode || CKitToolBar::IsAltCustomizeMode()) return FALSE;
  // A chevron without a toolbar counts as locked, so its items get no image index.
  const BOOL bLocked = m_pWndParentToolbar == nullptr || m_pWndParentToolbar->IsLocked();
  BOOL bLeading = TRUE;
  for (POSITION pos = m_lstInvisible.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitToolbarButton*>(m_lstInvisible.GetNext(pos));
    if (IsSeparator(pButton) || pButton->m_nID == 0) {
      // Stays TRUE until the first real button, so a menu never starts with a separator: hidden
      // separator, Cut, separator, Copy gives Cut, separator, Copy.
      if (bLeading) continue;
      if (pos == nullptr) break;  // a trailing separator ends the list
      auto* pSeparator = new CKitToolbarMenuButton;
      pSeparator->m_nStyle = KIT_TBBS_SEPARATOR;
      lstItems.AddTail(pSeparator);
      continue;
    }
    bLeading = FALSE;
    CKitToolbarMenuButton* pItem = nullptr;
    if (pButton->IsKindOf(RUNTIME_CLASS(CKitToolbarMenuButton))) {
      // A menu button goes into the menu as a copy of itself.
      pItem = static_cast<CKitToolbarMenuButton*>(pButton->GetRuntimeClass()->CreateObject());
      if (pItem == nullptr) continue;
      pItem->CopyFrom(*pButton);
    } else {
      // A locked bar's item keeps the locked flag, so that no image of the shared strips is
      // looked up for it.
      const CKitToolbarButton source(pButton->m_nID, bLocked ? -1 : pButton->GetImage(), pButton->m_strText,
                                     pButton->m_bUserButton, bLocked);
      pItem = new CKitToolbarMenuButton;
      pItem->CopyFrom(source);
    }
    if (pItem->m_strText.IsEmpty() || pButton->GetHwnd() != nullptr) pItem->m_strText = PromptToolTip(pButton->m_nID);
    pItem->m_bText = TRUE;
    lstItems.AddTail(pItem);
  }
  return TRUE;
}

// Finds the item's index on the menu bar, steps to the hidden button at that index and runs it.
// TRUE means the item stood for a hidden button, even when that button has no command to send.
BOOL CCustomizeButton::InvokeHiddenButton(CWnd* pMenuBar, CKitToolbarButton* pItem) {
  if (m_pWndParentToolbar == nullptr || pMenuBar == nullptr || pItem == nullptr) return FALSE;
  CObList items;
  CKitToolbarButton* pCustomize = nullptr;
  if (g_KitToolbarServices.pfnGetBarButtons == nullptr ||
      !g_KitToolbarServices.pfnGetBarButtons(pMenuBar, items, &pCustomize))
    return FALSE;
  int iItem = 0;
  POSITION posItem = items.GetHeadPosition();
  for (; posItem != nullptr; ++iItem)
    if (items.GetNext(posItem) == pItem) break;
  // The test is on the index, not on posItem: GetNext has already moved on when the match is
  // found, so posItem is null for a match on the last item as well. Without a match iItem has
  // reached the count.
  if (iItem >= (int)items.GetCount()) return FALSE;

  // The menu left out every leading separator of the hidden buttons, so the item's index
  // counts from the first hidden button that is not one.
  POSITION pos = m_lstInvisible.GetHeadPosition();
  while (pos != nullptr && IsSeparator(static_cast<CKitToolbarButton*>(m_lstInvisible.GetAt(pos))))
    m_lstInvisible.GetNext(pos);
  // For hidden separator, Cut, separator, Copy the menu shows Cut, separator, Copy. Choosing Copy
  // gives index 2; after the leading separator is skipped, two steps from Cut reach Copy. The
  // index of a customize item runs past the end and gives FALSE.
  for (int i = 0; i < iItem && pos != nullptr; ++i) m_lstInvisible.GetNext(pos);
  if (pos == nullptr) return FALSE;
  auto* pButton = static_cast<CKitToolbarButton*>(m_lstInvisible.GetAt(pos));
  // The toolbar is asked first and may take the command itself. Ids 0 and -1 stop here, before the
  // usage count and the posting, which need a real command id.
  if (m_pWndParentToolbar->OnSendCommand(pButton) || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1) return TRUE;

  g_CmdUsageCount.CountUse(pButton->m_nID);
  // The button itself comes before the user tools, and both before the owner window; the first one
  // that takes the click ends the search, so a command runs once.
  if (pButton->OnClickUp()) return TRUE;
  if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(pButton->m_nID)) return TRUE;
  CWnd* pTarget = m_pWndParentToolbar->GetOwner();
  if (pTarget == nullptr) pTarget = m_pWndParentToolbar->GetTopLevelFrame();
  // Posted and not sent, so the command runs from the message queue after this call has returned.
  if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr) pTarget->PostMessage(WM_COMMAND, pButton->m_nID);
  return TRUE;
}

void CCustomizeButton::GetAddRemoveToolbars(CObList& lstToolbars) const {
  CKitToolBar* pBar = m_pWndParentToolbar;
  if (pBar == nullptr) return;
  // A floating toolbar is never asked for a row; like a toolbar without a row it yields just
  // itself.
  CKitDockBarRow* pRow = pBar->IsFloating() ? nullptr : pBar->GetDockBarRow();
  if (pRow == nullptr) {
    lstToolbars.AddTail(pBar);
    return;
  }
  const CObList& bars = pRow->GetControlBarList();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    CObject* pObject = bars.GetNext(pos);
    // A row can hold bars of other kinds; the cast leaves those out. The list receives plain
    // pointers and owns none of the toolbars.
    auto* pToolBar = dynamic_cast<CKitToolBar*>(pObject);
    if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr && pToolBar->IsVisible() &&
        pToolBar->GetCustomizeButton() != nullptr)
      lstToolbars.AddTail(pToolBar);
  }
}

CString CCustomizeButton::GetToolbarEntryText(CKitToolBar* pToolBar) {
  CString strText;
  if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr) pToolBar->GetWindowText(strText);
  strText.Trim();
  if (strText.IsEmpty()) {
    [[maybe_unused]] CKitLocalResource local;
    strText.LoadString(16104);  // "<Untitled>"
  }
  return strText;
}

BOOL CCustomizeButton::GetRowsItemText(CString& strText) const {
  CKitToolBar* pBar = m_pWndParentToolbar;
  if (pBar == nullptr || !pBar->CanMoveSiblingRows()) return FALSE;
  [[maybe_unused]] CKitLocalResource local;
  return strText.LoadString(pBar->IsOneRowWithSibling() ? 17028 : 17027);
}

// Builds the menu afresh at each call, from the state of the toolbar at that moment: hidden
// buttons, then customize items, then the window that receives the commands.
CKitPopupMenu* CCustomizeButton::CreatePopupMenu() {
  if (g_bKitToolbarCustomizeMode || CKitToolBar::IsAltCustomizeMode()) return nullptr;
  CKitPopupMenu* pPopup = CKitToolbarMenuButton::CreatePopupMenu();
  if (pPopup == nullptr) return nullptr;
  CKitToolBar* pBar = m_pWndParentToolbar;
  // A locked toolbar's items take their images from the bar's own strips.
  if (pBar != nullptr && pBar->IsLocked()) pPopup->GetMenuBar()->m_pRelatedToolbar = pBar;
  const BOOL bRTL = pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetExStyle() & WS_EX_LAYOUTRTL);
  // Right alignment is dropped on a toolbar with a mirrored (right-to-left) layout.
  m_bRightAlignPopup = m_bMenuRightAlign && !bRTL;

  // 1. The hidden buttons.
  CObList items;
  // The result can be ignored: it is FALSE only in the customize modes, and those have returned
  // above.
  GetHiddenButtonItems(items);
  const BOOL bHiddenItems = !items.IsEmpty();
  while (!items.IsEmpty()) {
    // CObList does not delete its objects, so each item moves into a unique_ptr as it leaves the
    // list and is deleted at the end of its pass.
    std::unique_ptr<CKitToolbarMenuButton> pItem(static_cast<CKitToolbarMenuButton*>(items.RemoveHead()));
    if (IsSeparator(pItem.get()))
      pPopup->InsertSeparator();
    else
      pPopup->InsertItem(*pItem);
  }

  // 2. The customize items.
  if (m_iCustomizeCmdId > 0) {
    // Needed only below hidden buttons; otherwise the menu would start with a separator.
    if (bHiddenItems) pPopup->InsertSeparator();
    if (pBar != nullptr && pBar->IsQuickCustomize()) {
      // One entry per toolbar of the row, each with a placeholder naming the toolbar by its
      // control id; the frame's quick-customize pane puts the toolbar's items in its place when
      // the entry opens.
      CKitToolbarMenuButton submenu;
      CObList toolbars;
      GetAddRemoveToolbars(toolbars);
      for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = static_cast<CKitToolBar*>(toolbars.GetNext(pos));
        CString strId;
        // A toolbar with the control id 1234 gets the placeholder text "1234". The id is looked up
        // by this text, so it must stay a plain decimal number.
        strId.Format("%d", pToolBar->GetDlgCtrlID());
        auto* pEntry = new CKitToolbarMenuButton((UINT)-1, nullptr, -1, GetToolbarEntryText(pToolBar));
        pEntry->GetCommands().AddTail(new CKitToolbarMenuButton(1, nullptr, -1, strId));
        submenu.GetCommands().AddTail(pEntry);
      }
      // Added after the loop, so the customize command stays last, below the toolbars.
      submenu.GetCommands().AddTail(
          new CKitToolbarMenuButton((UINT)m_iCustomizeCmdId, nullptr, -1, m_strCustomizeText));

      CString strAddRemove;
      {
        [[maybe_unused]] CKitLocalResource local;
        strAddRemove.LoadString(17018);  // "&Add or Remove Buttons"
      }
      // The temporary entries pass to addRemove through a menu handle. The handle is destroyed
      // right after the constructor, so nothing further down may use it.
      HMENU hSubmenu = submenu.CreateMenu();
      CKitToolbarMenuButton addRemove((UINT)-1, hSubmenu, -1, strAddRemove);
      if (hSubmenu != nullptr) ::DestroyMenu(hSubmenu);
      addRemove.m_bQuickCustomMode = TRUE;

      CString strRows;
      if (GetRowsItemText(strRows)) {
        // The rows item acts on the shared customized toolbar and holds no toolbar of its own, so
        // that one must be set to this bar before the item can be clicked.
        CKitCustomizeMenuButton::SetCustomizedToolbar(pBar);
        CKitCustomizeMenuButton rows((UINT)-20, nullptr, -1, strRows);
        rows.SetRowsItem();
        pPopup->InsertItem(rows);
      }
      pPopup->InsertItem(addRemove);
      pPopup->EnableQuickCustomize();
    } else {
      pPopup->InsertItem(CKitToolbarMenuButton((UINT)m_iCustomizeCmdId, nullptr, -1, m_strCustomizeText));
    }
  }

  // 3. Commands go to the toolbar's owner.
  if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
    // The owner comes first, as it can differ from the parent window; the parent stands in when
    // there is no owner.
    CWnd* pMessage = pBar->GetOwner();
    if (pMessage == nullptr) pMessage = pBar->GetParent();
    SetMessageWnd(pMessage);
  }
  return pPopup;
}
