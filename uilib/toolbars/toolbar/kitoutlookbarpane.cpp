/*
 * Shows toolbar buttons as one centred, scrollable column that can be a page of an Outlook bar.
 * Images come from one strip shared by the panes, so an image index means the same in each of
 * them. AdjustLocations turns the scroll offset into button rectangles and decides whether the two
 * scroll buttons show; painting, drop placement and the scroll steps then read those rectangles,
 * so it has to run after a change of buttons, size or offset. Mouse input reaches the scroll
 * buttons through PreTranslateMessage, and a timer repeats the step while one is held.
 */
#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/afxgdi.h"
#include "platform/win/loadimage.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

IMPLEMENT_SERIAL(CKitOutlookBarPane, CKitToolBar, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT_PTR kTimerUp = 1;
constexpr UINT_PTR kTimerDown = 2;
constexpr UINT kRepeatMs = 200;
// Where a scroll button keeps from the pane's edges.
constexpr int kScrollMargin = 5;

struct SharedStrip {
  CKitToolBarImages images;
  SharedStrip() { images.SetTransparentColor(RGB(255, 0, 255)); }
};

// The strip is built on first use and lives until the program ends. Its transparent colour is set
// in the constructor, before an image can be added.
SharedStrip& Shared() {
  static SharedStrip s;
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKitOutlookBarPane, CKitToolBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

CKitOutlookBarPane::CKitOutlookBarPane() : m_clrBackColor(KitGlobalData().colorBtnShadow) {
  // The buttons draw from the panes' shared strip, never the toolbars' own; the pane stays
  // unlocked so that Outlook buttons can be dragged onto it and between panes.
  m_btnUp.m_nFlatStyle = CKitButton::BUTTONSTYLE_3D;
  m_btnUp.m_bDrawFocus = FALSE;
  m_btnDown.m_nFlatStyle = CKitButton::BUTTONSTYLE_3D;
  m_btnDown.m_bDrawFocus = FALSE;
}

CKitOutlookBarPane::~CKitOutlookBarPane() = default;

CKitToolBarImages& CKitOutlookBarPane::SharedImages() { return Shared().images; }
CSize CKitOutlookBarPane::SharedImageSize() {
  const CKitToolBarImages& images = Shared().images;
  return images.GetCount() > 0 ? images.GetImageSize() : CSize(0, 0);
}

// Empties the strip for all panes at once, so image indexes handed out earlier no longer refer to
// their pictures.
void CKitOutlookBarPane::CleanUpSharedImages() {
  Shared().images.Clear();
}

BOOL CKitOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwKitStyle) {
  if (!CKitToolBar::Create(pParentWnd, dwStyle, uiID)) return FALSE;
  // The library style decides, among others, whether the pane may float off its bar.
  SetLibraryStyle(dwKitStyle);
  return TRUE;
}

int CKitOutlookBarPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
  m_cxLeftBorder = m_cyTopBorder = m_cxRightBorder = m_cyBottomBorder = 0;
  SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const CSize size = ScrollButtonSize();
  const CRect rect(CPoint(0, 0), size);
  // Both scroll buttons are created without WS_VISIBLE and at the origin; AdjustLocations later
  // moves and shows them when there is something to scroll to.
  m_btnUp.Create("", WS_CHILD | BS_PUSHBUTTON, rect, this, (UINT)-1);
  m_btnUp.SetStdImage(CKitMenuGlyphs::IdArowUpLarge);
  m_btnDown.Create("", WS_CHILD | BS_PUSHBUTTON, rect, this, (UINT)-1);
  m_btnDown.SetStdImage(CKitMenuGlyphs::IdArowDownLarge);
  return 0;
}

// The glyph gets 3 pixels of room on each side: a 9 by 9 glyph gives a 15 by 15 button.
CSize CKitOutlookBarPane::ScrollButtonSize() const {
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  return CSize(sizeGlyph.cx + 6, sizeGlyph.cy + 6);
}

// ---- Buttons ----

BOOL CKitOutlookBarPane::AddButton(int iImage, LPCSTR lpszLabel, UINT uiCommandID, int iInsertAt) {
  auto* pButton = new CKitOutlookButton;
  pButton->m_nID = uiCommandID;
  pButton->m_strText = lpszLabel != nullptr ? lpszLabel : "";
  pButton->SetImage(iImage);
  pButton->m_bText = m_bTextLabels;
  // A negative index means that the list did not take the button, so it still belongs to this
  // method and is deleted here.
  if (InsertButtonObject(pButton, iInsertAt) < 0) {
    delete pButton;
    return FALSE;
  }
  AdjustLayout();
  return TRUE;
}

