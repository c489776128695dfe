/*
 * Gives ribbon items their common behaviour: label and key texts, tooltip, size mode, popup menu,
 * key tip and the command sent to the frame. An item may be a copy of another, in which case
 * NotifyCommand follows m_pOriginal to the root and sends the command from there. The window to
 * draw in or to ask comes from the item's ribbon bar, its popup or its parent category. Popups
 * report back through two hooks that end in SetDroppedDownMenu and OnPopupMenuClosed, which keep
 * the dropped-down state and redraw the item.
 */
#include "uilib/ribbon/kitbaseribbonelement.h"

#include <algorithm>

#include "platform/gdi/text.h"
#include "platform/app/frame.h"
#include "platform/controls/ctlwrap.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/commands/kitframeservices.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribboncmdui.h"
#include "uilib/ribbon/kitribbonkeytip.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

IMPLEMENT_DYNAMIC(CKitBaseRibbonElement, CObject)

UINT KitRibbonHighlightListItemMessage() {
  // The system hands out one number per string, so any window that registers the same text gets
  // the same message; the static asks for it on the first call only.
  static const UINT nMessage = ::RegisterWindowMessage("KITM_ON_HIGHLIGHT_RIBBON_LIST_ITEM");
  return nMessage;
}

UINT KitRibbonBeforeShowItemMenuMessage() {
  static const UINT nMessage = ::RegisterWindowMessage("KITM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU");
  return nMessage;
}

CString KitRibbonStripMnemonics(const CString& strText) { return CKitToolbarButton::StripMnemonics(strText); }

namespace {
void SetDroppedDownMenuOf(CKitBaseRibbonElement* pElement, CKitPopupMenu* pMenu) {
  pElement->SetDroppedDownMenu(pMenu);
}
void PopupMenuClosedOf(CKitBaseRibbonElement* pElement) { pElement->OnPopupMenuClosed(); }
}  // namespace

// The popups that the items open report back to them.
CKitBaseRibbonElement::CKitBaseRibbonElement() {
  // Each construction stores the same two pointers, so repeats change nothing, and the hooks stand
  // before an item can own a popup.
  g_KitPopupMenuRibbonHooks.pfnSetDroppedDownMenu = &SetDroppedDownMenuOf;
  g_KitPopupMenuRibbonHooks.pfnOnPopupMenuClosed = &PopupMenuClosedOf;
}

CKitBaseRibbonElement::~CKitBaseRibbonElement() {
  // A menu never outlives the item it points to.
  if (m_pPopupMenu != nullptr) {
    // The link is cut before the close because ClosePopupMenu leaves a menu in the middle of a
    // command open; that menu must not keep a pointer to the destroyed item.
    m_pPopupMenu->SetParentRibbonElement(nullptr);
    ClosePopupMenu();
  }
}

// A line feed splits the label from its key-tip keys; blanks around the label go.
void CKitBaseRibbonElement::SetText(LPCSTR lpszText) {
  m_strText = lpszText != nullptr ? lpszText : "";
  // "&Paste \nV" gives the label "&Paste" and the keys "V". Without a line feed the keys set
  // earlier stay. The keys are not trimmed.
  const int nLineFeed = m_strText.Find('\n');
  if (nLineFeed >= 0) {
    m_strKeys = m_strText.Mid(nLineFeed + 1);
    m_strText = m_strText.Left(nLineFeed);
  }
  m_strText.TrimLeft();
  m_strText.TrimRight();
}

// Replaces both key strings, null clearing them. A later SetText whose text holds a line feed
// overwrites the first one again.
void CKitBaseRibbonElement::SetKeys(LPCSTR lpszKeys, LPCSTR lpszMenuKeys) {
  m_strKeys = lpszKeys != nullptr ? lpszKeys : "";
  m_strMenuKeys = lpszMenuKeys != nullptr ? lpszMenuKeys : "";
}

