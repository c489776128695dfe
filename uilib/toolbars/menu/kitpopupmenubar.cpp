/*
 * Fills a popup menu's window with items read from a Windows menu, lays them out, paints them and
 * turns input into a highlight, an open submenu or a command. ImportFromMenu builds the buttons;
 * CalcSize measures them and records the column edges that AdjustLocations then uses to set the
 * rectangles, which painting and hit testing read. Two timers, each with a pending button, delay
 * the opening and closing of submenus as the highlight moves. A chosen item passes through
 * OnSendCommand and InvokeMenuCommand, which delivers the command and then destroys the chain of
 * popups.
 */
#include "uilib/toolbars/menu/kitpopupmenubar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/afxids.h"
#include "platform/app/afxmsg.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/app/wnd.h"
#include "platform/core/module.h"
#include "platform/win/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/menusound.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/toolbars/menu/kitcustomizebutton.h"
#include "uilib/toolbars/menu/kitcustomizemenubutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitshowallbutton.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/coldtoolcmdui.h"

IMPLEMENT_SERIAL(CKitPopupMenuBar, CKitToolBar, 1)

int CKitPopupMenuBar::s_nSubmenuDelay = -1;
// InvokeMenuCommand stores the index of the chosen item here, or -1 when the command came without
// an item, as a hidden mnemonic does.
int CKitPopupMenuBar::s_iLastCommandIndex = -1;

BEGIN_MESSAGE_MAP(CKitPopupMenuBar, CKitToolBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// ImportFromMenu sets this bit on items with a menu break; CalcSize and AdjustLocations begin a
// new column at it.
constexpr UINT kMenuBreakStyle = 0x20000000;
constexpr int kDefaultDelay = 500;
constexpr int kMaxDelay = 5000;
constexpr int kSeparatorHeight = 8;

CKitVisualManager* PopupBarLook() { return CKitVisualManager::GetInstance(); }

BOOL IsSeparatorItem(const CKitToolbarButton* p) { return (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0; }

CString ItemText(HMENU hMenu, int nPos) {
  char sz[1025] = {0};
  ::GetMenuStringA(hMenu, (UINT)nPos, sz, (int)sizeof(sz) - 1, MF_BYPOSITION);
  return CString(sz);
}

// The value the user keeps under "MenuShowDelay": a decimal count of milliseconds. Anything
// else (negative, not a number, trailing garbage) counts as missing.
int ParseDelay(const CString& str) {
  const char* psz = str;
  if (psz == nullptr || *psz == '\0') return kDefaultDelay;
  char* pEnd = nullptr;
  const long n = std::strtol(psz, &pEnd, 10);
  while (pEnd != nullptr && *pEnd == ' ') ++pEnd;
  // "400" gives 400, also with spaces after it, while "400ms" and "-1" give the default of 500.
  if (pEnd == psz || (pEnd != nullptr && *pEnd != '\0') || n < 0) return kDefaultDelay;
  // Large values are capped, so 9000 becomes 5000; the cap is applied to the long before it is
  // narrowed to int.
  return (int)std::min<long>(n, kMaxDelay);
}

}  // namespace

CKitPopupMenuBar::CKitPopupMenuBar() { m_bMenuMode = TRUE; }

CKitPopupMenuBar::~CKitPopupMenuBar() = default;

int CKitPopupMenuBar::GetSubmenuDelay() {
  // A negative value means that the setting has not been read yet. The default is stored before
  // the registry is tried, so a failed read is not repeated on each call.
  if (s_nSubmenuDelay < 0) {
    s_nSubmenuDelay = kDefaultDelay;
    CKitRegistry reg(FALSE, TRUE);
    CString str;
    if (reg.Open("Control Panel\\Desktop") && reg.ReadString("MenuShowDelay", str)) s_nSubmenuDelay = ParseDelay(str);
  }
  return s_nSubmenuDelay;
}

CKitPopupMenu* CKitPopupMenuBar::GetParentPopup() const { return dynamic_cast<CKitPopupMenu*>(GetParent()); }

int CKitPopupMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  GetSubmenuDelay();
  return 0;
}

void CKitPopupMenuBar::OnDestroy() {
  // The timers are stopped and the pending buttons forgotten first, so that a late tick cannot act
  // on an item of a bar that is going away.
  KillTimer(kTimerOpen);
  KillTimer(kTimerClose);
  m_pDelayedPopupMenuButton = nullptr;
  m_pDelayedClosePopupMenuButton = nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    auto* pItem = dynamic_cast<CKitToolbarMenuButton*>(GetButton(i));
    if (pItem != nullptr && pItem->GetPopupMenu() != nullptr && ::IsWindow(pItem->GetPopupMenu()->GetSafeHwnd())) {
      // The submenu hands its items back to its button before it closes. The close is posted, not
      // sent, so it runs after this loop has gone through the buttons.
      pItem->GetPopupMenu()->SaveItemsToParentButton();
      pItem->GetPopupMenu()->PostMessage(WM_CLOSE);
    }
  }
  CKitToolBar::OnDestroy();
}

// ---- Import and export ------------------------------------------------------------------------

