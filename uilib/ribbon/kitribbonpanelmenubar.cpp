#include "uilib/ribbon/kitribbonpanelmenubar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/frame.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribboncmdui.h"
#include "uilib/ribbon/kitribbonfloaty.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbontab.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_DYNAMIC(CKitRibbonPanelMenuBar, CKitPopupMenuBar)

CString CKitRibbonPanelMenuBar::s_strToolTip;

namespace {
// The tooltip kind of ribbon popups.
constexpr UINT kPanelMenuToolTipKind = 0x200;
// Moves closer than this to where the popup opened highlight nothing.
constexpr int kPanelMenuDeadZone = 10;
// The accessibility event of a focused item and the client object's id.
constexpr DWORD kEventObjectFocus = 0x8005;
constexpr LONG kObjIdClient = -4;

BOOL CursorIn(CWnd* pWnd, const CRect& rect) {
  CPoint pt;
  ::GetCursorPos(&pt);
  pWnd->ScreenToClient(&pt);
  return rect.PtInRect(pt);
}
}  // namespace

// ---- Construction ----

void CKitRibbonPanelMenuBar::CommonInit() {
  if (m_pPanel != nullptr) m_pPanel->m_pParentMenuBar = this;
}

CKitRibbonPanelMenuBar::CKitRibbonPanelMenuBar() {
  m_pPanel = new CKitRibbonPanel;
  CommonInit();
}

CKitRibbonPanelMenuBar::CKitRibbonPanelMenuBar(CKitRibbonPanel* pPanel) {
  if (pPanel != nullptr) {
    m_pPanel = dynamic_cast<CKitRibbonPanel*>(pPanel->GetRuntimeClass()->CreateObject());
    if (m_pPanel == nullptr) m_pPanel = new CKitRibbonPanel;
    m_pPanel->CopyFrom(*pPanel);
    m_pPanelOrigin = pPanel;
    m_pPanel->m_pParentMenuBar = this;
    m_pPanel->GetLaunchButtonElement().SetParentMenuBar(this);
    for (int i = 0; i < m_pPanel->GetCount(); ++i) m_pPanel->GetElement(i)->SetParentMenuBar(this);
    if (pPanel->GetParentCategory() != nullptr) m_pRibbonBar = pPanel->GetParentCategory()->GetParentRibbonBar();
  } else {
    m_pPanel = new CKitRibbonPanel;
  }
  CommonInit();
}

CKitRibbonPanelMenuBar::CKitRibbonPanelMenuBar(CKitRibbonBar* pBar,
                                               const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arButtons,
                                               BOOL bIsToolbarMode) {
  m_pPanel = new CKitRibbonPanel;
  CommonInit();
  FillFromElements(pBar, arButtons, bIsToolbarMode);
}

CKitRibbonPanelMenuBar::CKitRibbonPanelMenuBar(CKitRibbonPaletteButton* pPalette) {
  m_pPanel = new CKitRibbonPanel(pPalette);
  CommonInit();
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> arElements;
  if (pPalette != nullptr) pPalette->GetMenuElements(arElements);
  FillFromElements(pPalette != nullptr ? pPalette->GetTopLevelRibbonBar() : nullptr, arElements, FALSE);
}

void CKitRibbonPanelMenuBar::FillFromElements(CKitRibbonBar* pBar,
                                              const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arButtons,
                                              BOOL bIsToolbarMode) {
  m_pRibbonBar = pBar;
  m_bSimpleMode = TRUE;
  m_pPanel->m_bToolbarMode = bIsToolbarMode;
  m_pPanel->m_nXMargin = m_pPanel->m_nYMargin = 2;
  m_pPanel->RemoveAll();
  for (int i = 0; i < (int)arButtons.GetSize(); ++i) {
    CKitBaseRibbonElement* pSrc = arButtons[i];
    auto* pCopy = dynamic_cast<CKitBaseRibbonElement*>(pSrc->GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr) continue;
    pCopy->CopyFrom(*pSrc);
    pCopy->SetOriginal(pSrc);
    pCopy->m_bCompactMode = TRUE;
    pCopy->SetParentMenuBar(this);
    m_pPanel->Add(pCopy);
  }
}

CKitRibbonPanelMenuBar::~CKitRibbonPanelMenuBar() {
  CKitRibbonBar* pBar = GetRibbonBar();
  const BOOL bBarAlive = pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd());
  if (m_pPanel != nullptr) {
    if (bBarAlive && pBar->GetKeyTipObject() == m_pPanel) pBar->ExitKeyTipMode(FALSE);
    delete m_pPanel;
    m_pPanel = nullptr;
  }
  if (m_pCategory != nullptr) {
    if (bBarAlive && pBar->GetKeyTipObject() == m_pCategory) pBar->ExitKeyTipMode(FALSE);
    delete m_pCategory;
    m_pCategory = nullptr;
    // The tab whose category dropped down is drawn as before.
    if (bBarAlive && pBar->GetActiveCategory() != nullptr) {
      CKitRibbonTab& tab = pBar->GetActiveCategory()->GetTab();
      tab.m_bIsHighlighted = FALSE;
      tab.m_bIsDroppedDown = FALSE;
      CRect rect(tab.m_rect.left, tab.m_rect.top, tab.m_rect.right, pBar->GetCategoryRect().bottom);
      if (rect.bottom < tab.m_rect.bottom) rect.bottom = tab.m_rect.bottom;
      rect.InflateRect(1, 1);
      pBar->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
  }
  if (m_bHasKeyTips) {
    CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu();
    if (pActive != nullptr && ::IsWindow(pActive->GetSafeHwnd()) && pActive->IsWindowVisible())
      CKitPopupMenu::UpdateAllShadows();
  }
}

