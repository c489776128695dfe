#include "uilib/outlook/kitoutlookbar.h"

#include <memory>

#include "platform/app/frame.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/outlook/kitoutlookbardockingpane.h"
#include "uilib/outlook/kitoutlookpagesrecord.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"

IMPLEMENT_DYNCREATE(CKitOutlookBar, CKitBaseTabbedBar)

namespace {

// The library style bits the bar reads: may float, may be resized.
constexpr DWORD kStyleFloat = 1;
constexpr DWORD kStyleResize = 4;
// The tabbed-bar flag that makes an Outlook bar the kind formed when a pane is docked onto it.
constexpr DWORD kOutlookTabbedStyle = 0x40;

}  // namespace

CKitOutlookBar::CKitOutlookBar() = default;

CKitOutlookBar::~CKitOutlookBar() {
  for (CKitOutlookBarPane* pPane : m_CustomPages) delete pPane;
  m_CustomPages.clear();
}

CKitOutlookWnd* CKitOutlookBar::GetOutlookWnd() const { return dynamic_cast<CKitOutlookWnd*>(m_pTabWnd); }

BOOL CKitOutlookBar::Create(LPCSTR lpszBarName, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                            DWORD dwControlBarStyle, DWORD dwDockStyle) {
  if (!CreateInRect(lpszBarName, pParentWnd, rect, FALSE, nID, dwStyle, kOutlookTabbedStyle, dwControlBarStyle))
    return FALSE;
  if (dwControlBarStyle & kStyleResize) {
    EnableDocking(dwDockStyle & 0xF000);
    if (CKitDockManager* pManager = g_KitGlobalUtils.GetDockManagerOfWindow(pParentWnd))
      pManager->DockControlBar(this);
  } else if (CKitDockManager* pManager = g_KitGlobalUtils.GetDockManagerOfWindow(pParentWnd)) {
    pManager->AddControlBar(this, TRUE);
  }
  if (lpszBarName != nullptr) m_strBarName = lpszBarName;
  return TRUE;
}

LRESULT CKitOutlookBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT lResult = CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
    if (lResult == -1) return lResult;
    const auto* pCreate = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const CRect rect(0, 0, pCreate != nullptr ? pCreate->cx : 0, pCreate != nullptr ? pCreate->cy : 0);
    auto pWnd = std::make_unique<CKitOutlookWnd>();
    if (!pWnd->Create(rect, this, ID_KIT_OUTLOOK_TAB_WND)) return -1;
    m_pTabWnd = pWnd.release();
    // Plain windows become pages inside Outlook docking panes; the bars outlive their pages.
    m_pTabWnd->SetDockingBarWrapperRTC(RUNTIME_CLASS(CKitOutlookBarDockingPane));
    // The wrapped pages dock into the bar's frame; the dock manager has not taken the bar yet.
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (pDockSite == nullptr) pDockSite = GetParentFrame();
    m_pTabWnd->SetDockSiteFrame(pDockSite);
    m_pTabWnd->SetAutoDestroyWindows(FALSE);
    // A bar that may float shows no page button for a lone page.
    if (CanFloat()) m_pTabWnd->SetHideSingleTab(TRUE);
    // A bar that may float goes when its last page goes; another one only hides.
    SetAutoDestroy(CanFloat());
    return lResult;
  }
  if (message == WM_PAINT) {
    CPaintDC dcPaint(this);
    CKitMemDC memDC(dcPaint, this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CKitVisualManager::GetInstance()->OnFillBarBackground(&memDC.GetDC(), this, rectClient, rectClient, FALSE);
    return 0;
  }
  return CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
}

void CKitOutlookBar::SetMode2003(BOOL bMode2003) {
  m_bMode2003 = bMode2003;
  CKitOutlookWnd* pWnd = GetOutlookWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  pWnd->RecalcLayout();
  pWnd->UpdateBarCaption();
  pWnd->Invalidate();
}