BOOL CKitPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands) {
  // What an earlier import left is dropped before the handle is checked, so a FALSE result leaves
  // an empty bar and not the old items.
  RemoveAllButtons();
  m_bAreAllCommandsShown = TRUE;
  m_HiddenItemsAccel.clear();
  m_uiDefaultMenuCmdId = 0;
  if (hMenu == nullptr || !::IsMenu(hMenu)) return FALSE;

  // The owner may update the menu before it is read.
  CKitPopupMenu* pParentPopup = GetParentPopup();
  // The update request goes to the popup's message window if it has one, else to its top-level
  // frame, else to the main window.
  CWnd* pWndNotify = pParentPopup != nullptr ? pParentPopup->GetMessageWnd() : nullptr;
  if (pWndNotify == nullptr) pWndNotify = pParentPopup != nullptr ? pParentPopup->GetTopLevelFrame() : nullptr;
  if (pWndNotify == nullptr) pWndNotify = AfxGetMainWnd();
  if (pWndNotify != nullptr && pWndNotify->GetSafeHwnd() != nullptr)
    pWndNotify->SendMessage(WM_INITMENUPOPUP, (WPARAM)hMenu, MAKELPARAM(m_iOffset & 0xFFFF, 0));
  // The handler of WM_INITMENUPOPUP may change or even destroy the menu, so the handle is checked
  // again and the items are counted only after this point.
  if (!::IsMenu(hMenu)) return FALSE;

  const int nCount = ::GetMenuItemCount(hMenu);
  // The items per palette row are rounded to the nearest whole number: 12 items in 3 rows give 4,
  // so the items at i = 3, 7 and 11 are marked to wrap. Both max calls keep a zero out of the
  // divisions.
  const int nPerRow = std::max(1, (int)((double)nCount / std::max(1, m_nPaletteRows) + 0.5));
  BOOL bPrevSeparator = FALSE;
  BOOL bAnyAdded = FALSE;
  // A list of basic commands exists when the toolbar layer names one; an empty one hides nothing.
  BOOL bHideRarely = !m_bTrackMode && !bShowAllCommands && !CKitPopupMenu::s_bShowAllCommands &&
                     CKitToolBar::s_bRecentlyUsedMenus && g_CmdUsageCount.HasEnoughStatistics() && !m_bPaletteMode;

  for (int i = 0; i < nCount; ++i) {
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE | MIIM_DATA;
    if (!::GetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii)) continue;
    CString strText = ItemText(hMenu, i);
    UINT uiCmd = mii.wID;

    if (mii.fType & MFT_SEPARATOR) {
      // A separator is dropped when it would come first, follow another separator or stand last in
      // the menu. Because hidden items do not reset bPrevSeparator, two separators around a hidden
      // group shrink to one.
      if (!m_bPaletteMode && !bPrevSeparator && bAnyAdded && i != nCount - 1) {
        InsertSeparator();
        bPrevSeparator = TRUE;
      }
      continue;
    }
    UINT uiTearOff = 0;
    if (mii.hSubMenu != nullptr) {
      // The ID -1 marks an entry with a submenu; the mouse, keyboard and command code of this
      // class test for it.
      uiCmd = (UINT)-1;
      if (g_pTearOffMenuManager != nullptr) uiTearOff = CKitTearOffBarManager::ParseTearOffText(strText);
    }

    if (bHideRarely && IsCommandRarelyUsed(uiCmd)) {
      // Only a permitted command counts as hidden: it marks the menu as incomplete and leaves its
      // mnemonic behind for OnKey. One that is not permitted is left out without a trace.
      if (CKitToolBar::IsCommandPermitted(uiCmd)) {
        m_bAreAllCommandsShown = FALSE;
        const int nAmp = strText.Find('&');
        if (nAmp >= 0 && nAmp < strText.GetLength() - 1) {
          char ch = strText[nAmp + 1];
          if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
          // Letters are stored in upper case, as GetHiddenAccelerator looks them up. When two
          // hidden commands share a letter, the later one replaces the earlier.
          m_HiddenItemsAccel[ch] = uiCmd;
        }
      }
      continue;
    }

    CKitToolbarButton* pItem = nullptr;
    if (!m_bPaletteMode) {
      auto* pMenuItem = new CKitToolbarMenuButton(uiCmd, mii.hSubMenu, -1, strText);
      pMenuItem->m_bText = TRUE;
      pMenuItem->m_bImage = FALSE;
      if (uiTearOff != 0) pMenuItem->SetTearOff(uiTearOff);
      const int iUserImage = GetCommandManager()->GetMenuUserImage(uiCmd);
      // A negative index means that the user has given the command no image of its own.
      if (iUserImage >= 0) {
        pMenuItem->m_bUserButton = TRUE;
        pMenuItem->SetImage(iUserImage);
      }
      pItem = pMenuItem;
    } else {
      pItem = new CKitToolbarButton(uiCmd, GetCmdImage(uiCmd, FALSE), strText);
      const int nPos = i + 1;
      if (i > 0 && nPos % nPerRow == 0) pItem->m_bWrap = TRUE;
    }
    pItem->m_dwdItemData = mii.dwItemData;
    if (InsertButtonObject(pItem, -1) < 0) continue;
    if (pItem->GetImage() >= 0) pItem->m_bImage = TRUE;
    // A grayed entry becomes a disabled item unless its command belongs to a user tool, which
    // PostMenuCommand can run without the menu's owner handling it.
    if ((mii.fState & (MFS_GRAYED | MF_DISABLED)) &&
        !(g_pUserToolsManager != nullptr && g_pUserToolsManager->ToolForCommand(uiCmd) != nullptr))
      pItem->m_nStyle |= KIT_TBBS_DISABLED;
    if (mii.fState & MFS_CHECKED) pItem->m_nStyle |= KIT_TBBS_CHECKED;
    if (mii.fType & MFT_MENUBREAK) pItem->m_nStyle |= kMenuBreakStyle;
    if (mii.fType & MFT_RADIOCHECK)
      if (auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem)) pMenuItem->SetRadio();
    bPrevSeparator = FALSE;
    bAnyAdded = TRUE;
  }
  // A separator left at the end (the items after it hidden) goes too.
  while (GetCount() > 0 && IsSeparatorItem(GetButton(GetCount() - 1))) RemoveButton(GetCount() - 1);

  const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, 0x1 /*GMDI_USEDISABLED*/);
  // Windows reports -1 for a menu without a default item. It is turned into 0, which ExportToMenu
  // and CalcSize take as no default.
  m_uiDefaultMenuCmdId = uiDefault == (UINT)-1 ? 0 : uiDefault;
  return TRUE;
}

// Builds a new Windows menu from the items, the reverse of ImportFromMenu, and the caller must
// destroy it. Items that are not menu buttons, such as those of a palette, are left out.
HMENU CKitPopupMenuBar::ExportToMenu() const {
  HMENU hMenu = ::CreatePopupMenu();
  if (hMenu == nullptr) return nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pItem = GetButton(i);
    if (IsSeparatorItem(pItem)) {
      ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem);
    if (pMenuItem == nullptr) continue;
    UINT uiFlags = 0;
    if (pItem->m_nStyle & kMenuBreakStyle) uiFlags |= MF_MENUBREAK;
    if (pItem->m_nStyle & KIT_TBBS_DISABLED) uiFlags |= MF_GRAYED | MF_DISABLED;
    if (pItem->m_nStyle & KIT_TBBS_CHECKED) uiFlags |= MF_CHECKED;
    // A plain command without commands of its own is not asked for a submenu, while an entry with
    // ID -1 is. When no menu comes back, the entry is written as a plain string.
    HMENU hSub = pMenuItem->GetCommands().IsEmpty() && pItem->m_nID != (UINT)-1 ? nullptr : pMenuItem->CreateMenu();
    if (hSub != nullptr) {
      CString strText = pItem->m_strText;
      if (pMenuItem->GetTearOffBarID() != 0 && g_pTearOffMenuManager != nullptr)
        CKitTearOffBarManager::BuildTearOffText(pMenuItem->GetTearOffBarID(), strText);
      // Once appended, the submenu belongs to hMenu; if the append fails it has no owner and is
      // destroyed here.
      if (!::AppendMenuA(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSub, strText)) ::DestroyMenu(hSub);
    } else {
      ::AppendMenuA(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
    }
  }
  if (m_uiDefaultMenuCmdId != 0) ::SetMenuDefaultItem(hMenu, m_uiDefaultMenuCmdId, FALSE);
  return hMenu;
}

// Reads the first submenu of a menu resource into m_State and leaves the displayed buttons alone.
// The stored items are cleared first, so they are empty after a failure.
BOOL CKitPopupMenuBar::LoadOriginalItems(UINT uiResID) {
  m_State.ClearItems();
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(uiResID));
  if (hMenu == nullptr) return FALSE;
  HMENU hSub = ::GetSubMenu(hMenu, 0);
  if (hSub == nullptr) {
    ::DestroyMenu(hMenu);
    return FALSE;
  }
  for (int i = 0; i < ::GetMenuItemCount(hSub); ++i) {
    const UINT uiID = ::GetMenuItemID(hSub, i);
    const CString strText = ItemText(hSub, i);
    CKitToolbarButton* pItem = nullptr;
    // GetMenuItemID returns 0 for a separator and -1 for an entry that opens a submenu, which
    // decides the kind of button to create.
    if (uiID == 0) {
      pItem = new CKitToolbarButton;
      pItem->m_nStyle = KIT_TBBS_SEPARATOR;
    } else if (uiID == (UINT)-1) {
      pItem = new CKitToolbarMenuButton(0, ::GetSubMenu(hSub, i), -1, strText);
    } else {
      pItem = new CKitToolbarButton(uiID, -1, strText);
    }
    m_State.AddItem(pItem);
  }
  ::DestroyMenu(hMenu);
  return TRUE;
}