// ---- Queries ----

CKitRibbonBar* CKitRibbonPanelMenuBar::GetRibbonBar() const {
  if (m_pRibbonBar != nullptr) return m_pRibbonBar;
  if (m_pPanelOrigin != nullptr && m_pPanelOrigin->GetParentCategory() != nullptr)
    return m_pPanelOrigin->GetParentCategory()->GetParentRibbonBar();
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonPanelMenuBar::GetContentDroppedDown() const {
  if (m_pCategory != nullptr) return m_pCategory->GetDroppedDown();
  if (m_pPanel != nullptr) return m_pPanel->GetDroppedDown();
  return nullptr;
}

CKitRibbonButton* CKitRibbonPanelMenuBar::GetDroppedDownButton() const {
  return dynamic_cast<CKitRibbonButton*>(GetContentDroppedDown());
}

CKitBaseRibbonElement* CKitRibbonPanelMenuBar::HitTestElement(CPoint point) const {
  if (m_pCategory != nullptr) return m_pCategory->HitTest(point, TRUE);
  if (m_pPanel != nullptr) return m_pPanel->HitTest(point, FALSE);
  return nullptr;
}

int CKitRibbonPanelMenuBar::HitTestIndex(CPoint point) const {
  if (m_pCategory != nullptr) return m_pCategory->HitTestIndex(point);
  if (m_pPanel != nullptr) return m_pPanel->HitTestIndex(point);
  return -1;
}

BOOL CKitRibbonPanelMenuBar::IsRibbonPanelArea(CPoint /*point*/) const {
  if (m_bIsMenuMode) return FALSE;
  return m_pPanel == nullptr || !m_pPanel->IsMainPanel();
}

CKitPopupMenu* CKitRibbonPanelMenuBar::GetOwnPopup() const {
  return GetSafeHwnd() != nullptr ? dynamic_cast<CKitPopupMenu*>(GetParent()) : nullptr;
}

CKitRibbonPanelMenuBar* CKitRibbonPanelMenuBar::FindParentPanelMenuBar() const {
  CKitPopupMenu* pPopup = GetOwnPopup();
  CKitBaseRibbonElement* pOpener = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
  return pOpener != nullptr ? dynamic_cast<CKitRibbonPanelMenuBar*>(pOpener->GetParentMenuBar()) : nullptr;
}

void CKitRibbonPanelMenuBar::SetPreferredSize(int nWidth, int nHeight) {
  m_nPreferredWidth = nWidth;
  if (m_pPanel != nullptr && m_pPanel->GetPaletteButton() != nullptr)
    m_nPreferredWidth =
        std::max(nWidth, (int)m_pPanel->GetPaletteMenuSize().cx - ::GetSystemMetrics(SM_CXVSCROLL) - 2);
  m_nPreferredHeight = nHeight;
}

void CKitRibbonPanelMenuBar::PopTooltip() {
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) m_pToolTip->SendMessage(TTM_POP);
}

void CKitRibbonPanelMenuBar::OnPanelHighlight(BOOL bHighlighted) {
  if (auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(GetOwnPopup())) pMenu->OnPanelHighlight(bHighlighted);
}

CKitBaseRibbonElement* CKitRibbonPanelMenuBar::FindByOriginal(CKitBaseRibbonElement* pOriginal) const {
  if (m_pPanel == nullptr || pOriginal == nullptr) return nullptr;
  CObList lstElements;
  m_pPanel->GetElements(lstElements);
  for (POSITION pos = lstElements.GetHeadPosition(); pos != nullptr;) {
    auto* pElement = static_cast<CKitBaseRibbonElement*>(lstElements.GetNext(pos));
    if (CKitBaseRibbonElement* pFound = pElement->FindByOriginal(pOriginal)) return pFound;
  }
  return nullptr;
}

// ---- Size, layout, painting ----