BOOL CKitOutlookBarPane::AddButton(HICON hIcon, LPCSTR lpszLabel, UINT uiCommandID, int iInsertAt, BOOL bAlphaBlend) {
  if (hIcon == nullptr) return FALSE;
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) return FALSE;
  BITMAP bm{};
  ::GetObject(info.hbmColor != nullptr ? (HGDIOBJ)info.hbmColor : (HGDIOBJ)info.hbmMask, sizeof(bm), &bm);
  // An icon without a colour bitmap keeps two masks stacked in one bitmap, so its real height is
  // half: a 32 by 64 mask is a 32 by 32 icon.
  const CSize sizeIcon(bm.bmWidth, info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2);
  // GetIconInfo hands out copies of both bitmaps, and the caller must delete them or each call
  // leaks GDI objects. The size has to be read before this.
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);

  int iImage = -1;
  SharedStrip& s = Shared();
  if (bAlphaBlend) {
    // An empty strip takes its cell size from the first image; later images don't change it.
    // AddImage does the same for bitmaps.
    if (s.images.GetCount() == 0) s.images.SetImageSize(sizeIcon);
    iImage = s.images.AddIcon(hIcon, TRUE);
  } else {
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, sizeIcon.cx, sizeIcon.cy);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // The icon is drawn over the transparent colour, so that the pixels it leaves uncovered hold
    // that colour in the finished bitmap. With -1 no colour is set and the fill is skipped.
    if (m_clrTransparentColor != (COLORREF)-1) dc.FillSolidRect(CRect(CPoint(0, 0), sizeIcon), m_clrTransparentColor);
    ::DrawIconEx(dc.GetSafeHdc(), 0, 0, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
    // The bitmap must leave the DC before it is passed on, because GDI does not let a bitmap be
    // selected into two DCs at once.
    dc.SelectObject(pOld);
    iImage = AddImage((HBITMAP)bmp.GetSafeHandle());
  }
  if (iImage < 0) return FALSE;
  return AddButton(iImage, lpszLabel, uiCommandID, iInsertAt);
}

int CKitOutlookBarPane::AddImage(HBITMAP hbmp) {
  if (hbmp == nullptr) return -1;
  SharedStrip& s = Shared();
  if (s.images.GetCount() == 0) {
    BITMAP bm{};
    ::GetObject(hbmp, sizeof(bm), &bm);
    s.images.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
  }
  return s.images.AddImage(hbmp);
}