void CKitOutlookBar::SetButtonsFont(CFont* pFont) {
  m_pFontButtons = pFont;
  CKitOutlookWnd* pWnd = GetOutlookWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  pWnd->RecalcTabsHeight();
  pWnd->RecalcLayout();
  pWnd->Invalidate();
}

// ---- Docking ----

BOOL CKitOutlookBar::CanAcceptBar(const CKitBaseControlBar* pBar) {
  if (pBar == nullptr || m_bMode2003) return FALSE;
  if (CanFloat()) return CKitBaseTabbedBar::CanAcceptBar(pBar);
  auto* p = const_cast<CKitBaseControlBar*>(pBar);
  return p->IsKindOf(RUNTIME_CLASS(CKitOutlookBarDockingPane)) || p->IsKindOf(RUNTIME_CLASS(CKitOutlookBarPane)) ||
         p->IsKindOf(RUNTIME_CLASS(CKitOutlookBar));
}

void CKitOutlookBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
  rectTabAreaTop.SetRectEmpty();
  rectTabAreaBottom.SetRectEmpty();
  if (const_cast<CKitOutlookBar*>(this)->CanFloat()) {
    if (CKitOutlookWnd* pWnd = GetOutlookWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
      pWnd->GetTabArea(rectTabAreaTop, rectTabAreaBottom);
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  GetClientRect(&rectTabAreaTop);
  ClientToScreen(&rectTabAreaTop);
}

int CKitOutlookBar::GetDockTargetKind(CPoint point, int nSensitivity) {
  if (m_pTabWnd == nullptr) return 0;
  if (m_pTabWnd->GetTabsNum() == 0 || m_pTabWnd->GetVisibleTabsNum() == 0) return 3;
  const int nHit = HitTest(point, TRUE);
  CRect rectTop, rectBottom;
  GetTabArea(rectTop, rectBottom);
  if (!rectTop.IsRectEmpty()) rectTop.bottom += nSensitivity;
  if (!rectBottom.IsRectEmpty()) rectBottom.top -= nSensitivity;
  if (nHit == 2 || rectTop.PtInRect(point) || rectBottom.PtInRect(point)) return 3;
  const int nKind = CKitBaseTabbedBar::GetDockTargetKind(point, nSensitivity);
  return nKind == 2 && !CanFloat() ? 0 : nKind;
}

BOOL CKitOutlookBar::FloatTab(CWnd* pBar, int nTabID, KitDockMethod dockMethod, BOOL bHide) {
  // The last page stays: an Outlook bar never floats its only page off.
  if (m_pTabWnd == nullptr || m_pTabWnd->GetTabsNum() < 2) return FALSE;
  // A page that may not float, or will not yet, stays a page: its tab is not given up for a
  // float that does not happen.
  if (auto* pControlBar = DYNAMIC_DOWNCAST(CKitControlBar, pBar)) {
    CRect rectFloat = pControlBar->GetRecentDockInfo().m_rectRecentFloatingRect;
    if (!pControlBar->CanFloat() || !pControlBar->OnBeforeFloat(rectFloat, dockMethod)) return FALSE;
  }
  // A wrapped page floating by itself leaves its docking pane behind, empty: that goes.
  const int iTab = pBar != nullptr ? m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd()) : -1;
  auto* pWrapper = iTab >= 0 ? DYNAMIC_DOWNCAST(CKitOutlookBarDockingPane, m_pTabWnd->GetTabWnd(iTab)) : nullptr;
  if (pWrapper == pBar || (pWrapper != nullptr && pWrapper->GetWrappedWnd() != pBar)) pWrapper = nullptr;
  if (!CKitBaseTabbedBar::FloatTab(pBar, nTabID, dockMethod, bHide)) return FALSE;
  if (pWrapper != nullptr && pWrapper->GetSafeHwnd() != nullptr && pBar->GetParent() != pWrapper) {
    pWrapper->SetWrappedWnd(nullptr);
    pWrapper->DestroyWindow();
  }
  return TRUE;
}