BOOL CKitPopupMenuBar::RemoveItemOnly(int iIndex) {
  POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
  if (pos == nullptr) return FALSE;
  RemoveButtonAt(pos);
  // The highlight has to follow its item: with item 5 highlighted, removing item 2 moves it to 4,
  // and removing item 5 itself clears it. The hot index is then set to match.
  if (m_Tracker.HighlightedIndex() == iIndex) m_Tracker.SetHighlightedIndex(-1);
  if (m_Tracker.HighlightedIndex() > iIndex) m_Tracker.SetHighlightedIndex(m_Tracker.HighlightedIndex() - 1);
  m_Tracker.SetHotIndex(m_Tracker.HighlightedIndex());
  return TRUE;
}

UINT CKitPopupMenuBar::GetHiddenAccelerator(char ch) const {
  // The letter is folded to upper case to match the stored keys. A result of 0 means that no
  // hidden command uses it.
  if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
  auto it = m_HiddenItemsAccel.find(ch);
  return it == m_HiddenItemsAccel.end() ? 0 : it->second;
}

// ---- Layout -----------------------------------------------------------------------------------

CSize CKitPopupMenuBar::GetCurrentMenuImageSize() const {
  // A locked related toolbar brings its own image size, which takes precedence over the common
  // one.
  if (m_pRelatedToolbar != nullptr && m_pRelatedToolbar->IsLocked()) return m_pRelatedToolbar->GetLockedImageSize();
  return CKitToolBar::MenuImageSize();
}

CSize CKitPopupMenuBar::CalcSize(BOOL bVertDock) {
  if (m_bPaletteMode) return CKitToolBar::CalcSize(bVertDock);
  if (GetCount() == 0) return CSize(50 + 2, 20 + 2);

  // The edges recorded here are the only source AdjustLocations has for its columns, so the size
  // must be calculated again whenever the items change.
  m_arColumns.RemoveAll();
  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);

  const CSize sizeImage = GetCurrentMenuImageSize();
  CSize sizeStd(sizeImage.cx + 2, sizeImage.cy + 2);
  sizeStd.cy = std::max<LONG>(sizeStd.cy, KitGlobalData().textHeightHorz);

  int nTotalWidth = 0, nColumnWidth = 0, nColumnHeight = 0, nMaxHeight = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pItem = GetButton(i);
    // A break opens a new column only when the current one already has width and height. A
    // 100-pixel column followed by an 80-pixel one records the right edges 101 and 101 + 80 + 2 =
    // 183. Customizing shows a single column.
    if ((pItem->m_nStyle & kMenuBreakStyle) && !g_bKitToolbarCustomizeMode && nColumnWidth > 0 && nColumnHeight > 0) {
      nMaxHeight = std::max(nMaxHeight, nColumnHeight);
      nTotalWidth += nColumnWidth + 1;
      m_arColumns.Add((UINT)nTotalWidth);
      nColumnWidth = nColumnHeight = 0;
    }
    if (IsSeparatorItem(pItem)) {
      nColumnHeight += kSeparatorHeight;
      continue;
    }
    CFont* pOld = nullptr;
    // The default item is measured in the bold font, since regular text would give too small a
    // width. The old font is selected back before the next item.
    if (pItem->m_nID != 0 && pItem->m_nID == m_uiDefaultMenuCmdId && pDC != nullptr)
      pOld = pDC->SelectObject(&KitGlobalData().fontBold);
    CSize size = pItem->OnCalculateSize(pDC, sizeStd, TRUE);
    if (pOld != nullptr) pDC->SelectObject(pOld);
    const int nTab = pItem->m_strText.Find('\t');
    // Text with a tab has a second part, such as a shortcut, and gets 10 extra pixels for the gap.
    if (nTab > 0) size.cx += 10;
    // An item wider than the maximum less the two border pixels is marked as not fitting: with a
    // maximum of 200, a width of 199 is too much and 198 still fits.
    if (auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem))
      pMenuItem->m_bWholeText = !(m_iMaxWidth > 0 && size.cx > m_iMaxWidth - 2);
    nColumnWidth = std::max<int>(nColumnWidth, size.cx);
    nColumnHeight += size.cy;
  }
  nMaxHeight = std::max(nMaxHeight, nColumnHeight);
  nTotalWidth += nColumnWidth;
  ReleaseMeasureDC(pOwned, pDC, pOldFont);

  int cx = nTotalWidth + 2;
  const int cy = nMaxHeight + 2;
  // The minimum is applied after the maximum and so wins if the two conflict. The final width also
  // becomes the right edge of the last column.
  if (m_iMaxWidth > 0 && m_iMaxWidth < cx) cx = m_iMaxWidth;
  if (m_iMinWidth > 0 && m_iMinWidth > cx) cx = m_iMinWidth;
  m_arColumns.Add((UINT)cx);
  return CSize(cx, cy);
}

void CKitPopupMenuBar::AdjustLocations() {
  if (m_bPaletteMode) {
    CKitToolBar::AdjustLocations();
    return;
  }
  if (GetSafeHwnd() == nullptr || !::IsWindow(GetSafeHwnd())) return;
  // Zero means that the offsets have not been worked out yet. With 16-pixel images the separator
  // line starts 16 / 2 + 3 = 11 pixels from the column's left edge.
  if (m_xSeparatorOffsetLeft == 0) {
    m_xSeparatorOffsetLeft = CKitToolBar::MenuImageSize().cx / 2 + 3;
    CSize sizeGlyph;
    GetMenuGlyphSize(sizeGlyph);
    m_xSeparatorOffsetRight = sizeGlyph.cx;
  }
  CRect rectClient;
  GetClientRect(&rectClient);
  const CSize sizeImage = GetCurrentMenuImageSize();
  CSize sizeStd(sizeImage.cx + 2, sizeImage.cy + 2);
  sizeStd.cy = std::max<LONG>(sizeStd.cy, KitGlobalData().textHeightHorz);

  // Scrolling moves the rectangles themselves: with 20-pixel rows and an offset of 3 the first
  // item starts at 1 - 60 = -59, so three rows lie above the window.
  const int yStart = rectClient.top + 1 - m_iOffset * GetRowHeight();
  int y = yStart, x = rectClient.left;
  int iColumn = 0;
  int xRight = (m_arColumns.GetSize() == 0 || g_bKitToolbarCustomizeMode) ? rectClient.Width() : (int)m_arColumns[0];
  BOOL bColumnTop = TRUE;

  CClientDC* pOwned = nullptr;
  CFont* pOldFont = nullptr;
  CDC* pDC = PrepareMeasureDC(pOwned, pOldFont);
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pItem = GetButton(i);
    // This must break at the same items as CalcSize. The test against the array size stops it from
    // reading beyond the recorded edges, and the first item cannot begin a second column.
    if ((pItem->m_nStyle & kMenuBreakStyle) && !g_bKitToolbarCustomizeMode && !bColumnTop &&
        iColumn + 1 < m_arColumns.GetSize()) {
      x = xRight + 1;
      ++iColumn;
      xRight = (int)m_arColumns[iColumn];
      y = yStart;
    }
    CRect rect;
    if (IsSeparatorItem(pItem)) {
      rect = CRect(x + m_xSeparatorOffsetLeft, y, xRight - m_xSeparatorOffsetRight, y + kSeparatorHeight);
    } else {
      // The height is measured again with the same standard size as in CalcSize, while the width
      // comes from the column, so that all its items can be hit over the full breadth.
      const CSize size = pItem->OnCalculateSize(pDC, sizeStd, TRUE);
      rect = CRect(x, y, xRight, y + size.cy);
    }
    if (rect != pItem->Rect()) pItem->SetRect(rect);
    y += rect.Height();
    bColumnTop = FALSE;
  }
  ReleaseMeasureDC(pOwned, pDC, pOldFont);

  UpdateTooltips();
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  ScreenToClient(&ptCursor);
  if (HitTest(ptCursor) >= 0) m_bClickOutsideItem = FALSE;
}