void CKitOutlookBarPane::RemoveAllButtons() {
  CKitToolBar::RemoveAllButtons();
  // The offset and the first visible index describe the same scroll position, so they are reset
  // together.
  m_iScrollOffset = 0;
  m_iFirstVisibleButton = 0;
  AdjustLocations();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

// Replaces the buttons with fresh copies of those kept in m_State. The kept ones stay where they
// are, so the pane can be restored again; with nothing kept, the present buttons are left
// untouched and the answer is FALSE.
BOOL CKitOutlookBarPane::RestoreOriginalState() {
  if (m_State.Items().IsEmpty()) return FALSE;
  // The base version is called here because this class's own would lay out and repaint the empty
  // column before the copies are in.
  CKitToolBar::RemoveAllButtons();
  m_iScrollOffset = 0;
  m_iFirstVisibleButton = 0;
  for (POSITION pos = m_State.Items().GetHeadPosition(); pos != nullptr;) {
    auto* pSrc = static_cast<CKitToolbarButton*>(m_State.Items().GetNext(pos));
    CKitToolbarButton* pCopy = CopyButton(*pSrc);
    if (pCopy == nullptr) continue;
    pCopy->OnChangeParentWnd(this);
    m_Buttons.AddTail(pCopy);
  }
  AdjustLayout();
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

BOOL CKitOutlookBarPane::SmartUpdate(const CObList& lstPrevButtons) {
  if (lstPrevButtons.IsEmpty()) return FALSE;
  // The lists are compared pair by pair only when their lengths match, which also keeps posPrev
  // valid for each step. A different count goes straight to the restore.
  if (lstPrevButtons.GetCount() == m_State.Items().GetCount()) {
    BOOL bSame = TRUE;
    POSITION posPrev = lstPrevButtons.GetHeadPosition();
    for (POSITION pos = m_State.Items().GetHeadPosition(); pos != nullptr && bSame;) {
      auto* pOrig = static_cast<CKitToolbarButton*>(m_State.Items().GetNext(pos));
      auto* pPrev = static_cast<CKitToolbarButton*>(lstPrevButtons.GetNext(posPrev));
      bSame = pOrig->CompareWith(*pPrev);
    }
    if (bSame) return FALSE;
  }
  RestoreOriginalState();
  return TRUE;
}

// ---- Floating and docking onto Outlook bars ----

BOOL CKitOutlookBarPane::IsOutlookBar(const CWnd* pWnd) {
  // The Outlook bar lives in a library above this one: it is known by its class record.
  static CRuntimeClass* const pOutlookBar = CRuntimeClass::FromName("CKitOutlookBar");
  // The class record is looked up once, on the first call, and the result is kept, so the Outlook
  // bar's class must be registered by then. A null window simply gives FALSE.
  return pWnd != nullptr && pOutlookBar != nullptr && pWnd->IsKindOf(pOutlookBar);
}

// Refuses to float while a mouse drag is still inside the parent window, so small movements don't
// tear the pane off. When floating is allowed, it notes the Outlook bar being left, which
// DockToRecentPos uses for the way back.
BOOL CKitOutlookBarPane::OnBeforeFloat(CRect& rectFloat, KitDockMethod method) {
  CWnd* pParent = GetParent();
  if (pParent == nullptr) return CKitToolBar::OnBeforeFloat(rectFloat, method);
  if (method == KIT_DM_MOUSE) {
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectParent;
    pParent->GetWindowRect(&rectParent);
    if (rectParent.PtInRect(ptCursor)) return FALSE;
  }
  // The bar is the parent, or above the page window the pane (or the docking pane wrapping it)
  // lies in.
  CWnd* pBar = pParent;
  // Looks at the parent and at most three windows above it, stopping at the first Outlook bar.
  for (int nUp = 0; nUp < 3 && pBar != nullptr && !IsOutlookBar(pBar); ++nUp) pBar = pBar->GetParent();
  // A window handle is kept, not a pointer, so that IsWindow can tell later whether the bar still
  // exists.
  if (IsOutlookBar(pBar)) m_hRecentOutlookWnd = pBar->GetSafeHwnd();
  return TRUE;
}

// Accepts only an Outlook bar as a docking target: 1 with pTarget set, otherwise 0 with pTarget
// null. Ordinary tabbed bars found under the point are turned down.
int CKitOutlookBarPane::GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) {
  pTarget = nullptr;
  CKitDockManager* pDockManager = DockManager();
  if (pDockManager == nullptr) return 0;
  CKitBaseControlBar* pBar =
      pDockManager->ControlBarFromPoint(pt, nSensitivity, TRUE, RUNTIME_CLASS(CKitBaseTabbedBar), TRUE, this);
  if (!IsOutlookBar(pBar)) return 0;
  pTarget = pBar;
  return 1;
}

// A double click goes back to the remembered bar and a mouse drag to the bar under the cursor;
// other methods have no target and fail. The checks come before the pane is moved, so a refusal
// leaves it where it was.
BOOL CKitOutlookBarPane::DockOntoBar(CKitBaseControlBar* pTargetBar, LPCRECT /*lpRect*/, KitDockMethod method) {
  CWnd* pTarget = nullptr;
  if (method == KIT_DM_DBL_CLICK)
    pTarget = m_hRecentOutlookWnd != nullptr && ::IsWindow(m_hRecentOutlookWnd)
                  ? CWnd::FromHandlePermanent(m_hRecentOutlookWnd)
                  : nullptr;
  else if (method == KIT_DM_MOUSE)
    pTarget = pTargetBar;
  auto* pOutlook = IsOutlookBar(pTarget) ? DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTarget) : nullptr;
  if (pOutlook == nullptr || GetSafeHwnd() == nullptr || pOutlook->GetUnderlyingTabWnd() == nullptr) return FALSE;

  // Out of the floating frame, which closes itself once empty; then a page of the bar.
  DockToRow(nullptr, KIT_DM_UNKNOWN);
  m_dwStyle &= ~(DWORD)CBRS_FLOATING;
  pOutlook->AddTab(this, TRUE, TRUE, TRUE);
  CKitBaseTabWnd* pTabs = pOutlook->GetUnderlyingTabWnd();
  // The label and the activation go to the last tab, which is where AddTab has just put the pane.
  // With three tabs after the call, that is index 2.
  const int iLast = pTabs->GetTabsNum() - 1;
  CString strText;
  GetWindowText(strText);
  pTabs->SetTabLabel(iLast, strText);
  pTabs->SetActiveTab(iLast);
  return TRUE;
}