CString CKitBaseRibbonElement::GetToolTipText() const {
  // No tip is given while the item's own menu is open.
  if (IsDroppedDown()) return CString();
  CString strTipText = m_strToolTip;
  if (m_bQuickAccessMode && strTipText.IsEmpty()) strTipText = KitRibbonStripMnemonics(m_strText);

  // The shortcut of the command, looked up in the frame of the window that shows the item.
  CWnd* pWnd = nullptr;
  if (m_pRibbonBar != nullptr)
    pWnd = m_pRibbonBar;
  else if (m_pParentMenu != nullptr)
    pWnd = (CWnd*)m_pParentMenu;
  else if (m_pParent != nullptr)
    pWnd = m_pParent->GetParentRibbonBar();
  // Without a live window there is no frame to search, so the tip goes out without a shortcut.
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return strTipText;

  CFrameWnd* pFrame = g_KitFrameServices.pfnGetCurrentTopLevelFrame != nullptr
                          ? g_KitFrameServices.pfnGetCurrentTopLevelFrame()
                          : nullptr;
  if (pFrame == nullptr) pFrame = pWnd->GetTopLevelFrame();
  if (pFrame == nullptr) return strTipText;
  CString strLabel;
  BOOL bFound = CKitKeyboardManager::FindDefaultAccelerator(m_nID, strLabel, pFrame, TRUE);
  // Second try with the active frame, which in an MDI application is the active child and may have
  // shortcuts that the main frame lacks.
  if (!bFound) {
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    if (pActive != nullptr) bFound = CKitKeyboardManager::FindDefaultAccelerator(m_nID, strLabel, pActive, FALSE);
  }
  // The tip "Paste" with the shortcut label "Ctrl+V" becomes "Paste (Ctrl+V)".
  if (bFound) strTipText += " (" + strLabel + ")";
  return strTipText;
}

// ---- Size modes ----

void CKitBaseRibbonElement::SetCompactMode(BOOL bCompact) {
  // Each call with TRUE goes down one step at most: regular to intermediate, then intermediate to
  // compact. An item without an intermediate mode stays regular here even when it has a compact
  // one.
  if (bCompact) {
    if (m_bCompactMode) return;
    if (m_bIntermediateMode) {
      if (HasCompactMode()) {
        m_bIntermediateMode = FALSE;
        m_bCompactMode = TRUE;
      }
    } else if (HasIntermediateMode()) {
      m_bIntermediateMode = TRUE;
    }
    return;
  }
  // FALSE only leads out of the compact mode, to intermediate where the item has it and otherwise
  // to regular. An intermediate item is left as it is.
  if (!m_bCompactMode) return;
  m_bCompactMode = FALSE;
  m_bIntermediateMode = HasIntermediateMode();
}

// Tells whether SetCompactMode(TRUE) would change anything. That method does not look at
// IsAlwaysLarge itself, so this is the test to make before calling it.
BOOL CKitBaseRibbonElement::CanBeCompacted() const {
  if (IsAlwaysLarge() || m_bCompactMode) return FALSE;
  return m_bIntermediateMode ? HasCompactMode() : HasIntermediateMode();
}

CSize CKitBaseRibbonElement::GetSize(CDC* pDC) {
  // The mode methods here never leave both flags set, so the order of the two tests does not
  // matter.
  if (m_bIntermediateMode) return GetIntermediateSize(pDC);
  if (m_bCompactMode) return GetCompactSize(pDC);
  return GetRegularSize(pDC);
}

BOOL CKitBaseRibbonElement::SetInitialMode(BOOL bPreferSmall) {
  m_bCompactMode = FALSE;
  m_bIntermediateMode = FALSE;
  // An item in a group, or one asked to be small, goes straight to its smallest mode without the
  // steps of SetCompactMode. Others start regular, or intermediate when they have no large mode.
  // The result is FALSE for a regular item.
  if (m_pParentGroup != nullptr || bPreferSmall) {
    if (HasCompactMode())
      m_bCompactMode = TRUE;
    else if (HasIntermediateMode())
      m_bIntermediateMode = TRUE;
  } else if (!HasLargeMode() && HasIntermediateMode()) {
    m_bIntermediateMode = TRUE;
  }
  return m_bCompactMode || m_bIntermediateMode;
}

void CKitBaseRibbonElement::OnAfterChangeRect(CDC* /*pDC*/) {
  // The command's string is loaded only while there is no tip, so a tip set earlier survives a new
  // layout.
  if (m_strToolTip.IsEmpty()) UpdateTooltipInfo();
}

CWnd* CKitBaseRibbonElement::GetParentWnd() const {
  if (m_pRibbonBar != nullptr) return m_pRibbonBar;
  if (m_pParentMenu != nullptr) return (CWnd*)m_pParentMenu;
  if (m_pParent != nullptr) return m_pParent->GetParentRibbonBar();
  return nullptr;
}