CSize CKitRibbonPanelMenuBar::CalcSize(BOOL /*bVertDock*/) {
  if (m_pCategory != nullptr) return m_sizeCategory;
  if (m_pPanel == nullptr) return CSize(10, 10);
  CKitRibbonBar* pBar = GetRibbonBar();
  m_pPanel->m_bSingleRowMode = m_bIsQATPopup;
  CWnd* pMeasureWnd = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? (CWnd*)pBar : CWnd::GetDesktopWindow();
  CClientDC dc(pMeasureWnd);
  CFont* pOldFont = dc.SelectObject(pBar != nullptr ? pBar->GetFont() : &g_KitGlobalData.fontRegular);
  CSize size(10, 10);

  if (m_bIsMenuMode) {
    m_pPanel->m_bMenuMode = TRUE;
    m_pPanel->m_bMenuItemLook = m_bIsDefaultMenuLook;
    m_pPanel->Reposition(&dc, CRect(0, 0, m_nPreferredWidth, m_nPreferredHeight));
    const CSize sizePanel = m_pPanel->GetRect().Size();
    if (m_nPreferredWidth == 0 && m_nPreferredHeight == 0) {
      size = sizePanel;
    } else {
      size.cx = std::max((int)sizePanel.cx, m_nPreferredWidth);
      if (m_nPreferredHeight <= 0) {
        size.cy = sizePanel.cy;
      } else if (m_pPanel->GetPaletteButton() != nullptr) {
        size.cy = std::max((int)sizePanel.cy, m_nPreferredHeight);
      } else {
        size.cy = m_nPreferredHeight;
        if (sizePanel.cy > m_nPreferredHeight)
          if (CKitPopupMenu* pPopup = GetOwnPopup()) pPopup->EnableScrolling(TRUE);
      }
    }
    dc.SelectObject(pOldFont);
    return size;
  }

  if (m_bSimpleMode && m_pPanel->GetWidthCount() == 0) {
    CWaitCursor wait;
    m_pPanel->RecalcWidths(&dc, 32767);
  }
  if (m_pPanel->GetWidthCount() == 0) {
    dc.SelectObject(pOldFont);
    return CSize(10, 10);
  }
  const int nPanelHeight = pBar != nullptr ? pBar->GetPanelHeight() : 0;
  int nWidest = 0;
  for (int i = 0; i < m_pPanel->GetWidthCount(); ++i) nWidest = std::max(nWidest, m_pPanel->GetWidth(i));
  CRect rectTrial;
  if (m_pPanel->IsAlignByColumns() && !m_pPanel->m_bToolbarMode && !m_pPanel->PrefersRowLayout()) {
    rectTrial.SetRect(0, 0, 32767, nPanelHeight - 2 * m_pPanel->m_nYMargin);
  } else if (m_bIsQATPopup) {
    rectTrial.SetRect(0, 0, nWidest + 2 * m_pPanel->m_nXMargin, 32767);
  } else if (!m_pPanel->m_bToolbarMode) {
    rectTrial.SetRect(0, 0, nWidest + 4 * m_pPanel->m_nXMargin, nPanelHeight - 2 * m_pPanel->m_nYMargin);
  } else {
    const int nWidth = m_pPanel->GetWidthCount() > 2 ? m_pPanel->GetWidth(1) : nWidest;
    rectTrial.SetRect(0, 0, nWidth + 4 * m_pPanel->m_nXMargin, 32767);
  }
  m_pPanel->Reposition(&dc, rectTrial);
  size = m_pPanel->GetRect().Size();
  if (m_bSimpleMode && m_pPanel->GetCount() > 0 && !m_bIsQATPopup) {
    CRect rectBounds;
    for (int i = 0; i < m_pPanel->GetCount(); ++i) rectBounds.UnionRect(rectBounds, m_pPanel->GetElement(i)->m_rect);
    size = CSize(rectBounds.Width() + 2 * m_pPanel->m_nXMargin, rectBounds.Height() + 2 * m_pPanel->m_nYMargin);
  }
  dc.SelectObject(pOldFont);
  return size;
}

void CKitRibbonPanelMenuBar::AdjustLocations() {
  if (GetSafeHwnd() == nullptr || m_bLocked) return;
  CKitRibbonBar* pBar = GetRibbonBar();
  CRect rectClient;
  GetClientRect(&rectClient);
  CClientDC dc(this);
  CFont* pOldFont = dc.SelectObject(pBar != nullptr ? pBar->GetFont() : &g_KitGlobalData.fontRegular);
  if (m_pCategory != nullptr) {
    m_pCategory->SetRect(rectClient);
    m_pCategory->RecalcLayout(&dc);
  } else if (m_pPanel != nullptr) {
    CKitPopupMenu* pPopup = GetOwnPopup();
    m_pPanel->m_bFixedPopupSize = pPopup != nullptr && pPopup->IsScrollable();
    m_pPanel->m_nScrollOffset = GetOffset();
    m_pPanel->Reposition(&dc, rectClient);
    m_pPanel->OnAfterChangeRect(&dc);
    m_pPanel->m_bFixedPopupSize = FALSE;
  }
  dc.SelectObject(pOldFont);
}