// While the remembered window exists, the outcome of docking onto it is final; the toolbar's own
// recent position is used only when no bar was noted or its window is gone.
BOOL CKitOutlookBarPane::DockToRecentPos() {
  if (m_hRecentOutlookWnd != nullptr && ::IsWindow(m_hRecentOutlookWnd))
    return DockOntoBar(nullptr, nullptr, KIT_DM_DBL_CLICK);
  return CKitToolBar::DockToRecentPos();
}

// ---- Drag and drop ----

DROPEFFECT CKitOutlookBarPane::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  // The button is recreated from the drag data only to learn its class, and is freed when the
  // method returns.
  std::unique_ptr<CKitToolbarButton> pButton(CKitToolbarButton::CreateFromOleData(pDataObject));
  if (pButton == nullptr || !pButton->IsKindOf(RUNTIME_CLASS(CKitOutlookButton))) return DROPEFFECT_NONE;
  const CPoint ptScreen = [&] {
    CPoint pt = point;
    ClientToScreen(&pt);
    return pt;
  }();
  // Dragging over a visible scroll button moves the column one step per call, so that a hidden
  // position can be reached. The answer is then DROPEFFECT_NONE, because no drop is possible on
  // the scroll button itself.
  for (CKitButton* pScroll : {&m_btnUp, &m_btnDown}) {
    if (pScroll->GetSafeHwnd() == nullptr || !pScroll->IsWindowVisible()) continue;
    CRect rect;
    pScroll->GetWindowRect(&rect);
    if (!rect.PtInRect(ptScreen)) continue;
    if (pScroll == &m_btnUp)
      ScrollUp();
    else
      ScrollDown();
    return DROPEFFECT_NONE;
  }
  return CKitToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

CKitToolbarButton* CKitOutlookBarPane::CreateDroppedButton(COleDataObject* pDataObject) {
  CKitToolbarButton* pButton = CKitToolBar::CreateDroppedButton(pDataObject);
  // The class is checked again at the drop itself; a button of another kind is deleted here, since
  // the caller gets null and could not free it.
  if (pButton != nullptr && !pButton->IsKindOf(RUNTIME_CLASS(CKitOutlookButton))) {
    delete pButton;
    return nullptr;
  }
  return pButton;
}

// Returns the index at which a dropped button goes, with rectDrag flattened to the line where the
// marker stands. For button 2 at y 10 to 50, a point at 25 gives index 2 and a line at 10, while
// 40 gives index 3 and a line at 50. A point below the last button gives -1 and an empty
// rectangle; an empty pane gives 0 and its top edge.
int CKitOutlookBarPane::FindDropIndex(CPoint point, CRect& rectDrag) const {
  rectDrag.SetRectEmpty();
  if (m_Buttons.IsEmpty()) {
    GetClientRect(&rectDrag);
    rectDrag.bottom = rectDrag.top;
    return 0;
  }
  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<const CKitToolbarButton*>(m_Buttons.GetNext(pos));
    const CRect& rect = p->Rect();
    if (rect.bottom < point.y) continue;
    rectDrag = rect;
    if (point.y <= rect.CenterPoint().y) {
      rectDrag.bottom = rectDrag.top;
      return i;
    }
    rectDrag.top = rectDrag.bottom;
    return i + 1;
  }
  return -1;
}

BOOL CKitOutlookBarPane::EnableContextMenuItems(CKitToolbarButton* pButton, CMenu* pPopup) {
  if (pPopup == nullptr) return TRUE;
  if (g_bKitToolbarCustomizeMode) {
    // An Outlook button's look and image are its own: none of these apply.
    for (UINT id : {16914u, 16915u, 16916u, 16913u, 16917u, 16910u, 16911u})
      pPopup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
  }
  CKitToolBar::EnableContextMenuItems(pButton, pPopup);
  return TRUE;
}