CKitRibbonPanel* CKitBaseRibbonElement::GetParentPanel() const {
  return m_pParent != nullptr ? m_pParent->FindParentPanel(this) : nullptr;
}

CKitRibbonBar* CKitBaseRibbonElement::GetTopLevelRibbonBar() const {
  if (m_pRibbonBar != nullptr) return m_pRibbonBar;
  if (m_pParent != nullptr && m_pParent->GetParentRibbonBar() != nullptr) return m_pParent->GetParentRibbonBar();
  // An item in a popup: the ribbon bar the popup belongs to.
  if (auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu)) return pMenuBar->GetRibbonBar();
  return nullptr;
}

// The frame hears of each drop-down once, before it opens.
void CKitBaseRibbonElement::OnShowPopupMenu() {
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_bOnBeforeShowItemMenuIsSent) return;
  CWnd* pFrame = pBar->GetParentFrame();
  if (pFrame == nullptr) return;
  // Set before the send, which returns only after the frame has handled the message; a call back
  // into this method meanwhile sends nothing. ClosePopupMenu and SetDroppedDownMenu clear the flag
  // for the next opening.
  m_bOnBeforeShowItemMenuIsSent = TRUE;
  pFrame->SendMessage(KitRibbonBeforeShowItemMenuMessage(), 0, (LPARAM)this);
}

// Frame-reserved ids: recent files, the second reserved block, system commands, window-list
// items and the user tools' command.
BOOL CKitBaseRibbonElement::HasValidCommand() const {
  if (m_nID == 0 || m_nID == (UINT)-1) return FALSE;
  if (m_nID >= 0xE110 && m_nID <= 0xE11F) return FALSE;
  if (m_nID >= 0xE210 && m_nID <= 0xE21F) return FALSE;
  if (m_nID >= 0xF000 && m_nID <= 0xF1EF) return FALSE;
  if (m_nID >= KIT_RIBBON_WINDOWLIST_COMMAND) return FALSE;
  if (g_pUserToolsManager != nullptr && m_nID == g_pUserToolsManager->GetToolsCommand()) return FALSE;
  return TRUE;
}

BOOL CKitBaseRibbonElement::StretchToHeight(CDC* /*pDC*/, int nHeight) {
  // Only an item in its regular mode grows; FALSE means that the rectangle was not touched.
  if (!CanBeStretched() || m_bCompactMode || m_bIntermediateMode) return FALSE;
  m_rect.bottom = m_rect.top + nHeight;
  return TRUE;
}

BOOL CKitBaseRibbonElement::OnDrawMenuImage(CDC* pDC, CRect rect) {
  DrawImage(pDC, TRUE, rect);
  return TRUE;
}

// Copies the texts, the command and the parents, but not the ribbon bar, popup, rectangle, size
// mode, pressed or disabled state, nor the original. A new field that describes the item has to be
// added here, or the copies made by AddToCustomizeMenu lack it.
void CKitBaseRibbonElement::CopyFrom(const CKitBaseRibbonElement& src) {
  m_nID = src.m_nID;
  m_dwData = src.m_dwData;
  m_bTextBesideImage = src.m_bTextBesideImage;
  m_strText = src.m_strText;
  m_strKeys = src.m_strKeys;
  m_strMenuKeys = src.m_strMenuKeys;
  m_pParent = src.m_pParent;
  m_pParentGroup = src.m_pParentGroup;
  m_strToolTip = src.m_strToolTip;
  m_strDescription = src.m_strDescription;
  m_bQuickAccessMode = src.m_bQuickAccessMode;
  m_bIsDefaultMenuLook = src.m_bIsDefaultMenuLook;
  m_bIsRadio = src.m_bIsRadio;
  m_bIsAlwaysLarge = src.m_bIsAlwaysLarge;
  m_bIsOnPaletteTop = src.m_bIsOnPaletteTop;
}

// A copy always points at the root of its chain.
void CKitBaseRibbonElement::SetOriginal(CKitBaseRibbonElement* pOriginal) {
  while (pOriginal != nullptr && pOriginal->m_pOriginal != nullptr) pOriginal = pOriginal->m_pOriginal;
  // If B is a copy of A, SetOriginal(B) on C stores A. FindByOriginal depends on this, as it
  // compares one level only. Null makes the item a root again.
  m_pOriginal = pOriginal;
}