void CKitRibbonPanelMenuBar::DoPaint(CDC* pDCPaint) {
  CKitMemDC memDC(*pDCPaint, this);
  CDC* pDC = &memDC.GetDC();
  CKitRibbonBar* pBar = GetRibbonBar();
  CRect rectClient;
  GetClientRect(&rectClient);
  CFont* pOldFont = pDC->SelectObject(pBar != nullptr ? pBar->GetFont() : &g_KitGlobalData.fontRegular);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rectFill = rectClient;
  rectFill.InflateRect(3, 3);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  if (m_pCategory != nullptr) {
    pLook->OnDrawRibbonCategory(pDC, m_pCategory, rectFill);
    m_pCategory->OnDraw(pDC);
  } else if (m_pPanel != nullptr) {
    if (CKitRibbonCategory* pCategory = m_pPanel->GetParentCategory(); pCategory != nullptr && !m_bIsMenuMode) {
      CKitPopupMenuBar* pSaved = pCategory->GetParentMenuBar();
      pCategory->SetParentMenuBar(this);
      pLook->OnDrawRibbonCategory(pDC, pCategory, rectFill);
      pCategory->SetParentMenuBar(pSaved);
    } else if (m_bIsQATPopup) {
      pLook->OnFillRibbonPanelMenuBar(pDC, pBar, rectClient);
    } else {
      pLook->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
    }
    m_pPanel->OnDraw(pDC);
  }
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}

void CKitRibbonPanelMenuBar::OnDrawMenuBorder(CDC* pDC) {
  if (m_pCategory != nullptr)
    m_pCategory->OnDrawMenuBorder(pDC, this);
  else if (m_pPanel != nullptr)
    m_pPanel->OnDrawMenuBorder(pDC, this);
}

// ---- Command update and keys ----

void CKitRibbonPanelMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CKitRibbonCmdUI cmdUI;
  cmdUI.m_pOther = this;
  // The commands are the ribbon's frame's, not the popup window's.
  CKitRibbonBar* pRibbonBar = GetRibbonBar();
  if (pRibbonBar != nullptr && pRibbonBar->GetSafeHwnd() != nullptr)
    if (CFrameWnd* pFrame = pRibbonBar->GetTopLevelFrame()) pTarget = pFrame;
  if (m_pCategory != nullptr)
    m_pCategory->OnUpdateCmdUI(&cmdUI, pTarget, bDisableIfNoHndler);
  else if (m_pPanel != nullptr)
    m_pPanel->OnUpdateCmdUI(&cmdUI, pTarget, bDisableIfNoHndler);
  CKitPopupMenuBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  if (bDisableIfNoHndler) StartKeyTips();
}

UINT CKitRibbonPanelMenuBar::StartKeyTipsMessage() {
  static const UINT nMessage = ::RegisterWindowMessage("KitRibbonPanelMenuStartKeyTips");
  return nMessage;
}

void CKitRibbonPanelMenuBar::StartKeyTips() {
  if (!m_bSetKeyTips) return;
  m_bSetKeyTips = FALSE;
  if (CKitRibbonBar* pBar = GetRibbonBar())
    pBar->ShowKeyTips(m_pCategory != nullptr ? (CObject*)m_pCategory : (CObject*)m_pPanel, FALSE);
}

BOOL CKitRibbonPanelMenuBar::OnKey(UINT nChar) {
  CKitRibbonBar* pBar = GetRibbonBar();
  // Escape: the tips go back a level; the popup closes itself when they leave it.
  if (pBar != nullptr && pBar->GetKeyTipLevel() >= 0 && nChar == VK_ESCAPE) return pBar->KeyTipsBack();
  if (pBar != nullptr && pBar->GetKeyTipLevel() >= 0 && pBar->ProcessKeyTipKey(nChar)) return TRUE;
  if (m_pPanel == nullptr) return FALSE;
  const HWND hwnd = m_hWnd;
  m_bInKey = TRUE;
  const BOOL bUsed = m_pPanel->OnKey(nChar);
  if (::IsWindow(hwnd)) m_bInKey = FALSE;
  return bUsed;
}

// ---- Sub-menus ----

void CKitRibbonPanelMenuBar::CloseDelayedSubMenu() {
  if (m_pDelayedCloseButton == nullptr) return;
  KillTimer(kTimerCloseSubMenu);
  CKitRibbonButton* pButton = m_pDelayedCloseButton;
  m_pDelayedCloseButton = nullptr;
  pButton->ClosePopupMenu();
}

void CKitRibbonPanelMenuBar::RestoreDelayedSubMenu() {
  if (m_pDelayedCloseButton == nullptr || m_pPanel == nullptr) return;
  CKitRibbonButton* pButton = m_pDelayedCloseButton;
  pButton->m_bDontHighlightDroppedDown = FALSE;
  CKitBaseRibbonElement* pOld = m_pPanel->GetHighlighted();
  m_pPanel->Highlight(TRUE, pButton->m_rect.TopLeft());
  const BOOL bChanged = pOld != pButton;
  if (bChanged && GetSafeHwnd() != nullptr) {
    if (pOld != nullptr) InvalidateRect(pOld->m_rect, TRUE);
    InvalidateRect(pButton->m_rect, TRUE);
  }
  m_pDelayedCloseButton = nullptr;
  KillTimer(kTimerCloseSubMenu);
  if (bChanged && GetSafeHwnd() != nullptr) UpdateWindow();
}