void CKitPopupMenuBar::AdjustLayout() {
  if (GetSafeHwnd() == nullptr) return;
  AdjustLocations();
  Invalidate();
  UpdateWindow();
  // While customizing, items can come and go with the menu open, so the popup is laid out again
  // around them.
  if (g_bKitToolbarCustomizeMode)
    if (CKitPopupMenu* pPopup = GetParentPopup()) pPopup->RecalcLayout();
}

void CKitPopupMenuBar::AdjustLayoutNow() {
  AdjustLayout();
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKitPopupMenuBar::SetOffset(int iOffset) {
  // An unchanged offset ends here, which spares the whole bar a new layout. Callers do the
  // repainting themselves.
  if (m_iOffset == iOffset) return;
  m_iOffset = iOffset;
  AdjustLocations();
}

// ---- Painting ---------------------------------------------------------------------------------

BOOL CKitPopupMenuBar::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

LRESULT CKitPopupMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A toolbar's borders and gripper belong to bars in dock bars; the whole window is items here.
  if (message == WM_NCCALCSIZE || message == WM_NCPAINT) return 0;
  return CKitToolBar::WindowProc(message, wParam, lParam);
}

void CKitPopupMenuBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CKitPopupMenuBar::OnFillBackground(CDC* pDC) {
  if (g_bKitToolbarCustomizeMode || !CKitToolBar::s_bRecentlyUsedMenus || m_bPaletteMode) return;
  CKitPopupMenu* pPopup = GetParentPopup();
  if (pPopup == nullptr || pPopup->GetParentButton() == nullptr) return;
  // Runs of rarely used items: their commands are shown only because the menu shows all.
  if (m_bAreAllCommandsShown && !CKitPopupMenu::s_bShowAllCommands) return;
  CRect rectRun;
  BOOL bInRun = FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pItem = GetButton(i);
    const BOOL bRare = !IsSeparatorItem(pItem) && IsCommandRarelyUsed(pItem->m_nID);
    // A run begins at a rarely used item and carries on across separators. The next ordinary item
    // ends it at its own top edge, so the separators between are highlighted too; a run still open
    // after the loop ends at its last rare item.
    if (bRare) {
      if (!bInRun) rectRun = pItem->Rect();
      bInRun = TRUE;
      rectRun.bottom = pItem->Rect().bottom;
    } else if (bInRun && !IsSeparatorItem(pItem)) {
      rectRun.bottom = pItem->Rect().top;
      PopupBarLook()->OnHighlightRarelyUsedItems(pDC, rectRun);
      bInRun = FALSE;
    }
  }
  if (bInRun) PopupBarLook()->OnHighlightRarelyUsedItems(pDC, rectRun);
}

void CKitPopupMenuBar::DoPaint(CDC* pDC) {
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager* pLook = PopupBarLook();
  pLook->OnFillBarBackground(pDC, this, rectClient, rectClient);
  OnFillBackground(pDC);
  CFont* pOldFont = pDC->SelectObject(&KitGlobalData().fontRegular);
  CKitToolBarImages* pImages = m_bLocked ? &m_MenuImagesLocked : CKitToolBar::GetMenuImages();
  // When there are no menu images, the toolbar's ordinary images are used, in both the locked and
  // the shared case.
  if (pImages == nullptr || pImages->GetCount() == 0) pImages = m_bLocked ? &m_ImagesLocked : CKitToolBar::GetImages();
  // A palette's items are drawn as toolbar buttons, which draw from a prepared strip (menu items
  // prepare their own).
  CKitDrawState ds;
  BOOL bPrepared = FALSE;
  if (m_bPaletteMode && pImages != nullptr && pImages->GetCount() > 0) {
    pImages->SetTransparentColor(KitGlobalData().colorBtnFace);
    bPrepared = pImages->PrepareDrawImages(ds, pImages->GetImageSize(), pLook->m_bFadeInactiveImage);
  }
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pItem = GetButton(i);
    const CRect rect = pItem->Rect();
    // Scrolled-out items keep their rectangles above or below the window and are skipped here.
    if (!pItem->IsVisible() || rect.IsRectEmpty() || rect.bottom <= rectClient.top || rect.top >= rectClient.bottom)
      continue;
    if (IsSeparatorItem(pItem)) {
      pLook->OnDrawSeparator(pDC, this, rect, FALSE);
      continue;
    }
    const BOOL bHighlight = i == m_Tracker.HighlightedIndex();
    pItem->OnDraw(pDC, rect, pImages, TRUE, g_bKitToolbarCustomizeMode, bHighlight, TRUE, m_bGrayDisabledButtons);
  }
  // The strip is released only if PrepareDrawImages succeeded, so the two calls stay paired.
  if (bPrepared) pImages->EndDrawImages(ds);
  pDC->SelectObject(pOldFont);
  if (g_bKitToolbarCustomizeMode && !m_bLocked && GetDropIndex() >= 0) DrawDragMarker(pDC);
}

void CKitPopupMenuBar::RedrawItem(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount() || GetSafeHwnd() == nullptr) return;
  CRect rect = GetButton(iIndex)->Rect();
  InvalidateRect(&rect);
}

// Stores a changed style but repaints only where it is needed: an item that stays pressed, or one
// where just the check-box bit differs, is left as drawn.
void CKitPopupMenuBar::SetButtonStyle(int iIndex, UINT nStyle) {
  CKitToolbarButton* pItem = GetButton(iIndex);
  if (pItem == nullptr || pItem->m_nStyle == nStyle) return;
  const UINT nOld = pItem->m_nStyle;
  pItem->SetStyle(nStyle);
  if ((nOld & KIT_TBBS_PRESSED) && (nStyle & KIT_TBBS_PRESSED)) return;
  if ((nOld ^ nStyle) == KIT_TBBS_CHECKBOX) return;
  RedrawItem(iIndex);
}

// ---- Highlight and sub-menus -------------------------------------------------------------------

int CKitPopupMenuBar::HitTest(CPoint point) {
  // Separators count as no item, so -1 comes back for them as well as for a point outside the
  // items.
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pItem = GetButton(i);
    if (!IsSeparatorItem(pItem) && pItem->Rect().PtInRect(point)) return i;
  }
  return -1;
}

INT_PTR CKitPopupMenuBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (m_bPaletteMode) return CKitToolBar::OnToolHitTest(point, pTI);
  const int iHit = const_cast<CKitPopupMenuBar*>(this)->HitTest(point);
  CKitToolbarButton* pItem = GetButton(iHit);
  if (pItem == nullptr) return -1;
  if (pTI != nullptr) {
    pTI->uId = pItem->m_nID;
    pTI->hwnd = m_hWnd;
    pTI->rect = pItem->Rect();
  }
  // When the item supplies no tool information, its command ID is returned; otherwise the result
  // at the end is its index.
  if (!pItem->OnToolHitTest(this, pTI)) return (INT_PTR)pItem->m_nID;
  if (pTI != nullptr && pTI->lpszText != nullptr && pTI->lpszText != LPSTR_TEXTCALLBACKA) {
    // The item's text becomes the tip, with the command's prompt as its description; the
    // tooltip helper hands the tool information a copy of its own.
    const CString strText = pTI->lpszText;
    // The text is copied before its buffer is freed. Since free is used, an item has to allocate
    // its tip with malloc or a relative such as strdup.
    std::free(pTI->lpszText);
    pTI->lpszText = nullptr;
    CString strDescription;
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame != nullptr) pFrame->GetMessageString(pItem->m_nID, strDescription);
    CKitToolTipManager::SetToolTipText(pTI, GetToolTip(), CKitToolTipManager::kToolbarKind, strText, strDescription);
  }
  return iHit;
}