int CKitBaseRibbonElement::AddToListBox(CListBox* pList, BOOL /*bDeep*/) {
  if (pList == nullptr || m_nID == 0 || m_nID == (UINT)-1 || (m_nID >= 0xE110 && m_nID <= 0xE11F)) return -1;
  UpdateTooltipInfo();
  CString strText = m_strToolTip.IsEmpty() ? m_strText : m_strToolTip;
  const int nIndex = pList->AddString(KitRibbonStripMnemonics(strText));
  // The row holds a bare pointer, so the item has to live as long as the row. The index comes from
  // AddString because a sorted list may put the row anywhere.
  pList->SetItemData(nIndex, (DWORD_PTR)this);
  return nIndex;
}

// The list always shows items enabled.
void CKitBaseRibbonElement::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL /*bIsSelected*/,
                                         BOOL /*bHighlighted*/) {
  // The flag is put back on the last line; a return added in between would leave a disabled item
  // enabled.
  const BOOL bDisabled = m_bIsDisabled;
  m_bIsDisabled = FALSE;
  if (m_bDrawDefaultIcon) {
    CRect rectImage = rect;
    rectImage.right = rect.left + nTextOffset;
    CKitVisualManager::GetInstance()->OnDrawRibbonDefaultImage(pDC, rectImage, FALSE);
  }
  CRect rectText = rect;
  rectText.left += nTextOffset;
  // With a rectangle from 0 to 200 and an offset of 24 the icon takes 0 to 24 and the text 27 to
  // 197. Ampersands are drawn as they are, since AddToListBox has already stripped the mnemonics.
  rectText.DeflateRect(3, 0);
  pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  m_bIsDisabled = bDisabled;
}

// A menu that is running a command is left alone.
void CKitBaseRibbonElement::ClosePopupMenu() {
  if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
    // Leaving here keeps m_pPopupMenu and the sent flag, so the item still knows its menu.
    if (m_pPopupMenu->IsInCommand()) return;
    m_pPopupMenu->CloseMenu();
  }
  // The pointer is dropped even when the window was already gone. m_bIsDroppedDown is not touched
  // here; SetDroppedDownMenu and OnPopupMenuClosed look after it.
  m_pPopupMenu = nullptr;
  m_bOnBeforeShowItemMenuIsSent = FALSE;
}

CKitBaseRibbonElement* CKitBaseRibbonElement::Find(const CKitBaseRibbonElement* pElement) {
  return pElement == this ? this : nullptr;
}

CKitBaseRibbonElement* CKitBaseRibbonElement::FindByID(UINT uiCmdID) { return m_nID == uiCmdID ? this : nullptr; }

CKitBaseRibbonElement* CKitBaseRibbonElement::FindByData(DWORD_PTR dwData) {
  return m_dwData == dwData ? this : nullptr;
}

CKitBaseRibbonElement* CKitBaseRibbonElement::FindByOriginal(CKitBaseRibbonElement* pOriginal) {
  // OnKey uses this to find an item's copy in a dropped-down panel. Null matches an item that has
  // no original.
  return m_pOriginal == pOriginal ? this : nullptr;
}

BOOL CKitBaseRibbonElement::AddToCustomizeMenu(CKitRibbonButton* pMenu) {
  // The copy is made through the runtime class and so has the item's own derived type. A class
  // that does not support dynamic creation yields null, and nothing is added.
  auto* pCopy = dynamic_cast<CKitBaseRibbonElement*>(GetRuntimeClass()->CreateObject());
  if (pCopy == nullptr) return FALSE;
  pCopy->CopyFrom(*this);
  // The link lets a command chosen on the copy run from this item's root; see NotifyCommand.
  pCopy->SetOriginal(this);
  pMenu->AddSubItem(pCopy);
  return TRUE;
}

// The command's string: description, a line feed, then the tooltip.
void CKitBaseRibbonElement::UpdateTooltipInfo() {
  if (m_nID == 0 || m_nID == (UINT)-1) return;
  CString strText;
  // A command without a string keeps the tip and description it had.
  if (!strText.LoadString(m_nID)) return;
  m_strToolTip.Empty();
  m_strDescription.Empty();
  if (strText.IsEmpty()) return;
  // "Insert the clipboard\nPaste\nmore" gives that first part as description and "Paste" as tip;
  // the rest is dropped. A string without a line feed is all description and leaves the tip empty.
  const int nLineFeed = strText.Find('\n');
  if (nLineFeed < 0) {
    m_strDescription = strText;
    return;
  }
  m_strDescription = strText.Left(nLineFeed);
  CString strTip = strText.Mid(nLineFeed + 1);
  const int nNext = strTip.Find('\n');
  if (nNext >= 0) strTip = strTip.Left(nNext);
  m_strToolTip = KitRibbonStripMnemonics(strTip);
}