void CKitRibbonPanelMenuBar::OnChangeHighlight(CKitBaseRibbonElement* pElement) {
  if (m_pPanel == nullptr || !m_bIsMenuMode || GetSafeHwnd() == nullptr) return;
  auto* pOpen = dynamic_cast<CKitRibbonButton*>(m_pPanel->GetDroppedDown());
  auto* pTarget = dynamic_cast<CKitRibbonButton*>(pElement);
  if (pOpen != nullptr && pElement == nullptr) return;

  const BOOL bAct = pOpen != pElement || (pOpen != nullptr && !pOpen->GetMenuRect().IsRectEmpty() &&
                                          !pOpen->IsMenuAreaHighlighted());
  if (!bAct) {
    if (pTarget != nullptr && pTarget == m_pDelayedCloseButton) {
      pTarget->m_bDontHighlightDroppedDown = FALSE;
      m_pDelayedCloseButton = nullptr;
      KillTimer(kTimerCloseSubMenu);
    }
  } else {
    if (pOpen != nullptr) {
      const MSG* pMsg = CWnd::GetCurrentMessage();
      const BOOL bAtOnce = g_bKitToolbarCustomizeMode || m_bInKey || (pMsg != nullptr && pMsg->message == WM_KEYDOWN);
      if (bAtOnce) {
        KillTimer(kTimerCloseSubMenu);
        m_pDelayedCloseButton = nullptr;
        pOpen->ClosePopupMenu();
        CKitPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), GetOwnPopup());
      } else {
        m_pDelayedCloseButton = pOpen;
        pOpen->m_bDontHighlightDroppedDown = TRUE;
        SetTimer(kTimerCloseSubMenu, std::max(1, GetSubmenuDelay() - 1), nullptr);
        pOpen->Redraw();
      }
    }
    if (pTarget != nullptr && pTarget->HasMenu()) {
      KillTimer(kTimerOpenSubMenu);
      m_pDelayedButton = pTarget;
      if (pTarget != m_pDelayedCloseButton) {
        SetTimer(kTimerOpenSubMenu, GetSubmenuDelay(), nullptr);
      } else if (pTarget->GetMenuRect().IsRectEmpty() || CursorIn(this, pTarget->GetMenuRect())) {
        RestoreDelayedSubMenu();
        m_pDelayedButton = nullptr;
      }
    }
  }

  // Moving into a sub-menu keeps it open in the popup that opened it.
  CKitPopupMenu* pPopup = GetOwnPopup();
  CKitBaseRibbonElement* pOpener = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
  if (CKitRibbonPanelMenuBar* pParentBar = FindParentPanelMenuBar())
    if (pParentBar->m_pDelayedCloseButton != nullptr && pParentBar->m_pDelayedCloseButton == pOpener)
      pParentBar->RestoreDelayedSubMenu();
  if (pOpener != nullptr) pOpener->OnNotifyParent(0, 0);
}

// ---- Click ----