// ---- Layout ----

CSize CKitOutlookBarPane::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // Docked at a frame's side the pane is sized like a toolbar column; on an Outlook bar, in a
  // tab window or floating it keeps the size it was given.
  if (GetParentDockBar() != nullptr) return CKitToolBar::CalcFixedLayout(bStretch, bHorz);
  CRect rect;
  if (GetSafeHwnd() != nullptr) GetClientRect(&rect);
  return rect.Size();
}

CSize CKitOutlookBarPane::CalcLayout(DWORD dwMode, int nLength) {
  const CSize size = CKitToolBar::CalcLayout(dwMode, nLength);
  // The toolbar's measuring moved the buttons: they go back into the pane's column.
  AdjustLocations();
  return size;
}

void CKitOutlookBarPane::AdjustLocations() {
  if (GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  CClientDC dc(this);
  // The labels are measured in this font, the same one that DoPaint selects; a different font
  // would make the text and its rectangle disagree.
  CFont* pOldFont = dc.SelectObject(&KitGlobalData().fontRegular);

  const CSize sizeScroll = ScrollButtonSize();
  CSize sizeDefault(rectClient.Width() - 2, SharedImageSize().cy);
  if (IsButtonExtraSizeAvailable()) sizeDefault += CKitVisualManager::GetInstance()->GetButtonExtraBorder();
  // A scroll button is shown only if it fits together with its margin, so a very small pane has
  // none even when its column is scrolled.
  const BOOL bRoom =
      rectClient.Width() >= sizeScroll.cx + kScrollMargin && rectClient.Height() >= sizeScroll.cy + kScrollMargin;

  if (m_btnUp.GetSafeHwnd() != nullptr) {
    if (m_iFirstVisibleButton > 0 && bRoom) {
      m_btnUp.SetWindowPos(nullptr, rectClient.right - sizeScroll.cx - kScrollMargin, rectClient.top + kScrollMargin,
                           0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
      m_btnUp.ShowWindow(SW_HIDE);
    }
  }

  // The offset shifts the whole column up. With 40-pixel buttons and a spacing of 4, one step down
  // makes it 44: the first button then lies at -40 to 0 and the second starts at 4, where the
  // first one stood.
  int y = rectClient.top + m_nExtraSpace - m_iScrollOffset;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    p->m_bText = m_bTextLabels;
    if (auto* pOutlook = dynamic_cast<CKitOutlookButton*>(p)) {
      pOutlook->m_nMinWidth = SharedImageSize().cx;
      pOutlook->m_nMinHeight = SharedImageSize().cy;
    }
    CSize size = p->OnCalculateSize(&dc, sizeDefault, FALSE);
    // Each button is at most one pixel narrower than the client area and is centred in it. In a
    // client 100 wide, a button of 60 starts at (99 - 60) / 2 = 19.
    size.cx = std::min((int)size.cx, rectClient.Width() - 1);
    const CRect rect(CPoint(rectClient.left + (rectClient.Width() - 1 - size.cx) / 2, y), size);
    // OnMove is called only for a real change, so buttons that stay put are not told to move. The
    // rectangle is set first because OnMove should find the new position.
    if (rect != p->Rect()) {
      p->SetRect(rect);
      p->OnMove();
    }
    y += size.cy + m_nExtraSpace;
  }

  // After the loop y is one spacing below the last button, so the flag says whether the column
  // runs past the bottom edge. ScrollDown refuses to move without it.
  m_bScrollDown = rectClient.bottom < y;
  if (m_btnDown.GetSafeHwnd() != nullptr) {
    if (m_bScrollDown && bRoom) {
      m_btnDown.SetWindowPos(&CWnd::wndTop, rectClient.right - sizeScroll.cx - kScrollMargin,
                             rectClient.bottom - sizeScroll.cy - kScrollMargin, 0, 0,
                             SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
      m_btnDown.ShowWindow(SW_HIDE);
    }
  }
  dc.SelectObject(pOldFont);
  if (m_btnUp.GetSafeHwnd() != nullptr) m_btnUp.RedrawWindow();
  if (m_btnDown.GetSafeHwnd() != nullptr) m_btnDown.RedrawWindow();
  // Another button may lie under the cursor now, so the mouse state is dropped and the tooltips
  // are refreshed for the new rectangles.
  OnMouseLeave();
  UpdateTooltips();
}

void CKitOutlookBarPane::RepositionNow() {
  AdjustLocations();
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKitOutlookBarPane::OnSize(UINT nType, int cx, int cy) {
  m_bNoRelocation = TRUE;
  CKitToolBar::OnSize(nType, cx, cy);
  m_bNoRelocation = FALSE;
  if (m_bDontAdjustLayout)
    AdjustLocations();
  else
    AdjustLayout();
  // A scrolled column never leaves empty space below its last button.
  while (m_iScrollOffset > 0 && !m_Buttons.IsEmpty()) {
    const CKitToolbarButton* pLast = static_cast<CKitToolbarButton*>(m_Buttons.GetTail());
    if (pLast->Rect().bottom >= cy) break;
    const int nOffset = m_iScrollOffset;
    ScrollUp();
    // ScrollUp repositions the buttons, so the next pass reads fresh rectangles. An unchanged
    // offset means that no more progress is possible, and leaving here keeps the loop finite.
    if (m_iScrollOffset == nOffset) break;
  }
}

void CKitOutlookBarPane::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
  if (lpncsp == nullptr) return;
  CRect rect = lpncsp->rgrc[0];
  // CalcInsideRect works on a rectangle at the origin, and the result is moved back to the
  // window's position. A window from 100 to 300 whose inside is 2 to 198 gets a client area from
  // 102 to 298.
  CRect rectInside(0, 0, rect.Width(), rect.Height());
  CalcInsideRect(rectInside, FALSE);
  lpncsp->rgrc[0].left = rect.left + rectInside.left;
  lpncsp->rgrc[0].top = rect.top + rectInside.top;
  lpncsp->rgrc[0].right = rect.left + rectInside.right;
  lpncsp->rgrc[0].bottom = rect.top + rectInside.bottom;
}

// ---- Scrolling ----

void CKitOutlookBarPane::ScrollUp() {
  // The step is the height of the button just above the visible ones, the same amount that
  // ScrollDown added when it passed that button.
  CKitToolbarButton* pFirst = GetButton(m_iFirstVisibleButton - 1 >= 0 ? m_iFirstVisibleButton - 1 : 0);
  if (m_iScrollOffset <= 0 || m_iFirstVisibleButton <= 0 || pFirst == nullptr) {
    // At the top both values are brought to zero and the repeat timer is stopped, so holding the
    // button causes no further ticks.
    m_iScrollOffset = 0;
    m_iFirstVisibleButton = 0;
    if (GetSafeHwnd() != nullptr) KillTimer(kTimerUp);
    return;
  }
  m_iFirstVisibleButton--;
  m_iScrollOffset -= pFirst->Rect().Height() + m_nExtraSpace;
  // Reaching the first button forces the offset to exactly zero, even if button heights changed
  // since scrolling down and the sums no longer cancel out.
  if (m_iFirstVisibleButton == 0 || m_iScrollOffset < 0) m_iScrollOffset = 0;
  RepositionNow();
}

void CKitOutlookBarPane::ScrollDown() {
  CKitToolbarButton* pFirst = GetButton(m_iFirstVisibleButton);
  // Stops when the column already ends inside the pane or when the last button is the first
  // visible one, so at least one button remains in view.
  if (!m_bScrollDown || m_iFirstVisibleButton + 1 >= GetCount() || pFirst == nullptr) {
    if (GetSafeHwnd() != nullptr) KillTimer(kTimerDown);
    return;
  }
  // The height must be taken before the index moves on, as it is the button now leaving at the top
  // that sets the step.
  m_iScrollOffset += pFirst->Rect().Height() + m_nExtraSpace;
  m_iFirstVisibleButton++;
  RepositionNow();
}

void CKitOutlookBarPane::ScrollPageUp() {
  const CKitToolbarButton* pFirst = GetButton(m_iFirstVisibleButton);
  if (pFirst == nullptr || GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  // A page is as many single steps as buttons of the first one's height fit in the client area:
  // 200 pixels with 40-pixel buttons and a spacing of 10 give 4. The divisor is kept at 1 or more,
  // so a button of zero height cannot cause a division by zero. Steps beyond the end do nothing.
  const int nSteps = rectClient.Height() / std::max(1, m_nExtraSpace + pFirst->Rect().Height());
  for (int i = 0; i < nSteps; ++i) ScrollUp();
}

void CKitOutlookBarPane::ScrollPageDown() {
  const CKitToolbarButton* pFirst = GetButton(m_iFirstVisibleButton);
  if (pFirst == nullptr || GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  const int nSteps = rectClient.Height() / std::max(1, m_nExtraSpace + pFirst->Rect().Height());
  for (int i = 0; i < nSteps; ++i) ScrollDown();
}

// Passes mouse messages that fall on a visible scroll button to that button in its own
// coordinates, and starts the scrolling on a press. The message then continues to the base class
// in every case.
BOOL CKitOutlookBarPane::PreTranslateMessage(MSG* pMsg) {
  if (pMsg != nullptr && (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN ||
                          pMsg->message == WM_LBUTTONUP) && GetSafeHwnd() != nullptr) {
    // Releasing the button ends the repeat wherever the cursor is, even off the scroll button.
    if (pMsg->message == WM_LBUTTONUP) {
      KillTimer(kTimerUp);
      KillTimer(kTimerDown);
    }
    // The signed macros are needed because coordinates can be negative, for example on a monitor
    // to the left of the main one or while the mouse is captured.
    CPoint ptScreen(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    ::ClientToScreen(pMsg->hwnd, &ptScreen);
    for (CKitButton* pScroll : {&m_btnUp, &m_btnDown}) {
      if (pScroll->GetSafeHwnd() == nullptr || !pScroll->IsWindowVisible()) continue;
      CRect rect;
      pScroll->GetWindowRect(&rect);
      if (!rect.PtInRect(ptScreen)) continue;
      CPoint ptButton = ptScreen;
      pScroll->ScreenToClient(&ptButton);
      pScroll->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(ptButton.x, ptButton.y));
      if (pMsg->message == WM_LBUTTONDOWN) {
        const BOOL bUp = pScroll == &m_btnUp;
        // The timer starts before the first step, so that a step which finds the end of the column
        // can stop it again. In the opposite order it would go on ticking there.
        SetTimer(bUp ? kTimerUp : kTimerDown, kRepeatMs, nullptr);
        if (bUp)
          m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
        else
          m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
      }
      break;
    }
  }
  return CKitToolBar::PreTranslateMessage(pMsg);
}

void CKitOutlookBarPane::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerUp) {
    // A tick while the button is not pressed scrolls nothing but leaves the timer running, so
    // scrolling can resume until the mouse is released or the end is reached.
    if (m_btnUp.IsPressed()) m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
    return;
  }
  if (nIDEvent == kTimerDown) {
    if (m_btnDown.IsPressed()) m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
    return;
  }
  CKitToolBar::OnTimer(nIDEvent);
}

void CKitOutlookBarPane::OnLButtonUp(UINT nFlags, CPoint point) {
  // The base class may run a command that destroys this window, so the handle is saved beforehand
  // and tested before the object is used again.
  const HWND hwnd = GetSafeHwnd();
  CKitToolBar::OnLButtonUp(nFlags, point);
  if (::IsWindow(hwnd)) OnMouseLeave();
}

// Calls CWnd directly, so whatever the toolbar class does on gaining focus is bypassed.
void CKitOutlookBarPane::OnSetFocus(CWnd* pOldWnd) { CWnd::OnSetFocus(pOldWnd); }

// ---- Background and painting ----

void CKitOutlookBarPane::SetBackImage(UINT uiImageID) {
  if (uiImageID == m_uiBackImageId) return;
  LoadBackImage(uiImageID);
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CKitOutlookBarPane::LoadBackImage(UINT uiImageID) {
  m_imgBack.Clear();
  // The id stays 0 unless the bitmap loads. After a failure the pane is therefore painted in its
  // plain colour, and asking for the same id tries again.
  m_uiBackImageId = 0;
  if (uiImageID == 0) return;
  auto hbmp = (HBITMAP)::LoadImage(nullptr, MAKEINTRESOURCE(uiImageID), IMAGE_BITMAP, 0, 0,
                                   LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
  if (hbmp == nullptr) return;
  BITMAP bm{};
  ::GetObject(hbmp, sizeof(bm), &bm);
  m_imgBack.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
  m_imgBack.AddImage(hbmp);
  ::DeleteObject(hbmp);
  m_uiBackImageId = uiImageID;
  CClientDC dc(nullptr);
  m_bHighColorBack = dc.GetDeviceCaps(BITSPIXEL) > 8;
}

void CKitOutlookBarPane::OnSysColorChange() {
  CKitToolBar::OnSysColorChange();
  m_clrBackColor = KitGlobalData().colorBtnShadow;
  if (m_uiBackImageId != 0) {
    const UINT uiId = m_uiBackImageId;
    // Clearing the id makes SetBackImage load the same picture again instead of returning early.
    // The reload matters because LR_LOADMAP3DCOLORS maps greys to the system colours in force at
    // load time.
    m_uiBackImageId = 0;
    SetBackImage(uiId);
  } else {
    Invalidate();
  }
}

void CKitOutlookBarPane::OnEraseWorkArea(CDC* pDC, CRect rectWorkArea) {
  if (pDC == nullptr) return;
  if (m_imgBack.GetCount() == 0) {
    pDC->FillSolidRect(rectWorkArea, m_clrBackColor);
    return;
  }
  const CSize sizeTile = m_imgBack.GetImageSize();
  // A tile without width or height would leave the loops below without a step, and they would
  // never end.
  if (sizeTile.cx <= 0 || sizeTile.cy <= 0) return;
  CKitDrawState ds;
  if (!m_imgBack.PrepareDrawImages(ds)) return;
  // Tiles start at the area's top left corner and may run past its right and bottom edges: an area
  // 250 wide with tiles of 100 gets them at 0, 100 and 200.
  for (int y = rectWorkArea.top; y < rectWorkArea.bottom; y += sizeTile.cy)
    for (int x = rectWorkArea.left; x < rectWorkArea.right; x += sizeTile.cx) m_imgBack.DrawImage(pDC, x, y, 0);
  m_imgBack.EndDrawImages(ds);
}

void CKitOutlookBarPane::DoPaint(CDC* pDCPaint) {
  CRect rectClip;
  pDCPaint->GetClipBox(&rectClip);
  CKitMemDC memDC(*pDCPaint, this);
  CDC* pDC = &memDC.GetDC();
  CRect rectClient;
  GetClientRect(&rectClient);
  // The background is filled before the check for buttons, so an empty pane is painted too.
  CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
  if (m_Buttons.IsEmpty()) return;

  pDC->SetTextColor(KitGlobalData().colorBtnText);
  pDC->SetBkMode(TRANSPARENT);
  CKitToolBarImages& images = Shared().images;
  CKitDrawState ds;
  const BOOL bImages = images.GetCount() > 0 && images.PrepareDrawImages(ds, SharedImageSize());
  CFont* pOldFont = pDC->SelectObject(&KitGlobalData().fontRegular);
  const BOOL bCustomize = g_bKitToolbarCustomizeMode && !m_bLocked;

  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    CRect rectInter;
    // Buttons scrolled out of view are skipped, but i still advances, since it must match the
    // positions that the tracker reports.
    if (!rectInter.IntersectRect(p->Rect(), rectClient)) continue;
    // While a button is pressed only that one can be highlighted: with 2 pressed and 4 under the
    // cursor, only 2 is lit. With none pressed, the one under the cursor is.
    BOOL bHighlight = (i == m_Tracker.HighlightedIndex() || i == m_Tracker.PressedIndex()) &&
                      (m_Tracker.PressedIndex() < 0 || m_Tracker.PressedIndex() == i);
    if (bCustomize) bHighlight = FALSE;
    p->OnDraw(pDC, p->Rect(), bImages ? &images : nullptr, FALSE, g_bKitToolbarCustomizeMode, bHighlight, TRUE, TRUE);
  }
  if (bCustomize) {
    // Buttons may have been removed since the selection was made, so an index past the end is
    // dropped before it is used.
    if (m_iSelected >= GetCount()) m_iSelected = -1;
    CKitToolbarButton* pSel = GetButton(m_iSelected);
    if (pSel != nullptr && pSel->CanBeStored()) {
      CRect rect = pSel->Rect();
      if (pSel->GetHwnd() != nullptr) rect.InflateRect(0, 1);
      pDC->DrawDragRect(rect, CSize(2, 2), nullptr, CSize(2, 2));
    }
    if (m_iDragIndex >= 0) DrawDragMarker(pDC);
  }
  // The old font goes back before the memory DC is destroyed, and the strip is closed only if it
  // was successfully prepared.
  pDC->SelectObject(pOldFont);
  if (bImages) images.EndDrawImages(ds);
}