void CKitBaseRibbonElement::Redraw() {
  // An empty rectangle means that the item is not laid out, so there is nothing to paint.
  if (m_rect.IsRectEmpty()) return;
  // A live popup comes first here, while GetParentWnd prefers the ribbon bar.
  CWnd* pWnd = m_pParentMenu != nullptr && ((CWnd*)m_pParentMenu)->GetSafeHwnd() != nullptr ? (CWnd*)m_pParentMenu
                                                                                            : GetParentWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  // The window is painted before the call returns, so callers must set their state flags first.
  pWnd->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The key tip of a shown item runs its command. An item of a collapsed panel drops the panel
// down and hands the key to its copy there when it has a menu.
BOOL CKitBaseRibbonElement::OnKey(BOOL bIsMenuKey) {
  if (IsDisabled()) return FALSE;
  if (!m_rect.IsRectEmpty()) return NotifyCommand(TRUE);
  CKitRibbonPanel* pPanel = GetParentPanel();
  if (pPanel == nullptr || !pPanel->IsCollapsed()) return FALSE;
  if (HasMenu()) {
    // The tips go away before the panel's popup opens.
    if (CKitRibbonBar* pBar = GetTopLevelRibbonBar()) pBar->HideKeyTips();
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pPanel->ShowPopup());
    if (pMenu == nullptr) return FALSE;
    // The panel's popup shows copies, so the item looks for the one made from it; that copy has a
    // rectangle of its own and can act on the key.
    CKitBaseRibbonElement* pCopy = pMenu->GetPanelMenuBar().FindByOriginal(this);
    return pCopy != nullptr ? pCopy->OnKey(bIsMenuKey) : FALSE;
  }
  // The command is posted, not sent, so it runs after the popup has been destroyed and the focus
  // is back on the main window.
  if (!NotifyCommand(TRUE)) return FALSE;
  if (m_pParentMenu != nullptr)
    if (CFrameWnd* pPopupFrame = ((CWnd*)m_pParentMenu)->GetParentFrame()) pPopupFrame->DestroyWindow();
  if (CKitRibbonBar* pBar = GetTopLevelRibbonBar())
    if (CFrameWnd* pFrame = pBar->GetTopLevelFrame()) pFrame->SetFocus();
  return TRUE;
}

void CKitBaseRibbonElement::GetElementsByID(UINT uiCmdID, CObList& lstElements) {
  if (m_nID == uiCmdID) lstElements.AddTail(this);
}

// Sends the index of the list item to the bar's frame and returns its answer, or 0 when there is
// no bar or frame. SetDroppedDownMenu passes -1 when the menu goes.
LRESULT CKitBaseRibbonElement::NotifyHighlightListItem(int nIndex) {
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return 0;
  CWnd* pFrame = pBar->GetParentFrame();
  if (pFrame == nullptr) return 0;
  return pFrame->SendMessage(KitRibbonHighlightListItemMessage(), (WPARAM)nIndex, (LPARAM)this);
}

// The other open drop-downs close: of the item's panel, and outside a popup of the bar and of the
// item's category.
void CKitBaseRibbonElement::OnLButtonDown(CPoint /*point*/) {
  const auto close = [this](CKitBaseRibbonElement* pDroppedDown) {
    // The item's own menu is spared, so the click can still act on it.
    if (pDroppedDown != nullptr && pDroppedDown != this) pDroppedDown->ClosePopupMenu();
  };
  if (CKitRibbonPanel* pPanel = GetParentPanel()) close(pPanel->GetDroppedDown());
  // An item in a popup stops here: closing the bar's drop-down could take away the very popup it
  // sits in.
  if (m_pParentMenu != nullptr) return;
  if (CKitRibbonBar* pBar = GetTopLevelRibbonBar()) close(pBar->GetDroppedDown());
  if (m_pParent != nullptr) close(m_pParent->GetDroppedDown());
}