void CKitRibbonPanelMenuBar::OnClickButton(CKitBaseRibbonElement* pElement, CPoint /*point*/) {
  if (pElement == nullptr) return;
  pElement->m_bIsPressed = FALSE;
  pElement->m_bIsHighlighted = FALSE;
  if (GetSafeHwnd() != nullptr) RedrawWindow(pElement->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  CKitRibbonPaletteButton* pPalette = m_pPanel != nullptr ? m_pPanel->GetPaletteButton() : nullptr;
  if (pPalette != nullptr && pPalette->OnClickPaletteSubItem(pElement, this)) return;
  pElement->NotifyCommand(TRUE);
  if (GetSafeHwnd() == nullptr) return;
  // A floaty stays open unless it came with a context menu.
  if (m_bIsFloaty) {
    auto* pFloaty = dynamic_cast<CKitRibbonFloaty*>(GetParent());
    if (pFloaty == nullptr || !pFloaty->m_bContextMenuMode) return;
  }
  if (CFrameWnd* pFrame = GetParentFrame())
    if (::IsWindow(pFrame->GetSafeHwnd())) pFrame->DestroyWindow();
}

// ---- Scrolling ----

void CKitRibbonPanelMenuBar::OnGalleryScroll(UINT nSBCode, UINT nPos) {
  if (m_pPanel == nullptr || m_pPanel->GetPaletteButton() == nullptr || m_wndScrollBarVert.GetSafeHwnd() == nullptr)
    return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  m_wndScrollBarVert.GetScrollInfo(&si);
  const int nMax = si.nMax - (int)si.nPage;
  if (nMax < 2) return;
  int nOffset = m_pPanel->m_nScrollOffset;
  const int nRow = m_pPanel->GetPaletteButton()->GetRowHeight();
  switch (nSBCode) {
    case SB_LINEUP: nOffset -= nRow; break;
    case SB_LINEDOWN: nOffset += nRow; break;
    case SB_PAGEUP: nOffset -= (int)si.nPage; break;
    case SB_PAGEDOWN: nOffset += (int)si.nPage; break;
    case SB_TOP: nOffset = 0; break;
    case SB_BOTTOM: nOffset = nMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nOffset = (int)nPos; break;
    default: return;
  }
  nOffset = std::min(std::max(nOffset, 0), nMax);
  if (nOffset == m_pPanel->m_nScrollOffset) return;
  m_pPanel->SetScrollOffset(nOffset);
  m_wndScrollBarVert.SetScrollPos(nOffset, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CKitRibbonPanelMenuBar::OnWheel(short zDelta) {
  CKitPopupMenu* pPopup = GetOwnPopup();
  if (pPopup == nullptr) return;
  const int nSteps = std::abs((int)zDelta) / 120;
  for (int i = 0; i < nSteps; ++i) {
    const BOOL bUp = pPopup->IsScrollUpAvailable(), bDown = pPopup->IsScrollDownAvailable();
    if (!bUp && !bDown) {
      OnGalleryScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
      continue;
    }
    const int nOld = GetOffset();
    if (zDelta > 0 && bUp)
      m_iOffset = nOld - 1;
    else if (zDelta < 0 && bDown)
      m_iOffset = nOld + 1;
    if (m_iOffset != nOld) AdjustLocations();
    pPopup->UpdateScrollButtons();
    Invalidate();
  }
}

// ---- Tooltips ----

void CKitRibbonPanelMenuBar::CreateToolTip() {
  if (m_bIsFloaty && !m_bIsQATPopup) return;
  if (!CKitToolTipManager::CreateToolTip(m_pToolTip, this, kPanelMenuToolTipKind) || m_pToolTip == nullptr) return;
  m_pToolTip->SetMaxTipWidth(640);
  CRect rectClient;
  GetClientRect(&rectClient);
  m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rectClient, (UINT_PTR)GetDlgCtrlID());
}

LRESULT CKitRibbonPanelMenuBar::OnNeedToolTipText(NMHDR* pNMH) {
  if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd()) return FALSE;
  CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu();
  if (pActive != nullptr && pActive != GetOwnPopup()) return FALSE;
  CKitRibbonBar* pBar = GetRibbonBar();
  auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMH);
  if (pBar != nullptr && !pBar->IsToolTipEnabled()) {
    pInfo->lpszText = const_cast<LPSTR>("");
    return TRUE;
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CKitBaseRibbonElement* pElement = HitTestElement(pt);
  if (pElement == nullptr) return FALSE;
  s_strToolTip = pElement->GetToolTipText();
  if (s_strToolTip.IsEmpty()) return FALSE;
  if (auto* pKitTip = dynamic_cast<CKitToolTipCtrl*>(m_pToolTip)) {
    if (pBar == nullptr || pBar->IsToolTipDescrEnabled()) pKitTip->SetDetailText(pElement->GetDescription());
    pKitTip->SetRibbonElement(pElement);
    // Below the popup, at the element's left edge: the tip covers no other row.
    CKitPopupMenu* pPopup = GetOwnPopup();
    if (pPopup != nullptr && !m_bIsMenuMode && (m_pPanel == nullptr || !m_pPanel->IsMainPanel())) {
      CRect rectPopup;
      pPopup->GetWindowRect(&rectPopup);
      CPoint ptLeft = pElement->m_rect.TopLeft();
      ClientToScreen(&ptLeft);
      pKitTip->SetLocation(CPoint(ptLeft.x, rectPopup.bottom));
    }
  }
  if (m_bHasKeyTips)
    m_pToolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  pInfo->lpszText = const_cast<LPSTR>((LPCSTR)s_strToolTip);
  return TRUE;
}

// ---- Messages ----

int CKitRibbonPanelMenuBar::OnCreateBar(LPCREATESTRUCT /*lpCreateStruct*/) {
  CreateToolTip();
  if (m_pPanel != nullptr && m_pPanel->GetPaletteButton() != nullptr &&
      m_wndScrollBarVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1))
    m_pPanel->m_pScrollBar = &m_wndScrollBarVert;
  CKitRibbonBar* pBar = GetRibbonBar();
  if (pBar != nullptr && pBar->GetKeyTipLevel() >= 0) {
    m_bSetKeyTips = m_bHasKeyTips = TRUE;
    // The tips of the content show once the popup is up (or at the next idle update).
    PostMessage(StartKeyTipsMessage());
  }
  ::GetCursorPos(&m_ptStartMenu);
  return 0;
}

void CKitRibbonPanelMenuBar::StopAutoRepeat() {
  KillTimer(kTimerAutoRepeat);
  m_bAutoCommandTimer = FALSE;
  m_pPressed = nullptr;
  m_rectAutoCommand.SetRectEmpty();
}