// ---- State ----

CString CKitOutlookBar::StateKey(LPCSTR lpszProfileName, int nIndex, UINT uiID) const {
  const int nBarID = uiID == (UINT)-1 ? GetDlgCtrlID() : (int)uiID;
  return CKitOutlookPagesRecord::KeyName(BuildRegistryPath("KitOutlookBars", lpszProfileName), nBarID, nIndex);
}

BOOL CKitOutlookBar::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  BOOL bSaved = CKitBaseTabbedBar::SaveState(lpszProfileName, nIndex, uiID);
  std::vector<CKitOutlookPagesRecord::Page> pages;
  for (CKitOutlookBarPane* pPane : m_CustomPages) {
    const int nID = pPane->GetDlgCtrlID();
    pPane->SaveState(lpszProfileName, nID, nID);
    CKitOutlookPagesRecord::Page page;
    page.nID = nID;
    // The page's label as its tab shows it; a page outside the tabs keeps its window text.
    const int iTab = m_pTabWnd != nullptr ? m_pTabWnd->GetTabFromHwnd(pPane->GetSafeHwnd()) : -1;
    if (iTab < 0 || !m_pTabWnd->GetTabLabel(iTab, page.strLabel)) pPane->GetWindowText(page.strLabel);
    pages.push_back(page);
  }
  const CKitOutlookWnd* pWnd = GetOutlookWnd();
  std::vector<BYTE> bytes;
  // A record that could not be made or written is a failure, not a silent success.
  if (!CKitOutlookPagesRecord::Write(pages, pWnd != nullptr ? pWnd->GetVisibleButtonsCount() : -1, bytes)) return FALSE;
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(StateKey(lpszProfileName, nIndex, uiID))) return FALSE;
  if (!registry.WriteBinary(CKitOutlookPagesRecord::kValueName, bytes.data(), (UINT)bytes.size())) return FALSE;
  return bSaved;
}

BOOL CKitOutlookBar::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  CKitBaseTabbedBar::LoadState(lpszProfileName, nIndex, uiID);
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(StateKey(lpszProfileName, nIndex, uiID))) return FALSE;
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!registry.ReadBinary(CKitOutlookPagesRecord::kValueName, pData, nBytes)) return FALSE;
  std::unique_ptr<BYTE[]> hold(pData);
  CKitWorkspace* pWorkspace = TheWorkspace();
  const BOOL bWithCount = pWorkspace != nullptr && CKitOutlookPagesRecord::ReadsVisibleButtons(pWorkspace->GetDataVersion());
  int nVisible = -1;
  BOOL bCountRead = FALSE;
  CKitOutlookPagesRecord::Read(
      pData, nBytes, FALSE,
      [&](const CKitOutlookPagesRecord::Page& page) {
        auto pPane = std::make_unique<CKitOutlookBarPane>();
        if (!pPane->Create(this, 0x50402808, (UINT)page.nID, 0)) return;
        pPane->SetOwner(GetOwner());
        pPane->LoadState(lpszProfileName, page.nID, page.nID);
        CKitOutlookBarPane* p = pPane.release();
        m_CustomPages.push_back(p);
        if (m_pTabWnd != nullptr) m_pTabWnd->AddTab(p, page.strLabel, (UINT)-1, TRUE);
        CKitOutlookPagesRecord::MarkPageID(page.nID);
      },
      nVisible);
  if (bWithCount) {
    // The count follows the pages: read again, this time to the end.
    bCountRead = CKitOutlookPagesRecord::Read(pData, nBytes, TRUE, [](const CKitOutlookPagesRecord::Page&) {}, nVisible);
    if (bCountRead && GetOutlookWnd() != nullptr) GetOutlookWnd()->SetVisibleButtonsCount(nVisible);
  }
  return TRUE;
}