void CKitBaseRibbonElement::OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // The id -1 needs no test of its own, since as an unsigned number it is the largest and the last
  // comparison catches it.
  if (pCmdUI == nullptr || m_nID == 0 || (m_nID >= 0xF000 && m_nID <= 0xF1EF) || m_nID >= KIT_RIBBON_WINDOWLIST_COMMAND)
    return;
  // The cast is unchecked, so callers must pass a CKitRibbonCmdUI. m_pUpdated names the item for
  // the length of DoUpdate and is cleared so that no pointer to it stays behind.
  auto* pRibbonCmdUI = static_cast<CKitRibbonCmdUI*>(pCmdUI);
  pRibbonCmdUI->m_pUpdated = this;
  pCmdUI->m_nID = m_nID;
  pCmdUI->DoUpdate(pTarget, bDisableIfNoHndler);
  pRibbonCmdUI->m_pUpdated = nullptr;
}

void CKitBaseRibbonElement::GetItemIDsList(CList<UINT, UINT>& lstItems) const {
  // An id shared by several items enters the list once.
  if (m_nID != 0 && m_nID != (UINT)-1 && lstItems.Find(m_nID) == nullptr) lstItems.AddTail(m_nID);
}

int CKitBaseRibbonElement::GetDropDownImageWidth() const {
  CKitMenuGlyphs::Initialize();
  const int nWidth = CKitMenuGlyphs::m_nGlyphWidth;
  const double dScale = g_KitGlobalData.imageScale;
  // Rounds to the nearest pixel: a width of 9 at a scale of 1.5 gives 13.5 and returns 14. Scales
  // of 1.0 and below leave the width alone.
  if (g_KitGlobalData.scaleImages && dScale > 1.0) return (int)(0.5 + dScale * nWidth);
  return nWidth;
}

void CKitBaseRibbonElement::SetDroppedDownMenu(CKitPopupMenu* pPopupMenu) {
  // Called with the menu when it opens and with null when it goes. The flags are changed before
  // Redraw, which paints at once and only when the dropped-down state has changed.
  m_pPopupMenu = pPopupMenu;
  if (pPopupMenu != nullptr)
    pPopupMenu->SetParentRibbonElement(this);
  else
    NotifyHighlightListItem(-1);
  const BOOL bWasDroppedDown = m_bIsDroppedDown;
  m_bIsDroppedDown = pPopupMenu != nullptr;
  if (pPopupMenu == nullptr) {
    m_bIsPressed = FALSE;
    m_bIsHighlighted = FALSE;
  }
  if (bWasDroppedDown != m_bIsDroppedDown) Redraw();
  // In a popup the popup that shows the item becomes the active menu again.
  if (pPopupMenu == nullptr && m_pParentMenu != nullptr) {
    CWnd* pMenuWnd = ((CWnd*)m_pParentMenu)->GetParent();
    if (auto* pParentPopup = dynamic_cast<CKitPopupMenu*>(pMenuWnd)) CKitPopupMenu::SetActiveMenu(pParentPopup);
  }
  // Cleared on opening too: the flag only covers the time between the frame's message and the
  // arrival of the menu.
  m_bOnBeforeShowItemMenuIsSent = FALSE;
}

// Unlike SetDroppedDownMenu with null, which makes the surrounding popup active again, this closes
// that popup as well, so a chain of nested menus folds up. The close comes last because the item
// may go with its popup.
void CKitBaseRibbonElement::OnPopupMenuClosed() {
  m_bIsDroppedDown = FALSE;
  Redraw();
  if (m_pParentMenu != nullptr) {
    CWnd* pMenuWnd = ((CWnd*)m_pParentMenu)->GetParent();
    if (pMenuWnd != nullptr && pMenuWnd->GetSafeHwnd() != nullptr) pMenuWnd->SendMessage(WM_CLOSE);
  }
}