void CKitRibbonPanelMenuBar::OnMouseMoveBar(UINT /*nFlags*/, CPoint point) {
  if (g_KitGlobalData.pfnNotifyWinEvent != nullptr) {
    const int nIndex = HitTestIndex(point);
    if (nIndex != -1 && nIndex != m_nAccIndex) {
      m_nAccIndex = nIndex;
      SetTimer(kTimerAccessibility, 500, nullptr);
    }
  }
  if ((m_pPanel != nullptr && !m_pPanel->m_bMenuMode && m_pPanel->GetDroppedDown() != nullptr) ||
      (m_pCategory != nullptr && m_pCategory->GetDroppedDown() != nullptr))
    return;
  if (m_ptStartMenu != CPoint(-1, -1)) {
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (std::abs(ptScreen.x - m_ptStartMenu.x) < kPanelMenuDeadZone &&
        std::abs(ptScreen.y - m_ptStartMenu.y) < kPanelMenuDeadZone)
      return;
    m_ptStartMenu = CPoint(-1, -1);
  }
  if (point == CPoint(-1, -1)) {
    m_bTracked = FALSE;
  } else if (!m_bTracked) {
    m_bTracked = TRUE;
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    TrackMouseLeave(&tme);
    if (m_pPanel != nullptr && ::GetKeyState(VK_LBUTTON) >= 0)
      if (CKitBaseRibbonElement* pPressed = m_pPanel->GetPressed()) pPressed->m_bIsPressed = FALSE;
  }
  if (m_pCategory != nullptr) {
    m_pCategory->OnMouseMove(point);
  } else if (m_pPanel != nullptr) {
    const BOOL bWasHighlighted = m_pPanel->IsHighlighted();
    m_pPanel->Highlight(TRUE, point);
    if (!bWasHighlighted && GetSafeHwnd() != nullptr)
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

void CKitRibbonPanelMenuBar::OnMouseLeaveBar() {
  CRect rectClient;
  GetClientRect(&rectClient);
  if (!CursorIn(this, rectClient)) {
    OnMouseMoveBar(0, CPoint(-1, -1));
    m_bTracked = FALSE;
    if (m_pPanel != nullptr) m_pPanel->Highlight(FALSE, CPoint(-1, -1));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  m_bTracked = FALSE;
}

void CKitRibbonPanelMenuBar::OnLButtonDownBar(UINT /*nFlags*/, CPoint point) {
  if (CKitRibbonButton* pDroppedDown = GetDroppedDownButton()) pDroppedDown->ClosePopupMenu();
  m_ptStartMenu = CPoint(-1, -1);
  OnMouseMoveBar(0, point);
  m_pPressed = nullptr;
  m_rectAutoCommand.SetRectEmpty();
  const HWND hwnd = m_hWnd;
  CKitBaseRibbonElement* pPressed = nullptr;
  if (m_pCategory != nullptr)
    pPressed = m_pCategory->OnLButtonDown(point);
  else if (m_pPanel != nullptr)
    pPressed = m_pPanel->OnLButtonDown(point);
  // The press may have closed the popup.
  if (!::IsWindow(hwnd)) return;
  m_pPressed = pPressed;
  int nDelay = 100;
  if (pPressed != nullptr && pPressed->IsAutoRepeatMode(nDelay)) {
    SetTimer(kTimerAutoRepeat, nDelay, nullptr);
    m_bAutoCommandTimer = TRUE;
    m_rectAutoCommand = pPressed->m_rect;
  }
}

void CKitRibbonPanelMenuBar::OnLButtonUpBar(UINT /*nFlags*/, CPoint point) {
  StopAutoRepeat();
  const HWND hwnd = m_hWnd;
  if (m_pCategory != nullptr)
    m_pCategory->OnLButtonUp(point);
  else if (m_pPanel != nullptr)
    m_pPanel->OnLButtonUp(point);
  // A command may have closed the popup.
  if (!::IsWindow(hwnd)) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  OnMouseMoveBar(0, pt);
}

void CKitRibbonPanelMenuBar::OnLButtonDblClkBar(UINT /*nFlags*/, CPoint point) {
  if (IsRibbonPanelArea(point))
    if (CKitRibbonButton* pDroppedDown = GetDroppedDownButton()) pDroppedDown->ClosePopupMenu();
  if (CKitBaseRibbonElement* pHit = HitTestElement(point)) pHit->OnLButtonDblClk(point);
}

void CKitRibbonPanelMenuBar::OnContextMenuBar(CPoint ptScreen) {
  StopAutoRepeat();
  if (!m_bCustomizeMenu || (m_bIsFloaty && !m_bIsQATPopup) || ::GetKeyState(VK_LBUTTON) < 0) return;
  if (CKitRibbonButton* pDroppedDown = GetDroppedDownButton()) pDroppedDown->ClosePopupMenu();
  if (m_pDelayedButton != nullptr) KillTimer(kTimerOpenSubMenu);
  CKitRibbonBar* pBar = GetRibbonBar();
  if (pBar == nullptr) return;
  CPoint ptClient = ptScreen;
  ScreenToClient(&ptClient);
  pBar->OnShowRibbonContextMenu(this, ptScreen.x, ptScreen.y, HitTestElement(ptClient));
}

void CKitRibbonPanelMenuBar::OnTimerBar(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerOpenSubMenu: {
      KillTimer(kTimerOpenSubMenu);
      PopTooltip();
      if (m_pDelayedCloseButton != nullptr && CursorIn(this, m_pDelayedCloseButton->m_rect)) return;
      CloseDelayedSubMenu();
      CKitRibbonButton* pButton = m_pDelayedButton;
      m_pDelayedButton = nullptr;
      if (pButton != nullptr && pButton->IsHighlighted()) pButton->OnShowPopupMenu();
      break;
    }
    case kTimerCloseSubMenu: {
      KillTimer(kTimerCloseSubMenu);
      if (m_pDelayedCloseButton == nullptr || CursorIn(this, m_pDelayedCloseButton->m_rect)) return;
      CKitRibbonButton* pButton = m_pDelayedCloseButton;
      m_pDelayedCloseButton = nullptr;
      pButton->ClosePopupMenu();
      CKitPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), GetOwnPopup());
      break;
    }
    case kTimerAutoRepeat: {
      if (!CursorIn(this, m_rectAutoCommand)) {
        StopAutoRepeat();
        return;
      }
      if (m_pPressed != nullptr && CursorIn(this, m_pPressed->m_rect) && !m_pPressed->OnAutoRepeat()) StopAutoRepeat();
      break;
    }
    case kTimerAccessibility: {
      KillTimer(kTimerAccessibility);
      CPoint pt;
      ::GetCursorPos(&pt);
      ScreenToClient(&pt);
      CRect rectClient;
      GetClientRect(&rectClient);
      const int nIndex = rectClient.PtInRect(pt) ? HitTestIndex(pt) : -1;
      if (nIndex != -1 && GetOwnPopup() != nullptr)
        g_KitGlobalData.NotifyWinEvent(kEventObjectFocus, GetOwnPopup()->GetSafeHwnd(), kObjIdClient, nIndex);
      break;
    }
    default: break;
  }
}