int CKitPopupMenuBar::FindOpenedItem() const {
  for (int i = 0; i < GetCount(); ++i) {
    auto* pItem = dynamic_cast<CKitToolbarMenuButton*>(GetButton(i));
    if (pItem != nullptr && pItem->GetPopupMenu() != nullptr) return i;
  }
  return -1;
}

void CKitPopupMenuBar::SetHighlighted(int iIndex) {
  if (iIndex == m_Tracker.HighlightedIndex()) return;
  const int iOld = m_Tracker.HighlightedIndex();
  // The new index is stored before the two items are redrawn, because UpdateWindow paints at once
  // and DoPaint reads the index from the tracker.
  m_Tracker.SetHighlightedIndex(iIndex);
  RedrawItem(iOld);
  RedrawItem(iIndex);
  if (GetSafeHwnd() != nullptr) UpdateWindow();
  if (m_bDropDownListMode)
    if (CKitPopupMenu* pPopup = GetParentPopup()) pPopup->OnChangeHot(iIndex);
}

int CKitPopupMenuBar::SetHotButton(int iHot) {
  const int iOldHot = m_Tracker.HotIndex();
  // A negative index clears the highlight and the hot item but leaves the timers and any open
  // submenu alone.
  if (iHot < 0) {
    SetHighlighted(-1);
    m_Tracker.SetHotIndex(-1);
    return iOldHot;
  }
  auto* pNew = dynamic_cast<CKitToolbarMenuButton*>(GetButton(iHot));
  if (pNew == nullptr && GetButton(iHot) == nullptr) return iOldHot;
  const int iOpened = FindOpenedItem();
  auto* pOpened = iOpened >= 0 ? static_cast<CKitToolbarMenuButton*>(GetButton(iOpened)) : nullptr;
  if (pOpened != nullptr && pOpened != pNew) {
    // A key press or customizing closes the other open submenu at once. With the mouse it is only
    // marked and timed, so the pointer can cross neighbouring items on its way into the submenu.
    const MSG* pMsg = GetCurrentMessage();
    const BOOL bKey = pMsg != nullptr && pMsg->message == WM_KEYDOWN;
    if (g_bKitToolbarCustomizeMode || bKey) {
      KillTimer(kTimerClose);
      pOpened->OnCancelMode();
      CKitPopupMenu::ActivatePopupMenu(GetParentPopup() != nullptr ? GetParentPopup()->GetTopLevelFrame() : nullptr,
                                       GetParentPopup());
    } else if (m_pDelayedClosePopupMenuButton != pOpened) {
      m_pDelayedClosePopupMenuButton = pOpened;
      pOpened->m_bToBeClosed = TRUE;
      RedrawItem(iOpened);
      // The close comes one millisecond before a normal open, 499 against 500, so the old submenu
      // is due to go first. The max keeps a delay of 0 from becoming a huge unsigned number.
      SetTimer(kTimerClose, (UINT)std::max(0, GetSubmenuDelay() - 1), nullptr);
    }
  } else if (pOpened != nullptr && pOpened == pNew && m_pDelayedClosePopupMenuButton == pNew) {
    // The pointer has come back to the item whose submenu was about to close, so the pending close
    // is called off.
    pNew->m_bToBeClosed = FALSE;
    m_pDelayedClosePopupMenuButton = nullptr;
    KillTimer(kTimerClose);
    RedrawItem(iHot);
  }
  if (pNew != nullptr && pNew != pOpened && (pNew->m_nID == (UINT)-1 || pNew->IsDrawDownArrow()) &&
      !(pNew->m_nStyle & KIT_TBBS_DISABLED)) {
    pNew->OnClick(this, TRUE);
  } else if (pNew == nullptr || pNew != m_pDelayedPopupMenuButton) {
    // The new item opens nothing, or is not the one being waited for, so a submenu still due to
    // open is dropped.
    KillTimer(kTimerOpen);
    m_pDelayedPopupMenuButton = nullptr;
  }
  // This menu's parent bar is about to close it: it stays.
  if (CKitPopupMenu* pPopup = GetParentPopup()) {
    CKitToolbarMenuButton* pParentBtn = pPopup->GetParentButton();
    auto* pParentBar = pParentBtn != nullptr ? pParentBtn->GetParentMenuBar() : nullptr;
    if (pParentBar != nullptr && pParentBar->m_pDelayedClosePopupMenuButton == pParentBtn)
      pParentBar->RestoreDelayedSubMenu();
  }
  m_Tracker.SetHotIndex(iHot);
  SetHighlighted(iHot);
  return iOldHot;
}

// Starts the wait for a submenu and replaces any earlier wait. The factor stretches the delay: 500
// with a factor of 3 waits 1500 milliseconds, and factors below 1 count as 1. An item whose
// submenu was about to close simply keeps it.
void CKitPopupMenuBar::ScheduleSubmenuOpen(CKitToolbarMenuButton* pItem, int nFactor) {
  KillTimer(kTimerOpen);
  m_pDelayedPopupMenuButton = pItem;
  if (pItem != nullptr && pItem == m_pDelayedClosePopupMenuButton) {
    RestoreDelayedSubMenu();
    m_pDelayedPopupMenuButton = nullptr;
    return;
  }
  SetTimer(kTimerOpen, (UINT)(GetSubmenuDelay() * std::max(1, nFactor)), nullptr);
}

void CKitPopupMenuBar::CloseDelayedSubMenu() {
  if (m_pDelayedClosePopupMenuButton == nullptr) return;
  KillTimer(kTimerClose);
  CKitToolbarMenuButton* pItem = m_pDelayedClosePopupMenuButton;
  // The pending pointer is cleared before the submenu is cancelled, so calls made during the
  // closing find nothing left to close.
  m_pDelayedClosePopupMenuButton = nullptr;
  pItem->OnCancelMode();
}

void CKitPopupMenuBar::RestoreDelayedSubMenu() {
  if (m_pDelayedClosePopupMenuButton == nullptr) return;
  CKitToolbarMenuButton* pItem = m_pDelayedClosePopupMenuButton;
  pItem->m_bToBeClosed = FALSE;
  // The highlight goes back to the item that owns the open submenu, so that the two agree again.
  const int iIndex = ButtonToIndex(pItem);
  m_pDelayedClosePopupMenuButton = nullptr;
  m_Tracker.SetHotIndex(iIndex);
  SetHighlighted(iIndex);
  KillTimer(kTimerClose);
}

void CKitPopupMenuBar::OnTimer(UINT_PTR nIDEvent) {
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  ScreenToClient(&ptCursor);
  if (nIDEvent == kTimerOpen) {
    // Windows timers repeat until they are killed, so stopping this one first makes it fire once.
    KillTimer(kTimerOpen);
    // The pointer is back on the item whose submenu is due to close, so that submenu is not
    // replaced by another.
    if (m_pDelayedClosePopupMenuButton != nullptr && m_pDelayedClosePopupMenuButton->Rect().PtInRect(ptCursor))
      return;
    CloseDelayedSubMenu();
    CKitToolbarMenuButton* pItem = m_pDelayedPopupMenuButton;
    m_pDelayedPopupMenuButton = nullptr;
    // The item opens only if it is still the highlighted one and has no popup yet; the highlight
    // may have moved on during the wait. A show-all button is clicked instead, as it has no
    // submenu to open.
    if (pItem != nullptr && ButtonToIndex(pItem) == m_Tracker.HighlightedIndex() && pItem->GetPopupMenu() == nullptr) {
      if (pItem->IsShowAllButton())
        pItem->OnClick(this, FALSE);
      else
        pItem->OpenPopupMenu(this);
    }
  } else if (nIDEvent == kTimerClose) {
    KillTimer(kTimerClose);
    CKitToolbarMenuButton* pItem = m_pDelayedClosePopupMenuButton;
    // If the pointer rests on the item again when the time is up, its submenu stays open.
    if (pItem == nullptr || pItem->Rect().PtInRect(ptCursor)) return;
    m_pDelayedClosePopupMenuButton = nullptr;
    pItem->OnCancelMode();
    if (CKitPopupMenu* pPopup = GetParentPopup()) CKitPopupMenu::ActivatePopupMenu(pPopup->GetTopLevelFrame(), pPopup);
  } else if (nIDEvent == kTimerAccFocus) {
    KillTimer(kTimerAccFocus);
  } else {
    CKitToolBar::OnTimer(nIDEvent);
  }
}