BOOL CKitBaseRibbonElement::NotifyCommand(BOOL bWithDelay) {
  // Highlighted quick-access copies on the way to the root lose their highlight.
  CKitBaseRibbonElement* pRoot = this;
  // Ends with pRoot at the item without an original. The id, data and ribbon bar are read from
  // there, since CopyFrom does not give a copy the bar.
  for (CKitBaseRibbonElement* p = this; p != nullptr; p = p->m_pOriginal) {
    pRoot = p;
    if (p->m_pOriginal == nullptr) break;
    if (p->m_bQuickAccessMode && (p->m_bIsHighlighted || p->m_bIsPressed || p->m_bIsFocused)) {
      p->m_bIsHighlighted = p->m_bIsPressed = p->m_bIsFocused = FALSE;
      p->Redraw();
    }
  }

  const UINT uiID = pRoot->GetID();
  if (uiID == 0 || uiID == (UINT)-1) return FALSE;
  CKitRibbonBar* pBar = pRoot->GetTopLevelRibbonBar();
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return FALSE;
  CWnd* pFrame = pBar->GetParentFrame();
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) return FALSE;

  // The root loses its highlight on screen before the command goes out, and only once a frame to
  // receive it is known.
  pRoot->m_bIsFocused = pRoot->m_bIsPressed = pRoot->m_bIsHighlighted = FALSE;
  pRoot->Redraw();

  if (uiID == KIT_RIBBON_WINDOWLIST_COMMAND) {
    // A window-list item: restore a minimised child, then activate it through the MDI client.
    auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pBar->GetTopLevelFrame());
    // A window-list item carries the child's window handle as its data.
    HWND hwndChild = (HWND)pRoot->m_dwData;
    if (pMDIFrame != nullptr && ::IsWindow(hwndChild)) {
      WINDOWPLACEMENT wp{};
      wp.length = sizeof(wp);
      if (::GetWindowPlacement(hwndChild, &wp) && wp.showCmd == SW_SHOWMINIMIZED) ::ShowWindow(hwndChild, SW_RESTORE);
      if (bWithDelay)
        ::PostMessage(pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hwndChild, 0);
      else
        ::SendMessage(pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hwndChild, 0);
    }
    // The item counts as handled even when its child window no longer exists.
    return TRUE;
  }
  // With a delay the command waits in the queue until the current input is dealt with. Without one
  // it runs to its end here and may destroy the item, so no member is used afterwards.
  if (bWithDelay)
    pFrame->PostMessage(WM_COMMAND, uiID, 0);
  else
    pFrame->SendMessage(WM_COMMAND, uiID, 0);
  return TRUE;
}

// ---- Key tips ----

void CKitBaseRibbonElement::AddToKeyList(CArray<CKitRibbonKeyTip*, CKitRibbonKeyTip*>& arKeyTips) {
  // The new tips are not kept by the item, so whoever holds the array has to delete them. An item
  // with a menu and menu keys adds a second tip for the menu.
  arKeyTips.Add(new CKitRibbonKeyTip(this, FALSE));
  if (!m_strMenuKeys.IsEmpty() && HasMenu()) arKeyTips.Add(new CKitRibbonKeyTip(this, TRUE));
}

CSize CKitBaseRibbonElement::GetKeyTipSize(CDC* pDC) {
  // In a popup an item without keys of its own answers to its label's mnemonic.
  if (m_pParentMenu != nullptr && !m_bQuickAccessMode && m_strKeys.GetLength() < 2) {
    // A single key is replaced too; only two or more are kept. "Save &As" gives "A", while "A &&
    // B" leaves the keys alone because the first ampersand is doubled. The key is stored, so the
    // size has to be asked for before OnDrawKeyTip can show it.
    const int nAmpersand = m_strText.Find('&');
    if (nAmpersand >= 0 && nAmpersand < m_strText.GetLength() - 1 && m_strText[nAmpersand + 1] != '&')
      m_strKeys = m_strText.Mid(nAmpersand + 1, 1);
  }
  if (m_strKeys.IsEmpty()) return CSize(0, 0);
  const CSize sizeO = pDC->GetTextExtent("O");
  const CSize sizeKeys = pDC->GetTextExtent(m_strKeys);
  // A narrow key still gets the width of an "O": with "O" at 9 by 13 and the keys at 7 by 13 the
  // tip measures 19 by 15.
  return CSize(std::max(sizeO.cx, sizeKeys.cx) + 10, std::max(sizeO.cy, sizeKeys.cy) + 2);
}

BOOL CKitBaseRibbonElement::OnDrawKeyTip(CDC* pDC, const CRect& rect, BOOL bIsMenu) {
  // The item's own keys decide for the menu tip as well, in line with GetKeyTipSize, which gives
  // an empty size without them.
  if (m_strKeys.IsEmpty()) return FALSE;
  CKitVisualManager::GetInstance()->OnDrawRibbonKeyTip(pDC, this, rect, bIsMenu ? m_strMenuKeys : m_strKeys,
                                                        IsDisabled());
  return TRUE;
}