void CKitRibbonPanelMenuBar::OnDestroyBar() { CKitToolTipManager::DeleteToolTip(m_pToolTip); }

LRESULT CKitRibbonPanelMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
      MSG msg{m_hWnd, message, wParam, lParam, 0, {point.x, point.y}};
      m_pToolTip->RelayEvent(&msg);
    }
  }
  switch (message) {
    case WM_CREATE: {
      const LRESULT lResult = CKitPopupMenuBar::WindowProc(message, wParam, lParam);
      if (lResult == -1) return -1;
      return OnCreateBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_DESTROY:
      KillTimer(kTimerOpenSubMenu);
      KillTimer(kTimerCloseSubMenu);
      KillTimer(kTimerAutoRepeat);
      KillTimer(kTimerAccessibility);
      m_pDelayedButton = m_pDelayedCloseButton = nullptr;
      OnDestroyBar();
      break;
    case WM_SIZE: {
      const LRESULT lResult = CKitPopupMenuBar::WindowProc(message, wParam, lParam);
      if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SetToolRect(this, (UINT_PTR)GetDlgCtrlID(), CRect(0, 0, LOWORD(lParam), HIWORD(lParam)));
      return lResult;
    }
    case WM_MOUSEMOVE: {
      CRect rectClient;
      GetClientRect(&rectClient);
      // Moves outside go to the menus and bars under the point, as in every popup.
      if (!rectClient.PtInRect(point)) return CKitPopupMenuBar::WindowProc(message, wParam, lParam);
      OnMouseMoveBar((UINT)wParam, point);
      return 0;
    }
    case WM_MOUSELEAVE: OnMouseLeaveBar(); return 0;
    case WM_LBUTTONDOWN: {
      CRect rectClient;
      GetClientRect(&rectClient);
      const HWND hwnd = m_hWnd;
      const LRESULT lResult = CKitPopupMenuBar::WindowProc(message, wParam, lParam);
      if (!::IsWindow(hwnd) || !rectClient.PtInRect(point)) return lResult;
      OnLButtonDownBar((UINT)wParam, point);
      return 0;
    }
    case WM_LBUTTONUP: {
      CRect rectClient;
      GetClientRect(&rectClient);
      if (!rectClient.PtInRect(point)) {
        StopAutoRepeat();
        return CKitPopupMenuBar::WindowProc(message, wParam, lParam);
      }
      OnLButtonUpBar((UINT)wParam, point);
      return 0;
    }
    case WM_LBUTTONDBLCLK: OnLButtonDblClkBar((UINT)wParam, point); return 0;
    case WM_CONTEXTMENU: OnContextMenuBar(point); return 0;
    case WM_VSCROLL:
      if ((HWND)lParam == m_wndScrollBarVert.GetSafeHwnd() && m_wndScrollBarVert.GetSafeHwnd() != nullptr) {
        OnGalleryScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
      }
      break;
    case WM_MOUSEWHEEL: OnWheel((short)HIWORD(wParam)); return TRUE;
    case WM_TIMER:
      if (wParam == kTimerOpenSubMenu || wParam == kTimerCloseSubMenu || wParam == kTimerAutoRepeat ||
          wParam == kTimerAccessibility) {
        OnTimerBar(wParam);
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      if (pNMH != nullptr && pNMH->code == TTN_NEEDTEXTA) return OnNeedToolTipText(pNMH);
      break;
    }
    default:
      if (message == StartKeyTipsMessage()) {
        StartKeyTips();
        return 0;
      }
      if (message == CKitToolTipManager::GetUpdateMessage() && (wParam & kPanelMenuToolTipKind) != 0) {
        CreateToolTip();
        return 0;
      }
      break;
  }
  return CKitPopupMenuBar::WindowProc(message, wParam, lParam);
}