// ---- Mouse ------------------------------------------------------------------------------------

CKitToolBar* CKitPopupMenuBar::FindDestBar(CPoint ptScreen) {
  // Searches from the nearest parent menu outwards for the bar under the point. pPopup trails the
  // walk, so afterwards its parent bar can be tried as the toolbar that opened the outermost menu.
  CKitPopupMenu* pPopup = GetParentPopup();
  if (pPopup == nullptr) return nullptr;
  for (CKitPopupMenu* p = pPopup->GetParentPopupMenu(); p != nullptr; p = p->GetParentPopupMenu()) {
    CKitPopupMenuBar* pBar = p->GetMenuBar();
    if (pBar->GetSafeHwnd() == nullptr) continue;
    CRect rect;
    pBar->GetClientRect(&rect);
    pBar->ClientToScreen(&rect);
    if (rect.PtInRect(ptScreen)) return pBar;
    pPopup = p;
  }
  // The toolbar whose button opened the outermost menu.
  CKitToolBar* pToolBar = pPopup->GetParentToolBar();
  if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr &&
      dynamic_cast<CKitPopupMenuBar*>(pToolBar) == nullptr) {
    CRect rect;
    pToolBar->GetClientRect(&rect);
    pToolBar->ClientToScreen(&rect);
    if (rect.PtInRect(ptScreen)) return pToolBar;
  }
  return nullptr;
}

BOOL CKitPopupMenuBar::ForwardMouse(UINT message, UINT nFlags, CPoint point) {
  // The point is taken through screen coordinates because the receiving bar has its own origin.
  // The result is FALSE when no bar of the chain lies under the point.
  CPoint ptScreen = point;
  ClientToScreen(&ptScreen);
  CKitToolBar* pDest = FindDestBar(ptScreen);
  if (pDest == nullptr) return FALSE;
  CPoint ptDest = ptScreen;
  pDest->ScreenToClient(&ptDest);
  pDest->SendMessage(message, nFlags, MAKELPARAM(ptDest.x, ptDest.y));
  return TRUE;
}

void CKitPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bFirstClick = FALSE;
  m_bClickOutsideItem = TRUE;
  CRect rectClient;
  GetClientRect(&rectClient);
  if (!g_bKitToolbarCustomizeMode && !rectClient.PtInRect(point)) {
    ForwardMouse(WM_LBUTTONDOWN, nFlags, point);
    return;
  }
  const int iHit = HitTest(point);
  if (iHit >= 0) {
    m_bClickOutsideItem = FALSE;
    m_Tracker.SetPressedIndex(iHit);
  }
}

void CKitPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point) {
  CRect rectClient;
  GetClientRect(&rectClient);
  // OnLButtonDown clears m_bFirstClick. While it is still set, a release outside belongs to a
  // press this bar did not see, so it neither closes the menu nor goes to another bar.
  if (!m_bFirstClick && !g_bKitToolbarCustomizeMode && !rectClient.PtInRect(point)) {
    // A release over none of the chain's bars dismisses every menu. The return follows directly
    // because the window may be gone by then.
    if (!ForwardMouse(WM_LBUTTONUP, nFlags, point)) CloseMenuChain();
    return;
  }
  m_bFirstClick = FALSE;
  const int iHit = HitTest(point);
  m_Tracker.SetPressedIndex(-1);
  if (iHit < 0) return;
  CKitToolbarButton* pItem = GetButton(iHit);
  auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem);
  if (pMenuItem != nullptr && (pMenuItem->m_nID == (UINT)-1 || pMenuItem->IsDrawDownArrow()) && !pMenuItem->HasButton()) {
    // A sub-menu entry opens at once when clicked.
    if (pMenuItem->GetPopupMenu() == nullptr && !(pMenuItem->m_nStyle & KIT_TBBS_DISABLED)) {
      // The click takes over from both timers: the waiting open is dropped and a submenu due to
      // close goes now, before the new one appears.
      KillTimer(kTimerOpen);
      m_pDelayedPopupMenuButton = nullptr;
      CloseDelayedSubMenu();
      pMenuItem->OpenPopupMenu(this);
    }
    return;
  }
  OnSendCommand(pItem);
}

void CKitPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point) {
  // The first move is ignored, because Windows also sends one when a window appears under a
  // resting pointer, and that should not change the highlight.
  if (m_bFirstMove) {
    m_bFirstMove = FALSE;
    return;
  }
  CRect rectClient;
  GetClientRect(&rectClient);
  if (!rectClient.PtInRect(point) && !g_bKitToolbarCustomizeMode) {
    ForwardMouse(WM_MOUSEMOVE, nFlags, point);
    return;
  }
  const int iHit = HitTest(point);
  // Further moves within the hot item are filtered out here, so they do not restart the submenu
  // delays.
  if (iHit >= 0 && iHit != m_Tracker.HotIndex()) SetHotButton(iHit);
}

void CKitPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int iHit = HitTest(point);
  // A double click on a submenu entry is left to the default handling; on other items it counts as
  // another press.
  if (iHit >= 0 && GetButton(iHit)->m_nID == (UINT)-1) {
    Default();
    return;
  }
  OnLButtonDown(nFlags, point);
}

// ---- Keyboard ---------------------------------------------------------------------------------

int CKitPopupMenuBar::FindSelectable(int iFrom, int iStep, BOOL bWrap) const {
  // Looks for the next usable item, beginning one step beyond iFrom; callers pass -1 or the item
  // count to include the first or last item. With wrapping and 5 items, a step down from 4 gives 5
  // % 5 = 0 and a step up from 0 gives (-1 + 5) % 5 = 4. At most one round is made, and -1 means
  // that nothing fits.
  const int nCount = GetCount();
  if (nCount == 0) return -1;
  int i = iFrom;
  for (int n = 0; n < nCount; ++n) {
    i += iStep;
    if (i < 0 || i >= nCount) {
      if (!bWrap) return -1;
      i = (i + nCount) % nCount;
    }
    CKitToolbarButton* pItem = GetButton(i);
    if (!IsSeparatorItem(pItem) && !pItem->Rect().IsRectEmpty() && pItem->m_nID != (UINT)-2 && pItem->IsVisible())
      return i;
  }
  return -1;
}

BOOL CKitPopupMenuBar::OnKey(UINT nChar) {
  const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
  if (nChar == VK_TAB) nChar = bShift ? VK_UP : VK_DOWN;
  const int nCount = GetCount();
  int iNew = -1;
  switch (nChar) {
    case VK_RETURN: {
      // Enter without a highlight counts as handled, so the key goes no further and the menu stays
      // as it is.
      if (m_Tracker.HighlightedIndex() < 0) return TRUE;
      CKitToolbarButton* pItem = GetButton(m_Tracker.HighlightedIndex());
      auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem);
      if (pMenuItem != nullptr && !pMenuItem->HasButton() && !(pMenuItem->m_nStyle & KIT_TBBS_DISABLED) &&
          (pMenuItem->m_nID == (UINT)-1 || pMenuItem->IsDrawDownArrow()) && !pMenuItem->IsShowAllButton()) {
        if (pMenuItem->GetPopupMenu() == nullptr && pMenuItem->OpenPopupMenu(this)) {
          if (CKitPopupMenu* pSub = pMenuItem->GetPopupMenu()) pSub->SendMessage(WM_KEYDOWN, VK_HOME);
          return TRUE;
        }
      }
      OnSendCommand(pItem);
      return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END: {
      if (nCount == 0) return TRUE;
      // A drop-down list stops at its ends, while an ordinary menu carries on from the other end.
      const BOOL bWrap = !m_bDropDownListMode;
      if (nChar == VK_HOME)
        iNew = FindSelectable(-1, 1, FALSE);
      else if (nChar == VK_END)
        iNew = FindSelectable(nCount, -1, FALSE);
      else if (nChar == VK_DOWN)
        iNew = FindSelectable(m_Tracker.HighlightedIndex() < 0 ? -1 : m_Tracker.HighlightedIndex(), 1, bWrap);
      else
        iNew = FindSelectable(m_Tracker.HighlightedIndex() < 0 ? nCount : m_Tracker.HighlightedIndex(), -1, bWrap);
      if (iNew < 0 || iNew == m_Tracker.HighlightedIndex()) return TRUE;
      break;
    }
    case VK_PRIOR:
    case VK_NEXT: {
      // A page is a series of single steps through this same method. As the list does not wrap,
      // the steps after the last item change nothing. In other modes FALSE leaves the key to the
      // popup.
      if (!m_bDropDownListMode || m_iDropDownPageSize < 1) return FALSE;
      m_bPaging = TRUE;
      for (int i = 0; i < m_iDropDownPageSize; ++i) OnKey(nChar == VK_PRIOR ? VK_UP : VK_DOWN);
      m_bPaging = FALSE;
      return TRUE;
    }
    default: {
      if (g_bKitToolbarCustomizeMode || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
      if (!CKitKeyboardManager::IsKeyPrintable(nChar)) return FALSE;
      const char ch = (char)CKitKeyboardManager::TranslateCharToUpper(nChar);
      // The items' mnemonics.
      int iFound = -1;
      for (int i = 0; i < nCount; ++i) {
        CKitToolbarButton* pItem = GetButton(i);
        const int nAmp = pItem->m_strText.Find('&');
        // An ampersand at the very end has no letter after it and names no mnemonic.
        if (nAmp < 0 || nAmp + 1 >= pItem->m_strText.GetLength()) continue;
        char c = pItem->m_strText[nAmp + 1];
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
        if (c == ch) {
          iFound = i;
          break;
        }
      }
      if (iFound < 0) {
        // The hidden commands are tried only after the shown items, so a visible mnemonic wins
        // over a hidden one. There is no button to pass along, hence the null.
        if (CKitToolBar::s_bRecentlyUsedMenus && !m_bAreAllCommandsShown) {
          const UINT uiCmd = GetHiddenAccelerator(ch);
          if (uiCmd != 0) {
            InvokeMenuCommand(uiCmd, nullptr);
            return TRUE;
          }
        }
        return FALSE;
      }
      CKitToolbarButton* pItem = GetButton(iFound);
      auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem);
      m_Tracker.SetHotIndex(iFound);
      SetHighlighted(iFound);
      if (pMenuItem != nullptr && (pMenuItem->m_nID == (UINT)-1 || pMenuItem->IsDrawDownArrow()) &&
          pMenuItem->GetPopupMenu() == nullptr && !pMenuItem->IsShowAllButton() &&
          pMenuItem->OpenPopupMenu(this)) {
        if (CKitPopupMenu* pSub = pMenuItem->GetPopupMenu()) pSub->SendMessage(WM_KEYDOWN, VK_HOME);
        return TRUE;
      }
      if (pItem->m_nStyle & KIT_TBBS_DISABLED)
        CloseMenuChain();
      else
        OnSendCommand(pItem);
      return TRUE;
    }
  }
  // The highlight moves.
  const int iOpened = FindOpenedItem();
  // The keyboard does not wait for the close timer: an open submenu goes at once when the
  // highlight leaves its item.
  if (iOpened >= 0 && iOpened != iNew) static_cast<CKitToolbarMenuButton*>(GetButton(iOpened))->OnCancelMode();
  if (g_bKitToolbarCustomizeMode) m_iSelected = iNew;
  m_Tracker.SetHotIndex(iNew);
  SetHighlighted(iNew);
  return TRUE;
}

// ---- Choosing ---------------------------------------------------------------------------------

CWnd* CKitPopupMenuBar::GetCommandTarget() const {
  // A tracked menu sends no commands; InvokeMenuCommand leaves the choice in s_uiLastTrackCommand
  // instead, so there is no window to name.
  if (m_bTrackMode) return nullptr;
  CKitPopupMenu* pPopup = GetParentPopup();
  if (pPopup != nullptr && pPopup->GetMessageWnd() != nullptr) return pPopup;
  return GetOwner();
}

void CKitPopupMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  if (m_bTrackMode) return;
  // The items are updated by the window their commands go to (the popup itself when its menu
  // has a message window, which it asks in turn); an item nobody handles is disabled only by a
  // frame that enables its menus automatically.
  CWnd* pCommandTarget = GetCommandTarget();
  if (pCommandTarget == nullptr) pCommandTarget = pTarget;
  if (pCommandTarget == nullptr) return;
  const BOOL bDisable = bDisableIfNoHndler && pCommandTarget->IsFrameWnd() &&
                        static_cast<CFrameWnd*>(pCommandTarget)->m_bAutoMenuEnable;
  COldToolCmdUI::UpdateButtons(*this, pCommandTarget, bDisable);
  UpdateDialogControls(pCommandTarget, bDisable && m_bDisableIfNoHandler);
}

void CKitPopupMenuBar::SetInCommand(BOOL bInCommand) {
  m_bInCommand = bInCommand;
  // The flag is set on each parent popup's bar too, so the whole chain knows that a command is
  // running.
  for (CKitPopupMenu* p = GetParentPopup(); p != nullptr; p = p->GetParentPopupMenu())
    p->GetMenuBar()->m_bInCommand = bInCommand;
}

BOOL CKitPopupMenuBar::OnSendCommand(const CKitToolbarButton* pButton) {
  if (pButton == nullptr) return FALSE;
  // The ID -2 marks an entry that cannot be chosen: the click is swallowed, and FindSelectable
  // passes over it as well.
  if (pButton->m_nID == (UINT)-2) return TRUE;
  // An item of the add-or-remove submenu stands for a button, not for its command: its own
  // click decides even while the idle update has disabled the command.
  if ((pButton->m_nStyle & KIT_TBBS_DISABLED) && dynamic_cast<const CKitCustomizeMenuButton*>(pButton) == nullptr)
    return FALSE;
  if (pButton->m_nID == (UINT)-1) return FALSE;
  auto* pMenuItem = const_cast<CKitToolbarMenuButton*>(dynamic_cast<const CKitToolbarMenuButton*>(pButton));
  if (pMenuItem != nullptr) {
    if (pMenuItem->HasButton()) {
      CPoint pt;
      ::GetCursorPos(&pt);
      ScreenToClient(&pt);
      // On an item with a separate button part, a release within that part runs no command here.
      // Elsewhere on the item an open submenu is asked to close and the command does not run
      // either.
      if (pMenuItem->GetButtonRect().PtInRect(pt)) return TRUE;
      if (pMenuItem->GetPopupMenu() != nullptr) {
        pMenuItem->GetPopupMenu()->PostMessage(WM_CLOSE);
        return FALSE;
      }
    } else if (pMenuItem->GetPopupMenu() != nullptr) {
      return FALSE;
    }
    // The item acts once, here: an entry of a toolbar's "Add or Remove Buttons" list shows or
    // hides its button and keeps the menu open; its rows and reset items act and let it close.
    if (pMenuItem->OnClickMenuItem()) return TRUE;
    if (pMenuItem->IsShowAllButton()) {
      if (CKitPopupMenu* pPopup = GetParentPopup()) pPopup->ShowAllCommands();
      return TRUE;
    }
  }
  InvokeMenuCommand(pButton->m_nID, pButton);
  return TRUE;
}

void CKitPopupMenuBar::InvokeMenuCommand(UINT uiCmdId, const CKitToolbarButton* pMenuItem) {
  CKitPopupMenu* pParentPopup = GetParentPopup();
  CWnd* pWndNotify = pParentPopup != nullptr ? pParentPopup->GetMessageWnd() : nullptr;
  if (pWndNotify == nullptr) pWndNotify = GetOwner();
  // The status line goes back to its idle text before the command runs, so the item's prompt does
  // not stay behind.
  if (pWndNotify != nullptr && pWndNotify->GetSafeHwnd() != nullptr)
    pWndNotify->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);

  if (uiCmdId != 0) {
    SetInCommand(TRUE);
    PlayMenuSound(1);
    // The choice leaves by one of three ways: a drop-down list reports it to its popup, a tracked
    // menu stores it for the caller, and an ordinary menu runs a chevron's hidden button or posts
    // the command.
    if (m_bDropDownListMode) {
      if (pParentPopup != nullptr) pParentPopup->OnChooseItem(uiCmdId);
    } else if (m_bTrackMode) {
      CKitPopupMenu::s_uiLastTrackCommand = uiCmdId;
    } else {
      // A hidden button chosen in a chevron's menu runs as that button.
      auto* pChevron =
          pParentPopup != nullptr ? dynamic_cast<CCustomizeButton*>(pParentPopup->GetParentButton()) : nullptr;
      if (pChevron == nullptr || pMenuItem == nullptr ||
          !pChevron->InvokeHiddenButton(this, const_cast<CKitToolbarButton*>(pMenuItem)))
        PostMenuCommand(uiCmdId);
    }
  }
  // The index is taken while the button still exists, as closing the chain below destroys the
  // window that holds it.
  s_iLastCommandIndex = pMenuItem != nullptr ? ButtonToIndex(pMenuItem) : -1;
  // The flag has to come down before the chain closes, because SetInCommand walks the very popups
  // that CloseMenuChain destroys.
  SetInCommand(FALSE);
  CloseMenuChain();
}

void CKitPopupMenuBar::PostMenuCommand(UINT uiCmdId) {
  // The use is counted before delivery. The command is then offered to the popup's message window,
  // next to the user tools and last to the owner; the first that takes it ends the search, so it
  // does not run twice.
  g_CmdUsageCount.CountUse(uiCmdId);
  CKitPopupMenu* pParentPopup = GetParentPopup();
  BOOL bPosted = FALSE;
  if (pParentPopup != nullptr && pParentPopup->GetMessageWnd() != nullptr) bPosted = pParentPopup->PostCommand(uiCmdId);
  if (!bPosted && g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmdId)) bPosted = TRUE;
  if (!bPosted) {
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
      pOwner->PostMessage(KitIsSystemCommand(uiCmdId) ? WM_SYSCOMMAND : WM_COMMAND, uiCmdId);
  }
}

void CKitPopupMenuBar::CloseMenuChain() {
  CKitPopupMenu* pPopup = GetParentPopup();
  if (pPopup == nullptr) return;
  // Destroying the innermost popup closes each parent in turn.
  if (pPopup->GetSafeHwnd() != nullptr) pPopup->DestroyWindow();
}

// ---- Customization: drops between the items -------------------------------------------------------

int CKitPopupMenuBar::FindDropIndex(CPoint point, CRect& rectDrag) const {
  rectDrag.SetRectEmpty();
  if (m_bPaletteMode) return -1;
  CRect rectClient;
  GetClientRect(&rectClient);
  constexpr int kMenuMarkerHeight = 6;
  if (GetCount() == 0) {
    rectDrag = CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + kMenuMarkerHeight);
    return 0;
  }
  // A point above the window counts as its top edge, so items scrolled out above it are not picked
  // as the drop place.
  const int y = std::max(0, (int)point.y);
  // These defaults hold when the point lies below the last item: the drop goes to the end and the
  // marker sits near the bottom of the window.
  int iIndex = GetCount();
  CRect rectEdge(rectClient.left, rectClient.bottom - kMenuMarkerHeight, rectClient.right,
                 rectClient.bottom - kMenuMarkerHeight);
  for (int i = 0; i < GetCount(); ++i) {
    const CRect rect = GetButton(i)->Rect();
    if (rect.bottom < y) continue;
    // The lower half goes after the item; its middle and the upper half before it.
    const BOOL bAfter = y >= rect.top && rect.bottom - y < y - rect.top;
    // For an item from 20 to 40, y = 35 gives 5 < 15 and the drop goes after it, while y = 30
    // gives 10 < 10, which is false, so the drop goes before it.
    iIndex = bAfter ? i + 1 : i;
    const int yEdge = bAfter ? rect.bottom : rect.top;
    rectEdge = CRect(rect.left, yEdge, rect.right, yEdge);
    break;
  }
  // The edge has no height, so the marker spreads three pixels to each side: an edge at 40 gives
  // 37 to 43.
  rectDrag =
      CRect(rectEdge.left, rectEdge.top - kMenuMarkerHeight / 2, rectEdge.right, rectEdge.top + kMenuMarkerHeight / 2);
  return iIndex;
}

void CKitPopupMenuBar::DrawDragMarker(CDC* pDC) {
  if (m_bPaletteMode) return;
  CPen pen(PS_SOLID, 1, KitGlobalData().colorBtnText);
  CPen* pOldPen = pDC->SelectObject(&pen);
  const CRect& r = GetDragMarkerRect();
  for (int i = 0; i < 2; ++i) {
    // The two passes draw a bar two pixels thick: a marker from 37 to 43 gets lines at 39 and 40.
    // The upright strokes at each end become one pixel shorter at top and bottom in the second
    // pass, which tapers them inwards.
    const int y = r.top + r.Height() / 2 + i - 1;
    pDC->MoveTo(r.left, y);
    pDC->LineTo(r.right, y);
    pDC->MoveTo(r.left + i, r.top + i);
    pDC->LineTo(r.left + i, r.bottom - i);
    pDC->MoveTo(r.right - 1 - i, r.top + i);
    pDC->LineTo(r.right - 1 - i, r.bottom - i);
  }
  pDC->SelectObject(pOldPen);
}

CRect CKitPopupMenuBar::GetButtonInsertRect(const CKitToolbarButton* pButton, BOOL bAfter) const {
  CRect rect = pButton->Rect();
  const BOOL bEndsRow = pButton->m_bWrap || ButtonToIndex(pButton) == GetCount() - 1;
  // After the last button of a palette row there is no room beside it, so the result is a strip
  // five pixels high below the button, reaching to the right edge of the window. In the other
  // cases it is the button's own rectangle.
  if (m_bPaletteMode && bAfter && bEndsRow) {
    CRect rectClient;
    GetClientRect(&rectClient);
    rect = CRect(rect.left, rect.bottom, rectClient.right, rect.bottom + 5);
  }
  return rect;
}
